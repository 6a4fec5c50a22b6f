// Menus: the items after each edit, state queries, handles, the menu of a
// window, and the menu loop (its message order, pop-ups that answer their
// identifier, scripted choices that are no choice).
#include "wintest.hpp"
#include "../../gdi/tests/canvas.hpp"

#include <platform/input.hpp>
#include <platform/menu.hpp>

#include <cstring>
#include <functional>
#include <sstream>

namespace {

// Shared fixture: makeBar builds the menus and stores the two pop-up handles in the fields, and
// framed and commanded put a bar into a visible window. Tests need those handles because most
// edits and queries are made on a pop-up directly as well as through its bar.
class Menus : public WindowTest {
protected:
    // File (New 1, Open 2, ----, Exit 9) and Edit (Undo 20) in a bar.
    HMENU makeBar()
    {
        // Each call makes fresh menus and overwrites fFile and fEdit. Once appended with MF_POPUP
        // the pop-ups belong to the bar, so destroying the bar makes both fields stale.
        fFile = CreatePopupMenu();
        AppendMenu(fFile, MF_STRING, 1, "&New");
        AppendMenu(fFile, MF_STRING, 2, "&Open...\tCtrl+O");
        AppendMenu(fFile, MF_SEPARATOR, 0, nullptr);
        AppendMenu(fFile, MF_STRING, 9, "E&xit");
        fEdit = CreatePopupMenu();
        // Undo starts greyed on purpose: the loop tests choose it to show that a greyed item
        // yields no command, and one test enables it while its pop-up opens.
        AppendMenu(fEdit, MF_STRING | MF_GRAYED, 20, "&Undo");
        HMENU bar = CreateMenu();
        AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(fFile), "&File");
        AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(fEdit), "&Edit");
        return bar;
    }

    // Makes a visible window, 300 by 200 at (20, 20), that holds the given bar. A null bar leaves
    // it without a menu row, which the system menu test needs. The queue is emptied before
    // returning, so messages from the setup don't mix with those a test provokes.
    HWND framed(const std::string& title, HMENU bar)
    {
        HWND window = make(title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 300, 200);
        if (bar)
            SetMenu(window, bar);
        pump();
        return window;
    }

    // "main" with the bar of makeBar, keeping the commands it gets in fCommands.
    HWND commanded(int x, int y)
    {
        // The handler only notes the identifier from the low word of wParam and returns nullopt,
        // so it answers no message itself. Commands chosen from a menu are posted, so a test must
        // pump before it reads fCommands.
        HWND window = makeWith(
            [this](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
                if (message == WM_COMMAND)
                    fCommands.push_back(LOWORD(wParam));
                return std::nullopt;
            },
            "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, 300, 200);
        SetMenu(window, makeBar());
        pump();
        return window;
    }

    HMENU fFile { nullptr };
    HMENU fEdit { nullptr };
    // Identifiers in order of arrival. Nothing here empties the list, so a test that checks in
    // stages clears it between them.
    std::vector<UINT> fCommands;
};

// With MF_POPUP the item argument of AppendMenu, InsertMenu and ModifyMenu is the pop-up's handle
// instead of an identifier, hence the cast.
UINT_PTR asItem(HMENU menu)
{
    return reinterpret_cast<UINT_PTR>(menu);
}

} // namespace

// The steps all edit one menu, so each expected text includes the effect of every step before it,
// and moving or dropping one changes the rest. In the text an item is its quoted name, # and
// identifier, then its states in brackets; a separator is ---- and a sub-menu's items are indented
// by two spaces.
TEST_F(Menus, EachEditLeavesTheItemsAsTheTableSays)
{
    HMENU popup = CreatePopupMenu();
    HMENU sub = CreatePopupMenu();
    struct Step {
        const char* what;
        std::function<BOOL()> edit;
        const char* items;
    };
    const std::vector<Step> steps = {
        { "three appended", [&] {
              return AppendMenu(popup, MF_STRING, 10, "One") && AppendMenu(popup, MF_STRING, 11, "Two")
                  && AppendMenu(popup, MF_STRING | MF_CHECKED, 12, "Three\tCtrl+S");
          },
          "\"One\" #10\n\"Two\" #11\n\"Three\\tCtrl+S\" #12 [checked]\n" },
        { "the second deleted by command", [&] { return DeleteMenu(popup, 11, MF_BYCOMMAND); },
          "\"One\" #10\n\"Three\\tCtrl+S\" #12 [checked]\n" },
        { "inserted again at position 1", [&] { return InsertMenu(popup, 1, MF_BYPOSITION | MF_STRING, 11, "Two"); },
          "\"One\" #10\n\"Two\" #11\n\"Three\\tCtrl+S\" #12 [checked]\n" },
        { "inserted by command before 10", [&] { return InsertMenu(popup, 10, MF_BYCOMMAND | MF_GRAYED, 9, "Zero"); },
          "\"Zero\" #9 [grayed]\n\"One\" #10\n\"Two\" #11\n\"Three\\tCtrl+S\" #12 [checked]\n" },
        { "a separator goes to the end", [&] { return AppendMenu(popup, MF_SEPARATOR, 0, "ignored"); },
          "\"Zero\" #9 [grayed]\n\"One\" #10\n\"Two\" #11\n\"Three\\tCtrl+S\" #12 [checked]\n----\n" },
        { "past the end by position appends",
          [&] { return InsertMenu(popup, 99, MF_BYPOSITION, 13, "Four"); },
          "\"Zero\" #9 [grayed]\n\"One\" #10\n\"Two\" #11\n\"Three\\tCtrl+S\" #12 [checked]\n----\n\"Four\" #13\n" },
        { "renamed, keeping its flags only when asked",
          [&] { return ModifyMenu(popup, 12, MF_BYCOMMAND | MF_CHECKED, 12, "Three"); },
          "\"Zero\" #9 [grayed]\n\"One\" #10\n\"Two\" #11\n\"Three\" #12 [checked]\n----\n\"Four\" #13\n" },
        { "enabled, greyed, unchecked",
          [&] {
              // These calls answer the previous state, and MF_ENABLED is 0, so success has to be
              // tested against -1. Item 10 was enabled, for instance: the call answers 0 although
              // it worked. Position 3 is "Three", after Zero, One and Two.
              return EnableMenuItem(popup, 9, MF_ENABLED) != -1 && EnableMenuItem(popup, 10, MF_GRAYED) != -1
                  && CheckMenuItem(popup, 3, MF_BYPOSITION | MF_UNCHECKED) != DWORD(-1);
          },
          "\"Zero\" #9\n\"One\" #10 [grayed]\n\"Two\" #11\n\"Three\" #12\n----\n\"Four\" #13\n" },
        { "a pop-up in the middle", [&] {
              // Inserting at position 2 puts the pop-up between One and Two and moves the
              // separator from position 4 to 5, which is the position the last step removes.
              return AppendMenu(sub, MF_STRING, 30, "Inner")
                  && InsertMenu(popup, 2, MF_BYPOSITION | MF_POPUP, asItem(sub), "&More");
          },
          "\"Zero\" #9\n\"One\" #10 [grayed]\n\"&More\"\n  \"Inner\" #30\n\"Two\" #11\n\"Three\" #12\n----\n"
          "\"Four\" #13\n" },
        { "an item of the pop-up found by command from the outer menu",
          [&] { return CheckMenuItem(popup, 30, MF_CHECKED) == MF_UNCHECKED; },
          "\"Zero\" #9\n\"One\" #10 [grayed]\n\"&More\"\n  \"Inner\" #30 [checked]\n\"Two\" #11\n\"Three\" #12\n"
          "----\n\"Four\" #13\n" },
        { "the separator removed by position", [&] { return RemoveMenu(popup, 5, MF_BYPOSITION); },
          "\"Zero\" #9\n\"One\" #10 [grayed]\n\"&More\"\n  \"Inner\" #30 [checked]\n\"Two\" #11\n\"Three\" #12\n"
          "\"Four\" #13\n" },
    };
    for (const Step& step : steps) {
        // A failed edit ends the test, since the later steps build on it. A wrong text alone lets
        // the run go on and show the remaining differences.
        ASSERT_TRUE(step.edit()) << step.what;
        EXPECT_EQ(twDescribeMenu(popup), step.items) << step.what;
    }
}

TEST_F(Menus, StateQueriesAnswerThePreviousStateOrMinusOne)
{
    HMENU bar = makeBar();
    // MF_BYCOMMAND is 0, so flags without MF_BYPOSITION search by identifier, and the search goes
    // down into pop-ups: item 2 lies in File but is found through the bar. Each answer is the
    // state set by the line before, so the order of these calls matters.
    EXPECT_EQ(EnableMenuItem(bar, 2, MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(EnableMenuItem(bar, 2, MF_DISABLED), MF_GRAYED);
    EXPECT_EQ(GetMenuState(bar, 2, MF_BYCOMMAND), MF_DISABLED);
    EXPECT_EQ(CheckMenuItem(bar, 1, MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(CheckMenuItem(bar, 1, MF_CHECKED), MF_CHECKED);
    EXPECT_EQ(GetMenuState(fFile, 0, MF_BYPOSITION), MF_CHECKED);
    EXPECT_EQ(GetMenuState(fFile, 2, MF_BYPOSITION), MF_SEPARATOR);
    // For a pop-up the high byte holds the number of its items and the low byte its flags. File
    // has New, Open, the separator and Exit, so the state is 0x400 | 0x10 = 0x410.
    EXPECT_EQ(GetMenuState(bar, 0, MF_BYPOSITION), (4u << 8) | MF_POPUP) << "a pop-up counts its items";

    // Clearing the last error first shows that the code read below was set by the failing call and
    // is not left from an earlier one.
    SetLastError(0);
    EXPECT_EQ(EnableMenuItem(bar, 77, MF_GRAYED), -1);
    EXPECT_EQ(GetLastError(), ERROR_MENU_ITEM_NOT_FOUND);
    // A position counts only the menu's own items and is not looked up in pop-ups. The bar has
    // positions 0 and 1, so 5 fails, and so does 2, the first one past the end.
    EXPECT_EQ(CheckMenuItem(bar, 5, MF_BYPOSITION | MF_CHECKED), DWORD(-1));
    EXPECT_EQ(GetMenuState(bar, 2, MF_BYPOSITION), UINT(-1));
    EXPECT_FALSE(DeleteMenu(bar, 77, MF_BYCOMMAND));
    EXPECT_FALSE(ModifyMenu(bar, 77, MF_BYCOMMAND, 78, "x"));

    // Only direct items count, so the bar has two whatever its pop-ups hold. Separators do count:
    // File has four, which puts Exit at position 3.
    EXPECT_EQ(GetMenuItemCount(bar), 2);
    EXPECT_EQ(GetMenuItemCount(fFile), 4);
    EXPECT_EQ(GetMenuItemID(fFile, 3), 9u);
    EXPECT_EQ(GetMenuItemID(bar, 0), UINT(-1)) << "a pop-up has no command";
    EXPECT_EQ(GetMenuItemID(fFile, 4), UINT(-1));
    EXPECT_EQ(GetSubMenu(bar, 1), fEdit);
    EXPECT_EQ(GetSubMenu(fFile, 0), nullptr);
    EXPECT_EQ(GetSubMenu(bar, -1), nullptr);
}

TEST_F(Menus, ATextThatDoesNotFitIsCutAndNothingIsWrittenPastTheBuffer)
{
    HMENU bar = makeBar();
    // "&Open...\tCtrl+O" has 8 characters before the tab, the tab itself and 6 after it, 15 in
    // all. The ampersand is counted, the terminating zero is not.
    EXPECT_EQ(GetMenuString(bar, 2, nullptr, 0, MF_BYCOMMAND), 15) << "the length without a buffer";
    char buffer[8];
    // The filler makes any write past the given size visible.
    std::memset(buffer, '#', sizeof buffer);
    // The size includes the terminating zero: of 5 bytes, 4 take "&Ope" and buffer[4] takes the
    // zero, so buffer[5] must still hold the filler. The answer is the number of characters
    // copied, not the full length.
    EXPECT_EQ(GetMenuString(bar, 2, buffer, 5, MF_BYCOMMAND), 4);
    EXPECT_STREQ(buffer, "&Ope");
    EXPECT_EQ(buffer[5], '#');
    EXPECT_EQ(GetMenuString(bar, 0, buffer, sizeof buffer, MF_BYPOSITION), 5);
    EXPECT_STREQ(buffer, "&File");
    EXPECT_EQ(GetMenuString(bar, 99, buffer, sizeof buffer, MF_BYCOMMAND), 0);
}

TEST_F(Menus, HandlesAreSmallNumbersAndAStaleOneFails)
{
    HMENU bar = makeBar();
    for (HMENU menu : { bar, fFile, fEdit }) {
        EXPECT_TRUE(IsMenu(menu));
        EXPECT_LE(reinterpret_cast<UINT_PTR>(menu), 0xFFFFu) << "fits the low word of WM_MENUSELECT";
    }
    // One call on the bar must take both pop-ups along. The count of 0 below also shows that no
    // other menu exists at this point.
    ASSERT_TRUE(DestroyMenu(bar));
    EXPECT_FALSE(IsMenu(bar));
    EXPECT_FALSE(IsMenu(fFile)) << "its pop-ups go with it";
    EXPECT_FALSE(IsMenu(fEdit));
    EXPECT_EQ(twMenuCount(), 0u);
    // The new menu must not get the number just given up. Otherwise the stale handle would name a
    // live menu, and the AppendMenu below would quietly edit the wrong one instead of failing.
    HMENU next = CreateMenu();
    EXPECT_NE(next, bar) << "a number comes back only after the others";
    SetLastError(0);
    EXPECT_FALSE(AppendMenu(bar, MF_STRING, 1, "x"));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_MENU_HANDLE);
    EXPECT_FALSE(DestroyMenu(bar));
    EXPECT_EQ(GetMenuItemCount(bar), -1);
    EXPECT_FALSE(IsMenu(nullptr));
}

TEST_F(Menus, WhatAMenuCannotHoldIsRefused)
{
    HMENU outer = CreatePopupMenu();
    HMENU inner = CreatePopupMenu();
    // This nesting is what makes the second case a cycle: with inner already in outer, putting
    // outer into inner would let a walk through the menus run without end. The first case is the
    // same cycle with a single menu.
    ASSERT_TRUE(AppendMenu(outer, MF_POPUP, asItem(inner), "Inner"));
    struct Case {
        const char* what;
        HMENU menu;
        UINT flags;
        UINT_PTR item;
        DWORD error;
    };
    const std::vector<Case> cases = {
        { "itself as its pop-up", inner, MF_POPUP, asItem(inner), ERROR_INVALID_PARAMETER },
        { "a menu that holds it", inner, MF_POPUP, asItem(outer), ERROR_INVALID_PARAMETER },
        { "a pop-up that is no menu", outer, MF_POPUP, 0x9999, ERROR_INVALID_MENU_HANDLE },
        { "a bitmap", outer, MF_BITMAP, 5, ERROR_NOT_SUPPORTED },
        { "an owner-drawn item", outer, MF_OWNERDRAW, 5, ERROR_NOT_SUPPORTED },
    };
    for (const Case& c : cases) {
        SetLastError(0);
        EXPECT_FALSE(AppendMenu(c.menu, c.flags, c.item, "x")) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
    }
    // A refused item must leave no trace: outer still has just its one pop-up and inner is empty
    // after all the cases.
    EXPECT_EQ(GetMenuItemCount(outer), 1);
    EXPECT_EQ(GetMenuItemCount(inner), 0);
}

TEST_F(Menus, DeletingAPopUpDestroysItAndRemovingKeepsIt)
{
    HMENU bar = makeBar();
    // Removing only detaches, so Edit survives and can be appended again below. Edit is taken out
    // first because it is the last item, which leaves File at position 0 for the delete.
    ASSERT_TRUE(RemoveMenu(bar, 1, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(fEdit));
    ASSERT_TRUE(DeleteMenu(bar, 0, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(fFile));
    HMENU other = CreatePopupMenu();
    // The bar is empty by now, so Edit lands at position 0, where the next call replaces it.
    // Replacing an item's pop-up destroys the old one just as deleting the item does.
    ASSERT_TRUE(AppendMenu(bar, MF_POPUP, asItem(fEdit), "Edit"));
    ASSERT_TRUE(ModifyMenu(bar, 0, MF_BYPOSITION | MF_POPUP, asItem(other), "Other"));
    EXPECT_FALSE(IsMenu(fEdit)) << "the pop-up an item no longer holds";
    EXPECT_TRUE(IsMenu(other));
}

TEST_F(Menus, AWindowsMenuTakesTheRowThatAdjustWindowRectCountsAndGoesWithTheWindow)
{
    HMENU bar = makeBar();
    HWND window = framed("main", bar);
    EXPECT_EQ(GetMenu(window), bar);
    RECT client {};
    GetClientRect(window, &client);
    // The client rectangle starts at (0, 0) while the window lies elsewhere on the screen, so only
    // widths and heights are compared. TRUE asks for room for a menu row; without it the height
    // would fall short by that row.
    RECT adjusted = client;
    AdjustWindowRectEx(&adjusted, WS_OVERLAPPEDWINDOW, TRUE, 0);
    RECT outer = rectOf(window);
    EXPECT_EQ(adjusted.right - adjusted.left, outer.right - outer.left);
    EXPECT_EQ(adjusted.bottom - adjusted.top, outer.bottom - outer.top);
    HMENU system = GetSystemMenu(window, FALSE);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(GetSystemMenu(window, FALSE), system) << "made once";
    // The identifiers are the SC_ command values in decimal: 61728 is 0xF120, SC_RESTORE, and
    // 61536 is 0xF060, SC_CLOSE.
    EXPECT_EQ(twDescribeMenu(system),
              "\"&Restore\" #61728\n\"&Move\" #61456\n\"&Size\" #61440\n\"Mi&nimize\" #61472\n"
              "\"Ma&ximize\" #61488\n----\n\"&Close\\tAlt+F4\" #61536 [default]\n");
    EXPECT_TRUE(DrawMenuBar(window));
    // The window owns both its bar and its system menu, and the bar its pop-ups, so destroying the
    // window has to invalidate all of these handles without any call to DestroyMenu.
    DestroyWindow(window);
    EXPECT_FALSE(IsMenu(bar));
    EXPECT_FALSE(IsMenu(fFile));
    EXPECT_FALSE(IsMenu(system));
}

TEST_F(Menus, TheMenuRowShowsTheBarsItemsGreyWhenGrayed)
{
    HMENU bar = makeBar();
    EnableMenuItem(bar, 1, MF_BYPOSITION | MF_GRAYED);
    HWND window = framed("main", bar);
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    ASSERT_TRUE(twWindowPixels(window, &width, &height, &pixels));
    // A COLORREF keeps red in its lowest byte, the pixels keep blue there, so the bytes are
    // swapped before comparing. Red 1, green 2, blue 3 is 0x030201 as a COLORREF and 0x010203 as a
    // pixel.
    auto rgb = [](COLORREF c) { return std::uint32_t(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c); };
    const std::uint32_t text = rgb(GetSysColor(COLOR_MENUTEXT));
    const std::uint32_t grey = rgb(GetSysColor(COLOR_GRAYTEXT));
    // The row lies under the frame (4) and the caption (19); count each
    // colour in the left and right halves of the row's first 100 pixels.
    auto count = [&](int from, int to, std::uint32_t colour) {
        // Counts exact matches only, in the rows 23 to 41 and the columns from `from` up to but
        // not including `to`.
        int n = 0;
        for (int y = 23; y < 23 + 19; ++y) {
            for (int x = from; x < to; ++x)
                n += pixels[static_cast<std::size_t>(y) * width + x] == colour;
        }
        return n;
    };
    // With fileEnd at 16, Edit is looked for in columns 46 to 103 and File in 4 to 43. The two
    // ranges must not overlap, or one item's colour would be counted for the other.
    int fileEnd = 4 + 12;  // "&File" is at least a few pixels wide
    EXPECT_GT(count(4, 4 + 40, text), 0) << "File in the menu text colour";
    EXPECT_EQ(count(4, 4 + 40, grey), 0);
    EXPECT_GT(count(fileEnd + 30, 4 + 100, grey), 0) << "Edit in grey";
    // ModifyMenu replaces the item's flags, so leaving out MF_GRAYED enables it. The pixels are
    // fetched again only after DrawMenuBar and a pump, which give the row its chance to be
    // redrawn.
    ModifyMenu(bar, 1, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(fEdit), "&Edit");
    ASSERT_TRUE(DrawMenuBar(window));
    pump();
    ASSERT_TRUE(twWindowPixels(window, &width, &height, &pixels));
    EXPECT_EQ(count(fileEnd + 30, 4 + 100, grey), 0) << "enabled again, drawn again";
}

// --- The menu loop ------------------------------------------------------------------------------

TEST_F(Menus, TheMenuRowsLoopTellsItsOwnerEachStepThenPostsTheCommand)
{
    HMENU bar = makeBar();
    HWND window = framed("main", bar);
    RECT row = rectOf(window);
    // 4 + 19 + 5 = 28 pixels down is five pixels into the menu row, and 10 from the left is on
    // File, its first item. The hit test is asserted because the clicks below would prove nothing
    // elsewhere.
    POINT onRow { row.left + 10, row.top + 4 + 19 + 5 };
    ASSERT_EQ(SendMessage(window, WM_NCHITTEST, 0, MAKELPARAM(onRow.x, onRow.y)), HTMENU);
    std::string script;
    // SendMessage returns only when the menu loop has ended. The chosen command is posted, so it
    // arrives in the pump, and the log has to be read after that.
    auto click = [&](const char* what) {
        script += std::string("# ") + what + "\n";
        startLog();
        SendMessage(window, WM_NCLBUTTONDOWN, HTMENU, MAKELPARAM(onRow.x, onRow.y));
        script += "# pumped\n";
        pump();
        script += log();
    };
    // Each loop takes one choice from the front: 2 is Open, 20 the greyed Undo, 55 is in no menu,
    // and the last one dismisses. Five clicks follow for four choices, so the fifth finds the list
    // empty.
    twScriptMenuChoices({ 2, 20, 55, TW_MENU_DISMISS });
    click("Open in the File pop-up");
    click("Undo is greyed: no command");
    click("no such item: no command");
    click("dismissed");
    click("nothing scripted: closes at once");
    twScriptMenuChoices({ SC_CLOSE });
    // The handle has to be fetched while the window lives; afterwards it is used to check that the
    // system menu went with it.
    HMENU system = GetSystemMenu(window, FALSE);
    script += "# the system menu closes the window\n";
    startLog();
    SendMessage(window, WM_NCLBUTTONDOWN, HTSYSMENU, MAKELPARAM(row.left + 8, row.top + 8));
    pump();
    script += log();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(IsMenu(system));
    expectGolden("menuloop.log", script);
}

TEST_F(Menus, APopUpWithReturnCmdAnswersItsIdentifierWithoutACommand)
{
    std::vector<UINT> seen;
    HWND window = makeWith(
        [&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_COMMAND || message == WM_INITMENUPOPUP || message == WM_MENUSELECT
                || message == WM_ENTERMENULOOP || message == WM_EXITMENULOOP)
                seen.push_back(message == WM_COMMAND ? 0x10000 + LOWORD(wParam) : message);
            return std::nullopt;
        },
        "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
    HMENU bar = makeBar();
    // TPM_RETURNCMD turns the answer into the chosen identifier, or 0 for none, and TPM_NONOTIFY
    // keeps back WM_INITMENUPOPUP and WM_MENUSELECT. Entering and leaving the loop are still
    // announced, as the expected lists show.
    const UINT flags = TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON;
    struct Case {
        const char* what;
        UINT choice;
        UINT flags;
        BOOL answer;
        std::vector<UINT> messages;
    };
    const std::vector<Case> cases = {
        { "the identifier, no WM_COMMAND", 9, flags, 9, { WM_ENTERMENULOOP, WM_EXITMENULOOP } },
        { "a greyed item is no choice", 20, flags, 0, { WM_ENTERMENULOOP, WM_EXITMENULOOP } },
        { "dismissed", TW_MENU_DISMISS, flags, 0, { WM_ENTERMENULOOP, WM_EXITMENULOOP } },
        { "notifying, the command posted", 1, TPM_RIGHTBUTTON, TRUE,
          { WM_ENTERMENULOOP, WM_INITMENUPOPUP, WM_MENUSELECT, WM_MENUSELECT, WM_EXITMENULOOP,
            0x10001 } },
    };
    // Messages are compared after a second pump because a posted command arrives only then; this
    // is why 0x10001 stands last, after WM_EXITMENULOOP. The pump and clear at the top keep one
    // case's messages out of the next.
    for (const Case& c : cases) {
        pump();
        seen.clear();
        twScriptMenuChoices({ c.choice });
        EXPECT_EQ(TrackPopupMenu(fFile, c.flags, 100, 100, 0, window, nullptr), c.answer) << c.what;
        pump();
        EXPECT_EQ(seen, c.messages) << c.what;
    }
    EXPECT_TRUE(IsMenu(bar));
}

TEST_F(Menus, AnOpeningPopUpMayChangeItsItemsAndNoSecondLoopStarts)
{
    HMENU bar = makeBar();
    // Starts as TRUE so that the EXPECT_FALSE below also fails if the handler never ran.
    BOOL nested = TRUE;
    DWORD nestedError = 0;
    HWND window = makeWith(
        [&](HWND self, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_INITMENUPOPUP && reinterpret_cast<HMENU>(wParam) == fEdit) {
                // The item is enabled before the loop judges the scripted choice, so 20 is
                // accepted although makeBar greyed it. The loop must therefore read item states
                // after WM_INITMENUPOPUP, not before.
                EnableMenuItem(fEdit, 20, MF_ENABLED);
                nested = TrackPopupMenu(fFile, TPM_RETURNCMD, 0, 0, 0, self, nullptr);
                nestedError = GetLastError();
            }
            return std::nullopt;
        },
        "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
    // The outer loop takes 20. The 1 is bait for the nested call: had it started a loop, it would
    // have used up this choice and none would be left.
    twScriptMenuChoices({ 20, 1 });
    EXPECT_EQ(TrackPopupMenu(bar, TPM_RETURNCMD, 0, 0, 0, window, nullptr), 20)
        << "Undo was enabled as its pop-up opened";
    EXPECT_FALSE(nested);
    EXPECT_EQ(nestedError, ERROR_POPUP_ALREADY_ACTIVE);
    EXPECT_EQ(twMenuChoicesLeft(), 1u) << "the refused loop took no choice";

    SetLastError(0);
    EXPECT_FALSE(TrackPopupMenu(reinterpret_cast<HMENU>(0x9999), 0, 0, 0, 0, window, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_MENU_HANDLE);
    EXPECT_FALSE(TrackPopupMenu(bar, 0, 0, 0, 0, reinterpret_cast<HWND>(0x1234), nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST_F(Menus, TheSystemMenuOffersWhatTheWindowsStateAllows)
{
    HWND window = framed("main", nullptr);
    ShowWindow(window, SW_MAXIMIZE);
    pump();
    // A maximised window has its Maximize item greyed, so the first choice does nothing. The
    // second loop restores the window, which shows that Restore is enabled in the same state.
    twScriptMenuChoices({ SC_MAXIMIZE, SC_RESTORE });
    // The low four bits of an SC_ command are free for extra information; here they carry the
    // hit-test code.
    SendMessage(window, WM_SYSCOMMAND, SC_MOUSEMENU | HTSYSMENU, 0);
    pump();
    EXPECT_TRUE(IsZoomed(window)) << "maximise is greyed: no command";
    SendMessage(window, WM_SYSCOMMAND, SC_KEYMENU, 0);
    pump();
    EXPECT_FALSE(IsZoomed(window)) << "without a menu bar the keyboard opens the system menu";
}

// --- The keyboard and drawn menus --------------------------------------------------------------

namespace {

// Takes every message the queue holds as an application's loop does, keys translated.
void pumpKeys()
{
    // TranslateMessage is what turns Alt with a letter into the character message that mnemonics
    // depend on. A menu loop started inside DispatchMessage takes the keys still queued, so one
    // call can play a whole walk through the menus.
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// These helpers only queue input. Nothing reacts until a message loop runs, so tests queue the
// keys first and then pump or call TrackPopupMenu.
void press(int key) { twInjectKey(key, TRUE); }
void release(int key) { twInjectKey(key, FALSE); }
void type(int key)
{
    press(key);
    release(key);
}

// The lines of a log about `window` (and what it sent), without those of
// the pop-up menus' own windows.
std::string linesOf(const std::string& log, const std::string& window)
{
    std::istringstream in(log);
    std::string line;
    std::string out;
    while (std::getline(in, line)) {
        // Indented lines count too: leading spaces are skipped for the comparison but kept in the
        // output. The name must be followed by a space, so "main" does not match a window called
        // "mainly".
        std::size_t start = line.find_first_not_of(' ');
        if (start != std::string::npos && line.compare(start, window.size() + 1, window + " ") == 0)
            out += line + '\n';
    }
    return out;
}

class DrawnMenus : public Menus {
protected:
    // The drawing switch and the timer outlive a single call, so TearDown has to undo both; tests
    // on the plain fixture rely on scripted choices instead of drawn menus.
    void SetUp() override
    {
        Menus::SetUp();
        twDrawMenusWithoutDisplay(true);
        // A loop left waiting for input a fault lost is closed, so that the
        // test fails instead of hanging.
        fRescue = SetTimer(nullptr, 0, 10000, [](HWND, UINT, UINT_PTR, DWORD) {
            // Escape closes one level at a time, so several are sent to get out of nested pop-ups
            // and the row.
            for (int i = 0; i < 5; ++i)
                type(VK_ESCAPE);
        });
    }
    void TearDown() override
    {
        KillTimer(nullptr, fRescue);
        twDrawMenusWithoutDisplay(false);
        Menus::TearDown();
    }
    // Set by SetTimer, which picks the number itself when no window is given, and needed to stop
    // the timer again.
    UINT_PTR fRescue { 0 };
};

} // namespace

TEST_F(Menus, AltAloneF10AndAltWithALetterAskForTheMenu)
{
    std::vector<std::pair<WPARAM, LPARAM>> asked;
    HWND window = makeWith(
        [&](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            // The low four bits are masked off before comparing, as the system may use them.
            // Returning 0 swallows the request, so no menu loop starts and takes the keys of the
            // next case.
            if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_KEYMENU) {
                asked.emplace_back(wParam, lParam);
                return 0;
            }
            return std::nullopt;
        },
        "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
    HWND child = make("child", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, window);
    pumpKeys();
    struct Case {
        const char* what;
        std::function<void()> keys;
        // Pairs of wParam and lParam. The character is the translated one, so the F key without
        // Shift gives 'f'; 0 means that no letter was given.
        std::vector<std::pair<WPARAM, LPARAM>> asked;
    };
    const std::vector<Case> cases = {
        { "Alt tapped", [] { type(VK_MENU); }, { { SC_KEYMENU, 0 } } },
        { "F10", [] { type(VK_F10); }, { { SC_KEYMENU, 0 } } },
        { "Alt and F: the mnemonic", [] { press(VK_MENU); type('F'); release(VK_MENU); }, { { SC_KEYMENU, 'f' } } },
        { "Alt and the space: the system menu", [] { press(VK_MENU); type(VK_SPACE); release(VK_MENU); },
          { { SC_KEYMENU, ' ' } } },
        { "Shift held with Alt", [] { press(VK_SHIFT); type(VK_MENU); release(VK_SHIFT); }, {} },
        { "a key between Alt's press and release", [] { press(VK_MENU); type(VK_LEFT); release(VK_MENU); }, {} },
        { "a click while Alt is down",
          [] { press(VK_MENU); twInjectMouseButton(VK_LBUTTON, TRUE); twInjectMouseButton(VK_LBUTTON, FALSE);
               release(VK_MENU); },
          {} },
        { "Shift+F10 is the context menu's", [] { press(VK_SHIFT); type(VK_F10); release(VK_SHIFT); }, {} },
        { "a letter without Alt", [] { type('F'); }, {} },
    };
    for (const Case& c : cases) {
        // Only the outer window has the recording handler, so the runs with focus in the child
        // show that the request is passed up to it. Focus messages are pumped before the list is
        // cleared.
        for (HWND focus : { window, child }) {
            SetFocus(focus);
            pumpKeys();
            asked.clear();
            c.keys();
            pumpKeys();
            EXPECT_EQ(asked, c.asked) << c.what << (focus == child ? " in the child" : "");
        }
    }
}

TEST_F(Menus, AltAndAMnemonicOpensThatItemOfTheBar)
{
    commanded(0, 0);
    std::vector<UINT>& commands = fCommands;
    // Alt with Q must leave both choices in place. Alt with F then starts a loop that takes 2, and
    // the single Alt after it starts another that takes 9.
    twScriptMenuChoices({ 2, 9 });
    press(VK_MENU);
    type('Q');
    release(VK_MENU);
    pumpKeys();
    EXPECT_EQ(twMenuChoicesLeft(), 2u) << "no item is marked Q: no loop";
    press(VK_MENU);
    type('F');
    release(VK_MENU);
    type(VK_MENU);
    pumpKeys();
    EXPECT_EQ(commands, (std::vector<UINT> { 2, 9 }));
}

TEST_F(DrawnMenus, TheKeyboardWalksTheMenusAndChooses)
{
    HWND window = commanded(20, 20);
    std::vector<UINT>& commands = fCommands;
    std::string script;
    // The keys are all queued before pumpKeys starts the loop that uses them up. Only the lines
    // about "main" go into the golden text.
    auto walk = [&](const char* what, const std::function<void()>& keys) {
        script += std::string("# ") + what + "\n";
        startLog();
        keys();
        pumpKeys();
        script += linesOf(log(), "main");
    };
    walk("Alt; Right, Left on the row; Down opens File at New; Down twice passes the separator; Up; Enter",
         [] {
             // Right goes to Edit and Left back to File. The Downs select New, Open and, past the
             // separator, Exit; Up returns to Open and Enter chooses it, which gives the 2 in
             // commands.
             type(VK_MENU);
             for (int key : { VK_RIGHT, VK_LEFT, VK_DOWN, VK_DOWN, VK_DOWN, VK_UP, VK_RETURN })
                 type(key);
         });
    walk("Alt and E opens Edit at Undo; Enter on the greyed Undo does nothing; Escape twice", [] {
        press(VK_MENU);
        type('E');
        release(VK_MENU);
        for (int key : { VK_RETURN, VK_ESCAPE, VK_ESCAPE })
            type(key);
    });
    walk("F10, then F and X: the mnemonics choose Exit", [] {
        type(VK_F10);
        type('F');
        type('X');
    });
    walk("Alt, Down, then Alt again closes it", [] {
        type(VK_MENU);
        type(VK_DOWN);
        type(VK_MENU);
    });
    walk("Alt and the space open the system menu at its first item; Up goes round to Close; Escape", [] {
        press(VK_MENU);
        type(VK_SPACE);
        release(VK_MENU);
        type(VK_UP);
        type(VK_ESCAPE);
    });
    HMENU more = CreatePopupMenu();
    AppendMenu(more, MF_STRING, 31, "&First");
    AppendMenu(more, MF_STRING, 32, "&Second");
    HMENU context = CreatePopupMenu();
    AppendMenu(context, MF_STRING, 30, "&Cut");
    AppendMenu(context, MF_POPUP, asItem(more), "&More");
    UINT answer = 0;
    walk("TrackPopupMenu: Down, Down to More; Right opens it, Left closes it; Right, Down, Enter", [&] {
        // TrackPopupMenu doesn't return until its loop ends, so the keys must be waiting
        // beforehand. The Downs select Cut, then More; after the second Right the sub-menu stands
        // at First, and Down and Enter choose Second, 32.
        for (int key : { VK_DOWN, VK_DOWN, VK_RIGHT, VK_LEFT, VK_RIGHT, VK_DOWN, VK_RETURN })
            type(key);
        answer = static_cast<UINT>(TrackPopupMenu(context, TPM_RETURNCMD, 100, 100, 0, window, nullptr));
    });
    EXPECT_EQ(answer, 32u);
    // Still just Open and Exit from the earlier walks: with TPM_RETURNCMD the 32 is returned and
    // no command is sent.
    EXPECT_EQ(commands, (std::vector<UINT> { 2, 9 }));
    EXPECT_EQ(FindWindow("TwMenuPopup", nullptr), nullptr) << "no pop-up window is left";
    EXPECT_EQ(GetMenuState(GetMenu(window), 0, MF_BYPOSITION) & MF_HILITE, 0u) << "nothing stays highlighted";
    expectGolden("menukeys.log", script);
}

TEST_F(DrawnMenus, AMnemonicIsTheLetterAfterALoneAmpersandBeforeTheTab)
{
    HWND window = commanded(20, 20);
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, 40, "A&&B &Cut");
    AppendMenu(menu, MF_STRING, 41, "Paste\tCtrl+&B");
    AppendMenu(menu, MF_STRING, 42, "&Bold");
    struct Case {
        const char* what;
        std::vector<int> keys;
        int chosen;
    };
    const Case cases[] = {
        { "B is Bold's: \"&&\" marks nothing, nor does an '&' after the tab", { 'B' }, 42 },
        { "C: the '&' after \"&&\" marks it", { 'C' }, 40 },
        { "A marks nothing: the menu stays until Escape", { 'A', VK_ESCAPE }, 0 },
    };
    // Each case must queue enough keys to end its own loop. 'A' chooses nothing, so without the
    // Escape the call would wait until the rescue timer fires.
    for (const Case& c : cases) {
        for (int key : c.keys)
            type(key);
        EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 100, 100, 0, window, nullptr), c.chosen) << c.what;
    }
    DestroyMenu(menu);
}

TEST_F(DrawnMenus, TheMouseOpensChoosesAndDismisses)
{
    HWND window = commanded(20, 20);
    std::vector<UINT>& commands = fCommands;
    RECT rect = rectOf(window);
    // 10 pixels right of the frame and, past the frame (4) and caption (19), 9 down, the middle of
    // the 19 pixel row.
    POINT file { rect.left + 4 + 10, rect.top + 4 + 19 + 9 };
    POINT edit { file.x + 40, file.y };
    auto click = [](POINT at) {
        twInjectMouseMove(at.x, at.y);
        twInjectMouseButton(VK_LBUTTON, TRUE);
        twInjectMouseButton(VK_LBUTTON, FALSE);
    };
    // File's pop-up opens below the row: New is its first item, Open the second.
    POINT open { file.x, rect.top + 4 + 19 + 19 + 3 + 18 + 9 };
    // The point on Open adds up as frame 4, caption 19, row 19, pop-up border 3, one item of 18
    // for New, and 9 to reach the middle of the second item.
    click(file);
    click(open);
    pumpKeys();
    EXPECT_EQ(commands, (std::vector<UINT> { 2 }));
    commands.clear();
    click(file);
    // With File's pop-up open, moving along the row to Edit is enough to switch pop-ups; no second
    // click is needed. The point on Undo lacks the 18 of the other sum because it is the first
    // item.
    twInjectMouseMove(edit.x, edit.y);
    POINT undo { edit.x, rect.top + 4 + 19 + 19 + 3 + 9 };
    click(undo);
    click(POINT { rect.right + 100, rect.bottom + 100 });
    pumpKeys();
    EXPECT_TRUE(commands.empty()) << "Undo is greyed; the press outside dismissed the menu";
    EXPECT_EQ(FindWindow("TwMenuPopup", nullptr), nullptr);
    // TrackPopupMenu's menu has its top left corner at the point; Open is its second item.
    POINT at { rect.left + 140, rect.top + 90 };
    POINT openItem { at.x + 20, at.y + 3 + 18 + 9 };
    auto rightClick = [](POINT point) {
        twInjectMouseMove(point.x, point.y);
        twInjectMouseButton(VK_RBUTTON, TRUE);
        twInjectMouseButton(VK_RBUTTON, FALSE);
    };
    rightClick(openItem);
    EXPECT_EQ(TrackPopupMenu(fFile, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, window, nullptr), 2);
    rightClick(openItem);
    // The ignored right click leaves the menu open, so this press outside it is needed to end the
    // loop and let the call return 0.
    click(POINT { at.x - 50, at.y - 50 });
    EXPECT_EQ(TrackPopupMenu(fFile, TPM_RETURNCMD, at.x, at.y, 0, window, nullptr), 0)
        << "without TPM_RIGHTBUTTON the right button chooses nothing";
    pumpKeys();
    EXPECT_TRUE(commands.empty());
}

// The menu row with File highlighted and its pop-up open below it: a
// shortcut, a checked item, a greyed one, a separator, a sub-menu's arrow.
TEST_F(DrawnMenus, TheRowAndAnOpenPopUpMatchTheirGoldenPictures)
{
    HMENU recent = CreatePopupMenu();
    AppendMenu(recent, MF_STRING, 5, "one.txt");
    HMENU file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, 1, "&New\tCtrl+N");
    AppendMenu(file, MF_STRING | MF_CHECKED, 3, "&Word wrap");
    AppendMenu(file, MF_STRING | MF_GRAYED, 4, "&Print...");
    AppendMenu(file, MF_SEPARATOR, 0, nullptr);
    AppendMenu(file, MF_POPUP, asItem(recent), "Re&cent files");
    AppendMenu(file, MF_STRING, 9, "E&xit");
    HMENU edit = CreatePopupMenu();
    AppendMenu(edit, MF_STRING, 20, "&Undo");
    HMENU bar = CreateMenu();
    AppendMenu(bar, MF_POPUP, asItem(file), "&File");
    AppendMenu(bar, MF_POPUP, asItem(edit), "&Edit");
    // Proves that the handler got as far as its picture checks; otherwise a pop-up that didn't
    // open would let the test pass unnoticed.
    bool looked = false;
    HWND window = makeWith(
        [&](HWND self, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            // Looked at once the pop-up is open: the loop handles what is posted meanwhile.
            if (message == WM_INITMENUPOPUP && reinterpret_cast<HMENU>(wParam) == file)
                PostMessage(self, WM_APP, 0, 0);
            if (message != WM_APP)
                return std::nullopt;
            // The same size variables and vector serve both pictures, so the row must be compared
            // before the pop-up's pixels replace them.
            looked = true;
            int width = 0;
            int height = 0;
            std::vector<std::uint32_t> pixels;
            EXPECT_TRUE(twWindowPixels(self, &width, &height, &pixels));
            tw::gdi::test::expectMatchesGolden(width, height, pixels, "menurow");
            HWND popup = FindWindow("TwMenuPopup", nullptr);
            EXPECT_TRUE(popup && IsWindowVisible(popup));
            EXPECT_TRUE(twWindowPixels(popup, &width, &height, &pixels));
            tw::gdi::test::expectMatchesGolden(width, height, pixels, "menupopup");
            return 0;
        },
        "Menus", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 220, 120);
    SetMenu(window, bar);
    pumpKeys();
    // Alt highlights File, Down opens it, and the Escapes close the pop-up and then the row. The
    // posted WM_APP has to be handled before the Escapes already waiting, as the handler expects
    // the pop-up to be visible.
    type(VK_MENU);
    type(VK_DOWN);
    type(VK_ESCAPE);
    type(VK_ESCAPE);
    pumpKeys();
    EXPECT_TRUE(looked);
}
