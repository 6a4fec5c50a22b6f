// The look of menus: the boxes of the menu row's items, and pop-up menus,
// each a top-level window of its own that draws its items (check marks, grey
// disabled items, separators, the highlighted item, arrows for sub-menus).
// Plain, in the system colours, the same on every machine.
#include "menus.hpp"
#include "wm.hpp"

#include <platform/gdi.hpp>
#include <platform/menu.hpp>
#include <platform/window.hpp>

#include <algorithm>
#include <mutex>

namespace tw::user {

namespace {

// Both classes share popupProcedure and are registered together by registerPopupClass.
constexpr const char* kPopupClass = "TwMenuPopup";
constexpr const char* kCaptureClass = "TwMenuCapture";
constexpr int kBorder = 3;       // a raised edge and a pixel of menu colour
constexpr int kItemHeight = 18;
constexpr int kSeparatorHeight = 9;
constexpr int kMarkColumn = 18;  // check marks at the left
constexpr int kArrowColumn = 18; // sub-menu arrows at the right
constexpr int kShortcutGap = 12;
constexpr int kBarPadding = 6;   // on either side of a menu row item's text

// FillRect takes a system colour's index plus one in place of a brush handle; the one keeps index
// 0 from looking like a null handle. Such a brush is not created, so it needs no deleting.
HBRUSH sysBrush(int colour)
{
    return reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(colour + 1));
}

void fill(HDC dc, const RECT& r, int colour)
{
    FillRect(dc, &r, sysBrush(colour));
}

// Draws a frame one pixel wide and shrinks `r` to what lies inside it, so a second call draws the
// next ring inward. The bottom and right strips come last and own the corners they share with the
// others.
void edge(HDC dc, RECT& r, int topLeft, int bottomRight)
{
    fill(dc, RECT { r.left, r.top, r.right, r.top + 1 }, topLeft);
    fill(dc, RECT { r.left, r.top, r.left + 1, r.bottom }, topLeft);
    fill(dc, RECT { r.left, r.bottom - 1, r.right, r.bottom }, bottomRight);
    fill(dc, RECT { r.right - 1, r.top, r.right, r.bottom }, bottomRight);
    r = RECT { r.left + 1, r.top + 1, r.right - 1, r.bottom - 1 };
}

// The text before the tab, and the shortcut after it.
std::pair<std::string, std::string> splitAtTab(const std::string& text)
{
    std::size_t tab = text.find('\t');
    if (tab == std::string::npos)
        return { text, std::string() };
    return { text.substr(0, tab), text.substr(tab + 1) };
}

SIZE measured(HDC dc, const std::string& text, UINT format)
{
    if (text.empty())
        return SIZE { 0, 0 };
    RECT r { 0, 0, 0, 0 };
    // DT_CALCRECT only sizes the rectangle and draws nothing. `format` decides about ampersands:
    // with DT_NOPREFIX they count as text, otherwise they mark the mnemonic and take no width.
    DrawText(dc, text.c_str(), -1, &r, DT_SINGLELINE | DT_CALCRECT | format);
    return SIZE { r.right - r.left, r.bottom - r.top };
}

// A context of the screen's kind with the menu font, for measuring.
class Measuring {
public:
    // Members are initialised in the order they are declared, so the context and the font exist
    // before the font is selected.
    Measuring() : fDC(CreateCompatibleDC(nullptr)), fFont(makeMenuFont()), fPrevious(SelectObject(fDC, fFont)) { }
    ~Measuring()
    {
        // The font has to leave the context before it is deleted, as a selected object must not be
        // deleted.
        SelectObject(fDC, fPrevious);
        DeleteObject(fFont);
        DeleteDC(fDC);
    }
    // A copy would delete the same font and context twice.
    Measuring(const Measuring&) = delete;
    Measuring& operator=(const Measuring&) = delete;
    HDC dc() const { return fDC; }

private:
    HDC fDC;
    HFONT fFont;
    HGDIOBJ fPrevious;
};

// `box` and `format` go to DrawText as they are. A disabled item that is highlighted stays grey
// but loses the embossing.
void drawText(HDC dc, const std::string& text, RECT box, UINT format, bool grey, bool hilite)
{
    if (grey && !hilite) {
        // Disabled items are embossed: a light copy below and right of the grey.
        RECT light { box.left + 1, box.top + 1, box.right + 1, box.bottom + 1 };
        // The light copy is drawn first so that the grey text lies on top of it.
        SetTextColor(dc, GetSysColor(COLOR_3DHIGHLIGHT));
        DrawText(dc, text.c_str(), -1, &light, format);
    }
    SetTextColor(dc, GetSysColor(grey ? COLOR_GRAYTEXT : hilite ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    DrawText(dc, text.c_str(), -1, &box, format);
}

// The caller owns the pen, and deletes it after selecting the previous one back.
HPEN penOf(COLORREF colour)
{
    return CreatePen(PS_SOLID, 1, colour);
}

// A tick seven pixels wide and three thick, centred in `column`.
void checkMark(HDC dc, const RECT& column, COLORREF colour)
{
    LONG x = column.left + (column.right - column.left - 7) / 2;
    LONG y = column.top + (column.bottom - column.top - 7) / 2;
    HPEN pen = penOf(colour);
    HGDIOBJ previous = SelectObject(dc, pen);
    // The same stroke three times, each a pixel lower. LineTo leaves out its end point, so the
    // columns run from x to x + 6 and the rows from y to y + 6, which is why 7 is used for
    // centring both ways.
    for (int thick = 0; thick < 3; ++thick) {
        MoveToEx(dc, x, y + 2 + thick, nullptr);
        LineTo(dc, x + 2, y + 4 + thick);
        LineTo(dc, x + 7, y - 1 + thick);
    }
    SelectObject(dc, previous);
    DeleteObject(pen);
}

// A triangle pointing right, seven pixels high, centred in `column`.
void subMenuArrow(HDC dc, const RECT& column, COLORREF colour)
{
    LONG x = column.left + (column.right - column.left - 4) / 2;
    LONG y = column.top + (column.bottom - column.top - 7) / 2;
    HPEN pen = penOf(colour);
    HGDIOBJ previous = SelectObject(dc, pen);
    // Four upright lines, each a pixel further right and shorter at both ends: 7, 5, 3 and 1
    // pixels high.
    for (int i = 0; i < 4; ++i) {
        MoveToEx(dc, x + i, y + i, nullptr);
        LineTo(dc, x + i, y + 7 - i);
    }
    SelectObject(dc, previous);
    DeleteObject(pen);
}

LRESULT CALLBACK popupProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEACTIVATE:
        // A click in the pop-up must not activate it, so the window that opened the menu stays
        // active.
        return MA_NOACTIVATE;
    case WM_ERASEBKGND:
        // Claims the erasing as done: paintPopupMenu fills the whole box itself, and erasing first
        // would flicker.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint {};
        HDC dc = BeginPaint(window, &paint);
        // makePopupWindow put the menu's handle into the user data. The step through ULONG keeps
        // the 32-bit value from being sign-extended when it is widened to a pointer.
        paintPopupMenu(dc, reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(static_cast<ULONG>(GetWindowLong(window, GWL_USERDATA)))));
        EndPaint(window, &paint);
        return 0;
    }
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

void registerPopupClass()
{
    static std::once_flag once;
    // Safe to call before every window creation, from several threads too; the classes are
    // registered once per process.
    std::call_once(once, [] {
        WNDCLASSEX windowClass {};
        windowClass.cbSize = sizeof windowClass;
        windowClass.style = CS_SAVEBITS;
        windowClass.lpfnWndProc = popupProcedure;
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kPopupClass;
        twRegisterSystemClass(&windowClass);
        windowClass.lpszClassName = kCaptureClass;
        twRegisterSystemClass(&windowClass);
    });
}

} // namespace

HFONT makeMenuFont()
{
    // The negative height asks for characters 11 units high, not counting internal leading. The
    // caller owns the font and must delete it.
    return CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                      DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
}

// One box per item, in the same order, so an index into the boxes is an index into the items.
// Items that take no room still get an empty box.
std::vector<RECT> menuBarBoxes(HDC dc, const RECT& row, const std::vector<MenuItemView>& items)
{
    std::vector<RECT> boxes;
    LONG x = row.left;
    for (const MenuItemView& item : items) {
        if ((item.flags & MF_SEPARATOR) || x >= row.right) {
            boxes.push_back(RECT { x, row.top, x, row.bottom });
            continue;
        }
        SIZE size = measured(dc, item.text, 0);
        // Cut off at the row's end. In a row from 0 to 100 with three texts 40 wide, the boxes are
        // 0 to 52, 52 to 100 (instead of 104), and an empty one at 100.
        RECT box { x, row.top, std::min<LONG>(x + size.cx + 2 * kBarPadding, row.right), row.bottom };
        boxes.push_back(box);
        x = box.right;
    }
    return boxes;
}

// For callers with no context at hand, measuring with the menu font.
std::vector<RECT> menuBarBoxes(const RECT& row, const std::vector<MenuItemView>& items)
{
    Measuring measuring;
    return menuBarBoxes(measuring.dc(), row, items);
}

// Sizes the window and places each item in it, in window coordinates. Painting works this out
// again from the menu, so both agree as long as the menu is not edited in between.
PopupLayout popupLayout(HMENU menu)
{
    Measuring measuring;
    std::vector<MenuItemView> items = menuItems(menu);
    LONG label = 0;
    LONG shortcut = 0;
    for (const MenuItemView& item : items) {
        auto [text, keys] = splitAtTab(item.text);
        label = std::max(label, measured(measuring.dc(), text, 0).cx);
        // Measured apart from the labels, since the widest label and the widest shortcut may
        // belong to different items.
        shortcut = std::max(shortcut, measured(measuring.dc(), keys, DT_NOPREFIX).cx);
    }
    // With labels up to 50 wide and shortcuts up to 40, this is 3 + 18 + 50 + 12 + 40 + 18 + 3 =
    // 144. Without shortcuts the gap goes too, leaving 92.
    LONG width = kBorder + kMarkColumn + label + (shortcut ? kShortcutGap + shortcut : 0) + kArrowColumn + kBorder;
    PopupLayout layout;
    LONG y = kBorder;
    for (const MenuItemView& item : items) {
        // Two items with a separator between them give a height of 3 + 18 + 9 + 18 + 3 = 51.
        LONG height = (item.flags & MF_SEPARATOR) ? kSeparatorHeight : kItemHeight;
        layout.items.push_back(RECT { kBorder, y, width - kBorder, y + height });
        y += height;
    }
    layout.size = SIZE { width, y + kBorder };
    return layout;
}

void paintPopupMenu(HDC dc, HMENU menu)
{
    PopupLayout layout = popupLayout(menu);
    std::vector<MenuItemView> items = menuItems(menu);
    RECT r { 0, 0, layout.size.cx, layout.size.cy };
    // Two rings use two of the three border pixels; the fill below gives the third the menu's
    // colour.
    edge(dc, r, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
    edge(dc, r, COLOR_3DHIGHLIGHT, COLOR_3DSHADOW);
    fill(dc, r, COLOR_MENU);
    HFONT font = makeMenuFont();
    HGDIOBJ previous = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    // The layout and the items were read under separate locks, and the menu may have changed
    // between the two, so the index is checked against both.
    for (std::size_t i = 0; i < items.size() && i < layout.items.size(); ++i) {
        const MenuItemView& item = items[i];
        const RECT& box = layout.items[i];
        if (item.flags & MF_SEPARATOR) {
            // A dark line with a light one beneath it looks engraved. For a box from 21 to 30 they
            // lie at 24 and 25.
            LONG middle = (box.top + box.bottom) / 2 - 1;
            fill(dc, RECT { box.left + 1, middle, box.right - 1, middle + 1 }, COLOR_3DSHADOW);
            fill(dc, RECT { box.left + 1, middle + 1, box.right - 1, middle + 2 }, COLOR_3DHIGHLIGHT);
            continue;
        }
        bool hilite = (item.flags & MF_HILITE) != 0;
        bool grey = (item.flags & (MF_GRAYED | MF_DISABLED)) != 0;
        // The bar goes down before the mark, the arrow and the text, which would otherwise be
        // covered.
        if (hilite)
            fill(dc, box, COLOR_HIGHLIGHT);
        COLORREF ink = GetSysColor(grey ? COLOR_GRAYTEXT : hilite ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
        if (item.flags & MF_CHECKED)
            checkMark(dc, RECT { box.left, box.top, box.left + kMarkColumn, box.bottom }, ink);
        if (item.popup)
            subMenuArrow(dc, RECT { box.right - kArrowColumn, box.top, box.right, box.bottom }, ink);
        auto [text, keys] = splitAtTab(item.text);
        // Label and shortcut share this box, one aligned left and the other right; the width from
        // popupLayout keeps them apart.
        RECT textBox { box.left + kMarkColumn, box.top, box.right - kArrowColumn, box.bottom };
        drawText(dc, text, textBox, DT_SINGLELINE | DT_VCENTER | DT_LEFT, grey, hilite);
        if (!keys.empty())
            drawText(dc, keys, textBox, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX, grey, hilite);
    }
    // The caller's font goes back in before ours is deleted.
    SelectObject(dc, previous);
    DeleteObject(font);
}

HWND makePopupWindow(HWND owner, HMENU menu, POINT at)
{
    registerPopupClass();
    PopupLayout layout = popupLayout(menu);
    // Kept on the screen: moved left and up as far as it needs.
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // On a screen 800 wide, a pop-up 144 wide asked for at 700 moves to 656. The outer max wins
    // when the pop-up is larger than the screen, so its top left corner stays visible.
    LONG x = std::max<LONG>(0, std::min<LONG>(at.x, screenWidth - layout.size.cx));
    LONG y = std::max<LONG>(0, std::min<LONG>(at.y, screenHeight - layout.size.cy));
    // Created without WS_VISIBLE, so that the menu's handle is stored before the first painting
    // needs it.
    HWND window = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kPopupClass, "", WS_POPUP, x, y, layout.size.cx,
                                 layout.size.cy, owner, nullptr, nullptr, nullptr);
    if (!window)
        return nullptr;
    // Menu handles are numbers below 0x10000, so nothing is lost in the cast to LONG.
    SetWindowLong(window, GWL_USERDATA, static_cast<LONG>(reinterpret_cast<std::uintptr_t>(menu)));
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Paints at once instead of waiting for the message loop to come round to WM_PAINT.
    UpdateWindow(window);
    return window;
}

HWND makeMenuCaptureWindow(HWND owner)
{
    registerPopupClass();
    // Has no size and is not shown here; it belongs to `owner`, and the caller gets null if it
    // cannot be made.
    return CreateWindowEx(WS_EX_TOOLWINDOW, kCaptureClass, "", WS_POPUP, 0, 0, 0, 0, owner, nullptr, nullptr, nullptr);
}

// The index of the letter behind the first single ampersand, or -1 if there is none. "&Close"
// gives 1 and "Save && E&xit" gives 10. The shortcut after a tab is not searched.
int mnemonicIndex(const std::string& text)
{
    std::size_t end = text.find('\t');
    if (end == std::string::npos)
        end = text.size();
    // Stopping one short of the end keeps `i + 1` inside the label, so an ampersand at the very
    // end names no letter.
    for (std::size_t i = 0; i + 1 < end; ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] != '&')
            return static_cast<int>(i + 1);
        // A double ampersand stands for a plain one; skipping its second half keeps that from
        // being read as the start of a mnemonic.
        ++i;
    }
    return -1;
}

} // namespace tw::user
