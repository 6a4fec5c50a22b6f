// Small helpers the connection elements share: the kind a type element's
// description names, the close check of the shells that edit elements, and
// the order of atom strings in the builder's lists.
#pragma once

#include <atom.hpp>
#include <atomstring.hpp>
#include <dialog.hpp>

// Keeps the five kinds of type element that have classes of their own; any
// other name, the empty one included, becomes "KelFieldElement".
void kelNormalizeTypeElementType(KelAtom& typeName);

// The validate function of every shell that edits an element (the
// selection manager knows such shells by it): the builder framework decides
// whether the shell may close. Without a multi-document framework it may.
bool kelValidateElementClose(void* data, KelDialog* dialog, KelObject* object, KelDialogReason reason);

// -1 when `a` orders before `b`, 0 when they are equal, 1 otherwise.
int kelCompareAtomStrings(const KelAtomString& a, const KelAtomString& b);

// The name without one leading "MFC " or, failing that, "Java ": the
// prefixes of the two dialog kinds' view names.
KelAtom kelWithoutDialogPrefix(const KelAtom& name);
