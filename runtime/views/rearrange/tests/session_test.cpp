// A scripted mouse session on a rearranging dialog, logged as the
// record's announcements and the selected set: selecting with the mouse,
// Shift and Ctrl, three trackers dragged together frame by frame, a
// stretch by a handle, and the picture of the selection; and the trackers'
// own rules (the grid, copies, a loop whose tracker goes, the mode ending).
#include "rearrange/tests/rrfixture.hpp"

#include "tests/fixtures/golden.hpp"

#include <rrcommands.hpp>

#include <ddrop.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using rrtest::nameOf;
using rrtest::RRDialog;
using Lines = std::vector<std::string>;

std::string text(const CRect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
        std::to_string(r.bottom);
}

std::string text(const KelRect& r)
{
    return text(CRect(r.left, r.top, r.right, r.bottom));
}

class RRSession : public RRDialog {
public:
    // Neither press() nor release() pumps. A drag runs in a loop entered from the button press, so
    // its moves and its release have to be queued before pump() starts it.
    void press(int x, int y)
    {
        twInjectMouseMove(x, y);
        twInjectMouseButton(VK_LBUTTON, TRUE);
    }
    void release(int x, int y)
    {
        twInjectMouseMove(x, y);
        twInjectMouseButton(VK_LBUTTON, FALSE);
    }
    // A click with the keys held.
    void click(int x, int y, bool shift = false, bool ctrl = false)
    {
        // The keys go down before the press and come up after the release, so both button messages
        // fall while they are held.
        if (shift)
            twInjectKey(VK_SHIFT, TRUE);
        if (ctrl)
            twInjectKey(VK_CONTROL, TRUE);
        press(x, y);
        release(x, y);
        if (ctrl)
            twInjectKey(VK_CONTROL, FALSE);
        if (shift)
            twInjectKey(VK_SHIFT, FALSE);
        pump();
    }
    // The trackers' rectangles, as the loop has them between two moves.
    std::string trackers()
    {
        std::string line;
        for (long i = 0; i < fShell->getNumSelect(); ++i)
            line += (i ? " " : "") + text(fShell->rrGetViewTracker(i)->m_rect);
        return line;
    }
};

TEST_F(RRSession, ClicksSelectTheTopViewAViewAddOrRemoveOneAndTakeTheParent)
{
    struct Step {
        const char* what;
        POINT at;
        bool shift;
        bool ctrl;
        Lines announced;
        const char* set;
    };
    // Each step starts from the selection the step before it left, so the order matters: Shift at
    // 20,20 takes a out because the two steps before selected a and then added b. The second Ctrl
    // click lands on b, where going to the parent is expected to change and announce nothing.
    const std::vector<Step> steps = {
        { "the background selects the top view", { 250, 180 }, false, false, { "added top [top]" }, "[top]" },
        { "a click selects a view alone", { 20, 20 }, false, false, { "changed a [a]" }, "[a]" },
        { "Shift adds a view", { 70, 20 }, true, false, { "added b [a b]" }, "[a b]" },
        { "Shift on a selected view takes it out", { 20, 20 }, true, false, { "removed a [b]" }, "[b]" },
        { "Ctrl takes the parent", { 30, 80 }, false, true, { "changed inner [inner]" }, "[inner]" },
        { "not below the top view", { 70, 20 }, false, true, {}, "[inner]" },
        { "the background again", { 250, 180 }, false, false, { "added top [top]" }, "[top]" },
    };
    for (const Step& s : steps) {
        click(s.at.x, s.at.y, s.shift, s.ctrl);
        EXPECT_EQ(fLog.take(), s.announced) << s.what;
        EXPECT_EQ(selected(), s.set) << s.what;
    }
    // A click inside the selected top view selects the view there; Shift on
    // a container then takes out the views inside it.
    click(30, 80);
    EXPECT_EQ(fLog.take(), (Lines { "changed d [d]" }));
    click(140, 140, true);
    EXPECT_EQ(fLog.take(), (Lines { "added inner [inner]" }));
}

TEST_F(RRSession, ADoubleClickActivatesTheSelection)
{
    click(20, 20);
    fLog.take();
    // The four events carry times 10 ms apart and no move comes between them, so the second press
    // counts as a double click at 20,20, where click() left the mouse. The first press falls on a
    // view already selected and announces nothing.
    const DWORD now = GetTickCount();
    twInjectMouseButton(VK_LBUTTON, TRUE, now);
    twInjectMouseButton(VK_LBUTTON, FALSE, now + 10);
    twInjectMouseButton(VK_LBUTTON, TRUE, now + 20);
    twInjectMouseButton(VK_LBUTTON, FALSE, now + 30);
    pump();
    EXPECT_EQ(fLog.take(), (Lines { "activate" }));
    EXPECT_EQ(selected(), "[a]");
}

TEST_F(RRSession, ThreeTrackersMoveTogetherFrameByFrameAndTheViewsFollow)
{
    click(20, 20);
    click(70, 20, true);
    click(120, 20, true);
    ASSERT_EQ(selected(), "[a b c]");
    fLog.take();
    Lines frames;
    // The callback runs at each queued step(), which the drag's own loop dispatches between two
    // moves, so frames holds the rectangles during the drag and not after it.
    fWindow.fOnStep = [&] { frames.push_back(trackers()); };
    press(70, 20);
    twInjectMouseMove(80, 30);
    step();
    twInjectMouseMove(90, 40);
    step();
    release(90, 40);
    pump();
    // The callback holds a reference to the local frames and has to go before the test returns.
    fWindow.fOnStep = nullptr;
    // The press at 70,20 is on b, and the trackers of a and c follow it. From a's start at
    // 10,10-50,40 the move to 80,30 gives 20,20-60,50 and the move to 90,40 gives 30,30-70,60.
    EXPECT_EQ(frames, (Lines { "20,20-60,50 70,20-110,50 120,20-160,50", "30,30-70,60 80,30-120,60 130,30-170,60" }));
    EXPECT_EQ(text(fA->getBounds()), "30,30-70,60");
    EXPECT_EQ(text(fB->getBounds()), "80,30-120,60");
    EXPECT_EQ(text(fC->getBounds()), "130,30-170,60");
    EXPECT_EQ(fLog.take(), (Lines { "reorder start", "reorder end" }));
    EXPECT_EQ(trackers(), "30,30-70,60 80,30-120,60 130,30-170,60") << "the trackers follow their views";
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(RRSession, AStretchByTheBottomRightHandleKeepsTheTopLeftCorner)
{
    click(120, 20);
    fLog.take();
    // c lies at 110,10 - 150,40; its bottom-right handle just outside.
    press(152, 42);
    // The press is 2 pixels beyond the corner 150,40, and the edges move by the mouse's way of
    // 10,10 instead of jumping to it: the corner ends at 160,50, not 162,52.
    twInjectMouseMove(162, 52);
    release(162, 52);
    pump();
    EXPECT_EQ(text(fC->getBounds()), "110,10-160,50");
    EXPECT_EQ(fLog.take(), (Lines { "resized" }));
    // The top handle moves the top edge only.
    press(135, 8);
    // 135 is midway between 110 and 160, the side edges after the first stretch. Going up 8 pixels
    // takes the top from 10 to 2.
    twInjectMouseMove(135, 0);
    release(135, 0);
    pump();
    EXPECT_EQ(text(fC->getBounds()), "110,2-160,50");
}

TEST_F(RRSession, TheSelectionIsDrawnAsHatchedFramesWithHandles)
{
    fB->fStretchX = false;
    fShell->rrAddSelectedView(fA, false);
    fShell->rrAddSelectedView(fB, false);
    fShell->invalidateView(true);
    UpdateWindow(fWindow.m_hWnd);
    pump();
    expectViewsGolden(fWindow.m_hWnd, "rearrange_selection");
}

TEST_F(RRSession, AMoveWithCtrlMovesCopiesAndAContainerNeverGoesIntoItself)
{
    fShell->rrAddSelectedView(fD, false);
    // Moving the tracker's rectangle by hand takes the place of a drag: rrMoveSelectedSet() puts
    // the view, or here its copy, where the tracker is, so d at 20,70 gets a copy at 70,70.
    fShell->rrGetViewTracker(0)->m_rect.OffsetRect(50, 0);
    KelView::fIsDownState = kelControlDown;
    fShell->rrMoveSelectedSet(fInner);
    // The down state is static and shared by the views. Left set, it would turn the next move
    // below into a copy as well.
    KelView::fIsDownState = 0;
    EXPECT_EQ(order(fInner), "d d'") << "the original stays";
    EXPECT_EQ(text(fD->getBounds()), "20,70-60,100");
    EXPECT_EQ(text(fInner->childView(1)->getBounds()), "70,70-110,100");
    EXPECT_EQ(selected(), "[d']") << "the tracker follows the copy";
    // A selected container moved onto itself stays in its parent.
    KelContainer::fRRInfo.notify(true);
    fShell->rrRemoveAllSelectedViews(false);
    KelContainer::fRRInfo.notify(false);
    fShell->rrAddSelectedView(fInner, false);
    fShell->rrGetViewTracker(0)->m_rect.OffsetRect(0, 10);
    fShell->rrMoveSelectedSet(fInner);
    EXPECT_EQ(fInner->getParentContainer(), fTop);
    EXPECT_EQ(text(fInner->getBounds()), "10,70-150,160");
}

TEST_F(RRSession, TheGridSnapsAtHalfAStepAndAStepOfNoneIsNoGrid)
{
    fTop->fGrid = true;
    struct Case {
        long step;
        long left;
        long snapped;
    };
    // With a step of 10, 14 leaves a rest of 4, under half a step, and goes down to 10, while 15
    // leaves 5 and goes up to 20. Steps of 0 and -5 leave 14 alone.
    const Case cases[] = { { 10, 14, 10 }, { 10, 15, 20 }, { 10, 20, 20 }, { 0, 14, 14 }, { -5, 14, 14 } };
    fShell->rrAddSelectedView(fA, false);
    KelViewTracker* tracker = fShell->rrGetViewTracker(0);
    for (const Case& c : cases) {
        fTop->fGridStep = KelPoint(c.step, c.step);
        RECT r { c.left, 10, c.left + 40, 40 };
        // hitLeft snaps the left edge alone, so widths from 35 (20 to 55) to 44 (10 to 54) come
        // out. The size limits of a must allow these, or the limit step after the grid would move
        // the left edge again.
        tracker->AdjustRect(CRectTracker::hitLeft, &r);
        EXPECT_EQ(r.left, c.snapped) << "step " << c.step << " left " << c.left;
    }
}

TEST_F(RRSession, ACopiedTrackerHasItsOwnDropDataAndEndingTheModeDestroysTheTrackers)
{
    fShell->rrAddSelectedView(fA, false);
    KelViewTracker* tracker = fShell->rrGetViewTracker(0);
    {
        // The copy dies at the end of this block and deletes its drop data. If the two shared it,
        // the write after the block would go to freed memory.
        KelViewTracker copy(*tracker);
        EXPECT_NE(copy.getDropData(), tracker->getDropData());
        EXPECT_EQ(copy.getView(), fA);
    }
    tracker->getDropData()->fDropIndex = 3;
    EXPECT_EQ(tracker->getDropData()->fDropIndex, 3) << "the original's data outlives the copy";
    EXPECT_EQ(fShell->rrAddSelectedView(fA, false), 0) << "a view has one tracker";
    EXPECT_EQ(fShell->getNumSelect(), 1);
    EXPECT_EQ(fShell->rrAddSelectedView(nullptr, false), -1);
    fShell->setRearrangeMode(false);
    EXPECT_FALSE(KelViewTracker::isLiveTracker(tracker));
    EXPECT_EQ(fShell->getNumSelect(), 0);
    fShell->setRearrangeMode(true);
    // The older selection list goes through the trackers too.
    fShell->addSelect(KelRef<KelView>(fD));
    KelViewTracker* dTracker = fShell->rrGetViewTracker(0);
    ASSERT_NE(dTracker, nullptr);
    EXPECT_EQ(dTracker->getView(), fD);
    fShell->addSelect(KelRef<KelView>(fInner));
    EXPECT_EQ(selected(), "[inner]") << "a container replaces the views inside it";
    fShell->removeSelect(KelRef<KelView>(fInner));
    EXPECT_EQ(fShell->getNumSelect(), 0);
    EXPECT_EQ(fShell->getSelect(0), nullptr);
}

TEST_F(RRSession, ALoopWhoseTrackerGoesEndsWithoutTouchingIt)
{
    fShell->rrAddSelectedView(fA, false);
    KelViewTracker* tracker = fShell->rrGetViewTracker(0);
    // The callback deletes the tracker whose Track() is still running, as the queued step() is
    // dispatched from within its loop.
    fWindow.fOnStep = [&] { fShell->rrRemoveAllSelectedViews(false); };
    twInjectMouseMove(30, 30);
    step();
    twInjectMouseMove(40, 40);
    EXPECT_EQ(tracker->Track(&fWindow, CPoint(20, 20), FALSE, nullptr), 0);
    fWindow.fOnStep = nullptr;
    EXPECT_EQ(fShell->getNumSelect(), 0);
    // The loop ended before any release, so the button is brought up here and the input still
    // queued, such as the move to 40,40, is pumped away.
    twInjectMouseButton(VK_LBUTTON, FALSE);
    pump();
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(RRSession, ALoopWhoseWindowGoesEndsWithoutTouchingIt)
{
    fShell->rrAddSelectedView(fA, false);
    KelViewTracker* tracker = fShell->rrGetViewTracker(0);
    fWindow.fOnStep = [&] { fWindow.DestroyWindow(); };
    twInjectMouseMove(30, 30);
    step();
    twInjectMouseMove(40, 40);
    EXPECT_EQ(tracker->Track(&fWindow, CPoint(20, 20), FALSE, nullptr), 0);
    fWindow.fOnStep = nullptr;
    EXPECT_EQ(GetCapture(), nullptr);
    // Unlike in the test before, the tracker survives: Track() returned 0 because the window is
    // gone.
    EXPECT_TRUE(KelViewTracker::isLiveTracker(tracker));
    twInjectMouseButton(VK_LBUTTON, FALSE);
    pump();
}

TEST_F(RRSession, AStretchedRectangleKeepsTheEdgesAcrossFromItsHandle)
{
    struct Case {
        KelRectPos position;
        KelPoint to;
        const char* rect;
    };
    // Each command starts from 10,10-50,40, and the edges of the handle land on the point itself:
    // top left to 5,5 gives 5,5-50,40. The centre has no edge to move. In the last case the top
    // left goes past the bottom right corner, and the edges come out in order again, as
    // 50,40-70,60.
    const Case cases[] = {
        { kelRectTopLeft, { 5, 5 }, "5,5-50,40" },          { kelRectTopCenter, { 30, 5 }, "10,5-50,40" },
        { kelRectTopRight, { 60, 5 }, "10,5-60,40" },       { kelRectMiddleLeft, { 5, 20 }, "5,10-50,40" },
        { kelRectCenter, { 5, 5 }, "10,10-50,40" },         { kelRectMiddleRight, { 60, 20 }, "10,10-60,40" },
        { kelRectBottomLeft, { 5, 45 }, "5,10-50,45" },     { kelRectBottomCenter, { 30, 45 }, "10,10-50,45" },
        { kelRectBottomRight, { 60, 45 }, "10,10-60,45" },  { kelRectTopLeft, { 70, 60 }, "50,40-70,60" },
    };
    for (const Case& c : cases) {
        KelStretchRectCommand command(KelRect(10, 10, 50, 40), c.position, fA, KelPoint(0, 0),
                                      KelEvent::kelFirstButton, false, false, false);
        KelPoint anchor = command.getAnchorPoint();
        KelPoint previous(0, 0);
        KelPoint next = c.to;
        command.trackMouse(KelMouseCommand::kelTrackContinue, anchor, previous, next, true);
        EXPECT_EQ(text(command.getRect()), c.rect) << "position " << c.position;
    }
    KelDragRectCommand drag(KelRect(10, 10, 50, 40), fA, KelPoint(0, 0), KelEvent::kelFirstButton, false, false,
                            false);
    KelPoint anchor(0, 0);
    // A drag goes by the way from previous to next, here 5,-2, and not by the distance from the
    // anchor: 10,10-50,40 becomes 15,8-55,38.
    KelPoint previous(20, 20);
    KelPoint next(25, 18);
    drag.trackMouse(KelMouseCommand::kelTrackContinue, anchor, previous, next, true);
    EXPECT_EQ(text(drag.getRect()), "15,8-55,38");
}

} // namespace
