// Placement: the default non-client layout, SetWindowPos and its batches,
// showing, hiding, maximising, minimising and restoring, window placement
// records, and the conversions between coordinate spaces.
#include "wm.hpp"

#include "../gdi/surfaces.hpp"

#include <platform/window.hpp>

#include <algorithm>

namespace tw::user {

namespace {

enum class SizeState { Normal, Maximized, Minimized };

// Minimised is tested first, so a window carrying both style bits counts as minimised.
SizeState stateOf(const Window& window)
{
    if (window.style & WS_MINIMIZE)
        return SizeState::Minimized;
    if (window.style & WS_MAXIMIZE)
        return SizeState::Maximized;
    return SizeState::Normal;
}

LONG width(const RECT& rect)
{
    return rect.right - rect.left;
}

LONG height(const RECT& rect)
{
    return rect.bottom - rect.top;
}

// One window's passage through applyPlacements. Each pass fills in fields that the later passes
// read, so the old rectangles outlive the moment the window itself is overwritten. `known` stays
// false until the window is found in the measuring pass, and goes back to false if it has vanished
// by the time of the commit; the later passes skip such entries.
struct Placing {
    WINDOWPOS pos;
    bool known { false };
    bool wasVisible { false };
    bool wasActive { false };
    RECT oldRect {};
    RECT oldClient {};
    RECT newRect {};
    RECT newClient {};
};

// A position stored by an earlier SetWindowPlacement wins. Otherwise the window sits in the bottom
// left corner of its parent's client area, or of the screen: with a parent 600 high and a
// minimised height of 30, that is (0, 570).
POINT minimizedPlaceLocked(const Window& window)
{
    if (window.minPositionSet)
        return window.minPosition;
    LONG parentHeight = window.parent ? height(window.parent->client) : GetSystemMetrics(SM_CYSCREEN);
    return POINT { 0, parentHeight - GetSystemMetrics(SM_CYMINIMIZED) };
}

// Active here means active in the queue of the window's own thread, which may not be the calling
// thread. A thread without a queue has no active window.
bool isActiveLocked(const Window& window)
{
    std::shared_ptr<Queue> queue = queueOfLocked(window.thread);
    return queue && queue->active == window.handle;
}

// Position among the siblings, or among the top-level windows when there is no parent. A window
// missing from the list yields the list's size. The result is only good for comparison while the
// lock is held.
std::size_t zIndexLocked(const Window& window)
{
    const std::vector<Window*>& siblings = window.parent ? window.parent->children : wm().topLevel;
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), &window) - siblings.begin());
}

// True when the focus of the window's own thread is on the window itself or on one of its
// descendants.
bool focusInsideLocked(const Window& window)
{
    std::shared_ptr<Queue> queue = queueOfLocked(window.thread);
    Window* focus = queue ? findLocked(queue->focus) : nullptr;
    return focus && (focus == &window || isDescendantLocked(window, *focus));
}

} // namespace

// The styles are tried from the strongest to the weakest and the first match decides, so the
// widths do not add up. A captioned window without WS_THICKFRAME gets the dialog frame, because
// WS_CAPTION contains the WS_DLGFRAME bit. The horizontal metric serves for all four sides.
int frameThickness(DWORD style, DWORD exStyle)
{
    if (style & WS_THICKFRAME)
        return GetSystemMetrics(SM_CXFRAME);
    if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
        return GetSystemMetrics(SM_CXDLGFRAME);
    if (style & WS_BORDER)
        return GetSystemMetrics(SM_CXBORDER);
    return 0;
}

// Adds up what the non-client parts take from each side of the window. With a frame of 4, a client
// edge of 2 and a caption of 20, the left, right and bottom insets are 6 and the top one is 26.
// `scrollBars` lets a caller leave the bars out even when the style asks for them.
Insets nonClientInsets(DWORD style, DWORD exStyle, bool menu, bool scrollBars)
{
    int edge = frameThickness(style, exStyle);
    if (exStyle & WS_EX_STATICEDGE)
        edge += GetSystemMetrics(SM_CXBORDER);
    if (exStyle & WS_EX_CLIENTEDGE)
        edge += GetSystemMetrics(SM_CXEDGE);
    Insets insets { edge, edge, edge, edge };
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so the whole mask must match; a plain
    // non-zero test would give every bordered window a caption.
    if ((style & WS_CAPTION) == WS_CAPTION)
        insets.top += GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
    if (menu)
        insets.top += GetSystemMetrics(SM_CYMENU);
    if (scrollBars && (style & WS_VSCROLL))
        insets.right += GetSystemMetrics(SM_CXVSCROLL);
    if (scrollBars && (style & WS_HSCROLL))
        insets.bottom += GetSystemMetrics(SM_CYHSCROLL);
    return insets;
}

// An overlapped window has no style bit of its own (WS_OVERLAPPED is zero), so it is recognised by
// the absence of both WS_POPUP and WS_CHILD.
bool canBeSized(DWORD style)
{
    return (style & WS_THICKFRAME) || !(style & (WS_POPUP | WS_CHILD));
}

// Starting values for WM_GETMINMAXINFO. The maximised size exceeds the area by a frame on every
// side, and the default position is shifted back by one frame, so the frame falls outside the
// visible area. For a 1024 by 768 screen and a frame of 4, that is 1032 by 776 at (-4, -4). A
// stored maximised position replaces the position but not the size.
MINMAXINFO defaultMinMaxInfoLocked(const Window& window)
{
    int frame = frameThickness(window.style, window.exStyle);
    LONG areaWidth = window.parent ? width(window.parent->client) : GetSystemMetrics(SM_CXSCREEN);
    LONG areaHeight = window.parent ? height(window.parent->client) : GetSystemMetrics(SM_CYSCREEN);
    MINMAXINFO info {};
    info.ptMaxSize = POINT { areaWidth + 2 * frame, areaHeight + 2 * frame };
    info.ptMaxPosition = window.maxPositionSet ? window.maxPosition : POINT { -frame, -frame };
    info.ptMinTrackSize = POINT { GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK) };
    info.ptMaxTrackSize = POINT { GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK) };
    return info;
}

// Carries out a whole batch in passes: ask, measure, commit, activate, notify, present. Each pass
// covers all entries before the next begins, so by the time a window is told of its change the
// others in the batch already have their new rectangles. Messages go out with the lock released,
// and a window can disappear meanwhile; hence every pass that needs the window looks it up again
// by handle instead of keeping a pointer. Callers must not hold the lock, and vanished windows are
// skipped without failing the batch.
BOOL applyPlacements(std::vector<WINDOWPOS> batch)
{
    std::vector<Placing> entries;
    for (const WINDOWPOS& requested : batch) {
        Placing entry;
        entry.pos = requested;
        {
            Lock lock(wm().mutex);
            Window* window = findLocked(requested.hwnd);
            if (!window)
                continue;
            entry.wasVisible = (window->style & WS_VISIBLE) != 0;
            // Drops a show request for a window already visible, and a hide request for one
            // already hidden, so the later passes see these flags only for a real change.
            if (entry.wasVisible)
                entry.pos.flags &= ~SWP_SHOWWINDOW;
            else
                entry.pos.flags &= ~SWP_HIDEWINDOW;
            // Placing a top-level window after itself means leaving the order alone. SetWindowPos
            // refuses such a call beforehand, but DeferWindowPos lets it into a batch.
            if (!window->parent && (entry.pos.flags & SWP_NOZORDER) == 0 && entry.pos.hwndInsertAfter == requested.hwnd)
                entry.pos.flags |= SWP_NOZORDER;
        }
        // The handler receives a pointer to this entry's own WINDOWPOS, so whatever it changes is
        // what the later passes apply. The entry must therefore be stored only after the message
        // returns.
        if (!(entry.pos.flags & SWP_NOSENDCHANGING))
            sendLocal(entry.pos.hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&entry.pos));
        entries.push_back(entry);
    }

    for (Placing& entry : entries) {
        bool calculate = false;
        {
            Lock lock(wm().mutex);
            Window* window = findLocked(entry.pos.hwnd);
            if (!window)
                continue;
            entry.known = true;
            entry.oldRect = window->rect;
            entry.oldClient = window->client;
            entry.newRect = window->rect;
            // Moving keeps the current size; the size step below then works from the new left and
            // top, so either flag can be given without the other.
            if (!(entry.pos.flags & SWP_NOMOVE)) {
                entry.newRect = RECT { entry.pos.x, entry.pos.y, entry.pos.x + width(window->rect),
                                       entry.pos.y + height(window->rect) };
            }
            if (!(entry.pos.flags & SWP_NOSIZE)) {
                // Negative sizes become zero, so right and bottom never lie before left and top.
                entry.newRect.right = entry.newRect.left + std::max(entry.pos.cx, 0);
                entry.newRect.bottom = entry.newRect.top + std::max(entry.pos.cy, 0);
            }
            bool moved = entry.newRect.left != entry.oldRect.left || entry.newRect.top != entry.oldRect.top;
            bool sized = width(entry.newRect) != width(entry.oldRect) || height(entry.newRect) != height(entry.oldRect);
            // SWP_FRAMECHANGED forces a new client calculation even when the rectangle stays the
            // same, as after a style change. Otherwise the old client rectangle is kept and no
            // message is sent.
            calculate = moved || sized || (entry.pos.flags & SWP_FRAMECHANGED);
            entry.newClient = entry.oldClient;
        }
        if (calculate) {
            // On entry the three rectangles are the proposed window, the old window and the old
            // client area. The handler replaces the first with the new client rectangle, which is
            // read back below.
            NCCALCSIZE_PARAMS params { { entry.newRect, entry.oldRect, entry.oldClient }, &entry.pos };
            sendLocal(entry.pos.hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
            entry.newClient = params.rgrc[0];
        }
    }

    for (Placing& entry : entries) {
        if (!entry.known)
            continue;
        Lock lock(wm().mutex);
        Window* window = findLocked(entry.pos.hwnd);
        if (!window) {
            entry.known = false;
            continue;
        }
        window->rect = entry.newRect;
        window->client = entry.newClient;
        // Only a window in its normal state updates the rectangle that restoring returns to.
        // showWindowAs sets the maximised or minimised style before it calls here, which keeps
        // that rectangle from being overwritten.
        if (stateOf(*window) == SizeState::Normal)
            window->normalRect = entry.newRect;
        bool zOrderChanged = false;
        if (!(entry.pos.flags & SWP_NOZORDER)) {
            // Compares the position before and after, since a request to reorder may leave the
            // window where it was; repainting is told of actual changes only.
            std::size_t before = zIndexLocked(*window);
            placeInZOrderLocked(*window, entry.pos.hwndInsertAfter);
            zOrderChanged = zIndexLocked(*window) != before;
        }
        if (entry.pos.flags & SWP_SHOWWINDOW) {
            window->style |= WS_VISIBLE;
            markPaintTreeLocked(*window);
        }
        if (entry.pos.flags & SWP_HIDEWINDOW)
            window->style &= ~WS_VISIBLE;
        repaintAfterPlacementLocked(*window, entry.oldRect, entry.oldClient, entry.wasVisible, entry.pos.flags,
                                    zOrderChanged);
        layoutChangedLocked();
        entry.wasActive = isActiveLocked(*window);
        // Publishes when a top-level window is shown, hidden or possibly reordered. The mask
        // equals SWP_NOZORDER only if none of the three applies: a plain move with SWP_NOZORDER
        // skips this, while the same move with SWP_SHOWWINDOW does not.
        if (!window->parent && (entry.pos.flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_NOZORDER)) != SWP_NOZORDER)
            publishTopLevelLocked();
    }

    for (Placing& entry : entries) {
        if (!entry.known)
            continue;
        bool activateIt = false;
        {
            Lock lock(wm().mutex);
            Window* window = findLocked(entry.pos.hwnd);
            if (!window)
                continue;
            // Activation is limited to visible top-level windows that belong to the calling
            // thread.
            activateIt = !(entry.pos.flags & SWP_NOACTIVATE) && !window->parent && (window->style & WS_VISIBLE)
                && window->thread == GetCurrentThreadId();
        }
        // A window being hidden is never activated; if it was the active one, activation passes on
        // to another window.
        if (entry.pos.flags & SWP_HIDEWINDOW) {
            if (entry.wasActive)
                activateNextAfter(entry.pos.hwnd);
        } else if (activateIt) {
            activate(entry.pos.hwnd, WA_ACTIVE, (entry.pos.flags & SWP_NOZORDER) != 0);
        }
    }

    for (Placing& entry : entries) {
        if (!entry.known)
            continue;
        // Reports the resulting geometry, not the request: with SWP_NOMOVE or SWP_NOSIZE the
        // requested values may be meaningless. The two client flags tell the handler that the
        // client size or position did not change.
        WINDOWPOS changed = entry.pos;
        changed.x = entry.newRect.left;
        changed.y = entry.newRect.top;
        changed.cx = width(entry.newRect);
        changed.cy = height(entry.newRect);
        if (width(entry.newClient) == width(entry.oldClient) && height(entry.newClient) == height(entry.oldClient))
            changed.flags |= SWP_NOCLIENTSIZE;
        if (entry.newClient.left == entry.oldClient.left && entry.newClient.top == entry.oldClient.top)
            changed.flags |= SWP_NOCLIENTMOVE;
        sendLocal(entry.pos.hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&changed));
    }
    // Presenting comes last, after every window has handled its change message.
    for (const Placing& entry : entries) {
        if (entry.known)
            tw::gdi::presentWindow(entry.pos.hwnd);
    }
    return TRUE;
}

// Turns a show command into a target size state, a visibility and an activation choice, then has
// applyPlacements do the work. Returns whether the window was visible before, so FALSE does not by
// itself mean failure. With `changeVisibility` false the visibility is left as it is and the
// window is not activated by the command.
BOOL showWindowAs(HWND handle, int command, bool changeVisibility)
{
    SizeState current = SizeState::Normal;
    bool wasVisible = false;
    bool child = false;
    bool restoreToMaximized = false;
    {
        Lock lock(wm().mutex);
        Window* window = findOrFailLocked(handle);
        if (!window)
            return FALSE;
        current = stateOf(*window);
        wasVisible = (window->style & WS_VISIBLE) != 0;
        child = window->parent != nullptr;
        restoreToMaximized = window->restoreToMaximized;
    }
    // Commands that leave `target` alone, such as SW_HIDE, SW_SHOW and SW_SHOWNA, keep the current
    // size state, and the size state section below is skipped for them.
    SizeState target = current;
    bool activates = false;
    bool show = true;
    switch (command) {
    case SW_HIDE:
        show = false;
        break;
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
        target = SizeState::Normal;
        activates = true;
        break;
    case SW_RESTORE:
        // A window minimised while maximised returns to maximised first; a second SW_RESTORE then
        // makes it normal. SW_SHOWNORMAL goes straight to normal.
        target = current == SizeState::Minimized && restoreToMaximized ? SizeState::Maximized : SizeState::Normal;
        activates = true;
        break;
    case SW_SHOWNOACTIVATE:
        target = SizeState::Normal;
        break;
    case SW_SHOWMINIMIZED:
        target = SizeState::Minimized;
        activates = true;
        break;
    case SW_SHOWMAXIMIZED:
        target = SizeState::Maximized;
        activates = true;
        break;
    case SW_MINIMIZE:
    case SW_FORCEMINIMIZE:
    case SW_SHOWMINNOACTIVE:
        target = SizeState::Minimized;
        break;
    case SW_SHOW:
        activates = true;
        break;
    case SW_SHOWNA:
        break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!changeVisibility) {
        show = wasVisible;
        activates = false;
    }
    if (!show && !wasVisible)
        return FALSE;

    if (show != wasVisible)
        sendLocal(handle, WM_SHOWWINDOW, show, 0);
    // Owned popups follow their owner: they are told to return when it leaves the minimised state
    // and to close when it enters it. This happens before the owner's own rectangle changes.
    if (current == SizeState::Minimized && target != current)
        ShowOwnedPopups(handle, TRUE);
    if (target == SizeState::Minimized && current != target)
        ShowOwnedPopups(handle, FALSE);

    UINT flags = SWP_NOZORDER | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
    // Child windows are never activated, whatever the command.
    if (!activates || child)
        flags |= SWP_NOACTIVATE;
    // The position used when the size state stays the same: it affects visibility and activation
    // only. HWND_TOP has no effect because SWP_NOZORDER is set.
    WINDOWPOS pos { handle, HWND_TOP, 0, 0, 0, 0, flags | SWP_NOMOVE | SWP_NOSIZE };
    if (target != current) {
        MINMAXINFO limits {};
        if (target == SizeState::Maximized) {
            {
                Lock lock(wm().mutex);
                Window* window = findLocked(handle);
                if (!window)
                    return FALSE;
                limits = defaultMinMaxInfoLocked(*window);
            }
            // The window may change the proposed limits. Only the maximised size and position are
            // read afterwards; the tracking sizes play no part here. The lock is free during the
            // message, hence the second lookup below.
            sendLocal(handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        }
        Lock lock(wm().mutex);
        Window* window = findLocked(handle);
        if (!window)
            return FALSE;
        RECT rect {};
        if (target == SizeState::Maximized) {
            rect = RECT { limits.ptMaxPosition.x, limits.ptMaxPosition.y, limits.ptMaxPosition.x + limits.ptMaxSize.x,
                          limits.ptMaxPosition.y + limits.ptMaxSize.y };
            // The style must change before applyPlacements runs, because that function decides by
            // the style whether to overwrite the normal rectangle.
            window->style = (window->style & ~WS_MINIMIZE) | WS_MAXIMIZE;
            window->restoreToMaximized = false;
        } else if (target == SizeState::Minimized) {
            POINT at = minimizedPlaceLocked(*window);
            window->minPosition = at;
            // Remembers whether the window was maximised, for a later SW_RESTORE and for the flag
            // GetWindowPlacement reports.
            window->restoreToMaximized = current == SizeState::Maximized;
            rect = RECT { at.x, at.y, at.x + GetSystemMetrics(SM_CXMINIMIZED), at.y + GetSystemMetrics(SM_CYMINIMIZED) };
            window->style = (window->style & ~WS_MAXIMIZE) | WS_MINIMIZE;
        } else {
            rect = window->normalRect;
            window->style &= ~(WS_MAXIMIZE | WS_MINIMIZE);
            window->restoreToMaximized = false;
        }
        // SWP_FRAMECHANGED makes the client area be calculated again even if the new rectangle
        // happens to equal the old one.
        pos = WINDOWPOS { handle, HWND_TOP, rect.left, rect.top, width(rect), height(rect), flags | SWP_FRAMECHANGED };
    }
    // Sampled before the placement, which can itself move the activation and would hide the
    // answer.
    bool wasActive = false;
    {
        Lock lock(wm().mutex);
        Window* window = findLocked(handle);
        wasActive = window && isActiveLocked(*window);
    }
    applyPlacements({ pos });
    if (target == SizeState::Minimized && current != target) {
        bool focusInside = false;
        {
            Lock lock(wm().mutex);
            Window* window = findLocked(handle);
            // Takes the focus away from a window that has just been minimised, or from a
            // descendant of it, but only when it belongs to the calling thread.
            focusInside = window && window->thread == GetCurrentThreadId() && focusInsideLocked(*window);
        }
        if (focusInside)
            SetFocus(nullptr);
        // Only these two commands hand activation to the next window. SW_SHOWMINNOACTIVE also
        // minimises without activating but leaves the activation where it is.
        if (wasActive && (command == SW_MINIMIZE || command == SW_FORCEMINIMIZE))
            activateNextAfter(handle);
    }
    return wasVisible ? TRUE : FALSE;
}

} // namespace tw::user

using namespace tw::user;

// A batch of one. The checks run under the lock, which is released before applyPlacements starts
// to send messages.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    {
        Lock lock(wm().mutex);
        if (!findOrFailLocked(window))
            return FALSE;
        if (!(flags & SWP_NOZORDER) && insertAfter == window) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
    }
    return applyPlacements({ WINDOWPOS { window, insertAfter, x, y, cx, cy, flags } });
}

// Changes neither the z order nor the activation; `repaint` FALSE becomes SWP_NOREDRAW.
BOOL MoveWindow(HWND window, int x, int y, int cx, int cy, BOOL repaint)
{
    return SetWindowPos(window, nullptr, x, y, cx, cy,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : SWP_NOREDRAW));
}

// The count only reserves room; a batch may grow past it, and zero is accepted. The returned
// handle is the batch's number in the table, not a pointer.
HDWP BeginDeferWindowPos(int count)
{
    if (count < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    Wm& state = wm();
    Lock lock(state.mutex);
    std::uintptr_t id = state.nextBatch++;
    state.batches[id].entries.reserve(std::size_t(count));
    return reinterpret_cast<HDWP>(id);
}

// Adds one window to a batch, whose windows must all share a parent; the first entry sets it. A
// failure over the window or its parent discards the entire batch, so the handle is dead
// afterwards and nothing collected so far is applied.
HDWP DeferWindowPos(HDWP batch, HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    Wm& state = wm();
    Lock lock(state.mutex);
    auto found = state.batches.find(reinterpret_cast<std::uintptr_t>(batch));
    if (found == state.batches.end()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    Window* target = findOrFailLocked(window);
    bool sameParent = target;
    if (target && !found->second.entries.empty()) {
        Window* first = findLocked(found->second.entries.front().hwnd);
        sameParent = first && first->parent == target->parent;
    }
    if (!target || !sameParent) {
        // When the window was not found, findOrFailLocked has already set the error, so it is not
        // overwritten.
        if (target)
            SetLastError(ERROR_INVALID_PARAMETER);
        state.batches.erase(found);
        return nullptr;
    }
    WINDOWPOS entry { window, insertAfter, x, y, cx, cy, flags };
    auto& entries = found->second.entries;
    // A window appears at most once in a batch. Deferring it again replaces its earlier request
    // completely but keeps its original place in the sequence.
    auto existing = std::find_if(entries.begin(), entries.end(), [&](const WINDOWPOS& e) { return e.hwnd == window; });
    if (existing != entries.end())
        *existing = entry;
    else
        entries.push_back(entry);
    return batch;
}

BOOL EndDeferWindowPos(HDWP batch)
{
    std::vector<WINDOWPOS> entries;
    {
        Wm& state = wm();
        Lock lock(state.mutex);
        auto found = state.batches.find(reinterpret_cast<std::uintptr_t>(batch));
        if (found == state.batches.end()) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        // The entries are moved out and the batch erased before anything is applied, so the handle
        // is no longer valid while the messages are being sent, and the lock is free by then.
        entries = std::move(found->second.entries);
        state.batches.erase(found);
    }
    return applyPlacements(std::move(entries));
}

BOOL ShowWindow(HWND window, int command)
{
    return showWindowAs(window, command, true);
}

// Sends WM_SHOWWINDOW to the popups of an owner; it changes no visibility itself. When showing,
// only hidden popups marked as hidden by their owner are told, so one the program hid itself stays
// hidden. The handles are gathered first because the messages are sent without the lock.
BOOL ShowOwnedPopups(HWND ownerHandle, BOOL show)
{
    std::vector<HWND> popups;
    {
        Lock lock(wm().mutex);
        Window* owner = findOrFailLocked(ownerHandle);
        if (!owner)
            return FALSE;
        for (Window* window : wm().topLevel) {
            if (window->owner != owner || !(window->style & WS_POPUP))
                continue;
            bool visible = (window->style & WS_VISIBLE) != 0;
            if ((show && !visible && window->hiddenByOwner) || (!show && visible))
                popups.push_back(window->handle);
        }
    }
    for (HWND popup : popups)
        sendLocal(popup, WM_SHOWWINDOW, show, show ? SW_PARENTOPENING : SW_PARENTCLOSING);
    return TRUE;
}

// Visible means that the window and all its ancestors have WS_VISIBLE: a child with the bit set
// inside a hidden parent gives FALSE. A handle that is not found gives FALSE too.
BOOL IsWindowVisible(HWND handle)
{
    if (handle == desktopHandle())
        return TRUE;
    Lock lock(wm().mutex);
    for (Window* window = findLocked(handle); window; window = window->parent) {
        if (!(window->style & WS_VISIBLE))
            return FALSE;
        if (!window->parent)
            return TRUE;
    }
    return FALSE;
}

BOOL IsIconic(HWND handle)
{
    Lock lock(wm().mutex);
    Window* window = findLocked(handle);
    return window && (window->style & WS_MINIMIZE);
}

BOOL IsZoomed(HWND handle)
{
    Lock lock(wm().mutex);
    Window* window = findLocked(handle);
    return window && (window->style & WS_MAXIMIZE);
}

// Reports the state from the style bits. The normal rectangle is the live one for a normal window
// and the remembered one otherwise. A maximised position that was never set is reported as (-1,
// -1), which SetWindowPlacement takes as leave unchanged, so a record can be read and written
// back.
BOOL GetWindowPlacement(HWND handle, WINDOWPLACEMENT* placement)
{
    if (!placement) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Lock lock(wm().mutex);
    Window* window = findOrFailLocked(handle);
    if (!window)
        return FALSE;
    SizeState state = stateOf(*window);
    placement->length = sizeof(WINDOWPLACEMENT);
    placement->flags = (state == SizeState::Minimized && window->restoreToMaximized) ? WPF_RESTORETOMAXIMIZED : 0;
    placement->showCmd = state == SizeState::Minimized ? SW_SHOWMINIMIZED
        : state == SizeState::Maximized                ? SW_SHOWMAXIMIZED
                                                       : SW_SHOWNORMAL;
    placement->ptMinPosition = window->minPosition;
    placement->ptMaxPosition = window->maxPositionSet ? window->maxPosition : POINT { -1, -1 };
    placement->rcNormalPosition = state == SizeState::Normal ? window->rect : window->normalRect;
    return TRUE;
}

// Stores the record in the window first and then applies it through SetWindowPos and ShowWindow,
// with the lock released. `length` must be filled in by the caller and match exactly.
BOOL SetWindowPlacement(HWND handle, const WINDOWPLACEMENT* placement)
{
    if (!placement || placement->length != sizeof(WINDOWPLACEMENT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    bool normal = false;
    {
        Lock lock(wm().mutex);
        Window* window = findOrFailLocked(handle);
        if (!window)
            return FALSE;
        window->normalRect = placement->rcNormalPosition;
        if (placement->flags & WPF_SETMINPOSITION) {
            window->minPositionSet = true;
            window->minPosition = placement->ptMinPosition;
        }
        // Only the pair (-1, -1) means no position; (-1, 0) is stored as a real one.
        if (placement->ptMaxPosition.x != -1 || placement->ptMaxPosition.y != -1) {
            window->maxPositionSet = true;
            window->maxPosition = placement->ptMaxPosition;
        }
        // The flag matters only to a window that is minimised already. One that ShowWindow
        // minimises below gets its value from the state it had before.
        if (window->style & WS_MINIMIZE)
            window->restoreToMaximized = (placement->flags & WPF_RESTORETOMAXIMIZED) != 0;
        normal = stateOf(*window) == SizeState::Normal;
    }
    const RECT& rect = placement->rcNormalPosition;
    // A window already normal must be moved here, because SW_SHOWNORMAL would find no change of
    // state and leave its rectangle alone. A maximised or minimised window picks up the stored
    // rectangle when it is next restored.
    if (normal)
        SetWindowPos(handle, nullptr, rect.left, rect.top, width(rect), height(rect), SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(handle, static_cast<int>(placement->showCmd));
    // The messages sent above may have led to the window being destroyed, so the result says
    // whether it still exists.
    return IsWindow(handle);
}

BOOL GetWindowRect(HWND handle, RECT* rect)
{
    if (handle == desktopHandle() && rect) {
        *rect = RECT { 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) };
        return TRUE;
    }
    Lock lock(wm().mutex);
    Window* window = findOrFailLocked(handle);
    // A missing window keeps the error set by the lookup; the parameter error is for a live window
    // with a null rectangle.
    if (!window || !rect) {
        if (window)
            SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *rect = windowRectOnScreenLocked(*window);
    return TRUE;
}

// Client coordinates start at the window's own client corner, so left and top are zero and only
// the size is taken from the stored rectangle.
BOOL GetClientRect(HWND handle, RECT* rect)
{
    if (handle == desktopHandle() && rect) {
        *rect = RECT { 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) };
        return TRUE;
    }
    Lock lock(wm().mutex);
    Window* window = findOrFailLocked(handle);
    if (!window || !rect) {
        if (window)
            SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *rect = RECT { 0, 0, width(window->client), height(window->client) };
    return TRUE;
}

namespace {

// The offset from one window's client coordinates to another's (null: the
// screen); false with the error set for a window that is not live.
bool offsetBetween(HWND from, HWND to, POINT& offset)
{
    Lock lock(wm().mutex);
    POINT origins[2] = { { 0, 0 }, { 0, 0 } };
    HWND handles[2] = { from, to };
    for (int i = 0; i < 2; ++i) {
        // The desktop's client coordinates are the screen's.
        if (!handles[i] || handles[i] == desktopHandle())
            continue;
        Window* window = findOrFailLocked(handles[i]);
        if (!window)
            return false;
        origins[i] = clientOriginOnScreenLocked(*window);
    }
    // Adding this to a point in `from` coordinates gives the same place in `to` coordinates. With
    // origins (100, 50) and (30, 20) the offset is (70, 30), so (5, 5) becomes (75, 35).
    offset = POINT { origins[0].x - origins[1].x, origins[0].y - origins[1].y };
    return true;
}

// Shared by ClientToScreen and ScreenToClient, which pass null for the screen side. Both handles
// null therefore means the caller gave no window, and that is an error here, whereas
// MapWindowPoints accepts it as screen to screen.
BOOL mapOne(HWND from, HWND to, POINT* point)
{
    POINT offset {};
    if (!from && !to) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (!point) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!offsetBetween(from, to, offset))
        return FALSE;
    point->x += offset.x;
    point->y += offset.y;
    return TRUE;
}

} // namespace

// Moves each point by the same offset and returns that offset, x in the low word and y in the high
// word, each cut to 16 bits. Zero is returned on failure but also when both origins coincide, so
// it does not prove an error. With null `points` only the offset is calculated.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count)
{
    POINT offset {};
    if (!offsetBetween(from, to, offset))
        return 0;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += offset.x;
        points[i].y += offset.y;
    }
    return MAKELONG(offset.x, offset.y);
}

BOOL ClientToScreen(HWND window, POINT* point)
{
    return mapOne(window, nullptr, point);
}

BOOL ScreenToClient(HWND window, POINT* point)
{
    return mapOne(nullptr, window, point);
}

// Grows a wanted client rectangle to the window rectangle around it. With insets of 6 on three
// sides and 26 on top, (0, 0, 200, 100) becomes (-6, -26, 206, 106). Scroll bars are left out even
// if the style has them, so a caller must add their room itself.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle)
{
    if (!rect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Insets insets = nonClientInsets(style, exStyle, menu != FALSE, false);
    rect->left -= insets.left;
    rect->top -= insets.top;
    rect->right += insets.right;
    rect->bottom += insets.bottom;
    return TRUE;
}

BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu)
{
    return AdjustWindowRectEx(rect, style, menu, 0);
}
