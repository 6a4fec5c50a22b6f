// The elements' atoms and strings, made with the library's other atoms
// before the element classes register.
#include "connections/elematoms.hpp"

#define KEL_DEFINE_ELEMENT_ATOM(name, text) [[gnu::init_priority(KEL_PRIORITY_BUILDER_ATOMS)]] const KelAtom name(text);
KEL_ELEMENT_ATOMS(KEL_DEFINE_ELEMENT_ATOM)
#undef KEL_DEFINE_ELEMENT_ATOM

[[gnu::init_priority(KEL_PRIORITY_BUILDER_ATOMS)]] const KelString kelElToggleString("Toggle");
[[gnu::init_priority(KEL_PRIORITY_BUILDER_ATOMS)]] const KelString kelElValueString("Value");
[[gnu::init_priority(KEL_PRIORITY_BUILDER_ATOMS)]] const KelString kelElMFCPrefix("MFC ");
[[gnu::init_priority(KEL_PRIORITY_BUILDER_ATOMS)]] const KelString kelElJavaPrefix("Java ");
