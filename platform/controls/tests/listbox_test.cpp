// List boxes: every index checked, items added, sorted, found and removed
// (each removal told), the single, multiple and extended selections from
// messages, keys and the mouse with the notifications and owner-drawn
// requests in their order, measuring at creation, columns, the integral
// height, the owner's keys and the window's scroll bar.
#include "controltest.hpp"

#include <cstring>

namespace {

class ListBoxes : public ControlTest {
protected:
    // The border takes one pixel on each side, so the 120 by 100 window has a client area of at
    // most 118 by 98. The id appears in what the parent records, as in "command 3 1".
    HWND list(DWORD style, int height = 100, UINT id = 3)
    {
        return control("ListBox", "", WS_BORDER | style, 10, 10, 120, height, id);
    }

    // Uses the adding message, so a sorted list puts the items in its own order and not in the
    // order given.
    static void fill(HWND window, std::initializer_list<const char*> items)
    {
        for (const char* item : items)
            SendMessage(window, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }

    // LB_GETTEXT is not told the size of the buffer, so the item must be shorter than 64
    // characters. The buffer starts zeroed, so a refused index gives an empty string.
    static std::string item(HWND window, int index)
    {
        char buffer[64] {};
        SendMessage(window, LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(buffer));
        return buffer;
    }

    // A single-selection list answers LB_ERR here, which becomes an empty vector; its selection
    // has to be read with LB_GETCURSEL. At most 32 indexes are returned.
    static std::vector<int> selected(HWND window)
    {
        int indexes[32] {};
        LRESULT n = SendMessage(window, LB_GETSELITEMS, 32, reinterpret_cast<LPARAM>(indexes));
        return n < 0 ? std::vector<int> {} : std::vector<int>(indexes, indexes + n);
    }

    std::vector<std::string> notifications()
    {
        return codes({ { LBN_SELCHANGE, "selchange" }, { LBN_DBLCLK, "dblclk" }, { LBN_SETFOCUS, "setfocus" },
                       { LBN_KILLFOCUS, "killfocus" }, { LBN_ERRSPACE, "errspace" } });
    }

    // A point just inside the item's top left corner, in client coordinates. It is taken from the
    // item's present rectangle and so follows scrolling.
    static POINT inItem(HWND window, int index)
    {
        RECT r {};
        SendMessage(window, LB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r));
        return POINT { r.left + 3, r.top + 2 };
    }
};

// The line expected for one drawing request: item, action, state. For example item 1 with
// ODA_SELECT (2) and ODS_SELECTED | ODS_FOCUS (1 + 16) gives "draw 1 2 17".
std::string draw(int item, UINT action, UINT state)
{
    return "draw " + std::to_string(item) + " " + std::to_string(action) + " " + std::to_string(state);
}

} // namespace

TEST_F(ListBoxes, AWrongIndexAnswersAnErrorAndChangesNothing)
{
    // Three kinds of list, because some messages are wrong for the kind of list and not for their
    // index.
    HWND single = list(LBS_NOTIFY);
    HWND multi = list(LBS_EXTENDEDSEL);
    HWND variable = list(LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS);
    for (HWND window : { single, multi, variable })
        fill(window, { "a", "b", "c" });
    // A known selection in two of the lists, so that a rejected message which still changed
    // something would be noticed at the end.
    SendMessage(single, LB_SETCURSEL, 1, 0);
    SendMessage(multi, LB_SETSEL, TRUE, 1);
    RECT rect {};
    char buffer[8] = "kept";
    struct Case {
        HWND window;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    const WPARAM minusOne = WPARAM(-1);
    // With three items, 3 is the first wrong index. Insertion is different: 3 would append and so
    // would -1, hence 4 and -2. Other rows are refused for another reason: a null pointer for the
    // result, a message meant for the other kind of selection, a count set on a list that stores
    // its items, or a height of 300, which is more than 255.
    const Case cases[] = {
        { single, LB_GETTEXT, minusOne, reinterpret_cast<LPARAM>(buffer) },
        { single, LB_GETTEXT, 3, reinterpret_cast<LPARAM>(buffer) },
        { single, LB_GETTEXT, 0x7FFFFFFF, reinterpret_cast<LPARAM>(buffer) },
        { single, LB_GETTEXTLEN, 3, 0 },
        { single, LB_DELETESTRING, 3, 0 },
        { single, LB_DELETESTRING, minusOne, 0 },
        { single, LB_INSERTSTRING, 4, reinterpret_cast<LPARAM>("x") },
        { single, LB_INSERTSTRING, WPARAM(-2), reinterpret_cast<LPARAM>("x") },
        { single, LB_GETITEMDATA, 3, 0 },
        { single, LB_SETITEMDATA, 3, 99 },
        { single, LB_SETCURSEL, 3, 0 },
        { single, LB_GETSEL, 3, 0 },
        { single, LB_SETTOPINDEX, 3, 0 },
        { single, LB_SETCARETINDEX, 3, 0 },
        { single, LB_SETANCHORINDEX, 3, 0 },
        { single, LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&rect) },
        { single, LB_GETITEMRECT, 0, 0 },
        { single, LB_SETSEL, TRUE, 0 },          // single: not for it
        { single, LB_GETSELCOUNT, 0, 0 },
        { single, LB_GETSELITEMS, 4, 0 },
        { single, LB_SETCOUNT, 10, 0 },
        { multi, LB_SETSEL, TRUE, 3 },
        { multi, LB_SETCURSEL, 0, 0 },           // multiple: not for it
        { multi, LB_SELITEMRANGEEX, 5, 7 },
        { multi, LB_SELITEMRANGE, TRUE, MAKELPARAM(3, 5) },
        { multi, LB_SELECTSTRING, minusOne, reinterpret_cast<LPARAM>("a") },
        { multi, LB_GETSELITEMS, 4, 0 },
        { variable, LB_SETITEMHEIGHT, 3, MAKELPARAM(20, 0) },
        { variable, LB_GETITEMHEIGHT, 3, 0 },
        { variable, LB_SETITEMHEIGHT, 0, MAKELPARAM(300, 0) },
    };
    for (const Case& c : cases) {
        // Names the failing row by its message number and index, since the table gives no other
        // label.
        SCOPED_TRACE(std::to_string(c.message) + " " + std::to_string(int(c.wParam)));
        EXPECT_EQ(SendMessage(c.window, c.message, c.wParam, c.lParam), LB_ERR);
    }
    // A refused LB_GETTEXT must not even write a terminator into the caller's buffer.
    EXPECT_STREQ(buffer, "kept");
    for (HWND window : { single, multi, variable })
        EXPECT_EQ(SendMessage(window, LB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessage(single, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(selected(multi), std::vector<int> { 1 });
    EXPECT_EQ(SendMessage(single, LB_GETTOPINDEX, 0, 0), 0);
}

TEST_F(ListBoxes, SelectedItemsAreCopiedNoFurtherThanAsked)
{
    HWND multi = list(LBS_MULTIPLESEL);
    fill(multi, { "a", "b", "c", "d" });
    // An index of -1 means all the items.
    SendMessage(multi, LB_SETSEL, TRUE, -1);
    // -7 can be no index, so a slot that still holds it was not written.
    int out[4] = { -7, -7, -7, -7 };
    EXPECT_EQ(SendMessage(multi, LB_GETSELITEMS, 2, reinterpret_cast<LPARAM>(out)), 2);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 1);
    EXPECT_EQ(out[2], -7);
    // The count is that of the selection, not of the last copy.
    EXPECT_EQ(SendMessage(multi, LB_GETSELCOUNT, 0, 0), 4);
}

TEST_F(ListBoxes, ItemsAreAddedSortedFoundAndRemoved)
{
    HWND sorted = list(LBS_SORT);
    // "Apple" and "apple" differ only in case and end up side by side, which gives the searches
    // below two matches for one prefix.
    fill(sorted, { "pear", "Apple", "apple", "fig" });
    EXPECT_EQ(item(sorted, 0), "Apple");
    EXPECT_EQ(item(sorted, 1), "apple");
    EXPECT_EQ(item(sorted, 2), "fig");
    EXPECT_EQ(item(sorted, 3), "pear");
    EXPECT_EQ(SendMessage(sorted, LB_GETTEXTLEN, 3, 0), 4);
    struct Find {
        UINT message;
        int start;
        const char* key;
        LRESULT found;
    };
    // The search begins after the start index and goes round past the end, coming to the start
    // item last. From 1 it looks at 2, 3 and then 0, so "ap" finds 0. The exact form also ignores
    // case but compares the whole text, so "fi" does not find "fig".
    const Find finds[] = {
        { LB_FINDSTRING, -1, "AP", 0 },       // a prefix, without regard to case
        { LB_FINDSTRING, 0, "ap", 1 },        // after the start
        { LB_FINDSTRING, 1, "ap", 0 },        // round to the beginning
        { LB_FINDSTRING, 99, "f", 2 },        // a start past the end searches all
        { LB_FINDSTRING, -1, "x", LB_ERR },
        { LB_FINDSTRINGEXACT, -1, "FIG", 2 },
        { LB_FINDSTRINGEXACT, -1, "fi", LB_ERR },
    };
    for (const Find& f : finds)
        EXPECT_EQ(SendMessage(sorted, f.message, WPARAM(f.start), reinterpret_cast<LPARAM>(f.key)), f.found) << f.key;
    EXPECT_EQ(SendMessage(sorted, LB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>("pe")), 3);
    EXPECT_EQ(SendMessage(sorted, LB_GETCURSEL, 0, 0), 3);
    // The list is now Apple, zz, apple, fig, pear, so the selected pear goes from 3 to 4.
    EXPECT_EQ(SendMessage(sorted, LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("zz")), 1) << "insertion does not sort";
    EXPECT_EQ(SendMessage(sorted, LB_GETCURSEL, 0, 0), 4) << "the selection moves with its item";
    // For insertion -1 means the end, even in a sorted list. The new item takes index 5 and leaves
    // pear at 4.
    EXPECT_EQ(SendMessage(sorted, LB_INSERTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>("end")), 5);
    // Index 4 is the selected pear, so its removal leaves no selection; it does not pass to the
    // item that moves into its place.
    EXPECT_EQ(SendMessage(sorted, LB_DELETESTRING, 4, 0), 5) << "the count left";
    EXPECT_EQ(SendMessage(sorted, LB_GETCURSEL, 0, 0), LB_ERR) << "the selected item went";
    SendMessage(sorted, LB_SETITEMDATA, 2, 1234);
    EXPECT_EQ(SendMessage(sorted, LB_GETITEMDATA, 2, 0), 1234);
    SendMessage(sorted, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessage(sorted, LB_GETCOUNT, 0, 0), 0);
}

TEST_F(ListBoxes, SettingTheSingleSelection)
{
    HWND window = list(LBS_NOTIFY);
    fill(window, { "a", "b", "c" });
    EXPECT_EQ(SendMessage(window, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessage(window, LB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(SendMessage(window, LB_GETSEL, 2, 0), 1);
    // The caret follows a selection made by message.
    EXPECT_EQ(SendMessage(window, LB_GETCARETINDEX, 0, 0), 2);
    // The answer cannot tell this success from a wrong index, so the cleared selection is checked
    // by itself.
    EXPECT_EQ(SendMessage(window, LB_SETCURSEL, WPARAM(-1), 0), LB_ERR) << "-1 answers LB_ERR and clears";
    EXPECT_EQ(SendMessage(window, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_TRUE(notifications().empty()) << "a message's selection is not notified";
}

TEST_F(ListBoxes, RangesOfAMultipleSelection)
{
    HWND window = list(LBS_EXTENDEDSEL);
    fill(window, { "a", "b", "c", "d", "e", "f" });
    // The low word holds the first index and the high word the last, both included.
    SendMessage(window, LB_SELITEMRANGE, TRUE, MAKELPARAM(1, 3));
    EXPECT_EQ(selected(window), (std::vector<int> { 1, 2, 3 }));
    // The order of the two ends carries the meaning: with the first above the last, items 2 to 3
    // lose their selection, which leaves 1.
    SendMessage(window, LB_SELITEMRANGEEX, 3, 2);  // backwards: deselects
    EXPECT_EQ(selected(window), (std::vector<int> { 1 }));
    // 99 is cut back to the last index, 5. The range still counts because it begins inside the
    // list; one lying wholly outside is an error.
    SendMessage(window, LB_SELITEMRANGEEX, 4, 99);  // the end is kept within the list
    EXPECT_EQ(selected(window), (std::vector<int> { 1, 4, 5 }));
    SendMessage(window, LB_SETSEL, FALSE, -1);
    EXPECT_TRUE(selected(window).empty());
    // The caret is set after the anchor and must leave it where it is.
    SendMessage(window, LB_SETANCHORINDEX, 2, 0);
    SendMessage(window, LB_SETCARETINDEX, 4, 0);
    EXPECT_EQ(SendMessage(window, LB_GETANCHORINDEX, 0, 0), 2);
    EXPECT_EQ(SendMessage(window, LB_GETCARETINDEX, 0, 0), 4);
    EXPECT_EQ(SendMessage(window, LB_GETCURSEL, 0, 0), 4) << "a multiple selection answers its caret";
}

TEST_F(ListBoxes, TheExtendedSelectionKeys)
{
    // Owner-drawn, so that every change is seen as the owner is asked to draw.
    HWND window = list(LBS_EXTENDEDSEL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
    fill(window, { "a", "b", "c", "d", "e", "f" });
    // The first painting and the focus are finished before taken() throws away their records, so
    // the first step sees only its own.
    UpdateWindow(window);
    SetFocus(window);
    taken();
    // told is the full record of a step in its order, and an empty one demands that the step
    // caused nothing.
    struct Step {
        const char* keys;
        std::vector<int> selection;
        std::vector<std::string> told;
    };
    // Short names for the two states, as they are joined in nearly every row below. "command 3 1"
    // is the selection change: control id 3 and LBN_SELCHANGE, which is 1.
    const UINT S = ODS_SELECTED;
    const UINT F = ODS_FOCUS;
    // The steps build on each other. Ctrl+Space selects 4 and makes it the anchor, so Shift+Up
    // takes the range 3 to 4 and drops 1 and 2. Ctrl+Shift+End adds the range 4 to 5 and keeps 3,
    // where Shift alone would have begun anew. Items whose state does not change are not drawn.
    const Step steps[] = {
        { "<Down>", { 1 }, { draw(0, ODA_FOCUS, 0), draw(1, ODA_SELECT, S | F), draw(1, ODA_FOCUS, S | F), "command 3 1" } },
        { "<S-Down>", { 1, 2 }, { draw(1, ODA_FOCUS, S), draw(2, ODA_SELECT, S | F), draw(2, ODA_FOCUS, S | F), "command 3 1" } },
        { "<S-Down>", { 1, 2, 3 }, { draw(2, ODA_FOCUS, S), draw(3, ODA_SELECT, S | F), draw(3, ODA_FOCUS, S | F), "command 3 1" } },
        { "<C-Down>", { 1, 2, 3 }, { draw(3, ODA_FOCUS, S), draw(4, ODA_FOCUS, F) } },  // the caret alone
        { "<C-Space>", { 1, 2, 3, 4 }, { draw(4, ODA_SELECT, S | F), "command 3 1" } },
        { "<S-Up>", { 3, 4 }, { draw(4, ODA_FOCUS, S), draw(1, ODA_SELECT, 0), draw(2, ODA_SELECT, 0),
                                draw(3, ODA_FOCUS, S | F), "command 3 1" } },  // from the anchor the space set
        { "<S-C-End>", { 3, 4, 5 }, { draw(3, ODA_FOCUS, S), draw(5, ODA_SELECT, S | F), draw(5, ODA_FOCUS, S | F), "command 3 1" } },
        { "<Home>", { 0 }, { draw(5, ODA_FOCUS, 0), draw(0, ODA_SELECT, S | F), draw(3, ODA_SELECT, 0), draw(4, ODA_SELECT, 0),
                             draw(5, ODA_SELECT, 0), draw(0, ODA_FOCUS, S | F), "command 3 1" } },
        { "<Up>", { 0 }, {} },  // at the top already
    };
    // Each item is drawn in its state of the moment: the caret's new item is
    // selected with the focus already, the old one has lost both.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.keys);
        std::string keys = step.keys;
        if (keys == "<S-C-End>")
            stroke(VK_END, true, true);
        else
            play(window, keys);
        EXPECT_EQ(selected(window), step.selection);
        // Compared after each step, which also empties the record for the next one.
        EXPECT_EQ(taken(), step.told);
    }
}

TEST_F(ListBoxes, PageKeysMoveByOnePageLessOne)
{
    // More items than rows: each page key keeps one item of the page it
    // leaves in sight, and the top follows the caret.
    HWND window = list(LBS_EXTENDEDSEL | LBS_NOTIFY | WS_VSCROLL);
    // The string made by to_string lives until the end of the whole statement, long enough for the
    // message to read it.
    for (int i = 0; i < 30; ++i)
        SendMessage(window, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(i).c_str()));
    RECT client {};
    GetClientRect(window, &client);
    // Only whole rows count, so the division drops a partly visible one. The expectations are
    // built on this number and not on a fixed one, as it depends on the item height.
    const int rows = int(client.bottom) / int(SendMessage(window, LB_GETITEMHEIGHT, 0, 0));
    // With these two bounds the table holds: a page step moves by at least two items, and three
    // steps down stay short of the last item, so the list's end does not cut them off.
    ASSERT_GE(rows, 3);
    ASSERT_LT(3 * rows, 30);
    const int step = rows - 1;
    struct Step {
        const char* keys;
        int caret;
        int top;
        std::vector<int> selection;
    };
    // Both ends are included.
    auto range = [](int from, int to) {
        std::vector<int> out;
        for (int i = from; i <= to; ++i)
            out.push_back(i);
        return out;
    };
    // With seven rows, for example, the step is 6. The first key goes to 6, the page's last row,
    // without scrolling; the second goes to 12 and brings 6 to the top. Shift selects 12 to 18
    // and, on the way back, shrinks to 12 alone; 12 is in sight already, so the top stays. End
    // shows the last page, from 23 to 29.
    const Step steps[] = {
        { "<PgDn>", step, 0, { step } },
        { "<PgDn>", 2 * step, step, { 2 * step } },
        { "<S-PgDn>", 3 * step, 2 * step, range(2 * step, 3 * step) },  // from the anchor
        { "<S-PgUp>", 2 * step, 2 * step, { 2 * step } },
        { "<PgUp>", step, step, { step } },
        { "<PgUp>", 0, 0, { 0 } },
        { "<PgUp>", 0, 0, { 0 } },  // at the first item already
        { "<End>", 29, 30 - rows, { 29 } },
        { "<PgDn>", 29, 30 - rows, { 29 } },  // at the last item already
        { "<PgUp>", 29 - step, 29 - step, { 29 - step } },
    };
    // One window runs through the whole table, so a row starts from the caret, anchor and top that
    // the row before left.
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.keys) + " to " + std::to_string(s.caret));
        play(window, s.keys);
        EXPECT_EQ(SendMessage(window, LB_GETCARETINDEX, 0, 0), s.caret);
        EXPECT_EQ(SendMessage(window, LB_GETTOPINDEX, 0, 0), s.top);
        EXPECT_EQ(selected(window), s.selection);
    }
}

TEST_F(ListBoxes, TheMouseSelects)
{
    struct Case {
        DWORD style;
        std::vector<std::pair<int, WPARAM>> clicks;  // item, keys
        std::vector<int> selection;
        int notified;
    };
    // In a multiple selection a click toggles, so the second click on 1 takes it out again and
    // still counts as a change. In the extended case with Ctrl, the click on 3 adds it and moves
    // the anchor there; Ctrl+Shift on 4 then adds 3 to 4 and keeps 1.
    const Case cases[] = {
        { LBS_NOTIFY, { { 2, 0 } }, { 2 }, 1 },
        { LBS_NOTIFY, { { 2, 0 }, { 2, 0 } }, { 2 }, 1 },  // the same item again changes nothing
        { LBS_NOTIFY | LBS_MULTIPLESEL, { { 1, 0 }, { 3, 0 }, { 1, 0 } }, { 3 }, 3 },
        { LBS_NOTIFY | LBS_EXTENDEDSEL, { { 1, 0 }, { 3, MK_SHIFT } }, { 1, 2, 3 }, 2 },
        { LBS_NOTIFY | LBS_EXTENDEDSEL, { { 1, 0 }, { 3, MK_CONTROL }, { 4, MK_CONTROL | MK_SHIFT } }, { 1, 3, 4 }, 3 },
        { LBS_EXTENDEDSEL, { { 1, 0 } }, { 1 }, 0 },  // without LBS_NOTIFY nothing is said
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        // A new list for each case, so no selection or anchor is carried over.
        HWND window = list(c.style);
        fill(window, { "a", "b", "c", "d", "e" });
        taken();
        for (const auto& [index, keys] : c.clicks) {
            POINT p = inItem(window, index);
            // The button is among the keys while it goes down but not when it comes up, as in real
            // mouse messages.
            press(window, p.x, p.y, MK_LBUTTON | keys);
            release(window, p.x, p.y, keys);
        }
        std::vector<int> now = selected(window);
        // selected() gives nothing for a single-selection list, so the one index is asked for and
        // put in the same form.
        if (!(c.style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)))
            now = { int(SendMessage(window, LB_GETCURSEL, 0, 0)) };
        EXPECT_EQ(now, c.selection);
        std::vector<std::string> told = notifications();
        // Only the selection changes are counted, so other notifications, such as the focus
        // arriving with a click, do not disturb the number.
        EXPECT_EQ(std::count(told.begin(), told.end(), "selchange"), c.notified);
        // The capture must have been given up with the last release.
        EXPECT_EQ(GetCapture(), nullptr);
        DestroyWindow(window);
    }
}

TEST_F(ListBoxes, DraggingAnExtendedSelectionTakesTheRangeAndADoubleClickIsTold)
{
    HWND window = list(LBS_EXTENDEDSEL | LBS_NOTIFY);
    fill(window, { "a", "b", "c", "d", "e" });
    POINT from = inItem(window, 1);
    POINT to = inItem(window, 3);
    // The press makes item 1 the anchor, and the move to 3 with the button held selects everything
    // between them.
    press(window, from.x, from.y);
    move(window, to.x, to.y);
    release(window, to.x, to.y);
    EXPECT_EQ(selected(window), (std::vector<int> { 1, 2, 3 }));
    // Throws away what the drag recorded, so that only the double click's notifications are
    // compared.
    taken();
    // This message takes the place of the second button press. It still selects like a click, so
    // the change is told first and the double click after it.
    SendMessage(window, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    release(window, to.x, to.y);
    EXPECT_EQ(notifications(), (std::vector<std::string> { "selchange", "dblclk" }));
}

TEST_F(ListBoxes, AnOwnerDrawnListIsMeasuredAtItsCreationByItsControlId)
{
    // Must be set before the list is made, because a list with one height for all items asks for
    // it during its creation.
    fMeasuredHeight = 21;
    HWND fixed = list(LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT, 100, 0x4321);
    // 0x4321 is 17185: the owner is asked in the name of the control's id, and about item 0
    // although there are no items yet.
    EXPECT_EQ(taken(), std::vector<std::string> { "measure 17185 0" });
    EXPECT_EQ(SendMessage(fixed, LB_GETITEMHEIGHT, 0, 0), 21);
    // The list keeps no strings, so the 5 is the item's data and not a pointer.
    SendMessage(fixed, LB_ADDSTRING, 0, 5);
    EXPECT_TRUE(taken().empty()) << "items of one height are not measured again";
    RECT r {};
    SendMessage(fixed, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.bottom - r.top, 21);

    HWND variable = list(LBS_OWNERDRAWVARIABLE, 100, 8);
    // Drops whatever the creation recorded; only the measuring of the added items matters here.
    taken();
    SendMessage(variable, LB_ADDSTRING, 0, 4);   // measured 21 + 4
    SendMessage(variable, LB_ADDSTRING, 0, 10);  // 21 + 10
    EXPECT_EQ(taken(), (std::vector<std::string> { "measure 8 0", "measure 8 1" }));
    EXPECT_EQ(SendMessage(variable, LB_GETITEMHEIGHT, 1, 0), 31);
    SendMessage(variable, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
    // The items are stacked by their own heights: the first is 21 + 4 = 25 high, so the second
    // runs from 25 to 25 + 31 = 56.
    EXPECT_EQ(r.top, 25);
    EXPECT_EQ(r.bottom, 56);
}

TEST_F(ListBoxes, AnItemWithoutAStringIsItsData)
{
    // Owner-drawn without LBS_HASSTRINGS, the list stores the value passed in place of a string.
    HWND window = list(LBS_OWNERDRAWFIXED);
    SendMessage(window, LB_ADDSTRING, 0, 0xBEEF);
    // The length is that of the stored value in bytes. LB_GETTEXT copies just as many, so the
    // buffer has to be a whole ULONG_PTR.
    EXPECT_EQ(SendMessage(window, LB_GETTEXTLEN, 0, 0), LRESULT(sizeof(ULONG_PTR)));
    ULONG_PTR data = 0;
    EXPECT_EQ(SendMessage(window, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(&data)), LRESULT(sizeof data));
    EXPECT_EQ(data, 0xBEEFu);
    EXPECT_EQ(SendMessage(window, LB_GETITEMDATA, 0, 0), 0xBEEF);
    // The search compares the value itself and does not follow it as a pointer to text.
    EXPECT_EQ(SendMessage(window, LB_FINDSTRING, WPARAM(-1), 0xBEEF), 0) << "found by its data";
}

TEST_F(ListBoxes, EveryRemovalIsTold)
{
    HWND owner = list(LBS_OWNERDRAWFIXED);
    for (LPARAM data : { 10, 11, 12, 13 })
        SendMessage(owner, LB_ADDSTRING, 0, data);
    HWND plain = list(0);
    fill(plain, { "a", "b" });
    // Only "b" is given data; "a" keeps zero.
    SendMessage(plain, LB_SETITEMDATA, 1, 77);
    taken();
    SendMessage(owner, LB_DELETESTRING, 1, 0);
    EXPECT_EQ(taken(), std::vector<std::string> { "delete 1 11" });
    // The items left are 10, 12 and 13, at 0, 1 and 2 since the deletion. Each is told with the
    // index it had when the emptying began; the numbers do not move down as items go.
    SendMessage(owner, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(taken(), (std::vector<std::string> { "delete 0 10", "delete 1 12", "delete 2 13" }));
    // One more item, so that destroying the window has something to report.
    SendMessage(owner, LB_ADDSTRING, 0, 20);
    DestroyWindow(owner);
    EXPECT_EQ(taken(), std::vector<std::string> { "delete 0 20" });
    DestroyWindow(plain);
    // Item 0 has no data and is passed over, so the only line is for item 1.
    EXPECT_EQ(taken(), std::vector<std::string> { "delete 1 77" }) << "a plain list tells of items with data";
}

TEST_F(ListBoxes, ASortedOwnerDrawnListAsksTheOwnerToCompare)
{
    // In place before the first item is added, because the owner is asked to compare while an item
    // is being sorted in.
    fParentAnswer = [](UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message != WM_COMPAREITEM)
            return std::nullopt;
        auto* item = reinterpret_cast<COMPAREITEMSTRUCT*>(lParam);
        // Compared and not subtracted: the data is unsigned, so the difference of a smaller and a
        // larger value would wrap round.
        return item->itemData1 < item->itemData2 ? -1 : item->itemData1 > item->itemData2 ? 1 : 0;
    };
    HWND window = list(LBS_OWNERDRAWFIXED | LBS_SORT);
    // Added out of order, so the order read back can only come from the comparisons.
    for (LPARAM data : { 30, 10, 20 })
        SendMessage(window, LB_ADDSTRING, 0, data);
    EXPECT_EQ(SendMessage(window, LB_GETITEMDATA, 0, 0), 10);
    EXPECT_EQ(SendMessage(window, LB_GETITEMDATA, 1, 0), 20);
    EXPECT_EQ(SendMessage(window, LB_GETITEMDATA, 2, 0), 30);
}

TEST_F(ListBoxes, ItemsStandInColumns)
{
    // Made without a border, so all 48 pixels of the height belong to the items.
    HWND window = control("ListBox", "", LBS_MULTICOLUMN | LBS_NOINTEGRALHEIGHT, 10, 10, 200, 48, 3);
    SendMessage(window, LB_SETCOLUMNWIDTH, 50, 0);
    fill(window, { "a", "b", "c", "d", "e", "f", "g" });
    int height = int(SendMessage(window, LB_GETITEMHEIGHT, 0, 0));
    int rows = 48 / height;
    RECT r {};
    // Columns are filled from top to bottom, so item rows + 1 is the second item of the second
    // column. With three rows to a column, that is item 4, at left 50 and one item height down.
    SendMessage(window, LB_GETITEMRECT, WPARAM(rows + 1), reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.left, 50);
    EXPECT_EQ(r.top, height);
    // x = 60 is ten pixels into the second column. The low word is the item, and a high word of
    // zero says that the point lies inside the client area.
    LRESULT hit = SendMessage(window, LB_ITEMFROMPOINT, 0, MAKELPARAM(60, height + 1));
    EXPECT_EQ(LOWORD(hit), rows + 1);
    EXPECT_EQ(HIWORD(hit), 0);
    SetFocus(window);
    SendMessage(window, LB_SETCURSEL, 0, 0);
    play(window, "<Right>");
    EXPECT_EQ(SendMessage(window, LB_GETCURSEL, 0, 0), rows) << "right goes to the next column";
}

TEST_F(ListBoxes, TheHeightIsAWholeNumberOfItemsUnlessAskedOtherwise)
{
    HWND integral = list(0, 100);
    HWND free = list(LBS_NOINTEGRALHEIGHT, 100);
    int height = int(SendMessage(integral, LB_GETITEMHEIGHT, 0, 0));
    RECT client {};
    GetClientRect(integral, &client);
    // The list made itself smaller to end on a whole item. With items 13 high, for example, 98
    // would become 91.
    EXPECT_EQ(client.bottom % height, 0);
    EXPECT_LE(client.bottom, 98);
    GetClientRect(free, &client);
    // 100 less the two border pixels: this list keeps the size it was given.
    EXPECT_EQ(client.bottom, 98);
}

TEST_F(ListBoxes, TheOwnerMayTakeTheKeys)
{
    HWND window = list(LBS_WANTKEYBOARDINPUT | LBS_NOTIFY);
    fill(window, { "a", "b", "c", "d" });
    SendMessage(window, LB_SETCURSEL, 1, 0);
    SetFocus(window);
    taken();
    // The owner's answer decides what the key does: -2 means that nothing is left to do, -1 asks
    // for the usual action, and zero or more is the item from which the key acts.
    fVKeyAnswer = -2;
    play(window, "<Down>");
    EXPECT_EQ(SendMessage(window, LB_GETCURSEL, 0, 0), 1) << "-2: the owner did all";
    fVKeyAnswer = -1;
    play(window, "<Down>");
    EXPECT_EQ(SendMessage(window, LB_GETCURSEL, 0, 0), 2) << "-1: the list does its own";
    fVKeyAnswer = 0;
    play(window, "<Down>");
    // The selection was at 2 and the owner answers 0, so Down goes from 0 to 1 and not from 2 to
    // 3.
    EXPECT_EQ(SendMessage(window, LB_GETCURSEL, 0, 0), 1) << "an index: the key acts from there";
    std::vector<std::string> asked;
    for (const std::string& line : taken()) {
        // The record also holds notifications, so the key questions are picked out. In them 40 is
        // VK_DOWN and the second number is the caret at the time of asking, which is still 1 after
        // the key the owner took.
        if (line.rfind("vkey", 0) == 0)
            asked.push_back(line);
    }
    EXPECT_EQ(asked, (std::vector<std::string> { "vkey 40 1", "vkey 40 1", "vkey 40 2" }));
}

TEST_F(ListBoxes, TypingGoesToTheNextItemOfThatLetter)
{
    HWND window = list(LBS_NOTIFY);
    fill(window, { "apple", "banana", "blueberry", "cherry" });
    SetFocus(window);
    type(window, "b");
    EXPECT_EQ(SendMessage(window, LB_GETCURSEL, 0, 0), 1);
    type(window, "b");
    EXPECT_EQ(SendMessage(window, LB_GETCURSEL, 0, 0), 2);
    // The search goes on after blueberry, passes cherry and apple, and comes back to banana.
    type(window, "b");
    EXPECT_EQ(SendMessage(window, LB_GETCURSEL, 0, 0), 1) << "round again";
}

TEST_F(ListBoxes, TheScrollBarFollowsTheTopItem)
{
    HWND window = list(WS_VSCROLL | LBS_NOTIFY, 60);
    for (int i = 0; i < 20; ++i)
        SendMessage(window, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(i).c_str()));
    // The border takes 2 of the 60 pixels. The list may shrink to whole items, but that does not
    // alter how many whole items fit, so the number holds either way.
    int page = int(60 - 2) / int(SendMessage(window, LB_GETITEMHEIGHT, 0, 0));
    SCROLLINFO info { sizeof info, SIF_ALL, 0, 0, 0, 0, 0 };
    GetScrollInfo(window, SB_VERT, &info);
    // The range runs over item indexes, 0 to 19, and the page is the number of whole rows.
    EXPECT_EQ(info.nMax, 19);
    EXPECT_EQ(int(info.nPage), page);
    SendMessage(window, LB_SETTOPINDEX, 5, 0);
    EXPECT_EQ(GetScrollPos(window, SB_VERT), 5);
    SendMessage(window, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(SendMessage(window, LB_GETTOPINDEX, 0, 0), 6);
    // The bar's furthest position is 20 - page and not 19, so that no empty rows show under the
    // last item.
    SendMessage(window, WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(SendMessage(window, LB_GETTOPINDEX, 0, 0), 20 - page) << "the last page stays full";
    // Item 1 lies above the visible part, so the list scrolls up just far enough to have it at the
    // top.
    SendMessage(window, LB_SETCURSEL, 1, 0);
    EXPECT_EQ(SendMessage(window, LB_GETTOPINDEX, 0, 0), 1) << "a selection is brought into view";
}

TEST_F(ListBoxes, WithRedrawingOffTheBarStillFollowsTheItems)
{
    HWND window = list(WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 60);
    // Turned off before any item is added, so the bar's range and its style bit must be kept up by
    // the adding and not by painting.
    SendMessage(window, WM_SETREDRAW, FALSE, 0);
    for (int i = 0; i < 20; ++i)
        SendMessage(window, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(i).c_str()));
    SCROLLINFO info { sizeof info, SIF_ALL, 0, 0, 0, 0, 0 };
    GetScrollInfo(window, SB_VERT, &info);
    EXPECT_EQ(info.nMax, 19);
    EXPECT_NE(GetWindowLong(window, GWL_STYLE) & WS_VSCROLL, 0) << "the items overflow";
    // Redrawing is allowed again, and the bar must go on following the top item from there.
    SendMessage(window, WM_SETREDRAW, TRUE, 0);
    SendMessage(window, LB_SETTOPINDEX, 5, 0);
    EXPECT_EQ(GetScrollPos(window, SB_VERT), 5);
}

TEST_F(ListBoxes, RunningOutOfSpaceIsTold)
{
    HWND window = list(0);  // LBN_ERRSPACE is told even without LBS_NOTIFY
    // The quota is shared by the controls, as the edit below shows, so the earlier value is kept
    // and put back at the end.
    long previous = twSetControlSpaceQuota(2);
    fill(window, { "a", "b" });
    taken();
    // Two items use up the quota, so the third is refused with LB_ERRSPACE and not with the
    // general LB_ERR, and the count stays at 2.
    EXPECT_EQ(SendMessage(window, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("c")), LB_ERRSPACE);
    EXPECT_EQ(notifications(), std::vector<std::string> { "errspace" });
    EXPECT_EQ(SendMessage(window, LB_GETCOUNT, 0, 0), 2);
    // The edit starts with two characters and so is full from the beginning; the next typed one
    // must bring its own notification.
    HWND edit = control("Edit", "ab", 0, 10, 150, 100, 20);
    taken();
    SendMessage(edit, WM_CHAR, 'c', 1);
    EXPECT_EQ(codes({ { EN_ERRSPACE, "errspace" } }), std::vector<std::string> { "errspace" });
    twSetControlSpaceQuota(previous);
}

TEST_F(ListBoxes, TheItemUnderAPointOfTheScreen)
{
    // Eight items do not fit into 58 pixels, which the scrolling further down needs.
    HWND window = list(LBS_NOINTEGRALHEIGHT, 60);
    fill(window, { "a", "b", "c", "d", "e", "f", "g", "h" });
    POINT second = inItem(window, 1);
    // LBItemFromPt takes screen coordinates, while inItem() answers in those of the client area.
    ClientToScreen(window, &second);
    EXPECT_EQ(LBItemFromPt(window, second, FALSE), 1);
    POINT outside { second.x + 500, second.y };
    EXPECT_EQ(LBItemFromPt(window, outside, FALSE), -1);
    RECT screen = rectOf(window);
    POINT below { second.x, screen.bottom + 5 };
    EXPECT_EQ(LBItemFromPt(window, below, FALSE), -1);
    EXPECT_EQ(SendMessage(window, LB_GETTOPINDEX, 0, 0), 0) << "no scrolling unless asked";
    // Below the list there is still no item to answer, but with scrolling asked for the list moves
    // on by one.
    EXPECT_EQ(LBItemFromPt(window, below, TRUE), -1);
    EXPECT_EQ(SendMessage(window, LB_GETTOPINDEX, 0, 0), 1);
    HWND few = list(LBS_NOINTEGRALHEIGHT, 80);
    fill(few, { "a" });
    // This point lies inside the second window, yet under its single item, so being in the client
    // area is not enough.
    POINT empty { second.x, rectOf(few).top + 60 };
    EXPECT_EQ(LBItemFromPt(few, empty, FALSE), -1) << "below the last item";
}


TEST_F(ListBoxes, TheBarShowsOnlyWhileTheItemsOverflowUnlessItStays)
{
    // shownWhileFitting is what the bar must do whenever the items fit; once they overflow, both
    // styles must show it.
    struct Case {
        DWORD style;
        bool shownWhileFitting;
    };
    const Case cases[] = {
        { WS_VSCROLL, false },
        { WS_VSCROLL | LBS_DISABLENOSCROLL, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        HWND window = list(c.style | LBS_NOINTEGRALHEIGHT, 60);
        int page = int(60 - 2) / int(SendMessage(window, LB_GETITEMHEIGHT, 0, 0));
        // Answers whether the style bit is set and checks on the way that the client width agrees
        // with it: 118 pixels without the bar, and less by the bar's width with it. The two must
        // change together.
        auto shown = [&] {
            RECT client {};
            GetClientRect(window, &client);
            bool styled = (GetWindowLong(window, GWL_STYLE) & WS_VSCROLL) != 0;
            EXPECT_EQ(client.right, styled ? 120 - 2 - GetSystemMetrics(SM_CXVSCROLL) : 120 - 2);
            return styled;
        };
        EXPECT_EQ(shown(), c.shownWhileFitting) << "empty";
        // Exactly as many items as there are whole rows. This is the border case, where the bar is
        // not needed yet.
        for (int i = 0; i < page; ++i)
            SendMessage(window, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("item"));
        EXPECT_EQ(shown(), c.shownWhileFitting) << "a full page";
        SendMessage(window, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("one more"));
        EXPECT_TRUE(shown()) << "one item past the page";
        // The bar's picture sits beside the items, inside the border.
        UpdateWindow(window);
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels;
        ASSERT_TRUE(twWindowPixels(window, &width, &height, &pixels));
        COLORREF face = GetSysColor(COLOR_3DFACE);
        // A COLORREF has red in its low byte and the pixels have it in the high one, so the parts
        // are put together in the other order.
        std::uint32_t faceRgb = (DWORD(GetRValue(face)) << 16) | (DWORD(GetGValue(face)) << 8) | GetBValue(face);
        // The pixels are those of the whole window with its border. With a bar 16 wide, for
        // example, its first column is 120 - 1 - 16 = 103, and three further in gives 106, on row
        // 5 of the window.
        EXPECT_EQ(pixels[std::size_t(5 * width + width - 1 - GetSystemMetrics(SM_CXVSCROLL) + 3)], faceRgb)
            << "the up arrow's face, beside its glyph";
        // Back to a full page by removing one item, so the bar has to go away again and not only
        // appear.
        SendMessage(window, LB_DELETESTRING, 0, 0);
        EXPECT_EQ(shown(), c.shownWhileFitting) << "back to a full page";
        SendMessage(window, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("again"));
        EXPECT_TRUE(shown());
        SendMessage(window, LB_RESETCONTENT, 0, 0);
        EXPECT_EQ(shown(), c.shownWhileFitting) << "emptied";
        DestroyWindow(window);
    }
}
