// Scroll bars: the "ScrollBar" control and a window's own bars (WS_HSCROLL,
// WS_VSCROLL), one range, page and position each, the same look and the same
// tracking loop. A bar never moves itself: it tells its owner (WM_HSCROLL or
// WM_VSCROLL with an SB_ code, the thumb in the high word, the control or
// null in lParam) and the owner sets the new position.
#include "control.hpp"

#include <algorithm>

namespace tw::controls {

namespace {

// State of one bar, shared by controls and window frames. Apart from the moment between a new
// value and clampPosition, pos lies between min and highestPosition. pressed and trackPos have
// meaning only while trackLoop runs, and pressed must return to -1 afterwards, or the bar stays
// painted as held down.
struct Bar {
    int min { 0 };
    int max { 0 };
    UINT page { 0 };
    int pos { 0 };
    // Where the user has dragged the thumb to, kept apart from pos because the owner decides
    // whether pos follows.
    int trackPos { 0 };
    UINT arrows { ESB_ENABLE_BOTH };  // the ESB_DISABLE_ flags
    int pressed { -1 };               // the part held down, while tracking
};

// Indexed directly with SB_HORZ and SB_VERT, so windowBar refuses other values before it indexes.
struct WindowBars {
    Bar bars[2];  // SB_HORZ, SB_VERT
};

// The table is allocated once and never deleted, so window procedures that still run during
// program exit find it intact.
StateTable<Bar>& controlBars()
{
    static auto* table = new StateTable<Bar>;
    return *table;
}

// A window's bars exist from the first call about them.
StateTable<WindowBars>& windowBars()
{
    static auto* table = new StateTable<WindowBars>;
    return *table;
}

// With make false this only looks, and a window without state gives null; with make true it
// creates both bars at their defaults, an empty range of 0 to 0. A dead window or a bar other than
// SB_HORZ and SB_VERT gives null either way.
Bar* windowBar(HWND window, int bar, bool make)
{
    if (!IsWindow(window) || (bar != SB_HORZ && bar != SB_VERT))
        return nullptr;
    WindowBars* bars = windowBars().find(window);
    if (!bars && make)
        bars = windowBars().make(window);
    return bars ? &bars->bars[bar] : nullptr;
}

// The last position at which a full page still fits. With max 99 and a page of 10 it is 90, so the
// view then shows 90 to 99; without a page it is max itself.
int highestPosition(const Bar& b)
{
    int top = b.page ? b.max - int(b.page) + 1 : b.max;
    // Never below min, because std::clamp needs its lower bound to be no greater than its upper
    // one. A range made shorter than the page would otherwise break that.
    return std::max(b.min, top);
}

// Has to run after each change to the range, page or position, since layoutOf and the callers rely
// on a position inside the range.
void clampPosition(Bar& b)
{
    b.pos = std::clamp(b.pos, b.min, highestPosition(b));
}

// --- Geometry ---------------------------------------------------------------------------

enum Part { kLineUp, kPageUp, kThumb, kPageDown, kLineDown, kNowhere };

// The measures of a bar along its length, in pixels. Painting, hit testing and dragging all work
// from this one result, so what the user sees and what a click finds agree.
struct Layout {
    bool vertical { true };
    RECT bar {};
    int arrow { 0 };
    int thumbStart { 0 };  // along the bar, from its start
    int thumbLength { 0 }; // 0: no thumb
    int trackLength { 0 };
};

// A vertical bar 16 wide and 200 long, range 0 to 99, page 10, position 45: the arrows take 16
// each and leave a track of 168. The thumb is 168 * 10 / 100 = 16 long and can travel 152, and 45
// of 90 positions puts it 76 along the track, so thumbStart is 92.
Layout layoutOf(const RECT& bar, bool vertical, const Bar& b, bool enabled)
{
    Layout l;
    l.vertical = vertical;
    l.bar = bar;
    int length = vertical ? bar.bottom - bar.top : bar.right - bar.left;
    int across = vertical ? bar.right - bar.left : bar.bottom - bar.top;
    // Arrows are square until the bar is too short for two, then they share it. A bar 20 long and
    // 16 across gets two arrows of 10 and a track of 0, so trackLength does not go negative.
    l.arrow = std::min(across, length / 2);
    l.trackLength = length - 2 * l.arrow;
    int range = b.max - b.min;
    // Without a thumb, thumbLength stays 0, which paintBar shows as grey arrows and partAt takes
    // as a track that answers nothing. That is the case when everything fits on one page, the
    // range is empty, or the bar or both its arrows are disabled.
    if (!enabled || range <= 0 || (b.page && int(b.page) > range) || b.arrows == ESB_DISABLE_BOTH)
        return l;
    // A proportional thumb is at least 8 pixels long so it can still be grabbed in a huge range;
    // without a page it is as long as an arrow.
    int thumb = b.page ? std::max(8, int(l.trackLength * int(b.page) / (range + 1))) : l.arrow;
    if (thumb > l.trackLength)
        return l;
    int span = highestPosition(b) - b.min;
    int travel = l.trackLength - thumb;
    // During a drag the thumb follows the pointer through trackPos, even if the owner leaves pos
    // alone until the button is released.
    int position = b.pressed == kThumb ? b.trackPos : b.pos;
    l.thumbLength = thumb;
    // The span is 0 when only one position is possible; the test avoids dividing by it and leaves
    // the thumb at the start of the track.
    l.thumbStart = l.arrow + (span > 0 ? (std::clamp(position, b.min, highestPosition(b)) - b.min) * travel / span : 0);
    return l;
}

// Turns a stretch along the bar into a rectangle across its whole thickness, so the other code
// needs no separate horizontal and vertical cases.
RECT partRect(const Layout& l, int start, int end)
{
    if (l.vertical)
        return RECT { l.bar.left, l.bar.top + start, l.bar.right, l.bar.top + end };
    return RECT { l.bar.left + start, l.bar.top, l.bar.left + end, l.bar.bottom };
}

int length(const Layout& l)
{
    return l.arrow * 2 + l.trackLength;
}

// The tests run from the start of the bar to its end, each relying on the ones before it. The
// arrows come before the check for a thumb, so they can still be pressed on a bar that has none.
Part partAt(const Layout& l, POINT p)
{
    if (!PtInRect(&l.bar, p))
        return kNowhere;
    int along = l.vertical ? p.y - l.bar.top : p.x - l.bar.left;
    if (along < l.arrow)
        return kLineUp;
    if (along >= length(l) - l.arrow)
        return kLineDown;
    if (!l.thumbLength)
        return kNowhere;
    if (along < l.thumbStart)
        return kPageUp;
    if (along < l.thumbStart + l.thumbLength)
        return kThumb;
    return kPageDown;
}

// Draws from back to front: track, arrows, the held page area, then the thumb. It only reads the
// state, so the same code serves the control, the frame and the redraws during tracking.
void paintBar(HDC dc, const Layout& l, const Bar& b, HBRUSH track, bool enabled)
{
    FillRect(dc, &l.bar, track);
    int directions[2] = { l.vertical ? 0 : 2, l.vertical ? 1 : 3 };
    RECT buttons[2] = { partRect(l, 0, l.arrow), partRect(l, length(l) - l.arrow, length(l)) };
    UINT disabled[2] = { ESB_DISABLE_LTUP, ESB_DISABLE_RTDN };
    Part parts[2] = { kLineUp, kLineDown };
    for (int i = 0; i < 2; ++i) {
        RECT button = buttons[i];
        fillSys(dc, button, COLOR_3DFACE);
        if (b.pressed == parts[i])
            edgeSys(dc, button, COLOR_3DSHADOW, COLOR_3DSHADOW);
        else
            raised(dc, button);
        bool grey = !enabled || (b.arrows & disabled[i]) || !l.thumbLength;
        RECT glyph = button;
        // The glyph moves one pixel with the pressed button, which makes it look pushed in.
        if (b.pressed == parts[i])
            OffsetRect(&glyph, 1, 1);
        arrow(dc, glyph, directions[i], grey ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
    }
    // Only the stretch between the arrow and the thumb on the held side is darkened.
    if (b.pressed == kPageUp || b.pressed == kPageDown) {
        RECT page = b.pressed == kPageUp ? partRect(l, l.arrow, l.thumbStart)
                                         : partRect(l, l.thumbStart + l.thumbLength, length(l) - l.arrow);
        fillSys(dc, page, COLOR_3DDKSHADOW);
    }
    if (l.thumbLength) {
        RECT thumb = partRect(l, l.thumbStart, l.thumbStart + l.thumbLength);
        fillSys(dc, thumb, COLOR_3DFACE);
        raised(dc, thumb);
    }
}

// --- Where a bar is --------------------------------------------------------------------------

// A window's bar in its window coordinates (for GetWindowDC), and whether
// the window shows it.
bool windowBarRect(HWND window, int bar, RECT& rect)
{
    DWORD style = DWORD(GetWindowLong(window, GWL_STYLE));
    if (!(style & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)))
        return false;
    RECT windowRect {};
    RECT client {};
    if (!twScreenRects(window, &windowRect, &client))
        return false;
    // Both rectangles arrive in screen coordinates; taking off the window's corner gives those
    // GetWindowDC draws in.
    OffsetRect(&client, -windowRect.left, -windowRect.top);
    // The bar lies just outside the client area: the vertical one along its right edge, the
    // horizontal one below it. Neither covers the corner where the two would meet.
    if (bar == SB_VERT)
        rect = RECT { client.right, client.top, client.right + GetSystemMetrics(SM_CXVSCROLL), client.bottom };
    else
        rect = RECT { client.left, client.bottom, client.right, client.bottom + GetSystemMetrics(SM_CYHSCROLL) };
    return true;
}

// Paints straight into the frame, since invalidating the client area would not reach it. Nothing
// happens for a window that is hidden, lacks the style or has no bar state yet.
void redrawWindowBar(HWND window, int bar)
{
    RECT rect {};
    Bar* b = windowBar(window, bar, false);
    if (!b || !windowBarRect(window, bar, rect) || !IsWindowVisible(window))
        return;
    HDC dc = GetWindowDC(window);
    if (!dc)
        return;
    // FillRect accepts a system colour index plus one in place of a brush handle, so there is no
    // brush to create or free.
    paintBar(dc, layoutOf(rect, bar == SB_VERT, *b, IsWindowEnabled(window)), *b,
             reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_SCROLLBAR + 1)), IsWindowEnabled(window));
    ReleaseDC(window, dc);
}

// Paints at once instead of waiting for WM_PAINT, so the thumb keeps up with the mouse while
// trackLoop handles the messages.
void redrawControl(HWND window)
{
    if (IsWindowVisible(window))
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// --- The shared calls -----------------------------------------------------------------------

int applyInfo(Bar& b, const SCROLLINFO& info)
{
    if (info.fMask & SIF_RANGE) {
        b.min = info.nMin;
        b.max = std::max(info.nMin, info.nMax);
    }
    if (info.fMask & SIF_PAGE)
        b.page = std::min<UINT>(info.nPage, UINT(b.max - b.min + 1));
    if (info.fMask & SIF_POS)
        b.pos = info.nPos;
    clampPosition(b);
    return b.pos;
}

// Fills in only the fields the mask asks for and leaves the rest of the caller's structure as it
// was.
void readInfo(const Bar& b, SCROLLINFO& info)
{
    if (info.fMask & SIF_RANGE) {
        info.nMin = b.min;
        info.nMax = b.max;
    }
    if (info.fMask & SIF_PAGE)
        info.nPage = b.page;
    if (info.fMask & SIF_POS)
        info.nPos = b.pos;
    // The full 32-bit drag position. The notification's high word carries only 16 bits, so an
    // owner with a long range has to read it here.
    if (info.fMask & SIF_TRACKPOS)
        info.nTrackPos = b.pressed == kThumb ? b.trackPos : b.pos;
}

// --- Tracking ----------------------------------------------------------------------------

constexpr UINT_PTR kRepeatTimer = 0x5C01;
// Milliseconds before a held arrow or page area first repeats; after that kRepeat applies.
constexpr UINT kFirstRepeat = 400;
constexpr UINT kRepeat = 50;

// Codes for the parts that repeat while held. The thumb has none here, as trackLoop sends its two
// codes itself along with a position.
UINT codeOf(Part part)
{
    switch (part) {
    case kLineUp:
        return SB_LINEUP;
    case kLineDown:
        return SB_LINEDOWN;
    case kPageUp:
        return SB_PAGEUP;
    case kPageDown:
        return SB_PAGEDOWN;
    default:
        return SB_ENDSCROLL;
    }
}

// Who takes part in one drag. For a control, capture and control are the bar itself and owner is
// its parent; for a window's own bar, capture and owner are the same window and control is null.
struct Tracked {
    HWND capture;      // the window that holds the mouse
    HWND owner;        // who is told
    HWND control;      // lParam of the notification: the control or null
    UINT message;      // WM_HSCROLL or WM_VSCROLL
    bool windowBar;
    int bar;
};

// Looked up afresh each time instead of keeping the pointer, because an owner told of a scroll may
// destroy the window and its state with it.
Bar* barOf(const Tracked& t)
{
    return t.windowBar ? windowBar(t.capture, t.bar, false) : controlBars().find(t.capture);
}

// Sent, not posted, so the owner has already set its new position when the loop goes on. Only the
// low 16 bits of the position travel in the message: 70000 arrives as 4464.
void tell(const Tracked& t, UINT code, int position)
{
    SendMessage(t.owner, t.message, MAKEWPARAM(code, position), reinterpret_cast<LPARAM>(t.control));
}

void show(const Tracked& t)
{
    if (t.windowBar)
        redrawWindowBar(t.capture, t.bar);
    else
        redrawControl(t.capture);
}

// The layout of the tracked bar now (the owner may have moved it) and the
// point in the bar's coordinates.
bool current(const Tracked& t, Layout& l, POINT& p, POINT screen)
{
    Bar* b = barOf(t);
    if (!b)
        return false;
    RECT rect {};
    if (t.windowBar) {
        if (!windowBarRect(t.capture, t.bar, rect))
            return false;
        RECT windowRect {};
        twScreenRects(t.capture, &windowRect, nullptr);
        p = POINT { screen.x - windowRect.left, screen.y - windowRect.top };
    } else {
        GetClientRect(t.capture, &rect);
        p = screen;
        ScreenToClient(t.capture, &p);
    }
    l = layoutOf(rect, t.message == WM_VSCROLL, *b, IsWindowEnabled(t.capture));
    return true;
}

// The reverse of the thumb placement in layoutOf, rounded to the nearest position. With a span of
// 10 over a travel of 100 pixels, an offset of 47 gives (470 + 50) / 100 = 5. The offset is
// clamped, so dragging beyond the track stops at either end.
int positionAt(const Layout& l, const Bar& b, POINT p, int grip)
{
    int along = (l.vertical ? p.y - l.bar.top : p.x - l.bar.left) - grip;
    int travel = l.trackLength - l.thumbLength;
    int span = highestPosition(b) - b.min;
    if (travel <= 0)
        return b.min;
    int offset = std::clamp(along - l.arrow, 0, travel);
    return b.min + (offset * span + travel / 2) / travel;
}

// Runs its own message loop from the press until the button is released or the capture is lost, so
// the caller gets control back only when scrolling is over. Every message to the owner can change
// or destroy the bar, which is why state and layout are fetched again before use.
void trackLoop(const Tracked& t, POINT screenStart)
{
    Layout l;
    POINT p {};
    Bar* b = barOf(t);
    if (!b || !current(t, l, p, screenStart))
        return;
    Part part = partAt(l, p);
    if (part == kNowhere)
        return;
    // How far into the thumb it was grabbed. Subtracting it in positionAt keeps the thumb from
    // jumping to the pointer when the drag starts.
    int grip = (l.vertical ? p.y - l.bar.top : p.x - l.bar.left) - l.thumbStart;
    b->pressed = part;
    b->trackPos = b->pos;
    SetCapture(t.capture);
    show(t);
    if (part != kThumb) {
        // The first step happens on the press itself; the timer adds the repeats.
        tell(t, codeOf(part), 0);
        SetTimer(t.capture, kRepeatTimer, kFirstRepeat, nullptr);
    }
    MSG msg;
    bool over = true;
    // Checked before each message, as the last one may have destroyed the window or given the
    // capture to another.
    while (IsWindow(t.capture) && GetCapture() == t.capture) {
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            // GetMessage has consumed WM_QUIT, so it is posted again for the outer message loop to
            // end on.
            PostQuitMessage(int(msg.wParam));
            break;
        }
        if (msg.message == WM_TIMER && msg.hwnd == t.capture && msg.wParam == kRepeatTimer) {
            // Setting the same timer id again replaces the long first delay with the short one.
            SetTimer(t.capture, kRepeatTimer, kRepeat, nullptr);
            // While the pointer is off the pressed part the timer runs on without telling the
            // owner, and repeating resumes once it comes back.
            if (over)
                tell(t, codeOf(part), 0);
            continue;
        }
        if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP) {
            b = barOf(t);
            if (!b || !current(t, l, p, msg.pt))
                break;
            if (part == kThumb) {
                int position = positionAt(l, *b, p, grip);
                if (msg.message == WM_LBUTTONUP) {
                    tell(t, SB_THUMBPOSITION, position);
                    break;
                }
                // Mouse moves too small to change the position are not reported. trackPos is
                // stored first, so an owner asking for SIF_TRACKPOS in its handler gets the new
                // value.
                if (position != b->trackPos) {
                    b->trackPos = position;
                    show(t);
                    tell(t, SB_THUMBTRACK, position);
                }
                continue;
            }
            if (msg.message == WM_LBUTTONUP)
                break;
            over = partAt(l, p) == part;
            continue;
        }
        // Keys are swallowed during the drag, so the focused window cannot act on them in the
        // middle of it.
        if (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP || msg.message == WM_CHAR)
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    if (!IsWindow(t.capture))
        return;
    KillTimer(t.capture, kRepeatTimer);
    if (GetCapture() == t.capture)
        ReleaseCapture();
    // Cleared before the last redraw, so the part is painted as released; the owner hears
    // SB_ENDSCROLL after that, however the loop ended.
    if (Bar* ended = barOf(t))
        ended->pressed = -1;
    show(t);
    tell(t, SB_ENDSCROLL, 0);
}

} // namespace

// --- Window bars ------------------------------------------------------------------------------

bool drawWindowScrollBar(HWND window, HDC dc, const RECT& rect, bool vertical)
{
    Bar* b = windowBar(window, vertical ? SB_VERT : SB_HORZ, false);
    if (!b)
        return false;
    bool enabled = IsWindowEnabled(window);
    paintBar(dc, layoutOf(rect, vertical, *b, enabled), *b,
             reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_SCROLLBAR + 1)), enabled);
    return true;
}

// The point is in screen coordinates. State is created if needed, so the arrows work on a bar
// whose range nobody has set.
void trackWindowScrollBar(HWND window, bool vertical, POINT screen)
{
    int bar = vertical ? SB_VERT : SB_HORZ;
    if (!windowBar(window, bar, true))
        return;
    trackLoop(Tracked { window, window, nullptr, UINT(bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL), true, bar }, screen);
}

// --- The control ------------------------------------------------------------------------------

LRESULT CALLBACK scrollBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        controlBars().make(window);
    Bar* b = controlBars().find(window);
    if (!b)
        return DefWindowProc(window, message, wParam, lParam);
    // SBS_HORZ is zero, so only the vertical bit can be tested.
    bool vertical = (DWORD(GetWindowLong(window, GWL_STYLE)) & SBS_VERT) != 0;
    switch (message) {
    case WM_NCDESTROY:
        controlBars().drop(window);
        return DefWindowProc(window, message, wParam, lParam);
    case SBM_SETPOS: {
        int previous = b->pos;
        b->pos = int(wParam);
        clampPosition(*b);
        if (lParam)
            redrawControl(window);
        return previous;
    }
    case SBM_GETPOS:
        return b->pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
        int previous = b->pos;
        b->min = int(wParam);
        // A maximum below the minimum is raised to it, leaving an empty range instead of a
        // reversed one.
        b->max = std::max(int(wParam), int(lParam));
        clampPosition(*b);
        if (message == SBM_SETRANGEREDRAW)
            redrawControl(window);
        return previous;
    }
    case SBM_GETRANGE:
        if (wParam)
            *reinterpret_cast<int*>(wParam) = b->min;
        if (lParam)
            *reinterpret_cast<int*>(lParam) = b->max;
        return 0;
    case SBM_ENABLE_ARROWS:
        b->arrows = UINT(wParam) & ESB_DISABLE_BOTH;
        redrawControl(window);
        return TRUE;
    case SBM_SETSCROLLINFO: {
        auto* info = reinterpret_cast<const SCROLLINFO*>(lParam);
        if (!info)
            return b->pos;
        int position = applyInfo(*b, *info);
        if (wParam)
            redrawControl(window);
        return position;
    }
    case SBM_GETSCROLLINFO: {
        auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
        if (!info)
            return FALSE;
        readInfo(*b, *info);
        return TRUE;
    }
    case WM_LBUTTONDOWN:
    // The second press of a quick pair arrives as a double click and has to scroll like any other.
    case WM_LBUTTONDBLCLK: {
        // The cast to short keeps the sign of coordinates left of or above the client area.
        POINT screen { short(LOWORD(lParam)), short(HIWORD(lParam)) };
        ClientToScreen(window, &screen);
        trackLoop(Tracked { window, GetParent(window), window, UINT(vertical ? WM_VSCROLL : WM_HSCROLL), false, SB_CTL },
                  screen);
        return 0;
    }
    // Keys only tell the parent; as with the mouse, the bar waits for its owner to set the
    // position. Keys not listed here send nothing.
    case WM_KEYDOWN: {
        UINT code = SB_ENDSCROLL;
        switch (int(wParam)) {
        case VK_UP:
        case VK_LEFT:
            code = SB_LINEUP;
            break;
        case VK_DOWN:
        case VK_RIGHT:
            code = SB_LINEDOWN;
            break;
        case VK_PRIOR:
            code = SB_PAGEUP;
            break;
        case VK_NEXT:
            code = SB_PAGEDOWN;
            break;
        case VK_HOME:
            code = SB_TOP;
            break;
        case VK_END:
            code = SB_BOTTOM;
            break;
        default:
            return 0;
        }
        if (HWND parent = GetParent(window))
            SendMessage(parent, vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(window));
        return 0;
    }
    case WM_KEYUP:
        if (HWND parent = GetParent(window))
            SendMessage(parent, vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0),
                        reinterpret_cast<LPARAM>(window));
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_ENABLE:
        redrawControl(window);
        return 0;
    case WM_ERASEBKGND:
        // paintBar covers the whole client area, so erasing first would only flicker.
        return 1;
    case WM_PAINT: {
        PaintContext context(window, wParam);
        if (!context.dc())
            return 0;
        RECT rect {};
        GetClientRect(window, &rect);
        HBRUSH track = askColour(window, context.dc(), WM_CTLCOLORSCROLLBAR);
        bool enabled = IsWindowEnabled(window);
        paintBar(context.dc(), layoutOf(rect, vertical, *b, enabled), *b, track, enabled);
        return 0;
    }
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

} // namespace tw::controls

// --- The calls ------------------------------------------------------------------------------------

using namespace tw::controls;

// Answers the position after clamping, which can differ from the one asked for: 95 in a range of 0
// to 99 with a page of 10 gives 90. SetScrollPos answers the previous position instead.
int SetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw)
{
    if (!info)
        return 0;
    if (bar == SB_CTL)
        return int(SendMessage(window, SBM_SETSCROLLINFO, WPARAM(redraw), reinterpret_cast<LPARAM>(info)));
    Bar* b = windowBar(window, bar, true);
    if (!b)
        return 0;
    int position = applyInfo(*b, *info);
    if (redraw)
        redrawWindowBar(window, bar);
    return position;
}

BOOL GetScrollInfo(HWND window, int bar, LPSCROLLINFO info)
{
    if (!info)
        return FALSE;
    if (bar == SB_CTL)
        return BOOL(SendMessage(window, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
    Bar* b = windowBar(window, bar, true);
    if (!b)
        return FALSE;
    readInfo(*b, *info);
    return TRUE;
}

int SetScrollPos(HWND window, int bar, int position, BOOL redraw)
{
    if (bar == SB_CTL)
        return int(SendMessage(window, SBM_SETPOS, WPARAM(position), redraw));
    Bar* b = windowBar(window, bar, true);
    if (!b)
        return 0;
    int previous = b->pos;
    b->pos = position;
    clampPosition(*b);
    if (redraw)
        redrawWindowBar(window, bar);
    return previous;
}

int GetScrollPos(HWND window, int bar)
{
    if (bar == SB_CTL)
        return int(SendMessage(window, SBM_GETPOS, 0, 0));
    Bar* b = windowBar(window, bar, false);
    return b ? b->pos : 0;
}

BOOL SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL redraw)
{
    if (bar == SB_CTL) {
        SendMessage(window, redraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, WPARAM(minimum), maximum);
        return IsWindow(window);
    }
    // Only SIF_RANGE is set, so the zeros for page and position are ignored and the bar keeps its
    // own, clamped to the new range.
    SCROLLINFO info { sizeof info, SIF_RANGE, minimum, maximum, 0, 0, 0 };
    SetScrollInfo(window, bar, &info, redraw);
    return windowBar(window, bar, false) != nullptr;
}

BOOL GetScrollRange(HWND window, int bar, int* minimum, int* maximum)
{
    if (bar == SB_CTL) {
        SendMessage(window, SBM_GETRANGE, reinterpret_cast<WPARAM>(minimum), reinterpret_cast<LPARAM>(maximum));
        return IsWindow(window);
    }
    // A window without bar state reads as an empty range of 0 to 0.
    Bar* b = windowBar(window, bar, false);
    if (minimum)
        *minimum = b ? b->min : 0;
    if (maximum)
        *maximum = b ? b->max : 0;
    return IsWindow(window);
}

BOOL ShowScrollBar(HWND window, int bar, BOOL show)
{
    // ShowWindow answers whether the window was visible before, so the comma puts TRUE in its
    // place.
    if (bar == SB_CTL)
        return IsWindow(window) && (ShowWindow(window, show ? SW_SHOW : SW_HIDE), TRUE);
    if (!IsWindow(window))
        return FALSE;
    DWORD bits = bar == SB_HORZ ? WS_HSCROLL : bar == SB_VERT ? WS_VSCROLL : bar == SB_BOTH ? WS_HSCROLL | WS_VSCROLL : 0;
    if (!bits)
        return FALSE;
    DWORD style = DWORD(GetWindowLong(window, GWL_STYLE));
    DWORD wanted = show ? style | bits : style & ~bits;
    // An unchanged style returns early and spares the window a new frame layout.
    if (wanted == style)
        return TRUE;
    // The style must be set before SetWindowPos, which works out the new frame from it.
    SetWindowLong(window, GWL_STYLE, LONG(wanted));
    // The frame is laid out again: the client area changes and WM_SIZE says so.
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

BOOL EnableScrollBar(HWND window, UINT bar, UINT arrows)
{
    if (bar == UINT(SB_CTL))
        return BOOL(SendMessage(window, SBM_ENABLE_ARROWS, arrows, 0));
    bool any = false;
    for (int which : { SB_HORZ, SB_VERT }) {
        if (bar != UINT(which) && bar != UINT(SB_BOTH))
            continue;
        if (Bar* b = windowBar(window, which, true)) {
            // ESB_ENABLE_BOTH is zero and so clears both flags. With both set, layoutOf gives the
            // bar no thumb.
            b->arrows = arrows & ESB_DISABLE_BOTH;
            redrawWindowBar(window, which);
            any = true;
        }
    }
    return any;
}
