// KelPort: one connection between the application and one thin client. It
// owns the socket, an incoming buffer that every read lands at the start of,
// and an outgoing buffer that collects whole messages under the RPC lock
// (startRPC, the value writers, endRPC). Its dispatch thread reads the
// client's frames, checks each length against what the frame has left, and
// posts every sub-message to the main thread. The port knows the framing and
// the value encoding, not what messages mean.
#pragma once

#include <atom.hpp>
#include <kelnum.hpp>
#include <object.hpp>
#include <objectglue.hpp>

#include <platform/winsock.hpp>

#include <atomic>
#include <cstdint>
#include <mutex>

class KelData;
class KelPort;
class KelRemoteClient;
class KelRemoteHandles;
class KelRemoteObjectInfo;
class KelString;

// The error a port throws (an int) when the client broke the framing: a
// length out of bounds, a read past the frame's end, a negative count.
inline constexpr int kelProtocolError = -2;
// The longest frame a client may send (the bytes after its length). A
// longer one closes the connection: nothing is read or allocated for it.
inline constexpr long kelMaxFrameLength = 1L << 20;
// The longest greeting a socket client may send.
inline constexpr long kelMaxGreetingLength = 1024;

// Made as the library loads: the port's global atom, and the registered
// messages through which a shared-memory tunnel's peer speaks to the
// application.
extern const KelAtom kelPortAtom;
extern const unsigned int KEL_TUNNEL_CLIENT_CONNECTED;
extern const unsigned int KEL_TUNNEL_CLIENT_READ;
extern const unsigned int KEL_TUNNEL_CLIENT_WRITE;
extern const unsigned int KEL_TUNNEL_CLIENT_ACK;

// The bytes KelPort::addDataToRPC writes for the value; object handles are
// taken from `handles` (given on first use), 0 without one.
long kelEncodedSize(const KelData& v, KelRemoteHandles* handles);

// The outgoing message buffer, a plain part of its port. Every append and
// every send runs under its own lock, since a send may start inside a message
// (the buffer is full) on the thread that holds the RPC lock while another
// writes directly.
class KelRpcBuffer {
public:
    explicit KelRpcBuffer(KelPort* port);
    ~KelRpcBuffer();
    KelRpcBuffer(const KelRpcBuffer&) = delete;
    KelRpcBuffer& operator=(const KelRpcBuffer&) = delete;

    // Room for `need` bytes: the capacity becomes the smallest power of two
    // above need when need is not below it. False (capacity 0) when the
    // storage cannot be had.
    bool grow(unsigned long need);
    // Writes what is buffered and empties the buffer; a failed write drops it.
    void send();
    void addInt32(long v);
    void addInt16(short v);
    void addByte(unsigned char v);
    void addBytes(const void* bytes, unsigned long n);

    KelPort* fPort;
    // Set when the storage is a mapped section: it is never freed here, and
    // a growth that fails keeps it.
    bool fMapped { false };
    unsigned long fUsed { 0 };
    unsigned long fSize { 0 };
    char* fData { nullptr };
    char* fNext { nullptr };
    std::recursive_mutex fMutex;
};

class KelPort : public KelObject {
public:
    enum ConnectionState { kelConnected = 0, kelDisconnected = 1 };

    // A listening port on the host's address (port number from the leading
    // digits of the host name, else a free one); closed when it cannot be
    // made. accept() then waits for one connection.
    KelPort();
    // A port over a connected socket; it does not close it (the dispatch
    // thread's end does).
    KelPort(KelRemoteClient* client, void* handle);
    // The object part only; a live port is never copied.
    KelPort(const KelPort& other);
    KelPort& operator=(const KelPort& other);
    ~KelPort() override;

    KEL_GET_SDO(KelPort)
    KEL_SET_EQUALTO(KelPort)

    // --- transport
    // Sends all bytes; answers length. A closed port answers length and
    // sends nothing. A socket error is thrown as its number (an int).
    virtual long writeToClient(char* data, long length);
    // Reads exactly n bytes into the start of the incoming buffer, waiting
    // for the rest of a short read; answers fewer only when the peer closed.
    // A closed port throws -1, a socket error its number.
    virtual long readFromClient(long n);
    virtual bool isOpen();
    virtual void flushPort();
    virtual int getUniqueID();
    virtual char* allocBuffer(unsigned long size, char*& buffer, unsigned long used);
    // Makes a dispatch thread that waits for the peer give up (another
    // thread may call it): the socket is shut down.
    virtual void stopDispatch();

    // --- writing messages: startRPC, writers, endRPC
    int startRPC(unsigned long payloadSize, unsigned short code, long id);
    void addInt32ToRPC(long v);
    void addInt16ToRPC(short v);
    void addStringToRPC(KelString s);
    void addDataToRPC(const KelData& v);
    void endRPC();
    void lockRPC();
    void unlockRPC();
    unsigned long rpcBufLen() const { return fRpcBuffer.fUsed; }
    unsigned long rpcBufSize() const { return fRpcBuffer.fSize; }
    int freeze();
    int thaw();
    int frozen() const { return static_cast<int>(fFreezeCount); }
    ConnectionState getConnectionState() const { return fConnectionState; }
    void setConnectionState(ConnectionState state) { fConnectionState = state; }
    KelRemoteClient* getClientPtr() const { return fClient; }
    long getChannelNumber() const { return fChannelNumber; }
    void setChannelNumber(long channel) { fChannelNumber = channel; }
    long messageCount() const { return fMessageCount; }
    // From the dispatch thread's start until its last touch of the port.
    std::atomic<bool> fDispatching { false };
    // Set by the dispatch thread when a message of its client found no
    // room on the main thread in time: the connection ends.
    bool fPostRefused { false };

    // --- reading a client's message (the dispatch thread alone)
    unsigned char parseUChar();
    short parseInt16();
    long parseInt32();
    // Reads a narrow string into the incoming buffer, 0-terminated; answers
    // its length. Take the text before the next read.
    int parseString();
    KelString parseDoubleByteString();
    // Reads a tagged value into v; answers the body bytes read outside
    // parseInt16 and parseInt32. An unknown tag reads nothing more and
    // leaves v alone. Primitive arrays are new, the receiver's to free.
    int parseKelData(KelData& v);
    // The incoming buffer, where the last read landed.
    const char* inBuffer() const { return fInBuffer; }
    long bytesLeft() const { return fBytesLeft; }
    // Starts a frame's accounting: every read after it must fit in `length`.
    void beginFrame(long length);

    // --- the dispatch thread
    static unsigned long dispatch(KelPort* port);
    static unsigned long accept(KelPort* port);
    static bool checksObjectVersion(unsigned long code) { return code >= 200 && code < 400; }
    static void parseObjectVersion(KelPort* port, unsigned long code, KelRemoteObjectInfo* info);
    static bool mainSwitch(KelPort* port, unsigned long code, long id, KelRemoteObjectInfo* info);
    static void terminatingCleanUp(KelPort* port);

    SOCKET socket() const { return fSocket; }

    KelNum<long> fHandle { 0 };

protected:
    void setClient(KelRemoteClient* client) { fClient = client; }
    // Reads n bytes of the current frame (or, outside a frame, n bytes);
    // throws kelProtocolError for a negative n or one past the frame's end.
    const char* readExactly(long n);
    // Reads what the frame has left in pieces and answers a printable copy
    // of its start, for the report.
    KelString drainFrame();

private:
    void construct();
    void closeSocket();

    char* fInBuffer { nullptr };
    std::recursive_mutex fRpcMutex;
    SOCKET fSocket { INVALID_SOCKET };
    KelRemoteClient* fClient { nullptr };
    // The client's table of the objects it is shown (set as the client
    // takes the port): objects go out as its numbers.
    KelRemoteHandles* fHandles { nullptr };
    KelRpcBuffer fRpcBuffer { this };
    long fMessageCount { 0 };
    long fBytesLeft { 0 };
    ConnectionState fConnectionState { kelConnected };
    long fFreezeCount { 0 };
    long fChannelNumber { 0 };
    short fUniqueID { 0 };
    unsigned long fInBufferSize { 0 };
    bool fInFrame { false };
    // Set when a sub-message cannot be read on (an unknown code or value):
    // the rest of the frame is drained, not read as messages.
    bool fFrameUnreadable { false };

    friend class KelRemoteClient;
    friend class KelTunnelPort;
    friend class KelDcomPort;
};
