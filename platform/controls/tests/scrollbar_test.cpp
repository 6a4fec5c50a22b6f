// Scroll bars: the range, page and position kept within each other, a
// window's bar shown or hidden with its client area and WM_SIZE, and the
// tracking loop's codes (0 to 8, the thumb in the high word, the control in
// lParam) for a control and for a window's own bar, which never moves itself.
#include "controltest.hpp"

#include <thread>

namespace {

// Fixture for the scroll bar tests. It makes bars of a known geometry, so that a test can aim at
// an arrow, the track or the thumb by fixed offsets, and turns those offsets into screen points
// for injected mouse input.
class ScrollBars : public ControlTest {
protected:
    // A vertical bar 16 x 116 at (100, 20) of the parent: arrows of 16, a
    // track of 84.
    HWND bar(int minimum, int maximum, int position)
    {
        HWND made = control("ScrollBar", "", SBS_VERT, 100, 20, 16, 116, 5);
        // The range goes in before the position, because a position is cut to the range in force
        // when it is set.
        SetScrollRange(made, SB_CTL, minimum, maximum, FALSE);
        SetScrollPos(made, SB_CTL, position, TRUE);
        return made;
    }

    static POINT at(HWND window, int x, int y)
    {
        // The mouse helpers take screen coordinates, while the tests give points relative to the
        // bar.
        POINT p { x, y };
        ClientToScreen(window, &p);
        return p;
    }
};

} // namespace

TEST_F(ScrollBars, ThePositionStaysWithinTheRangeLessThePage)
{
    // The bar code also chooses the window: SB_CTL goes to the control, the others to the plain
    // window.
    struct Case {
        int bar;
        UINT page;
        int asked;
        int kept;
    };
    HWND window = make("plain", WS_OVERLAPPED | WS_VSCROLL | WS_VISIBLE, 10, 10, 200, 150);
    HWND control = bar(0, 100, 0);
    // The highest position is the maximum less page - 1. A page of 10 gives 100 - 9 = 91, and a
    // page of 101 covers the whole range and leaves 0. The SB_HORZ row works although the window
    // has no WS_HSCROLL style.
    const Case cases[] = {
        { SB_VERT, 0, 50, 50 }, { SB_VERT, 0, 150, 100 }, { SB_VERT, 0, -5, 0 },
        { SB_VERT, 10, 95, 91 }, { SB_HORZ, 101, 30, 0 }, { SB_CTL, 10, 95, 91 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bar) + "/" + std::to_string(c.page) + "/" + std::to_string(c.asked));
        HWND target = c.bar == SB_CTL ? control : window;
        SCROLLINFO info { sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, c.page, c.asked, 0 };
        EXPECT_EQ(SetScrollInfo(target, c.bar, &info, TRUE), c.kept);
        EXPECT_EQ(GetScrollPos(target, c.bar), c.kept);
        // Apart from nPage, the fields start at -1, a value no row expects, so one left unwritten
        // would show.
        SCROLLINFO read { sizeof read, SIF_ALL, -1, -1, 0, -1, -1 };
        ASSERT_TRUE(GetScrollInfo(target, c.bar, &read));
        EXPECT_EQ(read.nMin, 0);
        EXPECT_EQ(read.nMax, 100);
        EXPECT_EQ(read.nPage, c.page);
        // With no drag under way the track position equals the position.
        EXPECT_EQ(read.nTrackPos, c.kept);
    }
    // SIF_RANGE is not set, so the two zeros for the range are ignored. The page of 10 left by the
    // table must go: with it, the range 0 to 10 below would allow no position above 1.
    SCROLLINFO noPage { sizeof noPage, SIF_PAGE | SIF_POS, 0, 0, 0, 50, 0 };
    SetScrollInfo(window, SB_VERT, &noPage, FALSE);
    EXPECT_EQ(SetScrollPos(window, SB_VERT, 20, FALSE), 50) << "the previous position";
    SetScrollRange(window, SB_VERT, 0, 10, FALSE);
    EXPECT_EQ(GetScrollPos(window, SB_VERT), 10) << "a narrower range takes the position with it";
    int low = -1;
    int high = -1;
    // The control still has its own range after the window's bar was narrowed.
    GetScrollRange(control, SB_CTL, &low, &high);
    EXPECT_EQ(std::make_pair(low, high), std::make_pair(0, 100));
}

TEST_F(ScrollBars, ShowingABarShrinksTheClientAreaAndSaysSoWithSize)
{
    std::vector<std::string> sizes;
    // The lambda notes the size and returns nullopt, leaving the message unanswered. It holds
    // sizes by reference, so the vector is declared before the window.
    HWND window = makeWith(
        [&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            if (message == WM_SIZE)
                sizes.push_back(std::to_string(LOWORD(lParam)) + "x" + std::to_string(HIWORD(lParam)));
            return std::nullopt;
        },
        "sized", WS_CHILD | WS_VISIBLE, 0, 0, 120, 80, fParent);
    // Drops whatever sizes were told while the window was being created.
    sizes.clear();
    ASSERT_TRUE(ShowScrollBar(window, SB_VERT, TRUE));
    EXPECT_TRUE(GetWindowLong(window, GWL_STYLE) & WS_VSCROLL);
    RECT client {};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 120 - GetSystemMetrics(SM_CXVSCROLL));
    ShowScrollBar(window, SB_VERT, TRUE);  // already shown: nothing again
    ShowScrollBar(window, SB_BOTH, TRUE);
    ShowScrollBar(window, SB_BOTH, FALSE);
    // Four calls give three sizes, as the repeated one changes nothing. Adding the horizontal bar
    // takes 16 off the height, and hiding both bars at once sends one message, not two.
    EXPECT_EQ(sizes, (std::vector<std::string> { "104x80", "104x64", "120x80" }));
}

TEST_F(ScrollBars, TheTrackingLoopTellsTheParent)
{
    struct Case {
        const char* name;
        POINT from;  // in the bar
        POINT to;
        // The messages as the parent logs them: code, then high word, which is the thumb's
        // position for codes 4 and 5 and 0 for the rest.
        std::vector<std::string> told;
    };
    // Range 0..10, position 5: the thumb of 16 stands at 16 + 5 * 68 / 10 = 50.
    const Case cases[] = {
        { "the up arrow", { 8, 4 }, { 8, 4 }, { "scroll v 0 0 ctl", "scroll v 8 0 ctl" } },
        { "the down arrow", { 8, 110 }, { 8, 110 }, { "scroll v 1 0 ctl", "scroll v 8 0 ctl" } },
        { "above the thumb", { 8, 30 }, { 8, 30 }, { "scroll v 2 0 ctl", "scroll v 8 0 ctl" } },
        { "below the thumb", { 8, 90 }, { 8, 90 }, { "scroll v 3 0 ctl", "scroll v 8 0 ctl" } },
        { "the thumb dragged to the end",
          { 8, 55 },
          { 8, 200 },
          { "scroll v 5 10 ctl", "scroll v 4 10 ctl", "scroll v 8 0 ctl" } },
        { "the thumb dragged half way back", { 8, 55 }, { 8, 38 }, { "scroll v 5 3 ctl", "scroll v 4 3 ctl", "scroll v 8 0 ctl" } },
        { "the thumb let go where it was", { 8, 55 }, { 8, 55 }, { "scroll v 4 5 ctl", "scroll v 8 0 ctl" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new bar for each case, so none starts from a state left by the one before.
        HWND control = bar(0, 10, 5);
        taken();
        // The thumb can travel 84 - 16 = 68 pixels for 10 positions. Dragged from 55 to 38 it goes
        // 17 pixels up, to 17 from the start of the track; 17 * 10 / 68 is 2.5, told as 3.
        drag(at(control, c.from.x, c.from.y), at(control, c.to.x, c.to.y));
        EXPECT_EQ(taken(), c.told);
        // Holds even after the drag that told the parent 10.
        EXPECT_EQ(GetScrollPos(control, SB_CTL), 5) << "the owner moves the bar, not the bar itself";
        // The loop must give the capture back on its way out.
        EXPECT_EQ(GetCapture(), nullptr);
        DestroyWindow(control);
    }
}

TEST_F(ScrollBars, AHeldArrowRepeats)
{
    twUseTestClock(true, 1000);
    HWND control = bar(0, 10, 5);
    taken();
    POINT arrow = at(control, 8, 110);
    // The pointer is placed first, since the button event carries no position of its own.
    twInjectMouseMove(arrow.x, arrow.y);
    twInjectMouseButton(VK_LBUTTON, TRUE);
    // Each clock step waits until the loop has answered the one before, so
    // that a loaded machine cannot fold two timer periods into one message.
    auto awaitScrolls = [this](int count) {
        for (int i = 0; i < 500 && fScrollsTold.load() < count; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    };
    // Set to zero before the thread starts, so the counts it waits for begin with this press.
    fScrollsTold = 0;
    // The tracking loop runs inside pump() below and holds this thread until the button is up, so
    // the clock and the release have to come from another one.
    std::thread later([&] {
        awaitScrolls(1);
        // The first repeat needs the long delay of 400 ms, the next one just 50.
        twAdvanceTestClock(400);
        awaitScrolls(2);
        twAdvanceTestClock(50);
        awaitScrolls(3);
        twInjectMouseButton(VK_LBUTTON, FALSE);
    });
    pump();
    // The thread uses this function's locals by reference and must end before they do.
    later.join();
    pump();
    EXPECT_EQ(taken(), (std::vector<std::string> { "scroll v 1 0 ctl", "scroll v 1 0 ctl", "scroll v 1 0 ctl",
                                                   "scroll v 8 0 ctl" }));
}

TEST_F(ScrollBars, KeysGiveTheLinePageAndEndCodes)
{
    HWND control = bar(0, 10, 5);
    taken();
    for (int vk : { VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT, VK_HOME, VK_END })
        SendMessage(control, WM_KEYDOWN, WPARAM(vk), 1);
    // The high bits mark a key that was down and is now released, as in a real WM_KEYUP. The one
    // release gives the one code 8 that ends the list.
    SendMessage(control, WM_KEYUP, VK_END, LPARAM(0xC0000001));
    EXPECT_EQ(taken(), (std::vector<std::string> { "scroll v 0 0 ctl", "scroll v 1 0 ctl", "scroll v 2 0 ctl",
                                                   "scroll v 3 0 ctl", "scroll v 6 0 ctl", "scroll v 7 0 ctl",
                                                   "scroll v 8 0 ctl" }));
}

TEST_F(ScrollBars, AWindowsOwnBarTellsTheWindowWithNoControl)
{
    std::vector<std::string> told;
    // Records the code and lParam, which is 0 when the bar belongs to the window itself and not to
    // a control.
    HWND window = makeWith(
        [&](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            if (message == WM_VSCROLL)
                told.push_back(std::to_string(LOWORD(wParam)) + " " + std::to_string(lParam));
            return std::nullopt;
        },
        "scrolled", WS_OVERLAPPED | WS_VSCROLL | WS_VISIBLE, 50, 50, 200, 150);
    SetScrollRange(window, SB_VERT, 0, 20, TRUE);
    RECT screen {};
    RECT client {};
    twScreenRects(window, &screen, &client);
    // The bar lies outside the client area, so the point is taken 8 pixels right of it, the middle
    // of a 16 pixel bar, and 4 above its bottom, on the down arrow.
    clickAt(POINT { client.right + 8, client.bottom - 4 });
    EXPECT_EQ(told, (std::vector<std::string> { "1 0", "8 0" }));
    told.clear();
    EnableScrollBar(window, SB_VERT, ESB_DISABLE_BOTH);
    // 40 pixels down is past the 16 pixel arrow, on the part that would otherwise hold the thumb
    // or page.
    clickAt(POINT { client.right + 8, client.top + 40 });
    EXPECT_TRUE(told.empty()) << "a bar whose arrows are off has no thumb and no page to click";
}
