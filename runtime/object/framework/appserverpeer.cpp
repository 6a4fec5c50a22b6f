// An application that the server did not start takes the server's
// announcement only from the process that holds the server's lock: the
// file's text could be written by any process of the user, the lock only by
// the one server that runs for the runtime directory.
#include "appserverpeer.hpp"

#include <platform/user.hpp>

#include <dirent.h>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace {

// Whether the descriptor holds an exclusive flock (the kernel lists the
// locks of a descriptor's open file in its fdinfo).
bool holdsExclusiveLock(const std::string& fdinfo)
{
    std::ifstream info(fdinfo);
    for (std::string line; std::getline(info, line);) {
        if (line.rfind("lock:", 0) == 0 && line.find(" FLOCK ") != std::string::npos
            && line.find(" WRITE ") != std::string::npos)
            return true;
    }
    return false;
}

} // namespace

bool kelIsApplicationServer(DWORD process)
{
    const std::string directory = twRuntimeDirectory();
    if (process == 0 || directory.empty())
        return false;
    struct stat lockFile {};
    const std::string path = directory + "/" + kelAppServerPidFile;
    if (::lstat(path.c_str(), &lockFile) != 0 || !S_ISREG(lockFile.st_mode))
        return false;
    const std::string base = "/proc/" + std::to_string(process);
    DIR* descriptors = ::opendir((base + "/fd").c_str());
    if (!descriptors)
        return false;
    bool holds = false;
    while (dirent* entry = ::readdir(descriptors)) {
        if (entry->d_name[0] == '.')
            continue;
        struct stat target {};
        if (::stat((base + "/fd/" + entry->d_name).c_str(), &target) != 0 || target.st_dev != lockFile.st_dev
            || target.st_ino != lockFile.st_ino)
            continue;
        if (holdsExclusiveLock(base + "/fdinfo/" + entry->d_name)) {
            holds = true;
            break;
        }
    }
    ::closedir(descriptors);
    return holds;
}
