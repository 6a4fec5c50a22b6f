// Placement: the non-client layout that AdjustWindowRectEx and WM_NCCALCSIZE
// share, the hit codes of that layout, placement records, maximised and
// minimised rectangles, coordinate conversions and windows found by point.
#include "wintest.hpp"

#include <platform/menu.hpp>

#include <vector>

namespace {

// No call of CreateMenu made this handle. Creating a window takes it and lays out a menu row,
// while SetMenu refuses it with ERROR_INVALID_MENU_HANDLE, so it serves where just the presence of
// a menu matters.
const HMENU kSomeMenu = reinterpret_cast<HMENU>(0x7000);

RECT moved(RECT rect, LONG dx, LONG dy)
{
    return RECT { rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy };
}

// GetClientRect answers relative to the client area itself, so its left and top are 0. The place
// on the screen comes from mapping the point 0,0 through ClientToScreen and shifting the rectangle
// by the result: a 200 by 100 client area with its origin at 300,200 gives 300,200-500,300.
RECT clientOnScreen(HWND window)
{
    RECT client {};
    GetClientRect(window, &client);
    POINT origin { 0, 0 };
    ClientToScreen(window, &origin);
    return moved(client, origin.x, origin.y);
}

} // namespace

using Placement = WindowTest;

// Runs the layout in both directions for each style: AdjustWindowRectEx grows a client area into a
// window rectangle, and a window made with that rectangle has to hand the same client area back.
TEST_F(Placement, AdjustWindowRectExAgreesWithTheClientAreaWindowsGet)
{
    struct Case {
        const char* what;
        DWORD style;
        DWORD exStyle;
        bool menu;
        const char* adjusted;  // of the client area 0,0-200,100
    };
    // The widths add up from parts. A sizing frame is 4 wide, a dialog or caption frame 3, a thin
    // border or static edge 1, a client edge 2; a caption row takes 19, a tool caption 15, a menu
    // row 19. "Overlapped, menu" has 4 + 19 + 19 = 42 above. In the last case the modal frame adds
    // nothing beside the sizing frame: 4 + 2 + 1 = 7 at the sides and 7 + 19 + 19 = 45 above.
    const Case cases[] = {
        { "plain pop-up", WS_POPUP, 0, false, "0,0-200,100" },
        { "thin border", WS_POPUP | WS_BORDER, 0, false, "-1,-1-201,101" },
        { "caption", WS_POPUP | WS_CAPTION, 0, false, "-3,-22-203,103" },
        { "dialog frame", WS_POPUP | WS_DLGFRAME, 0, false, "-3,-3-203,103" },
        { "modal frame", WS_POPUP, WS_EX_DLGMODALFRAME, false, "-3,-3-203,103" },
        { "sizing frame", WS_POPUP | WS_THICKFRAME, 0, false, "-4,-4-204,104" },
        { "overlapped", WS_OVERLAPPEDWINDOW, 0, false, "-4,-23-204,104" },
        { "overlapped, menu", WS_OVERLAPPEDWINDOW, 0, true, "-4,-42-204,104" },
        { "client edge", WS_POPUP | WS_BORDER, WS_EX_CLIENTEDGE, false, "-3,-3-203,103" },
        { "static edge", WS_POPUP, WS_EX_STATICEDGE, false, "-1,-1-201,101" },
        { "window edge adds nothing", WS_POPUP | WS_CAPTION, WS_EX_WINDOWEDGE, false, "-3,-22-203,103" },
        { "tool window", WS_POPUP | WS_CAPTION, WS_EX_TOOLWINDOW, false, "-3,-18-203,103" },
        { "every edge, menu", WS_OVERLAPPEDWINDOW, WS_EX_CLIENTEDGE | WS_EX_STATICEDGE | WS_EX_DLGMODALFRAME, true,
          "-7,-45-207,107" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RECT rect { 0, 0, 200, 100 };
        ASSERT_TRUE(AdjustWindowRectEx(&rect, c.style, c.menu, c.exStyle));
        EXPECT_EQ(text(rect), c.adjusted);
        // The client area started at 0,0, so shifting the outer rectangle by 300,200 must put the
        // client origin at exactly 300,200, whatever the frame's width.
        rect = moved(rect, 300, 200);
        HWND window = make(c.what, c.style, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                           nullptr, c.exStyle, c.menu ? kSomeMenu : nullptr);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(text(clientOnScreen(window)), "300,200-500,300") << "the client area the window got";
        // Shows that creation kept the rectangle it was given; otherwise a matching client area
        // could come from a changed outer size.
        EXPECT_EQ(text(rectOf(window)), text(rect));
        DestroyWindow(window);
    }

    // Scroll bars are part of the client area for AdjustWindowRectEx (as on
    // the original platform), not for WM_NCCALCSIZE.
    RECT rect { 0, 0, 200, 100 };
    AdjustWindowRectEx(&rect, WS_POPUP | WS_VSCROLL | WS_HSCROLL, FALSE, 0);
    EXPECT_EQ(text(rect), "0,0-200,100");
    HWND scrolled = make("scrolled", WS_POPUP | WS_VSCROLL | WS_HSCROLL, 0, 0, 200, 100);
    RECT client {};
    GetClientRect(scrolled, &client);
    // Each bar takes 16 from the client area: 200 - 16 = 184 and 100 - 16 = 84.
    EXPECT_EQ(text(client), "0,0-184,84");
}

TEST_F(Placement, HitCodesFollowTheLayout)
{
    HWND window = make("window", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE, 100, 100, 300, 200,
                       nullptr, 0, kSomeMenu);
    // An assertion, because the points below are picked from this layout. The window covers
    // 100,100-400,300; the client area starts at 100 + 4 and 100 + 4 + 19 + 19, and ends at 400 -
    // 4 - 16 and 300 - 4 - 16.
    ASSERT_EQ(text(clientOnScreen(window)), "104,142-380,280");
    struct Case {
        LONG x, y;
        LRESULT hit;
    };
    // Corner zones reach further along an edge than the frame is wide: 110,298 is 10 in from the
    // left and still HTBOTTOMLEFT. The point 377,110 lies in the gap between the maximise and
    // close buttons and counts as caption. Where the two bars meet, 390,290 is HTSIZE. Right and
    // bottom edges are exclusive, so 400,300 is already outside.
    const Case cases[] = {
        { 200, 200, HTCLIENT },     { 101, 101, HTTOPLEFT },     { 101, 200, HTLEFT },
        { 398, 200, HTRIGHT },      { 200, 101, HTTOP },         { 200, 298, HTBOTTOM },
        { 110, 298, HTBOTTOMLEFT }, { 398, 298, HTBOTTOMRIGHT }, { 398, 110, HTTOPRIGHT },
        { 200, 110, HTCAPTION },    { 110, 110, HTSYSMENU },     { 385, 110, HTCLOSE },
        { 365, 110, HTMAXBUTTON },  { 345, 110, HTMINBUTTON },   { 377, 110, HTCAPTION },
        { 200, 130, HTMENU },       { 390, 200, HTVSCROLL },     { 200, 290, HTHSCROLL },
        { 390, 290, HTSIZE },       { 50, 50, HTNOWHERE },       { 400, 300, HTNOWHERE },
    };
    for (const Case& c : cases)
        EXPECT_EQ(SendMessage(window, WM_NCHITTEST, 0, MAKELONG(c.x, c.y)), c.hit) << c.x << "," << c.y;

    HWND child = make("child", WS_CHILD | WS_BORDER | WS_VISIBLE, 10, 10, 50, 50, window);
    // The child's window rectangle on the screen is 114,152-164,202.
    EXPECT_EQ(SendMessage(child, WM_NCHITTEST, 0, MAKELONG(114, 160)), HTBORDER);
    // Six pixels in from the child's left edge, past its border of one pixel.
    EXPECT_EQ(SendMessage(child, WM_NCHITTEST, 0, MAKELONG(120, 160)), HTCLIENT);

    ShowWindow(window, SW_MINIMIZE);
    RECT iconic = rectOf(window);
    // Two pixels in from the corner. The restored window answers HTTOPLEFT that near its corner;
    // the minimised one has no sizing edge there and answers as caption.
    EXPECT_EQ(SendMessage(window, WM_NCHITTEST, 0, MAKELONG(iconic.left + 2, iconic.top + 2)), HTCAPTION);
}

TEST_F(Placement, PlacementRecordsFollowTheWindowsState)
{
    HWND window = make("window", WS_OVERLAPPEDWINDOW, 10, 20, 300, 200);
    WINDOWPLACEMENT placement {};
    ASSERT_TRUE(GetWindowPlacement(window, &placement));
    // The record went in with length 0, so GetWindowPlacement fills the field in and does not ask
    // for it to be set. SetWindowPlacement, further down, does check it.
    EXPECT_EQ(placement.length, 44u);
    EXPECT_EQ(placement.showCmd, UINT(SW_SHOWNORMAL)) << "hidden or not";
    EXPECT_EQ(text(placement.rcNormalPosition), "10,20-310,220");

    // The order matters: because the window was maximised when it was minimised, the record must
    // carry WPF_RESTORETOMAXIMIZED. The normal rectangle has to survive both changes.
    ShowWindow(window, SW_SHOWMAXIMIZED);
    ShowWindow(window, SW_SHOWMINIMIZED);
    ASSERT_TRUE(GetWindowPlacement(window, &placement));
    EXPECT_EQ(placement.showCmd, UINT(SW_SHOWMINIMIZED));
    EXPECT_EQ(placement.flags, WPF_RESTORETOMAXIMIZED);
    EXPECT_EQ(text(placement.rcNormalPosition), "10,20-310,220");
    EXPECT_EQ(placement.ptMinPosition.x, 0);
    // A minimised window is 24 high and goes to the bottom left of a screen 768 high: 768 - 24 =
    // 744.
    EXPECT_EQ(placement.ptMinPosition.y, 744);

    HWND other = make("other", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100);
    WINDOWPLACEMENT stored {};
    stored.length = sizeof stored;
    // With SW_HIDE the normal rectangle is applied at once, although the window stays hidden.
    stored.showCmd = SW_HIDE;
    stored.rcNormalPosition = RECT { 624, 50, 1024, 350 };
    ASSERT_TRUE(SetWindowPlacement(other, &stored));
    EXPECT_EQ(text(rectOf(other)), "624,50-1024,350") << "placed without being shown";
    EXPECT_FALSE(IsWindowVisible(other));
    // While the window is maximised its own rectangle says nothing about rcNormalPosition, so the
    // stored value is checked after SW_RESTORE.
    stored.showCmd = SW_SHOWMAXIMIZED;
    stored.rcNormalPosition = RECT { 5, 5, 205, 105 };
    ASSERT_TRUE(SetWindowPlacement(other, &stored));
    EXPECT_TRUE(IsZoomed(other));
    EXPECT_TRUE(IsWindowVisible(other));
    ShowWindow(other, SW_RESTORE);
    EXPECT_EQ(text(rectOf(other)), "5,5-205,105") << "the normal rectangle that was set";

    // The flag goes together with ptMinPosition: the window is expected at 300,400 and not at the
    // bottom left, with the minimised size of 160 by 24.
    stored.flags = WPF_SETMINPOSITION;
    stored.ptMinPosition = POINT { 300, 400 };
    stored.showCmd = SW_SHOWMINNOACTIVE;
    ASSERT_TRUE(SetWindowPlacement(other, &stored));
    EXPECT_EQ(text(rectOf(other)), "300,400-460,424");

    // The rest of the record is the one just accepted, so the refusal can come from the length
    // alone: 40 in place of 44.
    stored.length = 40;
    SetLastError(0);
    EXPECT_FALSE(SetWindowPlacement(other, &stored));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(Placement, TheMinMaxAnswerDecidesTheMaximisedAndTrackingSizes)
{
    // The handler answers WM_GETMINMAXINFO and leaves other messages to the default by returning
    // an empty optional. Its four values differ from each other, so each rectangle below tells
    // which of them was used.
    HWND window = makeWith(
        [](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            if (message != WM_GETMINMAXINFO)
                return std::nullopt;
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMaxSize = POINT { 500, 400 };
            info->ptMaxPosition = POINT { 10, 20 };
            info->ptMinTrackSize = POINT { 150, 100 };
            info->ptMaxTrackSize = POINT { 600, 450 };
            return 0;
        },
        "window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 50);
    // 100 by 50 was asked for and is raised to the minimum tracking size.
    EXPECT_EQ(text(rectOf(window)), "0,0-150,100") << "created within the tracking sizes";
    // 900 by 900 is cut to the maximum tracking size, 600 by 450. Maximising afterwards follows
    // ptMaxSize and ptMaxPosition instead: 10 + 500 and 20 + 400 give 510,420.
    SetWindowPos(window, nullptr, 0, 0, 900, 900, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(text(rectOf(window)), "0,0-600,450");
    ShowWindow(window, SW_MAXIMIZE);
    EXPECT_EQ(text(rectOf(window)), "10,20-510,420");
}

TEST_F(Placement, PointsMoveBetweenClientAreasAndTheScreen)
{
    // Borders of one pixel make a window's origin and its client origin differ, so mixing the two
    // up shows in the results. The client area of top starts at 101,51, so child is at 111,71; its
    // client area starts at 112,72, so inner is at 117,77.
    HWND top = make("top", WS_POPUP | WS_BORDER, 100, 50, 300, 300);
    HWND child = make("child", WS_CHILD | WS_BORDER, 10, 20, 100, 100, top);
    HWND inner = make("inner", WS_CHILD, 5, 5, 10, 10, child);
    EXPECT_EQ(text(rectOf(child)), "111,71-211,171");
    EXPECT_EQ(text(rectOf(inner)), "117,77-127,87");
    // Having no border, inner has its client origin at 117,77, so 1,2 becomes 118,79. Taking off
    // top's client origin, 101,51, leaves 17,28.
    POINT point { 1, 2 };
    ASSERT_TRUE(ClientToScreen(inner, &point));
    EXPECT_EQ(point.x, 118);
    EXPECT_EQ(point.y, 79);
    ASSERT_TRUE(ScreenToClient(top, &point));
    EXPECT_EQ(point.x, 17);
    EXPECT_EQ(point.y, 28);
    POINT points[2] = { { 0, 0 }, { 3, 4 } };
    // The result packs the shift, x in the low word and y in the high word: 117 - 101 = 16 and 77
    // - 51 = 26. The casts to SHORT keep the sign, which a shift to the left or upwards would
    // need.
    int offset = MapWindowPoints(inner, top, points, 2);
    EXPECT_EQ(static_cast<SHORT>(LOWORD(offset)), 16);
    EXPECT_EQ(static_cast<SHORT>(HIWORD(offset)), 26);
    EXPECT_EQ(points[1].x, 19);
    EXPECT_EQ(points[1].y, 30);
    DestroyWindow(inner);
    SetLastError(0);
    EXPECT_FALSE(ClientToScreen(inner, &point));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST_F(Placement, WindowsAreFoundByPointAboveToBelow)
{
    // The two pop-ups overlap in 100,100-200,200, and the later one is on top. On the screen child
    // covers 110,110-160,160, hidden 160,110-210,160 and disabled 110,160-160,210.
    HWND below = make("below", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200);
    HWND above = make("above", WS_POPUP | WS_VISIBLE, 100, 100, 200, 200);
    HWND child = make("child", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, above);
    HWND hidden = make("hidden", WS_CHILD, 60, 10, 50, 50, above);
    HWND disabled = make("disabled", WS_CHILD | WS_VISIBLE | WS_DISABLED, 10, 60, 50, 50, above);
    struct Case {
        LONG x, y;
        HWND found;
    };
    // At 170,115 the hidden child is passed over, at 115,170 the disabled one, and both times the
    // search ends at their parent. The point 250,50 lies right of one pop-up and over the top of
    // the other.
    const Case cases[] = {
        { 50, 50, below }, { 250, 250, above }, { 115, 115, child }, { 170, 115, above },
        { 115, 170, above }, { 250, 50, nullptr }, { 500, 500, nullptr },
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowFromPoint(POINT { c.x, c.y }), c.found) << c.x << "," << c.y;
    // ChildWindowFromPoint takes client coordinates and applies a looser rule than
    // WindowFromPoint: hidden and disabled children are found. A point on no child gives the
    // parent, and one outside the parent's client area gives null.
    EXPECT_EQ(ChildWindowFromPoint(above, POINT { 70, 20 }), hidden) << "hidden children count here";
    EXPECT_EQ(ChildWindowFromPoint(above, POINT { 20, 70 }), disabled);
    EXPECT_EQ(ChildWindowFromPoint(above, POINT { 150, 150 }), above);
    EXPECT_EQ(ChildWindowFromPoint(above, POINT { 250, 10 }), nullptr);
    // Before this, 150,150 belonged to child. Raising the lower pop-up covers the other one
    // together with its children.
    SetWindowPos(below, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(WindowFromPoint(POINT { 150, 150 }), below);
}

TEST_F(Placement, OwnedPopupsFollowTheirOwner)
{
    HWND owner = make("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
    HWND popup = make("popup", WS_POPUP | WS_VISIBLE, 10, 10, 50, 50, owner);
    // The hiding of an owned pop-up happens in the default handling of WM_SHOWWINDOW, so a window
    // that answers the message itself stays visible while its owner is minimised.
    HWND stubborn = makeWith(
        [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_SHOWWINDOW)
                return 0;  // handled here: the default procedure does not hide it
            return std::nullopt;
        },
        "stubborn", WS_POPUP | WS_VISIBLE, 20, 20, 50, 50, owner);
    startLog();
    ShowWindow(owner, SW_MINIMIZE);
    std::string shown = log();
    EXPECT_NE(shown.find("popup WM_SHOWWINDOW FALSE parentclosing"), std::string::npos) << shown;
    EXPECT_FALSE(IsWindowVisible(popup));
    EXPECT_TRUE(IsWindowVisible(stubborn));
    ShowWindow(owner, SW_RESTORE);
    EXPECT_TRUE(IsWindowVisible(popup)) << "back with its owner";
    // Hidden by its own call, not through the owner. ShowOwnedPopups(FALSE) then finds nothing to
    // hide on it, so the TRUE call must leave it hidden.
    ShowWindow(popup, SW_HIDE);
    ShowOwnedPopups(owner, FALSE);
    ShowOwnedPopups(owner, TRUE);
    EXPECT_FALSE(IsWindowVisible(popup)) << "showing brings back only what hiding hid";
}

TEST_F(Placement, AMenuTakesARowOfTheFrame)
{
    HWND window = make("window", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200);
    RECT before {};
    GetClientRect(window, &before);
    HMENU menu = CreateMenu();
    ASSERT_TRUE(SetMenu(window, menu));
    EXPECT_EQ(GetMenu(window), menu);
    RECT after {};
    GetClientRect(window, &after);
    // The window's size is unchanged, so the row for the menu comes out of the client area's
    // height.
    EXPECT_EQ(before.bottom - after.bottom, GetSystemMetrics(SM_CYMENU));
    HWND child = make("child", WS_CHILD, 0, 0, 10, 10, window);
    EXPECT_FALSE(SetMenu(child, menu)) << "a child has no menu";
    EXPECT_FALSE(SetMenu(window, kSomeMenu)) << "no such menu";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_MENU_HANDLE);
    // A refused SetMenu leaves the earlier menu in place.
    EXPECT_EQ(GetMenu(window), menu);
}
