// Small helpers the connection elements share: the kind a type element's
// description names, and the order of atom strings in the builder's lists.
#pragma once

#include <atom.hpp>
#include <atomstring.hpp>

// Keeps the five kinds of type element that have classes of their own; any
// other name, the empty one included, becomes "KelFieldElement".
void kelNormalizeTypeElementType(KelAtom& typeName);

// -1 when `a` orders before `b`, 0 when they are equal, 1 otherwise.
int kelCompareAtomStrings(const KelAtomString& a, const KelAtomString& b);
