// Beyond one machine: two servers behind HAProxy on loopback, which keeps
// each client address on the server it reached; 100 clients from 50
// loopback addresses spread over both, each speaking the protocol to an
// application of its server.
#include "appserver_fixture.hpp"

#include <atomic>

using namespace fixture;

namespace {

int connectFrom(int sourceHost, long port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in source {};
    source.sin_family = AF_INET;
    source.sin_addr.s_addr = htonl((127u << 24) | static_cast<unsigned>(sourceHost));
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<unsigned short>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0
        || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int count(const std::string& text, const std::string& part)
{
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

} // namespace

TEST(Deployment, HAProxySpreadsClientsOverTwoServers)
{
    Server servers[2];
    for (Server& s : servers)
        ASSERT_TRUE(s.start()) << s.console();
    TempDir dir;
    const long port = freePort();
    const std::string config = dir.path() + "/haproxy.cfg";
    writeFile(config, "global\n  maxconn 1000\ndefaults\n  mode tcp\n  timeout connect 5s\n  timeout client 60s\n  timeout server 60s\n"
                      "frontend thin\n  bind 127.0.0.1:" + std::to_string(port) + "\n  default_backend servers\n"
                      "backend servers\n  balance source\n  hash-type consistent\n"
                      "  server a 127.0.0.1:" + std::to_string(servers[0].fPort) + "\n"
                      "  server b 127.0.0.1:" + std::to_string(servers[1].fPort) + "\n");
    const pid_t balancer = spawn({ "/usr/sbin/haproxy", "-db", "-f", config }, {}, dir.path() + "/haproxy.out");
    struct Stop {
        ~Stop() { endProcess(pid); }
        pid_t pid;
    } stopBalancer { balancer };
    if (!waitFor([&] { const int fd = connectTo(port); if (fd >= 0) ::close(fd); return fd >= 0; }, 20000))
        GTEST_SKIP() << "haproxy did not start: " << readFile(dir.path() + "/haproxy.out");

    constexpr int kClients = 100;
    std::atomic<int> spoke { 0 };
    std::atomic<int> done { 0 };
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.emplace_back([&, i] {
            const int fd = connectFrom(2 + i % 50, port);
            if (fd < 0) {
                ++done;
                return;
            }
            peer::sendAll(fd, firstMessage(servedCommandLine()));
            const std::string reply = readReply(fd);
            if (reply.size() == 8 && bigEndian(reply) == 4 && pingsThroughApplication(fd))
                ++spoke;
            // Every client stays until all have spoken: an application ends
            // with its last client.
            ++done;
            waitFor([&] { return done == kClients; }, 20000);
            ::close(fd);
        });
    }
    for (std::thread& t : clients)
        t.join();
    EXPECT_EQ(spoke, kClients);
    int accepted = 0;
    for (Server& s : servers) {
        const int n = count(s.console(), "Connection accepted from");
        EXPECT_GT(n, 0) << "each server has clients";
        EXPECT_EQ(s.applications().size(), 1u) << "one application per server";
        accepted += n;
    }
    // The test's own check that the balancer listens reached a server too.
    EXPECT_GE(accepted, kClients);
}
