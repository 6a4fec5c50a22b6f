// "ComboBox": a selection field over a list, of three kinds. A simple combo
// box shows an "Edit" child and, below it, its "ComboLBox" list as a second
// child; a drop-down combo box has the "Edit" child and drops its list as a
// pop-up; a drop-down list has no edit and shows the selected item itself.
// The items live in the list (the CB_ messages are its LB_ messages); the
// combo box keeps the field's height, the dropped list's height (what a
// caller sizes the window to), the dropped width and the extended UI flag.
// While the list is dropped the combo box holds the mouse: a click on an
// item chooses it (CBN_SELENDOK), a click elsewhere, Escape, losing the
// focus or WM_CANCELMODE gives it up (CBN_SELENDCANCEL); either way
// CBN_CLOSEUP follows.
#include "control.hpp"

#include <algorithm>

namespace tw::controls {

namespace {

// Both ids are only given out when the children are created; WM_COMMAND tells the children apart
// by window handle, not by id.
constexpr int kEditId = 1001;
constexpr int kListId = 1000;

// One per window, made in WM_NCCREATE and dropped in WM_NCDESTROY. The items and the current
// selection are not kept here: they are asked of the list each time, so there is no second copy to
// keep in step.
struct Combo {
    // Null for a drop-down list, and the code tests it to tell whether the field is typed in or
    // painted by paint().
    HWND edit { nullptr };
    // Null until create() has run and again after WM_DESTROY; toList() answers CB_ERR in both
    // cases.
    HWND list { nullptr };
    WNDPROC editProc { nullptr };  // the edit's own procedure, under ours
    // Set only once the list is on the screen, and cleared by closeUp() before anything else,
    // which is what stops a nested call from closing twice.
    bool dropped { false };
    bool tracking { false };       // the button that dropped the list is still down
    // With it set F4 is left alone and a plain Down opens the list instead of moving the
    // selection.
    bool extendedUI { false };
    // True while the focus is anywhere in the combo box, its edit or its list, so that moves among
    // them do not reach the parent as CBN_SETFOCUS or CBN_KILLFOCUS.
    bool focused { false };
    // A minimum, not the real width: 0 leaves the dropped list as wide as the window.
    int droppedWidth { 0 };
    int dropHeight { 0 };          // the window's height as its caller gave it
    // Height of the field's text line without the edges: the font's height plus 2, or what
    // CB_SETITEMHEIGHT gave for index -1.
    int fieldItemHeight { 0 };
    int chosen { -1 };             // the selection when the list dropped
    bool showing { false };        // the field takes the selection's text
    bool listScrolls { false };    // made with WS_VSCROLL, which is the list's
    HFONT font { nullptr };
};

// The table is allocated on first use and never deleted, so no destructor takes it away while
// windows are still being destroyed at exit.
StateTable<Combo>& combos()
{
    static auto* table = new StateTable<Combo>;
    return *table;
}

DWORD kindOf(HWND window)
{
    // The kinds are values in a masked field, not separate bits: CBS_SIMPLE is 1, CBS_DROPDOWN 2
    // and CBS_DROPDOWNLIST 3. Compare the masked value, since testing for the bit 2 alone would
    // also match a drop-down list.
    return DWORD(GetWindowLong(window, GWL_STYLE)) & CBS_TYPEMASK;
}

bool dropsDown(HWND window)
{
    return kindOf(window) != CBS_SIMPLE;
}

// The 6 is a 2-pixel sunken edge and 1 pixel of space, above and below. An item height of 18 gives
// a field of 24.
int fieldHeight(const Combo& c)
{
    return c.fieldItemHeight + 6;
}

int buttonWidth()
{
    return GetSystemMetrics(SM_CXVSCROLL);
}

RECT clientOf(HWND window)
{
    RECT r {};
    GetClientRect(window, &r);
    return r;
}

// The button sits inside the field's 2-pixel edge. With a client width of 100, a scroll bar width
// of 16 and a field of 24 it is the rectangle 82, 2, 98, 22. It is worked out for a simple combo
// box too, so callers check the kind first.
RECT buttonRect(HWND window, const Combo& c)
{
    RECT client = clientOf(window);
    return RECT { client.right - 2 - buttonWidth(), 2, client.right - 2, fieldHeight(c) - 2 };
}

// Both CB_ERR and LB_ERR are -1, so the list's answers can be returned as the combo box's own
// without translation.
LRESULT toList(const Combo& c, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return c.list ? SendMessage(c.list, message, wParam, lParam) : CB_ERR;
}

// Gives -1 when nothing is selected and also when there is no list; callers test for a negative
// index before using it.
int selection(const Combo& c)
{
    return int(toList(c, LB_GETCURSEL));
}

std::string itemText(const Combo& c, int index)
{
    LRESULT length = toList(c, LB_GETTEXTLEN, WPARAM(index));
    if (length < 0)
        return std::string();
    // LB_GETTEXTLEN does not count the terminating zero but LB_GETTEXT writes it, so the buffer
    // has one byte more and is cut back afterwards.
    std::string text(std::size_t(length) + 1, '\0');
    toList(c, LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::size_t(length));
    return text;
}

void tell(HWND window, UINT code)
{
    notifyParent(window, code);
}

// The field shows the selection: the edit takes its text, all selected.
// That is not the user's editing: the edit's notifications are not passed on.
void showSelection(HWND window, Combo& c)
{
    int index = selection(c);
    if (c.edit) {
        std::string text = index >= 0 ? itemText(c, index) : std::string();
        // SetWindowText makes the edit send its change notifications before it returns; WM_COMMAND
        // drops them while this flag is up, so the parent gets no CBN_EDITCHANGE for a selection
        // made in the list.
        c.showing = true;
        SetWindowText(c.edit, text.c_str());
        SendMessage(c.edit, EM_SETSEL, 0, -1);
        c.showing = false;
    }
    InvalidateRect(window, nullptr, TRUE);
}

// The user picked an item: the list and the field follow, and the parent is
// told when the selection changed.
void pick(HWND window, Combo& c, int index)
{
    // Read before LB_SETCURSEL, or there would be nothing to compare with. An index out of range
    // changes nothing and tells nobody, which is how Down on the last item and End in an empty
    // list come to rest.
    int before = selection(c);
    if (index < 0 || index >= int(toList(c, LB_GETCOUNT)))
        return;
    toList(c, LB_SETCURSEL, WPARAM(index));
    showSelection(window, c);
    if (before != index)
        tell(window, CBN_SELCHANGE);
}

// Places the children inside the current client area. For a drop-down with a client width of 100,
// a 16-pixel button and a field of 24, the edit starts at 2, 2 and is 80 by 20, ending where the
// button begins. A simple combo box gives its list all that is left below the field; the sizes are
// held at zero or more for a window too small for them.
void layout(HWND window, Combo& c)
{
    RECT client = clientOf(window);
    int field = fieldHeight(c);
    int editRight = dropsDown(window) ? client.right - 2 - buttonWidth() : client.right - 2;
    if (c.edit)
        MoveWindow(c.edit, 2, 2, std::max<int>(0, editRight - 2), std::max(0, field - 4), TRUE);
    if (!dropsDown(window) && c.list)
        MoveWindow(c.list, 0, field, client.right, std::max<LONG>(0, client.bottom - field), TRUE);
}

// --- Dropping the list ------------------------------------------------------------------------

RECT droppedRect(HWND window, const Combo& c)
{
    RECT screen {};
    GetWindowRect(window, &screen);
    int width = std::max<int>(screen.right - screen.left, c.droppedWidth);
    int height = std::max(c.dropHeight, fieldHeight(c) + int(toList(c, LB_GETITEMHEIGHT, 0)) + 2);
    return RECT { screen.left, screen.top, screen.left + width, screen.top + height };
}

// Opens the list; nothing happens for a simple combo box or a list already dropped. The steps go
// from telling the parent, through measuring and showing, to taking the mouse, because the
// parent's answer can change everything measured after it.
void drop(HWND window, Combo& c)
{
    if (c.dropped || !dropsDown(window) || !c.list)
        return;
    // The parent may size the window now: its height is the dropped height.
    tell(window, CBN_DROPDOWN);
    // The parent's handler runs inside tell() and may have destroyed the combo box, and its state
    // with it; c must not be touched then.
    if (!IsWindow(window))
        return;
    // Taken after CBN_DROPDOWN, since a parent may fill the list or change the selection in that
    // handler. closeUp() compares with this value and restores it on a cancel.
    c.chosen = selection(c);
    RECT area = droppedRect(window, c);
    // The list starts right under the field and takes the rest of the dropped height: 120 with a
    // field of 24 leaves it 96. SWP_NOACTIVATE matters, because activating the pop-up would take
    // the focus away, and losing the focus closes the list.
    SetWindowPos(c.list, HWND_TOPMOST, area.left, area.top + fieldHeight(c), area.right - area.left,
                 area.bottom - area.top - fieldHeight(c), SWP_SHOWWINDOW | SWP_NOACTIVATE);
    if (c.chosen >= 0)
        toList(c, LB_SETTOPINDEX, WPARAM(c.chosen));
    c.dropped = true;
    // With the capture held, clicks and moves over the list arrive at the combo box in its own
    // client coordinates; inList() turns them into the list's.
    SetCapture(window);
    InvalidateRect(window, nullptr, TRUE);
}

// Closes the list and reports the outcome. Accepting keeps the list's selection, copies it to the
// field and sends CBN_SELCHANGE only if it differs from the one at dropping; cancelling puts that
// earlier one back.
void closeUp(HWND window, Combo& c, bool accept)
{
    if (!c.dropped)
        return;
    // Must come before ReleaseCapture: that call sends WM_CAPTURECHANGED back to this window,
    // whose handler would otherwise call closeUp() again as a cancel and undo an accepted choice.
    c.dropped = false;
    c.tracking = false;
    ShowWindow(c.list, SW_HIDE);
    if (GetCapture() == window)
        ReleaseCapture();
    if (accept) {
        int now = selection(c);
        showSelection(window, c);
        if (now != c.chosen)
            tell(window, CBN_SELCHANGE);
        tell(window, CBN_SELENDOK);
    } else {
        // What was only pointed at goes back.
        toList(c, LB_SETCURSEL, WPARAM(c.chosen));
        tell(window, CBN_SELENDCANCEL);
    }
    InvalidateRect(window, nullptr, TRUE);
    // The notifications above may have led the parent to destroy the window, so it is checked
    // before the last one.
    if (IsWindow(window))
        tell(window, CBN_CLOSEUP);
}

// Where a point of the combo box's client area lies in the dropped list.
bool inList(HWND window, const Combo& c, POINT p, POINT& inside)
{
    if (!c.dropped)
        return false;
    ClientToScreen(window, &p);
    RECT client = clientOf(c.list);
    inside = p;
    ScreenToClient(c.list, &inside);
    return PtInRect(&client, inside) != 0;
}

int itemAt(const Combo& c, POINT inside)
{
    LRESULT hit = toList(c, LB_ITEMFROMPOINT, 0, MAKELPARAM(inside.x, inside.y));
    // LB_ITEMFROMPOINT answers with the nearest item and puts a nonzero high word when the point
    // is not on one; without that test the empty space under the last item would choose it.
    return HIWORD(hit) ? -1 : int(LOWORD(hit));
}

// --- Keys, from the combo box or its edit ----------------------------------------------------

bool key(HWND window, Combo& c, int vk)
{
    bool alt = GetKeyState(VK_MENU) < 0;
    switch (vk) {
    case VK_F4:
        if (c.extendedUI)
            return false;
        if (c.dropped)
            closeUp(window, c, true);
        else
            drop(window, c);
        return true;
    case VK_UP:
    case VK_DOWN:
        if (alt) {
            if (c.dropped)
                closeUp(window, c, true);
            else
                drop(window, c);
            return true;
        }
        if (vk == VK_DOWN && c.extendedUI && !c.dropped && dropsDown(window)) {
            drop(window, c);
            return true;
        }
        // Dropped, the keys only point at an item, as the mouse does.
        if (c.dropped) {
            int count = int(toList(c, LB_GETCOUNT));
            // The clamp keeps the pointer within the list: with 5 items and item 4 selected, Down
            // gives 5 and is brought back to 4. The inner max keeps the upper bound from falling
            // below the lower one in an empty list, where std::clamp would be undefined.
            int next = std::clamp(selection(c) + (vk == VK_DOWN ? 1 : -1), 0, std::max(0, count - 1));
            if (count > 0)
                toList(c, LB_SETCURSEL, WPARAM(next));
            return true;
        }
        // With nothing selected either arrow goes to item 0: Up gives -2 and Down 0, and max makes
        // both 0. Past the last item pick() refuses the index.
        pick(window, c, std::max(0, selection(c) + (vk == VK_DOWN ? 1 : -1)));
        return true;
    case VK_HOME:
    case VK_END:
        // With an edit these keys move its caret, so they are left to it.
        if (c.edit)
            return false;
        pick(window, c, vk == VK_HOME ? 0 : int(toList(c, LB_GETCOUNT)) - 1);
        return true;
    case VK_RETURN:
        if (!c.dropped)
            return false;
        closeUp(window, c, true);
        return true;
    case VK_ESCAPE:
        if (!c.dropped)
            return false;
        closeUp(window, c, false);
        return true;
    default:
        return false;
    }
}

// Focus comes to the combo box or its edit, or leaves both.
void focusChanged(HWND window, Combo& c, bool gained, HWND other)
{
    // A null other has to be ruled out first: in a drop-down list c.edit is null as well, and the
    // two would compare equal, so that losing the focus to no window would pass for staying
    // inside.
    bool inside = other && (other == window || other == c.edit || other == c.list);
    if (gained && !c.focused) {
        c.focused = true;
        InvalidateRect(window, nullptr, TRUE);
        tell(window, CBN_SETFOCUS);
    } else if (!gained && c.focused && !inside) {
        c.focused = false;
        // An open list is given up before CBN_KILLFOCUS, so the parent hears CBN_SELENDCANCEL and
        // CBN_CLOSEUP while it still counts the combo box as focused.
        closeUp(window, c, false);
        InvalidateRect(window, nullptr, TRUE);
        tell(window, CBN_KILLFOCUS);
    }
}

// Stands in front of the edit's own procedure so that the combo box sees keys and focus changes
// first. The state is found through the edit's parent; until create() has stored the former
// procedure, messages go to DefWindowProc.
LRESULT CALLBACK comboEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND window = GetParent(edit);
    Combo* c = combos().find(window);
    if (!c || !c->editProc)
        return DefWindowProc(edit, message, wParam, lParam);
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (key(window, *c, int(wParam)))
            return 0;
        break;
    case WM_CHAR:
        if ((wParam == '\r' || wParam == 27) && c->dropped)
            return 0;
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        // The edit handles the focus itself before the parent is told, so a parent that acts on
        // the notification finds the edit already settled.
        LRESULT done = CallWindowProc(c->editProc, edit, message, wParam, lParam);
        focusChanged(window, *c, message == WM_SETFOCUS, reinterpret_cast<HWND>(wParam));
        return done;
    }
    default:
        break;
    }
    return CallWindowProc(c->editProc, edit, message, wParam, lParam);
}

// --- Painting -------------------------------------------------------------------------------

void paint(HWND window, Combo& c, HDC dc)
{
    RECT client = clientOf(window);
    bool enabled = IsWindowEnabled(window);
    HBRUSH parentBrush = askColour(window, dc, WM_CTLCOLORSTATIC);
    FillRect(dc, &client, parentBrush);
    RECT field { 0, 0, client.right, fieldHeight(c) };
    // sunken() also shrinks field by 2 on each side, and everything below uses the inner
    // rectangle.
    sunken(dc, field);
    HBRUSH fieldBrush = askColour(window, dc, WM_CTLCOLOREDIT);
    FillRect(dc, &field, enabled ? fieldBrush : reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_3DFACE + 1)));
    if (dropsDown(window)) {
        RECT button = buttonRect(window, c);
        fillSys(dc, button, COLOR_3DFACE);
        RECT glyph = button;
        // The button looks pressed only while the mouse button that dropped the list is still
        // held; the arrow then moves one pixel right and down with it.
        if (c.dropped && c.tracking) {
            edgeSys(dc, button, COLOR_3DSHADOW, COLOR_3DSHADOW);
            OffsetRect(&glyph, 1, 1);
        } else {
            raised(dc, button);
        }
        arrow(dc, glyph, 1, enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    }
    if (c.edit)
        return;
    // A drop-down list shows its selection, marked while it has the focus.
    RECT item { field.left + 1, field.top + 1, field.right - buttonWidth() - 1, field.bottom - 1 };
    int index = selection(c);
    bool marked = c.focused && !c.dropped;
    if (marked)
        fillSys(dc, item, COLOR_HIGHLIGHT);
    HGDIOBJ previous = SelectObject(dc, fontOr(c.font));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(!enabled ? COLOR_GRAYTEXT : marked ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    if (index >= 0) {
        std::string text = itemText(c, index);
        RECT area { item.left + 2, item.top, item.right, item.bottom };
        DrawText(dc, text.c_str(), int(text.size()), &area, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    SelectObject(dc, previous);
    if (marked)
        DrawFocusRect(dc, &item);
}

// --- Creation -------------------------------------------------------------------------------

void create(HWND window, Combo& c, const CREATESTRUCT& made)
{
    DWORD style = DWORD(made.style);
    c.fieldItemHeight = int(fontCell(nullptr).cy) + 2;
    c.dropHeight = made.cy;
    HINSTANCE instance = made.hInstance;
    // The edit comes first among the children, the list (of a simple combo
    // box) after it.
    if ((style & CBS_TYPEMASK) != CBS_DROPDOWNLIST) {
        DWORD editStyle = WS_CHILD | WS_VISIBLE | ((style & CBS_AUTOHSCROLL) ? ES_AUTOHSCROLL : 0);
        // The window name may be a small number in place of a pointer, which must not be read as
        // text; the edit then starts empty.
        c.edit = CreateWindowEx(0, "Edit", made.lpszName && !IS_INTRESOURCE(made.lpszName) ? made.lpszName : "",
                                editStyle, 0, 0, 0, 0, window, reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(kEditId)),
                                instance, nullptr);
        if (c.edit)
            c.editProc = reinterpret_cast<WNDPROC>(SetWindowLong(c.edit, GWL_WNDPROC, reinterpret_cast<LONG>(comboEditProc)));
    }
    // LBS_NOTIFY is needed for the WM_COMMAND handler to hear of clicks in a simple combo box's
    // list. LBS_NOINTEGRALHEIGHT keeps the list at exactly the height it is given instead of
    // rounding down to whole items.
    DWORD listStyle = WS_BORDER | (c.listScrolls ? WS_VSCROLL : 0) | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | ((style & CBS_SORT) ? LBS_SORT : 0);
    if ((style & CBS_TYPEMASK) == CBS_SIMPLE) {
        c.list = CreateWindowEx(0, "ComboLBox", "", WS_CHILD | WS_VISIBLE | listStyle, 0, 0, 0, 0, window,
                                reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(kListId)), instance, window);
    } else {
        // A pop-up and not a child, so the list can reach beyond the combo box and its parent. The
        // combo box is its owner, and WM_DESTROY destroys it by hand.
        c.list = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "ComboLBox", "", WS_POPUP | listStyle, 0, 0, 0, 0,
                                window, nullptr, instance, window);
    }
}

// The combo box's text is the edit's if there is one, otherwise the selected item's, or empty when
// nothing is selected.
LRESULT textMessage(HWND window, Combo& c, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (c.edit)
        return SendMessage(c.edit, message, wParam, lParam);
    int index = selection(c);
    std::string text = index >= 0 ? itemText(c, index) : std::string();
    switch (message) {
    case WM_GETTEXTLENGTH:
        return LRESULT(text.size());
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<LPSTR>(lParam);
        if (!buffer || !wParam)
            return 0;
        // One byte of the buffer is kept for the terminating zero: "Monday" into a buffer of 4
        // gives "Mon" and returns 3. The test for a zero size above keeps wParam - 1 from wrapping
        // round.
        std::size_t copied = std::min<std::size_t>(text.size(), wParam - 1);
        std::copy_n(text.data(), copied, buffer);
        buffer[copied] = '\0';
        return LRESULT(copied);
    }
    default: {
        // A drop-down list can only show one of its items.
        LRESULT found = toList(c, LB_FINDSTRINGEXACT, WPARAM(-1), lParam);
        if (found < 0)
            return CB_ERR;
        toList(c, LB_SETCURSEL, WPARAM(found));
        InvalidateRect(window, nullptr, TRUE);
        return TRUE;
    }
    }
}

// An item message of the list, passed on to the combo box's parent as the
// combo box's own.
LRESULT forwardItem(HWND window, UINT message, LPARAM lParam)
{
    HWND parent = GetParent(window);
    if (!parent || !lParam)
        return 0;
    UINT id = UINT(GetDlgCtrlID(window));
    switch (message) {
    case WM_DELETEITEM: {
        DELETEITEMSTRUCT item = *reinterpret_cast<DELETEITEMSTRUCT*>(lParam);
        item.CtlType = ODT_COMBOBOX;
        item.CtlID = id;
        item.hwndItem = window;
        return SendMessage(parent, message, WPARAM(id), reinterpret_cast<LPARAM>(&item));
    }
    case WM_COMPAREITEM: {
        COMPAREITEMSTRUCT item = *reinterpret_cast<COMPAREITEMSTRUCT*>(lParam);
        item.CtlType = ODT_COMBOBOX;
        item.CtlID = id;
        item.hwndItem = window;
        return SendMessage(parent, message, WPARAM(id), reinterpret_cast<LPARAM>(&item));
    }
    default:
        return 0;
    }
}

} // namespace

// Messages that come before WM_NCCREATE or after WM_NCDESTROY find no state and get the default
// treatment.
LRESULT CALLBACK comboBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        // The vertical bar is the list's, which shows it while its items
        // overflow; the combo box's own window has none beside its field.
        Combo* made = combos().make(window);
        DWORD style = DWORD(GetWindowLong(window, GWL_STYLE));
        made->listScrolls = (style & WS_VSCROLL) != 0;
        SetWindowLong(window, GWL_STYLE, LONG(style & ~WS_VSCROLL));
    }
    Combo* state = combos().find(window);
    if (!state)
        return DefWindowProc(window, message, wParam, lParam);
    Combo& c = *state;
    switch (message) {
    case WM_NCDESTROY:
        combos().drop(window);
        return DefWindowProc(window, message, wParam, lParam);
    case WM_CREATE: {
        auto* made = reinterpret_cast<CREATESTRUCT*>(lParam);
        if (!made)
            return -1;
        // The SetWindowPos below passes through WM_WINDOWPOSCHANGING, which splits the height the
        // caller asked for: a drop-down made 120 high with a field of 24 becomes 24 high and keeps
        // 120 as its dropped height. A simple combo box keeps the full height, and as an unchanged
        // size brings no WM_SIZE, layout() is called directly.
        create(window, c, *made);
        if (!c.list)
            return -1;
        RECT outer {};
        GetWindowRect(window, &outer);
        SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, made->cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        layout(window, c);
        return 0;
    }
    case WM_DESTROY:
        if (c.list && dropsDown(window))
            DestroyWindow(c.list);
        // The state lives on until WM_NCDESTROY, so messages may still come; with the handle
        // cleared, toList() answers them without reaching a destroyed window.
        c.list = nullptr;
        return 0;
    case WM_WINDOWPOSCHANGING: {
        // A drop-down's window is as high as its field; the height it is
        // given is the dropped list's.
        auto* position = reinterpret_cast<WINDOWPOS*>(lParam);
        // With SWP_NOSIZE the cy in the structure means nothing and must not replace the dropped
        // height.
        if (position && dropsDown(window) && !(position->flags & SWP_NOSIZE)) {
            c.dropHeight = position->cy;
            position->cy = fieldHeight(c);
        }
        return DefWindowProc(window, message, wParam, lParam);
    }
    case WM_SIZE:
        layout(window, c);
        return 0;
    case CB_ADDSTRING:
        return toList(c, LB_ADDSTRING, wParam, lParam);
    case CB_INSERTSTRING:
        return toList(c, LB_INSERTSTRING, wParam, lParam);
    case CB_DELETESTRING: {
        // Asked before the deletion, which changes the list's selection. The test for a negative
        // index is needed because selection() is -1 when nothing is selected and would match an
        // index of -1.
        bool wasSelected = int(wParam) >= 0 && int(wParam) == selection(c);
        LRESULT left = toList(c, LB_DELETESTRING, wParam, lParam);
        if (wasSelected)
            showSelection(window, c);
        return left;
    }
    case CB_RESETCONTENT:
        toList(c, LB_RESETCONTENT);
        showSelection(window, c);
        return CB_OKAY;
    case CB_GETCOUNT:
        return toList(c, LB_GETCOUNT);
    case CB_GETLBTEXT:
        return toList(c, LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN:
        return toList(c, LB_GETTEXTLEN, wParam, lParam);
    case CB_FINDSTRING:
        return toList(c, LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT:
        return toList(c, LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_GETITEMDATA:
        return toList(c, LB_GETITEMDATA, wParam, lParam);
    case CB_SETITEMDATA:
        return toList(c, LB_SETITEMDATA, wParam, lParam);
    case CB_GETCURSEL:
        return selection(c);
    // A selection set by the program updates the field but sends no CBN_SELCHANGE; only the user's
    // choices are notified.
    case CB_SETCURSEL: {
        LRESULT answer = toList(c, LB_SETCURSEL, wParam);
        showSelection(window, c);
        return answer;
    }
    case CB_SELECTSTRING: {
        LRESULT found = toList(c, LB_SELECTSTRING, wParam, lParam);
        if (found >= 0)
            showSelection(window, c);
        return found;
    }
    case CB_GETITEMHEIGHT:
        if (int(wParam) == -1)
            return c.fieldItemHeight;
        return toList(c, LB_GETITEMHEIGHT, wParam);
    case CB_SETITEMHEIGHT: {
        int height = LOWORD(lParam);
        if (int(wParam) != -1)
            return toList(c, LB_SETITEMHEIGHT, wParam, lParam);
        if (height <= 0 || height > 255)
            return CB_ERR;
        c.fieldItemHeight = height;
        if (dropsDown(window)) {
            RECT outer {};
            GetWindowRect(window, &outer);
            // The height passed is the dropped one, not the window's present one:
            // WM_WINDOWPOSCHANGING takes whatever comes in as the new dropped height, so passing
            // 24 here would shrink the list to a single item.
            SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, c.dropHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        layout(window, c);
        InvalidateRect(window, nullptr, TRUE);
        return CB_OKAY;
    }
    case CB_LIMITTEXT:
        if (!c.edit)
            return CB_ERR;
        SendMessage(c.edit, EM_LIMITTEXT, wParam, 0);
        return TRUE;
    case CB_GETEDITSEL:
        if (!c.edit)
            return CB_ERR;
        return SendMessage(c.edit, EM_GETSEL, wParam, lParam);
    case CB_SETEDITSEL:
        if (!c.edit)
            return CB_ERR;
        // The two positions are widened through short to keep their sign, so a high word of 0xFFFF
        // becomes -1, which the edit takes as the end of its text.
        SendMessage(c.edit, EM_SETSEL, WPARAM(short(LOWORD(lParam))), short(HIWORD(lParam)));
        return TRUE;
    case CB_SHOWDROPDOWN:
        if (wParam)
            drop(window, c);
        else
            closeUp(window, c, false);
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return c.dropped;
    case CB_GETDROPPEDCONTROLRECT:
        if (!lParam)
            return CB_ERR;
        *reinterpret_cast<RECT*>(lParam) = droppedRect(window, c);
        return TRUE;
    case CB_SETEXTENDEDUI:
        c.extendedUI = wParam != 0;
        return CB_OKAY;
    case CB_GETEXTENDEDUI:
        return c.extendedUI;
    case CB_SETDROPPEDWIDTH: {
        RECT outer {};
        GetWindowRect(window, &outer);
        c.droppedWidth = int(wParam);
        // The answer is the width in effect, while the field keeps the one asked for. On a window
        // 120 wide, asking for 80 returns 120; if the window later shrinks to 60, the list drops
        // 80 wide.
        return std::max<LRESULT>(LRESULT(wParam), outer.right - outer.left);
    }
    case CB_GETDROPPEDWIDTH: {
        RECT outer {};
        GetWindowRect(window, &outer);
        return std::max<LRESULT>(c.droppedWidth, outer.right - outer.left);
    }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
    case WM_SETTEXT:
        if (message == WM_SETTEXT)
            DefWindowProc(window, message, wParam, lParam);
        return textMessage(window, c, message, wParam, lParam);
    case WM_COMMAND: {
        HWND from = reinterpret_cast<HWND>(lParam);
        UINT code = HIWORD(wParam);
        if (from == c.edit && !c.showing) {
            if (code == EN_CHANGE)
                tell(window, CBN_EDITCHANGE);
            else if (code == EN_UPDATE)
                tell(window, CBN_EDITUPDATE);
            else if (code == EN_ERRSPACE)
                tell(window, CBN_ERRSPACE);
        } else if (from == c.list) {
            if (code == LBN_ERRSPACE)
                tell(window, CBN_ERRSPACE);
            else if (code == LBN_SELCHANGE && !c.dropped) {
                // A click in a simple combo box's list.
                showSelection(window, c);
                tell(window, CBN_SELCHANGE);
            } else if (code == LBN_DBLCLK && !dropsDown(window)) {
                tell(window, CBN_DBLCLK);
            } else if (code == LBN_SETFOCUS) {
                focusChanged(window, c, true, nullptr);
            } else if (code == LBN_KILLFOCUS && GetFocus() != window && GetFocus() != c.edit) {
                focusChanged(window, c, false, GetFocus());
            }
        }
        return 0;
    }
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
        return forwardItem(window, message, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // The cast to short keeps the sign: with the mouse captured, points left of or above the
        // window arrive as negative numbers.
        POINT p { short(LOWORD(lParam)), short(HIWORD(lParam)) };
        if (c.dropped) {
            POINT inside {};
            RECT button = buttonRect(window, c);
            if (inList(window, c, p, inside)) {
                // A press on the list chooses nothing yet; it arms the release, which picks the
                // item then under the mouse.
                c.tracking = true;
                return 0;
            }
            closeUp(window, c, false);
            // The press that closed the list is used up here, so that clicking the button of an
            // open list does not drop it again at once.
            if (PtInRect(&button, p) || kindOf(window) == CBS_DROPDOWNLIST)
                return 0;
            break;
        }
        SetFocus(c.edit ? c.edit : window);
        RECT button = buttonRect(window, c);
        if (kindOf(window) == CBS_DROPDOWNLIST || (kindOf(window) == CBS_DROPDOWN && PtInRect(&button, p))) {
            drop(window, c);
            // Set after drop() so that the same press can be dragged onto an item and released
            // there to choose it; the repaint shows the button pressed.
            c.tracking = true;
            InvalidateRect(window, nullptr, TRUE);
        }
        return 0;
    }
    case WM_MOUSEMOVE: {
        POINT inside {};
        if (c.dropped && inList(window, c, POINT { short(LOWORD(lParam)), short(HIWORD(lParam)) }, inside)) {
            int index = itemAt(c, inside);
            // Only a change of item is sent on, and the list alone is moved: showSelection() waits
            // until the choice is accepted.
            if (index >= 0 && index != selection(c))
                toList(c, LB_SETCURSEL, WPARAM(index));
        }
        return 0;
    }
    case WM_LBUTTONUP: {
        if (!c.dropped)
            return 0;
        POINT inside {};
        bool overList = inList(window, c, POINT { short(LOWORD(lParam)), short(HIWORD(lParam)) }, inside);
        int index = overList ? itemAt(c, inside) : -1;
        if (c.tracking && index >= 0) {
            toList(c, LB_SETCURSEL, WPARAM(index));
            closeUp(window, c, true);
            return 0;
        }
        // The release of the press that dropped the list leaves it open.
        c.tracking = false;
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    }
    case WM_CAPTURECHANGED:
        // Another window has taken the mouse, so clicks outside the list would no longer be seen,
        // and the list is given up.
        if (c.dropped && reinterpret_cast<HWND>(lParam) != window)
            closeUp(window, c, false);
        return 0;
    case WM_CANCELMODE:
        closeUp(window, c, false);
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (key(window, c, int(wParam)))
            return 0;
        return DefWindowProc(window, message, wParam, lParam);
    case WM_CHAR:
        // Characters below 32, such as Enter and Escape, are not searched for.
        if (!c.edit && wParam >= 32) {
            // Typing in a drop-down list goes to the next item of that letter.
            int before = selection(c);
            toList(c, WM_CHAR, wParam, lParam);
            if (selection(c) != before) {
                showSelection(window, c);
                tell(window, CBN_SELCHANGE);
            }
        }
        return 0;
    case WM_SETFOCUS:
        // The focus belongs in the edit when there is one; its own WM_SETFOCUS, seen by
        // comboEditProc, then does the notifying. For the same reason WM_KILLFOCUS below does
        // nothing when there is an edit.
        if (c.edit) {
            SetFocus(c.edit);
            return 0;
        }
        focusChanged(window, c, true, reinterpret_cast<HWND>(wParam));
        return 0;
    case WM_KILLFOCUS:
        if (!c.edit)
            focusChanged(window, c, false, reinterpret_cast<HWND>(wParam));
        return 0;
    case WM_GETDLGCODE:
        // Without this a dialog would use the arrow keys to move between its controls.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_ENABLE:
        if (c.edit)
            EnableWindow(c.edit, BOOL(wParam));
        if (c.list && !dropsDown(window))
            EnableWindow(c.list, BOOL(wParam));
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_SETFONT:
        c.font = reinterpret_cast<HFONT>(wParam);
        // A new font sets the field's height afresh, replacing one given by CB_SETITEMHEIGHT. The
        // font handle is only kept, never deleted here.
        c.fieldItemHeight = int(fontCell(c.font).cy) + 2;
        if (c.edit)
            SendMessage(c.edit, WM_SETFONT, wParam, lParam);
        toList(c, WM_SETFONT, wParam, lParam);
        if (dropsDown(window)) {
            RECT outer {};
            GetWindowRect(window, &outer);
            SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, c.dropHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        layout(window, c);
        if (LOWORD(lParam))
            InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(c.font);
    case WM_ERASEBKGND:
        // paint() fills the whole client area itself, so erasing first would only flicker.
        return 1;
    case WM_PAINT: {
        PaintContext context(window, wParam);
        if (context.dc())
            paint(window, c, context.dc());
        return 0;
    }
    default:
        break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

} // namespace tw::controls
