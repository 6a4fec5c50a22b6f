// What the user area's sources share about menus: the menu loop that the
// default window procedure starts, and the end of a window's menus. The menu
// table has a lock of its own, never held while a message is sent and never
// taken while the window manager's lock is held the other way round: menu
// code asks the window manager first and takes its own lock afterwards.
#pragma once

#include <platform/menu.hpp>

#include <optional>
#include <string>
#include <vector>

namespace tw::user {

struct MenuLoopKind {
    bool trackPopup { false };  // TrackPopupMenu's loop
    bool system { false };      // the system menu
    bool mouse { false };       // started by a click
    bool notify { true };       // WM_INITMENU, WM_INITMENUPOPUP and WM_MENUSELECT
};

// Runs one menu loop on `menu` for `owner` and answers the command chosen;
// nothing when the user chose none. Fails (nothing, ERROR_POPUP_ALREADY_ACTIVE)
// while another loop runs on the thread.
std::optional<UINT> runMenuLoop(HWND owner, HMENU menu, const MenuLoopKind& kind);
bool menuLoopRunning();
// Forgets the scripted choices still waiting.
void forgetMenuChoices();

// The default procedure's SC_MOUSEMENU and SC_KEYMENU: the loop of the
// window's menu bar or system menu, then the command posted.
void runWindowMenuLoop(HWND window, WPARAM command);

// What the menu row shows of a bar: each item's text and flags, in order.
struct MenuBarItem {
    std::string text;
    UINT flags;
};
std::vector<MenuBarItem> menuBarItems(HMENU bar);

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
