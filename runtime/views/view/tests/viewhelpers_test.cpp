// How a view's bounds lie against a rubber band, and style bits set and
// cleared on a window and its class.
#include <view.hpp>
#include <viewhelpers.hpp>

#include <gtest/gtest.h>

namespace {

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
    kelSetClassStyle(window, true, CS_DBLCLKS);
    EXPECT_TRUE(GetClassLong(window, GCL_STYLE) & CS_DBLCLKS);
    kelSetClassStyle(window, false, CS_DBLCLKS);
    EXPECT_FALSE(GetClassLong(window, GCL_STYLE) & CS_DBLCLKS);
    kelSetWindowStyle(window, true, WS_BORDER);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLong(window, GWL_STYLE)) & (WS_POPUP | WS_BORDER), WS_POPUP | WS_BORDER);
    kelSetWindowStyle(window, false, WS_BORDER);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLong(window, GWL_STYLE)) & (WS_POPUP | WS_BORDER), WS_POPUP);
    twResetWindows();
}

} // namespace
