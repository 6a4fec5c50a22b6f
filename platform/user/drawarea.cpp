// What the GDI asks of the window manager (gdi/surfaces.hpp): where a window
// draws, its place on its top-level window's surface and the part of it that
// can be seen, as its ancestors' client areas, its siblings and its children
// leave it; what a display shows of a top-level window; and the rest of the
// window system the GDI needs.
#include "wm.hpp"

#include <platform/input.hpp>
#include <platform/window.hpp>

#include <atomic>
#include <vector>

namespace tw::user {

namespace {

using tw::gdi::DrawArea;
using tw::gdi::Region;
using tw::gdi::ShownWindow;

constinit std::atomic<unsigned> gLayout { 1 };

struct Placement {
    RECT window;
    RECT client;
};

RECT moved(RECT rect, LONG dx, LONG dy)
{
    return RECT { rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy };
}

// The window's rectangles in the coordinates of its top-level window's
// surface.
Placement placementOnSurfaceLocked(const Window& window, const Window& top)
{
    RECT onScreen = windowRectOnScreenLocked(window);
    POINT client = clientOriginOnScreenLocked(window);
    LONG dx = -top.rect.left;
    LONG dy = -top.rect.top;
    RECT clientRect { client.x, client.y, client.x + (window.client.right - window.client.left),
                      client.y + (window.client.bottom - window.client.top) };
    return Placement { moved(onScreen, dx, dy), moved(clientRect, dx, dy) };
}

Region siblingsAboveLocked(const Window& window, const Window& top)
{
    Region covered;
    if (!window.parent)
        return covered;
    for (const Window* sibling : window.parent->children) {
        if (sibling == &window)
            break;
        if (sibling->style & WS_VISIBLE)
            covered = covered | Region::rect(placementOnSurfaceLocked(*sibling, top).window);
    }
    return covered;
}

Region visibleLocked(const Window& window, const Window& top, bool whole, bool clipChildren, bool clipSiblings)
{
    Placement place = placementOnSurfaceLocked(window, top);
    Region area = Region::rect(whole ? place.window : place.client);
    for (const Window* up = window.parent; up; up = up->parent)
        area = area & Region::rect(placementOnSurfaceLocked(*up, top).client);
    if (clipSiblings)
        area = area - siblingsAboveLocked(window, top);
    // An ancestor that clips its siblings keeps its descendants out of them too.
    for (const Window* up = window.parent; up && up->parent; up = up->parent) {
        if (up->style & WS_CLIPSIBLINGS)
            area = area - siblingsAboveLocked(*up, top);
    }
    if (clipChildren) {
        for (const Window* child : window.children) {
            if (child->style & WS_VISIBLE)
                area = area - Region::rect(placementOnSurfaceLocked(*child, top).window);
        }
    }
    return area & Region::rect(0, 0, top.rect.right - top.rect.left, top.rect.bottom - top.rect.top);
}

// The screen shows this process's own windows, the topmost first; other
// processes' windows, listed in the runtime directory, have no surfaces here,
// so a screen context never reads that directory.
std::vector<HWND> topLevelWindows()
{
    std::vector<HWND> windows;
    Lock lock(wm().mutex);
    windows.reserve(wm().topLevel.size());
    for (Window* window : wm().topLevel)
        windows.push_back(window->handle);
    return windows;
}

} // namespace

void layoutChangedLocked()
{
    gLayout.fetch_add(1, std::memory_order_relaxed);
}

unsigned layoutGeneration()
{
    return gLayout.load(std::memory_order_relaxed);
}

bool drawAreaOf(HWND handle, DWORD flags, DrawArea& area)
{
    Lock lock(wm().mutex);
    Window* window = findOrFailLocked(handle);
    if (!window)
        return false;
    const Window& top = *topLevelOfLocked(*window);
    bool whole = (flags & DCX_WINDOW) != 0;
    bool useStyle = (flags & tw::gdi::kDcxUseStyle) != 0;
    bool clipChildren = (flags & DCX_CLIPCHILDREN) || (useStyle && (window->style & WS_CLIPCHILDREN));
    bool clipSiblings = (flags & DCX_CLIPSIBLINGS) || (useStyle && (window->style & WS_CLIPSIBLINGS));
    bool parentClip = !whole && window->parent
        && ((flags & DCX_PARENTCLIP) || (useStyle && (window->windowClass->style & CS_PARENTDC)));

    Placement place = placementOnSurfaceLocked(*window, top);
    area.top = top.handle;
    area.topSize = SIZE { top.rect.right - top.rect.left, top.rect.bottom - top.rect.top };
    area.bounds = whole ? place.window : place.client;
    area.origin = POINT { area.bounds.left, area.bounds.top };
    if (!drawnLocked(*window)) {
        area.visible = Region();
        return true;
    }
    if (parentClip) {
        // The parent's own visible region, its children not left out.
        const Window& parent = *window->parent;
        area.visible = visibleLocked(parent, top, false, false, (parent.style & WS_CLIPSIBLINGS) != 0);
        return true;
    }
    area.visible = visibleLocked(*window, top, whole, clipChildren, clipSiblings);
    return true;
}

bool shownWindowOf(HWND handle, ShownWindow& shown)
{
    Lock lock(wm().mutex);
    Window* window = findLocked(handle);
    if (!window || window->parent)
        return false;
    shown.rect = window->rect;
    shown.visible = (window->style & WS_VISIBLE) != 0;
    shown.title = window->text;
    constexpr DWORD kTransient = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
    shown.transient = (window->style & WS_POPUP) && (window->style & WS_CAPTION) != WS_CAPTION
        && (window->exStyle & kTransient) == kTransient;
    return true;
}

} // namespace tw::user

constinit const tw::gdi::WindowManager tw::gdi::kWindowManager {
    .drawAreaOf = &tw::user::drawAreaOf,
    .layoutGeneration = &tw::user::layoutGeneration,
    .shownWindowOf = &tw::user::shownWindowOf,
    .topLevelWindows = &tw::user::topLevelWindows,
    .desktopWindow = &GetDesktopWindow,
    .isWindow = &IsWindow,
    .sysColor = &GetSysColor,
    .startDisplayInput = &tw::user::startDisplayInput,
    .stopDisplayInput = &tw::user::stopDisplayInput,
    .watchDisplayInput = &tw::user::watchDisplayInput,
};
