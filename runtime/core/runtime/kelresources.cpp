// The look-ups in the application's resource table and the libraries' base
// tables, the loading of the application's table and the merging of further
// forks into it. Tables are found by their keys (the kelKey atoms); a key that
// is missing, or that holds something other than a table, is simply not
// there.
#include "kelapp.hpp"

#include "btab.hpp"
#include "btabin.hpp"
#include "values/coreatomlist.hpp"
#include "dll.hpp"
#include "filepath.hpp"
#include "kelclass.hpp"
#include "kelsystem.hpp"
#include "metaobj.hpp"
#include "string.hpp"
#include "table.hpp"

#include <platform/afx_module.hpp>
#include <platform/kernel.hpp>
#include <platform/resource.hpp>

#include <cstring>
#include <string>

namespace {

constexpr const char* kMasterResourceType = "KEL_MASTER_RESOURCE";
constexpr unsigned int kUnknownResourceTableMessage = 2000;
constexpr unsigned int kMasterResourceMissingMessage = 2001;

// Accepts a null table, so calls can be nested: in tableAt(tableAt(t, a), b) a missing first step
// makes the whole answer null. The type is checked before the cast because get() would otherwise
// hand over a payload that is not a table.
KelTable* tableAt(KelTable* table, const KelAtom& name)
{
    if (!table || table->getType(name) != kelTableType)
        return nullptr;
    return static_cast<KelTable*>(table->get(name));
}

// The fork's resource type of a module name, however long the name.
std::string forkType(const char* moduleName)
{
    return std::string("KEL_") + moduleName + "_RESOURCE_FORK";
}

// Throws a copy of the KelString itself, so a handler has to catch KelString and not one of the
// exception classes. The text goes to the debug output first.
[[noreturn]] void throwMessage(KelString& message)
{
    OutputDebugString(message);
    throw message;
}

// The first call loads the table, so a look-up that starts here can throw the errors of loading as
// well as answer null.
KelTable* applicationTable()
{
    return kelGetAppResourceTable(KEL::fResourceTable, kelBaseTableName);
}

// The application's table first, then each library's base table in
// registration order; the first non-null answer of `find` wins.
template <typename Find>
auto searchTables(Find find) -> decltype(find(static_cast<KelTable*>(nullptr)))
{
    if (auto hit = find(applicationTable()))
        return hit;
    // A library's table is passed to `find` unchecked, so `find` has to cope with null; the
    // callers here do so through tableAt.
    for (KelDynLinkLibraryIterator libraries; !libraries.isDone(); libraries.next()) {
        if (auto hit = find(libraries.getCurrentDLL()->resourceTable()))
            return hit;
    }
    return {};
}

// The list of `listKey` in the table's view list, or in the table itself when
// it has no view list.
KelTable* viewListEntry(KelTable* table, const KelAtom& listKey, const KelAtom& name)
{
    // Once a view list exists, the table itself is no longer consulted: if the view list lacks
    // `listKey`, the answer is null even when the table holds such a list directly.
    KelTable* views = tableAt(table, kelKeyViewList);
    return tableAt(tableAt(views ? views : table, listKey), name);
}

// Frees a resource on every way out.
class LoadedResource {
public:
    // Copying is deleted below because two owners of one handle would free it twice.
    LoadedResource(HMODULE module, HRSRC resource)
        : fData(LoadResource(module, resource)), fSize(SizeofResource(module, resource))
    {
    }
    LoadedResource(const LoadedResource&) = delete;
    LoadedResource& operator=(const LoadedResource&) = delete;
    ~LoadedResource() { FreeResource(fData); }

    // The text up to its terminator, never beyond the resource's end.
    std::string text() const
    {
        auto bytes = static_cast<const char*>(LockResource(fData));
        if (!bytes)
            return {};
        std::size_t n = 0;
        while (n < fSize && bytes[n] != '\0')
            ++n;
        // The text is copied, so it stays valid after the resource has been freed.
        return std::string(bytes, n);
    }

private:
    HGLOBAL fData;
    DWORD fSize;
};

// Works in two steps. Resource number 1 of the master type holds only a text, the name of the
// resource type under which the program's fork is stored; the base table is then read from that
// type.
void readMasterFork(KelTable& table)
{
    HINSTANCE module = KEL::getHInstance();
    HRSRC master = FindResource(module, MAKEINTRESOURCE(1), kMasterResourceType);
    if (!master) {
        KelString message;
        message.formatKpjMessage(kMasterResourceMissingMessage, module);
        throwMessage(message);
    }
    LoadedResource fork(module, master);
    KelBinTabIn reader;
    // The string made by text() lives until the end of this statement, so the pointer from c_str()
    // is valid for the whole call.
    reader.readFromResFork(table, kelBaseTableName, module, fork.text().c_str());
}

// Moves every element of `from` to the end of `to`; `from` keeps its keys
// and null payloads, so that nothing is freed twice.
void moveElements(KelTable& from, KelTable& to)
{
    for (long i = 0; i < from.getLength(); ++i) {
        KelAtom name = from.getAtomFromIndex(i);
        KelType type = from.getType(i);
        // These kinds hold their payload by pointer, so the object is taken out of `from` and
        // handed on. Other kinds are inserted by value below.
        if (type == kelTableType || type == kelSeqType || type == kelBinaryType || type == kelObjectType
            || type == kelBitArrayType) {
            void* object = from.steal(i);
            KelData moved(object, type);
            // Inserting at the current length keeps the order: with 40 elements in `to`, elements
            // 0, 1 and 2 of `from` land at 40, 41 and 42. The offsets recorded by loadResFork rely
            // on this.
            to.insert(to.getLength(), name, moved);
            continue;
        }
        to.insert(to.getLength(), name, from.get(i));
    }
}

// Works one level below a plain combine: the entries of `from` are themselves lists, and each is
// joined to the list of the same key in `into`, which is created if missing. Entries that are not
// tables are skipped.
void combineEachEntry(KelTable& from, KelTable& into)
{
    for (long i = 0; i < from.getLength(); ++i) {
        if (from.getType(i) != kelTableType)
            continue;
        into.getOrCreate(from.getAtomFromIndex(i))->combine(static_cast<KelTable*>(from.get(i)));
    }
}

} // namespace

// A null module and the program's own handle both mean the application's table. A handle that
// belongs to no registered library throws instead of answering null, and so do the look-ups below
// that take a module.
KelTable* KEL::getResourceTable(void* module)
{
    if (!module || module == AfxGetAppModuleState()->m_hCurrentInstanceHandle)
        return applicationTable();
    for (KelDynLinkLibraryIterator libraries; !libraries.isDone(); libraries.next()) {
        KelDynLinkLibrary* library = libraries.getCurrentDLL();
        if (library->isInstance(module))
            return library->resourceTable();
    }
    KelString message;
    message.formatKpjMessage(kUnknownResourceTableMessage);
    throwMessage(message);
}

// Answers the whole list from the first table that has one of this kind; lists of the same kind in
// later tables are not joined to it.
KelTable* KEL::getResourceList(const KelAtom& kind)
{
    return searchTables([&](KelTable* table) { return tableAt(tableAt(table, kelKeyResourcesList), kind); });
}

// Unlike getResourceList, goes on searching when a list lacks the name. If the application's list
// of a kind has no "Red" but a library's list has one, the library's entry is found here, while
// getResourceList still answers the application's list.
KelData KEL::getResourceListItem(const KelAtom& kind, const KelAtom& name, const KelData& defaultValue)
{
    KelTable* list = searchTables([&](KelTable* table) -> KelTable* {
        KelTable* items = tableAt(tableAt(table, kelKeyResourcesList), kind);
        // Tests for the entry and not for its value, so an entry holding zero or nothing still
        // wins over the default.
        return items && items->entryExists(name) ? items : nullptr;
    });
    return list ? KelData(list->get(name)) : KelData(defaultValue);
}

// Looks in the application's table alone, and in the opposite order to viewListEntry: the list in
// the table itself comes first, the one in the view list second.
KelTable* KEL::getComposerTemplate(const KelAtom& name)
{
    KelTable* table = applicationTable();
    KelTable* composers = tableAt(table, kelKeyComposerList);
    if (!composers)
        composers = tableAt(tableAt(table, kelKeyViewList), kelKeyComposerList);
    return tableAt(composers, name);
}

KelTable* KEL::getContainer(const KelAtom& name)
{
    return searchTables([&](KelTable* table) { return viewListEntry(table, kelKeyContainerList, name); });
}

KelTable* KEL::getDecoration(const KelAtom& name)
{
    return searchTables([&](KelTable* table) { return viewListEntry(table, kelKeyDecorationList, name); });
}

bool KEL::typeExists(const KelAtom& type)
{
    // The search needs an answer that can be null, so it returns the list in which the type was
    // found. An entry of whatever kind counts, even one whose class table has not been read yet.
    return searchTables([&](KelTable* table) -> KelTable* {
               KelTable* types = tableAt(table, kelKeyTypesList);
               return types && types->entryExists(type) ? types : nullptr;
           })
        != nullptr;
}

KelTable* KEL::getProjectDescriptor(void* module)
{
    return tableAt(getResourceTable(module), kelKeyProject);
}

KelTable* KEL::getTypesList(void* module)
{
    return tableAt(getResourceTable(module), kelKeyTypesList);
}

long KEL::getTypeIndex(void* module, const KelAtom& type)
{
    KelTable* types = getTypesList(module);
    return types ? types->getIndexFromAtom(type) : -1;
}

// Null does not prove that the type is unknown: a listed type has no table here until its class
// table has been read, which for the core's classes happens on first use.
KelTable* KEL::getTypeTable(void* module, const KelAtom& type)
{
    return tableAt(getTypesList(module), type);
}

// Valid indices run from 0 to the length less one; others answer null, as does an entry that is
// not a table.
KelTable* KEL::getTypeTable(void* module, long index)
{
    KelTable* types = getTypesList(module);
    if (!types || index < 0 || index >= types->getLength() || types->getType(index) != kelTableType)
        return nullptr;
    return static_cast<KelTable*>(types->get(index));
}

// The number of types that were in the module's list before the fork was merged, as recorded by
// loadResFork. A type at index 2 of a fork with offset 40 is therefore at index 42. The answer 0
// stands both for a fork that was never merged and for one merged into an empty list.
long KEL::getOffset(void* module, const char* moduleName)
{
    KelTable* modules = tableAt(getResourceTable(module), kelKeyModuleList);
    KelAtom name(moduleName);
    if (!modules || !modules->entryExists(name))
        return 0;
    return static_cast<long>(modules->get(name));
}

// True means that the fork is in the table, whether merged now or earlier; only a missing name
// gives false. Errors in loading or reading leave as exceptions.
bool KEL::loadResFork(const char* moduleName, void* module)
{
    // No name, no fork to name.
    if (!moduleName || !*moduleName)
        return false;
    KEL_ASSERT_APPLICATION_THREAD("a resource fork joined off the application's thread");
    applicationTable();
    KelTable* target = getResourceTable(module);
    KelAtom name(moduleName);
    KelTable* modules = tableAt(target, kelKeyModuleList);
    // The module list doubles as the record of what has been merged. Without this test a second
    // call would append the fork's types again and overwrite the offset.
    if (modules && modules->entryExists(name))
        return true;

    KelTable fork(4, false, false);
    HMODULE source = static_cast<HMODULE>(module ? module : GetModuleHandle(nullptr));
    KelBinTabIn reader;
    // Reads into a separate table before the target is touched, so a read that throws leaves the
    // target without a module entry and the call can be repeated.
    reader.readFromResFork(fork, kelBaseTableName, source, forkType(moduleName).c_str());

    // The length has to be taken before the loop moves the fork's types in, as it is the index
    // that the first of them will get.
    KelTable* types = tableAt(target, kelKeyTypesList);
    long typesBefore = types ? types->getLength() : 0;
    target->getOrCreate(kelKeyModuleList)->set(name, KelData(typesBefore));

    KelTable* styles = nullptr;
    for (long i = 0; i < fork.getLength(); ++i) {
        if (fork.getType(i) != kelTableType)
            continue;
        const KelAtom& entry = fork.getAtomFromIndex(i);
        auto* from = static_cast<KelTable*>(fork.get(i));
        KelTable* into = target->getOrCreate(entry);
        if (entry == kelKeyEnumTable || entry == kelKeyStyleTable) {
            into->combine(from);
            // Points to the merged table in the target and not to the fork's, which is gone when
            // this function returns.
            if (entry == kelKeyStyleTable)
                styles = into;
        } else if (entry == kelKeyTypesList) {
            moveElements(*from, *into);
        } else if (entry == kelKeyViewList || entry == kelKeyResourcesList) {
            combineEachEntry(*from, *into);
        }
    }
    // Handed over after the loop, when the fork's styles have been joined in, and only if an
    // application object exists.
    if (styles) {
        if (KEL* app = KELp())
            app->addStyleList(styles, true);
    }
    return true;
}

// A filled slot is returned as it is, whatever `tableName` says. An empty one is filled from the
// program's own resources when the name is the base table's, and otherwise from the file of that
// name.
KelTable* kelGetAppResourceTable(KelTable*& slot, const char* tableName)
{
    if (slot)
        return slot;
    KEL_ASSERT_APPLICATION_THREAD("an application's resource table read off the application's thread");
    slot = new KelTable(4, false, false);
    try {
        if (std::strcmp(tableName, kelBaseTableName) != 0)
            slot->read(KelFilePath(tableName));
        else
            readMasterFork(*slot);
    } catch (...) {
        // Emptying the slot keeps a half-read table from being taken for a loaded one, and lets a
        // later call try again.
        delete slot;
        slot = nullptr;
        throw;
    }
    return slot;
}

void kelDeleteAppResourceTable()
{
    if (!KEL::fResourceTable)
        return;
    void* program = AfxGetAppModuleState()->m_hCurrentInstanceHandle;
    // Class tables are kept inside the types list of their module's table, so the program's
    // classes must let go of theirs before the table is deleted. Classes of other modules keep
    // theirs.
    for (KelMetaObjectIterator classes; !classes.isDone(); classes.next()) {
        auto* meta = dynamic_cast<KelRTMetaObject*>(classes.getCurrentMetaObject());
        if (meta && (!meta->instance() || meta->instance() == program))
            meta->forgetClassTable();
    }
    delete KEL::fResourceTable;
    // Null makes the next look-up load the table afresh.
    KEL::fResourceTable = nullptr;
}

// Without a project descriptor the three strings keep what the caller put in them. With one, all
// three are overwritten, a missing entry by its fallback word.
void kelGetApplicationInfo(KelString& company, KelString& product, KelString& version)
{
    KelTable* descriptor = KEL::getProjectDescriptor(nullptr);
    if (!descriptor)
        return;
    auto text = [&](const KelAtom& entry, const char* fallback) {
        return descriptor->entryExists(entry) ? KelString(descriptor->get(entry)) : KelString(fallback);
    };
    company = text(kelKeyCompanyName, "Company");
    product = text(kelKeyProductName, "Product");
    version = text(kelKeyProductVersion, "Version");
}
