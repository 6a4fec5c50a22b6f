// The listener ("TCP thread"), the publication of its port and the main
// thread's wait for the stop.
#include "listener.hpp"

#include "connthread.hpp"
#include "servconn.hpp"

#include <platform/user.hpp>

#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <list>
#include <memory>
#include <sys/epoll.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace {

// How long the applications launched by the server have to end with it.
constexpr int kEndApplicationsMs = 3000;

SOCKET gListening = INVALID_SOCKET;
HANDLE gListener = nullptr;
DWORD gListenerId = 0;
void (*gReadyHook)(long) = nullptr;
void (*gStopSignalHook)(int) = nullptr;

// Writes the port as decimal text and a line end, whole or not at all.
bool writePortFile(const std::string& path, long port)
{
    const std::string temporary = path + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const std::string text = std::to_string(port) + "\n";
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool publish(long port)
{
    if (!twRuntimeDirectory().empty() && writePortFile(kelPublishedPortPath(), port))
        return true;
    KEL_TRACE("Unable to publish the port in the runtime directory");
    if (writePortFile(kelFallbackPortPath(), port))
        return true;
    KEL_TRACE("Unable to open \"" << kelFallbackPortPath() << "\" to write listening port number");
    return false;
}

void ready(long port)
{
    if (gReadyHook)
        gReadyHook(port);
}

long long nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The connections accepted and waiting for their first message, in the
// order they came, which is also the order their time runs out. They cost
// a descriptor each and no thread: a thread is made only for a whole first
// message. Past the bound the one that came first is dropped, so that a
// crowd of silent connections cannot keep a client out.
class WaitingRoom {
public:
    WaitingRoom(int poller, std::size_t most) : fPoller(poller), fMost(most) { }

    bool empty() const { return fWaiting.empty(); }

    void add(KelClientConnection* connection)
    {
        if (fWaiting.size() >= fMost) {
            KEL_TRACE("Too many connections waiting for their first message: the oldest is dropped");
            dropOldest();
        }
        epoll_event event {};
        event.events = EPOLLIN | EPOLLRDHUP;
        event.data.fd = connection->socket();
        if (::epoll_ctl(fPoller, EPOLL_CTL_ADD, connection->socket(), &event) != 0) {
            delete connection;
            return;
        }
        const long long deadline = nowMs() + kelServer().fSettings.fRequestTimeout;
        fWaiting.push_back({ std::unique_ptr<KelClientConnection>(connection), connection->socket(), deadline });
        fBySocket[connection->socket()] = std::prev(fWaiting.end());
    }

    void dropOldest() { remove(fWaiting.begin()); }

    // Drops the connections whose time is up; the milliseconds until the
    // next one's, at most `most`.
    int expire(int most)
    {
        const long long now = nowMs();
        while (!fWaiting.empty() && fWaiting.front().fDeadline <= now) {
            KEL_TRACE("no first message in time");
            remove(fWaiting.begin());
        }
        if (fWaiting.empty())
            return most;
        return static_cast<int>(std::min<long long>(fWaiting.front().fDeadline - now, most));
    }

    // Reads what came on the socket; a whole first message leaves the room
    // with its connection for a thread of its own.
    void readable(int socket)
    {
        const auto found = fBySocket.find(socket);
        if (found == fBySocket.end())
            return;
        const auto at = found->second;
        bool whole = false;
        try {
            whole = at->fConnection->readAvailable(kelFirstMessageCapacity);
        } catch (const KelReceiveFailure& failure) {
            KEL_TRACE("Error receiving first RPC: " << failure.fCode);
            remove(at);
            return;
        }
        if (!whole)
            return;
        KelClientConnection* connection = take(at);
        if (connection->socket() == INVALID_SOCKET) {
            delete connection;
            return;
        }
        auto* thread = new KelConnectionThread(connection);
        if (!thread->start()) {
            // This client is refused; the server goes on for the others.
            consoleLog("create AcceptNewConnection thread failed! The connection from ", connection->peerAddress(), " is closed");
            delete thread;
        }
    }

private:
    struct Waiting {
        std::unique_ptr<KelClientConnection> fConnection;
        // The descriptor it came with: a connection closed meanwhile has none.
        int fSocket;
        long long fDeadline;
    };
    using Place = std::list<Waiting>::iterator;

    // Out of the room and of the poller: a connection handed on must not
    // wake the listener again with what its client sends next. A closed
    // descriptor has left the poller by itself.
    KelClientConnection* take(Place at)
    {
        if (at->fConnection->socket() != INVALID_SOCKET)
            ::epoll_ctl(fPoller, EPOLL_CTL_DEL, at->fSocket, nullptr);
        KelClientConnection* connection = at->fConnection.release();
        fBySocket.erase(at->fSocket);
        fWaiting.erase(at);
        return connection;
    }

    void remove(Place at) { delete take(at); }

    int fPoller;
    std::size_t fMost;
    std::list<Waiting> fWaiting;
    std::unordered_map<int, Place> fBySocket;
};

// Takes every connection the backlog holds. Out of descriptors, the
// connection that has waited longest makes room; with none waiting, the
// connections that end are given a moment.
void acceptWaiting(SOCKET listening, WaitingRoom& room)
{
    for (;;) {
        sockaddr_in peer {};
        socklen_t peerLength = sizeof peer;
        const SOCKET client = ::accept4(listening, reinterpret_cast<sockaddr*>(&peer), &peerLength, SOCK_CLOEXEC);
        if (client != INVALID_SOCKET) {
            auto* connection = new KelClientConnection(client, peer);
            consoleLog("Connection accepted from ", connection->peerAddress(), "\n          on port ", connection->peerPort(), " at ", kelAscTime());
            room.add(connection);
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return;
        if ((errno == EMFILE || errno == ENFILE) && !room.empty()) {
            room.dropOldest();
            continue;
        }
        if (errno != EINVAL)
            KEL_TRACE("Acceptance failed: " << WSAGetLastError());
        Sleep(10);
        return;
    }
}

// The accept loop, until the server stops: one thread waits on the
// listening socket and on every connection that has not sent its first
// message yet.
void acceptConnections(SOCKET listening)
{
    const int poller = ::epoll_create1(EPOLL_CLOEXEC);
    if (poller < 0) {
        consoleLog("Unable to wait for connections: ", WSAGetLastError());
        return;
    }
    unsigned long nonBlocking = 1;
    ioctlsocket(listening, TW_FIONBIO, &nonBlocking);
    epoll_event event {};
    event.events = EPOLLIN;
    event.data.fd = listening;
    ::epoll_ctl(poller, EPOLL_CTL_ADD, listening, &event);
    {
        WaitingRoom room(poller, static_cast<std::size_t>(kelServer().fSettings.fWaitingConnections));
        epoll_event ready[64];
        // The wait is cut in slices so that the stop and WM_QUIT are seen
        // also when the shutdown of the listening socket wakes nothing.
        constexpr int kSliceMs = 200;
        while (!kelServer().fStopping) {
            MSG msg {};
            if (PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
                break;
            const int count = ::epoll_wait(poller, ready, 64, room.expire(kSliceMs));
            for (int i = 0; i < count; ++i) {
                if (ready[i].data.fd == listening)
                    acceptWaiting(listening, room);
                else
                    room.readable(ready[i].data.fd);
            }
        }
    }
    ::close(poller);
}

DWORD CALLBACK tcpThread(LPVOID)
{
    WSADATA data;
    if (const int error = WSAStartup(MAKEWORD(1, 1), &data); error != 0) {
        KEL_TRACE("WSAStartup() failed: " << error);
        ready(0);
        return static_cast<DWORD>(error);
    }
    const KelServerSettings& settings = kelServer().fSettings;
    sockaddr_in address {};
    address.sin_family = AF_INET;
    // Loopback unless the configuration names another address.
    if (inet_pton(AF_INET, settings.fAddress.c_str(), &address.sin_addr) != 1) {
        consoleLog("Not an IPv4 address: ", settings.fAddress);
        WSACleanup();
        ready(0);
        return 1;
    }
    address.sin_port = htons(static_cast<unsigned short>(settings.fPort));
    const SOCKET s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s == INVALID_SOCKET) {
        const int error = WSAGetLastError();
        KEL_TRACE("Socket creation failed: " << error);
        WSACleanup();
        ready(0);
        return static_cast<DWORD>(error);
    }
    int on = 1;
    setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        const int error = WSAGetLastError();
        consoleLog("Socket bind failed: ", error);
        closesocket(s);
        WSACleanup();
        ready(0);
        return static_cast<DWORD>(error);
    }
    socklen_t length = sizeof address;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    char dotted[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address.sin_addr, dotted, sizeof dotted);
    const long port = ntohs(address.sin_port);
    consoleLog("Listening socket open at ", dotted, " on port ", port);
    // A short backlog drops the connections of a burst of clients, which
    // then wait for their retries: the system's limit keeps them queued.
    if (::listen(s, SOMAXCONN) != 0) {
        KEL_TRACE("Socket Listen Failed: " << WSAGetLastError());
        closesocket(s);
        WSACleanup();
        ready(0);
        return 1;
    }
    if (!publish(port)) {
        closesocket(s);
        WSACleanup();
        ready(0);
        return 1;
    }
    gListening = s;
    kelServer().fPort = port;
    ready(port);

    acceptConnections(s);
    // The one close of the listening socket: stop only shuts it down.
    gListening = INVALID_SOCKET;
    closesocket(s);
    WSACleanup();
    return 0;
}

void startAutoStart()
{
    for (const std::string& entry : kelServer().fSettings.fAutoStart) {
        consoleLog("Attempting to auto start \"", entry, "\"");
        auto* thread = new KelAutoStartThread(entry);
        if (!thread->start())
            delete thread;
    }
}

} // namespace

std::string kelProgramDirectory()
{
    char path[PATH_MAX] = {};
    GetModuleFileName(nullptr, path, sizeof path - 1);
    std::string text = path;
    const auto slash = text.rfind('/');
    return slash == std::string::npos ? std::string() : text.substr(0, slash + 1);
}

std::string kelPublishedPortPath()
{
    return twRuntimeDirectory() + "/" + kelServer().fServiceName + ".port";
}

std::string kelFallbackPortPath()
{
    return kelProgramDirectory() + kelServer().fServiceName + ".dat";
}

void kelSetStopSignalHook(void (*hook)(int signal))
{
    gStopSignalHook = hook;
}

void kelSetReadyHook(void (*hook)(long port))
{
    gReadyHook = hook;
}

void stop()
{
    kelServer().fStopping = true;
    if (gListener)
        PostThreadMessage(gListenerId, WM_QUIT, 0, 0);
    SetEvent(kelServer().fStopEvent);
    // A shutdown wakes the listener's wait; the listener closes the socket.
    if (gListening != INVALID_SOCKET)
        ::shutdown(gListening, SHUT_RDWR);
}

int start_app_server()
{
    kelServer().fStopping = false;
    ResetEvent(kelServer().fStopEvent);
    gListener = CreateThread(nullptr, 0, tcpThread, nullptr, 0, &gListenerId);
    if (!gListener) {
        consoleLog("Unable to start TCP thread");
        return 1;
    }
    startAutoStart();
    discoverApplications();

    // The stop signals are taken here, never by a handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    const timespec slice { 0, 20 * 1000 * 1000 };
    while (WaitForSingleObject(gListener, 0) == WAIT_TIMEOUT) {
        MSG msg {};
        bool quit = false;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            quit = quit || msg.message == WM_QUIT;
        if (quit) {
            stop();
            continue;
        }
        const int signal = sigtimedwait(&stopSignals, nullptr, &slice);
        if (signal > 0 && gStopSignalHook)
            gStopSignalHook(signal);
        else if (signal > 0)
            stop();
        kelReapApplications();
    }
    // What this server launched ends with it; what it attached to stays
    // for the next server of the runtime directory.
    if (const int ended = kelEndLaunchedApplications(kEndApplicationsMs))
        consoleLog("Ended ", ended, " launched application(s)");
    DWORD code = 0;
    GetExitCodeThread(gListener, &code);
    CloseHandle(gListener);
    gListener = nullptr;
    ::unlink(kelPublishedPortPath().c_str());
    ::unlink(kelFallbackPortPath().c_str());
    KEL_TRACE(kelServer().fDisplayName << " stopped");
    return static_cast<int>(code);
}
