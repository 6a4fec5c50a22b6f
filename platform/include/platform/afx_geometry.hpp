// The class library's points, sizes and rectangles: POINT, SIZE and RECT
// with their arithmetic. A CRect holds the points with left <= x < right and
// top <= y < bottom (see rect.hpp); Width and Height may be negative for a
// rectangle that is not normalised.
#pragma once

#include <platform/rect.hpp>
#include <platform/types.hpp>

#include <utility>

class CSize : public SIZE {
public:
    CSize() : SIZE { 0, 0 } { }
    CSize(int cx, int cy) : SIZE { cx, cy } { }
    CSize(SIZE size) : SIZE(size) { }
    explicit CSize(POINT point) : SIZE { point.x, point.y } { }

    BOOL operator==(SIZE other) const { return cx == other.cx && cy == other.cy; }
    BOOL operator!=(SIZE other) const { return !(*this == other); }
    void operator+=(SIZE other) { cx += other.cx; cy += other.cy; }
    void operator-=(SIZE other) { cx -= other.cx; cy -= other.cy; }
    CSize operator+(SIZE other) const { return CSize(cx + other.cx, cy + other.cy); }
    CSize operator-(SIZE other) const { return CSize(cx - other.cx, cy - other.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
};

class CPoint : public POINT {
public:
    CPoint() : POINT { 0, 0 } { }
    CPoint(int x, int y) : POINT { x, y } { }
    CPoint(POINT point) : POINT(point) { }
    explicit CPoint(SIZE size) : POINT { size.cx, size.cy } { }
    // The point packed as x in the low and y in the high word (signed).
    explicit CPoint(DWORD packed) : POINT { SHORT(LOWORD(packed)), SHORT(HIWORD(packed)) } { }

    void Offset(int dx, int dy) { x += dx; y += dy; }
    void Offset(POINT point) { Offset(point.x, point.y); }
    void Offset(SIZE size) { Offset(size.cx, size.cy); }
    BOOL operator==(POINT other) const { return x == other.x && y == other.y; }
    BOOL operator!=(POINT other) const { return !(*this == other); }
    void operator+=(SIZE size) { Offset(size); }
    void operator-=(SIZE size) { Offset(-size.cx, -size.cy); }
    void operator+=(POINT point) { Offset(point); }
    void operator-=(POINT point) { Offset(-point.x, -point.y); }
    CPoint operator+(SIZE size) const { return CPoint(x + size.cx, y + size.cy); }
    CPoint operator-(SIZE size) const { return CPoint(x - size.cx, y - size.cy); }
    CPoint operator+(POINT point) const { return CPoint(x + point.x, y + point.y); }
    CSize operator-(POINT point) const { return CSize(x - point.x, y - point.y); }
    CPoint operator-() const { return CPoint(-x, -y); }
};

class CRect : public RECT {
public:
    CRect() : RECT { 0, 0, 0, 0 } { }
    CRect(int l, int t, int r, int b) : RECT { l, t, r, b } { }
    CRect(const RECT& rect) : RECT(rect) { }
    CRect(const RECT* rect) : RECT(*rect) { }
    CRect(POINT point, SIZE size) : RECT { point.x, point.y, point.x + size.cx, point.y + size.cy } { }
    CRect(POINT topLeft, POINT bottomRight) : RECT { topLeft.x, topLeft.y, bottomRight.x, bottomRight.y } { }

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(this); }
    CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
    const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(this); }
    const CPoint& BottomRight() const { return *reinterpret_cast<const CPoint*>(&right); }
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    operator RECT*() { return this; }
    operator const RECT*() const { return this; }

    BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
    BOOL IsRectNull() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
    BOOL PtInRect(POINT point) const { return ::PtInRect(this, point); }
    void SetRect(int l, int t, int r, int b) { ::SetRect(this, l, t, r, b); }
    void SetRectEmpty() { ::SetRectEmpty(this); }
    void CopyRect(const RECT* from) { ::CopyRect(this, from); }
    BOOL EqualRect(const RECT* other) const { return ::EqualRect(this, other); }
    void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
    void InflateRect(SIZE size) { InflateRect(size.cx, size.cy); }
    void InflateRect(int l, int t, int r, int b)
    {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void DeflateRect(SIZE size) { InflateRect(-size.cx, -size.cy); }
    void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
    void OffsetRect(POINT point) { OffsetRect(point.x, point.y); }
    void OffsetRect(SIZE size) { OffsetRect(size.cx, size.cy); }
    // Swaps the edges that are the wrong way round.
    void NormalizeRect()
    {
        if (left > right)
            std::swap(left, right);
        if (top > bottom)
            std::swap(top, bottom);
    }
    BOOL IntersectRect(const RECT* a, const RECT* b) { return ::IntersectRect(this, a, b); }
    BOOL UnionRect(const RECT* a, const RECT* b) { return ::UnionRect(this, a, b); }

    BOOL operator==(const RECT& other) const { return ::EqualRect(this, &other); }
    BOOL operator!=(const RECT& other) const { return !(*this == other); }
    void operator+=(POINT point) { OffsetRect(point); }
    void operator-=(POINT point) { OffsetRect(-point.x, -point.y); }
    void operator&=(const RECT& other) { ::IntersectRect(this, this, &other); }
    void operator|=(const RECT& other) { ::UnionRect(this, this, &other); }
    CRect operator+(POINT point) const
    {
        CRect moved(*this);
        moved.OffsetRect(point);
        return moved;
    }
    CRect operator-(POINT point) const
    {
        CRect moved(*this);
        moved.OffsetRect(-point.x, -point.y);
        return moved;
    }
    CRect operator&(const RECT& other) const
    {
        CRect common;
        ::IntersectRect(&common, this, &other);
        return common;
    }
    CRect operator|(const RECT& other) const
    {
        CRect both;
        ::UnionRect(&both, this, &other);
        return both;
    }
};
