// Linked after a module's own objects: its initialiser is the last of the
// module's ordinary static initialisers (they run in link order) and makes the
// module state that was current before the module loaded current again.
#include <platform/afx_module.hpp>

extern TW_MODULE_LOCAL AFX_MODULE_STATE* gTwPreviousModuleState;

namespace {

struct LeaveModule {
    LeaveModule() { AfxSetModuleState(gTwPreviousModuleState); }
};

const LeaveModule gLeaveModule;

} // namespace
