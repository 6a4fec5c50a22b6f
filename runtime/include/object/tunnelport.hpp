// KelTunnelPort: a port whose bytes travel through two shared sections
// instead of a socket, for a relay process on the same machine (the tunnel
// peer) that carries them to a thin client. The incoming buffer is a view of
// the section "N RFILE", the outgoing storage a view of "N WFILE" (N the
// channel); each read and each write is one exchange of thread messages with
// the peer, which answers with the number of bytes it placed or took.
// Framing, buffering and the dispatch thread are those of KelPort.
#pragma once

#include <kelport.hpp>

#include <platform/kernel.hpp>
#include <platform/user.hpp>

// The size of each section as it is made; the outgoing one grows for a
// longer message.
inline constexpr unsigned long kelTunnelSectionSize = 65536;

class KelTunnelPort : public KelPort {
public:
    // The sections of the channel are made and mapped; a section that cannot
    // be had leaves its buffer missing, and the port closed. `peerProcess`
    // is the process whose answers are taken (0: this one).
    KelTunnelPort(KelRemoteClient* client, long channel, unsigned long peerProcess = 0);
    KelTunnelPort(const KelTunnelPort& other);
    KelTunnelPort& operator=(const KelTunnelPort& other);
    ~KelTunnelPort() override;

    // Answers what the peer took. The buffer's own bytes are already at the
    // start of the outgoing section; other bytes are copied there in pieces.
    // A closed tunnel throws -1.
    long writeToClient(char* data, long n) override;
    // Asks the peer for n bytes at the start of the incoming section and
    // answers how many it placed (fewer only when the client has gone). A
    // count beyond the section or the request throws kelProtocolError.
    long readFromClient(long n) override;
    // A larger outgoing section under the same name, announced to the peer
    // before the next write; null (buffer unchanged) when it cannot be made.
    char* allocBuffer(unsigned long size, char*& buffer, unsigned long used) override;
    // Open while both sections are mapped and the peer has not ended the
    // tunnel.
    bool isOpen() override;
    void stopDispatch() override;

    long fChannel { 0 };
    long fWriterThread { 0 };
    long fReaderThread { 0 };

private:
    // Posts a request to the peer's thread and waits for the peer's answer
    // (a message `answer` to this thread), leaving every other message
    // queued; -1 when the peer has gone.
    long exchange(unsigned int message, long thread, WPARAM wParam, LPARAM lParam, unsigned int answer);
    // One WRITE exchange for the first n bytes of the outgoing section.
    long writeOutgoing(long n);
    void closeTunnel();

    unsigned long fPeerProcess { 0 };
    HANDLE fInSection { nullptr };
    HANDLE fOutSection { nullptr };
    char* fInView { nullptr };
    char* fOutView { nullptr };
    // Set by the dispatch thread, or by the exit from another thread.
    std::atomic<bool> fClosed { false };
};
