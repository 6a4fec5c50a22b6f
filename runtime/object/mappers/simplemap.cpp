// The simple mappers: enumeration values and offsets, atoms and strings,
// the invalid mapper and the mapper that does nothing.
#include <simplemap.hpp>

#include <fielddesc.hpp>
#include <kelenum.hpp>
#include <memcand.hpp>
#include <metaobj.hpp>
#include <objectregister.hpp>
#include <objnames.hpp>
#include <table.hpp>

namespace {

// Converts single values between the two sides of a connection, or deliberately does nothing with
// them. The validate methods say which sides a mapper accepts, and valueChanged turns the incoming
// data into the target's form and writes it with setMemberData. The enumeration mapper needs its
// initProbeValues to run first, because that fills the name and the value list its conversions
// read. The atom mapper keeps no such state and goes by the type of the data alone. The last two
// mappers carry no value: one accepts all sides, the other refuses them.
const KelAtom& enumerationName()
{
    static const KelAtom name("KelEnumeration");
    return name;
}
const KelAtom& atomStringName()
{
    static const KelAtom name("KelAtomString");
    return name;
}

KelString messageText(int number)
{
    KelString text;
    text.loadKpjString(number);
    return text;
}

} // namespace

// --- KelEnumToOffset

KelEnumToOffset::KelEnumToOffset(const KelEnumToOffset& other)
    : KelMapElement(other), fEnumValues(other.fEnumValues), fEnumName(other.fEnumName)
{
}

KelEnumToOffset::~KelEnumToOffset()
{
    disconnect(true, true);
}

KelEnumToOffset& KelEnumToOffset::operator=(const KelEnumToOffset& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelMapElement::operator=(other);
    // List and name belong together: valueChanged finds the enumeration's side by the name and
    // converts with the list.
    fEnumValues = other.fEnumValues;
    fEnumName = other.fEnumName;
    return *this;
}

KelTable& KelEnumToOffset::getProperties(bool sheet)
{
    return KelMapElement::getProperties(sheet);
}

void KelEnumToOffset::setProperties(KelTable& table, KelFunctionDescriptor* descriptor, bool sheet)
{
    KelMapElement::setProperties(table, descriptor, sheet);
}

bool KelEnumToOffset::validate(KelTypeElement* left, KelTypeElement* right)
{
    if (!left || !right)
        return false;
    // The left side is asked first. Once it is an enumeration the right side alone decides, and
    // the second test is not reached.
    if (KelEnumeration::getEnumerationMO(left->getType()))
        return right->isIntegerNumericType();
    if (KelEnumeration::getEnumerationMO(right->getType()))
        return left->isIntegerNumericType();
    return false;
}

// A side declared with the generic enumeration type is named after the class of its parent meta
// object; another side gives its own type. Null, or a generic side without a parent, gives the nil
// atom, which valueChanged cannot mistake for the enumeration because it has already turned away a
// nil fEnumName.
KelAtom KelEnumToOffset::getTypeName(KelTypeElement* element)
{
    if (!element)
        return KEL_NIL_ATOM;
    KelAtom type = element->getType();
    if (type != enumerationName())
        return type;
    KelMetaObject* meta = element->getParentMO();
    return meta ? meta->className() : KEL_NIL_ATOM;
}

// Appends the field values in field order, so a value's place in the list is its offset: fields
// worth 10, 20 and 40 get offsets 0, 1 and 2. It does not clear the list; initProbeValues does
// that first. Without a meta object the name is set but the list stays empty, and no value is
// converted.
void KelEnumToOffset::getEnumInfo(KelAtom name, KelMetaObject* meta)
{
    fEnumName = name;
    if (!meta)
        return;
    for (KelFieldDescriptor field(meta, meta->getFieldBaseIndex()); field.isLegal(); ++field)
        fEnumValues.add(static_cast<int>(field.getValue()));
}

void KelEnumToOffset::initProbeValues()
{
    // Emptied first, because a second run would otherwise append the values again behind the old
    // ones.
    fEnumName = KEL_NIL_ATOM;
    fEnumValues.removeAll();
    KelTypeElement* left = fLeftSide;
    KelTypeElement* right = fRightSide;
    KelTypeElement* generic = nullptr;
    // The left side wins if both are generic. If neither is, the name stays nil and valueChanged
    // writes nothing.
    if (left && left->getType() == enumerationName())
        generic = left;
    else if (right && right->getType() == enumerationName())
        generic = right;
    if (generic) {
        const KelAtom name = getTypeName(generic);
        getEnumInfo(name, KelMetaObject::getMetaObject(name, true));
    }
    // Last, so that a value the base may carry over finds the name and the list ready.
    KelMapElement::initProbeValues();
}

void KelEnumToOffset::valueChanged(KelData& data, KelProbeObject*, KelTypeElement* from, KelTypeElement* to)
{
    // Without an enumeration, or for a value or an offset it lacks, the
    // target keeps what it holds: nothing is left over to give it.
    if (!to || fEnumName == KEL_NIL_ATOM)
        return;
    const long count = fEnumValues.length();
    // The direction comes from the type names, not from left and right. With the values 10, 20 and
    // 40, an incoming 20 writes offset 1, and an incoming 30 writes nothing.
    if (fEnumName == getTypeName(from)) {
        const int value = static_cast<int>(data);
        for (long offset = 0; offset < count; ++offset) {
            // Where two fields share a value the lower offset is written; mapping it back still
            // gives the same value.
            if (static_cast<int>(fEnumValues.elementAt(offset)) == value) {
                to->setMemberData(KelData(static_cast<int>(offset)), nullptr);
                return;
            }
        }
        // Stops here even when both sides bear the enumeration's name; otherwise a value not in
        // the list would be read as an offset below.
        return;
    }
    if (fEnumName == getTypeName(to)) {
        const long offset = static_cast<long>(data);
        // With three values, offsets 0 to 2 pass, while -1 and 3 leave the target alone. An empty
        // list refuses every offset.
        if (offset >= 0 && offset < count)
            to->setMemberData(KelData(static_cast<int>(fEnumValues.elementAt(offset))), nullptr);
    }
}

// --- KelAtomToStr

KelAtomToStr::~KelAtomToStr() = default;

KelAtomToStr& KelAtomToStr::operator=(const KelAtomToStr& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this)
        KelMapElement::operator=(other);
    return *this;
}

bool KelAtomToStr::validate(KelTypeElement* element)
{
    return validateSideWithTypes(element, kelNameKelString, atomStringName());
}

bool KelAtomToStr::validate(KelTypeElement* left, KelTypeElement* right)
{
    KelAtom string = kelNameKelString;
    KelAtom atomString = atomStringName();
    return validateTypeOf(left, right, string, atomString);
}

void KelAtomToStr::getCandidateList(KelTypeElement* element, KelTypedSeq& list)
{
    if (!element)
        return;
    KelAtom string = kelNameKelString;
    // Offers the opposite type: an atom for a string element, a string for anything else.
    auto* candidate = element->match(string) ? new KelFieldCandidate(KelAtom("Atom"), atomStringName())
                                             : new KelFieldCandidate(KelAtom("String"), kelNameKelString);
    // Travels as a void pointer, so a reader of the list has to cast it back to KelFieldCandidate.
    list.pushValue(KelData(static_cast<void*>(candidate), kelVoidPtrType));
}

KelString KelAtomToStr::getPrintName()
{
    // Loaded on the first call and kept; later calls copy the same text without loading it again.
    static const KelString name = messageText(1102);
    return name;
}

void KelAtomToStr::valueChanged(KelData& data, KelProbeObject*, KelTypeElement*, KelTypeElement* to)
{
    if (!to)
        return;
    const KelString text(data);
    // The data's own type picks the direction. String data reaches the target as an atom; data of
    // another type, atoms included, arrives as a string.
    if (data.getType() == kelStringType)
        to->setMemberData(KelData(KelAtom(text)), nullptr);
    else
        to->setMemberData(KelData(text), nullptr);
}

// --- KelInvalidMapper

KelInvalidMapper::~KelInvalidMapper()
{
    disconnect(true, true);
}

KelInvalidMapper& KelInvalidMapper::operator=(const KelInvalidMapper& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this)
        KelMapElement::operator=(other);
    return *this;
}

void KelInvalidMapper::removeLeftHandSide(KelProbeObject*)
{
    // It maps nothing; but a probe its stored direction let it put must
    // not outlive the connection.
    releaseLeftProbe();
    // Cleared after the release, so the member does not go on naming a probe that is gone.
    fLeftProbeID = -1;
}

void KelInvalidMapper::removeRightHandSide(KelProbeObject*)
{
    releaseRightProbe();
    fRightProbeID = -1;
}

// The argument is not looked at, here or in the overloads below, so even null elements are
// accepted.
bool KelInvalidMapper::validate(KelArray<KelTypeElement>&)
{
    return true;
}

bool KelInvalidMapper::validate(KelTypeElement*)
{
    return true;
}

bool KelInvalidMapper::validate(KelObjectDataArray&, KelObjectDataArray&)
{
    return true;
}

bool KelInvalidMapper::validate(KelTypeElement*, KelTypeElement*)
{
    return true;
}

KelString KelInvalidMapper::getPrintName()
{
    static const KelString name = messageText(1099);
    return name;
}

void KelInvalidMapper::valueChanged(KelData&, KelProbeObject*, KelTypeElement*, KelTypeElement*)
{
}

void KelInvalidMapper::computeMapType()
{
    // Overrides whatever direction was stored, regardless of what the two sides could do.
    fMapType = kelNoMapping;
}

// The base is not called, so connecting starts no transfer of values.
void KelInvalidMapper::initProbeValues()
{
}

// --- KelMapArrayToObject

KelMapArrayToObject::~KelMapArrayToObject()
{
    disconnect(true, true);
}

KelMapArrayToObject& KelMapArrayToObject::operator=(const KelMapArrayToObject& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this)
        KelMapElement::operator=(other);
    return *this;
}

// Makes a new table on each call and puts nothing of the mapper into it; the base is not asked,
// and the mapper keeps no pointer to it.
KelTable& KelMapArrayToObject::getProperties(bool)
{
    return *new KelTable(4, false, false);
}

void KelMapArrayToObject::setProperties(KelTable&, KelFunctionDescriptor*, bool)
{
}

// The four side methods go together: nothing is inserted, so nothing has to be removed. A probe
// put in here would need its removal below.
void KelMapArrayToObject::insertLeftHandSide(KelProbeObject*)
{
}

void KelMapArrayToObject::insertRightHandSide(KelProbeObject*)
{
}

void KelMapArrayToObject::removeLeftHandSide(KelProbeObject*)
{
}

void KelMapArrayToObject::removeRightHandSide(KelProbeObject*)
{
}

void KelMapArrayToObject::leftHandSideChanged(KelProbeObject*)
{
}

void KelMapArrayToObject::rightHandSideChanged(KelProbeObject*)
{
}

bool KelMapArrayToObject::validate(KelTypeElement*)
{
    return false;
}

bool KelMapArrayToObject::validate(KelTypeElement*, KelTypeElement*)
{
    return false;
}

void KelMapArrayToObject::getCandidateList(KelTypeElement*, KelTypedSeq&)
{
}

KelString KelMapArrayToObject::getPrintName()
{
    return KelString("");
}

void KelMapArrayToObject::valueChanged(KelData&, KelProbeObject*, KelTypeElement*, KelTypeElement*)
{
}

void KelMapArrayToObject::initProbeValues()
{
}

// ==== class glue: none of the four publishes members of its own

KEL_GLUE_WITHOUT_MEMBERS(KelEnumToOffset, KelMapElement, KEL_OBJECT)
KEL_GLUE_WITHOUT_MEMBERS(KelAtomToStr, KelMapElement, KEL_OBJECT)
KEL_GLUE_WITHOUT_MEMBERS(KelInvalidMapper, KelMapElement, KEL_OBJECT)
KEL_GLUE_WITHOUT_MEMBERS(KelMapArrayToObject, KelMapElement, KEL_OBJECT)
