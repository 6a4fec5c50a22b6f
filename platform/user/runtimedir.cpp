// The user's runtime directory, where the processes of one user meet (the
// registered-message table now; the window system's sockets later). Whatever
// lies there is trusted by every process of the user, so the directory must be
// the user's own and closed to everyone else.
#include <platform/user.hpp>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isPrivateDirectory(const std::string& path)
{
    struct stat st;
    if (path.empty() || path[0] != '/' || lstat(path.c_str(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

// Creates the directory when it is missing; one that exists is taken only when
// it is private already, never repaired.
bool ensurePrivateDirectory(const std::string& path)
{
    if (path.empty() || path[0] != '/')
        return false;
    if (mkdir(path.c_str(), 0700) == 0)
        chmod(path.c_str(), 0700);
    else if (errno != EEXIST)
        return false;
    return isPrivateDirectory(path);
}

std::string refuse(const std::string& path)
{
    static std::atomic<bool> warned { false };
    if (!warned.exchange(true))
        std::fprintf(stderr, "twplatform: no private runtime directory (%s is missing, not ours or "
                             "open to others); registered messages are unavailable\n",
                     path.c_str());
    return std::string();
}

} // namespace

std::string twRuntimeDirectory()
{
    if (const char* chosen = std::getenv("TW_RUNTIME_DIR"); chosen && *chosen)
        return ensurePrivateDirectory(chosen) ? std::string(chosen) : refuse(chosen);
    if (const char* session = std::getenv("XDG_RUNTIME_DIR"); session && isPrivateDirectory(session))
        return session;
    std::string fallback = "/tmp/tw-" + std::to_string(geteuid());
    return ensurePrivateDirectory(fallback) ? fallback : refuse(fallback);
}
