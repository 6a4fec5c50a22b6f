// Region arithmetic on bands, and the rasterisers of the shapes. Every result
// is kept in one normal form (bands sorted and disjoint, spans sorted,
// disjoint and not touching, no two touching bands with equal spans), so that
// two regions covering the same pixels compare equal.
#include "region.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace tw::gdi {

namespace {

// Settles one pixel from its membership in the two operands; combineSpans asks it once for each
// piece of a row.
bool inResult(RegionOp op, bool inA, bool inB)
{
    switch (op) {
    case RegionOp::And:
        return inA && inB;
    case RegionOp::Or:
        return inA || inB;
    case RegionOp::Xor:
        return inA != inB;
    case RegionOp::Diff:
        return inA && !inB;
    }
    return false;
}

// Sweeps the x edges of both rows from left to right and keeps the pieces that op selects. For a =
// [0, 10) and b = [5, 15) the edges are 0, 5, 10, 15; Xor keeps [0, 5) and [10, 15), while Or
// keeps all three pieces and joins them into [0, 15). Both inputs must be sorted and disjoint.
std::vector<Span> combineSpans(const std::vector<Span>& a, const std::vector<Span>& b, RegionOp op)
{
    std::vector<int> edges;
    edges.reserve(2 * (a.size() + b.size()));
    for (const Span& s : a) {
        edges.push_back(s.x1);
        edges.push_back(s.x2);
    }
    for (const Span& s : b) {
        edges.push_back(s.x1);
        edges.push_back(s.x2);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    std::vector<Span> out;
    std::size_t ia = 0;
    std::size_t ib = 0;
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        int x = edges[i];
        // The edges ascend, so a span that ends at or before x cannot matter again and neither
        // index ever goes back.
        while (ia < a.size() && a[ia].x2 <= x)
            ++ia;
        while (ib < b.size() && b[ib].x2 <= x)
            ++ib;
        // Every span end is an edge, so no span starts or stops inside a piece: its left pixel
        // speaks for the whole of it.
        bool inA = ia < a.size() && a[ia].x1 <= x;
        bool inB = ib < b.size() && b[ib].x1 <= x;
        if (!inResult(op, inA, inB))
            continue;
        // A piece that touches the last span extends it, which keeps the spans of the result from
        // touching.
        if (!out.empty() && out.back().x2 == x)
            out.back().x2 = edges[i + 1];
        else
            out.push_back({ x, edges[i + 1] });
    }
    return out;
}

// The spans that cover row y, or a shared empty list when y falls between bands, so the result is
// never null. The cursor only moves forward: one cursor must be asked for rows in ascending order.
// The pointer lasts as long as the bands do.
const std::vector<Span>* spansAt(const std::vector<Band>& bands, std::size_t& cursor, int y)
{
    static const std::vector<Span> none;
    while (cursor < bands.size() && bands[cursor].bottom <= y)
        ++cursor;
    if (cursor < bands.size() && bands[cursor].top <= y)
        return &bands[cursor].spans;
    return &none;
}

// Keeps the normal form while bands are added from top to bottom: empty bands are dropped, and a
// band that continues the last one with equal spans lengthens it. Rows 3 to 4 and 4 to 5, both
// covering [2, 6), become one band from 3 to 5.
void appendBand(std::vector<Band>& bands, int top, int bottom, std::vector<Span>&& spans)
{
    if (spans.empty() || top >= bottom)
        return;
    if (!bands.empty() && bands.back().bottom == top && bands.back().spans == spans) {
        bands.back().bottom = bottom;
        return;
    }
    bands.push_back({ top, bottom, std::move(spans) });
}

} // namespace

Region Region::rect(int left, int top, int right, int bottom)
{
    Region r;
    if (left < right && top < bottom)
        r.fBands.push_back({ top, bottom, { { left, right } } });
    return r;
}

int Region::kind() const
{
    if (fBands.empty())
        return NULLREGION;
    if (fBands.size() == 1 && fBands[0].spans.size() == 1)
        return SIMPLEREGION;
    return COMPLEXREGION;
}

// The bands are sorted, so the first and last give top and bottom; left and right need every band,
// but only its outermost spans. An empty region gives a zero rectangle.
RECT Region::bounds() const
{
    if (fBands.empty())
        return { 0, 0, 0, 0 };
    RECT box { std::numeric_limits<LONG>::max(), fBands.front().top, std::numeric_limits<LONG>::min(),
               fBands.back().bottom };
    for (const Band& band : fBands) {
        box.left = std::min<LONG>(box.left, band.spans.front().x1);
        box.right = std::max<LONG>(box.right, band.spans.back().x2);
    }
    return box;
}

// Two binary searches. The first band whose bottom lies below y is the only candidate, and it
// misses when y is in the gap above it; the spans are searched likewise by x2. Right and bottom
// edges are outside.
bool Region::contains(int x, int y) const
{
    auto band = std::upper_bound(fBands.begin(), fBands.end(), y,
                                 [](int value, const Band& b) { return value < b.bottom; });
    if (band == fBands.end() || band->top > y)
        return false;
    auto span = std::upper_bound(band->spans.begin(), band->spans.end(), x,
                                 [](int value, const Span& s) { return value < s.x2; });
    return span != band->spans.end() && span->x1 <= x;
}

bool Region::touches(const RECT& r) const
{
    return !(*this & rect(r)).empty();
}

// Moving everything by one amount leaves order, gaps and equal spans as they were, so the normal
// form holds without a rebuild.
void Region::offset(int dx, int dy)
{
    for (Band& band : fBands) {
        band.top += dy;
        band.bottom += dy;
        for (Span& span : band.spans) {
            span.x1 += dx;
            span.x2 += dx;
        }
    }
}

// Comparing band by band is enough only because equal pixel sets have the same normal form; a
// region built without appendBand could break this.
bool Region::operator==(const Region& other) const
{
    if (fBands.size() != other.fBands.size())
        return false;
    for (std::size_t i = 0; i < fBands.size(); ++i) {
        const Band& a = fBands[i];
        const Band& b = other.fBands[i];
        if (a.top != b.top || a.bottom != b.bottom || a.spans != b.spans)
            return false;
    }
    return true;
}

// Cuts the plane at every top and bottom of both regions, so that within one strip neither
// changes, and combines the spans strip by strip. Rows 0 to 10 with rows 5 to 15 give strips 0 to
// 5, 5 to 10 and 10 to 15. The result is built apart, so it may be assigned to an operand.
Region Region::combine(const Region& a, const Region& b, RegionOp op)
{
    std::vector<int> rows;
    rows.reserve(2 * (a.fBands.size() + b.fBands.size()));
    for (const Band& band : a.fBands) {
        rows.push_back(band.top);
        rows.push_back(band.bottom);
    }
    for (const Band& band : b.fBands) {
        rows.push_back(band.top);
        rows.push_back(band.bottom);
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());

    Region out;
    std::size_t ca = 0;
    std::size_t cb = 0;
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        const std::vector<Span>* sa = spansAt(a.fBands, ca, rows[i]);
        const std::vector<Span>* sb = spansAt(b.fBands, cb, rows[i]);
        // None of the four operations makes pixels out of two empty rows.
        if (sa->empty() && sb->empty())
            continue;
        // Strips that come out alike are joined again here, and those left empty vanish.
        appendBand(out.fBands, rows[i], rows[i + 1], combineSpans(*sa, *sb, op));
    }
    return out;
}

void RegionBuilder::add(int y, int x1, int x2)
{
    if (x1 < x2)
        fSpans.push_back({ y, x1, x2 });
}

// Stores one entry for each row, so the cost grows with the height; build folds equal rows back
// into one band.
void RegionBuilder::addRect(int left, int top, int right, int bottom)
{
    for (int y = top; y < bottom; ++y)
        add(y, left, right);
}

// Sorts what was collected by row and then by left edge, merges each row, and hands the rows to
// appendBand. The builder is left empty and can be used again.
Region RegionBuilder::build()
{
    std::sort(fSpans.begin(), fSpans.end(), [](const RowSpan& p, const RowSpan& q) {
        return p.y != q.y ? p.y < q.y : p.x1 < q.x1;
    });
    Region out;
    std::size_t i = 0;
    while (i < fSpans.size()) {
        int y = fSpans[i].y;
        std::vector<Span> row;
        for (; i < fSpans.size() && fSpans[i].y == y; ++i) {
            // Touching spans merge as well as overlapping ones. The maximum matters for a span
            // inside another: [0, 10) followed by [2, 5) must stay [0, 10).
            if (!row.empty() && fSpans[i].x1 <= row.back().x2)
                row.back().x2 = std::max(row.back().x2, fSpans[i].x2);
            else
                row.push_back({ fSpans[i].x1, fSpans[i].x2 });
        }
        appendBand(out.fBands, y, y + 1, std::move(row));
    }
    fSpans.clear();
    return out;
}

// Covers the pixels whose centres lie in the ellipse, row by row. In a box from 0 to 4 each way,
// row 0 has its centre 1.5 above the middle, the half width is about 1.32, and pixels [1, 3) are
// covered; row 1 covers [0, 4).
Region ellipseShape(int left, int top, int right, int bottom)
{
    RegionBuilder builder;
    if (left >= right || top >= bottom)
        return {};
    double cx = (left + right) / 2.0;
    double cy = (top + bottom) / 2.0;
    double rx = (right - left) / 2.0;
    double ry = (bottom - top) / 2.0;
    for (int y = top; y < bottom; ++y) {
        double dy = (y + 0.5 - cy) / ry;
        double rest = 1.0 - dy * dy;
        if (rest < 0)
            continue;
        double half = rx * std::sqrt(rest);
        int x1 = static_cast<int>(std::ceil(cx - half - 0.5));
        int x2 = static_cast<int>(std::floor(cx + half - 0.5)) + 1;
        builder.add(y, std::max(x1, left), std::min(x2, right));
    }
    return builder.build();
}

// Joins two crossing bars with an ellipse in each corner. A 20 by 10 box with 6 by 4 corners has
// bars [3, 17) over the full height and rows 2 to 8 over the full width. Corner sizes lose their
// sign and are held to the box; below 2 the corners are square.
Region roundRectShape(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight)
{
    if (left >= right || top >= bottom)
        return {};
    int w = std::clamp(std::abs(cornerWidth), 0, right - left);
    int h = std::clamp(std::abs(cornerHeight), 0, bottom - top);
    if (w < 2 || h < 2)
        return Region::rect(left, top, right, bottom);
    Region shape = Region::rect(left + w / 2, top, right - w / 2, bottom)
        | Region::rect(left, top + h / 2, right, bottom - h / 2);
    shape = shape | ellipseShape(left, top, left + w, top + h) | ellipseShape(right - w, top, right, top + h)
        | ellipseShape(left, bottom - h, left + w, bottom) | ellipseShape(right - w, bottom - h, right, bottom);
    return shape;
}

// Scans each row at its centre and fills between sorted crossings. Vertices have whole
// coordinates, so a sample at y + 0.5 never hits one, and level edges can be skipped. The last
// point joins the first.
Region polygonShape(const POINT* points, int count, int fillMode)
{
    if (!points || count < 3)
        return {};
    int minY = points[0].y;
    int maxY = points[0].y;
    for (int i = 1; i < count; ++i) {
        minY = std::min<int>(minY, points[i].y);
        maxY = std::max<int>(maxY, points[i].y);
    }
    struct Crossing {
        double x;
        int direction;
    };
    RegionBuilder builder;
    std::vector<Crossing> crossings;
    for (int y = minY; y < maxY; ++y) {
        double sample = y + 0.5;
        crossings.clear();
        for (int i = 0; i < count; ++i) {
            const POINT& p = points[i];
            const POINT& q = points[(i + 1) % count];
            if (p.y == q.y)
                continue;
            double y0 = p.y;
            double y1 = q.y;
            if (sample < std::min(y0, y1) || sample >= std::max(y0, y1))
                continue;
            // For the edge from (0, 0) to (8, 4), row 1 is sampled at 1.5 and crossed at x = 3.
            double x = p.x + (sample - y0) * (q.x - p.x) / (y1 - y0);
            crossings.push_back({ x, q.y > p.y ? 1 : -1 });
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
        int winding = 0;
        for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += crossings[i].direction;
            // WINDING fills while the edges passed so far do not cancel out; any other mode fills
            // every second gap.
            bool inside = fillMode == WINDING ? winding != 0 : (i % 2) == 0;
            if (!inside)
                continue;
            // The first pixel whose centre is not left of the crossing. Both ends round alike, so
            // polygons sharing an edge neither overlap nor leave a gap there.
            int x1 = static_cast<int>(std::ceil(crossings[i].x - 0.5));
            int x2 = static_cast<int>(std::ceil(crossings[i + 1].x - 0.5));
            builder.add(y, x1, x2);
        }
    }
    return builder.build();
}

// Steps one pixel at a time along the longer axis and lets an error term decide when to step along
// the shorter. From (0, 0) to (4, 2) it gives (0, 0), (1, 0), (2, 1), (3, 1), then (4, 2) if the
// end is wanted. An error of exactly 0 does not step, so the reversed line can take other pixels.
std::vector<POINT> linePixels(int x0, int y0, int x1, int y1, bool withEnd)
{
    std::vector<POINT> out;
    int dx = std::abs(x1 - x0);
    int dy = std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1;
    int sy = y0 < y1 ? 1 : -1;
    int steps = std::max(dx, dy);
    out.reserve(static_cast<std::size_t>(steps) + 1);
    int x = x0;
    int y = y0;
    if (dx >= dy) {
        int error = 2 * dy - dx;
        for (int i = 0; i < steps; ++i) {
            out.push_back({ x, y });
            if (error > 0) {
                y += sy;
                error -= 2 * dx;
            }
            error += 2 * dy;
            x += sx;
        }
    } else {
        int error = 2 * dx - dy;
        for (int i = 0; i < steps; ++i) {
            out.push_back({ x, y });
            if (error > 0) {
                x += sx;
                error -= 2 * dy;
            }
            error += 2 * dx;
            y += sy;
        }
    }
    // A line of no length is one pixel with its end and nothing without it.
    if (withEnd || steps == 0)
        out.push_back({ x1, y1 });
    if (!withEnd && steps == 0)
        out.clear();
    return out;
}

} // namespace tw::gdi
