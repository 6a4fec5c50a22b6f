// The controls' look, as golden pictures: each kind in its states (normal,
// focused, disabled, checked, pressed, selected), drawn on a white panel
// (TW_REGENERATE_GOLDEN=1 rewrites data/*.png).
#include "controltest.hpp"

#include <platform/commctrl.hpp>

namespace {

// A test calls panel() first, fills it through add(), sets the states by messages, and compares
// the whole panel with one named picture. Moving a control or changing a text therefore changes
// the picture too.
class Looks : public ControlTest {
protected:
    HWND panel(int width, int height)
    {
        // WS_CLIPCHILDREN keeps the panel's own painting off the controls. The panel is remembered
        // in fPanel, where add() looks for its parent.
        fPanel = make("panel", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, width, height, fParent);
        return fPanel;
    }

    HWND add(const char* className, const char* text, DWORD style, int x, int y, int width, int height, UINT id = 7)
    {
        // For a child window the menu argument carries its id. The id is widened to pointer size
        // before the cast. Many controls in one panel share the default 7, so a test that looks
        // one up by id has to pass its own.
        return CreateWindowEx(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, fPanel,
                              reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(id)), GetModuleHandle(nullptr), nullptr);
    }

    // Works for list boxes and combo boxes alike, because LB_ADDSTRING and CB_ADDSTRING both take
    // the string in lParam. The names start again after the eighth.
    void items(HWND window, UINT message, int count)
    {
        const char* names[] = { "alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta", "theta" };
        for (int i = 0; i < count; ++i)
            SendMessage(window, message, 0, reinterpret_cast<LPARAM>(names[i % 8]));
    }

    // Null until panel() has run, so add() must not be called before it.
    HWND fPanel { nullptr };
};

} // namespace

TEST_F(Looks, PushButtons)
{
    panel(388, 40);
    add("Button", "Normal", BS_PUSHBUTTON, 4, 8, 72, 24);
    add("Button", "Default", BS_DEFPUSHBUTTON, 80, 8, 72, 24);
    HWND pressed = add("Button", "Pressed", BS_PUSHBUTTON, 156, 8, 72, 24);
    HWND disabled = add("Button", "Disabled", BS_PUSHBUTTON, 232, 8, 76, 24);
    HWND focused = add("Button", "Focus", BS_PUSHBUTTON, 312, 8, 72, 24);
    // BM_SETSTATE shows the button pressed without a mouse press, so nothing has to be released
    // afterwards.
    SendMessage(pressed, BM_SETSTATE, TRUE, 0);
    EnableWindow(disabled, FALSE);
    // One window at a time has the focus, so a picture can show the focused look of a single
    // control.
    SetFocus(focused);
    expectWindowMatches(fPanel, "pushbuttons");
}

TEST_F(Looks, CheckBoxesAndRadioButtons)
{
    panel(360, 64);
    add("Button", "Off", BS_CHECKBOX, 4, 4, 80, 20);
    HWND on = add("Button", "On", BS_CHECKBOX, 90, 4, 80, 20);
    HWND third = add("Button", "Third", BS_3STATE, 176, 4, 80, 20);
    HWND left = add("Button", "Left", BS_CHECKBOX | BS_LEFTTEXT, 262, 4, 80, 20);
    add("Button", "Radio", BS_RADIOBUTTON, 4, 34, 80, 20);
    HWND chosen = add("Button", "Chosen", BS_RADIOBUTTON, 90, 34, 80, 20);
    HWND pressed = add("Button", "Pressed", BS_RADIOBUTTON, 176, 34, 80, 20);
    HWND disabled = add("Button", "Disabled", BS_CHECKBOX, 262, 34, 90, 20);
    SendMessage(on, BM_SETCHECK, BST_CHECKED, 0);
    // BST_INDETERMINATE needs a three-state button, which is why this one is made with BS_3STATE
    // and the others are not.
    SendMessage(third, BM_SETCHECK, BST_INDETERMINATE, 0);
    SendMessage(left, BM_SETCHECK, BST_CHECKED, 0);
    SendMessage(chosen, BM_SETCHECK, BST_CHECKED, 0);
    SendMessage(pressed, BM_SETSTATE, TRUE, 0);
    // Checked as well as disabled, so the picture covers the greyed mark and not just the greyed
    // text.
    SendMessage(disabled, BM_SETCHECK, BST_CHECKED, 0);
    EnableWindow(disabled, FALSE);
    SetFocus(on);
    expectWindowMatches(fPanel, "checkboxes");
}

TEST_F(Looks, Statics)
{
    panel(300, 28);
    add("Static", "Left", SS_LEFT, 4, 4, 90, 20);
    add("Static", "Centre", SS_CENTER, 100, 4, 90, 20);
    HWND right = add("Static", "Right", SS_RIGHT, 196, 4, 90, 20);
    EnableWindow(right, FALSE);
    expectWindowMatches(fPanel, "statics");
}

TEST_F(Looks, Edits)
{
    panel(360, 110);
    add("Edit", "Plain text", WS_BORDER | ES_AUTOHSCROLL, 4, 4, 110, 22);
    HWND disabled = add("Edit", "Disabled", WS_BORDER, 120, 4, 110, 22);
    add("Edit", "Read only", WS_BORDER | ES_READONLY, 236, 4, 110, 22);
    add("Edit", "secret", WS_BORDER | ES_PASSWORD, 4, 32, 110, 22);
    // ES_NOHIDESEL keeps the selection drawn without the focus. The range set below, 5 to 14, is
    // the word "selection".
    HWND kept = add("Edit", "Kept selection", WS_BORDER | ES_NOHIDESEL, 120, 32, 110, 22);
    HWND margins = add("Edit", "Margins", WS_BORDER, 236, 32, 110, 22);
    HWND multi = add("Edit", "First line\r\nSecond line\r\nThird", WS_BORDER | ES_MULTILINE, 4, 60, 170, 46);
    HWND caret = add("Edit", "Caret", WS_BORDER, 180, 60, 110, 22);
    EnableWindow(disabled, FALSE);
    SendMessage(kept, EM_SETSEL, 5, 14);
    SendMessage(margins, EM_SETMARGINS, EC_LEFTMARGIN, MAKELPARAM(12, 0));
    // The offsets count the line break, so 6 to 18 runs from "line" on the first line over the
    // break to the end of "Second".
    SendMessage(multi, EM_SETSEL, 6, 18);
    // The multi-line edit gets the focus and then loses it to the caret's edit, so the picture
    // shows a control that has hidden its selection, not one that never had the focus.
    SetFocus(multi);
    UpdateWindow(fPanel);
    SetFocus(caret);
    SendMessage(caret, EM_SETSEL, 2, 2);
    SendMessage(multi, EM_SETSEL, 6, 18);  // no focus: the selection is hidden
    expectWindowMatches(fPanel, "edits");
}

TEST_F(Looks, ListBoxes)
{
    panel(390, 110);
    // LBS_NOINTEGRALHEIGHT keeps the boxes at the heights given here; otherwise they would shrink
    // to a whole number of items and the layout would depend on the font.
    HWND single = add("ListBox", "", WS_BORDER | LBS_NOINTEGRALHEIGHT, 4, 4, 80, 100);
    HWND focused = add("ListBox", "", WS_BORDER | LBS_NOINTEGRALHEIGHT | LBS_EXTENDEDSEL, 90, 4, 80, 100);
    HWND disabled = add("ListBox", "", WS_BORDER | LBS_NOINTEGRALHEIGHT, 176, 4, 80, 100);
    HWND scrolled = add("ListBox", "", WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 262, 4, 120, 50);
    HWND columns = add("ListBox", "", WS_BORDER | LBS_MULTICOLUMN | LBS_NOINTEGRALHEIGHT, 262, 58, 120, 46);
    for (HWND window : { single, focused, disabled })
        items(window, LB_ADDSTRING, 5);
    items(scrolled, LB_ADDSTRING, 8);
    items(columns, LB_ADDSTRING, 6);
    SendMessage(columns, LB_SETCOLUMNWIDTH, 60, 0);
    SendMessage(single, LB_SETCURSEL, 1, 0);
    // Selects items 1 and 2, and the next message adds 4. The caret then goes to 3, which is not
    // selected, so the focus rectangle and the selection are drawn on different items.
    SendMessage(focused, LB_SELITEMRANGE, TRUE, MAKELPARAM(1, 2));
    SendMessage(focused, LB_SETSEL, TRUE, 4);
    SendMessage(focused, LB_SETCARETINDEX, 3, 0);
    SendMessage(disabled, LB_SETCURSEL, 2, 0);
    EnableWindow(disabled, FALSE);
    // Scrolled so that item 2 is at the top, which moves the thumb away from the start and puts
    // the selected item 3 just below the first row.
    SendMessage(scrolled, LB_SETTOPINDEX, 2, 0);
    SendMessage(scrolled, LB_SETCURSEL, 3, 0);
    SendMessage(columns, LB_SETCURSEL, 4, 0);
    SetFocus(focused);
    expectWindowMatches(fPanel, "listboxes");
}

TEST_F(Looks, ComboBoxes)
{
    panel(360, 120);
    HWND simple = add("ComboBox", "", CBS_SIMPLE, 4, 4, 110, 110);
    HWND dropDown = add("ComboBox", "", CBS_DROPDOWN, 120, 4, 110, 120);
    HWND dropList = add("ComboBox", "", CBS_DROPDOWNLIST, 236, 4, 110, 120);
    HWND disabled = add("ComboBox", "", CBS_DROPDOWNLIST, 120, 40, 110, 120);
    HWND dropped = add("ComboBox", "", CBS_DROPDOWNLIST, 236, 40, 110, 80);
    for (HWND window : { simple, dropDown, dropList, disabled, dropped }) {
        items(window, CB_ADDSTRING, 5);
        SendMessage(window, CB_SETCURSEL, 2, 0);
    }
    EnableWindow(disabled, FALSE);
    SetFocus(dropList);
    // Taken while the lists of the drop-down kinds are closed; the open list gets a picture of its
    // own below.
    expectWindowMatches(fPanel, "comboboxes");
    SetFocus(dropped);
    SendMessage(dropped, CB_SHOWDROPDOWN, TRUE, 0);
    // With the list open, Down moves the selection from item 2 to item 3, so "delta" is the
    // highlighted row.
    SendMessage(dropped, WM_KEYDOWN, VK_DOWN, 1);
    HWND list = nullptr;
    // The dropped list is a top-level window and not a child of the panel, so it has to be looked
    // for among all such windows. The lambda captures nothing, as a plain callback must, and gets
    // the address of the result through LPARAM.
    EnumWindows(
        [](HWND window, LPARAM found) -> BOOL {
            char name[16] {};
            GetClassName(window, name, sizeof name);
            // Closed combo boxes have hidden lists of the same class, so the visibility test picks
            // the open one.
            if (std::string(name) == "ComboLBox" && IsWindowVisible(window))
                *reinterpret_cast<HWND*>(found) = window;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&list));
    ASSERT_NE(list, nullptr);
    expectWindowMatches(list, "combobox-dropped");
}

TEST_F(Looks, ScrollBars)
{
    panel(300, 130);
    HWND horizontal = add("ScrollBar", "", SBS_HORZ, 4, 4, 200, 16);
    HWND vertical = add("ScrollBar", "", SBS_VERT, 210, 4, 16, 120);
    HWND disabled = add("ScrollBar", "", SBS_HORZ, 4, 26, 200, 16);
    HWND arrows = add("ScrollBar", "", SBS_HORZ, 4, 48, 200, 16);
    add("ScrollBar", "", SBS_VERT, 236, 4, 16, 120);  // no range: no thumb
    // This window's bars are part of its own frame, unlike the ScrollBar controls around it, and
    // are addressed with SB_HORZ and SB_VERT instead of SB_CTL.
    HWND window = make("bars", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_HSCROLL | WS_VSCROLL, 4, 70, 180, 58, fPanel);
    // A page of 25 in the range 0 to 99 makes the thumb a quarter of the track. The position can
    // go up to 99 - 25 + 1 = 75, so 50 is two thirds of the way.
    SCROLLINFO paged { sizeof paged, SIF_ALL, 0, 99, 25, 50, 0 };
    SetScrollInfo(horizontal, SB_CTL, &paged, TRUE);
    // The range is set without a redraw, because the position that follows redraws the bar with
    // both values.
    SetScrollRange(vertical, SB_CTL, 0, 10, FALSE);
    SetScrollPos(vertical, SB_CTL, 7, TRUE);
    SetScrollRange(disabled, SB_CTL, 0, 10, FALSE);
    SetScrollPos(disabled, SB_CTL, 3, TRUE);
    EnableWindow(disabled, FALSE);
    SetScrollRange(arrows, SB_CTL, 0, 10, FALSE);
    SetScrollPos(arrows, SB_CTL, 0, TRUE);
    // Greys one arrow and leaves the other usable, whereas the bar above is disabled as a whole
    // window.
    EnableScrollBar(arrows, SB_CTL, ESB_DISABLE_LTUP);
    SetScrollRange(window, SB_HORZ, 0, 4, TRUE);
    SetScrollPos(window, SB_HORZ, 4, TRUE);
    // The bars lie outside the client area, so RDW_FRAME is needed to have them drawn again;
    // invalidating the client area alone would leave them as they were.
    RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    expectWindowMatches(fPanel, "scrollbars");
}

TEST_F(Looks, ProgressBarsTrackbarsAndUpDowns)
{
    panel(360, 150);
    HWND blocks = add(PROGRESS_CLASS, nullptr, 0, 4, 4, 200, 18);
    HWND smooth = add(PROGRESS_CLASS, nullptr, PBS_SMOOTH, 4, 26, 200, 18);
    HWND upright = add(PROGRESS_CLASS, nullptr, PBS_VERTICAL | PBS_SMOOTH, 210, 4, 18, 80);
    // No range is set for the bars, so the default of 0 to 100 applies and the positions are
    // percentages.
    SendMessage(blocks, PBM_SETPOS, 45, 0);
    SendMessage(smooth, PBM_SETPOS, 70, 0);
    SendMessage(upright, PBM_SETPOS, 30, 0);
    HWND below = add(TRACKBAR_CLASS, nullptr, TBS_AUTOTICKS, 4, 50, 200, 32);
    HWND both = add(TRACKBAR_CLASS, nullptr, TBS_BOTH | TBS_ENABLESELRANGE, 4, 86, 200, 36);
    HWND bare = add(TRACKBAR_CLASS, nullptr, TBS_NOTICKS, 4, 122, 200, 26);
    HWND vertical = add(TRACKBAR_CLASS, nullptr, TBS_VERT | TBS_AUTOTICKS, 236, 4, 32, 140);
    SendMessage(below, TBM_SETRANGE, FALSE, MAKELPARAM(0, 10));
    SendMessage(below, TBM_SETPOS, TRUE, 3);
    // Without TBS_AUTOTICKS the inner ticks have to be set one by one. They mark the ends of the
    // selection range, 25 to 75, which TBS_ENABLESELRANGE allows.
    SendMessage(both, TBM_SETTIC, 0, 25);
    SendMessage(both, TBM_SETTIC, 0, 75);
    SendMessage(both, TBM_SETSEL, FALSE, MAKELPARAM(25, 75));
    SendMessage(both, TBM_SETPOS, TRUE, 50);
    SendMessage(bare, TBM_SETPOS, TRUE, 100);
    SendMessage(vertical, TBM_SETRANGE, FALSE, MAKELPARAM(0, 4));
    SendMessage(vertical, TBM_SETPOS, TRUE, 1);
    // Must be created directly before the up-down control: UDS_AUTOBUDDY takes the window that
    // comes before it as its buddy.
    add("Edit", "12", WS_BORDER, 280, 4, 60, 22, 9);
    // The position 0, 0 does not matter, as UDS_ALIGNRIGHT moves the control to its buddy's right
    // edge. UDS_SETBUDDYINT then writes the position set below into the edit.
    HWND spin = add(UPDOWN_CLASS, nullptr, UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY, 0, 0, 16, 22, 10);
    SendMessage(spin, UDM_SETPOS, 0, 12);
    HWND across = add(UPDOWN_CLASS, nullptr, UDS_HORZ, 280, 40, 32, 16, 11);
    HWND pressed = add(UPDOWN_CLASS, nullptr, 0, 320, 40, 16, 30, 12);
    EnableWindow(across, FALSE);
    // The point is in the upper half of a control 30 pixels high, so the up arrow is the one held
    // down. The button stays down while the picture is taken and is released after it.
    SendMessage(pressed, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 4));
    expectWindowMatches(fPanel, "rangecontrols");
    SendMessage(pressed, WM_LBUTTONUP, 0, MAKELPARAM(8, 4));
}

TEST_F(Looks, TabControls)
{
    panel(360, 150);
    HWND strip = add(WC_TABCONTROL, nullptr, 0, 4, 4, 200, 80);
    HWND narrow = add(WC_TABCONTROL, nullptr, 0, 210, 4, 140, 80);
    HWND rows = add(WC_TABCONTROL, nullptr, TCS_MULTILINE | TCS_FIXEDWIDTH, 4, 88, 200, 58);
    HWND buttons = add(WC_TABCONTROL, nullptr, TCS_BUTTONS, 210, 88, 140, 40);
    const char* names[] = { "General", "Colours", "Fonts", "Advanced" };
    for (HWND window : { strip, narrow, rows, buttons }) {
        // The strip and the buttons get three tabs; narrow and rows get all four, on one row of
        // 140 pixels and with TCS_MULTILINE respectively.
        int count = window == strip || window == buttons ? 3 : 4;
        for (int i = 0; i < count; ++i) {
            TCITEMA item {};
            item.mask = TCIF_TEXT;
            // The structure also serves for reading a tab's text, so its pointer is not const.
            // Inserting only reads through it, which makes the cast on a literal acceptable.
            item.pszText = const_cast<LPSTR>(names[i]);
            SendMessage(window, TCM_INSERTITEMA, WPARAM(i), reinterpret_cast<LPARAM>(&item));
        }
    }
    SendMessage(strip, TCM_SETCURSEL, 1, 0);
    SendMessage(rows, TCM_SETCURSEL, 2, 0);
    SendMessage(buttons, TCM_SETCURSEL, 0, 0);
    SetFocus(strip);
    expectWindowMatches(fPanel, "tabcontrols");
}

TEST_F(Looks, TreeViews)
{
    panel(360, 150);
    HWND lined = add(WC_TREEVIEW, nullptr, WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, 4, 4, 170, 142);
    HWND plain = add(WC_TREEVIEW, nullptr, WS_BORDER | TVS_HASBUTTONS | TVS_SHOWSELALWAYS, 180, 4, 176, 142);
    HIMAGELIST icons = imageSquares(16);
    HIMAGELIST states = imageSquares(16);
    SendMessage(plain, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(icons));
    SendMessage(plain, TVM_SETIMAGELIST, TVSIL_STATE, reinterpret_cast<LPARAM>(states));
    for (HWND window : { lined, plain }) {
        // Inside the loop this name hides the fixture's add(), so the calls below insert tree
        // items into the current window and create no controls.
        auto add = [window](HTREEITEM parent, const char* text, int image, UINT state = 0) {
            TVINSERTSTRUCTA insert {};
            insert.hParent = parent;
            insert.hInsertAfter = TVI_LAST;
            insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE;
            insert.item.pszText = const_cast<LPSTR>(text);
            insert.item.iImage = image;
            insert.item.iSelectedImage = image;
            insert.item.state = state;
            // The mask limits the state to the bits of the state image. INDEXTOSTATEIMAGEMASK(2)
            // is 2 shifted left by 12, 0x2000, and the default 0 means no state image.
            insert.item.stateMask = TVIS_STATEIMAGEMASK;
            return reinterpret_cast<HTREEITEM>(
                SendMessage(window, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
        };
        HTREEITEM fruit = add(TVI_ROOT, "Fruit", 0);
        HTREEITEM apple = add(fruit, "Apple", 1, INDEXTOSTATEIMAGEMASK(1));
        HTREEITEM pear = add(fruit, "Pear", 1, INDEXTOSTATEIMAGEMASK(2));
        add(pear, "Conference", 2);
        HTREEITEM vegetable = add(TVI_ROOT, "Vegetable", 0);
        add(vegetable, "Leek", 2);
        add(TVI_ROOT, "Grain", 0);
        // An item can be expanded only once it has children, so this follows the inserts.
        // "Vegetable" is left closed: its button is drawn, but "Leek" is not.
        SendMessage(window, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(fruit));
        SendMessage(window, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(pear));
        SendMessage(window, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(window == lined ? apple : pear));
        if (window == lined)
            SendMessage(window, TVM_SELECTITEM, TVGN_DROPHILITE, reinterpret_cast<LPARAM>(vegetable));
    }
    SetFocus(lined);
    // Takes the drop highlight off "Vegetable" again, so the picture shows that no trace of it is
    // left. The other tree has no focus and shows its selection through TVS_SHOWSELALWAYS.
    SendMessage(lined, TVM_SELECTITEM, TVGN_DROPHILITE, 0);
    expectWindowMatches(fPanel, "treeviews");
    // A tree view does not own its image lists, so the test destroys them, and the tree that uses
    // them goes first.
    DestroyWindow(plain);
    ImageList_Destroy(icons);
    ImageList_Destroy(states);
}
