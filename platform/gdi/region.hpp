// Sets of pixels as bands of rows, each band a sorted list of disjoint spans.
// Regions objects are one, and so is what every drawing call covers: a shape
// becomes a Region first and is then painted once, clipped, so that a pixel
// is never drawn twice by one call (which an exclusive-or mix would undo).
#pragma once

#include <platform/gdi.hpp>

#include <cstdint>
#include <vector>

namespace tw::gdi {

// Half-open: [x1, x2).
struct Span {
    int x1;
    int x2;
    bool operator==(const Span&) const = default;
};

struct Band {
    int top;
    int bottom;
    std::vector<Span> spans;
};

enum class RegionOp { And, Or, Xor, Diff };

class Region {
public:
    Region() = default;
    // Empty unless left < right and top < bottom.
    static Region rect(int left, int top, int right, int bottom);
    static Region rect(const RECT& r) { return rect(r.left, r.top, r.right, r.bottom); }

    bool empty() const { return fBands.empty(); }
    // NULLREGION, SIMPLEREGION or COMPLEXREGION.
    int kind() const;
    RECT bounds() const;
    bool contains(int x, int y) const;
    bool touches(const RECT& r) const;
    void offset(int dx, int dy);
    const std::vector<Band>& bands() const { return fBands; }

    // Calls `visit(rect)` for each rectangle, top to bottom, left to right.
    template <class Visit>
    void forEachRect(Visit&& visit) const
    {
        for (const Band& band : fBands) {
            for (const Span& span : band.spans)
                visit(RECT { span.x1, band.top, span.x2, band.bottom });
        }
    }

    bool operator==(const Region&) const;

    static Region combine(const Region& a, const Region& b, RegionOp op);
    Region operator&(const Region& o) const { return combine(*this, o, RegionOp::And); }
    Region operator|(const Region& o) const { return combine(*this, o, RegionOp::Or); }
    Region operator-(const Region& o) const { return combine(*this, o, RegionOp::Diff); }

private:
    friend class RegionBuilder;
    std::vector<Band> fBands;
};

// Collects spans row by row, in any order and overlapping, into a Region.
class RegionBuilder {
public:
    void add(int y, int x1, int x2);
    void addRect(int left, int top, int right, int bottom);
    Region build();

private:
    struct RowSpan {
        int y;
        int x1;
        int x2;
    };
    std::vector<RowSpan> fSpans;
};

// Shapes in device pixels. A box shape fits [left, right) x [top, bottom).
Region ellipseShape(int left, int top, int right, int bottom);
Region roundRectShape(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
// Pixels whose centres lie inside the polygon (ALTERNATE or WINDING).
Region polygonShape(const POINT* points, int count, int fillMode);
// The pixels of a one-pixel line from (x0, y0) to (x1, y1), the end point
// left out unless `withEnd`.
std::vector<POINT> linePixels(int x0, int y0, int x1, int y1, bool withEnd);

} // namespace tw::gdi
