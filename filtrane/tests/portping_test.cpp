// The port probe as its users run it: started by a real web server as a
// CGI program, it starts the server when none runs and answers its port;
// run by hand, its output file, its bounded tries and its error body.
#include "appserver_fixture.hpp"

#include <grp.h>

using namespace fixture;

namespace {

// The probe and the server copied into a folder of the test's own, so that
// "beside the probe" is that folder.
struct ProbeSite {
    ProbeSite(bool withServer = true)
    {
        bin = server.fDir.path() + "/cgi-bin";
        ::mkdir(bin.c_str(), 0755);
        const Stage& stage = Stage::instance();
        std::string copy = "cp " + stage.probe();
        if (withServer)
            copy += " " + stage.server() + " " + stage.path() + "/libtwplatform.so";
        EXPECT_EQ(std::system((copy + " " + bin).c_str()), 0);
        giveToServer(bin);
    }
    ~ProbeSite()
    {
        // The server the probe started is no child of the test: its pid file
        // names it.
        const pid_t started = std::atol(readFile(server.fRuntime + "/TwAppServer.pid").c_str());
        if (started > 0 && started != server.fPid) {
            const std::vector<pid_t> apps = childrenOf(started);
            endProcess(started, 5000, false);
            for (pid_t app : apps)
                endProcess(app, 2000, false);
        }
    }

    struct Run {
        std::string out;
        std::string err;
        long long ms;
    };
    // Run as a web server's account would run it: as root, the tests run
    // it as the server's account, whose runtime directory it reads.
    Run probe(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {})
    {
        std::vector<std::string> words;
        if (const passwd* account = serverAccount())
            words = { "/usr/bin/setpriv", "--reuid=" + std::to_string(account->pw_uid),
                      "--regid=" + std::to_string(account->pw_gid), "--clear-groups" };
        words.push_back(bin + "/portping");
        words.insert(words.end(), arguments.begin(), arguments.end());
        // What is given replaces the server's setting of the same name.
        std::vector<std::string> env = environment;
        for (const std::string& e : server.environment()) {
            const std::string name = e.substr(0, e.find('='));
            if (std::none_of(env.begin(), env.end(), [&](const std::string& g) { return g.substr(0, g.find('=')) == name; }))
                env.push_back(e);
        }
        const std::string out = server.fDir.path() + "/probe.out";
        const std::string err = server.fDir.path() + "/probe.err";
        ::unlink(out.c_str());
        ::unlink(err.c_str());
        const long long started = nowMs();
        const pid_t pid = spawn(words, env, out, err);
        int status = 0;
        if (!waitFor([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, 20000))
            endProcess(pid);
        return { readFile(out), readFile(err), nowMs() - started };
    }

    Server server;
    std::string bin;
};

std::string body(long port)
{
    return "Content-Type: text/plain\n\n" + std::to_string(port) + "\n";
}

std::string httpGet(long port, const std::string& path)
{
    const int fd = connectTo(port);
    if (fd < 0)
        return {};
    peer::sendAll(fd, "GET " + path + " HTTP/1.0\r\nHost: localhost\r\n\r\n");
    std::string all;
    for (;;) {
        const std::string part = peer::receive(fd, 4096, 20000);
        if (part.empty())
            break;
        all += part;
    }
    ::close(fd);
    return all;
}

} // namespace

// lighttpd on a free loopback port, running the probe as a CGI program with
// the environment given (and no other: a CGI program gets no home). Started
// as root it runs as the server's account, as a web server does.
struct WebServer {
    WebServer(const std::string& root, const std::vector<std::string>& environment) : fRoot(root), fPort(freePort())
    {
        // Its log is written after it took its account.
        const std::string logs = root + "/weblog";
        ::mkdir(logs.c_str(), 0755);
        giveToServer(logs);
        std::string setenv;
        for (const std::string& e : environment) {
            const auto equals = e.find('=');
            setenv += (setenv.empty() ? "" : ", ") + ("\"" + e.substr(0, equals) + "\" => \"" + e.substr(equals + 1) + "\"");
        }
        std::string account;
        if (const passwd* user = serverAccount())
            account = "server.username = \"" + std::string(user->pw_name) + "\"\nserver.groupname = \""
                + std::string(::getgrgid(user->pw_gid)->gr_name) + "\"\n";
        writeFile(root + "/lighttpd.conf",
                  "server.modules = ( \"mod_setenv\", \"mod_cgi\" )\n"
                  "server.document-root = \"" + root + "\"\n"
                  "server.bind = \"127.0.0.1\"\nserver.port = " + std::to_string(fPort) + "\n"
                  "server.errorlog = \"" + root + "/weblog/lighttpd.log\"\n" + account +
                  "cgi.assign = ( \"/portping\" => \"\" )\n"
                  "setenv.add-environment = ( " + setenv + " )\n");
        fPid = spawn({ "/usr/sbin/lighttpd", "-D", "-f", root + "/lighttpd.conf" }, {}, root + "/lighttpd.out");
        fRunning = waitFor([&] { const int fd = connectTo(fPort); if (fd >= 0) ::close(fd); return fd >= 0; }, 20000);
    }
    ~WebServer() { endProcess(fPid); }
    std::string log() const { return readFile(fRoot + "/lighttpd.out") + readFile(fRoot + "/weblog/lighttpd.log"); }

    std::string fRoot;
    long fPort;
    pid_t fPid { 0 };
    bool fRunning { false };
};

TEST(PortProbe, UnderAWebServerStartsTheServerAndAnswersItsPort)
{
    ProbeSite site;
    const std::string root = site.server.fDir.path();
    WebServer web(root, site.server.environment());
    if (!web.fRunning)
        GTEST_SKIP() << "lighttpd did not start: " << web.log();
    const long port = web.fPort;

    const std::string first = httpGet(port, "/cgi-bin/portping");
    const auto split = first.find("\r\n\r\n");
    ASSERT_NE(split, std::string::npos) << first << web.log();
    EXPECT_NE(first.find("Content-Type: text/plain"), std::string::npos);
    const long served = std::atol(first.substr(split + 4).c_str());
    ASSERT_GT(served, 0) << first << web.log();
    EXPECT_EQ(served, site.server.publishedPort());
    // The server it started serves clients.
    const int fd = connectTo(served);
    ASSERT_GE(fd, 0);
    peer::sendAll(fd, firstMessage(servedCommandLine()));
    EXPECT_EQ(readReply(fd).size(), 8u);
    ::close(fd);
    // Asked again, it finds the server running and answers the same port;
    // the words of a query never become its output file.
    const std::string again = httpGet(port, "/cgi-bin/portping?" + root + "/written");
    EXPECT_EQ(std::atol(again.substr(again.find("\r\n\r\n") + 4).c_str()), served);
    EXPECT_EQ(::access((root + "/written").c_str(), F_OK), -1);
}

TEST(PortProbe, RunByHand)
{
    {
        SCOPED_TRACE("a running server's port, into the output file");
        ProbeSite site;
        ASSERT_TRUE(site.server.start());
        // Where the probe's account may write.
        const std::string file = site.bin + "/response.txt";
        const ProbeSite::Run run = site.probe({ file });
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(readFile(file), body(site.server.fPort));
        EXPECT_LT(run.ms, 1000) << "no delay when the server runs";
        EXPECT_EQ(run.err.find("Starting"), std::string::npos);
        // As a CGI program its argument is no file.
        const ProbeSite::Run cgi = site.probe({ file + ".cgi" }, { "GATEWAY_INTERFACE=CGI/1.1" });
        EXPECT_EQ(cgi.out, body(site.server.fPort));
        EXPECT_EQ(::access((file + ".cgi").c_str(), F_OK), -1);
    }
    {
        SCOPED_TRACE("no server beside the probe: an error body in bounded time");
        ProbeSite site(false);
        writeFile(site.bin + "/TwAppServer.dat", "1234\n");
        const ProbeSite::Run run = site.probe({});
        EXPECT_EQ(run.out, body(-1));
        EXPECT_NE(run.err.find("Unable to start " + site.bin + "/TwAppServer"), std::string::npos) << run.err;
        EXPECT_EQ(::access((site.bin + "/TwAppServer.dat").c_str(), F_OK), -1) << "a stale port file is deleted";
        EXPECT_LT(run.ms, 10000);
    }
    {
        SCOPED_TRACE("a server that cannot run (not registered)");
        ProbeSite site;
        writeFile(site.server.fConfig, "[Settings]\nPort=0\n");
        const ProbeSite::Run run = site.probe({});
        EXPECT_EQ(run.out, body(-1));
        EXPECT_NE(run.err.find("did not start"), std::string::npos) << run.err;
        EXPECT_LT(run.ms, 3000) << "the probe stops trying once the server ended";
    }
    {
        SCOPED_TRACE("what a port file may hold");
        ProbeSite site;
        // A server that runs: the test holds its pid file's lock.
        const int lock = ::open((site.server.fRuntime + "/TwAppServer.pid").c_str(), O_RDWR | O_CREAT, 0644);
        ASSERT_EQ(::flock(lock, LOCK_EX), 0);
        const std::pair<const char*, long> cases[] = {
            { "8080\n", 8080 }, { "1\n", 1 }, { "65535\n", 65535 }, { "0\n", -1 }, { "65536\n", -1 }, { "-1\n", -1 }, { "80x\n", -1 }, { "", -1 },
        };
        for (auto [text, port] : cases) {
            SCOPED_TRACE(text);
            writeFile(site.server.portFile(), text);
            const ProbeSite::Run run = site.probe({});
            EXPECT_EQ(run.out, body(port));
            EXPECT_LT(run.ms, 5000) << "the tries are bounded";
        }
        ::close(lock);
    }
}

// A server killed leaves its publication behind; the next request removes
// it, starts a server and answers the port that one listens on.
TEST(PortProbe, AfterAKilledServerAnswersTheLivePort)
{
    ProbeSite site;
    ASSERT_TRUE(site.server.start()) << site.server.console();
    const long dead = site.server.fPort;
    ::kill(site.server.fPid, SIGKILL);
    ::waitpid(site.server.fPid, nullptr, 0);
    site.server.fPid = 0;
    ASSERT_EQ(site.server.publishedPort(), dead) << "the killed server withdrew nothing";
    const ProbeSite::Run run = site.probe({});
    const long answered = std::atol(run.out.substr(run.out.rfind("\n\n") + 2).c_str());
    ASSERT_GT(answered, 0) << run.out << run.err;
    EXPECT_NE(run.err.find("Starting"), std::string::npos) << "a server was started: " << run.err;
    EXPECT_EQ(answered, site.server.publishedPort()) << "the port the new server published";
    const int fd = connectTo(answered);
    EXPECT_GE(fd, 0) << "the answered port " << answered << " is served (the dead one was " << dead << ")";
    ::close(fd);
}

// The probe believes a runtime directory only as the server does: this
// account's own and closed to others. A port file in another's, or in one
// others may read, sends no browser anywhere, even beside a held lock.
TEST(PortProbe, BelievesOnlyARuntimeDirectoryOfItsAccountsOwn)
{
    struct Case {
        const char* what;
        mode_t mode;
        bool another;
    };
    std::vector<Case> cases { { "open to others", 0755, false } };
    if (::geteuid() == 0)
        cases.push_back({ "another account's", 0700, true });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProbeSite site;
        const std::string dir = site.server.fDir.path() + "/other-run";
        ASSERT_EQ(::mkdir(dir.c_str(), c.mode), 0);
        ::chmod(dir.c_str(), c.mode);
        // The probe runs as the server's account when the test is root: the
        // other account is then root.
        if (!c.another)
            giveToServer(dir);
        writeFile(dir + "/TwAppServer.port", "4321\n");
        const int lock = ::open((dir + "/TwAppServer.pid").c_str(), O_RDWR | O_CREAT, 0644);
        ASSERT_EQ(::flock(lock, LOCK_EX), 0);
        const ProbeSite::Run run = site.probe({}, { "TW_RUNTIME_DIR=" + dir });
        EXPECT_EQ(run.out, body(-1)) << run.err;
        EXPECT_NE(run.err.find("no private runtime directory"), std::string::npos) << run.err;
        ::close(lock);
    }
}

// A CGI program has no home. The server the probe starts then reads its
// configuration from the system's folder, never from a folder in /tmp that
// any user could have made first (here one such file names a program).
TEST(PortProbe, UnderAWebServerWithoutAHomeReadsNoConfigurationFromTmp)
{
    ProbeSite site;
    const std::string root = site.server.fDir.path();
    const std::string planted = "/tmp/tarnwick/TwAppServer.ini";
    const bool made = ::mkdir("/tmp/tarnwick", 0777) == 0;
    ::chmod("/tmp/tarnwick", 0777);
    const bool existed = ::access(planted.c_str(), F_OK) == 0;
    if (!existed)
        writeFile(planted, "[Settings]\nRegistered=direct\nPort=0\n[Applications]\n" + Server::applicationLine());
    struct Unplant {
        ~Unplant()
        {
            if (!existed)
                ::unlink(planted.c_str());
            if (made)
                ::rmdir("/tmp/tarnwick");
        }
        const std::string& planted;
        bool existed;
        bool made;
    } unplant { planted, existed, made };

    // The runtime directory is given; the configuration is not.
    WebServer web(root, { "TW_RUNTIME_DIR=" + site.server.fRuntime });
    if (!web.fRunning)
        GTEST_SKIP() << "lighttpd did not start: " << web.log();
    const std::string reply = httpGet(web.fPort, "/cgi-bin/portping");
    const auto split = reply.find("\r\n\r\n");
    ASSERT_NE(split, std::string::npos) << reply << web.log();
    EXPECT_EQ(reply.substr(split + 4), "-1\n") << "a server ran on the configuration in /tmp";
    EXPECT_EQ(site.server.publishedPort(), 0);
}
