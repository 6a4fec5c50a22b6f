// Sockets start-up and clean-up. The sockets themselves are the system's BSD
// sockets; what stands here is the process-wide start count that an
// application raises before it uses them and lowers when it is done, with the
// version negotiation of the start.
#pragma once

#include <platform/types.hpp>

inline constexpr int SOCKET_ERROR = -1;
inline constexpr int WSADESCRIPTION_LEN = 256;
inline constexpr int WSASYS_STATUS_LEN = 128;

// Error codes, as WSAGetLastError and WSAStartup answer them.
inline constexpr int WSAVERNOTSUPPORTED = 10092;
inline constexpr int WSANOTINITIALISED = 10093;
inline constexpr int WSAEFAULT = 10014;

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

// Versions 1.1 to 2.2 are offered. A request below 1.1 answers
// WSAVERNOTSUPPORTED and starts nothing; otherwise the version used is the
// lower of the request and 2.2, the count rises and the answer is 0. A null
// record answers WSAEFAULT.
int WSAStartup(WORD versionRequested, LPWSADATA data);
// Lowers the count; SOCKET_ERROR (last error WSANOTINITIALISED) when nothing
// was started.
int WSACleanup();
// The calling thread's last sockets error.
int WSAGetLastError();
void WSASetLastError(int error);

// How many starts are not yet cleaned up.
int twWinsockStartCount();
