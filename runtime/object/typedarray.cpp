// The typed value arrays that the object library makes once.
#include <typedarray.hpp>

template class KelPrimitiveArray<long>;
template class KelPrimitiveArray<bool>;
template class KelPrimitiveArray<KelString>;
