// Pseudo objects, their enumeration values, the table of the first pseudo
// object of each class and the release of their member objects.
#include "classes/pseudoobj.hpp"

#include "classes/pseudoadp.hpp"

#include <arglist.hpp>
#include <arraysur.hpp>
#include <bitmap.hpp>
#include <cursor.hpp>
#include <fielddesc.hpp>
#include <font.hpp>
#include <icon.hpp>
#include <kelconst.hpp>
#include <kelcoredata.hpp>
#include <kelsystem.hpp>
#include <kelvaluenames.hpp>
#include <message.hpp>
#include <metaobj.hpp>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <string>
#include <utility>
#include <vector>

// Plays an object of a class known by its meta-object. Fields and functions of the nearest
// compiled ancestor are served by a real object of that ancestor, and the class's further fields
// by members made here with default values. The constructor enters the object in the table and the
// live list, initMembers then fills its arrays, and later access splits an index at the compiled
// count. Members of uncompiled classes come back through KelPseudoAdp::getNewPseudoObject, and the
// table ends that recursion. Release first disconnects and then clears out, each step guarded by a
// flag.
template class KelPrimitiveArray<KelRef<KelProbeObject>>;
template class KelPrimitiveArray<KelPseudoEnumeration>;
template class KelPrimitiveArray<KelSignal>;
template class KelPrimitiveArray<KelFilePath>;

namespace {

std::string text(const KelAtom& name)
{
    // The nil atom becomes an empty string, so callers can compare and join the result without a
    // special case.
    return name == KEL_NIL_ATOM ? std::string() : std::string(name.str());
}

std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

// The value of the enumeration's first own enumerator.
int firstEnumerator(KelMetaObject* enumeration)
{
    // The base index skips inherited fields, so this is the first enumerator the class itself
    // declares. For Red = 3, Blue = 7 the result is 3, not 0.
    KelFieldDescriptor first(enumeration, enumeration->getFieldBaseIndex());
    return static_cast<int>(first.getValue());
}

// --- the unit's state, used on the builder's main thread only

std::vector<std::pair<KelAtom, KelPseudoObject*>>& table()
{
    // The vector is never deleted, so a pseudo object destroyed while the program shuts down can
    // still take its entry out.
    static auto* entries = new std::vector<std::pair<KelAtom, KelPseudoObject*>>;
    return *entries;
}

long gLive = 0;
// Numbers the default texts. The constructor sets it back to 0 when it makes a pseudo object while
// no other is alive.
int gDefaultTextCounter = 0;
// While this is set, the constructor marks new objects as made in the simulation, and endRecording
// later picks them by that mark.
bool gRecording = false;

// The object the member array's element refers to.
KelProbeObject* memberAt(KelPseudoMemberArray& members, long index)
{
    auto* element = static_cast<KelRef<KelProbeObject>*>(members.getElementPtr(index));
    // A missing element and an empty reference both come out as null, so callers test once.
    return element ? element->getRef() : nullptr;
}

} // namespace

// ==== the enumeration value

KelPseudoEnumeration::KelPseudoEnumeration(KelMetaObject* enumeration) : fEnumMetaObject(enumeration)
{
    if (enumeration) {
        fValue = firstEnumerator(enumeration);
        fEnumName = enumeration->className();
    }
}

// An element added to an enumeration array keeps the value it was given:
// reading the first enumerator over it would make every stored value the
// same.
KelPseudoEnumeration::KelPseudoEnumeration(const KelData& datum) : fValue(static_cast<int>(datum))
{
    KelEnum value = datum;
    // The datum carries the enumeration's name as its type. Without one the name is nil and there
    // is no meta-object: the number is kept, but its tag reads as kelInvalidEnumValue.
    fEnumName = value.type() ? KelAtom(value.type(), 0) : KelAtom();
    fEnumMetaObject = fEnumName == KEL_NIL_ATOM ? nullptr : KelEnumeration::getEnumerationMO(fEnumName);
}

KelPseudoEnumeration::KelPseudoEnumeration(const KelPseudoEnumeration& other)
    : KelEnumeration(other), fValue(other.fValue), fEnumName(other.fEnumName),
      fEnumMetaObject(other.fEnumMetaObject)
{
}

KelPseudoEnumeration::~KelPseudoEnumeration() = default;

KelPseudoEnumeration& KelPseudoEnumeration::operator=(const KelPseudoEnumeration& other)
{
    // Opened before the first change and alive until the return, so it spans the base assignment
    // as well as the three fields.
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    if (&other != this) {
        KelEnumeration::operator=(other);
        fValue = other.fValue;
        fEnumMetaObject = other.fEnumMetaObject;
        fEnumName = other.fEnumName;
    }
    return *this;
}

void KelPseudoEnumeration::setEqualTo(const KelProbeObject& other)
{
    // An object of any other kind fails the cast and leaves this value unchanged.
    if (const auto* source = dynamic_cast<const KelPseudoEnumeration*>(&other))
        *this = *source;
}

void KelPseudoEnumeration::setEnumValue(int value)
{
    // The value is stored before the probes fire, so they read the new one. It is not checked
    // against the enumerators: an unknown number is kept and has no tag.
    fValue = value;
    markChange();
    fireProbes();
}

KelAtom KelPseudoEnumeration::tagLookup(bool pretty) const
{
    if (!fEnumMetaObject)
        return kelInvalidEnumValue;
    // The first enumerator with the value wins. With A = 1 and B = 1, the value 1 is always shown
    // as A.
    for (KelFieldDescriptor field(fEnumMetaObject, fEnumMetaObject->getFieldBaseIndex()); field.isLegal(); ++field) {
        if (static_cast<int>(field.getValue()) == fValue)
            return pretty ? field.getPrettyName() : field.getName();
    }
    return kelInvalidEnumValue;
}

KelAtom KelPseudoEnumeration::prettyTagOfValue() const
{
    return tagLookup(true);
}

KelAtom KelPseudoEnumeration::tagOfValue() const
{
    return tagLookup(false);
}

// ==== the release of member objects

void kelReleaseMemberObjects(KelRef<KelProbeObject>* elements, int count)
{
    // The references are ended in place and the memory under them is left to the caller, who must
    // not destroy the elements again.
    for (int i = 0; i < count; ++i) {
        KelRef<KelProbeObject>& element = elements[i];
        KelProbeObject* object = element.getRef();
        // A counted object goes with its last count, never by a delete that
        // would leave its other holders pointing at nothing.
        if (auto* counted = dynamic_cast<KelObject*>(object)) {
            // Disconnecting and clearing need the object alive, so both come before the reference
            // is ended, which may take the object with it.
            counted->disconnect(true, true);
            if (auto* pseudo = dynamic_cast<KelPseudoObject*>(counted))
                pseudo->clearOutObjects();
            element.~KelRef<KelProbeObject>();
            continue;
        }
        // The pointer was read out above, so it is still at hand once the reference is gone. An
        // empty element comes this way too, and deleting null does nothing.
        element.~KelRef<KelProbeObject>();
        delete object;
    }
}

// ==== the table

void kelRegisterPseudoObject(const KelAtom& className, KelPseudoObject* object)
{
    // The first object of a class keeps its place and later ones are ignored, so lookups keep
    // giving the same object until its entry is removed.
    if (!kelFindPseudoObject(className))
        table().emplace_back(className, object);
}

KelPseudoObject* kelFindPseudoObject(const KelAtom& className)
{
    for (const auto& [name, object] : table()) {
        if (name == className)
            return object;
    }
    return nullptr;
}

long kelPseudoObjectTableLength()
{
    return static_cast<long>(table().size());
}

void kelTruncatePseudoObjectTable(long length)
{
    // Only the entries go, not the objects. From 5 entries, a length of 3 drops the last two. A
    // length that is negative or not below the current one changes nothing, since resize would
    // otherwise add empty entries.
    if (length >= 0 && length < kelPseudoObjectTableLength())
        table().resize(static_cast<std::size_t>(length));
}

void kelClearPseudoObjectTable()
{
    // The objects themselves live on; they are just no longer found by class name.
    table().clear();
}

// ==== the pseudo object

KelString KelPseudoObject::makeDefaultText(const char* name)
{
    // One counter serves all names: a call with "String" and then one with "Path" give "String 0"
    // and "Path 1". A null name leaves just the space and the number.
    const int n = gDefaultTextCounter++;
    return KelString((std::string(name ? name : "") + " " + std::to_string(n)).c_str());
}

long KelPseudoObject::liveCount()
{
    return gLive;
}

std::vector<KelPseudoObject*>& KelPseudoObject::live()
{
    // Kept for the life of the program like the table, since each destructor still removes its
    // object from it.
    static auto* objects = new std::vector<KelPseudoObject*>;
    return *objects;
}

void KelPseudoObject::beginRecording()
{
    gRecording = true;
}

namespace {

// Each counted object is held while all are cleared, so that none goes
// while another's members still reach it; they go as the holds end, once
// their last outside holder has let go.
void clearOut(const std::vector<KelPseudoObject*>& objects)
{
    std::vector<KelRef<KelPseudoObject>> held;
    for (KelPseudoObject* object : objects) {
        // An object with no count is cleared but not held, because ending the only hold on it
        // would release an object that nobody had handed over to counting.
        if (object->getRefCount() > 0)
            held.emplace_back(object);
    }
    for (KelPseudoObject* object : objects)
        object->clearOutObjects();
}

} // namespace

void KelPseudoObject::endRecording()
{
    gRecording = false;
    // The objects are gathered before any is cleared. Clearing can destroy pseudo objects, and
    // their destructors erase from live(), which would upset a loop still running over it.
    std::vector<KelPseudoObject*> made;
    for (KelPseudoObject* object : live()) {
        if (object->fMadeInSimulation) {
            // Taking the mark off keeps a later simulation's end from choosing this object again
            // if it outlives this one.
            object->fMadeInSimulation = false;
            made.push_back(object);
        }
    }
    clearOut(made);
}

void KelPseudoObject::clearOutAll()
{
    gRecording = false;
    // A copy is passed because live() shrinks as cleared objects are destroyed.
    clearOut(std::vector<KelPseudoObject*>(live()));
}

// Members are not made here: initMembers has to follow, as getNewPseudoObject sees to. Until then
// the object has its real object and its table entry, but no own members.
KelPseudoObject::KelPseudoObject(KelMetaObject* meta)
    : fMemberObjects(new KelPseudoMemberArray), fAttachedObjects(new KelPseudoMemberArray), fClassMetaObject(meta)
{
    if (gLive++ == 0)
        gDefaultTextCounter = 0;
    // A damaged chain that comes round to a class met before has no compiled
    // ancestor.
    std::vector<KelMetaObject*> seen;
    // Climbs from the class itself to its nearest compiled ancestor. If C and B are uncompiled and
    // A is compiled, A is chosen; a compiled class chooses itself. An ancestor without a
    // meta-object ends the climb with none found.
    for (KelMetaObject* step = meta; step && std::find(seen.begin(), seen.end(), step) == seen.end();) {
        if (step->isCompiled()) {
            fCompiledMetaObject = step;
            break;
        }
        seen.push_back(step);
        KelAtom super = step->getSuperClassName();
        step = super == KEL_NIL_ATOM ? nullptr : KelMetaObject::getMetaObject(super, false);
    }
    // Registered before any member exists, so a field whose type leads back to this class finds
    // the entry in the table instead of making objects without end.
    if (meta)
        kelRegisterPseudoObject(meta->className(), this);
    fMadeInSimulation = gRecording;
    live().push_back(this);
    if (fCompiledMetaObject) {
        KelProbeObject* made = fCompiledMetaObject->create(nullptr);
        fRealSimulateObject = dynamic_cast<KelObject*>(made);
        // What is not a KelObject cannot serve fields or functions, so it is deleted at once.
        // Compiled fields then read as null and compiled functions answer false.
        if (made && !fRealSimulateObject)
            delete made;
    }
}

KelPseudoObject::~KelPseudoObject()
{
    --gLive;
    auto& list = live();
    // Out of the live list before the release below, so that clearOutAll or endRecording cannot
    // pick up an object half destroyed.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    disconnect(true, true);
    // While a simulation runs, the members are not disconnected from here. Clearing out follows in
    // both cases and does nothing if it was done earlier.
    if (!KelCoreData::getisSimulating()())
        disconnectObjects();
    clearOutObjects();
}

bool KelPseudoObject::isA(const KelAtom& name)
{
    if (name == KelAtom("KelPseudoObject"))
        return true;
    return KelProbeObject::isA(name);
}

KelObject* KelPseudoObject::getRealSimulateObject()
{
    return fRealSimulateObject;
}

long KelPseudoObject::compiledFieldCount() const
{
    return fCompiledMetaObject ? fCompiledMetaObject->getFieldCount() : 0;
}

long KelPseudoObject::compiledFunctionCount() const
{
    return fCompiledMetaObject ? fCompiledMetaObject->getFunctionCount() : 0;
}

// Goes through inherited and own fields alike. Each own field adds exactly one element to
// fMemberObjects, in field order, because getMemberFromIndex finds it by position. It must run
// once per object, as a second run would append everything again.
void KelPseudoObject::initMembers()
{
    if (!fClassMetaObject)
        return;
    const long compiled = compiledFieldCount();
    for (KelFieldDescriptor field(fClassMetaObject, 0L); field.isLegal(); ++field) {
        const long index = field.getIndex();
        const bool own = index >= compiled;
        KelProbeObject* member = own ? getProbeObject(field)
                                     : (fRealSimulateObject ? fRealSimulateObject->getMemberFromIndex(index) : nullptr);
        const bool made = member != nullptr;
        KelMetaObject* madeFrom = nullptr;
        const KelAtom typeName = field.getFieldTypeName();
        if (!member) {
            // Reached when the field has no ready object. An entry in the table is shared by every
            // field of that type, which is why initFieldMember is called only for an object made
            // just below.
            member = kelFindPseudoObject(typeName);
            if (!member) {
                madeFrom = KelMetaObject::getMetaObject(typeName, true);
                if (!madeFrom) {
                    KelString title, message;
                    title.loadKpjString(10164);
                    message.formatKpjMessage(10165, text(typeName).c_str());
                    KelMessage(nullptr, kelExclamationIcon, kelOkButtons, kelApplicationModal, message, title, 0)
                        .display();
                    // After the message the work goes on with KelObject's meta-object, so one
                    // unknown type does not stop the remaining fields from being made.
                    madeFrom = KelMetaObject::getMetaObject(KelAtom("KelObject"), true);
                }
                member = KelPseudoAdp::getNewPseudoObject(madeFrom);
                initFieldMember(member, field);
            }
        }
        // Defaults go only to own members that getProbeObject made. Members of the real object and
        // pseudo objects keep the values they have.
        if (made && own)
            setupDefaultValue(member, field);
        KelMetaObject* typeMeta = KelMetaObject::getMetaObject(typeName, false);
        if (member && ((typeMeta && typeMeta->isClass()) || field.getIsArray())) {
            KelProbeObject* target = member;
            // For a reference the object behind it is what counts, and that may be null.
            if (member->isIndirect())
                target = static_cast<KelRefBase*>(member)->getRef();
            // Objects the compiled part points to are noted here so that disconnectObjects reaches
            // them, though they have no place among the own members.
            if (target && !own && field.getIsPointer())
                fAttachedObjects->add(KelRef<KelProbeObject>(target));
            // A member made for the field shows itself through its class's
            // connection to itself, as the dialog's own object does.
            const long connection = madeFrom ? madeFrom->getConnectionToClass(madeFrom->className()) : -1;
            if (connection != -1) {
                if (auto* object = dynamic_cast<KelObject*>(member))
                    object->connect(madeFrom->getConnectionName(connection), nullptr);
            }
        }
        // A null member is added as well. Leaving it out would shift every later field to the
        // wrong position.
        if (own)
            fMemberObjects->add(KelRef<KelProbeObject>(member));
    }
}

// Chooses what can hold the field's value: enumerations first, then arrays by their element, then
// a compiled class by name. A null result tells initMembers to look for a pseudo object instead.
KelProbeObject* KelPseudoObject::getProbeObject(KelFieldDescriptor& field)
{
    const bool isArray = field.getIsArray();
    const KelAtom typeName = field.getFieldTypeName();
    KelMetaObject* typeMeta = KelMetaObject::getMetaObject(typeName, false);
    KelAtom elementName = field.getElementTypeName();
    KelMetaObject* elementMeta = KelMetaObject::getMetaObject(elementName, false);
    const bool surrogate = typeMeta && typeMeta->isA(KelAtom("KelArraySurrogate"));
    if ((isArray || surrogate) && elementMeta) {
        // An element class may itself name an element type. One such level is unwrapped, so the
        // tests below see the inner type.
        KelAtom inner = elementMeta->getElementType();
        if (inner != KEL_NIL_ATOM && inner != elementName) {
            elementName = inner;
            elementMeta = KelMetaObject::getMetaObject(elementName, false);
        }
    }
    // Surrogates skip the enumeration shortcuts, since they must come out as a KelArraySurrogate
    // further down.
    if (!surrogate) {
        if (isArray && elementMeta && elementMeta->isEnumeration())
            return new KelPrimitiveArray<KelPseudoEnumeration>;
        if (!isArray && typeMeta && typeMeta->isEnumeration())
            return new KelPseudoEnumeration(typeMeta);
    }
    KelAtom toCreate = typeName;
    if (isArray || (typeMeta && typeMeta->isA(KelAtom("KelObjectDataArray")))) {
        if (!kelIsPrimitiveType(elementName) || surrogate) {
            toCreate = KelAtom(surrogate ? "KelArraySurrogate" : "KelObjectDataArray");
        } else if (elementName == KelAtom("KelSignal")) {
            return new KelPrimitiveArray<KelSignal>;
        } else if (elementName == KelAtom("KelFilePath")) {
            return new KelPrimitiveArray<KelFilePath>;
        } else {
            // The sample exists only to learn which type tag its datum carries. It is deleted
            // before the array with that tag is made.
            KelProbeObject* sample = KelProbeObject::createFromName(elementName, nullptr);
            if (!sample)
                return nullptr;
            KelData value;
            sample->getKelData(value);
            const KelType tag = value.getType();
            delete sample;
            return getPrimitiveArrayProbeObject(field, tag);
        }
    }
    KelMetaObject* meta = KelMetaObject::getMetaObject(toCreate, true);
    // Only compiled classes are created by name here; an uncompiled one gives null and so ends up
    // as a pseudo object.
    if (meta && meta->isCompiled())
        return KelProbeObject::createFromName(toCreate, nullptr);
    return nullptr;
}

KelProbeObject* KelPseudoObject::getPrimitiveArrayProbeObject(KelFieldDescriptor&, KelType type)
{
    // The tag is matched as a plain number, and one that is not listed gives null.
    switch (static_cast<int>(type)) {
    case 1: return new KelPrimitiveArray<KelNum<bool>>;
    case 2: return new KelPrimitiveArray<KelNum<char>>;
    case 3: return new KelPrimitiveArray<KelNum<unsigned char>>;
    case 4: return new KelPrimitiveArray<KelNum<short>>;
    case 5: return new KelPrimitiveArray<KelNum<unsigned short>>;
    case 6: return new KelPrimitiveArray<KelNum<int>>;
    case 7: return new KelPrimitiveArray<KelNum<unsigned int>>;
    case 8: return new KelPrimitiveArray<KelNum<long>>;
    case 9: return new KelPrimitiveArray<KelNum<unsigned long>>;
    case 10: return new KelPrimitiveArray<KelNum<float>>;
    case 11: return new KelPrimitiveArray<KelNum<double>>;
    case 13: return new KelPrimitiveArray<KelAtom>;
    case 23: return new KelPrimitiveArray<KelString>;
    default: return nullptr;
    }
}

namespace {

// "Min Value" of the field's property list, else the listed value.
KelData minimumOr(KelFieldDescriptor& field, const KelData& fallback)
{
    KelTable* properties = field.getPropertyList();
    if (properties && properties->entryExists(KelAtom("Min Value")))
        return properties->get(KelAtom("Min Value"));
    return fallback;
}

template <class T>
KelData number(KelFieldDescriptor& field, T fallback)
{
    KelData minimum = minimumOr(field, KelData(fallback));
    // The cast gives the datum the field's own type whatever type the property was stored with. A
    // minimum of 5 on a short field becomes the short 5; without the property a short starts at
    // SHRT_MIN. fillDefaultArray later chooses its branch by this type.
    return KelData(static_cast<T>(minimum));
}

} // namespace

// One chain of names serves single values and arrays. It only works out a seed value; setDataVal
// then stores it once or spreads it over an array.
void KelPseudoObject::setupDefaultValue(KelProbeObject* member, KelFieldDescriptor& field)
{
    if (!member)
        return;
    const bool isArray = field.getIsArray();
    KelAtom elementName = field.getElementTypeName();
    const KelAtom typeName = field.getFieldTypeName();
    KelMetaObject* typeMeta = KelMetaObject::getMetaObject(typeName, false);
    if (isArray && typeMeta) {
        KelAtom inner = typeMeta->getElementType();
        // The array class's own element type goes before the one the field names, if it has one.
        if (inner != KEL_NIL_ATOM)
            elementName = inner;
    }
    KelMetaObject* elementMeta = KelMetaObject::getMetaObject(elementName, false);
    const std::string element = text(elementName);
    KelData value;
    bool set = true;
    if (elementMeta && elementMeta->isEnumeration()) {
        // The datum holds the enumeration's name beside the number, from which
        // KelPseudoEnumeration's datum constructor finds the meta-object again.
        value = KelData(KelEnum(static_cast<_KelAtomRecord*>(elementMeta->className()), firstEnumerator(elementMeta)));
    } else if (element == "KelNum<bool>") {
        value = KelData(true);
    } else if (element == "KelString") {
        // An array takes the bare word because fillDefaultArray adds the numbers, giving "String0"
        // to "String9". A single field takes a numbered text such as "String 4", and only that
        // moves the shared counter.
        value = KelData(isArray ? KelString("String") : makeDefaultText("String"));
    } else if (element == "KelFilePath") {
        value = KelData(isArray ? KelString("Path") : makeDefaultText("Path"));
    } else if (element == "KelNum<char>") {
        value = number<char>(field, CHAR_MIN);
    } else if (element == "KelNum<unsigned char>") {
        value = number<unsigned char>(field, 0);
    } else if (element == "KelNum<short>") {
        value = number<short>(field, SHRT_MIN);
    } else if (element == "KelNum<unsigned short>") {
        value = number<unsigned short>(field, 0);
    } else if (element == "KelNum<int>") {
        value = number<int>(field, INT_MIN);
    } else if (element == "KelNum<unsigned int>") {
        value = number<unsigned int>(field, 0u);
    } else if (element == "KelNum<long>") {
        // INT_MIN rather than the lowest long, which also fits the cast to int that
        // fillDefaultArray applies to long seeds.
        value = number<long>(field, static_cast<long>(INT_MIN));
    } else if (element == "KelNum<unsigned long>") {
        value = number<unsigned long>(field, 0ul);
    } else if (element == "KelNum<float>") {
        value = number<float>(field, -FLT_MAX);
    } else if (element == "KelNum<double>") {
        value = number<double>(field, -static_cast<double>(FLT_MAX));
    } else if (element == "KelIcon") {
        value = KelData(static_cast<const KelProbeObject*>(new KelIcon(KelAtom("companyIcon"))));
    } else if (element == "KelBitmap") {
        value = KelData(static_cast<const KelProbeObject*>(new KelBitmap(KelAtom("companyBitmap"))));
    } else if (element == "KelAtomString") {
        value = KelData(KelAtom("Atom"));
    } else if (fClassMetaObject && elementName == fClassMetaObject->className()) {
        // A field of the class's own type is given this very object. A new one would need such a
        // field filled in turn.
        value = KelData(static_cast<const KelProbeObject*>(this));
    } else {
        // No simple value fits. Object arrays get two elements of their own, and any other member
        // stays as it was made.
        set = false;
        if (member->isA(KelAtom("KelObjectDataArray")))
            addDefaultElements(member, field, elementName);
    }
    if (set)
        setDataVal(member, value, isArray);
}

void KelPseudoObject::addDefaultElements(KelProbeObject* member, KelFieldDescriptor& field, KelAtom elementClass)
{
    auto* array = dynamic_cast<KelObjectDataArray*>(member);
    if (!array)
        return;
    KelMetaObject* typeMeta = KelMetaObject::getMetaObject(field.getFieldTypeName(), false);
    if (typeMeta && typeMeta->isA(KelAtom("KelObjectDataArray"))) {
        KelAtom declared = field.getArrayElementType();
        if (declared != KEL_NIL_ATOM)
            elementClass = declared;
        if (typeMeta->isA(KelAtom("KelArraySurrogate"))) {
            // The surrogate is handed its real array before the loop below adds elements through
            // it.
            if (auto* surrogate = dynamic_cast<KelArraySurrogate*>(array))
                surrogate->realArray(KelRef<KelBaseArray>(new KelObjectDataArray));
        }
    }
    if (elementClass == KEL_NIL_ATOM)
        return;
    KelMetaObject* elementMeta = KelMetaObject::getMetaObject(elementClass, false);
    // An array of the class itself, or of a class derived from it, would
    // make elements without end.
    if (elementMeta && fClassMetaObject && elementMeta->isA(fClassMetaObject->className()))
        return;
    for (int i = 0; i < 2; ++i) {
        // Making an element can enter its class and its members' classes in the table. Cutting
        // back to the noted length, say from 6 entries to 4, lets the second pass make an element
        // of its own instead of finding the first one, and keeps later fields from sharing either.
        const long noted = kelPseudoObjectTableLength();
        KelProbeObject* element = KelProbeObject::createFromName(elementClass, nullptr);
        // A class that cannot be created by name is tried as a pseudo object. If that fails too,
        // the array is left one element shorter.
        if (!element && elementMeta)
            element = KelPseudoAdp::getNewPseudoObject(elementMeta);
        if (element)
            array->addData(KelData(static_cast<const KelProbeObject*>(element)));
        kelTruncatePseudoObjectTable(noted);
    }
}

void KelPseudoObject::setDataVal(KelProbeObject* member, const KelData& value, bool isArray)
{
    if (!member)
        return;
    // A member can count as an array even when the field is not declared as one. If the cast
    // fails, the value is set as a single one after all.
    if (isArray || member->isA(KelAtom("KelBaseArray"))) {
        if (auto* array = dynamic_cast<KelBaseArray*>(member)) {
            fillDefaultArray(value, *array);
            return;
        }
    }
    member->setKelData(value);
}

// Adds ten elements that count up from the seed where its type allows: an int seed of 5 gives 5 to
// 14. Elements already in the array stay.
void KelPseudoObject::fillDefaultArray(const KelData& seed, KelBaseArray& array)
{
    for (int i = 0; i < 10; ++i) {
        switch (seed.getType()) {
        case kelCharType:
        case kelUCharType:
        case kelShortType:
        case kelUShortType:
        case kelIntType:
        case kelLongType:
            // The smaller types are widened by the sum, so a char seed of 65 is added as the int
            // data 65 to 74.
            array.addData(KelData(static_cast<int>(seed) + i));
            break;
        case kelUIntType:
            array.addData(KelData(static_cast<unsigned int>(seed) + static_cast<unsigned int>(i)));
            break;
        case kelULongType:
            array.addData(KelData(static_cast<unsigned long>(seed) + static_cast<unsigned long>(i)));
            break;
        case kelFloatType:
            // Cast back to float so that the datum keeps the seed's type.
            array.addData(KelData(static_cast<float>(static_cast<float>(seed) + static_cast<float>(i))));
            break;
        case kelDoubleType:
            array.addData(KelData(static_cast<double>(seed) + i));
            break;
        case kelAtomType: {
            KelAtom atom;
            seed.getAtom(atom);
            array.addData(KelData(KelAtom((text(atom) + std::to_string(i)).c_str())));
            break;
        }
        case kelStringType:
            array.addData(KelData(KelString((text(KelString(seed)) + std::to_string(i)).c_str())));
            break;
        default:
            // Types that cannot count up, such as a bool or an object, add the same datum ten
            // times.
            array.addData(seed);
            break;
        }
    }
}

// Finds a return value from the type name alone. There is no field here, so unlike
// setupDefaultValue it looks at no "Min Value".
KelData KelPseudoObject::getDefaultFuncReturn(KelAtom typeName)
{
    if (typeName == KelAtom("KelBaseArray"))
        typeName = KelAtom("KelObjectDataArray");
    // Changes typeName in place, so that a plain type name can meet the KelNum names compared
    // below.
    kelConvertPrimitiveToKelPrimitive(typeName);
    KelMetaObject* meta = KelMetaObject::getMetaObject(typeName, false);
    // Resource classes are kept out of this branch so that they reach the named defaults further
    // down, such as the arrow cursor.
    if (meta && meta->isA(KelAtom("KelObject")) && !meta->isA(KelAtom("KelResource")))
        return KelData(static_cast<const KelProbeObject*>(meta->create(nullptr)));
    const std::string name = text(typeName);
    if (name == "KelNum<bool>" || name == "KelBoolean" || name == "bool")
        return KelData(true);
    if (name == "KelString")
        return KelData(makeDefaultText("String"));
    if (name == "KelFilePath")
        return KelData(makeDefaultText("Path"));
    if (name == "KelNum<char>")
        return KelData(static_cast<char>(CHAR_MIN));
    if (name == "KelNum<unsigned char>")
        return KelData(static_cast<unsigned char>(0));
    if (name == "KelNum<unsigned short>")
        return KelData(static_cast<unsigned short>(0));
    if (name == "KelNum<unsigned int>")
        return KelData(0u);
    if (name == "KelNum<unsigned long>")
        return KelData(0ul);
    if (name == "KelNum<short>")
        return KelData(static_cast<short>(SHRT_MIN));
    if (name == "KelNum<int>")
        return KelData(static_cast<int>(INT_MIN));
    if (name == "KelNum<long>")
        return KelData(static_cast<long>(INT_MIN));
    if (name == "KelNum<float>")
        return KelData(-FLT_MAX);
    if (name == "KelIcon")
        return KelData(static_cast<const KelProbeObject*>(new KelIcon(KelAtom("companyIcon"))));
    if (name == "KelBitmap")
        return KelData(static_cast<const KelProbeObject*>(new KelBitmap(KelAtom("companyBitmap"))));
    if (name == "KelCursor")
        return KelData(static_cast<const KelProbeObject*>(new KelCursor(KEL_ARROW)));
    if (name == "KelFont")
        return KelData(static_cast<const KelProbeObject*>(new KelFont(KelAtom("System Font"))));
    if (name == "KelAtomString")
        return KelData(KelAtom());
    // A type that matched nothing gives an empty datum, and functionInvoke still reports success
    // with it.
    return KelData();
}

// Does nothing here. initMembers calls it with a pseudo object just made for a field, after that
// object's own members are in place.
void KelPseudoObject::initFieldMember(KelProbeObject*, KelFieldDescriptor&) { }

// --- member access

KelProbeObject* KelPseudoObject::getMemberFromIndex(long index)
{
    const long compiled = compiledFieldCount();
    if (index < 0)
        return nullptr;
    // With 5 compiled fields, index 3 goes to the real object, while index 7 is the own member at
    // position 2.
    if (index < compiled)
        return fRealSimulateObject ? fRealSimulateObject->getMemberFromIndex(index) : nullptr;
    if (!fClassMetaObject || index >= fClassMetaObject->getFieldCount())
        return nullptr;
    const long own = index - compiled;
    // Before initMembers, or after clearing out, the array is shorter than the class's field list,
    // so the position is checked against what is really there.
    if (own >= fMemberObjects->length())
        return nullptr;
    return memberAt(*fMemberObjects, own);
}

void KelPseudoObject::setField(long index, const KelData& value)
{
    // An index without a member drops the value silently.
    if (KelProbeObject* member = getMemberFromIndex(index))
        member->setKelData(value);
}

KelProbeObject* KelPseudoObject::getField(long index, KelData& value)
{
    KelProbeObject* member = getMemberFromIndex(index);
    if (!member) {
        // The caller's datum is overwritten with a null object, so that no earlier value is taken
        // for the field's.
        value = KelData(static_cast<const KelProbeObject*>(nullptr));
        return nullptr;
    }
    member->getKelData(value);
    return member;
}

bool KelPseudoObject::functionInvoke(long index, KelParameterList& parameters)
{
    const long compiled = compiledFunctionCount();
    if (index < 0)
        return false;
    if (index < compiled)
        return fRealSimulateObject && fRealSimulateObject->functionInvoke(index, parameters);
    if (!fClassMetaObject || index >= fClassMetaObject->getFunctionCount())
        return false;
    KelFunctionDescriptor function(fClassMetaObject, index);
    // The class's own functions have no compiled code to run, so the call is answered with a
    // default of the return type. The arguments are not looked at.
    parameters.setReturnValue(getDefaultFuncReturn(function.getReturnType().getType()));
    return true;
}

void KelPseudoObject::setEqualTo(const KelProbeObject& other)
{
    // A field of the class's own type is the object itself: copying it
    // assigns this object again, which must not start over.
    if (&other == this || !fClassMetaObject || fAssigning)
        return;
    KelMetaObject* otherMeta = other.kelGetMetaObject();
    // getField is not const, hence the cast. Going through KelObject lets the source be a pseudo
    // object or a real one, as long as its class name is the same.
    auto* source = dynamic_cast<KelObject*>(const_cast<KelProbeObject*>(&other));
    if (!otherMeta || !source || otherMeta->className() != fClassMetaObject->className())
        return;
    struct Guard {
        bool& fFlag;
        // Clears the flag however the copy ends, even by an exception; left set, it would turn
        // every later assignment away.
        ~Guard() { fFlag = false; }
    } guard { fAssigning = true };
    KelProbeCompressor burst(*this, kelScopeDeep, true);
    // Locals end in reverse order: this one, then burst, then the guard. The flag is therefore
    // still set while both compressors finish.
    KelProbeCompressor quiet(*this, kelScopeDeep, false);
    const long count = fClassMetaObject->getFieldCount();
    for (long index = 0; index < count; ++index) {
        KelData ignored;
        KelProbeObject* member = source->getField(index, ignored);
        // The member itself is passed on as an object datum, and the value getField read along
        // with it is not used.
        setField(index, KelData(static_cast<const KelProbeObject*>(member)));
    }
}

// --- release

void KelPseudoObject::disconnectObjects()
{
    if (fDisconnected)
        return;
    // Set before the walk, because members can lead back to this object and would otherwise
    // recurse without end.
    fDisconnected = true;
    for (KelPseudoMemberArray* objects : { static_cast<KelPseudoMemberArray*>(fAttachedObjects),
                                           static_cast<KelPseudoMemberArray*>(fMemberObjects) }) {
        for (long i = 0; i < objects->length(); ++i) {
            auto* object = dynamic_cast<KelObject*>(memberAt(*objects, i));
            if (!object)
                continue;
            object->disconnect(true, true);
            if (auto* pseudo = dynamic_cast<KelPseudoObject*>(object))
                pseudo->disconnectObjects();
        }
    }
}

void KelPseudoObject::clearOutObjects()
{
    if (fCleared)
        return;
    // Set before anything is released: letting members go can come back here through
    // kelReleaseMemberObjects.
    fCleared = true;
    fAttachedObjects->removeAll(false);
    fMemberObjects->removeAll(false);
    // From now on compiled fields read as null and compiled functions answer false.
    fRealSimulateObject = nullptr;
    auto& entries = table();
    for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
        // Compared by object and not by class name, since the entry may belong to another object
        // of the same class. The constructor registers an object once, so the search ends at the
        // first match.
        if (entry->second == this) {
            entries.erase(entry);
            break;
        }
    }
}
