// The core library's constant names: atoms and strings built once when the
// library loads, so that code compares against these objects instead of
// interning the same texts again. These are the ones every library reads; the
// core's own list (coreatomlist.hpp) serves its value, type and meta-object
// code and is not visible outside the core.
#pragma once

#include "atom.hpp"
#include "kelfwd.hpp"

// The constants of this file are built at this priority: after the library's
// load-time entry and before every ordinary static initialiser of the core, so
// that the core's own initialisers can already use them. Later libraries load
// after the core and always find them built.
#define KEL_PRIORITY_CONSTANTS 1300

// KEL_NIL_ATOM (atom.hpp), KEL_EMPTY_STRING and KEL_NULL_STRING
// (string.hpp) belong to the atom and string code.
extern const KelString KEL_DEFAULT_TITLE;

// The exported atoms: the standard cursor names and the enumerations' name for
// a value they do not know.
#define KEL_EXPORTED_ATOMS(X)                                                                     \
    X(kelInvalidEnumValue, "Invalid Enumeration Value")                                           \
    X(KEL_ARROW, "Arrow")                                                                         \
    X(KEL_CROSS_HAIR, "Cross Hair")                                                               \
    X(KEL_TEXT_BEAM, "Text Beam")                                                                 \
    X(KEL_SIZE, "Size")                                                                           \
    X(KEL_NESW_ARROWS, "NorthEast SouthWest Arrows")                                              \
    X(KEL_NS_ARROWS, "North-South Arrows")                                                        \
    X(KEL_NWSE_ARROWS, "NorthWest SouthEast Arrows")                                              \
    X(KEL_WE_ARROWS, "East-West Arrows")                                                          \
    X(KEL_UP_ARROW_CURSOR, "Up Arrow")                                                            \
    X(KEL_WAIT, "Wait")

#define KEL_DECLARE_EXPORTED_ATOM(name, text) extern const KelAtom name;
KEL_EXPORTED_ATOMS(KEL_DECLARE_EXPORTED_ATOM)
#undef KEL_DECLARE_EXPORTED_ATOM
