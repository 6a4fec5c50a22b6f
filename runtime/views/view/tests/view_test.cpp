// The view base: its frame against its flags and style, its sizes with and
// without horizontal resizing, the layout requests that compression scopes
// collect (per view, nested and interleaved), damage scopes that close
// whatever the view's state, the pre-order walk of a view tree, and the
// styles' refresh of a tree.
#include "reportcapture.hpp"

#include <shell.hpp>
#include <style.hpp>
#include <view.hpp>
#include <viewiter.hpp>

#include <table.hpp>

#include <platform/messages.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A view at the top of its tree that counts the layout requests reaching
// it: a container, or a shell.
template <class Base>
class Counting : public Base {
public:
    // Under compression the request goes to the base, which holds it until the outermost scope
    // ends. It then arrives here again, uncompressed, and is counted. A counted request is not
    // passed to the base, so the count shows deliveries and not the calls made inside a scope.
    void requestNewBounds(KelView* requester, bool fromParent) override
    {
        // The base is a template parameter, so the inherited member is found only through this.
        if (this->fGeometryIsCompressed) {
            Base::requestNewBounds(requester, fromParent);
            return;
        }
        ++fRequests;
    }
    // Tests that build a tree first set this back to 0 afterwards, so that requests caused by
    // inserting children do not enter the count.
    int fRequests { 0 };
};
using TopView = Counting<KelContainer>;
using CountingShell = Counting<KelShell>;

// The style list is shared by the whole process. Each test drops what an earlier one may have
// left, builds a new list and deletes it at the end, so that a style changed in one test does not
// reach the next.
class ViewBase : public ::testing::Test {
protected:
    void SetUp() override
    {
        KelStyle::deleteStyleList();
        KelStyle::initializeStyleList();
    }
    void TearDown() override { KelStyle::deleteStyleList(); }
};

TEST_F(ViewBase, NestedGeometryScopesIssueOneRequestAtTheOutermostEndAndOnlyWhenOneArrived)
{
    KelView child;
    TopView top;
    top.insertChild(&child);
    top.fRequests = 0;
    {
        // The first flag asks for geometry compression; the damage test below uses the other two.
        KelViewCompress outer(&top, true, false, false);
        {
            KelViewCompress inner(&top, true, false, false);
        }
        EXPECT_TRUE(static_cast<KelView&>(top).geometryIsCompressed()) << "the inner end keeps it";
    }
    EXPECT_EQ(top.fRequests, 0) << "no request arrived";
    {
        KelViewCompress outer(&top, true, false, false);
        {
            KelViewCompress inner(&top, true, false, false);
            // Two requests from the child climb to the compressed top. They must survive the end
            // of the inner scope undelivered and come out as a single one when the outer scope
            // ends.
            child.requestNewBounds(&child, false);
            child.requestNewBounds(&child, false);
        }
        EXPECT_EQ(top.fRequests, 0);
    }
    EXPECT_EQ(top.fRequests, 1);
    EXPECT_FALSE(static_cast<KelView&>(top).geometryIsCompressed());
}

// Scopes on two views that end out of order: each view's compression is its
// own, so the first view is released at its own scope's end.
TEST_F(ViewBase, InterleavedScopesOnTwoViewsLoseNoRequest)
{
    TopView a;
    TopView b;
    // Held by pointer so that the scopes can end in the order they were opened; nested blocks
    // could only end them in reverse.
    auto scopeA = std::make_unique<KelViewCompress>(&a, true, false, false);
    auto scopeB = std::make_unique<KelViewCompress>(&b, true, false, false);
    EXPECT_TRUE(b.geometryIsCompressed()) << "b's scope compresses b";
    b.requestNewBounds(&b, false);
    // Only a is released here. Its next request is counted at once, while the one b received
    // before stays held.
    scopeA.reset();
    EXPECT_FALSE(a.geometryIsCompressed());
    a.requestNewBounds(&a, false);
    EXPECT_EQ(a.fRequests, 1);
    // The end of b's scope delivers the held request, which makes b's count 1. After that both
    // views count each request directly, so one more call brings each to 2.
    scopeB.reset();
    EXPECT_EQ(b.fRequests, 1);
    a.requestNewBounds(&a, false);
    b.requestNewBounds(&b, false);
    EXPECT_EQ(a.fRequests, 2);
    EXPECT_EQ(b.fRequests, 2);
}

TEST_F(ViewBase, ADamageScopeOpenedOnAShownViewIsClosedEvenWhenTheViewWasHiddenInside)
{
    TopView view;
    view.state(kelShowState, true);
    {
        KelViewCompress damage(&view, false, true, true);
        EXPECT_EQ(view.damageState(), 1);
        EXPECT_TRUE(view.noUpdate());
        // The view is hidden while the scope is open. The scope's end must still undo what its
        // start did, whatever the show state is by then; otherwise damageState would stay at 1 and
        // noUpdate would stay set.
        view.state(kelShowState, false);
    }
    EXPECT_EQ(view.damageState(), 0);
    EXPECT_FALSE(view.noUpdate());

    {
        KelViewCompress damage(&view, false, false, true);
        EXPECT_EQ(view.damageState(), 0) << "a hidden view is not compressed";
        // The reverse case: the scope did nothing at its start because the view was hidden.
        // Showing the view before the end must not make the scope release a compression it never
        // began, which would leave the count out of balance.
        view.state(kelShowState, true);
    }
    EXPECT_EQ(view.damageState(), 0) << "nor released";
}

TEST_F(ViewBase, TheViewIteratorYieldsPreOrderAndTheParentIteratorClimbs)
{
    // Children first: a container outlives the views it holds.
    KelView a1;
    KelView a2;
    KelView b;
    KelContainer a;
    KelContainer root;
    root.insertChild(&a);
    root.insertChild(&b);
    a.insertChild(&a1);
    a.insertChild(&a2);

    std::vector<KelView*> met;
    for (KelViewIterator views(&root); !views.isDone(); views.next())
        met.push_back(views.getCurrent());
    // Each view comes before its children, and siblings come in the order of insertion: a's two
    // children are met before b.
    EXPECT_EQ(met, (std::vector<KelView*> { &root, &a, &a1, &a2, &b }));
    KelViewIterator leaf(&b);
    // The walk includes its starting view, so a leaf yields itself and nothing else.
    EXPECT_EQ(leaf.countItems(), 1);
    EXPECT_EQ(leaf.getCurrent(), &b);

    std::vector<KelContainer*> parents;
    for (KelParentViewIterator up(&a); !up.isDone(); up.next())
        parents.push_back(up.getCurrent());
    // The climb begins with the container it is given, not with that container's parent.
    EXPECT_EQ(parents, (std::vector<KelContainer*> { &a, &root }));
    // Removing a child hands the view back and clears its parent; it does not destroy it.
    EXPECT_EQ(root.deleteChild(&a), &a);
    EXPECT_EQ(a.getParentView(), nullptr);
    a.decrementRefCount();
}

TEST_F(ViewBase, UpdatingAViewMarksItsTreeResizingAndSendsOneRequestToTheTop)
{
    KelView leaf;
    KelContainer box;
    TopView top;
    top.insertChild(&box);
    box.insertChild(&leaf);
    top.fRequests = 0;
    KelStyle::updateView(&top);
    // A braced list in a range-for needs one element type, so the pointers to derived classes are
    // cast to KelView*.
    for (KelView* v : { static_cast<KelView*>(&top), static_cast<KelView*>(&box), &leaf })
        EXPECT_TRUE(v->isResizing());
    // Three views are marked, but the top hears of it once: one request is enough to lay out the
    // whole tree.
    EXPECT_EQ(top.fRequests, 1);
}

TEST_F(ViewBase, UpdatingTheActiveViewsReachesEachShellAtTheTopOnce)
{
    CountingShell first;
    CountingShell second;
    CountingShell inner;
    first.insertChild(&inner);
    // Inserting the inner shell may have sent a request to first; only those of the update are to
    // count.
    first.fRequests = 0;
    {
        CountingShell gone;
    }
    EXPECT_EQ(KelShell::topShells().size(), 2u) << "a shell inside another is not at the top; one that went is not listed";

    KelStyle::updateActiveViews(false);
    EXPECT_EQ(first.fRequests, 1);
    EXPECT_EQ(second.fRequests, 1);
    // The inner shell is not in the list of top shells, so it is reached through the tree of the
    // shell that holds it.
    EXPECT_TRUE(inner.isResizing());
    // inner is declared last and therefore destroyed first, so it has to leave first's children
    // before that.
    first.deleteChild(&inner);
}

TEST_F(ViewBase, AShellHearingOfNewSystemColoursRefreshesTheSystemStyleAndItsTree)
{
    CountingShell shell;
    const int index = COLOR_BTNFACE;
    const DWORD before = GetSysColor(COLOR_BTNFACE);
    const DWORD changed = RGB(10, 120, 30);
    twSetSysColors(1, &index, &changed);
    LRESULT result = 0;
    // False means the event is not used up: the shell refreshes its styles and still leaves the
    // message to the window.
    EXPECT_FALSE(shell.handleEvent(result, nullptr, WM_SYSCOLORCHANGE, 0, 0, false)) << "the window handles it too";
    EXPECT_EQ(static_cast<COLORREF>(static_cast<unsigned long>(KelStyle::getStyleByIndex(0)->getFilledColor())), changed);
    EXPECT_EQ(shell.fRequests, 1);
    // The system colours outlive the test, so the old one is restored, and the system style is
    // then read again to match.
    twSetSysColors(1, &index, &before);
    KelStyle::updateSystemStyle();
}

// The frame's thickness against the flags, with a style of line thickness
// 1, line height -2, background height -3, margins 4 and 6 and no font.
TEST_F(ViewBase, TheFrameFollowsTheFlagsAndTheStyle)
{
    auto* table = new KelTable(8);
    table->set(KelAtom("Line Thickness"), KelData(1L));
    table->set(KelAtom("Line Height"), KelData(-2L));
    table->set(KelAtom("Background Height"), KelData(-3L));
    table->set(KelAtom("Margin Width"), KelData(4L));
    table->set(KelAtom("Margin Height"), KelData(6L));
    // Views count their style: the test's handle keeps it for every case.
    KelRef<KelStyle> style(new KelStyleInstance(table));
    style->updateStyle();

    // The outline covers both sides and the origin one: thickness 5 gives an outline of 10 and
    // moves (10,20) to (15,25). Margins of 4 and 6 give 8 and 12 and move it to (14,26). The
    // thickness grows from 1 to 5 with the line height of -2 and from 5 to 8 with the background
    // height of -3, so the negative values still widen the frame.
    struct Case {
        bool border, borderHeight, filledHeight, margin;
        long borderThickness, outlineWidth, outlineHeight;
        KelPoint origin;
    };
    const Case cases[] = {
        { false, false, false, false, 0, 0, 0, { 10, 20 } },
        { true, false, false, false, 1, 2, 2, { 11, 21 } },
        { true, true, false, false, 5, 10, 10, { 15, 25 } },
        { true, true, true, false, 8, 16, 16, { 18, 28 } },
        { false, false, false, true, 0, 8, 12, { 14, 26 } },
    };
    for (const Case& c : cases) {
        // One number that tells the cases apart: thickness 5 with an outline height of 10 traces
        // as 1005.
        SCOPED_TRACE(c.borderThickness + 100 * c.outlineHeight);
        KelView view;
        view.setStyle(style);
        view.setBoundsValue(KelRect(10, 20, 110, 220));
        view.borderIsShowing(c.border);
        view.borderHeightIsShowing(c.borderHeight);
        view.filledHeightIsShowing(c.filledHeight);
        view.marginIsShowing(c.margin);
        EXPECT_EQ(view.getBorderThickness(), c.borderThickness);
        EXPECT_EQ(view.getOutlineWidth(), c.outlineWidth);
        EXPECT_EQ(view.getOutlineHeight(), c.outlineHeight);
        EXPECT_EQ(view.getDrawableOffset(), c.origin);
        // The bounds are 100 wide and 200 high; what the outline leaves is drawable.
        EXPECT_EQ(view.drawableWidth(), 100 - c.outlineWidth);
        EXPECT_EQ(view.drawableHeight(), 200 - c.outlineHeight);
    }

    // The caption overlaps the top border: the drawable area starts below it.
    KelView titled;
    titled.setStyle(style);
    titled.setBoundsValue(KelRect(10, 20, 110, 220));
    titled.borderIsShowing(true);
    titled.borderHeightIsShowing(true);
    titled.filledHeightIsShowing(false);
    titled.marginIsShowing(false);
    titled.titleIsShowing(true);
    // The border is 5 thick, and the caption adds only what its text height has beyond that. The
    // outline height is then the title plus two borders, and drawing starts at 20 + 5 + title.
    const long title = style->textHeight() - 5;
    // Guards the case itself: with a smaller font the title height would be zero or negative.
    EXPECT_GT(style->textHeight(), 5);
    EXPECT_EQ(titled.getTitleHeight(), title);
    EXPECT_EQ(titled.getOutlineHeight(), title + 10);
    EXPECT_EQ(titled.getDrawableOffset(), KelPoint(15, 25 + title));
}

TEST_F(ViewBase, AViewThatDoesNotResizeHorizontallyKeepsItsWidth)
{
    struct Case {
        bool resize;
        long width;
        long expected;
    };
    // No frame: the outline is 0, so the drawable width is the bounds'.
    const Case cases[] = { { false, 80, 80 }, { false, 0, 0 }, { true, 80, 80 } };
    for (const Case& c : cases) {
        KelView view;
        view.borderIsShowing(false);
        view.borderHeightIsShowing(false);
        view.filledHeightIsShowing(false);
        view.marginIsShowing(false);
        view.resizeHorizontal(c.resize);
        view.setBoundsValue(KelRect(0, 0, c.width, 10));
        // All three sizes answer the current width, also when it is 0. The last case shows that a
        // plain view does the same with resizing on.
        EXPECT_EQ(view.minWidth(), c.expected);
        EXPECT_EQ(view.desiredWidth(), c.expected);
        EXPECT_EQ(view.maxWidth(), c.expected);
    }
}

} // namespace

namespace {

TEST_F(ViewBase, OrientationFollowsItsKindAndTheParent)
{
    struct Case {
        KelOrientation orientation;
        bool parentVertical;
        bool vertical;
        bool changed;
    };
    const Case cases[] = {
        { kelVertical, false, true, true },        { kelHorizontal, true, false, false },
        { kelHorizontalToo, true, false, false }, { kelSameAsParent, true, true, true },
        { kelOppositeToParent, true, false, false }, { static_cast<KelOrientation>(7), true, false, false },
    };
    // The result tells whether the vertical flag changed, not whether the view is vertical. A new
    // view is horizontal, so only the rows that end vertical report a change: the same orientation
    // as a vertical parent does, the opposite of it does not. The number 7 leaves the view
    // horizontal as well.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.orientation));
        KelView view;
        KelContainer parent;
        // The parent is oriented first, because the two relative kinds take their answer from it.
        parent.calcOrientation(c.parentVertical ? kelVertical : kelHorizontal);
        parent.insertChild(&view);
        EXPECT_EQ(view.calcOrientation(c.orientation), c.changed);
        EXPECT_EQ(view.isVertical(), c.vertical);
        parent.deleteChild(&view);
    }
}

// The flag pairs that derived views and generated code set directly; a
// copy of the view keeps them.
TEST_F(ViewBase, TheTitleHeightAndVerticalFlagsAreSetAndCopied)
{
    // Getter and setter share one name; the declared type of each member pointer selects the
    // overload.
    struct Case {
        const char* name;
        bool (KelView::*get)() const;
        void (KelView::*set)(bool);
    };
    const Case cases[] = {
        { "titleHeightIsShowing", &KelView::titleHeightIsShowing, &KelView::titleHeightIsShowing },
        { "isVertical", &KelView::isVertical, &KelView::isVertical },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelView view;
        EXPECT_FALSE((view.*c.get)());
        (view.*c.set)(true);
        EXPECT_TRUE((view.*c.get)());
        // The copy is made while the flag is set: a copy that fell back to the default would read
        // false.
        KelView copy(view);
        EXPECT_TRUE((copy.*c.get)());
        (view.*c.set)(false);
        EXPECT_FALSE((view.*c.get)());
    }
    static_assert(KelView::HANDLED && !KelView::NOT_HANDLED, "handleEvent's two answers");
}

TEST_F(ViewBase, APointIsTranslatedOnlyForTheParentOrTheViewItself)
{
    KelStyle::updateSystemStyle();
    KelView view;
    KelContainer parent;
    KelContainer stranger;
    parent.marginIsShowing(false);
    parent.borderHeightIsShowing(false);
    parent.insertChild(&view);
    KelPoint p(30, 40);
    EXPECT_TRUE(view.translateToDrawable(&parent, p));
    EXPECT_EQ(p, KelPoint(30, 40)) << "a parent without frame adds nothing";
    parent.marginIsShowing(true);
    // The point is translated in place and carries on from the call before: (30,40) less 7 on each
    // axis is (23,33).
    EXPECT_TRUE(view.translateToDrawable(&parent, p));
    EXPECT_EQ(p, KelPoint(23, 33)) << "the system style's margins of 7";
    {
        ReportCapture reports;
        // A container that is neither the view nor its parent is refused, and the point must come
        // back untouched, as the check after this block confirms.
        EXPECT_FALSE(view.translateToDrawable(&stranger, p));
        EXPECT_EQ(reports.all().size(), debugReports(1)) << "the debug flavour names the refusal";
    }
    EXPECT_EQ(p, KelPoint(23, 33));
    parent.deleteChild(&view);
}

} // namespace
