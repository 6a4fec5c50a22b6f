// The test peer: a thin client's side of the remote-view protocol, written
// from the wire format alone. It builds frames and greetings byte by byte,
// and reads what the application sends over a real socket.
#pragma once

#include <cerrno>
#include <cstdint>
#include <string>
#include <sys/socket.h>
#include <poll.h>
#include <unistd.h>

namespace peer {

// Big-endian bytes, appended field by field.
class Bytes {
public:
    Bytes& i32(long v)
    {
        const auto u = static_cast<std::uint32_t>(v);
        for (int shift = 24; shift >= 0; shift -= 8)
            fBytes += static_cast<char>(u >> shift);
        return *this;
    }
    Bytes& i16(long v)
    {
        fBytes += static_cast<char>(static_cast<std::uint16_t>(v) >> 8);
        fBytes += static_cast<char>(v);
        return *this;
    }
    Bytes& u8(int v)
    {
        fBytes += static_cast<char>(v);
        return *this;
    }
    Bytes& raw(const std::string& bytes)
    {
        fBytes += bytes;
        return *this;
    }
    Bytes& narrow(const std::string& text) { return i16(static_cast<long>(text.size())).raw(text); }
    Bytes& wide(const std::string& text)
    {
        i16(static_cast<long>(text.size()));
        for (char c : text)
            i16(static_cast<unsigned char>(c));
        return *this;
    }
    // The object-version block: no pairs, then the addressed proxy's version.
    Bytes& versions(long version, std::initializer_list<std::pair<long, long>> pairs = {})
    {
        u8(static_cast<int>(pairs.size()));
        for (auto [proxy, v] : pairs)
            i32(proxy).i32(v);
        return i32(version);
    }
    const std::string& str() const { return fBytes; }
    std::size_t size() const { return fBytes.size(); }

private:
    std::string fBytes;
};

// One sub-message: code, id, then its body.
inline Bytes sub(int code, long id, const Bytes& body = Bytes())
{
    return Bytes().i16(code).i32(id).raw(body.str());
}

// A frame of the sub-messages, its length counting everything after it.
inline std::string frame(std::initializer_list<Bytes> subs)
{
    Bytes body;
    body.i16(static_cast<long>(subs.size()));
    for (const Bytes& s : subs)
        body.raw(s.str());
    return Bytes().i32(static_cast<long>(body.size())).raw(body.str()).str();
}

inline std::string greeting(const std::string& text)
{
    return Bytes().i32(static_cast<long>(text.size())).raw(text).str();
}

inline bool sendAll(int fd, const std::string& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// Exactly n bytes, or fewer when the application closed the connection or
// nothing came within the time.
inline std::string receive(int fd, std::size_t n, int milliseconds = 5000)
{
    std::string got;
    while (got.size() < n) {
        pollfd p { fd, POLLIN, 0 };
        if (poll(&p, 1, milliseconds) <= 0)
            break;
        char buffer[4096];
        const ssize_t r = ::recv(fd, buffer, std::min(sizeof buffer, n - got.size()), 0);
        if (r <= 0)
            break;
        got.append(buffer, static_cast<std::size_t>(r));
    }
    return got;
}

// Whether the application closed its end.
inline bool closedByApplication(int fd, int milliseconds = 5000)
{
    pollfd p { fd, POLLIN, 0 };
    if (poll(&p, 1, milliseconds) <= 0)
        return false;
    char byte;
    // A close with the peer's bytes still unread resets the connection.
    const ssize_t r = ::recv(fd, &byte, 1, MSG_PEEK);
    return r == 0 || (r < 0 && errno == ECONNRESET);
}

} // namespace peer
