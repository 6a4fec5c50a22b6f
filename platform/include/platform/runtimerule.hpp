// The rule that picks a user's runtime directory, in a header of its own so
// that the port probe, which links nothing of the system, applies the very
// rule the server and its applications do: $TW_RUNTIME_DIR (made when
// missing), else $XDG_RUNTIME_DIR, else /tmp/tw-<uid> (made when missing).
// Whatever lies there is trusted by every process of the user, so the
// directory must be the user's own and closed to everyone else; one that
// is not is refused, never repaired.
#pragma once

#include <cerrno>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace twruntime {

inline bool isPrivateDirectory(const std::string& path)
{
    struct stat st {};
    if (path.empty() || path[0] != '/' || ::lstat(path.c_str(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

inline bool ensurePrivateDirectory(const std::string& path)
{
    if (path.empty() || path[0] != '/')
        return false;
    if (::mkdir(path.c_str(), 0700) == 0)
        ::chmod(path.c_str(), 0700);
    else if (errno != EEXIST)
        return false;
    return isPrivateDirectory(path);
}

// The directory, or "" with `refused` naming the one that was not taken.
inline std::string choose(std::string& refused)
{
    if (const char* chosen = std::getenv("TW_RUNTIME_DIR"); chosen && *chosen) {
        if (ensurePrivateDirectory(chosen))
            return chosen;
        refused = chosen;
        return {};
    }
    if (const char* session = std::getenv("XDG_RUNTIME_DIR"); session && isPrivateDirectory(session))
        return session;
    const std::string fallback = "/tmp/tw-" + std::to_string(::geteuid());
    if (ensurePrivateDirectory(fallback))
        return fallback;
    refused = fallback;
    return {};
}

} // namespace twruntime
