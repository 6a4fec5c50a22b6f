// Testing the dialog being designed: natively, around a pseudo object or a
// real object of its class, and as a Java applet through the code
// generators. A dialog of the other kind is converted first and held as a
// temporary dialog element of its class while the test runs.
#include "design/layouttl.hpp"

#include "classes/classel.hpp"
#include "classes/pseudoadp.hpp"
#include "classes/pseudoobj.hpp"
#include "connections/dialogel.hpp"
#include "connections/viewconn.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"

#include <shell.hpp>
#include <viewhooks.hpp>
#include <viewobj.hpp>

#include <client.hpp>
#include <datasource.hpp>
#include <dialog.hpp>
#include <fielddesc.hpp>
#include <framewk.hpp>
#include <message.hpp>
#include <metaobj.hpp>
#include <seq.hpp>
#include <table.hpp>
#include <tool.hpp>
#include <typedarray.hpp>

#include <memory>

// The default blocks until the dialog is closed. simulateObject relies on that: what follows the
// call releases the dialog and restores the globals.
constinit KelHookSlot<void (*)(KelDialog*)> KelLayoutTool::fModalLoopFunc { [](KelDialog* dialog) {
    kelRunModalLoop(dialog);
} };

// Does nothing until a generator is set, so a Java test then prepares and cleans up without
// running an applet.
constinit KelHookSlot<void (*)(const KelAtom&, KelConnectionDescriptor&, const KelAtom&)>
    KelLayoutTool::fJavaAppletFunc { [](const KelAtom&, KelConnectionDescriptor&, const KelAtom&) { } };

namespace {

KelString kpjMessage(unsigned id)
{
    KelString loaded;
    loaded.loadKpjString(id);
    return loaded;
}

// A null table or a missing key gives an empty atom, so callers need no check of their own.
KelAtom atomAt(KelTable* table, const char* key)
{
    KelAtom value;
    if (table && table->entryExists(KelAtom(key)))
        table->get(KelAtom(key)).getAtom(value);
    return value;
}

// The builder's main window: the tool's framework's own dialog.
KelDialog* mainWindow(KelFramework* framework)
{
    return framework ? framework->getFrameworkDialog() : nullptr;
}

} // namespace

// What prepareSimulate finds out about the edited dialog, for the native and the Java test alike.
struct KelLayoutTool::SimulateTarget {
    KelAtom className;
    KelAtom viewName;
    // The view name as read, before any conversion renamed it.
    KelAtom shownName;
    KelMetaObject* meta { nullptr };
    // Stays negative until the view is found in the class; prepareSimulate refuses the test when
    // it is still negative after both lookups.
    long index { -1 };
    // Set when the view was not found in the kind being tested and the other kind was tried.
    bool convert { false };
    std::unique_ptr<KelConnectionDescriptor> descriptor;
};

// Every other open dialog writes its state into the project, so that the
// test and a conversion read what the developer sees.
static void saveOtherDialogs(KelFramework* framework, KelContainer* edited)
{
    if (!framework)
        return;
    // The list is reached by field name, so its type is checked twice: a field that is missing or
    // holds something else gives null, and nothing is saved.
    KelData listed = framework->getFieldByName(KelAtom("fChildViewList"));
    auto* list = listed.getType() == kelObjectType
                     ? dynamic_cast<KelObjectDataArray*>(static_cast<KelProbeObject*>(listed))
                     : nullptr;
    KelProject* project = KelProjectData::getProject();
    if (!list || !project)
        return;
    for (long i = 0; i < list->length(); ++i) {
        auto* viewObject = dynamic_cast<KelViewObj*>(static_cast<KelProbeObject*>(list->getElementPtr(i)));
        KelShell* shell = viewObject ? viewObject->getShell() : nullptr;
        // The edited dialog is passed over, as are list entries that are not view objects or have
        // no shell.
        if (!shell || static_cast<KelContainer*>(shell) == edited)
            continue;
        KelClassEl* cls = project->getClassElement(viewObject->getEditedClassName());
        if (auto* connection = cls ? dynamic_cast<KelViewConnection*>(cls->getConnection(shell)) : nullptr)
            connection->saveProperties(false);
    }
}

bool KelLayoutTool::prepareSimulate(SimulateTarget& target, bool java)
{
    // Built up front but displayed only when a refusal text has been found below.
    KelMessage box(nullptr, static_cast<KelMessageBoxType>(48), static_cast<KelMessageBoxButtons>(0),
                   static_cast<KelMessageBoxModality>(1), KelString(""), kpjMessage(10091), 0);
    if (!fRRContainer)
        return false;
    // The class under test is the data type of the first child view's bridge. Without a view or
    // bridge the name stays empty.
    KelView* top = fRRContainer->childView(0);
    if (top)
        if (KelBridge* bridge = top->getBridge())
            target.className = bridge->getDataType();
    {
        // getProperties returns a new table by reference; the pointer takes it over and frees it
        // at the end of this block.
        std::unique_ptr<KelTable> properties(&fRRContainer->getProperties(false));
        target.viewName = atomAt(properties.get(), "Interactor Name");
    }
    target.shownName = target.viewName;
    if (!java)
        saveOtherDialogs(fFramework, fRRContainer);
    target.meta = KelMetaObject::getMetaObject(target.className, false);
    // prepareJavaSimulate reads the class from this member, so it must be set before the
    // conversion below.
    fSimulateClass = target.className;
    if (java)
        saveOtherDialogs(fFramework, fRRContainer);

    const KelDialogType own = java ? kelJavaDialogType : kelMFCDialogType;
    const KelDialogType other = java ? kelMFCDialogType : kelJavaDialogType;
    KelString refusal;
    if (target.meta) {
        // The kind being tested is looked for first. For a native test of a view stored only as a
        // Java dialog, the first lookup is negative, the second gives its index, and convert
        // becomes true.
        target.index = target.meta->getComposedViewIndex(target.viewName, own, false);
        if (target.index < 0) {
            target.index = target.meta->getComposedViewIndex(target.viewName, other, false);
            target.convert = true;
        }
    }
    // Also reached without a meta object, since the index then still has its initial -1.
    if (target.index < 0) {
        refusal = KelString("Unable to find the view index for the tested view: ");
        refusal += KelString(target.viewName.str());
    } else {
        target.descriptor = std::make_unique<KelConnectionDescriptor>(target.meta, target.index);
        // A menu, or a view that is not composed, has no dialog to test, so each is refused with
        // its own message.
        if (target.descriptor->getInteractorType() == kelMenuInteractorType)
            refusal = kpjMessage(10092);
        else if (!target.descriptor->isComposedView())
            refusal = kpjMessage(10093);
    }
    if (!refusal.isEmpty()) {
        box.message = refusal;
        box.display();
        return false;
    }
    if (target.convert) {
        delete fSimulateList;
        fSimulateList = new KelTypedSeq(kelTableType, 8, true);
        // The kind names the dialog converted from: a Java test converts an MFC dialog and a
        // native test a Java one. On success target.viewName becomes the temporary name.
        if (!prepareJavaSimulate(target.viewName, target.meta, java ? kelConvertMFCDialog : kelConvertJavaDialog)) {
            KelMessage failed(nullptr, static_cast<KelMessageBoxType>(64), static_cast<KelMessageBoxButtons>(0),
                              static_cast<KelMessageBoxModality>(1), KelString("Could not convert dialog for testing."),
                              KelString("Conversion Error"), 0);
            failed.display();
            // On a failed conversion the list is dropped here, because simulate returns before its
            // restoring guard exists. A null list also tells later code that there is nothing to
            // close.
            fConvertDialog = nullptr;
            delete fSimulateList;
            fSimulateList = nullptr;
            return false;
        }
    }
    return true;
}

void KelLayoutTool::simulate()
{
    SimulateTarget target;
    if (!prepareSimulate(target, false))
        return;

    // Whatever ends the test (no dialog, an exception, the loop's end), the
    // builder comes back: shown, not simulating, no temporary dialogs.
    struct Restore {
        KelLayoutTool& tool;
        ~Restore() { tool.endNativeSimulate(); }
    } restore { *this };

    setSimulating(true);
    if (KelDialog* main = mainWindow(fFramework))
        main->hide();

    KelProject* project = KelProjectData::getProject();
    // Remembers a data source that was really attached, so that it is taken off the framework
    // again once the object has been made.
    KelDataSource* attached = nullptr;
    // Only classes derived from the navigator need a data source. The legacy flag is set before
    // initDataSrc, so that it is in force when the source is initialized.
    if (project && target.meta->inheritsFrom(KelAtom("KelDBNavigator")) && project->fCurrentDataSource) {
        KelDataSource::setIsLegacy(project->getIsLegacyDB());
        if (project->fCurrentDataSource->initDataSrc(false) && fFramework) {
            attached = project->fCurrentDataSource;
            fFramework->setDataSource(attached);
        }
    }
    // Paired with endSimulate in endNativeSimulate.
    KelPseudoAdp::beginSimulate();

    // Declared after the guard, so this reference is dropped before endNativeSimulate clears the
    // pseudo object table.
    KelRef<KelObject> object;
    // A compiled class can be tested with a real object, made by name; what is made but is not a
    // KelObject is deleted. Other classes get a pseudo object.
    if (target.meta->isCompiled()) {
        KelProbeObject* made = KelProbeObject::createFromName(target.className, nullptr);
        if (auto* real = dynamic_cast<KelObject*>(made))
            object = real;
        else
            delete made;
    } else {
        object = KelPseudoAdp::getNewPseudoObject(target.meta);
        KelFramework::fMainFrame = fFramework;
        // If the class has a connection to itself, it is set to null on the pseudo object; -1
        // means there is none.
        const long self = target.meta->getConnectionToClass(target.className);
        if (object && self != -1) {
            KelConnectionDescriptor connection(target.meta, self);
            object->connect(connection.getName(), nullptr);
        }
    }
    if (attached && fFramework)
        fFramework->setDataSource(nullptr);

    KelDialogArg arg(KelMetaObject::stripDialogPrefix(target.viewName));
    arg.fParentDialog = nullptr;
    // The callback is static, so it gets this tool back through the user data.
    arg.fUserData = this;
    arg.fCallback = &KelLayoutTool::simulateDialogClosed;
    // Without an object no dialog is shown, and the guard alone brings the builder back.
    if (object)
        simulateObject(object, arg);
}

void KelLayoutTool::endNativeSimulate()
{
    // simulateObject closes the list after a normal run and leaves it null. It is still set here
    // when no object or dialog was made or an exception cut the test short.
    if (fSimulateList)
        closeJavaSimulate();
    if (fRRContainer)
        if (KelShell* shell = fRRContainer->getShell(true))
            shell->bringToTop(true);
    kelClearPseudoObjectTable();
    setSimulating(false);
    KelPseudoAdp::endSimulate();
    // A dialog that never showed or never closed would leave the builder
    // without its window.
    if (KelDialog* main = mainWindow(fFramework))
        main->show();
}

void KelLayoutTool::simulateObject(KelObject* object, KelDialogArg& arg)
{
    KelFramework::fMainFrame = fFramework;
    // The tested dialog shares these globals with the builder, so its file path and unsaved mark
    // are put back when this method is left, by whatever way. The struct refers to savedPath,
    // which must be declared before it.
    const KelFilePath savedPath = KelSaveAsTool::fCurrentFilePath;
    const bool savedNeedsSaving = static_cast<bool>(KelFramework::fFileNeedsSaving);
    struct Globals {
        KelLayoutTool& tool;
        const KelFilePath& path;
        bool needsSaving;
        ~Globals()
        {
            KelFramework::fMainFrame = tool.fFramework;
            KelSaveAsTool::fCurrentFilePath = path;
            KelFramework::fFileNeedsSaving = needsSaving;
        }
    } globals { *this, savedPath, savedNeedsSaving };

    KelLocalClient* client = KelClient::localClient();
    KelDialog* dialog = client ? client->createDialog(object, arg) : nullptr;
    if (!dialog)
        return;
    // Declared after the globals guard, so the dialog is released first and what its release
    // changes in those globals is undone as well.
    KelRef<KelDialog> held(dialog);
    if (KelShell* shell = kelShellOfDialog(dialog)) {
        // Closing the test dialog must not end the builder, and its position is not to be saved.
        shell->setCloseAppOnDelete(false);
        shell->setSaveWindowPos(false);
    }
    dialog->show();
    // Set again so that the loop starts with the builder's framework as main frame, whatever
    // making and showing the dialog left there.
    KelFramework::fMainFrame = fFramework;
    fModalLoopFunc(dialog);
    if (fSimulateList)
        closeJavaSimulate();
}

void KelLayoutTool::simulateDialogClosed(void* userData, KelObject*, KelDialogReason reason)
{
    // Only OK and Cancel bring the main window back at this point; for other reasons it stays
    // hidden until endNativeSimulate shows it.
    if (reason != kelOKCallback && reason != kelCancelCallback)
        return;
    auto* tool = static_cast<KelLayoutTool*>(userData);
    KelFramework* framework = tool ? tool->fFramework : nullptr;
    if (KelDialog* main = mainWindow(framework)) {
        main->bringToTop(true);
        main->show();
    }
}

// Serves both directions in spite of its name. viewName is read by the converter and replaced only
// after a successful conversion, so after a failure the caller still has the old name.
bool KelLayoutTool::prepareJavaSimulate(KelAtom& viewName, KelMetaObject* meta, KelConvertDialogType kind)
{
    KelConvertDialog::clearGenList();
    const KelAtom newName(kind == kelConvertJavaDialog ? "MFC TarnwickViewSimGen" : "Java TarnwickViewSimGen");
    const KelAtom className = fSimulateClass;
    fConvertDialog = new KelConvertDialog(className, viewName, kind, newName, fSimulateList, true);
    KelTable* converted = fConvertDialog->getConvertedTable();
    if (!converted)
        return false;
    viewName = newName;
    // The converter was given the same list, so the tested view's entry is added to whatever is
    // there by now, and the loop below handles them all alike.
    auto* entry = new KelTable(4);
    entry->set(KelAtom("ClassName"), KelData(className));
    entry->set(KelAtom("ViewName"), KelData(newName));
    entry->set(KelAtom("ViewTable"), KelData(converted));
    fSimulateList->pushValue(KelData(entry));

    KelProject* project = KelProjectData::getProject();
    for (long i = 0; project && i < fSimulateList->getLength(); ++i) {
        auto* each = static_cast<KelTable*>(fSimulateList->get(i));
        KelClassEl* cls = project->getClassElement(atomAt(each, "ClassName"));
        // Entries whose class the project does not know, or that hold no view table, get no
        // temporary dialog.
        if (!cls || each->getType(KelAtom("ViewTable")) != kelTableType)
            continue;
        // The element is built on a copy, so the table in the list stays with the list.
        auto& table = *new KelTable(*static_cast<KelTable*>(each->get(KelAtom("ViewTable"))));
        KelRef<KelDialogEl> made = new KelDialogEl(table, true, cls);
        made->setParent(cls);
        cls->fConnections.add(made);
        // The class's dialogs are made from its stored views.
        std::unique_ptr<KelTable> stored(&made->getProperties(false));
        cls->storeView(made->elementName(), *stored);
        // Noted with its class, because closeJavaSimulate has to undo both the connection and the
        // stored view made here.
        fSimulateDialogs.emplace_back(cls, made);
    }
    return true;
}

void KelLayoutTool::closeJavaSimulate()
{
    fConvertDialog = nullptr;
    // The table owns its values deeply, so the counted elements are held
    // beside it rather than in it.
    // The element's handle on itself is uncounted and goes with it: the
    // element goes with the last of these references.
    for (auto& [cls, made] : fSimulateDialogs) {
        if (!cls)
            continue;
        // The name is read after the removal, which works because the reference held in this list
        // keeps the element alive.
        cls->removeElement(cls->fConnections, made, true);
        if (KelTable* views = cls->storedViews())
            if (const long index = views->getIndexFromAtom(made->elementName()); index >= 0)
                views->deleteTableElement(index);
    }
    fSimulateDialogs.clear();
    // Callers test this pointer to see whether temporary dialogs exist, so it must end up null.
    delete fSimulateList;
    fSimulateList = nullptr;
}

void KelLayoutTool::simulateJavaClient()
{
    // Restores the main frame on each way out, including the early return and the rethrown
    // exception.
    struct MainFrame {
        KelFramework* framework;
        ~MainFrame() { KelFramework::fMainFrame = framework; }
    } mainFrame { fFramework };

    SimulateTarget target;
    if (!prepareSimulate(target, true))
        return;
    try {
        // The descriptor from prepareSimulate stands for the dialog of the other kind. After a
        // conversion a new one is made from the temporary name and the Java type.
        if (target.convert)
            target.descriptor = std::make_unique<KelConnectionDescriptor>(target.meta, target.viewName, true,
                                                                          kelJavaDialogType);
        // The applet runs under the first name, while the last is the one the developer knows;
        // without a conversion they are equal.
        fJavaAppletFunc(target.viewName, *target.descriptor, target.shownName);
        if (target.convert)
            closeJavaSimulate();
    } catch (...) {
        // The list can already be null, either because no conversion was needed or because the
        // dialogs were closed before the exception.
        if (fSimulateList)
            closeJavaSimulate();
        // The guard acts only when the method is left, and the message box below is displayed
        // before that.
        KelFramework::fMainFrame = fFramework;
        KelMessage box(nullptr, static_cast<KelMessageBoxType>(48), static_cast<KelMessageBoxButtons>(0),
                       static_cast<KelMessageBoxModality>(1), kpjMessage(10090), kpjMessage(10091), 0);
        box.display();
        throw;
    }
}
