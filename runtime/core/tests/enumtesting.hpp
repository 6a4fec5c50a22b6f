// An enumeration for tests: a meta-object registered under its name whose
// fields are the enumerators, served from a list, as the class tables of the
// other libraries describe their enumerations.
#pragma once

#include "kelclass.hpp"
#include "keldata.hpp"

#include <utility>
#include <vector>

namespace enumtesting {

struct Enumerator {
    const char* tag;
    const char* prettyTag;
    int value;
};

// The first `inherited` fields stand for those of a superclass.
class EnumerationMO : public KelRTMetaObject {
public:
    EnumerationMO(const char* name, std::vector<Enumerator> enumerators, long inherited = 0,
                  MetaType kind = kelMetaEnumeration)
        : KelRTMetaObject(KelAtom(name), "KEL_TEST", kind, 0, nullptr, nullptr, nullptr, false),
          fEnumerators(std::move(enumerators)), fInherited(inherited)
    {
    }

    long getFieldBaseIndex() override { return fInherited; }
    long getFieldCount() override { return static_cast<long>(fEnumerators.size()); }
    KelAtom getFieldName(long i) override { return KelAtom(fEnumerators.at(i).tag); }
    KelData& getFieldAttributeByIndex(long i, const KelAtom& attribute, const KelData& defaultValue) override
    {
        const Enumerator& e = fEnumerators.at(i);
        if (attribute == KelAtom("Pretty Name") && e.prettyTag)
            fAnswer = KelAtom(e.prettyTag);
        else if (attribute == KelAtom("Value"))
            fAnswer = KelData(e.value);
        else
            fAnswer = defaultValue;
        return fAnswer;
    }

private:
    std::vector<Enumerator> fEnumerators;
    long fInherited;
    KelData fAnswer;
};

} // namespace enumtesting
