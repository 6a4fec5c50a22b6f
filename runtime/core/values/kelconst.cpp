// The core library's constant names, built in the order of their tables. They
// are built ahead of the core's ordinary static initialisers (see
// KEL_PRIORITY_CONSTANTS), once each: building a string twice would lose the
// node of the first build. At exit each atom only forgets its record and each
// string releases its node.
//
// Not built here yet: the per-client value lists of the primitive classes,
// which come with the per-client values. The type-only meta-objects of
// "void", "KelPrimitive" and "KelNumeric" are not built here at all: the
// class glue registers them, once, with the other pseudo-classes.
#include "kelconst.hpp"

#include "coreatomlist.hpp"
#include "string.hpp"

[[gnu::init_priority(KEL_PRIORITY_CONSTANTS)]] const KelString KEL_DEFAULT_TITLE("Untitled");

#define KEL_DEFINE_ATOM(name, text) [[gnu::init_priority(KEL_PRIORITY_CONSTANTS)]] const KelAtom name(text);
KEL_EXPORTED_ATOMS(KEL_DEFINE_ATOM)
KEL_CORE_ATOMS(KEL_DEFINE_ATOM)
#undef KEL_DEFINE_ATOM
