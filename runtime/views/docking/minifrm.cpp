// The shell in a mini frame: mapping it into the small frame, the frame's
// sizes around the mini caption, the caption following the title, the
// close box that confirms, docking and the layout guard.
#include <minifrm.hpp>

#include <frameview.hpp>

#include "frames/framemapping.hpp"

#include <keldebug.hpp>
#include <kelmessages.hpp>

#include <platform/messages.hpp>
#include <platform/window.hpp>

IMPLEMENT_DYNCREATE(KelMiniFrameView, CMiniFrameWnd)

BEGIN_MESSAGE_MAP(KelMiniFrameView, CMiniFrameWnd)
    ON_WM_INITMENUPOPUP()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

KelMiniFrameView::KelMiniFrameView()
{
    isOwnWindow(true);
}

KelMiniFrameView::~KelMiniFrameView()
{
    markGoing();
    // The window part goes first, while the shell part still stands.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
}

long KelMiniFrameView::miniCaptionHeight()
{
    // The class library's caption bitmap, measured once.
    return CMiniFrameWnd::CaptionHeight();
}

COleControlContainer* KelMiniFrameView::getControlContainer()
{
    return m_pCtrlCont;
}

void KelMiniFrameView::initControlContainer()
{
    InitControlContainer();
}

void KelMiniFrameView::doMapping(const KelRef<KelShell>& popupParent, const KelRef<KelContainer>& parent,
                                 KelTypedSeq* editorViews, KelTypedSeq* environment)
{
    using Mapping = KelFrameMapping<KelMiniFrameView>;
    const KelWindowPlan plan = Mapping::plan(*this, popupParent, parent, editorViews, environment);
    KelView::CreateScope creating(this);
    m_strCaption = static_cast<const char*>(getTitle());
    setCWnd(this);
    // The menus do not map into a window yet: no menu handle.
    CreateEx(plan.exStyle, nullptr, getTitle(), plan.style, plan.rect, CWnd::FromHandle(plan.owner), 0);
    Mapping::applyEdges(*this);
    KEL_ASSERT(GetSafeHwnd() != 0);
    Mapping::showContent(*this, environment);
}

void KelMiniFrameView::adjustWindowRect(unsigned long& style, unsigned long& exStyle)
{
    RECT rect { 0, 0, getWidth(), getHeight() };
    AdjustWindowRectEx(&rect, style, fMenuBar != nullptr, exStyle);
    fFrameWidth = (rect.right - rect.left) - getWidth();
    fFrameHeight = miniCaptionHeight() + fFrameWidth;
}

void KelMiniFrameView::setProperties(KelTable& local, KelTable& parent, bool reapply)
{
    KelShell::setProperties(local, parent, reapply);
    m_strCaption = static_cast<const char*>(getTitle());
    if (m_hWnd)
        SendMessage(WM_NCPAINT, 0, 0);
}

void KelMiniFrameView::enableDocking(unsigned long dockStyle)
{
    kelEnableDocking(*this, dockStyle);
}

void KelMiniFrameView::computeLayout(bool frameOnly)
{
    if (frameOnly)
        CFrameWnd::RecalcLayout(TRUE);
    else
        RecalcLayout(TRUE);
}

void KelMiniFrameView::barState(bool load)
{
    kelFrameBarState(*this, *this, load);
}

void KelMiniFrameView::RecalcLayout(BOOL bNotify)
{
    if (fMapping || fClosing || fInFrameLayout)
        return;
    fInFrameLayout = true;
    CMiniFrameWnd::RecalcLayout(bNotify);
    recalcLayout();
    fInFrameLayout = false;
}

// The tools are the shell's views.
int KelMiniFrameView::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    return const_cast<KelMiniFrameView*>(this)->toolHitTest(point, pTI);
}

void KelMiniFrameView::PostNcDestroy()
{
}

void KelMiniFrameView::OnInitMenuPopup(CMenu*, UINT, BOOL)
{
}

BOOL KelMiniFrameView::OnEraseBkgnd(CDC* pDC)
{
    return CMiniFrameWnd::OnEraseBkgnd(pDC);
}

void KelMiniFrameView::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!m_bSysTracking) {
        CMiniFrameWnd::OnLButtonUp(nFlags, point);
        return;
    }
    ReleaseCapture();
    m_bSysTracking = FALSE;
    ClientToScreen(&point);
    const bool overCloseBox = OnNcHitTest(point) == UINT(HTSYSMENU);
    // The box is drawn raised again wherever the press was given up.
    m_bInSys = FALSE;
    InvertSysMenu();
    // Closing by the box confirms the shell's dialog.
    if (overCloseBox)
        okView();
}

LRESULT KelMiniFrameView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // Held to the end of the message: a handler may empty `view`, and the
    // window going may take the shell's last other count.
    KelRef<KelView> self(static_cast<KelView*>(this));
    // While the close box is tracked the mouse belongs to the frame.
    if (!m_bSysTracking) {
        KelRef<KelView> view(self);
        if (KelView::kelWinProc(result, m_hWnd, message, wParam, lParam, view))
            return result;
    }
    if (message == KEL_GET_VIEW)
        return reinterpret_cast<LRESULT>(static_cast<KelView*>(this));
    switch (message) {
    case WM_INITMENUPOPUP:
        return 0;
    case WM_ERASEBKGND:
        return OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    case WM_LBUTTONUP:
        OnLButtonUp(UINT(wParam), CPoint(short(LOWORD(lParam)), short(HIWORD(lParam))));
        return 0;
    case WM_GETMINMAXINFO: {
        CMiniFrameWnd::WindowProc(message, wParam, lParam);
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        if (!info)
            return 0;
        info->ptMaxPosition = POINT { -GetSystemMetrics(SM_CXFRAME), -GetSystemMetrics(SM_CYFRAME) };
        info->ptMinTrackSize = POINT { fWidthGeometry.fMinimum + fFrameWidth, fHeightGeometry.fMinimum + fFrameHeight };
        info->ptMaxTrackSize = POINT { fWidthGeometry.fMaximum + fFrameWidth, fHeightGeometry.fMaximum + fFrameHeight };
        return 0;
    }
    default:
        return CMiniFrameWnd::WindowProc(message, wParam, lParam);
    }
}

namespace {

// A description's shell type "KelMiniFrameView" makes this class.
KelShell* newMiniFrameView()
{
    return new KelMiniFrameView;
}

struct RegisterMiniFrameShellType {
    RegisterMiniFrameShellType() { kelRegisterShellType(KelAtom("KelMiniFrameView"), newMiniFrameView); }
} gRegisterMiniFrameShellType;

} // namespace
