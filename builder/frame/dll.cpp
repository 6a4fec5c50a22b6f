// The builder library's load-time entries. The raw entry runs ahead of every
// other static initialiser of the library (TW_PRIORITY_LIBRARY_ENTRY) and
// records the library under "KEL_BUILDER", so that each registration that
// follows finds it and the core reads the library's fork; the registrations
// record the library's own instance, whose module state is current while
// they run (docs/modules-and-resources.md). The ordinary entry is the last
// of the library's ordinary statics (this unit is linked last): it joins the
// class library's chain, through which the library's resources are found.
// At unload the ordinary entry leaves first and the raw entry's counterpart,
// after every static destructor, removes the record.
#include "glue/builderglue.hpp"

#include <dll.hpp>
#include <string.hpp>

#include <platform/afx_module.hpp>
#include <platform/kernel.hpp>

#include <new>

namespace {

HMODULE builderModule()
{
    static const char anchor = 0;
    return twModuleFromAddress(&anchor);
}

constinit AFX_EXTENSION_MODULE gExtension;

__attribute__((constructor(TW_PRIORITY_LIBRARY_ENTRY), used)) void enterBuilderLibrary()
{
    // The list keeps the record; terminateModule deletes it. A record that
    // cannot be allocated is not made, and the load goes on.
    static_cast<void>(new (std::nothrow) KelDynLinkLibrary(builderModule(), KelString(kelBuilderModuleName)));
}

__attribute__((destructor(TW_PRIORITY_LIBRARY_ENTRY), used)) void leaveBuilderLibrary()
{
    KelDynLinkLibrary::terminateModule(builderModule());
}

struct ClassLibraryEntry {
    ClassLibraryEntry()
    {
        if (!AfxInitExtensionModule(gExtension, builderModule())) {
            KelDynLinkLibrary::terminateModule(builderModule());
            return;
        }
        new CDynLinkLibrary(gExtension);
    }
    ~ClassLibraryEntry() { AfxTermExtensionModule(gExtension); }
};

const ClassLibraryEntry gClassLibraryEntry;

} // namespace
