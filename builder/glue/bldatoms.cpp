// The builder's atoms, made in one go as the library loads.
#include "glue/bldatoms.hpp"

#include <platform/afx_module.hpp>

static_assert(KEL_PRIORITY_BUILDER_ATOMS > TW_PRIORITY_LIBRARY_ENTRY, "made after the library's entry");

#define KEL_DEFINE_BUILDER_ATOM(name, text) [[gnu::init_priority(KEL_PRIORITY_BUILDER_ATOMS)]] const KelAtom name(text);
KEL_BUILDER_ATOMS(KEL_DEFINE_BUILDER_ATOM)
#undef KEL_DEFINE_BUILDER_ATOM
