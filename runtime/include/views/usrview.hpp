// KelUserView, the base of the views application programmers write: a
// plain view that is also a bridge, so it can be bound to a field, and
// whose sizes come from six numbers of its properties, each axis either
// stretchable between a minimum and a maximum or fixed at its desired size.
#pragma once

#include <geometry.hpp>
#include <view.hpp>
#include <viewsglue.hpp>

#include <interact.hpp>

class KelUserView : public KelView, public KelBridge {
public:
    KelUserView();
    // A view whose field is always edited by the generic field editor.
    explicit KelUserView(const KelAtom& editorMark);
    // The view part, both flags and both dimensions; the bridge is new and
    // the editor mark nil.
    KelUserView(const KelUserView& other);
    // Under a compressor; the bridge and the editor mark stay the target's.
    KelUserView& operator=(const KelUserView& other);
    ~KelUserView() override;

    KEL_GET_SDO(KelUserView)
    KEL_SET_EQUALTO(KelUserView)

    // --- the user view's own virtual operation, declared ahead of the
    // bridge's overrides, which take places after it in the view's table
    // The desired width (horizontal) or height; a derived view may fix
    // another size.
    virtual long getFixedSize(bool horizontal);

    KelTable& getProperties(bool forSheet) override;
    using KelView::setProperties;
    void setProperties(KelTable& descriptor, KelTable& local, bool forSheet) override;
    KelBridge* getBridge() override { return this; }
    KelInteractor* getInteractor() override { return this; }
    KelEditor* makeEditor(KelSeq* accelerators, KelRef<KelObject>& object, const KelAtom& className,
                          long index) override;

    // A stretchable axis answers its dimension; a fixed one its fixed size
    // three times.
    long minDrawableWidth() override;
    long desiredDrawableWidth() override;
    long maxDrawableWidth() override;
    long minDrawableHeight() override;
    long desiredDrawableHeight() override;
    long maxDrawableHeight() override;
    KelView* getViewFromPoint(KelPoint& point, bool deep) override { return KelView::getViewFromPoint(point, deep); }

    // Each asks for new bounds when the view lies in a container.
    void setXStretchable(bool on);
    void setYStretchable(bool on);
    void setXDimension(KelGeometry dimension);
    void setYDimension(KelGeometry dimension);
    void setBothDimensions(KelGeometry x, KelGeometry y);
    bool getXStretchable() const { return fXStretchable; }
    bool getYStretchable() const { return fYStretchable; }
    KelGeometry getXDimension() const { return fXDimension; }
    KelGeometry getYDimension() const { return fYDimension; }

private:
    void copySettings(const KelUserView& other);
    void relayout();

    KelGeometry fXDimension;
    KelGeometry fYDimension;
    bool fXStretchable { false };
    bool fYStretchable { false };
    KelAtom fEditorMark;
};
