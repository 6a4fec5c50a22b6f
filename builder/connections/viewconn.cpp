/*
 * Runs the edit cycle of a view connection: stored descriptor to live design shell and back.
 * inspect stores the descriptor in the class, opens a shell through the helper view object and
 * builds control elements that pair live views with their tables. saveProperties takes the tables
 * from the shell, puts them under the descriptor and rebuilds the controls; it runs as the view
 * closes and when getProperties finds a shell open. Dependencies are withdrawn before the tables
 * change and registered again afterwards. Connection and view object refer to one another, so
 * whichever ends first has to cut the link.
 */
#include "connections/viewconn.hpp"

#include "connections/elematoms.hpp"
#include "connections/elemhelp.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"
#include "glue/builderregister.hpp"

#include <edit.hpp>
#include <framewk.hpp>
#include <shell.hpp>
#include <view.hpp>
#include <viewobj.hpp>


namespace {

// The object through which the design shell edits the connection: it
// hands the shell to the connection and saves the connection as its view
// closes.
class KelViewConnectionObj : public KelViewObj {
public:
    KelViewConnectionObj(const KelAtom& viewName, const KelAtom& className, KelViewConnection* connection)
        : KelViewObj(viewName, className, connection), fConnection(connection)
    {
    }

    void viewClosing() override
    {
        if (fConnection)
            fConnection->saveProperties(true);
    }

    void setShell(KelShell* shell) override
    {
        // The shell is also written into the connection, whose getOpenShell is what the rest of
        // this code tests to tell an open view from a closed one.
        KelViewObj::setShell(shell);
        if (fConnection)
            fConnection->getOpenShell() = shell;
    }

    // Not counted: the connection holds the shell, the shell this object;
    // a connection that goes first forgets itself here.
    KelViewConnection* fConnection { nullptr };
};

} // namespace

// ==== KelViewConnection

KelViewConnection::KelViewConnection()
{
    fType = 7;
}

KelViewConnection::KelViewConnection(KelTable& descriptor, bool ownsTable, KelClassEl* cls)
    : KelConnectionEl(descriptor, ownsTable, cls ? cls->isReadOnly() : false)
{
    if (cls)
        setParent(cls);
    setupControls();
    fType = 7;
}

KelViewConnection::KelViewConnection(const KelViewConnection& other)
    : KelConnectionEl(other), fMenuName(other.fMenuName)
{
    fMembers.removeAll(false);
    fType = other.fType;
}

KelViewConnection::~KelViewConnection()
{
    // The view object may outlive the connection. It is reached through the editor's parent
    // object, and clearing its pointer turns a later viewClosing or setShell into a call that
    // leaves the connection alone.
    if (KelShell* shell = getOpenShell()) {
        KelEditor* editor = shell->getEditor();
        if (auto* viewObject = editor ? dynamic_cast<KelViewConnectionObj*>(
                                            static_cast<KelObject*>(editor->getParentObject()))
                                      : nullptr)
            viewObject->fConnection = nullptr;
    }
    fMembers.removeAll(false);
}

KelViewConnection& KelViewConnection::operator=(const KelViewConnection& other)
{
    if (this == &other)
        return *this;
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    KelConnectionEl::operator=(other);
    fMenuName = other.fMenuName;
    return *this;
}

KelAtom KelViewConnection::className()
{
    return parent() ? parent()->elementName() : KelAtom();
}

KelTable& KelViewConnection::getProperties(bool namesOnly)
{
    // With a shell open this call has side effects: the stored tables are replaced and the control
    // elements rebuilt, so pointers to either must not be kept across it.
    if (getOpenShell())
        saveProperties(false);
    return KelConnectionEl::getProperties(namesOnly);
}

bool KelViewConnection::setProperty(const KelAtom& key, KelData& value)
{
    // Read before the base class applies the value; afterwards elementName would already answer
    // with the new name.
    const KelAtom oldName = elementName();
    const bool taken = KelConnectionEl::setProperty(key, value);
    if (!taken)
        return false;
    if (key == kelElName) {
        KelProjectData::viewNameChanged(className(), oldName, elementName());
        // The class's meta-object knows the view by its new name only.
        if (parent() && parent()->storedViews() && oldName != elementName()) {
            // Renaming "A" to "B" removes the entry "A" and then stores the current descriptor
            // under "B". When the name is set to what it already was, the stored entry is left
            // alone.
            parent()->storedViews()->delIfExists(oldName);
            storeInClass();
        }
    }
    KelFramework::fFileNeedsSaving = true;
    isDirty(true);
    return taken;
}

void KelViewConnection::isDirty(bool dirty)
{
    KelConnectionEl::isDirty(dirty);
    if (dirty && parent() && getClassName() == kelElKelJavaDialogEl)
        parent()->setJavaDirty();
}

void KelViewConnection::changeDependencyName(KelProjectElement* changed, const KelAtom& oldName,
                                             const KelAtom& newName)
{
    KelShell* shell = getOpenShell();
    // This matches a rename of the class that owns the view, and only while the parent still
    // answers with its old name. The top view's bridge then takes the new class name as its data
    // type.
    if (shell && className() == oldName) {
        KelView* top = shell->childView(0);
        if (KelBridge* bridge = top ? top->getBridge() : nullptr)
            bridge->setDataType(newName);
    }
    KelConnectionEl::changeDependencyName(changed, oldName, newName);
}

void KelViewConnection::storeInClass()
{
    if (parent() && fConnectionTable) {
        // The caller owns the table that getProperties returns, so it is freed at the end of this
        // block, after storeView has read it.
        std::unique_ptr<KelTable> stored(&getProperties(false));
        parent()->storeView(elementName(), *stored);
    }
}

void KelViewConnection::inspect()
{
    if (!isReadOnly())
        isDirty(true);
    // A view that is already open is only raised; a second shell would replace the one the
    // connection holds.
    if (KelShell* open = getOpenShell()) {
        open->bringToTop(true);
        return;
    }
    storeInClass();
    KelRef<KelViewConnectionObj> viewObject = new KelViewConnectionObj(elementName(), className(), this);
    const KelRect projectWindow = KelProjectData::getProjectWindowBounds();
    KelShell* shell = viewObject->callEdit();
    if (!shell)
        return;
    // Listed only with a shell, so that a view that cannot be opened leaves
    // no entry among the frame's open views.
    KelProjectData::addChildView(viewObject);
    KelRef<KelShell> keep = shell;
    // Control elements built without live views are exchanged for ones bound to the new shell.
    // Their dependencies are withdrawn first, while those elements still exist, and registered
    // again for the new ones.
    computeDependencies(true);
    setupControls();
    computeDependencies(false);

    auto* editor = new KelEditor;
    // This link is how the destructor finds the view object; shellBeingClosed cuts it again.
    editor->getParentObject() = static_cast<KelObject*>(viewObject);
    shell->setEditor(editor);
    shell->fValidateCallback = &kelValidateElementClose;

    shell->setOwnerShell(KelProjectData::getMainWindow());
    // The shell opens beside the project window: with left 100, width 400 and top 50, its top left
    // corner goes to (500, 50).
    const KelPoint corner { projectWindow.left + projectWindow.width(), projectWindow.top };
    shell->setPosition(kelRectTopLeft, kelRectTopLeft, corner, kelPositionAtPoint, true, false);

    shell->bringToTop(true);
    shell->setDrawRearrangeHints(KelProjectData::getShowHandles());
    shell->requestNewBounds(shell->childView(0), false);
    shell->mapPopupParent(KelRef<KelShell>(KelProjectData::getMainWindow()));
    shell->showView();
    if (isReadOnly())
        shell->disableView();
    else
        shell->reorderTabOrder(nullptr, -1);
    shell->update();
    KelProjectData::enableDeleteTool(false);
}

void KelViewConnection::saveProperties(bool closing)
{
    // A counted reference for the length of the call, so that the connection survives if another
    // holder lets go of it during the steps below.
    KelRef<KelConnectionEl> hold = this;
    KelTable* shellDescriptor = fShellDescriptor;
    KelTable* parentDescriptor = fParentDescriptor;
    KelTable* localDescriptor = fLocalDescriptor;
    KelShell* shell = getOpenShell();
    KelView* top = shell ? shell->childView(0) : nullptr;
    if (shell && top) {
        shellDescriptor = &shell->getProperties(false);
        // The shell's table gets a new child sequence, because the top view is described by a
        // table of its own, taken next.
        shellDescriptor->set(kelElViewChildren, KelData(new KelTypedSeq(kelTableType, 4, true)));
        parentDescriptor = &top->getProperties(false);
        KelTable* local = top->localProperties();
        localDescriptor = local ? local : new KelTable(4);
    }
    // The qualified call runs the base version, not this class's override, so the editor is not
    // detached here.
    if (closing)
        KelProjectElement::shellBeingClosed();
    // The control elements point into the tables about to be replaced:
    // they withdraw while those are still there.
    computeDependencies(true);
    if (fConnectionTable && shell && top) {
        // Stored under the descriptor, which owns them from here; the
        // element's pointers follow.
        fConnectionTable->set(kelElLocalDescriptor, KelData(localDescriptor));
        fConnectionTable->set(kelElParentDescriptor, KelData(parentDescriptor));
        fConnectionTable->set(kelElShellDescriptor, KelData(shellDescriptor));
        refreshConnectionTables();
    } else if (shell && top) {
        // Without a connection table there is no owner for the three new tables, so they are
        // freed. With no shell or top view the locals are still the element's own descriptors, and
        // neither branch touches them.
        delete localDescriptor;
        delete parentDescriptor;
        delete shellDescriptor;
    }
    setupControls();
    computeDependencies(false);
}

void KelViewConnection::closeShell()
{
    // Taken by reference, so the null assigned at the end clears the connection's own hold and not
    // a copy.
    KelRef<KelShell>& shell = getOpenShell();
    if (!shell)
        return;
    KelShell::closeShell(shell, kelCloseOK);
    shell = nullptr;
}

void KelViewConnection::shellBeingClosed()
{
    if (KelShell* shell = getOpenShell()) {
        // The parent link is cleared before the editor is taken off the shell; from then on the
        // destructor finds no view object by this path.
        if (KelEditor* editor = shell->getEditor())
            editor->getParentObject() = nullptr;
        shell->setEditor(nullptr);
    }
    KelProjectElement::shellBeingClosed();
}

// ==== the control elements

void KelViewConnection::setupControls()
{
    fMembers.removeAll(false);
    KelShell* shell = getOpenShell();
    KelView* top = shell ? shell->childView(0) : nullptr;
    // The top view keeps its children in its descriptor, as the embedded
    // view reads them; a local descriptor that holds them is taken first.
    KelTable* described = fLocalDescriptor;
    // If only the parent descriptor has a child entry, it is chosen. If neither has one, the local
    // descriptor stays, and when that is null no control is built.
    const bool localChildren = fLocalDescriptor && fLocalDescriptor->entryExists(kelElViewChildren);
    if (!localChildren && fParentDescriptor && fParentDescriptor->entryExists(kelElViewChildren))
        described = fParentDescriptor;
    setupControls(top, described, nullptr, -1);
}

// Walks the live views and the stored tables side by side, matching children by index, and adds a
// parent before its children. The top view comes with no siblings and index -1.
void KelViewConnection::setupControls(KelView* view, KelTable* table, KelTypedSeq* siblings, long index)
{
    if (!table)
        return;
    fMembers.add(new KelControlEl(view, *table, this, siblings, index));
    if (!table->entryExists(kelElViewChildren) || table->getType(kelElViewChildren) != kelSeqType)
        return;
    auto* children = static_cast<KelTypedSeq*>(table->get(kelElViewChildren));
    const long live = view ? view->numChildren() : 0;
    for (long i = 0; children && i < children->getLength(); ++i) {
        // With a live view the shorter side ends the walk: five stored children and three live
        // ones give three elements. With no live view, all the stored entries are walked.
        if (view && i >= live)
            break;
        if (children->getType() != kelTableType)
            break;
        auto* entry = static_cast<KelTable*>(children->get(i));
        if (!entry)
            continue;
        setupControls(view ? view->childView(i) : nullptr, entry, children, i);
    }
}

// ==== project conversion

namespace {

// Tables are gathered first and changed once the traversal is over, so nothing is written while it
// runs. The pointers are borrowed from the descriptor.
struct PrefixWalk {
    std::vector<KelTable*> tables;
};

bool collectTable(KelTable* table, long, void* user)
{
    static_cast<PrefixWalk*>(user)->tables.push_back(table);
    return true;
}

void stripKey(KelTable* descriptor, const KelAtom& key)
{
    if (!descriptor)
        return;
    PrefixWalk walk;
    KelTableElement search(key, KelData());
    descriptor->recursiveTraverse(&search, true, false, false, &collectTable, &walk);
    for (KelTable* table : walk.tables) {
        KelAtom value;
        table->get(key).getAtom(value);
        if (value != KEL_NIL_ATOM)
            table->set(key, KelData(kelWithoutDialogPrefix(value)));
    }
}

} // namespace

void KelViewConnection::updatePrefixProperties()
{
    const char* const keys[] = { "PopUp Dialog Name", "Right-Click Popup Name", "Popup View Name",
                                 "Super Select Popup Name" };
    for (const char* key : keys)
        stripKey(fConnectionTable, KelAtom(key));
    // The dependency is withdrawn under the old name, so this must come before fMenuName is
    // stripped; it is then registered under the name rebuilt with the prefix for this kind of
    // dialog.
    if (parent() && fMenuName != KEL_NIL_ATOM)
        parent()->updateConnectionDependency(fMenuName, this, true);
    stripKey(fConnectionTable, KelAtom("Menu Bar Name"));
    if (fMenuName != KEL_NIL_ATOM) {
        fMenuName = kelWithoutDialogPrefix(fMenuName);
        const KelDialogType kind = getClassName() == kelElKelJavaDialogEl ? kelJavaDialogType : kelMFCDialogType;
        if (parent())
            parent()->updateConnectionDependency(KelMetaObject::addDialogPrefix(fMenuName, kind), this, false);
    }
    stripKey(fConnectionTable, kelElDialogName);
    if (!fConnectionTable)
        return;
    PrefixWalk walk;
    KelTableElement search(kelElEditorName, KelData(kelElKelContainerEditor));
    fConnectionTable->recursiveTraverse(&search, true, false, true, &collectTable, &walk);
    for (KelTable* table : walk.tables) {
        KelAtom field;
        if (table->entryExists(kelElFieldName))
            table->get(kelElFieldName).getAtom(field);
        // Only a container editor with a field name has its interactor name stripped; the others
        // keep theirs as stored.
        if (field == KEL_NIL_ATOM || !table->entryExists(kelElInteractorName))
            continue;
        KelAtom control;
        table->get(kelElInteractorName).getAtom(control);
        table->set(kelElInteractorName, KelData(kelWithoutDialogPrefix(control)));
    }
}

// ==== glue

KEL_GLUE_WITHOUT_MEMBERS(KelViewConnection, KelConnectionEl, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelViewConnection)

// ==== the connection of a design shell

KelViewConnection* kelFindViewConnection(KelShell* shell)
{
    KelFramework* frame = KelFramework::fMainFrame;
    if (!shell || !frame)
        return nullptr;
    // The builder frame publishes its open views as a field.
    KelData listed = frame->getFieldByName(KelAtom("fChildViewList"));
    auto* list = listed.getType() == kelObjectType
                     ? dynamic_cast<KelObjectDataArray*>(static_cast<KelProbeObject*>(listed))
                     : nullptr;
    for (long i = 0; list && i < list->length(); ++i) {
        // Entries of other types, and view objects whose connection is already gone, give null
        // here and are passed over.
        auto* viewObject = dynamic_cast<KelViewConnectionObj*>(static_cast<KelProbeObject*>(list->getElementPtr(i)));
        KelViewConnection* connection = viewObject ? viewObject->fConnection : nullptr;
        if (connection && static_cast<KelShell*>(connection->getOpenShell()) == shell)
            return connection;
    }
    return nullptr;
}

KelClassEl* kelFindViewConnectionClass(KelShell* shell)
{
    KelViewConnection* connection = kelFindViewConnection(shell);
    return connection ? connection->parent() : nullptr;
}
