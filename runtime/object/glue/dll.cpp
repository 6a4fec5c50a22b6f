// The object library's load-time entry: the library records itself, under its
// module name "KEL_OBJECT", in the process's list of framework libraries, so
// that its resource fork ("KEL_KEL_OBJECT_RESOURCE_FORK") is read with the
// others and the meta-objects of its classes find their descriptions there.
// It also joins the class library's chain of extension libraries, through
// which numbered messages of its message table are found.
// The entry runs ahead of the library's ordinary static initialisers, the
// detach after its static destructors (docs/modules-and-resources.md).
#include <dll.hpp>
#include <objectglue.hpp>
#include <string.hpp>

#include <platform/afx_module.hpp>
#include <platform/kernel.hpp>

namespace {

HMODULE objectModule()
{
    static const char anchor = 0;
    return twModuleFromAddress(&anchor);
}

constinit AFX_EXTENSION_MODULE gExtension;

__attribute__((constructor(TW_PRIORITY_LIBRARY_ENTRY), used)) void attachObjectLibrary()
{
    if (AfxInitExtensionModule(gExtension, objectModule()))
        new CDynLinkLibrary(gExtension);
    new KelDynLinkLibrary(objectModule(), KelString(kelObjectModuleName));
}

__attribute__((destructor(TW_PRIORITY_LIBRARY_ENTRY), used)) void detachObjectLibrary()
{
    KelDynLinkLibrary::terminateModule(objectModule());
    AfxTermExtensionModule(gExtension);
}

} // namespace
