// Between processes of the user: another process finds a window by class and
// title, lists it, posts to it and to its thread and never waits on a send;
// messages that carry pointers and messages from another user are refused;
// a launched process is waited for until it is idle; a process that ended
// leaves nothing behind that could be taken for a window.
#include "probe_runner.hpp"
#include "wintest.hpp"

#include <filesystem>
#include <signal.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class OtherProcesses : public WindowTest {
protected:
    std::map<std::string, std::string> environment() const { return { { "TW_RUNTIME_DIR", fDirectory } }; }

    // The posted messages of this thread, as "number wParam lParam from sender".
    std::vector<std::string> arrived()
    {
        std::vector<std::string> got;
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_PAINT || msg.message == WM_TIMER)
                continue;
            std::ostringstream line;
            line << (msg.hwnd ? "window " : "thread ") << std::hex << msg.message << std::dec << " " << msg.wParam
                 << " " << msg.lParam << (twMessageSenderProcess() == GetCurrentProcessId() ? " from us" : " from them");
            got.push_back(line.str());
            fSenders.push_back(twMessageSenderProcess());
        }
        return got;
    }

    std::vector<DWORD> fSenders;
};

std::string valueOf(const std::string& out, const std::string& key)
{
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind(key + " ", 0) == 0)
            return line.substr(key.size() + 1);
    }
    return "(missing)";
}

} // namespace

TEST_F(OtherProcesses, FindListAndPostToAWindowAndItsThread)
{
    HWND target = makeWith(
        [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_USER + 5)
                return 77;  // what a send that reached the window would answer
            return std::nullopt;
        },
        "Target Window", WS_POPUP, 0, 0, 10, 10);
    ProbeRun run = startProbe({ "reach", "twtestwindow", "TARGET WINDOW" }, environment());
    DWORD probe = DWORD(run.pid);
    ProbeResult result = finishProbe(run);
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_EQ(valueOf(result.out, "process"), std::to_string(GetCurrentProcessId()));
    EXPECT_EQ(valueOf(result.out, "class"), kTestClass);
    EXPECT_EQ(valueOf(result.out, "title"), "Target Window");
    EXPECT_EQ(valueOf(result.out, "listed"), "1");
    EXPECT_EQ(valueOf(result.out, "window"), "1");
    EXPECT_EQ(valueOf(result.out, "sent"), "0") << "a send to another process answers 0 at once";
    EXPECT_EQ(valueOf(result.out, "posted"), "1");
    EXPECT_EQ(valueOf(result.out, "posted to thread"), "1");
    EXPECT_EQ(valueOf(result.out, "pointer message"), "0 5") << "refused: ERROR_ACCESS_DENIED";

    EXPECT_EQ(arrived(), (std::vector<std::string> { "window 407 11 22 from them", "thread 408 33 44 from them" }));
    EXPECT_EQ(fSenders, (std::vector<DWORD> { probe, probe })) << "the sender as the receiving side saw it";
    char title[32];
    GetWindowText(target, title, sizeof title);
    EXPECT_STREQ(title, "Target Window");
}

TEST_F(OtherProcesses, AMessageFromAnotherUserIsRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to make a sender of another user";
    HWND target = make("target", WS_POPUP, 0, 0, 10, 10);
    DWORD thread = GetCurrentThreadId();
    // The runtime directory keeps other users out; open it to everyone, so
    // that the sender reaches the socket and the receiver's own check is what
    // refuses it.
    chmod(fDirectory.c_str(), 0755);
    for (const auto& entry : std::filesystem::directory_iterator(fDirectory))
        chmod(entry.path().c_str(), 0666);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(3);
        BOOL toWindow = PostMessage(target, WM_USER + 1, 0, 0);
        DWORD windowError = GetLastError();
        BOOL toThread = PostThreadMessage(thread, WM_USER + 2, 0, 0);
        DWORD threadError = GetLastError();
        _exit(toWindow || toThread ? 1 : (windowError == ERROR_ACCESS_DENIED && threadError == ERROR_ACCESS_DENIED ? 0 : 2));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    chmod(fDirectory.c_str(), 0700);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: a post went through; 2: refused for another reason; 3: no setuid";
    EXPECT_TRUE(arrived().empty());
}

TEST_F(OtherProcesses, ALaunchedProcessIsWaitedForUntilItIsIdle)
{
    ProbeRun run = startProbe({ "serve", "150" }, environment());
    ASSERT_GT(run.pid, 0);
    DWORD probe = DWORD(run.pid);
    EXPECT_EQ(twWaitForInputIdle(probe, 20000), 0u);
    HWND window = FindWindow("TwProbeWindow", "Probe");
    ASSERT_NE(window, nullptr) << "its window was listed before it waited";
    DWORD process = 0;
    EXPECT_NE(GetWindowThreadProcessId(window, &process), 0u);
    EXPECT_EQ(process, probe);
    EXPECT_TRUE(PostMessage(window, WM_USER + 1, 5, 6));
    EXPECT_TRUE(PostMessage(window, WM_CLOSE, 0, 0));
    ProbeResult result = finishProbe(run);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    std::string me = std::to_string(GetCurrentProcessId());
    EXPECT_EQ(result.out, "got 0401 5 6 from " + me + "\ngot 0010 0 0 from " + me + "\n");
    EXPECT_FALSE(IsWindow(window)) << "gone with its process";
    EXPECT_EQ(FindWindow("TwProbeWindow", nullptr), nullptr);
}

TEST_F(OtherProcesses, AThreadWithoutWindowsIsReachedThroughItsQueue)
{
    ProbeRun run = startProbe({ "listen" }, environment());
    DWORD probe = DWORD(run.pid);
    ASSERT_EQ(twWaitForInputIdle(probe, 20000), 0u);
    DWORD mainThread = probe;  // a process's first thread has its process's id
    EXPECT_TRUE(PostThreadMessage(mainThread, WM_USER + 8, 1, 2));
    EXPECT_TRUE(PostThreadMessage(mainThread, WM_USER + 9, 0, 0));
    ProbeResult result = finishProbe(run);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "got 0408 1 2 from " + std::to_string(GetCurrentProcessId()) + "\n");
    SetLastError(0);
    EXPECT_FALSE(PostThreadMessage(mainThread, WM_USER, 0, 0)) << "its thread is gone";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_THREAD_ID);
}

TEST_F(OtherProcesses, AProcessThatNeverWaitsForInputTimesOutAndAnEndedOneFails)
{
    ProbeRun run = startProbe({ "sleep", "400" }, environment());
    DWORD probe = DWORD(run.pid);
    EXPECT_EQ(twWaitForInputIdle(probe, 100), WAIT_TIMEOUT);
    finishProbe(run);
    EXPECT_EQ(twWaitForInputIdle(probe, 100), WAIT_FAILED);
}

TEST_F(OtherProcesses, AKilledProcessLeavesNoWindowBehind)
{
    ProbeRun run = startProbe({ "serve", "0" }, environment());
    ASSERT_EQ(twWaitForInputIdle(DWORD(run.pid), 20000), 0u);
    HWND window = FindWindow("TwProbeWindow", "Probe");
    ASSERT_NE(window, nullptr);
    kill(run.pid, SIGKILL);
    finishProbe(run);
    EXPECT_EQ(FindWindow("TwProbeWindow", nullptr), nullptr) << "its list is not believed";
    EXPECT_FALSE(IsWindow(window));
    SetLastError(0);
    EXPECT_FALSE(PostMessage(window, WM_USER, 0, 0));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}
