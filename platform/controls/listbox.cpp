// "ListBox" (and "ComboLBox", a combo box's list): items with their text or,
// owner-drawn without strings, only their data; one selection or many (with
// an anchor and a caret for the extended selection); fixed or variable item
// heights measured by the owner; several columns; the window's scroll bars;
// and the keyboard and mouse. Owner-drawn items are drawn by the owner with
// WM_DRAWITEM, told what changed (ODA_SELECT, ODA_FOCUS) or to draw all;
// each item removed is told with WM_DELETEITEM. Every index a message names
// is checked: a wrong one answers LB_ERR and touches nothing.
#include "control.hpp"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace tw::controls {

namespace {

// The selected flag counts only in lists that allow several selections; a single-selection list
// keeps its choice in List::current and leaves the flag alone. isSelected picks between the two.
struct Item {
    std::string text;
    ULONG_PTR data { 0 };
    bool selected { false };
    UINT height { 0 };  // variable heights only
};

// State of one list window, made at WM_NCCREATE and dropped at WM_NCDESTROY. caret and anchor name
// an item while the list has one and are 0 when it is empty; insert and removeAt shift them so
// that they stay with their items.
struct List {
    std::vector<Item> items;
    HWND owner { nullptr };  // who is told and asked: the parent, or the combo box
    int current { -1 };      // the selection of a single-selection list
    // The item that has the focus, from which the keys move.
    int caret { 0 };
    // The fixed end of a range picked with Shift or by dragging; goTo moves only the caret while
    // the range is being stretched.
    int anchor { 0 };
    // Index of the first item shown, not a pixel offset. It stays at or below highestTop, which is
    // worked out anew when items go or the window changes size.
    int top { 0 };
    // The height of every item in a fixed list. With variable heights it is the value an item
    // starts with before the owner is asked. It is kept at 1 or more, because WM_CREATE divides by
    // it.
    UINT itemHeight { 0 };
    int columnWidth { 0 };
    // The scrollable width in pixels, set by LB_SETHORIZONTALEXTENT; scrollX is how far the items
    // are shifted left within it.
    int extent { 0 };
    int scrollX { 0 };
    HFONT font { nullptr };
    bool focused { false };
    // The left button went down here and the capture is still held, so moves of the mouse drag the
    // selection.
    bool tracking { false };
    // Made with WS_VSCROLL (in one column): the bar shows while the items
    // overflow, and always with LBS_DISABLENOSCROLL.
    bool verticalBar { false };
    // Cleared by WM_SETREDRAW: the bar's range still follows the items, but
    // the bar is not drawn (it could not be seen) on every change.
    bool redraw { true };
};

// The table is made on first use and never destroyed, so a message that comes while static objects
// are torn down still finds it.
StateTable<List>& lists()
{
    static auto* table = new StateTable<List>;
    return *table;
}

DWORD styleOf(HWND window)
{
    return DWORD(GetWindowLong(window, GWL_STYLE));
}

bool ownerDrawn(DWORD style)
{
    return (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

// Several columns rule variable heights out: each column needs the same number of rows, so such a
// list uses the one itemHeight even with LBS_OWNERDRAWVARIABLE.
bool variable(DWORD style)
{
    return (style & LBS_OWNERDRAWVARIABLE) != 0 && !(style & LBS_MULTICOLUMN);
}

// Decides what the value passed with a new item means: a pointer to text that is copied, or a
// plain number kept as the item's data. Finding, sorting and reading items follow the same choice.
bool hasStrings(DWORD style)
{
    return !ownerDrawn(style) || (style & LBS_HASSTRINGS);
}

bool multiSelect(DWORD style)
{
    return (style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

int count(const List& l)
{
    return int(l.items.size());
}

bool valid(const List& l, WPARAM index)
{
    return int(index) >= 0 && int(index) < count(l);
}

bool isSelected(HWND window, const List& l, int i)
{
    return multiSelect(styleOf(window)) ? l.items[std::size_t(i)].selected : i == l.current;
}

// --- Geometry ------------------------------------------------------------------------------

RECT clientOf(HWND window)
{
    RECT r {};
    GetClientRect(window, &r);
    return r;
}

// The index may lie outside the items, as when LB_GETITEMRECT asks for item 0 of an empty list;
// the common height is the answer then.
UINT heightOf(HWND window, const List& l, int i)
{
    if (variable(styleOf(window)) && i >= 0 && i < count(l))
        return l.items[std::size_t(i)].height;
    return l.itemHeight;
}

// Only whole rows count: a client height of 100 with items of 16 gives 6. The result is never
// below 1, even in a window without height, so callers can divide by it.
int rowsPerColumn(HWND window, const List& l)
{
    return std::max(1, int(clientOf(window).bottom) / std::max<int>(1, int(l.itemHeight)));
}

// A width of 0, the state before LB_SETCOLUMNWIDTH, stands for 15 character cells of the list's
// font: with a cell 8 wide, 120 pixels.
int columnWidth(const List& l)
{
    return l.columnWidth > 0 ? l.columnWidth : 15 * int(fontCell(l.font).cx);
}

// Works in client coordinates relative to top, so the rectangle may lie wholly outside the window;
// visibleItem tells whether it can be seen.
RECT itemRect(HWND window, const List& l, int i)
{
    RECT client = clientOf(window);
    DWORD style = styleOf(window);
    if (style & LBS_MULTICOLUMN) {
        int rows = rowsPerColumn(window, l);
        // Items run down a column and then on to the next. With 4 rows and top 4, item 9 is in
        // column 9 / 4 - 4 / 4 = 1, in row 9 % 4 = 1.
        int column = i / rows - l.top / rows;
        int x = column * columnWidth(l);
        int y = (i % rows) * int(l.itemHeight);
        return RECT { x, y, x + columnWidth(l), y + int(l.itemHeight) };
    }
    int y = 0;
    if (variable(style)) {
        // Variable heights have to be added up from top to the item. For an item above top the
        // second loop subtracts instead, which gives a negative y; of the two loops only one runs.
        for (int k = l.top; k < i; ++k)
            y += int(heightOf(window, l, k));
        for (int k = i; k < l.top; ++k)
            y -= int(heightOf(window, l, k));
    } else {
        y = (i - l.top) * int(l.itemHeight);
    }
    // An item is as wide as the window or the extent, whichever is more, so that its background
    // and highlight still reach the right edge after scrolling sideways.
    int width = std::max<int>(client.right, l.extent);
    return RECT { -l.scrollX, y, width - l.scrollX, y + int(heightOf(window, l, i)) };
}

// The items that can be seen whole (at least one), from the top.
int pageSize(HWND window, const List& l)
{
    RECT client = clientOf(window);
    DWORD style = styleOf(window);
    if (style & LBS_MULTICOLUMN)
        return rowsPerColumn(window, l) * std::max(1, int(client.right) / std::max(1, columnWidth(l)));
    if (variable(style)) {
        int used = 0;
        int n = 0;
        // With variable heights the count depends on where the list is scrolled to: heights 20, 30
        // and 40 from top in a client 60 high give 2, as the third would reach 90.
        for (int k = l.top; k < count(l); ++k) {
            used += int(heightOf(window, l, k));
            if (used > client.bottom)
                break;
            ++n;
        }
        return std::max(1, n);
    }
    return std::max(1, int(client.bottom) / std::max<int>(1, int(l.itemHeight)));
}

// The largest top that still fills the window, so the list can't be scrolled past its end. setTop
// clamps to it, and a result above 0 means that the items overflow.
int highestTop(HWND window, const List& l)
{
    DWORD style = styleOf(window);
    if (style & LBS_MULTICOLUMN) {
        int rows = rowsPerColumn(window, l);
        int columns = std::max(1, int(clientOf(window).right) / std::max(1, columnWidth(l)));
        // Whole columns are counted back from the last one. 20 items in 4 rows with 3 columns in
        // view: the last column is 19 / 4 = 4, the first shown 4 - 3 + 1 = 2, so top is 8.
        int last = std::max(0, (count(l) - 1) / rows - columns + 1);
        return last * rows;
    }
    if (variable(style)) {
        int used = 0;
        int k = count(l);
        // Adds heights from the last item upwards while they fit. With 20, 30 and 40 in a client
        // 60 high, only the 40 fits and the answer is item 2.
        while (k > 0 && used + int(heightOf(window, l, k - 1)) <= clientOf(window).bottom)
            used += int(heightOf(window, l, --k));
        // A last item taller than the window leaves k at the item count, which is no index; the
        // last item becomes the top instead.
        return std::min(k, std::max(0, count(l) - 1));
    }
    return std::max(0, count(l) - pageSize(window, l));
}

// Brings the bars in line with the items, top and scrollX. It has to follow each change to the
// number of items, their size, the position or the client area; it changes none of the list's own
// state.
void updateScrollBars(HWND window, const List& l)
{
    DWORD style = styleOf(window);
    if (l.verticalBar) {
        bool show = highestTop(window, l) > 0 || (style & LBS_DISABLENOSCROLL);
        // The maximum is the last index, and the bar's highest position is maximum - page + 1.
        // With 20 items and a page of 5 that is 19 - 5 + 1 = 15, the same as highestTop for a
        // fixed list.
        SCROLLINFO info { sizeof info, SIF_ALL, 0, std::max(0, count(l) - 1), UINT(pageSize(window, l)), l.top, 0 };
        SetScrollInfo(window, SB_VERT, &info, show && l.redraw);
        // WS_VSCROLL tells whether the bar is there now, while verticalBar remembers that the list
        // was made with one. Once the bar is hidden the style alone could no longer say that it
        // may come back.
        if (show != ((style & WS_VSCROLL) != 0)) {
            // The client area changes width: the items are drawn again.
            ShowScrollBar(window, SB_VERT, show);
            InvalidateRect(window, nullptr, TRUE);
        }
        // Read anew, since ShowScrollBar changes the window's style bits.
        style = styleOf(window);
    }
    if (style & WS_HSCROLL) {
        if (style & LBS_MULTICOLUMN) {
            // With several columns the bar counts columns, not items; scrollBy multiplies the
            // thumb by the rows to get back to an item.
            int rows = rowsPerColumn(window, l);
            int columns = std::max(1, int(clientOf(window).right) / std::max(1, columnWidth(l)));
            SCROLLINFO info { sizeof info, SIF_ALL, 0, std::max(0, (count(l) - 1) / rows), UINT(columns), l.top / rows, 0 };
            SetScrollInfo(window, SB_HORZ, &info, l.redraw);
        } else {
            // In one column the horizontal bar counts pixels of the extent.
            SCROLLINFO info { sizeof info, SIF_ALL, 0, std::max(0, l.extent - 1), UINT(clientOf(window).right), l.scrollX, 0 };
            SetScrollInfo(window, SB_HORZ, &info, l.redraw);
        }
    }
}

// Scrolling to an item goes through here: any top may be passed, and it is brought into range.
// When nothing moves, nothing is drawn again.
void setTop(HWND window, List& l, int top)
{
    // A list with several columns scrolls by whole columns, so top is taken back to the first item
    // of its column: 10 with 4 rows becomes 8.
    if (styleOf(window) & LBS_MULTICOLUMN)
        top -= top % rowsPerColumn(window, l);
    top = std::clamp(top, 0, highestTop(window, l));
    if (top == l.top)
        return;
    l.top = top;
    InvalidateRect(window, nullptr, TRUE);
    updateScrollBars(window, l);
}

// Scrolls no more than it takes to have the item in view: an item above becomes the top, one below
// ends up last on the page, and one already on the page moves nothing. An index out of range is
// ignored.
void showItem(HWND window, List& l, int i)
{
    if (i < 0 || i >= count(l))
        return;
    if (i < l.top) {
        setTop(window, l, i);
        return;
    }
    DWORD style = styleOf(window);
    int page = pageSize(window, l);
    if (style & LBS_MULTICOLUMN) {
        int rows = rowsPerColumn(window, l);
        // Makes the item's column the last one shown. Item 13 with 4 rows and a page of 8: 13 / 4
        // - 8 / 4 + 1 = 2, so top becomes 8 and columns 2 and 3 are in view.
        if (i >= l.top + page)
            setTop(window, l, (i / rows - page / rows + 1) * rows);
        return;
    }
    // With variable heights, items are added above the wanted one while they fit. With a fixed
    // height it is arithmetic: item 12 on a page of 5 needs top 8, which shows 8 to 12.
    if (i >= l.top + page) {
        int top = i;
        int used = int(heightOf(window, l, i));
        while (top > 0 && used + int(heightOf(window, l, top - 1)) <= clientOf(window).bottom)
            used += int(heightOf(window, l, --top));
        setTop(window, l, variable(style) ? top : i - page + 1);
    }
}

// Answers an index even when the point lies on no item, so a drag that leaves the items still has
// a target. Callers that need a real hit must look at outside, which is cleared only when an
// item's rectangle holds the point. An empty list answers 0 with outside set.
int itemAt(HWND window, const List& l, POINT p, bool* outside = nullptr)
{
    if (outside)
        *outside = true;
    if (l.items.empty())
        return 0;
    RECT client = clientOf(window);
    int nearest = l.top;
    for (int i = l.top; i < count(l); ++i) {
        RECT r = itemRect(window, l, i);
        if (r.top >= client.bottom && !(styleOf(window) & LBS_MULTICOLUMN))
            break;
        if (r.left >= client.right)
            break;
        nearest = i;
        if (PtInRect(&r, p)) {
            if (outside)
                *outside = false;
            return i;
        }
        if ((styleOf(window) & LBS_MULTICOLUMN) ? (p.x >= r.left && p.x < r.right && p.y >= r.bottom) : p.y >= r.bottom)
            continue;
        if (!(styleOf(window) & LBS_MULTICOLUMN) && p.y < r.top)
            return i;
    }
    return nearest;
}

// --- Drawing ------------------------------------------------------------------------------

void drawItem(HWND window, const List& l, HDC dc, int i, UINT action, HBRUSH background)
{
    DWORD style = styleOf(window);
    RECT r = itemRect(window, l, i);
    UINT state = (isSelected(window, l, i) ? ODS_SELECTED : 0) | (l.focused && l.caret == i ? ODS_FOCUS : 0)
        | (IsWindowEnabled(window) ? 0 : ODS_DISABLED);
    if (ownerDrawn(style)) {
        DRAWITEMSTRUCT item {};
        item.CtlType = ODT_LISTBOX;
        item.CtlID = UINT(GetDlgCtrlID(window));
        item.itemID = UINT(i);
        item.itemAction = action;
        item.itemState = state;
        item.hwndItem = window;
        item.hDC = dc;
        item.rcItem = r;
        item.itemData = l.items[std::size_t(i)].data;
        if (l.owner)
            SendMessage(l.owner, WM_DRAWITEM, WPARAM(item.CtlID), reinterpret_cast<LPARAM>(&item));
        // The owner draws everything, the highlight and the focus rectangle included; drawing on
        // here would cover its work.
        return;
    }
    bool selected = state & ODS_SELECTED;
    if (selected)
        fillSys(dc, r, COLOR_HIGHLIGHT);
    else
        FillRect(dc, &r, background);
    HGDIOBJ previous = SelectObject(dc, fontOr(l.font));
    SetBkMode(dc, TRANSPARENT);
    // The device context is shared by the items drawn in one pass, so the text colour is put back
    // after each one. An unselected item in an enabled window uses the colour the context came
    // with.
    COLORREF saved = GetTextColor(dc);
    if (selected)
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    else if (!IsWindowEnabled(window))
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    RECT text { r.left + 2, r.top, r.right, r.bottom };
    const std::string& caption = l.items[std::size_t(i)].text;
    // DT_NOPREFIX shows an ampersand in the text as it is instead of underlining the next letter.
    DrawText(dc, caption.c_str(), int(caption.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    SetTextColor(dc, saved);
    SelectObject(dc, previous);
    if (state & ODS_FOCUS)
        DrawFocusRect(dc, &r);
}

// Testing the bottom and right edges is enough, because items before top are refused first. An
// item that is only partly in view counts as visible.
bool visibleItem(HWND window, const List& l, int i)
{
    if (i < l.top || i >= count(l))
        return false;
    RECT r = itemRect(window, l, i);
    RECT client = clientOf(window);
    return r.top < client.bottom && r.left < client.right;
}

void paint(HWND window, List& l, HDC dc)
{
    HBRUSH background = askColour(window, dc, WM_CTLCOLORLISTBOX);
    RECT client = clientOf(window);
    FillRect(dc, &client, background);
    // Items follow one another down or to the right, so the first one out of view ends the loop.
    for (int i = l.top; i < count(l) && visibleItem(window, l, i); ++i)
        drawItem(window, l, dc, i, ODA_DRAWENTIRE, background);
}

// What a change is measured against: the selection and the caret before it.
struct Before {
    std::vector<bool> selected;
    int caret;
    bool focused;
};

// Must be taken before the change it is to be compared with; reflect then finds the differences by
// index. Items must not be added or removed in between, or the indexes would name other items.
Before before(HWND window, const List& l)
{
    Before b { {}, l.caret, l.focused };
    for (int i = 0; i < count(l); ++i)
        b.selected.push_back(isSelected(window, l, i));
    return b;
}

// Draws the items whose selection changed (ODA_SELECT) and the caret that
// moved or gained or lost the focus (ODA_FOCUS); answers whether the
// selection changed.
bool reflect(HWND window, List& l, const Before& b)
{
    bool changed = false;
    std::vector<int> selects;
    for (int i = 0; i < count(l) && i < int(b.selected.size()); ++i) {
        if (b.selected[std::size_t(i)] != isSelected(window, l, i)) {
            changed = true;
            selects.push_back(i);
        }
    }
    // The answer is needed even when there is nothing to draw on, as userChange decides by it
    // whether to tell the owner.
    if (!IsWindowVisible(window))
        return changed;
    ClientContext context(window);
    if (!context.dc())
        return changed;
    HBRUSH background = askColour(window, context.dc(), WM_CTLCOLORLISTBOX);
    bool caretMoved = b.caret != l.caret || b.focused != l.focused;
    if (caretMoved && b.focused && visibleItem(window, l, b.caret)) {
        // drawItem reads the focus and the caret from the list, so the old caret is put back for
        // one call with the focus off. The item is thus drawn without its focus rectangle, and the
        // new values are restored before anything else is drawn.
        bool focusedNow = l.focused;
        int caretNow = l.caret;
        l.caret = b.caret;
        l.focused = false;
        drawItem(window, l, context.dc(), b.caret, ODA_FOCUS, background);
        l.caret = caretNow;
        l.focused = focusedNow;
    }
    for (int i : selects) {
        if (visibleItem(window, l, i))
            drawItem(window, l, context.dc(), i, ODA_SELECT, background);
    }
    // Drawn last, so the new caret item gets its focus rectangle after the selection changes are
    // on the screen. On WM_SETFOCUS the caret hasn't moved, but the changed focus flag brings
    // control here.
    if (caretMoved && l.focused && visibleItem(window, l, l.caret))
        drawItem(window, l, context.dc(), l.caret, ODA_FOCUS, background);
    return changed;
}

// Notifications need LBS_NOTIFY, except for LBN_ERRSPACE, which is sent without it. The owner gets
// the control's identifier in the low word, the code in the high word and the list's window in
// lParam.
void tell(HWND window, const List& l, UINT code)
{
    if (!(styleOf(window) & LBS_NOTIFY) && code != LBN_ERRSPACE)
        return;
    if (l.owner)
        SendMessage(l.owner, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window) & 0xFFFF, code & 0xFFFF),
                    reinterpret_cast<LPARAM>(window));
}

// --- Items ------------------------------------------------------------------------------------

// Item i, or with -1 the one height of a fixed list (asked as item 0).
void measure(HWND window, List& l, int i)
{
    MEASUREITEMSTRUCT item {};
    item.CtlType = ODT_LISTBOX;
    item.CtlID = UINT(GetDlgCtrlID(window));
    item.itemID = UINT(std::max(i, 0));
    item.itemWidth = UINT(clientOf(window).right);
    // Filled in beforehand, so an owner that leaves the structure alone keeps the common height.
    item.itemHeight = l.itemHeight;
    item.itemData = i >= 0 ? l.items[std::size_t(i)].data : 0;
    if (l.owner)
        SendMessage(l.owner, WM_MEASUREITEM, WPARAM(item.CtlID), reinterpret_cast<LPARAM>(&item));
    // Heights are capped at 255, the limit LB_SETITEMHEIGHT has too. A single item may be 0 high,
    // but the common height is at least 1 because other code divides by it.
    if (i >= 0)
        l.items[std::size_t(i)].height = std::min<UINT>(item.itemHeight, 255);
    else
        l.itemHeight = std::min<UINT>(std::max<UINT>(item.itemHeight, 1), 255);
}

// Has to run while the item is still in the list, since its data is read from there. A list that
// draws its own items tells the owner only of items whose data isn't 0.
void deleted(HWND window, const List& l, int i)
{
    DWORD style = styleOf(window);
    const Item& item = l.items[std::size_t(i)];
    if (!ownerDrawn(style) && item.data == 0)
        return;
    DELETEITEMSTRUCT gone {};
    gone.CtlType = ODT_LISTBOX;
    gone.CtlID = UINT(GetDlgCtrlID(window));
    gone.itemID = UINT(i);
    gone.hwndItem = window;
    gone.itemData = item.data;
    if (l.owner)
        SendMessage(l.owner, WM_DELETEITEM, WPARAM(gone.CtlID), reinterpret_cast<LPARAM>(&gone));
}

// Answers below, at or above 0 as the new item a belongs before, beside or after the item at
// index. An owner-drawn list without strings leaves the decision to its owner; with no owner all
// items count as equal.
int compare(HWND window, const List& l, const Item& a, int index)
{
    DWORD style = styleOf(window);
    const Item& b = l.items[std::size_t(index)];
    if (hasStrings(style)) {
        std::string x = a.text;
        std::string y = b.text;
        auto lower = [](std::string s) {
            std::transform(s.begin(), s.end(), s.begin(), [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); });
            return s;
        };
        // Case is ignored first and only breaks ties, which gives a fixed order to texts that
        // differ in case alone: Apple comes before apple, and both before Banana.
        int folded = lower(x).compare(lower(y));
        return folded ? folded : x.compare(y);
    }
    COMPAREITEMSTRUCT item {};
    item.CtlType = ODT_LISTBOX;
    item.CtlID = UINT(GetDlgCtrlID(window));
    item.hwndItem = window;
    // The new item isn't in the list yet, so it has no index to give.
    item.itemID1 = UINT(-1);
    item.itemData1 = a.data;
    item.itemID2 = UINT(index);
    item.itemData2 = b.data;
    return l.owner ? int(SendMessage(l.owner, WM_COMPAREITEM, WPARAM(item.CtlID), reinterpret_cast<LPARAM>(&item))) : 0;
}

// Index -1 means the end, and an index equal to the count is accepted as well. With sorted set,
// the place is found by comparison and the given index no longer matters. The answer is where the
// item went, LB_ERR or LB_ERRSPACE.
LRESULT insert(HWND window, List& l, int index, LPARAM value, bool sorted)
{
    DWORD style = styleOf(window);
    if (index == -1)
        index = count(l);
    if (index < 0 || index > count(l))
        return LB_ERR;
    Item item;
    if (hasStrings(style)) {
        item.text = value ? reinterpret_cast<LPCSTR>(value) : "";
    } else {
        item.data = ULONG_PTR(value);
    }
    try {
        // A refusal by roomFor is thrown as bad_alloc, so it ends in the same handler as a real
        // shortage of memory: the owner is told and the list is unchanged.
        if (!roomFor(l.items.size() + 1))
            throw std::bad_alloc();
        if (sorted) {
            index = 0;
            // Passing over equal items puts a new one after those already there, so equals stay in
            // the order they were added.
            while (index < count(l) && compare(window, l, item, index) >= 0)
                ++index;
        }
        l.items.insert(l.items.begin() + index, std::move(item));
    } catch (const std::bad_alloc&) {
        tell(window, l, LBN_ERRSPACE);
        return LB_ERRSPACE;
    }
    // The item must be in the list before it is measured, because measure reads its data and
    // stores its height by index.
    l.items[std::size_t(index)].height = l.itemHeight;
    if (variable(style))
        measure(window, l, index);
    // The selection stays with its item: with item 3 selected, inserting at 1 makes it 4. With no
    // selection current is -1, below any index, and stays so.
    if (l.current >= index)
        ++l.current;
    // The first item of an empty list is left out: the caret is 0 then and should name that item,
    // not move on to 1.
    if (count(l) > 1 && l.caret >= index)
        ++l.caret;
    if (count(l) > 1 && l.anchor >= index)
        ++l.anchor;
    InvalidateRect(window, nullptr, TRUE);
    updateScrollBars(window, l);
    return index;
}

// The index must be valid; LB_DELETESTRING checks it. The owner is told first, then the item goes,
// and only then are the indexes put right, as the tests below use the new count.
void removeAt(HWND window, List& l, int index)
{
    deleted(window, l, index);
    l.items.erase(l.items.begin() + index);
    if (l.current == index)
        l.current = -1;
    else if (l.current > index)
        --l.current;
    // A caret below the removed item moves up with its own. If the caret was on the last item and
    // that is the one removed, it goes to the new last one: of 5 items, removing item 4 leaves the
    // caret at 3. In an empty list it is 0.
    if (l.caret > index || l.caret >= count(l))
        l.caret = std::max(0, l.caret - 1);
    if (l.anchor > index || l.anchor >= count(l))
        l.anchor = std::max(0, l.anchor - 1);
    // With fewer items the old top may lie beyond the end of the list.
    l.top = std::clamp(l.top, 0, highestTop(window, l));
    InvalidateRect(window, nullptr, TRUE);
    updateScrollBars(window, l);
}

// Every item is told to the owner while all of them are still there; the list is emptied only
// afterwards. The height, font, extent and column width are kept.
void resetContent(HWND window, List& l)
{
    for (int i = 0; i < count(l); ++i)
        deleted(window, l, i);
    l.items.clear();
    l.current = -1;
    l.caret = l.anchor = l.top = 0;
    l.scrollX = 0;
    InvalidateRect(window, nullptr, TRUE);
    updateScrollBars(window, l);
}

int find(HWND window, const List& l, WPARAM start, LPARAM key, bool exact)
{
    if (l.items.empty())
        return LB_ERR;
    DWORD style = styleOf(window);
    // The search begins after start and wraps round, so start itself is looked at last: with 3
    // items and start 1 the order is 2, 0, 1. A start that is no index, such as -1, begins at item
    // 0.
    int from = valid(l, start) ? int(start) + 1 : 0;
    std::string wanted = hasStrings(style) && key ? reinterpret_cast<LPCSTR>(key) : "";
    for (int step = 0; step < count(l); ++step) {
        int i = (from + step) % count(l);
        const Item& item = l.items[std::size_t(i)];
        // Without exact only as many characters as the wanted text has are compared, so it matches
        // the beginning of an item. A list without strings compares the item's data with the key
        // itself.
        bool match = hasStrings(style) ? (exact ? sameText(item.text, wanted) : sameText(item.text, wanted, wanted.size()))
                                       : item.data == ULONG_PTR(key);
        if (match)
            return i;
    }
    return LB_ERR;
}

// --- Moving with the keys and the mouse ----------------------------------------------------------

void selectRange(List& l, int a, int b, bool on)
{
    for (int i = std::max(0, std::min(a, b)); i <= std::max(a, b) && i < count(l); ++i)
        l.items[std::size_t(i)].selected = on;
}

// The user moved to an item: single lists select it, multiple lists move the
// caret, extended lists follow Shift (a range from the anchor) and Control
// (the caret alone, or with the range added).
void goTo(HWND window, List& l, int target, bool shift, bool control)
{
    if (l.items.empty())
        return;
    // Keys may aim past either end: Up on item 0 asks for -1 and stays on 0.
    target = std::clamp(target, 0, count(l) - 1);
    DWORD style = styleOf(window);
    if (!multiSelect(style)) {
        l.current = target;
        l.caret = l.anchor = target;
    } else if (style & LBS_EXTENDEDSEL) {
        // The anchor stays put, so the range turns around it: with anchor 3, Shift to 6 selects 3
        // to 6, and then Shift to 2 clears that and selects 2 to 3. With Control the old selection
        // isn't cleared first.
        if (shift) {
            if (!control)
                selectRange(l, 0, count(l) - 1, false);
            selectRange(l, l.anchor, target, true);
        } else if (!control) {
            selectRange(l, 0, count(l) - 1, false);
            l.items[std::size_t(target)].selected = true;
            l.anchor = target;
        }
        l.caret = target;
    } else {
        l.caret = target;
    }
    showItem(window, l, l.caret);
}

// The last step of each change by key or mouse: the caller takes a Before, changes the list, then
// calls this. LBN_SELCHANGE goes out only if the selection really differs, so moving the caret
// alone is silent.
void userChange(HWND window, List& l, const Before& b)
{
    if (reflect(window, l, b))
        tell(window, l, LBN_SELCHANGE);
}

void keyDown(HWND window, List& l, int vk)
{
    DWORD style = styleOf(window);
    if ((style & LBS_WANTKEYBOARDINPUT) && l.owner) {
        // The owner may take the key over: -2 means it has been dealt with. An answer that is a
        // valid index becomes the caret and the key works from there: Down with the answer 5 goes
        // to 6.
        LRESULT answer = SendMessage(l.owner, WM_VKEYTOITEM, MAKEWPARAM(vk, l.caret), reinterpret_cast<LPARAM>(window));
        if (answer == -2)
            return;
        if (answer >= 0 && valid(l, WPARAM(answer)))
            l.caret = int(answer);
    }
    if (l.items.empty())
        return;
    bool shift = GetKeyState(VK_SHIFT) < 0;
    bool control = GetKeyState(VK_CONTROL) < 0;
    // Left and Right move by a whole column; in a list of one column they do the same as Up and
    // Down.
    int rows = (style & LBS_MULTICOLUMN) ? rowsPerColumn(window, l) : 1;
    // One less than a page, so an item of the old page stays in view as the keys leaf through the
    // list.
    int page = std::max(1, pageSize(window, l) - 1);
    int target = l.caret;
    switch (vk) {
    case VK_UP:
        target = l.caret - 1;
        break;
    case VK_DOWN:
        target = l.caret + 1;
        break;
    case VK_LEFT:
        target = l.caret - rows;
        break;
    case VK_RIGHT:
        target = l.caret + rows;
        break;
    case VK_PRIOR:
        target = l.caret - page;
        break;
    case VK_NEXT:
        target = l.caret + page;
        break;
    case VK_HOME:
        target = 0;
        break;
    case VK_END:
        target = count(l) - 1;
        break;
    case VK_SPACE: {
        Before b = before(window, l);
        // Space toggles the caret's item in a multiple list, and in an extended one when Control
        // is down. In an extended list without Control it selects as a move to the caret would. A
        // single-selection list isn't changed by it.
        if ((style & LBS_MULTIPLESEL) || ((style & LBS_EXTENDEDSEL) && control)) {
            Item& item = l.items[std::size_t(l.caret)];
            item.selected = !item.selected;
            l.anchor = l.caret;
        } else if (style & LBS_EXTENDEDSEL) {
            goTo(window, l, l.caret, shift, false);
        }
        userChange(window, l, b);
        return;
    }
    default:
        return;
    }
    Before b = before(window, l);
    goTo(window, l, target, shift, control);
    userChange(window, l, b);
}

// Moves to the next item that begins with the typed character. The search starts after the caret,
// so typing the same letter again goes from match to match and wraps round. A list without strings
// has nothing to compare and asks the owner, if LBS_WANTKEYBOARDINPUT is set.
void character(HWND window, List& l, unsigned char c)
{
    DWORD style = styleOf(window);
    if (!hasStrings(style)) {
        if ((style & LBS_WANTKEYBOARDINPUT) && l.owner) {
            LRESULT answer = SendMessage(l.owner, WM_CHARTOITEM, MAKEWPARAM(c, l.caret), reinterpret_cast<LPARAM>(window));
            if (answer >= 0 && valid(l, WPARAM(answer))) {
                Before b = before(window, l);
                goTo(window, l, int(answer), false, false);
                userChange(window, l, b);
            }
        }
        return;
    }
    char key[2] = { char(c), 0 };
    int found = find(window, l, WPARAM(l.caret), reinterpret_cast<LPARAM>(key), false);
    if (found < 0)
        return;
    Before b = before(window, l);
    goTo(window, l, found, false, false);
    userChange(window, l, b);
}

void mouseDown(HWND window, List& l, WPARAM keys, POINT p)
{
    // SetFocus sends WM_SETFOCUS before it returns, so the focus has been drawn and told by the
    // time the state before the click is recorded below.
    if (GetFocus() != window)
        SetFocus(window);
    SetCapture(window);
    // Set after SetCapture, because a WM_CAPTURECHANGED that arrives during that call clears it.
    l.tracking = true;
    bool outside = true;
    int index = itemAt(window, l, p, &outside);
    // A press beside the items changes no selection, but the capture is already held, so dragging
    // onto an item from there works.
    if (l.items.empty() || outside)
        return;
    DWORD style = styleOf(window);
    Before b = before(window, l);
    if (style & LBS_MULTIPLESEL) {
        Item& item = l.items[std::size_t(index)];
        item.selected = !item.selected;
        l.caret = l.anchor = index;
    } else if ((style & LBS_EXTENDEDSEL) && (keys & MK_CONTROL) && !(keys & MK_SHIFT)) {
        Item& item = l.items[std::size_t(index)];
        item.selected = !item.selected;
        l.caret = l.anchor = index;
    } else {
        goTo(window, l, index, (keys & MK_SHIFT) != 0, (keys & MK_CONTROL) != 0);
    }
    userChange(window, l, b);
}

void mouseMove(HWND window, List& l, WPARAM keys, POINT p)
{
    DWORD style = styleOf(window);
    // Lists with LBS_MULTIPLESEL toggle one item per press, so dragging does nothing in them.
    if (!l.tracking || l.items.empty() || (style & LBS_MULTIPLESEL))
        return;
    int index = itemAt(window, l, p);
    // The mouse sends many moves within one item; stopping here saves recording and comparing the
    // whole selection for each.
    if (index == l.caret)
        return;
    Before b = before(window, l);
    if (style & LBS_EXTENDEDSEL)
        goTo(window, l, index, true, (keys & MK_CONTROL) != 0);
    else
        goTo(window, l, index, false, false);
    userChange(window, l, b);
}

void scrollBy(HWND window, List& l, bool horizontal, UINT code, int thumb)
{
    DWORD style = styleOf(window);
    // In one column the horizontal bar moves the picture by pixels and top isn't touched. The
    // SB_LINEUP and SB_PAGEUP codes have the same values as their left and right counterparts, so
    // one set of cases serves both bars.
    if (horizontal && !(style & LBS_MULTICOLUMN)) {
        int width = int(clientOf(window).right);
        int x = l.scrollX;
        switch (code) {
        case SB_LINEUP: x -= int(fontCell(l.font).cx); break;
        case SB_LINEDOWN: x += int(fontCell(l.font).cx); break;
        case SB_PAGEUP: x -= width; break;
        case SB_PAGEDOWN: x += width; break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: x = thumb; break;
        case SB_TOP: x = 0; break;
        case SB_BOTTOM: x = l.extent; break;
        default: return;
        }
        // The last position shows the right end of the extent: an extent of 250 in a client 100
        // wide allows up to 150. An extent narrower than the window allows only 0.
        l.scrollX = std::clamp(x, 0, std::max(0, l.extent - width));
        InvalidateRect(window, nullptr, TRUE);
        updateScrollBars(window, l);
        return;
    }
    int unit = horizontal ? rowsPerColumn(window, l) : 1;
    // Sideways a page is all the columns in view, in items: 3 columns of 4 rows give 12. Down a
    // single column it is one item short of a page, so that one stays in view.
    int page = horizontal ? std::max(1, pageSize(window, l) / unit) * unit : std::max(1, pageSize(window, l) - 1);
    int top = l.top;
    switch (code) {
    case SB_LINEUP: top -= unit; break;
    case SB_LINEDOWN: top += unit; break;
    case SB_PAGEUP: top -= page; break;
    case SB_PAGEDOWN: top += page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: top = thumb * unit; break;
    case SB_TOP: top = 0; break;
    // Beyond the last item on purpose; setTop brings it down to highestTop.
    case SB_BOTTOM: top = count(l); break;
    default: return;
    }
    setTop(window, l, top);
}

// --- Messages ------------------------------------------------------------------------------------

LRESULT selectionMessage(HWND window, List& l, UINT message, WPARAM wParam, LPARAM lParam)
{
    DWORD style = styleOf(window);
    bool multi = multiSelect(style);
    Before b = before(window, l);
    LRESULT answer = 0;
    switch (message) {
    case LB_SETCURSEL:
        if (multi)
            return LB_ERR;
        // Taking the selection away answers LB_ERR although it succeeds, and it still has to break
        // rather than return so that the item is drawn unselected.
        if (int(wParam) == -1) {
            l.current = -1;
            answer = LB_ERR;
            break;
        }
        if (!valid(l, wParam))
            return LB_ERR;
        l.current = l.caret = l.anchor = int(wParam);
        showItem(window, l, l.current);
        answer = l.current;
        break;
    case LB_SETSEL:
        if (!multi)
            return LB_ERR;
        // Index -1 stands for all items.
        if (int(lParam) == -1) {
            selectRange(l, 0, count(l) - 1, wParam != 0);
            break;
        }
        if (!valid(l, WPARAM(lParam)))
            return LB_ERR;
        l.items[std::size_t(lParam)].selected = wParam != 0;
        break;
    case LB_SELITEMRANGE: {
        if (!multi)
            return LB_ERR;
        int first = LOWORD(lParam);
        int last = HIWORD(lParam);
        // The ends may come in either order. It is enough that the lower one exists; the upper is
        // cut to the last item, so 3 to 9 in a list of 5 means 3 to 4.
        if (l.items.empty() || std::min(first, last) >= count(l))
            return LB_ERR;
        selectRange(l, first, std::min(std::max(first, last), count(l) - 1), wParam != 0);
        break;
    }
    case LB_SELITEMRANGEEX: {
        if (!multi)
            return LB_ERR;
        int first = int(wParam);
        int last = int(lParam);
        if (first < 0 || last < 0 || std::min(first, last) >= count(l))
            return LB_ERR;
        // The order of the ends carries the meaning: 2 to 5 selects the items, 5 to 2 deselects
        // the same ones, and equal ends select one.
        selectRange(l, std::min(first, count(l) - 1), std::min(last, count(l) - 1), first <= last);
        break;
    }
    case LB_SETCARETINDEX:
        if (!valid(l, wParam))
            return LB_ERR;
        l.caret = int(wParam);
        showItem(window, l, l.caret);
        break;
    case LB_SELECTSTRING: {
        if (multi)
            return LB_ERR;
        int found = find(window, l, wParam, lParam, false);
        if (found < 0)
            return LB_ERR;
        l.current = l.caret = l.anchor = found;
        showItem(window, l, found);
        answer = found;
        break;
    }
    default:
        return 0;
    }
    reflect(window, l, b);
    return answer;
}

} // namespace

LRESULT CALLBACK listBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        List* made = lists().make(window);
        auto* create = reinterpret_cast<CREATESTRUCT*>(lParam);
        // A combo box's list names the combo box, which it tells and asks.
        char className[16] {};
        GetClassName(window, className, sizeof className);
        // For this class the creation parameter is the combo box's window handle. If it isn't a
        // window, the parent is the owner, as for an ordinary list.
        HWND combo = create && sameText(className, "ComboLBox") ? reinterpret_cast<HWND>(create->lpCreateParams) : nullptr;
        made->owner = combo && IsWindow(combo) ? combo : GetParent(window);
        made->verticalBar = create && (DWORD(create->style) & WS_VSCROLL) && !(DWORD(create->style) & LBS_MULTICOLUMN);
        made->itemHeight = UINT(std::max<LONG>(1, fontCell(nullptr).cy));
    }
    // Messages that come before WM_NCCREATE or after WM_NCDESTROY find no state and get the
    // default treatment.
    List* state = lists().find(window);
    if (!state)
        return DefWindowProc(window, message, wParam, lParam);
    List& l = *state;
    DWORD style = styleOf(window);
    switch (message) {
    case WM_NCDESTROY:
        lists().drop(window);
        return DefWindowProc(window, message, wParam, lParam);
    case WM_SETREDRAW:
        l.redraw = wParam != 0;
        return DefWindowProc(window, message, wParam, lParam);
    case WM_CREATE: {
        // An owner-drawn list of one height asks it once, now; the owner
        // finds the list by its control identifier.
        if (ownerDrawn(style) && !variable(style))
            measure(window, l, -1);
        RECT client = clientOf(window);
        int rest = int(client.bottom) % int(l.itemHeight);
        // Unless LBS_NOINTEGRALHEIGHT is set, the window is shortened so that no item is cut off
        // at the bottom: a client of 100 with items of 16 leaves 100 % 16 = 4, and the outer
        // height shrinks by 4. A client no higher than one item is left as it is.
        if (!(style & LBS_NOINTEGRALHEIGHT) && !variable(style) && rest && client.bottom > LONG(l.itemHeight)) {
            RECT outer {};
            GetWindowRect(window, &outer);
            SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top - rest,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        updateScrollBars(window, l);
        return 0;
    }
    case WM_DESTROY:
        // The bar is left as it is while the window goes.
        l.verticalBar = false;
        // The items go now and not at WM_NCDESTROY, so that the owner gets its WM_DELETEITEM
        // messages while the list still has its window and state.
        resetContent(window, l);
        return 0;
    case LB_ADDSTRING:
        return insert(window, l, -1, lParam, (style & LBS_SORT) != 0);
    case LB_INSERTSTRING:
        return insert(window, l, int(wParam), lParam, false);
    case LB_DELETESTRING:
        if (!valid(l, wParam))
            return LB_ERR;
        removeAt(window, l, int(wParam));
        return count(l);
    case LB_RESETCONTENT:
        resetContent(window, l);
        return 0;
    case LB_GETCOUNT:
        return count(l);
    case LB_GETTEXT: {
        if (!valid(l, wParam) || !lParam)
            return LB_ERR;
        const Item& item = l.items[wParam];
        if (!hasStrings(style)) {
            // Without strings the item's data is the answer, copied as a number into the caller's
            // buffer, with its size as the length.
            std::memcpy(reinterpret_cast<void*>(lParam), &item.data, sizeof item.data);
            return sizeof item.data;
        }
        // The message carries no buffer size: the caller must provide the length that
        // LB_GETTEXTLEN answers and one more for the closing zero.
        std::memcpy(reinterpret_cast<char*>(lParam), item.text.c_str(), item.text.size() + 1);
        return LRESULT(item.text.size());
    }
    case LB_GETTEXTLEN:
        if (!valid(l, wParam))
            return LB_ERR;
        return hasStrings(style) ? LRESULT(l.items[wParam].text.size()) : LRESULT(sizeof(ULONG_PTR));
    case LB_GETITEMDATA:
        if (!valid(l, wParam))
            return LB_ERR;
        return LRESULT(l.items[wParam].data);
    case LB_SETITEMDATA:
        if (!valid(l, wParam))
            return LB_ERR;
        l.items[wParam].data = ULONG_PTR(lParam);
        return LB_OKAY;
    case LB_SETCURSEL:
    case LB_SETSEL:
    case LB_SELITEMRANGE:
    case LB_SELITEMRANGEEX:
    case LB_SETCARETINDEX:
    case LB_SELECTSTRING:
        return selectionMessage(window, l, message, wParam, lParam);
    case LB_GETCURSEL:
        // With several selections there is no single selected item, so the caret is the answer.
        if (multiSelect(style))
            return l.items.empty() ? LB_ERR : l.caret;
        return l.current >= 0 ? l.current : LB_ERR;
    case LB_GETSEL:
        if (!valid(l, wParam))
            return LB_ERR;
        return isSelected(window, l, int(wParam)) ? 1 : 0;
    case LB_GETSELCOUNT:
        if (!multiSelect(style))
            return LB_ERR;
        return std::count_if(l.items.begin(), l.items.end(), [](const Item& item) { return item.selected; });
    case LB_GETSELITEMS: {
        if (!multiSelect(style) || !lParam)
            return LB_ERR;
        auto* out = reinterpret_cast<int*>(lParam);
        int written = 0;
        // wParam is the number of indexes the caller's array can hold; any further selected items
        // are left out. The indexes come in rising order.
        for (int i = 0; i < count(l) && written < int(wParam); ++i) {
            if (l.items[std::size_t(i)].selected)
                out[written++] = i;
        }
        return written;
    }
    case LB_SETANCHORINDEX:
        if (!valid(l, wParam))
            return LB_ERR;
        l.anchor = int(wParam);
        return LB_OKAY;
    case LB_GETANCHORINDEX:
        return l.anchor;
    case LB_GETCARETINDEX:
        return l.caret;
    case LB_SETTOPINDEX:
        // Index 0 is also accepted for an empty list, where it names no item.
        if (!valid(l, wParam) && !(wParam == 0 && l.items.empty()))
            return LB_ERR;
        setTop(window, l, int(wParam));
        return LB_OKAY;
    case LB_GETTOPINDEX:
        return l.top;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
        return find(window, l, wParam, lParam, message == LB_FINDSTRINGEXACT);
    case LB_SETHORIZONTALEXTENT:
        l.extent = int(wParam);
        // A smaller extent may leave the list scrolled too far: with a client 100 wide and scrollX
        // 200, an extent of 250 brings it back to 150.
        l.scrollX = std::clamp(l.scrollX, 0, std::max(0, l.extent - int(clientOf(window).right)));
        updateScrollBars(window, l);
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case LB_GETHORIZONTALEXTENT:
        return l.extent;
    case LB_SETCOLUMNWIDTH:
        l.columnWidth = int(wParam);
        InvalidateRect(window, nullptr, TRUE);
        updateScrollBars(window, l);
        return 0;
    case LB_SETITEMHEIGHT: {
        UINT height = LOWORD(lParam);
        if (height == 0 || height > 255)
            return LB_ERR;
        if (variable(style)) {
            if (!valid(l, wParam))
                return LB_ERR;
            l.items[wParam].height = height;
        } else {
            l.itemHeight = height;
        }
        InvalidateRect(window, nullptr, TRUE);
        updateScrollBars(window, l);
        return LB_OKAY;
    }
    case LB_GETITEMHEIGHT:
        if (variable(style))
            return valid(l, wParam) ? LRESULT(l.items[wParam].height) : LB_ERR;
        return LRESULT(l.itemHeight);
    case LB_GETITEMRECT:
        if (!lParam || !(valid(l, wParam) || (wParam == 0 && l.items.empty())))
            return LB_ERR;
        *reinterpret_cast<RECT*>(lParam) = itemRect(window, l, int(wParam));
        return LB_OKAY;
    case LB_ITEMFROMPOINT: {
        bool outside = true;
        // The coordinates are taken as signed 16-bit values, because a point left of or above the
        // client area is negative.
        int index = itemAt(window, l, POINT { short(LOWORD(lParam)), short(HIWORD(lParam)) }, &outside);
        return MAKELRESULT(index, outside ? 1 : 0);
    }
    case LB_SETCOUNT:
        // Only a list that holds no data of its own could take a count.
        return LB_ERR;
    case WM_SETFONT:
        l.font = reinterpret_cast<HFONT>(wParam);
        // An owner-drawn list keeps the height its owner gave; only a list that draws its own text
        // follows the font.
        if (!ownerDrawn(style))
            l.itemHeight = UINT(std::max<LONG>(1, fontCell(l.font).cy));
        updateScrollBars(window, l);
        if (LOWORD(lParam))
            InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(l.font);
    case WM_SIZE:
        // A taller window shows more items, so the old top may now leave empty space below the
        // last one.
        l.top = std::clamp(l.top, 0, highestTop(window, l));
        updateScrollBars(window, l);
        return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
        scrollBy(window, l, message == WM_HSCROLL, LOWORD(wParam), short(HIWORD(wParam)));
        return 0;
    case WM_GETDLGCODE:
        // In a dialog this brings the arrow keys and typed characters to the list instead of
        // letting the dialog move the focus or look for a mnemonic.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        // The focus flag is part of the recorded state, so reflect sees it change and draws the
        // caret's item with or without its focus rectangle.
        Before b = before(window, l);
        l.focused = message == WM_SETFOCUS;
        reflect(window, l, b);
        tell(window, l, message == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
        return 0;
    }
    case WM_ENABLE:
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_KEYDOWN:
        keyDown(window, l, int(wParam));
        return 0;
    case WM_CHAR:
        character(window, l, static_cast<unsigned char>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
        mouseDown(window, l, wParam, POINT { short(LOWORD(lParam)), short(HIWORD(lParam)) });
        return 0;
    case WM_LBUTTONDBLCLK:
        // The second press of a double click arrives as this message instead of WM_LBUTTONDOWN, so
        // it is handled as a press first; the owner hears of the selection before LBN_DBLCLK.
        mouseDown(window, l, wParam, POINT { short(LOWORD(lParam)), short(HIWORD(lParam)) });
        tell(window, l, LBN_DBLCLK);
        return 0;
    case WM_MOUSEMOVE:
        mouseMove(window, l, wParam, POINT { short(LOWORD(lParam)), short(HIWORD(lParam)) });
        return 0;
    case WM_LBUTTONUP:
        if (l.tracking) {
            // Cleared before the capture is released, so the WM_CAPTURECHANGED that follows finds
            // the drag already over.
            l.tracking = false;
            ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        l.tracking = false;
        return 0;
    case WM_ERASEBKGND:
        // paint fills the whole client area itself; erasing it beforehand would only flicker.
        return 1;
    case WM_PAINT: {
        PaintContext context(window, wParam);
        if (context.dc())
            paint(window, l, context.dc());
        return 0;
    }
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

} // namespace tw::controls

// Takes a point in screen coordinates and asks the list by messages alone. The answer is an item's
// index, or -1 if the point is on no item, is outside the client area or the window is not valid.
int LBItemFromPt(HWND list, POINT screen, BOOL bAutoScroll)
{
    POINT p = screen;
    if (!IsWindow(list) || !ScreenToClient(list, &p))
        return -1;
    RECT client {};
    GetClientRect(list, &client);
    if (!PtInRect(&client, p)) {
        // Scrolls only when the point is straight above or below the list, by one step for each
        // call, so a caller that drags has to call again to keep it moving. The answer is still
        // -1, even if the list has scrolled.
        if (bAutoScroll && p.x >= client.left && p.x < client.right && (p.y < client.top || p.y >= client.bottom)) {
            int top = int(SendMessage(list, LB_GETTOPINDEX, 0, 0));
            SendMessage(list, LB_SETTOPINDEX, WPARAM(std::max(0, top + (p.y < client.top ? -1 : 1))), 0);
        }
        return -1;
    }
    LRESULT hit = SendMessage(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(p.x, p.y));
    // The high word is 1 when the point is on no item; the index in the low word is only the
    // nearest one then and is not passed on.
    return HIWORD(hit) ? -1 : int(LOWORD(hit));
}

