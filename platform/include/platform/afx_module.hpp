// The class library's module states, its resource-module chain and its
// application object. A module state tells code which module it works for: its
// instance handle and the module its resources come from. The program has the
// application module state; every library built by the project has its own,
// which is current while the library's static initialisers run, so that what
// they register learns the library's instance handle (see
// docs/modules-and-resources.md for the start-up order of a module).
#pragma once

#include <platform/afx_app.hpp>
#include <platform/afx_object.hpp>
#include <platform/types.hpp>
#include <platform/user.hpp>

#include <string>

class CWnd;
struct AFX_MODULE_STATE;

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

// One library in the chain (the application module state's m_libraryList):
// made with new from the library's record, it joins at the end of the chain;
// AfxTermExtensionModule (or deleting it) takes it out.
class CDynLinkLibrary {
public:
    explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem = FALSE);
    virtual ~CDynLinkLibrary();
    CDynLinkLibrary(const CDynLinkLibrary&) = delete;
    CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;

    HMODULE m_hModule { nullptr };
    HMODULE m_hResource { nullptr };
    BOOL m_bSystem { FALSE };
    // The library's run-time classes: the class list of the module state that
    // was current when the record was made, the library's own when it is made
    // from the library's entry (its classes join that list afterwards).
    CRuntimeClassList& m_classList;
    CDynLinkLibrary* m_pNextDLL { nullptr };
};

// Locks of the class library's lists: a walk of a module state's class list
// holds CRIT_RUNTIMECLASSLIST, a walk of the library chain CRIT_DYNLINKLIST.
// They are one recursive lock, so that either covers a walk of both.
inline constexpr int CRIT_RUNTIMECLASSLIST = 0;
inline constexpr int CRIT_DYNLINKLIST = 1;
void AfxLockGlobals(int lockType);
void AfxUnlockGlobals(int lockType);

struct AFX_MODULE_STATE {
    HINSTANCE m_hCurrentInstanceHandle { nullptr };
    HINSTANCE m_hCurrentResourceHandle { nullptr };
    LPCSTR m_lpszCurrentAppName { nullptr };
    CWinApp* m_pCurrentWinApp { nullptr };
    BOOL m_bDLL { FALSE };
    // The run-time classes of the module, newest first.
    CRuntimeClassList m_classList;
    // In the application module state: the extension libraries, in the
    // order in which they joined.
    TwSimpleList<CDynLinkLibrary, &CDynLinkLibrary::m_pNextDLL> m_libraryList;
    // The tool-tip filter that windows created under this state offer their
    // messages to (EnableToolTips installs the class library's own), and the
    // window procedure they are created with (null: AfxWndProc).
    void (*m_pfnFilterToolTipMessage)(MSG*, CWnd*) { nullptr };
    WNDPROC m_pfnAfxWndProc { nullptr };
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
// every library of the chain in the order in which it joined, then the
// platform library, which holds the class library's own resources (the mini
// frame's caption bitmap, the tracker's cursors). When none holds it the
// answer is the current resource module, in which the caller's own look-up
// then fails.
HINSTANCE AfxFindResourceHandle(LPCSTR name, LPCSTR type);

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
