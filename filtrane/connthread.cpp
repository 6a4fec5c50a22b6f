// The connection threads' steps, one operation each, in the order the
// thread body runs them.
#include "connthread.hpp"

#include <platform/user.hpp>
#include <platform/window.hpp>

#include <cerrno>
#include <climits>
#include <cstring>
#include <strings.h>
#include <set>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// One value with the framework, whose applications make their IPC window
// of this class.
constexpr const char* kIPCWindowClass = "TARNWICK IPC WINDOW {6E2A9F41-3B7C-4D5E-9A18-C0F2B4D87E35}";
// How long a found application has to answer the server's question.
constexpr DWORD kAttachAnswerMs = 5000;
// How long an application has to answer a hand-over; past it the server's
// copy goes, and a late taker finds the socket no longer the one named.
constexpr int kTakeOverMs = 10000;
// How many applications a client is offered to when each in turn answers
// that it is quitting or ends.
constexpr int kServeAttempts = 4;
// How long a client waits for instances that quit to end, when only their
// end makes room for the instance the client needs.
constexpr int kQuittingEndMs = 5000;
// Outcomes of the wait for an answer that are no answer.
constexpr int kNoAnswer = -2;
constexpr int kApplicationGone = -3;
constexpr int kServerStopping = -4;
constexpr std::size_t kMaxCommandLine = 1041;
constexpr DWORD kThreadStack = 256 * 1024;

UINT postRemoteThreadMessage()
{
    static const UINT message = RegisterWindowMessage("KEL_POST_REMOTE_THREAD");
    return message;
}

// The processes that did not answer an attach: not asked again. Guarded by
// the list mutex.
std::set<pid_t>& unanswered()
{
    static auto* pids = new std::set<pid_t>;
    return *pids;
}

bool stopSignalled(DWORD milliseconds)
{
    return WaitForSingleObject(kelServer().fStopEvent, milliseconds) == WAIT_OBJECT_0;
}

std::string lastErrorText(DWORD error)
{
    char text[1024];
    return formatError(error, text, sizeof text);
}

DWORD CALLBACK AcceptNewConnection(LPVOID parameter)
{
    auto* connection = static_cast<KelConnectionThread*>(parameter);
    connection->run();
    delete connection;
    return 0;
}

std::string exeOf(pid_t pid)
{
    char target[PATH_MAX] = {};
    const std::string link = "/proc/" + std::to_string(pid) + "/exe";
    const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
    return n > 0 ? std::string(target, static_cast<std::size_t>(n)) : std::string();
}

} // namespace

UINT kelHandOverAnswer()
{
    static const UINT message = RegisterWindowMessage("KEL_SOCKET_HANDED_OVER");
    return message;
}

KelCommandLine kelParseCommandLine(const char* text)
{
    KelCommandLine line;
    std::string program(text, strnlen(text, kMaxCommandLine));
    if (!program.empty() && program[0] == '!') {
        line.fForceNew = true;
        program.erase(0, 1);
    }
    std::string arguments = program;
    std::size_t taken = 0;
    if (!program.empty() && program[0] == '"') {
        const auto close = program.find('"', 1);
        taken = close == std::string::npos ? program.size() : close + 1;
        program = program.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    } else {
        const auto blank = program.find(' ');
        taken = blank == std::string::npos ? program.size() : blank;
        program = program.substr(0, taken);
    }
    arguments.erase(0, std::min(taken, arguments.size()));
    const auto first = arguments.find_first_not_of(" \t\r\n");
    line.fArguments = first == std::string::npos ? std::string() : arguments.substr(first);
    line.fProgram = program;
    return line;
}

KelConnectionThread::KelConnectionThread(KelClientConnection* client) : fClient(client) { }

KelConnectionThread::~KelConnectionThread()
{
    if (fOwnsClient)
        delete fClient;
    letGoOfRecord();
    if (fThread)
        CloseHandle(fThread);
}

void KelConnectionThread::letGoOfRecord()
{
    if (!fRecord)
        return;
    if (fRecord->fCreatorThread == GetCurrentThreadId())
        fRecord->stopRouting();
    if (fRecord->release())
        delete fRecord;
    fRecord = nullptr;
}

bool KelConnectionThread::start()
{
    // Made suspended: the thread owns the object once it runs, and may
    // destroy it before CreateThread would have stored its handle.
    const HANDLE thread = CreateThread(nullptr, kThreadStack, AcceptNewConnection, this, CREATE_SUSPENDED, &fThreadId);
    if (!thread)
        return false;
    fThread = thread;
    return ResumeThread(thread) != 0xFFFFFFFF;
}

void KelConnectionThread::run()
{
    AcceptCriticalSection guard;
    // The queue must exist before an application can post its announcement.
    MSG msg {};
    PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
    if (receiveRequest() || checkRequestCode() || parseCommandLine() || locateProgram())
        return;
    // An application that answers that it is quitting, or ends before it
    // took the client, is not asked again: another serves the client.
    for (int attempt = 0; attempt < kServeAttempts; ++attempt) {
        awaitRoomForLaunch();
        if (attempt > 0) {
            fRecord->takeBack(fClient);
            fOwnsClient = true;
            letGoOfRecord();
            fForceNew = false;
        }
        fServeElsewhere = false;
        KEL_TRACE("Entering AcceptCriticalSection");
        guard.enter();
        fLaunched = false;
        if (fForceNew) {
            discoverApplications();
            if (launchApplication())
                return;
        } else if (!findApplication() || applicationEnded()) {
            if (launchApplication())
                return;
        } else {
            reportExisting();
        }
        fRecord->addClient(fClient);
        fOwnsClient = false;
        KEL_TRACE("Leaving AcceptCriticalSection");
        guard.leave();
        if (fLaunched && awaitApplication())
            return;
        if (awaitReadiness()) {
            if (kelServer().fStopping || fRecord->fAbandoned || !fRecord->processEnded())
                return;
            fServeElsewhere = true;
        } else if (handOver()) {
            return;
        }
        if (!fServeElsewhere)
            break;
        KEL_TRACE("Serving the client of " << fRecord->fPath << " elsewhere");
        // An application that would not take the client takes no other,
        // nor is one that ended found again: it is no longer found.
        fRecord->fQuitting = true;
    }
    if (fLaunched && !fServeElsewhere)
        awaitEnd();
    KEL_TRACE("Connection thread completed");
}

bool KelConnectionThread::receiveRequest()
{
    try {
        fMessageLength = fClient->receive(fMessage, sizeof fMessage);
        return fMessageLength == 0;
    } catch (const KelReceiveFailure& failure) {
        KEL_TRACE("Error receiving first RPC: " << failure.fCode);
        return true;
    }
}

bool KelConnectionThread::checkRequestCode()
{
    // Four bytes at least: the count and the code.
    const int code = fMessageLength >= 4 ? (static_cast<unsigned char>(fMessage[2]) << 8) | static_cast<unsigned char>(fMessage[3]) : -1;
    if (code == 0)
        return false;
    consoleLog("Unrecognized RPC code (", code, ") received, terminating socket");
    fClient->close();
    return true;
}

bool KelConnectionThread::parseCommandLine()
{
    // The line ends at its zero byte or at the end of the message.
    const std::string line(fMessage + 4, strnlen(fMessage + 4, static_cast<std::size_t>(fMessageLength - 4)));
    const KelCommandLine parsed = kelParseCommandLine(line.c_str());
    fForceNew = parsed.fForceNew;
    fProgram = parsed.fProgram;
    fArguments = parsed.fArguments;
    return false;
}

// Every argument word the client gives must be one the configuration lists
// for the program.
bool KelConnectionThread::checkArguments()
{
    const KelAllowedProgram* allowed = kelServer().fSettings.program(fProgram);
    if (!allowed) {
        fClient->reportFailure(("Program not allowed: " + fProgram).c_str());
        fClient->close();
        return true;
    }
    for (const std::string& word : kelSplitWords(fArguments)) {
        if (std::find(allowed->fArguments.begin(), allowed->fArguments.end(), word) == allowed->fArguments.end()) {
            fClient->reportFailure(("Argument not allowed for " + fProgram + ": " + word).c_str());
            fClient->close();
            return true;
        }
    }
    return false;
}

bool KelConnectionThread::locateProgram()
{
    kelSlashes(fProgram);
    // A client names only a program of the configuration, by its absolute
    // path; a program started with the server is the configuration's own.
    if (fClient->socket() != INVALID_SOCKET && checkArguments())
        return true;
    const auto slash = fProgram.rfind('/');
    fDirectory = slash == std::string::npos ? std::string() : fProgram.substr(0, slash == 0 ? 1 : slash);
    return false;
}

bool KelConnectionThread::findApplication()
{
    discoverApplications();
    fRecord = KelServerConnection::find(fProgram);
    return fRecord != nullptr;
}

bool KelConnectionThread::applicationEnded()
{
    if (!fRecord->processEnded())
        return false;
    // The quit names the process: the creator may since wait for another
    // instance, for a client that one would not take.
    if (fRecord->fCreatorThread && fRecord->fCreatorThread != GetCurrentThreadId())
        PostThreadMessage(fRecord->fCreatorThread, WM_QUIT, static_cast<WPARAM>(fRecord->fProcessId), 0);
    // The ended application's record is let go before a new one is made.
    if (fRecord->release())
        delete fRecord;
    fRecord = nullptr;
    return true;
}

bool KelConnectionThread::launchApplication()
{
    // Each instance is a process of its own: a client asking again and
    // again must not fill the machine with them.
    const long most = kelServer().fSettings.fInstancesPerProgram;
    if (KelServerConnection::running(fProgram) >= most) {
        const std::string text = "Too many instances of " + fProgram + ": " + std::to_string(most) + " run already";
        consoleLine(text);
        fClient->reportFailure(text.c_str());
        fClient->close();
        return true;
    }
    fRecord = new KelServerConnection(fProgram, GetCurrentThreadId());
    consoleLog("Launching: ", fProgram, " ", fArguments);

    // An argument vector, never a shell: the words the client gave, then
    // the launch option with this thread's identifier.
    std::vector<std::string> words { fProgram };
    for (const std::string& word : kelSplitWords(fArguments))
        words.push_back(word);
    words.push_back(fClient->launchOption() + std::to_string(GetCurrentThreadId()));
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd = 0; fd < 3; ++fd)
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    // The server's sockets and files stay the server's.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    if (!fDirectory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, fDirectory.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal : { SIGTERM, SIGINT, SIGHUP, SIGPIPE })
        sigaddset(&defaults, signal);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t child = 0;
    const int error = posix_spawn(&child, fProgram.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        const DWORD code = twErrorFromErrno(error);
        const std::string text = "Create Process Failed: [" + fProgram + "]: \n Error " + std::to_string(code) + ": " + lastErrorText(code);
        consoleLine(text);
        fClient->reportFailure(text.c_str());
        fClient->close();
        return true;
    }
    fRecord->fProcessId = child;
    fRecord->fChild = true;
    kelNoteLaunched(child);
    consoleLog("New process ID is ", child);

    // Bounded, and in slices: the list lock is held here, and a program
    // that never reaches its loop must not hold every other client.
    const long limit = kelServer().fSettings.fLaunchTimeout;
    DWORD waited = WAIT_TIMEOUT;
    for (long spent = 0; spent < limit && waited == WAIT_TIMEOUT && !kelServer().fStopping; spent += 100)
        waited = twWaitForInputIdle(static_cast<DWORD>(child), 100);
    if (waited == 0) {
        KEL_TRACE("The application has initialized");
        fLaunched = true;
        return false;
    }
    const std::string text = fProgram + " failed to initialize: " + (waited == WAIT_TIMEOUT ? std::string("no message loop in time") : std::string("the process ended"));
    consoleLine(text);
    fClient->reportFailure(text.c_str());
    fClient->close();
    ::kill(child, SIGKILL);
    return true;
}

bool KelConnectionThread::reportExisting()
{
    consoleLog("Using existing connection for ", fRecord->fPath);
    return false;
}

void KelConnectionThread::endLine()
{
    if (kelServer().fStopping)
        consoleLog(kelServer().fDisplayName, " stopping, terminating ", fRecord->fPath, " server connections");
    else
        consoleLog(fRecord->fPath, " terminating");
}

bool KelConnectionThread::awaitApplication()
{
    for (;;) {
        MSG msg {};
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (quitFor(msg)) {
                SetEvent(fRecord->fReady);
                return true;
            }
            if (routeAnswer(msg))
                continue;
            if (msg.message != kelRemoteThreadMessage) {
                DispatchMessage(&msg);
                continue;
            }
            // Only the application's own process announces its thread.
            if (twMessageSenderProcess() != static_cast<DWORD>(fRecord->fProcessId)) {
                KEL_TRACE("announcement from process " << twMessageSenderProcess() << " ignored");
                continue;
            }
            KEL_TRACE("got connectionThreadID = " << msg.lParam);
            fRecord->fApplicationThread = static_cast<DWORD>(msg.lParam);
            SetEvent(fRecord->fReady);
            return false;
        }
        if (fRecord->processEnded() || stopSignalled(10)) {
            endLine();
            return false;
        }
    }
}

bool KelConnectionThread::awaitReadiness()
{
    for (;;) {
        if (WaitForSingleObject(fRecord->fReady, 10) == WAIT_OBJECT_0)
            return false;
        if (fRecord->fAbandoned || fRecord->processEnded() || stopSignalled(0))
            return true;
    }
}

bool KelConnectionThread::quitFor(const MSG& msg) const
{
    return msg.message == WM_QUIT && static_cast<pid_t>(msg.wParam) == fRecord->fProcessId;
}

bool KelConnectionThread::routeAnswer(const MSG& msg)
{
    if (msg.message != kelHandOverAnswer())
        return false;
    if (fRecord && twMessageSenderProcess() == static_cast<DWORD>(fRecord->fProcessId))
        fRecord->answered(static_cast<SOCKET>(msg.wParam), static_cast<int>(msg.lParam));
    return true;
}

bool KelConnectionThread::lookForEnd()
{
    // Looked at first: what an application posted before it ended is in the
    // creator's queue by then.
    const bool ended = fRecord->processEnded();
    if (fRecord->fCreatorThread == GetCurrentThreadId()) {
        MSG msg {};
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            routeAnswer(msg);
        if (ended)
            fRecord->endRouted();
    }
    return ended;
}

int KelConnectionThread::awaitAnswer(SOCKET s)
{
    const bool creator = fRecord->fCreatorThread == GetCurrentThreadId();
    for (int waited = 0; waited < kTakeOverMs; waited += 10) {
        // An application answers before it serves a client, so one that
        // ended with its answers settled and none for this socket never
        // took it; one that ended after taking it served the client, who
        // is not handed to another.
        const bool settled = lookForEnd() && fRecord->answersSettled();
        int answer = 0;
        if (fRecord->takeAnswer(s, answer))
            return answer;
        if (settled)
            return kApplicationGone;
        if (stopSignalled(0))
            return kServerStopping;
        if (creator)
            Sleep(10);
        else
            fRecord->awaitAnswers(10);
    }
    return kNoAnswer;
}

bool KelConnectionThread::handOver()
{
    if (fClient->socket() == INVALID_SOCKET)
        return false;
    const SOCKET s = fClient->socket();
    const DWORD thread = fRecord->fApplicationThread;
    if (!thread)
        return false;
    if (!fReplied) {
        unsigned char reply[8] = { 0, 0, 0, 4 };
        const auto handle = static_cast<std::uint32_t>(s);
        for (int i = 0; i < 4; ++i)
            reply[4 + i] = static_cast<unsigned char>(handle >> (8 * i));
        std::size_t sent = 0;
        while (sent < sizeof reply) {
            const ssize_t n = ::send(s, reply + sent, sizeof reply - sent, MSG_NOSIGNAL);
            if (n > 0) {
                sent += static_cast<std::size_t>(n);
            } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
                Sleep(10);
            } else {
                KEL_TRACE("Unable to return socket handle: " << WSAGetLastError());
                return false;
            }
        }
        fReplied = true;
        // The application reads its sockets blocking, and the mode belongs
        // to the socket, not to one process's descriptor of it.
        unsigned long blocking = 0;
        ioctlsocket(s, TW_FIONBIO, &blocking);
    }
    // The post names the socket, not only its number: an application that
    // takes the number after the server let it go finds another socket
    // there, or none, and takes nothing.
    const DWORD name = twSocketName(s);
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (!PostThreadMessage(thread, kelRemoteThreadMessage, static_cast<WPARAM>(name), static_cast<LPARAM>(s))) {
            KEL_TRACE("Unable to post initialization message to server application : " << fRecord->fPath << " "
                                                                                        << lastErrorText(GetLastError()));
            if (stopSignalled(10))
                return true;
            if (fRecord->processEnded())
                break;
            continue;
        }
        switch (const int answer = awaitAnswer(s)) {
        case 1:
            // Taken: the server's copy goes at once, so that the connection
            // ends when the application closes it.
            fClient->closeHandedOver();
            fRecord->discard(fClient);
            return false;
        case 0:
        case kApplicationGone:
            fServeElsewhere = true;
            return false;
        case kServerStopping:
            return true;
        default:
            KEL_TRACE("The application did not take the socket: " << answer);
            fClient->close();
            return false;
        }
    }
    // The application's thread takes no post: it has ended or is ending.
    fServeElsewhere = true;
    return false;
}

void KelConnectionThread::awaitRoomForLaunch()
{
    const long most = kelServer().fSettings.fInstancesPerProgram;
    for (int waited = 0; waited < kQuittingEndMs; waited += 10) {
        if (!fForceNew && KelServerConnection::takesClients(fProgram))
            return;
        if (KelServerConnection::running(fProgram) < most || KelServerConnection::quitting(fProgram) == 0)
            return;
        // The instance that refused this client may be one this thread
        // started: its answers to others still pass through here.
        if (fRecord)
            lookForEnd();
        if (stopSignalled(10))
            return;
    }
}

bool KelConnectionThread::awaitEnd()
{
    while (!lookForEnd() && !stopSignalled(20)) {
    }
    if (kelServer().fStopping)
        consoleLog(kelServer().fDisplayName, " stopping.\n  Terminating ", fRecord->fPath, " server connections");
    else
        consoleLog(fRecord->fPath, " terminating");
    return false;
}

// --- Attach

KelAttachThread::KelAttachThread(const std::string& path, pid_t process, DWORD windowThread)
    : KelConnectionThread(new KelNativeConnection(path)), fProcess(process), fWindowThread(windowThread)
{
}

bool KelAttachThread::locateProgram()
{
    kelSlashes(fProgram);
    const auto slash = fProgram.rfind('/');
    fDirectory = slash == std::string::npos ? std::string() : fProgram.substr(0, slash + 1);
    return false;
}

bool KelAttachThread::findApplication()
{
    fRecord = new KelServerConnection(fProgram, GetCurrentThreadId());
    fRecord->fProcessId = fProcess;
    fLaunched = true;
    return true;
}

bool KelAttachThread::reportExisting()
{
    consoleLog("Connecting to already running application \"", fProgram, "\"");
    return false;
}

bool KelAttachThread::awaitApplication()
{
    // A post the application's process does not take in time (a stopped
    // or hung process) already is its answer: it is not waited for again.
    const bool reached =
        PostThreadMessage(fWindowThread, postRemoteThreadMessage(), 0, static_cast<LPARAM>(GetCurrentThreadId())) != FALSE;
    const DWORD started = GetTickCount();
    for (;;) {
        MSG msg {};
        bool quit = false;
        while (!quit && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            quit = quitFor(msg);
            if (msg.message == kelRemoteThreadMessage && twMessageSenderProcess() == static_cast<DWORD>(fProcess)) {
                fRecord->fApplicationThread = static_cast<DWORD>(msg.lParam);
                SetEvent(fRecord->fReady);
                return false;
            }
        }
        if (quit || fRecord->processEnded() || stopSignalled(10))
            break;
        // An application that does not answer is no application to attach
        // to: clients of its program get one of their own.
        if (!reached || twTicksSince(started, GetTickCount()) > kAttachAnswerMs) {
            consoleLog("No answer from running application \"", fProgram, "\"");
            AcceptCriticalSection guard;
            guard.enter();
            unanswered().insert(fProcess);
            break;
        }
    }
    fRecord->fAbandoned = true;
    SetEvent(fRecord->fReady);
    return true;
}

KelAutoStartThread::KelAutoStartThread(const std::string& entry) : KelConnectionThread(new KelNativeConnection(entry)) { }

namespace {

BOOL CALLBACK visitWindow(HWND window, LPARAM)
{
    char className[1127] = {};
    GetClassName(window, className, sizeof className);
    if (std::strcmp(className, kIPCWindowClass) != 0)
        return TRUE;
    char title[1127] = {};
    GetWindowText(window, title, sizeof title);
    DWORD process = 0;
    const DWORD thread = GetWindowThreadProcessId(window, &process);
    const auto pid = static_cast<pid_t>(process);
    KEL_TRACE(title << " pid " << process << ", hwnd = " << window);
    // The window must be what it says: a live process of this user whose
    // program is the title (which the framework writes in capitals), and a
    // program the configuration lists. The record takes the program's own
    // path, in its own case.
    std::string path = exeOf(pid);
    if (!kelProcessIsOurs(pid) || strcasecmp(path.c_str(), title) != 0 || !kelServer().fSettings.program(path))
        return TRUE;
    if (unanswered().count(pid) || KelServerConnection::exists(path))
        return TRUE;
    auto* attach = new KelAttachThread(path, pid, thread);
    if (!attach->start())
        delete attach;
    return TRUE;
}

} // namespace

void discoverApplications()
{
    AcceptCriticalSection guard;
    guard.enter();
    EnumWindows(visitWindow, 0);
}
