// The typed value arrays that the object library makes once, and the one
// function of the arrays that answers such an array: a selection as the
// array of its indexes.
#include <typedarray.hpp>

template class KelPrimitiveArray<long>;
template class KelPrimitiveArray<bool>;
template class KelPrimitiveArray<KelString>;

KelBaseArray* KelBaseArray::getSelectionSetArray(long selectionID, KelClient* client)
{
    static KelRef<KelBaseArray> latest;
    auto* indexes = new KelPrimitiveArray<long>;
    KelRef<KelBaseArray> hold(indexes);
    const KelSelectionSet set = selectionCopy(selectionID, client);
    for (long position = 0; position < set.length(); ++position)
        indexes->add(set.get(position));
    latest = indexes;
    return indexes;
}
