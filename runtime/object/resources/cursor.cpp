// KelCursor: stock cursors by name, loading by name and from files; the
// handles stay the system's.
#include <cursor.hpp>

#include <fileinfo.hpp>
#include <kelcoredata.hpp>
#include <kelconst.hpp>
#include <objectregister.hpp>
#include <table.hpp>

#include <platform/afx_module.hpp>
#include <platform/gdi.hpp>
#include <platform/resource.hpp>
#include <platform/window.hpp>

// Turns a name into a cursor by trying the stock names, then the module's resources, then a file
// named by a description table or by the hook below. loadResource runs these steps in order and
// leaves the last one to projectDataLoad. getResource and lookUpCreate keep the cursors they make
// in one class-wide list and search it by name before making another. Values of the cursor kind
// reach the same list through getCursorResource, which is installed as a hook while the library
// loads.
KelString (*KelCursor::getCursorFile)(KelAtom&) = nullptr;

KelCursor::KelCursor() = default;

KelCursor::KelCursor(const KelAtom& name) : KelResource(name)
{
    // Loading is started here because a virtual call made by the base constructor would not reach
    // this class's loadResource.
    create(name);
}

KelCursor::KelCursor(const KelData& value) : KelResource(value)
{
    create(fName);
}

KelCursor& KelCursor::operator=(const KelData& value)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelResource::operator=(value);
    return *this;
}

void KelCursor::setKelData(const KelData& value)
{
    *this = value;
}

KelCursor::KelCursor(KelFileInfo* info, const KelAtom& name, long index)
{
    create(info, name, index);
}

KelCursor::KelCursor(const KelCursor& other) : KelResource(other)
{
}

KelCursor::KelCursor(void* handle) : KelResource(handle, false)
{
}

KelCursor::~KelCursor()
{
    // Cleared before the base destructor runs, which therefore finds no handle to deal with.
    fHandle = nullptr;
}

KelCursor& KelCursor::operator=(void* handle)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelResource::operator=(handle);
    return *this;
}

KelCursor& KelCursor::operator=(const KelAtom& name)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelResource::operator=(name);
    return *this;
}

KelCursor& KelCursor::operator=(const char* name)
{
    return *this = KelAtom(name);
}

KelCursor& KelCursor::operator=(const KelCursor& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        // The old handle goes before the other's is shared; without the self test above, that
        // would throw away the very handle to be copied. A source without a name hands over
        // nothing and leaves this cursor empty.
        destroy();
        if (other.fName != KEL_NIL_ATOM) {
            shareHandle(other);
            setValues(other.fName);
        }
    }
    return *this;
}

void KelCursor::deleteHandle(void* handle)
{
    DestroyCursor(static_cast<HCURSOR>(handle));
}

void KelCursor::create()
{
    destroy();
}

void KelCursor::create(const KelAtom& name)
{
    loadResource(name);
}

void KelCursor::create(KelFileInfo* info, const KelAtom& name, long index)
{
    // Precedes the null test, so a call without file information still empties the cursor.
    destroy();
    if (!info)
        return;
    // An index outside the file list does not fail: getFilePath then answers with the current
    // path.
    const KelFilePath path = info->getFilePath(index);
    // The builder learns the file's folder; outside it this does nothing.
    KelCoreData::getaddProjectPath()(KelFilePath(path.getDrivePath()));
    HCURSOR cursor = LoadCursorFromFile(path);
    setResourceHandle(cursor);
    // The name is taken only with a loaded cursor; after a failure the null handle is stored and
    // the new name is not.
    if (cursor)
        fName = name;
}

KelTypedSeq& KelCursor::getResourceList()
{
    // Created on the first call, so it does not depend on the order in which static objects of
    // different source files are initialised. All cursors share it.
    static KelTypedSeq list(kelCursorType, 8, true);
    return list;
}

bool KelCursor::setSystemCursor(const KelAtom& name)
{
    // The table is built anew on each call, so its references to the name constants are bound at
    // the time of use and not while the library loads.
    struct Stock {
        const KelAtom& name;
        LPCSTR id;
    };
    // The order in which the names are compared.
    const Stock stock[] = {
        { KEL_ARROW, IDC_ARROW },           { KEL_CROSS_HAIR, IDC_CROSS },       { KEL_TEXT_BEAM, IDC_IBEAM },
        { KEL_SIZE, IDC_SIZE },             { KEL_NESW_ARROWS, IDC_SIZENESW },   { KEL_NS_ARROWS, IDC_SIZENS },
        { KEL_NWSE_ARROWS, IDC_SIZENWSE },  { KEL_WE_ARROWS, IDC_SIZEWE },       { KEL_UP_ARROW_CURSOR, IDC_UPARROW },
        { KEL_WAIT, IDC_WAIT },
    };
    for (const Stock& s : stock) {
        if (name == s.name) {
            // A null module asks for the system's predefined cursors. Once a name matches, the
            // search is over and loadResource does not go on to the module's resources or to a
            // file.
            setResourceHandle(LoadCursor(nullptr, s.id));
            return true;
        }
    }
    return false;
}

void KelCursor::loadResource(const KelAtom& name)
{
    KelResource::loadResource(name);
    if (name == KEL_NIL_ATOM || setSystemCursor(name))
        return;
    HINSTANCE module = AfxFindResourceHandle(name.str(), RT_GROUP_CURSOR);
    // The module is tested because LoadCursor with a null one would search the predefined cursors
    // instead of the application's own. A module without the resource gives null and leads on to
    // the file lookup.
    if (HCURSOR cursor = module ? LoadCursor(module, name.str()) : nullptr) {
        setResourceHandle(cursor);
        return;
    }
    projectDataLoad();
}

void KelCursor::projectDataLoad()
{
    KelAtom file;
    // A description table takes precedence: the hook is asked only when there is none. A table
    // without a "Source File" entry leaves the file name nil, and then nothing is loaded.
    if (KelTable* description = getDescription(KelAtom("Cursor List"), fName)) {
        KelData source;
        if (description->get(KelAtom("Source File"), source))
            file = KelAtom(static_cast<const char*>(KelString(source)));
    } else if (getCursorFile) {
        // The hook takes its atom by non-const reference; the copy keeps it from changing fName.
        KelAtom asked = fName;
        file = KelAtom(static_cast<const char*>(getCursorFile(asked)));
    }
    if (file != KEL_NIL_ATOM)
        loadFromFile(KelString(file.str()));
}

KelString KelCursor::getErrorTitle()
{
    KelString text;
    text.loadKpjString(1046);
    return text;
}

KelString KelCursor::getErrorMessage()
{
    KelString text;
    text.loadKpjString(1047);
    return text;
}

KelCursor* KelCursor::getResource(const KelAtom& name)
{
    KelTypedSeq& list = KelCursor().getResourceList();
    KelRef<KelResource> found;
    if (lookupResourceByName(name, found, list))
        return dynamic_cast<KelCursor*>(static_cast<KelResource*>(found));
    auto* cursor = new KelCursor(name);
    // Later requests for this name get the same object, so a change made through the returned
    // pointer is seen by every holder.
    list.pushValue(KelData(static_cast<const KelProbeObject*>(cursor)));
    return cursor;
}

void KelCursor::lookUpCreate(KelFileInfo* info, const KelAtom& name)
{
    KelTypedSeq& list = getResourceList();
    KelRef<KelResource> found;
    // A name already listed wins: the file information is ignored and no file is read. Otherwise
    // the first file, index 0, is loaded into a new listed cursor, which is then copied into this
    // one.
    if (lookupResourceByName(name, found, list)) {
        *this = *dynamic_cast<KelCursor*>(static_cast<KelResource*>(found));
        return;
    }
    auto* cursor = new KelCursor();
    cursor->create(info, name, 0);
    list.pushValue(KelData(static_cast<const KelProbeObject*>(cursor)));
    *this = *cursor;
}

long KelCursor::getWidth() const
{
    // The system's cursor size, whatever handle this object holds, even none.
    return GetSystemMetrics(SM_CXCURSOR);
}

long KelCursor::getHeight() const
{
    return GetSystemMetrics(SM_CYCURSOR);
}

KelData& KelCursor::getKelData(KelData& value) const
{
    value = const_cast<KelCursor*>(this)->valueOf(kelCursorType);
    return value;
}

void KelCursor::getCursorResource(KelData& value)
{
    // The lambda gives getResource the base-class return type, since a function returning
    // KelCursor* does not convert to a pointer to one returning KelResource*.
    loadValue(value, [](const KelAtom& name) -> KelResource* { return getResource(name); });
}

void KelCursor::convertKelCursor(const KelData& from, KelType to, KelData& into)
{
    convertValue(from, to, into);
}

namespace {

// Values of this kind reach their objects as soon as the library is loaded.
const bool kCursorValueHooks = [] {
    KelResource::installValueHooks(kelCursorType, KelData::fGetCursorResource, KelCursor::getCursorResource,
                                   KelCursor::convertKelCursor);
    // The value itself carries no result; it gives the installation a variable whose
    // initialisation runs it.
    return true;
}();

} // namespace

// ==== class glue: no published members

KEL_BND()

KEL_FNOFT_H(KelCursor)
KEL_FNOFT_T(KelCursor)
KEL_FNOFT_ET(KelCursor)
KEL_FNOPT_H(KelCursor, KelResource, 0)
KEL_FNOPT_T(KelCursor)
KEL_FIOFT_H(KelCursor)
KEL_FIOFT_T(KelCursor)
KEL_FIOFT_ET(KelCursor)
KEL_FIOPT_H(KelCursor, KelResource, 0)
KEL_FIOPT_T(KelCursor)

KEL_CTC(KelCursor, 0, KEL_OBJECT)
KEL_CREATE(KelCursor)
KEL_GET_MO(KelCursor)
