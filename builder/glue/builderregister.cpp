// The refusal of the builder's untyped-pointer arguments, thrown as the
// object library's adapters throw theirs.
#include "glue/builderregister.hpp"

#include <string.hpp>

namespace kel::builder {

void refuseUntypedPointer(int index)
{
    KelString reason;
    reason.format("argument %d is no pointer value", index);
    throw reason;
}

} // namespace kel::builder
