// Observable atoms: the two orders (by text against texts, by record against
// atoms), the change protocol, and the conversions to and from values.
#include "tests/primitivetesting.hpp"

#include <primitive.hpp>

#include <gtest/gtest.h>

using namespace primitivetesting;

namespace {

// Both operand kinds are tried in both positions, because text operands and atom operands reach
// different comparison rules. Text comparison respects case, so "Name" differs from "name" and
// sorts between "A" and "Z".
TEST(KelAtomString, ComparesByTextWithTextsAndByRecordWithAtoms)
{
    const KelAtomString name("Name");
    EXPECT_TRUE(name == "Name");
    EXPECT_FALSE(name == "name");
    EXPECT_TRUE(name < "Z");
    EXPECT_TRUE("A" < name);
    EXPECT_TRUE(name == KelAtom("Name"));
    EXPECT_TRUE(KelString("Name") == name);
    EXPECT_TRUE(name >= KelString("Name"));

    // Between two atoms the order follows their numbers, not their letters, so the expected result
    // is computed from the numbers instead of being written as true.
    const KelAtomString a("A");
    const KelAtomString b("B");
    const bool byRecord = kelAtomNumber(KelAtom("A")) < kelAtomNumber(KelAtom("B"));
    EXPECT_EQ(a < b, byRecord);
    EXPECT_EQ(a < KelAtom("B"), byRecord);
    EXPECT_TRUE(a != b);
}

TEST(KelAtomString, EveryAssignmentFiresEvenOfTheSameAtom)
{
    KelAtomString name("Name");
    Listener listener;
    // The probe is added after construction, so the initial "Name" is not counted and three
    // assignments give exactly three calls, the first of them with an unchanged atom.
    name.addProbe(Listener::callback(), &listener, 1024);

    name = KelAtom("Name");
    name = "Other";
    name = KelString("Third");
    EXPECT_EQ(listener.fCalls, 3);
    EXPECT_EQ(name.getAtom(), KelAtom("Third"));
    // Locals are destroyed in reverse order, so the listener goes before the atom string, which
    // would otherwise still hold a pointer to it.
    name.removeProbe(Listener::callback(), &listener);
}

TEST(KelAtomString, ConvertsToAndFromValues)
{
    KelAtomString name("Name");
    KelData value;
    name.getKelData(value);
    EXPECT_EQ(value.getType(), kelAtomType);
    EXPECT_EQ(KelAtom(value), KelAtom("Name"));

    name.setKelData(KelData(KelString("Text")));
    EXPECT_STREQ(static_cast<const char*>(name), "Text");

    KelString text("is ");
    text += name;
    EXPECT_EQ(text, "is Text");
}

// Stands for a per-client atom string: its own atom is not the current one.
class CurrentIsOther : public KelAtomString {
public:
    CurrentIsOther() : KelAtomString("Own") { }
    const KelAtom& getValue(KelClient*) const override { return fCurrent; }

private:
    KelAtom fCurrent { "Current" };
};

TEST(KelAtomString, AtomsAndStringsMadeFromItTakeTheCurrentAtom)
{
    const CurrentIsOther name;
    KelAtom assignedAtom("before");
    // The starting text "before" shows that the assignment replaced something. A conversion that
    // read the stored atom instead of calling getValue would give "Own".
    assignedAtom = name;
    KelString assignedText("before");
    assignedText = name;
    EXPECT_EQ(KelAtom(name), KelAtom("Current"));
    EXPECT_EQ(assignedAtom, KelAtom("Current"));
    EXPECT_EQ(KelString(name), "Current");
    EXPECT_EQ(assignedText, "Current");
    EXPECT_TRUE(KelString(KelAtomString()).isNull()) << "the nil atom gives a string without node";
}

TEST(KelAtomString, SetEqualToIgnoresAnotherClass)
{
    KelAtomString name("Name");
    // A KelString is ignored although its text could be turned into an atom; the class of the
    // argument decides, not its content.
    name.setEqualTo(KelString("Other"));
    EXPECT_EQ(name, "Name");
    name.setEqualTo(KelAtomString("Other"));
    EXPECT_EQ(name, "Other");
}

} // namespace
