// Sockets start-up and clean-up: a process-wide count, as the system's
// sockets need no start of their own; the calls that BSD sockets name
// otherwise, the mapping of their errors, and the hand-over of a socket from
// another process.
#include <platform/winsock.hpp>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>

namespace {

constinit std::atomic<int> gStarts { 0 };
constinit thread_local int tLastError = 0;

constexpr WORD kHighest = MAKEWORD(2, 2);

struct ErrorPair {
    int system;
    int wsa;
};
constexpr ErrorPair kErrors[] = {
    { EINTR, WSAEINTR },           { EBADF, WSAEBADF },
    { EACCES, WSAEACCES },         { EFAULT, WSAEFAULT },
    { EINVAL, WSAEINVAL },         { EMFILE, WSAEMFILE },
    { EAGAIN, WSAEWOULDBLOCK },    { ENOTSOCK, WSAENOTSOCK },
    { EADDRINUSE, WSAEADDRINUSE }, { EADDRNOTAVAIL, WSAEADDRNOTAVAIL },
    { ECONNABORTED, WSAECONNABORTED }, { ECONNRESET, WSAECONNRESET },
    { EPIPE, WSAECONNRESET },      { ENOTCONN, WSAENOTCONN },
    { ESHUTDOWN, WSAESHUTDOWN },   { ETIMEDOUT, WSAETIMEDOUT },
    { ECONNREFUSED, WSAECONNREFUSED },
};

int wsaErrorOf(int system)
{
    for (const ErrorPair& pair : kErrors) {
        if (pair.system == system)
            return pair.wsa;
    }
    return system;
}

// What is set here wins until the system's next failure: errno is cleared,
// so a later failing call shows through.
void setError(int error)
{
    tLastError = error;
    errno = 0;
}

bool isSocket(int fd)
{
    struct stat st {};
    return fstat(fd, &st) == 0 && S_ISSOCK(st.st_mode);
}

// Major in the low byte, minor in the high one: compare major first.
int versionRank(WORD version)
{
    return LOBYTE(version) * 256 + HIBYTE(version);
}

} // namespace

int WSAStartup(WORD versionRequested, LPWSADATA data)
{
    if (!data)
        return WSAEFAULT;
    std::memset(data, 0, sizeof *data);
    data->wHighVersion = kHighest;
    if (versionRank(versionRequested) < versionRank(MAKEWORD(1, 1))) {
        data->wVersion = kHighest;
        return WSAVERNOTSUPPORTED;
    }
    data->wVersion = versionRank(versionRequested) < versionRank(kHighest) ? versionRequested : kHighest;
    std::strcpy(data->szDescription, "BSD sockets");
    std::strcpy(data->szSystemStatus, "Running");
    data->iMaxSockets = 0;
    data->iMaxUdpDg = 0;
    std::signal(SIGPIPE, SIG_IGN);
    gStarts.fetch_add(1);
    return 0;
}

int WSACleanup()
{
    int starts = gStarts.load();
    while (starts > 0 && !gStarts.compare_exchange_weak(starts, starts - 1)) {
    }
    if (starts > 0)
        return 0;
    setError(WSANOTINITIALISED);
    return SOCKET_ERROR;
}

int WSAGetLastError()
{
    return errno != 0 ? wsaErrorOf(errno) : tLastError;
}

void WSASetLastError(int error)
{
    setError(error);
}

int closesocket(SOCKET s)
{
    if (s < 0 || !isSocket(s)) {
        setError(s < 0 ? WSAENOTSOCK : (fcntl(s, F_GETFD) < 0 ? WSAEBADF : WSAENOTSOCK));
        return SOCKET_ERROR;
    }
    return close(s) == 0 ? 0 : SOCKET_ERROR;
}

int ioctlsocket(SOCKET s, long command, unsigned long* argument)
{
    if (command != TW_FIONBIO || !argument) {
        setError(WSAEINVAL);
        return SOCKET_ERROR;
    }
    const int flags = fcntl(s, F_GETFL);
    if (flags < 0)
        return SOCKET_ERROR;
    const int wanted = *argument ? flags | O_NONBLOCK : flags & ~O_NONBLOCK;
    return fcntl(s, F_SETFL, wanted) == 0 ? 0 : SOCKET_ERROR;
}

SOCKET twDuplicateSocket(DWORD processId, SOCKET s)
{
    // The kernel lets a process take a descriptor of another of its user's
    // processes, as the original platform duplicates a handle out of one.
    const int process = static_cast<int>(syscall(SYS_pidfd_open, static_cast<pid_t>(processId), 0));
    if (process < 0)
        return INVALID_SOCKET;
    const int copy = static_cast<int>(syscall(SYS_pidfd_getfd, process, s, 0));
    const int saved = errno;
    close(process);
    if (copy < 0) {
        errno = saved;
        return INVALID_SOCKET;
    }
    fcntl(copy, F_SETFD, FD_CLOEXEC);
    if (!isSocket(copy)) {
        close(copy);
        setError(WSAENOTSOCK);
        return INVALID_SOCKET;
    }
    return copy;
}

DWORD twSocketName(SOCKET s)
{
    struct stat st {};
    if (s < 0 || fstat(s, &st) != 0 || !S_ISSOCK(st.st_mode))
        return 0;
    return static_cast<DWORD>(st.st_ino);
}

int twWinsockStartCount()
{
    return gStarts.load();
}
