// The server's shared pieces: the record of each application it launched
// or attached, the client connections it accepted, the server-wide state
// (settings, stopping flag, stop event) and the console log.
#pragma once

#include "config.hpp"

#include <platform/kernel.hpp>
#include <platform/winsock.hpp>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <sys/types.h>
#include <vector>

// --- Server-wide state

struct KelServer {
    KelServerSettings fSettings;
    std::atomic<bool> fStopping { false };
    HANDLE fStopEvent { nullptr };
    std::string fDisplayName { "Tarnwick Application Server" };
    std::string fServiceName { "TwAppServer" };
    // Set by the listener once it listens: the port it publishes.
    std::atomic<long> fPort { 0 };
};
KelServer& kelServer();

// --- Console log

// Writes the line and a line end to standard output in one write, under the
// console mutex (waited for at most one second, then written anyway), and
// passes it to the trace hook.
void consoleLine(const std::string& line);
// The trace hook: debugger output, which the platform discards unless
// TW_DEBUG_OUTPUT is "1".
void traceLog(const char* file, int line, const std::string& text);

template <typename... Parts>
void consoleLog(const Parts&... parts)
{
    std::ostringstream out;
    (out << ... << parts);
    std::string text = out.str();
    if (text.size() > 4096)
        text.resize(4096);
    consoleLine(text);
}

#define KEL_TRACE(...)                                                                                                 \
    do {                                                                                                               \
        std::ostringstream traceOut_;                                                                                  \
        traceOut_ << __VA_ARGS__;                                                                                      \
        traceLog(__FILE__, __LINE__, traceOut_.str());                                                                \
    } while (0)

// The system's text for an error code, into the caller's buffer.
char* formatError(DWORD code, char* buffer, DWORD size);
// The local time as asctime gives it, its line end included.
std::string kelAscTime();

// --- Client connections

// What a failed receive carries: -1 for a closed peer, else the error or the
// refused length.
struct KelReceiveFailure {
    int fCode;
};

class KelClientConnection {
public:
    KelClientConnection(SOCKET s, const sockaddr_in& peer);
    virtual ~KelClientConnection();
    KelClientConnection(const KelClientConnection&) = delete;
    KelClientConnection& operator=(const KelClientConnection&) = delete;

    virtual const char* launchOption() const { return "-skel"; }
    // One length-prefixed message into the buffer; its length, 0 for an
    // empty one (the connection is then closed); throws KelReceiveFailure.
    virtual int receive(char* buffer, int capacity);
    virtual int reportFailure(const char* text);
    virtual std::string peerAddress() const;
    // Reads what has come of one length-prefixed message, without waiting;
    // true once it is whole, and receive() then hands it out at once. Fails
    // as receive does; a zero length closes the connection and is whole.
    bool readAvailable(int capacity);

    SOCKET socket() const { return fSocket; }
    unsigned short peerPort() const { return ntohs(fPeer.sin_port); }
    // Closes with the console's closing line.
    void close();
    // Closes the server's copy once the application holds the socket.
    void closeHandedOver();

protected:
    KelClientConnection() = default;

    SOCKET fSocket { INVALID_SOCKET };
    sockaddr_in fPeer {};

private:
    // The message read so far: its length field, then its bytes.
    unsigned char fHead[4] {};
    std::string fBody;
    std::size_t fGot { 0 };
    bool fSized { false };
};

// A connection without socket: the attach and auto-start kinds.
class KelNativeConnection : public KelClientConnection {
public:
    explicit KelNativeConnection(const std::string& name);
    const char* launchOption() const override { return "-skelnative"; }
    int receive(char* buffer, int capacity) override;
    int reportFailure(const char* text) override;
    std::string peerAddress() const override { return {}; }

private:
    std::string fName;
};

// --- Records of applications

class KelServerConnection {
public:
    KelServerConnection(const std::string& path, DWORD creatorThread);
    ~KelServerConnection();
    KelServerConnection(const KelServerConnection&) = delete;
    KelServerConnection& operator=(const KelServerConnection&) = delete;

    // The newest record of the path (backslashes of the buffer turned into
    // slashes, in place), with a reference taken; null when none.
    static KelServerConnection* find(std::string& path);
    // Whether a record of the path exists; takes no reference.
    static bool exists(std::string& path);
    // The records of the path whose process runs.
    static long running(const std::string& path);
    // Whether a running application of the path would be offered a client.
    static bool takesClients(const std::string& path);
    // The records of the path whose process runs and quits.
    static long quitting(const std::string& path);
    // True when the last reference went: the caller destroys the record.
    bool release();
    void addClient(KelClientConnection* client);
    // Gives the client connection back to the caller, who owns it again.
    void takeBack(KelClientConnection* client);
    // Destroys a client connection whose socket the application took.
    void discard(KelClientConnection* client);

    // The application's answer to the hand-over of the server's handle
    // (1 taken, 0 refused: it is quitting; -1 not the socket named).
    void answered(SOCKET handle, int answer);
    // Takes the answer for the handle when it came.
    bool takeAnswer(SOCKET handle, int& answer);
    // Waits at most the time given for some answer to come, or for the
    // answers to settle.
    void awaitAnswers(int milliseconds);
    // The application answers the record's creator thread, which passes
    // the answers on. An application that has ended posted nothing more:
    // once its creator has seen the end and passed on what it held, or has
    // let the record go, an answer not come is an answer never given.
    void endRouted();
    void stopRouting();
    bool answersSettled() const { return fEndRouted || !fRouting; }

    // Whether the record's process has ended (children are not reaped here).
    bool processEnded() const;

    std::vector<std::unique_ptr<KelClientConnection>> fClients;
    HANDLE fReady { nullptr };
    std::atomic<DWORD> fApplicationThread { 0 };
    DWORD fCreatorThread { 0 };
    pid_t fProcessId { 0 };
    // Launched by this server: its end is reaped with the record.
    bool fChild { false };
    // The thread that was to learn the application's thread gave up: the
    // record is no longer found, and its waiters stop.
    std::atomic<bool> fAbandoned { false };
    // The application refused a client because it is quitting: it takes no
    // more, and the record is no longer found.
    std::atomic<bool> fQuitting { false };
    std::string fPath;

private:
    int fReferences { 1 };
    std::mutex fAnswersLock;
    std::condition_variable fAnswerCame;
    std::map<SOCKET, int> fAnswers;
    std::atomic<bool> fEndRouted { false };
    std::atomic<bool> fRouting { true };
};

// Children the server launched, kept until reaped.
void kelNoteLaunched(pid_t pid);
// Reaps the children that ended, also those whose record went first (one
// that quit as a client arrived): a record sees a child it can no longer
// wait for as ended.
void kelReapApplications();
// The processes this server launched that still run are ended (SIGTERM,
// then SIGKILL past the time given); applications it attached to stay, for
// the next server of the runtime directory. Answers how many it ended.
int kelEndLaunchedApplications(int milliseconds);

// The list mutex: a recursive lock over the records and every reference
// count, held by a connection thread across its find-or-launch.
// Made before the program's entry runs; also at first use, so that a
// static initialiser of another unit may take it.
bool initializeListMutex();
void kelLockList();
void kelUnlockList();
std::size_t kelRecordCount();

class AcceptCriticalSection {
public:
    AcceptCriticalSection() { KEL_TRACE("Creating AcceptCriticalSection"); }
    ~AcceptCriticalSection()
    {
        leave();
        KEL_TRACE("Deleting AcceptCriticalSection");
    }
    AcceptCriticalSection(const AcceptCriticalSection&) = delete;
    AcceptCriticalSection& operator=(const AcceptCriticalSection&) = delete;
    void enter()
    {
        if (!fHeld) {
            kelLockList();
            fHeld = true;
        }
    }
    void leave()
    {
        if (fHeld) {
            fHeld = false;
            kelUnlockList();
        }
    }

private:
    bool fHeld { false };
};

// Normalises the separators of a path: every backslash becomes a slash.
void kelSlashes(std::string& path);
// Whether the process is alive, not a zombie, and runs as this user.
bool kelProcessIsOurs(pid_t pid);
