// Menus: the table of menus with their items, the edits and state queries,
// system menus, and the text form tests compare.
#include "menus.hpp"
#include "wm.hpp"

#include <platform/menu.hpp>
#include <platform/window.hpp>

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace tw::user {

namespace {

// Slot 0 stays unused because number 0 is the null handle, so at most 65535 menus exist at once.
constexpr unsigned kMenuSlots = 0x10000;  // handles 1 .. 0xFFFF

// What an item keeps of its flags; the rest says how to find it.
constexpr UINT kKeptFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT | MF_SEPARATOR
    | MF_POPUP | MF_MENUBREAK | MF_MENUBARBREAK | MF_HELP;
// Asking for one of these makes the whole call fail with ERROR_NOT_SUPPORTED instead of quietly
// dropping the bit.
constexpr UINT kUnsupportedFlags = MF_BITMAP | MF_OWNERDRAW | 0x0200;  // 0x0200: check-mark bitmaps
// EnableMenuItem replaces both bits together, so passing neither of them enables the item.
constexpr UINT kStateFlags = MF_GRAYED | MF_DISABLED;

// A non-null `popup` is what marks a sub-menu throughout this code. For such an item `id` holds
// the same handle as a number, so code looking for commands has to test `popup` first.
struct Item {
    UINT flags { 0 };
    UINT_PTR id { 0 };
    HMENU popup { nullptr };
    std::string text;
};

struct Menu {
    bool popup { false };
    std::vector<Item> items;
};

// One mutex guards all of it. Functions ending in Locked expect the caller to hold that mutex and
// must not take it again, since std::mutex is not recursive.
struct Table {
    std::mutex mutex;
    // Indexed by handle number. The vector gets its full size once, and each menu lives in its own
    // allocation, so a Menu pointer stays good while other menus come and go.
    std::vector<std::unique_ptr<Menu>> slots;
    // Where the next search for a free slot begins; it stays within 1 .. 0xFFFF.
    unsigned next { 1 };
    std::size_t count { 0 };
    // Filled on the first GetSystemMenu for a window. destroyLocked erases the entry, so a
    // destroyed system menu is not handed out again.
    std::unordered_map<HWND, HMENU> systemMenus;
};

// Never destroyed: menus may be edited while the process exits.
Table& table()
{
    static Table* theTable = new Table;
    return *theTable;
}

using MenuLock = std::lock_guard<std::mutex>;

unsigned numberOf(HMENU menu)
{
    return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(menu));
}

HMENU handleOf(unsigned number)
{
    return reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(number));
}

// Answers null for the null handle, a number out of range, a table not yet sized and a freed slot,
// and leaves the last error alone. The pointer may be used only while the lock is held.
Menu* findLocked(HMENU handle)
{
    Table& t = table();
    unsigned number = numberOf(handle);
    if (number == 0 || number >= kMenuSlots || number >= t.slots.size())
        return nullptr;
    return t.slots[number].get();
}

// For calls that must report a bad handle; findLocked is for those where a missing menu is no
// error.
Menu* findOrFailLocked(HMENU handle)
{
    Menu* menu = findLocked(handle);
    if (!menu)
        SetLastError(ERROR_INVALID_MENU_HANDLE);
    return menu;
}

// A freed number comes back only after every other one was handed out.
HMENU makeLocked(bool popup)
{
    Table& t = table();
    if (t.slots.empty())
        t.slots.resize(kMenuSlots);
    for (unsigned tried = 1; tried < kMenuSlots; ++tried) {
        unsigned number = t.next;
        // Steps on before the slot is tested, and wraps from 0xFFFF to 1, passing over 0. A stale
        // handle therefore stays invalid for as long as possible instead of soon naming a new
        // menu.
        t.next = t.next + 1 < kMenuSlots ? t.next + 1 : 1;
        if (!t.slots[number]) {
            t.slots[number] = std::make_unique<Menu>();
            t.slots[number]->popup = popup;
            ++t.count;
            return handleOf(number);
        }
    }
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
}

// Destroys the menu and, through its items, every pop-up below it. A handle that names no menu is
// ignored, so items may hold handles of pop-ups that were already destroyed.
void destroyLocked(HMENU handle)
{
    Menu* menu = findLocked(handle);
    if (!menu)
        return;
    Table& t = table();
    // The slot is emptied before the recursion, so a pop-up that leads back to this handle finds
    // nothing there and the recursion ends.
    std::unique_ptr<Menu> gone = std::move(t.slots[numberOf(handle)]);
    --t.count;
    for (auto it = t.systemMenus.begin(); it != t.systemMenus.end(); ++it) {
        if (it->second == handle) {
            // Erasing invalidates `it`, so the loop has to stop here. Callers holding an iterator
            // to this entry must not use it afterwards either.
            t.systemMenus.erase(it);
            break;
        }
    }
    for (const Item& item : gone->items) {
        if (item.popup)
            destroyLocked(item.popup);
    }
}

// Whether `inner` is `outer` itself or sits anywhere below it. makeItemLocked asks this before
// attaching a pop-up, because a menu inside itself would make the recursive walks endless.
bool holdsLocked(HMENU outer, HMENU inner)
{
    if (outer == inner)
        return true;
    Menu* menu = findLocked(outer);
    if (!menu)
        return false;
    return std::any_of(menu->items.begin(), menu->items.end(),
                       [inner](const Item& item) { return item.popup && holdsLocked(item.popup, inner); });
}

// Where a search ended. `menu` and `handle` name the menu that directly holds the item, which may
// be a pop-up far below the one the caller passed. Edits to that menu's items make `index` stale.
struct Place {
    Menu* menu { nullptr };
    std::size_t index { 0 };
    HMENU handle { nullptr };
};

// By command: the menu, then its pop-ups depth first. A pop-up item is no
// command: its handle, a small number, would be taken for a command's
// identifier.
bool findByCommandLocked(HMENU handle, UINT_PTR id, Place& place)
{
    Menu* menu = findLocked(handle);
    if (!menu)
        return false;
    for (std::size_t i = 0; i < menu->items.size(); ++i) {
        // The first match wins when identifiers repeat: an item of an earlier pop-up is found
        // before a later item of the outer menu.
        if (!menu->items[i].popup && menu->items[i].id == id) {
            place = { menu, i, handle };
            return true;
        }
        if (menu->items[i].popup && findByCommandLocked(menu->items[i].popup, id, place))
            return true;
    }
    return false;
}

// The item named by `position` and `flags`; fails with
// ERROR_MENU_ITEM_NOT_FOUND when there is none.
bool findItemLocked(HMENU handle, UINT position, UINT flags, Place& place)
{
    Menu* menu = findOrFailLocked(handle);
    if (!menu)
        return false;
    // By position only the given menu is looked at; by command `position` is an identifier and the
    // search goes down into pop-ups.
    if (flags & MF_BYPOSITION) {
        if (position < menu->items.size()) {
            place = { menu, position, handle };
            return true;
        }
    } else if (findByCommandLocked(handle, position, place)) {
        return true;
    }
    SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
    return false;
}

// The item that `flags`, `item` and `text` describe; fails for what menus
// here cannot hold and for a pop-up that is no menu or holds `into`.
bool makeItemLocked(HMENU into, UINT flags, UINT_PTR id, LPCSTR text, Item& made)
{
    if (flags & kUnsupportedFlags) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return false;
    }
    // Lookup bits such as MF_BYPOSITION are dropped here, so callers can pass one flags word for
    // both finding and making an item.
    made.flags = flags & kKeptFlags;
    made.id = id;
    if (flags & MF_POPUP) {
        HMENU popup = reinterpret_cast<HMENU>(id);
        if (!findOrFailLocked(popup))
            return false;
        if (holdsLocked(popup, into)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return false;
        }
        made.popup = popup;
        // A pop-up cannot also be a separator; without this its text would be dropped just below
        // and it would be drawn as a line.
        made.flags &= ~MF_SEPARATOR;
    }
    if (!(made.flags & MF_SEPARATOR) && text)
        made.text = text;
    return true;
}

// Shared by AppendMenu and InsertMenu. The item is made in full before anything is changed, so a
// failure leaves the menu as it was.
BOOL insertItem(HMENU handle, UINT position, UINT flags, UINT_PTR id, LPCSTR text, bool append)
{
    MenuLock lock(table().mutex);
    Menu* menu = findOrFailLocked(handle);
    if (!menu)
        return FALSE;
    Item item;
    if (!makeItemLocked(handle, flags, id, text, item))
        return FALSE;
    Menu* target = menu;
    // The end is the default: it serves appending, and also a position past the last item. With
    // three items, position 9 gives index 3.
    std::size_t index = menu->items.size();
    if (!append && (flags & MF_BYPOSITION)) {
        if (position < menu->items.size())
            index = position;
    } else if (!append) {
        Place place;
        if (!findItemLocked(handle, position, flags, place))
            return FALSE;
        // The command may lie in a nested pop-up; the new item then goes in front of it there, not
        // into the menu the caller named.
        target = place.menu;
        index = place.index;
    }
    target->items.insert(target->items.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
    return TRUE;
}

// Shared by DeleteMenu and RemoveMenu, which differ only in what becomes of the pop-up.
BOOL removeItem(HMENU handle, UINT position, UINT flags, bool destroyPopup)
{
    MenuLock lock(table().mutex);
    Place place;
    if (!findItemLocked(handle, position, flags, place))
        return FALSE;
    // Read before the erase, which destroys the item that holds it.
    HMENU popup = place.menu->items[place.index].popup;
    place.menu->items.erase(place.menu->items.begin() + static_cast<std::ptrdiff_t>(place.index));
    if (popup && destroyPopup)
        destroyLocked(popup);
    return TRUE;
}

// Sets the `mask` bits of the item to `bits`; answers the bits it had.
LONG changeState(HMENU handle, UINT item, UINT flags, UINT mask, UINT bits)
{
    MenuLock lock(table().mutex);
    Place place;
    // A failed lookup answers -1, which cannot be mistaken for earlier bits, as those are never
    // all set.
    if (!findItemLocked(handle, item, flags, place))
        return -1;
    Item& target = place.menu->items[place.index];
    UINT previous = target.flags & mask;
    // Bits outside `mask` survive, and stray bits in `bits`, such as MF_BYPOSITION, are cut off.
    // Callers can thus pass their whole flags argument as `bits`.
    target.flags = (target.flags & ~mask) | (bits & mask);
    return static_cast<LONG>(previous);
}

// Writes a tab as a backslash and a t, so the shortcut's separator can be seen in the described
// text.
std::string escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out;
}

// One line per item, two spaces deeper for each level of pop-up. The Close item of a system menu
// comes out as "&Close\tAlt+F4" #61536 [default], with the tab escaped. Pop-ups show no number,
// because theirs is a handle that depends on what was created before.
void describeLocked(HMENU handle, int depth, std::string& out)
{
    Menu* menu = findLocked(handle);
    if (!menu)
        return;
    for (const Item& item : menu->items) {
        out.append(static_cast<std::size_t>(depth) * 2, ' ');
        if (item.flags & MF_SEPARATOR) {
            out += "----";
        } else {
            out += '"' + escaped(item.text) + '"';
            if (!item.popup)
                out += " #" + std::to_string(item.id);
        }
        // The order here fixes the order of the marks in the text, so changing it changes what
        // tests compare.
        static const std::pair<UINT, const char*> kShown[] = {
            { MF_GRAYED, "grayed" },     { MF_DISABLED, "disabled" }, { MF_CHECKED, "checked" },
            { MF_DEFAULT, "default" },   { MF_HILITE, "hilite" },     { MF_MENUBREAK, "break" },
            { MF_MENUBARBREAK, "barbreak" }, { MF_HELP, "help" },
        };
        for (const auto& [bit, name] : kShown) {
            if (item.flags & bit)
                out += std::string(" [") + name + "]";
        }
        out += '\n';
        if (item.popup)
            describeLocked(item.popup, depth + 1, out);
    }
}

} // namespace

// The steps from `root` down to command `id`, outermost first. If the command is second in a
// pop-up that is the root's first item, the path is root at 0, then the pop-up at 1. It is empty
// when there is no such command.
std::vector<MenuStep> menuPathTo(HMENU root, UINT id)
{
    MenuLock lock(table().mutex);
    std::vector<MenuStep> path;
    std::function<bool(HMENU)> walk = [&](HMENU handle) {
        Menu* menu = findLocked(handle);
        if (!menu)
            return false;
        for (std::size_t i = 0; i < menu->items.size(); ++i) {
            const Item& item = menu->items[i];
            // Pushed before descending, so that on success the path already holds every ancestor;
            // the pop below takes back a branch that led nowhere.
            path.push_back({ handle, static_cast<int>(i), item.flags, item.id });
            if (item.popup ? walk(item.popup) : item.id == id && !(item.flags & MF_SEPARATOR))
                return true;
            path.pop_back();
        }
        return false;
    };
    walk(root);
    return path;
}

// Copies the items so that callers can measure and draw without holding the lock. The copy does
// not follow later edits, and a handle that is no menu gives an empty list.
std::vector<MenuItemView> menuItems(HMENU handle)
{
    MenuLock lock(table().mutex);
    std::vector<MenuItemView> items;
    if (Menu* menu = findLocked(handle)) {
        for (const Item& item : menu->items)
            items.push_back({ item.text, item.flags, item.id, item.popup });
    }
    return items;
}

// A negative position means no item and does nothing. This takes the table's lock itself, so it
// must not be called with the lock held.
void setMenuHilite(HMENU menu, int position, bool on)
{
    if (position >= 0)
        changeState(menu, static_cast<UINT>(position), MF_BYPOSITION, MF_HILITE, on ? MF_HILITE : 0);
}

// Destroys the window's system menu, if one was made, and its menu bar. A null or already
// destroyed `bar` is harmless, as destroyLocked ignores it.
void destroyWindowMenus(HWND window, HMENU bar)
{
    MenuLock lock(table().mutex);
    Table& t = table();
    auto it = t.systemMenus.find(window);
    if (it != t.systemMenus.end())
        destroyLocked(it->second);
    if (bar)
        destroyLocked(bar);
}

} // namespace tw::user

using namespace tw::user;

HMENU CreateMenu()
{
    MenuLock lock(table().mutex);
    return makeLocked(false);
}

HMENU CreatePopupMenu()
{
    MenuLock lock(table().mutex);
    return makeLocked(true);
}

BOOL DestroyMenu(HMENU menu)
{
    MenuLock lock(table().mutex);
    // Checked first because destroyLocked is silent about a bad handle, while this call has to
    // fail with an error.
    if (!findOrFailLocked(menu))
        return FALSE;
    destroyLocked(menu);
    return TRUE;
}

// A plain query: a bad handle answers FALSE without touching the last error.
BOOL IsMenu(HMENU menu)
{
    MenuLock lock(table().mutex);
    return findLocked(menu) ? TRUE : FALSE;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR item, LPCSTR text)
{
    return insertItem(menu, 0, flags, item, text, true);
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR item, LPCSTR text)
{
    return insertItem(menu, position, flags, item, text, false);
}

BOOL ModifyMenu(HMENU handle, UINT position, UINT flags, UINT_PTR id, LPCSTR text)
{
    MenuLock lock(table().mutex);
    Place place;
    if (!findItemLocked(handle, position, flags, place))
        return FALSE;
    Item made;
    // Checked against the menu that really holds the item, which may be a nested pop-up, since
    // that is where a new pop-up would hang.
    if (!makeItemLocked(place.handle, flags, id, text, made))
        return FALSE;
    Item& item = place.menu->items[place.index];
    HMENU old = item.popup;
    item = std::move(made);
    // Setting the same pop-up again, say only to change its text, must not destroy it; a pop-up
    // that was replaced goes with all its sub-menus.
    if (old && old != item.popup)
        destroyLocked(old);
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags)
{
    return removeItem(menu, position, flags, true);
}

// The pop-up, if the item had one, lives on detached. The caller can attach it elsewhere or has to
// destroy it.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags)
{
    return removeItem(menu, position, flags, false);
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable)
{
    // `enable` serves twice: its MF_BYPOSITION bit steers the lookup, its state bits are the new
    // state. The result is the earlier state, or -1 when there is no such item.
    return changeState(menu, item, enable, kStateFlags, enable);
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check)
{
    // The -1 for a missing item turns into 0xFFFFFFFF here.
    return static_cast<DWORD>(changeState(menu, item, check, MF_CHECKED, check));
}

UINT GetMenuState(HMENU handle, UINT item, UINT flags)
{
    MenuLock lock(table().mutex);
    Place place;
    if (!findItemLocked(handle, item, flags, place))
        return static_cast<UINT>(-1);
    const Item& found = place.menu->items[place.index];
    if (found.popup) {
        Menu* popup = findLocked(found.popup);
        // Capped at 255 so that the count fits the one byte above the flags. A pop-up of three
        // items with no flag but MF_POPUP (0x10) answers 0x310.
        UINT count = popup ? static_cast<UINT>(std::min<std::size_t>(popup->items.size(), 0xFF)) : 0;
        return (count << 8) | (found.flags & 0xFF);
    }
    return found.flags;
}

int GetMenuItemCount(HMENU handle)
{
    MenuLock lock(table().mutex);
    Menu* menu = findOrFailLocked(handle);
    return menu ? static_cast<int>(menu->items.size()) : -1;
}

UINT GetMenuItemID(HMENU handle, int position)
{
    MenuLock lock(table().mutex);
    Menu* menu = findOrFailLocked(handle);
    if (!menu || position < 0 || static_cast<std::size_t>(position) >= menu->items.size())
        return static_cast<UINT>(-1);
    const Item& item = menu->items[static_cast<std::size_t>(position)];
    // A pop-up answers -1 like a bad position, so that its handle is not taken for a command.
    return item.popup ? static_cast<UINT>(-1) : static_cast<UINT>(item.id);
}

HMENU GetSubMenu(HMENU handle, int position)
{
    MenuLock lock(table().mutex);
    Menu* menu = findOrFailLocked(handle);
    if (!menu || position < 0 || static_cast<std::size_t>(position) >= menu->items.size())
        return nullptr;
    return menu->items[static_cast<std::size_t>(position)].popup;
}

int GetMenuString(HMENU handle, UINT item, LPSTR buffer, int size, UINT flags)
{
    MenuLock lock(table().mutex);
    Place place;
    if (!findItemLocked(handle, item, flags, place))
        return 0;
    const std::string& text = place.menu->items[place.index].text;
    // Without a buffer the answer is the full length, not counting the terminating zero, so a
    // caller can size one.
    if (!buffer)
        return static_cast<int>(text.size());
    if (size <= 0)
        return 0;
    // One byte is kept for the terminating zero. With size 5, "&Restore" is cut to "&Res" and the
    // answer is 4.
    std::size_t length = std::min<std::size_t>(text.size(), static_cast<std::size_t>(size) - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

HMENU GetSystemMenu(HWND window, BOOL revert)
{
    DWORD style = 0;
    {
        // The window lock covers only the copying of the style and is released before the menu
        // table's lock is taken.
        Lock lock(wm().mutex);
        Window* found = tw::user::findOrFailLocked(window);
        if (!found)
            return nullptr;
        if (found->thread != GetCurrentThreadId()) {
            SetLastError(ERROR_ACCESS_DENIED);
            return nullptr;
        }
        style = found->style;
    }
    MenuLock lock(table().mutex);
    Table& t = table();
    auto it = t.systemMenus.find(window);
    // Reverting only drops the menu and answers null. The next call builds a fresh one from the
    // style the window has by then.
    if (revert) {
        if (it != t.systemMenus.end())
            destroyLocked(it->second);
        return nullptr;
    }
    if (it != t.systemMenus.end())
        return it->second;
    HMENU menu = makeLocked(true);
    if (!menu)
        return nullptr;
    std::vector<Item>& items = findLocked(menu)->items;
    // Restore is offered only when the window can be minimized or maximized. With just
    // WS_MINIMIZEBOX the menu reads Restore, Move, Minimize, a separator, Close.
    bool boxes = style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    if (boxes)
        items.push_back({ 0, SC_RESTORE, nullptr, "&Restore" });
    items.push_back({ 0, SC_MOVE, nullptr, "&Move" });
    if (style & WS_THICKFRAME)
        items.push_back({ 0, SC_SIZE, nullptr, "&Size" });
    if (style & WS_MINIMIZEBOX)
        items.push_back({ 0, SC_MINIMIZE, nullptr, "Mi&nimize" });
    if (style & WS_MAXIMIZEBOX)
        items.push_back({ 0, SC_MAXIMIZE, nullptr, "Ma&ximize" });
    items.push_back({ MF_SEPARATOR, 0, nullptr, "" });
    items.push_back({ MF_DEFAULT, SC_CLOSE, nullptr, "&Close\tAlt+F4" });
    t.systemMenus.emplace(window, menu);
    return menu;
}

BOOL DrawMenuBar(HWND window)
{
    if (!IsWindow(window))
        return FALSE;
    return RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

// --- The menu of a window ---------------------------------------------------------------------

HMENU GetMenu(HWND handle)
{
    Lock lock(wm().mutex);
    Window* window = tw::user::findOrFailLocked(handle);
    // A child window has no menu bar, so it answers null.
    return window && !window->parent ? window->menu : nullptr;
}

BOOL SetMenu(HWND handle, HMENU menu)
{
    {
        Lock lock(wm().mutex);
        Window* window = tw::user::findOrFailLocked(handle);
        if (!window)
            return FALSE;
        if (window->parent) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        // IsMenu takes the table's lock while the window lock is held. Code holding the table's
        // lock must therefore never take the window lock, or two threads could wait for each
        // other.
        if (menu && !IsMenu(menu)) {
            SetLastError(ERROR_INVALID_MENU_HANDLE);
            return FALSE;
        }
        // The menu that was set before is not destroyed; it stays with the caller. Null takes the
        // bar away.
        window->menu = menu;
    }
    // Called after the window lock is released. Size, position, order and activation stay as they
    // are; only the frame is worked out anew, since the menu row changes the client area.
    return SetWindowPos(handle, nullptr, 0, 0, 0, 0,
                        SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// --- For tests -----------------------------------------------------------------------------------

std::string twDescribeMenu(HMENU menu)
{
    MenuLock lock(table().mutex);
    std::string out;
    describeLocked(menu, 0, out);
    return out;
}

// Brings the table back to its first state, so that each test gets the same handle numbers again.
void twResetMenus()
{
    forgetMenuChoices();
    MenuLock lock(table().mutex);
    Table& t = table();
    // Every slot is emptied, pop-ups included, so no walk through the items is needed. The vector
    // keeps its size for the next makeLocked.
    for (auto& slot : t.slots)
        slot.reset();
    t.count = 0;
    t.next = 1;
    t.systemMenus.clear();
}

std::size_t twMenuCount()
{
    MenuLock lock(table().mutex);
    return table().count;
}
