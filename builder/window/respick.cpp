// The resource pickers and the selection manager's making of them.
#include "window/respick.hpp"

#include "glue/builderregister.hpp"
#include "project/projdata.hpp"
#include "project/selectmgr.hpp"
#include "window/projview.hpp"
#include "window/propobj.hpp"

#include <font.hpp>
#include <kelapp.hpp>

#include <algorithm>
#include <string>
#include <strings.h>
#include <vector>

namespace {

// Lets a property sheet choose a project resource by name, with one shared set of templates
// serving bitmaps, icons and cursors and separate code turning a chosen font into a project font.
// A value enters through setData, which stores its resource in the manager's current element and
// calls init to rebuild the sorted name list and select the matching row. Selecting a row fires a
// probe that runs resourceSelected, which puts a freshly loaded element into the same slot, and
// getData reads that slot back. The slot belongs to the manager, so pickers bound to one manager
// share it.
const char* const kNone = "(None)";
constexpr unsigned short kSelectionProbe = 1024;

// What one kind of list picker reaches: the manager's current element and
// the element's run-time resource.
template <class Manager, class Element, class Resource>
struct ListKind {
    // A pointer to member, so manager->*kind.current is the manager's own reference and can be
    // assigned as well as read. This is what lets one template serve three unrelated field names.
    KelRef<Element> Manager::*current;
    KelRef<Resource> Element::*resource;
    KelType type;
};

constexpr ListKind<KelBitmaps, KelBitmapEl, KelBitmap> kBitmaps { &KelBitmaps::fCurrentBitmapEl,
                                                                  &KelBitmapEl::fBitmap, kelBitmapType };
constexpr ListKind<KelIcons, KelIconEl, KelIcon> kIcons { &KelIcons::fCurrentIconEl, &KelIconEl::fIcon,
                                                          kelIconType };
constexpr ListKind<KelCursors, KelCursorEl, KelCursor> kCursors { &KelCursors::fCurrentCursorEl,
                                                                  &KelCursorEl::fCursor, kelCursorType };

// The manager of the open project's root, the same the picker was bound
// to; a picker that outlives its project reaches none.
template <class Manager>
Manager* stillOpen(const KelRef<Manager>& bound, KelResourceElMgr* open)
{
    Manager* own = bound;
    // Both sides are compared as the same base pointer type. The test for null comes first, so an
    // unbound picker does not count as open when no project manager is set either.
    return own && static_cast<KelResourceElMgr*>(own) == open ? own : nullptr;
}

template <class Manager, class Element, class Resource>
void startEmpty(Manager* manager, const ListKind<Manager, Element, Resource>& kind)
{
    // The slot may still hold the element that an earlier picker left there, so a new picker
    // replaces it instead of showing that one's preview.
    if (manager)
        (manager->*kind.current) = new Element;
}

template <class Manager, class Element, class Resource>
void select(Manager* manager, const ListKind<Manager, Element, Resource>& kind,
            KelPrimitiveArray<KelAtomString>& list, long index)
{
    // An index outside the list leaves the current element as it was. With three rows, 0 to 2
    // pass, while -1 and 3 return here before the list is read.
    if (index < 0 || index >= list.length() || !manager)
        return;
    const KelAtom name = static_cast<KelAtomString*>(list.getElementPtr(index))->getAtom();
    // A stand-alone element for the preview and the value: it joins no list.
    KelRef<Element> shown = new Element(name == KelAtom(kNone) ? KEL_NIL_ATOM : name);
    // Loaded before it is put in the slot, so whoever reads the manager's current element finds
    // the resource already looked up.
    shown->loadResource();
    (manager->*kind.current) = shown;
}

template <class Manager, class Element, class Resource>
KelData valueOf(Manager* manager, const ListKind<Manager, Element, Resource>& kind)
{
    Element* current = manager ? static_cast<Element*>(manager->*kind.current) : nullptr;
    // Three things can be missing, the manager, its current element and the element's resource,
    // and each of them leads to the nil value below.
    Resource* resource = current ? static_cast<Resource*>(current->*kind.resource) : nullptr;
    KelData value;
    if (resource)
        return resource->getKelData(value);
    // No resource: a value of the kind that names none.
    const KelData nil { KEL_NIL_ATOM };
    // The nil atom's first data word becomes the first word of the resource data and 0 the second.
    // Passing the kind's type keeps an empty bitmap value typed kelBitmapType, so code that
    // switches on the type still sees a bitmap.
    return KelData(KelResourceData { nil.words().fWord0, 0 }, kind.type);
}

// The resource a value holds: a resource value of the kind, or the object
// itself; null for any other value.
template <class Resource>
Resource* resourceIn(KelData& value, KelType type)
{
    // The type is tested before the value is read as an object pointer, since a number or string
    // value holds no such pointer. The dynamic_cast then turns away objects of another kind, so an
    // icon handed to the bitmap picker gives null.
    const int held = value.getType();
    if (held != type && held != kelObjectType && held != kelProbeObjectType)
        return nullptr;
    return dynamic_cast<Resource*>(static_cast<KelProbeObject*>(value));
}

template <class Manager, class Element, class Resource>
void take(Manager* manager, const ListKind<Manager, Element, Resource>& kind, KelData& value)
{
    if (!manager)
        return;
    Resource* resource = resourceIn<Resource>(value, kind.type);
    // Unlike select, this changes the current element in place and makes a new one only when the
    // slot is empty.
    Element* current = manager->*kind.current;
    if (!current) {
        (manager->*kind.current) = new Element;
        current = manager->*kind.current;
    }
    (current->*kind.resource) = resource;
    // The name must follow the resource, because init finds the row to select through currentName.
    // A bitmap named "logo" names the element "logo" and so leads to that row; a null resource
    // gives the nil atom and leads to row 0.
    current->elementName(resource ? resource->getName() : KEL_NIL_ATOM);
}

template <class Manager, class Element, class Resource>
KelAtom currentName(Manager* manager, const ListKind<Manager, Element, Resource>& kind)
{
    Element* current = manager ? static_cast<Element*>(manager->*kind.current) : nullptr;
    return current ? current->elementName() : KEL_NIL_ATOM;
}

std::string text(const KelAtom& name)
{
    // A std::string must not be built from a null pointer, so an atom without text becomes the
    // empty string.
    const char* chars = name.str();
    return chars ? chars : "";
}

// Restores the project tree's selection of added elements however add
// ends.
struct KeepTreeSelection {
    KeepTreeSelection() { KelProjViewTreeAdp::fSelectAddedElements = false; }
    ~KeepTreeSelection() { KelProjViewTreeAdp::fSelectAddedElements = true; }
    // Not copyable, because the destructor of a copy would set the shared flag back to true while
    // the first object's scope is still running.
    KeepTreeSelection(const KeepTreeSelection&) = delete;
    KeepTreeSelection& operator=(const KeepTreeSelection&) = delete;
};

// Chooses the picker class by the property's resource type. Any other type gives an empty
// reference, which the caller has to test for.
KelRef<KelPropertyObject> makePicker(KelType type)
{
    switch (type) {
    case kelBitmapType:
        return KelRef<KelPropertyObject>(new KelBitmapPicker);
    case kelIconType:
        return KelRef<KelPropertyObject>(new KelIconPicker);
    case kelCursorType:
        return KelRef<KelPropertyObject>(new KelCursorPicker);
    case kelFontType:
        return KelRef<KelPropertyObject>(new KelFontPicker);
    case kelResourceSeqType:
        return KelRef<KelPropertyObject>(new KelResSeqPicker);
    default:
        return KelRef<KelPropertyObject>();
    }
}

// Nothing reads this constant. Its initializer stores makePicker in the selection manager's
// function pointer, and the comma expression then yields true, so the hook is set during static
// initialization without the selection manager having to name the picker classes.
[[maybe_unused]] const bool gSelectionMakesPickers = (KelProjElSelectMgr::fPickerFunc = &makePicker, true);

} // namespace

// ==== the base

KelPicker::KelPicker() : fRoot(KelResources::fProjectResources)
{
    watchSelection();
}

KelPicker::KelPicker(const KelPicker& other)
    : KelPropertyObject(other), fResourceList(other.fResourceList), fResourceType(other.fResourceType),
      fRoot(other.fRoot)
{
    // The probe is registered for one particular object, so the copy has to register itself for
    // changes in its own list to reach it.
    watchSelection();
}

KelPicker::~KelPicker()
{
    // The callback and object must be the same pair that watchSelection registered. This runs in
    // the destructor's body, while fResourceList still exists; members are destroyed only
    // afterwards.
    fResourceList.fSelectedAt.removeProbe(static_cast<KelProbeCallback>(&KelPicker::selectionProbe), this);
}

KelPicker& KelPicker::operator=(const KelPicker& other)
{
    // No probe is registered here, since this object did that when it was constructed and a second
    // registration would be one more than the destructor removes.
    if (this != &other) {
        KelPropertyObject::operator=(other);
        fResourceList = other.fResourceList;
        fResourceType = other.fResourceType;
        fRoot = other.fRoot;
    }
    return *this;
}

void KelPicker::watchSelection()
{
    fResourceList.fSelectedAt.addProbe(static_cast<KelProbeCallback>(&KelPicker::selectionProbe), this,
                                       kSelectionProbe);
}

void KelPicker::selectionProbe(KelProbeObject*)
{
    // A virtual call, so a change of row reaches the derived picker and its manager. The base
    // version changes nothing.
    resourceSelected(fResourceList.fSelectedAt);
}

KelFilePath& KelPicker::startFolder()
{
    // Initialized once, on the first call, and returned by reference so that add can assign the
    // new folder through it.
    static KelFilePath folder = KEL::getLaunchPath();
    return folder;
}

void KelPicker::add()
{
    // Declared first and therefore destroyed last, so the flag stays false through the adding and
    // through the init at the end.
    KeepTreeSelection keep;
    KelRef<KelResourceFilePropertyObject> chooser
        = new KelResourceFilePropertyObject(startFolder(), static_cast<int>(fResourceType), true);
    // When activate returns false nothing is added and the folder stays as it was, but the list is
    // still rebuilt below.
    if (chooser->activate()) {
        // The folder is taken from the first file only, and the count is checked because there may
        // be no file 0.
        if (chooser->fFileInfo.getNumFiles() > 0)
            startFolder() = KelFilePath(chooser->fFileInfo.getFilePath(0).getDrivePath());
        KelResourceElMgr* manager = nullptr;
        // Only the three listed kinds have a manager here. For any other type the pointer stays
        // null and the chosen files are not added.
        switch (fResourceType) {
        case kelBitmapType:
            manager = KelProjectData::getProjectBitmaps();
            break;
        case kelIconType:
            manager = KelProjectData::getProjectIcons();
            break;
        case kelCursorType:
            manager = KelProjectData::getProjectCursors();
            break;
        default:
            break;
        }
        if (manager)
            manager->addResource(chooser, false, 0);
    }
    init();
}

void KelPicker::resourceSelected(KelNum<long>& index)
{
    static_cast<void>(static_cast<long>(index));
}

KelBaseArray* KelPicker::getList()
{
    // With no list, init stops right after clearing, so a picker that does not override this shows
    // no rows at all, not even "(None)".
    return nullptr;
}

KelAtom KelPicker::getResourceName()
{
    return KEL_NIL_ATOM;
}

void KelPicker::init()
{
    KelBaseArray* list = getList();
    // Cleared before the test for null, so names from an earlier call do not remain when the
    // manager is gone.
    fResourceList.removeAll(false);
    if (!list)
        return;
    // Names are gathered apart from the shown list so that they can be sorted before "(None)" goes
    // in front; it would otherwise be sorted in among them.
    std::vector<std::string> names;
    for (long i = 0; i < list->length(); ++i) {
        auto* element = dynamic_cast<KelProjectElement*>(static_cast<KelProbeObject*>(list->elementAt(i)));
        if (element)
            names.push_back(text(element->elementName()));
    }
    // By text, as the managers sort their lists: atoms alone order by
    // their records, which follow no text.
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; });
    // Row 0 is reserved for this entry, which is why the search below starts at 1.
    fResourceList.add(KelAtomString(kNone));
    for (const std::string& name : names)
        fResourceList.add(KelAtomString(name.c_str()));
    const KelAtom current = getResourceName();
    // Row 0 is the answer unless a name matches. For resources "b" and "A" the rows are "(None)",
    // "A", "b", so a current name of "b" gives 2, while a nil or unlisted name leaves 0. Of equal
    // names the first row wins.
    long at = 0;
    if (current != KEL_NIL_ATOM) {
        for (long i = 1; i < fResourceList.length(); ++i) {
            if (static_cast<KelAtomString*>(fResourceList.getElementPtr(i))->getAtom() == current) {
                at = i;
                break;
            }
        }
    }
    // Comes last because changing the selection runs resourceSelected, which replaces the
    // manager's current element. The current name had to be read from that element first, and the
    // rows have to be in place for the index to find its name.
    fResourceList.singleSelectAt(at);
}

// ==== bitmaps, icons, cursors

KelBitmapPicker::KelBitmapPicker()
{
    // fBitmaps points at a member inside the root, so it is valid only while fRoot holds the root.
    // Without a root it stays empty and manager() returns null, which the shared templates accept.
    if (KelResources* root = fRoot)
        fBitmaps = &root->fBitmaps;
    // The constructor leaves the name list empty; setData and add fill it through init.
    startEmpty(manager(), kBitmaps);
    fResourceType = kelBitmapType;
}

// The copy is bound to the same manager and does not call startEmpty, so the element being
// previewed stays in place.
KelBitmapPicker::KelBitmapPicker(const KelBitmapPicker& other) : KelPicker(other), fBitmaps(other.fBitmaps) { }

KelBitmapPicker::~KelBitmapPicker() = default;

KelBitmapPicker& KelBitmapPicker::operator=(const KelBitmapPicker& other)
{
    if (this != &other) {
        KelPicker::operator=(other);
        fBitmaps = other.fBitmaps;
    }
    return *this;
}

KelBitmaps* KelBitmapPicker::manager() const
{
    // Checked anew on each call and not remembered, because the open project can change during the
    // picker's life.
    return stillOpen(fBitmaps, KelResourceElMgr::fProjectManagers.bitmaps);
}

KelData KelBitmapPicker::getData()
{
    return valueOf(manager(), kBitmaps);
}

void KelBitmapPicker::setData(KelData& value)
{
    // This order matters: init selects the row by the name that take has just stored in the
    // current element.
    take(manager(), kBitmaps, value);
    init();
}

void KelBitmapPicker::resourceSelected(KelNum<long>& index)
{
    select(manager(), kBitmaps, fResourceList, index);
}

KelBaseArray* KelBitmapPicker::getList()
{
    KelBitmaps* own = manager();
    // The manager's own array, not a copy, so the next init sees resources added since the last
    // one.
    return own ? &own->fResources : nullptr;
}

KelAtom KelBitmapPicker::getResourceName()
{
    return currentName(manager(), kBitmaps);
}

KelIconPicker::KelIconPicker()
{
    // The same binding as for bitmaps: without a root, fIcons stays empty and every operation on
    // the manager does nothing or gives an empty result.
    if (KelResources* root = fRoot)
        fIcons = &root->fIcons;
    startEmpty(manager(), kIcons);
    fResourceType = kelIconType;
}

KelIconPicker::KelIconPicker(const KelIconPicker& other) : KelPicker(other), fIcons(other.fIcons) { }

KelIconPicker::~KelIconPicker() = default;

KelIconPicker& KelIconPicker::operator=(const KelIconPicker& other)
{
    if (this != &other) {
        KelPicker::operator=(other);
        fIcons = other.fIcons;
    }
    return *this;
}

KelIcons* KelIconPicker::manager() const
{
    return stillOpen(fIcons, KelResourceElMgr::fProjectManagers.icons);
}

KelData KelIconPicker::getData()
{
    return valueOf(manager(), kIcons);
}

void KelIconPicker::setData(KelData& value)
{
    // A value that holds no icon clears the element's resource and name, so init then goes to
    // "(None)".
    take(manager(), kIcons, value);
    init();
}

void KelIconPicker::resourceSelected(KelNum<long>& index)
{
    select(manager(), kIcons, fResourceList, index);
}

KelBaseArray* KelIconPicker::getList()
{
    KelIcons* own = manager();
    return own ? &own->fResources : nullptr;
}

KelAtom KelIconPicker::getResourceName()
{
    return currentName(manager(), kIcons);
}

KelCursorPicker::KelCursorPicker()
{
    // Here too the handle points into the root, which the base class keeps alive through fRoot.
    if (KelResources* root = fRoot)
        fCursors = &root->fCursors;
    startEmpty(manager(), kCursors);
    fResourceType = kelCursorType;
}

KelCursorPicker::KelCursorPicker(const KelCursorPicker& other) : KelPicker(other), fCursors(other.fCursors) { }

KelCursorPicker::~KelCursorPicker() = default;

KelCursorPicker& KelCursorPicker::operator=(const KelCursorPicker& other)
{
    if (this != &other) {
        KelPicker::operator=(other);
        fCursors = other.fCursors;
    }
    return *this;
}

KelCursors* KelCursorPicker::manager() const
{
    return stillOpen(fCursors, KelResourceElMgr::fProjectManagers.cursors);
}

KelData KelCursorPicker::getData()
{
    // Without a manager, element or resource this is still a value of type kelCursorType, with the
    // nil name.
    return valueOf(manager(), kCursors);
}

void KelCursorPicker::setData(KelData& value)
{
    take(manager(), kCursors, value);
    init();
}

void KelCursorPicker::resourceSelected(KelNum<long>& index)
{
    select(manager(), kCursors, fResourceList, index);
}

KelBaseArray* KelCursorPicker::getList()
{
    KelCursors* own = manager();
    return own ? &own->fResources : nullptr;
}

KelAtom KelCursorPicker::getResourceName()
{
    return currentName(manager(), kCursors);
}

// ==== fonts and sequences

KelFontPicker::~KelFontPicker() = default;

KelFontPicker& KelFontPicker::operator=(const KelFontPicker& other)
{
    if (this != &other)
        KelPicker::operator=(other);
    return *this;
}

void KelFontPicker::setData(KelData& value)
{
    // Only an object value can carry a font description. Any other value, or an object that is not
    // a KelFontInfo, returns below and leaves fData unchanged.
    const int held = value.getType();
    auto* info = held == kelObjectType || held == kelProbeObjectType
                     ? dynamic_cast<KelFontInfo*>(static_cast<KelProbeObject*>(value))
                     : nullptr;
    if (!info)
        return;
    // Made even if the project turns out to have this font already, because the element works out
    // the name that the search below needs. If it is not added, it is released with this
    // reference.
    KelRef<KelFontEl> made = new KelFontEl(*info);
    KelAtom name = made->elementName();
    // A font chosen again is the project's font of that description, not
    // a second one of the same name.
    if (KelResourceElMgr* fonts = KelProjectData::getProjectFonts(); fonts && !fonts->getResource(name))
        fonts->fResources.add(static_cast<KelResourceEl*>(made));
    // The value refers to the font by name and not to the element, so it comes out the same
    // whether the element was added or one was already there.
    KelRef<KelFont> font = new KelFont(name);
    KelData chosen;
    fData = font->getKelData(chosen);
}

KelResSeqPicker::~KelResSeqPicker() = default;

KelResSeqPicker& KelResSeqPicker::operator=(const KelResSeqPicker& other)
{
    if (this != &other)
        KelPicker::operator=(other);
    return *this;
}

// ==== glue

KEL_FNOFT_H(KelPicker)
KEL_FNOFT_V(KelPicker, void, (), 0)
KEL_FNOFT_T(KelPicker)
KEL_FNOFT_E(KelPicker, add, kelAdapter)
KEL_FNOFT_ET(KelPicker)
KEL_FNOPT_H(KelPicker, KelPropertyObject, 1)
KEL_FNOPT_E(KelPicker, 0)
KEL_FNOPT_T(KelPicker)
KEL_FIOFT_H(KelPicker)
KEL_FIOFT_V(KelPicker, KelPrimitiveArray<KelAtomString>, 0)
KEL_FIOFT_T(KelPicker)
KEL_FIOFT_E(KelPicker, fResourceList)
KEL_FIOFT_ET(KelPicker)
KEL_FIOPT_H(KelPicker, KelPropertyObject, 1)
KEL_FIOPT_E(KelPicker, 0, 0)
KEL_FIOPT_T(KelPicker)
KEL_CTC(KelPicker, 0, KEL_BUILDER)
KEL_CREATE(KelPicker)
KEL_GET_MO(KelPicker)
KEL_BUILDER_FORCE_INSTANTIATE(KelPicker)

#define TW_PICKER_GLUE(C, FIELD, TYPE)                                                            \
    KEL_FNOFT_H(C)                                                                                \
    KEL_FNOFT_T(C)                                                                                \
    KEL_FNOFT_ET(C)                                                                               \
    KEL_FNOPT_H(C, KelPicker, 0)                                                                  \
    KEL_FNOPT_T(C)                                                                                \
    KEL_FIOFT_H(C)                                                                                \
    KEL_FIOFT_V(C, KelRef<TYPE>, 0)                                                               \
    KEL_FIOFT_T(C)                                                                                \
    KEL_FIOFT_E(C, FIELD)                                                                         \
    KEL_FIOFT_ET(C)                                                                               \
    KEL_FIOPT_H(C, KelPicker, 1)                                                                  \
    KEL_FIOPT_E(C, 0, 0)                                                                          \
    KEL_FIOPT_T(C)                                                                                \
    KEL_CTC(C, 0, KEL_BUILDER)                                                                    \
    KEL_CREATE(C)                                                                                 \
    KEL_GET_MO(C)                                                                                 \
    KEL_BUILDER_FORCE_INSTANTIATE(C)

TW_PICKER_GLUE(KelBitmapPicker, fBitmaps, KelBitmaps)
TW_PICKER_GLUE(KelIconPicker, fIcons, KelIcons)
TW_PICKER_GLUE(KelCursorPicker, fCursors, KelCursors)
TW_PICKER_GLUE(KelFontPicker, fFonts, KelFonts)
TW_PICKER_GLUE(KelResSeqPicker, fResSeqs, KelResSeqs)
