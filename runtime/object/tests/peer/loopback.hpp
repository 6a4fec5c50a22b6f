// A connected pair of loopback TCP sockets for the remote-view tests: the
// application's end, which a port takes, and the peer's.
#pragma once

#include <platform/winsock.hpp>

#include <netinet/tcp.h>
#include <unistd.h>

namespace peer {

// The application's end is closed here unless a test hands it on (and
// sets it to INVALID_SOCKET).
struct Loopback {
    Loopback()
    {
        const SOCKET listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        ::listen(listener, 1);
        peer = ::socket(AF_INET, SOCK_STREAM, 0);
        ::connect(peer, reinterpret_cast<sockaddr*>(&address), sizeof address);
        application = ::accept(listener, nullptr, nullptr);
        closesocket(listener);
        const int on = 1;
        setsockopt(peer, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
    ~Loopback()
    {
        if (peer >= 0)
            close(peer);
        if (application >= 0)
            closesocket(application);
    }
    SOCKET application { INVALID_SOCKET };
    int peer { -1 };
};

} // namespace peer
