// The builder's library-wide atoms: one record per text, the texts as stored
// tables spell them, and made before any ordinary static of the module reads
// them, whatever the order of the units. The tests hold their own copy of
// the set (the library does not export it), made by the same unit.
#include "glue/bldatoms.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

struct Entry {
    const KelAtom* atom;
    const char* text;
};

const std::vector<Entry>& entries()
{
#define KEL_LIST_BUILDER_ATOM(name, text) { &name, text },
    static const std::vector<Entry> all = { KEL_BUILDER_ATOMS(KEL_LIST_BUILDER_ATOM) };
#undef KEL_LIST_BUILDER_ATOM
    return all;
}

// Read by an ordinary static initialiser of this unit, which the test
// program links ahead of the atoms' unit.
const bool gAtomReadyForStatics = kelBldOwnerDrawClasssName.str() != nullptr
    && std::string(kelBldOwnerDrawClasssName.str()) == "Owner Draw Classs Name";

} // namespace

TEST(BuilderAtoms, EveryAtomHoldsTheRecordOfItsText)
{
    std::set<std::string> texts;
    for (const Entry& entry : entries()) {
        SCOPED_TRACE(entry.text);
        ASSERT_NE(entry.atom->str(), nullptr);
        EXPECT_STREQ(entry.atom->str(), entry.text);
        EXPECT_TRUE(*entry.atom == KelAtom(entry.text));
        texts.insert(entry.text);
    }
    EXPECT_EQ(entries().size(), 228u);
    EXPECT_EQ(texts.size(), 227u) << "\"KelFunction\" stands twice";
}

// Stored tables spell these keys so: a near spelling is another atom, which
// does not find a value stored under the builder's key.
TEST(BuilderAtoms, TheOddSpellingsAreKept)
{
    struct Case {
        const KelAtom& atom;
        const char* text;
        const char* other;
    };
    const Case cases[] = {
        { kelBldKelFrameView, "Kel FrameView", "KelFrameView" },
        { kelBldOwnerDrawClasssName, "Owner Draw Classs Name", "Owner Draw Class Name" },
        { kelBldSelectionIsVisible, "Selection is Visible", "Selection Is Visible" },
        { kelBldMaximizeButtonIsVisible, "Maximize Button is Visible", "Maximize Button Is Visible" },
        { kelBldMinimizeButtonIsVisible, "Minimize Button is Visible", "Minimize Button Is Visible" },
        { kelBldKelFunctionKey, "KelFunction", "Kel Function" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_STREQ(c.atom.str(), c.text);
        EXPECT_TRUE(c.atom != KelAtom(c.other));
    }
    EXPECT_TRUE(kelBldKelFunction == kelBldKelFunctionKey) << "one interned record";
    EXPECT_EQ(kelBldKelFunction.str(), kelBldKelFunctionKey.str());
}

TEST(BuilderAtoms, AreMadeBeforeTheModulesOrdinaryStatics)
{
    EXPECT_TRUE(gAtomReadyForStatics);
}
