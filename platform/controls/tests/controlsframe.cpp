// The frame with every control (controlsframe.hpp).
#include "controlsframe.hpp"

#include <platform/commctrl.hpp>
#include <platform/kernel.hpp>
#include <platform/user.hpp>
#include <platform/controls.hpp>
#include <platform/menu.hpp>
#include <platform/window.hpp>

namespace {

// Makes a visible child of the frame. The id stays 0 for controls that nobody has to look up.
HWND add(HWND frame, const char* className, const char* text, DWORD style, int x, int y, int width, int height,
         int id = 0)
{
    // For a child window the menu argument carries the control id. The int is widened to pointer
    // size before the cast to a handle.
    return CreateWindowEx(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, frame,
                          reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(id)), GetModuleHandle(nullptr), nullptr);
}

// The message is a parameter because list boxes and combo boxes have different numbers for adding
// a string but take it the same way, in lParam. No caller asks for sorting, so alpha is 0 and zeta
// 5.
void fillList(HWND window, UINT message)
{
    for (const char* name : { "alpha", "beta", "gamma", "delta", "epsilon", "zeta" })
        SendMessage(window, message, 0, reinterpret_cast<LPARAM>(name));
}

} // namespace

// Positions, texts and states are all fixed, since the picture is compared pixel by pixel; moving
// a control or changing a state changes the golden picture. The caller must have registered the
// class before.
HWND makeControlsFrame(const char* className, int x, int y)
{
    HMENU file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, 1, "&Open");
    HMENU bar = CreateMenu();
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    AppendMenu(bar, MF_STRING, 2, "&Help");
    // The frame takes the menu bar over and destroys it, with the File menu in it, when it is
    // destroyed itself. WS_CLIPCHILDREN keeps the frame's own painting off the controls.
    HWND frame = CreateWindowEx(0, className, "Controls", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, x, y, 560, 400,
                                nullptr, bar, GetModuleHandle(nullptr), nullptr);

    add(frame, "Button", "&Press", WS_TABSTOP | BS_PUSHBUTTON, 8, 8, 80, 24, kFrameButton);
    add(frame, "Button", "Default", BS_DEFPUSHBUTTON, 96, 8, 80, 24);
    HWND check = add(frame, "Button", "Check", BS_AUTOCHECKBOX, 184, 8, 80, 20);
    SendMessage(check, BM_SETCHECK, BST_CHECKED, 0);
    add(frame, "Button", "Group", BS_GROUPBOX, 272, 4, 120, 64);
    HWND radio = add(frame, "Button", "One", BS_AUTORADIOBUTTON, 280, 20, 100, 20);
    // The second radio button stays clear, so both states are in the picture.
    SendMessage(radio, BM_SETCHECK, BST_CHECKED, 0);
    add(frame, "Button", "Two", BS_AUTORADIOBUTTON, 280, 42, 100, 20);
    add(frame, "Static", "A label", SS_LEFT, 400, 12, 140, 16);

    add(frame, "Edit", "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 8, 40, 168, 22, kFrameEdit);
    // A multi-line edit breaks its lines at a carriage return and line feed together.
    add(frame, "Edit", "Two lines\r\nof text", WS_BORDER | WS_VSCROLL | ES_MULTILINE, 184, 40, 80, 46);
    // LBS_NOINTEGRALHEIGHT keeps the list exactly 80 high instead of shrinking it to whole items.
    HWND list = add(frame, "ListBox", "", WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 8, 96, 120, 80);
    fillList(list, LB_ADDSTRING);
    SendMessage(list, LB_SETCURSEL, 1, 0);
    // The 120 includes the dropped list; closed, just the field shows, so the next combo box fits
    // 32 pixels below.
    HWND combo = add(frame, "ComboBox", "", CBS_DROPDOWNLIST | WS_VSCROLL, 136, 96, 128, 120);
    fillList(combo, CB_ADDSTRING);
    SendMessage(combo, CB_SETCURSEL, 2, 0);
    HWND editable = add(frame, "ComboBox", "", CBS_DROPDOWN | WS_VSCROLL, 136, 128, 128, 120);
    fillList(editable, CB_ADDSTRING);
    SendMessage(editable, CB_SETCURSEL, 0, 0);

    HWND scroll = add(frame, "ScrollBar", "", SBS_HORZ, 8, 184, 256, 16);
    // In order: range 0 to 100, page 20, position 30. With that page the thumb can reach 100 - 20
    // + 1 = 81, so 30 is not clamped.
    SCROLLINFO info { sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 20, 30, 0 };
    SetScrollInfo(scroll, SB_CTL, &info, TRUE);
    HWND progress = add(frame, PROGRESS_CLASS, "", 0, 8, 208, 256, 18);
    SendMessage(progress, PBM_SETPOS, 60, 0);
    HWND track = add(frame, TRACKBAR_CLASS, "", 0, 8, 232, 200, 30);
    // Here wParam is the redraw flag and lParam the position, unlike the progress bar above, which
    // takes its position in wParam.
    SendMessage(track, TBM_SETPOS, TRUE, 40);
    // The edit has to exist before the up-down control can be given it as its buddy. It ends at
    // 216 + 32 = 248, where the arrows begin.
    HWND buddy = add(frame, "Edit", "5", WS_BORDER, 216, 236, 32, 22);
    HWND updown = add(frame, UPDOWN_CLASS, "", 0, 248, 236, 16, 22);
    SendMessage(updown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy), 0);

    HWND header = add(frame, WC_HEADER, "", 0, 272, 76, 268, 20);
    const char* columns[] = { "Name", "Size", "Kind" };
    for (int i = 0; i < 3; ++i) {
        HDITEMA item {};
        // The mask says which fields count; a width or text without its flag would be ignored.
        item.mask = HDI_TEXT | HDI_WIDTH;
        item.cxy = 80;
        item.pszText = const_cast<LPSTR>(columns[i]);
        SendMessage(header, HDM_INSERTITEMA, WPARAM(i), reinterpret_cast<LPARAM>(&item));
    }
    HWND view = add(frame, WC_LISTVIEW, "", WS_BORDER | LVS_REPORT, 272, 104, 268, 80);
    // Just the first two names become columns, 200 pixels of the 268.
    for (int i = 0; i < 2; ++i) {
        LVCOLUMNA column {};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = 100;
        column.pszText = const_cast<LPSTR>(columns[i]);
        SendMessage(view, LVM_INSERTCOLUMNA, WPARAM(i), reinterpret_cast<LPARAM>(&column));
    }
    // iSubItem stays 0, so the texts go to the first column and "Size" remains empty.
    for (int i = 0; i < 3; ++i) {
        LVITEMA item {};
        item.mask = LVIF_TEXT;
        item.iItem = i;
        item.pszText = const_cast<LPSTR>(i == 0 ? "first" : i == 1 ? "second" : "third");
        SendMessage(view, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
    HWND tree = add(frame, WC_TREEVIEW, "", WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, 272, 192, 130,
                    120);
    TVINSERTSTRUCTA insert {};
    insert.hParent = TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<LPSTR>("Fruit");
    auto fruit = reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    // The struct is used again for the child: the mask and the place after the last sibling stay,
    // while parent and text change.
    insert.hParent = fruit;
    insert.item.pszText = const_cast<LPSTR>("Apple");
    SendMessage(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert));
    // Expanding comes after the insertion, because an item without children has nothing to open.
    SendMessage(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(fruit));
    HWND tabs = add(frame, WC_TABCONTROL, "", 0, 410, 192, 130, 120);
    const char* pages[] = { "One", "Two" };
    for (int i = 0; i < 2; ++i) {
        TCITEMA item {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<LPSTR>(pages[i]);
        SendMessage(tabs, TCM_INSERTITEMA, WPARAM(i), reinterpret_cast<LPARAM>(&item));
    }
    // Shown once everything is in place, so the first painting already has all the controls in
    // their final states.
    ShowWindow(frame, SW_SHOW);
    UpdateWindow(frame);
    return frame;
}
