// The shared-memory tunnel against a peer thread that serves it as the
// relay process would: the greeting and a ping through the channel's two
// sections, the echo taken through a write, a message longer than the
// outgoing section announced with its new size first, the end announced to
// the writer thread, and a peer that claims more bytes than were asked for
// ending the connection.
#include "tests/peer/peer.hpp"

#include <kelappbase.hpp>
#include <kelport.hpp>
#include <rmtclnt.hpp>
#include <rpc.hpp>
#include <string.hpp>
#include <tunnelport.hpp>

#include <platform/kernel.hpp>
#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr unsigned int kStop = WM_USER + 99;
constexpr unsigned int kAside = WM_USER + 7;

// A relay's side of one tunnel on a thread of its own, whose id is the
// channel: it places the client's bytes in "N RFILE" as asked, takes what the
// application writes from "N WFILE", and keeps a log of the notices.
class TunnelPeer {
public:
    explicit TunnelPeer(std::string clientBytes) : fIncoming(std::move(clientBytes))
    {
        fThread = std::thread([this] { run(); });
        std::unique_lock lock(fMutex);
        fChanged.wait(lock, [this] { return fId != 0; });
    }
    ~TunnelPeer()
    {
        PostThreadMessage(fId, kStop, 0, 0);
        fThread.join();
    }

    DWORD id() const { return fId; }
    // The next answer to a read claims one byte more than was asked for.
    std::atomic<bool> fOverstate { false };
    // A message of another kind reaches the writer before each answer.
    std::atomic<bool> fInterject { false };

    // The client has gone: the read that waits for more than it sent is
    // answered short, and so is one that comes only after this notice (the
    // dispatch thread asks for its next frame when it gets round to it).
    void release() { PostThreadMessage(fId, WM_USER + 98, 0, 0); }
    std::string received()
    {
        std::lock_guard lock(fMutex);
        return fReceived;
    }
    std::vector<std::string> notices()
    {
        std::lock_guard lock(fMutex);
        return fNotices;
    }
    // Waits until the notice is in the log.
    bool noticed(const std::string& notice)
    {
        std::unique_lock lock(fMutex);
        return fChanged.wait_for(lock, std::chrono::seconds(5), [&] {
            return std::find(fNotices.begin(), fNotices.end(), notice) != fNotices.end();
        });
    }

private:
    char* open(const char* kind, DWORD size, HANDLE& section)
    {
        const std::string name = std::to_string(fId) + " " + kind;
        section = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, name.c_str());
        return section ? static_cast<char*>(MapViewOfFile(section, FILE_MAP_ALL_ACCESS, 0, 0, size)) : nullptr;
    }
    void answerRead(DWORD asker, long wanted)
    {
        if (!fIn)
            fIn = open("RFILE", kelTunnelSectionSize, fInSection);
        const long left = static_cast<long>(fIncoming.size() - fAt);
        long placed = std::min(wanted, left);
        if (fIn && placed > 0)
            std::memcpy(fIn, fIncoming.data() + fAt, static_cast<std::size_t>(placed));
        fAt += static_cast<std::size_t>(placed);
        if (fOverstate.exchange(false))
            placed = wanted + 1;
        PostThreadMessage(asker, KEL_TUNNEL_CLIENT_READ, static_cast<WPARAM>(placed), 0);
    }
    void run()
    {
        MSG msg {};
        PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
        {
            std::lock_guard lock(fMutex);
            fId = GetCurrentThreadId();
        }
        fChanged.notify_all();
        DWORD outSize = kelTunnelSectionSize;
        DWORD heldReader = 0;
        bool released = false;
        while (GetMessage(&msg, nullptr, 0, 0) > 0 && msg.message != kStop) {
            const auto asker = static_cast<DWORD>(msg.lParam);
            std::unique_lock lock(fMutex);
            if (msg.message == KEL_TUNNEL_CLIENT_READ) {
                // Past the client's bytes the read waits, as for a client
                // that is still there.
                if (fAt >= fIncoming.size() && !fOverstate && !released)
                    heldReader = asker;
                else
                    answerRead(asker, static_cast<long>(msg.wParam));
            } else if (msg.message == WM_USER + 98) {
                released = true;
                if (heldReader)
                    PostThreadMessage(heldReader, KEL_TUNNEL_CLIENT_READ, 0, 0);
                heldReader = 0;
            } else if (msg.message == KEL_TUNNEL_CLIENT_WRITE) {
                if (!fOut)
                    fOut = open("WFILE", outSize, fOutSection);
                if (fOut)
                    fReceived.append(fOut, msg.wParam);
                if (fInterject)
                    PostThreadMessage(asker, kAside, 0, 0);
                PostThreadMessage(asker, KEL_TUNNEL_CLIENT_WRITE, fOut ? msg.wParam : 0, 0);
            } else if (msg.message == KEL_TUNNEL_CLIENT_ACK && asker) {
                // The outgoing section was made anew under its name.
                if (fOut)
                    UnmapViewOfFile(fOut);
                if (fOutSection)
                    CloseHandle(fOutSection);
                outSize = static_cast<DWORD>(msg.wParam);
                fOut = open("WFILE", outSize, fOutSection);
                fNotices.push_back("grown to " + std::to_string(outSize));
                PostThreadMessage(asker, KEL_TUNNEL_CLIENT_WRITE, 0, 0);
            } else if (msg.message == KEL_TUNNEL_CLIENT_ACK) {
                fNotices.push_back("ack " + std::to_string(msg.wParam));
            }
            lock.unlock();
            fChanged.notify_all();
        }
        for (auto [view, section] : { std::pair { fIn, fInSection }, std::pair { fOut, fOutSection } }) {
            if (view)
                UnmapViewOfFile(view);
            if (section)
                CloseHandle(section);
        }
    }

    std::string fIncoming;
    std::size_t fAt { 0 };
    std::mutex fMutex;
    std::condition_variable fChanged;
    DWORD fId { 0 };
    std::thread fThread;
    char* fIn { nullptr };
    char* fOut { nullptr };
    HANDLE fInSection { nullptr };
    HANDLE fOutSection { nullptr };
    std::string fReceived;
    std::vector<std::string> fNotices;
};

// The protocol's thread messages of this thread until `last` came or a while
// passed.
std::vector<MSG> postsUntil(unsigned int last, int milliseconds = 5000)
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

KelRemoteClient* clientOf(const MSG& msg)
{
    return reinterpret_cast<KelRemoteClient*>(static_cast<std::intptr_t>(msg.lParam));
}

class Tunnel : public ::testing::Test {
protected:
    void SetUp() override
    {
        MSG msg {};
        PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
        KelRemoteClient::fMainThreadID = GetCurrentThreadId();
    }
    // Connects over the peer's channel; the client, once its greeting came.
    KelRemoteClient* connect(TunnelPeer& peer)
    {
        if (KelRemoteClient::newConnection(static_cast<long>(peer.id()), static_cast<long>(peer.id())) != 0)
            return nullptr;
        MSG connected {};
        return awaitPost(kelRemoteNewConnection, connected) ? clientOf(connected) : nullptr;
    }
    // The next post of that message; the dispatch thread may post the
    // client's first messages before the connection's own, so those that
    // come first are kept for later.
    bool awaitPost(unsigned int message, MSG& out)
    {
        std::vector<MSG> more = std::move(fPending);
        fPending.clear();
        for (int look = 0; look < 2; ++look, more = postsUntil(message)) {
            bool found = false;
            for (const MSG& msg : more) {
                if (!found && msg.message == message) {
                    out = msg;
                    found = true;
                } else {
                    fPending.push_back(msg);
                }
            }
            if (found)
                return true;
        }
        return false;
    }
    std::vector<MSG> fPending;
    // Ends the client as the peer's end of the connection arrives.
    void end(TunnelPeer& peer)
    {
        peer.release();
        MSG ended {};
        ASSERT_TRUE(awaitPost(kelRemoteConnectionEnded, ended));
        KelRemoteClient::handleRPC(&ended);
        EXPECT_TRUE(peer.noticed("ack 2")) << "the port's end told the writer";
    }
};

TEST_F(Tunnel, GreetingAndPingTravelThroughTheChannelsSections)
{
    const std::string ping = peer::frame({ peer::sub(2, 3, peer::Bytes().raw("abc")) });
    TunnelPeer relay(peer::greeting("thin client") + ping);
    relay.fInterject = true;
    KelRemoteClient* client = connect(relay);
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(std::string(static_cast<const char*>(client->fGreeting)), "thin client");
    EXPECT_TRUE(relay.noticed("ack 1")) << "the set-up is acknowledged to the channel";

    MSG pinged {};
    ASSERT_TRUE(awaitPost(3026, pinged));
    KelRemoteClient::handleRPC(&pinged);
    EXPECT_EQ(relay.received(), ping) << "the echo went out through a write";
    MSG aside {};
    EXPECT_TRUE(PeekMessage(&aside, nullptr, kAside, kAside, PM_REMOVE)) << "the wait left other messages queued";
    end(relay);
}

TEST_F(Tunnel, BytesLongerThanTheSectionGoInPiecesOrAfterItsGrowthIsAnnounced)
{
    const std::string payload(kelTunnelSectionSize - 6, 'x');
    const std::string ping = peer::frame({ peer::sub(2, static_cast<long>(payload.size()), peer::Bytes().raw(payload)) });
    TunnelPeer relay(peer::greeting("big") + ping);
    KelRemoteClient* client = connect(relay);
    ASSERT_NE(client, nullptr);
    MSG pinged {};
    ASSERT_TRUE(awaitPost(3026, pinged));
    KelRemoteClient::handleRPC(&pinged);
    EXPECT_TRUE(relay.received() == ping) << "an echo past the section's end, every byte";
    EXPECT_TRUE(relay.notices() == std::vector<std::string> { "ack 1" }) << "a direct write needs no growth";

    // A message of 70 000 bytes: the outgoing section is made anew first.
    KelPort* port = client->getPort(0);
    ASSERT_TRUE(port->startRPC(70000, 100, 5));
    for (long i = 0; i < 17500; ++i)
        port->addInt32ToRPC(i);
    port->endRPC();
    EXPECT_TRUE(relay.noticed("grown to 131072"));
    const std::string all = relay.received();
    ASSERT_EQ(all.size(), ping.size() + 70012);
    const std::string message = all.substr(ping.size());
    EXPECT_EQ(message.substr(0, 12), peer::Bytes().i32(70008).i16(1).i16(100).i32(5).str());
    EXPECT_EQ(message.substr(message.size() - 4), peer::Bytes().i32(17499).str()) << "the last value, past the old size";
    end(relay);
}

// The application's end stops a dispatch thread that waits for the relay's
// answer before the client goes; the relay learns the tunnel's end.
TEST_F(Tunnel, TheApplicationsEndStopsTheWaitForTheRelay)
{
    TunnelPeer relay(peer::greeting("thin client"));
    KelRemoteClient* client = connect(relay);
    ASSERT_NE(client, nullptr);
    KELAppBase::fEndConnections();
    EXPECT_FALSE(client->getPort(0)->fDispatching) << "the exit waited for the dispatch thread";
    MSG ended {};
    ASSERT_TRUE(awaitPost(kelRemoteConnectionEnded, ended)) << "the dispatch thread ended";
    EXPECT_EQ(clientOf(ended), client);
    KelRemoteClient::handleRPC(&ended);
    EXPECT_TRUE(relay.noticed("ack 2")) << "the port's end told the writer";
}

TEST_F(Tunnel, AGreetingThePeerOverstatesOrThatPassesTheSectionIsRefused)
{
    struct Case {
        const char* what;
        std::string bytes;
        bool overstate;
    };
    const Case cases[] = {
        { "a read answered with more than was asked for", peer::greeting("liar"), true },
        { "a greeting one byte longer than the section", peer::Bytes().i32(long(kelTunnelSectionSize) + 1).str(), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TunnelPeer relay(c.bytes);
        relay.fOverstate = c.overstate;
        const long clients = [] {
            KelClientListLock lock;
            return KelClient::listedCount();
        }();
        EXPECT_EQ(KelRemoteClient::newConnection(static_cast<long>(relay.id()), static_cast<long>(relay.id())), 1);
        EXPECT_TRUE(relay.noticed("ack 2")) << "the refusal ends the tunnel";
        for (const MSG& msg : postsUntil(kelRemoteNewConnection, 50))
            EXPECT_NE(msg.message, kelRemoteNewConnection) << "no connection is announced";
        KelClientListLock lock;
        EXPECT_EQ(KelClient::listedCount(), clients) << "the client is gone";
    }
}

} // namespace
