// The make-project model: files of the IDE read and written back byte for
// byte, the one documented reordering, the look-ups and edits the builder
// makes, damaged input, and the failures of reading and writing.
#include "codegen/makefilegenadp.hpp"
#include "codegen/makeproj.hpp"

#include <metaobj.hpp>

#include <platform/afx_except.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Ends each line with CR LF, the last one too, so { "a", "b" } gives "a\r\nb\r\n" and an empty
// list gives an empty string. Tests that need a last line without its end must spell out the bytes
// themselves.
std::string crlf(const Lines& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// Copies the lines into standard strings so that whole lists can be compared and printed by the
// test macros. The array hands out untyped element pointers, hence the cast back to KelString.
Lines linesOf(KelPrimitiveArray<KelString>& lines)
{
    Lines out;
    for (long i = 0; i < lines.length(); ++i)
        out.emplace_back(static_cast<const char*>(*static_cast<KelString*>(lines.getElementPtr(i))));
    return out;
}

// Binary mode keeps CR LF pairs as they are on disk, which byte-for-byte comparisons depend on. A
// file that cannot be opened gives an empty string, not an error.
std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before the caller goes on to read the file. A file of that name is overwritten.
    std::ofstream(path, std::ios::binary) << bytes;
}

void replaceAll(std::string& text, const std::string& token, const std::string& value)
{
    // The search goes on behind the inserted value, not at its start. Otherwise a value that
    // contains its own token would never end: onDisk turns "\n" into "\r\n", and in "a\nb" the
    // match at 1 is followed by a search from 3, past the new line feed.
    for (auto at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
        text.replace(at, token.size(), value);
}

// The project file a first generation of the executable project Shop makes:
// the generator's template with its tokens filled in, its lines ending in a
// plain line feed as the template text holds them.
std::string shopTemplateText()
{
    std::string text = readBytes(CODEGEN_TEST_DATA "/shop-template.txt");
    // A template that is missing or misplaced reads as an empty string, and this check names that
    // cause before the comparisons further on fail.
    EXPECT_FALSE(text.empty());
    // The dollar signs on both sides belong to the token. They keep $$PROJECT_CPP_OPTIONS$$ from
    // matching inside $$PROJECT_CPP_OPTIONS_RELEASE$$, and $$TARGET_NAME$$ from matching inside
    // $$PDB_TARGET_NAME$$.
    const std::pair<const char*, const char*> tokens[] = {
        { "$$DEFAULT_SOURCE_FILES$$",
          "# Begin Source File\n\nSOURCE=.\\__stdkel.cpp\n# ADD CPP /Yc\"stdkel.hpp\"\n# End Source File\n"
          "# Begin Source File\n\nSOURCE=.\\Shop.cpp\n# End Source File\n"
          "# Begin Source File\n\nSOURCE=.\\Shop.rc\n# End Source File\n" },
        { "$$DEFAULT_HEADER_FILES$$",
          "# Begin Source File\n\nSOURCE=.\\stdkel.hpp\n# End Source File\n"
          "# Begin Source File\n\nSOURCE=.\\Shop.hpp\n# End Source File\n" },
        { "$$DEFAULT_RESOURCE_FILES$$", "# Begin Source File\n\nSOURCE=.\\Shop.rc2\n# End Source File\n" },
        { "$$PROJECT_CPP_OPTIONS_RELEASE$$", "/Fp\"Release/Shop.pch\" /Fo\"Release/\" /Fd\"Release/Shop_.pdb\"" },
        { "$$PROJECT_CPP_OPTIONS_DEBUG$$", "/Fp\"Debug/Shop.pch\" /Fo\"Debug/\" /Fd\"Debug/Shop_.pdb\"" },
        { "$$PROJECT_CPP_OPTIONS$$",
          "/Zp4 /I \".\" /I \"C:\\Tarnwick\\include\" /D \"_AFXDLL\" /D \"_MBCS\" /D \"KEL_USES_DLLS\" "
          "/Yu\"stdkel.hpp\" /QIfdiv- /Gy /Zm200" },
        { "$$PROJECT_RSC_OPTIONS_RELEASE$$", "" },
        { "$$PROJECT_RSC_OPTIONS_DEBUG$$", "" },
        { "$$PROJECT_RSC_OPTIONS$$",
          "/i \".\" /i \".\\resource\" /i \"C:\\Tarnwick\\resource\" /i \"C:\\Tarnwick\\include\" /d \"_AFXDLL\"" },
        { "$$LINK32_OPTIONS_RELEASE$$", "" },
        { "$$LINK32_OPTIONS_DEBUG$$", "" },
        { "$$LINK32_OPTIONS$$", "/LIBPATH:\"C:\\Tarnwick\\lib\"" },
        { "$$LINK_SUBSYSTEM$$", "windows,4.0" },
        { "$$LINK_TARGET_NAME_DEBUG$$", "Debug/Shop.exe" },
        { "$$LINK_TARGET_NAME_RELEASE$$", "Release/Shop.exe" },
        { "$$PDB_TARGET_NAME$$", "Debug/Shop" },
        { "$$IGNORE_EXPORT_LIB$$", "# PROP Ignore_Export_Lib 0" },
        { "$$TARGET_NAME$$", "\"Win32 (x86) Application\"" },
        { "$$TARGET_TYPE$$", "0x0101" },
        { "$$USE_MFC_FLAG$$", "2" },
        { "$$PROJECT_NAME$$", "Shop" },
    };
    for (const auto& [token, value] : tokens)
        replaceAll(text, token, value);
    return text;
}

// Expects text with plain line feeds only: a CR LF already there would become CR CR LF. The text
// is taken by value, so the caller's copy keeps its line ends.
std::string onDisk(std::string text)
{
    replaceAll(text, "\n", "\r\n");
    return text;
}

// A project file as the IDE leaves it once the developer has worked on it:
// file settings per configuration, a group of the IDE's own name with a
// group inside it, and a link line far longer than a line buffer.
std::string ideEditedFile()
{
    // Each name carries the length reached so far, so no two are alike. The loop stops at 1494
    // characters, the first length not below 1486; with the 12 of "# ADD LINK32" that makes 1506,
    // and the cut leaves exactly 1500.
    std::string libraries;
    while (libraries.size() < 1500 - 14)
        libraries += " extra" + std::to_string(libraries.size()) + ".lib";
    const std::string link = ("# ADD LINK32" + libraries).substr(0, 1500);
    // The link line is at index 5, which the test reading this file relies on. In "Third Party"
    // the subgroup stands before the file entry, the order the writer uses, so the whole text can
    // come back unchanged.
    return crlf({
        "# Microsoft Developer Studio Project File - Name=\"Shop\" - Package Owner=<4>",
        "CFG=Shop - Win32 Debug",
        "",
        "# Begin Project",
        "!IF  \"$(CFG)\" == \"Shop - Win32 Release\"",
        link,
        "!ENDIF ",
        "",
        "# Begin Target",
        "",
        "# Name \"Shop - Win32 Release\"",
        "# Begin Group \"Source Files\"",
        "",
        "# PROP Default_Filter \"cpp;c\"",
        "# Begin Source File",
        "",
        "SOURCE=.\\Order.cpp",
        "",
        "!IF  \"$(CFG)\" == \"Shop - Win32 Release\"",
        "",
        "# ADD CPP /O2",
        "",
        "!ELSEIF  \"$(CFG)\" == \"Shop - Win32 Debug\"",
        "",
        "# ADD CPP /Od",
        "# SUBTRACT CPP /YX",
        "",
        "!ENDIF ",
        "",
        "# End Source File",
        "# End Group",
        "# Begin Group \"Third Party\"",
        "",
        "# PROP Default_Filter \"\"",
        "# Begin Group \"zlib\"",
        "",
        "# PROP Default_Filter \"c;h\"",
        "# Begin Source File",
        "",
        "SOURCE=\"..\\zlib\\inflate fast.c\"",
        "# End Source File",
        "# End Group",
        "# Begin Source File",
        "",
        "SOURCE=..\\vendor\\readme.txt",
        "# End Source File",
        "# End Group",
        "# End Target",
        "# End Project",
    });
}

// Gives each test a new folder of its own, so files such as in.dsp and out.dsp from one test can't
// be seen by another.
class MakeProject : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X characters in place, so it needs a writable string that ends
        // with them.
        std::string pattern = (std::filesystem::temp_directory_path() / "makeproj-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // Set only once the folder exists: if mkdtemp fails, SetUp returns before this and
        // TearDown doesn't get the unfilled pattern to remove.
        fDir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(fDir); }

    std::string path(const char* name) const { return (std::filesystem::path(fDir) / name).string(); }

    // Reads the bytes as a project file and answers what writing it gives.
    std::string roundTrip(KelMakeProject& project, const std::string& bytes)
    {
        // Input and output have different names, so a write that did nothing can't pass by leaving
        // the input to be read back. The project comes from the caller, who can look into its
        // groups and lines afterwards.
        writeBytes(path("in.dsp"), bytes);
        project.readProjectFile(KelFilePath(path("in.dsp").c_str()));
        // Has to be an EXPECT, since the ASSERT macros return without a value and can't stand in a
        // function that returns a string. It also means that every round trip, even of an empty
        // file, checks that the project counts as loaded.
        EXPECT_TRUE(project.isLoaded());
        project.writeProjectFile(KelFilePath(path("out.dsp").c_str()));
        return readBytes(path("out.dsp"));
    }
    std::string roundTrip(const std::string& bytes)
    {
        // A new project for each call, so repeated round trips share nothing but the bytes passed
        // in.
        KelRef<KelMakeProject> project = new KelMakeProject(nullptr, "Shop", "Shop.dsp", 0);
        return roundTrip(*project, bytes);
    }

    std::string fDir;
};

// Joins the names of the direct groups with "|", without going into subgroups. A group without a
// name still adds its separator: two of them give "|", while one alone gives the same empty string
// as no groups at all.
std::string names(KelArray<KelMakeProjectGroup>& groups)
{
    std::string out;
    for (long i = 0; i < groups.length(); ++i)
        out += std::string(i ? "|" : "") + KelAtom(groups[i]->fName).str();
    return out;
}

// The same for file entries, showing fFilePath as the entry holds it, without the quotes the path
// line may have.
std::string paths(KelArray<KelMakeProjectFile>& files)
{
    std::string out;
    for (long i = 0; i < files.length(); ++i)
        out += std::string(i ? "|" : "") + static_cast<const char*>(files[i]->fFilePath);
    return out;
}

// ==== round trips

TEST_F(MakeProject, TheTemplateProjectReadsIntoItsGroupsAndWritesBackByteForByte)
{
    // As the generator fills a new project: its template text read as data.
    KelRef<KelMakeProject> made = new KelMakeProject(nullptr, "Shop", "Shop.dsp", 0);
    // This stream has plain line feeds, unlike the files read elsewhere, so the reader must accept
    // both line ends.
    std::istringstream text(shopTemplateText());
    made->readGroupData(text);
    EXPECT_EQ(names(made->fGroups), "Source Files|Header Files|Resource Files");
    // Entries inside a group belong to that group only; the project's own list stays empty here.
    EXPECT_EQ(made->fFiles.length(), 0);
    EXPECT_EQ(paths(made->findGroup(KelAtom("Source Files"))->fFiles), ".\\__stdkel.cpp|.\\Shop.cpp|.\\Shop.rc");
    EXPECT_EQ(paths(made->findGroup(KelAtom("Header Files"))->fFiles), ".\\stdkel.hpp|.\\Shop.hpp");
    EXPECT_EQ(paths(made->findGroup(KelAtom("Resource Files"))->fFiles), ".\\Shop.rc2");
    // The group's own lines don't contain its entries. One kelMakeGroupLocation line marks where
    // they stood, and the writer puts the subgroups and entries there instead of the marker.
    EXPECT_EQ(linesOf(made->findGroup(KelAtom("Header Files"))->getLines()),
              (Lines { "# Begin Group \"Header Files\"", "", "# PROP Default_Filter \"h;hpp;hxx;hm;inl;fi;fd\"",
                       kelMakeGroupLocation, "# End Group" }));
    made->writeProjectFile(KelFilePath(path("Shop.dsp").c_str()));
    // The project was read with plain line feeds but is written with CR LF, so the expected text
    // is converted first.
    const std::string expected = onDisk(shopTemplateText());
    ASSERT_EQ(readBytes(path("Shop.dsp")), expected);

    // Read from its file and written again, cycle after cycle.
    std::string bytes = expected;
    // Each cycle reads what the last one wrote, so a change that creeps in on rereading, such as
    // one more empty line each time, shows up too. ASSERT stops at the first cycle that differs.
    for (int cycle = 0; cycle < 3; ++cycle) {
        bytes = roundTrip(bytes);
        ASSERT_EQ(bytes, expected) << "cycle " << cycle;
    }
}

TEST_F(MakeProject, AnIdeEditedFileWritesBackByteForByte)
{
    KelRef<KelMakeProject> project = new KelMakeProject(nullptr, "Shop", "Shop.dsp", 0);
    const std::string bytes = ideEditedFile();
    EXPECT_EQ(roundTrip(*project, bytes), bytes);
    EXPECT_EQ(names(project->fGroups), "Source Files|Third Party");
    KelMakeProjectGroup* third = project->findGroup(KelAtom("Third Party"));
    EXPECT_EQ(names(third->fGroups), "zlib");
    EXPECT_EQ(paths(third->fFiles), "..\\vendor\\readme.txt");
    // The path line has quotes because of the blank in the name; the entry's path is held without
    // them, while the written line keeps them.
    EXPECT_EQ(paths(third->fGroups[0]->fFiles), "..\\zlib\\inflate fast.c");
    // findGroup looks at direct subgroups only, whereas findFile goes down through all levels.
    // Code that needs "zlib" has to ask "Third Party" for it.
    EXPECT_EQ(project->findGroup(KelAtom("zlib")), nullptr) << "only direct subgroups";
    // The link line is one line of the project, whole.
    const Lines own = linesOf(project->getLines());
    // Guards the index below: with fewer lines, own[5] would be read out of range.
    ASSERT_GT(own.size(), 5u);
    EXPECT_EQ(own[5].size(), 1500u);
    EXPECT_EQ(own[5].rfind("# ADD LINK32 ", 0), 0u);
    // The per-configuration settings stay inside their entry.
    EXPECT_EQ(linesOf(project->fGroups[0]->fFiles[0]->getLines()).size(), 16u);
}

TEST_F(MakeProject, InterleavedEntriesAndSubgroupsComeBackSubgroupsFirst)
{
    // A group keeps its subgroups and its entries in two lists with a single marker for both, so
    // the order between the two kinds is lost. Here a.cpp, Inner, b.cpp comes back as Inner,
    // a.cpp, b.cpp: each list keeps its own order.
    const std::string bytes = crlf({
        "# Begin Target",
        "# Begin Group \"Source Files\"",
        "# Begin Source File",
        "SOURCE=a.cpp",
        "# End Source File",
        "# Begin Group \"Inner\"",
        "# End Group",
        "# Begin Source File",
        "SOURCE=b.cpp",
        "# End Source File",
        "# End Group",
        "# End Target",
    });
    EXPECT_EQ(roundTrip(bytes), crlf({
                                    "# Begin Target",
                                    "# Begin Group \"Source Files\"",
                                    "# Begin Group \"Inner\"",
                                    "# End Group",
                                    "# Begin Source File",
                                    "SOURCE=a.cpp",
                                    "# End Source File",
                                    "# Begin Source File",
                                    "SOURCE=b.cpp",
                                    "# End Source File",
                                    "# End Group",
                                    "# End Target",
                                }));
}

TEST_F(MakeProject, LineEndsAreTheTextModeOfTheIdesPlatform)
{
    // "in" is the file as it lies on disk, "out" what writing the project gives. Reading drops the
    // line ends and writing puts CR LF after each line, so a last line without an end gains one,
    // while an empty file has no line to end and stays empty.
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    } cases[] = {
        { "empty file", "", "" },
        { "last line without its end", "# Begin Project\r\n# End Project", "# Begin Project\r\n# End Project\r\n" },
        { "plain line feeds", "# Begin Project\n\n# End Project\n", "# Begin Project\r\n\r\n# End Project\r\n" },
        { "empty lines at the end stay as many", "a\r\n\r\n\r\n", "a\r\n\r\n\r\n" },
        { "a CR inside a line is kept", "a\rb\r\n", "a\rb\r\n" },
        // Only a line feed ends a line: a CR with none after it is the
        // line's own, the last one too.
        { "a CR just before the end is kept", "a\r\nb\r", "a\r\nb\r\r\n" },
    };
    for (const Case& test : cases)
        EXPECT_EQ(roundTrip(test.in), test.out) << test.name;
}

TEST_F(MakeProject, ALineLongerThanAStringHoldsIsRefusedNotCut)
{
    KelRef<KelMakeProject> project = new KelMakeProject(nullptr, "Shop", "Shop.dsp", 0);
    // The short lines around the long one make sure that the error comes from a line in the middle
    // of the file, after reading has already begun.
    writeBytes(path("long.dsp"), crlf({ "# Begin Project", std::string(70000, 'x'), "# End Project" }));
    try {
        project->readProjectFile(KelFilePath(path("long.dsp").c_str()));
        ADD_FAILURE() << "read without an error";
    } catch (const KelString& error) {
        // rfind with position 0 can match only at the start, so this tests the beginning of the
        // message and leaves the rest of its wording free.
        EXPECT_EQ(std::string(static_cast<const char*>(error)).rfind("String too long", 0), 0u);
    }
    EXPECT_FALSE(project->isLoaded());
}

// ==== look-ups

TEST_F(MakeProject, FindFileMatchesTheFileNameInThisGroupFirstThenEachSubgroup)
{
    // The tree is First with A.cpp, Second with .\lib\a.cpp and c.cpp, Nested inside Second with
    // b.cpp, and a c.cpp in the project itself. That last one is created after Second's, so
    // finding it first can't be due to the order of creation.
    KelRef<KelMakeProject> project = new KelMakeProject(nullptr, "Shop", "Shop.dsp", 0);
    KelMakeProjectGroup* first = project->createNewGroup(project, KelAtom("First"));
    KelMakeProjectGroup* second = project->createNewGroup(project, KelAtom("Second"));
    KelMakeProjectGroup* nested = second->createNewGroup(second, KelAtom("Nested"));
    KelMakeProjectFile* upper = project->createNewFile(first, "A.cpp");
    KelMakeProjectFile* lib = project->createNewFile(second, ".\\lib\\a.cpp");
    KelMakeProjectFile* deep = project->createNewFile(nested, "b.cpp");
    KelMakeProjectFile* own = project->createNewFile(second, "c.cpp");
    KelMakeProjectFile* top = project->createNewFile(project, "c.cpp");
    // Only the part after the last slash or backslash counts, in the path asked for and in the
    // entry's. Asked for .\src\a.cpp, the project has no such entry, First has only "A.cpp", and
    // Second's .\lib\a.cpp matches. A search goes down from its group, not up or sideways: First
    // doesn't see Second's a.cpp.
    struct Case {
        KelMakeProjectGroup* in;
        const char* path;
        KelMakeProjectFile* found;
    } cases[] = {
        { project, ".\\src\\a.cpp", lib },  // past "A.cpp": case matters
        { project, "A.cpp", upper },
        { project, "/src/b.cpp", deep },
        { project, "c.cpp", top },  // the project's own entry before its groups'
        { second, "c.cpp", own },
        { first, "a.cpp", nullptr },
        { project, "a.hpp", nullptr },
    };
    for (const Case& test : cases)
        EXPECT_EQ(test.in->findFile(test.path), test.found) << test.path;

    // A file entry whose path line names the file is found the same way.
    KelMakeProjectFile* read = project->createNewFile(first, "");
    // The stream starts after the "# Begin Source File" line. The same group had no match for
    // "a.cpp" in the table above, so finding it now shows that the path line has set the entry's
    // path.
    std::istringstream entry("\r\nSOURCE=a.cpp\r\n# End Source File\r\n");
    read->readFileData(entry);
    EXPECT_EQ(first->findFile(".\\src\\a.cpp"), read);

    // Removal goes by file name too: .\x\c.cpp removes the entry "c.cpp" though the folders
    // differ.
    second->removeFile(".\\x\\c.cpp");
    EXPECT_EQ(paths(second->fFiles), ".\\lib\\a.cpp");
    project->removeGroup(KelAtom("Second"), false);
    EXPECT_EQ(names(project->fGroups), "First");
    // b.cpp was in Nested, inside Second, so removing Second takes the whole branch out of the
    // search.
    EXPECT_EQ(project->findFile("b.cpp"), nullptr);
}

TEST(MakeProjectSource, APathLineGivesThePathWithoutBlanksAndQuotes)
{
    // Everything after the first "=" is the path, so "a=b.cpp" stays whole. Blanks outside the
    // quotes go and those inside the path stay. A quote is dropped at either end even without its
    // partner, and a path of blanks or empty quotes becomes empty.
    struct Case {
        const char* line;
        const char* path;
    } cases[] = {
        { "SOURCE=.\\a.cpp", ".\\a.cpp" },
        { "SOURCE=  \".\\my dir\\a b.cpp\"  ", ".\\my dir\\a b.cpp" },
        { "SOURCE=\"a.cpp", "a.cpp" },
        { "SOURCE=a.cpp\"", "a.cpp" },
        { "SOURCE=a=b.cpp", "a=b.cpp" },
        { "SOURCE=\"\"", "" },
        { "SOURCE=   ", "" },
    };
    for (const Case& test : cases) {
        // An entry can be read without an owning group, as the path line alone decides its path.
        KelRef<KelMakeProjectFile> file = new KelMakeProjectFile(nullptr, "");
        std::istringstream entry(std::string(test.line) + "\r\n# End Source File\r\n");
        file->readFileData(entry);
        EXPECT_EQ(std::string(static_cast<const char*>(file->fFilePath)), test.path) << test.line;
    }
}

// ==== edits

TEST(MakeProjectGroup, NewGroupsAndEntriesGetTheirDefaultLines)
{
    KelRef<KelMakeProject> project = new KelMakeProject(nullptr, "Shop", "Shop.dsp", 0);
    KelMakeProjectGroup* dialogs = project->createNewGroup(project, KelAtom("Dialogs"));
    dialogs->setExtensions("dlg;rc");
    EXPECT_EQ(linesOf(dialogs->getLines()),
              (Lines { "# Begin Group \"Dialogs\"", "", "# PROP Default_Filter \"dlg;rc\"", kelMakeGroupLocation,
                       "# End Group" }));
    KelMakeProjectGroup* headers = project->createNewGroup(project, KelAtom("Header Files"));
    // The extensions come from the group's name. They are not the same list as the template's
    // Header Files group has, which also holds hm and inl.
    headers->makeDefault();
    EXPECT_EQ(linesOf(headers->getLines())[2], "# PROP Default_Filter \"h;hpp;hxx;fi;fd\"");

    KelMakeProjectFile* file = project->createNewFile(dialogs, "Order Dialog.cpp");
    std::ostringstream written;
    dialogs->writeGroupData(written);
    // The marker line is gone and the entry stands in its place. The entry had only a path so far
    // and is written with default lines, its path in quotes.
    EXPECT_EQ(written.str(), crlf({ "# Begin Group \"Dialogs\"", "", "# PROP Default_Filter \"dlg;rc\"",
                                    "# Begin Source File", "", "SOURCE=\"Order Dialog.cpp\"", "# End Source File",
                                    "# End Group" }));
    EXPECT_EQ(file->getOwner(), dialogs);
    // A project without lines writes nothing, not even its groups.
    std::ostringstream empty;
    // The project was never read, so it has no lines and thus no marker at which its two groups
    // could be written. They exist in memory all the same.
    project->writeGroupData(empty);
    EXPECT_EQ(empty.str(), "");
}

TEST(MakeProjectGroup, SetExtensionsOnAGroupWithoutAFilterLineLosesNoLine)
{
    KelRef<KelMakeProject> project = new KelMakeProject(nullptr, "Shop", "Shop.dsp", 0);
    // In a group the IDE or the builder makes, the filter is the third line. Here an entry follows
    // the first line at once, so setExtensions has to look for the filter line and insert one if
    // there is none, not overwrite a fixed position.
    std::istringstream text(crlf({ "# Begin Group \"Odd\"", "# Begin Source File", "SOURCE=a.cpp",
                                   "# End Source File", "# End Group" }));
    project->readGroupData(text);
    KelMakeProjectGroup* odd = project->findGroup(KelAtom("Odd"));
    ASSERT_NE(odd, nullptr);
    odd->setExtensions("cpp");
    std::ostringstream written;
    project->writeGroupData(written);
    EXPECT_EQ(written.str(), crlf({ "# Begin Group \"Odd\"", "# PROP Default_Filter \"cpp\"", "# Begin Source File",
                                    "SOURCE=a.cpp", "# End Source File", "# End Group" }));
}

TEST(MakeProjectFile, SettingsGoToTheConfigurationsBlockOrToAllConfigurations)
{
    // Both configurations share one !IF chain: Release has an empty block, Debug one with a
    // setting. A search that went past the !ELSEIF would put Release's setting into Debug's block.
    const Lines ide { "# Begin Source File",
                      "",
                      "SOURCE=.\\Order.cpp",
                      "",
                      "!IF  \"$(CFG)\" == \"Shop - Win32 Release\"",
                      "",
                      "!ELSEIF  \"$(CFG)\" == \"Shop - Win32 Debug\"",
                      "",
                      "# ADD CPP /Od",
                      "",
                      "!ENDIF ",
                      "",
                      "# End Source File" };
    const Lines debugFirst { "# Begin Source File", "SOURCE=a.cpp", "!IF  \"$(CFG)\" == \"Shop - Win32 Debug\"",
                             "# ADD CPP /Od", "!ENDIF ", "# End Source File" };
    const Lines plain { "# Begin Source File", "", "SOURCE=a.cpp", "# ADD CPP /Yc", "# End Source File" };
    // "add" chooses between addSettings and removeSettings, and a null configuration means all of
    // them. Added text goes to the end of an existing "# ADD CPP" line, so "/Yc" becomes "/Yc
    // /Zi"; without one, a new line is inserted before the line that ends the block or entry. A "#
    // SUBTRACT CPP" line goes before the first setting. In "ide", Release's block opens at ide[4],
    // so its new line comes after the empty ide[5] and before the !ELSEIF at ide[6].
    struct Case {
        const char* name;
        Lines lines;
        bool add;
        const char* configuration;
        Lines expected;
    } cases[] = {
        { "a new entry, all configurations", {}, true, nullptr,
          { "# Begin Source File", "", "SOURCE=\"x.cpp\"", "# ADD CPP  /Zi", "# End Source File" } },
        { "appended to the line there is", plain, true, nullptr,
          { "# Begin Source File", "", "SOURCE=a.cpp", "# ADD CPP /Yc /Zi", "# End Source File" } },
        { "subtracted before the first setting", plain, false, nullptr,
          { "# Begin Source File", "", "SOURCE=a.cpp", "# SUBTRACT CPP  /Zi", "# ADD CPP /Yc", "# End Source File" } },
        { "Debug's own !IF block", debugFirst, true, "Debug",
          { "# Begin Source File", "SOURCE=a.cpp", "!IF  \"$(CFG)\" == \"Shop - Win32 Debug\"", "# ADD CPP /Od /Zi",
            "!ENDIF ", "# End Source File" } },
        { "Debug's !ELSEIF block", ide, true, "Debug",
          { ide[0], ide[1], ide[2], ide[3], ide[4], ide[5], ide[6], ide[7], "# ADD CPP /Od /Zi", ide[9], ide[10],
            ide[11], ide[12] } },
        { "Release's block, inserted before the next", ide, false, "Release",
          { ide[0], ide[1], ide[2], ide[3], ide[4], ide[5], "# SUBTRACT CPP  /Zi", ide[6], ide[7], ide[8], ide[9],
            ide[10], ide[11], ide[12] } },
        { "no block of the configuration: from the path line", plain, true, "Debug",
          { "# Begin Source File", "", "SOURCE=a.cpp", "# ADD CPP /Yc /Zi", "# End Source File" } },
        { "no path line: unchanged", { "# Begin Source File", "# End Source File" }, true, nullptr,
          { "# Begin Source File", "# End Source File" } },
        { "lines run out: unchanged", { "# Begin Source File", "SOURCE=a.cpp", "" }, true, nullptr,
          { "# Begin Source File", "SOURCE=a.cpp", "" } },
    };
    for (const Case& test : cases) {
        // The project's name comes through the groups above the entry.
        KelRef<KelMakeProject> project = new KelMakeProject(nullptr, "Shop", "Shop.dsp", 0);
        // The entry is two groups deep, so finding the project's name takes more than one step up.
        // The name is needed because the blocks are labelled "Shop - Win32 Debug", while the
        // caller passes just "Debug".
        KelMakeProjectGroup* inner = project->createNewGroup(project->createNewGroup(project, "Source Files"), "Inner");
        KelMakeProjectFile* file = project->createNewFile(inner, "x.cpp");
        // The lines are put in directly, without the reader. With an empty list the entry still
        // has no lines, and the edit itself must first create the default ones.
        for (const std::string& line : test.lines)
            file->getLines().add(KelString(line.c_str()));
        const KelAtom configuration(test.configuration);
        if (test.add)
            file->addSettings("/Zi", configuration);
        else
            file->removeSettings("/Zi", configuration);
        EXPECT_EQ(linesOf(file->getLines()), test.expected) << test.name;
    }
}

// ==== damaged input

TEST_F(MakeProject, DamagedInputIsReadOnAndWrittenBackWhole)
{
    // "groups" is the expected result of names(). In the case without quotes it is "|": both group
    // lines lack a pair of quotes, so both groups are kept but have no name. Groups and entries
    // left open get no end line on writing, which is why those cases return the bytes that were
    // read.
    struct Case {
        const char* name;
        Lines lines;
        const char* groups;
        // When not the lines read.
        Lines written {};
    } cases[] = {
        { "a stray group end at project level",
          { "# Begin Project", "# End Group", "# Begin Target", "# Begin Group \"Source Files\"", "# Begin Source File",
            "SOURCE=a.cpp", "# End Source File", "# End Group", "# Begin Group \"Header Files\"", "# End Group",
            "# End Target", "# End Project" },
          "Source Files|Header Files" },
        // Kept as one of the project's own lines, it comes after the groups
        // as every such line does.
        { "a stray group end between groups",
          { "# Begin Target", "# Begin Group \"A\"", "# End Group", "# End Group", "# Begin Group \"B\"", "# End Group",
            "# End Target" },
          "A|B",
          { "# Begin Target", "# Begin Group \"A\"", "# End Group", "# Begin Group \"B\"", "# End Group", "# End Group",
            "# End Target" } },
        { "a missing entry end",
          { "# Begin Target", "# Begin Group \"Source Files\"", "# Begin Source File", "SOURCE=a.cpp", "# End Group",
            "# End Target" },
          "Source Files" },
        { "a group line without quotes",
          { "# Begin Target", "# Begin Group Source Files", "# Begin Source File", "SOURCE=a.cpp",
            "# End Source File", "# End Group", "# Begin Group \"one quote", "# End Group", "# End Target" },
          "|" },
        { "a group that never ends", { "# Begin Group \"Open\"", "# PROP Default_Filter \"\"" }, "Open" },
    };
    for (const Case& test : cases) {
        KelRef<KelMakeProject> project = new KelMakeProject(nullptr, "Shop", "Shop.dsp", 0);
        const std::string bytes = crlf(test.lines);
        // An empty "written" stands for output equal to the input, so a case whose expected output
        // really is empty can't be expressed here.
        EXPECT_EQ(roundTrip(*project, bytes), test.written.empty() ? bytes : crlf(test.written)) << test.name;
        EXPECT_EQ(names(project->fGroups), test.groups) << test.name;
    }
}

TEST_F(MakeProject, AnEntryWithoutItsEndTakesTheRestOfTheFile)
{
    KelRef<KelMakeProject> project = new KelMakeProject(nullptr, "Shop", "Shop.dsp", 0);
    // Only the project's state matters here, so the returned bytes are ignored. Inside an entry,
    // only "# End Source File" ends it; "# End Group" and "# Begin Group" are plain text there, so
    // H never becomes a group.
    roundTrip(*project, crlf({ "# Begin Group \"G\"", "# Begin Source File", "SOURCE=a.cpp", "# End Group",
                               "# Begin Group \"H\"", "# End Group" }));
    EXPECT_EQ(names(project->fGroups), "G");
    EXPECT_EQ(linesOf(project->fGroups[0]->fFiles[0]->getLines()),
              (Lines { "# Begin Source File", "SOURCE=a.cpp", "# End Group", "# Begin Group \"H\"", "# End Group" }));
}

// ==== files

TEST_F(MakeProject, AMissingFileLeavesTheProjectUnloadedAndUnchanged)
{
    KelRef<KelMakeProject> project = new KelMakeProject(nullptr, "Shop", "Shop.dsp", 0);
    // Loads the project successfully first, so that the checks below can show isLoaded going back
    // to false while the old lines remain.
    roundTrip(*project, crlf({ "# Begin Project", "# End Project" }));
    // A missing file raises no exception; isLoaded is the only sign of it. Callers must check it
    // after reading, since the lines may still be those of an earlier read.
    project->readProjectFile(KelFilePath(path("missing.dsp").c_str()));
    EXPECT_FALSE(project->isLoaded());
    EXPECT_EQ(linesOf(project->getLines()), (Lines { "# Begin Project", "# End Project" }));

    // A name that is there but cannot be read is no missing project: the
    // generator would write its template over it.
    try {
        // The test's folder serves as a name that exists but can't be read as a file.
        project->readProjectFile(KelFilePath(fDir.c_str()));
        ADD_FAILURE() << "no exception";
    } catch (CFileException* error) {
        EXPECT_EQ(error->m_strFileName, fDir);
        // MFC file exceptions are thrown as pointers, and whoever catches one without passing it
        // on must free it with Delete.
        error->Delete();
    }
    EXPECT_FALSE(project->isLoaded());
}

TEST_F(MakeProject, WritingTellsTheWorkspaceAndAFailedWriteRaisesTheFileException)
{
    KelRef<KelMakeFileGenAdp> workspace = new KelMakeFileGenAdp;
    KelString status;
    // The string is filled later, when the project is written, so the workspace keeps hold of it
    // after this call. It has to live as long as messages may arrive.
    workspace->generate(status);
    KelRef<KelMakeProject> project = new KelMakeProject(workspace, "Shop", "Shop.dsp", 0);
    // Gives the project lines to write. Without them it would write nothing, and the full device
    // below would have no write to fail.
    std::istringstream text(crlf({ "# Begin Project", "# End Project" }));
    project->readGroupData(text);

    const std::string good = path("Shop.dsp");
    project->writeProjectFile(KelFilePath(good.c_str()));
    EXPECT_EQ(std::string(static_cast<const char*>(status)), "writing project file \"" + good + "\"");

    // Each row fails in a different way: the first two when the file is opened, /dev/full only
    // when data goes out. Text this short can sit in a buffer until the stream is flushed or
    // closed, so errors must be checked after that as well.
    struct Case {
        std::string path;
        int cause;
    } cases[] = {
        { path("no such folder/Shop.dsp"), CFileException::fileNotFound },
        { fDir, CFileException::accessDenied },  // a folder
        { "/dev/full", CFileException::diskFull },  // opens, and every write fails
    };
    for (const Case& test : cases) {
        try {
            project->writeProjectFile(KelFilePath(test.path.c_str()));
            ADD_FAILURE() << test.path << ": no exception";
        } catch (CFileException* error) {
            EXPECT_EQ(error->m_strFileName, test.path);
            EXPECT_EQ(error->m_cause, test.cause) << test.path;
            error->Delete();
        }
    }
}

TEST(MakeProjectClasses, RegisterUnderTheBuilderWithTheirPublishedFields)
{
    // "fields" lists only what the class itself publishes, in index order. What it inherits is
    // counted through the parent.
    struct Case {
        const char* name;
        const char* parent;
        std::vector<const char*> fields;
    } cases[] = {
        { "KelMakeProjectFile", "KelObject", { "fFilePath" } },
        { "KelMakeProjectGroup", "KelObject", { "fFiles", "fGroups", "fName" } },
        { "KelMakeProject", "KelMakeProjectGroup", { "fFilePath" } },
    };
    for (const Case& test : cases) {
        KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom(test.name), true);
        ASSERT_NE(meta, nullptr) << test.name;
        KelMetaObject* parent = KelMetaObject::getMetaObject(KelAtom(test.parent), true);
        ASSERT_NE(parent, nullptr);
        // Inherited fields come first, so a class's own start at the parent's count. For
        // KelMakeProject, fFilePath must come right after the fields of KelMakeProjectGroup,
        // fFiles, fGroups and fName among them.
        const long base = parent->getFieldCount();
        EXPECT_EQ(meta->getFieldCount(), base + static_cast<long>(test.fields.size())) << test.name;
        for (size_t i = 0; i < test.fields.size(); ++i)
            EXPECT_EQ(meta->getFieldIndex(KelAtom(test.fields[i])), base + static_cast<long>(i)) << test.fields[i];
    }
    KelRef<KelMakeProject> project = new KelMakeProject(nullptr, "Shop", "Shop.dsp", 0);
    // Compares pointers: the object must return the very meta object registered under its class
    // name, not its parent's and not an equal copy.
    EXPECT_EQ(project->kelGetMetaObject(), KelMetaObject::getMetaObject(KelAtom("KelMakeProject"), true));
}

} // namespace
