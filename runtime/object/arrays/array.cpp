// KelBaseArray: the announcements of element changes, the selections of
// every (selection ID, client) pair and their notifications, iteration and
// copies; KelObjectDataArray: the storage of KelData elements and its
// sub-arrays; the registry through which a client that ends takes its
// selection sets out of every array. Their view descriptions and their class
// glue are in arrayglue.cpp.
#include <array.hpp>

#include <arglist.hpp>
#include <keldebug.hpp>
#include <metaobj.hpp>
#include <nslist.hpp>
#include <string.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <typeinfo>
#include <unordered_set>
#include <vector>

// --- the owners of selection sets

// Every live array, registered as a per-client list with the core, so that a
// client that ends drops its selection sets from each: a later client at the
// same address must not inherit them.
class KelSelectionOwners : public KelNSListBase {
public:
    KelSelectionOwners() { joinRegistry(); }
    ~KelSelectionOwners() override
    {
        leaveRegistry();
        fGone = true;
    }

    static void add(KelBaseArray* array)
    {
        if (fGone)
            return;
        KelSelectionOwners& owners = instance();
        Lock lock(owners);
        owners.fArrays.insert(array);
    }
    static void remove(KelBaseArray* array)
    {
        if (fGone)
            return;
        KelSelectionOwners& owners = instance();
        Lock lock(owners);
        owners.fArrays.erase(array);
    }

    void removeClient(KelClient* client) override
    {
        Lock lock(*this);
        for (KelBaseArray* array : fArrays)
            array->removeClientSets(client);
    }

    // Held while an array reads or changes its selection sets: a client
    // that ends on its own thread drops its sets before or after such a
    // step, never while it uses them. Re-entrant; gone with the registry.
    class Scope {
    public:
        Scope()
        {
            if (!fGone)
                fLock = new (fRoom) Lock(instance());
        }
        ~Scope()
        {
            if (fLock)
                fLock->~Lock();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        alignas(Lock) unsigned char fRoom[sizeof(Lock)];
        Lock* fLock { nullptr };
    };
    bool removeKey(KelNSKey&) override { return false; }

protected:
    // Sets are keyed by array and client, never by a per-client object.
    void removeAllKeysOf(void*) override { }

private:
    static KelSelectionOwners& instance()
    {
        static KelSelectionOwners owners;
        return owners;
    }

    std::unordered_set<KelBaseArray*> fArrays;
    // Arrays that die during the static destruction after the registry
    // find it gone.
    static inline bool fGone = false;
};

namespace {

// Sets a per-client index without firing: neither the client's listeners
// nor the object's own hear it.
void setSilently(KelNSPrim<KelNum<long>>& field, long value)
{
    field.turnProbesOff(kelScopeObjectAndMembers);
    field.KelNum<long>::turnProbesOff(kelScopeObjectAndMembers);
    field = value;
    field.KelNum<long>::turnProbesOn(false, kelScopeObjectAndMembers);
    field.turnProbesOn(false, kelScopeObjectAndMembers);
}

// Leaves the element buffer holding the number 0. An append or a store
// after another finds it so already, and storing it again would release
// and rewrite it, so its words (the type word with its flags, then the
// value's two) are compared first.
void clearBuffer(KelData& buffer)
{
    std::uint32_t words[3];
    static_assert(sizeof words == sizeof(KelData));
    std::memcpy(words, static_cast<const void*>(&buffer), sizeof words);
    if (words[0] != kelIntType || words[1] != 0 || words[2] != 0)
        buffer = 0;
}

// The key of a selection set; a null client is the current one.
KelSelectionKey selectionKey(long selectionID, KelClient* client)
{
    return KelSelectionKey { selectionID, client ? client : KelProbeObject::fGetCurrentClient() };
}

// An element's framework object. Where that part lies in an object, and
// whether it has one, depends only on the class and part its table pointer
// names, and a list's elements are mostly of one class: each thread
// remembers the cast of the last table met. The class's type record is
// compared as well, so that a table left by an unloaded library and reused
// by a class loaded later is not taken for the old class.
KelObject* objectOf(const KelData& value)
{
    KelProbeObject* element = static_cast<KelProbeObject*>(value);
    if (!element)
        return nullptr;
    struct Cast {
        const void* fTable;
        const std::type_info* fClass;
        std::ptrdiff_t fOffset;
        bool fIsObject;
    };
    static thread_local Cast tLast {};
    const void* table = *reinterpret_cast<const void* const*>(element);
    const std::type_info* type = &typeid(*element);
    if (tLast.fTable != table || tLast.fClass != type) {
        KelObject* object = dynamic_cast<KelObject*>(element);
        tLast = Cast { table, type,
                       object ? reinterpret_cast<char*>(object) - reinterpret_cast<char*>(element) : 0,
                       object != nullptr };
        return object;
    }
    return tLast.fIsObject ? reinterpret_cast<KelObject*>(reinterpret_cast<char*>(element) + tLast.fOffset)
                           : nullptr;
}

// A member found by name in the class of an element: a field or a function
// index, or nothing. The name is looked up again for each class met, so an
// array of objects of several classes reads each object's own member.
class MemberLookup {
public:
    explicit MemberLookup(const KelAtom& name) : fName(name) { }

    bool find(KelObject& object)
    {
        KelMetaObject* meta = object.kelGetMetaObject();
        if (meta != fMeta) {
            fMeta = meta;
            fKind = KelMetaObject::kelMetaNone;
            fIndex = meta ? meta->getIndexFromMemberName(fName, fKind) : -1;
        }
        return fIndex >= 0 && (fKind == KelMetaObject::kelMetaField || fKind == KelMetaObject::kelMetaFunction);
    }
    bool isField() const { return fKind == KelMetaObject::kelMetaField; }
    long index() const { return fIndex; }

    // The member's value: a field's, or a function's as a query reads it.
    // The name comes from a client's text, so only a function published
    // for queries is called; an unpublished getter is read through its
    // field, and any other function gives an empty value.
    KelData valueOf(KelObject& object)
    {
        KelData value;
        if (isField()) {
            object.getField(fIndex, value);
            return value;
        }
        bool fromFunction = false;
        object.getMemberData(fName, value, false, fromFunction, nullptr);
        return value;
    }

private:
    KelAtom fName;
    KelMetaObject* fMeta { nullptr };
    KelMetaObject::MetaType fKind { KelMetaObject::kelMetaNone };
    long fIndex { -1 };
};

} // namespace

// --- KelPathContext

KelPathContext::Data KelPathContext::fCurrentPath = nullptr;

KelPathContext::~KelPathContext() = default;

void KelPathContext::getPath(KelObjectDataArray&)
{
}

// ==== KelBaseArray

KelBaseArray::KelBaseArray()
{
    KelSelectionOwners::add(this);
}

KelBaseArray::KelBaseArray(const KelBaseArray& other)
    : KelObject(other), fActiveElement(other.fActiveElement),
      fExpand(KelNum<bool>(other.fExpand.getValue(nullptr))), fCurrentSelectionID(other.fCurrentSelectionID),
      fSelectedAt(KelNum<long>(other.fSelectedAt.getValue(nullptr))),
      fLastSelectedAt(KelNum<long>(other.fLastSelectedAt.getValue(nullptr))), fSuperSelectedAt(other.fSuperSelectedAt),
      fInsertedAt(other.fInsertedAt), fRemovedAt(other.fRemovedAt), fSetAt(other.fSetAt), sRemoveAll(other.sRemoveAll),
      sComputeChildren(other.sComputeChildren), fViewInfo(copyViewInfo(other))
{
    KelSelectionOwners::add(this);
}

KelBaseArray::~KelBaseArray()
{
    fPathContext = nullptr;
    disconnect(true, true);
    KelSelectionOwners::remove(this);
    removeAllSets();
}

KelBaseArray& KelBaseArray::operator=(const KelBaseArray& other)
{
    turnProbesOff(kelScopeDeep);
    if (&other != this) {
        KelObject::operator=(other);
        // Each copied field keeps no change to fire of its own.
        auto copy = [](auto& field, const auto& source) {
            field = source;
            field.clearCompressChanged();
        };
        copy(fActiveElement, other.fActiveElement);
        copy(fExpand, other.fExpand);
        copy(fSuperSelectedAt, other.fSuperSelectedAt);
        copy(fSelectedAt, other.fSelectedAt);
        copy(fLastSelectedAt, other.fLastSelectedAt);
        copy(fInsertedAt, other.fInsertedAt);
        copy(fRemovedAt, other.fRemovedAt);
        copy(fSetAt, other.fSetAt);
        assignViewInfo(other);
        fPathContext = nullptr;
        fCurrentSelectionID = other.fCurrentSelectionID;
        removeAllSets();
        // The indexes under the same keys, not the flags.
        const_cast<KelBaseArray&>(other).forEachSet([this](const KelSelectionKey& key, KelSelectionSet& set) {
            KelSelectionSet& mine = setFor(key);
            for (long position = 0; position < set.length(); ++position)
                mine.add(set.get(position));
        });
    }
    turnProbesOn(false, kelScopeDeep);
    fireProbes();
    return *this;
}

void KelBaseArray::turnProbesOff(KelProbeObjectScope scope)
{
    KelObject::turnProbesOff(scope);
}

void KelBaseArray::turnProbesOn(bool fire, KelProbeObjectScope scope)
{
    KelObject::turnProbesOn(false, scope);
    if (fire && scope != kelScopeMembers && scope != kelScopeMembersDeep)
        fireProbes();
}

bool KelBaseArray::controlsConcurrency() const
{
    return true;
}

// --- the selection sets

template <class F>
void KelBaseArray::forEachSet(F function)
{
    // An array nobody selected in has no set to follow its elements, and
    // a list filled row by row would take the registry's lock for every
    // row to find that out. Sets are made only under the lock; one made
    // meanwhile on another thread is empty, so leaving it alone is what a
    // walk would have done.
    if (fSetCount.load(std::memory_order_relaxed) == 0)
        return;
    const KelSelectionOwners::Scope sets;
    POSITION position = fSelectionSets.GetStartPosition();
    while (position) {
        KelSelectionKey key;
        KelSelectionSet* set = nullptr;
        fSelectionSets.GetNextAssoc(position, key, set);
        if (set)
            function(key, *set);
    }
}

void KelBaseArray::removeAllSets()
{
    const KelSelectionOwners::Scope sets;
    forEachSet([](const KelSelectionKey&, KelSelectionSet& set) { delete &set; });
    fSelectionSets.RemoveAll();
    fSetCount.store(0, std::memory_order_relaxed);
}

void KelBaseArray::removeClientSets(KelClient* client)
{
    const KelSelectionOwners::Scope sets;
    POSITION position = fSelectionSets.GetStartPosition();
    while (position) {
        KelSelectionKey key;
        KelSelectionSet* set = nullptr;
        fSelectionSets.GetNextAssoc(position, key, set);
        if (key.fClient != client)
            continue;
        fSelectionSets.RemoveKey(key);
        delete set;
    }
    fSetCount.store(fSelectionSets.GetCount(), std::memory_order_relaxed);
}

// The registry's lock is the caller's: each selection step takes it once.
KelSelectionSet& KelBaseArray::setFor(const KelSelectionKey& key)
{
    KelSelectionSet*& set = fSelectionSets[key];
    if (!set) {
        set = new KelSelectionSet;
        fSetCount.store(fSelectionSets.GetCount(), std::memory_order_relaxed);
    }
    return *set;
}

KelSelectionSet& KelBaseArray::getSelectionSet(long selectionID, KelClient* client)
{
    const KelSelectionOwners::Scope sets;
    return setFor(selectionKey(selectionID, client));
}

KelSelectionSet KelBaseArray::selectionCopy(long selectionID, KelClient* client)
{
    const KelSelectionOwners::Scope sets;
    return setFor(selectionKey(selectionID, client));
}

void KelBaseArray::selectionsInsertedAt(long index, long count)
{
    const KelSelectionOwners::Scope sets;
    forEachSet([index, count](const KelSelectionKey&, KelSelectionSet& set) { set.itemInsertedAt(index, count); });
    const long selected = fSelectedAt;
    if (selected >= index && fSelectionState)
        setSilently(fSelectedAt, selected + count);
}

void KelBaseArray::selectionsRemovedAt(long index, long count)
{
    forEachSet([index, count](const KelSelectionKey&, KelSelectionSet& set) { set.itemRemovedAt(index, count); });
    const long selected = fSelectedAt;
    if (selected < index || !fSelectionState)
        return;
    if (selected < index + count || selected > length())
        fSelectedAt = kelNoIndex;
    else
        setSilently(fSelectedAt, selected - count);
}

// --- the announcements

void KelBaseArray::reportUnprovided([[maybe_unused]] const char* what)
{
    KEL_ASSERT_MSG(false, what);
}

long KelBaseArray::length()
{
    return 0;
}

long KelBaseArray::insertDataAt(long index, const KelData&, long count)
{
    const long size = length();
    if (index > size)
        index = size;
    selectionsInsertedAt(index, count);
    sInserted.fireProbes();
    sLengthChanged.fireProbes();
    markChange();
    return index;
}

long KelBaseArray::insertBaseArrayAt(long startIndex, KelBaseArray& newArray)
{
    return KelBaseArray::insertDataAt(startIndex, KelData(), newArray.length());
}

long KelBaseArray::addData(const KelData&)
{
    forEachSet([this](const KelSelectionKey&, KelSelectionSet& set) { set.itemInsertedAt(length() - 1, 1); });
    markChange();
    sInserted.fireProbes();
    sLengthChanged.fireProbes();
    return -1;
}

long KelBaseArray::addBaseArray(KelBaseArray& array)
{
    const long oldLength = length();
    insertBaseArrayAt(oldLength, array);
    return oldLength;
}

void KelBaseArray::removeAt(long index, long count, bool)
{
    if (count <= 0)
        return;
    selectionsRemovedAt(index, count);
    fInsertedAt = kelNoIndex;
    sLengthChanged.fireProbes();
    markChange();
}

void KelBaseArray::announceRemoved(long index, long count, bool removeFromDataSource)
{
    KelBaseArray::removeAt(index, count, removeFromDataSource);
    if (count == 1)
        fRemovedAt = index;
    else
        fireProbes();
    clearBuffer(fElementBuffer);
    markChange();
    fActiveElement.invalidate();
}

void KelBaseArray::removeAll(bool)
{
    sAboutToRemoveAll.fireProbes();
    announceEmptied();
}

void KelBaseArray::deselectAllSets()
{
    forEachSet([](const KelSelectionKey&, KelSelectionSet& set) { set.allItemsDeselected(); });
}

void KelBaseArray::announceEmptied()
{
    fActiveElement.invalidate();
    fActiveElement = KelData(0);
    clearBuffer(fElementBuffer);
    forEachSet([](const KelSelectionKey&, KelSelectionSet& set) { set.allItemsDeselected(); });
    fSelectionState = false;
    fSelectedAt = kelAllIndexes;
    fLastSelectedAt = kelNoIndex;
    fSuperSelectedAt = kelNoIndex;
    fInsertedAt = kelNoIndex;
    fRemovedAt = kelNoIndex;
    fSetAt = kelNoIndex;
    sLengthChanged.fireProbes();
    markChange();
}

void KelBaseArray::setDataAt(long, const KelData&)
{
    reportUnprovided("KEL_CALL_OF_PURE_VIRTUAL");
    markChange();
}

KelData& KelBaseArray::elementAt(long)
{
    reportUnprovided("KEL_CALL_OF_PURE_VIRTUAL");
    markChange();
    fElementBuffer = fActiveElement.getValue(nullptr);
    return fElementBuffer;
}

long KelBaseArray::insertSorted(const KelData&)
{
    reportUnprovided("NOT_IMPLEMENTED_YET");
    markChange();
    return kelIndexNotFound;
}

// --- selections

void KelBaseArray::rememberLastIndex()
{
    // Stored, not assigned: the assignment reads the value back.
    fLastSelectedAt.setValue(fSelectedAt.getValue(nullptr), nullptr);
}

void KelBaseArray::selectAll(long selectionID, KelClient* client)
{
    {
        const KelSelectionOwners::Scope sets;
        setFor(selectionKey(selectionID, client)).allItemsSelected();
    }
    fCurrentSelectionID = selectionID;
    fSelectionState = true;
    rememberLastIndex();
    fSelectedAt = kelAllIndexes;
    markChange();
    sSelect.fireProbes();
}

void KelBaseArray::deselectAll(long selectionID, KelClient* client)
{
    {
        const KelSelectionOwners::Scope sets;
        setFor(selectionKey(selectionID, client)).allItemsDeselected();
    }
    fCurrentSelectionID = selectionID;
    fSelectionState = false;
    rememberLastIndex();
    fSelectedAt = kelAllIndexes;
    markChange();
    sSelect.fireProbes();
}

void KelBaseArray::selectAt(long selectIndex, long selectionID, KelClient* client)
{
    singleSelectAt(selectIndex, selectionID, client);
}

void KelBaseArray::singleSelectAt(long selectIndex, long selectionID, KelClient* client)
{
    if (selectIndex < 0 || selectIndex >= length())
        return;
    {
        const KelSelectionOwners::Scope sets;
        KelSelectionSet& set = setFor(selectionKey(selectionID, client));
        if (set.length() == 1 && !set.allSelected()) {
            // One index replaced by another, as a list's cursor moves:
            // what emptying the set and adding the index leaves, without
            // giving its storage back and taking it again.
            set[0] = selectIndex;
            set.reset();
        } else {
            if (set.length() != 0)
                set.allItemsDeselected();
            set.add(selectIndex);
        }
    }
    fCurrentSelectionID = selectionID;
    fSelectionState = true;
    rememberLastIndex();
    fActiveElement = elementAt(selectIndex);
    fSelectedAt.setValue(selectIndex, nullptr);
    sSelect.fireProbes();
    markChange();
    fActiveElement.invalidate();
}

void KelBaseArray::deselectAt(long selectIndex, long selectionID, KelClient* client)
{
    if (selectIndex < 0 || selectIndex >= length())
        return;
    {
        const KelSelectionOwners::Scope sets;
        setFor(selectionKey(selectionID, client)).remove(selectIndex);
    }
    fCurrentSelectionID = selectionID;
    fSelectionState = false;
    rememberLastIndex();
    fSelectedAt.setValue(selectIndex, nullptr);
    sSelect.fireProbes();
    markChange();
}

void KelBaseArray::superSelectAt(long selectIndex, long selectionID, KelClient*)
{
    if (selectIndex < 0 || selectIndex >= length())
        return;
    fCurrentSelectionID = selectionID;
    fSuperSelectedAt = selectIndex;
    sSuperSelect.fireProbes();
}

void KelBaseArray::multipleSelect(bool isSelected, long* selectedList, long numSelected, long selectionID,
                                  KelClient* client)
{
    long remaining = 0;
    long only = 0;
    {
        const KelSelectionOwners::Scope sets;
        KelSelectionSet& set = setFor(selectionKey(selectionID, client));
        if (isSelected)
            set.add(selectedList, numSelected);
        else
            set.remove(selectedList, numSelected);
        remaining = set.length();
        only = remaining == 1 ? set.get(0) : 0;
    }
    if (isSelected && remaining == 1) {
        singleSelectAt(only, selectionID, client);
        return;
    }
    if (!isSelected && numSelected == 1 && selectedList && remaining == 0) {
        deselectAt(selectedList[0], selectionID, client);
        return;
    }
    fCurrentSelectionID = selectionID;
    fSelectionState = isSelected;
    rememberLastIndex();
    fSelectedAt = kelSeveralIndexes;
    sSelect.fireProbes();
    markChange();
}

bool KelBaseArray::isSelected(long index, long selectionID, KelClient* client)
{
    const KelSelectionOwners::Scope sets;
    KelSelectionSet& set = setFor(selectionKey(selectionID, client));
    return set.exists(index) || set.allSelected();
}

void KelBaseArray::selectionStateAt(long index, bool selected, long selectionID, KelClient* client)
{
    if (selected)
        selectAt(index, selectionID, client);
    else
        deselectAt(index, selectionID, client);
}

void KelBaseArray::expand(bool expand, long selectionID, KelClient* client)
{
    {
        const KelSelectionOwners::Scope sets;
        setFor(selectionKey(selectionID, client)).setIsExpanded(expand);
    }
    fCurrentSelectionID = selectionID;
    fExpand = expand;
}

bool KelBaseArray::isExpanded(long selectionID, KelClient* client)
{
    const KelSelectionOwners::Scope sets;
    return setFor(selectionKey(selectionID, client)).isExpanded();
}

bool KelBaseArray::isAbleToExpand(long selectionID, KelClient* client)
{
    const KelSelectionOwners::Scope sets;
    KelSelectionSet& set = setFor(selectionKey(selectionID, client));
    return set.allowExpansion() && set.isExpanded();
}

bool KelBaseArray::allowToExpand(long selectionID, KelClient* client)
{
    const KelSelectionOwners::Scope sets;
    return setFor(selectionKey(selectionID, client)).allowExpansion();
}

void KelBaseArray::setAllowToExpand(bool allowExpansion, long selectionID, KelClient* client)
{
    {
        const KelSelectionOwners::Scope sets;
        setFor(selectionKey(selectionID, client)).setAllowExpansion(allowExpansion);
    }
    fCurrentSelectionID = selectionID;
    fExpand.fireProbes();
}

void KelBaseArray::getSelectedList(KelBaseArray& target, long selectionID, KelClient* client)
{
    if (&target == this)
        return;
    // A copy: the target's changes must not reach the set being read.
    const KelSelectionSet set = selectionCopy(selectionID, client);
    target.turnProbesOff(kelScopeDeep);
    target.removeAll(false);
    for (long position = 0; position < set.length(); ++position) {
        const KelData element = (*this)[set.get(position)];
        target.addData(element);
    }
    target.turnProbesOn(false, kelScopeDeep);
}

void KelBaseArray::removeSelected(bool removeFromDataSource, long selectionID, KelClient* client)
{
    const KelSelectionSet copy = selectionCopy(selectionID, client);
    for (long position = copy.length() - 1; position >= 0; --position)
        removeAt(copy.get(position), 1, removeFromDataSource);
    if (selectionCopy(selectionID, client).length() == 0)
        fSelectedAt = kelNoIndex;
}

// --- sub-arrays and expansion

KelData KelBaseArray::getSubArray(long begin, long count)
{
    auto* result = new KelObjectDataArray;
    KelData answer(static_cast<const KelProbeObject*>(result));
    const long size = length();
    begin = std::max(begin, 0L);
    const long end = count < 0 ? size : std::min(size, begin + count);
    // By the elements there are: a count from a client must not size the
    // storage.
    result->growSize(static_cast<int>(std::max(end - begin, 0L)));
    for (long i = begin; i < end; ++i) {
        const KelData element = elementAt(i);
        result->addData(element);
    }
    return answer;
}

KelData KelBaseArray::getSubObjectArray(const KelString&, long begin, long count, KelEnumT<KelArrayViewDataRep>)
{
    return getSubArray(begin, count);
}

void KelBaseArray::expandAll(const KelAtom&, bool expand, long selectionID, KelClient* client)
{
    this->expand(expand, selectionID, client);
}

// --- storage

KelBaseArray* KelBaseArray::realArray()
{
    return this;
}

void KelBaseArray::growSize(int)
{
    reportUnprovided("KEL_CALL_OF_PURE_VIRTUAL");
}

void* KelBaseArray::baseDataPtr()
{
    reportUnprovided("KEL_CALL_OF_PURE_VIRTUAL");
    return nullptr;
}

int KelBaseArray::elementSize()
{
    reportUnprovided("KEL_CALL_OF_PURE_VIRTUAL");
    return 0;
}

void* KelBaseArray::getElementPtr(long)
{
    reportUnprovided("KEL_CALL_OF_PURE_VIRTUAL");
    return nullptr;
}

void KelBaseArray::swap(long a, long b)
{
    const long size = length();
    if (a == b || a < 0 || b < 0 || a >= size || b >= size)
        return;
    auto* base = static_cast<unsigned char*>(baseDataPtr());
    const int width = elementSize();
    if (!base || width <= 0)
        return;
    unsigned char* first = base + a * width;
    unsigned char* second = base + b * width;
    for (int k = 0; k < width; ++k)
        std::swap(first[k], second[k]);
    forEachSet([a, b](const KelSelectionKey&, KelSelectionSet& set) { set.swap(a, b); });
}

KelPathContext* KelBaseArray::getPathContext()
{
    return fPathContext;
}

void KelBaseArray::setPathContext(KelPathContext* context)
{
    fPathContext = context;
}

long KelBaseArray::lookupData(const KelData& data)
{
    const long size = length();
    for (long i = 0; i < size; ++i) {
        if (elementAt(i) == data)
            return i;
    }
    return kelIndexNotFound;
}

long KelBaseArray::forEach(ForEachFunction fn, void* context, long start, long end)
{
    if (!fn || start < 0 || start >= length())
        return kelIndexNotFound;
    long n = length();
    if (end < 0)
        end = n - 1;
    for (long i = start; i <= end && i < length(); ++i) {
        if (!fn(getElementPtr(i), context, i))
            return i;
        if (length() < n && i < n) {
            --i;
            n = length();
        }
    }
    return kelIndexNotFound;
}

void KelBaseArray::setIndex(long index)
{
    fIndex = index;
}

long KelBaseArray::getIndex()
{
    return fIndex;
}

// --- access and the walk

KelData& KelBaseArray::operator[](long i)
{
    KelBaseArray* real = realArray();
    if (!real) {
        // A stand-in without an array behind it holds nothing.
        static KelData none;
        none = KelData();
        return none;
    }
    return real == this ? elementAt(i) : (*real)[i];
}

bool KelBaseArray::operator++()
{
    setIndex(getIndex() + 1);
    return isLegal();
}

bool KelBaseArray::operator--()
{
    setIndex(getIndex() - 1);
    return isLegal();
}

KelData& KelBaseArray::get()
{
    KelBaseArray* real = realArray();
    return real == this ? elementAt(fIndex) : real->get();
}

// ==== KelObjectDataArray

namespace {

constexpr int kElementGrowStep = 10;

} // namespace

KelObjectDataArray::KelObjectDataArray()
{
    fElements.SetSize(0, kElementGrowStep);
}

KelObjectDataArray::KelObjectDataArray(const KelObjectDataArray& other) : KelBaseArray(other)
{
    fElements.SetSize(0, kElementGrowStep);
    fElements.Copy(other.fElements);
}

KelObjectDataArray::~KelObjectDataArray()
{
    disconnect(true, true);
}

KelObjectDataArray& KelObjectDataArray::operator=(const KelObjectDataArray& other)
{
    turnProbesOff(kelScopeDeep);
    if (&other != this) {
        KelBaseArray::operator=(other);
        fElements.Copy(other.fElements);
        // Its elements are the other's now: no object of them is selected.
        selectObject(nullptr);
    }
    turnProbesOn(false, kelScopeDeep);
    fireProbes();
    return *this;
}

KelObject* KelObjectDataArray::objectAt(long index)
{
    if (index < 0 || index >= length())
        return nullptr;
    return objectOf(fElements.ElementAt(static_cast<int>(index)));
}

void KelObjectDataArray::selectObject(KelObject* object)
{
    // Stored without the assignment's reading back of the value.
    fCurrentSelectedObject.setValue(object, nullptr);
}

long KelObjectDataArray::length()
{
    return fElements.GetSize();
}

long KelObjectDataArray::addData(const KelData& data)
{
    fActiveElement = data;
    fInsertedAt = static_cast<long>(fElements.Add(data));
    KelBaseArray::addData(data);
    clearBuffer(fElementBuffer);
    fActiveElement.invalidate();
    markChange();
    return fInsertedAt;
}

long KelObjectDataArray::insertDataAt(long index, const KelData& data, long count)
{
    // A negative index names no place, and no count inserts nothing.
    if (index < 0 || count < 1)
        return index < 0 ? -1 : std::min(index, length());
    fActiveElement = data;
    index = std::min(index, length());
    fElements.InsertAt(static_cast<int>(index), data, static_cast<int>(count));
    if (count == 1) {
        fInsertedAt = index;
        KelBaseArray::insertDataAt(index, data, 1);
    } else {
        // The selections follow their elements however many came.
        selectionsInsertedAt(index, count);
        fireProbes();
    }
    clearBuffer(fElementBuffer);
    fActiveElement.invalidate();
    markChange();
    return index;
}

long KelObjectDataArray::insertBaseArrayAt(long startIndex, KelBaseArray& newArray)
{
    KEL_ASSERT(startIndex >= 0);
    const long count = newArray.length();
    if (startIndex < 0 || count == 0)
        return startIndex;
    // Read first: the other array may be this one.
    std::vector<KelData> inserted;
    inserted.reserve(static_cast<std::size_t>(count));
    for (long k = 0; k < count; ++k)
        inserted.push_back(newArray.elementAt(k));
    // An index beyond the end extends the array with empty elements.
    const long at = startIndex;
    fElements.InsertAt(static_cast<int>(at), KelData(), static_cast<int>(count));
    for (long k = 0; k < count; ++k)
        fElements.ElementAt(static_cast<int>(at + k)) = inserted[static_cast<std::size_t>(k)];
    selectionsInsertedAt(at, count);
    fireProbes();
    markChange();
    return startIndex;
}

long KelObjectDataArray::addBaseArray(KelBaseArray& array)
{
    const long oldLength = length();
    insertBaseArrayAt(oldLength, array);
    return oldLength;
}

void KelObjectDataArray::removeAt(long index, long count, bool removeFromDataSource)
{
    if (count < 1 || index < 0 || index >= length())
        return;
    count = std::min(count, length() - index);
    fActiveElement = elementAt(index);
    if (removeFromDataSource) {
        // Every removed element's object leaves its data source, not only
        // the first one's.
        for (long k = 0; k < count; ++k) {
            if (KelObject* object = objectAt(index + k))
                object->remove();
        }
    }
    fElements.RemoveAt(static_cast<int>(index), static_cast<int>(count));
    const long selected = fSelectedAt;
    if (selected > length() || (selected >= index && selected < index + count))
        selectObject(nullptr);
    announceRemoved(index, count, false);
}

void KelObjectDataArray::removeAll(bool removeFromDataSource)
{
    // Listeners hear of it while the elements are still there.
    sAboutToRemoveAll.fireProbes();
    if (removeFromDataSource) {
        for (long i = 0; i < length(); ++i) {
            if (KelObject* object = objectAt(i))
                object->remove();
        }
    }
    fElements.RemoveAll();
    announceEmptied();
    selectObject(nullptr);
    fActiveElement.invalidate();
    clearBuffer(fElementBuffer);
    sRemoveAll.fireProbes();
    markChange();
    fInsertedAt = kelNoIndex;
}

void KelObjectDataArray::setDataAt(long index, const KelData& data)
{
    if (index < 0)
        return;
    fActiveElement = data;
    fElements.SetAtGrow(static_cast<int>(index), data);
    fSetAt = index;
    if (index == static_cast<long>(fSelectedAt))
        selectObject(objectOf(data));
    clearBuffer(fElementBuffer);
    markChange();
    fActiveElement.invalidate();
}

KelData& KelObjectDataArray::elementAt(long index)
{
    // Outside the elements: a void value, never storage beyond them.
    fElementBuffer = index >= 0 && index < length() ? fElements.ElementAt(static_cast<int>(index)) : KelData();
    return fElementBuffer;
}

void KelObjectDataArray::selectAll(long selectionID, KelClient* client)
{
    selectObject(nullptr);
    KelBaseArray::selectAll(selectionID, client);
    markChange();
}

void KelObjectDataArray::deselectAll(long selectionID, KelClient* client)
{
    selectObject(nullptr);
    KelBaseArray::deselectAll(selectionID, client);
    markChange();
}

void KelObjectDataArray::selectAt(long selectIndex, long selectionID, KelClient* client)
{
    singleSelectAt(selectIndex, selectionID, client);
}

void KelObjectDataArray::singleSelectAt(long selectIndex, long selectionID, KelClient* client)
{
    // Past the elements nothing changes, as in the base.
    if (selectIndex >= length())
        return;
    selectObject(selectIndex < 0 ? nullptr : objectAt(selectIndex));
    markChange();
    KelBaseArray::singleSelectAt(selectIndex, selectionID, client);
}

void KelObjectDataArray::deselectAt(long selectIndex, long selectionID, KelClient* client)
{
    if (selectIndex == fSelectedAt.getValue(nullptr))
        selectObject(nullptr);
    markChange();
    KelBaseArray::deselectAt(selectIndex, selectionID, client);
}

KelData KelObjectDataArray::getSubObjectArray(const KelString& field, long begin, long count,
                                              KelEnumT<KelArrayViewDataRep> dataRep)
{
    auto* result = new KelObjectDataArray;
    KelData answer(static_cast<const KelProbeObject*>(result));
    const long size = length();
    if (size == 0)
        return answer;
    begin = std::max(begin, 0L);
    const long end = count < 0 ? size : std::min(size, begin + count);
    result->growSize(static_cast<int>(std::max(end - begin, 0L)));
    if (viewInfoSubArray(begin, end, dataRep, answer))
        return answer;

    MemberLookup member((KelAtom(field)));
    for (long i = begin; i < end; ++i) {
        const KelData element = elementAt(i);
        KelObject* object = objectOf(element);
        if (!object || !member.find(*object)) {
            result->addData(element);
            continue;
        }
        const KelData value = member.valueOf(*object);
        result->addData(value);
    }
    return answer;
}

void KelObjectDataArray::expandAll(const KelAtom& memberName, bool expand, long selectionID, KelClient* client)
{
    KelBaseArray::expandAll(memberName, expand, selectionID, client);
    KelObject* first = objectAt(0);
    MemberLookup member(memberName);
    if (!first || !member.find(*first))
        return;
    for (long i = 0; i < length(); ++i) {
        // Held while it is expanded: a function may answer a new array.
        KelData value;
        KelObject* object = objectAt(i);
        if (!object || !member.find(*object))
            continue;
        KelProbeObject* target = nullptr;
        if (member.isField()) {
            target = object->getMemberFromIndex(member.index());
        } else {
            value = member.valueOf(*object);
            target = value;
        }
        if (target && target->isIndirect()) {
            auto* reference = dynamic_cast<KelRefBase*>(target);
            target = reference ? reference->getRef() : nullptr;
        }
        // Only arrays are expanded: another object is never used as one.
        if (auto* nested = dynamic_cast<KelBaseArray*>(target))
            nested->expandAll(memberName, expand, selectionID, client);
    }
}

void KelObjectDataArray::growSize(int size)
{
    if (size >= 0)
        fElements.SetSize(fElements.GetSize(), size);
}

void* KelObjectDataArray::baseDataPtr()
{
    return fElements.GetData();
}

int KelObjectDataArray::elementSize()
{
    return static_cast<int>(sizeof(KelData));
}

void* KelObjectDataArray::getElementPtr(long index)
{
    if (index < 0 || index >= length())
        return nullptr;
    return fElements.ElementAt(static_cast<int>(index)).realObjectAddress();
}

// ==== the per-client references to objects

template class KelNS<KelRef<KelObject>>;
template class KelNSPrim<KelRef<KelObject>>;
