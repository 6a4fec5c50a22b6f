// The resource managers: the list of one kind's resources, look-ups by
// name, adding from chosen files or under a default name, deletion after
// the dependents are resolved, drops onto a manager and its resources; the
// eight kinds with their loading and saving; the resources root; and the
// facade's getters of the open project's managers.
#include "resources/resrces.hpp"

#include "glue/builderregister.hpp"
#include "project/project.hpp"
#include "project/projdata.hpp"

#include <ddrop.hpp>
#include <fileinfo.hpp>
#include <framewk.hpp>
#include <imglist.hpp>
#include <listbox.hpp>
#include <tool.hpp>

#include <cctype>
#include <functional>
#include <initializer_list>
#include <string>

// Holds each kind's resources in a manager's fResources and joins eight such managers, members of
// one KelResources object, to the project. When a project opens, KelResources::openResources
// splits the saved table by kind and each manager builds its elements from its part; getProperties
// runs the other way and gives the table to save. Additions by the user enter through addResource
// or a palette drop and end in addElement, while loading mostly uses the plainer append. Two
// pieces of state are shared: the manager pointers that the latest default-constructed
// KelResources registers for the facade, and gForwardingDrop, which stops a drop question from
// going round between a manager and its resource.
template class KelArray<KelResourceEl>;

namespace {

// Does nothing, so that addResource can call the selection hook before another part has filled it.
void noSelectAdded(bool) { }

// Does nothing, so that adding a file to a template project works without a gallery to copy the
// file.
void noTemplateImport(const KelFilePath&, const KelFilePath&, const KelAtom&) { }

constexpr unsigned short kInternalProbe = 1024;

// The manager that is asking one of its resources whether it takes a drop;
// the resource hands the question back to its manager, which then refuses.
KelResourceElMgr* gForwardingDrop = nullptr;

// The palette prototype a drag from the element palette carries; null for
// any other drag.
KelProjectElement* draggedPrototype(KelDragDropData& data)
{
    KelObjectDataArray* factory = KelProject::fFactoryLists.fProjElFactory;
    // The source item is an index in the dragging view and is used here as a palette index, so it
    // is checked at both ends: with 10 prototypes only 0 to 9 pass.
    if (!factory || data.fSourceItem < 0 || data.fSourceItem >= factory->length())
        return nullptr;
    return KelProjectElement::elementAt(*factory, data.fSourceItem);
}

KelTable* tableEntry(KelTable& table, const KelAtom& key)
{
    // The type is checked before the cast below, since a table entry may hold any kind of value. A
    // missing key and an entry of another type both give null, which callers treat as a kind
    // without resources.
    if (!table.entryExists(key) || table.getType(key) != kelTableType)
        return nullptr;
    return static_cast<KelTable*>(table.get(key));
}

std::string text(const KelString& value)
{
    // The characters may be null, and building a std::string from a null pointer is undefined, so
    // null becomes the empty string.
    const char* chars = value;
    return chars ? chars : "";
}

// Adapts the project's name order to the list's untyped sort. The casts go straight to the
// element, so the sort must pass the elements themselves and not the addresses of its slots.
int compareByName(const void* a, const void* b)
{
    return sortProjectElementsByName(*static_cast<const KelProjectElement*>(a),
                                     *static_cast<const KelProjectElement*>(b));
}

} // namespace

// Filled by the default constructor of KelResources and emptied by its destructor. The pointers
// lead to members of that object, so they hold only as long as it lives.
KelResourceElMgr::ProjectManagers KelResourceElMgr::fProjectManagers;
// constinit sets the hook at compile time, so static initialisers in other units can fill or call
// it whatever order they run in.
constinit KelHookSlot<void (*)(bool)> KelResourceElMgr::fSelectAddedFunc { &noSelectAdded };
constinit KelHookSlot<void (*)(const KelFilePath&, const KelFilePath&, const KelAtom&)> kelImportResourceToTemplateFunc {
    &noTemplateImport
};

KelResourceElMgr::KelResourceElMgr()
{
    // A starting value only: the constructor of each named kind replaces it through nameManager.
    fType = 61;
    watchSuperSelection();
}

// The copy adds a probe of its own, because a probe calls back the one object it was registered
// for.
KelResourceElMgr::KelResourceElMgr(const KelResourceElMgr& other) : KelResourceEl(other), fResources(other.fResources)
{
    watchSuperSelection();
}

KelResourceElMgr::~KelResourceElMgr()
{
    // A drop may be under way while the manager is destroyed. The pointer is cleared so that a
    // later manager built at the same address is not taken for the one that was asking.
    if (gForwardingDrop == this)
        gForwardingDrop = nullptr;
    closeResources();
}

// Ties the list's super-selection to this manager. Each constructor that does not go through
// another one must call it once; assignment does not, since the probe of the target is already
// there.
void KelResourceElMgr::watchSuperSelection()
{
    fResources.fSuperSelectedAt.addProbe(static_cast<KelProbeCallback>(&KelResourceElMgr::superSelected), this,
                                         kInternalProbe);
}

void KelResourceElMgr::superSelected(KelProbeObject*)
{
    // Passes on the list's own selection value, so the project element's common handler does the
    // work for every kind.
    projectElementSuperSelected(&fResources.fSuperSelectedAt);
}

// Puts an element in the list without the work of addElement, which a kind may extend as KelEnums
// does. The loading code uses it. The counted reference holds a newly made element while the list
// takes it.
void KelResourceElMgr::append(KelResourceEl* resource)
{
    KelRef<KelResourceEl> keep = resource;
    fResources.add(resource);
}

KelTable& KelResourceElMgr::getProperties(bool forBuilder)
{
    // The builder gets an empty table, so a manager shows no properties of its own; the resources'
    // tables are collected only for other callers, such as saving.
    if (forBuilder)
        return *new KelTable(2);
    return getSubPropertyList(&fResources, false);
}

// Answers for the manager and for the resource under the pointer. A palette prototype of the
// manager's kind is taken anywhere in the list; any other drag is put to the resource at the
// destination item. Read-only managers refuse, as do drags that do not come from a list box
// showing the current project element palette.
bool KelResourceElMgr::mightAcceptDrop(KelDragDropData& data)
{
    // The resource asked below has handed the question back. Refusing here ends the round trip,
    // which would otherwise recurse without end.
    if (gForwardingDrop == this) {
        gForwardingDrop = nullptr;
        return false;
    }
    if (isReadOnly())
        return false;
    KelObjectDataArray* factory = KelProject::fFactoryLists.fProjElFactory;
    static const KelAtom listBox("KelListbox");
    if (!factory || factory != KelProjectData::getCurrentFactory() || !data.fSourceView
        || data.fSourceView->getClassName() != listBox)
        return false;
    // The prototype is matched by name: one called "Icon" fits the manager whose
    // getValidResourceName gives "Icon".
    KelProjectElement* prototype = draggedPrototype(data);
    if (prototype && KelAtom(prototype->fName) == getValidResourceName())
        return true;
    // The destination may be no item (negative), past the end, or an empty slot; in each case
    // there is no resource to ask.
    const long at = data.fDestinationItem;
    if (at < 0 || at >= fResources.length() || !fResources[at])
        return false;
    gForwardingDrop = this;
    const bool accepted = fResources[at]->mightAcceptDrop(data);
    gForwardingDrop = nullptr;
    return accepted;
}

// Carries out what mightAcceptDrop agreed to. The answer is false on every path, even after an
// element was made, so a caller cannot read success from it.
bool KelResourceElMgr::acceptDrop(KelDragDropData& data)
{
    // A resource that leaves drops to its manager hands this one back.
    if (gForwardingDrop == this)
        return false;
    KelProjectElement* prototype = draggedPrototype(data);
    if (prototype && KelAtom(prototype->fName) == getValidResourceName()) {
        // The reference keeps the prototype alive while it creates the new element, whatever that
        // does to the palette.
        KelRef<KelProjectElement> keep = prototype;
        prototype->createProjectElement(prototype, true);
        return false;
    }
    const long at = data.fDestinationItem;
    if (at < 0 || at >= fResources.length() || !fResources[at])
        return false;
    // The earlier value is put back afterwards, so that a drop forwarded by another manager
    // further up the call chain is still marked when this one returns.
    KelResourceElMgr* outer = gForwardingDrop;
    gForwardingDrop = this;
    fResources[at]->acceptDrop(data);
    gForwardingDrop = outer;
    return false;
}

KelResourceElMgr& KelResourceElMgr::operator=(const KelResourceElMgr& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    KelResourceEl::operator=(other);
    fResources = other.fResources;
    return *this;
}

// Empty here. The bitmap, icon and cursor managers override it to remember the selected element.
void KelResourceElMgr::setCurrentSelect(KelObject*, KelProjectElement*, long) { }

// Walks the list from the start and returns the first element of that name, or null. Empty slots
// are skipped. The pointer is not counted, so a caller that may cause a deletion must hold its own
// reference.
KelResourceEl* KelResourceElMgr::getResource(const KelAtom& name)
{
    for (long i = 0; i < fResources.length(); ++i) {
        KelResourceEl* resource = fResources[i];
        if (resource && resource->elementName() == name)
            return resource;
    }
    return nullptr;
}

KelString KelResourceElMgr::getFileName(const KelAtom& name)
{
    KelResourceEl* resource = getResource(name);
    // An unknown name gives a string made from the nil atom, not an error.
    return resource ? resource->getFileName() : KelString(KEL_NIL_ATOM.str());
}

// Each kind's name does two jobs: a palette prototype must bear it to be dropped on the manager,
// and addResource uses it as the prefix of default names. The base has no kind and gives nil.
KelAtom KelResourceElMgr::getValidResourceName()
{
    return KEL_NIL_ATOM;
}

// Works in two ways. With a file chooser it makes one resource for each chosen file; with null it
// makes one under a default name. It returns the last element made, or null if there was none, for
// instance when the chooser has no file list.
KelResourceEl* KelResourceElMgr::addResource(KelObject* files, bool selectAdded, long)
{
    KelResourceEl* made = nullptr;
    KelFileInfo* chosen = files ? fChosenFilesFunc(files) : nullptr;
    if (chosen) {
        for (long i = 0; i < chosen->getNumFiles(); ++i) {
            KelFilePath path = chosen->getFilePath(i);
            if (path.getDrivePath().isEmpty())
                continue;
            // Until the project has a file there is nothing to be relative to, so the path stays
            // as chosen.
            if (!KelSaveAsTool::fCurrentFilePath.isEmpty())
                path.makePathRelativeTo(KelSaveAsTool::fCurrentFilePath);
            std::string base = text(path.getBaseName());
            // A file called "Logo" gives the resource name "logo". The cast to unsigned char is
            // needed because tolower is undefined for negative values, which accented letters have
            // where char is signed.
            for (char& c : base)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            long index = -1;
            // This form of getResourceObject also adds the element to the list, unlike the
            // name-only form below, whose result must still be added. Adding it here again would
            // list it twice.
            if (KelResourceEl* element = getResourceObject(KelAtom(base.c_str()), path, index))
                made = element;
        }
    } else if (!files) {
        // The flag is shared state that outlives the call, so it is set to true again below,
        // whether or not an element was made.
        fSelectAddedFunc(selectAdded);
        KelResourceEl* element = getResourceObject(getDefaultName(KelString(getValidResourceName().str())));
        if (element) {
            addElement(fResources, element, -1);
            made = element;
        }
        fSelectAddedFunc(true);
    }
    KelProject::setProjectModified(true);
    KelFramework::fFileNeedsSaving = true;
    // Only additions from files reorder the list, once after the whole batch. An index handed out
    // during the loop therefore need not hold after this line.
    if (chosen)
        fResources.sort(&compareByName, true);
    return made;
}

// A kind that can be made from a name alone overrides this. For the others null makes addResource
// add nothing when it is called without files.
KelResourceEl* KelResourceElMgr::getResourceObject(const KelAtom&)
{
    return nullptr;
}

// The kinds stored in files override this form. An override adds the element itself and sets the
// last argument to its position.
KelResourceEl* KelResourceElMgr::getResourceObject(const KelAtom&, const KelFilePath&, long&)
{
    return nullptr;
}

// Removes a resource once its dependents agree. The order matters: the dead list is computed
// first, then resolveDependencies may refuse, and only after that are the dependents changed and
// the element taken out. A refusal returns false with the resource still in the list; null also
// gives false.
bool KelResourceElMgr::deleteResource(KelResourceEl* resource)
{
    if (!resource)
        return false;
    // The list may hold the last reference, so this one keeps the element valid until the method
    // is done.
    KelRef<KelResourceEl> keep = resource;
    resource->computeDeadList(nullptr, nullptr);
    if (!resource->resolveDependencies(nullptr, nullptr, true))
        return false;
    resource->changeDependencies(nullptr, true);
    removeElement(fResources, resource, true);
    return true;
}

// A manager is a fixed part of the resources tree and refuses deletion, interactive or not; only
// its resources can go.
bool KelResourceElMgr::canDelete(bool)
{
    return false;
}

KelAtom KelResourceElMgr::getDefaultName(const KelString& prefix)
{
    return getDefaultListName(fResources, prefix);
}

// Looks at this manager's list only. The elements' own resourceExists, which addFileResource asks,
// is a separate check.
bool KelResourceElMgr::resourceExists(const KelAtom& name)
{
    return nameFound(fResources, name);
}

void KelResourceElMgr::computeDependencies(bool withdraw)
{
    // Calls the project element's version directly, passing over KelResourceEl, and then lets each
    // resource report what it uses or, with withdraw, take it back.
    KelProjectElement::computeDependencies(withdraw);
    for (long i = 0; i < fResources.length(); ++i) {
        if (KelResourceEl* resource = fResources[i])
            resource->computeDependencies(withdraw);
    }
}

void KelResourceElMgr::isReadOnly(bool readOnly)
{
    KelProjectElement::isReadOnly(readOnly);
    // The state is pushed down to each resource now in the list, so manager and resources agree
    // after the call.
    for (long i = 0; i < fResources.length(); ++i) {
        if (KelResourceEl* resource = fResources[i])
            resource->isReadOnly(readOnly);
    }
}

bool KelResourceElMgr::isReadOnly()
{
    return static_cast<bool>(fIsReadOnly);
}

void KelResourceElMgr::closeResources()
{
    fResources.removeAll(false);
}

// Records or removes the element as a user of the named resource. A name without a resource and a
// null element are ignored, so callers need not check either first.
void KelResourceElMgr::updateResourceDependency(const KelAtom& name, KelProjectElement* element, bool remove)
{
    KelResourceEl* resource = getResource(name);
    if (resource && element)
        resource->updateDependency(*element, remove);
}

// ==== the kinds

namespace {

// The constructors' name, element name and tree type: the label is the
// name as it stands, whatever the element name would compute.
void nameManager(KelResourceElMgr& manager, const char* name, int type)
{
    manager.elementName(KelAtom(name));
    manager.fName = name;
    manager.fType = type;
}

// Adding a file resource: one word for a name, the template's copy of the
// file, and a name the runtime does not already load.
template <class Element, class Resource>
KelResourceEl* addFileResource(KelResourceElMgr& manager, const KelAtom& name, const KelFilePath& file, long& index,
                               KelRef<Resource> Element::*resource)
{
    // "my logo" becomes "my_logo". A null name becomes the empty word.
    std::string word = name.str() ? name.str() : "";
    for (char& c : word) {
        if (c == ' ')
            c = '_';
    }
    KelAtom resourceName(word.c_str());
    // Type 0 skips the copy; for other types the template hook gets the file and the name in its
    // one-word form.
    if (KelProjectData::getProjectType() != 0)
        kelImportResourceToTemplateFunc(KelProjectData::getProjectPathName(), file, resourceName);
    // A throwaway element, needed only because resourceExists is a method of the element and each
    // kind answers it differently. The loop tries further names until the kind reports one as
    // free.
    Element probe;
    while (probe.resourceExists(resourceName))
        resourceName = KelProjectElement::getDefaultListName(manager.fResources, KelString(resourceName.str()));
    // The element stores the whole path as it was passed in, which addResource has made relative
    // if the project has a file.
    auto* element = new Element(resourceName, KelAtom(file.getWholePath()));
    KelRef<Element> keep = element;
    manager.addElement(manager.fResources, element, -1);
    // addElement was called with -1, which puts the element at the end, so its index is the last
    // one.
    index = manager.fResources.length() - 1;
    // The runtime object is made from the final name, after the loop above, so that the element
    // and its resource share it. The member pointer lets one template serve bitmaps, icons and
    // cursors.
    element->*resource = new Resource(resourceName);
    return element;
}

// The property-table kinds: one element a table entry, made from its name
// and table.
template <class Element>
void openTables(KelTable& tables, const std::function<bool(KelTable&)>& wanted,
                const std::function<void(Element&)>& loaded, const std::function<void(Element*)>& append)
{
    for (long i = 0; i < tables.getLength(); ++i) {
        // Entries that are not tables are passed over, so one stray value does not stop the rest
        // from loading.
        if (tables.getType(i) != kelTableType)
            continue;
        auto* entry = static_cast<KelTable*>(tables.get(i));
        if (!entry || !wanted(*entry))
            continue;
        auto* element = new Element(tables.getAtomFromIndex(i), *entry);
        KelRef<Element> keep = element;
        // The element joins the list before its resource is loaded, so code run by the loading can
        // already find it by name. The reference above spans both steps.
        append(element);
        loaded(*element);
    }
}

// Anything but an element of the kind leaves the current one.
template <class Current>
void takeCurrent(KelObject* object, KelRef<Current>& current)
{
    // The cast gives null for an element of another kind and for a null object, so the earlier
    // selection stays current.
    if (auto* element = dynamic_cast<Current*>(object))
        current = element;
}

} // namespace

KelBitmaps::KelBitmaps()
{
    nameManager(*this, "Bitmaps", 49);
}

KelBitmaps::KelBitmaps(const KelBitmaps& other) : KelResourceElMgr(other), fCurrentBitmapEl(other.fCurrentBitmapEl) { }

KelBitmaps::~KelBitmaps() = default;

KelBitmaps& KelBitmaps::operator=(const KelBitmaps& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    KelResourceElMgr::operator=(other);
    fCurrentBitmapEl = other.fCurrentBitmapEl;
    return *this;
}

void KelBitmaps::setCurrentSelect(KelObject* currentObject, KelProjectElement*, long)
{
    takeCurrent(currentObject, fCurrentBitmapEl);
}

KelAtom KelBitmaps::getValidResourceName()
{
    return KelAtom("Bitmap");
}

KelResourceEl* KelBitmaps::getResourceObject(const KelAtom& name, const KelFilePath& file, long& index)
{
    return addFileResource(*this, name, file, index, &KelBitmapEl::fBitmap);
}

// Reports every key as handled and stores nothing. The other managers that override this with a
// plain true behave in the same way.
bool KelBitmaps::setProperty(const KelAtom&, KelData&)
{
    return true;
}

KelString KelBitmaps::getValidDropName()
{
    return KelString("Bitmap");
}

void KelBitmaps::openResources(KelTable& bitmaps)
{
    static const KelAtom owner("Kel Owner");
    static const KelAtom bitmapKey("Bitmap");
    // Only entries whose "Bitmap" value is the atom "Kel Owner" become elements; an entry without
    // that key, or with another type there, is left out. The icon, cursor, font and image list
    // managers take every table entry.
    openTables<KelBitmapEl>(
        bitmaps,
        [](KelTable& entry) {
            return entry.entryExists(bitmapKey) && entry.getType(bitmapKey) == kelAtomType
                && KelAtom(entry.get(bitmapKey)) == owner;
        },
        [](KelBitmapEl& element) { element.loadResource(); }, [this](KelBitmapEl* element) { append(element); });
}

// Returns a reference to one of two static rectangles shared by all callers. The next call
// overwrites it, and changing it does not change the bitmap element, so copy the result to keep
// it.
KelRect& KelBitmaps::getRect(const KelAtom& name)
{
    static KelRect empty;
    static KelRect found;
    auto* bitmap = dynamic_cast<KelBitmapEl*>(getResource(name));
    if (!bitmap) {
        // Reset on each miss, because an earlier caller may have written through the reference it
        // got.
        empty = KelRect();
        return empty;
    }
    found = bitmap->getRect();
    return found;
}

KelAtom KelBitmaps::getBitmapOwner(const KelAtom& name)
{
    // Gives the same owner atom that openResources looks for in the saved table, and nil for a
    // name not in the list.
    return getResource(name) ? KelAtom("Kel Owner") : KEL_NIL_ATOM;
}

KelIcons::KelIcons()
{
    nameManager(*this, "Icons", 51);
}

KelIcons::KelIcons(const KelIcons& other) : KelResourceElMgr(other), fCurrentIconEl(other.fCurrentIconEl) { }

KelIcons::~KelIcons() = default;

KelIcons& KelIcons::operator=(const KelIcons& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    KelResourceElMgr::operator=(other);
    fCurrentIconEl = other.fCurrentIconEl;
    return *this;
}

void KelIcons::setCurrentSelect(KelObject* currentObject, KelProjectElement*, long)
{
    takeCurrent(currentObject, fCurrentIconEl);
}

KelAtom KelIcons::getValidResourceName()
{
    return KelAtom("Icon");
}

KelResourceEl* KelIcons::getResourceObject(const KelAtom& name, const KelFilePath& file, long& index)
{
    return addFileResource(*this, name, file, index, &KelIconEl::fIcon);
}

bool KelIcons::setProperty(const KelAtom&, KelData&)
{
    return true;
}

void KelIcons::openResources(KelTable& icons)
{
    // No entry is filtered out. Each element is built from its saved table and then loads its
    // icon.
    openTables<KelIconEl>(
        icons, [](KelTable&) { return true; }, [](KelIconEl& element) { element.loadResource(); },
        [this](KelIconEl* element) { append(element); });
}

KelCursors::KelCursors()
{
    nameManager(*this, "Cursors", 33);
}

KelCursors::KelCursors(const KelCursors& other) : KelResourceElMgr(other), fCurrentCursorEl(other.fCurrentCursorEl)
{
}

KelCursors::~KelCursors() = default;

KelCursors& KelCursors::operator=(const KelCursors& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    KelResourceElMgr::operator=(other);
    fCurrentCursorEl = other.fCurrentCursorEl;
    return *this;
}

void KelCursors::setCurrentSelect(KelObject* currentObject, KelProjectElement*, long)
{
    takeCurrent(currentObject, fCurrentCursorEl);
}

KelAtom KelCursors::getValidResourceName()
{
    return KelAtom("Cursor");
}

KelResourceEl* KelCursors::getResourceObject(const KelAtom& name, const KelFilePath& file, long& index)
{
    return addFileResource(*this, name, file, index, &KelCursorEl::fCursor);
}

bool KelCursors::setProperty(const KelAtom&, KelData&)
{
    return true;
}

void KelCursors::openResources(KelTable& cursors)
{
    openTables<KelCursorEl>(
        cursors, [](KelTable&) { return true; }, [](KelCursorEl& element) { element.loadResource(); },
        [this](KelCursorEl* element) { append(element); });
}

KelFonts::KelFonts()
{
    nameManager(*this, "Fonts", 61);
}

KelFonts::KelFonts(const KelFonts& other) : KelResourceElMgr(other) { }

KelFonts::~KelFonts() = default;

KelFonts& KelFonts::operator=(const KelFonts& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    KelResourceElMgr::operator=(other);
    return *this;
}

bool KelFonts::setProperty(const KelAtom&, KelData&)
{
    return true;
}

void KelFonts::openResources(KelTable& fonts)
{
    openTables<KelFontEl>(
        fonts, [](KelTable&) { return true; }, [](KelFontEl& element) { element.loadResource(); },
        [this](KelFontEl* element) { append(element); });
}

KelFontInfo* KelFonts::getFontInfo(const KelAtom& name)
{
    // The lookup may give null, and dynamic_cast passes null through, so one test covers a missing
    // name and an element of another kind.
    auto* font = dynamic_cast<KelFontEl*>(getResource(name));
    return font ? font->getFontInfo() : nullptr;
}

KelResSeqs::KelResSeqs() = default;

KelResSeqs::KelResSeqs(const KelResSeqs& other) : KelResourceElMgr(other) { }

KelResSeqs::~KelResSeqs() = default;

KelResSeqs& KelResSeqs::operator=(const KelResSeqs& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    KelResourceElMgr::operator=(other);
    return *this;
}

// Ignores the sequence. openResources calls this for each match, so a kind that loads that way
// must override it.
void KelResSeqs::addObject(const KelAtom&, const KelTypedSeq&) { }

KelType KelResSeqs::getType()
{
    return kelResourceSeqType;
}

KelAtom KelResSeqs::getValidResourceName()
{
    return KelAtom("Resource Seq");
}

// Makes a new table and fills it through the other overload. The builder gets it empty.
KelTable& KelResSeqs::getProperties(bool forBuilder)
{
    auto* table = new KelTable(4);
    if (!forBuilder)
        getProperties(*table);
    return *table;
}

// Adds this manager's lists to a table the caller already has, which lets string and colour lists
// be saved together under one key.
KelTable& KelResSeqs::getProperties(KelTable& into)
{
    for (long i = 0; i < fResources.length(); ++i) {
        // The table gets a new copy of the values, so it does not share the sequence that the
        // element goes on editing.
        if (auto* sequence = dynamic_cast<KelResSeqEl*>(fResources[i]))
            into.set(sequence->elementName(), KelData(new KelTypedSeq(sequence->getTypedSeq())));
    }
    return into;
}

bool KelResSeqs::setProperty(const KelAtom&, KelData&)
{
    return true;
}

void KelResSeqs::openResources(KelTable& sequences)
{
    for (long i = 0; i < sequences.getLength(); ++i) {
        if (sequences.getType(i) != kelSeqType)
            continue;
        auto* values = static_cast<KelTypedSeq*>(sequences.get(i));
        // String and colour lists sit in one saved table. Each manager is given the whole of it
        // and picks the sequences whose value type equals its own getType(), so the other's
        // entries are skipped and not lost.
        if (values && values->getType() == getType())
            addObject(sequences.getAtomFromIndex(i), *values);
    }
}

KelStringSeqs::KelStringSeqs()
{
    nameManager(*this, "String Lists", 59);
}

KelStringSeqs::KelStringSeqs(const KelStringSeqs& other) : KelResSeqs(other) { }

KelStringSeqs::~KelStringSeqs() = default;

KelStringSeqs& KelStringSeqs::operator=(const KelStringSeqs& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    KelResSeqs::operator=(other);
    return *this;
}

// Called by openResources for each saved list. Unlike the table kinds, it goes through addElement
// and not append.
void KelStringSeqs::addObject(const KelAtom& name, const KelTypedSeq& values)
{
    auto* element = new KelStringSeqEl(name, values);
    KelRef<KelStringSeqEl> keep = element;
    addElement(fResources, element, -1);
}

KelAtom KelStringSeqs::getValidResourceName()
{
    return KelAtom("String List");
}

// Returns a new element that is in no list yet; addResource adds it. The colour list, enumeration
// and image list managers do the same.
KelResourceEl* KelStringSeqs::getResourceObject(const KelAtom& name)
{
    return new KelStringSeqEl(name);
}

KelColorSeqs::KelColorSeqs()
{
    nameManager(*this, "Color Lists", 61);
}

KelColorSeqs::KelColorSeqs(const KelColorSeqs& other) : KelResSeqs(other) { }

KelColorSeqs::~KelColorSeqs() = default;

KelColorSeqs& KelColorSeqs::operator=(const KelColorSeqs& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    KelResSeqs::operator=(other);
    return *this;
}

void KelColorSeqs::addObject(const KelAtom& name, const KelTypedSeq& values)
{
    auto* element = new KelColorSeqEl(name, values);
    KelRef<KelColorSeqEl> keep = element;
    addElement(fResources, element, -1);
}

KelAtom KelColorSeqs::getValidResourceName()
{
    return KelAtom("Color List");
}

KelResourceEl* KelColorSeqs::getResourceObject(const KelAtom& name)
{
    return new KelColorSeqEl(name);
}

KelEnums::KelEnums()
{
    nameManager(*this, "Enumerations", 61);
}

KelEnums::KelEnums(const KelEnums& other) : KelResSeqs(other) { }

KelEnums::~KelEnums() = default;

KelEnums& KelEnums::operator=(const KelEnums& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    KelResSeqs::operator=(other);
    return *this;
}

KelAtom KelEnums::getValidResourceName()
{
    return KelAtom("Enumeration");
}

KelResourceEl* KelEnums::getResourceObject(const KelAtom& name)
{
    return new KelEnumEl(name);
}

// Keeps the project's enumeration table in step with the list. The element is added first, since
// the table is then made again from the whole list: adding a third enumeration gives a table with
// all three. Without an open project only the list changes.
void KelEnums::addElement(KelObjectDataArray& list, KelProjectElement* element, long index)
{
    KelResSeqs::addElement(list, element, index);
    KelProject* project = KelProjectData::getProject();
    if (!project)
        return;
    auto* table = new KelTable(4);
    getProperties(*table);
    project->setEnumTable(table);
}

// Takes every sequence in the table, with no check of its value type.
void KelEnums::openResources(KelTable& enumerations)
{
    for (long i = 0; i < enumerations.getLength(); ++i) {
        if (enumerations.getType(i) != kelSeqType)
            continue;
        // append is used on purpose in place of addElement. The table being read is the project's
        // own, and addElement would set a new one in the project at each step of the loop.
        if (auto* tags = static_cast<KelTypedSeq*>(enumerations.get(i)))
            append(new KelEnumEl(enumerations.getAtomFromIndex(i), *tags));
    }
}

KelImageLists::KelImageLists()
{
    nameManager(*this, "Image Lists", 53);
}

KelImageLists::KelImageLists(const KelImageLists& other) : KelResourceElMgr(other) { }

KelImageLists::~KelImageLists() = default;

KelImageLists& KelImageLists::operator=(const KelImageLists& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    KelResourceElMgr::operator=(other);
    return *this;
}

KelAtom KelImageLists::getValidResourceName()
{
    return KelAtom("Image List");
}

KelResourceEl* KelImageLists::getResourceObject(const KelAtom& name)
{
    return new KelImageListEl(name);
}

void KelImageLists::openResources(KelTable& imageLists)
{
    // Nothing is loaded here: the elements are built from their tables alone, and the empty
    // function fills the loading step.
    openTables<KelImageListEl>(
        imageLists, [](KelTable&) { return true; }, [](KelImageListEl&) { },
        [this](KelImageListEl* element) { append(element); });
}

// Each call that finds the list makes a new description, which the caller must free; null means
// there is no such image list.
KelImageListData* KelImageLists::getImageListData(const KelAtom& name)
{
    auto* list = dynamic_cast<KelImageListEl*>(getResource(name));
    return list ? list->getImageListData() : nullptr;
}

// ==== KelResources

namespace {

// Stands in for the sound and video lists, which have no manager here but still get a key in the
// saved table.
KelTable* emptyTable()
{
    return new KelTable(2);
}

} // namespace

KelResources* KelResources::fProjectResources = nullptr;

KelResources::KelResources()
{
    setNameAtom(KelAtom("Resources List"));
    fName = "Resources";
    fType = 61;
    // The tree is filled before it is expanded, so that the managers are there to show.
    fillTree();
    fResources.expand(true, 0, nullptr);
    // Registers this object as the open project's resources; the latest one built this way wins.
    // The copy constructor leaves the registration alone, so a copy does not take over.
    fProjectResources = this;
    // The values are matched by position, so their order must follow the members of
    // ProjectManagers.
    KelResourceElMgr::fProjectManagers
        = { &fBitmaps, &fIcons, &fCursors, &fFonts, &fStringSeqs, &fColorSeqs, &fEnums, &fImageLists };
}

KelResources::KelResources(const KelResources& other)
    : KelProjectElement(other), fBitmaps(other.fBitmaps), fIcons(other.fIcons), fCursors(other.fCursors),
      fFonts(other.fFonts), fImageLists(other.fImageLists), fEnums(other.fEnums), fStringSeqs(other.fStringSeqs),
      fColorSeqs(other.fColorSeqs)
{
    // The tree is not copied from the other object, because it would then lead to that object's
    // managers. It is filled with the copies made above.
    fillTree();
}

KelResources::~KelResources()
{
    // The tree refers to managers that are members of this object, so it is emptied before they
    // are destroyed.
    fResources.removeAll(false);
    // A copy, or an object since replaced by a newer one, must not clear the registration of the
    // current one.
    if (fProjectResources != this)
        return;
    fProjectResources = nullptr;
    KelResourceElMgr::fProjectManagers = {};
}

KelResources& KelResources::operator=(const KelResources& other)
{
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    KelProjectElement::operator=(other);
    // The managers are assigned one by one and the tree is left as it is, since it already leads
    // to this object's own managers.
    fBitmaps = other.fBitmaps;
    fIcons = other.fIcons;
    fCursors = other.fCursors;
    fFonts = other.fFonts;
    fImageLists = other.fImageLists;
    fEnums = other.fEnums;
    fStringSeqs = other.fStringSeqs;
    fColorSeqs = other.fColorSeqs;
    return *this;
}

// Only these five kinds appear in the tree. Fonts, colour lists and enumerations are loaded and
// saved like the rest but are reached through the facade's getters.
void KelResources::fillTree()
{
    for (KelResourceEl* manager : std::initializer_list<KelResourceEl*> { &fBitmaps, &fCursors, &fIcons, &fImageLists,
                                                                           &fStringSeqs })
        fResources.add(manager);
}

void KelResources::openResources(KelTable& projectTable)
{
    // A list the table lacks is a kind without resources; the others load.
    if (KelTable* resources = tableEntry(projectTable, KelAtom("Resources List"))) {
        // Runs the loader only if the key is there and holds a table, which keeps that test in one
        // place for every kind.
        const auto open = [resources](const char* key, const std::function<void(KelTable&)>& load) {
            if (KelTable* list = tableEntry(*resources, KelAtom(key)))
                load(*list);
        };
        open("Bitmap List", [this](KelTable& list) { fBitmaps.openResources(list); });
        open("Icon List", [this](KelTable& list) { fIcons.openResources(list); });
        open("Cursor List", [this](KelTable& list) { fCursors.openResources(list); });
        open("Font List", [this](KelTable& list) { fFonts.openResources(list); });
        open("Resource Seqs", [this](KelTable& list) {
            // Both managers read the same table, and each takes the sequences of its own value
            // type.
            fStringSeqs.openResources(list);
            fColorSeqs.openResources(list);
        });
        KelProject* project = KelProjectData::getProject();
        // Enumerations are kept in the project's own table and not under "Resources List", so they
        // are not opened by key.
        if (KelTable* enumerations = project ? project->getEnumTable() : nullptr)
            fEnums.openResources(*enumerations);
        // Image lists come last, when the bitmaps they use are already in their manager.
        open("ImageList List", [this](KelTable& list) { fImageLists.openResources(list); });
    }
    // Runs also when nothing was loaded, so the tree is open in either case.
    fResources.expand(true, 0, nullptr);
}

// Empties all eight managers, including the three that the tree does not show. The managers stay
// in place, ready for the next openResources.
void KelResources::closeResources()
{
    for (KelResourceElMgr* manager : std::initializer_list<KelResourceElMgr*> {
             &fBitmaps, &fIcons, &fCursors, &fFonts, &fColorSeqs, &fStringSeqs, &fImageLists, &fEnums })
        manager->closeResources();
}

// Builds the table to save, under the same keys that openResources reads. The call has a side
// effect: with forBuilder false it also gives the open project a fresh enumeration table, as
// enumerations are not part of the returned one.
KelTable& KelResources::getProperties(bool forBuilder)
{
    auto* table = new KelTable(8);
    if (forBuilder)
        return *table;
    table->set(KelAtom("Icon List"), KelData(&fIcons.getProperties(false)));
    table->set(KelAtom("Bitmap List"), KelData(&fBitmaps.getProperties(false)));
    table->set(KelAtom("Cursor List"), KelData(&fCursors.getProperties(false)));
    table->set(KelAtom("Font List"), KelData(&fFonts.getProperties(false)));
    table->set(KelAtom("ImageList List"), KelData(&fImageLists.getProperties(false)));
    table->set(KelAtom("Sound List"), KelData(emptyTable()));
    table->set(KelAtom("Video List"), KelData(emptyTable()));
    // The colour lists make the table and the string lists are added to it, so both end up under
    // the one key "Resource Seqs".
    KelTable& sequences = fColorSeqs.getProperties(false);
    fStringSeqs.getProperties(sequences);
    table->set(KelAtom("Resource Seqs"), KelData(&sequences));
    if (KelProject* project = KelProjectData::getProject())
        project->setEnumTable(&fEnums.getProperties(false));
    return *table;
}

bool KelResources::setProperty(const KelAtom&, KelData&)
{
    return true;
}

// Only image lists are asked, as the kind of resource that uses other resources, namely bitmaps.
void KelResources::computeDependencies(bool withdraw)
{
    KelProjectElement::computeDependencies(withdraw);
    fImageLists.computeDependencies(withdraw);
}

// ==== the facade's managers

KelResources* KelProjectData::getProjectResources()
{
    // Null while no default-constructed KelResources is registered. The managers' getters below
    // follow the same rule, so callers must check their results.
    return KelResources::fProjectResources;
}

KelResourceElMgr* KelProjectData::getProjectBitmaps()
{
    return KelResourceElMgr::fProjectManagers.bitmaps;
}

KelResourceElMgr* KelProjectData::getProjectIcons()
{
    return KelResourceElMgr::fProjectManagers.icons;
}

KelResourceElMgr* KelProjectData::getProjectCursors()
{
    return KelResourceElMgr::fProjectManagers.cursors;
}

KelResourceElMgr* KelProjectData::getProjectFonts()
{
    return KelResourceElMgr::fProjectManagers.fonts;
}

KelResourceElMgr* KelProjectData::getProjectStringSeqs()
{
    return KelResourceElMgr::fProjectManagers.stringSeqs;
}

KelResourceElMgr* KelProjectData::getProjectColorSeqs()
{
    return KelResourceElMgr::fProjectManagers.colorSeqs;
}

KelResourceElMgr* KelProjectData::getProjectEnums()
{
    return KelResourceElMgr::fProjectManagers.enums;
}

void KelProjectData::removeEnumEntry(const KelAtom& name)
{
    KelResourceElMgr* enums = getProjectEnums();
    if (!enums)
        return;
    // A negative index means that no enumeration has this name, and nothing is removed.
    const long at = KelProjectElement::getElementNameIndex(enums->fResources, name);
    if (at >= 0)
        enums->removeElement(enums->fResources, at, true);
}

KelResourceElMgr* KelProjectData::getProjectImageLists()
{
    return KelResourceElMgr::fProjectManagers.imageLists;
}

// Describes each class's base, exposed methods and fields to the builder. Within a class the field
// types are numbered from 0, and the count in the FIOPT_H line equals the number of FIOPT_E lines:
// KelResources has types 0 to 8 and the count 9. A new field of a further type must keep numbers,
// entries and count in step. Classes that expose no members of their own use the one-line form.
KEL_FNOFT_H(KelResourceElMgr)
KEL_FNOFT_V(KelResourceElMgr, void, (KelObject*, KelProjectElement*, long), 0)
KEL_FNOFT_T(KelResourceElMgr)
KEL_FNOFT_E(KelResourceElMgr, setCurrentSelect, kelAdapter)
KEL_FNOFT_ET(KelResourceElMgr)
KEL_FNOPT_H(KelResourceElMgr, KelResourceEl, 1)
KEL_FNOPT_E(KelResourceElMgr, 0)
KEL_FNOPT_T(KelResourceElMgr)
KEL_FIOFT_H(KelResourceElMgr)
KEL_FIOFT_V(KelResourceElMgr, KelArray<KelResourceEl>, 0)
KEL_FIOFT_T(KelResourceElMgr)
KEL_FIOFT_E(KelResourceElMgr, fResources)
KEL_FIOFT_ET(KelResourceElMgr)
KEL_FIOPT_H(KelResourceElMgr, KelResourceEl, 1)
KEL_FIOPT_E(KelResourceElMgr, 0, 0)
KEL_FIOPT_T(KelResourceElMgr)
KEL_CTC(KelResourceElMgr, 0, KEL_BUILDER)
KEL_CREATE(KelResourceElMgr)
KEL_GET_MO(KelResourceElMgr)
KEL_BUILDER_FORCE_INSTANTIATE(KelResourceElMgr)
KEL_FNOFT_H(KelBitmaps)
KEL_FNOFT_T(KelBitmaps)
KEL_FNOFT_ET(KelBitmaps)
KEL_FNOPT_H(KelBitmaps, KelResourceElMgr, 0)
KEL_FNOPT_T(KelBitmaps)
KEL_FIOFT_H(KelBitmaps)
KEL_FIOFT_V(KelBitmaps, KelRef<KelBitmapEl>, 0)
KEL_FIOFT_T(KelBitmaps)
KEL_FIOFT_E(KelBitmaps, fCurrentBitmapEl)
KEL_FIOFT_ET(KelBitmaps)
KEL_FIOPT_H(KelBitmaps, KelResourceElMgr, 1)
KEL_FIOPT_E(KelBitmaps, 0, 0)
KEL_FIOPT_T(KelBitmaps)
KEL_CTC(KelBitmaps, 0, KEL_BUILDER)
KEL_CREATE(KelBitmaps)
KEL_GET_MO(KelBitmaps)
KEL_BUILDER_FORCE_INSTANTIATE(KelBitmaps)
KEL_FNOFT_H(KelIcons)
KEL_FNOFT_T(KelIcons)
KEL_FNOFT_ET(KelIcons)
KEL_FNOPT_H(KelIcons, KelResourceElMgr, 0)
KEL_FNOPT_T(KelIcons)
KEL_FIOFT_H(KelIcons)
KEL_FIOFT_V(KelIcons, KelRef<KelIconEl>, 0)
KEL_FIOFT_T(KelIcons)
KEL_FIOFT_E(KelIcons, fCurrentIconEl)
KEL_FIOFT_ET(KelIcons)
KEL_FIOPT_H(KelIcons, KelResourceElMgr, 1)
KEL_FIOPT_E(KelIcons, 0, 0)
KEL_FIOPT_T(KelIcons)
KEL_CTC(KelIcons, 0, KEL_BUILDER)
KEL_CREATE(KelIcons)
KEL_GET_MO(KelIcons)
KEL_BUILDER_FORCE_INSTANTIATE(KelIcons)
KEL_FNOFT_H(KelCursors)
KEL_FNOFT_T(KelCursors)
KEL_FNOFT_ET(KelCursors)
KEL_FNOPT_H(KelCursors, KelResourceElMgr, 0)
KEL_FNOPT_T(KelCursors)
KEL_FIOFT_H(KelCursors)
KEL_FIOFT_V(KelCursors, KelRef<KelCursorEl>, 0)
KEL_FIOFT_T(KelCursors)
KEL_FIOFT_E(KelCursors, fCurrentCursorEl)
KEL_FIOFT_ET(KelCursors)
KEL_FIOPT_H(KelCursors, KelResourceElMgr, 1)
KEL_FIOPT_E(KelCursors, 0, 0)
KEL_FIOPT_T(KelCursors)
KEL_CTC(KelCursors, 0, KEL_BUILDER)
KEL_CREATE(KelCursors)
KEL_GET_MO(KelCursors)
KEL_BUILDER_FORCE_INSTANTIATE(KelCursors)
KEL_GLUE_WITHOUT_MEMBERS(KelFonts, KelResourceElMgr, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelFonts)
KEL_GLUE_WITHOUT_MEMBERS(KelResSeqs, KelResourceElMgr, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelResSeqs)
KEL_GLUE_WITHOUT_MEMBERS(KelStringSeqs, KelResSeqs, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelStringSeqs)
KEL_GLUE_WITHOUT_MEMBERS(KelColorSeqs, KelResSeqs, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelColorSeqs)
KEL_GLUE_WITHOUT_MEMBERS(KelEnums, KelResSeqs, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelEnums)
KEL_GLUE_WITHOUT_MEMBERS(KelImageLists, KelResourceElMgr, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelImageLists)
KEL_FNOFT_H(KelResources)
KEL_FNOFT_T(KelResources)
KEL_FNOFT_ET(KelResources)
KEL_FNOPT_H(KelResources, KelProjectElement, 0)
KEL_FNOPT_T(KelResources)
KEL_FIOFT_H(KelResources)
KEL_FIOFT_V(KelResources, KelArray<KelResourceEl>, 0)
KEL_FIOFT_V(KelResources, KelBitmaps, 1)
KEL_FIOFT_V(KelResources, KelIcons, 2)
KEL_FIOFT_V(KelResources, KelCursors, 3)
KEL_FIOFT_V(KelResources, KelFonts, 4)
KEL_FIOFT_V(KelResources, KelImageLists, 5)
KEL_FIOFT_V(KelResources, KelEnums, 6)
KEL_FIOFT_V(KelResources, KelStringSeqs, 7)
KEL_FIOFT_V(KelResources, KelColorSeqs, 8)
KEL_FIOFT_T(KelResources)
KEL_FIOFT_E(KelResources, fResources)
KEL_FIOFT_E(KelResources, fBitmaps)
KEL_FIOFT_E(KelResources, fIcons)
KEL_FIOFT_E(KelResources, fCursors)
KEL_FIOFT_E(KelResources, fFonts)
KEL_FIOFT_E(KelResources, fImageLists)
KEL_FIOFT_E(KelResources, fEnums)
KEL_FIOFT_E(KelResources, fStringSeqs)
KEL_FIOFT_E(KelResources, fColorSeqs)
KEL_FIOFT_ET(KelResources)
KEL_FIOPT_H(KelResources, KelProjectElement, 9)
KEL_FIOPT_E(KelResources, 0, 0)
KEL_FIOPT_E(KelResources, 1, 0)
KEL_FIOPT_E(KelResources, 2, 0)
KEL_FIOPT_E(KelResources, 3, 0)
KEL_FIOPT_E(KelResources, 4, 0)
KEL_FIOPT_E(KelResources, 5, 0)
KEL_FIOPT_E(KelResources, 6, 0)
KEL_FIOPT_E(KelResources, 7, 0)
KEL_FIOPT_E(KelResources, 8, 0)
KEL_FIOPT_T(KelResources)
KEL_CTC(KelResources, 0, KEL_BUILDER)
KEL_CREATE(KelResources)
KEL_GET_MO(KelResources)
KEL_BUILDER_FORCE_INSTANTIATE(KelResources)
