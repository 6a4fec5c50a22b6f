// "SysListView32": items with sub-items, shown as large icons, small icons,
// a list or a report whose columns are a header child. The parent hears of
// every state change (LVN_ITEMCHANGING may refuse it, LVN_ITEMCHANGED tells
// the old and new state), of clicks, drags and keys, and may draw the items:
// an owner-drawn report asks for each row (WM_DRAWITEM), every other view
// asks through NM_CUSTOMDRAW. Labels are edited in place in an "Edit" child.
// Item indexes and sub-item numbers from messages are checked; texts handed
// back fill at most the caller's buffer.
#include "control.hpp"

#include <platform/codepage.hpp>
#include <platform/commctrl.hpp>

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

namespace tw::controls {

namespace {

constexpr int kIconCell = 76;     // the width of an icon view's cell
constexpr int kSmallCell = 110;   // the width of a small-icon view's cell
constexpr int kListColumn = 110;  // a list view's column width until set
constexpr int kEditId = 1;

// An image of -1 means the cell has none: drawItem draws a picture only for indexes of 0 and up.
struct Cell {
    std::string text;
    int image { -1 };
};

// The cells are never empty: the 1 picks the vector's size constructor, since an int does not
// convert to a Cell, and gives one blank cell. After that a row holds as many cells as there are
// columns, or one when there are none. insertItem, insertColumn and deleteColumn keep that count,
// and setItem and setItemText depend on it because they check a sub-item against the columns and
// then index the cells.
struct Row {
    std::vector<Cell> cells { 1 };
    UINT state { 0 };
    LPARAM data { 0 };
    int indent { 0 };
    // A negative x means that no place was set and cellOrigin lays the item out by its index;
    // LVM_ARRANGE puts this value back.
    POINT position { -1, -1 };
};

// Layout, painting and the header go by a column's index in the vector. The sub-item, image and
// order kept here are stored for the parent and handed back by getColumn.
struct Column {
    int format { LVCFMT_LEFT };
    int width { 60 };
    std::string text;
    int subItem { 0 };
    int image { -1 };
    int order { 0 };
};

struct ListView {
    std::vector<Row> rows;
    std::vector<Column> columns;
    HWND header { nullptr };
    // Set from just before the parent is asked about an edit until the edit ends or is refused.
    // labelEditProc compares its own window with this one, so clearing it turns the label handling
    // off.
    HWND edit { nullptr };
    WNDPROC editProc { nullptr };
    int editing { -1 };
    // True while endEdit is at work. The notice it sends, or a loss of focus, can lead back into
    // endEdit, and this flag makes the inner call return at once.
    bool ending { false };
    // Indexed by LVSIL_NORMAL, LVSIL_SMALL and LVSIL_STATE, which are 0, 1 and 2. The list
    // destroys them with itself unless it has LVS_SHAREIMAGELISTS.
    std::array<HIMAGELIST, 3> images {};
    DWORD exStyle { 0 };
    COLORREF background { GetSysColor(COLOR_WINDOW) };
    COLORREF text { GetSysColor(COLOR_WINDOWTEXT) };
    COLORREF textBackground { GetSysColor(COLOR_WINDOW) };
    HFONT font { nullptr };
    bool wide { false };
    // The row height the parent gave for an owner-drawn report at creation; while it is 0,
    // rowHeight() works the height out from font and images.
    int rowHeight { 0 };
    int listColumn { kListColumn };
    // The press being followed: its item, point, and whether it became a
    // drag or a marquee; the item that was selected before the press.
    int pressed { -1 };
    POINT pressPoint {};
    bool dragging { false };
    bool marquee { false };
    // True when the pressed item was both selected and focused before the press changed anything;
    // buttonUp needs it to tell a second click from the first.
    bool wasSelected { false };
    bool rightButton { false };
    // The fixed end of a Shift range, or -1 for none. Inserting and deleting rows move it along
    // with its row.
    int anchor { -1 };
};

StateTable<ListView>& listViews()
{
    // The table is allocated once and not freed, so no destructor runs at exit and a window that
    // closes late can still look itself up.
    static auto* table = new StateTable<ListView>;
    return *table;
}

// Whether the list's state outlived a call out to the parent, which may
// have destroyed the control.
bool alive(HWND window, const ListView& list)
{
    // Only the address of the list is compared and nothing in it is read, so the test also works
    // when the reference no longer refers to a living object. Call it after a notice and before
    // the next use of the list.
    return listViews().find(window) == &list;
}

DWORD viewOf(HWND window)
{
    // The views are values in a two-bit field, not separate flags: LVS_LIST is 3, which contains
    // the bits of LVS_REPORT (1) and LVS_SMALLICON (2). Compare the result for equality and do not
    // test it with a bitwise and.
    return DWORD(GetWindowLong(window, GWL_STYLE)) & LVS_TYPEMASK;
}

bool validItem(const ListView& list, WPARAM index)
{
    // The index is unsigned, so a negative int cast to WPARAM becomes a huge number and fails this
    // one comparison too.
    return index < list.rows.size();
}

int count(const ListView& list)
{
    return int(list.rows.size());
}

SIZE iconSize(const ListView& list, int which)
{
    // Without an image list the size stays 0 by 0, which lets the layout code add icon widths
    // without asking first whether there are icons.
    int cx = 0;
    int cy = 0;
    if (list.images[std::size_t(which)])
        ImageList_GetIconSize(list.images[std::size_t(which)], &cx, &cy);
    return SIZE { cx, cy };
}

int headerHeight(const ListView& list)
{
    if (!list.header || !IsWindowVisible(list.header))
        return 0;
    RECT r {};
    GetWindowRect(list.header, &r);
    return r.bottom - r.top;
}

int textHeight(const ListView& list)
{
    return fontCell(list.font).cy;
}

int rowHeight(HWND window, const ListView& list)
{
    // The parent's height counts only in an owner-drawn report. The result is used as a divisor
    // and as a loop step, so it must stay above zero: here the height is tested, and below the 2
    // added pixels see to it. With text 13 high and small icons 16 high a row is 18.
    if (viewOf(window) == LVS_REPORT && hasStyle(window, LVS_OWNERDRAWFIXED) && list.rowHeight > 0)
        return list.rowHeight;
    int small = std::max(iconSize(list, LVSIL_SMALL).cy, iconSize(list, LVSIL_STATE).cy);
    return std::max(textHeight(list), small) + 2;
}

int totalWidth(const ListView& list)
{
    int width = 0;
    for (const Column& column : list.columns)
        width += column.width;
    return width;
}

int columnLeft(const ListView& list, int index)
{
    // The index may equal the number of columns, which gives the right edge of the last one; the
    // grid lines use that. With widths 60 and 100 the results for 0, 1 and 2 are 0, 60 and 160.
    int x = 0;
    for (int i = 0; i < index; ++i)
        x += list.columns[std::size_t(i)].width;
    return x;
}

SIZE iconCellSize(const ListView& list)
{
    // A cell has room for an icon at least 32 high and two lines of label. With 32-pixel icons and
    // text 13 high it is 76 wide, since 32 + 8 is less than the minimum, and 32 + 6 + 26 + 4 = 68
    // high.
    SIZE icon = iconSize(list, LVSIL_NORMAL);
    return SIZE { std::max(kIconCell, int(icon.cx) + 8), std::max(32, int(icon.cy)) + 6 + 2 * textHeight(list) + 4 };
}

// Where item i sits in the icon, small-icon and list views: its cell's top left.
POINT cellOrigin(HWND window, const ListView& list, int i)
{
    const Row& row = list.rows[std::size_t(i)];
    DWORD view = viewOf(window);
    // A place set through LVM_SETITEMPOSITION wins over the flow, but only in the two icon views.
    // The list view ignores it.
    if (row.position.x >= 0 && (view == LVS_ICON || view == LVS_SMALLICON))
        return row.position;
    RECT client {};
    GetClientRect(window, &client);
    if (view == LVS_LIST) {
        // A list view fills a column from top to bottom and then starts the next. At least one row
        // per column is assumed, so a window lower than a row does not divide by zero. With a
        // client height of 100 and rows of 18 there are 5 per column, so item 7 goes to column 1,
        // row 2, at (110, 36).
        int perColumn = std::max(1, int(client.bottom) / rowHeight(window, list));
        return POINT { (i / perColumn) * list.listColumn, (i % perColumn) * rowHeight(window, list) };
    }
    SIZE cell = view == LVS_ICON ? iconCellSize(list) : SIZE { kSmallCell, rowHeight(window, list) };
    // LVS_ALIGNLEFT fills downwards first; otherwise rows are filled from left to right. In a
    // client 250 wide with 76 by 68 cells there are 3 per row, so item 4 lands at (76, 68).
    if (hasStyle(window, LVS_ALIGNLEFT)) {
        int perColumn = std::max(1, int(client.bottom / cell.cy));
        return POINT { (i / perColumn) * cell.cx, (i % perColumn) * cell.cy };
    }
    int perRow = std::max(1, int(client.right / cell.cx));
    return POINT { (i % perRow) * cell.cx, (i / perRow) * cell.cy };
}

// The rectangles of a sub-item: LVIR_BOUNDS, LVIR_ICON, LVIR_LABEL or
// LVIR_SELECTBOUNDS. Sub-item 0's bounds in a report are the whole row.
RECT partOf(HWND window, const ListView& list, int i, int subItem, int part)
{
    DWORD view = viewOf(window);
    if (view == LVS_REPORT) {
        // Rows start below the header, or at the top when it is hidden. With a header of 20 and
        // rows of 18, item 2 spans 56 to 74.
        int top = headerHeight(list) + i * rowHeight(window, list);
        int bottom = top + rowHeight(window, list);
        int left = subItem < int(list.columns.size()) ? columnLeft(list, subItem) : 0;
        int right = subItem < int(list.columns.size()) ? left + list.columns[std::size_t(subItem)].width : left;
        if (list.columns.empty())
            right = left;
        if (subItem == 0 && part == LVIR_BOUNDS)
            return RECT { 0, top, std::max(totalWidth(list), right), bottom };
        int x = left;
        // Only the first column is indented and makes room for a state image. With an indent of 1
        // and both image lists 16 wide, its icon starts at 32 and its label at 48.
        if (subItem == 0) {
            x += list.rows[std::size_t(i)].indent * iconSize(list, LVSIL_SMALL).cx;
            if (list.images[LVSIL_STATE])
                x += iconSize(list, LVSIL_STATE).cx;
        }
        int iconWidth = 0;
        if (list.images[LVSIL_SMALL] && (subItem == 0 || (list.exStyle & LVS_EX_SUBITEMIMAGES)))
            iconWidth = iconSize(list, LVSIL_SMALL).cx;
        // The icon is cut off at the column's right edge, and the inner max keeps its width from
        // going negative when the indent already passes that edge. In a column ending at 40 with x
        // at 32, a 16-pixel icon becomes 32 to 40 and the label is empty at 40.
        RECT icon { x, top, std::min(x + iconWidth, std::max(right, x)), bottom };
        RECT label { icon.right, top, std::max(right, int(icon.right)), bottom };
        switch (part) {
        case LVIR_ICON:
            return icon;
        case LVIR_LABEL:
            return label;
        case LVIR_SELECTBOUNDS:
            return (list.exStyle & LVS_EX_FULLROWSELECT) ? RECT { 0, top, totalWidth(list), bottom }
                                                         : RECT { icon.left, top, label.right, bottom };
        // Other values of part, such as the -1 that hitTest passes, give the column's own
        // rectangle. For sub-item 0 this is the way to get it, as LVIR_BOUNDS has already answered
        // with the whole row.
        default:
            return RECT { left, top, right, bottom };
        }
    }
    POINT origin = cellOrigin(window, list, i);
    if (view == LVS_ICON) {
        SIZE cell = iconCellSize(list);
        SIZE icon = iconSize(list, LVSIL_NORMAL);
        int iconHeight = std::max(32, int(icon.cy));
        // The icon's box is centred in the cell and at least 32 wide. In a cell of 76 at x = 0 it
        // runs from (76 - 32) / 2 = 22 to (76 + 32) / 2 = 54, and its bottom at 34 puts the
        // label's top at 36.
        RECT iconRect { origin.x + (cell.cx - std::max(32, int(icon.cx))) / 2, origin.y + 2,
                        origin.x + (cell.cx + std::max(32, int(icon.cx))) / 2, origin.y + 2 + iconHeight };
        RECT label { origin.x + 2, iconRect.bottom + 2, origin.x + cell.cx - 2,
                     iconRect.bottom + 2 + (hasStyle(window, LVS_NOLABELWRAP) ? 1 : 2) * textHeight(list) + 2 };
        switch (part) {
        case LVIR_ICON:
            return iconRect;
        case LVIR_LABEL:
            return label;
        // Bounds and select bounds are the same here: the cell's full width, down to the end of
        // the label.
        default:
            return RECT { origin.x, origin.y, origin.x + cell.cx, label.bottom };
        }
    }
    int height = rowHeight(window, list);
    int x = origin.x;
    if (list.images[LVSIL_STATE])
        x += iconSize(list, LVSIL_STATE).cx;
    RECT icon { x, origin.y, x + iconSize(list, LVSIL_SMALL).cx, origin.y + height };
    // The label ends 2 pixels before the next cell. With a width of 110, small icons 16 wide and
    // no state images, the icon takes 0 to 16 and the label 16 to 108.
    int width = view == LVS_LIST ? list.listColumn : kSmallCell;
    RECT label { icon.right, origin.y, origin.x + width - 2, origin.y + height };
    switch (part) {
    case LVIR_ICON:
        return icon;
    case LVIR_LABEL:
        return label;
    default:
        return RECT { origin.x, origin.y, label.right, origin.y + height };
    }
}

// The item and sub-item under a client point, with the part it is on.
int hitTest(HWND window, const ListView& list, POINT point, UINT* flags, int* subItem, bool subItems = false)
{
    *flags = LVHT_NOWHERE;
    *subItem = 0;
    // The first match in index order wins, so where items with set positions overlap, the lower
    // index is hit.
    for (int i = 0; i < count(list); ++i) {
        RECT bounds = partOf(window, list, i, 0, LVIR_BOUNDS);
        if (!PtInRect(&bounds, point))
            continue;
        if (viewOf(window) == LVS_REPORT) {
            for (int c = 0; c < int(list.columns.size()); ++c) {
                // A column of width 0 cannot match, because the right edge is excluded.
                RECT column = partOf(window, list, i, c, -1);
                if (point.x >= column.left && point.x < column.right)
                    *subItem = c;
            }
            if (point.x >= totalWidth(list))
                return -1;
        }
        // Being inside the bounds is not yet a hit. In a report without LVS_EX_FULLROWSELECT a
        // point in a later column is on neither icon, label nor select bounds and counts as a
        // miss, unless the caller asked for sub-items; such a point is then reported as on the
        // label.
        RECT icon = partOf(window, list, i, 0, LVIR_ICON);
        RECT label = partOf(window, list, i, 0, LVIR_LABEL);
        RECT selected = partOf(window, list, i, 0, LVIR_SELECTBOUNDS);
        if (PtInRect(&icon, point))
            *flags = LVHT_ONITEMICON;
        else if (PtInRect(&label, point) || (viewOf(window) == LVS_REPORT && PtInRect(&selected, point)))
            *flags = LVHT_ONITEMLABEL;
        else if (point.x < icon.left && list.images[LVSIL_STATE])
            *flags = LVHT_ONITEMSTATEICON;
        else if (subItems && viewOf(window) == LVS_REPORT && *subItem > 0)
            *flags = LVHT_ONITEMLABEL;
        else
            continue;
        return i;
    }
    return -1;
}

void invalidateItem(HWND window, const ListView& list, int i)
{
    // A stale index is ignored, so callers may pass one after the parent has changed the rows.
    if (i < 0 || i >= count(list))
        return;
    RECT bounds = partOf(window, list, i, 0, LVIR_BOUNDS);
    RECT client {};
    GetClientRect(window, &client);
    // In a report the strip to the right of the last column is repainted along with the row.
    if (viewOf(window) == LVS_REPORT)
        bounds.right = std::max(bounds.right, client.right);
    InvalidateRect(window, &bounds, TRUE);
}

std::string narrow(LPCWSTR text)
{
    return text ? twAnsiFromWide(text) : std::string();
}

// A text into the caller's buffer, bounded by its size; the length copied.
template <class Char>
int copyText(const std::string& text, Char* buffer, int size)
{
    // The size counts the terminator. "report" into a buffer of 5 gives "repo" and a zero, and the
    // result is 4. With no buffer or no room nothing is written.
    if (!buffer || size <= 0)
        return 0;
    std::size_t room = std::size_t(size) - 1;
    if constexpr (std::is_same_v<Char, char>) {
        std::size_t n = std::min(room, text.size());
        std::memcpy(buffer, text.data(), n);
        buffer[n] = '\0';
        return int(n);
    } else {
        // The text is converted before it is cut, so that the limit and the result count UTF-16
        // units, not bytes of the stored text.
        std::u16string wide = twWideFromAnsi(text);
        std::size_t n = std::min(room, wide.size());
        std::copy_n(wide.data(), n, buffer);
        buffer[n] = 0;
        return int(n);
    }
}

template <class Char>
std::string textFrom(const Char* text)
{
    // A pointer of -1 is LPSTR_TEXTCALLBACK, a marker and not an address, so it must be caught
    // before anything reads from it. Both it and null are stored as an empty text.
    if (!text || reinterpret_cast<LONG_PTR>(text) == -1)
        return std::string();
    if constexpr (std::is_same_v<Char, char>)
        return std::string(text);
    else
        return narrow(text);
}

LRESULT notifyList(HWND window, UINT code, int item, int subItem, UINT newState = 0, UINT oldState = 0,
                   UINT changed = 0, POINT point = {})
{
    NMLISTVIEW note {};
    note.iItem = item;
    note.iSubItem = subItem;
    note.uNewState = newState;
    note.uOldState = oldState;
    note.uChanged = changed;
    note.ptAction = point;
    // The state is looked up by window here, so that the notice can carry the item's own data. For
    // -1, or an index past the end, lParam stays 0. A notice about a deletion must therefore go
    // out while the row is still there.
    if (ListView* list = listViews().find(window); list && item >= 0 && item < count(*list))
        note.lParam = list->rows[std::size_t(item)].data;
    return notifyParent(window, note.hdr, code);
}

// Changes an item's state bits within `mask`, as the parent allows.
bool setState(HWND window, ListView& list, int i, UINT state, UINT mask)
{
    if (i < 0 || i >= count(list))
        return false;
    // The new state is worked out twice, here for the question to the parent and again after the
    // other items have been changed. Bits outside the mask are kept: a focused item (1) asked to
    // select (2) under the mask LVIS_SELECTED becomes 3.
    UINT old = list.rows[std::size_t(i)].state;
    UINT wanted = (old & ~mask) | (state & mask);
    // Nothing changes, so nothing is told. Callers can therefore set the state of a whole range
    // again and the parent hears only the differences.
    if (wanted == old)
        return true;
    // A nonzero answer is a refusal. The order of the two tests matters: the parent is asked
    // first, and only then is it known whether the list survived.
    if (notifyList(window, LVN_ITEMCHANGING, i, 0, wanted, old, LVIF_STATE) || !alive(window, list))
        return false;
    if (i >= count(list))
        return false;
    // One focused item, and one selected under LVS_SINGLESEL.
    if ((wanted & LVIS_FOCUSED) && !(old & LVIS_FOCUSED)) {
        // The nested calls only clear a bit, so they do not enter these two blocks themselves.
        // They do notify the parent, which may change the rows, and that is why the count is read
        // anew in each round and the list is checked again below.
        for (int other = 0; other < count(list); ++other) {
            if (other != i && (list.rows[std::size_t(other)].state & LVIS_FOCUSED))
                setState(window, list, other, 0, LVIS_FOCUSED);
        }
    }
    if ((wanted & LVIS_SELECTED) && !(old & LVIS_SELECTED) && hasStyle(window, LVS_SINGLESEL)) {
        for (int other = 0; other < count(list); ++other) {
            if (other != i && (list.rows[std::size_t(other)].state & LVIS_SELECTED))
                setState(window, list, other, 0, LVIS_SELECTED);
        }
    }
    if (!alive(window, list) || i >= count(list))
        return false;
    // The nested notices may have changed this item as well, so its bits are read again and not
    // taken from the earlier copy.
    old = list.rows[std::size_t(i)].state;
    wanted = (old & ~mask) | (state & mask);
    // The state is stored before LVN_ITEMCHANGED, so a parent that queries the item from its
    // handler sees the new value. Nothing in the list is read after that notice; a caller that
    // goes on using the list has to allow for its having gone.
    list.rows[std::size_t(i)].state = wanted;
    invalidateItem(window, list, i);
    notifyList(window, LVN_ITEMCHANGED, i, 0, wanted, old, LVIF_STATE);
    return true;
}

void selectOnly(HWND window, ListView& list, int keep)
{
    // The others are deselected first, so the parent hears of the old selection ending before the
    // new one begins. A keep of -1 clears the selection and leaves the focused item as it is.
    for (int i = 0; i < count(list); ++i) {
        if (i != keep && (list.rows[std::size_t(i)].state & LVIS_SELECTED))
            setState(window, list, i, 0, LVIS_SELECTED);
    }
    if (keep >= 0)
        setState(window, list, keep, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void placeHeader(HWND window, ListView& list)
{
    if (!list.header)
        return;
    bool shown = viewOf(window) == LVS_REPORT && !hasStyle(window, LVS_NOCOLUMNHEADER);
    RECT client {};
    GetClientRect(window, &client);
    WINDOWPOS placed {};
    HDLAYOUT layout { &client, &placed };
    // The header itself works out its place and height within the client area. It is then widened
    // to the sum of the columns: in a client 200 wide with columns of 260 it becomes 260 wide.
    SendMessage(list.header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout));
    SetWindowPos(list.header, nullptr, placed.x, placed.y, std::max(placed.cx, totalWidth(list)), placed.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE | (shown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

// --- Items ---

template <class Item>
void takeItem(ListView& list, Row& row, const Item& item, bool forInsert)
{
    // The sub-item must already be checked against the row's cells. Text and image belong to the
    // cell, while the fields after the next test belong to the item as a whole and are taken with
    // sub-item 0 only.
    Cell& cell = row.cells[std::size_t(item.iSubItem)];
    if (item.mask & LVIF_TEXT)
        cell.text = textFrom(item.pszText);
    if (item.mask & LVIF_IMAGE)
        cell.image = item.iImage;
    if (item.iSubItem != 0)
        return;
    if (item.mask & LVIF_PARAM)
        row.data = item.lParam;
    if (item.mask & LVIF_INDENT)
        row.indent = std::max(item.iIndent, 0);
    // State bits are copied directly only into a row that is still being built. For an existing
    // item setItem goes through setState, so that the parent is asked and told.
    if (forInsert && (item.mask & LVIF_STATE))
        row.state = item.state & item.stateMask;
}

int sortedPlace(HWND window, const ListView& list, const std::string& text)
{
    // Gives -1 for an unsorted list, and the caller's index then stands. The rows are taken to be
    // in order already, and letter case is ignored. An equal text goes behind those present:
    // "Pear" into an ascending "apple", "pear" gets 2.
    bool ascending = hasStyle(window, LVS_SORTASCENDING);
    bool descending = hasStyle(window, LVS_SORTDESCENDING);
    if (!ascending && !descending)
        return -1;
    for (int i = 0; i < count(list); ++i) {
        int order = strcasecmp(text.c_str(), list.rows[std::size_t(i)].cells[0].text.c_str());
        if (ascending ? order < 0 : order > 0)
            return i;
    }
    return count(list);
}

template <class Item>
LRESULT insertItem(HWND window, ListView& list, const Item* item)
{
    // A new item starts with sub-item 0; the texts of other sub-items are set afterwards.
    if (!item || item->iSubItem != 0 || item->iItem < 0 || !roomFor(list.rows.size() + 1))
        return -1;
    Row row;
    row.cells.resize(std::max<std::size_t>(1, list.columns.size()));
    takeItem(list, row, *item, true);
    // An index past the end appends: 1000 on a list of three becomes 3. A sort style then
    // overrides it.
    int at = std::min(item->iItem, count(list));
    int sorted = sortedPlace(window, list, row.cells[0].text);
    if (sorted >= 0)
        at = sorted;
    // The item's state is told as any change is.
    UINT state = row.state;
    // The row goes in with no state, so that setState below sees a difference and sends its
    // notices, and so that focus and single selection are taken from other items by the same
    // rules.
    row.state = 0;
    list.rows.insert(list.rows.begin() + at, row);
    // The remembered indexes at or after the new row move up by one to stay on their rows; -1 is
    // below every insertion point and stays. This comes before the notice, so that code run by the
    // parent finds them right.
    if (list.anchor >= at)
        ++list.anchor;
    if (list.editing >= at)
        ++list.editing;
    notifyList(window, LVN_INSERTITEM, at, 0);
    if (state && at < count(list))
        setState(window, list, at, state, state);
    InvalidateRect(window, nullptr, TRUE);
    return at;
}

template <class Item>
LRESULT setItem(HWND window, ListView& list, const Item* item)
{
    if (!item || !validItem(list, WPARAM(item->iItem)) || item->iSubItem < 0
        || std::size_t(item->iSubItem) >= std::max<std::size_t>(1, list.columns.size()))
        return FALSE;
    Row& row = list.rows[std::size_t(item->iItem)];
    takeItem(list, row, *item, false);
    // State goes last and by way of setState, which may be refused; the text, image and data taken
    // before it stay in either case.
    if (item->iSubItem == 0 && (item->mask & LVIF_STATE))
        setState(window, list, item->iItem, item->state, item->stateMask);
    invalidateItem(window, list, item->iItem);
    return TRUE;
}

template <class Item>
LRESULT getItem(const ListView& list, Item* item)
{
    if (!item || !validItem(list, WPARAM(item->iItem)) || item->iSubItem < 0
        || std::size_t(item->iSubItem) >= list.rows[std::size_t(item->iItem)].cells.size())
        return FALSE;
    const Row& row = list.rows[std::size_t(item->iItem)];
    const Cell& cell = row.cells[std::size_t(item->iSubItem)];
    // Only the fields named in the mask are written; the others keep what the caller had in them.
    if (item->mask & LVIF_TEXT)
        copyText(cell.text, item->pszText, item->cchTextMax);
    if (item->mask & LVIF_IMAGE)
        item->iImage = cell.image;
    if (item->mask & LVIF_PARAM)
        item->lParam = row.data;
    if (item->mask & LVIF_STATE)
        item->state = row.state & item->stateMask;
    if (item->mask & LVIF_INDENT)
        item->iIndent = row.indent;
    return TRUE;
}

template <class Item>
LRESULT itemText(const ListView& list, WPARAM index, Item* item)
{
    if (!item || !validItem(list, index) || item->iSubItem < 0
        || std::size_t(item->iSubItem) >= list.rows[index].cells.size())
        return 0;
    return copyText(list.rows[index].cells[std::size_t(item->iSubItem)].text, item->pszText, item->cchTextMax);
}

template <class Item>
LRESULT setItemText(HWND window, ListView& list, WPARAM index, const Item* item)
{
    if (!item || !validItem(list, index) || item->iSubItem < 0
        || std::size_t(item->iSubItem) >= std::max<std::size_t>(1, list.columns.size()))
        return FALSE;
    list.rows[index].cells[std::size_t(item->iSubItem)].text = textFrom(item->pszText);
    invalidateItem(window, list, int(index));
    return TRUE;
}

void endEdit(HWND window, ListView& list, bool commit);

bool deleteItem(HWND window, ListView& list, int i, bool tell)
{
    if (i < 0 || i >= count(list))
        return false;
    // An edit on this row is cancelled while the index still names it. Both this and the notice
    // below run parent code, so the list and the index are checked again before the erase.
    if (list.editing == i)
        endEdit(window, list, false);
    if (tell)
        notifyList(window, LVN_DELETEITEM, i, 0);
    if (!alive(window, list) || i >= count(list))
        return false;
    list.rows.erase(list.rows.begin() + i);
    // Indexes behind the erased row move down by one: with the anchor on 5, deleting 2 leaves it
    // on 4, and deleting 5 itself clears it.
    if (list.anchor == i)
        list.anchor = -1;
    else if (list.anchor > i)
        --list.anchor;
    if (list.editing > i)
        --list.editing;
    if (list.pressed == i)
        list.pressed = -1;
    InvalidateRect(window, nullptr, TRUE);
    return true;
}

void deleteAll(HWND window, ListView& list)
{
    endEdit(window, list, false);
    // An answer of TRUE spares the parent an LVN_DELETEITEM for each.
    bool each = !notifyList(window, LVN_DELETEALLITEMS, -1, 0);
    if (!alive(window, list))
        return;
    // Rows go from the last to the first, each told before it is removed so that its data can
    // still be sent. The parent may delete rows itself meanwhile, hence the new test for an empty
    // list before the pop.
    while (!list.rows.empty()) {
        if (each)
            notifyList(window, LVN_DELETEITEM, count(list) - 1, 0);
        if (!alive(window, list))
            return;
        if (!list.rows.empty())
            list.rows.pop_back();
    }
    list.anchor = list.pressed = -1;
    InvalidateRect(window, nullptr, TRUE);
}

int nextItem(const ListView& list, int start, UINT flags)
{
    // The search begins after start, so -1 begins at the first row. With both flags given an item
    // must satisfy both. With items 1 and 4 selected, LVNI_SELECTED gives 1 from -1, 4 from 1, and
    // -1 from 4.
    for (int i = std::max(start + 1, 0); i < count(list); ++i) {
        UINT state = list.rows[std::size_t(i)].state;
        if ((flags & LVNI_SELECTED) && !(state & LVIS_SELECTED))
            continue;
        if ((flags & LVNI_FOCUSED) && !(state & LVIS_FOCUSED))
            continue;
        return i;
    }
    return -1;
}

// --- Columns ---

template <class Record>
void takeColumn(Column& column, const Record& record)
{
    // Fields left out of the mask keep their value, so the same function fills a new column and
    // changes part of an existing one.
    if (record.mask & LVCF_FMT)
        column.format = record.fmt;
    if (record.mask & LVCF_WIDTH)
        column.width = std::max(record.cx, 0);
    if (record.mask & LVCF_TEXT)
        column.text = textFrom(record.pszText);
    if (record.mask & LVCF_SUBITEM)
        column.subItem = record.iSubItem;
    if (record.mask & LVCF_IMAGE)
        column.image = record.iImage;
    if (record.mask & LVCF_ORDER)
        column.order = record.iOrder;
}

void headerItem(const ListView& list, int index, bool insert)
{
    if (!list.header)
        return;
    const Column& column = list.columns[std::size_t(index)];
    HDITEMA item {};
    item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT | HDI_LPARAM;
    // The header's record has a pointer to writable text, hence the cast. It points into the
    // column's own string, so the column must not change before SendMessage returns.
    item.pszText = const_cast<LPSTR>(column.text.c_str());
    item.cxy = column.width;
    // The alignment values of a list column and of a header item are the same (left 0, right 1,
    // centre 2), so the bits carry over unchanged. HDF_STRING tells the header that the item shows
    // its text.
    item.fmt = (column.format & LVCFMT_JUSTIFYMASK) | HDF_STRING;
    item.lParam = index;
    SendMessage(list.header, insert ? HDM_INSERTITEMA : HDM_SETITEMA, WPARAM(index), reinterpret_cast<LPARAM>(&item));
}

template <class Record>
LRESULT insertColumn(HWND window, ListView& list, WPARAM where, const Record* record)
{
    if (!record || !roomFor(list.columns.size() + 1))
        return -1;
    int at = int(std::min<std::size_t>(where, list.columns.size()));
    Column column;
    // The default sub-item is set before the record is read, so that a record with LVCF_SUBITEM
    // can replace it.
    column.subItem = at;
    takeColumn(column, *record);
    list.columns.insert(list.columns.begin() + at, column);
    // Sub-item n is shown in column n: the cells from `at` on move along.
    if (list.columns.size() > 1) {
        // The first column takes over the one cell that rows have had from the start, so cells are
        // added from the second column on. Inserting at 1 turns the cells A, B into A, blank, B.
        for (Row& row : list.rows)
            row.cells.insert(row.cells.begin() + std::min<std::size_t>(std::size_t(at), row.cells.size()), Cell {});
    }
    // headerItem reads the column back from the vector and placeHeader adds up the widths, so both
    // must follow the insertion.
    headerItem(list, at, true);
    placeHeader(window, list);
    InvalidateRect(window, nullptr, TRUE);
    return at;
}

template <class Record>
LRESULT setColumn(HWND window, ListView& list, WPARAM index, const Record* record)
{
    if (!record || index >= list.columns.size())
        return FALSE;
    takeColumn(list.columns[index], *record);
    headerItem(list, int(index), false);
    placeHeader(window, list);
    InvalidateRect(window, nullptr, TRUE);
    return TRUE;
}

template <class Record>
LRESULT getColumn(const ListView& list, WPARAM index, Record* record)
{
    if (!record || index >= list.columns.size())
        return FALSE;
    const Column& column = list.columns[index];
    if (record->mask & LVCF_FMT)
        record->fmt = column.format;
    if (record->mask & LVCF_WIDTH)
        record->cx = column.width;
    if (record->mask & LVCF_TEXT)
        copyText(column.text, record->pszText, record->cchTextMax);
    if (record->mask & LVCF_SUBITEM)
        record->iSubItem = column.subItem;
    if (record->mask & LVCF_IMAGE)
        record->iImage = column.image;
    if (record->mask & LVCF_ORDER)
        record->iOrder = column.order;
    return TRUE;
}

LRESULT deleteColumn(HWND window, ListView& list, WPARAM index)
{
    if (index >= list.columns.size())
        return FALSE;
    list.columns.erase(list.columns.begin() + std::ptrdiff_t(index));
    for (Row& row : list.rows) {
        // Deleting column 0 of A, B leaves B, which is then the item's main text. The last cell is
        // blanked and not removed, so that cells[0] still exists in a list without columns.
        if (row.cells.size() > 1 && index < row.cells.size())
            row.cells.erase(row.cells.begin() + std::ptrdiff_t(index));
        else if (index == 0)
            row.cells[0] = Cell {};
    }
    if (list.header)
        SendMessage(list.header, HDM_DELETEITEM, index, 0);
    placeHeader(window, list);
    InvalidateRect(window, nullptr, TRUE);
    return TRUE;
}

// --- Label editing ---

LRESULT CALLBACK labelEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);

// Tells the parent of a label edit beginning or ending: the item, and its
// text (null when an edit was cancelled), in the form the parent takes.
// The answer is the parent's.
LRESULT notifyLabel(HWND window, ListView& list, UINT narrowCode, UINT wideCode, int item, const std::string* text)
{
    // The item must be a valid index, as its data and state are read without a check. The wide and
    // the narrow branch differ only in the record and the text type.
    if (list.wide) {
        NMLVDISPINFOW note {};
        std::u16string buffer;
        note.item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
        note.item.iItem = item;
        note.item.lParam = list.rows[std::size_t(item)].data;
        note.item.state = list.rows[std::size_t(item)].state;
        if (text) {
            buffer = twWideFromAnsi(*text);
            // The buffer is grown to at least TW_LISTVIEW_LABEL_MAX characters, and cchTextMax
            // tells this size, so a parent that writes into the text has room. The text that
            // endEdit stores is the one it read from the edit itself.
            buffer.resize(std::max<std::size_t>(buffer.size(), TW_LISTVIEW_LABEL_MAX), u'\0');
            note.item.pszText = buffer.data();
            note.item.cchTextMax = int(buffer.size());
        }
        return notifyParent(window, note.hdr, wideCode);
    }
    NMLVDISPINFOA note {};
    std::string buffer;
    note.item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
    note.item.iItem = item;
    note.item.lParam = list.rows[std::size_t(item)].data;
    note.item.state = list.rows[std::size_t(item)].state;
    if (text) {
        buffer = *text;
        buffer.resize(std::max<std::size_t>(buffer.size(), TW_LISTVIEW_LABEL_MAX), '\0');
        note.item.pszText = buffer.data();
        note.item.cchTextMax = int(buffer.size());
    }
    return notifyParent(window, note.hdr, narrowCode);
}

HWND beginEdit(HWND window, ListView& list, int i)
{
    // One label is edited at a time: an earlier edit is committed first. That runs parent code, so
    // the index is checked after it.
    if (list.edit)
        endEdit(window, list, true);
    if (i < 0 || i >= count(list))
        return nullptr;
    SetFocus(window);
    RECT label = partOf(window, list, i, 0, LVIR_LABEL);
    // An icon's label area can be two lines high. The edit has one line, so its height is the text
    // plus 6 pixels for border and margin: 19 for text 13 high. In a report it fills the row.
    if (viewOf(window) != LVS_REPORT)
        label.bottom = label.top + textHeight(list) + 6;
    const std::string text = list.rows[std::size_t(i)].cells[0].text;
    // The edit exists while the parent is asked, so that it can take it
    // (LVM_GETEDITCONTROL) and make it its own.
    HWND edit = CreateWindowEx(0, "Edit", text.c_str(), WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, label.left,
                               label.top, std::max(int(label.right - label.left), 40), label.bottom - label.top,
                               window, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kEditId)), nullptr, nullptr);
    if (!edit)
        return nullptr;
    SendMessage(edit, WM_SETFONT, reinterpret_cast<WPARAM>(list.font), FALSE);
    // One character less than the buffer endEdit reads into, which leaves room for the terminator.
    SendMessage(edit, EM_LIMITTEXT, TW_LISTVIEW_LABEL_MAX - 1, 0);
    // These fields are set before the parent is asked: LVM_GETEDITCONTROL answers from the first,
    // and labelEditProc needs it to recognise the edit, and the previous procedure to pass
    // messages on.
    list.edit = edit;
    list.editing = i;
    list.editProc = reinterpret_cast<WNDPROC>(
        SetWindowLong(edit, GWL_WNDPROC, LONG(reinterpret_cast<LONG_PTR>(labelEditProc))));
    LRESULT refused = notifyLabel(window, list, LVN_BEGINLABELEDITA, LVN_BEGINLABELEDITW, i, &text);
    if (!alive(window, list))
        return nullptr;
    // The fields are cleared before the window is destroyed. labelEditProc then no longer sees the
    // list's edit and passes the closing messages through, so a refused edit does not report an
    // end.
    if (refused) {
        list.edit = nullptr;
        list.editing = -1;
        DestroyWindow(edit);
        return nullptr;
    }
    // During the notice the parent may have ended this edit or begun another; the window made here
    // is then no longer the one to show.
    if (!IsWindow(edit) || list.edit != edit)
        return nullptr;
    // The edit was created without WS_VISIBLE, so it appears only once the parent has agreed. Its
    // whole text is selected, so that typing replaces it.
    ShowWindow(edit, SW_SHOW);
    SetFocus(edit);
    SendMessage(edit, EM_SETSEL, 0, -1);
    return edit;
}

void endEdit(HWND window, ListView& list, bool commit)
{
    if (!list.edit || list.ending)
        return;
    list.ending = true;
    HWND edit = list.edit;
    int item = list.editing;
    std::string text;
    // The text is read before the parent is told and kept in a local string, because the edit may
    // be gone or changed when the notice returns. After a cancel the parent gets a null text.
    if (commit) {
        char buffer[TW_LISTVIEW_LABEL_MAX] = {};
        GetWindowText(edit, buffer, sizeof buffer);
        text = buffer;
    }
    bool take = false;
    if (item >= 0 && item < count(list))
        take = notifyLabel(window, list, LVN_ENDLABELEDITA, LVN_ENDLABELEDITW, item, commit ? &text : nullptr) != 0;
    if (!alive(window, list))
        return;
    // The text is stored only if the parent accepted it and the same index is still being edited,
    // for its handler may have inserted or deleted rows.
    if (take && commit && item < count(list) && list.editing == item) {
        list.rows[std::size_t(item)].cells[0].text = text;
        invalidateItem(window, list, item);
    }
    // The fields are reset before the edit is destroyed, so that a loss of focus during
    // destruction finds no current edit and does not end it a second time.
    list.edit = nullptr;
    list.editing = -1;
    list.ending = false;
    destroyLabelEdit(window, edit);
}

LRESULT CALLBACK labelEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND window = GetParent(edit);
    ListView* list = listViews().find(window);
    // The edit's own procedure still does the real work. If the list's state is gone its address
    // is lost too, and DefWindowProc takes its place. An edit that is not, or no longer, the
    // current one gets no label handling.
    WNDPROC previous = list && list->editProc ? list->editProc : DefWindowProc;
    if (!list || list->edit != edit)
        return CallWindowProc(previous, edit, message, wParam, lParam);
    return labelEditMessage(edit, message, wParam, lParam, previous,
                            [&](bool keep) { endEdit(window, *list, keep); });
}

// --- Painting ---

COLORREF resolved(COLORREF colour, int fallback)
{
    // A colour of CLR_DEFAULT is looked up at each painting, so it follows a change of the system
    // colours.
    return colour == CLR_DEFAULT ? GetSysColor(fallback) : colour;
}

void drawItem(HWND window, ListView& list, HDC dc, int i, COLORREF textColour, COLORREF textBackground)
{
    const Row& row = list.rows[std::size_t(i)];
    DWORD view = viewOf(window);
    bool focused = GetFocus() == window;
    // A selection shows while the list has the focus. Without the focus it shows only under
    // LVS_SHOWSELALWAYS, and then in the grey face colour chosen below.
    bool selected = (row.state & LVIS_SELECTED) && (focused || hasStyle(window, LVS_SHOWSELALWAYS));
    bool highlighted = selected || ((row.state & LVIS_DROPHILITED) && focused);
    COLORREF selectFill = GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_3DFACE);
    COLORREF selectText = GetSysColor(focused ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
    int columns = view == LVS_REPORT ? std::max(1, int(list.columns.size())) : 1;
    SetBkMode(dc, TRANSPARENT);
    for (int c = 0; c < columns; ++c) {
        // A report with no columns draws nothing, although the count above is at least 1.
        if (view == LVS_REPORT && c >= int(list.columns.size()))
            break;
        const Cell& cell = c < int(row.cells.size()) ? row.cells[std::size_t(c)] : Cell {};
        RECT icon = partOf(window, list, i, c, LVIR_ICON);
        RECT label = partOf(window, list, i, c, LVIR_LABEL);
        if (c == 0 && list.images[LVSIL_STATE] && (row.state & LVIS_STATEIMAGEMASK)) {
            SIZE state = iconSize(list, LVSIL_STATE);
            // The number sits in bits 12 to 15 and counts from 1, with 0 meaning no state image. A
            // state of 0x2000 gives number 2, which is image 1 of the list. It is drawn left of
            // the icon, in the room partOf keeps for it.
            int number = int((row.state & LVIS_STATEIMAGEMASK) >> 12);
            ImageList_Draw(list.images[LVSIL_STATE], number - 1, dc, icon.left - state.cx,
                           (icon.top + icon.bottom - state.cy) / 2, ILD_TRANSPARENT);
        }
        HIMAGELIST images = list.images[view == LVS_ICON ? LVSIL_NORMAL : LVSIL_SMALL];
        if (images && cell.image >= 0 && icon.right > icon.left) {
            SIZE size = iconSize(list, view == LVS_ICON ? LVSIL_NORMAL : LVSIL_SMALL);
            // The overlay number occupies the same bits in an item's state as in the drawing
            // style, so it is passed on without a shift.
            UINT style = ILD_TRANSPARENT | (row.state & LVIS_OVERLAYMASK);
            // A cut item is blended with the list's background and looks faded, even when it is
            // selected; a highlighted one is blended with the selection colour.
            if (row.state & LVIS_CUT)
                style |= ILD_BLEND50;
            else if (highlighted && c == 0)
                style |= ILD_BLEND50;
            ImageList_DrawEx(images, cell.image, dc, (icon.left + icon.right - size.cx) / 2,
                             (icon.top + icon.bottom - size.cy) / 2, 0, 0, CLR_NONE,
                             (row.state & LVIS_CUT) ? list.background : selectFill, style);
        }
        // Without full-row selection only the first column is filled and gets the highlight's text
        // colour.
        bool fillRow = highlighted && (c == 0 || (list.exStyle & LVS_EX_FULLROWSELECT));
        RECT textArea = label;
        UINT format = DT_NOPREFIX | DT_END_ELLIPSIS;
        if (view == LVS_REPORT) {
            format |= DT_SINGLELINE | DT_VCENTER;
            int justify = list.columns[std::size_t(c)].format & LVCFMT_JUSTIFYMASK;
            format |= justify == LVCFMT_RIGHT ? DT_RIGHT : justify == LVCFMT_CENTER ? DT_CENTER : DT_LEFT;
        } else if (view == LVS_ICON) {
            format |= DT_CENTER | (hasStyle(window, LVS_NOLABELWRAP) ? DT_SINGLELINE : DT_WORDBREAK);
        } else {
            format |= DT_SINGLELINE | DT_VCENTER;
        }
        RECT fill = textArea;
        if (view != LVS_REPORT) {
            // The highlight hugs the label's text.
            RECT measure = textArea;
            // DT_CALCRECT draws nothing and only fits the rectangle to the text. The fill is 4
            // wider, 2 for each side, and at most as wide as the label. A text 30 wide in a cell
            // of 76 is filled from 21 to 55, and the text area inside is again exactly 30.
            DrawText(dc, cell.text.c_str(), int(cell.text.size()), &measure, format | DT_CALCRECT);
            int width = std::min(int(measure.right - measure.left) + 4, int(textArea.right - textArea.left));
            if (view == LVS_ICON)
                fill = RECT { (textArea.left + textArea.right - width) / 2, textArea.top,
                              (textArea.left + textArea.right + width) / 2,
                              std::min(textArea.bottom, measure.bottom + 1) };
            else
                fill.right = fill.left + width;
        }
        if (fillRow) {
            HBRUSH brush = CreateSolidBrush(selectFill);
            FillRect(dc, &fill, brush);
            DeleteObject(brush);
        } else if (textBackground != CLR_NONE) {
            HBRUSH brush = CreateSolidBrush(textBackground);
            FillRect(dc, &fill, brush);
            DeleteObject(brush);
        }
        SetTextColor(dc, fillRow ? selectText : textColour);
        RECT inner = view == LVS_REPORT ? RECT { textArea.left + 2, textArea.top, textArea.right - 2, textArea.bottom }
                                        : RECT { fill.left + 2, fill.top, fill.right - 2, fill.bottom };
        // The label being edited is not drawn, since the edit stands in its place.
        if (list.editing != i || c != 0)
            DrawText(dc, cell.text.c_str(), int(cell.text.size()), &inner, format);
        if (c == 0 && focused && (row.state & LVIS_FOCUSED) && view != LVS_REPORT)
            DrawFocusRect(dc, &fill);
    }
    // In a report the focus rectangle comes after the last column; drawn earlier, the fills of
    // later columns would cover it.
    if (view == LVS_REPORT && focused && (row.state & LVIS_FOCUSED)) {
        RECT bounds = partOf(window, list, i, 0, LVIR_SELECTBOUNDS);
        DrawFocusRect(dc, &bounds);
    }
}

void paint(HWND window, ListView& list, HDC dc)
{
    RECT client {};
    GetClientRect(window, &client);
    // WM_ERASEBKGND does nothing, so the background is filled here. With CLR_NONE what was there
    // before stays.
    if (list.background != CLR_NONE) {
        HBRUSH brush = CreateSolidBrush(list.background);
        FillRect(dc, &client, brush);
        DeleteObject(brush);
    }
    HGDIOBJ previousFont = SelectObject(dc, fontOr(list.font));
    DWORD view = viewOf(window);
    // An owner-drawn report leaves the rows wholly to the parent: no custom draw notices are sent
    // and no grid is drawn. The state is looked up again after each row, because the parent's code
    // may destroy the list.
    if (view == LVS_REPORT && hasStyle(window, LVS_OWNERDRAWFIXED)) {
        for (int i = 0; i < count(list); ++i) {
            const Row& row = list.rows[std::size_t(i)];
            DRAWITEMSTRUCT item {};
            item.CtlType = ODT_LISTVIEW;
            item.CtlID = UINT(GetDlgCtrlID(window));
            item.itemID = UINT(i);
            item.itemAction = ODA_DRAWENTIRE;
            item.itemState = ((row.state & LVIS_SELECTED) ? ODS_SELECTED : 0)
                | ((row.state & LVIS_FOCUSED) && GetFocus() == window ? ODS_FOCUS : 0);
            item.hwndItem = window;
            item.hDC = dc;
            item.rcItem = partOf(window, list, i, 0, LVIR_BOUNDS);
            item.itemData = ULONG_PTR(row.data);
            if (HWND parent = GetParent(window))
                SendMessage(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
            if (!IsWindow(window) || !listViews().find(window))
                return;
        }
        SelectObject(dc, previousFont);
        return;
    }
    NMLVCUSTOMDRAW draw {};
    draw.nmcd.dwDrawStage = CDDS_PREPAINT;
    draw.nmcd.hdc = dc;
    draw.nmcd.rc = client;
    // The answer governs the rest of the painting: CDRF_SKIPDEFAULT leaves out the items,
    // CDRF_NOTIFYITEMDRAW asks before each of them, and CDRF_NOTIFYPOSTPAINT asks for a notice at
    // the end.
    LRESULT wants = notifyParent(window, draw.nmcd.hdr, NM_CUSTOMDRAW);
    if (!IsWindow(window) || !listViews().find(window))
        return;
    if (!(wants & CDRF_SKIPDEFAULT)) {
        for (int i = 0; i < count(list); ++i) {
            const Row& row = list.rows[std::size_t(i)];
            // The colours start from the list's own for each item, so what the parent sets for one
            // item does not carry over to the next.
            COLORREF textColour = resolved(list.text, COLOR_WINDOWTEXT);
            COLORREF textBackground = list.textBackground == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW)
                                                                         : list.textBackground;
            LRESULT itemWants = CDRF_DODEFAULT;
            if (wants & CDRF_NOTIFYITEMDRAW) {
                NMLVCUSTOMDRAW item {};
                item.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
                item.nmcd.hdc = dc;
                item.nmcd.rc = partOf(window, list, i, 0, LVIR_BOUNDS);
                item.nmcd.dwItemSpec = DWORD_PTR(i);
                item.nmcd.uItemState = ((row.state & LVIS_SELECTED) ? CDIS_SELECTED : 0)
                    | ((row.state & LVIS_FOCUSED) ? CDIS_FOCUS : 0);
                item.nmcd.lItemlParam = row.data;
                item.clrText = textColour;
                item.clrTextBk = textBackground;
                itemWants = notifyParent(window, item.nmcd.hdr, NM_CUSTOMDRAW);
                // Besides the window, the index is checked: the parent may have removed rows, and
                // drawItem reads the row without a check of its own.
                if (!IsWindow(window) || !listViews().find(window) || i >= count(list))
                    return;
                textColour = item.clrText;
                textBackground = item.clrTextBk;
            }
            if (!(itemWants & CDRF_SKIPDEFAULT))
                drawItem(window, list, dc, i, textColour, textBackground);
            if (itemWants & CDRF_NOTIFYPOSTPAINT) {
                NMLVCUSTOMDRAW after {};
                after.nmcd.dwDrawStage = CDDS_ITEMPOSTPAINT;
                after.nmcd.hdc = dc;
                after.nmcd.rc = partOf(window, list, i, 0, LVIR_BOUNDS);
                after.nmcd.dwItemSpec = DWORD_PTR(i);
                notifyParent(window, after.nmcd.hdr, NM_CUSTOMDRAW);
                if (!IsWindow(window) || !listViews().find(window) || i >= count(list))
                    return;
            }
        }
    }
    // The grid is drawn over the finished items, so a highlight does not hide it, and also when
    // the parent skipped the default drawing.
    if (view == LVS_REPORT && (list.exStyle & LVS_EX_GRIDLINES)) {
        HBRUSH grid = CreateSolidBrush(GetSysColor(COLOR_3DFACE));
        int top = headerHeight(list);
        int height = rowHeight(window, list);
        // Each line takes the last pixel row of an item and they go on below the last item. With a
        // header of 20 and rows of 18 they lie at 37, 55 and so on.
        for (int y = top + height - 1; y < client.bottom; y += height) {
            RECT line { 0, y, totalWidth(list), y + 1 };
            FillRect(dc, &line, grid);
        }
        for (int c = 1; c <= int(list.columns.size()); ++c) {
            // The line takes the last pixel of the column before, and the loop includes the end of
            // the last column: widths 60 and 100 give lines at 59 and 159.
            int x = columnLeft(list, c) - 1;
            RECT line { x, top, x + 1, client.bottom };
            FillRect(dc, &line, grid);
        }
        DeleteObject(grid);
    }
    if (wants & CDRF_NOTIFYPOSTPAINT) {
        NMLVCUSTOMDRAW after {};
        after.nmcd.dwDrawStage = CDDS_POSTPAINT;
        after.nmcd.hdc = dc;
        after.nmcd.rc = client;
        notifyParent(window, after.nmcd.hdr, NM_CUSTOMDRAW);
    }
    SelectObject(dc, previousFont);
}

// --- Mouse and keys ---

POINT pointOf(LPARAM lParam)
{
    // The halves are read as signed numbers, because with the mouse captured a point left of or
    // above the window is negative: 0xFFFB is -5, not 65531.
    return POINT { SHORT(LOWORD(lParam)), SHORT(HIWORD(lParam)) };
}

void clickNotice(HWND window, UINT code, int item, int subItem, POINT point)
{
    NMITEMACTIVATE note {};
    note.iItem = item;
    note.iSubItem = subItem;
    note.ptAction = point;
    if (GetKeyState(VK_SHIFT) < 0)
        note.uKeyFlags |= 0x0004;
    if (GetKeyState(VK_CONTROL) < 0)
        note.uKeyFlags |= 0x0001;
    notifyParent(window, note.hdr, code);
}

void buttonDown(HWND window, ListView& list, POINT point, bool right)
{
    // An open edit is committed before the hit test, since the parent may change rows in answer to
    // it.
    if (list.edit)
        endEdit(window, list, true);
    SetFocus(window);
    UINT flags = 0;
    int subItem = 0;
    int hit = hitTest(window, list, point, &flags, &subItem);
    list.pressed = hit;
    list.pressPoint = point;
    list.dragging = list.marquee = false;
    list.rightButton = right;
    // This must be read before the selection code below runs, as that would make nearly every
    // pressed item selected and focused.
    list.wasSelected = hit >= 0 && (list.rows[std::size_t(hit)].state & LVIS_SELECTED)
        && (list.rows[std::size_t(hit)].state & LVIS_FOCUSED);
    // Under LVS_SINGLESEL both keys are ignored and a press selects just the item hit.
    bool control = GetKeyState(VK_CONTROL) < 0 && !hasStyle(window, LVS_SINGLESEL);
    bool shift = GetKeyState(VK_SHIFT) < 0 && !hasStyle(window, LVS_SINGLESEL);
    if (hit < 0) {
        if (!control && !right)
            selectOnly(window, list, -1);
        // A drag from no item draws a marquee, which the parent may refuse.
        if (!right && !hasStyle(window, LVS_SINGLESEL))
            list.marquee = notifyList(window, LVN_MARQUEEBEGIN, -1, 0) == 0;
    } else if (control && !right) {
        // Control toggles the selection of one item and leaves the others alone; the focus moves
        // to it either way.
        UINT state = list.rows[std::size_t(hit)].state;
        setState(window, list, hit, (state & LVIS_SELECTED) ? LVIS_FOCUSED : LVIS_SELECTED | LVIS_FOCUSED,
                 LVIS_SELECTED | LVIS_FOCUSED);
        list.anchor = hit;
    } else if (shift && list.anchor >= 0 && !right) {
        // The range runs between anchor and hit in either direction: anchor 5 and hit 2 select 2
        // to 5 and clear the rest. The anchor is not moved, so the next Shift click extends from
        // the same item.
        int low = std::min(list.anchor, hit);
        int high = std::max(list.anchor, hit);
        for (int i = 0; i < count(list); ++i)
            setState(window, list, i, i >= low && i <= high ? LVIS_SELECTED : 0, LVIS_SELECTED);
        setState(window, list, hit, LVIS_FOCUSED, LVIS_FOCUSED);
    } else if (!(right && (list.rows[std::size_t(hit)].state & LVIS_SELECTED))) {
        // A right press on an item already selected does not come here, so a menu or drag can
        // apply to the whole selection. A Shift press without an anchor does, and sets one.
        selectOnly(window, list, hit);
        list.anchor = hit;
    }
    // With the capture, moves and the release outside the window still arrive here; mouseMoved
    // does nothing without it.
    SetCapture(window);
}

void mouseMoved(HWND window, ListView& list, POINT point)
{
    if (GetCapture() != window || list.dragging)
        return;
    // The distance must exceed the system's drag size on one axis, so a slightly unsteady click is
    // not taken for a drag. With a drag size of 4 the fifth pixel starts it.
    bool far = std::abs(point.x - list.pressPoint.x) > GetSystemMetrics(SM_CXDRAG)
        || std::abs(point.y - list.pressPoint.y) > GetSystemMetrics(SM_CYDRAG);
    if (!far)
        return;
    if (list.pressed >= 0) {
        // The flag is set and the capture given up before the notice, because the parent usually
        // takes the capture to follow the drag itself. The flag also stops a second notice and
        // makes buttonUp leave out the click.
        list.dragging = true;
        ReleaseCapture();
        notifyList(window, list.rightButton ? LVN_BEGINRDRAG : LVN_BEGINDRAG, list.pressed, 0, 0, 0, 0,
                   list.pressPoint);
        return;
    }
    if (list.marquee) {
        // One is added to the far edges because rectangles exclude them: a level move from (10,
        // 50) to (30, 50) gives a band 21 wide and 1 high, where it would otherwise be empty and
        // meet nothing.
        RECT band { std::min(point.x, list.pressPoint.x), std::min(point.y, list.pressPoint.y),
                    std::max(point.x, list.pressPoint.x) + 1, std::max(point.y, list.pressPoint.y) + 1 };
        // Every item is set again at each move, so one that the shrinking band leaves is
        // deselected.
        for (int i = 0; i < count(list); ++i) {
            RECT bounds = partOf(window, list, i, 0, LVIR_SELECTBOUNDS);
            RECT common {};
            setState(window, list, i, IntersectRect(&common, &bounds, &band) ? LVIS_SELECTED : 0, LVIS_SELECTED);
        }
    }
}

void buttonUp(HWND window, ListView& list, POINT point, bool right)
{
    bool captured = GetCapture() == window;
    if (captured)
        ReleaseCapture();
    // The flag is saved before it is cleared: the release that ends a drag is not a click.
    bool dragged = list.dragging;
    list.dragging = list.marquee = false;
    if (dragged)
        return;
    UINT flags = 0;
    int subItem = 0;
    int hit = hitTest(window, list, point, &flags, &subItem);
    clickNotice(window, right ? NM_RCLICK : NM_CLICK, hit, subItem, point);
    // A second click on the label of the focused, selected item edits it.
    if (!right && hit >= 0 && hit == list.pressed && list.wasSelected && (flags & LVHT_ONITEMLABEL)
        && hasStyle(window, LVS_EDITLABELS) && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_SHIFT) >= 0)
        beginEdit(window, list, hit);
    // Reset after the test above, which needs it. A double click sends its own message in place of
    // a second press, so its release finds -1 here and does not open the label's edit.
    list.pressed = -1;
}

void keyDown(HWND window, ListView& list, WPARAM key)
{
    NMLVKEYDOWN note {};
    note.wVKey = WORD(key);
    // The parent hears the key before the list acts on it, and may destroy the list or empty it in
    // answer.
    notifyParent(window, note.hdr, LVN_KEYDOWN);
    if (!listViews().find(window) || list.rows.empty())
        return;
    // With no focused item this is -1, and the arithmetic below still works: Down gives 0, and Up
    // gives max(0, -2), also 0.
    int focused = nextItem(list, -1, LVNI_FOCUSED);
    int next = focused;
    switch (key) {
    case VK_UP:
    case VK_LEFT:
        next = std::max(0, focused - 1);
        break;
    case VK_DOWN:
    case VK_RIGHT:
        next = std::min(count(list) - 1, focused + 1);
        break;
    case VK_HOME:
        next = 0;
        break;
    case VK_END:
        next = count(list) - 1;
        break;
    case VK_F2:
        if (focused >= 0 && hasStyle(window, LVS_EDITLABELS))
            beginEdit(window, list, focused);
        return;
    case VK_RETURN:
        notifyParent(window, note.hdr, NM_RETURN);
        return;
    default:
        return;
    }
    if (next >= 0) {
        selectOnly(window, list, next);
        list.anchor = next;
    }
}

template <class Header>
void fromHeader(HWND window, ListView& list, UINT code, const Header* note)
{
    bool changed = code == HDN_ITEMCHANGEDW || code == HDN_ITEMCHANGEDA;
    bool clicked = code == HDN_ITEMCLICKW || code == HDN_ITEMCLICKA;
    // The header reports changes of other fields too; only one whose mask has HDI_WIDTH carries a
    // valid width. The record comes from a message, so its pointer and index are checked before
    // use.
    if (changed && note->pitem && (note->pitem->mask & HDI_WIDTH) && note->iItem >= 0
        && note->iItem < int(list.columns.size())) {
        list.columns[std::size_t(note->iItem)].width = note->pitem->cxy;
        InvalidateRect(window, nullptr, TRUE);
    }
    if (clicked && note->iItem >= 0 && note->iItem < int(list.columns.size()))
        notifyList(window, LVN_COLUMNCLICK, -1, note->iItem);
}

} // namespace

LRESULT CALLBACK listViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The state is made with the window's first creation message. Messages before that, and any
    // after WM_NCDESTROY, find no state and get the default handling.
    if (message == WM_NCCREATE)
        listViews().make(window);
    // The pointer is found once per message. A branch that calls the parent must not use it
    // afterwards without checking that the list is still there.
    ListView* list = listViews().find(window);
    if (!list)
        return DefWindowProc(window, message, wParam, lParam);
    switch (message) {
    case WM_NCDESTROY:
        listViews().drop(window);
        return DefWindowProc(window, message, wParam, lParam);
    case WM_CREATE: {
        list->wide = parentWantsWide(window);
        DWORD headerStyle = WS_CHILD | HDS_HORZ
            | (hasStyle(window, LVS_NOSORTHEADER) ? 0 : HDS_BUTTONS);
        // The header is created hidden and without a size; placeHeader below gives it its place
        // and shows it if the view wants one.
        list->header = CreateWindowEx(0, WC_HEADER, nullptr, headerStyle, 0, 0, 0, 0, window, nullptr, nullptr,
                                      nullptr);
        if (hasStyle(window, LVS_OWNERDRAWFIXED)) {
            MEASUREITEMSTRUCT measure {};
            measure.CtlType = ODT_LISTVIEW;
            measure.CtlID = UINT(GetDlgCtrlID(window));
            // The height worked out from font and images is offered first, so a parent that leaves
            // the record alone gets a usable row. The question is asked once, at creation, and a
            // later font change does not repeat it.
            measure.itemHeight = UINT(rowHeight(window, *list));
            if (HWND parent = GetParent(window))
                SendMessage(parent, WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
            list->rowHeight = int(measure.itemHeight);
        }
        placeHeader(window, *list);
        return 0;
    }
    case WM_DESTROY:
        endEdit(window, *list, false);
        if (!hasStyle(window, LVS_SHAREIMAGELISTS)) {
            for (HIMAGELIST& images : list->images) {
                // The slot is emptied as the image list is destroyed, so that no later message can
                // use the old handle.
                if (images)
                    ImageList_Destroy(std::exchange(images, nullptr));
            }
        }
        return 0;
    case WM_NOTIFYFORMAT:
        // Its header is told to speak wide; the parent is asked again on request.
        if (reinterpret_cast<HWND>(wParam) == list->header && list->header)
            return NFR_UNICODE;
        if (lParam == NF_REQUERY)
            list->wide = parentWantsWide(window);
        return list->wide ? NFR_UNICODE : NFR_ANSI;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (!header || header->hwndFrom != list->header || !list->header)
            return 0;
        // Header codes count downwards from a negative base and are compared as unsigned numbers,
        // so the first wide code is the upper limit and the last one the lower. The code decides
        // which record type lParam points to.
        if (header->code <= HDN_ITEMCHANGINGW && header->code >= HDN_TRACKW)
            fromHeader(window, *list, header->code, reinterpret_cast<NMHEADERW*>(lParam));
        else
            fromHeader(window, *list, header->code, reinterpret_cast<NMHEADERA*>(lParam));
        // The parent hears the header too, and may refuse what it asks.
        HWND parent = GetParent(window);
        // The list has taken over a new width by now, so a parent that queries the columns from
        // this notice gets current values.
        return parent ? SendMessage(parent, WM_NOTIFY, wParam, lParam) : 0;
    }
    case WM_SIZE:
        placeHeader(window, *list);
        return 0;
    case WM_STYLECHANGED:
        // The view type is part of the style, so a change may mean that the header has to appear
        // or go.
        if (wParam == WPARAM(GWL_STYLE)) {
            placeHeader(window, *list);
            InvalidateRect(window, nullptr, TRUE);
        }
        return 0;
    case WM_SETFONT:
        list->font = reinterpret_cast<HFONT>(wParam);
        if (list->header)
            SendMessage(list->header, WM_SETFONT, wParam, lParam);
        placeHeader(window, *list);
        if (LOWORD(lParam))
            InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(list->font);
    case WM_GETDLGCODE:
        // In a dialog this keeps the arrow keys for moving through the items; otherwise the dialog
        // would use them to move the focus.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        // The colours of the selection and the focus rectangle depend on the focus, so the items
        // are all redrawn.
        InvalidateRect(window, nullptr, TRUE);
        NMHDR note {};
        notifyParent(window, note, message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        buttonDown(window, *list, pointOf(lParam), message == WM_RBUTTONDOWN);
        return 0;
    case WM_MOUSEMOVE:
        mouseMoved(window, *list, pointOf(lParam));
        return 0;
    case WM_LBUTTONUP:
        buttonUp(window, *list, pointOf(lParam), false);
        return 0;
    case WM_RBUTTONUP:
        buttonUp(window, *list, pointOf(lParam), true);
        // The default handling turns the release into WM_CONTEXTMENU, so the parent gets NM_RCLICK
        // first and the menu request after it.
        return DefWindowProc(window, message, wParam, lParam);
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK: {
        UINT flags = 0;
        int subItem = 0;
        int hit = hitTest(window, *list, pointOf(lParam), &flags, &subItem);
        clickNotice(window, message == WM_LBUTTONDBLCLK ? NM_DBLCLK : NM_RDBLCLK, hit, subItem, pointOf(lParam));
        return 0;
    }
    case WM_CAPTURECHANGED:
        // lParam is the window that gets the capture. When it is another one, or none, the marquee
        // is over.
        if (reinterpret_cast<HWND>(lParam) != window)
            list->marquee = false;
        return 0;
    case WM_KEYDOWN:
        keyDown(window, *list, wParam);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PaintContext context(window, wParam);
        if (context.dc())
            paint(window, *list, context.dc());
        return 0;
    }

    case LVM_GETBKCOLOR:
        return list->background;
    case LVM_SETBKCOLOR:
        list->background = COLORREF(lParam);
        InvalidateRect(window, nullptr, TRUE);
        return TRUE;
    case LVM_GETTEXTCOLOR:
        return list->text;
    case LVM_SETTEXTCOLOR:
        list->text = COLORREF(lParam);
        InvalidateRect(window, nullptr, TRUE);
        return TRUE;
    case LVM_GETTEXTBKCOLOR:
        return list->textBackground;
    case LVM_SETTEXTBKCOLOR:
        list->textBackground = COLORREF(lParam);
        InvalidateRect(window, nullptr, TRUE);
        return TRUE;
    case LVM_GETIMAGELIST:
        return wParam < 3 ? reinterpret_cast<LRESULT>(list->images[wParam]) : 0;
    case LVM_SETIMAGELIST: {
        if (wParam >= 3)
            return 0;
        // The old image list goes back to the caller and is no longer the list's to destroy.
        HIMAGELIST old = std::exchange(list->images[wParam], reinterpret_cast<HIMAGELIST>(lParam));
        InvalidateRect(window, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(old);
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
        return list->exStyle;
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        // A mask of 0 means all bits. With an old style of 0x20, mask 1 and style 1 give 0x21,
        // while mask 0 and style 1 give 0x01.
        DWORD mask = wParam ? DWORD(wParam) : 0xFFFFFFFF;
        DWORD old = list->exStyle;
        list->exStyle = (old & ~mask) | (DWORD(lParam) & mask);
        InvalidateRect(window, nullptr, TRUE);
        return old;
    }
    case LVM_GETITEMCOUNT:
        return count(*list);
    case LVM_SETITEMCOUNT:
        return TRUE;
    case LVM_INSERTITEMA:
        return insertItem(window, *list, reinterpret_cast<const LVITEMA*>(lParam));
    case LVM_INSERTITEMW:
        return insertItem(window, *list, reinterpret_cast<const LVITEMW*>(lParam));
    case LVM_SETITEMA:
        return setItem(window, *list, reinterpret_cast<const LVITEMA*>(lParam));
    case LVM_SETITEMW:
        return setItem(window, *list, reinterpret_cast<const LVITEMW*>(lParam));
    case LVM_GETITEMA:
        return getItem(*list, reinterpret_cast<LVITEMA*>(lParam));
    case LVM_GETITEMW:
        return getItem(*list, reinterpret_cast<LVITEMW*>(lParam));
    case LVM_GETITEMTEXTA:
        return itemText(*list, wParam, reinterpret_cast<LVITEMA*>(lParam));
    case LVM_GETITEMTEXTW:
        return itemText(*list, wParam, reinterpret_cast<LVITEMW*>(lParam));
    case LVM_SETITEMTEXTA:
        return setItemText(window, *list, wParam, reinterpret_cast<const LVITEMA*>(lParam));
    case LVM_SETITEMTEXTW:
        return setItemText(window, *list, wParam, reinterpret_cast<const LVITEMW*>(lParam));
    case LVM_SETITEMSTATE: {
        // One record type serves both callers, as only the state and its mask are read and no text
        // is touched.
        auto* item = reinterpret_cast<const LVITEMA*>(lParam);
        if (!item)
            return FALSE;
        // An index of -1 applies the change to every item, and the answer is TRUE even if the
        // parent refuses some of them.
        if (int(wParam) == -1) {
            for (int i = 0; i < count(*list); ++i)
                setState(window, *list, i, item->state, item->stateMask);
            return TRUE;
        }
        return validItem(*list, wParam) && setState(window, *list, int(wParam), item->state, item->stateMask);
    }
    case LVM_GETITEMSTATE:
        return validItem(*list, wParam) ? LRESULT(list->rows[wParam].state & UINT(lParam)) : 0;
    case LVM_DELETEITEM:
        return deleteItem(window, *list, int(wParam), true);
    case LVM_DELETEALLITEMS:
        deleteAll(window, *list);
        return TRUE;
    case LVM_GETNEXTITEM:
        return nextItem(*list, int(wParam), UINT(LOWORD(lParam)));
    case LVM_GETSELECTEDCOUNT: {
        int selected = 0;
        for (const Row& row : list->rows)
            selected += (row.state & LVIS_SELECTED) ? 1 : 0;
        return selected;
    }
    case LVM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        // The caller puts the wanted part in the left field, which is overwritten with the answer;
        // it is checked here because partOf treats unknown values as a request for bounds.
        if (!rect || !validItem(*list, wParam) || rect->left < LVIR_BOUNDS || rect->left > LVIR_SELECTBOUNDS)
            return FALSE;
        *rect = partOf(window, *list, int(wParam), 0, rect->left);
        return TRUE;
    }
    case LVM_GETSUBITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!rect || !validItem(*list, wParam) || rect->left < LVIR_BOUNDS || rect->left > LVIR_LABEL)
            return FALSE;
        // Here the top field carries the sub-item number on the way in. Outside a report an item
        // has only sub-item 0 to show.
        int subItem = rect->top;
        bool report = viewOf(window) == LVS_REPORT;
        if (subItem < 0 || (report ? subItem >= std::max(1, int(list->columns.size())) : subItem != 0))
            return FALSE;
        *rect = partOf(window, *list, int(wParam), subItem, rect->left);
        return TRUE;
    }
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST: {
        auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
        if (!info)
            return -1;
        int subItem = 0;
        info->iItem = hitTest(window, *list, info->pt, &info->flags, &subItem, message == LVM_SUBITEMHITTEST);
        // hitTest may leave a column number behind when it finds no item, so a miss is turned into
        // -1 here.
        if (message == LVM_SUBITEMHITTEST)
            info->iSubItem = info->iItem >= 0 ? subItem : -1;
        if (info->iItem < 0)
            info->flags = LVHT_NOWHERE;
        return info->iItem;
    }
    case LVM_GETITEMPOSITION: {
        auto* point = reinterpret_cast<POINT*>(lParam);
        if (!point || !validItem(*list, wParam))
            return FALSE;
        RECT bounds = partOf(window, *list, int(wParam), 0, LVIR_BOUNDS);
        *point = POINT { bounds.left, bounds.top };
        return TRUE;
    }
    case LVM_SETITEMPOSITION:
        if (!validItem(*list, wParam))
            return FALSE;
        list->rows[wParam].position = POINT { SHORT(LOWORD(lParam)), SHORT(HIWORD(lParam)) };
        InvalidateRect(window, nullptr, TRUE);
        return TRUE;
    case LVM_ARRANGE:
        // Without set places the items flow again by index.
        for (Row& row : list->rows)
            row.position = POINT { -1, -1 };
        InvalidateRect(window, nullptr, TRUE);
        return TRUE;
    case LVM_GETSTRINGWIDTHA: {
        auto* text = reinterpret_cast<LPCSTR>(lParam);
        if (!text)
            return 0;
        HDC dc = GetDC(window);
        HGDIOBJ previous = SelectObject(dc, fontOr(list->font));
        SIZE size {};
        GetTextExtentPoint32(dc, text, int(std::strlen(text)), &size);
        // The previous font goes back before the device context is released, so that the list's
        // font is not left selected in it.
        SelectObject(dc, previous);
        ReleaseDC(window, dc);
        return size.cx;
    }
    case LVM_ENSUREVISIBLE:
        return validItem(*list, wParam);
    case LVM_REDRAWITEMS:
        for (int i = std::max(0, int(wParam)); i <= int(lParam) && i < count(*list); ++i)
            invalidateItem(window, *list, i);
        return TRUE;
    case LVM_UPDATE:
        invalidateItem(window, *list, int(wParam));
        return validItem(*list, wParam);
    // Rows are laid out from item 0 at the top with no scroll offset, so the first one shown is
    // item 0.
    case LVM_GETTOPINDEX:
        return 0;
    case LVM_GETCOUNTPERPAGE: {
        RECT client {};
        GetClientRect(window, &client);
        // Only rows that fit whole are counted: a client height of 200 with a header of 20 and
        // rows of 18 gives 10. A client lower than the header gives 0.
        return std::max(0, int(client.bottom - headerHeight(*list)) / rowHeight(window, *list));
    }
    case LVM_SORTITEMS: {
        auto compare = reinterpret_cast<PFNLVCOMPARE>(lParam);
        if (!compare)
            return FALSE;
        // Sorting changes what the indexes mean, so an edit is cancelled before it and the anchor
        // dropped after it.
        endEdit(window, *list, false);
        std::stable_sort(list->rows.begin(), list->rows.end(), [&](const Row& a, const Row& b) {
            // The parent's function gets the data of the two items, not their indexes, and wParam
            // as its own extra value. Items it calls equal keep their order.
            return compare(a.data, b.data, LPARAM(wParam)) < 0;
        });
        list->anchor = -1;
        InvalidateRect(window, nullptr, TRUE);
        return TRUE;
    }
    case LVM_EDITLABELA:
    case LVM_EDITLABELW:
        // An index of -1 cancels a running edit without starting another.
        if (int(wParam) == -1) {
            endEdit(window, *list, false);
            return 0;
        }
        return reinterpret_cast<LRESULT>(beginEdit(window, *list, int(wParam)));
    case LVM_GETEDITCONTROL:
        return reinterpret_cast<LRESULT>(list->edit);
    case LVM_INSERTCOLUMNA:
        return insertColumn(window, *list, wParam, reinterpret_cast<const LVCOLUMNA*>(lParam));
    case LVM_INSERTCOLUMNW:
        return insertColumn(window, *list, wParam, reinterpret_cast<const LVCOLUMNW*>(lParam));
    case LVM_SETCOLUMNA:
        return setColumn(window, *list, wParam, reinterpret_cast<const LVCOLUMNA*>(lParam));
    case LVM_SETCOLUMNW:
        return setColumn(window, *list, wParam, reinterpret_cast<const LVCOLUMNW*>(lParam));
    case LVM_GETCOLUMNA:
        return getColumn(*list, wParam, reinterpret_cast<LVCOLUMNA*>(lParam));
    case LVM_GETCOLUMNW:
        return getColumn(*list, wParam, reinterpret_cast<LVCOLUMNW*>(lParam));
    case LVM_DELETECOLUMN:
        return deleteColumn(window, *list, wParam);
    case LVM_GETCOLUMNWIDTH:
        // A list view has one width for all its columns, so the index is ignored.
        if (viewOf(window) == LVS_LIST)
            return list->listColumn;
        return wParam < list->columns.size() ? list->columns[wParam].width : 0;
    case LVM_SETCOLUMNWIDTH: {
        int width = SHORT(LOWORD(lParam));
        // Negative widths, among them the special values that ask for automatic sizing, are
        // refused.
        if (width < 0)
            return FALSE;
        if (viewOf(window) == LVS_LIST) {
            list->listColumn = std::max(width, 1);
            InvalidateRect(window, nullptr, TRUE);
            return TRUE;
        }
        if (wParam >= list->columns.size())
            return FALSE;
        // The width is stored first, because headerItem and placeHeader read it from the column.
        list->columns[wParam].width = width;
        headerItem(*list, int(wParam), false);
        placeHeader(window, *list);
        InvalidateRect(window, nullptr, TRUE);
        return TRUE;
    }
    case LVM_GETHEADER:
        return reinterpret_cast<LRESULT>(list->header);
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

} // namespace tw::controls

DWORD ListView_SetExtendedListViewStyleEx(HWND list, DWORD mask, DWORD style)
{
    // The mask travels in wParam and the style in lParam. The result is the style before the
    // change, and a mask of 0 replaces the whole style.
    return DWORD(SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, WPARAM(mask), LPARAM(style)));
}
