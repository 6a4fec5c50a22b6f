// Linked into every module the project builds: gives the module its own
// class-library module state and makes it current before the module's ordinary
// static initialisers run, so that what they register records this module's
// instance handle. module_leave.cpp, linked after the module's own objects,
// makes the previous state current again once they have run.
#include <platform/afx_module.hpp>

namespace {

// Constant-initialised: it is bound before any dynamic initialiser could run.
constinit AFX_MODULE_STATE gModuleState;

} // namespace

TW_MODULE_LOCAL AFX_MODULE_STATE* gTwPreviousModuleState = nullptr;

AFX_MODULE_STATE* AfxGetStaticModuleState()
{
    return twBindModuleState(gModuleState);
}

namespace {

__attribute__((constructor(TW_PRIORITY_MODULE_STATE), used)) void enterModule()
{
    gTwPreviousModuleState = AfxSetModuleState(AfxGetStaticModuleState());
}

} // namespace
