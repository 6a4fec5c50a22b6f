// The layouts' own virtual operations take the places after those of the
// class they derive from, in the order of their interfaces: generated code
// and derived layouts call them through those places.
#include <box.hpp>
#include <glue.hpp>
#include <propbox.hpp>
#include <usrview.hpp>

#include "tests/fixtures/tableslot.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct OpenBox : KelProportionalBox {
    using KelProportionalBox::computeChildrenSize;
    using KelProportionalBox::layoutChildren;
};

TEST(LayoutTables, EachLayoutsOperationsFollowItsBasesLast)
{
    const std::vector<Slot> box = {
        KEL_SLOT(&KelProportionalBox::getClientArea),
        KEL_SLOT(&KelProportionalBox::newWidth),
        KEL_SLOT(&KelProportionalBox::newHeight),
        KEL_SLOT(&KelProportionalBox::getCurrentSizeDimension),
        KEL_SLOT(&OpenBox::computeChildrenSize),
        KEL_SLOT(&OpenBox::layoutChildren),
        KEL_SLOT(&KelBox::changeOrientation),
    };
    long expected = slotOf(&KelContainer::setRearrangeMode) + 1;
    ASSERT_GT(expected, 0);
    for (const Slot& s : box) {
        EXPECT_EQ(s.slot, expected) << s.name;
        expected = s.slot + 1;
    }
    const long afterView = slotOf(&KelView::screenToClient) + 1;
    EXPECT_EQ(slotOf(&KelGlueView::setGlueAttributes), afterView);
    EXPECT_EQ(slotOf(&KelUserView::getFixedSize), afterView);
}

} // namespace
