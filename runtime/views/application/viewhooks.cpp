// The hooks the views library installs in the core and the object
// library, and the two large ones on the road of every first window: the
// shell built from a dialog's description and the local client's dialog.
#include <viewhooks.hpp>

#include "shell/shellmenu.hpp"

#include <ctrlbar.hpp>
#include <dockvwmg.hpp>
#include <embedvw.hpp>
#include <frameview.hpp>
#include <menubar.hpp>
#include <mfcdialog.hpp>
#include <rrinfo.hpp>
#include <shell.hpp>
#include <view.hpp>

#include <client.hpp>
#include <cursor.hpp>
#include <dialog.hpp>
#include <earginfo.hpp>
#include <fielddesc.hpp>
#include <framewk.hpp>
#include <kelapp.hpp>
#include <kelconst.hpp>
#include <kelsystem.hpp>
#include <message.hpp>
#include <object.hpp>
#include <setcursr.hpp>
#include <table.hpp>
#include <toolbar.hpp>

#include <platform/afx_app.hpp>
#include <platform/afx_wnd.hpp>
#include <platform/window.hpp>

#include <cstring>

namespace {

// Hands the core and the object library their view-side functions through static function
// pointers, which three namespace-scope objects at the end set on load and reset on unload.
// kelCreateViewShell turns a composed view table into a shell with one embedded child;
// kelCreateLocalDialog checks a request, has a shell made, gives it parent, editor and place,
// shows it and wraps it in a KelMfcDialog. Functions that later receive only the dialog get back
// to the shell through kelShellOfDialog, which answers null once the view is dead.
// KelContainer::fRegistrySize and the show command are process-wide, so kelCreateLocalDialog puts
// both back after use.
const KelAtom kLocalDescriptor("Local Descriptor");
const KelAtom kParentDescriptor("Parent Descriptor");
const KelAtom kShellDescriptor("Shell Descriptor");
const KelAtom kShellTypeKey("kelShellType");
// Used when neither the caller nor the view's table names a shell type.
const KelAtom kDefaultShellType("Kel FrameView");
const KelAtom kX("X"), kY("Y"), kWidth("Width"), kHeight("Height");

constexpr const char* kDialogErrorTitle = "Unable to display the dialog";

// The shell's own state that only the shell's members reach otherwise.
struct ShellState : KelShell {
    // Naming the member through the derived class satisfies access control, while the resulting
    // pointer to member still applies to any KelShell. No ShellState object is needed, and the
    // returned reference lets callers assign the flag as well as read it.
    static bool& canDockToolbars(KelShell& shell) { return shell.*(&ShellState::fCanDockToolbars); }
    static bool& shownOnce(KelShell& shell) { return shell.*(&ShellState::fShownOnce); }
};

// Same access by pointer to member as in ShellState, for a flag of the view itself.
struct ViewState : KelView {
    static bool& geometryRequestPending(KelView& view) { return view.*(&ViewState::fGeometryRequestPending); }
};

// A missing key and an entry of another type both give null, so callers need one test only. The
// type is checked before the conversion to a table pointer.
KelTable* tableEntry(KelTable& table, const KelAtom& key)
{
    if (!table.entryExists(key))
        return nullptr;
    KelData& entry = table.get(key);
    return entry.getType() == kelTableType ? static_cast<KelTable*>(entry) : nullptr;
}

// Zero stands for a null table as well as for an absent key, so a caller can't tell either from a
// stored 0.
long numberEntry(KelTable* table, const KelAtom& key)
{
    return table ? static_cast<long>(table->getOrDefault(key, KelData(0L))) : 0;
}

// A name other than the nil atom is appended to the text as it stands, which is why the texts
// passed with one end in a colon and a space. Without a client the message still appears, through
// kelMessageBox.
void showDialogError(KelClient* client, const char* text, const KelAtom& name = KEL_NIL_ATOM)
{
    KelString message(text, 0);
    if (name != KEL_NIL_ATOM)
        message += KelString(name.str(), 0);
    const KelString title(kDialogErrorTitle, 0);
    if (client) {
        client->displayMessage(nullptr, kelExclamationIcon, kelOkButtons, kelTaskModal, message, title, 1);
        return;
    }
    kelMessageBox(0, kelExclamationIcon, kelOkButtons, kelTaskModal, message, title, 1);
}

// The container a request names as its parent: the user data of a request
// that asks for one, and only when it is a live container of this
// process, since the same word carries the callbacks' data.
KelContainer* containerParentOf(const KelDialogArg& request)
{
    // The liveness test has to precede the casts: dynamic_cast reads the object, and the word may
    // point at something that is no view at all.
    if (!request.fFirstFlag || !request.fUserData || !KelView::isLiveView(request.fUserData))
        return nullptr;
    return dynamic_cast<KelContainer*>(static_cast<KelView*>(request.fUserData));
}

// Holds one extra count while the properties are set. With a view fresh at count 0, the count goes
// to 1, a reference taken and dropped inside setProperties moves it to 2 and back to 1, and the
// view never reaches zero under the caller's hands. Objects that are no KelInteractor are left
// untouched.
void setPropertiesCounted(KelProbeObject* view, KelTable& parentTable, KelTable& localTable)
{
    auto* interactor = dynamic_cast<KelInteractor*>(view);
    if (!interactor)
        return;
    view->setRefCount(view->getRefCount() + 1);
    interactor->setProperties(parentTable, localTable, false);
    const unsigned long count = view->getRefCount();
    // The count is unsigned, so taking one from 0 would wrap to a huge value.
    view->setRefCount(count ? count - 1 : 0);
}

} // namespace

// The native dialog is an untyped pointer, so it is looked up among the live views before it is
// treated as one. A null dialog, a dead view and a view that is no shell all give null.
KelShell* kelShellOfDialog(KelDialog* dialog)
{
    void* native = dialog ? dialog->getNativeDialog() : nullptr;
    if (!native || !KelView::isLiveView(native))
        return nullptr;
    return dynamic_cast<KelShell*>(static_cast<KelView*>(native));
}

// ==== the shell from a description ===================================================================

bool kelCreateViewShell(KelMetaObject* meta, KelProbeObject*& out, const KelAtom& viewName, const KelAtom& shellType,
                        KelDialogType dialogType)
{
    // Cleared first, so a false return leaves the caller with null and not with an old pointer.
    out = nullptr;
    KelTable* table = meta ? meta->getComposedViewTableFromName(viewName, dialogType, true) : nullptr;
    if (!table)
        return false;
    KelTable* local = tableEntry(*table, kLocalDescriptor);
    KelTable* parent = tableEntry(*table, kParentDescriptor);
    KelTable* shellDescriptor = tableEntry(*table, kShellDescriptor);
    KelTable noParent(4);

    // The caller's type wins over the table's kelShellType entry, which in turn wins over the
    // default.
    KelAtom type = shellType;
    if (type == KEL_NIL_ATOM)
        type = KelAtom(table->getOrDefault(kShellTypeKey, KelData(kDefaultShellType)));
    // The shell classes register their types with the frames; anything else
    // is a frame.
    KelShell* shell = kelNewShellOfType(type);
    // Stays null unless the shell is a control bar, which needs a content view that knows its bar;
    // other shells get the plain embedded view below.
    KelRef<KelView> content;
    if (auto* bar = dynamic_cast<KelControlBarView*>(shell))
        content = new KelToolbarEmbeddedView(bar);
    out = shell;
    if (!content)
        content = new KelEmbeddedView;
    {
        // The hold lasts to the end of this block, so properties, menu bar and child are all in
        // place before it is released.
        KelViewCompress hold(shell, true, false, false);
        if (shellDescriptor)
            shell->setProperties(*shellDescriptor, noParent, false);
        // Both tables are required. If either is missing the content keeps its defaults but is
        // still inserted.
        if (parent && local)
            content->setProperties(*parent, *local, false);
        if (meta)
            kelAttachNamedMenuBar(meta->className(), *shell);
        shell->insertChild(content);
        // Cleared while the hold is still in force, so what was requested during the build is not
        // pending when it ends.
        ViewState::geometryRequestPending(*shell) = false;
    }
    return true;
}

// ==== the local client's dialog ======================================================================

KelDialog* kelCreateLocalDialog(KelObject* clientObject, KelObject* object, KelDialogArg& request)
{
    KelRef<KelLocalClient> client(dynamic_cast<KelLocalClient*>(clientObject));
    KelLocalClient* shown = client ? static_cast<KelLocalClient*>(client) : KelClient::localClient();
    // Hidden only when the request says so: kNotSpecified and 0 both give a visible dialog, 1 a
    // hidden one.
    bool visible = request.fInitiallyHidden == KelDialogArg::kNotSpecified || request.fInitiallyHidden == 0;
    if (!object) {
        showDialogError(shown, "Invalid dialog popup request: object is NULL");
        return nullptr;
    }
    KelMetaObject* meta = object->kelGetMetaObject();
    if (!meta) {
        showDialogError(shown, "Invalid dialog popup request: invalid object");
        return nullptr;
    }
    KelString name(request.fDialogName.str(), 0);
    // Takes both the meta object and the name, so the atom used for the lookup and the messages is
    // made after this call.
    meta = KelLocalClient::getMOandDialogName(meta, name);
    const KelAtom nameAtom(static_cast<const char*>(name));
    if (!meta) {
        showDialogError(shown, "Dialog not found: ", nameAtom);
        return nullptr;
    }
    const KelAtom viewName = KelMetaObject::addDialogPrefix(nameAtom, kelMFCDialogType);
    KelConnectionDescriptor descriptor(meta, viewName, true, kelMFCDialogType);
    if (!descriptor.isLegal()) {
        showDialogError(shown, "Dialog not found: ", nameAtom);
        return nullptr;
    }
    // Only views and menus can be shown as a dialog; a legal descriptor of another kind is refused
    // here.
    const KelInteractorType interactorType = descriptor.getInteractorType();
    if (interactorType != kelViewInteractorType && interactorType != kelMenuInteractorType) {
        showDialogError(shown, "Dialog not valid: ", nameAtom);
        return nullptr;
    }
    KelProbeObject* made = nullptr;
    if (!meta->createViewShellFromName(made, viewName, request.fShellName, kelMFCDialogType) || !made) {
        showDialogError(shown, "Unable to create the dialog object: ", nameAtom);
        return nullptr;
    }
    KelRef<KelShell> shell(dynamic_cast<KelShell*>(made));
    if (!shell) {
        showDialogError(shown, "Unable to create the dialog object: ", nameAtom);
        return nullptr;
    }
    KelContainer* containerParent = containerParentOf(request);
    // Without the second flag the parent dialog is ignored, and the popup below is mapped with a
    // null parent shell.
    KelShell* parentShell = request.fSecondFlag ? kelShellOfDialog(request.fParentDialog) : nullptr;

    // Compression stays on until the editor is set, so the steps in between do not each lead to a
    // layout of their own.
    shell->compressGeometryRequest(true);
    // The qualified call runs KelInteractor's own version and passes by any override in the shell,
    // so the state is recorded without going through the shell's showing code.
    shell->KelInteractor::state(kelShowState, visible);
    if (!request.fUseDefaultModality && shell->getModality() != request.fModality)
        shell->setModality(static_cast<KelModality>(request.fModality));
    if (request.fQuitOnExit != KelDialogArg::kNotSpecified)
        shell->setCloseAppOnDelete(request.fQuitOnExit != 0);
    // Decides the placement further down: a stored window position takes precedence over the size
    // and position in the request.
    const bool stored = shell->canSaveWindowPos() && shell->windowPositionValid();
    auto* content = dynamic_cast<KelEmbeddedView*>(shell->childView(0));
    KelBridge* bridge = content ? content->getBridge() : nullptr;
    // A parent dialog in the request outranks a container. Only a request with a live container
    // and no parent dialog is mapped inside that container, with the content's view lists.
    if (request.fParentDialog || !containerParent)
        shell->mapPopupParent(KelRef<KelShell>(parentShell));
    else
        shell->mapParent(containerParent, content ? content->getEditorViewList() : nullptr,
                         content ? content->getEnvViewList() : nullptr);
    // An empty caption leaves the title the shell's description gave.
    if (const char* caption = request.fCaption; caption && *caption)
        shell->setTitle(KelAtom(caption));
    // A content view without a bridge gets no editor. The reference keeps the edited object held
    // while the editor is made.
    if (bridge) {
        KelRef<KelObject> edited(object);
        shell->setEditor(bridge->makeEditor(shell->getAccTable(), edited, object->getClassName(), -1));
    }
    shell->compressGeometryRequest(false);

    // Remembered because a maximised first show changes it for the whole process; it is put back
    // after the show.
    const int cmdShow = KEL::getCmdShow();
    bool fromRegistry = false;
    bool maximised = false;
    if (stored) {
        // Raised only around the call that reads the stored placement, since the flag is static
        // and shared by all containers.
        KelContainer::fRegistrySize = true;
        // The result replaces the visibility the request asked for, so from here on the stored
        // placement decides whether the dialog is shown.
        visible = KelShell::getRegWindowPlacement(shell->getWindowName(), shell, nullptr, true, false);
        KelContainer::fRegistrySize = false;
        fromRegistry = true;
        if (!visible)
            shell->KelInteractor::state(kelShowState, false);
    } else if (request.fSecondPoint.x < 0 || request.fSecondPoint.y < 0) {
        shell->maximize(true);
        maximised = true;
        // Maximising can make the window visible, so a dialog meant to stay hidden is hidden
        // again.
        HWND window = shell->getHWND();
        if (!visible && window && IsWindowVisible(window))
            ShowWindow(window, SW_HIDE);
    } else if (!containerParent) {
        KelTable* shellDescriptor = descriptor.getShellDesc();
        const long x = numberEntry(shellDescriptor, kX);
        const long y = numberEntry(shellDescriptor, kY);
        const long width = numberEntry(shellDescriptor, kWidth);
        const long height = numberEntry(shellDescriptor, kHeight);
        // The descriptor holds a size, the rectangle its far corner: X 10, Y 20, Width 300, Height
        // 200 give 10, 20, 310, 220. A width or height that is missing or not positive drops the
        // whole rectangle for the shell's current bounds.
        KelRect rect(x, y, x + width, y + height);
        if (width <= 0 || height <= 0)
            rect = shell->getBounds();
        // A requested size counts only if both parts are non-zero, and it then replaces the
        // descriptor's position too. With bounds starting at 50, 60 and a request of 400 by 300,
        // the result is 50, 60, 450, 360.
        if (request.fSecondPoint.x != 0 && request.fSecondPoint.y != 0) {
            const KelRect& bounds = shell->getBounds();
            rect = KelRect(bounds.left, bounds.top, bounds.left + request.fSecondPoint.x,
                           bounds.top + request.fSecondPoint.y);
        }
        shell->setBounds(rect, true, true, false);
        shell->setPosition(static_cast<KelRectPos>(request.fZonePosition),
                           static_cast<KelRectPos>(request.fZonePositionType), request.fPosition,
                           static_cast<KelPositionType>(request.fPositionType), request.fZoneType != 1,
                           request.fUsePosition != 0);
    }
    shell->setUpStatusBar();
    if (ShellState::canDockToolbars(*shell)) {
        // Tells the bars whether the shell's own placement came from the registry.
        // kelSaveDialogWindowPos makes the opposite barState call, under the same docking flag.
        KelContainer::fRegistrySize = fromRegistry;
        shell->barState(true);
        KelContainer::fRegistrySize = false;
    }
    if (visible) {
        if (fromRegistry)
            KEL::setShow(0);
        // The state was set to visible earlier, before any window was to be shown. Clearing it and
        // the shown-once flag makes showView treat this as a first show and not as a repeat.
        shell->KelInteractor::state(kelShowState, false);
        ShellState::shownOnce(*shell) = false;
        // The first show takes the application's show command, which
        // would restore a window maximised on request.
        if (maximised)
            KEL::setCmdShow(SW_SHOWMAXIMIZED);
        shell->showView();
    }
    KEL::setCmdShow(cmdShow);

    // Set after the show, so the request's callbacks are not yet in the shell while it first
    // appears. The user data goes in here even when it also named the container.
    shell->fDoneCallback = request.fCallback;
    shell->fCloseCallback = request.fTerminateFunc;
    shell->fValidateCallback = request.fValidateFunc;
    shell->fCallbackData = request.fUserData;

    auto* dialog = new KelMfcDialog(shell);
    if (shown)
        shown->addDialog(dialog);
    return dialog;
}

// Returns at once when the dialog has no live shell or no window; otherwise RunModalLoop keeps
// control until the modal loop ends.
void kelRunModalLoop(KelDialog* dialog)
{
    KelShell* shell = kelShellOfDialog(dialog);
    CWnd* window = shell ? shell->getCWnd() : nullptr;
    if (window && window->GetSafeHwnd())
        window->RunModalLoop(0);
}

// ==== the small hooks =============================================================================

void kelSetInteractorProperties(KelProbeObject* view, KelTable& parentTable, KelTable& localTable)
{
    setPropertiesCounted(view, parentTable, localTable);
}

// A shell is an interactor as well, so it takes the same counted path.
void kelSetShellProperties(KelProbeObject* view, KelTable& parentTable, KelTable& localTable)
{
    setPropertiesCounted(view, parentTable, localTable);
}

// Takes over the menu bar in every case: it is either held for the shell or disposed of here, so
// the caller must not use it afterwards unless it holds a reference of its own.
void kelSetShellMenu(KelProbeObject* shell, KelProbeObject* menuBar)
{
    auto* asShell = dynamic_cast<KelShell*>(shell);
    auto* bar = dynamic_cast<KelMenuBar*>(menuBar);
    if (asShell && bar) {
        kelHoldShellMenu(asShell, bar);
        return;
    }
    // Anything else made for the name is let go as it came.
    if (auto* object = dynamic_cast<KelObject*>(menuBar)) {
        // Taking and dropping a reference lets the count decide, so an object that someone else
        // still holds survives.
        KelRef<KelObject> last(object);
    } else {
        // A null menu bar also arrives here, where delete does nothing.
        delete menuBar;
    }
}

KelAtom kelGetShellMenuName(KelProbeObject* shell)
{
    auto* asShell = dynamic_cast<KelShell*>(shell);
    return asShell ? asShell->getMenuName() : KEL_NIL_ATOM;
}

namespace {

// DoWaitCursor counts: 1 begins a wait and -1 ends it, so each begin needs its end or the
// hourglass stays.
void waitCursor(int code)
{
    if (CWinApp* app = AfxGetApp())
        app->DoWaitCursor(code);
}

// The caller sets the scope's name first, because the wait test reads it.
void showCursorOf(KelSetCursor* scope, KelCursor* cursor)
{
    if (scope->fName == KEL_WAIT)
        waitCursor(1);
    KelSetCursor::fSetCursorScope = true;
    // Read before the new cursor is set; the other way round the scope would remember the new
    // cursor and restore that.
    scope->fCursor = KelView::getCursor();
    KelView::setCursor(KelRef<KelCursor>(cursor));
}

} // namespace

void kelSetCursorByName(KelSetCursor* scope, const KelAtom& cursorName)
{
    if (!scope)
        return;
    scope->fName = cursorName;
    showCursorOf(scope, KelCursor::getResource(cursorName));
}

void kelSetCursorByRef(KelSetCursor* scope, const KelRef<KelCursor>& cursor)
{
    if (!scope)
        return;
    // A null reference leaves the nil atom, which never counts as the wait cursor.
    scope->fName = cursor ? cursor->getName() : KEL_NIL_ATOM;
    showCursorOf(scope, cursor);
}

// Undoes showCursorOf. The name kept in the scope tells whether a wait was begun, so it must not
// change in between.
void kelRestoreCursor(KelSetCursor* scope)
{
    if (!scope)
        return;
    if (scope->fName == KEL_WAIT)
        waitCursor(-1);
    KelSetCursor::fSetCursorScope = false;
    // A saved cursor without a name is not restored; the arrow takes its place, as it does when
    // none was saved.
    if (scope->fCursor && scope->fCursor->getName() != KEL_NIL_ATOM)
        KelView::setCursor(scope->fCursor);
    else
        KelView::setCursor(KelRef<KelCursor>(KelCursor::getResource(KEL_ARROW)));
    scope->fCursor = nullptr;
}

KelObject* kelGetContainerEmbeddedDialog()
{
    return KelContainer::fRRInfo.getEmbeddedDialog();
}

// The bars are handled once: the docking flag is cleared at the end, so a second call for the same
// shell skips barState.
void kelSaveDialogWindowPos(KelObject* dialog)
{
    KelShell* shell = kelShellOfDialog(dynamic_cast<KelDialog*>(dialog));
    if (!shell)
        return;
    if (shell->canSaveWindowPos() && ShellState::canDockToolbars(*shell))
        shell->barState(false);
    ShellState::canDockToolbars(*shell) = false;
}

// ==== a toolbar's show state =====================================================================

void kelShowToolbar(KelToolbarObject* toolbar, bool show, bool flag)
{
    // The dock manager is read from the toolbar only after a live bar was found for it, so a null
    // or stale toolbar ends here without effect.
    KelControlBarView* bar = KelDockViewManager::liveBarOf(toolbar);
    auto* manager = bar ? static_cast<KelDockViewManager*>(toolbar->fDockManager) : nullptr;
    if (manager)
        manager->showToolbar(bar, show, flag);
}

// ==== installation ================================================================================

namespace {

// Filled as the library loads and put back as it unloads. The standard
// dialogs install themselves from their own layer.
struct MetaObjectHooks {
    // The initialisers copy the former hooks before the body overwrites them. This object stands
    // below the atoms in the same translation unit, so it is built after them and destroyed before
    // them, and no hook is reachable through these pointers while the atoms do not exist.
    MetaObjectHooks()
        : fInteractor(KelMetaObject::setInteractorProperties), fShell(KelMetaObject::setShellProperties),
          fMenuName(KelMetaObject::getShellMenuName), fSetMenu(KelMetaObject::setShellMenu), fCreate(KelMetaObject::createViewShell)
    {
        KelMetaObject::setInteractorProperties = kelSetInteractorProperties;
        KelMetaObject::setShellProperties = kelSetShellProperties;
        KelMetaObject::getShellMenuName = kelGetShellMenuName;
        KelMetaObject::setShellMenu = kelSetShellMenu;
        KelMetaObject::createViewShell = kelCreateViewShell;
    }
    // Puts back what was found, which is right as long as libraries that hook the same pointers
    // unload in reverse order.
    ~MetaObjectHooks()
    {
        KelMetaObject::setInteractorProperties = fInteractor;
        KelMetaObject::setShellProperties = fShell;
        KelMetaObject::getShellMenuName = fMenuName;
        KelMetaObject::setShellMenu = fSetMenu;
        KelMetaObject::createViewShell = fCreate;
    }
    // The hooks in force before this library loaded, kept only for the destructor.
    KelMetaObject::SetPropertiesHook fInteractor;
    KelMetaObject::SetPropertiesHook fShell;
    KelMetaObject::GetShellMenuNameHook fMenuName;
    KelMetaObject::SetShellMenuHook fSetMenu;
    KelMetaObject::CreateViewShellHook fCreate;
} metaObjectHooks;

// Unlike MetaObjectHooks, this keeps no former values: the pointers are null after unload,
// whatever they held before.
struct ObjectLibraryHooks {
    ObjectLibraryHooks()
    {
        KelLocalClient::fCreateLocalClientFunc = kelCreateLocalDialog;
        KelLocalClient::fDoModalLoop = kelRunModalLoop;
        KelDialog::fGetCurrentDialog = kelCurrentDialog;
        KelSetCursor::fConstructorFunc = kelSetCursorByName;
        KelSetCursor::fDestructorFunc = kelSetCursorByRef;
        KelSetCursor::fCopyConstructorFunc = kelRestoreCursor;
        KelEditArgInfo::fGetContainerEmbeddedDialog = kelGetContainerEmbeddedDialog;
        saveDialogWindowPosFunc = kelSaveDialogWindowPos;
    }
    ~ObjectLibraryHooks()
    {
        KelLocalClient::fCreateLocalClientFunc = nullptr;
        KelLocalClient::fDoModalLoop = nullptr;
        KelDialog::fGetCurrentDialog = nullptr;
        KelSetCursor::fConstructorFunc = nullptr;
        KelSetCursor::fDestructorFunc = nullptr;
        KelSetCursor::fCopyConstructorFunc = nullptr;
        KelEditArgInfo::fGetContainerEmbeddedDialog = nullptr;
        saveDialogWindowPosFunc = nullptr;
    }
} objectLibraryHooks;

// Follows the same rule, with null after unload.
struct ToolbarHooks {
    ToolbarHooks() { KelToolbarObject::fShowToolbarFunc = kelShowToolbar; }
    ~ToolbarHooks() { KelToolbarObject::fShowToolbarFunc = nullptr; }
} toolbarHooks;

} // namespace
