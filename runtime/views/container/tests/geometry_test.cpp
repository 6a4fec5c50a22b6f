// A container's sizes from its children, its title and its minimum sizes;
// layout requests absorbed, passed on and batched; forward and backward
// focus traversal; and painting: children in list order, hit testing first
// child first, a change of the shown state painted in one pass.
#include <containe.hpp>
#include <drawcontext.hpp>
#include <empty.hpp>
#include <style.hpp>

#include "tests/fixtures/golden.hpp"
#include "tests/fixtures/paintwindow.hpp"
#include "tests/fixtures/viewtree.hpp"

#include <string.hpp>
#include <table.hpp>

#include <platform/gdi.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A view with sizes of its own and no outline.
class Sized : public KelView {
public:
    // The three numbers are widths, and the heights are half of them in whole numbers: 10, 20, 30
    // gives heights of 5, 10 and 15, and an odd minimum of 51 gives 25.
    Sized(long minimum, long desired, long maximum) : fMin(minimum), fDesired(desired), fMax(maximum)
    {
        // The sums in the tests count on the sizes below with nothing added for an outline.
        fBorderHeightIsShowing = false;
    }
    long minDrawableWidth() override { return fMin; }
    long desiredDrawableWidth() override { return fDesired; }
    long maxDrawableWidth() override { return fMax; }
    long minDrawableHeight() override { return fMin / 2; }
    long desiredDrawableHeight() override { return fDesired / 2; }
    long maxDrawableHeight() override { return fMax / 2; }
    long fMin, fDesired, fMax;
};

// Hears the requests that reach it: whether each asked for a new size.
class Listening : public KelContainer {
public:
    void requestNewBounds(KelView* requester, bool unchanged) override
    {
        // Noted before the base class handles the request, so the entry shows what arrived and not
        // what was made of it.
        fHeard.push_back(unchanged ? "unchanged" : "resize");
        KelContainer::requestNewBounds(requester, unchanged);
    }
    bool computeFocusView(KelAccDirection direction, KelView*& view, bool leaving) override
    {
        // Also noted first, since view is a reference that the base class may change to its
        // answer.
        fAsked.push_back(view);
        return KelContainer::computeFocusView(direction, view, leaving);
    }
    std::vector<std::string> fHeard;
    std::vector<KelView*> fAsked;
};

// Switches off what would lie between a view's bounds and its drawable area, so that the tests can
// use one set of coordinates for both.
void noFrame(KelView& view)
{
    view.borderIsShowing(false);
    view.borderHeightIsShowing(false);
    view.marginIsShowing(false);
}

struct Sizes {
    long minW, desW, maxW, minH, desH, maxH;
    // Compares all six numbers at once, so a case can state its whole result as one value.
    bool operator==(const Sizes&) const = default;
};

// The mark has to be set before asking, otherwise the container could answer from sizes kept from
// before the last change.
Sizes sizesOf(KelContainer& box)
{
    box.isResizing(true);
    return { box.minDrawableWidth(),  box.desiredDrawableWidth(),  box.maxDrawableWidth(),
             box.minDrawableHeight(), box.desiredDrawableHeight(), box.maxDrawableHeight() };
}

// Lets a failed comparison print the sizes as minimum/desired/maximum, widths before heights.
std::ostream& operator<<(std::ostream& out, const Sizes& s)
{
    return out << s.minW << "/" << s.desW << "/" << s.maxW << " x " << s.minH << "/" << s.desH << "/" << s.maxH;
}

// Each test starts from a newly built style list, so that styles added or changed by one test do
// not reach the next. The old list is deleted before the new one is set up.
class Geometry : public ::testing::Test {
protected:
    void SetUp() override
    {
        KelStyle::deleteStyleList();
        KelStyle::initializeStyleList();
        KelStyle::updateSystemStyle();
    }
    void TearDown() override { KelStyle::deleteStyleList(); }
};

// Widths and heights both add up over the children: two of 10/20/30 give 20/40/60 wide and
// 10/20/30 high. A minimum size then raises just the numbers below it: with 30 and 15 the minimums
// go from 20 to 30 and from 10 to 15, while desired and maximum stay.
TEST_F(Geometry, SizesAreTheChildrensSumsRaisedToTheTitleAndTheMinimumSizes)
{
    struct Case {
        const char* name;
        const char* title;
        short minWidth;
        short minHeight;
        int children;
        Sizes expected; // a negative width: the title's width
    };
    const Case cases[] = {
        { "no children", nullptr, 0, 0, 0, { 0, 0, 0, 0, 0, 0 } },
        { "Min Container Width 50", nullptr, 50, 0, 0, { 50, 50, 50, 0, 0, 0 } },
        { "Min Container Height 7", nullptr, 0, 7, 0, { 0, 0, 0, 7, 7, 7 } },
        { "two children", nullptr, 0, 0, 2, { 20, 40, 60, 10, 20, 30 } },
        { "two children, a minimum between", nullptr, 30, 15, 2, { 30, 40, 60, 15, 20, 30 } },
        { "a title", "Wide Title", 0, 0, 0, { -1, -1, -1, 0, 0, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelRef<KelContainer> box(new KelContainer);
        KelTable descriptor, local;
        // Set in every case; a value of 0 raises nothing and leaves the children's sums as they
        // are.
        descriptor.set(KelAtom("Min Container Width"), KelData(c.minWidth));
        descriptor.set(KelAtom("Min Container Height"), KelData(c.minHeight));
        if (c.title) {
            descriptor.set(KelAtom("Caption Is Visible"), KelData(true));
            descriptor.set(KelAtom("Caption"), KelData(KelString(c.title, 0)));
        }
        box->setProperties(descriptor, local, false);
        for (int i = 0; i < c.children; ++i)
            box->insertChild(new Sized(10, 20, 30));
        Sizes expected = c.expected;
        if (expected.minW < 0) {
            // Measured with the container's own style, because the width depends on the font. The
            // check for a positive width keeps the comparison from passing with 0 on both sides.
            const long title = box->getStyle()->textWidth(c.title);
            ASSERT_GT(title, 0);
            EXPECT_EQ(box->getTitleWidth(), title);
            expected.minW = expected.desW = expected.maxW = title;
        }
        EXPECT_EQ(sizesOf(*box), expected);
        dismantleViewTree(box);
    }
}

TEST_F(Geometry, CombineFoldsEachChildAndAFilteredChildCountsAsZero)
{
    KelRef<KelContainer> box(new KelContainer);
    // An empty container answers 0 even for a minimum, where a fold might otherwise return its
    // starting value.
    EXPECT_EQ(box->combine(kelMinWidthEntry, kelMinFunc, false, nullptr, nullptr), 0) << "no children";
    auto* a = new Sized(10, 20, 30);
    auto* b = new Sized(40, 50, 60);
    box->insertChild(a);
    box->insertChild(b);
    // The places matter for the folds that add the position: a has its corner at (5, 7), b at
    // (100, 0). The sizes still come from the views' own numbers, not from these bounds.
    a->setBoundsValue(KelRect(5, 7, 25, 17));
    b->setBoundsValue(KelRect(100, 0, 150, 25));
    // Showing the container shows both children, and hiding b then leaves one for the shown count.
    // The hidden child still takes part in the folds: the maximum of 60 below is b's.
    box->showView();
    b->hideView();
    int shown = -1;
    EXPECT_EQ(box->combine(kelMinWidthEntry, kelMinFunc, false, nullptr, &shown), 10);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(box->combine(kelMaxWidthEntry, kelMaxFunc, false, nullptr, nullptr), 60);
    // With the position added, a gives 10 + 7 = 17 and b gives 25 + 0 = 25, so b wins.
    EXPECT_EQ(box->combine(kelDesiredHeightEntry, kelMaxFunc, true, nullptr, nullptr), 25 + 0) << "b at top 0";
    // Here a gives 10 + 5 = 15 and b gives 40 + 100 = 140.
    EXPECT_EQ(box->combine(kelMinWidthEntry, kelMaxFunc, true, nullptr, nullptr), 140) << "b's left added";
    // Recognizes a by its minimum. The cast result is used unchecked, so this filter suits a
    // container whose children are all Sized.
    auto onlyA = [](KelView* v) { return dynamic_cast<Sized*>(v)->fMin == 10; };
    // The filter does not take b out of the fold but makes it 0. A minimum of 10 and 0 is
    // therefore 0, while a sum of 10 and 0 stays 10.
    EXPECT_EQ(box->combine(kelMinWidthEntry, kelMinFunc, false, onlyA, nullptr), 0) << "the filtered child counts 0";
    EXPECT_EQ(box->combine(kelMinWidthEntry, kelSumFunc, false, onlyA, nullptr), 10);
    dismantleViewTree(box);
}

TEST_F(Geometry, TheCachedSizesAnswerUntilTheResizingMarkIsSetAgain)
{
    KelRef<KelContainer> box(new KelContainer);
    auto* child = new Sized(10, 20, 30);
    box->insertChild(child);
    // This first answer also fills the cache that is tested next.
    EXPECT_EQ(box->desiredDrawableWidth(), 20);
    box->isResizing(false);
    // Changed behind the container's back, with no layout request, so that nothing but the mark
    // can make it ask the child again.
    child->fDesired = 99;
    EXPECT_EQ(box->desiredDrawableWidth(), 20) << "cached";
    box->isResizing(true);
    EXPECT_EQ(box->desiredDrawableWidth(), 99);
    dismantleViewTree(box);
}

// A child fits when its minimum is not above the drawable size and its maximum not below it, in
// both directions. With 50 and 100 the widths allow 50 to 100 and the heights 25 to 50, so an area
// of 50 by 50 just fits. A minimum of 51 or a maximum of 49 misses it by one.
TEST_F(Geometry, AContainerHandlingItsOwnGeometryAbsorbsAGrowthThatStillFits)
{
    struct Case {
        const char* name;
        long childMinimum;
        long childMaximum;
        const char* parentHears;
    };
    // The box's drawable area is 50 by 50; the child's heights are half its widths.
    const Case cases[] = {
        { "still fits", 30, 100, "unchanged" },
        { "fits exactly", 50, 100, "unchanged" },
        { "minimum too wide", 51, 102, "resize" },
        { "maximum too narrow", 10, 49, "resize" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelRef<Listening> parent(new Listening);
        auto* box = new KelContainer;
        noFrame(*box);
        box->handleOwnGeometry(true);
        parent->insertChild(box);
        // The first child sizes allow up to 200 by 100, which suits this height. The box is
        // brought to the tested 50 by 50 once the child is in.
        box->setBoundsValue(KelRect(0, 0, 50, 100));
        auto* child = new Sized(10, 20, 200);
        box->insertChild(child);
        box->setBoundsValue(KelRect(0, 0, 50, 50));
        // Drops the requests caused by the insertion and by setting the bounds, so that the one
        // counted below belongs to the call under test.
        parent->fHeard.clear();
        child->fMin = c.childMinimum;
        child->fMax = c.childMaximum;
        // The heights follow from the widths (half of each).
        child->fMin = c.childMinimum;
        // The child asks for a new size. The box passes one request on in either case, and what
        // differs is whether the parent hears it as unchanged.
        box->requestNewBounds(child, false);
        ASSERT_EQ(parent->fHeard.size(), 1u);
        EXPECT_EQ(parent->fHeard[0], c.parentHears);
        dismantleViewTree(parent);
    }
}

TEST_F(Geometry, ThreeRequestsUnderCompressionGiveOne)
{
    KelRef<Listening> parent(new Listening);
    auto* box = new KelContainer;
    parent->insertChild(box);
    auto* child = new Sized(1, 2, 3);
    box->insertChild(child);
    parent->fHeard.clear();
    // From here the box holds requests back; switching compression off sends a single one if any
    // came in between.
    box->compressGeometryRequest(true);
    for (int i = 0; i < 3; ++i)
        box->requestNewBounds(child, false);
    EXPECT_TRUE(parent->fHeard.empty());
    box->compressGeometryRequest(false);
    EXPECT_EQ(parent->fHeard, std::vector<std::string> { "resize" });
    // A pair with nothing in between must stay silent. The list still holds the earlier request,
    // so a size of 1 means that nothing was added.
    box->compressGeometryRequest(true);
    box->compressGeometryRequest(false);
    EXPECT_EQ(parent->fHeard.size(), 1u) << "none pending, none sent";
    dismantleViewTree(parent);
}

// ==== focus ========================================================================================

class Focusable : public KelView {
public:
    // fTakes stands in for the usual conditions, so a test can turn a single child away without
    // hiding or disabling it.
    bool canReceiveFocus() override { return fTakes; }
    bool fTakes { true };
};

// Answering true is what makes the container walk the focus through its children; the plain
// containers in the tests below do not descend.
class OwnChildren : public KelContainer {
public:
    bool handlesOwnChildren() override { return true; }
};

// A box with three focusable children inside a listening parent. The parent's list tells whether a
// step stayed in the box or was handed upwards.
class Traversal : public ::testing::Test {
protected:
    void SetUp() override
    {
        fParent = new Listening;
        fParent->incrementRefCount();
        fBox = new OwnChildren;
        fParent->insertChild(fBox);
        for (Focusable*& c : fChildren) {
            c = new Focusable;
            fBox->insertChild(c);
        }
    }
    void TearDown() override
    {
        dismantleViewTree(fParent);
        fParent->decrementRefCount();
    }
    // The view the step answers, or "parent" when it left the box.
    std::string step(KelAccDirection direction, KelView* from, bool leaving)
    {
        // The step works on a copy, because the call writes its answer into the variable it is
        // given.
        KelView* view = from;
        fParent->fAsked.clear();
        const bool found = fBox->computeFocusView(direction, view, leaving);
        // Tested before the view is looked at: once the parent was asked, the answer is no longer
        // the box's own. The sign tells whether the parent found a view.
        if (!fParent->fAsked.empty())
            return std::string("parent") + (found ? "+" : "-");
        for (int i = 0; i < 3; ++i)
            if (view == fChildren[i])
                return std::to_string(i);
        return view == fBox ? "box" : "?";
    }
    Listening* fParent { nullptr };
    OwnChildren* fBox { nullptr };
    Focusable* fChildren[3] {};
};

TEST_F(Traversal, ForwardVisitsEachChildThenLeavesAndStartsAgainAtTheFirst)
{
    std::vector<std::string> seen;
    KelView* from = nullptr;
    // Entering from outside is a null view with leaving false; moving on from a child passes that
    // child with leaving true.
    seen.push_back(step(kelAccDown, from, false));
    for (int i = 0; i < 3; ++i)
        seen.push_back(step(kelAccDown, fChildren[i], true));
    EXPECT_EQ(seen, (std::vector<std::string> { "0", "1", "2", "parent-" }));
    // step() clears the list when it starts and not when it ends, so this is still the record of
    // the last step.
    EXPECT_EQ(fParent->fAsked.size(), 1u);
    EXPECT_EQ(fParent->fAsked[0], fBox) << "the box hands itself to its parent";
    KelView* next = nullptr;
    // Asked after the box was left at its end, to show that the old position is not carried into
    // the next entry.
    ASSERT_TRUE(fBox->getNextFocusView(kelAccDown, next));
    EXPECT_EQ(next, fChildren[0]) << "the next forward entry starts at the first child";
}

TEST_F(Traversal, BackwardSkipsWhatCannotTakeTheFocusAndLeavesBeforeTheFirst)
{
    // Puts the refusing child in the middle, so that going back from 2 has to pass over it and
    // reach 0.
    fChildren[1]->fTakes = false;
    EXPECT_EQ(step(kelAccUp, nullptr, false), "2");
    EXPECT_EQ(step(kelAccUp, fChildren[2], true), "0") << "1 skipped";
    EXPECT_EQ(step(kelAccUp, fChildren[0], true), "parent-");
    KelView* next = nullptr;
    ASSERT_TRUE(fBox->getNextFocusView(kelAccUp, next));
    EXPECT_EQ(next, fChildren[2]);
    // The box itself as the starting view, with leaving false, counts as an entry and not as a
    // step out.
    EXPECT_EQ(step(kelAccDown, fBox, false), "0") << "from the box itself, from the start";
}

TEST_F(Traversal, APlainContainerTakesTheFocusItselfOrAsksItsParent)
{
    KelRef<Listening> outer(new Listening);
    // Listening does not handle its own children, so the step from the child goes straight to
    // outer, which has no parent and finds nothing.
    auto* plain = new Listening;
    outer->insertChild(plain);
    auto* child = new Focusable;
    plain->insertChild(child);
    KelView* view = child;
    EXPECT_FALSE(plain->computeFocusView(kelAccDown, view, true));
    EXPECT_EQ(outer->fAsked.size(), 1u) << "not descending, asking up";
    KelRef<OwnChildren> empty(new OwnChildren);
    // Shown first, so that the refusal cannot come from the view being hidden; what is missing is
    // a child.
    empty->showView();
    EXPECT_FALSE(empty->canReceiveFocus()) << "handling its own children, it needs one";
    dismantleViewTree(outer);
}

// ==== painting and hit testing =======================================================================

class ContainerPainting : public ::testing::Test {
protected:
    void SetUp() override
    {
        fWindow = openPaintWindow("ContainerPaintTest", 100, 60);
        // The wrapper borrows the handle; TearDown detaches it before the windows are reset.
        fWnd.Attach(fWindow);
        fTop = new KelContainer;
        fTop->incrementRefCount();
        noFrame(*fTop);
        // Marks fTop as the view that has the window. The children get none of their own and are
        // painted into this one.
        fTop->isOwnWindow(true);
        fTop->setCWnd(&fWnd);
        fTop->setBoundsValue(KelRect(0, 0, 100, 60));
        fTop->showView();
        const KelColor colours[] = { KelColor(200, 0, 0), KelColor(0, 0, 200) };
        // The two overlap from (40, 20) to (60, 40). The tests use (50, 30) inside the overlap,
        // (15, 15) for the first child alone and (85, 45) for the second alone.
        const KelRect places[] = { KelRect(10, 10, 60, 40), KelRect(40, 20, 90, 50) };
        for (int i = 0; i < 2; ++i) {
            KelStyle* style = KelStyle::addStyle(KelAtom(i ? "Blue Child" : "Red Child"), new KelTable(2), true);
            style->setFilledColor(colours[i]);
            style->updateStyle();
            auto* child = new KelView;
            noFrame(*child);
            child->setBoundsValue(places[i]);
            fTop->insertChild(child);
            // Has to come after the insertion: a child takes up the container's style on joining,
            // which would replace a colour set earlier.
            child->setStyle(style);
            child->showView();
            fChildren[i] = child;
        }
        // Clears what the setup has invalidated, so that later update areas belong to the test.
        ValidateRect(fWindow, nullptr);
    }
    void TearDown() override
    {
        dismantleViewTree(fTop);
        fTop->decrementRefCount();
        fWnd.Detach();
        KelStyle::deleteStyleList();
        twResetWindows();
    }
    // Reads what is on the window at this moment, so the drawing must be done before it is called.
    // The device context is given back on each call.
    COLORREF pixel(int x, int y)
    {
        HDC dc = GetDC(fWindow);
        const COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(fWindow, dc);
        return c;
    }
    HWND fWindow { nullptr };
    CWnd fWnd;
    KelContainer* fTop { nullptr };
    KelView* fChildren[2] {};
};

TEST_F(ContainerPainting, TheSecondOfTwoOverlappingChildrenIsOnTopWhileHitTestingAnswersTheFirst)
{
    HDC dc = GetDC(fWindow);
    // Covers the whole window first, so that the golden image does not depend on what was there
    // before.
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    RECT all { 0, 0, 100, 60 };
    FillRect(dc, &all, white);
    DeleteObject(white);
    ReleaseDC(fWindow, dc);
    fTop->drawView(fTop->getBounds());
    EXPECT_EQ(pixel(50, 30), RGB(0, 0, 200)) << "the overlap shows the second child";
    EXPECT_EQ(pixel(15, 15), RGB(200, 0, 0));
    EXPECT_EQ(pixel(85, 45), RGB(0, 0, 200));
    expectViewsGolden(fWindow, "container-overlap");

    // The point is changed by the call into coordinates within the view found: (50, 30) less the
    // corner (10, 10) is (40, 20). That is why each query below starts with a new point.
    KelPoint point(50, 30);
    EXPECT_EQ(fTop->getViewFromPoint(point, true), fChildren[0]) << "hit testing prefers the first";
    EXPECT_EQ(point.x, 40);
    EXPECT_EQ(point.y, 20);
    KelPoint second(85, 45);
    EXPECT_EQ(fTop->getViewFromPoint(second, true), fChildren[1]);
    // With the first child out of the way the same spot must find the one beneath it in the search
    // order.
    fChildren[0]->hideView();
    KelPoint again(50, 30);
    EXPECT_EQ(fTop->getViewFromPoint(again, true), fChildren[1]) << "a hidden child is passed over";
    KelPoint outside(200, 200);
    EXPECT_EQ(fTop->getViewFromPoint(outside, true), nullptr);
}

TEST_F(ContainerPainting, AShowStateChangeIsPaintedInOnePass)
{
    // A windowless panel with the two children inside the window.
    auto* panel = new KelContainer;
    noFrame(*panel);
    panel->setBoundsValue(KelRect(5, 5, 95, 55));
    for (KelView* child : fChildren) {
        // Between the two lists the handle is the child's holder; without it the child could be
        // freed as soon as its entry is gone. Going through fChildren in order keeps the painting
        // order.
        KelRef<KelView> moved = fTop->deleteChild(KelRef<KelView>(child));
        panel->insertChild(moved);
    }
    fTop->insertChild(panel);
    panel->showView();
    // Inserting and showing the panel may have left an update area, so it is cleared before the
    // hiding is measured.
    ValidateRect(fWindow, nullptr);

    panel->hideView();
    RECT box {};
    // The last argument leaves the background alone, so the question does not change what it
    // measures. The area runs from 5 to 95, the panel's own left and right.
    EXPECT_TRUE(GetUpdateRect(fWindow, &box, FALSE));
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.right, 95) << "hiding invalidates the panel's area once";
    ValidateRect(fWindow, nullptr);

    // Recording covers the one call, so a paint from the setup cannot be counted.
    twRecordMessages(true);
    panel->showView();
    twRecordMessages(false);
    std::vector<TwRecordedMessage> log = twTakeRecordedMessages();
    // Counts the paint messages for this window. The description gathers the whole log, so a wrong
    // count can be read from the failure text.
    int paints = 0;
    std::string described;
    for (const TwRecordedMessage& m : log) {
        if (m.hwnd == fWindow && m.message == WM_PAINT)
            ++paints;
        described += twDescribeMessage(m, [](HWND) { return std::string("w"); }) + "\n";
    }
    EXPECT_EQ(paints, 1) << described;
    // Nothing is left to update, so the paint counted above took place within showView() and was
    // not merely queued.
    EXPECT_FALSE(GetUpdateRect(fWindow, &box, FALSE)) << "painted at once";
}

TEST(ContainerHitTesting, SelectChildDescendsIntoContainersAndRubberBandsCollectChildren)
{
    KelRef<KelContainer> top(new KelContainer);
    noFrame(*top);
    auto* inner = new KelContainer;
    noFrame(*inner);
    // The inner container sits at the origin, so a point has the same coordinates in it as in the
    // top container.
    inner->setBoundsValue(KelRect(0, 0, 50, 50));
    top->insertChild(inner);
    auto* leaf = new KelView;
    leaf->setBoundsValue(KelRect(10, 10, 20, 20));
    inner->insertChild(leaf);
    auto* side = new KelView;
    side->setBoundsValue(KelRect(60, 0, 70, 10));
    top->insertChild(side);
    top->showView();

    EXPECT_EQ(static_cast<KelView*>(top->selectChild(KelPoint(15, 15))), leaf);
    EXPECT_EQ(static_cast<KelView*>(top->selectChild(KelPoint(65, 5))), side);
    EXPECT_EQ(static_cast<KelView*>(top->selectChild(KelPoint(90, 90))), top) << "none: the container";

    KelSeq found(4, 8);
    // The band from (5, 0) to (70, 25) encloses the leaf and the side view, while inner starts at
    // 0, outside it. The result holds the leaf in place of the container around it.
    top->selectChild(5, 0, 70, 25, &found);
    ASSERT_EQ(found.getLength(), 2);
    // The sequence stores the views as numbers, which are widened to pointer size before they are
    // turned back.
    EXPECT_EQ(reinterpret_cast<KelView*>(static_cast<std::uintptr_t>(found.getFunc4(0))), leaf);
    EXPECT_EQ(reinterpret_cast<KelView*>(static_cast<std::uintptr_t>(found.getFunc4(1))), side);

    KelRect relative;
    // The rectangle is first cut to the leaf's bounds, giving (10, 12, 20, 14), and then taken
    // relative to the leaf's corner (10, 10), giving (0, 2, 10, 4).
    kelChildRelativeRect(leaf, KelRect(5, 12, 30, 14), relative);
    EXPECT_TRUE(relative == KelRect(0, 2, 10, 4));
    dismantleViewTree(top);
}

TEST(ContainerDrops, ADropOnTheFirstChildDescendsIntoItLikeAnyOther)
{
    KelRef<KelContainer> top(new KelContainer);
    noFrame(*top);
    auto* first = new KelContainer;
    noFrame(*first);
    first->setBoundsValue(KelRect(0, 0, 40, 40));
    top->insertChild(first);
    auto* plain = new KelView;
    plain->setBoundsValue(KelRect(50, 0, 90, 40));
    top->insertChild(plain);

    KelRef<KelView> dropped(new KelView);
    dropped->setBoundsValue(KelRect(0, 0, 8, 6));
    // The first point chooses the target, the second becomes the new corner. The size of 8 by 6 is
    // kept, so the right edge is 2 + 8 = 10 and the bottom 3 + 6 = 9.
    EXPECT_EQ(top->insertChild(dropped, KelPoint(5, 5), KelPoint(2, 3), true), 0);
    EXPECT_EQ(dropped->getParentView(), first) << "index 0 is found too";
    EXPECT_TRUE(dropped->getBounds() == KelRect(2, 3, 10, 9));

    KelRef<KelView> onPlain(new KelView);
    // The view under the point is not a container, so the drop stays with top and is appended
    // after its two children, at index 2.
    EXPECT_EQ(top->insertChild(onPlain, KelPoint(60, 5), KelPoint(0, 0), false), 2) << "a view takes no child";
    EXPECT_EQ(onPlain->getParentView(), top);
    dismantleViewTree(top);
}

TEST(ContainerEmptyView, ItKeepsItsSizeAndItsSettingsWhateverItsTableSays)
{
    KelRef<KelEmptyView> empty(new KelEmptyView);
    EXPECT_TRUE(empty->isEmptyView());
    EXPECT_EQ(empty->getWidth(), 15);
    EXPECT_EQ(empty->getHeight(), 15);
    EXPECT_EQ(empty->maxDrawableWidth(), 100);
    EXPECT_EQ(std::string(static_cast<const char*>(empty->getPrettyName())), "Empty");
    // Each entry contradicts a setting that the empty view keeps, so the checks below fail if the
    // table's values win over settle().
    KelTable descriptor, local;
    descriptor.set(KelAtom("Resize Horizontal"), KelData(true));
    descriptor.set(KelAtom("Resize Vertical"), KelData(true));
    descriptor.set(KelAtom("Border Height"), KelData(true));
    descriptor.set(KelAtom("Interactor Name"), KelData(KelAtom("Other")));
    empty->setProperties(descriptor, local, false);
    EXPECT_FALSE(empty->resizeHorizontal());
    EXPECT_FALSE(empty->resizeVertical());
    EXPECT_FALSE(empty->borderHeightIsShowing());
    EXPECT_EQ(empty->getInteractorName(), KelAtom("Empty View"));
    KelRef<KelEmptyView> copy(static_cast<KelEmptyView*>(empty->copy()));
    EXPECT_TRUE(copy->isEmptyView());
    // The table comes back by reference but belongs to the caller, who deletes it at the end of
    // the test.
    KelTable& stored = empty->getProperties(false);
    KelEnum type;
    stored.get(KelAtom("KelViewType"), type);
    EXPECT_EQ(type.value(), 1) << "built again as a decoration";
    delete &stored;
}

} // namespace

namespace {

// The format the title is drawn with.
class FormatDC : public KelDC {
public:
    FormatDC() : KelDC(KelPoint(20, 20)) { }
    void drawBoundedText(const KelString&, const KelRect&, unsigned long format, long) override { fFormat = format; }
    // DT_LEFT is 0, so a start value of 0 would let a left-justified case pass without any text
    // being drawn. This value matches none of the expected formats.
    unsigned long fFormat { 0xffffffff };
};

TEST_F(Geometry, TheNonClientTitleFollowsTheStylesJustificationAndThePrefixSwitch)
{
    struct Case {
        KelJustification justification;
        bool prefix;
        unsigned long format;
    };
    const Case cases[] = {
        { kelLeftJustification, true, DT_LEFT },
        { kelCenterJustification, true, DT_CENTER },
        { kelRightJustification, true, DT_RIGHT },
        { kelLeftJustification, false, DT_LEFT | DT_NOPREFIX },
        { kelRightJustification, false, DT_RIGHT | DT_NOPREFIX },
    };
    KelStyle* style = KelStyle::addStyle(KelAtom("Titled"), new KelTable(2), true);
    KelRef<KelContainer> box(new KelContainer);
    box->setStyle(style);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.justification));
        style->setTitleJustification(c.justification);
        // The new justification is applied to the style before the title is drawn; the box keeps
        // the same style through all cases.
        style->updateStyle();
        // A new context for each case, so that a format left from the previous one cannot be
        // mistaken for an answer.
        FormatDC dc;
        KelRect rect(0, 0, 20, 10);
        box->drawNonClientTitle(dc, rect, c.prefix);
        EXPECT_EQ(dc.fFormat, c.format);
    }
}

TEST_F(Geometry, DrawRearrangeHintsReachEveryChildAndMarkTheTreeResizing)
{
    KelRef<KelContainer> box(new KelContainer);
    auto* child = new Sized(1, 2, 3);
    box->insertChild(child);
    // Both marks are cleared beforehand, so finding them set afterwards can be put down to the
    // call.
    box->isResizing(false);
    child->isResizing(false);
    box->setDrawRearrangeHints(false);
    EXPECT_FALSE(child->getDrawRearrangeHints());
    EXPECT_TRUE(child->isResizing());
    EXPECT_TRUE(box->isResizing());
    // The child was never shown, so the union has nothing to gather and must equal a default
    // rectangle.
    KelRect none;
    box->getChildrenUnionRect(none, false);
    EXPECT_TRUE(none == KelRect()) << "hidden children are left out";
    dismantleViewTree(box);
}

} // namespace

namespace {

TEST(ContainerOffsets, TheViewsDrawnInTheContainersWindowMoveTogether)
{
    KelRef<KelContainer> box(new KelContainer);
    auto* inner = new KelContainer;
    inner->setBoundsValue(KelRect(0, 0, 40, 40));
    box->insertChild(inner);
    auto* leaf = new KelView;
    leaf->setBoundsValue(KelRect(5, 5, 10, 10));
    inner->insertChild(leaf);
    box->setBoundsValue(KelRect(100, 100, 200, 200));
    // Inner goes from (0, 0, 40, 40) to (3, -2, 43, 38), and the leaf inside it is moved by the
    // same offset, from (5, 5, 10, 10) to (8, 3, 13, 8). A negative coordinate is kept and not cut
    // off at 0.
    kelOffsetViewsInWindow(box, KelPoint(3, -2), false);
    EXPECT_TRUE(inner->getBounds() == KelRect(3, -2, 43, 38));
    EXPECT_TRUE(leaf->getBounds() == KelRect(8, 3, 13, 8)) << "the whole tree in the window";
    EXPECT_TRUE(box->getBounds() == KelRect(100, 100, 200, 200)) << "the container itself has no parent there";
    dismantleViewTree(box);
}

} // namespace
