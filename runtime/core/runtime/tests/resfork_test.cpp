// Binary tables read from the resource fork of a library compiled from a
// resource script (fixtures/btabfork.rc): by name, by number, every resource
// of a type joined, the default fork type, missing tables, and the
// hexadecimal script text that KelBinTabOut::writeInHex produces.
#include "btabexcept.hpp"
#include "btabin.hpp"
#include "btabout.hpp"

#include "tests/btabtesting.hpp"

#include <platform/kernel.hpp>
#include <platform/resource.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

using namespace tabtest;

namespace {

const char* const kFork = "KEL_FIXTURE_RESOURCE_FORK";

// The tests share one library handle, loaded before the first of them and freed after the last.
class KelResForkTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sModule = LoadLibrary(CORE_BTAB_FIXTURE_PATH); }
    static void TearDownTestSuite()
    {
        if (sModule)
            FreeLibrary(sModule);
        sModule = nullptr;
    }
    // A fatal failure here keeps the test's body from running, so a library that did not load
    // shows up as that and not as missing tables.
    void SetUp() override { ASSERT_NE(sModule, nullptr); }

    // The not-found message names the module by its path, so the expected text takes the path from
    // the loaded module.
    static std::string modulePath()
    {
        char path[MAX_PATH] = "";
        GetModuleFileName(sModule, path, sizeof path);
        return path;
    }

    static HMODULE sModule;
};

HMODULE KelResForkTest::sModule = nullptr;

std::string messageOf(CException* e)
{
    char text[1024];
    e->GetErrorMessage(text, sizeof text);
    return text;
}

} // namespace

TEST_F(KelResForkTest, TablesAreReadByNameAndByNumber)
{
    std::unique_ptr<KelTable> nested(makeNestedTable());
    KelTable table;
    // An entry that must be gone after the read, which replaces the table's contents instead of
    // adding to them.
    table.set("stale", KelData(1));
    KelBinTabIn().readFromResFork(table, "NESTED", sModule, kFork);
    EXPECT_TRUE(sameTable(*nested, table));

    KelTable byNumber;
    // The cast selects the overload that takes a number.
    KelBinTabIn().readFromResFork(byNumber, static_cast<unsigned short>(7), sModule, kFork);
    EXPECT_EQ(byNumber.get(KelAtom("Name")).getType(), kelAtomType);

    KelTable byDefaultType;
    // A null type stands for the default fork type.
    KelBinTabIn().readFromResFork(byDefaultType, "EVERYKIND", sModule, nullptr);
    std::unique_ptr<KelTable> every(makeEveryKindTable());
    EXPECT_TRUE(sameTable(*every, byDefaultType));

    KelTable joined;
    // Without a name, the resources of the type are joined into one table. The result equals
    // EVERYKIND alone, so another table of the default type in the fixture would change this
    // expectation.
    KelBinTabIn().readFromResFork(joined, sModule, nullptr);
    EXPECT_TRUE(sameTable(*every, joined));
}

TEST_F(KelResForkTest, MissingTablesNameTheTypeTheyWereLookedFor)
{
    struct Case {
        const char* name;
        const char* type;
        std::string shown;
    };
    // The message shows the type, not the name. The second case looks for a table by number; the
    // third asks for a table that exists, but under a numeric type, which is shown as "Resource
    // ID# 12".
    const Case cases[] = {
        { "ABSENT", kFork, kFork },
        { MAKEINTRESOURCE(99), kFork, kFork },
        { "NESTED", MAKEINTRESOURCE(12), "Resource ID# 12" },
    };
    for (const Case& c : cases) {
        KelTable table;
        table.set("stale", KelData(1));
        try {
            KelBinTabIn().readFromResFork(table, c.name, sModule, c.type);
            ADD_FAILURE() << "read " << c.shown;
        } catch (KelResourceTableNotFoundException* e) {
            EXPECT_EQ(messageOf(e), "Resource table '" + c.shown + "' not found in module '" + modulePath() + "'");
        }
        EXPECT_EQ(table.getLength(), 0) << "a named read empties the table first";
    }
    // The joining read throws as well when the type has no resource at all.
    KelTable table;
    EXPECT_THROW(KelBinTabIn().readFromResFork(table, sModule, "KEL_NOTHING_RESOURCE_FORK"),
                 KelResourceTableNotFoundException*);
}

// The script's text is what the writer gives, and the compiler reads it back
// byte for byte.
TEST_F(KelResForkTest, HexScriptTextIsReadBackByTheResourceCompiler)
{
    KelTable empty;
    std::ostringstream hex;
    KelBinTabOut().writeInHex(empty, hex, 80);
    std::string written = hex.str();
    // The date stamp, bytes 24 to 27, is 0 in the script.
    for (int byte = 24; byte < 28; ++byte) {
        // One opening quote, four characters for each byte and three between lines of 20 bytes;
        // the last 2 steps over the characters before the two digits. Byte 24 gives 1 + 96 + 3 + 2
        // = 102. The replacement is as long as what it replaces, so later positions hold.
        const std::size_t at = 1 + byte * 4 + (byte / 20) * 3 + 2;
        written.replace(at, 2, "00");
    }
    const std::vector<unsigned char> script = readBytes(CORE_BTAB_FORK_SCRIPT);
    const std::string text(script.begin(), script.end());
    // Takes the first block of the script, so EMPTY has to stay its first table. The 6 is the
    // length of the searched text.
    const std::size_t begin = text.find("BEGIN\n") + 6;
    const std::size_t end = text.find("END\n", begin);
    EXPECT_EQ(text.substr(begin, end - begin), written);

    HRSRC resource = FindResource(sModule, "EMPTY", kFork);
    ASSERT_NE(resource, nullptr);
    const auto* data = static_cast<const unsigned char*>(LockResource(LoadResource(sModule, resource)));
    std::vector<unsigned char> bytes(data, data + SizeofResource(sModule, resource));
    EXPECT_EQ(bytes, readBytes(dataPath("empty.kelbin")));

    KelTable read;
    KelBinTabIn().readFromResFork(read, "EMPTY", sModule, kFork);
    EXPECT_EQ(read.getLength(), 0);
}
