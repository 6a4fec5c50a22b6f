// The remote-view protocol against a test peer over real loopback sockets:
// the bytes of outgoing messages and values, the frames a client sends
// turned into thread messages in order, the ping's echo, the greeting, and
// every malformed input closing the connection without a post of the
// client's making.
#include "tests/peer/decoder.hpp"
#include "tests/peer/loopback.hpp"
#include "tests/peer/peer.hpp"

#include <kelappbase.hpp>
#include <kelport.hpp>
#include <metaobj.hpp>
#include <rmtclnt.hpp>
#include <rpc.hpp>
#include <string.hpp>
#include <table.hpp>

#include <platform/user.hpp>
#include <platform/winsock.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <fcntl.h>
#include <netinet/tcp.h>
#include <spawn.h>
#include <sys/wait.h>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string hex(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty())
            out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

void* handleOf(SOCKET s)
{
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(s));
}

// Winsock started, and this thread the one the connections post to, with
// its queue made.
void becomeMainThread()
{
    WSADATA data;
    WSAStartup(MAKEWORD(1, 1), &data);
    MSG msg {};
    PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
    KelRemoteClient::fMainThreadID = GetCurrentThreadId();
}

// The protocol's thread messages this thread received, in order, until the
// connection ended (3025) or nothing came for a while.
std::vector<MSG> postsUntilEnd(int milliseconds = 5000, unsigned int last = kelRemoteConnectionEnded)
{
    std::vector<MSG> posts;
    for (int waited = 0; waited < milliseconds; waited += 5) {
        MSG msg {};
        while (PeekMessage(&msg, nullptr, kelRemoteMessageBase, kelRemoteQuit, PM_REMOVE)) {
            posts.push_back(msg);
            if (msg.message == last)
                return posts;
        }
        Sleep(5);
    }
    return posts;
}

// A remote client on the application's end of a loopback pair, whose port's
// dispatch thread posts to this thread.
class Connection : public ::testing::Test {
protected:
    void SetUp() override
    {
        becomeMainThread();
        fClient = new KelRemoteClient(nullptr, fSockets.application);
        fPort = new KelPort(fClient, handleOf(fSockets.application));
        fClient->addPort(fPort);
    }
    void TearDown() override
    {
        if (fThread) {
            shutdown(fSockets.peer, SHUT_WR);
            WaitForSingleObject(fThread, 5000);
            CloseHandle(fThread);
        }
        for (const MSG& msg : postsLeft())
            kelFreePostedRecords(msg);
        // The dispatch thread's end closed the application's end.
        if (fPort && !fPort->isOpen())
            fSockets.application = INVALID_SOCKET;
        if (fClient)
            KelClient::removeClient(fClient);
        postsLeft();
        WSACleanup();
    }
    std::vector<MSG> postsLeft()
    {
        std::vector<MSG> posts;
        MSG msg {};
        while (PeekMessage(&msg, nullptr, kelRemoteMessageBase, kelRemoteQuit, PM_REMOVE))
            posts.push_back(msg);
        return posts;
    }
    // Runs the dispatch thread until the peer's bytes are read and the
    // connection ends.
    std::vector<MSG> dispatch(const std::string& bytes, bool closeAfter = true,
                              unsigned int last = kelRemoteConnectionEnded)
    {
        peer::sendAll(fSockets.peer, bytes);
        if (closeAfter)
            shutdown(fSockets.peer, SHUT_WR);
        DWORD id = 0;
        HANDLE thread = CreateThread(nullptr, 0,
                                     [](LPVOID p) -> DWORD { return KelPort::dispatch(static_cast<KelPort*>(p)); },
                                     fPort, 0, &id);
        std::vector<MSG> posts = postsUntilEnd(5000, last);
        if (closeAfter)
            WaitForSingleObject(thread, 5000);
        fThread = thread;
        return posts;
    }
    std::string sent()
    {
        return peer::receive(fSockets.peer, 4096, 200);
    }

    peer::Loopback fSockets;
    KelRemoteClient* fClient { nullptr };
    KelPort* fPort { nullptr };
    HANDLE fThread { nullptr };
};

// ==== outgoing

TEST_F(Connection, MessagesAndValuesGoOutByteForByte)
{
    KelTable pair(2, false, false);
    pair.set(KelAtom("first"), KelData(KelString("a")));
    pair.set(KelAtom("second"), KelData(KelString("b")));
    struct Case {
        const char* what;
        KelData value;
        const char* bytes;
    };
    const Case cases[] = {
        { "void", KelData(), "00 00" },
        { "short 5", KelData(static_cast<short>(5)), "00 04 00 01 35" },
        { "string", KelData(KelString("Hi")), "00 17 00 02 00 48 00 69" },
        { "empty string", KelData(KelString("")), "00 17 00 00" },
        { "boolean", KelData(true), "00 01 01" },
        { "table of two strings", KelData(&pair), "00 1F 00 00 00 02 00 17 00 01 00 61 00 17 00 01 00 62" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const long size = fClient->getDataSize(c.value);
        ASSERT_EQ(fPort->startRPC(size, 7, 9), 1);
        fPort->addDataToRPC(c.value);
        fPort->endRPC();
        const std::string got = peer::receive(fSockets.peer, 12 + size);
        EXPECT_EQ(hex(got.substr(12)), c.bytes);
        EXPECT_EQ(static_cast<long>(got.size()) - 12, size) << "the size given matches what is written";
    }
    ASSERT_EQ(fPort->startRPC(0, 2, 3), 1);
    fPort->endRPC();
    EXPECT_EQ(hex(sent()), "00 00 00 08 00 01 00 02 00 00 00 03") << "an empty payload is 12 bytes";

    fClient->dataChanged(7, KelAtom("v"), KelData(3), 0);
    EXPECT_EQ(hex(sent()), "00 00 00 19 00 01 00 C9 00 00 00 07 FF FF FF FF FF FF FF FF 00 01 00 76 00 06 00 01 33");
}

TEST_F(Connection, BufferGrowsBeforeTheHeaderAndFreezingHoldsMessagesBack)
{
    EXPECT_EQ(fPort->rpcBufSize(), 2048u);
    ASSERT_EQ(fPort->startRPC(2036, 5, 0), 1);
    EXPECT_EQ(fPort->rpcBufSize(), 4096u) << "2036 + 12 is not below 2048";
    fPort->endRPC();
    EXPECT_EQ(peer::receive(fSockets.peer, 12).size(), 12u);

    EXPECT_EQ(fClient->freeze(), 1);
    EXPECT_EQ(fPort->freeze(), 2);
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(fPort->startRPC(0, 9, i), 1);
        fPort->endRPC();
    }
    EXPECT_EQ(sent(), "") << "frozen";
    EXPECT_EQ(fPort->thaw(), 1);
    EXPECT_EQ(sent(), "") << "still frozen once";
    EXPECT_EQ(fClient->thaw(), 0);
    EXPECT_EQ(sent().size(), 24u) << "both messages at the last thaw";

    EXPECT_EQ(fClient->startRPC(0, 9, 0, 1), 0) << "no port 1";
}

// Objects go out as numbers of the client's table, never as addresses.
TEST_F(Connection, ObjectsGoOutAsHandlesTheClientWasGiven)
{
    KelRef<KelObject> object(new KelObject);
    const KelData value(static_cast<KelObject*>(object));
    ASSERT_EQ(value.getType(), kelObjectType);
    const long size = fClient->getDataSize(value);
    ASSERT_EQ(fPort->startRPC(size, 7, 0), 1);
    fPort->addDataToRPC(value);
    fPort->endRPC();
    const long handle = fClient->handles().handleFor(object);
    const std::string text = std::to_string(handle);
    EXPECT_EQ(peer::receive(fSockets.peer, 12 + size).substr(12),
              peer::Bytes().i16(kelObjectType).narrow(text).str());
    EXPECT_EQ(fClient->handles().objectFor(handle), static_cast<KelObject*>(object));
    const auto address = static_cast<long>(reinterpret_cast<std::intptr_t>(static_cast<KelObject*>(object)));
    EXPECT_EQ(fClient->handles().objectFor(address), nullptr) << "an address names nothing";
    fClient->handles().withdraw(handle);
    EXPECT_EQ(fClient->handles().objectFor(handle), nullptr);
}

// ==== incoming

TEST_F(Connection, TwoDataChangesOfOneFrameArePostedInOrder)
{
    const std::string bytes = peer::frame({
        peer::sub(201, 4, peer::Bytes().versions(3, { { 8, 1 } }).i32(11).i32(12).narrow("first").i16(6).narrow("7")),
        peer::sub(501, 0),
        peer::sub(201, 5, peer::Bytes().versions(2).i32(13).i32(14).narrow("second").i16(23).wide("Hi")),
    });
    const std::vector<MSG> posts = dispatch(bytes);
    ASSERT_EQ(posts.size(), 3u) << "the keep-alive is consumed";
    struct Expected {
        long proxy;
        long version;
        std::size_t pairs;
        const char* name;
        long number;
        KelData value;
    };
    const Expected expected[] = { { 4, 3, 2, "first", 11, KelData(7) }, { 5, 2, 0, "second", 13, KelData(KelString("Hi")) } };
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(posts[i].message, 3225u);
        auto* info = reinterpret_cast<KelRemoteObjectInfo*>(static_cast<std::uintptr_t>(posts[i].wParam));
        auto* data = reinterpret_cast<KelRemoteData*>(static_cast<std::intptr_t>(posts[i].lParam));
        EXPECT_EQ(info->fRemoteId, expected[i].proxy);
        EXPECT_EQ(info->fObjectVersion, expected[i].version);
        EXPECT_EQ(info->fVersionPairs.size(), expected[i].pairs);
        EXPECT_EQ(info->fClient, fClient);
        EXPECT_STREQ(data->fName.str(), expected[i].name);
        EXPECT_EQ(data->fClientMsgNum, expected[i].number);
        EXPECT_TRUE(data->fValue == expected[i].value);
        kelFreePostedRecords(posts[i]);
    }
    EXPECT_EQ(posts[2].message, kelRemoteConnectionEnded) << "the peer closed";
}

// The ping is echoed under the port's lock; the connection's end then goes
// through the main thread's handler, which lets the client go.
TEST_F(Connection, PingIsEchoedAndTheEndReleasesTheClient)
{
    const std::vector<MSG> posts = dispatch(peer::frame({ peer::sub(2, 3, peer::Bytes().raw("abc")) }), false, 3026u);
    ASSERT_EQ(posts.size(), 1u);
    ASSERT_EQ(posts[0].message, 3026u);
    MSG ping = posts[0];
    KelRemoteClient::handleRPC(&ping);
    EXPECT_EQ(hex(peer::receive(fSockets.peer, 15)), "00 00 00 0B 00 01 00 02 00 00 00 03 61 62 63");

    shutdown(fSockets.peer, SHUT_WR);
    std::vector<MSG> end = postsUntilEnd();
    ASSERT_EQ(end.size(), 1u);
    ASSERT_EQ(end[0].message, kelRemoteConnectionEnded);
    ASSERT_EQ(WaitForSingleObject(fThread, 5000), WAIT_OBJECT_0) << "the dispatch thread ended";
    KelRemoteClient::handleRPC(&end[0]);
    EXPECT_FALSE(KelClient::isValid(fClient)) << "the client left the list";
    // The handler let the client go, and its port with it.
    fClient = nullptr;
    fPort = nullptr;
    fSockets.application = INVALID_SOCKET;
}

// Every broken frame ends the connection: the socket is closed, the end is
// posted, and nothing of the client's making is.
TEST_F(Connection, MalformedFramesCloseTheConnection)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t postedBefore { 0 };
    };
    const std::string sub201 = peer::sub(201, 1, peer::Bytes().versions(0).i32(0).i32(0).narrow("n").i16(6).narrow("1")).str();
    const Case cases[] = {
        { "negative frame length", peer::Bytes().i32(-8).i16(1).str() },
        { "oversized frame length", peer::Bytes().i32(kelMaxFrameLength + 1).i16(1).str() },
        { "sub-messages past the frame's end", peer::Bytes().i32(2 + 4).i16(1).raw(sub201).str() },
        { "a count of more sub-messages than the frame holds",
          peer::Bytes().i32(2 + static_cast<long>(sub201.size())).i16(2).raw(sub201).str(), 1 },
        { "negative sub-message count", peer::Bytes().i32(8).i16(-1).i16(501).i32(0).str() },
        { "truncated string",
          peer::frame({ peer::sub(201, 1, peer::Bytes().versions(0).i32(0).i32(0).i16(200).raw("abc")) }) },
        { "negative array count",
          peer::frame({ peer::sub(300, 1, peer::Bytes().versions(0).i32(0).i32(0).i32(0).narrow("f").i16(1).i16(48).i16(-3)) }) },
        { "array longer than the frame",
          peer::frame({ peer::sub(300, 1, peer::Bytes().versions(0).i32(0).i32(0).i32(0).narrow("f").i16(1).i16(48).i16(30000)) }) },
        { "negative ping length", peer::frame({ peer::sub(2, -5) }) },
        { "version pairs past the frame", peer::frame({ peer::sub(201, 1, peer::Bytes().u8(200)) }) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        peer::Loopback sockets;
        auto* port = new KelPort(fClient, handleOf(sockets.application));
        fClient->addPort(port);
        peer::sendAll(sockets.peer, c.bytes);
        DWORD id = 0;
        HANDLE thread = CreateThread(nullptr, 0,
                                     [](LPVOID p) -> DWORD { return KelPort::dispatch(static_cast<KelPort*>(p)); },
                                     port, 0, &id);
        const std::vector<MSG> posts = postsUntilEnd();
        WaitForSingleObject(thread, 5000);
        CloseHandle(thread);
        sockets.application = INVALID_SOCKET;
        ASSERT_FALSE(posts.empty());
        EXPECT_EQ(posts.back().message, kelRemoteConnectionEnded);
        EXPECT_EQ(posts.size(), c.postedBefore + 1) << "what came whole before the fault, then the end";
        for (const MSG& msg : posts)
            kelFreePostedRecords(msg);
        EXPECT_FALSE(port->isOpen());
        EXPECT_TRUE(peer::closedByApplication(sockets.peer)) << "the peer still open: nothing more to read";
    }
}

// The application's own messages are out of a client's reach: a code not
// in the table is drained, never posted, and the connection goes on.
TEST_F(Connection, CodesOutsideTheTableNeverBecomeThreadMessages)
{
    const int codes[] = { 0, 1, 3, 999, 250, 4000 };
    for (int code : codes) {
        SCOPED_TRACE(code);
        peer::sendAll(fSockets.peer, peer::frame({ peer::sub(code, 0, peer::Bytes().i32(77)), peer::sub(33, 0) }));
    }
    peer::sendAll(fSockets.peer, peer::frame({ peer::sub(40, 0) }));
    const std::vector<MSG> posts = dispatch("");
    std::vector<unsigned int> messages;
    for (const MSG& msg : posts)
        messages.push_back(msg.message);
    EXPECT_EQ(messages, std::vector<unsigned int>({ 3064u, kelRemoteConnectionEnded }))
        << "the 33 behind an unknown code is drained with it; 40 after them is read";
}

TEST_F(Connection, ShortReadsAreCompleted)
{
    const std::string bytes = peer::frame({ peer::sub(130, 0, peer::Bytes().u8(10).u8(0).u8(0).u8(7).i16(800).i16(600)) });
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 0,
                                 [](LPVOID p) -> DWORD { return KelPort::dispatch(static_cast<KelPort*>(p)); },
                                 fPort, 0, &id);
    for (char byte : bytes) {
        peer::sendAll(fSockets.peer, std::string(1, byte));
        Sleep(1);
    }
    shutdown(fSockets.peer, SHUT_WR);
    const std::vector<MSG> posts = postsUntilEnd();
    WaitForSingleObject(thread, 5000);
    CloseHandle(thread);
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].message, 3154u);
    auto* data = reinterpret_cast<KelRemoteData*>(static_cast<std::intptr_t>(posts[0].lParam));
    EXPECT_STREQ(static_cast<const char*>(KelString(data->fValue)), "10.0.0.7");
    EXPECT_EQ(data->fClientMsgNum, 800);
    EXPECT_EQ(data->fSeenCount, 600);
    kelFreePostedRecords(posts[0]);
}

// The decoder over hostile bytes: every cut of a few well-formed frames, and
// each of their bytes set to the extremes of a byte. Each input ends the
// connection or is read on, within what it holds (the sanitizer build
// watches every read and allocation), and posts only codes of the client
// table, with records that free cleanly, and the end last.
TEST(RemoteDecoder, HostileBytesPostOnlyTableCodesThenTheEnd)
{
    WSADATA data;
    WSAStartup(MAKEWORD(1, 1), &data);
    const std::string seeds[] = {
        peer::frame({ peer::sub(2, 3, peer::Bytes().raw("abc")) }),
        peer::frame({ peer::sub(201, 4, peer::Bytes().versions(3, { { 8, 1 } }).i32(11).i32(12).narrow("v").i16(23).wide("Hi")),
                      peer::sub(501, 0) }),
        peer::frame({ peer::sub(300, 1, peer::Bytes().versions(0).i32(0).i32(0).i32(0).narrow("f").i16(2).i16(48).i16(2)
                                            .i32(1).i32(2).i16(4).narrow("5").narrow("b")) }),
        peer::frame({ peer::sub(322, 2, peer::Bytes().versions(0).i32(1).i32(1).i32(0).i32(9).narrow("q").narrow("r")) }),
        peer::frame({ peer::sub(101, 0, peer::Bytes().i32(-1).i32(0).i32(10).i32(20).i16(1).i16(0).i16(0).i16(0).i16(4)
                                            .i16(4).narrow("Main").wide("T")),
                      peer::sub(130, 0, peer::Bytes().u8(10).u8(0).u8(0).u8(7).i16(800).i16(600)) }),
    };
    std::vector<std::string> inputs;
    for (const std::string& seed : seeds) {
        for (std::size_t cut = 0; cut < seed.size(); ++cut)
            inputs.push_back(seed.substr(0, cut));
        for (std::size_t at = 0; at < seed.size(); ++at) {
            for (unsigned char byte : { 0x00, 0x7F, 0x80, 0xFF }) {
                std::string input = seed;
                input[at] = static_cast<char>(byte);
                inputs.push_back(input);
            }
        }
    }
    for (const std::string& input : inputs) {
        const std::vector<MSG> posts = peer::decodeFrames(input);
        ASSERT_FALSE(posts.empty()) << hex(input);
        EXPECT_EQ(posts.back().message, kelRemoteConnectionEnded) << hex(input);
        for (std::size_t i = 0; i + 1 < posts.size(); ++i) {
            EXPECT_NE(kelFindClientCode(posts[i].message - kelRemoteMessageBase), nullptr)
                << posts[i].message << " from " << hex(input);
            kelFreePostedRecords(posts[i]);
        }
    }
    WSACleanup();
}

// ==== the greeting

TEST(RemoteGreeting, AcceptedUpToItsLimitAndOtherwiseClosed)
{
    becomeMainThread();
    struct Case {
        const char* what;
        std::string bytes;
        int answer;
    };
    const Case cases[] = {
        { "1024 bytes", peer::greeting(std::string(1024, 'g')), 0 },
        { "1025 bytes", peer::greeting(std::string(1025, 'g')), 1 },
        { "empty", peer::greeting(""), 1 },
        { "negative length", peer::Bytes().i32(-4).raw("abcd").str(), 1 },
        { "cut short", peer::Bytes().i32(10).raw("abc").str(), 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const long clients = [] {
            KelClientListLock lock;
            return KelClient::listedCount();
        }();
        peer::Loopback sockets;
        peer::sendAll(sockets.peer, c.bytes);
        if (c.answer)
            shutdown(sockets.peer, SHUT_WR);
        // The greeting is read by the connection's own thread: the set-up
        // answers at once.
        EXPECT_EQ(KelRemoteClient::newConnection(GetCurrentProcessId(), handleOf(sockets.application)), 0);
        // As the server does once the socket is handed over.
        closesocket(sockets.application);
        sockets.application = INVALID_SOCKET;
        std::vector<MSG> posts;
        if (c.answer == 0) {
            posts = postsUntilEnd(500);
            ASSERT_GE(posts.size(), 1u);
            EXPECT_EQ(posts[0].message, kelRemoteNewConnection);
            auto* client = reinterpret_cast<KelRemoteClient*>(static_cast<std::intptr_t>(posts[0].lParam));
            EXPECT_EQ(client->fGreeting.length(), 1024);
            shutdown(sockets.peer, SHUT_WR);
            posts = postsUntilEnd();
            ASSERT_FALSE(posts.empty());
            EXPECT_EQ(posts.back().message, kelRemoteConnectionEnded);
            KelClient::removeClient(client);
        } else {
            EXPECT_TRUE(peer::closedByApplication(sockets.peer)) << "the refused socket is closed";
            posts = postsUntilEnd(50);
            EXPECT_TRUE(posts.empty()) << "a refusal posts nothing: no quit";
        }
        // The refused client is let go by its own thread.
        long listed = -1;
        for (int waited = 0; waited < 2000 && listed != clients; waited += 5) {
            {
                KelClientListLock lock;
                listed = KelClient::listedCount();
            }
            Sleep(5);
        }
        EXPECT_EQ(listed, clients) << "the client is gone";
    }
    WSACleanup();
}

// A client that sends its greeting, its ping and its close at once: its
// dispatch thread may read them all before the connection thread is back
// from starting it. The main thread must still see the client's start
// first: else it echoed the ping of a client whose clientInit had not run,
// and, once the end had let the client go, took the start for a client
// that was gone, and clientInit never ran (a served program under load).
TEST(RemoteGreeting, TheClientsStartComesBeforeAnyOfItsMessages)
{
    becomeMainThread();
    const std::string bytes = peer::greeting("thin client") + peer::frame({ peer::sub(2, 3, peer::Bytes().raw("abc")) });
    constexpr int kRounds = 2000;
    int overtaken = 0;
    for (int round = 0; round < kRounds; ++round) {
        peer::Loopback sockets;
        peer::sendAll(sockets.peer, bytes);
        shutdown(sockets.peer, SHUT_WR);
        ASSERT_EQ(KelRemoteClient::newConnection(GetCurrentProcessId(), handleOf(sockets.application)), 0);
        closesocket(sockets.application);
        sockets.application = INVALID_SOCKET;
        // All three, in whatever order, without postsUntilEnd's pauses:
        // rounds are many.
        std::vector<MSG> posts;
        MSG msg {};
        for (int spins = 0; spins < 1000000 && posts.size() < 3; ++spins) {
            if (PeekMessage(&msg, nullptr, kelRemoteMessageBase, kelRemoteQuit, PM_REMOVE))
                posts.push_back(msg);
            else
                std::this_thread::yield();
        }
        ASSERT_EQ(posts.size(), 3u) << "start, ping and end, in round " << round;
        std::vector<unsigned int> order;
        LPARAM client = 0;
        for (const MSG& post : posts) {
            order.push_back(post.message);
            if (post.message == kelRemoteConnectionEnded)
                client = post.lParam;
        }
        const std::vector<unsigned int> expected { kelRemoteNewConnection, kelRemoteMessageBase + 2, kelRemoteConnectionEnded };
        if (order != expected || posts[0].lParam != client)
            ++overtaken;
        for (const MSG& post : posts)
            kelFreePostedRecords(post);
        KelClient::removeClient(reinterpret_cast<KelClient*>(client));
    }
    EXPECT_EQ(overtaken, 0) << "rounds of " << kRounds << " whose start came after the client's own messages";
    WSACleanup();
}

// The application's end frees its clients: a connection's dispatch thread,
// waiting for the client's next frame, is ended first, so that it never reads
// into a port that is gone.
TEST(RemoteExit, TheConnectionsThreadEndsBeforeTheClientsGo)
{
    becomeMainThread();
    peer::Loopback sockets;
    peer::sendAll(sockets.peer, peer::greeting("thin client"));
    ASSERT_EQ(KelRemoteClient::newConnection(GetCurrentProcessId(), handleOf(sockets.application)), 0);
    closesocket(sockets.application);
    sockets.application = INVALID_SOCKET;
    std::vector<MSG> posts = postsUntilEnd(5000, kelRemoteNewConnection);
    ASSERT_FALSE(posts.empty());
    ASSERT_EQ(posts.back().message, kelRemoteNewConnection);
    auto* client = reinterpret_cast<KelRemoteClient*>(static_cast<std::intptr_t>(posts.back().lParam));

    KELAppBase::fEndConnections();
    EXPECT_FALSE(client->getPort(0)->fDispatching) << "the exit waited for the dispatch thread";
    posts = postsUntilEnd(1000);
    ASSERT_FALSE(posts.empty()) << "the dispatch thread ended";
    EXPECT_EQ(posts.back().message, kelRemoteConnectionEnded);
    EXPECT_EQ(posts.back().lParam, static_cast<LPARAM>(reinterpret_cast<std::intptr_t>(client)));
    EXPECT_TRUE(peer::closedByApplication(sockets.peer, 1000)) << "the connection was shut down";
    KelClient::removeClient(client);
    WSACleanup();
}

// What the library makes as it loads: the port's atom, and the tunnel's
// messages under the numbers every process of the user shares.
TEST(RemoteLoad, PortAtomAndTunnelMessagesExist)
{
    EXPECT_EQ(kelPortAtom, KelAtom("KelPort"));
    const std::pair<const char*, unsigned int> messages[] = {
        { "KEL_TUNNEL_CLIENT_CONNECTED", KEL_TUNNEL_CLIENT_CONNECTED },
        { "KEL_TUNNEL_CLIENT_READ", KEL_TUNNEL_CLIENT_READ },
        { "KEL_TUNNEL_CLIENT_WRITE", KEL_TUNNEL_CLIENT_WRITE },
        { "KEL_TUNNEL_CLIENT_ACK", KEL_TUNNEL_CLIENT_ACK },
    };
    for (const auto& [name, number] : messages) {
        SCOPED_TRACE(name);
        EXPECT_GE(number, 0xC000u);
        EXPECT_EQ(RegisterWindowMessage(name), number);
    }
}

// A program started as the application server starts one ("-skel" with the
// server's thread) announces its connection thread, takes the socket the
// server hands it, reads the greeting and echoes a ping; the server's quit
// ends it.
TEST(RemoteServedProgram, TakesTheHandedSocketAndEchoesAPing)
{
    MSG msg {};
    PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
    peer::Loopback sockets;
    std::vector<std::string> words { OBJECT_STARTEXIT_PATH, "-skel" + std::to_string(GetCurrentThreadId()), "--serve" };
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // A program that outlives a failed check is ended with the test.
    struct Reaper {
        ~Reaper()
        {
            if (fChild > 0 && waitpid(fChild, nullptr, WNOHANG) == 0) {
                kill(fChild, SIGKILL);
                waitpid(fChild, nullptr, 0);
            }
        }
        pid_t fChild;
    } reaper { child };

    DWORD connectionThread = 0;
    for (int waited = 0; waited < 10000 && !connectionThread; waited += 10) {
        if (PeekMessage(&msg, nullptr, kelRemoteNewConnection, kelRemoteNewConnection, PM_REMOVE)
            && twMessageSenderProcess() == static_cast<DWORD>(child))
            connectionThread = static_cast<DWORD>(msg.lParam);
        else
            Sleep(10);
    }
    ASSERT_NE(connectionThread, 0u) << "the connection thread announced itself";
    // The hand-over names the socket; the answer says whether it was taken.
    // A post whose number names another socket by now (a late one) takes
    // nothing.
    const UINT answer = RegisterWindowMessage("KEL_SOCKET_HANDED_OVER");
    auto handOver = [&](DWORD name) {
        if (!PostThreadMessage(connectionThread, kelRemoteNewConnection, name, static_cast<LPARAM>(sockets.application)))
            return LPARAM(-9);
        for (int waited = 0; waited < 10000; waited += 10) {
            if (PeekMessage(&msg, nullptr, answer, answer, PM_REMOVE) && twMessageSenderProcess() == static_cast<DWORD>(child)
                && msg.wParam == static_cast<WPARAM>(sockets.application))
                return msg.lParam;
            Sleep(10);
        }
        return LPARAM(-8);
    };
    EXPECT_EQ(handOver(twSocketName(sockets.application) + 1), -1) << "another socket's name: not taken";
    EXPECT_EQ(handOver(twSocketName(sockets.application)), 1) << "the program answered that it took the socket";
    const std::string ping = peer::frame({ peer::sub(2, 3, peer::Bytes().raw("abc")) });
    peer::sendAll(sockets.peer, peer::greeting("thin client") + ping);
    std::vector<std::string> frames;
    for (int i = 0; i < 4 && (frames.empty() || frames.back() != ping); ++i) {
        const std::string length = peer::receive(sockets.peer, 4, 10000);
        if (length.size() < 4)
            break;
        const auto* b = reinterpret_cast<const unsigned char*>(length.data());
        const std::size_t n = (std::size_t(b[0]) << 24) | (std::size_t(b[1]) << 16) | (std::size_t(b[2]) << 8) | b[3];
        frames.push_back(length + peer::receive(sockets.peer, n, 10000));
    }
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(hex(frames.back()), hex(ping)) << "the echo, after what the set-up sent";

    PostThreadMessage(static_cast<DWORD>(child), kelRemoteQuit, 0, 0);
    int status = -1;
    pid_t ended = 0;
    for (int waited = 0; waited < 10000 && (ended = waitpid(child, &status, WNOHANG)) == 0; waited += 10)
        Sleep(10);
    ASSERT_EQ(ended, child) << "the program ended at the quit";
    reaper.fChild = 0;
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The thin client's dialogs are its Java views: the nearest class that has
// one, never an MFC view of the local screen.
TEST(RemoteDialogViews, TheNearestClassWithAJavaViewIsFound)
{
    KelMetaObject* box = KelMetaObject::getMetaObject(KelAtom("KelClientMessageBox"), true);
    KelMetaObject* detour = KelMetaObject::getMetaObject(KelAtom("SampleDetour"), true);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(detour, nullptr);
    struct Case {
        KelMetaObject* meta;
        const char* name;
        KelMetaObject* answer;
        const char* nameAfter;
    };
    const Case cases[] = {
        { box, "Use Default Dialog", box, "Dialog" },
        { box, "Dialog", box, "Dialog" },
        { detour, "Route Editor", nullptr, "Route Editor" },
        { detour, "Use Default Dialog", nullptr, "Use Default Dialog" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelString name(c.name);
        EXPECT_EQ(KelRemoteClient::getMOandDialogName(c.meta, name), c.answer);
        EXPECT_STREQ(static_cast<const char*>(name), c.nameAfter);
    }
}

TEST(RemoteProxyIds, FreedIdsComeBackLastFreedFirst)
{
    KelProxyIdManager ids;
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(ids.assignProxyID(nullptr), i);
    ids.removeProxy(2);
    ids.removeProxy(5);
    EXPECT_EQ(ids.assignProxyID(nullptr), 5);
    EXPECT_EQ(ids.assignProxyID(nullptr), 2);
    EXPECT_EQ(ids.assignProxyID(nullptr), 6);
    EXPECT_EQ(ids.getProxy(40), nullptr);
}

} // namespace
