#pragma once
// The name a property sheet or a script hands over: an atom, or a text
// taken as one; any other value names nothing.
#include <atom.hpp>
#include <keldata.hpp>
#include <string.hpp>

namespace kel::classes {

inline KelAtom nameOfValue(const KelData& value)
{
    KelAtom name;
    if (value.getType() == kelAtomType)
        return value.getAtom(name);
    if (value.getType() == kelStringType)
        return KelAtom(KelString(value));
    return KEL_NIL_ATOM;
}

} // namespace kel::classes
