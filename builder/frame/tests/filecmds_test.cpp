// The builder's File commands, headless: the command-line file, files that
// cannot be opened and leave the open project as it was, the Java check,
// read-only files, the name a new project proposes, and a history entry
// whose save prompt is cancelled.
#include "tests/fixtures/projfixtures.hpp"

#include "classes/classel.hpp"
#include "codegen/gentool.hpp"
#include "connections/mapping.hpp"
#include "frame/bldframe.hpp"
#include "project/projdata.hpp"
#include "project/tablefile.hpp"
#include "window/projview.hpp"
#include "window/typeview.hpp"

#include <fileinfo.hpp>
#include <framewk.hpp>
#include <tool.hpp>

#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <linux/fs.h>
#include <string>
#include <sys/ioctl.h>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

using namespace projtesting;

namespace {

// Builds a root table with a nested version table; versioned(2, 10) gives Major 2 and Minor 10.
// The caller owns the root and deletes it once it has been written or extended and written.
KelTable* versioned(short major, short minor)
{
    auto* root = new KelTable(4);
    auto* version = new KelTable(4);
    version->set(KelAtom("Major"), KelData(major));
    version->set(KelAtom("Minor"), KelData(minor));
    root->set(KelAtom("Version"), KelData(version));
    return root;
}

// Fixture for the File commands. Message boxes, the unsaved-changes flag and the program arguments
// are static state that outlives a test, so they are put back here and not left to the tests.
class FileCommands : public ::testing::Test {
protected:
    // Starts from no recorded boxes and no unsaved changes, whatever ran before; a set flag could
    // bring up a save prompt that a test does not expect.
    FileCommands()
    {
        twResetMessageBoxes();
        KelFramework::fFileNeedsSaving = false;
    }
    ~FileCommands() override
    {
        // The argv arrays are locals of the test bodies and are gone by now, so the framework is
        // given an empty argument list in their place.
        KelFramework::setArguments(0, nullptr);
        twResetMessageBoxes();
        KelFramework::fFileNeedsSaving = false;
        KelProjectData::enableJava(false);
    }

    KelBuilderFramework& frame() { return fScope.fFrame; }

    // A project file in the test's directory, with the company's name.
    std::string projectFile(const char* name, const char* company, short major = 2, short minor = 10)
    {
        // The default version, 2.10, is one the builder opens; a test that wants a refusal passes
        // another, such as 2.11.
        KelTable* root = versioned(major, minor);
        auto* info = new KelTable(4);
        info->set(KelAtom("Company Name"), KelData(KelString(company)));
        root->set(KelAtom("Project"), KelData(info));
        const std::string path = fScope.path(name);
        kelWriteTableFile(*root, KelFilePath(path.c_str()));
        delete root;
        return path;
    }

    // Goes through the frame's own open with the path as entry 0. The outcome is not returned:
    // tests read it from the project's state and the recorded message boxes.
    void open(const std::string& path)
    {
        KelFileInfo info;
        info.setFilePath(KelFilePath(path.c_str()), 0);
        frame().openFile(info, true);
    }

    // Supplies the frame and the directory the test files are written to. As a member it is still
    // alive while the destructor's body above runs.
    FrameScope fScope;
};

} // namespace

TEST_F(FileCommands, AMissingCommandLineFileIsReportedAndTheBuilderStartsEmpty)
{
    const std::string missing = fScope.path("gone.kpj");
    char program[] = "builder";
    // The framework takes char*, so the path is kept in a modifiable string that must live as long
    // as argv is in use.
    std::string argument = missing;
    char* argv[] = { program, argument.data(), nullptr };
    KelFramework::setArguments(2, argv);
    frame().startup();
    // An assertion that stops the test, since the next lines index the first box.
    ASSERT_EQ(twLastMessageBoxes().size(), 1u);
    EXPECT_EQ(twLastMessageBoxes()[0].caption, "File Error");
    EXPECT_EQ(twLastMessageBoxes()[0].text, "File " + missing + " does not exist.");
    EXPECT_FALSE(KelProject::fProjectOpen);

    // An existing one opens.
    argument = projectFile("Shop.kpj", "Tarnwick");
    // The assignment above may have moved the string's buffer, so the old pointer in argv can no
    // longer be used.
    argv[1] = argument.data();
    twResetMessageBoxes();
    frame().startup();
    EXPECT_TRUE(twLastMessageBoxes().empty());
    EXPECT_TRUE(KelProject::fProjectOpen);
    EXPECT_EQ(frame().fProject.companyName(), KelString("Tarnwick"));
    EXPECT_EQ(std::string(static_cast<const char*>(KelSaveAsTool::fCurrentFilePath)), argument);
}

TEST_F(FileCommands, AFileThatCannotBeOpenedLeavesTheOpenProjectAsItWas)
{
    const std::string good = projectFile("Shop.kpj", "Tarnwick");
    open(good);
    ASSERT_TRUE(KelProject::fProjectOpen);
    // The address is kept, not the contents: after a failed open the project must still hold this
    // very table, not a reloaded copy that looks the same.
    KelTable* opened = frame().fProject.getProjectTable();

    const std::string garbage = fScope.path("notes.kpj");
    std::ofstream(garbage) << "this is no table\n";
    // One minor version above the 2.10 of the open project, with everything else as in a file that
    // opens.
    const std::string newer = projectFile("Newer.kpj", "Other", 2, 11);
    // The version is acceptable here, so the Java view is what the builder has to object to.
    KelTable* java = versioned(2, 10);
    auto* view = new KelTable(4);
    view->set(KelAtom("Constructor"), KelData(KelAtom("KelJavaEmbeddedView")));
    java->set(KelAtom("Views"), KelData(view));
    const std::string javaPath = fScope.path("Java.kpj");
    kelWriteTableFile(*java, KelFilePath(javaPath.c_str()));
    delete java;

    struct Case {
        const char* what;
        std::string path;
        const char* caption; // empty: the reader's own box
        const char* text;    // null: any
    };
    // A null caption or text is not compared; for such a case the checks are that exactly one box
    // came up and that it says something.
    const Case cases[] = {
        { "no table", garbage, nullptr, nullptr },
        { "a newer builder's file", newer, "Project Error", nullptr },
        { "Java views without Java", javaPath, "Tarnwick Gallery",
          "Since Java is not supported by this version of the product,\nthe project you selected cannot be opened." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        twResetMessageBoxes();
        // Shop.kpj is still open at this point in every round, because the round before had to
        // leave it untouched.
        open(c.path);
        ASSERT_EQ(twLastMessageBoxes().size(), 1u);
        EXPECT_FALSE(twLastMessageBoxes()[0].text.empty());
        if (c.caption) {
            EXPECT_EQ(twLastMessageBoxes()[0].caption, c.caption);
        }
        if (c.text) {
            EXPECT_EQ(twLastMessageBoxes()[0].text, c.text);
        }
        EXPECT_EQ(frame().fProject.getProjectTable(), opened);
        EXPECT_EQ(frame().fProject.companyName(), KelString("Tarnwick"));
        // The current path must stay with the open project too, or a later save would go to the
        // file that was refused.
        EXPECT_EQ(std::string(static_cast<const char*>(KelSaveAsTool::fCurrentFilePath)), good);
    }

    // A project that says it may hold Java views opens without Java.
    KelTable* marked = versioned(2, 10);
    auto* info = new KelTable(4);
    // Unlike the refused file above, this one has a Project table with this entry set to true. The
    // same view constructor is then accepted although Java stays off.
    info->set(KelAtom("twb"), KelData(true));
    marked->set(KelAtom("Project"), KelData(info));
    auto* embedded = new KelTable(4);
    embedded->set(KelAtom("Constructor"), KelData(KelAtom("KelJavaEmbeddedView")));
    marked->set(KelAtom("Views"), KelData(embedded));
    const std::string markedPath = fScope.path("Marked.kpj");
    kelWriteTableFile(*marked, KelFilePath(markedPath.c_str()));
    delete marked;
    twResetMessageBoxes();
    // Closes Shop.kpj first, so that the open flag checked below can come only from the marked
    // file.
    frame().closeFile();
    open(markedPath);
    EXPECT_TRUE(twLastMessageBoxes().empty());
    EXPECT_TRUE(KelProject::fProjectOpen);
    frame().closeFile();
    EXPECT_FALSE(KelProject::fProjectOpen);
}

TEST_F(FileCommands, AReadOnlyFileOpensReadOnly)
{
    const std::string path = projectFile("Shop.kpj", "Tarnwick");
    // Permission bits do not stop root from writing, so mode 0444 alone would not make the file
    // read-only. For root the test uses the file system's immutable flag as well.
    const bool asRoot = geteuid() == 0;
    if (asRoot && !setImmutable(path, true))
        GTEST_SKIP() << "root may write any file, and this file system cannot make one immutable";
    ::chmod(path.c_str(), 0444);
    open(path);
    EXPECT_TRUE(frame().fProject.isReadOnly());
    frame().closeFile();
    if (asRoot) {
        // The flag has to go before the mode is changed, since an immutable file refuses chmod,
        // and it would also keep the file from being deleted.
        ASSERT_TRUE(setImmutable(path, false));
    }
    ::chmod(path.c_str(), 0644);
    // Opening the same path again shows that the read-only state is worked out anew and not
    // carried over from the first open.
    open(path);
    EXPECT_FALSE(frame().fProject.isReadOnly());
}

TEST_F(FileCommands, ANewProjectProposesANumberedNameAndASaveKeepsTheOpenedOne)
{
    // This path is static, so the test sets it itself and does not rely on what an earlier test
    // left there.
    KelSaveAsTool::fCurrentFilePath = KelFilePath("");
    KelFileInfo info;
    ASSERT_TRUE(frame().initSaveFile(info, true));
    const std::string proposed = static_cast<const char*>(info.getFilePath(0));
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix.
    ASSERT_EQ(proposed.rfind("Project", 0), 0u) << proposed;
    // Skips the 7 letters of the prefix: "Project42" gives 42.
    const int number = std::atoi(proposed.c_str() + 7);
    EXPECT_TRUE(number >= 0 && number < 1000) << proposed;
    // Rebuilding the name from the number catches what atoi lets pass. "Project007" would give 7
    // and "Project7", which is not equal, and trailing text would show up in the same way.
    EXPECT_EQ(proposed, "Project" + std::to_string(number));
    EXPECT_EQ(info.getNumFilters(), 1);

    const std::string path = projectFile("Shop.kpj", "Tarnwick");
    open(path);
    KelFileInfo again;
    // The same call as before, but with a file open it must offer that file's full path and no
    // numbered name.
    frame().initSaveFile(again, true);
    EXPECT_EQ(std::string(static_cast<const char*>(again.getFilePath(0))), path);
}

TEST_F(FileCommands, CancellingTheSavePromptOfAHistoryEntryKeepsTheProject)
{
    const std::string first = projectFile("Shop.kpj", "Tarnwick");
    const std::string second = projectFile("Other.kpj", "Other");
    open(first);
    // Marks the project as changed, so that choosing another file has to ask about saving; the
    // scripted answer on the next line takes the user's place.
    KelFramework::fFileNeedsSaving = true;
    twScriptMessageBoxAnswers({ IDCANCEL });
    KelString entry(second.c_str());
    frame().historyListSelected(entry);
    // Cancel has to stop the whole switch: both the project's contents and the current path still
    // belong to the first file.
    EXPECT_EQ(frame().fProject.companyName(), KelString("Tarnwick"));
    EXPECT_EQ(std::string(static_cast<const char*>(KelSaveAsTool::fCurrentFilePath)), first);

    // Without changes the entry opens.
    KelFramework::fFileNeedsSaving = false;
    twResetMessageBoxes();
    frame().historyListSelected(entry);
    EXPECT_EQ(frame().fProject.companyName(), KelString("Other"));
}

namespace {

// Runs the File commands from inside an open, as a window message handled
// while the open hands the loop its time would.
class MeddlingAdapter : public KelProjectInfoAdp {
public:
    explicit MeddlingAdapter(KelBuilderFramework& frame, std::string path) : fFrame(frame), fPath(std::move(path)) { }
    // Called in the middle of the frame's open. It tries a save, a close and an exit in turn and
    // keeps the answers for the test to check after the open has returned.
    void openProject(KelTable&) override
    {
        KelFileInfo info;
        info.setFilePath(KelFilePath(fPath.c_str()), 0);
        fSaved = fFrame.saveFile(info, false, false);
        fFrame.closeFile();
        fExitAllowed = fFrame.canExitApplication();
    }

    KelBuilderFramework& fFrame;
    std::string fPath;
    // Both results start as true while the test expects false, so an adapter that was never called
    // makes the test fail.
    bool fSaved { true };
    bool fExitAllowed { true };
};

} // namespace

TEST_F(FileCommands, CommandsDuringAnOpenWaitForItsEnd)
{
    const std::string path = projectFile("Shop.kpj", "Tarnwick");
    // The inner save gets a path of its own, so that a file of that name can only come from a save
    // that was let through.
    KelRef<MeddlingAdapter> adapter(new MeddlingAdapter(frame(), fScope.path("Meddled.kpj")));
    frame().fProject.addProjInfoAdp(adapter);
    open(path);
    EXPECT_FALSE(adapter->fSaved);
    EXPECT_FALSE(adapter->fExitAllowed);
    // Being asked about an exit during the open must not leave one pending either.
    EXPECT_FALSE(frame().fExiting);
    EXPECT_FALSE(std::ifstream(fScope.path("Meddled.kpj")).good()) << "nothing was written halfway";
    // The adapter also called closeFile. The project being open after the open has returned shows
    // that the close was neither carried out at once nor made up for later.
    EXPECT_TRUE(KelProject::fProjectOpen);
    EXPECT_EQ(frame().fProject.companyName(), KelString("Tarnwick"));
    EXPECT_NE(frame().fProject.getProjectTable(), nullptr);
    // The adapter refers to this test's frame and was added by hand, so it is taken out by hand.
    frame().fProject.fProjInfoList.removeAll();
}

TEST_F(FileCommands, TheSaveDialogKeepsTheConnectionModeAndTheOpenDialogResetsIt)
{
    KelRef<KelTypesView> types(new KelTypesView);
    types->elementName(KelAtom("TypesView"));
    frame().fProject.fProjectViewList.add(types);
    // Any value but 0 would do to tell a mode that was kept from one that was reset.
    types->fConnectionMode = 2;

    // The dialog that saves a project not yet saved under a name.
    KelFileInfo save;
    // The second argument makes the difference: with false the mode stays at 2, while with true,
    // further down, it goes back to 0 as it does for the open dialog.
    frame().initSaveFile(save, false);
    EXPECT_EQ(static_cast<int>(types->fConnectionMode), 2);

    KelFileInfo opening;
    frame().initOpenFile(opening);
    EXPECT_EQ(static_cast<int>(types->fConnectionMode), 0);

    // The open dialog has just set the mode to 0, so it is raised again; otherwise the last check
    // would pass without any reset.
    types->fConnectionMode = 2;
    KelFileInfo saveAs;
    frame().initSaveFile(saveAs, true);
    EXPECT_EQ(static_cast<int>(types->fConnectionMode), 0);
    frame().fProject.fProjectViewList.removeAll();
}

namespace {

// Runs the commands from inside a save, and a generation from inside an
// open and a save.
class SaveMeddlingAdapter : public KelProjectInfoAdp {
public:
    // Keeps references to the frame and the generate tool, so both must outlive the adapter.
    SaveMeddlingAdapter(KelBuilderFramework& frame, KelGenerateTool& generate, std::string path)
        : fFrame(frame), fGenerate(generate), fPath(std::move(path))
    {
    }
    // Tries a generation while the project is still being opened. There is no result to keep: the
    // test looks for message boxes instead.
    void openProject(KelTable&) override { fGenerate.activateAction(); }
    // Answers yes so that the adapter takes part in the save; the test's checks depend on
    // saveProject below being run.
    bool canDoSaveProject() override { return true; }
    void saveProject(KelFilePath) override
    {
        // Once: a save let through would come back here.
        if (fMeddled)
            return;
        // Set before the inner saveFile, not after it, because a second entry would come while
        // that call is still running.
        fMeddled = true;
        KelFileInfo info;
        info.setFilePath(KelFilePath(fPath.c_str()), 0);
        fSaved = fFrame.saveFile(info, false, false);
        fFrame.closeFile();
        fExitAllowed = fFrame.canExitApplication();
        fGenerate.activateAction();
    }
    using KelProjectInfoAdp::saveProject;

    KelBuilderFramework& fFrame;
    KelGenerateTool& fGenerate;
    std::string fPath;
    bool fMeddled { false };
    bool fSaved { true };
    bool fExitAllowed { true };
};

} // namespace

TEST_F(FileCommands, CommandsAndGenerationDuringASaveWaitForItsEnd)
{
    const std::string path = projectFile("Shop.kpj", "Tarnwick");
    // Declared before the adapter that refers to it, so it is destroyed after the test's own
    // reference to the adapter.
    KelGenerateTool generate;
    KelRef<SaveMeddlingAdapter> adapter(new SaveMeddlingAdapter(frame(), generate, fScope.path("Meddled.kpj")));
    frame().fProject.addProjInfoAdp(adapter);
    open(path);
    ASSERT_TRUE(KelProject::fProjectOpen);
    // A run that started would have found no framework class and said so.
    EXPECT_TRUE(twLastMessageBoxes().empty()) << "no generation ran inside the open";

    KelFileInfo info;
    info.setFilePath(KelFilePath(path.c_str()), 0);
    // The outer save succeeds while the one tried inside it reports false: the refusal must not
    // spoil the save that is under way.
    EXPECT_TRUE(frame().saveFile(info, false, false));
    EXPECT_FALSE(adapter->fSaved);
    EXPECT_FALSE(adapter->fExitAllowed);
    EXPECT_FALSE(frame().fExiting);
    EXPECT_TRUE(twLastMessageBoxes().empty()) << "no generation ran inside the save";
    EXPECT_FALSE(std::ifstream(fScope.path("Meddled.kpj")).good());
    EXPECT_TRUE(KelProject::fProjectOpen);
    // The name was in the file before the save as well, so this shows that rewriting the file did
    // not lose it.
    EXPECT_NE(readFile(path).find("Tarnwick"), std::string::npos);
    // The busy state must end with the save, or the commands refused during it would stay refused.
    EXPECT_FALSE(frame().fProject.isBusy());
    frame().fProject.fProjInfoList.removeAll();
}

TEST_F(FileCommands, AGalleryTemplateOpensSingleUserAndCannotBeGenerated)
{
    KelGenerateTool generate;
    // Set up before a project is opened; from then on fEnabled is expected to follow each open and
    // close in the loop.
    generate.initGenTool();
    struct Case {
        const char* what;
        bool typed;
        int type;
        bool isTemplate;
    };
    // Type 2 makes the project a template, while a missing Type and a Type of 0 both leave it an
    // ordinary project.
    const Case cases[] = {
        { "a class template", true, 2, true },
        { "a project of the user's", false, 0, false },
        { "a type of 0", true, 0, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KelTable* root = versioned(2, 10);
        auto* info = new KelTable(4);
        // Written as true in every case, so the ordinary projects come out as multi-user and the
        // template shows that its single-user rule wins over the file's own entry.
        info->set(KelAtom("Project Access"), KelData(true));
        if (c.typed)
            info->set(KelAtom("Type"), KelData(c.type));
        root->set(KelAtom("Project"), KelData(info));
        // Each round overwrites the same file, which works because the project is closed at the
        // end of the round.
        const std::string path = fScope.path("Template.kpj");
        kelWriteTableFile(*root, KelFilePath(path.c_str()));
        delete root;

        open(path);
        ASSERT_TRUE(KelProject::fProjectOpen);
        EXPECT_EQ(static_cast<bool>(frame().fTemplateIsLoaded), c.isTemplate);
        EXPECT_EQ(frame().fProject.isMultiUser(), !c.isTemplate);
        EXPECT_EQ(static_cast<bool>(generate.fEnabled), !c.isTemplate);
        // Points the dependency tool at the project, so that the check after the close can tell
        // that the reference was dropped.
        frame().fDependencyTool->fProjectEl = &frame().fProject;
        frame().closeFile();
        // With no project open there is nothing to generate, so the tool is off after an ordinary
        // project too.
        EXPECT_FALSE(static_cast<bool>(generate.fEnabled));
        EXPECT_EQ(static_cast<KelProjectElement*>(frame().fDependencyTool->fProjectEl), nullptr);
    }
}

namespace {

// Writes its calls, with its own name, to one log shared by the tabs, so that a test can check the
// order across tabs and not just within one.
class RecordingTab : public KelProjectView {
public:
    explicit RecordingTab(const char* name) { elementName(KelAtom(name)); }
    void openProject() override { log().push_back(std::string("open ") + elementName().str()); }
    void closeProject() override { log().push_back(std::string("close ") + elementName().str()); }
    void projectViewSelected() override { log().push_back(std::string("selected ") + elementName().str()); }
};

} // namespace

TEST_F(FileCommands, TheTabsOpenWithTheProjectAndTheFirstIsSelected)
{
    KelRef<RecordingTab> classes(new RecordingTab("TypesTab"));
    KelRef<RecordingTab> files(new RecordingTab("FilesTab"));
    frame().fProject.fProjectViewList.add(classes);
    frame().fProject.fProjectViewList.add(files);
    // Cleared after the tabs have been added, so that the log holds what the open causes and
    // nothing from before.
    log().clear();
    open(projectFile("Shop.kpj", "Tarnwick"));
    // Both tabs open in list order before the first is selected, and the second gets no selection
    // call. Comparing the whole list also rules out a stray close.
    EXPECT_EQ(log(), (std::vector<std::string> { "open TypesTab", "open FilesTab", "selected TypesTab" }));
    EXPECT_EQ(static_cast<KelProjectElement*>(frame().fProject.fCurrentProjectView), static_cast<RecordingTab*>(classes));
    frame().closeFile();
    // The current view is a second way to reach a tab of this test, so it is cleared along with
    // the list.
    frame().fProject.fCurrentProjectView = nullptr;
    frame().fProject.fProjectViewList.removeAll();
}

namespace {

// Counts its instances, so that a test sees what an exit let go.
template <class Base>
class Counted : public Base {
public:
    // Passes its arguments on to the base, so one template can wrap classes with quite different
    // constructors.
    template <class... Args>
    explicit Counted(Args&&... args) : Base(std::forward<Args>(args)...)
    {
        ++sLiving;
    }
    ~Counted() override { --sLiving; }
    // Each instantiation has a counter of its own: classes and stored elements are counted apart
    // even though the code is shared.
    static inline int sLiving = 0;
};

} // namespace

TEST_F(FileCommands, StartOpenAndExitLeaveNothingBehind)
{
    const std::string path = projectFile("Shop.kpj", "Tarnwick");
    char program[] = "builder";
    std::string argument = path;
    char* argv[] = { program, argument.data(), nullptr };
    KelFramework::setArguments(2, argv);
    frame().startup();
    ASSERT_TRUE(KelProject::fProjectOpen);

    // What the builder's lists and references hold while it runs.
    using Class = Counted<KelClassEl>;
    using Element = Counted<Stored>;
    // The test keeps no reference to the objects created here and below. Their counts can
    // therefore reach 0 only if the builder's own lists and references let go of them.
    KelClassEl::fClassElList.add(new Class(KelAtom("Listed"), false));
    KelClassEl::fCurrentParent = new Class(KelAtom("Parent"), false);
    KelMapperEl::fMapElementList.addData(KelData(static_cast<const KelProbeObject*>(new Element)));
    KelMapperEl::fCandidateList.addData(KelData(static_cast<const KelProbeObject*>(new Element)));
    frame().fProject.fProjectViewList.add(new Counted<KelTypesView>);
    frame().fProject.addProjInfoAdp(new Counted<ListAdapter>("Type Adapter", "Types List"));
    // One class sits in the list and one is the current parent, which makes 2; the map and
    // candidate lists hold one element each. Checking this first shows that the zeros below come
    // from a release and not from objects never made.
    ASSERT_EQ(Class::sLiving, 2);
    ASSERT_EQ(Element::sLiving, 2);

    ASSERT_TRUE(frame().canExitApplication());
    // The test does not close the project itself, so the exit path has to do all the releasing.
    frame().exitApplication();
    EXPECT_EQ(Class::sLiving, 0);
    EXPECT_EQ(Element::sLiving, 0);
    EXPECT_EQ(Counted<KelTypesView>::sLiving, 0);
    EXPECT_EQ(Counted<ListAdapter>::sLiving, 0);
    EXPECT_EQ(frame().fProject.fListeners.length(), 0);
    EXPECT_FALSE(frame().fDependencyTool);
    // This reference is static and would otherwise outlive the frame.
    EXPECT_FALSE(KelProjElSelectMgr::fChangePropertySheet);
}

namespace {

// Counts the calls in place of showing an inspector, so the test needs no window.
class Inspected : public KelProjectElement {
public:
    void inspect() override { ++fInspected; }
    int fInspected { 0 };
};

} // namespace

TEST_F(FileCommands, InspectShowsTheSelectedElement)
{
    KelRef<Inspected> element(new Inspected);
    KelProjElSelectMgr* select = KelProjectData::getSelectManager();
    ASSERT_NE(select, nullptr);
    // The selection goes to the manager that KelProjectData hands out, while inspect() on the
    // frame takes no argument. The frame must therefore find the element through that manager.
    select->setSelect(element, nullptr);
    frame().inspect();
    EXPECT_EQ(element->fInspected, 1);
    // Clears the selection so that the manager does not go on referring to this test's element.
    // The cast gives the null a definite pointer type for the call.
    select->setSelect(static_cast<KelProjectElement*>(nullptr), nullptr);
}

TEST_F(FileCommands, ClosingKeepsTheProjectsPicturesInTheirFileAndDropsThem)
{
    const std::string path = projectFile("Shop.kpj", "Tarnwick");
    open(path);
    // The picture exists only in memory at this point, and the test never calls saveFile, so
    // whatever reaches the disk is written by the close.
    frame().fViewManager.addView(KelAtom("Order"), new KelViewPicture(KelAtom("Order Form")));
    frame().closeFile();
    // The pictures belong to the closed project; one left behind would turn up in the next project
    // opened.
    EXPECT_EQ(frame().fViewManager.lookup(KelAtom("Order")), nullptr);
    // The picture file's path is derived from the project's, so the test asks the same helper for
    // it and does not spell out the name.
    const std::string written = readFile(static_cast<const char*>(kelPictureFilePath(KelFilePath(path.c_str()))));
    EXPECT_NE(written.find("Order"), std::string::npos) << "the class's pictures were written";
}
