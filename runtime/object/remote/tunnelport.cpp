// The shared-memory tunnel: the port's buffers are views of two sections the
// application makes for the channel, and every read and write hands the turn
// to the peer with a thread message and waits for its answer. Only answers
// from the peer's process count, and the bytes it claims are checked against
// the request and the section; other messages of the waiting thread stay
// queued for its own loop.
#include <tunnelport.hpp>

#include "remote/remotedebug.hpp"


#include <platform/user.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// How often a wait for the peer looks whether its process still runs.
constexpr DWORD kPeerCheckMs = 250;

void sectionName(char (&name)[32], long channel, const char* kind)
{
    std::snprintf(name, sizeof name, "%ld %s", channel, kind);
}

// A new section of the channel, mapped and zero-filled; null (nothing kept)
// when it cannot be had.
char* makeSection(long channel, const char* kind, unsigned long size, HANDLE& section)
{
    char name[32];
    sectionName(name, channel, kind);
    section = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, static_cast<DWORD>(size), name);
    if (!section)
        return nullptr;
    // One left by a process that ended may be smaller than this one needs.
    void* view = MapViewOfFile(section, FILE_MAP_ALL_ACCESS, 0, 0, size);
    if (!view) {
        CloseHandle(section);
        section = nullptr;
        return nullptr;
    }
    std::memset(view, 0, size);
    return static_cast<char*>(view);
}

void dropSection(HANDLE& section, char*& view)
{
    if (view)
        UnmapViewOfFile(view);
    if (section)
        CloseHandle(section);
    view = nullptr;
    section = nullptr;
}

} // namespace

KelTunnelPort::KelTunnelPort(KelRemoteClient* client, long channel, unsigned long peerProcess)
    : KelPort(client, reinterpret_cast<void*>(static_cast<std::intptr_t>(INVALID_SOCKET))),
      fChannel(channel), fReaderThread(channel),
      fPeerProcess(peerProcess ? peerProcess : GetCurrentProcessId())
{
    // The outgoing storage becomes the view of "N WFILE", empty.
    fOutView = makeSection(channel, "WFILE", kelTunnelSectionSize, fOutSection);
    std::free(fRpcBuffer.fData);
    fRpcBuffer.fMapped = true;
    fRpcBuffer.fData = fRpcBuffer.fNext = fOutView;
    fRpcBuffer.fSize = fOutView ? kelTunnelSectionSize : 0;
    fRpcBuffer.fUsed = 0;
    // The incoming buffer becomes the view of "N RFILE".
    fInView = makeSection(channel, "RFILE", kelTunnelSectionSize, fInSection);
    std::free(fInBuffer);
    fInBuffer = fInView;
    fInBufferSize = fInView ? kelTunnelSectionSize : 0;
}

KelTunnelPort::KelTunnelPort(const KelTunnelPort& other)
    : KelPort(other), fChannel(other.fChannel), fWriterThread(other.fWriterThread),
      fReaderThread(other.fReaderThread), fPeerProcess(other.fPeerProcess)
{
}

KelTunnelPort& KelTunnelPort::operator=(const KelTunnelPort& other)
{
    if (this != &other) {
        KelPort::operator=(other);
        fChannel = other.fChannel;
        fWriterThread = other.fWriterThread;
        fReaderThread = other.fReaderThread;
        fPeerProcess = other.fPeerProcess;
    }
    return *this;
}

KelTunnelPort::~KelTunnelPort()
{
    // The views are the port's buffers: the port's own end must not free
    // them.
    dropSection(fInSection, fInView);
    dropSection(fOutSection, fOutView);
    fInBuffer = nullptr;
    fInBufferSize = 0;
    fRpcBuffer.fData = fRpcBuffer.fNext = nullptr;
    fRpcBuffer.fSize = fRpcBuffer.fUsed = 0;
    if (fWriterThread)
        PostThreadMessage(static_cast<DWORD>(fWriterThread), KEL_TUNNEL_CLIENT_ACK, 2, 0);
}

bool KelTunnelPort::isOpen()
{
    return !fClosed && fInView && fOutView;
}

void KelTunnelPort::closeTunnel()
{
    fClosed = true;
}

void KelTunnelPort::stopDispatch()
{
    // A wait for the relay sees it within one look at the peer.
    closeTunnel();
}

long KelTunnelPort::exchange(unsigned int message, long thread, WPARAM wParam, LPARAM lParam, unsigned int answer)
{
    MSG msg {};
    // The answer comes to this thread's queue, which must exist first.
    PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
    if (!PostThreadMessage(static_cast<DWORD>(thread), message, wParam, lParam))
        return -1;
    for (;;) {
        while (PeekMessage(&msg, nullptr, answer, answer, PM_REMOVE)) {
            // Another process cannot answer for the peer.
            if (twMessageSenderProcess() == fPeerProcess)
                return static_cast<long>(msg.wParam);
        }
        if (!twWaitMessageFor(kPeerCheckMs) && (fClosed || !twProcessIsLive(static_cast<DWORD>(fPeerProcess))))
            return -1;
    }
}

long KelTunnelPort::readFromClient(long n)
{
    if (!isOpen())
        throw -1;
    if (n < 0 || static_cast<unsigned long>(n) > fInBufferSize)
        throw kelProtocolError;
    if (n == 0)
        return 0;
    const long placed = exchange(KEL_TUNNEL_CLIENT_READ, fReaderThread, static_cast<WPARAM>(n),
                                 static_cast<LPARAM>(GetCurrentThreadId()), KEL_TUNNEL_CLIENT_READ);
    if (placed < 0) {
        closeTunnel();
        throw -1;
    }
    if (placed > n)
        throw kelProtocolError;
    // The client has gone: nothing comes after a short answer.
    if (placed < n)
        closeTunnel();
    return placed;
}

long KelTunnelPort::writeToClient(char* data, long n)
{
    if (!isOpen())
        throw -1;
    if (n < 0 || !data)
        throw kelProtocolError;
    if (data == fOutView) {
        if (static_cast<unsigned long>(n) > fRpcBuffer.fSize)
            throw kelProtocolError;
        return n ? writeOutgoing(n) : 0;
    }
    // Bytes from elsewhere (a ping's echo) pass through the outgoing section
    // in pieces; what the buffer holds meanwhile is set aside and put back,
    // to go out after them as it would after a socket's direct write.
    std::lock_guard lock(fRpcBuffer.fMutex);
    const std::string held(fOutView, fRpcBuffer.fUsed);
    long sent = 0;
    while (sent < n) {
        const long piece = std::min<long>(n - sent, static_cast<long>(fRpcBuffer.fSize));
        std::memcpy(fOutView, data + sent, static_cast<std::size_t>(piece));
        if (writeOutgoing(piece) != piece)
            break;
        sent += piece;
    }
    std::memcpy(fOutView, held.data(), held.size());
    return sent;
}

long KelTunnelPort::writeOutgoing(long n)
{
    const long taken = exchange(KEL_TUNNEL_CLIENT_WRITE, fWriterThread, static_cast<WPARAM>(n),
                                static_cast<LPARAM>(GetCurrentThreadId()), KEL_TUNNEL_CLIENT_WRITE);
    if (taken < 0 || taken > n) {
        closeTunnel();
        throw -1;
    }
    return taken;
}

char* KelTunnelPort::allocBuffer(unsigned long size, char*& buffer, unsigned long used)
{
    if (!isOpen() || size > 0x7FFFFFFFUL)
        return nullptr;
    // The old section's name goes with its handle; its view stays mapped
    // until the bytes are copied over.
    HANDLE oldSection = fOutSection;
    CloseHandle(oldSection);
    fOutSection = nullptr;
    HANDLE section = nullptr;
    char* view = makeSection(fReaderThread, "WFILE", size, section);
    if (!view) {
        closeTunnel();
        return nullptr;
    }
    // The peer answers a growth notice as it answers a write, once it has
    // the new section open.
    if (exchange(KEL_TUNNEL_CLIENT_ACK, fWriterThread, static_cast<WPARAM>(size),
                 static_cast<LPARAM>(GetCurrentThreadId()), KEL_TUNNEL_CLIENT_WRITE) < 0) {
        dropSection(section, view);
        closeTunnel();
        return nullptr;
    }
    if (used && buffer)
        std::memcpy(view, buffer, used);
    if (fOutView)
        UnmapViewOfFile(fOutView);
    fOutSection = section;
    fOutView = view;
    buffer = view;
    return view;
}
