// The views library's load-time entries. The raw entry runs ahead of every
// other static initialiser of the library (TW_PRIORITY_LIBRARY_ENTRY) and
// records the library, so that each registration that follows finds it;
// the registrations record the library's own instance, whose module state
// is current while they run (docs/modules-and-resources.md). The ordinary
// entry is the last of the library's ordinary statics: this unit is linked
// last. At unload the ordinary entry leaves first and the raw entry's
// counterpart, after every static destructor, removes the record.
#include "library/viewsentry.hpp"

#include <platform/kernel.hpp>
#include <platform/user.hpp>

namespace {

HMODULE viewsModule()
{
    static const char anchor = 0;
    return twModuleFromAddress(&anchor);
}

constinit AFX_EXTENSION_MODULE gExtension;

__attribute__((constructor(TW_PRIORITY_LIBRARY_ENTRY), used)) void enterViewsLibrary()
{
    kel::views::recordLibrary(viewsModule());
}

__attribute__((destructor(TW_PRIORITY_LIBRARY_ENTRY), used)) void leaveViewsLibrary()
{
    kel::views::forgetLibrary(viewsModule());
}

// The controllers' unit registers the same name for itself; the window
// system answers one number for a name, so the two agree.
const UINT gAttachControllerMessage = RegisterWindowMessage("KEL_ATTACH_CONTROLLER");

struct ClassLibraryEntry {
    ClassLibraryEntry() { kel::views::joinClassLibrary(viewsModule(), gExtension); }
    ~ClassLibraryEntry() { kel::views::leaveClassLibrary(gExtension); }
};

const ClassLibraryEntry gClassLibraryEntry;

} // namespace
