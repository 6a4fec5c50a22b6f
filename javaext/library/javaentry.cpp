// The Java extension's record in the core's list of framework libraries, its
// classes in the registry, and its place in the class library's chain.
#include "library/javaentry.hpp"

#include "glue/javaglue.hpp"

#include <dll.hpp>
#include <metaobj.hpp>
#include <string.hpp>

#include <cstring>
#include <new>
#include <vector>

namespace kel::java {

void recordLibrary(HMODULE module)
{
    // The list keeps the record; terminateModule deletes it.
    static_cast<void>(new (std::nothrow) KelDynLinkLibrary(module, KelString(kelJavaModuleName)));
}

void forgetLibrary(HMODULE module)
{
    KelDynLinkLibrary::terminateModule(module);
}

void withdrawClasses(HMODULE module)
{
    // Collected first: the walk's snapshot is of the registry as it was.
    std::vector<KelMetaObject*> registered;
    KelMetaObjectIterator it;
    for (it.reset(); !it.isDone(); it.next()) {
        KelMetaObject* meta = it.getCurrentMetaObject();
        const char* moduleName = meta ? meta->moduleName() : nullptr;
        if (meta && meta->instance() == module && moduleName && std::strcmp(moduleName, kelJavaModuleName) == 0)
            registered.push_back(meta);
    }
    for (KelMetaObject* meta : registered) {
        const KelAtom name = meta->className();
        if (KelMetaObject::getMetaObject(name, true) == meta)
            KelMetaObject::setMetaObject(name, nullptr);
    }
}

bool joinClassLibrary(HMODULE module, AFX_EXTENSION_MODULE& extension, ExtensionInit init)
{
    if (!init(extension, module)) {
        withdrawClasses(module);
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

} // namespace kel::java
