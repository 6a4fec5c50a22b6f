// Menus: menu bars and pop-up menus made at run time, their items and
// states, the menu of a window (window.hpp's SetMenu), the window's system
// menu, and the menu loop that shows them (TrackPopupMenu, and a click on
// the menu row or the system menu box).
//
// A menu handle is a number from 1 to 0xFFFF, never an address, so that it
// also fits the low word of WM_MENUSELECT for a pop-up item (below). A
// destroyed menu's number comes back only after every other number has been
// handed out, so a stale handle fails with ERROR_INVALID_MENU_HANDLE. Menus
// belong to no thread.
//
// Items are texts, separators and pop-ups; bitmap and owner-drawn items are
// refused with ERROR_NOT_SUPPORTED. By-command look-ups (MF_BYCOMMAND)
// search the menu and, depth first, its pop-ups, and take the first command
// of that identifier; a pop-up item is found by position only, since its
// handle would be taken for a small command identifier. By-position look-ups
// stay in the menu itself. An item not found fails with
// ERROR_MENU_ITEM_NOT_FOUND.
//
// The menu loop, without a display, takes the next choice a test scripted
// (twScriptMenuChoices) and sends what the original sends while the user
// walks to it:
//   WM_ENTERMENULOOP (wParam TRUE for TrackPopupMenu),
//   WM_INITMENU (the bar or the system menu; not for TrackPopupMenu),
//   for each pop-up on the way: WM_MENUSELECT (low word the pop-up's handle,
//     high word its flags with MF_POPUP | MF_HILITE, lParam the menu that
//     holds it) and WM_INITMENUPOPUP (the pop-up, MAKELPARAM(its position,
//     whether it is the system menu)); TrackPopupMenu's own menu gets
//     WM_INITMENUPOPUP first, the system menu too,
//   WM_MENUSELECT for the item chosen (its identifier and flags | MF_HILITE),
//   WM_MENUSELECT with flags 0xFFFF and no menu as the menu closes,
//   WM_EXITMENULOOP,
// and then posts WM_COMMAND (WM_SYSCOMMAND for the system menu) with the
// identifier. MF_SYSMENU marks the system menu's notifications,
// MF_MOUSESELECT those of a loop started by the mouse. TPM_NONOTIFY leaves
// out WM_INITMENU, WM_INITMENUPOPUP and WM_MENUSELECT (the loop messages
// stay); TPM_RETURNCMD answers the identifier and posts nothing. A grayed or
// disabled item, a separator, a pop-up or an identifier the menu does not
// hold is no choice: the loop closes without a command and says so on
// standard error. One loop runs at a time on a thread.
//
// On a display, a loop that no script answers draws its menus: the menu
// row's item highlighted, each pop-up a top-level window of its own beside
// the item that opened it. It reads the keys (the arrows, Enter, Escape, a
// letter marked with '&'; Alt or F10 closes it) and the mouse (a click
// chooses, a press outside dismisses) and sends WM_MENUSELECT for each item
// highlighted and WM_INITMENUPOPUP for each pop-up as it opens.
#pragma once

#include <platform/types.hpp>

#include <string>
#include <vector>

inline constexpr DWORD ERROR_INVALID_MENU_HANDLE = 1401;
inline constexpr DWORD ERROR_POPUP_ALREADY_ACTIVE = 1446;
inline constexpr DWORD ERROR_MENU_ITEM_NOT_FOUND = 1456;

inline constexpr UINT MF_INSERT = 0x0000;
inline constexpr UINT MF_CHANGE = 0x0080;
inline constexpr UINT MF_APPEND = 0x0100;
inline constexpr UINT MF_DELETE = 0x0200;
inline constexpr UINT MF_REMOVE = 0x1000;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_BITMAP = 0x0004;
inline constexpr UINT MF_OWNERDRAW = 0x0100;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_MENUBARBREAK = 0x0020;
inline constexpr UINT MF_MENUBREAK = 0x0040;
inline constexpr UINT MF_UNHILITE = 0x0000;
inline constexpr UINT MF_HILITE = 0x0080;
inline constexpr UINT MF_DEFAULT = 0x1000;
inline constexpr UINT MF_SYSMENU = 0x2000;
inline constexpr UINT MF_HELP = 0x4000;
inline constexpr UINT MF_RIGHTJUSTIFY = 0x4000;
inline constexpr UINT MF_MOUSESELECT = 0x8000;

inline constexpr UINT TPM_LEFTBUTTON = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_CENTERALIGN = 0x0004;
inline constexpr UINT TPM_RIGHTALIGN = 0x0008;
inline constexpr UINT TPM_TOPALIGN = 0x0000;
inline constexpr UINT TPM_VCENTERALIGN = 0x0010;
inline constexpr UINT TPM_BOTTOMALIGN = 0x0020;
inline constexpr UINT TPM_NONOTIFY = 0x0080;
inline constexpr UINT TPM_RETURNCMD = 0x0100;

// FALSE (0) or a new, empty menu: a menu bar, or a pop-up menu.
HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu and, depth first, its pop-ups.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);

// `item` is the command identifier, or with MF_POPUP the pop-up's handle,
// which must not hold `menu` (ERROR_INVALID_PARAMETER). A null text is the
// empty text.
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR item, LPCSTR text);
// Inserts before the item found by `position`; by position, one past the
// end or (UINT)-1 appends.
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR item, LPCSTR text);
// Replaces the item with a new one; a pop-up that the item held and the new
// one does not is destroyed.
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR item, LPCSTR text);
// Removes the item; DeleteMenu destroys a pop-up it held, RemoveMenu keeps it.
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
// Answer the previous state (MF_ENABLED, MF_GRAYED, MF_DISABLED; MF_CHECKED
// or MF_UNCHECKED), or -1 when there is no such item.
BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable);
DWORD CheckMenuItem(HMENU menu, UINT item, UINT check);
// The item's flags (MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP,
// MF_SEPARATOR, MF_MENUBREAK, MF_MENUBARBREAK, MF_HELP, MF_DEFAULT, MF_HILITE);
// for a pop-up the high byte of the low word is its number of items. -1 when
// there is no such item.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
// -1 for a menu that is not live.
int GetMenuItemCount(HMENU menu);
// The command identifier at the position; -1 for a pop-up, a separator's is
// its own (usually 0), -1 beyond the items.
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);
// Copies up to `size` - 1 characters of the item's text and a NUL; answers
// the number copied, the text's length when `buffer` is null, 0 when there
// is no such item.
int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags);

// The window's system menu, made at the first call: Restore, Move, Size,
// Minimize, Maximize, a separator, Close, as the window's style has them.
// `revert` TRUE destroys it and answers null. The window's own thread only.
HMENU GetSystemMenu(HWND window, BOOL revert);
// Draws the window's menu row again.
BOOL DrawMenuBar(HWND window);

// Runs the menu loop on the menu for the window (of the calling thread);
// answers the identifier chosen with TPM_RETURNCMD (0 for none), else TRUE
// when the loop ran. `x`, `y` and `rect` place the menu on a display.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND window, const RECT* rect);

// --- For tests ------------------------------------------------------------------------------

// The next menu loops of the process each take the next of these: a command
// identifier (a system command for the system menu), or TW_MENU_DISMISS to
// close without a choice. With no choice left a loop closes at once.
inline constexpr UINT TW_MENU_DISMISS = 0xFFFFFFFF;
void twScriptMenuChoices(const std::vector<UINT>& choices);
// With `on`, a loop that no script answers draws its menus and reads the
// input even without a display, as it does on one; tests inject keys and
// clicks for it and look at its windows.
void twDrawMenusWithoutDisplay(bool on);
// How many scripted choices are left.
std::size_t twMenuChoicesLeft();
// The menu as text, one item a line, indented by depth: "Open\t(id 3)",
// "[grayed]", "[checked]", "----" for a separator, pop-ups with their items
// below them. For tests that show a menu after each edit.
std::string twDescribeMenu(HMENU menu);
// Destroys every menu and forgets the scripted choices (twResetWindows
// does this too).
void twResetMenus();
// How many menus exist.
std::size_t twMenuCount();
