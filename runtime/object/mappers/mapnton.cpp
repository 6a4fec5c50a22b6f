// The range mapper: type ranges, the working ranges of the two sides and
// their bound members, the controlled ranges, the value conversion, the
// stored form and the class glue of the mapper and its controller.
#include <mapnton.hpp>

#include <array.hpp>
#include <fielddesc.hpp>
#include <memcand.hpp>
#include <objectregister.hpp>
#include <table.hpp>

#include <cfloat>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// All bits but the highest of sixteen are set; insertBounds passes the mask with each bound probe
// it adds.
constexpr unsigned short kMemberMask = 0x7FFF;

// The largest float held as a double.
constexpr double kFloatLimit = 3.4028234663852886e+38;

// Each row lists two names for one type and the bounds of that type. The casts on the bounds
// matter: kindOf reads the value kind from the type of the stored minimum, so a bound held in
// another type would change how values are converted for that side.
const std::vector<std::pair<std::pair<KelAtom, KelAtom>, std::pair<KelData, KelData>>>& rangeRows()
{
    static const std::vector<std::pair<std::pair<KelAtom, KelAtom>, std::pair<KelData, KelData>>> rows = [] {
        std::vector<std::pair<std::pair<KelAtom, KelAtom>, std::pair<KelData, KelData>>> r;
        const auto add = [&r](const char* a, const char* b, KelData min, KelData max) {
            r.push_back({ { KelAtom(a), KelAtom(b) }, { min, max } });
        };
        // The lowest int is written as a subtraction because 2147483648 does not fit an int, and
        // the minus sign applies only after the literal has been given its type.
        add("int", "KelNum<int>", KelData(static_cast<int>(-2147483647 - 1)), KelData(2147483647));
        // A long gets 32-bit bounds here even on platforms where the type is wider.
        add("long", "KelNum<long>", KelData(-2147483647L - 1), KelData(2147483647L));
        add("KelNum<char>", "char", KelData(static_cast<char>(-128)), KelData(static_cast<char>(127)));
        add("bool", "KelNum<bool>", KelData(false), KelData(true));
        add("unsigned char", "KelNum<unsigned char>", KelData(static_cast<unsigned char>(0)),
            KelData(static_cast<unsigned char>(255)));
        add("unsigned long", "KelNum<unsigned long>", KelData(0UL), KelData(4294967295UL));
        add("KelNum<unsigned short>", "unsigned short", KelData(static_cast<unsigned short>(0)),
            KelData(static_cast<unsigned short>(65535)));
        add("KelNum<unsigned int>", "unsigned int", KelData(0U), KelData(4294967295U));
        // A double side spans the range of a float. The width, maximum minus minimum, thus stays
        // finite when computeValue works it out, which it would not with the largest doubles.
        add("KelNum<double>", "double", KelData(-kFloatLimit), KelData(kFloatLimit));
        add("KelNum<float>", "float", KelData(-FLT_MAX), KelData(FLT_MAX));
        return r;
    }();
    return rows;
}

// The bounds of a value kind as doubles, for keeping a number within it.
bool kindLimits(KelType kind, double& low, double& high)
{
    switch (kind) {
    case kelBooleanType:
        low = 0;
        high = 1;
        return true;
    case kelCharType:
        low = -128;
        high = 127;
        return true;
    case kelUCharType:
        low = 0;
        high = 255;
        return true;
    case kelShortType:
        low = -32768;
        high = 32767;
        return true;
    case kelUShortType:
        low = 0;
        high = 65535;
        return true;
    case kelIntType:
    case kelLongType:
        low = -2147483648.0;
        high = 2147483647.0;
        return true;
    case kelUIntType:
    case kelULongType:
        low = 0;
        high = 4294967295.0;
        return true;
    case kelFloatType:
        low = -static_cast<double>(FLT_MAX);
        high = static_cast<double>(FLT_MAX);
        return true;
    // A kind without an entry, such as double, tells kelNumberOfKind to leave the number
    // unbounded.
    default:
        return false;
    }
}

// The kind comes from the stored minimum, not from the name. A name that is not listed, the nil
// atom included, gives the kind of a short, because that is the fallback range.
KelType kindOf(const KelAtom& type)
{
    KelData min;
    KelData max;
    kelGetTypeRange(type, min, max);
    return min.getType();
}

// Data that refers to no object, or to an object that is no type element, gives null, so callers
// have to test the result.
KelTypeElement* elementOf(KelData& data)
{
    return dynamic_cast<KelTypeElement*>(static_cast<KelProbeObject*>(data));
}

KelAtom key(const char* text)
{
    return KelAtom(text);
}

const KelAtom& minValueKey()
{
    static const KelAtom name("Min Value");
    return name;
}
const KelAtom& maxValueKey()
{
    static const KelAtom name("Max Value");
    return name;
}

// Ties a stored name to the field it belongs to. Writing and reading loop over the same rows, so a
// new index needs one more row and no further code.
struct IndexKey {
    const char* name;
    short KelMapNumToNum::*index;
};
// The names are the keys of the stored form: if one is renamed, tables written before lose that
// setting and read back as -1.
const IndexKey kIndexKeys[] = {
    { "leftValueIndex", &KelMapNumToNum::fLeftValueIndex },   { "leftMinIndex", &KelMapNumToNum::fLeftMinIndex },
    { "leftMaxIndex", &KelMapNumToNum::fLeftMaxIndex },       { "rightValueIndex", &KelMapNumToNum::fRightValueIndex },
    { "rightMinIndex", &KelMapNumToNum::fRightMinIndex },     { "rightMaxIndex", &KelMapNumToNum::fRightMaxIndex },
};
struct ConstKey {
    const char* name;
    double KelMapNumToNum::*value;
};
// These constants serve as bounds only where initRange finds neither a type-based nor a member
// bound.
const ConstKey kConstKeys[] = {
    { "leftMinConst", &KelMapNumToNum::fLeftMin },
    { "leftMaxConst", &KelMapNumToNum::fLeftMax },
    { "rightMinConst", &KelMapNumToNum::fRightMin },
    { "rightMaxConst", &KelMapNumToNum::fRightMax },
};

// Sets the flag for a scope, however it ends.
class RangeScope {
public:
    // While the flag is set, recalculateLeftRange and recalculateRightRange return at once, so
    // bound members written during a recalculation do not start another one. The end of the scope
    // sets the flag to false and not to its earlier value, so scopes must not be nested.
    explicit RangeScope(KelMapNumToNum& mapper) : fMapper(mapper) { fMapper.setRangeIsChanging(true); }
    ~RangeScope() { fMapper.setRangeIsChanging(false); }
    RangeScope(const RangeScope&) = delete;
    RangeScope& operator=(const RangeScope&) = delete;

private:
    KelMapNumToNum& fMapper;
};

} // namespace

void kelGetTypeRange(KelAtom typeName, KelData& min, KelData& max)
{
    for (const auto& row : rangeRows()) {
        if (typeName == row.first.first || typeName == row.first.second) {
            min = row.second.first;
            max = row.second.second;
            return;
        }
    }
    // Names without a row, the nil atom among them, end here with the range of a short.
    min = KelData(static_cast<short>(-32768));
    max = KelData(static_cast<short>(32767));
}

// For a named field both bounds come from the field's properties, with the type's range as their
// default, and minSet and maxSet are not consulted. For other elements the flags protect a bound
// that is already set, for example by kelBoundFromList.
void kelGetFixedRange(KelTypeElement* element, double& min, double& max, bool minSet, bool maxSet)
{
    KelData typeMin;
    KelData typeMax;
    kelGetTypeRange(element ? element->getMemberType() : KEL_NIL_ATOM, typeMin, typeMax);
    // A field without a name has no description to carry properties.
    if (element && element->getElementType() == kelFieldElementType && element->fName.getAtom() != KEL_NIL_ATOM) {
        KelFieldDescriptor field(element->getParentMO(), element->fName.getAtom());
        min = static_cast<double>(field.getProperty(minValueKey(), typeMin));
        max = static_cast<double>(field.getProperty(maxValueKey(), typeMax));
        return;
    }
    if (!minSet)
        min = static_cast<double>(typeMin);
    if (!maxSet)
        max = static_cast<double>(typeMax);
}

// Without a list or without the entry, bound and set stay as they are. The flag is raised here but
// not cleared, so the caller has to start it at false.
void kelBoundFromList(KelTable* list, bool isMax, double& bound, bool& set)
{
    const KelAtom& key = isMax ? maxValueKey() : minValueKey();
    if (!list || !list->entryExists(key))
        return;
    bound = static_cast<double>(list->get(key));
    set = true;
}

bool kelIsIntegerKind(KelType kind)
{
    // Relies on the order of the KelType values: the integer kinds have to lie together between
    // these two.
    return kind >= kelBooleanType && kind <= kelULongType;
}

KelData kelNumberOfKind(double value, KelType kind, bool round)
{
    // Halves go up: 2.5 becomes 3 and -2.5 becomes -2. Rounding comes before the bounds check, so
    // 127.6 for a char first becomes 128 and is then brought back to 127.
    if (round && kelIsIntegerKind(kind))
        value = std::floor(value + 0.5);
    double low = 0;
    double high = 0;
    if (kindLimits(kind, low, high)) {
        // The core turns a number beyond an integer's range into 0: the
        // nearest bound is what a side of that kind can show.
        if (value > high)
            value = high;
        else if (value < low)
            value = low;
    }
    return KelData(value).transformToType(kind);
}

// --- construction

KelMapNumToNum::KelMapNumToNum(const KelMapNumToNum& other)
    : KelMapElement(other), fRangeIsChanging(other.fRangeIsChanging), fLeftValueIndex(other.fLeftValueIndex),
      fLeftMinIndex(other.fLeftMinIndex), fLeftMaxIndex(other.fLeftMaxIndex), fRightValueIndex(other.fRightValueIndex),
      fRightMinIndex(other.fRightMinIndex), fRightMaxIndex(other.fRightMaxIndex), fController(other.fController),
      fLeftMin(other.fLeftMin), fLeftMax(other.fLeftMax), fRightMin(other.fRightMin), fRightMax(other.fRightMax)
{
}

// The probes go before disconnect, since the elements that carry them are found through the sides
// and lists of this mapper.
KelMapNumToNum::~KelMapNumToNum()
{
    // The bound probes call this mapper: they go with it.
    removeProbe(getLeftMinElement(), fLeftMinProbe);
    removeProbe(getLeftMaxElement(), fLeftMaxProbe);
    removeProbe(getRightMinElement(), fRightMinProbe);
    removeProbe(getRightMaxElement(), fRightMaxProbe);
    disconnect(true, true);
    kelDeletePropertyObject(fPropertyObject);
}

KelMapNumToNum& KelMapNumToNum::operator=(const KelMapNumToNum& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    // The bound probes this mapper put name its own elements: they go
    // before the ids are dropped.
    removeProbe(getLeftMinElement(), fLeftMinProbe);
    removeProbe(getLeftMaxElement(), fLeftMaxProbe);
    removeProbe(getRightMinElement(), fRightMinProbe);
    removeProbe(getRightMaxElement(), fRightMaxProbe);
    // From here on the element getters may answer for the other mapper's sides, which is why the
    // probes had to be removed first. Their handles are now -1 and are not copied: new probes are
    // put when the sides are inserted.
    KelMapElement::operator=(other);
    fRangeIsChanging = other.fRangeIsChanging;
    fLeftValueIndex = other.fLeftValueIndex;
    fLeftMinIndex = other.fLeftMinIndex;
    fLeftMaxIndex = other.fLeftMaxIndex;
    fRightValueIndex = other.fRightValueIndex;
    fRightMinIndex = other.fRightMinIndex;
    fRightMaxIndex = other.fRightMaxIndex;
    fController = other.fController;
    fLeftMin = other.fLeftMin;
    fLeftMax = other.fLeftMax;
    fRightMin = other.fRightMin;
    fRightMax = other.fRightMax;
    return *this;
}

// --- elements

KelTypeElement* KelMapNumToNum::leftContainer()
{
    // insertLeftHandSide moves a list out of fLeftSide into fLeftList and leaves one of its
    // elements behind. Until then fLeftSide may be the list itself, so both places have to be
    // looked at for the indexes to work.
    if (KelTypeElementList* list = fLeftList)
        return list;
    return fLeftSide;
}

KelTypeElement* KelMapNumToNum::rightContainer()
{
    if (KelTypeElementList* list = fRightList)
        return list;
    return fRightSide;
}

// An index below zero means two things: for the value it stands for the whole container, for a
// bound it means that no member holds it, hence null. An index of zero or more needs a list and
// gives null for a single element.
KelTypeElement* KelMapNumToNum::getElement(KelTypeElement* container, short index, bool bound)
{
    if (index < 0)
        return bound ? nullptr : container;
    auto* list = dynamic_cast<KelTypeElementList*>(container);
    return list ? list->getElement(index) : nullptr;
}

KelTypeElement* KelMapNumToNum::getLeftElement()
{
    return getElement(leftContainer(), fLeftValueIndex, false);
}

KelTypeElement* KelMapNumToNum::getRightElement()
{
    return getElement(rightContainer(), fRightValueIndex, false);
}

KelTypeElement* KelMapNumToNum::getLeftMinElement()
{
    return getElement(leftContainer(), fLeftMinIndex, true);
}

KelTypeElement* KelMapNumToNum::getLeftMaxElement()
{
    return getElement(leftContainer(), fLeftMaxIndex, true);
}

KelTypeElement* KelMapNumToNum::getRightMinElement()
{
    return getElement(rightContainer(), fRightMinIndex, true);
}

KelTypeElement* KelMapNumToNum::getRightMaxElement()
{
    return getElement(rightContainer(), fRightMaxIndex, true);
}

KelAtom KelMapNumToNum::getType(KelTypeElement* element)
{
    if (!element)
        return KEL_NIL_ATOM;
    // For a list the type of its first element stands for all of them.
    if (auto* list = dynamic_cast<KelTypeElementList*>(element)) {
        KelTypeElement* first = list->getElement(0);
        return first ? first->getMemberType() : KEL_NIL_ATOM;
    }
    return element->getMemberType();
}

double KelMapNumToNum::getValue(KelTypeElement* element, double current)
{
    if (!element)
        return current;
    // The data starts out as the current value, so a read that leaves it alone gives that value
    // back.
    KelData data(current);
    KelProbeObject* source = nullptr;
    element->getMemberData(data, source);
    return static_cast<double>(data);
}

// Reads the bound member at the time of the call, while computeValue works with the field as
// initRange last filled it.
double KelMapNumToNum::getLeftMin()
{
    return getValue(getLeftMinElement(), fLeftMin);
}

double KelMapNumToNum::getLeftMax()
{
    return getValue(getLeftMaxElement(), fLeftMax);
}

double KelMapNumToNum::getRightMin()
{
    return getValue(getRightMinElement(), fRightMin);
}

double KelMapNumToNum::getRightMax()
{
    return getValue(getRightMaxElement(), fRightMax);
}

// --- ranges

void KelMapNumToNum::initRange(KelTypeElement* side, short minIndex, short maxIndex, double& min, double& max,
                               KelTypeElement* minElement, KelTypeElement* maxElement)
{
    KelData typeMin;
    KelData typeMax;
    kelGetTypeRange(side ? side->getMemberType() : KEL_NIL_ATOM, typeMin, typeMax);
    // The index tells where a bound comes from: kelTypeBased takes the type's limit, zero or more
    // reads the list member with that number, and any other negative index keeps the constant
    // already in min or max. The two bounds are decided separately.
    if (minIndex == kelTypeBased)
        min = static_cast<double>(typeMin);
    if (maxIndex == kelTypeBased)
        max = static_cast<double>(typeMax);
    if (minIndex >= 0)
        min = getValue(minElement, min);
    if (maxIndex >= 0)
        max = getValue(maxElement, max);
    // With a minimum of 10 and a maximum of 4, both bounds become 4, and 4 is written to the side
    // and to those bound members that exist. Equal bounds are accepted as they are.
    if (max >= min)
        return;
    // A maximum below the minimum: the side shows the maximum, its bounds
    // meet there.
    min = max;
    const KelData value = kelNumberOfKind(max, typeMax.getType(), true);
    if (minElement)
        minElement->setMemberData(value, nullptr);
    if (maxElement)
        maxElement->setMemberData(value, nullptr);
    if (side)
        side->setMemberData(value, nullptr);
}

void KelMapNumToNum::initLeftRange()
{
    // The bounds are passed by reference: initRange leaves its results in fLeftMin and fLeftMax,
    // where computeValue looks for them.
    initRange(fLeftSide, fLeftMinIndex, fLeftMaxIndex, fLeftMin, fLeftMax, getLeftMinElement(), getLeftMaxElement());
}

void KelMapNumToNum::initRightRange()
{
    initRange(fRightSide, fRightMinIndex, fRightMaxIndex, fRightMin, fRightMax, getRightMinElement(),
              getRightMaxElement());
}

// The order is fixed: the controlling side's range is read first, setRange then writes it to the
// other side's bound members, and that side is read last so that its fields pick up what was just
// written.
void KelMapNumToNum::setRangeInformation(bool leftControls)
{
    if (leftControls) {
        initLeftRange();
        setRange(fLeftMin, fLeftMax, fConfRightMin, fConfRightMax, getRightMinElement(), getRightMaxElement(),
                 getType(fRightSide));
        initRightRange();
    } else {
        initRightRange();
        setRange(fRightMin, fRightMax, fConfLeftMin, fConfLeftMax, getLeftMinElement(), getLeftMaxElement(),
                 getType(fLeftSide));
        initLeftRange();
    }
}

void KelMapNumToNum::setRange(double masterMin, double masterMax, double limitMin, double limitMax,
                              KelTypeElement* slaveMinElement, KelTypeElement* slaveMaxElement, KelAtom slaveType)
{
    // Equal limits, such as the 0 and 0 that setProperties leaves when nothing is stored, mean
    // that no limits were given, so the type's own range is used.
    if (limitMin == limitMax) {
        KelData typeMin;
        KelData typeMax;
        kelGetTypeRange(slaveType, typeMin, typeMax);
        limitMin = static_cast<double>(typeMin);
        limitMax = static_cast<double>(typeMax);
    }
    double newMin = masterMin;
    double newMax = masterMax;
    // A range that fits is passed on unchanged. One that does not fit keeps its width if it can: 0
    // to 50 within 10 to 100 becomes 10 to 60, and 80 to 120 within 0 to 100 becomes 60 to 100. If
    // it is too wide, as 0 to 200 within 0 to 100, it becomes the limits.
    if (masterMin < limitMin || masterMax > limitMax) {
        const double master = masterMax - masterMin;
        const double limit = limitMax - limitMin;
        if (master >= limit) {
            // Wider than the limits, or as wide: the limits themselves.
            newMin = limitMin;
            newMax = limitMax;
        } else if (masterMin < limitMin) {
            newMin = limitMin;
            newMax = limitMin + master;
        } else {
            // Past the upper limit: moved down to end there, never beyond.
            newMin = limitMax - master;
            newMax = limitMax;
        }
    }
    setRangeOnSlave(newMin, newMax, slaveMinElement, slaveMaxElement);
}

// Writes to the bound members alone. A side whose bounds are constants or type limits has none, so
// nothing happens and initRange then uses its own values.
void KelMapNumToNum::setRangeOnSlave(double newMin, double newMax, KelTypeElement* minElement,
                                     KelTypeElement* maxElement)
{
    // Each bound is rounded and limited for its own member's kind, which may differ from that of
    // the side's value.
    if (minElement)
        minElement->setMemberData(kelNumberOfKind(newMin, kindOf(minElement->getMemberType()), true), nullptr);
    if (maxElement)
        maxElement->setMemberData(kelNumberOfKind(newMax, kindOf(maxElement->getMemberType()), true), nullptr);
}

// --- values

double KelMapNumToNum::scaleValue(double value, double inMin, double inMax, double outMin, double outMax)
{
    const double in = inMax - inMin;
    const double out = outMax - outMin;
    // Without this test an input range of no width would lead to a division by zero.
    if (in == 0.0 || out == 0.0)
        return 0.0;
    // A 5 from the range 0 to 10 lands on 0 + 5 * (100 / 10) = 50 in the range 0 to 100. The
    // result is not clipped, so an input outside its range comes out beyond the other one too.
    return outMin + (value - inMin) * (out / in);
}

double KelMapNumToNum::computeOffset(double inMin, double, double outMin, double, bool)
{
    // Lines up the two minimums; the other arguments have no effect.
    return outMin - inMin;
}

double KelMapNumToNum::clipValue(double value, double min, double max, double offset)
{
    // The shift comes before the clipping because min and max belong to the target side.
    double x = value + offset;
    if (x > max)
        x = max;
    if (x < min)
        x = min;
    return x;
}

double KelMapNumToNum::computeValue(double value, bool fromLeft)
{
    const double inMin = fromLeft ? fLeftMin : fRightMin;
    const double inMax = fromLeft ? fLeftMax : fRightMax;
    const double outMin = fromLeft ? fRightMin : fLeftMin;
    const double outMax = fromLeft ? fRightMax : fLeftMax;
    const double left = fLeftMax - fLeftMin;
    const double right = fRightMax - fRightMin;
    // The value is shifted when both ranges are equally wide or when the controlling side is the
    // narrower one, and scaled otherwise. With the left at 0 to 10, the right at 100 to 105 and
    // the right in control, 8 from the left becomes 108 and is clipped to 105. With the left in
    // control it is scaled to 104.
    const bool shift = left == right || (left > right && fController == kelRightControlsRange) ||
                       (left < right && fController == kelLeftControlsRange);
    if (shift)
        return clipValue(value, outMin, outMax, computeOffset(inMin, inMax, outMin, outMax, fromLeft));
    return scaleValue(value, inMin, inMax, outMin, outMax);
}

void KelMapNumToNum::valueChanged(KelData& data, KelProbeObject*, KelTypeElement* from, KelTypeElement* to)
{
    const bool fromLeft = from == static_cast<KelTypeElement*>(fLeftSide);
    // The target passed in is used only when it is the same element as the source. In other cases
    // the value goes to the side opposite the source, and a source that is not the left side
    // counts as the right.
    if (from != to)
        to = fromLeft ? fRightSide : fLeftSide;
    if (!to)
        return;
    // An empty value is passed on as empty; it must not reach the conversion to a number below.
    if (data.getType() == kelVoidType) {
        to->setMemberData(KelData(), nullptr);
        return;
    }
    const double result = computeValue(static_cast<double>(data), fromLeft);
    // The target's type decides the rounding and the bounds: 2.5 arrives at an int side as 3 and
    // at a double side as 2.5.
    to->setMemberData(kelNumberOfKind(result, kindOf(to->getMemberType()), true), nullptr);
}

// --- the bound members

void KelMapNumToNum::removeProbe(KelTypeElement* element, long& handle)
{
    // A handle of -1 means that no probe is set, and it is restored in every case, so a second
    // call does nothing. The element has to be the one the probe was added to, so callers must
    // remove probes before they change sides, lists or indexes.
    if (handle != -1 && element)
        element->removeMemberProbe(handle);
    handle = -1;
}

// Both bound members get their parent object even when no probe is wanted, since their values are
// still read for the range. The handles are references to the mapper's fields, where the removal
// later finds them.
void KelMapNumToNum::insertBounds(KelProbeObject* object, KelTypeElement* minElement, KelTypeElement* maxElement,
                                  bool probe, KelProbeCallback callback, long& minProbe, long& maxProbe)
{
    // Inserted again without a removal: the earlier probes go first.
    removeProbe(minElement, minProbe);
    removeProbe(maxElement, maxProbe);
    if (minElement) {
        minElement->setParentObject(object, this);
        if (probe && minElement->canBeProbed())
            minProbe = minElement->addMemberProbe(callback, this, kMemberMask);
    }
    if (maxElement) {
        maxElement->setParentObject(object, this);
        if (probe && maxElement->canBeProbed())
            maxProbe = maxElement->addMemberProbe(callback, this, kMemberMask);
    }
}

void KelMapNumToNum::insertLeftHandSide(KelProbeObject* object)
{
    fLeftObject = object;
    if (auto* list = dynamic_cast<KelTypeElementList*>(static_cast<KelTypeElement*>(fLeftSide))) {
        // The probe is released while fLeftSide still names the element that carries it;
        // afterwards the side becomes the value element and the list stays reachable through
        // fLeftList.
        releaseLeftProbe();
        fLeftProbeID = -1;
        fLeftList = list;
        fLeftSide = getLeftElement();
    }
    // The left bounds are watched unless the right side alone controls the range. This comes after
    // the list has been moved, because the bound getters look there for their elements.
    insertBounds(object, getLeftMinElement(), getLeftMaxElement(), fController != kelRightControlsRange,
                 static_cast<KelProbeCallback>(&KelMapNumToNum::recalculateLeftRange), fLeftMinProbe, fLeftMaxProbe);
    KelMapElement::insertLeftHandSide(object);
}

void KelMapNumToNum::insertRightHandSide(KelProbeObject* object)
{
    fRightObject = object;
    if (auto* list = dynamic_cast<KelTypeElementList*>(static_cast<KelTypeElement*>(fRightSide))) {
        releaseRightProbe();
        fRightProbeID = -1;
        fRightList = list;
        fRightSide = getRightElement();
    }
    // The right bounds are watched only when the right side controls the range, alone or together
    // with the left. The bounds of a side that merely follows are written by setRange and need no
    // probe.
    insertBounds(object, getRightMinElement(), getRightMaxElement(),
                 fController == kelRightControlsRange || fController == kelBothControl,
                 static_cast<KelProbeCallback>(&KelMapNumToNum::recalculateRightRange), fRightMinProbe,
                 fRightMaxProbe);
    KelMapElement::insertRightHandSide(object);
}

void KelMapNumToNum::removeLeftHandSide(KelProbeObject* object)
{
    // The bound probes come off first, while the side and its list can still be found; the base
    // class then removes the rest.
    removeProbe(getLeftMinElement(), fLeftMinProbe);
    removeProbe(getLeftMaxElement(), fLeftMaxProbe);
    KelMapElement::removeLeftHandSide(object);
}

void KelMapNumToNum::removeRightHandSide(KelProbeObject* object)
{
    removeProbe(getRightMinElement(), fRightMinProbe);
    removeProbe(getRightMaxElement(), fRightMaxProbe);
    KelMapElement::removeRightHandSide(object);
}

void KelMapNumToNum::recalculateLeftRange(KelProbeObject* changed)
{
    // The flag stops the calls that come from this mapper's own writes to the bound members, which
    // would otherwise start the calculation again from within itself.
    if (fRangeIsChanging || !changed)
        return;
    RangeScope scope(*this);
    recalculateRange(true);
}

void KelMapNumToNum::recalculateRightRange(KelProbeObject* changed)
{
    if (fRangeIsChanging || !changed)
        return;
    RangeScope scope(*this);
    recalculateRange(false);
}

void KelMapNumToNum::recalculateRange(bool leftChanged)
{
    // With one controlling side, a new range is carried over to the other side. When both control,
    // each keeps its own range, so only the changed side's bounds are read again.
    if (fController != kelBothControl)
        setRangeInformation(leftChanged);
    else if (leftChanged)
        initLeftRange();
    else
        initRightRange();
    // The changed side's value, mapped into the new ranges; the echo flag
    // keeps it from coming back.
    if (leftChanged)
        leftHandSideCallback(nullptr);
    else
        rightHandSideCallback(nullptr);
}

void KelMapNumToNum::initProbeValues()
{
    {
        // The inner block ends the scope before the base class transfers the first value, so the
        // flag is set just while the ranges are being written.
        RangeScope scope(*this);
        if (fController == kelBothControl) {
            initRightRange();
            initLeftRange();
        } else {
            setRangeInformation(fController != kelRightControlsRange);
        }
    }
    // The ranges have to be ready by now, because computeValue maps the transferred value with
    // them.
    KelMapElement::initProbeValues();
}

void KelMapNumToNum::computeMapType()
{
    KelMapElement::computeMapType();
}

// --- validation and the builder

bool KelMapNumToNum::validate(KelTypeElement* element)
{
    return element && element->isNumericType();
}

bool KelMapNumToNum::validate(KelTypeElement* left, KelTypeElement* right)
{
    return left && right && left->isNumericType() && right->isNumericType() && access(left, right);
}

bool KelMapNumToNum::accessNumericElement(KelTypeElement* element, KelObjectDataArray& others)
{
    // A selection of more than three elements on the other side is refused here; validate sets the
    // same limit for the left side itself.
    if (others.length() > 3 || !element || !element->isNumericType())
        return false;
    for (long i = 0; i < others.length(); ++i) {
        KelTypeElement* other = elementOf(others.elementAt(i));
        // One numeric partner that grants access is enough; the others do not have to fit.
        if (other && other->isNumericType() && access(other, element))
            return true;
    }
    return false;
}

bool KelMapNumToNum::validMultipleSelection(KelObjectDataArray& elements)
{
    // Compares neighbours only: with three elements these are the first with the second and the
    // second with the third. No element or a single one passes, while an entry that is no type
    // element fails the selection.
    for (long i = 1; i < elements.length(); ++i) {
        KelTypeElement* before = elementOf(elements.elementAt(i - 1));
        KelTypeElement* element = elementOf(elements.elementAt(i));
        if (!before || !element)
            return false;
        KelAtom type = getType(before);
        if (!element->match(type))
            return false;
    }
    return true;
}

// Each left element needs a numeric partner on the right, and within each side neighbouring
// elements have to match in type.
bool KelMapNumToNum::validate(KelObjectDataArray& left, KelObjectDataArray& right)
{
    if (left.length() >= 4)
        return false;
    for (long i = 0; i < left.length(); ++i)
        if (!accessNumericElement(elementOf(left.elementAt(i)), right))
            return false;
    return validMultipleSelection(left) && validMultipleSelection(right);
}

void KelMapNumToNum::getCandidateList(KelTypeElement* element, KelTypedSeq& list)
{
    if (!element)
        return;
    // The element itself is proposed, without the new name or type that the field mapper makes up
    // for functions. As there, the list gets a bare pointer that nothing here deletes.
    list.pushValue(KelData(static_cast<void*>(new KelFieldCandidate(element)), kelVoidPtrType));
}

KelString KelMapNumToNum::getPrintName()
{
    static const KelString name = [] {
        KelString text;
        text.loadKpjString(1096);
        return text;
    }();
    return name;
}

// --- stored form

void KelMapNumToNum::getTableProperties(KelTable* table)
{
    KelMapElement::getTableProperties(table);
    if (!table)
        return;
    // The defaults, -1 for an index, 0.0 for a constant and 0 for the controller, have to stay the
    // same as those in setProperties.
    for (const IndexKey& entry : kIndexKeys)
        table->setOrDefault(key(entry.name), KelData(static_cast<int>(this->*entry.index)), KelData(-1), false);
    for (const ConstKey& entry : kConstKeys)
        table->setOrDefault(key(entry.name), KelData(this->*entry.value), KelData(0.0), false);
    table->setOrDefault(key("controller"), KelData(static_cast<int>(fController)), KelData(0), false);
}

KelTable& KelMapNumToNum::getProperties(bool sheet)
{
    KelTable& table = KelMapElement::getProperties(sheet);
    // The stored form is written entry by entry, while for a sheet a property object is built
    // around the table and kept, because setProperties needs it later.
    if (!sheet) {
        getTableProperties(&table);
        return table;
    }
    kelDeletePropertyObject(fPropertyObject);
    // Cleared before the new object is made: if making it throws, the destructor does not delete
    // the old one a second time.
    fPropertyObject = nullptr;
    fPropertyObject = kelNewPropertyObject(this, &table);
    return table;
}

void KelMapNumToNum::setProperties(KelTable& table, KelFunctionDescriptor* descriptor, bool sheet)
{
    KelMapElement::setProperties(table, descriptor, sheet);
    // A sheet's table is applied by the property object that getProperties made. Without one, only
    // the base class part has taken effect.
    if (sheet) {
        if (fPropertyObject)
            kelPropertyObjectSetProperties(fPropertyObject, table);
        return;
    }
    // Every index is replaced, and a missing one becomes -1: the value is then the whole side and
    // the bound has no member.
    for (const IndexKey& entry : kIndexKeys)
        this->*entry.index = static_cast<short>(static_cast<long>(table.getOrDefault(key(entry.name), KelData(-1))));
    for (const ConstKey& entry : kConstKeys)
        this->*entry.value = static_cast<double>(table.getOrDefault(key(entry.name), KelData(0.0)));
    fController = static_cast<short>(static_cast<long>(table.getOrDefault(key("controller"), KelData(0))));
    // initRange overwrites the working bounds with type limits or member values. These copies keep
    // the stored numbers, which setRange needs as limits each time the other side's range is
    // carried over.
    fConfLeftMin = fLeftMin;
    fConfLeftMax = fLeftMax;
    fConfRightMin = fRightMin;
    fConfRightMax = fRightMax;
}

// ==== class glue: no members of its own; the controller's enumeration

KEL_IMPLEMENT_ENUM_T(KelMapNumericController, "KelMapNumericController", KEL_OBJECT)

KEL_GLUE_WITHOUT_MEMBERS(KelMapNumToNum, KelMapElement, KEL_OBJECT)
