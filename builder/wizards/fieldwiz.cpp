// The member wizard: the members of a template's container class added to
// the class of the dialog being edited, and the container's control placed
// into that dialog when its kind of view fits.
#include "wizards/fieldwiz.hpp"

#include "classes/classel.hpp"
#include "design/gallery.hpp"
#include "design/tabItem.hpp"
#include "glue/builderregister.hpp"

#include <containe.hpp>
#include <embedvw.hpp>
#include <interact.hpp>
#include <message.hpp>
#include <metaobj.hpp>
#include <rrinfo.hpp>
#include <table.hpp>
#include <view.hpp>

#include <string>

namespace {

const KelAtom kName("Name");
const KelAtom kFields("Fields");
const KelAtom kFunctions("Functions");
const KelAtom kViews("Views");
const KelAtom kTypesList("Types List");
const KelAtom kContainerDialog("Member Template Container Class Dialog");
const KelAtom kLocalDescriptor("Local Descriptor");
const KelAtom kParentDescriptor("Parent Descriptor");
const KelAtom kConstructor("Constructor");
const KelAtom kInteractorType("KelInteractorType");
const KelAtom kEmbeddedView("KelEmbeddedView");

// The view type codes the gallery answers for the dialog being edited.
constexpr int kMFCDialog = 0;
constexpr int kMFCMenu = 1;
constexpr int kJavaMenu = 2;
constexpr int kJavaDialog = 3;

KelTable* tableEntry(KelTable* table, const KelAtom& key)
{
    if (!table || !table->entryExists(key) || table->getType(key) != kelTableType)
        return nullptr;
    return static_cast<KelTable*>(table->get(key));
}

KelAtom atomEntry(KelTable& table, const KelAtom& key)
{
    KelAtom value;
    if (table.entryExists(key))
        table.get(key).getAtom(value);
    return value;
}

// A stored interactor type is an enumeration value or a plain number.
long interactorType(KelTable& parent)
{
    if (!parent.entryExists(kInteractorType))
        return -1;
    KelData& value = parent.get(kInteractorType);
    if (value.getType() == kelEnumType)
        return static_cast<KelEnum>(value).value();
    return static_cast<long>(value);
}

KelString messageText(unsigned int id)
{
    KelString loaded;
    loaded.loadKpjString(id);
    return loaded;
}

void inform(unsigned int titleId, const KelString& text)
{
    KelMessage box;
    box.display(nullptr, kelInformationIcon, kelOkButtons, static_cast<KelMessageBoxModality>(1), text,
                messageText(titleId), 0);
}

// "MFC Dialog", "Java Menu", ... for a view type code.
std::string kindName(bool java, int type)
{
    const KelString kind = messageText(type == kMFCDialog || type == kJavaDialog ? 10168 : 10167);
    const char* chars = kind;
    return std::string(java ? "Java " : "MFC ") + (chars ? chars : "");
}

// The class of the dialog being edited: the class element behind the
// meta-object of its data type. Null without a dialog, or when the type
// is no project class.
KelClassEl* targetClass()
{
    KelView* dialog = KelContainer::fRRInfo.getEmbeddedDialog();
    KelBridge* bridge = dialog ? dialog->getBridge() : nullptr;
    const KelAtom type = bridge ? bridge->getDataType() : KEL_NIL_ATOM;
    KelMetaObject* meta = type != KEL_NIL_ATOM ? KelMetaObject::getMetaObject(type, false) : nullptr;
    auto* element = meta ? static_cast<KelProjectElement*>(meta->getClassElement()) : nullptr;
    return dynamic_cast<KelClassEl*>(element);
}

// Each member table of a class's "Fields" or "Functions", in table order.
template <class Visit>
void forEachMember(KelTable* members, Visit visit)
{
    for (long i = 0; members && i < members->getLength(); ++i)
        if (members->getType(i) == kelTableType)
            visit(static_cast<KelTable*>(members->get(i)));
}

// Whether a member of the class table other than `except` has the name.
bool classTableHasMember(KelTable* classTable, const KelAtom& name, KelTable* except)
{
    for (const KelAtom& kind : { kFields, kFunctions }) {
        KelTable* members = tableEntry(classTable, kind);
        for (long i = 0; members && i < members->getLength(); ++i) {
            if (members->getType(i) != kelTableType)
                continue;
            auto* member = static_cast<KelTable*>(members->get(i));
            if (member != except && (members->getAtomFromIndex(i) == name || atomEntry(*member, kName) == name))
                return true;
        }
    }
    return false;
}

} // namespace

KelMemberWizard::KelMemberWizard(const KelMemberWizard& other) : KelSubprojectWizard(other) { }

KelMemberWizard& KelMemberWizard::operator=(const KelMemberWizard& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelSubprojectWizard::operator=(other);
    return *this;
}

KelMemberWizard::~KelMemberWizard()
{
    disconnect(true, true);
}

void KelMemberWizard::insertToProject(KelRef<KelTabItem> item, KelTable* subproject)
{
    KelSubprojectWizard::insertToProject(item, subproject);
    KelTable* typesList = tableEntry(subproject, kTypesList);
    if (!typesList) {
        inform(10174, messageText(10175));
        if (item)
            item->fType = -1;
        // The refusal said why; no word of a missing control follows.
        fWarnIfNoView = false;
        return;
    }
    // A template without a container class has no members to give, and a
    // dialog of no project class none to take them: nothing is merged.
    KelTable* primary = findPrimaryClass(typesList);
    KelClassEl* target = targetClass();
    if (!primary || !target) {
        inform(10173, messageText(10172));
        if (item && !primary)
            item->fType = -1;
        fWarnIfNoView = false;
        return;
    }
    if (!handleDependencyInjection(item, subproject, true))
        return;
    forEachMember(tableEntry(primary, kFields), [&](KelTable* field) { injectFieldIntoClass(field, target); });
    forEachMember(tableEntry(primary, kFunctions),
                  [&](KelTable* function) { injectFunctionIntoClass(function, target); });
}

bool KelMemberWizard::handleDependencyInjection(KelRef<KelTabItem> item, KelTable* subproject, bool skipPrimary)
{
    KelTable* typesList = tableEntry(subproject, kTypesList);
    if (!typesList)
        return false;
    KelTable* primary = findPrimaryClass(typesList);
    KelClassEl* target = targetClass();
    if (!primary || !target)
        return false;
    makeMemberNameSpacesUnique(subproject, tableEntry(primary, kFields), target);
    makeMemberNameSpacesUnique(subproject, tableEntry(primary, kFunctions), target);
    return KelSubprojectWizard::handleDependencyInjection(item, subproject, skipPrimary);
}

void KelMemberWizard::makeMemberNameSpacesUnique(KelTable* table, KelTable* members, KelClassEl* target)
{
    if (!members || !target)
        return;
    KelTable* primary = findPrimaryClass(tableEntry(table, kTypesList));
    forEachMember(members, [&](KelTable* member) {
        KelAtom name = atomEntry(*member, kName);
        if (name == KEL_NIL_ATOM)
            name = KelAtom("func");
        if (!target->memberNameFound(name, true))
            return;
        // Free among the template's own members too, so that no two of them
        // reach the class under one name.
        const KelAtom unique = kelFreeName(KelString(name), [&](const KelAtom& candidate) {
            return target->memberNameFound(candidate, true) || classTableHasMember(primary, candidate, member);
        });
        member->set(kName, KelData(unique));
        changeNameInTable(table, name, unique);
    });
}

KelTable* KelMemberWizard::getDefualtViewTable(KelTable* classTable)
{
    KelTable* views = tableEntry(classTable, kViews);
    if (!views)
        return nullptr;
    if (KelTable* container = tableEntry(views, kContainerDialog))
        return container;
    for (long i = 0; i < views->getLength(); ++i)
        if (views->getType(i) == kelTableType)
            return static_cast<KelTable*>(views->get(i));
    return nullptr;
}

KelRef<KelView> KelMemberWizard::getViewChild(KelTable* typesList)
{
    KelTable* primary = findPrimaryClass(typesList);
    KelTable* viewTable = primary ? getDefualtViewTable(primary) : nullptr;
    if (!viewTable || !targetClass())
        return KelRef<KelView>();
    KelTable* local = tableEntry(viewTable, kLocalDescriptor);
    KelTable* parent = tableEntry(viewTable, kParentDescriptor);
    const KelAtom constructor = atomEntry(*viewTable, kConstructor);
    long type = parent ? interactorType(*parent) : -1;
    if (!local || !parent || constructor == KEL_NIL_ATOM || (type != 0 && type != 1))
        return KelRef<KelView>();

    const int target = KelGalleryTool::currentDialogViewType();
    const std::string made = constructor.str();
    const bool java = made == "KelJavaEmbeddedView" || made == "KelJavaEmbeddedViewMenu";
    if (made == "KelEmbeddedViewMenu" || made == "KelJavaEmbeddedViewMenu")
        type = kMFCMenu;
    if (java)
        type = type == kMFCDialog ? kJavaDialog : kJavaMenu;

    if (type != target) {
        KelString text;
        text.formatKpjMessage(10179, kindName(java, static_cast<int>(type)).c_str(),
                              kindName(target == kJavaMenu || target == kJavaDialog, target).c_str());
        inform(10178, text);
        fWarnIfNoView = false;
        return KelRef<KelView>();
    }
    // The template names the class to make: only a dialog's top view is
    // made, never any other registered class.
    KelMetaObject* meta = KelMetaObject::getMetaObject(constructor, false);
    if (!meta || !meta->isA(kEmbeddedView))
        return KelRef<KelView>();
    KelRef<KelProbeObject> object(KelMetaObject::createFromName(constructor, nullptr));
    auto* top = dynamic_cast<KelEmbeddedView*>(static_cast<KelProbeObject*>(object));
    if (!top)
        return KelRef<KelView>();
    top->setProperties(*parent, *local, false);
    if (top->numChildren() == 0)
        return KelRef<KelView>();
    // The control leaves the template's view, which goes with this call.
    return top->deleteChild(0L);
}

// ==== class glue

KEL_GLUE_WITHOUT_MEMBERS(KelMemberWizard, KelSubprojectWizard, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelMemberWizard)
