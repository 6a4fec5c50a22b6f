// The field element: binding to the holder of the field, reading, writing,
// firing and probing it, the matching rules of fields, and its class glue.
#include <fieldel.hpp>

#include <array.hpp>
#include <client.hpp>
#include <fieldchanges.hpp>
#include <fielddesc.hpp>
#include <kelclass.hpp>
#include <kelenum.hpp>
#include <kelvaluenames.hpp>
#include <metaobj.hpp>
#include <objectregister.hpp>
#include <objnames.hpp>
#include <table.hpp>

#include <array>
#include <cstdint>
#include <cstring>
#include <typeinfo>

namespace {

// Built on first use, so it does not depend on the order in which units initialise their statics.
// getProperties and setProperties share this one key, which keeps the written and the read entry
// the same.
const KelAtom& isPointerKey()
{
    static const KelAtom key("Is Pointer");
    return key;
}

// A nil atom may have no text, so the pointer is tested before strstr sees it. The search is
// case-sensitive and finds the part anywhere: "KelPrimitiveArray" does not contain "KelArray", so
// the two tests in match() stay apart.
bool textContains(const KelAtom& atom, const char* part)
{
    const char* text = atom.str();
    return text && std::strstr(text, part);
}

using KelNSObjectRef = KelNS<KelRef<KelObject>>;

// One remembered field: valid while the count of member-table changes is
// the one read before the class was asked.
struct RememberedField {
    // Null in a fresh slot, so the first lookup with a real class misses and sets the slot up.
    KelMetaObject* meta { nullptr };
    long index { -1 };
    unsigned long changes { 0 };
    // The type name may be known while the rest is not: kelFieldTypeName fills just the name,
    // kelDescribeField fills both and sets both flags.
    bool hasType { false };
    bool described { false };
    KelAtom typeName;
    KelFieldDescription description;
};

// Only a compiled class's own description keeps its answers: a subclass
// (a design-time description, a stand-in) may answer otherwise later
// without a setter's count, so nothing it answers is remembered.
bool remembersAnswers(KelMetaObject* meta)
{
    // Compares the exact dynamic type, so a subclass gives false. The pointer must not be null,
    // since typeid of a dereferenced null throws; both callers test it first.
    return typeid(*meta) == typeid(KelRTMetaObject);
}

// Returns false for an index the class does not have, before anything in `out` is written. A type
// name the caller already has is passed in to save asking the class again.
bool describe(KelMetaObject* meta, long index, const KelAtom* knownType, KelFieldDescription& out)
{
    KelFieldDescriptor descriptor(meta, index);
    if (!descriptor.isLegal())
        return false;
    out.fTypeName = knownType ? *knownType : meta->getFieldTypeName(index);
    out.fDeclarator = meta->getDefiningClassFromFieldIndex(index);
    out.fName = meta->getFieldName(index);
    out.fIsPointer = descriptor.getIsPointer();
    return true;
}

// A few classes' fields at a time, per thread, so that no lock is taken.
RememberedField& rememberedField(KelMetaObject* meta, long index)
{
    constexpr std::size_t kSlots = 32;
    thread_local std::array<RememberedField, kSlots> slots;
    const auto address = static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(meta));
    // Dropping four low bits removes the part of the address that alignment tends to make equal,
    // and the step of 7 spreads neighbouring fields. For address 0x1000, index 3 gives (256 + 21)
    // % 32 = 21 and index 4 gives 28. Two fields that share a slot just push each other out, which
    // costs a new lookup and never gives a wrong answer, because class and index are compared
    // below.
    RememberedField& slot = slots[((address >> 4) + static_cast<std::size_t>(index) * 7) % kSlots];
    // Read before the class is asked: if a table changes while the answer is fetched, the slot
    // keeps the older count and the next lookup starts afresh.
    const unsigned long changes = kelMemberTablesChangeCount();
    if (slot.meta != meta || slot.index != index || slot.changes != changes) {
        slot.meta = meta;
        slot.index = index;
        slot.changes = changes;
        // Clearing the flags is enough; the old name and description stay in the slot but are not
        // read until they are filled again.
        slot.hasType = false;
        slot.described = false;
    }
    return slot;
}

// A null pointer given to %s is undefined behaviour, so getInfoString passes its texts through
// here.
const char* textOr(const char* text)
{
    return text ? text : "";
}

// The table pointer at the start of every observable object, which names
// its class.
const void* tableOf(const KelProbeObject* object)
{
    // Reads the first word of the object, which must therefore be alive. The value is just
    // compared, never followed.
    return *reinterpret_cast<const void* const*>(object);
}

} // namespace

// Fills `out` with a copy, so the caller holds nothing that points into a slot which another field
// may take over. When it returns false, `out` is unchanged.
bool kelDescribeField(KelMetaObject* meta, long index, KelFieldDescription& out)
{
    if (!meta || index < 0)
        return false;
    if (!remembersAnswers(meta))
        return describe(meta, index, nullptr, out);
    RememberedField& slot = rememberedField(meta, index);
    if (!slot.described) {
        // A failure leaves the slot unmarked, so the class is asked again next time.
        if (!describe(meta, index, slot.hasType ? &slot.typeName : nullptr, slot.description))
            return false;
        // The description brings the type name with it, so a later kelFieldTypeName is answered
        // from the same slot.
        slot.typeName = slot.description.fTypeName;
        slot.hasType = true;
        slot.described = true;
    }
    out = slot.description;
    return true;
}

// Unlike kelDescribeField this does not test the index, so callers pass one they have found; the
// binding code here calls it with indices of zero or more.
KelAtom kelFieldTypeName(KelMetaObject* meta, long index)
{
    if (!meta)
        return KEL_NIL_ATOM;
    if (!remembersAnswers(meta))
        return meta->getFieldTypeName(index);
    RememberedField& slot = rememberedField(meta, index);
    if (!slot.hasType) {
        slot.typeName = meta->getFieldTypeName(index);
        slot.hasType = true;
    }
    return slot.typeName;
}

KelFieldElement::KelFieldElement() : KelTypeElement(KelProbedObjectPath::kelFieldPath)
{
}

// The cast remembered for holderObject is not copied; setParentObject records it afresh when the
// copy is bound.
KelFieldElement::KelFieldElement(const KelFieldElement& other)
    : KelTypeElement(other), fIsPointer(other.fIsPointer), fFieldIndex(other.fFieldIndex)
{
}

KelFieldElement::~KelFieldElement() = default;

KelFieldElement& KelFieldElement::operator=(const KelFieldElement& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelTypeElement::operator=(other);
    fIsPointer = other.fIsPointer;
    fFieldIndex = other.fFieldIndex;
    return *this;
}

bool KelFieldElement::getIsPointer()
{
    return fIsPointer;
}

KelElementType KelFieldElement::getElementType()
{
    return kelFieldElementType;
}

bool KelFieldElement::isField()
{
    return true;
}

bool KelFieldElement::canBeProbed()
{
    return true;
}

// A negative index means that the element stands for the holder itself and not for one of its
// fields. Reading, writing, firing and probing all branch on this same test.
bool KelFieldElement::getIsParentObject()
{
    return fFieldIndex < 0;
}

KelString KelFieldElement::getInfoString()
{
    KelString text;
    // A field fTitle of type KelString in KelView reads "KelString KelView::fTitle;", and as a
    // pointer "KelString KelView::*fTitle;".
    text.format("%s %s::%s%s;", textOr(fTypeName.getAtom().str()), textOr(fDeclarator.getAtom().str()),
                fIsPointer ? "*" : "", textOr(fName.getAtom().str()));
    return text;
}

// --- stored form

KelTable* KelFieldElement::getProperties()
{
    KelTable* table = KelTypeElement::getProperties();
    // The default false has to agree with the one setProperties falls back on, or a flag left out
    // of the table would come back changed.
    table->setOrDefault(isPointerKey(), KelData(static_cast<bool>(fIsPointer)), KelData(false), false);
    return table;
}

void KelFieldElement::setProperties(KelTable& table, KelFunctionDescriptor* descriptor)
{
    KelTypeElement::setProperties(table, descriptor);
    fIsPointer = static_cast<bool>(table.getOrDefault(isPointerKey(), KelData(false)));
}

// --- binding

void KelFieldElement::setParentObject(KelProbeObject* object, KelMapElement* mapper)
{
    // Reads and writes prefer fValueObject to the holder, so one left from the previous binding
    // would hide the new one.
    deleteValueObject();
    // Stays -1 unless a lookup below finds the name; the second attempt and the choice of
    // fMemberType both depend on that.
    fFieldIndex = -1;
    KelProbeObject* working = kelFollowReference(object);
    const KelAtom name = fName.getAtom();
    // The last object cast on the way, and what it was cast from.
    KelProbeObject* castFrom = nullptr;
    KelObject* cast = nullptr;
    if (working) {
        // Without a path the name is looked up straight in the given object. If it is not found
        // there, or there is a path, the code below takes over.
        if (name != KEL_NIL_ATOM && fObjectPath.getLength() == 0) {
            if (KelObject* holder = asObject(working))
                fFieldIndex = holder->getIndexFromFieldName(name);
        }
        if (fFieldIndex < 0) {
            // If this cast fails, a path with links cannot be walked and the element ends up
            // unbound, whereas an empty path leaves the object itself as the holder.
            KelObject* start = asObject(working);
            castFrom = working;
            cast = start;
            if (start && fObjectPath.getLength() == 1 && !start->isIndirect()) {
                // A path of one link ends where it starts and passes no
                // reference to watch: only the probes of an earlier path go.
                fObjectPath.prepareProbeList();
            } else if (start) {
                working = fObjectPath.resolveFieldParent(*start, 0);
            }
            else if (fObjectPath.getLength() > 0)
                working = nullptr;
            // The path runs through a member with one value per client, so there is no single
            // holder: the holders go into a list and fParentObject ends up null.
            if (fObjectPath.hasNSMember()) {
                // One holder for each listed client that has a value there.
                initParentObjList();
                // The list of clients is walked under its lock; if the lock is not obtained, no
                // holder is added.
                KelClientListLock clients;
                if (clients.isLocked()) {
                    for (long i = 0; i < KelClient::listedCount(); ++i)
                        addClientHolder(KelClient::listedAt(i));
                }
                // With no single holder, reading falls through to currentClientHolder and probing
                // to the list.
                working = nullptr;
                fObjectPath.resetNSMember();
            } else if (working && working->kelGetMetaObject() && name != KEL_NIL_ATOM) {
                working = kelFollowReference(working);
                // A path of one link ends where it starts: that object is cast already.
                KelObject* holder = start && working == start ? start : asObject(working);
                castFrom = working;
                cast = holder;
                // When the holder has no field of that name the index stays negative, and the
                // element then stands for the object at the end of the path.
                fFieldIndex = holder ? holder->getIndexFromFieldName(name) : -1;
            }
        }
        working = kelFollowReference(working);
        if (working) {
            KelMetaObject* meta = working->kelGetMetaObject();
            // The member type is the holder's class when the element stands for the whole object,
            // and the field's declared type otherwise.
            if (fFieldIndex < 0)
                fMemberType = working->getClassName();
            else if (meta)
                fMemberType = kelFieldTypeName(meta, fFieldIndex);
        }
    }
    // No stale holder: neither an unbinding nor a path that leads nowhere
    // keeps the previous one.
    if (!working)
        fParentObject = nullptr;
    KelTypeElement::setParentObject(working, mapper);
    // Recorded after the base call, because fParentObject has its final value only then.
    fCastHolder = fParentObject;
    fCastHolderTable = fParentObject ? tableOf(fParentObject) : nullptr;
    // The cast made on the way is reused only if it was made from exactly the object that became
    // the holder; otherwise the holder is cast here.
    fCastHolderObject = fParentObject && fParentObject == castFrom ? cast : asObject(fParentObject);
}

// Spares reads and writes a cast each time. Address and class table must both agree, since another
// object may have been built at the same address; any other holder is cast anew. The holder must
// be alive, as its table pointer is read.
KelObject* KelFieldElement::holderObject(KelProbeObject* holder) const
{
    if (holder && holder == fCastHolder && tableOf(holder) == fCastHolderTable)
        return fCastHolderObject;
    return asObject(holder);
}

void KelFieldElement::addClientHolder(KelClient* client)
{
    // Just per-client references to a KelObject are followed. A client without a value, or whose
    // value is no KelObject, adds no holder.
    auto* perClient = dynamic_cast<KelNSObjectRef*>(fObjectPath.getNSPathObject());
    if (!perClient || !perClient->valueExists(client))
        return;
    auto* value = asObject(perClient->getValue(client));
    if (!value)
        return;
    // The walk goes on from the client's value at the index the path noted, not from the first
    // link.
    KelProbeObject* holder = kelFollowReference(fObjectPath.resolveFieldParent(*value, fObjectPath.getNSPathIndex()));
    if (!holder)
        return;
    KelObject* object = asObject(holder);
    // The first holder that has the field settles the index, and the later ones share it. While it
    // is still negative, the next client's holder is asked.
    if (object && fFieldIndex < 0) {
        fFieldIndex = object->getIndexFromFieldName(fName.getAtom());
        if (KelMetaObject* meta = object->kelGetMetaObject(); meta && fFieldIndex >= 0)
            fMemberType = kelFieldTypeName(meta, fFieldIndex);
    }
    addToParentObjList(holder);
}

KelObject* KelFieldElement::currentClientHolder()
{
    // The list tells a per-client binding from an element that is simply unbound: both have a null
    // fParentObject.
    if (!fParentObjList)
        return nullptr;
    KelProbeObject* perClient = fObjectPath.getNSPathObject();
    auto* value = asObject(kelFollowReference(perClient));
    if (!value)
        return nullptr;
    // The links after the per-client member, resolved without probes.
    KelObjectPath links(fObjectPath);
    return asObject(kelFollowReference(links.resolveFieldParent(*value, fObjectPath.getNSPathIndex())));
}

// Gives the holder itself when the element stands for it, else the object found in the field; null
// when there is no holder or it cannot be cast.
KelProbeObject* KelFieldElement::getRealObject()
{
    KelProbeObject* holder = fParentObject;
    if (!holder)
        holder = currentClientHolder();
    if (!holder || fFieldIndex < 0)
        return holder;
    KelObject* object = asObject(holder);
    return object ? object->getMemberFromIndex(fFieldIndex) : nullptr;
}

// --- reading, writing and firing

void KelFieldElement::getMemberData(KelData& data, KelProbeObject*& source)
{
    // The mapper hands this object on together with the data, and a function element on the other
    // side may pass it as the argument.
    source = getRealObject();
    getMemberValue(data);
}

void KelFieldElement::getMemberValue(KelData& data)
{
    // The order is the value object, then the bound holder, then the current client's holder. With
    // none of them, `data` is left as the caller passed it.
    if (fValueObject) {
        fValueObject->getKelData(data);
        return;
    }
    KelProbeObject* holder = fParentObject;
    if (!holder)
        holder = currentClientHolder();
    if (!holder)
        return;
    if (fFieldIndex < 0) {
        holder->getKelData(data);
        return;
    }
    if (KelObject* object = holderObject(holder))
        object->getField(fFieldIndex, data);
}

void KelFieldElement::setMemberData(const KelData& data, KelProbeObject*)
{
    if (fValueObject) {
        fValueObject->setKelData(data);
        return;
    }
    // Writing does not turn to the current client's holder as reading does: a per-client binding
    // without a value object is not written.
    if (!fParentObject)
        return;
    if (fFieldIndex < 0) {
        fParentObject->setKelData(data);
        return;
    }
    if (KelObject* object = holderObject(fParentObject))
        object->setField(fFieldIndex, data);
}

void KelFieldElement::fireMemberProbe()
{
    if (!fParentObject)
        return;
    if (fFieldIndex < 0) {
        fParentObject->fireProbes();
        return;
    }
    if (KelObject* object = holderObject(fParentObject))
        object->fireFieldProbe(fFieldIndex);
}

// --- probes

long KelFieldElement::addHolderProbe(KelProbeObject* holder, KelProbeCallback callback, KelProbeObject* listener,
                                     unsigned short mask)
{
    // A probe on the whole object and a probe on one field are put and taken off by different
    // calls, so a probe has to go before the sign of fFieldIndex can change.
    if (fFieldIndex < 0)
        return holder->addProbe(callback, listener, mask);
    KelObject* object = asObject(holder);
    return object ? object->addFieldProbe(fFieldIndex, callback, listener, mask) : -1;
}

void KelFieldElement::removeHolderProbe(KelProbeObject* holder, long probeId)
{
    if (fFieldIndex < 0) {
        holder->removeProbe(probeId);
        return;
    }
    if (KelObject* object = asObject(holder))
        object->removeFieldProbe(fFieldIndex, probeId);
}

long KelFieldElement::addMemberProbe(KelProbeCallback callback, KelProbeObject* listener, unsigned short mask)
{
    if (fValueObject)
        return fValueObject->addProbe(callback, listener, mask);
    if (fParentObject)
        return addHolderProbe(fParentObject, callback, listener, mask);
    // Each holder's probe id is kept in its list entry, since one return value cannot carry them
    // all. The -1 returned is what later tells removeMemberProbe to walk the list.
    if (fParentObjList) {
        for (KelPathStruct& entry : *fParentObjList)
            entry.fProbeID = addHolderProbe(entry.fRefObject, callback, listener, mask);
    }
    return -1;
}

void KelFieldElement::removeMemberProbe(long probeId)
{
    KelTypeElement::removeMemberProbe(probeId);
    if (probeId == -1) {
        if (!fParentObjList)
            return;
        for (KelPathStruct& entry : *fParentObjList) {
            // An entry may hold -1 because its holder refused the probe. Resetting the id
            // afterwards keeps a second removal from taking the probe off twice.
            if (entry.fProbeID != -1)
                removeHolderProbe(entry.fRefObject, entry.fProbeID);
            entry.fProbeID = -1;
        }
        return;
    }
    // Looks in the same order as addMemberProbe, value object before holder, so the id goes back
    // to the object that gave it.
    if (fValueObject) {
        fValueObject->removeProbe(probeId);
        return;
    }
    if (fParentObject)
        removeHolderProbe(fParentObject, probeId);
}

// --- matching

bool KelFieldElement::matchEnumeration(const KelAtom& a, const KelAtom& b)
{
    // Copies, because the conversion rewrites the atom in place and the parameters are const.
    KelAtom first = a;
    KelAtom second = b;
    kelConvertPrimitiveToKelPrimitive(first);
    kelConvertPrimitiveToKelPrimitive(second);
    KelMetaObject* one = KelEnumeration::getEnumerationMO(first);
    KelMetaObject* other = KelEnumeration::getEnumerationMO(second);
    // Two names match when both lead to an enumeration and the enumerations bear the same class
    // name; if either is no enumeration the answer is false.
    return one && other && one->className() == other->className();
}

bool KelFieldElement::isArray()
{
    static const KelAtom baseArray("KelBaseArray");
    KelMetaObject* meta = KelMetaObject::getMetaObject(fTypeName.getAtom(), true);
    return meta && meta->isA(baseArray);
}

KelAtom KelFieldElement::getArrayElementType()
{
    if (!isArray())
        return KEL_NIL_ATOM;
    // Without a declaring class to ask, the elements are taken to be plain KelObjects.
    if (fDeclarator.getAtom() == KEL_NIL_ATOM)
        return kelNameKelObject;
    KelMetaObject* declaring = KelMetaObject::getMetaObject(fDeclarator.getAtom(), true);
    if (!declaring)
        return KEL_NIL_ATOM;
    // The declaring class is asked because the element type belongs to the field's declaration;
    // the field's own type names just the array class.
    return declaring->getFieldElementTypeName(declaring->getFieldIndex(fName.getAtom()));
}

bool KelFieldElement::match(KelAtom& type)
{
    static const KelAtom objectArray("KelObjectDataArray");
    static const KelAtom baseArray("KelBaseArray");
    const KelAtom own = fTypeName.getAtom();
    // An array field of a general type takes a more specific array if the elements agree: a
    // "KelObjectDataArray" field offered a type with "KelArray" in its name is judged by element
    // type alone, and the answer here is final.
    if ((own == objectArray && textContains(type, "KelArray"))
        || (own == baseArray && textContains(type, "KelPrimitiveArray"))) {
        KelMetaObject* offered = KelMetaObject::getMetaObject(type, true);
        if (!offered)
            return false;
        KelAtom offeredElement = offered->getElementType();
        KelAtom ownElement = getArrayElementType();
        if (matchEnumeration(offeredElement, ownElement))
            return true;
        // Both sides are converted, so that a primitive type and its Kel counterpart compare as
        // equal.
        kelConvertPrimitiveToKelPrimitive(offeredElement);
        kelConvertPrimitiveToKelPrimitive(ownElement);
        return offeredElement == ownElement;
    }
    if (matchEnumeration(type, own) || KelTypeElement::match(type))
        return true;
    if (!fIsPointer)
        return false;
    // A pointer field takes an object of a subclass.
    KelMetaObject* offered = KelMetaObject::getMetaObject(type, true);
    // The offered class must derive from the field's type, not the reverse: a pointer to a base
    // class takes a derived object.
    return offered && offered->isA(getType());
}

// ==== class glue: the pointer flag

KEL_FNOFT_H(KelFieldElement)
KEL_FNOFT_T(KelFieldElement)
KEL_FNOFT_ET(KelFieldElement)
KEL_FNOPT_H(KelFieldElement, KelTypeElement, 0)
KEL_FNOPT_T(KelFieldElement)
KEL_FIOFT_H(KelFieldElement)
KEL_FIOFT_V(KelFieldElement, KelNum<bool>, 0)
KEL_FIOFT_T(KelFieldElement)
KEL_FIOFT_E(KelFieldElement, fIsPointer)
KEL_FIOFT_ET(KelFieldElement)
KEL_FIOPT_H(KelFieldElement, KelTypeElement, 1)
KEL_FIOPT_E(KelFieldElement, 0, 0)
KEL_FIOPT_T(KelFieldElement)

KEL_CTC(KelFieldElement, 0, KEL_OBJECT)
KEL_CREATE(KelFieldElement)
KEL_GET_MO(KelFieldElement)
