// KelBox, the proportional box as dialogs use it: its layout style
// (horizontal, vertical, following or opposing its parent, or a bulletin
// board) is a property that can change at run time, the arrow keys can move
// the focus from child to child, and a view dropped on it while it is being
// rearranged lands between the children at the point.
#pragma once

#include <propbox.hpp>
#include <viewsglue.hpp>

class KelBox : public KelProportionalBox {
public:
    KelBox();
    KelBox(const KelBox& other);
    // Under a compressor.
    KelBox& operator=(const KelBox& other);
    ~KelBox() override;

    KEL_GET_SDO(KelBox)
    KEL_SET_EQUALTO(KelBox)

    KelTable& getProperties(bool forSheet) override;
    using KelProportionalBox::setProperties;
    // A stored description with a style that follows or opposes the parent
    // builds a vertical box; a property sheet keeps the style.
    void setProperties(KelTable& descriptor, KelTable& local, bool forSheet) override;
    // "Group", with "titled" and the orientation in brackets; "Bulletin
    // Board Group" for style 4.
    KelString getPrettyName() override;
    // 1000 without children.
    long maxDrawableWidth() override;
    long maxDrawableHeight() override;
    // With "Arrow Over Children", the arrow keys move the focus to the next
    // or previous child in the tab order that accepts input, wrapping.
    bool key(KelKeyInfo& info) override;
    // The orientation follows the new parent.
    void parentChanged() override;
    void adjustSize(long width, long height) override { KelView::adjustSize(width, height); }

    // --- where a view dropped at the point would go: the insertion index,
    // and the hint index the insertion bar is drawn at
    KelObject* rrGetParentObjectAndIndexesFromPoint(const KelPoint& point, long& hintIndex, long& insertIndex,
                                                    KelObject*& parent) override;
    // The insertion bar at the hint index of the data, 8 pixels deep,
    // drawn exclusive-or: drawing it again erases it. Before child h - 1
    // for a hint h of 1 to n, at the box's near end for 0 and its far end
    // for n + 1 and n + 2; any other hint is the container's.
    void rrDrawDropHint(KelDragDropData& data, bool atCurrentPoint) override;
    // A child moved to the index for the point (counted before it leaves
    // its place), or a dropped view inserted there.
    void rrMoveChild(KelPoint& point, KelRef<KelView>& view, KelRect& rect) override;
    void rrInsertChild(KelPoint& point, KelRef<KelView>& view, KelRect& rect) override;

    // --- the box's own virtual operation
    // A new layout style; 0 and 1 leave the bulletin-board mode.
    virtual void changeOrientation(KelOrientation style);

    KelOrientation layoutStyle { kelVertical };
    bool arrowOverChildren { false };
};
