// The Platform menu's dialog conversion, and the connection names a
// project may not reuse.
#include "frame/bldframe.hpp"

#include "classes/classel.hpp"
#include "classes/projmo.hpp"
#include "connections/convdlg.hpp"
#include "connections/dialogel.hpp"
#include "connections/viewconn.hpp"
#include "project/projdata.hpp"
#include "project/selectmgr.hpp"
#include "window/projview.hpp"

#include <fielddesc.hpp>
#include <framewk.hpp>
#include <kelsystem.hpp>
#include <metaobj.hpp>
#include <seq.hpp>
#include <shell.hpp>
#include <table.hpp>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The nil atom has no text to copy here, so it becomes an empty string.
std::string text(const KelAtom& name)
{
    return name == KEL_NIL_ATOM ? std::string() : std::string(name.str());
}

// A null table or a missing key leaves the atom as its default constructor made it. The key is
// looked up before get, so an absent entry is never read.
KelAtom atomAt(const KelTable* table, const char* key)
{
    KelAtom value;
    if (table && table->entryExists(KelAtom(key)))
        table->get(KelAtom(key)).getAtom(value);
    return value;
}

// Both flags are static and so shared by every project tree. They are set outright, not saved and
// put back, so whoever turns them off must turn them on again.
void treeFollowsAdditions(bool on)
{
    KelProjViewTreeAdp::fExpandAddedElements = on;
    KelProjViewTreeAdp::fSelectAddedElements = on;
}

// Builds a separate list of counted references, so callers can walk it while a conversion changes
// the project. Elements that are not classes are passed over, and with no type list the result is
// empty.
std::vector<KelRef<KelClassEl>> projectClasses()
{
    std::vector<KelRef<KelClassEl>> classes;
    if (KelArray<KelProjectElement>* types = KelProjectData::getProjectTypes()) {
        for (long i = 0; i < types->length(); ++i) {
            if (auto* cls = dynamic_cast<KelClassEl*>((*types)[i]))
                classes.emplace_back(cls);
        }
    }
    return classes;
}

// Null both when no project is there and when the project finds no such class, so callers test the
// result once.
KelClassEl* classNamed(const KelAtom& name)
{
    KelProject* project = KelProjectData::getProject();
    return project ? project->getClassElement(name) : nullptr;
}

// Comparison function for the name list's sort: orders by the atoms' text, byte by byte, and
// treats a null text as empty because strcmp may not be given null.
int byAtom(const void* a, const void* b)
{
    const auto& left = *static_cast<const KelAtom*>(a);
    const auto& right = *static_cast<const KelAtom*>(b);
    return std::strcmp(left.str() ? left.str() : "", right.str() ? right.str() : "");
}

} // namespace

// Converts the views of one platform in all classes of the project. The user first picks the
// direction in the chooser. Each matching view then goes through convertDialogEl, which is told
// not to select the result.
void KelBuilderFramework::translateAllViews()
{
    treeFollowsAdditions(false);
    KelConvertDialog::clearGenList();
    KelConvertDialog chooser;
    // The order matters: the read-only check may put up a message, so it runs only after the user
    // has confirmed. Null makes it test every class of the project, and a single read-only one
    // stops the whole run.
    if (KelConvertDialog::fDirectionQuestionFunc(chooser) == kelOKCallback && computeClassWriteStatus(nullptr)) {
        const int type = static_cast<int>(chooser.fConvertType);
        for (const KelRef<KelClassEl>& cls : projectClasses()) {
            // A copy: the conversion adds to and replaces in the list.
            std::vector<KelRef<KelViewConnection>> views;
            for (long i = 0; i < cls->fConnections.length(); ++i) {
                // Menus are view connections too, so the cast alone would let them in; the second
                // test keeps them out of the conversion.
                auto* view = dynamic_cast<KelViewConnection*>(cls->fConnections[i]);
                if (view && !dynamic_cast<KelMenuEl*>(view))
                    views.emplace_back(view);
            }
            for (KelRef<KelViewConnection>& view : views) {
                // This leaves only the current class's loop. While the flag stays set, the loops
                // of the remaining classes end at their first view as well.
                if (KelConvertDialog::fCancel)
                    break;
                const bool java = dynamic_cast<KelJavaDialogEl*>(static_cast<KelViewConnection*>(view)) != nullptr;
                // The type names the platform converted from. With kelConvertJavaDialog a Java
                // dialog gives true == true and is converted, while another view gives false ==
                // true and is skipped; with kelConvertMFCDialog it is the other way round.
                if (java == (type == kelConvertJavaDialog))
                    convertDialogEl(view, type, false);
            }
        }
    }
    // Reached after a refusal or a cancel too, so the tree follows additions again in each case.
    treeFollowsAdditions(true);
}

void KelBuilderFramework::translateSelectedView()
{
    KelConvertDialog::clearGenList();
    KelProjElSelectMgr* selection = KelProjectData::getSelectManager();
    auto* view = selection ? dynamic_cast<KelViewConnection*>(selection->getSelect()) : nullptr;
    if (!view)
        return;
    // Keeps the view alive through the conversion, which removes an element from the class when
    // the new one has the same name.
    KelRef<KelViewConnection> selected(view);
    // No question is asked here: the selected view's own kind sets the direction, so a Java dialog
    // becomes an MFC one and any other view a Java one.
    const int type = dynamic_cast<KelJavaDialogEl*>(view) ? kelConvertJavaDialog : kelConvertMFCDialog;
    treeFollowsAdditions(false);
    convertDialogEl(selected, type, true);
    treeFollowsAdditions(true);
}

// Converts one view in two stages: the converter settles a name and produces a table, then
// createDialogs turns that table into an element of the owning class. Up to the call of
// createDialogs the class is left alone, so each early return leaves its views as they were.
void KelBuilderFramework::convertDialogEl(KelRef<KelViewConnection>& dialog, int type, bool selectResult)
{
    KelProjectElement* owner = dialog->parent();
    if (!owner)
        return;
    const KelAtom className = owner->elementName();
    KelAtom viewName = dialog->elementName();
    KelTypedSeq conversions(kelTableType, 4, true);
    KelConvertDialog converter(className, viewName, static_cast<KelConvertDialogType>(type), viewName, &conversions,
                               false);
    KelMetaObject* mo = KelMetaObject::getMetaObject(className, false);
    // The target is the opposite of the type, which names the source: kelConvertMFCDialog gives a
    // Java dialog, anything else an MFC dialog.
    const KelDialogType target = type == kelConvertMFCDialog ? kelJavaDialogType : kelMFCDialogType;
    if (converter.getGeneratedViewName(mo, viewName, viewName, target) || KelConvertDialog::fCancel)
        return;
    // Nothing to produce: the class keeps what it has.
    if (viewName == KEL_NIL_ATOM)
        return;
    // From here on viewName is the name of the result, not necessarily that of the dialog passed
    // in.
    converter.setNewViewName(viewName);
    KelTable* converted = converter.getConvertedTable();
    if (!converted) {
        kelMessageBox(0, kelInformationIcon, kelOkButtons, kelApplicationModal, "Could not convert dialog.",
                      "Conversion Error", 0);
        return;
    }
    // One conversion is a table with these three keys. createDialogs reads them back by the same
    // spelling, and computeClassWriteStatus uses ClassName, so a key renamed here must be renamed
    // there.
    auto* entry = new KelTable(4);
    entry->set(KelAtom("ClassName"), KelData(className));
    entry->set(KelAtom("ViewName"), KelData(viewName));
    entry->set(KelAtom("ViewTable"), KelData(converted));
    conversions.pushValue(KelData(entry));
    createDialogs(&conversions, type, className, selectResult);
}

// Makes an element from each entry and puts it in its class in place of any view of the same name.
// The write check covers all entries before the first is handled, so one read-only class keeps
// every class in the list unchanged.
void KelBuilderFramework::createDialogs(KelTypedSeq* conversions, int type, const KelAtom& className,
                                        bool selectResult)
{
    if (!conversions || !computeClassWriteStatus(conversions))
        return;
    // Holds the kind of the result: 1 for a Java dialog, 0 for an MFC one. getIsDefault casts the
    // same number to KelDialogType.
    const int javaKind = type == kelConvertMFCDialog ? 1 : 0;
    for (long i = 0; i < conversions->getLength(); ++i) {
        auto* entry = static_cast<KelTable*>(conversions->get(i));
        // The type is tested before the unchecked cast to a table further down; an entry without a
        // proper view table is skipped and the others still go through.
        if (!entry || entry->getType(KelAtom("ViewTable")) != kelTableType)
            continue;
        const KelAtom owner = atomAt(entry, "ClassName");
        KelClassEl* cls = classNamed(owner);
        if (!cls)
            continue;
        KelRef<KelClassEl> holdClass(cls);
        // The element is built on a copy, so the table in the entry is not shared with it.
        auto& table = *new KelTable(*static_cast<KelTable*>(entry->get(KelAtom("ViewTable"))));
        KelRef<KelViewConnection> made;
        if (javaKind == 0) {
            made = new KelDialogEl(table, true, cls);
        } else {
            made = new KelJavaDialogEl(table, true, cls);
            cls->setJavaDirty();
        }
        const KelAtom viewName = atomAt(entry, "ViewName");
        // Asked before the old view is removed and the new one stored, so the answer describes the
        // class as it was.
        const bool isDefault = getIsDefault(owner, viewName, javaKind);
        if (auto* existing = dynamic_cast<KelViewConnection*>(cls->getConnection(made->elementName()))) {
            // The reference keeps the old view alive past its removal, since its shell pointer is
            // still cleared afterwards. An open shell is closed first, while the view still
            // belongs to the class.
            KelRef<KelViewConnection> old(existing);
            if (old->getOpenShell())
                old->closeShell();
            cls->removeElement(cls->fConnections, old, true);
            old->getOpenShell() = nullptr;
        }
        // Only a result in the class the caller named is selected and inspected; the tree flags go
        // on just for that addition and off again at the end of the pass.
        const bool selecting = selectResult && owner == className;
        if (selecting)
            treeFollowsAdditions(true);
        // A default view is inserted at index 0; any other passes -1 instead of a position.
        cls->addElement(cls->fConnections, made, isDefault ? 0 : -1);
        // Takes over the table that getProperties returns and deletes it when this pass ends,
        // after storeView has used it.
        std::unique_ptr<KelTable> stored(&made->getProperties(false));
        cls->storeView(made->elementName(), *stored);
        made->isDirty(true);
        KelFramework::fFileNeedsSaving = true;
        made->computeDependencies(false);
        if (selecting)
            made->inspect();
        treeFollowsAdditions(false);
    }
}

// True when none of the classes is read-only, which includes an empty list. Null stands for all
// classes of the project; otherwise the classes named in the entries are tested, and names that
// match no class are ignored.
bool KelBuilderFramework::computeClassWriteStatus(KelTypedSeq* conversions)
{
    std::vector<KelRef<KelClassEl>> classes;
    if (conversions) {
        for (long i = 0; i < conversions->getLength(); ++i) {
            auto* entry = static_cast<KelTable*>(conversions->get(i));
            if (KelClassEl* cls = entry ? classNamed(atomAt(entry, "ClassName")) : nullptr)
                classes.emplace_back(cls);
        }
    } else {
        classes = projectClasses();
    }
    const std::string heading = "Conversion could not be completed because the following classes are read-only:\n\n";
    // The heading's own length without its line feeds, 78 characters, serves as the width for the
    // list of names.
    const std::size_t lineWidth = std::strlen("Conversion could not be completed because the following classes are "
                                              "read-only:");
    std::string message = heading;
    std::size_t line = 0;
    bool any = false;
    for (const KelRef<KelClassEl>& cls : classes) {
        if (!cls->isReadOnly())
            continue;
        if (any) {
            message += ", ";
            // Only name lengths are counted, not the commas. With names of 40 characters the count
            // is 40 before the second and 80 before the third, so the first break comes ahead of
            // the third name and the count restarts at 0.
            if (line > lineWidth) {
                message += "\n";
                line = 0;
            }
        }
        const std::string name = text(cls->elementName());
        message += name;
        line += name.size();
        any = true;
    }
    if (!any)
        return true;
    kelMessageBox(0, kelExclamationIcon, kelOkButtons, kelTaskModal, message.c_str(), "Dialog Conversion Error", 1);
    return false;
}

// A view is the default if its class names it so for the kind asked, or if its name without the
// dialog prefix is the default of the other kind. The second case lets the converted counterpart
// of a default view become a default itself.
bool KelBuilderFramework::getIsDefault(const KelAtom& className, const KelAtom& viewName, int javaKind)
{
    KelMetaObject* mo = KelMetaObject::getMetaObject(className, false);
    if (!mo)
        return false;
    const auto kind = static_cast<KelDialogType>(javaKind);
    const auto other = static_cast<KelDialogType>(javaKind == 0 ? 1 : 0);
    if (viewName == mo->getDefaultView(kelViewInteractorType, true, kind, false))
        return true;
    const KelAtom otherDefault = mo->getDefaultView(kelViewInteractorType, true, other, true);
    // The nil test comes first so that a class with no default of the other kind cannot match a
    // name that strips to nil.
    return otherDefault != KEL_NIL_ATOM && KelMetaObject::stripDialogPrefix(viewName) == otherDefault;
}

// Rebuilds the list from nothing, so names from an earlier project do not stay in it.
void KelBuilderFramework::buildInteractorNamesList()
{
    const long former = fConnectionNames.length();
    fConnectionNames.removeAll();
    // Makes room before the many additions: 6000 places at least, or the former length if larger,
    // so 7200 names before give 7200 places now.
    fConnectionNames.growSize(static_cast<int>(std::max(former, 6000L)));
    KelBuilderMetaObjectIterator metaObjects(true);
    for (metaObjects.reset(); !metaObjects.isDone(); metaObjects.next()) {
        KelMetaObject* mo = metaObjects.getCurrentMetaObject();
        if (!mo)
            continue;
        // This descriptor only supplies the count; the loop makes another for each index.
        KelConnectionDescriptor descriptor(mo, 0);
        const long count = descriptor.getCount();
        for (long i = 0; i < count; ++i) {
            KelConnectionDescriptor connection(mo, i);
            if (connection.getInteractorType() == kelOtherInteractorType)
                fConnectionNames.add(connection.getName());
        }
    }
    fConnectionNames.sort(&byAtom, true);
}

// Compares atoms from first to last and does not rely on the sorted order. A name found in the
// list is refused; with an empty list every name is accepted.
bool KelBuilderFramework::isValidConnectionName(const KelAtom& name)
{
    for (long i = 0; i < fConnectionNames.length(); ++i) {
        if (*static_cast<KelAtom*>(fConnectionNames.getElementPtr(i)) == name)
            return false;
    }
    return true;
}

// Without a builder frame there is no list to check against, so the name is accepted.
bool KelProjectData::isValidConnectionName(const KelAtom& name)
{
    KelBuilderFramework* frame = getBuilderFramework();
    return !frame || frame->isValidConnectionName(name);
}

namespace {

// The list follows each project that opens.
[[maybe_unused]] const bool gInteractorNamesHook = (KelProject::fInteractorNamesFunc = [] {
    if (KelBuilderFramework* frame = KelProjectData::getBuilderFramework())
        frame->buildInteractorNamesList();
}, true);

} // namespace
