// The connection threads: one per thin client, one per application found
// running, one per program started with the server. Each reads a first
// message naming a program, finds or launches the application, waits for
// its announcement and, for a client, answers and hands the socket over.
#pragma once

#include "servconn.hpp"

#include <platform/user.hpp>

#include <string>

// The announcement and the hand-over: thread message 3024 both ways.
inline constexpr UINT kelRemoteThreadMessage = 3024;
// The application's answer to a hand-over: wParam the server's handle,
// lParam 1 taken, 0 refused (it is quitting), -1 not the socket named.
UINT kelHandOverAnswer();
// The longest first message, after its length field.
inline constexpr int kelFirstMessageCapacity = 2048;

struct KelCommandLine {
    bool fForceNew { false };
    std::string fProgram;
    std::string fArguments;
};
// Splits a first message's command line: an optional "!", the program
// (quoted, or up to the first blank), then the arguments.
KelCommandLine kelParseCommandLine(const char* text);

class KelConnectionThread {
public:
    explicit KelConnectionThread(KelClientConnection* client);
    virtual ~KelConnectionThread();
    KelConnectionThread(const KelConnectionThread&) = delete;
    KelConnectionThread& operator=(const KelConnectionThread&) = delete;

    // Starts the thread once the object is complete; false when it could
    // not be made (the creator then destroys the object).
    bool start();

    void run();
    virtual bool receiveRequest();
    virtual bool checkRequestCode();
    virtual bool parseCommandLine();
    virtual bool locateProgram();
    virtual bool findApplication();
    virtual bool applicationEnded();
    virtual bool launchApplication();
    virtual bool reportExisting();
    virtual bool awaitApplication();
    virtual bool awaitReadiness();
    virtual bool handOver();
    virtual bool awaitEnd();

protected:
    bool checkArguments();
    void endLine();
    // Takes the application's answer to a hand-over when it is one (the
    // application answers the thread that started or attached it, the
    // record's creator, which passes it to the record).
    bool routeAnswer(const MSG& msg);
    // Whether the message is the quit another connection thread posts
    // when it finds that this record's process has ended.
    bool quitFor(const MSG& msg) const;
    // The answer to the hand-over of the socket, or one of the outcomes
    // below when none came.
    int awaitAnswer(SOCKET s);
    // Whether the record's application has ended. Its creator passes on
    // the answers it holds each time it looks, and says when it did so
    // after the end, when no other can come.
    bool lookForEnd();
    // An instance that quits (it refused a client) may run a while as it
    // ends: when no instance would take the client and the bound of the
    // program leaves no room for another but such an end would, the client
    // waits for the end rather than being refused.
    void awaitRoomForLaunch();
    // Lets go of the record, and of passing on its answers.
    void letGoOfRecord();

    KelClientConnection* fClient;
    KelServerConnection* fRecord { nullptr };
    bool fForceNew { false };
    bool fLaunched { false };
    bool fOwnsClient { true };
    // The eight bytes went to the client: they are sent once, whichever
    // application serves it.
    bool fReplied { false };
    // The application would not take the client (it is quitting, or it
    // ended): another serves it.
    bool fServeElsewhere { false };
    char fMessage[kelFirstMessageCapacity] {};
    int fMessageLength { 0 };
    std::string fProgram;
    std::string fArguments;
    std::string fDirectory;
    HANDLE fThread { nullptr };
    DWORD fThreadId { 0 };
};

class KelAttachThread : public KelConnectionThread {
public:
    KelAttachThread(const std::string& path, pid_t process, DWORD windowThread);
    bool locateProgram() override;
    bool findApplication() override;
    bool reportExisting() override;
    bool awaitApplication() override;

private:
    pid_t fProcess;
    DWORD fWindowThread;
};

class KelAutoStartThread : public KelConnectionThread {
public:
    explicit KelAutoStartThread(const std::string& entry);
};

// Finds the applications that run already (their IPC windows) and attaches
// to each one no record knows yet.
void discoverApplications();
