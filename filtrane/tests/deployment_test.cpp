// Beyond one machine: two servers behind HAProxy on loopback (with the
// configuration the project ships, deploy/haproxy.cfg), which keeps
// each client address on the server it reached; 100 clients from 50
// loopback addresses spread over both, each speaking the protocol to an
// application of its server, and each leaving the greeting it chose in the
// one PostgreSQL database that both servers' applications write through the
// ODBC data source.
#include "appserver_fixture.hpp"

#include <atomic>
#include <set>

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

// Runs the program to its end; its exit code, -1 when it did not end in time.
int runToEnd(const std::vector<std::string>& words, const std::string& output, int milliseconds = 60000,
             const std::vector<std::string>& environment = {})
{
    const pid_t pid = spawn(words, environment, output);
    int status = -1;
    if (pid <= 0 || !waitFor([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, milliseconds)) {
        endProcess(pid);
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A PostgreSQL cluster of the test's own: initdb in a temporary folder, the
// server on a free loopback port, stopped by its pid. PostgreSQL refuses to
// run as root, so under root both run as the postgres account. Empty
// reason(): it runs.
class Database {
public:
    Database()
    {
        const std::string bin = newestBin();
        const std::string driver = "/usr/lib/i386-linux-gnu/odbc/psqlodbca.so";
        if (bin.empty() || ::access(driver.c_str(), R_OK) != 0) {
            fReason = "the PostgreSQL server programs or its 32-bit ODBC driver are not installed";
            return;
        }
        fFolder = fDir.path() + "/pg";
        ::mkdir(fFolder.c_str(), 0700);
        std::vector<std::string> as;
        if (::geteuid() == 0) {
            const passwd* account = ::getpwnam("postgres");
            if (!account || ::chown(fFolder.c_str(), account->pw_uid, account->pw_gid) != 0) {
                fReason = "running as root, and no postgres account to run the server";
                return;
            }
            as = { "/usr/bin/setpriv", "--reuid=postgres", "--regid=postgres", "--clear-groups", "--" };
        }
        const std::string log = fDir.path() + "/pg.log";
        const auto asServer = [&](std::vector<std::string> words) {
            words.insert(words.begin(), as.begin(), as.end());
            return words;
        };
        if (runToEnd(asServer({ bin + "/initdb", "-D", fFolder + "/data", "-U", "tw", "-A", "trust", "--no-sync", "-E", "UTF8" }), log) != 0) {
            fReason = "initdb failed: " + readFile(log);
            return;
        }
        fPort = freePort();
        fPid = spawn(asServer({ bin + "/postgres", "-D", fFolder + "/data", "-p", std::to_string(fPort), "-k", fFolder, "-c",
                           "listen_addresses=127.0.0.1", "-c", "fsync=off", "-c", "max_connections=20" }),
                     {}, log);
        if (fPid <= 0 || !waitFor([&] { return query("select 1") == "1\n"; }, 30000)) {
            fReason = "the PostgreSQL server did not start: " + readFile(log);
            return;
        }
        fConnection = "DRIVER={" + driver + "};SERVER=127.0.0.1;PORT=" + std::to_string(fPort) + ";DATABASE=postgres;UID=tw";
    }
    ~Database()
    {
        // SIGINT, the fast shutdown: the applications' sessions may be open.
        if (fPid > 0) {
            ::kill(fPid, SIGINT);
            endProcess(fPid, 10000);
        }
    }

    const std::string& reason() const { return fReason; }
    std::string log() const { return readFile(fDir.path() + "/pg.log"); }
    // The ODBC connection string of the database.
    const std::string& connection() const { return fConnection; }

    // The rows psql prints for the statement, one a line, fields split by |.
    std::string query(const std::string& statement)
    {
        const std::string out = fDir.path() + "/psql.out";
        ::unlink(out.c_str());
        if (runToEnd({ "/usr/bin/psql", "-X", "-q", "-At", "-h", "127.0.0.1", "-p", std::to_string(fPort), "-U", "tw",
                       "-d", "postgres", "-c", statement },
                     out, 20000)
            != 0)
            return "failed: " + readFile(out);
        return readFile(out);
    }

private:
    static std::string newestBin()
    {
        std::string best;
        int newest = 0;
        if (DIR* d = ::opendir("/usr/lib/postgresql")) {
            while (dirent* entry = ::readdir(d)) {
                const std::string bin = std::string("/usr/lib/postgresql/") + entry->d_name + "/bin";
                if (std::atoi(entry->d_name) > newest && ::access((bin + "/initdb").c_str(), X_OK) == 0) {
                    newest = std::atoi(entry->d_name);
                    best = bin;
                }
            }
            ::closedir(d);
        }
        return best;
    }

    TempDir fDir;
    std::string fFolder, fReason, fConnection;
    long fPort { 0 };
    pid_t fPid { 0 };
};

// The environment the servers pass on to the applications they start.
class Setting {
public:
    Setting(const char* name, const std::string& value) : fName(name) { ::setenv(name, value.c_str(), 1); }
    ~Setting() { ::unsetenv(fName); }
    const char* fName;
};

} // namespace

TEST(Deployment, HAProxySpreadsClientsOverTwoServersThatWriteOneDatabase)
{
    Database database;
    if (!database.reason().empty())
        GTEST_SKIP() << database.reason();
    const Setting served("TW_SERVED_DATABASE", database.connection());
    TempDir notesDir;
    // The applications may run as the server's account, not the test's.
    ::chmod(notesDir.path().c_str(), 0777);
    const Setting notesLog("TW_SERVED_NOTES_LOG", notesDir.path() + "/notes.log");
    Server servers[2];
    for (Server& s : servers)
        ASSERT_TRUE(s.start()) << s.console();
    TempDir dir;
    const long port = freePort();
    // The configuration the project ships, with this run's addresses.
    const std::vector<std::string> addresses { "TW_BALANCER_BIND=127.0.0.1:" + std::to_string(port),
                                               "TW_SERVER_A=127.0.0.1:" + std::to_string(servers[0].fPort),
                                               "TW_SERVER_B=127.0.0.1:" + std::to_string(servers[1].fPort),
                                               "TW_BALANCER_LOG=stdout" };
    const std::string config = TW_HAPROXY_CONFIG;
    ASSERT_EQ(runToEnd({ "/usr/sbin/haproxy", "-c", "-f", config }, dir.path() + "/check.out", 20000, addresses), 0)
        << readFile(dir.path() + "/check.out");
    const pid_t balancer = spawn({ "/usr/sbin/haproxy", "-db", "-f", config }, addresses, dir.path() + "/haproxy.out");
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
    const auto client = [&](int i) {
        const int fd = connectFrom(2 + i % 50, port);
        if (fd < 0) {
            ++done;
            return;
        }
        peer::sendAll(fd, firstMessage(servedCommandLine()));
        const std::string reply = readReply(fd);
        if (reply.size() == 8 && bigEndian(reply) == 4 && pingsThroughApplication(fd, 20000, "client " + std::to_string(i)))
            ++spoke;
        // Every client stays until all have spoken: an application ends
        // with its last client.
        ++done;
        waitFor([&] { return done == kClients; }, 30000);
        ::close(fd);
    };
    const auto notes = [&] { return database.query("select count(*) from ServedNote"); };
    // One client at a time until both servers run an application, each
    // waiting for its note: both applications have written before the rest
    // come, so their later rows interleave.
    int next = 0;
    while (next < kClients && (servers[0].applications().empty() || servers[1].applications().empty())) {
        clients.emplace_back(client, next++);
        if (!waitFor([&] { return notes() == std::to_string(next) + "\n"; }, 20000)) {
            ADD_FAILURE() << "client " << next - 1 << "'s note is not there: " << notes() << database.log();
            break;
        }
    }
    while (next < kClients)
        clients.emplace_back(client, next++);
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
    // The servers see the balancer's address; the balancer's log has the
    // clients'.
    const std::string log = readFile(dir.path() + "/haproxy.out");
    for (int host : { 2, 27, 51 })
        EXPECT_NE(log.find("127.0.0." + std::to_string(host) + ":"), std::string::npos) << "client 127.0.0." << host << " in\n" << log.substr(0, 2000);

    // Every client's greeting is in the one database, each in a row of its
    // own: the two applications took their row ids from the database.
    std::set<std::string> expected;
    for (int i = 0; i < kClients; ++i)
        expected.insert("client " + std::to_string(i));
    std::string rows;
    waitFor([&] { return count(rows = database.query("select ID, fText from ServedNote"), "\n") >= kClients; }, 30000);
    std::set<std::string> found;
    std::set<long> ids;
    std::istringstream lines(rows);
    for (std::string line; std::getline(lines, line);) {
        const auto bar = line.find('|');
        ASSERT_NE(bar, std::string::npos) << rows << database.log();
        ids.insert(std::atol(line.c_str()));
        found.insert(line.substr(bar + 1));
    }
    EXPECT_EQ(found, expected) << rows << readFile(notesDir.path() + "/notes.log") << database.log();
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(kClients)) << "distinct row ids: " << rows;
    EXPECT_EQ(count(rows, "\n"), kClients) << "one row a client";
}
