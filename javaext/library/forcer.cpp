// Ties the library to the release core and to every class it registers. The
// forcer below is never called; the pointer that holds it keeps it, and so
// its call to the release core's link guard, in the library: linked to the
// debug core, the library leaves the guard's name unresolved. It creates one
// object of every registered class, so that each class's constructors are
// in the library although the builder makes the classes by name.
#include "library/javarefs.hpp"

// The release core's guard, declared here whatever flavour the headers are
// read for: the library calls it in every build.
extern "C" void kel_Please_Link_To_Release_Tarnwick_Library();

namespace {

void kelJavaForceClasses()
{
    kel_Please_Link_To_Release_Tarnwick_Library();
#define KEL_FORCE_CLASS(C) static_cast<void>(new C);
    KEL_JAVA_CLASSES(KEL_FORCE_CLASS)
#undef KEL_FORCE_CLASS
}

// Nothing reads it; `used` keeps the compiler from dropping it.
[[gnu::used]] void (*const kelForceJavaClasses)() = &kelJavaForceClasses;

} // namespace
