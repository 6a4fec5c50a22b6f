// What the base view does with the input the window procedures hand it: a
// press selects, a double click asks for super-selection, F1 shows help,
// Enter goes to the default button and Escape cancels; the cursor and the
// prompt when the mouse enters; the keyboard focus, its traversal and the
// mouse capture; and the process-wide cursor.
#include <commandstack.hpp>
#include <mousecommand.hpp>
#include <view.hpp>

#include "input/inputlinks.hpp"

#include <cursor.hpp>
#include <string.hpp>

#include <probeobj.hpp>

#include <platform/input.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

namespace {

constexpr unsigned short kHelpKey = 112; // F1
constexpr unsigned short kEnter = 13;
constexpr unsigned short kEscape = 27;

// False means either that no command is running or that the running one did not want the event, so
// a caller that must tell the two apart asks mouseIsBeingTracked first.
bool trackMouse(const KelMouseInfo& info)
{
    KelMouseCommand* command = KelMouseCommand::getCurrentMouseCommand();
    return command && command->handleMouseEvent(info);
}
bool trackKey(const KelKeyInfo& info)
{
    KelMouseCommand* command = KelMouseCommand::getCurrentMouseCommand();
    return command && command->handleKeyEvent(info);
}
void tellCommandStack(KelView* view, bool selecting)
{
    KelRef<KelView> changed(view);
    KelView::getCommandStack().currentFocusViewChanged(changed, selecting);
}
// The shell's answers come with the shell's layer, which puts them in as
// the library loads; until then no shell answers.
KelView* noDefaultButton(KelShell*)
{
    // Null makes KelView::key pass over the default button, and Enter climbs to the parent view
    // like any other key.
    return nullptr;
}
bool noCancelKey(KelShell*)
{
    return false;
}
void noClose(KelShell*) { }
long cancelCloseType(KelShell*)
{
    // Any answer but 1 makes a close from the system menu cancel the shell instead of confirming
    // it.
    return 0;
}
void notClosedByHand(KelShell*, bool) { }
bool neverClosedByHand(KelShell*)
{
    return false;
}
KelString* noOwnPrompt(KelShell*)
{
    return nullptr;
}
KelString& sharedPromptOfNoShell()
{
    static KelString prompt;
    return prompt;
}
void noMainShell(KelShell*) { }
bool noPaintSuppressed(HWND)
{
    return false;
}
void noPaintCount() { }
// The rearrange initiator's own mouse and cursor.
void initiatorPress(KelContainer* initiator, KelView* view, const KelPoint& point)
{
    initiator->rrMouseDown(view, point);
}
void initiatorDoubleClick(KelContainer* initiator, KelView* view, const KelPoint& point)
{
    initiator->rrMouseDoubleClick(view, point);
}
void initiatorCursor(KelContainer* initiator, long hitCode)
{
    initiator->rrSetCursor(static_cast<UINT>(hitCode));
}
// No application object yet, so no help viewer.
bool noHelpViewer(KelView*)
{
    return false;
}

} // namespace

// The table goes out by mutable reference, so that its entries can be replaced one by one. As a
// local static it is built on the first call, and code that runs during static initialisation
// already finds it complete.
KelInputLinks& kelInputLinks()
{
    // Entries are matched to members by position. Several share a signature, for example
    // noCancelKey and neverClosedByHand, so swapping two of them would still compile and give the
    // wrong answers.
    static KelInputLinks links {
        KelMouseCommand::mouseIsBeingTracked,
        trackMouse,
        trackKey,
        KelMouseCommand::captureLost,
        tellCommandStack,
        noDefaultButton,
        noCancelKey,
        noClose,
        noClose,
        cancelCloseType,
        notClosedByHand,
        neverClosedByHand,
        noOwnPrompt,
        sharedPromptOfNoShell,
        noMainShell,
        noMainShell,
        noPaintSuppressed,
        noPaintCount,
        initiatorPress,
        initiatorDoubleClick,
        initiatorCursor,
        noHelpViewer,
    };
    return links;
}

KelView* KelView::fCreateView = nullptr;
// The last mouse position, in the coordinates of the view under the mouse, or of the window when
// no view is there.
KelPoint KelView::fMouse;
unsigned long KelView::fIsDownState = 0;
bool KelView::fInMenuLoop = false;
bool KelView::fInDrag = false;
bool KelView::fNoRedraw = false;
bool KelView::fDestroyChildWindows = false;
WNDPROC KelView::fFunc = nullptr;
int KelView::fWindowExtraBytes = 0;
KelRef<KelCursor> KelView::fCurrentCursor;
// Kept in step with fCurrentCursor by setCursor and getCursor, so that WM_SETCURSOR can be
// answered without asking the cursor object again.
HCURSOR KelView::fCurrentCursorHandle = nullptr;

// --- mouse and keys -----------------------------------------------------------------------------

bool KelView::mouse(KelMouseInfo& info)
{
    // The button is not looked at, so a press of any button selects. False lets the window's
    // default handling follow, which a native control needs to react to the press itself.
    if (info.fKind == kelMouseDown) {
        if (!viewIsSelected())
            state(kelSelectState, true);
        return false;
    }
    if (info.fKind == kelMouseDoubleClick) {
        KelContainer* parent = getParentContainer();
        if (parent && fNotifyParent)
            return parent->childStateChanged(kelSuperSelectState, true, this, this);
    }
    return false;
}

bool KelView::key(KelKeyInfo& info)
{
    // The default button hears Enter through its own key; a button that
    // does not take it itself must not be handed it again.
    static bool passingToDefaultButton = false;
    KelInputLinks& links = kelInputLinks();
    // The message is tested along with the key, because 112 is F1 as a virtual key but the letter
    // p as a character. While a window of this thread has the mouse capture, F1 is treated like
    // any other key.
    if (info.fMessage == WM_KEYDOWN && info.fKey == kHelpKey && !GetCapture()) {
        links.displayHelp(fCurrentFocusView ? static_cast<KelView*>(fCurrentFocusView) : this);
        return true;
    }
    // One key press brings both WM_KEYDOWN and WM_CHAR. Looking up the shell only for the
    // character leaves it null for the other messages, so Enter and Escape act once per press.
    KelShell* shell = info.fMessage == WM_CHAR ? getShell(false) : nullptr;
    if (shell && info.fKey == kEnter && !passingToDefaultButton) {
        KelView* button = links.getCurrentDefaultBtn(shell);
        if (button && button->viewIsEnabled() && button->viewIsShowing()) {
            passingToDefaultButton = true;
            // The button's answer is ignored and Enter counts as taken. If the button does not
            // want it, its base key() finds the flag set, skips this branch and hands the key to
            // its parent, which ends the loop.
            button->key(info);
            passingToDefaultButton = false;
            return true;
        }
    } else if (shell && info.fKey == kEscape && links.getCancelKeyCancels(shell)) {
        links.cancelView(shell);
        return true;
    }
    KelView* parent = getParentView();
    return parent ? parent->key(info) : false;
}

// Returns false on every path. Only entering has an effect here; leaving and capture loss are for
// overrides.
bool KelView::notify(KelNotifyInfo& info)
{
    if (info.fKind != kelMouseEntered)
        return false;
    if (viewIsEnabled() && !viewIsRearranging()) {
        if (fIsSystemControl) {
            // One cursor object serves every native control: its handle is
            // the class cursor of the window at hand.
            static KelRef<KelCursor> controlCursor;
            if (!controlCursor)
                controlCursor = new KelCursor;
            // Without a window the shared cursor object gets a null handle.
            HWND window = getHWND();
            *controlCursor = reinterpret_cast<void*>(window ? GetClassLong(window, GCL_HCURSOR) : 0);
            setCursor(controlCursor);
        } else if (KelStyle* style = getStyle()) {
            setCursor(style->getViewCursor());
        }
    }
    KelShell* shell = getShell(false);
    KelString* ownPrompt = shell ? kelInputLinks().getPromptString(shell) : nullptr;
    KelString& shared = kelInputLinks().getSharedPrompt();
    // A reference, so the lambda below writes straight into the shell's own prompt or, when the
    // shell has none, into the shared one.
    KelString& prompt = ownPrompt ? *ownPrompt : shared;
    auto showPrompt = [&] {
        KelBridge* bridge = isControlView() ? getBridge() : nullptr;
        if (bridge && !bridge->getPromptHelp().isEmpty())
            prompt = bridge->getPromptHelp();
        else if (!prompt.isEmpty())
            prompt = KelString();
    };
    KelView* parent = getParentView();
    if (!viewIsEnabled() && parent) {
        // What the parent puts there and this view then changes is told once.
        KelProbeCompressor hold(shared, kelScopeObject, true);
        // The parent goes first, so what this view shows afterwards is what remains. An enabled
        // parent also sets its own cursor here, which a disabled view does not do for itself.
        parent->notify(info);
        showPrompt();
        return false;
    }
    showPrompt();
    return false;
}

bool KelView::isDownKey(unsigned short virtualKey)
{
    // The high bit of the state means down and makes the short negative, while the toggle bit
    // alone gives 1, which counts as up.
    return GetKeyState(virtualKey) < 0;
}

void KelView::getCursorPosition(KelPoint& point)
{
    POINT screen {};
    GetCursorPos(&screen);
    point = screen;
}

// An empty reference leaves a null handle, which hides the cursor for now; WM_SETCURSOR then goes
// to the view's handleEvent instead of being answered from the stored handle.
void KelView::setCursor(const KelRef<KelCursor>& cursor)
{
    fCurrentCursor = cursor;
    KelCursor* current = fCurrentCursor;
    fCurrentCursorHandle = current ? static_cast<HCURSOR>(current->getResourceHandle()) : nullptr;
    SetCursor(fCurrentCursorHandle);
}

KelCursor* KelView::getCursor()
{
    // Creates the arrow on demand and stores its handle, but does not show it. Callers that need
    // the handle call this first.
    if (!fCurrentCursor) {
        fCurrentCursor = new KelCursor(KelAtom("Arrow"));
        fCurrentCursorHandle = static_cast<HCURSOR>(fCurrentCursor->getResourceHandle());
    }
    return fCurrentCursor;
}

void KelView::setCurrentSelectedView(KelView* view)
{
    // The command stack is told before the field changes, so during the call fCurrentSelectedView
    // still names the old view. The flag is false here and true when a view gains the focus.
    kelInputLinks().currentFocusViewChanged(view, false);
    fCurrentSelectedView = view;
}

// --- focus and tab order ------------------------------------------------------------------------

bool KelView::canReceiveFocus()
{
    // An order of 0 can still take the focus; only a negative one keeps the view out.
    return viewIsShowing() && viewIsEnabled() && getTabbingOrder() >= 0;
}

void KelView::setFocus()
{
    HWND window = getHWND();
    KelView* previous = fCurrentFocusView;
    if (fIsOwnWindow) {
        // When the focus is in a view whose shell view is this one, the window focus stays where
        // it is.
        const bool ownChildHasFocus = previous && previous->getShellView(false) == static_cast<KelView*>(this);
        if (previous != this && !ownChildHasFocus && window)
            SetFocus(window);
    } else {
        // If the window already has the focus, Windows sends no focus messages for a change
        // between two views inside it. The previous view is then told of its loss by hand, before
        // this one hears of its gain.
        if (GetFocus() != window || previous == this) {
            if (window)
                SetFocus(window);
        } else if (previous) {
            previous->focus(kelFocusLost);
        }
        focus(kelFocusGained);
    }
    fCurrentFocusView = this;
}

void KelView::focus(KelFocusType type)
{
    if (KelView* parent = getParentView())
        parent->currentFocusView(this, type);
    // The parent hears of both gain and loss, but a loss ends here and does not clear
    // fCurrentFocusView; the window procedure does that on WM_KILLFOCUS.
    if (type != kelFocusGained)
        return;
    fCurrentFocusView = this;
    state(kelSelectState, true);
    kelInputLinks().currentFocusViewChanged(this, true);
}

KelView* KelView::tabToNextView(KelAccDirection direction, KelView*& next)
{
    KelView* focused = fCurrentFocusView;
    // The search starts beyond this view only if it has the focus. Nothing moves when the search
    // fails, finds no view or comes back to the focused one; otherwise the old view is left before
    // the new one is entered.
    if (computeFocusView(direction, next, focused == this) && next && next != focused) {
        if (focused)
            focused->handleTabOut();
        next->handleTabIn();
    }
    return next;
}

bool KelView::computeFocusView(KelAccDirection direction, KelView*& next, bool fromFocus)
{
    next = this;
    // A view that was not asked from the focus offers itself at once, without testing whether it
    // can receive the focus. This is also what ends the wrap-around below.
    if (!fromFocus)
        return true;
    if (KelView* parent = getParentView())
        return parent->computeFocusView(direction, next, fromFocus);
    // At the top the traversal starts again at the shell's first view; asked
    // from the focus again it would come back here for ever.
    KelContainer* shell = getShellView(false);
    KelView* first = shell ? static_cast<KelView*>(shell)->childView(0) : nullptr;
    // With false the shell's first view answers with itself. Without such a view, `next` stays
    // this view.
    return first ? first->computeFocusView(direction, next, false) : true;
}

bool KelView::getNextFocusView(KelAccDirection direction, KelView*& next)
{
    KelView* parent = getParentView();
    return parent ? parent->getNextFocusView(direction, next) : false;
}

bool KelView::handleTabIn()
{
    setFocus();
    return true;
}

bool KelView::handleAccelerator(KelAccSymbol&, KelAccDirection)
{
    if (fCurrentFocusView != this)
        setFocus();
    return true;
}

bool KelView::popupMenu(KelPoint point)
{
    KelView* parent = getParentView();
    return parent ? parent->popupMenu(point) : false;
}

