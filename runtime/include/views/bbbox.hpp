// KelBBBox, the bulletin-board box: a box with one more layout style (4),
// in which it lays nothing out. Its children keep the places their
// descriptors or the user gave them, its own sizes are six stored numbers,
// it has no frame or title, and while the dialog is rearranged it shows a
// dot grid the trackers snap to. In any other style it is a plain box.
#pragma once

#include <box.hpp>
#include <viewsglue.hpp>

class KelBBBox : public KelBox {
public:
    // A bulletin board, until its properties say otherwise.
    KelBBBox();
    KelBBBox(const KelBBBox& other);
    // Under a compressor.
    KelBBBox& operator=(const KelBBBox& other);
    ~KelBBBox() override;

    KEL_GET_SDO(KelBBBox)
    KEL_SET_EQUALTO(KelBBBox)

    // A sheet shows the bulletin board as style 2 with a "Grid" sub-table;
    // the stored form keeps 4, "BB Width" and "BB Height" always, and the
    // flat grid keys.
    KelTable& getProperties(bool forSheet) override;
    using KelBox::setProperties;
    void setProperties(KelTable& descriptor, KelTable& local, bool forSheet) override;
    // --- 0 in bulletin-board style
    long getBorderThickness() override;
    long getMarginWidth() override;
    long getMarginHeight() override;
    long getOutlineWidth() override;
    long getOutlineHeight() override;
    long getTitleHeight() override;
    KelString getPrettyName() override { return KelBox::getPrettyName(); }
    // Children that do not own a window move with a board that does not
    // own one either.
    void setBounds(const KelRect& bounds, bool move, bool resize, bool noInvalidate) override;
    // A child's request is settled here, at the child's desired position;
    // the board keeps its own size and passes nothing up.
    void requestNewBounds(KelView* requester, bool fromParent) override;
    // --- the stored sizes in bulletin-board style
    long minDrawableWidth() override;
    long maxDrawableWidth() override;
    long minDrawableHeight() override;
    long maxDrawableHeight() override;
    long desiredDrawableWidth() override;
    long desiredDrawableHeight() override;
    bool canBeBiggerThanMax(KelAxis) override { return true; }
    void computeDesired() override { }
    // The dot grid and the board's outline while a dialog is rearranged.
    void draw(KelRect area) override;
    void mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment) override;
    long insertChild(KelRef<KelView> child) override { return KelProportionalBox::insertChild(child); }
    // In bulletin-board style the child keeps its bounds: nothing is
    // measured, placed or invalidated.
    long insertChild(KelRef<KelView> child, long index) override;
    long insertChild(KelRef<KelView> child, KelPoint point, KelPoint offset, bool place) override
    {
        return KelProportionalBox::insertChild(child, point, offset, place);
    }
    KelRef<KelView> deleteChild(KelRef<KelView> child) override { return KelContainer::deleteChild(child); }
    // In bulletin-board style only the area the child covered is redrawn.
    KelRef<KelView> deleteChild(long index) override;
    void rrMoveChild(KelPoint& point, KelRef<KelView>& view, KelRect& rect) override;
    void rrInsertChild(KelPoint& point, KelRef<KelView>& view, KelRect& rect) override;
    void gridIsShowing(bool on) override;
    // Only in bulletin-board style.
    bool gridIsShowing() const override { return showGrid && layoutStyle == kelHorizontalToo; }
    void gridSize(KelPoint& size) override { size = KelPoint(gridWidth, gridHeight); }

    bool showGrid { true };
    // At least 1.
    long gridWidth { 8 };
    long gridHeight { 8 };

private:
    bool bulletinBoard() const { return layoutStyle == kelHorizontalToo; }
    void resetStoredSizes();
};
