// KelImageListView shows every image of an image list side by side, after
// an empty cell that stands for no image, frames the current one and lets
// the user pick one with the mouse or the arrow keys. The current frame is
// a field that mappers bind; it is always -1 (no image) or an image of the
// list when the mouse or the keys set it.
#pragma once

#include <imglist.hpp>
#include <view.hpp>
#include <viewsglue.hpp>

#include <atomstring.hpp>
#include <interact.hpp>
#include <kelnum.hpp>

class KelImageListView : public KelView, public KelBridge {
public:
    KelImageListView();
    // The view part, the frame and a share of the list; the bridge is new.
    KelImageListView(const KelImageListView& other);
    KelImageListView& operator=(const KelImageListView& other);
    ~KelImageListView() override;

    KEL_GET_SDO(KelImageListView)
    KEL_SET_EQUALTO(KelImageListView)

    KelTable& getProperties(bool sheet) override;
    KelBridge* getBridge() override { return this; }
    using KelView::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool sheet) override;
    long minDrawableWidth() override { return desiredDrawableWidth(); }
    long maxDrawableWidth() override { return desiredDrawableWidth(); }
    long minDrawableHeight() override { return desiredDrawableHeight(); }
    long maxDrawableHeight() override { return desiredDrawableHeight(); }
    // The cells side by side with their margins; 100 by 40 without images.
    long desiredDrawableWidth() override;
    long desiredDrawableHeight() override;
    void draw(KelRect area) override;
    // A press of the first button picks the image under it.
    bool mouse(KelMouseInfo& info) override;
    // The arrow keys step through the images.
    bool key(KelKeyInfo& info) override;
    KelInteractor* getInteractor() override { return this; }
    // Placed in a scrolling board, the view shows its current image.
    void setBounds(const KelRect& bounds, bool move, bool resize, bool noInvalidate) override;

    // Nil and "(None)" empty the view; any other name loads that list. The
    // frame stays.
    void setImageListName(KelAtomString& name);
    // -1 or an image of the list; any other frame, and one set while a frame
    // is being assigned (a mapper's echo), is ignored.
    void setCurrentFrame(long frame);

    // The cell of a frame (-1 the empty cell), in drawable coordinates: the
    // image's rectangle.
    KelRect cellRect(long frame);
    // A board with its own window around the view scrolls so that the
    // current image's cell and frame lie in its visible area; nothing in
    // any other parent.
    void showCurrentFrame();
    KelImageList& imageList() { return fImageList; }
    // The number of images; 0 without a list.
    long imageCount();

    KelNum<long> fCurrentFrame { -1 };

    // Clear while a view assigns its frame; shared by every image-list view.
    static bool fFrameAssignable;

private:
    bool hasImages() { return imageCount() > 0; }
    void invalidateCell(long frame);
    void relayout();

    KelImageList fImageList;
    // Set while the board scrolls for the current image: its moves of the
    // view ask for nothing more.
    bool fShowingFrame { false };
};
