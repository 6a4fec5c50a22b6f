// The proportional box's layout: its sizes from its children, the shares
// under the ratio at both ends of its range and beyond, hidden children,
// shared edges, the rounding remainder and where its sharing resumes, the
// placement across, moves without resizing, large sizes and squeezing, and
// its stored form.
#include <shell.hpp>
#include <propbox.hpp>

#include "boxes/tests/boxfixture.hpp"
#include "reportcapture.hpp"
#include "tests/fixtures/viewtree.hpp"

#include <enumvalue.hpp>
#include <table.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Where a child lies along a horizontal box. Comparing both numbers catches a child of the right
// width in the wrong place.
struct Laid {
    long left, width;
    bool operator==(const Laid&) const = default;
};

// Lets GoogleTest print a failed comparison readably: a child at 10 with a width of 20 shows as
// @10+20.
std::ostream& operator<<(std::ostream& out, const Laid& l)
{
    return out << "@" << l.left << "+" << l.width;
}

// A frameless box holding the given children (owned by it).
KelRef<KelProportionalBox> boxOf(std::vector<KelView*> children, bool vertical = false)
{
    KelRef<KelProportionalBox> box(new KelProportionalBox);
    noFrame(*box);
    if (vertical)
        box->calcOrientation(kelVertical);
    for (KelView* c : children)
        box->insertChild(c);
    return box;
}

// Reads only left and width, so it suits horizontal boxes; the vertical test compares whole
// rectangles instead.
std::vector<Laid> widthsOf(KelProportionalBox& box)
{
    std::vector<Laid> laid;
    for (long i = 0; i < box.numChildren(); ++i) {
        const KelRect& b = box.childView(i)->getBounds();
        laid.push_back({ b.left, b.width() });
    }
    return laid;
}

// Marks the box as resizing, then sets its bounds from the origin. The second flag of setBounds
// asks for new child sizes; with false there the children only move, as a later test shows.
void layOut(KelProportionalBox& box, long width, long height = 40)
{
    box.isResizing(true);
    box.setBounds(KelRect(0, 0, width, height), true, true, true);
}

using Layout = StyledTest;

// The ratio is fixed point with 65536 as one: 0 is the desired size, -65536 the minimum, 65536 the
// maximum. At 135 the box is 45 above its desired 90, half of the 90 up to its maximum, hence
// 32768. Each child then goes half of its own way up: 30 + 15 = 45 and 60 + 30 = 90. Below the
// desired size the distance to the minimum is the scale: at 60 the ratio is -30 / 60, and the
// first child gets 30 - 10 = 20.
TEST_F(Layout, TheChildrenShareTheWidthInProportionToTheirRangesAtBothEndsAndBeyond)
{
    struct Case {
        long width;
        long ratio;
        std::vector<Laid> expected;
    };
    const Case cases[] = {
        { 30, -65536, { { 0, 10 }, { 10, 20 } } },   // the minimum
        { 60, -32768, { { 0, 20 }, { 20, 40 } } },   // halfway down
        { 90, 0, { { 0, 30 }, { 30, 60 } } },        // desired
        { 135, 32768, { { 0, 45 }, { 45, 90 } } },   // halfway up
        { 180, 65536, { { 0, 60 }, { 60, 120 } } },  // the maximum
        { 270, 131072, { { 0, 90 }, { 90, 180 } } }, // beyond: extrapolated past the children's maxima
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        KelRef<KelProportionalBox> box = boxOf({ new SizedView(10, 30, 60), new SizedView(20, 60, 120) });
        box->isResizing(true);
        EXPECT_EQ(box->minDrawableWidth(), 30);
        EXPECT_EQ(box->desiredDrawableWidth(), 90);
        EXPECT_EQ(box->maxDrawableWidth(), 180);
        long ratio = 0;
        // The ratio comes back through the second argument; the result tells which side of the
        // desired size the width is on, with the desired width itself counted as the upper side.
        EXPECT_EQ(box->getWidthRatio(c.width, ratio), c.width >= 90);
        EXPECT_EQ(ratio, c.ratio);
        layOut(*box, c.width);
        EXPECT_EQ(widthsOf(*box), c.expected);
        EXPECT_TRUE(box->laidOut);
        dismantleViewTree(box);
    }
}

TEST_F(Layout, AVerticalBoxSharesTheHeightAndStretchesItsChildrenAcross)
{
    // KelGeometry takes minimum, maximum, desired, while the three-number SizedView takes minimum,
    // desired, maximum. So these heights are 10 to 60 with 30 desired, and 20 to 120 with 60
    // desired. A height of 135 lies halfway between 90 and 180 and gives 45 and 90. Across, both
    // children fill the 50, well over their desired 20 but within their maximum of 80.
    KelRef<KelProportionalBox> box =
        boxOf({ new SizedView(KelGeometry(5, 80, 20), KelGeometry(10, 60, 30)),
                new SizedView(KelGeometry(5, 80, 20), KelGeometry(20, 120, 60)) },
              true);
    box->isResizing(true);
    EXPECT_EQ(box->desiredDrawableHeight(), 90) << "summed along";
    EXPECT_EQ(box->desiredDrawableWidth(), 20) << "the widest across";
    layOut(*box, 50, 135);
    const KelRect& first = box->childView(0)->getBounds();
    const KelRect& second = box->childView(1)->getBounds();
    EXPECT_EQ(first, KelRect(0, 0, 50, 45));
    EXPECT_EQ(second, KelRect(0, 45, 50, 135));
    dismantleViewTree(box);
}

TEST_F(Layout, AHiddenChildThatKeepsNoSpaceCountsNothingButItsGap)
{
    for (bool retain : { false, true }) {
        SCOPED_TRACE(retain ? "retained" : "not retained");
        auto* shown = new SizedView(30, 30, 30);
        auto* hidden = new SizedView(60, 60, 60);
        KelRef<KelProportionalBox> box = boxOf({ shown, hidden });
        box->internalMarginIsShowing(true);
        box->retainSpaceOnHide = retain;
        box->showView();
        hidden->hideView();
        const long margin = box->getInternalMarginSize();
        // With a margin of 0 the gap left by the hidden child could not be told from no gap at
        // all.
        ASSERT_GT(margin, 0);
        box->isResizing(true);
        const long desired = box->desiredDrawableWidth();
        EXPECT_EQ(desired, (retain ? 90 : 30) + margin);
        layOut(*box, desired, 30);
        EXPECT_EQ(shown->getBounds(), KelRect(0, 0, 30, 30));
        if (retain) {
            EXPECT_EQ(hidden->getBounds(), KelRect(30 + margin, 0, 90 + margin, 30));
        } else {
            EXPECT_EQ(shown->getBounds().right, desired - margin) << "one margin short of the far edge";
            EXPECT_EQ(hidden->getBounds(), KelRect()) << "not placed";
        }
        dismantleViewTree(box);
    }
}

// Each pair of neighbours shares one pixel, so three children of 20 need 60 - 2 = 58. Each child
// starts on the last pixel of the one before: 0, 19, 38, and the last ends at 58.
TEST_F(Layout, SharedEdgesOverlapByAPixel)
{
    KelRef<KelProportionalBox> box =
        boxOf({ new SizedView(20, 20, 20), new SizedView(20, 20, 20), new SizedView(20, 20, 20) });
    box->overlapSharedEdges = true;
    box->isResizing(true);
    EXPECT_EQ(box->minDrawableWidth(), 58);
    EXPECT_EQ(box->desiredDrawableWidth(), 58);
    EXPECT_EQ(box->maxDrawableWidth(), 58);
    layOut(*box, 58);
    EXPECT_EQ(widthsOf(*box), (std::vector<Laid> { { 0, 20 }, { 19, 20 }, { 38, 20 } }));
    EXPECT_TRUE(box->getOverlapInternalEdges());
    dismantleViewTree(box);
}

// Each child gets its desired size whatever the box's: what is left over is
// the remainder to share.
class DesiredOnly : public KelProportionalBox {
public:
    // Leaves the ratio and the growing flag unused, so the sum of the children's sizes doesn't
    // follow the box and the tests can choose the remainder through the box's width.
    void newWidth(KelRef<KelView> child, long& size, bool, long, bool) override { size = child->desiredWidth(); }
};

// Sharing runs from the start index down to 0 and wraps to the last child; -1 or an index past the
// end starts at the last. With +3 over two children that can grow by 3, index 1 gets a pixel, then
// 0, then 1 again: 11 and 12, and the next sharing starts at 0. When a whole pass places nothing,
// the sizes stay as they were and the index is back at the last child.
TEST_F(Layout, TheRemainderGoesAPixelAtATimeFromWhereTheLastSharingStopped)
{
    struct Case {
        const char* name;
        long width;
        KelGeometry child; // min, max, desired
        int count;
        long startIndex;
        std::vector<long> widths;
        long nextIndex;
    };
    const Case cases[] = {
        { "+3, each can grow by 2: abandoned after a pass", 23, KelGeometry(10, 12, 10), 2, -1, { 10, 10 }, 1 },
        { "+3, each can grow by 3: a pixel each, then the last again", 23, KelGeometry(10, 13, 10), 2, -1, { 11, 12 }, 0 },
        { "-1 from the last child", 29, KelGeometry(5, 20, 10), 3, -1, { 10, 10, 9 }, 1 },
        { "-1 resumes at index 1", 29, KelGeometry(5, 20, 10), 3, 1, { 10, 9, 10 }, 0 },
        { "-1 from index 0", 29, KelGeometry(5, 20, 10), 3, 0, { 9, 10, 10 }, 2 },
        { "an index past the end starts at the last", 29, KelGeometry(5, 20, 10), 3, 7, { 10, 10, 9 }, 1 },
        { "-2 over three", 28, KelGeometry(5, 20, 10), 3, -1, { 10, 9, 9 }, 0 },
        { "one child takes it whole", 14, KelGeometry(5, 20, 10), 1, -1, { 14 }, 0 },
        { "nobody has room to give", 28, KelGeometry(10, 20, 10), 3, -1, { 10, 10, 10 }, 2 },
        { "nobody to give, from past the end", 28, KelGeometry(10, 20, 10), 3, 5, { 10, 10, 10 }, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelRef<DesiredOnly> box(new DesiredOnly);
        noFrame(*box);
        // The geometry's fields are passed by name because the two constructors order desired and
        // maximum differently.
        for (int i = 0; i < c.count; ++i)
            box->insertChild(new SizedView(c.child.fMinimum, c.child.fDesired, c.child.fMaximum));
        box->showView();
        // The index outlives a layout, so that successive remainders fall on different children.
        // It is set just before the one layout under test, and read back after it.
        box->roundOffIndex = c.startIndex;
        layOut(*box, c.width);
        std::vector<long> widths;
        for (const Laid& l : widthsOf(*box))
            widths.push_back(l.width);
        EXPECT_EQ(widths, c.widths);
        EXPECT_EQ(box->roundOffIndex, c.nextIndex);
        dismantleViewTree(box);
    }
}

// The children could grow to 20 each, so the 3 pixels left of 23 stay over only because cycling is
// off. The index keeps the -1 a new box starts with.
TEST_F(Layout, WithoutCyclingTheRemainderStaysUnshared)
{
    KelRef<DesiredOnly> box(new DesiredOnly);
    noFrame(*box);
    box->insertChild(new SizedView(5, 10, 20));
    box->insertChild(new SizedView(5, 10, 20));
    box->showView();
    box->cycleRoundOff = false;
    layOut(*box, 23);
    EXPECT_EQ(widthsOf(*box), (std::vector<Laid> { { 0, 10 }, { 10, 10 } }));
    EXPECT_EQ(box->roundOffIndex, -1);
    dismantleViewTree(box);
}

// The height of 21 leaves 11 beside a child whose maximum is 10. Justification 0 puts all of it
// below the child, 1 halves it and rounds down to 5 above, and 2 puts all 11 above.
TEST_F(Layout, ANarrowChildIsPlacedAcrossByTheJustification)
{
    struct Case {
        unsigned char justification;
        long top;
    };
    for (const Case& c : { Case { 0, 0 }, Case { 1, 5 }, Case { 2, 11 } }) {
        SCOPED_TRACE(int(c.justification));
        auto* narrow = new SizedView(KelGeometry(10, 10, 10), KelGeometry(5, 10, 8));
        KelRef<KelProportionalBox> box = boxOf({ narrow });
        box->justification = c.justification;
        layOut(*box, 10, 21);
        EXPECT_EQ(narrow->getBounds(), KelRect(0, c.top, 10, c.top + 10)) << "as high as its maximum";
        dismantleViewTree(box);
    }
}

TEST_F(Layout, SetBoundsWithoutResizingMovesTheChildrenAndKeepsTheirSizes)
{
    auto* first = new SizedView(10, 30, 60);
    auto* second = new SizedView(20, 60, 120);
    KelRef<KelProportionalBox> box = boxOf({ first, second });
    layOut(*box, 135);
    // A new desired size makes any recalculation visible: the move must keep the 45 and 90 of the
    // layout at 135. The children therefore end at 7 + 45 + 90 = 142, beyond the box's own right
    // edge of 97.
    first->fWidth.fDesired = 50;
    box->isResizing(true);
    box->setBounds(KelRect(7, 3, 7 + 90, 43), true, false, true);
    EXPECT_EQ(first->getBounds(), KelRect(7, 3, 52, 43));
    EXPECT_EQ(second->getBounds(), KelRect(52, 3, 142, 43)) << "the sizes of the last layout";
    dismantleViewTree(box);
}

TEST_F(Layout, LargeMaximaDoNotOverflowAndNoChildGetsANegativeWidth)
{
    {
        auto* first = new SizedView(10, 30, 2000030);
        auto* second = new SizedView(20, 60, 4000060);
        KelRef<KelProportionalBox> box = boxOf({ first, second });
        box->isResizing(true);
        EXPECT_EQ(box->maxDrawableWidth(), 6000090);
        long ratio = 0;
        // The width is 3000000 above the desired 90, half of the 6000000 up to the maximum.
        // Applying the ratio to the first child multiplies 2000000 by 32768, which doesn't fit in
        // 32 bits, although the resulting 1000030 does.
        EXPECT_TRUE(box->getWidthRatio(3000090, ratio));
        EXPECT_EQ(ratio, 32768);
        layOut(*box, 3000090);
        EXPECT_EQ(first->getWidth(), 1000030);
        EXPECT_EQ(second->getWidth(), 2000060);
        dismantleViewTree(box);
    }
    {
        // Three maxima whose sum passes 32 bits: the box's maximum stops at
        // the largest 32-bit size instead of wrapping to a negative one.
        KelRef<KelProportionalBox> box = boxOf(
            { new SizedView(0, 1, 1000000000), new SizedView(0, 1, 1000000000), new SizedView(0, 1, 1000000000) });
        box->isResizing(true);
        EXPECT_EQ(box->maxDrawableWidth(), 2147483647L);
        dismantleViewTree(box);
    }
    // Squeezed below its minimum, the first child would be extrapolated to
    // -45: it gets nothing instead, at any width down to none.
    for (long width = 90; width >= 0; --width) {
        SCOPED_TRACE(width);
        // The ranges are 5 and 1 below the desired sizes, 6 together. At width 0 the ratio is -90
        // / 6 = -15, so the first child would come to 30 - 75 = -45 and the second to 60 - 15 =
        // 45. The first child's extrapolated size is already negative at widths under 54.
        auto* first = new SizedView(25, 30, 30);
        auto* second = new SizedView(59, 60, 60);
        KelRef<KelProportionalBox> box = boxOf({ first, second });
        layOut(*box, width);
        EXPECT_GE(first->getWidth(), 0);
        EXPECT_GE(second->getWidth(), 0);
        if (width == 0) {
            EXPECT_EQ(first->getWidth(), 0);
        }
        dismantleViewTree(box);
    }
}

namespace {

// The reports of a box that has no window to repaint in when a child is
// shown or hidden.
std::size_t windowReports(const ReportCapture& reports)
{
    std::size_t count = 0;
    for (const ReportCapture::Report& report : reports.all())
        count += report.detail == "CWnd is NULL" ? 1 : 0;
    return count;
}

} // namespace

// The parent counts the layout requests that reach it. A box that retains space makes none when
// children come and go, since their room doesn't change. Otherwise each child's notice makes the
// box lay itself out, but showing the whole box must still pass only one request up.
TEST_F(Layout, ShowingOrHidingChildrenOfABoxThatKeepsNoSpaceLaysItOutOnceAndAtOnce)
{
    for (bool retain : { false, true }) {
        SCOPED_TRACE(retain ? "retained" : "not retained");
        KelRef<Counting> parent(new Counting);
        auto* box = new KelProportionalBox;
        box->retainSpaceOnHide = retain;
        // Set to true so that the check at the end can tell whether laying out for a notice leaves
        // the setting as it found it.
        box->useCurrentSize = true;
        parent->insertChild(box);
        std::vector<KelView*> children;
        for (int i = 0; i < 3; ++i) {
            children.push_back(new SizedView(5, 10, 20));
            box->insertChild(children.back());
        }
        // The box has no window: each notice it lays itself out for is reported.
        ReportCapture reports;
        parent->showView();
        EXPECT_TRUE(box->hasBeenShown);
        EXPECT_EQ(windowReports(reports), debugReports(retain ? 0 : 3)) << "the first show, a notice per child";
        box->hideView();
        // Taken after the box is hidden, so only the second show and the single hide count: three
        // notices and one make the 4 expected below.
        const std::size_t reportsBefore = reports.all().size();
        int before = parent->fRequests;
        box->showView();
        EXPECT_EQ(parent->fRequests - before, retain ? 0 : 1) << "three children shown, one request";
        before = parent->fRequests;
        children[1]->hideView();
        EXPECT_EQ(parent->fRequests - before, retain ? 0 : 1) << "a hidden child lays the box out at once";
        EXPECT_EQ(reports.all().size() - reportsBefore, debugReports(retain ? 0 : 4))
            << "no window to repaint in, at each notice";
        EXPECT_EQ(windowReports(reports), reports.all().size()) << "no other report";
        EXPECT_TRUE(box->useCurrentSize) << "put back";
        dismantleViewTree(parent);
    }
}

// The child is 45 wide, over its maximum of 30. At ratio 65536 it would be cut to 30; it keeps its
// 45 only if the box is growing and the shell is inside its window's resize. Either condition
// alone is not enough.
TEST_F(Layout, WhileATopLevelWindowGrowsNoChildShrinks)
{
    struct Case {
        bool growing, inWmSize;
        long expected;
    };
    // newWidth and newHeight work on the child they are given, so it is never inserted into the
    // box.
    KelProportionalBox box;
    KelRef<KelView> child(new SizedView(10, 10, 30));
    child->setBoundsValue(KelRect(0, 0, 45, 10));
    for (const Case& c : { Case { true, true, 45 }, Case { false, true, 30 }, Case { true, false, 30 } }) {
        KelShell::fInWmSize = c.inWmSize;
        long size = 0;
        box.newWidth(child, size, true, 65536, c.growing);
        EXPECT_EQ(size, c.expected) << c.growing << c.inWmSize;
        size = 0;
        box.newHeight(child, size, true, 65536, c.growing);
        EXPECT_EQ(size, 30) << "its height is 10: nothing to keep";
    }
    // The flag is static, shared by all shells: left set, it would change the layouts of tests
    // that run later in the process.
    KelShell::fInWmSize = false;
}

TEST_F(Layout, TheCurrentSizeRuleScalesTheOldShareWithinTheChildsLimits)
{
    struct Case {
        // The maximum comes before the minimum, in the order getCurrentSizeDimension takes them.
        long child, newBox, oldBox, max, min, expected;
    };
    // The old share is a 16-bit fraction, rounded down twice: 30 of 90 is 21845 / 65536, and that
    // of 180 is just under 60, so 59. An unchanged box must still give exactly 30, where the same
    // rounding would give 29. An old size of 0 can't be divided by, so the child's size stays.
    const Case cases[] = {
        { 30, 90, 90, 100, 0, 30 },   // the same box
        { 45, 180, 90, 100, 0, 90 },  // twice the box
        { 30, 180, 90, 100, 0, 59 },  // the share rounded down: 21845 / 65536 of 180
        { 30, 45, 90, 100, 20, 20 },  // the minimum
        { 30, 900, 90, 100, 0, 100 }, // the maximum
        { 30, 900, 90, 10, 20, 10 },  // the maximum wins over the minimum
        { 30, 90, 0, 100, 0, 30 },    // no old box: the share kept
    };
    KelProportionalBox box;
    for (const Case& c : cases) {
        // No case expects -1, so a call that left the size unwritten would fail.
        long size = -1;
        box.getCurrentSizeDimension(c.child, c.newBox, c.oldBox, size, c.max, c.min);
        EXPECT_EQ(size, c.expected) << c.child << " of " << c.oldBox << " in " << c.newBox;
    }
}

TEST_F(Layout, TheStoredFormWritesOnlyWhatDiffersAndReadsTheOlderNames)
{
    KelRef<KelProportionalBox> box(new KelProportionalBox);
    // getProperties returns a reference to a table that the caller has to delete, hence the
    // unique_ptr around its address.
    const std::unique_ptr<KelTable> plainOwned(&box->getProperties(false));
    KelTable& plain = *plainOwned;
    for (const char* key :
         { "Retain Space On Hide", "Use Current Size", "Overlap Shared Edges", "Justification", "Process Prefix Chars" })
        EXPECT_FALSE(plain.entryExists(KelAtom(key))) << key;

    // The first two keys are older spellings; the second differs from the current one only in the
    // case of "on". Both values are the opposite of a new box's, so a key that was not read would
    // show.
    KelTable descriptor, local;
    descriptor.set(KelAtom("Use Current Size to Calculate Geometry"), KelData(true));
    descriptor.set(KelAtom("Retain Space on Hide"), KelData(false));
    descriptor.set(KelAtom("Justification"), KelData(KelEnum(KelAtom("Justification"), 2)));
    box->setProperties(descriptor, local, false);
    EXPECT_TRUE(box->useCurrentSize);
    EXPECT_FALSE(box->retainSpaceOnHide);
    EXPECT_EQ(box->justification, 2);
    const std::unique_ptr<KelTable> storedOwned(&box->getProperties(false));
    KelTable& stored = *storedOwned;
    // Reading accepts the old spellings but writing uses the current ones, so a stored box moves
    // to the new names once it is saved again.
    EXPECT_TRUE(stored.entryExists(KelAtom("Use Current Size")));
    EXPECT_FALSE(stored.entryExists(KelAtom("Use Current Size to Calculate Geometry")));
    EXPECT_TRUE(stored.entryExists(KelAtom("Retain Space On Hide")));
    KelEnum justification;
    stored.get(KelAtom("Justification"), justification);
    EXPECT_EQ(justification.value(), 2);

    // The descriptor still holds the older key with true, so both names are present and disagree.
    descriptor.set(KelAtom("Use Current Size"), KelData(false));
    box->setProperties(descriptor, local, false);
    EXPECT_FALSE(box->useCurrentSize) << "the current name wins";

    // Both values differ from those of a new box, so they can only have come through the copy.
    KelRef<KelProportionalBox> copy(static_cast<KelProportionalBox*>(box->copy()));
    EXPECT_FALSE(copy->retainSpaceOnHide);
    EXPECT_EQ(copy->justification, 2);
}

} // namespace
