// The Java writer's property-name tables: the display names under which the
// project stores view properties, each with the constant of the Java
// runtime's KelAtomTable that names the same property, a second table of
// other spellings, and the names of the runtime's numeric value holders by
// value tag. All of it is built once, while the library loads.
#pragma once

#include <atom.hpp>
#include <string.hpp>

struct KelJavaPropertyEntry {
    KelAtom fName;
    KelString fConstant;
};

// The primary table and the alias table, in their fixed order.
extern const KelJavaPropertyEntry* const kelJavaPropertyNames;
extern const long kelJavaPropertyNameCount;
extern const KelJavaPropertyEntry* const kelJavaPropertyAliases;
extern const long kelJavaPropertyAliasCount;

// The constant of a stored name, the primary table asked first; null when
// neither table has the name.
const KelString* kelFindJavaProperty(const KelAtom& name);

// Indexed by a value's tag; the numeric tags 2 to 11 are named once a Java
// view writer has been made. One entry per tag up to 12, so that no tag the
// writer is asked about reads past the table.
inline constexpr int kelJavaHolderNameCount = 13;
extern KelString kelJavaHolderNames[kelJavaHolderNameCount];
void kelFillJavaHolderNames();
