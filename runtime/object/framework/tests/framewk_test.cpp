// The framework: the current framework and its tools, the history of opened
// files and its place in the registry, start-up with and without a file,
// the warnings about files that cannot be written, what init sets up, and
// creation by name in a program without a master resource.
#include "tests/frameworktesting.hpp"

#include <dll.hpp>
#include <framewk.hpp>
#include <kelapp.hpp>
#include <objectglue.hpp>
#include <table.hpp>

#include <platform/afx_app.hpp>
#include <platform/kernel.hpp>
#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

using objecttesting::DialogAnswer;
using objecttesting::ScriptedClient;
using objecttesting::ScriptedFramework;
using objecttesting::text;

namespace {

// Built from the names a framework has before setupApplicationInfo gives it others; the init test
// expects the same three.
constexpr const char* kHistoryKey = "Software\\Company\\Application\\Version\\History List";

// The members' order matters: the switch makes fClient current, so it is built after the client
// and, being destroyed in reverse, ends before it.
class Framework : public ::testing::Test {
protected:
    objecttesting::FrameworkScope fScope;
    ScriptedClient fClient;
    KelCurrentClientSwitch fCurrent { &fClient };

    // The paths are opened in the order given, so the last one is the most recent and heads the
    // history.
    static void openEach(KelFramework& framework, const std::vector<std::string>& paths)
    {
        for (const std::string& path : paths) {
            KelFileInfo info;
            info.setFilePath(KelFilePath(path.c_str()), 0);
            framework.openFile(info, true);
        }
    }
    // The values the registry holds under the history's key, in order.
    static std::vector<std::string> stored()
    {
        std::vector<std::string> values;
        HKEY key = nullptr;
        // No key gives an empty list, just as a key without values does.
        if (RegOpenKeyEx(HKEY_CURRENT_USER, kHistoryKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return values;
        for (DWORD i = 0;; ++i) {
            char name[64];
            // Both lengths are set anew in each round, because the call replaces the capacities
            // with the lengths it found.
            DWORD length = sizeof name;
            char data[512];
            DWORD size = sizeof data;
            if (RegEnumValue(key, i, name, &length, nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size)
                != ERROR_SUCCESS)
                break;
            // The data is taken as terminated text, which holds for strings written through
            // KelRegistryTable, as these sizes include the terminator. An entry reads like
            // "File0=" followed by the path.
            values.push_back(std::string(name) + "=" + data);
        }
        RegCloseKey(key);
        return values;
    }
};

} // namespace

TEST_F(Framework, FiveOpensKeepFourThatSurviveTheRegistry)
{
    const std::vector<std::string> paths = { fScope.file("a.txt"), fScope.file("b.txt"), fScope.file("c.txt"),
                                             fScope.file("d.txt"), fScope.file("e.txt") };
    std::string shouted = paths[2];
    // Only the part after the last slash is changed, so c.txt becomes C.TXT in the same directory.
    // The cast is needed because toupper is undefined for negative char values.
    for (std::size_t i = shouted.rfind('/') + 1; i < shouted.size(); ++i)
        shouted[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(shouted[i])));
    {
        ScriptedFramework framework;
        openEach(framework, paths);
        // The history holds four entries, newest first; a.txt, the oldest of the five, has fallen
        // out.
        const std::vector<std::string> expected = { "&1 " + paths[4], "&2 " + paths[3], "&3 " + paths[2],
                                                    "&4 " + paths[1] };
        EXPECT_EQ(framework.history(), expected);

        // Opened again in other letters: to the front, once.
        KelString again(shouted.c_str());
        // The entry c.txt is matched regardless of case and replaced by the new spelling. The list
        // still has four entries, so b.txt is not pushed out.
        framework.setHistoryString(again);
        EXPECT_EQ(framework.history(), (std::vector<std::string> { "&1 " + shouted, "&2 " + paths[4],
                                                                   "&3 " + paths[3], "&4 " + paths[1] }));
        // Setting the entry that is already in front must not add it again; the stored order below
        // is the same as the one just shown.
        framework.setHistoryString(again);
        framework.exitApplication();
        // Leaving the application saves the list. The menu numbers are not stored with it, and
        // File0 is the most recent.
        EXPECT_EQ(stored(), (std::vector<std::string> { "File0=" + shouted, "File1=" + paths[4],
                                                        "File2=" + paths[3], "File3=" + paths[1] }));
    }
    // The first framework ended with its block, so the list this one shows has been read back from
    // the registry.
    ScriptedFramework restored;
    restored.restoreRegHistoryList(false);
    EXPECT_EQ(restored.history(), (std::vector<std::string> { "&1 " + shouted, "&2 " + paths[4],
                                                              "&3 " + paths[3], "&4 " + paths[1] }))
        << "the same order";
    EXPECT_TRUE(restored.fLog.empty()) << "restoring alone opens nothing";
}

TEST_F(Framework, AShorterHistoryLeavesNoOldEntriesBehind)
{
    const std::vector<std::string> paths = { fScope.file("1.txt"), fScope.file("2.txt"), fScope.file("3.txt"),
                                             fScope.file("4.txt") };
    {
        ScriptedFramework framework;
        openEach(framework, paths);
        framework.saveRegHistoryList();
    }
    // Without four stored entries here, finding only two later would not prove that old ones were
    // removed.
    ASSERT_EQ(stored().size(), 4u);
    {
        ScriptedFramework framework;
        openEach(framework, { paths[0], paths[1] });
        framework.saveRegHistoryList();
    }
    // File2 and File3 of the longer list must be gone, or a later restore would bring them back.
    EXPECT_EQ(stored(), (std::vector<std::string> { "File0=" + paths[1], "File1=" + paths[0] }));
    ScriptedFramework restored;
    restored.restoreRegHistoryList(false);
    EXPECT_EQ(restored.history().size(), 2u);

    // Other values of the key are not the list's.
    KelRegistryTable key(KelString(kHistoryKey), HKEY_CURRENT_USER);
    // One name begins like an entry of the list, the other does not. Saving has to leave both
    // alone while it clears old entries, so two files and two foreign values make the four counted
    // below.
    key.setRegString(KelString("File2x"), KelString("mine"));
    key.setRegString(KelString("Other"), KelString("mine"));
    restored.saveRegHistoryList();
    EXPECT_EQ(stored().size(), 4u);
}

TEST_F(Framework, RestoringDropsFilesThatAreGoneAndSelectingReopens)
{
    const std::string kept = fScope.file("kept.txt");
    const std::string gone = fScope.file("gone.txt");
    const std::string recent = fScope.file("recent.txt");
    {
        ScriptedFramework framework;
        openEach(framework, { kept, gone, recent });
        framework.saveRegHistoryList();
    }
    // The file goes after the list was saved, so the registry still names it and only the
    // restoring can find out.
    std::filesystem::remove(gone);

    ScriptedFramework framework;
    framework.restoreRegHistoryList(true);
    // The argument true also reopens the first entry; the log shows the current document being
    // closed before that.
    EXPECT_EQ(framework.fLog, (std::vector<std::string> { "close", "open " + recent })) << "the most recent reopens";
    // With gone.txt dropped, kept.txt moves up from the third place to the second.
    EXPECT_EQ(framework.history(), (std::vector<std::string> { "&1 " + recent, "&2 " + kept }));

    // An entry whose file went since: removed, with a message.
    std::filesystem::remove(kept);
    framework.fLog.clear();
    // Positions count from 0, so 1 selects the entry shown as "&2", which is kept.txt.
    framework.fHistoryList.singleSelectAt(1);
    EXPECT_EQ(framework.history(), (std::vector<std::string> { "&1 " + recent }));
    // Neither "close" nor "open" is logged: the check for the file comes before the current
    // document is given up.
    EXPECT_TRUE(framework.fLog.empty());
    const std::vector<TwMessageBoxRecord> boxes = twLastMessageBoxes();
    // No reset stands between the restoring and this point, so a single box also shows that
    // gone.txt was dropped without a message.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "File not found.");
    EXPECT_EQ(boxes[0].caption, "Open");
}

TEST_F(Framework, StartUpOpensTheFileNamedOrElseTheLastOne)
{
    const std::string last = fScope.file("last.txt");
    const std::string named = fScope.file("named.txt");
    {
        ScriptedFramework framework;
        openEach(framework, { last });
        framework.saveRegHistoryList();
    }
    char program[] = "program";
    // The arguments are passed as char*, so the constant path is copied into a string that can be
    // modified. The arrays end with a null pointer that argc does not count.
    std::string namedCopy = named;
    char* withFile[] = { program, namedCopy.data(), nullptr };
    char* without[] = { program, nullptr };
    struct Case {
        const char* name;
        int argc;
        char** argv;
        std::vector<std::string> log;
    };
    // A named file is opened directly, without the "close" that comes with restoring the history.
    // The order of the cases tells something too: the second still finds last.txt, so opening
    // named.txt in the first did not change the stored list.
    const Case cases[] = {
        { "a file named", 2, withFile, { "open " + named } },
        { "no file named", 1, without, { "close", "open " + last } },
    };
    for (const Case& c : cases) {
        KelFramework::setArguments(c.argc, c.argv);
        ScriptedFramework framework;
        framework.startup();
        EXPECT_EQ(framework.fLog, c.log) << c.name;
    }

    std::string absent = fScope.missing("absent.txt");
    char* withMissing[] = { program, absent.data(), nullptr };
    KelFramework::setArguments(2, withMissing);
    // Clears the boxes recorded so far, so that the one counted below belongs to this start-up.
    twResetMessageBoxes();
    ScriptedFramework framework;
    framework.startup();
    // The arguments outlast the framework and point to local arrays of this test, so they are
    // cleared before those go out of scope.
    KelFramework::setArguments(0, nullptr);
    // A missing file does not make start-up fall back to the stored history; last.txt is not
    // opened either.
    EXPECT_TRUE(framework.fLog.empty());
    const std::vector<TwMessageBoxRecord> boxes = twLastMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "File Error");
    EXPECT_EQ(boxes[0].text, "File " + absent + " does not exist.");
}

TEST_F(Framework, AFileThatCannotBeWrittenIsOpenedWithAWarningButNotSaved)
{
    // What cannot be opened for reading and writing, whoever runs the test.
    const std::string locked = fScope.missing("locked.txt");
    // A directory in the file's place cannot be opened for writing even with full rights, which
    // removing write permission from a file would not ensure.
    ASSERT_TRUE(std::filesystem::create_directory(locked));
    ScriptedFramework framework;
    KelFileInfo info;
    info.setFilePath(KelFilePath(locked.c_str()), 0);
    // The same path gets two answers: opening warns and goes on, saving warns and refuses. Each
    // shows one box and beeps once, hence the two of each below.
    EXPECT_TRUE(framework.validateFileOpen(info));
    EXPECT_FALSE(framework.validateFileSave(info, false));
    const std::vector<TwMessageBoxRecord> boxes = twLastMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "Open");
    EXPECT_EQ(boxes[0].text, "WARNING!\nFile " + locked + " is read-only or is in use by another process.");
    EXPECT_EQ(boxes[1].caption, "Save");
    EXPECT_EQ(twLastBeeps().size(), 2u);

    info.setFilePath(KelFilePath(fScope.file("free.txt").c_str()), 0);
    EXPECT_TRUE(framework.validateFileSave(info, false));

    // The save tool refuses to save over it: the file stays unsaved.
    KelFramework::fFileNeedsSaving = true;
    KelSaveAsTool::fCurrentFilePath = locked.c_str();
    framework.fSaveTool.startAction();
    // A save that went ahead would have left an entry in the log. The flag checked next must stay
    // set, or the changes would pass for saved.
    EXPECT_TRUE(framework.fLog.empty());
    EXPECT_TRUE(static_cast<bool>(KelFramework::fFileNeedsSaving));
}

TEST_F(Framework, TheLastOneMadeIsCurrentAndKeepsItsOwnTools)
{
    ScriptedFramework first;
    EXPECT_EQ(static_cast<KelFramework*>(KelFramework::fMainFrame), &first);
    {
        ScriptedFramework second;
        EXPECT_EQ(static_cast<KelFramework*>(KelFramework::fMainFrame), &second);
        EXPECT_EQ(first.fSaveTool.getToolFramework(), &first);
        EXPECT_EQ(second.fToolbarTool.getToolFramework(), &second);
        KelRef<KelObject> viewer(new KelObject);
        second.setHelpViewer(static_cast<KelObject*>(viewer));
        // A copy becomes the current framework as a new one does, and its tools must point to the
        // copy, not to the framework they were copied from.
        KelFramework copy(second);
        EXPECT_EQ(copy.fOpenTool.getToolFramework(), &copy);
        EXPECT_EQ(copy.getHelpViewer<KelObject>(), static_cast<KelObject*>(viewer)) << "the help viewer is copied";
        copy.setHelpViewer(nullptr);
        EXPECT_EQ(copy.getHelpViewer<KelObject>(), nullptr);
        EXPECT_EQ(static_cast<KelFramework*>(KelFramework::fMainFrame), &copy);
    }
    // The first framework is still alive here, yet it does not become current again when the later
    // ones end.
    EXPECT_EQ(static_cast<KelFramework*>(KelFramework::fMainFrame), nullptr) << "no framework that ended is current";
}

// A framework made on the heap is counted by the current-framework
// reference; it ends once, whether it is deleted while current or ends as
// that reference lets go of it. One on the stack is not counted at all.
TEST_F(Framework, OneEndsOnceHoweverItGoes)
{
    enum How { deleted, letGo, onTheStack };
    const struct {
        const char* name;
        How how;
    } cases[] = { { "deleted while current", deleted },
                  { "let go of by the current reference", letGo },
                  { "ending on the stack", onTheStack } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.how == onTheStack) {
            KelFramework framework;
            ASSERT_EQ(static_cast<KelFramework*>(KelFramework::fMainFrame), &framework);
        } else {
            auto* framework = new KelFramework;
            ASSERT_EQ(static_cast<KelFramework*>(KelFramework::fMainFrame), framework);
            if (c.how == deleted)
                delete framework;
            else
                KelFramework::fMainFrame = nullptr;
        }
        EXPECT_FALSE(KelFramework::fMainFrame);
        // A framework ended twice would have corrupted the heap by now.
        KelRef<KelFramework> next(new KelFramework);
        EXPECT_EQ(static_cast<KelFramework*>(KelFramework::fMainFrame), static_cast<KelFramework*>(next));
        // The framework made last is still held by next and ends with it at the close of this
        // round. Clearing the current reference first lets the following case start without one.
        KelFramework::fMainFrame = nullptr;
    }
}

TEST_F(Framework, InitNamesTheApplicationAndItsStandardToolbar)
{
    // With only this variable set and CLASSPATH absent, a CLASSPATH found after init can only have
    // been taken from it.
    SetEnvironmentVariable("KEL_CLASSPATH", "/opt/java/classes");
    SetEnvironmentVariable("CLASSPATH", nullptr);
    // The application object has to exist before init, which writes the registry key and profile
    // name into it.
    CWinApp program;
    ScriptedFramework framework;
    EXPECT_TRUE(framework.init());
    EXPECT_STREQ(program.m_pszRegistryKey, "Company\\Application\\Version");
    EXPECT_STREQ(program.m_pszProfileName, "Application.ini");
    char classPath[64] = {};
    // The call returns the length without the terminator: "/opt/java/classes" has 17 characters.
    EXPECT_EQ(GetEnvironmentVariable("CLASSPATH", classPath, sizeof classPath), 17u);
    EXPECT_STREQ(classPath, "/opt/java/classes");
    // The environment belongs to the whole process, so both variables are removed again for the
    // tests that follow.
    SetEnvironmentVariable("KEL_CLASSPATH", nullptr);
    SetEnvironmentVariable("CLASSPATH", nullptr);

    ASSERT_EQ(framework.fToolbarTool.fToolbarList.length(), 1);
    KelToolbarObject* standard = framework.fToolbarTool.fToolbarList[0];
    EXPECT_EQ(text(standard->fToolbarName), "Standard");
    EXPECT_EQ(standard->fDockViewName.getValue(nullptr), KelAtom("Standard Toolbar"));
    EXPECT_EQ(static_cast<unsigned long>(standard->fSizeStyle), 4ul);
    EXPECT_TRUE(framework.fToolbarTool.fToolbarList.isSelected(0));
    EXPECT_TRUE(framework.initDataSource()) << "no project, no database";
    framework.shutdown();

    KelString company("Acme"), application("Editor"), version("2.0");
    framework.setupApplicationInfo(company, application, version);
    KelString window("Main");
    EXPECT_FALSE(framework.windowBoundsExist(window));
    // The temporary creates the key, writes one value and closes the key at the end of the
    // statement. That single value is enough for the bounds to count as existing.
    KelRegistryTable(KelString("Software\\Acme\\Editor\\2.0\\Window Position\\Main"), HKEY_CURRENT_USER)
        .setRegLong(KelString("Left"), 20);
    EXPECT_TRUE(framework.windowBoundsExist(window));
    // The key's path is relative to its parent, so "Software" is not part of it although the full
    // path above begins with it.
    EXPECT_EQ(text(framework.getRegistryTable()->getKey()), "Acme\\Editor\\2.0");
}

namespace {

// A program without an application master resource: its module carries
// none (the object library's own module stands in for it), and the process
// has not read its resource table yet.
class WithoutMasterResource {
public:
    // The shared table is remembered before the body sets it to null, and the destructor puts it
    // back for later tests.
    WithoutMasterResource() : fTable(KEL::fResourceTable)
    {
        KEL::fResourceTable = nullptr;
        for (KelDynLinkLibraryIterator it; !it.isDone(); it.next()) {
            // The module is found by name among those loaded, and its handle is given to the
            // application as its own.
            if (std::string(static_cast<const char*>(it.getCurrentDLL()->name())) == kelObjectModuleName)
                fApp.m_hInstance = static_cast<HINSTANCE>(it.getCurrentDLL()->instance());
        }
        twResetMessageBoxes();
    }
    ~WithoutMasterResource()
    {
        KEL::fResourceTable = fTable;
        twResetMessageBoxes();
    }
    // A copy would put the table back a second time when it ended.
    WithoutMasterResource(const WithoutMasterResource&) = delete;
    WithoutMasterResource& operator=(const WithoutMasterResource&) = delete;

private:
    KelTable* fTable;
    // Constructing a CWinApp makes it the program's application object, so this one stands for the
    // program as long as the scope lasts.
    CWinApp fApp { "without master resource" };
};

} // namespace

TEST(CreationByName, WithoutAMasterResourceAnswersNullAndReportsTheResourceOnce)
{
    for (const char* name : { "KelAboutBox", "KelFramework" }) {
        SCOPED_TRACE(name);
        // Made anew for each name, so that each starts with no resource table and no recorded
        // boxes.
        WithoutMasterResource program;
        KelProbeObject* made = nullptr;
        // Null alone is not enough: the failure must not reach the caller as an exception either.
        EXPECT_NO_THROW(made = KelProbeObject::createFromName(KelAtom(name), nullptr));
        EXPECT_EQ(made, nullptr);
        const std::vector<TwMessageBoxRecord> shown = twLastMessageBoxes();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].caption, "Error");
        // Searching backwards from position 0 can match only at the very start, so this tests the
        // beginning and leaves the part after the bracket open.
        EXPECT_EQ(shown[0].text.rfind("Unable to find master resource (", 0), 0u) << shown[0].text;
    }
}
