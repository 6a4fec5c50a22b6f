// Fuzz target of the message socket's requests: any process of the user may
// connect and send anything. The input is what one connection sends, as
// packets each led by a byte giving its length. The receiver answers with
// one well-formed answer or ends the connection unanswered, at once, and the
// next sender is served as before. A target word of 1 stands for this
// program's own thread, so that seeds reach a queue.
#include <platform/kernel.hpp>
#include <platform/user.hpp>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

std::string gDirectory;
std::string gSocket;
DWORD gThread = 0;

std::uint32_t get32(const unsigned char* at)
{
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 | std::uint32_t(at[3]) << 24;
}

void put32(unsigned char* at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<unsigned char>(value >> (8 * i));
}

// A connection to this program's own socket, closed when it goes.
class Connection {
public:
    Connection() : fFd(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, gSocket.c_str(), gSocket.size() + 1);
        if (fFd < 0 || connect(fFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            std::abort();
    }
    ~Connection() { close(fFd); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void send(std::string packet) const
    {
        if (packet.size() >= 12 && get32(reinterpret_cast<const unsigned char*>(packet.data()) + 8) == 1)
            put32(reinterpret_cast<unsigned char*>(packet.data()) + 8, gThread);
        // The receiver may have ended the connection after an earlier packet.
        (void)::send(fFd, packet.data(), packet.size(), MSG_NOSIGNAL);
    }
    void endSending() const { shutdown(fFd, SHUT_WR); }
    // The status answered, or -1 when the connection ended unanswered.
    long long answer() const
    {
        // libFuzzer's time-out alarm interrupts the wait now and then.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2000);
        pollfd ready { fFd, POLLIN, 0 };
        int result;
        do {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            result = poll(&ready, 1, int(std::max<long long>(0, left.count())));
        } while (result < 0 && errno == EINTR);
        if (result != 1)
            std::abort();  // neither answered nor ended
        unsigned char reply[16];
        const ssize_t got = recv(fFd, reply, sizeof reply, 0);
        if (got <= 0)
            return -1;
        if (got != 8 || get32(reply) != 0x314D5754)
            std::abort();
        return get32(reply + 4);
    }

private:
    int fFd;
};

void removeDirectory()
{
    std::error_code ignored;
    std::filesystem::remove_all(gDirectory, ignored);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char pattern[] = "/tmp/twfuzzipcXXXXXX";
    if (!mkdtemp(pattern))
        std::abort();
    gDirectory = pattern;
    std::atexit(removeDirectory);
    setenv("TW_RUNTIME_DIR", pattern, 1);
    MSG msg;
    PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);  // the queue binds the process to its socket
    gSocket = twMessageSocketPath();
    gThread = GetCurrentThreadId();
    if (gSocket.empty())
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        Connection peer;
        std::size_t at = 0;
        for (int packets = 0; at < size && packets < 4; ++packets) {
            const std::size_t length = std::min<std::size_t>(data[at], size - at - 1);
            peer.send(std::string(reinterpret_cast<const char*>(data) + at + 1, length));
            at += 1 + length;
        }
        peer.endSending();
        peer.answer();
    }
    // Nothing else is lost: a post after it arrives.
    Connection next;
    unsigned char post[28] = {};
    put32(post, 0x314D5754);
    put32(post + 4, 2);
    put32(post + 8, 1);
    put32(post + 12, WM_USER + 1);
    next.send(std::string(reinterpret_cast<const char*>(post), sizeof post));
    if (next.answer() != 0)
        std::abort();
    MSG msg;
    bool arrived = false;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        arrived = arrived || msg.message == WM_USER + 1;
    if (!arrived)
        std::abort();
    return 0;
}
