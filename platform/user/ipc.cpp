// Between processes of the user: each process that uses the window system
// takes a tag (the high bits of its window handles) and serves one socket in
// the runtime directory, through which other processes post to its windows
// and threads and wait for it to become idle; it lists its top-level windows
// there for FindWindow and EnumWindows.
//
// Files in the runtime directory:
//   tw-window-tag-N      held locked (flock) by the process that has tag N,
//                        for its life, and removed at its end; it holds that
//                        process's id (a file left by a process that was
//                        killed is taken again when its tag comes round)
//   tw-window-tags       the last tag handed out (tags go round, so a tag
//                        comes back only after the others); tw-window-tags.lock
//                        serialises the choice
//   tw-windows-N         the top-level windows of the process with tag N, one
//                        a line: handle, thread, process, class, title (the
//                        texts with spaces, control characters and backslashes
//                        written as \xNN)
//   tw-PID.sock          the process's socket (SOCK_SEQPACKET)
// A request is 28 bytes, seven 32-bit little-endian words: magic, kind,
// target (window or thread), message, wParam, lParam, time-out; the answer is
// 8 bytes: magic, status (0 or an error code). Only numbers travel.
//
// The server serves every connection it holds at once: each peer has its
// request time-out to send its one request, and a request cut off, too long
// or of another magic ends its own connection unanswered, so that a silent,
// slow or broken peer holds up no other sender.
#include "descriptor.hpp"
#include "wm.hpp"

#include <platform/window.hpp>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <sstream>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace tw::user {

namespace {

constexpr std::uint32_t kMagic = 0x314D5754;  // "TWM1"
constexpr std::uint32_t kPostToWindow = 1;
constexpr std::uint32_t kPostToThread = 2;
constexpr std::uint32_t kWaitIdle = 3;
constexpr std::size_t kRequestSize = 28;
constexpr std::size_t kReplySize = 8;
constexpr int kReplyTimeoutMs = 5000;
constexpr int kRequestTimeoutMs = 2000;
// Connections waiting for their request at once; a new one beyond them ends
// the one that has waited longest, once that one has had kLeastWaitMs to
// send its request. Until then new connections stay in the backlog: a crowd
// of senders that connect at once is served, not pushed out.
constexpr std::size_t kMostWaiting = 64;
constexpr int kLeastWaitMs = 250;
// How long the server leaves new connections in the backlog after the
// process ran out of descriptors.
constexpr int kAcceptPauseMs = 50;

using Descriptor = FileDescriptor;

struct Binding {
    std::mutex mutex;
    std::string directory;
    pid_t pid { 0 };
    unsigned tag { 0 };
    Descriptor tagLock;
    std::string socketPath;
    Descriptor listing;
    int wakeServer { -1 };  // the write end; closing it stops the server
    Binding* parentProcesses { nullptr };  // the binding a fork started this one over; kept, never used
    bool atExitRegistered { false };
};

Binding* gBinding = nullptr;

void forgetBindingAfterFork()
{
    // The child keeps the directory (it is the same user's), not the parent's
    // tag, socket or server.
    auto* fresh = new Binding;
    if (gBinding)
        fresh->directory = gBinding->directory;
    fresh->parentProcesses = gBinding;
    gBinding = fresh;
}

Binding& binding()
{
    static bool first = [] {
        gBinding = new Binding;
        pthread_atfork(nullptr, nullptr, forgetBindingAfterFork);
        return true;
    }();
    (void)first;
    return *gBinding;
}

void put32(unsigned char* at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<unsigned char>(value >> (8 * i));
}

std::uint32_t get32(const unsigned char* at)
{
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 | std::uint32_t(at[3]) << 24;
}

struct Request {
    std::uint32_t kind { 0 };
    std::uint32_t target { 0 };
    std::uint32_t message { 0 };
    std::uint32_t wParam { 0 };
    std::uint32_t lParam { 0 };
    std::uint32_t timeout { 0 };
};

std::string tagPath(const std::string& directory, unsigned tag)
{
    return directory + "/tw-window-tag-" + std::to_string(tag);
}

std::string listingPathOf(const std::string& directory, unsigned tag)
{
    return directory + "/tw-windows-" + std::to_string(tag);
}

std::string socketPathOf(const std::string& directory, DWORD pid)
{
    return directory + "/tw-" + std::to_string(pid) + ".sock";
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

bool writeFileAtomically(const std::string& path, const std::string& content)
{
    std::string scratch = path + ".new";
    {
        Descriptor fd(open(scratch.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (!fd.valid())
            return false;
        std::size_t done = 0;
        while (done < content.size()) {
            ssize_t written = write(fd.get(), content.data() + done, content.size() - done);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return false;
            done += std::size_t(written);
        }
    }
    return rename(scratch.c_str(), path.c_str()) == 0;
}

bool lockBlocking(int fd)
{
    int result;
    while ((result = flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    return result == 0;
}

// Takes the next free tag round the circle; its lock file stays locked for
// the life of the process.
unsigned acquireTag(const std::string& directory, Descriptor& held)
{
    Descriptor choosing(open((directory + "/tw-window-tags.lock").c_str(),
                             O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!choosing.valid() || !lockBlocking(choosing.get()))
        return 0;
    std::string counterPath = directory + "/tw-window-tags";
    unsigned last = static_cast<unsigned>(std::strtoul(readFile(counterPath).c_str(), nullptr, 10));
    for (unsigned i = 1; i <= kLastTag; ++i) {
        unsigned tag = (last + i - 1) % kLastTag + 1;
        Descriptor fd(open(tagPath(directory, tag).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (!fd.valid() || flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        std::string pid = std::to_string(getpid()) + "\n";
        if (ftruncate(fd.get(), 0) != 0 || pwrite(fd.get(), pid.data(), pid.size(), 0) != ssize_t(pid.size()))
            continue;
        writeFileAtomically(counterPath, std::to_string(tag) + "\n");
        held = std::move(fd);
        return tag;
    }
    return 0;
}

// Removes the tag's lock file as its holder ends, under the lock that
// serialises the choice of tags: a process choosing opens tag files only
// under it, so none can be left locking a file that is no longer listed.
void releaseTag(const std::string& directory, unsigned tag)
{
    Descriptor choosing(open((directory + "/tw-window-tags.lock").c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
    if (!choosing.valid() || !lockBlocking(choosing.get()))
        return;
    unlink(tagPath(directory, tag).c_str());
}

// The process that holds the tag now; 0 when nobody does.
DWORD processOfTag(const std::string& directory, unsigned tag)
{
    Descriptor fd(open(tagPath(directory, tag).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (!fd.valid())
        return 0;
    if (flock(fd.get(), LOCK_SH | LOCK_NB) == 0)
        return 0;  // not held: its process has ended
    char text[32] = {};
    ssize_t got = pread(fd.get(), text, sizeof text - 1, 0);
    return got > 0 ? static_cast<DWORD>(std::strtoul(text, nullptr, 10)) : 0;
}

DWORD processOfThread(DWORD thread)
{
    std::ifstream status("/proc/" + std::to_string(thread) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Tgid:", 0) == 0)
            return static_cast<DWORD>(std::strtoul(line.c_str() + 5, nullptr, 10));
    }
    return 0;
}

bool processIsLiveOfUser(DWORD pid)
{
    struct stat st;
    std::string proc = "/proc/" + std::to_string(pid);
    if (stat(proc.c_str(), &st) != 0 || st.st_uid != geteuid())
        return false;
    std::string stat = readFile(proc + "/stat");
    std::size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z' && stat[close + 2] != 'X';
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A field of the list: spaces, control characters and backslashes as \xNN,
// an empty text as \x00.
std::string escape(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F || byte == '\\') {
            out += "\\x";
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0xF]);
        } else {
            out.push_back(c);
        }
    }
    return out.empty() ? std::string("\\x00") : out;
}

bool unescape(std::string_view text, std::string& out)
{
    out.clear();
    if (text == "\\x00")
        return true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out.push_back(text[i]);
            continue;
        }
        if (i + 3 >= text.size() || text[i + 1] != 'x' || hexDigit(text[i + 2]) < 0 || hexDigit(text[i + 3]) < 0)
            return false;
        out.push_back(static_cast<char>(hexDigit(text[i + 2]) * 16 + hexDigit(text[i + 3])));
        i += 3;
    }
    return true;
}

// The list is rewritten in place under an exclusive lock and read under a
// shared one, so that a reader never sees half of it.
std::string readListingFile(const std::string& path)
{
    Descriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (!fd.valid())
        return std::string();
    int locked;
    while ((locked = flock(fd.get(), LOCK_SH)) != 0 && errno == EINTR) {
    }
    std::string content;
    char buffer[4096];
    ssize_t got;
    while ((got = read(fd.get(), buffer, sizeof buffer)) > 0)
        content.append(buffer, std::size_t(got));
    return content;
}

std::vector<ListedWindow> readListing(const std::string& directory, unsigned tag)
{
    std::vector<ListedWindow> windows;
    DWORD owner = processOfTag(directory, tag);
    if (!owner) {
        unlink(listingPathOf(directory, tag).c_str());
        return windows;
    }
    std::istringstream lines(readListingFile(listingPathOf(directory, tag)));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string handle, thread, process, className, title;
        if (!(fields >> handle >> thread >> process >> className >> title))
            continue;
        ListedWindow listed {};
        listed.handle = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(std::strtoul(handle.c_str(), nullptr, 16)));
        listed.thread = static_cast<DWORD>(std::strtoul(thread.c_str(), nullptr, 10));
        listed.process = static_cast<DWORD>(std::strtoul(process.c_str(), nullptr, 10));
        // A list left by an earlier holder of the tag does not count.
        if (tagOf(listed.handle) != tag || listed.process != owner || !unescape(className, listed.className)
            || !unescape(title, listed.title))
            continue;
        windows.push_back(std::move(listed));
    }
    return windows;
}

std::string meetingDirectory()
{
    Binding& b = binding();
    {
        std::lock_guard lock(b.mutex);
        if (!b.directory.empty())
            return b.directory;
    }
    return twRuntimeDirectory();
}

unsigned ownTag()
{
    Lock lock(wm().mutex);
    return wm().tag;
}

void setTimeout(int fd, int option, int milliseconds)
{
    timeval tv { milliseconds / 1000, (milliseconds % 1000) * 1000 };
    setsockopt(fd, SOL_SOCKET, option, &tv, sizeof tv);
}

// The peer's socket has room for the answer: it is the first and only thing
// sent on the connection, so sending never waits.
bool sendReply(int fd, std::uint32_t status)
{
    unsigned char bytes[kReplySize];
    put32(bytes, kMagic);
    put32(bytes + 4, status);
    return send(fd, bytes, sizeof bytes, MSG_NOSIGNAL | MSG_DONTWAIT) == ssize_t(sizeof bytes);
}

DWORD postRequestLocked(const Request& request, DWORD sender)
{
    std::shared_ptr<Queue> queue;
    HWND window = nullptr;
    if (request.kind == kPostToWindow) {
        window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(request.target));
        Window* target = findLocked(window);
        if (!target || target->life != Life::Alive)
            return ERROR_INVALID_WINDOW_HANDLE;
        if (target->windowClass->system)
            return ERROR_ACCESS_DENIED;
        queue = queueOfLocked(target->thread);
        if (!queue)
            return ERROR_INVALID_WINDOW_HANDLE;
    } else {
        queue = queueOfLocked(request.target);
        if (!queue)
            return ERROR_INVALID_THREAD_ID;
    }
    MSG msg { window, request.message, request.wParam, static_cast<LPARAM>(request.lParam), GetTickCount(), { 0, 0 } };
    return postLocked(*queue, msg, sender) ? 0 : ERROR_NOT_ENOUGH_QUOTA;
}

// The reply leaves while the lock is still held: once the message can be
// retrieved, the receiving thread may end the process (a WM_CLOSE, a quit
// message), and the sender must not see that as a failed post.
void postHereAndReply(int fd, const Request& request, DWORD sender)
{
    if (!acceptsForeignMessage(request.message)) {
        sendReply(fd, ERROR_ACCESS_DENIED);
        return;
    }
    Lock lock(wm().mutex);
    sendReply(fd, postRequestLocked(request, sender));
}

// A connection accepted and not answered yet: one whose request has not come,
// or one whose wait for input idle is still on.
struct Waiting {
    Descriptor connection;
    std::chrono::steady_clock::time_point deadline;
};

using Clock = std::chrono::steady_clock;

// What the server holds between turns, each list in the order its entries
// fall due. Waits for idle stay here rather than on threads of their own, so
// that a peer costs the process one slot of a bounded list and no more.
struct Served {
    std::vector<Waiting> requests;
    std::vector<Waiting> idleWaits;
};

// Adds to a list of at most kMostWaiting; beyond it the one that has waited
// longest ends unanswered.
void keepBounded(std::vector<Waiting>& list, Waiting waiting)
{
    if (list.size() >= kMostWaiting)
        list.erase(list.begin());
    auto at = std::upper_bound(list.begin(), list.end(), waiting.deadline,
                               [](Clock::time_point deadline, const Waiting& w) { return deadline < w.deadline; });
    list.insert(at, std::move(waiting));
}

bool processIdle()
{
    Lock lock(wm().mutex);
    return wm().idle;
}

void waitForIdle(Served& served, Descriptor connection, std::uint32_t timeout)
{
    const bool idle = processIdle();
    if (idle || timeout == 0) {
        sendReply(connection.get(), idle ? 0 : WAIT_TIMEOUT);
        return;
    }
    Clock::time_point deadline = timeout == INFINITE ? Clock::time_point::max()
                                                     : Clock::now() + std::chrono::milliseconds(timeout);
    keepBounded(served.idleWaits, { std::move(connection), deadline });
}

// Reads the connection's request and answers it, once the connection is
// readable; false while its request has not come yet.
bool serveConnection(Served& served, Descriptor& connection)
{
    unsigned char bytes[kRequestSize + 1];
    ssize_t got = recv(connection.get(), bytes, sizeof bytes, MSG_DONTWAIT);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return false;
    // Nothing, a request cut off or too long (the rest of a longer packet is
    // dropped), or one of another kind: the connection ends unanswered.
    if (got != ssize_t(kRequestSize) || get32(bytes) != kMagic)
        return true;
    ucred peer {};
    socklen_t length = sizeof peer;
    if (getsockopt(connection.get(), SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0)
        return true;
    // Only processes of this user may post here, whatever reached the socket.
    if (peer.uid != geteuid()) {
        sendReply(connection.get(), ERROR_ACCESS_DENIED);
        return true;
    }
    Request request { get32(bytes + 4), get32(bytes + 8), get32(bytes + 12), get32(bytes + 16), get32(bytes + 20),
                      get32(bytes + 24) };
    switch (request.kind) {
    case kPostToWindow:
    case kPostToThread:
        postHereAndReply(connection.get(), request, static_cast<DWORD>(peer.pid));
        return true;
    case kWaitIdle:
        waitForIdle(served, std::move(connection), request.timeout);
        return true;
    default:
        sendReply(connection.get(), ERROR_INVALID_PARAMETER);
        return true;
    }
}

// Takes the connections the backlog holds, serving each whose request has
// come already. Returns when to take more: now, or later when the list is
// full of peers still within their least wait, or the process has no
// descriptor left.
Clock::time_point acceptWaiting(int listening, Served& served)
{
    std::vector<Waiting>& requests = served.requests;
    for (;;) {
        const Clock::time_point now = Clock::now();
        if (requests.size() >= kMostWaiting) {
            // All wait as long, so the first falls due first and came first.
            Waiting& oldest = requests.front();
            const Clock::time_point came = oldest.deadline - std::chrono::milliseconds(kRequestTimeoutMs);
            if (!serveConnection(served, oldest.connection) && now < came + std::chrono::milliseconds(kLeastWaitMs))
                return came + std::chrono::milliseconds(kLeastWaitMs);
            requests.erase(requests.begin());
        }
        Descriptor connection(accept4(listening, nullptr, nullptr, SOCK_CLOEXEC));
        if (!connection.valid()) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return now;
            return now + std::chrono::milliseconds(kAcceptPauseMs);
        }
        if (!serveConnection(served, connection))
            requests.push_back({ std::move(connection), now + std::chrono::milliseconds(kRequestTimeoutMs) });
    }
}

// Ends the waits that fell due with WAIT_TIMEOUT, or all of them with success
// once the process is idle.
void answerIdleWaits(std::vector<Waiting>& idleWaits, Clock::time_point now, bool idle)
{
    std::erase_if(idleWaits, [&](const Waiting& w) {
        if (!idle && w.deadline > now)
            return false;
        sendReply(w.connection.get(), idle ? 0 : WAIT_TIMEOUT);
        return true;
    });
}

// The server stops when the binding closes the write end of the wake pipe.
// It owns the eventfd through which the window system says the process
// became idle, and withdraws it before closing it.
void serve(int listening, int wake, int idleSignal)
{
    Descriptor listenFd(listening);
    Descriptor wakeFd(wake);
    Descriptor idleFd(idleSignal);
    struct Withdraw {
        int fd;
        ~Withdraw()
        {
            Lock lock(wm().mutex);
            if (wm().idleSignal == fd)
                wm().idleSignal = -1;
        }
    } withdraw { idleSignal };
    Served served;
    std::vector<pollfd> fds;
    Clock::time_point acceptPausedUntil {};
    for (;;) {
        const Clock::time_point now = Clock::now();
        std::erase_if(served.requests, [&](const Waiting& w) { return w.deadline <= now; });
        answerIdleWaits(served.idleWaits, now, false);
        const bool accepting = now >= acceptPausedUntil;
        fds.assign({ { wake, POLLIN, 0 }, { idleSignal, POLLIN, 0 }, { accepting ? listening : -1, POLLIN, 0 } });
        constexpr std::size_t kFirstRequest = 3;
        for (const Waiting& w : served.requests)
            fds.push_back({ w.connection.get(), POLLIN, 0 });
        // A peer that hangs up or sends more while it waits for idle is done with.
        for (const Waiting& w : served.idleWaits)
            fds.push_back({ w.connection.get(), POLLIN, 0 });
        Clock::time_point due = Clock::time_point::max();
        if (!served.requests.empty())
            due = served.requests.front().deadline;
        if (!served.idleWaits.empty())
            due = std::min(due, served.idleWaits.front().deadline);
        if (!accepting)
            due = std::min(due, acceptPausedUntil);
        int timeout = -1;
        if (due != Clock::time_point::max())
            timeout = int(std::min<long long>(std::chrono::ceil<std::chrono::milliseconds>(due - now).count(), INT32_MAX));
        if (poll(fds.data(), nfds_t(fds.size()), timeout) < 0) {
            if (errno == EINTR || errno == ENOMEM)
                continue;
            return;
        }
        if (fds[0].revents)
            return;
        const std::size_t requestCount = served.requests.size();
        for (std::size_t i = 0; i < served.idleWaits.size(); ++i) {
            if (fds[kFirstRequest + requestCount + i].revents)
                served.idleWaits[i].connection = Descriptor();
        }
        std::erase_if(served.idleWaits, [](const Waiting& w) { return !w.connection.valid(); });
        // Requests served now may add waits for idle; those are polled next turn.
        for (std::size_t i = 0; i < requestCount; ++i) {
            if (fds[kFirstRequest + i].revents && serveConnection(served, served.requests[i].connection))
                served.requests[i].connection = Descriptor();
        }
        std::erase_if(served.requests, [](const Waiting& w) { return !w.connection.valid(); });
        if (fds[1].revents & POLLIN) {
            eventfd_t ignored;
            (void)eventfd_read(idleSignal, &ignored);
        }
        if (processIdle())
            answerIdleWaits(served.idleWaits, Clock::now(), true);
        if (fds[2].revents & POLLIN)
            acceptPausedUntil = acceptWaiting(listening, served);
    }
}

bool startServer(Binding& b)
{
    std::string path = socketPathOf(b.directory, GetCurrentProcessId());
    sockaddr_un address {};
    if (path.size() >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    Descriptor listening(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!listening.valid())
        return false;
    unlink(path.c_str());
    if (bind(listening.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return false;
    chmod(path.c_str(), 0600);
    int wake[2];
    if (listen(listening.get(), SOMAXCONN) != 0 || pipe2(wake, O_CLOEXEC) != 0) {
        unlink(path.c_str());
        return false;
    }
    Descriptor idleSignal(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (!idleSignal.valid()) {
        close(wake[0]);
        close(wake[1]);
        unlink(path.c_str());
        return false;
    }
    b.socketPath = path;
    b.wakeServer = wake[1];
    {
        Lock lock(wm().mutex);
        wm().idleSignal = idleSignal.get();
    }
    std::thread(serve, listening.release(), wake[0], idleSignal.release()).detach();
    return true;
}

void cleanUpAtExit()
{
    Binding& b = binding();
    if (b.pid != getpid())
        return;
    if (!b.socketPath.empty())
        unlink(b.socketPath.c_str());
    if (b.tag && b.tagLock.valid()) {
        unlink(listingPathOf(b.directory, b.tag).c_str());
        releaseTag(b.directory, b.tag);
    }
}

void unbindLocked(Binding& b)
{
    if (b.pid == getpid()) {
        if (b.wakeServer >= 0)
            close(b.wakeServer);
        if (!b.socketPath.empty())
            unlink(b.socketPath.c_str());
        if (b.tag && b.tagLock.valid()) {
            unlink(listingPathOf(b.directory, b.tag).c_str());
            releaseTag(b.directory, b.tag);
        }
    }
    b.wakeServer = -1;
    b.socketPath.clear();
    {
        Lock lock(wm().mutex);
        wm().listingFd = -1;
        wm().idleSignal = -1;
    }
    b.listing = Descriptor();
    b.tagLock = Descriptor();
    b.tag = 0;
    b.pid = 0;
}

void bindLocked(Binding& b)
{
    b.pid = getpid();
    if (b.directory.empty())
        b.directory = twRuntimeDirectory();
    unsigned tag = b.directory.empty() ? 0 : acquireTag(b.directory, b.tagLock);
    if (tag) {
        startServer(b);
        if (!b.atExitRegistered) {
            std::atexit(cleanUpAtExit);
            b.atExitRegistered = true;
        }
    } else {
        // Without a runtime directory the process still needs handles of its
        // own; nothing reaches it from outside.
        tag = 1 + static_cast<unsigned>(getpid()) % kLastTag;
    }
    b.tag = tag;
    if (b.tagLock.valid()) {
        b.listing = Descriptor(open(listingPathOf(b.directory, tag).c_str(),
                                    O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
    }
    Lock lock(wm().mutex);
    wm().tag = tag;
    wm().listingFd = b.listing.get();
    publishTopLevelLocked();
}

DWORD exchange(DWORD pid, const Request& request, int replyTimeoutMs, std::uint32_t& status)
{
    std::string path = socketPathOf(meetingDirectory(), pid);
    sockaddr_un address {};
    if (path.size() >= sizeof address.sun_path)
        return ERROR_INVALID_PARAMETER;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    Descriptor fd(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
    if (!fd.valid() || connect(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return ERROR_FILE_NOT_FOUND;
    unsigned char bytes[kRequestSize];
    put32(bytes, kMagic);
    put32(bytes + 4, request.kind);
    put32(bytes + 8, request.target);
    put32(bytes + 12, request.message);
    put32(bytes + 16, request.wParam);
    put32(bytes + 20, request.lParam);
    put32(bytes + 24, request.timeout);
    if (send(fd.get(), bytes, sizeof bytes, MSG_NOSIGNAL) != ssize_t(sizeof bytes))
        return ERROR_BROKEN_PIPE;
    setTimeout(fd.get(), SO_RCVTIMEO, replyTimeoutMs);
    unsigned char reply[kReplySize + 1];
    if (recv(fd.get(), reply, sizeof reply, 0) != ssize_t(kReplySize) || get32(reply) != kMagic)
        return ERROR_BROKEN_PIPE;
    status = get32(reply + 4);
    return 0;
}

BOOL post(DWORD pid, const Request& request, DWORD unreachable)
{
    std::uint32_t status = 0;
    if (exchange(pid, request, kReplyTimeoutMs, status) != 0) {
        SetLastError(unreachable);
        return FALSE;
    }
    if (status != 0) {
        SetLastError(status);
        return FALSE;
    }
    return TRUE;
}

} // namespace

bool acceptsForeignMessage(UINT message)
{
    return message == WM_NULL || message == WM_CLOSE || message >= WM_USER;
}

void ensureBound()
{
    Binding& b = binding();
    std::lock_guard lock(b.mutex);
    if (b.pid == getpid())
        return;
    bindLocked(b);
}

void rebind()
{
    Binding& b = binding();
    std::lock_guard lock(b.mutex);
    unbindLocked(b);
    b.directory.clear();
    bindLocked(b);
}

void writeListing(const std::vector<ListedWindow>& windows)
{
    std::string content;
    char head[64];
    for (const ListedWindow& window : windows) {
        std::snprintf(head, sizeof head, "%08lX %lu %lu ",
                      static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(window.handle)),
                      static_cast<unsigned long>(window.thread), static_cast<unsigned long>(window.process));
        content += head + escape(window.className) + ' ' + escape(window.title) + '\n';
    }
    int fd = wm().listingFd;
    if (fd < 0 || !lockBlocking(fd))
        return;
    std::size_t done = 0;
    while (done < content.size()) {
        ssize_t written = pwrite(fd, content.data() + done, content.size() - done, off_t(done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            break;
        done += std::size_t(written);
    }
    if (ftruncate(fd, off_t(done)) != 0)
        done = 0;
    flock(fd, LOCK_UN);
}

BOOL postToProcessWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    DWORD pid = processOfTag(meetingDirectory(), tagOf(window));
    if (!pid) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (!acceptsForeignMessage(message)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    Request request { kPostToWindow, static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window)), message,
                      static_cast<std::uint32_t>(wParam), static_cast<std::uint32_t>(lParam), 0 };
    return post(pid, request, ERROR_INVALID_WINDOW_HANDLE);
}

BOOL postToProcessThread(DWORD thread, UINT message, WPARAM wParam, LPARAM lParam)
{
    DWORD pid = thread ? processOfThread(thread) : 0;
    if (!pid || pid == GetCurrentProcessId()) {
        SetLastError(ERROR_INVALID_THREAD_ID);
        return FALSE;
    }
    if (!acceptsForeignMessage(message)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    Request request { kPostToThread, thread, message, static_cast<std::uint32_t>(wParam),
                      static_cast<std::uint32_t>(lParam), 0 };
    return post(pid, request, ERROR_INVALID_THREAD_ID);
}

std::vector<ListedWindow> listedWindows()
{
    std::string directory = meetingDirectory();
    std::vector<ListedWindow> windows;
    if (directory.empty())
        return windows;
    unsigned mine = ownTag();
    std::vector<unsigned> tags;
    if (DIR* dir = opendir(directory.c_str())) {
        while (dirent* entry = readdir(dir)) {
            std::string_view name(entry->d_name);
            if (name.rfind("tw-windows-", 0) != 0 || name.find('.') != std::string_view::npos)
                continue;
            unsigned tag = static_cast<unsigned>(std::strtoul(entry->d_name + 11, nullptr, 10));
            if (isTag(tag) && tag != mine)
                tags.push_back(tag);
        }
        closedir(dir);
    }
    std::sort(tags.begin(), tags.end());
    for (unsigned tag : tags) {
        std::vector<ListedWindow> listed = readListing(directory, tag);
        windows.insert(windows.end(), listed.begin(), listed.end());
    }
    return windows;
}

bool findListed(HWND window, ListedWindow& out)
{
    unsigned tag = tagOf(window);
    std::string directory = meetingDirectory();
    if (!isTag(tag) || directory.empty())
        return false;
    for (const ListedWindow& listed : readListing(directory, tag)) {
        if (listed.handle == window) {
            out = listed;
            return true;
        }
    }
    return false;
}

} // namespace tw::user

using namespace tw::user;

DWORD twWaitForInputIdle(DWORD processId, DWORD milliseconds)
{
    auto start = std::chrono::steady_clock::now();
    auto remaining = [&]() -> std::int64_t {
        if (milliseconds == INFINITE)
            return INT32_MAX;
        auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        return std::max<std::int64_t>(0, std::int64_t(milliseconds) - spent);
    };
    for (;;) {
        if (!processIsLiveOfUser(processId)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return WAIT_FAILED;
        }
        std::int64_t left = remaining();
        Request request { kWaitIdle, 0, 0, 0, 0, milliseconds == INFINITE ? INFINITE : std::uint32_t(left) };
        std::uint32_t status = 0;
        int replyTimeout = static_cast<int>(std::min<std::int64_t>(left, INT32_MAX - 2000) + 2000);
        if (exchange(processId, request, replyTimeout, status) == 0)
            return status == 0 ? 0 : WAIT_TIMEOUT;
        if (left == 0)
            return WAIT_TIMEOUT;
        // Not serving yet: it has not reached its first message queue.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min<std::int64_t>(left, 2)));
    }
}

std::string twMessageSocketPath()
{
    Binding& b = binding();
    std::lock_guard lock(b.mutex);
    return b.pid == getpid() ? b.socketPath : std::string();
}
