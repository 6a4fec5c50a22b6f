// Drag and drop: the setting with its two table forms and its type probe,
// the sorted item list and its iterator.
#include <ddrop.hpp>

#include <objectregister.hpp>
#include <objnames.hpp>
#include <table.hpp>

#include <new>

namespace {

constexpr unsigned short kTypeMask = 1024;

// The key is made at first use and shared by the store and the read, so both sides work with the
// same entry.
const KelAtom& undoFunctionKey()
{
    static const KelAtom key("Undo Function");
    return key;
}

// typeChanged has two overloads. The declared pointer type picks the one that takes a
// KelProbeObject, which the cast to the callback type could not do clearly by itself.
KelProbeCallback typeCallback()
{
    void (KelDragDropData::*callback)(KelProbeObject*) = &KelDragDropData::typeChanged;
    return static_cast<KelProbeCallback>(callback);
}

// The number a stored entry holds, an enumeration value's or a plain
// number's.
long stateEntry(KelTable& table, const KelAtom& key, long defaultValue)
{
    if (!table.entryExists(key))
        return defaultValue;
    // An enumeration entry is read into a KelEnum to get at its number; an entry of another type
    // is converted to a number directly.
    if (table.getType(key) == kelEnumType) {
        KelEnum value;
        table.get(key, value);
        return value.value();
    }
    return static_cast<long>(table.get(key));
}

// Nil is the default here and in nameEntry alike, so a name with no entry reads back as nil.
void storeName(KelTable& table, const KelAtom& key, const KelAtomString& name)
{
    table.setOrDefault(key, KelData(name.getValue()), KelData(KEL_NIL_ATOM), false);
}

KelAtom nameEntry(KelTable& table, const KelAtom& key)
{
    return KelAtom(table.getOrDefault(key, KelData(KEL_NIL_ATOM)));
}

} // namespace

// --- KelDragDropList

KelDragDropList::KelDragDropList() : KelSeq(sizeof(Data), 8)
{
}

KelDragDropList::~KelDragDropList()
{
    removeAllItems();
}

void* KelDragDropList::operator new(std::size_t size)
{
    return KelSeq::operator new(size);
}

void* KelDragDropList::operator new(std::size_t size, const char* file, int line)
{
    return KelSeq::operator new(size, file, line);
}

// A destroying delete receives the object still whole and the language runs no destructor for it,
// so the destructor is called here before the memory is returned. Null is checked because a delete
// of a null pointer may still arrive here. The cast to void pointer selects the plain form of
// KelSeq's delete.
void KelDragDropList::operator delete(KelDragDropList* p, std::destroying_delete_t)
{
    if (!p)
        return;
    p->~KelDragDropList();
    KelSeq::operator delete(static_cast<void*>(p));
}

void KelDragDropList::operator delete(void* p)
{
    KelSeq::operator delete(p);
}

// Matches the operator new with file and line: the language calls this form when a constructor
// throws after that allocation.
void KelDragDropList::operator delete(void* p, const char* file, int line)
{
    KelSeq::operator delete(p, file, line);
}

// Keeps the list sorted by source position and returns the index used. The search runs from the
// end and stops at the first position not greater, so equal ones stay in the order they were
// added: with 2, 5, 5 a new 5 goes to index 3 and a new 3 to index 1.
long KelDragDropList::addItem(const KelData& value, long sourcePosition, KelObject* first, KelObject* second)
{
    long index = getLength();
    while (index > 0 && getItem(index - 1).fSourcePosition > sourcePosition)
        --index;
    // The new slot reads as zero bytes; the item is made in it.
    expand(index);
    // The item has to be constructed in the slot before its fields are assigned, since the
    // assignments below expect live objects and not zero bytes.
    auto* item = new (get(index)) Data();
    item->fValue = value;
    item->fSourcePosition = sourcePosition;
    item->fFirstSource = first;
    item->fSecondSource = second;
    return index;
}

// Does no range check of its own, so callers must pass an index from 0 to length minus 1.
KelDragDropList::Data& KelDragDropList::getItem(long index)
{
    return *static_cast<Data*>(get(index));
}

void KelDragDropList::removeItem(long index)
{
    if (index < 0 || index >= getLength())
        return;
    // KelSeq is told only the size of an item, so the destructor is run by hand before the slot is
    // dropped. Without it the value and references in the item would never be released.
    getItem(index).~Data();
    del(index);
}

void KelDragDropList::removeAllItems()
{
    // Runs from the back so that no removal shifts an item still to be visited.
    for (long index = getLength() - 1; index >= 0; --index)
        removeItem(index);
}

// Exchanges the source and destination sides of every item: the position, the first object and the
// second.
void KelDragDropList::swap()
{
    for (long index = 0; index < getLength(); ++index) {
        Data& item = getItem(index);
        std::swap(item.fSourcePosition, item.fDestinationPosition);
        // Holds the source object while its field is overwritten; otherwise the last reference to
        // it could go before it reaches the destination field.
        KelRef<KelObject> keep(item.fFirstSource);
        item.fFirstSource = item.fFirstDestination;
        item.fFirstDestination = keep;
        keep = item.fSecondSource;
        item.fSecondSource = item.fSecondDestination;
        item.fSecondDestination = keep;
    }
}

// --- KelDragDropIterator

KelDragDropIterator::KelDragDropIterator(KelDragDropList& list, Direction direction)
    : fList(&list), fDirection(direction)
{
    reset();
}

KelDragDropIterator::~KelDragDropIterator() = default;

// On an empty list the backward start is -1 and the forward start 0, and isDone is true at once
// for both.
void KelDragDropIterator::reset()
{
    fIndex = backwards() ? fList->getLength() - 1 : 0;
}

void KelDragDropIterator::next()
{
    fIndex += backwards() ? -1 : 1;
}

// The length is asked for again on each call, so items removed during the walk are taken into
// account.
bool KelDragDropIterator::isDone()
{
    return backwards() ? fIndex < 0 : fIndex >= fList->getLength();
}

long KelDragDropIterator::countItems()
{
    return fList->getLength();
}

// Valid only while isDone is false, as the index goes to the list unchecked.
KelDragDropList::Data& KelDragDropIterator::getCurrentItem()
{
    return fList->getItem(fIndex);
}

void KelDragDropIterator::removeCurrentItem()
{
    fList->removeItem(fIndex);
    // Removing the last item pulls the index back onto the new last one, or to -1 when the list is
    // empty. Walking backwards, a removal at index 1 of three leaves the index on an item already
    // passed, and next goes on to index 0.
    if (fIndex >= fList->getLength())
        --fIndex;
}

// --- KelDragDropData

KelDragDropData::KelDragDropData() = default;

// The probe's number is not copied: the probe sits on the other object's field, and this object's
// destructor must not try to remove it from its own.
KelDragDropData::KelDragDropData(const KelDragDropData& other)
    : KelPropertyObject(other), fIsDragSourceFuncName(other.fIsDragSourceFuncName),
      fCanDropFuncName(other.fCanDropFuncName), fIsDropDestFuncName(other.fIsDropDestFuncName),
      fDragDropType(other.fDragDropType), fUndoFunctionName(other.fUndoFunctionName)
{
}

KelDragDropData::~KelDragDropData()
{
    // -1 means that no probe was ever added. An existing one was registered with this object as
    // its target, so it is removed before the object goes.
    if (fTypeProbeID != -1)
        fDragDropType.removeProbe(fTypeProbeID);
}

KelDragDropData& KelDragDropData::operator=(const KelDragDropData& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    KelPropertyObject::operator=(other);
    copySettings(other);
    // The type probe, if any, is on this object's own field: it stays.
    return *this;
}

void KelDragDropData::copySettings(const KelDragDropData& other)
{
    fIsDragSourceFuncName = other.fIsDragSourceFuncName;
    fCanDropFuncName = other.fCanDropFuncName;
    fIsDropDestFuncName = other.fIsDropDestFuncName;
    fDragDropType = static_cast<short>(other.fDragDropType);
    // The dialog edits it with the others: it is kept with them.
    fUndoFunctionName = other.fUndoFunctionName;
}

KelString& KelDragDropData::getDataString()
{
    static const KelString texts[4] = { KelString("Allow Drag"), KelString("Allow Drop"), KelString("Allow Both"),
                                        KelString("Allow None") };
    // The type is the index into the texts, so their order must follow its values: 2 gives Allow
    // Both, while -1 or 4 gives an empty string. The returned reference is to fText, which the
    // next call overwrites.
    const short type = fDragDropType;
    fText = (type >= 0 && type < 4) ? texts[type] : KelString("");
    return fText;
}

// Fills the table in one of two forms: for a sheet, this object under a single key; otherwise one
// entry for each name and one for the state. setDragDropProperties reads the matching form back.
void KelDragDropData::getDragDropProperties(KelTable& table, bool sheet)
{
    if (sheet) {
        table.set(kelNameDragDropProperties, KelData(static_cast<const KelProbeObject*>(this)));
        // Added on the first sheet call only; a second probe would make the first number unknown
        // to the destructor.
        if (fTypeProbeID == -1)
            fTypeProbeID = fDragDropType.addProbe(typeCallback(), this, kTypeMask);
        return;
    }
    storeName(table, kelNameIsDragSourceFunction, fIsDragSourceFuncName);
    storeName(table, kelNameCanDropFunction, fCanDropFuncName);
    storeName(table, kelNameIsDropDestinationFunction, fIsDropDestFuncName);
    storeName(table, undoFunctionKey(), fUndoFunctionName);
    const short type = fDragDropType;
    // Allow none is stored as a missing entry, which the read takes as kelAllowNone. Deleting also
    // clears a state left from an earlier store.
    if (type == kelAllowNone)
        table.delIfExists(kelNameKelDragState);
    else
        table.set(kelNameKelDragState, KelData(KelEnum(static_cast<_KelAtomRecord*>(kelNameKelDragState), type)));
}

void KelDragDropData::setDragDropProperties(KelTable& table, bool sheet)
{
    if (sheet) {
        KelData& entry = table.getIfExists(kelNameDragDropProperties);
        // The type is checked before the entry is cast to an object. A missing entry or one of
        // another type leaves the settings as they are.
        if (entry.getType() != kelObjectType && entry.getType() != kelProbeObjectType)
            return;
        auto* other = dynamic_cast<KelDragDropData*>(static_cast<KelProbeObject*>(entry));
        // An object of another class gives null from the cast, and this object's own entry has
        // nothing to copy.
        if (!other || other == this)
            return;
        KelProbeCompressor compress(fDragDropType, kelScopeDeep, false);
        fDragDropType = static_cast<short>(other->fDragDropType);
        fIsDragSourceFuncName = other->fIsDragSourceFuncName;
        fCanDropFuncName = other->fCanDropFuncName;
        fIsDropDestFuncName = other->fIsDropDestFuncName;
        fUndoFunctionName = other->fUndoFunctionName;
        return;
    }
    fIsDragSourceFuncName = nameEntry(table, kelNameIsDragSourceFunction);
    fCanDropFuncName = nameEntry(table, kelNameCanDropFunction);
    fIsDropDestFuncName = nameEntry(table, kelNameIsDropDestinationFunction);
    fUndoFunctionName = nameEntry(table, undoFunctionKey());
    // Assigned after the names, because typeChanged clears three of them when the type becomes
    // kelAllowNone; in the other order, names read later would remain beside that type.
    fDragDropType = static_cast<short>(stateEntry(table, kelNameKelDragState, kelAllowNone));
}

// The form that the probe calls; its argument is not needed, as the type is read from the object's
// own field.
void KelDragDropData::typeChanged(KelProbeObject*)
{
    typeChanged();
}

// Clears the source, can-drop and destination names once nothing is allowed. The undo function's
// name is kept, and other types leave all names alone.
void KelDragDropData::typeChanged()
{
    if (static_cast<short>(fDragDropType) != kelAllowNone)
        return;
    fIsDragSourceFuncName = KEL_NIL_ATOM;
    fCanDropFuncName = KEL_NIL_ATOM;
    fIsDropDestFuncName = KEL_NIL_ATOM;
}

// ==== class glue: the settings; the enumeration of what a view allows

KEL_BND()

KEL_IMPLEMENT_ENUM_T(KelDragState, "KelDragState", KEL_OBJECT)

KEL_FNOFT_H(KelDragDropData)
KEL_FNOFT_T(KelDragDropData)
KEL_FNOFT_ET(KelDragDropData)
KEL_FNOPT_H(KelDragDropData, KelPropertyObject, 0)
KEL_FNOPT_T(KelDragDropData)
KEL_FIOFT_H(KelDragDropData)
KEL_FIOFT_V(KelDragDropData, KelAtomString, 0)
KEL_FIOFT_V(KelDragDropData, KelAtomString, 1)
KEL_FIOFT_V(KelDragDropData, KelAtomString, 2)
KEL_FIOFT_V(KelDragDropData, KelNum<short>, 3)
KEL_FIOFT_V(KelDragDropData, KelAtomString, 4)
KEL_FIOFT_T(KelDragDropData)
KEL_FIOFT_E(KelDragDropData, fIsDragSourceFuncName)
KEL_FIOFT_E(KelDragDropData, fCanDropFuncName)
KEL_FIOFT_E(KelDragDropData, fIsDropDestFuncName)
KEL_FIOFT_E(KelDragDropData, fDragDropType)
KEL_FIOFT_E(KelDragDropData, fUndoFunctionName)
KEL_FIOFT_ET(KelDragDropData)
KEL_FIOPT_H(KelDragDropData, KelPropertyObject, 5)
KEL_FIOPT_E(KelDragDropData, 0, 0)
KEL_FIOPT_E(KelDragDropData, 1, 0)
KEL_FIOPT_E(KelDragDropData, 2, 0)
KEL_FIOPT_E(KelDragDropData, 3, 0)
KEL_FIOPT_E(KelDragDropData, 4, 0)
KEL_FIOPT_T(KelDragDropData)

KEL_CTC(KelDragDropData, 0, KEL_OBJECT)
KEL_CREATE(KelDragDropData)
KEL_GET_MO(KelDragDropData)
