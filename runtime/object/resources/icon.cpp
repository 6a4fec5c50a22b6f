// KelIcon: loading by name and from files; the handles stay the system's.
#include <icon.hpp>

#include <fileinfo.hpp>
#include <kelcoredata.hpp>
#include <objectregister.hpp>
#include <table.hpp>

#include <platform/afx_module.hpp>
#include <platform/gdi.hpp>
#include <platform/resource.hpp>

namespace {

// An icon's source file from its description or the builder's hook.
template <typename Hook>
KelAtom sourceFile(const KelResource& resource, const char* list, Hook hook, const KelAtom& name)
{
    // A description found in the project list settles the answer: if it has no "Source File" entry
    // the result is the nil atom, and the hook is not asked.
    if (KelTable* description = resource.getDescription(KelAtom(list), name)) {
        KelData file;
        if (description->get(KelAtom("Source File"), file))
            return KelAtom(static_cast<const char*>(KelString(file)));
        return KelAtom();
    }
    if (hook) {
        // The hook takes its atom by non-const reference, so it gets a copy and cannot change the
        // caller's name.
        KelAtom asked = name;
        return KelAtom(static_cast<const char*>(hook(asked)));
    }
    return KelAtom();
}

} // namespace

// While this hook is null, projectDataLoad can find a source file only through the "Icon List"
// description.
KelString (*KelIcon::getIconFile)(KelAtom&) = nullptr;

KelIcon::KelIcon() = default;

KelIcon::KelIcon(const KelAtom& name) : KelResource(name)
{
    create(name);
}

// The base constructor only takes the name out of the value; the loading has to be started here.
KelIcon::KelIcon(const KelData& value) : KelResource(value)
{
    create(fName);
}

// The base assignment reads the name, empties the object and then calls the virtual create(name),
// which for an icon leads to loadResource.
KelIcon& KelIcon::operator=(const KelData& value)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelResource::operator=(value);
    return *this;
}

void KelIcon::setKelData(const KelData& value)
{
    *this = value;
}

KelIcon::KelIcon(KelFileInfo* info, const KelAtom& name, long index)
{
    create(info, name, index);
}

KelIcon::KelIcon(const KelIcon& other) : KelResource(other)
{
}

// Dropping the handle first makes the base destructor skip its release. That release would call
// DeleteObject, which is not the call that frees an icon.
KelIcon::~KelIcon()
{
    fHandle = nullptr;
}

KelIcon& KelIcon::operator=(void* handle)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelResource::operator=(handle);
    return *this;
}

KelIcon& KelIcon::operator=(const KelAtom& name)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelResource::operator=(name);
    return *this;
}

KelIcon& KelIcon::operator=(const KelIcon& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this)
        KelResource::operator=(other);
    return *this;
}

// Icons are freed with DestroyIcon, not with the base's DeleteObject. releaseHandle comes here
// only for a counted handle whose last share has gone.
void KelIcon::deleteHandle(void* handle)
{
    DestroyIcon(static_cast<HICON>(handle));
}

void KelIcon::create()
{
    destroy();
}

void KelIcon::create(const KelAtom& name)
{
    loadResource(name);
}

// Replaces the content with the first icon of the file at the given index. The name is set only on
// success, so a nil name afterwards tells loadFromFile that the file gave no icon.
void KelIcon::create(KelFileInfo* info, const KelAtom& name, long index)
{
    // Emptying comes before the null check, so a null info also leaves the icon without name or
    // handle.
    destroy();
    if (!info)
        return;
    const KelFilePath path = info->getFilePath(index);
    // The builder learns the file's folder; outside it this does nothing.
    KelCoreData::getaddProjectPath()(KelFilePath(path.getDrivePath()));
    HICON icon = ExtractIcon(AfxGetInstanceHandle(), path, 0);
    // The value 1 says the file is no icon file.
    if (icon == reinterpret_cast<HICON>(1))
        icon = nullptr;
    setResourceHandle(icon);
    if (icon)
        fName = name;
}

// Icons have a list of their own, apart from the base class's, so a lookup by name here does not
// meet resources kept in that one.
KelTypedSeq& KelIcon::getResourceList()
{
    static KelTypedSeq list(kelIconType, 8, true);
    return list;
}

// Tries the program's own resources first and the project's source file second. The base call has
// already released the old handle and stored the name, which projectDataLoad then reads from
// fName.
void KelIcon::loadResource(const KelAtom& name)
{
    KelResource::loadResource(name);
    if (name == KEL_NIL_ATOM)
        return;
    HINSTANCE module = AfxFindResourceHandle(name.str(), RT_GROUP_ICON);
    // A null module is not passed on, because LoadIcon would then look among the system's
    // predefined icons.
    if (HICON icon = module ? LoadIcon(module, name.str()) : nullptr) {
        setResourceHandle(icon);
        return;
    }
    projectDataLoad();
}

void KelIcon::projectDataLoad()
{
    const KelAtom file = sourceFile(*this, "Icon List", getIconFile, fName);
    if (file != KEL_NIL_ATOM)
        loadFromFile(KelString(file.str()));
}

// This title and the message below replace the base's fixed texts in the box that loadFromFile
// shows when a file gives no icon.
KelString KelIcon::getErrorTitle()
{
    KelString text;
    text.loadKpjString(1054);
    return text;
}

KelString KelIcon::getErrorMessage()
{
    KelString text;
    text.loadKpjString(1055);
    return text;
}

// Returns the listed icon of this name, or loads a new one and lists it, so a later request for
// the same name gets the same object.
KelIcon* KelIcon::getResource(const KelAtom& name)
{
    // The list getter is an instance method, hence the temporary icon. The list itself is static,
    // so the reference outlives that temporary.
    KelTypedSeq& list = KelIcon().getResourceList();
    KelRef<KelResource> found;
    if (lookupResourceByName(name, found, list))
        return dynamic_cast<KelIcon*>(static_cast<KelResource*>(found));
    auto* icon = new KelIcon(name);
    list.pushValue(KelData(static_cast<const KelProbeObject*>(icon)));
    return icon;
}

// Like getResource, but a new icon is read from the given file info, and this object becomes a
// copy of the listed icon. When the name is already listed, info is not used.
void KelIcon::lookUpCreate(KelFileInfo* info, const KelAtom& name)
{
    KelTypedSeq& list = getResourceList();
    KelRef<KelResource> found;
    if (lookupResourceByName(name, found, list)) {
        *this = *dynamic_cast<KelIcon*>(static_cast<KelResource*>(found));
        return;
    }
    auto* icon = new KelIcon();
    icon->create(info, name, 0);
    list.pushValue(KelData(static_cast<const KelProbeObject*>(icon)));
    *this = *icon;
}

// The width is derived from the hotspot, which for an icon lies at its centre: a hotspot at 16
// gives 32. An unnamed or empty icon, or a failed query, gives 0.
long KelIcon::getWidth() const
{
    ICONINFO info {};
    if (fName == KEL_NIL_ATOM || !fHandle || !GetIconInfo(static_cast<HICON>(fHandle), &info))
        return 0;
    // GetIconInfo creates both bitmaps for the caller, so they must be deleted on each successful
    // call or they leak.
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
    return 2 * static_cast<long>(info.xHotspot);
}

long KelIcon::getHeight() const
{
    ICONINFO info {};
    if (fName == KEL_NIL_ATOM || !fHandle || !GetIconInfo(static_cast<HICON>(fHandle), &info))
        return 0;
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
    return 2 * static_cast<long>(info.yHotspot);
}

KelData& KelIcon::getKelData(KelData& value) const
{
    // valueOf is not const because it stores this object's address in the value, hence the cast.
    value = const_cast<KelIcon*>(this)->valueOf(kelIconType);
    return value;
}

void KelIcon::getIconResource(KelData& value)
{
    // The lambda is needed because a function returning KelIcon* does not convert to a pointer to
    // one returning KelResource*.
    loadValue(value, [](const KelAtom& name) -> KelResource* { return getResource(name); });
}

void KelIcon::convertKelIcon(const KelData& from, KelType to, KelData& into)
{
    convertValue(from, to, into);
}

namespace {

// Values of this kind reach their objects as soon as the library is loaded.
const bool kIconValueHooks = [] {
    // Runs during static initialisation; the constant exists only to trigger this call.
    KelResource::installValueHooks(kelIconType, KelData::fGetIconResource, KelIcon::getIconResource,
                                   KelIcon::convertKelIcon);
    return true;
}();

} // namespace

// ==== class glue: no published members

KEL_BND()

KEL_FNOFT_H(KelIcon)
KEL_FNOFT_T(KelIcon)
KEL_FNOFT_ET(KelIcon)
KEL_FNOPT_H(KelIcon, KelResource, 0)
KEL_FNOPT_T(KelIcon)
KEL_FIOFT_H(KelIcon)
KEL_FIOFT_T(KelIcon)
KEL_FIOFT_ET(KelIcon)
KEL_FIOPT_H(KelIcon, KelResource, 0)
KEL_FIOPT_T(KelIcon)

KEL_CTC(KelIcon, 0, KEL_OBJECT)
KEL_CREATE(KelIcon)
KEL_GET_MO(KelIcon)
