// KelResource: names, shared handles counted per handle, the class lists and
// the loading of a resource from a file.
#include <resource.hpp>

#include <fileinfo.hpp>
#include <kelapp.hpp>
#include <kelcoredata.hpp>
#include <kelsystem.hpp>
#include <objectregister.hpp>
#include <table.hpp>

#include <platform/gdi.hpp>
#include <platform/kernel.hpp>

#include <cstdio>
#include <cstdint>
#include <map>

namespace {

// The freeing holders of each handle. A process-wide table, since holders
// of one handle may be objects of any resource class; it is never destroyed,
// because the class lists release their resources at exit, after it would be.
std::map<void*, long>& holders()
{
    // Created on first use, so static initialisers in other source files can already count
    // handles.
    static auto* table = new std::map<void*, long>;
    return *table;
}

long gTemporaryCounter = 0;

KelAtom temporaryName()
{
    char text[32];
    // Gives kelTmpRes0, then kelTmpRes1 and so on. The nine letters, at most 20 characters of a
    // 64-bit long and the final zero make 30, which fits the 32 bytes.
    std::snprintf(text, sizeof text, "kelTmpRes%ld", gTemporaryCounter++);
    return KelAtom(text);
}

} // namespace

// When set, this hook alone decides the full path in loadFromFile; when null, the core's project
// path lookup is used.
KelFilePath (*KelResource::getFullPathFunc)(KelFilePath&) = nullptr;

KelResource::KelResource() = default;

KelResource::KelResource(const KelAtom& name) : fName(name)
{
}

KelResource::KelResource(const KelResource& other) : KelObject(other), fName(other.fName)
{
    // The class of a copy is the source's, so its freeing rule is too; the
    // virtual cannot be asked yet, so the source's counting is followed.
    fHandle = other.fHandle;
    // A copy of a counted resource adds one share, so two holders become three. A copy of an
    // uncounted one holds the same handle without a share and will not free it.
    if (fHandle && other.fCounted) {
        ++holders()[fHandle];
        fCounted = true;
    }
}

// A bare handle is counted from the start: the object takes a share and frees the handle if it
// turns out to be the last holder.
KelResource::KelResource(void* handle) : KelResource(handle, true)
{
}

KelResource::KelResource(void* handle, bool counted) : fName(temporaryName())
{
    fHandle = handle;
    if (handle && counted) {
        ++holders()[handle];
        fCounted = true;
    }
}

namespace {

// Values name a resource by string or by atom; a string is turned into an atom, and for other
// types the result is what getAtom leaves in the name.
KelAtom nameOf(const KelData& value)
{
    if (value.getType() == kelStringType)
        return KelAtom(static_cast<const char*>(KelString(value)));
    KelAtom name;
    value.getAtom(name);
    return name;
}

} // namespace

// Only the name is taken. A virtual create called from here would reach this class's empty
// version, so a subclass such as KelIcon calls its own create in its constructor.
KelResource::KelResource(const KelData& value) : fName(nameOf(value))
{
}

// Unlike setValues and the base setKelData, this also loads: after the name is set, the virtual
// create(name) lets the subclass fetch its handle.
KelResource& KelResource::operator=(const KelData& value)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    // The name is read before destroy, so the value is no longer needed once this object has been
    // emptied.
    const KelAtom name = nameOf(value);
    destroy();
    setValues(name);
    create(name);
    return *this;
}

void KelResource::setValues(const KelData& value)
{
    setValues(nameOf(value));
}

// Takes over the name and keeps the present handle. KelIcon overrides this with a full assignment
// that loads.
void KelResource::setKelData(const KelData& value)
{
    setValues(value);
}

KelResource::~KelResource()
{
    // Subclasses that never free have dropped their handle already; a
    // counted share is released here with this class's DeleteObject, since
    // the subclass part is gone.
    if (fHandle && fCounted) {
        auto found = holders().find(fHandle);
        if (found != holders().end() && --found->second == 0) {
            holders().erase(found);
            KelResource::deleteHandle(fHandle);
        }
    }
    fHandle = nullptr;
    fCounted = false;
    fName = KEL_NIL_ATOM;
    disconnect(true, true);
}

// Tells how many counted shares a handle has; 0 means that nobody counts it, not that the handle
// is invalid.
long KelResource::handleHolders(void* handle)
{
    auto found = holders().find(handle);
    return found == holders().end() ? 0 : found->second;
}

// Gives up this object's share. With three holders the count goes from 3 to 2 to 1, and only the
// step to 0 calls the virtual deleteHandle. An uncounted handle is simply forgotten.
void KelResource::releaseHandle()
{
    void* handle = fHandle;
    const bool counted = fCounted;
    // Both fields are cleared before anything is freed, so the object never refers to a deleted
    // handle and a second call does nothing.
    fHandle = nullptr;
    fCounted = false;
    if (!handle || !counted)
        return;
    auto found = holders().find(handle);
    if (found != holders().end() && --found->second == 0) {
        // The entry goes before the handle does: the system may hand out the same value again, and
        // a stale count must not be applied to the new object.
        holders().erase(found);
        deleteHandle(handle);
    }
}

// Takes a handle over, with a share only if freesHandle says that this class frees its handles.
void KelResource::setResourceHandle(void* handle)
{
    // Without this test, setting the handle already held could release its last share and then
    // store a freed handle.
    if (handle == fHandle)
        return;
    releaseHandle();
    fHandle = handle;
    if (handle && freesHandle()) {
        ++holders()[handle];
        fCounted = true;
    }
}

// Takes the other object's handle but leaves the name alone; operator= sets the name afterwards.
void KelResource::shareHandle(const KelResource& other)
{
    if (other.fHandle == fHandle)
        return;
    releaseHandle();
    fHandle = other.fHandle;
    // A handle nobody counts (an icon's, a part's) stays uncounted: this
    // object then frees nothing either.
    if (fHandle && other.fCounted && freesHandle()) {
        ++holders()[fHandle];
        fCounted = true;
    }
}

// Assigning a handle that is in the class's list makes this object equal to the listed resource,
// name included. An unlisted one gets a temporary name and is taken over by setResourceHandle.
KelResource& KelResource::operator=(void* handle)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    // The same handle again keeps the present name instead of replacing it with a temporary one.
    if (handle == fHandle)
        return *this;
    destroy();
    KelRef<KelResource> listed;
    // A null handle skips the search, but still ends with a new temporary name below.
    if (handle && lookupResource(handle, listed, getResourceList())) {
        setEqualTo(*static_cast<KelResource*>(listed));
        return *this;
    }
    fName = temporaryName();
    setResourceHandle(handle);
    return *this;
}

KelResource& KelResource::operator=(const KelResource& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        KelObject::operator=(other);
        const KelAtom name = other.fName;
        // With equal handles nothing is released or counted and only the name changes. Otherwise
        // the old share is given up before the new one is taken.
        if (other.fHandle != fHandle) {
            destroy();
            shareHandle(other);
        }
        setValues(name);
    }
    return *this;
}

KelResource& KelResource::operator=(const KelAtom& name)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    destroy();
    setValues(name);
    create(name);
    return *this;
}

// The default way to free suits GDI objects such as bitmaps; a subclass whose handles need another
// call overrides it, as KelIcon does.
void KelResource::deleteHandle(void* handle)
{
    DeleteObject(static_cast<HGDIOBJ>(handle));
}

void KelResource::create()
{
    destroy();
}

// The base loads nothing, so assigning a name to a plain KelResource gives it that name and no
// handle.
void KelResource::create(const KelAtom&)
{
}

void KelResource::create(KelFileInfo*, const KelAtom&, long)
{
}

// Clears name and share without firing probes; the assignments that follow it with setValues
// announce the change there.
void KelResource::destroy()
{
    fName = KEL_NIL_ATOM;
    releaseHandle();
}

KelAtom KelResource::getName() const
{
    return fName;
}

// Changes the name silently, whereas setValues also marks the change and fires the probes.
void KelResource::changeName(const KelAtom& name)
{
    fName = name;
}

KelTable* KelResource::getDescription(const KelAtom& list, const KelAtom& name) const
{
    // The null table is the default for a missing item, so callers can test the result for null to
    // see whether a description exists.
    const KelData item = KEL::getResourceListItem(list, name, KelData(static_cast<KelTable*>(nullptr)));
    return static_cast<KelTable*>(item);
}

// Finds the file's full path and has the virtual create read it. A path that is not found empties
// the resource without a message; a file that is found but gives no resource is reported once.
void KelResource::loadFromFile(const KelString& fileName)
{
    KelFilePath file(fileName);
    KelFilePath fullPath;
    bool found = false;
    if (getFullPathFunc) {
        fullPath = getFullPathFunc(file);
        // The platform reads either separator: the answer is in the
        // system's form, backslashes between directories.
        found = GetFileAttributes(static_cast<const char*>(fullPath)) != INVALID_FILE_ATTRIBUTES;
    } else {
        // The core's project path; outside the builder it finds nothing.
        found = KelCoreData::getgetProjectFullPath()(file, fullPath);
    }
    if (!found) {
        create();
        return;
    }
    KelFileInfo info;
    info.removeAllFiles();
    // The list keeps the name as it was asked for, while the full path under the same index 0 is
    // what create opens.
    info.fileNameList.addData(KelData(KelString(file)));
    info.setFilePath(fullPath, 0);
    // The copy is needed because create takes the name by reference and may clear fName through
    // destroy before it uses the name.
    const KelAtom name = fName;
    create(&info, name, 0);
    // create reports failure only through the nil name, so each override must leave the name nil
    // when it cannot read the file.
    if (fName == KEL_NIL_ATOM) {
        kelMessageBox(0, kelExclamationIcon, kelOkButtons, kelApplicationModal, getErrorMessage(), getErrorTitle(), 1);
    }
}

KelTypedSeq& KelResource::getResourceList()
{
    static KelTypedSeq list(kelObjectType, 8, true);
    return list;
}

// The common first step of loading: the old share is released and the new name stored. Fetching
// the handle is left to the override.
void KelResource::loadResource(const KelAtom& name)
{
    releaseHandle();
    fName = name;
}

KelString KelResource::getErrorTitle()
{
    return KelString("Import Resource Error");
}

KelString KelResource::getErrorMessage()
{
    return KelString("Invalid Resource File");
}

void KelResource::setValues(const KelAtom& name)
{
    fName = name;
    markChange();
    fireProbes();
}

// Deletes the first entry with this object's name from the class list and stops there, so later
// entries of the same name stay and the shifted indices do not matter.
void KelResource::removeResource()
{
    KelTypedSeq& list = getResourceList();
    for (long i = 0; i < list.getLength(); ++i) {
        KelProbeObject* object = list.get(i);
        auto* resource = dynamic_cast<KelResource*>(object);
        if (resource && resource->getName() == fName) {
            list.deleteValue(i);
            return;
        }
    }
}

// The title comes from the virtual getErrorTitle, so the box names the right kind of resource.
// Afterwards the resource is unnamed and without a handle.
void KelResource::displayLoadError(KelString& text)
{
    kelMessageBox(0, kelInformationIcon, kelOkButtons, kelApplicationModal, text, getErrorTitle(), 1);
    fName = KEL_NIL_ATOM;
    releaseHandle();
}

namespace {

// Linear search for the first match. Entries that are not resources are skipped, and out is left
// untouched when nothing matches.
template <typename Match>
bool lookupIn(KelTypedSeq& list, KelRef<KelResource>& out, Match match)
{
    for (long i = 0; i < list.getLength(); ++i) {
        KelProbeObject* object = list.get(i);
        auto* resource = dynamic_cast<KelResource*>(object);
        if (resource && match(*resource)) {
            out = resource;
            return true;
        }
    }
    return false;
}

} // namespace

bool KelResource::lookupResourceByName(const KelAtom& name, KelRef<KelResource>& out, KelTypedSeq& list)
{
    return lookupIn(list, out, [&](KelResource& r) { return r.getName() == name; });
}

bool KelResource::lookupResource(void* handle, KelRef<KelResource>& out, KelTypedSeq& list)
{
    return lookupIn(list, out, [&](KelResource& r) { return r.getResourceHandle() == handle; });
}

namespace {

// The second word of a resource value holds the address of its loaded object; zero means that the
// value so far has only a name.
KelProbeObject* cachedObject(const KelData& value)
{
    return reinterpret_cast<KelProbeObject*>(static_cast<std::uintptr_t>(value.words().fWord1));
}

void countCached(KelData& value)
{
    if (KelProbeObject* object = cachedObject(value))
        object->incrementRefCount();
}

void uncountCached(KelData& value)
{
    if (KelProbeObject* object = cachedObject(value))
        object->decrementRefCount();
}

} // namespace

void KelResource::installValueHooks(KelType type, KelData::ResourceHook& coreSlot, KelData::ResourceHook load,
                                    KelDataTypeInfo::ConvertHook convert)
{
    KelDataTypeInfo& row = KelDataTypeInfo::typeInfoFromType(type);
    // The plain and the deep duplicate share one hook because a resource is shared by reference,
    // not cloned. Each duplicate adds a reference and each delete drops one, so the four entries
    // must stay paired.
    row.fDuplicate = countCached;
    row.fDeepDuplicate = countCached;
    row.fDelete = uncountCached;
    row.fDeepDelete = uncountCached;
    row.fConvert = convert;
    coreSlot = load;
}

// Turns a value that only names a resource into one that also points to it. A value already loaded
// is left alone, so a second call costs no search and adds no reference.
void KelResource::loadValue(KelData& value, KelResource* (*find)(const KelAtom&))
{
    if (cachedObject(value))
        return;
    KelAtom name;
    value.getAtom(name);
    KelResource* resource = find(name);
    if (!resource)
        return;
    // Storing the pointer runs the kind's duplicate hook: the value's count.
    value.setTypeValue(value.getType(),
                       KelUnion { value.words().fWord0,
                                  static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(
                                      static_cast<KelProbeObject*>(resource))) });
}

// A Boolean target is true when the value has a name, whether or not a handle was found for it.
// For other targets the result holds the object itself, and the type asked for is not looked at.
void KelResource::convertValue(const KelData& from, KelType to, KelData& into)
{
    if (to == kelBooleanType) {
        KelAtom name;
        from.getAtom(name);
        into = KelData(name != KEL_NIL_ATOM);
        return;
    }
    into = KelData(static_cast<KelProbeObject*>(from));
}

// Builds a value from the name's first word and this object's address, so loadValue finds it
// already loaded and does not search the list.
KelData KelResource::valueOf(KelType type)
{
    KelData named(fName);
    return KelData(KelResourceData { named.words().fWord0,
                                     static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(
                                         static_cast<KelProbeObject*>(this))) },
                   type);
}

// ==== class glue: no published members

KEL_BND()

KEL_FNOFT_H(KelResource)
KEL_FNOFT_T(KelResource)
KEL_FNOFT_ET(KelResource)
KEL_FNOPT_H(KelResource, KelObject, 0)
KEL_FNOPT_T(KelResource)
KEL_FIOFT_H(KelResource)
KEL_FIOFT_T(KelResource)
KEL_FIOFT_ET(KelResource)
KEL_FIOPT_H(KelResource, KelObject, 0)
KEL_FIOPT_T(KelResource)

KEL_CTC(KelResource, 0, KEL_OBJECT)
KEL_CREATE(KelResource)
KEL_GET_MO(KelResource)
