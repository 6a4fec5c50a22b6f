// "SysTabControl32": a strip of tabs over a page. Choosing a tab asks the
// parent TCN_SELCHANGING (non-zero keeps the old one) and says TCN_SELCHANGE;
// TCM_SETCURSEL selects without asking. A single strip too narrow for its
// tabs scrolls them with a horizontal up-down child at its right end, whose
// WM_HSCROLL names the first tab shown; TCS_MULTILINE wraps them into rows
// instead. TCM_ADJUSTRECT turns a window rectangle into its page's display
// area and back.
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

// Pixels the selected tab stands out by on each side, and the page's
// frame and margin that TCM_ADJUSTRECT takes off.
constexpr int kLift = 2;
constexpr int kPageMargin = 4;

// One tab as the caller described it. The text is kept in the ANSI code page whichever message
// brought it, and an image of -1 means no icon.
struct Tab {
    std::string text;
    int image { -1 };
    LPARAM data { 0 };
    DWORD state { 0 };
};

// State of one control. selected is an index into tabs or -1, and insert and TCM_DELETEITEM shift
// it so that it stays with the same tab. No rectangles are stored: layOut works them out from this
// state on each use.
struct TabControl {
    std::vector<Tab> tabs;
    int selected { -1 };
    HFONT font { nullptr };
    HIMAGELIST images { nullptr };
    // The first tab shown of a scrolled single strip.
    int first { 0 };
    // Created by placeArrows the first time the strip overflows, then kept and only hidden or
    // shown. As a child window it is destroyed together with the control.
    HWND arrows { nullptr };
    // Set by TCM_SETITEMSIZE; a width or height of zero or less means that one is measured from
    // the contents.
    SIZE fixed { 0, 0 };
    SIZE padding { 6, 3 };
};

StateTable<TabControl>& tabControls()
{
    static auto* table = new StateTable<TabControl>;
    return *table;
}

// Tells whether the control survived a call that ran other code, such as a notification. Only the
// address is compared, so the reference may already be stale here, but it must not be used once
// the answer is false.
bool alive(HWND window, const TabControl& control)
{
    return tabControls().find(window) == &control;
}

int count(const TabControl& control)
{
    return int(control.tabs.size());
}

// An explicit height wins. Otherwise the taller of font and icon gets the padding above and below:
// a 13 pixel font with 16 pixel icons and padding 3 gives 16 + 6 = 22.
int tabHeight(const TabControl& control)
{
    if (control.fixed.cy > 0)
        return control.fixed.cy;
    int height = fontCell(control.font).cy;
    if (control.images) {
        int cx = 0;
        int cy = 0;
        ImageList_GetIconSize(control.images, &cx, &cy);
        height = std::max(height, cy);
    }
    return height + 2 * control.padding.cy;
}

// Measures in a memory DC, so it works outside painting too. The font has to be the one paint
// selects, or the text would not fit its tab.
int naturalWidth(const TabControl& control, const Tab& tab)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, fontOr(control.font));
    SIZE extent {};
    GetTextExtentPoint32(dc, tab.text.c_str(), int(tab.text.size()), &extent);
    // The DC's own font goes back before the DC is deleted, so the control's font is not left
    // selected in it.
    SelectObject(dc, previous);
    DeleteDC(dc);
    int width = extent.cx + 2 * control.padding.cx;
    if (control.images && tab.image >= 0) {
        int cx = 0;
        int cy = 0;
        ImageList_GetIconSize(control.images, &cx, &cy);
        // The 3 pixels are the gap between icon and text that paintTab leaves as well. Text 40
        // wide with padding 6 and a 16 pixel icon makes 52 + 19 = 71.
        width += cx + 3;
    }
    return width;
}

// Each tab's rectangle (unselected) and the number of rows.
struct Layout {
    // One for each tab, in the same order, so a tab's index also finds its rectangle. Tabs
    // scrolled off to the left have negative positions.
    std::vector<RECT> rects;
    int rows { 0 };
    bool overflows { false };
};

// The one place where tab positions are decided; painting, hit testing, the arrows and the size
// messages all ask it. It measures every tab again on each call, so a change to tabs, font or
// padding needs no cache cleared.
Layout layOut(HWND window, const TabControl& control)
{
    Layout layout;
    RECT client {};
    GetClientRect(window, &client);
    int height = tabHeight(control);
    // Leaves kLift free at both ends for the selected tab to grow into.
    int room = std::max(1, int(client.right) - 2 * kLift);
    std::vector<int> widths;
    int widest = 0;
    for (const Tab& tab : control.tabs) {
        widths.push_back(control.fixed.cx > 0 ? control.fixed.cx : naturalWidth(control, tab));
        widest = std::max(widest, widths.back());
    }
    // TCS_FIXEDWIDTH without an explicit width gives each tab the width of the widest.
    if (hasStyle(window, TCS_FIXEDWIDTH) && control.fixed.cx <= 0)
        std::fill(widths.begin(), widths.end(), widest);
    bool multiLine = hasStyle(window, TCS_MULTILINE);
    int x = kLift;
    int row = 0;
    int total = 0;
    for (int width : widths)
        total += width;
    layout.overflows = !multiLine && total > room;
    if (layout.overflows) {
        // Shifts the strip left by the tabs before the first one shown, so that one starts at
        // kLift. With widths 50, 60 and 70 and first at 2, x starts at 2 - 110 = -108 and the
        // third tab lands at 2.
        for (int i = 0; i < control.first && i < int(widths.size()); ++i)
            x -= widths[std::size_t(i)];
    }
    for (int width : widths) {
        // Wraps before a tab that would pass the right end, but never at the start of a row, so a
        // tab wider than the strip gets a row to itself without an empty one before it. With room
        // for 100, tabs of 60 and 50 take two rows, as 62 + 50 is more than 102.
        if (multiLine && x > kLift && x + width > room + kLift) {
            ++row;
            x = kLift;
        }
        int top = kLift + row * height;
        layout.rects.push_back(RECT { x, top, x + width, top + height });
        x += width;
    }
    layout.rows = control.tabs.empty() ? 0 : row + 1;
    return layout;
}

int stripHeight(HWND window, const TabControl& control)
{
    // An empty control still keeps the height of one row, so the page below does not move when the
    // first tab arrives.
    int rows = std::max(1, layOut(window, control).rows);
    return kLift + rows * tabHeight(control);
}

// The up-down child shows while the strip overflows.
void placeArrows(HWND window, TabControl& control)
{
    Layout layout = layOut(window, control);
    if (!layout.overflows) {
        // Everything fits again, so the strip goes back to its start; otherwise a later overflow
        // would begin at an old offset.
        control.first = 0;
        if (control.arrows)
            ShowWindow(control.arrows, SW_HIDE);
        return;
    }
    RECT client {};
    GetClientRect(window, &client);
    int side = std::max(8, tabHeight(control) - 4);
    if (!control.arrows) {
        control.arrows = CreateWindowEx(0, UPDOWN_CLASS, nullptr, WS_CHILD | UDS_HORZ, 0, 0, 0, 0, window, nullptr,
                                        nullptr, nullptr);
        // Without the child the strip still paints, only without arrows, and the next call tries
        // again.
        if (!control.arrows)
            return;
    }
    // The low word is the upper end and the high word the lower, so the position runs from 0 to
    // the last tab's index. The range is set before the position, which has to lie within it.
    SendMessage(control.arrows, UDM_SETRANGE, 0, MAKELONG(std::max(0, count(control) - 1), 0));
    SendMessage(control.arrows, UDM_SETPOS, 0, MAKELONG(control.first, 0));
    // Two square buttons side by side at the right end, centred on the tab height. For a client
    // width of 200 and tabs 22 high, side is 18 and the pair sits at x 164, y 4.
    MoveWindow(control.arrows, client.right - 2 * side, kLift + (tabHeight(control) - side) / 2, 2 * side, side,
               TRUE);
    ShowWindow(control.arrows, SW_SHOW);
}

// For every change that can alter a tab's size or the number of tabs. The arrows come first, since
// placing them may reset the first tab shown, which the repaint then uses.
void changed(HWND window, TabControl& control)
{
    placeArrows(window, control);
    InvalidateRect(window, nullptr, TRUE);
}

// Copies only what the mask names, for the ANSI and the wide record alike, and converts wide text
// on the way in. A null text pointer leaves the old text in place.
template <class Record>
void take(Tab& tab, const Record& record)
{
    if ((record.mask & TCIF_TEXT) && record.pszText) {
        if constexpr (std::is_same_v<Record, TCITEMW>)
            tab.text = twAnsiFromWide(record.pszText);
        else
            tab.text = record.pszText;
    }
    if (record.mask & TCIF_IMAGE)
        tab.image = record.iImage;
    if (record.mask & TCIF_PARAM)
        tab.data = record.lParam;
    // Only bits inside dwStateMask change. State 5 with mask 3 and new state 2 becomes 4 | 2 = 6.
    if (record.mask & TCIF_STATE)
        tab.state = (tab.state & ~record.dwStateMask) | (record.dwState & record.dwStateMask);
}

// The reverse of take: fills the fields the mask names from the tab. Text is written only into a
// buffer that has a pointer and a positive size.
template <class Record>
void give(const Tab& tab, Record& record)
{
    if ((record.mask & TCIF_TEXT) && record.pszText && record.cchTextMax > 0) {
        // One place is kept for the terminator, and longer text is cut: a buffer of 4 receives
        // "Fil" of "Files" and a zero.
        std::size_t room = std::size_t(record.cchTextMax) - 1;
        if constexpr (std::is_same_v<Record, TCITEMW>) {
            // Converted before it is cut, so the limit counts wide characters and not the bytes of
            // the stored text.
            std::u16string wide = twWideFromAnsi(tab.text);
            std::size_t n = std::min(room, wide.size());
            std::copy_n(wide.data(), n, record.pszText);
            record.pszText[n] = 0;
        } else {
            std::size_t n = std::min(room, tab.text.size());
            std::memcpy(record.pszText, tab.text.data(), n);
            record.pszText[n] = '\0';
        }
    }
    if (record.mask & TCIF_IMAGE)
        record.iImage = tab.image;
    if (record.mask & TCIF_PARAM)
        record.lParam = tab.data;
    if (record.mask & TCIF_STATE)
        record.dwState = tab.state & record.dwStateMask;
}

template <class Record>
LRESULT insert(HWND window, TabControl& control, WPARAM where, const Record* record)
{
    if (!record || !roomFor(control.tabs.size() + 1))
        return -1;
    // An index past the end appends the tab.
    int index = std::clamp(int(where), 0, count(control));
    Tab tab;
    take(tab, *record);
    // A tab put at or before the selected one moves the selection up with its tab: with 2
    // selected, inserting at 1 makes it 3. No notification is sent, as the selected tab is still
    // the same.
    control.tabs.insert(control.tabs.begin() + index, tab);
    // The first tab of an empty control is the selected one.
    if (control.selected < 0 && count(control) == 1)
        control.selected = 0;
    else if (control.selected >= index)
        ++control.selected;
    changed(window, control);
    return index;
}

// The tab under a client point, and where on it.
int hitTest(HWND window, const TabControl& control, POINT point, UINT* flags)
{
    Layout layout = layOut(window, control);
    // The arrows lie on top of the tabs, so a point on them must not count as the tab beneath.
    if (control.arrows && IsWindowVisible(control.arrows)) {
        RECT arrows {};
        GetWindowRect(control.arrows, &arrows);
        // Treats the rectangle as two points and maps both from screen to client coordinates.
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&arrows), 2);
        if (PtInRect(&arrows, point)) {
            *flags = TCHT_NOWHERE;
            return -1;
        }
    }
    for (int i = 0; i < count(control); ++i) {
        // These are the unselected rectangles, so the pixels by which the selected tab stands out
        // do not count as part of it.
        const RECT& r = layout.rects[std::size_t(i)];
        if (!PtInRect(&r, point))
            continue;
        *flags = TCHT_ONITEMLABEL;
        if (control.images && control.tabs[std::size_t(i)].image >= 0) {
            int cx = 0;
            int cy = 0;
            ImageList_GetIconSize(control.images, &cx, &cy);
            // The icon's zone starts at the tab's edge and takes in the padding. With the tab at
            // 2, padding 6 and an icon 16 wide, x below 24 is the icon.
            if (point.x < r.left + control.padding.cx + cx)
                *flags = TCHT_ONITEMICON;
        }
        return i;
    }
    *flags = TCHT_NOWHERE;
    return -1;
}

// The user's choice of a tab, as the parent allows.
void choose(HWND window, TabControl& control, int index)
{
    // Choosing the selected tab again, or an index outside the strip, sends the parent nothing.
    // Callers rely on this and pass a missed hit test's -1 straight in.
    if (index < 0 || index >= count(control) || index == control.selected)
        return;
    NMHDR note {};
    // The parent runs its own code here and may destroy the control, so alive is asked before the
    // state is touched again.
    if (notifyParent(window, note, TCN_SELCHANGING) || !alive(window, control))
        return;
    // The parent may also have deleted tabs while it was asked, so the index is checked a second
    // time.
    if (index >= count(control))
        return;
    // Set before TCN_SELCHANGE goes out, so a parent that asks for the selection in its handler
    // gets the new tab. Nothing uses the control after that notification, which may destroy it.
    control.selected = index;
    InvalidateRect(window, nullptr, TRUE);
    NMHDR told {};
    notifyParent(window, told, TCN_SELCHANGE);
}

void paintTab(HWND window, const TabControl& control, HDC dc, int i, RECT r, bool selected)
{
    // The selected tab grows over its neighbours and one pixel down, over the top edge of the page
    // frame when it is in the last row, so tab and page look joined. That works only because it is
    // drawn after both.
    if (selected)
        r = RECT { r.left - kLift, r.top - kLift, r.right + kLift, r.bottom + 1 };
    fillSys(dc, r, COLOR_3DFACE);
    if (hasStyle(window, TCS_BUTTONS)) {
        RECT edge = r;
        if (selected)
            sunken(dc, edge);
        else
            raised(dc, edge);
    } else {
        // Light on the left and top, two dark shades on the right, with single pixels stepping in
        // at the corners. The bottom has no edge, so the tab stays open towards the page.
        fillSys(dc, RECT { r.left, r.top + 2, r.left + 1, r.bottom }, COLOR_3DHIGHLIGHT);
        fillSys(dc, RECT { r.left + 2, r.top, r.right - 2, r.top + 1 }, COLOR_3DHIGHLIGHT);
        fillSys(dc, RECT { r.left + 1, r.top + 1, r.left + 2, r.top + 2 }, COLOR_3DHIGHLIGHT);
        fillSys(dc, RECT { r.right - 2, r.top + 1, r.right - 1, r.bottom }, COLOR_3DSHADOW);
        fillSys(dc, RECT { r.right - 1, r.top + 2, r.right, r.bottom }, COLOR_3DDKSHADOW);
    }
    const Tab& tab = control.tabs[std::size_t(i)];
    RECT text { r.left + control.padding.cx, r.top, r.right - control.padding.cx + 1, r.bottom };
    if (control.images && tab.image >= 0) {
        int cx = 0;
        int cy = 0;
        ImageList_GetIconSize(control.images, &cx, &cy);
        ImageList_Draw(control.images, tab.image, dc, text.left, (r.top + r.bottom - cy) / 2, ILD_TRANSPARENT);
        // Has to match the icon width and gap that naturalWidth counted.
        text.left += cx + 3;
    }
    SetTextColor(dc, GetSysColor(IsWindowEnabled(window) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    DrawText(dc, tab.text.c_str(), int(tab.text.size()), &text, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    if (selected && GetFocus() == window) {
        RECT focus { r.left + 3, r.top + 3, r.right - 3, r.bottom - 2 };
        DrawFocusRect(dc, &focus);
    }
}

void paint(HWND window, const TabControl& control, HDC dc)
{
    RECT client {};
    GetClientRect(window, &client);
    fillSys(dc, client, COLOR_3DFACE);
    int strip = stripHeight(window, control);
    if (!hasStyle(window, TCS_BUTTONS)) {
        // The page frame is drawn before the tabs, so the selected one can cover part of its edge.
        RECT page { client.left, strip, client.right, client.bottom };
        raised(dc, page);
    }
    HGDIOBJ previous = SelectObject(dc, fontOr(control.font));
    SetBkMode(dc, TRANSPARENT);
    Layout layout = layOut(window, control);
    RECT strips { 0, 0, client.right, strip };
    if (control.arrows && IsWindowVisible(control.arrows)) {
        RECT arrows {};
        GetWindowRect(control.arrows, &arrows);
        // The strip ends where the arrows begin, so no tab is drawn beneath them.
        strips.right = client.right - (arrows.right - arrows.left);
    }
    // Saved so that RestoreDC can lift the clipping again; the bottom of the clip leaves one more
    // pixel for the selected tab's overlap.
    int saved = SaveDC(dc);
    IntersectClipRect(dc, strips.left, strips.top, strips.right, strips.bottom + 1);
    for (int i = 0; i < count(control); ++i) {
        if (i != control.selected)
            paintTab(window, control, dc, i, layout.rects[std::size_t(i)], false);
    }
    // Drawn last so that its raised sides lie over the neighbours. With -1 selected nothing is
    // drawn here.
    if (control.selected >= 0 && control.selected < count(control))
        paintTab(window, control, dc, control.selected, layout.rects[std::size_t(control.selected)], true);
    RestoreDC(dc, saved);
    SelectObject(dc, previous);
}

} // namespace

LRESULT CALLBACK tabControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        tabControls().make(window);
    TabControl* control = tabControls().find(window);
    if (!control)
        return DefWindowProc(window, message, wParam, lParam);
    switch (message) {
    case WM_NCDESTROY:
        // The state is gone after this, so control must not be used below it.
        tabControls().drop(window);
        return DefWindowProc(window, message, wParam, lParam);
    case WM_ERASEBKGND:
        // paint fills the whole client area itself, so erasing first would only flicker.
        return 1;
    case WM_PAINT: {
        PaintContext paintContext(window, wParam);
        paint(window, *control, paintContext.dc());
        return 0;
    }
    case WM_SIZE:
        // Whether the strip overflows depends on the width, so the arrows are placed again on each
        // new size.
        placeArrows(window, *control);
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_SETFONT:
        control->font = reinterpret_cast<HFONT>(wParam);
        placeArrows(window, *control);
        if (lParam)
            InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(control->font);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_HSCROLL:
        // The arrows' position is the first tab shown.
        if (reinterpret_cast<HWND>(lParam) == control->arrows && control->arrows
            && LOWORD(wParam) == SB_THUMBPOSITION) {
            // The position comes as a 16-bit value and is clamped to the tabs there are now.
            control->first = std::clamp(int(short(HIWORD(wParam))), 0, std::max(0, count(*control) - 1));
            InvalidateRect(window, nullptr, TRUE);
        }
        return 0;
    case WM_LBUTTONDOWN: {
        if (hasStyle(window, TCS_FOCUSONBUTTONDOWN) && !hasStyle(window, TCS_FOCUSNEVER)) {
            SetFocus(window);
            // SetFocus sends messages to other windows before it returns, and their handlers may
            // destroy this control.
            if (!alive(window, *control))
                return 0;
        }
        UINT flags = 0;
        POINT point { short(LOWORD(lParam)), short(HIWORD(lParam)) };
        choose(window, *control, hitTest(window, *control, point, &flags));
        return 0;
    }
    case WM_KEYDOWN: {
        NMTCKEYDOWN note {};
        note.wVKey = WORD(wParam);
        note.flags = UINT(lParam >> 16);
        // The parent hears of the key before it moves the selection.
        notifyParent(window, note.hdr, TCN_KEYDOWN);
        if (!alive(window, *control))
            return 0;
        // choose ignores a step beyond either end. With nothing selected, right goes from -1 to
        // the first tab, while left gives -2 and does nothing.
        if (wParam == WPARAM(VK_LEFT) || wParam == WPARAM(VK_RIGHT))
            choose(window, *control, control->selected + (wParam == WPARAM(VK_LEFT) ? -1 : 1));
        return 0;
    }
    case TCM_GETITEMCOUNT:
        return count(*control);
    case TCM_INSERTITEMA:
        return insert(window, *control, wParam, reinterpret_cast<const TCITEMA*>(lParam));
    case TCM_INSERTITEMW:
        return insert(window, *control, wParam, reinterpret_cast<const TCITEMW*>(lParam));
    case TCM_GETITEMA:
    case TCM_GETITEMW:
    case TCM_SETITEMA:
    case TCM_SETITEMW: {
        // wParam is unsigned, so a caller's -1 becomes a huge value and fails this test too.
        if (!lParam || wParam >= control->tabs.size())
            return FALSE;
        Tab& tab = control->tabs[wParam];
        if (message == TCM_GETITEMA)
            give(tab, *reinterpret_cast<TCITEMA*>(lParam));
        else if (message == TCM_GETITEMW)
            give(tab, *reinterpret_cast<TCITEMW*>(lParam));
        else if (message == TCM_SETITEMA)
            take(tab, *reinterpret_cast<const TCITEMA*>(lParam));
        else
            take(tab, *reinterpret_cast<const TCITEMW*>(lParam));
        // New text or a new icon can change a tab's width, and with it the whole strip.
        if (message == TCM_SETITEMA || message == TCM_SETITEMW)
            changed(window, *control);
        return TRUE;
    }
    case TCM_DELETEITEM: {
        if (wParam >= control->tabs.size())
            return FALSE;
        int index = int(wParam);
        control->tabs.erase(control->tabs.begin() + index);
        // Deleting the selected tab leaves none selected.
        if (control->selected == index)
            control->selected = -1;
        else if (control->selected > index)
            --control->selected;
        // Keeps the first tab shown inside the shorter list: with first at 4 of five tabs,
        // deleting one moves it to 3.
        control->first = std::min(control->first, std::max(0, count(*control) - 1));
        changed(window, *control);
        return TRUE;
    }
    case TCM_DELETEALLITEMS:
        control->tabs.clear();
        control->selected = -1;
        control->first = 0;
        changed(window, *control);
        return TRUE;
    case TCM_GETCURSEL:
    // Focus and selection are one and the same here, so both messages give the same answer.
    case TCM_GETCURFOCUS:
        return control->selected;
    case TCM_SETCURSEL:
    case TCM_SETCURFOCUS: {
        // An index outside the strip, -1 included, leaves the selection as it is.
        if (wParam >= control->tabs.size())
            return -1;
        int old = std::exchange(control->selected, int(wParam));
        // A scrolled strip brings the selected tab into view.
        if (control->selected < control->first)
            control->first = control->selected;
        placeArrows(window, *control);
        InvalidateRect(window, nullptr, TRUE);
        return old;
    }
    case TCM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!rect || wParam >= control->tabs.size())
            return FALSE;
        *rect = layOut(window, *control).rects[wParam];
        return TRUE;
    }
    case TCM_HITTEST: {
        auto* info = reinterpret_cast<TCHITTESTINFO*>(lParam);
        if (!info)
            return -1;
        return hitTest(window, *control, info->pt, &info->flags);
    }
    case TCM_ADJUSTRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!rect)
            return 0;
        int strip = stripHeight(window, *control);
        // A true wParam turns a display area into the window rectangle around it, false does the
        // reverse. With a strip of 24, the area 10, 40, 110, 140 grows to 6, 12, 114, 144, and
        // shrinking that gives the area back.
        int grow = wParam ? 1 : -1;
        rect->left -= grow * kPageMargin;
        rect->right += grow * kPageMargin;
        rect->bottom += grow * kPageMargin;
        rect->top -= grow * (strip + kPageMargin);
        return 0;
    }
    case TCM_GETROWCOUNT:
        return std::max(1, layOut(window, *control).rows);
    case TCM_SETITEMSIZE: {
        SIZE old { control->fixed.cx, control->fixed.cy };
        // With no fixed size set, the old size is the measured one of the first tab, so the caller
        // gets real pixels rather than zeros.
        if (old.cx <= 0 || old.cy <= 0) {
            Layout layout = layOut(window, *control);
            old = layout.rects.empty() ? SIZE { 0, tabHeight(*control) }
                                       : SIZE { layout.rects[0].right - layout.rects[0].left, tabHeight(*control) };
        }
        // A zero in either word goes back to measuring that dimension.
        control->fixed = SIZE { short(LOWORD(lParam)), short(HIWORD(lParam)) };
        changed(window, *control);
        return MAKELONG(old.cx, old.cy);
    }
    case TCM_SETPADDING:
        control->padding = SIZE { short(LOWORD(lParam)), short(HIWORD(lParam)) };
        changed(window, *control);
        return 0;
    case TCM_SETIMAGELIST: {
        // The previous list goes back to the caller; the control destroys neither the old nor the
        // new one.
        HIMAGELIST old = std::exchange(control->images, reinterpret_cast<HIMAGELIST>(lParam));
        changed(window, *control);
        return reinterpret_cast<LRESULT>(old);
    }
    case TCM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(control->images);
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

} // namespace tw::controls
