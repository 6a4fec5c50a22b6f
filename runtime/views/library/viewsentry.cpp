// The views library's record in the core's list of framework libraries and
// its place in the class library's chain of extension libraries.
#include "library/viewsentry.hpp"

#include <dll.hpp>
#include <string.hpp>
#include <viewsglue.hpp>

#include <new>

namespace kel::views {

void recordLibrary(HMODULE module)
{
    // The list keeps the record; terminateModule deletes it.
    static_cast<void>(new (std::nothrow) KelDynLinkLibrary(module, KelString(kelViewsModuleName)));
}

void forgetLibrary(HMODULE module)
{
    KelDynLinkLibrary::terminateModule(module);
}

bool joinClassLibrary(HMODULE module, AFX_EXTENSION_MODULE& extension)
{
    if (!AfxInitExtensionModule(extension, module)) {
        forgetLibrary(module);
        return false;
    }
    new CDynLinkLibrary(extension);
    return true;
}

void leaveClassLibrary(AFX_EXTENSION_MODULE& extension)
{
    AfxTermExtensionModule(extension);
}

} // namespace kel::views
