// Type libraries registered in the process or named by the registry store,
// and the type library and type information objects LoadRegTypeLib hands
// out over them. A library is kept as an immutable description that the
// objects share, so a library loaded before it was replaced or unregistered
// stays whole.
#include "comobject.hpp"
#include "servers.hpp"

#include <platform/oleobjects.hpp>

#include <memory>
#include <mutex>
#include <vector>

namespace {

// One type of a library. Its place in LibraryEntry::types is the index that callers pass to
// GetTypeInfo. It has no help file of its own, so the library's is reported for it.
struct TypeEntry {
    GUID guid;
    TYPEKIND kind;
    std::u16string name;
    std::u16string doc;
    DWORD helpContext;
};

// Identified by libid, major and minor together: twRegisterTypeLib keeps at most one entry per
// triple, so 1.0 and 1.1 of the same libid stand side by side. Filled by entryOf and from then on
// reached only through pointers to const, so the objects read it without the registry's mutex.
struct LibraryEntry {
    GUID libid;
    WORD major;
    WORD minor;
    std::u16string name;
    std::u16string doc;
    std::u16string helpFile;
    DWORD helpContext;
    std::vector<TypeEntry> types;
};

// The mutex guards the vector, not the entries. Hold it while walking or changing the list; an
// entry copied out as a shared_ptr may be used after unlocking.
struct Registry {
    std::mutex mutex;
    std::vector<std::shared_ptr<const LibraryEntry>> libraries;
};

Registry& registry()
{
    static Registry* instance = new Registry; // outlives the static destructors
    return *instance;
}

// Shared by both kinds of GetDocumentation. Each output may be null when the caller does not want
// it. On failure the requested texts are null and contextOut is left untouched.
HRESULT document(const std::u16string& name, const std::u16string& doc, DWORD context, const std::u16string& file,
                 BSTR* nameOut, BSTR* docOut, DWORD* contextOut, BSTR* fileOut)
{
    // Nulled before the first allocation because the chain of giveText calls stops at the first
    // failure. The clean-up then finds null in the outputs not reached, which SysFreeString
    // ignores.
    if (nameOut)
        *nameOut = nullptr;
    if (docOut)
        *docOut = nullptr;
    if (fileOut)
        *fileOut = nullptr;
    if (!tw::ole::giveText(name, nameOut) || !tw::ole::giveText(doc, docOut) || !tw::ole::giveText(file, fileOut)) {
        for (BSTR* out : { nameOut, docOut, fileOut }) {
            if (out) {
                SysFreeString(*out);
                *out = nullptr;
            }
        }
        return E_OUTOFMEMORY;
    }
    if (contextOut)
        *contextOut = context;
    return S_OK;
}

class TypeLibObject;

// Holds no description itself, only a library and a position in it. The members that use the
// library are defined after TypeLibObject, whose type is still incomplete here.
class TypeInfoObject final : public tw::ole::CountedObject<TypeInfoObject, ITypeInfo, IID_ITypeInfo> {
public:
    TypeInfoObject(TypeLibObject* library, UINT index);
    ~TypeInfoObject();

    HRESULT STDMETHODCALLTYPE GetDocumentation(MEMBERID member, BSTR* name, BSTR* doc, DWORD* helpContext,
                                               BSTR* helpFile) override;
    HRESULT STDMETHODCALLTYPE GetContainingTypeLib(ITypeLib** library, UINT* index) override;

private:
    // Never null; the reference taken in the constructor is given back in the destructor.
    TypeLibObject* fLibrary;
    // Zero-based. GetTypeInfo checks it before construction, and it stays valid because the
    // entry's list of types does not change.
    UINT fIndex;
};

class TypeLibObject final : public tw::ole::CountedObject<TypeLibObject, ITypeLib, IID_ITypeLib> {
public:
    explicit TypeLibObject(std::shared_ptr<const LibraryEntry> entry) : fEntry(std::move(entry)) { }

    const LibraryEntry& entry() const { return *fEntry; }


    UINT STDMETHODCALLTYPE GetTypeInfoCount() override { return static_cast<UINT>(fEntry->types.size()); }
    // Each call makes a new object, so asking twice for one index does not give the same pointer.
    // With three types, index 3 is refused and *info is left null.
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, ITypeInfo** info) override
    {
        if (!info)
            return E_INVALIDARG;
        *info = nullptr;
        if (index >= fEntry->types.size())
            return TYPE_E_ELEMENTNOTFOUND;
        *info = new TypeInfoObject(this, index);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoType(UINT index, TYPEKIND* kind) override
    {
        if (!kind)
            return E_INVALIDARG;
        if (index >= fEntry->types.size())
            return TYPE_E_ELEMENTNOTFOUND;
        *kind = fEntry->types[index].kind;
        return S_OK;
    }
    // A linear search; when two types share a GUID, the one listed first is returned.
    HRESULT STDMETHODCALLTYPE GetTypeInfoOfGuid(REFGUID guid, ITypeInfo** info) override
    {
        if (!info)
            return E_INVALIDARG;
        *info = nullptr;
        for (UINT i = 0; i < fEntry->types.size(); ++i) {
            if (fEntry->types[i].guid == guid)
                return GetTypeInfo(i, info);
        }
        return TYPE_E_ELEMENTNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE GetDocumentation(INT index, BSTR* name, BSTR* doc, DWORD* helpContext,
                                               BSTR* helpFile) override
    {
        // Index -1 stands for the library itself; 0 and up are its types.
        if (index == -1)
            return document(fEntry->name, fEntry->doc, fEntry->helpContext, fEntry->helpFile, name, doc,
                            helpContext, helpFile);
        if (index < 0 || static_cast<size_t>(index) >= fEntry->types.size())
            return TYPE_E_ELEMENTNOTFOUND;
        const TypeEntry& type = fEntry->types[static_cast<size_t>(index)];
        return document(type.name, type.doc, type.helpContext, fEntry->helpFile, name, doc, helpContext, helpFile);
    }

private:
    std::shared_ptr<const LibraryEntry> fEntry;
};

// A type information keeps its library alive.
TypeInfoObject::TypeInfoObject(TypeLibObject* library, UINT index) : fLibrary(library), fIndex(index)
{
    fLibrary->AddRef();
}

TypeInfoObject::~TypeInfoObject()
{
    fLibrary->Release();
}

// Only the type as a whole can be asked about, with MEMBERID_NIL. For another member the outputs
// are not written at all.
HRESULT TypeInfoObject::GetDocumentation(MEMBERID member, BSTR* name, BSTR* doc, DWORD* helpContext, BSTR* helpFile)
{
    if (member != MEMBERID_NIL)
        return TYPE_E_ELEMENTNOTFOUND;
    return fLibrary->GetDocumentation(static_cast<INT>(fIndex), name, doc, helpContext, helpFile);
}

// The caller receives a reference of its own and has to release it. The index is optional, the
// library pointer is not.
HRESULT TypeInfoObject::GetContainingTypeLib(ITypeLib** library, UINT* index)
{
    if (!library)
        return E_INVALIDARG;
    fLibrary->AddRef();
    *library = fLibrary;
    if (index)
        *index = fIndex;
    return S_OK;
}

// A copy of the description; null for one without a name or with types but
// no array.
std::shared_ptr<const LibraryEntry> entryOf(const TWTYPELIBDESC* d)
{
    if (!d || !d->name || (d->typeCount && !d->types))
        return nullptr;
    auto entry = std::make_shared<LibraryEntry>();
    entry->libid = d->libid;
    entry->major = d->majorVersion;
    entry->minor = d->minorVersion;
    entry->name = tw::ole::textOf(d->name);
    entry->doc = tw::ole::textOf(d->doc);
    entry->helpFile = tw::ole::textOf(d->helpFile);
    entry->helpContext = d->helpContext;
    for (UINT i = 0; i < d->typeCount; ++i) {
        const TWTYPEDESC& t = d->types[i];
        // One nameless type refuses the whole description; the partly filled entry is freed with
        // its shared_ptr.
        if (!t.name)
            return nullptr;
        entry->types.push_back({ t.guid, t.kind, tw::ole::textOf(t.name), tw::ole::textOf(t.doc), t.helpContext });
    }
    return entry;
}

} // namespace

HRESULT twRegisterTypeLib(const TWTYPELIBDESC* d)
{
    // Copied before the lock is taken, so the mutex is held only for the search and the pointer
    // change. The caller's description is not kept.
    std::shared_ptr<const LibraryEntry> entry = entryOf(d);
    if (!entry)
        return E_INVALIDARG;
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    for (auto& existing : r.libraries) {
        if (existing->libid == entry->libid && existing->major == entry->major && existing->minor == entry->minor) {
            // Only the list's pointer changes; objects made from the former entry go on sharing
            // that one.
            existing = entry;
            return S_OK;
        }
    }
    r.libraries.push_back(entry);
    return S_OK;
}

// The minor version has to match exactly here, unlike in LoadRegTypeLib: unregistering 1.0 leaves
// 1.2 in place. The registry store is not touched.
HRESULT twUnregisterTypeLib(REFGUID libid, WORD major, WORD minor)
{
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    for (auto it = r.libraries.begin(); it != r.libraries.end(); ++it) {
        if ((*it)->libid == libid && (*it)->major == major && (*it)->minor == minor) {
            r.libraries.erase(it);
            return S_OK;
        }
    }
    return TYPE_E_LIBNOTREGISTERED;
}

HRESULT LoadRegTypeLib(REFGUID libid, WORD major, WORD minor, LCID, ITypeLib** library)
{
    if (!library)
        return E_INVALIDARG;
    *library = nullptr;
    std::shared_ptr<const LibraryEntry> best;
    {
        Registry& r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        for (const auto& entry : r.libraries) {
            // The major version must be equal, and the highest minor not below the requested one
            // wins. With 1.0, 1.2 and 1.5 registered, a request for 1.1 gives 1.5, and one for 1.6
            // finds nothing here.
            if (entry->libid == libid && entry->major == major && entry->minor >= minor
                && (!best || entry->minor > best->minor))
                best = entry;
        }
    }
    // The store is asked only when no library of the process fits, and after the mutex is
    // released. What it gives is copied for this object and not added to the list here.
    if (!best) {
        const TWTYPELIBDESC* stored = nullptr;
        HRESULT hr = tw::ole::storedTypeLib(libid, major, minor, &stored);
        if (FAILED(hr))
            return hr;
        best = entryOf(stored);
        if (!best)
            return TYPE_E_CANTLOADLIBRARY;
    }
    *library = new TypeLibObject(best);
    return S_OK;
}
