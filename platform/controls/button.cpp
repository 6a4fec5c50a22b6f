// "Button": push and default push buttons, check boxes and radio buttons
// (which their owner checks: a click only notifies), and owner-drawn buttons.
// The state is what BM_GETSTATE exposes: the check, pushed and focus.
#include "control.hpp"

namespace tw::controls {

namespace {

struct Button {
    UINT check { BST_UNCHECKED };
    bool pushed { false };
    bool focused { false };
    bool tracking { false };   // the mouse holds the button
    bool keyHeld { false };    // the space bar holds it
    HFONT font { nullptr };
};

StateTable<Button>& buttons()
{
    static auto* table = new StateTable<Button>;
    return *table;
}

DWORD typeOf(HWND window)
{
    return DWORD(GetWindowLong(window, GWL_STYLE)) & BS_TYPEMASK;
}

bool checkable(DWORD type)
{
    switch (type) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
    case BS_3STATE:
    case BS_AUTO3STATE:
        return true;
    default:
        return false;
    }
}

bool radio(DWORD type)
{
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

void drawOwner(HWND window, const Button& state, HDC dc, UINT action)
{
    DRAWITEMSTRUCT item {};
    item.CtlType = ODT_BUTTON;
    item.CtlID = UINT(GetDlgCtrlID(window));
    item.itemAction = action;
    item.itemState = (state.pushed ? ODS_SELECTED : 0) | (state.focused ? ODS_FOCUS : 0)
        | (IsWindowEnabled(window) ? 0 : ODS_DISABLED);
    item.hwndItem = window;
    item.hDC = dc;
    GetClientRect(window, &item.rcItem);
    if (HWND parent = GetParent(window))
        SendMessage(parent, WM_DRAWITEM, WPARAM(item.CtlID), reinterpret_cast<LPARAM>(&item));
}

void paintPush(HWND window, const Button& state, HDC dc, bool isDefault)
{
    askColour(window, dc, WM_CTLCOLORBTN);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    RECT r {};
    GetClientRect(window, &r);
    fillSys(dc, r, COLOR_3DFACE);
    if (isDefault || state.focused) {
        edgeSys(dc, r, COLOR_WINDOWFRAME, COLOR_WINDOWFRAME);
    }
    if (state.pushed) {
        edgeSys(dc, r, COLOR_3DSHADOW, COLOR_3DSHADOW);
    } else {
        raised(dc, r);
    }
    RECT text = r;
    if (state.pushed)
        OffsetRect(&text, 1, 1);
    drawWindowText(window, dc, text, DT_SINGLELINE | DT_CENTER | DT_VCENTER, state.font);
    if (state.focused) {
        RECT focus { r.left + 2, r.top + 2, r.right - 2, r.bottom - 2 };
        DrawFocusRect(dc, &focus);
    }
}

void checkMark(HDC dc, const RECT& box, int colour)
{
    // Seven columns: down three, then up four, two pixels thick.
    for (int i = 0; i < 7; ++i) {
        int y = i < 3 ? box.top + 4 + i : box.top + 6 - (i - 2);
        fillSys(dc, RECT { box.left + 2 + i, y, box.left + 3 + i, y + 3 }, colour);
    }
}

void paintCheck(HWND window, const Button& state, HDC dc, DWORD style)
{
    HBRUSH background = askColour(window, dc, WM_CTLCOLORSTATIC);
    RECT r {};
    GetClientRect(window, &r);
    FillRect(dc, &r, background);
    constexpr int kBox = 13;
    bool leftText = (style & BS_LEFTTEXT) != 0;
    int top = (r.top + r.bottom - kBox) / 2;
    RECT box = leftText ? RECT { r.right - kBox, top, r.right, top + kBox } : RECT { r.left, top, r.left + kBox, top + kBox };
    bool enabled = IsWindowEnabled(window);
    int inside = state.pushed || !enabled ? COLOR_3DFACE : COLOR_WINDOW;
    int mark = enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT;
    if (radio(style & BS_TYPEMASK)) {
        // A round box: a sunken ring drawn as a square with clipped corners.
        RECT ring = box;
        sunken(dc, ring);
        fillSys(dc, ring, inside);
        for (const RECT& corner : { RECT { box.left, box.top, box.left + 2, box.top + 2 },
                                    RECT { box.right - 2, box.top, box.right, box.top + 2 },
                                    RECT { box.left, box.bottom - 2, box.left + 2, box.bottom },
                                    RECT { box.right - 2, box.bottom - 2, box.right, box.bottom } })
            FillRect(dc, &corner, background);
        if (state.check == BST_CHECKED)
            fillSys(dc, RECT { box.left + 4, box.top + 4, box.right - 4, box.bottom - 4 }, mark);
    } else {
        RECT inner = box;
        sunken(dc, inner);
        fillSys(dc, inner, state.check == BST_INDETERMINATE ? COLOR_3DFACE : inside);
        if (state.check != BST_UNCHECKED)
            checkMark(dc, inner, state.check == BST_INDETERMINATE ? COLOR_3DSHADOW : mark);
    }
    RECT text = leftText ? RECT { r.left, r.top, box.left - 4, r.bottom } : RECT { box.right + 4, r.top, r.right, r.bottom };
    RECT measured = text;
    drawWindowText(window, dc, text, DT_SINGLELINE | DT_VCENTER | (leftText ? DT_RIGHT : DT_LEFT), state.font);
    if (state.focused) {
        HGDIOBJ previous = SelectObject(dc, fontOr(state.font));
        std::string caption = windowText(window);
        SIZE size {};
        GetTextExtentPoint32(dc, caption.c_str(), int(caption.size()), &size);
        SelectObject(dc, previous);
        int y = (measured.top + measured.bottom - size.cy) / 2;
        RECT focus = leftText ? RECT { measured.right - size.cx - 1, y - 1, measured.right + 1, y + size.cy + 1 }
                              : RECT { measured.left - 1, y - 1, measured.left + size.cx + 1, y + size.cy + 1 };
        DrawFocusRect(dc, &focus);
    }
}

void paint(HWND window, const Button& state, HDC dc)
{
    DWORD style = DWORD(GetWindowLong(window, GWL_STYLE));
    DWORD type = style & BS_TYPEMASK;
    if (type == BS_OWNERDRAW) {
        drawOwner(window, state, dc, ODA_DRAWENTIRE);
        return;
    }
    if (checkable(type)) {
        paintCheck(window, state, dc, style);
        return;
    }
    paintPush(window, state, dc, type == BS_DEFPUSHBUTTON);
}

// A change of the pushed or focus state is shown at once; an owner-drawn
// button is told which of the two changed.
void redraw(HWND window, const Button& state, UINT action)
{
    if (!IsWindowVisible(window))
        return;
    ClientContext context(window);
    if (!context.dc())
        return;
    if (typeOf(window) == BS_OWNERDRAW) {
        drawOwner(window, state, context.dc(), action);
        return;
    }
    paint(window, state, context.dc());
}

void setPushed(HWND window, Button& state, bool pushed)
{
    if (state.pushed == pushed)
        return;
    state.pushed = pushed;
    redraw(window, state, ODA_SELECT);
}

void click(HWND window)
{
    notifyParent(window, BN_CLICKED);
}

bool inside(HWND window, LPARAM lParam)
{
    RECT r {};
    GetClientRect(window, &r);
    POINT p { short(LOWORD(lParam)), short(HIWORD(lParam)) };
    return PtInRect(&r, p) != 0;
}

} // namespace

LRESULT CALLBACK buttonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        buttons().make(window);
    Button* state = buttons().find(window);
    if (!state)
        return DefWindowProc(window, message, wParam, lParam);
    switch (message) {
    case WM_NCDESTROY:
        buttons().drop(window);
        return DefWindowProc(window, message, wParam, lParam);
    case BM_GETCHECK:
        return checkable(typeOf(window)) ? state->check : BST_UNCHECKED;
    case BM_SETCHECK: {
        DWORD type = typeOf(window);
        if (!checkable(type))
            return 0;
        UINT check = UINT(wParam) & 3;
        if (check == BST_INDETERMINATE && type != BS_3STATE && type != BS_AUTO3STATE)
            check = BST_CHECKED;
        if (check != state->check) {
            state->check = check;
            redraw(window, *state, ODA_DRAWENTIRE);
        }
        return 0;
    }
    case BM_GETSTATE:
        return LRESULT(state->check | (state->pushed ? BST_PUSHED : 0) | (state->focused ? BST_FOCUS : 0));
    case BM_SETSTATE:
        setPushed(window, *state, wParam != 0);
        return 0;
    case BM_SETSTYLE: {
        DWORD style = DWORD(GetWindowLong(window, GWL_STYLE));
        SetWindowLong(window, GWL_STYLE, LONG((style & 0xFFFF0000) | (DWORD(wParam) & 0xFFFF)));
        if (LOWORD(lParam))
            InvalidateRect(window, nullptr, TRUE);
        return 0;
    }
    case BM_CLICK:
        click(window);
        return 0;
    case WM_GETDLGCODE: {
        DWORD type = typeOf(window);
        if (radio(type))
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        if (type == BS_DEFPUSHBUTTON)
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        if (type == BS_PUSHBUTTON)
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        return DLGC_BUTTON;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetFocus(window);
        SetCapture(window);
        state->tracking = true;
        setPushed(window, *state, true);
        return 0;
    case WM_MOUSEMOVE:
        if (state->tracking)
            setPushed(window, *state, inside(window, lParam));
        return 0;
    case WM_LBUTTONUP: {
        if (!state->tracking)
            return 0;
        bool wasPushed = state->pushed;
        state->tracking = false;
        setPushed(window, *state, false);
        ReleaseCapture();
        if (wasPushed && inside(window, lParam))
            click(window);
        return 0;
    }
    case WM_CAPTURECHANGED:
        if (state->tracking) {
            state->tracking = false;
            setPushed(window, *state, false);
        }
        return 0;
    case WM_KEYDOWN:
        if (wParam == WPARAM(VK_SPACE) && !state->tracking) {
            state->keyHeld = true;
            setPushed(window, *state, true);
        }
        return 0;
    case WM_KEYUP:
        if (wParam == WPARAM(VK_SPACE) && state->keyHeld) {
            state->keyHeld = false;
            setPushed(window, *state, false);
            click(window);
        }
        return 0;
    case WM_SETFOCUS:
        state->focused = true;
        redraw(window, *state, ODA_FOCUS);
        return 0;
    case WM_KILLFOCUS:
        state->focused = false;
        if (state->keyHeld) {
            state->keyHeld = false;
            state->pushed = false;
        }
        redraw(window, *state, ODA_FOCUS);
        return 0;
    case WM_ENABLE:
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_SETTEXT: {
        LRESULT done = DefWindowProc(window, message, wParam, lParam);
        InvalidateRect(window, nullptr, TRUE);
        return done;
    }
    case WM_SETFONT:
        state->font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam))
            InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(state->font);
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
