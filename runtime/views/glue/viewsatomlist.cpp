// The views library's atom table, made in one go as the library loads.
#include "glue/viewsatomlist.hpp"

#include <platform/afx_module.hpp>

static_assert(KEL_PRIORITY_VIEWS_ATOMS > TW_PRIORITY_LIBRARY_ENTRY, "made after the library's entry");

#define KEL_DEFINE_VIEWS_ATOM(name, text) [[gnu::init_priority(KEL_PRIORITY_VIEWS_ATOMS)]] const KelAtom name(text);
KEL_VIEWS_ATOMS(KEL_DEFINE_VIEWS_ATOM)
#undef KEL_DEFINE_VIEWS_ATOM
