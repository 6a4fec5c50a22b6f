// KelPolygon, a sequence of points whose storage is an array of the
// platform's POINT records (two 32-bit coordinates, x then y).
#pragma once

#include <color.hpp>
#include <seq.hpp>

#include <platform/gdi.hpp>

// How a polygon's inside is told (the platform's fill modes).
enum KelPolyFillMode : int {
    kelAlternateFill = 1,
    kelWindingFill = 2,
};

class KelPolygon : public KelSeq {
public:
    // Room for `capacity` points: 0 gives 8, above 16383 gives 16383.
    explicit KelPolygon(unsigned short capacity = 8) : KelSeq(sizeof(POINT), capacity) { }
    KelPolygon(const KelPolygon& other) = default;
    KelPolygon& operator=(const KelPolygon& other) = default;

    void addPoint(const KelPoint& point);
    KelPolygon& operator+(const KelPoint& point);
    void insertPoint(long index, const KelPoint& point);
    void setPoint(long index, const KelPoint& point);
    // False, leaving `point`, for an index outside the polygon.
    bool getPoint(long index, KelPoint& point) const;
    void removePoint(int index);
    long numPoints() const { return getLength(); }
    void numPoints(long count) { setLength(count); }
    char* getData() const { return getLength() ? static_cast<char*>(get(0)) : nullptr; }
    POINT* getPOINTData() const { return reinterpret_cast<POINT*>(getData()); }
    void offset(const KelPoint& by);
};
static_assert(sizeof(POINT) == 8, "a polygon's points are two 32-bit coordinates");
