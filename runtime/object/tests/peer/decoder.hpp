// A port's frame decoder run on the calling thread over bytes a client sent
// and closed behind: the dispatch thread's loop itself, fed through a socket
// pair, posting to this thread. The tests of hostile input and the fuzz
// target of the decoder share it.
#pragma once

#include "tests/peer/peer.hpp"

#include <kelport.hpp>
#include <rmtclnt.hpp>
#include <rpc.hpp>

#include <platform/user.hpp>
#include <platform/winsock.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace peer {

// The thread messages the decoder posted, in order, the end of the
// connection last. Their records are the caller's to free
// (kelFreePostedRecords).
inline std::vector<MSG> decodeFrames(const std::string& bytes)
{
    MSG msg {};
    PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
    KelRemoteClient::fMainThreadID = GetCurrentThreadId();
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0)
        return {};
    sendAll(ends[1], bytes);
    shutdown(ends[1], SHUT_WR);
    auto* client = new KelRemoteClient(nullptr, ends[0]);
    auto* port = new KelPort(client, reinterpret_cast<void*>(static_cast<std::intptr_t>(ends[0])));
    client->addPort(port);
    KelPort::dispatch(port);
    std::vector<MSG> posts;
    while (PeekMessage(&msg, nullptr, kelRemoteMessageBase, kelRemoteQuit, PM_REMOVE))
        posts.push_back(msg);
    KelClient::removeClient(client);
    ::close(ends[1]);
    return posts;
}

} // namespace peer
