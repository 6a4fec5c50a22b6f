// Rectangles and points: the original platform's helpers for RECT, which the
// window system and the class library's geometry classes share. A rectangle
// holds the points with left <= x < right and top <= y < bottom; one whose
// right is not beyond its left (or bottom beyond top) is empty.
#pragma once

#include <platform/types.hpp>

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(RECT* rect);
BOOL CopyRect(RECT* to, const RECT* from);
BOOL IsRectEmpty(const RECT* rect);
BOOL EqualRect(const RECT* a, const RECT* b);
BOOL PtInRect(const RECT* rect, POINT point);
BOOL OffsetRect(RECT* rect, int dx, int dy);
// Negative amounts shrink.
BOOL InflateRect(RECT* rect, int dx, int dy);
// The common part; an empty result is (0, 0, 0, 0) and answers FALSE.
BOOL IntersectRect(RECT* result, const RECT* a, const RECT* b);
// The smallest rectangle holding both; an empty one counts for nothing.
BOOL UnionRect(RECT* result, const RECT* a, const RECT* b);
