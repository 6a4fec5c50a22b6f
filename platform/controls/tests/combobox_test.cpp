// Combo boxes: their children in the order callers find them, the items
// and selection through CB_ messages with every index checked, the
// drop-down sequence of notifications for the mouse, the keys, a click
// elsewhere and a lost focus, the dropped height a caller gives at
// CBN_DROPDOWN, the dropped rectangle on the screen, and the edit's part.
#include "controltest.hpp"

namespace {

// Fixture for the combo box tests: builders, readers and finders over the recording parent that
// ControlTest makes. Messages are sent, not posted, so by the time a SendMessage returns the
// parent has already written down whatever the control told it, and a test can read the record at
// once.
class ComboBoxes : public ControlTest {
protected:
    // Makes a combo box with four items. No CBS_SORT is given, so they keep the order of
    // insertion, and the tests rely on it: red 0, green 1, blue 2, cyan 3. For the drop-down kinds
    // the height counts the field and the dropped list together, not the window that stays
    // visible.
    HWND combo(DWORD kind, int height = 120, const char* text = "")
    {
        // The last argument is the control id, 4. It stands in the record as "command 4 <code>",
        // which codes() reads without looking at the id.
        HWND made = control("ComboBox", text, kind | WS_VSCROLL | CBS_AUTOHSCROLL, 20, 20, 150, height, 4);
        for (const char* item : { "red", "green", "blue", "cyan" })
            SendMessage(made, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        return made;
    }

    static std::string className(HWND window)
    {
        char name[32] {};
        GetClassName(window, name, sizeof name);
        return name;
    }

    static std::string textOf(HWND window)
    {
        // Texts beyond 63 characters would be cut, as GetWindowText keeps the last byte for the
        // terminator.
        char buffer[64] {};
        GetWindowText(window, buffer, sizeof buffer);
        return buffer;
    }

    // The dropped list: the pop-up "ComboLBox" the combo box shows.
    static HWND droppedList(HWND combo)
    {
        // The callback has no captures, so that it converts to a plain function pointer; what it
        // finds travels through this struct and the LPARAM.
        struct Search {
            HWND combo;
            HWND found;
        } search { combo, nullptr };
        // EnumWindows visits top-level windows, so the list of a CBS_SIMPLE combo box, which is a
        // child, is not found here.
        EnumWindows(
            [](HWND window, LPARAM data) -> BOOL {
                auto* s = reinterpret_cast<Search*>(data);
                char name[32] {};
                GetClassName(window, name, sizeof name);
                // Visibility is part of the test because a closed list may live on hidden; callers
                // take a null result to mean "not dropped".
                if (std::string(name) == "ComboLBox" && IsWindowVisible(window))
                    s->found = window;
                // The walk goes on after a match, so with several visible lists the last one met
                // would win. The tests keep at most one dropped at a time.
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    // Names the codes recorded since the record was last taken, and empties it through taken().
    // Two calls in a row therefore give the news and then nothing, which lets a test check one
    // action at a time.
    std::vector<std::string> notifications()
    {
        return codes({ { CBN_SELCHANGE, "selchange" },   { CBN_DBLCLK, "dblclk" },
                       { CBN_SETFOCUS, "setfocus" },     { CBN_KILLFOCUS, "killfocus" },
                       { CBN_EDITCHANGE, "editchange" }, { CBN_EDITUPDATE, "editupdate" },
                       { CBN_DROPDOWN, "dropdown" },     { CBN_CLOSEUP, "closeup" },
                       { CBN_SELENDOK, "selendok" },     { CBN_SELENDCANCEL, "selendcancel" },
                       { CBN_ERRSPACE, "errspace" } });
    }

    // A point of the dropped list's item, in the combo box's client area
    // (where the mouse goes while the combo box holds it).
    static POINT itemPoint(HWND combo, int index)
    {
        // The list has to be dropped already; with it closed there is no window here to ask for
        // the item's rectangle.
        HWND list = droppedList(combo);
        RECT r {};
        SendMessage(list, LB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r));
        // A few pixels inside the item's corner, so that the point does not fall on a neighbouring
        // item.
        POINT p { r.left + 4, r.top + 2 };
        // The rectangle is in the list's client coordinates, but the combo box has the capture and
        // receives the mouse in its own. For a list below the field the mapped y lies beyond the
        // field's bottom.
        MapWindowPoints(list, combo, &p, 1);
        return p;
    }
};

} // namespace

TEST_F(ComboBoxes, TheChildrenStandInTheOrderCallersFindThem)
{
    HWND simple = combo(CBS_SIMPLE);
    HWND first = GetWindow(simple, GW_CHILD);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(className(first), "Edit");
    HWND second = GetWindow(first, GW_HWNDNEXT);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(className(second), "ComboLBox");
    // The count shows that the items added to the combo box with CB_ADDSTRING are held by this
    // child.
    EXPECT_EQ(SendMessage(second, LB_GETCOUNT, 0, 0), 4) << "the items are the list's";

    HWND dropDown = combo(CBS_DROPDOWN);
    first = GetWindow(dropDown, GW_CHILD);
    EXPECT_EQ(className(first), "Edit");
    EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), nullptr) << "the list drops as a pop-up, not a child";

    HWND dropList = combo(CBS_DROPDOWNLIST);
    // A drop-down list has no edit, and its list is a pop-up, so there is no child at all.
    EXPECT_EQ(GetWindow(dropList, GW_CHILD), nullptr);
    SendMessage(dropList, CB_SHOWDROPDOWN, TRUE, 0);
    HWND popup = droppedList(dropList);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(GetWindowLong(popup, GWL_STYLE) & WS_POPUP);
    SendMessage(dropList, CB_SHOWDROPDOWN, FALSE, 0);
    EXPECT_EQ(droppedList(dropList), nullptr);
}

TEST_F(ComboBoxes, ItemsAndTheSelectionWithEveryIndexChecked)
{
    HWND window = combo(CBS_DROPDOWN);
    // Holds a known text, so that a refused CB_GETLBTEXT that wrote into it all the same would
    // show.
    char buffer[16] = "kept";
    struct Case {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    // With four items the valid indexes are 0 to 3, so 4 is the first one past the end. Insertion
    // is tried at 6 because 4 would append, and -1 is not tried for it because that also means
    // append. For the two searches -1 is a valid start, before the first item; they fail because
    // no item is "purple".
    const Case bad[] = {
        { CB_GETLBTEXT, 4, reinterpret_cast<LPARAM>(buffer) },
        { CB_GETLBTEXT, WPARAM(-1), reinterpret_cast<LPARAM>(buffer) },
        { CB_GETLBTEXTLEN, 9, 0 },
        { CB_DELETESTRING, WPARAM(-1), 0 },
        { CB_DELETESTRING, 4, 0 },
        { CB_INSERTSTRING, 6, reinterpret_cast<LPARAM>("x") },
        { CB_GETITEMDATA, 4, 0 },
        { CB_SETITEMDATA, 4, 1 },
        { CB_SETCURSEL, 4, 0 },
        { CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>("purple") },
        { CB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>("purple") },
    };
    // A selection is set first, so that the checks after the loop can see that no refused message
    // moved it, CB_SETCURSEL with 4 included.
    SendMessage(window, CB_SETCURSEL, 1, 0);
    for (const Case& c : bad)
        EXPECT_EQ(SendMessage(window, c.message, c.wParam, c.lParam), CB_ERR) << c.message << " " << int(c.wParam);
    EXPECT_STREQ(buffer, "kept");
    EXPECT_EQ(SendMessage(window, CB_GETCOUNT, 0, 0), 4);
    EXPECT_EQ(SendMessage(window, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(textOf(window), "green") << "the edit shows the selection";

    // The search takes a prefix and ignores case, so "BL" finds "blue" at 2, and the item found is
    // also selected.
    EXPECT_EQ(SendMessage(window, CB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>("BL")), 2);
    EXPECT_EQ(textOf(window), "blue");
    // The length leaves out the terminator: "cyan" is 4, and a buffer for it needs 5.
    EXPECT_EQ(SendMessage(window, CB_GETLBTEXTLEN, 3, 0), 4);
    SendMessage(window, CB_GETLBTEXT, 3, reinterpret_cast<LPARAM>(buffer));
    EXPECT_STREQ(buffer, "cyan");
    // The result is the number of items left, 4 - 1 = 3. Item 2 was the selected one, so its
    // deletion also clears the selection and the edit.
    EXPECT_EQ(SendMessage(window, CB_DELETESTRING, 2, 0), 3);
    EXPECT_EQ(SendMessage(window, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(textOf(window), "") << "the selected item went";
    // CB_ERR is the regular answer here: -1 asks for no selection, and the return value is the new
    // index.
    EXPECT_EQ(SendMessage(window, CB_SETCURSEL, WPARAM(-1), 0), CB_ERR);
    SendMessage(window, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessage(window, CB_GETCOUNT, 0, 0), 0);
    // The record has not been taken since the window was made, so this covers all the messages
    // above.
    EXPECT_TRUE(notifications().empty()) << "what messages do is not notified";
}

TEST_F(ComboBoxes, TheDropDownSequence)
{
    HWND window = combo(CBS_DROPDOWNLIST);
    SendMessage(window, CB_SETCURSEL, 0, 0);
    // Drops what the set-up may have recorded, so that the first step sees its own notifications
    // alone.
    taken();
    // One action and what must hold after it: the codes told in order, the index CB_GETCURSEL
    // gives, and whether the list is open.
    struct Step {
        const char* name;
        std::function<void()> act;
        std::vector<std::string> told;
        int selection;
        bool dropped;
    };
    // The steps share one window and each starts where the one before ended, so they cannot be
    // reordered or removed singly. Marking moves CB_GETCURSEL without a selchange: Down goes from
    // 2 to 3, and Escape brings 2 back. Up and Enter then settle on 1, which the later steps keep
    // because they all give up. The focus is lost in the step before the last, so the last one is
    // told "setfocus" again.
    const Step steps[] = {
        { "a press on the field drops the list",
          [&] { press(window, 10, 5); },
          { "setfocus", "dropdown" }, 0, true },
        { "its release leaves it open", [&] { release(window, 10, 5); }, {}, 0, true },
        { "pointing at an item only marks it",
          [&] { POINT p = itemPoint(window, 2); move(window, p.x, p.y, 0); },
          {}, 2, true },
        { "a click on it chooses it",
          [&] { POINT p = itemPoint(window, 2); press(window, p.x, p.y); release(window, p.x, p.y); },
          { "selchange", "selendok", "closeup" }, 2, false },
        { "F4 drops it", [&] { play(window, "<F4>"); }, { "dropdown" }, 2, true },
        { "a key points", [&] { play(window, "<Down>"); }, {}, 3, true },
        { "Escape gives it up", [&] { play(window, "<Esc>"); }, { "selendcancel", "closeup" }, 2, false },
        { "F4 drops it again", [&] { play(window, "<F4>"); }, { "dropdown" }, 2, true },
        { "Enter takes what the keys pointed at",
          [&] { play(window, "<Up>"); play(window, "<Ret>"); },
          { "selchange", "selendok", "closeup" }, 1, false },
        { "a click elsewhere gives it up",
          [&] { press(window, 10, 5); release(window, 10, 5); press(window, 300, 200); release(window, 300, 200); },
          { "dropdown", "selendcancel", "closeup" }, 1, false },
        { "losing the focus gives it up",
          [&] { press(window, 10, 5); release(window, 10, 5); SetFocus(fParent); },
          { "dropdown", "selendcancel", "closeup", "killfocus" }, 1, false },
        { "cancelling the mode gives it up",
          [&] { SetFocus(window); SendMessage(window, CB_SHOWDROPDOWN, TRUE, 0); SendMessage(window, WM_CANCELMODE, 0, 0); },
          { "setfocus", "dropdown", "selendcancel", "closeup" }, 1, false },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        // Reading the codes also clears them for the next step.
        EXPECT_EQ(notifications(), step.told);
        EXPECT_EQ(SendMessage(window, CB_GETCURSEL, 0, 0), step.selection);
        EXPECT_EQ(SendMessage(window, CB_GETDROPPEDSTATE, 0, 0) != 0, step.dropped);
        // The capture is what brings a click outside the combo box to it, so it must begin and end
        // with the dropped state.
        EXPECT_EQ(GetCapture() == window, step.dropped) << "the combo box holds the mouse while dropped";
    }
}

TEST_F(ComboBoxes, TheCallerSizesTheDroppedListAtDropDown)
{
    // The 120 is the height with the list dropped; the window itself shrinks to its field, as the
    // next lines measure.
    HWND window = combo(CBS_DROPDOWN, 120);
    RECT outer {};
    GetWindowRect(window, &outer);
    int field = int(outer.bottom - outer.top);
    // Index -1 asks for the height of the selection field instead of a list item; the window adds
    // 6 pixels to it.
    EXPECT_EQ(field, int(SendMessage(window, CB_GETITEMHEIGHT, WPARAM(-1), 0)) + 6) << "the window is its field";
    RECT dropped {};
    SendMessage(window, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    // The dropped rectangle starts at the top of the field, not at the top of the list, so its
    // height is the whole 120.
    EXPECT_EQ(text(dropped), text(RECT { outer.left, outer.top, outer.left + 150, outer.top + 120 }))
        << "the screen rectangle of the dropped combo box";
    // The parent resizes the list from inside the notification, as callers do that know their
    // items only then. It returns nullopt, so the fixture still records and answers the message.
    fParentAnswer = [&](UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_COMMAND && HIWORD(wParam) == CBN_DROPDOWN) {
            SendMessage(window, CB_SETDROPPEDWIDTH, 200, 0);
            // For a combo box a new height is the dropped height: 180 replaces the 120 from
            // creation, while the window on the screen keeps its field's height.
            SetWindowPos(window, nullptr, 0, 0, 150, 180, SWP_NOMOVE | SWP_NOZORDER);
        }
        return std::nullopt;
    };
    // The handler runs inside this call, before the list is shown, so both new sizes must already
    // count when it returns.
    SendMessage(window, CB_SHOWDROPDOWN, TRUE, 0);
    SendMessage(window, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    EXPECT_EQ(text(dropped), text(RECT { outer.left, outer.top, outer.left + 200, outer.top + 180 }));
    HWND list = droppedList(window);
    ASSERT_NE(list, nullptr);
    // The list begins where the field ends and runs to the full dropped height, which leaves it
    // 180 - field pixels high and 200 wide.
    EXPECT_EQ(text(rectOf(list)), text(RECT { outer.left, outer.top + field, outer.left + 200, outer.top + 180 }));
    GetWindowRect(window, &outer);
    EXPECT_EQ(outer.bottom - outer.top, field) << "the window stays as high as its field";
    EXPECT_EQ(SendMessage(window, CB_GETDROPPEDWIDTH, 0, 0), 200);
}

TEST_F(ComboBoxes, TheExtendedInterfaceDropsWithTheDownKey)
{
    HWND window = combo(CBS_DROPDOWNLIST);
    SendMessage(window, CB_SETCURSEL, 0, 0);
    SetFocus(window);
    // Forgets the "setfocus" that SetFocus caused.
    taken();
    play(window, "<Down>");
    EXPECT_EQ(notifications(), std::vector<std::string> { "selchange" }) << "closed, Down moves the selection";
    EXPECT_EQ(SendMessage(window, CB_GETCURSEL, 0, 0), 1);
    // Switches which key opens the list; from here F4 does nothing and Down drops the list instead
    // of moving the selection.
    SendMessage(window, CB_SETEXTENDEDUI, TRUE, 0);
    EXPECT_TRUE(SendMessage(window, CB_GETEXTENDEDUI, 0, 0));
    play(window, "<F4>");
    EXPECT_FALSE(SendMessage(window, CB_GETDROPPEDSTATE, 0, 0)) << "F4 is not the extended interface's";
    play(window, "<Down>");
    EXPECT_TRUE(SendMessage(window, CB_GETDROPPEDSTATE, 0, 0));
    // The record reaches back over the F4 as well, so this also shows that F4 told nothing and
    // that Down sent no selchange.
    EXPECT_EQ(notifications(), std::vector<std::string> { "dropdown" });
}

TEST_F(ComboBoxes, ASimpleComboBoxFollowsItsListAndItsEdit)
{
    HWND window = combo(CBS_SIMPLE, 120);
    HWND edit = GetWindow(window, GW_CHILD);
    // The list is the edit's next sibling, the order that the first test fixes.
    HWND list = GetWindow(edit, GW_HWNDNEXT);
    taken();
    RECT r {};
    // The rectangle is in the list's own coordinates, and the mouse messages below go straight to
    // the list, so nothing is mapped.
    SendMessage(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
    press(list, r.left + 3, r.top + 2);
    release(list, r.left + 3, r.top + 2);
    EXPECT_EQ(textOf(edit), "green");
    // Sent as its own message, since sent presses do not pass through the input that would turn
    // two of them into a double click. It adds a dblclk but no second selchange, as item 1 is
    // selected already.
    SendMessage(list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(r.left + 3, r.top + 2));
    release(list, r.left + 3, r.top + 2);
    EXPECT_EQ(notifications(), (std::vector<std::string> { "setfocus", "selchange", "dblclk" }));
    // The focus stays within the combo box, so neither killfocus nor setfocus is expected among
    // the codes below.
    SetFocus(edit);
    type(edit, "x");
    EXPECT_EQ(notifications(), (std::vector<std::string> { "editupdate", "editchange" }));
    // Now the focus leaves the combo box as a whole, and that is told.
    SetFocus(fParent);
    EXPECT_EQ(notifications(), std::vector<std::string> { "killfocus" });
}

TEST_F(ComboBoxes, TheEditsSelectionAndLimit)
{
    HWND window = combo(CBS_DROPDOWN, 120, "typed");
    EXPECT_EQ(textOf(window), "typed");
    // The low word is the start and the high word the end, so 1 to 3 selects "yp" of "typed".
    SendMessage(window, CB_SETEDITSEL, 0, MAKELPARAM(1, 3));
    DWORD start = 0;
    DWORD end = 0;
    SendMessage(window, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 1u);
    EXPECT_EQ(end, 3u);
    SendMessage(window, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    // With null pointers the range is read from the packed result; its high word is the end, 5 for
    // the five letters of "typed".
    EXPECT_EQ(HIWORD(SendMessage(window, CB_GETEDITSEL, 0, 0)), 5) << "-1 runs to the end";
    EXPECT_TRUE(SendMessage(window, CB_LIMITTEXT, 3, 0));
    HWND edit = GetWindow(window, GW_CHILD);
    // The limit is asked of the child itself, to show that the combo box passed it on.
    EXPECT_EQ(SendMessage(edit, EM_GETLIMITTEXT, 0, 0), 3);
    HWND dropList = combo(CBS_DROPDOWNLIST);
    // Without an edit there is no range to give and no text to limit, so both messages are
    // refused.
    EXPECT_EQ(SendMessage(dropList, CB_GETEDITSEL, 0, 0), CB_ERR);
    EXPECT_EQ(SendMessage(dropList, CB_LIMITTEXT, 3, 0), CB_ERR);
    // Setting the text of a drop-down list picks the item with that text, "blue" at 2; a text no
    // item has is refused below.
    EXPECT_EQ(SetWindowText(dropList, "blue"), TRUE);
    EXPECT_EQ(SendMessage(dropList, CB_GETCURSEL, 0, 0), 2) << "a drop-down list shows one of its items";
    EXPECT_EQ(SendMessage(dropList, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("purple")), CB_ERR);
}

TEST_F(ComboBoxes, ItemsWithDataAreToldAsTheComboBoxs)
{
    HWND window = combo(CBS_DROPDOWNLIST);
    SendMessage(window, CB_SETITEMDATA, 1, 42);
    std::vector<std::string> deleted;
    // Takes WM_DELETEITEM over from the fixture: it answers TRUE itself, so the deletion lands in
    // the local list and not in the parent's record.
    fParentAnswer = [&](UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message != WM_DELETEITEM)
            return std::nullopt;
        auto* item = reinterpret_cast<DELETEITEMSTRUCT*>(lParam);
        deleted.push_back(std::to_string(item->CtlType) + " " + std::to_string(item->itemID) + " "
                          + std::to_string(item->itemData) + (item->hwndItem == window ? " combo" : " other"));
        return TRUE;
    };
    SendMessage(window, CB_DELETESTRING, 1, 0);
    // 3 is ODT_COMBOBOX, 1 the index and 42 the data. The type and the window must be the combo
    // box's, although a list holds the items.
    EXPECT_EQ(deleted, std::vector<std::string> { "3 1 42 combo" });
}

// The vertical scroll style is the list's: the combo box's own window has
// no bar beside its field, and the list shows one only while its items
// overflow.
TEST_F(ComboBoxes, TheScrollStyleBelongsToTheList)
{
    for (DWORD kind : { CBS_SIMPLE, CBS_DROPDOWN, CBS_DROPDOWNLIST }) {
        SCOPED_TRACE(kind);
        HWND window = combo(kind);
        EXPECT_FALSE(GetWindowLong(window, GWL_STYLE) & WS_VSCROLL);
        RECT client {};
        GetClientRect(window, &client);
        // The client area is as wide as the window, so neither a bar nor a border takes anything
        // from it.
        EXPECT_EQ(client.right, 150) << "no bar beside the field";
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels;
        // Paints what is pending now, before the pixels are read.
        UpdateWindow(window);
        ASSERT_TRUE(twWindowPixels(window, &width, &height, &pixels));
        COLORREF light = GetSysColor(COLOR_3DHIGHLIGHT);
        // The last pixel of row 8; at a width of 150 that is index 8 * 150 + 149 = 1349. The
        // pixels hold red in the high byte and a COLORREF holds it in the low one, so the colour
        // is put together anew.
        EXPECT_EQ(pixels[std::size_t(8 * width + width - 1)],
                  (DWORD(GetRValue(light)) << 16) | (DWORD(GetGValue(light)) << 8) | GetBValue(light))
            << "the field's sunken edge is the window's right edge";

        // Gives the list in a state where its style can be read: the child with id 1000 for the
        // simple kind, or the pop-up after dropping it.
        auto list = [&] {
            if (kind == CBS_SIMPLE)
                return GetDlgItem(window, 1000);
            SendMessage(window, CB_SHOWDROPDOWN, TRUE, 0);
            return droppedList(window);
        };
        HWND shown = list();
        ASSERT_NE(shown, nullptr);
        EXPECT_FALSE(GetWindowLong(shown, GWL_STYLE) & WS_VSCROLL) << "four items fit";
        // Closed before the items are added, so that the next call of list() drops it anew with
        // all 24.
        SendMessage(window, CB_SHOWDROPDOWN, FALSE, 0);
        for (int i = 0; i < 20; ++i)
            SendMessage(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("more"));
        shown = list();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(GetWindowLong(shown, GWL_STYLE) & WS_VSCROLL) << "twenty-four overflow";
        SendMessage(window, CB_SHOWDROPDOWN, FALSE, 0);
        // The next kind is made at the same place, so this window goes first.
        DestroyWindow(window);
    }
}
