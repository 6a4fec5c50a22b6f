// The class wizard: the candidate views of a template's class, the dialog
// that chooses one and how it is shown, the member it adds to the class of
// the dialog being designed, and the control it builds for that dialog.
#include "wizards/classwiz.hpp"

#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "connections/elemhelp.hpp"
#include "design/gallery.hpp"
#include "design/tabItem.hpp"
#include "glue/builderregister.hpp"

#include <containe.hpp>
#include <framewk.hpp>
#include <interact.hpp>
#include <kelsystem.hpp>
#include <metaobj.hpp>
#include <objpath.hpp>
#include <rrinfo.hpp>
#include <seq.hpp>
#include <shell.hpp>
#include <sigdesc.hpp>
#include <table.hpp>
#include <view.hpp>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Both roads add this entry before any collected view, so it is candidate 0. viewTypeChanged
// relies on that position: it leaves index 0 out when embedding, offers it for buttons, and falls
// back to it there when the former choice is gone.
constexpr const char* kUseDefaultDialog = "Use Default Dialog";

// A KelString may convert to a null pointer, and building a std::string from null is undefined, so
// null becomes the empty string here.
std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

std::string atomText(const KelAtom& atom)
{
    return atom == KEL_NIL_ATOM ? std::string() : text(KelString(atom));
}

KelString messageText(unsigned int id)
{
    KelString loaded;
    loaded.loadKpjString(id);
    return loaded;
}

void inform(unsigned int title, const KelString& body)
{
    kelMessageBox(0, kelInformationIcon, kelOkButtons, kelApplicationModal, body, messageText(title), 0);
}

// A null table, a missing key and an entry of another type all answer null. Lookups can therefore
// be nested without checks in between, as with the parent descriptor in kindOfView, or started
// from a null table, as on the control-item road.
KelTable* tableEntry(KelTable* table, const char* key)
{
    const KelAtom atom(key);
    if (!table || !table->entryExists(atom) || table->getType(atom) != kelTableType)
        return nullptr;
    return static_cast<KelTable*>(table->get(atom));
}

// A missing entry or one of another type leaves the atom as constructed, which callers compare
// with the nil atom.
KelAtom atomEntry(KelTable* table, const char* key)
{
    KelAtom value;
    const KelAtom atom(key);
    if (table && table->entryExists(atom) && table->getType(atom) == kelAtomType)
        table->get(atom).getAtom(value);
    return value;
}

// Only an absent entry yields the fallback. Unlike in the two lookups above, the type of a present
// entry is not checked before it is converted.
long longEntry(KelTable* table, const char* key, long fallback)
{
    const KelAtom atom(key);
    return table && table->entryExists(atom) ? static_cast<long>(table->get(atom)) : fallback;
}

bool isJavaType(int type)
{
    return type == KelClassWizard::kelJavaMenuView || type == KelClassWizard::kelJavaDialogView;
}

// "Java Dialog", "MFC Menu", ... as the refusals name a view type.
std::string kindOf(int type)
{
    const bool dialog = type == KelClassWizard::kelMFCDialogView || type == KelClassWizard::kelJavaDialogView;
    return std::string(isJavaType(type) ? "Java " : "MFC ") + text(messageText(dialog ? 10168 : 10167));
}

// The view type a stored view table describes, and whether it is a Java
// view; -1 for a view that is neither a dialog nor a menu.
struct ViewKind {
    int type;
    bool java;
};

ViewKind kindOfView(KelTable* view)
{
    const KelAtom constructor = atomEntry(view, "Constructor");
    // A stored view leaves out its interactor type when it is a view's (0),
    // as every default is left out; a table without a parent is none.
    KelTable* parent = tableEntry(view, "Parent Descriptor");
    int type = parent ? static_cast<int>(longEntry(parent, "KelInteractorType", 0)) : -1;
    // Without a parent descriptor the type is -1 and ends here too, so callers need only test for
    // a negative type.
    if (type != 0 && type != 1)
        return { -1, false };
    const bool java = constructor == KelAtom("KelJavaEmbeddedView") || constructor == KelAtom("KelJavaEmbeddedViewMenu");
    // The constructor overrides the stored interactor type, and does so before the Java mapping
    // reads it. For example, KelJavaEmbeddedViewMenu stored with type 0 becomes 1 here and then
    // kelJavaMenuView; without this step it would come out as a Java dialog.
    if (constructor == KelAtom("KelEmbeddedViewMenu") || constructor == KelAtom("KelJavaEmbeddedViewMenu"))
        type = 1;
    if (java)
        type = type == 0 ? KelClassWizard::kelJavaDialogView : KelClassWizard::kelJavaMenuView;
    return { type, java };
}

// Sort callback for arrays of KelString; the elements arrive as untyped pointers. The order is
// strcmp's, by character code, so "Zoo" sorts before "apple".
int compareStrings(const void* a, const void* b)
{
    const int order = std::strcmp(text(*static_cast<const KelString*>(a)).c_str(),
                                  text(*static_cast<const KelString*>(b)).c_str());
    return order < 0 ? -1 : order == 0 ? 0 : 1;
}

long indexIn(KelPrimitiveArray<KelString>& list, const std::string& name)
{
    for (long i = 0; i < list.length(); ++i)
        if (text(KelString(list.elementAt(i))) == name)
            return i;
    return -1;
}

// The selection index is checked against the present length, so no selection and an index beyond
// the list both answer the empty string.
std::string selectedIn(KelPrimitiveArray<KelString>& list)
{
    const long at = list.fSelectedAt.getValue(nullptr);
    return at >= 0 && at < list.length() ? text(KelString(list.elementAt(at))) : std::string();
}

// The dialog being edited and the class it shows.
KelView* editedDialog()
{
    return KelContainer::fRRInfo.getEmbeddedDialog();
}

// Nil when no dialog is being edited or the dialog has no bridge; classElementOf accepts nil and
// answers null for it.
KelAtom editedDialogType()
{
    KelView* dialog = editedDialog();
    KelBridge* bridge = dialog ? dialog->getBridge() : nullptr;
    return bridge ? bridge->getDataType() : KEL_NIL_ATOM;
}

// The dialog's name without its "MFC " or "Java " prefix: the frame's, or
// the edited view's without a frame.
KelAtom editedDialogName()
{
    KelAtom name;
    if (KelShell* frame = KelContainer::fRRInfo.getDialogFrame())
        name = frame->getInteractorName();
    if (name == KEL_NIL_ATOM)
        if (KelView* dialog = editedDialog())
            name = static_cast<KelAtom>(dialog->getViewName());
    return kelWithoutDialogPrefix(name);
}

KelClassEl* classElementOf(const KelAtom& name)
{
    KelMetaObject* meta = name == KEL_NIL_ATOM ? nullptr : KelMetaObject::getMetaObject(name, false);
    return meta ? static_cast<KelClassEl*>(meta->getClassElement()) : nullptr;
}

// The object path of the rearrangement, when it names something.
KelObjectPath* legalPath()
{
    // The path belongs to the shared rearrangement state and is only borrowed. A caller that needs
    // a different path changes a copy, as buttonChild does.
    KelObjectPath* path = KelContainer::fRRInfo.fObjectPath;
    return path && path->isLegalPath() ? path : nullptr;
}

// The embedded views a template may name as its view's class: any other
// class would let a template file build whatever the builder registers.
bool isEmbeddedViewClass(const KelAtom& constructor)
{
    KelMetaObject* meta = constructor == KEL_NIL_ATOM ? nullptr : KelMetaObject::getMetaObject(constructor, false);
    return meta && meta->isA(KelAtom("KelEmbeddedView"));
}

} // namespace

KelClassWizard::KelClassWizard()
{
    connectDialog();
}

// Options and the current choice are copied, but neither the candidate lists nor the names of the
// new member. The dialog connection is made afresh for the copy, since the mappings have to act on
// this wizard and not on the other.
KelClassWizard::KelClassWizard(const KelClassWizard& other)
    : KelSubprojectWizard(other),
      fIsBitmapButton(other.fIsBitmapButton),
      fGenerateTerminateFunction(other.fGenerateTerminateFunction),
      fGenerateValidateFunction(other.fGenerateValidateFunction),
      fGenerateInitFunction(other.fGenerateInitFunction),
      fViewValue(other.fViewValue),
      fComponentTypeDeck(other.fComponentTypeDeck),
      fButtonBitmaps(other.fButtonBitmaps),
      fButtonCaption(other.fButtonCaption),
      fMessageString(other.fMessageString),
      fIsMenuview(other.fIsMenuview),
      fAddEmbeddedAsVirtual(other.fAddEmbeddedAsVirtual),
      fNoTargetDialog(other.fNoTargetDialog),
      fChosenViewType(other.fChosenViewType),
      fTargetViewType(other.fTargetViewType)
{
    connectDialog();
}

KelClassWizard& KelClassWizard::operator=(const KelClassWizard& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    fIsBitmapButton = other.fIsBitmapButton;
    fGenerateTerminateFunction = other.fGenerateTerminateFunction;
    fGenerateValidateFunction = other.fGenerateValidateFunction;
    fGenerateInitFunction = other.fGenerateInitFunction;
    fViewValue = other.fViewValue;
    fComponentTypeDeck = other.fComponentTypeDeck;
    fButtonBitmaps = other.fButtonBitmaps;
    fButtonCaption = other.fButtonCaption;
    fMessageString = other.fMessageString;
    fChosenViewType = other.fChosenViewType;
    fNoTargetDialog = other.fNoTargetDialog;
    fTargetViewType = other.fTargetViewType;
    KelSubprojectWizard::operator=(other);
    fIsMenuview = other.fIsMenuview;
    fAddEmbeddedAsVirtual = other.fAddEmbeddedAsVirtual;
    return *this;
}

KelClassWizard::~KelClassWizard()
{
    disconnect(true, true);
}

// The dialog's three mappings keep the lists and the choice in step with
// what the developer picks, whichever view shows the wizard.
void KelClassWizard::connectDialog()
{
    fButtonBitmaps.changeName(KelAtom("Company List"));
    connect(KelAtom("Connection Group"));
}

// ==== the gallery's side

int KelClassWizard::galleryViewType()
{
    return KelGalleryTool::currentDialogViewType();
}

// False also when no gallery is shown. The answer decides whether a menu target fills the lists
// before the dialog opens, and whether the new control takes the rearrangement's object path.
bool KelClassWizard::galleryFirstTab()
{
    KelGalleryTool* gallery = KelGalleryTool::shownGallery();
    return gallery && gallery->firstTabSelected();
}

// ==== the control-item road

void KelClassWizard::processEmbeddedField(KelRef<KelTabItem> item, KelRef<KelContainer> container, KelRect& rect,
                                          bool flag, const KelRef<KelProjectElement>& selected)
{
    // The wizard serves this one drop; its dialog connection holds it.
    struct Served {
        // Disconnects on every way out of the method, the early returns included. Being declared
        // before the other locals it is destroyed after them, so the new view's reference is
        // released first and nothing uses the wizard once its connection is gone.
        KelClassWizard& wizard;
        ~Served() { wizard.disconnect(true, true); }
    } served { *this };
    if (!item || !selected)
        return;
    fTargetViewType = galleryViewType();
    const bool java = isJavaType(fTargetViewType);
    addCandidate(kUseDefaultDialog, fTargetViewType);
    auto* field = dynamic_cast<KelFieldEl*>(static_cast<KelProjectElement*>(selected));
    // The selection is either a field, whose type is the class to show, or a class element, which
    // is itself that class.
    const KelAtom className = field ? field->fieldTypeName() : selected->elementName();
    fTargetDialogName = KEL_NIL_ATOM;
    // Only a view of the very class the edited dialog shows can be that dialog. In other cases the
    // name stays nil, and viewTypeChanged then removes nothing from the list.
    if (className == editedDialogType() && className == item->fDataType) {
        fTargetDialogName = editedDialogName();
        if (fTargetDialogName == KelAtom(item->fName)) {
            // The dialog would be put into itself.
            KelContainer::fRRInfo.setCreatedView(nullptr);
            KelContainer::fRRInfo.fCreateHandled = true;
            kelBeep(kelSimpleBeep);
            return;
        }
    }
    findViewsFromClass(KelData(className), java);
    // The dialog comes before any injection, so cancelling leaves the class and the container as
    // they were.
    if (!invokeClassWizardDialog(KelAtom(item->fName)))
        return;
    // This must precede getViewChild, which reads the class name, member name and member type set
    // here. A function button's function is thus already in the class when no view can be built,
    // and it stays there after the message below.
    injectNewMemberToClass(nullptr, selected, item);
    if (KelRef<KelView> view = getViewChild(nullptr))
        injectViewChild(view, container, rect, flag);
    else
        inform(10171, messageText(10170));
}

// ==== the class-template road

bool KelClassWizard::processTemplate(KelRef<KelTabItem> item, KelRef<KelContainer> container, KelRect& dropRect,
                                     bool insertMode)
{
    // The base does the whole insertion while the wizard is still connected. Its answer is kept in
    // a local, so nothing of the wizard is read after the disconnect.
    const bool done = KelSubprojectWizard::processTemplate(item, container, dropRect, insertMode);
    disconnect(true, true);
    return done;
}

void KelClassWizard::insertToProject(KelRef<KelTabItem> item, KelTable* table)
{
    KelSubprojectWizard::insertToProject(item, table);
    // False means the dialog was cancelled or the template has no usable primary class. The base
    // has run its own insertion by then, but no member has been added to the edited dialog's
    // class.
    if (!getUserInput(item, table))
        return;
    if (!handleDependencyInjection(item, table, false)) {
        inform(10174, messageText(10175));
        if (item)
            item->fType = -1;
        return;
    }
    // Without a target dialog there is no class to receive a member. getUserInput has then asked
    // nothing, and the work ends with the dependencies.
    if (!fNoTargetDialog)
        injectNewMemberToClass(table, nullptr, nullptr);
}

bool KelClassWizard::getUserInput(KelTabItem* item, KelTable* table)
{
    // Nothing is asked and no view is chosen, so the warning about a missing view is turned off.
    if (fNoTargetDialog) {
        fWarnIfNoView = false;
        return true;
    }
    fTargetViewType = galleryViewType();
    KelTable* typesList = tableEntry(table, "Types List");
    KelTable* primary = findPrimaryClass(typesList);
    if (!typesList || !primary) {
        inform(10173, messageText(10172));
        if (item)
            item->fType = -1;
        return false;
    }
    const bool java = isJavaType(fTargetViewType);
    addCandidate(kUseDefaultDialog, fTargetViewType);
    findViewsFromClass(KelData(primary), java);
    KelTable* current = primary;
    KelData data;
    // A loop of superclasses inside the template ends where it came round.
    std::vector<KelTable*> visited { primary };
    // Climbs from the primary class through the superclasses the template itself carries. If the
    // template holds B derived from A, and A derived from an outside class X, the loop collects
    // the views of A's table and ends with the name X in data. The views of B were collected
    // before the loop.
    while (foundSuperClass(current, typesList, data)) {
        auto* super = static_cast<KelTable*>(data);
        if (std::find(visited.begin(), visited.end(), super) != visited.end()) {
            // If A names B as its superclass and B names A, the second step comes back to A's
            // table. Its name replaces the table in data, so the lookup after the loop goes by
            // name and does not read the same table twice.
            data = KelData(atomEntry(super, "Name"));
            break;
        }
        visited.push_back(super);
        findViewsFromClass(data, java);
        current = super;
    }
    // data now holds a name, not a table: the first superclass outside the template, or the class
    // where a loop closed. A class without a superclass leaves nil here, and the call returns
    // without adding anything.
    findViewsFromClass(data, java);
    return invokeClassWizardDialog(KEL_NIL_ATOM);
}

// ==== collecting candidate views

void KelClassWizard::addCandidate(const std::string& name, int type)
{
    // The first entry of a name wins and keeps its type. As the primary class is searched before
    // its superclasses, its own view hides an inherited one of the same name.
    if (indexIn(fViewList, name) >= 0)
        return;
    // fViewList and fViewTypes are parallel arrays: index i of one describes index i of the other.
    // An addition to one needs an addition to the other, or typeOfView answers the type of a
    // different view.
    fViewList.add(KelString(name.c_str()));
    fViewTypes.add(KelNum<int>(type));
}

int KelClassWizard::typeOfView(const std::string& name)
{
    const long at = indexIn(fViewList, name);
    return at < 0 || at >= fViewTypes.length() ? kelNoViewType : static_cast<int>(fViewTypes.elementAt(at));
}

// Collects from either form of a class: a template's table, whose stored views are classified one
// by one, or a class name, for which the registered views are looked up. Only views on the wanted
// side, Java or MFC, become candidates.
void KelClassWizard::findViewsFromClass(const KelData& source, bool java)
{
    if (source.getType() == kelTableType) {
        KelTable* views = tableEntry(static_cast<KelTable*>(source), "Views");
        for (long i = 0; views && i < views->getLength(); ++i) {
            if (views->getType(i) != kelTableType)
                continue;
            const ViewKind kind = kindOfView(static_cast<KelTable*>(views->get(i)));
            // Offered as the class-name road offers names, without the
            // dialog prefix, so that the chosen view is found again.
            if (kind.type >= 0 && kind.java == java)
                addCandidate(atomText(kelWithoutDialogPrefix(views->getAtomFromIndex(i))), kind.type);
        }
        return;
    }
    // Any type other than atom or string leaves the name nil and adds no candidates.
    KelAtom name;
    if (source.getType() == kelAtomType)
        source.getAtom(name);
    else if (source.getType() == kelStringType)
        name = KelAtom(KelString(source));
    if (name == KEL_NIL_ATOM)
        return;
    // Interactor type 0 asks for the dialogs and 1 for the menus. The lists hold bare names, so
    // the type each name is recorded with is decided by which call returned it.
    getSystemViews(kelBuildEditorList(name, static_cast<KelInteractorType>(0), true, java),
                   java ? kelJavaDialogView : kelMFCDialogView);
    getSystemViews(kelBuildEditorList(name, static_cast<KelInteractorType>(1), true, java),
                   java ? kelJavaMenuView : kelMFCMenuView);
}

void KelClassWizard::getSystemViews(KelTypedSeq* names, KelNum<int> type)
{
    // Takes over the list it is given and deletes it on return, so the caller must not use it
    // again. A null list adds nothing.
    std::unique_ptr<KelTypedSeq> owned(names);
    for (long i = 0; names && i < names->getLength(); ++i) {
        const KelData value = names->get(i);
        KelAtom name;
        if (value.getType() == kelAtomType)
            value.getAtom(name);
        else if (value.getType() == kelStringType)
            name = KelAtom(KelString(value));
        if (name != KEL_NIL_ATOM)
            addCandidate(atomText(name), type);
    }
}

// Sets out in both cases: to the superclass's table when the template carries it (true), otherwise
// to the superclass's name as an atom (false), which is nil when the class names none. The caller
// can go on with out either way.
bool KelClassWizard::foundSuperClass(KelTable* classTable, KelTable* typesList, KelData& out)
{
    const KelAtom super = atomEntry(classTable, "Super Class");
    for (long i = 0; typesList && super != KEL_NIL_ATOM && i < typesList->getLength(); ++i) {
        if (typesList->getType(i) != kelTableType)
            continue;
        auto* cls = static_cast<KelTable*>(typesList->get(i));
        if (atomEntry(cls, "Name") == super) {
            out = KelData(cls);
            return true;
        }
    }
    out = KelData(super);
    return false;
}

// ==== the dialog

KelDialogReason KelClassWizard::runDialog(const char* name, const char* menuTitle)
{
    KelDialogArg arg { KelAtom(name) };
    if (fIsMenuview)
        arg.fCaption = KelString(menuTitle);
    // The wizard is passed as user data as well, because validateChoice falls back to it when the
    // object it is handed is not a wizard.
    arg.fValidateFunc = &KelClassWizard::validateChoice;
    arg.fUserData = this;
    if (KelFramework* frame = KelFramework::fMainFrame)
        arg.fParentDialog = frame->getFrameworkDialog();
    return createDialogWait(arg);
}

bool KelClassWizard::invokeClassWizardDialog(const KelAtom& initial)
{
    fComponentTypeDeck = static_cast<short>(kelEmbeddedDialog);
    // Set before the lists are built: viewTypeChanged takes this value as the choice to keep when
    // no row is selected yet. The same holds for fIsMenuview on the next line, which decides which
    // list is filled.
    fViewValue = initial == KEL_NIL_ATOM ? KelString(kUseDefaultDialog) : KelString(initial);
    fIsMenuview = fTargetViewType == kelMFCMenuView || fTargetViewType == kelJavaMenuView;
    if (!fIsMenuview || !galleryFirstTab())
        viewTypeChanged();
    else
        fComponentTypeDeck = static_cast<short>(kelEmbeddedDialog);

    // The menu list is used only for a menu target with at least one menu found. If both lists are
    // empty, the member-only dialog further down is shown.
    const bool menus = fIsMenuview && fMenuNames.length() > 0;
    if (fViewNames.length() > 0 || menus) {
        if (initial != KEL_NIL_ATOM)
            if (const long at = indexIn(fViewNames, atomText(initial)); at >= 0)
                fViewNames.singleSelectAt(at);
        KelPrimitiveArray<KelString>& list = menus ? fMenuNames : fViewNames;
        // The choice is read back from the selected row, not from the initial name, since that
        // name may not have been among the candidates. Its type has to be refreshed with it,
        // because validateChoice compares types only.
        fViewValue = KelString(selectedIn(list).c_str());
        fChosenViewType = typeOfView(text(fViewValue));
        if (runDialog("Field Dialog Wizard Default", "Menu Control Wizard") == kelOKCallback)
            return true;
    } else if (runDialog("Field Dialog Wizard Member", "Field Menu Wizard Member") == kelOKCallback) {
        // A member is added, but no view.
        fViewValue = KelString("");
        // The empty view value is what makes getViewChild answer no view later, while the caller
        // still adds the member because the answer is true.
        fChosenViewType = kelNoViewType;
        fWarnIfNoView = false;
        return true;
    }
    fViewValue = KelString("");
    fChosenViewType = kelNoViewType;
    fWarnIfNoView = false;
    return false;
}

// Rebuilds the visible lists from the candidates whenever the kind of control changes. For an MFC
// menu target with the candidates "Use Default Dialog", "Main" (a dialog) and "Bar" (a menu),
// embedding offers only "Bar", while a button offers "Main" and "Use Default Dialog".
void KelClassWizard::viewTypeChanged()
{
    // The selected name has to be read before the lists are emptied below. It is kept by name
    // because filtering and sorting give it another index.
    const bool embedding = fComponentTypeDeck == kelEmbeddedDialog;
    std::string keep;
    if (embedding && fIsMenuview && fMenuNames.fSelectedAt.getValue(nullptr) >= 0)
        keep = selectedIn(fMenuNames);
    else if (fViewNames.fSelectedAt.getValue(nullptr) >= 0)
        keep = selectedIn(fViewNames);
    if (keep.empty())
        keep = text(fViewValue);

    fViewNames.removeAll();
    fMenuNames.removeAll();
    // The deck is 1 exactly when the menu list is the one in use: a menu target with embedding
    // chosen.
    fViewTypeDeck = static_cast<unsigned short>(fIsMenuview && embedding ? 1 : 0);
    const bool menuTarget = fTargetViewType == kelMFCMenuView || fTargetViewType == kelJavaMenuView;
    for (long i = 0; i < fViewList.length() && i < fViewTypes.length(); ++i) {
        const KelString name(fViewList.elementAt(i));
        const int type = static_cast<int>(fViewTypes.elementAt(i));
        if (embedding) {
            // "Use Default Dialog" is never offered for embedding.
            if (i == 0)
                continue;
            if (type == kelMFCMenuView && fIsMenuview)
                fMenuNames.add(name);
            else if (type == fTargetViewType)
                fViewNames.add(name);
        } else if (menuTarget) {
            if (i == 0 || (type != kelMFCMenuView && type != kelJavaMenuView))
                fViewNames.add(name);
        } else {
            fViewNames.add(name);
        }
    }

    if (embedding && fIsMenuview) {
        if (fMenuNames.length() > 0) {
            // Sorting comes before the search, since an index found earlier would point at another
            // row afterwards. A name that is no longer offered gives way to the first menu.
            fMenuNames.sort(&compareStrings, true);
            const long at = indexIn(fMenuNames, keep);
            fMenuNames.singleSelectAt(at >= 0 ? at : 0);
        } else {
            fViewValue = KelString("");
        }
    } else {
        fViewNames.sort(&compareStrings, true);
        long at = indexIn(fViewNames, keep);
        // A lost choice falls back to the first row when embedding, and otherwise to the default
        // entry. With the sorted rows "Main" and "Use Default Dialog" and a kept name "Gone", a
        // button selects row 1.
        if (at < 0)
            at = embedding ? 0 : indexIn(fViewNames, kUseDefaultDialog);
        if (at >= 0 && at < fViewNames.length())
            fViewNames.singleSelectAt(at);
    }
    // A dialog is never offered as a view of itself.
    if (fTargetDialogName != KEL_NIL_ATOM)
        if (const long own = indexIn(fViewNames, atomText(fTargetDialogName)); own >= 0)
            fViewNames.removeAt(own);
}

void KelClassWizard::viewSelected(long index)
{
    choose(fViewNames, index);
}

void KelClassWizard::menuSelected(long index)
{
    choose(fMenuNames, index);
}

// Shared by both lists. An index outside the list, such as -1 for no row, leaves the current
// choice alone. The warning text concerns embedding only: it is cleared on each pick and set again
// if the view's type differs from the target's.
void KelClassWizard::choose(KelPrimitiveArray<KelString>& list, long index)
{
    if (index < 0 || index >= list.length())
        return;
    fViewValue = KelString(list.elementAt(index));
    fChosenViewType = typeOfView(text(fViewValue));
    if (fComponentTypeDeck != kelEmbeddedDialog)
        return;
    fMessageString = KelString("");
    if (fChosenViewType != fTargetViewType)
        fMessageString = messageText(10176);
}

// True lets the dialog close. Reasons other than OK pass unchecked, so a cancel is never held up
// by a bad choice.
bool KelClassWizard::validateChoice(void* userData, KelDialog*, KelObject* object, KelDialogReason reason)
{
    if (reason != kelOKCallback)
        return true;
    auto* wizard = dynamic_cast<KelClassWizard*>(object);
    if (!wizard)
        wizard = static_cast<KelClassWizard*>(userData);
    if (!wizard)
        return true;
    const int chosen = wizard->fChosenViewType;
    const int target = wizard->fTargetViewType;
    // Embedding needs the exact target type, while a button only needs the same side. With an MFC
    // dialog as target, an MFC menu is refused for embedding but accepted for a button, and a Java
    // dialog is refused for both.
    const bool refused = (chosen != target && wizard->fComponentTypeDeck == kelEmbeddedDialog)
        || isJavaType(chosen) != isJavaType(target);
    if (!refused)
        return true;
    KelString body;
    body.formatKpjMessage(10169, kindOf(chosen).c_str(), kindOf(target).c_str());
    inform(10166, body);
    return false;
}

// ==== injection: the member

void KelClassWizard::injectNewMemberToClass(KelTable* table, KelProjectElement* selected, KelTabItem* item)
{
    // The two roads meet here: the template road passes the table and no selection, the
    // control-item road a selection and no table. With neither there is no class to work from.
    KelTable* typesList = tableEntry(table, "Types List");
    if (!typesList && !selected)
        return;
    auto* field = dynamic_cast<KelFieldEl*>(selected);
    fTemplateClassName = KEL_NIL_ATOM;
    if (selected) {
        fTemplateClassName = field ? field->fieldTypeName() : selected->elementName();
        // When the dropped item is itself the chosen view and the selected class derives from the
        // item's class, the item's class is used. For a field of type Derived and a view of Base,
        // embeddedChild then looks the view up in Base.
        if (item && text(item->fName) == text(fViewValue)) {
            KelMetaObject* meta = KelMetaObject::getMetaObject(fTemplateClassName, true);
            if (meta && item->fDataType != KEL_NIL_ATOM && meta->isA(item->fDataType))
                fTemplateClassName = item->fDataType;
        }
    } else if (KelTable* primary = findPrimaryClass(typesList)) {
        fTemplateClassName = atomEntry(primary, "Name");
    }
    if (fTemplateClassName == KEL_NIL_ATOM)
        return;

    // The class that gets the member: the owner of the selected field, the selected class itself,
    // or, on the template road, the class shown by the edited dialog.
    KelClassEl* target = nullptr;
    if (field)
        target = field->parent();
    else if (selected)
        target = dynamic_cast<KelClassEl*>(selected);
    else
        target = classElementOf(editedDialogType());

    // A function button adds a function taking the template's class to the target, and the button
    // is bound to that function. The member type becomes KelFunction, from which buttonChild
    // creates the control.
    if (fComponentTypeDeck == kelFunctionButton) {
        KelFunctionEl* function = injectNewFunctionToClass(fTemplateClassName, target, false, KEL_NIL_ATOM, true);
        if (!function)
            return;
        fNewMemberName = function->elementName();
        fNewMemberType = KelAtom("KelFunction");
        // One optional function that accompanies the button's. wanted refers to the wizard's own
        // option, and key is the property of the main function that records the companion's name.
        // For a main function "open", the first row makes "open_init" and stores it under
        // "Initialization Function".
        struct Companion {
            const KelNum<bool>& wanted;
            const char* suffix;
            bool withDialog;
            bool returnsVoid;
            const char* key;
        };
        const Companion companions[] = {
            { fGenerateInitFunction, "_init", false, false, "Initialization Function" },
            { fGenerateValidateFunction, "_validate", true, false, "Validate Function" },
            { fGenerateTerminateFunction, "_terminate", false, true, "Terminate Function" },
        };
        for (const Companion& companion : companions) {
            if (!static_cast<bool>(companion.wanted))
                continue;
            const KelAtom name((atomText(fNewMemberName) + companion.suffix).c_str());
            KelFunctionEl* made
                = injectNewFunctionToClass(fTemplateClassName, target, companion.withDialog, name, companion.returnsVoid);
            // The button names the function made, also when the class had
            // the composed name already and gave it another.
            KelData value(made ? made->elementName() : name);
            function->setProperty(KelAtom(companion.key), value);
        }
        if (selected) {
            // Records which field the button's function works with; "this" stands for the object
            // itself when a class was selected. The template road has no selection and leaves the
            // property unset.
            KelData value(field ? field->elementName() : KelAtom("this"));
            function->setProperty(KelAtom("Field Name"), value);
        }
        return;
    }

    // A selected field or class serves as the member itself, and nothing new is created. Only the
    // template road adds a field, of the template's class, to the target.
    KelProjectElement* member = selected;
    KelRef<KelProjectElement> made;
    if (!member) {
        if (!target)
            return;
        KelRef<KelFieldEl> prototype = new KelFieldEl(fTemplateClassName, KelAtom("field"), nullptr, false);
        made = target->createProjectElement(prototype, false);
        member = made;
        if (!member)
            return;
    }
    auto* memberField = dynamic_cast<KelFieldEl*>(member);
    fNewMemberName = memberField ? memberField->elementName() : KelAtom("this");
    fNewMemberType = fTemplateClassName;
}

// Adds a function to the class and then gives it its signature and, if one was asked for, its
// name. A nil name keeps the one the class assigned. The answer is a plain pointer without
// ownership: the local reference ends on return, so the function lives by the class's hold on it.
KelFunctionEl* KelClassWizard::injectNewFunctionToClass(KelAtom argumentType, KelClassEl* target, bool withDialog,
                                                        KelAtom name, bool returnsVoid)
{
    if (!target)
        return nullptr;
    KelRef<KelFunctionEl> prototype = new KelFunctionEl;
    std::unique_ptr<KelSignatureDescriptor> signature(prototype->getDefaultSigDescriptor(withDialog, argumentType, false));
    if (returnsVoid)
        signature->getReturnType().setType(KelAtom("void"));
    KelAtom unique;
    if (name != KEL_NIL_ATOM)
        unique = target->getDefaultName(KelString(name), true);
    // The element the class returns is the one to change from here on; the prototype only served
    // to create it.
    KelRef<KelProjectElement> made = target->createProjectElement(prototype, false);
    auto* function = dynamic_cast<KelFunctionEl*>(static_cast<KelProjectElement*>(made));
    if (!function)
        return nullptr;
    // The new signature and name change what the function refers to.
    function->computeDependencies(true);
    function->signature(*signature);
    if (name != KEL_NIL_ATOM) {
        KelData named(unique);
        function->setMember(KelAtom("Name"), named);
        function->computeName();
    }
    // Must follow the last change to signature and name, so that the dependencies are computed
    // from their final state. It pairs with the call made before those changes.
    function->computeDependencies(false);
    return function;
}

// ==== injection: the control

KelRef<KelView> KelClassWizard::getViewChild(KelTable*)
{
    // An empty view value means that a member was wanted but no view, or that the dialog was
    // cancelled. It is tested first, so no control is built whatever component is set.
    if (text(fViewValue).empty())
        return nullptr;
    if (fComponentTypeDeck == kelObjectButton || fComponentTypeDeck == kelFunctionButton)
        return buttonChild();
    if (fComponentTypeDeck == kelEmbeddedDialog)
        return embeddedChild();
    return nullptr;
}

namespace {

// The button for a target view type: (target, function button, bitmap).
struct ButtonName {
    int target;
    int component; // -1 either
    int bitmap;    // -1 either
    const char* control;
};

// Rows are tried from the top and the first match wins; -1 matches either value. Target 0 with
// component 1 and a bitmap passes the first two rows on the component and stops at "Bitmap
// Function Button". Target 3 ignores the component and looks only at the bitmap.
constexpr ButtonName kButtonNames[] = {
    { 0, 0, 1, "Object Button" },
    { 0, 0, 0, "Function Button" },
    { 0, 1, 1, "Bitmap Function Button" },
    { 0, 1, 0, "Function Button" },
    { 1, 1, -1, "Menu Function Button" },
    { 1, 0, -1, "Menu Object Button" },
    { 3, -1, 1, "Java Bitmap Button" },
    { 3, -1, 0, "Java Button" },
};

const char* buttonNameFor(int target, int component, bool bitmap)
{
    for (const ButtonName& entry : kButtonNames)
        if (entry.target == target && (entry.component < 0 || entry.component == component)
            && (entry.bitmap < 0 || entry.bitmap == static_cast<int>(bitmap)))
            return entry.control;
    // A Java menu gets no button.
    return nullptr;
}

// Null stays null and an object of another class becomes null, so one test covers both a failed
// creation and a wrong kind of object.
KelView* asView(KelProbeObject* made)
{
    return dynamic_cast<KelView*>(made);
}

} // namespace

// Creates the control for the new member, binds it through processViewChildForInjection, then adds
// the name of the dialog the button opens. injectNewMemberToClass must have run before, since a
// nil member type ends the method without a button.
KelRef<KelView> KelClassWizard::buttonChild()
{
    const bool function = fComponentTypeDeck == kelFunctionButton;
    const KelAtom dataType = function ? KelAtom("KelFunction") : fTemplateClassName;
    const char* control = buttonNameFor(fTargetViewType, fComponentTypeDeck, fIsBitmapButton);
    if (!control || fNewMemberType == KEL_NIL_ATOM)
        return nullptr;
    KelProbeObject* made = nullptr;
    if (!KelMetaObject::createControlViewFromName(made, fNewMemberType, KelAtom(control),
                                                  static_cast<KelInteractorType>(0))
        || !asView(made)) {
        // Takes hold of whatever was created so that an object that is not a view is released on
        // return.
        KelRef<KelProbeObject> unused(made);
        return nullptr;
    }
    KelRef<KelView> view = processViewChildForInjection(KelRef<KelInteractor>(asView(made)), dataType);
    if (!view)
        return nullptr;
    // The table is answered by reference but owned by the caller, hence the unique_ptr. Changes to
    // it reach the view only through setProperties at the end. The local table may be null.
    std::unique_ptr<KelTable> properties(&view->getProperties(false));
    std::unique_ptr<KelTable> local(view->localProperties());
    properties->getOrCreate(KelAtom("Dialog Properties"))
        ->set(KelAtom("PopUp Dialog Name"), KelData(KelAtom(text(fViewValue).c_str())));
    if (galleryFirstTab())
        if (KelBridge* bridge = view->getBridge())
            if (KelObjectPath* path = legalPath()) {
                // Works on a copy, because the original is the shared path of the rearrangement.
                // Only the last step is replaced: a path a.b.c with a new member "open" becomes
                // a.b.open, and the button then addresses the member just added.
                KelObjectPath renamed(*path);
                renamed.setValue(renamed.getLength() - 1, KelData(fNewMemberName));
                bridge->setPath(renamed);
            }
    view->setProperties(*properties, local ? *local : *properties, false);
    return view;
}

// Builds the embedded view in one of two ways: a virtual view that carries only the chosen
// dialog's name, or a full view created from the table the class's meta-object composes for that
// dialog.
KelRef<KelView> KelClassWizard::embeddedChild()
{
    KelMetaObject* meta = KelMetaObject::getMetaObject(fTemplateClassName, true);
    if (!meta)
        return nullptr;
    const bool java = fTargetViewType == kelJavaDialogView;
    if (fAddEmbeddedAsVirtual) {
        KelView* view = asView(KelProbeObject::createFromName(KelAtom(java ? "KelJavaVirtualView" : "KelObjectView"), nullptr));
        if (!view)
            return nullptr;
        // Keeps the view alive while its properties are set and while it passes through the call
        // below, whose temporary reference would otherwise be the only one.
        KelRef<KelView> held(view);
        KelTable properties(8);
        properties.set(KelAtom("Dialog Name"), KelData(KelAtom(text(fViewValue).c_str())));
        properties.set(KelAtom("Border Height"), KelData(false));
        properties.set(KelAtom("Border"), KelData(false));
        properties.set(KelAtom("Interactor Name"), KelData(KelAtom(java ? "Java Virtual View" : "Embedded View")));
        if (!java)
            properties.set(KelAtom("Editor Name"), KelData(KelAtom("KelEditor")));
        KelTable local(2);
        view->setProperties(properties, local, false);
        return processViewChildForInjection(KelRef<KelInteractor>(view), fTemplateClassName);
    }
    // The candidates are listed without their prefix, so it is put back for the lookup: "Main"
    // becomes "MFC Main" for an MFC target.
    const KelAtom name = KelMetaObject::addDialogPrefix(KelAtom(text(fViewValue).c_str()),
                                                        java ? kelJavaDialogType : kelMFCDialogType);
    // The meta-object keeps the table it answers.
    KelTable* table = meta->getComposedViewTableFromName(name, java ? kelJavaDialogType : kelMFCDialogType, true);
    KelTable* local = tableEntry(table, "Local Descriptor");
    KelTable* parent = tableEntry(table, "Parent Descriptor");
    const KelAtom constructor = atomEntry(table, "Constructor");
    // All three parts are needed, and the constructor's class is checked before anything is
    // created from its name. Missing parts are null or nil from the lookups above, so an absent
    // table also ends here.
    if (!local || !parent || !isEmbeddedViewClass(constructor))
        return nullptr;
    KelView* view = asView(KelProbeObject::createFromName(constructor, nullptr));
    if (!view)
        return nullptr;
    KelRef<KelView> held(view);
    if (galleryFirstTab())
        if (KelBridge* bridge = view->getBridge())
            if (KelObjectPath* path = legalPath())
                bridge->setPath(*path);
    view->setProperties(*parent, *local, false);
    return processViewChildForInjection(KelRef<KelInteractor>(view), fTemplateClassName);
}

// The last step shared by buttons and embedded views: names the control after the new member,
// binds its bridge to the member and its type, and writes the properties back. A control that is
// not a view answers null.
KelRef<KelView> KelClassWizard::processViewChildForInjection(KelRef<KelInteractor> control, KelAtom dataType)
{
    auto* view = dynamic_cast<KelView*>(static_cast<KelInteractor*>(control));
    if (!view)
        return nullptr;
    KelRef<KelView> held(view);
    std::unique_ptr<KelTable> properties(&view->getProperties(false));
    // Only embedded views carry a dialog's name as their interactor name, so only theirs loses the
    // prefix; a button's name is left alone.
    if (view->kelGetMetaObject()->isA(KelAtom("KelEmbeddedView"))) {
        const KelAtom interactor = atomEntry(properties.get(), "Interactor Name");
        if (interactor != KEL_NIL_ATOM)
            properties->set(KelAtom("Interactor Name"), KelData(kelWithoutDialogPrefix(interactor)));
    }
    std::unique_ptr<KelTable> local(view->localProperties());
    if (fNewMemberName != KEL_NIL_ATOM)
        properties->set(KelAtom("Caption"), KelData(KelString(fNewMemberName)));
    if (KelBridge* bridge = view->getBridge()) {
        // Sets the unchanged path whichever gallery tab is shown. buttonChild replaces it with the
        // renamed one afterwards, so its own setPath has to come after this method.
        if (KelObjectPath* path = legalPath())
            bridge->setPath(*path);
        bridge->instantiateMapper();
        bridge->setFieldName(fNewMemberName);
        // The field name and types go both to the bridge and into the table. The table is written
        // back to the view below, and must carry the same values the bridge was just given.
        properties->set(KelAtom("Field Name"), KelData(fNewMemberName));
        bridge->setDataType(dataType);
        bridge->setEffectiveTypeName(dataType);
        properties->set(KelAtom("Data Type"), KelData(dataType));
        properties->set(KelAtom("kelEffectiveTypeName"), KelData(dataType));
    }
    view->state(kelNoInteractorState, true);
    // Stands in for the local properties when the view has none, since setProperties takes a table
    // by reference.
    KelTable none(2);
    view->setProperties(*properties, local ? *local : none, false);
    view->clearMapTable();
    return held;
}

// ==== class glue

KEL_FNOFT_H(KelClassWizard)
KEL_FNOFT_V(KelClassWizard, void, (long), 0)
KEL_FNOFT_V(KelClassWizard, void, (), 1)
KEL_FNOFT_V(KelClassWizard, void, (long), 2)
KEL_FNOFT_T(KelClassWizard)
KEL_FNOFT_E(KelClassWizard, viewSelected, kelAdapter)
KEL_FNOFT_E(KelClassWizard, viewTypeChanged, kelAdapter)
KEL_FNOFT_E(KelClassWizard, menuSelected, kelAdapter)
KEL_FNOFT_ET(KelClassWizard)
KEL_FNOPT_H(KelClassWizard, KelSubprojectWizard, 3)
KEL_FNOPT_E(KelClassWizard, 0)
KEL_FNOPT_E(KelClassWizard, 1)
KEL_FNOPT_E(KelClassWizard, 2)
KEL_FNOPT_T(KelClassWizard)
KEL_FIOFT_H(KelClassWizard)
KEL_FIOFT_V(KelClassWizard, KelPrimitiveArray<KelString>, 0)
KEL_FIOFT_V(KelClassWizard, KelNum<bool>, 1)
KEL_FIOFT_V(KelClassWizard, KelNum<bool>, 2)
KEL_FIOFT_V(KelClassWizard, KelNum<bool>, 3)
KEL_FIOFT_V(KelClassWizard, KelNum<bool>, 4)
KEL_FIOFT_V(KelClassWizard, KelString, 5)
KEL_FIOFT_V(KelClassWizard, KelNum<short>, 6)
KEL_FIOFT_V(KelClassWizard, KelImageList, 7)
KEL_FIOFT_V(KelClassWizard, KelString, 8)
KEL_FIOFT_V(KelClassWizard, KelString, 9)
KEL_FIOFT_V(KelClassWizard, KelNum<bool>, 10)
KEL_FIOFT_V(KelClassWizard, KelPrimitiveArray<KelString>, 11)
KEL_FIOFT_V(KelClassWizard, KelNum<unsigned short>, 12)
KEL_FIOFT_V(KelClassWizard, KelNum<bool>, 13)
KEL_FIOFT_T(KelClassWizard)
KEL_FIOFT_E(KelClassWizard, fViewNames)
KEL_FIOFT_E(KelClassWizard, fIsBitmapButton)
KEL_FIOFT_E(KelClassWizard, fGenerateTerminateFunction)
KEL_FIOFT_E(KelClassWizard, fGenerateValidateFunction)
KEL_FIOFT_E(KelClassWizard, fGenerateInitFunction)
KEL_FIOFT_E(KelClassWizard, fViewValue)
KEL_FIOFT_E(KelClassWizard, fComponentTypeDeck)
KEL_FIOFT_E(KelClassWizard, fButtonBitmaps)
KEL_FIOFT_E(KelClassWizard, fButtonCaption)
KEL_FIOFT_E(KelClassWizard, fMessageString)
KEL_FIOFT_E(KelClassWizard, fIsMenuview)
KEL_FIOFT_E(KelClassWizard, fMenuNames)
KEL_FIOFT_E(KelClassWizard, fViewTypeDeck)
KEL_FIOFT_E(KelClassWizard, fAddEmbeddedAsVirtual)
KEL_FIOFT_ET(KelClassWizard)
KEL_FIOPT_H(KelClassWizard, KelSubprojectWizard, 14)
KEL_FIOPT_E(KelClassWizard, 0, 0)
KEL_FIOPT_E(KelClassWizard, 1, 0)
KEL_FIOPT_E(KelClassWizard, 2, 0)
KEL_FIOPT_E(KelClassWizard, 3, 0)
KEL_FIOPT_E(KelClassWizard, 4, 0)
KEL_FIOPT_E(KelClassWizard, 5, 0)
KEL_FIOPT_E(KelClassWizard, 6, 0)
KEL_FIOPT_E(KelClassWizard, 7, 0)
KEL_FIOPT_E(KelClassWizard, 8, 0)
KEL_FIOPT_E(KelClassWizard, 9, 0)
KEL_FIOPT_E(KelClassWizard, 10, 0)
KEL_FIOPT_E(KelClassWizard, 11, 0)
KEL_FIOPT_E(KelClassWizard, 12, 0)
KEL_FIOPT_E(KelClassWizard, 13, 0)
KEL_FIOPT_T(KelClassWizard)
KEL_CTC(KelClassWizard, 0, KEL_BUILDER)
KEL_CREATE(KelClassWizard)
KEL_GET_MO(KelClassWizard)
KEL_BUILDER_FORCE_INSTANTIATE(KelClassWizard)
