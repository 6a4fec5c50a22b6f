// The project and its file: the file table against a golden as the core's
// text writer writes it, a shared project's meta files, saves that fail,
// the settings of the property sheet, and the checks of a new project.
#include "tests/fixtures/projfixtures.hpp"
#include <tabledump.hpp>

#include <framewk.hpp>

#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace projtesting;

namespace {

using Log = std::vector<std::string>;

KelRef<Stored> stored(const char* name, int value)
{
    KelRef<Stored> element = named<Stored>(name);
    element->fType = value;
    return element;
}

// Binary mode writes the bytes as given. The stream is a temporary, so the file is flushed and
// closed by the end of the statement, before a caller changes its mode or reads it.
void writeText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Gives each test a project called Shop as it stands after a file was opened, with three adapters
// and a listener attached. The log, the message box records and the needs-saving flag live outside
// the fixture, so they are reset before a test, and the latter two after it as well.
class ProjectFile : public ::testing::Test {
protected:
    ProjectFile()
    {
        log().clear();
        twResetMessageBoxes();
        KelFramework::fFileNeedsSaving = false;
        KelProject& project = fScope.project();
        project.elementName(KelAtom("Shop"));
        // What an opened file left: its whole table, whose "Version" and
        // "Project" the project took out, an unknown key, and an emptied
        // section that another part took over.
        auto* file = new KelTable(4);
        file->set(KelAtom("Unknown Key"), KelData(KelString("kept as read")));
        file->set(KelAtom("Composer List"), KelData(new KelTable(4)));
        auto* version = new KelTable(4);
        // The opened file counts as version 1.5, while IsWrittenAsStored reads 2.10 back: saving
        // writes the current version, not the one that was read.
        version->set(KelAtom("Major"), KelData(static_cast<short>(1)));
        version->set(KelAtom("Minor"), KelData(static_cast<short>(5)));
        project.takeTables(file, version, new KelTable(4));
        auto* enums = new KelTable(4);
        auto* layout = new KelTypedSeq(kelStringType, 2, true);
        layout->pushValue(KelData(KelString("Pixel Layout")));
        layout->pushValue(KelData(KelString("Stretchable Layout")));
        // This is the table's single entry, which SettingTheHeldEnumTableKeepsIt counts; adding
        // another here changes the length expected there.
        enums->set(KelAtom("Default Layout"), KelData(layout));
        project.setEnumTable(enums);

        fTypes = new ListAdapter("Type Adapter", "Types List");
        fTypes->fElements.add(stored("Order", 6));
        fTypes->fElements.add(stored("Customer", 6));
        fResources = new ListAdapter("Resource Adapter", "Resources List");
        fResources->fElements.add(stored("Logo", 18));
        fEmpty = new ListAdapter("Empty Adapter", "Empty List");
        // The order of these calls matters: a shared save visits the adapters in the order they
        // were added, and the test of it compares the log in that order, with the empty adapter in
        // the middle.
        project.addProjInfoAdp(fTypes);
        project.addProjInfoAdp(fEmpty);
        project.addProjInfoAdp(fResources);
        project.attach(new Listener("listener"));
        // Cleared again after the set-up, so that the log a test compares holds only what its own
        // calls caused.
        log().clear();
    }
    ~ProjectFile() override
    {
        twResetMessageBoxes();
        KelFramework::fFileNeedsSaving = false;
    }

    // Declared first and so destroyed last: the adapter references below are released while the
    // frame and its project still exist.
    FrameScope fScope;
    KelRef<ListAdapter> fTypes;
    KelRef<ListAdapter> fResources;
    KelRef<ListAdapter> fEmpty;
};

} // namespace

TEST_F(ProjectFile, IsWrittenAsStored)
{
    KelProject& project = fScope.project();
    // Each call uses up a number, counting from 1, so even a call whose result is ignored moves
    // the next id on.
    EXPECT_EQ(project.getNewProjectId(), 1);
    EXPECT_EQ(project.getNewProjectId(), 2);
    project.fCompanyName = KelString("Tarnwick Systems");
    const std::string path = fScope.path("Shop.kpj");

    project.saveProject(KelFilePath(path.c_str()));
    EXPECT_FALSE(project.saveFailed());
    EXPECT_TRUE(twLastMessageBoxes().empty());
    // An unshared save logs nothing between begin and end. The adapters' own saves appear only in
    // the shared case, where each element gets its file.
    EXPECT_EQ(log(), (Log { "listener save begin", "listener save end" }));
    // An empty result means no difference; otherwise the text returned shows up in the failure.
    EXPECT_EQ(kelCompareWithGolden(readFile(path), "../../../project/tests/data/shop.kpj"), "");

    // Read back as a table, the file says the same.
    KelTable read;
    read.read(KelFilePath(path.c_str()));
    KelTable* version = read.get(KelAtom("Version"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(static_cast<short>(version->get(KelAtom("Major"))), 2);
    EXPECT_EQ(static_cast<short>(version->get(KelAtom("Minor"))), 10);
}

TEST_F(ProjectFile, ASharedProjectWritesEachElementsMetaFile)
{
    KelProject& project = fScope.project();
    // setProperty is given a named value rather than a temporary. The value 1 makes the project a
    // shared one, which isMultiUser confirms before the save depends on it.
    KelData shared(KelData(1L));
    ASSERT_TRUE(project.setProperty(KelAtom("Project Access"), shared));
    ASSERT_TRUE(project.isMultiUser());
    const std::string path = fScope.path("Shop.kpj");

    project.saveProject(KelFilePath(path.c_str()));
    EXPECT_FALSE(project.saveFailed());
    EXPECT_EQ(log(), (Log { "listener save begin", "adapter save Type Adapter", "adapter save Empty Adapter",
                            "adapter save Resource Adapter", "listener save end" }));
    // Each element's file lies in the folder "meta" beside the project file and is named after the
    // element, so Order is stored in meta/Order.meta. The empty adapter adds no file to look for.
    for (const char* name : { "Order", "Customer", "Logo" }) {
        SCOPED_TRACE(name);
        KelTable meta;
        meta.read(KelFilePath(fScope.path(std::string("meta/") + name + ".meta").c_str()));
        EXPECT_EQ(KelAtom(meta.get(KelAtom("Name"))), KelAtom(name));
    }
    KelTable read;
    read.read(KelFilePath(path.c_str()));
    KelTable* types = read.get(KelAtom("Types List"));
    ASSERT_NE(types, nullptr);
    KelTable* order = types->get(KelAtom("Order"));
    ASSERT_NE(order, nullptr) << "the section holds where each element's file is";
    // The section stores the path relative to the project's folder, so the project can be moved as
    // a whole. Separators are made alike before the comparison.
    std::string file = static_cast<const char*>(KelString(order->get(KelAtom("MetaFile"))));
    for (char& c : file)
        if (c == '\\')
            c = '/';
    EXPECT_EQ(file, "meta/Order.meta");
}

// A save that cannot be written leaves the old file, says so, keeps the
// project needing a save, and still ends the save for the listeners. A
// shared project's file that may not be written is not written at all.
TEST_F(ProjectFile, ASaveThatCannotBeWrittenLeavesTheOldFileAndSaysSo)
{
    struct Case {
        const char* name;
        bool shared;
        // The file is a folder: nobody may write it, whoever runs the test.
        bool folder;
        const char* says;
    };
    // The empty text of the second case is found in any string, so that case checks the path in
    // the message but leaves the wording open. The third puts a folder where the file should go,
    // which no permission can make writable as a file.
    const Case cases[] = {
        { "a read-only file", false, false, "Unable to write" },
        { "a shared read-only file", true, false, "" },
        { "a shared file nobody may write", true, true, "may not be written, so the project was not saved" },
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelProject& project = fScope.project();
        project.fMultiUser = c.shared;
        // A new file name for each case, Shop0.kpj, Shop1.kpj and so on, keeps a round from
        // meeting the read-only file or folder of the one before.
        const std::string path = fScope.path("Shop" + std::to_string(n++) + ".kpj");
        if (c.folder) {
            std::filesystem::create_directory(path);
        } else {
            writeText(path, "the old project\n");
            ASSERT_EQ(chmod(path.c_str(), 0444), 0);
        }
        // All three cases run on one project, so traces of the round before are removed just
        // before the save. The entries, the box and the flag checked below can then come only from
        // this save.
        log().clear();
        twResetMessageBoxes();
        KelFramework::fFileNeedsSaving = false;

        project.saveProject(KelFilePath(path.c_str()));
        EXPECT_TRUE(project.saveFailed());
        if (c.folder) {
            EXPECT_TRUE(std::filesystem::is_directory(path));
        } else {
            EXPECT_EQ(readFile(path), "the old project\n");
        }
        // The flag was false before the call, so the failed save itself has to set it; otherwise
        // the builder could exit without asking to save.
        EXPECT_TRUE(static_cast<bool>(KelFramework::fFileNeedsSaving));
        ASSERT_FALSE(log().empty());
        // Only the two ends of the log are compared, which leaves open whether adapters were
        // reached before the save failed.
        EXPECT_EQ(log().front(), "listener save begin");
        EXPECT_EQ(log().back(), "listener save end");
        const std::vector<TwMessageBoxRecord> boxes = twLastMessageBoxes();
        // Exactly one box: a failure must not be reported twice. The check is an ASSERT because
        // the lines below index the first record.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "Project Not Saved");
        EXPECT_NE(boxes[0].text.find(path), std::string::npos) << boxes[0].text;
        EXPECT_NE(boxes[0].text.find(c.says), std::string::npos) << boxes[0].text;
        if (!c.folder)
            chmod(path.c_str(), 0644);
    }
}

TEST_F(ProjectFile, SettingsAreTakenOrRefused)
{
    KelProject& project = fScope.project();
    struct Case {
        const char* key;
        KelData value;
        bool taken;
    };
    const Case cases[] = {
        { "Environment", KelData(7), true },
        { "Product Name", KelData(KelString("Shop")), true },
        { "No Such Setting", KelData(1), false },
    };
    // Both flags are static, so they are reset in each round. They must follow the answer of
    // setProperty: a refused key may not mark the project as changed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        KelProject::fProjectModified = false;
        KelFramework::fFileNeedsSaving = false;
        // The cases are const and setProperty takes its value by a reference it may write through,
        // so each round hands it a copy.
        KelData value = c.value;
        EXPECT_EQ(project.setProperty(KelAtom(c.key), value), c.taken);
        EXPECT_EQ(KelProject::fProjectModified, c.taken);
        EXPECT_EQ(static_cast<bool>(KelFramework::fFileNeedsSaving), c.taken);
    }
    EXPECT_EQ(static_cast<int>(project.fDevEnviron), 1) << "the environment is taken and not changed";
    EXPECT_EQ(project.productName(), KelString("Shop"));
}

// Only a help viewer is made from the "Help Viewer" setting: a class of
// another kind is not even constructed (a frame would take over the
// builder's hooks).
TEST_F(ProjectFile, AHelpViewerIsMadeOnlyOfAHelpViewerClass)
{
    KelProject& project = fScope.project();
    struct Case {
        const char* name;
        bool viewer;
    };
    // The viewer class comes first on purpose of the check: "KelProject" follows it, so the viewer
    // made in the first round must be dropped when the setting changes to a class that yields
    // none.
    const Case cases[] = { { "KelHelpViewer", true },        { "KelProject", false }, { "(None)", false },
                           { "KelBuilderFramework", false }, { "NoSuchClass", false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelData value { KelAtom(c.name) };
        // The setting is taken for each of these names, even one that no class has; only the
        // viewer object depends on the class.
        EXPECT_TRUE(project.setProperty(KelAtom("Help Viewer"), value));
        EXPECT_EQ(project.fHelpViewerName, KelAtom(c.name)) << "the name is kept and saved";
        EXPECT_EQ(static_cast<bool>(project.fHelpViewer), c.viewer);
        EXPECT_EQ(gBuilderFramework, &fScope.fFrame);
    }
}

// The check trims its argument in place, and does so even when it then refuses the name: " \t " is
// left empty and is invalid. Blanks inside a name are not trimmed and make it invalid, as do a
// leading digit and a character outside ASCII.
TEST(NewProject, NamesAreCIdentifiersAfterTrimming)
{
    struct Case {
        const char* name;
        bool valid;
        const char* trimmed;
    };
    const Case cases[] = {
        { "Shop", true, "Shop" },       { "  _shop2\t\r\n", true, "_shop2" }, { "2shop", false, "2shop" },
        { "my-shop", false, "my-shop" }, { "my shop", false, "my shop" },     { "", false, "" },
        { " \t ", false, "" },           { "caf\xe9", false, "caf\xe9" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelString name(c.name);
        EXPECT_EQ(KelProject::isValidProjectName(name), c.valid);
        EXPECT_EQ(name, KelString(c.trimmed));
    }
}

TEST(NewProject, ALongPathIsCutFromTheName)
{
    struct Case {
        std::string location;
        std::string name;
        std::size_t nameLength;
        std::size_t locationLength;
        bool told;
    };
    // The name gives way first: beside a location of 6 characters, 200 are cut to 124, and the
    // user is told. A name of exactly 124 passes without a box, so the limit is inclusive. With no
    // name to cut, the location itself goes from 300 down to 254.
    const Case cases[] = {
        { "/tmp/a", std::string(200, 'n'), 124, 6, true },
        { "/tmp/a", std::string(124, 'n'), 124, 6, false },
        { std::string(300, 'l'), "", 0, 254, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.size());
        twResetMessageBoxes();
        FrameScope scope;
        KelProject& project = scope.project();
        project.fLocation = KelString(c.location.c_str());
        project.fName = KelString(c.name.c_str());
        // Setting the fields changes nothing else; this call shortens them, shows the box and
        // builds fTotalPath, so it has to come before the checks.
        project.projectPathChanged();
        EXPECT_EQ(static_cast<std::size_t>(project.fName.length()), c.nameLength);
        EXPECT_EQ(static_cast<std::size_t>(project.fLocation.length()), c.locationLength);
        const std::vector<TwMessageBoxRecord> boxes = twLastMessageBoxes();
        ASSERT_EQ(boxes.size(), c.told ? 1u : 0u);
        if (c.told) {
            EXPECT_EQ(boxes[0].caption, "Path Error");
        }
        const std::string total = static_cast<const char*>(project.fTotalPath);
        // The extension is checked only where there is a name. A cut must still leave ".kpj" whole
        // at the end of the path.
        if (!c.name.empty()) {
            EXPECT_EQ(total.substr(total.size() - 4), ".kpj");
        }
    }
    twResetMessageBoxes();
}

TEST(NewProject, TheDialogsValidationAsksAndAnswers)
{
    FrameScope scope;
    KelProject& project = scope.project();
    project.fLocation = KelString(scope.fDirectory.c_str());
    std::filesystem::create_directories(scope.path("Taken"));
    // An existing project is recognised by its file in a folder of the same name below the
    // location, here Taken/Taken.kpj. "Fresh" has neither and passes without a question.
    std::ofstream(scope.path("Taken/Taken.kpj")) << "eTab {}\n";
    struct Case {
        const char* name;
        KelDialogReason reason;
        int answer;
        bool passes;
        const char* caption;
    };
    // Cancelling passes even with a bad name, so the user can always leave the dialog. On OK a bad
    // name is refused with an error, while an existing project is a question whose answer decides:
    // IDYES passes, IDNO keeps the dialog open.
    const Case cases[] = {
        { "bad name", kelCancelCallback, 0, true, nullptr },
        { "bad name", kelOKCallback, 0, false, "New Project Error" },
        { "Fresh", kelOKCallback, 0, true, nullptr },
        { "Taken", kelOKCallback, IDYES, true, "Project Exists!" },
        { "Taken", kelOKCallback, IDNO, false, "Project Exists!" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        twResetMessageBoxes();
        // Only the rounds that ask a question script an answer; 0 stands for none, which also
        // covers the plain error box.
        if (c.answer)
            twScriptMessageBoxAnswers({ c.answer });
        project.fName = KelString(c.name);
        // Called as the dialog calls it, with the project as a plain pointer. The first two
        // arguments are null, so the verdict rests on the project's fields and the reason.
        EXPECT_EQ(KelProject::validateNewProject(nullptr, nullptr, &project, c.reason), c.passes);
        const std::vector<TwMessageBoxRecord> boxes = twLastMessageBoxes();
        ASSERT_EQ(boxes.size(), c.caption ? 1u : 0u);
        if (c.caption) {
            EXPECT_EQ(boxes[0].caption, c.caption);
        }
    }
    twResetMessageBoxes();
}

// Handed the enumeration table it holds, the project keeps it whole; a new
// table replaces it.
TEST_F(ProjectFile, SettingTheHeldEnumTableKeepsIt)
{
    KelProject& project = fScope.project();
    KelTable* held = project.getEnumTable();
    ASSERT_NE(held, nullptr);
    // The project owns the table it holds, so replacing it with itself must not free or empty it.
    // The reads through the old pointer below depend on that.
    project.setEnumTable(held);
    ASSERT_EQ(project.getEnumTable(), held);
    EXPECT_EQ(held->getLength(), 1);
    EXPECT_TRUE(held->entryExists(KelAtom("Default Layout")));

    auto* replacement = new KelTable(4);
    project.setEnumTable(replacement);
    EXPECT_EQ(project.getEnumTable(), replacement);
    // The new table stays empty: the entries of the old one are not carried over into it.
    EXPECT_EQ(replacement->getLength(), 0);
}
