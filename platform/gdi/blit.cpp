// Block transfers and single pixels: the ternary raster operations of
// PatBlt, BitBlt and StretchBlt, SetPixel, GetPixel and flood fills.
#include "dc.hpp"

#include <platform/kernel.hpp>

#include <algorithm>
#include <cstdlib>
#include <deque>

using namespace tw::gdi;

namespace {

BOOL refuse()
{
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

// The device rectangle of a logical origin and extent, and whether it runs
// against the axes.
struct DeviceBlock {
    RECT rect;
    bool flipX;
    bool flipY;
};

// Returns a rectangle with ordered edges and keeps the direction apart in the flip flags. The
// result is in device coordinates, without the context's origin on its surface.
DeviceBlock blockOf(const DeviceContext& dc, int x, int y, int width, int height)
{
    // A negative extent covers the pixels before the point and the point.
    int left = width < 0 ? x + width + 1 : x;
    // With y = 10 and height = -4 the top becomes 7 and the bottom 11, so rows 7 to 10 are
    // covered.
    int top = height < 0 ? y + height + 1 : y;
    POINT a = dc.toDevice(left, top);
    POINT b = dc.toDevice(left + std::abs(width), top + std::abs(height));
    // A negative extent and an axis that the mapping reverses cancel each other out, hence the
    // inequality. In a metric mode, where y runs upwards, a positive height alone sets flipY.
    return { { std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y) },
             (width < 0) != (b.x < a.x), (height < 0) != (b.y < a.y) };
}

// The pattern of a raster operation: the context's brush, or black for the
// null brush.
PaintSource patternOf(const DeviceContext& dc)
{
    std::optional<PaintSource> brush = PaintSource::brush(dc, *dc.state.brush);
    return brush ? *brush : PaintSource::solid(kBlack);
}

// Does the work of PatBlt, BitBlt and StretchBlt. Each destination pixel is mapped back to one
// source pixel, converted between monochrome and colour if the two surfaces differ, and then
// combined with the pattern and the old pixel. Having nothing to draw on or to read from counts as
// success; only an unknown handle fails.
BOOL transfer(HDC target, int x, int y, int width, int height, HDC sourceHandle, int sx, int sy, int sw, int sh,
              DWORD rop)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = findDC(target);
    if (!dc)
        return FALSE;
    // The source handle is looked up only if the operation reads a source, so a fill such as
    // BLACKNESS works with a null one.
    bool usesSource = ropUsesSource(rop);
    std::shared_ptr<DeviceContext> source;
    if (usesSource) {
        source = findDC(sourceHandle);
        if (!source)
            return FALSE;
    }
    DeviceBlock to = blockOf(*dc, x, y, width, height);
    PaintSource pattern = patternOf(*dc);
    Surface* out = dc->surface();
    // Recording and screen contexts go on without a surface of their own, because visitCovered is
    // what supplies their pixels.
    if (!out && !dc->recording && dc->type != DCType::Screen)
        return TRUE;
    bool monoOut = out && out->mono;

    // The source is read from a copy, so that a block may move within one
    // surface.
    std::shared_ptr<Surface> in;
    DeviceBlock from {};
    std::uint32_t sourceBack = 0;
    if (usesSource) {
        if (!source->surface())
            return TRUE;
        in = std::make_shared<Surface>(*source->surface());
        from = blockOf(*source, sx, sy, sw, sh);
        // The copy is indexed in surface coordinates, so the source context's origin is added. The
        // destination block stays in device coordinates, as visitCovered expects.
        from.rect.left += source->origin.x;
        from.rect.right += source->origin.x;
        from.rect.top += source->origin.y;
        from.rect.bottom += source->origin.y;
        sourceBack = pixelOf(source->state.bkColor);
    }
    int toWidth = to.rect.right - to.rect.left;
    int toHeight = to.rect.bottom - to.rect.top;
    int fromWidth = from.rect.right - from.rect.left;
    int fromHeight = from.rect.bottom - from.rect.top;
    // Leaving here also keeps the divisions by toWidth and toHeight below from dividing by zero.
    if (toWidth == 0 || toHeight == 0 || (usesSource && (fromWidth == 0 || fromHeight == 0)))
        return TRUE;
    // Only a difference in direction mirrors the picture; two reversed blocks copy straight.
    bool flipX = to.flipX != from.flipX;
    bool flipY = to.flipY != from.flipY;
    std::uint32_t textPixel = pixelOf(dc->state.textColor);
    std::uint32_t backPixel = pixelOf(dc->state.bkColor);

    visitCovered(*dc, Region::rect(to.rect), [&](int dx, int dy, std::uint32_t& d) {
        std::uint32_t s = 0;
        if (usesSource) {
            int i = dx - to.rect.left;
            int j = dy - to.rect.top;
            if (flipX)
                i = toWidth - 1 - i;
            if (flipY)
                j = toHeight - 1 - j;
            // Samples at the centre of the destination pixel. Stretching 2 pixels to 4 reads
            // columns 0, 0, 1, 1; shrinking 4 to 2 reads columns 1 and 3; equal widths give i
            // itself. The 64-bit constants keep the product from overflowing int.
            int px = from.rect.left + static_cast<int>((2LL * i + 1) * fromWidth / (2LL * toWidth));
            int py = from.rect.top + static_cast<int>((2LL * j + 1) * fromHeight / (2LL * toHeight));
            // Where the block reaches beyond the source surface, the destination pixel keeps its
            // value.
            if (!in->inside(px, py))
                return;
            s = in->at(px, py);
            // Going to colour, black takes the destination's text colour and white its background
            // colour. Going to monochrome, pixels equal to the source's background colour turn
            // white and all others black.
            if (in->mono && !monoOut)
                s = s == kBlack ? textPixel : backPixel;
            else if (!in->mono && monoOut)
                s = toMono(s, sourceBack);
        }
        std::uint32_t p = 0;
        // In the gap of a transparent hatch the destination stands in for the pattern, so PATCOPY
        // leaves that pixel as it was.
        if (!pattern.at(dx, dy, p))
            p = d;
        if (monoOut)
            p = monoOfColour(p);
        d = ternary(rop, p, s, d);
    });
    return TRUE;
}

} // namespace

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop)
{
    if (ropUsesSource(rop))
        return refuse();
    return transfer(dc, x, y, width, height, nullptr, 0, 0, 0, 0, rop);
}

BOOL BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop)
{
    return transfer(dc, x, y, width, height, source, sourceX, sourceY, width, height, rop);
}

BOOL StretchBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, DWORD rop)
{
    return transfer(dc, x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight, rop);
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF color)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = findDC(handle);
    if (!dc)
        return CLR_INVALID;
    POINT d = dc->toDevice(x, y);
    // Stays CLR_INVALID if clipping keeps the visitor from running, which is how SetPixelV learns
    // that nothing was drawn. Otherwise it is the colour really stored, black or white on a
    // monochrome surface.
    COLORREF set = CLR_INVALID;
    bool mono = dc->surface() && dc->surface()->mono;
    visitCovered(*dc, Region::rect(d.x, d.y, d.x + 1, d.y + 1), [&](int, int, std::uint32_t& pixel) {
        pixel = mono ? monoOfColour(pixelOf(color)) : pixelOf(color);
        set = colorOf(pixel);
    });
    return set;
}

BOOL SetPixelV(HDC dc, int x, int y, COLORREF color)
{
    return SetPixel(dc, x, y, color) != CLR_INVALID;
}

COLORREF GetPixel(HDC handle, int x, int y)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = findDC(handle);
    if (!dc || dc->recording)
        return CLR_INVALID;
    POINT d = dc->toDevice(x, y);
    COLORREF found = CLR_INVALID;
    visitCovered(*dc, Region::rect(d.x, d.y, d.x + 1, d.y + 1),
                 [&](int, int, std::uint32_t& pixel) { found = colorOf(pixel); });
    return found;
}

// Walks outwards from the start pixel, collects every reachable pixel in a region, and paints that
// region with the brush in one go at the end. Painting during the walk would change the colours
// that the test still has to read.
BOOL ExtFloodFill(HDC handle, int x, int y, COLORREF color, UINT type)
{
    Lock lock;
    std::shared_ptr<DeviceContext> dc = findDC(handle);
    if (!dc)
        return FALSE;
    if (type != FLOODFILLBORDER && type != FLOODFILLSURFACE)
        return refuse();
    Surface* s = dc->surface();
    if (!s)
        return FALSE;
    Region area = dc->drawable();
    std::uint32_t target = pixelOf(color);
    // Works in surface coordinates. The clip test comes first, so a start point off the surface is
    // rejected before its pixel is read.
    auto fills = [&](int sx, int sy) {
        if (!area.contains(sx, sy))
            return false;
        bool same = s->at(sx, sy) == target;
        return type == FLOODFILLSURFACE ? same : !same;
    };
    POINT d = dc->toDevice(x, y);
    POINT start { d.x + dc->origin.x, d.y + dc->origin.y };
    if (!fills(start.x, start.y))
        return FALSE;
    std::vector<bool> seen(static_cast<std::size_t>(s->width) * s->height, false);
    std::deque<POINT> queue { start };
    // A pixel is marked when it is queued, not when it is taken out, so two neighbours cannot
    // queue it twice.
    seen[static_cast<std::size_t>(start.y) * s->width + start.x] = true;
    RegionBuilder covered;
    while (!queue.empty()) {
        POINT p = queue.front();
        queue.pop_front();
        // Subtracting the origin turns surface coordinates back into the device coordinates that
        // paint takes.
        covered.add(p.y - dc->origin.y, p.x - dc->origin.x, p.x - dc->origin.x + 1);
        // Only the four direct neighbours are followed, so a diagonal line one pixel wide stops
        // the fill.
        const POINT next[4] = { { p.x + 1, p.y }, { p.x - 1, p.y }, { p.x, p.y + 1 }, { p.x, p.y - 1 } };
        for (const POINT& n : next) {
            if (!s->inside(n.x, n.y))
                continue;
            std::size_t at = static_cast<std::size_t>(n.y) * s->width + n.x;
            if (seen[at] || !fills(n.x, n.y))
                continue;
            seen[at] = true;
            queue.push_back(n);
        }
    }
    // With a null brush nothing is painted, yet the call succeeds. The fill replaces pixels
    // whatever the context's rop2 is.
    if (std::optional<PaintSource> brush = PaintSource::brush(*dc, *dc->state.brush))
        paint(*dc, covered.build(), *brush, R2_COPYPEN);
    return TRUE;
}

BOOL FloodFill(HDC dc, int x, int y, COLORREF color)
{
    return ExtFloodFill(dc, x, y, color, FLOODFILLBORDER);
}
