// KelAtomString: an observable atom. A field that holds a name (a class name,
// a property name, a key) is an atom string, so that assigning another name
// notifies every listener as assigning a number does. Against a text it
// compares by text; against an atom by the atoms' fixed record order, which is
// not alphabetical.
#pragma once

#include "atom.hpp"
#include "classglue.hpp"
#include "keldata.hpp"
#include "kelfwd.hpp"
#include "probeobj.hpp"
#include "string.hpp"

class KelAtomString : public KelProbeObject {
public:
    KEL_DECLARE_CLASS_GLUE()

    KelAtomString() : KelProbeObject(-1) { }
    // The other's atom through its getValue: for a per-client source, the
    // current client's.
    KelAtomString(const KelAtomString& other) : KelProbeObject(-1), fAtom(other.getValue(nullptr)) { }
    KelAtomString(const KelAtom& atom) : KelProbeObject(-1), fAtom(atom) { }
    KelAtomString(const KelString& text) : KelProbeObject(-1), fAtom(text) { }
    KelAtomString(const KelData& value) : KelProbeObject(-1), fAtom(value) { }
    KelAtomString(const char* text) : KelProbeObject(-1), fAtom(text) { }
    ~KelAtomString() override = default;

    static KelProbeObject* _kelCreateObject(const KelAtomString* source);

    // An object of another class is ignored.
    void setEqualTo(const KelProbeObject& other) override;
    KelData& getKelData(KelData& value) const override;
    void setKelData(const KelData& value) override;
    // The setter comes before the getter, unlike the numbers and handles.
    // Both ignore the client: a plain atom string has one atom for all.
    virtual void setValue(const KelAtom& atom, KelClient* client = nullptr);
    virtual const KelAtom& getValue(KelClient* client = nullptr) const;

    KelAtomString& operator=(const KelAtomString& other)
    {
        setValue(other.getValue(nullptr), nullptr);
        return *this;
    }
    KelAtomString& operator=(const KelAtom& atom)
    {
        setValue(atom, nullptr);
        return *this;
    }
    KelAtomString& operator=(const KelString& text)
    {
        setValue(KelAtom(text), nullptr);
        return *this;
    }
    KelAtomString& operator=(const KelData& value)
    {
        setValue(KelAtom(value), nullptr);
        return *this;
    }
    KelAtomString& operator=(const char* text)
    {
        setValue(KelAtom(text), nullptr);
        return *this;
    }

    const KelAtom& getAtom() const { return getValue(nullptr); }
    operator _KelAtomRecord*() const { return getValue(nullptr); }
    operator const char*() const { return getValue(nullptr).str(); }

private:
    KelAtom fAtom;
};

#define KEL_ATOM_STRING_COMPARISONS(A, B, LEFT, RIGHT)                                            \
    inline bool operator==(A a, B b) { return LEFT == RIGHT; }                                    \
    inline bool operator!=(A a, B b) { return LEFT != RIGHT; }                                    \
    inline bool operator<(A a, B b) { return LEFT < RIGHT; }                                      \
    inline bool operator<=(A a, B b) { return LEFT <= RIGHT; }                                    \
    inline bool operator>(A a, B b) { return LEFT > RIGHT; }                                      \
    inline bool operator>=(A a, B b) { return LEFT >= RIGHT; }

// By text, byte-wise and case-sensitive.
KEL_ATOM_STRING_COMPARISONS(const KelAtomString&, const char*, a.getAtom(), b)
KEL_ATOM_STRING_COMPARISONS(const char*, const KelAtomString&, a, b.getAtom())
KEL_ATOM_STRING_COMPARISONS(const KelString&, const KelAtomString&, a, b.getAtom().str())
KEL_ATOM_STRING_COMPARISONS(const KelAtomString&, const KelString&, a.getAtom().str(), b)
// By the atoms' record order.
KEL_ATOM_STRING_COMPARISONS(const KelAtomString&, const KelAtom&, a.getAtom(), b)
KEL_ATOM_STRING_COMPARISONS(const KelAtom&, const KelAtomString&, a, b.getAtom())
KEL_ATOM_STRING_COMPARISONS(const KelAtomString&, const KelAtomString&, a.getAtom(), b.getAtom())

#undef KEL_ATOM_STRING_COMPARISONS

// Appends the atom's text.
inline KelString& operator+=(KelString& s, const KelAtomString& x)
{
    return s += x.getAtom();
}
