// A server of the tests' own: TwAppServer started as a real process with a
// configuration, a runtime directory and settings in a temporary folder,
// stopped by its pid, and the applications it started ended by theirs (read
// from its console). Run as root, the server runs as "nobody", as it must;
// the programs it runs are staged where that account can reach them.
#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <fcntl.h>
#include <fstream>
#include <ftw.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pwd.h>
#include <regex>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include "tempfolder.hpp"

extern char** environ;

// The thin client's bytes, written from the wire format: big-endian fields,
// frames of sub-messages, the greeting.
namespace peer {

class Bytes {
public:
    Bytes& i32(long v)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            fBytes += static_cast<char>(static_cast<std::uint32_t>(v) >> shift);
        return *this;
    }
    Bytes& i16(long v)
    {
        fBytes += static_cast<char>(static_cast<std::uint16_t>(v) >> 8);
        fBytes += static_cast<char>(v);
        return *this;
    }
    Bytes& u8(int v)
    {
        fBytes += static_cast<char>(v);
        return *this;
    }
    Bytes& raw(const std::string& bytes)
    {
        fBytes += bytes;
        return *this;
    }
    const std::string& str() const { return fBytes; }

private:
    std::string fBytes;
};

// A frame of one sub-message (code, id, body), its length counting all
// after it.
inline std::string frame(int code, long id, const std::string& body)
{
    const std::string inner = Bytes().i16(1).i16(code).i32(id).raw(body).str();
    return Bytes().i32(static_cast<long>(inner.size())).raw(inner).str();
}

inline std::string greeting(const std::string& text)
{
    return Bytes().i32(static_cast<long>(text.size())).raw(text).str();
}

inline bool sendAll(int fd, const std::string& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// Exactly n bytes, or fewer when the peer closed or nothing came in time.
inline std::string receive(int fd, std::size_t n, int milliseconds = 5000)
{
    std::string got;
    while (got.size() < n) {
        pollfd p { fd, POLLIN, 0 };
        if (::poll(&p, 1, milliseconds) <= 0)
            break;
        char buffer[4096];
        const ssize_t r = ::recv(fd, buffer, std::min(sizeof buffer, n - got.size()), 0);
        if (r <= 0)
            break;
        got.append(buffer, static_cast<std::size_t>(r));
    }
    return got;
}

// Whether the other end closed the connection.
inline bool closedByApplication(int fd, int milliseconds = 5000)
{
    pollfd p { fd, POLLIN, 0 };
    if (::poll(&p, 1, milliseconds) <= 0)
        return false;
    char byte;
    // A close with bytes still unread resets the connection.
    const ssize_t r = ::recv(fd, &byte, 1, MSG_PEEK);
    return r == 0 || (r < 0 && errno == ECONNRESET);
}

} // namespace peer

namespace fixture {

// Reads with plain calls: the files of /proc belong to processes that may
// end while they are read, and the read then fails (ESRCH), which the
// standard streams answer by throwing. What was read up to then is kept.
inline std::string readFile(const std::string& path)
{
    std::string text;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0)
            text.append(buffer, static_cast<std::size_t>(got));
        else if (got == 0 || errno != EINTR)
            break;
    }
    ::close(fd);
    return text;
}

inline void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::trunc) << text;
}

inline long long nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

inline bool waitFor(const auto& condition, int milliseconds = 10000)
{
    const long long end = nowMs() + milliseconds;
    while (!condition()) {
        if (nowMs() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// A folder removed with everything in it.
class TempDir {
public:
    TempDir()
    {
        fPath = testing_support::makeTempFolder("/tmp/twappserver-XXXXXX");
        ::chmod(fPath.c_str(), 0755);
    }
    ~TempDir()
    {
        ::nftw(fPath.c_str(), [](const char* p, const struct stat*, int, FTW*) { return ::remove(p); }, 16, FTW_DEPTH | FTW_PHYS);
    }
    const std::string& path() const { return fPath; }

private:
    std::string fPath;
};

// The programs the tests run, and the libraries they load from beside
// themselves (their run path is their own folder), copied into a folder
// that every account may enter: run as root, the server runs as "nobody",
// which may not enter the checkout (a clone in a folder only its owner may
// enter), and starts the served application as that account. Staged on
// every run, whoever runs the tests, so that the staging is what is tested;
// made once a test process and removed at its end.
class Stage {
public:
    static const Stage& instance()
    {
        static const Stage stage;
        return stage;
    }

    std::string server() const { return fDir.path() + "/TwAppServer"; }
    std::string probe() const { return fDir.path() + "/portping"; }
    std::string served() const { return fDir.path() + "/object_startexit"; }
    std::string board() const { return fDir.path() + "/TwBoard"; }
    // The folder, whose libraries a program copied elsewhere loads.
    const std::string& path() const { return fDir.path(); }
    // What went wrong, empty when everything is in place.
    const std::string& failure() const { return fFailure; }

private:
    Stage()
    {
        for (const char* program : { TW_APPSERVER_PATH, TW_PORTPING_PATH, TW_SERVED_APP_PATH, TW_BOARD_PATH })
            stage(program);
        const std::string libraries = TW_STAGED_LIBRARIES;
        for (std::size_t at = 0; at < libraries.size();) {
            const std::size_t end = std::min(libraries.find(':', at), libraries.size());
            stage(libraries.substr(at, end - at));
            at = end + 1;
        }
    }

    void stage(const std::filesystem::path& source)
    {
        namespace fs = std::filesystem;
        const fs::path target = fs::path(fDir.path()) / source.filename();
        std::error_code error;
        if (fs::copy_file(source, target, error))
            fs::permissions(target, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
                                        | fs::perms::others_read | fs::perms::others_exec, error);
        if (error)
            fFailure += "cannot stage " + source.string() + ": " + error.message() + "\n";
    }

    TempDir fDir;
    std::string fFailure;
};

// The account the server runs as when the tests run as root.
inline const passwd* serverAccount()
{
    return ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr;
}

inline void giveToServer(const std::string& path)
{
    if (const passwd* account = serverAccount())
        [[maybe_unused]] int ignored = ::chown(path.c_str(), account->pw_uid, account->pw_gid);
}

// Standard output to `output`, standard error there too unless `errors`
// names a file of its own.
inline pid_t spawn(const std::vector<std::string>& words, const std::vector<std::string>& environment,
                   const std::string& output, const std::string& errors = "")
{
    // A setting given here replaces the inherited one: the first of two
    // entries of one name is the one a program reads, and an inherited
    // TW_RUNTIME_DIR would put every test's server in one shared directory.
    auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (std::none_of(environment.begin(), environment.end(),
                         [&](const std::string& given) { return nameOf(given) == nameOf(entry); }))
            env.push_back(entry);
    }
    for (const std::string& e : environment)
        env.push_back(e);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> copy = words;
    std::vector<char*> argv;
    for (std::string& w : copy)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (errors.empty())
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    else
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    const int error = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? child : -1;
}

// Ends the process: SIGTERM, then SIGKILL when it does not go in time.
inline int endProcess(pid_t pid, int milliseconds = 5000, bool child = true)
{
    if (pid <= 0)
        return -1;
    ::kill(pid, SIGTERM);
    int status = -1;
    const long long end = nowMs() + milliseconds;
    while (nowMs() < end) {
        if (child ? ::waitpid(pid, &status, WNOHANG) == pid : ::kill(pid, 0) != 0)
            return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::kill(pid, SIGKILL);
    if (child)
        ::waitpid(pid, &status, 0);
    return -2;
}

// The processes whose parent is `pid`: the applications a server started.
inline std::vector<pid_t> childrenOf(pid_t pid)
{
    std::vector<pid_t> children;
    if (DIR* d = ::opendir("/proc")) {
        while (dirent* entry = ::readdir(d)) {
            const pid_t candidate = std::atoi(entry->d_name);
            if (candidate <= 0)
                continue;
            const std::string stat = readFile("/proc/" + std::to_string(candidate) + "/stat");
            const auto close = stat.rfind(')');
            if (close != std::string::npos && std::atoi(stat.c_str() + close + 4) == pid)
                children.push_back(candidate);
        }
        ::closedir(d);
    }
    return children;
}

class Server {
public:
    // The served application, with the one argument word a client may give.
    static std::string applicationLine() { return Stage::instance().served() + "=--serve\n"; }

    explicit Server(std::string settings = "", std::string sections = "")
    {
        EXPECT_EQ(Stage::instance().failure(), "");
        fRuntime = fDir.path() + "/run";
        fConfigDir = fDir.path() + "/config";
        ::mkdir(fRuntime.c_str(), 0700);
        ::mkdir(fConfigDir.c_str(), 0755);
        giveToServer(fRuntime);
        giveToServer(fConfigDir);
        fConfig = fDir.path() + "/TwAppServer.ini";
        fLog = fDir.path() + "/console.txt";
        std::string user;
        if (serverAccount())
            user = "User=nobody\n";
        writeFile(fConfig, "[Settings]\nRegistered=direct\nPort=0\nAddress=127.0.0.1\n" + user + settings
                               + "\n[Applications]\n" + applicationLine() + sections);
    }
    ~Server() { stop(); }

    std::vector<std::string> environment() const
    {
        return { "TW_RUNTIME_DIR=" + fRuntime, "TW_APPSERVER_CONFIG=" + fConfig, "TW_CONFIG_DIR=" + fConfigDir };
    }

    // Starts the server and waits for its published port.
    bool start(const std::vector<std::string>& arguments = {})
    {
        std::vector<std::string> words { Stage::instance().server() };
        words.insert(words.end(), arguments.begin(), arguments.end());
        fPid = spawn(words, environment(), fLog);
        return fPid > 0 && waitFor([&] { return (fPort = publishedPort()) > 0; });
    }

    long publishedPort() const
    {
        const std::string text = readFile(portFile());
        return text.empty() ? 0 : std::atol(text.c_str());
    }
    std::string portFile() const { return fRuntime + "/TwAppServer.port"; }

    std::string console() const { return readFile(fLog); }

    // The applications the server started, from its console.
    std::vector<pid_t> applications() const
    {
        std::vector<pid_t> pids;
        const std::string text = console();
        static const std::regex line("New process ID is ([0-9]+)");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it)
            pids.push_back(static_cast<pid_t>(std::stol((*it)[1])));
        return pids;
    }

    // SIGTERM to the server; its exit status (-2: it had to be killed).
    int stop()
    {
        int status = -1;
        std::vector<pid_t> apps = applications();
        if (fPid > 0) {
            for (pid_t child : childrenOf(fPid))
                apps.push_back(child);
            status = endProcess(fPid);
        }
        fPid = 0;
        for (pid_t app : apps)
            endProcess(app, 2000, false);
        return status;
    }

    TempDir fDir;
    std::string fRuntime, fConfigDir, fConfig, fLog;
    pid_t fPid { 0 };
    long fPort { 0 };
};

// A loopback port that was free a moment ago: bound, read and let go.
inline long freePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// --- The thin client's side

inline int connectTo(long port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<unsigned short>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The first message: length, sub-message count, code 0, the command line
// and its zero byte.
inline std::string firstMessage(const std::string& commandLine, int code = 0)
{
    const std::string body = peer::Bytes().i16(1).i16(code).raw(commandLine).u8(0).str();
    return peer::Bytes().i32(static_cast<long>(body.size())).raw(body).str();
}

inline std::uint32_t bigEndian(const std::string& b, std::size_t at = 0)
{
    const auto* u = reinterpret_cast<const unsigned char*>(b.data() + at);
    return (std::uint32_t(u[0]) << 24) | (std::uint32_t(u[1]) << 16) | (std::uint32_t(u[2]) << 8) | u[3];
}

// The server's answer: the whole length-prefixed message, or less when the
// connection ended first.
inline std::string readReply(int fd, int milliseconds = 10000)
{
    std::string length = peer::receive(fd, 4, milliseconds);
    if (length.size() < 4)
        return length;
    return length + peer::receive(fd, bigEndian(length), milliseconds);
}

// After the hand-over: the greeting and a ping, then frames until the echo.
inline bool pingsThroughApplication(int fd, int milliseconds = 10000, const std::string& greeting = "thin client")
{
    const std::string ping = peer::frame(2, 3, "abc");
    if (!peer::sendAll(fd, peer::greeting(greeting) + ping))
        return false;
    for (int i = 0; i < 8; ++i) {
        const std::string frame = readReply(fd, milliseconds);
        if (frame.size() < 4)
            return false;
        if (frame == ping)
            return true;
    }
    return false;
}

inline std::string servedCommandLine()
{
    return "\"" + Stage::instance().served() + "\" --serve";
}

} // namespace fixture
