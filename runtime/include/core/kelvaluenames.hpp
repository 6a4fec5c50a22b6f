// The names of value types as class descriptions write them: plain type
// names as in a declaration ("int unsigned", "bool") and the names of the
// observable classes that hold such values ("KelNum<unsigned int>"). These
// functions tell primitives from objects, translate between the two kinds of
// name and map names to value-type codes and back. Names are atoms and are
// compared by identity.
#pragma once

#include "atom.hpp"
#include "keldata.hpp"

// One of the plain type names.
bool kelIsTruePrimitiveType(const KelAtom& name);
// A plain type name, "KelRealNumeric", a primitive class name or the name of
// a registered enumeration.
bool kelIsPrimitiveType(const KelAtom& name);
// Other names are left as they are.
void kelConvertPrimitiveToKelPrimitive(KelAtom& name);
void kelConvertKelPrimitiveToPrimitive(KelAtom& name);
// kelEnumType for an enumeration's name, kelVoidType for any other
// non-numeric name.
KelType kelNumericKelTypeFromName(const KelAtom& name);
// A value code and the code of a pointer to it have the same name; "void"
// for codes without one.
const KelAtom& kelNameFromType(KelType code);
