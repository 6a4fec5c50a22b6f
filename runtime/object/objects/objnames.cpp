// The library-wide property names, made in one go as the library loads.
#include <objnames.hpp>

#include <platform/afx_module.hpp>

static_assert(KEL_PRIORITY_OBJECT_NAMES > TW_PRIORITY_LIBRARY_ENTRY, "made after the library's entry");

#define KEL_DEFINE_OBJECT_NAME(name, text) [[gnu::init_priority(KEL_PRIORITY_OBJECT_NAMES)]] const KelAtom name(text);
KEL_OBJECT_NAMES(KEL_DEFINE_OBJECT_NAME)
#undef KEL_DEFINE_OBJECT_NAME
