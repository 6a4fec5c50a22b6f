// "msctls_progress32": a sunken bar filled in the highlight colour up to the
// position's share of the range, in blocks or (PBS_SMOOTH) solid, from the
// left or (PBS_VERTICAL) from the bottom. It only shows; it sends nothing.
#include "control.hpp"

#include <platform/commctrl.hpp>

#include <algorithm>
#include <utility>

namespace tw::controls {

namespace {

struct Progress {
    int low { 0 };
    int high { 100 };
    int position { 0 };
    int step { 10 };
};

StateTable<Progress>& progressBars()
{
    static auto* table = new StateTable<Progress>;
    return *table;
}

int clampTo(const Progress& bar, int value)
{
    return std::clamp(value, std::min(bar.low, bar.high), std::max(bar.low, bar.high));
}

// Sets the position; answers the old one.
LRESULT moveTo(HWND window, Progress& bar, int value)
{
    int old = std::exchange(bar.position, clampTo(bar, value));
    if (old != bar.position)
        InvalidateRect(window, nullptr, TRUE);
    return old;
}

LRESULT setRange(HWND window, Progress& bar, int low, int high)
{
    LRESULT old = MAKELRESULT(bar.low, bar.high);
    bar.low = low;
    bar.high = high;
    bar.position = clampTo(bar, bar.position);
    InvalidateRect(window, nullptr, TRUE);
    return old;
}

void paint(HWND window, const Progress& bar, HDC dc)
{
    RECT r {};
    GetClientRect(window, &r);
    sunken(dc, r);
    fillSys(dc, r, COLOR_3DFACE);
    bool vertical = hasStyle(window, PBS_VERTICAL);
    int length = vertical ? r.bottom - r.top : r.right - r.left;
    int span = bar.high - bar.low;
    if (span <= 0 || length <= 0)
        return;
    int filled = int((long long)(bar.position - bar.low) * length / span);
    if (hasStyle(window, PBS_SMOOTH)) {
        RECT part = vertical ? RECT { r.left, r.bottom - filled, r.right, r.bottom }
                             : RECT { r.left, r.top, r.left + filled, r.bottom };
        fillSys(dc, part, COLOR_HIGHLIGHT);
        return;
    }
    // Blocks two thirds as long as the bar is thick, two pixels apart; the
    // last one shows once it is begun.
    int thickness = vertical ? r.right - r.left : r.bottom - r.top;
    int block = std::max(2, thickness * 2 / 3);
    for (int at = 0; at < filled; at += block + 2) {
        int end = std::min(at + block, length);
        RECT part = vertical ? RECT { r.left, r.bottom - end, r.right, r.bottom - at }
                             : RECT { r.left + at, r.top, r.left + end, r.bottom };
        fillSys(dc, part, COLOR_HIGHLIGHT);
    }
}

} // namespace

LRESULT CALLBACK progressProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        progressBars().make(window);
    Progress* bar = progressBars().find(window);
    if (!bar)
        return DefWindowProc(window, message, wParam, lParam);
    switch (message) {
    case WM_NCDESTROY:
        progressBars().drop(window);
        return DefWindowProc(window, message, wParam, lParam);
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PaintContext paintContext(window, wParam);
        paint(window, *bar, paintContext.dc());
        return 0;
    }
    case PBM_SETRANGE:
        // Two 16-bit ends, as the message has always packed them.
        return setRange(window, *bar, LOWORD(lParam), HIWORD(lParam));
    case PBM_SETRANGE32:
        return setRange(window, *bar, int(wParam), int(lParam));
    case PBM_GETRANGE: {
        if (auto* range = reinterpret_cast<PBRANGE*>(lParam))
            *range = PBRANGE { bar->low, bar->high };
        return wParam ? bar->low : bar->high;
    }
    case PBM_SETPOS:
        return moveTo(window, *bar, int(wParam));
    case PBM_DELTAPOS:
        return moveTo(window, *bar, bar->position + int(wParam));
    case PBM_GETPOS:
        return bar->position;
    case PBM_SETSTEP:
        return std::exchange(bar->step, int(wParam));
    case PBM_STEPIT: {
        // Stepping past the end starts again from the beginning.
        int next = bar->position + bar->step;
        if (next > std::max(bar->low, bar->high) || next < std::min(bar->low, bar->high))
            next = bar->step >= 0 ? std::min(bar->low, bar->high) : std::max(bar->low, bar->high);
        return moveTo(window, *bar, next);
    }
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

} // namespace tw::controls
