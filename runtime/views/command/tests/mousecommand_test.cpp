// Mouse commands driven by the platform's injected input through a small
// window whose procedure does what the views' window procedures do with a
// tracked mouse: a press on a windowless sub-view starts a command, moves
// and the release go to the current mouse command, a lost capture is told
// to the views. Shown: the hysteresis at both ends, the release without
// movement ending at the anchor, the constraint to the view, no pixel of
// feedback left behind, the capture's loss ending tracking, and a command
// taking another's place.
#include <mousecommand.hpp>
#include <style.hpp>
#include <view.hpp>

#include "tests/fixtures/headless.hpp"
#include "tests/fixtures/viewtree.hpp"

#include <platform/afx_wnd.hpp>
#include <platform/gdi.hpp>
#include <platform/input.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// One call of trackMouse, as a test sees it afterwards.
struct Step {
    KelMouseCommand::TrackPhase phase;
    KelPoint next;
    // Taken from the command's hasMoved() at the time of the call, not from the argument
    // trackMouse was given.
    bool moved;
};

// What the commands of a test did; they outlive none of it.
struct TrackLog {
    std::vector<Step> steps;
    // Every point feedback was drawn or erased at.
    std::vector<KelPoint> feedback;
    int freed { 0 };
    // What getCurrentMouseCommand() answered inside the destructor. It is there to be compared,
    // not followed.
    KelMouseCommand* currentWhenFreed { nullptr };
};

// Records each call and passes it on to KelMouseCommand, so the tracking under test stays the
// library's own; the one exception is the step that answers a replacement. The log is held by
// reference and written even from the destructor, so it has to outlive the command.
class LoggingCommand : public KelMouseCommand {
public:
    LoggingCommand(TrackLog& log, KelView* view, const KelPoint& point, bool constrainToView)
        : KelMouseCommand(1, view, point, kelFirstButton, false, false, constrainToView, false), fLog(log)
    {
    }
    ~LoggingCommand() override
    {
        // This body runs before the base destructor, so the current command is noted before any
        // base clean-up could change it.
        ++fLog.freed;
        fLog.currentWhenFreed = getCurrentMouseCommand();
    }

    KelMouseCommand* trackMouse(TrackPhase phase, KelPoint& anchor, KelPoint& previous, KelPoint& next,
                                bool moved) override
    {
        // Recorded before the base call, which takes the point by reference and could change it.
        fLog.steps.push_back({ phase, next, hasMoved() });
        // Before the command has moved, a replacement only waits. The member is cleared first, so
        // the replacement is answered once, and the base's trackMouse is not called for that step.
        if (fReplacement && hasMoved()) {
            KelMouseCommand* replacement = fReplacement;
            fReplacement = nullptr;
            return replacement;
        }
        return KelMouseCommand::trackMouse(phase, anchor, previous, next, moved);
    }
    void trackFeedback(TrackPhase phase, KelPoint& anchor, KelPoint& previous, KelPoint& next, bool changed,
                       bool show) override
    {
        fLog.feedback.push_back(next);
        KelMouseCommand::trackFeedback(phase, anchor, previous, next, changed, show);
    }

    // Answered by trackMouse at the first moved step.
    KelMouseCommand* fReplacement { nullptr };

private:
    TrackLog& fLog;
};

// The top finds its windowless children by point.
class Board : public KelContainer {
public:
    // On a hit, the caller's point is replaced by the one the child left behind, so (50, 40) in
    // the window comes back as (30, 20) in A. Each child gets a fresh copy, so a miss cannot
    // disturb the next try. With no hit the point is untouched and the answer is null; the board
    // never answers itself.
    KelView* getViewFromPoint(KelPoint& point, bool deep) override
    {
        for (long i = 0; i < numChildren(); ++i) {
            KelPoint inChild = point;
            if (KelView* found = childView(i)->getViewFromPoint(inChild, deep)) {
                point = inChild;
                return found;
            }
        }
        return nullptr;
    }
};

class Tracking;
// The window procedure is a free function and reaches the running test through this. It is null
// between tests, and then a press does nothing.
Tracking* gTracking = nullptr;

LRESULT CALLBACK trackingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// A popup at the screen's origin (client and screen points agree) with two
// windowless sub-views, A at (20, 20)-(80, 60) and B at (100, 20)-(180, 60).
class Tracking : public HeadlessTest {
public:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        // The standard is static and one of the tests changes it, so every test sets it anew.
        KelMouseCommand::setStandardHysteresis(KelPoint(11, 11));
        // Set before the window exists, because creating a window already sends messages to its
        // procedure.
        gTracking = this;
        WNDCLASS wc {};
        wc.lpfnWndProc = trackingProc;
        wc.lpszClassName = "ViewsTrackingTest";
        RegisterClass(&wc);
        fWindow = CreateWindowEx(0, "ViewsTrackingTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                 nullptr, nullptr, nullptr);
        fWnd.Attach(fWindow);
        fTop = new Board;
        // The fixture's own reference. TearDown gives it back after dismantling the tree, so fTop
        // stays valid until then.
        fTop->incrementRefCount();
        fTop->isOwnWindow(true);
        fTop->setCWnd(&fWnd);
        fTop->setBoundsValue(KelRect(0, 0, 200, 100));
        fTop->showView();
        fA = addChild(KelRect(20, 20, 80, 60));
        fB = addChild(KelRect(100, 20, 180, 60));
        // Messages left from creating and showing the window are handled before the white fill,
        // not after it, so the pixel comparisons start from a plain background.
        pump();
        HDC dc = GetDC(fWindow);
        HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
        RECT all { 0, 0, 200, 100 };
        FillRect(dc, &all, white);
        DeleteObject(white);
        ReleaseDC(fWindow, dc);
    }
    void TearDown() override
    {
        // A test that stops at a failed assertion can leave a command tracking. It is deleted
        // while fLog still exists, since its destructor writes there; deleting null does nothing.
        delete KelMouseCommand::getCurrentMouseCommand();
        KelMouseCommand::setCurrentMouseCommand(nullptr);
        // KelView::releaseMouse clears only the flag, so the view and window of the last capture
        // are still set after an ordinary release. They are let go here, before the tree they
        // belong to is dismantled.
        KelView::fMouseIsCaptured = false;
        KelView::fCurrentView = nullptr;
        KelView::fCurrentWindow = nullptr;
        dismantleViewTree(fTop);
        fTop->decrementRefCount();
        fWnd.Detach();
        gTracking = nullptr;
        HeadlessTest::TearDown();
    }

    KelView* addChild(const KelRect& bounds)
    {
        auto* child = new KelView;
        child->setBoundsValue(bounds);
        fTop->insertChild(child);
        child->showView();
        return child;
    }

    // PeekMessage does not wait, so this returns once the queue is empty. Tests pump after
    // injecting input and before looking at its effects.
    static void pump()
    {
        MSG message;
        while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&message);
    }
    // A press at `from`, moves through `path`, a release at the last point.
    void drag(KelPoint from, const std::vector<KelPoint>& path)
    {
        // The button is injected without a position, so this move decides where the press lands.
        twInjectMouseMove(from.x, from.y);
        twInjectMouseButton(VK_LBUTTON, TRUE);
        for (const KelPoint& p : path)
            twInjectMouseMove(p.x, p.y);
        twInjectMouseButton(VK_LBUTTON, FALSE);
        pump();
    }

    // The window's 200 by 100 pixels row by row: pixel (x, y) is at index y * 200 + x, so (30, 55)
    // is at 11030.
    std::vector<COLORREF> pixels() const
    {
        std::vector<COLORREF> all;
        HDC dc = GetDC(fWindow);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                all.push_back(GetPixel(dc, x, y));
        ReleaseDC(fWindow, dc);
        return all;
    }

    // What the window procedure does with a press: a command for the
    // sub-view under it.
    void press(KelPoint point)
    {
        // The point is rewritten into the sub-view's coordinates here, and that is what the
        // command gets as its anchor.
        KelView* view = fTop->getViewFromPoint(point, true);
        if (!view)
            return;
        auto* command = new LoggingCommand(fLog, view, point, fConstrainToView);
        // Only the first press hands the replacement on; later presses make ordinary commands.
        command->fReplacement = fReplacement;
        fReplacement = nullptr;
        // The command is not deleted here: it stays current after the press, and the end of its
        // tracking frees it.
        command->process();
    }

    HWND fWindow { nullptr };
    CWnd fWnd;
    Board* fTop { nullptr };
    KelView* fA { nullptr };
    KelView* fB { nullptr };
    TrackLog fLog;
    // Read when a press makes its command, so a test sets it before injecting the press.
    bool fConstrainToView { false };
    KelMouseCommand* fReplacement { nullptr };
};

LRESULT CALLBACK trackingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Mouse messages pack the client position in lParam, x in the low word and y in the high one.
    // For other messages the point is built but not used.
    const KelPoint point(static_cast<unsigned long>(lParam));
    switch (message) {
    case WM_LBUTTONDOWN:
        if (gTracking)
            gTracking->press(point);
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
        // Moves before a press, and a release after the capture was lost, find no tracked command
        // and are dropped.
        if (KelMouseCommand::mouseIsBeingTracked()) {
            KelMouseCommand* command = KelMouseCommand::getCurrentMouseCommand();
            KelMouseInfo info;
            info.fView = command->getView();
            // From window to view coordinates: with A at (20, 20), a mouse at (50, 40) gives (30,
            // 20) and one at (0, 0) gives (-20, -20).
            info.fPoint = point - info.fView->getBoundsOffset();
            info.fKind = message == WM_MOUSEMOVE ? kelMouseMove : kelMouseUp;
            // The command may be freed within this call, by a release or by a replacement, so it
            // is not used afterwards.
            command->handleMouseEvent(info);
        }
        return 0;
    case WM_CAPTURECHANGED:
        // lParam names the window gaining the capture. A release by KelView::releaseMouse is
        // ignored there, because the flag is already cleared; any other loss from the tracked
        // window ends the command.
        KelView::mouseCaptureChanged(window, reinterpret_cast<HWND>(lParam));
        return 0;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

// Each axis is measured alone and the limit itself counts: (10, 10) is over 14 pixels away in a
// straight line yet has not moved, while (11, 0) has.
TEST_F(Tracking, TheStandardHysteresisTakesElevenPixelsAndAnUnmovedReleaseEndsAtTheAnchor)
{
    struct Case {
        long dx;
        long dy;
        bool moved;
    };
    // From the press at (50, 40) in the window, (30, 20) in A.
    const Case cases[] = {
        { 10, 0, false }, { 0, 10, false }, { 10, 10, false }, { -10, -10, false },
        { 11, 0, true },  { 0, 11, true },  { -11, 0, true },  { 0, -11, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "moved by " << c.dx << ", " << c.dy);
        fLog = {};
        const KelPoint press(50, 40);
        const KelPoint to(press.x + c.dx, press.y + c.dy);
        // Halfway first, so the release does not follow the press at once.
        drag(press, { KelPoint(press.x + c.dx / 2, press.y + c.dy / 2), to });
        ASSERT_FALSE(fLog.steps.empty());
        const Step& last = fLog.steps.back();
        EXPECT_EQ(last.phase, KelMouseCommand::kelTrackEnd);
        EXPECT_EQ(last.moved, c.moved);
        const KelPoint expected = c.moved ? KelPoint(30 + c.dx, 20 + c.dy) : KelPoint(30, 20);
        EXPECT_EQ(last.next, expected) << "the release ends " << (c.moved ? "where it is" : "at the anchor");
        EXPECT_EQ(fLog.freed, 1) << "the final command went to the stack, which freed it once";
        EXPECT_EQ(KelMouseCommand::getCurrentMouseCommand(), nullptr);
        EXPECT_FALSE(KelView::mouseIsCaptured());
        // The command pointer, the library's flag and the platform's capture are separate states,
        // and all three have to be back at rest.
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

TEST_F(Tracking, ANewStandardHysteresisIsForCommandsMadeAfterIt)
{
    twInjectMouseMove(50, 40);
    twInjectMouseButton(VK_LBUTTON, TRUE);
    pump();
    KelMouseCommand* tracking = KelMouseCommand::getCurrentMouseCommand();
    ASSERT_NE(tracking, nullptr);
    KelMouseCommand::setStandardHysteresis(KelPoint(3, 3));
    EXPECT_EQ(tracking->getHysteresis(), KelPoint(11, 11));
    // Five pixels lie between the new 3 and the old 11, so this move tells which hysteresis the
    // command uses.
    twInjectMouseMove(55, 40);
    pump();
    EXPECT_FALSE(tracking->hasMoved()) << "5 pixels under the hysteresis it began with";
    // Ends and frees the first command, so `tracking` must not be used from here on.
    twInjectMouseButton(VK_LBUTTON, FALSE);
    pump();

    fLog = {};
    drag(KelPoint(50, 40), { KelPoint(53, 40) });
    ASSERT_FALSE(fLog.steps.empty());
    EXPECT_TRUE(fLog.steps.back().moved) << "a command made afterwards takes 3 pixels";
}

TEST_F(Tracking, ACommandConstrainedToItsViewNeverLeavesIt)
{
    fConstrainToView = true;
    // A is 60 by 40; the path runs out of it on every side and past the
    // window's edges.
    drag(KelPoint(50, 40), { KelPoint(0, 0), KelPoint(150, 95), KelPoint(199, 5), KelPoint(10, 99),
                             KelPoint(-30, -30) });
    // Guards the loop below against passing on an almost empty log.
    ASSERT_GT(fLog.steps.size(), 3u);
    for (const Step& step : fLog.steps) {
        // The far edges count as inside. Unconstrained, (150, 95) would be (130, 75) in A, well
        // beyond 60 and 40.
        EXPECT_TRUE(step.next.x >= 0 && step.next.x <= 60 && step.next.y >= 0 && step.next.y <= 40)
            << "tracked at " << step.next.x << ", " << step.next.y;
    }
    for (const KelPoint& p : fLog.feedback)
        EXPECT_TRUE(p.x >= 0 && p.x <= 60 && p.y >= 0 && p.y <= 40) << "feedback at " << p.x << ", " << p.y;
    EXPECT_EQ(fLog.steps.back().next, KelPoint(0, 0)) << "the release at the window's corner is A's corner";
}

TEST_F(Tracking, TheFeedbackIsShownWhileTrackingAndLeavesNoTrace)
{
    const std::vector<COLORREF> before = pixels();
    twInjectMouseMove(30, 30);
    twInjectMouseButton(VK_LBUTTON, TRUE);
    for (int x = 35; x <= 75; x += 10)
        twInjectMouseMove(x, 55);
    pump();
    // The button is still down, so the last rectangle has not been erased yet.
    EXPECT_NE(pixels(), before) << "the rectangle from the anchor to the mouse shows";
    twInjectMouseButton(VK_LBUTTON, FALSE);
    pump();
    // The whole window is compared, so a stray pixel outside A would show as well.
    EXPECT_EQ(pixels(), before) << "every rectangle drawn was drawn again";
}

TEST_F(Tracking, LosingTheCaptureEndsTrackingErasesItsFeedbackAndLetsTheNextCaptureWork)
{
    struct Case {
        const char* how;
        std::function<void(HWND)> loseCapture;
    };
    const Case cases[] = {
        { "another window takes it", [](HWND) {
             // It shares the class and so the procedure, but a capture change told to it is
             // ignored, as it is not the window that captured. It lies clear of the tracked
             // window's pixels.
             HWND other = CreateWindowEx(0, "ViewsTrackingTest", "", WS_POPUP | WS_VISIBLE, 300, 300, 20, 20,
                                         nullptr, nullptr, nullptr, nullptr);
             SetCapture(other);
             ReleaseCapture();
             DestroyWindow(other);
         } },
        { "released outside the command", [](HWND) { ReleaseCapture(); } },
        { "the window is disabled", [](HWND window) {
             // Enabled again at once, because the rest of the case sends more input to this
             // window.
             EnableWindow(window, FALSE);
             EnableWindow(window, TRUE);
         } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        fLog = {};
        const std::vector<COLORREF> before = pixels();
        twInjectMouseMove(30, 30);
        twInjectMouseButton(VK_LBUTTON, TRUE);
        twInjectMouseMove(60, 55);
        pump();
        ASSERT_TRUE(KelMouseCommand::mouseIsBeingTracked());
        ASSERT_EQ(GetCapture(), fWindow);
        ASSERT_NE(pixels(), before);

        // The button is still down here: the loss alone has to end the tracking.
        c.loseCapture(fWindow);
        pump();
        EXPECT_EQ(KelMouseCommand::getCurrentMouseCommand(), nullptr);
        EXPECT_FALSE(KelView::mouseIsCaptured());
        EXPECT_EQ(pixels(), before) << "the feedback went with the tracking";
        EXPECT_EQ(fLog.freed, 1) << "the ended command was freed";

        // The release that follows reaches no command; a new press tracks.
        twInjectMouseButton(VK_LBUTTON, FALSE);
        pump();
        twInjectMouseMove(40, 40);
        twInjectMouseButton(VK_LBUTTON, TRUE);
        pump();
        EXPECT_TRUE(KelMouseCommand::mouseIsBeingTracked());
        // captureMouse returns early while the flag is set, so a flag left over from the loss
        // would keep the window from capturing again.
        EXPECT_EQ(GetCapture(), fWindow) << "the next captureMouse took the capture";
        twInjectMouseButton(VK_LBUTTON, FALSE);
        pump();
        EXPECT_EQ(pixels(), before);
    }
}

TEST_F(Tracking, ACommandThatTakesAnothersPlaceIsCurrentBeforeTheOtherIsFreed)
{
    TrackLog replacementLog;
    // It belongs to B and has its own log, so its steps cannot be mistaken for those of the first
    // command, which starts on A.
    auto* replacement = new LoggingCommand(replacementLog, fB, KelPoint(0, 0), false);
    fReplacement = replacement;
    const std::vector<COLORREF> before = pixels();
    twInjectMouseMove(30, 30);
    twInjectMouseButton(VK_LBUTTON, TRUE);
    // 30 and 20 pixels from the press, past the hysteresis, so the first command answers its
    // replacement at this step.
    twInjectMouseMove(60, 50);
    pump();
    EXPECT_EQ(fLog.freed, 1) << "the first command was freed";
    EXPECT_EQ(fLog.currentWhenFreed, replacement) << "and the other was current by then";
    EXPECT_EQ(KelMouseCommand::getCurrentMouseCommand(), replacement);

    // Now measured from B, the current command's view: (70, 55) in the window is (-30, 35) there.
    twInjectMouseMove(70, 55);
    twInjectMouseButton(VK_LBUTTON, FALSE);
    pump();
    ASSERT_FALSE(replacementLog.steps.empty()) << "the moves that followed reached the other command";
    EXPECT_EQ(replacementLog.steps.back().phase, KelMouseCommand::kelTrackEnd);
    EXPECT_EQ(replacementLog.freed, 1);
    EXPECT_EQ(KelMouseCommand::getCurrentMouseCommand(), nullptr);
    EXPECT_EQ(pixels(), before);
}

TEST_F(Tracking, OnlyMovesAndReleasesAreTheCommands)
{
    // Never processed, so it neither captures the mouse nor becomes current, and the test deletes
    // it itself.
    auto* command = new LoggingCommand(fLog, fA, KelPoint(5, 5), false);
    KelMouseInfo info;
    for (KelMouseEventKind kind : { kelMouseDown, kelMouseDoubleClick }) {
        info.fKind = kind;
        EXPECT_FALSE(command->handleMouseEvent(info));
    }
    EXPECT_TRUE(fLog.steps.empty());
    delete command;
}

} // namespace
