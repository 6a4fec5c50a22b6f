// The array surrogate: forwarding to the real array, the surrogate's own
// announcements and selections, exchanging the real array, and the class
// glue with its one field.
#include <arraysur.hpp>

#include <objectregister.hpp>
#include <viewinfo.hpp>

namespace {

const KelAtom& redirectName()
{
    static const KelAtom name("Redirect");
    return name;
}

// What an operation without a real array answers for an element.
KelData& noElement()
{
    // One object serves all callers. It is emptied on each call, so a value written through an
    // earlier reference does not turn up as an element later, but such a reference must not be
    // kept.
    static KelData none;
    none = KelData();
    return none;
}

} // namespace

KelArraySurrogate::KelArraySurrogate() = default;

KelArraySurrogate::KelArraySurrogate(const KelRef<KelBaseArray>& array) : fRealArray(array)
{
    // The constructor sets fRealArray directly, so the connection has to be made here as well. The
    // same goes for the copy constructor, where both surrogates then share one real array.
    connectToReal();
}

KelArraySurrogate::KelArraySurrogate(const KelArraySurrogate& other)
    : KelObjectDataArray(other), fRealArray(other.fRealArray)
{
    connectToReal();
}

KelArraySurrogate::~KelArraySurrogate()
{
    disconnect(true, true);
}

void KelArraySurrogate::connectToReal()
{
    // Without a real array there is nothing to connect to, and the surrogate simply stays
    // unconnected.
    if (KelBaseArray* real = fRealArray)
        connect(redirectName(), real);
}

void KelArraySurrogate::exchange(const KelRef<KelBaseArray>& array)
{
    // The order counts: the old connection ends and the selections, which are positions in the old
    // array, are cleared before the reference changes. connectToReal comes last because it reads
    // the new reference. Announcing the change is left to the callers.
    disconnect(true, true);
    deselectAllSets();
    fRealArray = array;
    connectToReal();
}

KelArraySurrogate& KelArraySurrogate::operator=(const KelArraySurrogate& other)
{
    // Probes are off while the parts change, so nobody is told of a half-assigned surrogate. They
    // are turned on and fired once at the end, also when the object is assigned to itself.
    turnProbesOff(kelScopeDeep);
    if (&other != this) {
        KelObjectDataArray::operator=(other);
        // The arrays are compared by address. If both surrogates already share one, exchange and
        // its clearing of the selections are skipped.
        if (static_cast<KelBaseArray*>(other.fRealArray) != static_cast<KelBaseArray*>(fRealArray))
            exchange(other.fRealArray);
    }
    turnProbesOn(false, kelScopeDeep);
    fireProbes();
    return *this;
}

void KelArraySurrogate::realArray(const KelRef<KelBaseArray>& array)
{
    // Setting the same array again returns early, so it neither clears the selections nor fires
    // probes.
    if (static_cast<KelBaseArray*>(array) == static_cast<KelBaseArray*>(fRealArray))
        return;
    exchange(array);
    fireProbes();
}

KelBaseArray* KelArraySurrogate::realArray()
{
    return fRealArray;
}

// Without a real array any index gives the shared empty value, so the returned reference is always
// valid.
KelData& KelArraySurrogate::operator[](long i)
{
    KelBaseArray* real = fRealArray;
    return real ? (*real)[i] : noElement();
}

// --- forwarding

long KelArraySurrogate::length()
{
    KelBaseArray* real = fRealArray;
    return real ? real->length() : 0;
}

long KelArraySurrogate::insertDataAt(long index, const KelData& data, long count)
{
    KelBaseArray* real = fRealArray;
    if (!real)
        return -1;
    // The real array is changed first and reports where the data went. The base version then runs
    // for the surrogate itself with that position, not with the index asked for. A negative answer
    // means nothing was inserted, so the base is not called.
    const long at = real->insertDataAt(index, data, count);
    if (at >= 0)
        KelBaseArray::insertDataAt(at, data, count);
    return at;
}

long KelArraySurrogate::insertBaseArrayAt(long startIndex, KelBaseArray& newArray)
{
    KelBaseArray* real = fRealArray;
    if (!real)
        return -1;
    const long at = real->insertBaseArrayAt(startIndex, newArray);
    if (at >= 0)
        KelBaseArray::insertBaseArrayAt(at, newArray);
    return at;
}

long KelArraySurrogate::addData(const KelData& data)
{
    KelBaseArray* real = fRealArray;
    if (!real)
        return -1;
    const long at = real->addData(data);
    KelBaseArray::addData(data);
    return at;
}

long KelArraySurrogate::addBaseArray(KelBaseArray& array)
{
    KelBaseArray* real = fRealArray;
    if (!real)
        return -1;
    const long at = real->addBaseArray(array);
    // The base is told of an insertion at the reported position, since length() already forwards
    // to the array that has grown.
    if (at >= 0)
        KelBaseArray::insertBaseArrayAt(at, array);
    return at;
}

void KelArraySurrogate::removeAt(long index, long count, bool removeFromDataSource)
{
    KelBaseArray* real = fRealArray;
    if (!real)
        return;
    // The elements leave the real array before the base version runs, so code reached from there
    // sees the shortened length.
    real->removeAt(index, count, removeFromDataSource);
    KelBaseArray::removeAt(index, count, removeFromDataSource);
}

void KelArraySurrogate::removeAll(bool removeFromDataSource)
{
    KelBaseArray* real = fRealArray;
    if (!real)
        return;
    real->removeAll(removeFromDataSource);
    KelBaseArray::removeAll(removeFromDataSource);
}

void KelArraySurrogate::setDataAt(long index, const KelData& data)
{
    // Setting an element goes to the real array alone, with no call to the base version here. The
    // same holds for insertSorted and swap.
    if (KelBaseArray* real = fRealArray)
        real->setDataAt(index, data);
}

KelData& KelArraySurrogate::elementAt(long index)
{
    KelBaseArray* real = fRealArray;
    return real ? real->elementAt(index) : noElement();
}

long KelArraySurrogate::insertSorted(const KelData& data)
{
    KelBaseArray* real = fRealArray;
    return real ? real->insertSorted(data) : -1;
}

void KelArraySurrogate::growSize(int size)
{
    if (KelBaseArray* real = fRealArray)
        real->growSize(size);
}

void* KelArraySurrogate::baseDataPtr()
{
    KelBaseArray* real = fRealArray;
    return real ? real->baseDataPtr() : nullptr;
}

int KelArraySurrogate::elementSize()
{
    KelBaseArray* real = fRealArray;
    return real ? real->elementSize() : 0;
}

void* KelArraySurrogate::getElementPtr(long index)
{
    KelBaseArray* real = fRealArray;
    return real ? real->getElementPtr(index) : nullptr;
}

void KelArraySurrogate::swap(long a, long b)
{
    if (KelBaseArray* real = fRealArray)
        real->swap(a, b);
}

// The current index belongs to the surrogate and is not forwarded, so several surrogates over one
// array can each stand at a different element.
void KelArraySurrogate::setIndex(long index)
{
    KelBaseArray::setIndex(index);
}

long KelArraySurrogate::getIndex()
{
    return KelBaseArray::getIndex();
}

// --- selections

void KelArraySurrogate::selectAt(long selectIndex, long selectionID, KelClient* client)
{
    // Selecting is the same as single selection here, whatever selection ID is given.
    singleSelectAt(selectIndex, selectionID, client);
}

void KelArraySurrogate::singleSelectAt(long selectIndex, long selectionID, KelClient* client)
{
    // The selected object stays null for a negative index, without a real array, or when the
    // element is not a KelObject.
    KelObject* selected = nullptr;
    if (selectIndex >= 0) {
        if (KelBaseArray* real = fRealArray)
            selected = dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(real->getElementPtr(selectIndex)));
    }
    // Stored before the base version records the selection, so that code run from that call
    // already finds the new object.
    fCurrentSelectedObject = selected;
    KelBaseArray::singleSelectAt(selectIndex, selectionID, client);
}

void KelArraySurrogate::deselectAt(long selectIndex, long selectionID, KelClient* client)
{
    // The current position must be read before the base version runs, as that may change it.
    // Deselecting any other entry leaves the selected object alone.
    if (selectIndex == static_cast<long>(fSelectedAt.getValue(nullptr)))
        fCurrentSelectedObject = static_cast<KelObject*>(nullptr);
    KelBaseArray::deselectAt(selectIndex, selectionID, client);
}

// With a view description, its rows and cells are returned; without one, or when it is to be
// ignored, the real array answers.
KelData KelArraySurrogate::getSubObjectArray(const KelString& field, long begin, long count,
                                             KelEnumT<KelArrayViewDataRep> dataRep)
{
    KelArrayViewInfo* view = getArrayViewInfo();
    if (view && static_cast<int>(dataRep) != kelIgnoreArrayViewInfo) {
        // The result may point at this reference, so it has to outlive the call. Each call puts a
        // new array in it, which means that an earlier empty result refers to the newer array from
        // then on.
        static KelRef<KelBaseArray> empty;
        empty = new KelObjectDataArray();
        if (length() > 0)
            return view->getSubArray(begin, count < 0 ? length() : begin + count, dataRep);
        return KelData(static_cast<const KelProbeObject*>(&empty));
    }
    if (KelBaseArray* real = fRealArray)
        return real->getSubObjectArray(field, begin, count, dataRep);
    // The result points at the null reference itself, so the caller gets a reference object that
    // holds no array.
    return KelData(static_cast<const KelProbeObject*>(&fRealArray));
}

// ==== class glue: the real array is the one published field

KEL_FNOFT_H(KelArraySurrogate)
KEL_FNOFT_T(KelArraySurrogate)
KEL_FNOFT_ET(KelArraySurrogate)
KEL_FNOPT_H(KelArraySurrogate, KelObjectDataArray, 0)
KEL_FNOPT_T(KelArraySurrogate)
KEL_FIOFT_H(KelArraySurrogate)
KEL_FIOFT_V(KelArraySurrogate, KelRef<KelBaseArray>, 0)
KEL_FIOFT_T(KelArraySurrogate)
KEL_FIOFT_E(KelArraySurrogate, fRealArray)
KEL_FIOFT_ET(KelArraySurrogate)
KEL_FIOPT_H(KelArraySurrogate, KelObjectDataArray, 1)
KEL_FIOPT_E(KelArraySurrogate, 0, 0)
KEL_FIOPT_T(KelArraySurrogate)
KEL_CTC(KelArraySurrogate, 0, KEL_OBJECT)
KEL_CREATE(KelArraySurrogate)
KEL_GET_MO(KelArraySurrogate)
