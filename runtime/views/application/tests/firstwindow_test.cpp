// A program's first window: the framework its table names starts through
// the application object, shows its default dialog (a text field on the
// framework's name and two buttons) in a frame, which becomes the main
// window; what is typed in the field reaches the framework as the field
// loses the focus, and the exit closes the window.
#include <viewsapp.hpp>

#include <button.hpp>
#include <embedvw.hpp>
#include <frameview.hpp>
#include <helpview.hpp>
#include <shell.hpp>
#include <viewhooks.hpp>

#include "tests/fixtures/golden.hpp"
#include "tests/fixtures/headless.hpp"

#include <client.hpp>
#include <filepath.hpp>
#include <framewk.hpp>
#include <kelapp.hpp>
#include <objectregister.hpp>
#include <table.hpp>

#include <platform/afx_wnd.hpp>
#include <platform/help.hpp>
#include <platform/input.hpp>
#include <platform/messages.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include "tempfolder.hpp"

// The framework under test. The table file names it by its class name, so it has to be registered
// below, and fName has to be public and listed there for the text field to edit it.
class ViewsFirstFramework : public KelFramework {
public:
    KEL_GET_SDO(ViewsFirstFramework)
    KEL_SET_EQUALTO(ViewsFirstFramework)

    KelString fName;
    void greet() { ++fGreeted; }
    void clear() { fName = KelString("", 0); }
    int fGreeted { 0 };
};

// Positions link these entries: greet is function 0 and clear is 1, with a count of 2; fName is
// field 0, with a count of 1. A new member needs its entries and a higher count.
KEL_FNOFT_H(ViewsFirstFramework)
KEL_FNOFT_V(ViewsFirstFramework, void, (), 0)
KEL_FNOFT_V(ViewsFirstFramework, void, (), 1)
KEL_FNOFT_T(ViewsFirstFramework)
KEL_FNOFT_E(ViewsFirstFramework, greet, kelAdapter)
KEL_FNOFT_E(ViewsFirstFramework, clear, kelAdapter)
KEL_FNOFT_ET(ViewsFirstFramework)
KEL_FNOPT_H(ViewsFirstFramework, KelFramework, 2)
KEL_FNOPT_E(ViewsFirstFramework, 0)
KEL_FNOPT_E(ViewsFirstFramework, 1)
KEL_FNOPT_T(ViewsFirstFramework)
KEL_FIOFT_H(ViewsFirstFramework)
KEL_FIOFT_V(ViewsFirstFramework, KelString, 0)
KEL_FIOFT_T(ViewsFirstFramework)
KEL_FIOFT_E(ViewsFirstFramework, fName)
KEL_FIOFT_ET(ViewsFirstFramework)
KEL_FIOPT_H(ViewsFirstFramework, KelFramework, 1)
KEL_FIOPT_E(ViewsFirstFramework, 0, 0)
KEL_FIOPT_T(ViewsFirstFramework)
KEL_CTC(ViewsFirstFramework, 0, VIEWS_TESTS)
KEL_CREATE(ViewsFirstFramework)
KEL_GET_MO(ViewsFirstFramework)

namespace {

class FirstApp : public KELApp {
public:
    // m_lpCmdLine points into fLine, the object's own copy of the line, so fLine must not be
    // reassigned while the application may still read its command line.
    explicit FirstApp(const std::string& line) : KELApp("firstwindow"), fLine(line) { m_lpCmdLine = fLine.data(); }
    std::string fLine;
};

void pump()
{
    // Handles what is queued and returns once the queue is empty, without waiting for more.
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // The application sees each message first, as in MFC's own loop; one that it takes is not
        // dispatched again.
        if (AfxGetApp() && AfxGetApp()->PreTranslateMessage(&msg))
            continue;
        // Turns key presses into the character messages an edit needs; without it the typed
        // letters would not arrive.
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

KelTable* decoration(const char* constructor)
{
    auto* entry = new KelTable;
    entry->set(KelAtom("Constructor"), KelData(KelAtom(constructor)));
    return entry;
}

class FirstWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        openHeadless();
        twResetMessageBoxes();
        // The global table and timer are set aside and nulled so that the application starts with
        // none. TearDown puts them back after the test's application object has gone, so its end
        // can't touch the saved ones.
        fTable = KEL::fResourceTable;
        fTimer = KEL::timer();
        KEL::fResourceTable = nullptr;
        KEL::timer() = nullptr;
        fDir = testing_support::makeTempFolder(::testing::TempDir() + "first-window-XXXXXX");
        // The final 1 replaces a value already set, so both variables name this test's own folder.
        setenv("TW_RUNTIME_DIR", fDir.c_str(), 1);
        setenv("TW_CONFIG_DIR", fDir.c_str(), 1);
        fPath = fDir + "/first.tab";
        KelTable written;
        auto* project = new KelTable;
        // This must spell the class name exactly as registered above, because start-up finds the
        // framework by it.
        project->set(KelAtom("KelFramework"), KelData(KelAtom("ViewsFirstFramework")));
        project->set(KelAtom("Help Viewer"), KelData(KelAtom("KelWinHelpViewer")));
        project->set(KelAtom("Default Help File"), KelData(KelString("first.hlp")));
        written.set(KelAtom("Project"), KelData(project));
        auto* decorations = new KelTable;
        decorations->set(KelAtom("First Text Field"), KelData(decoration("KelStringType")));
        decorations->set(KelAtom("First Button"), KelData(decoration("KelButtonView")));
        written.set(KelAtom("Decoration List"), KelData(decorations));
        // The file has to be complete before the test body runs, since InitInstance() gets only
        // its path.
        written.write(KelFilePath(fPath.c_str()), kelBinaryTableFormat, false, ' ', 0);
        // The display CI started, when it names one: the same pixels.
        if (const char* display = std::getenv("TW_TEST_DISPLAY"); display && *display)
            fOnDisplay = twUseDisplay(display);
    }
    void TearDown() override
    {
        if (fOnDisplay)
            twUseDisplay(nullptr);
        KEL::fResourceTable = fTable;
        KEL::timer() = fTimer;
        unsetenv("TW_RUNTIME_DIR");
        unsetenv("TW_CONFIG_DIR");
        // The error_code form doesn't throw, so a folder that can't be removed doesn't fail the
        // test.
        std::error_code ignored;
        std::filesystem::remove_all(fDir, ignored);
        twResetMessageBoxes();
        closeHeadless();
    }

    KelTable* fTable { nullptr };
    KelTimer* fTimer { nullptr };
    std::string fDir;
    std::string fPath;
    bool fOnDisplay { false };
};

TEST_F(FirstWindow, TheFrameworksDefaultDialogIsTheMainWindowAndEditsTheFramework)
{
    FirstApp app("-rkel " + fPath);
    ASSERT_TRUE(app.InitInstance()) << "start-up";
    // The cast succeeds only if start-up built the class named in the file, not a plain
    // KelFramework.
    auto* framework = dynamic_cast<ViewsFirstFramework*>(static_cast<KelFramework*>(KelFramework::fMainFrame));
    ASSERT_NE(framework, nullptr);
    KelShell* shell = kelShellOfDialog(framework->getFrameworkDialog());
    ASSERT_NE(shell, nullptr);
    EXPECT_NE(dynamic_cast<KelFrameView*>(shell), nullptr);
    EXPECT_EQ(app.m_pMainWnd, shell->getCWnd());
    HWND window = shell->getHWND();
    ASSERT_TRUE(window);
    EXPECT_TRUE(IsWindowVisible(window));
    auto* content = dynamic_cast<KelEmbeddedView*>(shell->childView(0));
    ASSERT_NE(content, nullptr);
    // Child 0 is the text field; children 1 and 2 are the buttons.
    ASSERT_EQ(content->numChildren(), 3);
    // Pending messages and painting are finished first, so the picture compared is the settled
    // window.
    pump();
    UpdateWindow(window);
    expectViewsGolden(window, "first_window");

    // Typing in the field and leaving it puts the text into the framework.
    KelView* field = content->childView(0);
    HWND edit = field->getHWND();
    ASSERT_TRUE(edit);
    SetFocus(edit);
    for (char key : std::string("ANN")) {
        // Keys are given as virtual key codes, which for letters are the capitals. With no Shift
        // held, A, N, N types "ann", the text expected below.
        twInjectKey(key, TRUE);
        twInjectKey(key, FALSE);
    }
    // The keys must reach the edit before the focus moves, because losing the focus is what sends
    // the text to fName.
    pump();
    SetFocus(content->childView(1)->getHWND());
    pump();
    EXPECT_STREQ(static_cast<const char*>(framework->fName), "ann");
    EXPECT_NE(dynamic_cast<KelButtonView*>(content->childView(1)), nullptr);
    EXPECT_NE(dynamic_cast<KelButtonView*>(content->childView(2)), nullptr);

    // The project's help viewer, with its default help file; the exit
    // closes the help it opened.
    auto* help = dynamic_cast<KelWinHelpViewer*>(framework->getHelpViewer());
    ASSERT_NE(help, nullptr);
    EXPECT_STREQ(static_cast<const char*>(KelHelpViewer::fDefaultHelpFile), "first.hlp");
    help->displayHelpContents(KelString("first.hlp"));
    // Clears the contents request just made, so that the first request found after the exit is the
    // one the exit itself sent.
    twResetHelp();

    app.ExitInstance();
    // From here on only the window handle saved earlier is used; the shell and framework pointers
    // may no longer be valid.
    EXPECT_FALSE(IsWindow(window)) << "the exit closed the window";
    const std::vector<TwHelpRequest> requests = twLastHelpRequests();
    ASSERT_FALSE(requests.empty()) << "the exit closes the help";
    EXPECT_EQ(requests.front().command, HELP_QUIT);
    // This is a static member, so "first.hlp" would otherwise carry over into later tests.
    KelHelpViewer::fDefaultHelpFile = KelString();
}

} // namespace
