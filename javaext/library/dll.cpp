// The Java extension's load-time entries. The raw entry runs ahead of every
// other static initialiser of the library (TW_PRIORITY_LIBRARY_ENTRY) and
// records the library under "JAVABLD", so that each registration that
// follows finds it and the core reads the library's fork; the registrations
// record the library's own instance, whose module state is current while
// they run (docs/modules-and-resources.md). The ordinary entry is the last
// of the library's ordinary statics (this unit is linked last): it joins the
// class library's chain, through which the library's resources are found.
// At unload the ordinary entry leaves first and the raw entry's
// counterpart, after every static destructor, removes the record.
#include "library/javaentry.hpp"

#include <platform/kernel.hpp>
#include <platform/user.hpp>

namespace {

HMODULE javaModule()
{
    static const char anchor = 0;
    return twModuleFromAddress(&anchor);
}

constinit AFX_EXTENSION_MODULE gExtension;

__attribute__((constructor(TW_PRIORITY_LIBRARY_ENTRY), used)) void enterJavaExtension()
{
    kel::java::recordLibrary(javaModule());
}

__attribute__((destructor(TW_PRIORITY_LIBRARY_ENTRY), used)) void leaveJavaExtension()
{
    kel::java::forgetLibrary(javaModule());
}

// Registered by name, as every unit of the framework that speaks to
// controllers does; the window system answers one number for a name, so the
// library and the views library agree. The library neither sends nor
// handles it.
const UINT gAttachControllerMessage = RegisterWindowMessage("KEL_ATTACH_CONTROLLER");

struct ClassLibraryEntry {
    ClassLibraryEntry() { kel::java::joinClassLibrary(javaModule(), gExtension); }
    ~ClassLibraryEntry() { kel::java::leaveClassLibrary(gExtension); }
};

const ClassLibraryEntry gClassLibraryEntry;

} // namespace
