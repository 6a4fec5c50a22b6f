// The framework's docking windows: the floating frame of a torn-off control
// bar (its sizing by toolbar layout, its place kept on the screen, its
// close box and help) and the dock bar on a frame's side (the view tree's
// mouse, rows kept as the bars were put).
#include <minidock.hpp>

#include <collview.hpp>
#include <ctrlbar.hpp>
#include <dockvwmg.hpp>
#include <frameview.hpp>
#include <shell.hpp>
#include <view.hpp>

#include "input/inputlinks.hpp"

#include <kelmessages.hpp>

#include <platform/input.hpp>
#include <platform/kernel.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

namespace {

// The toolbar layouts of a control bar.
constexpr long kFixed = KelControlBarView::kelToolbarFixed;
constexpr long kDynamic = KelControlBarView::kelToolbarDynamic;
constexpr long kDynamicWrap = KelControlBarView::kelToolbarDynamicWrap;

// A floating frame dragged past the screen's far edge stays this far inside.
constexpr int kOffScreenInset = 10;

// The hit codes of the frame's sizing border.
bool isSizingEdge(UINT hit)
{
    return hit >= HTLEFT && hit <= HTBOTTOMRIGHT;
}

// The edges whose sizing also moves the frame.
bool isTopOrLeftEdge(UINT hit)
{
    return hit == HTLEFT || hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT || hit == HTBOTTOMLEFT;
}

// The far corner a floating frame may start at: the maximised window's
// size, the screen's before Windows 4, as 16-bit values.
CPoint screenLimit()
{
    const bool win4 = LOBYTE(LOWORD(GetVersion())) >= 4;
    const int cx = GetSystemMetrics(win4 ? SM_CXMAXIMIZED : SM_CXSCREEN);
    const int cy = GetSystemMetrics(win4 ? SM_CYMAXIMIZED : SM_CYSCREEN);
    return CPoint(short(cx), short(cy));
}

int keptInside(int at, int limit)
{
    if (at < 0)
        return 0;
    if (at > limit)
        return limit - kOffScreenInset;
    return at;
}

// The manager only records the hide: the frame hides the bar too, and the
// floating frame goes out of sight with it.
void hideBar(KelControlBarView* bar)
{
    if (KelDockViewManager* manager = bar->fDockViewManager)
        manager->hideControlbar(bar);
    if (CFrameWnd* site = bar->m_pDockSite)
        site->ShowControlBar(bar, FALSE, FALSE);
    else
        bar->ShowWindow(SW_HIDE);
}

long toolbarType(KelControlBarView* bar)
{
    return bar ? long(bar->getToolbarType()) : kFixed;
}

} // namespace

// ==== the floating frame

IMPLEMENT_DYNCREATE(KelMiniDockFrameView, CMiniDockFrameWnd)

BEGIN_MESSAGE_MAP(KelMiniDockFrameView, CMiniDockFrameWnd)
    ON_WM_ACTIVATEAPP()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_SHOWWINDOW()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

KelMiniDockFrameView::KelMiniDockFrameView() = default;
KelMiniDockFrameView::~KelMiniDockFrameView() = default;

CSize KelMiniDockFrameView::getRectDiff()
{
    return CSize(2 * GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYSMSIZE) + 2 * GetSystemMetrics(SM_CYFRAME) + 1);
}

void KelMiniDockFrameView::OnActivateApp(BOOL bActive, DWORD)
{
    SendMessage(WM_FLOATSTATUS, bActive ? FS_ACTIVATE : FS_DEACTIVATE, 0);
    CFrameWnd* frame = m_wndDockBar.m_pDockSite;
    if (!frame || !frame->m_hWnd)
        return;
    CRect rect;
    frame->GetWindowRect(&rect);
    HRGN region = CreateRectRgnIndirect(&rect);
    frame->SendMessage(WM_NCPAINT, reinterpret_cast<WPARAM>(region), 0);
    DeleteObject(region);
}

void KelMiniDockFrameView::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    if (!KelCombobox::hideCurrentDropDown())
        return;
    ActivateTopParent();
    KelControlBarView* bar = getControlBar();
    const long type = toolbarType(bar);
    if (bar && type != kFixed && isTopOrLeftEdge(nHitTest))
        fSizingFromTopLeft = true;
    // A dynamic bar sizes by the window manager's sizing loop, from the
    // edge pressed.
    if (bar && type == kDynamic && isSizingEdge(nHitTest)) {
        SendMessage(WM_SYSCOMMAND, SC_SIZE | (nHitTest - 9), MAKELPARAM(point.x, point.y));
        return;
    }
    // The bar takes its frame's border off the lengths it is given.
    if (bar && type == kDynamicWrap && isSizingEdge(nHitTest))
        bar->fSizingFromFrame = true;
    CMiniDockFrameWnd::OnNcLButtonDown(nHitTest, point);
}

void KelMiniDockFrameView::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!m_bSysTracking) {
        CMiniDockFrameWnd::OnLButtonUp(nFlags, point);
        return;
    }
    ReleaseCapture();
    m_bSysTracking = FALSE;
    ClientToScreen(&point);
    const bool overCloseBox = OnNcHitTest(point) == UINT(HTSYSMENU);
    m_bInSys = FALSE;
    InvertSysMenu();
    if (!overCloseBox)
        return;
    KelControlBarView* bar = getControlBar();
    if (!bar) {
        PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
        return;
    }
    // The bar's dialog is confirmed, and the bar goes out of sight.
    bar->okView();
    hideBar(bar);
}

void KelMiniDockFrameView::OnShowWindow(BOOL bShow, UINT nStatus)
{
    // A dynamic bar's frame gets a real sizing border.
    if (toolbarType(getControlBar()) == kDynamic)
        ModifyStyle(MFS_4THICKFRAME, WS_THICKFRAME);
    CMiniDockFrameWnd::OnShowWindow(bShow, nStatus);
}

void KelMiniDockFrameView::OnWindowPosChanging(WINDOWPOS* lpWndPos)
{
    if (!lpWndPos)
        return;
    const CPoint limit = screenLimit();
    lpWndPos->x = keptInside(lpWndPos->x, limit.x);
    lpWndPos->y = keptInside(lpWndPos->y, limit.y);
    KelControlBarView* bar = getControlBar();
    const long type = toolbarType(bar);
    if (bar && type == kDynamicWrap) {
        // Sizing from the left or top moves the frame one change later.
        if (fMovePending) {
            lpWndPos->flags &= ~SWP_NOMOVE;
            lpWndPos->x = fPendingPosition.x;
            lpWndPos->y = fPendingPosition.y;
            fMovePending = false;
        }
        // Only a change that moves is held back: a change of the z-order
        // or activation in between carries no place to keep.
        if (fSizingFromTopLeft && !(lpWndPos->flags & SWP_NOMOVE)) {
            fSizingFromTopLeft = false;
            lpWndPos->flags |= SWP_NOMOVE;
            fPendingPosition = KelPoint(lpWndPos->x, lpWndPos->y);
            fMovePending = true;
        }
    }
    if (bar && type == kDynamic && !(lpWndPos->flags & SWP_NOSIZE)) {
        // The bar sizes itself within its limits; the frame goes around it.
        const CSize diff = getRectDiff();
        lpWndPos->cx -= diff.cx;
        lpWndPos->cy -= diff.cy;
        bar->fSizingFromFrame = true;
        bar->SendMessage(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(lpWndPos));
        bar->fSizingFromFrame = false;
        const long border = 2 * bar->getBorderThickness();
        lpWndPos->cx += diff.cx - border;
        lpWndPos->cy += diff.cy - border;
    }
    CMiniDockFrameWnd::OnWindowPosChanging(lpWndPos);
}

void KelMiniDockFrameView::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    CMiniDockFrameWnd::OnGetMinMaxInfo(lpMMI);
    KelControlBarView* bar = getControlBar();
    if (!lpMMI || !bar || toolbarType(bar) != kDynamic)
        return;
    bar->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(lpMMI));
    const CSize diff = getRectDiff();
    lpMMI->ptMinTrackSize.x += diff.cx;
    lpMMI->ptMinTrackSize.y += diff.cy;
    lpMMI->ptMaxTrackSize.x += diff.cx;
    lpMMI->ptMaxTrackSize.y += diff.cy;
}

LRESULT KelMiniDockFrameView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    KelControlBarView* bar = getControlBar();
    if (message == KEL_GET_VIEW)
        return reinterpret_cast<LRESULT>(static_cast<KelView*>(bar));
    // F1 shows the help of the focused view, else of the bar; the key goes
    // on as usual.
    if (message == WM_KEYDOWN && wParam == WPARAM(VK_F1) && !::GetCapture()) {
        KelView* focus = KelView::getCurrentFocusView();
        if (KelView* view = focus ? focus : static_cast<KelView*>(bar))
            kelInputLinks().displayHelp(view);
    }
    const bool press = message == WM_PARENTNOTIFY
        && (LOWORD(wParam) == WM_LBUTTONDOWN || LOWORD(wParam) == WM_RBUTTONDOWN || LOWORD(wParam) == WM_MBUTTONDOWN);
    if (press || (message == WM_ACTIVATE && LOWORD(wParam) == WA_CLICKACTIVE))
        ActivateTopParent();
    // Closing only hides the bar: the frame stays for it to float again.
    if (message == WM_CLOSE && bar) {
        hideBar(bar);
        return 0;
    }
    return CMiniDockFrameWnd::WindowProc(message, wParam, lParam);
}

// ==== the dock bar

IMPLEMENT_DYNCREATE(KelDockBar, CDockBar)

KelDockBar::KelDockBar() : CDockBar(FALSE)
{
}

KelDockBar::~KelDockBar() = default;

LRESULT KelDockBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_bFloating)
        return CDockBar::WindowProc(message, wParam, lParam);
    CFrameWnd* frame = dynamic_cast<CFrameWnd*>(GetParent());
    if (!frame)
        frame = m_pDockSite;
    KelView* frameView = frame ? KelView::getViewFromWindow(frame->m_hWnd) : nullptr;
    if (frameView && message == KEL_GET_VIEW)
        return reinterpret_cast<LRESULT>(frameView);
    // The frame's view tree sees the mouse over the dock bar (the cursor of
    // a rearranged frame, its brief help).
    if (frameView && (message == WM_MOUSEMOVE || message == WM_SETCURSOR)) {
        LRESULT result = 0;
        KelRef<KelView> view(frameView);
        if (KelView::kelWinProc(result, frame->m_hWnd, message, wParam, lParam, view))
            return result;
    }
    return CDockBar::WindowProc(message, wParam, lParam);
}

CSize KelDockBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    return CDockBar::CalcFixedLayout(bStretch, bHorz);
}

BOOL KelDockBar::WrapsBeyondRow() const
{
    return FALSE;
}

// ==== the framework's docking windows in every frame

namespace {

CDockBar* newKelDockBar()
{
    return new KelDockBar;
}

struct InstallDockingClasses {
    InstallDockingClasses()
    {
        kelDockingClasses().newDockBar = newKelDockBar;
        kelDockingClasses().floatingFrame = RUNTIME_CLASS(KelMiniDockFrameView);
    }
} gInstallDockingClasses;

} // namespace

// ==== the control bar of the floating frame

KelControlBarView* KelMiniDockFrameView::getControlBar()
{
    CFrameWnd* frame = m_wndDockBar.m_pDockSite;
    if (!frame)
        return nullptr;
    for (POSITION at = frame->m_listControlBars.GetHeadPosition(); at;) {
        auto* bar = static_cast<CControlBar*>(frame->m_listControlBars.GetNext(at));
        auto* view = dynamic_cast<KelControlBarView*>(bar);
        if (view && view->m_pDockBar == &m_wndDockBar)
            return view;
    }
    return nullptr;
}
