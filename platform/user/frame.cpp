// The look of the non-client area, as DefWindowProc draws it for WM_NCPAINT
// and WM_NCACTIVATE: the frame (thick, dialog or thin border), the static and
// client edges, the caption with its title and buttons, the menu row and the
// scroll bars, laid out as the default WM_NCCALCSIZE lays them out (frame
// outermost, then caption and menu row at the top, then the edges around the
// client area and its scroll bars), in the system colours. The look is plain
// and the same on every machine.
#include "menus.hpp"
#include "syscontrols.hpp"
#include "wm.hpp"

#include "../gdi/surfaces.hpp"

#include <platform/menu.hpp>

#include <algorithm>
#include <string>

namespace tw::user {

namespace {

using tw::gdi::Region;

// Paints what lies outside a window's client area from a snapshot taken under the window manager's
// lock. drawFrame fills a FrameLook, takes the client rectangle out of the window's area, limits
// the rest to an update region if one is given, and passes it on for the window context.
// paintFrame then works from the outer border inwards, with each step shrinking or lowering one
// rectangle that the next step starts from. The title is copied, so the GDI calls run without the
// lock. frameActivated stores the active state and repaints windows whose look depends on it.
struct FrameLook {
    HWND handle { nullptr };
    DWORD style { 0 };
    DWORD exStyle { 0 };
    bool menu { false };
    HMENU bar { nullptr };
    bool active { false };
    bool zoomed { false };
    std::string title;
    RECT onScreen {};
    SIZE size {};
    RECT client {};  // in window coordinates
};

// Returns false for a handle findLocked does not know, and then leaves look untouched. The caller
// must not hold the lock, which is taken here.
bool frameLookOf(HWND handle, FrameLook& look)
{
    Lock lock(wm().mutex);
    Window* window = findLocked(handle);
    if (!window)
        return false;
    look.handle = handle;
    look.style = window->style;
    look.exStyle = window->exStyle;
    look.menu = window->hasMenu();
    look.bar = look.menu ? window->menu : nullptr;
    look.active = window->frameActive;
    look.zoomed = (window->style & WS_MAXIMIZE) != 0;
    look.title = window->text;
    look.onScreen = windowRectOnScreenLocked(*window);
    look.size = SIZE { window->rect.right - window->rect.left, window->rect.bottom - window->rect.top };
    // Both rectangles share one coordinate space, so subtracting the window's corner gives window
    // coordinates: a window at left 100 with its client area at left 104 gives dx 4.
    LONG dx = window->client.left - window->rect.left;
    LONG dy = window->client.top - window->rect.top;
    look.client = RECT { dx, dy, dx + (window->client.right - window->client.left),
                         dy + (window->client.bottom - window->client.top) };
    return true;
}

// WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME together, so both must be set. A test for
// non-zero would give a caption to a window that has just a thin border.
bool hasCaption(DWORD style)
{
    return (style & WS_CAPTION) == WS_CAPTION;
}

// FillRect takes a system colour index plus one in place of a brush handle. No brush is created,
// so there is none to delete, and the added one keeps index 0 apart from a null handle.
HBRUSH sysBrush(int colour)
{
    return reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(colour + 1));
}

// The right and bottom coordinates are excluded, as in FillRect, so a one pixel line runs from y
// to y + 1.
void fill(HDC dc, LONG left, LONG top, LONG right, LONG bottom, int colour)
{
    RECT r { left, top, right, bottom };
    FillRect(dc, &r, sysBrush(colour));
}

void fill(HDC dc, const RECT& r, int colour)
{
    FillRect(dc, &r, sysBrush(colour));
}

// One pixel around the rectangle's edge, the top and left in one colour, the
// bottom and right in another; the rectangle shrinks by that pixel.
void edge(HDC dc, RECT& r, int topLeft, int bottomRight)
{
    // Stops nested edges in a tiny window: a one pixel wide rectangle is inverted by the first
    // edge, and the calls after it return here.
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    fill(dc, r.left, r.top, r.right, r.top + 1, topLeft);
    fill(dc, r.left, r.top, r.left + 1, r.bottom, topLeft);
    // Drawn after the top and left lines, so the bottom left and top right corner pixels take the
    // bottomRight colour.
    fill(dc, r.left, r.bottom - 1, r.right, r.bottom, bottomRight);
    fill(dc, r.right - 1, r.top, r.right, r.bottom, bottomRight);
    r = RECT { r.left + 1, r.top + 1, r.right - 1, r.bottom - 1 };
}

// Draws width nested edges of one colour and leaves r inside them. A width of zero or less draws
// nothing.
void ring(HDC dc, RECT& r, int width, int colour)
{
    for (int i = 0; i < width; ++i)
        edge(dc, r, colour, colour);
}

// Takes its rectangle by value, so the shrinking done by edge does not reach the caller, and
// button can still centre the glyph in the full box.
void raised(HDC dc, RECT r)
{
    edge(dc, r, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
    edge(dc, r, COLOR_3DHIGHLIGHT, COLOR_3DSHADOW);
    fill(dc, r, COLOR_3DFACE);
}

enum class Glyph { Close, Maximize, Restore, Minimize, Menu, Up, Down, Left, Right };

// The marks on the caption buttons and scroll arrows, centred in the box.
void glyph(HDC dc, const RECT& box, Glyph kind)
{
    int cx = (box.left + box.right) / 2;
    int cy = (box.top + box.bottom) / 2;
    const int ink = COLOR_BTNTEXT;
    switch (kind) {
    case Glyph::Close:
        // Two strokes, each two pixels wide, cross on the way down. They start at cx - 4 and cx +
        // 2, coincide at cx - 1 in the fourth row (i = 3), and have changed sides by the seventh.
        for (int i = 0; i < 7; ++i) {
            fill(dc, cx - 4 + i, cy - 3 + i, cx - 2 + i, cy - 2 + i, ink);
            fill(dc, cx + 2 - i, cy - 3 + i, cx + 4 - i, cy - 2 + i, ink);
        }
        break;
    case Glyph::Maximize:
        fill(dc, cx - 4, cy - 4, cx + 5, cy - 2, ink);
        fill(dc, cx - 4, cy - 2, cx - 3, cy + 4, ink);
        fill(dc, cx + 4, cy - 2, cx + 5, cy + 4, ink);
        fill(dc, cx - 4, cy + 3, cx + 5, cy + 4, ink);
        break;
    case Glyph::Restore:
        // The rear window shows just its top and right sides; the front window, lower and to the
        // left, is outlined in full below.
        fill(dc, cx - 2, cy - 4, cx + 5, cy - 3, ink);
        fill(dc, cx + 4, cy - 4, cx + 5, cy + 1, ink);
        fill(dc, cx - 4, cy - 1, cx + 3, cy + 1, ink);
        fill(dc, cx - 4, cy + 1, cx - 3, cy + 4, ink);
        fill(dc, cx + 2, cy + 1, cx + 3, cy + 4, ink);
        fill(dc, cx - 4, cy + 3, cx + 3, cy + 4, ink);
        break;
    case Glyph::Minimize:
        fill(dc, cx - 4, cy + 2, cx + 2, cy + 4, ink);
        break;
    case Glyph::Menu:
        fill(dc, cx - 4, cy - 1, cx + 5, cy + 1, ink);
        break;
    case Glyph::Up:
    case Glyph::Down:
        // Rows of 1, 3, 5 and 7 pixels. Up has its tip at cy - 2 and widens downwards to cy + 1;
        // Down has its tip at cy + 1 and widens upwards.
        for (int i = 0; i < 4; ++i) {
            int y = kind == Glyph::Up ? cy - 2 + i : cy + 1 - i;
            fill(dc, cx - i, y, cx + i + 1, y + 1, ink);
        }
        break;
    case Glyph::Left:
    case Glyph::Right:
        // The same triangle turned on its side, in columns of 1, 3, 5 and 7 pixels.
        for (int i = 0; i < 4; ++i) {
            int x = kind == Glyph::Left ? cx - 2 + i : cx + 1 - i;
            fill(dc, x, cy - i, x + 1, cy + i + 1, ink);
        }
        break;
    }
}

void button(HDC dc, const RECT& box, Glyph kind)
{
    raised(dc, box);
    glyph(dc, box, kind);
}

void caption(HDC dc, const RECT& row, const FrameLook& look)
{
    bool tool = (look.exStyle & WS_EX_TOOLWINDOW) != 0;
    fill(dc, row.left, row.top, row.right, row.bottom - 1, look.active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    // The last pixel row is a face-coloured line under the caption, which is why the title is
    // centred in a box that ends at row.bottom - 1.
    fill(dc, row.left, row.bottom - 1, row.right, row.bottom, COLOR_3DFACE);
    LONG textLeft = row.left + 2;
    LONG textRight = row.right - 2;
    if (look.style & WS_SYSMENU) {
        // The buttons sit where WM_NCHITTEST finds them: each SM_CXSIZE wide
        // from the right, the close button apart by two pixels.
        int size = GetSystemMetrics(tool ? SM_CXSMSIZE : SM_CXSIZE);
        LONG top = row.top + 2;
        LONG bottom = row.bottom - 3;
        // With size 18 and row.right 200, close spans 182 to 198, maximize 162 to 178 and minimize
        // 146 to 162. A change here has to be matched in the hit test.
        RECT close { row.right - size, top, row.right - 2, bottom };
        button(dc, close, Glyph::Close);
        textRight = close.left - 2;
        // Either box style brings both buttons. Tool windows get the close button alone, without
        // the menu box on the left.
        if (!tool && (look.style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX))) {
            RECT maximize { row.right - 2 * size - 2, top, row.right - size - 4, bottom };
            RECT minimize { maximize.left - (size - 2), top, maximize.left, bottom };
            button(dc, maximize, look.zoomed ? Glyph::Restore : Glyph::Maximize);
            button(dc, minimize, Glyph::Minimize);
            textRight = minimize.left - 2;
        }
        if (!tool) {
            RECT menu { row.left + 1, top, row.left + size - 1, bottom };
            button(dc, menu, Glyph::Menu);
            textLeft = menu.right + 2;
        }
    }
    // In a narrow window the buttons can leave no room for text. Returning before the font is
    // created leaves nothing to clean up.
    if (look.title.empty() || textRight <= textLeft)
        return;
    // A negative height asks for the character height without the internal leading, not for the
    // cell height.
    HFONT font = CreateFont(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                            DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
    HGDIOBJ previous = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(look.active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    RECT text { textLeft, row.top, textRight, row.bottom - 1 };
    // DT_NOPREFIX shows an ampersand in the title as it is; a title too long for the box ends in
    // an ellipsis.
    DrawText(dc, look.title.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX);
    // The font has to leave the context before it is deleted, since GDI objects must not be
    // deleted while selected.
    SelectObject(dc, previous);
    DeleteObject(font);
}

// The bar's items from the left, each its text with six pixels on either
// side; what does not fit the one row is cut. A grayed item is drawn grey,
// the item a menu loop highlights in the highlight colours.
void menuRow(HDC dc, const RECT& row, HMENU bar)
{
    fill(dc, row, COLOR_MENU);
    std::vector<MenuItemView> items = menuItems(bar);
    // A bar without items still gets its background, because the row's height is part of the
    // layout.
    if (items.empty())
        return;
    HFONT font = makeMenuFont();
    HGDIOBJ previous = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    // The context already has the menu font selected here, so text measured in it matches what is
    // drawn below. Box i belongs to item i.
    std::vector<RECT> boxes = menuBarBoxes(dc, row, items);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MenuItemView& item = items[i];
        RECT box = boxes[i];
        // An empty box marks an item that gets no place in the row.
        if (box.right <= box.left)
            continue;
        bool hilite = (item.flags & MF_HILITE) != 0;
        if (hilite)
            fill(dc, box, COLOR_HIGHLIGHT);
        // Gray wins over highlight: a disabled item under the highlight keeps gray text on the
        // highlight background. A break in this order would draw it as if it could be chosen.
        int ink = (item.flags & (MF_GRAYED | MF_DISABLED)) ? COLOR_GRAYTEXT : hilite ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT;
        SetTextColor(dc, GetSysColor(ink));
        DrawText(dc, item.text.c_str(), -1, &box, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
    SelectObject(dc, previous);
    DeleteObject(font);
}

// The plain bar, for when the controls decline to draw it: a track with an arrow button at each
// end and no thumb.
void scrollBar(HDC dc, const RECT& bar, bool vertical)
{
    fill(dc, bar, COLOR_SCROLLBAR);
    int arrow = vertical ? GetSystemMetrics(SM_CYVSCROLL) : GetSystemMetrics(SM_CXHSCROLL);
    if (vertical) {
        button(dc, RECT { bar.left, bar.top, bar.right, bar.top + arrow }, Glyph::Up);
        button(dc, RECT { bar.left, bar.bottom - arrow, bar.right, bar.bottom }, Glyph::Down);
    } else {
        button(dc, RECT { bar.left, bar.top, bar.left + arrow, bar.bottom }, Glyph::Left);
        button(dc, RECT { bar.right - arrow, bar.top, bar.right, bar.bottom }, Glyph::Right);
    }
}

void paintFrame(HDC dc, const FrameLook& look)
{
    // The part of the window not yet drawn, in window coordinates.
    RECT r { 0, 0, look.size.cx, look.size.cy };
    int frame = frameThickness(look.style, look.exStyle);
    if (look.style & WS_THICKFRAME) {
        edge(dc, r, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
        edge(dc, r, COLOR_3DHIGHLIGHT, COLOR_3DSHADOW);
        // The two edges above use two pixels of the thickness and the ring fills the rest: a frame
        // of 4 leaves a ring of 2.
        ring(dc, r, frame - 2, look.active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
    } else if (frame == GetSystemMetrics(SM_CXDLGFRAME)) {
        edge(dc, r, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
        edge(dc, r, COLOR_3DHIGHLIGHT, COLOR_3DSHADOW);
        ring(dc, r, frame - 2, COLOR_3DFACE);
    } else if (frame > 0) {
        ring(dc, r, frame, COLOR_WINDOWFRAME);
    }
    if (hasCaption(look.style)) {
        int height = GetSystemMetrics((look.exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
        caption(dc, RECT { r.left, r.top, r.right, r.top + height }, look);
        // Moves the top below the caption, so the menu row or the edges start there.
        r.top += height;
    }
    if (look.menu) {
        int height = GetSystemMetrics(SM_CYMENU);
        menuRow(dc, RECT { r.left, r.top, r.right, r.top + height }, look.bar);
        r.top += height;
    }
    if (look.exStyle & WS_EX_STATICEDGE)
        edge(dc, r, COLOR_3DSHADOW, COLOR_3DHIGHLIGHT);
    if (look.exStyle & WS_EX_CLIENTEDGE) {
        // Dark colours at the top left and light ones at the bottom right make the edge look
        // sunken, the reverse of raised.
        edge(dc, r, COLOR_3DSHADOW, COLOR_3DHIGHLIGHT);
        edge(dc, r, COLOR_3DDKSHADOW, COLOR_3DLIGHT);
    }
    const RECT& c = look.client;
    int vertical = GetSystemMetrics(SM_CXVSCROLL);
    int horizontal = GetSystemMetrics(SM_CYHSCROLL);
    // A bar is drawn if the client area leaves room for it inside the edges. With a 16 pixel bar
    // and r.right 196, a client right of 180 fits and 190 does not.
    bool hasVertical = (look.style & WS_VSCROLL) && c.right + vertical <= r.right;
    bool hasHorizontal = (look.style & WS_HSCROLL) && c.bottom + horizontal <= r.bottom;
    // A bar that was given a range is the controls' to draw, with its thumb.
    RECT verticalBar { c.right, c.top, c.right + vertical, c.bottom };
    RECT horizontalBar { c.left, c.bottom, c.right, c.bottom + horizontal };
    if (hasVertical && !kControls.drawWindowScrollBar(look.handle, dc, verticalBar, true))
        scrollBar(dc, verticalBar, true);
    if (hasHorizontal && !kControls.drawWindowScrollBar(look.handle, dc, horizontalBar, false))
        scrollBar(dc, horizontalBar, false);
    // The square where the two bars meet belongs to neither of them.
    if (hasVertical && hasHorizontal)
        fill(dc, c.right, c.bottom, c.right + vertical, c.bottom + horizontal, COLOR_3DFACE);
}

} // namespace

void drawFrame(HWND window, HRGN screenRegion)
{
    FrameLook look;
    if (!frameLookOf(window, look))
        return;
    // Taking the client rectangle out keeps the frame's fills off the client's contents.
    Region area = Region::rect(0, 0, look.size.cx, look.size.cy) - Region::rect(look.client);
    // 0 and 1 are not region handles: WM_NCPAINT uses 1 for the whole frame, and a null region is
    // treated the same way here.
    if (reinterpret_cast<ULONG_PTR>(screenRegion) > 1) {
        Region limit;
        if (!tw::gdi::regionOfObject(screenRegion, limit))
            return;
        // The update region comes in screen coordinates, while area is relative to the window's
        // corner.
        limit.offset(-look.onScreen.left, -look.onScreen.top);
        area = area & limit;
    }
    if (area.empty())
        return;
    HDC dc = tw::gdi::makeWindowContext(window, DCX_WINDOW | tw::gdi::kDcxUseStyle, &area, nullptr);
    if (!dc)
        return;
    paintFrame(dc, look);
    ReleaseDC(window, dc);
}

void frameActivated(HWND handle, bool active)
{
    bool redraw = false;
    {
        Lock lock(wm().mutex);
        Window* window = findLocked(handle);
        if (!window)
            return;
        // Stored even when nothing is redrawn now, so a later paint shows the right state.
        window->frameActive = active;
        // Just the caption and the sizing border change colour with activation; other frames look
        // the same in both states.
        redraw = drawnLocked(*window) && (hasCaption(window->style) || (window->style & WS_THICKFRAME));
    }
    // drawFrame takes the lock itself, so it is called after the block above has released it.
    if (redraw)
        drawFrame(handle, reinterpret_cast<HRGN>(1));
}

} // namespace tw::user
