// Between processes of the user: another process finds a window by class and
// title, lists it, posts to it and to its thread and never waits on a send;
// messages that carry pointers and messages from another user are refused;
// a launched process is waited for until it is idle; a process that ended
// leaves nothing behind that could be taken for a window; peers that are
// silent, slow or send requests cut off or malformed hold up nobody else,
// and a crowd of senders posting at once is served whole and in order.
#include "probe_runner.hpp"
#include "wintest.hpp"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <poll.h>
#include <signal.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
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

// A peer of this process's own socket that speaks the wire format itself.
class RawPeer {
public:
    // Connected once the receiver's backlog has room, within a second.
    explicit RawPeer(const std::string& path)
        : fFd(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0))
    {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (!(fConnected = connect(fFd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
               && errno == EAGAIN && std::chrono::steady_clock::now() < until)
            usleep(1000);
    }
    ~RawPeer() { close(fFd); }
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    bool connected() const { return fConnected; }
    bool send(const std::string& packet) const
    {
        return ::send(fFd, packet.data(), packet.size(), MSG_NOSIGNAL) == ssize_t(packet.size());
    }
    // The status answered within `ms`; "closed" when the receiver ended the
    // connection without one, "none" when it neither answered nor closed.
    std::string answer(int ms) const
    {
        pollfd ready { fFd, POLLIN, 0 };
        if (poll(&ready, 1, ms) != 1)
            return "none";
        unsigned char reply[16];
        ssize_t got = recv(fFd, reply, sizeof reply, 0);
        if (got <= 0)
            return "closed";
        if (got != 8 || std::memcmp(reply, "TWM1", 4) != 0)
            return "garbled";
        return std::to_string(reply[4] | reply[5] << 8 | reply[6] << 16 | reply[7] << 24);
    }

private:
    int fFd;
    bool fConnected { false };
};

// A request of the wire format: magic, kind, target, message, wParam,
// lParam, time-out, each 32 bits little-endian.
std::string request(std::uint32_t kind, std::uint32_t target, std::uint32_t message, std::uint32_t wParam = 0,
                    const char* magic = "TWM1", std::uint32_t timeout = 0)
{
    std::string bytes(magic, 4);
    for (std::uint32_t word : { kind, target, message, wParam, 0u, timeout }) {
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>(word >> (8 * i));
    }
    return bytes;
}

constexpr std::uint32_t kPostToThread = 2;
// An answer held up by a silent peer comes after the 2 s the peer is given;
// anything sooner is prompt, however loaded the machine.
constexpr int kPromptly = 1500;
constexpr std::uint32_t kWaitIdle = 3;

// The number of threads the process runs now.
int threadsOf(int pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Threads:", 0) == 0)
            return std::atoi(line.c_str() + 8);
    }
    return -1;
}

} // namespace

TEST_F(OtherProcesses, SilentSlowAndMalformedPeersHoldUpNoOtherSender)
{
    const std::string socketPath = twMessageSocketPath();
    ASSERT_FALSE(socketPath.empty());
    const DWORD me = GetCurrentThreadId();
    arrived();  // this thread's queue is made by its first look
    std::vector<std::unique_ptr<RawPeer>> silent;
    auto postAfterSilentPeers = [&](std::size_t peers, std::uint32_t number) {
        while (silent.size() < peers) {
            silent.push_back(std::make_unique<RawPeer>(socketPath));
            ASSERT_TRUE(silent.back()->connected()) << silent.size();
        }
        RawPeer sender(socketPath);
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(sender.send(request(kPostToThread, me, WM_USER + number, number)));
        EXPECT_EQ(sender.answer(kPromptly), "0") << "a post after " << peers << " silent peers";
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(kPromptly)) << peers;
    };
    postAfterSilentPeers(3, 0x10);
    // More silent peers than the receiver keeps waiting at once.
    postAfterSilentPeers(80, 0x11);
    RawPeer slow(socketPath);
    ASSERT_TRUE(slow.connected());
    const std::string good = request(kPostToThread, me, WM_USER);
    const std::string half = good.substr(0, 14);
    struct Case {
        const char* what;
        std::vector<std::string> packets;
        const char* answer;
    };
    const Case cases[] = {
        { "nothing, then gone", {}, "closed" },
        { "an empty packet", { "" }, "closed" },
        { "cut off", { good.substr(0, 27) }, "closed" },
        { "one byte too many", { good + "x" }, "closed" },
        { "in two halves", { half, good.substr(14) }, "closed" },
        { "another magic", { request(kPostToThread, me, WM_USER, 0, "TWM2") }, "closed" },
        { "an unknown kind", { request(9, me, WM_USER) }, "87" },
        { "a message with a pointer", { request(kPostToThread, me, WM_SETTEXT) }, "5" },
    };
    std::vector<std::string> expected { "thread 410 16 0 from us", "thread 411 17 0 from us" };
    std::uint32_t number = 0;
    for (const Case& c : cases) {
        auto bad = std::make_unique<RawPeer>(socketPath);
        // The receiver may end the connection at the first packet, before a
        // later one is sent: only the first must go.
        for (std::size_t i = 0; i < c.packets.size(); ++i) {
            const bool sent = bad->send(c.packets[i]);
            if (i == 0) {
                ASSERT_TRUE(sent) << c.what;
            }
        }
        if (c.packets.empty())
            bad.reset();
        RawPeer sender(socketPath);
        ++number;
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(sender.send(request(kPostToThread, me, WM_USER + number, number))) << c.what;
        EXPECT_EQ(sender.answer(kPromptly), "0") << "a post after " << c.what;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(kPromptly)) << c.what;
        std::ostringstream line;
        line << "thread " << std::hex << WM_USER + number << std::dec << " " << number << " 0 from us";
        expected.push_back(line.str());
        if (bad) {
            EXPECT_EQ(bad->answer(1000), c.answer) << c.what;
        }
    }
    ASSERT_TRUE(slow.send(request(kPostToThread, me, WM_USER + 99, 99)));
    EXPECT_EQ(slow.answer(1000), "0") << "a slow peer is served when its request comes";
    expected.push_back("thread 463 99 0 from us");
    EXPECT_EQ(arrived(), expected) << "nothing of the malformed requests was posted";
}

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

TEST_F(OtherProcesses, AnEndedProcessTakesItsTagFileAlong)
{
    auto tagFiles = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(fDirectory)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("tw-window-tag-", 0) == 0)
                names.push_back(name);
        }
        return names;
    };
    makeWith([](HWND, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> { return std::nullopt; }, "Target Window",
             WS_POPUP, 0, 0, 10, 10);
    const std::vector<std::string> ours = tagFiles();
    ASSERT_EQ(ours.size(), 1u);
    for (int i = 0; i < 3; ++i) {
        ProbeResult result = finishProbe(startProbe({ "reach", "twtestwindow", "TARGET WINDOW" }, environment()));
        ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    }
    EXPECT_EQ(tagFiles(), ours) << "each probe's tag file went with it";
}

TEST_F(OtherProcesses, AMessageFromAnotherUserIsRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to make a sender of another user";
    HWND target = make("target", WS_POPUP, 0, 0, 10, 10);
    DWORD thread = GetCurrentThreadId();
    arrived();  // what earlier tests left in this thread's queue is not the sender's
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
        // Said on the way out, so that a refusal for another reason names it.
        std::fprintf(stderr, "post to window: %d, error %lu; post to thread: %d, error %lu\n", toWindow,
                     static_cast<unsigned long>(windowError), toThread, static_cast<unsigned long>(threadError));
        _exit(toWindow || toThread ? 1 : (windowError == ERROR_ACCESS_DENIED && threadError == ERROR_ACCESS_DENIED ? 0 : 2));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    chmod(fDirectory.c_str(), 0700);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: a post went through; 2: refused for another reason; 3: no setuid";
    const std::vector<std::string> got = arrived();
    EXPECT_TRUE(got.empty()) << got.front();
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

TEST_F(OtherProcesses, PeersWaitingForABusyProcessCostItNoThreadsAndHoldUpNoPost)
{
    ProbeRun run = startProbe({ "busy", "3000" }, environment());
    char bound[16] = {};
    ASSERT_GT(read(run.out, bound, sizeof bound - 1), 0);
    ASSERT_STREQ(bound, "bound\n");
    const std::string socketPath = fDirectory + "/tw-" + std::to_string(run.pid) + ".sock";
    const int before = threadsOf(run.pid);
    std::vector<std::unique_ptr<RawPeer>> waiting;
    for (int i = 0; i < 100; ++i) {
        waiting.push_back(std::make_unique<RawPeer>(socketPath));
        ASSERT_TRUE(waiting.back()->connected()) << i;
        ASSERT_TRUE(waiting.back()->send(request(kWaitIdle, 0, 0, 0, "TWM1", INFINITE))) << i;
    }
    EXPECT_EQ(waiting.back()->answer(300), "none") << "a wait for idle lasts while the process is busy";
    EXPECT_EQ(waiting.front()->answer(300), "closed") << "the longest wait beyond those kept ends";
    EXPECT_LE(threadsOf(run.pid), before) << "no thread a wait";
    RawPeer sender(socketPath);
    ASSERT_TRUE(sender.send(request(kPostToThread, DWORD(run.pid), WM_USER)));
    EXPECT_EQ(sender.answer(1000), "0");
    EXPECT_EQ(twWaitForInputIdle(DWORD(run.pid), 100), WAIT_TIMEOUT);
    kill(run.pid, SIGKILL);
    finishProbe(run);
    EXPECT_EQ(waiting.back()->answer(1000), "closed") << "an ended process leaves no wait open";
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

// Many more senders at once than the receiver keeps waiting: each post is
// taken, and each sender's posts come in the order it made them.
TEST_F(OtherProcesses, HundredsOfSendersAtOnceAreAllServedInTheirOrder)
{
    constexpr int kProcesses = 100;
    constexpr int kThreads = 8;
    constexpr int kPosts = 10;
    make("flooded", WS_POPUP, 0, 0, 10, 10);
    arrived();
    const long long at = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::system_clock::now().time_since_epoch()).count() + 1500;
    std::vector<ProbeRun> runs;
    for (int i = 0; i < kProcesses; ++i) {
        runs.push_back(startProbe({ "flood", "twtestwindow", "FLOODED", std::to_string(kThreads), std::to_string(kPosts),
                                    std::to_string(at) },
                                  environment()));
        ASSERT_GT(runs.back().pid, 0);
    }
    int refusedProcesses = 0;
    std::string refusals;
    for (ProbeRun& run : runs) {
        ProbeResult result = finishProbe(run);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        if (result.out.rfind("refused 0 ", 0) != 0) {
            ++refusedProcesses;
            refusals = result.out;
        }
    }
    EXPECT_EQ(refusedProcesses, 0) << "the last said: " << refusals;
    // Per sender thread, the numbers of its posts as they arrived.
    std::map<std::pair<DWORD, WPARAM>, std::vector<LPARAM>> received;
    MSG msg;
    std::size_t count = 0;
    while (PeekMessage(&msg, nullptr, WM_USER + 10, WM_USER + 10, PM_REMOVE)) {
        received[{ twMessageSenderProcess(), msg.wParam }].push_back(msg.lParam);
        ++count;
    }
    EXPECT_EQ(count, std::size_t(kProcesses * kThreads * kPosts));
    std::vector<LPARAM> inOrder(kPosts);
    for (int i = 0; i < kPosts; ++i)
        inOrder[i] = i;
    for (const auto& [sender, numbers] : received)
        EXPECT_EQ(numbers, inOrder) << "process " << sender.first << " thread " << sender.second;
}

// A sender held up between its connect and its request (as a loaded machine
// may hold it) keeps its place while a crowd of newer connections comes:
// they wait in the backlog until it has had its time.
TEST_F(OtherProcesses, ASenderSlowToSendIsNotPushedOutByNewerConnections)
{
    const std::string socketPath = twMessageSocketPath();
    ASSERT_FALSE(socketPath.empty());
    const DWORD me = GetCurrentThreadId();
    arrived();
    RawPeer sender(socketPath);
    ASSERT_TRUE(sender.connected());
    // Each step is given time to be taken by the receiver before the next.
    usleep(50000);
    std::vector<std::unique_ptr<RawPeer>> crowd;
    for (int i = 0; i < 100; ++i)
        crowd.push_back(std::make_unique<RawPeer>(socketPath));
    usleep(50000);
    ASSERT_TRUE(sender.send(request(kPostToThread, me, WM_USER + 1, 1)));
    EXPECT_EQ(sender.answer(kPromptly), "0");
    EXPECT_EQ(arrived(), std::vector<std::string> { "thread 401 1 0 from us" });
}
