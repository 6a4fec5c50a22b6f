// The core's exported constant names: their texts, their identity with atoms
// interned afresh, and their use from another module's static initialisers.
#include "kelconst.hpp"
#include "string.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Copied while this program's static initialisers run, after the core has
// loaded, as any later library's initialisers would.
const KelAtom gWaitAtLoad = KEL_WAIT;
const KelString gTitleAtLoad = KEL_DEFAULT_TITLE;

struct Case {
    const KelAtom& atom;
    const char* text;
};

const Case kExportedAtoms[] = {
    { kelInvalidEnumValue, "Invalid Enumeration Value" },
    { KEL_ARROW, "Arrow" },
    { KEL_CROSS_HAIR, "Cross Hair" },
    { KEL_TEXT_BEAM, "Text Beam" },
    { KEL_SIZE, "Size" },
    { KEL_NESW_ARROWS, "NorthEast SouthWest Arrows" },
    { KEL_NS_ARROWS, "North-South Arrows" },
    { KEL_NWSE_ARROWS, "NorthWest SouthEast Arrows" },
    { KEL_WE_ARROWS, "East-West Arrows" },
    { KEL_UP_ARROW_CURSOR, "Up Arrow" },
    { KEL_WAIT, "Wait" },
};

TEST(KelConstTest, ExportedAtomsHaveTheirTextsAndAreTheInternedAtoms)
{
    for (const Case& c : kExportedAtoms) {
        SCOPED_TRACE(c.text);
        EXPECT_STREQ(c.atom.str(), c.text);
        EXPECT_EQ(c.atom, KelAtom(c.text));
    }
}

TEST(KelConstTest, StringsAndTheNilAtom)
{
    EXPECT_STREQ(KEL_DEFAULT_TITLE, "Untitled");
    EXPECT_TRUE(KEL_EMPTY_STRING.isNull());
    EXPECT_TRUE(KEL_NULL_STRING.isNull());
    EXPECT_EQ(KEL_EMPTY_STRING, KEL_NULL_STRING);
    EXPECT_EQ(KEL_NIL_ATOM, KelAtom());
}

TEST(KelConstTest, BuiltBeforeLaterModulesInitialise)
{
    EXPECT_EQ(gWaitAtLoad, KelAtom("Wait"));
    EXPECT_STREQ(gTitleAtLoad, "Untitled");
}

} // namespace
