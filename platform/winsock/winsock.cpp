// Sockets start-up and clean-up: a process-wide count, as the system's
// sockets need no start of their own.
#include <platform/winsock.hpp>

#include <atomic>
#include <cstring>

namespace {

constinit std::atomic<int> gStarts { 0 };
constinit thread_local int tLastError = 0;

constexpr WORD kHighest = MAKEWORD(2, 2);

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
    tLastError = WSANOTINITIALISED;
    return SOCKET_ERROR;
}

int WSAGetLastError()
{
    return tLastError;
}

void WSASetLastError(int error)
{
    tLastError = error;
}

int twWinsockStartCount()
{
    return gStarts.load();
}
