// The frame views: mapping a shell into its native window (frame or plain),
// the window procedure that gives the view layer every message first, the
// frame's layout, docking and saved bar places.
#include <frameview.hpp>

#include <statusbar.hpp>
#include <viewhelpers.hpp>
#include <viewsregister.hpp>

#include <icon.hpp>
#include <keldebug.hpp>

#include <platform/afx_except.hpp>
#include <platform/gdi.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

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

// The window's icon: the shell's, and in design mode a presentable one: a
// copy of the shell's handle, or of the company icon's for none. A shell
// without an icon object gets one naming the company icon; an existing
// object keeps its own name.
HICON windowIcon(KelShell& shell)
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

// The status bar's question about its shell, answered here, above the
// shell, as the library loads.
bool shellIsRearranging(KelShell* shell)
{
    return shell->viewIsRearranging();
}

struct InstallStatusBarLinks {
    InstallStatusBarLinks() { kelStatusBarLinks().shellIsRearranging = shellIsRearranging; }
} gInstallStatusBarLinks;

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

} // namespace

// ==== mapping, common to the frame classes

namespace {

struct WindowPlan {
    DWORD style { 0 };
    DWORD exStyle { 0 };
    CRect rect;
    HWND owner { nullptr };
};

} // namespace

template <class Frame>
struct KelFrameMapping {
    // Steps before the window: registration, the view tree, the owner or
    // parent window, the styles, the size and the modality.
    static WindowPlan plan(Frame& shell, const KelRef<KelShell>& popupParent, const KelRef<KelContainer>& parent,
                           KelTypedSeq* editorViews, KelTypedSeq* environment)
    {
        WindowPlan plan;
        shell.fMapping = true;
        KelShell::addMainView(&shell);
        shell.KelView::mapParent(parent, editorViews, environment);
        // The menu bar becomes the window's menu once the menus exist.
        shell.fOwnerShell = popupParent;
        if (popupParent)
            plan.owner = popupParent->getHWND();
        // A shell placed inside another view is a child of that view's
        // window and has no popup parent.
        if (KelContainer* container = shell.getParentContainer()) {
            shell.fOwnerShell = nullptr;
            plan.owner = container->getHWND();
        }
        unsigned long style = 0;
        unsigned long exStyle = 0;
        shell.computeWindowStyle(style, exStyle);
        plan.style = style;
        plan.exStyle = exStyle;
        shell.adjustDimensions();
        shell.adjustBorderSizes();
        const KelRect& bounds = shell.getBounds();
        long width = shell.getFrameWidth();
        long height = shell.getFrameHeight();
        if (shell.child(0) && shell.getWidth() == 0) {
            width += shell.desiredWidth();
            height += shell.desiredHeight();
        } else {
            width += shell.getWidth();
            height += shell.getHeight();
        }
        plan.rect = CRect(int(bounds.left), int(bounds.top), int(bounds.left + width), int(bounds.top + height));
        shell.setupModal();
        return plan;
    }

    // The edges follow the shell's settings, whatever the creation gave.
    static void applyEdges(Frame& shell)
    {
        if (!shell.m_hWnd)
            return;
        kelSetWindowExStyle(shell.m_hWnd, shell.fClientEdge, WS_EX_CLIENTEDGE);
        kelSetWindowExStyle(shell.m_hWnd, shell.fWindowEdge, WS_EX_WINDOWEDGE);
    }

    // The content laid out in the new window, which is shown.
    static void showContent(Frame& shell, KelTypedSeq* environment)
    {
        KelRef<KelView> content = shell.child(0);
        shell.updateShellWindow(content, environment);
    }
};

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
    const WindowPlan plan = Mapping::plan(*this, popupParent, parent, editorViews, environment);
    KelView::CreateScope creating(this);
    HICON icon = windowIcon(*this);
    LPCSTR windowClass = AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW), nullptr, icon);
    setCWnd(this);
    fLayoutEnabled = false;
    CreateEx(plan.exStyle, windowClass, getTitle(), plan.style, plan.rect.left, plan.rect.top, plan.rect.Width(),
             plan.rect.Height(), plan.owner, nullptr, nullptr);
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
    KelRef<KelView> view(static_cast<KelView*>(this));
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
    // Only the sides and the multi-float bit mean something here.
    KEL_ASSERT((dockStyle & ~(CBRS_ALIGN_ANY | CBRS_FLOAT_MULTI)) == 0);
    for (const DockSide& side : kDockSides) {
        if (!(dockStyle & side.align) || GetControlBar(side.id))
            continue;
        // The class library's dock bar until the framework's own comes; it
        // deletes itself with its window, also with one that was not made.
        auto* dock = new CDockBar;
        dock->m_bAutoDelete = TRUE;
        if (!dock->Create(this, side.style | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, side.id))
            AfxThrowResourceException();
    }
    m_pFloatingFrameClass = RUNTIME_CLASS(CMiniDockFrameWnd);
}

void KelFrameView::barState(bool load)
{
    if (!windowPositionValid())
        return;
    const KelString name = getWindowName();
    if (!load) {
        SaveBarState(name);
        return;
    }
    // The class library binds each record to its bar or to a new floating
    // frame and passes over records of bars the frame no longer has.
    CDockState state;
    state.LoadState(name);
    SetDockState(state);
    recalcLayout();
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
    const WindowPlan plan = Mapping::plan(*this, popupParent, parent, editorViews, environment);
    KelView::CreateScope creating(this);
    setCWnd(this);
    CreateEx(plan.exStyle, nullptr, getTitle(), plan.style, plan.rect.left, plan.rect.top, plan.rect.Width(),
             plan.rect.Height(), plan.owner, nullptr, nullptr);
    Mapping::applyEdges(*this);
    [[maybe_unused]] const bool theWin = m_hWnd != nullptr;
    KEL_ASSERT(theWin);
    Mapping::showContent(*this, environment);
}

BOOL KelCWndShellView::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), windowIcon(*this));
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
    KelRef<KelView> view(static_cast<KelView*>(this));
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

// ==== the shell type of a dialog

KelShell* kelNewShellOfType(const KelAtom& shellType)
{
    if (shellType == KelAtom("KelCWndShellView"))
        return new KelCWndShellView;
    return new KelFrameView;
}
