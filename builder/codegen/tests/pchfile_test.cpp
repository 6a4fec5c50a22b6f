// The precompiled-header pair and the DLL entry file against goldens, the
// merge of a developer's file around its region, the module lines, the
// replacement of a generated file (with failures made at each step), and
// the comparison of two files block by block.
#include "tests/fixtures/projfixtures.hpp"

#include "codegen/genfiles.hpp"
#include "codegen/gentool.hpp"
#include "codegen/objcodegen.hpp"
#include "project/project.hpp"

#include <platform/afx_except.hpp>
#include <tabledump.hpp>
#include <table.hpp>
#include <tool.hpp>

#include <gtest/gtest.h>
#include <tempfolder.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace projtesting;
namespace fs = std::filesystem;

namespace {

// Read in binary, so carriage returns stay and line endings take part in the comparisons. A file
// that cannot be opened gives an empty string.
std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// Replaces whatever the file held. The stream is a temporary, so the file is closed at the end of
// the statement and complete before the next step reads it.
void write(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The path is relative, so it depends on the working directory the tests are started in.
std::string golden(const char* name)
{
    return std::string("../../../codegen/tests/data/") + name;
}

// The generator, with the status lines it prints.
class RecordingGen : public KelObjectCodeGenAdp {
public:
    RecordingGen() : KelObjectCodeGenAdp(KelAtom("cpp")) { }
    // Collects the lines without passing them to the base class; the test of the unclosed region
    // searches them for its warning.
    void printMessage(const KelString& text) override { fPrinted += std::string(static_cast<const char*>(text)) + "\n"; }
    std::string fPrinted;
};

// A saved DLL project "Shop" in its own folder.
class ProjectFiles : public ::testing::Test {
protected:
    ProjectFiles()
    {
        // The project's name becomes part of a file name, as in Shop_dllmain.cpp, and the path of
        // the project file places the generated files in the scope's folder.
        KelProject& project = fScope.project();
        project.elementName(KelAtom("Shop"));
        project.fProjectType = 1;
        KelSaveAsTool::fCurrentFilePath = KelFilePath(fScope.path("Shop.kpj").c_str());
        // Generate All is a static switch, so it is set to off both here and in the destructor; a
        // test that turns it on does not affect the next.
        KelGenerateTool::fGenerateAll = false;
    }
    ~ProjectFiles() override
    {
        KelGenerateTool::fGenerateAll = false;
        fScope.project().fProjectType = 0;
    }
    std::string path(const char* name) const { return fScope.path(name); }
    // The names in the folder that a replacement leaves behind only when
    // it went wrong.
    std::string leftovers() const
    {
        // Temporaries have "~~" in their extension, as in x.~~c, and backups end in ".@@@", as in
        // x.cpp.@@@. The names found are returned, so a failed check says which files were left.
        std::string found;
        for (const auto& entry : fs::directory_iterator(fScope.fDirectory)) {
            const std::string name = entry.path().filename().string();
            if (name.find("~~") != std::string::npos || name.find(".@@@") != std::string::npos)
                found += name + " ";
        }
        return found;
    }

    FrameScope fScope;
    // Declared after fScope, so the project exists before the generator is made and is still there
    // when the generator is destroyed.
    RecordingGen fGen;
};

// Starts from an empty folder, so all three files are written in full with no old content to
// merge.
TEST_F(ProjectFiles, NewPrecompiledPairAndDllEntryAreTheirGoldens)
{
    fGen.genPrecompileFile();
    fGen.genDllMainFile();
    EXPECT_EQ(kelCompareWithGolden(bytesOf(path("__stdkel.cpp")), golden("__stdkel.cpp.golden")), "");
    EXPECT_EQ(kelCompareWithGolden(bytesOf(path("stdkel.hpp")), golden("stdkel.hpp.golden")), "");
    EXPECT_EQ(kelCompareWithGolden(bytesOf(path("Shop_dllmain.cpp")), golden("Shop_dllmain.cpp.golden")), "");
    EXPECT_EQ(leftovers(), "");
}

// The developer's lines around the region stay; the region comes back on
// Generate All and only then.
TEST_F(ProjectFiles, AnEditedHeaderGetsItsRegionBackOnGenerateAll)
{
    // One include stands before the region, one inside it and one after it, which makes it visible
    // on which side of the markers a line was kept or replaced.
    const std::string edited = "// my notes\r\n#include <first.hpp>\r\n"
                               "//{{KEL_BEGIN --- don't put code between KEL_BEGIN and KEL_END\r\n"
                               "#include \"Edited.hpp\"\r\n"
                               "//}}KEL_END\r\n#include <after.hpp>\r\n// the end\r\n";
    write(path("stdkel.hpp"), edited);
    fGen.genPrecompileFile();
    EXPECT_EQ(bytesOf(path("stdkel.hpp")), edited) << "without Generate All an existing file is left alone";

    // The same file is now merged, since only the switch has changed between the two calls.
    KelGenerateTool::fGenerateAll = true;
    fGen.genPrecompileFile();
    EXPECT_EQ(kelCompareWithGolden(bytesOf(path("stdkel.hpp")), golden("stdkel-edited.hpp.golden")), "");
    EXPECT_EQ(leftovers(), "");
}

TEST_F(ProjectFiles, AnOldUnmarkedHeaderLosesItsFirstInclude)
{
    // There are no region markers here, so the project's include and the developer's own stand
    // side by side as ordinary lines.
    write(path("stdkel.hpp"), "// old comment\r\n#include \"Shop.hpp\"\r\n#include <mine.hpp>\r\n");
    KelGenerateTool::fGenerateAll = true;
    fGen.genPrecompileFile();
    EXPECT_EQ(kelCompareWithGolden(bytesOf(path("stdkel.hpp")), golden("stdkel-unmarked.hpp.golden")), "");
}

// An opening line without its closing one keeps everything after it, and
// the status says which file.
TEST_F(ProjectFiles, AnUnclosedRegionKeepsEveryOldLineAfterIt)
{
    // With no closing line, the end of the old region is unknown, so nothing after the opening
    // line may be dropped, not even the old include of Shop.hpp.
    write(path("stdkel.hpp"), "// mine\r\n//{{KEL_BEGIN\r\n#include \"Shop.hpp\"\r\nint kept = 1;\r\n// kept too\r\n");
    KelGenerateTool::fGenerateAll = true;
    fGen.genPrecompileFile();
    const std::string merged = bytesOf(path("stdkel.hpp"));
    // The new region is closed first and the old lines follow directly after it, in their old
    // order.
    EXPECT_NE(merged.find("//}}KEL_END\r\n#include \"Shop.hpp\"\r\nint kept = 1;\r\n// kept too\r\n"), std::string::npos)
        << merged;
    // rfind with position 0 tests whether the text starts with the pattern: the developer's first
    // line stays on top, and the short opening line gives way to the full one.
    EXPECT_EQ(merged.rfind("// mine\r\n//{{KEL_BEGIN --- don't", 0), 0u) << merged;
    EXPECT_NE(fGen.fPrinted.find("stdkel.hpp has no closing //}}KEL_END line"), std::string::npos) << fGen.fPrinted;
}

// Generate All is on here as well, which rewrites the header but must not touch an entry file that
// already exists.
TEST_F(ProjectFiles, AnExistingDllEntryIsNeverRewritten)
{
    write(path("Shop_dllmain.cpp"), "// mine\n");
    KelGenerateTool::fGenerateAll = true;
    fGen.genDllMainFile();
    EXPECT_EQ(bytesOf(path("Shop_dllmain.cpp")), "// mine\n");
}

TEST_F(ProjectFiles, ModuleLinesDefineEveryModuleAndIncludeAllButTheDatabases)
{
    // One database module and one ordinary one: both get a define, but only SHOPLIB gets an
    // include.
    KelTable modules;
    modules.set(KelAtom("KEL_ODBC"), KelData(0L));
    modules.set(KelAtom("SHOPLIB"), KelData(0L));
    std::ostringstream lines;
    fGen.genModuleDependencyDefines(lines, modules);
    fGen.genModuleDependencyIncludes(lines, modules);
    EXPECT_EQ(kelCompareWithGolden(lines.str(), golden("modulelines.golden")), "");

    // An empty table must write nothing at all, not even a heading or a blank line.
    KelTable none;
    std::ostringstream empty;
    fGen.genModuleDependencyDefines(empty, none);
    fGen.genModuleDependencyIncludes(empty, none);
    EXPECT_EQ(empty.str(), "");
}

// When the target is replaced, and what a failure at each step leaves.
TEST_F(ProjectFiles, ReplacingKeepsUnchangedFilesAndNeverLosesTheOldOne)
{
    // Where the failure is caused: while the temporary is written, when an existing target is
    // replaced, or when the temporary is moved to a place that has no target yet.
    enum Fault { kNone, kWrite, kReplace, kMoveIn };
    struct Case {
        const char* name;
        const char* old;  // null: no target yet
        const char* fresh;
        bool generateAll;
        Fault fault;
        bool replaced;
    };
    const Case cases[] = {
        { "unchanged content", "same\n", "same\n", false, kNone, false },
        { "changed content", "old\n", "new\n", false, kNone, true },
        { "Generate All on identical content", "same\n", "same\n", true, kNone, true },
        { "a new file", nullptr, "new\n", false, kNone, true },
        { "the write fails", "old\n", "new\n", false, kWrite, false },
        { "the target cannot be replaced", "old\n", "new\n", false, kReplace, false },
        { "the temporary cannot be moved in", nullptr, "new\n", false, kMoveIn, false },
    };
    const std::string target = path("x.cpp");
    const std::string temporary = path("x.~~c");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        // An earlier row may have left the target read-only or a directory in place of the
        // temporary, so the mode is restored first and remove_all is used for the temporary.
        // Errors are ignored because in the first row none of these exist.
        fs::permissions(target, fs::perms::owner_all, ignored);
        fs::remove(target, ignored);
        fs::remove_all(temporary, ignored);
        if (c.old)
            write(target, c.old);
        // A backup an interrupted run left goes in every case.
        write(target + ".@@@", "stale");
        // The old file is dated 30 seconds back, so a rewrite shows in its time even on a file
        // system with coarse time stamps. Without an old file the default time is used, which a
        // newly written file will not have.
        const auto before = c.old ? fs::last_write_time(target) - std::chrono::seconds(30)
                                  : fs::file_time_type();
        if (c.old)
            fs::last_write_time(target, before);
        KelGenerateTool::fGenerateAll = c.generateAll;
        if (c.fault == kReplace)
            fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        // A link into a folder that does not exist. Following it finds no target, and nothing can
        // be created at its far end.
        if (c.fault == kMoveIn)
            fs::create_symlink(path("nowhere/x.cpp"), target);
        if (c.fault == kWrite) {
            // Something in the way of the temporary.
            fs::create_directory(temporary);
            // The file inside keeps the directory from being removed as an empty one.
            write(temporary + "/inside", "x");
        }
        try {
            bool replaced = false;
            // mergeMarkedFile writes the temporary itself, so a failed write can be provoked only
            // through it; it is given the extension "~~c" and so meets the directory at x.~~c. The
            // other rows write the temporary here and test the replacement alone.
            if (c.fault == kWrite) {
                bool unclosed = false;
                replaced = KelGeneratedFiles::mergeMarkedFile(KelString(target.c_str()), "~~c", {}, { c.fresh },
                                                              unclosed);
            } else {
                write(temporary, c.fresh);
                replaced = KelGeneratedFiles::replaceFileIfChanged(KelString(temporary.c_str()),
                                                                   KelString(target.c_str()));
            }
            // Reached only if nothing was thrown, so a row with a fault that arrives here has
            // failed to report it.
            EXPECT_EQ(c.fault, kNone) << "a failure is reported";
            EXPECT_EQ(replaced, c.replaced);
            EXPECT_EQ(bytesOf(target), c.replaced ? c.fresh : c.old);
            // Content alone cannot tell an untouched file from one rewritten with the same bytes;
            // the time can. This separates the first row from the Generate All row.
            EXPECT_EQ(fs::last_write_time(target) != before, c.replaced);
        } catch (CFileException* failure) {
            EXPECT_NE(c.fault, kNone) << failure->m_strFileName;
            // The exception must name the file that was in trouble: the temporary if writing it
            // failed, otherwise the target.
            const std::string named = c.fault == kWrite ? "x.~~c" : "x.cpp";
            EXPECT_NE(failure->m_strFileName.find(named), std::string::npos) << failure->m_strFileName;
            // MFC exceptions are thrown as pointers and the handler has to release them, after the
            // last use of the file name.
            failure->Delete();
            if (c.old) {
                EXPECT_EQ(bytesOf(target), c.old) << "the old file stays";
            } else {
                // There was no old content to keep in this row, so the check is that the link
                // itself was not removed or replaced.
                EXPECT_TRUE(fs::is_symlink(target));
            }
        }
        // A failed write stops before the replacement, which clears both.
        if (c.fault != kWrite) {
            EXPECT_FALSE(fs::exists(temporary));
            EXPECT_FALSE(fs::exists(target + ".@@@"));
        }
        fs::remove_all(temporary, ignored);
        fs::remove(target, ignored);
    }
}

// The replacement takes the old file's place: its mode stays, and a link
// to it stays a link to the new content.
TEST_F(ProjectFiles, AReplacedFileKeepsItsModeAndItsLinks)
{
    const std::string real = path("real.cpp");
    const std::string link = path("x.cpp");
    const std::string temporary = path("x.~~c");
    write(real, "old\n");
    // Mode 0640, chosen here so that a file created anew with default permissions would be likely
    // to differ from it.
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(real, link);
    write(temporary, "new\n");
    // The target is named through the link, so the new content has to arrive in real.cpp while
    // x.cpp remains a link.
    EXPECT_TRUE(KelGeneratedFiles::replaceFileIfChanged(KelString(temporary.c_str()), KelString(link.c_str())));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(bytesOf(real), "new\n");
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(leftovers(), "");
}

// Sizes about one block, each with one byte changed at the start, the end
// and every block boundary, found wherever it is.
TEST(GeneratedFiles, FilesDifferFindsAByteChangedAnywhere)
{
    const std::string folder = testing_support::makeTempFolder("/tmp/files-differ-XXXXXX");
    const std::string a = folder + "/a";
    const std::string b = folder + "/b";
    // Empty, a single byte, one less than a block of 1024, exactly a block, one more, and nearly
    // three blocks.
    for (std::size_t size : { 0u, 1u, 1023u, 1024u, 1025u, 3000u }) {
        std::string content(size, 'k');
        // The letters repeat every 23 bytes, which does not divide 1024, so each block starts at a
        // different letter and blocks compared out of step would not match by accident. The # used
        // below is not among the letters.
        for (std::size_t i = 0; i < size; ++i)
            content[i] = static_cast<char>('a' + i % 23);
        write(a, content);
        write(b, content);
        EXPECT_FALSE(KelGeneratedFiles::filesDiffer(KelString(a.c_str()), KelString(b.c_str()))) << size;
        std::vector<std::size_t> positions;
        if (size > 0)
            positions = { 0, size - 1 };
        // Adds the last byte of each full block and the first byte of the next. For 3000 bytes
        // that gives 1023, 1024, 2047 and 2048 besides 0 and 2999. For 1024 bytes nothing is
        // added, as no second block begins.
        for (std::size_t edge = 1024; edge < size; edge += 1024)
            for (std::size_t at : { edge - 1, edge })
                positions.push_back(at);
        for (std::size_t at : positions) {
            // Starts again from the unchanged content, so the two files differ in exactly one byte
            // each time.
            std::string changed = content;
            changed[at] = '#';
            write(b, changed);
            EXPECT_TRUE(KelGeneratedFiles::filesDiffer(KelString(a.c_str()), KelString(b.c_str())))
                << size << " at " << at;
        }
    }
    write(b, "longer than a");
    write(a, "short");
    EXPECT_TRUE(KelGeneratedFiles::filesDiffer(KelString(a.c_str()), KelString(b.c_str())));
    // A file that does not exist counts as different, and the comparison returns normally.
    EXPECT_TRUE(KelGeneratedFiles::filesDiffer(KelString(a.c_str()), KelString((folder + "/none").c_str())));
    fs::remove_all(folder);
}

} // namespace
