// The MDI frame and child views: the frame's mapping with its menu bar,
// its client area found among its content (or made, with a warning), the
// window list found by its title; the child's mapping under the list view
// with the frame's menu, its menu on activation, the focus it gives back
// and its unmapping.
#include <mdifrm.hpp>

#include <embedvw.hpp>
#include <frameview.hpp>
#include <mli.hpp>

#include <menubar.hpp>

#include "frames/framemapping.hpp"

#include <keldebug.hpp>
#include <kelmessages.hpp>

#include <message.hpp>

#include <platform/mdi.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

#include <cstring>

namespace {

const KelAtom kMLIClass("KelMLI");
const KelAtom kContainerClass("KelContainer");
constexpr DWORD kHScroll = 0x100000;
constexpr DWORD kVScroll = 0x200000;

HMENU barMenu(KelMenuBar* bar)
{
    return bar ? reinterpret_cast<HMENU>(static_cast<intptr_t>(bar->getMenu())) : nullptr;
}

// The native pop-up of the bar's first menu of that title; null when no
// menu has it.
HMENU popupTitled(KelMenuBar& bar, const KelAtom& title)
{
    const char* wanted = title.str();
    for (long i = 0; i < bar.numChildren(); ++i) {
        KelRef<KelMenu> entry = bar.child(i);
        auto* menu = dynamic_cast<KelMenuContainer*>(static_cast<KelMenu*>(entry));
        const char* text = menu ? static_cast<const char*>(menu->getTitle()) : nullptr;
        if (text && wanted && strcmp(text, wanted) == 0)
            return reinterpret_cast<HMENU>(static_cast<intptr_t>(menu->getMenu()));
    }
    return nullptr;
}

// The class both MDI windows register: the shell's icon, the arrow, and the
// given background.
LPCSTR registerClass(KelShell& shell, HBRUSH background)
{
    return AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW), background, kelShellWindowIcon(shell));
}

void showNoClientWarning()
{
    KelMessage box(nullptr, kelInformationIcon, kelOkButtons, kelApplicationModal,
                   KelString("Warning: MDI Client area not present, creating default."),
                   KelString("Initialize Client Area"), 0);
    box.display();
}

} // namespace

// ==== the frame

IMPLEMENT_DYNCREATE(KelMDIFrameView, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(KelMDIFrameView, CMDIFrameWnd)
    ON_WM_INITMENUPOPUP()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

KelMDIFrameView::KelMDIFrameView()
{
    isOwnWindow(true);
}

KelMDIFrameView::~KelMDIFrameView()
{
    markGoing();
    // The window part goes first, while the shell part still stands.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
}

KelMLI* KelMDIFrameView::getMLI() const
{
    return fMLI ? &*fMLI : nullptr;
}

COleControlContainer* KelMDIFrameView::getControlContainer()
{
    return m_pCtrlCont;
}

void KelMDIFrameView::initControlContainer()
{
    InitControlContainer();
}

void KelMDIFrameView::enableDocking(unsigned long dockStyle)
{
    kelEnableDocking(*this, dockStyle);
}

void KelMDIFrameView::barState(bool load)
{
    kelFrameBarState(*this, *this, load);
}

void KelMDIFrameView::computeLayout(bool frameOnly)
{
    if (frameOnly)
        CMDIFrameWnd::RecalcLayout(TRUE);
    else
        RecalcLayout(TRUE);
}

void KelMDIFrameView::doMapping(const KelRef<KelShell>& popupParent, const KelRef<KelContainer>& parent,
                                KelTypedSeq* editorViews, KelTypedSeq* environment)
{
    using Mapping = KelFrameMapping<KelMDIFrameView>;
    KelWindowPlan plan = Mapping::plan(*this, popupParent, parent, editorViews, environment);
    // An MDI frame always has a menu bar, an empty one while rearranged. A
    // bar it had is mapped already; a new one is mapped here.
    HMENU menu = plan.menu;
    if (!fMenuBar || viewIsRearranging()) {
        KelRef<KelMenuBar> bar(new KelMenuBar);
        kelHoldShellMenu(this, bar);
        bar->mapParent(KelRef<KelMenuContainer>(), &bar->shellIdList(), editorViews, environment);
        menu = barMenu(bar);
    }
    if (!popupParent)
        plan.style &= ~DWORD(WS_POPUP);
    KelView::CreateScope creating(this);
    setCWnd(this);
    fLayoutEnabled = false;
    CreateEx(plan.exStyle, nullptr, getTitle(), plan.style, plan.rect.left, plan.rect.top, plan.rect.Width(),
             plan.rect.Height(), plan.owner, menu, nullptr);
    if (m_hWnd && menu)
        m_hMenuDefault = menu;
    Mapping::applyEdges(*this);
    fLayoutEnabled = true;
    if (!m_hWnd)
        return;
    Mapping::showContent(*this, environment);
}

BOOL KelMDIFrameView::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass)
        cs.lpszClass = registerClass(*this, nullptr);
    return TRUE;
}

bool KelMDIFrameView::findMLI(KelContainer* container)
{
    if (!container)
        return false;
    for (long i = 0; i < container->numChildren(); ++i) {
        KelRef<KelView> child = container->child(i);
        if (!child)
            continue;
        if (child->getClassName() == kMLIClass) {
            fMLI = dynamic_cast<KelMLI*>(&*child);
            if (fMLI)
                return true;
        }
        if (child->isA(kContainerClass) && findMLI(dynamic_cast<KelContainer*>(&*child)))
            return true;
    }
    return false;
}

void KelMDIFrameView::getMLIView(KelContainer* container)
{
    fMLI = nullptr;
    findMLI(container);
}

BOOL KelMDIFrameView::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*)
{
    KelRef<KelView> contentView = child(0);
    auto* content = dynamic_cast<KelContainer*>(contentView.operator->());
    getMLIView(content);
    CREATESTRUCT cs {};
    if (lpcs)
        cs = *lpcs;
    if (fMLI) {
        const long bars = fMLI->getScrollBarStyle();
        if (bars == 1 || bars == 3)
            cs.style |= kHScroll;
        if (bars == 2 || bars == 3)
            cs.style |= kVScroll;
        if (fMLI->borderIsShowing())
            cs.style |= WS_BORDER;
        else
            cs.style &= ~DWORD(WS_BORDER);
    } else {
        showNoClientWarning();
        fMLI = new KelMLI;
        // A frame without content still gets a working client area.
        if (content)
            content->insertChild(KelRef<KelView>(&*fMLI));
    }
    return CreateClient(&cs, nullptr);
}

BOOL KelMDIFrameView::CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu*)
{
    KEL_ASSERT(m_hWnd != nullptr);
    KEL_ASSERT(m_hWndMDIClient == nullptr);
    if (!m_hWnd || m_hWndMDIClient)
        return FALSE;
    const DWORD frameStyle = lpCreateStruct ? DWORD(lpCreateStruct->style) : 0;
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | MDIS_ALLCHILDSTYLES;
    style |= frameStyle & WS_BORDER;
    DWORD exStyle = 0;
    if (afxData.bWin4) {
        style &= ~DWORD(WS_BORDER);
        exStyle = WS_EX_CLIENTEDGE;
    }
    style |= frameStyle & (kHScroll | kVScroll);
    // The window list is not given here: GetWindowMenuPopup supplies it
    // whenever a menu is set.
    CLIENTCREATESTRUCT ccs { nullptr, AFX_IDM_FIRST_MDICHILD };
    m_hWndMDIClient = ::CreateWindowEx(exStyle, MDICLIENT_CLASS, nullptr, style, 0, 0, 0, 0, m_hWnd,
                                       reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)),
                                       AfxGetInstanceHandle(), &ccs);
    if (!m_hWndMDIClient) {
        OutputDebugString("Warning: KelMDIFrameView::CreateClient: failed to create MDICLIENT.\n");
        return FALSE;
    }
    ::SetWindowPos(m_hWndMDIClient, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return TRUE;
}

HMENU KelMDIFrameView::GetWindowMenuPopup(HMENU hMenuBar)
{
    if (!fMLI || !hMenuBar)
        return nullptr;
    // A list that was given no properties (the default one a frame makes)
    // has the default name too, so that its window list is found.
    const KelAtom title = fMLI->getWindowListName() != KEL_NIL_ATOM ? fMLI->getWindowListName()
                                                                     : KelAtom("&Window");
    KelMenuBar* bar = getMenu();
    if (barMenu(bar) != hMenuBar) {
        bar = nullptr;
        KelRef<KelShell> created = fMLI->getCurrentCreatedChild();
        if (created && barMenu(created->getMenu()) == hMenuBar)
            bar = created->getMenu();
        for (long i = 0; !bar && i < fMLI->numChildren(); ++i) {
            auto* child = dynamic_cast<KelShell*>(fMLI->childView(i));
            if (child && barMenu(child->getMenu()) == hMenuBar)
                bar = child->getMenu();
        }
    }
    return bar ? popupTitled(*bar, title) : nullptr;
}

int KelMDIFrameView::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    return const_cast<KelMDIFrameView*>(this)->toolHitTest(point, pTI);
}

LRESULT KelMDIFrameView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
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
        return CMDIFrameWnd::WindowProc(message, wParam, lParam);
    }
}

void KelMDIFrameView::RecalcLayout(BOOL)
{
    if (fMapping || isClosing() || fInFrameLayout)
        return;
    fInFrameLayout = true;
    CMDIFrameWnd::RecalcLayout(TRUE);
    recalcLayout();
    fInFrameLayout = false;
}

void KelMDIFrameView::PostNcDestroy()
{
}

void KelMDIFrameView::OnInitMenuPopup(CMenu*, UINT, BOOL)
{
}

BOOL KelMDIFrameView::OnEraseBkgnd(CDC* pDC)
{
    return CMDIFrameWnd::OnEraseBkgnd(pDC);
}

// ==== the child

IMPLEMENT_DYNCREATE(KelMDIChildView, CMDIChildWnd)

BEGIN_MESSAGE_MAP(KelMDIChildView, CMDIChildWnd)
    ON_WM_INITMENUPOPUP()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

KelMDIChildView::KelMDIChildView()
{
    isOwnWindow(true);
}

KelMDIChildView::~KelMDIChildView()
{
    markGoing();
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this)
        ::DestroyWindow(m_hWnd);
}

COleControlContainer* KelMDIChildView::getControlContainer()
{
    return m_pCtrlCont;
}

void KelMDIChildView::initControlContainer()
{
    InitControlContainer();
}

void KelMDIChildView::enableDocking(unsigned long dockStyle)
{
    kelEnableDocking(*this, dockStyle);
}

void KelMDIChildView::barState(bool load)
{
    kelFrameBarState(*this, *this, load);
}

void KelMDIChildView::computeLayout(bool frameOnly)
{
    if (frameOnly)
        CMDIChildWnd::RecalcLayout(TRUE);
    else
        RecalcLayout(TRUE);
}

void KelMDIChildView::doMapping(const KelRef<KelShell>&, const KelRef<KelContainer>& parent, KelTypedSeq* editorViews,
                                KelTypedSeq* environment)
{
    using Mapping = KelFrameMapping<KelMDIChildView>;
    // A child has no menu of its own: it shares its frame's.
    fHasMenu = false;
    KelWindowPlan plan = Mapping::plan(*this, KelRef<KelShell>(), parent, editorViews, environment);
    fOwnerShell = nullptr;
    KelShell* frameShell = getShell(true);
    auto* frame = dynamic_cast<CMDIFrameWnd*>(frameShell);
    fMenuBar = frameShell && frameShell != this ? frameShell->getMenu() : nullptr;
    m_hMenuShared = barMenu(fMenuBar);
    BOOL maximized = FALSE;
    if (frame && frame->m_hWndMDIClient && frame->MDIGetActive(&maximized) && maximized)
        plan.style |= WS_MAXIMIZE;
    auto* list = dynamic_cast<KelMLI*>(getParentContainer());
    CRect rect(0, 0, plan.rect.Width(), plan.rect.Height());
    if (list && list->useDefaultMDIChildSize())
        rect = CRect(CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
    // Closing a child never ends the application.
    setCloseAppOnDelete(false);
    // The list names the child only while its window is made: a child it
    // kept naming would live as long as the list.
    struct CreatedChild {
        KelMLI* list;
        ~CreatedChild()
        {
            if (list)
                list->setCurrentCreatedChild(KelRef<KelShell>());
        }
    } created { list };
    if (list)
        list->setCurrentCreatedChild(KelRef<KelShell>(this));
    KelView::CreateScope creating(this);
    setCWnd(this);
    auto* mdiFrame = dynamic_cast<CMDIFrameWnd*>(frameShell);
    const bool made = mdiFrame && Create(nullptr, getTitle(), plan.style, rect, mdiFrame, nullptr) && m_hWnd;
    if (list)
        list->setCurrentCreatedChild(KelRef<KelShell>());
    created.list = nullptr;
    if (!made)
        return;
    CRect client;
    GetClientRect(&client);
    KelRect bounds = getBounds();
    bounds.right = bounds.left + client.Width();
    bounds.bottom = bounds.top + client.Height();
    setBoundsValue(bounds);
    Mapping::showContent(*this, environment);
    fMapping = false;
    isOwnWindow(true);
    RecalcLayout(TRUE);
    // Sizing the window around its content restores it; a child made
    // maximised stays so.
    if ((plan.style & WS_MAXIMIZE) && !IsZoomed())
        MDIMaximize();
}

void KelMDIChildView::mapMLIParent(KelMLI* list)
{
    auto* content = dynamic_cast<KelEmbeddedView*>(childView(0));
    if (!content || !list)
        return;
    doMapping(KelRef<KelShell>(), KelRef<KelContainer>(list), content->getEditorViewList(), content->getEnvViewList());
}

void KelMDIChildView::unmapParent()
{
    KelShell* frameShell = getShell(true);
    if (frameShell && frameShell != this && fMenuBar == frameShell->getMenu())
        fMenuBar = nullptr;
    KelRef<KelShell> hold(getRefCount() ? this : nullptr);
    auto* list = dynamic_cast<KelMLI*>(getParentContainer());
    // The window goes with its shared menu, so that the last child going
    // knows the menu to leave on the frame.
    if (m_hWnd)
        DestroyWindow();
    m_hMenuShared = nullptr;
    KelShell::unmapParent();
    // A child that closes leaves its list, which tells the array unless the
    // list itself closed it.
    if (list && list->childIndex(KelRef<KelView>(this)) >= 0)
        list->deleteChild(KelRef<KelView>(this));
}

BOOL KelMDIChildView::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass)
        cs.lpszClass = registerClass(*this, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    return TRUE;
}

int KelMDIChildView::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    return const_cast<KelMDIChildView*>(this)->toolHitTest(point, pTI);
}

LRESULT KelMDIChildView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // Held to the end of the message: a handler may empty `view`, and the
    // window going may take the shell's last other count.
    KelRef<KelView> self(static_cast<KelView*>(this));
    KelRef<KelView> view(self);
    const bool handled = KelView::kelWinProc(result, m_hWnd, message, wParam, lParam, view);
    if (message == WM_SETFOCUS) {
        // The focus goes back to the view inside the child that had it.
        if (auto* content = dynamic_cast<KelEmbeddedView*>(childView(0))) {
            KelView* current = KelView::getCurrentFocusView();
            const bool isThisShell = current == static_cast<KelView*>(this);
            KelView* focus = dynamic_cast<KelShell*>(current) ? nullptr : current;
            content->computeFocusView(KelAccDirection(0), focus, isThisShell);
            if (focus && isChild(focus))
                focus->setFocus();
        }
    }
    // The child became the active one: its element becomes the array's
    // selection. The client tells the child of its activation itself.
    const bool activated =
        message == WM_CHILDACTIVATE || (message == WM_MDIACTIVATE && reinterpret_cast<HWND>(lParam) == m_hWnd);
    if (activated) {
        if (auto* list = dynamic_cast<KelMLI*>(getParentContainer())) {
            KelRef<KelShell> self(this);
            list->childSelected(self);
        }
    }
    if (handled)
        return result;
    switch (message) {
    case WM_INITMENUPOPUP:
        OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)), LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_ERASEBKGND:
        return OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    default:
        return CMDIChildWnd::WindowProc(message, wParam, lParam);
    }
}

void KelMDIChildView::RecalcLayout(BOOL)
{
    if (fMapping || isClosing() || fInFrameLayout)
        return;
    fInFrameLayout = true;
    CMDIChildWnd::RecalcLayout(TRUE);
    recalcLayout();
    fInFrameLayout = false;
}

void KelMDIChildView::OnUpdateFrameMenu(BOOL bActive, CWnd* pActivateWnd, HMENU hMenuAlt)
{
    CMDIFrameWnd* frame = GetMDIFrame();
    if (!frame || !frame->m_hWndMDIClient)
        return;
    if (!hMenuAlt)
        hMenuAlt = m_hMenuShared;
    if (hMenuAlt && bActive) {
        KEL_ASSERT(pActivateWnd == this);
        ::SendMessage(frame->m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(hMenuAlt),
                      reinterpret_cast<LPARAM>(frame->GetWindowMenuPopup(hMenuAlt)));
        return;
    }
    // The last child going leaves the menu as it is.
    if (hMenuAlt && !bActive && !pActivateWnd)
        return;
    ::SendMessage(frame->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
}

void KelMDIChildView::PostNcDestroy()
{
}

void KelMDIChildView::OnInitMenuPopup(CMenu*, UINT, BOOL)
{
}

BOOL KelMDIChildView::OnEraseBkgnd(CDC* pDC)
{
    return CMDIChildWnd::OnEraseBkgnd(pDC);
}

namespace {

// A description's shell types "KelMDIFrameView" and "KelMDIChildView" make
// these classes.
KelShell* newMDIFrameView()
{
    return new KelMDIFrameView;
}

KelShell* newMDIChildView()
{
    return new KelMDIChildView;
}

struct RegisterMDIShellTypes {
    RegisterMDIShellTypes()
    {
        kelRegisterShellType(KelAtom("KelMDIFrameView"), newMDIFrameView);
        kelRegisterShellType(KelAtom("KelMDIChildView"), newMDIChildView);
    }
} gRegisterMDIShellTypes;

} // namespace
