// The system class "mdiclient": a frame's document windows, their
// activation, arrangement and the window menu that lists them; and the
// default procedures of an MDI frame and child.
#include <platform/input.hpp>
#include <platform/mdi.hpp>
#include <platform/menu.hpp>
#include <platform/messages.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace tw::user {

namespace {

struct Client {
    HMENU windowMenu { nullptr };
    UINT firstChild { 0 };
    // In the order they were made (their identifiers follow it).
    std::vector<HWND> children;
    // Front first: the active child, then the one active before it, ...
    std::vector<HWND> order;
    // How many entries the window menu got from the list last time.
    int listed { 0 };
};

// A client is handled on its own thread only, as its window is.
thread_local std::map<HWND, Client> tClients;

Client* clientOf(HWND client)
{
    auto it = tClients.find(client);
    return it == tClients.end() ? nullptr : &it->second;
}

// Children that went without telling (a destroyed thread, a reset) leave.
void prune(Client& state)
{
    auto gone = [](HWND child) { return !IsWindow(child); };
    state.children.erase(std::remove_if(state.children.begin(), state.children.end(), gone), state.children.end());
    state.order.erase(std::remove_if(state.order.begin(), state.order.end(), gone), state.order.end());
}

HWND active(const Client& state)
{
    return state.order.empty() ? nullptr : state.order.front();
}

// The window menu: a separator and one entry per child, "&1 title", the
// active one checked.
void refreshMenu(HWND client, Client& state)
{
    HMENU menu = state.windowMenu;
    if (!menu || !IsMenu(menu))
        return;
    for (int i = 0; i < state.listed; ++i)
        DeleteMenu(menu, UINT(GetMenuItemCount(menu) - 1), MF_BYPOSITION);
    state.listed = 0;
    prune(state);
    if (state.children.empty())
        return;
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    ++state.listed;
    for (std::size_t i = 0; i < state.children.size(); ++i) {
        char title[256] = "";
        GetWindowText(state.children[i], title, sizeof title);
        char entry[300];
        std::snprintf(entry, sizeof entry, "&%zu %s", i + 1, title);
        UINT flags = MF_STRING | (state.children[i] == active(state) ? MF_CHECKED : MF_UNCHECKED);
        AppendMenu(menu, flags, state.firstChild + UINT(i), entry);
        ++state.listed;
    }
    (void)client;
}

// The children are renumbered in the order they were made.
void renumber(Client& state)
{
    for (std::size_t i = 0; i < state.children.size(); ++i)
        SetWindowLong(state.children[i], GWL_ID, LONG(state.firstChild + UINT(i)));
}

// A maximised child: its client area is the whole of the MDI client's, its
// caption and borders beyond the edges.
RECT maximisedRect(HWND client, HWND child)
{
    RECT rect {};
    GetClientRect(client, &rect);
    AdjustWindowRectEx(&rect, DWORD(GetWindowLong(child, GWL_STYLE)), FALSE, DWORD(GetWindowLong(child, GWL_EXSTYLE)));
    return rect;
}

void activate(HWND client, Client& state, HWND child)
{
    prune(state);
    HWND old = active(state);
    if (!child || child == old || std::find(state.children.begin(), state.children.end(), child) == state.children.end())
        return;
    state.order.erase(std::remove(state.order.begin(), state.order.end(), child), state.order.end());
    state.order.insert(state.order.begin(), child);
    if (old) {
        SendMessage(old, WM_NCACTIVATE, FALSE, 0);
        SendMessage(old, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old), reinterpret_cast<LPARAM>(child));
    }
    SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // A maximised child hands the state on: the one activated after it is
    // maximised, and it is restored behind it.
    if (old && IsZoomed(old) && IsWindow(old)) {
        if (!IsZoomed(child))
            ShowWindow(child, SW_SHOWMAXIMIZED);
        ShowWindow(old, SW_RESTORE);
    }
    SendMessage(child, WM_NCACTIVATE, TRUE, 0);
    SendMessage(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old), reinterpret_cast<LPARAM>(child));
    HWND top = client;
    while (top && (GetWindowLong(top, GWL_STYLE) & WS_CHILD) && GetParent(top))
        top = GetParent(top);
    if (top && GetActiveWindow() == top)
        SetFocus(child);
    refreshMenu(client, state);
}

// A child is going: the next in the activation order becomes active; the
// last one hears that nothing is activated after it.
void forget(HWND client, Client& state, HWND child)
{
    bool wasActive = active(state) == child;
    state.children.erase(std::remove(state.children.begin(), state.children.end(), child), state.children.end());
    state.order.erase(std::remove(state.order.begin(), state.order.end(), child), state.order.end());
    prune(state);
    renumber(state);
    if (wasActive) {
        if (!state.order.empty()) {
            HWND next = state.order.front();
            state.order.erase(state.order.begin());
            state.order.insert(state.order.begin(), child);
            activate(client, state, next);
            state.order.erase(std::remove(state.order.begin(), state.order.end(), child), state.order.end());
        } else {
            SendMessage(child, WM_NCACTIVATE, FALSE, 0);
            SendMessage(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
        }
    }
    refreshMenu(client, state);
}

// The children an arrangement moves: shown, not minimised, enabled unless
// disabled ones are to be left; the active one last, so that it ends in
// front (at the cascade's end).
std::vector<HWND> arranged(Client& state, WPARAM how)
{
    prune(state);
    std::vector<HWND> out;
    for (auto it = state.order.rbegin(); it != state.order.rend(); ++it) {
        HWND child = *it;
        if (!IsWindowVisible(child) || IsIconic(child))
            continue;
        if ((how & MDITILE_SKIPDISABLED) && !IsWindowEnabled(child))
            continue;
        out.push_back(child);
    }
    return out;
}

int cascadeStep()
{
    return GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
}

// The cascade: each child a step right and down from the one behind it,
// all of one size, as large as the last step leaves of the client area.
void cascade(HWND client, Client& state, WPARAM how)
{
    std::vector<HWND> children = arranged(state, how);
    if (children.empty())
        return;
    RECT area;
    GetClientRect(client, &area);
    int step = cascadeStep();
    int n = int(children.size());
    int width = std::max(area.right - step * (n - 1), LONG(GetSystemMetrics(SM_CXMINTRACK)));
    int height = std::max(area.bottom - step * (n - 1), LONG(GetSystemMetrics(SM_CYMINTRACK)));
    for (int i = 0; i < n; ++i) {
        if (IsZoomed(children[std::size_t(i)]))
            ShowWindow(children[std::size_t(i)], SW_RESTORE);
        SetWindowPos(children[std::size_t(i)], HWND_TOP, i * step, i * step, width, height, SWP_NOACTIVATE);
    }
}

// Tiling: up to three children side by side (vertical) or one above the
// other (horizontal); more make a grid of ceil(sqrt(n)) columns (rows),
// the last ones taking what the others leave. The active child comes
// first (top left).
void tile(HWND client, Client& state, WPARAM how)
{
    std::vector<HWND> children = arranged(state, how);
    std::reverse(children.begin(), children.end());
    int n = int(children.size());
    if (n == 0)
        return;
    RECT area;
    GetClientRect(client, &area);
    bool horizontal = (how & MDITILE_HORIZONTAL) != 0;
    int lines = n <= 3 ? n : int(std::ceil(std::sqrt(double(n))));
    int along = horizontal ? area.bottom : area.right;
    int across = horizontal ? area.right : area.bottom;
    int index = 0;
    for (int line = 0; line < lines; ++line) {
        int inLine = n / lines + (line >= lines - n % lines ? 1 : 0);
        int start = along * line / lines;
        int end = along * (line + 1) / lines;
        for (int k = 0; k < inLine; ++k, ++index) {
            int from = across * k / inLine;
            int to = across * (k + 1) / inLine;
            HWND child = children[std::size_t(index)];
            if (IsZoomed(child))
                ShowWindow(child, SW_RESTORE);
            if (horizontal)
                SetWindowPos(child, nullptr, from, start, to - from, end - start, SWP_NOACTIVATE | SWP_NOZORDER);
            else
                SetWindowPos(child, nullptr, start, from, end - start, to - from, SWP_NOACTIVATE | SWP_NOZORDER);
        }
    }
}

void defaultPlacement(HWND client, const Client& state, int& x, int& y, int& cx, int& cy)
{
    RECT area;
    GetClientRect(client, &area);
    if (x == CW_USEDEFAULT) {
        int place = int(state.children.size()) % 8;
        x = y = place * cascadeStep();
    }
    if (cx == CW_USEDEFAULT) {
        cx = std::max(LONG(area.right * 3 / 4), LONG(GetSystemMetrics(SM_CXMINTRACK)));
        cy = std::max(LONG(area.bottom * 3 / 4), LONG(GetSystemMetrics(SM_CYMINTRACK)));
    }
}

HWND create(HWND client, Client& state, const MDICREATESTRUCT& mcs)
{
    prune(state);
    DWORD style = mcs.style;
    if (!(GetWindowLong(client, GWL_STYLE) & MDIS_ALLCHILDSTYLES))
        style = WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_SYSMENU | WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX
            | WS_MAXIMIZEBOX | WS_VISIBLE | (mcs.style & (WS_MINIMIZE | WS_MAXIMIZE | WS_HSCROLL | WS_VSCROLL));
    style = (style & ~WS_POPUP) | WS_CHILD;
    int x = mcs.x;
    int y = mcs.y;
    int cx = mcs.cx;
    int cy = mcs.cy;
    defaultPlacement(client, state, x, y, cx, cy);
    UINT id = state.firstChild + UINT(state.children.size());
    // The child joins the list when it tells of its creation.
    return CreateWindowEx(WS_EX_MDICHILD, mcs.szClass, mcs.szTitle, style, x, y, cx, cy, client,
                          reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(id)), static_cast<HINSTANCE>(mcs.hOwner),
                          const_cast<MDICREATESTRUCT*>(&mcs));
}

// A child made with WS_EX_MDICHILD, through WM_MDICREATE or directly, is
// listed, numbered and activated.
void adopt(HWND client, Client& state, HWND child)
{
    if (!(GetWindowLong(child, GWL_EXSTYLE) & WS_EX_MDICHILD)
        || std::find(state.children.begin(), state.children.end(), child) != state.children.end())
        return;
    // Children overlap: one behind must never paint over the active one,
    // whatever style its maker gave it.
    SetWindowLong(child, GWL_STYLE, GetWindowLong(child, GWL_STYLE) | LONG(WS_CLIPSIBLINGS));
    state.children.push_back(child);
    renumber(state);
    activate(client, state, child);
    refreshMenu(client, state);
}

LRESULT CALLBACK clientProc(HWND client, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) {
        Client& state = tClients[client];
        state = Client {};
        auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
        if (cs && cs->lpCreateParams) {
            auto* ccs = static_cast<CLIENTCREATESTRUCT*>(cs->lpCreateParams);
            state.windowMenu = ccs->hWindowMenu;
            state.firstChild = ccs->idFirstChild;
        }
        return 0;
    }
    if (message == WM_NCDESTROY) {
        tClients.erase(client);
        return DefWindowProc(client, message, wParam, lParam);
    }
    Client* state = clientOf(client);
    if (!state)
        return DefWindowProc(client, message, wParam, lParam);
    switch (message) {
    case WM_MDICREATE:
        return lParam ? reinterpret_cast<LRESULT>(create(client, *state, *reinterpret_cast<MDICREATESTRUCT*>(lParam)))
                      : 0;
    case WM_MDIDESTROY:
        if (IsWindow(reinterpret_cast<HWND>(wParam)) && GetParent(reinterpret_cast<HWND>(wParam)) == client)
            DestroyWindow(reinterpret_cast<HWND>(wParam));
        return 0;
    case WM_PARENTNOTIFY:
        if (LOWORD(wParam) == WM_CREATE && GetParent(reinterpret_cast<HWND>(lParam)) == client)
            adopt(client, *state, reinterpret_cast<HWND>(lParam));
        if (LOWORD(wParam) == WM_DESTROY) {
            HWND child = reinterpret_cast<HWND>(lParam);
            if (std::find(state->children.begin(), state->children.end(), child) != state->children.end())
                forget(client, *state, child);
        }
        return 0;
    case WM_MDIACTIVATE:
        activate(client, *state, reinterpret_cast<HWND>(wParam));
        return 0;
    case WM_MDIGETACTIVE: {
        prune(*state);
        HWND current = active(*state);
        if (lParam)
            *reinterpret_cast<BOOL*>(lParam) = current && IsZoomed(current);
        return reinterpret_cast<LRESULT>(current);
    }
    case WM_MDINEXT: {
        prune(*state);
        if (state->order.size() < 2)
            return 0;
        // Forward: the one made after the active; back: before it.
        auto at = std::find(state->children.begin(), state->children.end(), active(*state));
        std::ptrdiff_t i = at - state->children.begin();
        std::ptrdiff_t n = std::ptrdiff_t(state->children.size());
        i = lParam ? (i + n - 1) % n : (i + 1) % n;
        activate(client, *state, state->children[std::size_t(i)]);
        return 0;
    }
    case WM_MDIMAXIMIZE:
    case WM_MDIRESTORE: {
        HWND child = reinterpret_cast<HWND>(wParam);
        prune(*state);
        if (std::find(state->children.begin(), state->children.end(), child) == state->children.end())
            return 0;
        if (message == WM_MDIRESTORE) {
            ShowWindow(child, SW_RESTORE);
            return 0;
        }
        // Only the active child shows maximised.
        activate(client, *state, child);
        if (!IsZoomed(child))
            ShowWindow(child, SW_SHOWMAXIMIZED);
        return 0;
    }
    case WM_SIZE: {
        prune(*state);
        HWND current = active(*state);
        if (current && IsZoomed(current)) {
            RECT rect = maximisedRect(client, current);
            SetWindowPos(current, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return DefWindowProc(client, message, wParam, lParam);
    }
    case WM_MDICASCADE:
        cascade(client, *state, wParam);
        return TRUE;
    case WM_MDITILE:
        tile(client, *state, wParam);
        return TRUE;
    case WM_MDIICONARRANGE:
        ArrangeIconicWindows(client);
        return 0;
    case WM_MDISETMENU: {
        HWND frame = GetParent(client);
        HMENU old = frame ? GetMenu(frame) : nullptr;
        auto frameMenu = reinterpret_cast<HMENU>(wParam);
        auto windowMenu = reinterpret_cast<HMENU>(lParam);
        if (windowMenu != state->windowMenu) {
            // The old window menu loses its list.
            HMENU keep = state->windowMenu;
            if (keep && IsMenu(keep))
                for (int i = 0; i < state->listed; ++i)
                    DeleteMenu(keep, UINT(GetMenuItemCount(keep) - 1), MF_BYPOSITION);
            state->listed = 0;
            state->windowMenu = windowMenu;
        }
        if (frameMenu && frame && frameMenu != old)
            SetMenu(frame, frameMenu);
        refreshMenu(client, *state);
        return reinterpret_cast<LRESULT>(old);
    }
    case WM_MDIREFRESHMENU: {
        refreshMenu(client, *state);
        HWND frame = GetParent(client);
        return reinterpret_cast<LRESULT>(frame ? GetMenu(frame) : nullptr);
    }
    default:
        return DefWindowProc(client, message, wParam, lParam);
    }
}

} // namespace

const WNDCLASSEX& mdiClientClass()
{
    static const WNDCLASSEX kClass = [] {
        WNDCLASSEX c {};
        c.cbSize = sizeof c;
        c.style = CS_DBLCLKS;
        c.lpfnWndProc = clientProc;
        c.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_APPWORKSPACE + 1));
        c.lpszClassName = MDICLIENT_CLASS;
        return c;
    }();
    return kClass;
}

} // namespace tw::user

void twMdiDefaultPlacement(HWND client, int* x, int* y, int* cx, int* cy)
{
    tw::user::Client none;
    tw::user::Client* state = tw::user::clientOf(client);
    tw::user::defaultPlacement(client, state ? *state : none, *x, *y, *cx, *cy);
}

LRESULT DefFrameProc(HWND frame, HWND client, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (client && IsWindow(client)) {
        if (message == WM_COMMAND && lParam == 0) {
            // A window-menu entry: the child of that identifier.
            UINT id = LOWORD(wParam);
            if (tw::user::Client* state = tw::user::clientOf(client)) {
                if (id >= state->firstChild && id < state->firstChild + state->children.size()) {
                    SendMessage(client, WM_MDIACTIVATE,
                                reinterpret_cast<WPARAM>(state->children[id - state->firstChild]), 0);
                    return 0;
                }
            }
        } else if (message == WM_SIZE && wParam != SIZE_MINIMIZED) {
            MoveWindow(client, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        }
    }
    return DefWindowProc(frame, message, wParam, lParam);
}

LRESULT DefMDIChildProc(HWND child, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND client = GetParent(child);
    switch (message) {
    case WM_CHILDACTIVATE:
        if (client)
            SendMessage(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
        return 0;
    case WM_MOUSEACTIVATE: {
        LRESULT answer = DefWindowProc(child, message, wParam, lParam);
        if (client)
            SendMessage(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
        return answer;
    }
    case WM_CLOSE:
        if (client)
            SendMessage(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(child), 0);
        return 0;
    case WM_SETTEXT: {
        // The window menu lists the children by their titles.
        LRESULT answer = DefWindowProc(child, message, wParam, lParam);
        if (client)
            SendMessage(client, WM_MDIREFRESHMENU, 0, 0);
        return answer;
    }
    case WM_GETMINMAXINFO: {
        LRESULT answer = DefWindowProc(child, message, wParam, lParam);
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        if (client && info) {
            RECT rect = tw::user::maximisedRect(client, child);
            info->ptMaxPosition = POINT { rect.left, rect.top };
            info->ptMaxSize = POINT { rect.right - rect.left, rect.bottom - rect.top };
            info->ptMaxTrackSize.x = std::max(info->ptMaxTrackSize.x, info->ptMaxSize.x);
            info->ptMaxTrackSize.y = std::max(info->ptMaxTrackSize.y, info->ptMaxSize.y);
        }
        return answer;
    }
    default:
        return DefWindowProc(child, message, wParam, lParam);
    }
}

UINT ArrangeIconicWindows(HWND window)
{
    if (!IsWindow(window))
        return 0;
    RECT area;
    GetClientRect(window, &area);
    int spacing = GetSystemMetrics(SM_CXMINSPACING);
    int height = GetSystemMetrics(SM_CYMINIMIZED);
    int x = 0;
    int y = area.bottom - height;
    bool any = false;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsIconic(child))
            continue;
        if (x + spacing > area.right && x > 0) {
            x = 0;
            y -= height;
        }
        SetWindowPos(child, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        x += spacing;
        any = true;
    }
    return any ? UINT(height) : 0;
}
