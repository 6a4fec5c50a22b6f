// The port probe as its users run it: started by a real web server as a
// CGI program, it starts the server when none runs and answers its port;
// run by hand, its output file, its bounded tries and its error body.
#include "appserver_fixture.hpp"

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
    Run probe(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {})
    {
        std::vector<std::string> words { bin + "/portping" };
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<std::string> env = server.environment();
        env.insert(env.end(), environment.begin(), environment.end());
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

TEST(PortProbe, UnderAWebServerStartsTheServerAndAnswersItsPort)
{
    ProbeSite site;
    const std::string root = site.server.fDir.path();
    const long port = freePort();
    std::string setenv;
    for (const std::string& e : site.server.environment()) {
        const auto equals = e.find('=');
        setenv += (setenv.empty() ? "" : ", ") + ("\"" + e.substr(0, equals) + "\" => \"" + e.substr(equals + 1) + "\"");
    }
    writeFile(root + "/lighttpd.conf",
              "server.modules = ( \"mod_setenv\", \"mod_cgi\" )\n"
              "server.document-root = \"" + root + "\"\n"
              "server.bind = \"127.0.0.1\"\nserver.port = " + std::to_string(port) + "\n"
              "server.errorlog = \"" + root + "/lighttpd.log\"\n"
              "cgi.assign = ( \"/portping\" => \"\" )\n"
              "setenv.add-environment = ( " + setenv + " )\n");
    const pid_t web = spawn({ "/usr/sbin/lighttpd", "-D", "-f", root + "/lighttpd.conf" }, {}, root + "/lighttpd.out");
    struct Stop {
        ~Stop() { endProcess(pid); }
        pid_t pid;
    } stopWeb { web };
    if (!waitFor([&] { const int fd = connectTo(port); if (fd >= 0) ::close(fd); return fd >= 0; }, 20000))
        GTEST_SKIP() << "lighttpd did not start: " << readFile(root + "/lighttpd.out") << readFile(root + "/lighttpd.log");

    const std::string first = httpGet(port, "/cgi-bin/portping");
    const auto split = first.find("\r\n\r\n");
    ASSERT_NE(split, std::string::npos) << first << readFile(root + "/lighttpd.log");
    EXPECT_NE(first.find("Content-Type: text/plain"), std::string::npos);
    const long served = std::atol(first.substr(split + 4).c_str());
    ASSERT_GT(served, 0) << first << readFile(root + "/lighttpd.log");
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
        const std::string file = site.server.fDir.path() + "/response.txt";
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
        const int lock = ::open((site.server.fRuntime + "/TwAppServer.pid").c_str(), O_RDWR | O_CREAT, 0600);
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
