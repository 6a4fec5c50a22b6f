// KelProportionalBox, the layout engine under boxes, grids and menu boxes:
// its children stand in one row (horizontal) or one column (vertical, the
// view's vertical flag) and share the main axis in proportion to their own
// minimum, desired and maximum sizes; across, each is as wide as the box
// allows and placed by the box's justification.
#pragma once

#include <geometry.hpp>
#include <view.hpp>
#include <viewsglue.hpp>

class KelProportionalBox : public KelContainer {
public:
    KelProportionalBox() = default;
    // Everything but hasBeenShown, which starts false.
    KelProportionalBox(const KelProportionalBox& other);
    // Under a compressor; hasBeenShown stays the target's.
    KelProportionalBox& operator=(const KelProportionalBox& other);
    ~KelProportionalBox() override;

    KEL_GET_SDO(KelProportionalBox)
    KEL_SET_EQUALTO(KelProportionalBox)

    // --- the box's sizes: the children's, folded along the main axis by
    // their sum (with the gaps between them) and across by their maximum
    long minDrawableWidth() override;
    long maxDrawableWidth() override;
    long minDrawableHeight() override;
    long maxDrawableHeight() override;
    long desiredDrawableWidth() override;
    long desiredDrawableHeight() override;

    // Where a drawable size lies against the box's own sizes: whether it is
    // at or above the desired size, and the ratio (16.16 fixed point) of
    // its distance from the desired size to the range on that side.
    bool getWidthRatio(long size, long& ratio);
    bool getHeightRatio(long size, long& ratio);
    // The geometry's current size under the ratio.
    void newGeometryCalc(KelCurrentGeometry* geometry, bool aboveDesired, long ratio);

    // The layout entry: the bounds, then the children's sizes (when
    // resized) and places.
    void setBounds(const KelRect& bounds, bool move, bool resize, bool noInvalidate) override;
    // A fixed size is recomputed from the children: a box that does not
    // resize in an axis forgets its extent there.
    void requestNewBounds(KelView* requester, bool fromParent) override;

    long insertChild(KelRef<KelView> child) override { return KelContainer::insertChild(child); }
    long insertChild(KelRef<KelView> child, long index) override { return KelContainer::insertChild(child, index); }
    // A child dropped at the point (relative to the box's top-left) goes
    // into the nested container it falls in the middle of, else before or
    // after the child it falls on, else at the end.
    long insertChild(KelRef<KelView> child, KelPoint point, KelPoint offset, bool place) override;

    using KelContainer::state;
    bool state(KelInteractorState which, bool value) override;
    // A child shown or hidden in a box that keeps no space for hidden
    // children lays the box out again at once.
    bool childStateChanged(KelInteractorState which, bool value, KelRef<KelView> child,
                           KelRef<KelView> origin) override;
    bool getOverlapInternalEdges() override { return overlapSharedEdges; }

    KelTable& getProperties(bool forSheet) override;
    using KelContainer::setProperties;
    void setProperties(KelTable& descriptor, KelTable& local, bool forSheet) override;

    // The caption, with "&" marking a mnemonic unless prefixes are off.
    void drawTitle(KelDC& context, KelRect frame) override;

    // --- rearranging with hints: a framed box has 4 more pixels of outline
    // on each side, where its frame is drawn (red for a vertical box, blue
    // for a horizontal one; solid while it is selected), and arrows show
    // how each child narrower than the box is justified across
    long getOutlineWidth() override;
    long getOutlineHeight() override;
    void drawNonClient(KelRect area) override;
    void draw(KelRect area) override;

    // --- the box's own virtual operations, in this order
    // The rectangle the children are laid out in: the drawable bounds.
    virtual void getClientArea(KelRect& area);
    // A child's main-axis size under the ratio; while a top-level window
    // grows, no child shrinks.
    virtual void newWidth(KelRef<KelView> child, long& size, bool aboveDesired, long ratio, bool growing);
    virtual void newHeight(KelRef<KelView> child, long& size, bool aboveDesired, long ratio, bool growing);
    // A child's share under "Use Current Size": its share of the old box
    // applied to the new one, within its minimum and maximum (the maximum
    // wins).
    virtual void getCurrentSizeDimension(long childSize, long newBoxSize, long oldBoxSize, long& size, long maxSize,
                                         long minSize);

protected:
    // One (width, height) per child; hidden children that keep no space
    // get (0, 0).
    virtual void computeChildrenSize(KelPoint sizes[], KelRect oldBounds);
    virtual void layoutChildren(KelPoint sizes[], const KelPoint& origin, bool noInvalidate);

public:
    // --- settings and state, as other layouts reach them
    bool cycleRoundOff { true };
    // 0 left or top, 1 centre, 2 right or bottom.
    unsigned char justification { 1 };
    bool retainSpaceOnHide { true };
    bool overlapSharedEdges { false };
    bool laidOut { false };
    bool useCurrentSize { false };
    bool processPrefixChars { true };
    bool hasBeenShown { false };
    // Where the next sharing of a rounding remainder starts.
    long roundOffIndex { -1 };

protected:
    // While the resizing mark is set, asks the six sizes again, so that a
    // layout shares by fresh ones before its bounds clear the mark.
    void refreshStaleSizes();
    // Rearranging with hints drawn.
    bool addLayoutSpace();
    // An arrow along the middle of the rectangle (shrunk by 2), its head
    // solid: kind 0 points up, 1 down, 2 left, 3 right.
    void drawLayoutArrow(const KelRect& rect, KelDC& context, int kind);
    // Whether the child takes part in the layout: shown, or kept in its
    // place while hidden.
    bool countsInLayout(KelView* child);
    // The gap between neighbours: the internal margin, one less when their
    // edges overlap.
    long childGap();

private:
    void copySettings(const KelProportionalBox& other);
    // The outline has room for the rearrangement frame.
    bool hasFrameRoom();
    // The frame and the arrows are drawn.
    bool isFramed();
    long mainSize(KelContainerEntry entry);
    long crossSize(KelContainerEntry entry);
    // The pixels left over by rounding, given to or taken from the children
    // one at a time, last child first.
    void shareRemainder(KelPoint sizes[], long remainder);
};
