// Resources of modules as the framework reads them: the test program carries
// fixtures/program.rc, and the library fixtures/library.cpp, loaded here,
// carries fixtures/library.rc. Both are compiled by twrc in the build.
#include "fixtures/fixture_report.hpp"

#include <platform/afx_module.hpp>
#include <platform/kernel.hpp>
#include <platform/resource.hpp>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Seen by one of the program's ordinary static initialisers.
AFX_MODULE_STATE* const gStateAtProgramStaticInit = AfxGetModuleState();

std::string fixtureFile(const char* name)
{
    std::ifstream in(std::string(TW_RESOURCE_FIXTURE_DIR) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The bytes of a resource, or "<missing>".
std::string resourceBytes(HMODULE module, LPCSTR name, LPCSTR type)
{
    HRSRC found = FindResource(module, name, type);
    if (!found)
        return "<missing>";
    const auto* data = static_cast<const char*>(LockResource(LoadResource(module, found)));
    return std::string(data, SizeofResource(module, found));
}

std::vector<std::string> namesOf(HMODULE module, LPCSTR type)
{
    std::vector<std::string> names;
    EnumResourceNames(
        module, type,
        [](HMODULE, LPCSTR, LPSTR name, LONG_PTR param) -> BOOL {
            auto* out = reinterpret_cast<std::vector<std::string>*>(param);
            out->push_back(IS_INTRESOURCE(name) ? "#" + std::to_string(LOWORD(name)) : std::string(name));
            return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&names));
    return names;
}

std::uint32_t dwordAt(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

std::uint16_t wordAt(const std::string& bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at])
                                      | static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// The fixture library, loaded for one test.
class LoadedFixture {
public:
    LoadedFixture()
        : fModule(LoadLibrary(TW_RESOURCE_FIXTURE_PATH))
    {
    }
    ~LoadedFixture() { unload(); }
    LoadedFixture(const LoadedFixture&) = delete;
    LoadedFixture& operator=(const LoadedFixture&) = delete;

    HMODULE module() const { return fModule; }
    const TwResourceFixtureReport* report() const
    {
        FARPROC exported = GetProcAddress(fModule, "twResourceFixtureReport");
        auto proc = reinterpret_cast<TwResourceFixtureReportProc>(reinterpret_cast<void (*)()>(exported));
        return proc ? proc() : nullptr;
    }
    void unload()
    {
        if (fModule)
            FreeLibrary(fModule);
        fModule = nullptr;
    }

private:
    HMODULE fModule;
};

TEST(ResourceProgram, FindsWhatTheScriptHoldsWithoutRegardToCase)
{
    struct Case {
        LPCSTR name;
        LPCSTR type;
        std::string bytes;
    };
    const std::string forks("\x01\x02" "ab\0c" "\x34\x12" "\xEF\xCD\xAB\x89", 12);
    const Case cases[] = {
        // Inline strings are exactly their escapes, numbers are 16-bit words
        // and 32 bits with L.
        { "FORKS", "KELTABLE", forks },
        { "forks", "keltable", forks },
        { "Forks", "KelTable", forks },
        { "TABLE", "KELTABLE", fixtureFile("table.bin") },
        { MAKEINTRESOURCE(300), "KELTABLE", "three hundred" },
        { "#300", "keltable", "three hundred" },
        { "programonly", MAKEINTRESOURCE(400), "numbered type" },
        { "PROGRAMONLY", "#400", "numbered type" },
        // A bitmap is stored without its file header; an icon as a group
        // that names its one image by number, and that image.
        { "PIXEL", RT_BITMAP, fixtureFile("pixel.bmp").substr(14) },
        { "TINY", RT_GROUP_ICON,
          std::string("\0\0\1\0\1\0" "\1\1\0\0\1\0\x20\0\x08\0\0\0\1\0", 20) },
        { MAKEINTRESOURCE(1), RT_ICON, fixtureFile("tiny.ico").substr(22) },
        { "TINY", RT_ICON, "<missing>" },
        // Absent: unknown name, a name under another type, a number as text.
        { "NOSUCH", "KELTABLE", "<missing>" },
        { "FORKS", RT_RCDATA, "<missing>" },
        { "300", "KELTABLE", "<missing>" },
        { "PROGRAMONLY", "400", "<missing>" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(IS_INTRESOURCE(c.name) ? std::to_string(LOWORD(c.name)) : std::string(c.name));
        EXPECT_EQ(resourceBytes(nullptr, c.name, c.type), c.bytes);
        EXPECT_EQ(resourceBytes(GetModuleHandle(nullptr), c.name, c.type), c.bytes);
    }
    EXPECT_EQ(fixtureFile("pixel.bmp").size(), 58u) << "the fixture itself is intact";
}

TEST(ResourceProgram, EnumeratesInScriptOrderAndStopsWhenAsked)
{
    const std::vector<std::string> expected = { "FORKS", "TABLE", "#300", "SHARED" };
    EXPECT_EQ(namesOf(nullptr, "keltable"), expected);
    EXPECT_EQ(namesOf(nullptr, "KELTABLE"), expected) << "the same order on every walk";
    EXPECT_EQ(namesOf(nullptr, RT_STRING), (std::vector<std::string> { "#1", "#2" }))
        << "string blocks in the order of their first string";

    int calls = 0;
    const BOOL walked = EnumResourceNames(
        nullptr, "KELTABLE",
        [](HMODULE, LPCSTR, LPSTR, LONG_PTR param) -> BOOL { return ++*reinterpret_cast<int*>(param) < 2; },
        reinterpret_cast<LONG_PTR>(&calls));
    EXPECT_FALSE(walked);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(EnumResourceNames(nullptr, "NOSUCHTYPE", [](HMODULE, LPCSTR, LPSTR, LONG_PTR) -> BOOL { return TRUE; }, 0));
}

TEST(ResourceProgram, StringTableStringsComeBackThroughLoadString)
{
    struct Case {
        UINT id;
        int size;
        std::string text;
    };
    const Case cases[] = {
        { 1, 64, "first" },
        // Windows-1252 source text survives the wide table both ways.
        { 2, 64, "\x93quoted\x94 \xe9" },
        { 17, 64, "a longer string for truncation" },
        { 17, 9, "a longer" },
        { 18, 64, "" },
        { 3, 64, "" },
        { 999, 64, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        char buffer[64];
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(LoadString(nullptr, c.id, buffer, c.size), static_cast<int>(c.text.size()));
        EXPECT_EQ(std::string(buffer), c.text);
    }
}

TEST(ResourceProgram, VersionInformationHasItsBinaryLayout)
{
    const std::string bytes = resourceBytes(nullptr, MAKEINTRESOURCE(1), RT_VERSION);
    ASSERT_GT(bytes.size(), 92u);
    EXPECT_EQ(wordAt(bytes, 0), bytes.size()) << "wLength covers the whole resource";
    EXPECT_EQ(wordAt(bytes, 2), 52) << "the fixed information is the value";
    EXPECT_EQ(wordAt(bytes, 4), 0) << "binary value";
    const std::u16string key = u"VS_VERSION_INFO";
    for (std::size_t i = 0; i <= key.size(); ++i)
        EXPECT_EQ(wordAt(bytes, 6 + 2 * i), i < key.size() ? key[i] : 0) << "key unit " << i;
    // The value starts at the first 32-bit boundary after the key.
    EXPECT_EQ(dwordAt(bytes, 40), 0xFEEF04BDu);
    EXPECT_EQ(dwordAt(bytes, 44), 0x00010000u);
    EXPECT_EQ(dwordAt(bytes, 48), 0x00010002u) << "file version 1.2";
    EXPECT_EQ(dwordAt(bytes, 52), 0x00030004u) << "file version 3.4";
    EXPECT_EQ(dwordAt(bytes, 56), 0x00050006u) << "product version 5.6";
    EXPECT_EQ(dwordAt(bytes, 60), 0x00070008u) << "product version 7.8";
    EXPECT_EQ(dwordAt(bytes, 64), 0x3Fu);
    EXPECT_EQ(dwordAt(bytes, 72), 0x40004u);
    EXPECT_EQ(dwordAt(bytes, 76), 2u);

    // The first child follows the fixed information: the string block.
    const std::size_t child = 92;
    EXPECT_EQ(wordAt(bytes, child + 4), 1) << "text node";
    const std::u16string childKey = u"StringFileInfo";
    for (std::size_t i = 0; i < childKey.size(); ++i)
        EXPECT_EQ(wordAt(bytes, child + 6 + 2 * i), childKey[i]);
    // The translation's words close the resource.
    EXPECT_EQ(wordAt(bytes, bytes.size() - 4), 0x409);
    EXPECT_EQ(wordAt(bytes, bytes.size() - 2), 1200);
}

TEST(ResourceModules, TheProgramRunsInTheApplicationModuleState)
{
    EXPECT_EQ(gStateAtProgramStaticInit, AfxGetAppModuleState());
    EXPECT_EQ(AfxGetStaticModuleState(), AfxGetAppModuleState());
    EXPECT_EQ(AfxGetAppModuleState()->m_hCurrentInstanceHandle, GetModuleHandle(nullptr));
}

TEST(ResourceModules, EachModuleFindsOnlyItsOwnResources)
{
    LoadedFixture library;
    ASSERT_NE(library.module(), nullptr);
    const HMODULE program = GetModuleHandle(nullptr);

    EXPECT_EQ(resourceBytes(library.module(), "libraryonly", "keltable"), "only in the library");
    EXPECT_EQ(resourceBytes(program, "LIBRARYONLY", "KELTABLE"), "<missing>");
    EXPECT_EQ(resourceBytes(library.module(), "FORKS", "KELTABLE"), "<missing>");
    EXPECT_EQ(resourceBytes(library.module(), "shared", "KelTable"), "library");
    EXPECT_EQ(resourceBytes(program, "shared", "KelTable"), "program");

    EXPECT_EQ(namesOf(library.module(), "KELTABLE"), (std::vector<std::string> { "SHARED", "LIBRARYONLY" }));
    char buffer[32];
    EXPECT_EQ(LoadString(library.module(), 1, buffer, sizeof buffer), 14);
    EXPECT_STREQ(buffer, "library string");
    EXPECT_EQ(LoadString(program, 1, buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "first");
}

TEST(ResourceModules, TheLibraryStartsInItsOwnModuleState)
{
    LoadedFixture library;
    ASSERT_NE(library.module(), nullptr);
    const TwResourceFixtureReport* report = library.report();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->ownModule, library.module());
    EXPECT_EQ(report->instanceAtStaticInit, library.module());
    EXPECT_EQ(report->instanceAtEntry, library.module());
    EXPECT_TRUE(report->entryFoundResources) << "resources are registered before the library's entry";
    EXPECT_EQ(AfxGetModuleState(), AfxGetAppModuleState()) << "the loader's state is current again";
}

TEST(ResourceModules, UnloadingTakesTheResourcesAndTheChainEntryAway)
{
    LoadedFixture library;
    ASSERT_NE(library.module(), nullptr);
    const HMODULE program = GetModuleHandle(nullptr);
    const HMODULE module = library.module();

    // The program's own resource module is asked first, then the chain.
    EXPECT_EQ(AfxFindResourceHandle("LibraryOnly", "KelTable"), module);
    EXPECT_EQ(AfxFindResourceHandle("Shared", "KelTable"), program);
    HRSRC held = FindResource(module, "LIBRARYONLY", "KELTABLE");
    ASSERT_NE(held, nullptr);

    library.unload();
    EXPECT_EQ(FindResource(module, "LIBRARYONLY", "KELTABLE"), nullptr);
    EXPECT_TRUE(namesOf(module, "KELTABLE").empty());
    EXPECT_EQ(SizeofResource(module, held), 0u) << "a handle of an unloaded module names nothing";
    EXPECT_EQ(LoadResource(module, held), nullptr);
    EXPECT_EQ(AfxFindResourceHandle("LibraryOnly", "KelTable"), AfxGetResourceHandle());
    EXPECT_EQ(resourceBytes(program, "SHARED", "KELTABLE"), "program");
}

} // namespace
