// Ties the library to the core of its own flavour. The function below is
// never called; the pointer that holds it keeps it, and so its call to the
// core's link guard, in the library: linking the debug library to the
// release core (or the reverse) leaves the guard's name unresolved, and that
// name says which core to link to. It names every class of the library, so
// that each class's glue is reached.
#include <kelsystem.hpp>
#include <viewsrefs.hpp>

namespace {

void kelLinkViewClasses()
{
#ifdef KEL_DEBUG
    kel_Please_Link_To_Debug_Tarnwick_Library();
#else
    kel_Please_Link_To_Release_Tarnwick_Library();
#endif
#define KEL_NAME_CLASS(C) static_cast<void>(kelClassMetaObject<C>());
    KEL_VIEWS_REF_CLASSES(KEL_NAME_CLASS)
#undef KEL_NAME_CLASS
}

// Nothing reads it; `used` keeps the compiler from dropping it.
[[gnu::used]] void (*const kelForceLinkageViews)() = &kelLinkViewClasses;

} // namespace
