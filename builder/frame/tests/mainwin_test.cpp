// The builder's main window started headless: the maximised MDI frame with
// its toolbars, the three tool windows at their places (drawn together as
// the screen shows them), closing and showing a tool window again, closing
// during exit, and the styles the main window takes while minimised.
#include "tests/fixtures/projfixtures.hpp"

#include "connections/dialogel.hpp"
#include "frame/bldframe.hpp"

#include <client.hpp>
#include <ctrlbar.hpp>
#include <mdifrm.hpp>
#include <shell.hpp>
#include <statusbar.hpp>
#include <style.hpp>
#include <viewhooks.hpp>
#include <viewsapp.hpp>

#include <platform/gdi.hpp>
#include <platform/registry.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <memory>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace projtesting;

// The views tests' comparison of golden pictures, compiled into the tests
// (builder/design/tests/data).
void expectViewsGolden(HBITMAP bitmap, const std::string& name);

namespace {

// What the start showed in message boxes.
std::string messages()
{
    std::string all;
    for (const auto& box : twLastMessageBoxes())
        all += box.caption + ": " + box.text + "\n";
    return all;
}

// The application's loop: its own messages (a shell's close) first.
void pumpMessages()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        LRESULT result = 0;
        if (kelPreTranslateAppMessage(result, msg.message, msg.wParam, msg.lParam))
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

RECT windowRect(HWND window)
{
    RECT rect {};
    GetWindowRect(window, &rect);
    return rect;
}

bool sameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string rectText(const RECT& r)
{
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", "
        + std::to_string(r.bottom) + ")";
}

// The windows drawn over one another at their places on the screen, the
// first lowest: what a user sees of them.
HBITMAP screenOf(const std::vector<HWND>& windows)
{
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    std::vector<std::uint32_t> screen(std::size_t(width) * std::size_t(height), 0x808080u);
    for (HWND window : windows) {
        int w = 0;
        int h = 0;
        std::vector<std::uint32_t> pixels;
        if (!twWindowPixels(window, &w, &h, &pixels))
            continue;
        const RECT at = windowRect(window);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const int sx = at.left + x;
                const int sy = at.top + y;
                if (sx >= 0 && sy >= 0 && sx < width && sy < height)
                    screen[std::size_t(sy) * std::size_t(width) + std::size_t(sx)] = pixels[std::size_t(y) * std::size_t(w) + std::size_t(x)];
            }
        }
    }
    return CreateBitmap(width, height, 1, 32, screen.data());
}

// The frame with its toolbars and windows as the application starts it.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        twResetWindows();
        twResetMessageBoxes();
        twSetFontRendering(TW_FONTS_BUILTIN);
        KelStyle::deleteStyleList();
        KelStyle::initializeStyleList();
        KelStyle::updateSystemStyle();
        fOwnClient = !KelClient::localClient();
        if (fOwnClient)
            KelClient::initLocalClient();
        fCurrent = std::make_unique<KelCurrentClientSwitch>(KelClient::localClient());
        fScope = std::make_unique<FrameScope>();
        KelFramework::fMainFrame = &frame();
        frame().initToolbar();
        frame().editFramework();
        pumpMessages();
    }
    void TearDown() override
    {
        closeWindows();
        frame().fToolbarTool.fToolbarList.removeAll();
        KelFramework::fMainFrame = nullptr;
        fScope.reset();
        fCurrent.reset();
        if (fOwnClient)
            KelClient::exitLocalClient();
        KelStyle::deleteStyleList();
        twResetWindows();
        twResetMessageBoxes();
    }

    // The tool windows and the main window closed as at exit.
    void closeWindows()
    {
        frame().fExiting = true;
        for (KelRef<KelShell>* shell : { &frame().fProjectWindowShell, &frame().fPropertySheetShell,
                                         &frame().fDependencyShell }) {
            if (*shell)
                KelShell::closeShell(*shell, kelCloseAsShell);
            *shell = nullptr;
        }
        if (KelRef<KelDialog> main = frame().fMainDialog) {
            main->removeCallbacks();
            main->close(kelCloseCancel);
        }
        frame().fMainDialog = nullptr;
        frame().fFrameworkDialog = nullptr;
        pumpMessages();
    }

    KelBuilderFramework& frame() { return fScope->fFrame; }
    static HWND windowOf(KelShell* shell) { return shell ? shell->getHWND() : nullptr; }
    HWND mainWindow() { return windowOf(frame().mainShell()); }

    SettingsScope fSettings;
    bool fOwnClient { false };
    std::unique_ptr<KelCurrentClientSwitch> fCurrent;
    std::unique_ptr<FrameScope> fScope;
};

} // namespace

// The main window fills the screen as an MDI frame with the builder's menu;
// the Standard, Geometry and Style toolbars are docked and shown and Pixel
// Layout is hidden; the property sheet and the project window stand at their
// places over it and the dependencies window is made hidden.
TEST_F(MainWindow, OpensMaximisedWithItsToolbarsAndToolWindows)
{
    EXPECT_EQ(messages(), "") << "every window and bar is built from its description";
    KelShell* shell = frame().mainShell();
    ASSERT_NE(shell, nullptr);
    EXPECT_NE(dynamic_cast<KelMDIFrameView*>(shell), nullptr);
    EXPECT_EQ(frame().getFrameworkDialog(), static_cast<KelDialog*>(frame().fMainDialog));
    HWND main = mainWindow();
    ASSERT_TRUE(main);
    EXPECT_TRUE(IsZoomed(main));
    EXPECT_NE(GetMenu(main), nullptr);

    struct Bar {
        const char* name;
        unsigned id;
        bool shown;
    };
    const Bar bars[] = { { "Standard", 1, true }, { "Pixel Layout", 4, false }, { "Geometry", 2, true },
                         { "Style", 3, true } };
    KelArray<KelToolbarObject>& toolbars = frame().fToolbarTool.fToolbarList;
    ASSERT_EQ(toolbars.length(), long(std::size(bars)));
    for (long i = 0; i < toolbars.length(); ++i) {
        const Bar& expected = bars[i];
        SCOPED_TRACE(expected.name);
        KelToolbarObject* toolbar = toolbars[i];
        EXPECT_EQ(std::string(static_cast<const char*>(toolbar->fToolbarName)), expected.name);
        EXPECT_EQ(toolbar->fDockID, expected.id);
        EXPECT_EQ(static_cast<unsigned long>(toolbar->fAlignStyle), 8192ul);
        EXPECT_EQ(static_cast<unsigned long>(toolbar->fSizeStyle), 4ul);
        KelControlBarView* bar = toolbar->getControlBar();
        ASSERT_NE(bar, nullptr) << "its bar is built";
        EXPECT_EQ(IsWindowVisible(bar->m_hWnd) != FALSE, expected.shown);
    }

    HWND sheet = windowOf(frame().fPropertySheetShell);
    HWND project = windowOf(frame().fProjectWindowShell);
    HWND dependencies = windowOf(frame().fDependencyShell);
    ASSERT_TRUE(sheet && project && dependencies);
    EXPECT_TRUE(IsWindowVisible(sheet));
    EXPECT_TRUE(IsWindowVisible(project));
    EXPECT_FALSE(IsWindowVisible(dependencies)) << "made hidden";
    for (HWND tool : { sheet, project, dependencies })
        EXPECT_EQ(GetWindow(tool, GW_OWNER), main) << "a tool window of the main window";

    // The MDI client fills the main window's client area between the docked
    // bars and the status bar: no strip of the frame's background is left.
    auto* mdi = dynamic_cast<KelMDIFrameView*>(shell);
    ASSERT_NE(mdi, nullptr);
    HWND client = mdi->m_hWndMDIClient;
    ASSERT_TRUE(client);
    RECT area {};
    GetClientRect(main, &area);
    RECT placed {};
    GetWindowRect(client, &placed);
    MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.left, area.left);
    EXPECT_EQ(placed.right, area.right);
    KelStatusBar* status = shell->getStatusBar();
    ASSERT_TRUE(status && status->m_hWnd);
    RECT statusRect {};
    GetWindowRect(status->m_hWnd, &statusRect);
    MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&statusRect), 2);
    EXPECT_EQ(placed.bottom, statusRect.top) << "the client reaches the status bar";

    for (HWND window : { main, sheet, project })
        UpdateWindow(window);
    HBITMAP screen = screenOf({ main, project, sheet });
    expectViewsGolden(screen, "builder-main-window");
    DeleteObject(screen);
}

// Closing the property sheet only hides it; View, Property Sheet shows the
// same window again where it was. During exit the close goes through.
TEST_F(MainWindow, AClosedToolWindowHidesUntilShownAgainAndClosesDuringExit)
{
    struct Case {
        const char* what;
        KelRef<KelShell> KelBuilderFramework::*shell;
        void (KelBuilderFramework::*show)();
    };
    const Case cases[] = {
        { "property sheet", &KelBuilderFramework::fPropertySheetShell, &KelBuilderFramework::editPropertySheet },
        { "project window", &KelBuilderFramework::fProjectWindowShell, &KelBuilderFramework::editProject },
        { "dependencies", &KelBuilderFramework::fDependencyShell, &KelBuilderFramework::editDependencies },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KelShell* before = frame().*c.shell;
        HWND window = windowOf(before);
        ASSERT_TRUE(window);
        (frame().*c.show)();
        const RECT place = windowRect(window);
        SendMessage(window, WM_CLOSE, 0, 0);
        pumpMessages();
        ASSERT_TRUE(IsWindow(window)) << "closing only hides it";
        EXPECT_FALSE(IsWindowVisible(window));
        (frame().*c.show)();
        pumpMessages();
        EXPECT_EQ(static_cast<KelShell*>(frame().*c.shell), before) << "the same window, not a new one";
        EXPECT_TRUE(IsWindowVisible(window));
        EXPECT_TRUE(sameRect(windowRect(window), place)) << rectText(windowRect(window)) << " was " << rectText(place);
    }

    frame().fExiting = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND window = windowOf(frame().*c.shell);
        SendMessage(window, WM_CLOSE, 0, 0);
        pumpMessages();
        EXPECT_FALSE(IsWindow(window)) << "during exit the window closes";
    }
}

// A frame before this one left its file changed (the types tab's class
// factory does). Were that carried over, closing this main window would ask
// to save, fail with no file, and keep the window with its toolbars open
// past the end of the frame's tools that they show.
class MainWindowAfterAChangedFile : public MainWindow {
protected:
    void SetUp() override
    {
        KelFramework::fFileNeedsSaving = true;
        MainWindow::SetUp();
    }
};

TEST_F(MainWindowAfterAChangedFile, ClosesWithoutAskingToSave)
{
    HWND main = mainWindow();
    ASSERT_TRUE(main);
    twResetMessageBoxes();
    closeWindows();
    EXPECT_EQ(messages(), "");
    EXPECT_FALSE(IsWindow(main));
}

// The gallery's window is never made, so its command shows nothing.
TEST_F(MainWindow, TheGalleryCommandShowsNothing)
{
    frame().editGalleryTool();
    EXPECT_FALSE(frame().fGalleryShell);
}

// A position whose x is 0 leaves the window its own place; any other is
// applied.
TEST_F(MainWindow, APositionWithXZeroIsNotApplied)
{
    auto placeWith = [this](KelPoint position) {
        // No place the window kept from the last one.
        fSettings.clear();
        KelRef<KelShell> shell;
        frame().viewWindow(shell, frame().fDependencyTool, position, true, false, 0, 7, 0, KEL_NIL_ATOM);
        EXPECT_TRUE(shell);
        const RECT place = windowRect(windowOf(shell));
        frame().fExiting = true;
        KelShell::closeShell(shell, kelCloseAsShell);
        frame().fExiting = false;
        pumpMessages();
        return place;
    };
    const RECT unplaced = placeWith(KelPoint(0, 0));
    // The window stands on the screen's bottom edge; an offset upwards
    // shows.
    EXPECT_TRUE(sameRect(placeWith(KelPoint(0, -300)), unplaced)) << "x 0: the y is not applied either";
    const RECT placed = placeWith(KelPoint(60, -300));
    EXPECT_FALSE(sameRect(placed, unplaced)) << rectText(placed);
}

// Minimised, the main window gets its system menu and its minimise and
// maximise boxes; restored, it loses them, and a second minimise gives them
// back.
TEST_F(MainWindow, MinimisingAddsTheBoxesAndRestoringRemovesThem)
{
    HWND main = mainWindow();
    ASSERT_TRUE(main);
    constexpr long boxes = WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    auto styles = [main] { return GetWindowLong(main, GWL_STYLE) & boxes; };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        SendMessage(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        pumpMessages();
        EXPECT_TRUE(IsIconic(main));
        EXPECT_EQ(styles(), boxes);
        SendMessage(main, WM_SYSCOMMAND, SC_RESTORE, 0);
        pumpMessages();
        EXPECT_FALSE(IsIconic(main));
        EXPECT_EQ(styles(), 0);
    }
}

namespace {

// The application as the launcher starts it, from a launch directory of its
// own (the program's holds every library of the build).
class BuilderApp : public KELApp {
public:
    explicit BuilderApp(const std::string& launch) : fLaunchDirectory(launch) { m_lpCmdLine = fLine.data(); }
    void* createFramework() override
    {
        KEL::setLaunchPath(KelFilePath((fLaunchDirectory + "/").c_str()));
        return KELApp::createFramework();
    }
    std::string fLine;
    std::string fLaunchDirectory;
};

} // namespace

// Started by the application, the frame opens its main window (the
// application's main window), docks its four toolbars and makes its tool
// windows; the application's exit closes every one of them.
TEST(BuilderApplication, StartsWithTheMainWindowAndClosesEveryWindowAtExit)
{
    // The exit closes every shell of the process, also those tests before
    // this one left open; it runs alone, as CTest runs each test. The
    // dialogs' prototype shell is the builder library's, no test's.
    const KelShell* prototype = &KelDialogEl::prototypeShell();
    if (std::any_of(KelShell::liveShells().begin(), KelShell::liveShells().end(),
                    [prototype](const KelShell* shell) { return shell != prototype; }))
        GTEST_SKIP() << "shells of earlier tests are still open";
    twResetWindows();
    twResetMessageBoxes();
    twSetFontRendering(TW_FONTS_BUILTIN);
    SettingsScope settings;
    std::filesystem::copy(BUILDER_LAUNCH_DATA, settings.fDirectory, std::filesystem::copy_options::recursive);
    KelTable* table = KEL::fResourceTable;
    KEL::fResourceTable = nullptr;
    const KelFilePath launch = KEL::getLaunchPath();
    std::vector<HWND> windows;
    {
        BuilderApp app(settings.fDirectory);
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(messages(), "");
        auto* frame = dynamic_cast<KelBuilderFramework*>(static_cast<KelFramework*>(KelFramework::fMainFrame));
        ASSERT_NE(frame, nullptr);
        HWND main = frame->mainShell() ? frame->mainShell()->getHWND() : nullptr;
        ASSERT_TRUE(main);
        EXPECT_EQ(app.m_pMainWnd ? app.m_pMainWnd->GetSafeHwnd() : nullptr, main);
        EXPECT_EQ(frame->fToolbarTool.fToolbarList.length(), 4);
        for (long i = 0; i < frame->fToolbarTool.fToolbarList.length(); ++i)
            EXPECT_NE(frame->fToolbarTool.fToolbarList[i]->getControlBar(), nullptr) << i;
        windows = { main, frame->fPropertySheetShell->getHWND(), frame->fProjectWindowShell->getHWND(),
                    frame->fDependencyShell->getHWND() };
        for (HWND window : windows)
            EXPECT_TRUE(IsWindow(window));
        app.ExitInstance();
    }
    for (HWND window : windows)
        EXPECT_FALSE(IsWindow(window)) << "the exit closes it";
    KEL::setLaunchPath(launch);
    delete KEL::fResourceTable;
    KEL::fResourceTable = table;
    KelStyle::deleteStyleList();
    twResetWindows();
    twResetMessageBoxes();
}
