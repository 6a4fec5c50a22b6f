// "tooltips_class32": the tip of whatever tool the mouse rests on. The tools
// are windows (TTF_IDISHWND: uId is the window) or rectangles of a window;
// the mouse is seen only through TTM_RELAYEVENT. A tool under a relayed move
// shows its text after the initial delay, below the mouse (or centred below
// the tool with TTF_CENTERTIP), until the mouse leaves it, a button goes
// down or the tip has been up for the auto-pop delay.
#include "control.hpp"

#include <platform/commctrl.hpp>
#include <platform/resource.hpp>

#include <algorithm>
#include <cstring>
#include <vector>

namespace tw::controls {

namespace {

// Ids of the tip window's own timers. The show timer runs while the mouse waits over a tool, the
// pop timer while the tip is up.
constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kPopTimer = 2;
constexpr UINT kDefaultInitial = 500;

// One registered tool. `info.hwnd` and `info.uId` together are its key. `info.lpszText` is kept
// null, because the text lives in `text` or, when `callback` is set, is asked for at each showing.
struct Tool {
    TOOLINFO info {};
    std::string text;
    bool callback { false };
};

struct ToolTip {
    std::vector<Tool> tools;
    bool active { true };
    // Index into `tools` of the tool the mouse was last seen over, or -1. It stays set after the
    // tip times out, which is what stops the tip from coming back until the mouse has left the
    // tool.
    int current { -1 };
    bool shown { false };
    // Delays in milliseconds. By default the first tip waits 500, stays up for 5000, and moving on
    // from a visible tip to another tool waits only 100.
    UINT initial { kDefaultInitial };
    UINT autopop { kDefaultInitial * 10 };
    UINT reshow { kDefaultInitial / 5 };
    HFONT font { nullptr };
    // Last relayed mouse position, in screen coordinates.
    POINT mouse {};
    // The text as last measured by `show`. `paint` draws this copy, so a repaint doesn't ask the
    // tool's window again and the text fits the size chosen for it.
    std::string showing;
};

StateTable<ToolTip>& toolTips()
{
    // Created on first use and never deleted, so no destructor runs on it at exit.
    static auto* table = new StateTable<ToolTip>;
    return *table;
}

// Checks a caller's record before its fields are read. A null pointer or a `cbSize` below the full
// structure gives null, which the message handlers treat as an unknown tool.
const TOOLINFO* record(LPARAM lParam)
{
    auto* info = reinterpret_cast<const TOOLINFO*>(lParam);
    return info && info->cbSize >= sizeof(TOOLINFO) ? info : nullptr;
}

int find(const ToolTip& tip, HWND window, UINT_PTR id)
{
    for (std::size_t i = 0; i < tip.tools.size(); ++i) {
        if (tip.tools[i].info.hwnd == window && tip.tools[i].info.uId == id)
            return int(i);
    }
    return -1;
}

void setText(Tool& tool, LPSTR text)
{
    // LPSTR_TEXTCALLBACK is a marker, not an address, so it must be recognised before anything
    // reads through the pointer. A null text leaves the tool with an empty string, and `show` then
    // displays nothing.
    tool.callback = text == LPSTR_TEXTCALLBACK;
    tool.text.clear();
    if (!tool.callback && text)
        tool.text.assign(text, strnlen(text, TW_TOOLTIP_TEXT_MAX));
    // Drops the caller's pointer that came in with the copied record, since the caller may free
    // that memory once the message returns.
    tool.info.lpszText = nullptr;
}

// The tool under a relayed message: a rectangle of the message's window
// first, else the window itself as a tool.
int toolAt(const ToolTip& tip, HWND window, POINT client)
{
    for (std::size_t i = 0; i < tip.tools.size(); ++i) {
        const TOOLINFO& info = tip.tools[i].info;
        // PtInRect leaves out the right and bottom edges, so two tools that share an edge never
        // both match. Where rectangles overlap, the one added first wins.
        if (!(info.uFlags & TTF_IDISHWND) && info.hwnd == window && PtInRect(&info.rect, client))
            return int(i);
    }
    for (std::size_t i = 0; i < tip.tools.size(); ++i) {
        const TOOLINFO& info = tip.tools[i].info;
        if ((info.uFlags & TTF_IDISHWND) && reinterpret_cast<HWND>(info.uId) == window)
            return int(i);
    }
    return -1;
}

// Climbs from a child control to the window that holds it. It stops at the first window without
// WS_CHILD, so a popup counts as its own top level even when it has an owner.
HWND topLevel(HWND window)
{
    while (window && (GetWindowLong(window, GWL_STYLE) & WS_CHILD))
        window = GetParent(window);
    return window;
}

void tell(HWND tipWindow, const Tool& tool, UINT code)
{
    NMHDR header { tipWindow, tool.info.uId, code };
    if (tool.info.hwnd)
        SendMessage(tool.info.hwnd, WM_NOTIFY, tool.info.uId, reinterpret_cast<LPARAM>(&header));
}

// Cancels a pending tip as well as a visible one. TTN_POP goes to the tool at `current`, so
// callers that change `current` or erase that tool must call this first.
void hide(HWND window, ToolTip& tip)
{
    KillTimer(window, kShowTimer);
    KillTimer(window, kPopTimer);
    if (tip.shown) {
        // Cleared before the notification goes out, so a nested `hide` from the parent's handler
        // doesn't send TTN_POP twice.
        tip.shown = false;
        ShowWindow(window, SW_HIDE);
        if (tip.current >= 0 && tip.current < int(tip.tools.size()))
            tell(window, tip.tools[std::size_t(tip.current)], TTN_POP);
    }
}

// The text the tool shows now: its own, or its window's answer to
// TTN_NEEDTEXT, at most TW_TOOLTIP_TEXT_MAX characters.
std::string textOf(HWND window, const Tool& tool)
{
    if (!tool.callback)
        return tool.text;
    NMTTDISPINFO ask {};
    ask.hdr = NMHDR { window, tool.info.uId, TTN_NEEDTEXT };
    ask.uFlags = tool.info.uFlags;
    ask.lParam = tool.info.lParam;
    // Points at the built-in buffer beforehand, so a window may answer just by filling `szText`
    // and leaving the pointer alone.
    ask.lpszText = ask.szText;
    if (tool.info.hwnd)
        SendMessage(tool.info.hwnd, WM_NOTIFY, tool.info.uId, reinterpret_cast<LPARAM>(&ask));
    // The answer is a string of its own or szText; szText is read within its
    // bounds even when the window filled it to the end.
    if (ask.lpszText == ask.szText || !ask.lpszText || ask.lpszText == LPSTR_TEXTCALLBACK)
        return std::string(ask.szText, strnlen(ask.szText, sizeof ask.szText));
    // A pointer value that fits in 16 bits is a string resource id in `hinst`, not an address, so
    // this test has to come before the final read through the pointer. If the load fails, the
    // zeroed buffer yields an empty text.
    if (IS_INTRESOURCE(ask.lpszText)) {
        char loaded[TW_TOOLTIP_TEXT_MAX + 1] = {};
        LoadString(ask.hinst, UINT(reinterpret_cast<UINT_PTR>(ask.lpszText)), loaded, sizeof loaded);
        return loaded;
    }
    return std::string(ask.lpszText, strnlen(ask.lpszText, TW_TOOLTIP_TEXT_MAX));
}

// Runs when the show timer fires. Each early return leaves `current` as it is, so a tip that was
// refused isn't tried again until the mouse enters a tool anew.
void show(HWND window, ToolTip& tip)
{
    if (tip.current < 0 || tip.current >= int(tip.tools.size()) || !tip.active)
        return;
    const Tool& tool = tip.tools[std::size_t(tip.current)];
    // Without TTS_ALWAYSTIP a tip appears only while the tool's top-level window is the foreground
    // one.
    if (!(GetWindowLong(window, GWL_STYLE) & TTS_ALWAYSTIP)
        && topLevel(GetForegroundWindow()) != topLevel(tool.info.hwnd))
        return;
    tip.showing = textOf(window, tool);
    if (tip.showing.empty())
        return;
    // The window's text is the tip it shows.
    SetWindowText(window, tip.showing.c_str());
    HDC dc = GetDC(window);
    // Measures with the same font that `paint` uses. The old font goes back before the DC is
    // released.
    HGDIOBJ previous = SelectObject(dc, fontOr(tip.font));
    SIZE extent {};
    GetTextExtentPoint32(dc, tip.showing.c_str(), int(tip.showing.size()), &extent);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    // Leaves 4 pixels at each side and 2 above and below: a text of 60 by 13 gives a window of 68
    // by 17.
    int width = extent.cx + 8;
    int height = extent.cy + 4;
    // Starts 20 pixels below the mouse's hot spot, to leave room for the pointer.
    POINT at { tip.mouse.x, tip.mouse.y + 20 };
    if (tool.info.uFlags & TTF_CENTERTIP) {
        RECT area = tool.info.rect;
        if (tool.info.uFlags & TTF_IDISHWND) {
            GetWindowRect(reinterpret_cast<HWND>(tool.info.uId), &area);
        } else {
            // A rectangle tool is stored in client coordinates and has to be mapped to the screen.
            // The RECT is passed as its two corner points. GetWindowRect in the other branch
            // already gives screen coordinates.
            MapWindowPoints(tool.info.hwnd, nullptr, reinterpret_cast<POINT*>(&area), 2);
        }
        // With a tool from 100 to 200 and a tip 68 wide, the left edge is (300 - 68) / 2 = 116, so
        // the tip spans 116 to 184 around the middle, 150.
        at = POINT { (area.left + area.right - width) / 2, area.bottom + 2 };
    }
    // SWP_NOACTIVATE keeps the focus and the active window where they are while the tip appears.
    SetWindowPos(window, HWND_TOPMOST, at.x, at.y, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    tip.shown = true;
    InvalidateRect(window, nullptr, TRUE);
    tell(window, tool, TTN_SHOW);
    SetTimer(window, kPopTimer, tip.autopop, nullptr);
}

// Turns relayed mouse messages into changes of `current` and starts the show timer. Messages other
// than moves and button presses are ignored.
void relay(HWND window, ToolTip& tip, const MSG* msg)
{
    if (!msg || !tip.active)
        return;
    switch (msg->message) {
    case WM_MOUSEMOVE: {
        // The halves are signed: with the mouse captured, a position left of or above the window
        // is negative.
        POINT client { SHORT(LOWORD(msg->lParam)), SHORT(HIWORD(msg->lParam)) };
        POINT screen = client;
        ClientToScreen(msg->hwnd, &screen);
        tip.mouse = screen;
        int under = toolAt(tip, msg->hwnd, client);
        // Moves within the same tool stop here, so they neither restart the delay nor bring back a
        // tip that has timed out. `mouse` is already updated, so the tip opens where the mouse is
        // when the delay ends.
        if (under == tip.current)
            return;
        // Read before `hide` clears it; it decides between the short reshow delay and the full
        // initial one.
        bool wasShown = tip.shown;
        hide(window, tip);
        tip.current = under;
        if (under >= 0)
            SetTimer(window, kShowTimer, wasShown ? tip.reshow : tip.initial, nullptr);
        return;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
        hide(window, tip);
        // Forgetting the tool makes the next move over it count as a fresh entry, with the full
        // initial delay.
        tip.current = -1;
        return;
    default:
        return;
    }
}

void paint(HWND window, const ToolTip& tip, HDC dc)
{
    RECT r {};
    GetClientRect(window, &r);
    fillSys(dc, r, COLOR_INFOBK);
    FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    HGDIOBJ previous = SelectObject(dc, fontOr(tip.font));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
    // DT_NOPREFIX draws an ampersand as typed, which agrees with the measurement in `show`, where
    // it counts as a character.
    DrawText(dc, tip.showing.c_str(), int(tip.showing.size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, previous);
}

void fill(TOOLINFO& out, const Tool& tool)
{
    // The assignment below overwrites the whole record, so the caller's buffer pointer and
    // declared size are saved first and put back after it.
    LPSTR buffer = out.lpszText;
    UINT size = out.cbSize;
    out = tool.info;
    out.cbSize = size;
    out.lpszText = tool.callback ? LPSTR_TEXTCALLBACK : buffer;
    // The caller's buffer, when it gave one, is taken to hold the longest text.
    if (!tool.callback && buffer && buffer != LPSTR_TEXTCALLBACK) {
        std::size_t n = std::min<std::size_t>(tool.text.size(), TW_TOOLTIP_TEXT_MAX);
        std::memcpy(buffer, tool.text.data(), n);
        buffer[n] = '\0';
    }
}

} // namespace

LRESULT CALLBACK toolTipProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        toolTips().make(window);
    ToolTip* tip = toolTips().find(window);
    if (!tip)
        return DefWindowProc(window, message, wParam, lParam);
    switch (message) {
    case WM_NCDESTROY:
        toolTips().drop(window);
        return DefWindowProc(window, message, wParam, lParam);
    case WM_NCHITTEST:
        // Lets hit testing fall through to the window beneath, so a tip that covers its tool
        // doesn't take the mouse away from it.
        return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case TTM_ACTIVATE:
        tip->active = wParam != 0;
        if (!tip->active) {
            hide(window, *tip);
            tip->current = -1;
        }
        return 0;
    case TTM_ADDTOOL: {
        const TOOLINFO* info = record(lParam);
        if (!info)
            return FALSE;
        // Adding a tool with a known window and id overwrites the old entry, which keeps the key
        // unique and lets `find` stop at its first match.
        int at = find(*tip, info->hwnd, info->uId);
        if (at < 0) {
            tip->tools.emplace_back();
            at = int(tip->tools.size()) - 1;
        }
        Tool& tool = tip->tools[std::size_t(at)];
        tool.info = *info;
        tool.info.cbSize = sizeof(TOOLINFO);
        setText(tool, info->lpszText);
        return TRUE;
    }
    case TTM_DELTOOL: {
        const TOOLINFO* info = record(lParam);
        int at = info ? find(*tip, info->hwnd, info->uId) : -1;
        if (at < 0)
            return 0;
        if (at == tip->current) {
            hide(window, *tip);
            tip->current = -1;
        } else if (at < tip->current) {
            // Erasing shifts the later tools down by one. With tool 3 current, deleting tool 1
            // makes the same tool number 2.
            --tip->current;
        }
        tip->tools.erase(tip->tools.begin() + at);
        return 0;
    }
    case TTM_GETTOOLINFO: {
        auto* info = reinterpret_cast<TOOLINFO*>(lParam);
        // `record` is evaluated first, so `info` is read only when it isn't null and is large
        // enough.
        int at = record(lParam) ? find(*tip, info->hwnd, info->uId) : -1;
        if (at < 0)
            return FALSE;
        fill(*info, tip->tools[std::size_t(at)]);
        return TRUE;
    }
    case TTM_NEWTOOLRECT:
    case TTM_UPDATETIPTEXT: {
        const TOOLINFO* info = record(lParam);
        int at = info ? find(*tip, info->hwnd, info->uId) : -1;
        if (at < 0)
            return 0;
        Tool& tool = tip->tools[std::size_t(at)];
        if (message == TTM_NEWTOOLRECT)
            tool.info.rect = info->rect;
        else
            setText(tool, info->lpszText);
        return 0;
    }
    case TTM_GETTEXT: {
        auto* info = reinterpret_cast<TOOLINFO*>(lParam);
        int at = record(lParam) ? find(*tip, info->hwnd, info->uId) : -1;
        if (at >= 0 && info->lpszText && info->lpszText != LPSTR_TEXTCALLBACK)
            fill(*info, tip->tools[std::size_t(at)]);
        return 0;
    }
    case TTM_GETTOOLCOUNT:
        return LRESULT(tip->tools.size());
    case TTM_RELAYEVENT:
        relay(window, *tip, reinterpret_cast<const MSG*>(lParam));
        return 0;
    case TTM_WINDOWFROMPOINT: {
        auto* point = reinterpret_cast<const POINT*>(lParam);
        return point ? reinterpret_cast<LRESULT>(WindowFromPoint(*point)) : 0;
    }
    case TTM_POP:
        // `current` is kept, so the tip stays away until the mouse moves to another tool or off
        // this one.
        hide(window, *tip);
        return 0;
    case TTM_SETDELAYTIME: {
        UINT ms = LOWORD(lParam);
        // A low word of -1 asks for the default. It is tested as a signed value because `ms` would
        // read it as 65535.
        bool restore = SHORT(LOWORD(lParam)) == -1;
        switch (wParam) {
        case TTDT_AUTOMATIC: {
            // The other two delays follow from the base: 1000 gives an auto-pop of 10000 and a
            // reshow of 200.
            UINT base = restore ? kDefaultInitial : ms;
            tip->initial = base;
            tip->autopop = base * 10;
            tip->reshow = base / 5;
            break;
        }
        case TTDT_INITIAL:
            tip->initial = restore ? kDefaultInitial : ms;
            break;
        case TTDT_AUTOPOP:
            tip->autopop = restore ? kDefaultInitial * 10 : ms;
            break;
        case TTDT_RESHOW:
            tip->reshow = restore ? kDefaultInitial / 5 : ms;
            break;
        default:
            break;
        }
        return 0;
    }
    case TTM_GETDELAYTIME:
        return wParam == TTDT_INITIAL || wParam == TTDT_AUTOMATIC ? tip->initial
            : wParam == TTDT_AUTOPOP                            ? tip->autopop
            : wParam == TTDT_RESHOW                             ? tip->reshow
                                                                : 0;
    case WM_TIMER:
        if (wParam == kShowTimer) {
            // Windows timers repeat until they are killed; this makes the delay a single shot.
            KillTimer(window, kShowTimer);
            show(window, *tip);
        } else if (wParam == kPopTimer) {
            hide(window, *tip);
        }
        return 0;
    case WM_SETFONT:
        tip->font = reinterpret_cast<HFONT>(wParam);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(tip->font);
    case WM_ERASEBKGND:
        // `paint` fills the whole client area itself, so erasing first would only add flicker.
        return 1;
    case WM_PAINT: {
        PaintContext context(window, wParam);
        if (context.dc())
            paint(window, *tip, context.dc());
        return 0;
    }
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

} // namespace tw::controls
