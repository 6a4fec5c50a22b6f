// portping: run by a web server as a CGI program, it makes sure that the
// application server runs (starting TwAppServer from its own directory when
// none does) and answers a plain-text body with the server's port.
//
//   portping [OUTPUT]    the response goes to OUTPUT (not when run as CGI)
//
// It reads nothing of the server but its pid file (locked while a server
// runs) and its published port, in the user's runtime directory, with
// TwAppServer.dat beside the probe as the server's fallback; a publication
// left by a server that no longer runs is removed before another starts. Diagnostics go to
// standard error, which the web server logs; standard output is the response.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <platform/runtimerule.hpp>

extern char** environ;

namespace {

constexpr const char* kServer = "TwAppServer";
constexpr int kTries = 100;
// Each try when the server runs already, and when it was just started.
constexpr int kTryMs = 10;
constexpr int kStartedTryMs = 50;

std::string ownDirectory()
{
    char path[PATH_MAX] = {};
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    std::string text = n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
    const auto slash = text.rfind('/');
    return slash == std::string::npos ? std::string() : text.substr(0, slash + 1);
}

// The server's own rule (platform/runtimerule.hpp): a directory that is not
// this user's alone is not believed, so a port file another user put there
// never sends a browser anywhere.
std::string runtimeDirectory()
{
    std::string refused;
    const std::string dir = twruntime::choose(refused);
    if (dir.empty())
        std::fprintf(stderr, "no private runtime directory (%s is missing, not ours or open to others)\n", refused.c_str());
    return dir;
}

bool serverRuns(const std::string& runtime)
{
    if (runtime.empty())
        return false;
    const int fd = ::open((runtime + "/" + kServer + ".pid").c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    const bool locked = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return locked;
}

// A port is a whole decimal number from 1 to 65535 and a line end.
long readPort(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    char text[32] = {};
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0)
        return -1;
    char* end = nullptr;
    const long port = std::strtol(text, &end, 10);
    if (end == text || (*end != '\n' && *end != '\0') || port < 1 || port > 65535)
        return -1;
    return port;
}

// Starts the server detached from the web server's request: its own
// session, no inherited output, the probe's directory as working directory.
bool startServer(const std::string& program, const std::string& directory, pid_t& child)
{
    std::fprintf(stderr, "Starting %s: \n", program.c_str());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd = 0; fd < 3; ++fd)
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    char* argv[] = { const_cast<char*>(program.c_str()), nullptr };
    const int error = posix_spawn(&child, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        std::fprintf(stderr, "Unable to start %s: %d\n", program.c_str(), error);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string own = ownDirectory();
    const std::string runtime = runtimeDirectory();
    const std::string fallback = own + kServer + ".dat";

    bool started = false;
    pid_t child = 0;
    bool failed = false;
    if (!serverRuns(runtime)) {
        // What a server that ended without withdrawing it (one killed)
        // published is gone before another is started: only the new
        // server's port is ever read.
        ::unlink(fallback.c_str());
        if (!runtime.empty())
            ::unlink((runtime + "/" + kServer + ".port").c_str());
        failed = !startServer(own + kServer, own, child);
        started = !failed;
    }

    // A CGI request may put words of its query on the command line: they
    // never name a file to write.
    FILE* out = stdout;
    const bool cgi = std::getenv("GATEWAY_INTERFACE") != nullptr;
    if (argc > 1 && !cgi) {
        if (FILE* file = std::fopen(argv[1], "w"))
            out = file;
    }
    std::fputs("Content-Type: text/plain\n\n", out);

    long port = -1;
    for (int attempt = 0; !failed && attempt < kTries && port < 0; ++attempt) {
        if (!runtime.empty())
            port = readPort(runtime + "/" + kServer + ".port");
        if (port < 0)
            port = readPort(fallback);
        if (port >= 0)
            break;
        // A server that ended (a daemon's starter, or one that failed)
        // is reaped; one that failed publishes nothing.
        if (child > 0) {
            int status = 0;
            if (::waitpid(child, &status, WNOHANG) == child) {
                child = 0;
                if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                    std::fprintf(stderr, "%s%s did not start (exit %d)\n", own.c_str(), kServer, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
                    break;
                }
            }
        }
        ::usleep(1000 * (started ? kStartedTryMs : kTryMs));
    }
    if (port < 0)
        std::fprintf(stderr, "%s not found!\n", fallback.c_str());
    std::fprintf(out, "%ld\n", port);
    if (out != stdout)
        std::fclose(out);
    return 0;
}
