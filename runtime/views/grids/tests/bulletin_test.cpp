// The bulletin board with its own window: the window's scroll bars and
// their ranges, scrolling by line, page and the ends, the background drag
// with its auto-scroll timer and what ends it, the tiled background, and
// the properties.
#include <bulletin.hpp>

#include "boxes/tests/boxfixture.hpp"
#include "tests/fixtures/golden.hpp"
#include "tests/fixtures/paintwindow.hpp"
#include "tests/fixtures/viewtree.hpp"

#include <drawcontext.hpp>
#include <shell.hpp>

#include <bitmap.hpp>
#include <enumvalue.hpp>
#include <kelapp.hpp>
#include <table.hpp>
#include <timer.hpp>

#include <platform/controls.hpp>
#include <platform/kernel.hpp>
#include <platform/messages.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Bar = KelBulletinBoard::ScrollBarType;
// Short names for the two bars, used in the range, position and visibility queries below.
constexpr Bar kH = KelBulletinBoard::kelHorizontalBar;
constexpr Bar kV = KelBulletinBoard::kelVerticalBar;

// The two ends of a scroll bar's range, kept together so that a single comparison checks both.
struct Range {
    long min, max;
    bool operator==(const Range&) const = default;
};

// Lets a failed comparison print its ranges as, for example, (0, 25) instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Range& r)
{
    return out << "(" << r.min << ", " << r.max << ")";
}

// Counts the auto-scroll steps.
class CountingBoard : public KelBulletinBoard {
public:
    // Counts first and then does the real scrolling, so a test can watch both the number of steps
    // and the position they lead to.
    void determineScroll(const KelPoint& mouse) override
    {
        ++fSteps;
        KelBulletinBoard::determineScroll(mouse);
    }
    int fSteps { 0 };
};

// A board of 100 by 80 at (10, 10) without edges, in a container that owns
// a window 200 by 150; the application's timer service is the test's own.
class BoardWindow : public StyledTest {
public:
    // Builds the window, the container and the board, and then swaps in the test's timer and
    // clears the static mouse state. The board gets no window yet: tests add children first where
    // the first layout matters, and then call map.
    void SetUp() override
    {
        StyledTest::SetUp();
        fWindow = openPaintWindow("BulletinBoardTest", 200, 150);
        fWnd.Attach(fWindow);
        fTop = new KelContainer;
        fTop->incrementRefCount();
        noFrame(*fTop);
        fTop->isOwnWindow(true);
        fTop->setCWnd(&fWnd);
        fTop->setBoundsValue(KelRect(0, 0, 200, 150));
        fTop->showView();
        fBoard = new CountingBoard;
        fBoard->clientEdge = false;
        fBoard->borderIsShowing(false);
        // The same length as the step in tick, so one tick makes a running scroll timer due
        // exactly once.
        fBoard->timerInterval = 100;
        // Without edge and border the whole 100 by 80 is available for children. The expected
        // scroll ranges below are worked out from these two numbers.
        fBoard->setBoundsValue(KelRect(10, 10, 110, 90));
        fTop->insertChild(fBoard);
        fBoard->showView();
        // timer() gives access to the application's own pointer, so it can be replaced. The old
        // one is kept, because it must be back in place for tests that follow.
        fSavedTimer = KEL::timer();
        KEL::timer() = &fTimer;
        // Both are static and shared by all views, so a drag from an earlier test could otherwise
        // reach into this one.
        KelView::fMouseIsCaptured = false;
        KelView::fCurrentView = nullptr;
        // The clock stands until a tick moves it: an entry starts at the time
        // it is made however long the test took to get there, and each tick
        // is one period.
        twUseTestClock(true, 1000);
    }
    // One timer period passes.
    void tick()
    {
        // The clock moves before the timer is fired, so that the time handed over lies a full
        // period after an entry made since the last tick.
        twAdvanceTestClock(100);
        fTimer.fireTimer(GetTickCount());
    }
    // The views go while the test's timer is still installed, so a board that removes its entry
    // does so from the service that holds it. Only then does the application get its own timer
    // back.
    void TearDown() override
    {
        twUseTestClock(false, 0);
        KelView::fCurrentView = nullptr;
        KelView::fMouseIsCaptured = false;
        dismantleViewTree(fTop);
        fTop->decrementRefCount();
        KEL::timer() = fSavedTimer;
        fWnd.Detach();
        twResetWindows();
        StyledTest::TearDown();
    }
    // Places the child in the board's coordinates before inserting it. The board owns the child;
    // the returned pointer is good only as long as the child stays in the tree.
    KelView* addChild(const KelRect& bounds)
    {
        auto* child = new KelView;
        noFrame(*child);
        child->setBoundsValue(bounds);
        child->showView();
        fBoard->insertChild(child);
        return child;
    }
    // Gives the board its window. Messages can be sent to the board, and its window styles read,
    // only after this.
    void map() { fBoard->mapParent(fTop, nullptr, nullptr); }
    Range rangeOf(Bar bar)
    {
        Range r {};
        fBoard->getScrollRange(bar, r.min, r.max);
        return r;
    }
    // Names fBoard as the view under the mouse. A test that sends the event to another board may
    // have to replace fView.
    KelMouseInfo mouseAt(KelMouseEventKind kind, KelPoint point)
    {
        KelMouseInfo info;
        info.fKind = kind;
        info.fPoint = point;
        info.fView = fBoard;
        return info;
    }
    KelKeyInfo keyOf(unsigned long message, unsigned short key)
    {
        KelKeyInfo info;
        info.fMessage = message;
        info.fKey = key;
        return info;
    }

    HWND fWindow { nullptr };
    CWnd fWnd;
    KelContainer* fTop { nullptr };
    CountingBoard* fBoard { nullptr };
    // Belongs to the fixture, so its identifiers start afresh for each test. Some tests count on
    // the first entry being number 0.
    KelTimer fTimer;
    KelTimer* fSavedTimer { nullptr };
};

// Mapping makes a window only when the parent is not a shell. The second half gives a board in a
// shell the reasons for a scroll bar and for a drag, and neither may appear.
TEST_F(BoardWindow, MappingMakesAChildWindowAtTheBoundsButNotInAShell)
{
    map();
    HWND own = fBoard->GetSafeHwnd();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(GetParent(own), fWindow);
    EXPECT_EQ(fBoard->getHWND(), own);
    EXPECT_TRUE(fBoard->isOwnWindow());
    RECT r {};
    // GetWindowRect answers in screen coordinates, so the comparison with the board's bounds
    // relies on the parent's client area starting at the screen's (0, 0).
    GetWindowRect(own, &r);
    EXPECT_EQ(KelRect(r.left, r.top, r.right, r.bottom), KelRect(10, 10, 110, 90));
    EXPECT_EQ(GetWindowLong(own, GWL_EXSTYLE) & 0x200, 0) << "no client edge asked for";

    KelRef<KelShell> shell(new KelShell);
    KelRef<KelBulletinBoard> inShell(new KelBulletinBoard);
    shell->insertChild(KelRef<KelView>(inShell));
    auto* wide = new KelView;
    // At 500 wide and visible, this child would call for a horizontal bar if the board had a
    // window to carry it.
    wide->setBoundsValue(KelRect(0, 0, 500, 20));
    wide->showView();
    inShell->insertChild(wide);
    inShell->mapParent(shell, nullptr, nullptr);
    EXPECT_EQ(inShell->GetSafeHwnd(), nullptr) << "a board directly in a shell draws in the shell's window";
    inShell->calculateScrollBars();
    EXPECT_FALSE(inShell->horzBarShowing);
    KelMouseInfo down = mouseAt(kelMouseDown, KelPoint(5, 5));
    inShell->mouse(down);
    EXPECT_FALSE(inShell->trackingMouse) << "no background drag in a shell";
    dismantleViewTree(shell);
}

// A range runs from the content's start to its end less the visible size. With a width of 101 in
// 100 that is 0 to 1. Once the vertical bar takes v from the width it becomes 0 to 1 + v, and the
// horizontal bar likewise turns the exact fit in height into a range of 0 to h. A child from -30
// to 150 gives -30 to 50.
TEST_F(BoardWindow, TheBarsTheirRangesAndTheInitialOffset)
{
    // The bars' sizes are asked for and not written as numbers, so the expected ranges hold
    // whatever the system's measures are.
    const long h = fBoard->getScrollBarHeight();
    const long v = fBoard->getScrollBarWidth();
    struct Case {
        const char* name;
        std::vector<KelRect> children;
        bool showH, showV;
        Range hRange, vRange;
        KelPoint offset;
    };
    const Case cases[] = {
        { "all fits", { KelRect(0, 0, 100, 80) }, false, false, { 0, 0 }, { 0, 0 }, KelPoint(0, 0) },
        { "one pixel too wide", { KelRect(0, 0, 101, 20) }, true, false, { 0, 1 }, { 0, 0 }, KelPoint(0, 0) },
        // The horizontal bar takes the height the child just fitted in.
        { "one bar makes the other necessary",
          { KelRect(0, 0, 101, 80) },
          true,
          true,
          { 0, 1 + v },
          { 0, h },
          KelPoint(0, 0) },
        // The window's first size brings the child into view; the bar
        // keeps where it was.
        { "a child at negative x", { KelRect(-30, 10, 150, 40) }, true, false, { -30, 50 }, { 0, 0 }, KelPoint(-30, 0) },
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a board that has never been mapped, so the fixture is taken down and set
        // up by hand between cases. The first case uses the set-up the framework has already done,
        // and the framework's own TearDown ends the last.
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        // The children go in before the mapping, because the offset under test is settled when the
        // window gets its first size.
        for (const KelRect& r : c.children)
            addChild(r);
        map();
        EXPECT_EQ(fBoard->childrenOffset, c.offset);
        EXPECT_EQ(fBoard->scrollBarShowing(kH), c.showH);
        EXPECT_EQ(fBoard->scrollBarShowing(kV), c.showV);
        // The board's own record and the window's style bits are checked separately; they could
        // disagree if a bar were noted but never shown.
        const unsigned long style = GetWindowLong(fBoard->GetSafeHwnd(), GWL_STYLE);
        EXPECT_EQ((style & WS_HSCROLL) != 0, c.showH) << "the window's own bar";
        EXPECT_EQ((style & WS_VSCROLL) != 0, c.showV);
        EXPECT_EQ(rangeOf(kH), c.hRange);
        EXPECT_EQ(rangeOf(kV), c.vRange);
        EXPECT_EQ(fBoard->getScrollPosition(kH), c.offset.x);
    }
}

// The hidden child is 300 wide in a board of 100, so a bar appears exactly when the child is
// counted. Of the three settings only 1 counts it.
TEST_F(BoardWindow, AHiddenChildCountsOnlyWhenTheBoardCountsAllItsChildren)
{
    struct Case {
        long boardSize;
        bool bar;
    };
    const Case cases[] = { { 0, false }, { 1, true }, { 2, false } };
    map();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boardSize);
        KelView* hidden = addChild(KelRect(0, 0, 300, 20));
        hidden->hideView();
        fBoard->boardSize = c.boardSize;
        // boardSize is written directly to the field, so the decision about the bars is asked for
        // explicitly.
        fBoard->determineShowScrollBars();
        EXPECT_EQ(fBoard->scrollBarShowing(kH), c.bar);
        // Removed again in each round, so the next setting is judged with a single hidden child
        // and not with those left from before.
        fBoard->deleteChild(KelRef<KelView>(hidden));
    }
}

// A child of 125 in a width of 100 leaves a range of 0 to 25. A line moves by 1 and a page by 10,
// and steps that would pass an end stop at it.
TEST_F(BoardWindow, LinesAndPagesStopAtTheEndsOfTheRange)
{
    KelView* child = addChild(KelRect(0, 0, 125, 20));
    map();
    ASSERT_EQ(rangeOf(kH), (Range { 0, 25 }));
    struct Step {
        KelBulletinBoard::ScrollMessage code;
        long position;
    };
    // Each step continues from the position the previous one left, so the order matters. From 1
    // the pages go to 11 and 21, and the third would reach 31 but stops at 25. The first two steps
    // check the lower end, where nothing may move.
    const Step steps[] = {
        { KelBulletinBoard::kelLineUp, 0 },     { KelBulletinBoard::kelPageUp, 0 },
        { KelBulletinBoard::kelLineDown, 1 },   { KelBulletinBoard::kelPageDown, 11 },
        { KelBulletinBoard::kelPageDown, 21 },  { KelBulletinBoard::kelPageDown, 25 },
        { KelBulletinBoard::kelLineDown, 25 },  { KelBulletinBoard::kelToTop, 0 },
        { KelBulletinBoard::kelToBottom, 25 },
    };
    long at = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "code " << s.code << " from " << at);
        // The scroll code sits in the low word of the first message parameter. Sending the message
        // to the window tests the whole path from the window to the bar, the offset and the
        // children.
        SendMessage(fBoard->GetSafeHwnd(), WM_HSCROLL, static_cast<WPARAM>(s.code), 0);
        at = s.position;
        EXPECT_EQ(fBoard->getScrollPosition(kH), s.position);
        EXPECT_EQ(fBoard->childrenOffset.x, s.position);
        EXPECT_EQ(child->getBounds().left, -s.position) << "the content moves with the bar";
    }
    // The thumb goes where it is put.
    SendMessage(fBoard->GetSafeHwnd(), WM_HSCROLL, MAKEWPARAM(KelBulletinBoard::kelThumbPosition, 7), 0);
    EXPECT_EQ(child->getBounds().left, -7);
    // The limits themselves are allowed: one below 0 gives 0, and one above 25 gives 25.
    EXPECT_EQ(KelBulletinBoard::clipPositionToRange(-1, 0, 25), 0);
    EXPECT_EQ(KelBulletinBoard::clipPositionToRange(26, 0, 25), 25);
}

// The press starts the drag and the timer, the moves tell the board where the mouse is, and each
// tick makes at most one step. How far the mouse is outside decides between a page, a line and no
// step.
TEST_F(BoardWindow, ADragOutsideTheWindowScrollsAPageWhenFarALineWhenNearAndEscapeStopsIt)
{
    addChild(KelRect(0, 0, 300, 20));
    map();
    ASSERT_TRUE(fBoard->scrollBarShowing(kH));
    // The two points lie on either side of the limit between page and line: the drawable width
    // plus the bar's height still counts as near, and one more pixel is far.
    const long far = fBoard->drawableWidth() + fBoard->getScrollBarHeight() + 1;
    const long near = fBoard->drawableWidth() + fBoard->getScrollBarHeight();
    KelMouseInfo down = mouseAt(kelMouseDown, KelPoint(50, 10));
    EXPECT_TRUE(fBoard->mouse(down));
    ASSERT_TRUE(fBoard->trackingMouse);
    ASSERT_GE(fBoard->timerId, 0);
    EXPECT_EQ(KelView::currentView(), fBoard) << "the board holds the mouse";

    struct Tick {
        long x;
        long position;
    };
    // Starting from 0: far outside gives a page to 10, near gives a line to 11, inside the window
    // nothing moves, and -1 is just outside on the other side, which gives a line back to 10.
    const Tick ticks[] = { { far, 10 }, { near, 11 }, { 50, 11 }, { -1, 10 } };
    for (const Tick& t : ticks) {
        SCOPED_TRACE(t.x);
        KelMouseInfo move = mouseAt(kelMouseMove, KelPoint(t.x, 10));
        fBoard->mouse(move);
        tick();
        EXPECT_EQ(fBoard->getScrollPosition(kH), t.position);
    }

    // Escape works in two halves. Pressing the key removes the timer, so the scrolling stops at
    // once; the drag is over when the key has been released.
    KelKeyInfo escape = keyOf(WM_KEYDOWN, 27);
    EXPECT_TRUE(fBoard->key(escape));
    EXPECT_EQ(fBoard->timerId, -1);
    const int steps = fBoard->fSteps;
    tick();
    EXPECT_EQ(fBoard->fSteps, steps) << "the timer is gone";
    // The key is released as well, since the test expects trackingMouse to be false only after
    // that.
    KelKeyInfo up = keyOf(WM_KEYUP, 27);
    fBoard->key(up);
    EXPECT_FALSE(fBoard->trackingMouse);
}

// Checks that a drag owns a single timer entry from the press until it ends, and that a board
// without one never removes an entry belonging to somebody else.
TEST_F(BoardWindow, TheTimerStartsAbsentIsOneAndGoesWithTheDrag)
{
    EXPECT_EQ(KelBulletinBoard().timerId, -1) << "0 would name another board's entry";
    // Another entry holds identifier 0: removing "no timer" must leave it.
    bool otherFired = false;
    const long other = fTimer.get([](void* flag) { return *static_cast<bool*>(flag) = true; }, &otherFired, 100);
    // The test depends on this number: a board that took 0 to mean no timer would remove this
    // entry in the call below.
    ASSERT_EQ(other, 0);
    addChild(KelRect(0, 0, 300, 20));
    map();
    fBoard->removeTimer();
    tick();
    EXPECT_TRUE(otherFired);

    struct Ending {
        const char* name;
        // A plain function pointer, so the lambdas cannot capture the fixture and get it as an
        // argument instead.
        void (*end)(BoardWindow&);
    };
    // Three ways out of a drag: the button is released, the window loses the mouse capture without
    // a button event, or the board loses its window. Each must clear both the timer and
    // trackingMouse.
    const Ending endings[] = {
        { "button up",
          [](BoardWindow& t) {
              KelMouseInfo up = t.mouseAt(kelMouseUp, KelPoint(5, 5));
              t.fBoard->mouse(up);
          } },
        { "capture lost", [](BoardWindow& t) { ReleaseCapture(); } },
        { "unmapped", [](BoardWindow& t) { t.fBoard->unmapParent(); } },
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.name);
        // Mapping at the start of each round makes sure there is a window, as one of the endings
        // takes it away.
        fBoard->mapParent(fTop, nullptr, nullptr);
        KelMouseInfo down = mouseAt(kelMouseDown, KelPoint(150, 10));
        fBoard->mouse(down);
        const long id = fBoard->timerId;
        // Identifier 0 is held by the other entry, so the board's has to be 1 or more.
        ASSERT_GE(id, 1);
        // The button goes down again with no release in between. A second entry would leave the
        // first one running with nobody knowing its number.
        fBoard->mouse(down);
        EXPECT_EQ(fBoard->timerId, id) << "a second press starts no second timer";
        const int before = fBoard->fSteps;
        tick();
        EXPECT_EQ(fBoard->fSteps, before + 1) << "exactly one timer fires";
        e.end(*this);
        EXPECT_EQ(fBoard->timerId, -1);
        EXPECT_FALSE(fBoard->trackingMouse);
        // One more period after the end shows that the entry itself is gone and not just the
        // number the board remembers.
        tick();
        EXPECT_EQ(fBoard->fSteps, before + 1);
    }
    // The entry points at a local variable of this test, so it must be removed before the function
    // returns.
    fTimer.remove(other);
}

// Deletes a board in the middle of a drag, while its timer entry still refers to it. The removed
// entry shows in its identifier being handed out again.
TEST_F(BoardWindow, ABoardThatGoesTakesItsTimerWithIt)
{
    auto* board = new CountingBoard;
    board->timerInterval = 100;
    fTop->insertChild(board);
    board->setBoundsValue(KelRect(0, 0, 50, 50));
    board->mapParent(fTop, nullptr, nullptr);
    KelMouseInfo down = mouseAt(kelMouseDown, KelPoint(5, 5));
    // The helper names fBoard as the view, so the event is redirected to the board under test.
    down.fView = board;
    board->mouse(down);
    const long id = board->timerId;
    ASSERT_GE(id, 0);
    // The press made this board the current view. Clearing that leaves the parent's reference as
    // the one that keeps the board alive.
    KelView::fCurrentView = nullptr;
    // The temporary reference ends with this statement, and the board goes with it.
    fTop->deleteChild(KelRef<KelView>(board));
    // The board is freed now; its entry must not fire on it.
    EXPECT_EQ(fTimer.get([](void*) { return true; }, nullptr, 100), id) << "the board's slot is free again";
    tick();
    // The address belongs to no view. The callback has to check it against the views it knows
    // before using it, and still returns true.
    EXPECT_TRUE(KelBulletinBoard::timerFired(reinterpret_cast<void*>(0x1234))) << "no view there: nothing called";
}

// The press is still reported as handled with mouse scrolling off; only the drag and its timer are
// left out.
TEST_F(BoardWindow, NoScrollWithMouseNoDrag)
{
    fBoard->scrollWithMouse = false;
    map();
    KelMouseInfo down = mouseAt(kelMouseDown, KelPoint(5, 5));
    EXPECT_TRUE(fBoard->mouse(down));
    EXPECT_FALSE(fBoard->trackingMouse);
    EXPECT_EQ(fBoard->timerId, -1);
}

// A change among the children may make the board ask its parent for new bounds. It must not do so
// with boardSize 0, while handling its own size message, or while an earlier request is still
// open.
TEST_F(BoardWindow, OnlyACallOutsideItsSizeMessageMakesTheBoardAskForNewBounds)
{
    class Asking : public KelContainer {
    public:
        // Only counts and grants nothing, so the board's bounds stay as the test set them and no
        // new layout follows from a request.
        void requestNewBounds(KelView* requester, bool fromParent) override { ++fAsked; }
        int fAsked { 0 };
    };
    struct Case {
        long boardSize;
        bool viaSizeMessage;
        bool outstanding;
        int asked;
    };
    // The first three rows vary boardSize alone. The last two start from the setting 2, which does
    // ask, and each adds one condition that must keep the board quiet.
    const Case cases[] = {
        { 2, false, false, 1 }, { 1, false, false, 1 }, { 0, false, false, 0 },
        { 2, true, false, 0 },  { 2, false, true, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.boardSize << (c.viaSizeMessage ? " in WM_SIZE" : "")
                                        << (c.outstanding ? " asked already" : ""));
        KelRef<Asking> parent(new Asking);
        parent->isOwnWindow(true);
        parent->setCWnd(&fWnd);
        KelRef<KelBulletinBoard> board(new KelBulletinBoard);
        board->boardSize = c.boardSize;
        parent->insertChild(KelRef<KelView>(board));
        board->setBoundsValue(KelRect(0, 0, 50, 50));
        board->mapParent(parent, nullptr, nullptr);
        auto* child = new KelView;
        child->setBoundsValue(KelRect(0, 0, 80, 20));
        child->showView();
        board->insertChild(child);
        // Mapping the board and inserting the child may already have led to requests, so counting
        // starts here.
        parent->fAsked = 0;
        // isResizing marks a request that is still open; a second one must wait for it.
        board->isResizing(c.outstanding);
        // Both ways lead to a fresh look at the children. Inside the size message a request could
        // bring on another size message, and so on without end.
        if (c.viaSizeMessage)
            SendMessage(board->GetSafeHwnd(), WM_SIZE, 0, 0);
        else
            board->childSizeOrPositionChanged();
        EXPECT_EQ(parent->fAsked, c.asked);
        dismantleViewTree(parent);
    }
}

// The same table is applied twice, and only the last argument differs. As a stored description it
// must leave the existing window's style alone; as a sheet it must change the window at once.
TEST_F(BoardWindow, ASheetRestylesTheWindowItMadeAndAStoredDescriptionDoesNot)
{
    map();
    HWND own = fBoard->GetSafeHwnd();
    ASSERT_NE(own, nullptr);
    KelTable sheet, local;
    // 2 is the number that stands for a bulletin board in a sheet.
    sheet.set(KelAtom("Layout Style"), KelData(KelEnum(KelAtom("KelExtOrientation"), 2)));
    sheet.set(KelAtom("Border"), KelData(true));
    sheet.set(KelAtom("Client Edge"), KelData(true));
    fBoard->setProperties(sheet, local, false);
    EXPECT_EQ(GetWindowLong(own, GWL_STYLE) & WS_BORDER, 0) << "a stored description does not touch the window";
    fBoard->setProperties(sheet, local, true);
    EXPECT_NE(GetWindowLong(own, GWL_STYLE) & WS_BORDER, 0);
    // Rewriting the style must keep the bits that are not up for change: without WS_CHILD the
    // window would no longer be a child of its parent.
    EXPECT_NE(GetWindowLong(own, GWL_STYLE) & WS_CHILD, 0);
    EXPECT_NE(GetWindowLong(own, GWL_EXSTYLE) & 0x200, 0) << "the client edge";
}

// Tiles start at 0, 10 and 20 on both axes, and the last of each row and column is cut off after 5
// pixels. The coloured quadrants also reveal a tile that is shifted or flipped.
TEST_F(BoardWindow, ATiledBackgroundOf10By10Over25By25IsDrawnThreeByThree)
{
    // Quadrants of four colours, so every tile's edges show.
    std::vector<std::uint32_t> bits(100);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            bits[y * 10 + x] = x < 5 ? (y < 5 ? 0xff0000u : 0x00ff00u) : (y < 5 ? 0x0000ffu : 0x808080u);
    KelRef<KelBulletinBoard> board(new KelBulletinBoard);
    // The pixels stay in the vector, which is declared before the board and therefore outlives it
    // and its bitmap.
    board->backgroundBitmap = new KelBitmap(reinterpret_cast<char*>(bits.data()), 10, 10, 1, 32);
    ASSERT_EQ(board->backgroundBitmap->getWidth(), 10);
    board->bitmapLayout = 2;
    board->setBoundsValue(KelRect(0, 0, 25, 25));
    // A drawing surface in memory is enough, so this board is neither mapped nor inserted
    // anywhere.
    KelDC memory(KelPoint(25, 25));
    board->setHDC(memory.getSystemContext());
    board->draw(KelRect(0, 0, 25, 25));
    // The surface is declared after the board and destroyed before it, so the board must let go of
    // the handle first.
    board->setHDC(nullptr);
    expectViewsGolden(memory.getBitmap(), "bulletin-tiled");
}

// The description uses the older names Show Client Bevel, Show Window Bevel and Show Border. The
// table written from it is then read into a second board, which must end up with the same
// settings.
TEST_F(BoardWindow, ThePropertiesReadBackAndTheOlderKeysAreRead)
{
    KelRef<KelBulletinBoard> board(new KelBulletinBoard);
    EXPECT_EQ(board->getInteractorName(), KelAtom("Group"));
    KelTable descriptor, local;
    descriptor.set(KelAtom("Layout Style"), KelData(KelEnum(KelAtom("KelExtOrientation"), 4)));
    descriptor.set(KelAtom("Show Client Bevel"), KelData(false));
    descriptor.set(KelAtom("Show Window Bevel"), KelData(true));
    descriptor.set(KelAtom("Show Border"), KelData(true));
    descriptor.set(KelAtom("Scroll With Mouse"), KelData(false));
    descriptor.set(KelAtom("Scrolling Timer Interval"), KelData(40L));
    descriptor.set(KelAtom("Bulletin Board Size"), KelData(KelEnum(KelAtom("KelBulletinBoardSize"), 0)));
    descriptor.set(KelAtom("Background Bitmap Layout"), KelData(KelEnum(KelAtom("KelBitmapLayout"), 2)));
    board->setProperties(descriptor, local, false);
    EXPECT_FALSE(board->clientEdge);
    EXPECT_TRUE(board->windowEdge);
    EXPECT_TRUE(board->borderIsShowing());
    EXPECT_FALSE(board->scrollWithMouse);
    EXPECT_EQ(board->timerInterval, 40);
    EXPECT_EQ(board->boardSize, 0);
    EXPECT_EQ(board->bitmapLayout, 2);

    const std::unique_ptr<KelTable> stored(&board->getProperties(false));
    // The size entries come from the bulletin-board box underneath, so this shows that its part of
    // the table is written too.
    EXPECT_TRUE(stored->entryExists(KelAtom("BB Width")));
    EXPECT_FALSE(stored->entryExists(KelAtom("Background Bitmap"))) << "an empty bitmap is not written";
    KelRef<KelBulletinBoard> copy(new KelBulletinBoard);
    KelTable none;
    copy->setProperties(*stored, none, false);
    EXPECT_FALSE(copy->clientEdge);
    EXPECT_TRUE(copy->windowEdge);
    EXPECT_TRUE(copy->borderIsShowing());
    EXPECT_FALSE(copy->scrollWithMouse);
    EXPECT_EQ(copy->timerInterval, 40);
    EXPECT_EQ(copy->boardSize, 0);
    EXPECT_EQ(copy->bitmapLayout, 2);

    // Defaults: only the two that are always written.
    KelRef<KelBulletinBoard> plain(new KelBulletinBoard);
    // Reading an empty description sets the defaults, among them the interval of 100.
    plain->setProperties(none, local, false);
    EXPECT_EQ(plain->timerInterval, 100);
    const std::unique_ptr<KelTable> short_(&plain->getProperties(false));
    // These two must be present even though nothing was set, while settings such as the edges and
    // the timer interval are left out as long as they have their default values.
    EXPECT_TRUE(short_->entryExists(KelAtom("Bulletin Board Size")));
    EXPECT_TRUE(short_->entryExists(KelAtom("Background Bitmap Layout")));
    for (const char* key : { "Client Edge", "Window Edge", "Border", "Scroll With Mouse", "Scrolling Timer Interval" })
        EXPECT_FALSE(short_->entryExists(KelAtom(key))) << key;
}

} // namespace
