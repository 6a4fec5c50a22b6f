// "Static": a text on the parent's background (WM_CTLCOLORSTATIC), left,
// centred or right, as the splash screen and labels use it. The splash
// screen replaces the procedure and paints its bitmap itself; what stays of
// the class is that clicks pass through to what lies below.
#include "control.hpp"

namespace tw::controls {

namespace {

struct Static {
    HFONT font { nullptr };
};

StateTable<Static>& statics()
{
    static auto* table = new StateTable<Static>;
    return *table;
}

void paint(HWND window, const Static& state, HDC dc)
{
    RECT r {};
    GetClientRect(window, &r);
    HBRUSH background = askColour(window, dc, WM_CTLCOLORSTATIC);
    FillRect(dc, &r, background);
    DWORD style = DWORD(GetWindowLong(window, GWL_STYLE));
    UINT format = DT_WORDBREAK | DT_EXPANDTABS;
    if ((style & 0x1F) == SS_CENTER)
        format |= DT_CENTER;
    else if ((style & 0x1F) == SS_RIGHT)
        format |= DT_RIGHT;
    if (style & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    drawWindowText(window, dc, r, format, state.font);
}

} // namespace

LRESULT CALLBACK staticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        statics().make(window);
    Static* state = statics().find(window);
    if (!state)
        return DefWindowProc(window, message, wParam, lParam);
    switch (message) {
    case WM_NCDESTROY:
        statics().drop(window);
        return DefWindowProc(window, message, wParam, lParam);
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    case WM_SETTEXT: {
        LRESULT done = DefWindowProc(window, message, wParam, lParam);
        InvalidateRect(window, nullptr, TRUE);
        return done;
    }
    case WM_ENABLE:
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_SETFONT:
        state->font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam))
            InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(state->font);
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PaintContext context(window, wParam);
        if (context.dc())
            paint(window, *state, context.dc());
        return 0;
    }
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

} // namespace tw::controls
