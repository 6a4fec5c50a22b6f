// A PostgreSQL server of a test's own: a cluster made by initdb in a
// temporary folder, started on a free loopback port and stopped by its pid
// when the object goes. The server refuses to run as root, so under root
// (CI) the cluster belongs to an unprivileged user and both programs run as
// that user. It is kept small (fsync off, little shared memory), as many
// run at once under CTest. When anything of it cannot be had, reason()
// says what, and the test skips.
#pragma once

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace pgtesting {

class Server {
public:
    Server()
    {
        fBin = binFolder();
        if (fBin.empty()) {
            fReason = "no PostgreSQL server programs (initdb, postgres) are installed";
            return;
        }
        std::string pattern = "/tmp/tw-pg-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            fReason = "no temporary folder";
            return;
        }
        fFolder = pattern;
        if (geteuid() == 0 && !pickUser())
            return;
        if (fUid != static_cast<uid_t>(-1) && chown(fFolder.c_str(), fUid, fGid) != 0) {
            fReason = "the cluster's folder cannot be given to its user";
            return;
        }
        const std::string data = fFolder + "/data";
        if (runAndWait({ fBin + "/initdb", "-D", data, "-U", "tw", "-A", "trust", "--no-sync", "-E", "UTF8" }) != 0) {
            fReason = "initdb failed (its output is in " + fFolder + "/log)";
            return;
        }
        fPort = freePort();
        if (fPort <= 0) {
            fReason = "no free loopback port";
            return;
        }
        fPid = spawn({ fBin + "/postgres", "-D", data, "-p", std::to_string(fPort), "-k", fFolder, "-c",
                       "listen_addresses=127.0.0.1", "-c", "fsync=off", "-c", "full_page_writes=off", "-c",
                       "shared_buffers=8MB", "-c", "max_connections=10" });
        if (fPid <= 0 || !waitReady()) {
            fReason = "the server did not start (its output is in " + fFolder + "/log)";
            stop();
            return;
        }
    }

    ~Server()
    {
        stop();
        if (!fFolder.empty() && fReason.empty()) {
            const std::string command = "rm -rf '" + fFolder + "'";
            if (std::system(command.c_str()) != 0) { }
        }
    }

    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    bool running() const { return fReason.empty() && fPid > 0; }
    const std::string& reason() const { return fReason; }
    int port() const { return fPort; }

private:
    static std::string binFolder()
    {
        DIR* folder = opendir("/usr/lib/postgresql");
        if (!folder)
            return std::string();
        std::string best;
        int bestVersion = 0;
        while (dirent* entry = readdir(folder)) {
            const int version = std::atoi(entry->d_name);
            const std::string bin = std::string("/usr/lib/postgresql/") + entry->d_name + "/bin";
            if (version > bestVersion && access((bin + "/initdb").c_str(), X_OK) == 0) {
                best = bin;
                bestVersion = version;
            }
        }
        closedir(folder);
        return best;
    }

    bool pickUser()
    {
        for (const char* name : { "postgres", "nobody" }) {
            if (passwd* user = getpwnam(name)) {
                fUid = user->pw_uid;
                fGid = user->pw_gid;
                return true;
            }
        }
        fReason = "running as root, and no unprivileged user (postgres, nobody) to run the server";
        return false;
    }

    pid_t spawn(const std::vector<std::string>& arguments)
    {
        // Everything the child needs is made before the fork: after it, the
        // child calls nothing but the system's calls and exec.
        const std::string log = fFolder + "/log";
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        const pid_t pid = fork();
        if (pid != 0)
            return pid;
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (out >= 0) {
            if (fUid != static_cast<uid_t>(-1) && fchown(out, fUid, fGid) != 0) { }
            dup2(out, 1);
            dup2(out, 2);
        }
        if (fUid != static_cast<uid_t>(-1)) {
            if (setgroups(0, nullptr) != 0 || setgid(fGid) != 0 || setuid(fUid) != 0)
                _exit(126);
        }
        // The programs find one another through their working folder, which
        // the test's may no longer be.
        if (chdir(fFolder.c_str()) != 0)
            _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }

    int runAndWait(const std::vector<std::string>& arguments)
    {
        const pid_t pid = spawn(arguments);
        if (pid <= 0)
            return -1;
        int status = 0;
        if (waitpid(pid, &status, 0) != pid)
            return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static int freePort()
    {
        const int probe = socket(AF_INET, SOCK_STREAM, 0);
        if (probe < 0)
            return -1;
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        int port = -1;
        if (bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
            && getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
        close(probe);
        return port;
    }

    // The server takes connections once its socket file is there; a TCP
    // connection alone may come before it accepts logins, so the ODBC
    // connection of the test retries too.
    bool waitReady()
    {
        const std::string socketFile = fFolder + "/.s.PGSQL." + std::to_string(fPort);
        for (int attempt = 0; attempt < 300; ++attempt) {
            int status = 0;
            if (waitpid(fPid, &status, WNOHANG) == fPid) {
                fPid = -1;
                return false;
            }
            if (access(socketFile.c_str(), F_OK) == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    void stop()
    {
        if (fPid <= 0)
            return;
        // SIGINT: the fast shutdown, which ends the sessions still open.
        kill(fPid, SIGINT);
        int status = 0;
        for (int attempt = 0; attempt < 200 && waitpid(fPid, &status, WNOHANG) == 0; ++attempt)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (waitpid(fPid, &status, WNOHANG) == 0) {
            kill(fPid, SIGKILL);
            waitpid(fPid, &status, 0);
        }
        fPid = -1;
    }

    std::string fBin;
    std::string fFolder;
    std::string fReason;
    uid_t fUid { static_cast<uid_t>(-1) };
    gid_t fGid { static_cast<gid_t>(-1) };
    int fPort { -1 };
    pid_t fPid { -1 };
};

} // namespace pgtesting
