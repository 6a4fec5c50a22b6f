// The builder's main window and its tool windows: the maximised MDI frame
// with its docked toolbars, the property sheet, dependencies and project
// windows placed against it, the view commands that show them again, and
// the window styles the main window takes while it is minimised.
#include "frame/bldframe.hpp"

#include "codegen/activex.hpp"
#include "project/projdata.hpp"

#include <dockvwmg.hpp>
#include <shell.hpp>
#include <viewhelpers.hpp>
#include <viewhooks.hpp>

#include <client.hpp>
#include <dialog.hpp>

#include <platform/afx_frame.hpp>
#include <platform/afx_wnd.hpp>
#include <platform/window.hpp>

namespace {

constexpr unsigned short kInternalProbe = 1024;
// shellMinimized sets these styles and shellRestored takes them off. Both must use the same mask,
// or some would stay behind after the restore.
constexpr long kMinimizedStyles = WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

// A tool window only hides while the builder runs; during exit it closes.
bool toolWindowClosing(void* userData, KelDialog* dialog, KelObject*, KelDialogReason)
{
    auto* frame = static_cast<KelBuilderFramework*>(userData);
    // The window is hidden even when the close is refused, so the shell that viewWindow stored
    // stays valid and a view command can show it again.
    if (dialog)
        dialog->hide();
    // False refuses the close, and so does a missing frame.
    return frame && frame->fExiting;
}

KelPoint screenSize()
{
    // On the newer shell the size of a maximised window is used, which leaves room for the
    // taskbar; otherwise it is the whole screen.
    if (afxData.bWin4)
        return KelPoint(GetSystemMetrics(SM_CXMAXIMIZED), GetSystemMetrics(SM_CYMAXIMIZED));
    return KelPoint(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
}

} // namespace

KelShell* KelBuilderFramework::mainShell() const
{
    return kelShellOfDialog(fMainDialog);
}

// Opens the main window and then the tool windows. The order matters: viewWindow makes fMainDialog
// the parent of each tool window, and the project window's place is worked out from the main
// shell's bounds.
void KelBuilderFramework::editFramework()
{
    fDialogArg.fDialogName = KelAtom("Builder View");
    fDialogArg.fValidateFunc = &kelValidateAppClose;
    fDialogArg.fPositionType = 2;
    fDialogArg.fPosition = KelPoint(0, 0);
    // A negative second point opens the window maximised.
    fDialogArg.fSecondPoint = KelPoint(-1, -1);
    fDialogArg.fCaption = kelGetProductName();
    const KelPoint screen = screenSize();

    fFrameworkDialog = createDialog(fDialogArg);
    fMainDialog = fFrameworkDialog;
    if (KelLocalClient* local = KelClient::localClient())
        local->setFirstDialog(fFrameworkDialog);
    KelShell* shell = mainShell();
    if (shell) {
        dockToolbars(*shell);
        watchMainShell(*shell);
    }

    // On a screen of 1600 by 1200 this gives (400, 450). Multiplying by 3 first matters, since 3 /
    // 8 alone is 0 in whole numbers.
    KelPoint sheetAt(screen.x / 4, screen.y * 3 / 8);
    viewWindow(fPropertySheetShell, &fPropertySheetTool, sheetAt, true, false, 0, 7, 8, KEL_NIL_ATOM);
    // An x of 0 tells viewWindow to set no position. The dependencies window is also created
    // hidden, and editDependencies shows it later.
    KelPoint nowhere(0, 0);
    viewWindow(fDependencyShell, fDependencyTool, nowhere, true, true, 0, 7, 0, KEL_NIL_ATOM);
    // Without a main shell the bottom counts as 0. With a screen height of 1200, a bottom of 700
    // and a frame of 4, the project window's y is 1200 - 700 - 8 = 492.
    const long mainBottom = shell ? shell->getBounds().bottom : 0;
    KelPoint projectAt(screen.x / 4, screen.y - mainBottom - 2 * GetSystemMetrics(SM_CYFRAME));
    // By name: the project's first view is the new project's window.
    viewWindow(fProjectWindowShell, &fProject, projectAt, true, false, 0, 7, 0, KelAtom("Project Window"));

    fGalleryTool.init();
    // The tool windows were opened after the main one, so the focus is put back on it at the end.
    if (fMainDialog)
        fMainDialog->setFocus();
}

// Works in two ways. With create it opens a dialog on the object and stores its shell in the
// reference passed in; without it, it only shows and raises the shell stored earlier, and does
// nothing if there is none.
void KelBuilderFramework::viewWindow(KelRef<KelShell>& shell, KelObject* object, KelPoint& position, bool create,
                                     bool initiallyHidden, long, int zonePosition, int zonePositionType,
                                     const KelAtom& viewName)
{
    if (!create) {
        if (shell) {
            shell->showView();
            shell->bringToTop(true);
        }
        return;
    }
    if (!object)
        return;
    // A nil view name stands for the object's own default view.
    const KelAtom view = viewName != KEL_NIL_ATOM ? viewName : KelAtom(object->getDefaultView(static_cast<KelDialogType>(0)));
    KelDialogArg arg(view);
    arg.fInitiallyHidden = initiallyHidden ? 1 : 0;
    // Only x decides whether a position was given, so a point such as (0, 300) also leaves the
    // placement to the dialog.
    if (position.x != 0)
        arg.fPosition = position;
    arg.fZoneType = 1;
    arg.fZonePosition = zonePosition;
    arg.fZonePositionType = zonePositionType;
    arg.fPositionType = 0;
    // These two belong together: toolWindowClosing casts the user data straight back to the frame,
    // so nothing else may be passed here.
    arg.fValidateFunc = &toolWindowClosing;
    arg.fUserData = this;
    arg.fParentDialog = fMainDialog;
    KelRef<KelDialog> dialog(object->createDialog(arg));
    shell = kelShellOfDialog(dialog);
}

// With create false viewWindow returns before it reads the position and the zone numbers, so the
// values given here have no effect. The other three view commands below work the same way.
void KelBuilderFramework::editProject()
{
    KelPoint none;
    viewWindow(fProjectWindowShell, &fProject, none, false, false, 0, 0, 0, KEL_NIL_ATOM);
}

void KelBuilderFramework::editPropertySheet()
{
    KelPoint none;
    viewWindow(fPropertySheetShell, &fPropertySheetTool, none, false, false, 0, 0, 0, KEL_NIL_ATOM);
}

void KelBuilderFramework::editDependencies()
{
    KelPoint none;
    viewWindow(fDependencyShell, fDependencyTool, none, false, false, 0, 0, 0, KEL_NIL_ATOM);
}

void KelBuilderFramework::editGalleryTool()
{
    KelPoint none;
    viewWindow(fGalleryShell, &fGalleryTool, none, false, false, 0, 0, 0, KEL_NIL_ATOM);
}

void KelBuilderFramework::editCustomize()
{
    KelDialogArg arg;
    fCustomizeTool.createDialogWait(arg);
    // Saved whatever the dialog answers, a cancel included.
    fTypeManager.save();
}

void KelBuilderFramework::editControlPalette() { }

void KelBuilderFramework::editOptions(KelOptions&) { }

void KelBuilderFramework::generateProjectClassViews() { }

void KelBuilderFramework::generateTemplateViews() { }

void KelBuilderFramework::simulateJavaClient()
{
    fLayoutTool.simulateJavaClient();
}

void KelBuilderFramework::importActiveX()
{
    KelRef<KelImportActiveX> tool(new KelImportActiveX);
    tool->startAction();
}

// ==== toolbars

void KelBuilderFramework::initToolbar()
{
    struct Bar {
        int title;
        long id;
        KelObject* object;
        const char* view;
        long x;
        long y;
        bool shown;
    };
    // The second value is the dock id and does not follow the order of the rows: the second row
    // has id 4. That bar is registered like the rest but starts hidden.
    const Bar bars[] = {
        { 10008, 1, this, "Standard Toolbar View", -1, 0, true },
        { 10009, 4, &fLayoutTool, "Layout", 0, 30, false },
        { 10010, 2, &fLayoutTool, "Group Layout", 10, -1, true },
        // On a row of its own: beside the other two it would be squeezed
        // and hide its size controls.
        { 10011, 3, &fStyleTool, "Dialog1", 0, 30, true },
    };
    for (const Bar& bar : bars) {
        KelString title;
        title.loadKpjString(static_cast<unsigned>(bar.title));
        addNewToolbar(title, bar.id, *bar.object, KelAtom(bar.view), 0, bar.x, bar.y, bar.shown);
    }
}

void KelBuilderFramework::addNewToolbar(KelString& title, long barId, KelObject& object, const KelAtom& viewName,
                                        int, long x, long y, bool shown)
{
    KelRef<KelToolbarObject> toolbar(new KelToolbarObject(&object, viewName));
    toolbar->fX = x;
    toolbar->fY = y;
    toolbar->fAlignStyle = 8192ul;
    toolbar->fSizeStyle = 4ul;
    toolbar->fShowToolbar = shown;
    toolbar->fToolbarName = title;
    toolbar->fDockID = static_cast<unsigned int>(barId);
    addToolbar(toolbar);
}

// Puts a dock manager into the shell as a child view and hands it the toolbar list before init. A
// shell that cannot dock toolbars is left as it is.
void KelBuilderFramework::dockToolbars(KelShell& shell)
{
    if (!shell.canDockToolbars())
        return;
    KelRef<KelDockViewManager> manager(new KelDockViewManager);
    shell.insertChild(KelRef<KelView>(manager));
    manager->mapParent(&shell, nullptr, nullptr);
    manager->invalidate(fToolbarTool.fToolbarList);
    manager->init();
    // Has the MFC frame lay out its bars and client area again. A shell window of another class is
    // passed over.
    if (auto* frame = dynamic_cast<CFrameWnd*>(shell.getCWnd()))
        frame->RecalcLayout(TRUE);
}

// ==== the main window minimised and restored

void KelBuilderFramework::watchMainShell(KelShell& shell)
{
    // Lets go of the previous shell first, so watching twice does not leave the callbacks
    // registered twice.
    unwatchMainShell();
    fWatchedShell = &shell;
    shell.fAboutToMinimize.addProbe(static_cast<KelProbeCallback>(&KelBuilderFramework::mainShellMinimizing), this,
                                    kInternalProbe);
    shell.fSized.addProbe(static_cast<KelProbeCallback>(&KelBuilderFramework::mainShellSized), this, kInternalProbe);
}

void KelBuilderFramework::unwatchMainShell()
{
    if (!fWatchedShell)
        return;
    // Each probe is removed with the same callback and object that watchMainShell added it with;
    // the two methods must be changed together.
    fWatchedShell->fAboutToMinimize.removeProbe(
        static_cast<KelProbeCallback>(&KelBuilderFramework::mainShellMinimizing), this);
    fWatchedShell->fSized.removeProbe(static_cast<KelProbeCallback>(&KelBuilderFramework::mainShellSized), this);
    fWatchedShell = nullptr;
}

void KelBuilderFramework::mainShellMinimizing(KelProbeObject* signal)
{
    if (auto* minimizing = dynamic_cast<KelSignal*>(signal))
        shellMinimized(*minimizing);
}

// The first sizing that leaves the minimised window an icon no more is its
// restoring, to its former size or maximised again.
void KelBuilderFramework::mainShellSized(KelProbeObject*)
{
    KelShell* shell = mainShell();
    HWND window = shell ? shell->getHWND() : nullptr;
    // The sized signal also comes for ordinary resizing and for the minimise itself. The flag
    // rules out the first and IsIconic the second.
    if (!fMinimized || !window || IsIconic(window))
        return;
    // Cleared before the styles change, so a sizing caused by that change is not taken for a
    // second restore.
    fMinimized = false;
    KelNum<bool> restored(true);
    shellRestored(restored);
}

void KelBuilderFramework::shellMinimized(KelSignal&)
{
    KelShell* shell = mainShell();
    if (!shell)
        return;
    fMinimized = true;
    kelSetWindowStyle(shell->getHWND(), true, kMinimizedStyles);
    // The command this sends announces the minimise again; a signal does
    // not reach its probes while it is being fired.
    shell->minimize(true);
}

void KelBuilderFramework::shellRestored(KelNum<bool>& restored)
{
    KelShell* shell = mainShell();
    // The styles come off only for a true value; false leaves the window as it is.
    if (shell && static_cast<bool>(restored))
        kelSetWindowStyle(shell->getHWND(), false, kMinimizedStyles);
}
