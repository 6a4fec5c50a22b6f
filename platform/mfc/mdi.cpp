// The multiple-document frames: the frame with its "mdiclient" window and
// the window menu, and the child frames that share the frame's menu bar.
#include <platform/afx_frame.hpp>
#include <platform/kernel.hpp>

// Builds both halves of an MDI window: the frame, which owns the "mdiclient" window, and the
// children that live inside that client. OnCreateClient leads to CreateClient, which stores the
// client in m_hWndMDIClient; later MDI operations are messages to that window, so it must exist
// before they are of use. Commands are offered to the active child before the frame. When the
// client reports a change of activation, the child swaps the frame's menu bar through MDISetMenu
// and has it redrawn.
UINT CWnd::ArrangeIconicWindows()
{
    return ::ArrangeIconicWindows(m_hWnd);
}

// --- CMDIFrameWnd ----------------------------------------------------------------------------------

TW_IMPLEMENT_RUNTIMECLASS_ONLY(CMDIFrameWnd, CFrameWnd, &CMDIFrameWnd::CreateObject)

CObject* CMDIFrameWnd::CreateObject()
{
    return new CMDIFrameWnd;
}

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CMDIFrameWnd::CMDIFrameWnd() = default;

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*)
{
    // The menu bar the frame starts with is noted here, because OnUpdateFrameMenu puts it back
    // when the last child goes. A menu set earlier is kept.
    if (!m_hMenuDefault)
        m_hMenuDefault = ::GetMenu(m_hWnd);
    HMENU windowMenu = m_hMenuDefault ? GetWindowMenuPopup(m_hMenuDefault) : nullptr;
    return CreateClient(lpcs, windowMenu ? CMenu::FromHandle(windowMenu) : nullptr);
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu)
{
    // The frame window must exist, and a second client is refused: the one handle member could not
    // keep track of both.
    if (!m_hWnd || m_hWndMDIClient)
        return FALSE;
    // The client numbers its children upwards from AFX_IDM_FIRST_MDICHILD and lists them in the
    // window menu. With no window menu the list is simply not shown.
    CLIENTCREATESTRUCT ccs { pWindowMenu ? pWindowMenu->GetSafeHmenu() : nullptr, AFX_IDM_FIRST_MDICHILD };
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | MDIS_ALLCHILDSTYLES;
    DWORD frameStyle = lpCreateStruct ? DWORD(lpCreateStruct->style) : 0;
    // Of the caller's style only these three bits reach the client: WS_VSCROLL | WS_CAPTION, for
    // example, adds WS_VSCROLL alone.
    style |= frameStyle & (WS_BORDER | WS_HSCROLL | WS_VSCROLL);
    DWORD exStyle = 0;
    if (afxData.bWin4) {
        // The client has the sunken edge instead of a line.
        style &= ~WS_BORDER;
        exStyle = WS_EX_CLIENTEDGE;
    }
    // The client starts with no size and is not given one here. For a child window the menu
    // argument carries the window id, here AFX_IDW_PANE_FIRST.
    m_hWndMDIClient = ::CreateWindowEx(exStyle, MDICLIENT_CLASS, nullptr, style, 0, 0, 0, 0, m_hWnd,
                                       reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)),
                                       AfxGetInstanceHandle(), &ccs);
    if (!m_hWndMDIClient) {
        OutputDebugString("Warning: CMDIFrameWnd::CreateClient: failed to create MDICLIENT.\n");
        return FALSE;
    }
    ::SetWindowPos(m_hWndMDIClient, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return TRUE;
}

// Finds the window menu by its command ids, not by its caption, and searches the bar from the
// right. On a bar File, Edit, Window, Help, index 3 has no match and index 2 is returned. Popups
// nested inside a popup are not searched, and a bar without such commands gives nullptr.
HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar)
{
    if (!hMenuBar || !::IsMenu(hMenuBar))
        return nullptr;
    for (int i = ::GetMenuItemCount(hMenuBar) - 1; i >= 0; --i) {
        HMENU popup = ::GetSubMenu(hMenuBar, i);
        // An item placed straight on the bar as a command opens no popup.
        if (!popup)
            continue;
        int count = ::GetMenuItemCount(popup);
        for (int k = 0; k < count; ++k) {
            UINT id = ::GetMenuItemID(popup, k);
            if (id >= AFX_IDM_WINDOW_FIRST && id <= AFX_IDM_WINDOW_LAST)
                return popup;
        }
    }
    return nullptr;
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* child = MDIGetActive();
    // With no active child the frame stands in for itself, so the result is never null.
    return child ? static_cast<CFrameWnd*>(child) : this;
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The active child is asked first, so its handler wins over one of the frame for the same
    // command. The frame's own route is tried only if the child declines.
    if (CMDIChildWnd* child = MDIGetActive()) {
        if (child->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    }
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // DefFrameProc takes the place of DefWindowProc because an MDI frame needs the client told of
    // window-menu choices, resizing and MDI keys; hence the second handle.
    return ::DefFrameProc(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

BOOL CMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A zero lParam means a menu or an accelerator. A control's notification carries its window
    // handle there and goes on to the base class, even if its id matches one of these.
    if (lParam == 0) {
        switch (LOWORD(wParam)) {
        case ID_WINDOW_CASCADE:
            MDICascade();
            return TRUE;
        case ID_WINDOW_TILE_HORZ:
            // Horizontal tiling gives wide windows stacked one above the other; vertical tiling
            // sets them side by side.
            MDITile(int(MDITILE_HORIZONTAL));
            return TRUE;
        case ID_WINDOW_TILE_VERT:
            MDITile(int(MDITILE_VERTICAL));
            return TRUE;
        case ID_WINDOW_ARRANGE:
            MDIIconArrange();
            return TRUE;
        default:
            break;
        }
    }
    return CFrameWnd::OnCommand(wParam, lParam);
}

void CMDIFrameWnd::OnDestroy()
{
    CFrameWnd::OnDestroy();
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate)
{
    ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(pWndActivate->GetSafeHwnd()), 0);
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    // Before the client exists the answer is no child and not maximized, so the caller's flag is
    // set on this path too.
    if (!m_hWndMDIClient) {
        if (pbMaximized)
            *pbMaximized = FALSE;
        return nullptr;
    }
    // The client fills in the maximized flag through lParam; a null pointer means the caller does
    // not ask for it.
    auto active = reinterpret_cast<HWND>(
        ::SendMessage(m_hWndMDIClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(pbMaximized)));
    // Only a permanent object counts: an active window whose object is not a CMDIChildWnd is
    // reported as no active child.
    return dynamic_cast<CMDIChildWnd*>(FromHandlePermanent(active));
}

void CMDIFrameWnd::MDIIconArrange()
{
    ::SendMessage(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0);
}

void CMDIFrameWnd::MDIMaximize(CWnd* pWnd)
{
    ::SendMessage(m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(pWnd->GetSafeHwnd()), 0);
}

void CMDIFrameWnd::MDINext()
{
    ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 0);
}

// A nonzero lParam turns WM_MDINEXT backwards, and a zero wParam means starting from the active
// child.
void CMDIFrameWnd::MDIPrev()
{
    ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 1);
}

void CMDIFrameWnd::MDIRestore(CWnd* pWnd)
{
    ::SendMessage(m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(pWnd->GetSafeHwnd()), 0);
}

// Answers with the frame menu that was replaced, or nullptr if there was none. The bar is not
// redrawn by this; the caller must call DrawMenuBar, as OnMDIActivate does.
CMenu* CMDIFrameWnd::MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu)
{
    auto old = reinterpret_cast<HMENU>(::SendMessage(m_hWndMDIClient, WM_MDISETMENU,
                                                     reinterpret_cast<WPARAM>(pFrameMenu->GetSafeHmenu()),
                                                     reinterpret_cast<LPARAM>(pWindowMenu->GetSafeHmenu())));
    return old ? CMenu::FromHandle(old) : nullptr;
}

void CMDIFrameWnd::MDITile()
{
    ::SendMessage(m_hWndMDIClient, WM_MDITILE, 0, 0);
}

void CMDIFrameWnd::MDITile(int nType)
{
    ::SendMessage(m_hWndMDIClient, WM_MDITILE, WPARAM(nType), 0);
}

void CMDIFrameWnd::MDICascade()
{
    ::SendMessage(m_hWndMDIClient, WM_MDICASCADE, 0, 0);
}

void CMDIFrameWnd::MDICascade(int nType)
{
    ::SendMessage(m_hWndMDIClient, WM_MDICASCADE, WPARAM(nType), 0);
}

// --- CMDIChildWnd ----------------------------------------------------------------------------------

TW_IMPLEMENT_RUNTIMECLASS_ONLY(CMDIChildWnd, CFrameWnd, &CMDIChildWnd::CreateObject)

CObject* CMDIChildWnd::CreateObject()
{
    return new CMDIChildWnd;
}

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_MESSAGE(WM_MDIACTIVATE, OnMDIActivateMessage)
END_MESSAGE_MAP()

CMDIChildWnd::CMDIChildWnd() = default;

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // A class is registered only when the caller names none. A system colour used as a class brush
    // is given as its index plus one, so that index 0 is not mistaken for no brush.
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_WINDOW + 1)));
    return TRUE;
}

BOOL CMDIChildWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext)
{
    // Without a parent the thread's main window is taken, provided it is an MDI frame.
    if (!pParentWnd) {
        CWinThread* thread = AfxGetThread();
        pParentWnd = thread ? dynamic_cast<CMDIFrameWnd*>(thread->m_pMainWnd) : nullptr;
    }
    if (!pParentWnd || !pParentWnd->m_hWndMDIClient) {
        // No window was made, so no WM_NCDESTROY will arrive to end the object's life.
        // PostNcDestroy is called by hand instead; in MFC a frame deletes itself there, so the
        // object is not to be used after this FALSE.
        PostNcDestroy();
        return FALSE;
    }
    HWND client = pParentWnd->m_hWndMDIClient;
    // The rectangles are compared by value, so a copy of rectDefault counts as well.
    bool byDefault = EqualRect(&rect, &rectDefault) != FALSE;
    int x = byDefault ? CW_USEDEFAULT : rect.left;
    int y = byDefault ? CW_USEDEFAULT : rect.top;
    // A rectangle whose far corner is CW_USEDEFAULT asks for the default
    // size as well as the default place.
    bool sizeByDefault = byDefault || (rect.right == CW_USEDEFAULT && rect.bottom == CW_USEDEFAULT);
    // {10, 20, 310, 220} becomes 300 by 200. {10, 20, CW_USEDEFAULT, CW_USEDEFAULT} keeps its
    // place and takes the default size; subtracting from CW_USEDEFAULT, the lowest int, would
    // overflow.
    int cx = sizeByDefault ? CW_USEDEFAULT : rect.right - rect.left;
    int cy = sizeByDefault ? CW_USEDEFAULT : rect.bottom - rect.top;
    // Takes the four values by address and may change them, so it has to run before the structure
    // and the CreateEx call read them.
    twMdiDefaultPlacement(client, &x, &y, &cx, &cy);
    // The creation context travels in the structure's lParam. The structure lives on the stack and
    // is valid only until CreateEx returns.
    MDICREATESTRUCT mcs { lpszClassName, lpszWindowName, AfxGetInstanceHandle(), x, y, cx, cy, dwStyle,
                          reinterpret_cast<LPARAM>(pContext) };
    // Made directly as an MDI child: the client lists and activates it when
    // it tells of its creation.
    return CreateEx(WS_EX_MDICHILD, lpszClassName, lpszWindowName, (dwStyle | WS_CHILD) & ~WS_POPUP, x, y, cx, cy,
                    client, nullptr, &mcs);
}

BOOL CMDIChildWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    // The client does the destroying. TRUE says only that there was a window to destroy.
    MDIDestroy();
    return TRUE;
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    // A child's parent is the client, and the client's parent is the frame, so two steps up are
    // needed.
    HWND client = ::GetParent(m_hWnd);
    HWND frame = client ? ::GetParent(client) : nullptr;
    return dynamic_cast<CMDIFrameWnd*>(FromHandlePermanent(frame));
}

void CMDIChildWnd::MDIDestroy()
{
    // Asking the client lets it activate another child and update its window list. Destroying
    // directly is left for a window without a parent.
    HWND client = ::GetParent(m_hWnd);
    if (client)
        ::SendMessage(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0);
    else
        ::DestroyWindow(m_hWnd);
}

void CMDIChildWnd::MDIActivate()
{
    ::SendMessage(::GetParent(m_hWnd), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIMaximize()
{
    ::SendMessage(::GetParent(m_hWnd), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIRestore()
{
    ::SendMessage(::GetParent(m_hWnd), WM_MDIRESTORE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // MDI children need DefMDIChildProc for maximizing, activation and the system menu to work
    // together with the client.
    return ::DefMDIChildProc(m_hWnd, message, wParam, lParam);
}

// The client tells both children of an activation: wParam is the child
// losing it, lParam the one gaining it.
LRESULT CMDIChildWnd::OnMDIActivateMessage(WPARAM wParam, LPARAM lParam)
{
    auto deactivate = reinterpret_cast<HWND>(wParam);
    auto activate = reinterpret_cast<HWND>(lParam);
    // On a switch from A to B both get the same pair of handles: A finds B in lParam and passes
    // FALSE, while B finds itself and passes TRUE.
    OnMDIActivate(activate == m_hWnd, FromHandle(activate), FromHandle(deactivate));
    return 0;
}

void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd*)
{
    // The menu is exchanged first and drawn afterwards, since WM_MDISETMENU leaves the bar on
    // screen as it was.
    OnUpdateFrameMenu(bActivate, pActivateWnd, nullptr);
    if (CMDIFrameWnd* frame = GetMDIFrame())
        ::DrawMenuBar(frame->m_hWnd);
}

// Chooses the frame's menu after an activation. A child that gains it installs its own menu; one
// that loses it to no other child restores the default. On a switch from A to B, A only refreshes
// the window menu, because B installs its own. A child without a menu also just refreshes.
void CMDIChildWnd::OnUpdateFrameMenu(BOOL bActivate, CWnd* pActivateWnd, HMENU hMenuAlt)
{
    CMDIFrameWnd* frame = GetMDIFrame();
    if (!frame)
        return;
    // An alternative menu from the caller goes before the child's own shared one.
    if (!hMenuAlt)
        hMenuAlt = m_hMenuShared;
    if (hMenuAlt && bActivate) {
        frame->MDISetMenu(CMenu::FromHandle(hMenuAlt), CMenu::FromHandle(frame->GetWindowMenuPopup(hMenuAlt)));
    } else if (hMenuAlt && !bActivate && !pActivateWnd) {
        // The last child goes: the frame's own menu comes back.
        HMENU menu = frame->m_hMenuDefault;
        if (menu)
            frame->MDISetMenu(CMenu::FromHandle(menu), CMenu::FromHandle(frame->GetWindowMenuPopup(menu)));
    } else {
        ::SendMessage(frame->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
    }
}
