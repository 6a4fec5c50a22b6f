// The core library's load-time entry and the register of framework libraries.
// The entry runs from a constructor ahead of the core's ordinary static
// initialisers (the module's own state is already current then, see
// docs/modules-and-resources.md), and its detach from the matching destructor
// after the core's static destructors.
#include "dll.hpp"

#include "btab.hpp"
#include "btabin.hpp"
#include "kelclass.hpp"
#include "kelcoredata.hpp"
#include "keldebug.hpp"
#include "kelsystem.hpp"
#include "kelsplash.hpp"
#include "table.hpp"

#include <platform/afx_module.hpp>
#include <platform/kernel.hpp>

namespace {

KelSeq* gLibraries = nullptr;

HMODULE coreModule()
{
    static const char anchor = 0;
    return twModuleFromAddress(&anchor);
}

// A path from the root of the file tree, with or without a drive; the
// platform then never searches for the file.
bool isAbsolutePath(const char* path)
{
    if (path[0] && path[1] == ':')
        path += 2;
    return path[0] == '\\' || path[0] == '/';
}

KelDynLinkLibrary* entryAt(const KelSeq& list, long index)
{
    return reinterpret_cast<KelDynLinkLibrary*>(list.getFunc4(index));
}

} // namespace

KelDynLinkLibrary::KelDynLinkLibrary(void* module, const KelString& name)
    : fModule(module), fName(name)
{
    KEL_ASSERT_APPLICATION_THREAD("a library registered off the application's thread");
    dllList().pushFunc4(static_cast<long>(reinterpret_cast<std::uintptr_t>(this)));
}

KelDynLinkLibrary::~KelDynLinkLibrary()
{
    delete fBaseTable;
}

void KelDynLinkLibrary::loadResourceTable()
{
    KEL_ASSERT_APPLICATION_THREAD("a library's base table read off the application's thread");
    KelString type("KEL_");
    type += fName;
    type += "_RESOURCE_FORK";
    type.toUpper();
    fBaseTable = new KelTable(4, false, false);
    try {
        KelBinTabIn reader;
        reader.readFromResFork(*fBaseTable, kelBaseTableName, fModule, type);
    } catch (...) {
        delete fBaseTable;
        fBaseTable = nullptr;
        throw;
    }
    // Meta-objects registered before the table existed receive its elements.
    kelMergeMOElements();
}

KelTable* KelDynLinkLibrary::resourceTable()
{
    if (!fBaseTable)
        loadResourceTable();
    return fBaseTable;
}

void KelDynLinkLibrary::terminateModule(void* module)
{
    if (!gLibraries)
        return;
    KEL_ASSERT_APPLICATION_THREAD("a library unregistered off the application's thread");
    KelSeq& list = *gLibraries;
    for (long i = list.getLength() - 1; i >= 0; --i) {
        KelDynLinkLibrary* entry = entryAt(list, i);
        if (!entry->isInstance(module))
            continue;
        list.del(i);
        delete entry;
        if (list.getLength() == 0)
            deleteDllList();
        return;
    }
}

KelSeq& KelDynLinkLibrary::dllList()
{
    if (!gLibraries)
        gLibraries = new KelSeq(4, 8);
    return *gLibraries;
}

void KelDynLinkLibrary::deleteDllList()
{
    delete gLibraries;
    gLibraries = nullptr;
}

KelDynLinkLibraryIterator::KelDynLinkLibraryIterator()
    : KelSeqIterator(&KelDynLinkLibrary::dllList())
{
}

KelDynLinkLibrary* KelDynLinkLibraryIterator::getCurrentDLL()
{
    void* slot = KelSeqIterator::getCurrent();
    return slot ? *static_cast<KelDynLinkLibrary**>(slot) : nullptr;
}

void* KelDynLinkLibraryIterator::getCurrent()
{
    KEL_ASSERT_MSG(false, "KelDynLinkLibraryIterator::getCurrent: use getCurrentDLL");
    return nullptr;
}

KelDll::KelDll(const KelFilePath& path) : fPath(path) { }

KelDll::KelDll(KelDll&& other) : fPath(other.fPath), fModule(other.fModule)
{
    other.fPath = KelFilePath();
    other.fModule = nullptr;
}

KelDll& KelDll::operator=(KelDll&& other)
{
    if (&other == this)
        return *this;
    close();
    fPath = other.fPath;
    fModule = other.fModule;
    other.fPath = KelFilePath();
    other.fModule = nullptr;
    return *this;
}

KelDll::~KelDll()
{
    close();
}

bool KelDll::open()
{
    if (!fModule && isAbsolutePath(fPath))
        fModule = LoadLibrary(fPath);
    return dllOpen();
}

void KelDll::close()
{
    if (!fModule)
        return;
    FreeLibrary(static_cast<HMODULE>(fModule));
    fModule = nullptr;
}

namespace {

bool gDetachedOnce = false;

__attribute__((constructor(TW_PRIORITY_LIBRARY_ENTRY), used)) void attachCore()
{
    // Resources are looked up in the program unless a library says otherwise.
    AFX_MODULE_STATE* app = AfxGetAppModuleState();
    HMODULE program = GetModuleHandle(nullptr);
    app->m_hCurrentInstanceHandle = program;
    app->m_hCurrentResourceHandle = program;
    new KelDynLinkLibrary(coreModule(), KelString("KEL_CORE"));
    kelShowSplashOnce();
}

__attribute__((destructor(TW_PRIORITY_LIBRARY_ENTRY), used)) void detachCore()
{
    KelDynLinkLibrary::terminateModule(coreModule());
    if (gDetachedOnce)
        return;
    gDetachedOnce = true;
    if (KelCoreData::kelAssertionFailed() && kelTerminateAppPtr)
        kelTerminateAppPtr();
}

} // namespace
