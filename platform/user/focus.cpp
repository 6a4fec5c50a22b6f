// Focus, activation and enabling, and finding windows by point. Each thread
// has its own active and focus window; the foreground thread is the one
// whose active window the user works in. Activation moving to another
// thread, or to or from another application, is told with WM_ACTIVATEAPP.
#include "wm.hpp"

#include <platform/window.hpp>

#include <algorithm>

namespace tw::user {

namespace {

// Looks at the window's own style bits alone; a hidden or disabled ancestor is not noticed here,
// so a search has to test each level on its way down.
bool usable(const Window& window)
{
    return (window.style & WS_VISIBLE) && !(window.style & WS_DISABLED);
}

// The caller has already found that the window holds the point, given in screen coordinates; this
// descends from there and never returns null.
Window* deepestAtLocked(Window& window, POINT point)
{
    // A point on the frame, outside the client area, belongs to the window itself, so no child is
    // tried for it.
    if (!holds(clientRectOnScreenLocked(window), point))
        return &window;
    // Children are listed topmost first, so the first match is the one on top. A hidden or
    // disabled child is passed over, and the point falls to a sibling beneath it or to this
    // window.
    for (Window* child : window.children) {
        if (usable(*child) && holds(windowRectOnScreenLocked(*child), point))
            return deepestAtLocked(*child, point);
    }
    return &window;
}

// The low word says how, the high word whether the window is minimized: WA_ACTIVE for a minimized
// window gives 0x00010001. A null window counts as not minimized.
WPARAM activateParam(WORD how, const Window* window)
{
    return MAKELONG(how, window && (window->style & WS_MINIMIZE) ? 1 : 0);
}

} // namespace

// Works on the calling thread's queue, so it must run on the thread that owns the window. All
// state changes under the lock; the messages go out after it is released, from copies taken
// inside, because handlers may call back into functions that take it. Returns the thread's former
// active window, or null too when the handle is no live window.
HWND activate(HWND handle, WORD how, bool toTop)
{
    Queue& me = currentQueue();
    const DWORD thread = GetCurrentThreadId();
    HWND previous = nullptr;
    WPARAM previousParam = 0;
    WPARAM newParam = 0;
    bool threadChanges = false;
    DWORD previousForeground = 0;
    HWND otherActive = nullptr;
    HWND otherFocus = nullptr;
    WPARAM otherParam = 0;
    std::vector<HWND> leavingWindows;
    std::vector<HWND> arrivingWindows;
    {
        Wm& state = wm();
        Lock lock(state.mutex);
        Window* window = handle ? findLocked(handle) : nullptr;
        if (handle && !window)
            return nullptr;
        previous = me.active;
        // Done before the early return below, so activating the window that is already active
        // still raises it.
        if (window && toTop) {
            placeInZOrderLocked(*window, HWND_TOP);
            publishTopLevelLocked();
        }
        // Activating null never moves the foreground: the thread loses its active window but stays
        // the foreground thread.
        threadChanges = window && state.foregroundThread != thread;
        if (previous == handle && !threadChanges)
            return previous;
        me.active = handle;
        previousParam = activateParam(WA_INACTIVE, findLocked(previous));
        newParam = activateParam(how, window);
        if (threadChanges) {
            previousForeground = state.foregroundThread;
            state.foregroundThread = thread;
            // A former foreground of 0 means that no thread here had it. Then nobody is told of
            // leaving, and the arriving windows get 0 as the other thread.
            if (std::shared_ptr<Queue> other = previousForeground ? queueOfLocked(previousForeground) : nullptr) {
                otherActive = other->active;
                otherFocus = other->focus;
                otherParam = activateParam(WA_INACTIVE, findLocked(otherActive));
                // Cleared before any message is sent, so a handler that asks already finds the
                // other thread without active window or focus.
                other->active = nullptr;
                other->focus = nullptr;
                leavingWindows = topLevelWindowsOfLocked(previousForeground);
            }
            arrivingWindows = topLevelWindowsOfLocked(thread);
        }
    }
    // The two are equal when only the foreground thread changes. The window then skips the
    // deactivation but is still told below that it is active.
    if (previous && previous != handle) {
        sendLocal(previous, WM_NCACTIVATE, FALSE, 0);
        sendLocal(previous, WM_ACTIVATE, previousParam, reinterpret_cast<LPARAM>(handle));
    }
    if (threadChanges) {
        if (otherActive) {
            sendLocal(otherActive, WM_NCACTIVATE, FALSE, 0);
            sendLocal(otherActive, WM_ACTIVATE, otherParam, reinterpret_cast<LPARAM>(handle));
        }
        if (otherFocus)
            sendLocal(otherFocus, WM_KILLFOCUS, reinterpret_cast<WPARAM>(handle), 0);
        for (HWND window : leavingWindows)
            sendLocal(window, WM_ACTIVATEAPP, FALSE, LPARAM(thread));
        for (HWND window : arrivingWindows)
            sendLocal(window, WM_ACTIVATEAPP, TRUE, LPARAM(previousForeground));
    }
    if (handle) {
        sendLocal(handle, WM_NCACTIVATE, TRUE, 0);
        sendLocal(handle, WM_ACTIVATE, newParam, reinterpret_cast<LPARAM>(previous));
    }
    // A focus left behind in a window that is no longer active goes.
    bool focusLeftBehind = false;
    {
        // Both are read afresh, since handlers of the messages above may have moved the focus or
        // activated another window.
        Lock lock(wm().mutex);
        Window* focus = findLocked(me.focus);
        Window* active = findLocked(me.active);
        focusLeftBehind = focus && (!active || (focus != active && !isDescendantLocked(*active, *focus)));
    }
    if (focusLeftBehind)
        SetFocus(nullptr);
    return previous;
}

// Does nothing unless the handle is this thread's active window. Its owner is preferred, then the
// topmost suitable top-level window; if there is none, the thread is left with no active window.
void activateNextAfter(HWND handle)
{
    Queue& me = currentQueue();
    HWND next = nullptr;
    {
        Wm& state = wm();
        Lock lock(state.mutex);
        // The null test matters: a thread without an active window would otherwise match a null
        // handle and activate some window.
        if (me.active != handle || !handle)
            return;
        Window* window = findLocked(handle);
        // Candidates must belong to this thread, because activate() records the result in the
        // caller's own queue.
        auto suitable = [&](const Window* candidate) {
            return candidate && candidate != window && candidate->life == Life::Alive
                && candidate->thread == me.thread && usable(*candidate) && !(candidate->style & WS_MINIMIZE);
        };
        if (window && suitable(window->owner)) {
            next = window->owner->handle;
        } else {
            for (Window* candidate : state.topLevel) {
                if (suitable(candidate)) {
                    next = candidate->handle;
                    break;
                }
            }
        }
    }
    activate(next, WA_ACTIVE, next != nullptr);
}

} // namespace tw::user

using namespace tw::user;

// Checks the window, activates its top-level window if needed, then moves the focus. Messages are
// sent between the locked steps, so each step looks again at what handlers may have changed. A
// null result means either failure or that nothing had the focus.
HWND SetFocus(HWND handle)
{
    Queue& me = currentQueue();
    HWND top = nullptr;
    HWND before = nullptr;  // the answer, whatever activation does on the way
    {
        Lock lock(wm().mutex);
        before = me.focus;
        if (!handle) {
            HWND previous = me.focus;
            me.focus = nullptr;
            lock.unlock();
            if (previous)
                sendLocal(previous, WM_KILLFOCUS, 0, 0);
            return previous;
        }
        Window* window = findOrFailLocked(handle);
        if (!window)
            return nullptr;
        if (window->thread != me.thread) {
            SetLastError(ERROR_ACCESS_DENIED);
            return nullptr;
        }
        if (window->style & WS_DISABLED)
            return nullptr;
        // Returns before the activation step, so setting the focus where it already is does not
        // bring the thread to the foreground.
        if (me.focus == handle)
            return handle;
        top = topLevelOfLocked(*window)->handle;
    }
    bool activeElsewhere = false;
    {
        Lock lock(wm().mutex);
        activeElsewhere = me.active != top || wm().foregroundThread != me.thread;
    }
    if (activeElsewhere)
        activate(top, WA_ACTIVE, true);
    HWND previous = nullptr;
    {
        Lock lock(wm().mutex);
        // Handlers run during activation may have destroyed the window or focused it themselves;
        // either way nothing is left to do.
        if (!findLocked(handle) || me.focus == handle)
            return before;
        // Can differ from the answer. With the focus on A, focusing B in another top-level window
        // makes activate() drop A's focus first: this is then null and B hears of no predecessor,
        // yet the caller still gets A.
        previous = me.focus;
        me.focus = handle;
    }
    if (previous)
        sendLocal(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(handle), 0);
    bool stillFocused = false;
    {
        // The window losing the focus may have moved it on from its WM_KILLFOCUS handler;
        // WM_SETFOCUS is then not sent.
        Lock lock(wm().mutex);
        stillFocused = me.focus == handle;
    }
    if (stillFocused)
        sendLocal(handle, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    return before;
}

HWND GetFocus()
{
    Queue& me = currentQueue();
    Lock lock(wm().mutex);
    return me.focus;
}

HWND SetActiveWindow(HWND handle)
{
    Queue& me = currentQueue();
    HWND top = nullptr;
    if (handle) {
        Lock lock(wm().mutex);
        Window* window = findOrFailLocked(handle);
        if (!window)
            return nullptr;
        if (window->thread != me.thread) {
            SetLastError(ERROR_ACCESS_DENIED);
            return nullptr;
        }
        // A child stands for its top-level window. A null handle leaves this null, which
        // deactivates the thread's active window.
        top = topLevelOfLocked(*window)->handle;
    }
    return activate(top, WA_ACTIVE, top != nullptr);
}

HWND GetActiveWindow()
{
    Queue& me = currentQueue();
    Lock lock(wm().mutex);
    return me.active;
}

BOOL SetForegroundWindow(HWND handle)
{
    DWORD thread = 0;
    HWND top = nullptr;
    {
        Lock lock(wm().mutex);
        Window* window = findOrFailLocked(handle);
        if (!window)
            return FALSE;
        thread = window->thread;
        top = topLevelOfLocked(*window)->handle;
    }
    // The activation has to happen in the owning thread's queue, whichever thread calls.
    runOnThread(thread, [top] {
        activate(top, WA_ACTIVE, true);
        return LRESULT(0);
    });
    // Asks for the outcome afresh, as activate() returns the former active window and not whether
    // it succeeded.
    return GetForegroundWindow() == top;
}

HWND GetForegroundWindow()
{
    Wm& state = wm();
    Lock lock(state.mutex);
    std::shared_ptr<Queue> queue = state.foregroundThread ? queueOfLocked(state.foregroundThread) : nullptr;
    return queue ? queue->active : nullptr;
}

// Returns whether the window was disabled before the call, so FALSE also comes back for an invalid
// handle.
BOOL EnableWindow(HWND handle, BOOL enable)
{
    bool wasDisabled = false;
    bool dropFocus = false;
    bool cancelMode = false;
    {
        Lock lock(wm().mutex);
        Window* window = findOrFailLocked(handle);
        if (!window)
            return FALSE;
        wasDisabled = (window->style & WS_DISABLED) != 0;
        // Nothing changes when the window is already as asked, and no message is sent: disabling a
        // disabled window just returns TRUE.
        if (wasDisabled == !enable)
            return wasDisabled;
        if (enable) {
            window->style &= ~WS_DISABLED;
        } else {
            window->style |= WS_DISABLED;
            std::shared_ptr<Queue> queue = queueOfLocked(window->thread);
            Window* focus = queue ? findLocked(queue->focus) : nullptr;
            // Only for the caller's own thread, because SetFocus(nullptr) below clears the focus
            // of the calling thread. The focus may be in the window or anywhere beneath it.
            dropFocus = window->thread == GetCurrentThreadId() && focus
                && (focus == window || isDescendantLocked(*window, *focus));
            cancelMode = captureWithinLocked(*window);
        }
    }
    // A window disabled while it holds the capture is told to give it up.
    if (cancelMode)
        sendLocal(handle, WM_CANCELMODE, 0, 0);
    if (dropFocus)
        SetFocus(nullptr);
    sendLocal(handle, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

// Tells of the window's own state; a child of a disabled parent can still count as enabled.
BOOL IsWindowEnabled(HWND handle)
{
    Lock lock(wm().mutex);
    Window* window = findOrFailLocked(handle);
    return window && !(window->style & WS_DISABLED);
}

HWND WindowFromPoint(POINT point)
{
    Lock lock(wm().mutex);
    for (Window* window : wm().topLevel) {
        if (window->life == Life::Alive && usable(*window) && holds(windowRectOnScreenLocked(*window), point))
            return deepestAtLocked(*window, point)->handle;
    }
    return nullptr;
}

// Looks at direct children only and, unlike WindowFromPoint, also finds hidden and disabled ones.
// The point is in the parent's client coordinates; outside the client area the answer is null.
HWND ChildWindowFromPoint(HWND parentHandle, POINT point)
{
    Lock lock(wm().mutex);
    Window* parent = findOrFailLocked(parentHandle);
    if (!parent)
        return nullptr;
    RECT client { 0, 0, parent->client.right - parent->client.left, parent->client.bottom - parent->client.top };
    if (!holds(client, point))
        return nullptr;
    POINT origin = clientOriginOnScreenLocked(*parent);
    // Children are compared on the screen: with the client origin at (100, 50), the point (10, 5)
    // becomes (110, 55).
    POINT onScreen { origin.x + point.x, origin.y + point.y };
    for (Window* child : parent->children) {
        if (holds(windowRectOnScreenLocked(*child), onScreen))
            return child->handle;
    }
    return parentHandle;
}

// The foreground goes to no thread of this process. The messages carry 0 where another window or
// thread would be named.
void twActivateOtherApplication()
{
    HWND active = nullptr;
    HWND focus = nullptr;
    WPARAM param = 0;
    std::vector<HWND> windows;
    {
        Wm& state = wm();
        Lock lock(state.mutex);
        std::shared_ptr<Queue> queue = state.foregroundThread ? queueOfLocked(state.foregroundThread) : nullptr;
        if (queue) {
            active = queue->active;
            focus = queue->focus;
            param = activateParam(WA_INACTIVE, findLocked(active));
            queue->active = nullptr;
            queue->focus = nullptr;
            windows = topLevelWindowsOfLocked(state.foregroundThread);
        }
        // With 0 here, the next activation of a window by any thread counts as a change of thread,
        // so WM_ACTIVATEAPP is sent again even if that thread had the foreground before.
        state.foregroundThread = 0;
    }
    if (active) {
        sendLocal(active, WM_NCACTIVATE, FALSE, 0);
        sendLocal(active, WM_ACTIVATE, param, 0);
    }
    if (focus)
        sendLocal(focus, WM_KILLFOCUS, 0, 0);
    for (HWND window : windows)
        sendLocal(window, WM_ACTIVATEAPP, FALSE, 0);
}
