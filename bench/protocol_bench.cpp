// The remote-view protocol beside plain socket work on the same bytes:
// encoding a data-change message through a port against copying its
// finished bytes; decoding a batch of client frames on a port's dispatch
// thread, each posted to this thread as its records, against a reader that
// only splits the same bytes into frames and posts each; and a ping's round
// trip through the dispatch thread and the main thread's echo against a
// plain recv/send echo thread, all over loopback TCP; and the same ping
// from 250 clients at once through the message table, beside 250 echo
// threads.
#include <kelport.hpp>
#include <rmtclnt.hpp>
#include <rpc.hpp>
#include <string.hpp>

#include <platform/user.hpp>
#include <platform/winsock.hpp>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <netinet/tcp.h>
#include <string>
#include <memory>
#include <thread>
#include <vector>

namespace {

std::string be32(std::uint32_t v)
{
    return { static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v) };
}

std::string be16(std::uint16_t v)
{
    return { static_cast<char>(v >> 8), static_cast<char>(v) };
}

// A client's frame of one data change (code 201) of a short string.
std::string dataChangeFrame()
{
    std::string body = be16(1) + be16(201) + be32(4) + std::string(1, '\0') + be32(3) + be32(11) + be32(12) +
                       be16(5) + "value" + be16(23) + be16(2) + be16('H') + be16('i');
    return be32(static_cast<std::uint32_t>(body.size())) + body;
}

const std::string kPing = be32(11) + be16(1) + be16(2) + be32(3) + "abc";

void sendAll(int fd, const char* bytes, std::size_t n)
{
    while (n > 0) {
        const ssize_t sent = ::send(fd, bytes, n, MSG_NOSIGNAL);
        if (sent <= 0)
            return;
        bytes += sent;
        n -= static_cast<std::size_t>(sent);
    }
}

bool recvAll(int fd, char* bytes, std::size_t n)
{
    while (n > 0) {
        const ssize_t got = ::recv(fd, bytes, n, 0);
        if (got <= 0)
            return false;
        bytes += got;
        n -= static_cast<std::size_t>(got);
    }
    return true;
}

// A connected loopback TCP pair, without delays on either end.
struct Loopback {
    Loopback()
    {
        const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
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
        ::close(listener);
        const int on = 1;
        setsockopt(peer, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        setsockopt(application, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
    ~Loopback()
    {
        ::close(peer);
        if (application >= 0)
            ::close(application);
    }
    int application { -1 };
    int peer { -1 };
};

// A port whose writes go nowhere: what is measured is the encoding.
class SinkPort : public KelPort {
public:
    SinkPort(KelRemoteClient* client) : KelPort(client, reinterpret_cast<void*>(std::intptr_t { 0 })) { }
    long writeToClient(char* data, long length) override
    {
        benchmark::DoNotOptimize(data);
        fWritten += length;
        return length;
    }
    std::int64_t fWritten { 0 };
};

// A remote client on this thread with the application's end of a loopback
// pair, whose dispatch thread reads what the peer sends.
struct Served {
    Served()
    {
        WSADATA data;
        WSAStartup(MAKEWORD(1, 1), &data);
        MSG msg {};
        PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
        KelRemoteClient::fMainThreadID = GetCurrentThreadId();
        client = new KelRemoteClient(nullptr, sockets.application);
        port = new KelPort(client, reinterpret_cast<void*>(static_cast<std::intptr_t>(sockets.application)));
        client->addPort(port);
        thread = std::thread([this] { KelPort::dispatch(port); });
    }
    ~Served()
    {
        shutdown(sockets.peer, SHUT_WR);
        thread.join();
        sockets.application = -1;
        MSG msg {};
        while (PeekMessage(&msg, nullptr, kelRemoteMessageBase, kelRemoteQuit, PM_REMOVE))
            kelFreePostedRecords(msg);
        KelClient::removeClient(client);
        WSACleanup();
    }
    MSG next(unsigned int message)
    {
        MSG msg {};
        GetMessage(&msg, nullptr, message, message);
        return msg;
    }
    Loopback sockets;
    KelRemoteClient* client { nullptr };
    KelPort* port { nullptr };
    std::thread thread;
};

constexpr int kBatch = 64;

void BM_EncodeDataChange(benchmark::State& state)
{
    auto* client = new KelRemoteClient(nullptr, 0);
    auto* port = new SinkPort(client);
    client->addPort(port);
    const KelAtom name("value");
    const KelData value(KelString("Hello"));
    for (auto _ : state)
        client->dataChanged(7, name, value, 0);
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(port->fWritten);
    KelClient::removeClient(client);
}
BENCHMARK(BM_EncodeDataChange);

// The same message's 46 bytes, copied whole into a buffer and
// handed to a sink.
void BM_CopyEncodedBytes(benchmark::State& state)
{
    const std::string frame = be32(42) + be16(1) + be16(201) + be32(7) + be32(0xFFFFFFFF) + be32(0xFFFFFFFF) +
                              be16(5) + std::string("\0v\0a\0l\0u\0e", 10) + be16(23) + be16(5) +
                              std::string("\0H\0e\0l\0l\0o", 10);
    char buffer[2048];
    std::int64_t written = 0;
    for (auto _ : state) {
        std::memcpy(buffer, frame.data(), frame.size());
        benchmark::DoNotOptimize(buffer);
        written += static_cast<std::int64_t>(frame.size());
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(written);
}
BENCHMARK(BM_CopyEncodedBytes);

void BM_DecodeFrames(benchmark::State& state)
{
    Served served;
    std::string batch;
    for (int i = 0; i < kBatch; ++i)
        batch += dataChangeFrame();
    for (auto _ : state) {
        sendAll(served.sockets.peer, batch.data(), batch.size());
        // Taken here rather than by the message table: counted off as the
        // main thread's handler does, or the reader waits for room.
        for (int i = 0; i < kBatch; ++i) {
            kelFreePostedRecords(served.next(kelRemoteMessageBase + 201));
            --served.client->fPostsInFlight;
        }
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_DecodeFrames)->UseRealTime();

// The same bytes read by a thread that only splits them into frames with
// recv and posts one message per frame.
void BM_PlainFrameReads(benchmark::State& state)
{
    Loopback sockets;
    MSG msg {};
    PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
    const DWORD self = GetCurrentThreadId();
    const unsigned int kFrame = WM_USER + 7;
    std::thread reader([&] {
        char buffer[2048];
        while (recvAll(sockets.application, buffer, 4)) {
            const std::uint32_t length = (std::uint32_t(static_cast<unsigned char>(buffer[0])) << 24) |
                                         (std::uint32_t(static_cast<unsigned char>(buffer[1])) << 16) |
                                         (std::uint32_t(static_cast<unsigned char>(buffer[2])) << 8) |
                                         std::uint32_t(static_cast<unsigned char>(buffer[3]));
            if (length > sizeof buffer || !recvAll(sockets.application, buffer, length))
                break;
            PostThreadMessage(self, kFrame, 0, 0);
        }
    });
    std::string batch;
    for (int i = 0; i < kBatch; ++i)
        batch += dataChangeFrame();
    for (auto _ : state) {
        sendAll(sockets.peer, batch.data(), batch.size());
        for (int i = 0; i < kBatch; ++i)
            GetMessage(&msg, nullptr, kFrame, kFrame);
    }
    shutdown(sockets.peer, SHUT_WR);
    reader.join();
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_PlainFrameReads)->UseRealTime();

// Peer to application and back: the dispatch thread posts the ping, this
// thread (the main thread) echoes it under the port's lock.
void BM_PingRoundTrip(benchmark::State& state)
{
    Served served;
    char echo[15];
    for (auto _ : state) {
        sendAll(served.sockets.peer, kPing.data(), kPing.size());
        MSG ping = served.next(kelRemoteMessageBase + 2);
        KelRemoteClient::handleRPC(&ping);
        recvAll(served.sockets.peer, echo, sizeof echo);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PingRoundTrip)->UseRealTime();

// The same 15 bytes through a thread that receives and sends them back.
void BM_PlainEcho(benchmark::State& state)
{
    Loopback sockets;
    std::thread echoer([&] {
        char bytes[15];
        while (recvAll(sockets.application, bytes, sizeof bytes))
            sendAll(sockets.application, bytes, sizeof bytes);
    });
    char echo[15];
    for (auto _ : state) {
        sendAll(sockets.peer, kPing.data(), kPing.size());
        recvAll(sockets.peer, echo, sizeof echo);
    }
    shutdown(sockets.peer, SHUT_WR);
    echoer.join();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainEcho)->UseRealTime();

// Many clients on one application: each of n peers sends a ping, the
// dispatch threads post them, this thread hands every one to the message
// table's handler, and each peer reads its echo; beside n plain echo threads
// on as many sockets.
void BM_ManyClientsPing(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Served>> clients;
    for (int i = 0; i < n; ++i)
        clients.push_back(std::make_unique<Served>());
    char echo[15];
    for (auto _ : state) {
        for (auto& c : clients)
            sendAll(c->sockets.peer, kPing.data(), kPing.size());
        for (int i = 0; i < n; ++i) {
            MSG ping = clients.front()->next(kelRemoteMessageBase + 2);
            KelRemoteClient::handleRPC(&ping);
        }
        for (auto& c : clients)
            recvAll(c->sockets.peer, echo, sizeof echo);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ManyClientsPing)->Arg(250)->UseRealTime();

void BM_PlainManyEcho(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Loopback>> pairs;
    std::vector<std::thread> echoers;
    for (int i = 0; i < n; ++i) {
        pairs.push_back(std::make_unique<Loopback>());
        const int fd = pairs.back()->application;
        echoers.emplace_back([fd] {
            char bytes[15];
            while (recvAll(fd, bytes, sizeof bytes))
                sendAll(fd, bytes, sizeof bytes);
        });
    }
    char echo[15];
    for (auto _ : state) {
        for (auto& p : pairs)
            sendAll(p->peer, kPing.data(), kPing.size());
        for (auto& p : pairs)
            recvAll(p->peer, echo, sizeof echo);
    }
    for (auto& p : pairs)
        shutdown(p->peer, SHUT_WR);
    for (auto& t : echoers)
        t.join();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PlainManyEcho)->Arg(250)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
