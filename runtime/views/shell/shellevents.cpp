// The shell's window messages, which the frame classes give it before the
// class library sees them, and its answer to enable, show and rearrange.
#include <shell.hpp>

#include "shell/shelllinks.hpp"

#include <collview.hpp>
#include <framewk.hpp>
#include <icon.hpp>
#include <kelapp.hpp>
#include <kelcoredata.hpp>
#include <kelmessages.hpp>
#include <rrinfo.hpp>
#include <seq.hpp>
#include <style.hpp>
#include <tool.hpp>

#include <platform/afx_app.hpp>
#include <platform/afx_wnd.hpp>
#include <platform/gdi.hpp>
#include <platform/kernel.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

namespace {

// The default functions from here on fill the hook slots below, so a call through a slot that
// still holds its default is harmless. With this one menuEntryOf gets null, and WM_COMMAND is then
// left to the code that comes after the shell.
KelInteractor* noEntry(KelMenuBar*, long)
{
    return nullptr;
}
HMENU noMenu(KelShell*, KelTypedSeq*, KelTypedSeq*)
{
    return nullptr;
}
void noSelection(KelInteractor*, long) { }
// False means that there is no prompt: WM_MENUSELECT then clears the brief help. The same answer
// from noPopupPrompt leaves the help text as it was.
bool noEntryPrompt(KelInteractor*, KelString&)
{
    return false;
}
bool noPopupPrompt(KelMenuBar*, long, KelString&)
{
    return false;
}
void noUnmap(KelShell*) { }
void noMenuCopy(KelShell&, const KelShell&) { }
// Leaves the rectangles untouched. getDockClientRect zeroes them before the call, so this default
// amounts to four sides without bars.
void noDockedBars(KelDockViewManager*, RECT (&)[4]) { }
void noDockedWindows(KelDockViewManager*) { }
void noControlBar(KelShell*, KelControlBarView*, bool, bool) { }

// The texts of the system menu's commands, for the brief help.
struct SystemCommandText {
    WPARAM command;
    const char* text;
};
// WM_MENUSELECT searches this table for identifiers above 0xEFFF, and the lowest SC_ value is
// 0xF000. A command without a row leaves the brief help as it stands.
const SystemCommandText kSystemCommandTexts[] = {
    { SC_SIZE, "Changes the window size" },
    { SC_MOVE, "Changes the window position" },
    { SC_MINIMIZE, "Reduces the window to an icon" },
    { SC_MAXIMIZE, "Enlarges the window to full size" },
    { SC_NEXTWINDOW, "Switches to the next window" },
    { SC_PREVWINDOW, "Switches to the previous window" },
    { SC_CLOSE, "Closes the window" },
    { SC_RESTORE, "Restores the window to normal size" },
};

// A failed query leaves the FALSE it started with, so it counts as dragging by outline. The
// setting is read again at creation, on a settings change and at the start of each size or move
// loop.
bool readFullWindowDrag()
{
    BOOL fullDrag = FALSE;
    SystemParametersInfo(SPI_GETDRAGFULLWINDOWS, 0, &fullDrag, 0);
    return fullDrag != FALSE;
}

// Sets the message's answer and gives true, so that a case in handleEvent can end with one return.
// The answer is 0 unless the case names another.
bool handled(LRESULT& result, LRESULT value = 0)
{
    result = value;
    return true;
}

} // namespace

KelHookSlot<KelInteractor* (*)(KelMenuBar*, long)> kelMenuEntry { &noEntry };
KelHookSlot<void (*)(KelInteractor*, long)> kelMenuSelected { &noSelection };
KelHookSlot<bool (*)(KelInteractor*, KelString&)> kelMenuEntryPrompt { &noEntryPrompt };
KelHookSlot<bool (*)(KelMenuBar*, long, KelString&)> kelMenuPopupPrompt { &noPopupPrompt };
KelHookSlot<void (*)(KelShell*)> kelMenuUnmap { &noUnmap };
KelHookSlot<void (*)(KelShell&, const KelShell&)> kelMenuCopy { &noMenuCopy };
KelHookSlot<HMENU (*)(KelShell*, KelTypedSeq*, KelTypedSeq*)> kelMenuMap { &noMenu };
KelHookSlot<void (*)(KelDockViewManager*, RECT (&)[4])> kelDockedBarRects { &noDockedBars };
KelHookSlot<void (*)(KelDockViewManager*)> kelUpdateDockedWindows { &noDockedWindows };
KelHookSlot<void (*)(KelShell*, KelControlBarView*, bool, bool)> kelShowControlBar { &noControlBar };

void KelShell::showToolbar(KelControlBarView* bar, bool show, bool delay)
{
    kelShowControlBar(this, bar, show, delay);
}

// The entry of a menu or accelerator command, or null: a control's
// notification (its window in lParam), an identifier past the bar's list
// or an empty place names no entry.
static KelInteractor* menuEntryOf(KelMenuBar* bar, WPARAM wParam, LPARAM lParam)
{
    // The high word tells a menu (0) from an accelerator (1). LOWORD drops it, so both reach the
    // same entry.
    const long id = LOWORD(wParam);
    if (!bar || lParam != 0 || id >= 1000)
        return nullptr;
    return id < 0 ? nullptr : kelMenuEntry(bar, id);
}

// True means that the message is answered and result holds the answer. False lets it go on, and
// many cases do their work and still return false because the default handling is needed as well.
// Messages without a case go to KelOneShot.
bool KelShell::handleEvent(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool flag)
{
    // The current shell and its accelerators change together, so that a command and the keys after
    // it refer to the same shell.
    auto makeCurrent = [this] {
        currentMainShellView() = this;
        currentInputList() = &fAccelerators;
    };
    const bool rearranging = viewIsRearranging();
    // Without the application's loop a posted close reaches the window
    // itself; it is carried out here all the same.
    if ((message == KEL_SHELL_OK || message == KEL_SHELL_CANCEL) && lParam == reinterpret_cast<LPARAM>(this)) {
        // The message counts only with this shell in lParam. It closes the shell once: with no
        // close pending, or one already under way, it is swallowed without effect.
        if (fClosePending && !fClosing) {
            KelShell* self = this;
            closeShell(self, message == KEL_SHELL_OK ? kelCloseOK : kelCloseCancel);
        }
        return handled(result);
    }
    switch (message) {
    case WM_CREATE:
        fFullWindowDrag = readFullWindowDrag();
        return false;
    case WM_DESTROY:
        if (isRearrangeInitiator())
            fRRInfo.noSelection();
        if (!fClosing && fClosePending) {
            // The posted close dies with the window; left undone, the
            // editor would keep its hold on the object for good.
            KelShell* self = this;
            closeShell(self, fCallbackReason == kelOKCallback ? kelCloseOK : kelCloseCancel);
            return handled(result);
        }
        // With no close of its own pending, a shell that is destroyed follows its owner: it closes
        // as accepted if the owner's fCloseMessage is KEL_SHELL_OK, otherwise as cancelled. A
        // shell without an owner is not closed here.
        if (!fClosing && fOwnerShell) {
            KelShell* self = this;
            closeShell(self, fOwnerShell->fCloseMessage == KEL_SHELL_OK ? kelCloseOK : kelCloseCancel);
            return handled(result);
        }
        return false;
    case WM_MOVE: {
        if (rearranging)
            setJavaDirtyBit();
        RECT rect {};
        GetWindowRect(window, &rect);
        // The bounds hold a position relative to the parent's client area, and a client size
        // without the frame. A window at screen (300, 200) in a parent whose client area starts at
        // (100, 50) gets the corner (200, 150); at 400 by 300 its bounds end at (600, 450). The
        // size comes from the old bounds, because the window rectangle includes the frame.
        POINT corner { rect.left, rect.top };
        if (KelContainer* parent = getParentContainer())
            if (HWND parentWindow = parent->getHWND())
                ScreenToClient(parentWindow, &corner);
        const long width = getWidth();
        const long height = getHeight();
        setBoundsValue(KelRect(corner.x, corner.y, corner.x + width, corner.y + height));
        return false;
    }
    case WM_SIZE: {
        if (rearranging)
            setJavaDirtyBit();
        // A window minimised or restored other than through its system menu
        // (ShowWindow, a restore from the icon) keeps the flag in step; the
        // flag announces only a change, so its watchers hear each one once.
        const bool iconic = wParam == SIZE_MINIMIZED;
        // The other WM_SIZE codes report that some other window was maximised or restored, so they
        // must not touch this flag.
        if ((iconic || wParam == SIZE_RESTORED || wParam == SIZE_MAXIMIZED) &&
            static_cast<bool>(fIsMinimized) != iconic)
            fIsMinimized = iconic;
        // A minimised window has no client area to lay out. fInWmSize is set just for the length
        // of the layout that this message causes.
        if (wParam != SIZE_MINIMIZED) {
            fInWmSize = true;
            computeLayout(false);
            fInWmSize = false;
        }
        // The probes fire after the layout, so their watchers find the new sizes in place.
        fGlobalSized.fireProbes();
        fSized.fireProbes();
        if (!getParentContainer())
            return handled(result);
        return false;
    }
    case WM_ACTIVATE: {
        const bool active = LOWORD(wParam) != WA_INACTIVE;
        // A shell without a parent view puts its icon on again each time it is activated.
        if (active && !getParentView() && fMinimizedIcon)
            setMinimizedIcon(fMinimizedIcon);
        windowActivated(active);
        // Focus follows activation through the remembered view, but only if that view has a
        // window, and not while the view is being rearranged.
        if (!rearranging && fFocusView && fFocusView->getHWND()) {
            if (active)
                fFocusView->handleTabIn();
            else
                fFocusView->handleTabOut();
        }
        // The window's own activation goes on: it gives the window the
        // keyboard focus when no remembered view takes it.
        return false;
    }
    case WM_SETFOCUS:
        if (isRearrangeInitiator() && !fClosing && !KelCoreData::getisSimulating()())
            fRRInfo.selectedSetChanged(this, true);
        // If the remembered view already is the current focus view, tabbing into it again is left
        // out.
        if (!rearranging && fFocusView && fFocusView->getHWND() &&
            static_cast<KelView*>(fCurrentFocusView) != static_cast<KelView*>(fFocusView))
            fFocusView->handleTabIn();
        return false;
    case WM_CLOSE:
        // Any close type but kelCloseCancel accepts the edits. The message is answered here
        // because the default handling of WM_CLOSE would destroy the window at once.
        if (fCloseType != kelCloseCancel)
            okView();
        else
            cancelView();
        return handled(result);
    case WM_QUERYENDSESSION: {
        KelFramework* framework = KelFramework::fMainFrame;
        // 1 lets the session end, 0 holds it back. Without a main frame there is nobody to ask, so
        // the answer is 1.
        if (!framework)
            return handled(result, 1);
        // The action has to run first, since the response read on the next line is its outcome:
        // kelResponseCancel turns into 0 and stops the shutdown.
        framework->fCloseTool.activateAction();
        return handled(result, framework->fCloseTool.messageResponse() == kelResponseCancel ? 0 : 1);
    }
    case WM_SYSCOLORCHANGE:
        // The shared style takes the new colours first, and the view is then updated from it.
        KelStyle::updateSystemStyle();
        KelStyle::updateView(this);
        return false;
    case WM_ENDSESSION:
        // Zero means that the session goes on after all, so nothing is closed.
        if (!wParam)
            return false;
        PostMessage(window, fCloseType != kelCloseCancel ? KEL_SHELL_OK : KEL_SHELL_CANCEL, 0,
                    reinterpret_cast<LPARAM>(this));
        return handled(result);
    case WM_SHOWWINDOW:
        // Windows sends SW_PARENTCLOSING also when the owner is only being minimised. The owner's
        // fClosing flag tells a real close apart, and the shell then closes the same way as its
        // owner.
        if (lParam == SW_PARENTCLOSING && fOwnerShell && fOwnerShell->fClosing) {
            KelShell* self = this;
            closeShell(self, fOwnerShell->fCloseMessage == KEL_SHELL_OK ? kelCloseOK : kelCloseCancel);
            return handled(result);
        }
        return false;
    case WM_WININICHANGE:
        fFullWindowDrag = readFullWindowDrag();
        // A settings change can alter the thickness of the frame. New bounds are requested only if
        // the measured frame differs from the stored one.
        if (adjustBorderSizes())
            requestNewBounds(this, false);
        return false;
    case WM_ACTIVATEAPP:
        fAppActive = wParam != 0;
        // The contents are repainted only when the application comes to the front and windows are
        // dragged with their contents. The frame further down is repainted on both coming and
        // going.
        if (wParam && fFullWindowDrag) {
            invalidateView(true);
            UpdateWindow(window);
            if (fCanDockToolbars && fDockViewManager)
                kelUpdateDockedWindows(fDockViewManager);
        }
        if (IsWindow(window)) {
            RECT rect {};
            GetWindowRect(window, &rect);
            // WM_NCPAINT takes its region in screen coordinates, which is what GetWindowRect
            // gives.
            HRGN region = CreateRectRgnIndirect(&rect);
            SendMessage(window, WM_NCPAINT, reinterpret_cast<WPARAM>(region), 0);
            DeleteObject(region);
        }
        return false;
    case WM_CHILDACTIVATE:
        windowActivated(true);
        return false;
    case WM_GETMINMAXINFO: {
        // Only a window the shell's mapping made follows the main view's
        // limits; any other keeps the size it was given.
        if (!fFramed)
            return false;
        // Brings the limits up to date before they are reported, as the main view or the docked
        // bars may have changed since the last time.
        adjustDimensions();
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        if (!info)
            return false;
        // The negative corner pushes the sizing frame of a maximised window just off the screen.
        info->ptMaxPosition = POINT { -GetSystemMetrics(SM_CXFRAME), -GetSystemMetrics(SM_CYFRAME) };
        // The geometry limits describe the client area, while Windows tracks the whole window, so
        // the frame is added: a minimum width of 200 with a frame of 8 is reported as 208. Only a
        // shell without a parent view reports a maximum too.
        info->ptMinTrackSize = POINT { fWidthGeometry.fMinimum + fFrameWidth, fHeightGeometry.fMinimum + fFrameHeight };
        if (!getParentView())
            info->ptMaxTrackSize =
                POINT { fWidthGeometry.fMaximum + fFrameWidth, fHeightGeometry.fMaximum + fFrameHeight };
        return false;
    }
    case WM_QUERYDRAGICON:
    case WM_GETICON:
        // Without an icon the answer is a null handle, and the message still counts as answered.
        return handled(result, reinterpret_cast<LRESULT>(fMinimizedIcon ? fMinimizedIcon->getResourceHandle() : nullptr));
    case WM_WINDOWPOSCHANGING: {
        auto* position = reinterpret_cast<WINDOWPOS*>(lParam);
        if (!position)
            return false;
        // This message comes before the window moves, so the watchers still see the old position.
        // A change with SWP_NOMOVE does not reach them.
        if (!(position->flags & SWP_NOMOVE)) {
            fGlobalAboutToMove.fireProbes();
            fAboutToMove.fireProbes();
        }
        // Only a real change of size gets through: cx and cy are compared with the stored client
        // size plus the frame.
        if (fFramed && !IsIconic(window) && !(position->flags & SWP_NOSIZE) &&
            (position->cx != getWidth() + fFrameWidth || position->cy != getHeight() + fFrameHeight)) {
            adjustDimensions();
            // The proposed size is cut to the maximum in the structure itself, so Windows uses the
            // smaller value. With fRegistrySize set, the size passes uncut.
            if (!fRegistrySize) {
                position->cx = std::min<int>(position->cx, fWidthGeometry.fMaximum + fFrameWidth);
                position->cy = std::min<int>(position->cy, fHeightGeometry.fMaximum + fFrameHeight);
            }
            const KelRect& bounds = getBounds();
            // The coming client size is stored before the window has it, because the layout that
            // WM_SIZE starts works from the bounds. With cx at 508 and a frame of 8 the width
            // becomes 500.
            setBoundsValue(KelRect(bounds.left, bounds.top, bounds.left + position->cx - fFrameWidth,
                                   bounds.top + position->cy - fFrameHeight));
        }
        return false;
    }
    case WM_NOTIFY: {
        // Only a control of this process inside the shell's window hears
        // its notification back; a handle from anywhere else is not sent to.
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (!header)
            return false;
        HWND from = header->hwndFrom;
        DWORD process = 0;
        if (!from || !IsWindow(from) || !IsChild(window, from))
            return false;
        GetWindowThreadProcessId(from, &process);
        if (process != GetCurrentProcessId())
            return false;
        // The control gets its own notification back. A nonzero reply becomes the answer; zero
        // lets the message go on to the normal handling.
        result = SendMessage(from, KEL_REBOUND_NOTIFY, wParam, lParam);
        return result != 0;
    }
    case WM_SETICON:
        // A null handle leaves the present icon in place.
        if (lParam) {
            KelRef<KelIcon> icon(new KelIcon);
            *icon = reinterpret_cast<void*>(lParam);
            setMinimizedIcon(icon);
        }
        return false;
    case WM_NCMOUSEMOVE: {
        // The position is in screen coordinates and can be negative on a monitor left of or above
        // the main one, hence the signed casts.
        POINT point { static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)) };
        ScreenToClient(window, &point);
        KelView* current = fCurrentView;
        // The mouse has gone from a child view to the frame. That view is notified while fMouse
        // still holds the last point known before this one, so fMouse must be updated afterwards.
        if (current && current != this) {
            KelNotifyInfo info(kelMouseLeft, fMouse);
            current->notify(info);
            fCurrentView = this;
            fCurrentWindow = window;
        }
        fMouse = KelPoint(point.x, point.y);
        return false;
    }
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        // When hideCurrentDropDown returns false the click ends here: the frame does not see it,
        // and the shell does not become current.
        if (!KelCombobox::hideCurrentDropDown())
            return handled(result);
        makeCurrent();
        return false;
    case WM_COMMAND: {
        makeCurrent();
        // A tracked pop-up's answer is a menu command, never a control's
        // notification.
        if (fTrackPopupMenuID == -1) {
            if (lParam != 0)
                return false;
            // The chosen identifier replaces the -1 that marks a waiting pop-up, so the next
            // command takes the ordinary way through the menu bar.
            fTrackPopupMenuID = LOWORD(wParam);
            return handled(result);
        }
        KelInteractor* entry = menuEntryOf(fMenuBar, wParam, lParam);
        if (!entry)
            return false;
        // A disabled entry is not run, yet the command still counts as handled, so nothing after
        // the shell acts on it.
        if (entry->state(kelEnableState))
            kelMenuSelected(entry, LOWORD(wParam));
        return handled(result);
    }
    case WM_SYSCOMMAND: {
        // Windows uses the low four bits of the command for itself: dragging by the title arrives
        // as 0xF012, and the mask turns it into 0xF010, which is SC_MOVE.
        const WPARAM command = wParam & 0xFFF0;
        if (command == SC_MAXIMIZE) {
            // The flag is written only if it changes, so its watchers hear nothing when the window
            // was not minimised.
            if (fIsMinimized)
                fIsMinimized = false;
            fIsMaximized = true;
        } else if (command == SC_MINIMIZE) {
            // The watchers are told before the flag changes and before the window shrinks, as the
            // command itself is carried out only after this returns false. The WM_SIZE that
            // follows then finds the flag already right.
            fAboutToMinimize.fireProbes();
            fIsMinimized = true;
        } else if (command == SC_RESTORE) {
            fIsMinimized = false;
            fIsMaximized = false;
            fIsRestored = true;
        }
        if (IsIconic(window) && fMinimizedIcon)
            SetClassLong(window, GCL_HICON, static_cast<LONG>(reinterpret_cast<intptr_t>(fMinimizedIcon->getResourceHandle())));
        // A shell inside another view makes the shell around it the current one, not itself.
        currentMainShellView() = getParentView() ? getShell(true) : this;
        return false;
    }
    case WM_MENUSELECT: {
        makeCurrent();
        if (!fMenuBar)
            return false;
        KelString& target = briefHelpTarget();
        const UINT flags = HIWORD(wParam);
        // For a submenu the low word is its position in the menu, not a command identifier, so it
        // must not reach the entry lookup below.
        if (flags & MF_POPUP) {
            KelString prompt;
            // True with an empty prompt clears the help text; false leaves the old text standing.
            if (kelMenuPopupPrompt(fMenuBar, LOWORD(wParam), prompt)) {
                if (!prompt.isEmpty())
                    target = prompt;
                else if (!target.isEmpty())
                    target = KelString();
            }
            return false;
        }
        const long id = LOWORD(wParam);
        // Identifiers fall into three ranges: 0 to 999 are entries of the bar, those above 0xEFFF
        // are system commands, and those between leave the help text alone.
        if (id > 0xEFFF) {
            for (const SystemCommandText& text : kSystemCommandTexts)
                if (text.command == static_cast<WPARAM>(id))
                    target = KelString(text.text, 0);
            return handled(result);
        }
        if (id < 1000) {
            KelInteractor* entry = kelMenuEntry(fMenuBar, id);
            KelString prompt;
            // No entry, no prompt and an empty prompt all end the same way: the text of the entry
            // selected before is cleared.
            if (entry && kelMenuEntryPrompt(entry, prompt) && !prompt.isEmpty())
                target = prompt;
            else if (!target.isEmpty())
                target = KelString();
        }
        return false;
    }
    case WM_SIZING:
        // WM_SIZING comes only when an edge is dragged, so a plain move leaves the flag false and
        // needs no catching up at the end of the loop.
        if (fInSizeMove)
            fSizedDuringMove = true;
        return false;
    case WM_ENTERSIZEMOVE:
        // Only a loop that redraws the window as it goes paints in between.
        fFullWindowDrag = readFullWindowDrag();
        if (fFullWindowDrag) {
            fSkippedPaints = 0;
            fInSizeMove = true;
            fSizedDuringMove = false;
            fSizingWindow = window;
        }
        return false;
    case WM_EXITSIZEMOVE:
        if (fSizedDuringMove && window == fSizingWindow) {
            fSizingWindow = nullptr;
            fSizedDuringMove = false;
            // What was left out is painted once, now.
            if (fSkippedPaints) {
                fSkippedPaints = 0;
                invalidateView(true);
                UpdateWindow(window);
                if (fCanDockToolbars && fDockViewManager)
                    kelUpdateDockedWindows(fDockViewManager);
            }
        }
        fInSizeMove = false;
        // These fire at the end of every size or move loop, even one that only changed the size.
        fGlobalMoved.fireProbes();
        fMoved.fireProbes();
        return false;
    case WM_KICKIDLE: {
        updateStatusBarPanes();
        KelFramework* framework = KelFramework::fMainFrame;
        // The answer of onIdle tells the message loop whether to send more idle messages; lParam
        // counts those sent so far. Without a main frame, 0 ends the idle work.
        return handled(result, framework ? framework->onIdle(static_cast<long>(lParam)) : 0);
    }
    default:
        break;
    }
    return KelOneShot::handleEvent(result, window, message, wParam, lParam, flag);
}

bool KelShell::state(KelInteractorState which, bool on)
{
    // The old state must be read before the new one is set: the show branch needs it to tell a
    // first show from a repeated one.
    const bool before = KelInteractor::state(which);
    KelInteractor::state(which, on);
    HWND window = getCWnd() ? getCWnd()->GetSafeHwnd() : nullptr;
    const bool live = window && IsWindow(window);
    if (which == kelEnableState) {
        if (live) {
            // While the view is being rearranged only the main view is switched, so the shell's
            // own window goes on taking input. Without a live window the state is merely recorded.
            if (viewIsRearranging()) {
                if (KelView* main = childView(0))
                    main->state(kelEnableState, on);
            } else {
                KelOneShot::state(which, on);
            }
        }
        return on;
    }
    if (which == kelShowState) {
        if (on) {
            // Clears what an earlier close left behind, so that a shell closed once can be shown
            // and closed again.
            fClosing = false;
            fClosePending = false;
            fCloseMessage = KEL_SHELL_OK;
            // From now on requestNewBounds starts from the main view's own size instead of the
            // shell's.
            fShownOnce = true;
        } else if (live && !KEL::isQuitting() && !getParentContainer()) {
            // Only a window hands the focus back; a shell without one has
            // none to give.
            if (fOwnerShell) {
                // The owner gets the focus while this window is still visible, and once more after
                // it is hidden, since hiding an active window makes Windows pick the next one
                // itself. Without an owner the focus goes to the framework's dialog.
                fOwnerShell->setFocus();
            } else if (KelFramework* framework = KelFramework::fMainFrame) {
                if (KelDialog* dialog = framework->getFrameworkDialog())
                    dialog->setFocus();
            }
        }
        KelView* main = childView(0);
        // The main view is shown before the window, so the shell does not appear empty.
        if (on && main && !main->viewIsShowing())
            main->state(kelShowState, on);
        if (live) {
            if (!on) {
                ShowWindow(window, SW_HIDE);
                ShowOwnedPopups(window, FALSE);
                if (fOwnerShell)
                    fOwnerShell->setFocus();
            } else if (KEL::getShow()) {
                ShowWindow(window, SW_SHOW);
                ShowOwnedPopups(window, TRUE);
            } else {
                // Without an application there is no command line to
                // follow: a plain show.
                const int command = AfxGetApp() ? KEL::getCmdShow() : SW_SHOW;
                // The first show follows the command the program was started with. setShow(1) then
                // sends later shows down the plain branch above.
                ShowWindow(window, command);
                if (command == SW_SHOW || command == SW_HIDE)
                    ShowOwnedPopups(window, TRUE);
                KEL::setShow(1);
            }
        }
        // Only the change from hidden to shown moves the focus into the main view; showing a
        // visible shell again leaves the focus where the user put it.
        if (on && !before && !viewIsRearranging() && main) {
            KelView* from = fCurrentFocusView;
            if (from && from->isShell())
                from = nullptr;
            KelView* next = nullptr;
            (void)from;
            main->tabToNextView(static_cast<KelAccDirection>(0), next);
        }
        return on;
    }
    if (which == kelRearrangeState)
        return KelOneShot::state(which, on);
    return on;
}
