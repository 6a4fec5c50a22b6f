// Records, client connections and the console log of the server.
#include "servconn.hpp"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::timed_mutex& consoleMutex()
{
    static std::timed_mutex* m = new std::timed_mutex;
    return *m;
}

std::recursive_mutex& listMutex()
{
    static std::recursive_mutex* m = new std::recursive_mutex;
    return *m;
}

// The server's static set-up: the list mutex, the console mutex and the
// stop event, before main. The registered message waits for the server's
// account: it binds the process to a runtime directory.
[[maybe_unused]] const bool kSetUp = [] {
    consoleMutex();
    kelServer();
    return initializeListMutex();
}();

// The children this server launched and has not reaped: they outlive their
// records (a record goes with its last connection), and end with the server.
// Guarded by the list mutex.
std::set<pid_t>& launched()
{
    static auto* pids = new std::set<pid_t>;
    return *pids;
}

// Newest first; the list owns nothing, each record owns itself.
std::vector<KelServerConnection*>& records()
{
    static auto* list = new std::vector<KelServerConnection*>;
    return *list;
}

long long nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::uint32_t bigEndian(const unsigned char* b)
{
    return (std::uint32_t(b[0]) << 24) | (std::uint32_t(b[1]) << 16) | (std::uint32_t(b[2]) << 8) | b[3];
}

} // namespace

KelServer& kelServer()
{
    static KelServer* server = [] {
        auto* s = new KelServer;
        s->fStopEvent = CreateEvent(nullptr, TRUE, FALSE, nullptr);
        return s;
    }();
    return *server;
}

void consoleLine(const std::string& line)
{
    const std::string text = line + "\n";
    std::timed_mutex& m = consoleMutex();
    const bool held = m.try_lock_for(std::chrono::milliseconds(1000));
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(1, text.data() + done, text.size() - done);
        if (n <= 0 && errno != EINTR)
            break;
        if (n > 0)
            done += static_cast<std::size_t>(n);
    }
    if (held)
        m.unlock();
    traceLog(__FILE__, __LINE__, line);
}

void traceLog(const char* file, int line, const std::string& text)
{
    const char* name = std::strrchr(file, '/');
    OutputDebugString((std::string(name ? name + 1 : file) + "(" + std::to_string(line) + "): " + text + "\n").c_str());
}

char* formatError(DWORD code, char* buffer, DWORD size)
{
    if (!FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, buffer, size, nullptr)
        && size) {
        std::snprintf(buffer, size, "error %lu", static_cast<unsigned long>(code));
    }
    return buffer;
}

std::string kelAscTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    char text[32] = {};
    asctime_r(&local, text);
    return text;
}

void kelSlashes(std::string& path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
}

bool kelProcessIsOurs(pid_t pid)
{
    if (pid <= 0)
        return false;
    const std::string dir = "/proc/" + std::to_string(pid);
    struct stat info {};
    if (::stat(dir.c_str(), &info) != 0 || info.st_uid != ::getuid())
        return false;
    // Read with plain calls: a process that ends meanwhile fails the read
    // (ESRCH), which a standard stream's buffer answers by throwing.
    const int fd = ::open((dir + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char buffer[512];
    const ssize_t got = ::pread(fd, buffer, sizeof buffer, 0);
    ::close(fd);
    if (got <= 0)
        return false;
    // The state follows the command name's closing parenthesis.
    const std::string_view all(buffer, static_cast<std::size_t>(got));
    const auto close = all.rfind(')');
    return close != std::string::npos && close + 2 < all.size() && all[close + 2] != 'Z' && all[close + 2] != 'X';
}

// --- Client connections

KelClientConnection::KelClientConnection(SOCKET s, const sockaddr_in& peer) : fSocket(s), fPeer(peer)
{
    int on = 1;
    if (setsockopt(fSocket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) != 0)
        KEL_TRACE("Unable to set Nagle bit: " << WSAGetLastError());
    if (setsockopt(fSocket, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on) != 0)
        KEL_TRACE("Unable to enable keep-alive protocol: " << WSAGetLastError());
    unsigned long nonBlocking = 1;
    ioctlsocket(fSocket, TW_FIONBIO, &nonBlocking);
}

KelClientConnection::~KelClientConnection()
{
    close();
}

std::string KelClientConnection::peerAddress() const
{
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &fPeer.sin_addr, text, sizeof text);
    return text;
}

void KelClientConnection::close()
{
    if (fSocket == INVALID_SOCKET)
        return;
    consoleLog("closing socket from ", peerAddress(), "\n          on port ", peerPort(), " at ", kelAscTime());
    closesocket(fSocket);
    fSocket = INVALID_SOCKET;
}

void KelClientConnection::closeHandedOver()
{
    if (fSocket == INVALID_SOCKET)
        return;
    closesocket(fSocket);
    fSocket = INVALID_SOCKET;
}

bool KelClientConnection::readAvailable(int capacity)
{
    for (;;) {
        if (fSocket == INVALID_SOCKET)
            throw KelReceiveFailure { -1 };
        if (fGot == sizeof fHead && !fSized) {
            const std::uint32_t n = bigEndian(fHead);
            if (n == 0) {
                KEL_TRACE("Zero length message received from client");
                close();
                fSized = true;
                return true;
            }
            if (n > static_cast<std::uint32_t>(capacity)) {
                KEL_TRACE(GetCurrentThreadId() << "> Rejecting a message of " << n << " bytes");
                close();
                throw KelReceiveFailure { static_cast<int>(std::min<std::uint32_t>(n, 0x7FFFFFFF)) };
            }
            fBody.assign(n, '\0');
            fSized = true;
        }
        char* into = reinterpret_cast<char*>(fHead) + fGot;
        std::size_t wanted = sizeof fHead - fGot;
        if (fSized) {
            const std::size_t have = fGot - sizeof fHead;
            if (have == fBody.size())
                return true;
            into = fBody.data() + have;
            wanted = fBody.size() - have;
        }
        const ssize_t n = ::recv(fSocket, into, wanted, 0);
        if (n > 0) {
            fGot += static_cast<std::size_t>(n);
            continue;
        }
        if (n == 0) {
            close();
            throw KelReceiveFailure { -1 };
        }
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return false;
        const int error = WSAGetLastError();
        KEL_TRACE(GetCurrentThreadId() << ">: Failure reading message length: (" << error << ")");
        close();
        throw KelReceiveFailure { error };
    }
}

// The socket is non-blocking: the read waits in short slices, so that a
// stop of the server or the end of the client's time ends it.
int KelClientConnection::receive(char* buffer, int capacity)
{
    const long long deadline = nowMs() + kelServer().fSettings.fRequestTimeout;
    while (!readAvailable(capacity)) {
        const long long left = deadline - nowMs();
        if (left <= 0 || kelServer().fStopping) {
            KEL_TRACE(GetCurrentThreadId() << ">: no message in time");
            close();
            throw KelReceiveFailure { WSAETIMEDOUT };
        }
        pollfd p { fSocket, POLLIN, 0 };
        ::poll(&p, 1, static_cast<int>(std::min<long long>(left, 50)));
    }
    const int n = static_cast<int>(fBody.size());
    std::memcpy(buffer, fBody.data(), fBody.size());
    fBody.clear();
    fGot = 0;
    fSized = false;
    return n;
}

int KelClientConnection::reportFailure(const char* text)
{
    KEL_TRACE("Failure: " << text);
    const std::size_t n = std::min<std::size_t>(std::strlen(text), 1015);
    std::string message(8 + n, '\0');
    const std::uint32_t length = static_cast<std::uint32_t>(n + 4);
    for (int i = 0; i < 4; ++i)
        message[i] = static_cast<char>(length >> (24 - 8 * i));
    std::memcpy(message.data() + 8, text, n);
    if (fSocket == INVALID_SOCKET)
        return SOCKET_ERROR;
    return static_cast<int>(::send(fSocket, message.data(), message.size(), MSG_NOSIGNAL));
}

KelNativeConnection::KelNativeConnection(const std::string& name) : fName(name.substr(0, 259)) { }

int KelNativeConnection::receive(char* buffer, int capacity)
{
    const std::string text = std::string(4, '\0') + "\"" + fName + "\"";
    const int n = std::min<int>(static_cast<int>(text.size()), capacity - 1);
    std::memcpy(buffer, text.data(), static_cast<std::size_t>(n));
    buffer[n] = '\0';
    return n;
}

int KelNativeConnection::reportFailure(const char* text)
{
    consoleLog("Auto Start Failure: ", text);
    return static_cast<int>(std::strlen(text));
}

// --- Records

bool initializeListMutex()
{
    listMutex();
    return true;
}

void kelLockList()
{
    listMutex().lock();
}

void kelUnlockList()
{
    listMutex().unlock();
}

std::size_t kelRecordCount()
{
    std::lock_guard lock(listMutex());
    return records().size();
}

KelServerConnection::KelServerConnection(const std::string& path, DWORD creatorThread)
    : fReady(CreateEvent(nullptr, TRUE, FALSE, nullptr)), fCreatorThread(creatorThread), fPath(path)
{
    // Kept whole: a look-up compares the whole path, so a long path finds
    // its own record instead of starting a second application.
    kelSlashes(fPath);
    std::lock_guard lock(listMutex());
    records().insert(records().begin(), this);
}

KelServerConnection::~KelServerConnection()
{
    KEL_TRACE("Server connection being destroyed for (" << fPath << ")");
    {
        std::lock_guard lock(listMutex());
        std::erase(records(), this);
    }
    fClients.clear();
    if (fChild && fProcessId > 0 && ::waitpid(fProcessId, nullptr, WNOHANG) == fProcessId) {
        std::lock_guard lock(listMutex());
        launched().erase(fProcessId);
    }
    CloseHandle(fReady);
}

KelServerConnection* KelServerConnection::find(std::string& path)
{
    kelSlashes(path);
    std::lock_guard lock(listMutex());
    for (KelServerConnection* record : records()) {
        // Linux paths keep their case: two programs that differ only in
        // case are two programs.
        if (record->fPath == path && !record->fAbandoned && !record->fQuitting) {
            ++record->fReferences;
            return record;
        }
    }
    return nullptr;
}

bool KelServerConnection::exists(std::string& path)
{
    kelSlashes(path);
    std::lock_guard lock(listMutex());
    return std::any_of(records().begin(), records().end(), [&](auto* r) { return r->fPath == path; });
}

long KelServerConnection::running(const std::string& path)
{
    std::lock_guard lock(listMutex());
    return static_cast<long>(std::count_if(records().begin(), records().end(), [&](KelServerConnection* r) {
        return r->fPath == path && !r->fAbandoned && !r->processEnded();
    }));
}

bool KelServerConnection::takesClients(const std::string& path)
{
    std::lock_guard lock(listMutex());
    return std::any_of(records().begin(), records().end(), [&](KelServerConnection* r) {
        return r->fPath == path && !r->fAbandoned && !r->fQuitting && !r->processEnded();
    });
}

long KelServerConnection::quitting(const std::string& path)
{
    std::lock_guard lock(listMutex());
    return static_cast<long>(std::count_if(records().begin(), records().end(), [&](KelServerConnection* r) {
        return r->fPath == path && !r->fAbandoned && r->fQuitting && !r->processEnded();
    }));
}

bool KelServerConnection::release()
{
    std::lock_guard lock(listMutex());
    return --fReferences == 0;
}

void KelServerConnection::addClient(KelClientConnection* client)
{
    std::lock_guard lock(listMutex());
    fClients.emplace_back(client);
}

void KelServerConnection::takeBack(KelClientConnection* client)
{
    std::lock_guard lock(listMutex());
    for (auto it = fClients.begin(); it != fClients.end(); ++it) {
        if (it->get() == client) {
            it->release();
            fClients.erase(it);
            return;
        }
    }
}

void KelServerConnection::discard(KelClientConnection* client)
{
    std::lock_guard lock(listMutex());
    std::erase_if(fClients, [&](const auto& owned) { return owned.get() == client; });
}

void KelServerConnection::answered(SOCKET handle, int answer)
{
    {
        std::lock_guard lock(fAnswersLock);
        fAnswers[handle] = answer;
    }
    fAnswerCame.notify_all();
}

bool KelServerConnection::takeAnswer(SOCKET handle, int& answer)
{
    std::lock_guard lock(fAnswersLock);
    const auto found = fAnswers.find(handle);
    if (found == fAnswers.end())
        return false;
    answer = found->second;
    fAnswers.erase(found);
    return true;
}

void KelServerConnection::awaitAnswers(int milliseconds)
{
    std::unique_lock lock(fAnswersLock);
    fAnswerCame.wait_for(lock, std::chrono::milliseconds(milliseconds));
}

void KelServerConnection::endRouted()
{
    {
        std::lock_guard lock(fAnswersLock);
        fEndRouted = true;
    }
    fAnswerCame.notify_all();
}

void KelServerConnection::stopRouting()
{
    {
        std::lock_guard lock(fAnswersLock);
        fRouting = false;
    }
    fAnswerCame.notify_all();
}

void kelNoteLaunched(pid_t pid)
{
    std::lock_guard lock(listMutex());
    launched().insert(pid);
}

void kelReapApplications()
{
    for (pid_t pid; (pid = ::waitpid(-1, nullptr, WNOHANG)) > 0;) {
        std::lock_guard lock(listMutex());
        launched().erase(pid);
    }
}

int kelEndLaunchedApplications(int milliseconds)
{
    kelReapApplications();
    std::vector<pid_t> pids;
    {
        std::lock_guard lock(listMutex());
        pids.assign(launched().begin(), launched().end());
    }
    for (pid_t pid : pids)
        ::kill(pid, SIGTERM);
    // Looked at without being reaped, so that a pid is not taken again
    // before the last signal.
    auto running = [](pid_t pid) {
        siginfo_t info {};
        return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid != pid;
    };
    const long long end = nowMs() + milliseconds;
    while (nowMs() < end && std::any_of(pids.begin(), pids.end(), running))
        Sleep(10);
    for (pid_t pid : pids) {
        if (running(pid))
            ::kill(pid, SIGKILL);
    }
    kelReapApplications();
    return static_cast<int>(pids.size());
}

bool KelServerConnection::processEnded() const
{
    if (fProcessId <= 0)
        return true;
    if (fChild) {
        siginfo_t info {};
        // Looks without reaping: the record reaps its child when it goes.
        if (::waitid(P_PID, static_cast<id_t>(fProcessId), &info, WEXITED | WNOHANG | WNOWAIT) != 0)
            return true;
        return info.si_pid == fProcessId;
    }
    return !kelProcessIsOurs(fProcessId);
}
