// The splash screen of a library that carries splash bitmaps: the bitmap for
// the screen's depth in a bordered pop-up, centred and painted from its
// memory context (compared with golden pictures, which TW_REGENERATE_GOLDEN=1
// rewrites), kept in front while the program is active, and everything it
// made taken down again.
#include "kelsplash.hpp"

#include <platform/gdi.hpp>
#include <platform/kernel.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Gives each test a runtime directory of its own, freshly reset windows and the loaded fixture
// library whose bitmaps the splash shows. Teardown runs the other way: the splash goes first, then
// the windows, then the library and last the directory.
class SplashScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A writable array, because mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/tw-splash-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        fDirectory = pattern;
        setenv("TW_RUNTIME_DIR", fDirectory.c_str(), 1);
        twUseDisplay(nullptr);
        twResetWindows();
        fModule = LoadLibrary(CORE_SPLASH_FIXTURE_PATH);
        ASSERT_NE(fModule, nullptr);
    }

    void TearDown() override
    {
        kelKillSplash();
        twResetWindows();
        FreeLibrary(fModule);
        unsetenv("TW_RUNTIME_DIR");
        std::filesystem::remove_all(fDirectory);
    }

    // Found by its empty title: the other Static windows in these tests carry a title, so they are
    // not taken for the splash.
    static HWND splash() { return FindWindow("Static", ""); }

    static void pump()
    {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    }

    std::string fDirectory;
    HMODULE fModule { nullptr };
};

// With TW_REGENERATE_GOLDEN set to 1 the picture is written and nothing is compared. A failed
// ASSERT leaves only this helper; the calling test goes on.
void expectMatchesGolden(HWND window, const std::string& name)
{
    std::string path = std::string(TW_CORE_TEST_DATA) + "/" + name + ".png";
    const char* regenerate = std::getenv("TW_REGENERATE_GOLDEN");
    if (regenerate && std::string(regenerate) == "1") {
        ASSERT_TRUE(twWriteWindowPng(window, path.c_str())) << path;
        return;
    }
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> shown;
    ASSERT_TRUE(twWindowPixels(window, &width, &height, &shown));
    int goldenWidth = 0;
    int goldenHeight = 0;
    std::vector<std::uint32_t> golden;
    ASSERT_TRUE(twReadPng(path.c_str(), &goldenWidth, &goldenHeight, &golden))
        << path << " is missing: run the test with TW_REGENERATE_GOLDEN=1 and review the picture";
    // The sizes are compared as well, since pictures of 60 x 36 and 36 x 60 hold equally many
    // pixels.
    if (width == goldenWidth && height == goldenHeight && shown == golden)
        return;
    // Kept outside the test's own directory, which TearDown deletes, so the picture can still be
    // looked at after a failure.
    std::string kept = (std::filesystem::temp_directory_path() / (name + ".drawn.png")).string();
    twWriteWindowPng(window, kept.c_str());
    ADD_FAILURE() << name << ": the splash differs from its golden picture; drawn: " << kept;
}

bool isSplashMessage(const TwRecordedMessage& record, HWND window, UINT message)
{
    return record.hwnd == window && record.message == message;
}

} // namespace

TEST_F(SplashScreen, ShowsTheBitmapForTheScreensDepthCentredInABorderedPopUp)
{
    struct Case {
        int bitsPerPixel;
        const char* golden;
        SIZE bitmap;
    };
    // Depths 32 and 16 share the larger bitmap and its golden picture; depth 8 gets the smaller
    // one.
    const Case cases[] = {
        { 32, "splash", { 60, 36 } },
        { 16, "splash", { 60, 36 } },
        { 8, "splash16", { 40, 24 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bitsPerPixel);
        // Set before the splash is shown, because the bitmap is chosen for the depth found at that
        // time.
        twSetScreenBitsPerPixel(c.bitsPerPixel);
        ASSERT_TRUE(kelShowSplash(fModule));
        HWND window = splash();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(IsWindowVisible(window));
        EXPECT_EQ(GetWindowLong(window, GWL_STYLE) & (WS_POPUP | WS_BORDER), LONG(WS_POPUP | WS_BORDER));
        EXPECT_TRUE(GetWindowLong(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
        // Centred on the maximised area (the new shell's), one pixel of
        // border around the bitmap.
        RECT rect {};
        GetWindowRect(window, &rect);
        // The border adds one pixel on each side: the 60 x 36 bitmap needs a window of 62 x 38.
        LONG width = c.bitmap.cx + 2;
        LONG height = c.bitmap.cy + 2;
        EXPECT_EQ(rect.left, (GetSystemMetrics(SM_CXMAXIMIZED) - width) / 2);
        EXPECT_EQ(rect.top, (GetSystemMetrics(SM_CYMAXIMIZED) - height) / 2);
        EXPECT_EQ(rect.right - rect.left, width);
        EXPECT_EQ(rect.bottom - rect.top, height);
        // No message has been pumped yet, so an empty update region means that showing the splash
        // also painted it.
        EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE)) << "painted at once";
        expectMatchesGolden(window, c.golden);
        // Taken down in each round, so that the next one shows a new splash for its own depth.
        kelKillSplash();
    }
}

TEST_F(SplashScreen, PaintsFromItsMemoryContextAndNeverErases)
{
    ASSERT_TRUE(kelShowSplash(fModule));
    HWND window = splash();
    HDC dc = GetDC(window);
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    RECT all { 0, 0, 100, 100 };
    // The fill covers the whole client area and leaves a black picture that an erase or a repaint
    // would visibly change.
    FillRect(dc, &all, black);
    EXPECT_EQ(SendMessage(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 1);
    EXPECT_EQ(GetPixel(dc, 30, 20), RGB(0, 0, 0)) << "answered as erased, nothing erased";
    ReleaseDC(window, dc);
    // Asks for an erase along with the repaint. The match with the golden picture then shows that
    // painting covers all of the black.
    InvalidateRect(window, nullptr, TRUE);
    pump();
    expectMatchesGolden(window, "splash");
}

TEST_F(SplashScreen, StaysInFrontWhileTheProgramIsActive)
{
    // A fixed mark in the window order: whatever follows it directly is the frontmost of the
    // ordinary windows.
    HWND topmost = CreateWindowEx(WS_EX_TOPMOST, "Static", "topmost", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr,
                                  nullptr, nullptr, nullptr);
    ASSERT_TRUE(kelShowSplash(fModule));
    HWND window = splash();
    HWND other = CreateWindowEx(0, "Static", "other", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                nullptr);
    ASSERT_NE(other, nullptr);
    // The splash starts out behind the other window, so finding it in front later proves that it
    // was moved.
    ASSERT_EQ(GetWindow(topmost, GW_HWNDNEXT), other) << "the window made last is in front";

    twRecordMessages(true);
    // Recording starts just before the switch and no messages are pumped, so a recorded WM_PAINT
    // was sent during the switch itself.
    twActivateOtherApplication();
    std::vector<TwRecordedMessage> seen = twTakeRecordedMessages();
    EXPECT_EQ(GetWindow(topmost, GW_HWNDNEXT), window) << "behind the topmost windows, before the others";
    int paints = 0;
    for (const TwRecordedMessage& record : seen)
        paints += isSplashMessage(record, window, WM_PAINT) ? 1 : 0;
    EXPECT_EQ(paints, 1) << "redrawn at once";

    // Activating the other window would normally bring it to the front; the splash has to end up
    // above it all the same.
    SetActiveWindow(other);
    EXPECT_EQ(GetWindow(topmost, GW_HWNDNEXT), window) << "the program active again: the splash on top";
    twRecordMessages(false);
}

TEST_F(SplashScreen, GoesWithEverythingItMade)
{
    int objects = twLiveGdiObjectCount();
    ASSERT_TRUE(kelShowSplash(fModule));
    HWND window = splash();
    ASSERT_NE(window, nullptr);
    // Shows that the splash does hold GDI objects; without this the equal counts after
    // kelKillSplash would prove nothing.
    EXPECT_GT(twLiveGdiObjectCount(), objects);
    kelKillSplash();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(twLiveGdiObjectCount(), objects) << "the bitmap and both contexts went";
    // Taking down a splash that is already gone must do no harm and must not prevent a new one.
    kelKillSplash();
    EXPECT_TRUE(kelShowSplash(fModule)) << "shown again on request";
}
