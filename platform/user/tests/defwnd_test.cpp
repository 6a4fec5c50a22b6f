// The default window procedure (closing, system commands, the parent asked
// first, titles, button presses reported up the chain) and the fixed tables
// of the screen: metrics, system parameters, colours.
#include "wintest.hpp"

#include <vector>

using DefaultProcedure = WindowTest;

// The log indents a message by its depth, so it shows the chain itself: WM_CLOSE is sent from
// inside the handling of WM_SYSCOMMAND, and WM_NCDESTROY lies one level deeper, in the destruction
// that WM_CLOSE starts. All of it runs within the one SendMessage, so the log is complete when
// that returns.
TEST_F(DefaultProcedure, CloseFromTheSystemMenuDestroysUnlessTheWindowSaysNo)
{
    HWND closes = make("closes", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100);
    startLog();
    SendMessage(closes, WM_SYSCOMMAND, SC_CLOSE, 0);
    std::string text = log();
    EXPECT_FALSE(IsWindow(closes));
    // rfind with position 0 can match at the very start and nowhere else, which makes this a test
    // of the prefix; what follows the first two lines is left open.
    EXPECT_EQ(text.rfind("closes WM_SYSCOMMAND SC_CLOSE\n  closes WM_CLOSE\n", 0), 0u) << text;
    EXPECT_NE(text.find("    closes WM_NCDESTROY"), std::string::npos) << text;
    HWND refuses = makeWith(
        [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            // An answer of 0 keeps WM_CLOSE from the default procedure, which would destroy the
            // window; std::nullopt lets every other message go on to it.
            if (message == WM_CLOSE)
                return 0;
            return std::nullopt;
        },
        "refuses", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100);
    // The system keeps the low four bits of a WM_SYSCOMMAND wParam for itself, so a command can
    // arrive with some of them set; they are masked off before the comparison with SC_CLOSE.
    SendMessage(refuses, WM_SYSCOMMAND, SC_CLOSE | 3, 0);
    EXPECT_TRUE(IsWindow(refuses));
    SendMessage(refuses, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    EXPECT_TRUE(IsZoomed(refuses));
    SendMessage(refuses, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(IsIconic(refuses));
}

// Each row builds a chain of three windows and asks the lowest one. Its default procedure passes
// the question to the parent, whose default procedure passes it on in turn, and the first non-zero
// answer stops the climb. With no answer from above, the cursor question ends in FALSE and the
// activation question in MA_ACTIVATE.
TEST_F(DefaultProcedure, CursorAndMouseActivationAskTheParentFirst)
{
    struct Case {
        LRESULT grandparentSays;
        LRESULT parentSays;  // 0: the parent leaves it to its default procedure
        LRESULT cursorAnswer;
        LRESULT activationAnswer;
    };
    // TRUE and MA_ACTIVATE are both 1, so the last row is the one whose activation answer differs
    // from the default. There the grandparent's MA_NOACTIVATEANDEAT comes back unchanged for
    // WM_MOUSEACTIVATE, while the same non-zero value becomes plain TRUE for WM_SETCURSOR.
    const Case cases[] = {
        { 0, 0, FALSE, MA_ACTIVATE },
        { TRUE, 0, TRUE, MA_ACTIVATE },
        { 0, TRUE, TRUE, MA_ACTIVATE },
        { MA_NOACTIVATEANDEAT, 0, TRUE, MA_NOACTIVATEANDEAT },
    };
    for (const Case& c : cases) {
        auto answering = [](LRESULT answer) {
            return [answer](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
                // A zero answer falls through to std::nullopt, so the window's default procedure
                // runs and asks further up.
                if ((message == WM_SETCURSOR || message == WM_MOUSEACTIVATE) && answer)
                    return answer;
                return std::nullopt;
            };
        };
        HWND grandparent = makeWith(answering(c.grandparentSays), "grandparent", WS_POPUP, 0, 0, 100, 100);
        HWND parent = makeWith(answering(c.parentSays), "parent", WS_CHILD, 0, 0, 50, 50, grandparent);
        HWND child = make("child", WS_CHILD, 0, 0, 10, 10, parent);
        EXPECT_EQ(SendMessage(child, WM_SETCURSOR, WPARAM(child), MAKELONG(HTCLIENT, WM_MOUSEMOVE)), c.cursorAnswer)
            << c.grandparentSays << " " << c.parentSays;
        // For this message wParam is the top-level window of the one under the mouse, hence the
        // grandparent and not the child as above.
        EXPECT_EQ(SendMessage(child, WM_MOUSEACTIVATE, WPARAM(grandparent), MAKELONG(HTCLIENT, WM_LBUTTONDOWN)),
                  c.activationAnswer)
            << c.grandparentSays << " " << c.parentSays;
        // Destroying the top of the chain destroys parent and child with it, so the next row
        // starts without them.
        DestroyWindow(grandparent);
    }
}

TEST_F(DefaultProcedure, TheTitleComesWithWmNcCreateAndLivesInWmSetText)
{
    HWND titled = make("titled", WS_POPUP, 0, 0, 10, 10);
    char buffer[16];
    // The size counts the terminating zero, the result does not: 16 bytes hold all of "titled" and
    // give 6, 3 bytes hold "ti" and its zero and give 2, and a size of 0 gives 0.
    EXPECT_EQ(SendMessage(titled, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer)), 6);
    EXPECT_STREQ(buffer, "titled");
    EXPECT_EQ(SendMessage(titled, WM_GETTEXT, 3, reinterpret_cast<LPARAM>(buffer)), 2);
    EXPECT_STREQ(buffer, "ti");
    EXPECT_EQ(SendMessage(titled, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 0);
    // A null text is accepted and empties the title; the call still answers TRUE.
    EXPECT_TRUE(SendMessage(titled, WM_SETTEXT, 0, 0));
    EXPECT_EQ(GetWindowTextLength(titled), 0);

    // Answering TRUE to WM_NCCREATE lets creation go on, but the default procedure, which stores
    // the title from the creation data, does not see the message.
    HWND own = makeWith(
        [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_NCCREATE)
                return TRUE;  // the window takes care of itself: no title is kept
            return std::nullopt;
        },
        "untitled", WS_POPUP, 0, 0, 10, 10);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(GetWindowTextLength(own), 0);
    // No window carries this title any more: it was emptied above, and the second window never
    // kept its own.
    EXPECT_EQ(FindWindow(kTestClass, "titled"), nullptr);
    SetWindowText(titled, "Found Again");
    EXPECT_EQ(FindWindow("twtestwindow", "FOUND AGAIN"), titled) << "class and title without regard to case";
    EXPECT_EQ(FindWindow(nullptr, "Found Again"), titled);
    // A null title matches any title, so the search ends at the first window in Z order, which is
    // what GetTopWindow gives for the desktop.
    EXPECT_EQ(FindWindow(kTestClass, nullptr), GetTopWindow(nullptr));
}

// The point is turned into each parent's client coordinates on the way up. The leaf's 1,2 plus its
// place 5,5 is 6,7 in middle; plus middle's place 10,20 it is 16,27 in top. The border of top does
// not enter, as a child's place counts from the client area.
TEST_F(DefaultProcedure, AButtonPressIsReportedUpTheParentChain)
{
    HWND top = make("top", WS_POPUP | WS_BORDER, 100, 100, 300, 300);
    HWND middle = make("middle", WS_CHILD, 10, 20, 200, 200, top);
    HWND leaf = make("leaf", WS_CHILD, 5, 5, 50, 50, middle);
    HWND quiet = make("quiet", WS_CHILD, 60, 5, 50, 50, middle, WS_EX_NOPARENTNOTIFY);
    startLog();
    twNotifyParentsOfButtonDown(leaf, WM_LBUTTONDOWN, POINT { 1, 2 });
    // WS_EX_NOPARENTNOTIFY on the window pressed silences the whole chain, so this call adds
    // nothing to the log.
    twNotifyParentsOfButtonDown(quiet, WM_RBUTTONDOWN, POINT { 1, 2 });
    EXPECT_EQ(log(), "middle WM_PARENTNOTIFY WM_LBUTTONDOWN 6,7\n"
                     "top WM_PARENTNOTIFY WM_LBUTTONDOWN 16,27\n");
}

using ScreenTables = WindowTest;

TEST_F(ScreenTables, MetricsAreAFixedTable)
{
    struct Case {
        int index;
        int value;
    };
    // Some values depend on others: a maximised window is the screen plus a frame of 4 on both
    // sides (1024 + 8 = 1032, 768 + 8 = 776), and the full-screen client height is the screen less
    // the caption (768 - 19 = 749). An index outside the table, too large or negative, gives 0.
    const Case cases[] = {
        { SM_CXSCREEN, 1024 }, { SM_CYSCREEN, 768 },  { SM_CXMAXIMIZED, 1032 }, { SM_CYMAXIMIZED, 776 },
        { SM_CYCAPTION, 19 },  { SM_CYMENU, 19 },     { SM_CXFRAME, 4 },        { SM_CXDLGFRAME, 3 },
        { SM_CXBORDER, 1 },    { SM_CXEDGE, 2 },      { SM_CXVSCROLL, 16 },     { SM_CYHSCROLL, 16 },
        { SM_CXDRAG, 4 },      { SM_CYDRAG, 4 },      { SM_CYSMSIZE, 14 },      { SM_CYFULLSCREEN, 749 },
        { SM_CXMINTRACK, 112 }, { SM_CMOUSEBUTTONS, 3 }, { 9999, 0 },           { -1, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetSystemMetrics(c.index), c.value) << c.index;
    EXPECT_EQ(GetDoubleClickTime(), 500u);
}

TEST_F(ScreenTables, TheDragRectangleChangesThroughSystemParameters)
{
    std::vector<UINT> told;
    HWND top = makeWith(
        [&told](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_SETTINGCHANGE)
                told.push_back(UINT(wParam));
            return std::nullopt;
        },
        "top", WS_POPUP, 0, 0, 10, 10);
    make("child", WS_CHILD, 0, 0, 10, 10, top);
    ASSERT_TRUE(SystemParametersInfo(SPI_SETDRAGWIDTH, 10, nullptr, 0));
    ASSERT_TRUE(SystemParametersInfo(SPI_SETDRAGHEIGHT, 12, nullptr, SPIF_SENDCHANGE));
    EXPECT_EQ(GetSystemMetrics(SM_CXDRAG), 10);
    EXPECT_EQ(GetSystemMetrics(SM_CYDRAG), 12);
    // The width was set without SPIF_SENDCHANGE and so went unannounced; the notice for the height
    // carries the action in wParam.
    EXPECT_EQ(told, std::vector<UINT> { SPI_SETDRAGHEIGHT }) << "only when asked, and only to top-level windows";

    BOOL full = TRUE;
    // Reading goes out through the pointer, whereas setting takes the new value in the second
    // argument and needs no pointer.
    ASSERT_TRUE(SystemParametersInfo(SPI_GETDRAGFULLWINDOWS, 0, &full, 0));
    EXPECT_FALSE(full);
    SystemParametersInfo(SPI_SETDRAGFULLWINDOWS, TRUE, nullptr, 0);
    SystemParametersInfo(SPI_GETDRAGFULLWINDOWS, 0, &full, 0);
    EXPECT_TRUE(full);
    RECT work {};
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_EQ(text(work), "0,0-1024,768");
    // Clearing the error first makes sure that the code read below was set by this call.
    SetLastError(0);
    EXPECT_FALSE(SystemParametersInfo(0x1234, 0, nullptr, 0));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

    // The reset also undoes changed system parameters, so one test's drag size does not reach the
    // next.
    twResetWindows();
    EXPECT_EQ(GetSystemMetrics(SM_CXDRAG), 4);
}

TEST_F(ScreenTables, SystemColoursChangeWithANoticeToTopLevelWindows)
{
    const DWORD white = 0x00FFFFFF;
    EXPECT_NE(GetSysColor(COLOR_BTNFACE), white);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), white);
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), 0u);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_3DFACE));
    // Indexes without a colour answer 0, which is also black, the colour of COLOR_WINDOWTEXT; a 0
    // alone does not tell whether an index exists.
    EXPECT_EQ(GetSysColor(25), 0u);
    EXPECT_EQ(GetSysColor(-1), 0u);

    int told = 0;
    HWND top = makeWith(
        [&told](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_SYSCOLORCHANGE)
                ++told;
            return std::nullopt;
        },
        "top", WS_POPUP, 0, 0, 10, 10);
    make("child", WS_CHILD, 0, 0, 10, 10, top);
    // The index 99 has no colour, and its place beside a good one shows that the good one is still
    // set. The notice is sent once for the call, not once per colour, and the child gets none, so
    // the count ends at 1.
    const int indexes[] = { COLOR_BTNFACE, 99 };
    const DWORD colours[] = { 0x00123456, 0 };
    twSetSysColors(2, indexes, colours);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), 0x00123456u);
    EXPECT_EQ(told, 1);
    twResetWindows();
    EXPECT_NE(GetSysColor(COLOR_BTNFACE), 0x00123456u);
}
