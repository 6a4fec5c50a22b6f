// The default window procedure and the hit codes of the default non-client
// layout: frame, caption with its buttons, menu row, edges, scroll bars.
#include "menus.hpp"
#include "syscontrols.hpp"
#include "wm.hpp"

#include "../gdi/surfaces.hpp"

#include <algorithm>
#include <cstring>

namespace tw::user {

namespace {

// Where along a sizing frame a corner code is answered instead of an edge code.
constexpr int kCornerReach = 16;

// The upper bound is left out, as in a RECT: from 10 to 20 the value 10 is inside and 20 is not.
// Neighbouring ranges can so share a bound without overlapping.
bool within(LONG value, LONG low, LONG high)
{
    return value >= low && value < high;
}

// Expects a point already known to lie in the frame; the last return relies on it, answering the
// bottom edge once the others are ruled out.
LRESULT sizingCode(const RECT& rect, POINT point, int frame)
{
    bool left = point.x < rect.left + frame;
    bool right = point.x >= rect.right - frame;
    bool top = point.y < rect.top + frame;
    bool bottom = point.y >= rect.bottom - frame;
    bool nearLeft = point.x < rect.left + kCornerReach;
    bool nearRight = point.x >= rect.right - kCornerReach;
    bool nearTop = point.y < rect.top + kCornerReach;
    bool nearBottom = point.y >= rect.bottom - kCornerReach;
    // Corners come before edges, since a corner point also lies on an edge. With the rectangle at
    // 0,0 and a frame of 4, the point 10,2 is top left, while 50,2 is only top.
    if ((top && nearLeft) || (left && nearTop))
        return HTTOPLEFT;
    if ((top && nearRight) || (right && nearTop))
        return HTTOPRIGHT;
    if ((bottom && nearLeft) || (left && nearBottom))
        return HTBOTTOMLEFT;
    if ((bottom && nearRight) || (right && nearBottom))
        return HTBOTTOMRIGHT;
    if (left)
        return HTLEFT;
    if (right)
        return HTRIGHT;
    if (top)
        return HTTOP;
    return HTBOTTOM;
}

// The caption row: the system menu at its left, then from its right the
// close, maximise and minimise buttons.
LRESULT captionCode(const Window& window, LONG left, LONG right, POINT point)
{
    // Without a system menu there are no buttons either, so the whole row is caption.
    if (!(window.style & WS_SYSMENU))
        return HTCAPTION;
    bool tool = (window.exStyle & WS_EX_TOOLWINDOW) != 0;
    int button = GetSystemMetrics(tool ? SM_CXSMSIZE : SM_CXSIZE);
    // A tool window has no system menu icon, so its left end is plain caption.
    if (!tool && point.x < left + button)
        return HTSYSMENU;
    if (point.x >= right - button)
        return HTCLOSE;
    // With either box present both places are laid out, and the one that is missing answers as
    // caption. With neither, only the close button exists.
    if (tool || !(window.style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)))
        return HTCAPTION;
    // With right at 200 and buttons 18 wide, close starts at 182, maximise covers 162 to 179 and
    // minimise 144 to 161. The two pixels between maximise and close are caption.
    LONG maxLeft = right - 2 * button - 2;
    if (within(point.x, maxLeft, maxLeft + button))
        return (window.style & WS_MAXIMIZEBOX) ? HTMAXBUTTON : HTCAPTION;
    if (within(point.x, maxLeft - button, maxLeft))
        return (window.style & WS_MINIMIZEBOX) ? HTMINBUTTON : HTCAPTION;
    return HTCAPTION;
}

// The caller holds the window manager's mutex. The order of the tests matters: the client area is
// ruled out first, then the frame, and the rows are then measured downwards from the top frame.
LRESULT hitTestLocked(const Window& window, POINT point)
{
    RECT rect = windowRectOnScreenLocked(window);
    if (!within(point.x, rect.left, rect.right) || !within(point.y, rect.top, rect.bottom))
        return HTNOWHERE;
    // A minimised window has no other parts, so any point in it can serve to drag it.
    if (window.style & WS_MINIMIZE)
        return HTCAPTION;
    POINT origin = clientOriginOnScreenLocked(window);
    // Only the size is taken from the window's client rectangle; its position on the screen comes
    // from the origin.
    RECT client { origin.x, origin.y, origin.x + (window.client.right - window.client.left),
                  origin.y + (window.client.bottom - window.client.top) };
    if (within(point.x, client.left, client.right) && within(point.y, client.top, client.bottom))
        return HTCLIENT;
    int frame = frameThickness(window.style, window.exStyle);
    bool inFrame = point.x < rect.left + frame || point.x >= rect.right - frame || point.y < rect.top + frame
        || point.y >= rect.bottom - frame;
    // The frame of a window that cannot be sized is one plain border, without edges or corners.
    if (inFrame)
        return (window.style & WS_THICKFRAME) ? sizingCode(rect, point, frame) : HTBORDER;
    LONG top = rect.top + frame;
    if ((window.style & WS_CAPTION) == WS_CAPTION) {
        int caption = GetSystemMetrics((window.exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
        if (within(point.y, top, top + caption))
            return captionCode(window, rect.left + frame, rect.right - frame, point);
        // A point above or below the caption goes on, with top now at the row beneath it.
        top += caption;
    }
    if (window.hasMenu()) {
        if (within(point.y, top, top + GetSystemMetrics(SM_CYMENU)))
            return HTMENU;
    }
    // These say that the point shares the client's rows or its columns; whether it is really
    // beside or below is settled by the scroll bar tests that follow.
    bool besideClient = within(point.y, client.top, client.bottom);
    bool belowClient = within(point.x, client.left, client.right);
    if ((window.style & WS_VSCROLL) && besideClient && within(point.x, client.right, client.right + GetSystemMetrics(SM_CXVSCROLL)))
        return HTVSCROLL;
    if ((window.style & WS_HSCROLL) && belowClient && within(point.y, client.bottom, client.bottom + GetSystemMetrics(SM_CYHSCROLL)))
        return HTHSCROLL;
    // The square where the two bars would meet belongs to neither, and it is a size grip only if
    // the window can be sized.
    if ((window.style & WS_VSCROLL) && (window.style & WS_HSCROLL) && point.x >= client.right && point.y >= client.bottom)
        return (window.style & WS_THICKFRAME) ? HTSIZE : HTNOWHERE;
    return HTBORDER;
}

// Turns a window rectangle into its client rectangle. A minimised window gets an empty one at its
// top left corner.
RECT clientFor(const Window& window, RECT rect)
{
    if (window.style & WS_MINIMIZE)
        return RECT { rect.left, rect.top, rect.left, rect.top };
    Insets insets = nonClientInsets(window.style, window.exStyle, window.hasMenu(), true);
    RECT client { rect.left + insets.left, rect.top + insets.top, rect.right - insets.right, rect.bottom - insets.bottom };
    // A window smaller than its borders would turn inside out: 5 wide with insets of 4 on each
    // side gives left 4 and right 1, which is raised to 4, a width of zero.
    client.right = std::max(client.right, client.left);
    client.bottom = std::max(client.bottom, client.top);
    return client;
}

// Zero means that there is no parent or that it did not object. A parent that leaves the message
// to DefWindowProc asks its own parent in turn, so the question can climb the whole chain.
LRESULT askParentFirst(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND parent = nullptr;
    {
        Lock lock(wm().mutex);
        Window* target = findLocked(window);
        if (target && target->parent)
            parent = target->parent->handle;
    }
    // Sent after the lock is released, because the parent's procedure may run any code, including
    // calls that need the mutex.
    return parent ? sendLocal(parent, message, wParam, lParam) : 0;
}

void setText(HWND window, LPCSTR text)
{
    Lock lock(wm().mutex);
    Window* target = findLocked(window);
    if (!target)
        return;
    // A window name may be a resource number packed into the pointer; such a value must not be
    // read as a string and gives an empty text.
    target->text = text && !IS_INTRESOURCE(text) ? text : "";
    // Only windows without a parent are published, so a child's text needs no notice.
    if (!target->parent)
        publishTopLevelLocked();
}

// A new title shows at once in the caption.
void redrawCaption(HWND window)
{
    {
        Lock lock(wm().mutex);
        Window* target = findLocked(window);
        // Nothing to redraw for a window that is gone, has no full caption or is not being drawn.
        if (!target || (target->style & WS_CAPTION) != WS_CAPTION || !drawnLocked(*target))
            return;
    }
    // The value 1 in place of a region asks for the whole frame, as in WM_NCPAINT.
    drawFrame(window, reinterpret_cast<HRGN>(1));
}

void sendMoveAndSize(HWND window, UINT flags)
{
    SizeAndMove params;
    if (!sizeAndMoveOf(window, params))
        return;
    // The flags tell what did not change, so a pure move sends no WM_SIZE and a pure resize no
    // WM_MOVE.
    if (!(flags & SWP_NOCLIENTMOVE))
        sendLocal(window, WM_MOVE, 0, params.origin);
    if (!(flags & SWP_NOCLIENTSIZE))
        sendLocal(window, WM_SIZE, params.kind, params.size);
}

// A sizable window keeps within its tracking sizes.
void limitSize(HWND window, WINDOWPOS& pos)
{
    // With this flag the width and height mean nothing and must be left alone.
    if (pos.flags & SWP_NOSIZE)
        return;
    MINMAXINFO limits {};
    {
        Lock lock(wm().mutex);
        Window* target = findLocked(window);
        if (!target || !canBeSized(target->style) || (target->style & (WS_MINIMIZE | WS_MAXIMIZE)))
            return;
        // The defaults go in first, so a window that ignores the message is still held to sensible
        // limits.
        limits = defaultMinMaxInfoLocked(*target);
    }
    sendLocal(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    // std::clamp is undefined if the lower bound exceeds the upper, which a window's own answer
    // could cause. A minimum of 112 with a maximum of 100 becomes 112 for both, so the minimum
    // wins.
    pos.cx = std::clamp<int>(pos.cx, limits.ptMinTrackSize.x, std::max(limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x));
    pos.cy = std::clamp<int>(pos.cy, limits.ptMinTrackSize.y, std::max(limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y));
}

// An owned pop-up follows its owner's ShowOwnedPopups.
void followOwner(HWND window, BOOL show, LPARAM status)
{
    {
        Lock lock(wm().mutex);
        Window* target = findLocked(window);
        if (!target || !(target->style & WS_POPUP))
            return;
        // Only a pop-up that was visible is marked, and only a marked one is shown again. One that
        // the program had hidden itself so stays hidden when its owner returns.
        if (status == SW_PARENTCLOSING) {
            if (!(target->style & WS_VISIBLE))
                return;
            target->hiddenByOwner = true;
        } else {
            if (!target->hiddenByOwner)
                return;
            target->hiddenByOwner = false;
        }
    }
    // Only the visibility changes: place, size, order and activation are all left out by the
    // flags. It is called after the lock because it sends messages.
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

} // namespace

// Must measure the row as hitTestLocked does, frame first and then caption, or clicks would miss
// the drawn menu. When it answers false, row is left as it was.
bool menuRowOnScreen(HWND handle, RECT& row)
{
    Lock lock(wm().mutex);
    Window* window = findLocked(handle);
    if (!window || !window->hasMenu() || (window->style & WS_MINIMIZE))
        return false;
    RECT rect = windowRectOnScreenLocked(*window);
    int frame = frameThickness(window->style, window->exStyle);
    LONG top = rect.top + frame;
    if ((window->style & WS_CAPTION) == WS_CAPTION)
        top += GetSystemMetrics((window->exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
    row = RECT { rect.left + frame, top, rect.right - frame, top + GetSystemMetrics(SM_CYMENU) };
    return true;
}

HBRUSH defaultControlColour(UINT message, HDC dc)
{
    // Edit fields and list boxes keep this pair, as they have no case below.
    int background = COLOR_WINDOW;
    int text = COLOR_WINDOWTEXT;
    switch (message) {
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORMSGBOX:
        background = COLOR_3DFACE;
        text = COLOR_BTNTEXT;
        break;
    case WM_CTLCOLORSCROLLBAR:
        background = COLOR_SCROLLBAR;
        break;
    default:
        break;
    }
    // Without a device context the brush is still returned.
    if (dc) {
        SetTextColor(dc, GetSysColor(text));
        SetBkColor(dc, GetSysColor(background));
    }
    // A system colour's number plus one stands for its brush in Win32. The one is needed because
    // colour 0 would otherwise look like no brush; no object is made, so there is none to delete.
    return reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(background + 1));
}

} // namespace tw::user

using namespace tw::user;

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE: {
        auto* create = reinterpret_cast<CREATESTRUCT*>(lParam);
        setText(window, create ? create->lpszName : nullptr);
        // FALSE would make the creation of the window fail.
        return TRUE;
    }
    case WM_NCCALCSIZE: {
        // With wParam set, lParam holds a larger structure whose first rectangle is the proposed
        // window; otherwise it is that rectangle alone. Either way it is overwritten with the
        // client area.
        RECT* rect = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
        if (!rect)
            return 0;
        Lock lock(wm().mutex);
        if (Window* target = findLocked(window))
            *rect = clientFor(*target, *rect);
        return 0;
    }
    case WM_NCHITTEST: {
        Lock lock(wm().mutex);
        Window* target = findLocked(window);
        // The halves are signed, since screens left of or above the main one have negative
        // coordinates: 0xFFFB is -5 and not 65531.
        POINT point { static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)) };
        return target ? hitTestLocked(*target, point) : HTNOWHERE;
    }
    case WM_WINDOWPOSCHANGING:
        if (lParam)
            limitSize(window, *reinterpret_cast<WINDOWPOS*>(lParam));
        return 0;
    // WM_MOVE and WM_SIZE arise here, so a window that handles this message without passing it on
    // does not get them this way.
    case WM_WINDOWPOSCHANGED:
        if (lParam)
            sendMoveAndSize(window, reinterpret_cast<WINDOWPOS*>(lParam)->flags);
        return 0;
    case WM_SETTEXT:
        setText(window, reinterpret_cast<LPCSTR>(lParam));
        // The new text must be stored before this, as the frame is drawn from it.
        redrawCaption(window);
        tw::gdi::presentWindow(window);
        return TRUE;
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<LPSTR>(lParam);
        // A buffer of zero characters has no room even for the NUL, and wParam - 1 would wrap to a
        // huge length.
        if (!buffer || wParam == 0)
            return 0;
        Lock lock(wm().mutex);
        Window* target = findLocked(window);
        const std::string text = target ? target->text : std::string();
        // The text "Builder" in a buffer of 5 gives "Buil" and the answer 4; the NUL is not
        // counted.
        std::size_t length = std::min<std::size_t>(text.size(), wParam - 1);
        std::memcpy(buffer, text.data(), length);
        buffer[length] = '\0';
        return static_cast<LRESULT>(length);
    }
    case WM_GETTEXTLENGTH: {
        Lock lock(wm().mutex);
        Window* target = findLocked(window);
        return target ? static_cast<LRESULT>(target->text.size()) : 0;
    }
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_SYSCOMMAND:
        // The system uses the low four bits for itself, so 0xF012 is still SC_MOVE, 0xF010. The
        // loops below get the unmasked value.
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            // Goes through the window's own procedure, which may ask the user and refuse, instead
            // of destroying the window at once.
            SendMessage(window, WM_CLOSE, 0, 0);
            break;
        case SC_MINIMIZE:
            ShowWindow(window, SW_MINIMIZE);
            break;
        case SC_MAXIMIZE:
            ShowWindow(window, SW_MAXIMIZE);
            break;
        case SC_RESTORE:
            ShowWindow(window, SW_RESTORE);
            break;
        case SC_MOVE:
        case SC_SIZE:
            runSizeMoveLoop(window, wParam, lParam);
            break;
        case SC_VSCROLL:
        case SC_HSCROLL:
            kControls.trackWindowScrollBar(window, (wParam & 0xFFF0) == SC_VSCROLL,
                                           POINT { short(LOWORD(lParam)), short(HIWORD(lParam)) });
            break;
        case SC_MOUSEMENU:
        case SC_KEYMENU:
            runWindowMenuLoop(window, wParam, lParam);
            break;
        default:
            break;
        }
        return 0;
    case WM_ACTIVATE:
        // The high word is set for a minimised window, which does not take the focus.
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam))
            SetFocus(window);
        return 0;
    case WM_SHOWWINDOW:
        // Other values, such as the zero of a plain ShowWindow, need nothing here.
        if (lParam == SW_PARENTCLOSING || lParam == SW_PARENTOPENING)
            followOwner(window, static_cast<BOOL>(wParam), lParam);
        return 0;
    case WM_SETCURSOR:
        // A parent that answers nonzero has set the cursor itself, and the default must not
        // replace it.
        if (askParentFirst(window, message, wParam, lParam))
            return TRUE;
        return setDefaultCursor(window, wParam, lParam);
    case WM_MOUSEACTIVATE: {
        LRESULT parentAnswer = askParentFirst(window, message, wParam, lParam);
        // A zero from the parent is no decision, so the window is activated and the click goes
        // through.
        return parentAnswer ? parentAnswer : MA_ACTIVATE;
    }
    case WM_CONTEXTMENU:
        askParentFirst(window, message, wParam, lParam);
        return 0;
    case WM_PAINT:
        return defaultPaint(window, reinterpret_cast<HDC>(wParam));
    case WM_ERASEBKGND:
        return defaultEraseBackground(window, reinterpret_cast<HDC>(wParam));
    case WM_NCPAINT:
        // Both 0 and 1 ask for the whole frame; only larger values are real regions.
        drawFrame(window, wParam > 1 ? reinterpret_cast<HRGN>(wParam) : reinterpret_cast<HRGN>(1));
        return 0;
    case WM_SETREDRAW:
        defaultSetRedraw(window, wParam != 0);
        return 0;
    case WM_NCACTIVATE:
        frameActivated(window, wParam != 0);
        // TRUE lets the change of activation go on.
        return TRUE;
    case WM_QUERYOPEN:
    case WM_QUERYENDSESSION:
        // Agrees to being restored and to the session's end; a window that objects must answer
        // these itself.
        return TRUE;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<LRESULT>(defaultControlColour(message, reinterpret_cast<HDC>(wParam)));
    default:
        return defaultInputMessage(window, message, wParam, lParam);
    }
}
