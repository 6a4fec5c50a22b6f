// The frame views: mapping a shell into its native window (frame or plain),
// the window procedure that gives the view layer every message first, the
// frame's layout, docking and saved bar places.
#include <frameview.hpp>

#include "frames/framemapping.hpp"

#include <statusbar.hpp>
#include <viewhelpers.hpp>
#include <viewsregister.hpp>

#include <icon.hpp>
#include <keldebug.hpp>

#include <platform/afx_except.hpp>
#include <platform/gdi.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

#include <utility>
#include <vector>

namespace {

constexpr UINT kNotifyFormatAnsi = 1;

// The stand-in for a missing icon while a dialog is designed: one for the
// process, made on first use.
KelIcon& companyIcon()
{
    static KelIcon icon(KelAtom("companyIcon"));
    return icon;
}

HICON companyIconHandle()
{
    auto handle = static_cast<HICON>(companyIcon().getResourceHandle());
    return handle ? handle : LoadIcon(nullptr, IDI_APPLICATION);
}

} // namespace

HICON kelShellWindowIcon(KelShell& shell)
{
    KelRef<KelIcon> icon = shell.getMinimizedIcon();
    HICON handle = icon ? static_cast<HICON>(icon->getResourceHandle()) : nullptr;
    if (!shell.viewIsRearranging())
        return handle;
    if (!handle)
        handle = companyIconHandle();
    if (HICON copy = CopyIcon(handle))
        handle = copy;
    if (!icon) {
        KelRef<KelIcon> made(new KelIcon);
        *made = companyIcon();
        shell.setMinimizedIcon(made);
    }
    return handle;
}

namespace {

// The status bar's question about its shell, answered here, above the
// shell, as the library loads.
bool shellIsRearranging(KelShell* shell)
{
    return shell->viewIsRearranging();
}

struct InstallStatusBarLinks {
    InstallStatusBarLinks() { kelStatusBarLinks().shellIsRearranging = shellIsRearranging; }
} gInstallStatusBarLinks;

} // namespace

// ==== the frame

IMPLEMENT_DYNAMIC(KelFrameView, CFrameWnd)

BEGIN_MESSAGE_MAP(KelFrameView, CFrameWnd)
    ON_WM_INITMENUPOPUP()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

KelFrameView::KelFrameView()
{
    isOwnWindow(true);
}

KelFrameView::~KelFrameView()
{
    markGoing();
    // The window part goes first, while the shell part still stands.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
}

COleControlContainer* KelFrameView::getControlContainer()
{
    return m_pCtrlCont;
}

void KelFrameView::initControlContainer()
{
    InitControlContainer();
}

void KelFrameView::doMapping(const KelRef<KelShell>& popupParent, const KelRef<KelContainer>& parent, KelTypedSeq* editorViews,
                             KelTypedSeq* environment)
{
    using Mapping = KelFrameMapping<KelFrameView>;
    const KelWindowPlan plan = Mapping::plan(*this, popupParent, parent, editorViews, environment);
    KelView::CreateScope creating(this);
    HICON icon = kelShellWindowIcon(*this);
    LPCSTR windowClass = AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW), nullptr, icon);
    setCWnd(this);
    fLayoutEnabled = false;
    CreateEx(plan.exStyle, windowClass, getTitle(), plan.style, plan.rect.left, plan.rect.top, plan.rect.Width(),
             plan.rect.Height(), plan.owner, plan.menu, nullptr);
    Mapping::applyEdges(*this);
    fLayoutEnabled = true;
    KEL_ASSERT(GetSafeHwnd() != 0);
    Mapping::showContent(*this, environment);
}

// The tools are the shell's views.
int KelFrameView::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    return const_cast<KelFrameView*>(this)->toolHitTest(point, pTI);
}

LRESULT KelFrameView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The notifications the frame's controls send are ANSI.
    if (message == WM_NOTIFYFORMAT)
        return kNotifyFormatAnsi;
    LRESULT result = 0;
    // Held to the end of the message: a handler may empty `view`, and the
    // window going may take the shell's last other count.
    KelRef<KelView> self(static_cast<KelView*>(this));
    KelRef<KelView> view(self);
    if (KelView::kelWinProc(result, m_hWnd, message, wParam, lParam, view))
        return result;
    switch (message) {
    case WM_INITMENUPOPUP:
        OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)), LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_ERASEBKGND:
        return OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    default:
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
}

void KelFrameView::PostNcDestroy()
{
}

void KelFrameView::OnInitMenuPopup(CMenu*, UINT, BOOL)
{
}

BOOL KelFrameView::OnEraseBkgnd(CDC* pDC)
{
    return CFrameWnd::OnEraseBkgnd(pDC);
}

void KelFrameView::RecalcLayout(BOOL)
{
    if (isClosing() || fInFrameLayout)
        return;
    fInFrameLayout = true;
    CFrameWnd::RecalcLayout(TRUE);
    recalcLayout();
    fInFrameLayout = false;
}

void KelFrameView::computeLayout(bool frameOnly)
{
    if (frameOnly)
        CFrameWnd::RecalcLayout(TRUE);
    else
        RecalcLayout(TRUE);
}

void KelFrameView::enableDocking(unsigned long dockStyle)
{
    kelEnableDocking(*this, dockStyle);
}

void KelFrameView::barState(bool load)
{
    kelFrameBarState(*this, *this, load);
    if (load && windowPositionValid())
        RecalcLayout(TRUE);
}

// ==== the plain window

IMPLEMENT_DYNAMIC(KelCWndShellView, CWnd)

BEGIN_MESSAGE_MAP(KelCWndShellView, CWnd)
    ON_WM_INITMENUPOPUP()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

KelCWndShellView::KelCWndShellView()
{
    isOwnWindow(true);
}

KelCWndShellView::~KelCWndShellView()
{
    markGoing();
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
}

const KelAtom& KelCWndShellView::getClassName() const
{
    static const KelAtom name("KelCWndShellView");
    return name;
}

COleControlContainer* KelCWndShellView::getControlContainer()
{
    return m_pCtrlCont;
}

void KelCWndShellView::initControlContainer()
{
    InitControlContainer();
}

void KelCWndShellView::doMapping(const KelRef<KelShell>& popupParent, const KelRef<KelContainer>& parent,
                                 KelTypedSeq* editorViews, KelTypedSeq* environment)
{
    using Mapping = KelFrameMapping<KelCWndShellView>;
    const KelWindowPlan plan = Mapping::plan(*this, popupParent, parent, editorViews, environment);
    KelView::CreateScope creating(this);
    setCWnd(this);
    CreateEx(plan.exStyle, nullptr, getTitle(), plan.style, plan.rect.left, plan.rect.top, plan.rect.Width(),
             plan.rect.Height(), plan.owner, plan.menu, nullptr);
    Mapping::applyEdges(*this);
    [[maybe_unused]] const bool theWin = m_hWnd != nullptr;
    KEL_ASSERT(theWin);
    Mapping::showContent(*this, environment);
}

BOOL KelCWndShellView::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), kelShellWindowIcon(*this));
    if (afxData.bWin4) {
        if (cs.style & FWS_ADDTOTITLE)
            cs.style |= FWS_PREFIXTITLE;
        cs.dwExStyle |= WS_EX_CLIENTEDGE;
    }
    return TRUE;
}

int KelCWndShellView::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    return const_cast<KelCWndShellView*>(this)->toolHitTest(point, pTI);
}

LRESULT KelCWndShellView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // Held to the end of the message: a handler may empty `view`, and the
    // window going may take the shell's last other count.
    KelRef<KelView> self(static_cast<KelView*>(this));
    KelRef<KelView> view(self);
    if (KelView::kelWinProc(result, m_hWnd, message, wParam, lParam, view))
        return result;
    switch (message) {
    case WM_NOTIFYFORMAT:
        return kNotifyFormatAnsi;
    case WM_INITMENUPOPUP:
        OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)), LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_ERASEBKGND:
        return OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

void KelCWndShellView::PostNcDestroy()
{
}

void KelCWndShellView::OnInitMenuPopup(CMenu*, UINT, BOOL)
{
}

BOOL KelCWndShellView::OnEraseBkgnd(CDC* pDC)
{
    return CWnd::OnEraseBkgnd(pDC);
}

// ==== docking, common to the frame classes

namespace {

struct DockSide {
    DWORD align;
    UINT id;
    DWORD style;
};

constexpr DockSide kDockSides[] = {
    { CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP, CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM },
    { CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM, CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP },
    { CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_LEFT, CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT },
    { CBRS_ALIGN_RIGHT, AFX_IDW_DOCKBAR_RIGHT, CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT },
};

// The class library's until the docking layer puts in the framework's.
CDockBar* newLibraryDockBar()
{
    return new CDockBar;
}

} // namespace

KelDockingClasses& kelDockingClasses()
{
    static KelDockingClasses classes { newLibraryDockBar, RUNTIME_CLASS(CMiniDockFrameWnd) };
    return classes;
}

void kelEnableDocking(CFrameWnd& frame, unsigned long dockStyle)
{
    // Only the sides and the multi-float bit mean something here.
    KEL_ASSERT((dockStyle & ~(CBRS_ALIGN_ANY | CBRS_FLOAT_MULTI)) == 0);
    const KelDockingClasses& classes = kelDockingClasses();
    for (const DockSide& side : kDockSides) {
        if (!(dockStyle & side.align) || frame.GetControlBar(side.id))
            continue;
        // The dock bar deletes itself with its window, also with one that
        // was not made.
        CDockBar* dock = classes.newDockBar();
        dock->m_bAutoDelete = TRUE;
        if (!dock->Create(&frame, side.style | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, side.id))
            AfxThrowResourceException();
    }
    frame.m_pFloatingFrameClass = classes.floatingFrame;
}

void kelFrameBarState(KelShell& shell, CFrameWnd& frame, bool load)
{
    if (!shell.windowPositionValid())
        return;
    const KelString name = shell.getWindowName();
    if (!load) {
        frame.SaveBarState(name);
        return;
    }
    // The class library binds each record to its bar or to a new floating
    // frame and passes over records of bars the frame no longer has.
    CDockState state;
    state.LoadState(name);
    frame.SetDockState(state);
    shell.recalcLayout();
}

// ==== the shell type of a dialog

namespace {

// Filled at load, before any dialog is built, and read-only afterwards.
std::vector<std::pair<KelAtom, KelShellMaker>>& registeredShellTypes()
{
    static std::vector<std::pair<KelAtom, KelShellMaker>> types;
    return types;
}

} // namespace

void kelRegisterShellType(const KelAtom& shellType, KelShellMaker make)
{
    auto& types = registeredShellTypes();
    for (auto& entry : types) {
        if (entry.first == shellType) {
            entry.second = make;
            return;
        }
    }
    types.emplace_back(shellType, make);
}

KelShell* kelNewShellOfType(const KelAtom& shellType)
{
    for (const auto& [type, make] : registeredShellTypes()) {
        if (type == shellType && make)
            return make();
    }
    if (shellType == KelAtom("KelCWndShellView"))
        return new KelCWndShellView;
    return new KelFrameView;
}
