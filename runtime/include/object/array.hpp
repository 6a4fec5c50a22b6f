// The framework's observable arrays. KelBaseArray defines the element
// interface, leaves the storage to its subclasses, announces every change
// through a fixed set of probe fields (indexes, the element concerned,
// signals) that views, mappers and remote lists listen to, and keeps one
// selection set for every pair (selection ID, client), whose indexes follow
// their elements through every insertion, removal and exchange.
// KelObjectDataArray stores KelData elements, in practice counted objects,
// keeps each client's single-selected object, and answers sub-arrays.
//
// Indexes count from 0; -2 means all elements, -3 several, -4 none (the
// initial value of every index field), -5 not found.
#pragma once

#include <dataobject.hpp>
#include <enumt.hpp>
#include <iterate.hpp>
#include <keldata.hpp>
#include <kelnum.hpp>
#include <kelref.hpp>
#include <listvocab.hpp>
#include <object.hpp>
#include <perclient.hpp>
#include <selection.hpp>
#include <signal.hpp>

#include <platform/afx_coll.hpp>

#include <atomic>

class KelArrayViewInfo;
class KelObjectDataArray;

inline constexpr long kelAllIndexes = -2;
inline constexpr long kelSeveralIndexes = -3;
inline constexpr long kelNoIndex = -4;
inline constexpr long kelIndexNotFound = -5;

// A word of context by which a tree view finds the path to an array; the
// views library's tree path context derives from it.
class KelPathContext {
public:
    using Data = void*;

    KelPathContext() = default;
    KelPathContext(const KelPathContext&) = default;
    KelPathContext& operator=(const KelPathContext&) = default;
    virtual ~KelPathContext();

    // Does nothing here.
    virtual void getPath(KelObjectDataArray& array);

    Data fData { nullptr };

    static Data fCurrentPath;
};

// The per-client values of the arrays' per-client references; the core
// makes those of numbers and signals.
extern template class KelNS<KelRef<KelObject>>;
extern template class KelNSPrim<KelRef<KelObject>>;
extern template class KelNS<KelRef<KelArrayViewInfo>>;
extern template class KelNSPrim<KelRef<KelArrayViewInfo>>;

class KelBaseArray : public KelObject {
public:
    using ForEachFunction = bool (*)(void* element, void* context, long index);

    KelBaseArray();
    // The index fields, the current client's values of the per-client ones,
    // the element being handled, sRemoveAll, sComputeChildren and the view
    // description; no selection sets.
    KelBaseArray(const KelBaseArray& other);
    ~KelBaseArray() override;
    // Under the array's probes, which fire once at the end.
    KelBaseArray& operator=(const KelBaseArray& other);

    KEL_GET_SDO(KelBaseArray)
    KEL_SET_EQUALTO(KelBaseArray)

    void turnProbesOff(KelProbeObjectScope scope) override;
    // Members do not fire; the array does, once, unless fire is false or the
    // scope leaves the array itself out (1, 2).
    void turnProbesOn(bool fire, KelProbeObjectScope scope) override;
    bool controlsConcurrency() const override;
    // Reconciles a list message of the server with a client message that
    // crossed it: answers whether the pair was known.
    bool resolveConcurrencyConflict(KelConcurrencyInfo& info) const override;

    // --- the element interface, in this order. The base's inserts, appends
    // and removals are the announcements the storage subclasses call once
    // their storage has changed.
    virtual long length();
    virtual long insertDataAt(long index, const KelData& data, long count = 1);
    virtual long insertBaseArrayAt(long startIndex, KelBaseArray& newArray);
    virtual long addData(const KelData& data);
    // The old length.
    virtual long addBaseArray(KelBaseArray& array);
    virtual void removeAt(long index, long count = 1, bool removeFromDataSource = false);
    // Announces, then empties, then announces that it is empty.
    virtual void removeAll(bool removeFromDataSource = false);
    virtual void setDataAt(long index, const KelData& data);
    // The element in a buffer of the array: good until the next elementAt or
    // change.
    virtual KelData& elementAt(long index);
    virtual long insertSorted(const KelData& data);

    // --- selections of the pair (selectionID, client); a null client is the
    // current one
    virtual void selectAll(long selectionID = 0, KelClient* client = nullptr);
    virtual void deselectAll(long selectionID = 0, KelClient* client = nullptr);
    virtual void selectAt(long selectIndex, long selectionID = 0, KelClient* client = nullptr);
    virtual void deselectAt(long selectIndex, long selectionID = 0, KelClient* client = nullptr);
    // Makes the element the only selected one; an index outside the array
    // changes nothing.
    virtual void singleSelectAt(long selectIndex, long selectionID = 0, KelClient* client = nullptr);
    // Shared by all clients.
    virtual void superSelectAt(long selectIndex, long selectionID = 0, KelClient* client = nullptr);
    virtual void multipleSelect(bool isSelected, long* selectedList, long numSelected, long selectionID = 0,
                                KelClient* client = nullptr);
    virtual bool isSelected(long index, long selectionID = 0, KelClient* client = nullptr);
    virtual void expand(bool expand, long selectionID = 0, KelClient* client = nullptr);
    virtual bool isExpanded(long selectionID = 0, KelClient* client = nullptr);
    virtual bool isAbleToExpand(long selectionID = 0, KelClient* client = nullptr);
    virtual bool allowToExpand(long selectionID = 0, KelClient* client = nullptr);
    virtual void setAllowToExpand(bool allowExpansion, long selectionID = 0, KelClient* client = nullptr);

    // --- sub-arrays and expansion
    // A value holding a new object data array of the elements from begin, to
    // the end for a negative count; a range past the elements is clipped.
    virtual KelData getSubArray(long begin, long count);
    virtual KelData getSubObjectArray(const KelString& field, long begin, long count,
                                      KelEnumT<KelArrayViewDataRep> dataRep = kelIgnoreArrayViewInfo);
    virtual void expandAll(const KelAtom& memberName, bool expand, long selectionID = 0, KelClient* client = 0);

    // --- storage
    // The array whose elements these are (this one, but for a surrogate).
    virtual KelBaseArray* realArray();
    virtual void growSize(int size);
    virtual void selectionStateAt(long index, bool selected, long selectionID = 0, KelClient* client = nullptr);
    virtual void* baseDataPtr();
    virtual int elementSize();
    // What sorters and forEach hand to their functions: an object array's
    // element object, a value array's value.
    virtual void* getElementPtr(long index);
    // Exchanges two elements, and every selection set follows; indexes
    // outside the array change nothing.
    virtual void swap(long a, long b);
    virtual KelPathContext* getPathContext();
    virtual void setPathContext(KelPathContext* context);
    // The first index whose element equals data; -5 when none.
    virtual long lookupData(const KelData& data);
    // Calls fn on the elements from start to end (the last for a negative
    // end) until it answers false, and answers that index; -5 when it never
    // does. An element that the function removes does not make it skip the
    // next.
    virtual long forEach(ForEachFunction fn, void* context, long start, long end);
    virtual void setIndex(long index);
    virtual long getIndex();

    // --- element access and the walk over the current index
    KelData& operator[](long i);
    void reset() { setIndex(0); }
    void resetEnd() { setIndex(length() - 1); }
    bool isLegal() { return getIndex() >= 0 && getIndex() < length(); }
    explicit operator bool() { return isLegal(); }
    bool operator++();
    bool operator++(int) { return ++*this; }
    bool operator--();
    bool operator--(int) { return --*this; }
    KelData& get();
    KelData& operator()() { return get(); }

    // --- selections, not virtual
    // The set of the pair, made empty the first time. The reference is the
    // application thread's, valid until the client ends: a client ending on
    // another thread drops its sets.
    KelSelectionSet& getSelectionSet(long selectionID = 0, KelClient* client = nullptr);
    // A copy of the pair's set, taken under the lock a client's end waits
    // for, so that it may be read on any thread.
    KelSelectionSet selectionCopy(long selectionID = 0, KelClient* client = nullptr);
    // Empties the target and adds the selected elements to it in ascending
    // order, with its probes off; the caller fires them when it needs to.
    void getSelectedList(KelBaseArray& target, long selectionID = 0, KelClient* client = nullptr);
    // Removes the selected elements, the highest first.
    void removeSelected(bool removeFromDataSource = false, long selectionID = 0, KelClient* client = nullptr);
    // The selected indexes, ascending, in a new array that lives until the
    // next call on any array unless the caller takes a reference.
    KelBaseArray* getSelectionSetArray(long selectionID = 0, KelClient* client = nullptr);

    KelArrayViewInfo* getArrayViewInfo();
    void setArrayViewInfo(KelArrayViewInfo* info);

    // --- the published fields, in this order
    KelDataObject fActiveElement;
    KelNSPrim<KelNum<bool>> fExpand;
    KelNum<long> fCurrentSelectionID { kelNoIndex };
    KelNum<bool> fSelectionState;
    KelNSPrim<KelNum<long>> fSelectedAt { KelNum<long>(kelNoIndex) };
    KelNSPrim<KelSignal> sSelect;
    KelNSPrim<KelNum<long>> fLastSelectedAt { KelNum<long>(kelNoIndex) };
    KelNum<long> fSuperSelectedAt { kelNoIndex };
    KelSignal sSuperSelect;
    KelNum<long> fInsertedAt { kelNoIndex };
    KelNum<long> fRemovedAt { kelNoIndex };
    KelNum<long> fSetAt { kelNoIndex };
    KelSignal sAboutToRemoveAll;
    KelSignal sRemoveAll;
    KelNSPrim<KelSignal> sComputeChildren;
    KelNSPrim<KelRef<KelArrayViewInfo>> fViewInfo;
    KelSignal sInserted;
    KelSignal sLengthChanged;

protected:
    // The parts of the announcements that keep the selections on their
    // elements: every set, and the current client's fSelectedAt, without
    // firing it.
    void selectionsInsertedAt(long index, long count);
    void selectionsRemovedAt(long index, long count);
    // What a storage class does once it removed `count` elements at
    // `index`: the base's announcement, fRemovedAt for one element (else
    // the array's probes fire), the element being handled let go.
    void announceRemoved(long index, long count, bool removeFromDataSource);
    // The announcement that the array is empty, after sAboutToRemoveAll
    // fired and the storage was emptied.
    void announceEmptied();
    // The assertion report of an operation that the storage class must give.
    static void reportUnprovided(const char* what);
    // Every selection set of the array deselects all its items.
    void deselectAllSets();

    // The rows the view description shapes, when there is one and the
    // representation asks for it.
    bool viewInfoSubArray(long begin, long end, KelEnumT<KelArrayViewDataRep> dataRep, KelData& rows);

    KelData fElementBuffer;

private:
    friend class KelSelectionOwners;

    using SetMap = CMap<KelSelectionKey, const KelSelectionKey&, KelSelectionSet*, KelSelectionSet*>;

    template <class F>
    void forEachSet(F function);
    // The set of exactly that key, made empty the first time.
    KelSelectionSet& setFor(const KelSelectionKey& key);
    void removeAllSets();
    // Drops the sets of a client that ended.
    void removeClientSets(KelClient* client);
    // The last index becomes fSelectedAt's value before it changes.
    void rememberLastIndex();
    // The handle to the view description, copied or assigned from another
    // array's; defined with the glue, beside the description's own class.
    static KelNSPrim<KelRef<KelArrayViewInfo>> copyViewInfo(const KelBaseArray& other);
    void assignViewInfo(const KelBaseArray& other);

    SetMap fSelectionSets;
    // How many sets the map holds, written under the registry's lock and
    // read without it, so that an array without sets is seen as such
    // without the lock.
    std::atomic<int> fSetCount { 0 };
    long fIndex { 0 };
    KelPathContext* fPathContext { nullptr };
};

class KelBaseArrayIterator : public KelIterator {
public:
    explicit KelBaseArrayIterator(KelBaseArray& array) : fArray(&array) { }

    long countItems() override { return fArray->length(); }
    void* getLowLevelCurrent() override { return &current(); }
    KelData& operator*() { return current(); }
    KelData* operator->() { return &current(); }
    KelData& operator()() { return current(); }

private:
    KelData& current() { return (*fArray)[fPosition]; }

    KelBaseArray* fArray;
};

class KelObjectDataArray : public KelBaseArray {
public:
    KelObjectDataArray();
    // The elements and the base part; no selected object.
    KelObjectDataArray(const KelObjectDataArray& other);
    ~KelObjectDataArray() override;
    KelObjectDataArray& operator=(const KelObjectDataArray& other);

    KEL_GET_SDO(KelObjectDataArray)
    KEL_SET_EQUALTO(KelObjectDataArray)

    long length() override;
    long insertDataAt(long index, const KelData& data, long count = 1) override;
    long insertBaseArrayAt(long startIndex, KelBaseArray& newArray) override;
    long addData(const KelData& data) override;
    long addBaseArray(KelBaseArray& array) override;
    void removeAt(long index, long count = 1, bool removeFromDataSource = false) override;
    void removeAll(bool removeFromDataSource = false) override;
    void setDataAt(long index, const KelData& data) override;
    KelData& elementAt(long index) override;

    void selectAll(long selectionID = 0, KelClient* client = nullptr) override;
    void deselectAll(long selectionID = 0, KelClient* client = nullptr) override;
    void selectAt(long selectIndex, long selectionID = 0, KelClient* client = nullptr) override;
    void deselectAt(long selectIndex, long selectionID = 0, KelClient* client = nullptr) override;
    void singleSelectAt(long selectIndex, long selectionID = 0, KelClient* client = nullptr) override;

    KelData getSubObjectArray(const KelString& field, long begin, long count,
                              KelEnumT<KelArrayViewDataRep> dataRep = kelIgnoreArrayViewInfo) override;
    void expandAll(const KelAtom& memberName, bool expand, long selectionID = 0, KelClient* client = 0) override;

    void growSize(int size) override;
    void* baseDataPtr() override;
    int elementSize() override;
    void* getElementPtr(long index) override;

    // The published field.
    KelNSPrim<KelRef<KelObject>> fCurrentSelectedObject;

protected:
    CArray<KelData, const KelData&> fElements;

private:
    // The object of element `index`, null for none or an index outside.
    KelObject* objectAt(long index);
    // Sets fCurrentSelectedObject for the current client.
    void selectObject(KelObject* object);
};

class KelObjectDataArrayIterator : public KelIterator {
public:
    explicit KelObjectDataArrayIterator(KelObjectDataArray& array) : fArray(&array) { }

    long countItems() override { return fArray->length(); }
    // The element's object.
    void* getLowLevelCurrent() override { return current().realObjectAddress(); }
    KelData& operator*() { return current(); }
    KelData* operator->() { return &current(); }
    KelData& operator()() { return current(); }

private:
    KelData& current() { return (*fArray)[fPosition]; }

    KelObjectDataArray* fArray;
};
