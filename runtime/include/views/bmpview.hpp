// The views that show bitmaps: KelBitmapView, a stretch decoration showing
// one bitmap at its own size or stretched over the view, and KelBitmapBar,
// a plain view sized by its background bitmap.
#pragma once

#include <stretch.hpp>
#include <view.hpp>
#include <viewsglue.hpp>

#include <bitmap.hpp>
#include <kelref.hpp>

class KelShadedDC;

class KelBitmapView : public KelStretchDecoration {
public:
    // Named "Bitmap", showing the bitmap resource "companyBitmap".
    KelBitmapView();
    KelBitmapView(const KelBitmapView& other);
    KelBitmapView& operator=(const KelBitmapView& other);
    ~KelBitmapView() override;

    KEL_GET_SDO(KelBitmapView)
    KEL_SET_EQUALTO(KelBitmapView)

    // The bitmap's width or height; 0 without a bitmap.
    long fixedSize(bool horizontal) override;
    // At its own size, or stretched over the drawable area. Laid out
    // smaller than the bitmap, the view asks for new bounds once for that
    // bitmap and draws it clipped from then on.
    void draw(KelRect area) override;
    KelTable& getProperties(bool forSheet) override;
    using KelStretchDecoration::setProperties;
    void setProperties(KelTable& table, KelTable& parent, bool forSheet) override;
    KelString getPrettyName() override;

    // May be empty: then nothing is drawn.
    KelRef<KelBitmap> fPicture;

private:
    // The bitmap for which bounds were last asked while too small.
    KelRef<KelBitmap> fBoundsAskedFor;
};

class KelBitmapBar : public KelView {
public:
    // Named "Bitmap Bar", with a border; both bitmaps "companyBitmap".
    KelBitmapBar();
    KelBitmapBar(const KelBitmapBar& other);
    KelBitmapBar& operator=(const KelBitmapBar& other);
    ~KelBitmapBar() override;

    KEL_GET_SDO(KelBitmapBar)
    KEL_SET_EQUALTO(KelBitmapBar)

    // The background bitmap's size, desired and maximum alike.
    long desiredDrawableWidth() override;
    long desiredDrawableHeight() override;
    long maxDrawableWidth() override { return desiredDrawableWidth(); }
    long maxDrawableHeight() override { return desiredDrawableHeight(); }
    // The background at its own size, the view's decorations over it.
    void draw(KelRect area) override;
    KelTable& getProperties(bool forSheet) override;
    using KelView::setProperties;
    void setProperties(KelTable& table, KelTable& parent, bool forSheet) override;

    // --- the bar's own virtual operation
    // The foreground, then the background, copied into `r` from the
    // source point (r.left, r.top).
    virtual void drawArea(KelRect& r, KelShadedDC& dc);

    KelRef<KelBitmap> fBackground;
    KelRef<KelBitmap> fForeground;
};
