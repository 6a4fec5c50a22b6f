// Module states and the resource-module chain of the class library. The
// current module state is kept per thread, as the original keeps it in its
// thread state: a library that loads on one thread makes its state current for
// that thread only. The application module state, which holds the chain, is
// never destroyed, so that libraries unloading at exit can still leave it.
#include <platform/afx_module.hpp>
#include <platform/kernel.hpp>
#include <platform/resource.hpp>

#include <mutex>
#include <vector>

// Defined by the platform's compiled resource script.
void twRegisterPlatformResources();

namespace {

thread_local AFX_MODULE_STATE* tCurrentModuleState = nullptr;

std::mutex& bindMutex()
{
    static std::mutex* const mutex = new std::mutex;
    return *mutex;
}

} // namespace

AFX_MODULE_STATE* AfxGetAppModuleState()
{
    static AFX_MODULE_STATE* const state = [] {
        auto* s = new AFX_MODULE_STATE;
        s->m_hCurrentInstanceHandle = GetModuleHandle(nullptr);
        s->m_hCurrentResourceHandle = s->m_hCurrentInstanceHandle;
        return s;
    }();
    return state;
}

AFX_MODULE_STATE* AfxGetModuleState()
{
    return tCurrentModuleState ? tCurrentModuleState : AfxGetAppModuleState();
}

AFX_MODULE_STATE* AfxSetModuleState(AFX_MODULE_STATE* state)
{
    AFX_MODULE_STATE* previous = AfxGetModuleState();
    tCurrentModuleState = state;
    return previous;
}

AFX_MAINTAIN_STATE::AFX_MAINTAIN_STATE(AFX_MODULE_STATE* state)
    : m_pPrevModuleState(AfxSetModuleState(state))
{
}

AFX_MAINTAIN_STATE::~AFX_MAINTAIN_STATE()
{
    AfxSetModuleState(m_pPrevModuleState);
}

AFX_MODULE_STATE* twBindModuleState(AFX_MODULE_STATE& state)
{
    std::lock_guard lock(bindMutex());
    if (state.m_hCurrentInstanceHandle)
        return &state;
    HMODULE module = twModuleFromAddress(&state);
    if (module == GetModuleHandle(nullptr))
        return AfxGetAppModuleState();
    state.m_hCurrentInstanceHandle = module;
    state.m_hCurrentResourceHandle = module;
    state.m_bDLL = TRUE;
    return &state;
}

HINSTANCE AfxGetInstanceHandle()
{
    return AfxGetModuleState()->m_hCurrentInstanceHandle;
}

HINSTANCE AfxGetResourceHandle()
{
    return AfxGetModuleState()->m_hCurrentResourceHandle;
}

void AfxSetResourceHandle(HINSTANCE resourceHandle)
{
    AfxGetModuleState()->m_hCurrentResourceHandle = resourceHandle;
}

HINSTANCE AfxFindResourceHandle(LPCSTR name, LPCSTR type)
{
    HINSTANCE current = AfxGetResourceHandle();
    if (current && FindResource(current, name, type))
        return current;

    // FindResource takes the register's own lock; the chain is copied first so
    // that the two locks are never held together.
    std::vector<HMODULE> modules;
    AfxLockGlobals(CRIT_DYNLINKLIST);
    for (const CDynLinkLibrary* library = AfxGetAppModuleState()->m_libraryList; library; library = library->m_pNextDLL)
        modules.push_back(library->m_hResource);
    AfxUnlockGlobals(CRIT_DYNLINKLIST);
    for (HMODULE module : modules) {
        if (module && FindResource(module, name, type))
            return module;
    }
    // Last, the class library's own resources, which the platform ships.
    twRegisterPlatformResources();
    // By a function of this library's own: an exported one's address may be
    // the program's stub for it.
    HMODULE platform = twModuleFromAddress(reinterpret_cast<const void*>(&bindMutex));
    if (platform && FindResource(platform, name, type))
        return platform;
    return current;
}

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module)
{
    if (!module)
        return FALSE;
    state.hModule = module;
    state.hResource = module;
    state.bInitialized = TRUE;
    return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state)
{
    std::vector<CDynLinkLibrary*> leaving;
    AfxLockGlobals(CRIT_DYNLINKLIST);
    for (CDynLinkLibrary* library = AfxGetAppModuleState()->m_libraryList; library; library = library->m_pNextDLL) {
        if (library->m_hModule == state.hModule)
            leaving.push_back(library);
    }
    AfxUnlockGlobals(CRIT_DYNLINKLIST);
    for (CDynLinkLibrary* library : leaving)
        delete library;
    state.bInitialized = FALSE;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem)
    : m_hModule(state.hModule)
    , m_hResource(state.hResource)
    , m_bSystem(bSystem)
    , m_classList(AfxGetModuleState()->m_classList)
{
    AfxLockGlobals(CRIT_DYNLINKLIST);
    AfxGetAppModuleState()->m_libraryList.AddTail(this);
    AfxUnlockGlobals(CRIT_DYNLINKLIST);
}

CDynLinkLibrary::~CDynLinkLibrary()
{
    AfxLockGlobals(CRIT_DYNLINKLIST);
    AfxGetAppModuleState()->m_libraryList.Remove(this);
    AfxUnlockGlobals(CRIT_DYNLINKLIST);
}
