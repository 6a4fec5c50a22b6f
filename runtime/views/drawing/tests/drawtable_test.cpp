// The drawing contexts' tables of virtual operations: other libraries and
// generated code call a context's operations through their places in the
// table, so each lies where the interface puts it, and the shaded context
// replaces exactly its own operations and appends its setters after the
// base's last.
#include <drawcontext.hpp>
#include <shadeddc.hpp>
#include <style.hpp>
#include <view.hpp>

#include "tests/fixtures/tableslot.hpp"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using Point = const KelPoint&;
using Rect = const KelRect&;
using BitmapRef = KelRef<KelBitmap>&;

// In the order of the interface; the destructor takes the first two places.
std::vector<Slot> contextSlots()
{
    // Taking the address of an overloaded operation needs a cast to pick the overload, so drawArc,
    // drawBitmap, drawStretchedBitmap, setMapping and setClip each appear twice with their full
    // signatures. The order is the thing under test. An operation added to the interface needs its
    // entry at the same position here, or the entries after it fail by one place.
    return {
        KEL_SLOT(&KelDC::setStyle),
        KEL_SLOT(&KelDC::drawLineTo),
        KEL_SLOT(&KelDC::drawLine),
        KEL_SLOT(&KelDC::moveTo),
        KEL_SLOT(&KelDC::drawPoint),
        KEL_SLOT(&KelDC::drawRect),
        KEL_SLOT(&KelDC::drawFocusRect),
        KEL_SLOT(&KelDC::drawRoundRect),
        KEL_SLOT(&KelDC::drawEllipse),
        KEL_SLOT(static_cast<void (KelDC::*)(Point, long, float, float)>(&KelDC::drawArc)),
        KEL_SLOT(static_cast<void (KelDC::*)(Rect, Point, Point)>(&KelDC::drawArc)),
        KEL_SLOT(&KelDC::drawChord),
        KEL_SLOT(&KelDC::drawPie),
        KEL_SLOT(&KelDC::drawPolygon),
        KEL_SLOT(&KelDC::drawIcon),
        KEL_SLOT(static_cast<void (KelDC::*)(Rect, BitmapRef, Point, DWORD)>(&KelDC::drawBitmap)),
        KEL_SLOT(static_cast<void (KelDC::*)(Point, BitmapRef, DWORD)>(&KelDC::drawBitmap)),
        KEL_SLOT(&KelDC::drawDC),
        KEL_SLOT(&KelDC::drawPattern),
        KEL_SLOT(static_cast<void (KelDC::*)(Rect, BitmapRef, DWORD)>(&KelDC::drawStretchedBitmap)),
        KEL_SLOT(static_cast<void (KelDC::*)(Rect, BitmapRef, Rect, DWORD)>(&KelDC::drawStretchedBitmap)),
        KEL_SLOT(&KelDC::drawDisablePattern),
        KEL_SLOT(&KelDC::drawText),
        KEL_SLOT(&KelDC::drawTextOnAngle),
        KEL_SLOT(&KelDC::drawBoundedText),
        KEL_SLOT(&KelDC::drawBoundedTextOnAngle),
        KEL_SLOT(&KelDC::fillRegion),
        KEL_SLOT(&KelDC::fillRect),
        KEL_SLOT(&KelDC::floodFill),
        KEL_SLOT(&KelDC::drawPropTriangle),
        KEL_SLOT(&KelDC::frameRect),
        KEL_SLOT(static_cast<void (KelDC::*)(KelDC::MapMode, Rect, Rect)>(&KelDC::setMapping)),
        KEL_SLOT(static_cast<void (KelDC::*)(KelDC::MapMode, Point, Point, Point, Point)>(&KelDC::setMapping)),
        KEL_SLOT(&KelDC::setMapMode),
        KEL_SLOT(&KelDC::setViewportOrigin),
        KEL_SLOT(&KelDC::offsetViewportOrigin),
        KEL_SLOT(&KelDC::setViewportExtent),
        KEL_SLOT(&KelDC::scaleViewportExtent),
        KEL_SLOT(&KelDC::setWindowOrigin),
        KEL_SLOT(&KelDC::offsetWindowOrigin),
        KEL_SLOT(&KelDC::setWindowExtent),
        KEL_SLOT(&KelDC::scaleWindowExtent),
        KEL_SLOT(&KelDC::setLineType),
        KEL_SLOT(&KelDC::setLineThickness),
        KEL_SLOT(&KelDC::setLineColor),
        KEL_SLOT(&KelDC::setFilledColor),
        KEL_SLOT(&KelDC::setFilledBitmap),
        KEL_SLOT(&KelDC::setFilledPattern),
        KEL_SLOT(&KelDC::setFilledOrigin),
        KEL_SLOT(&KelDC::setTextColor),
        KEL_SLOT(&KelDC::setFont),
        KEL_SLOT(&KelDC::setBackgroundMode),
        KEL_SLOT(&KelDC::setLineMode),
        KEL_SLOT(static_cast<void (KelDC::*)(const KelRegion&)>(&KelDC::setClip)),
        KEL_SLOT(static_cast<void (KelDC::*)(Rect)>(&KelDC::setClip)),
        KEL_SLOT(&KelDC::setClipOp),
        KEL_SLOT(&KelDC::setOrigin),
        KEL_SLOT(&KelDC::getOrigin),
        KEL_SLOT(&KelDC::setup),
        KEL_SLOT(&KelDC::destroyAttributes),
        KEL_SLOT(&KelDC::addAttributes),
    };
}

// Counted from the address an object's first word holds, places 0 and 1 belong to the destructor,
// so setStyle is expected at 2. Both tests count from this value.
constexpr long kFirstSlot = 2;

// Expects the slots to be consecutive, without gap or duplicate. With first at 2, the entry at
// index 3, moveTo, must report slot 5. The check does not stop at a failure, so one run names
// every displaced operation.
void expectInOrderFrom(const std::vector<Slot>& slots, long first)
{
    for (std::size_t i = 0; i < slots.size(); ++i)
        EXPECT_EQ(slots[i].slot, first + static_cast<long>(i)) << slots[i].name;
}

// The table an object's first word points at.
void* const* tableOf(const void* object)
{
    // Reads the table pointer as raw bytes. This relies on the class being polymorphic and on the
    // compiler placing the table pointer at offset 0. Copying with memcpy avoids reading the
    // object through an unrelated pointer type.
    void* const* table = nullptr;
    std::memcpy(&table, object, sizeof table);
    return table;
}

// The style list is static state shared by every test in the process, so each test here gets a
// newly built one and leaves none behind.
class DrawingTables : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Deleting first drops whatever list an earlier test left, so that initializeStyleList
        // starts from nothing.
        KelStyle::deleteStyleList();
        KelStyle::initializeStyleList();
    }
    void TearDown() override { KelStyle::deleteStyleList(); }
};

} // namespace

TEST_F(DrawingTables, AContextsOperationsLieInTheOrderOfItsInterface)
{
    // An operation inserted or removed in the interface shifts all that follow, so the first name
    // reported is the place to look.
    expectInOrderFrom(contextSlots(), kFirstSlot);
}

TEST_F(DrawingTables, AShadedContextReplacesItsOwnOperationsAndAppendsItsNineSetters)
{
    // The list has 61 entries starting at 2, so the base's last operation is at 62 and baseEnd is
    // 63. The nine setters are then expected at 63 to 71, in this order.
    const long baseEnd = kFirstSlot + static_cast<long>(contextSlots().size());
    expectInOrderFrom(
        {
            KEL_SLOT(&KelShadedDC::setLineShadedHeight),
            KEL_SLOT(&KelShadedDC::setLineHilightColor),
            KEL_SLOT(&KelShadedDC::setLineShadowColor),
            KEL_SLOT(&KelShadedDC::setFilledShadedHeight),
            KEL_SLOT(&KelShadedDC::setFilledShadowColor),
            KEL_SLOT(&KelShadedDC::setFilledHilightColor),
            KEL_SLOT(&KelShadedDC::setTextShadedHeight),
            KEL_SLOT(&KelShadedDC::setTextShadowColor),
            KEL_SLOT(&KelShadedDC::setTextHilightColor),
        },
        baseEnd);

    // Slots are taken through KelDC, since a replacement keeps the place of the operation it
    // replaces. Only the drawArc that takes a rectangle and two points is listed; the angle form
    // must stay the base's.
    const std::set<long> replaced {
        slotOf(&KelDC::drawLineTo),
        slotOf(&KelDC::drawLine),
        slotOf(&KelDC::drawPoint),
        slotOf(&KelDC::drawRect),
        slotOf(&KelDC::drawRoundRect),
        slotOf(&KelDC::drawEllipse),
        slotOf(static_cast<void (KelDC::*)(Rect, Point, Point)>(&KelDC::drawArc)),
        slotOf(&KelDC::drawChord),
        slotOf(&KelDC::drawPie),
        slotOf(&KelDC::drawPolygon),
        slotOf(&KelDC::drawText),
        slotOf(&KelDC::drawTextOnAngle),
        slotOf(&KelDC::drawBoundedText),
        slotOf(&KelDC::drawBoundedTextOnAngle),
        slotOf(&KelDC::setLineColor),
        slotOf(&KelDC::setFilledColor),
        slotOf(&KelDC::setTextColor),
    };
    // Both objects must outlive the loop below, which reads the tables through the pointers taken
    // from them.
    KelDC plain(KelPoint(1, 1));
    KelShadedDC shaded(KelPoint(1, 1));
    void* const* base = tableOf(&plain);
    void* const* derived = tableOf(&shaded);
    // The comparison works both ways: a listed operation that is still the base's fails, and so
    // does an unlisted one that differs. The loop starts after the destructor, which differs by
    // class, and stops at baseEnd because the base's table has no operations beyond it.
    for (long slot = kFirstSlot; slot < baseEnd; ++slot)
        EXPECT_EQ(base[slot] != derived[slot], replaced.count(slot) == 1) << "slot " << slot;
}
