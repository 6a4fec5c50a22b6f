// Fuzz target of a port's frame decoder. A thin client's bytes are outside
// input: whatever they hold, the decoder must end the connection or read on
// without reading or allocating past what the frame gives, and post nothing
// but the codes of the client table, each with records that free cleanly,
// and the connection's end last.
#include "tests/peer/decoder.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = [] {
        WSADATA sockets;
        WSAStartup(MAKEWORD(1, 1), &sockets);
        return true;
    }();
    (void)started;
    const std::vector<MSG> posts = peer::decodeFrames(std::string(reinterpret_cast<const char*>(data), size));
    if (posts.empty() || posts.back().message != kelRemoteConnectionEnded)
        std::abort();
    for (std::size_t i = 0; i + 1 < posts.size(); ++i) {
        const unsigned int code = posts[i].message - kelRemoteMessageBase;
        if (posts[i].message < kelRemoteMessageBase || !kelFindClientCode(code))
            std::abort();
        kelFreePostedRecords(posts[i]);
    }
    return 0;
}
