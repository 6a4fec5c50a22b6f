// Windows: the handle table, creation and destruction in the order callers
// see it, the tree (parent, owner, children in z-order), window longs, texts
// and properties, and the hooks other areas of the platform plug into.
#include "menus.hpp"
#include "wm.hpp"

#include "../gdi/surfaces.hpp"

#include <platform/window.hpp>

#include <algorithm>
#include <cstring>

namespace tw::user {

namespace {

// Keeps the process's windows in a table of slots and lets callers reach them by handle. A slot
// owns its window, while the tree, owner links and z-order lists hold plain pointers that are
// valid only under the window manager's lock. Functions that send messages copy what they need
// under the lock, release it, send, and look the handle up again, because a handler may have
// destroyed the window meanwhile. Creation links the window first and then runs the message
// sequence that may still refuse it; destruction sends its messages down the tree before the slots
// are freed.
thread_local TwCreateHookSlot tCreateHook { nullptr, nullptr };

// A cascade for top-level windows placed by the system.
constexpr int kCascadeStart = 16;
constexpr int kCascadeStep = 20;
constexpr int kCascadeLength = 8;

// The list is chosen by window.parent, so a window must be unlinked before its parent pointer
// changes.
std::vector<Window*>& siblingsOf(Wm& state, Window& window)
{
    return window.parent ? window.parent->children : state.topLevel;
}

void unlinkLocked(Wm& state, Window& window)
{
    std::vector<Window*>& list = siblingsOf(state, window);
    // Does nothing for a window that is not in the list, which lets placeInZOrderLocked take a
    // window that was just created.
    list.erase(std::remove(list.begin(), list.end(), &window), list.end());
}

// Follows the owner chain upwards, so indirect ownership counts; a window is not reached as its
// own owner at the first step.
bool ownedBy(const Window& window, const Window& owner)
{
    for (const Window* up = window.owner; up; up = up->owner) {
        if (up == &owner)
            return true;
    }
    return false;
}

bool isTopmost(const Window& window)
{
    return (window.exStyle & WS_EX_TOPMOST) != 0;
}

// Relies on the top-level list holding topmost windows first. With two topmost windows followed by
// ordinary ones, the answer is 0 for a topmost window and 2 for an ordinary one.
std::size_t topOfBand(const std::vector<Window*>& list, bool topmost)
{
    if (topmost)
        return 0;
    std::size_t at = 0;
    while (at < list.size() && isTopmost(*list[at]))
        ++at;
    return at;
}

// Owned windows of the same band stay above their owner.
void liftOwnedAbove(Wm& state, Window& owner)
{
    // Collected first, because unlinking changes the list being walked. The order among the owned
    // windows is kept: A, Owner, P, Q with P and Q owned becomes A, P, Q, Owner.
    std::vector<Window*> owned;
    for (Window* candidate : state.topLevel) {
        if (candidate != &owner && ownedBy(*candidate, owner) && isTopmost(*candidate) == isTopmost(owner))
            owned.push_back(candidate);
    }
    if (owned.empty())
        return;
    for (Window* moving : owned)
        unlinkLocked(state, *moving);
    // Looked up after the removals, which shift the owner's position and invalidate iterators.
    auto at = std::find(state.topLevel.begin(), state.topLevel.end(), &owner);
    state.topLevel.insert(at, owned.begin(), owned.end());
}

// Uses up fresh slots first and then the one that was freed longest ago, so a stale handle's slot
// stays unused for as long as possible. Fails when kSlotCount slots exist and none is free.
bool allocateSlot(Wm& state, unsigned& slot)
{
    if (state.slots.size() < kSlotCount) {
        slot = static_cast<unsigned>(state.slots.size());
        state.slots.emplace_back();
        return true;
    }
    if (state.freeSlots.empty())
        return false;
    slot = state.freeSlots.front();
    state.freeSlots.pop_front();
    return true;
}

// Takes one window out of every structure that refers to it, without sending messages. Its
// children must be gone already, since they point to it as their parent; freeSilentlyLocked sees
// to that.
void freeOneLocked(Wm& state, Window& window)
{
    if (window.life == Life::Gone)
        return;
    // Read now, because the parent pointer is cleared below and the object may be gone by the time
    // the listing is written.
    bool topLevel = !window.parent;
    layoutChangedLocked();
    forgetWindowMessagesLocked(window);
    // Must come before the parent pointer is cleared, or the window would be searched for in the
    // top-level list and stay among its parent's children.
    unlinkLocked(state, window);
    window.life = Life::Gone;
    window.parent = nullptr;
    // Windows still owned by this one live on without an owner; the plain pointer would otherwise
    // dangle.
    for (Window* other : state.topLevel) {
        if (other->owner == &window)
            other->owner = nullptr;
    }
    for (auto& [thread, queue] : state.queues) {
        if (queue->active == window.handle)
            queue->active = nullptr;
        if (queue->focus == window.handle)
            queue->focus = nullptr;
    }
    --window.windowClass->windows;
    window.properties.clear();
    unsigned index = slotOf(window.handle);
    Slot& slot = state.slots[index];
    // Makes old handles to this slot fail in findLocked once the slot is used again.
    ++slot.generation;
    state.freeSlots.push_back(index);
    // The object lives on while a delivery still holds it; else it goes here
    // and must not be touched after.
    slot.window.reset();
    if (topLevel)
        publishTopLevelLocked();
}

void sendSizeAndMove(HWND handle)
{
    // Both messages report one snapshot: a WM_SIZE handler that moves the window does not change
    // the origin that the following WM_MOVE carries.
    SizeAndMove params;
    if (!sizeAndMoveOf(handle, params))
        return;
    sendLocal(handle, WM_SIZE, params.kind, params.size);
    sendLocal(handle, WM_MOVE, 0, params.origin);
}

// WM_PARENTNOTIFY of a child's creation or destruction, up the chain.
void notifyParentsOfChild(HWND child, UINT event)
{
    // Handles, not pointers, because the messages go out after the lock is released and a parent's
    // handler may destroy windows further up.
    std::vector<HWND> chain;
    WPARAM wParam = 0;
    {
        Lock lock(wm().mutex);
        Window* window = findLocked(child);
        if (!window)
            return;
        // The parent chain hears of a child's end only when it heard of its start.
        if (event == WM_DESTROY && !window->announced)
            return;
        // Set when the creation is announced, which comes after WM_CREATE. A child that refuses
        // WM_CREATE with -1 is therefore destroyed without its parents hearing of it.
        window->announced = true;
        // The event goes into the low word and the child's id into the high word: WM_CREATE, which
        // is 1, for a child with id 5 gives 0x00050001.
        wParam = MAKELONG(event, reinterpret_cast<std::uintptr_t>(window->menu));
        // Stops at the first window with WS_EX_NOPARENTNOTIFY. For C inside B inside A, the style
        // on B still lets B hear of C but keeps the news from A.
        for (Window* at = window; at->parent && !(at->exStyle & WS_EX_NOPARENTNOTIFY); at = at->parent)
            chain.push_back(at->parent->handle);
    }
    for (HWND parent : chain)
        sendLocal(parent, WM_PARENTNOTIFY, wParam, reinterpret_cast<LPARAM>(child));
}

// Sends WM_DESTROY from the parent down and WM_NCDESTROY from the children up. For A with a child
// B the order is WM_DESTROY to A, WM_DESTROY to B, WM_NCDESTROY to B, WM_NCDESTROY to A.
void destroyTree(HWND handle)
{
    sendLocal(handle, WM_DESTROY, 0, 0);
    std::vector<HWND> children;
    {
        Lock lock(wm().mutex);
        Window* window = findLocked(handle);
        if (!window)
            return;
        // Taken after WM_DESTROY, so children that its handler added or removed are accounted for;
        // copied, because the recursion empties the list as it goes.
        for (Window* child : window->children)
            children.push_back(child->handle);
    }
    for (HWND child : children) {
        {
            Lock lock(wm().mutex);
            // A sibling's handlers may have ended this child already.
            if (!findLocked(child))
                continue;
        }
        destroyTree(child);
    }
    // The handle is still valid during this message; the window is freed right after it.
    sendLocal(handle, WM_NCDESTROY, 0, 0);
    bool topLevel = false;
    {
        Lock lock(wm().mutex);
        if (Window* window = findLocked(handle)) {
            topLevel = !window->parent;
            // Also frees children that were added during the last messages; those go without
            // messages of their own.
            freeSilentlyLocked(*window);
        }
    }
    if (topLevel)
        tw::gdi::windowGone(handle);
}

// Marks the whole subtree before the first WM_DESTROY, so a handler that calls DestroyWindow on
// one of these windows gets TRUE at once instead of starting a second teardown.
void markDestroyingLocked(Window& window)
{
    window.life = Life::Destroying;
    for (Window* child : window.children)
        markDestroyingLocked(*child);
}

// Lists a child directly before its own descendants, siblings in z-order, topmost first.
void collectDescendantsLocked(const Window& window, std::vector<HWND>& out)
{
    for (const Window* child : window.children) {
        out.push_back(child->handle);
        collectDescendantsLocked(*child, out);
    }
}

// A null name matches any title; the class test below treats null the same way.
bool titleMatches(LPCSTR wanted, const std::string& title)
{
    return !wanted || sameName(title, wanted);
}

bool classMatches(LPCSTR wanted, const WindowClass& windowClass)
{
    return !wanted || nameMatches(wanted, windowClass.name, windowClass.atom);
}

// Copies at most size - 1 characters and a terminator, and returns the length without the
// terminator: "window" into a buffer of 4 gives "win" and 3. A null buffer or a size of 0 or less
// gives 0.
int copyText(const std::string& text, LPSTR buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    int length = static_cast<int>(std::min<std::size_t>(text.size(), std::size_t(size - 1)));
    std::memcpy(buffer, text.data(), std::size_t(length));
    buffer[length] = '\0';
    return length;
}

// The pointer refers into the window's vector and holds only until a property is added or removed.
Property* findProperty(Window& window, LPCSTR name)
{
    for (Property& property : window.properties) {
        if (nameMatches(name, property.name, property.atom))
            return &property;
    }
    return nullptr;
}


} // namespace

// Gathers the parameters of WM_SIZE and WM_MOVE. Minimized wins when both state bits are set. A
// client rect from 10,30 to 210,130 gives the size 200 by 100 and the origin 10,30, each packed as
// two 16-bit halves.
bool sizeAndMoveOf(HWND handle, SizeAndMove& params)
{
    Lock lock(wm().mutex);
    Window* window = findLocked(handle);
    if (!window)
        return false;
    params.kind = (window->style & WS_MINIMIZE) ? SIZE_MINIMIZED
        : (window->style & WS_MAXIMIZE)         ? SIZE_MAXIMIZED
                                                : SIZE_RESTORED;
    params.size = MAKELONG(window->client.right - window->client.left, window->client.bottom - window->client.top);
    params.origin = MAKELONG(window->client.left, window->client.top);
    return true;
}

// The caller must hold the lock, and the pointer is good only while it does. Leaves the last error
// alone, unlike findOrFailLocked.
Window* findLocked(HWND handle)
{
    Wm& state = wm();
    // A tag of 0 means this process has no tag of its own yet, so no handle can be one of its
    // windows.
    if (!handle || state.tag == 0 || tagOf(handle) != state.tag)
        return nullptr;
    unsigned slot = slotOf(handle);
    if (slot >= state.slots.size())
        return nullptr;
    Slot& entry = state.slots[slot];
    // The slot may have been reused since the handle was made. Only the low eight bits of the
    // generation are compared, because that is the part a handle carries.
    if (!entry.window || (entry.generation & 0xFF) != generationOf(handle) || !entry.window->live())
        return nullptr;
    return entry.window.get();
}

// A foreign handle carries a valid tag other than this process's own. Null and malformed handles
// are not foreign, so callers report them as invalid rather than search the listing for them.
bool isForeignLocked(HWND handle)
{
    unsigned tag = tagOf(handle);
    return handle && isTag(tag) && tag != wm().tag;
}

// For calls that need a window of this process: another process's window gives
// ERROR_ACCESS_DENIED, and a handle that finds nothing gives ERROR_INVALID_WINDOW_HANDLE.
Window* findOrFailLocked(HWND handle)
{
    if (isForeignLocked(handle)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    Window* window = findLocked(handle);
    if (!window)
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return window;
}

void freeSilentlyLocked(Window& window)
{
    // A copy, because each freed child takes itself out of the original list.
    std::vector<Window*> children = window.children;
    for (Window* child : children)
        freeSilentlyLocked(*child);
    freeOneLocked(wm(), window);
}

void freeThreadWindowsLocked(DWORD thread)
{
    Wm& state = wm();
    // Collected as handles and looked up again below: freeing a parent frees its children too, and
    // they may be in this list as well.
    std::vector<HWND> mine;
    for (const Slot& slot : state.slots) {
        if (slot.window && slot.window->live() && slot.window->thread == thread)
            mine.push_back(slot.window->handle);
    }
    for (HWND handle : mine) {
        if (Window* window = findLocked(handle))
            freeSilentlyLocked(*window);
    }
}

std::vector<HWND> topLevelWindowsOfLocked(DWORD thread)
{
    std::vector<HWND> windows;
    for (Window* window : wm().topLevel) {
        if (window->thread == thread && window->live())
            windows.push_back(window->handle);
    }
    return windows;
}

// Follows parents only, not owners, and a window does not count as its own descendant.
bool isDescendantLocked(const Window& ancestor, const Window& window)
{
    for (const Window* up = window.parent; up; up = up->parent) {
        if (up == &ancestor)
            return true;
    }
    return false;
}

Window* topLevelOfLocked(Window& window)
{
    Window* top = &window;
    while (top->parent)
        top = top->parent;
    return top;
}

// Client rects are stored relative to the parent's client area, so the origins add up along the
// chain: a child at 10,20 in a top-level window whose client area starts at 100,120 is at 110,140
// on the screen.
POINT clientOriginOnScreenLocked(const Window& window)
{
    POINT origin { window.client.left, window.client.top };
    for (const Window* up = window.parent; up; up = up->parent) {
        origin.x += up->client.left;
        origin.y += up->client.top;
    }
    return origin;
}

RECT clientRectOnScreenLocked(const Window& window)
{
    POINT origin = clientOriginOnScreenLocked(window);
    return RECT { origin.x, origin.y, origin.x + (window.client.right - window.client.left),
                  origin.y + (window.client.bottom - window.client.top) };
}

RECT windowRectOnScreenLocked(const Window& window)
{
    RECT rect = window.rect;
    // A top-level window's rect is in screen coordinates already; a child's needs the parent's
    // client origin added.
    if (window.parent) {
        POINT origin = clientOriginOnScreenLocked(*window.parent);
        rect.left += origin.x;
        rect.right += origin.x;
        rect.top += origin.y;
        rect.bottom += origin.y;
    }
    return rect;
}

// Moves the window within its sibling list, where the front is the top. Children have no topmost
// band. For a top-level window the move also settles WS_EX_TOPMOST, which keeps the list divided
// as topOfBand expects. The caller publishes the new order.
void placeInZOrderLocked(Window& window, HWND insertAfter)
{
    Wm& state = wm();
    std::vector<Window*>& list = siblingsOf(state, window);
    // Unlinked first, so positions are counted without the window itself: to put A behind B in A,
    // B, C, the list is B, C, B is at 0, and A goes in at 1, giving B, A, C.
    unlinkLocked(state, window);
    if (window.parent) {
        // Children go to the top unless the request names the bottom or a sibling to stand behind;
        // a window with another parent is ignored.
        std::size_t at = 0;
        if (insertAfter == HWND_BOTTOM)
            at = list.size();
        else if (Window* behind = findLocked(insertAfter); behind && behind->parent == window.parent) {
            at = static_cast<std::size_t>(std::find(list.begin(), list.end(), behind) - list.begin()) + 1;
        }
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(at, list.size())), &window);
        return;
    }
    if (insertAfter == HWND_TOPMOST)
        window.exStyle |= WS_EX_TOPMOST;
    else if (insertAfter == HWND_NOTOPMOST || insertAfter == HWND_BOTTOM)
        window.exStyle &= ~WS_EX_TOPMOST;
    // Computed after the style change above, so the window lands at the top of the band it now
    // belongs to.
    std::size_t at = topOfBand(list, isTopmost(window));
    if (insertAfter == HWND_BOTTOM) {
        at = list.size();
    } else if (Window* behind = findLocked(insertAfter); behind && !behind->parent && behind != &window) {
        at = static_cast<std::size_t>(std::find(list.begin(), list.end(), behind) - list.begin()) + 1;
        // A window placed behind another joins that window's band: behind a topmost window it
        // becomes topmost itself, behind an ordinary one it stops being so.
        if (isTopmost(*behind))
            window.exStyle |= WS_EX_TOPMOST;
        else
            window.exStyle &= ~WS_EX_TOPMOST;
    }
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(at, list.size())), &window);
    // The window may own others, which have to follow it to its new place.
    liftOwnedAbove(state, window);
}

// Writes the whole list anew in z-order with class names and titles, which is what other processes
// can learn of these windows. Needed after a change to the top-level list.
void publishTopLevelLocked()
{
    Wm& state = wm();
    // Without a tag no handles have been given out, so there is nothing to list.
    if (state.tag == 0)
        return;
    std::vector<ListedWindow> windows;
    for (const Window* window : state.topLevel) {
        if (window->live())
            windows.push_back(ListedWindow { window->handle, window->thread, GetCurrentProcessId(),
                                             window->windowClass->name, window->text });
    }
    writeListing(windows);
}

} // namespace tw::user

using namespace tw::user;

// --- Creation and destruction ---------------------------------------------------------------------

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
    // Must come first: the handle made below contains the tag that binding provides.
    ensureBound();
    currentQueue();
    // The style as the caller gave it. The local copy gains default bits, and the window starts
    // without its show state, so the last steps decide from this one.
    const DWORD requested = style;
    HWND handle = nullptr;
    CREATESTRUCT create {};
    {
        Wm& state = wm();
        Lock lock(state.mutex);
        std::shared_ptr<WindowClass> windowClass = findClassLocked(className, instance);
        if (!windowClass) {
            SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
            return nullptr;
        }
        Window* parentWindow = nullptr;
        if (parent) {
            parentWindow = findOrFailLocked(parent);
            if (!parentWindow)
                return nullptr;
        }
        bool child = (style & WS_CHILD) != 0;
        // Without WS_CHILD the parent argument names an owner and may be null; with it, a real
        // parent is required.
        if (child && !parentWindow) {
            SetLastError(ERROR_TLW_WITH_WSCHILD);
            return nullptr;
        }
        // A window that is neither popup nor child is an overlapped one and gets a caption whether
        // asked for or not.
        if (!(style & (WS_POPUP | WS_CHILD)))
            style |= WS_CAPTION | WS_CLIPSIBLINGS;
        if ((style & (WS_THICKFRAME | WS_DLGFRAME)) || (exStyle & WS_EX_DLGMODALFRAME))
            exStyle |= WS_EX_WINDOWEDGE;
        // A default x replaces y as well, even one the caller gave. Top-level windows step through
        // 16, 36 and so on up to 156, and the ninth starts again at 16; children go to 0,0.
        if (x == CW_USEDEFAULT) {
            int step = child ? 0 : state.cascade++ % kCascadeLength;
            x = y = child ? 0 : kCascadeStart + kCascadeStep * step;
        }
        // As with the position, a default width decides the height too: three quarters of the
        // screen, or 0 for a child.
        if (width == CW_USEDEFAULT) {
            width = child ? 0 : GetSystemMetrics(SM_CXSCREEN) * 3 / 4;
            height = child ? 0 : GetSystemMetrics(SM_CYSCREEN) * 3 / 4;
        }
        width = std::max(width, 0);
        height = std::max(height, 0);
        unsigned slot = 0;
        // Taken after the checks that can refuse the window, so that no refusal leaves a slot
        // behind without a window.
        if (!allocateSlot(state, slot)) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        auto window = std::make_shared<Window>();
        window->handle = makeHandle(state.tag, slot, state.slots[slot].generation);
        window->thread = GetCurrentThreadId();
        window->windowClass = windowClass;
        window->proc = windowClass->proc;
        // The window starts hidden and in its normal state. The bits held back here are applied at
        // the end, when the creation messages have gone through.
        window->style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
        window->exStyle = exStyle;
        window->rect = RECT { x, y, x + width, y + height };
        // Until WM_NCCALCSIZE has been answered, the client area is the whole window.
        window->client = window->rect;
        window->normalRect = window->rect;
        window->menu = menu;
        window->instance = instance;
        window->extra.assign(std::size_t(windowClass->wndExtra), 0);
        // The slot holds the owning reference; the tree and the z-order lists get plain pointers.
        state.slots[slot].window = window;
        // Counts the class's windows; freeOneLocked takes it back.
        ++windowClass->windows;
        if (child) {
            window->parent = parentWindow;
            // A new child goes to the bottom of its siblings, whereas a new top-level window goes
            // to the top of its band.
            parentWindow->children.push_back(window.get());
        } else {
            // An owner is a top-level window: when the caller passes a child, the window at the
            // top of its chain is taken instead.
            window->owner = parentWindow ? topLevelOfLocked(*parentWindow) : nullptr;
            placeInZOrderLocked(*window, HWND_TOP);
            publishTopLevelLocked();
        }
        handle = window->handle;
        // Handlers see the resolved position and size and the full style, including WS_VISIBLE,
        // which the window itself does not have yet.
        create = CREATESTRUCT { param, instance, menu, parent, height, width, y, x, static_cast<LONG>(style),
                                windowName, className, exStyle };
    }

    // Called without the lock and before the first message, so the hook can attach state to the
    // handle that the window procedure will need from the start.
    if (tCreateHook.hook)
        tCreateHook.hook(handle, &create, tCreateHook.data);

    if (canBeSized(static_cast<DWORD>(create.style))) {
        MINMAXINFO limits {};
        {
            Lock lock(wm().mutex);
            Window* window = findLocked(handle);
            // The create hook may have destroyed the window.
            if (!window)
                return nullptr;
            limits = defaultMinMaxInfoLocked(*window);
        }
        sendLocal(handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        // The handler may have set a maximum below the minimum. std::clamp needs ordered bounds,
        // so the inner max raises the upper one and the minimum wins: a minimum of 120 with a
        // maximum of 80 gives 120.
        create.cx = std::clamp<int>(create.cx, limits.ptMinTrackSize.x, std::max(limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x));
        create.cy = std::clamp<int>(create.cy, limits.ptMinTrackSize.y, std::max(limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y));
        Lock lock(wm().mutex);
        if (Window* window = findLocked(handle)) {
            window->rect.right = window->rect.left + create.cx;
            window->rect.bottom = window->rect.top + create.cy;
            window->client = window->normalRect = window->rect;
        }
    }

    // A refusal here ends with WM_NCDESTROY alone; WM_DESTROY is not sent, as WM_CREATE never was.
    if (!sendLocal(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create))) {
        sendLocal(handle, WM_NCDESTROY, 0, 0);
        Lock lock(wm().mutex);
        if (Window* window = findLocked(handle))
            freeSilentlyLocked(*window);
        return nullptr;
    }
    RECT client {};
    {
        Lock lock(wm().mutex);
        Window* window = findLocked(handle);
        if (!window)
            return nullptr;
        client = window->rect;
    }
    // With FALSE the message carries a single rect: it goes in as the window rect and comes back
    // as the client rect, in the same coordinates.
    sendLocal(handle, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client));
    {
        Lock lock(wm().mutex);
        Window* window = findLocked(handle);
        if (!window)
            return nullptr;
        window->client = client;
    }
    // A window that got this far is taken down through DestroyWindow, with both destruction
    // messages, unlike a refusal of WM_NCCREATE.
    if (sendLocal(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow(handle);
        return nullptr;
    }
    // The handler may have destroyed its own window and still returned success.
    if (!IsWindow(handle))
        return nullptr;
    sendSizeAndMove(handle);
    if (requested & WS_CHILD)
        notifyParentsOfChild(handle, WM_CREATE);

    // Maximized wins if the caller asked for both states.
    int command = (requested & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
        : (requested & WS_MINIMIZE)         ? SW_SHOWMINIMIZED
                                            : SW_SHOW;
    // A window created hidden but maximized or minimized still has to take on that state; a plain
    // hidden one needs nothing more.
    if (requested & WS_VISIBLE)
        ShowWindow(handle, command);
    else if (command != SW_SHOW)
        showWindowAs(handle, command, false);
    // Showing the window sends messages too, and their handlers may have destroyed it.
    return IsWindow(handle) ? handle : nullptr;
}

// Takes the window down in steps, each of which can run handlers: tell the parents, destroy owned
// windows, hide, pass on activation and focus, then end the subtree. The handle is looked up again
// between steps, and finding it gone counts as success. Only the thread that created the window
// may do this.
BOOL DestroyWindow(HWND handle)
{
    bool child = false;
    bool visible = false;
    HWND parent = nullptr;
    {
        Lock lock(wm().mutex);
        Window* window = findOrFailLocked(handle);
        if (!window)
            return FALSE;
        if (window->thread != GetCurrentThreadId()) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        if (window->life == Life::Destroying)
            return TRUE;
        child = window->isChild();
        // Remembered for the focus step, where the window may have been given another parent or be
        // gone.
        parent = child ? window->parent->handle : nullptr;
        visible = (window->style & WS_VISIBLE) != 0;
    }
    if (child)
        notifyParentsOfChild(handle, WM_DESTROY);
    // Owned windows go before their owner. One that belongs to another thread refuses the call; it
    // stays and loses its owner when this window is freed.
    std::vector<HWND> owned;
    {
        Lock lock(wm().mutex);
        Window* window = findLocked(handle);
        if (!window)
            return TRUE;
        for (Window* other : wm().topLevel) {
            if (other->owner == window)
                owned.push_back(other->handle);
        }
    }
    for (HWND ownedWindow : owned)
        DestroyWindow(ownedWindow);
    if (visible)
        SetWindowPos(handle, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    activateNextAfter(handle);

    // Checked only now, since hiding the window and passing on activation may have moved the focus
    // already.
    bool focusInside = false;
    {
        Lock lock(wm().mutex);
        Window* window = findLocked(handle);
        if (!window)
            return TRUE;
        Window* focus = findLocked(currentQueue().focus);
        focusInside = focus && (focus == window || isDescendantLocked(*window, *focus));
    }
    if (focusInside) {
        bool parentTakesIt = false;
        {
            Lock lock(wm().mutex);
            Window* up = findLocked(parent);
            // The parent gets the focus only if it belongs to this thread and is not being
            // destroyed itself; otherwise the focus goes to no window.
            parentTakesIt = up && up->thread == GetCurrentThreadId() && up->life == Life::Alive;
        }
        SetFocus(parentTakesIt ? parent : nullptr);
    }
    HMENU bar = nullptr;
    {
        Lock lock(wm().mutex);
        Window* window = findLocked(handle);
        // A handler run by the steps above may have called DestroyWindow for this window; that
        // call has then taken over the rest.
        if (!window || window->life == Life::Destroying)
            return TRUE;
        // Fetched before the teardown, because the window can no longer be asked afterwards.
        bar = window->hasMenu() ? window->menu : nullptr;
        markDestroyingLocked(*window);
    }
    destroyTree(handle);
    // The window's menus go with it, as the menu bar's owner relies on.
    destroyWindowMenus(handle, bar);
    return TRUE;
}

HWND GetDesktopWindow()
{
    return desktopHandle();
}

BOOL IsWindow(HWND handle)
{
    if (handle == desktopHandle())
        return TRUE;
    {
        Lock lock(wm().mutex);
        // Handles of this process are settled by its own table; only foreign ones need the
        // listing, which is searched without the lock.
        if (!isForeignLocked(handle))
            return findLocked(handle) ? TRUE : FALSE;
    }
    ListedWindow listed;
    return findListed(handle, listed) ? TRUE : FALSE;
}

// --- The tree ---------------------------------------------------------------------------------------

HWND GetParent(HWND handle)
{
    Lock lock(wm().mutex);
    Window* window = findOrFailLocked(handle);
    if (!window)
        return nullptr;
    if (window->parent)
        return window->parent->handle;
    // The owner is reported only for popups; an overlapped window with an owner gives null here,
    // while GWL_HWNDPARENT names the owner.
    if ((window->style & WS_POPUP) && window->owner)
        return window->owner->handle;
    return nullptr;
}

namespace {

// Returns the previous parent, which is null for a former top-level window as well as on failure.
// The stored rect is not converted: a window at 100,100 on the screen ends up at 100,100 in the
// new parent's client area.
HWND reparentLocked(HWND childHandle, HWND newParent)
{
    Wm& state = wm();
    Window* child = findOrFailLocked(childHandle);
    if (!child)
        return nullptr;
    Window* parent = nullptr;
    if (newParent) {
        parent = findOrFailLocked(newParent);
        if (!parent)
            return nullptr;
        // A window placed below itself would close the parent chain into a ring, and the loops
        // that climb it would not end.
        if (parent == child || isDescendantLocked(*child, *parent)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
    }
    HWND previous = child->parent ? child->parent->handle : nullptr;
    bool wasTopLevel = !child->parent;
    uncoverLocked(*child);
    layoutChangedLocked();
    // Unlinked while the old parent is still set, because that pointer selects the list to remove
    // it from.
    unlinkLocked(state, *child);
    child->parent = parent;
    if (parent) {
        // A child has a parent and no owner; it enters at the top of its new siblings.
        child->owner = nullptr;
        parent->children.insert(parent->children.begin(), child);
    } else {
        placeInZOrderLocked(*child, HWND_TOP);
    }
    markPaintTreeLocked(*child);
    // A move from one parent to another leaves the top-level list as it was, so nothing is
    // published then.
    if (wasTopLevel || !parent)
        publishTopLevelLocked();
    return previous;
}

} // namespace

HWND SetParent(HWND child, HWND newParent)
{
    HWND previous = nullptr;
    {
        Lock lock(wm().mutex);
        // The lock covers only the change to the tree; the calls into the graphics area below are
        // made without it.
        previous = reparentLocked(child, newParent);
    }
    // A window that becomes a child draws on its new top-level window's
    // surface and leaves the display; one that becomes a top-level window
    // joins it.
    if (newParent)
        tw::gdi::windowGone(child);
    else
        tw::gdi::presentWindow(child);
    return previous;
}

BOOL IsChild(HWND parentHandle, HWND handle)
{
    Lock lock(wm().mutex);
    Window* parent = findLocked(parentHandle);
    Window* window = findLocked(handle);
    return parent && window && isDescendantLocked(*parent, *window);
}

HWND GetWindow(HWND handle, UINT relation)
{
    Wm& state = wm();
    Lock lock(state.mutex);
    Window* window = findOrFailLocked(handle);
    if (!window)
        return nullptr;
    // The front of the list is the top of the z-order, so GW_HWNDNEXT goes down and GW_HWNDPREV
    // goes up.
    const std::vector<Window*>& siblings = window->parent ? window->parent->children : state.topLevel;
    auto at = std::find(siblings.begin(), siblings.end(), window);
    switch (relation) {
    case GW_HWNDFIRST:
        return siblings.empty() ? nullptr : siblings.front()->handle;
    case GW_HWNDLAST:
        return siblings.empty() ? nullptr : siblings.back()->handle;
    case GW_HWNDNEXT:
        return at == siblings.end() || at + 1 == siblings.end() ? nullptr : (*(at + 1))->handle;
    case GW_HWNDPREV:
        return at == siblings.begin() || at == siblings.end() ? nullptr : (*(at - 1))->handle;
    case GW_OWNER:
        return window->owner ? window->owner->handle : nullptr;
    case GW_CHILD:
        return window->children.empty() ? nullptr : window->children.front()->handle;
    // Searches from the top down, so the highest visible and enabled popup owned directly by this
    // window is the answer, or null if there is none.
    case GW_ENABLEDPOPUP:
        for (Window* other : state.topLevel) {
            if (other->owner == window && (other->style & WS_POPUP) && (other->style & WS_VISIBLE)
                && !(other->style & WS_DISABLED))
                return other->handle;
        }
        return nullptr;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

HWND GetTopWindow(HWND handle)
{
    // Null stands for the desktop, whose children are the top-level windows.
    if (!handle) {
        Lock lock(wm().mutex);
        return wm().topLevel.empty() ? nullptr : wm().topLevel.front()->handle;
    }
    return GetWindow(handle, GW_CHILD);
}

BOOL EnumChildWindows(HWND parentHandle, WNDENUMPROC proc, LPARAM data)
{
    if (!parentHandle)
        return EnumWindows(proc, data);
    if (!proc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The callback runs on a copy without the lock, so it may create, move or destroy windows
    // while the enumeration goes on.
    std::vector<HWND> windows;
    {
        Lock lock(wm().mutex);
        Window* parent = findOrFailLocked(parentHandle);
        if (!parent)
            return FALSE;
        collectDescendantsLocked(*parent, windows);
    }
    for (HWND window : windows) {
        // An earlier callback may have destroyed this window; it is then skipped, and the
        // enumeration continues.
        if (IsWindow(window) && !proc(window, data))
            return FALSE;
    }
    return TRUE;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM data)
{
    if (!proc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // This process's windows come first in z-order, followed by those of the listing; the callback
    // runs without the lock.
    std::vector<HWND> windows;
    {
        Lock lock(wm().mutex);
        for (Window* window : wm().topLevel)
            windows.push_back(window->handle);
    }
    for (const ListedWindow& listed : listedWindows())
        windows.push_back(listed.handle);
    for (HWND window : windows) {
        if (!proc(window, data))
            return FALSE;
    }
    return TRUE;
}

HWND FindWindow(LPCSTR className, LPCSTR windowName)
{
    {
        Lock lock(wm().mutex);
        for (Window* window : wm().topLevel) {
            // A window being destroyed is no longer found. Null for the class or the title matches
            // anything, and the highest match wins.
            if (window->life == Life::Alive && classMatches(className, *window->windowClass)
                && titleMatches(windowName, window->text))
                return window->handle;
        }
    }
    if (className && IS_INTRESOURCE(className))
        return nullptr;  // an atom names a class of this process only
    for (const ListedWindow& listed : listedWindows()) {
        if ((!className || sameName(listed.className, className)) && titleMatches(windowName, listed.title))
            return listed.handle;
    }
    return nullptr;
}

DWORD GetWindowThreadProcessId(HWND handle, LPDWORD processId)
{
    {
        Lock lock(wm().mutex);
        // The thread and process of a local window are known here; for a foreign one both come
        // from the listing.
        if (!isForeignLocked(handle)) {
            Window* window = findOrFailLocked(handle);
            if (!window)
                return 0;
            if (processId)
                *processId = GetCurrentProcessId();
            return window->thread;
        }
    }
    ListedWindow listed;
    if (!findListed(handle, listed)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    if (processId)
        *processId = listed.process;
    return listed.thread;
}

HWND GetDlgItem(HWND parentHandle, int id)
{
    Lock lock(wm().mutex);
    Window* parent = findOrFailLocked(parentHandle);
    if (!parent)
        return nullptr;
    for (Window* child : parent->children) {
        // A child keeps its id in the field that holds the menu of a top-level window. Only direct
        // children are searched, and the highest one wins if an id is used twice.
        if (static_cast<int>(reinterpret_cast<std::intptr_t>(child->menu)) == id)
            return child->handle;
    }
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
}

int GetDlgCtrlID(HWND handle)
{
    Lock lock(wm().mutex);
    Window* window = findOrFailLocked(handle);
    // A top-level window has a menu in that field rather than an id, so it answers 0.
    if (!window || !window->parent)
        return 0;
    return static_cast<int>(reinterpret_cast<std::intptr_t>(window->menu));
}

// --- Longs, text, properties and the menu ---------------------------------------------------------------

LONG GetWindowLong(HWND handle, int index)
{
    Lock lock(wm().mutex);
    Window* window = findOrFailLocked(handle);
    if (!window)
        return 0;
    switch (index) {
    case GWL_WNDPROC:
        return reinterpret_cast<LONG>(window->proc);
    case GWL_HINSTANCE:
        return reinterpret_cast<LONG>(window->instance);
    case GWL_HWNDPARENT:
        return reinterpret_cast<LONG>(window->parent ? window->parent->handle
                                                     : window->owner ? window->owner->handle : nullptr);
    case GWL_ID:
        return reinterpret_cast<LONG>(window->menu);
    case GWL_STYLE:
        return static_cast<LONG>(window->style);
    case GWL_EXSTYLE:
        return static_cast<LONG>(window->exStyle);
    case GWL_USERDATA:
        return window->userData;
    default: {
        // Other indexes address the extra bytes the class reserved; one that extraLong rejects
        // reads as 0.
        LONG value = 0;
        return extraLong(window->extra, index, &value, nullptr) ? value : 0;
    }
    }
}

LONG SetWindowLong(HWND handle, int index, LONG value)
{
    if (index == GWL_STYLE || index == GWL_EXSTYLE) {
        STYLESTRUCT styles {};
        {
            Lock lock(wm().mutex);
            Window* window = findOrFailLocked(handle);
            if (!window)
                return 0;
            styles.styleOld = index == GWL_STYLE ? window->style : window->exStyle;
            styles.styleNew = static_cast<DWORD>(value);
        }
        // The handler gets a pointer to the structure and may change styleNew, and what it leaves
        // there is stored below.
        sendLocal(handle, WM_STYLECHANGING, WPARAM(index), reinterpret_cast<LPARAM>(&styles));
        {
            Lock lock(wm().mutex);
            Window* window = findLocked(handle);
            if (!window)
                return 0;
            DWORD& field = index == GWL_STYLE ? window->style : window->exStyle;
            // Worked out before the field is overwritten. A window made visible through its style
            // alone does not pass through ShowWindow, so its tree is marked for painting here.
            bool shown = index == GWL_STYLE && !(field & WS_VISIBLE) && (styles.styleNew & WS_VISIBLE);
            field = styles.styleNew;
            layoutChangedLocked();
            if (shown)
                markPaintTreeLocked(*window);
        }
        sendLocal(handle, WM_STYLECHANGED, WPARAM(index), reinterpret_cast<LPARAM>(&styles));
        return static_cast<LONG>(styles.styleOld);
    }
    Lock lock(wm().mutex);
    Window* window = findOrFailLocked(handle);
    if (!window)
        return 0;
    // A result of 0 can mean failure or that the old value was 0.
    LONG old = 0;
    switch (index) {
    case GWL_WNDPROC:
        old = reinterpret_cast<LONG>(window->proc);
        // The caller gets the old procedure back and can pass messages on to it through
        // CallWindowProc.
        window->proc = reinterpret_cast<WNDPROC>(value);
        return old;
    case GWL_HINSTANCE:
        old = reinterpret_cast<LONG>(window->instance);
        window->instance = reinterpret_cast<HINSTANCE>(value);
        return old;
    case GWL_ID:
        old = reinterpret_cast<LONG>(window->menu);
        window->menu = reinterpret_cast<HMENU>(value);
        return old;
    case GWL_USERDATA:
        old = window->userData;
        window->userData = value;
        return old;
    case GWL_HWNDPARENT: {
        // For a top-level window this index sets the owner, not the parent; a child is refused, as
        // its place in the tree changes through SetParent.
        if (window->parent) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        old = reinterpret_cast<LONG>(window->owner ? window->owner->handle : nullptr);
        Window* owner = findLocked(reinterpret_cast<HWND>(value));
        // Null, an unknown handle or the window itself clears the owner. A child given as owner
        // stands for its top-level window, as in CreateWindowEx.
        window->owner = owner && owner != window ? topLevelOfLocked(*owner) : nullptr;
        return old;
    }
    default:
        return extraLong(window->extra, index, &old, &value) ? old : 0;
    }
}

LRESULT CallWindowProc(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!proc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return proc(window, message, wParam, lParam);
}

BOOL SetWindowText(HWND handle, LPCSTR text)
{
    {
        Lock lock(wm().mutex);
        if (!findOrFailLocked(handle))
            return FALSE;
    }
    // The text goes through the window's procedure, which may handle or refuse it, and the lock is
    // released before that.
    return sendLocal(handle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int GetWindowText(HWND handle, LPSTR text, int size)
{
    // Cleared first, so the caller has an empty string if the handle turns out to be invalid.
    if (text && size > 0)
        text[0] = '\0';
    bool foreign = false;
    {
        Lock lock(wm().mutex);
        foreign = isForeignLocked(handle);
        if (!foreign && !findOrFailLocked(handle))
            return 0;
    }
    // A window of this process answers by message and can supply its own text; for a foreign one
    // the title in the listing has to do.
    if (!foreign)
        return static_cast<int>(sendLocal(handle, WM_GETTEXT, WPARAM(std::max(size, 0)), reinterpret_cast<LPARAM>(text)));
    ListedWindow listed;
    if (!findListed(handle, listed)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return copyText(listed.title, text, size);
}

int GetWindowTextLength(HWND handle)
{
    bool foreign = false;
    {
        Lock lock(wm().mutex);
        foreign = isForeignLocked(handle);
        if (!foreign && !findOrFailLocked(handle))
            return 0;
    }
    if (!foreign)
        return static_cast<int>(sendLocal(handle, WM_GETTEXTLENGTH, 0, 0));
    ListedWindow listed;
    // A foreign window missing from the listing gives 0 without setting an error here.
    return findListed(handle, listed) ? static_cast<int>(listed.title.size()) : 0;
}

int GetClassName(HWND handle, LPSTR name, int size)
{
    if (name && size > 0)
        name[0] = '\0';
    {
        Lock lock(wm().mutex);
        if (!isForeignLocked(handle)) {
            Window* window = findOrFailLocked(handle);
            return window ? copyText(window->windowClass->name, name, size) : 0;
        }
    }
    ListedWindow listed;
    if (!findListed(handle, listed)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return copyText(listed.className, name, size);
}

BOOL SetProp(HWND handle, LPCSTR name, HANDLE value)
{
    if (!name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Lock lock(wm().mutex);
    Window* window = findOrFailLocked(handle);
    if (!window)
        return FALSE;
    // A second value under the same name replaces the first, so a window has one entry per name.
    if (Property* existing = findProperty(*window, name)) {
        existing->value = value;
        return TRUE;
    }
    // Such a name is an atom packed into the pointer, not a string, and must not be read as one;
    // the number is stored with an empty text.
    if (IS_INTRESOURCE(name))
        window->properties.push_back(Property { std::string(), LOWORD(name), value });
    else
        window->properties.push_back(Property { name, 0, value });
    return TRUE;
}

HANDLE GetProp(HWND handle, LPCSTR name)
{
    Lock lock(wm().mutex);
    Window* window = findOrFailLocked(handle);
    if (!window || !name)
        return nullptr;
    Property* found = findProperty(*window, name);
    return found ? found->value : nullptr;
}

HANDLE RemoveProp(HWND handle, LPCSTR name)
{
    Lock lock(wm().mutex);
    Window* window = findOrFailLocked(handle);
    if (!window || !name)
        return nullptr;
    Property* found = findProperty(*window, name);
    if (!found)
        return nullptr;
    // Read before the erase, which leaves the pointer dangling; the entry's index comes from its
    // distance to the start of the vector.
    HANDLE value = found->value;
    window->properties.erase(window->properties.begin() + (found - window->properties.data()));
    return value;
}

// --- Hooks for the other areas --------------------------------------------------------------------

TwCreateHookSlot twSetCreateHook(TwCreateHookSlot slot)
{
    // The previous slot is returned so a caller can put it back. The slot is per thread and
    // affects only windows created on the calling thread.
    TwCreateHookSlot previous = tCreateHook;
    tCreateHook = slot;
    return previous;
}

void twSetNeedsPaint(HWND handle, bool needsPaint)
{
    Lock lock(wm().mutex);
    Window* window = findLocked(handle);
    if (!window)
        return;
    // The owner is woken only when the flag goes from off to on; setting it again while it is on
    // causes no further wake.
    if (needsPaint && !window->needsPaint)
        wakeOwnerLocked(*window);
    window->needsPaint = needsPaint;
}

bool twNeedsPaint(HWND handle)
{
    Lock lock(wm().mutex);
    Window* window = findLocked(handle);
    return window && window->needsPaint;
}

bool twScreenRects(HWND handle, RECT* windowRect, RECT* clientRect)
{
    Lock lock(wm().mutex);
    Window* window = findOrFailLocked(handle);
    if (!window)
        return false;
    // Either output may be null if the caller does not need it.
    if (windowRect)
        *windowRect = windowRectOnScreenLocked(*window);
    if (clientRect) {
        POINT origin = clientOriginOnScreenLocked(*window);
        *clientRect = RECT { origin.x, origin.y, origin.x + (window->client.right - window->client.left),
                             origin.y + (window->client.bottom - window->client.top) };
    }
    return true;
}

HWND twTopLevelWindowOf(HWND handle)
{
    Lock lock(wm().mutex);
    Window* window = findLocked(handle);
    return window ? topLevelOfLocked(*window)->handle : nullptr;
}

void twNotifyParentsOfButtonDown(HWND handle, UINT message, POINT clientPoint)
{
    struct Step {
        HWND parent;
        POINT point;
    };
    // Points are worked out under the lock and sent after its release, so each parent gets its
    // position as it was at the click.
    std::vector<Step> chain;
    {
        Lock lock(wm().mutex);
        Window* window = findLocked(handle);
        if (!window)
            return;
        POINT onScreen = clientOriginOnScreenLocked(*window);
        onScreen.x += clientPoint.x;
        onScreen.y += clientPoint.y;
        for (Window* at = window; at->parent && !(at->exStyle & WS_EX_NOPARENTNOTIFY); at = at->parent) {
            POINT origin = clientOriginOnScreenLocked(*at->parent);
            // Each parent gets the point in its own client coordinates: a click at 150,160 on the
            // screen is 50,40 for a parent whose client area starts at 100,120.
            chain.push_back(Step { at->parent->handle, POINT { onScreen.x - origin.x, onScreen.y - origin.y } });
        }
    }
    for (const Step& step : chain)
        sendLocal(step.parent, WM_PARENTNOTIFY, message, MAKELONG(step.point.x, step.point.y));
}
