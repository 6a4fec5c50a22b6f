// Fuzz target of what a thin client sends first, which anyone who reaches
// the port may send. The input's first byte sets the size of the pieces in
// which the rest arrives; the listener reads them as they come without
// waiting, and a whole first message goes through the connection thread's
// checks: its code, its command line and the configuration's allow-list. A
// program or argument word the configuration does not list never passes.
#include <config.hpp>
#include <connthread.hpp>
#include <servconn.hpp>

#include <platform/kernel.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {

void discard(const char*)
{
}

// The steps up to the launch, on the fuzzer's thread.
class Steps : public KelConnectionThread {
public:
    using KelConnectionThread::KelConnectionThread;
    bool allowedThrough()
    {
        if (receiveRequest() || checkRequestCode() || parseCommandLine())
            return false;
        if (fProgram.size() > 1041 || fArguments.size() > 1041)
            std::abort();
        return !locateProgram();
    }
    const std::string& program() const { return fProgram; }
    const std::string& arguments() const { return fArguments; }
};

const KelAllowedProgram kAllowed { "/opt/apps/served", { "--serve", "-x" } };

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = [] {
        twSetDebugOutputSink(&discard);
        // The console lines go to standard output; the fuzzer speaks on
        // standard error.
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::close(null);
        kelServer().fSettings.fPrograms = { kAllowed };
        kelServer().fSettings.fRequestTimeout = 1;
        return true;
    }();
    (void)ready;
    if (size == 0)
        return 0;

    const KelCommandLine line = kelParseCommandLine(std::string(reinterpret_cast<const char*>(data), size).c_str());
    if (line.fProgram.size() > 1041 || line.fArguments.find_first_of(" \t\r\n") == 0)
        std::abort();

    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return 0;
    const std::size_t piece = 1 + data[0] % 64;
    auto* connection = new KelClientConnection(ends[0], sockaddr_in {});
    bool whole = false;
    bool failed = false;
    for (std::size_t at = 1; at < size && !whole && !failed; at += piece) {
        const std::size_t n = std::min(piece, size - at);
        if (::send(ends[1], data + at, n, MSG_NOSIGNAL) != static_cast<ssize_t>(n))
            break;
        try {
            whole = connection->readAvailable(kelFirstMessageCapacity);
        } catch (const KelReceiveFailure&) {
            failed = true;
        }
    }
    ::shutdown(ends[1], SHUT_WR);
    while (!whole && !failed) {
        try {
            whole = connection->readAvailable(kelFirstMessageCapacity);
        } catch (const KelReceiveFailure&) {
            failed = true;
        }
    }
    if (!whole || connection->socket() == INVALID_SOCKET) {
        delete connection;
        ::close(ends[1]);
        return 0;
    }
    Steps steps(connection);
    if (steps.allowedThrough()) {
        if (steps.program() != kAllowed.fPath)
            std::abort();
        for (const std::string& word : kelSplitWords(steps.arguments())) {
            if (std::find(kAllowed.fArguments.begin(), kAllowed.fArguments.end(), word) == kAllowed.fArguments.end())
                std::abort();
        }
    }
    ::close(ends[1]);
    return 0;
}
