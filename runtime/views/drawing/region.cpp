// Regions: their construction and set operations. An operation that needs a
// handle on a region without one does nothing (the debug flavour says so).
#include <region.hpp>

#include <polygon.hpp>

#include <keldebug.hpp>

namespace {

// Wraps one GDI region handle, which the object owns and deletes. Creating from a shape makes a
// new handle and passes it to reset, which frees the old one, while copying and combining write
// into the handle already held. Combining, moving and hit testing first go through legal(), so a
// missing handle ends in an error type, false or no change. The binary form builds its result
// apart and leaves both operands as they were.
int rgn(KelRegion::OperatorType op)
{
    return static_cast<int>(op);
}

} // namespace

// create ends in reset, which reads fHandle, so the handle must already be null when a constructor
// body runs.
KelRegion::KelRegion(const KelRect& rect)
{
    create(rect);
}

KelRegion::KelRegion(const KelRect& rect, const KelPoint& corner)
{
    create(rect, corner);
}

KelRegion::KelRegion(const KelEllipse& ellipse)
{
    create(ellipse);
}

KelRegion::KelRegion(const KelPolygon& polygon, KelPolyFillMode mode)
{
    create(polygon, mode);
}

KelRegion::KelRegion(const KelRegion& other)
{
    create(other);
}

KelRegion::~KelRegion()
{
    reset(nullptr);
}

KelRegion& KelRegion::operator=(const KelRegion& other)
{
    if (&other != this)
        create(other);
    return *this;
}

// Takes ownership of handle. A non-null handle must differ from the one held, because that one is
// deleted first. Null just releases the region, as in the destructor.
void KelRegion::reset(HRGN handle)
{
    if (fHandle)
        DeleteObject(fHandle);
    fHandle = handle;
}

// The test is repeated as the return value so that callers can still back out when the assertion
// does not stop the program.
bool KelRegion::legal() const
{
    KEL_ASSERT(isLegal() && "illegal handle");
    return isLegal();
}

void KelRegion::create()
{
    reset(CreateRectRgn(0, 0, 0, 0));
}

void KelRegion::create(const KelRect& r)
{
    reset(CreateRectRgn(static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right),
                        static_cast<int>(r.bottom)));
}

void KelRegion::create(const KelRect& r, const KelPoint& corner)
{
    reset(CreateRoundRectRgn(static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right),
                             static_cast<int>(r.bottom), static_cast<int>(corner.x), static_cast<int>(corner.y)));
}

void KelRegion::create(const KelEllipse& ellipse)
{
    const KelRect& r = ellipse.bounds();
    reset(CreateEllipticRgn(static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right),
                            static_cast<int>(r.bottom)));
}

void KelRegion::create(const KelPolygon& polygon, KelPolyFillMode mode)
{
    reset(CreatePolygonRgn(polygon.getPOINTData(), static_cast<int>(polygon.numPoints()), mode));
}

KelRegion::Type KelRegion::create(const KelRegion& other)
{
    // CombineRgn writes into an existing region and cannot make one, so an empty region is created
    // first when there is no handle.
    if (!fHandle)
        create();
    if (!other.isLegal())
        return kelErrorRegion;
    return static_cast<Type>(CombineRgn(fHandle, other.fHandle, nullptr, RGN_COPY));
}

KelRegion::Type KelRegion::combine(const KelRegion& a, const KelRegion& b, OperatorType op)
{
    if (!legal() || !a.legal() || !b.legal())
        return kelErrorRegion;
    // GDI lets the destination also be a source, which is how combine(other, op) updates this
    // region in place.
    return static_cast<Type>(CombineRgn(fHandle, a.fHandle, b.fHandle, rgn(op)));
}

KelRegion::Type KelRegion::combine(const KelRegion& other, OperatorType op)
{
    return combine(*this, other, op);
}

void KelRegion::opCreate(KelRegion& result, const KelRegion& other, OperatorType op) const
{
    if (!legal() || !other.legal())
        return;
    // The combination goes into a fresh handle before result gives up its own, so result may be
    // the same object as either operand.
    HRGN made = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(made, fHandle, other.fHandle, rgn(op));
    result.reset(made);
}

KelRegion KelRegion::binary(const KelRegion& other, OperatorType op) const
{
    KelRegion result;
    // If either operand lacks a handle, opCreate returns early and the default-constructed region
    // is returned.
    opCreate(result, other, op);
    return result;
}

KelRegion& KelRegion::operator&=(const KelRegion& other)
{
    combine(other, kelAnd);
    return *this;
}

KelRegion& KelRegion::operator-=(const KelRegion& other)
{
    combine(other, kelDiff);
    return *this;
}

KelRegion& KelRegion::operator|=(const KelRegion& other)
{
    combine(other, kelOr);
    return *this;
}

KelRegion& KelRegion::operator^=(const KelRegion& other)
{
    combine(other, kelXor);
    return *this;
}

bool KelRegion::operator==(const KelRegion& other) const
{
    // EqualRgn needs two real handles. With at least one missing, the regions are equal only if
    // both are missing.
    if (!fHandle || !other.fHandle)
        return fHandle == other.fHandle;
    return EqualRgn(fHandle, other.fHandle) != FALSE;
}

KelRegion::Type KelRegion::offset(const KelPoint& by)
{
    if (!legal())
        return kelErrorRegion;
    return static_cast<Type>(OffsetRgn(fHandle, static_cast<int>(by.x), static_cast<int>(by.y)));
}

bool KelRegion::pointIn(const KelPoint& p) const
{
    return legal() && PtInRegion(fHandle, static_cast<int>(p.x), static_cast<int>(p.y));
}

bool KelRegion::rectIn(const KelRect& r) const
{
    const RECT rect { r.left, r.top, r.right, r.bottom };
    return legal() && RectInRegion(fHandle, &rect);
}

void KelRegion::setRect(const KelRect& r)
{
    if (legal())
        SetRectRgn(fHandle, static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right),
                   static_cast<int>(r.bottom));
}

KelRegion::Type KelRegion::getRect(KelRect& box) const
{
    RECT r {};
    // r starts zeroed, so without a handle the caller's box is overwritten with 0, 0, 0, 0 rather
    // than left alone.
    const Type type = legal() ? static_cast<Type>(GetRgnBox(fHandle, &r)) : kelErrorRegion;
    box = r;
    return type;
}

KelRegion::Type KelRegion::getType() const
{
    // GetRgnBox reports the type along with the box, so the box is fetched and dropped.
    KelRect box;
    return getRect(box);
}
