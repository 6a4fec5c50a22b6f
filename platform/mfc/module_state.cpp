// Module states and the resource-module chain of the class library. The
// current module state is kept per thread, as the original keeps it in its
// thread state: a library that loads on one thread makes its state current for
// that thread only. The application module state and the chain are never
// destroyed, so that libraries unloading at exit can still leave the chain.
#include <platform/afx_module.hpp>
#include <platform/kernel.hpp>
#include <platform/resource.hpp>

#include <mutex>
#include <vector>

namespace {

thread_local AFX_MODULE_STATE* tCurrentModuleState = nullptr;

std::mutex& bindMutex()
{
    static std::mutex* const mutex = new std::mutex;
    return *mutex;
}

struct Chain {
    std::mutex mutex;
    std::vector<CDynLinkLibrary*> libraries;
};

Chain& chain()
{
    static Chain* const instance = new Chain;
    return *instance;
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
    {
        Chain& c = chain();
        std::lock_guard lock(c.mutex);
        for (const CDynLinkLibrary* library : c.libraries)
            modules.push_back(library->m_hResource);
    }
    for (HMODULE module : modules) {
        if (module && FindResource(module, name, type))
            return module;
    }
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
    {
        Chain& c = chain();
        std::lock_guard lock(c.mutex);
        for (CDynLinkLibrary* library : c.libraries) {
            if (library->m_hModule == state.hModule)
                leaving.push_back(library);
        }
    }
    for (CDynLinkLibrary* library : leaving)
        delete library;
    state.bInitialized = FALSE;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem)
    : m_hModule(state.hModule)
    , m_hResource(state.hResource)
    , m_bSystem(bSystem)
{
    Chain& c = chain();
    std::lock_guard lock(c.mutex);
    c.libraries.push_back(this);
}

CDynLinkLibrary::~CDynLinkLibrary()
{
    Chain& c = chain();
    std::lock_guard lock(c.mutex);
    std::erase(c.libraries, this);
}
