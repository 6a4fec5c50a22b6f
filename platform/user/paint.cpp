// Painting: the update region of each window and what adds to it, the
// painting messages in their order (WM_NCPAINT, then WM_ERASEBKGND, inside
// the handling of WM_PAINT), BeginPaint and EndPaint, painting at once, the
// default handling of the painting messages, and scrolling. The update
// regions are the window manager's state, under its lock; contexts and
// pixels are the GDI's, reached without that lock.
#include "wm.hpp"

#include "../gdi/surfaces.hpp"

#include <platform/window.hpp>

#include <algorithm>
#include <optional>

namespace tw::user {

namespace {

using tw::gdi::Region;

// Records what each window still has to paint and turns it into messages. The redraw calls end in
// redrawLocked, which changes the update region and the erase and frame flags, and hands the area
// on to children in their own coordinates. From these follows needsPaint, which wakes the owner
// when it becomes true. Painting first takes the waiting state out with waitingOf and sends
// messages after the lock is released, so that handlers can call back and invalidate anew.
// Functions named Locked expect the caller to hold the window manager's mutex.
RECT clientArea(const Window& window)
{
    return RECT { 0, 0, window.client.right - window.client.left, window.client.bottom - window.client.top };
}

// The window's rectangle in its client coordinates.
RECT windowArea(const Window& window)
{
    // The frame gets negative coordinates at the left and top: a window at {10, 10, 110, 90} with
    // its client area at {14, 33, 106, 86} gives {-4, -23, 96, 57}.
    LONG dx = window.client.left;
    LONG dy = window.client.top;
    return RECT { window.rect.left - dx, window.rect.top - dy, window.rect.right - dx, window.rect.bottom - dy };
}

bool hasFrame(const Window& window)
{
    const RECT& w = window.rect;
    const RECT& c = window.client;
    return w.left != c.left || w.top != c.top || w.right != c.right || w.bottom != c.bottom;
}

// To be called after a change to the update region or frameNeeded. The owner is woken only when
// the flag goes from false to true, so further invalidations of a waiting window cost no wake-up.
void refreshPaintFlagLocked(Window& window)
{
    bool needs = window.frameNeeded || !window.update.empty();
    if (needs && !window.needsPaint)
        wakeOwnerLocked(window);
    window.needsPaint = needs;
}

// RDW_ALLCHILDREN wins over RDW_NOCHILDREN. With neither, children take part when the parent lacks
// WS_CLIPCHILDREN, since such a parent draws over them.
bool childrenTakePart(const Window& window, UINT flags)
{
    if (flags & RDW_ALLCHILDREN)
        return true;
    if (flags & RDW_NOCHILDREN)
        return false;
    return !(window.style & WS_CLIPCHILDREN);
}

// Looks at the child alone; drawnLocked also asks its ancestors.
bool childDrawn(const Window& child)
{
    return (child.style & WS_VISIBLE) && !child.redrawOff;
}

bool emptyRect(const RECT& r)
{
    return r.left >= r.right || r.top >= r.bottom;
}

// Right and bottom edges lie outside a rectangle, so {0, 0, 10, 10} and {10, 0, 20, 10} touch
// without overlapping.
bool overlaps(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// `inner` not empty.
bool inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right
        && inner.bottom <= outer.bottom;
}

// Rectangles that do not overlap give an inverted result: {0, 0, 10, 10} and {20, 0, 30, 10} give
// left 20 and right 10. Callers therefore test overlaps first.
RECT intersection(const RECT& a, const RECT& b)
{
    return RECT { std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                  std::min(a.bottom, b.bottom) };
}

// Whether the region has a pixel in the frame, the part of `whole` outside
// `client`; rectangles are answered without combining regions.
bool reachesFrame(const Region& region, const RECT& whole, const RECT& client)
{
    if (region.empty())
        return false;
    const RECT bounds = region.bounds();
    if (!overlaps(bounds, whole))
        return false;
    if (!emptyRect(client) && inside(bounds, client))
        return false;
    // A simple region equals its bounds, so its part in the window reaches the frame exactly when
    // that part is not inside the client area. The bounds of a complex region may cover frame
    // pixels the region itself lacks, which takes the full combination below.
    if (region.kind() == SIMPLEREGION) {
        const RECT shown = intersection(bounds, whole);
        return emptyRect(client) || !inside(shown, client);
    }
    return !(region & (Region::rect(whole) - Region::rect(client))).empty();
}

// Whether the update region already holds every pixel of `area`.
bool holds(const Region& update, const RECT& area)
{
    // May answer false for a complex region that does cover the area. That costs callers a
    // shortcut, never a pixel.
    return update.kind() == SIMPLEREGION && inside(area, update.bounds());
}

// A window that waits to be painted whole, frame and background included,
// and has no children gains nothing from one more invalidation that erases:
// most siblings a placement uncovers are such windows until they are first
// painted, and the test keeps their number out of the placement's cost.
bool waitsWhole(const Window& window, UINT flags)
{
    if (!(flags & RDW_INVALIDATE) || (flags & RDW_NOERASE) || !window.children.empty() || !window.needsPaint)
        return false;
    // The skipped call would have asked for an erase that is not waiting yet, so it has to go
    // through.
    if ((flags & RDW_ERASE) && !window.eraseNeeded)
        return false;
    const RECT client = clientArea(window);
    if (emptyRect(client) || !holds(window.update, client))
        return false;
    // redrawLocked also marks the frame of a child reached through its parent. Skipping is right
    // only when that mark is there already or the window has no frame.
    return window.frameNeeded || !hasFrame(window);
}

// `region` is in the window's client coordinates, null for the whole window.
// `named` is the window the call names; a child reached through it has its
// frame invalidated wherever the area reaches it.
void redrawLocked(Window& window, const Region* region, UINT flags, bool named)
{
    const RECT clientRect = clientArea(window);
    const RECT wholeRect = windowArea(window);
    // True when some of the window lies outside its client area; a window that is all frame, with
    // an empty client area, counts too.
    const bool framed = !emptyRect(wholeRect) && (emptyRect(clientRect) || !inside(wholeRect, clientRect));
    // The area is the region within the client area; a region that lies
    // inside it is used as it is.
    std::optional<Region> clipped;
    const Region* area = region;
    if (!region)
        clipped = Region::rect(clientRect);
    else if (!region->empty() && (emptyRect(clientRect) || !inside(region->bounds(), clientRect)))
        clipped = *region & Region::rect(clientRect);
    if (clipped)
        area = &*clipped;
    const bool touchesFrame = framed && (!region || reachesFrame(*region, wholeRect, clientRect));
    if (flags & RDW_INVALIDATE) {
        if (!area->empty()) {
            // Combining regions is the costly part, so it is left out when the update region is
            // one rectangle that already contains the new area.
            if (!holds(window.update, area->bounds()))
                window.update = window.update | *area;
            if (flags & RDW_ERASE)
                window.eraseNeeded = true;
        }
        if (touchesFrame && ((flags & RDW_FRAME) || !named))
            window.frameNeeded = true;
        // Comes after the RDW_ERASE step, so RDW_NOERASE wins when both are given, and it also
        // cancels an erase that was waiting from before.
        if (flags & RDW_NOERASE)
            window.eraseNeeded = false;
    } else if (flags & RDW_VALIDATE) {
        window.update = region ? window.update - *area : Region();
        // The frame counts as validated only when the region covers all of it. Validating just the
        // client area of a framed window leaves the frame waiting, unless RDW_NOFRAME is given.
        const bool coversFrame = !region || (Region::rect(wholeRect) - Region::rect(clientRect) - *region).empty();
        if (coversFrame || (flags & RDW_NOFRAME))
            window.frameNeeded = false;
        if (window.update.empty() || (flags & RDW_NOERASE))
            window.eraseNeeded = false;
    }
    // Has to come before the return below, or a window whose children take no part would keep an
    // outdated needsPaint.
    refreshPaintFlagLocked(window);
    if (!childrenTakePart(window, flags) || area->empty())
        return;
    const RECT areaBounds = area->bounds();
    const bool simple = area->kind() == SIMPLEREGION;
    for (Window* child : window.children) {
        if (!childDrawn(*child) || !overlaps(child->rect, areaBounds) || waitsWhole(*child, flags))
            continue;
        // A child's rectangle is in this window's client coordinates, as the area is. For a simple
        // area the intersection of two rectangles is enough, and the overlap test above keeps it
        // from being inverted.
        Region part = simple ? Region::rect(intersection(child->rect, areaBounds)) : *area & Region::rect(child->rect);
        if (part.empty())
            continue;
        // Moves the part into the child's client coordinates. With the area {0, 0, 50, 50} and a
        // child at {10, 10, 60, 60} whose client area starts at 12, 12, the part {10, 10, 50, 50}
        // becomes {-2, -2, 38, 38}; the negative edge is how the child's frame is seen to be
        // reached.
        part.offset(-child->client.left, -child->client.top);
        redrawLocked(*child, &part, flags, false);
    }
}

// Invalidates, in the parent's client coordinates, what the window left or
// covers: with the parent's other children, erased.
void exposeInParentLocked(Window& window, const Region& area)
{
    // A top-level window has no parent to expose anything in, and a parent that is not drawn is
    // left alone. The parent's own frame stays unmarked, as RDW_FRAME is not passed.
    if (window.parent && drawnLocked(*window.parent))
        redrawLocked(*window.parent, &area, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN, true);
}

// What waits of a window's painting.
struct Waiting {
    Region update;
    bool erase { false };
    bool frame { false };
};

// How much waitingOf takes away from the window: nothing for a mere question, the frame and the
// erase for work ahead of WM_PAINT, everything for BeginPaint.
enum class Take { Nothing, FrameAndErase, All };

bool waitingOf(HWND handle, Take take, Waiting& waiting)
{
    Lock lock(wm().mutex);
    Window* window = findOrFailLocked(handle);
    if (!window)
        return false;
    // Cut to the present client area, which may have shrunk since the region was recorded.
    waiting.update = window->update & Region::rect(clientArea(*window));
    waiting.erase = window->eraseNeeded;
    waiting.frame = window->frameNeeded;
    if (take == Take::Nothing)
        return true;
    // Cleared under the lock, before the caller sends a message, so that an invalidation made by
    // the handler counts as new work and is not wiped out afterwards.
    window->eraseNeeded = false;
    window->frameNeeded = false;
    if (take == Take::All) {
        window->update = Region();
        window->needsPaint = false;
    } else {
        // The update region stays, so WM_PAINT is still due while it holds pixels. When only the
        // frame was waiting, this ends the wait.
        refreshPaintFlagLocked(*window);
    }
    return true;
}

// WM_NCPAINT and WM_ERASEBKGND for what waits, outside of BeginPaint.
void eraseNow(HWND handle)
{
    Waiting waiting;
    if (!waitingOf(handle, Take::FrameAndErase, waiting))
        return;
    if (waiting.frame)
        sendLocal(handle, WM_NCPAINT, 1, 0);
    if (!waiting.erase)
        return;
    // The context is limited to the waiting region, so the background is not erased over pixels
    // that are still good.
    HDC dc = tw::gdi::makeWindowContext(handle, tw::gdi::kDcxUseStyle, &waiting.update, nullptr);
    if (!dc)
        return;
    sendLocal(handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    ReleaseDC(handle, dc);
}

// Collects handles, not pointers, because the caller uses the list after giving up the lock. A
// child that is not drawn keeps its whole subtree out.
void collectLocked(Window& window, UINT flags, std::vector<HWND>& out)
{
    out.push_back(window.handle);
    if (!childrenTakePart(window, flags))
        return;
    for (Window* child : window.children) {
        if (childDrawn(*child))
            collectLocked(*child, flags, out);
    }
}

// RDW_UPDATENOW (WM_PAINT) or RDW_ERASENOW (what waits before it) for the
// window and the children the flags include, parents first.
void paintNow(HWND handle, UINT flags)
{
    std::vector<HWND> windows;
    {
        Lock lock(wm().mutex);
        Window* window = findLocked(handle);
        if (!window || !drawnLocked(*window))
            return;
        collectLocked(*window, flags, windows);
    }
    bool update = (flags & RDW_UPDATENOW) != 0;
    for (HWND each : windows) {
        {
            // Looked up again for each window: painting an earlier one may have destroyed, hidden
            // or already painted this one. The lock ends with this block, before the message is
            // sent.
            Lock lock(wm().mutex);
            Window* window = findLocked(each);
            if (!window || !drawnLocked(*window))
                continue;
            bool needs = update ? window->needsPaint : (window->eraseNeeded || window->frameNeeded);
            if (!needs)
                continue;
        }
        if (update)
            sendLocal(each, WM_PAINT, 0, 0);
        else
            eraseNow(each);
    }
}

std::vector<HWND> topLevelWindowsLocked()
{
    std::vector<HWND> windows;
    for (Window* window : wm().topLevel)
        windows.push_back(window->handle);
    return windows;
}

BOOL redraw(HWND handle, const Region* region, UINT flags);

// The desktop's area, in screen coordinates, over each top-level window of
// the process, in that window's client coordinates.
BOOL redrawDesktop(const Region* region, UINT flags)
{
    // Without this flag only the desktop itself is meant, which has nothing to paint here, so the
    // call succeeds with no effect.
    if (!(flags & RDW_ALLCHILDREN))
        return TRUE;
    std::vector<std::pair<HWND, Region>> parts;
    {
        Lock lock(wm().mutex);
        for (Window* window : wm().topLevel) {
            Region part = Region::rect(windowRectOnScreenLocked(*window));
            if (region)
                part = part & *region;
            if (part.empty())
                continue;
            // From screen to client coordinates. A window at {100, 100, 300, 200} whose client
            // area starts at 104, 123 gets the part {-4, -23, 196, 77}, its frame included.
            POINT origin = clientOriginOnScreenLocked(*window);
            part.offset(-origin.x, -origin.y);
            parts.emplace_back(window->handle, part);
        }
    }
    // Done after the lock is released, since redraw takes it itself and may send painting
    // messages.
    for (const auto& [window, part] : parts)
        redraw(window, &part, flags);
    return TRUE;
}

BOOL redraw(HWND handle, const Region* region, UINT flags)
{
    {
        Lock lock(wm().mutex);
        Window* window = findOrFailLocked(handle);
        if (!window)
            return FALSE;
        // Invalidating a window that is not drawn does nothing and still succeeds, while
        // validating works on a hidden window too.
        if ((flags & RDW_VALIDATE) || ((flags & RDW_INVALIDATE) && drawnLocked(*window)))
            redrawLocked(*window, region, flags, true);
    }
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
        paintNow(handle, flags);
    return TRUE;
}

// No value means that no region was given, which callers take as the whole window; an empty region
// is a value and means no pixels. When ok is false the error is set and the result must not be
// used.
std::optional<Region> regionOfHandle(HRGN handle, bool& ok)
{
    ok = true;
    if (!handle)
        return std::nullopt;
    Region region;
    ok = tw::gdi::regionOfObject(handle, region);
    if (!ok)
        SetLastError(ERROR_INVALID_HANDLE);
    return region;
}

HBRUSH classBackground(HWND window)
{
    return reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(GetClassLong(window, GCL_HBRBACKGROUND)));
}

bool fillClipBox(HDC dc, HBRUSH brush)
{
    RECT box {};
    // Only ERROR counts as a failure. An empty clip box still answers true, though there is
    // nothing to fill.
    if (!brush || !dc || GetClipBox(dc, &box) == ERROR)
        return false;
    FillRect(dc, &box, brush);
    return true;
}

int scroll(HWND handle, int dx, int dy, const RECT* scrollRect, const RECT* clipRect, HRGN updateRegion,
           RECT* updateRect, UINT flags, bool everyChild)
{
    RECT client {};
    {
        Lock lock(wm().mutex);
        Window* window = findOrFailLocked(handle);
        if (!window)
            return ERROR;
        client = clientArea(*window);
    }
    Region whole = Region::rect(client);
    Region area = scrollRect ? Region::rect(*scrollRect) & whole : whole;
    Region clip = clipRect ? Region::rect(*clipRect) & whole : whole;
    Region target = area;
    target.offset(dx, dy);
    // A pixel must come from the area and land in both the area and the clip. Scrolling a 100 by
    // 100 client area by dy = -10 gives the target {0, 0, 100, 90}, and if all is visible the
    // strip {0, 90, 100, 100} ends up uncovered.
    target = target & area & clip;

    // What the window shows of its client area, children included: they move
    // with the pixels. A pixel whose source could not be seen holds nothing
    // worth moving.
    tw::gdi::DrawArea drawn;
    if (!drawAreaOf(handle, 0, drawn))
        return ERROR;
    Region seen = drawn.visible;
    seen.offset(-drawn.origin.x, -drawn.origin.y);
    Region unseenSources = area - seen;
    // Shifted along with the scroll, these sources become the destinations that would receive
    // worthless pixels.
    unseenSources.offset(dx, dy);
    Region copied = (target - unseenSources) & seen;
    if (!copied.empty() && (dx || dy)) {
        // The context is clipped to the copied region, so the blit can name the whole bounding box
        // and still write only pixels that may be moved.
        if (HDC dc = tw::gdi::makeWindowContext(handle, 0, &copied, nullptr)) {
            RECT box = area.bounds();
            BitBlt(dc, box.left + dx, box.top + dy, box.right - box.left, box.bottom - box.top, dc, box.left,
                   box.top, SRCCOPY);
            ReleaseDC(handle, dc);
        }
    }
    // Whatever the copy did not fill within the area and the clip, whether it was scrolled free or
    // had a hidden source, has to be painted.
    Region uncovered = (area & clip) - copied;

    struct Moved {
        HWND child;
        RECT rect;
    };
    std::vector<Moved> children;
    {
        Lock lock(wm().mutex);
        // Looked up again, as the lock was released for the drawing and the window may be gone.
        Window* window = findLocked(handle);
        if (!window)
            return ERROR;
        // Pixels that waited for painting were copied unpainted, so their wait moves with them. An
        // update of {0, 50, 100, 60} scrolled by dy = -10 becomes {0, 40, 100, 50}; what waited
        // outside the target stays.
        Region pending = window->update & area;
        pending.offset(dx, dy);
        window->update = (window->update - target) | (pending & target);
        if ((flags & SW_INVALIDATE) && drawnLocked(*window))
            redrawLocked(*window, &uncovered, RDW_INVALIDATE | ((flags & SW_ERASE) ? RDW_ERASE : 0), true);
        // Needed even after redrawLocked, which runs only under a condition, because the update
        // region was assigned directly.
        refreshPaintFlagLocked(*window);
        if (flags & SW_SCROLLCHILDREN) {
            for (Window* child : window->children) {
                // ScrollWindow moves every child, even those outside its rectangle; ScrollWindowEx
                // moves only those that touch it.
                if (everyChild || !scrollRect || Region::rect(child->rect).touches(*scrollRect))
                    children.push_back(Moved { child->handle, child->rect });
            }
        }
    }
    for (const Moved& moved : children) {
        // The children's pixels have moved with the copy already. SWP_NOREDRAW keeps
        // repaintAfterPlacementLocked from invalidating them and the parent again.
        SetWindowPos(moved.child, nullptr, moved.rect.left + dx, moved.rect.top + dy, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
    {
        Lock lock(wm().mutex);
        for (const Moved& moved : children) {
            Window* child = findLocked(moved.child);
            if (!child || !drawnLocked(*child))
                continue;
            // The child's rectangle is the new one by now. What of it the copy did not bring along
            // is invalidated, frame included, since the child is not passed as the named window.
            Region missing = Region::rect(child->rect) - copied;
            if (missing.empty())
                continue;
            missing.offset(-child->client.left, -child->client.top);
            redrawLocked(*child, &missing, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN, false);
        }
    }
    if (updateRegion && !tw::gdi::setRegionObject(updateRegion, uncovered)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return ERROR;
    }
    if (updateRect)
        *updateRect = uncovered.bounds();
    return uncovered.kind();
}

} // namespace

bool drawnLocked(const Window& window)
{
    // One hidden ancestor, or one with redrawing off, is enough to keep the window from being
    // drawn.
    for (const Window* at = &window; at; at = at->parent) {
        if (!(at->style & WS_VISIBLE) || at->redrawOff)
            return false;
    }
    return true;
}

void markPaintTreeLocked(Window& window)
{
    if (!childDrawn(window))
        return;
    // Replaces the update region instead of adding to it, as the whole client area covers anything
    // that waited.
    window.update = Region::rect(clientArea(window));
    window.eraseNeeded = !window.update.empty();
    window.frameNeeded = hasFrame(window);
    // A window shown is painted once, even with nothing to draw.
    if (!window.needsPaint)
        wakeOwnerLocked(window);
    // Set directly, because refreshPaintFlagLocked would leave it false for a window with an empty
    // client area and no frame.
    window.needsPaint = true;
    for (Window* child : window.children)
        markPaintTreeLocked(*child);
}

void invalidateLocked(Window& window, const Region* region, UINT flags)
{
    // A window that is not drawn can be validated but not invalidated, as in redraw. No message is
    // sent from here, so callers can keep the lock.
    if ((flags & RDW_VALIDATE) || drawnLocked(window))
        redrawLocked(window, region, flags, true);
}

void repaintAfterPlacementLocked(Window& window, const RECT& oldRect, const RECT& oldClient, bool wasVisible,
                                 UINT flags, bool zOrderChanged)
{
    bool visible = (window.style & WS_VISIBLE) != 0;
    // Hiding comes before the test for SWP_NOREDRAW, so that flag does not hold back the parent's
    // repainting. The old rectangle is used because that is where the window was seen.
    if (wasVisible && !visible) {
        exposeInParentLocked(window, Region::rect(oldRect));
        return;
    }
    if (!visible || !wasVisible || (flags & SWP_NOREDRAW))
        return;
    const RECT& rect = window.rect;
    bool moved = rect.left != oldRect.left || rect.top != oldRect.top;
    LONG oldWidth = oldClient.right - oldClient.left;
    LONG oldHeight = oldClient.bottom - oldClient.top;
    LONG newWidth = window.client.right - window.client.left;
    LONG newHeight = window.client.bottom - window.client.top;
    bool sized = rect.right - rect.left != oldRect.right - oldRect.left
        || rect.bottom - rect.top != oldRect.bottom - oldRect.top;
    // True when the client area sits elsewhere within the window, say 42 pixels below the top
    // instead of 23. The pixels kept from before would then be in the wrong place.
    bool clientShifted = window.client.left - rect.left != oldClient.left - oldRect.left
        || window.client.top - rect.top != oldClient.top - oldRect.top;
    if (window.parent) {
        // The parent repaints the old and the new place with all its children, and this window
        // gets its own share through that.
        if (moved || sized || (flags & SWP_FRAMECHANGED))
            exposeInParentLocked(window, Region::rect(oldRect) | Region::rect(rect));
        else if (zOrderChanged)
            exposeInParentLocked(window, Region::rect(rect));
        return;
    }
    // A top-level window draws on a surface of its own: moving it uncovers
    // nothing, and what it showed stays where it was in its rectangle.
    if ((flags & SWP_FRAMECHANGED) || clientShifted) {
        redrawLocked(window, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN, true);
        return;
    }
    if (!sized)
        return;
    UINT classStyle = window.windowClass->style;
    // The class styles ask for a full repaint only when the client area changed in their own
    // direction.
    bool redrawAll = ((classStyle & CS_HREDRAW) && newWidth != oldWidth)
        || ((classStyle & CS_VREDRAW) && newHeight != oldHeight);
    // Growing from 100 by 50 to 120 by 40 gains {100, 0, 120, 40}. A client area that only shrinks
    // gains nothing.
    Region gained = Region::rect(clientArea(window)) - Region::rect(0, 0, oldWidth, oldHeight);
    redrawLocked(window, redrawAll ? nullptr : &gained, RDW_INVALIDATE | RDW_ERASE, true);
    if (hasFrame(window)) {
        // Any change of size moves the frame's edges. It is marked by hand because the call above
        // names the window without RDW_FRAME.
        window.frameNeeded = true;
        refreshPaintFlagLocked(window);
    }
}

void uncoverLocked(Window& window)
{
    // Needs the window's parent link and rectangle, so a window being removed has to be passed
    // while it still has both.
    if (window.style & WS_VISIBLE)
        exposeInParentLocked(window, Region::rect(window.rect));
}

LRESULT defaultPaint(HWND window, HDC dc)
{
    if (dc) {
        fillClipBox(dc, classBackground(window));
        return 0;
    }
    PAINTSTRUCT paint {};
    // BeginPaint does the work here: it sends the frame and erase messages and clears the update
    // region. Without it the window would go on waiting for a WM_PAINT.
    if (BeginPaint(window, &paint))
        EndPaint(window, &paint);
    return 0;
}

LRESULT defaultEraseBackground(HWND window, HDC dc)
{
    // A class without a background brush answers 0, which BeginPaint passes on to the painter as
    // fErase.
    return fillClipBox(dc, classBackground(window)) ? 1 : 0;
}

void defaultSetRedraw(HWND handle, bool on)
{
    Lock lock(wm().mutex);
    if (Window* window = findLocked(handle)) {
        // While this is set, drawnLocked is false for the window and everything below it, so
        // redraw drops their invalidations.
        window->redrawOff = !on;
        layoutChangedLocked();
    }
}

} // namespace tw::user

using namespace tw::user;

BOOL RedrawWindow(HWND handle, const RECT* rect, HRGN regionHandle, UINT flags)
{
    bool ok = true;
    std::optional<Region> region = regionOfHandle(regionHandle, ok);
    if (!ok)
        return FALSE;
    // A region wins over a rectangle; with neither, the whole window is meant.
    if (!region && rect)
        region = Region::rect(*rect);
    if (handle == desktopHandle())
        return redrawDesktop(region ? &*region : nullptr, flags);
    if (!handle) {
        std::vector<HWND> windows;
        {
            Lock lock(wm().mutex);
            windows = topLevelWindowsLocked();
        }
        // The same coordinates are applied to each window's own client area, unlike in
        // redrawDesktop, which converts from the screen.
        for (HWND window : windows)
            redraw(window, region ? &*region : nullptr, flags);
        return TRUE;
    }
    return redraw(handle, region ? &*region : nullptr, flags);
}

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase)
{
    // Without a window the erase argument is not looked at: all windows are erased, frames and
    // children included.
    if (!window)
        return RedrawWindow(nullptr, rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return RedrawWindow(window, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL InvalidateRgn(HWND window, HRGN region, BOOL erase)
{
    if (!window)
        return RedrawWindow(nullptr, nullptr, region, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return RedrawWindow(window, nullptr, region, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL ValidateRect(HWND window, const RECT* rect)
{
    // Stopped here, because RedrawWindow takes a null window as all top-level windows and would
    // validate every one of them.
    if (!window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // Children keep what they still have to paint.
    return RedrawWindow(window, rect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL ValidateRgn(HWND window, HRGN region)
{
    if (!window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return RedrawWindow(window, nullptr, region, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL UpdateWindow(HWND window)
{
    {
        Lock lock(wm().mutex);
        if (!findOrFailLocked(window))
            return FALSE;
    }
    // WM_PAINT is sent straight to the windows that wait, children included. When none waits,
    // nothing is sent and the call still succeeds.
    paintNow(window, RDW_UPDATENOW | RDW_ALLCHILDREN);
    return TRUE;
}

BOOL GetUpdateRect(HWND window, RECT* rect, BOOL erase)
{
    Waiting waiting;
    if (!waitingOf(window, Take::Nothing, waiting))
        return FALSE;
    if (rect)
        *rect = waiting.update.bounds();
    // The erase leaves the update region in place, so WM_PAINT still follows; BeginPaint then
    // finds the frame and background done.
    if (erase && (waiting.frame || waiting.erase))
        eraseNow(window);
    return waiting.update.empty() ? FALSE : TRUE;
}

int GetUpdateRgn(HWND window, HRGN region, BOOL erase)
{
    Waiting waiting;
    if (!waitingOf(window, Take::Nothing, waiting))
        return ERROR;
    // The region is stored before anything is sent, so a bad handle ends the call with the erase
    // still waiting.
    if (!tw::gdi::setRegionObject(region, waiting.update)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return ERROR;
    }
    if (erase && (waiting.frame || waiting.erase))
        eraseNow(window);
    return waiting.update.kind();
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint)
{
    if (!paint) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    *paint = PAINTSTRUCT {};
    Waiting waiting;
    // Everything is taken before the first message goes out. An invalidation made while painting
    // thus starts a new update and brings another WM_PAINT.
    if (!waitingOf(window, Take::All, waiting))
        return nullptr;
    if (waiting.frame)
        sendLocal(window, WM_NCPAINT, 1, 0);
    HDC dc = tw::gdi::makeWindowContext(window, tw::gdi::kDcxUseStyle, &waiting.update, nullptr);
    if (!dc)
        return nullptr;
    paint->hdc = dc;
    // fErase is TRUE only when an erase was due and the handler answered 0, leaving the background
    // to the painter.
    if (waiting.erase)
        paint->fErase = sendLocal(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
    paint->rcPaint = waiting.update.bounds();
    return dc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint)
{
    if (!paint) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Only the context is left to release, as BeginPaint has already cleared the update region.
    return ReleaseDC(window, paint->hdc) ? TRUE : FALSE;
}

int ScrollWindowEx(HWND window, int dx, int dy, const RECT* scrollRect, const RECT* clip, HRGN update,
                   RECT* updateRect, UINT flags)
{
    return scroll(window, dx, dy, scrollRect, clip, update, updateRect, flags, false);
}

BOOL ScrollWindow(HWND window, int dx, int dy, const RECT* scrollRect, const RECT* clip)
{
    // Compared with ERROR because a scroll that uncovers nothing answers NULLREGION, which is a
    // success.
    return scroll(window, dx, dy, scrollRect, clip, nullptr, nullptr, SW_INVALIDATE | SW_ERASE | SW_SCROLLCHILDREN,
                  true)
            != ERROR
        ? TRUE
        : FALSE;
}
