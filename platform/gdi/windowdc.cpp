// Window contexts: the surfaces of top-level windows, the contexts of GetDC,
// GetWindowDC and GetDCEx over them, and snapshots of windows. Where a window
// lies on its surface and what of it can be seen is the window manager's
// answer (surfaces.hpp); this side keeps the pixels.
#include "dc.hpp"
#include "present.hpp"
#include "surfaces.hpp"

#include <platform/kernel.hpp>

#include <algorithm>
#include <unordered_map>

namespace tw::gdi {

namespace {

// A surface starts white, as do the parts a window gains when it grows.
struct Surfaces {
    // Keyed by top-level window and used under the Lock. Contexts share these pointers, so a
    // surface erased here lives on until the last context lets go of it.
    std::unordered_map<HWND, std::shared_ptr<Surface>> byWindow;
};

Surfaces& surfaces()
{
    static Surfaces* instance = new Surfaces; // outlives the static destructors
    return *instance;
}

// Surfaces of windows that went without a word (their thread ended) go when
// another is made.
void pruneLocked()
{
    // The caller must hold the Lock. erase returns the next valid iterator, so only the other
    // branch advances.
    auto& byWindow = surfaces().byWindow;
    for (auto it = byWindow.begin(); it != byWindow.end();) {
        if (kWindowManager.isWindow(it->first))
            ++it;
        else
            it = byWindow.erase(it);
    }
}

// The top-level window's surface at its present size; what it held before a
// change of size stays where it was.
std::shared_ptr<Surface> surfaceFor(HWND top, SIZE size)
{
    // The surface can therefore be smaller than the window, and callers have to keep their drawing
    // and reading inside it.
    size.cx = std::min(size.cx, kLargestSurfaceSide);
    size.cy = std::min(size.cy, kLargestSurfaceSide);
    auto& byWindow = surfaces().byWindow;
    auto found = byWindow.find(top);
    if (found == byWindow.end()) {
        // Comes before the insertion, while `found` holds nothing that an erase could invalidate.
        pruneLocked();
        found = byWindow.emplace(top, std::make_shared<Surface>(size.cx, size.cy, false, kWhite)).first;
    }
    std::shared_ptr<Surface>& surface = found->second;
    if (surface->width == size.cx && surface->height == size.cy)
        return surface;
    // A new surface takes the old one's place in the map, and contexts still holding the old one
    // get the new one when they are next placed. Going from 100 x 50 to 80 x 70 copies 80 x 50
    // pixels and leaves the last 20 rows white.
    auto resized = std::make_shared<Surface>(size.cx, size.cy, false, kWhite);
    int width = std::min(size.cx, static_cast<LONG>(surface->width));
    int height = std::min(size.cy, static_cast<LONG>(surface->height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            resized->at(x, y) = surface->at(x, y);
    }
    surface = resized;
    return surface;
}

// Shifts a copy, since the context keeps its own region unshifted for the next time it is placed.
Region inUnits(const Region& region, POINT origin)
{
    Region moved = region;
    moved.offset(origin.x, origin.y);
    return moved;
}

// Places a screen context on the process's visible top-level windows, the
// topmost first.
void placeOnScreen(DeviceContext& dc)
{
    // Read before the windows are asked about. If the layout changes meanwhile, the context keeps
    // the older number and followWindow places it again.
    unsigned layout = kWindowManager.layoutGeneration();
    std::vector<HWND> windows = kWindowManager.topLevelWindows();
    dc.pieces.clear();
    Region above;
    for (HWND window : windows) {
        ShownWindow shown;
        // A hidden window gets no piece and, being skipped before `above` grows, covers nothing
        // below it.
        if (!kWindowManager.shownWindowOf(window, shown) || !shown.visible)
            continue;
        const RECT& r = shown.rect;
        Region visible = Region::rect(r) - above;
        // Added after `visible` is worked out, or the window would cover itself, and before the
        // context's own cuts, because a window cut out of the drawing still hides those beneath
        // it.
        above = above | Region::rect(r);
        if (dc.intersect)
            visible = visible & *dc.intersect;
        if (dc.exclude)
            visible = visible - *dc.exclude;
        std::shared_ptr<Surface> surface = surfaceFor(window, SIZE { r.right - r.left, r.bottom - r.top });
        // The surface keeps at most its largest size.
        visible = visible & Region::rect(r.left, r.top, r.left + surface->width, r.top + surface->height);
        // The offset is the window's corner on the screen; taking it from a screen point gives the
        // point on the surface.
        if (!visible.empty())
            dc.pieces.push_back({ window, surface, POINT { r.left, r.top }, visible });
    }
    dc.layout = layout;
}

HDC screenContext(const Region* intersect = nullptr, const Region* exclude = nullptr)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = makeContext(DCType::Screen, nullptr);
    // The cuts must be in place before placeOnScreen, which works them into each piece. They are
    // in screen units, so they are used there without a shift.
    if (intersect)
        dc->intersect = *intersect;
    if (exclude)
        dc->exclude = *exclude;
    placeOnScreen(*dc);
    return static_cast<HDC>(insert(dc));
}

} // namespace

namespace {

// Returns false without touching the context when the window manager has no drawing area for the
// window. As in placeOnScreen, the layout number is read first.
bool placeOnWindow(DeviceContext& dc)
{
    unsigned layout = kWindowManager.layoutGeneration();
    DrawArea area;
    if (!kWindowManager.drawAreaOf(dc.window, dc.areaFlags, area))
        return false;
    dc.top = area.top;
    // The surface belongs to the top-level window even when `dc.window` is another one; `origin`
    // then says where on it the context's (0, 0) lies.
    dc.windowSurface = surfaceFor(area.top, area.topSize);
    dc.origin = area.origin;
    Region visible = area.visible;
    // The cut is in the context's own units and the visible region in the surface's, hence the
    // shift. With the origin at (4, 20), a cut starting at (0, 0) starts at (4, 20) on the
    // surface.
    if (dc.intersect)
        visible = visible & inUnits(*dc.intersect, area.origin);
    if (dc.exclude)
        visible = visible - inUnits(*dc.exclude, area.origin);
    dc.visible = visible;
    dc.layout = layout;
    return true;
}

} // namespace

void followWindow(DeviceContext& dc)
{
    // The usual case: nothing has moved since the context was placed, and its regions still hold.
    if (dc.layout == kWindowManager.layoutGeneration())
        return;
    // The questions to the window manager may change the last error, which the program should not
    // see altered by a mere refresh.
    DWORD error = GetLastError();
    if (dc.type == DCType::Screen) {
        placeOnScreen(dc);
        SetLastError(error);
        return;
    }
    if (!placeOnWindow(dc)) {
        // With no drawing area left, the context stays usable but has nothing visible. Taking the
        // current number stops it from being tried again until the layout next changes.
        dc.visible = Region();
        dc.layout = kWindowManager.layoutGeneration();
    }
    SetLastError(error);
}

HDC makeWindowContext(HWND window, DWORD flags, const Region* intersect, const Region* exclude)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = makeContext(DCType::Window, window);
    dc->areaFlags = flags;
    if (intersect)
        dc->intersect = *intersect;
    if (exclude)
        dc->exclude = *exclude;
    // The handle is made only after the placing succeeds, so a failure leaves nothing to remove.
    if (!placeOnWindow(*dc))
        return nullptr;
    return static_cast<HDC>(insert(dc));
}

bool regionOfObject(HRGN handle, Region& out)
{
    Lock lock;
    std::shared_ptr<RegionObject> region = findRegion(handle);
    if (!region)
        return false;
    // Copied out under the Lock; `out` is left as it was when the handle is not a region.
    out = region->region;
    return true;
}

bool setRegionObject(HRGN handle, const Region& pixels)
{
    Lock lock;
    std::shared_ptr<RegionObject> region = findRegion(handle);
    if (!region)
        return false;
    region->region = pixels;
    return true;
}

void windowGone(HWND top)
{
    Lock lock;
    // Drops the map's share and tells the presenting side as well, both under one Lock.
    surfaces().byWindow.erase(top);
    presentGone(top);
}

void forgetAllWindows()
{
    Lock lock;
    surfaces().byWindow.clear();
    presentAllGone();
}

std::shared_ptr<Surface> existingSurface(HWND top)
{
    Lock lock;
    auto& byWindow = surfaces().byWindow;
    auto found = byWindow.find(top);
    // Looks only: unlike surfaceFor it neither makes nor resizes a surface, and gives null when
    // the window has none.
    return found == byWindow.end() ? nullptr : found->second;
}

bool windowSnapshot(HWND window, Surface& out)
{
    Lock lock;
    DrawArea area;
    if (!kWindowManager.drawAreaOf(window, DCX_WINDOW, area))
        return false;
    std::shared_ptr<Surface> surface = surfaceFor(area.top, area.topSize);
    // The bounds are in the surface's units, so the copy below takes their corner off to start at
    // (0, 0).
    const RECT& b = area.bounds;
    LONG width = std::min(b.right - b.left, kLargestSurfaceSide);
    LONG height = std::min(b.bottom - b.top, kLargestSurfaceSide);
    out = Surface(width, height, false, kWhite);
    for (int y = b.top; y < b.top + height; ++y) {
        for (int x = b.left; x < b.left + width; ++x) {
            // The bounds may reach past the surface, and those pixels stay white in the snapshot.
            if (surface->inside(x, y))
                out.at(x - b.left, y - b.top) = surface->at(x, y);
        }
    }
    return true;
}

} // namespace tw::gdi

using namespace tw::gdi;

namespace {

bool isScreen(HWND window)
{
    // A null window and the desktop window both stand for the whole screen.
    return !window || window == kWindowManager.desktopWindow();
}

} // namespace

HDC GetDC(HWND window)
{
    return isScreen(window) ? screenContext() : makeWindowContext(window, kDcxUseStyle, nullptr, nullptr);
}

HDC GetWindowDC(HWND window)
{
    return isScreen(window) ? screenContext()
                            : makeWindowContext(window, DCX_WINDOW | kDcxUseStyle, nullptr, nullptr);
}

HDC GetDCEx(HWND window, HRGN clip, DWORD flags)
{
    // This bit is for GetDC and GetWindowDC to set; a caller's flags cannot switch it on.
    flags &= ~kDcxUseStyle;
    // The region counts only together with one of the two flags, and the flags only with a region.
    // If both are set, the intersection wins.
    bool cuts = clip && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN));
    Region region;
    if (cuts && !regionOfObject(clip, region))
        return nullptr;
    bool intersect = cuts && (flags & DCX_INTERSECTRGN);
    bool exclude = cuts && !intersect;
    if (isScreen(window))
        return screenContext(intersect ? &region : nullptr, exclude ? &region : nullptr);
    return makeWindowContext(window, flags, intersect ? &region : nullptr, exclude ? &region : nullptr);
}

int ReleaseDC(HWND window, HDC handle)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = findDC(handle);
    if (!dc || dc->type == DCType::Memory || dc->type == DCType::Metafile)
        return 0;
    // A screen context must be released with null or the desktop window, any other with the very
    // window it was made for; otherwise it stays alive and 0 is returned.
    if (dc->type == DCType::Screen ? !isScreen(window) : dc->window != window)
        return 0;
    // `dc` still holds the context after its handle is gone, so the pieces can be read below.
    remove(handle);
    for (const DeviceContext::ScreenPiece& piece : dc->pieces) {
        // Pieces are in screen units, and presenting takes the surface's. For a window at (100,
        // 50), a piece starting at (110, 70) is presented from (10, 20).
        RECT shown = piece.visible.bounds();
        presentPixels(piece.top, RECT { shown.left - piece.offset.x, shown.top - piece.offset.y,
                                        shown.right - piece.offset.x, shown.bottom - piece.offset.y });
    }
    // Only the bounding box of the visible region is passed on, whether or not anything was drawn
    // in it.
    if (dc->type == DCType::Window && dc->visible && !dc->visible->empty())
        presentPixels(dc->top, dc->visible->bounds());
    return 1;
}

bool twWindowPixels(HWND window, int* width, int* height, std::vector<std::uint32_t>* pixels)
{
    if (!width || !height || !pixels)
        return false;
    // An empty surface that windowSnapshot replaces. The three results are written only after it
    // succeeds, so a failure leaves the caller's values alone.
    Surface snapshot(0, 0, false);
    if (!windowSnapshot(window, snapshot))
        return false;
    *width = snapshot.width;
    *height = snapshot.height;
    *pixels = std::move(snapshot.pixels);
    return true;
}
