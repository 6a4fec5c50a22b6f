// The load-time entry of a project built as a shared object. The project's
// DLL entry source defines KEL_DLLRES_NAME, the upper-cased project name,
// and includes this header once. As the libraries' own entries do, the
// entry runs ahead of the module's other static initialisers and records
// the module under that name in the list of framework libraries, so that
// the classes it registers find their descriptions in its resource fork
// ("KEL_<name>_RESOURCE_FORK"), and joins the class library's chain of
// extension modules, through which its message table is found. At unload
// both records go, after the module's static destructors.
#pragma once

#ifndef KEL_DLLRES_NAME
#error "define KEL_DLLRES_NAME, the project's upper-cased name, before including keldllx.hpp"
#endif

#include <dll.hpp>
#include <string.hpp>

#include <platform/afx_module.hpp>
#include <platform/kernel.hpp>

#include <new>

namespace {

HMODULE kelProjectModule()
{
    static const char anchor = 0;
    return twModuleFromAddress(&anchor);
}

constinit AFX_EXTENSION_MODULE kelProjectExtension;

__attribute__((constructor(TW_PRIORITY_LIBRARY_ENTRY), used)) void kelEnterProjectModule()
{
    if (AfxInitExtensionModule(kelProjectExtension, kelProjectModule()))
        new CDynLinkLibrary(kelProjectExtension);
    // The list keeps the record; terminateModule deletes it.
    static_cast<void>(new (std::nothrow) KelDynLinkLibrary(kelProjectModule(), KelString(KEL_DLLRES_NAME)));
}

__attribute__((destructor(TW_PRIORITY_LIBRARY_ENTRY), used)) void kelLeaveProjectModule()
{
    KelDynLinkLibrary::terminateModule(kelProjectModule());
    AfxTermExtensionModule(kelProjectExtension);
}

} // namespace
