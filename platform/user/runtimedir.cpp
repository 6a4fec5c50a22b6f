// The user's runtime directory, where the processes of one user meet (the
// registered-message table now; the window system's sockets later). Whatever
// lies there is trusted by every process of the user, so the directory must be
// the user's own and closed to everyone else.
#include <platform/runtimerule.hpp>
#include <platform/user.hpp>

#include <atomic>
#include <cstdio>
#include <string>

namespace {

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
    std::string refused;
    const std::string dir = twruntime::choose(refused);
    return dir.empty() ? refuse(refused) : dir;
}
