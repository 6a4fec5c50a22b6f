// The server as a process on loopback: thin clients ask for the served
// application, which is launched once and speaks the remote-view protocol
// over the socket handed to it; refused and broken clients; the load of a
// burst of clients; the stop, the pid file and the registration switches.
#include "appserver_fixture.hpp"

#include <config.hpp>

#include <atomic>
#include <cctype>
#include <sys/resource.h>
#include <cstdio>
#include <sstream>

using namespace fixture;

namespace {

// The TCP sockets the process holds: its listener and the clients' sockets
// it has accepted. Its message socket and the connections other processes
// make to it for a moment to post (the application's announcement is one)
// are not counted, or a post under way would be taken for a kept copy.
int socketCount(pid_t pid)
{
    std::vector<std::string> tcp;
    for (const char* table : { "/tcp", "/tcp6" }) {
        std::istringstream lines(readFile("/proc/" + std::to_string(pid) + "/net" + table));
        std::string line;
        std::getline(lines, line);
        while (std::getline(lines, line)) {
            std::istringstream fields(line);
            std::string field;
            for (int i = 0; i < 10 && fields >> field; ++i) {
            }
            tcp.push_back("socket:[" + field + "]");
        }
    }
    const std::string dir = "/proc/" + std::to_string(pid) + "/fd";
    int count = 0;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* entry = ::readdir(d)) {
            char target[64] = {};
            if (::readlink((dir + "/" + entry->d_name).c_str(), target, sizeof target - 1) > 0
                && std::find(tcp.begin(), tcp.end(), target) != tcp.end())
                ++count;
        }
        ::closedir(d);
    }
    return count;
}

struct Served {
    std::string reply;
    bool spoke { false };
    // Open when asked to be kept: the application ends with its last client.
    int fd { -1 };
};

Served serve(long port, const std::string& commandLine, bool keep = false)
{
    Served result;
    const int fd = connectTo(port);
    if (fd < 0)
        return result;
    peer::sendAll(fd, firstMessage(commandLine));
    result.reply = readReply(fd);
    if (result.reply.size() == 8 && bigEndian(result.reply) == 4)
        result.spoke = pingsThroughApplication(fd);
    if (keep)
        result.fd = fd;
    else
        ::close(fd);
    return result;
}

} // namespace

TEST(AppServer, TwoClientsLaunchTheApplicationOnceAndEachSpeaksToIt)
{
    Server server;
    ASSERT_TRUE(server.start()) << server.console();
    const int before = socketCount(server.fPid);
    // Byte for byte what a thin client sends first.
    const std::string expected = std::string("\0\0\0", 3) + char(4 + servedCommandLine().size() + 1) + std::string("\0\1\0\0", 4)
        + servedCommandLine() + std::string(1, '\0');
    ASSERT_EQ(firstMessage(servedCommandLine()), expected);

    Served results[2];
    std::thread clients[2];
    for (int i = 0; i < 2; ++i)
        clients[i] = std::thread([&, i] { results[i] = serve(server.fPort, servedCommandLine(), true); });
    for (std::thread& t : clients)
        t.join();
    for (const Served& r : results) {
        ASSERT_EQ(r.reply.size(), 8u) << server.console();
        EXPECT_EQ(bigEndian(r.reply), 4u);
        EXPECT_TRUE(r.spoke) << "the protocol runs with the application over the handed-over socket";
    }
    EXPECT_EQ(server.applications().size(), 1u) << server.console();
    EXPECT_NE(server.console().find("Using existing connection for " + Stage::instance().served()), std::string::npos);
    EXPECT_TRUE(waitFor([&] { return socketCount(server.fPid) == before; }, 15000))
        << "the server keeps no copy of a handed-over socket: " << socketCount(server.fPid) << " beside " << before;

    // Later clients attach to the running application; "!" starts another.
    EXPECT_TRUE(serve(server.fPort, servedCommandLine()).spoke);
    EXPECT_EQ(server.applications().size(), 1u);
    const Served second = serve(server.fPort, "!" + servedCommandLine(), true);
    EXPECT_TRUE(second.spoke);
    EXPECT_EQ(server.applications().size(), 2u);
    for (int fd : { results[0].fd, results[1].fd, second.fd })
        ::close(fd);
}

TEST(AppServer, RefusesWhatTheConfigurationDoesNotAllow)
{
    Server server("RequestTimeout=2000\n");
    ASSERT_TRUE(server.start()) << server.console();
    struct Case {
        const char* what;
        std::string bytes;
        std::string failure;  // empty: closed without a reply
    };
    const std::string app = Stage::instance().served();
    const Case cases[] = {
        { "a program not listed", firstMessage("/bin/sh -c true"), "Program not allowed: /bin/sh" },
        { "the listed program by another path", firstMessage("\"" + app + "/../" + app.substr(app.rfind('/') + 1) + "\""), "Program not allowed: " },
        { "an argument not listed", firstMessage(servedCommandLine() + " --evil"), "Argument not allowed for " + app + ": --evil" },
        { "code 1", firstMessage(servedCommandLine(), 1), "" },
        { "2049 bytes", peer::Bytes().i32(2049).raw(std::string(2049, 'x')).str(), "" },
        { "zero length", peer::Bytes().i32(0).str(), "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int fd = connectTo(server.fPort);
        ASSERT_GE(fd, 0);
        peer::sendAll(fd, c.bytes);
        const std::string reply = readReply(fd, 15000);
        if (c.failure.empty()) {
            EXPECT_EQ(reply, "");
        } else {
            ASSERT_GE(reply.size(), 8u);
            EXPECT_EQ(bigEndian(reply), reply.size() - 4);
            EXPECT_EQ(reply.substr(4, 4), std::string(4, '\0'));
            EXPECT_EQ(reply.substr(8, c.failure.size()), c.failure);
        }
        EXPECT_TRUE(peer::closedByApplication(fd)) << "the server closes the socket";
        ::close(fd);
    }
    EXPECT_TRUE(server.applications().empty()) << server.console();
    EXPECT_NE(server.console().find("Unrecognized RPC code (1) received, terminating socket"), std::string::npos);
}

TEST(AppServer, GarbageAndSilentClientsAreDroppedWithoutHoldingOthersUp)
{
    Server server("RequestTimeout=700\n");
    ASSERT_TRUE(server.start()) << server.console();
    const int silent = connectTo(server.fPort);
    const int garbage = connectTo(server.fPort);
    const int slow = connectTo(server.fPort);
    peer::sendAll(garbage, "GET / HTTP/1.0\r\n\r\n");
    // Half a first message, and then nothing.
    peer::sendAll(slow, firstMessage(servedCommandLine()).substr(0, 10));
    const long long started = nowMs();
    EXPECT_TRUE(serve(server.fPort, servedCommandLine()).spoke) << server.console();
    EXPECT_TRUE(peer::closedByApplication(garbage, 1000)) << "garbage is dropped at once";
    for (int fd : { silent, slow }) {
        EXPECT_TRUE(peer::closedByApplication(fd, 3000)) << "a silent client is dropped when its time is up";
        ::close(fd);
    }
    EXPECT_LT(nowMs() - started, 3000 + 10000);
    ::close(garbage);
    EXPECT_NE(server.console().find("closing socket from 127.0.0.1"), std::string::npos);
}

TEST(AppServer, ServesABurstOf200Clients)
{
    Server server;
    ASSERT_TRUE(server.start()) << server.console();
    // The application is running before the burst, and stays with this
    // client: the figure is the server's own, not the application's start.
    const Served anchor = serve(server.fPort, servedCommandLine(), true);
    ASSERT_TRUE(anchor.spoke) << server.console();
    constexpr int kClients = 200;
    std::atomic<int> answered { 0 };
    std::atomic<int> spoke { 0 };
    std::vector<std::thread> clients;
    const long long started = nowMs();
    for (int i = 0; i < kClients; ++i) {
        clients.emplace_back([&] {
            const Served r = serve(server.fPort, servedCommandLine());
            answered += r.reply.size() == 8;
            spoke += r.spoke;
        });
    }
    for (std::thread& t : clients)
        t.join();
    const long long spent = nowMs() - started;
    std::printf("200 clients served in %lld ms\n", spent);
    RecordProperty("burst_ms", static_cast<int>(spent));
    EXPECT_EQ(answered, kClients) << server.console().substr(0, 4000);
    EXPECT_EQ(spoke, kClients);
    EXPECT_LT(spent, 10000);
    EXPECT_EQ(server.applications().size(), 1u);
    ::close(anchor.fd);
}

TEST(AppServer, StopWithdrawsThePortAndTheServerRunsOncePerRuntimeDirectory)
{
    Server server;
    ASSERT_TRUE(server.start()) << server.console();
    const std::string pidFile = server.fRuntime + "/TwAppServer.pid";
    EXPECT_EQ(std::atol(readFile(pidFile).c_str()), server.fPid);
    // A second server for the same directory does not start.
    const pid_t second = spawn({ Stage::instance().server() }, server.environment(), server.fDir.path() + "/second.txt");
    int status = -1;
    ASSERT_EQ(::waitpid(second, &status, 0), second);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    EXPECT_EQ(server.publishedPort(), server.fPort) << "the first server's port stays";

    const pid_t pid = server.fPid;
    status = server.stop();
    ASSERT_NE(status, -2) << "SIGTERM stops the server";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(::access(server.portFile().c_str(), F_OK), -1) << "the port is withdrawn";
    EXPECT_EQ(::access(pidFile.c_str(), F_OK), -1);
    EXPECT_EQ(connectTo(server.fPort), -1) << "nothing listens after the stop";
    EXPECT_NE(server.console().find("Service started"), std::string::npos);
    EXPECT_EQ(server.console().find("Service stopped"), std::string::npos) << "only a daemon says so";
    (void)pid;
}

TEST(AppServer, FallsBackToTheDatFileBesideTheProgram)
{
    // The server is a copy of its own, so that its directory is the test's.
    Server server;
    const std::string bin = server.fDir.path() + "/bin";
    ::mkdir(bin.c_str(), 0755);
    const Stage& stage = Stage::instance();
    ASSERT_EQ(std::system(("cp " + stage.server() + " " + stage.path() + "/libtwplatform.so " + bin).c_str()), 0);
    giveToServer(bin);
    // The port file cannot be made in the runtime directory.
    ::mkdir((server.portFile() + ".new").c_str(), 0700);
    const pid_t pid = spawn({ bin + "/TwAppServer" }, server.environment(), server.fLog);
    const std::string dat = bin + "/TwAppServer.dat";
    ASSERT_TRUE(waitFor([&] { return !readFile(dat).empty(); })) << server.console();
    const std::string text = readFile(dat);
    EXPECT_EQ(text, std::to_string(std::atol(text.c_str())) + "\n");
    const int fd = connectTo(std::atol(text.c_str()));
    EXPECT_GE(fd, 0) << "the port in the file is the one it listens on";
    ::close(fd);
    endProcess(pid);
    EXPECT_EQ(::access(dat.c_str(), F_OK), -1) << "the file goes with the server";
}

TEST(AppServer, RegistrationSwitchesWriteTheConfiguration)
{
    Server server;
    writeFile(server.fConfig, "[Applications]\n" + Server::applicationLine());
    const auto run = [&](std::vector<std::string> words) {
        words.insert(words.begin(), Stage::instance().server());
        const pid_t pid = spawn(words, server.environment(), server.fLog);
        int status = -1;
        if (!waitFor([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, 20000)) {
            endProcess(pid);
            return -2;
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(run({}), 2) << "an unregistered server does not run";
    EXPECT_EQ(run({ "-RegServer " }), 2) << "a switch with a trailing blank is no switch";
    EXPECT_EQ(run({ "/regserver" }), 0);
    KelIniFile ini;
    ASSERT_TRUE(ini.load(server.fConfig));
    EXPECT_EQ(ini.value("Settings", "Registered", ""), "direct");
    EXPECT_EQ(ini.value("Settings", "Address", ""), "127.0.0.1");
    ASSERT_NE(ini.section("Applications"), nullptr) << "the user's lists stay";
    EXPECT_EQ(ini.section("Applications")->size(), 1u);

    if (serverAccount()) {
        EXPECT_EQ(run({}), 1) << "as root, without an account to run as, it refuses";
        ini.set("Settings", "User", "nobody");
        ini.save(server.fConfig);
    }
    // A daemon: the starter ends once the daemon listens.
    EXPECT_EQ(run({ "-Service" }), 0);
    EXPECT_EQ(run({}), 0);
    const pid_t daemon = std::atol(readFile(server.fRuntime + "/TwAppServer.pid").c_str());
    EXPECT_GT(daemon, 0);
    EXPECT_GT(server.publishedPort(), 0);
    EXPECT_TRUE(serve(server.publishedPort(), servedCommandLine()).spoke);
    // Registering again stops the running server, which withdraws its port.
    EXPECT_EQ(run({ "-UnregServer" }), 0);
    EXPECT_TRUE(waitFor([&] { return ::kill(daemon, 0) != 0; }, 20000));
    EXPECT_EQ(::access(server.portFile().c_str(), F_OK), -1);
    EXPECT_NE(readFile(server.fRuntime + "/TwAppServer.log").find("Service stopped"), std::string::npos);
    EXPECT_EQ(run({}), 2);
    for (pid_t app : server.applications())
        endProcess(app, 2000, false);
    const std::string log = readFile(server.fRuntime + "/TwAppServer.log");
    static const std::regex line("New process ID is ([0-9]+)");
    for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it)
        endProcess(static_cast<pid_t>(std::stol((*it)[1])), 2000, false);
}

TEST(AppServer, StartsTheAutoStartLinesInTheirOrderEachTakenWhole)
{
    Server server("", "[AutoStart]\n/nonexistent/a=b\n/nonexistent/c\n");
    ASSERT_TRUE(server.start()) << server.console();
    // Each line starts on a thread of its own, so the failures may come in
    // either order; the attempts come in the lines' order.
    const auto bothFailed = [&] {
        const std::string console = server.console();
        return console.find("Auto Start Failure: Create Process Failed: [/nonexistent/c]") != std::string::npos
            && console.find("Auto Start Failure: Create Process Failed: [/nonexistent/a=b]") != std::string::npos;
    };
    ASSERT_TRUE(waitFor(bothFailed, 20000)) << server.console();
    const std::string console = server.console();
    const auto first = console.find("Attempting to auto start \"/nonexistent/a=b\"");
    const auto second = console.find("Attempting to auto start \"/nonexistent/c\"");
    ASSERT_NE(first, std::string::npos) << console;
    EXPECT_LT(first, second);
    EXPECT_TRUE(serve(server.fPort, servedCommandLine()).spoke) << "the server serves on";
}

namespace {

// An application of the listed program that the server did not start: the
// test starts it as an earlier server would have (its parent is the test).
class RunningApplication {
public:
    // The served program, or another program file of the same code (its
    // libraries found beside the served one), with the options given.
    explicit RunningApplication(Server& server, const std::string& program = Stage::instance().served(),
                                std::vector<std::string> options = { "-skel1", "--serve" })
        : fServer(server), fProgram(program)
    {
        std::vector<std::string> environment = server.environment();
        environment.push_back("LD_LIBRARY_PATH=" + Stage::instance().path());
        options.insert(options.begin(), program);
        fPid = spawn(asServerUser(options), environment, server.fDir.path() + "/running.txt");
    }
    ~RunningApplication()
    {
        ::kill(fPid, SIGCONT);
        endProcess(fPid);
    }

    // The words run as the account the server runs as (the platform's
    // messages pass between processes of one user).
    static std::vector<std::string> asServerUser(std::vector<std::string> words)
    {
        if (serverAccount())
            words.insert(words.begin(), { "/usr/bin/setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--" });
        return words;
    }

    // Another local process posts what the server would, and the quit, to
    // the application's main thread: the --post mode of the program; its
    // exit code.
    int postAsImpostor() const
    {
        std::string title = Stage::instance().served();
        for (char& c : title)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const pid_t poster = spawn(asServerUser({ Stage::instance().served(), "--post", title, std::to_string(fPid), "0" }),
                                   fServer.environment(), fServer.fDir.path() + "/poster.txt");
        int status = -1;
        ::waitpid(poster, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Whether it runs (it is the test's child: an ended one is a zombie).
    bool alive() const { return ::waitpid(fPid, nullptr, WNOHANG) == 0; }

    // Whether its IPC window is in the user's window list with its title,
    // its program's path in capitals. A window is listed as it is made and
    // again once it has its title: stopped in between, it is no window of
    // the program to a server.
    bool listed() const
    {
        std::string title;  // as the list writes it: a space as \x20
        for (char c : fProgram)
            title += c == ' ' ? std::string("\\x20") : std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
        DIR* d = ::opendir(fServer.fRuntime.c_str());
        bool found = false;
        while (dirent* entry = d ? ::readdir(d) : nullptr) {
            if (std::strncmp(entry->d_name, "tw-windows-", 11) != 0)
                continue;
            std::istringstream lines(readFile(fServer.fRuntime + "/" + entry->d_name));
            for (std::string line; std::getline(lines, line);)
                found = found || (line.find("TARNWICK") != std::string::npos && line.find(title) != std::string::npos);
        }
        if (d)
            ::closedir(d);
        return found;
    }

    Server& fServer;
    std::string fProgram;
    pid_t fPid { -1 };
};

std::string attached()
{
    return "Connecting to already running application \"" + Stage::instance().served() + "\"";
}

} // namespace

// The server attaches to the running application it finds (its IPC window)
// and hands it its clients: no second application is started. The
// application takes the server's announcement and sockets because the
// server holds the lock of the runtime directory's pid file; it may have
// been started by another process as a server would start it, or on its
// own.
TEST(AppServer, AttachesToARunningApplicationItDidNotStartAndHandsItItsClients)
{
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        { "started by another process with -skel", { "-skel1", "--serve" } },
        { "started on its own", { "--serve" } },
    };
    for (const auto& [what, options] : cases) {
        SCOPED_TRACE(what);
        Server server;
        RunningApplication running(server, Stage::instance().served(), options);
        ASSERT_TRUE(waitFor([&] { return running.listed(); }, 20000)) << "the running application's window is listed";
        // A process that is not the runtime directory's server is not taken
        // for one: its announcement is not answered and its quit not obeyed.
        ASSERT_EQ(running.postAsImpostor(), 0) << "1: no window; 2: a post failed";
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        ASSERT_TRUE(running.alive()) << "the application obeyed another process's quit";
        ASSERT_TRUE(server.start()) << server.console();
        EXPECT_TRUE(waitFor([&] { return server.console().find(attached()) != std::string::npos; }, 20000)) << server.console();

        const Served first = serve(server.fPort, servedCommandLine(), true);
        EXPECT_TRUE(first.spoke) << server.console();
        EXPECT_TRUE(serve(server.fPort, servedCommandLine()).spoke) << server.console();
        EXPECT_NE(server.console().find("Using existing connection for " + Stage::instance().served()), std::string::npos) << server.console();
        EXPECT_TRUE(server.applications().empty()) << "nothing launched: " << server.console();
        EXPECT_TRUE(childrenOf(server.fPid).empty());
        EXPECT_TRUE(running.alive()) << "the application serves on";
        EXPECT_EQ(server.console().find("No answer from running application"), std::string::npos) << server.console();
        ::close(first.fd);
    }
}

// One that does not answer (here a stopped process) is given up and not
// asked again, and its clients get an application of their own.
TEST(AppServer, GivesUpARunningApplicationThatDoesNotAnswer)
{
    Server server;
    RunningApplication running(server);
    ASSERT_TRUE(waitFor([&] { return running.listed(); }, 20000)) << "the running application's window is listed";
    ::kill(running.fPid, SIGSTOP);
    ASSERT_TRUE(server.start()) << server.console();
    EXPECT_TRUE(waitFor([&] { return server.console().find(attached()) != std::string::npos; }, 20000)) << server.console();
    EXPECT_TRUE(waitFor([&] { return server.console().find("No answer from running application") != std::string::npos; }, 20000))
        << server.console();
    EXPECT_TRUE(serve(server.fPort, servedCommandLine()).spoke) << server.console();
    ASSERT_EQ(server.applications().size(), 1u);
    EXPECT_NE(server.applications()[0], running.fPid);
    const std::string console = server.console();
    EXPECT_EQ(console.find(attached()), console.rfind(attached())) << "an application that did not answer is not asked again";
}

// The window of a program the configuration does not list is not attached
// to, though its process is the user's and its title is its program.
TEST(AppServer, DoesNotAttachToAProgramTheConfigurationDoesNotList)
{
    Server server;
    const std::string other = server.fDir.path() + "/unlisted";
    ASSERT_EQ(::link(Stage::instance().served().c_str(), other.c_str()), 0) << std::strerror(errno);
    RunningApplication running(server, other);
    ASSERT_TRUE(waitFor([&] { return running.listed(); }, 20000)) << "the other program's window is listed";
    ASSERT_TRUE(server.start()) << server.console();
    EXPECT_TRUE(serve(server.fPort, servedCommandLine()).spoke) << server.console();
    EXPECT_EQ(server.console().find("Connecting to already running application"), std::string::npos) << server.console();
    EXPECT_EQ(server.applications().size(), 1u) << "the client's program is launched";
}

namespace {

int threadCount(pid_t pid)
{
    std::istringstream lines(readFile("/proc/" + std::to_string(pid) + "/status"));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("Threads:", 0) == 0)
            return std::atoi(line.c_str() + 8);
    }
    return -1;
}

bool running(pid_t child)
{
    return ::waitpid(child, nullptr, WNOHANG) == 0;
}

} // namespace

// A flood of connections that never speak: they wait on one thread, at
// most the configured number of them, the oldest dropped first; the server
// lives on and serves the client that does speak.
TEST(AppServer, SilentConnectionsCostNoThreadAndTheOldestMakeRoom)
{
    constexpr int kSilent = 16000;
    constexpr int kWaiting = 256;
    // The test holds every connection's other end.
    rlimit files {};
    ::getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &files);
    ASSERT_GT(files.rlim_cur, rlim_t(kSilent + 256)) << "descriptors allowed to the test";
    Server server;
    ASSERT_TRUE(server.start()) << server.console();
    std::vector<int> silent;
    silent.reserve(kSilent);
    const long long started = nowMs();
    for (int i = 0; i < kSilent; ++i) {
        const int fd = connectTo(server.fPort);
        ASSERT_GE(fd, 0) << "connection " << i << ": " << std::strerror(errno);
        silent.push_back(fd);
    }
    std::printf("%d silent connections made in %lld ms\n", kSilent, nowMs() - started);
    const Served client = serve(server.fPort, servedCommandLine());
    EXPECT_TRUE(client.spoke) << server.console().substr(server.console().size() > 4000 ? server.console().size() - 4000 : 0);
    EXPECT_TRUE(running(server.fPid)) << "the server ended";
    // The listener, the main thread, the platform's message server and the
    // client's launching connection thread: not one per connection.
    EXPECT_LT(threadCount(server.fPid), 16);
    EXPECT_LE(socketCount(server.fPid), kWaiting + 8);
    EXPECT_TRUE(peer::closedByApplication(silent.front(), 1000)) << "the oldest is dropped";
    EXPECT_FALSE(peer::closedByApplication(silent.back(), 200)) << "the newest still waits for its message";
    for (int fd : silent)
        ::close(fd);
}

// "!" starts a new instance only up to the configured number of instances
// of the program; past it the client is told why, and nothing is started.
TEST(AppServer, NewInstancesStopAtTheBoundOfTheProgram)
{
    Server server("InstancesPerProgram=2\n");
    ASSERT_TRUE(server.start()) << server.console();
    const Served first = serve(server.fPort, servedCommandLine(), true);
    const Served second = serve(server.fPort, "!" + servedCommandLine(), true);
    ASSERT_TRUE(first.spoke && second.spoke) << server.console();
    const Served third = serve(server.fPort, "!" + servedCommandLine());
    const std::string refusal = "Too many instances of " + Stage::instance().served() + ": 2 run already";
    ASSERT_GE(third.reply.size(), 8u) << server.console();
    EXPECT_EQ(third.reply.substr(8), refusal);
    EXPECT_EQ(server.applications().size(), 2u);
    EXPECT_TRUE(serve(server.fPort, servedCommandLine()).spoke) << "a client of a running instance is served";
    ::close(second.fd);
    // An instance that ends makes room for a new one.
    ASSERT_TRUE(waitFor([&] { return ::kill(server.applications()[1], 0) != 0 || childrenOf(server.fPid).size() < 2; }, 10000));
    EXPECT_TRUE(serve(server.fPort, "!" + servedCommandLine()).spoke) << server.console();
    ::close(first.fd);
}

// A start that cannot go as configured ends at once with a failure status
// and a line that names the cause; the file the switches would rewrite is
// left as it is.
TEST(AppServer, AStartThatCannotRunEndsWithAFailureAndSaysWhy)
{
    const int taken = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(taken, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(taken, 1), 0);
    socklen_t length = sizeof address;
    ::getsockname(taken, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string busyPort = std::to_string(ntohs(address.sin_port));

    struct Case {
        const char* what;
        std::string line;       // in [Settings], after Registered=
        bool fifo;              // the configuration is a FIFO
        std::vector<std::string> switches;
        std::string says;
    };
    const Case cases[] = {
        { "a port out of range", "Port=99999", false, {}, ":3: \"Port=99999\": not a port from 0 to 65535" },
        { "a port that is no number", "Port=seven", false, {}, ":3: \"Port=seven\": not a port" },
        { "an address that is none", "Address=10.0.0", false, {}, ":3: \"Address=10.0.0\": not an IPv4 address" },
        { "a port in use", "Port=" + busyPort, false, {}, "Socket bind failed" },
        { "a FIFO", "", true, {}, ": not a regular file" },
        { "a FIFO to register", "", true, { "-RegServer" }, ": not a regular file" },
        { "a FIFO to unregister", "", true, { "-UnregServer" }, ": not a regular file" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Server server;
        ::unlink(server.fConfig.c_str());
        if (c.fifo)
            ASSERT_EQ(::mkfifo(server.fConfig.c_str(), 0644), 0);
        else
            writeFile(server.fConfig, "[Settings]\nRegistered=direct\n" + c.line + "\n" + (serverAccount() ? "User=nobody\n" : "")
                                          + "[Applications]\n" + Server::applicationLine());
        std::vector<std::string> words { Stage::instance().server() };
        words.insert(words.end(), c.switches.begin(), c.switches.end());
        const pid_t pid = spawn(words, server.environment(), server.fLog);
        int status = -1;
        const bool ended = waitFor([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, 5000);
        if (!ended)
            endProcess(pid);
        ASSERT_TRUE(ended) << "the start hangs";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "status " << status;
        EXPECT_NE(server.console().find(c.says), std::string::npos) << server.console();
        if (c.fifo) {
            struct stat info {};
            EXPECT_TRUE(::stat(server.fConfig.c_str(), &info) == 0 && S_ISFIFO(info.st_mode)) << "the FIFO is left as it is";
        }
    }
    ::close(taken);
}

namespace {

// The processor time the process has used, in clock ticks.
long cpuTicks(pid_t pid)
{
    const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    const auto close = stat.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    long ticks = 0;
    // The state is the 3rd field; user and system time the 14th and 15th.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i >= 14)
            ticks += std::atol(field.c_str());
    }
    return ticks;
}

} // namespace

// A connection whose first message is whole leaves the listener's wait:
// what its client sends next (here while its program starts and never
// reaches a message loop) is the application's to read, and the listener
// does not wake for it over and over.
TEST(AppServer, WhatAClientSendsAfterItsFirstMessageDoesNotWakeTheListener)
{
    Server server("LaunchTimeout=3000\n", "");
    const std::string slow = server.fDir.path() + "/slow";
    writeFile(slow, "#!/bin/sh\nexec sleep 10\n");
    ::chmod(slow.c_str(), 0755);
    writeFile(server.fConfig, readFile(server.fConfig) + slow + "=\n");
    ASSERT_TRUE(server.start()) << server.console();
    const int fd = connectTo(server.fPort);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(peer::sendAll(fd, firstMessage("\"" + slow + "\"") + peer::greeting("and more")));
    ASSERT_TRUE(waitFor([&] { return server.console().find("New process ID is") != std::string::npos; }));
    const long before = cpuTicks(server.fPid);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const long used = cpuTicks(server.fPid) - before;
    EXPECT_LT(used, sysconf(_SC_CLK_TCK) / 4) << "ticks of processor time while the program started";
    ::close(fd);
}
