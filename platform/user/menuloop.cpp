// The menu loop: the scripted choice and the messages the owner gets on the
// way to it (or, with no script and drawn menus, the user's walk through
// them), TrackPopupMenu, and the loops the default window procedure runs for
// the menu row and the system menu.
#include "menus.hpp"
#include "wm.hpp"

#include <platform/input.hpp>
#include <platform/menu.hpp>
#include <platform/window.hpp>

#include <cctype>
#include <cstdio>
#include <deque>
#include <mutex>

namespace tw::user {

namespace {

// Runs a menu loop from its first notification to its last and answers the command chosen in it.
// TrackPopupMenu and runWindowMenuLoop each fill a MenuLoopKind, hand it to runMenuLoop and then
// return or post the answer. runMenuLoop takes one scripted choice from a queue that all threads
// share under its mutex; only when that queue is empty and menus are drawn does trackDrawnMenu let
// the user choose. The mutex is released before messages are sent, since their handlers may queue
// choices or ask for menus. A thread-local flag keeps a second loop from starting inside such a
// handler.
struct Script {
    std::mutex mutex;
    std::deque<UINT> choices;
};

Script& script()
{
    // Allocated once and not deleted, so the queue and its mutex stay usable while other static
    // objects are being destroyed.
    static Script* theScript = new Script;
    return *theScript;
}

// One flag for each thread: loops on two threads don't shut each other out, though they draw from
// the same queue of choices.
thread_local bool tLoopRunning = false;

std::optional<UINT> nextChoice()
{
    Script& s = script();
    std::lock_guard lock(s.mutex);
    if (s.choices.empty())
        return std::nullopt;
    UINT choice = s.choices.front();
    s.choices.pop_front();
    return choice;
}

WPARAM selectParam(UINT_PTR id, UINT flags)
{
    return MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(flags));
}

// What the system menu offers depends on the window's state at the moment.
void refreshSystemMenu(HWND window, HMENU menu)
{
    bool minimized = IsIconic(window);
    bool maximized = IsZoomed(window);
    UINT off = MF_BYCOMMAND | MF_GRAYED;
    UINT on = MF_BYCOMMAND | MF_ENABLED;
    // A maximized window that is not minimized gets Restore and Minimize enabled, and Move, Size
    // and Maximize grey.
    EnableMenuItem(menu, UINT(SC_RESTORE), minimized || maximized ? on : off);
    EnableMenuItem(menu, UINT(SC_MOVE), maximized ? off : on);
    EnableMenuItem(menu, UINT(SC_SIZE), minimized || maximized ? off : on);
    EnableMenuItem(menu, UINT(SC_MINIMIZE), minimized ? off : on);
    EnableMenuItem(menu, UINT(SC_MAXIMIZE), maximized ? off : on);
}

} // namespace

void forgetMenuChoices()
{
    Script& s = script();
    std::lock_guard lock(s.mutex);
    s.choices.clear();
}

bool menuLoopRunning()
{
    return tLoopRunning;
}

std::optional<UINT> runMenuLoop(HWND owner, HMENU menu, const MenuLoopKind& kind)
{
    // Refused before the first message goes out, so the owner sees no WM_ENTERMENULOOP without its
    // WM_EXITMENULOOP.
    if (tLoopRunning) {
        SetLastError(ERROR_POPUP_ALREADY_ACTIVE);
        return std::nullopt;
    }
    tLoopRunning = true;
    const UINT marks = (kind.system ? MF_SYSMENU : 0) | (kind.mouse ? MF_MOUSESELECT : 0);
    SendMessage(owner, WM_ENTERMENULOOP, kind.trackPopup, 0);
    // The states are set before the owner is notified, so what its WM_INITMENUPOPUP handler
    // changes stands.
    if (kind.system)
        refreshSystemMenu(owner, menu);
    if (kind.notify) {
        if (!kind.trackPopup)
            SendMessage(owner, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
        if (kind.trackPopup || kind.system)
            SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, kind.system));
    }
    std::optional<UINT> chosen;
    // Taken after the opening notifications, so a choice queued by their handlers still counts for
    // this loop. It is used up even when the menu turns out not to hold it.
    std::optional<UINT> choice = nextChoice();
    if (!choice && drawnMenus()) {
        chosen = trackDrawnMenu(owner, menu, kind);
    } else if (choice && *choice != TW_MENU_DISMISS) {
        std::vector<MenuStep> path = menuPathTo(menu, *choice);
        // The pop-ups open one after the other; each may change its items as
        // it opens, so the way is looked up again before the choice counts.
        for (std::size_t i = 0; kind.notify && i + 1 < path.size(); ++i) {
            const MenuStep& step = path[i];
            SendMessage(owner, WM_MENUSELECT, selectParam(step.id, step.flags | MF_HILITE | marks),
                        reinterpret_cast<LPARAM>(step.menu));
            SendMessage(owner, WM_INITMENUPOPUP, step.id, MAKELPARAM(step.position, kind.system));
        }
        path = menuPathTo(menu, *choice);
        if (path.empty()) {
            std::fprintf(stderr, "twplatform: scripted menu choice %u is not in the menu\n", *choice);
        } else {
            const MenuStep& item = path.back();
            if (kind.notify)
                SendMessage(owner, WM_MENUSELECT, selectParam(item.id, item.flags | MF_HILITE | marks),
                            reinterpret_cast<LPARAM>(item.menu));
            // The owner has already been told of the item as selected; being disabled only
            // withholds the command.
            if (item.flags & (MF_GRAYED | MF_DISABLED))
                std::fprintf(stderr, "twplatform: scripted menu choice %u is not enabled\n", *choice);
            else
                chosen = *choice;
        }
    }
    // Reached whether a command was chosen, refused or dismissed, so the owner can clear what it
    // showed for the last item.
    if (kind.notify)
        SendMessage(owner, WM_MENUSELECT, selectParam(0, 0xFFFF), 0);
    SendMessage(owner, WM_EXITMENULOOP, kind.trackPopup, 0);
    // Cleared only after WM_EXITMENULOOP, whose handler thus still counts as inside the loop, and
    // before the caller posts the command, whose handler may open a menu again.
    tLoopRunning = false;
    return chosen;
}

namespace {

// Whether an item of the bar has `key` for its mnemonic.
bool barHasMnemonic(HMENU bar, char key)
{
    for (const MenuItemView& item : menuItems(bar)) {
        int at = mnemonicIndex(item.text);
        // The casts matter: tolower is undefined for a negative char, which a letter beyond ASCII
        // can be.
        if (at >= 0 && std::tolower(static_cast<unsigned char>(item.text[static_cast<std::size_t>(at)]))
                == std::tolower(static_cast<unsigned char>(key)))
            return true;
    }
    return false;
}

// The system menu opens below the system menu box.
POINT systemMenuPlace(HWND window)
{
    RECT rect {};
    GetWindowRect(window, &rect);
    DWORD style = static_cast<DWORD>(GetWindowLong(window, GWL_STYLE));
    DWORD exStyle = static_cast<DWORD>(GetWindowLong(window, GWL_EXSTYLE));
    int frame = frameThickness(style, exStyle);
    LONG top = rect.top + frame;
    // WS_CAPTION is two bits, one of them WS_BORDER, so both are compared; a window with just a
    // border has no caption height to add.
    if ((style & WS_CAPTION) == WS_CAPTION)
        top += GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
    return POINT { rect.left + frame, top };
}

} // namespace

void runWindowMenuLoop(HWND window, WPARAM command, LPARAM lParam)
{
    // The low four bits of the command carry the hit-test code of the click, so they are masked
    // off here and read on their own below.
    bool mouse = (command & 0xFFF0) == SC_MOUSEMENU;
    char key = mouse ? 0 : static_cast<char>(lParam);
    HMENU bar = GetMenu(window);
    // With no menu bar the keyboard goes to the system menu. A letter also lands there, but the
    // next test turns it away with a beep.
    bool system = mouse ? (command & 0x000F) == WPARAM(HTSYSMENU) : key == ' ' || !bar;
    // Alt and a letter no item of the bar is marked with opens nothing.
    if (key && key != ' ' && (!bar || !barHasMnemonic(bar, key))) {
        MessageBeep(0);
        return;
    }
    if (system && !(GetWindowLong(window, GWL_STYLE) & WS_SYSMENU))
        return;
    HMENU menu = system ? GetSystemMenu(window, FALSE) : bar;
    if (!menu)
        return;
    MenuLoopKind kind;
    kind.system = system;
    kind.mouse = mouse;
    // The SHORT casts keep the sign of a point left of or above the main screen: 0xFFF6 becomes
    // -10, not 65526.
    if (mouse)
        kind.click = POINT { static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)) };
    else if (!system)
        kind.mnemonic = key;
    if (system)
        kind.at = systemMenuPlace(window);
    std::optional<UINT> chosen = runMenuLoop(window, menu, kind);
    if (!chosen)
        return;
    if (system) {
        POINT point {};
        GetCursorPos(&point);
        PostMessage(window, WM_SYSCOMMAND, *chosen, MAKELPARAM(point.x, point.y));
    } else {
        PostMessage(window, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(*chosen), 0), 0);
    }
}

} // namespace tw::user

using namespace tw::user;

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND window, const RECT*)
{
    if (!IsMenu(menu)) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    {
        // The block ends the lock before the loop starts, because the loop sends messages whose
        // handlers may need the window manager.
        Lock lock(wm().mutex);
        Window* owner = findOrFailLocked(window);
        if (!owner)
            return FALSE;
        if (owner->thread != GetCurrentThreadId()) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
    }
    // Tested here as well because an empty answer from runMenuLoop could also mean a dismissed
    // menu, for which this function may return TRUE.
    if (menuLoopRunning()) {
        SetLastError(ERROR_POPUP_ALREADY_ACTIVE);
        return FALSE;
    }
    MenuLoopKind kind;
    kind.trackPopup = true;
    kind.notify = !(flags & TPM_NONOTIFY);
    kind.rightButton = (flags & TPM_RIGHTBUTTON) != 0;
    kind.at = POINT { x, y };
    kind.align = flags & (TPM_CENTERALIGN | TPM_RIGHTALIGN | TPM_VCENTERALIGN | TPM_BOTTOMALIGN);
    std::optional<UINT> chosen = runMenuLoop(window, menu, kind);
    // The command is the return value and nothing is posted; a dismissed menu gives 0.
    if (flags & TPM_RETURNCMD)
        return chosen ? static_cast<BOOL>(*chosen) : 0;
    if (chosen)
        PostMessage(window, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(*chosen), 0), 0);
    return TRUE;
}

void twScriptMenuChoices(const std::vector<UINT>& choices)
{
    Script& s = script();
    std::lock_guard lock(s.mutex);
    // Replaces the choices still waiting instead of adding to them.
    s.choices.assign(choices.begin(), choices.end());
}

std::size_t twMenuChoicesLeft()
{
    Script& s = script();
    std::lock_guard lock(s.mutex);
    return s.choices.size();
}
