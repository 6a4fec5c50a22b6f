// The mapper stand-in: sides bound, probed and re-bound.
#include <mapel.hpp>

#include <typeells.hpp>

namespace {

// Bits 0 to 14 are set. Both sides register their member probes with this same mask.
constexpr unsigned short kMemberMask = 0x7FFF;

// The cast makes a member function of this class look like one of a base class. It is valid only
// when called on a KelMapElement, which holds because the callback is registered together with
// this.
KelProbeCallback leftCallback()
{
    return static_cast<KelProbeCallback>(&KelMapElement::leftHandSideCallback);
}

KelProbeCallback rightCallback()
{
    return static_cast<KelProbeCallback>(&KelMapElement::rightHandSideCallback);
}

} // namespace

// The probe IDs are left out on purpose of the list: those probes were registered for the other
// object, and the copy has none until its sides are inserted.
KelMapElement::KelMapElement(const KelMapElement& other)
    : KelObject(other), fLeftSide(other.fLeftSide), fRightSide(other.fRightSide), fLeftObject(other.fLeftObject),
      fRightObject(other.fRightObject)
{
}

KelMapElement::~KelMapElement() = default;

KelMapElement& KelMapElement::operator=(const KelMapElement& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelObject::operator=(other);
    fLeftSide = other.fLeftSide;
    fRightSide = other.fRightSide;
    fLeftObject = other.fLeftObject;
    fRightObject = other.fRightObject;
    return *this;
}

void KelMapElement::insertLeftHandSide(KelProbeObject* object)
{
    // The object is remembered even when there is no side yet, so that typeElementChanged can bind
    // a later side to it.
    fLeftObject = object;
    if (KelTypeElement* side = fLeftSide) {
        side->setParentObject(object, this);
        // The ID is the only handle to the probe. Inserting again without removing first would
        // overwrite it and leave the earlier probe registered.
        fLeftProbeID = side->addMemberProbe(leftCallback(), this, kMemberMask);
    }
}

void KelMapElement::insertRightHandSide(KelProbeObject* object)
{
    fRightObject = object;
    if (KelTypeElement* side = fRightSide) {
        side->setParentObject(object, this);
        fRightProbeID = side->addMemberProbe(rightCallback(), this, kMemberMask);
    }
}

// The argument is not used. fLeftObject is kept, because typeElementChanged inserts the side again
// with it.
void KelMapElement::removeLeftHandSide(KelProbeObject*)
{
    if (KelTypeElement* side = fLeftSide)
        side->removeMemberProbe(fLeftProbeID);
    fLeftProbeID = -1;
}

void KelMapElement::removeRightHandSide(KelProbeObject*)
{
    if (KelTypeElement* side = fRightSide)
        side->removeMemberProbe(fRightProbeID);
    fRightProbeID = -1;
}

void KelMapElement::leftHandSideChanged(KelProbeObject*)
{
}

void KelMapElement::rightHandSideChanged(KelProbeObject*)
{
}

// Only the pointers are replaced. Remove the probes of the old sides first, since the remove
// functions apply the stored IDs to whatever side is current.
void KelMapElement::setTypeElement(KelTypeElement* left, KelTypeElement* right)
{
    fLeftSide = left;
    fRightSide = right;
}

void KelMapElement::initProbeValues()
{
}

// A side may be a single element or a list of them. A missing side holds nothing, and a position
// of 0 or more means the list contains the element.
bool KelMapElement::holdsElement(KelTypeElement* side, KelTypeElement* element)
{
    if (!side)
        return false;
    if (side == element)
        return true;
    auto* list = dynamic_cast<KelTypeElementList*>(side);
    return list && list->findElement(element, nullptr) >= 0;
}

void KelMapElement::typeElementChanged(KelTypeElement* element, KelProbeObject*)
{
    // An element that the left side does not hold is taken to be on the right without a further
    // test.
    if (holdsElement(fLeftSide, element)) {
        removeLeftHandSide(fLeftObject);
        insertLeftHandSide(fLeftObject);
    } else {
        removeRightHandSide(fRightObject);
        insertRightHandSide(fRightObject);
    }
    // Runs last, when the side is bound again. KelMapNumToStr has its own version, which reads its
    // bounds afresh from the numeric side.
    initProbeValues();
}
