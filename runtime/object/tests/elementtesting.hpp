// What the type element tests share: a mapper that counts what its sides
// tell it, and elements made from a name and a path.
#pragma once

#include <mapel.hpp>
#include <typeel.hpp>

#include <atom.hpp>
#include <string.hpp>

#include <initializer_list>
#include <string>

namespace elementtesting {

// Maps both ways, so that both sides are probed.
class CountingMapper : public KelMapElement {
public:
    CountingMapper() { fMapType = kelMapBoth; }
    void typeElementChanged(KelTypeElement* element, KelProbeObject* object) override
    {
        ++fRebuilds;
        KelMapElement::typeElementChanged(element, object);
    }
    void leftHandSideChanged(KelProbeObject*) override { ++fLeftChanges; }

    int fRebuilds { 0 };
    int fLeftChanges { 0 };
};

// Names the member and appends the links of its path.
template <class Element>
Element& named(Element& element, const char* name, std::initializer_list<const char*> links = {})
{
    element.fName = name;
    for (const char* link : links) {
        KelAtom atom(link);
        element.appendPath(atom);
    }
    return element;
}

inline long longOf(const KelData& value)
{
    return static_cast<long>(value);
}

inline std::string text(const char* chars)
{
    return chars ? chars : "";
}
inline std::string text(const KelString& value)
{
    return text(static_cast<const char*>(value));
}
inline std::string text(const KelAtom& atom)
{
    return text(atom.str());
}
inline std::string textOf(const KelData& value)
{
    return text(KelString(value));
}

} // namespace elementtesting
