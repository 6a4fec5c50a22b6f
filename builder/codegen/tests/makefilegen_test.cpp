// The workspace and make-project generators on a project "Shop" with two
// classes opened in the file tab: the first generation's files against
// goldens, what a second generation leaves alone and appends, the files
// kept safe from a bad workspace, the dependency edits and the
// accessibility check.
#include "window/tests/tabfixture.hpp"

#include "codegen/gentool.hpp"
#include "codegen/makefilegenadp.hpp"
#include "codegen/makeprojgenadp.hpp"
#include "connections/conectel.hpp"
#include "window/fileview.hpp"

#include <calladapter.hpp>
#include <kelapp.hpp>
#include <metaobj.hpp>
#include <platform/afx_except.hpp>
#include <table.hpp>
#include <tool.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A stamp no write made during the run can bear. age() puts it on a file and untouched() looks for
// exactly this value, so any rewrite shows, even one that leaves the same bytes.
const fs::file_time_type kLongAgo = fs::file_time_type::clock::now() - std::chrono::hours(24 * 30);

// The name carries the subfolder, as in "exe/Shop.dsw", which is looked up below makeproj in the
// test data folder.
std::string golden(const std::string& name)
{
    return projtesting::readFile(std::string(CODEGEN_TEST_DATA) + "/makeproj/" + name);
}

// The workspace generator with its status kept.
class Workspace : public KelMakeFileGenAdp {
public:
    // Each message is kept as one line ending in a line feed. The text piles up over calls, so
    // generate() clears it before a run.
    void printMessage(const KelString& text) override { fPrinted += std::string(static_cast<const char*>(text)) + "\n"; }
    std::string fPrinted;
};

// Joins the elements with a line feed after each, the last included. An empty element thus shows
// as a bare line feed: "a" and "" give "a\n\n", which lets the tests count empty lines at the end.
[[maybe_unused]] std::string lines(KelPrimitiveArray<KelString>& text)
{
    std::string all;
    for (long i = 0; i < text.length(); ++i)
        all += std::string(static_cast<const char*>(*static_cast<KelString*>(text.getElementPtr(i)))) + "\n";
    return all;
}

// Each test gets a project "Shop" in its own temporary folder, with the classes Customer and Order
// and one workspace generator. The launch path and the hook that supplies the make-project
// generators are process-wide, so the constructor saves both and the destructor puts them back.
class MakeFiles : public tabtest::TabTest {
protected:
    MakeFiles()
    {
        project().fName = "Shop";
        project().elementName(KelAtom("Shop"));
        // The generated files land in the folder of this path, which is why the tests look for
        // Shop.dsw and Shop.dsp in the fixture's folder. A test that needs another folder sets the
        // path again.
        KelSaveAsTool::fCurrentFilePath = KelFilePath(fScope.path("Shop.kpj").c_str());
        KelGenerateTool::fGenerateAll = false;
        // Has to be read before the next statement replaces it, as the destructor restores this
        // value.
        fSavedLaunch = KEL::getLaunchPath();
        // The install root is fixed, so that the goldens hold it.
        KEL::setLaunchPath(KelFilePath("C:\\Tarnwick\\bin\\"));
        fGenerators.add(new KelTarnwickMakeProjGenAdp);
        fSavedHook = KelMakeFileGenAdp::fMakeGeneratorsFunc.get();
        // The hook is a plain function pointer, so the lambda may capture nothing. It reaches the
        // fixture's array through the static sGenerators, and the unary plus turns it into the
        // pointer.
        KelMakeFileGenAdp::fMakeGeneratorsFunc = +[]() -> KelArray<KelAdapter>* { return sGenerators; };
        sGenerators = &fGenerators;
        setType(0);
        define("Customer", "customer");
        define("Order", "order");
    }
    ~MakeFiles() override
    {
        // The hook goes back before sGenerators is cleared, so the fixture's lambda is no longer
        // installed once it would return null. The array itself is a member and outlives this
        // body.
        KelMakeFileGenAdp::fMakeGeneratorsFunc = fSavedHook;
        sGenerators = nullptr;
        KEL::setLaunchPath(fSavedLaunch);
        KelGenerateTool::fGenerateAll = false;
    }

    // Type 0 makes an executable and 1 a DLL, as the goldens' folders show.
    void setType(long type)
    {
        // An existing table is changed in place, so a pointer a test took from
        // getProjectInfoTable() still holds after a later setType().
        if (KelTable* info = project().getProjectInfoTable()) {
            info->set(KelAtom("Project Type"), KelData(type));
            return;
        }
        // On the first call the project has no info table yet, so all three tables are supplied
        // together.
        auto* info = new KelTable(4);
        info->set(KelAtom("Project Type"), KelData(type));
        project().takeTables(new KelTable(4), new KelTable(4), info);
    }
    // Adds a class to the open types only. The file tab lists it at the next openFiles(), which
    // generate() calls first. The file name goes in without an extension: "basket" later appears
    // as basket.cpp and basket.hpp.
    void define(const char* name, const char* file)
    {
        auto* cls = new KelClassEl(KelAtom(name), false);
        cls->superClass(KelAtom("KelObject"));
        cls->headerFile(KelString(file));
        cls->implementationFile(KelString(file));
        fTypes->fElements.add(cls);
    }
    void openFiles()
    {
        // Reopening lists the classes defined since.
        if (fView) {
            fView->closeProject();
            fView->openProject();
            return;
        }
        // The view is built once and has to know its project before openProject() can list
        // anything. Later calls take the branch above, as fView is then set.
        fView = new KelFileView;
        project().fProjectViewList.add(fView);
        fView->setProject(&project());
        fView->openProject();
    }
    // Runs a whole generation on the classes defined so far and returns the messages printed
    // during this run alone. A file exception becomes a test failure here, so a test that expects
    // one calls fWorkspace.generate() itself.
    std::string generate()
    {
        openFiles();
        KelString status;
        fWorkspace.fPrinted.clear();
        try {
            fWorkspace.generate(status);
        } catch (CFileException* error) {
            ADD_FAILURE() << "file exception on " << error->m_strFileName;
            // MFC throws its exceptions by pointer, and the handler that ends one has to release
            // it with Delete().
            error->Delete();
        }
        return fWorkspace.fPrinted;
    }
    std::string file(const char* name) { return projtesting::readFile(fScope.path(name)); }
    // Binary mode keeps "\r\n" as the two bytes given on every platform. The stream is a
    // temporary, so the file is flushed and closed when the statement ends and can be read right
    // after.
    void write(const char* name, const std::string& bytes) { std::ofstream(fScope.path(name), std::ios::binary) << bytes; }
    void age(const char* name) { fs::last_write_time(fScope.path(name), kLongAgo); }
    // Means something only after age() on the same file, since it asks whether the old stamp is
    // still there.
    bool untouched(const char* name) { return fs::last_write_time(fScope.path(name)) == kLongAgo; }

    // Static because the captureless hook has no fixture to ask. It is null outside a test's
    // lifetime.
    static inline KelArray<KelAdapter>* sGenerators = nullptr;
    KelArray<KelAdapter> fGenerators;
    KelFilePath fSavedLaunch;
    KelArray<KelAdapter>* (*fSavedHook)() { nullptr };
    // One generator serves every generate() of a test, and its arrays can be read and edited
    // directly. Tests that feed it lines by hand empty those arrays first.
    Workspace fWorkspace;
    // Null until the first openFiles(), which uses that to tell opening from reopening.
    KelRef<KelFileView> fView;
};

} // namespace

TEST_F(MakeFiles, AFirstGenerationWritesTheWorkspaceAndTheProjectTheGoldensHold)
{
    struct Case {
        const char* what;
        long type;
        const char* folder;
    };
    for (const Case& test : { Case { "executable", 0, "exe" }, Case { "DLL", 1, "dll" } }) {
        SCOPED_TRACE(test.what);
        // Both files go before each pass, so that the DLL pass is a first generation too and does
        // not start from the files of the executable.
        fs::remove(fScope.path("Shop.dsw"));
        fs::remove(fScope.path("Shop.dsp"));
        setType(test.type);
        generate();
        EXPECT_EQ(file("Shop.dsw"), golden(std::string(test.folder) + "/Shop.dsw"));
        EXPECT_EQ(file("Shop.dsp"), golden(std::string(test.folder) + "/Shop.dsp"));
    }
}

TEST_F(MakeFiles, ASecondGenerationLeavesBothFilesAloneAndANewClassOnlyAppendsItsEntries)
{
    generate();
    const std::string workspace = file("Shop.dsw");
    const std::string before = file("Shop.dsp");
    // Aged only after the contents were read and before the second run, so the checks below judge
    // that run alone.
    age("Shop.dsw");
    age("Shop.dsp");
    generate();
    EXPECT_TRUE(untouched("Shop.dsw"));
    EXPECT_TRUE(untouched("Shop.dsp"));
    EXPECT_EQ(file("Shop.dsp"), before);

    define("Basket", "basket");
    generate();
    EXPECT_TRUE(untouched("Shop.dsw"));
    // The "%s" stands for the extension and is swapped by the lambda below: "cpp" gives
    // SOURCE="basket.cpp". The same text serves the source and the header group.
    const std::string entry = "# Begin Source File\r\n\r\nSOURCE=\"basket.%s\"\r\n# End Source File\r\n";
    auto entryOf = [&](const char* type) {
        std::string text = entry;
        text.replace(text.find("%s"), 2, type);
        return text;
    };
    // Each entry goes last in its group, and nothing else moves.
    std::string expected = before;
    // Order was defined last, so its entry closes the group before Basket comes. The insertion
    // point is the position found plus the length of this text, just behind the entry's end line.
    const std::string sourceEnd = "SOURCE=\"order.cpp\"\r\n# End Source File\r\n";
    expected.insert(expected.find(sourceEnd) + sourceEnd.size(), entryOf("cpp"));
    const std::string headerEnd = "SOURCE=\"order.hpp\"\r\n# End Source File\r\n";
    // Searched afresh in the text already grown by the first insertion, since an offset taken from
    // the earlier text could be off by the length of that entry.
    expected.insert(expected.find(headerEnd) + headerEnd.size(), entryOf("hpp"));
    EXPECT_EQ(file("Shop.dsp"), expected);
    // The workspace lists projects and not classes, so a new class must leave its text as it was.
    EXPECT_EQ(file("Shop.dsw"), workspace);
}

TEST_F(MakeFiles, AProjectWhoseGroupsBearOtherNamesGetsTheEntriesInTheProjectItself)
{
    // The group is called "Sources", and its one entry has the unquoted form with a leading ".\".
    // Both differ from what the generator writes itself, so it has to recognise order.cpp by the
    // file and not by the spelling.
    const std::string ide = "# Microsoft Developer Studio Project File - Name=\"Shop\" - Package Owner=<4>\r\n"
                            "# Begin Target\r\n"
                            "# Begin Group \"Sources\"\r\n"
                            "# Begin Source File\r\n\r\nSOURCE=.\\order.cpp\r\n# End Source File\r\n"
                            "# End Group\r\n"
                            "# End Target\r\n"
                            "# End Project\r\n";
    write("Shop.dsp", ide);
    write("Shop.dsw", "Project: \"Shop\"=.\\Shop.dsp - Package Owner=<4>\r\n");
    generate();
    // The IDE's order.cpp is found in its group; the rest follow the
    // project's own lines.
    const std::string text = file("Shop.dsp");
    // The quoted spelling is the generator's own, so finding it would mean that order.cpp had been
    // listed a second time.
    EXPECT_EQ(text.find("SOURCE=\"order.cpp\""), std::string::npos);
    // 15 is the length of "# End Project\r\n", 13 characters and the two of the line end. The
    // closing line must therefore still be the last thing in the file, with the new entries before
    // it.
    EXPECT_EQ(text.rfind("# End Project\r\n"), text.size() - 15) << text;
    const auto customer = text.find("SOURCE=\"customer.cpp\"");
    ASSERT_NE(customer, std::string::npos);
    // The first "# End Group" closes the existing group, so a greater position shows that the
    // entry was not put inside it.
    EXPECT_GT(customer, text.find("# End Group"));
    EXPECT_NE(text.find("SOURCE=\"order.hpp\""), std::string::npos);
}

TEST_F(MakeFiles, AnIdeWorkspaceWithUnquotedPathsResolvesThemBelowItsFolder)
{
    fs::create_directories(fScope.path("sub"));
    // Only A has a file on disk. B is named in the workspace below but stays without one.
    write("sub/A.dsp", "# Begin Project\r\n# End Project\r\n");
    std::istringstream in("Project: \"A\"=.\\sub\\A.dsp - Package Owner=<4>\r\n"
                          "Project: \"B\"=\"..\\B.dsp\" - Package Owner=<4>\r\n");
    // Set by hand because no generation runs here, and project paths are resolved against the
    // folder of this file.
    fWorkspace.fFileName = KelFilePath(fScope.path("Shop.dsw").c_str());
    fWorkspace.readWorkspaceFile(in);
    // Asserted and not just expected, since the lines below dereference the projects found by
    // name.
    ASSERT_EQ(fWorkspace.fProjects.length(), 2);
    KelMakeProject* a = fWorkspace.findProject(KelAtom("A"));
    ASSERT_TRUE(a);
    // The path is kept as the workspace spells it; only resolveProjectPath() turns it into a full
    // one.
    EXPECT_STREQ(static_cast<const char*>(a->fFilePath), ".\\sub\\A.dsp");
    EXPECT_TRUE(a->isLoaded());
    const KelFilePath resolved = fWorkspace.resolveProjectPath(a->fFilePath);
    EXPECT_EQ(kelDiskPath(static_cast<const char*>(resolved)), fScope.path("sub/A.dsp"));
    EXPECT_TRUE(fWorkspace.isInsideWorkspace(resolved));
    // "..\B.dsp" climbs one level above the folder of Shop.dsw, so the resolved path lies outside
    // although the line itself is well formed.
    EXPECT_FALSE(fWorkspace.isInsideWorkspace(fWorkspace.resolveProjectPath(fWorkspace.findProject(KelAtom("B"))->fFilePath)));
}

TEST_F(MakeFiles, AFailedWriteRaisesTheFileExceptionWithThePath)
{
    for (const char* name : { "Shop.dsw", "Shop.dsp" }) {
        SCOPED_TRACE(name);
        // Both names are cleared in each pass, so that only the one under test is blocked.
        // remove_all is needed because the earlier pass left a folder there.
        fs::remove_all(fScope.path("Shop.dsw"));
        fs::remove_all(fScope.path("Shop.dsp"));
        // A folder of the file's name can be neither read nor written.
        fs::create_directories(fScope.path(name));
        openFiles();
        KelString status;
        try {
            // Called on the generator directly, as the fixture's generate() would catch the
            // exception and report it as a failure.
            fWorkspace.generate(status);
            ADD_FAILURE() << "no exception";
        } catch (CFileException* error) {
            // Both sides are compared as normalised paths, so that a difference in separators or
            // "." parts does not matter, only which file is named.
            EXPECT_EQ(fs::path(kelDiskPath(error->m_strFileName.c_str())).lexically_normal(), fs::path(fScope.path(name)));
            error->Delete();
        }
    }
}

TEST_F(MakeFiles, ARewrittenWorkspaceKeepsItsLinesAndGainsNoEmptyLine)
{
    generate();
    const std::string first = file("Shop.dsw");
    // Two rounds, because a line added at the end by reading or writing would pile up and show as
    // a growing file.
    for (int round = 0; round < 2; ++round) {
        std::istringstream in(file("Shop.dsw"));
        // Lines and projects are both emptied, so what is written afterwards can only stem from
        // the text just read.
        fWorkspace.fWorkspace.removeAll();
        fWorkspace.fProjects.removeAll();
        fWorkspace.readWorkspaceFile(in);
        std::ostringstream out;
        fWorkspace.writeWorkspaceFile(out);
        write("Shop.dsw", out.str());
    }
    EXPECT_EQ(file("Shop.dsw"), first);
}

TEST_F(MakeFiles, WorkspaceLinesEndAsTheMakeProjectsDo)
{
    // The expected text is in the form lines() gives, with a line feed after each element. In the
    // last case "b\r" has no line feed behind it, so its CR is part of the line; the element stays
    // "b\r" and prints as "b\r\n".
    struct Case {
        const char* what;
        std::string in;
        std::string lines;
    } cases[] = {
        { "CR LF", "a\r\nb\r\n", "a\nb\n" },
        { "line feeds, the last line without one", "a\nb", "a\nb\n" },
        { "empty lines at the end stay as many", "a\r\n\r\n", "a\n\n" },
        { "a CR inside a line is kept", "a\rb\r\n", "a\rb\n" },
        { "a CR just before the end is kept", "a\r\nb\r", "a\nb\r\n" },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        fWorkspace.fWorkspace.removeAll();
        std::istringstream in(test.in);
        fWorkspace.readWorkspaceFile(in);
        EXPECT_EQ(lines(fWorkspace.fWorkspace), test.lines);
    }
}

TEST_F(MakeFiles, AProjectPathOutsideTheWorkspacesFolderIsNeverWritten)
{
    fs::create_directories(fScope.path("inner"));
    // Moves the project one folder down, so that ".." in the workspace below leads to the
    // fixture's own folder, outside the workspace's but still within the test's reach.
    KelSaveAsTool::fCurrentFilePath = KelFilePath(fScope.path("inner/Shop.kpj").c_str());
    // One path leads to a file that exists and must keep its bytes, the other to one that does not
    // exist and must not be created.
    write("Outside.dsp", "the developer's own bytes");
    write("inner/Shop.dsw", "Project: \"Shop\"=\"..\\Outside.dsp\" - Package Owner=<4>\r\n"
                            "Project: \"Gone\"=\"..\\Gone.dsp\" - Package Owner=<4>\r\n");
    const std::string printed = generate();
    EXPECT_EQ(file("Outside.dsp"), "the developer's own bytes");
    EXPECT_FALSE(fs::exists(fScope.path("Gone.dsp")));
    EXPECT_NE(printed.find("outside the workspace's folder"), std::string::npos) << printed;
}

TEST_F(MakeFiles, ReplacingTokensEndsEvenWhenAValueBringsItsTokenBack)
{
    KelTarnwickMakeProjGenAdp generator;
    KelMakeTokenMap map;
    // The value contains its own token, so replacing until none is left would never end. With one
    // token there are two passes: "x $$A$$ y" becomes "x <$$A$$> y" and then "x <<$$A$$>> y",
    // where it stops.
    map.SetAt(KelString("$$A$$"), KelString("<$$A$$>"));
    KelString text("x $$A$$ y");
    generator.replaceTokens(map, text);
    // One pass more than there are tokens, and no more.
    EXPECT_STREQ(static_cast<const char*>(text), "x <<$$A$$>> y");

    // Tokens a value brings in are replaced by a later pass.
    KelMakeTokenMap chained;
    // The value of OUTER brings in INNER. "$$OUTER$$ $$INNER$$" ends as "[in] in" whichever token
    // a pass takes first, as a further pass catches an INNER that came in late.
    chained.SetAt(KelString("$$OUTER$$"), KelString("[$$INNER$$]"));
    chained.SetAt(KelString("$$INNER$$"), KelString("in"));
    KelString nested("$$OUTER$$ $$INNER$$");
    generator.replaceTokens(chained, nested);
    EXPECT_STREQ(static_cast<const char*>(nested), "[in] in");
}

TEST_F(MakeFiles, RemovingAProjectDeletesItsEntryAndTheDependenciesOnIt)
{
    fWorkspace.fFileName = KelFilePath(fScope.path("Shop.dsw").c_str());
    fWorkspace.makeDefaultWorkspace();
    // A snapshot is taken at each stage, and each removal has to lead back to the one before it,
    // line for line.
    const std::string empty = lines(fWorkspace.fWorkspace);
    KelMakeProject* shop = fWorkspace.createProject(&fWorkspace, KelAtom("Shop"), KelFilePath(fScope.path("Shop.dsp").c_str()));
    fWorkspace.addProject(shop, true);
    const std::string withShop = lines(fWorkspace.fWorkspace);
    KelMakeProject* tools = fWorkspace.createProject(&fWorkspace, KelAtom("Tools"), KelFilePath(fScope.path("Tools.dsp").c_str()));
    fWorkspace.addProject(tools, true);
    // Puts a dependency block into Shop's entry. Removing Tools has to delete that block as well,
    // or the text would differ from withShop.
    fWorkspace.addDependency(KelAtom("Shop"), KelAtom("Tools"));
    fWorkspace.removeProject(tools, true);
    EXPECT_EQ(lines(fWorkspace.fWorkspace), withShop);
    EXPECT_FALSE(fWorkspace.findProject(KelAtom("Tools")));
    fWorkspace.removeProject(fWorkspace.findProject(KelAtom("Shop")), true);
    EXPECT_EQ(lines(fWorkspace.fWorkspace), empty);
    EXPECT_EQ(fWorkspace.fProjects.length(), 0);
}

TEST_F(MakeFiles, AMalformedProjectLineIsKeptAsTextAndMakesNoProject)
{
    // The first line lacks the "=", the second the package part after the path, and the third the
    // quotes and everything after the name.
    const std::vector<std::string> malformed = {
        "Project: \"Shop\" \"Shop.dsp\" - Package Owner=<4>",
        "Project: \"Shop\"=\"Shop.dsp\"",
        "Project: Shop",
    };
    for (const std::string& line : malformed) {
        SCOPED_TRACE(line);
        fWorkspace.fWorkspace.removeAll();
        fWorkspace.fProjects.removeAll();
        std::istringstream in(line + "\r\n");
        fWorkspace.readWorkspaceFile(in);
        EXPECT_EQ(fWorkspace.fProjects.length(), 0);
        // The text must survive unchanged, so that writing the workspace back does not lose a line
        // the reader could not interpret.
        EXPECT_EQ(lines(fWorkspace.fWorkspace), line + "\n");
    }
}

namespace {

// The lines of a project's entry from its project line to the next
// separator, as text.
std::string entryOf(KelMakeFileGenAdp& workspace, const char* name)
{
    const long first = workspace.findProjectInWorkspace(KelAtom(name));
    // A negative index means that the workspace has no such project. The text returned cannot be
    // taken for an entry, since those end each line with "|".
    if (first < 0)
        return "(none)";
    std::string all;
    for (long i = first + 1; i < workspace.fWorkspace.length(); ++i) {
        const std::string line(static_cast<const char*>(*static_cast<KelString*>(workspace.fWorkspace.getElementPtr(i))));
        // The separator between entries is a row of "#", so the first line that starts with one
        // ends the entry. The last entry may instead end with the array.
        if (!line.empty() && line[0] == '#')
            break;
        if (!line.empty())
            all += line + "|";
    }
    return all;
}

} // namespace

TEST_F(MakeFiles, DependenciesAreAddedOnceRemovedAndRemovedFromEveryEntry)
{
    // What a newly added project's entry looks like: two package blocks, both empty. Dependencies
    // go into the second, as onTools shows.
    const std::string none = "Package=<5>|{{{|}}}|Package=<4>|{{{|}}}|";
    const std::string onTools = "Package=<5>|{{{|}}}|Package=<4>|{{{|    Begin Project Dependency|"
                                "    Project_Dep_Name Tools|    End Project Dependency|}}}|";
    using Edit = void (*)(KelMakeFileGenAdp&);
    struct Case {
        const char* what;
        Edit edit;
        std::string shop;
        std::string base;
    };
    // Each edit is a captureless lambda, so that it converts to the function pointer Edit. The two
    // texts are what Shop's and Base's entries must look like afterwards; Tools' entry has to stay
    // empty in every case.
    const std::vector<Case> cases = {
        { "added", [](KelMakeFileGenAdp& w) { w.addDependency(KelAtom("Shop"), KelAtom("Tools")); }, onTools, none },
        { "added twice, listed once",
          [](KelMakeFileGenAdp& w) {
              w.addDependency(KelAtom("Shop"), KelAtom("Tools"));
              w.addDependency(KelAtom("Shop"), KelAtom("Tools"));
          },
          onTools, none },
        { "added, then removed",
          [](KelMakeFileGenAdp& w) {
              w.addDependency(KelAtom("Shop"), KelAtom("Tools"));
              w.removeDependency(KelAtom("Shop"), KelAtom("Tools"));
          },
          none, none },
        { "removed from every entry",
          [](KelMakeFileGenAdp& w) {
              w.addDependency(KelAtom("Shop"), KelAtom("Tools"));
              w.addDependency(KelAtom("Base"), KelAtom("Tools"));
              w.removeAllDependenciesOn(KelAtom("Tools"));
          },
          none, none },
        { "a longer name that begins with it stays",
          [](KelMakeFileGenAdp& w) {
              // Guards against a match on the start of the name: "Tools" is a prefix of
              // "ToolsExtra", whose dependency must remain.
              w.addDependency(KelAtom("Shop"), KelAtom("ToolsExtra"));
              w.removeAllDependenciesOn(KelAtom("Tools"));
          },
          "Package=<5>|{{{|}}}|Package=<4>|{{{|    Begin Project Dependency|    Project_Dep_Name ToolsExtra|"
          "    End Project Dependency|}}}|",
          none },
        { "an entry without its block gets one before the next separator",
          [](KelMakeFileGenAdp& w) {
              const long line = w.findProjectInWorkspace(KelAtom("Base"));
              // Every removal moves the following lines up by one, so the same index four times
              // deletes four neighbouring lines, the Package=<4> block among them. addDependency()
              // then has to build the block anew.
              for (int n = 0; n < 4; ++n)
                  w.fWorkspace.removeAt(line + 6);
              w.addDependency(KelAtom("Base"), KelAtom("Tools"));
          },
          none,
          "Package=<5>|{{{|}}}|Package=<4>|{{{|    Begin Project Dependency|    Project_Dep_Name Tools|"
          "    End Project Dependency|}}}|" },
        { "a project without an entry changes nothing",
          [](KelMakeFileGenAdp& w) {
              w.addDependency(KelAtom("Nowhere"), KelAtom("Tools"));
              w.removeDependency(KelAtom("Nowhere"), KelAtom("Tools"));
          },
          none, none },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // A new generator for each case, so no edit carries over into the next one.
        Workspace workspace;
        workspace.fFileName = KelFilePath(fScope.path("Shop.dsw").c_str());
        workspace.makeDefaultWorkspace();
        for (const char* name : { "Tools", "Base", "Shop" })
            workspace.addProject(workspace.createProject(&workspace, KelAtom(name),
                                                         KelFilePath(fScope.path(std::string(name) + ".dsp").c_str())),
                                 true);
        // All three entries exist by now, so an edit can name any of them as the project or as the
        // dependency.
        test.edit(workspace);
        EXPECT_EQ(entryOf(workspace, "Shop"), test.shop);
        EXPECT_EQ(entryOf(workspace, "Base"), test.base);
        EXPECT_EQ(entryOf(workspace, "Tools"), none);
    }
}

TEST_F(MakeFiles, TheCheckListsTheFilesAGenerationWouldWriteAndCannot)
{
    // The age of the strings' project file against the generated string resources, or no string
    // resources at all.
    enum Strings { kNoStrings, kStringsNewer, kStringsOlder };
    // What the project is like besides the files that cannot be written.
    struct Setup {
        // Every row gives Customer a Java view (but the one older than
        // 2.2); its source is there only with this.
        bool javaWritten { false };
        bool javaDirty { false };
        bool packageRenamed { false };
        bool dll { false };
        // Such a row has its Java view taken away again, so the applet source and the pages can be
        // due only because of the project's age.
        bool older { false };  // a project file older than 2.2
        Strings strings { kNoStrings };
        bool multiUser { false };
        bool modified { false };
        bool modulesChanged { false };
    };
    // Names in unwritable that start with "www/" lie below the web root, the others in the
    // project's folder. The names in reported are bare file names, and their order counts, as the
    // lists are compared as vectors.
    struct Case {
        const char* what;
        bool generateAll;
        std::vector<std::string> unwritable;
        std::vector<std::string> reported;
        Setup setup {};
    };
    const std::vector<std::string> pages = { "www/Shop/ShopApplet.java", "www/ShopDebug.html", "www/ShopRelease.html" };
    const std::vector<std::string> pageNames = { "ShopApplet.java", "ShopDebug.html", "ShopRelease.html" };
    // The class's source comes before the applet source and the pages, which is the order the
    // check has to report them in.
    const std::vector<std::string> java = { "www/Shop/Customer.java", pages[0], pages[1], pages[2] };
    const std::vector<std::string> javaNames = { "Customer.java", pageNames[0], pageNames[1], pageNames[2] };
    const std::vector<std::string> own = { "Shop.rc", "Shop.cpp", "Shop.hpp" };
    const std::vector<std::string> strings = { "strings.rc", "strings.cpp" };
    const std::vector<Case> cases = {
        { "nothing written yet, the workspace included", false, {}, {} },
        { "an unwritable workspace", false, { "Shop.dsw" }, { "Shop.dsw" } },
        { "an unwritable project file", false, { "Shop.dsp" }, { "Shop.dsp" } },
        { "the precompiled header without Generate All", false, { "stdkel.hpp" }, {} },
        { "the precompiled header with Generate All", true, { "stdkel.hpp" }, { "stdkel.hpp" } },
        { "a clean class source without Generate All", false, { "customer.cpp" }, {} },
        { "a class source with Generate All", true, { "customer.cpp" }, { "customer.cpp" } },
        { "the project's own files", false, own, own },
        { "a clean Java source is not due, nor are the applet and the page", false, java, {},
          { .javaWritten = true } },
        { "a Java-dirty class's source, then the applet source and the test page", false, java, javaNames,
          { .javaWritten = true, .javaDirty = true } },
        { "Java sources with Generate All", true, java, javaNames, { .javaWritten = true } },
        { "Java sources of a renamed package", false, java, javaNames, { .javaWritten = true, .packageRenamed = true } },
        { "a Java source not written yet makes the applet and the page due", false,
          pages, pageNames },
        { "a DLL project has no applet nor test page", false, java, { "Customer.java" },
          { .javaWritten = true, .javaDirty = true, .dll = true } },
        { "a project older than 2.2 gets the applet and the page", false,
          pages, pageNames, { .older = true } },
        { "string resources older than their strings", false, strings, strings, { .strings = kStringsNewer } },
        { "string resources newer than their strings", false, strings, {}, { .strings = kStringsOlder } },
        { "string resources with Generate All", true, strings, strings, { .strings = kStringsOlder } },
        { "the project file of a single-user project", false, { "Shop.kpj" }, { "Shop.kpj" } },
        { "the project file of a multi-user project", false, { "Shop.kpj" }, {}, { .multiUser = true } },
        { "an unmodified multi-user project's own files", false, own, {}, { .multiUser = true } },
        { "a modified multi-user project's script and source", false, own, { "Shop.rc", "Shop.cpp" },
          { .multiUser = true, .modified = true } },
        { "a multi-user project whose modules changed, its header", false, own, { "Shop.hpp" },
          { .multiUser = true, .modulesChanged = true } },
        { "a multi-user project with Generate All", true, own, own, { .multiUser = true } },
    };
    // The web root beside the launch folder, in the test's folder; the core
    // reads it once a process, so it may be another test's folder (under
    // the temporary one too), which is left as it was found.
    KEL::setLaunchPath(KelFilePath((fScope.path("bin") + "/").c_str()));
    const fs::path webRoot = fs::path(kelDiskPath(static_cast<const char*>(kelWWWRootDir()))).lexically_normal();
    // The test creates and deletes folders below this root, so it stops unless the path begins
    // with the temporary folder. rfind with position 0 tests for a prefix only.
    ASSERT_EQ(webRoot.string().rfind(fs::temp_directory_path().string(), 0), 0u) << webRoot;
    // Noted before anything is created, since the clean-up at the end removes the whole root only
    // if this test made it, and otherwise just its Shop folder.
    const bool ownRoot = !fs::exists(webRoot);
    // Dropping the first four characters, "www/", turns "www/Shop/Customer.java" into
    // Shop/Customer.java below the web root.
    auto at = [&](const std::string& name) {
        return name.rfind("www/", 0) == 0 ? (webRoot / name.substr(4)).string() : fScope.path(name);
    };
    auto* customer = dynamic_cast<KelClassEl*>(KelProjectData::getClassEl(KelAtom("Customer")));
    ASSERT_NE(customer, nullptr);
    // Fetched once for all rows. This relies on setType() changing the existing table and not
    // putting a new one in its place.
    KelTable* info = project().getProjectInfoTable();
    // Both module pointers refer to this table when nothing has changed, while a null current one
    // stands for a change. It is local, so the pointers are cleared after each row.
    KelTable modules;
    modules.set(KelAtom("SHOPLIB"), KelData(0));
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const Setup& setup = test.setup;
        fs::remove_all(fScope.path("Shop.dsw"));
        setType(setup.dll ? 1 : 0);
        // Runs before the row's conditions are set, with Generate All off, so that the files exist
        // and are up to date. What the check then reports comes from the setup below.
        generate();
        // A folder of the file's name cannot be opened for writing, even by
        // the super-user.
        for (const std::string& name : test.unwritable) {
            // An ordinary file may be there from the generation, and a folder cannot be created
            // over it, so it is removed first.
            fs::remove_all(at(name));
            fs::create_directories(at(name));
        }
        // Starts each row with no connections and then adds a single one, whose constructor is the
        // Java view that makes Customer have a Java source.
        customer->fConnections.removeAll();
        auto* descriptor = new KelTable;
        descriptor->set(KelAtom("Constructor"), KelData(KelAtom("KelJavaEmbeddedView")));
        customer->fConnections.add(new KelConnectionEl(*descriptor, true, false));
        // In rows with javaWritten, the folder made above under the source's name stays and counts
        // as the existing source. Otherwise it is cleared away, so that the source is missing.
        if (!setup.javaWritten && !setup.older)
            fs::remove_all(at("www/Shop/Customer.java"));
        if (setup.older)
            customer->fConnections.removeAll();
        customer->fJavaDirty = setup.javaDirty;
        project().javaPackageNameModified(setup.packageRenamed);
        project().fOlderThan2Dot2 = setup.older;
        // An earlier row may have left the entry and the file behind, and rows without strings
        // must see neither.
        info->delIfExists(KelAtom("Strings CPP File"));
        fs::remove(fScope.path("strings.kpj"));
        if (setup.strings != kNoStrings) {
            info->set(KelAtom("Strings CPP File"), KelData(KelString("strings.cpp")));
            write("strings.kpj", "");
            // The folders that stand for strings.rc and strings.cpp were made a moment ago. An
            // hour forward or back therefore puts strings.kpj clearly on one side of them,
            // whatever the clock's resolution.
            const auto shift = std::chrono::hours(setup.strings == kStringsNewer ? 1 : -1);
            fs::last_write_time(fScope.path("strings.kpj"), fs::file_time_type::clock::now() + shift);
        }
        project().fMultiUser = setup.multiUser;
        KelProject::setProjectModified(setup.modified);
        KelGenerateTool::fPreGenModules = &modules;
        // A null table differs from the one noted before generation, which is how a row says that
        // the modules changed.
        KelGenerateTool::fCurrentModules = setup.modulesChanged ? nullptr : &modules;
        KelGenerateTool::fGenerateAll = test.generateAll;

        KelPrimitiveArray<KelString> readOnly;
        fWorkspace.checkFileAccessiblities(readOnly);
        std::vector<std::string> names;
        // Paths are cut to their file names, because the web root may differ from one run to
        // another.
        for (long i = 0; i < readOnly.length(); ++i)
            names.push_back(fs::path(kelDiskPath(static_cast<const char*>(*static_cast<KelString*>(readOnly.getElementPtr(i))))).filename().string());
        EXPECT_EQ(names, test.reported);
        // The check works out the workspace for itself but must drop those lines, or they would
        // mix into a later generation.
        EXPECT_EQ(fWorkspace.fWorkspace.length(), 0) << "the check kept its workspace";
        // These settings are shared beyond the row, and the next one begins with a generation that
        // needs them off.
        KelGenerateTool::fGenerateAll = false;
        KelGenerateTool::fPreGenModules = nullptr;
        KelGenerateTool::fCurrentModules = nullptr;
        project().fMultiUser = false;
        project().fOlderThan2Dot2 = false;
        project().javaPackageNameModified(false);
        KelProject::setProjectModified(false);
        // A folder left under Shop.dsp, for instance, would make the next row's generation fail.
        for (const std::string& name : test.unwritable)
            fs::remove_all(at(name));
    }
    fs::remove_all(ownRoot ? webRoot : webRoot / "Shop");
    customer->fConnections.removeAll();
    info->delIfExists(KelAtom("Strings CPP File"));
}

TEST_F(MakeFiles, TheMakeFileNamesTheProjectsSourcesAndIsRewrittenOnlyWhenItChanges)
{
    struct Case {
        const char* what;
        long type;
        const char* folder;
    };
    for (const Case& test : { Case { "executable", 0, "exe" }, Case { "DLL", 1, "dll" } }) {
        SCOPED_TRACE(test.what);
        // The workspace and project are removed along with the make file, so each type starts from
        // nothing.
        fs::remove(fScope.path("Shop.dsw"));
        fs::remove(fScope.path("Shop.dsp"));
        fs::remove(fScope.path("CMakeLists.txt"));
        setType(test.type);
        generate();
        EXPECT_EQ(file("CMakeLists.txt"), golden(std::string(test.folder) + "/CMakeLists.txt"));
        // The file is aged between two runs with the same classes, so the second must leave it
        // alone.
        age("CMakeLists.txt");
        generate();
        EXPECT_TRUE(untouched("CMakeLists.txt"));
    }
    define("Basket", "basket");
    generate();
    // The stamp set in the loop's last pass is still on the file, so its loss shows that the new
    // class caused a rewrite.
    EXPECT_FALSE(untouched("CMakeLists.txt"));
    EXPECT_NE(file("CMakeLists.txt").find("  basket.cpp\n"), std::string::npos);
}

TEST(MakeGeneratorClasses, RegisterUnderTheBuilderWithTheirPublishedFieldsAndHeader)
{
    struct Case {
        const char* name;
        const char* parent;
        std::vector<const char*> fields;
    } cases[] = {
        { "KelMakeFileGenAdp", "KelCodeGenAdp", { "fGenerators", "fWorkspace", "fFileName", "fProjects" } },
        { "KelMakeProjGenAdp", "KelAdapter", {} },
        { "KelTarnwickMakeProjGenAdp", "KelMakeProjGenAdp", {} },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom(test.name), true);
        ASSERT_NE(meta, nullptr);
        ASSERT_NE(meta->getSuperClassMO(), nullptr);
        EXPECT_EQ(meta->getSuperClassMO()->className(), KelAtom(test.parent));
        EXPECT_STREQ(meta->moduleName(), "KEL_BUILDER");
        // A class's own fields are numbered after the inherited ones. If the parent has n,
        // fGenerators is at n and fProjects at n + 3, so the order of the names above counts as
        // well as their number.
        const long base = meta->getSuperClassMO()->getFieldCount();
        EXPECT_EQ(meta->getFieldCount(), base + static_cast<long>(test.fields.size()));
        for (size_t i = 0; i < test.fields.size(); ++i)
            EXPECT_EQ(meta->getFieldIndex(KelAtom(test.fields[i])), base + static_cast<long>(i)) << test.fields[i];
        auto* compiled = dynamic_cast<KelRTMetaObject*>(meta);
        ASSERT_NE(compiled, nullptr);
        KelTable* table = compiled->getClassTable();
        ASSERT_NE(table, nullptr);
        EXPECT_STREQ(static_cast<const char*>(KelString(table->get(KelAtom("Header File")))), "include\\MakeFileGenAdp");
        KelRef<KelProbeObject> made = KelProbeObject::createFromName(KelAtom(test.name), nullptr);
        ASSERT_TRUE(made);
        // An object created by name has to report the very meta object the name led to, not a
        // second one for the same class.
        EXPECT_EQ(made->kelGetMetaObject(), meta);
    }

    // The published fields are the generator's own.
    KelMakeFileGenAdp workspace;
    workspace.fFileName = KelFilePath("Shop.dsw");
    KelMetaObject* meta = workspace.kelGetMetaObject();
    // Compares addresses, so the index must lead to the member inside this object and not to a
    // copy. The cast brings both sides to the same base pointer type.
    EXPECT_EQ(kelGetMemberFromIndex(&workspace, meta, meta->getFieldIndex(KelAtom("fFileName"))),
              static_cast<KelProbeObject*>(&workspace.fFileName));
    EXPECT_EQ(kelGetMemberFromIndex(&workspace, meta, meta->getFieldIndex(KelAtom("fProjects"))),
              static_cast<KelProbeObject*>(&workspace.fProjects));
}
