// The presentation on an X display, under a virtual X server of its own
// (Xvfb), or for the frame of controls the one CI started: a window shows
// what its surface holds, follows its place and visibility, shows the
// cursor, and hands its clicks and keys to the window system as input.
// Skipped only where no X server can be started.
#include "wintest.hpp"
#include "xserver.hpp"

#include "../../controls/tests/controlsframe.hpp"

#include <platform/controls.hpp>

#include <platform/gdi.hpp>
#include <platform/input.hpp>
#include <platform/menu.hpp>
#include <platform/window.hpp>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>


#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

// Gives each test a server of its own and puts the presentation on it. When SetUp skips,
// googletest leaves out the test body but still calls TearDown, so the clean-up also has to work
// when no display was ever taken.
class XDisplay : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        if (!fServer.start())
            GTEST_SKIP() << "no virtual X server (Xvfb) could be started";
        fName = fServer.name();
        ASSERT_TRUE(twUseDisplay(fName.c_str()));
    }

    void TearDown() override
    {
        // The presentation leaves the display before the server stops: Xlib's default handler ends
        // the whole process when the connection it is using breaks.
        twUseDisplay(nullptr);
        fServer.stop();
        WindowTest::TearDown();
    }

    VirtualXServer fServer;
    std::string fName;
};

// True means that the window is on the display and that size and pixels both agree; a window that
// is not shown gives false before anything is compared. The sizes are compared as well as the
// pixels because 20 by 30 and 30 by 20 have equally long pixel lists.
bool sameAsSurface(HWND window)
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> shown;
    if (!twDisplayedPixels(window, &width, &height, &shown))
        return false;
    int surfaceWidth = 0;
    int surfaceHeight = 0;
    std::vector<std::uint32_t> surface;
    twWindowPixels(window, &surfaceWidth, &surfaceHeight, &surface);
    return width == surfaceWidth && height == surfaceHeight && shown == surface;
}

} // namespace

TEST_F(XDisplay, AWindowShowsWhatItDrawsWhereItIsAndWhileItIsVisible)
{
    HWND window = make("shown", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 30, 160, 100);
    pump();
    EXPECT_TRUE(sameAsSurface(window)) << "the frame and background as painted";
    HDC dc = GetDC(window);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT area { 10, 10, 60, 40 };
    FillRect(dc, &area, red);
    DeleteObject(red);
    // Releasing the context is the moment from which the drawing must be on the display; no
    // message is pumped between this and the check.
    ReleaseDC(window, dc);
    EXPECT_TRUE(sameAsSurface(window)) << "what was drawn shows once the context is released";

    // The check comes twice. Before the pump no WM_PAINT has been dispatched, so display and
    // surface must already agree on the new size and the kept contents; after it they must agree
    // on the repainted window.
    SetWindowPos(window, nullptr, 40, 50, 200, 120, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(sameAsSurface(window)) << "grown, what it showed stays where it was";
    pump();
    EXPECT_TRUE(sameAsSurface(window)) << "moved and grown, painted again";
    SetWindowText(window, "renamed");
    EXPECT_TRUE(sameAsSurface(window)) << "the new title in the caption";

    ShowWindow(window, SW_HIDE);
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> shown;
    EXPECT_FALSE(twDisplayedPixels(window, &width, &height, &shown)) << "a hidden window is not shown";
    ShowWindow(window, SW_SHOW);
    EXPECT_TRUE(twDisplayedPixels(window, &width, &height, &shown));
    HWND adopted = make("adopted", WS_POPUP | WS_VISIBLE, 0, 0, 30, 30);
    EXPECT_TRUE(twDisplayedPixels(adopted, &width, &height, &shown));
    // A window has a place of its own on the display while it is top-level. Given a parent it
    // loses that place, since its pixels then appear within the parent's, and with the parent
    // taken away it gets one again.
    SetParent(adopted, window);
    EXPECT_FALSE(twDisplayedPixels(adopted, &width, &height, &shown)) << "a child is shown in its parent";
    SetParent(adopted, nullptr);
    EXPECT_TRUE(twDisplayedPixels(adopted, &width, &height, &shown)) << "a top-level window again";
    DestroyWindow(window);
    // The handle of a destroyed window is answered with false, like a hidden one.
    EXPECT_FALSE(twDisplayedPixels(window, &width, &height, &shown));
}

TEST_F(XDisplay, TheCursorIsShownOverTheWindows)
{
    HWND window = make("shown", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
    HCURSOR cross = LoadCursor(nullptr, IDC_CROSS);
    SetCursor(cross);
    EXPECT_EQ(twDisplayedCursor(), cross);
    // A null cursor means none is shown, and the display has to report that rather than keep the
    // cross.
    SetCursor(nullptr);
    EXPECT_EQ(twDisplayedCursor(), nullptr);
    HWND later = make("later", WS_POPUP | WS_VISIBLE, 60, 0, 50, 50);
    EXPECT_TRUE(sameAsSurface(later)) << "a window made after the cursor was set is shown too";
    DestroyWindow(window);
}

namespace {

// Turns a message into one line for comparison. An empty result means the message is of no
// interest, and the caller leaves it out, so painting and activation do not disturb the expected
// list.
std::string describeInput(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The halves are cast to SHORT because coordinates are signed: a low word of 0xFFFF is -1, not
    // 65535.
    auto point = [&] { return " " + std::to_string(SHORT(LOWORD(lParam))) + "," + std::to_string(SHORT(HIWORD(lParam))); };
    switch (message) {
    case WM_LBUTTONDOWN:
        return "WM_LBUTTONDOWN" + point();
    case WM_LBUTTONUP:
        return "WM_LBUTTONUP" + point();
    case WM_LBUTTONDBLCLK:
        return "WM_LBUTTONDBLCLK" + point();
    case WM_RBUTTONDOWN:
        return "WM_RBUTTONDOWN" + point();
    case WM_RBUTTONUP:
        return "WM_RBUTTONUP" + point();
    case WM_CONTEXTMENU:
        return "WM_CONTEXTMENU" + point();
    case WM_KEYDOWN:
        // Bit 30 of lParam says that the key was down already, so an automatic repeat shows up as
        // "held" and fails the comparison instead of passing for a fresh press.
        return "WM_KEYDOWN " + std::to_string(wParam) + (lParam & (1L << 30) ? " held" : "");
    case WM_KEYUP:
        return "WM_KEYUP " + std::to_string(wParam);
    case WM_CHAR:
        return "WM_CHAR " + std::string(1, char(wParam));
    default:
        return {};
    }
}

} // namespace

// The X server's own input, made by its test extension as a user's hand
// would: the window system gets it as injected input, with the points where
// the program placed the window and the server's times (so two quick clicks
// make a double click), and the keys by the US layout.
TEST_F(XDisplay, ClicksAndKeysOnTheDisplayArriveAsInput)
{
    // Without CS_DBLCLKS the second press would arrive as another WM_LBUTTONDOWN and no double
    // click would be made.
    registerTestClass("TwDisplayClicks", CS_DBLCLKS, nullptr);
    HWND window = makeOf("TwDisplayClicks", "typed", WS_POPUP | WS_VISIBLE, 40, 50, 120, 80);
    SetActiveWindow(window);
    // Keys go to the window with the focus, so it is set before any are typed.
    SetFocus(window);
    std::vector<std::string> seen;
    handle(window, [&](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        std::string line = describeInput(message, wParam, lParam);
        if (!line.empty())
            seen.push_back(line);
        return std::nullopt;
    });
    // Empties the queue of what creation and activation left in it before the input begins.
    pump();

    ::Display* hand = XOpenDisplay(fName.c_str());
    // This is a second connection to the same server, separate from the presentation's, and plays
    // the part of the user.
    ASSERT_NE(hand, nullptr);
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(hand, &event, &error, &major, &minor)) {
        // GTEST_SKIP returns from the test at once, so the connection has to be closed before it.
        XCloseDisplay(hand);
        GTEST_SKIP() << "the virtual X server has no test extension";
    }
    // The points are on the screen. A WS_POPUP window without a border has its client area at its
    // own corner, 40,50, so 50,70 arrives as 10,20.
    XTestFakeMotionEvent(hand, 0, 50, 70, CurrentTime);
    for (int click = 0; click < 2; ++click) {
        XTestFakeButtonEvent(hand, 1, True, CurrentTime);
        XTestFakeButtonEvent(hand, 1, False, CurrentTime);
    }
    // Here 45,52 arrives as 5,2 in the button messages. WM_CONTEXTMENU, which the default
    // procedure makes from the release of the right button, carries the screen point and so shows
    // 45,52.
    XTestFakeMotionEvent(hand, 0, 45, 52, CurrentTime);
    XTestFakeButtonEvent(hand, 3, True, CurrentTime);
    XTestFakeButtonEvent(hand, 3, False, CurrentTime);
    // Key codes belong to the server's keyboard map, so they are looked up by symbol and not
    // written as numbers.
    KeyCode shift = XKeysymToKeycode(hand, XK_Shift_L);
    KeyCode a = XKeysymToKeycode(hand, XK_a);
    KeyCode left = XKeysymToKeycode(hand, XK_Left);
    // The same key is struck with and without Shift: WM_KEYDOWN is 65 both times, and the
    // difference shows in WM_CHAR, first A, then a.
    XTestFakeKeyEvent(hand, shift, True, CurrentTime);
    XTestFakeKeyEvent(hand, a, True, CurrentTime);
    XTestFakeKeyEvent(hand, a, False, CurrentTime);
    XTestFakeKeyEvent(hand, shift, False, CurrentTime);
    XTestFakeKeyEvent(hand, a, True, CurrentTime);
    XTestFakeKeyEvent(hand, a, False, CurrentTime);
    XTestFakeKeyEvent(hand, left, True, CurrentTime);
    XTestFakeKeyEvent(hand, left, False, CurrentTime);
    // XSync returns when the server has worked through all the requests, so closing the connection
    // next loses none of them.
    XSync(hand, False);
    XCloseDisplay(hand);

    // The release of the last key serves as the end mark: once it is seen, all the input before it
    // has arrived.
    const std::string last = "WM_KEYUP " + std::to_string(VK_LEFT);
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The input comes by way of the server at a time of its own, hence a loop with a deadline.
    // PeekMessage does not wait as GetMessage would, so the deadline is also looked at when
    // nothing comes. The test for empty stands first because back() must not be called on an empty
    // vector.
    while ((seen.empty() || seen.back() != last) && std::chrono::steady_clock::now() < until) {
        MSG msg;
        if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // WM_CHAR is made here from WM_KEYDOWN; without this call both character lines would
            // be missing.
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Shift (16) and Left (37) give key messages but no WM_CHAR.
    std::vector<std::string> expected {
        "WM_LBUTTONDOWN 10,20", "WM_LBUTTONUP 10,20", "WM_LBUTTONDBLCLK 10,20", "WM_LBUTTONUP 10,20",
        "WM_RBUTTONDOWN 5,2",   "WM_RBUTTONUP 5,2",   "WM_CONTEXTMENU 45,52",
        "WM_KEYDOWN 16",        "WM_KEYDOWN 65",      "WM_CHAR A",
        "WM_KEYUP 65",          "WM_KEYUP 16",        "WM_KEYDOWN 65",
        "WM_CHAR a",            "WM_KEYUP 65",        "WM_KEYDOWN 37",
        last,
    };
    EXPECT_EQ(seen, expected);
    DestroyWindow(window);
}

// With nothing scripted a menu is drawn on the display: a click on the row
// opens File's pop-up as a window of its own, a click on Open chooses it;
// then Alt, Down and Return choose New.
TEST_F(XDisplay, AMenuIsDrawnOnTheDisplayAndTakesClicksAndKeys)
{
    HMENU file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, 1, "&New");
    AppendMenu(file, MF_STRING, 2, "&Open");
    HMENU bar = CreateMenu();
    // With MF_POPUP the item number is the handle of the pop-up menu. The pop-up then belongs to
    // the bar, and the bar to the window after SetMenu, so neither is destroyed by hand.
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    std::vector<UINT> commands;
    bool popupShown = false;
    HWND window = make("menus", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 50, 240, 160);
    handle(window, [&](HWND self, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        switch (message) {
        case WM_INITMENUPOPUP:
            // This message comes before the pop-up is on the display. The check is therefore
            // posted, and runs when the menu's own loop gets round to dispatching it.
            PostMessage(self, WM_APP, 0, 0);
            break;
        case WM_APP: {
            HWND popup = FindWindow("TwMenuPopup", nullptr);
            // Once true the flag stays true, so a later opening by keyboard cannot undo what the
            // first one showed. The test of the handle keeps a null window out of the comparison.
            popupShown = popupShown || (popup && sameAsSurface(popup));
            return 0;
        }
        case WM_TIMER:
            // Should input be lost, the menu is closed rather than left waiting.
            for (int i = 0; i < 3; ++i) {
                twInjectKey(VK_ESCAPE, TRUE);
                twInjectKey(VK_ESCAPE, FALSE);
            }
            return 0;
        case WM_COMMAND:
            // The low word of wParam is the number of the chosen item: 1 for New, 2 for Open.
            commands.push_back(LOWORD(wParam));
            return 0;
        default:
            break;
        }
        return std::nullopt;
    });
    SetMenu(window, bar);
    SetActiveWindow(window);
    SetFocus(window);
    // An open menu runs its own message loop inside DispatchMessage, where the deadline of
    // pumpUntil is not looked at. This timer, after 10 seconds, is what ends a menu whose input
    // got lost; it goes on firing until it is killed at the end.
    SetTimer(window, 1, 10000, nullptr);
    pump();

    ::Display* hand = XOpenDisplay(fName.c_str());
    ASSERT_NE(hand, nullptr);
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(hand, &event, &error, &major, &minor)) {
        XCloseDisplay(hand);
        GTEST_SKIP() << "the virtual X server has no test extension";
    }
    // The count is the total of commands so far, not the number still to come: 1 after the mouse,
    // 2 after the keys. On a timeout it simply returns, and the comparison at the end fails.
    auto pumpUntil = [&](std::size_t count) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (commands.size() < count && std::chrono::steady_clock::now() < until) {
            MSG msg;
            if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
    };
    // The row lies below the frame (4) and the caption (19); File's pop-up
    // below the row (19), New and Open in it after its edge (3), 18 each.
    int rowY = 50 + 4 + 19 + 9;
    // The last 9 is half a row of 18, so the click falls on the middle of Open: 50 + 4 + 19 + 19 +
    // 3 + 18 + 9 = 122.
    int openY = 50 + 4 + 19 + 19 + 3 + 18 + 9;
    XTestFakeMotionEvent(hand, 0, 40 + 4 + 12, rowY, CurrentTime);
    XTestFakeButtonEvent(hand, 1, True, CurrentTime);
    XTestFakeButtonEvent(hand, 1, False, CurrentTime);
    XTestFakeMotionEvent(hand, 0, 40 + 4 + 20, openY, CurrentTime);
    XTestFakeButtonEvent(hand, 1, True, CurrentTime);
    XTestFakeButtonEvent(hand, 1, False, CurrentTime);
    XSync(hand, False);
    pumpUntil(1);
    EXPECT_TRUE(popupShown) << "the pop-up showed on the display what it drew";
    // Alt pressed and released alone enters the menu bar, Down opens File with its first item
    // selected, and Return chooses that item, New.
    for (KeySym key : { XK_Alt_L, XK_Down, XK_Return }) {
        KeyCode code = XKeysymToKeycode(hand, key);
        XTestFakeKeyEvent(hand, code, True, CurrentTime);
        XTestFakeKeyEvent(hand, code, False, CurrentTime);
    }
    XSync(hand, False);
    XCloseDisplay(hand);
    pumpUntil(2);
    // The extra parentheses keep the comma between the braces from splitting the macro's
    // arguments. Open was chosen first, with the mouse, so 2 stands before 1.
    EXPECT_EQ(commands, (std::vector<UINT> { 2, 1 }));
    EXPECT_EQ(FindWindow("TwMenuPopup", nullptr), nullptr);
    KillTimer(window, 1);
    DestroyWindow(window);
}

namespace {

// The X server CI started (TW_TEST_DISPLAY), else one of the test's own.
class CiDisplay : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // With true, start may take the server named in the environment; the false further down
        // insists on a server of the test's own.
        if (!fServer.start(true))
            GTEST_SKIP() << "no X server: TW_TEST_DISPLAY names none that answers and Xvfb could not be started";
        if (!twUseDisplay(fServer.name().c_str())) {
            // The shared server answered a moment ago but would not take the
            // presentation: a server of the test's own, so the check still
            // runs on a real one.
            std::fprintf(stderr, "the X server %s refused the presentation; starting one of the test's own\n",
                         fServer.name().c_str());
            // The same object is used for the second server, so it lets go of the first before it
            // starts again.
            fServer.stop();
            ASSERT_TRUE(fServer.start(false));
            ASSERT_TRUE(twUseDisplay(fServer.name().c_str()));
        }
    }

    void TearDown() override
    {
        twUseDisplay(nullptr);
        fServer.stop();
        WindowTest::TearDown();
    }

    VirtualXServer fServer;
};

// Gives the middle of a window in screen coordinates. These are also the display's, where windows
// stand at the place the program gave them, so the point can be clicked as it is.
POINT centreOf(HWND window)
{
    RECT rect {};
    GetWindowRect(window, &rect);
    return { (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2 };
}

} // namespace

// A frame with every control: the server shows its surface pixel for pixel,
// and a click in the edit, typing and a click on the button reach them.
TEST_F(CiDisplay, AFrameOfControlsShowsItsPixelsAndTakesAClickAndTyping)
{
    HWND frame = makeControlsFrame(kTestClass, 30, 30);
    bool pressed = false;
    handle(frame, [&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        // A control's WM_COMMAND carries its number in the low word and the notification in the
        // high word. Both are tested, since the edit reports its changes by the same message.
        if (message == WM_COMMAND && LOWORD(wParam) == kFrameButton && HIWORD(wParam) == BN_CLICKED)
            pressed = true;
        return std::nullopt;
    });
    pump();
    EXPECT_TRUE(sameAsSurface(frame)) << "the frame and its controls as drawn";

    XHand hand(fServer.name());
    if (!hand.ready()) {
        // FAIL returns from the test at once, so the frame is destroyed before it.
        DestroyWindow(frame);
        FAIL() << "the X server has no test extension";
    }
    HWND edit = GetDlgItem(frame, kFrameEdit);
    POINT inEdit = centreOf(edit);
    POINT onButton = centreOf(GetDlgItem(frame, kFrameButton));
    // The click comes first because it gives the edit the focus; without it the typed keys would
    // not go there.
    hand.click(inEdit.x, inEdit.y);
    hand.type("Hello");
    hand.click(onButton.x, onButton.y);
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    // The button click was sent last, so once it has arrived the typing before it has been taken
    // in too, and the text can be read without further waiting.
    while (!pressed && std::chrono::steady_clock::now() < until) {
        MSG msg;
        if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    EXPECT_TRUE(pressed) << "the click on the button";
    char typed[32] = {};
    GetWindowText(edit, typed, sizeof typed);
    EXPECT_STREQ(typed, "Hello");
    // Lets the paints still outstanding run before the display and the surface are compared.
    pump();
    EXPECT_TRUE(sameAsSurface(frame)) << "the typed text and the pressed button, shown";
    DestroyWindow(frame);
}
