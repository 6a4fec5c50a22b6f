// The Java extension's atoms, made in one go as the library loads.
#include "glue/javaatoms.hpp"

#include <platform/afx_module.hpp>

static_assert(KEL_PRIORITY_JAVA_ATOMS > TW_PRIORITY_LIBRARY_ENTRY, "made after the library's entry");

#define KEL_DEFINE_JAVA_ATOM(name, text) [[gnu::init_priority(KEL_PRIORITY_JAVA_ATOMS)]] const KelAtom name(text);
KEL_JAVA_ATOMS(KEL_DEFINE_JAVA_ATOM)
#undef KEL_DEFINE_JAVA_ATOM
