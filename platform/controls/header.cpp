// "SysHeader32": a row of column captions, each a raised button as wide as
// its item, whose right divider the mouse drags to resize the column. Its
// notifications go to the parent in narrow or wide form, as the parent's
// answer to WM_NOTIFYFORMAT asks.
#include "control.hpp"

#include <platform/codepage.hpp>
#include <platform/commctrl.hpp>

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

namespace tw::controls {

namespace {

// How near a divider (in pixels, either side) a press starts a drag.
constexpr int kDividerReach = 4;

// The text is kept in the narrow code page whichever form the caller used; take() and give()
// convert it for wide records. The defaults are what an inserted item keeps for fields its
// record's mask leaves out: no width, left-aligned text, no image.
struct Item {
    int width { 0 };
    std::string text;
    int format { HDF_LEFT | HDF_STRING };
    LPARAM data { 0 };
    int image { -1 };
    int order { 0 };
};

// One header window's state, held in headers() from WM_NCCREATE to WM_NCDESTROY. The font and
// image list are the caller's handles: they are stored and handed back, and nothing here deletes
// them.
struct Header {
    std::vector<Item> items;
    bool wide { false };
    HFONT font { nullptr };
    HIMAGELIST images { nullptr };
    // A drag of item `tracking`'s divider, or a press on item `pressed`.
    int tracking { -1 };
    // Left edge of the dragged column, taken once as the drag begins. The new width is the mouse's
    // x less this: from a start of 120, x 200 gives 80, and x 100 gives 0 after clamping.
    int trackStart { 0 };
    int pressed { -1 };
};

// The table is allocated on first use and never freed, so it is not torn down with the static
// objects at exit while a window might still get messages.
StateTable<Header>& headers()
{
    static auto* table = new StateTable<Header>;
    return *table;
}

// Sums the widths before `index`, so a change to one item's width moves the items after it without
// any stored position to update. The index may equal the item count, but not exceed it.
int leftOf(const Header& header, int index)
{
    int x = 0;
    for (int i = 0; i < index; ++i)
        x += header.items[std::size_t(i)].width;
    return x;
}

RECT itemRect(HWND window, const Header& header, int index)
{
    RECT client {};
    GetClientRect(window, &client);
    int left = leftOf(header, index);
    return RECT { left, 0, left + header.items[std::size_t(index)].width, client.bottom };
}

// The item a point is on, and whether it is on that item's right divider.
int hitTest(const Header& header, POINT point, bool* onDivider)
{
    *onDivider = false;
    int x = 0;
    for (std::size_t i = 0; i < header.items.size(); ++i) {
        int right = x + header.items[i].width;
        // The divider is tested before the item's body, so it also claims the first pixels of the
        // next column. With widths 50 and 80, x 53 lies in item 1 but answers item 0's divider.
        if (std::abs(point.x - right) <= kDividerReach) {
            // The last divider within reach wins, so that a column dragged to
            // no width can be widened again.
            std::size_t last = i;
            // With widths 50, 0, 0 and 30, a press at x 48 is near item 0's divider; the walk
            // passes the two empty items and stops before the one of 30, so item 2 is the one
            // dragged.
            while (last + 1 < header.items.size() && header.items[last + 1].width <= kDividerReach)
                ++last;
            *onDivider = true;
            return int(last);
        }
        if (point.x >= x && point.x < right)
            return int(i);
        x = right;
    }
    return -1;
}

// Reads an item record of either width into ours, for the fields its mask names.
template <class Record>
void take(Item& item, const Record& record)
{
    // Fields whose mask bit is clear keep their value, which lets change() lay a partial record
    // over a copy of the item. A negative width is stored as 0, so positions summed from the
    // widths never run backwards.
    if (record.mask & HDI_WIDTH)
        item.width = std::max(record.cxy, 0);
    if ((record.mask & HDI_TEXT) && record.pszText) {
        if constexpr (std::is_same_v<Record, HDITEMW>)
            item.text = twAnsiFromWide(record.pszText);
        else
            item.text = record.pszText;
    }
    if (record.mask & HDI_FORMAT)
        item.format = record.fmt;
    if (record.mask & HDI_LPARAM)
        item.data = record.lParam;
    if (record.mask & HDI_IMAGE)
        item.image = record.iImage;
    if (record.mask & HDI_ORDER)
        item.order = record.iOrder;
}

// Fills a record from an item, its text bounded by the caller's buffer.
template <class Record>
void give(const Item& item, Record& record)
{
    if (record.mask & HDI_WIDTH)
        record.cxy = item.width;
    // The size counts the terminator: "Hello" into a buffer of 4 gives "Hel" and the zero. A null
    // buffer or a size of 0 or less leaves the text out, while the other fields are still filled.
    if ((record.mask & HDI_TEXT) && record.pszText && record.cchTextMax > 0) {
        std::size_t room = std::size_t(record.cchTextMax) - 1;
        if constexpr (std::is_same_v<Record, HDITEMW>) {
            std::u16string wide = twWideFromAnsi(item.text);
            std::size_t n = std::min(room, wide.size());
            std::copy_n(wide.data(), n, record.pszText);
            record.pszText[n] = 0;
        } else {
            std::size_t n = std::min(room, item.text.size());
            std::memcpy(record.pszText, item.text.data(), n);
            record.pszText[n] = '\0';
        }
    }
    if (record.mask & HDI_FORMAT)
        record.fmt = item.format;
    if (record.mask & HDI_LPARAM)
        record.lParam = item.data;
    if (record.mask & HDI_IMAGE)
        record.iImage = item.image;
    if (record.mask & HDI_ORDER)
        record.iOrder = item.order;
}

// A notification about item `index`, with the record of what changes (or
// none), in the form the parent takes. Answers the parent's answer.
LRESULT notify(HWND window, const Header& header, UINT narrowCode, int index, const Item* change, UINT mask,
               int button = 0)
{
    // Callers pass the narrow code in both cases. The record and its text are locals, so the
    // parent may use them during the call alone, and whatever it writes into them is not read
    // back.
    if (header.wide) {
        NMHEADERW note {};
        HDITEMW record {};
        std::u16string text;
        note.iItem = index;
        note.iButton = button;
        if (change) {
            record.mask = mask;
            give(*change, record);
            // give() skipped the text because the zeroed record has no buffer yet. The record is
            // pointed at a full-length copy here instead, so the parent sees the text uncut.
            if (mask & HDI_TEXT) {
                text = twWideFromAnsi(change->text);
                record.pszText = text.data();
                record.cchTextMax = int(text.size() + 1);
            }
            note.pitem = &record;
        }
        // Each wide header code lies 20 below its narrow twin, as with HDN_ITEMCHANGINGA and
        // HDN_ITEMCHANGINGW.
        return notifyParent(window, note.hdr, narrowCode - 20);
    }
    NMHEADERA note {};
    HDITEMA record {};
    std::string text;
    note.iItem = index;
    note.iButton = button;
    if (change) {
        record.mask = mask;
        give(*change, record);
        if (mask & HDI_TEXT) {
            text = change->text;
            record.pszText = text.data();
            record.cchTextMax = int(text.size() + 1);
        }
        note.pitem = &record;
    }
    return notifyParent(window, note.hdr, narrowCode);
}

// Changes an item as the parent allows: HDN_ITEMCHANGING may refuse.
template <class Record>
bool change(HWND window, Header& header, int index, const Record& record)
{
    if (index < 0 || index >= int(header.items.size()))
        return false;
    // The new values go into a copy, so the parent is shown what the item would become while the
    // header still holds the old state, and a refusal needs nothing undone.
    Item changed = header.items[std::size_t(index)];
    take(changed, record);
    if (notify(window, header, HDN_ITEMCHANGINGA, index, &changed, record.mask))
        return false;
    // The parent may have changed the items while it was asked.
    if (index >= int(header.items.size()))
        return false;
    header.items[std::size_t(index)] = changed;
    InvalidateRect(window, nullptr, TRUE);
    // Sent after the item is stored, so a parent that asks the header for the item now reads the
    // new values. The answer is ignored.
    notify(window, header, HDN_ITEMCHANGEDA, index, &changed, record.mask);
    return true;
}

// Answers the new item's index, or -1 for a null record or when roomFor() refuses. Unlike
// change(), it sends the parent no notification.
template <class Record>
LRESULT insert(HWND window, Header& header, WPARAM where, const Record* record)
{
    if (!record || !roomFor(header.items.size() + 1))
        return -1;
    // A position past the end appends: 9 in a header of 3 items becomes 3. One that is negative as
    // an int goes to the front.
    int index = std::clamp(int(where), 0, int(header.items.size()));
    Item item;
    // The default order is the position; it is set before take() so that a record with HDI_ORDER
    // overrides it.
    item.order = index;
    take(item, *record);
    header.items.insert(header.items.begin() + index, item);
    InvalidateRect(window, nullptr, TRUE);
    return index;
}

template <class Record>
LRESULT get(const Header& header, WPARAM index, Record* record)
{
    // The index is unsigned, so a caller's -1 arrives as a huge value and fails here too.
    if (!record || index >= header.items.size())
        return FALSE;
    give(header.items[index], *record);
    return TRUE;
}

// Draws the items left to right and then the space after them, so that the whole client area is
// covered; WM_ERASEBKGND relies on this.
void paint(HWND window, const Header& header, HDC dc)
{
    RECT client {};
    GetClientRect(window, &client);
    HGDIOBJ previous = SelectObject(dc, fontOr(header.font));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    int x = 0;
    for (std::size_t i = 0; i < header.items.size(); ++i) {
        const Item& item = header.items[i];
        RECT r { x, 0, x + item.width, client.bottom };
        x += item.width;
        if (item.width <= 0)
            continue;
        fillSys(dc, r, COLOR_3DFACE);
        RECT edge = r;
        // A pressed item gets a flat shadow edge, and its rectangle moves one pixel right and
        // down, which carries the caption along because the text rectangle is taken from `edge`.
        if (int(i) == header.pressed) {
            edgeSys(dc, edge, COLOR_3DSHADOW, COLOR_3DSHADOW);
            OffsetRect(&edge, 1, 1);
        } else {
            raised(dc, edge);
        }
        RECT text { edge.left + 4, edge.top, edge.right - 4, edge.bottom };
        // The icon is drawn only if the format asks for it, a list is set and the index is not the
        // -1 default. The caption then starts 4 pixels after the icon: a 16 pixel icon moves it by
        // 20.
        if ((item.format & HDF_IMAGE) && header.images && item.image >= 0) {
            int cx = 0;
            int cy = 0;
            ImageList_GetIconSize(header.images, &cx, &cy);
            ImageList_Draw(header.images, item.image, dc, text.left, (r.top + r.bottom - cy) / 2, ILD_TRANSPARENT);
            text.left += cx + 4;
        }
        UINT align = (item.format & HDF_JUSTIFYMASK) == HDF_RIGHT ? DT_RIGHT
            : (item.format & HDF_JUSTIFYMASK) == HDF_CENTER        ? DT_CENTER
                                                                   : DT_LEFT;
        // DT_NOPREFIX keeps an ampersand in a caption as a plain character, and a caption too long
        // for its column ends in an ellipsis.
        DrawText(dc, item.text.c_str(), int(item.text.size()), &text,
                 align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    // Beyond the last item: an empty button face.
    if (x < client.right) {
        RECT rest { x, 0, client.right, client.bottom };
        fillSys(dc, rest, COLOR_3DFACE);
        raised(dc, rest);
    }
    // The font goes back out of the device context, which belongs to the caller.
    SelectObject(dc, previous);
}

// The halves are read as signed because, with the mouse captured, a drag can go left of or above
// the window: a low word of 0xFFF6 is -10, not 65526.
POINT pointOf(LPARAM lParam)
{
    return POINT { SHORT(LOWORD(lParam)), SHORT(HIWORD(lParam)) };
}

// Begins a divider drag, under any style, or a button press, under HDS_BUTTONS. Both take the
// capture so that the moves and the release reach this window even when the mouse has left it.
void pressed(HWND window, Header& header, POINT point)
{
    bool divider = false;
    int hit = hitTest(header, point, &divider);
    if (hit < 0)
        return;
    if (divider) {
        // Copied because the parent may change the items while it answers, which could move or
        // free the vector's storage.
        Item current = header.items[std::size_t(hit)];
        if (notify(window, header, HDN_BEGINTRACKA, hit, &current, HDI_WIDTH))
            return;
        header.tracking = hit;
        header.trackStart = leftOf(header, hit);
        SetCapture(window);
        return;
    }
    if (hasStyle(window, HDS_BUTTONS)) {
        header.pressed = hit;
        SetCapture(window);
        InvalidateRect(window, nullptr, TRUE);
    }
}

// Ends whichever action pressed() began. A release with neither under way does nothing.
void released(HWND window, Header& header, POINT point)
{
    if (header.tracking >= 0) {
        // The index is taken out and reset before ReleaseCapture(), because that sends
        // WM_CAPTURECHANGED to this window, whose handler would reset it first and lose the drag.
        int index = std::exchange(header.tracking, -1);
        ReleaseCapture();
        if (index >= int(header.items.size()))
            return;
        Item ended = header.items[std::size_t(index)];
        ended.width = std::max(0, int(point.x) - header.trackStart);
        notify(window, header, HDN_ENDTRACKA, index, &ended, HDI_WIDTH);
        HDITEMA record {};
        record.mask = HDI_WIDTH;
        record.cxy = ended.width;
        // The final width goes through change(), so the parent can still refuse it in
        // HDN_ITEMCHANGING; the answer to HDN_ENDTRACK is not looked at.
        change(window, header, index, record);
        return;
    }
    if (header.pressed >= 0) {
        int index = std::exchange(header.pressed, -1);
        ReleaseCapture();
        InvalidateRect(window, nullptr, TRUE);
        bool divider = false;
        // A click counts when the button comes up on the body of the item it went down on. Sliding
        // off to another item or onto a divider cancels it.
        if (hitTest(header, point, &divider) == index && !divider && index < int(header.items.size()))
            notify(window, header, HDN_ITEMCLICKA, index, nullptr, 0);
    }
}

// Runs on every mouse move and leaves at once unless a divider is being dragged.
void tracked(HWND window, Header& header, POINT point)
{
    if (header.tracking < 0 || header.tracking >= int(header.items.size()))
        return;
    Item moving = header.items[std::size_t(header.tracking)];
    moving.width = std::max(0, int(point.x) - header.trackStart);
    // A nonzero answer skips this one step; the drag goes on, and the next move asks again.
    if (notify(window, header, HDN_TRACKA, header.tracking, &moving, HDI_WIDTH))
        return;
    // With HDS_FULLDRAG the column follows the mouse, each step sending the changing and changed
    // notifications. Without it the width stays as it was until released() applies the last
    // position.
    if (hasStyle(window, HDS_FULLDRAG)) {
        HDITEMA record {};
        record.mask = HDI_WIDTH;
        record.cxy = moving.width;
        change(window, header, header.tracking, record);
    }
}

} // namespace

LRESULT CALLBACK headerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The state has to exist before the lookup below. The message then goes on to DefWindowProc,
    // whose answer lets the creation continue.
    if (message == WM_NCCREATE)
        headers().make(window);
    Header* header = headers().find(window);
    // Messages can arrive before WM_NCCREATE or after WM_NCDESTROY, when the window has no state.
    if (!header)
        return DefWindowProc(window, message, wParam, lParam);
    switch (message) {
    case WM_NCDESTROY:
        headers().drop(window);
        return DefWindowProc(window, message, wParam, lParam);
    case WM_CREATE:
        header->wide = parentWantsWide(window);
        return 0;
    case WM_NOTIFYFORMAT:
        if (lParam == NF_REQUERY)
            header->wide = parentWantsWide(window);
        return header->wide ? NFR_UNICODE : NFR_ANSI;
    case HDM_GETITEMCOUNT:
        return LRESULT(header->items.size());
    case HDM_INSERTITEMA:
        return insert(window, *header, wParam, reinterpret_cast<const HDITEMA*>(lParam));
    case HDM_INSERTITEMW:
        return insert(window, *header, wParam, reinterpret_cast<const HDITEMW*>(lParam));
    case HDM_DELETEITEM:
        if (wParam >= header->items.size())
            return FALSE;
        header->items.erase(header->items.begin() + std::ptrdiff_t(wParam));
        // Both are item indexes, and the erase shifts the items after the removed one, so a drag
        // or press under way is dropped rather than carried to a neighbour.
        header->tracking = header->pressed = -1;
        InvalidateRect(window, nullptr, TRUE);
        return TRUE;
    case HDM_GETITEMA:
        return get(*header, wParam, reinterpret_cast<HDITEMA*>(lParam));
    case HDM_GETITEMW:
        return get(*header, wParam, reinterpret_cast<HDITEMW*>(lParam));
    case HDM_SETITEMA:
        return lParam && change(window, *header, int(wParam), *reinterpret_cast<const HDITEMA*>(lParam));
    case HDM_SETITEMW:
        return lParam && change(window, *header, int(wParam), *reinterpret_cast<const HDITEMW*>(lParam));
    case HDM_LAYOUT: {
        auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
        if (!layout || !layout->prc || !layout->pwpos)
            return FALSE;
        // The height is the font's cell plus 6 pixels: a cell of 13 gives 19. A hidden header
        // takes 0 and leaves the area as it was.
        int height = hasStyle(window, HDS_HIDDEN) ? 0 : fontCell(header->font).cy + 6;
        RECT& area = *layout->prc;
        *layout->pwpos = WINDOWPOS { window, nullptr, area.left, area.top, area.right - area.left, height,
                                     SWP_NOZORDER | SWP_NOACTIVATE };
        // Done after the position is filled in, which needs the old top. An area from 0 to 100
        // puts a 19 pixel header at 0 and leaves 19 to 100 for the parent's content.
        area.top += height;
        return TRUE;
    }
    case HDM_HITTEST: {
        auto* info = reinterpret_cast<HDHITTESTINFO*>(lParam);
        if (!info)
            return -1;
        bool divider = false;
        info->iItem = hitTest(*header, info->pt, &divider);
        info->flags = info->iItem < 0 ? HHT_NOWHERE : divider ? HHT_ONDIVIDER : HHT_ONHEADER;
        return info->iItem;
    }
    case HDM_GETITEMRECT:
        if (wParam >= header->items.size() || !lParam)
            return FALSE;
        *reinterpret_cast<RECT*>(lParam) = itemRect(window, *header, int(wParam));
        return TRUE;
    case HDM_SETIMAGELIST:
        InvalidateRect(window, nullptr, TRUE);
        return reinterpret_cast<LRESULT>(std::exchange(header->images, reinterpret_cast<HIMAGELIST>(lParam)));
    case HDM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(header->images);
    case WM_SETFONT:
        header->font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam))
            InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(header->font);
    case WM_LBUTTONDOWN:
        pressed(window, *header, pointOf(lParam));
        return 0;
    case WM_MOUSEMOVE:
        tracked(window, *header, pointOf(lParam));
        return 0;
    case WM_LBUTTONUP:
        released(window, *header, pointOf(lParam));
        return 0;
    // The second press of a double click comes here instead of as WM_LBUTTONDOWN, so it starts
    // neither a drag nor a button press.
    case WM_LBUTTONDBLCLK: {
        bool divider = false;
        int hit = hitTest(*header, pointOf(lParam), &divider);
        if (hit >= 0)
            notify(window, *header, divider ? HDN_DIVIDERDBLCLICKA : HDN_ITEMDBLCLICKA, hit, nullptr, 0);
        return 0;
    }
    case WM_CAPTURECHANGED:
        // Another window, or none, now has the capture, so no release will come to finish the
        // action. It is abandoned without HDN_ENDTRACK or a click, and a sunken button is drawn
        // raised again.
        if (reinterpret_cast<HWND>(lParam) != window) {
            header->tracking = -1;
            if (header->pressed >= 0) {
                header->pressed = -1;
                InvalidateRect(window, nullptr, TRUE);
            }
        }
        return 0;
    case WM_SETCURSOR: {
        // The message carries no position, so the cursor's is fetched in screen coordinates and
        // converted for hitTest().
        POINT point {};
        GetCursorPos(&point);
        ScreenToClient(window, &point);
        bool divider = false;
        hitTest(*header, point, &divider);
        if (divider || header->tracking >= 0) {
            SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
            return TRUE;
        }
        return DefWindowProc(window, message, wParam, lParam);
    }
    case WM_ERASEBKGND:
        // Reports the background as erased, since paint() covers all of it; erasing first would
        // add flicker.
        return 1;
    case WM_PAINT: {
        PaintContext context(window, wParam);
        if (context.dc())
            paint(window, *header, context.dc());
        return 0;
    }
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

} // namespace tw::controls
