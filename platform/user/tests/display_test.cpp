// The presentation on an X display, under a virtual X server of its own
// (Xvfb): a window shows what its surface holds, follows its place and
// visibility, and shows the cursor. Skipped where Xvfb is not installed.
#include "wintest.hpp"

#include <platform/gdi.hpp>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace {

class Display : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        std::string fd = std::to_string(pipeEnds[1]);
        const char* argv[] = { "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                               nullptr };
        fServer = fork();
        ASSERT_GE(fServer, 0);
        if (fServer == 0) {
            // The server goes with the test, however the test ends.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(pipeEnds[0]);
            execvp("Xvfb", const_cast<char* const*>(argv));
            _exit(127);
        }
        close(pipeEnds[1]);
        // The server writes its display number once it listens.
        std::string number;
        pollfd ready { pipeEnds[0], POLLIN, 0 };
        char c = 0;
        while (poll(&ready, 1, 20000) == 1 && read(pipeEnds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(pipeEnds[0]);
        if (number.empty())
            GTEST_SKIP() << "no virtual X server (Xvfb) could be started";
        ASSERT_TRUE(twUseDisplay((":" + number).c_str()));
    }

    void TearDown() override
    {
        twUseDisplay(nullptr);
        if (fServer > 0) {
            kill(fServer, SIGTERM);
            waitpid(fServer, nullptr, 0);
        }
        WindowTest::TearDown();
    }

    pid_t fServer { -1 };
};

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

TEST_F(Display, AWindowShowsWhatItDrawsWhereItIsAndWhileItIsVisible)
{
    HWND window = make("shown", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 30, 160, 100);
    pump();
    EXPECT_TRUE(sameAsSurface(window)) << "the frame and background as painted";
    HDC dc = GetDC(window);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT area { 10, 10, 60, 40 };
    FillRect(dc, &area, red);
    DeleteObject(red);
    ReleaseDC(window, dc);
    EXPECT_TRUE(sameAsSurface(window)) << "what was drawn shows once the context is released";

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
    SetParent(adopted, window);
    EXPECT_FALSE(twDisplayedPixels(adopted, &width, &height, &shown)) << "a child is shown in its parent";
    SetParent(adopted, nullptr);
    EXPECT_TRUE(twDisplayedPixels(adopted, &width, &height, &shown)) << "a top-level window again";
    DestroyWindow(window);
    EXPECT_FALSE(twDisplayedPixels(window, &width, &height, &shown));
}

TEST_F(Display, TheCursorIsShownOverTheWindows)
{
    HWND window = make("shown", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
    HCURSOR cross = LoadCursor(nullptr, IDC_CROSS);
    SetCursor(cross);
    EXPECT_EQ(twDisplayedCursor(), cross);
    SetCursor(nullptr);
    EXPECT_EQ(twDisplayedCursor(), nullptr);
    HWND later = make("later", WS_POPUP | WS_VISIBLE, 60, 0, 50, 50);
    EXPECT_TRUE(sameAsSurface(later)) << "a window made after the cursor was set is shown too";
    DestroyWindow(window);
}
