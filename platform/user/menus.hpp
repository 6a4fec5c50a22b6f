// What the user area's sources share about menus: the menu loop that the
// default window procedure starts, and the end of a window's menus. The menu
// table has a lock of its own, never held while a message is sent and never
// taken while the window manager's lock is held the other way round: menu
// code asks the window manager first and takes its own lock afterwards.
#pragma once

#include <platform/gdi.hpp>
#include <platform/types.hpp>

#include <optional>
#include <string>
#include <vector>

namespace tw::user {

struct MenuLoopKind {
    bool trackPopup { false };  // TrackPopupMenu's loop
    bool system { false };      // the system menu
    bool mouse { false };       // started by a click
    bool notify { true };       // WM_INITMENU, WM_INITMENUPOPUP and WM_MENUSELECT
    bool rightButton { false }; // TPM_RIGHTBUTTON: the right button chooses too
    POINT at {};                // where TrackPopupMenu's menu goes, with `align`
    UINT align { 0 };
    POINT click {};             // where a click started the loop
    char mnemonic { 0 };        // Alt and a letter started it: that item of the bar
};

// Runs one menu loop on `menu` for `owner` and answers the command chosen;
// nothing when the user chose none. Fails (nothing, ERROR_POPUP_ALREADY_ACTIVE)
// while another loop runs on the thread.
std::optional<UINT> runMenuLoop(HWND owner, HMENU menu, const MenuLoopKind& kind);
bool menuLoopRunning();
// Forgets the scripted choices still waiting.
void forgetMenuChoices();

// The default procedure's SC_MOUSEMENU and SC_KEYMENU: the loop of the
// window's menu bar or system menu, then the command posted. `lParam` is
// SC_KEYMENU's character (' ' for the system menu, else a bar item's
// mnemonic) or SC_MOUSEMENU's point.
void runWindowMenuLoop(HWND window, WPARAM command, LPARAM lParam);

// Whether a loop that no script answers draws its menus and reads the user's
// input: on a display, or when a test asks for it.
bool drawnMenus();
// The loop on drawn menus, between the first notifications and the last.
std::optional<UINT> trackDrawnMenu(HWND owner, HMENU menu, const MenuLoopKind& kind);

// A menu's items as they are drawn: text, flags, identifier, pop-up.
struct MenuItemView {
    std::string text;
    UINT flags;
    UINT_PTR id;
    HMENU popup;
};
std::vector<MenuItemView> menuItems(HMENU menu);
// Sets or clears MF_HILITE of the item at `position`.
void setMenuHilite(HMENU menu, int position, bool on);

// The look (menudraw.cpp). The menu font; the boxes of the bar's items on
// `row` (empty for a separator or an item past the row's end); the size of a
// pop-up menu's window and its items' boxes in it.
HFONT makeMenuFont();
std::vector<RECT> menuBarBoxes(HDC dc, const RECT& row, const std::vector<MenuItemView>& items);
std::vector<RECT> menuBarBoxes(const RECT& row, const std::vector<MenuItemView>& items);
struct PopupLayout {
    SIZE size {};
    std::vector<RECT> items;
};
PopupLayout popupLayout(HMENU menu);
void paintPopupMenu(HDC dc, HMENU menu);
// A shown pop-up menu window at `at` (screen), kept on the screen, drawn at once.
HWND makePopupWindow(HWND owner, HMENU menu, POINT at);
// A hidden window that holds the capture while a loop runs.
HWND makeMenuCaptureWindow(HWND owner);
// The index of the character a '&' marks in an item's text, or -1.
int mnemonicIndex(const std::string& text);
// The menu row of a window on the screen; false when it has none.
bool menuRowOnScreen(HWND window, RECT& row);

// A window went: its menu bar (when it had one) and its system menu go with it.
void destroyWindowMenus(HWND window, HMENU bar);

// The item a loop may choose: found depth first from `menu`, with the pop-ups
// on the way (each with the menu that holds it and its position there).
struct MenuStep {
    HMENU menu;      // the menu that holds the item
    int position;
    UINT flags;
    UINT_PTR id;     // a pop-up's handle for a pop-up
};
std::vector<MenuStep> menuPathTo(HMENU menu, UINT id);

} // namespace tw::user
