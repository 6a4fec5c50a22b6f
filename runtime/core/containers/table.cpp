// KelTable: element storage, lookup by key (linear from the pebble, or binary
// search when sorted), sorted insertion, the whole-table operations and the
// recursive traversals, and the table iterator. Elements are built in place in
// the sequence's raw buffer and released through their values' deep hooks.
#include "table.hpp"

#include "enumvalue.hpp"
#include "values/keldataaccess.hpp"
#include "keldebug.hpp"

#include <platform/crt.hpp>
#include <platform/user.hpp>

#include <cstdlib>
#include <cstring>

namespace {

// Swaps the pointer in d for a new table made by the copy constructor, which deep-copies the
// values. A null table value is left as it is.
void deepDuplicateTable(KelData& d)
{
    if (auto* table = static_cast<KelTable*>(d.getPtr()))
        KelDataAccess::setPointer(d, new KelTable(*table));
}

// Deleting runs the table's destructor, which deep-deletes the values in it. The pointer word is
// then cleared, so a second run finds null and deleting null does nothing.
void deepDeleteTable(KelData& d)
{
    delete static_cast<KelTable*>(d.getPtr());
    KelDataAccess::word0(d) = 0;
}

// Tables own the deep hooks of their value type.
[[maybe_unused]] const bool gTableHooksInstalled = [] {
    // The row is held by reference, so the assignments change the shared type entry and not a
    // copy. This runs during static initialisation; a table deep-copied or deep-deleted before
    // then would not go through these hooks.
    KelDataTypeInfo& row = KelDataTypeInfo::typeInfoFromType(kelTableType);
    row.fDeepDuplicate = deepDuplicateTable;
    row.fDeepDelete = deepDeleteTable;
    return true;
}();

// The const is cast away because compareAtomNumber takes plain pointers; it reads the keys and
// changes nothing.
int qsortByNumber(const void* a, const void* b)
{
    return KelTableElement::compareAtomNumber(static_cast<KelTableElement*>(const_cast<void*>(a)),
                                              static_cast<KelTableElement*>(const_cast<void*>(b)));
}

int qsortByName(const void* a, const void* b)
{
    return KelTableElement::compareAtomString(static_cast<KelTableElement*>(const_cast<void*>(a)),
                                              static_cast<KelTableElement*>(const_cast<void*>(b)));
}

// Typed form of the qsort comparison. Binary search and sorted insertion use this one while sortBy
// hands qsort the other, so both must give the same order or lookups would miss elements that are
// present.
int compareByNumber(const KelTableElement* a, const KelTableElement* b)
{
    return qsortByNumber(a, b);
}

int compareByName(const KelTableElement* a, const KelTableElement* b)
{
    return qsortByName(a, b);
}

// The values answered for what is not in a table, one per thread. They are
// reset on each miss, since callers receive them by reference.
KelData& missingValue()
{
    // Two misses on one thread answer the same object, so a reference from an earlier miss reads
    // void again after the next one, and anything written through it is lost.
    thread_local KelData value;
    value = KelData();
    return value;
}

// Null containers are left out, so a caller that gets true may use the pointer without a further
// test.
bool isContainer(const KelData& value)
{
    return (value.getType() == kelSeqType || value.getType() == kelTableType) && !value.isNull();
}

// Compares length and then the values pair by pair. The selected index is not part of the answer;
// deepIntersect treats a differing selection separately.
bool sameTypedSeqs(KelTypedSeq* a, KelTypedSeq* b)
{
    if (a->getLength() != b->getLength())
        return false;
    for (long i = 0; i < a->getLength(); ++i) {
        if (a->get(i) != b->get(i))
            return false;
    }
    return true;
}

} // namespace

// Records, per thread, the comparison last chosen by a sorted lookup, a sorted insertion or a
// sort. The code here calls through a local copy or passes the function directly, so work on
// another table cannot change the order in the middle of a search.
thread_local KelTable::Compare KelTable::compare = compareByName;

// --- elements ------------------------------------------------------------------

KelTableElement& KelTableElement::operator=(const KelTableElement& other)
{
    // The value is assigned and not deep-copied, unlike in the table's own copy operations.
    fAtom = other.fAtom;
    fData = other.fData;
    return *this;
}

// Answers by comparing and not by subtracting: the numbers are unsigned and pointer-sized, so 1 -
// 3 would wrap round to a huge value instead of giving a negative result.
int KelTableElement::compareAtomNumber(KelTableElement* a, KelTableElement* b)
{
    std::uintptr_t x = kelAtomNumber(a->fAtom);
    std::uintptr_t y = kelAtomNumber(b->fAtom);
    return x < y ? -1 : x > y ? 1 : 0;
}

// Letter case is ignored, so "Width" and "width" compare equal and count as one key in a table
// sorted by name.
int KelTableElement::compareAtomString(KelTableElement* a, KelTableElement* b)
{
    return _stricmp(a->fAtom.str(), b->fAtom.str());
}

// --- construction ------------------------------------------------------------------

KelTable::KelTable(long initialCount, bool sorted, bool sortedByAtomNumber)
    : KelSeq(sizeof(KelTableElement), initialCount)
    , fSortFlags(static_cast<std::uint16_t>((sorted ? kSorted : 0) | (sortedByAtomNumber ? kByAtomNumber : 0)))
{
}

// Serves newWithBuffer: the elements lie in the buffer passed in, which must have room for
// initialCount of them.
KelTable::KelTable(long initialCount, bool sorted, bool sortedByAtomNumber, unsigned char* buffer)
    : KelSeq(sizeof(KelTableElement), initialCount, buffer)
    , fSortFlags(static_cast<std::uint16_t>((sorted ? kSorted : 0) | (sortedByAtomNumber ? kByAtomNumber : 0)))
{
}

// Puts header and elements into one block: the table object sits at the start and the elements
// begin kHeaderBlockSize bytes later. A capacity of 4 therefore asks for kHeaderBlockSize plus
// four elements.
KelTable* KelTable::newWithBuffer(long initialCount, bool sorted, bool sortedByAtomNumber)
{
    // Worked out once, because the block size and the count given to the constructor must agree.
    const long capacity = initialCapacity(initialCount);
    // Zeroed, as the sequence's own blocks are.
    void* block = KelSeq::operator new(kHeaderBlockSize + static_cast<std::size_t>(capacity) * sizeof(KelTableElement));
    // The leading :: is needed: the class declares its own operator new forms, which hide the
    // global placement form.
    return ::new (block) KelTable(capacity, sorted, sortedByAtomNumber, static_cast<unsigned char*>(block) + kHeaderBlockSize);
}

KelTable::KelTable(const KelTable& other)
    : KelSeq(other)
    , fSortFlags(other.fSortFlags)
{
    // The byte copy aliases the source's values; each becomes a deep copy.
    for (long i = 0; i < KelSeq::getLength(); ++i) {
        KelTableElement* e = element(i);
        // After the byte copy this value still names the source's object. It is made null first,
        // or the assignment below would release something that belongs to the source.
        e->fData.makeNull();
        e->fData = other.element(i)->fData.deepCopy();
    }
}

KelTable& KelTable::operator=(const KelTable& other)
{
    if (&other == this)
        return *this;
    // Releases the old values before anything is copied. Self-assignment has to return above,
    // since it would have nothing left to copy after this.
    setLength(0);
    // The elements are copied in their present order, so the source's sort flags hold for the copy
    // without sorting again.
    fSortFlags = other.fSortFlags;
    fPebble = 0;
    // Builds empty elements up to the new length, so that the loop assigns to constructed objects
    // and not to raw bytes.
    setLength(other.getLength());
    for (long i = 0; i < other.getLength(); ++i) {
        KelTableElement* e = element(i);
        e->fAtom = other.element(i)->fAtom;
        e->fData = other.element(i)->fData.deepCopy();
    }
    return *this;
}

KelTable::~KelTable()
{
    // The values are deep-deleted here, while the elements are still known as key and value pairs;
    // the base class is set up with just an element size.
    setLength(0);
}

// Adds no range check of its own, so the caller must pass a valid index. Code that takes an index
// from outside goes through getElementAddress instead.
KelTableElement* KelTable::element(long index) const
{
    return static_cast<KelTableElement*>(KelSeq::get(index));
}

void KelTable::emptyStorage()
{
    // The values must go before the storage is released, since deep deletion reads them from it.
    setLength(0);
    releaseToMarker();
    fPebble = 0;
}

void KelTable::lieInImage(unsigned char* elements)
{
    KelSeq::lieInImage(elements);
    // Keeps the two sort bits and clears every other bit of the word.
    fSortFlags = static_cast<std::uint16_t>(fSortFlags & (kSorted | kByAtomNumber));
    fPebble = 0;
}

void KelTable::adoptImage(const KelTable& root)
{
    // Drops this table's own values first, while its header still leads to them.
    emptyStorage();
    adoptImageHeader(root);
    // Flags and pebble come along with the elements, so that a lookup searches them in the order
    // root had them in.
    fSortFlags = root.fSortFlags;
    fPebble = root.fPebble;
}

// Shrinking releases the tail, growing builds empty elements. From 5 to 2, elements 2, 3 and 4 get
// a nil key and a deep delete and the last loop does not run; from 2 to 5, elements 2, 3 and 4 are
// constructed in place. A negative length counts as 0.
void KelTable::setLength(long n)
{
    if (n < 0)
        n = 0;
    long old = KelSeq::getLength();
    if (n < old) {
        // In place: dropping a table read from an image visits every element.
        KelTableElement* const elements = element(0);
        for (long i = n; i < old; ++i) {
            elements[i].fAtom = KEL_NIL_ATOM;
            elements[i].fData.deepDelete();
        }
    }
    // Comes after the release loop, which needs the old elements in place, and before the
    // construction loop, which needs the room for new ones.
    KelSeq::setLength(n);
    for (long i = old; i < n; ++i)
        new (KelSeq::get(i)) KelTableElement();
    // The pebble must stay below the length, or the next linear search would start past the end.
    if (fPebble >= n)
        fPebble = 0;
}

// Empties the element but leaves its slot in place; del closes the gap afterwards.
void KelTable::deleteTableElement(long index)
{
    KelTableElement* e = getElementAddress(index);
    if (!e)
        return;
    e->fAtom = KEL_NIL_ATOM;
    e->fData.deepDelete();
}

// Stores the value as passed, without a deep copy, so the table takes over whatever object it
// points to and later deep-deletes it. The element goes at the end whatever the sort order; set by
// key moves it into place.
void KelTable::appendElement(const KelAtom& key, const KelData& value)
{
    long index = KelSeq::getLength();
    // Makes the slot at index; the element is then constructed in it before key and value are
    // assigned.
    setSetup(index);
    auto* e = new (KelSeq::get(index)) KelTableElement();
    e->fData = value;
    e->fAtom = key;
}

// --- by index ----------------------------------------------------------------------

KelTableElement* KelTable::getElementAddress(long index) const
{
    // An index out of range gives null in every build. The debug build also shows a message box,
    // so callers that expect such an index should test it first, as del does.
    if (index < 0 || index >= KelSeq::getLength()) {
#ifdef KEL_DEBUG
        KelString text;
        text.formatKpjMessage(2016, "KelTable::getElementAddress()", index, KelSeq::getLength());
        MessageBox(nullptr, text, nullptr, MB_OK);
#endif
        return nullptr;
    }
    KelTableElement* e = element(index);
    KEL_DEBUG_ONLY(if (!e->fData.isLegal()) kel::debug::reportAssertion(
        __FILE__, __LINE__, "(tableElement->data).isLegal()", nullptr));
    return e;
}

KelAtom& KelTable::getAtomFromIndex(long index) const
{
    if (KelTableElement* e = getElementAddress(index))
        return e->fAtom;
    // Set back to nil on each miss, so a key that an earlier caller wrote through the reference
    // does not show up here.
    thread_local KelAtom nil;
    nil = KEL_NIL_ATOM;
    return nil;
}

KelData& KelTable::get(long index) const
{
    if (KelTableElement* e = getElementAddress(index))
        return e->fData;
    return missingValue();
}

KelType KelTable::getType(long index) const
{
    KelTableElement* e = getElementAddress(index);
    return e ? e->getType() : kelVoidType;
}

KelTableElement* KelTable::get(long index, KelTableElement& out) const
{
    // On a bad index the answer is null and out keeps what it held.
    KelTableElement* e = getElementAddress(index);
    if (!e)
        return nullptr;
    out = *e;
    return &out;
}

void KelTable::set(long index, const KelData& value)
{
    KelTableElement* e = getElementAddress(index);
    if (!e)
        return;
    // The key is set aside while the value is replaced, leaving the slot with a nil key in
    // between, and is put back at the end. The element keeps its position, so a sorted table stays
    // sorted.
    KelAtom key = e->fAtom;
    e->fAtom = KEL_NIL_ATOM;
    // A table owns its values: whatever the old value held goes, unless the
    // new value is that same object.
    bool sameObject = e->fData.getType() == value.getType()
                      && e->fData.words().fWord0 == value.words().fWord0;
    if (!sameObject)
        e->fData.deepDelete();
    e->fData = value;
    e->fAtom = key;
}

void KelTable::insert(long index, const KelAtom& key, const KelData& value)
{
    // The length itself is a valid index and means append; with three elements, 0 to 3 are
    // accepted.
    if (index < 0 || index > KelSeq::getLength())
        return;
    // Copies the value into a temporary and passes it to the overload below, which takes it over;
    // the caller's value is unchanged. No place is searched for the key, so in a sorted table
    // index must be one that keeps the order.
    insert(index, key, KelData(value));
}

void KelTable::insert(long index, const KelAtom& key, KelData&& value)
{
    if (index < 0 || index > KelSeq::getLength())
        return;
    // Taken before the elements move: the value may lie in this table.
    KelData taken(std::move(value));
    // At the end, setSetup makes the (cleared) slot; nothing moves. At the
    // limit, expand refuses as it always has.
    if (index == KelSeq::getLength() && index < kMaxLength)
        setSetup(index);
    else
        expand(index);
    // The slot holds no live element, so one is constructed there; assigning would first release
    // whatever the bytes seemed to hold.
    auto* e = new (KelSeq::get(index)) KelTableElement();
    e->fAtom = key;
    // The new element's value is void: nothing to release before it is
    // taken over.
    ::new (static_cast<void*>(&e->fData)) KelData(std::move(taken));
}

void KelTable::del(long index)
{
    if (index < 0 || index >= KelSeq::getLength())
        return;
    // The value is released while its index is still right; the base then closes the gap.
    deleteTableElement(index);
    KelSeq::del(index);
    // The later elements have moved down by one, so the remembered position may now name another
    // element.
    fPebble = 0;
}

void* KelTable::steal(long index)
{
    KelTableElement* e = getElementAddress(index);
    if (!e)
        return nullptr;
    KelType type = e->getType();
    // The range check relies on the numeric order of the type codes: a code added between
    // kelSeqType and kelObjectType would become stealable too.
    bool stealable = (type >= kelSeqType && type <= kelObjectType) || type == kelBitArrayType;
    if (!stealable) {
        KEL_DEBUG_ONLY(kel::debug::reportAssertion(__FILE__, __LINE__, "bad steal", nullptr));
        return nullptr;
    }
    // A table read from an image does not own its values' storage.
    if (storageFlags() & kelBorrowedBuffer) {
        // The caller gets a deep copy, and the element keeps its value. The local is made null
        // before it goes, so that its destructor does not release the object being handed out.
        KelData copy = e->fData.deepCopy();
        void* object = copy.getPtr();
        copy.makeNull();
        return object;
    }
    void* object = e->fData.getPtr();
    // Key and type stay in the table and just the pointer is cleared, so a later deep delete of
    // this element finds null. From here on the object belongs to the caller.
    KelDataAccess::word0(e->fData) = 0;
    return object;
}

// --- by key --------------------------------------------------------------------------

KelTable::Compare KelTable::kindCompare() const
{
    // Picks the order from this table's flags and not from the thread's compare, which work on
    // another table may have set.
    return isSortedByAtom() ? compareByNumber : compareByName;
}

long KelTable::getIndexFromAtom(const KelAtom& key) const
{
    long length = KelSeq::getLength();
    if (length == 0)
        return -1;
    if (isSorted()) {
        const Compare order = kindCompare();
        compare = order;
        // The probe needs no value, since both comparisons read the key alone.
        KelTableElement probe(key, KelData());
        long low = 0;
        long high = length - 1;
        while (low <= high) {
            // Written this way so that low + high cannot overflow. With five elements and a key at
            // index 4, mid is 2, then 3, then 4. If several elements compare equal, the one that
            // mid meets first is the answer, not necessarily the first in the table.
            long mid = low + (high - low) / 2;
            int c = order(&probe, element(mid));
            if (c == 0) {
                // The pebble remembers the last hit and can change in a const lookup.
                fPebble = static_cast<std::int16_t>(mid);
                return mid;
            }
            if (c < 0)
                high = mid - 1;
            else
                low = mid + 1;
        }
        return -1;
    }
    if (fPebble >= length)
        fPebble = 0;
    // The elements lie one after another: the search steps through them.
    const KelTableElement* const elements = element(0);
    // Starts at the last hit and wraps round in the loop after it: with five elements and the
    // pebble at 3, the order is 3, 4, 0, 1, 2. Reading keys in table order thus finds each one
    // within a step or two. Where a key occurs twice, at 1 and at 4, this search answers 4.
    for (long i = fPebble; i < length; ++i) {
        if (elements[i].fAtom == key) {
            fPebble = static_cast<std::int16_t>(i);
            return i;
        }
    }
    for (long i = 0; i < fPebble; ++i) {
        if (elements[i].fAtom == key) {
            fPebble = static_cast<std::int16_t>(i);
            return i;
        }
    }
    // A miss leaves the pebble where it was.
    return -1;
}

KelData& KelTable::get(const KelAtom& key) const
{
    // A hit answers a reference into the element buffer, which holds until elements are added,
    // removed or moved. A miss answers the thread's shared void value, so writing to it does not
    // create an entry.
    long index = getIndexFromAtom(key);
    return index == -1 ? missingValue() : element(index)->fData;
}

bool KelTable::get(const KelAtom& key, KelData& out) const
{
    long index = getIndexFromAtom(key);
    if (index == -1) {
        // The result is reset on a miss, so the caller cannot mistake an old value for a found
        // one.
        out = KelData();
        return false;
    }
    out = element(index)->fData;
    return true;
}

KelData& KelTable::getOrDefault(const KelAtom& key, const KelData& defaultValue) const
{
    long index = getIndexFromAtom(key);
    if (index != -1)
        return element(index)->fData;
    // The caller gets a per-thread copy of the default and not the argument itself, which may be a
    // temporary. The next miss on this thread overwrites it, and changes made to it do not reach
    // the table.
    thread_local KelData fallback;
    fallback = defaultValue;
    return fallback;
}

KelData& KelTable::getIfExists(const KelAtom& key) const
{
    return get(key);
}

KelType KelTable::getType(const KelAtom& key) const
{
    long index = getIndexFromAtom(key);
    // A missing key and a stored void value give the same answer here.
    return index == -1 ? kelVoidType : element(index)->getType();
}

// Splits an enum value into its parts: the first word is the name's atom record, the second the
// number. Either output pointer may be null. A missing key or another type gives the nil atom and
// 0.
void KelTable::get(const KelAtom& key, KelAtom* name, long* value) const
{
    long index = getIndexFromAtom(key);
    const KelData* d = index == -1 ? nullptr : &element(index)->fData;
    bool isEnum = d && d->getType() == kelEnumType;
    if (name)
        *name = isEnum ? KelAtom(reinterpret_cast<_KelAtomRecord*>(static_cast<std::uintptr_t>(d->words().fWord0)), 0)
                       : KEL_NIL_ATOM;
    // An enum stored with a null record gives KEL_NIL_ATOM, so callers have one form of nil to
    // test for.
    if (name && !static_cast<_KelAtomRecord*>(*name))
        *name = KEL_NIL_ATOM;
    if (value)
        *value = isEnum ? static_cast<long>(static_cast<std::int32_t>(d->words().fWord1)) : 0;
}

void KelTable::get(const KelAtom& key, KelEnum& value) const
{
    value = static_cast<KelEnum>(get(key));
}

bool KelTable::undetermined(const KelAtom& key) const
{
    long index = getIndexFromAtom(key);
    return index != -1 && element(index)->fData.undetermined();
}

bool KelTable::readOnly(const KelAtom& key) const
{
    long index = getIndexFromAtom(key);
    return index != -1 && element(index)->fData.readOnly();
}

bool KelTable::error(const KelAtom& key) const
{
    long index = getIndexFromAtom(key);
    return index != -1 && element(index)->fData.error();
}

void KelTable::undetermined(const KelAtom& key, bool on)
{
    long index = getIndexFromAtom(key);
    if (index != -1)
        element(index)->fData.undetermined(on);
}

void KelTable::readOnly(const KelAtom& key, bool on)
{
    long index = getIndexFromAtom(key);
    if (index != -1)
        element(index)->fData.readOnly(on);
}

void KelTable::error(const KelAtom& key, bool on)
{
    long index = getIndexFromAtom(key);
    if (index != -1)
        element(index)->fData.error(on);
}

void KelTable::set(const KelAtom& key, const KelData& value)
{
    long index = getIndexFromAtom(key);
    if (index != -1) {
        set(index, value);
        return;
    }
    long length = KelSeq::getLength();
    if (!isSorted() || length == 0) {
        appendElement(key, value);
        return;
    }
    const Compare order = kindCompare();
    compare = order;
    appendElement(key, value);
    KelTableElement* added = element(length);
    if (order(added, element(length - 1)) >= 0)
        return;
    long at = 0;
    while (at < length && order(element(at), added) <= 0)
        ++at;
    // Elements are moved as bytes: key and value keep their references.
    unsigned char scratch[sizeof(KelTableElement)];
    std::memcpy(scratch, static_cast<void*>(added), sizeof scratch);
    std::memmove(static_cast<void*>(element(at + 1)), static_cast<void*>(element(at)), static_cast<std::size_t>(length - at) * sizeof(KelTableElement));
    std::memcpy(static_cast<void*>(element(at)), scratch, sizeof scratch);
}

bool KelTable::setOrDefault(const KelAtom& key, const KelData& value, const KelData& defaultValue, bool force)
{
    if (force || value != defaultValue) {
        set(key, value);
        return true;
    }
    delIfExists(key);
    return false;
}

KelTable* KelTable::getOrCreate(const KelAtom& key)
{
    if (!entryExists(key))
        set(key, KelData(new KelTable(4, false, false)));
    return static_cast<KelTable*>(get(key));
}

void KelTable::del(const KelAtom& key)
{
    delIfExists(key);
}

void KelTable::delIfExists(const KelAtom& key)
{
    long index = getIndexFromAtom(key);
    if (index != -1)
        del(index);
}

void KelTable::delIfExists(KelType type)
{
    for (long i = KelSeq::getLength() - 1; i >= 0; --i) {
        if (element(i)->getType() == type)
            del(i);
    }
}

void KelTable::delIfEmpty(const KelAtom& key)
{
    long index = getIndexFromAtom(key);
    if (index == -1 || element(index)->getType() != kelTableType)
        return;
    auto* table = static_cast<KelTable*>(element(index)->fData.getPtr());
    if (table && table->getLength() == 0)
        del(index);
}

void* KelTable::steal(const KelAtom& key)
{
    long index = getIndexFromAtom(key);
    return index == -1 ? nullptr : steal(index);
}

void KelTable::changeName(const KelAtom& from, const KelAtom& to)
{
    long index = getIndexFromAtom(from);
    if (index == -1)
        return;
    element(index)->fAtom = to;
    sort();
}

// --- sorting ---------------------------------------------------------------------------

void KelTable::sortBy(bool byAtomNumber)
{
    // Fewer than two elements: the flags and the thread's last comparison
    // stay as they are, which stored tables and their readers rely on.
    if (KelSeq::getLength() < 2)
        return;
    fSortFlags = static_cast<std::uint16_t>(kSorted | (byAtomNumber ? kByAtomNumber : 0));
    compare = kindCompare();
    std::qsort(element(0), static_cast<std::size_t>(KelSeq::getLength()), sizeof(KelTableElement),
               byAtomNumber ? qsortByNumber : qsortByName);
}

void KelTable::sortByAtomNumber()
{
    sortBy(true);
}

void KelTable::sortByName()
{
    sortBy(false);
}

void KelTable::sort()
{
    if (isSorted())
        sortBy(isSortedByAtom());
}

// --- whole tables ----------------------------------------------------------------------

void KelTable::merge(KelTable* other)
{
    if (!other || other == this)
        return;
    for (long i = 0; i < KelSeq::getLength(); ++i) {
        long j = other->getIndexFromAtom(element(i)->fAtom);
        if (j != -1)
            set(i, other->element(j)->fData.deepCopy());
    }
}

void KelTable::combine(KelTable* other)
{
    if (!other || other == this)
        return;
    for (long i = 0; i < other->getLength(); ++i) {
        KelAtom key = other->element(i)->fAtom;
        if (!entryExists(key))
            set(key, other->element(i)->fData.deepCopy());
    }
}

void KelTable::orInTable(KelTable* other)
{
    if (!other || other == this)
        return;
    for (long i = 0; i < other->getLength(); ++i) {
        KelAtom key = other->element(i)->fAtom;
        long here = getIndexFromAtom(key);
        if (here == -1)
            set(key, other->element(i)->fData.deepCopy());
        else if (element(here)->getType() != other->element(i)->getType())
            del(here);
    }
}

void KelTable::subtract(KelTable* other)
{
    if (!other)
        return;
    if (other == this) {
        setLength(0);
        return;
    }
    for (long i = 0; i < other->getLength(); ++i)
        delIfExists(other->element(i)->fAtom);
}

void KelTable::intersect(KelTable& other)
{
    for (long i = KelSeq::getLength() - 1; i >= 0; --i) {
        if (!other.entryExists(element(i)->fAtom))
            del(i);
    }
}

void KelTable::deepIntersect(KelTable& other, bool markDifferences)
{
    if (&other == this)
        return;
    for (long i = KelSeq::getLength() - 1; i >= 0; --i) {
        KelTableElement* e = element(i);
        long j = other.getIndexFromAtom(e->fAtom);
        if (j == -1) {
            del(i);
            continue;
        }
        KelData& theirs = other.element(j)->fData;
        if (e->getType() == kelTableType && theirs.getType() == kelTableType) {
            auto* mine = static_cast<KelTable*>(e->fData.getPtr());
            auto* their = static_cast<KelTable*>(theirs.getPtr());
            if (mine && their)
                mine->deepIntersect(*their, markDifferences);
            else if (markDifferences && mine != their)
                e->fData.undetermined(true);
            continue;
        }
        if (!markDifferences)
            continue;
        if (e->getType() == kelSeqType && theirs.getType() == kelSeqType) {
            auto* a = static_cast<KelTypedSeq*>(e->fData.getPtr());
            auto* b = static_cast<KelTypedSeq*>(theirs.getPtr());
            if (!a && !b)
                continue;
            if (!a || !b || !sameTypedSeqs(a, b)) {
                del(i);
                continue;
            }
            if (a->selected() != b->selected())
                e->fData.undetermined(true);
            continue;
        }
        if (e->fData != theirs)
            e->fData.undetermined(true);
    }
}

KelTable* KelTable::andInTable(KelTable* other)
{
    auto* result = new KelTable(4, false, false);
    if (!other)
        return result;
    for (long i = 0; i < other->getLength(); ++i) {
        KelAtom key = other->element(i)->fAtom;
        long here = getIndexFromAtom(key);
        if (here != -1 && element(here)->getType() == other->element(i)->getType())
            result->set(key, element(here)->fData.deepCopy());
    }
    return result;
}

KelTable* KelTable::andTables(KelTable* other)
{
    auto* result = new KelTable(4, false, false);
    if (!other)
        return result;
    for (long i = 0; i < KelSeq::getLength(); ++i) {
        long j = other->getIndexFromAtom(element(i)->fAtom);
        if (j == -1)
            continue;
        KEL_DEBUG_ONLY(if (element(i)->getType() != other->element(j)->getType())
                           kel::debug::reportAssertion(__FILE__, __LINE__,
                                                       "getElementAddress(i)->getType() == "
                                                       "op->getElementAddress(index)->getType()",
                                                       "ET::001"));
        // The result deletes its values deeply, so it gets copies of its own.
        result->set(element(i)->fAtom, element(i)->fData.deepCopy());
    }
    return result;
}

void KelTable::deleteMatchingElements(KelTableElement* search, bool matchKey, bool matchType, bool matchValue)
{
    recursiveTraverse(search, matchKey, matchType, matchValue,
                      [](KelTable* table, long index, void*) {
                          table->del(index);
                          return true;
                      },
                      nullptr);
}

// --- traversals ------------------------------------------------------------------------

bool KelTable::traverseMatches(const KelTableElement& e, const KelTableElement* search, bool matchKey,
                               bool matchType, bool matchValue) const
{
    if (!search)
        return !matchKey && !matchType && !matchValue;
    return (!matchKey || e.fAtom == search->fAtom) && (!matchType || e.getType() == search->getType())
           && (!matchValue || e.fData == search->fData);
}

namespace {

// Descends into a nested sequence or table with the traversal `descend`
// names; true when the walk goes on.
template <typename TableWalk, typename SeqWalk>
bool descendInto(const KelData& value, TableWalk tableWalk, SeqWalk seqWalk)
{
    if (!isContainer(value))
        return true;
    if (value.getType() == kelTableType)
        return tableWalk(static_cast<KelTable*>(value.getPtr()));
    return seqWalk(static_cast<KelTypedSeq*>(value.getPtr()));
}

} // namespace

KelTable::Step KelTable::visitMatch(long index, const KelTableElement* search, bool matchKey, bool matchType,
                                   bool matchValue, TraverseCallback callback, void* user)
{
    if (!traverseMatches(*element(index), search, matchKey, matchType, matchValue))
        return Step::next;
    if (!callback)
        return Step::stop;
    long before = KelSeq::getLength();
    if (!callback(this, index, user))
        return Step::stop;
    return KelSeq::getLength() < before ? Step::again : Step::next;
}

namespace {

// Takes every element in index order, looking at an index again when its
// element was removed; false when a step stopped the walk.
template <typename Table, typename StepAt>
bool forEachElement(Table& table, StepAt stepAt)
{
    long i = 0;
    while (i < table.getLength()) {
        auto step = stepAt(i);
        if (step == decltype(step)::stop)
            return false;
        if (step == decltype(step)::next)
            ++i;
    }
    return true;
}

// Descends into the nested container of the element at index; the walk
// inside may shift the table's elements, so the container is held by a copy
// of its value.
template <typename Step, typename TableWalk, typename SeqWalk>
Step descendAt(KelTable& table, long index, TableWalk tableWalk, SeqWalk seqWalk)
{
    long before = table.getLength();
    KelData nested = table.get(index);
    if (!descendInto(nested, tableWalk, seqWalk))
        return Step::stop;
    return table.getLength() < before ? Step::again : Step::next;
}

} // namespace

bool KelTable::recursiveTraverse(KelTableElement* search, bool matchKey, bool matchType, bool matchValue,
                                 TraverseCallback callback, void* user)
{
    auto tableWalk = [&](KelTable* t) {
        return t->recursiveTraverse(search, matchKey, matchType, matchValue, callback, user);
    };
    auto seqWalk = [&](KelTypedSeq* s) {
        return s->recursiveTraverse(search, matchKey, matchType, matchValue, callback, user);
    };
    return forEachElement(*this, [&](long i) {
        Step step = visitMatch(i, search, matchKey, matchType, matchValue, callback, user);
        return step == Step::next ? descendAt<Step>(*this, i, tableWalk, seqWalk) : step;
    });
}

bool KelTable::preOrderRecursiveTraverse(KelTableElement* search, bool matchKey, bool matchType, bool matchValue,
                                         TraverseCallback callback, void* user)
{
    auto tableWalk = [&](KelTable* t) {
        return t->preOrderRecursiveTraverse(search, matchKey, matchType, matchValue, callback, user);
    };
    auto seqWalk = [&](KelTypedSeq* s) {
        return s->preOrderRecursiveTraverse(search, matchKey, matchType, matchValue, callback, user);
    };
    return forEachElement(*this,
                          [&](long i) { return visitMatch(i, search, matchKey, matchType, matchValue, callback, user); })
           && forEachElement(*this, [&](long i) { return descendAt<Step>(*this, i, tableWalk, seqWalk); });
}

bool KelTable::preOrderRecursiveTraverseAll(TraverseAllCallback callback, void* user)
{
    if (!callback)
        return false;
    bool goOn = forEachElement(*this, [&](long i) {
        long before = KelSeq::getLength();
        if (!callback(this, kelTableType, element(i), i, user))
            return Step::stop;
        return KelSeq::getLength() < before ? Step::again : Step::next;
    });
    if (!goOn)
        return false;
    auto tableWalk = [&](KelTable* t) { return t->preOrderRecursiveTraverseAll(callback, user); };
    auto seqWalk = [&](KelTypedSeq* s) { return s->preOrderRecursiveTraverseAll(callback, user); };
    for (long i = 0; i < KelSeq::getLength(); ++i) {
        KelData nested = element(i)->fData;
        if (!descendInto(nested, tableWalk, seqWalk))
            return false;
    }
    return true;
}

bool KelTypedSeq::recursiveTraverse(KelTableElement* search, bool matchKey, bool matchType, bool matchValue,
                                    bool (*callback)(KelTable*, long, void*), void* user)
{
    if (getType() != kelTableType && getType() != kelSeqType)
        return true;
    for (long i = 0; i < KelSeq::getLength(); ++i) {
        KelData nested = get(i);
        bool goOn = descendInto(
            nested,
            [&](KelTable* t) { return t->recursiveTraverse(search, matchKey, matchType, matchValue, callback, user); },
            [&](KelTypedSeq* s) {
                return s->recursiveTraverse(search, matchKey, matchType, matchValue, callback, user);
            });
        if (!goOn)
            return false;
    }
    return true;
}

bool KelTypedSeq::preOrderRecursiveTraverse(KelTableElement* search, bool matchKey, bool matchType,
                                            bool matchValue, bool (*callback)(KelTable*, long, void*),
                                            void* user)
{
    if (getType() != kelTableType && getType() != kelSeqType)
        return true;
    for (long i = 0; i < KelSeq::getLength(); ++i) {
        KelData nested = get(i);
        bool goOn = descendInto(
            nested,
            [&](KelTable* t) {
                return t->preOrderRecursiveTraverse(search, matchKey, matchType, matchValue, callback, user);
            },
            [&](KelTypedSeq* s) {
                return s->preOrderRecursiveTraverse(search, matchKey, matchType, matchValue, callback, user);
            });
        if (!goOn)
            return false;
    }
    return true;
}

bool KelTypedSeq::preOrderRecursiveTraverseAll(bool (*callback)(void*, KelType, void*, long, void*), void* user)
{
    if (!callback)
        return false;
    for (long i = 0; i < KelSeq::getLength(); ++i) {
        if (!callback(this, kelSeqType, KelSeq::get(i), i, user))
            return false;
    }
    if (getType() != kelTableType && getType() != kelSeqType)
        return true;
    for (long i = 0; i < KelSeq::getLength(); ++i) {
        KelData nested = get(i);
        bool goOn = descendInto(
            nested, [&](KelTable* t) { return t->preOrderRecursiveTraverseAll(callback, user); },
            [&](KelTypedSeq* s) { return s->preOrderRecursiveTraverseAll(callback, user); });
        if (!goOn)
            return false;
    }
    return true;
}

// --- allocation -----------------------------------------------------------------------

void* KelTable::operator new(std::size_t size)
{
    return KelSeq::operator new(size);
}

void* KelTable::operator new(std::size_t size, const char* file, int line)
{
    return KelSeq::operator new(size, file, line);
}

void KelTable::operator delete(KelTable* p, std::destroying_delete_t)
{
    if (!p)
        return;
    bool keep = (p->storageFlags() & kelHeaderInImage) && !(p->storageFlags() & kelOwnsImage);
    p->~KelTable();
    if (!keep)
        std::free(p);
}

// The blocks come from the sequence's allocation functions: they go back
// through its release.
void KelTable::operator delete(void* p)
{
    KelSeq::operator delete(p);
}

void KelTable::operator delete(void* p, const char* file, int line)
{
    KelSeq::operator delete(p, file, line);
}

// --- the exception ---------------------------------------------------------------------

// --- the iterator ----------------------------------------------------------------------

KelTableIterator::KelTableIterator(KelTable* table)
    : fTable(table)
    , fWasSorted(table && table->isSorted())
    , fWasSortedByAtom(table && table->isSortedByAtom())
{
}

KelTableIterator::~KelTableIterator()
{
    restoreOrder();
}

void KelTableIterator::restoreOrder()
{
    if (!fTable || !fWasSorted)
        return;
    if (fWasSortedByAtom)
        fTable->sortByAtomNumber();
    else
        fTable->sortByName();
}

void KelTableIterator::setTable(KelTable* table)
{
    restoreOrder();
    fTable = table;
    reset();
    fWasSorted = table && table->isSorted();
    fWasSortedByAtom = table && table->isSortedByAtom();
}

KelTableElement& KelTableIterator::getLowLevelCurrentElement()
{
    long index = currentIndex();
    if (fTable && index >= 0 && index < fTable->getLength())
        return *fTable->getElementAddress(index);
    thread_local KelTableElement none;
    none = KelTableElement();
    return none;
}

KelData& KelTableIterator::getCurrent()
{
    return getLowLevelCurrentElement().fData;
}

KelType KelTableIterator::getCurrentType()
{
    return getLowLevelCurrentElement().getType();
}

KelAtom& KelTableIterator::getCurrentAtom()
{
    return getLowLevelCurrentElement().fAtom;
}

void KelTableIterator::setCurrentAtom(const KelAtom& key)
{
    getLowLevelCurrentElement().fAtom = key;
}

void KelTableIterator::setCurrentData(const KelData& value)
{
    // Through the table, which deep-deletes the value replaced.
    long index = currentIndex();
    if (fTable && index >= 0 && index < fTable->getLength())
        fTable->set(index, value);
}

void KelTableIterator::setCurrentElement(const KelAtom& key, const KelData& value)
{
    setCurrentAtom(key);
    setCurrentData(value);
}
