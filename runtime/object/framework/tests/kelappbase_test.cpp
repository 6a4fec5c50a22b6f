// The application object: its options, its start-up from a table file with
// the framework named there, the IPC window another process finds, the
// deferred deletions other threads ask for, and the exit.
#include "tests/fixtures/objects.hpp"
#include "registryscope.hpp"

#include <client.hpp>
#include <framewk.hpp>
#include <kelapp.hpp>
#include <kelappbase.hpp>
#include <kelmessages.hpp>
#include <table.hpp>
#include <timer.hpp>

#include <platform/afx_module.hpp>
#include <platform/afx_wnd.hpp>
#include <platform/kernel.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>
#include <platform/winsock.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <cstdio>
#include <string>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include "tempfolder.hpp"

namespace {

// Gives back the arguments as kelParseMainArgs leaves them, the program's path first. The parser
// wants a writable buffer, hence the copy, and the strings returned are copies of their own, so
// they outlive it.
std::vector<std::string> split(const char* line)
{
    std::string copy(line);
    int argc = 0;
    char** argv = nullptr;
    kelParseMainArgs(copy.data(), argc, argv);
    return { argv, argv + argc };
}

// Runs the start-up test program with the arguments and answers its exit
// code (-1 when it did not exit by itself) and what it wrote to standard
// output.
std::pair<int, std::string> runProgram(const std::vector<std::string>& arguments)
{
    std::vector<std::string> words { OBJECT_STARTEXIT_PATH };
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv holds pointers into the strings of words, so words must not grow or change from here
    // until the program is started. The null added afterwards ends the list, as posix_spawn
    // requires.
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0)
        return { -1, "no pipe" };
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, descriptor 1 becomes the pipe's writing end, so all it prints to standard
    // output arrives here. The reading end is of no use there and is closed.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t child = 0;
    const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's own writing end has to go before the reading starts. While it is open the pipe
    // never reports its end, and the loop below would wait for ever after the child has gone.
    close(out[1]);
    std::string output;
    char buffer[512];
    // Reads until the pipe ends or fails, and not at all when nothing was started. Draining comes
    // before waitpid: a child that writes more than the pipe holds would otherwise block, with the
    // parent waiting for its exit.
    for (ssize_t n; !failed && (n = read(out[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    if (failed)
        return { -1, "not started" };
    int status = 0;
    // A child ended by a signal has no exit code. It answers -1, but what it had written is still
    // handed back.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return { -1, output };
    return { WEXITSTATUS(status), output };
}

std::string exe()
{
    char path[1027] = {};
    // The size passed is one less than the buffer's, and the buffer starts zeroed, so the last
    // byte stays zero and the path is terminated even if it is cut.
    GetModuleFileName(nullptr, path, sizeof path - 1);
    return path;
}

TEST(AppArguments, SplittingSkipsTheProgramsOwnPathAndKeepsQuotedBlanks)
{
    // The program's path is expected as the first argument in each case, whether or not the line
    // names it. A line that begins with it, plain or quoted, must not yield it twice, and an empty
    // line yields it alone.
    const std::string self = exe();
    const std::vector<std::string> expected { self, "one", "two words", "three" };
    EXPECT_EQ(split("  one \"two words\"\tthree  "), expected);
    EXPECT_EQ(split((self + " one \"two words\" three").c_str()), expected) << "the program's path, plain";
    EXPECT_EQ(split(("\"" + self + "\" one \"two words\" three").c_str()), expected) << "the program's path, quoted";
    // A quote that is never closed takes everything up to the end of the line as one argument,
    // blanks included.
    EXPECT_EQ(split("one \"unclosed to the end"), (std::vector<std::string> { self, "one", "unclosed to the end" }));
    EXPECT_EQ(split(""), std::vector<std::string> { self });
}

TEST(AppArguments, OptionsAreRecognisedAndRemoved)
{
    struct Case {
        const char* line;
        std::vector<std::string> left;  // after the program's path
        const char* table;
        bool server;
        long thread;
        bool native;
        bool ok;
    };
    // Letter case does not matter, and the table's path may be joined to -rkel or be the next
    // argument. With nothing after it the table stays empty, which is no error. The thread number
    // is read as far as its digits go: "+7x" gives 7 and "abc" gives 0, while -1 means no server
    // option was there. A second server option makes the scan fail, with the first one's values
    // kept: "-skel123 -skel456" leaves 123. "-bkel12" is removed without effect on the fields
    // checked, and near misses such as "-rke" stay as ordinary arguments.
    const Case cases[] = {
        { "-RKEL/tmp/app.tbl doc.txt", { "doc.txt" }, "/tmp/app.tbl", false, -1, false, true },
        { "-rkel /tmp/app.tbl doc.txt", { "doc.txt" }, "/tmp/app.tbl", false, -1, false, true },
        { "doc.txt -rkel", { "doc.txt" }, "", false, -1, false, true },
        { "-skel123", {}, "", true, 123, false, true },
        { "a -SKELNATIVE45 b", { "a", "b" }, "", true, 45, true, true },
        { "-skel+7x", {}, "", true, 7, false, true },
        { "-skelabc", {}, "", true, 0, false, true },
        { "-bkel12 -x doc.txt", { "-x", "doc.txt" }, "", false, -1, false, true },
        { "-skel123 -skel456", {}, "", true, 123, false, false },
        { "-skelnative1 -skel2", {}, "", true, 1, true, false },
        { "-rke -skl plain", { "-rke", "-skl", "plain" }, "", false, -1, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string copy(c.line);
        int argc = 0;
        char** argv = nullptr;
        kelParseMainArgs(copy.data(), argc, argv);
        KelFrameworkOptions options;
        const bool ok = kelScanFrameworkOptions(argc, argv, options);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(options.fServer, c.server);
        EXPECT_EQ(options.fServerThread, c.thread);
        EXPECT_EQ(options.fNative, c.native);
        // After a conflict only the result and the server fields are compared. The table and the
        // remaining arguments are checked for successful scans alone.
        if (!ok)
            continue;
        // The file name can convert to a null pointer when no table was given. It is compared as
        // an empty string, since the cases write "" for that.
        EXPECT_STREQ(static_cast<const char*>(options.fTableFile) ? static_cast<const char*>(options.fTableFile) : "",
                     c.table);
        std::vector<std::string> left(argv + 1, argv + argc);
        EXPECT_EQ(left, c.left);
        // Removing options shortens the list, and the null that ends it must move down with it,
        // for code that walks argv without looking at argc.
        EXPECT_EQ(argv[argc], nullptr);
    }
}

// An application deletes the resource table and the timer when it goes:
// the process's own, which the class tables point into, are put aside for
// the scope.
class ProcessTablesAside {
public:
    // KEL::timer() answers a reference, so the slot itself is emptied here and filled again in the
    // destructor. Declare this object before the application: locals go in reverse order, and the
    // old pointers must come back only after the application has deleted what it finds in the
    // slots.
    ProcessTablesAside() : fTable(KEL::fResourceTable), fTimer(KEL::timer())
    {
        KEL::fResourceTable = nullptr;
        KEL::timer() = nullptr;
    }
    ~ProcessTablesAside()
    {
        KEL::fResourceTable = fTable;
        KEL::timer() = fTimer;
    }
    // A copy would put the same pointers back a second time, at the end of its own life.
    ProcessTablesAside(const ProcessTablesAside&) = delete;
    ProcessTablesAside& operator=(const ProcessTablesAside&) = delete;

private:
    KelTable* fTable;
    KelTimer* fTimer;
};

TEST(AppLanguage, TheMultiByteFlagFollowsTheUsersLanguage)
{
    const char* old = std::getenv("LC_ALL");
    // The text is copied because setenv may invalidate what getenv returned. Further down, old is
    // only tested for null, to tell a variable that was unset from one that was empty.
    const std::string saved = old ? old : "";
    const bool flagBefore = KEL::kelOsIsMultiByteLanguageBased;
    ProcessTablesAside aside;
    const std::pair<const char*, bool> cases[] = {
        { "ja_JP.UTF-8", true }, { "zh_TW", true }, { "ko_KR.EUC-KR", true }, { "en_US.UTF-8", false }, { "de_DE", false },
    };
    for (const auto& [locale, multiByte] : cases) {
        SCOPED_TRACE(locale);
        setenv("LC_ALL", locale, 1);
        // The flag is read right after construction, with no InitInstance, so the constructor has
        // to set it. A new application is made for each locale for that reason, after LC_ALL is
        // changed.
        KELAppBase app("language");
        EXPECT_EQ(KEL::kelOsIsMultiByteLanguageBased, multiByte);
    }
    if (old)
        setenv("LC_ALL", saved.c_str(), 1);
    else
        unsetenv("LC_ALL");
    KEL::kelOsIsMultiByteLanguageBased = flagBefore;
}

// An application whose command line the test gives; the process's
// resource table and timer are put aside for it and back afterwards.
class TestApp : public KELAppBase {
public:
    // m_lpCmdLine points into fLine's own buffer, so fLine must not be assigned or resized while
    // the application uses its command line.
    explicit TestApp(const std::string& line) : fLine(line) { m_lpCmdLine = fLine.data(); }
    long handleIPC(unsigned int message, unsigned int wParam, long lParam) override
    {
        fIPC.push_back({ message, wParam, lParam });
        // The posted quit ends Run, so a test can name in fQuitOn the message after which the loop
        // is to stop. The call is recorded first and therefore also shows up in fIPC.
        if (message == fQuitOn)
            PostQuitMessage(0);
        return 1;
    }
    struct Call {
        unsigned message, wParam;
        long lParam;
    };
    std::vector<Call> fIPC;
    unsigned fQuitOn { 0 };
    std::string fLine;
};

// Gives each test empty slots for the table and the timer, a cleared server flag, no recorded
// message boxes and a private runtime directory. The destructor puts the process's values back.
// The test's application is a local of the test body, so it is gone before that happens.
class AppStart : public ::testing::Test {
protected:
    AppStart()
        : fTable(KEL::fResourceTable), fTimer(KEL::timer()), fServer(KEL::kelIsServerApp)
    {
        KEL::fResourceTable = nullptr;
        KEL::timer() = nullptr;
        KEL::kelIsServerApp = false;
        twResetMessageBoxes();
        // A runtime directory of its own: other runs of this program, in
        // parallel, would otherwise own the IPC window of the same title.
        fRuntime = testing_support::makeTempFolder(::testing::TempDir() + "app28-runtime-XXXXXX");
        if (const char* old = std::getenv("TW_RUNTIME_DIR"))
            fOldRuntime = old;
        setenv("TW_RUNTIME_DIR", fRuntime.c_str(), 1);
        twResetWindows();
        // The process number keeps runs in parallel from writing or removing each other's table
        // file.
        fPath = ::testing::TempDir() + "app28-table-" + std::to_string(getpid()) + ".tab";
    }
    ~AppStart() override
    {
        KEL::fResourceTable = fTable;
        KEL::timer() = fTimer;
        KEL::kelIsServerApp = fServer;
        twResetMessageBoxes();
        std::remove(fPath.c_str());
        // An empty fOldRuntime stands for a variable that was not set, so it is removed again
        // instead of being set to nothing.
        if (fOldRuntime.empty())
            unsetenv("TW_RUNTIME_DIR");
        else
            setenv("TW_RUNTIME_DIR", fOldRuntime.c_str(), 1);
        twResetWindows();
        // The overload with an error code reports a failed removal there and does not throw it out
        // of the destructor. The folder goes last, when TW_RUNTIME_DIR no longer names it.
        std::error_code ignored;
        std::filesystem::remove_all(fRuntime, ignored);
    }
    // A table whose project names the framework class, with a marker.
    void writeTable(const char* frameworkClass)
    {
        KelTable written;
        // The project is a table nested under "Project", passed on through a KelData and not
        // deleted here. The marker lies beside it at the top level, so looking for it in the
        // application's table tells whether this file was loaded.
        auto* project = new KelTable;
        project->set(KelAtom("KelFramework"), KelData(KelAtom(frameworkClass)));
        written.set(KelAtom("Project"), KelData(project));
        written.set(KelAtom("App28 Marker"), KelData(28L));
        written.write(KelFilePath(fPath.c_str()), kelBinaryTableFormat, false, ' ', 0);
    }

    // Declared first, so it is set up before the other members and is the last of them to go.
    testing_support::RegistryScope fRegistry;
    KelTable* fTable;
    KelTimer* fTimer;
    bool fServer;
    std::string fPath;
    std::string fRuntime;
    std::string fOldRuntime;
};

TEST_F(AppStart, ASecondServerOptionFailsBeforeTheTimerOrTheFrameworkExist)
{
    writeTable("KelFramework");
    // The table option stands between the two server options. The table must still be missing
    // afterwards, which shows that the whole line is scanned before anything is loaded.
    TestApp app("-skel1 -rkel " + fPath + " -skel2");
    EXPECT_FALSE(app.InitInstance());
    const std::vector<TwMessageBoxRecord> boxes = twLastMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Remote argument confict. Only one of -pkel, -skel, -wkel may be specified");
    EXPECT_EQ(boxes[0].caption, "Error");
    // The mask picks the icon bits out of the style and leaves the button bits aside.
    EXPECT_EQ(boxes[0].style & 0xf0u, 0x10u) << "the stop icon";
    EXPECT_EQ(KEL::timer(), nullptr);
    EXPECT_EQ(KEL::fResourceTable, nullptr);
    EXPECT_EQ(static_cast<KelFramework*>(KelFramework::fMainFrame), nullptr);
    EXPECT_EQ(KELAppBase::ipcWindow(), nullptr) << "no IPC window after a conflict";
    EXPECT_EQ(twWinsockStartCount(), 0) << "sockets were started";
    // MFC calls ExitInstance even when InitInstance has failed, so the exit has to cope with a
    // start-up that made neither table, timer nor framework.
    app.ExitInstance();
}

TEST_F(AppStart, TheTableFileIsRefusedToAServerStartedApplication)
{
    writeTable("KelFramework");
    TestApp app("-rkel " + fPath + " -skel77");
    app.InitInstance();
    // The application still has a resource table, only not the one from the file. The pointer is
    // checked first because the next line goes through it.
    ASSERT_NE(KEL::fResourceTable, nullptr);
    EXPECT_FALSE(KEL::fResourceTable->entryExists(KelAtom("App28 Marker"))) << "the file was read";
    EXPECT_TRUE(KEL::kelIsServerApp);
    app.ExitInstance();
}

TEST_F(AppStart, AnUnknownFrameworkClassFailsStartUpButTheIPCWindowIsMade)
{
    writeTable("NoSuchFramework");
    TestApp app("-rkel" + fPath);
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(static_cast<KelFramework*>(KelFramework::fMainFrame), nullptr);
    // The IPC window does not depend on the framework, so it exists although the start-up failed,
    // and ExitInstance has to take it down again.
    EXPECT_NE(KELAppBase::ipcWindow(), nullptr);
    app.ExitInstance();
    EXPECT_EQ(KELAppBase::ipcWindow(), nullptr);
}

TEST_F(AppStart, StartsFromTheTableFileRunsTheLoopAndExitsInOrder)
{
    writeTable("KelFramework");
    const std::string doc = ::testing::TempDir() + "app28-missing-doc.txt";
    TestApp app("-RKEL " + fPath + " " + doc);
    // Only the difference from this count matters: one more after the start, and back to the same
    // number after the exit.
    const int socketsBefore = twWinsockStartCount();
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(twWinsockStartCount(), socketsBefore + 1) << "sockets started";
    ASSERT_NE(KEL::fResourceTable, nullptr);
    EXPECT_TRUE(KEL::fResourceTable->entryExists(KelAtom("App28 Marker"))) << "the table came from the file";
    EXPECT_NE(KEL::timer(), nullptr);
    KelFramework* framework = KelFramework::fMainFrame;
    ASSERT_NE(framework, nullptr);
    // The two left are the program's path and the document. "-RKEL" and the table's path after it
    // were both removed.
    EXPECT_EQ(KelFramework::argc(), 2) << "the options left the arguments";
    EXPECT_EQ(std::string(KelFramework::argv()[1]), doc);

    // The IPC window: its class and the program's path in capitals.
    HWND ipc = KELAppBase::ipcWindow();
    ASSERT_NE(ipc, nullptr);
    std::string title = exe();
    for (char& ch : title)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(FindWindow(kelIPCWindowClassName, title.c_str()), ipc);
    EXPECT_FALSE(IsWindowVisible(ipc));

    // Another thread asks for deletions: one through the queue, one posted
    // raw with an address never queued, which must be left alone.
    const int destroyedBefore = SampleRecord::fDestroyed;
    auto* stray = new SampleRecord;
    // Taken by mistake, it would be freed twice.
    std::unique_ptr<KelData> strayValue(new KelData(28L));
    std::atomic<bool> deletedWhileRunning { false };
    const DWORD mainThread = GetCurrentThreadId();
    AfxOleSetUserCtrl(FALSE);  // no main window: keep running
    std::thread other([&] {
        // The raw posts go in ahead of the queued requests, so the loop has had them before it
        // when the two genuine deletions are seen to be done.
        PostThreadMessage(mainThread, KEL_DELETE_THIS, 0, reinterpret_cast<LPARAM>(strayValue.get()));
        PostThreadMessage(mainThread, KEL_DELETE_THIS_POBJ, 0, reinterpret_cast<LPARAM>(stray));
        kelPostDeleteThis(new KelData(static_cast<KelProbeObject*>(new SampleRecord)));
        kelPostDeleteThisObject(new SampleRecord);
        // Waits at most 500 times 10 ms, about five seconds. The quit is posted either way, so
        // deletions that never run make the test fail and not hang.
        for (int i = 0; i < 500 && SampleRecord::fDestroyed < destroyedBefore + 2; ++i)
            Sleep(10);
        deletedWhileRunning = SampleRecord::fDestroyed == destroyedBefore + 2;
        PostThreadMessage(mainThread, WM_QUIT, 0, 0);
    });
    // Run goes through ExitInstance before it returns, as MFC's message loop does on a quit. The
    // test therefore makes no call of its own and can check the traces of the exit straight away.
    const int code = app.Run();
    other.join();
    AfxOleSetUserCtrl(TRUE);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(deletedWhileRunning) << "both queued deletions ran at idle, before the quit";
    EXPECT_EQ(SampleRecord::fDestroyed, destroyedBefore + 2) << "the stray address was taken";

    // The exit order's traces: no framework, no clients, no IPC window.
    EXPECT_EQ(static_cast<KelFramework*>(KelFramework::fMainFrame), nullptr);
    EXPECT_EQ(KelClient::fClients.length(), 0);
    EXPECT_EQ(KELAppBase::ipcWindow(), nullptr);
    EXPECT_EQ(FindWindow(kelIPCWindowClassName, title.c_str()), nullptr);
    EXPECT_EQ(twWinsockStartCount(), socketsBefore) << "sockets cleaned up";
    // Deleted only after the count was compared, because this deletion raises fDestroyed as well.
    delete stray;
}

// A window procedure is a plain function with no object behind it, so it shares its record with
// the test through this global. Clear it before each use.
std::vector<UINT> gReached;

LRESULT CALLBACK recordingProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KEYDOWN || message == WM_LBUTTONDOWN || message == WM_PAINT || message == 0x363)
        gReached.push_back(message);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(AppStart, EatingMessagesDropsInputKeepsPaintingAndPostsTheQuitAgain)
{
    TestApp app("");
    WNDCLASSEX windowClass {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.hInstance = GetModuleHandle(nullptr);
    windowClass.lpfnWndProc = recordingProcedure;
    windowClass.lpszClassName = "APP EATING TEST";
    RegisterClassEx(&windowClass);
    HWND window = CreateWindowEx(0, "APP EATING TEST", "eating", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 GetModuleHandle(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    gReached.clear();
    PostMessage(window, WM_KEYDOWN, 'A', 0);
    PostMessage(window, WM_PAINT, 0, 0);
    PostMessage(window, WM_LBUTTONDOWN, 0, 0);
    PostMessage(window, 0x363, 0, 0);
    // The quit is posted behind the four messages and its code, 7, must survive. A loop that
    // swallowed it would leave the program running after the user had ended it.
    PostQuitMessage(7);
    app.eatMessages(500);
    EXPECT_EQ(gReached, (std::vector<UINT> { WM_PAINT, 0x363 })) << "input reached the window, or painting did not";

    MSG msg {};
    // The first message found must be the quit, so this also shows that none of the four posted
    // before it was left in the queue.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT)) << "the quit read while eating was not posted again";
    EXPECT_EQ(msg.wParam, 7u);
    gReached.clear();
    PostMessage(window, WM_KEYDOWN, 'B', 0);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    // A true result would mean that the application had consumed the key press. Dropping input
    // must end with eatMessages.
    EXPECT_FALSE(app.PreTranslateMessage(&msg)) << "input is still dropped after eating";
    DestroyWindow(window);
    UnregisterClass("APP EATING TEST", GetModuleHandle(nullptr));
}

// A framework and an application that log the local road of the start-up.
class RoadFramework : public KelFramework {
public:
    // The log belongs to the application and is held here as a pointer, so the framework must not
    // be used after the RoadApp has gone.
    explicit RoadFramework(std::vector<std::string>& log, bool hasDialog) : fLog(&log), fHasDialog(hasDialog) { }
    KelDialog* getFrameworkDialog() override { return fHasDialog ? &fDialog : nullptr; }
    // The overrides from here to startup only write their names and do not call the base class, so
    // the log shows the order of the application's calls and nothing the framework does itself.
    void clientInit(KelClient* client) override
    {
        fLog->push_back(client == KelClient::localClient() ? "clientInit local" : "clientInit other");
    }
    bool clientValidate(KelClient*) override
    {
        fLog->push_back("clientValidate");
        return true;
    }
    void startup() override { fLog->push_back("startup"); }
    std::vector<std::string>* fLog;
    bool fHasDialog;
    KelDialog fDialog;
};

class RoadApp : public TestApp {
public:
    RoadApp(const std::string& line, bool hasDialog) : TestApp(line), fHasDialog(hasDialog) { }
    std::vector<std::string> fLog;
    bool fHasDialog;

protected:
    // This framework takes the place of the one the table names, which lets the test see its calls
    // in the same log as the application's own.
    void* createFramework() override { return new RoadFramework(fLog, fHasDialog); }
    bool validAsStandalone() override
    {
        fLog.push_back("validAsStandalone");
        return true;
    }
    bool displayMainDialog() override
    {
        fLog.push_back("displayMainDialog");
        return true;
    }
};

TEST_F(AppStart, TheLocalRoadRunsForStandAloneAndNativeServersOnlyAndNotWhenADialogExists)
{
    struct Case {
        const char* options;
        bool hasDialog;
        std::vector<std::string> log;
        long announcedThread;  // -1: no announcement posted
    };
    const std::vector<std::string> road { "validAsStandalone", "clientInit local", "clientValidate",
                                          "displayMainDialog", "startup" };
    writeTable("KelFramework");
    // Without a server option the whole road runs, but a framework with a dialog skips all of it,
    // startup included. "-skel123" runs startup alone and announces thread 123. "-skelnative45"
    // does both: the whole road, and an announcement of 45.
    const Case cases[] = {
        { "", false, road, -1 },
        { "", true, {}, -1 },
        { "-skel123", false, { "startup" }, 123 },
        { "-skelnative45", false, road, 45 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.options) + (c.hasDialog ? " with a dialog" : ""));
        // A server case leaves the flag set, and the fixture clears it only once per test, so each
        // pass has to clear it for itself.
        KEL::kelIsServerApp = false;
        RoadApp app(std::string(c.options) + " -rkel " + fPath, c.hasDialog);
        MSG stale;
        // Empties the queue first, so that an announcement found below can only come from this
        // pass.
        while (PeekMessage(&stale, nullptr, 0, 0, PM_REMOVE)) {
        }
        EXPECT_TRUE(app.InitInstance());
        EXPECT_EQ(app.fLog, c.log);
        MSG msg {};
        // The same number as lower and upper bound lets PeekMessage take this message alone,
        // whatever else the start-up has posted.
        const bool announced = PeekMessage(&msg, nullptr, KEL_POST_REMOTE_THREAD, KEL_POST_REMOTE_THREAD, PM_REMOVE);
        EXPECT_EQ(announced, c.announcedThread >= 0);
        if (announced) {
            EXPECT_EQ(msg.lParam, c.announcedThread);
            EXPECT_EQ(msg.hwnd, nullptr) << "a thread message";
        }
        app.ExitInstance();
        // The application's destructor lets the table and the timer go.
    }
}

int ipcWindowCount()
{
    int count = 0;
    // The callback is a plain function pointer, so the lambda captures nothing and gets the
    // counter's address through the LPARAM. TRUE keeps the enumeration going to the last window.
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            char name[128] = {};
            GetClassName(window, name, sizeof name);
            if (std::string(name) == kelIPCWindowClassName)
                ++*reinterpret_cast<int*>(data);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

// Another instance of the program owns the IPC window already: here another
// thread stands in for it. The application remembers that window, makes
// none, and does not destroy it at its exit.
TEST_F(AppStart, ASecondInstanceMakesNoIPCWindowAndLeavesTheFirstOnesAlone)
{
    writeTable("KelFramework");
    const std::string title = static_cast<const char*>(kelIPCWindowTitle());
    std::atomic<HWND> first { nullptr };
    std::atomic<bool> done { false };
    std::thread instance([&] {
        WNDCLASSEX windowClass {};
        windowClass.cbSize = sizeof windowClass;
        windowClass.hInstance = GetModuleHandle(nullptr);
        windowClass.lpfnWndProc = DefWindowProc;
        windowClass.lpszClassName = kelIPCWindowClassName;
        RegisterClassEx(&windowClass);
        HWND window = CreateWindowEx(0, kelIPCWindowClassName, title.c_str(), 0, 0, 0, 0, 0, nullptr, nullptr,
                                     GetModuleHandle(nullptr), nullptr);
        // Storing the handle tells the test that the window exists. The application may start only
        // after that, or it would find no window and make its own.
        first = window;
        // A window can be destroyed only by the thread that made it, so this thread stays alive
        // until the test has finished its checks.
        while (!done)
            Sleep(5);
        DestroyWindow(window);
    });
    while (!first)
        Sleep(5);
    {
        TestApp app("-rkel " + fPath);
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(KELAppBase::ipcWindow(), first.load()) << "the first instance's window is remembered";
        EXPECT_EQ(ipcWindowCount(), 1) << "a second window was made";
        app.ExitInstance();
        EXPECT_EQ(KELAppBase::ipcWindow(), nullptr);
        EXPECT_TRUE(IsWindow(first.load())) << "the other instance's window was destroyed";
    }
    done = true;
    instance.join();
    // The class can be unregistered only when no window of it is left, hence after the join.
    UnregisterClass(kelIPCWindowClassName, GetModuleHandle(nullptr));
}

// Neither filter is meant to do anything. Their addresses tell which of the two is installed in
// the module state's slot.
void appFilter(MSG*, CWnd*) { }
void otherFilter(MSG*, CWnd*) { }

// An application that brings a tool-tip filter of its own.
class FilteringApp : public TestApp {
public:
    using TestApp::TestApp;

protected:
    // The slot comes by reference, and assigning to it chooses the filter. An application that
    // does not override this leaves in place what was there.
    void setFilterToolTipHandler(void (*&filter)(MSG*, CWnd*)) override { filter = appFilter; }
};

// Records the module state its messages are handled in.
class StateWnd : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The state is read while the handler runs, since it is current only for the length of the
        // call. Other messages pass without touching fState.
        if (message == WM_USER)
            fState = AfxGetModuleState();
        return CWnd::WindowProc(message, wParam, lParam);
    }
    AFX_MODULE_STATE* fState { nullptr };
};

TEST_F(AppStart, TheFrameworksModuleStateGetsTheSlotsAtStartAndBeforeEveryMessage)
{
    writeTable("KelFramework");
    // Both slots belong to a module state that outlives this test, so their values are kept here
    // and put back at the end.
    AFX_MODULE_STATE* moduleState = KEL_GET_MODULE_STATE();
    const auto savedFilter = moduleState->m_pfnFilterToolTipMessage;
    const WNDPROC savedProcedure = moduleState->m_pfnAfxWndProc;
    {
        FilteringApp app("-rkel " + fPath);
        ASSERT_TRUE(app.InitInstance());
        moduleState = KEL_GET_MODULE_STATE();
        EXPECT_EQ(moduleState->m_pfnFilterToolTipMessage, appFilter) << "the application's filter at start-up";
        ASSERT_NE(moduleState->m_pfnAfxWndProc, nullptr);

        // Windows made now run their handlers in the object library's state.
        StateWnd wnd;
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, "state", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        wnd.SendMessage(WM_USER, 0, 0);
        ASSERT_NE(wnd.fState, nullptr);
        EXPECT_EQ(wnd.fState->m_hCurrentInstanceHandle, GetModuleHandle(TW_OBJECT_LIBRARY_NAME));
        wnd.DestroyWindow();

        // Both slots are emptied, as if other code had overwritten them, and PreTranslateMessage
        // has to fill them again. WM_NULL serves as the message because it asks for nothing.
        moduleState->m_pfnFilterToolTipMessage = nullptr;
        moduleState->m_pfnAfxWndProc = nullptr;
        MSG msg {};
        msg.message = WM_NULL;
        app.PreTranslateMessage(&msg);
        EXPECT_EQ(moduleState->m_pfnFilterToolTipMessage, appFilter) << "not installed again before a message";
        EXPECT_NE(moduleState->m_pfnAfxWndProc, nullptr);
        app.ExitInstance();
    }
    {
        // By default the filter another part of the program installed stays.
        TestApp app("-rkel " + fPath);
        // Installed before InitInstance, so both the start-up and the step before each message
        // have a chance to overwrite it, and neither may.
        moduleState->m_pfnFilterToolTipMessage = otherFilter;
        ASSERT_TRUE(app.InitInstance());
        MSG msg {};
        app.PreTranslateMessage(&msg);
        EXPECT_EQ(moduleState->m_pfnFilterToolTipMessage, otherFilter);
        app.ExitInstance();
    }
    moduleState->m_pfnFilterToolTipMessage = savedFilter;
    moduleState->m_pfnAfxWndProc = savedProcedure;
}

// A framework that notes whether the application was quitting when it was
// asked to close its file.
class ClosingFramework : public KelFramework {
public:
    bool validateCloseFile(KelCloseTool* tool) override
    {
        // Read before the base class runs, because the answer to its question can change the flag:
        // "Cancel" takes the quitting back.
        fQuittingWhenAsked = KEL::isQuitting();
        return KelFramework::validateCloseFile(tool);
    }
    bool fQuittingWhenAsked { false };
};

TEST(AppSaveAllModified, AskTheFrameworkToCloseAndStayWhenTheUserCancels)
{
    ProcessTablesAside aside;
    TestApp app("");
    EXPECT_TRUE(app.SaveAllModified()) << "without a framework nothing keeps the application";

    KelRef<ClosingFramework> framework(new ClosingFramework);
    // Constructing a framework makes it the main one. SaveAllModified finds it through fMainFrame
    // and is given no framework by the test.
    ASSERT_EQ(static_cast<KelFramework*>(KelFramework::fMainFrame), static_cast<ClosingFramework*>(framework));
    ASSERT_FALSE(KEL::isQuitting());
    struct Case {
        int answer;
        BOOL saved;
        bool quittingAfter;
    };
    // "No" first: it leaves the application quitting, which "Cancel" undoes.
    const Case cases[] = { { IDNO, TRUE, true }, { IDCANCEL, FALSE, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        twResetMessageBoxes();
        // Set again in each pass, because "No" clears it: the changes are given up and the
        // application may close. "Cancel" leaves it set, so its expected value is the opposite of
        // saved.
        KelFramework::fFileNeedsSaving = true;
        framework->fQuittingWhenAsked = false;
        twScriptMessageBoxAnswers({ c.answer });
        EXPECT_EQ(app.SaveAllModified(), c.saved);
        EXPECT_EQ(twLastMessageBoxes().size(), 1u) << "the close tool asked";
        EXPECT_TRUE(framework->fQuittingWhenAsked);
        EXPECT_EQ(KEL::isQuitting(), c.quittingAfter);
        EXPECT_EQ(static_cast<bool>(KelFramework::fFileNeedsSaving), !c.saved);
    }
    // Static state that would reach later tests: a file still marked as unsaved, and a pointer to
    // a framework whose reference ends with this test.
    KelFramework::fFileNeedsSaving = false;
    KelFramework::fMainFrame = nullptr;
    twResetMessageBoxes();
}

// The program started on its own logs its start and each step of its exit:
// the framework named in its table is made, another thread's deletion runs
// at idle, and the exit goes from the framework's own steps through the
// releases to the sockets and the IPC window. The framework is persistent:
// its data manager lets it go only when it is released, not when the exit
// disconnects it.
TEST_F(AppStart, AProgramStartedOnItsOwnRunsFromItsTableAndExitsInOrder)
{
    writeTable("ExitLogFramework");
    // The child inherits the environment, including the fixture's TW_RUNTIME_DIR, so it looks for
    // an IPC window in the private directory and not in that of another run.
    const auto [code, log] = runProgram({ "-rkel", fPath, "document.txt" });
    EXPECT_EQ(code, 0);
    // The log is compared as one text, so a step that is missing, repeated or out of order fails.
    // The socket counts place the clean-up: still 1 when the data source is released, and 0 by the
    // time the IPC window is destroyed.
    EXPECT_EQ(log,
              "init ExitLogFramework\n"
              "initDataSource\n"
              "startup document.txt\n"
              "started\n"
              "deleted idle value\n"
              "exitApplication\n"
              "disconnect closed the framework's dialog\n"
              "deleted exit object\n"
              "shutdown (persistent info 1)\n"
              "framework released (clients listed 0)\n"
              "the data manager let the framework go\n"
              "client released\n"
              "data source released (sockets 1)\n"
              "IPC window destroyed (sockets 0)\n"
              "IPC class unregistered\n"
              "exit 0\n");
}

// Another process finds the IPC window by its class and title; its
// registered message reaches the application object, while what it posts
// to pass for the server or to hand over an address is not taken.
TEST_F(AppStart, AnotherProcessReachesTheApplicationButNeverHandsItAPointerOrServerOrders)
{
    writeTable("KelFramework");
    TestApp app("-rkel " + fPath);
    ASSERT_TRUE(app.InitInstance());
    HWND ipc = KELAppBase::ipcWindow();
    ASSERT_NE(ipc, nullptr);
    // The same name gives the same number in each process of a session, so two programs can agree
    // on a message without sharing a constant.
    const UINT ping = RegisterWindowMessage("IPC TEST PING");
    auto* live = new SampleRecord;
    // The base for the check that live was not deleted. Its address goes to the other process as a
    // decimal number, and it is a real object of this process, so taking it would show in the
    // counter.
    const int destroyedBefore = SampleRecord::fDestroyed;
    const DWORD mainThread = GetCurrentThreadId();
    const std::string title = static_cast<const char*>(kelIPCWindowTitle());

    // runProgram returns only when the child has ended, so everything it posts has been sent
    // before the loop begins.
    const auto [code, output] = runProgram({ "--post", title, std::to_string(mainThread),
                                             std::to_string(reinterpret_cast<std::uintptr_t>(live)) });
    ASSERT_EQ(code, 0) << "1: the window was not found; 2: a post failed";

    AfxOleSetUserCtrl(FALSE);
    std::atomic<bool> done { false };
    std::thread watchdog([&] {
        // Should the ping not arrive, the quit after 1000 times 10 ms, about ten seconds, ends the
        // loop, and the checks below fail instead of the test hanging.
        for (int i = 0; i < 1000 && !done; ++i)
            Sleep(10);
        PostThreadMessage(mainThread, WM_QUIT, 0, 0);
    });
    // The ping, last of the posts, ends the loop.
    app.fQuitOn = ping;
    app.Run();
    done = true;
    watchdog.join();
    AfxOleSetUserCtrl(TRUE);

    // Exactly one call is expected. The other posts must not come through handleIPC either, and
    // the two parameters have to arrive unchanged.
    ASSERT_EQ(app.fIPC.size(), 1u) << "the registered message reached the application object";
    EXPECT_EQ(app.fIPC[0].message, ping);
    EXPECT_EQ(app.fIPC[0].wParam, 5u);
    EXPECT_EQ(app.fIPC[0].lParam, 6);
    EXPECT_EQ(SampleRecord::fDestroyed, destroyedBefore) << "an address from another process was taken";
    EXPECT_FALSE(KEL::kelIsServerApp) << "another process made the application a server application";
    EXPECT_FALSE(KEL::isQuitting()) << "another process's quit was obeyed";
    delete live;
}

} // namespace
