// CFrameWnd: laying the control bars out around the client area, docking
// and floating them.
#include <platform/afx_frame.hpp>
#include <platform/resource.hpp>

#include <algorithm>
#include <cstring>
#include <vector>

// --- RepositionBars ----------------------------------------------------------------------------

void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlag, LPRECT lpRectParam,
                          LPCRECT lpRectClient, BOOL bStretch)
{
    // Each bar in the range receives this structure in turn by WM_SIZEPARENT and takes its strip
    // off `rect`. What remains after the last bar is the room for the left over pane, so the order
    // of the children decides which bar gets the full width.
    AFX_SIZEPARENTPARAMS layout {};
    layout.bStretch = bStretch;
    if (lpRectClient)
        layout.rect = *lpRectClient;
    else
        ::GetClientRect(m_hWnd, &layout.rect);
    bool query = (nFlag & reposQuery) != 0;
    // A query passes no deferral handle, which tells the bars to measure without moving. The 8 is
    // only a first guess of the number of windows; the list grows as needed.
    layout.hDWP = query ? nullptr : BeginDeferWindowPos(8);
    HWND leftOver = nullptr;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        UINT id = UINT(::GetDlgCtrlID(child));
        // The pane is tested first, since its id usually lies in the range too (RecalcLayout
        // passes 0 to 0xFFFF) and it must not be asked to take a strip. It is placed last, from
        // the final rectangle.
        if (id == nIDLeftOver && nIDLeftOver != 0)
            leftOver = child;
        else if (id >= nIDFirst && id <= nIDLast)
            ::SendMessage(child, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    }
    if (query) {
        if (lpRectParam) {
            // Stretched bars fill the side they lie on, so the answer is the area they leave.
            // Otherwise it is the size the bars need together, as a rectangle from 0, 0.
            if (bStretch) {
                *lpRectParam = layout.rect;
            } else {
                lpRectParam->left = lpRectParam->top = 0;
                lpRectParam->right = layout.sizeTotal.cx;
                lpRectParam->bottom = layout.sizeTotal.cy;
            }
        }
        return;
    }
    if (leftOver) {
        CRect rect(layout.rect);
        // Here the parameter holds four border widths, not a rectangle: borders of 2 on each side
        // turn 0, 0, 200, 100 into 2, 2, 198, 98.
        if ((nFlag & reposExtra) && lpRectParam) {
            rect.left += lpRectParam->left;
            rect.top += lpRectParam->top;
            rect.right -= lpRectParam->right;
            rect.bottom -= lpRectParam->bottom;
        }
        // Bars and borders may need more than a small window has; the pane then gets a width or
        // height of zero, not a negative one.
        if (rect.right < rect.left)
            rect.right = rect.left;
        if (rect.bottom < rect.top)
            rect.bottom = rect.top;
        // DeferWindowPos may return another handle, which replaces the old one, or null on
        // failure, after which there is nothing left to end.
        if (layout.hDWP)
            layout.hDWP = DeferWindowPos(layout.hDWP, leftOver, nullptr, rect.left, rect.top, rect.Width(),
                                         rect.Height(), SWP_NOACTIVATE | SWP_NOZORDER);
    }
    if (layout.hDWP)
        EndDeferWindowPos(layout.hDWP);
}

// --- CFrameWnd -----------------------------------------------------------------------------------

TW_IMPLEMENT_RUNTIMECLASS_ONLY(CFrameWnd, CWnd, &CFrameWnd::CreateObject)

CObject* CFrameWnd::CreateObject()
{
    return new CFrameWnd;
}

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_NOTIFYFORMAT, OnNotifyFormat)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_CAPS, OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_NUM, OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_SCRL, OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_KANA, OnUpdateKeyIndicator)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd()
{
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
}

BOOL CFrameWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    (void)lpszMenuName;
    // The default is recognised by its values, so a copy of rectDefault works as well. It needs
    // its own case because right minus left with CW_USEDEFAULT (the lowest int) would overflow.
    bool byDefault = EqualRect(&rect, &rectDefault) != FALSE;
    int x = byDefault ? CW_USEDEFAULT : rect.left;
    int y = byDefault ? CW_USEDEFAULT : rect.top;
    int width = byDefault ? CW_USEDEFAULT : rect.right - rect.left;
    int height = byDefault ? CW_USEDEFAULT : rect.bottom - rect.top;
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, width, height,
                  pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr, nullptr, pContext))
        return FALSE;
    return TRUE;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Only a caller that names no window class gets this one. A background brush given as a system
    // colour has to be the colour's index plus one.
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_WINDOW + 1)));
    if (afxData.bWin4 && (cs.style & FWS_ADDTOTITLE))
        cs.style |= FWS_PREFIXTITLE;
    return TRUE;
}

// The last call for the window ends the object as well. A frame must therefore come from `new`,
// and pointers to it are invalid once its window is destroyed.
void CFrameWnd::PostNcDestroy()
{
    delete this;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext*)
{
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (Default() == -1)
        return -1;
    CCreateContext* context = nullptr;
    if (lpCreateStruct->lpCreateParams) {
        // An MDI child is created through the MDI client, so its creation parameter is the
        // MDICREATESTRUCT and the context travels in that structure's lParam. Other frames get the
        // context directly.
        if (GetExStyle() & WS_EX_MDICHILD)
            context = reinterpret_cast<CCreateContext*>(
                static_cast<MDICREATESTRUCT*>(lpCreateStruct->lpCreateParams)->lParam);
        else
            context = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
    }
    if (!OnCreateClient(lpCreateStruct, context))
        return -1;
    m_hMenuDefault = ::GetMenu(m_hWnd);
    // After OnCreateClient, so that the pane it may have made is already there for the first
    // layout.
    RecalcLayout();
    return 0;
}

// The floating frames go with the frame, before the bars lose their dock
// site.
void CFrameWnd::OnDestroy()
{
    // Collected first and destroyed afterwards, because destroying a floating frame can take its
    // bars out of the list being walked.
    std::vector<CWnd*> floating;
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos;) {
        auto* bar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
        if (bar->IsDockBar() && static_cast<CDockBar*>(bar)->m_bFloating && bar->GetParent())
            floating.push_back(bar->GetParent());
    }
    for (CWnd* frame : floating)
        if (::IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos;)
        static_cast<CControlBar*>(m_listControlBars.GetNext(pos))->m_pDockSite = nullptr;
    m_listControlBars.RemoveAll();
    Default();
}

void CFrameWnd::OnSize(UINT nType, int, int)
{
    Default();
    // A minimized window has no client area to share out; restoring it sends another WM_SIZE,
    // which does the layout.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

BOOL CFrameWnd::OnEraseBkgnd(CDC* pDC)
{
    (void)pDC;
    return BOOL(Default());
}

LRESULT CFrameWnd::OnNotifyFormat(WPARAM, LPARAM)
{
    // Tells the common controls to send this window their notifications with ANSI strings.
    return NFR_ANSI;
}

// The idle time: a layout asked for with a delay is made now.
LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    if (m_nIdleFlags & idleLayout) {
        // Cleared before the layout, so that a delayed request made during it is kept for the next
        // idle time. However many requests came before, one layout serves them.
        m_nIdleFlags &= ~UINT(idleLayout);
        RecalcLayout();
    }
    return 0;
}

void CFrameWnd::RecalcLayout(BOOL)
{
    // SetWindowPos below sends WM_SIZE, and OnSize calls back into this method; without the flag
    // the layout would start again inside itself.
    if (m_bInRecalcLayout || !m_hWnd)
        return;
    m_bInRecalcLayout = TRUE;
    if (GetStyle() & FWS_SNAPTOBARS) {
        // A floating frame is as large as its bars.
        CRect rect(0, 0, 32767, 32767);
        // First pass, measuring only: in practically unlimited room the bars report the size they
        // want, and `rect` comes back as 0, 0, width, height. It can be input and output at once
        // because RepositionBars copies the client rectangle before it writes the answer. The
        // second pass then moves the bars within exactly that size.
        RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposQuery, &rect, &rect, FALSE);
        CRect client(0, 0, rect.Width(), rect.Height());
        RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposDefault, nullptr, &client, FALSE);
        // The frame around a client area of that size, whatever size the
        // window has now.
        const int probe = 10000;
        RECT around { 0, 0, probe, probe };
        // With FALSE the message takes a window rectangle and returns its client rectangle, so
        // what is missing from the probe is the frame's thickness. If 10000 comes back as 9994,
        // the frame takes 6, and bars 200 wide need a window of 206.
        SendMessage(WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&around));
        int width = probe - (around.right - around.left) + client.Width();
        int height = probe - (around.bottom - around.top) + client.Height();
        SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposExtra, &m_rectBorder);
    }
    m_bInRecalcLayout = FALSE;
}

// Gives the status bar's part of the string: "Open a file\nOpen" becomes "Open a file". An id
// without a string gives an empty message.
void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    char text[256] = "";
    if (LoadString(AfxGetResourceHandle(), nID, text, sizeof text) > 0) {
        // The prompt ends at the first new line (the tool tip follows).
        char* end = std::strchr(text, '\n');
        if (end)
            *end = '\0';
    }
    rMessage = text;
}

CFrameWnd* CFrameWnd::GetActiveFrame()
{
    return this;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The view is the pane the class library made; a frame there (the MDI
    // client is none of ours) is not asked, so that no command goes round.
    HWND pane = m_hWnd ? ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST) : nullptr;
    // Only a permanent object is of use here: a temporary one made for the handle would be a plain
    // CWnd without the view's handlers. The frame itself is asked after the view has declined.
    CWnd* view = pane ? FromHandlePermanent(pane) : nullptr;
    if (view && !dynamic_cast<CFrameWnd*>(view) && view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// --- Docking ---------------------------------------------------------------------------------------

namespace {

// Ties together the alignment bit tested against a bar's dock style, the id under which
// GetControlBar finds the dock bar, and the style it is created with.
struct Side {
    DWORD align;
    UINT id;
    DWORD style;
};
// Made in this order, so the top and bottom dock bars run the whole width
// and the left and right ones fit between them.
constexpr Side kSides[] = {
    { CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP, CBRS_TOP },
    { CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM, CBRS_BOTTOM },
    { CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_LEFT, CBRS_LEFT },
    { CBRS_ALIGN_RIGHT, AFX_IDW_DOCKBAR_RIGHT, CBRS_RIGHT },
};

class AutoDockBar : public CDockBar {
public:
    // The dock bar deletes itself with its window; EnableDocking keeps no pointer to it.
    AutoDockBar() { m_bAutoDelete = TRUE; }
};

} // namespace

// May be called again to add sides, since one that already has its dock bar is skipped.
void CFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    for (const Side& side : kSides) {
        if (!(dwDockStyle & side.align) || GetControlBar(side.id))
            continue;
        // A dock bar that was not made is gone already (its PostNcDestroy).
        auto* dock = new AutoDockBar;
        if (!dock->Create(this, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | side.style, side.id))
            AfxThrowResourceException();
    }
    // Used by CreateFloatingFrame. Every call sets it again, so a frame with its own floating
    // frame class must set that after EnableDocking.
    m_pFloatingFrameClass = RUNTIME_CLASS(CMiniDockFrameWnd);
}

CControlBar* CFrameWnd::GetControlBar(UINT nID)
{
    if (nID == 0)
        return nullptr;
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos;) {
        auto* bar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
        if (UINT(bar->GetDlgCtrlID()) == nID)
            return bar;
    }
    return nullptr;
}

// A bar is listed once however often it is added. The list does not own its bars: RemoveControlBar
// only unlinks.
void CFrameWnd::AddControlBar(CControlBar* pBar)
{
    if (pBar && !m_listControlBars.Find(pBar))
        m_listControlBars.AddTail(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar)
{
    if (POSITION pos = m_listControlBars.Find(pBar))
        m_listControlBars.RemoveAt(pos);
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    CDockBar* dock = nullptr;
    if (nDockBarID != 0) {
        dock = dynamic_cast<CDockBar*>(GetControlBar(nDockBarID));
    } else if (pBar) {
        // The first side the bar may dock on.
        for (const Side& side : kSides) {
            if (pBar->m_dwDockStyle & side.align) {
                // A side the bar allows but the frame has not enabled has no dock bar, and the
                // search goes on in the order of kSides. A bar allowed left and top goes to the
                // top if that side is enabled, else to the left.
                dock = dynamic_cast<CDockBar*>(GetControlBar(side.id));
                if (dock)
                    break;
            }
        }
    }
    DockControlBar(pBar, dock, lpRect);
}

void CFrameWnd::DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect)
{
    if (!pBar || !pDockBar || !pBar->m_hWnd || !pDockBar->m_hWnd)
        return;
    // A bar docks only where its dock style lets it.
    if (!pDockBar->m_bFloating && !(pBar->m_dwDockStyle & pDockBar->m_dwStyle & CBRS_ALIGN_ANY))
        return;
    pDockBar->DockControlBar(pBar, lpRect);
}

void CFrameWnd::ReDockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect)
{
    DockControlBar(pBar, pDockBar, lpRect);
}

CMiniDockFrameWnd* CFrameWnd::CreateFloatingFrame(DWORD dwStyle)
{
    CRuntimeClass* frameClass = m_pFloatingFrameClass ? m_pFloatingFrameClass : RUNTIME_CLASS(CMiniDockFrameWnd);
    CObject* made = frameClass->CreateObject();
    // The class was chosen at run time, so the object may be of another kind; it is then deleted
    // and the caller gets null.
    auto* frame = dynamic_cast<CMiniDockFrameWnd*>(made);
    if (!frame) {
        delete made;
        return nullptr;
    }
    if (!frame->Create(this, dwStyle))
        AfxThrowResourceException(); // PostNcDestroy deleted the frame
    return frame;
}

void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle)
{
    if (!pBar || !pBar->m_hWnd)
        return;
    if (pBar->IsFloating() && pBar->m_pDockBar->GetDockedCount() == 1
        && (pBar->m_dwStyle & CBRS_ORIENT_HORZ) == (dwStyle & CBRS_ORIENT_HORZ)) {
        // Alone in its floating frame already: the frame moves.
        CWnd* frame = pBar->m_pDockBar->GetParent();
        frame->SetWindowPos(nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    if (pBar->m_dwStyle & CBRS_SIZE_DYNAMIC) {
        dwStyle |= CBRS_SIZE_DYNAMIC;
        // A bar that changes its own shape always floats as a horizontal one: left or right
        // alignment is replaced by top.
        if (dwStyle & CBRS_ORIENT_VERT)
            dwStyle = (dwStyle & ~CBRS_ALIGN_ANY) | CBRS_ALIGN_TOP;
    }
    dwStyle |= pBar->m_dwDockStyle & CBRS_FLOAT_MULTI;
    CMiniDockFrameWnd* frame = CreateFloatingFrame(dwStyle);
    if (!frame)
        return;
    // The frame is still hidden while it is moved, given the bar and sized to it by RecalcLayout,
    // so it appears at once in its final place and size. While this frame is not visible, the
    // floating one stays hidden too.
    frame->SetWindowPos(nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    frame->m_wndDockBar.DockControlBar(pBar);
    frame->RecalcLayout(TRUE);
    if (GetStyle() & WS_VISIBLE) {
        frame->ShowWindow(SW_SHOWNA);
        frame->UpdateWindow();
    }
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    if (!pBar || !pBar->m_hWnd)
        return;
    // For a floating bar this is the small frame around it, so the layout and the showing or
    // hiding below apply to that one.
    CFrameWnd* frame = pBar->GetDockingFrame();
    if (!frame)
        frame = this;
    if (bDelay) {
        pBar->DelayShow(bShow);
        frame->m_nIdleFlags |= idleLayout;
    } else {
        // Showing or hiding at once cancels an earlier delayed request, which would otherwise undo
        // it at idle time.
        pBar->m_nStateFlags &= ~DWORD(CControlBar::delayShow | CControlBar::delayHide);
        pBar->SetWindowPos(nullptr, 0, 0, 0, 0,
                           SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE
                               | (bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
        if (bShow || !pBar->IsFloating())
            frame->RecalcLayout(FALSE);
    }
    if (pBar->IsFloating()) {
        int visible = pBar->m_pDockBar->GetDockedVisibleCount();
        // With a delay the bar's change is counted in advance: hiding the only visible bar turns 1
        // into 0, and the floating frame is hidden right away instead of standing empty.
        if (bDelay)
            visible += bShow ? 1 : -1;
        if (visible > 0 && bShow)
            frame->ShowWindow(SW_SHOWNA);
        else if (visible <= 0 && !bShow)
            frame->ShowWindow(SW_HIDE);
    }
}

// Returns the alignment bit of the first enabled side that `rect` touches, in the order of kSides,
// so in a corner the top wins over the left. With no match the result is 0 and the dock bar null.
// `rect` is in screen coordinates, like the result of GetWindowRect.
DWORD CFrameWnd::CanDock(CRect rect, DWORD dwDockStyle, CDockBar** ppDockBar)
{
    for (const Side& side : kSides) {
        if (!(dwDockStyle & side.align))
            continue;
        auto* dock = dynamic_cast<CDockBar*>(GetControlBar(side.id));
        if (!dock)
            continue;
        CRect area;
        dock->GetWindowRect(&area);
        // An empty side still catches a drop on the frame's edge.
        const int reach = 8;
        if (side.align & CBRS_ORIENT_HORZ) {
            // An empty rectangle never intersects another. A top dock bar of height 0 at y = 100
            // is tested as 92 to 108.
            if (area.Height() < reach)
                area.InflateRect(0, reach);
        } else if (area.Width() < reach) {
            area.InflateRect(reach, 0);
        }
        CRect meet;
        if (meet.IntersectRect(&area, &rect)) {
            if (ppDockBar)
                *ppDockBar = dock;
            return side.align;
        }
    }
    if (ppDockBar)
        *ppDockBar = nullptr;
    return 0;
}
