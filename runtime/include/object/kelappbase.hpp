// KELAppBase: the base of every framework application object. It is the
// core's KEL (first base) and the class library's CWinApp, which owns the
// message loop. It parses and removes the framework's options, loads the
// application's resource table, creates the framework by the class name the
// project descriptor gives, creates the hidden IPC window through which the
// application server finds the application, runs the loop with idle
// processing and deferred deletions, and shuts down in a fixed order.
#pragma once

#include <hookslot.hpp>
#include <kelapp.hpp>
#include <string.hpp>

#include <platform/afx_app.hpp>

#include <vector>

class KelData;
class KelProbeObject;

// The class of the IPC window: this text, a blank and the GUID, one constant
// shared with the application server, which finds running applications by
// it.
inline constexpr const char* kelIPCWindowClassName =
    "TARNWICK IPC WINDOW {6E2A9F41-3B7C-4D5E-9A18-C0F2B4D87E35}";

// What the framework's options asked for. `fServer` enters as whether the
// application is a server application already.
struct KelFrameworkOptions {
    KelString fTableFile;
    long fServerThread { -1 };
    bool fServer { false };
    bool fNative { false };
    long fBreakAlloc { -1 };
};

// Examines argv[1..argc-1] and removes the options it recognises ("-bkel",
// "-rkel", "-skelnative", "-skel", prefixes compared without regard to
// case); argv stays null-terminated. False on a second server option.
bool kelScanFrameworkOptions(int& argc, char** argv, KelFrameworkOptions& options);
// Splits the command line into the unit's argument vector (reused by every
// call); argument 0 is the executable's path.
void kelParseMainArgs(char* commandLine, int& argc, char**& argv);
// The IPC window's title: the executable's path in capitals.
KelString kelIPCWindowTitle();

// Posts the value (deep-deleted later, at idle or at exit) or the probe
// object (deleted later) to the application's thread; any thread may call
// them. Only a pointer queued here is ever acted on. False when there is no
// application or the post failed (nothing is deleted then).
bool kelPostDeleteThis(KelData* value);
bool kelPostDeleteThisObject(KelProbeObject* object);

class KELAppBase : public KEL, public CWinApp {
public:
    explicit KELAppBase(const char* appName = nullptr);
    ~KELAppBase() override;
    KELAppBase(const KELAppBase&) = delete;
    KELAppBase& operator=(const KELAppBase&) = delete;

    BOOL InitInstance() override;
    int Run() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL PumpMessage() override;
    BOOL OnIdle(LONG count) override;
    int ExitInstance() override;
    BOOL SaveAllModified() override;

    void eatMessages(unsigned long milliseconds) override;
    long handleIPC(unsigned int message, unsigned int wParam, long lParam) override;
    unsigned long hiPriorityThreadID() override;
    AFX_MODULE_STATE* getModuleState() override;
    virtual int runLoop();

    // The IPC window of the process, or null.
    static HWND ipcWindow();
    // The process that launched this application as a server application
    // (0 when it was started stand-alone): the only other process whose
    // server messages are taken.
    static DWORD serverProcess();
    // Started by the server for a client ("-skel"), not with the server nor
    // stand-alone: it expects that client within moments.
    static bool launchedForClient();

    static unsigned long fHiPriorityThreadID;

    // The remote layer, which stands above the application object, fills
    // these as the library loads: the start of the connection thread (given
    // the server's thread to notify), the main thread's handler of the
    // protocol's thread messages, the look at them before each pump, and
    // the end of the connections' threads before the exit frees clients.
    static KelHookSlot<void (*)(long)> fStartConnectionThread;
    static KelHookSlot<void (*)(MSG*)> fHandleRPC;
    static KelHookSlot<bool (*)()> fRemotePumpMessage;
    static KelHookSlot<void (*)()> fEndConnections;
    // The views library fills it as it loads: the handler of thread message
    // 2000, a command posted to this thread; true when it took the message.
    static KelHookSlot<bool (*)(const MSG&)> fHandleCommandMessage;

protected:
    virtual bool matchAccelerator(MSG& msg);
    // Fill the framework's module-state slots at start-up and before every
    // message: the tool-tip filter (left as it is here) and the window
    // procedure its windows are made with (one that runs the class library's
    // under the object library's module state).
    virtual void setFilterToolTipHandler(void (*&filter)(MSG*, CWnd*));
    virtual void setWndProcBase(WNDPROC& procedure);
    virtual void readStylesFromDLLs();
    virtual bool displayMainDialog();
    virtual void initializeSockets();
    virtual void addStyles(KelTable* table);
    virtual bool validAsStandalone();
    virtual bool initApp();
    virtual bool exitApp();
    virtual void* createFramework();

private:
    void installModuleHandlers();

    AFX_MODULE_STATE* fModuleState { nullptr };
};
