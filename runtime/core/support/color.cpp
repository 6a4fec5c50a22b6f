// Geometry and colour operations: packing, rectangle set operations and
// handle hit tests, and the integer hue, saturation and lightness readings
// with their floating-point inverse.
#include "color.hpp"

#include <cstdlib>
#include <iterator>

namespace {

// Where a handle lies along one axis: the near edge, the middle, the far edge.
enum Along { kNear, kMiddle, kFar };

struct Handle {
    Along x;
    Along y;
};

// The index is the KelRectPos value, row by row: 0 is the top left, 4 the centre, 8 the bottom
// right. The order must agree with that enumeration.
constexpr Handle kHandles[] = {
    { kNear, kNear }, { kMiddle, kNear }, { kFar, kNear },
    { kNear, kMiddle }, { kMiddle, kMiddle }, { kFar, kMiddle },
    { kNear, kFar }, { kMiddle, kFar }, { kFar, kFar },
};

long along(Along where, long nearEdge, long farEdge)
{
    switch (where) {
    case kNear:
        return nearEdge;
    // The middle is the same from either side: 10 to 15 gives 10 + 2 = 12, and 15 to 10 gives 15 -
    // 3 = 12.
    case kMiddle:
        // Halved by an arithmetic shift, so negative extents round down.
        return nearEdge + ((farEdge - nearEdge) >> 1);
    case kFar:
        return farEdge;
    }
    return nearEdge;
}

// Restores the sign of a packed coordinate: 0xFFFF becomes -1 and 0x8000 becomes -32768.
long toSigned16(unsigned long bits)
{
    return static_cast<short>(static_cast<unsigned short>(bits & 0xFFFF));
}

// One sixth of a turn of hue.
constexpr long kSixth = 10922;

struct Channels {
    long max;
    long min;
};

Channels extremes(long r, long g, long b)
{
    long max = r;
    long min = r;
    for (long c : { g, b }) {
        if (c > max)
            max = c;
        if (c < min)
            min = c;
    }
    return { max, min };
}

// The four levels of an HSL conversion and, for each sixth of the hue, which
// of them red, green and blue take.
enum Level { kHi, kLo, kUp, kDown };

// Neighbouring rows meet without a jump. In row 0 red is high while green rises; row 1 starts with
// green high and red falling from the same level.
constexpr Level kSectorLevels[][3] = {
    { kHi, kUp, kLo }, { kDown, kHi, kLo }, { kLo, kHi, kUp },
    { kLo, kDown, kHi }, { kUp, kLo, kHi }, { kHi, kLo, kDown },
};

} // namespace

// ---- KelPoint

KelPoint::KelPoint(unsigned long packed)
    : x(toSigned16(packed))
    , y(toSigned16(packed >> 16))
{
}

KelPoint& KelPoint::operator=(const POINT& p)
{
    x = p.x;
    y = p.y;
    return *this;
}

KelPoint& KelPoint::operator=(unsigned long packed)
{
    return *this = KelPoint(packed);
}

// Both halves are masked so that the sign bits of a negative x cannot spill into y. Each
// coordinate keeps 16 bits, so 70000 comes back as 4464.
KelPoint::operator unsigned long() const
{
    return (static_cast<unsigned long>(y) & 0xFFFF) << 16 | (static_cast<unsigned long>(x) & 0xFFFF);
}

KelPoint& KelPoint::offset(const KelPoint& d)
{
    x += d.x;
    y += d.y;
    return *this;
}

KelPoint& KelPoint::offset(long d)
{
    x += d;
    y += d;
    return *this;
}

KelPoint& KelPoint::operator-=(const KelPoint& p)
{
    x -= p.x;
    y -= p.y;
    return *this;
}

// ---- KelRect

KelRect::KelRect(long left, long top, long c, long d, bool relative)
    : left(left)
    , top(top)
    , right(relative ? left + c : c)
    , bottom(relative ? top + d : d)
{
}

KelRect& KelRect::operator=(const RECT& r)
{
    return *this = KelRect(r);
}

// The left edge stays and the right one moves; height() likewise keeps the top.
KelRect& KelRect::width(long w)
{
    right = left + w;
    return *this;
}

KelRect& KelRect::height(long h)
{
    bottom = top + h;
    return *this;
}

// Orders each axis by itself: (10, 5, 0, 20) becomes (0, 5, 10, 20).
KelRect& KelRect::validate()
{
    if (left > right) {
        long swapped = left;
        left = right;
        right = swapped;
    }
    if (top > bottom) {
        long swapped = top;
        top = bottom;
        bottom = swapped;
    }
    return *this;
}

KelRect KelRect::operator+(const KelPoint& p) const
{
    return { left + p.x, top + p.y, right + p.x, bottom + p.y };
}

KelRect KelRect::operator-(const KelPoint& p) const
{
    return { left - p.x, top - p.y, right - p.x, bottom - p.y };
}

KelRect& KelRect::operator+=(const KelPoint& p)
{
    return *this = *this + p;
}

KelRect& KelRect::operator-=(const KelPoint& p)
{
    return *this = *this - p;
}

KelRect KelRect::operator+(const KelRect& r) const
{
    return { left + r.left, top + r.top, right + r.right, bottom + r.bottom };
}

KelRect KelRect::operator-(const KelRect& r) const
{
    return { left - r.left, top - r.top, right - r.right, bottom - r.bottom };
}

KelRect& KelRect::operator+=(const KelRect& r)
{
    return *this = *this + r;
}

KelRect& KelRect::operator-=(const KelRect& r)
{
    return *this = *this - r;
}

bool KelRect::operator==(const KelRect& r) const
{
    return left == r.left && top == r.top && right == r.right && bottom == r.bottom;
}

KelRect KelRect::operator&(const KelRect& r) const
{
    // The larger near edges and the smaller far edges. For rectangles that are apart the edges
    // cross: 0 to 10 and 20 to 30 give 20 to 10. A result that fails valid() is replaced by a
    // default rectangle.
    KelRect overlap(maxVal(left, r.left), maxVal(top, r.top), minVal(right, r.right), minVal(bottom, r.bottom));
    if (!overlap.valid())
        return KelRect();
    return overlap;
}

// Takes in both rectangles even if one is empty, so an empty one can still stretch the result;
// unionRect leaves empty ones out.
KelRect KelRect::operator|(const KelRect& r) const
{
    return { minVal(left, r.left), minVal(top, r.top), maxVal(right, r.right), maxVal(bottom, r.bottom) };
}

KelRect& KelRect::unionRect(const KelRect& a, const KelRect& b)
{
    // If both are empty, the result is `b`.
    if (a.isEmpty())
        return *this = b;
    if (b.isEmpty())
        return *this = a;
    return *this = a | b;
}

bool KelRect::intersects(const KelRect& r, KelRect& out) const
{
    // Computed in full before `out` is written, so `out` may be one of the two rectangles.
    KelRect overlap(maxVal(left, r.left), maxVal(top, r.top), minVal(right, r.right), minVal(bottom, r.bottom));
    if (isEmpty() || r.isEmpty() || overlap.isEmpty()) {
        out = KelRect();
        return false;
    }
    out = overlap;
    return true;
}

KelRect& KelRect::inflate(const KelPoint& d)
{
    left -= d.x;
    top -= d.y;
    right += d.x;
    bottom += d.y;
    return *this;
}

KelRect& KelRect::deflate(const KelPoint& d)
{
    return inflate(-d);
}

KelRect& KelRect::centerOnPoint(const KelPoint& p)
{
    // Both halves are read before an edge moves, since the size comes from the edges that are
    // overwritten below.
    long halfWidth = width() / 2;
    long halfHeight = height() / 2;
    left = p.x - halfWidth;
    right = p.x + halfWidth;
    top = p.y - halfHeight;
    bottom = p.y + halfHeight;
    return *this;
}

// The near edges belong to the rectangle and the far edges do not, so a point on the border
// between two adjoining rectangles lies in just one of them.
bool KelRect::pointInRect(const KelPoint& p) const
{
    return left <= p.x && p.x < right && top <= p.y && p.y < bottom;
}

// Compares edges inclusively, so a rectangle contains itself.
bool KelRect::contains(const KelRect& r) const
{
    return r.left >= left && r.top >= top && r.right <= right && r.bottom <= bottom;
}

void KelRect::constrain(KelPoint& p) const
{
    p.x = minMaxVal(p.x, left, right);
    p.y = minMaxVal(p.y, top, bottom);
}

KelPoint KelRect::operator[](KelRectPos pos) const
{
    // A position outside the table answers the top left corner.
    if (pos < 0 || pos >= static_cast<long>(std::size(kHandles)))
        return { left, top };
    const Handle& handle = kHandles[pos];
    return { along(handle.x, left, right), along(handle.y, top, bottom) };
}

// The first handle within reach wins, so where the handles of a small rectangle overlap, the top
// left has priority. The tolerance's sign is ignored, and `pos` is left alone when nothing is hit.
bool KelRect::pointInRectHandle(const KelPoint& p, const KelPoint& tolerance, KelRectPos& pos) const
{
    for (int index = 0; index < static_cast<int>(std::size(kHandles)); ++index) {
        auto candidate = static_cast<KelRectPos>(index);
        KelPoint h = (*this)[candidate];
        if (std::labs(tolerance.x) >= std::labs(p.x - h.x) && std::labs(tolerance.y) >= std::labs(p.y - h.y)) {
            pos = candidate;
            return true;
        }
    }
    return false;
}

// ---- KelEllipse

KelEllipse& KelEllipse::operator=(const KelRect& bounds)
{
    fBounds = bounds;
    return *this;
}

// ---- KelColor

KelColor::KelColor(unsigned long colorref)
{
    *this = colorref;
}

// Red is the lowest byte, then green, then blue: 0x0000FF is pure red. The bits above the third
// byte are ignored.
KelColor& KelColor::operator=(unsigned long colorref)
{
    set(static_cast<unsigned char>(colorref), static_cast<unsigned char>(colorref >> 8),
        static_cast<unsigned char>(colorref >> 16));
    return *this;
}

void KelColor::set(unsigned char r, unsigned char g, unsigned char b)
{
    fRed = toChannel(r);
    fGreen = toChannel(g);
    fBlue = toChannel(b);
}

KelColor::operator unsigned long() const
{
    return static_cast<unsigned long>(red()) | static_cast<unsigned long>(green()) << 8
        | static_cast<unsigned long>(blue()) << 16;
}

bool KelColor::operator==(const KelColor& c) const
{
    return fRed == c.fRed && fGreen == c.fGreen && fBlue == c.fBlue;
}

// The sum is formed in long, as two 16-bit channels can exceed 65535.
unsigned short KelColor::lum() const
{
    Channels c = extremes(fRed, fGreen, fBlue);
    return static_cast<unsigned short>((c.max + c.min) / 2);
}

unsigned short KelColor::sat() const
{
    Channels c = extremes(fRed, fGreen, fBlue);
    auto max = static_cast<unsigned long>(c.max);
    auto min = static_cast<unsigned long>(c.min);
    if (max == min)
        return 0;
    // The darker half, where max + min is at most 65535. For max 65535 and min 0 the doubled
    // quotient is 65536, which would wrap to 0 in 16 bits; taking off 2 gives 65534.
    if ((max + min) / 2 <= 32767) {
        // Near-greys give a quotient below 1; they are unsaturated, not full.
        unsigned long doubled = (max - min) * 32768 / (max + min) * 2;
        return static_cast<unsigned short>(doubled < 2 ? 0 : doubled - 2);
    }
    // Here the two channels differ, so they add up to at most 131069 and the divisor is at least
    // 2.
    return static_cast<unsigned short>((max - min) * 65536 / (131071 - max - min));
}

// The strongest channel picks a base of 0, 21845 or 43690, and the difference of the other two
// shifts it by up to a sixth. Red is tested first, so yellow (red equal to green) is 0 + 10922.
// Greys have no hue and answer 0, which also avoids dividing by zero.
unsigned short KelColor::hue() const
{
    long r = fRed;
    long g = fGreen;
    long b = fBlue;
    Channels c = extremes(r, g, b);
    if (c.max == c.min)
        return 0;
    long range = c.max - c.min;
    long h;
    if (r == c.max)
        h = (g - b) * kSixth / range;
    else if (g == c.max)
        h = 21845 + (b - r) * kSixth / range;
    else
        h = 43690 + (r - g) * kSixth / range;
    // Only the red case can fall below zero, when blue exceeds green. Magenta gives -10922, which
    // becomes 54613.
    while (h < 0)
        h += 65535;
    return static_cast<unsigned short>(h);
}

void KelColor::setHSL(unsigned short h, unsigned short s, unsigned short l)
{
    double hue = h / 65535.0;
    double saturation = s / 65535.0;
    double lightness = l / 65535.0;
    // m2 is the level of the strongest channel and m1 below that of the weakest; lightness is
    // their mean. With no saturation both equal the lightness, which gives a grey.
    double m2 = lightness <= 0.5 ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
    // Black, whatever the hue. Leaving here also keeps the division by m2 below away from zero.
    if (m2 <= 0) {
        fRed = fGreen = fBlue = 0;
        return;
    }

    double h6 = hue * 6;
    // The whole part selects the row and the rest is the way through it: hue 16384 is about 1.5,
    // so sector 1, with green high, blue low and red halfway down.
    auto sector = static_cast<unsigned int>(h6);
    double fraction = h6 - sector;
    // Only a full turn (65535) reaches sector 6; stored colours were set
    // with it leaving the channels alone.
    if (sector >= std::size(kSectorLevels))
        return;
    double m1 = 2 * lightness - m2;
    double rise = m2 * ((m2 - m1) / m2) * fraction;

    // Cuts off the fraction instead of rounding, so a colour taken apart and put together again
    // may come back slightly lower.
    auto channel = [](double v) { return static_cast<unsigned short>(static_cast<long>(v * 65535)); };
    unsigned short levels[4];
    levels[kHi] = channel(m2);
    levels[kLo] = channel(m1);
    levels[kUp] = channel(m1 + rise);
    levels[kDown] = channel(m2 - rise);
    fRed = levels[kSectorLevels[sector][0]];
    fGreen = levels[kSectorLevels[sector][1]];
    fBlue = levels[kSectorLevels[sector][2]];
}

// One channel's level along the hue: it rises from m1 to m2 over the first sixth, stays at m2 up
// to 32768, falls back to m1 by 43690 and stays there. With m1 0 and m2 60000, a hue of 5461 gives
// 30000.
unsigned short KelColor::value(long m1, long m2, unsigned short h)
{
    if (h < kSixth)
        return static_cast<unsigned short>(m1 + (m2 - m1) * h / kSixth);
    if (h < 32768)
        return static_cast<unsigned short>(m2);
    if (h < 43690)
        return static_cast<unsigned short>(m1 + (m2 - m1) * (43690 - h) / kSixth);
    return static_cast<unsigned short>(m1);
}
