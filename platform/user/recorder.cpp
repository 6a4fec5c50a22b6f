// The message recorder for tests: every delivery to a window procedure while
// it is on, with the structure a message points to read at that moment, and
// the text form in which logs are compared.
#include "wm.hpp"

#include "../gdi/surfaces.hpp"

#include <platform/window.hpp>

#include <cstdio>

namespace tw::user {

namespace {

// Pairs a number with its text. The same type serves tables searched for an equal value and tables
// whose entries are tested as bits, so each table's use decides what value means.
struct Name {
    UINT value;
    const char* text;
};

// twMessageName searches this by exact value. WM_USER is just one entry, not the start of a range:
// WM_USER + 1 is not found and prints as 0x0401.
constexpr Name kMessageNames[] = {
    { WM_NULL, "WM_NULL" },
    { WM_CREATE, "WM_CREATE" },
    { WM_DESTROY, "WM_DESTROY" },
    { WM_MOVE, "WM_MOVE" },
    { WM_SIZE, "WM_SIZE" },
    { WM_ACTIVATE, "WM_ACTIVATE" },
    { WM_SETFOCUS, "WM_SETFOCUS" },
    { WM_KILLFOCUS, "WM_KILLFOCUS" },
    { WM_ENABLE, "WM_ENABLE" },
    { WM_SETREDRAW, "WM_SETREDRAW" },
    { WM_SETTEXT, "WM_SETTEXT" },
    { WM_GETTEXT, "WM_GETTEXT" },
    { WM_GETTEXTLENGTH, "WM_GETTEXTLENGTH" },
    { WM_PAINT, "WM_PAINT" },
    { WM_CLOSE, "WM_CLOSE" },
    { WM_QUERYENDSESSION, "WM_QUERYENDSESSION" },
    { WM_QUIT, "WM_QUIT" },
    { WM_QUERYOPEN, "WM_QUERYOPEN" },
    { WM_ERASEBKGND, "WM_ERASEBKGND" },
    { WM_SYSCOLORCHANGE, "WM_SYSCOLORCHANGE" },
    { WM_ENDSESSION, "WM_ENDSESSION" },
    { WM_SHOWWINDOW, "WM_SHOWWINDOW" },
    { WM_SETTINGCHANGE, "WM_SETTINGCHANGE" },
    { WM_ACTIVATEAPP, "WM_ACTIVATEAPP" },
    { WM_CANCELMODE, "WM_CANCELMODE" },
    { WM_SETCURSOR, "WM_SETCURSOR" },
    { WM_MOUSEACTIVATE, "WM_MOUSEACTIVATE" },
    { WM_CHILDACTIVATE, "WM_CHILDACTIVATE" },
    { WM_GETMINMAXINFO, "WM_GETMINMAXINFO" },
    { WM_PAINTICON, "WM_PAINTICON" },
    { WM_DRAWITEM, "WM_DRAWITEM" },
    { WM_MEASUREITEM, "WM_MEASUREITEM" },
    { WM_DELETEITEM, "WM_DELETEITEM" },
    { WM_VKEYTOITEM, "WM_VKEYTOITEM" },
    { WM_CHARTOITEM, "WM_CHARTOITEM" },
    { WM_SETFONT, "WM_SETFONT" },
    { WM_GETFONT, "WM_GETFONT" },
    { WM_QUERYDRAGICON, "WM_QUERYDRAGICON" },
    { WM_COMPAREITEM, "WM_COMPAREITEM" },
    { WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING" },
    { WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED" },
    { WM_NOTIFY, "WM_NOTIFY" },
    { WM_NOTIFYFORMAT, "WM_NOTIFYFORMAT" },
    { WM_CONTEXTMENU, "WM_CONTEXTMENU" },
    { WM_STYLECHANGING, "WM_STYLECHANGING" },
    { WM_STYLECHANGED, "WM_STYLECHANGED" },
    { WM_GETICON, "WM_GETICON" },
    { WM_SETICON, "WM_SETICON" },
    { WM_NCCREATE, "WM_NCCREATE" },
    { WM_NCDESTROY, "WM_NCDESTROY" },
    { WM_NCCALCSIZE, "WM_NCCALCSIZE" },
    { WM_NCHITTEST, "WM_NCHITTEST" },
    { WM_NCPAINT, "WM_NCPAINT" },
    { WM_NCACTIVATE, "WM_NCACTIVATE" },
    { WM_NCMOUSEMOVE, "WM_NCMOUSEMOVE" },
    { WM_NCLBUTTONDOWN, "WM_NCLBUTTONDOWN" },
    { WM_NCLBUTTONUP, "WM_NCLBUTTONUP" },
    { WM_NCLBUTTONDBLCLK, "WM_NCLBUTTONDBLCLK" },
    { WM_NCRBUTTONDOWN, "WM_NCRBUTTONDOWN" },
    { WM_NCRBUTTONUP, "WM_NCRBUTTONUP" },
    { WM_NCRBUTTONDBLCLK, "WM_NCRBUTTONDBLCLK" },
    { WM_NCMBUTTONDOWN, "WM_NCMBUTTONDOWN" },
    { WM_NCMBUTTONUP, "WM_NCMBUTTONUP" },
    { WM_NCMBUTTONDBLCLK, "WM_NCMBUTTONDBLCLK" },
    { WM_KEYDOWN, "WM_KEYDOWN" },
    { WM_KEYUP, "WM_KEYUP" },
    { WM_CHAR, "WM_CHAR" },
    { WM_SYSKEYDOWN, "WM_SYSKEYDOWN" },
    { WM_SYSKEYUP, "WM_SYSKEYUP" },
    { WM_SYSCHAR, "WM_SYSCHAR" },
    { WM_COMMAND, "WM_COMMAND" },
    { WM_SYSCOMMAND, "WM_SYSCOMMAND" },
    { WM_TIMER, "WM_TIMER" },
    { WM_HSCROLL, "WM_HSCROLL" },
    { WM_VSCROLL, "WM_VSCROLL" },
    { WM_INITMENU, "WM_INITMENU" },
    { WM_INITMENUPOPUP, "WM_INITMENUPOPUP" },
    { WM_MENUSELECT, "WM_MENUSELECT" },
    { WM_CTLCOLORMSGBOX, "WM_CTLCOLORMSGBOX" },
    { WM_CTLCOLOREDIT, "WM_CTLCOLOREDIT" },
    { WM_CTLCOLORLISTBOX, "WM_CTLCOLORLISTBOX" },
    { WM_CTLCOLORBTN, "WM_CTLCOLORBTN" },
    { WM_CTLCOLORDLG, "WM_CTLCOLORDLG" },
    { WM_CTLCOLORSCROLLBAR, "WM_CTLCOLORSCROLLBAR" },
    { WM_CTLCOLORSTATIC, "WM_CTLCOLORSTATIC" },
    { WM_MOUSEMOVE, "WM_MOUSEMOVE" },
    { WM_LBUTTONDOWN, "WM_LBUTTONDOWN" },
    { WM_LBUTTONUP, "WM_LBUTTONUP" },
    { WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK" },
    { WM_RBUTTONDOWN, "WM_RBUTTONDOWN" },
    { WM_RBUTTONUP, "WM_RBUTTONUP" },
    { WM_RBUTTONDBLCLK, "WM_RBUTTONDBLCLK" },
    { WM_MBUTTONDOWN, "WM_MBUTTONDOWN" },
    { WM_MBUTTONUP, "WM_MBUTTONUP" },
    { WM_MBUTTONDBLCLK, "WM_MBUTTONDBLCLK" },
    { WM_PARENTNOTIFY, "WM_PARENTNOTIFY" },
    { WM_ENTERMENULOOP, "WM_ENTERMENULOOP" },
    { WM_EXITMENULOOP, "WM_EXITMENULOOP" },
    { WM_SIZING, "WM_SIZING" },
    { WM_CAPTURECHANGED, "WM_CAPTURECHANGED" },
    { WM_MOVING, "WM_MOVING" },
    { WM_ENTERSIZEMOVE, "WM_ENTERSIZEMOVE" },
    { WM_EXITSIZEMOVE, "WM_EXITSIZEMOVE" },
    { WM_USER, "WM_USER" },
};

// flagsText tests each entry as a bit and joins the matches in this order, so moving an entry
// changes the text of logs that are compared.
constexpr Name kPositionFlags[] = {
    { SWP_NOSIZE, "NOSIZE" },
    { SWP_NOMOVE, "NOMOVE" },
    { SWP_NOZORDER, "NOZORDER" },
    { SWP_NOREDRAW, "NOREDRAW" },
    { SWP_NOACTIVATE, "NOACTIVATE" },
    { SWP_FRAMECHANGED, "FRAMECHANGED" },
    { SWP_SHOWWINDOW, "SHOWWINDOW" },
    { SWP_HIDEWINDOW, "HIDEWINDOW" },
    { SWP_NOCOPYBITS, "NOCOPYBITS" },
    { SWP_NOOWNERZORDER, "NOOWNERZORDER" },
    { SWP_NOSENDCHANGING, "NOSENDCHANGING" },
    { SWP_NOCLIENTSIZE, "NOCLIENTSIZE" },
    { SWP_NOCLIENTMOVE, "NOCLIENTMOVE" },
};

// These are compared with wParam after its low four bits are masked off, so an entry with any of
// those bits set could not match.
constexpr Name kSystemCommands[] = {
    { SC_SIZE, "SC_SIZE" },         { SC_MOVE, "SC_MOVE" },         { SC_MINIMIZE, "SC_MINIMIZE" },
    { SC_MAXIMIZE, "SC_MAXIMIZE" }, { SC_NEXTWINDOW, "SC_NEXTWINDOW" }, { SC_PREVWINDOW, "SC_PREVWINDOW" },
    { SC_CLOSE, "SC_CLOSE" },       { SC_VSCROLL, "SC_VSCROLL" },   { SC_HSCROLL, "SC_HSCROLL" },
    { SC_MOUSEMENU, "SC_MOUSEMENU" }, { SC_KEYMENU, "SC_KEYMENU" }, { SC_RESTORE, "SC_RESTORE" },
    { SC_TASKLIST, "SC_TASKLIST" },
};

// Pads with zeros to eight digits, so 0x10 gives 00000010 and styles line up and compare as plain
// text.
std::string hex(unsigned long value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08lX", value);
    return text;
}

// The pattern may hold at most two conversions, both for long. A pattern with one conversion
// ignores b, which is why such callers pass 0. Text beyond 63 characters is cut off.
std::string format(const char* pattern, long a, long b)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

// Reads four consecutive values starting at index at, without a bounds check; callers test the
// size of the fields first. With at = 4 it prints the second rectangle of a list.
std::string rect(const std::vector<LONG>& f, std::size_t at)
{
    char text[80];
    std::snprintf(text, sizeof text, "%ld,%ld-%ld,%ld", long(f[at]), long(f[at + 1]), long(f[at + 2]), long(f[at + 3]));
    return text;
}

// Each half is narrowed to a signed 16-bit value, since points left of or above the origin are
// negative: 0x000AFFFB gives "-5,10", where unsigned halves would give "65531,10".
std::string pointText(LPARAM lParam)
{
    return format("%ld,%ld", SHORT(LOWORD(lParam)), SHORT(HIWORD(lParam)));
}

// The order here is the order of the output, buttons before modifier keys, not the order of the
// bit values.
constexpr Name kMouseKeys[] = {
    { 0x0001, "L" }, { 0x0002, "R" }, { 0x0010, "M" }, { 0x0004, "shift" }, { 0x0008, "ctrl" },
};

// A client mouse message: its point, then the buttons and keys held.
std::string mouseText(WPARAM keys, LPARAM lParam)
{
    // For example, keys 0x0005 at point 10,20 gives "10,20 L shift". Bits that kMouseKeys does not
    // list are left out.
    std::string text = pointText(lParam);
    for (const Name& key : kMouseKeys) {
        if (keys & key.value)
            text += std::string(" ") + key.text;
    }
    return text;
}

// A key message: the key code, the repeat count and the transition bits.
std::string keyText(WPARAM key, LPARAM lParam)
{
    // The repeat count is the low 16 bits of lParam and the flags tested below are single high
    // bits. Releasing the A key with lParam 0xC0000001 gives "0x41 repeat=1 was-down up".
    std::string text = format("0x%02lX", long(key), 0) + format(" repeat=%ld", long(lParam & 0xFFFF), 0);
    if (lParam & (1L << 24))
        text += " extended";
    if (lParam & (1L << 29))
        text += " alt";
    if (lParam & (1L << 30))
        text += " was-down";
    if (lParam & (1L << 31))
        text += " up";
    return text;
}

// menuSelectText tests these against the high word of wParam, and a flag not listed here does not
// show in the log.
constexpr Name kMenuFlags[] = {
    { 0x0001, "grayed" },  { 0x0002, "disabled" }, { 0x0008, "checked" },    { 0x0010, "popup" },
    { 0x0080, "hilite" },  { 0x0800, "separator" }, { 0x2000, "system" },    { 0x8000, "mouse" },
};

// WM_MENUSELECT: the item (a pop-up's handle for a pop-up) and its flags, or
// the menu closing.
std::string menuSelectText(WPARAM wParam, LPARAM lParam)
{
    // Both conditions are needed to recognize closing. This must come before the flag loop,
    // because a high word of 0xFFFF has every bit set and would print all the flag names.
    if (HIWORD(wParam) == 0xFFFF && !lParam)
        return "closed";
    std::string text = format("item=%ld menu=%ld", long(LOWORD(wParam)), long(lParam));
    for (const Name& flag : kMenuFlags) {
        if (HIWORD(wParam) & flag.value)
            text += std::string(" ") + flag.text;
    }
    return text;
}

// Any nonzero value counts as TRUE, not just 1.
std::string boolean(WPARAM value)
{
    return value ? "TRUE" : "FALSE";
}

// SWP_NOSIZE with SWP_NOZORDER gives "NOSIZE|NOZORDER". Bits without a table entry are dropped, so
// "0" means that no named flag is set, not that the whole value is zero.
std::string flagsText(UINT flags)
{
    std::string text;
    for (const Name& flag : kPositionFlags) {
        if (!(flags & flag.value))
            continue;
        if (!text.empty())
            text += '|';
        text += flag.text;
    }
    return text.empty() ? "0" : text;
}

// The special values are not real windows, so they are tested before the name lookup. HWND_TOP is
// the null handle, which windowName would otherwise report as "none".
std::string afterText(HWND after, const std::function<std::string(HWND)>& windowName)
{
    if (after == HWND_TOP)
        return "top";
    if (after == HWND_BOTTOM)
        return "bottom";
    if (after == HWND_TOPMOST)
        return "topmost";
    if (after == HWND_NOTOPMOST)
        return "notopmost";
    return windowName(after);
}

// Appends in the order given. That order is a contract with twDescribeMessage, which reads the
// fields back by position and picks the layout by their count.
void push(std::vector<LONG>& fields, std::initializer_list<LONG> values)
{
    fields.insert(fields.end(), values);
}

void pushRect(std::vector<LONG>& fields, const RECT& r)
{
    push(fields, { r.left, r.top, r.right, r.bottom });
}

} // namespace

// Tells deliver whether wParam holds a device context or region to be measured, which it does
// after letting go of the lock. For WM_NCPAINT the values 0 and 1 are no region handles but stand
// for the whole frame; a WM_PAINT without a context is described by the window's update region
// instead.
bool drawsOnContext(UINT message, WPARAM wParam)
{
    return message == WM_ERASEBKGND || (message == WM_PAINT && wParam) || (message == WM_NCPAINT && wParam > 1);
}

// Expects a message that drawsOnContext accepted, since wParam is used as a handle unchecked, and
// is called without the window lock. On false, deliver records no box, and the description then
// shows "?" or leaves the clip out.
bool drawingBox(UINT message, WPARAM wParam, RECT& box)
{
    if (message == WM_NCPAINT) {
        tw::gdi::Region region;
        // A handle that does not resolve to a region fails here, before box is written.
        if (!tw::gdi::regionOfObject(reinterpret_cast<HRGN>(wParam), region))
            return false;
        box = region.bounds();
        return true;
    }
    return GetClipBox(reinterpret_cast<HDC>(wParam), &box) != ERROR;
}

// The caller holds the lock, because this looks up windows and appends to the shared log. It runs
// before the window procedure, so structures are captured as they arrive, not as the procedure
// changes them, and an outer message precedes those nested in it. Pointed-to data is copied now
// because the pointers may be dead when the log is read.
void recordLocked(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int depth, const RECT* box)
{
    TwRecordedMessage record { window, message, wParam, lParam, depth, {}, {} };
    auto& f = record.fields;
    // A box comes only with messages that drawsOnContext accepts. None of their cases below adds
    // fields, so a measured message holds exactly four.
    if (box)
        pushRect(f, *box);
    switch (message) {
    case WM_PAINT:
        // With a context in wParam the clip box, if known, is already in the fields; adding the
        // update region too would make eight values, which the description does not expect.
        if (!wParam) {
            if (Window* target = findLocked(window)) {
                // Works on a copy, so that the clipping below leaves the window's own pending
                // update untouched.
                tw::gdi::Region update = target->update;
                // Cuts the update to the client area, whose corner is 0,0 here. An update of
                // 0,0-500,400 in a 300 by 200 client area is logged as 0,0-300,200.
                update = update & tw::gdi::Region::rect(0, 0, target->client.right - target->client.left,
                                                        target->client.bottom - target->client.top);
                // An empty result adds no fields, which is later printed as "update none".
                if (!update.empty())
                    pushRect(f, update.bounds());
            }
        }
        break;
    case WM_NCCREATE:
    case WM_CREATE:
        if (auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam)) {
            // Six values: position, size, style, extended style. twDescribeMessage prints details
            // of a creation only when it finds exactly six.
            push(f, { create->x, create->y, create->cx, create->cy, create->style, LONG(create->dwExStyle) });
            // The name may be a small resource number in place of a pointer; reading that as a
            // string would crash.
            if (create->lpszName && !IS_INTRESOURCE(create->lpszName))
                record.text = create->lpszName;
        }
        break;
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED:
        // The insert-after handle is stored as a number in the first field and cast back for
        // afterText.
        if (auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam))
            push(f, { reinterpret_cast<LONG>(pos->hwndInsertAfter), pos->x, pos->y, pos->cx, pos->cy, LONG(pos->flags) });
        break;
    case WM_NCCALCSIZE:
        // With wParam set, lParam points to a structure of three rectangles, giving twelve fields;
        // otherwise it points to a single rectangle, giving four. The count alone tells the
        // description which form it was. A null lParam adds nothing.
        if (wParam && lParam) {
            for (const RECT& r : reinterpret_cast<const NCCALCSIZE_PARAMS*>(lParam)->rgrc)
                pushRect(f, r);
        } else if (lParam) {
            pushRect(f, *reinterpret_cast<const RECT*>(lParam));
        }
        break;
    case WM_GETMINMAXINFO:
        if (auto* info = reinterpret_cast<const MINMAXINFO*>(lParam)) {
            push(f, { info->ptMaxSize.x, info->ptMaxSize.y, info->ptMaxPosition.x, info->ptMaxPosition.y,
                      info->ptMinTrackSize.x, info->ptMinTrackSize.y, info->ptMaxTrackSize.x, info->ptMaxTrackSize.y });
        }
        break;
    case WM_STYLECHANGING:
    case WM_STYLECHANGED:
        if (auto* styles = reinterpret_cast<const STYLESTRUCT*>(lParam))
            push(f, { LONG(styles->styleOld), LONG(styles->styleNew) });
        break;
    case WM_SETTEXT:
        // Copies the string, as the sender's buffer need not outlive the call. A null pointer
        // leaves the text empty, so it prints the same as an empty string.
        if (lParam)
            record.text = reinterpret_cast<LPCSTR>(lParam);
        break;
    case WM_SIZING:
    case WM_MOVING:
        if (lParam)
            pushRect(f, *reinterpret_cast<const RECT*>(lParam));
        break;
    // Other messages keep just their raw parameters; a pointer in them is not followed.
    default:
        break;
    }
    // The record is moved from here, and f refers into it, so neither may be used for its contents
    // after this line.
    wm().recorded.push_back(std::move(record));
}

} // namespace tw::user

using namespace tw::user;

// Switching does not clear the log: messages recorded earlier stay until twTakeRecordedMessages
// collects them, so a test that wants a fresh log takes the old one first.
void twRecordMessages(bool on)
{
    Lock lock(wm().mutex);
    wm().recording = on;
}

// The swap hands over the whole log and leaves an empty one in a single step under the lock, so no
// delivery is lost or returned twice. Recording stays on or off as it was.
std::vector<TwRecordedMessage> twTakeRecordedMessages()
{
    Lock lock(wm().mutex);
    std::vector<TwRecordedMessage> taken;
    taken.swap(wm().recorded);
    return taken;
}

std::string twMessageName(UINT message)
{
    for (const Name& name : kMessageNames) {
        if (name.value == message)
            return name.text;
    }
    // Unlisted messages get at least four hex digits, which keeps them distinct in the log.
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", message);
    return text;
}

// Builds one line from indentation, window name, message name and detail. It works from the record
// alone and takes no lock itself, so the windows may be gone by now; nameOf turns handles, which
// can differ between runs, into names that compare equal.
std::string twDescribeMessage(const TwRecordedMessage& m, const std::function<std::string(HWND)>& nameOf)
{
    // "none" means a null handle and "?" a window without a known name. An empty nameOf is allowed
    // and is tested first, because calling an empty std::function throws.
    auto windowName = [&](HWND window) -> std::string {
        if (!window)
            return "none";
        std::string name = nameOf ? nameOf(window) : std::string();
        return name.empty() ? "?" : name;
    };
    const auto& f = m.fields;
    // Two spaces per nesting level: a message sent from within a handler that is itself nested
    // once has depth 2 and starts after four spaces.
    std::string line(std::size_t(m.depth) * 2, ' ');
    line += windowName(m.hwnd) + ' ' + twMessageName(m.message);
    std::string detail;
    switch (m.message) {
    case WM_NCCREATE:
    case WM_CREATE:
        // The size check covers records whose lParam was null: they hold no fields, and indexing
        // them would read out of bounds.
        if (f.size() == 6) {
            detail = format("%ld,%ld", f[0], f[1]) + format(" %ldx%ld", f[2], f[3]) + " style=" + hex(DWORD(f[4]))
                + " ex=" + hex(DWORD(f[5])) + " \"" + m.text + "\"";
        }
        break;
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED:
        if (f.size() == 6) {
            detail = afterText(reinterpret_cast<HWND>(f[0]), windowName) + format(" %ld,%ld", f[1], f[2])
                + format(" %ldx%ld ", f[3], f[4]) + flagsText(UINT(f[5]));
        }
        break;
    case WM_NCCALCSIZE:
        // The three rectangles of the long form start at fields 0, 4 and 8.
        if (f.size() == 12)
            detail = "new " + rect(f, 0) + " old " + rect(f, 4) + " client " + rect(f, 8);
        else if (f.size() == 4)
            detail = rect(f, 0);
        break;
    case WM_GETMINMAXINFO:
        if (f.size() == 8) {
            detail = format("max %ldx%ld", f[0], f[1]) + format(" at %ld,%ld", f[2], f[3])
                + format(" track %ldx%ld", f[4], f[5]) + format("..%ldx%ld", f[6], f[7]);
        }
        break;
    case WM_STYLECHANGING:
    case WM_STYLECHANGED:
        // The style indexes are negative while WPARAM is unsigned, hence the cast to int before
        // comparing. Any index other than GWL_STYLE is shown as the extended style.
        detail = std::string(int(m.wParam) == GWL_STYLE ? "GWL_STYLE " : "GWL_EXSTYLE ");
        if (f.size() == 2)
            detail += hex(DWORD(f[0])) + "->" + hex(DWORD(f[1]));
        break;
    case WM_SETTEXT:
        detail = "\"" + m.text + "\"";
        break;
    case WM_PAINT:
        // Here "dc" without a clip means the box could not be read, whereas "update none" means
        // that nothing visible was waiting.
        if (m.wParam)
            detail = "dc" + (f.size() == 4 ? " clip " + rect(f, 0) : std::string());
        else
            detail = f.size() == 4 ? "update " + rect(f, 0) : "update none";
        break;
    case WM_NCPAINT:
        // Tests wParam first, matching drawsOnContext: 0 and 1 have no region to show, and "region
        // ?" marks a handle whose bounds were not found.
        detail = m.wParam <= 1 ? "whole" : f.size() == 4 ? "region " + rect(f, 0) : "region ?";
        break;
    case WM_ERASEBKGND:
        detail = f.size() == 4 ? "clip " + rect(f, 0) : "clip ?";
        break;
    case WM_SETREDRAW:
        detail = boolean(m.wParam);
        break;
    case WM_SIZE: {
        static const char* const kinds[] = { "restored", "minimized", "maximized" };
        // The bound guards the array, so kinds of 3 and above print "?". Width and height stay
        // unsigned, unlike the position in WM_MOVE, which may be negative.
        detail = std::string(m.wParam < 3 ? kinds[m.wParam] : "?") + format(" %ldx%ld", LOWORD(m.lParam), HIWORD(m.lParam));
        break;
    }
    case WM_MOVE:
        detail = format("%ld,%ld", SHORT(LOWORD(m.lParam)), SHORT(HIWORD(m.lParam)));
        break;
    case WM_ACTIVATE: {
        static const char* const states[] = { "inactive", "active", "clickactive" };
        // The state is in the low word and the minimized flag in the high word, so they are tested
        // separately.
        detail = std::string(LOWORD(m.wParam) < 3 ? states[LOWORD(m.wParam)] : "?")
            + (HIWORD(m.wParam) ? " minimized" : "") + " other=" + windowName(reinterpret_cast<HWND>(m.lParam));
        break;
    }
    case WM_NCACTIVATE:
    case WM_ENABLE:
        detail = boolean(m.wParam);
        break;
    case WM_ACTIVATEAPP:
        // Only whether a thread id came with the message is shown, because the id itself changes
        // from run to run.
        detail = boolean(m.wParam) + (m.lParam ? " thread" : " 0");
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        detail = windowName(reinterpret_cast<HWND>(m.wParam));
        break;
    case WM_SHOWWINDOW:
        detail = boolean(m.wParam)
            + (m.lParam == SW_PARENTCLOSING ? " parentclosing" : m.lParam == SW_PARENTOPENING ? " parentopening" : "");
        break;
    case WM_PARENTNOTIFY: {
        // The low word names the child's event and decides the rest: creation and destruction
        // carry the child's id in the high word and its handle in lParam, while other events carry
        // a point in lParam.
        UINT event = LOWORD(m.wParam);
        detail = twMessageName(event);
        if (event == WM_CREATE || event == WM_DESTROY)
            detail += format(" id=%ld", HIWORD(m.wParam), 0) + " " + windowName(reinterpret_cast<HWND>(m.lParam));
        else
            detail += format(" %ld,%ld", SHORT(LOWORD(m.lParam)), SHORT(HIWORD(m.lParam)));
        break;
    }
    case WM_TIMER:
        // The procedure is shown by its presence alone, as its address would make logs differ
        // between builds.
        detail = format("id=%ld", long(m.wParam), 0) + (m.lParam ? " proc" : "");
        break;
    case WM_SYSCOMMAND:
        // The low four bits are not part of the command, so they are masked off and printed apart:
        // 0xF002 first becomes "0xF000", then "SC_SIZE" from the table, then "SC_SIZE+2". A
        // command not in the table keeps its hex form.
        detail = format("0x%04lX", long(m.wParam & 0xFFF0), 0);
        for (const Name& command : kSystemCommands) {
            if (command.value == (m.wParam & 0xFFF0))
                detail = command.text;
        }
        if (m.wParam & 0x000F)
            detail += format("+%ld", long(m.wParam & 0x000F), 0);
        if (m.lParam)
            detail += " " + pointText(m.lParam);
        break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        detail = mouseText(m.wParam, m.lParam);
        break;
    case WM_NCMOUSEMOVE:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
    case WM_NCMBUTTONDBLCLK:
        // The cast to SHORT keeps negative hit codes such as HTTRANSPARENT (-1) readable.
        detail = format("hit=%ld", long(SHORT(m.wParam)), 0) + " " + pointText(m.lParam);
        break;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        detail = keyText(m.wParam, m.lParam);
        break;
    case WM_CHAR:
    case WM_SYSCHAR:
        // Printable ASCII is quoted; the rest, control characters included, is given in hex so
        // that it cannot break the line: Enter prints as 0x0D.
        detail = m.wParam >= 0x20 && m.wParam < 0x7F ? std::string("'") + char(m.wParam) + "'"
                                                      : format("0x%02lX", long(m.wParam), 0);
        break;
    case WM_CONTEXTMENU:
        // An lParam of -1 means the menu was asked for by keyboard. It is tested first because
        // pointText would show it as the point -1,-1.
        detail = windowName(reinterpret_cast<HWND>(m.wParam)) + " "
            + (m.lParam == -1 ? std::string("keyboard") : pointText(m.lParam));
        break;
    case WM_CAPTURECHANGED:
        detail = "new=" + windowName(reinterpret_cast<HWND>(m.lParam));
        break;
    case WM_SIZING:
    case WM_MOVING:
        // Only WM_SIZING carries an edge in wParam; the rectangle that follows is common to both
        // messages.
        if (m.message == WM_SIZING)
            detail = format("edge=%ld ", long(m.wParam), 0);
        if (f.size() == 4)
            detail += rect(f, 0);
        break;
    case WM_SETCURSOR:
    case WM_MOUSEACTIVATE:
        // lParam holds two things: the hit code in its low word, read as signed, and in its high
        // word the mouse message that caused this one, printed by name.
        detail = windowName(reinterpret_cast<HWND>(m.wParam)) + format(" hit=%ld", SHORT(LOWORD(m.lParam)), 0) + " "
            + twMessageName(HIWORD(m.lParam));
        break;
    case WM_NCHITTEST:
        detail = pointText(m.lParam);
        break;
    case WM_SETTINGCHANGE:
        detail = format("%ld", long(m.wParam), 0);
        break;
    case WM_GETTEXT:
        detail = format("%ld", long(m.wParam), 0);
        break;
    case WM_ENTERMENULOOP:
    case WM_EXITMENULOOP:
        detail = m.wParam ? "popup" : "window";
        break;
    case WM_INITMENU:
        detail = format("menu=%ld", long(m.wParam), 0);
        break;
    case WM_INITMENUPOPUP:
        // The high word of lParam is a flag for the window menu, not part of the position.
        detail = format("menu=%ld pos=%ld", long(m.wParam), long(LOWORD(m.lParam))) + (HIWORD(m.lParam) ? " system" : "");
        break;
    case WM_MENUSELECT:
        detail = menuSelectText(m.wParam, m.lParam);
        break;
    case WM_COMMAND:
        // A window is named only when lParam holds one; commands from menus have none.
        detail = format("id=%ld code=%ld", long(LOWORD(m.wParam)), long(HIWORD(m.wParam)))
            + (m.lParam ? " " + windowName(reinterpret_cast<HWND>(m.lParam)) : "");
        break;
    default:
        // With both parameters zero no detail is added, so a plain WM_CLOSE shows only its name.
        if (m.wParam || m.lParam)
            detail = "wParam=" + hex(m.wParam) + " lParam=" + hex(DWORD(m.lParam));
        break;
    }
    // The separating space is added only with a detail, so lines without one have no trailing
    // space to upset a comparison.
    if (!detail.empty())
        line += ' ' + detail;
    return line;
}
