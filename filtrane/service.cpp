// Registration, daemon start-up, privilege drop and the pid file.
#include "service.hpp"

#include "listener.hpp"
#include "servconn.hpp"

#include <platform/user.hpp>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

CServiceModule _Module;

namespace {

constexpr const char* kRegisteredKey = "Registered";
// Written to the pipe of the process that started a daemon once it runs.
std::atomic<int> gReadyPipe { -1 };

bool iequals(const std::string& a, const char* b)
{
    return strcasecmp(a.c_str(), b) == 0;
}

void stderrLine(const std::string& text)
{
    const std::string line = "TwAppServer: " + text + "\n";
    const ssize_t n = ::write(2, line.data(), line.size());
    (void)n;
}

void reportReady(long port)
{
    const int fd = gReadyPipe.exchange(-1);
    if (fd < 0)
        return;
    const char answer = port > 0 ? '1' : '0';
    const ssize_t n = ::write(fd, &answer, 1);
    (void)n;
    ::close(fd);
}

// A server started as root runs as the configured account, or not at all.
bool dropRoot(const std::string& user)
{
    if (::geteuid() != 0)
        return true;
    if (user.empty() || user == "root") {
        stderrLine("refusing to run as root: name the account to run as in [Settings] User=");
        return false;
    }
    const passwd* account = ::getpwnam(user.c_str());
    if (!account || account->pw_uid == 0) {
        stderrLine("no account " + user + " to run as");
        return false;
    }
    if (::initgroups(account->pw_name, account->pw_gid) != 0 || ::setgid(account->pw_gid) != 0
        || ::setuid(account->pw_uid) != 0 || ::setuid(0) == 0) {
        stderrLine("unable to run as " + user);
        return false;
    }
    // A changed identity makes the process undumpable, which would keep the
    // applications from taking the sockets it hands them.
    ::prctl(PR_SET_DUMPABLE, 1);
    // Root's runtime directory is not the account's.
    ::unsetenv("XDG_RUNTIME_DIR");
    ::setenv("HOME", account->pw_dir, 1);
    return true;
}

// The lock held for the server's life; -1 when another server holds it.
int takePidFile()
{
    const std::string path = kelPidFilePath();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    const std::string text = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The running server's pid from a locked pid file; 0 when none runs.
pid_t runningServer()
{
    const int fd = ::open(kelPidFilePath().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return 0;
    pid_t pid = 0;
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
        char text[32] = {};
        if (::read(fd, text, sizeof text - 1) > 0)
            pid = static_cast<pid_t>(std::atol(text));
    } else {
        ::flock(fd, LOCK_UN);
    }
    ::close(fd);
    return pid;
}

} // namespace

std::string kelPidFilePath()
{
    return twRuntimeDirectory() + "/" + kelServer().fServiceName + ".pid";
}

void CServiceModule::Init()
{
    fConfigPath = kelConfigPath();
}

void CServiceModule::logEvent(const std::string& text)
{
    consoleLine(text);
}

int CServiceModule::Start(const std::string& commandLine)
{
    // A switch counts only as the last thing on the command line.
    static constexpr const char* kSwitches[] = { "UnregServer", "RegServer", "Service" };
    for (std::size_t at = commandLine.find_first_of("-/"); at != std::string::npos; at = commandLine.find_first_of("-/", at + 1)) {
        const std::string rest = commandLine.substr(at + 1);
        if (iequals(rest, kSwitches[0]))
            return unregisterServer();
        if (iequals(rest, kSwitches[1]))
            return RegisterServer(true, false);
        if (iequals(rest, kSwitches[2]))
            return RegisterServer(true, true);
    }
    KelIniFile ini;
    if (std::string why; !kelConfigTrusted(fConfigPath, why)) {
        stderrLine("refusing the configuration: " + why);
        return 1;
    }
    if (!ini.load(fConfigPath) && !ini.missing()) {
        stderrLine(ini.error());
        return 1;
    }
    if (ini.value("Settings", kRegisteredKey, "").empty()) {
        stderrLine("not registered (" + fConfigPath + "): run TwAppServer -RegServer or -Service first");
        return 2;
    }
    fService = iequals(ini.value("Settings", kRegisteredKey, ""), "service");
    std::string error;
    kelServer().fSettings = kelReadSettings(ini, &error);
    if (!error.empty()) {
        stderrLine(error);
        return 1;
    }
    if (!dropRoot(kelServer().fSettings.fUser))
        return 1;
    if (twRuntimeDirectory().empty()) {
        stderrLine("no runtime directory of this user");
        return 1;
    }
    if (!fService)
        return Run();

    // A daemon: the starter waits until it listens, or failed to.
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return 1;
    const pid_t first = ::fork();
    if (first < 0)
        return 1;
    if (first > 0) {
        ::close(pipeEnds[1]);
        char answer = '0';
        const bool read = ::read(pipeEnds[0], &answer, 1) == 1;
        ::close(pipeEnds[0]);
        ::waitpid(first, nullptr, 0);
        return read && answer == '1' ? 0 : 1;
    }
    ::close(pipeEnds[0]);
    ::setsid();
    if (const pid_t second = ::fork(); second != 0)
        ::_exit(second < 0 ? 1 : 0);
    gReadyPipe = pipeEnds[1];
    ::_exit(serviceMain());
}

int CServiceModule::serviceMain()
{
    setServiceState(kStartPending);
    const int code = Run();
    setServiceState(kStopped);
    logEvent("Service stopped");
    return code;
}

void CServiceModule::setServiceState(unsigned long state)
{
    fState = state;
}

void CServiceModule::controlHandler(unsigned long code)
{
    switch (code) {
    case 1:
    case 5:
        setServiceState(kStopPending);
        PostThreadMessage(static_cast<DWORD>(fServiceThread), WM_QUIT, 0, 0);
        return;
    case 2:
    case 3:
    case 4:
        return;
    default:
        logEvent("Bad service request");
    }
}

void CServiceModule::setUpConsole()
{
    if (!fService)
        return;
    const std::string log = twRuntimeDirectory() + "/" + kelServer().fServiceName + ".log";
    const int in = ::open("/dev/null", O_RDONLY);
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (in >= 0)
        ::dup2(in, 0);
    if (out >= 0) {
        ::dup2(out, 1);
        ::dup2(out, 2);
    }
    if (::chdir("/") != 0)
        stderrLine("unable to leave the working directory");
}

int CServiceModule::Run()
{
    const int lock = takePidFile();
    if (lock < 0) {
        stderrLine("another server runs for this runtime directory (" + kelPidFilePath() + ")");
        reportReady(0);
        return 1;
    }
    std::signal(SIGPIPE, SIG_IGN);

    fServiceThread = GetCurrentThreadId();
    setUpConsole();
    kelSetReadyHook(reportReady);
    kelSetStopSignalHook([](int signal) { _Module.controlHandler(signal == SIGINT ? 5 : 1); });
    logEvent("Service started");
    setServiceState(kRunning);
    const int code = start_app_server();
    reportReady(0);
    ::unlink(kelPidFilePath().c_str());
    ::close(lock);
    // A listener that ended for a fault ends the server with a failure; a
    // stop that was asked for is a success.
    return code == 0 ? 0 : 1;
}

int CServiceModule::RegisterServer(bool, bool bService)
{
    KelIniFile ini;
    if (std::string why; !kelConfigTrusted(fConfigPath, why)) {
        stderrLine("refusing the configuration: " + why);
        return 1;
    }
    // A configuration that is there and cannot be read is not replaced by
    // one without the user's lines.
    if (!ini.load(fConfigPath) && !ini.missing()) {
        stderrLine(ini.error());
        return 1;
    }
    if (ini.value("Settings", "Port", "").empty())
        ini.set("Settings", "Port", "0");
    if (ini.value("Settings", "Address", "").empty())
        ini.set("Settings", "Address", "127.0.0.1");
    ini.set("Settings", kRegisteredKey, bService ? "service" : "direct");
    const std::string dir = fConfigPath.substr(0, fConfigPath.rfind('/'));
    if (!dir.empty())
        ::mkdir(dir.c_str(), 0755);
    if (!ini.save(fConfigPath)) {
        stderrLine("unable to write " + fConfigPath);
        return 5;
    }
    // Last: the stop may take this process to the server's account.
    removeService();
    return bService && !installService() ? 1 : 0;
}

int CServiceModule::unregisterServer()
{
    KelIniFile ini;
    if (std::string why; !kelConfigTrusted(fConfigPath, why)) {
        stderrLine("refusing the configuration: " + why);
        return 1;
    }
    if (!ini.load(fConfigPath)) {
        if (ini.missing())
            return 0;
        stderrLine(ini.error());
        return 1;
    }
    ini.remove("Settings", kRegisteredKey);
    const bool saved = ini.save(fConfigPath);
    removeService();
    return saved ? 0 : 5;
}

bool CServiceModule::installService()
{
    return true;
}

// Stops a running server of this runtime directory; it withdraws its port.
bool CServiceModule::removeService()
{
    // A server started as root runs as its account, in that account's
    // runtime directory: the stop is asked as that account.
    if (::geteuid() == 0) {
        KelIniFile ini;
        std::string why;
        const std::string user = kelConfigTrusted(fConfigPath, why) && ini.load(fConfigPath) ? ini.value("Settings", "User", "") : std::string();
        if (user.empty() || !dropRoot(user))
            return true;
    }
    if (twRuntimeDirectory().empty())
        return true;
    const pid_t running = runningServer();
    if (running <= 0)
        return true;
    ::kill(running, SIGTERM);
    for (int waited = 0; waited < 5000 && runningServer() == running; waited += 10)
        Sleep(10);
    return runningServer() != running;
}

bool CServiceModule::isServiceInstalled()
{
    KelIniFile ini;
    return ini.load(fConfigPath) && iequals(ini.value("Settings", kRegisteredKey, ""), "service");
}
