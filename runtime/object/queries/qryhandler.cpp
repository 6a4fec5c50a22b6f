/*
 * Supplies the handlers that decide what happens to a query's results. The evaluation calls a
 * handler on entering a tag, array or nested object and on reaching a leaf; an enter call returns
 * the handler for the part below, or null to leave it out. One kind collects leaves into nested
 * tables, one writes values from a table into the leaves, and one puts probes on what it passes.
 * The watching handlers form a tree; when watched data changes, the handler concerned evaluates
 * again with a collector and hands the table to its acceptor.
 */
#include <qryhandler.hpp>

#include <keldebug.hpp>
#include <nslist.hpp>
#include <objectregister.hpp>
#include <signal.hpp>
#include <table.hpp>

#include "queries/querysteps.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <typeinfo>
#include <vector>

namespace {

constexpr unsigned short kProbeMask = 1024;

// The most numbered keys a thread keeps interned: as many as a long list's
// rows, and no more than a few hundred kilobytes.
constexpr long kRememberedKeys = 1 << 16;

// Turns a pointer to a subclass's member into the general callback type. That holds up only if the
// callback is later called on an object of that subclass, which is why addRecordedProbe registers
// this as the receiver.
template <class Callback>
KelProbeCallback callbackOf(Callback callback)
{
    return static_cast<KelProbeCallback>(callback);
}

} // namespace

// ---------------------------------------------------------------------------
// The leaf holder and the array step

KelData& KelQueryLeafValue::getKelData(KelData& value) const
{
    value = fValue;
    return value;
}

// While the holder is bound, a write reaches the array's element as well as the held copy;
// unbound, it changes the held value alone.
void KelQueryLeafValue::setKelData(const KelData& value)
{
    fValue = value;
    if (fArray)
        fArray->setDataAt(fIndex, value);
}

void KelQueryLeafValue::bindElement(KelBaseArray* array, long index)
{
    fArray = array;
    fIndex = array ? index : -1;
}

// Takes handler over the elements lower to upper, both included. Without an element query they go
// to handleLeafData as leaves; with one, each is entered through enterComplexField with its index
// and then evaluated. holder is the caller's and is reused for each plain value.
void kelQueryArrayElements(KelBaseArray& array, KelOQLParseNode& arrayNode, KelQueryHandler& handler, long lower,
                           long upper, KelQueryLeafValue& holder)
{
    // A window reaching past the end gives nothing rather than a part: with 3 elements, 1 to 5 is
    // left out, so a caller wanting what is there clips first, as watchWindow does. An empty array
    // with 0 to -1 passes, and setElementQuery below is still called, so a watching handler knows
    // what to ask of elements inserted later.
    if (lower < 0 || upper >= array.length())
        return;
    KelArray<KelOQLParseNode>* children = arrayNode.getChildList();
    KelOQLParseNode* elementQuery = children && children->length() > 0 ? (*children)[0] : nullptr;
    // A tag node is no KelOQLMemberNode, so the type is tested before the cast.
    const bool flagged = arrayNode.getType() != kelTagNode && static_cast<KelOQLMemberNode&>(arrayNode).fIsFlagged;
    if (elementQuery)
        handler.setElementQuery(elementQuery);
    // A list's elements are mostly of one class: each class is cast once.
    KelCastByTable<KelObject> objects;
    // The length is read again on each pass: should a handler's work shorten the array, the walk
    // stops instead of reading past its end.
    for (long k = lower; k <= upper && k < array.length(); ++k) {
        KelData element = array.elementAt(k);
        const bool isObject = element.getType() == kelObjectType || element.getType() == kelProbeObjectType;
        KelProbeObject* object = isObject ? static_cast<KelProbeObject*>(element) : nullptr;
        if (!elementQuery) {
            // A value array's elements are plain values, not objects.
            if (isObject) {
                handler.handleLeafData(object, flagged, false);
            } else {
                // Bound for the step, so that a set query writes the element.
                struct Unbind {
                    KelQueryLeafValue& fHolder;
                    ~Unbind() { fHolder.bindElement(nullptr, -1); }
                } unbind { holder };
                holder.fValue = element;
                holder.bindElement(&array, k);
                handler.handleLeafData(&holder, flagged, false);
            }
            continue;
        }
        KelObject* elementObject = objects.cast(object);
        // Entered even without an object, so that element handlers stay in
        // step with the elements.
        const KelStepHandler<KelQueryHandler> sub(handler.enterComplexField(elementObject, elementQuery, nullptr,
                                                                            KelNum<int>(static_cast<int>(k))));
        if (elementObject && sub)
            elementObject->evaluateQuery(elementQuery, sub.get());
    }
}

// ---------------------------------------------------------------------------
// The base: enter everything with the same handler.

KelQueryHandler::~KelQueryHandler()
{
    disconnect(true, true);
}

KelQueryHandler& KelQueryHandler::operator=(const KelQueryHandler& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this)
        KelObject::operator=(other);
    return *this;
}

// The base enter methods return this, so without an override one handler meets the leaves of the
// whole query in a single flat sequence. KelSetQueryHandler depends on that for its running
// position.
KelQueryHandler* KelQueryHandler::enterHandlerTag(const KelAtom&, KelObject*, KelOQLParseNode*)
{
    return this;
}

KelQueryHandler* KelQueryHandler::enterArray(KelBaseArray*, KelOQLParseNode*, int, int)
{
    return this;
}

KelQueryHandler* KelQueryHandler::enterComplexField(KelObject*, KelOQLParseNode*, KelProbeObject*, KelNum<int>)
{
    return this;
}

void KelQueryHandler::handleLeafData(KelProbeObject*, bool, bool)
{
    KEL_ASSERT_MSG(false, "Pure virtual function");
}

bool KelQueryHandler::implementsProbing()
{
    return false;
}

// Called by kelQueryArrayElements before the first element. KelProbedArrayQueryHandler keeps the
// query for elements that come later; here it is ignored.
void KelQueryHandler::setElementQuery(KelOQLParseNode*) { }

// ---------------------------------------------------------------------------
// Collecting data

KelDataQueryHandler::KelDataQueryHandler(const KelDataQueryHandler& other)
    : KelQueryHandler(other), fStorage(other.fStorage), fAcceptTags(other.fAcceptTags)
{
}

KelDataQueryHandler& KelDataQueryHandler::operator=(const KelDataQueryHandler& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this)
        KelQueryHandler::operator=(other);
    return *this;
}

// Hands out the decimal name of fCounter and counts on. Entry n of the thread's list is the name
// of n, so a known number costs an index and no formatting.
KelAtom KelDataQueryHandler::nextKey()
{
    // Every table of every query is keyed "0", "1", ...: each thread keeps
    // the names it has interned, which live as long as the process.
    thread_local std::vector<KelAtom> numberedOnThread;
    // One look-up of the thread's list: each is a call.
    std::vector<KelAtom>& numbered = numberedOnThread;
    const long number = fCounter++;
    if (number >= 0 && static_cast<std::size_t>(number) < numbered.size())
        return numbered[static_cast<std::size_t>(number)];
    char text[24];
    std::snprintf(text, sizeof text, "%ld", number);
    // A name is added only when its number is the next one, which keeps the list without gaps. A
    // number beyond the end, or from kRememberedKeys (65536) on, gets its atom for this call and
    // is not remembered.
    const KelAtom key(text);
    if (number >= 0 && static_cast<std::size_t>(number) == numbered.size() && number < kRememberedKeys)
        numbered.push_back(key);
    return key;
}

// An accepted tag is collected by this same handler, so its values follow in the same table
// without a level of their own; null leaves the tagged part out.
KelQueryHandler* KelDataQueryHandler::enterHandlerTag(const KelAtom&, KelObject*, KelOQLParseNode*)
{
    return fAcceptTags ? this : nullptr;
}

// Puts the value under the next number and returns its index. A sorted table, or one with entries
// from elsewhere, is addressed by key instead: a caller's table with 2 entries against a counter
// of 0 goes that way.
long KelDataQueryHandler::store(KelData value)
{
    // While the table holds only what this handler put there, the new key
    // is in none of its elements and goes at the end: a search for it
    // would read the whole table for every value.
    const bool onlyOurs = !fStorage->isSorted() && fStorage->getLength() == fCounter;
    // Asked for after the comparison above, since nextKey raises fCounter: with 3 values stored,
    // length and counter are both 3, and the new key "3" goes to slot 3.
    const KelAtom key = nextKey();
    if (!onlyOurs) {
        fStorage->set(key, value);
        return fStorage->getIndexFromAtom(key);
    }
    const long at = fStorage->getLength();
    // A table grown by its small step alone is copied over and over as a
    // long array's values arrive. Only the nested tables this handler made
    // grow faster: an image gives a nested table's capacity as its length,
    // but the caller's table is written as it lies in memory.
    if (fGrowsTable && at == fStorage->capacity() && at < KelSeq::kMaxLength)
        fStorage->setPhysicalLength(std::min<long>(std::max<long>(2 * at, fStorage->growSize()), KelSeq::kMaxLength));
    // Moved into its slot: a copy would count a held string or object once
    // more, only to release it again as the step ends.
    fStorage->insert(at, key, std::move(value));
    return at;
}

// Leaves the handler as enterNested would build a new one for this table. fNested is kept, so the
// handlers of deeper levels can be reused as well.
void KelDataQueryHandler::restart(KelTable* storage)
{
    fStorage = storage;
    fCounter = 0;
    fAcceptTags = true;
    fGrowsTable = true;
}

KelQueryHandler* KelDataQueryHandler::enterNested(bool present)
{
    if (!fStorage)
        return nullptr;
    // A missing array or object takes an empty slot, so that the values behind it keep their
    // positions, and the null return keeps the evaluation from going into it.
    if (!present) {
        store(KelData());
        return nullptr;
    }
    // Made with its first buffer in one block: a list has one for every
    // element.
    KelTable* table = KelTable::newWithBuffer(4);
    store(KelData(table));
    // The handler of the last nested table is done with it once no one but
    // this handler holds it (an evaluation enters one table at a time): it
    // takes the new table, so that a list's elements do not each make and
    // destroy a handler.
    if (!fNested.empty() && fNested.back()->getRefCount() == 1) {
        KelDataQueryHandler* handler = fNested.back();
        handler->restart(table);
        return handler;
    }
    auto* handler = new KelDataQueryHandler(table, true);
    handler->fGrowsTable = true;
    fNested.emplace_back(handler);
    return handler;
}

KelQueryHandler* KelDataQueryHandler::enterArray(KelBaseArray* array, KelOQLParseNode*, int, int)
{
    return enterNested(array != nullptr);
}

KelQueryHandler* KelDataQueryHandler::enterComplexField(KelObject* object, KelOQLParseNode*, KelProbeObject*,
                                                        KelNum<int>)
{
    return enterNested(object != nullptr);
}

void KelDataQueryHandler::handleLeafData(KelProbeObject* data, bool, bool)
{
    if (!fStorage)
        return;
    // Stays empty for a null leaf and is stored all the same, again to keep later positions right.
    KelData value;
    if (data)
        data->getKelData(value);
    store(std::move(value));
}

// ---------------------------------------------------------------------------
// Writing data

KelSetQueryHandler::KelSetQueryHandler(const KelSetQueryHandler& other)
    : KelQueryHandler(other), fSource(other.fSource), fFlag(other.fFlag)
{
}

KelSetQueryHandler& KelSetQueryHandler::operator=(const KelSetQueryHandler& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this)
        KelQueryHandler::operator=(other);
    return *this;
}

void KelSetQueryHandler::handleLeafData(KelProbeObject* data, bool, bool)
{
    // Counted before the tests, so that a null leaf uses up its value too: with source values 1,
    // 2, 3 and a null second leaf, the third leaf gets 3. Leaves beyond the end of the source stay
    // as they are.
    const long position = fPosition++;
    if (!data || !fSource || position >= fSource->getLength())
        return;
    const KelData& value = fSource->get(position);
    // Read for its type alone: a value of another type is converted to the type the leaf has now
    // before it is written.
    KelData current;
    data->getKelData(current);
    if (value.getType() == current.getType()) {
        data->setKelData(value);
        return;
    }
    value.checkType(current.getType());
    data->setKelData(value.transformToType(current.getType()));
}

// ---------------------------------------------------------------------------
// Watching

KelProbedQueryHandler::KelProbedQueryHandler() : fProbeClientIsActive(KelProbeObject::fProbeClientIsActive) { }

KelProbedQueryHandler::KelProbedQueryHandler(const KelAtom& tag, KelObject* queriedObject, KelOQLParseNode* query,
                                             KelObject* acceptor)
    : fQuery(query), fTag(tag), fQueriedObject(queriedObject), fAcceptor(acceptor),
      fProbeClientIsActive(KelProbeObject::fProbeClientIsActive)
{
}

// A copy takes over what to watch but neither the probes nor the sub-handlers; those come when it
// is evaluated with itself as the handler.
KelProbedQueryHandler::KelProbedQueryHandler(const KelProbedQueryHandler& other)
    : KelQueryHandler(other), fQuery(other.fQuery), fTag(other.fTag), fPath(other.fPath),
      fQueriedObject(other.fQueriedObject), fAcceptor(other.fAcceptor),
      fProbeClientIsActive(other.fProbeClientIsActive)
{
}

KelProbedQueryHandler::~KelProbedQueryHandler()
{
    // The probes have this as their receiver, so they must be off before the handler is gone.
    removeProbes();
    delete fTagString.load(std::memory_order_acquire);
}

const KelAtomString& KelProbedQueryHandler::getTag() const
{
    KelAtomString* made = fTagString.load(std::memory_order_acquire);
    if (made)
        return *made;
    auto* fresh = new KelAtomString(fTag);
    // Two threads asking at once: the first one's stays.
    if (fTagString.compare_exchange_strong(made, fresh, std::memory_order_acq_rel))
        return *fresh;
    // A failed exchange has put the winner's pointer into made, so the loser's string can go and
    // both callers return the same object.
    delete fresh;
    return *made;
}

KelProbedQueryHandler& KelProbedQueryHandler::operator=(const KelProbedQueryHandler& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        KelQueryHandler::operator=(other);
        fPath = other.fPath;
        fPathShownIsCurrent.store(false, std::memory_order_release);
        fQuery = other.fQuery;
    }
    return *this;
}

// A persistent object that is not loaded yet is refreshed first, so that a query does not read it
// unloaded. Null is passed on.
KelObject* KelProbedQueryHandler::Queried::loaded() const
{
    KelObject* object = Counted<KelObject>::operator KelObject*();
    if (object && object->isPersistent() && !object->isLoaded())
        object->refresh();
    return object;
}

// The first test avoids the lock once the copy is current; the second, under the lock, stops a
// thread that waited from rebuilding what another has just made. The reference is to the one
// shared copy, which a later call rewrites if the path has changed.
const std::vector<int>& KelProbedQueryHandler::getPath() const
{
    if (!fPathShownIsCurrent.load(std::memory_order_acquire)) {
        const std::lock_guard<std::mutex> lock(fPathShownLock);
        if (!fPathShownIsCurrent.load(std::memory_order_relaxed)) {
            fPathShown.resize(fPath.size());
            for (std::size_t i = 0; i < fPath.size(); ++i)
                fPathShown[i] = fPath[i];
            fPathShownIsCurrent.store(true, std::memory_order_release);
        }
    }
    return fPathShown;
}

KelProbedQueryHandler* KelProbedQueryHandler::subHandlerAt(long position) const
{
    if (position < 0 || position >= subHandlerCount())
        return nullptr;
    return fSubHandlers[static_cast<std::size_t>(position)];
}

// Makes handler a child: fSubHandlers holds it, and it starts from this handler's path, with index
// added when given. Under a path of [4], element 2 gets [4, 2], while a tag or an array, entered
// with a null index, keeps [4].
KelProbedQueryHandler* KelProbedQueryHandler::adopt(KelProbedQueryHandler* handler, const int* index)
{
    handler->fPath = fPath;
    if (index)
        handler->fPath.push_back(*index);
    handler->fPathShownIsCurrent.store(false, std::memory_order_release);
    fSubHandlers.emplace_back(handler);
    return handler;
}

KelQueryHandler* KelProbedQueryHandler::enterHandlerTag(const KelAtom& tag, KelObject* object,
                                                        KelOQLParseNode* subQuery)
{
    KelObject* queried = object ? object : static_cast<KelObject*>(fQueriedObject);
    return adopt(new KelProbedQueryHandler(tag, queried, subQuery, fAcceptor), nullptr);
}

KelQueryHandler* KelProbedQueryHandler::enterArray(KelBaseArray* array, KelOQLParseNode* subQuery, int lowerBound,
                                                   int upperBound)
{
    return adopt(new KelProbedArrayQueryHandler(fTag, array, subQuery, fAcceptor, lowerBound, upperBound), nullptr);
}

KelQueryHandler* KelProbedQueryHandler::enterComplexField(KelObject* object, KelOQLParseNode* subQuery,
                                                          KelProbeObject* reference, KelNum<int> index)
{
    // Watched even when it leads to no object at present, so that setting the reference later is
    // noticed.
    if (reference)
        addRecordedProbe(reference, callbackOf(&KelProbedQueryHandler::onReferenceChanged));
    if (!object)
        return nullptr;
    const int position = index;
    // A negative index marks a single field rather than an array's element: the path stays the
    // same, and this handler goes on itself. An element gets a handler of its own, so its changes
    // are reported with its index.
    if (position < 0) {
        probe(object);
        return this;
    }
    return adopt(new KelProbedQueryHandler(fTag, object, subQuery, fAcceptor), &position);
}

// A flagged leaf, starred in the query text, is left out of the watch though a collector still
// stores it; a function's return value is left out too.
void KelProbedQueryHandler::handleLeafData(KelProbeObject* data, bool flagged, bool dataFromFuncReturn)
{
    // A held plain value is gone once the step is over: nothing to watch.
    // The holder's class has no subclasses, so its type alone tells it.
    if (data && !flagged && !dataFromFuncReturn && typeid(*data) != typeid(KelQueryLeafValue))
        probe(data);
}

bool KelProbedQueryHandler::implementsProbing()
{
    return true;
}

void KelProbedQueryHandler::probe(KelProbeObject* object)
{
    addRecordedProbe(object, callbackOf(&KelProbedQueryHandler::onDataChanged));
}

void KelProbedQueryHandler::addRecordedProbe(KelProbeObject* object, KelProbeCallback callback)
{
    if (!object)
        return;
    KelProbeClientActiveGuard flag(fProbeClientIsActive);
    const long id = object->addProbe(callback, this, kProbeMask);
    // One count for each record keeps the object alive until removeProbes has dealt with it; the
    // two must stay paired.
    object->incrementRefCount();
    // An element's handler mostly records one probe: the first is kept in
    // place, which spares the list an allocation for it.
    if (!fFirstProbe.fObject && fProbes.empty())
        fFirstProbe = { object, id };
    else
        fProbes.push_back({ object, id });
}

void KelProbedQueryHandler::removeProbes()
{
    // Taken out first: a probe's removal may reach this handler again.
    const ProbeRecord first = fFirstProbe;
    fFirstProbe = { nullptr, -1 };
    std::vector<ProbeRecord> probes;
    probes.swap(fProbes);
    {
        KelProbeClientActiveGuard flag(fProbeClientIsActive);
        if (first.fObject)
            first.fObject->removeProbe(first.fProbeId);
        for (const ProbeRecord& record : probes)
            record.fObject->removeProbe(record.fProbeId);
    }
    // Released after the last recorded probe is off, not one by one: an array's fInsertedAt and
    // its other markers are parts of the array, and must not vanish while they still carry a
    // probe.
    if (first.fObject)
        first.fObject->decrementRefCount();
    for (const ProbeRecord& record : probes)
        record.fObject->decrementRefCount();
    // Released sub-handlers take their own probes off as they go.
    std::vector<HeldHandler> handlers;
    handlers.swap(fSubHandlers);
}

// Sets the index at one depth here and in the tree below, because sub-handlers carry this path as
// their prefix. When element 2 moves to 1, setPathElement(0, 1) turns [2] into [1] and its child's
// [2, 0] into [1, 0].
void KelProbedQueryHandler::setPathElement(int position, int value)
{
    if (position < 0)
        return;
    if (static_cast<std::size_t>(position) < fPath.size()) {
        fPath.set(static_cast<std::size_t>(position), value);
        fPathShownIsCurrent.store(false, std::memory_order_release);
    }
    for (HeldHandler& handler : fSubHandlers)
        handler->setPathElement(position, value);
}

void KelProbedQueryHandler::evaluate(KelQueryHandler* handler)
{
    if (fQueriedObject && fQuery)
        fQueriedObject->evaluateQuery(fQuery, handler);
}

void KelProbedQueryHandler::queriedDataChanged()
{
    KelTable results(4);
    {
        KelDataQueryHandler collector(&results, true);
        evaluate(&collector);
    }
    // The path goes in front of the values: path [2, 0] and a result x arrive as 2, 0, x. The
    // collector is gone by then, since its counter would no longer match the table's length.
    for (std::size_t i = 0; i < fPath.size(); ++i)
        results.insert(static_cast<long>(i), KEL_NIL_ATOM, KelData(fPath[i]));
    if (fAcceptor)
        fAcceptor->acceptQueryResults(fTag, results);
}

// The old probes and the sub-handlers go first; evaluating with this as the handler then watches
// the object now referred to. The acceptor is called last, when the new watch is in place.
void KelProbedQueryHandler::queriedReferenceChanged()
{
    removeProbes();
    evaluate(this);
    queriedDataChanged();
}

void KelProbedQueryHandler::onDataChanged(KelProbeObject*)
{
    queriedDataChanged();
}

void KelProbedQueryHandler::onReferenceChanged(KelProbeObject*)
{
    queriedReferenceChanged();
}

// ---------------------------------------------------------------------------
// Watching an array

KelProbedArrayQueryHandler::KelProbedArrayQueryHandler(const KelAtom& tag, KelObject* array, KelOQLParseNode* query,
                                                       KelObject* acceptor, int lowerBound, int upperBound)
    : KelProbedQueryHandler(tag, array, query, acceptor), fLowerBound(lowerBound), fUpperBound(upperBound)
{
    probeArray();
}

KelProbedArrayQueryHandler::KelProbedArrayQueryHandler(const KelProbedArrayQueryHandler& other)
    : KelProbedQueryHandler(other), fLowerBound(other.fLowerBound), fUpperBound(other.fUpperBound),
      fElementQuery(other.fElementQuery)
{
    // The base copy brings no probes along, so the copy puts its own on the array.
    probeArray();
}

KelProbedArrayQueryHandler& KelProbedArrayQueryHandler::operator=(const KelProbedArrayQueryHandler& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this)
        KelProbedQueryHandler::operator=(other);
    return *this;
}

// Null when nothing is queried or the queried object is no array, so the probe callbacks for
// inserted, set and removed elements test it first.
KelBaseArray* KelProbedArrayQueryHandler::array() const
{
    return dynamic_cast<KelBaseArray*>(static_cast<KelObject*>(fQueriedObject));
}

// Puts the array and its change markers under watch, each with the callback that answers that
// change. removeProbes takes these off along with the element handlers, so a restart calls it
// first and this afterwards; without the removal the probes would be doubled.
void KelProbedArrayQueryHandler::probeArray()
{
    KelBaseArray* watched = array();
    if (!watched)
        return;
    using Self = KelProbedArrayQueryHandler;
    addRecordedProbe(watched, callbackOf(&Self::onRebuild));
    addRecordedProbe(&watched->fInsertedAt, callbackOf(&Self::onInserted));
    addRecordedProbe(&watched->fSetAt, callbackOf(&Self::onSet));
    addRecordedProbe(&watched->fRemovedAt, callbackOf(&Self::onRemoved));
    addRecordedProbe(&watched->sAboutToRemoveAll, callbackOf(&Self::onCleared));
    addRecordedProbe(&watched->sRemoveAll, callbackOf(&Self::onRebuild));
}

void KelProbedArrayQueryHandler::setElementQuery(KelOQLParseNode* query)
{
    fElementQuery = query;
}

// Entering the very array this handler watches does not nest a second handler: it takes the query
// and bounds given and starts the watch again with no element handlers. A different array, or
// null, gets a handler below this one.
KelQueryHandler* KelProbedArrayQueryHandler::enterArray(KelBaseArray* other, KelOQLParseNode* subQuery,
                                                        int lowerBound, int upperBound)
{
    if (!other || other != array())
        return KelProbedQueryHandler::enterArray(other, subQuery, lowerBound, upperBound);
    fQuery = subQuery;
    fLowerBound = lowerBound;
    fUpperBound = upperBound;
    removeProbes();
    probeArray();
    return this;
}

KelQueryHandler* KelProbedArrayQueryHandler::enterComplexField(KelObject* object, KelOQLParseNode* subQuery,
                                                               KelProbeObject*, KelNum<int> index)
{
    // One element handler comes for each element of the window: room for
    // them all at once, so that the handlers are not copied over and over
    // as a long list's handlers arrive.
    if (fSubHandlers.empty()) {
        if (KelBaseArray* watched = array()) {
            const long last = watched->length() - 1;
            // An upper bound of -1 means up to the last element: from 2 in an array of 10, the
            // window is 2 to 9 and room is made for 8.
            const long upper = fUpperBound == -1 ? last : std::min(static_cast<long>(fUpperBound), last);
            if (upper >= fLowerBound)
                fSubHandlers.reserve(static_cast<std::size_t>(upper - fLowerBound + 1));
        }
    }
    // The handler is made even when object is null: place p in fSubHandlers must stand for element
    // fLowerBound + p, or later inserts and removals would hit the wrong handler.
    const int position = index;
    return adopt(new KelProbedQueryHandler(fTag, object, subQuery, fAcceptor), &position);
}

void KelProbedArrayQueryHandler::evaluate(KelQueryHandler* handler)
{
    KelBaseArray* watched = array();
    if (!watched || !fQuery || !handler)
        return;
    const long upper = fUpperBound == -1 ? watched->length() - 1 : fUpperBound;
    KelQueryLeafValue holder;
    kelQueryArrayElements(*watched, *fQuery, *handler, fLowerBound, upper, holder);
}

// Makes and evaluates the handler for element i and returns it outside fSubHandlers. Callers check
// beforehand that there is an array and that i is below its length.
KelRef<KelProbedQueryHandler> KelProbedArrayQueryHandler::elementHandler(long i)
{
    KelBaseArray* watched = array();
    KelData element = watched->elementAt(i);
    const bool isObject = element.getType() == kelObjectType || element.getType() == kelProbeObjectType;
    auto* object = isObject ? dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(element)) : nullptr;
    KelRef<KelQueryHandler> entered(enterComplexField(object, fElementQuery, nullptr,
                                                      KelNum<int>(static_cast<int>(i))));
    if (object && entered)
        object->evaluateQuery(fElementQuery, entered);
    // enterComplexField appended it; the caller puts it in its place.
    KelRef<KelProbedQueryHandler> handler(dynamic_cast<KelProbedQueryHandler*>(static_cast<KelQueryHandler*>(entered)));
    KelProbedQueryHandler* made = handler;
    // Searched from the back, where it has just been appended. Going one further and taking base()
    // turns the reverse position into a forward one for the same entry, which erase needs.
    auto appended = std::find_if(fSubHandlers.rbegin(), fSubHandlers.rend(),
                                 [&](const HeldHandler& h) { return h == made; });
    if (handler && appended != fSubHandlers.rend())
        fSubHandlers.erase(std::next(appended).base());
    return handler;
}

// Gives the handlers from position on their present indices. The element index stands right behind
// this handler's own path, so its slot is fPath.size(): under [4] it is slot 1.
void KelProbedArrayQueryHandler::renumberFrom(long position)
{
    const int depth = static_cast<int>(fPath.size());
    for (long p = std::max(position, 0L); p < subHandlerCount(); ++p)
        fSubHandlers[static_cast<std::size_t>(p)]->setPathElement(depth, static_cast<int>(p + fLowerBound));
}

// An element inserted at 1 among handlers for 0, 1, 2 gets position 1, and the former 1 and 2 are
// renumbered to 2 and 3. An index above the upper bound touches nothing in the window.
void KelProbedArrayQueryHandler::insertChanged(KelNum<long>& index)
{
    const long i = index;
    if (i < 0 || aboveUpperBound(i) || !array())
        return;
    if (hasBounds()) {
        watchWindow();
        return;
    }
    if (fElementQuery && i >= fLowerBound && i < array()->length()) {
        KelRef<KelProbedQueryHandler> handler = elementHandler(i);
        const long position = std::min(i - fLowerBound, subHandlerCount());
        if (handler)
            fSubHandlers.insert(fSubHandlers.begin() + position, static_cast<KelProbedQueryHandler*>(handler));
    }
    renumberFrom(i - fLowerBound);
}

// Replacing an element moves no other, so its handler is exchanged in place, bounded window or
// not, and nothing is renumbered. The old handler, once released, takes its probes off itself.
void KelProbedArrayQueryHandler::setChanged(KelNum<long>& index)
{
    const long i = index;
    if (i < 0 || i < fLowerBound || aboveUpperBound(i) || !fElementQuery || !array() || i >= array()->length())
        return;
    KelRef<KelProbedQueryHandler> handler = elementHandler(i);
    const long position = i - fLowerBound;
    if (!handler)
        return;
    if (position < subHandlerCount())
        fSubHandlers[static_cast<std::size_t>(position)] = static_cast<KelProbedQueryHandler*>(handler);
    else
        fSubHandlers.emplace_back(static_cast<KelProbedQueryHandler*>(handler));
}

void KelProbedArrayQueryHandler::removeChanged(KelNum<long>& index)
{
    // Not held against the array's length, as insertChanged does: the index of a removed last
    // element may equal the new length.
    const long i = index;
    if (i < 0 || aboveUpperBound(i))
        return;
    if (hasBounds()) {
        watchWindow();
        return;
    }
    // A removal before the window moves the whole window, so renumbering starts at 0; one inside
    // it starts at the gap: without the handler of 1, those of 2 and 3 become 1 and 2.
    long from = 0;
    if (i >= fLowerBound && i - fLowerBound < subHandlerCount()) {
        from = i - fLowerBound;
        fSubHandlers.erase(fSubHandlers.begin() + from);
    }
    renumberFrom(from);
}

void KelProbedArrayQueryHandler::watchWindow()
{
    // Under a change at or before its upper bound, elements enter and leave
    // a bounded window and the ones that stay move within it: the window is
    // watched afresh rather than patched.
    removeProbes();
    // The array's own probes went with the rest, so they are put back before the elements are
    // walked.
    probeArray();
    KelBaseArray* watched = array();
    if (!watched || !fQuery)
        return;
    // The part of the window that the array reaches: a window longer than
    // the array watches the elements it has.
    const long last = watched->length() - 1;
    // Bounds 2 to 5 on 4 elements give 2 to 3; without the clip, kelQueryArrayElements would take
    // none.
    const long upper = fUpperBound == -1 ? last : std::min(static_cast<long>(fUpperBound), last);
    KelQueryLeafValue holder;
    kelQueryArrayElements(*watched, *fQuery, *this, fLowerBound, upper, holder);
}

// Drops the element handlers but keeps the array and the element query, so an element inserted
// afterwards can get its handler again.
void KelProbedArrayQueryHandler::arrayCleared()
{
    removeProbes();
    probeArray();
}

void KelProbedArrayQueryHandler::rebuild()
{
    removeProbes();
    probeArray();
    evaluate(this);
}

void KelProbedArrayQueryHandler::onRebuild(KelProbeObject*)
{
    rebuild();
}

void KelProbedArrayQueryHandler::onCleared(KelProbeObject*)
{
    arrayCleared();
}

// The index is read from the array's marker, not from the probe's argument, and insertChanged
// checks its range before use; onSet and onRemoved work the same way.
void KelProbedArrayQueryHandler::onInserted(KelProbeObject*)
{
    if (KelBaseArray* watched = array())
        insertChanged(watched->fInsertedAt);
}

void KelProbedArrayQueryHandler::onSet(KelProbeObject*)
{
    if (KelBaseArray* watched = array())
        setChanged(watched->fSetAt);
}

void KelProbedArrayQueryHandler::onRemoved(KelProbeObject*)
{
    if (KelBaseArray* watched = array())
        removeChanged(watched->fRemovedAt);
}

// ==== class glue

KEL_BND()

KEL_FNOFT_H(KelQueryHandler)
KEL_FNOFT_V(KelQueryHandler, KelQueryHandler*, (const KelAtom&, KelObject*, KelOQLParseNode*), 0)
KEL_FNOFT_V(KelQueryHandler, KelQueryHandler*, (KelBaseArray*, KelOQLParseNode*, int, int), 1)
KEL_FNOFT_V(KelQueryHandler, void, (KelProbeObject*, bool, bool), 2)
KEL_FNOFT_V(KelQueryHandler, KelQueryHandler*, (KelObject*, KelOQLParseNode*, KelProbeObject*, KelNum<int>), 3)
KEL_FNOFT_T(KelQueryHandler)
KEL_FNOFT_E(KelQueryHandler, enterHandlerTag, kelAdapter)
KEL_FNOFT_E(KelQueryHandler, enterArray, kelAdapter)
KEL_FNOFT_E(KelQueryHandler, handleLeafData, kelAdapter)
KEL_FNOFT_E(KelQueryHandler, enterComplexField, kelAdapter)
KEL_FNOFT_ET(KelQueryHandler)
KEL_FNOPT_H(KelQueryHandler, KelObject, 4)
KEL_FNOPT_E(KelQueryHandler, 0)
KEL_FNOPT_E(KelQueryHandler, 1)
KEL_FNOPT_E(KelQueryHandler, 2)
KEL_FNOPT_E(KelQueryHandler, 3)
KEL_FNOPT_T(KelQueryHandler)
KEL_FIOFT_H(KelQueryHandler)
KEL_FIOFT_T(KelQueryHandler)
KEL_FIOFT_ET(KelQueryHandler)
KEL_FIOPT_H(KelQueryHandler, KelObject, 0)
KEL_FIOPT_T(KelQueryHandler)
KEL_CTC(KelQueryHandler, 0, KEL_OBJECT)
KEL_CREATE(KelQueryHandler)
KEL_GET_MO(KelQueryHandler)

KEL_FNOFT_H(KelDataQueryHandler)
KEL_FNOFT_V(KelDataQueryHandler, KelQueryHandler*, (const KelAtom&, KelObject*, KelOQLParseNode*), 0)
KEL_FNOFT_V(KelDataQueryHandler, KelQueryHandler*, (KelBaseArray*, KelOQLParseNode*, int, int), 1)
KEL_FNOFT_V(KelDataQueryHandler, void, (KelProbeObject*, bool, bool), 2)
KEL_FNOFT_V(KelDataQueryHandler, KelQueryHandler*, (KelObject*, KelOQLParseNode*, KelProbeObject*, KelNum<int>), 3)
KEL_FNOFT_T(KelDataQueryHandler)
KEL_FNOFT_E(KelDataQueryHandler, enterHandlerTag, kelAdapter)
KEL_FNOFT_E(KelDataQueryHandler, enterArray, kelAdapter)
KEL_FNOFT_E(KelDataQueryHandler, handleLeafData, kelAdapter)
KEL_FNOFT_E(KelDataQueryHandler, enterComplexField, kelAdapter)
KEL_FNOFT_ET(KelDataQueryHandler)
KEL_FNOPT_H(KelDataQueryHandler, KelQueryHandler, 4)
KEL_FNOPT_E(KelDataQueryHandler, 0)
KEL_FNOPT_E(KelDataQueryHandler, 1)
KEL_FNOPT_E(KelDataQueryHandler, 2)
KEL_FNOPT_E(KelDataQueryHandler, 3)
KEL_FNOPT_T(KelDataQueryHandler)
KEL_FIOFT_H(KelDataQueryHandler)
KEL_FIOFT_T(KelDataQueryHandler)
KEL_FIOFT_ET(KelDataQueryHandler)
KEL_FIOPT_H(KelDataQueryHandler, KelQueryHandler, 0)
KEL_FIOPT_T(KelDataQueryHandler)
KEL_CTC(KelDataQueryHandler, 0, KEL_OBJECT)
KEL_CREATE(KelDataQueryHandler)
KEL_GET_MO(KelDataQueryHandler)

KEL_FNOFT_H(KelSetQueryHandler)
KEL_FNOFT_V(KelSetQueryHandler, void, (KelProbeObject*, bool, bool), 0)
KEL_FNOFT_T(KelSetQueryHandler)
KEL_FNOFT_E(KelSetQueryHandler, handleLeafData, kelAdapter)
KEL_FNOFT_ET(KelSetQueryHandler)
KEL_FNOPT_H(KelSetQueryHandler, KelQueryHandler, 1)
KEL_FNOPT_E(KelSetQueryHandler, 0)
KEL_FNOPT_T(KelSetQueryHandler)
KEL_FIOFT_H(KelSetQueryHandler)
KEL_FIOFT_T(KelSetQueryHandler)
KEL_FIOFT_ET(KelSetQueryHandler)
KEL_FIOPT_H(KelSetQueryHandler, KelQueryHandler, 0)
KEL_FIOPT_T(KelSetQueryHandler)
KEL_CTC(KelSetQueryHandler, 0, KEL_OBJECT)
KEL_CREATE(KelSetQueryHandler)
KEL_GET_MO(KelSetQueryHandler)

KEL_FNOFT_H(KelProbedQueryHandler)
KEL_FNOFT_V(KelProbedQueryHandler, KelQueryHandler*, (const KelAtom&, KelObject*, KelOQLParseNode*), 0)
KEL_FNOFT_V(KelProbedQueryHandler, KelQueryHandler*, (KelBaseArray*, KelOQLParseNode*, int, int), 1)
KEL_FNOFT_V(KelProbedQueryHandler, void, (KelProbeObject*, bool, bool), 2)
KEL_FNOFT_V(KelProbedQueryHandler, KelQueryHandler*, (KelObject*, KelOQLParseNode*, KelProbeObject*, KelNum<int>), 3)
KEL_FNOFT_V(KelProbedQueryHandler, void, (), 4)
KEL_FNOFT_T(KelProbedQueryHandler)
KEL_FNOFT_E(KelProbedQueryHandler, enterHandlerTag, kelAdapter)
KEL_FNOFT_E(KelProbedQueryHandler, enterArray, kelAdapter)
KEL_FNOFT_E(KelProbedQueryHandler, handleLeafData, kelAdapter)
KEL_FNOFT_E(KelProbedQueryHandler, enterComplexField, kelAdapter)
KEL_FNOFT_E(KelProbedQueryHandler, queriedDataChanged, kelAdapter)
KEL_FNOFT_ET(KelProbedQueryHandler)
KEL_FNOPT_H(KelProbedQueryHandler, KelQueryHandler, 5)
KEL_FNOPT_E(KelProbedQueryHandler, 0)
KEL_FNOPT_E(KelProbedQueryHandler, 1)
KEL_FNOPT_E(KelProbedQueryHandler, 2)
KEL_FNOPT_E(KelProbedQueryHandler, 3)
KEL_FNOPT_E(KelProbedQueryHandler, 4)
KEL_FNOPT_T(KelProbedQueryHandler)
KEL_FIOFT_H(KelProbedQueryHandler)
KEL_FIOFT_T(KelProbedQueryHandler)
KEL_FIOFT_ET(KelProbedQueryHandler)
KEL_FIOPT_H(KelProbedQueryHandler, KelQueryHandler, 0)
KEL_FIOPT_T(KelProbedQueryHandler)
KEL_CTC(KelProbedQueryHandler, 0, KEL_OBJECT)
KEL_CREATE(KelProbedQueryHandler)
KEL_GET_MO(KelProbedQueryHandler)

KEL_FNOFT_H(KelProbedArrayQueryHandler)
KEL_FNOFT_V(KelProbedArrayQueryHandler, KelQueryHandler*, (KelBaseArray*, KelOQLParseNode*, int, int), 0)
KEL_FNOFT_V(KelProbedArrayQueryHandler, KelQueryHandler*, (KelObject*, KelOQLParseNode*, KelProbeObject*, KelNum<int>), 1)
KEL_FNOFT_T(KelProbedArrayQueryHandler)
KEL_FNOFT_E(KelProbedArrayQueryHandler, enterArray, kelAdapter)
KEL_FNOFT_E(KelProbedArrayQueryHandler, enterComplexField, kelAdapter)
KEL_FNOFT_ET(KelProbedArrayQueryHandler)
KEL_FNOPT_H(KelProbedArrayQueryHandler, KelProbedQueryHandler, 2)
KEL_FNOPT_E(KelProbedArrayQueryHandler, 0)
KEL_FNOPT_E(KelProbedArrayQueryHandler, 1)
KEL_FNOPT_T(KelProbedArrayQueryHandler)
KEL_FIOFT_H(KelProbedArrayQueryHandler)
KEL_FIOFT_T(KelProbedArrayQueryHandler)
KEL_FIOFT_ET(KelProbedArrayQueryHandler)
KEL_FIOPT_H(KelProbedArrayQueryHandler, KelProbedQueryHandler, 0)
KEL_FIOPT_T(KelProbedArrayQueryHandler)
KEL_CTC(KelProbedArrayQueryHandler, 0, KEL_OBJECT)
KEL_CREATE(KelProbedArrayQueryHandler)
KEL_GET_MO(KelProbedArrayQueryHandler)
