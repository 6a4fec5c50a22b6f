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

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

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

std::string upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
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
        fScope.project().fProjectType = 0;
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
    EXPECT_EQ(kelCompareWithGolden(source, golden("strings.cpp.golden")), "");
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

// An application's message with a library's number; the tests' module
// carries this script too.
TEST_F(MessageTables, OfAMessageWithALibrarysNumberAreTheirGolden)
{
    writeStrings(1100, { message("Shop's own message 1100", "kShopOwn") });
    fGen.genStringResource();
    EXPECT_EQ(kelCompareWithGolden(bytesOf(fScope.path("strings.rc")), golden("hiding.rc")), "");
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

// Hands the script the project's resource lists, as the resource
// managers' adapters give them.
class ResourceGen : public KelObjectCodeGenAdp {
public:
    ResourceGen() : KelObjectCodeGenAdp(KelAtom("cpp")) { }
    void genRCFile(KelTable& runtimeTable) override
    {
        fHanded = kelDumpTable(runtimeTable);
        if (fResources) {
            // The table goes with the runtime table; the copy stays to compare.
            fHandedResources.reset(new KelTable(*fResources));
            runtimeTable.set(KelAtom("Resources List"), KelData(fResources));
            fResources = nullptr;
        }
        KelObjectCodeGenAdp::genRCFile(runtimeTable);
    }
    KelTable* fResources { nullptr };
    std::unique_ptr<KelTable> fHandedResources;
    std::string fHanded;
};

KelTable* resourceEntry(const char* file)
{
    auto* entry = new KelTable(4);
    entry->set(KelAtom("Source File"), KelData(KelString(file)));
    return entry;
}

class ResourceScript : public Generation {
protected:
    ResourceScript()
    {
        for (const char* name : { "Order", "Customer" }) {
            KelRef<KelClassEl> cls = new KelClassEl(KelAtom(name), false);
            cls->fFields.add(new KelFieldEl(KelAtom("KelString"), KelAtom("label"), cls, false));
            cls->isDirty(true);
            fTypes->fElements.add(cls);
        }
    }

    // Icons (the first with a file, one named with 25 characters, one with
    // none), a bitmap and a cursor.
    void giveResources(const char* iconName = "App")
    {
        auto* resources = new KelTable(4);
        KelTable* icons = resources->getOrCreate(KelAtom("Icon List"));
        icons->set(KelAtom(iconName), KelData(resourceEntry("res\\app.ico")));
        icons->set(KelAtom("Twenty_Five_Characters_Ab"), KelData(resourceEntry("c:\\art\\Big.ico")));
        icons->set(KelAtom("Unfiled"), KelData(resourceEntry("")));
        resources->getOrCreate(KelAtom("Bitmap List"))->set(KelAtom("logo"), KelData(resourceEntry("logo.bmp")));
        resources->getOrCreate(KelAtom("Cursor List"))->set(KelAtom("Hand"), KelData(resourceEntry("hand.cur")));
        fGen.fResources = resources;
    }

    std::string script() const { return bytesOf(fScope.path("Shop.rc")); }

    ResourceGen fGen;
};

// The bytes of the quoted "\xNN" lines between the block's BEGIN and END.
std::string blockBytes(const std::string& script, const std::string& header)
{
    const std::size_t at = script.find(header + "\r\nBEGIN\r\n");
    if (at == std::string::npos)
        return std::string();
    const std::size_t end = script.find("\r\nEND\r\n", at);
    const std::string block = script.substr(at, end - at);
    std::string bytes;
    for (std::size_t x = block.find("\\x"); x != std::string::npos; x = block.find("\\x", x + 4))
        bytes += static_cast<char>(std::stoi(block.substr(x + 2, 2), nullptr, 16));
    return bytes;
}

TEST_F(ResourceScript, OfAnExecutableAndOfADllAreTheirGoldens)
{
    giveResources();
    fGen.genRuntimeTable();
    const std::string exe = script();
    EXPECT_EQ(kelCompareWithGolden(exe, golden("Shop.rc")), "");
    EXPECT_TRUE(everyLineEndsInCrLf(exe));
    EXPECT_NE(exe.find("A000_SHOP            ICON   DISCARDABLE MOVEABLE   \"APP.ICO\"\r\n"
                       "APP                  ICON   DISCARDABLE MOVEABLE   \"APP.ICO\"\r\n"
                       "TWENTY_FIVE_CHARACTERS_AB ICON   DISCARDABLE MOVEABLE   \"BIG.ICO\"\r\n"
                       "LOGO                 BITMAP DISCARDABLE MOVEABLE   \"LOGO.BMP\"\r\n"),
              std::string::npos);
    EXPECT_EQ(exe.find("UNFILED"), std::string::npos);
    EXPECT_NE(exe.find("1 KEL_MASTER_RESOURCE\r\nBEGIN\r\n  \"KEL_SHOP_RESOURCE_FORK\\0\"\r\nEND\r\n"), std::string::npos);

    fScope.project().fProjectType = 1;
    giveResources();
    fGen.genRuntimeTable();
    const std::string dll = script();
    EXPECT_EQ(kelCompareWithGolden(dll, golden("ShopDll.rc")), "");
    EXPECT_EQ(dll.find("KEL_MASTER_RESOURCE"), std::string::npos);
    EXPECT_NE(dll.find("\r\nKEL_BASE_TABLE KEL_SHOP_RESOURCE_FORK DISCARDABLE \r\nBEGIN\r\n"), std::string::npos);
}

TEST_F(ResourceScript, CarriesTheStrippedBaseTableWithoutTheClassTables)
{
    giveResources();
    fGen.genRuntimeTable();
    const std::string text = script();

    KelTable* expected = &fScope.project().getProperties(false);
    KelObjectCodeGenAdp::stripRuntimeTable(*expected);
    EXPECT_EQ(kelDumpTable(*expected), fGen.fHanded) << "the script is handed the stripped table";
    KelTable* types = expected->get(KelAtom("Types List"));
    ASSERT_NE(types, nullptr);
    ASSERT_EQ(types->getLength(), 2);
    for (long i = 0; i < types->getLength(); ++i) {
        KelTable* cls = types->get(i);
        ASSERT_NE(cls, nullptr);
        const std::string name = types->getAtomFromIndex(i).str();
        const std::string image = blockBytes(text, name + " KEL_SHOP_RESOURCE_FORK DISCARDABLE");
        ASSERT_FALSE(image.empty()) << name << " has its own table";
        const std::string file = fScope.path(name + ".kelbin");
        std::ofstream(file, std::ios::binary) << image;
        KelTable read(4);
        KelBinTabIn().readFromFile(read, KelFilePath(file.c_str()));
        EXPECT_EQ(kelDumpTable(read), kelDumpTable(*cls));
        types->set(i, KelData(static_cast<const KelTable*>(nullptr)));
    }
    ASSERT_TRUE(fGen.fHandedResources);
    expected->set(KelAtom("Resources List"), KelData(fGen.fHandedResources.release()));

    const std::string image = blockBytes(text, "KEL_BASE_TABLE KEL_SHOP_RESOURCE_FORK DISCARDABLE ");
    const std::string file = fScope.path("base.kelbin");
    std::ofstream(file, std::ios::binary) << image;
    KelTable base(4);
    KelBinTabIn().readFromFile(base, KelFilePath(file.c_str()));
    EXPECT_EQ(kelDumpTable(base), kelDumpTable(*expected));
    EXPECT_EQ(kelDumpTable(base).find("Dirty"), std::string::npos);
    delete expected;
}

TEST(RuntimeTable, StrippingTakesTheDesignKeysOutAtEveryDepth)
{
    KelTable table(4);
    table.set(KelAtom("Dirty"), KelData(true));
    table.set(KelAtom("Name"), KelData(KelString("Shop")));
    KelTable* types = table.getOrCreate(KelAtom("Types List"));
    KelTable* order = types->getOrCreate(KelAtom("Order"));
    order->set(KelAtom("Dirty"), KelData(true));
    order->set(KelAtom("Implementation File"), KelData(KelString("order.cpp")));
    order->set(KelAtom("class"), KelData(3));
    auto* fields = new KelTypedSeq(kelTableType, 4, true);
    auto* field = new KelTable(4);
    field->set(KelAtom("New Member"), KelData(true));
    field->set(KelAtom("Name"), KelData(KelString("label")));
    fields->pushValue(KelData(field));
    order->set(KelAtom("Fields"), KelData(fields));
    KelObjectCodeGenAdp::stripRuntimeTable(table);
    const std::string dump = kelDumpTable(table);
    for (const char* key : { "Dirty", "Implementation File", "class", "New Member" })
        EXPECT_EQ(dump.find(std::string("\"") + key + "\""), std::string::npos) << key << " in\n" << dump;
    EXPECT_NE(dump.find("label"), std::string::npos);
    EXPECT_NE(dump.find("Shop"), std::string::npos);
}

TEST_F(ResourceScript, CompanionIsWrittenOnceAndLeftAloneOnGenerateAll)
{
    fGen.genRuntimeTable();
    EXPECT_EQ(bytesOf(fScope.path("Shop.rc2")), "// File generated by Tarnwick.\r\n// Put user resources and includes here.\r\n"
                                               "// This file is not regenerated.\r\n");
    EXPECT_NE(script().find("#include <Shop.rc2>\r\n"), std::string::npos);
    std::ofstream(fScope.path("Shop.rc2"), std::ios::binary) << "MINE ICON \"mine.ico\"\n";
    KelGenerateTool::fGenerateAll = true;
    fGen.genRuntimeTable();
    EXPECT_EQ(bytesOf(fScope.path("Shop.rc2")), "MINE ICON \"mine.ico\"\n");
}

TEST_F(ResourceScript, OfAMultiUserProjectIncludesTheClassFilesThatWritableClassesSave)
{
    fScope.project().fMultiUser = true;
    KelRef<KelClassEl> customer = dynamic_cast<KelClassEl*>(KelProjectData::getClassEl(KelAtom("Customer")));
    ASSERT_TRUE(customer);
    customer->isReadOnly(true);

    struct Case {
        const char* name;
        bool modified;
        bool scriptWritten;
    };
    for (const Case& c : { Case { "unchanged since its last generation", false, false },
                           Case { "modified", true, true } }) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        fs::remove_all(fScope.path("meta"), ignored);
        fs::remove(fScope.path("Shop.rc"), ignored);
        KelProject::setProjectModified(c.modified);
        fGen.genRuntimeTable();
        EXPECT_EQ(fs::exists(fScope.path("Shop.rc")), c.scriptWritten);
        EXPECT_TRUE(fs::exists(fScope.path("meta/Order.meta"))) << "a writable class saves its own file";
        EXPECT_FALSE(fs::exists(fScope.path("meta/Customer.meta"))) << "a read-only class leaves its file";
        if (c.scriptWritten) {
            EXPECT_NE(script().find("#include \"meta\\Order.meta\"\r\n#include \"meta\\Customer.meta\"\r\n"),
                      std::string::npos);
            EXPECT_EQ(script().find("Order KEL_SHOP_RESOURCE_FORK"), std::string::npos);
        }
    }
}

TEST_F(ResourceScript, RefusesANameItsLinesCannotCarry)
{
    for (const char* name : { "My Icon", "Quote\"d", "Tab\tbed" }) {
        SCOPED_TRACE(name);
        giveResources(name);
        try {
            fGen.genRuntimeTable();
            ADD_FAILURE() << "refused";
        } catch (KelGenerationRefusal* refusal) {
            EXPECT_NE(refusal->text().find(name), std::string::npos) << refusal->text();
            refusal->Delete();
        }
        EXPECT_FALSE(fs::exists(fScope.path("Shop.rc")));
    }
}

// One resource of a source twrc wrote: its type and name (text, or the
// number when the text is empty) and its bytes.
struct Compiled {
    std::string type;
    std::string name;
    std::string bytes;
};

std::vector<Compiled> compiledScript(const std::string& script, const std::string& source)
{
    const std::string command = std::string("'") + BUILDER_TWRC + "' -o '" + source + "' '" + script + "' 2>&1";
    std::vector<Compiled> resources;
    if (std::system(command.c_str()) != 0)
        return resources;
    std::ifstream in(source);
    std::vector<std::string> data;
    bool inData = false;
    bool inTable = false;
    for (std::string line; std::getline(in, line);) {
        if (line.find("const BYTE kData") != std::string::npos) {
            data.emplace_back();
            inData = true;
            continue;
        }
        if (line.find("kResources[] = {") != std::string::npos) {
            inTable = true;
            continue;
        }
        if (line.rfind("};", 0) == 0) {
            inData = inTable = false;
            continue;
        }
        if (inData) {
            for (std::size_t at = line.find("0x"); at != std::string::npos; at = line.find("0x", at + 4))
                data.back() += static_cast<char>(std::stoi(line.substr(at + 2, 2), nullptr, 16));
        } else if (inTable) {
            // { "TYPE" or nullptr, number, "NAME" or nullptr, number, kDataN, size },
            std::istringstream fields(line.substr(line.find('{') + 1));
            std::string part[6];
            for (std::string& field : part) {
                std::getline(fields, field, ',');
                field.erase(0, field.find_first_not_of(' '));
            }
            auto word = [](const std::string& text, const std::string& number) {
                return text == "nullptr" ? number : text.substr(1, text.size() - 2);
            };
            resources.push_back({ word(part[0], part[1]), word(part[2], part[3]),
                                  data.at(std::stoul(part[4].substr(5))) });
        }
    }
    return resources;
}

const Compiled* findCompiled(const std::vector<Compiled>& all, const std::string& type, const std::string& name)
{
    for (const Compiled& resource : all)
        if (resource.type == type && resource.name == name)
            return &resource;
    return nullptr;
}

std::string tableOf(const std::string& bytes, const std::string& file)
{
    std::ofstream(file, std::ios::binary) << bytes;
    KelTable read(4);
    KelBinTabIn().readFromFile(read, KelFilePath(file.c_str()));
    return kelDumpTable(read);
}

TEST_F(ResourceScript, CompilesWithTwrcIntoTheForkTheFrameworkReads)
{
    writeStrings(5000, { message("Order saved", "kSaved"), message("", "kNothing") });
    fGen.genStringResource();
    const std::vector<Compiled> messages = compiledScript(fScope.path("strings.rc"), fScope.path("strings.cpp.out"));
    ASSERT_EQ(messages.size(), 2u) << "twrc compiles the message tables";
    ASSERT_TRUE(findCompiled(messages, "KEL_STRING", "5000"));
    EXPECT_EQ(findCompiled(messages, "KEL_STRING", "5000")->bytes, std::string("Order saved", 12));
    EXPECT_EQ(findCompiled(messages, "KEL_STRING", "5001")->bytes, std::string(1, '\0'));

    for (bool multiUser : { false, true }) {
        SCOPED_TRACE(multiUser ? "multi-user" : "single-user");
        fScope.project().fMultiUser = multiUser;
        fGen.genRuntimeTable();
        const std::vector<Compiled> fork = compiledScript(fScope.path("Shop.rc"), fScope.path("Shop.cpp.out"));
        ASSERT_FALSE(fork.empty()) << "twrc compiles the resource script";
        const Compiled* master = findCompiled(fork, "KEL_MASTER_RESOURCE", "1");
        ASSERT_TRUE(master);
        EXPECT_EQ(master->bytes, std::string("KEL_SHOP_RESOURCE_FORK", 23));

        KelTable* expected = &fScope.project().getProperties(false);
        KelObjectCodeGenAdp::stripRuntimeTable(*expected);
        KelTable* types = expected->get(KelAtom("Types List"));
        for (long i = 0; i < types->getLength(); ++i) {
            const std::string name = upper(types->getAtomFromIndex(i).str());
            const Compiled* cls = findCompiled(fork, "KEL_SHOP_RESOURCE_FORK", name);
            ASSERT_TRUE(cls) << name << " is found under its upper-cased name";
            if (!multiUser) {
                KelTable* table = types->get(i);
                EXPECT_EQ(tableOf(cls->bytes, fScope.path("class.kelbin")), kelDumpTable(*table));
            }
            types->set(i, KelData(static_cast<const KelTable*>(nullptr)));
        }
        const Compiled* base = findCompiled(fork, "KEL_SHOP_RESOURCE_FORK", "KEL_BASE_TABLE");
        ASSERT_TRUE(base);
        if (!multiUser) {
            EXPECT_EQ(tableOf(base->bytes, fScope.path("base.kelbin")), kelDumpTable(*expected));
        }
        delete expected;
    }
}

// The tests' module carries the golden message script, compiled by twrc as
// an application's would be.
TEST(GeneratedMessages, AreReadByNumberFromTheModule)
{
    std::string long249;
    for (int i = 0; i < 249; ++i)
        long249 += static_cast<char>('a' + i % 26);
    KelString text;
    EXPECT_TRUE(text.loadKpjString(5000));
    EXPECT_EQ(std::string(static_cast<const char*>(text)), long249);
    EXPECT_TRUE(text.loadKpjString(5001));
    EXPECT_EQ(std::string(static_cast<const char*>(text)), long249 + "!");
    EXPECT_TRUE(text.loadKpjString(5002));
    EXPECT_EQ(std::string(static_cast<const char*>(text)), "");
    EXPECT_TRUE(text.loadKpjString(5003));
    EXPECT_EQ(std::string(static_cast<const char*>(text)), "STRING RESOURCE #5003 NOT FOUND!");
    // The module is searched before the libraries: its 1100 hides the
    // object library's, whose other messages are still found.
    EXPECT_TRUE(text.loadKpjString(1100));
    EXPECT_EQ(std::string(static_cast<const char*>(text)), "Shop's own message 1100");
    EXPECT_TRUE(text.loadKpjString(1042));
    EXPECT_EQ(std::string(static_cast<const char*>(text)), "Attempt to divide by 0.");
    // Only the low 16 bits name the resource: why numbers past 65535 are
    // refused when the tables are written.
    EXPECT_TRUE(text.loadKpjString(5000 + 65536));
    EXPECT_EQ(std::string(static_cast<const char*>(text)), long249);
}

} // namespace
