// The application object's start-up, message loop, deferred deletions and
// shut-down.
//
// Messages that carry a pointer in lParam (KEL_DELETE_THIS,
// KEL_DELETE_THIS_POBJ, KEL_SYNC_PROBE_DATA) are taken only when this
// process posted them, and only for a pointer that it queued through
// kelPostDeleteThis and its kin (or KelProbeObject::syncData): a number from
// another process never becomes an address. The server's messages (the
// connection thread's announcement, the protocol's thread messages and its
// quit) are taken from this process or from the process that launched the
// application as a server, or, once it has announced itself, from the
// application server of the runtime directory (the holder of its lock);
// never from another local process.
#include <kelappbase.hpp>

#include "appserverpeer.hpp"

#include <btab.hpp>
#include <client.hpp>
#include <filepath.hpp>
#include <framewk.hpp>
#include <kelclass.hpp>
#include <keldata.hpp>
#include <kelmessages.hpp>
#include <kelsplash.hpp>
#include <kelsystem.hpp>
#include <metaobj.hpp>
#include <probeobj.hpp>
#include <table.hpp>
#include <timer.hpp>

#include <platform/afx_module.hpp>
#include <platform/afx_wnd.hpp>
#include <platform/kernel.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>
#include <platform/winsock.hpp>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <unistd.h>
#include <unordered_map>

namespace {

// The protocol's thread messages: the user-message base plus 2000 upward;
// the last one asks the application to quit.
constexpr UINT kRemoteFirst = 3024;
constexpr UINT kRemoteLast = 4022;
constexpr UINT kRemoteQuit = 4023;
constexpr UINT kIdleUpdate = 0x363;

// The pointers posted for deletion and not taken yet, counted by address.
class PendingDeletions {
public:
    // The lock lets one thread post a pointer while the application's thread takes another.
    // Counting, rather than a plain set, keeps one entry per post: an address added twice can be
    // taken twice, and a third take answers false.
    void add(const void* p)
    {
        std::lock_guard lock(fMutex);
        ++fCounts[p];
    }
    bool take(const void* p)
    {
        std::lock_guard lock(fMutex);
        auto found = fCounts.find(p);
        if (found == fCounts.end())
            return false;
        // The entry goes with its last count, so an address in the map always has a count of at
        // least 1.
        if (--found->second == 0)
            fCounts.erase(found);
        return true;
    }

private:
    std::mutex fMutex;
    std::unordered_map<const void*, unsigned long> fCounts;
};

// Shared by the free functions here and by KELAppBase. values and objects hold what has been taken
// from the queue and waits for deleteDeferredObjects; pendingValues and pendingObjects hold what
// is posted but not yet received.
struct AppState {
    HWND ipcWindow { nullptr };
    int eatingDepth { 0 };
    std::vector<KelData*> values;
    std::vector<KelProbeObject*> objects;
    bool draining { false };
    PendingDeletions pendingValues;
    PendingDeletions pendingObjects;
    std::string commandLine;
    std::vector<std::string> arguments;
    // These point into the strings of arguments, so they hold only until that vector is changed by
    // the next kelParseMainArgs.
    std::vector<char*> argv;
    // Set on the main thread, read by the thread that takes the sockets.
    std::atomic<DWORD> serverProcess { 0 };
    bool launchedForClient { false };
};

// Made on first use and never deleted, so code that runs during static destruction can still call
// it.
AppState& state()
{
    static AppState* s = new AppState;
    return *s;
}

// Only the argument is lowered, so option must be given in lower case: "-RKELx" matches "-rkel".
// An argument shorter than the option fails at its terminator and is not read past it.
bool prefixIs(const char* argument, const char* option)
{
    const std::size_t n = std::strlen(option);
    for (std::size_t i = 0; i < n; ++i) {
        if (!argument[i] || std::tolower(static_cast<unsigned char>(argument[i])) != option[i])
            return false;
    }
    return true;
}

// Reads argv[argc], so the vector must end in a null pointer, which moves down with the rest. With
// argc 3 and at 1, argv[1] takes argv[2], argv[2] takes the null, and argc becomes 2.
void removeArgument(int& argc, char** argv, int at)
{
    for (int j = at; j < argc; ++j)
        argv[j] = argv[j + 1];
    --argc;
}

std::string exePath()
{
    // Zeroed, and one byte larger than the size passed on, so the text is terminated even when the
    // path is cut short.
    char path[1027] = {};
    GetModuleFileName(nullptr, path, sizeof path - 1);
    return path;
}

bool fromThisProcess()
{
    return twMessageSenderProcess() == GetCurrentProcessId();
}

bool fromServerOrThisProcess()
{
    const DWORD sender = twMessageSenderProcess();
    const DWORD server = state().serverProcess;
    // A serverProcess of 0 means that no server is known, and must not match a sender that is also
    // reported as 0.
    return sender == GetCurrentProcessId() || (server != 0 && sender == server);
}

void showStartError(const char* text)
{
    KelString title;
    title.loadKpjString(1016);
    kelMessageBox(0, kelStopIcon, kelOkButtons, kelTaskModal, text, title, 1);
}

// Deletes the values and then the objects, newest first. Each pointer leaves its list before it is
// deleted, so the lists never hold a freed one.
void deleteDeferredObjects()
{
    AppState& s = state();
    // A destructor that comes back here, for example through a nested message loop, returns at
    // once; the outer call goes on with the list.
    if (s.draining)
        return;
    s.draining = true;
    while (!s.values.empty()) {
        KelData* value = s.values.back();
        s.values.pop_back();
        if (value) {
            value->deepDelete();
            delete value;
        }
    }
    // A value queued by one of these destructors stays in the list until the next call, as the
    // loop above has already ended.
    while (!s.objects.empty()) {
        KelProbeObject* object = s.objects.back();
        s.objects.pop_back();
        delete object;
    }
    s.draining = false;
}

// Answers true for the three pointer-carrying messages, which are consumed
// whether or not they are taken.
bool handleObjectMessage(const MSG& msg)
{
    // Without a pointer there is nothing to take: the message goes on to the ordinary handling.
    if (msg.lParam == 0)
        return false;
    AppState& s = state();
    // An identifier of 0 counts as not available; without that test it would match WM_NULL.
    if (KEL_DELETE_THIS != 0 && msg.message == KEL_DELETE_THIS) {
        auto* value = reinterpret_cast<KelData*>(msg.lParam);
        // The sender is tested first, so a message from elsewhere that happens to carry a queued
        // address does not use up its entry. The object is only listed here; it is deleted later,
        // outside the handling of this message.
        if (fromThisProcess() && s.pendingValues.take(value))
            s.values.push_back(value);
        return true;
    }
    if (KEL_DELETE_THIS_POBJ != 0 && msg.message == KEL_DELETE_THIS_POBJ) {
        auto* object = reinterpret_cast<KelProbeObject*>(msg.lParam);
        if (fromThisProcess() && s.pendingObjects.take(object))
            s.objects.push_back(object);
        return true;
    }
    if (KEL_SYNC_PROBE_DATA != 0 && msg.message == KEL_SYNC_PROBE_DATA) {
        if (fromThisProcess())
            KelProbeObject::dispatchSyncData(msg, !KEL::isQuitting());
        return true;
    }
    return false;
}

// Answers true when the pointer is queued for the application's thread. On false nothing was
// queued and the pointer still belongs to the caller.
template <class T>
bool postForDeletion(T* p, PendingDeletions& pending, UINT message)
{
    CWinApp* app = AfxGetApp();
    if (!p || !app || message == 0)
        return false;
    // Registered before posting, because the application's thread may receive the message before
    // PostThreadMessage returns and would then refuse an unknown pointer.
    pending.add(p);
    if (PostThreadMessage(app->m_nThreadID, message, 0, reinterpret_cast<LPARAM>(p)))
        return true;
    // Nothing will arrive for this entry, so it is withdrawn; left behind, it would vouch for an
    // address that was never posted.
    pending.take(p);
    return false;
}

LRESULT CALLBACK kelIPCWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // 0xC000 is where the identifiers given out by RegisterWindowMessage begin. Messages sent
    // during CreateWindowEx come before ipcWindow is set and so go to DefWindowProc.
    if (hwnd && hwnd == state().ipcWindow && message >= 0xC000) {
        AFX_MAINTAIN_STATE scope(KEL_GET_MODULE_STATE());
        if (KEL* app = KEL::KELp())
            return app->handleIPC(message, static_cast<unsigned int>(wParam), static_cast<long>(lParam));
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// The window procedure of the windows made under the framework's module
// state: the class library's, run in the object library's module state.
LRESULT CALLBACK kelWndProcBase(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return AfxWndProc(hwnd, message, wParam, lParam);
}

void createIPCWindow()
{
    WNDCLASSEX windowClass {};
    windowClass.cbSize = 48;
    windowClass.hInstance = GetModuleHandle(nullptr);
    windowClass.lpfnWndProc = kelIPCWindowProc;
    windowClass.lpszClassName = kelIPCWindowClassName;
    RegisterClassEx(&windowClass);  // fails when registered already: no matter
    const KelString title = kelIPCWindowTitle();
    AppState& s = state();
    // The title is the upper-cased path of the executable, so another running instance of the same
    // program is found here. Its handle is kept instead of making a second window, which is why
    // exitApp checks the owner before destroying it.
    if (HWND existing = FindWindow(kelIPCWindowClassName, title)) {
        s.ipcWindow = existing;
        return;
    }
    CREATESTRUCT creation {};
    s.ipcWindow = CreateWindowEx(0, kelIPCWindowClassName, title, 0, 0, 0, 0, 0, nullptr, nullptr,
                                 GetModuleHandle(nullptr), &creation);
}

} // namespace

// 0 means that there is no such thread; PreTranslateMessage then has nowhere to pass the quit on
// to.
unsigned long KELAppBase::fHiPriorityThreadID = 0;

namespace {
void startNoConnectionThread(long) { }
void handleNoRPC(MSG*) { }
bool pumpNoRemoteMessage() { return false; }
void endNoConnections() { }
bool handleNoCommandMessage(const MSG&) { return false; }
} // namespace

// The five slots start with functions that do nothing, so they can be called without a null test
// when no remote layer has set them. Being constinit, they are ready before any dynamic
// initialiser runs, and one that installs a handler is not overwritten later.
constinit KelHookSlot<void (*)(long)> KELAppBase::fStartConnectionThread { &startNoConnectionThread };
constinit KelHookSlot<void (*)(MSG*)> KELAppBase::fHandleRPC { &handleNoRPC };
constinit KelHookSlot<bool (*)()> KELAppBase::fRemotePumpMessage { &pumpNoRemoteMessage };
constinit KelHookSlot<void (*)()> KELAppBase::fEndConnections { &endNoConnections };
constinit KelHookSlot<bool (*)(const MSG&)> KELAppBase::fHandleCommandMessage { &handleNoCommandMessage };

// Takes the framework's options out of argv and leaves the other arguments in their order. False
// means a server option came while fServer was already set, be it by an earlier option or by the
// caller before the scan.
bool kelScanFrameworkOptions(int& argc, char** argv, KelFrameworkOptions& options)
{
    int i = 1;
    while (i < argc) {
        const char* argument = argv[i];
        if (prefixIs(argument, "-bkel")) {
            // Skips the five characters of "-bkel"; without digits after them the value is 0.
            options.fBreakAlloc = std::strtol(argument + 5, nullptr, 10);
        } else if (prefixIs(argument, "-rkel")) {
            // The file may be joined to the option or follow it. From {exe, -rkel, t.tab, doc},
            // t.tab is removed first and the option below, leaving {exe, doc}. A last "-rkel" with
            // nothing after it is dropped and sets no file.
            if (argument[5]) {
                options.fTableFile = argument + 5;
            } else if (i + 1 < argc) {
                // The path leaves the vector with its option.
                options.fTableFile = argv[i + 1];
                removeArgument(argc, argv, i + 1);
            }
        } else if (prefixIs(argument, "-skelnative") || prefixIs(argument, "-skel")) {
            // "-skel" is also a prefix of "-skelnative", so the longer one decides how much to
            // skip: "-skelnative123" skips 11 characters and "-skel123" skips 5, both giving
            // thread 123. Without digits the thread is 0.
            const bool native = prefixIs(argument, "-skelnative");
            if (options.fServer)
                return false;
            options.fServer = true;
            options.fNative = native;
            options.fServerThread = std::atol(argument + (native ? 11 : 5));
        } else {
            ++i;
            continue;
        }
        // The index stays where it is, since the next argument has moved into this place.
        removeArgument(argc, argv, i);
    }
    return true;
}

// Builds argc and argv from one command line. Argument 0 is always the executable's own path; the
// line's first token is dropped if it names that same file and kept as an ordinary argument if
// not. The result lives in AppState, so the caller must not free it.
void kelParseMainArgs(char* commandLine, int& argc, char**& argv)
{
    AppState& s = state();
    std::string line = commandLine ? commandLine : "";
    const std::size_t first = line.find_first_not_of(' ');
    // Trims spaces only; "  a b " has its first other character at 2 and its last at 4, so 3
    // characters are kept. A line of nothing but spaces becomes empty, since find_last_not_of has
    // no position to offer.
    line = first == std::string::npos ? std::string() : line.substr(first, line.find_last_not_of(' ') - first + 1);
    s.commandLine = line;

    const std::string exe = exePath();
    KEL::setExeFileName(KelFilePath(exe.c_str()));
    // Derived from the executable's name, so it must come after setExeFileName.
    KEL::setLaunchPath(KelFilePath(KEL::getExeFileName().getDrivePath()));

    s.arguments.clear();
    s.arguments.push_back(static_cast<const char*>(KEL::getExeFileName()));
    std::size_t at = 0;
    auto blank = [&](std::size_t p) { return line[p] == ' ' || line[p] == '\t'; };
    bool firstToken = true;
    while (at < line.size()) {
        while (at < line.size() && blank(at))
            ++at;
        if (at >= line.size())
            break;
        std::string token;
        // A token that starts with a quote ends at the next one, and what follows directly is a
        // new token: "a b"c gives a b and c. Without a closing quote it runs to the end of the
        // line.
        if (line[at] == '"') {
            const std::size_t close = line.find('"', at + 1);
            token = line.substr(at + 1, close == std::string::npos ? std::string::npos : close - at - 1);
            at = close == std::string::npos ? line.size() : close + 1;
        } else {
            const std::size_t start = at;
            // Only the first token, the program's path, may run through a quote; in later tokens a
            // quote stops this loop and is handled below.
            while (at < line.size() && !blank(at) && !(line[at] == '"' && !firstToken))
                ++at;
            token = line.substr(start, at - start);
            // A quote inside a token opens a quoted stretch that joins it.
            while (!firstToken && at < line.size() && line[at] == '"') {
                // The quotes are dropped and the parts joined, so -rkel"C:\My Files\t.tab" becomes
                // the single argument -rkelC:\My Files\t.tab.
                const std::size_t close = line.find('"', at + 1);
                token += line.substr(at + 1, close == std::string::npos ? std::string::npos : close - at - 1);
                at = close == std::string::npos ? line.size() : close + 1;
                const std::size_t more = at;
                while (at < line.size() && !blank(at) && line[at] != '"')
                    ++at;
                token += line.substr(more, at - more);
            }
        }
        if (firstToken) {
            firstToken = false;
            KelFilePath path(token.c_str());
            path.fullyQualifyPath();
            // Both through the same qualification, which also turns the
            // separators.
            KelFilePath self(exe.c_str());
            self.fullyQualifyPath();
            const char* full = path;
            const char* selfFull = self;
            // The comparison ignores case; a match is skipped because argument 0 already holds
            // this path.
            if (full && selfFull && strcasecmp(full, selfFull) == 0)
                continue;
        }
        s.arguments.push_back(token);
    }
    // Collected only once arguments is complete: a push_back can move the strings and leave
    // earlier pointers dangling.
    s.argv.clear();
    for (std::string& argument : s.arguments)
        s.argv.push_back(argument.data());
    s.argv.push_back(nullptr);
    // Does not count the closing null pointer, which removeArgument relies on.
    argc = static_cast<int>(s.arguments.size());
    argv = s.argv.data();
}

KelString kelIPCWindowTitle()
{
    std::string title = exePath();
    for (char& c : title)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return KelString(title.c_str());
}

// Hands a value to the application's thread for deletion during idle time or shut-down. After true
// the caller must not delete it; after false (null, no application, or the post failed) it still
// owns it.
bool kelPostDeleteThis(KelData* value)
{
    return postForDeletion(value, state().pendingValues, KEL_DELETE_THIS);
}

bool kelPostDeleteThisObject(KelProbeObject* object)
{
    return postForDeletion(object, state().pendingObjects, KEL_DELETE_THIS_POBJ);
}

KELAppBase::KELAppBase(const char* appName) : KEL(), CWinApp(appName), fModuleState(AfxGetModuleState())
{
    // Drops the sublanguage, so every regional form of the three languages counts.
    const WORD primary = PRIMARYLANGID(GetUserDefaultLangID());
    KEL::kelOsIsMultiByteLanguageBased = primary == LANG_CHINESE || primary == LANG_JAPANESE || primary == LANG_KOREAN;
}

KELAppBase::~KELAppBase()
{
    kelDeleteAppResourceTable();
    delete KEL::timer();
    // The pointer is static and outlives this object, so it must not keep the freed address.
    KEL::timer() = nullptr;
}

HWND KELAppBase::ipcWindow()
{
    return state().ipcWindow;
}

DWORD KELAppBase::serverProcess()
{
    return state().serverProcess;
}

bool KELAppBase::launchedForClient()
{
    return state().launchedForClient;
}

// On FALSE the class library skips Run but still calls ExitInstance, so exitApp must cope with a
// start that stopped halfway, even without a framework.
BOOL KELAppBase::InitInstance()
{
    try {
        kelMergeMOElements();
        KelClient::initLocalClient();
        return initApp() ? TRUE : FALSE;
    } catch (CException* e) {
        e->ReportError();
        // The class library's exceptions are released by Delete, which knows whether the object is
        // on the heap; a plain delete would be wrong for a static one.
        e->Delete();
    } catch (const KelString& text) {
        showStartError(text);
    } catch (const char* text) {
        showStartError(text);
    }
    return FALSE;
}

// Reads the options, prepares sockets, timer and resource table, and only then creates the
// framework, whose start depends on the kind of application. Any step that answers false makes the
// start fail.
bool KELAppBase::initApp()
{
    readStylesFromDLLs();
    int argc = 0;
    char** argv = nullptr;
    kelParseMainArgs(KEL::getCmdLine(), argc, argv);
    KelFrameworkOptions options;
    // Carries in a setting made beforehand, so it survives a command line without a server option.
    // The scan then refuses a server option as a second one.
    options.fServer = KEL::kelIsServerApp;
    if (!kelScanFrameworkOptions(argc, argv, options)) {
        KelString text;
        text.loadKpjString(1017);
        showStartError(text);
        return false;
    }
    KEL::kelIsServerApp = options.fServer;
    // The parent process is the launcher; noting it here lets its thread messages through as soon
    // as the loop runs. A negative thread number, as in "-skel-1", leaves it unset.
    if (options.fServer && options.fServerThread >= 0)
        state().serverProcess = static_cast<DWORD>(getppid());
    state().launchedForClient = options.fServer && !options.fNative && options.fServerThread >= 0;
    if (options.fServer && options.fTableFile.length() > 0) {
        // The server chose the application: a file cannot replace what it is.
        OutputDebugString("KELAppBase: -rkel is refused in a server-started application.\n");
        options.fTableFile = KelString();
    }
    KelFramework::setArguments(argc, argv);
    KEL::setShow(0);
    initializeSockets();
    if (!KEL::timer())
        KEL::timer() = new KelTimer;
    const char* tableFile = options.fTableFile;
    kelGetAppResourceTable(KEL::fResourceTable,
                           tableFile && *tableFile ? tableFile : kelBaseTableName);
    addStyles(KEL::fResourceTable);

    bool result = false;
    // The pointer comes back as void*, so the cast makes no adjustment: an override of
    // createFramework must return an address converted from KelFramework*.
    KelFramework::fMainFrame = static_cast<KelFramework*>(createFramework());
    KelFramework* framework = KelFramework::fMainFrame;
    bool initialised = framework && framework->init();
    if (initialised)
        installModuleHandlers();
    if (initialised && framework->initDataSource()) {
        result = true;
        // A standalone or native application must pass each check in turn before startup; the
        // first false ends the chain. If the framework already has a dialog, all of this is
        // skipped and the start succeeds.
        if (!KEL::kelIsServerApp || options.fNative) {
            if (!framework->getFrameworkDialog()) {
                result = validAsStandalone();
                if (result) {
                    framework->clientInit(KelClient::localClient());
                    result = framework->clientValidate(KelClient::localClient());
                }
                if (result)
                    result = displayMainDialog();
                if (result)
                    framework->startup();
            }
        } else {
            // A server-started application goes straight to startup, without the standalone
            // checks, the local client or the main dialog.
            framework->startup();
        }
    }
    // Posted to this same thread, so the connection starts only when the message loop runs and
    // PreTranslateMessage receives it, after start-up is complete.
    if (result && KEL::kelIsServerApp)
        PostThreadMessage(GetCurrentThreadId(), KEL_POST_REMOTE_THREAD, 0, options.fServerThread);
    // Reached on failure of the framework's start too, so the splash does not stay on the screen
    // behind an error.
    kelKillSplash();
    createIPCWindow();
    return result;
}

void* KELAppBase::createFramework()
{
    KelProbeObject* made = KelMetaObject::createFromName(KelMetaObject::getFrameworkClassName(), nullptr);
    auto* framework = dynamic_cast<KelFramework*>(made);
    // An object of another class is no use as a framework and is freed here; nobody else holds it.
    if (!framework)
        delete made;
    return framework;
}

int KELAppBase::Run()
{
    int result = 0;
    try {
        if (!KEL::kelIsServerApp || m_pMainWnd) {
            if (!m_pMainWnd && AfxOleGetUserCtrl()) {
                OutputDebugString("Warning: m_pMainWnd is NULL in CWinApp::Run - quitting application.\n");
                // Only posts the quit; the loop below still starts and ends when it reads that
                // message.
                AfxPostQuitMessage(0);
            }
        }
        result = runLoop();
    } catch (CException* e) {
        e->ReportError();
        e->Delete();
        result = 0;
    } catch (const KelString& text) {
        showStartError(text);
        result = 0;
    } catch (const char* text) {
        showStartError(text);
        result = 0;
    }
    // Cleared after the loop, since CWinThread::Run calls ExitInstance before it returns and
    // exitApp needs the pointer.
    KelFramework::fMainFrame = nullptr;
    return result;
}

int KELAppBase::runLoop()
{
    return CWinThread::Run();
}

// The order of the filters matters: first the server's messages, then those that carry pointers,
// then the commands, and only then the discarding done for eatMessages. TRUE means that the
// message is used up and is not dispatched.
BOOL KELAppBase::PreTranslateMessage(MSG* msg)
{
    if (KEL_POST_REMOTE_THREAD != 0 && msg->message == KEL_POST_REMOTE_THREAD) {
        // The connection thread's start belongs to the remote layer; what is
        // kept here is whom the announcement is taken from. An application
        // the server did not start (or another server started) is attached
        // by the server of the runtime directory, which it then serves.
        const DWORD sender = twMessageSenderProcess();
        // A sender that is already accepted is not looked up again. Recording a new one makes the
        // next test succeed, for this message and for its later ones; a refused announcement is
        // swallowed.
        if (!fromServerOrThisProcess() && kelIsApplicationServer(sender))
            state().serverProcess = sender;
        if (fromServerOrThisProcess()) {
            KEL::kelIsServerApp = true;
            fStartConnectionThread(static_cast<long>(msg->lParam));
        }
        return TRUE;
    }
    // Thread messages have no window. The same numbers sent to a window are that window's own and
    // pass by.
    if (!msg->hwnd && msg->message >= kRemoteFirst && msg->message <= kRemoteQuit) {
        if (!fromServerOrThisProcess())
            return TRUE;
        if (msg->message == kRemoteQuit) {
            OutputDebugString("Quit message received");
            // The other thread is told first, before this application begins to quit.
            if (hiPriorityThreadID())
                PostThreadMessage(hiPriorityThreadID(), WM_QUIT, 0, 0);
            KEL::quit(0);
            return TRUE;
        }
        if (KEL::kelIsServerApp && msg->message <= kRemoteLast) {
            fHandleRPC(msg);
            return TRUE;
        }
    }
    installModuleHandlers();
    if (handleObjectMessage(*msg))
        return TRUE;
    if (!msg->hwnd && fHandleCommandMessage(*msg))
        return TRUE;
    // Comes after the object and command messages, so these still work while eatMessages discards
    // input; dropping a deletion message would leak its object. Painting goes on, so the windows
    // stay drawn.
    if (state().eatingDepth > 0 && msg->message != WM_PAINT && msg->message != kIdleUpdate)
        return TRUE;
    if (CWinApp::PreTranslateMessage(msg))
        return TRUE;
    return matchAccelerator(*msg) ? TRUE : FALSE;
}

// A remote message that was handled ends this round. Going on to the base would wait for a window
// message and could hold up further remote work.
BOOL KELAppBase::PumpMessage()
{
    if (fRemotePumpMessage())
        return TRUE;
    return CWinApp::PumpMessage();
}

BOOL KELAppBase::OnIdle(LONG count)
{
    const BOOL base = CWinApp::OnIdle(count);
    KelFramework* framework = KelFramework::fMainFrame;
    if (!framework)
        return base;
    // With the main window in the background the deletions wait for a later idle call,
    // SaveAllModified or shut-down.
    if (!m_pMainWnd || m_pMainWnd->m_hWnd == GetForegroundWindow())
        deleteDeferredObjects();
    const bool more = framework->onIdle(count);
    // Idle time goes on only while both the class library and the framework ask for more.
    return base && more ? TRUE : FALSE;
}

BOOL KELAppBase::SaveAllModified()
{
    deleteDeferredObjects();
    if (KelFramework* framework = KelFramework::fMainFrame) {
        // Set before the user is asked, so code that runs during the question sees the quit under
        // way; probe data messages are then dispatched with false as their second argument.
        KEL::setQuitting(true);
        framework->fCloseTool.startAction();
        if (framework->currentFileNeedsSaving()) {
            // The user cancelled: the application stays.
            KEL::setQuitting(false);
            return FALSE;
        }
    }
    return CWinApp::SaveAllModified();
}

int KELAppBase::ExitInstance()
{
    // Messages pumped during shut-down must be handled, not discarded.
    state().eatingDepth = 0;
    deleteDeferredObjects();
    exitApp();
    return CWinApp::ExitInstance();
}

bool KELAppBase::exitApp()
{
    // This reference keeps the framework alive through the steps below, even if other holders let
    // go of it.
    KelRef<KelFramework> framework = KelFramework::fMainFrame;
    if (framework) {
        framework->exitApplication();
        // Not persistent for the disconnection, so that it leaves the
        // framework attached to its data source, which shutdown stores.
        const unsigned short persistentInfo = framework->getPersistentInfo();
        framework->setPersistentInfo(0);
        framework->disconnect(true, true);
        framework->setPersistentInfo(persistentInfo);
    }
    // Disconnecting may have queued further objects; they go while the framework still exists.
    deleteDeferredObjects();
    KelRef<KelDataSource> source;
    if (framework) {
        // Taken before shutdown and released only after the framework and the clients, so the data
        // source outlives its users.
        source = framework->getDataSource();
        framework->shutdown();
    }
    // A remote client still read by its dispatch thread must not be freed
    // under it.
    fEndConnections();
    {
        // Holds every client while the local one is removed and the framework is let go, so none
        // is freed in the middle of these steps. They are released at the end of this block.
        std::vector<KelRef<KelClient>> clients;
        for (long i = 0; i < KelClient::fClients.length(); ++i)
            clients.emplace_back(KelClient::fClients[i]);
        KelClient::exitLocalClient();
        framework = nullptr;
        KelFramework::fMainFrame = nullptr;
    }
    source = nullptr;
    WSACleanup();
    AppState& s = state();
    if (s.ipcWindow) {
        // Only the thread that made a window can destroy it, and this handle may belong to another
        // instance found by createIPCWindow. The class is unregistered afterwards, as Windows
        // refuses that while one of its windows exists.
        if (IsWindow(s.ipcWindow) && GetWindowThreadProcessId(s.ipcWindow, nullptr) == GetCurrentThreadId())
            DestroyWindow(s.ipcWindow);
        s.ipcWindow = nullptr;
        UnregisterClass(kelIPCWindowClassName, GetModuleHandle(nullptr));
    }
    return true;
}

// Pumps waiting messages while PreTranslateMessage discards most of them. The depth is a counter,
// so nested calls work and discarding stops with the outermost. The time is checked after each
// message, so one that is waiting is pumped even with 0 milliseconds.
void KELAppBase::eatMessages(unsigned long milliseconds)
{
    AppState& s = state();
    ++s.eatingDepth;
    const DWORD deadline = GetTickCount() + static_cast<DWORD>(milliseconds);
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        if (!PumpMessage()) {
            // The pump has consumed WM_QUIT, so it is posted again with its exit code; otherwise
            // the main loop would never see it.
            PostQuitMessage(static_cast<int>(m_msgCur.wParam));
            break;
        }
        if (static_cast<long>(GetTickCount() - deadline) >= 0)
            break;
    }
    --s.eatingDepth;
}

long KELAppBase::handleIPC(unsigned int message, unsigned int wParam, long lParam)
{
    return KEL::handleIPC(message, wParam, lParam);
}

unsigned long KELAppBase::hiPriorityThreadID()
{
    return fHiPriorityThreadID;
}

AFX_MODULE_STATE* KELAppBase::getModuleState()
{
    return fModuleState;
}

// For derived classes. False lets the message go on to its window.
bool KELAppBase::matchAccelerator(MSG&)
{
    return false;
}

// Leaves the handler as it is; an override may replace it through the reference.
void KELAppBase::setFilterToolTipHandler(void (*&)(MSG*, CWnd*))
{
}

void KELAppBase::setWndProcBase(WNDPROC& procedure)
{
    procedure = kelWndProcBase;
}

// Called after the framework's start and again for each message that reaches the object handling,
// so a window procedure put there in between does not last.
void KELAppBase::installModuleHandlers()
{
    AFX_MODULE_STATE* moduleState = KEL_GET_MODULE_STATE();
    setFilterToolTipHandler(moduleState->m_pfnFilterToolTipMessage);
    setWndProcBase(moduleState->m_pfnAfxWndProc);
}

void KELAppBase::readStylesFromDLLs()
{
}

// For derived classes. False ends the start before startup and makes initApp fail.
bool KELAppBase::displayMainDialog()
{
    return true;
}

// Asks for version 1.1; exitApp makes the matching WSACleanup call.
void KELAppBase::initializeSockets()
{
    WSADATA data;
    WSAStartup(MAKEWORD(1, 1), &data);
}

// Called once the resource table is loaded and before the framework is created, so an override can
// add entries that the framework will find.
void KELAppBase::addStyles(KelTable*)
{
}

// For derived classes. False ends the start before the local client is set up.
bool KELAppBase::validAsStandalone()
{
    return true;
}
