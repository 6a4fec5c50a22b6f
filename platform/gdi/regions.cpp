// Region objects and the clip region of a context.
#include "dc.hpp"

#include <platform/kernel.hpp>

using namespace tw::gdi;

namespace {

// What "no clip" stands for when a clip is combined with it.
constexpr int kEverything = 1 << 27;

// Puts the corners in order, since Region::rect takes a rectangle given backwards as empty.
RECT normalised(int left, int top, int right, int bottom)
{
    return { std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom) };
}

// Moves the pixels into a new region object and returns the handle it is entered under.
HRGN newRegion(Region region)
{
    auto object = std::make_shared<RegionObject>();
    object->region = std::move(region);
    return static_cast<HRGN>(insert(object));
}

// Translates the modes that combine two regions. RGN_COPY is not among them, so callers handle it
// first; op is not set when this returns false.
bool opOf(int mode, RegionOp& op)
{
    switch (mode) {
    case RGN_AND:
        op = RegionOp::And;
        return true;
    case RGN_OR:
        op = RegionOp::Or;
        return true;
    case RGN_XOR:
        op = RegionOp::Xor;
        return true;
    case RGN_DIFF:
        op = RegionOp::Diff;
        return true;
    default:
        return false;
    }
}

// A region object's rectangles are logical units of the context it is drawn
// in; this maps them to device units.
Region toDevice(const DeviceContext& dc, const Region& logical)
{
    // In MM_TEXT the mapping is taken as a plain shift, found from where (0, 0) lands, so the
    // bands can move as they are.
    if (dc.state.mapMode == MM_TEXT) {
        Region moved = logical;
        POINT shift = dc.toDevice(0, 0);
        moved.offset(shift.x, shift.y);
        return moved;
    }
    // Other modes map each rectangle by itself. The results may overlap or change order, which the
    // builder sorts out.
    RegionBuilder builder;
    logical.forEachRect([&](const RECT& r) {
        RECT d = dc.rectToDevice(r.left, r.top, r.right, r.bottom);
        builder.addRect(d.left, d.top, d.right, d.bottom);
    });
    return builder.build();
}

// A context without a clip reports SIMPLEREGION, whereas a clip that is present but empty reports
// NULLREGION.
int clipKind(const DCState& s)
{
    return s.clip ? s.clip->kind() : SIMPLEREGION;
}

// The one place where a clip is replaced or combined. The region is in device units and is copied,
// so later changes to a region object do not reach the clip. With RGN_COPY a null region removes
// the clip; every other mode needs a region. On an error the old clip stays.
int combineClip(HDC handle, const Region* region, int mode)
{
    // The callers below already hold the lock, as the region they pass may belong to a region
    // object, so it must be one that a thread can take again.
    Lock lock;
    std::shared_ptr<DeviceContext> dc = findDC(handle);
    if (!dc)
        return ERROR;
    DCState& s = dc->state;
    if (mode == RGN_COPY) {
        if (region)
            s.clip = *region;
        else
            s.clip.reset();
        return clipKind(s);
    }
    RegionOp op;
    if (!region || !opOf(mode, op)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return ERROR;
    }
    // Without a clip the operation starts from a huge square, so that RGN_DIFF leaves everything
    // but a hole. Afterwards the context has a real clip, even if that is the whole square.
    Region current = s.clip ? *s.clip : Region::rect(-kEverything, -kEverything, kEverything, kEverything);
    s.clip = Region::combine(current, *region, op);
    return clipKind(s);
}

// The null check shared by the Indirect functions, which otherwise do just what their four-sided
// forms do.
template <class Make>
HRGN fromRect(const RECT* rect, Make&& make)
{
    if (!rect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return make(rect->left, rect->top, rect->right, rect->bottom);
}

} // namespace

// A rectangle without area still gets an object, with an empty region in it; programs often make
// one to receive a later result.
HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    return newRegion(Region::rect(normalised(left, top, right, bottom)));
}

HRGN CreateRectRgnIndirect(const RECT* rect)
{
    return fromRect(rect, CreateRectRgn);
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height)
{
    RECT r = normalised(left, top, right, bottom);
    return newRegion(roundRectShape(r.left, r.top, r.right, r.bottom, width, height));
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom)
{
    RECT r = normalised(left, top, right, bottom);
    return newRegion(ellipseShape(r.left, r.top, r.right, r.bottom));
}

HRGN CreateEllipticRgnIndirect(const RECT* rect)
{
    return fromRect(rect, CreateEllipticRgn);
}

// Two points are accepted but enclose nothing: polygonShape wants three, so the object holds an
// empty region.
HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode)
{
    if (!points || count < 2 || (fillMode != ALTERNATE && fillMode != WINDING)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return newRegion(polygonShape(points, count, fillMode));
}

// Replaces the pixels inside the existing object, so the handle stays the same.
BOOL SetRectRgn(HRGN handle, int left, int top, int right, int bottom)
{
    Lock lock;
    std::shared_ptr<RegionObject> region = findRegion(handle);
    if (!region)
        return FALSE;
    region->region = Region::rect(normalised(left, top, right, bottom));
    return TRUE;
}

// The result must name an existing region object, whose pixels are overwritten; it may be the same
// as a or b.
int CombineRgn(HRGN result, HRGN a, HRGN b, int mode)
{
    Lock lock;
    std::shared_ptr<RegionObject> target = findRegion(result);
    std::shared_ptr<RegionObject> first = findRegion(a);
    if (!target || !first)
        return ERROR;
    // A copy uses only a, so b is not looked up until after this and may be null here.
    if (mode == RGN_COPY) {
        target->region = first->region;
        return target->region.kind();
    }
    RegionOp op;
    if (!opOf(mode, op)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return ERROR;
    }
    std::shared_ptr<RegionObject> second = findRegion(b);
    if (!second)
        return ERROR;
    target->region = Region::combine(first->region, second->region, op);
    return target->region.kind();
}

BOOL EqualRgn(HRGN a, HRGN b)
{
    Lock lock;
    std::shared_ptr<RegionObject> first = findRegion(a);
    std::shared_ptr<RegionObject> second = findRegion(b);
    if (!first || !second)
        return FALSE;
    return first->region == second->region;
}

// An empty region fills the box with zeros and returns NULLREGION, which is not the ERROR of a bad
// handle or a null box.
int GetRgnBox(HRGN handle, LPRECT box)
{
    Lock lock;
    std::shared_ptr<RegionObject> region = findRegion(handle);
    if (!region || !box)
        return ERROR;
    *box = region->region.bounds();
    return region->region.kind();
}

int OffsetRgn(HRGN handle, int dx, int dy)
{
    Lock lock;
    std::shared_ptr<RegionObject> region = findRegion(handle);
    if (!region)
        return ERROR;
    region->region.offset(dx, dy);
    return region->region.kind();
}

BOOL PtInRegion(HRGN handle, int x, int y)
{
    Lock lock;
    std::shared_ptr<RegionObject> region = findRegion(handle);
    return region && region->region.contains(x, y);
}

BOOL RectInRegion(HRGN handle, const RECT* rect)
{
    Lock lock;
    std::shared_ptr<RegionObject> region = findRegion(handle);
    return region && rect && region->region.touches(*rect);
}

// Paints with the given brush and always with R2_COPYPEN, whatever mix the context has set. When
// the brush yields no source nothing is painted, yet the call succeeds.
BOOL FillRgn(HDC handle, HRGN regionHandle, HBRUSH brushHandle)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = findDC(handle);
    std::shared_ptr<RegionObject> region = findRegion(regionHandle);
    std::shared_ptr<Brush> brush = findFillBrush(brushHandle);
    if (!dc || !region || !brush)
        return FALSE;
    if (std::optional<PaintSource> source = PaintSource::brush(*dc, *brush))
        paint(*dc, toDevice(*dc, region->region), *source, R2_COPYPEN);
    return TRUE;
}

// Unlike FillRgn this takes both the brush and the mix from the context.
BOOL PaintRgn(HDC handle, HRGN regionHandle)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = findDC(handle);
    std::shared_ptr<RegionObject> region = findRegion(regionHandle);
    if (!dc || !region)
        return FALSE;
    if (std::optional<PaintSource> source = PaintSource::brush(*dc, *dc->state.brush))
        paint(*dc, toDevice(*dc, region->region), *source, dc->state.rop2);
    return TRUE;
}

// Paints the region less its inside. The region is mapped first, so width and height count device
// pixels. A 10 by 10 square with width 2 and height 1 keeps [2, 8) by [1, 9) as its inside. Where
// the region is too thin to have an inside, all of it is painted; with both sizes 0 nothing is.
BOOL FrameRgn(HDC handle, HRGN regionHandle, HBRUSH brushHandle, int width, int height)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = findDC(handle);
    std::shared_ptr<RegionObject> region = findRegion(regionHandle);
    std::shared_ptr<Brush> brush = findFillBrush(brushHandle);
    if (!dc || !region || !brush || width < 0 || height < 0)
        return FALSE;
    Region device = toDevice(*dc, region->region);
    // The inside is what stays covered when the region is moved by up to the
    // frame's width and height in every direction.
    Region inside = device;
    // Each distance is tried, not just the largest: a pixel next to a hole one pixel wide is
    // covered again two steps further on and would otherwise count as inside.
    for (int d = 1; d <= width; ++d) {
        for (int sign : { -1, 1 }) {
            Region moved = device;
            moved.offset(sign * d, 0);
            inside = inside & moved;
        }
    }
    for (int d = 1; d <= height; ++d) {
        for (int sign : { -1, 1 }) {
            Region moved = device;
            moved.offset(0, sign * d);
            inside = inside & moved;
        }
    }
    if (std::optional<PaintSource> source = PaintSource::brush(*dc, *brush))
        paint(*dc, device - inside, *source, R2_COPYPEN);
    return TRUE;
}

// An exclusive-or with white, so a second call undoes the first. It relies on toDevice merging
// overlaps, since a pixel painted twice would flip back.
BOOL InvertRgn(HDC handle, HRGN regionHandle)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = findDC(handle);
    std::shared_ptr<RegionObject> region = findRegion(regionHandle);
    if (!dc || !region)
        return FALSE;
    paint(*dc, toDevice(*dc, region->region), PaintSource::solid(kWhite), R2_XORPEN);
    return TRUE;
}

// --- Clipping ---------------------------------------------------------------------------

int SelectClipRgn(HDC dc, HRGN handle)
{
    Lock lock;
    if (!handle)
        return combineClip(dc, nullptr, RGN_COPY);
    std::shared_ptr<RegionObject> region = findRegion(handle);
    if (!region)
        return ERROR;
    return combineClip(dc, &region->region, RGN_COPY);
}

// Like SelectClipRgn, but able to combine with the present clip. A null handle has meaning only
// for RGN_COPY, the other modes having nothing to combine with; unknown modes are turned down by
// combineClip.
int ExtSelectClipRgn(HDC dc, HRGN handle, int mode)
{
    Lock lock;
    if (!handle) {
        if (mode != RGN_COPY) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return ERROR;
        }
        return combineClip(dc, nullptr, RGN_COPY);
    }
    std::shared_ptr<RegionObject> region = findRegion(handle);
    if (!region)
        return ERROR;
    return combineClip(dc, &region->region, mode);
}

// The rectangle comes in logical units and is mapped before it meets the clip, which is kept in
// device units. With no clip set the rectangle itself becomes the clip.
int IntersectClipRect(HDC handle, int left, int top, int right, int bottom)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = findDC(handle);
    if (!dc)
        return ERROR;
    Region r = Region::rect(dc->rectToDevice(left, top, right, bottom));
    return combineClip(handle, &r, RGN_AND);
}

// With no clip set this leaves everything except the rectangle, which is a COMPLEXREGION.
int ExcludeClipRect(HDC handle, int left, int top, int right, int bottom)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = findDC(handle);
    if (!dc)
        return ERROR;
    Region r = Region::rect(dc->rectToDevice(left, top, right, bottom));
    return combineClip(handle, &r, RGN_DIFF);
}

int OffsetClipRgn(HDC handle, int dx, int dy)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = findDC(handle);
    if (!dc)
        return ERROR;
    if (dc->state.clip) {
        // Maps a distance rather than a point: the difference of two mapped points drops any shift
        // of the origin. If (0, 0) lands on (100, 50) and (5, 0) on (105, 50), the clip moves by
        // (5, 0).
        POINT a = dc->toDevice(0, 0);
        POINT b = dc->toDevice(dx, dy);
        dc->state.clip->offset(b.x - a.x, b.y - a.y);
    }
    return clipKind(dc->state);
}

int GetClipBox(HDC handle, LPRECT box)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = findDC(handle);
    if (!dc || !box)
        return ERROR;
    Region area;
    // The drawable area is in pixels of the surface, so the context's origin is taken off before
    // the mapping back to logical units. A context without a surface uses the size its device
    // reports, cut to the clip.
    if (dc->surface()) {
        area = dc->drawable();
        area.offset(-dc->origin.x, -dc->origin.y);
    } else {
        area = Region::rect(0, 0, GetDeviceCaps(handle, HORZRES), GetDeviceCaps(handle, VERTRES));
        if (dc->state.clip)
            area = area & *dc->state.clip;
    }
    // A mapping may turn an axis round, so the corners are put in order again after it.
    RECT d = area.bounds();
    POINT a = dc->toLogical(d.left, d.top);
    POINT b = dc->toLogical(d.right, d.bottom);
    *box = { std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y) };
    return area.kind();
}

// Returns 1 and copies the clip into the region object, 0 when no clip is set, leaving that object
// untouched, or -1 when a handle is wrong.
int GetClipRgn(HDC handle, HRGN regionHandle)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = findDC(handle);
    std::shared_ptr<RegionObject> region = findRegion(regionHandle);
    if (!dc || !region)
        return -1;
    if (!dc->state.clip)
        return 0;
    region->region = *dc->state.clip;
    return 1;
}

// Takes the point from logical to device units and then by the origin to the surface, where
// drawable is measured; leaving out the origin would test the wrong pixel in a context that does
// not start at (0, 0).
BOOL PtVisible(HDC handle, int x, int y)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = findDC(handle);
    if (!dc)
        return FALSE;
    POINT d = dc->toDevice(x, y);
    return dc->drawable().contains(d.x + dc->origin.x, d.y + dc->origin.y);
}

BOOL RectVisible(HDC handle, const RECT* rect)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = findDC(handle);
    if (!dc || !rect)
        return FALSE;
    // The same two steps as in PtVisible, for both corners. One shared pixel is enough.
    RECT d = dc->rectToDevice(rect->left, rect->top, rect->right, rect->bottom);
    d = { d.left + dc->origin.x, d.top + dc->origin.y, d.right + dc->origin.x, d.bottom + dc->origin.y };
    return dc->drawable().touches(d);
}
