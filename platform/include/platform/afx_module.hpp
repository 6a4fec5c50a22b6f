// The class library's module states, its resource-module chain and its
// application object. A module state tells code which module it works for: its
// instance handle and the module its resources come from. The program has the
// application module state; every library built by the project has its own,
// which is current while the library's static initialisers run, so that what
// they register learns the library's instance handle (see
// docs/modules-and-resources.md for the start-up order of a module).
#pragma once

#include <platform/types.hpp>
#include <platform/user.hpp>

#include <string>

class CWinApp;

struct AFX_MODULE_STATE {
    HINSTANCE m_hCurrentInstanceHandle { nullptr };
    HINSTANCE m_hCurrentResourceHandle { nullptr };
    LPCSTR m_lpszCurrentAppName { nullptr };
    CWinApp* m_pCurrentWinApp { nullptr };
    BOOL m_bDLL { FALSE };
};

// The current module state of the calling thread; the application module state
// when none was made current.
AFX_MODULE_STATE* AfxGetModuleState();
// Makes `state` current on the calling thread (null: the application module
// state) and answers the one that was current before.
AFX_MODULE_STATE* AfxSetModuleState(AFX_MODULE_STATE* state);
// The program's module state: instance and resource handle are the program's
// module, and the application object is recorded here.
AFX_MODULE_STATE* AfxGetAppModuleState();

// Hidden, so that each module calling it reaches its own definition.
#define TW_MODULE_LOCAL __attribute__((visibility("hidden")))

// The calling module's own state: the application module state in the program,
// the library's own state in a library. Defined by the start-up source that the
// build adds to every module of the project.
TW_MODULE_LOCAL AFX_MODULE_STATE* AfxGetStaticModuleState();

// Makes a module state current for the lifetime of the object and makes the
// previous one current again at its end.
class AFX_MAINTAIN_STATE {
public:
    explicit AFX_MAINTAIN_STATE(AFX_MODULE_STATE* state);
    ~AFX_MAINTAIN_STATE();
    AFX_MAINTAIN_STATE(const AFX_MAINTAIN_STATE&) = delete;
    AFX_MAINTAIN_STATE& operator=(const AFX_MAINTAIN_STATE&) = delete;

private:
    AFX_MODULE_STATE* m_pPrevModuleState;
};
#define AFX_MANAGE_STATE(state) AFX_MAINTAIN_STATE twManagedModuleState(state)

// The current module state's instance and resource handles.
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE resourceHandle);

// The module that holds the resource: the current resource module first, then
// every library of the chain in the order in which it joined. When none holds
// it the answer is the current resource module, in which the caller's own
// look-up then fails.
HINSTANCE AfxFindResourceHandle(LPCSTR name, LPCSTR type);

// ---------------------------------------------------------------------------
// The chain of extension libraries. A framework library initialises its record
// and joins the chain from its load-time entry, and leaves it at unload.

struct AFX_EXTENSION_MODULE {
    BOOL bInitialized { FALSE };
    HMODULE hModule { nullptr };
    HMODULE hResource { nullptr };
};

// Records the library's module as its instance and resource module. FALSE for a
// null module.
BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module);
// Removes, and deletes, every chain entry made for the library's module.
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state);

// One library in the chain: made with new from the library's record, it joins
// at the end of the chain; AfxTermExtensionModule (or deleting it) takes it out.
class CDynLinkLibrary {
public:
    explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem = FALSE);
    virtual ~CDynLinkLibrary();
    CDynLinkLibrary(const CDynLinkLibrary&) = delete;
    CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;

    HMODULE m_hModule { nullptr };
    HMODULE m_hResource { nullptr };
    BOOL m_bSystem { FALSE };
};

// ---------------------------------------------------------------------------
// Start-up of a module. Priorities of the constructors that run before a
// module's ordinary static initialisers (lower runs first; at unload the
// matching destructors run in the opposite order, after the static
// destructors): resources (TW_PRIORITY_RESOURCES, resource.hpp), then the
// module's own state is made current, then the library's own load-time entry.
#define TW_PRIORITY_MODULE_STATE 1100
#define TW_PRIORITY_LIBRARY_ENTRY 1200

// Used by the start-up source of every module: answers the application module
// state when `state` lies in the program, else `state` itself, filled on the
// first call with the handle of the module that holds it.
AFX_MODULE_STATE* twBindModuleState(AFX_MODULE_STATE& state);

// ---------------------------------------------------------------------------
// The application object: the program has one, usually a static object. Its
// constructor makes it the application of the process; its destructor ends
// that.

class CWinApp {
public:
    // Without a name the application is named after the program file.
    explicit CWinApp(LPCSTR lpszAppName = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance();
    // Answers the exit code of the program.
    virtual int ExitInstance();
    // The message loop belongs to the derived application class; here it ends
    // at once with ExitInstance.
    virtual int Run();
    // Nonzero when the message was consumed; here none is.
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    HINSTANCE m_hInstance { nullptr };
    HINSTANCE m_hPrevInstance { nullptr };
    // The program's arguments after its name, separated by blanks; an argument
    // holding a blank or a tab is enclosed in double quotes.
    LPSTR m_lpCmdLine { nullptr };
    // How the main window is first shown: 1, shown normally (SW_SHOWNORMAL).
    int m_nCmdShow { 1 };
    // The thread that constructed the object: the application's thread.
    DWORD m_nThreadID { 0 };
    LPCSTR m_pszAppName { nullptr };
    // The program file's name without directory and extension.
    LPCSTR m_pszExeName { nullptr };
    // The main window, once the window system gives the application one.
    void* m_pMainWnd { nullptr };

private:
    std::string m_appName;
    std::string m_exeName;
    std::string m_cmdLine;
};

// The application object of the process, or null.
CWinApp* AfxGetApp();
