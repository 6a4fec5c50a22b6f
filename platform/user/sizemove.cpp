// The loops that follow the mouse under capture: the move and size loops of
// SC_MOVE and SC_SIZE, the press of a caption button, drag detection, and
// the default answers to the non-client clicks that start them.
#include "wm.hpp"

#include <platform/input.hpp>
#include <platform/rect.hpp>
#include <platform/window.hpp>

#include <algorithm>

namespace tw::user {

namespace {

POINT pointOf(LPARAM lParam)
{
    return POINT { static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)) };
}

// Takes the next message for a loop, dispatching what the loop does not
// want; false when the loop must end (quit, the window gone, the capture
// lost). A quit message is posted again for the loop outside.
bool nextLoopMessage(HWND window, MSG& msg)
{
    for (;;) {
        if (!IsWindow(window) || GetCapture() != window)
            return false;
        BOOL got = GetMessage(&msg, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        if (got < 0)
            return false;
        bool mine = msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP || msg.message == WM_KEYDOWN;
        if (mine && GetCapture() == window)
            return true;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// The window rectangle a move or size loop proposes for the mouse at `now`.
RECT proposedRect(const RECT& original, POINT start, POINT now, bool sizing, WPARAM edge, const MINMAXINFO& limits)
{
    LONG dx = now.x - start.x;
    LONG dy = now.y - start.y;
    RECT rect = original;
    if (!sizing) {
        OffsetRect(&rect, dx, dy);
        return rect;
    }
    bool left = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
    bool right = edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT;
    bool top = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
    bool bottom = edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT;
    LONG minWidth = limits.ptMinTrackSize.x;
    LONG maxWidth = std::max(limits.ptMaxTrackSize.x, minWidth);
    LONG minHeight = limits.ptMinTrackSize.y;
    LONG maxHeight = std::max(limits.ptMaxTrackSize.y, minHeight);
    // The edge that moves is held within the tracking sizes; the opposite one stays.
    if (left)
        rect.left = std::clamp(original.left + dx, original.right - maxWidth, original.right - minWidth);
    if (right)
        rect.right = std::clamp(original.right + dx, original.left + minWidth, original.left + maxWidth);
    if (top)
        rect.top = std::clamp(original.top + dy, original.bottom - maxHeight, original.bottom - minHeight);
    if (bottom)
        rect.bottom = std::clamp(original.bottom + dy, original.top + minHeight, original.top + maxHeight);
    return rect;
}

void placeOnScreen(HWND window, const RECT& rect, POINT parentOrigin)
{
    SetWindowPos(window, nullptr, rect.left - parentOrigin.x, rect.top - parentOrigin.y, rect.right - rect.left,
                 rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Holds a caption button under the mouse until the button comes up; true
// when it comes up over the same button.
bool trackCaptionButton(HWND window, LRESULT hit)
{
    SetCapture(window);
    bool clicked = false;
    MSG msg;
    while (nextLoopMessage(window, msg)) {
        if (msg.message == WM_LBUTTONUP) {
            clicked = SendMessage(window, WM_NCHITTEST, 0, MAKELPARAM(msg.pt.x, msg.pt.y)) == hit;
            break;
        }
        if (msg.message == WM_KEYDOWN && msg.wParam == WPARAM(VK_ESCAPE))
            break;
    }
    if (GetCapture() == window)
        ReleaseCapture();
    return clicked;
}

WPARAM maximiseOrRestore(HWND window)
{
    return IsZoomed(window) ? SC_RESTORE : SC_MAXIMIZE;
}

void systemCommand(HWND window, WPARAM command, LPARAM point)
{
    SendMessage(window, WM_SYSCOMMAND, command, point);
}

} // namespace

void runSizeMoveLoop(HWND window, WPARAM command, LPARAM lParam)
{
    const bool sizing = (command & 0xFFF0) == SC_SIZE;
    const WPARAM edge = command & 0x000F;
    MINMAXINFO limits {};
    POINT parentOrigin {};
    {
        Lock lock(wm().mutex);
        Window* target = findLocked(window);
        if (!target || target->life != Life::Alive || (target->style & (WS_MINIMIZE | WS_MAXIMIZE)))
            return;
        if (sizing && (!(target->style & WS_THICKFRAME) || edge < WMSZ_LEFT || edge > WMSZ_BOTTOMRIGHT))
            return;
        if (target->parent)
            parentOrigin = clientOriginOnScreenLocked(*target->parent);
        limits = defaultMinMaxInfoLocked(*target);
    }
    POINT start {};
    if (lParam)
        start = pointOf(lParam);
    else
        GetCursorPos(&start);
    RECT original {};
    GetWindowRect(window, &original);
    SendMessage(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    SetCapture(window);
    SendMessage(window, WM_ENTERSIZEMOVE, 0, 0);
    BOOL fullDrag = FALSE;
    SystemParametersInfo(SPI_GETDRAGFULLWINDOWS, 0, &fullDrag, 0);
    RECT current = original;
    bool accepted = true;
    MSG msg;
    while (nextLoopMessage(window, msg)) {
        if (msg.message == WM_KEYDOWN) {
            if (msg.wParam == WPARAM(VK_ESCAPE)) {
                accepted = false;
                break;
            }
            if (msg.wParam == WPARAM(VK_RETURN))
                break;
            continue;
        }
        RECT next = proposedRect(original, start, msg.pt, sizing, edge, limits);
        if (!EqualRect(&next, &current)) {
            // The window may change the rectangle it is told of.
            SendMessage(window, sizing ? WM_SIZING : WM_MOVING, sizing ? edge : 0, reinterpret_cast<LPARAM>(&next));
            if (fullDrag)
                placeOnScreen(window, next, parentOrigin);
            current = next;
        }
        if (msg.message == WM_LBUTTONUP)
            break;
    }
    if (GetCapture() == window)
        ReleaseCapture();
    if (IsWindow(window)) {
        if (!accepted && fullDrag && !EqualRect(&current, &original))
            placeOnScreen(window, original, parentOrigin);
        if (accepted && !fullDrag && !EqualRect(&current, &original))
            placeOnScreen(window, current, parentOrigin);
        SendMessage(window, WM_EXITSIZEMOVE, 0, 0);
    }
}

LRESULT nonClientClick(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT hit = static_cast<LRESULT>(static_cast<SHORT>(wParam));
    if (message == WM_NCLBUTTONDBLCLK) {
        DWORD style = static_cast<DWORD>(GetWindowLong(window, GWL_STYLE));
        if (hit == HTCAPTION && (style & WS_MAXIMIZEBOX))
            systemCommand(window, maximiseOrRestore(window), lParam);
        else if (hit == HTSYSMENU && (style & WS_SYSMENU))
            systemCommand(window, SC_CLOSE, lParam);
        return 0;
    }
    switch (hit) {
    case HTCAPTION:
        systemCommand(window, SC_MOVE | WPARAM(HTCAPTION), lParam);
        break;
    case HTLEFT:
    case HTRIGHT:
    case HTTOP:
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOM:
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT:
        // The hit codes of the edges run in the order of the WMSZ_ edges.
        systemCommand(window, SC_SIZE | WPARAM(hit - HTLEFT + WMSZ_LEFT), lParam);
        break;
    case HTSIZE:
        systemCommand(window, SC_SIZE | WMSZ_BOTTOMRIGHT, lParam);
        break;
    case HTVSCROLL:
        systemCommand(window, SC_VSCROLL | WPARAM(HTVSCROLL), lParam);
        break;
    case HTHSCROLL:
        systemCommand(window, SC_HSCROLL | WPARAM(HTHSCROLL), lParam);
        break;
    case HTSYSMENU:
    case HTMENU:
        systemCommand(window, SC_MOUSEMENU | WPARAM(hit), lParam);
        break;
    case HTMINBUTTON:
    case HTMAXBUTTON:
    case HTCLOSE:
        if (trackCaptionButton(window, hit)) {
            WPARAM command = hit == HTCLOSE ? SC_CLOSE : hit == HTMINBUTTON ? SC_MINIMIZE : maximiseOrRestore(window);
            systemCommand(window, command, lParam);
        }
        break;
    default:
        break;
    }
    return 0;
}

} // namespace tw::user

using namespace tw::user;

BOOL DragDetect(HWND window, POINT point)
{
    if (!IsWindow(window))
        return FALSE;
    int width = GetSystemMetrics(SM_CXDRAG);
    int height = GetSystemMetrics(SM_CYDRAG);
    RECT drag { point.x - width / 2, point.y - height / 2, point.x - width / 2 + width,
                point.y - height / 2 + height };
    SetCapture(window);
    BOOL dragged = FALSE;
    std::vector<MSG> keys;
    MSG msg;
    // Input is read in the order it came, past the messages posted meanwhile.
    while (GetCapture() == window) {
        if (!nextInput(msg, false)) {
            WaitMessage();
            continue;
        }
        bool escape = msg.message == WM_KEYDOWN && msg.wParam == WPARAM(VK_ESCAPE);
        bool key = msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST;
        if (msg.message != WM_MOUSEMOVE && !key)
            break;  // a button: it stays for the window
        nextInput(msg, true);
        if (escape)
            break;
        if (key) {
            keys.push_back(msg);
            continue;
        }
        if (!PtInRect(&drag, msg.pt)) {
            dragged = TRUE;
            break;
        }
    }
    if (GetCapture() == window)
        ReleaseCapture();
    // Keys typed meanwhile reach their windows after all.
    for (const MSG& typed : keys)
        PostMessage(typed.hwnd, typed.message, typed.wParam, typed.lParam);
    return dragged;
}
