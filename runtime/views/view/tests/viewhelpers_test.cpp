// How a view's bounds lie against a rubber band, and style bits set and
// cleared on a window and its class.
#include <view.hpp>
#include <viewhelpers.hpp>

#include <platform/controls.hpp>

#include <gtest/gtest.h>

namespace {

// The codes are 1 for bounds wholly inside the area, 2 for bounds that meet it in part and 0 for
// bounds apart from it. Edges are inclusive: { 0, 0, 10, 10 } meets the area in the corner point
// (10, 10) and gives 2, while a top of 51 is one past the bottom of 50 and gives 0.
TEST(ViewHelpers, BoundsAreClassifiedInsideOverlappingOrApart)
{
    struct Case {
        KelRect bounds;
        short expected;
    };
    const KelRect area(10, 10, 50, 50);
    const Case cases[] = {
        { { 10, 10, 50, 50 }, 1 }, { { 20, 20, 30, 30 }, 1 }, { { 40, 20, 60, 30 }, 2 },
        { { 0, 0, 10, 10 }, 2 },   { { 60, 20, 70, 30 }, 0 }, { { 20, 51, 30, 60 }, 0 },
    };
    for (const Case& c : cases) {
        // Names the failing row by its corner: bounds starting at (40, 20) are reported as 4020.
        SCOPED_TRACE(c.bounds.left * 100 + c.bounds.top);
        KelView view;
        view.setBoundsValue(c.bounds);
        EXPECT_EQ(kelClassifyBoundsInRect(&view, area), c.expected);
    }
}

TEST(ViewHelpers, StyleBitsAreSetAndClearedLeavingTheOthers)
{
    twResetWindows();
    WNDCLASS wc {};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "ViewsHelpersTest";
    RegisterClass(&wc);
    HWND window = CreateWindowEx(0, "ViewsHelpersTest", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    // CS_DBLCLKS belongs to the window class, so it is read back with GetClassLong and not from
    // the window's own style.
    kelSetClassStyle(window, true, CS_DBLCLKS);
    EXPECT_TRUE(GetClassLong(window, GCL_STYLE) & CS_DBLCLKS);
    kelSetClassStyle(window, false, CS_DBLCLKS);
    EXPECT_FALSE(GetClassLong(window, GCL_STYLE) & CS_DBLCLKS);
    kelSetWindowStyle(window, true, WS_BORDER);
    // WS_POPUP is the top bit of the style, so the signed LONG is made a DWORD before comparing.
    // The mask leaves out bits that the system adds by itself.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLong(window, GWL_STYLE)) & (WS_POPUP | WS_BORDER), WS_POPUP | WS_BORDER);
    kelSetWindowStyle(window, false, WS_BORDER);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLong(window, GWL_STYLE)) & (WS_POPUP | WS_BORDER), WS_POPUP);
    twResetWindows();
}

} // namespace

namespace {

// Results are copied out because the windows they were read from are gone before the test checks
// them.
struct ScrollState {
    bool horizontalShown, horizontalHidden, verticalShown, verticalHidden;
    int horizontalMax, horizontalPos, verticalMax, verticalPos;
};

// A container with its own 100 x 80 window and one child at `child`.
ScrollState scrollBarsFor(KelRect child, bool childShown = true)
{
    twResetWindows();
    WNDCLASS wc {};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "ViewsScrollTest";
    RegisterClass(&wc);
    HWND window = CreateWindowEx(0, "ViewsScrollTest", "", WS_POPUP, 0, 0, 100, 80, nullptr, nullptr, nullptr, nullptr);
    CWnd wnd;
    wnd.Attach(window);
    KelContainer container;
    // Without border, margin and border height the whole 100 x 80 window is client area, so a
    // child's bounds compare with it directly.
    container.borderIsShowing(false);
    container.marginIsShowing(false);
    container.isOwnWindow(true);
    container.setCWnd(&wnd);
    container.setBoundsValue({ 0, 0, 100, 80 });
    container.borderHeightIsShowing(false);
    container.showView();
    KelView view;
    view.setBoundsValue(child);
    container.insertChild(&view);
    if (childShown)
        view.showView();
    ScrollState s {};
    updateContainerScrollBars(&container, s.horizontalShown, s.horizontalHidden, s.verticalShown, s.verticalHidden);
    int minimum = 0;
    GetScrollRange(window, SB_HORZ, &minimum, &s.horizontalMax);
    GetScrollRange(window, SB_VERT, &minimum, &s.verticalMax);
    s.horizontalPos = GetScrollPos(window, SB_HORZ);
    s.verticalPos = GetScrollPos(window, SB_VERT);
    // The view, the container and the CWnd are locals, so each tie between them and to the window
    // is undone before they go out of scope.
    container.deleteChild(&view);
    container.setCWnd(nullptr);
    wnd.Detach();
    twResetWindows();
    return s;
}

} // namespace

TEST(ViewHelpers, ScrollBarsFollowWhereTheChildrenStickOutOfTheClientArea)
{
    const ScrollState fits = scrollBarsFor({ 0, 0, 100, 80 });
    EXPECT_TRUE(fits.horizontalHidden && fits.verticalHidden) << "touching the edges fits";
    EXPECT_FALSE(fits.horizontalShown || fits.verticalShown);

    const ScrollState hidden = scrollBarsFor({ 0, 0, 300, 300 }, false);
    EXPECT_TRUE(hidden.horizontalHidden && hidden.verticalHidden) << "a hidden child does not count";

    // 10 before the left edge and 30 past the right, nothing off vertically.
    const ScrollState wide = scrollBarsFor({ -10, 0, 130, 80 });
    EXPECT_TRUE(wide.horizontalShown && wide.verticalHidden);
    // The range is all that sticks out, 10 + 30, and the position is the part before the left
    // edge.
    EXPECT_EQ(wide.horizontalMax, 40);
    EXPECT_EQ(wide.horizontalPos, 10);

    // Both: each range grows by the other bar's thickness.
    const ScrollState both = scrollBarsFor({ 0, -5, 101, 100 });
    EXPECT_TRUE(both.horizontalShown && both.verticalShown);
    EXPECT_EQ(both.horizontalMax, 1 + GetSystemMetrics(SM_CXVSCROLL));
    // 5 above the top and 100 - 80 = 20 below the bottom make 25, and the horizontal bar hides a
    // further strip.
    EXPECT_EQ(both.verticalMax, 25 + GetSystemMetrics(SM_CXHSCROLL));
    EXPECT_EQ(both.verticalPos, 5);
}

namespace {

// A window object whose pre-create step adds a client edge (or refuses),
// and which counts its clean-ups.
class EdgedWnd : public CWnd {
public:
    BOOL addEdge(CREATESTRUCT& cs)
    {
        // WS_EX_TOOLWINDOW is the control: it shows that other changes made in this step are kept,
        // while the client edge goes back to what the caller asked for.
        cs.dwExStyle |= WS_EX_CLIENTEDGE | WS_EX_TOOLWINDOW;
        if (!cs.lpszClass)
            cs.lpszClass = "ViewsCreateTest";
        return fAccept;
    }
    void cleanUp() { ++fCleanUps; }
    bool fAccept { true };
    int fCleanUps { 0 };
};

int create(EdgedWnd& wnd, DWORD exStyle)
{
    // The casts turn EdgedWnd members into the member pointer types of KelView, which is valid
    // because the object passed really is an EdgedWnd.
    return KelView::kelCreateCWnd(&wnd, static_cast<KelView::PreCreateMember>(&EdgedWnd::addEdge),
                                  static_cast<KelView::CleanUpMember>(&EdgedWnd::cleanUp), exStyle, nullptr, "", WS_POPUP,
                                  0, 0, 10, 10, nullptr, nullptr, nullptr);
}

} // namespace

TEST(ViewHelpers, AViewsWindowIsMadeAttachedWithTheClientEdgeAsTheCallerGaveIt)
{
    twResetWindows();
    WNDCLASS wc {};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "ViewsCreateTest";
    RegisterClass(&wc);
    struct Case {
        DWORD given;
        // The step adds both bits in both rows; with 0 given, the client edge must be gone again
        // from the finished window.
        DWORD expected;
    } cases[] = { { 0, WS_EX_TOOLWINDOW }, { WS_EX_CLIENTEDGE, WS_EX_CLIENTEDGE | WS_EX_TOOLWINDOW } };
    for (const Case& c : cases) {
        EdgedWnd wnd;
        ASSERT_EQ(create(wnd, c.given), 1);
        ASSERT_NE(wnd.GetSafeHwnd(), nullptr) << "attached while it was made";
        EXPECT_EQ(static_cast<DWORD>(GetWindowLong(wnd.GetSafeHwnd(), GWL_EXSTYLE)) & (WS_EX_CLIENTEDGE | WS_EX_TOOLWINDOW),
                  c.expected);
        EXPECT_EQ(wnd.fCleanUps, 0);
        wnd.DestroyWindow();
    }

    EdgedWnd refused;
    refused.fAccept = false;
    EXPECT_EQ(create(refused, 0), 0);
    // A refusal runs the clean-up exactly once and leaves no handle attached.
    EXPECT_EQ(refused.fCleanUps, 1);
    EXPECT_EQ(refused.GetSafeHwnd(), nullptr);
    twResetWindows();
}
