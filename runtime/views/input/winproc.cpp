// The two window procedures through which window messages reach views: one
// for the windows of native controls that views wrap, one for the windows
// views make for themselves. Each looks the message up in its map of
// handlers; a message without handler goes to the view's handleEvent. The
// handlers turn mouse, key, focus, paint and notification messages into
// calls of the view's operations and keep the process-wide input state.
#include <view.hpp>

#include "input/inputlinks.hpp"

#include <cursor.hpp>
#include <kelconst.hpp>
#include <setcursr.hpp>
#include <kelmessages.hpp>
#include <keldebug.hpp>

#include <platform/afx_app.hpp>
#include <platform/afx_wnd.hpp>
#include <platform/controls.hpp>
#include <platform/input.hpp>
#include <platform/messages.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <cctype>
#include <cstdint>
#include <iterator>
#include <map>

namespace {

using Handler = KelView::MessageHandler;
using HandlerMap = std::map<UINT, Handler>;

// The number is assigned by Windows at run time, so it cannot stand in the constexpr tables;
// buildMap adds its row separately.
UINT dragListMessage()
{
    static const UINT message = RegisterWindowMessage("commctrl_DragListMsg");
    return message;
}

COLORREF colorRef(const KelColor& color)
{
    return static_cast<COLORREF>(static_cast<unsigned long>(color));
}

// A null view counts as not handled and leaves `result` alone, so callers may pass the outcome of
// a lookup without testing it.
bool sendToView(LRESULT& result, KelView* view, HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool flag)
{
    return view && view->handleEvent(result, window, message, wParam, lParam, flag);
}

bool toHandleEvent(LRESULT& result, KelRef<KelView>& view, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return sendToView(result, view, window, message, wParam, lParam, false);
}

bool handled(LRESULT& result)
{
    result = 0;
    return true;
}

// The nearest rearrange initiator from the view up: the view itself when it
// is a container, else its parent.
KelContainer* rearrangeInitiator(KelView* view)
{
    // Null outside rearrange mode, so callers can use the answer as the test for the mode. It is
    // also null when no container on the way up is an initiator.
    if (!view || !view->viewIsRearranging())
        return nullptr;
    auto* container = dynamic_cast<KelContainer*>(view);
    if (!container)
        container = view->getParentContainer();
    while (container && !container->isRearrangeInitiator())
        container = container->getParentContainer();
    return container;
}

// The view's rectangle in the coordinates of the window it draws in.
KelRect rectInWindow(KelView* view)
{
    // A window's own coordinates start at its corner, so only the size counts: a view 100 wide and
    // 50 high gives that size wherever its bounds lie in the parent.
    if (view->isOwnWindow())
        return KelRect(view->getBounds().width(), view->getBounds().height());
    return view->getBounds();
}

// A point of the window moved into the view's coordinates.
KelPoint pointInView(KelView* view, KelPoint point)
{
    // With a bounds offset of (30, 40) the window point (35, 50) becomes (5, 10). A disabled
    // window is included because Windows gives its mouse input to the parent window, so the point
    // arrives in the parent's coordinates.
    if (!view->isOwnWindow() || !view->viewIsEnabled())
        point -= view->getBoundsOffset();
    return point;
}

bool viewHasWindow(KelView* view)
{
    return view->isOwnWindow() || view->isSystemControl();
}

// --- keys -------------------------------------------------------------------------------------------

KelKeyInfo keyInfo(UINT message, WPARAM wParam, LPARAM lParam)
{
    KelKeyInfo info;
    info.fMessage = message;
    // wParam is a virtual key for WM_KEYDOWN and WM_KEYUP but a character for WM_CHAR, so fKey can
    // only be read together with fMessage.
    info.fKey = static_cast<unsigned short>(wParam);
    info.fRepeat = LOWORD(lParam);
    info.fFlags = HIWORD(lParam);
    return info;
}

// A key goes first to a running mouse command, then to the rearrange initiator, then to the target
// view's key(), and last to the handleEvent of the window's view. The first two swallow the key
// whether or not it was of use.
bool onKey(LRESULT& result, KelRef<KelView>& view, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    KelKeyInfo info = keyInfo(message, wParam, lParam);
    KelInputLinks& links = kelInputLinks();
    if (links.mouseIsBeingTracked()) {
        links.trackKeyEvent(info);
        return handled(result);
    }
    KelView* target = KelView::getCurrentFocusView();
    // The focus view counts only if it draws in the window that got the message; otherwise the
    // window's own view takes the key.
    if (!target || target->getHWND() != window)
        target = view;
    if (!target)
        return false;
    if (target->viewIsRearranging()) {
        // Only the press reaches the initiator. The character and the release are swallowed, so
        // one key starts at most one command.
        if (message == WM_KEYDOWN) {
            if (KelContainer* initiator = rearrangeInitiator(target))
                initiator->initiateKeyCommand(info);
        }
        return handled(result);
    }
    if (target->key(info))
        return handled(result);
    return toHandleEvent(result, view, window, message, wParam, lParam);
}

bool onSysChar(LRESULT& result, KelRef<KelView>& view, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (KelView* focused = KelView::getCurrentFocusView()) {
        // Letter keys have their upper-case character as virtual key, so Alt+a, 97, is passed on
        // as 65. This also keeps p, 112, from being read as F1. The cast is needed because toupper
        // is defined only for unsigned char values and EOF.
        KelKeyInfo info = keyInfo(WM_KEYDOWN, std::toupper(static_cast<unsigned char>(wParam)), lParam);
        // The qualified call passes over the focused view's own override; overrides of its parents
        // are still reached as the key climbs.
        if (focused->KelView::key(info))
            return handled(result);
    }
    return toHandleEvent(result, view, window, message, wParam, lParam);
}

// --- commands, scrolling, reflection -----------------------------------------------------------------

bool onCommand(LRESULT& result, KelRef<KelView>& view, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto control = reinterpret_cast<HWND>(lParam);
    // No control handle means that a menu or an accelerator sent the command, which belongs to the
    // window's view.
    if (!control)
        return sendToView(result, view, window, message, wParam, lParam, true);
    KelView* controlView = KelView::getViewFromWindow(control);
    if (!controlView)
        return toHandleEvent(result, view, window, message, wParam, lParam);
    // A notification from a control that takes no input is swallowed rather than offered to the
    // parent's view.
    if (!controlView->viewAllowsInput())
        return handled(result);
    // The control gets the message back with its own window in place of the parent's.
    return controlView->handleEvent(result, control, message, wParam, lParam, true);
}

bool scroll(LRESULT& result, KelRef<KelView>& view, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto bar = reinterpret_cast<HWND>(lParam);
    // Zero means the window's standard scroll bar; otherwise lParam is the handle of a scroll bar
    // control.
    if (!bar)
        return toHandleEvent(result, view, window, message, wParam, lParam);
    // `view` is the caller's own handle, so this changes it there too and keeps the bar's view
    // alive while it handles the message.
    view = KelView::getViewFromWindow(bar);
    if (view && view->viewAllowsInput())
        view->handleEvent(result, bar, message, wParam, lParam, true);
    return handled(result);
}

bool onOwnScroll(LRESULT& result, KelRef<KelView>& view, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (view && view->viewIsRearranging())
        return handled(result);
    return scroll(result, view, window, message, wParam, lParam);
}

// The view of the control the message names, when it names one.
bool reflectTo(LRESULT& result, HWND control, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Unlike onCommand, this passes the receiving window on unchanged. A control without a view
    // leaves the message unhandled.
    KelView* controlView = control ? KelView::getViewFromWindow(control) : nullptr;
    return sendToView(result, controlView, window, message, wParam, lParam, true);
}

bool onItemMessage(LRESULT& result, KelRef<KelView>&, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Windows sends these messages to the control's parent, and the place of the handle depends on
    // the message. For an owner-drawn menu hwndItem is a menu handle, which getViewFromWindow
    // turns down because it is not a window.
    HWND control = nullptr;
    if (message == WM_VKEYTOITEM)
        control = reinterpret_cast<HWND>(lParam);
    else if (message == WM_DRAWITEM && lParam)
        control = reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->hwndItem;
    else if (message == WM_DELETEITEM && lParam)
        control = reinterpret_cast<DELETEITEMSTRUCT*>(lParam)->hwndItem;
    return reflectTo(result, control, window, message, wParam, lParam);
}

// Views give the address of their view as the control identifier; only an
// identifier that is the address of a live view is taken as one.
bool onMeasureItem(LRESULT& result, KelRef<KelView>&, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_MEASUREITEM carries no window handle, only the control identifier. The identifier is
    // checked against the live views before it is used as a pointer, since a control from
    // elsewhere may have any number there.
    auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    const void* address = measure ? reinterpret_cast<const void*>(static_cast<std::uintptr_t>(measure->CtlID)) : nullptr;
    if (!KelView::isLiveView(address))
        return handled(result);
    auto* controlView = static_cast<KelView*>(const_cast<void*>(address));
    // Keeps the view alive if its own handling drops the last other reference.
    KelRef<KelView> hold(controlView);
    controlView->handleEvent(result, window, message, wParam, lParam, true);
    return true;
}

// --- colours, background, creation ------------------------------------------------------------------

bool onControlColor(LRESULT& result, KelRef<KelView>& view, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    KelView* colored = KelView::getViewFromWindow(reinterpret_cast<HWND>(lParam));
    if (!colored)
        colored = view;
    if (!colored)
        return false;
    KelRef<KelView> hold(colored);
    // The view may answer for itself; the style's colours are only the fallback. Without a style
    // the message stays unhandled.
    if (colored->handleEvent(result, window, message, wParam, lParam, false))
        return true;
    KelStyle* style = colored->getStyle();
    if (!style)
        return false;
    auto dc = reinterpret_cast<HDC>(wParam);
    SetTextColor(dc, colorRef(style->getTextColor()));
    if (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX) {
        // The text background must match the brush returned, or the text would stand on blocks of
        // another colour. The brush stays with the style, as Windows does not delete the one it
        // gets here.
        SetBkColor(dc, colorRef(style->getCtrlFilledColor()));
        result = reinterpret_cast<LRESULT>(style->getStorage().fCtrlFilledBrush);
    } else {
        SetBkColor(dc, colorRef(style->getFilledColor()));
        result = reinterpret_cast<LRESULT>(style->getStorage().fFilledBrush);
    }
    return true;
}

bool onOwnEraseBackground(LRESULT& result, KelRef<KelView>& view, HWND window, UINT message, WPARAM wParam,
                          LPARAM lParam)
{
    if (view && view->isOwnWindow() && view->getHWND() == window) {
        // The brush belongs to the window class and so to every window of that class. It is set
        // again at each erase because another view of the class may have put in its own.
        if (KelStyle* style = view->getStyle())
            SetClassLong(window, GCL_HBRBACKGROUND, reinterpret_cast<LONG>(style->getStorage().fFilledBrush));
    }
    return toHandleEvent(result, view, window, message, wParam, lParam);
}

bool onOwnCreate(LRESULT& result, KelRef<KelView>& view, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    KelView::getCurrentClipView();
    return toHandleEvent(result, view, window, message, wParam, lParam);
}

bool onDragList(LRESULT& result, KelRef<KelView>& view, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (view && view->viewIsRearranging())
        return true;
    return toHandleEvent(result, view, window, message, wParam, lParam);
}

bool onSizeMove(LRESULT& result, KelRef<KelView>& view, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Sizing and moving concern the whole shell, so its view is asked in place of the view of the
    // window.
    KelView* shell = view ? view->getShellView(false) : nullptr;
    return sendToView(result, shell, window, message, wParam, lParam, false);
}

bool onMenuLoop(LRESULT&, KelRef<KelView>&, HWND, UINT message, WPARAM, LPARAM)
{
    // One handler serves both ends of the loop. Returning false leaves the message to further
    // processing; moveStep reads the flag.
    KelView::fInMenuLoop = message == WM_ENTERMENULOOP;
    return false;
}

// Losing the capture ends what tracked the mouse, and the next capture
// must be possible again.
bool onCaptureChanged(LRESULT&, KelRef<KelView>&, HWND, UINT, WPARAM, LPARAM)
{
    KelInputLinks& links = kelInputLinks();
    KelView::fMouseIsCaptured = false;
    if (links.mouseIsBeingTracked())
        links.endTrackingOnCaptureLoss();
    if (KelView* current = KelView::currentView()) {
        KelRef<KelView> hold(current);
        KelNotifyInfo info;
        info.fKind = kelCaptureLost;
        // The message brings no mouse position, so the notice carries the last known one.
        info.fPoint = KelView::fMouse;
        current->notify(info);
    }
    return false;
}

// --- focus ---------------------------------------------------------------------------------------------

bool onFocus(LRESULT& result, KelRef<KelView>& view, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    KelView* focused = KelView::getCurrentFocusView();
    // Moving from window A to B brings WM_KILLFOCUS for A first, which tells its view and clears
    // the focus view, and then WM_SETFOCUS for B, which finds none and only reports the gain. The
    // comparison keeps a view already recorded from being told twice.
    if (message == WM_SETFOCUS && view && focused != view) {
        KelRef<KelView> previous(focused);
        if (focused)
            focused->focus(kelFocusLost);
        // A view that takes no input is not told of a gain, but is still recorded below as the
        // focus view.
        if (view->viewAllowsInput())
            view->focus(kelFocusGained);
        KelView::fCurrentFocusView = view;
    } else if (message == WM_KILLFOCUS && view && focused == view) {
        view->focus(kelFocusLost);
        KelView::fCurrentFocusView = nullptr;
    }
    return toHandleEvent(result, view, window, message, wParam, lParam);
}

// --- the mouse -------------------------------------------------------------------------------------------

KelMouseButton buttonOf(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
        return kelLeftButton;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        return kelRightButton;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        return kelMiddleButton;
    default:
        return kelNoButton;
    }
}

// The point and the button state come from the process-wide fields, so this must be called after
// moveStep has set them for the message at hand.
KelMouseInfo mouseInfo(KelView* view, KelMouseEventKind kind, KelMouseButton button)
{
    KelMouseInfo info;
    info.fPoint = KelView::fMouse;
    info.fView = view;
    info.fKind = kind;
    info.fState = KelView::fIsDownState;
    info.fButton = button;
    return info;
}

// The step every mouse message starts with: which view is under the mouse,
// the left and entered notices when that changed, and the move to it.
// True with `result` final when the message is a move that was taken.
bool moveStep(LRESULT& result, KelRef<KelView>& view, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
              bool own)
{
    KelInputLinks& links = kelInputLinks();
    const KelPoint previousPoint = KelView::fMouse;
    const KelPoint point(static_cast<unsigned long>(lParam));
    KelView::fIsDownState = static_cast<unsigned long>(wParam);
    KelRef<KelView> previous(KelView::currentView());
    // Spares the search when the view cannot have changed. A captured mouse keeps its view even at
    // a point outside it. Otherwise the view must share this window and contain the point: bounds
    // from (10, 10) to (60, 30) keep (20, 15), while (70, 15) starts a search. A view with its own
    // window is searched each time, since other views may draw inside it.
    auto stays = [&](KelView* current) {
        if (!current || window != KelView::fCurrentWindow)
            return false;
        if (KelView::fMouseIsCaptured)
            return true;
        return !current->isOwnWindow() && current->getHWND() == window && rectInWindow(current).pointInRect(point);
    };
    KelRef<KelView> current(previous);
    if (!stays(current)) {
        // The search works on a copy, as pointInView needs the window point unchanged further
        // down.
        KelPoint search = point;
        KelView* found = view ? view->getViewFromPoint(search, true) : nullptr;
        // While a menu is open, an own window in which no view is found falls back on its own
        // view, so the mouse does not count as having left.
        if (own && !found && KelView::fInMenuLoop)
            found = view;
        current = found;
        KelView::fCurrentView = found;
    }
    const bool isMove = message == WM_MOUSEMOVE;
    if (current == previous) {
        if (!current)
            return isMove && toHandleEvent(result, view, window, message, wParam, lParam);
        KelView::fMouse = pointInView(current, point);
        KelMouseInfo info = mouseInfo(current, kelMouseMove, kelNoButton);
        bool taken;
        // A running command gets the move in place of the view.
        if (current->viewAllowsInput() && links.mouseIsBeingTracked())
            taken = links.trackMouseEvent(info);
        else
            taken = current->mouse(info);
        // A press or release ends here after the view has seen the move to its point; the button
        // itself is left to the caller.
        if (!isMove)
            return false;
        if (taken)
            return handled(result);
        return sendToView(result, current, window, message, wParam, lParam, false);
    }
    // The old view hears that the mouse left before the new one hears that it entered, with the
    // last point in its own coordinates.
    if (previous && previous->viewAllowsInput()) {
        KelNotifyInfo left;
        left.fKind = kelMouseLeft;
        left.fPoint = previousPoint;
        previous->notify(left);
    }
    KelView::fCurrentWindow = window;
    if (current) {
        KelView::fMouse = pointInView(current, point);
        KelNotifyInfo entered;
        entered.fPoint = KelView::fMouse;
        KelMouseInfo info = mouseInfo(current, kelMouseMove, kelNoButton);
        if (current->viewAllowsInput()) {
            current->notify(entered);
            current->mouse(info);
        } else {
            // The qualified calls pass over overrides: a view that takes no input still gets the
            // base cursor and prompt handling, but its own code does not see the mouse.
            current->KelView::notify(entered);
            current->KelView::mouse(info);
        }
    } else {
        KelView::fMouse = point;
    }
    // The move that enters a view is final even if the view did not take it; only later moves can
    // reach handleEvent.
    if (isMove)
        return handled(result);
    return false;
}

// The focus follows a press: the rearrange initiator takes it in rearrange
// mode; otherwise the focus view lets it go. A target that takes input or
// is rearranging then takes it, unless it has it.
void focusFollowsPress(KelView* target)
{
    KelView* focused = KelView::getCurrentFocusView();
    if (target->viewIsRearranging()) {
        KelContainer* initiator = rearrangeInitiator(target);
        if (initiator && focused != initiator)
            initiator->setFocus();
    } else if (focused && focused != target) {
        KelRef<KelView> hold(focused);
        // A view with a window loses the focus through Windows: SetFocus runs the focus handlers
        // before it returns. The two fields are therefore set afterwards, so that nothing those
        // handlers stored remains.
        if (viewHasWindow(focused)) {
            if (HWND targetWindow = target->getHWND())
                SetFocus(targetWindow);
            KelView::fCurrentView = target;
            KelView::fCurrentFocusView = target;
        } else if (focused->viewAllowsInput()) {
            // A view that only draws in a shared window gets no message from Windows and has to be
            // told directly.
            focused->focus(kelFocusLost);
        }
    }
    // After the windowed branch above, the target is already the focus view and the work ends
    // here.
    if ((!target->viewAllowsInput() && !target->viewIsRearranging()) || KelView::getCurrentFocusView() == target)
        return;
    // For a view with a window, onFocus does the recording and telling when WM_SETFOCUS arrives;
    // for the others both are done by hand.
    if (viewHasWindow(target)) {
        if (HWND targetWindow = target->getHWND())
            SetFocus(targetWindow);
    } else {
        KelView::fCurrentFocusView = target;
        target->focus(kelFocusGained);
    }
}

// The view's own mouse, then the default handling of its window.
bool mouseThenDefault(LRESULT& result, KelView* target, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                      KelMouseInfo& info)
{
    if (target->mouse(info))
        return handled(result);
    HWND targetWindow = target->getHWND();
    // The default handling runs on the target's window where it has one, which need not be the
    // window that received the message.
    return target->handleEvent(result, targetWindow ? targetWindow : window, message, wParam, lParam, false);
}

bool buttonDown(LRESULT& result, KelRef<KelView>& view, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                bool own)
{
    // For a button message this never returns true, so the answer can be ignored. The call matters
    // for what it sets: the current view, the mouse position and the button state.
    moveStep(result, view, window, message, wParam, lParam, own);
    // Held by reference, because the focus change and the view's own handling may release it.
    KelRef<KelView> target(KelView::currentView());
    KelMouseInfo info = mouseInfo(target, kelMouseDown, buttonOf(message));
    // The coordinates are signed: with the mouse captured, a point left of the window arrives as
    // 65531 and must be read as -5.
    POINT screen { static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)) };
    ClientToScreen(window, &screen);
    info.fScreenPoint = screen;
    KelInputLinks& links = kelInputLinks();
    // A running command keeps the press, wanted or not, so neither focus nor selection changes
    // while it runs.
    if (links.mouseIsBeingTracked()) {
        links.trackMouseEvent(info);
        return handled(result);
    }
    if (!target)
        return toHandleEvent(result, view, window, message, wParam, lParam);
    // Comes before the input test, so pressing a view that takes no input can still take the focus
    // from the old view.
    focusFollowsPress(target);
    if (!target->viewAllowsInput() && !target->viewIsRearranging())
        return handled(result);
    if (message == WM_LBUTTONDOWN && target->viewIsRearranging()) {
        if (KelContainer* initiator = rearrangeInitiator(target)) {
            KelPoint point(static_cast<unsigned long>(lParam));
            if (HWND initiatorWindow = initiator->getHWND()) {
                POINT p { point.x, point.y };
                // The initiator works in the coordinates of its own window, while the press came
                // in those of the window under the mouse.
                MapWindowPoints(window, initiatorWindow, &p, 1);
                point = p;
            }
            KelPoint search = point;
            KelView* child = initiator->getViewFromPoint(search, false);
            // A press that hits no view inside a container is taken as one on the initiator's
            // first child.
            if (!child || !child->getParentContainer())
                child = initiator->childView(0);
            links.rrMouseDown(initiator, child, point);
            return handled(result);
        }
    }
    return mouseThenDefault(result, target, window, message, wParam, lParam, info);
}

bool buttonUp(LRESULT& result, KelRef<KelView>& view, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
              bool own)
{
    moveStep(result, view, window, message, wParam, lParam, own);
    KelRef<KelView> current(KelView::currentView());
    KelMouseInfo info = mouseInfo(current, kelMouseUp, buttonOf(message));
    KelInputLinks& links = kelInputLinks();
    // Unlike a press, a release taken by the command returns false with a result of 0, which
    // leaves the message open for further processing. A release the command did not want goes on
    // like any other.
    if (links.mouseIsBeingTracked() && links.trackMouseEvent(info)) {
        result = 0;
        return false;
    }
    if (!current)
        return toHandleEvent(result, view, window, message, wParam, lParam);
    // Done before the input test, so a click on a disabled view still makes its shell the main
    // one.
    if (KelShell* shell = current->getShell(false))
        links.setCurrentMainShell(shell);
    if (!current->viewAllowsInput())
        return handled(result);
    return mouseThenDefault(result, current, window, message, wParam, lParam, info);
}

bool doubleClick(LRESULT& result, KelRef<KelView>& view, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                 bool own)
{
    moveStep(result, view, window, message, wParam, lParam, own);
    KelRef<KelView> current(KelView::currentView());
    if (!current)
        return toHandleEvent(result, view, window, message, wParam, lParam);
    // Only the left button belongs to the initiator; a double click of another button goes to the
    // view even in rearrange mode.
    if (message == WM_LBUTTONDBLCLK && current->viewIsRearranging()) {
        if (KelContainer* initiator = rearrangeInitiator(current)) {
            kelInputLinks().rrMouseDoubleClick(initiator, current, KelView::fMouse);
            return handled(result);
        }
    }
    KelMouseInfo info = mouseInfo(current, kelMouseDoubleClick, buttonOf(message));
    return mouseThenDefault(result, current, window, message, wParam, lParam, info);
}

using MouseStep = bool (*)(LRESULT&, KelRef<KelView>&, HWND, UINT, WPARAM, LPARAM, bool own);

// A mouse handler of one of the maps: the step with the map's own-window
// flag.
template <MouseStep step, bool own>
bool mouseHandler(LRESULT& result, KelRef<KelView>& view, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The step is a template argument, so each pair of step and flag becomes a plain function with
    // the signature the maps store.
    return step(result, view, window, message, wParam, lParam, own);
}

bool onSetCursor(LRESULT& result, KelRef<KelView>& view, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The running command decides on the cursor, so the message is swallowed with the cursor left
    // as it is.
    if (kelInputLinks().mouseIsBeingTracked())
        return handled(result);
    if (KelSetCursor::fSetCursorScope) {
        // Called before the handle is read, because it creates the arrow and its handle when no
        // cursor is set.
        KelCursor* cursor = KelView::getCursor();
        SetCursor(KelView::getCurrentCursorHandle());
        if (cursor && cursor->getName() == KEL_WAIT) {
            // A code of 0 asks the class library to restore its own wait cursor, if one is active.
            if (CWinApp* app = AfxGetApp())
                app->DoWaitCursor(0);
        }
        return handled(result);
    }
    // Only the client area shows the view's cursor. Borders and captions go to handleEvent, so the
    // sizing arrows can still appear there.
    if (KelView::getCurrentCursorHandle() && LOWORD(lParam) == HTCLIENT) {
        KelView* current = KelView::currentView();
        if (!current || current->getHWND() != window)
            current = view;
        if (KelContainer* initiator = rearrangeInitiator(current))
            kelInputLinks().rrSetCursor(initiator, LOWORD(lParam));
        else
            SetCursor(KelView::getCurrentCursorHandle());
        return handled(result);
    }
    return toHandleEvent(result, view, window, message, wParam, lParam);
}

// --- painting and the end of a window -----------------------------------------------------------------------

bool onPaint(LRESULT& result, KelRef<KelView>& view, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    KelInputLinks& links = kelInputLinks();
    const bool suppressed = links.paintIsSuppressed(window);
    if (suppressed || (view && view->ownWindowDrawIsFrozen())) {
        // The window must be marked as painted, or Windows would keep sending WM_PAINT. Only
        // suppressed paints are counted, not those of a frozen view.
        ValidateRect(window, nullptr);
        if (suppressed)
            links.countSuppressedPaint();
        return handled(result);
    }
    return toHandleEvent(result, view, window, message, wParam, lParam);
}

bool onOwnPaint(LRESULT& result, KelRef<KelView>& view, HWND window, UINT, WPARAM, LPARAM)
{
    KelInputLinks& links = kelInputLinks();
    // Suppression on the parent window covers this one as well.
    if (links.paintIsSuppressed(window) || links.paintIsSuppressed(GetParent(window))) {
        ValidateRect(window, nullptr);
        links.countSuppressedPaint();
        return handled(result);
    }
    // Without redrawing the window is still taken as painted, or its paint
    // message would come back for ever.
    if (KelView::fNoRedraw || !view) {
        ValidateRect(window, nullptr);
        return handled(result);
    }
    PAINTSTRUCT paint {};
    HDC dc = BeginPaint(window, &paint);
    // Drawing can nest, so the outer device context and window are saved here and put back below.
    // The view must not keep `dc`, which is no longer valid after EndPaint.
    const HDC previousDC = view->getHDC();
    const HWND previousWindow = KelView::fCurrentWindow;
    view->setHDC(dc);
    KelView::fCurrentWindow = window;
    view->drawView(KelRect(paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right, paint.rcPaint.bottom));
    EndPaint(window, &paint);
    view->setHDC(previousDC);
    KelView::fCurrentWindow = previousWindow;
    return handled(result);
}

bool onNcDestroy(LRESULT&, KelRef<KelView>&, HWND, UINT, WPARAM, LPARAM)
{
    // Having a row in the map keeps this message away from the view's handleEvent; false leaves it
    // to further processing.
    return false;
}

bool onOwnNcDestroy(LRESULT& result, KelRef<KelView>& view, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Reset for any own window that ends, even one that turns out not to be the view's.
    KelView::fDestroyChildWindows = false;
    if (!view || !view->isOwnWindow() || view->getHWND() != window)
        return toHandleEvent(result, view, window, message, wParam, lParam);
    if (view->isShell() && kelInputLinks().getShellIsManuallyClosed(view->getShell(false))) {
        // The parent lets go of its count on the view.
        if (KelContainer* parent = view->getParentContainer())
            parent->deleteChild(KelRef<KelView>(view));
    }
    // The window object is its class's, which is finishing it now.
    view->setCWnd(nullptr);
    // The handle this message holds keeps the shell until the window is
    // finished, however the list's count was its last.
    if (view->isShell())
        kelInputLinks().shellWindowGone(view->getShell(false));
    // Must come last: it empties the caller's handle too and may release the last reference, so
    // the view cannot be used after this line.
    view = nullptr;
    return false;
}

// --- system commands and the context menu -------------------------------------------------------------------

// The class library's own handling for a shell with a pop-up window.
bool popupShellSysCommand(KelView* view, WPARAM wParam, LPARAM lParam)
{
    KelContainer* shell = view ? view->getShellView(false) : nullptr;
    HWND shellWindow = shell ? shell->getHWND() : nullptr;
    if (!shellWindow || !(GetWindowLong(shellWindow, GWL_STYLE) & WS_POPUP))
        return false;
    // The command goes to the shell's window, not to the window that received it.
    DefWindowProc(shellWindow, WM_SYSCOMMAND, wParam, lParam);
    return true;
}

bool isKeyboardMenuSpace(WPARAM wParam, LPARAM lParam)
{
    // Windows uses the low four bits of a system command itself, so they are masked out: 0xF103
    // becomes 0xF100, which is SC_KEYMENU. With a space in lParam this is Alt+Space.
    return (wParam & 0xFFF0) == SC_KEYMENU && lParam == ' ';
}

bool onSysCommand(LRESULT& result, KelRef<KelView>& view, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (toHandleEvent(result, view, window, message, wParam, lParam))
        return true;
    // Alt+Space is left out, so that it stays with the window that received it and is not passed
    // to the shell.
    if (!isKeyboardMenuSpace(wParam, lParam) && popupShellSysCommand(view, wParam, lParam))
        return handled(result);
    return false;
}

bool onOwnSysCommand(LRESULT& result, KelRef<KelView>& view, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if ((wParam & 0xFFF0) == SC_CLOSE) {
        KelContainer* shellView = view ? view->getShellView(false) : nullptr;
        KelShell* shell = view ? view->getShell(false) : nullptr;
        if (!shellView)
            return handled(result);
        // Confirming or cancelling may end the shell, so it is held until this function returns.
        KelRef<KelView> hold(shellView);
        KelInputLinks& links = kelInputLinks();
        // Set before the shell is closed, because onOwnNcDestroy reads it to decide whether the
        // parent drops the view.
        links.setShellIsManuallyClosed(shell, true);
        // Takes the focus from the control in use, so that its view hears of the loss before the
        // shell is confirmed or cancelled.
        if (HWND shellWindow = shellView->getHWND())
            SetFocus(shellWindow);
        // Only 1 confirms; every other close type cancels.
        if (links.getCloseType(shell) == 1)
            links.okView(shell);
        else
            links.cancelView(shell);
        return handled(result);
    }
    return onSysCommand(result, view, window, message, wParam, lParam);
}

bool onContextMenu(LRESULT& result, KelRef<KelView>& view, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The view whose handleEvent is now running for this message. Default processing passes
    // WM_CONTEXTMENU on to the parent window, which can bring it back here; the same view's
    // handleEvent is then not entered a second time.
    static KelView* handling = nullptr;
    auto source = reinterpret_cast<HWND>(wParam);
    KelRef<KelView> owner(source ? KelView::getViewFromWindow(source) : nullptr);
    if (!owner)
        owner = static_cast<KelView*>(view);
    if (!owner)
        return false;
    POINT screen { static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)) };
    HWND ownerWindow = owner->getHWND();
    // The message gives screen coordinates, while the search wants those of the owner's window.
    if (ownerWindow)
        ScreenToClient(ownerWindow, &screen);
    KelPoint point = screen;
    KelView* under = owner->getViewFromPoint(point, true);
    KelRef<KelView> asked(under ? under : static_cast<KelView*>(owner));
    // The base popupMenu climbs the parents, so one of them may show the menu in the view's place.
    if (asked->popupMenu(point) || asked == handling)
        return false;
    handling = asked;
    const bool taken = asked->handleEvent(result, window, message, wParam, lParam, false);
    handling = nullptr;
    return taken;
}

// --- the maps -------------------------------------------------------------------------------------------------

struct Entry {
    UINT message;
    Handler handler;
};

// The rows both maps share.
constexpr Entry kSharedEntries[] = {
    { WM_CTLCOLORMSGBOX, onControlColor },
    { WM_CTLCOLOREDIT, onControlColor },
    { WM_CTLCOLORLISTBOX, onControlColor },
    { WM_CTLCOLORBTN, onControlColor },
    { WM_CTLCOLORDLG, onControlColor },
    { WM_CTLCOLORSCROLLBAR, onControlColor },
    { WM_CTLCOLORSTATIC, onControlColor },
    { WM_ENTERSIZEMOVE, onSizeMove },
    { WM_EXITSIZEMOVE, onSizeMove },
    { WM_CAPTURECHANGED, onCaptureChanged },
    { WM_ENTERMENULOOP, onMenuLoop },
    { WM_EXITMENULOOP, onMenuLoop },
};

constexpr Entry kSystemEntries[] = {
    { WM_CHAR, onKey },
    { WM_KEYDOWN, onKey },
    { WM_KEYUP, onKey },
    { WM_COMMAND, onCommand },
    { WM_CREATE, toHandleEvent },
    { WM_ERASEBKGND, toHandleEvent },
    { WM_HSCROLL, scroll },
    { WM_VSCROLL, scroll },
    { WM_KILLFOCUS, onFocus },
    { WM_SETFOCUS, onFocus },
    { WM_LBUTTONDOWN, mouseHandler<buttonDown, false> },
    { WM_MBUTTONDOWN, mouseHandler<buttonDown, false> },
    { WM_RBUTTONDOWN, mouseHandler<buttonDown, false> },
    { WM_LBUTTONUP, mouseHandler<buttonUp, false> },
    { WM_MBUTTONUP, mouseHandler<buttonUp, false> },
    { WM_RBUTTONUP, mouseHandler<buttonUp, false> },
    { WM_LBUTTONDBLCLK, mouseHandler<doubleClick, false> },
    { WM_MBUTTONDBLCLK, mouseHandler<doubleClick, false> },
    { WM_RBUTTONDBLCLK, mouseHandler<doubleClick, false> },
    { WM_MOUSEMOVE, mouseHandler<moveStep, false> },
    { WM_NCDESTROY, onNcDestroy },
    { WM_PAINT, onPaint },
    { WM_SETCURSOR, onSetCursor },
    { WM_SYSCHAR, onSysChar },
    { WM_SYSCOMMAND, onSysCommand },
};

// Besides the own-window flag of the mouse rows, this table differs mainly in the item messages,
// which Windows sends to a control's parent window, and in the variants that know the view owns
// its window.
constexpr Entry kOwnEntries[] = {
    { WM_ACTIVATE, toHandleEvent },
    { WM_CHAR, onKey },
    { WM_KEYDOWN, onKey },
    { WM_KEYUP, onKey },
    { WM_COMMAND, onCommand },
    { WM_CREATE, onOwnCreate },
    { WM_DELETEITEM, onItemMessage },
    { WM_DRAWITEM, onItemMessage },
    { WM_VKEYTOITEM, onItemMessage },
    { WM_MEASUREITEM, onMeasureItem },
    { WM_ERASEBKGND, onOwnEraseBackground },
    { WM_HSCROLL, onOwnScroll },
    { WM_VSCROLL, onOwnScroll },
    { WM_KILLFOCUS, onFocus },
    { WM_SETFOCUS, onFocus },
    { WM_LBUTTONDOWN, mouseHandler<buttonDown, true> },
    { WM_MBUTTONDOWN, mouseHandler<buttonDown, true> },
    { WM_RBUTTONDOWN, mouseHandler<buttonDown, true> },
    { WM_LBUTTONUP, mouseHandler<buttonUp, true> },
    { WM_MBUTTONUP, mouseHandler<buttonUp, true> },
    { WM_RBUTTONUP, mouseHandler<buttonUp, true> },
    { WM_LBUTTONDBLCLK, mouseHandler<doubleClick, true> },
    { WM_MBUTTONDBLCLK, mouseHandler<doubleClick, true> },
    { WM_RBUTTONDBLCLK, mouseHandler<doubleClick, true> },
    { WM_MOUSEMOVE, mouseHandler<moveStep, true> },
    { WM_NCDESTROY, onOwnNcDestroy },
    { WM_PAINT, onOwnPaint },
    { WM_SETCURSOR, onSetCursor },
    { WM_SYSCHAR, onSysChar },
    { WM_SYSCOMMAND, onOwnSysCommand },
    { WM_CONTEXTMENU, onContextMenu },
};

// The single 1 is the drag-list row: 12 shared and 25 own rows make 38 here, 12 and 31 make 44
// below. The sums count rows, not distinct messages, so adding a row means changing the number.
static_assert(std::size(kSharedEntries) + std::size(kSystemEntries) + 1 == 38, "the native controls' 38 pairs");
static_assert(std::size(kSharedEntries) + std::size(kOwnEntries) + 1 == 44, "the own windows' 44 pairs");

template <std::size_t N>
HandlerMap buildMap(const Entry (&entries)[N])
{
    HandlerMap map;
    for (const Entry& entry : kSharedEntries)
        map[entry.message] = entry.handler;
    // Written after the shared rows, so a row for the same message replaces the shared one.
    for (const Entry& entry : entries)
        map[entry.message] = entry.handler;
    map[dragListMessage()] = onDragList;
    return map;
}

// One map for all wrapped controls of the process, built on first use and changed in place by
// setSystemMessageHandler.
HandlerMap& systemMap()
{
    static HandlerMap map = buildMap(kSystemEntries);
    return map;
}

HandlerMap& ownMap()
{
    static HandlerMap map = buildMap(kOwnEntries);
    return map;
}

bool dispatch(HandlerMap& map, LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
              KelRef<KelView>& view)
{
    // Answered before the map is searched, so no installed handler can get in the way of
    // getViewFromWindow.
    if (message == KEL_GET_VIEW) {
        result = reinterpret_cast<LRESULT>(static_cast<KelView*>(view));
        return true;
    }
    auto found = map.find(message);
    // A row holding a null handler counts as no row.
    if (found != map.end() && found->second)
        return found->second(result, view, window, message, wParam, lParam);
    return toHandleEvent(result, view, window, message, wParam, lParam);
}

// The cursor of each handle position, in position order; none for the
// centre.
const KelAtom* const kStretchCursors[] = {
    &KEL_NWSE_ARROWS, &KEL_NS_ARROWS, &KEL_NESW_ARROWS, &KEL_WE_ARROWS, nullptr,
    &KEL_WE_ARROWS,   &KEL_NESW_ARROWS, &KEL_NS_ARROWS, &KEL_NWSE_ARROWS,
};

Handler replace(HandlerMap& map, Handler handler, UINT message)
{
    auto found = map.find(message);
    // Read before the map changes, so the caller can call the old handler or put it back later.
    // Null means the message had no row; passing null removes the row and sends the message to
    // handleEvent again.
    Handler previous = found != map.end() ? found->second : nullptr;
    if (handler)
        map[message] = handler;
    else if (found != map.end())
        map.erase(found);
    return previous;
}

} // namespace

bool KelView::kelSystemWinProc(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                               KelRef<KelView>& view)
{
    return dispatch(systemMap(), result, window, message, wParam, lParam, view);
}

bool KelView::kelWinProc(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                         KelRef<KelView>& view)
{
    return dispatch(ownMap(), result, window, message, wParam, lParam, view);
}

bool KelView::callKelWinProc(LRESULT&, HWND, UINT, WPARAM, LPARAM, KelRef<KelView>&)
{
    KEL_ASSERT_MSG(false, "callKelWinProc must not be called");
    return false;
}

KelView* KelView::getViewFromWindow(HWND window)
{
    if (!window || !IsWindow(window))
        return nullptr;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // The answer is a plain address, which means nothing in another process, so windows of other
    // processes are not asked.
    if (process != GetCurrentProcessId())
        return nullptr;
    const LRESULT answer = SendMessage(window, KEL_GET_VIEW, 0, 0);
    const void* address = reinterpret_cast<const void*>(answer);
    // A window that knows nothing of views may answer with any number. It is looked up among the
    // live views first and only then used as a pointer.
    return isLiveView(address) ? static_cast<KelView*>(const_cast<void*>(address)) : nullptr;
}

KelView::MessageHandler KelView::setSystemMessageHandler(MessageHandler handler, UINT message)
{
    return replace(systemMap(), handler, message);
}

// The change affects all own windows of the process at once, not a single view.
KelView::MessageHandler KelView::setOwnMessageHandler(MessageHandler handler, UINT message)
{
    return replace(ownMap(), handler, message);
}

void KelView::setStretchCursor(KelRectPos position)
{
    // Positions 0 to 8 are valid. Position 0 gives the NWSE arrows; 4, the centre, has no entry
    // and, like a position out of range, leaves the current cursor as it is.
    if (position < 0 || position >= static_cast<int>(std::size(kStretchCursors)) || !kStretchCursors[position])
        return;
    setCursor(new KelCursor(*kStretchCursors[position]));
}
