// The typed arrays that builder classes keep (typedarray.hpp, the object
// library's templates), made once in the builder library. The object
// library makes KelPrimitiveArray<KelString>; the instances over builder
// classes are made where those classes join the library.
#pragma once

#include <atomstring.hpp>
#include <object.hpp>
#include <typedarray.hpp>

extern template class KelPrimitiveArray<KelAtom>;
extern template class KelPrimitiveArray<KelAtomString>;
extern template class KelPrimitiveArray<short>;
extern template class KelArray<KelObject>;
