// The observable atom's value protocol.
#include "atomstring.hpp"

// Atoms and strings made from an atom string: they see the string's atom
// through its getValue, as the observable's own readers do.
KelAtom::KelAtom(const KelAtomString& atomString) : fRecord(atomString.getAtom()) { }

KelAtom& KelAtom::operator=(const KelAtomString& atomString)
{
    fRecord = atomString.getAtom();
    return *this;
}

KelString::KelString(const KelAtomString& atom) : KelString(atom.getAtom()) { }

KelString& KelString::operator=(const KelAtomString& atom)
{
    return *this = atom.getAtom();
}

KelProbeObject* KelAtomString::_kelCreateObject(const KelAtomString* source)
{
    return source ? new KelAtomString(*source) : new KelAtomString();
}

void KelAtomString::setEqualTo(const KelProbeObject& other)
{
    if (const auto* atomString = dynamic_cast<const KelAtomString*>(&other))
        *this = *atomString;
}

KelData& KelAtomString::getKelData(KelData& value) const
{
    value = getValue(nullptr);
    return value;
}

void KelAtomString::setKelData(const KelData& value)
{
    setValue(KelAtom(value), nullptr);
}

void KelAtomString::setValue(const KelAtom& atom, KelClient*)
{
    fAtom = atom;
    markChange();
    fireProbes();
}

const KelAtom& KelAtomString::getValue(KelClient*) const
{
    return fAtom;
}
