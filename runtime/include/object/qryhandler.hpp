// Query handlers: what the evaluation of a parsed query does at each step.
// The data handler collects the values into numbered entries of a table
// (nested tables for arrays and object members); the set handler writes a
// table's values into the leaves, one after another in visiting order. The
// probed handlers put probes on what they meet and, when a watched value
// changes, evaluate their own part of the query again and hand the fresh
// values to an acceptor object under their tag; the array handler follows
// the insertions, replacements and removals of one array element by
// element.
#pragma once

#include <array.hpp>
#include <atomstring.hpp>
#include <kelnum.hpp>
#include <kelref.hpp>
#include <object.hpp>
#include <oqlparse.hpp>

#include <atomic>
#include <cstddef>
#include <mutex>
#include <utility>
#include <vector>

class KelQueryHandler;
class KelTable;

// The holder of a plain value (not an object of its own) during one step of
// an evaluation: handlers read it in handleLeafData and keep nothing of it.
class KelQueryLeafValue final : public KelProbeObject {
public:
    KelQueryLeafValue() : KelProbeObject(-1) { }
    KelData& getKelData(KelData& value) const override;
    // Takes the value; while the holder stands for an element of a value
    // array, the element takes it too (the holder only has a copy).
    void setKelData(const KelData& value) override;
    // The element the held value was read from, for one step; a null array
    // ends the binding.
    void bindElement(KelBaseArray* array, long index);

    KelData fValue;

private:
    KelBaseArray* fArray { nullptr };
    long fIndex { -1 };
};

// The step of an array child: the elements from lower to upper (both
// within the array) go to the handler, each with the array node's element
// query (its first child) when it has one, else as leaves. Object elements
// are passed as themselves, other values through the holder.
void kelQueryArrayElements(KelBaseArray& array, KelOQLParseNode& arrayNode, KelQueryHandler& handler, long lower,
                           long upper, KelQueryLeafValue& holder);

class KelQueryHandler : public KelObject {
public:
    KelQueryHandler() = default;
    KelQueryHandler(const KelQueryHandler& other) : KelObject(other) { }
    // Disconnects the handler.
    ~KelQueryHandler() override;
    KelQueryHandler& operator=(const KelQueryHandler& other);

    KEL_GET_SDO(KelQueryHandler)
    KEL_SET_EQUALTO(KelQueryHandler)

    // The three entering steps answer the handler that continues below, or
    // null to skip what is entered.
    virtual KelQueryHandler* enterHandlerTag(const KelAtom& tag, KelObject* object, KelOQLParseNode* subQuery);
    virtual KelQueryHandler* enterArray(KelBaseArray* array, KelOQLParseNode* subQuery, int lowerBound, int upperBound);
    virtual KelQueryHandler* enterComplexField(KelObject* object, KelOQLParseNode* subQuery, KelProbeObject* reference,
                                               KelNum<int> index);
    virtual void handleLeafData(KelProbeObject* data, bool flagged, bool dataFromFuncReturn);
    virtual bool implementsProbing();
    virtual void setElementQuery(KelOQLParseNode* query);
};

class KelDataQueryHandler : public KelQueryHandler {
public:
    KelDataQueryHandler() = default;
    // The storage is the caller's; without accept-tags, tags are skipped.
    KelDataQueryHandler(KelTable* storage, bool acceptTags) : fStorage(storage), fAcceptTags(acceptTags) { }
    KelDataQueryHandler(const KelDataQueryHandler& other);
    ~KelDataQueryHandler() override = default;
    KelDataQueryHandler& operator=(const KelDataQueryHandler& other);

    KEL_GET_SDO(KelDataQueryHandler)
    KEL_SET_EQUALTO(KelDataQueryHandler)

    KelQueryHandler* enterHandlerTag(const KelAtom& tag, KelObject* object, KelOQLParseNode* subQuery) override;
    KelQueryHandler* enterArray(KelBaseArray* array, KelOQLParseNode* subQuery, int lowerBound, int upperBound) override;
    KelQueryHandler* enterComplexField(KelObject* object, KelOQLParseNode* subQuery, KelProbeObject* reference,
                                       KelNum<int> index) override;
    void handleLeafData(KelProbeObject* data, bool flagged, bool dataFromFuncReturn) override;

    KelTable* getStorage() { return fStorage; }

private:
    // "0", "1", ... in visiting order.
    KelAtom nextKey();
    // The value under the next key; answers where it lies.
    long store(KelData value);
    // A nested table under the next key with a handler on it, or an empty
    // value and null when there is nothing to enter.
    KelQueryHandler* enterNested(bool present);
    // Collects into another nested table, numbering from "0" again.
    void restart(KelTable* storage);

    KelTable* fStorage { nullptr };
    long fCounter { 0 };
    bool fAcceptTags { false };
    // The storage is a nested table that this handler's parent made.
    bool fGrowsTable { false };
    // The handlers made for nested tables; they live as long as this one.
    std::vector<KelRef<KelDataQueryHandler>> fNested;
};

class KelSetQueryHandler : public KelQueryHandler {
public:
    KelSetQueryHandler() = default;
    KelSetQueryHandler(KelTable* source, bool flag) : fSource(source), fFlag(flag) { }
    KelSetQueryHandler(const KelSetQueryHandler& other);
    ~KelSetQueryHandler() override = default;
    KelSetQueryHandler& operator=(const KelSetQueryHandler& other);

    KEL_GET_SDO(KelSetQueryHandler)
    KEL_SET_EQUALTO(KelSetQueryHandler)

    // A null leaf, or one past the table's last value, is left as it is; the
    // position still advances so later leaves keep their values.
    void handleLeafData(KelProbeObject* data, bool flagged, bool dataFromFuncReturn) override;

private:
    long fPosition { 0 };
    KelTable* fSource { nullptr };
    bool fFlag { false };
};

class KelProbedQueryHandler : public KelQueryHandler {
public:
    KelProbedQueryHandler();
    // The acceptor is not counted: it outlives the handler tree it asked for.
    KelProbedQueryHandler(const KelAtom& tag, KelObject* queriedObject, KelOQLParseNode* query, KelObject* acceptor);
    // The tag, the queried object, the acceptor, the query and the path;
    // probes and sub-handlers belong to the handler that made them.
    KelProbedQueryHandler(const KelProbedQueryHandler& other);
    // Removes every probe and releases the sub-handlers.
    ~KelProbedQueryHandler() override;
    // The path and the query.
    KelProbedQueryHandler& operator=(const KelProbedQueryHandler& other);

    KEL_GET_SDO(KelProbedQueryHandler)
    KEL_SET_EQUALTO(KelProbedQueryHandler)

    // A tag gets a handler of its own, delivering under the tag's name.
    KelQueryHandler* enterHandlerTag(const KelAtom& tag, KelObject* object, KelOQLParseNode* subQuery) override;
    KelQueryHandler* enterArray(KelBaseArray* array, KelOQLParseNode* subQuery, int lowerBound, int upperBound) override;
    // A plain member's object is watched by this handler; an array element
    // (index 0 or more) gets a handler of its own whose path ends with the
    // index.
    KelQueryHandler* enterComplexField(KelObject* object, KelOQLParseNode* subQuery, KelProbeObject* reference,
                                       KelNum<int> index) override;
    // Flagged values and values that functions answered are not watched.
    void handleLeafData(KelProbeObject* data, bool flagged, bool dataFromFuncReturn) override;
    bool implementsProbing() override;

    // Evaluates this handler's part of the query into a table, puts the
    // path in front of it and hands it to the acceptor under the tag.
    void queriedDataChanged();
    // The object a watched reference holds was replaced: watch afresh, then
    // deliver.
    void queriedReferenceChanged();
    void probe(KelProbeObject* object);
    // Every probe of this handler goes, and with the sub-handlers theirs.
    void removeProbes();
    // Sets the path element in this handler and all below it, whose paths
    // begin with this one's; a handler whose path is shorter keeps it.
    void setPathElement(int position, int value);

    // Made at the first call: the handlers themselves deliver under the
    // tag's atom, and an element handler has one of its own.
    const KelAtomString& getTag() const;
    // A copy of the path, made again only after the path changed.
    const std::vector<int>& getPath() const;
    KelObject* getQueriedObject() const { return fQueriedObject; }
    KelObject* getAcceptor() const { return fAcceptor; }
    KelOQLParseNode* getQuery() const { return fQuery; }
    long subHandlerCount() const { return static_cast<long>(fSubHandlers.size()); }
    // Null outside the sub-handlers.
    KelProbedQueryHandler* subHandlerAt(long position) const;
    long probeCount() const { return (fFirstProbe.fObject ? 1 : 0) + static_cast<long>(fProbes.size()); }

protected:
    struct ProbeRecord {
        KelProbeObject* fObject;
        long fProbeId;
    };

    // Evaluates this handler's part of the query over what it watches.
    virtual void evaluate(KelQueryHandler* handler);
    // Registers and records a probe on the object (mask 1024), under the
    // probe-client flag the handler was made with. The object is counted
    // until the probe goes, so that an element removed from its array and
    // released still exists when the probe is taken off.
    void addRecordedProbe(KelProbeObject* object, KelProbeCallback callback);
    // The handler takes this one's path (and the index, when there is one)
    // and joins the sub-handlers at the end.
    KelProbedQueryHandler* adopt(KelProbedQueryHandler* handler, const int* index);

    // Holds an object by its count, as a reference handle would, without
    // being an observable object itself: a watched list has a sub-handler
    // with its query an element, and a handle takes the probe table's lock
    // to go. For objects that are never persistent (a handle loads those).
    template <class T>
    class Counted {
    public:
        Counted(T* object = nullptr) : fObject(object) { hold(); }
        Counted(const Counted& other) : fObject(other.fObject) { hold(); }
        Counted(Counted&& other) noexcept : fObject(other.fObject), fCounted(other.fCounted)
        {
            other.fObject = nullptr;
            other.fCounted = false;
        }
        Counted& operator=(Counted other) noexcept
        {
            std::swap(fObject, other.fObject);
            std::swap(fCounted, other.fCounted);
            return *this;
        }
        ~Counted()
        {
            if (fCounted)
                fObject->decrementRefCount();
        }
        operator T*() const { return fObject; }
        T* operator->() const { return fObject; }
        T& operator*() const { return *fObject; }

    private:
        void hold()
        {
            fCounted = fObject && !fObject->isInline();
            if (fCounted)
                fObject->incrementRefCount();
        }
        T* fObject;
        bool fCounted { false };
    };
    using HeldHandler = Counted<KelProbedQueryHandler>;

    // A path's indexes, the first few in place: an element handler's path is
    // mostly its index alone, and a vector would allocate for every element.
    class PathElements {
    public:
        std::size_t size() const { return fSize; }
        int operator[](std::size_t i) const { return i < kInPlace ? fInPlace[i] : fMore[i - kInPlace]; }
        void set(std::size_t i, int value) { (i < kInPlace ? fInPlace[i] : fMore[i - kInPlace]) = value; }
        void push_back(int value)
        {
            if (fSize < kInPlace)
                fInPlace[fSize] = value;
            else
                fMore.push_back(value);
            ++fSize;
        }

    private:
        static constexpr std::size_t kInPlace = 3;
        int fInPlace[kInPlace] {};
        std::size_t fSize { 0 };
        std::vector<int> fMore;
    };

    // The queried object, held by its count; read, a persistent one is
    // loaded first, as a reference handle loads it. Not a handle: an element
    // handler holds one, and a handle is an observable object of its own.
    class Queried : public Counted<KelObject> {
    public:
        using Counted<KelObject>::Counted;
        operator KelObject*() const { return loaded(); }
        KelObject* operator->() const { return loaded(); }

    private:
        KelObject* loaded() const;
    };

    Counted<KelOQLParseNode> fQuery;
    KelAtom fTag;
    mutable std::atomic<KelAtomString*> fTagString { nullptr };
    PathElements fPath;
    // What getPath answers, and whether it still is the path.
    mutable std::vector<int> fPathShown;
    mutable std::atomic<bool> fPathShownIsCurrent { false };
    mutable std::mutex fPathShownLock;
    std::vector<HeldHandler> fSubHandlers;
    Queried fQueriedObject;
    KelObject* fAcceptor { nullptr };
    // The first probe recorded, then the others in order.
    ProbeRecord fFirstProbe { nullptr, -1 };
    std::vector<ProbeRecord> fProbes;
    bool fProbeClientIsActive { false };

private:
    // The probe callbacks, in the probe list's callback type.
    void onDataChanged(KelProbeObject* changed);
    void onReferenceChanged(KelProbeObject* changed);
};

class KelProbedArrayQueryHandler : public KelProbedQueryHandler {
public:
    KelProbedArrayQueryHandler() = default;
    // Starts watching the array; an upper bound of -1 follows the array to
    // its last element.
    KelProbedArrayQueryHandler(const KelAtom& tag, KelObject* array, KelOQLParseNode* query, KelObject* acceptor,
                               int lowerBound, int upperBound);
    KelProbedArrayQueryHandler(const KelProbedArrayQueryHandler& other);
    ~KelProbedArrayQueryHandler() override = default;
    KelProbedArrayQueryHandler& operator=(const KelProbedArrayQueryHandler& other);

    KEL_GET_SDO(KelProbedArrayQueryHandler)
    KEL_SET_EQUALTO(KelProbedArrayQueryHandler)

    KelQueryHandler* enterArray(KelBaseArray* array, KelOQLParseNode* subQuery, int lowerBound, int upperBound) override;
    // An element handler, appended; the reference is not watched.
    KelQueryHandler* enterComplexField(KelObject* object, KelOQLParseNode* subQuery, KelProbeObject* reference,
                                       KelNum<int> index) override;
    void setElementQuery(KelOQLParseNode* query) override;

    // The probes on the array and on its announcements.
    void probeArray();
    // The array was replaced or emptied: watch it afresh.
    void rebuild();
    // The array is about to empty: the element handlers go.
    void arrayCleared();
    // The announcements: the index is the one the array reports.
    void insertChanged(KelNum<long>& index);
    void setChanged(KelNum<long>& index);
    void removeChanged(KelNum<long>& index);

    int getLowerBound() const { return fLowerBound; }
    int getUpperBound() const { return fUpperBound; }
    KelOQLParseNode* getElementQuery() const { return fElementQuery; }

protected:
    // The array node's step over the array: its elements in the bounds,
    // each with the element query or as a leaf.
    void evaluate(KelQueryHandler* handler) override;

private:
    KelBaseArray* array() const;
    // A new element handler for element i, evaluated, taken out of the
    // list where enterComplexField put it, and answered; null when
    // enterComplexField answers no probed handler.
    KelRef<KelProbedQueryHandler> elementHandler(long i);
    // Every element handler from the position on carries its element's
    // index at this handler's depth of the path.
    void renumberFrom(long position);
    // The element handlers (or leaf probes) of a bounded window, made again
    // for the elements now in it.
    void watchWindow();
    bool aboveUpperBound(long i) const { return fUpperBound >= 0 && i > fUpperBound; }
    // A lower bound or an upper bound was given.
    bool hasBounds() const { return fLowerBound != 0 || fUpperBound != -1; }

    void onRebuild(KelProbeObject* changed);
    void onCleared(KelProbeObject* changed);
    void onInserted(KelProbeObject* changed);
    void onSet(KelProbeObject* changed);
    void onRemoved(KelProbeObject* changed);

    int fLowerBound { 0 };
    int fUpperBound { -1 };
    KelRef<KelOQLParseNode> fElementQuery;
};
