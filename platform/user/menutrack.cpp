// The menu loop on drawn menus: the menu row's highlighted item, the pop-up
// menus open one beside the other, and the user's keys and clicks moving
// between them until a command is chosen or the menu is dismissed.
#include "menus.hpp"
#include "wm.hpp"

#include <platform/input.hpp>
#include <platform/menu.hpp>
#include <platform/window.hpp>

#include <algorithm>
#include <atomic>
#include <cctype>

namespace tw::user {

namespace {

// Lets the user walk through drawn menus with keys and mouse until a command is chosen or the menu
// is dismissed. trackDrawnMenu builds a Tracker for one loop; its run() takes the capture, opens
// the starting menu, turns the thread's messages into key(), character() and mouse() calls, and
// clears everything away on the way out. Those calls work on a stack of levels, the root menu
// first and each open pop-up after its parent, through select, openPopup, closeTo and activate.
// Owner handlers run in the middle of these steps, so menu items are read afresh instead of being
// kept.
std::atomic<bool> gWithoutDisplay { false };

// One open menu. The boxes share their index with the menu's items, and `selected` is -1 while
// none is highlighted. The level after it, if there is one, is the pop-up of its selected item.
struct Level {
    HMENU menu { nullptr };
    int selected { -1 };
    HWND window { nullptr };  // null for the menu row
    RECT onScreen {};
    std::vector<RECT> boxes;  // the items' boxes on the screen
};

bool contains(const RECT& r, POINT p)
{
    // The right and bottom edges are outside, so a point on the border of two touching boxes
    // belongs to just one, and an empty box holds no point.
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

bool isAltOrF10(WPARAM key)
{
    return key == WPARAM(VK_MENU) || key == WPARAM(VK_F10);
}

class Tracker {
public:
    Tracker(HWND owner, HMENU menu, const MenuLoopKind& kind) : fOwner(owner), fKind(kind)
    {
        // MF_MOUSESELECT is left out because select() adds it for each change made by the mouse;
        // the user may switch between mouse and keys during one loop.
        fMarks = (kind.system ? MF_SYSMENU : 0);
        fBarRooted = !kind.trackPopup && !kind.system;
        Level root;
        root.menu = menu;
        // Only the bar has its place already. A pop-up root gets its window and boxes in start().
        if (fBarRooted) {
            menuRowOnScreen(owner, root.onScreen);
            root.boxes = menuBarBoxes(root.onScreen, menuItems(menu));
        }
        fLevels.push_back(root);
    }

    std::optional<UINT> run();

private:
    std::vector<MenuItemView> itemsOf(const Level& level) const { return menuItems(level.menu); }
    bool barOnly() const { return fBarRooted && fLevels.size() == 1; }
    static bool selectable(const MenuItemView& item) { return !(item.flags & MF_SEPARATOR); }

    void start();
    void redraw(const Level& level);
    void select(std::size_t level, int item, bool mouse);
    void openPopup(std::size_t level, bool selectFirst);
    void closeTo(std::size_t count);
    void moveInLevel(int step);
    void moveOnBar(int step);
    void activate(std::size_t level, int item);

    void key(WPARAM key);
    void character(char c);
    void mouse(UINT message, POINT point);
    // The level and item under a point on the screen; false when no menu is there.
    bool hit(POINT point, std::size_t& level, int& item) const;

    // Only records the result; run() sees fDone before its next wait and does the clearing up in
    // one place.
    void finish(std::optional<UINT> chosen)
    {
        fChosen = chosen;
        fDone = true;
    }

    HWND fOwner;
    MenuLoopKind fKind;
    UINT fMarks { 0 };
    bool fBarRooted { false };
    // Whether the latest input came from the mouse: activate() highlights the first item of a
    // pop-up only for the keyboard.
    bool fMouse { false };
    std::vector<Level> fLevels;
    std::optional<UINT> fChosen;
    bool fDone { false };
    // The Alt or F10 key pressed during this loop; its release ends the loop. It is 0 until then,
    // so the release of the Alt that opened the menu is ignored.
    WPARAM fClosingKey { 0 };
    HWND fCapture { nullptr };
};

void Tracker::redraw(const Level& level)
{
    if (level.window) {
        InvalidateRect(level.window, nullptr, FALSE);
        UpdateWindow(level.window);
    } else {
        // The bar is part of the window's frame and has no window of its own; the region value 1
        // stands for the whole frame, as in WM_NCPAINT.
        drawFrame(fOwner, reinterpret_cast<HRGN>(1));
    }
}

void Tracker::select(std::size_t index, int item, bool mouse)
{
    Level& level = fLevels[index];
    if (level.selected == item)
        return;
    // The highlight is a flag in the menu itself, so the old item's flag is cleared and the new
    // one set before the drawing that shows them.
    setMenuHilite(level.menu, level.selected, false);
    level.selected = item;
    setMenuHilite(level.menu, item, true);
    redraw(level);
    if (!fKind.notify || item < 0)
        return;
    std::vector<MenuItemView> items = itemsOf(level);
    if (static_cast<std::size_t>(item) >= items.size())
        return;
    const MenuItemView& chosen = items[static_cast<std::size_t>(item)];
    // As in MenuStep, an item with a pop-up is named by that menu's handle, of which the message
    // keeps the low 16 bits.
    UINT_PTR id = chosen.popup ? reinterpret_cast<UINT_PTR>(chosen.popup) : chosen.id;
    UINT flags = chosen.flags | MF_HILITE | fMarks | (mouse ? MF_MOUSESELECT : 0);
    SendMessage(fOwner, WM_MENUSELECT, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(flags)),
                reinterpret_cast<LPARAM>(level.menu));
}

void Tracker::closeTo(std::size_t count)
{
    // Goes from the deepest level up, so each pop-up's window is gone before its parent's. Callers
    // pass at least 1, since other methods rely on the root being there.
    while (fLevels.size() > count) {
        Level& level = fLevels.back();
        setMenuHilite(level.menu, level.selected, false);
        if (level.window)
            DestroyWindow(level.window);
        fLevels.pop_back();
    }
}

// Opens the pop-up of the item selected in `index`, beside it (below it on
// the menu row); it is told of first, so that it may change its items.
void Tracker::openPopup(std::size_t index, bool selectFirst)
{
    // Deeper levels go first, so that the new one lands directly behind its parent.
    closeTo(index + 1);
    Level& parent = fLevels[index];
    std::vector<MenuItemView> items = itemsOf(parent);
    if (parent.selected < 0 || static_cast<std::size_t>(parent.selected) >= items.size())
        return;
    HMENU popup = items[static_cast<std::size_t>(parent.selected)].popup;
    if (!popup)
        return;
    // Sent before the window is made and the layout taken, so both have the items as the owner
    // leaves them.
    if (fKind.notify)
        SendMessage(fOwner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(parent.selected, fKind.system));
    // The owner may have changed the items as they were selected.
    if (static_cast<std::size_t>(fLevels[index].selected) >= fLevels[index].boxes.size())
        return;
    const RECT& box = fLevels[index].boxes[static_cast<std::size_t>(fLevels[index].selected)];
    POINT at = fLevels[index].window ? POINT { box.right, box.top - 3 } : POINT { box.left, box.bottom };
    Level level;
    level.menu = popup;
    level.window = makePopupWindow(fOwner, popup, at);
    if (!level.window)
        return;
    GetWindowRect(level.window, &level.onScreen);
    // A sub-menu that had to move left of the screen's edge goes to the left of its parent.
    if (fLevels[index].window && level.onScreen.left < at.x) {
        LONG width = level.onScreen.right - level.onScreen.left;
        LONG left = std::max<LONG>(0, fLevels[index].onScreen.left - width);
        SetWindowPos(level.window, nullptr, left, level.onScreen.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        GetWindowRect(level.window, &level.onScreen);
    }
    // The layout's boxes are relative to the pop-up's window; they are shifted to screen points
    // because hit() compares them with the mouse position.
    for (RECT item : popupLayout(popup).items) {
        OffsetRect(&item, level.onScreen.left, level.onScreen.top);
        level.boxes.push_back(item);
    }
    // This may move the vector's elements, so references into fLevels taken above must not be used
    // after it.
    fLevels.push_back(level);
    if (selectFirst) {
        fLevels.back().selected = -1;
        moveInLevel(1);
    }
}

// Selects the next (or previous) item of the deepest pop-up, round past the ends.
void Tracker::moveInLevel(int step)
{
    std::size_t index = fLevels.size() - 1;
    std::vector<MenuItemView> items = itemsOf(fLevels[index]);
    int count = static_cast<int>(items.size());
    int at = fLevels[index].selected;
    // At most one round, so a menu of separators alone ends with the selection unchanged. Disabled
    // items can be highlighted; activate() is what refuses them.
    for (int tried = 0; tried < count; ++tried) {
        // Adding count keeps the remainder from going negative: with five items, 0 and step -1
        // give 4, and 4 and step 1 give 0.
        at = at < 0 ? (step > 0 ? 0 : count - 1) : (at + step + count) % count;
        if (selectable(items[static_cast<std::size_t>(at)])) {
            select(index, at, false);
            return;
        }
    }
}

// The next bar item; its pop-up opens when one was open.
void Tracker::moveOnBar(int step)
{
    // Must be read before closeTo(1), which removes the levels it counts.
    bool open = fLevels.size() > 1;
    closeTo(1);
    std::vector<MenuItemView> items = itemsOf(fLevels[0]);
    int count = static_cast<int>(items.size());
    int at = fLevels[0].selected;
    for (int tried = 0; tried < count; ++tried) {
        at = at < 0 ? 0 : (at + step + count) % count;
        const std::vector<RECT>& boxes = fLevels[0].boxes;
        // An item past the row's end has an empty box and is skipped, since its highlight could
        // not be seen.
        bool shown = static_cast<std::size_t>(at) < boxes.size()
            && boxes[static_cast<std::size_t>(at)].right > boxes[static_cast<std::size_t>(at)].left;
        if (selectable(items[static_cast<std::size_t>(at)]) && shown) {
            select(0, at, false);
            break;
        }
    }
    if (open)
        openPopup(0, true);
}

// Enter, a mnemonic or a click on an item: a pop-up opens, a command that
// is enabled is chosen; a disabled one does nothing.
void Tracker::activate(std::size_t index, int item)
{
    std::vector<MenuItemView> items = itemsOf(fLevels[index]);
    if (item < 0 || static_cast<std::size_t>(item) >= items.size())
        return;
    const MenuItemView& chosen = items[static_cast<std::size_t>(item)];
    if (chosen.popup) {
        // A pop-up that is already open stays as it is, so releasing the button over its item
        // doesn't rebuild it.
        if (fLevels.size() <= index + 1 || fLevels[index + 1].menu != chosen.popup)
            openPopup(index, !fMouse);
        return;
    }
    if (chosen.flags & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR))
        return;
    finish(static_cast<UINT>(chosen.id));
}

void Tracker::key(WPARAM key)
{
    fMouse = false;
    std::size_t deepest = fLevels.size() - 1;
    switch (key) {
    case WPARAM(VK_ESCAPE):
        if (deepest == 0)
            finish(std::nullopt);
        else
            closeTo(deepest);
        break;
    case WPARAM(VK_LEFT):
        // In a sub-menu under the bar, Left goes back one level; in the bar's first pop-up it
        // moves to the previous bar item. Under a pop-up root it closes sub-menus down to the root
        // and then does nothing.
        if (deepest >= 2 || (deepest == 1 && !fBarRooted))
            closeTo(deepest);
        else if (fBarRooted)
            moveOnBar(-1);
        break;
    case WPARAM(VK_RIGHT): {
        if (!barOnly()) {
            Level& level = fLevels[deepest];
            std::vector<MenuItemView> items = itemsOf(level);
            if (level.selected >= 0 && static_cast<std::size_t>(level.selected) < items.size()
                && items[static_cast<std::size_t>(level.selected)].popup) {
                // Leaving the switch here keeps Right from also moving along the bar.
                openPopup(deepest, true);
                break;
            }
        }
        if (fBarRooted)
            moveOnBar(1);
        break;
    }
    case WPARAM(VK_UP):
    case WPARAM(VK_DOWN):
        if (barOnly())
            openPopup(0, true);
        else
            moveInLevel(key == WPARAM(VK_DOWN) ? 1 : -1);
        break;
    case WPARAM(VK_RETURN):
        if (barOnly())
            openPopup(0, true);
        else
            activate(deepest, fLevels[deepest].selected);
        break;
    default:
        // Alt or F10 closes the menu as it comes up, so that its release opens nothing again.
        if (isAltOrF10(key))
            fClosingKey = key;
        break;
    }
}

void Tracker::character(char c)
{
    fMouse = false;
    std::size_t deepest = fLevels.size() - 1;
    std::vector<MenuItemView> items = itemsOf(fLevels[deepest]);
    for (std::size_t i = 0; i < items.size(); ++i) {
        int at = mnemonicIndex(items[i].text);
        if (at < 0 || std::tolower(static_cast<unsigned char>(items[i].text[static_cast<std::size_t>(at)]))
                != std::tolower(static_cast<unsigned char>(c)))
            continue;
        // Selection comes first because openPopup() opens whatever the level has selected. The
        // first item with the letter wins, even when it is disabled.
        select(deepest, static_cast<int>(i), false);
        activate(deepest, static_cast<int>(i));
        return;
    }
    MessageBeep(0);
}

bool Tracker::hit(POINT point, std::size_t& level, int& item) const
{
    // Searched from the deepest level back, because a pop-up may lie over its parent and the one
    // on top must get the point.
    for (std::size_t i = fLevels.size(); i-- > 0;) {
        const Level& l = fLevels[i];
        if (!contains(l.onScreen, point))
            continue;
        level = i;
        // A point on a menu's border, outside every box, still counts as over the menu, so a press
        // there doesn't dismiss it.
        item = -1;
        for (std::size_t j = 0; j < l.boxes.size(); ++j) {
            if (contains(l.boxes[j], point))
                item = static_cast<int>(j);
        }
        return true;
    }
    return false;
}

void Tracker::mouse(UINT message, POINT point)
{
    fMouse = true;
    std::size_t level = 0;
    int item = -1;
    bool over = hit(point, level, item);
    std::vector<MenuItemView> items = over ? itemsOf(fLevels[level]) : std::vector<MenuItemView>();
    bool onItem = over && item >= 0 && static_cast<std::size_t>(item) < items.size()
        && selectable(items[static_cast<std::size_t>(item)]);
    bool press = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_LBUTTONDBLCLK
        || message == WM_RBUTTONDBLCLK;
    // On the bar and the system menu either button chooses; TrackPopupMenu's menu takes the right
    // one only with TPM_RIGHTBUTTON.
    bool release = message == WM_LBUTTONUP || (message == WM_RBUTTONUP && (!fKind.trackPopup || fKind.rightButton));
    // Only a press outside dismisses; moving or releasing there changes nothing.
    if (press && !over) {
        finish(std::nullopt);
        return;
    }
    if (!onItem)
        return;
    bool onBar = fBarRooted && level == 0;
    if (onBar) {
        bool open = fLevels.size() > 1;
        // A second press on the open bar item closes its pop-up but leaves the item highlighted
        // and the loop running.
        if (press && open && fLevels[0].selected == item) {
            closeTo(1);
            return;
        }
        // Without an open pop-up the pointer passes over the bar with no effect; with one, the
        // pop-up follows it from item to item.
        if (press || (open && fLevels[0].selected != item)) {
            closeTo(1);
            select(0, item, true);
            openPopup(0, false);
        }
        return;
    }
    if (fLevels[level].selected != item || fLevels.size() > level + 1) {
        // Coming back from a sub-menu to the item that opened it keeps the sub-menu; moving to
        // another item closes it.
        bool sameOpen = fLevels.size() > level + 1 && fLevels[level].selected == item;
        if (!sameOpen) {
            closeTo(level + 1);
            select(level, item, true);
            if (items[static_cast<std::size_t>(item)].popup)
                openPopup(level, false);
        }
    }
    // Choosing on release lets the user press, drag to an item and let go, as well as click it.
    if (release)
        activate(level, item);
}

// Where the loop begins: a click opens the pop-up under it, the keyboard
// highlights the row's first item (or the one its mnemonic names, opened),
// TrackPopupMenu and the system menu open their menu.
void Tracker::start()
{
    fMouse = fKind.mouse;
    if (!fBarRooted) {
        Level& root = fLevels[0];
        PopupLayout layout = popupLayout(root.menu);
        POINT at = fKind.at;
        // With x at 300 and a menu 120 wide, centring starts it at 240 and right alignment at 180.
        if (fKind.align & TPM_CENTERALIGN)
            at.x -= layout.size.cx / 2;
        else if (fKind.align & TPM_RIGHTALIGN)
            at.x -= layout.size.cx;
        if (fKind.align & TPM_VCENTERALIGN)
            at.y -= layout.size.cy / 2;
        else if (fKind.align & TPM_BOTTOMALIGN)
            at.y -= layout.size.cy;
        root.window = makePopupWindow(fOwner, root.menu, at);
        if (!root.window) {
            finish(std::nullopt);
            return;
        }
        // The window may have been moved to stay on the screen, so the boxes start from its real
        // place and not from `at`.
        GetWindowRect(root.window, &root.onScreen);
        for (RECT item : layout.items) {
            OffsetRect(&item, root.onScreen.left, root.onScreen.top);
            root.boxes.push_back(item);
        }
        // The system menu opened by the keyboard starts on its first item;
        // TrackPopupMenu's menu on none, until the keys or the mouse move.
        if (!fKind.mouse && !fKind.trackPopup)
            moveInLevel(1);
        return;
    }
    std::vector<MenuItemView> items = itemsOf(fLevels[0]);
    if (fKind.mouse) {
        std::size_t level = 0;
        int item = -1;
        if (!hit(fKind.click, level, item) || item < 0 || static_cast<std::size_t>(item) >= items.size()
            || !selectable(items[static_cast<std::size_t>(item)])) {
            finish(std::nullopt);
            return;
        }
        select(0, item, true);
        openPopup(0, false);
        return;
    }
    if (fKind.mnemonic) {
        character(fKind.mnemonic);
        // The letter was checked before the loop, but the owner may have changed the bar since, in
        // which case nothing is selected and the loop ends.
        if (fLevels[0].selected < 0)
            finish(std::nullopt);
        return;
    }
    // Nothing is selected yet, so this lands on the first visible item; no pop-up is open, so none
    // opens.
    moveOnBar(1);
    if (fLevels[0].selected < 0)
        finish(std::nullopt);
}

std::optional<UINT> Tracker::run()
{
    // A hidden window of the loop's own holds the capture, so that the
    // owner hears nothing of it and every click comes to the loop.
    fCapture = makeMenuCaptureWindow(fOwner);
    if (!fCapture)
        return std::nullopt;
    SetCapture(fCapture);
    start();
    MSG msg;
    while (!fDone) {
        // Owner handlers may destroy the window or take the capture, so both are checked before
        // each wait. Leaving here means no command was chosen.
        if (!IsWindow(fOwner) || GetCapture() != fCapture)
            break;
        BOOL got = GetMessage(&msg, nullptr, 0, 0);
        if (got == 0) {
            // This loop has swallowed WM_QUIT, so it is posted again for the thread's outer loop
            // to end with the same code.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (got < 0)
            break;
        switch (msg.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            // These keys are handled here and not translated; otherwise Enter or Escape would come
            // back as WM_CHAR and be looked up as a mnemonic. Other keys are translated so that
            // letters reach character().
            if (msg.wParam == WPARAM(VK_ESCAPE) || msg.wParam == WPARAM(VK_LEFT) || msg.wParam == WPARAM(VK_RIGHT)
                || msg.wParam == WPARAM(VK_UP) || msg.wParam == WPARAM(VK_DOWN) || msg.wParam == WPARAM(VK_RETURN)
                || isAltOrF10(msg.wParam))
                key(msg.wParam);
            else
                TranslateMessage(&msg);
            break;
        case WM_CHAR:
        case WM_SYSCHAR:
            character(static_cast<char>(msg.wParam));
            break;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            if (fClosingKey && msg.wParam == fClosingKey)
                finish(std::nullopt);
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
            // msg.pt is in screen coordinates like the boxes, while lParam would be relative to
            // the window with the capture.
            mouse(msg.message, msg.pt);
            break;
        default:
            // Painting, timers and the like go on for the thread's other windows while the menu is
            // open.
            DispatchMessage(&msg);
            break;
        }
    }
    // Each way out of the loop comes through here. The root level is kept so that its highlight
    // can still be cleared below.
    closeTo(1);
    setMenuHilite(fLevels[0].menu, fLevels[0].selected, false);
    if (fLevels[0].window)
        DestroyWindow(fLevels[0].window);
    if (fBarRooted && IsWindow(fOwner))
        drawFrame(fOwner, reinterpret_cast<HRGN>(1));
    // If another window has taken the capture since, it keeps it.
    if (GetCapture() == fCapture)
        ReleaseCapture();
    DestroyWindow(fCapture);
    return fChosen;
}

} // namespace

bool drawnMenus()
{
    return gWithoutDisplay || twDisplayIsOpen();
}

std::optional<UINT> trackDrawnMenu(HWND owner, HMENU menu, const MenuLoopKind& kind)
{
    Tracker tracker(owner, menu, kind);
    return tracker.run();
}

} // namespace tw::user

void twDrawMenusWithoutDisplay(bool on)
{
    tw::user::gWithoutDisplay = on;
}
