// Enumerations: the look-ups between numbers, tags and pretty tags over the
// fields that an enumeration's meta-object declares itself, where pretty tag
// lists come from, and the plain base class.
#include <primitive.hpp>

#include "btabout.hpp"
#include "dll.hpp"
#include "tests/enumtesting.hpp"
#include "kelapp.hpp"
#include "kelclass.hpp"
#include "kelconst.hpp"
#include "kelvaluenames.hpp"
#include "table.hpp"

#include <gtest/gtest.h>
#include <platform/kernel.hpp>
#include <platform/resource.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

using enumtesting::EnumerationMO;

// The meta-objects are members, so each test finds them by name for as long as the fixture lives.
// The closing 1 of colour sets its first field apart as inherited: the look-ups must see three
// fields, starting at "Red". "Red" and "Crimson" share the number 1, which makes the order of the
// fields matter.
struct Enumerations : testing::Test {
    EnumerationMO colour { "TestColour",
                           { { "Inherited", "Inherited One", 1 },
                             { "Red", "Bright Red", 1 },
                             { "Green", nullptr, 2 },
                             { "Crimson", "Dark Red", 1 } },
                           1 };
    EnumerationMO empty { "TestEmpty", {} };
    // It has a field like an enumeration but is registered with the kind of an ordinary class, so
    // the enumeration look-ups must refuse it in spite of that field.
    EnumerationMO notEnum { "TestNotEnumeration", { { "A", "a", 1 } }, 0, KelMetaObject::kelMetaClass };
};

TEST_F(Enumerations, TagsAreTheOwnFieldsInOrder)
{
    // The caller owns this sequence, hence the unique_ptr; the pretty tag lists further down are
    // only borrowed.
    std::unique_ptr<KelTypedSeq> tags(KelEnumeration::getEnumerationTags("TestColour"));
    ASSERT_TRUE(tags);
    EXPECT_EQ(tags->getType(), kelAtomType);
    ASSERT_EQ(tags->getLength(), 3);
    EXPECT_EQ(KelAtom(tags->get(0)), KelAtom("Red"));
    EXPECT_EQ(KelAtom(tags->get(2)), KelAtom("Crimson"));

    // An enumeration without fields gives an empty sequence, while a name that is no enumeration
    // gives null. Callers have to tell the two apart.
    std::unique_ptr<KelTypedSeq> none(KelEnumeration::getEnumerationTags("TestEmpty"));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->getLength(), 0);
    EXPECT_EQ(KelEnumeration::getEnumerationTags("TestNotEnumeration"), nullptr);
    EXPECT_EQ(KelEnumeration::getEnumerationTags("NoSuchEnumeration"), nullptr);
}

TEST_F(Enumerations, LookUpsAnswerTheFirstMatchOrTheirNotFoundValue)
{
    struct Case {
        const char* name;
        int value;
        bool pretty;
        KelAtom tag;
    };
    // The number 1 fits both "Red" and "Crimson", and the earlier field wins. "Green" has no
    // pretty tag, so asking for one answers the nil atom and does not fall back on the plain tag.
    const Case cases[] = {
        { "TestColour", 1, false, KelAtom("Red") },
        { "TestColour", 1, true, KelAtom("Bright Red") },
        { "TestColour", 2, true, KEL_NIL_ATOM },
        { "TestColour", 9, false, KEL_NIL_ATOM },
        { "TestNotEnumeration", 1, false, KEL_NIL_ATOM },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(KelEnumeration::getEnumerationTag(c.name, c.value, c.pretty), c.tag);
    }

    // In this direction both tags of the number 1 are found, each by its own text, so number to
    // tag and back can turn "Crimson" into "Red".
    EXPECT_EQ(KelEnumeration::getEnumerationValue("TestColour", "Crimson", false), 1);
    EXPECT_EQ(KelEnumeration::getEnumerationValue("TestColour", "Dark Red", true), 1);
    // The flag picks the one kind of tag that is searched: "Dark Red" exists only as a pretty tag
    // and is missed among the plain ones.
    EXPECT_EQ(KelEnumeration::getEnumerationValue("TestColour", "Dark Red", false), KelEnumeration::kNoValue);
    EXPECT_EQ(KelEnumeration::getEnumerationValue("TestColour", "Inherited", false), KelEnumeration::kNoValue);
    // The not-found value is written out as a number here, so a change of the constant shows up
    // too.
    EXPECT_EQ(KelEnumeration::getEnumerationValue("NoSuchEnumeration", "Red", false), -32767);
}

// Packs an enumeration value by hand: the atom number of the enumeration's name in word 0, the
// enumerator's number in word 1. Neither is checked, which lets the tests build values of unknown
// enumerations and of numbers that no field has.
KelData enumValue(const char* name, int number)
{
    KelUnion words;
    words.fWord0 = static_cast<std::uint32_t>(kelAtomNumber(KelAtom(name)));
    words.fWord1 = static_cast<std::uint32_t>(number);
    KelData value;
    value.setTypeValue(kelEnumType, words);
    return value;
}

TEST_F(Enumerations, ValuesReadAsThePrettyTagOfTheirNumber)
{
    struct Case {
        const char* name;
        int number;
        const char* text;
    };
    // Reading as text never fails outright: an unknown number, a class that is no enumeration and
    // an unregistered name all give the same fixed text.
    const Case cases[] = {
        { "TestColour", 1, "Bright Red" },
        { "TestColour", 9, "Invalid Enumeration Value" },
        { "TestNotEnumeration", 1, "Invalid Enumeration Value" },
        { "NoSuchEnumeration", 1, "Invalid Enumeration Value" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KelString(enumValue(c.name, c.number)), c.text);
    }
    // An enumeration's name counts as a primitive type on the strength of its registered
    // meta-object, so this holds only while the fixture's colour exists.
    EXPECT_TRUE(kelIsPrimitiveType(KelAtom("TestColour")));
    EXPECT_FALSE(kelIsPrimitiveType(KelAtom("TestNotEnumeration")));
}

TEST_F(Enumerations, ValuesBecomeNumbersOfAGivenEnumeration)
{
    KelTable table;
    struct Case {
        const char* what;
        KelData value;
        long number;
    };
    // Fractions are cut towards zero, -2.7 to -2 and 3.9 to 3, and 0xFFFFFFFF turns into -1 as a
    // signed 32-bit number. Atoms and text are looked up as pretty tags, and text without a match
    // gives kNoValue. Values with no number in them, the table and the void one, give -1 instead.
    const Case cases[] = {
        { "bool", KelData(true), 1 },
        { "unsigned char", KelData(static_cast<unsigned char>(200)), 200 },
        { "char", KelData(static_cast<char>(-3)), -3 },
        { "short", KelData(static_cast<short>(-2)), -2 },
        { "unsigned short", KelData(static_cast<unsigned short>(65535)), 65535 },
        { "int", KelData(-7), -7 },
        { "unsigned long", KelData(0xFFFFFFFFul), -1 },
        { "float", KelData(-2.7f), -2 },
        { "double", KelData(3.9), 3 },
        { "atom of a pretty tag", KelData(KelAtom("Bright Red")), 1 },
        { "text of a pretty tag", KelData(KelString("Dark Red")), 1 },
        { "text of no enumerator", KelData(KelString("Purple")), KelEnumeration::kNoValue },
        { "another enumeration's value", enumValue("TestEmpty", 5), 5 },
        { "table", KelData(&table), -1 },
        { "void", KelData(), -1 },
    };
    const KelAtom colour("TestColour");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const KelEnum e = c.value.transformToEnumType(colour);
        // The result carries the requested enumeration in every row, also where the number is a
        // fallback or came from a value of "TestEmpty".
        EXPECT_EQ(e.type(), static_cast<_KelAtomRecord*>(colour));
        EXPECT_EQ(e.value(), c.number);
    }
}

TEST_F(Enumerations, OnlyEnumerationMetaObjectsAreEnumerations)
{
    EXPECT_EQ(KelEnumeration::getEnumerationMO("TestColour"), &colour);
    EXPECT_EQ(KelEnumeration::getEnumerationMO("TestNotEnumeration"), nullptr);
    // The base class's own name is not accepted as an enumeration either.
    EXPECT_EQ(KelEnumeration::getEnumerationMO("KelEnumeration"), nullptr);
}

// A typed sequence of one atom, owned by whoever it is given to.
KelTypedSeq* tagsOf(const char* tag)
{
    auto* tags = new KelTypedSeq(kelAtomType, 4, true);
    tags->pushValue(KelData(KelAtom(tag)));
    return tags;
}

// A resource table whose "Enum Table" gives each name its one pretty tag.
void fillEnumTable(KelTable& resources, std::initializer_list<std::pair<const char*, const char*>> entries)
{
    // The inner table is made on the heap because resources goes on referring to it after this
    // function returns.
    auto* enums = new KelTable;
    for (const auto& [name, tag] : entries)
        enums->set(KelAtom(name), KelData(tagsOf(tag)));
    resources.set(KelAtom("Enum Table"), KelData(enums));
}

// Gives the bytes that the table has when written as a binary file, by way of a temporary file.
// The process id in the file name keeps test programs that run at the same time from overwriting
// each other's file.
std::vector<unsigned char> imageOf(KelTable& table)
{
    const std::string path =
        (std::filesystem::temp_directory_path() / ("kelenum_test_fork" + std::to_string(getpid()) + ".bin")).string();
    // The writer is a temporary, so it is destroyed at the end of this statement, before the file
    // is opened for reading.
    KelBinTabOut().write(table, KelFilePath(path.c_str()));
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return image;
}

// The entries live in the test program, so their resources are the program's.
TwResourceEntry gLibraryFork[] = {
    { "KEL_ENUMTEST_RESOURCE_FORK", 0, "KEL_BASE_TABLE", 0, nullptr, 0 },
};

// The three sources of pretty tags, each knowing the names it is given: the
// application's table, a library "ENUMTEST" registered after the core, whose
// base table comes from its fork, and the installed function.
class PrettyTagSources : public testing::Test {
protected:
    // Sets up the sources so that names overlap: "TestColour" is known to all three, each with a
    // different tag, so the tag that comes back tells which source answered.
    void SetUp() override
    {
        fillEnumTable(fApplication, { { "TestAppOnly", "App" }, { "TestColour", "App Red" } });
        fSavedApplication = KEL::fResourceTable;
        KEL::fResourceTable = &fApplication;

        KelTable base;
        fillEnumTable(base, { { "TestColour", "Library Red" }, { "TestLibraryOnly", "Library" } });
        // The resource entry keeps a bare pointer into these bytes, so they live in a member that
        // lasts until TearDown has unregistered the entry. Data and size are filled in before the
        // entry is registered.
        fImage = imageOf(base);
        gLibraryFork[0].data = fImage.data();
        gLibraryFork[0].size = static_cast<DWORD>(fImage.size());
        twRegisterResources(gLibraryFork, 1);
        // The address of a static object lies inside the test program, which is how the program's
        // own module handle is found.
        static const char anchor = 0;
        fModule = twModuleFromAddress(&anchor);
        // No pointer is kept here; TearDown ends the library through its module handle.
        new KelDynLinkLibrary(fModule, KelString("ENUMTEST"));

        KelEnumeration::setEnumPrettyTagListFunction(&installedTags);
    }
    // Undoes the set-up in reverse, so the library goes before the resources it was registered
    // over. The saved pointer has to be restored because fApplication dies with the fixture and
    // the global would otherwise point at a destroyed table.
    void TearDown() override
    {
        KelEnumeration::setEnumPrettyTagListFunction(nullptr);
        KelDynLinkLibrary::terminateModule(fModule);
        twUnregisterResources(gLibraryFork);
        KEL::fResourceTable = fSavedApplication;
    }

    // The function keeps ownership of its two sequences, as statics, and hands out plain pointers.
    // A caller that deleted one would break the next call.
    static KelTypedSeq* installedTags(const KelAtom& name)
    {
        static std::unique_ptr<KelTypedSeq> colour(tagsOf("Installed Red"));
        static std::unique_ptr<KelTypedSeq> only(tagsOf("Installed"));
        // "TestLibraryOnly" is answered here as well, so the test can see that the library is
        // asked before the function.
        if (name == KelAtom("TestColour") || name == KelAtom("TestLibraryOnly"))
            return colour.get();
        return name == KelAtom("TestInstalledOnly") ? only.get() : nullptr;
    }

    KelTable fApplication;
    KelTable* fSavedApplication { nullptr };
    std::vector<unsigned char> fImage;
    void* fModule { nullptr };
};

TEST_F(PrettyTagSources, TheApplicationComesFirstThenTheLibrariesThenTheFunction)
{
    struct Case {
        const char* name;
        const char* tag;
    };
    const Case cases[] = {
        { "TestColour", "App Red" },
        { "TestAppOnly", "App" },
        { "TestLibraryOnly", "Library" },
        { "TestInstalledOnly", "Installed" },
        { "TestNoTags", nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Borrowed from whichever source answered, so it is not wrapped in an owner.
        KelTypedSeq* tags = KelEnumeration::getEnumerationPrettyTags(c.name);
        // No source knows the name, which must give null and not an empty sequence; the row ends
        // here because there is nothing to read.
        if (!c.tag) {
            EXPECT_EQ(tags, nullptr);
            continue;
        }
        ASSERT_TRUE(tags);
        ASSERT_EQ(tags->getLength(), 1);
        EXPECT_EQ(KelAtom(tags->get(0)), KelAtom(c.tag));
    }
}

TEST(KelEnumeration, ThePlainBaseKnowsNoValue)
{
    KelEnumeration plain;
    EXPECT_EQ(static_cast<int>(plain), 0);
    EXPECT_EQ(plain.getValueTag(), kelInvalidEnumValue);
    EXPECT_EQ(plain.getValuePrettyTag(), KelAtom("Invalid Enumeration Value"));
    // The base ignores a value that is stored into it: its number is still 0 afterwards.
    plain.setKelData(KelData(3));
    EXPECT_EQ(static_cast<int>(plain), 0);

    KelData value;
    plain.getKelData(value);
    EXPECT_EQ(value.getType(), kelEnumType);
    EXPECT_EQ(value.words().fWord1, 0u);
    // Turned into an atom, the value gives the enumeration's name here and not a tag.
    EXPECT_EQ(KelAtom(value), plain.getEnumName());
}

TEST(KelEnum, HoldsTheNameRecordAndTheNumber)
{
    const KelAtom name("TestColour");
    const KelEnum e(name, -4);
    // KelEnum converts to the plain structure and back without loss, a negative number included. A
    // default-made one has a null type record.
    const KelEnumData data = e;
    EXPECT_EQ(data.type, static_cast<_KelAtomRecord*>(name));
    EXPECT_EQ(data.value, -4);
    EXPECT_EQ(KelEnum(data).value(), -4);
    EXPECT_EQ(KelEnum().type(), nullptr);
}

} // namespace
