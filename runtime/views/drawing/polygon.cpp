// Polygons: points appended, inserted, replaced, removed and moved.
#include <polygon.hpp>

namespace {

// Converts points to the Win32 POINT form before storing them, and checks each index against
// numPoints(), so that an index out of range changes nothing.
POINT toPoint(const KelPoint& p)
{
    return POINT { p.x, p.y };
}

} // namespace

void KelPolygon::addPoint(const KelPoint& point)
{
    const POINT p = toPoint(point);
    push(&p);
}

KelPolygon& KelPolygon::operator+(const KelPoint& point)
{
    addPoint(point);
    return *this;
}

void KelPolygon::insertPoint(long index, const KelPoint& point)
{
    // The slot just past the end is allowed here: with 3 points, index 3 passes and appends,
    // whereas setPoint, getPoint and removePoint stop at 2.
    if (index < 0 || index > numPoints())
        return;
    const POINT p = toPoint(point);
    insert(index, &p);
}

void KelPolygon::setPoint(long index, const KelPoint& point)
{
    if (index < 0 || index >= numPoints())
        return;
    const POINT p = toPoint(point);
    set(index, &p);
}

bool KelPolygon::getPoint(long index, KelPoint& point) const
{
    if (index < 0 || index >= numPoints())
        return false;
    point = *static_cast<const POINT*>(get(index));
    return true;
}

void KelPolygon::removePoint(int index)
{
    if (index >= 0 && index < numPoints())
        del(index);
}

void KelPolygon::offset(const KelPoint& by)
{
    // The points are changed in place through this pointer, so the loop must not add or remove
    // points while it runs.
    POINT* points = getPOINTData();
    for (long i = 0; i < numPoints(); ++i) {
        points[i].x += by.x;
        points[i].y += by.y;
    }
}
