// The hand-over between the server and its applications, as processes on
// loopback: a client that arrives as the last one leaves is served all the
// same, a socket the application closes ends for the client at once, and no
// application is left running after clients that never greeted nor after
// the server's stop.
#include "appserver_fixture.hpp"

using namespace fixture;

namespace {

// Whether the process is there and not a zombie.
bool alive(pid_t pid)
{
    const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    const auto close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z' && stat[close + 2] != 'X';
}

int running(const std::vector<pid_t>& pids)
{
    return static_cast<int>(std::count_if(pids.begin(), pids.end(), alive));
}

// A thin client that asked for the served program: the server's answer
// came, it greeted, and the application showed it its first dialog (the
// framework's, or the box that says why there is none).
int clientWithDialog(long port, std::string* why = nullptr)
{
    const int fd = connectTo(port);
    if (fd < 0)
        return -1;
    auto fail = [&](const std::string& text) {
        if (why)
            *why = text;
        ::close(fd);
        return -1;
    };
    if (!peer::sendAll(fd, firstMessage(servedCommandLine())))
        return fail("first message not sent");
    const std::string reply = readReply(fd);
    if (reply.size() != 8 || bigEndian(reply) != 4)
        return fail("no hand-over reply (" + std::to_string(reply.size()) + " bytes)");
    if (!peer::sendAll(fd, peer::greeting("thin client")))
        return fail("greeting not sent");
    for (int frames = 0; frames < 8; ++frames) {
        const std::string frame = readReply(fd, 10000);
        if (frame.size() < 8)
            return fail("the connection ended before a dialog");
        const int code = (static_cast<unsigned char>(frame[6]) << 8) | static_cast<unsigned char>(frame[7]);
        if (code == 100 || code == 101)
            return fd;
    }
    return fail("no dialog among the first frames");
}

} // namespace

// The application decides to quit as its last client leaves; the next
// client, handed to it at that moment, is refused by it and served by
// another instance, never lost with the one that quits. With room for one
// instance only, that one is started once the quitting one has ended.
TEST(HandOver, AClientArrivingAsTheLastLeavesGetsItsDialog)
{
    struct Run {
        const char* settings;
        int pairs;
    };
    // The second run adds the bound to the same race; fewer pairs keep its
    // cost to a few seconds.
    for (const Run& run : { Run { "", 50 }, Run { "InstancesPerProgram=1\n", 20 } }) {
        SCOPED_TRACE(run.settings);
        Server server(run.settings);
        ASSERT_TRUE(server.start()) << server.console();
        int lost = 0;
        std::string firstWhy;
        for (int pair = 0; pair < run.pairs; ++pair) {
            std::string leavingWhy;
            const int leaving = clientWithDialog(server.fPort, &leavingWhy);
            ASSERT_GE(leaving, 0) << "pair " << pair << ": " << leavingWhy << "\n"
                                  << server.console().substr(0, 4000);
            std::string why;
            int arriving = -1;
            std::thread arrive([&] { arriving = clientWithDialog(server.fPort, &why); });
            // The leave lands while the new client's request is under way.
            std::this_thread::sleep_for(std::chrono::microseconds(200 * (pair % 10)));
            ::close(leaving);
            arrive.join();
            if (arriving < 0) {
                ++lost;
                if (firstWhy.empty())
                    firstWhy = "pair " + std::to_string(pair) + ": " + why;
            } else {
                ::close(arriving);
            }
        }
        EXPECT_EQ(lost, 0) << "of " << run.pairs << " clients that arrived as the last left; " << firstWhy;
        EXPECT_EQ(server.console().find("Too many instances"), std::string::npos);
    }
}

// An application answers a hand-over before it serves the client, and the
// server reads that answer even when the application ends right after: a
// client it took is its own, and is not handed to another instance in the
// middle of its session (nor does another instance start for it). The
// second client is handed over by a thread that hears the answer through
// the first client's, which launched the instance.
TEST(HandOver, AClientTakenByAnApplicationThatEndsAtOnceIsNotHandedAgain)
{
    Server server;
    ASSERT_TRUE(server.start()) << server.console();
    constexpr int kRounds = 10;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        const int anchor = clientWithDialog(server.fPort);
        ASSERT_GE(anchor, 0) << server.console();
        const std::vector<pid_t> launched = server.applications();
        ASSERT_EQ(launched.size(), static_cast<std::size_t>(round + 1)) << server.console();
        const int fd = connectTo(server.fPort);
        ASSERT_GE(fd, 0);
        peer::sendAll(fd, firstMessage(servedCommandLine()));
        ASSERT_EQ(readReply(fd).size(), 8u) << server.console();
        ASSERT_TRUE(pingsThroughApplication(fd)) << server.console();
        ::kill(launched.back(), SIGKILL);
        ASSERT_TRUE(peer::closedByApplication(fd, 3000)) << "the client's connection went on to another instance";
        ::close(fd);
        ::close(anchor);
    }
}

// The server lets its copy go on the application's answer, so a client
// whose greeting the application refuses sees the end at once, not when a
// look for the taken socket gives up.
TEST(HandOver, ASocketTheApplicationClosesEndsForTheClientAtOnce)
{
    Server server;
    ASSERT_TRUE(server.start()) << server.console();
    const int anchor = clientWithDialog(server.fPort);
    ASSERT_GE(anchor, 0) << server.console();
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        const int fd = connectTo(server.fPort);
        ASSERT_GE(fd, 0);
        // The request and an empty greeting at once: the application takes
        // the socket, refuses the greeting and closes it in one go.
        peer::sendAll(fd, firstMessage(servedCommandLine()) + peer::Bytes().i32(0).str());
        ASSERT_EQ(readReply(fd).size(), 8u) << server.console();
        const long long handed = nowMs();
        EXPECT_TRUE(peer::closedByApplication(fd, 3000));
        EXPECT_LT(nowMs() - handed, 1000) << "the connection ended only when the server let its copy go";
        ::close(fd);
    }
    ::close(anchor);
}

// Each connection reads its own greeting: clients handed over behind two
// that say nothing are served at once, not after the silent ones' time.
TEST(HandOver, SilentHandedOverClientsDelayNoOther)
{
    Server server;
    ASSERT_TRUE(server.start()) << server.console();
    const int anchor = clientWithDialog(server.fPort);
    ASSERT_GE(anchor, 0) << server.console();
    std::vector<int> silent;
    for (int i = 0; i < 2; ++i) {
        const int fd = connectTo(server.fPort);
        ASSERT_GE(fd, 0);
        peer::sendAll(fd, firstMessage(servedCommandLine()));
        ASSERT_EQ(readReply(fd).size(), 8u) << server.console();
        silent.push_back(fd);
    }
    for (int i = 0; i < 3; ++i) {
        const long long started = nowMs();
        const int fd = clientWithDialog(server.fPort);
        EXPECT_GE(fd, 0) << "client " << i;
        EXPECT_LT(nowMs() - started, 2000) << "client " << i << " waited behind the silent ones";
        ::close(fd);
    }
    for (int fd : silent)
        ::close(fd);
    ::close(anchor);
}

TEST(HandOver, NoApplicationOutlivesGreetinglessClientsOrTheServer)
{
    Server server;
    ASSERT_TRUE(server.start()) << server.console();
    // Each "!" starts an instance of its own; the client takes the answer
    // and leaves without a greeting.
    for (int i = 0; i < 3; ++i) {
        const int fd = connectTo(server.fPort);
        ASSERT_GE(fd, 0);
        peer::sendAll(fd, firstMessage("!" + servedCommandLine()));
        ASSERT_EQ(readReply(fd).size(), 8u) << server.console();
        ::close(fd);
    }
    ASSERT_TRUE(waitFor([&] { return server.applications().size() == 3; })) << server.console();
    const std::vector<pid_t> greetingless = server.applications();
    EXPECT_TRUE(waitFor([&] { return running(greetingless) == 0; }, 15000))
        << running(greetingless) << " of 3 instances still run without a client";

    // An application that serves a client ends with the server's stop.
    const int kept = clientWithDialog(server.fPort);
    ASSERT_GE(kept, 0) << server.console();
    const std::vector<pid_t> all = server.applications();
    ASSERT_EQ(all.size(), 4u);
    const pid_t serving = all.back();
    ASSERT_TRUE(alive(serving));
    const pid_t serverPid = server.fPid;
    EXPECT_GE(endProcess(serverPid), 0) << "the server ended at its stop";
    server.fPid = 0;
    EXPECT_TRUE(waitFor([&] { return !alive(serving); }, 5000)) << "the application outlived its server";
    EXPECT_TRUE(peer::closedByApplication(kept, 2000));
    ::close(kept);
}

// Clients that flood the application with sub-messages each wait for their
// own room on the main thread: another client is served meanwhile, and the
// application still ends after its last client, no end lost in a full
// queue.
TEST(HandOver, FloodingClientsFillNoQueueAndTheApplicationStillEnds)
{
    Server server;
    ASSERT_TRUE(server.start()) << server.console();
    // Frames of 30 000 code-40 sub-messages, 180 kB each.
    peer::Bytes frame;
    frame.i16(30000);
    for (int i = 0; i < 30000; ++i)
        frame.i16(40).i32(0);
    const std::string bytes = peer::Bytes().i32(static_cast<long>(frame.str().size())).raw(frame.str()).str();
    constexpr int kFlooding = 3;
    constexpr int kFrames = 4;
    int flooding[kFlooding];
    for (int& fd : flooding) {
        fd = clientWithDialog(server.fPort);
        ASSERT_GE(fd, 0) << server.console();
    }
    // Each leaves as soon as its flood is sent: its end comes behind it,
    // while the others still flood.
    std::atomic<int> sent { 0 };
    std::vector<std::thread> floods;
    for (int fd : flooding) {
        floods.emplace_back([&, fd] {
            for (int i = 0; i < kFrames && peer::sendAll(fd, bytes); ++i)
                ++sent;
            ::close(fd);
        });
    }
    ASSERT_TRUE(waitFor([&] { return sent >= kFlooding; })) << "the floods did not start";
    const long long started = nowMs();
    std::string why;
    const int other = clientWithDialog(server.fPort, &why);
    EXPECT_GE(other, 0) << "another client beside the floods: " << why;
    EXPECT_LT(nowMs() - started, 10000);
    for (std::thread& t : floods)
        t.join();
    EXPECT_EQ(sent, kFlooding * kFrames);
    ::close(other);
    ASSERT_EQ(server.applications().size(), 1u) << server.console();
    const pid_t app = server.applications().front();
    EXPECT_TRUE(waitFor([&] { return !alive(app); }, 30000)) << "the application did not end after its last client";
}
