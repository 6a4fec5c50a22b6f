// The C++ generator's message tables and resource script: the files byte
// for byte against goldens, when each is written again, what is refused
// before a byte is written, failed writes, and the base table the script
// carries.
#include "tests/fixtures/projfixtures.hpp"

#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "codegen/genrefusal.hpp"
#include "codegen/gentool.hpp"
#include "codegen/objcodegen.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"

#include <btabin.hpp>
#include <platform/afx_except.hpp>
#include <tabledump.hpp>
#include <tool.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using namespace projtesting;
namespace fs = std::filesystem;

namespace {

std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

std::string golden(const char* name)
{
    return std::string("../../../codegen/tests/data/") + name;
}

bool everyLineEndsInCrLf(const std::string& file)
{
    for (std::size_t at = file.find('\n'); at != std::string::npos; at = file.find('\n', at + 1))
        if (at == 0 || file[at - 1] != '\r')
            return false;
    return true;
}

KelTable* message(const std::string& caption, const char* define)
{
    auto* entry = new KelTable(4);
    entry->set(KelAtom("Caption"), KelData(KelString(caption.c_str())));
    entry->set(KelAtom("Define"), KelData(KelString(define)));
    return entry;
}

// A saved project "Shop" in its own folder, its information table naming
// the message-number source, and the generator under test.
class Generation : public ::testing::Test {
protected:
    Generation()
    {
        KelProject& project = fScope.project();
        project.elementName(KelAtom("Shop"));
        fInfo = new KelTable(4);
        fInfo->set(KelAtom("Strings CPP File"), KelData(KelString("strings.cpp")));
        project.takeTables(new KelTable(4), new KelTable(4), fInfo);
        fTypes = new ListAdapter("Type Adapter", "Types List");
        project.addProjInfoAdp(fTypes);
        KelSaveAsTool::fCurrentFilePath = KelFilePath(fScope.path("Shop.kpj").c_str());
        KelProject::setProjectModified(true);
        KelGenerateTool::fGenerateAll = false;
    }
    ~Generation() override
    {
        KelGenerateTool::fGenerateAll = false;
        KelProject::setProjectModified(false);
        fScope.project().fMultiUser = false;
    }

    void writeStrings(long start, std::initializer_list<KelTable*> messages)
    {
        KelTable strings(4);
        if (start)
            strings.set(KelAtom("Starting Value"), KelData(start));
        auto* list = new KelTypedSeq(kelTableType, 4, true);
        for (KelTable* entry : messages)
            list->pushValue(KelData(entry));
        strings.set(KelAtom("Program Strings"), KelData(list));
        strings.write(KelFilePath(fScope.path("strings.kpj").c_str()), kelTextTableFormat, true, '\t', 1);
    }

    FrameScope fScope;
    KelTable* fInfo;
    KelRef<ListAdapter> fTypes;
    KelObjectCodeGenAdp fGen { KelAtom("cpp") };
};

using MessageTables = Generation;

TEST_F(MessageTables, AreTheirGoldensWithNumbersFromTheStartingValue)
{
    std::string long249;
    for (int i = 0; i < 249; ++i)
        long249 += static_cast<char>('a' + i % 26);
    writeStrings(5000, { message(long249, "kLong249"), message(long249 + "!", "kLong250"), message("", "kEmpty") });
    fGen.genStringResource();

    const std::string script = bytesOf(fScope.path("strings.rc"));
    const std::string source = bytesOf(fScope.path("strings.cpp"));
    EXPECT_EQ(kelCompareWithGolden(script, golden("strings.rc")), "");
    EXPECT_EQ(kelCompareWithGolden(source, golden("strings.cpp")), "");
    EXPECT_TRUE(everyLineEndsInCrLf(script));
    EXPECT_TRUE(everyLineEndsInCrLf(source));

    // 249 characters and the zero byte fill one line of 250 escapes,
    // closed once; one more character puts the zero byte on a line alone.
    EXPECT_NE(script.find("BEGIN\r\n\"\\x61"), std::string::npos);
    EXPECT_NE(script.find("\\x00\"\r\nEND\r\n\r\n5001 KEL_STRING DISCARDABLE"), std::string::npos);
    EXPECT_NE(script.find("\\x21\"\r\n\"\\x00\"\r\nEND\r\n\r\n5002 KEL_STRING DISCARDABLE\r\nBEGIN\r\n\"\\x00\"\r\nEND\r\n"),
              std::string::npos);
    EXPECT_EQ(script.rfind("\r\n\r\n5000 KEL_STRING DISCARDABLE\r\n", 0), 0u);
    EXPECT_NE(source.find("\r\n\r\nextern const int kLong249 = 5000;\r\nextern const int kLong250 = 5001;\r\n"
                          "extern const int kEmpty = 5002;\r\n"),
              std::string::npos);
}

TEST_F(MessageTables, WithoutProgramStringsAreAnEmptyScriptAndTheHeaderLines)
{
    KelTable strings(4);
    strings.write(KelFilePath(fScope.path("strings.kpj").c_str()), kelTextTableFormat, true, '\t', 1);
    fGen.genStringResource();
    EXPECT_EQ(bytesOf(fScope.path("strings.rc")), "\r\n");
    EXPECT_EQ(bytesOf(fScope.path("strings.cpp")),
              "// Automatically generated string numbers, do not edit manually.\r\n"
              "#include \"stdkel.hpp\" // this header file must be first for precompiled headers to work\r\n\r\n");
}

TEST_F(MessageTables, AreWrittenAgainOnlyWhenTheirSourceIsNewer)
{
    struct Case {
        const char* name;
        int stringsAge;  // seconds before the source was written; 0 same time
        bool generateAll;
        bool cppEntry;
        bool rewritten;
    };
    const Case cases[] = {
        { "modification times equal", 0, false, true, false },
        { "program strings older", 5, false, true, false },
        { "program strings newer", -5, false, true, true },
        { "Generate All", 5, true, true, true },
        { "no \"Strings CPP File\" entry", -5, true, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeStrings(0, { message("one", "kOne") });
        fInfo->set(KelAtom("Strings CPP File"), KelData(KelString("strings.cpp")));
        KelGenerateTool::fGenerateAll = true;
        fGen.genStringResource();
        KelGenerateTool::fGenerateAll = c.generateAll;
        if (!c.cppEntry)
            fInfo->del(KelAtom("Strings CPP File"));
        const std::string cpp = fScope.path("strings.cpp");
        const auto sourceTime = fs::last_write_time(cpp) - std::chrono::seconds(60);
        fs::last_write_time(cpp, sourceTime);
        fs::last_write_time(fScope.path("strings.kpj"), sourceTime - std::chrono::seconds(c.stringsAge));
        // Touching the script alone never counts.
        fs::last_write_time(fScope.path("strings.rc"), sourceTime + std::chrono::seconds(30));
        EXPECT_EQ(KelObjectCodeGenAdp::stringResourcesNeedGenerating(), c.rewritten);
        fGen.genStringResource();
        EXPECT_EQ(fs::last_write_time(cpp) != sourceTime, c.rewritten);
    }
}

TEST_F(MessageTables, RefuseABadNumberOrDefineBeforeWritingAnything)
{
    struct Case {
        const char* name;
        long start;
        const char* define;
        const char* named;
    };
    const Case cases[] = {
        { "a number past 65535", 65535, "kSecond", "number 65536 of message 2 (\"kSecond\")" },
        { "a negative number", -1, "kSecond", "number -1 of message 1 (\"kFirst\")" },
        { "a define with a blank", 7, "k Second", "message 2 (\"k Second\") is no C++ identifier" },
        { "a define starting with a digit", 7, "2nd", "message 2 (\"2nd\") is no C++ identifier" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        fs::remove(fScope.path("strings.rc"), ignored);
        fs::remove(fScope.path("strings.cpp"), ignored);
        writeStrings(c.start, { message("first", "kFirst"), message("second", c.define) });
        try {
            fGen.genStringResource();
            ADD_FAILURE() << "refused";
        } catch (KelGenerationRefusal* refusal) {
            EXPECT_NE(refusal->text().find(c.named), std::string::npos) << refusal->text();
            refusal->Delete();
        }
        EXPECT_FALSE(fs::exists(fScope.path("strings.rc")));
        EXPECT_FALSE(fs::exists(fScope.path("strings.cpp")));
    }
}

TEST_F(MessageTables, AFailedWriteRaisesTheFileExceptionWithThePath)
{
    writeStrings(0, { message("one", "kOne") });
    // A folder with something in it stands where the script goes.
    fs::create_directory(fScope.path("strings.rc"));
    std::ofstream(fScope.path("strings.rc/inside")) << "x";
    try {
        fGen.genStringResource();
        ADD_FAILURE() << "a script that cannot be written is not reported as written";
    } catch (CFileException* failure) {
        EXPECT_NE(failure->m_strFileName.find("strings.rc"), std::string::npos) << failure->m_strFileName;
        failure->Delete();
    }
}

} // namespace
