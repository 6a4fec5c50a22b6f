// The mapper base: binding and probing the sides, the change road under the
// echo flag, the initial transfer, the direction from the sides' access
// kinds, the validation helpers, a side's report of its re-pointed path,
// the stored and property-sheet forms, and the class glue of the mapper and
// its two enumerations.
#include <mapel.hpp>

#include <array.hpp>
#include <fielddesc.hpp>
#include <funcel.hpp>
#include <message.hpp>
#include <objectregister.hpp>
#include <objnames.hpp>
#include <sigdesc.hpp>
#include <table.hpp>
#include <typedarray.hpp>
#include <typeells.hpp>

namespace {

constexpr unsigned short kMemberMask = 0x7FFF;

// This key and the next belong to the property-sheet form. The stored form keeps the same two
// settings under kelNameKelMapType and kelNameKelInitType.
const KelAtom& directionKey()
{
    static const KelAtom key("Direction");
    return key;
}
const KelAtom& initializationKey()
{
    static const KelAtom key("Initialization Type");
    return key;
}
const KelAtom& directionEnumName()
{
    static const KelAtom name("KelMapDirectionType");
    return name;
}
const KelAtom& initEnumName()
{
    static const KelAtom name("KelMapperInitType");
    return name;
}

KelProbeCallback leftCallback()
{
    // Turns a pointer to a mapper method into the general callback type. That is valid because
    // insertSide registers the mapper itself as the listener, so the method runs on a
    // KelMapElement.
    return static_cast<KelProbeCallback>(&KelMapElement::leftHandSideCallback);
}

KelProbeCallback rightCallback()
{
    return static_cast<KelProbeCallback>(&KelMapElement::rightHandSideCallback);
}

// A missing side counts as having no access, which makes access() refuse the pair.
KelTypeElementAccessType accessOf(KelTypeElement* element)
{
    return element ? element->access() : kelNoAccess;
}

bool isList(KelTypeElement* element)
{
    return element && element->getElementType() == kelListElementType;
}

// The sheet's direction tag of a direction code.
KelMapDirectionType directionOf(int mapType)
{
    // Each code other than the two tested, kelNoMapType among them, shows as right to left.
    if (mapType == KelMapElement::kelLeftToRight)
        return kelLeftToRightDirection;
    if (mapType == KelMapElement::kelMapBoth)
        return kelBothDirections;
    return kelRightToLeftDirection;
}

// The way back from directionOf. It takes a plain long because the number comes from a table; an
// unknown one falls to right to left, so the result is a real direction.
int mapTypeOf(long direction)
{
    if (direction == kelBothDirections)
        return KelMapElement::kelMapBoth;
    if (direction == kelLeftToRightDirection)
        return KelMapElement::kelLeftToRight;
    return KelMapElement::kelRightToLeft;
}

KelData enumValue(const KelAtom& enumeration, long value)
{
    return KelData(KelEnum(static_cast<_KelAtomRecord*>(enumeration), value));
}

// The number an entry holds, an enumeration value's or a plain number's;
// the default when the table has no such entry.
long numberEntry(KelTable& table, const KelAtom& key, long defaultValue)
{
    if (!table.entryExists(key))
        return defaultValue;
    KelData& entry = table.get(key);
    // A sheet holds enumeration values and the stored form plain numbers; both end as the same
    // long.
    if (entry.getType() == kelEnumType) {
        KelEnum value;
        table.get(key, value);
        return value.value();
    }
    return static_cast<long>(entry);
}

// The table an entry holds, else the fallback.
KelTable& tableEntry(KelTable& table, const KelAtom& key, KelTable& fallback)
{
    // The result refers to a table inside the entry or to the fallback, so both must outlive its
    // use.
    KelData& entry = table.getIfExists(key);
    KelTable* found = entry.getType() == kelTableType ? static_cast<KelTable*>(entry) : nullptr;
    return found ? *found : fallback;
}

// A list of one element gives way to that element; the list goes unless
// something else holds it.
KelTypeElement* unwrapList(KelTypeElement* element, KelRef<KelTypeElement>& keep)
{
    // A null element, a list of none and a list of several pass through unchanged.
    auto* list = dynamic_cast<KelTypeElementList*>(element);
    if (!list || list->getLength() != 1) {
        keep = element;
        return element;
    }
    // The element is held before the list is let go, since the list may have the last reference to
    // it.
    keep = list->getElement(0);
    // Taking a reference and dropping it at once destroys a list that nobody else holds, and
    // leaves one that is still in use.
    KelRef<KelTypeElementList> last(list);
    last = nullptr;
    return keep;
}

// One side's members, so that both sides run through one piece of code.
struct Side {
    // The members refer into the mapper, so a Side is built for a single call. It is initialised
    // by position: element, object, probe id, held flag.
    KelRef<KelTypeElement>& element;
    KelProbeObject*& object;
    long& probeID;
    // Kept apart from the id, because a per-client field element returns -1 although it has put
    // probes.
    bool& held;
};

// Takes off the side's member probe when the mapper holds one.
void releaseProbe(Side side)
{
    // The id is left as it is; forgetProbe is the form that resets it.
    if (side.held && side.element)
        side.element->removeMemberProbe(side.probeID);
    side.held = false;
}

// The same, and the id is forgotten: the side may give way to another.
void forgetProbe(Side side)
{
    if (!side.held)
        return;
    releaseProbe(side);
    side.probeID = -1;
}

void insertSide(KelMapElement& mapper, Side side, KelProbeObject* object, bool canMap, KelProbeCallback callback)
{
    // Stored even when there is no element or no probe is put, so that typeElementChanged can
    // insert the side again with the same object.
    side.object = object;
    KelTypeElement* element = side.element;
    if (!element)
        return;
    // Inserted again without a removal: the earlier probe is on the old
    // holder, which only the element still knows.
    forgetProbe(side);
    // Bound whatever the direction, because a side that is not watched may still be written to.
    element->setParentObject(object, &mapper);
    if (!canMap)
        return;
    // An element that stands for a whole object is watched just when its type is one of the
    // mapper's primitive types.
    if (element->getIsParentObject() && !kelIsMapperPrimitiveType(element->getType()))
        return;
    side.probeID = element->addMemberProbe(callback, &mapper, kMemberMask);
    // Set even if the id is -1, so that the per-client probes behind such an id are taken off
    // later.
    side.held = true;
}

void removeSide(Side side, bool canMap)
{
    // A probe put under a direction since changed still goes.
    if (!canMap && !side.held)
        return;
    // The element stays bound to its object; only the probe goes. A held flag without the
    // direction, or the direction without the flag, is enough to get here.
    if (KelTypeElement* element = side.element)
        element->removeMemberProbe(side.probeID);
    side.probeID = -1;
    side.held = false;
}

// The source side's member data, mapped to the other side.
void mapSide(KelMapElement& mapper, KelTypeElement* from, KelTypeElement* to)
{
    if (!from || !to)
        return;
    // The data and its source object travel together, so the receiving side can choose between
    // value and object. valueChanged stands between reading and writing.
    KelData data;
    KelProbeObject* source = nullptr;
    from->getMemberData(data, source);
    mapper.valueChanged(data, source, from, to);
}

// Clears the echo flag however the mapped change ends.
class EchoScope {
public:
    // The scopes do not nest within one mapper: both callbacks return early while the flag is set.
    explicit EchoScope(KelMapElement& mapper) : fMapper(mapper) { fMapper.setValueIsChanging(true); }
    ~EchoScope() { fMapper.setValueIsChanging(false); }
    EchoScope(const EchoScope&) = delete;
    EchoScope& operator=(const EchoScope&) = delete;

private:
    KelMapElement& fMapper;
};

} // namespace

// --- construction

KelMapElement::KelMapElement() : fMapType(kelNoMapType), fInitType(kelInitWithRight)
{
}

// The copy refers to the same side elements and takes the probe ids, but not the held flags: the
// probes on the holders belong to the original, and the copy must not take them off when it goes.
KelMapElement::KelMapElement(const KelMapElement& other)
    : KelObject(other), fMapType(other.fMapType), fLeftSide(other.fLeftSide), fRightSide(other.fRightSide),
      fCanMapLeft(other.fCanMapLeft), fCanMapBoth(other.fCanMapBoth), fCanMapRight(other.fCanMapRight),
      fInitType(other.fInitType), fLeftObject(other.fLeftObject), fRightObject(other.fRightObject),
      fLeftProbeID(other.fLeftProbeID), fRightProbeID(other.fRightProbeID)
{
}

KelMapElement::~KelMapElement()
{
    // A probe left behind would call a mapper that is gone.
    releaseLeftProbe();
    releaseRightProbe();
}

void KelMapElement::releaseLeftProbe()
{
    releaseProbe({ fLeftSide, fLeftObject, fLeftProbeID, fLeftProbeHeld });
}

void KelMapElement::releaseRightProbe()
{
    releaseProbe({ fRightSide, fRightObject, fRightProbeID, fRightProbeHeld });
}

void KelMapElement::releaseProbes()
{
    // Only the side that put a probe can take it off: before a side gives
    // way to another, its probe goes.
    forgetProbe({ fLeftSide, fLeftObject, fLeftProbeID, fLeftProbeHeld });
    forgetProbe({ fRightSide, fRightObject, fRightProbeID, fRightProbeHeld });
}

KelMapElement& KelMapElement::operator=(const KelMapElement& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    // The ids that come are the other's: the probes this mapper put go
    // first, or nothing could take them off any more.
    releaseLeftProbe();
    releaseRightProbe();
    KelObject::operator=(other);
    fMapType = other.fMapType;
    fLeftSide = other.fLeftSide;
    fRightSide = other.fRightSide;
    fCanMapLeft = other.fCanMapLeft;
    fCanMapBoth = other.fCanMapBoth;
    fCanMapRight = other.fCanMapRight;
    fInitType = other.fInitType;
    fLeftObject = other.fLeftObject;
    fRightObject = other.fRightObject;
    // Both held flags are false by now, so the ids taken over are not mistaken for probes of this
    // mapper.
    fLeftProbeID = other.fLeftProbeID;
    fRightProbeID = other.fRightProbeID;
    fValueIsChanging = other.fValueIsChanging;
    return *this;
}

// The first value comes from the side the mapping starts at; both directions, or none, give
// kelBothInitialize. The stored form leaves the choice to this default on writing and on reading,
// so a change here alters the meaning of tables already stored.
int KelMapElement::defaultInitType(int mapType)
{
    if (mapType == kelLeftToRight)
        return kelInitWithLeft;
    if (mapType == kelRightToLeft)
        return kelInitWithRight;
    return kelBothInitialize;
}

// --- inserting and removing the sides

void KelMapElement::insertLeftHandSide(KelProbeObject* object)
{
    // A change on the left travels to the right, so the left side is watched when mapping to the
    // right is allowed. The right side is the mirror image.
    insertSide(*this, { fLeftSide, fLeftObject, fLeftProbeID, fLeftProbeHeld }, object, canMapRight(), leftCallback());
}

void KelMapElement::insertRightHandSide(KelProbeObject* object)
{
    insertSide(*this, { fRightSide, fRightObject, fRightProbeID, fRightProbeHeld }, object, canMapLeft(),
               rightCallback());
}

void KelMapElement::removeLeftHandSide(KelProbeObject*)
{
    // Passes the same direction flag as the insertion; the object given by the caller is not used,
    // since the element knows its holder.
    removeSide({ fLeftSide, fLeftObject, fLeftProbeID, fLeftProbeHeld }, canMapRight());
}

void KelMapElement::removeRightHandSide(KelProbeObject*)
{
    removeSide({ fRightSide, fRightObject, fRightProbeID, fRightProbeHeld }, canMapLeft());
}

// --- the change road

void KelMapElement::leftHandSideCallback(KelProbeObject* changed)
{
    // Breaks the circle: a change on the left sets the flag and writes the right side, whose probe
    // calls rightHandSideCallback, and that returns here at once. Without the test the two sides
    // would go on answering each other.
    if (fValueIsChanging)
        return;
    EchoScope echo(*this);
    leftHandSideChanged(changed);
}

void KelMapElement::rightHandSideCallback(KelProbeObject* changed)
{
    if (fValueIsChanging)
        return;
    EchoScope echo(*this);
    rightHandSideChanged(changed);
}

// The changed object is not used, which is why initProbeValues can pass null; the value is read
// from the side element.
void KelMapElement::leftHandSideChanged(KelProbeObject*)
{
    mapSide(*this, fLeftSide, fRightSide);
}

void KelMapElement::rightHandSideChanged(KelProbeObject*)
{
    mapSide(*this, fRightSide, fLeftSide);
}

void KelMapElement::valueChanged(KelData& data, KelProbeObject* source, KelTypeElement*, KelTypeElement* to)
{
    if (to)
        to->setMemberData(data, source);
}

void KelMapElement::initProbeValues()
{
    const int init = fInitType;
    if (init == kelNoInitialization)
        return;
    // The right side goes first. With kelBothInitialize, left 3 and right 5, the left becomes 5
    // and the second step then sends 5 back to the right, so the right side's value wins.
    if ((init == kelBothInitialize || init == kelInitWithRight) && canMapLeft())
        rightHandSideCallback(nullptr);
    if ((init == kelBothInitialize || init == kelInitWithLeft) && canMapRight())
        leftHandSideCallback(nullptr);
}

void KelMapElement::computeMapType()
{
    const KelTypeElementAccessType a = accessOf(fLeftSide);
    const KelTypeElementAccessType b = accessOf(fRightSide);
    // Read before the branches, as they set fMapType. A direction already chosen is kept together
    // with its initialisation type, while the three flags are worked out anew on each call.
    const bool unset = fMapType < 0;
    if (a == kelReadWriteAccess && b == kelReadWriteAccess) {
        fCanMapLeft = true;
        fCanMapBoth = true;
        fCanMapRight = true;
        if (unset) {
            fMapType = kelMapBoth;
            fInitType = kelBothInitialize;
        }
    } else if ((a == kelWriteOnlyAccess && b != kelWriteOnlyAccess) ||
               (a == kelReadWriteAccess && b == kelReadOnlyAccess)) {
        // The left side can only be written, or the right only read, so values go from right to
        // left.
        fCanMapLeft = true;
        fCanMapBoth = false;
        fCanMapRight = false;
        if (unset) {
            fMapType = kelRightToLeft;
            fInitType = kelInitWithRight;
        }
    } else if ((a == kelReadOnlyAccess && b != kelReadOnlyAccess) ||
               (a == kelReadWriteAccess && b == kelWriteOnlyAccess)) {
        // The mirror case. A read-only field on the left and a read-write one on the right give
        // left to right, with the left side's value first.
        fCanMapLeft = false;
        fCanMapBoth = false;
        fCanMapRight = true;
        if (unset) {
            fMapType = kelLeftToRight;
            fInitType = kelInitWithLeft;
        }
    } else {
        // Two read-only or two write-only sides end here. Even a direction chosen earlier is
        // dropped, since no value could travel.
        fCanMapLeft = false;
        fCanMapBoth = false;
        fCanMapRight = false;
        fMapType = kelNoMapType;
    }
}

// --- validation

bool KelMapElement::access(KelTypeElement* left, KelTypeElement* right)
{
    // True when a value can go at least one way: read-write fits anything that has access, and a
    // read-only side needs one that can be written. Two read-only sides are refused.
    const KelTypeElementAccessType a = accessOf(left);
    const KelTypeElementAccessType b = accessOf(right);
    return (a == kelReadWriteAccess && b != kelNoAccess) || (b == kelReadWriteAccess && a != kelNoAccess) ||
           (a == kelWriteOnlyAccess && b == kelReadOnlyAccess) || (a == kelReadOnlyAccess && b == kelWriteOnlyAccess);
}

// This and the other validate forms below refuse whatever they are given, so a plain KelMapElement
// accepts no sides.
bool KelMapElement::validate(KelArray<KelTypeElement>&)
{
    return false;
}

bool KelMapElement::validate(KelTypeElement*)
{
    return false;
}

bool KelMapElement::validate(KelObjectDataArray&, KelObjectDataArray&)
{
    return false;
}

bool KelMapElement::validate(KelTypeElement*, KelTypeElement*)
{
    return false;
}

bool KelMapElement::validateType(KelAtom& t1, KelAtom& t2)
{
    return validateTypeOf(fLeftSide, fRightSide, t1, t2);
}

bool KelMapElement::validateTypeOf(KelTypeElement* left, KelTypeElement* right, KelAtom& t1, KelAtom& t2)
{
    if (!left || !right)
        return false;
    // If the left side takes t1, the right must take t2. The swapped pairing is tried only when
    // the left does not take t1.
    const bool fit = left->match(t1) ? right->match(t2) : right->match(t1) && left->match(t2);
    return fit && access(left, right);
}

bool KelMapElement::validateTypeToNumeric(KelAtom& t)
{
    KelTypeElement* left = fLeftSide;
    KelTypeElement* right = fRightSide;
    if (!left || !right)
        return false;
    // One side must fit the type and the other be numeric, in either order.
    const bool fit = (left->match(t) && right->isNumericType()) || (right->match(t) && left->isNumericType());
    return fit && access(left, right);
}

bool KelMapElement::sideValueType(KelTypeElement* element, KelAtom& type)
{
    if (!element)
        return false;
    type = element->getType();
    if (element->getElementType() != kelFunctionElementType)
        return true;
    auto* function = dynamic_cast<KelFunctionElement*>(element);
    KelFunctionDescriptor* descriptor = function ? function->getFunctionDescriptor() : nullptr;
    // A function counts only with exactly one parameter, the value passed to it; a getter, having
    // none, is refused. By then `type` already holds the element's own type, so it means nothing
    // when the result is false.
    if (!descriptor || descriptor->getSignature()->length() != 1)
        return false;
    type = function->getArgumentType(0);
    return true;
}

bool KelMapElement::validateSideWithTypes(KelTypeElement* element, const KelAtom& t1, const KelAtom& t2)
{
    KelAtom type;
    return sideValueType(element, type) && (type == t1 || type == t2);
}

bool KelMapElement::validateInteractive(KelTypeElement* left, KelTypeElement* right)
{
    // The old sides must still be in place here, for just they can take their probes off.
    releaseProbes();
    // The sides are installed before they are judged, and they stay even when validation refuses
    // them.
    fLeftSide = left;
    fRightSide = right;
    if (!isList(left) && !isList(right))
        return validate(left, right);
    // One list is enough to send both sides through the array form. A single element then goes in
    // as whatever its getElementList supplies, and a missing side as an empty array.
    KelObjectDataArray leftElements;
    KelObjectDataArray rightElements;
    if (left)
        left->getElementList(leftElements);
    if (right)
        right->getElementList(rightElements);
    return validate(leftElements, rightElements);
}

void KelMapElement::getCandidateList(KelArray<KelTypeElement>&, KelTypedSeq&)
{
}

void KelMapElement::getCandidateList(KelTypeElement*, KelTypedSeq&)
{
}

KelString KelMapElement::getPrintName()
{
    // Loaded once, on the first call; later calls return a copy of the same text.
    static const KelString name = [] {
        KelString text;
        text.loadKpjString(1103);
        return text;
    }();
    return name;
}

bool KelMapElement::getExpressionValue(const KelNum<short>& op, const KelNum<long>& a, const KelNum<long>& b)
{
    const long x = a;
    const long y = b;
    // Codes 6 and 11 look at `a` alone. Codes 8 to 10 combine the bits and ask whether any is
    // left: for 4 and 3 the "and" is 0 and gives false, while "or" and "exclusive or" are both 7
    // and give true. An unknown code gives false.
    switch (static_cast<short>(op)) {
    case 1:
        return x > y;
    case 2:
        return x < y;
    case 3:
        return x <= y;
    case 4:
        return x >= y;
    case 5:
        return x == y;
    case 6:
        return x == 0;
    case 7:
        return x != y;
    case 8:
        return (x & y) != 0;
    case 9:
        return (x | y) != 0;
    case 10:
        return (x ^ y) != 0;
    case 11:
        return x != 0;
    default:
        return false;
    }
}

bool KelMapElement::validateEdit()
{
    // A negative type means that no direction was found. The user is told so, and false is
    // returned.
    if (fMapType >= 0)
        return true;
    KelString text;
    text.loadKpjString(1062);
    KelString title;
    title.loadKpjString(1063);
    KelMessage box(nullptr, kelInformationIcon, kelOkButtons, kelApplicationModal, text, title, 0);
    box.display();
    return false;
}

void KelMapElement::endEdit()
{
}

// --- the sides

KelTypeElement* KelMapElement::createTypeElement(KelTable& table, KelFunctionDescriptor* descriptor)
{
    // A table without a class name gives a plain KelTypeElement, which is also what an empty
    // fallback table leads to.
    const KelAtom className(table.getOrDefault(kelNameTypeName, KelData(kelNameKelTypeElement)));
    KelProbeObject* made = KelProbeObject::createFromName(className, nullptr);
    // The cast also gives null when nothing was created, so both failures leave through the same
    // branch.
    auto* element = dynamic_cast<KelTypeElement*>(made);
    if (!element) {
        // A stored name is outside input: an object of another class is no
        // side.
        delete made;
        return nullptr;
    }
    element->setProperties(table, descriptor);
    return element;
}

void KelMapElement::setTypeElement(KelTypeElement* left, KelTypeElement* right)
{
    // Taken off before the sides are replaced, while the old elements can still be reached.
    releaseProbes();
    // The left side decides: if it is no list, both sides are taken as they come; if it is one,
    // lists of one element are unwrapped on both sides.
    if (!isList(left)) {
        fLeftSide = left;
        fRightSide = right;
        return;
    }
    // These references keep the unwrapped elements alive between the release of their lists and
    // the assignment to the sides.
    KelRef<KelTypeElement> keepLeft;
    KelRef<KelTypeElement> keepRight;
    unwrapList(left, keepLeft);
    unwrapList(right, keepRight);
    fLeftSide = keepLeft;
    fRightSide = keepRight;
}

bool KelMapElement::holdsElement(KelTypeElement* side, KelTypeElement* element)
{
    // Besides the side itself, an element inside a list counts, since it may be such a member that
    // reports its changed path.
    if (!side)
        return false;
    if (side == element)
        return true;
    auto* list = dynamic_cast<KelTypeElementList*>(side);
    return list && list->findElement(element, nullptr) >= 0;
}

void KelMapElement::typeElementChanged(KelTypeElement* element, KelProbeObject*)
{
    if (holdsElement(fLeftSide, element)) {
        // Removing and inserting with the same object makes the element resolve its path again and
        // moves the probe to the new holder. An element not found on the left is taken to be on
        // the right.
        removeLeftHandSide(fLeftObject);
        insertLeftHandSide(fLeftObject);
    } else {
        removeRightHandSide(fRightObject);
        insertRightHandSide(fRightObject);
    }
    // The path may now lead to another value, so the initial transfer is run again.
    initProbeValues();
}

// A side's own operation, defined here: the mapper is built of type
// elements, so an element reaches its mapper only from the mapper's unit.
void KelTypeElement::recomputeObjectPath()
{
    // An element that has not been inserted into a mapper has nobody to tell.
    if (fMapper)
        fMapper->typeElementChanged(this, fParentObject);
}

void KelMapElement::setPropertyTable(KelTable* left, KelTable* right)
{
    if (left && fLeftSide)
        fLeftSide->setPropertyTable(left);
    if (right && fRightSide)
        fRightSide->setPropertyTable(right);
}

// --- stored and sheet forms

void KelMapElement::getTableProperties(KelTable* table)
{
    if (!table)
        return;
    const int mapType = fMapType;
    // The defaults here and those in setProperties must stay the same, because an entry equal to
    // its default need not be stored.
    table->setOrDefault(kelNameKelMapType, KelData(mapType), KelData(kelMapBoth), false);
    // The default depends on the direction: for left to right it is kelInitWithLeft, so that pair
    // needs no entry of its own.
    table->setOrDefault(kelNameKelInitType, KelData(static_cast<int>(fInitType)), KelData(defaultInitType(mapType)),
                        false);
}

KelTable& KelMapElement::getProperties(bool sheet)
{
    // A new table for each call; the mapper keeps no pointer to it.
    auto* table = new KelTable(4, false, false);
    if (sheet) {
        const int keptMapType = fMapType;
        const int keptInitType = fInitType;
        // The type is cleared for a moment so that computeMapType works out what the sides' access
        // allows and not what was chosen. It may change the initialisation type as well, hence the
        // two saved values.
        fMapType = kelNoMapType;
        computeMapType();
        const int allowed = fMapType;
        // A real choice is put back. If none had been made, the computed direction and
        // initialisation stay in the mapper.
        if (keptMapType >= 0) {
            fMapType = keptMapType;
            fInitType = keptInitType;
        }
        const KelMapDirectionType direction = directionOf(fMapType);
        // setProperties reads the direction from a sheet only when this flag is set.
        if (direction == kelBothDirections)
            fCanMapBoth = true;
        table->set(directionKey(), enumValue(directionEnumName(), direction));
        // The direction is chosen only where both sides read and write.
        if (allowed != kelMapBoth)
            table->readOnly(directionKey(), true);
        table->set(initializationKey(), enumValue(initEnumName(), fInitType));
        return *table;
    }
    table->set(kelNameTypeName, KelData(getClassName()));
    // A missing side is filled with a plain element, which stays in the mapper, so the stored form
    // has an entry for both sides.
    if (!fLeftSide)
        fLeftSide = new KelTypeElement();
    if (!fRightSide)
        fRightSide = new KelTypeElement();
    table->set(kelNameLeftSide, KelData(fLeftSide->getProperties()));
    table->set(kelNameRightSide, KelData(fRightSide->getProperties()));
    getTableProperties(table);
    return *table;
}

void KelMapElement::setProperties(KelTable& table, KelFunctionDescriptor* descriptor, bool sheet)
{
    if (sheet) {
        // Where just one direction is possible, the sheet's entry is ignored and the direction
        // stays as it was.
        if (fCanMapBoth) {
            const long direction = numberEntry(table, directionKey(), directionOf(fMapType));
            fMapType = mapTypeOf(direction);
        }
        // Read after the direction, on which its default depends.
        fInitType = static_cast<int>(numberEntry(table, initializationKey(), defaultInitType(fMapType)));
        // Brings the flags up to date; a chosen direction survives unless the sides allow none at
        // all.
        computeMapType();
        return;
    }
    releaseProbes();
    // Stands in for a side without a table of its own and must live as long as the two references
    // below. Being empty, it makes createTypeElement build a plain element.
    KelTable noTable(4, false, false);
    KelTable& leftTable = tableEntry(table, kelNameLeftSide, noTable);
    fLeftSide = createTypeElement(leftTable, nullptr);
    KelTable& rightTable = tableEntry(table, kelNameRightSide, noTable);
    if (!descriptor) {
        fRightSide = createTypeElement(rightTable, nullptr);
    } else if (KelAtom(rightTable.getOrDefault(kelNameTypeElementName, KelData(KEL_NIL_ATOM))) == KEL_NIL_ATOM) {
        // A mapper that drives a control's function: the function itself,
        // unless the side is a list of members.
        const KelAtom className(rightTable.getOrDefault(kelNameTypeName, KelData(KEL_NIL_ATOM)));
        // A list is restored from its table with the descriptor at hand; any other class name is
        // passed over, and a function element is built from the descriptor itself.
        if (className == kelNameKelTypeElementList)
            fRightSide = createTypeElement(rightTable, descriptor);
        else
            fRightSide = new KelFunctionElement(descriptor);
    } else {
        // A named member: restored as stored, the descriptor at hand.
        fRightSide = createTypeElement(rightTable, descriptor);
    }
    // The direction comes first, because the default for the initialisation type is taken from it.
    fMapType = static_cast<int>(numberEntry(table, kelNameKelMapType, kelMapBoth));
    fInitType = static_cast<int>(numberEntry(table, kelNameKelInitType, defaultInitType(fMapType)));
}

// Agrees with the three empty methods that follow: this class neither writes nor reads anything
// per instance.
bool KelMapElement::hasInstanceProperties()
{
    return false;
}

void KelMapElement::getLocalInstanceProperties(KelTable&)
{
}

void KelMapElement::getInstanceProperties(KelTable&, bool)
{
}

void KelMapElement::setInstanceProperties(KelTable&, KelTable&, bool)
{
}

// ==== class glue: the direction, the sides, the flags and the
// initialisation type; the two enumerations of the property sheet

KEL_BND()

KEL_IMPLEMENT_ENUM_T(KelMapDirectionType, "KelMapDirectionType", KEL_OBJECT)
KEL_IMPLEMENT_ENUM_T(KelMapperInitType, "KelMapperInitType", KEL_OBJECT)

KEL_FNOFT_H(KelMapElement)
KEL_FNOFT_T(KelMapElement)
KEL_FNOFT_ET(KelMapElement)
KEL_FNOPT_H(KelMapElement, KelObject, 0)
KEL_FNOPT_T(KelMapElement)
KEL_FIOFT_H(KelMapElement)
KEL_FIOFT_V(KelMapElement, KelNum<int>, 0)
KEL_FIOFT_V(KelMapElement, KelRef<KelTypeElement>, 1)
KEL_FIOFT_V(KelMapElement, KelRef<KelTypeElement>, 2)
KEL_FIOFT_V(KelMapElement, KelNum<bool>, 3)
KEL_FIOFT_V(KelMapElement, KelNum<bool>, 4)
KEL_FIOFT_V(KelMapElement, KelNum<bool>, 5)
KEL_FIOFT_V(KelMapElement, KelNum<int>, 6)
KEL_FIOFT_T(KelMapElement)
KEL_FIOFT_E(KelMapElement, fMapType)
KEL_FIOFT_E(KelMapElement, fLeftSide)
KEL_FIOFT_E(KelMapElement, fRightSide)
KEL_FIOFT_E(KelMapElement, fCanMapLeft)
KEL_FIOFT_E(KelMapElement, fCanMapBoth)
KEL_FIOFT_E(KelMapElement, fCanMapRight)
KEL_FIOFT_E(KelMapElement, fInitType)
KEL_FIOFT_ET(KelMapElement)
KEL_FIOPT_H(KelMapElement, KelObject, 7)
KEL_FIOPT_E(KelMapElement, 0, 0)
KEL_FIOPT_E(KelMapElement, 1, 0)
KEL_FIOPT_E(KelMapElement, 2, 0)
KEL_FIOPT_E(KelMapElement, 3, 0)
KEL_FIOPT_E(KelMapElement, 4, 0)
KEL_FIOPT_E(KelMapElement, 5, 0)
KEL_FIOPT_E(KelMapElement, 6, 0)
KEL_FIOPT_T(KelMapElement)

KEL_CTC(KelMapElement, 0, KEL_OBJECT)
KEL_CREATE(KelMapElement)
KEL_GET_MO(KelMapElement)
