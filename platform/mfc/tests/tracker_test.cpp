// The rectangle tracker: its handles and hit codes, its drawing, its
// cursors, and its tracking loop driven by scripts of mouse and key events;
// and the drag rectangle of CDC that the loop draws with.
#include "../../gdi/tests/canvas.hpp"
#include "../../user/tests/wintest.hpp"

#include <platform/afx_tracker.hpp>
#include <platform/afx_wnd.hpp>
#include <platform/resource.hpp>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using tw::gdi::test::Canvas;

namespace {

// A tracker that tells what its overridables were asked.
class RecordingTracker : public CRectTracker {
public:
    using CRectTracker::CRectTracker;
    std::vector<std::string> calls;

    void DrawTrackerRect(const RECT* rect, CWnd* clipTo, CDC* dc, CWnd* wnd) override
    {
        // m_bFinalErase is asked first, so a final erase is logged as such whatever m_bErase
        // holds. The entry is made before the base class draws.
        calls.push_back(std::string(m_bFinalErase ? "final erase " : m_bErase ? "erase " : "show ") + text(*rect));
        CRectTracker::DrawTrackerRect(rect, clipTo, dc, wnd);
    }
    void OnChangedRect(const CRect& old) override
    {
        calls.push_back("changed " + text(old) + " to " + text(m_rect));
    }
};

// Turns a canvas picture, whose rows are separated by '|', into lines for a golden file and closes
// the last row with a line end.
std::string lines(const std::string& picture)
{
    std::string out = picture;
    std::replace(out.begin(), out.end(), '|', '\n');
    return out + "\n";
}

class Tracker : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // A popup at 0,0 without a border has its client area at the screen's origin, so the
        // injected mouse positions and the tracker's client coordinates are the same numbers.
        ASSERT_TRUE(fWindow.CreateEx(0, nullptr, "window", WS_POPUP | WS_VISIBLE, 0, 0, 200, 150, nullptr, nullptr));
        MSG msg;
        // Messages from creating the window are worked off first, so that a test's injected events
        // are not mixed with them.
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    }
    void TearDown() override
    {
        fWindow.DestroyWindow();
        WindowTest::TearDown();
    }

    CWnd fWindow;
};

} // namespace

TEST_F(Tracker, HandlesAndHitCodesFollowTheStyleAndTheRectangle)
{
    struct Case {
        const char* name;
        RECT rect;
        UINT style;
        POINT at;
        int hit;
    };
    constexpr UINT outside = CRectTracker::solidLine | CRectTracker::resizeOutside;
    constexpr UINT inside = CRectTracker::resizeInside;
    // The points follow from the rectangle 20,20-80,60: outside handles lie just beyond its edges,
    // and the middle ones are centred near (20 + 80) / 2 = 50 and (20 + 60) / 2 = 40. The narrow
    // rectangle is 36 - 20 = 16 wide, too little for a middle handle. In the turned-over one left
    // is 80 and right is 20, so the corner drawn at the left is the stored right one.
    const Case cases[] = {
        { "top left handle outside", { 20, 20, 80, 60 }, outside, { 17, 17 }, CRectTracker::hitTopLeft },
        { "top right handle", { 20, 20, 80, 60 }, outside, { 82, 17 }, CRectTracker::hitTopRight },
        { "bottom right handle", { 20, 20, 80, 60 }, outside, { 82, 62 }, CRectTracker::hitBottomRight },
        { "bottom left handle", { 20, 20, 80, 60 }, outside, { 17, 62 }, CRectTracker::hitBottomLeft },
        { "top middle handle", { 20, 20, 80, 60 }, outside, { 50, 17 }, CRectTracker::hitTop },
        { "right middle handle", { 20, 20, 80, 60 }, outside, { 82, 41 }, CRectTracker::hitRight },
        { "bottom middle handle", { 20, 20, 80, 60 }, outside, { 50, 62 }, CRectTracker::hitBottom },
        { "left middle handle", { 20, 20, 80, 60 }, outside, { 17, 41 }, CRectTracker::hitLeft },
        { "inside", { 20, 20, 80, 60 }, outside, { 50, 40 }, CRectTracker::hitMiddle },
        { "on the frame line", { 20, 20, 80, 60 }, outside, { 19, 25 }, CRectTracker::hitMiddle },
        { "between handles outside", { 20, 20, 80, 60 }, outside, { 30, 17 }, CRectTracker::hitNothing },
        { "beside it", { 20, 20, 80, 60 }, outside, { 100, 100 }, CRectTracker::hitNothing },
        { "a narrow rectangle has no top middle handle", { 20, 20, 36, 60 }, outside, { 28, 17 },
          CRectTracker::hitNothing },
        { "turned over: the handle drawn top left is the stored top right", { 80, 20, 20, 60 }, outside, { 17, 17 },
          CRectTracker::hitTopRight },
        { "a handle inside", { 20, 20, 80, 60 }, inside, { 21, 21 }, CRectTracker::hitTopLeft },
        { "inside handles shrink for a small rectangle", { 20, 20, 26, 26 }, inside, { 24, 24 },
          CRectTracker::hitBottomRight },
        { "without handles everything is the middle", { 20, 20, 80, 60 }, CRectTracker::hatchedBorder, { 17, 17 },
          CRectTracker::hitMiddle },
        { "a hatched border is the middle between handles", { 20, 20, 80, 60 },
          CRectTracker::hatchedBorder | CRectTracker::resizeOutside, { 30, 18 }, CRectTracker::hitMiddle },
    };
    for (const Case& c : cases) {
        CRectTracker tracker(&c.rect, c.style);
        EXPECT_EQ(tracker.HitTest(c.at), c.hit) << c.name;
    }
    CRectTracker tracker(CRect(20, 20, 80, 60), outside);
    CRect trueRect;
    // Handles and line together reach 4 beyond each edge: 20 - 4 = 16 at the left and top, 80 + 4
    // = 84 and 60 + 4 = 64 at the right and bottom.
    tracker.GetTrueRect(&trueRect);
    EXPECT_EQ(text(trueRect), "16,16-84,64") << "the handles and the line";
    // One bit for each of the eight handles.
    EXPECT_EQ(tracker.GetHandleMask(), 0xFFu);
    // The tracking test relies on this minimum: it is what stops a dragged corner 8 short of the
    // opposite one.
    EXPECT_EQ(tracker.m_sizeMin, CSize(8, 8));
}

TEST_F(Tracker, DrawsItsFrameHatchingAndHandles)
{
    struct Case {
        const char* name;
        UINT style;
    };
    const Case cases[] = {
        { "solid line, handles outside", CRectTracker::solidLine | CRectTracker::resizeOutside },
        { "dotted line, handles inside", CRectTracker::dottedLine | CRectTracker::resizeInside },
        { "hatched border, handles outside", CRectTracker::hatchedBorder | CRectTracker::resizeOutside },
        { "hatched inside", CRectTracker::hatchInside },
    };
    std::string pictures;
    for (const Case& c : cases) {
        // The rectangle 8,8-36,26 leaves 8 pixels free on every side of a 44 by 34 canvas, room
        // for the handles and borders that are drawn outside it.
        Canvas canvas(44, 34);
        CDC* dc = CDC::FromHandle(canvas.dc());
        // The tracker draws in device coordinates whatever the mapping.
        dc->SetViewportOrg(5, 5);
        CRectTracker(CRect(8, 8, 36, 26), c.style).Draw(dc);
        pictures += std::string("# ") + c.name + "\n" + lines(canvas.picture());
    }
    // The styles share one golden text, each picture under its own heading, so a difference shows
    // which style changed.
    expectGoldenIn(TW_MFC_TEST_DATA, "tracker_draw.txt", pictures);
}

TEST_F(Tracker, TheDragRectangleMovesByWhatChanged)
{
    Canvas canvas(30, 20);
    CDC* dc = CDC::FromHandle(canvas.dc());
    const CRect first(4, 4, 14, 12);
    const CRect second(6, 5, 16, 13);
    const CSize thin(1, 1);
    std::string pictures;
    // Without a last rectangle there is nothing to take away, so the whole frame is drawn and the
    // last size does not matter.
    dc->DrawDragRect(&first, thin, nullptr, CSize(0, 0));
    pictures += "# shown\n" + lines(canvas.picture());
    // second is first moved by 2,1. The frame is drawn by inverting pixels, so only the parts that
    // differ between the old and the new frame may be touched; the same pixel inverted twice would
    // be lost.
    dc->DrawDragRect(&second, thin, &first, thin);
    pictures += "# moved\n" + lines(canvas.picture());
    // A frame of thickness 0 is empty, so the difference to the old frame is the old frame itself,
    // and inverting it once more restores the white canvas.
    dc->DrawDragRect(&second, CSize(0, 0), &second, thin);
    EXPECT_EQ(canvas.picture().find('#'), std::string::npos) << "erased, nothing is left";
    EXPECT_EQ(canvas.picture().find('?'), std::string::npos);
    expectGoldenIn(TW_MFC_TEST_DATA, "drag_rect.txt", pictures);
}

TEST_F(Tracker, TheCursorOfAHandleComesFromThePlatformsResources)
{
    CRectTracker tracker(CRect(20, 20, 80, 60), CRectTracker::hatchedBorder | CRectTracker::resizeOutside);
    struct Case {
        const char* name;
        POINT at;
        const char* sameAs;  // a case whose cursor this one shares
    };
    const Case cases[] = {
        { "top left", { 17, 17 }, nullptr },           { "bottom right", { 82, 62 }, "top left" },
        { "top right", { 82, 17 }, nullptr },          { "top middle", { 50, 17 }, nullptr },
        { "left middle", { 17, 41 }, nullptr },        { "inside", { 50, 40 }, nullptr },
        { "on the hatched border", { 30, 18 }, nullptr },
    };
    std::vector<std::pair<std::string, HCURSOR>> shown;
    for (const Case& c : cases) {
        // With no cursor set beforehand, the one found below must come from the tracker and cannot
        // be left over from the previous case.
        SetCursor(nullptr);
        // SetCursor is given no point: it asks for the current mouse position, so the mouse has to
        // be there first.
        twInjectMouseMove(c.at.x, c.at.y);
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
        ASSERT_TRUE(tracker.SetCursor(&fWindow, HTCLIENT)) << c.name;
        HCURSOR cursor = GetCursor();
        ASSERT_NE(cursor, nullptr) << c.name;
        // Each cursor is compared with those of all earlier cases and must be equal exactly when
        // the case names that other one. Bottom right therefore has to match top left and differ
        // from top right.
        for (const auto& [name, other] : shown)
            EXPECT_EQ(cursor == other, c.sameAs && name == c.sameAs) << c.name << " against " << name;
        shown.emplace_back(c.name, cursor);
    }
    EXPECT_FALSE(tracker.SetCursor(&fWindow, HTCAPTION)) << "only the client area";
    // The platform's module is found from the address of one of its functions.
    HMODULE platform = twModuleFromAddress(reinterpret_cast<const void*>(&AfxGetThreadState));
    EXPECT_NE(FindResource(platform, MAKEINTRESOURCE(30981), RT_GROUP_CURSOR), nullptr);
}

TEST_F(Tracker, TrackingFollowsTheMouseUntilReleaseOrCancel)
{
    struct Event {
        enum Kind { Move, Release, RightPress, Escape } kind;
        int x;
        int y;
    };
    struct Case {
        const char* name;
        RECT rect;
        BOOL allowInvert;
        POINT press;
        std::vector<Event> script;
        // What Track returns: whether the rectangle ended up different from the one it started
        // with.
        BOOL changed;
        const char* rect_after;
        std::vector<std::string> calls;
    };
    constexpr UINT style = CRectTracker::solidLine | CRectTracker::resizeOutside;
    // Movement is measured from the press. From 40,35 to 50,45 is 10,10, so 20,20-60,50 becomes
    // 30,30-70,60. The top left handle is pressed at 17,17, 3 outside the corner, so a move to
    // 90,90 asks for 93,93; without inversion the corner stops at 60 - 8 = 52 and 50 - 8 = 42. A
    // release reports a last change even if the rectangle stayed the same, whereas a cancel erases
    // the frame and reports nothing.
    const std::vector<Case> cases = {
        { "moved by the middle",
          { 20, 20, 60, 50 },
          FALSE,
          { 40, 35 },
          { { Event::Move, 50, 45 }, { Event::Move, 60, 55 }, { Event::Release, 60, 55 } },
          TRUE,
          "40,40-80,70",
          { "changed 20,20-60,50 to 30,30-70,60", "show 30,30-70,60", "erase 30,30-70,60",
            "changed 30,30-70,60 to 40,40-80,70", "show 40,40-80,70", "final erase 40,40-80,70",
            "changed 40,40-80,70 to 40,40-80,70" } },
        { "stretched by the bottom right handle",
          { 20, 20, 60, 50 },
          FALSE,
          { 62, 52 },
          { { Event::Move, 72, 62 }, { Event::Release, 72, 62 } },
          TRUE,
          "20,20-70,60",
          { "changed 20,20-60,50 to 20,20-70,60", "show 20,20-70,60", "final erase 20,20-70,60",
            "changed 20,20-70,60 to 20,20-70,60" } },
        { "the top left handle stops at the minimum size", { 20, 20, 60, 50 }, FALSE, { 17, 17 },
          { { Event::Move, 90, 90 }, { Event::Release, 90, 90 } }, TRUE, "52,42-60,50",
          { "changed 20,20-60,50 to 52,42-60,50", "show 52,42-60,50", "final erase 52,42-60,50",
            "changed 52,42-60,50 to 52,42-60,50" } },
        { "with inversion allowed it turns over", { 20, 20, 60, 50 }, TRUE, { 17, 17 },
          { { Event::Move, 90, 90 }, { Event::Release, 90, 90 } }, TRUE, "93,93-60,50",
          { "changed 20,20-60,50 to 93,93-60,50", "show 93,93-60,50", "final erase 93,93-60,50",
            "changed 93,93-60,50 to 93,93-60,50" } },
        { "Escape restores the rectangle", { 20, 20, 60, 50 }, FALSE, { 40, 35 },
          { { Event::Move, 50, 45 }, { Event::Escape, 0, 0 }, { Event::Release, 50, 45 } }, FALSE, "20,20-60,50",
          { "changed 20,20-60,50 to 30,30-70,60", "show 30,30-70,60", "final erase 30,30-70,60" } },
        { "the right button restores it", { 20, 20, 60, 50 }, FALSE, { 40, 35 },
          { { Event::Move, 50, 45 }, { Event::RightPress, 50, 45 } }, FALSE, "20,20-60,50",
          { "changed 20,20-60,50 to 30,30-70,60", "show 30,30-70,60", "final erase 30,30-70,60" } },
        { "a release where it began changes nothing", { 20, 20, 60, 50 }, FALSE, { 40, 35 },
          { { Event::Release, 40, 35 } }, FALSE, "20,20-60,50", { "changed 20,20-60,50 to 20,20-60,50" } },
    };
    for (const Case& c : cases) {
        RecordingTracker tracker(&c.rect, style);
        // The whole script is queued before Track is called, because Track runs its own message
        // loop and returns only when a message in the queue ends it.
        for (const Event& event : c.script) {
            switch (event.kind) {
            case Event::Move:
                twInjectMouseMove(event.x, event.y);
                break;
            case Event::Release:
                // A button event carries no position of its own here, so the mouse is moved to the
                // point of release first.
                twInjectMouseMove(event.x, event.y);
                twInjectMouseButton(VK_LBUTTON, FALSE);
                break;
            case Event::RightPress:
                twInjectMouseButton(VK_RBUTTON, TRUE);
                // The button is let go again so that it does not count as held down in the next
                // case; the same holds for the Escape key.
                twInjectMouseButton(VK_RBUTTON, FALSE);
                break;
            case Event::Escape:
                twInjectKey(VK_ESCAPE, TRUE);
                twInjectKey(VK_ESCAPE, FALSE);
                break;
            }
        }
        EXPECT_EQ(tracker.Track(&fWindow, c.press, c.allowInvert), c.changed) << c.name;
        EXPECT_EQ(text(tracker.m_rect), c.rect_after) << c.name;
        EXPECT_EQ(tracker.calls, c.calls) << c.name;
        // Every way out of the loop, cancelled or not, must give the capture back.
        EXPECT_EQ(GetCapture(), nullptr) << c.name;
        MSG msg;
        // A cancelled track leaves the rest of its script in the queue, such as the release after
        // Escape. Left there, it would end the next case's tracking before that case's own events
        // came.
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    }
}

TEST_F(Tracker, ARubberBandIsDrawnOutFromAPoint)
{
    RecordingTracker tracker;
    twInjectMouseMove(40, 30);
    twInjectMouseMove(70, 60);
    // The button goes up where the last move left the mouse, at 70,60, which becomes the corner
    // opposite the starting point 30,20.
    twInjectMouseButton(VK_LBUTTON, FALSE);
    EXPECT_TRUE(tracker.TrackRubberBand(&fWindow, CPoint(30, 20)));
    EXPECT_EQ(text(tracker.m_rect), "30,20-70,60");
}

TEST_F(Tracker, NothingIsTrackedWhileAnotherWindowHoldsTheCapture)
{
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, "other", WS_POPUP, 300, 0, 50, 50, nullptr, nullptr));
    other.SetCapture();
    RecordingTracker tracker(CRect(20, 20, 60, 50), CRectTracker::resizeOutside);
    // A release is waiting, so a loop that did start would end and take it from the queue. That it
    // can still be seen below proves that no loop ran.
    twInjectMouseButton(VK_LBUTTON, FALSE);
    EXPECT_FALSE(tracker.Track(&fWindow, CPoint(40, 35)));
    EXPECT_EQ(tracker.calls, std::vector<std::string> {});
    EXPECT_EQ(GetCapture(), other.m_hWnd) << "the capture stays where it was";
    MSG msg;
    // PM_NOREMOVE only looks, so the check itself does not change the queue.
    EXPECT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) << "the queue was left alone";
    ReleaseCapture();
    other.DestroyWindow();
}

namespace {

// Rows of '#' (black), '.' (white) and '?' (anything else), as the canvas
// pictures are.
std::string windowPicture(HWND window)
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    // Fills in the window's size and its pixels, stored row after row: in a window 60 wide, the
    // pixel at x 3, y 2 has index 2 * 60 + 3 = 123.
    twWindowPixels(window, &width, &height, &pixels);
    std::string out;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = pixels[std::size_t(y) * width + x];
            out += p == 0 ? '#' : p == 0xFFFFFF ? '.' : '?';
        }
        out += '\n';
    }
    return out;
}

// A window that paints its tracker, as a view with a selection does; the
// tracker takes a picture of the window each time it shows its frame.
class TrackerView : public CWnd {
public:
    class Tracker : public CRectTracker {
    public:
        using CRectTracker::CRectTracker;
        // Set by the test once the window exists, as the tracker is constructed before there is a
        // handle.
        HWND window { nullptr };
        std::vector<std::string> whileDragging;

        void DrawTrackerRect(const RECT* rect, CWnd* clipTo, CDC* dc, CWnd* wnd) override
        {
            CRectTracker::DrawTrackerRect(rect, clipTo, dc, wnd);
            // The picture is taken after the base class has drawn, and only when a frame is shown;
            // in the erasing calls the frame is just being removed.
            if (!m_bErase && !m_bFinalErase)
                whileDragging.push_back(windowPicture(window));
        }
    };
    Tracker tracker { CRect(10, 10, 40, 30), CRectTracker::solidLine | CRectTracker::resizeOutside };

protected:
    void OnPaint()
    {
        // Beginning to paint validates the update region, which the drag test checks at its end.
        CPaintDC dc(this);
        dc.FillSolidRect(&dc.m_ps.rcPaint, RGB(255, 255, 255));  // its class has no background
        tracker.Draw(&dc);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TrackerView, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

} // namespace

TEST_F(Tracker, ADragMovesTheRectangleAndTheWindowIsRedrawnWhereItWasAndIs)
{
    TrackerView view;
    ASSERT_TRUE(view.CreateEx(0, nullptr, "view", WS_POPUP | WS_VISIBLE, 0, 0, 60, 44, nullptr, nullptr));
    view.tracker.window = view.m_hWnd;
    std::string pictures;

    CRect before;
    // Taken before the drag, because tracking overwrites m_rect and the old place could not be
    // worked out afterwards.
    view.tracker.GetTrueRect(&before);
    // The first move goes to the point of the press and changes nothing, so only the moves to
    // 30,24 and 35,28 show a frame and two pictures are expected. The whole way is 10,8, which
    // takes 10,10-40,30 to 20,18-50,38.
    twInjectMouseMove(25, 20);
    twInjectMouseMove(30, 24);
    twInjectMouseMove(35, 28);
    twInjectMouseButton(VK_LBUTTON, FALSE);
    ASSERT_TRUE(view.tracker.Track(&view, CPoint(25, 20)));
    EXPECT_EQ(text(view.tracker.m_rect), "20,18-50,38");
    ASSERT_EQ(view.tracker.whileDragging.size(), 2u);
    // The view was not painted yet: the tracking paints it before the frame is drawn.
    pictures += "# dragged, the frame where the mouse took it\n" + view.tracker.whileDragging.back();
    pictures += "# released: the frame is gone, the tracker not yet redrawn\n" + windowPicture(view.m_hWnd);

    CRect after;
    view.tracker.GetTrueRect(&after);
    // Tracking changes the rectangle but leaves the tracker drawn at its old place, so both places
    // are invalidated. The true rectangles are used because the handles lie outside m_rect:
    // 6,6-44,34 before and 16,14-54,42 after.
    view.InvalidateRect(&before);
    view.InvalidateRect(&after);
    // Paints at once, so the picture below shows the result without a message loop.
    view.UpdateWindow();
    pictures += "# redrawn where it was and where it is\n" + windowPicture(view.m_hWnd);
    EXPECT_FALSE(view.GetUpdateRect(nullptr)) << "painting validated the update region";
    expectGoldenIn(TW_MFC_TEST_DATA, "tracker_drag.txt", pictures);
    view.DestroyWindow();
}

namespace {

// A window object that goes with its window, as a view's does.
class SelfDeleting : public CWnd {
public:
    // Must be set before the window is destroyed, since the end of the window writes through it
    // without asking.
    bool* gone { nullptr };

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_USER) {
            // The object has deleted itself by the time this returns, so the handler leaves at
            // once and neither touches a member nor calls the base class.
            DestroyWindow();
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    void PostNcDestroy() override
    {
        *gone = true;
        delete this;
    }
};

} // namespace

TEST_F(Tracker, TrackingEndsWhenAMessageItDispatchesDestroysTheWindow)
{
    struct Case {
        const char* name;
        bool rubberBand;
    };
    for (const Case& c : { Case { "a handle", false }, Case { "a rubber band", true } }) {
        bool gone = false;
        auto* window = new SelfDeleting;
        window->gone = &gone;
        ASSERT_TRUE(window->CreateEx(0, nullptr, "doomed", WS_POPUP | WS_VISIBLE, 0, 0, 100, 80, nullptr, nullptr));
        // Copied now, because window points to a deleted object after the tracking.
        const HWND handle = window->m_hWnd;
        RecordingTracker tracker(CRect(20, 20, 60, 50), CRectTracker::solidLine | CRectTracker::resizeOutside);
        window->PostMessage(WM_USER);  // retrieved by the tracking loop, before any input
        // No button release is injected, so the loop can end only by noticing that its window is
        // gone. It must do so without using the CWnd it was given, which was deleted while the
        // message was dispatched.
        BOOL changed = c.rubberBand ? tracker.TrackRubberBand(window, CPoint(30, 30))
                                    : tracker.Track(window, CPoint(40, 35));
        EXPECT_FALSE(changed) << c.name;
        EXPECT_TRUE(gone) << c.name;
        EXPECT_FALSE(IsWindow(handle)) << c.name;
        EXPECT_EQ(GetCapture(), nullptr) << c.name;
        // The rubber band starts as an empty rectangle at its point, 30,30-30,30, and stays so
        // without a move; the tracked handle leaves the rectangle as it was.
        EXPECT_EQ(text(tracker.m_rect), c.rubberBand ? "30,30-30,30" : "20,20-60,50") << c.name;
    }
}
