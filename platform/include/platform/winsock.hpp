// Sockets start-up and clean-up. The sockets themselves are the system's BSD
// sockets; what stands here is the process-wide start count that an
// application raises before it uses them and lowers when it is done, with the
// version negotiation of the start, the few calls that BSD sockets name
// otherwise (closesocket, ioctlsocket), the error numbers, and the hand-over
// of a socket from another process.
#pragma once

#include <platform/types.hpp>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// A socket is the system's descriptor; INVALID_SOCKET is what a failed
// socket or accept answers.
typedef int SOCKET;
inline constexpr SOCKET INVALID_SOCKET = -1;

inline constexpr int SOCKET_ERROR = -1;
inline constexpr int WSADESCRIPTION_LEN = 256;
inline constexpr int WSASYS_STATUS_LEN = 128;

// Error codes, as WSAGetLastError and WSAStartup answer them.
inline constexpr int WSAVERNOTSUPPORTED = 10092;
inline constexpr int WSANOTINITIALISED = 10093;
inline constexpr int WSAEFAULT = 10014;
inline constexpr int WSAEINTR = 10004;
inline constexpr int WSAEBADF = 10009;
inline constexpr int WSAEACCES = 10013;
inline constexpr int WSAEINVAL = 10022;
inline constexpr int WSAEMFILE = 10024;
inline constexpr int WSAEWOULDBLOCK = 10035;
inline constexpr int WSAENOTSOCK = 10038;
inline constexpr int WSAEADDRINUSE = 10048;
inline constexpr int WSAEADDRNOTAVAIL = 10049;
inline constexpr int WSAECONNABORTED = 10053;
inline constexpr int WSAECONNRESET = 10054;
inline constexpr int WSAENOTCONN = 10057;
inline constexpr int WSAESHUTDOWN = 10058;
inline constexpr int WSAETIMEDOUT = 10060;
inline constexpr int WSAECONNREFUSED = 10061;

// ioctlsocket's one command: FIONBIO, non-zero argument for non-blocking.
inline constexpr long TW_FIONBIO = static_cast<long>(0x8004667EUL);

struct WSADATA {
    WORD wVersion;
    WORD wHighVersion;
    char szDescription[WSADESCRIPTION_LEN + 1];
    char szSystemStatus[WSASYS_STATUS_LEN + 1];
    unsigned short iMaxSockets;
    unsigned short iMaxUdpDg;
    char* lpVendorInfo;
};
typedef WSADATA* LPWSADATA;

// Versions 1.1 to 2.2 are offered. A start also makes a send to a closed
// peer fail with WSAECONNRESET rather than stop the process, as the
// platform's sockets do. A request below 1.1 answers
// WSAVERNOTSUPPORTED and starts nothing; otherwise the version used is the
// lower of the request and 2.2, the count rises and the answer is 0. A null
// record answers WSAEFAULT.
int WSAStartup(WORD versionRequested, LPWSADATA data);
// Lowers the count; SOCKET_ERROR (last error WSANOTINITIALISED) when nothing
// was started.
int WSACleanup();
// The calling thread's last sockets error: the error a socket call of the
// system left (mapped to its WSA number; one without a WSA number as it is),
// or the one set here since, whichever came last.
int WSAGetLastError();
void WSASetLastError(int error);

// Closes the socket: 0, or SOCKET_ERROR (WSAENOTSOCK for a descriptor that is
// no socket).
int closesocket(SOCKET s);
// FIONBIO alone (TW_FIONBIO); any other command is WSAEINVAL.
int ioctlsocket(SOCKET s, long command, unsigned long* argument);

// The socket-handle hand-over: a descriptor of this process that refers to
// the socket `s` of process `processId` (what opening that process and
// duplicating the handle into this one gives). INVALID_SOCKET when the
// process is gone, not the user's, or holds no socket there; WSAENOTSOCK
// when what it holds there is no socket.
SOCKET twDuplicateSocket(DWORD processId, SOCKET s);
// What names the socket itself rather than the descriptor number, which is
// taken again once closed: its inode, cut to 32 bits (the kernel numbers
// sockets from one 32-bit counter). 0 for a descriptor that is no socket.
DWORD twSocketName(SOCKET s);

// How many starts are not yet cleaned up.
int twWinsockStartCount();
