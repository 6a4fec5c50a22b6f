// The refusal of the views' adapter for functions that take pointers to
// numbers, thrown as the object library's adapters throw theirs.
#include <viewsregister.hpp>

#include <string.hpp>

namespace kel::views {

void refusePointerArgument(int index)
{
    KelString reason;
    reason.format("argument %d is no pointer value of the type the function takes", index);
    throw reason;
}

} // namespace kel::views
