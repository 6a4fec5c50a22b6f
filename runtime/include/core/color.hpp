// The plain geometry and colour values every library passes by value:
// KelPoint, KelRect with its nine handle positions, KelEllipse and KelColor
// with its hue, saturation and lightness conversions. The value variant and
// the table formats store points, rectangles and colours, so their layouts
// are fixed.
#pragma once

#include <platform/types.hpp>

class KelPoint {
public:
    KelPoint() = default;
    KelPoint(long x, long y) : x(x), y(y) { }
    KelPoint(const POINT& p) : x(p.x), y(p.y) { }
    // The packing of mouse positions in window messages: x in the low and y
    // in the high 16 bits, each a signed 16-bit number.
    KelPoint(unsigned long packed);

    KelPoint& operator=(const POINT& p);
    KelPoint& operator=(unsigned long packed);
    operator unsigned long() const;

    KelPoint& offset(const KelPoint& d);
    KelPoint& offset(long d);

    KelPoint operator+(const KelPoint& p) const { return { x + p.x, y + p.y }; }
    KelPoint operator-(const KelPoint& p) const { return { x - p.x, y - p.y }; }
    KelPoint operator-() const { return { -x, -y }; }
    KelPoint& operator+=(const KelPoint& p) { return offset(p); }
    KelPoint& operator-=(const KelPoint& p);
    bool operator==(const KelPoint& p) const { return x == p.x && y == p.y; }
    bool operator!=(const KelPoint& p) const { return !(*this == p); }

    long x { 0 };
    long y { 0 };
};
static_assert(sizeof(KelPoint) == 8, "a point is stored as two 32-bit words");

// The handle positions of a rectangle, in row order.
enum KelRectPos {
    kelRectTopLeft = 0,
    kelRectTopCenter = 1,
    kelRectTopRight = 2,
    kelRectMiddleLeft = 3,
    kelRectCenter = 4,
    kelRectMiddleRight = 5,
    kelRectBottomLeft = 6,
    kelRectBottomCenter = 7,
    kelRectBottomRight = 8,
};

// Right and bottom lie outside for pointInRect, inside for contains and
// constrain.
class KelRect {
public:
    KelRect() = default;
    KelRect(long left, long top, long right, long bottom)
        : left(left), top(top), right(right), bottom(bottom) { }
    // With `relative`, c and d are a width and a height.
    KelRect(long left, long top, long c, long d, bool relative);
    KelRect(long width, long height) : right(width), bottom(height) { }
    KelRect(const KelPoint& topLeft, const KelPoint& bottomRight)
        : left(topLeft.x), top(topLeft.y), right(bottomRight.x), bottom(bottomRight.y) { }
    KelRect(const KelPoint& topLeft, long width, long height)
        : left(topLeft.x), top(topLeft.y), right(topLeft.x + width), bottom(topLeft.y + height) { }
    KelRect(const RECT& r) : left(r.left), top(r.top), right(r.right), bottom(r.bottom) { }
    KelRect& operator=(const RECT& r);

    long width() const { return right - left; }
    long height() const { return bottom - top; }
    KelRect& width(long w);
    KelRect& height(long h);

    bool isEmpty() const { return width() < 1 || height() < 1; }
    bool valid() const { return right >= left && bottom >= top; }
    KelRect& validate();

    KelRect operator+(const KelPoint& p) const;
    KelRect operator-(const KelPoint& p) const;
    KelRect& operator+=(const KelPoint& p);
    KelRect& operator-=(const KelPoint& p);
    KelRect operator+(const KelRect& r) const;
    KelRect operator-(const KelRect& r) const;
    KelRect& operator+=(const KelRect& r);
    KelRect& operator-=(const KelRect& r);
    KelRect operator-() const { return { -left, -top, -right, -bottom }; }
    bool operator==(const KelRect& r) const;
    bool operator!=(const KelRect& r) const { return !(*this == r); }

    // The overlap; all zeros when the edges cross.
    KelRect operator&(const KelRect& r) const;
    // The bounding rectangle of both, empty ones included.
    KelRect operator|(const KelRect& r) const;
    // The bounding rectangle, an empty rectangle giving way to the other.
    KelRect& unionRect(const KelRect& a, const KelRect& b);
    // True for an overlap of positive area, which goes to out; otherwise out
    // is all zeros.
    bool intersects(const KelRect& r, KelRect& out) const;

    KelRect& inflate(const KelPoint& d);
    KelRect& deflate(const KelPoint& d);
    KelRect& offset(const KelPoint& d) { return *this += d; }
    KelRect& centerOnPoint(const KelPoint& p);

    bool pointInRect(const KelPoint& p) const;
    bool contains(const KelRect& r) const;
    void constrain(KelPoint& p) const;

    // Any other position gives the top-left point.
    KelPoint operator[](KelRectPos pos) const;
    // The first handle within tolerance of p goes to pos; pos is left alone
    // when none is.
    bool pointInRectHandle(const KelPoint& p, const KelPoint& tolerance, KelRectPos& pos) const;

    long left { 0 };
    long top { 0 };
    long right { 0 };
    long bottom { 0 };

private:
    static long minVal(long a, long b) { return a < b ? a : b; }
    static long maxVal(long a, long b) { return a > b ? a : b; }
    static long minMaxVal(long v, long low, long high) { return minVal(high, maxVal(low, v)); }
};
static_assert(sizeof(KelRect) == 16, "a rectangle has the layout of the platform's RECT");

// The ellipse inscribed in its bounding rectangle.
class KelEllipse {
public:
    KelEllipse() = default;
    KelEllipse(long left, long top, long right, long bottom) : fBounds(left, top, right, bottom) { }
    KelEllipse(long left, long top, long c, long d, bool relative) : fBounds(left, top, c, d, relative) { }
    KelEllipse(long width, long height) : fBounds(width, height) { }
    KelEllipse(const KelPoint& topLeft, const KelPoint& bottomRight) : fBounds(topLeft, bottomRight) { }
    KelEllipse(const KelPoint& topLeft, long width, long height) : fBounds(topLeft, width, height) { }
    KelEllipse(const KelRect& bounds) : fBounds(bounds) { }
    KelEllipse& operator=(const KelRect& bounds);

    const KelRect& bounds() const { return fBounds; }

private:
    KelRect fBounds;
};

// An RGB colour with 16-bit channels. A channel set from a byte holds it in
// its high byte; the packed form is the platform's colour reference, red in
// bits 0-7, green in 8-15, blue in 16-23. Hue, saturation and lightness run
// from 0 to 65535, 65535 standing for a full turn or for 1.
class KelColor {
public:
    KelColor() = default;
    KelColor(unsigned long colorref);
    KelColor(unsigned char r, unsigned char g, unsigned char b) { set(r, g, b); }
    KelColor& operator=(unsigned long colorref);
    void set(unsigned char r, unsigned char g, unsigned char b);

    operator unsigned long() const;

    unsigned char red() const { return static_cast<unsigned char>(fRed >> 8); }
    unsigned char green() const { return static_cast<unsigned char>(fGreen >> 8); }
    unsigned char blue() const { return static_cast<unsigned char>(fBlue >> 8); }
    // Only v's low byte counts.
    void red(unsigned short v) { fRed = toChannel(v); }
    void green(unsigned short v) { fGreen = toChannel(v); }
    void blue(unsigned short v) { fBlue = toChannel(v); }

    bool operator==(const KelColor& c) const;
    bool operator!=(const KelColor& c) const { return !(*this == c); }

    unsigned short hue() const;
    unsigned short sat() const;
    unsigned short lum() const;
    void setHSL(unsigned short h, unsigned short s, unsigned short l);
    void hue(unsigned short h) { setHSL(h, sat(), lum()); }
    void sat(unsigned short s) { setHSL(hue(), s, lum()); }
    void lum(unsigned short l) { setHSL(hue(), sat(), l); }

protected:
    // One channel of a conversion by hue sectors, from m1 to m2 and back.
    static unsigned short value(long m1, long m2, unsigned short h);

private:
    static unsigned short toChannel(unsigned int byte) { return static_cast<unsigned short>((byte & 0xFF) << 8); }

    unsigned short fRed { 0 };
    unsigned short fGreen { 0 };
    unsigned short fBlue { 0 };
};
static_assert(sizeof(KelColor) == 6, "a colour is three 16-bit channels");
