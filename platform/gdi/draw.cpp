// Lines and figures. Each call works in device pixels: it turns its shape into
// the region its outline covers and the region its inside covers, disjoint,
// then paints the inside with the brush and the outline with the pen, each
// pixel once, through the context's mix mode.
#include "dc.hpp"

#include <platform/kernel.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

using namespace tw::gdi;

namespace {

constexpr double kPi = 3.14159265358979323846;

// A pen worked out in device pixels, made afresh by each drawing call so that the helpers need
// neither the logical pen nor the mapping again.
struct PenUse {
    bool none { true };
    int width { 1 };
    int style { PS_SOLID };
    bool insideFrame { false };
    std::uint32_t pixel { 0 };
};

PenUse penOf(const DeviceContext& dc)
{
    const Pen& pen = *dc.state.pen;
    PenUse use;
    use.none = pen.style == PS_NULL;
    use.style = pen.style;
    // A logical width of 0, or one that scales down to nothing, still draws one pixel; the tests
    // for `width == 1` and `width > 1` further on rely on this floor.
    use.width = std::max(1, dc.widthToDevice(pen.width));
    use.insideFrame = pen.style == PS_INSIDEFRAME;
    use.pixel = pixelOf(pen.color);
    return use;
}

// On and off runs of the styled pens, in pixels.
const std::vector<int>* dashesOf(int style)
{
    // Runs alternate on and off, starting with on, so the even entries are drawn; `strokeSegment`
    // depends on that order.
    static const std::vector<int> dash { 18, 6 };
    static const std::vector<int> dot { 3, 3 };
    static const std::vector<int> dashDot { 9, 6, 3, 6 };
    static const std::vector<int> dashDotDot { 9, 3, 3, 3, 3, 3 };
    switch (style) {
    case PS_DASH:
        return &dash;
    case PS_DOT:
        return &dot;
    case PS_DASHDOT:
        return &dashDot;
    case PS_DASHDOTDOT:
        return &dashDotDot;
    // Null means an unbroken line. The solid, null and inside-frame styles all end here.
    default:
        return nullptr;
    }
}

// What one stroke of a pen covers: the pixels drawn in the pen's colour, and
// those of the gaps of a styled pen.
struct Stroke {
    RegionBuilder on;
    RegionBuilder gaps;
    // Counts pixels over all the segments of one stroke, so a dash runs on round a corner instead
    // of starting again at each point.
    std::size_t dashPosition { 0 };
};

void addSquare(RegionBuilder& builder, int x, int y, int width, int height)
{
    builder.addRect(x, y, x + width, y + height);
}

// One segment, device points, end point left out unless `withEnd`.
void strokeSegment(Stroke& stroke, const PenUse& pen, POINT a, POINT b, bool withEnd)
{
    std::vector<POINT> pixels = linePixels(a.x, a.y, b.x, b.y, withEnd);
    if (pen.width > 1) {
        // An odd width is centred on the pixel; an even one has its extra pixel above and to the
        // left. Width 3 covers p-1 to p+1, width 4 covers p-2 to p+1.
        int o = pen.width / 2;
        bool horizontal = a.y == b.y;
        bool vertical = a.x == b.x;
        for (const POINT& p : pixels) {
            // Level and upright lines widen only across their direction, so their ends stay flat
            // and their length exact. Slanted ones stamp a full square at every pixel; the squares
            // overlap, which is harmless while they are gathered into one region.
            if (horizontal)
                addSquare(stroke.on, p.x, p.y - o, 1, pen.width);
            else if (vertical)
                addSquare(stroke.on, p.x - o, p.y, pen.width, 1);
            else
                addSquare(stroke.on, p.x - o, p.y - o, pen.width, pen.width);
        }
        // Wide pens leave before the dash pattern is looked up, so a styled pen wider than one
        // pixel draws a solid line.
        return;
    }
    const std::vector<int>* dashes = dashesOf(pen.style);
    if (!dashes) {
        for (const POINT& p : pixels)
            stroke.on.add(p.y, p.x, p.x + 1);
        return;
    }
    int period = 0;
    for (int run : *dashes)
        period += run;
    for (const POINT& p : pixels) {
        // Takes the pixel's place in the pattern, then walks the runs. For dash-dot at position
        // 16: 16 is past the run of 9, leaving 7, past the run of 6, leaving 1, and within the run
        // of 3 at index 2, which is even, so the pixel is drawn. The remainder is below the
        // period, so the walk stops within the runs.
        int at = static_cast<int>(stroke.dashPosition++ % static_cast<std::size_t>(period));
        bool on = true;
        for (std::size_t i = 0; i < dashes->size(); ++i) {
            if (at < (*dashes)[i]) {
                on = (i % 2) == 0;
                break;
            }
            at -= (*dashes)[i];
        }
        (on ? stroke.on : stroke.gaps).add(p.y, p.x, p.x + 1);
    }
}

void paintStroke(DeviceContext& dc, Stroke& stroke, const PenUse& pen)
{
    paint(dc, stroke.on.build(), PaintSource::solid(pen.pixel), dc.state.rop2);
    // Gaps are filled with the background colour in opaque mode and otherwise leave the surface as
    // it was. Solid and wide pens produce none.
    Region gaps = stroke.gaps.build();
    if (!gaps.empty() && dc.state.bkMode == OPAQUE)
        paint(dc, gaps, PaintSource::solid(pixelOf(dc.state.bkColor)), dc.state.rop2);
}

// The stroke of a path of logical points, closed back to its first point
// when `closed`; the path's device points go to `device`.
void strokePath(Stroke& stroke, const DeviceContext& dc, const PenUse& pen, const POINT* points, int count,
                bool closed, std::vector<POINT>& device)
{
    // Points are appended but read back from index 0, so `device` has to be empty on entry.
    for (int i = 0; i < count; ++i)
        device.push_back(dc.toDevice(points[i].x, points[i].y));
    // Three points make two segments when open and three when closed; the modulo below then leads
    // the last one from point 2 back to point 0.
    int segments = closed ? count : count - 1;
    // Each segment leaves out its end point because the next one begins there, so a joint is
    // neither counted twice in the dash pattern nor drawn twice. An open path therefore ends one
    // pixel short of its last point.
    for (int i = 0; i < segments; ++i)
        strokeSegment(stroke, pen, device[static_cast<std::size_t>(i)],
                      device[static_cast<std::size_t>((i + 1) % count)], false);
}

// Shared entry check of the path calls, made under their lock. The invalid-parameter error is set
// here only for a valid context with a null array or fewer than two points.
std::shared_ptr<DeviceContext> findForPath(HDC handle, const POINT* points, int count)
{
    std::shared_ptr<DeviceContext> dc = findDC(handle);
    if (dc && (!points || count < 2)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return dc;
}

// A closed figure's outline and inside, painted inside first.
void paintFigure(DeviceContext& dc, const Region& inside, const Region& outline, const PenUse& pen)
{
    // Without a source the inside is left untouched. The two regions must not overlap: under a mix
    // mode such as R2_XORPEN a pixel painted by both would be mixed twice.
    if (std::optional<PaintSource> brush = PaintSource::brush(dc, *dc.state.brush))
        paint(dc, inside, *brush, dc.state.rop2);
    if (!pen.none)
        paint(dc, outline, PaintSource::solid(pen.pixel), dc.state.rop2);
}

// The box the outline of a figure fills: its own box for a one-pixel or an
// inside-frame pen, else centred on the box's edge pixels.
RECT outerBox(const RECT& box, const PenUse& pen)
{
    if (pen.width == 1 || pen.insideFrame)
        return box;
    // The far edges use `right - 1` and `bottom - 1`, the last pixels of the box. With left 10,
    // right 20 and width 3 the result runs from 9 to 21, so the stroke covers columns 9 to 11 and
    // 18 to 20, centred on the edge pixels 10 and 19.
    int o = pen.width / 2;
    return { box.left - o, box.top - o, box.right - 1 - o + pen.width, box.bottom - 1 - o + pen.width };
}

// A rectangle narrower than twice `by` comes out inverted, 0..4 shrunk by 3 giving 3..1, and goes
// to the shape functions like that.
RECT shrink(const RECT& r, int by)
{
    return { r.left + by, r.top + by, r.right - by, r.bottom - by };
}

// A figure of a box, with its outline and inside: `shape(box)` covers the
// whole figure.
template <class Shape>
void drawBoxFigure(DeviceContext& dc, int left, int top, int right, int bottom, Shape&& shape)
{
    // `shape` also receives how far its box was drawn in from the outer one: 0 for the whole
    // figure, the pen's width for the inside. Rounded rectangles need it to tighten their corners.
    RECT box = dc.rectToDevice(left, top, right, bottom);
    PenUse pen = penOf(dc);
    if (pen.none) {
        // With a null pen the figure loses its last column and row: a box from 0 to 10 fills
        // pixels 0 to 8.
        paintFigure(dc, shape(RECT { box.left, box.top, box.right - 1, box.bottom - 1 }, 0), {}, pen);
        return;
    }
    RECT outer = outerBox(box, pen);
    Region whole = shape(outer, 0);
    Region inside = shape(shrink(outer, pen.width), pen.width);
    // Taking the outline as the difference makes it meet the inside with neither gap nor overlap,
    // whatever the shape.
    paintFigure(dc, inside, whole - inside, pen);
}

// --- Arcs -------------------------------------------------------------------------------

double angleOf(double x, double y, double cx, double cy)
{
    // Device y grows downwards, so it is negated to make angles run counter-clockwise from the
    // right, in 0 to 2 pi. A point straight above the centre gives pi/2, one straight below 3
    // pi/2.
    double a = std::atan2(-(y - cy), x - cx);
    return a < 0 ? a + 2 * kPi : a;
}

// Where the line from the box's centre towards `towards` meets the ellipse.
POINT onEllipse(const RECT& box, POINT towards)
{
    double cx = (box.left + box.right) / 2.0;
    double cy = (box.top + box.bottom) / 2.0;
    // Half a pixel comes off each radius so the result falls on the centre of an edge pixel: in a
    // box from 0 to 10 the centre is 5 and the radius 4.5, and pointing right gives 9.5, hence
    // column 9. The minimum of 0.5 keeps the divisions below from meeting zero.
    double rx = std::max(0.5, (box.right - box.left) / 2.0 - 0.5);
    double ry = std::max(0.5, (box.bottom - box.top) / 2.0 - 0.5);
    double dx = towards.x + 0.5 - cx;
    double dy = towards.y + 0.5 - cy;
    // A point exactly on the centre has no direction; it is taken as pointing right, which also
    // avoids dividing by zero.
    if (dx == 0 && dy == 0)
        dx = 1;
    // Scales the direction until (x/rx)² + (y/ry)² is 1, the equation of the ellipse.
    double t = 1.0 / std::sqrt((dx / rx) * (dx / rx) + (dy / ry) * (dy / ry));
    return { static_cast<LONG>(std::floor(cx + t * dx)), static_cast<LONG>(std::floor(cy + t * dy)) };
}

// The angles an arc passes through, from `start` counter-clockwise over `extent`, in radians.
struct Sweep {
    double cx;
    double cy;
    double start;
    double extent;
    bool full;

    bool holds(int x, int y) const
    {
        if (full)
            return true;
        // Tests the pixel's centre, measured from the start and wrapped into one turn. With a
        // start of 350 degrees and an extent of 20, a pixel at 5 degrees gives -345, wrapped to
        // 15, and is held.
        double a = angleOf(x + 0.5, y + 0.5, cx, cy) - start;
        if (a < 0)
            a += 2 * kPi;
        return a <= extent;
    }
};

Sweep sweepOf(const RECT& box, POINT start, POINT end)
{
    Sweep s {};
    s.cx = (box.left + box.right) / 2.0;
    s.cy = (box.top + box.bottom) / 2.0;
    s.start = angleOf(start.x + 0.5, start.y + 0.5, s.cx, s.cy);
    double e = angleOf(end.x + 0.5, end.y + 0.5, s.cx, s.cy);
    s.extent = e - s.start;
    if (s.extent < 0)
        s.extent += 2 * kPi;
    // Equal device points would leave an extent of 0, so they are marked apart and mean the whole
    // ellipse.
    s.full = start.x == end.x && start.y == end.y;
    return s;
}

// Filters a region pixel by pixel, so the cost grows with its area and not with its number of
// rectangles.
Region keep(const Region& region, const std::function<bool(int, int)>& wanted)
{
    RegionBuilder builder;
    region.forEachRect([&](const RECT& r) {
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                if (wanted(x, y))
                    builder.add(y, x, x + 1);
            }
        }
    });
    return builder.build();
}

Region lineRegion(POINT a, POINT b, const PenUse& pen)
{
    Stroke stroke;
    PenUse solid = pen;
    // Only the `on` part is returned, so a styled pen has to be made solid here or its gaps would
    // be lost. The end pixel is included because no further segment supplies it.
    solid.style = PS_SOLID;
    strokeSegment(stroke, solid, a, b, true);
    return stroke.on.build();
}

enum class ArcKind { Arc, Chord, Pie };

// Arc, chord and pie share one course: the ring between two ellipses is cut to the sweep, the
// straight edges are added, and the result is clipped to the figure. An arc stops after the ring,
// never uses the brush, and succeeds without painting under a null pen.
BOOL drawArcFigure(HDC handle, ArcKind kind, int left, int top, int right, int bottom, int xs, int ys, int xe,
                   int ye)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = findDC(handle);
    if (!dc)
        return FALSE;
    RECT box = dc->rectToDevice(left, top, right, bottom);
    POINT start = dc->toDevice(xs, ys);
    POINT end = dc->toDevice(xe, ye);
    PenUse pen = penOf(*dc);
    Sweep sweep = sweepOf(box, start, end);
    POINT startOn = onEllipse(box, start);
    POINT endOn = onEllipse(box, end);
    auto inSweep = [&](int x, int y) { return sweep.holds(x, y); };
    // The chord's side of the line from the start to the end of the arc.
    auto beyondChord = [&](int x, int y) {
        if (sweep.full)
            return true;
        double ex = endOn.x - startOn.x;
        double ey = -(endOn.y - startOn.y);
        double px = x - startOn.x;
        double py = -(y - startOn.y);
        // A cross product with y turned upwards, keeping the right-hand side of the line, where a
        // counter-clockwise arc runs. From (9,5) to (0,5) the arc passes over the top: a point 4
        // left and 4 up gives -9 * 4 = -36 and stays, while one 4 down gives 36 and goes. Zero
        // keeps the line itself.
        return ex * py - ey * px <= 0;
    };

    RECT figureBox = pen.none ? RECT { box.left, box.top, box.right - 1, box.bottom - 1 } : outerBox(box, pen);
    Region whole = ellipseShape(figureBox.left, figureBox.top, figureBox.right, figureBox.bottom);
    Region ring;
    if (!pen.none) {
        RECT inner = shrink(figureBox, pen.width);
        // The ring is cut by angle for all three kinds, the chord included; only the chord's fill
        // is chosen by the side of its line.
        ring = keep(whole - ellipseShape(inner.left, inner.top, inner.right, inner.bottom), inSweep);
    }
    if (kind == ArcKind::Arc) {
        if (!pen.none)
            paint(*dc, ring, PaintSource::solid(pen.pixel), dc->state.rop2);
        return TRUE;
    }
    Region figure;
    Region outline = ring;
    if (kind == ArcKind::Pie) {
        figure = keep(whole, inSweep);
        if (!pen.none && !sweep.full) {
            POINT centre { static_cast<LONG>(std::floor(sweep.cx)), static_cast<LONG>(std::floor(sweep.cy)) };
            outline = outline | lineRegion(centre, startOn, pen) | lineRegion(centre, endOn, pen);
        }
    } else {
        figure = keep(whole, beyondChord);
        if (!pen.none && !sweep.full)
            outline = outline | lineRegion(startOn, endOn, pen);
    }
    // Wide straight edges spill over the side of the wedge or the chord; clipping keeps the
    // outline within the figure.
    outline = outline & figure;
    paintFigure(*dc, figure - outline, outline, pen);
    return TRUE;
}

} // namespace

BOOL LineTo(HDC handle, int x, int y)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = findDC(handle);
    if (!dc)
        return FALSE;
    PenUse pen = penOf(*dc);
    POINT from = dc->toDevice(dc->state.position.x, dc->state.position.y);
    POINT to = dc->toDevice(x, y);
    // The position moves even when a null pen draws nothing. It is kept in logical units, so the
    // next line's start is mapped with whatever mapping holds then.
    dc->state.position = { x, y };
    if (pen.none)
        return TRUE;
    Stroke stroke;
    // The end pixel is left for the next LineTo, which begins on it. The stroke is local, so a
    // dash pattern starts anew with each call.
    strokeSegment(stroke, pen, from, to, false);
    paintStroke(*dc, stroke, pen);
    return TRUE;
}

// Neither starts from the current position nor moves it.
BOOL Polyline(HDC handle, const POINT* points, int count)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = findForPath(handle, points, count);
    if (!dc)
        return FALSE;
    PenUse pen = penOf(*dc);
    if (pen.none)
        return TRUE;
    Stroke stroke;
    std::vector<POINT> device;
    strokePath(stroke, *dc, pen, points, count, false, device);
    paintStroke(*dc, stroke, pen);
    return TRUE;
}

BOOL Polygon(HDC handle, const POINT* points, int count)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = findForPath(handle, points, count);
    if (!dc)
        return FALSE;
    PenUse pen = penOf(*dc);
    Stroke stroke;
    std::vector<POINT> device;
    // Needed even for a null pen, because it also fills `device`, from which the fill is shaped.
    strokePath(stroke, *dc, pen, points, count, true, device);
    Region fill = polygonShape(device.data(), count, dc->state.polyFillMode);
    Region outline = pen.none ? Region() : stroke.on.build();
    paintFigure(*dc, fill - outline, outline, pen);
    return TRUE;
}

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = findDC(handle);
    if (!dc)
        return FALSE;
    PenUse pen = penOf(*dc);
    // A styled pen one pixel wide draws the frame as four dashed lines.
    if (!pen.none && pen.width == 1 && dashesOf(pen.style)) {
        // Dashes depend on the order in which pixels are walked, which the difference of two
        // regions cannot give, so this frame is stroked.
        RECT box = dc->rectToDevice(left, top, right, bottom);
        if (std::optional<PaintSource> brush = PaintSource::brush(*dc, *dc->state.brush))
            paint(*dc, Region::rect(shrink(box, 1)), *brush, dc->state.rop2);
        // The corners are the box's edge pixels in clockwise order, with the first repeated to
        // close the frame. A box 10 wide and 4 high walks 9 + 3 + 9 + 3 = 24 pixels, one full
        // period of the dashed pen.
        std::array<POINT, 5> corners { { { box.left, box.top },
                                         { box.right - 1, box.top },
                                         { box.right - 1, box.bottom - 1 },
                                         { box.left, box.bottom - 1 },
                                         { box.left, box.top } } };
        Stroke stroke;
        for (std::size_t i = 0; i + 1 < corners.size(); ++i)
            strokeSegment(stroke, pen, corners[i], corners[i + 1], false);
        paintStroke(*dc, stroke, pen);
        return TRUE;
    }
    drawBoxFigure(*dc, left, top, right, bottom, [](const RECT& r, int) { return Region::rect(r); });
    return TRUE;
}

BOOL RoundRect(HDC handle, int left, int top, int right, int bottom, int width, int height)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = findDC(handle);
    if (!dc)
        return FALSE;
    int cw = dc->widthToDevice(width);
    // Mapping two heights and subtracting cancels the origin, and the absolute value drops the
    // sign of an upward axis.
    int ch = std::abs(dc->toDevice(0, height).y - dc->toDevice(0, 0).y);
    drawBoxFigure(*dc, left, top, right, bottom, [&](const RECT& r, int inset) {
        // The inner corner ellipse loses the inset on both sides: a width of 10 under a 2-pixel
        // pen becomes 6. At 0 the inside has square corners.
        return roundRectShape(r.left, r.top, r.right, r.bottom, std::max(0, cw - 2 * inset),
                              std::max(0, ch - 2 * inset));
    });
    return TRUE;
}

BOOL Ellipse(HDC handle, int left, int top, int right, int bottom)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = findDC(handle);
    if (!dc)
        return FALSE;
    drawBoxFigure(*dc, left, top, right, bottom,
                  [](const RECT& r, int) { return ellipseShape(r.left, r.top, r.right, r.bottom); });
    return TRUE;
}

BOOL Arc(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    return drawArcFigure(dc, ArcKind::Arc, left, top, right, bottom, xStart, yStart, xEnd, yEnd);
}

BOOL Chord(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    return drawArcFigure(dc, ArcKind::Chord, left, top, right, bottom, xStart, yStart, xEnd, yEnd);
}

BOOL Pie(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    return drawArcFigure(dc, ArcKind::Pie, left, top, right, bottom, xStart, yStart, xEnd, yEnd);
}

// --- Rectangles with brushes ------------------------------------------------------------

namespace {

// Returns 0 only for a bad context, brush or rectangle; a brush that yields no source still counts
// as success. The lock is held while `use` runs.
template <class Use>
int withBrushRect(HDC handle, const RECT* rect, HBRUSH brushHandle, Use&& use)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = findDC(handle);
    std::shared_ptr<Brush> brush = findFillBrush(brushHandle);
    if (!dc || !brush || !rect)
        return 0;
    RECT box = dc->rectToDevice(rect->left, rect->top, rect->right, rect->bottom);
    if (std::optional<PaintSource> source = PaintSource::brush(*dc, *brush))
        use(*dc, box, *source);
    return 1;
}

} // namespace

int FillRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    return withBrushRect(dc, rect, brush, [](DeviceContext& c, const RECT& box, const PaintSource& source) {
        // Copy mode is fixed here, so the context's own mix mode has no effect on these
        // rectangles.
        paint(c, Region::rect(box), source, R2_COPYPEN);
    });
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    return withBrushRect(dc, rect, brush, [](DeviceContext& c, const RECT& box, const PaintSource& source) {
        // The border is one device pixel thick whatever the mapping mode.
        paint(c, Region::rect(box) - Region::rect(shrink(box, 1)), source, R2_COPYPEN);
    });
}

BOOL InvertRect(HDC handle, const RECT* rect)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = findDC(handle);
    if (!dc || !rect)
        return FALSE;
    RECT box = dc->rectToDevice(rect->left, rect->top, rect->right, rect->bottom);
    // XOR with white flips the colour bits, so a second call with the same rectangle restores the
    // picture.
    paint(*dc, Region::rect(box), PaintSource::solid(kWhite), R2_XORPEN);
    return TRUE;
}

BOOL DrawFocusRect(HDC handle, const RECT* rect)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = findDC(handle);
    if (!dc || !rect)
        return FALSE;
    RECT box = dc->rectToDevice(rect->left, rect->top, rect->right, rect->bottom);
    Region frame = Region::rect(box) - Region::rect(shrink(box, 1));
    // The dots follow device coordinates, not the rectangle's corner: (10,4) is drawn and (11,4)
    // is not. Drawing the same rectangle again hits the same pixels and removes it.
    Region dots = keep(frame, [](int x, int y) { return ((x + y) & 1) == 0; });
    paint(*dc, dots, PaintSource::solid(kWhite), R2_XORPEN);
    return TRUE;
}
