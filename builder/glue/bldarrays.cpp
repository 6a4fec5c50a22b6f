// The builder library's one instance of each of its typed arrays.
#include "glue/bldarrays.hpp"

template class KelPrimitiveArray<KelAtom>;
template class KelPrimitiveArray<KelAtomString>;
template class KelPrimitiveArray<short>;
template class KelArray<KelObject>;
