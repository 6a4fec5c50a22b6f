// The container's table of virtual operations: generated code and the other
// libraries call its operations through their places, so they follow the
// view's last one in the order of the interface, one place each.
#include <containe.hpp>

#include "tests/fixtures/tableslot.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using C = KelContainer;
using ViewRef = KelRef<KelView>;

TEST(ContainerTable, TheContainersOperationsFollowTheViewsLastInTheirOrder)
{
    const std::vector<Slot> slots = {
        KEL_SLOT(&C::insertChildView),
        KEL_SLOT(&C::selectChildView),
        KEL_SLOT(&C::superSelectChildView),
        KEL_SLOT(&C::rrIsDragSource),
        KEL_SLOT(&C::rrMightAcceptDrop),
        KEL_SLOT(&C::rrAcceptDrop),
        KEL_SLOT(&C::removeChildView),
        KEL_SLOT(&C::rrUndoDrop),
        KEL_SLOT(&C::getView),
        KEL_SLOT(&C::getControlContainer),
        KEL_SLOT(&C::initControlContainer),
        KEL_SLOT(&C::childStateChanged),
        KEL_SLOT(&C::numChildrenChanges),
        KEL_SLOT(static_cast<long (C::*)(ViewRef, long)>(&C::insertChild)),
        KEL_SLOT(static_cast<long (C::*)(ViewRef, KelPoint, KelPoint, bool)>(&C::insertChild)),
        KEL_SLOT(static_cast<long (C::*)(ViewRef)>(&C::insertChild)),
        KEL_SLOT(&C::setChild),
        KEL_SLOT(static_cast<ViewRef (C::*)(ViewRef)>(&C::deleteChild)),
        KEL_SLOT(static_cast<ViewRef (C::*)(long)>(&C::deleteChild)),
        KEL_SLOT(static_cast<ViewRef (C::*)(long, long, long, long, KelSeq*)>(&C::selectChild)),
        KEL_SLOT(static_cast<ViewRef (C::*)(KelPoint)>(&C::selectChild)),
        KEL_SLOT(&C::childIndex),
        KEL_SLOT(&C::canAcceptChild),
        KEL_SLOT(&C::childPositionUsed),
        KEL_SLOT(&C::child),
        KEL_SLOT(&C::combine),
        KEL_SLOT(&C::getFirstChildIndex),
        KEL_SLOT(&C::getNumVisibleChildren),
        KEL_SLOT(&C::handlesOwnChildren),
        KEL_SLOT(&C::getOverlapInternalEdges),
        KEL_SLOT(&C::getChildrenUnionRect),
        KEL_SLOT(&C::rrGetParentObjectAndIndexesFromPoint),
        KEL_SLOT(&C::rrDrawDropHint),
        KEL_SLOT(&C::rrGetDragDropState),
        KEL_SLOT(&C::rrGetDragDropCursors),
        KEL_SLOT(&C::rrGetDragDropData),
        KEL_SLOT(&C::rrRemoveDragDropData),
        KEL_SLOT(&C::rrChildViewSelectState),
        KEL_SLOT(&C::rrComputeSelectedView),
        KEL_SLOT(&C::rrChildViewRemoved),
        KEL_SLOT(&C::rrMouseDown),
        KEL_SLOT(&C::rrMouseDoubleClick),
        KEL_SLOT(&C::rrGetSelectedIndex),
        KEL_SLOT(&C::rrGetViewTracker),
        KEL_SLOT(static_cast<void (C::*)(long)>(&C::rrRemoveSelectedView)),
        KEL_SLOT(static_cast<void (C::*)(KelView*)>(&C::rrRemoveSelectedView)),
        KEL_SLOT(&C::rrRemoveAllSelectedViews),
        KEL_SLOT(&C::rrAddSelectedView),
        KEL_SLOT(&C::rrGetSelectedSet),
        KEL_SLOT(&C::rrStretchSelectedSet),
        KEL_SLOT(&C::rrMoveSelectedSet),
        KEL_SLOT(&C::rrSetCursor),
        KEL_SLOT(&C::getHitTracker),
        KEL_SLOT(&C::getOldHitTracker),
        KEL_SLOT(&C::rrMoveChild),
        KEL_SLOT(&C::rrInsertChild),
        KEL_SLOT(static_cast<void (C::*)(bool)>(&C::gridIsShowing)),
        KEL_SLOT(static_cast<bool (C::*)() const>(&C::gridIsShowing)),
        KEL_SLOT(&C::gridSize),
        KEL_SLOT(&C::rrChildSelected),
        KEL_SLOT(&C::drawNonClientTitle),
        KEL_SLOT(&C::drawSelect),
        KEL_SLOT(static_cast<bool (C::*)(ViewRef, bool)>(&C::damageSelect)),
        KEL_SLOT(&C::getEditorViewList),
        KEL_SLOT(&C::isJava),
    };
    long expected = slotOf(&KelView::screenToClient) + 1;
    ASSERT_GT(expected, 0);
    for (const Slot& s : slots) {
        EXPECT_EQ(s.slot, expected) << s.name;
        expected = s.slot + 1;
    }
    // The view's own child operations keep their places, overridden.
    EXPECT_EQ(slotOf(&C::numChildren), slotOf(&KelView::numChildren));
}

} // namespace
