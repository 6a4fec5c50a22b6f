// Top-level windows without a display: what a window's life leaves in the
// record, the z-order bands, refused calls and the screen's capabilities.
#include <platform/kernel.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

namespace {

// The window table is shared by the whole process, so it is cleared on both sides of a test:
// before, against leftovers from other tests, and after, to leave none behind.
class Windows : public ::testing::Test {
protected:
    void SetUp() override { twResetWindows(); }
    void TearDown() override { twResetWindows(); }

    // The lower-case class name also exercises the case-blind class comparison.
    static HWND popup(DWORD exStyle = 0)
    {
        return CreateWindowEx(exStyle, "static", "", WS_POPUP | WS_BORDER, 0, 0, 0, 0, nullptr,
                              nullptr, nullptr, nullptr);
    }

    // Finds destroyed windows too, since their records stay in the list. If there is none, the
    // test is marked as failed and goes on with an empty record.
    static TwWindowRecord recordOf(HWND window)
    {
        for (const TwWindowRecord& record : twLastWindows()) {
            if (record.window == window)
                return record;
        }
        ADD_FAILURE() << "no record of the window";
        return {};
    }
};

bool sameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace

TEST_F(Windows, LifeIsRecordedFromCreationToDestruction)
{
    HWND window = popup(WS_EX_TOOLWINDOW);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(IsWindow(window));
    TwWindowRecord made = recordOf(window);
    EXPECT_EQ(made.className, "static");
    EXPECT_EQ(made.style, WS_POPUP | WS_BORDER);
    EXPECT_EQ(made.exStyle, WS_EX_TOOLWINDOW);
    EXPECT_FALSE(made.visible);
    EXPECT_TRUE(sameRect(made.rect, { 0, 0, 0, 0 }));

    // With both SWP_NOMOVE and SWP_NOSIZE the zeros are ignored and only the z-order may change.
    ASSERT_TRUE(SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    EXPECT_TRUE(sameRect(recordOf(window).rect, { 0, 0, 0, 0 }));
    ASSERT_TRUE(SetWindowPos(window, nullptr, 10, 20, 30, 40, SWP_NOZORDER));
    // ShowWindow returns the earlier visibility, so false here means that the window was hidden,
    // not that the call failed.
    EXPECT_FALSE(ShowWindow(window, SW_SHOW));
    RECT rect {};
    ASSERT_TRUE(GetWindowRect(window, &rect));
    // Position 10, 20 and size 30 by 40 give the right edge 10 + 30 = 40 and the bottom edge 20 +
    // 40 = 60.
    EXPECT_TRUE(sameRect(rect, { 10, 20, 40, 60 }));
    EXPECT_TRUE(recordOf(window).visible);

    ASSERT_TRUE(DestroyWindow(window));
    EXPECT_FALSE(IsWindow(window));
    TwWindowRecord gone = recordOf(window);
    EXPECT_TRUE(gone.destroyed);
    EXPECT_FALSE(gone.visible);
    // A destroyed window has left the z-order, which the record shows as -1, while its last
    // rectangle is kept.
    EXPECT_EQ(gone.zOrder, -1);
    EXPECT_TRUE(sameRect(gone.rect, { 10, 20, 40, 60 }));

    // A stale handle names nothing, also after newer windows came.
    HWND next = popup();
    EXPECT_NE(next, window);
    EXPECT_FALSE(DestroyWindow(window));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST_F(Windows, TopmostWindowsStayAboveTheOthers)
{
    HWND a = popup();
    HWND b = popup();
    HWND top = popup(WS_EX_TOPMOST);
    // Each new window goes to the top of its own band, so the order is top, b, a.
    EXPECT_EQ(recordOf(top).zOrder, 0);
    EXPECT_EQ(recordOf(b).zOrder, 1);
    EXPECT_EQ(recordOf(a).zOrder, 2);

    // HWND_TOP lifts a over b but not over the topmost window: top, a, b.
    ASSERT_TRUE(SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    EXPECT_EQ(recordOf(top).zOrder, 0);
    EXPECT_EQ(recordOf(a).zOrder, 1);

    // Leaving the topmost band puts the window at the head of the ordinary ones. No topmost window
    // is left, so its place is still 0.
    ASSERT_TRUE(SetWindowPos(top, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    EXPECT_FALSE(recordOf(top).topmost);
    EXPECT_EQ(recordOf(top).zOrder, 0);
    // First b becomes topmost, giving b, top, a; then top sinks to the end, giving b, a, top.
    ASSERT_TRUE(SetWindowPos(b, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    ASSERT_TRUE(SetWindowPos(top, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    EXPECT_EQ(recordOf(b).zOrder, 0);
    EXPECT_EQ(recordOf(a).zOrder, 1);
    EXPECT_EQ(recordOf(top).zOrder, 2);
}

TEST_F(Windows, RefusedCallsSayWhy)
{
    struct Case {
        const char* className;
        HWND parent;
        DWORD error;
    };
    // Serves as the parent in the last case, where the class name is a known one, so that only the
    // parent can cause the refusal.
    HWND owner = popup();
    const Case cases[] = {
        { "NoSuchClass", nullptr, ERROR_CANNOT_FIND_WND_CLASS },
        { nullptr, nullptr, ERROR_CANNOT_FIND_WND_CLASS },
        { "STATIC", owner, ERROR_INVALID_PARAMETER },
    };
    for (const Case& c : cases) {
        // Clears the code left by the previous case, so the value checked comes from this call.
        SetLastError(0);
        EXPECT_EQ(CreateWindowEx(0, c.className, "", WS_POPUP, 0, 0, 1, 1, c.parent, nullptr,
                                 nullptr, nullptr),
                  nullptr);
        EXPECT_EQ(GetLastError(), c.error) << (c.className ? c.className : "(null)");
    }
    HWND bogus = reinterpret_cast<HWND>(0x1234);
    EXPECT_FALSE(SetWindowPos(bogus, HWND_TOP, 0, 0, 0, 0, 0));
    EXPECT_FALSE(ShowWindow(bogus, SW_SHOW));
    EXPECT_EQ(GetDC(bogus), nullptr);
    // Only the owner is listed: refused creations leave no record.
    EXPECT_EQ(twLastWindows().size(), 1u);
}

TEST_F(Windows, TheScreenHasFixedMetricsAndASettableDepth)
{
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
    // The maximized size adds a frame of 4 on both sides: 1024 + 8 = 1032, and 776 for the height.
    EXPECT_EQ(GetSystemMetrics(SM_CXMAXIMIZED), 1032);
    EXPECT_EQ(GetSystemMetrics(SM_CYMAXIMIZED), 776);
    EXPECT_EQ(GetSystemMetrics(9999), 0);

    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 32);
    twSetScreenBitsPerPixel(8);
    // The same context reports the new depth, so the value is read at the time of the call and not
    // fixed by GetDC.
    EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 8);
    EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 1024);
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
    // A reset also brings the depth back to 32, which keeps the change out of later tests.
    twResetWindows();
    EXPECT_EQ(GetDeviceCaps(GetDC(nullptr), BITSPIXEL), 32);
}
