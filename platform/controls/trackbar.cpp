// "msctls_trackbar32": a channel with a thumb that the mouse drags or the
// keys move, with tick marks below, above or on both sides. Each move is
// told to the parent as WM_HSCROLL (WM_VSCROLL with TBS_VERT) with a TB_
// code, the position riding in the high word for the thumb's codes; a move
// ends with TB_ENDTRACK.
#include "control.hpp"

#include <platform/commctrl.hpp>

#include <algorithm>
#include <utility>
#include <vector>

namespace tw::controls {

namespace {

// The thumb's size along the channel and across it, and the ticks' length.
constexpr int kThumbLength = 10;
constexpr int kThumbBreadth = 18;
constexpr int kTick = 3;
// A held page press pages again after the first delay, then at each repeat.
constexpr UINT_PTR kRepeatTimer = 0x5D02;
// Milliseconds: the longer first wait lets a short click page just once.
constexpr UINT kFirstRepeat = 400;
constexpr UINT kRepeat = 100;

// State of one trackbar. `position` is kept within `min` and `max` by `clampTo`; a range whose
// `max` lies below `min` is treated as the single value `min`.
struct Trackbar {
    int min { 0 };
    int max { 100 };
    int position { 0 };
    int line { 1 };
    int page { 20 };
    int frequency { 1 };
    // Ticks set one by one, in the order they came and possibly repeated; `shownTicks` sorts them
    // and drops the duplicates.
    std::vector<int> ticks;
    // Selected range in positions. It is drawn only when the end lies beyond the start, so 0 and 0
    // mean no selection.
    int selStart { 0 };
    int selEnd { 0 };
    // The thumb is being dragged, from `grab` pixels off its centre.
    bool dragging { false };
    int grab { 0 };
    // The mouse paged on the channel and the release owes TB_ENDTRACK;
    // where along the channel it is now.
    bool paging { false };
    int pagingAt { 0 };
};

StateTable<Trackbar>& trackbars()
{
    static auto* table = new StateTable<Trackbar>;
    return *table;
}

// Tells whether the window still has this state. Notifications and focus changes run other
// windows' code, which may destroy the trackbar, so handlers ask this before touching `bar` again.
// `bar` is only compared by address here, never read.
bool alive(HWND window, const Trackbar& bar)
{
    return trackbars().find(window) == &bar;
}

bool vertical(HWND window)
{
    return hasStyle(window, TBS_VERT);
}

// Geometry in axis terms: `along` runs with the channel, `across` over it.
struct Axis {
    int length;
    int breadth;
};

Axis axisOf(HWND window)
{
    RECT client {};
    GetClientRect(window, &client);
    return vertical(window) ? Axis { client.bottom, client.right } : Axis { client.right, client.bottom };
}

// Builds a client rectangle from axis terms, swapping the coordinates for a vertical bar. The
// drawing and hit-testing code can then be written once for both directions.
RECT oriented(HWND window, int alongFrom, int acrossFrom, int alongTo, int acrossTo)
{
    return vertical(window) ? RECT { acrossFrom, alongFrom, acrossTo, alongTo }
                            : RECT { alongFrom, acrossFrom, alongTo, acrossTo };
}

int thumbBreadth(HWND window)
{
    // Shrinks with the window but not below 4: a breadth of 30 gives 18, 20 gives 12 and 10 gives
    // 4.
    return std::max(4, std::min(kThumbBreadth, axisOf(window).breadth - 8));
}

// Where the thumb starts across the channel: after the ticks on the top
// (left) side when there are some.
int thumbTop(HWND window)
{
    bool ticksBefore = !hasStyle(window, TBS_NOTICKS) && (hasStyle(window, TBS_TOP) || hasStyle(window, TBS_BOTH));
    // With ticks in front the thumb starts at 7. `paintTicks` then puts them from 2 to 5, which
    // leaves a gap of 2 pixels before the thumb.
    return ticksBefore ? kTick + 4 : 2;
}

int channelStart()
{
    // The first pixel the thumb's centre can reach: half a thumb plus a margin of 3, so 8.
    return kThumbLength / 2 + 3;
}

int channelEnd(HWND window)
{
    // Mirrors the start at the far end, so a length of 200 gives 192. The lower bound keeps the
    // channel at least one pixel long in a tiny window, so `valueAt` doesn't divide by zero.
    return std::max(channelStart() + 1, axisOf(window).length - kThumbLength / 2 - 3);
}

// Maps a position to the pixel of the thumb's centre. For a range of 0 to 100 on a bar 200 long,
// 50 gives 8 + 50 * 184 / 100 = 100. An empty or reversed range gives the channel's start.
int pixelOf(HWND window, const Trackbar& bar, int value)
{
    int span = bar.max - bar.min;
    if (span <= 0)
        return channelStart();
    // The product is formed in 64 bits, since a wide range times the channel's length can exceed
    // an int.
    return channelStart() + int((long long)(value - bar.min) * (channelEnd(window) - channelStart()) / span);
}

// The reverse of `pixelOf`, used while dragging. Pixels beyond the channel count as its nearest
// end.
int valueAt(HWND window, const Trackbar& bar, int pixel)
{
    int width = channelEnd(window) - channelStart();
    int span = bar.max - bar.min;
    if (span <= 0 || width <= 0)
        return bar.min;
    int offset = std::clamp(pixel - channelStart(), 0, width);
    // Adding half the width rounds to the nearest position. On the bar 200 long with a range of 0
    // to 100, pixel 101 is offset 93, and (9300 + 92) / 184 gives 51, where plain division would
    // give 50.
    return bar.min + int(((long long)offset * span + width / 2) / width);
}

RECT thumbRect(HWND window, const Trackbar& bar)
{
    int at = pixelOf(window, bar, bar.position);
    int top = thumbTop(window);
    // The far edge is exclusive, so the extra 1 makes the thumb 11 pixels long with its centre on
    // the position: centre 100 covers 95 to 105.
    return oriented(window, at - kThumbLength / 2, top, at + kThumbLength / 2 + 1, top + thumbBreadth(window));
}

RECT channelRect(HWND window)
{
    int middle = thumbTop(window) + thumbBreadth(window) / 2;
    return oriented(window, channelStart() - 2, middle - 2, channelEnd(window) + 2, middle + 2);
}

int clampTo(const Trackbar& bar, int value)
{
    // std::clamp needs its bounds in order, so the upper one is raised to `min` when the range is
    // reversed.
    return std::clamp(value, bar.min, std::max(bar.min, bar.max));
}

// The parent handles the message before this returns and may destroy the trackbar meanwhile, so
// callers check `alive` before using the state again.
void tell(HWND window, UINT code, int position = 0)
{
    HWND parent = GetParent(window);
    if (!parent)
        return;
    UINT message = vertical(window) ? WM_VSCROLL : WM_HSCROLL;
    // Only the low 16 bits of the position fit in the message; a parent with a wider range reads
    // TBM_GETPOS instead.
    SendMessage(parent, message, MAKEWPARAM(code, position), reinterpret_cast<LPARAM>(window));
}

// Changes the position without telling the parent; callers do that afterwards, so TBM_GETPOS
// already returns the new value inside the parent's handler.
void moveTo(HWND window, Trackbar& bar, int value)
{
    int next = clampTo(bar, value);
    if (next == bar.position)
        return;
    bar.position = next;
    InvalidateRect(window, nullptr, TRUE);
}

// A key's or a page's move: the position changes, then the parent hears the code.
void step(HWND window, Trackbar& bar, UINT code)
{
    switch (code) {
    case TB_LINEUP:
        moveTo(window, bar, bar.position - bar.line);
        break;
    case TB_LINEDOWN:
        moveTo(window, bar, bar.position + bar.line);
        break;
    case TB_PAGEUP:
        moveTo(window, bar, bar.position - bar.page);
        break;
    case TB_PAGEDOWN:
        moveTo(window, bar, bar.position + bar.page);
        break;
    case TB_TOP:
        moveTo(window, bar, bar.min);
        break;
    case TB_BOTTOM:
        moveTo(window, bar, bar.max);
        break;
    default:
        break;
    }
    // Sent even when the position was already at its end and nothing moved. It comes last because
    // the state may be gone afterwards.
    tell(window, code);
}

// The tick positions shown between the ends, in order.
std::vector<int> shownTicks(HWND window, const Trackbar& bar)
{
    std::vector<int> shown = bar.ticks;
    if (hasStyle(window, TBS_AUTOTICKS) && bar.frequency > 0) {
        // Starts one step after `min` and stops before `max`, as the ends are counted separately:
        // a range of 0 to 10 with a frequency of 3 gives 3, 6 and 9.
        for (int at = bar.min + bar.frequency; at < bar.max; at += bar.frequency)
            shown.push_back(at);
    }
    std::sort(shown.begin(), shown.end());
    shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
    return shown;
}

void paintTicks(HWND window, const Trackbar& bar, HDC dc)
{
    if (hasStyle(window, TBS_NOTICKS))
        return;
    std::vector<int> at = shownTicks(window, bar);
    // Adds the two ends, which `shownTicks` doesn't generate.
    at.insert(at.begin(), bar.min);
    at.push_back(bar.max);
    int top = thumbTop(window);
    bool before = hasStyle(window, TBS_TOP) || hasStyle(window, TBS_BOTH);
    // Ticks after the thumb are the default; only TBS_TOP without TBS_BOTH takes them away.
    bool after = !hasStyle(window, TBS_TOP) || hasStyle(window, TBS_BOTH);
    for (int value : at) {
        int x = pixelOf(window, bar, value);
        if (before)
            fillSys(dc, oriented(window, x, top - kTick - 2, x + 1, top - 2), COLOR_BTNTEXT);
        if (after) {
            int below = top + thumbBreadth(window) + 2;
            fillSys(dc, oriented(window, x, below, x + 1, below + kTick), COLOR_BTNTEXT);
        }
    }
}

// Draws from back to front: background, channel, selection, ticks, then the thumb, so the thumb
// covers the channel and the selection beneath it.
void paint(HWND window, const Trackbar& bar, HDC dc)
{
    RECT client {};
    GetClientRect(window, &client);
    HBRUSH background = askColour(window, dc, WM_CTLCOLORSTATIC);
    FillRect(dc, &client, background);
    RECT channel = channelRect(window);
    sunken(dc, channel);
    fillSys(dc, channel, COLOR_WINDOW);
    if (hasStyle(window, TBS_ENABLESELRANGE) && bar.selEnd > bar.selStart) {
        int middle = thumbTop(window) + thumbBreadth(window) / 2;
        // The extra pixel makes the highlight include the pixel of the selection's end.
        fillSys(dc,
                oriented(window, pixelOf(window, bar, bar.selStart), middle - 1, pixelOf(window, bar, bar.selEnd) + 1,
                         middle + 1),
                COLOR_HIGHLIGHT);
    }
    paintTicks(window, bar, dc);
    if (!hasStyle(window, TBS_NOTHUMB)) {
        RECT thumb = thumbRect(window, bar);
        RECT face = thumb;
        raised(dc, face);
        fillSys(dc, face, COLOR_3DFACE);
    }
    if (GetFocus() == window) {
        RECT focus = client;
        // DrawFocusRect inverts pixels, and a second call would remove the frame. It is drawn once
        // here, over a background filled in the same pass.
        DrawFocusRect(dc, &focus);
    }
}

int along(HWND window, LPARAM lParam)
{
    // The cast keeps the sign. With the mouse captured and dragged 5 pixels before the window, the
    // word holds 65531 and has to be read as -5.
    return vertical(window) ? short(HIWORD(lParam)) : short(LOWORD(lParam));
}

} // namespace

LRESULT CALLBACK trackbarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        trackbars().make(window);
    Trackbar* bar = trackbars().find(window);
    if (!bar)
        return DefWindowProc(window, message, wParam, lParam);
    switch (message) {
    case WM_NCDESTROY:
        trackbars().drop(window);
        return DefWindowProc(window, message, wParam, lParam);
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PaintContext paintContext(window, wParam);
        paint(window, *bar, paintContext.dc());
        return 0;
    }
    case WM_GETDLGCODE:
        // Makes a dialog leave the arrow keys to the trackbar instead of moving the focus with
        // them.
        return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_LBUTTONDOWN: {
        SetFocus(window);
        // SetFocus sends focus messages at once, and their handlers may destroy this window.
        if (!alive(window, *bar))
            return 0;
        POINT point { short(LOWORD(lParam)), short(HIWORD(lParam)) };
        RECT thumb = thumbRect(window, *bar);
        int at = along(window, lParam);
        if (!hasStyle(window, TBS_NOTHUMB) && PtInRect(&thumb, point)) {
            bar->dragging = true;
            // Remembers where the thumb was gripped so that it doesn't jump to the mouse. With its
            // centre at 100 and a press at 103, `grab` is 3, and a move to 123 places the centre
            // at about 120.
            bar->grab = at - pixelOf(window, *bar, bar->position);
        } else {
            bar->paging = true;
            bar->pagingAt = at;
            // The first page moves at once; the timer then repeats it while the button is held.
            step(window, *bar, at < pixelOf(window, *bar, bar->position) ? TB_PAGEUP : TB_PAGEDOWN);
            if (!alive(window, *bar))
                return 0;
            SetTimer(window, kRepeatTimer, kFirstRepeat, nullptr);
        }
        // Capture keeps moves and the release coming here when the mouse leaves the window.
        SetCapture(window);
        return 0;
    }
    case WM_TIMER: {
        if (wParam != kRepeatTimer)
            return DefWindowProc(window, message, wParam, lParam);
        if (!bar->paging) {
            KillTimer(window, kRepeatTimer);
            return 0;
        }
        // Setting the same timer id replaces the 400 ms first delay with the 100 ms repeat. It is
        // done before `step`, after which the window may no longer exist.
        SetTimer(window, kRepeatTimer, kRepeat, nullptr);
        // Paging stops where the thumb reaches the mouse.
        RECT thumb = thumbRect(window, *bar);
        int from = vertical(window) ? thumb.top : thumb.left;
        int to = vertical(window) ? thumb.bottom : thumb.right;
        // While the mouse lies within the thumb's extent nothing moves, but the timer keeps
        // running. Paging resumes, in either direction, if the held mouse moves beyond the thumb.
        if (bar->pagingAt < from)
            step(window, *bar, TB_PAGEUP);
        else if (bar->pagingAt >= to)
            step(window, *bar, TB_PAGEDOWN);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (bar->paging)
            bar->pagingAt = along(window, lParam);
        if (bar->dragging) {
            int next = clampTo(*bar, valueAt(window, *bar, along(window, lParam) - bar->grab));
            // Mouse moves too small to change the position send nothing to the parent.
            if (next != bar->position) {
                moveTo(window, *bar, next);
                tell(window, TB_THUMBTRACK, next);
            }
        }
        return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED: {
        // Both flags are cleared before ReleaseCapture, which sends WM_CAPTURECHANGED straight
        // back into this case. That nested call finds them false, so the parent hears the end of
        // the move once. Losing the capture in another way ends the move here as well.
        bool dragged = std::exchange(bar->dragging, false);
        bool paged = std::exchange(bar->paging, false);
        if (paged)
            KillTimer(window, kRepeatTimer);
        if (message == WM_LBUTTONUP && GetCapture() == window)
            ReleaseCapture();
        if (dragged)
            tell(window, TB_THUMBPOSITION, bar->position);
        // The parent may have destroyed the trackbar while answering TB_THUMBPOSITION.
        if ((dragged || paged) && alive(window, *bar))
            tell(window, TB_ENDTRACK);
        return 0;
    }
    case WM_KEYDOWN: {
        UINT code = 0;
        switch (wParam) {
        case VK_LEFT:
        case VK_UP:
            code = TB_LINEUP;
            break;
        case VK_RIGHT:
        case VK_DOWN:
            code = TB_LINEDOWN;
            break;
        case VK_PRIOR:
            code = TB_PAGEUP;
            break;
        case VK_NEXT:
            code = TB_PAGEDOWN;
            break;
        case VK_HOME:
            code = TB_TOP;
            break;
        case VK_END:
            code = TB_BOTTOM;
            break;
        default:
            return DefWindowProc(window, message, wParam, lParam);
        }
        // A held key repeats WM_KEYDOWN, so the parent may hear this code several times before the
        // single TB_ENDTRACK at key up.
        step(window, *bar, code);
        return 0;
    }
    case WM_KEYUP:
        switch (wParam) {
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_HOME:
        case VK_END:
            tell(window, TB_ENDTRACK);
            return 0;
        default:
            return DefWindowProc(window, message, wParam, lParam);
        }
    case TBM_GETPOS:
        return bar->position;
    case TBM_GETRANGEMIN:
        return bar->min;
    case TBM_GETRANGEMAX:
        return bar->max;
    case TBM_SETPOS:
        // Setting the position from a program is silent: the parent gets no scroll message.
        // `wParam` says whether to redraw.
        bar->position = clampTo(*bar, int(lParam));
        if (wParam)
            InvalidateRect(window, nullptr, TRUE);
        return 0;
    case TBM_SETRANGE:
    case TBM_SETRANGEMIN:
    case TBM_SETRANGEMAX:
        if (message == TBM_SETRANGE) {
            // Both ends are packed as unsigned 16-bit words, 0 to 65535. The separate minimum and
            // maximum messages take a full int, negative values included.
            bar->min = LOWORD(lParam);
            bar->max = HIWORD(lParam);
        } else if (message == TBM_SETRANGEMIN) {
            bar->min = int(lParam);
        } else {
            bar->max = int(lParam);
        }
        // Pulls the position into the new range: at 80, a new maximum of 50 moves it to 50,
        // without a message to the parent.
        bar->position = clampTo(*bar, bar->position);
        if (wParam)
            InvalidateRect(window, nullptr, TRUE);
        return 0;
    case TBM_SETTIC:
        // A tick between the ends; the ends always have theirs.
        if (int(lParam) <= bar->min || int(lParam) >= bar->max)
            return FALSE;
        bar->ticks.push_back(int(lParam));
        InvalidateRect(window, nullptr, TRUE);
        return TRUE;
    case TBM_CLEARTICS:
        bar->ticks.clear();
        if (wParam)
            InvalidateRect(window, nullptr, TRUE);
        return 0;
    case TBM_SETTICFREQ:
        // At least 1, so the loop in `shownTicks` always advances.
        bar->frequency = std::max(1, int(wParam));
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case TBM_GETNUMTICS:
        if (hasStyle(window, TBS_NOTICKS))
            return 0;
        // The 2 are the ends: a range of 0 to 10 with automatic ticks every 3 counts 5.
        return LRESULT(shownTicks(window, *bar).size() + 2);
    case TBM_GETTIC: {
        std::vector<int> shown = shownTicks(window, *bar);
        // The index leaves out the ends, so 0 is the first tick after `min`. `wParam` is unsigned,
        // which makes the upper bound the only test needed.
        return wParam < shown.size() ? shown[wParam] : -1;
    }
    case TBM_GETTICPOS: {
        std::vector<int> shown = shownTicks(window, *bar);
        return wParam < shown.size() ? pixelOf(window, *bar, shown[wParam]) : -1;
    }
    case TBM_SETSEL:
        bar->selStart = LOWORD(lParam);
        bar->selEnd = HIWORD(lParam);
        if (wParam)
            InvalidateRect(window, nullptr, TRUE);
        return 0;
    case TBM_SETSELSTART:
    case TBM_SETSELEND:
        (message == TBM_SETSELSTART ? bar->selStart : bar->selEnd) = int(lParam);
        if (wParam)
            InvalidateRect(window, nullptr, TRUE);
        return 0;
    case TBM_GETSELSTART:
        return bar->selStart;
    case TBM_GETSELEND:
        return bar->selEnd;
    case TBM_CLEARSEL:
        bar->selStart = bar->selEnd = 0;
        if (wParam)
            InvalidateRect(window, nullptr, TRUE);
        return 0;
    case TBM_SETPAGESIZE:
        // Returns the previous size, as TBM_SETLINESIZE does for the line.
        return std::exchange(bar->page, int(lParam));
    case TBM_GETPAGESIZE:
        return bar->page;
    case TBM_SETLINESIZE:
        return std::exchange(bar->line, int(lParam));
    case TBM_GETLINESIZE:
        return bar->line;
    case TBM_GETTHUMBRECT:
        if (auto* rect = reinterpret_cast<RECT*>(lParam))
            *rect = thumbRect(window, *bar);
        return 0;
    case TBM_GETCHANNELRECT:
        if (auto* rect = reinterpret_cast<RECT*>(lParam))
            *rect = channelRect(window);
        return 0;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

} // namespace tw::controls
