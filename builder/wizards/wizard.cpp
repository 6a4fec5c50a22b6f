// The template and subproject wizards: opening a template's pictures, the
// renaming that makes a subproject's names free in the open project, and
// the merge of its classes, resources, styles and view.
#include "wizards/wizard.hpp"

#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "design/tabItem.hpp"
#include "design/viewpict.hpp"
#include "glue/builderregister.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"
#include "resources/resrces.hpp"
#include "window/projview.hpp"
#include "window/styleel.hpp"
#include "window/stylevw.hpp"

#include <containe.hpp>
#include <framewk.hpp>
#include <kelvaluenames.hpp>
#include <message.hpp>
#include <resseq.hpp>
#include <rrinfo.hpp>
#include <shell.hpp>
#include <sigdesc.hpp>
#include <table.hpp>
#include <view.hpp>

#include <string>

namespace {

// A null character pointer becomes an empty text here, because building a std::string from null is
// undefined behaviour.
std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

KelString messageText(unsigned int id)
{
    KelString loaded;
    loaded.loadKpjString(id);
    return loaded;
}

// An absent key and an entry of another kind both give null, so callers need one check before they
// walk the result. The pointer refers to the table held inside the entry and is not the caller's
// to delete.
KelTable* tableEntry(KelTable& table, const char* key)
{
    const KelAtom atom(key);
    if (!table.entryExists(atom) || table.getType(atom) != kelTableType)
        return nullptr;
    return static_cast<KelTable*>(table.get(atom));
}

// A missing key leaves the default-constructed atom, which is why addResourceAnyWay can compare a
// mask with KelAtom() to learn that there is none.
KelAtom atomEntry(KelTable& table, const char* key)
{
    KelAtom value;
    const KelAtom atom(key);
    if (table.entryExists(atom))
        table.get(atom).getAtom(value);
    return value;
}

// A missing key reads as false, so a class table without "Is Enumeration" or "Is Primary Class"
// counts as an ordinary class.
bool boolEntry(KelTable& table, const char* key)
{
    const KelAtom atom(key);
    return table.entryExists(atom) && static_cast<bool>(table.get(atom));
}

KelString stringEntry(KelTable& table, const char* key)
{
    const KelAtom atom(key);
    return table.entryExists(atom) ? KelString(table.get(atom)) : KelString("");
}

// The class table at an index of the types list; null for any other value.
KelTable* classAt(KelTable& typesList, long index)
{
    if (typesList.getType(index) != kelTableType)
        return nullptr;
    return static_cast<KelTable*>(typesList.get(index));
}

// Lets makeClassNamesUnique refuse a candidate that is free in the project but already borne by
// another class arriving with the same subproject.
bool subprojectHasClass(KelTable* typesList, const KelAtom& name)
{
    if (!typesList)
        return false;
    for (long i = 0; i < typesList->getLength(); ++i)
        if (KelTable* cls = classAt(*typesList, i); cls && atomEntry(*cls, "Name") == name)
            return true;
    return false;
}

// Whether another enumeration of the subproject has the tag.
bool subprojectHasTag(KelTable* typesList, KelTable* except, const KelAtom& tag)
{
    if (!typesList)
        return false;
    for (long i = 0; i < typesList->getLength(); ++i) {
        KelTable* cls = classAt(*typesList, i);
        if (!cls || cls == except || !boolEntry(*cls, "Is Enumeration"))
            continue;
        // Tags are the keys of an enumeration's "Fields" table, so a key lookup is enough and the
        // tag's own table need not be opened.
        if (KelTable* fields = tableEntry(*cls, "Fields"); fields && fields->entryExists(tag))
            return true;
    }
    return false;
}

// The file's base name: no folder, no extension.
std::string baseName(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    // Only the last dot starts an extension, and a leading dot does not: "res/open.big.bmp" gives
    // "open.big", while ".bmp" stays ".bmp".
    const std::size_t dot = base.rfind('.');
    return dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
}

// The path with its base name replaced; folder and extension stay. A name
// from a template never climbs out of the project folder: a folder that is
// absolute or goes up is dropped.
std::string withBaseName(const std::string& path, const std::string& base)
{
    // With the base "Gauge1", "src/Gauge.cpp" becomes "src/Gauge1.cpp" and "../lib/Gauge.hpp"
    // becomes "Gauge1.hpp". A path without an extension gets none.
    const std::size_t slash = path.find_last_of("/\\");
    std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = file.rfind('.');
    const std::string extension = dot == std::string::npos || dot == 0 ? "" : file.substr(dot);
    // A colon anywhere in the folder counts as absolute, which covers drive letters such as
    // "C:src/" that do not start with a slash.
    const bool absolute = !folder.empty() && (folder[0] == '/' || folder[0] == '\\' || folder.find(':') != std::string::npos);
    bool climbs = false;
    // Goes through the folder one component at a time and compares whole components, so "a/../b/"
    // climbs but "..old/" does not.
    for (std::size_t start = 0; start < folder.size();) {
        std::size_t end = folder.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = folder.size();
        if (folder.compare(start, end - start, "..") == 0)
            climbs = true;
        start = end + 1;
    }
    if (absolute || climbs)
        folder.clear();
    return folder + base + extension;
}

// The default behind fTemplatePathFunc: the item's first template file, or an empty path when the
// item lists no files.
KelFilePath itemFilePath(KelTabItem& item)
{
    return item.fTemplateFile.getNumFiles() > 0 ? item.fTemplateFile.getFilePath(0) : KelFilePath();
}

// The default behind fRelocateResourcesFunc: nothing is moved and the answer is success, so
// processTemplateResources works without a hook being installed.
bool noRelocation(KelTabItem&, const KelFilePath&)
{
    return true;
}

} // namespace

// Counts up from 1 and returns the first candidate that `taken` turns down, so the result has a
// number even if the bare base is free. With "Icon1" taken, the base "Icon" gives "Icon2"; the
// base "Icon1" would give "Icon11". There is no upper limit: `taken` must answer false at some
// point or the loop does not end.
KelAtom kelFreeName(const KelString& base, const std::function<bool(const KelAtom&)>& taken)
{
    for (long n = 1;; ++n) {
        const KelAtom candidate((text(base) + std::to_string(n)).c_str());
        if (!taken(candidate))
            return candidate;
    }
}

// The callback that changeNameInTable passes to recursiveTraverse. The two names come from the
// static fRenameFrom and fRenameTo, not from the unused last parameter, so both must be set before
// a walk begins. It answers true in each case, also for an entry it leaves alone.
bool kelRenameTableEntry(KelTable* table, long index, void*)
{
    const KelAtom& from = KelSubprojectWizard::fRenameFrom;
    const KelAtom& to = KelSubprojectWizard::fRenameTo;
    KelTableElement* element = table->getElementAddress(index);
    if (!element)
        return true;
    // The key and the value are tested separately, since an entry can be named after the renamed
    // thing, refer to it, or both. An entry with key "Gauge" and atom value "Gauge" has both
    // changed.
    if (element->fAtom == from)
        element->fAtom = to;
    // Values are compared whole, so a name embedded in a longer text is not replaced. That is why
    // class names inside mangled signatures need ensureFunctionSignaturesAreUpdated.
    switch (element->getType()) {
    case kelAtomType: {
        KelAtom value;
        element->fData.getAtom(value);
        if (value == from)
            table->set(index, KelData(to));
        break;
    }
    case kelStringType:
        // A text stays a text: readers of the key expect its kind.
        if (text(KelString(element->fData)) == text(KelString(from)))
            table->set(index, KelData(KelString(to)));
        break;
    case kelResourceSeqType: {
        KelResourceSeq seq = element->fData;
        if (seq.name() == from) {
            seq.fName = to;
            table->set(index, KelData(seq));
        }
        break;
    }
    case kelFontType:
    case kelBitmapType:
    case kelIconType:
    case kelCursorType: {
        // A reference to a resource by name: the same kind of reference,
        // naming the new resource.
        KelAtom value;
        element->fData.getAtom(value);
        if (value == from) {
            const KelData named { to };
            const KelType kind = element->getType();
            // Only the first word, which holds the name, is taken from the new atom; the second
            // word and the kind are carried over from the old reference. Storing a plain atom
            // instead would change the entry's type.
            table->set(index, KelData(KelResourceData { named.words().fWord0, element->fData.words().fWord1 }, kind));
        }
        break;
    }
    default:
        break;
    }
    return true;
}

// ==== KelTemplateWizard

constinit KelHookSlot<KelFilePath (*)(KelTabItem&)> KelTemplateWizard::fTemplatePathFunc { &itemFilePath };
// Both hooks are constinit, so their defaults are in place before any dynamic initialization runs
// and a static object elsewhere can already replace them.
constinit KelHookSlot<bool (*)(KelTabItem&, const KelFilePath&)> KelTemplateWizard::fRelocateResourcesFunc {
    &noRelocation
};

// The constructors create the picture manager and assignment replaces it with a new one, so the
// other methods use fPictureMgr without a null check.
KelTemplateWizard::KelTemplateWizard() : fPictureMgr(std::make_unique<KelClassViewPictureMgr>()) { }

// The copy gets a picture manager of its own. Opening a template or renaming a class through one
// wizard therefore does not go through the other's manager.
KelTemplateWizard::KelTemplateWizard(const KelTemplateWizard& other)
    : KelObject(other),
      fPictureMgr(std::make_unique<KelClassViewPictureMgr>(*other.fPictureMgr))
{
}

KelTemplateWizard& KelTemplateWizard::operator=(const KelTemplateWizard& other)
{
    if (&other != this) {
        KelObject::operator=(other);
        fPictureMgr = std::make_unique<KelClassViewPictureMgr>(*other.fPictureMgr);
    }
    return *this;
}

KelTemplateWizard::~KelTemplateWizard() = default;

// This step only opens the template's pictures; the container, the rectangle and the insert mode
// are left to overrides. KelSubprojectWizard calls it before its merge, which later renames,
// removes and copies classes in fPictureMgr.
bool KelTemplateWizard::processTemplate(KelRef<KelTabItem> item, KelRef<KelContainer>, KelRect&, bool)
{
    if (!item)
        return false;
    KelFileInfo info;
    info.setFilePath(fTemplatePathFunc(*item), 0);
    fPictureMgr->openTemplate(info);
    return true;
}

bool KelTemplateWizard::processTemplateResources(KelRef<KelTabItem> item)
{
    if (!item)
        return false;
    return fRelocateResourcesFunc(*item, KelProjectData::getProjectPathName());
}

bool KelTemplateWizard::getUserInput(KelTabItem*, KelTable*)
{
    return false;
}

// ==== KelSubprojectWizard

KelAtom KelSubprojectWizard::fRenameFrom;
KelAtom KelSubprojectWizard::fRenameTo;

// Runs a drop in a fixed order: checks, pictures, a private copy of the table, the project step,
// then the view step. The last two work on the same copy, so names changed by insertToProject are
// the ones getViewChild sees.
bool KelSubprojectWizard::processTemplate(KelRef<KelTabItem> item, KelRef<KelContainer> container, KelRect& dropRect,
                                          bool insertMode)
{
    if (!item || !item->fTemplateTable)
        return false;
    // Both refusals come before the template is opened or the project touched, so a rejected drop
    // leaves nothing to undo.
    if (KelProject::tableHasJavaViews(*item->fTemplateTable)) {
        if (!KelProjectData::javaEnabled()) {
            KelProject::reportJavaRestriction(0);
            return false;
        }
        if (KelProjectData::projectAppType() != 3) {
            KelProject::reportJavaRestriction(1);
            return false;
        }
    }
    if (!KelTemplateWizard::processTemplate(item, container, dropRect, insertMode))
        return false;
    // The gallery's table stays as the template has it; a second drop starts
    // from the template's own names.
    KelTable copy(*item->fTemplateTable);
    copy.delIfExists(KelAtom("Template Picture Name"));
    // Set again on each drop and before insertToProject, so insertToView does not act on a value
    // left by an earlier drop.
    fWarnIfNoView = true;
    insertToProject(item, &copy);
    insertToView(item, container, dropRect, insertMode, &copy);
    KelFramework::fFileNeedsSaving = true;
    return true;
}

// Neither processTemplate in these wizards calls this. A wizard that has a dialog overrides it, as
// KelValueWizard does, and calls it from its own steps.
bool KelSubprojectWizard::getUserInput(KelTabItem*, KelTable*)
{
    return false;
}

// Merges nothing by default. A wizard whose template brings classes, resources or styles overrides
// this and calls handleDependencyInjection itself.
void KelSubprojectWizard::insertToProject(KelRef<KelTabItem>, KelTable*) { }

// Asks getViewChild for a view, handing it the types list rather than the whole subproject, and
// places the result in the container. Without a types list getViewChild is not called, and the
// drop ends in the message below unless fWarnIfNoView has been cleared.
void KelSubprojectWizard::insertToView(KelRef<KelTabItem>, KelRef<KelContainer> container, KelRect& dropRect,
                                       bool insertMode, KelTable* subproject)
{
    KelTable* typesList = subproject ? tableEntry(*subproject, "Types List") : nullptr;
    KelRef<KelView> view;
    if (typesList)
        view = getViewChild(typesList);
    if (view) {
        injectViewChild(view, container, dropRect, insertMode);
        return;
    }
    if (!fWarnIfNoView)
        return;
    KelMessage box;
    box.display(nullptr, static_cast<KelMessageBoxType>(64), static_cast<KelMessageBoxButtons>(0),
                static_cast<KelMessageBoxModality>(1), messageText(10170), messageText(10171), 0);
}

// Places a finished view in the container, sizes it and leaves it selected. A null view or
// container makes it return without a message. The container may have no shell, so each use of the
// shell is guarded.
void KelSubprojectWizard::injectViewChild(KelRef<KelView> view, KelRef<KelContainer> container, KelRect& dropRect,
                                          bool insertMode)
{
    if (!view || !container)
        return;
    // A view that carries an object-view mapping starts its mapper before it
    // joins the dialog, as a view read with its dialog does.
    if (KelBridge* bridge = view->getBridge())
        bridge->instantiateMapper();
    KelShell* shell = container->getShell(false);
    auto* first = dynamic_cast<KelContainer*>(shell && shell->numChildren() > 0 ? shell->childView(0) : nullptr);
    // Geometry requests are held back while the view is mapped, sized and inserted. The matching
    // call with false near the end must be reached, so an early return added between the two has
    // to release them as well.
    if (shell)
        shell->compressGeometryRequest(true);
    view->mapParent(container, first ? first->getEditorViewList() : nullptr, nullptr);
    // This state is switched off for the time the view is mapped and placed, and on again once it
    // is inserted.
    view->state(static_cast<KelInteractorState>(1), false);
    view->state(kelRearrangeState, true);

    // A bulletin board keeps the size it was drawn at; any other view at
    // least its minimum. The maximum caps an axis the view cannot outgrow.
    auto* asContainer = view->isContainerView() ? static_cast<KelContainer*>(static_cast<KelView*>(view)) : nullptr;
    const bool board = asContainer && asContainer->childrenPlacedFreely();
    const long lowWidth = board ? view->getBounds().width() : view->minWidth();
    const long lowHeight = board ? view->getBounds().height() : view->minHeight();
    // Works on a copy, so the caller's dropRect is unchanged. The left and top edges stay where
    // the drop was and only right and bottom move: a drop from 10 to 30 with a minimum width of 80
    // ends at 90.
    KelRect rect = dropRect;
    if (rect.width() < lowWidth)
        rect.right = rect.left + lowWidth;
    if (rect.height() < lowHeight)
        rect.bottom = rect.top + lowHeight;
    // Runs after the minimum, so the maximum wins where the two disagree: with the left edge at 10
    // and a maximum width of 60, a right edge of 90 comes back to 70.
    if (!view->canBeBiggerThanMax(kelXAxis) && rect.width() > view->maxWidth())
        rect.right = rect.left + view->maxWidth();
    if (!view->canBeBiggerThanMax(kelYAxis) && rect.height() > view->maxHeight())
        rect.bottom = rect.top + view->maxHeight();

    view->setBounds(rect, true, true, true);
    KelPoint corner(rect.left, rect.top);
    // The two modes differ in order only. In insert mode the desired size is computed once the
    // view is in the container; otherwise it is computed before the container receives it.
    if (insertMode) {
        container->rrInsertChild(corner, view, rect);
        view->computeDesired();
    } else {
        view->computeDesired();
        container->rrInsertChild(corner, view, rect);
    }
    if (shell) {
        shell->setNextTabOrderOn(view);
        shell->compressGeometryRequest(false);
    }
    view->state(static_cast<KelInteractorState>(1), true);
    // fRRInfo is shared by all containers, so this replaces whatever view was recorded there as
    // created before.
    KelContainer::fRRInfo.setCreatedView(view);
    if (shell)
        shell->rrAddSelectedView(view, true);
    view->clearMapTable();
}

// With no view from the base, insertToView goes on to its message. Wizards that create something
// visible override this.
KelRef<KelView> KelSubprojectWizard::getViewChild(KelTable*)
{
    return KelRef<KelView>();
}

// The whole merge, for derived wizards to call from insertToProject. Names are settled first and
// elements made afterwards. Without a "Types List" it answers false and merges nothing, resources
// and styles included. skipPrimary goes to both the renaming and the insertion, so a primary class
// that is left out is not renamed either.
bool KelSubprojectWizard::handleDependencyInjection(KelRef<KelTabItem> item, KelTable* subproject, bool skipPrimary)
{
    KelTable* typesList = subproject ? tableEntry(*subproject, "Types List") : nullptr;
    if (!typesList)
        return false;
    // Valid only during this call. makeSureEnumTagsAreUnique reads it to reach the subproject's
    // other enumerations, which its own parameter does not give it.
    fSubproject = subproject;
    // Every reference already carries its final name when its element is made.
    makeClassNamesUnique(typesList, skipPrimary);
    processResourceStyleNames(subproject);
    injectAllClasses(typesList, skipPrimary);
    injectResources(item, subproject);
    injectStyles(subproject);
    fSubproject = nullptr;
    return true;
}

// The first class marked primary wins if several are. The returned table still belongs to the
// types list.
KelTable* KelSubprojectWizard::findPrimaryClass(KelTable* typesList)
{
    if (!typesList)
        return nullptr;
    for (long i = 0; i < typesList->getLength(); ++i)
        if (KelTable* cls = classAt(*typesList, i); cls && boolEntry(*cls, "Is Primary Class"))
            return cls;
    return nullptr;
}

// Takes the "ID" out first, so that the new element is not built with the one the template
// recorded. The table itself is changed, which is why callers work on a copy of the gallery's.
void KelSubprojectWizard::injectClass(KelTable* classTable)
{
    if (!classTable)
        return;
    classTable->delIfExists(KelAtom("ID"));
    auto* element = new KelClassEl(*classTable, false);
    KelArray<KelProjectElement>* types = KelProjectData::getProjectTypes();
    KelProjectView* tab = KelProjectData::getTypesView();
    // With the types view open the element goes in through the view, which is also told about it.
    // Without the view it joins the list directly. With no project list at all, the KelRef takes
    // the element and lets it go at the end of the block.
    if (tab && types) {
        tab->addElement(*types, element, -1);
        tab->projectElementAdded(element);
    } else if (types) {
        types->add(element);
    } else {
        KelRef<KelClassEl> unowned(element);
    }
}

void KelSubprojectWizard::injectAllClasses(KelTable* typesList, bool skipPrimary)
{
    if (!typesList)
        return;
    for (long i = 0; i < typesList->getLength(); ++i) {
        KelTable* cls = classAt(*typesList, i);
        if (!cls)
            continue;
        // removeClass gives up the pictures it takes out, so they are deleted here.
        if (skipPrimary && boolEntry(*cls, "Is Primary Class"))
            delete fPictureMgr->removeClass(atomEntry(*cls, "Name"), true);
        else
            injectClass(cls);
        if (KelClassViewPictureMgr* project = KelProjectData::getPictureManager())
            fPictureMgr->copyClassListTo(*project, true);
    }
}

// Builds the field from its table and makes it persistent where the target class requires it. A
// class type is looked up in the open project, so a class that comes with the subproject has to be
// injected before a field of that type.
void KelSubprojectWizard::injectFieldIntoClass(KelTable* fieldTable, KelClassEl* target)
{
    if (!fieldTable || !target)
        return;
    fieldTable->delIfExists(KelAtom("ID"));
    auto* field = new KelFieldEl(*fieldTable, target);
    if (target->getPersistent()) {
        // A persistent class stores a primitive field, and a field of a
        // class it can store: a persistent one.
        bool stored = kelIsPrimitiveType(field->fieldTypeName());
        if (!stored) {
            auto* type = dynamic_cast<KelClassEl*>(KelProjectData::getClassEl(field->fieldTypeName()));
            stored = type && type->getPersistent();
        }
        if (stored)
            field->setPersistent(true);
    }
    // Class elements have no member insertion of their own yet: the field
    // joins the list and the class's clients hear of it.
    target->addElement(target->fFields, field, -1);
}

// Unlike a field, a function needs no persistence decision: it is built from its table and added,
// once the template's "ID" is gone.
void KelSubprojectWizard::injectFunctionIntoClass(KelTable* functionTable, KelClassEl* target)
{
    if (!functionTable || !target)
        return;
    functionTable->delIfExists(KelAtom("ID"));
    target->addElement(target->fFunctions, new KelFunctionEl(*functionTable), -1);
}

// The relocation hook runs before openResources, so a hook that moves files has finished by the
// time the resources are opened. Its answer does not stop the resources from being opened.
void KelSubprojectWizard::injectResources(KelRef<KelTabItem> item, KelTable* subproject)
{
    processTemplateResources(item);
    if (KelResources* resources = KelProjectData::getProjectResources(); resources && subproject)
        resources->openResources(*subproject);
}

// Adds the subproject's styles to the project's list and then links sub styles to their super
// styles. The names must already be unique, because the links are found by name.
void KelSubprojectWizard::injectStyles(KelTable* subproject)
{
    KelTable* styleTable = subproject ? tableEntry(*subproject, "Style Table") : nullptr;
    auto* styles = static_cast<KelArray<KelStyleEl>*>(KelProjectData::getProjectStyles());
    if (!styleTable || !styles)
        return;
    auto* tab = dynamic_cast<KelStylesView*>(KelProjectData::getStylesView());
    for (long i = 0; i < styleTable->getLength(); ++i) {
        if (styleTable->getType(i) != kelTableType)
            continue;
        const KelAtom name = styleTable->getAtomFromIndex(i);
        // steal passes ownership of the style's table to the unique_ptr, which frees it at the end
        // of this pass.
        std::unique_ptr<KelTable> owned(static_cast<KelTable*>(styleTable->steal(i)));
        auto* style = new KelStyleEl(name, *owned);
        styles->add(style);
        if (tab) {
            styles->expand(true, 0, nullptr);
            tab->addToHierarchy(style);
        }
    }
    // A style listed before its super style is linked too; a link that is
    // there already is not made twice.
    for (long s = 0; s < styles->length(); ++s) {
        KelStyleEl* super = (*styles)[s];
        for (long t = 0; super && t < styles->length(); ++t) {
            KelStyleEl* sub = (*styles)[t];
            if (!sub || sub == super || sub->superStyle() != super->elementName())
                continue;
            bool linked = false;
            for (long k = 0; k < super->fSubStyles.length() && !linked; ++k)
                linked = super->fSubStyles[k] == sub;
            if (!linked)
                super->fSubStyles.add(sub);
        }
    }
}

// Each signature is unpacked, its parameter and return types compared with the old name, and the
// result mangled again. Note the argument order: the new name comes before the old one, the
// reverse of changeNameInTable.
void KelSubprojectWizard::ensureFunctionSignaturesAreUpdated(KelTable* typesList, KelAtom& newName,
                                                             KelAtom& oldName)
{
    if (!typesList)
        return;
    for (long i = 0; i < typesList->getLength(); ++i) {
        KelTable* cls = classAt(*typesList, i);
        KelTable* functions = cls ? tableEntry(*cls, "Functions") : nullptr;
        for (long f = 0; functions && f < functions->getLength(); ++f) {
            if (functions->getType(f) != kelTableType)
                continue;
            KelTable& function = *static_cast<KelTable*>(functions->get(f));
            KelSignatureDescriptor signature(atomEntry(function, "signature"), stringEntry(function, "paramNames"),
                                             stringEntry(function, "paramInits"));
            for (long p = 0; p < signature.length(); ++p)
                if (signature[p].getType() == oldName)
                    signature[p].setType(newName);
            if (signature.getReturnType().getType() == oldName)
                signature.getReturnType().setType(newName);
            KelString mangled;
            signature.getMangledSignature(mangled);
            KelString names;
            KelString inits;
            signature.getParameterNames(names, inits);
            function.setOrDefault(KelAtom("signature"), KelData(KelAtom(mangled)), KelData(KelAtom()), false);
            function.setOrDefault(KelAtom("paramNames"), KelData(names), KelData(KelString("")), false);
            // The default has as many '@' as the parameter defaults have characters, so a text
            // made of nothing but '@' equals it at any length: "@@" is compared with "@@".
            const std::string emptyInits(text(inits).size(), '@');
            function.setOrDefault(KelAtom("paramInits"), KelData(inits), KelData(KelString(emptyInits.c_str())),
                                  false);
        }
    }
}

// Settles each incoming class against the project: dropped if the project's own enumeration can
// stand in, renamed if the name is taken, otherwise kept as it is. A skipped primary class keeps
// its name, but its references to renamed classes do change, because the renaming covers the whole
// list.
void KelSubprojectWizard::makeClassNamesUnique(KelTable* typesList, bool skipPrimary)
{
    if (!typesList)
        return;
    KelArray<KelProjectElement>* types = KelProjectData::getProjectTypes();
    for (long i = 0; i < typesList->getLength(); ++i) {
        KelTable* cls = classAt(*typesList, i);
        if (!cls || (skipPrimary && boolEntry(*cls, "Is Primary Class")))
            continue;
        KelAtom old = atomEntry(*cls, "Name");
        KelString name(old);
        const bool isEnum = boolEntry(*cls, "Is Enumeration");
        const long index = types ? KelProjectElement::getElementNameIndex(*types, old) : -1;
        // Called even when the name is free, because an enumeration's tags can clash with the
        // project although its name does not.
        if (!addElementToProject(index, cls, name, isEnum)) {
            // Deleting moves the next class into this slot, so the index steps back. In a list A,
            // B, C, removing B at 1 sets i to 0, and the loop's increment brings it to 1, where C
            // now is.
            typesList->del(i--);
            continue;
        }
        if (index >= 0) {
            // A candidate has to be free on both sides. If the project has "Gauge" and the
            // subproject brings "Gauge" and "Gauge1", the incoming "Gauge" becomes "Gauge2".
            KelAtom fresh = kelFreeName(name, [&](const KelAtom& candidate) {
                return (types && KelProjectElement::getElementNameIndex(*types, candidate) >= 0)
                    || subprojectHasClass(typesList, candidate);
            });
            name = KelString(fresh);
            changeNameInTable(typesList, old, fresh);
            fPictureMgr->classNameChanged(old, fresh);
            ensureFunctionSignaturesAreUpdated(typesList, fresh, old);
        }
        // Runs for classes that kept their name too, so the file base names follow the class name
        // in either case.
        makeClassCHFilesNamesUnique(cls, name, isEnum);
    }
}

// Answers whether the class is to be added. Only an enumeration can get false, and only if the
// project has one of that name with the same tags in the same order. In the cases where an
// enumeration is added, its tags are made unique first.
bool KelSubprojectWizard::addElementToProject(long projectIndex, KelTable* classTable, KelString, bool isEnumeration)
{
    if (!isEnumeration)
        return true;
    KelArray<KelProjectElement>* types = KelProjectData::getProjectTypes();
    KelProjectElement* existing = types && projectIndex >= 0 ? (*types)[projectIndex] : nullptr;
    KelTable* fields = tableEntry(*classTable, "Fields");
    KelObjectDataArray* tags = nullptr;
    if (auto* cls = dynamic_cast<KelClassEl*>(existing); cls && cls->isEnumeration())
        tags = &cls->fFields;
    else if (existing && existing->getKind() == KelProjectElement::kelOtherClassKind)
        tags = KelProjectData::fEnumerationTagsFunc(*existing);
    // Order matters, not just the set of tags: Low, High against High, Low already differs at
    // index 0, so the incoming enumeration is kept and its tags are made unique.
    if (tags && fields && tags->length() == fields->getLength()) {
        for (long i = 0; i < fields->getLength(); ++i) {
            KelProjectElement* tag = KelProjectElement::elementAt(*tags, i);
            if (!tag || tag->elementName() != fields->getAtomFromIndex(i)) {
                makeSureEnumTagsAreUnique(classTable);
                return true;
            }
        }
        // The project's own enumeration serves.
        return false;
    }
    makeSureEnumTagsAreUnique(classTable);
    return true;
}

void KelSubprojectWizard::makeSureEnumTagsAreUnique(KelTable* classTable)
{
    KelTable* fields = tableEntry(*classTable, "Fields");
    if (!fields)
        return;
    KelTable* typesList = fSubproject ? tableEntry(*fSubproject, "Types List") : nullptr;
    for (long i = 0; i < fields->getLength(); ++i) {
        const KelAtom tag = fields->getAtomFromIndex(i);
        KelString ignored;
        // A tag can clash with the project, with another enumeration of the subproject, or with a
        // sibling. The tag under test is exempt from the sibling check, as it would otherwise
        // clash with itself. If the project has "Red" and this enumeration also holds "Red1", then
        // "Red" becomes "Red2".
        const auto taken = [&](const KelAtom& candidate) {
            return KelProjectData::enumTagNameSpaceConflict(KelString(candidate), ignored)
                || subprojectHasTag(typesList, classTable, candidate)
                || (candidate != tag && fields->entryExists(candidate));
        };
        if (!taken(tag))
            continue;
        const KelAtom unique = kelFreeName(KelString(tag), taken);
        // The tag's own "Name" is set while the entry can still be found under the old key;
        // changeName then replaces that key.
        if (KelTable* tagTable = tableEntry(*fields, text(KelString(tag)).c_str()))
            tagTable->set(KelAtom("Name"), KelData(unique));
        fields->changeName(tag, unique);
    }
}

// Gives the header and implementation files the class's final name. An enumeration loses its
// implementation file entry. A class without an entry gets a path made from its bare name.
void KelSubprojectWizard::makeClassCHFilesNamesUnique(KelTable* classTable, KelString name, bool isEnumeration)
{
    const auto rename = [&](const char* key) {
        const KelAtom atom(key);
        const std::string path = classTable->entryExists(atom) ? text(stringEntry(*classTable, key)) : text(name);
        classTable->set(atom, KelData(KelString(withBaseName(path, text(name)).c_str())));
    };
    if (isEnumeration)
        classTable->delIfExists(KelAtom("Implementation File"));
    else
        rename("Implementation File");
    rename("Header File");
}

void KelSubprojectWizard::processResourceStyleNames(KelTable* subproject)
{
    if (!subproject)
        return;
    if (KelTable* resources = tableEntry(*subproject, "Resources List")) {
        struct Kind {
            const char* key;
            KelResourceElMgr* manager;
        };
        // The order of the rows matters: bitmaps come before image lists, because the image list
        // check reads the bitmap list in the state the bitmap pass leaves it.
        const Kind kinds[] = {
            { "Icon List", KelProjectData::getProjectIcons() },
            { "Bitmap List", KelProjectData::getProjectBitmaps() },
            { "Cursor List", KelProjectData::getProjectCursors() },
            { "Font List", KelProjectData::getProjectFonts() },
            { "ImageList List", KelProjectData::getProjectImageLists() },
            { "Resource Seqs", KelProjectData::getProjectStringSeqs() },
        };
        for (const Kind& kind : kinds)
            if (KelTable* list = tableEntry(*resources, kind.key); list && kind.manager)
                makeResourcesNamesUnique(list, subproject, kind.manager, KelAtom(kind.key));
    }
    if (KelTable* styleTable = tableEntry(*subproject, "Style Table")) {
        KelArray<KelStyleEl> projectStyles;
        if (auto* styles = static_cast<KelArray<KelStyleEl>*>(KelProjectData::getProjectStyles()))
            projectStyles = *styles;
        makeStylesNamesUnique(styleTable, subproject, projectStyles);
    }
}

// For each resource whose name the project already uses, either drops the subproject's entry or
// gives it a free name. The renaming covers the whole subproject, so the entry's key and the
// references to it change together.
void KelSubprojectWizard::makeResourcesNamesUnique(KelTable* kindTable, KelTable* subproject,
                                                   KelResourceElMgr* manager, KelAtom kind)
{
    if (!kindTable || !manager)
        return;
    // From the last entry, so that a removal does not disturb the walk.
    for (long i = kindTable->getLength() - 1; i >= 0; --i) {
        const KelAtom name = kindTable->getAtomFromIndex(i);
        if (!manager->resourceExists(name))
            continue;
        auto* value = static_cast<KelSeq*>(static_cast<KelTable*>(kindTable->get(i)));
        if (kind == KelAtom("Resource Seqs"))
            value = static_cast<KelSeq*>(static_cast<KelTypedSeq*>(kindTable->get(i)));
        // addResourceAnyWay has no parameter for the name and reads it from fRenameFrom, so this
        // must come before the call.
        fRenameFrom = name;
        if (!addResourceAnyWay(value, subproject, kind, manager)) {
            // The subproject's references now mean the project's resource.
            kindTable->del(i);
            continue;
        }
        // The list being walked is checked as well as the project. Otherwise a renamed entry could
        // take the name of one that is still to come.
        const KelAtom fresh = kelFreeName(KelString(name), [&](const KelAtom& candidate) {
            return manager->resourceExists(candidate) || kindTable->entryExists(candidate);
        });
        changeNameInTable(subproject, name, fresh);
    }
}

// False means that the project's resource replaces the subproject's, and the caller then deletes
// the entry. Expects the clashing name in fRenameFrom.
bool KelSubprojectWizard::addResourceAnyWay(KelSeq* resource, KelTable* subproject, KelAtom kind,
                                            KelResourceElMgr* manager)
{
    const std::string key = text(KelString(kind));
    auto* table = static_cast<KelTable*>(resource);
    if (!table)
        return true;
    if (key == "Icon List" || key == "Bitmap List" || key == "Cursor List") {
        // The project's resource of that name serves when it is loaded from
        // a file of the same base name.
        return baseName(text(manager->getFileName(fRenameFrom))) != baseName(text(stringEntry(*table, "Source File")));
    }
    if (key == "ImageList List") {
        // The bitmap pass ran first: bitmaps found identical are gone from
        // the list, clashing ones carry their new names.
        KelTable* resources = tableEntry(*subproject, "Resources List");
        KelTable* list = resources ? tableEntry(*resources, "Bitmap List") : nullptr;
        const KelAtom bitmap = atomEntry(*table, "Bitmap");
        const KelAtom mask = atomEntry(*table, "Mask Bitmap");
        if (!list || !bitmapFileNamesAreSame(list, list->getIndexFromAtom(bitmap), bitmap))
            return true;
        return !(mask == KelAtom() || bitmapFileNamesAreSame(list, list->getIndexFromAtom(mask), mask));
    }
    // Fonts and resource sequences are always added under a new name.
    return true;
}

// Compares source files by base name only. An entry that cannot be looked up counts as different.
bool KelSubprojectWizard::bitmapFileNamesAreSame(KelTable* bitmapList, long index, KelAtom name)
{
    KelResourceElMgr* bitmaps = KelProjectData::getProjectBitmaps();
    if (!bitmapList || index < 0 || !bitmaps || bitmapList->getType(index) != kelTableType)
        return false;
    KelTable& entry = *static_cast<KelTable*>(bitmapList->get(index));
    return baseName(text(stringEntry(entry, "Source File"))) == baseName(text(bitmaps->getFileName(name)));
}

// Needs fStyleTable and fRenameFrom set before generateUniqueStyleName is called, since that
// method receives only the project's styles. fStyleTable is cleared at the end so that it does not
// outlast the table it points to.
void KelSubprojectWizard::makeStylesNamesUnique(KelTable* styleTable, KelTable* subproject,
                                                KelArray<KelStyleEl> projectStyles)
{
    if (!styleTable)
        return;
    fStyleTable = styleTable;
    for (long i = 0; i < styleTable->getLength(); ++i) {
        const KelAtom name = styleTable->getAtomFromIndex(i);
        if (!styleNameExists(projectStyles, name))
            continue;
        // The new name derives from this style's own name.
        fRenameFrom = name;
        const KelAtom fresh = generateUniqueStyleName(projectStyles);
        changeNameInTable(subproject, name, fresh);
    }
    fStyleTable = nullptr;
}

bool KelSubprojectWizard::styleNameExists(KelArray<KelStyleEl> styles, KelAtom name)
{
    return KelProjectElement::getElementNameIndex(styles, name) >= 0;
}

// Takes its base from fRenameFrom. If the project has "Big" and "Big1" and the subproject also
// brings "Big2", the incoming "Big" becomes "Big3".
KelAtom KelSubprojectWizard::generateUniqueStyleName(KelArray<KelStyleEl> styles)
{
    // Free among the subproject's other styles too, so no two merged
    // styles share a name.
    return kelFreeName(KelString(fRenameFrom), [&](const KelAtom& candidate) {
        return styleNameExists(styles, candidate) || (fStyleTable && fStyleTable->entryExists(candidate));
    });
}

// Replaces the name as key and as value throughout the table. The names are taken by value, so a
// caller may pass fRenameFrom itself. Both statics keep their new values afterwards, so code that
// relies on fRenameFrom has to set it again after a rename.
void KelSubprojectWizard::changeNameInTable(KelTable* table, KelAtom oldName, KelAtom newName)
{
    if (!table)
        return;
    fRenameFrom = oldName;
    fRenameTo = newName;
    table->recursiveTraverse(nullptr, false, false, false, &kelRenameTableEntry, nullptr);
}

// ==== class glue

KEL_GLUE_WITHOUT_MEMBERS(KelTemplateWizard, KelObject, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelTemplateWizard)
KEL_GLUE_WITHOUT_MEMBERS(KelSubprojectWizard, KelTemplateWizard, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelSubprojectWizard)
