// "Button": push and default push buttons, check boxes and radio buttons
// (the plain ones checked by their owner, the automatic ones by a click),
// group boxes and owner-drawn buttons. The state is what BM_GETSTATE
// exposes: the check, pushed and focus.
#include "control.hpp"

#include <algorithm>
#include <vector>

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

// A round button of 12 by 12 pixels, a ring of two pixels (the outer one
// shadow above the diagonal and highlight below it, the inner one dark
// shadow and light) around the inside, and a round dot of 4 by 4 (-1: none).
// Distances are measured from the centre in half pixels.
void drawRadio(HDC dc, const RECT& box, int inside, int dot)
{
    constexpr int kSize = 12;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            int dx = 2 * x - (kSize - 1);
            int dy = 2 * y - (kSize - 1);
            int distance = dx * dx + dy * dy;
            bool upperLeft = x + y < kSize - 1;
            int colour;
            if (distance >= 144)
                continue;
            if (distance >= 100)
                colour = upperLeft ? COLOR_3DSHADOW : COLOR_3DHIGHLIGHT;
            else if (distance >= 64)
                colour = upperLeft ? COLOR_3DDKSHADOW : COLOR_3DLIGHT;
            else
                colour = dot >= 0 && distance < 16 ? dot : inside;
            SetPixel(dc, box.left + x, box.top + y, GetSysColor(colour));
        }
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
        // The round button is 12 pixels across, in the middle of the height.
        RECT round { box.left, (r.top + r.bottom - 12) / 2, box.left + 12, (r.top + r.bottom - 12) / 2 + 12 };
        drawRadio(dc, round, inside, state.check == BST_CHECKED ? mark : -1);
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

void frameSys(HDC dc, const RECT& r, int colour)
{
    fillSys(dc, RECT { r.left, r.top, r.right, r.top + 1 }, colour);
    fillSys(dc, RECT { r.left, r.bottom - 1, r.right, r.bottom }, colour);
    fillSys(dc, RECT { r.left, r.top, r.left + 1, r.bottom }, colour);
    fillSys(dc, RECT { r.right - 1, r.top, r.right, r.bottom }, colour);
}

// An etched frame whose top runs through the middle of the caption, the
// caption at the top left on the parent's brush. The inside is left as it
// is: the controls the box surrounds show through it.
void paintGroup(HWND window, const Button& state, HDC dc)
{
    HBRUSH background = askColour(window, dc, WM_CTLCOLORSTATIC);
    RECT r {};
    GetClientRect(window, &r);
    int cell = int(fontCell(state.font).cy);
    RECT frame { r.left, r.top + cell / 2, r.right, r.bottom };
    frameSys(dc, RECT { frame.left, frame.top, frame.right - 1, frame.bottom - 1 }, COLOR_3DSHADOW);
    frameSys(dc, RECT { frame.left + 1, frame.top + 1, frame.right, frame.bottom }, COLOR_3DHIGHLIGHT);
    std::string caption = windowText(window);
    if (caption.empty())
        return;
    HGDIOBJ previous = SelectObject(dc, fontOr(state.font));
    SIZE size {};
    GetTextExtentPoint32(dc, caption.c_str(), int(caption.size()), &size);
    SelectObject(dc, previous);
    RECT ground { r.left + 8, r.top, std::min<LONG>(r.right - 8, r.left + 12 + size.cx), r.top + cell };
    FillRect(dc, &ground, background);
    RECT text { ground.left + 2, ground.top, ground.right, ground.bottom };
    drawWindowText(window, dc, text, DT_SINGLELINE | DT_LEFT | DT_TOP, state.font);
}

void paint(HWND window, const Button& state, HDC dc)
{
    DWORD style = DWORD(GetWindowLong(window, GWL_STYLE));
    DWORD type = style & BS_TYPEMASK;
    if (type == BS_GROUPBOX) {
        paintGroup(window, state, dc);
        return;
    }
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

void setCheck(HWND window, Button& state, UINT check)
{
    if (check == state.check)
        return;
    state.check = check;
    redraw(window, state, ODA_DRAWENTIRE);
}

// The group of a control: from the nearest sibling at or before it with
// WS_GROUP (else the first) to the next sibling with WS_GROUP.
std::vector<HWND> groupOf(HWND window)
{
    HWND first = window;
    while (!(GetWindowLong(first, GWL_STYLE) & WS_GROUP)) {
        HWND before = GetWindow(first, GW_HWNDPREV);
        if (!before)
            break;
        first = before;
    }
    std::vector<HWND> group { first };
    for (HWND next = GetWindow(first, GW_HWNDNEXT); next && !(GetWindowLong(next, GWL_STYLE) & WS_GROUP);
         next = GetWindow(next, GW_HWNDNEXT))
        group.push_back(next);
    return group;
}

// The automatic styles change the check before the parent hears of the
// click, so that its handler reads the new one; an automatic radio button
// clears the other radio buttons of its group.
void click(HWND window, Button& state)
{
    switch (typeOf(window)) {
    case BS_GROUPBOX:
        return;
    case BS_AUTOCHECKBOX:
        setCheck(window, state, state.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        break;
    case BS_AUTO3STATE: {
        constexpr UINT kNext[] = { BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED };
        setCheck(window, state, kNext[state.check]);
        break;
    }
    case BS_AUTORADIOBUTTON:
        setCheck(window, state, BST_CHECKED);
        for (HWND other : groupOf(window)) {
            if (other != window && (SendMessage(other, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
                SendMessage(other, BM_SETCHECK, BST_UNCHECKED, 0);
        }
        break;
    default:
        break;
    }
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
        setCheck(window, *state, check);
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
        click(window, *state);
        return 0;
    case WM_NCHITTEST:
        // A group box lets the mouse through to the controls it surrounds.
        if (typeOf(window) == BS_GROUPBOX)
            return HTTRANSPARENT;
        return DefWindowProc(window, message, wParam, lParam);
    case WM_GETDLGCODE: {
        DWORD type = typeOf(window);
        if (type == BS_GROUPBOX)
            return DLGC_STATIC;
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
        if (typeOf(window) == BS_GROUPBOX)
            return 0;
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
            click(window, *state);
        return 0;
    }
    case WM_CAPTURECHANGED:
        if (state->tracking) {
            state->tracking = false;
            setPushed(window, *state, false);
        }
        return 0;
    case WM_KEYDOWN:
        if (wParam == WPARAM(VK_SPACE) && !state->tracking && typeOf(window) != BS_GROUPBOX) {
            state->keyHeld = true;
            setPushed(window, *state, true);
        }
        return 0;
    case WM_KEYUP:
        if (wParam == WPARAM(VK_SPACE) && state->keyHeld) {
            state->keyHeld = false;
            setPushed(window, *state, false);
            click(window, *state);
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
