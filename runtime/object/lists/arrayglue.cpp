// What of the arrays knows their view descriptions and their clients: the
// handle to the view description, the rows it shapes, and the class glue of
// both arrays, whose published functions take the client that selects and
// whose published field is that handle. The arrays themselves (array.cpp)
// know neither class, which stand above them.
#include <array.hpp>

#include <client.hpp>
#include <objectregister.hpp>
#include <viewinfo.hpp>

// ==== the handle to the view description

template class KelNS<KelRef<KelArrayViewInfo>>;
// An explicit instantiation compiles the members of the class it names, not those of other
// templates that class is built on, hence one line for each wrapper. It has to stand where
// viewinfo.hpp has been included, since counting and releasing a KelArrayViewInfo needs the
// complete type.
template class KelNSPrim<KelRef<KelArrayViewInfo>>;

// Makes the view handle for an array that is being copied. Just the value that getValue(nullptr)
// gives is taken, and it is wrapped in a new per-client handle; assignViewInfo, in contrast, hands
// the whole handle over to its assignment operator.
KelNSPrim<KelRef<KelArrayViewInfo>> KelBaseArray::copyViewInfo(const KelBaseArray& other)
{
    // The description is shared, not duplicated: the inner KelRef is built from the same pointer
    // and adds its own count, so the description lives until both arrays have let go of it. If the
    // other array has none, the new handle starts empty. setParentArray is not called here, so the
    // description goes on naming the array it was last given.
    return KelNSPrim<KelRef<KelArrayViewInfo>>(KelRef<KelArrayViewInfo>(other.fViewInfo.getValue(nullptr)));
}

// For an array that already exists and takes over the contents of another. As with copyViewInfo,
// the description is not told of a new parent array.
void KelBaseArray::assignViewInfo(const KelBaseArray& other)
{
    fViewInfo = other.fViewInfo;
}

// Lets the view description produce the rows in place of the array. The result says who is in
// charge: true means rows has been filled from the description, false means rows is untouched and
// the caller has to build them itself. The bounds begin and end are handed on unchecked.
bool KelBaseArray::viewInfoSubArray(long begin, long end, KelEnumT<KelArrayViewDataRep> dataRep, KelData& rows)
{
    KelArrayViewInfo* info = getArrayViewInfo();
    // Two cases fall back to the array's own rows: no description is set, or the caller passes
    // kelIgnoreArrayViewInfo. The latter gives a way to reach the plain rows of an array that does
    // have a description. The null test comes first because info is used right after this line.
    if (!info || static_cast<KelArrayViewDataRep>(dataRep) == kelIgnoreArrayViewInfo)
        return false;
    rows = info->getSubArray(begin, end, dataRep);
    // True is returned whatever getSubArray delivered, so an empty result from the description
    // still counts as the answer and does not lead to the array's own rows.
    return true;
}

// Null when no description is set, which viewInfoSubArray relies on. The pointer carries no count
// of its own: the array's handle keeps the description alive, so code that holds on to it across a
// later setArrayViewInfo needs a KelRef.
KelArrayViewInfo* KelBaseArray::getArrayViewInfo()
{
    return fViewInfo.getValue(nullptr);
}

// The one place here that links both directions: the array holds the description through its
// handle, and the description learns its array through setParentArray.
void KelBaseArray::setArrayViewInfo(KelArrayViewInfo* info)
{
    // The handle is set first. Should setParentArray ask the array for its description, it already
    // finds the new one, and the description is held by a count during that call.
    fViewInfo = info;
    // Null empties the handle and there is nothing to inform. If the same description is given to
    // array A and then to array B, both handles hold it, but the last parent it was told is B.
    if (info)
        info->setParentArray(this);
}

// ==== the class glue

KEL_BND()

KEL_IMPLEMENT_ENUM_T(KelArrayViewDataRep, "KelArrayViewDataRep", KEL_OBJECT)

// --- KelBaseArray: its eighteen fields and its element and selection
// operations
KEL_FNOFT_H(KelBaseArray)
KEL_FNOFT_V(KelBaseArray, long, (), 0)
KEL_FNOFT_V(KelBaseArray, long, (long, const KelData&, long), 1)
KEL_FNOFT_V(KelBaseArray, long, (const KelData&), 2)
KEL_FNOFT_V(KelBaseArray, void, (long, long, bool), 3)
KEL_FNOFT_V(KelBaseArray, void, (bool), 4)
KEL_FNOFT_V(KelBaseArray, void, (long, const KelData&), 5)
KEL_FNOFT_V(KelBaseArray, KelData&, (long), 6)
KEL_FNOFT_V(KelBaseArray, void, (long, KelClient*), 7)
KEL_FNOFT_V(KelBaseArray, void, (long, KelClient*), 8)
KEL_FNOFT_V(KelBaseArray, void, (long, long, KelClient*), 9)
KEL_FNOFT_V(KelBaseArray, void, (long, long, KelClient*), 10)
KEL_FNOFT_V(KelBaseArray, void, (long, long, KelClient*), 11)
KEL_FNOFT_V(KelBaseArray, void, (long, long, KelClient*), 12)
KEL_FNOFT_V(KelBaseArray, void, (bool, long*, long, long, KelClient*), 13)
KEL_FNOFT_V(KelBaseArray, bool, (long, long, KelClient*), 14)
KEL_FNOFT_V(KelBaseArray, void, (long, bool, long, KelClient*), 15)
KEL_FNOFT_V(KelBaseArray, void, (bool, long, KelClient*), 16)
KEL_FNOFT_V(KelBaseArray, bool, (long, KelClient*), 17)
KEL_FNOFT_V(KelBaseArray, KelData, (long, long), 18)
KEL_FNOFT_V(KelBaseArray, KelData, (const KelString&, long, long, KelEnumT<KelArrayViewDataRep>), 19)
KEL_FNOFT_V(KelBaseArray, void, (const KelAtom&, bool, long, KelClient*), 20)
KEL_FNOFT_V(KelBaseArray, KelBaseArray*, (long, KelClient*), 21)
KEL_FNOFT_V(KelBaseArray, void, (long, long), 22)
KEL_FNOFT_V(KelBaseArray, long, (const KelData&), 23)
KEL_FNOFT_T(KelBaseArray)
KEL_FNOFT_E(KelBaseArray, length, kelAdapter)
KEL_FNOFT_E(KelBaseArray, insertDataAt, kelAdapter)
KEL_FNOFT_E(KelBaseArray, addData, kelAdapter)
KEL_FNOFT_E(KelBaseArray, removeAt, kelAdapter)
KEL_FNOFT_E(KelBaseArray, removeAll, kelAdapter)
KEL_FNOFT_E(KelBaseArray, setDataAt, kelAdapter)
KEL_FNOFT_E(KelBaseArray, elementAt, kelAdapter)
KEL_FNOFT_E(KelBaseArray, selectAll, kelAdapter)
KEL_FNOFT_E(KelBaseArray, deselectAll, kelAdapter)
KEL_FNOFT_E(KelBaseArray, selectAt, kelAdapter)
KEL_FNOFT_E(KelBaseArray, deselectAt, kelAdapter)
KEL_FNOFT_E(KelBaseArray, singleSelectAt, kelAdapter)
KEL_FNOFT_E(KelBaseArray, superSelectAt, kelAdapter)
KEL_FNOFT_E(KelBaseArray, multipleSelect, kelAdapter)
KEL_FNOFT_E(KelBaseArray, isSelected, kelAdapter)
KEL_FNOFT_E(KelBaseArray, selectionStateAt, kelAdapter)
KEL_FNOFT_E(KelBaseArray, expand, kelAdapter)
KEL_FNOFT_E(KelBaseArray, isExpanded, kelAdapter)
KEL_FNOFT_E(KelBaseArray, getSubArray, kelAdapter)
KEL_FNOFT_E(KelBaseArray, getSubObjectArray, kelAdapter)
KEL_FNOFT_E(KelBaseArray, expandAll, kelAdapter)
KEL_FNOFT_E(KelBaseArray, getSelectionSetArray, kelAdapter)
KEL_FNOFT_E(KelBaseArray, swap, kelAdapter)
KEL_FNOFT_E(KelBaseArray, lookupData, kelAdapter)
KEL_FNOFT_ET(KelBaseArray)
KEL_FNOPT_H(KelBaseArray, KelObject, 24)
KEL_FNOPT_E(KelBaseArray, 0)
KEL_FNOPT_E(KelBaseArray, 1)
KEL_FNOPT_E(KelBaseArray, 2)
KEL_FNOPT_E(KelBaseArray, 3)
KEL_FNOPT_E(KelBaseArray, 4)
KEL_FNOPT_E(KelBaseArray, 5)
KEL_FNOPT_E(KelBaseArray, 6)
KEL_FNOPT_E(KelBaseArray, 7)
KEL_FNOPT_E(KelBaseArray, 8)
KEL_FNOPT_E(KelBaseArray, 9)
KEL_FNOPT_E(KelBaseArray, 10)
KEL_FNOPT_E(KelBaseArray, 11)
KEL_FNOPT_E(KelBaseArray, 12)
KEL_FNOPT_E(KelBaseArray, 13)
KEL_FNOPT_E(KelBaseArray, 14)
KEL_FNOPT_E(KelBaseArray, 15)
KEL_FNOPT_E(KelBaseArray, 16)
KEL_FNOPT_E(KelBaseArray, 17)
KEL_FNOPT_E(KelBaseArray, 18)
KEL_FNOPT_E(KelBaseArray, 19)
KEL_FNOPT_E(KelBaseArray, 20)
KEL_FNOPT_E(KelBaseArray, 21)
KEL_FNOPT_E(KelBaseArray, 22)
KEL_FNOPT_E(KelBaseArray, 23)
KEL_FNOPT_T(KelBaseArray)
KEL_FIOFT_H(KelBaseArray)
KEL_FIOFT_V(KelBaseArray, KelDataObject, 0)
KEL_FIOFT_V(KelBaseArray, KelNSPrim<KelNum<bool>>, 1)
KEL_FIOFT_V(KelBaseArray, KelNum<long>, 2)
KEL_FIOFT_V(KelBaseArray, KelNum<bool>, 3)
KEL_FIOFT_V(KelBaseArray, KelNSPrim<KelNum<long>>, 4)
KEL_FIOFT_V(KelBaseArray, KelNSPrim<KelSignal>, 5)
KEL_FIOFT_V(KelBaseArray, KelNSPrim<KelNum<long>>, 6)
KEL_FIOFT_V(KelBaseArray, KelNum<long>, 7)
KEL_FIOFT_V(KelBaseArray, KelSignal, 8)
KEL_FIOFT_V(KelBaseArray, KelNum<long>, 9)
KEL_FIOFT_V(KelBaseArray, KelNum<long>, 10)
KEL_FIOFT_V(KelBaseArray, KelNum<long>, 11)
KEL_FIOFT_V(KelBaseArray, KelSignal, 12)
KEL_FIOFT_V(KelBaseArray, KelSignal, 13)
KEL_FIOFT_V(KelBaseArray, KelNSPrim<KelSignal>, 14)
KEL_FIOFT_V(KelBaseArray, KelNSPrim<KelRef<KelArrayViewInfo>>, 15)
KEL_FIOFT_V(KelBaseArray, KelSignal, 16)
KEL_FIOFT_V(KelBaseArray, KelSignal, 17)
KEL_FIOFT_T(KelBaseArray)
KEL_FIOFT_E(KelBaseArray, fActiveElement)
KEL_FIOFT_E(KelBaseArray, fExpand)
KEL_FIOFT_E(KelBaseArray, fCurrentSelectionID)
KEL_FIOFT_E(KelBaseArray, fSelectionState)
KEL_FIOFT_E(KelBaseArray, fSelectedAt)
KEL_FIOFT_E(KelBaseArray, sSelect)
KEL_FIOFT_E(KelBaseArray, fLastSelectedAt)
KEL_FIOFT_E(KelBaseArray, fSuperSelectedAt)
KEL_FIOFT_E(KelBaseArray, sSuperSelect)
KEL_FIOFT_E(KelBaseArray, fInsertedAt)
KEL_FIOFT_E(KelBaseArray, fRemovedAt)
KEL_FIOFT_E(KelBaseArray, fSetAt)
KEL_FIOFT_E(KelBaseArray, sAboutToRemoveAll)
KEL_FIOFT_E(KelBaseArray, sRemoveAll)
KEL_FIOFT_E(KelBaseArray, sComputeChildren)
KEL_FIOFT_E(KelBaseArray, fViewInfo)
KEL_FIOFT_E(KelBaseArray, sInserted)
KEL_FIOFT_E(KelBaseArray, sLengthChanged)
KEL_FIOFT_ET(KelBaseArray)
KEL_FIOPT_H(KelBaseArray, KelObject, 18)
KEL_FIOPT_E(KelBaseArray, 0, 0)
KEL_FIOPT_E(KelBaseArray, 1, 0)
KEL_FIOPT_E(KelBaseArray, 2, 0)
KEL_FIOPT_E(KelBaseArray, 3, 0)
KEL_FIOPT_E(KelBaseArray, 4, 0)
KEL_FIOPT_E(KelBaseArray, 5, 0)
KEL_FIOPT_E(KelBaseArray, 6, 0)
KEL_FIOPT_E(KelBaseArray, 7, 0)
KEL_FIOPT_E(KelBaseArray, 8, 0)
KEL_FIOPT_E(KelBaseArray, 9, 0)
KEL_FIOPT_E(KelBaseArray, 10, 0)
KEL_FIOPT_E(KelBaseArray, 11, 0)
KEL_FIOPT_E(KelBaseArray, 12, 0)
KEL_FIOPT_E(KelBaseArray, 13, 0)
KEL_FIOPT_E(KelBaseArray, 14, 0)
KEL_FIOPT_E(KelBaseArray, 15, 0)
KEL_FIOPT_E(KelBaseArray, 16, 0)
KEL_FIOPT_E(KelBaseArray, 17, 0)
KEL_FIOPT_T(KelBaseArray)

// --- KelObjectDataArray: its current selected object
KEL_FNOFT_H(KelObjectDataArray)
KEL_FNOFT_T(KelObjectDataArray)
KEL_FNOFT_ET(KelObjectDataArray)
KEL_FNOPT_H(KelObjectDataArray, KelBaseArray, 0)
KEL_FNOPT_T(KelObjectDataArray)
KEL_FIOFT_H(KelObjectDataArray)
KEL_FIOFT_V(KelObjectDataArray, KelNSPrim<KelRef<KelObject>>, 0)
KEL_FIOFT_T(KelObjectDataArray)
KEL_FIOFT_E(KelObjectDataArray, fCurrentSelectedObject)
KEL_FIOFT_ET(KelObjectDataArray)
KEL_FIOPT_H(KelObjectDataArray, KelBaseArray, 1)
KEL_FIOPT_E(KelObjectDataArray, 0, 0)
KEL_FIOPT_T(KelObjectDataArray)

KEL_CTC(KelBaseArray, 0, KEL_OBJECT)
KEL_CREATE(KelBaseArray)
KEL_GET_MO(KelBaseArray)
KEL_CTC(KelObjectDataArray, 1, KEL_OBJECT)
KEL_CREATE(KelObjectDataArray)
KEL_GET_MO(KelObjectDataArray)
