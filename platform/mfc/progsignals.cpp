// The program signals and the snapshots (platform/progsignals.hpp). A
// signal handler may do almost nothing: it notes the signal and writes a
// byte into a pipe. A thread of ours waits on the pipe and posts the loop's
// thread the WM_TIMER of a timer the facility owns there, whose procedure
// then does the work between two messages: the quit message, or a snapshot
// at the next idle moment (the short period of the same timer: a timer
// message comes only when no posted message, input or painting waits).
#include <platform/progsignals.hpp>

#include <platform/gdi.hpp>
#include <platform/kernel.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// How soon an idle moment is looked for while a snapshot is due, and the
// period of the timer otherwise (it then only carries the signals' posts).
constexpr UINT kLookPeriod = 20;
constexpr UINT kQuietPeriod = 3600 * 1000;

volatile std::sig_atomic_t gTerminateAsked = 0;
volatile std::sig_atomic_t gSnapshotAsked = 0;
// The pipe's writing end, for the handler; -1 while the facility is off.
volatile int gWakeFd = -1;

struct Signals {
    int pipe[2] { -1, -1 };
    DWORD thread { 0 };
    UINT_PTR timer { 0 };
    std::thread reader;
    struct sigaction previousTerm {};
    struct sigaction previousUsr1 {};
    std::string directory;
    bool snapshotDue { false };
};

std::atomic<Signals*> gSignals { nullptr };
std::atomic<int> gSnapshotCount { 0 };

void onSignal(int number)
{
    const int saved = errno;
    if (number == SIGTERM)
        gTerminateAsked = 1;
    else
        gSnapshotAsked = 1;
    const char byte = 1;
    if (gWakeFd >= 0)
        (void)!write(gWakeFd, &byte, 1);
    errno = saved;
}

BOOL CALLBACK collectShown(HWND window, LPARAM data)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId() && IsWindowVisible(window))
        reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
    return TRUE;
}

std::vector<HWND> shownWindows()
{
    std::vector<HWND> windows;
    EnumWindows(collectShown, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// The folder as it may be used: made when missing, refused when it is a
// link, no folder or another user's.
bool usableFolder(const std::string& directory, std::string& why)
{
    struct stat status {};
    if (lstat(directory.c_str(), &status) != 0) {
        if (errno != ENOENT || mkdir(directory.c_str(), 0700) != 0) {
            why = std::strerror(errno);
            return false;
        }
        // The umask may have taken bits away; the folder is ours alone.
        chmod(directory.c_str(), 0700);
        if (lstat(directory.c_str(), &status) != 0) {
            why = std::strerror(errno);
            return false;
        }
    }
    if (S_ISLNK(status.st_mode))
        why = "it is a symbolic link";
    else if (!S_ISDIR(status.st_mode))
        why = "it is not a folder";
    else if (status.st_uid != geteuid())
        why = "it belongs to another user";
    return why.empty();
}

void CALLBACK onSignalTimer(HWND, UINT, UINT_PTR, DWORD)
{
    Signals* signals = gSignals.load();
    if (!signals || signals->thread != GetCurrentThreadId())
        return;
    if (gTerminateAsked) {
        gTerminateAsked = 0;
        PostQuitMessage(0);
    }
    if (gSnapshotAsked) {
        gSnapshotAsked = 0;
        if (!signals->directory.empty()) {
            // Woken by a post, which comes ahead of painting: the picture
            // waits for the next idle moment.
            signals->snapshotDue = true;
            SetTimer(nullptr, signals->timer, kLookPeriod, onSignalTimer);
        }
        return;
    }
    if (!signals->snapshotDue || shownWindows().empty())
        return;
    signals->snapshotDue = false;
    twWriteSnapshots(signals->directory.c_str());
    SetTimer(nullptr, signals->timer, kQuietPeriod, onSignalTimer);
}

void readWakes(int fd, DWORD thread, UINT_PTR timer)
{
    for (;;) {
        char bytes[64];
        const ssize_t got = read(fd, bytes, sizeof bytes);
        if (got > 0) {
            PostThreadMessage(thread, WM_TIMER, timer, reinterpret_cast<LPARAM>(&onSignalTimer));
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        return;  // the writing end closed: the facility stops
    }
}

} // namespace

int twWriteSnapshots(const char* directory)
{
    const std::string folder = directory ? directory : "";
    std::string why;
    if (folder.empty() || !usableFolder(folder, why)) {
        std::fprintf(stderr, "snapshots: the folder \"%s\" is not used: %s\n", folder.c_str(),
                     why.empty() ? "no folder named" : why.c_str());
        return -1;
    }
    int written = 0;
    for (HWND window : shownWindows()) {
        const std::string name = "window-" + std::to_string(++gSnapshotCount) + ".png";
        const std::string part = folder + "/." + name + ".part";
        const std::string path = folder + "/" + name;
        unlink(part.c_str());
        if (!twWriteWindowPng(window, part.c_str()) || rename(part.c_str(), path.c_str()) != 0) {
            std::fprintf(stderr, "snapshots: %s could not be written: %s\n", path.c_str(), std::strerror(errno));
            unlink(part.c_str());
            return -1;
        }
        ++written;
    }
    return written;
}

BOOL twStartProgramSignals()
{
    if (gSignals.load())
        return FALSE;
    auto* signals = new Signals;
    signals->thread = GetCurrentThreadId();
    if (const char* directory = std::getenv("TW_SNAPSHOT_DIR"); directory && *directory) {
        signals->directory = directory;
        signals->snapshotDue = true;
    }
    if (pipe2(signals->pipe, O_CLOEXEC) != 0) {
        delete signals;
        return FALSE;
    }
    // The handler never waits: a full pipe already holds a wake-up.
    fcntl(signals->pipe[1], F_SETFL, fcntl(signals->pipe[1], F_GETFL) | O_NONBLOCK);
    signals->timer = SetTimer(nullptr, 0, signals->snapshotDue ? kLookPeriod : kQuietPeriod, onSignalTimer);
    Signals* none = nullptr;
    if (!signals->timer || !gSignals.compare_exchange_strong(none, signals)) {
        if (signals->timer)
            KillTimer(nullptr, signals->timer);
        close(signals->pipe[0]);
        close(signals->pipe[1]);
        delete signals;
        return FALSE;
    }
    gTerminateAsked = 0;
    gSnapshotAsked = 0;
    gWakeFd = signals->pipe[1];
    signals->reader = std::thread(readWakes, signals->pipe[0], signals->thread, signals->timer);
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, &signals->previousTerm);
    if (!signals->directory.empty())
        sigaction(SIGUSR1, &action, &signals->previousUsr1);
    return TRUE;
}

void twStopProgramSignals()
{
    Signals* signals = gSignals.load();
    if (!signals || signals->thread != GetCurrentThreadId())
        return;
    sigaction(SIGTERM, &signals->previousTerm, nullptr);
    if (!signals->directory.empty())
        sigaction(SIGUSR1, &signals->previousUsr1, nullptr);
    gWakeFd = -1;
    close(signals->pipe[1]);
    signals->reader.join();
    close(signals->pipe[0]);
    KillTimer(nullptr, signals->timer);
    gSignals.store(nullptr);
    delete signals;
}
