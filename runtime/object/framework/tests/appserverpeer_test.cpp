// Who counts as the application server of the runtime directory: only the
// process that holds the exclusive lock of the server's pid file there, not
// one the file names, one that has it open, or one that locks a file of the
// same name elsewhere.
#include "framework/appserverpeer.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <signal.h>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include "tempfolder.hpp"

namespace {

// A child that opens the file, takes the lock asked for (none: 0) and waits
// until it is ended.
class Holder {
public:
    Holder(const std::string& path, int lock)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        fPid = ::fork();
        if (fPid == 0) {
            // Only system calls between the fork and the end.
            const int fd = ::open(path.c_str(), O_RDWR | O_CREAT, 0600);
            const char ok = fd >= 0 && (lock == 0 || ::flock(fd, lock | LOCK_NB) == 0) ? 1 : 0;
            if (::write(ready[1], &ok, 1) != 1)
                _exit(1);
            ::pause();
            _exit(0);
        }
        char ok = 0;
        fHolds = fPid > 0 && ::read(ready[0], &ok, 1) == 1 && ok == 1;
        ::close(ready[0]);
        ::close(ready[1]);
    }
    ~Holder()
    {
        if (fPid > 0) {
            ::kill(fPid, SIGKILL);
            ::waitpid(fPid, nullptr, 0);
        }
    }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

    pid_t fPid { -1 };
    bool fHolds { false };
};

class RuntimeDirectory {
public:
    RuntimeDirectory()
    {
        fPath = testing_support::makeTempFolder("/tmp/tw-appserverpeer-XXXXXX");
        ::mkdir((fPath + "/elsewhere").c_str(), 0700);
        if (const char* old = std::getenv("TW_RUNTIME_DIR"))
            fOld = old;
        ::setenv("TW_RUNTIME_DIR", fPath.c_str(), 1);
    }
    ~RuntimeDirectory()
    {
        if (fOld.empty())
            ::unsetenv("TW_RUNTIME_DIR");
        else
            ::setenv("TW_RUNTIME_DIR", fOld.c_str(), 1);
        const std::string command = "rm -rf '" + fPath + "'";
        if (std::system(command.c_str()) != 0) { }
    }
    std::string fPath;
    std::string fOld;
};

} // namespace

TEST(ApplicationServerPeer, OnlyTheHolderOfThePidFilesLockIsTheServer)
{
    RuntimeDirectory runtime;
    const std::string pidFile = runtime.fPath + "/" + kelAppServerPidFile;
    EXPECT_FALSE(kelIsApplicationServer(static_cast<DWORD>(::getpid()))) << "no pid file";

    Holder elsewhere(runtime.fPath + "/elsewhere/" + kelAppServerPidFile, LOCK_EX);
    Holder shared(pidFile, LOCK_SH);
    ASSERT_TRUE(elsewhere.fHolds && shared.fHolds);
    // The file names a process that holds no lock of it.
    const std::string named = std::to_string(shared.fPid) + "\n";
    const int fd = ::open(pidFile.c_str(), O_WRONLY | O_TRUNC);
    ASSERT_EQ(::write(fd, named.data(), named.size()), static_cast<ssize_t>(named.size()));
    ::close(fd);
    EXPECT_FALSE(kelIsApplicationServer(static_cast<DWORD>(elsewhere.fPid))) << "the lock of a file of the same name";
    EXPECT_FALSE(kelIsApplicationServer(static_cast<DWORD>(shared.fPid))) << "a shared lock, and the file's text";
    ::kill(shared.fPid, SIGKILL);
    ::waitpid(shared.fPid, nullptr, 0);
    shared.fPid = -1;

    Holder open(pidFile, 0);
    Holder server(pidFile, LOCK_EX);
    ASSERT_TRUE(open.fHolds && server.fHolds);
    EXPECT_TRUE(kelIsApplicationServer(static_cast<DWORD>(server.fPid)));
    EXPECT_FALSE(kelIsApplicationServer(static_cast<DWORD>(open.fPid))) << "the file open, without the lock";
    EXPECT_FALSE(kelIsApplicationServer(static_cast<DWORD>(::getpid())));
    EXPECT_FALSE(kelIsApplicationServer(0));
}
