// The menu loop without a display: the scripted choice, the messages the
// owner gets on the way to it, TrackPopupMenu, and the loops the default
// window procedure runs for the menu row and the system menu.
#include "menus.hpp"
#include "wm.hpp"

#include <platform/input.hpp>

#include <cstdio>
#include <deque>
#include <mutex>

namespace tw::user {

namespace {

struct Script {
    std::mutex mutex;
    std::deque<UINT> choices;
};

Script& script()
{
    static Script* theScript = new Script;
    return *theScript;
}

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
    if (tLoopRunning) {
        SetLastError(ERROR_POPUP_ALREADY_ACTIVE);
        return std::nullopt;
    }
    tLoopRunning = true;
    const UINT marks = (kind.system ? MF_SYSMENU : 0) | (kind.mouse ? MF_MOUSESELECT : 0);
    SendMessage(owner, WM_ENTERMENULOOP, kind.trackPopup, 0);
    if (kind.system)
        refreshSystemMenu(owner, menu);
    if (kind.notify) {
        if (!kind.trackPopup)
            SendMessage(owner, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
        if (kind.trackPopup || kind.system)
            SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, kind.system));
    }
    std::optional<UINT> chosen;
    std::optional<UINT> choice = nextChoice();
    if (choice && *choice != TW_MENU_DISMISS) {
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
            if (item.flags & (MF_GRAYED | MF_DISABLED))
                std::fprintf(stderr, "twplatform: scripted menu choice %u is not enabled\n", *choice);
            else
                chosen = *choice;
        }
    }
    if (kind.notify)
        SendMessage(owner, WM_MENUSELECT, selectParam(0, 0xFFFF), 0);
    SendMessage(owner, WM_EXITMENULOOP, kind.trackPopup, 0);
    tLoopRunning = false;
    return chosen;
}

void runWindowMenuLoop(HWND window, WPARAM command)
{
    bool mouse = (command & 0xFFF0) == SC_MOUSEMENU;
    HMENU bar = GetMenu(window);
    bool system = mouse ? (command & 0x000F) == WPARAM(HTSYSMENU) : !bar;
    HMENU menu = system ? GetSystemMenu(window, FALSE) : bar;
    if (!menu)
        return;
    MenuLoopKind kind;
    kind.system = system;
    kind.mouse = mouse;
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

BOOL TrackPopupMenu(HMENU menu, UINT flags, int, int, int, HWND window, const RECT*)
{
    if (!IsMenu(menu)) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    {
        Lock lock(wm().mutex);
        Window* owner = findOrFailLocked(window);
        if (!owner)
            return FALSE;
        if (owner->thread != GetCurrentThreadId()) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
    }
    if (menuLoopRunning()) {
        SetLastError(ERROR_POPUP_ALREADY_ACTIVE);
        return FALSE;
    }
    MenuLoopKind kind;
    kind.trackPopup = true;
    kind.notify = !(flags & TPM_NONOTIFY);
    std::optional<UINT> chosen = runMenuLoop(window, menu, kind);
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
    s.choices.assign(choices.begin(), choices.end());
}

std::size_t twMenuChoicesLeft()
{
    Script& s = script();
    std::lock_guard lock(s.mutex);
    return s.choices.size();
}
