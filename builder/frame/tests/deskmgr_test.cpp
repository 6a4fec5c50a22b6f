// The project-directory watcher on real files in a temporary project
// directory, changed by other processes, with the prompts' answers
// scripted: what is asked, what is reloaded, what is ignored, and how the
// watchers stop.
#include "tests/fixtures/appstate.hpp"
#include "tests/fixtures/projfixtures.hpp"

#include "frame/deskmgr.hpp"

#include <framewk.hpp>
#include <kelappbase.hpp>
#include <kelmessages.hpp>
#include <tool.hpp>

#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace projtesting;

namespace {

// A null character pointer becomes an empty string, since building a std::string from null is
// undefined.
std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

// Changes a file from another process.
void shell(const std::string& command)
{
    // A failed ASSERT returns from this helper only. The failure is recorded, but the calling test
    // goes on to its next line.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// Takes the place of the frame's own answer to a chosen history entry: the path is recorded and
// nothing is opened. A test can thus compare the exact list of reloads, and the project under test
// stays the same one.
class ReloadFrame : public KelBuilderFramework {
public:
    void historyListSelected(KelString& path) override { fReloaded.push_back(text(path)); }
    std::vector<std::string> fReloaded;
};

using projtesting::KeptApplicationState;
using projtesting::PostApp;

// Each test gets a fresh directory with one project file, and a project taken through
// openProjectEnd so that a watcher is running. The current file path, the needs-saving flag and
// the message box record are static, so they are set here and put back in the destructor.
class Watching : public ::testing::Test {
protected:
    Watching()
    {
        // mkdtemp writes the final name over the X's in place, so it needs this writable string,
        // which then holds the directory's path.
        std::string pattern = ::testing::TempDir() + "builder-watch-XXXXXX";
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary project directory");
        fDirectory = pattern;
        fProjectFile = fDirectory + "/Shop.kpj";
        // The temporary stream closes at the end of the statement, so the contents are on disk
        // before the watch begins.
        std::ofstream(fProjectFile) << "eTab {}\n";
        // Set before openProjectEnd, so that the path is in place when the project starts
        // watching.
        KelSaveAsTool::fCurrentFilePath = KelFilePath(fProjectFile.c_str());
        twResetMessageBoxes();
        KelFramework::fFileNeedsSaving = false;
        project().elementName(KelAtom("Shop"));
        // The workers post to this thread's queue, which must exist first.
        pump(1);
        project().openProjectEnd();
        pump(50);
    }
    ~Watching() override
    {
        // The project is closed first, which ends its watchers. The pump then takes what they had
        // already posted, and only after that is the directory removed.
        project().closeProjectBegin();
        pump(20);
        KelSaveAsTool::fCurrentFilePath = KelFilePath("");
        twResetMessageBoxes();
        KelFramework::fFileNeedsSaving = false;
        // With an error code remove_all reports a failure instead of throwing, which a destructor
        // must not do.
        std::error_code ignored;
        std::filesystem::remove_all(fDirectory, ignored);
    }

    KelProject& project() { return fFrame.fProject; }
    // Gives null when the project's watch listener is of another type. The first test asserts that
    // it is not, and the others use the result unchecked.
    KelDirectoryWatchListener* listener()
    {
        return dynamic_cast<KelDirectoryWatchListener*>(static_cast<KelProjectListener*>(project().fWatchListener));
    }

    // Handles what the workers posted, for a while.
    static void pump(int milliseconds)
    {
        // The loop tests the time at its end, so even pump(1) looks at the queue once. That first
        // look is what makes the queue exist before the watch starts in the constructor.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        do {
            MSG message;
            while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
                KelProbeObject::dispatchSyncData(message);
            Sleep(5);
        } while (std::chrono::steady_clock::now() < end);
    }

    // Pumps until a box was shown or the time is up.
    static std::vector<TwMessageBoxRecord> boxesWithin(int milliseconds)
    {
        // Returns early once a box is recorded, so the limit is only reached when none comes. The
        // extra 50 ms at the end give a second, unwanted box time to appear, which the callers'
        // checks for exactly one box would then catch.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (twLastMessageBoxes().empty() && std::chrono::steady_clock::now() < end)
            pump(20);
        pump(50);
        return twLastMessageBoxes();
    }

    // Members are built in this order and destroyed in reverse, so the kept state and the
    // application exist before the frame and outlast it.
    KeptApplicationState fKept;
    PostApp fApp;
    ReloadFrame fFrame;
    std::string fDirectory;
    std::string fProjectFile;
};

} // namespace

TEST_F(Watching, AProjectFileChangedOutsideAsksToReload)
{
    ASSERT_NE(listener(), nullptr) << "every project attaches a watch listener";
    ASSERT_EQ(listener()->watchers().size(), 1u);

    struct Case {
        const char* name;
        bool unsavedChanges;
        int answer;
        const char* prompt;
        bool reloads;
    };
    // The first case has nothing to lose and declines; the second has unsaved edits and accepts.
    // They differ in the wording of the prompt and in whether a reload follows.
    const Case cases[] = {
        { "no edits, no", false, IDNO, "You will need to reload this project", false },
        { "edits, yes", true, IDYES, "However, you also have made changes", true },
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        twResetMessageBoxes();
        // The answer must be scripted before the file changes, because the box is answered while
        // boxesWithin pumps.
        twScriptMessageBoxAnswers({ c.answer });
        KelFramework::fFileNeedsSaving = c.unsavedChanges;
        fFrame.fReloaded.clear();
        // Times on disk count whole seconds on some file systems.
        shell("sleep 1; printf 'changed %d' > '" + fProjectFile + "'");
        static_cast<void>(round++);
        const std::vector<TwMessageBoxRecord> boxes = boxesWithin(3000);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "Tarnwick Internet");
        EXPECT_NE(boxes[0].text.find("The project file \"" + fProjectFile + "\" has been changed outside of Tarnwick Internet."),
                  std::string::npos)
            << boxes[0].text;
        EXPECT_NE(boxes[0].text.find(c.prompt), std::string::npos) << boxes[0].text;
        // The whole list is compared, so a reload of the wrong path, or a second reload, fails as
        // well as a missing one.
        EXPECT_EQ(fFrame.fReloaded, c.reloads ? std::vector<std::string> { fProjectFile } : std::vector<std::string> {});
        // In the second case the flag goes in as true and must come out false. In the first it was
        // false and must stay so.
        EXPECT_EQ(static_cast<bool>(KelFramework::fFileNeedsSaving), c.reloads ? false : c.unsavedChanges)
            << "a reload asks nothing about saving";

        // The same change is not asked about again.
        twResetMessageBoxes();
        pump(300);
        EXPECT_TRUE(twLastMessageBoxes().empty());
    }
}

TEST_F(Watching, TheReadOnlyStateFollowsWithoutAPromptAndNewFilesAreIgnored)
{
    // chmod leaves the contents and the modification time alone, so only the read-only state can
    // be noticed here.
    shell("chmod 0444 '" + fProjectFile + "'");
    pump(300);
    // How soon the worker notices is not fixed, so the state is polled for up to three seconds
    // instead of being read once.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!project().isReadOnly() && std::chrono::steady_clock::now() < end)
        pump(20);
    EXPECT_TRUE(project().isReadOnly());
    // A file that was not there when the watch began must not lead to a prompt either.
    shell("printf new > '" + fDirectory + "/notes.txt'");
    pump(300);
    EXPECT_TRUE(twLastMessageBoxes().empty());
    chmod(fProjectFile.c_str(), 0644);
}

// A change of contents in the same rescan as the read-only change is
// reported too.
TEST_F(Watching, AContentChangeBesideAReadOnlyChangeIsNotAbsorbed)
{
    twScriptMessageBoxAnswers({ IDNO });
    // Both changes are made by one command, back to back, so that a single rescan can meet them
    // together. The sleep comes first to give the new contents a different time.
    shell("sleep 1; printf rewritten > '" + fProjectFile + "'; chmod 0444 '" + fProjectFile + "'");
    const std::vector<TwMessageBoxRecord> boxes = boxesWithin(3000);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(project().isReadOnly());
    chmod(fProjectFile.c_str(), 0644);
}

// Any box would mean that the builder took its own writing for an outside change. The saves are
// repeated because each one must leave a watch that still knows the file as it was just written.
TEST_F(Watching, TheBuildersOwnSavesAndGenerationsNeverAsk)
{
    for (int i = 0; i < 3; ++i) {
        project().saveProject(KelFilePath(fProjectFile.c_str()));
        pump(200);
    }
    // A generation writes the project's files between its two notices.
    project().generateProjectBegin();
    // Between the two notices there is no watcher at all, so the write below goes unseen. The
    // watcher started by generateProjectEnd must then accept the generated file as it finds it.
    EXPECT_TRUE(listener()->watchers().empty());
    shell("sleep 1; printf generated > '" + fProjectFile + "'");
    project().generateProjectEnd();
    pump(300);
    EXPECT_TRUE(twLastMessageBoxes().empty());
    EXPECT_EQ(listener()->watchers().size(), 1u) << "watching again after each save and generation";
}

// A change the worker posted just before a save stopped and deleted its
// watcher reaches nobody.
TEST_F(Watching, APostThatOutlivesItsWatcherIsDropped)
{
    shell("sleep 1; printf late > '" + fProjectFile + "'");
    MSG message;
    // PM_NOREMOVE leaves the post in the queue. The loop therefore ends with the message still
    // undelivered, which is the state the save has to meet.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!PeekMessage(&message, nullptr, KEL_SYNC_PROBE_DATA, KEL_SYNC_PROBE_DATA, PM_NOREMOVE)
           && std::chrono::steady_clock::now() < end)
        Sleep(5);
    ASSERT_TRUE(PeekMessage(&message, nullptr, KEL_SYNC_PROBE_DATA, KEL_SYNC_PROBE_DATA, PM_NOREMOVE))
        << "the worker posted the change";
    // The save replaces the watcher while its post is waiting. The pump below then delivers that
    // post, which must neither reach the deleted watcher nor raise a box.
    project().saveProject(KelFilePath(fProjectFile.c_str()));
    pump(300);
    EXPECT_TRUE(twLastMessageBoxes().empty());
}

// Twenty rounds of closing and opening: after each close no watcher may be left, and after each
// open there must be exactly one, with a thread handle other than the one before.
TEST_F(Watching, ClosingEndsEveryWorker)
{
    for (int i = 0; i < 20; ++i) {
        const HANDLE worker = listener()->watchers().front()->thread();
        project().closeProjectBegin();
        EXPECT_TRUE(listener()->watchers().empty());
        project().openProjectEnd();
        ASSERT_EQ(listener()->watchers().size(), 1u);
        EXPECT_NE(listener()->watchers().front()->thread(), worker);
    }
    project().closeProjectBegin();
    EXPECT_TRUE(listener()->watchers().empty());
}

// Uses the watcher alone, without a project or a listener, so it sets up its own application state
// and message queue.
TEST(DirectoryWatcher, ADirectoryWithATrailingSeparatorIsWatched)
{
    KeptApplicationState kept;
    PostApp app;
    // The workers post to this thread's queue, which must exist first.
    MSG none;
    PeekMessage(&none, nullptr, 0, 0, PM_NOREMOVE);
    std::string pattern = ::testing::TempDir() + "builder-watch-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    std::ofstream(pattern + "/a.txt") << "a";
    // Declared outside the block below because the watcher's callback writes to it by reference
    // and must not outlive it.
    std::vector<std::string> heard;
    {
        // Only the part after the last separator is kept, so the expected entries do not depend on
        // the temporary directory's name.
        KelDirectoryWatcher watcher(nullptr, [&](const KelFilePath& file, unsigned long kind) {
            std::string path = text(file);
            heard.push_back(path.substr(path.find_last_of("/\\") + 1) + " " + std::to_string(kind));
        });
        watcher.start(KelFilePath((pattern + "/").c_str()), kelDefaultWatchFilter, false);
        EXPECT_EQ(watcher.files().size(), 1u);
        // The existing file grows from one character to six and a second file appears, so one
        // entry is expected for each.
        std::system(("sleep 1; printf longer > '" + pattern + "/a.txt'; printf b > '" + pattern + "/b.txt'").c_str());
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (heard.size() < 2 && std::chrono::steady_clock::now() < end) {
            MSG message;
            while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
                KelProbeObject::dispatchSyncData(message);
            Sleep(10);
        }
        EXPECT_TRUE(twLastMessageBoxes().empty()) << "the watch was opened";
    }
    // Checked after the watcher is gone. The order counts: the changed file is heard before the
    // new one.
    EXPECT_EQ(heard, (std::vector<std::string> { "a.txt 16", "b.txt 0" }));
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
}
