// The controls' look, as golden pictures: each kind in its states (normal,
// focused, disabled, checked, pressed, selected), drawn on a white panel
// (TW_REGENERATE_GOLDEN=1 rewrites data/*.png).
#include "controltest.hpp"

namespace {

class Looks : public ControlTest {
protected:
    HWND panel(int width, int height)
    {
        fPanel = make("panel", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, width, height, fParent);
        return fPanel;
    }

    HWND add(const char* className, const char* text, DWORD style, int x, int y, int width, int height, UINT id = 7)
    {
        return CreateWindowEx(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, fPanel,
                              reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(id)), GetModuleHandle(nullptr), nullptr);
    }

    void items(HWND window, UINT message, int count)
    {
        const char* names[] = { "alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta", "theta" };
        for (int i = 0; i < count; ++i)
            SendMessage(window, message, 0, reinterpret_cast<LPARAM>(names[i % 8]));
    }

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
    SendMessage(pressed, BM_SETSTATE, TRUE, 0);
    EnableWindow(disabled, FALSE);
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
    SendMessage(third, BM_SETCHECK, BST_INDETERMINATE, 0);
    SendMessage(left, BM_SETCHECK, BST_CHECKED, 0);
    SendMessage(chosen, BM_SETCHECK, BST_CHECKED, 0);
    SendMessage(pressed, BM_SETSTATE, TRUE, 0);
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
    HWND kept = add("Edit", "Kept selection", WS_BORDER | ES_NOHIDESEL, 120, 32, 110, 22);
    HWND margins = add("Edit", "Margins", WS_BORDER, 236, 32, 110, 22);
    HWND multi = add("Edit", "First line\r\nSecond line\r\nThird", WS_BORDER | ES_MULTILINE, 4, 60, 170, 46);
    HWND caret = add("Edit", "Caret", WS_BORDER, 180, 60, 110, 22);
    EnableWindow(disabled, FALSE);
    SendMessage(kept, EM_SETSEL, 5, 14);
    SendMessage(margins, EM_SETMARGINS, EC_LEFTMARGIN, MAKELPARAM(12, 0));
    SendMessage(multi, EM_SETSEL, 6, 18);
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
    SendMessage(focused, LB_SELITEMRANGE, TRUE, MAKELPARAM(1, 2));
    SendMessage(focused, LB_SETSEL, TRUE, 4);
    SendMessage(focused, LB_SETCARETINDEX, 3, 0);
    SendMessage(disabled, LB_SETCURSEL, 2, 0);
    EnableWindow(disabled, FALSE);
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
    expectWindowMatches(fPanel, "comboboxes");
    SetFocus(dropped);
    SendMessage(dropped, CB_SHOWDROPDOWN, TRUE, 0);
    SendMessage(dropped, WM_KEYDOWN, VK_DOWN, 1);
    HWND list = nullptr;
    EnumWindows(
        [](HWND window, LPARAM found) -> BOOL {
            char name[16] {};
            GetClassName(window, name, sizeof name);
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
    HWND window = make("bars", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_HSCROLL | WS_VSCROLL, 4, 70, 180, 58, fPanel);
    SCROLLINFO paged { sizeof paged, SIF_ALL, 0, 99, 25, 50, 0 };
    SetScrollInfo(horizontal, SB_CTL, &paged, TRUE);
    SetScrollRange(vertical, SB_CTL, 0, 10, FALSE);
    SetScrollPos(vertical, SB_CTL, 7, TRUE);
    SetScrollRange(disabled, SB_CTL, 0, 10, FALSE);
    SetScrollPos(disabled, SB_CTL, 3, TRUE);
    EnableWindow(disabled, FALSE);
    SetScrollRange(arrows, SB_CTL, 0, 10, FALSE);
    SetScrollPos(arrows, SB_CTL, 0, TRUE);
    EnableScrollBar(arrows, SB_CTL, ESB_DISABLE_LTUP);
    SetScrollRange(window, SB_HORZ, 0, 4, TRUE);
    SetScrollPos(window, SB_HORZ, 4, TRUE);
    RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    expectWindowMatches(fPanel, "scrollbars");
}
