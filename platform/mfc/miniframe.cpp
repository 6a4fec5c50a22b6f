// The mini frames: a frame with a small caption and close box drawn by the
// class library itself, and the floating frame a control bar lives in.
#include <platform/afx_frame.hpp>
#include <platform/kernel.hpp>

#include <algorithm>

// Defined by the platform's compiled resource script.
void twRegisterPlatformResources();

namespace {

// Draws and runs small frames whose caption and close box belong to the library instead of the
// window manager, and builds on them the frame that holds floating control bars. Border size,
// caption height and close box come from shared helpers, so the client area, hit testing and
// painting agree. A press on the close box is tracked with the mouse captured until release, and a
// release over the box posts SC_CLOSE. The floating frame embeds a dock bar, takes its title from
// a single bar and hands caption drags to that bar's dock context.
HBITMAP loadCaptionBitmap()
{
    twRegisterPlatformResources();
    HMODULE platform = twModuleFromAddress(reinterpret_cast<const void*>(&loadCaptionBitmap));
    return LoadBitmap(platform, MAKEINTRESOURCE(AFX_IDB_MINIFRAME_MENU));
}

SIZE captionBitmapSize()
{
    // Measured on the first call and kept for the life of the process. If the bitmap cannot be
    // loaded the size stays 0 by 0, leaving the caption without height and the close box empty.
    static const SIZE size = [] {
        SIZE measured { 0, 0 };
        HBITMAP bitmap = loadCaptionBitmap();
        BITMAP info {};
        if (bitmap && GetObject(bitmap, sizeof info, &info)) {
            measured.cx = info.bmWidth;
            measured.cy = info.bmHeight;
        }
        if (bitmap)
            DeleteObject(bitmap);
        return measured;
    }();
    return size;
}

void fill(HDC dc, const RECT& rect, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

} // namespace

// --- CMiniFrameWnd ---------------------------------------------------------------------------------

TW_IMPLEMENT_RUNTIMECLASS_ONLY(CMiniFrameWnd, CFrameWnd, &CMiniFrameWnd::CreateObject)

CObject* CMiniFrameWnd::CreateObject()
{
    return new CMiniFrameWnd;
}

BEGIN_MESSAGE_MAP(CMiniFrameWnd, CFrameWnd)
    ON_WM_NCCALCSIZE()
    ON_WM_NCHITTEST()
    ON_WM_NCPAINT()
    ON_WM_NCACTIVATE()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_FLOATSTATUS, OnFloatStatus)
END_MESSAGE_MAP()

CMiniFrameWnd::CMiniFrameWnd() = default;
CMiniFrameWnd::~CMiniFrameWnd() = default;

int CMiniFrameWnd::CaptionHeight()
{
    // The caption is as tall as the close box picture, so a new bitmap changes the layout of all
    // mini frames.
    return captionBitmapSize().cy;
}

BOOL CMiniFrameWnd::Create(LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, const RECT& rect,
                           CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, lpClassName, lpWindowName, dwStyle, rect, pParentWnd, nID);
}

BOOL CMiniFrameWnd::CreateEx(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle,
                             const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    // OnNcPaint draws from this copy, so it is set before the window exists and can be painted.
    m_strCaption = lpWindowName;
    if (!lpClassName)
        lpClassName = AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW),
                                          reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_BTNFACE + 1)));
    // The caption is the class library's own: the window manager draws
    // none.
    dwStyle &= ~WS_CAPTION;
    // CW_USEDEFAULT works only for overlapped windows, so the default rectangle becomes an empty
    // one at the origin, to be sized later.
    bool byDefault = EqualRect(&rect, &rectDefault) != FALSE;
    int x = byDefault ? 0 : rect.left;
    int y = byDefault ? 0 : rect.top;
    int width = byDefault ? 0 : rect.right - rect.left;
    int height = byDefault ? 0 : rect.bottom - rect.top;
    // The system reads this argument as an id for a child window but as a menu handle for others,
    // so nID is dropped unless WS_CHILD is set.
    HMENU menu = (dwStyle & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)) : nullptr;
    return CWnd::CreateEx(dwExStyle, lpClassName, lpWindowName, dwStyle, x, y, width, height,
                          pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr, menu, lpParam);
}

CSize CMiniFrameWnd::BorderSize() const
{
    DWORD style = GetStyle();
    // A sizing frame is tested first, so it takes the system's width even if MFS_4THICKFRAME is
    // set as well.
    if (style & (WS_THICKFRAME | MFS_THICKFRAME))
        return CSize(GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME));
    if (style & MFS_4THICKFRAME)
        return CSize(4, 4);
    return CSize(GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER));
}

// Gives the close box relative to the window's corner, not the screen. Without WS_SYSMENU it is
// empty: no point lies in it, and OnNcPaint skips it.
CRect CMiniFrameWnd::CloseBoxRect() const
{
    if (!(GetStyle() & WS_SYSMENU))
        return CRect();
    CRect window;
    GetWindowRect(&window);
    CSize border = BorderSize();
    // The bitmap holds two pictures side by side, normal and pushed. With a 20-pixel bitmap, a
    // 100-pixel window and a border of 4, the box runs from 86 to 96.
    int glyph = captionBitmapSize().cx / 2;
    int right = window.Width() - border.cx;
    return CRect(right - glyph, border.cy, right, border.cy + CaptionHeight());
}

void CMiniFrameWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp)
{
    CSize border = BorderSize();
    // The rectangle arrives as the window's and leaves as the client's. With a border of 4 and a
    // caption of 12, (0, 0, 100, 60) becomes (4, 16, 96, 56).
    RECT& client = lpncsp->rgrc[0];
    client.left += border.cx;
    // In a window narrower than its borders the client shrinks to nothing instead of turning
    // inside out.
    client.right = std::max(client.left, client.right - border.cx);
    client.top += border.cy + CaptionHeight();
    client.bottom = std::max(client.top, client.bottom - border.cy);
}

UINT CMiniFrameWnd::OnNcHitTest(CPoint point)
{
    CRect window;
    GetWindowRect(&window);
    if (!window.PtInRect(point))
        return UINT(HTNOWHERE);
    // The point comes in screen coordinates, while the rectangles below are measured from the
    // window's corner.
    CPoint at(point.x - window.left, point.y - window.top);
    // The close box lies inside the caption, so it has to be tested before it.
    if (CloseBoxRect().PtInRect(at))
        return UINT(HTSYSMENU);
    CSize border = BorderSize();
    CRect caption(border.cx, border.cy, window.Width() - border.cx, border.cy + CaptionHeight());
    if (caption.PtInRect(at))
        return UINT(HTCAPTION);
    CRect client(border.cx, caption.bottom, window.Width() - border.cx, window.Height() - border.cy);
    if (client.PtInRect(at))
        return UINT(HTCLIENT);
    // What remains from here on is the border itself.
    DWORD style = GetStyle();
    if (style & (WS_THICKFRAME | MFS_THICKFRAME)) {
        // The corners reach a caption's height along each edge.
        int reach = CaptionHeight();
        // With a border of 4 and a reach of 12, the point (10, 2) counts as left because the limit
        // rises to 16 near the top; being on the top edge too, it gives HTTOPLEFT.
        bool left = at.x < border.cx + (at.y < reach || at.y >= window.Height() - reach ? reach : 0);
        bool right = at.x >= window.Width() - border.cx - (at.y < reach || at.y >= window.Height() - reach ? reach : 0);
        bool top = at.y < border.cy;
        bool bottom = at.y >= window.Height() - border.cy;
        if (top && left)
            return UINT(HTTOPLEFT);
        if (top && right)
            return UINT(HTTOPRIGHT);
        if (bottom && left)
            return UINT(HTBOTTOMLEFT);
        if (bottom && right)
            return UINT(HTBOTTOMRIGHT);
        if (top)
            return UINT(HTTOP);
        if (bottom)
            return UINT(HTBOTTOM);
        // Neither top nor bottom, so the point is on a side edge, and the nearer half of the
        // window decides which.
        return UINT(at.x < window.Width() / 2 ? HTLEFT : HTRIGHT);
    }
    // Answering HTCAPTION for the border lets the frame be moved by its edge as well.
    if (style & MFS_MOVEFRAME)
        return UINT(HTCAPTION);
    return UINT(HTBORDER);
}

void CMiniFrameWnd::OnNcPaint()
{
    // A window DC covers the borders and caption too and has its origin at the window's corner,
    // which is why the rectangle is shifted to zero below.
    HDC dc = ::GetWindowDC(m_hWnd);
    if (!dc)
        return;
    CRect window;
    GetWindowRect(&window);
    window.OffsetRect(-window.left, -window.top);
    CSize border = BorderSize();
    // The client is cut out of the clip region so that the fill of the whole window does not wipe
    // its contents.
    CRect client(border.cx, border.cy + CaptionHeight(), window.right - border.cx, window.bottom - border.cy);
    ::ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    // The frame: raised, face-coloured inside.
    fill(dc, window, GetSysColor(COLOR_BTNFACE));
    CRect edge = window;
    fill(dc, CRect(edge.left, edge.top, edge.right, edge.top + 1), GetSysColor(COLOR_BTNFACE));
    fill(dc, CRect(edge.left + 1, edge.top + 1, edge.right - 1, edge.top + 2), GetSysColor(COLOR_BTNHIGHLIGHT));
    fill(dc, CRect(edge.left + 1, edge.top + 1, edge.left + 2, edge.bottom - 1), GetSysColor(COLOR_BTNHIGHLIGHT));
    // The order of these strips decides the shared corners: the shadow drawn last covers the end
    // of the highlight at the right of the top edge.
    fill(dc, CRect(edge.left, edge.bottom - 1, edge.right, edge.bottom), GetSysColor(COLOR_WINDOWFRAME));
    fill(dc, CRect(edge.right - 1, edge.top, edge.right, edge.bottom), GetSysColor(COLOR_WINDOWFRAME));
    fill(dc, CRect(edge.left + 1, edge.bottom - 2, edge.right - 1, edge.bottom - 1), GetSysColor(COLOR_BTNSHADOW));
    fill(dc, CRect(edge.right - 2, edge.top + 1, edge.right - 1, edge.bottom - 1), GetSysColor(COLOR_BTNSHADOW));
    // The caption, its text and the close box.
    CRect caption(border.cx, border.cy, window.right - border.cx, border.cy + CaptionHeight());
    fill(dc, caption, GetSysColor(m_bActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    CRect box = CloseBoxRect();
    CRect text = caption;
    text.left += 2;
    if (!box.IsRectEmpty())
        text.right = box.left - 1;
    HGDIOBJ oldFont = ::SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, GetSysColor(m_bActive ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    ::DrawText(dc, m_strCaption, m_strCaption.GetLength(), &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    ::SelectObject(dc, oldFont);
    if (!box.IsRectEmpty()) {
        HBITMAP bitmap = loadCaptionBitmap();
        HDC memory = ::CreateCompatibleDC(dc);
        HGDIOBJ old = ::SelectObject(memory, bitmap);
        // The second picture is shown only while the press is held and the pointer is over the
        // box.
        int pushed = (m_bSysTracking && m_bInSys) ? box.Width() : 0;
        ::BitBlt(dc, box.left, box.top, box.Width(), box.Height(), memory, pushed, 0, SRCCOPY);
        ::SelectObject(memory, old);
        ::DeleteDC(memory);
        // A bitmap must not be deleted while selected into a DC, so the old one is put back first.
        DeleteObject(bitmap);
    }
    ::ReleaseDC(m_hWnd, dc);
}

BOOL CMiniFrameWnd::OnNcActivate(BOOL bActive)
{
    // With MFS_SYNCACTIVE the caption does not follow this window's own activation; OnFloatStatus
    // sets the state instead.
    if (!(GetStyle() & MFS_SYNCACTIVE))
        m_bActive = bActive;
    // Painted here without the default handling, which would draw its own idea of the caption.
    // TRUE lets the activation go ahead.
    OnNcPaint();
    return TRUE;
}

void CMiniFrameWnd::InvertSysMenu()
{
    OnNcPaint();
}

void CMiniFrameWnd::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    if (nHitTest == HTSYSMENU) {
        m_bSysTracking = TRUE;
        m_bInSys = TRUE;
        // Capture brings moves and the release here even when the pointer leaves the window. The
        // base class is not called, so no other handling of the press starts.
        SetCapture();
        InvertSysMenu();
        return;
    }
    CFrameWnd::OnNcLButtonDown(nHitTest, point);
}

void CMiniFrameWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bSysTracking) {
        CFrameWnd::OnMouseMove(nFlags, point);
        return;
    }
    // Captured moves arrive in client coordinates, but OnNcHitTest expects screen ones.
    ClientToScreen(&point);
    BOOL inside = OnNcHitTest(point) == UINT(HTSYSMENU);
    // Repaints only when the pointer crosses the edge of the box, not on every move.
    if (inside != m_bInSys) {
        m_bInSys = inside;
        InvertSysMenu();
    }
}

// A release over the close box closes the frame; elsewhere the press is
// given up.
void CMiniFrameWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!m_bSysTracking) {
        CFrameWnd::OnLButtonUp(nFlags, point);
        return;
    }
    ReleaseCapture();
    m_bSysTracking = FALSE;
    ClientToScreen(&point);
    bool close = OnNcHitTest(point) == UINT(HTSYSMENU);
    // Cleared before the repaint, so that the box is drawn released even if the frame stays open.
    m_bInSys = FALSE;
    InvertSysMenu();
    // Posted rather than sent, so that this handler has returned before the close can destroy the
    // window.
    if (close)
        PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
}

LRESULT CMiniFrameWnd::OnSetText(WPARAM, LPARAM lParam)
{
    // The default handling stores the window's text first; the copy for painting follows, and the
    // new caption is drawn at once.
    LRESULT answer = Default();
    m_strCaption = reinterpret_cast<LPCSTR>(lParam);
    if (m_hWnd)
        OnNcPaint();
    return answer;
}

LRESULT CMiniFrameWnd::OnFloatStatus(WPARAM wParam, LPARAM)
{
    // If both flags come together, activation wins. Messages without either leave the caption as
    // it is.
    if (wParam & (FS_ACTIVATE | FS_DEACTIVATE)) {
        m_bActive = (wParam & FS_ACTIVATE) != 0;
        OnNcPaint();
    }
    // SW_SHOWNA shows the frame without taking the activation from the window the user works in.
    // If show and hide are both asked for, the frame ends hidden.
    if (wParam & FS_SHOW)
        ShowWindow(SW_SHOWNA);
    if (wParam & FS_HIDE)
        ShowWindow(SW_HIDE);
    return TRUE;
}

// --- CMiniDockFrameWnd -----------------------------------------------------------------------------

TW_IMPLEMENT_RUNTIMECLASS_ONLY(CMiniDockFrameWnd, CMiniFrameWnd, &CMiniDockFrameWnd::CreateObject)

CObject* CMiniDockFrameWnd::CreateObject()
{
    return new CMiniDockFrameWnd;
}

BEGIN_MESSAGE_MAP(CMiniDockFrameWnd, CMiniFrameWnd)
    ON_WM_CLOSE()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_NCLBUTTONDBLCLK()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CMiniDockFrameWnd::CMiniDockFrameWnd() : m_wndDockBar(TRUE)
{
}

CMiniDockFrameWnd::~CMiniDockFrameWnd() = default;

BOOL CMiniDockFrameWnd::Create(CWnd* pParent, DWORD dwBarStyle)
{
    // Holds off RecalcLayout until the dock bar is created and moved into this frame. Each way out
    // has to clear the flag, or the frame would never be laid out again.
    m_bInRecalcLayout = TRUE;
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | MFS_MOVEFRAME | MFS_4THICKFRAME | MFS_SYNCACTIVE
        | MFS_BLOCKSYSMENU | FWS_SNAPTOBARS;
    // Without MFS_MOVEFRAME, OnNcHitTest no longer answers HTCAPTION for the edge of a frame whose
    // bar can change its shape.
    if (dwBarStyle & CBRS_SIZE_DYNAMIC)
        style &= ~MFS_MOVEFRAME;
    if (!CMiniFrameWnd::CreateEx(0, nullptr, "", style, rectDefault, pParent)) {
        m_bInRecalcLayout = FALSE;
        return FALSE;
    }
    // Only the direction matters in a floating frame: left and right both become left, and the
    // rest become top.
    DWORD barStyle = (dwBarStyle & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) ? CBRS_ALIGN_LEFT : CBRS_ALIGN_TOP;
    barStyle |= dwBarStyle & CBRS_FLOAT_MULTI;
    // Made under the frame it floats for, so that it joins that frame's
    // bars, then moved into this one.
    if (!m_wndDockBar.Create(pParent, WS_CHILD | WS_VISIBLE | barStyle, AFX_IDW_DOCKBAR_FLOAT)) {
        // Cleared before DestroyWindow, since a frame object may go away along with its window.
        m_bInRecalcLayout = FALSE;
        DestroyWindow();
        return FALSE;
    }
    // From here the dock bar is a child of this frame, while the list it joined on creation is
    // still the other frame's.
    m_wndDockBar.SetParent(this);
    m_bInRecalcLayout = FALSE;
    return TRUE;
}

LRESULT CMiniDockFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The id must not be 0, as WM_NULL has that number and would be taken for the message.
    if (message == twFloatingFrameEmptyMessage() && message != 0) {
        // The count is taken when the message is handled, so a frame that has gained a bar in the
        // meantime stays.
        if (m_wndDockBar.GetDockedCount() == 0)
            DestroyWindow();
        return 0;
    }
    return CMiniFrameWnd::WindowProc(message, wParam, lParam);
}

void CMiniDockFrameWnd::RecalcLayout(BOOL bNotify)
{
    if (m_bInRecalcLayout)
        return;
    CMiniFrameWnd::RecalcLayout(bNotify);
    // The caption is the bar's title when it holds one bar.
    if (m_wndDockBar.GetDockedCount() == 1) {
        // The bar array can have empty slots, so the one docked bar need not be at index 0.
        for (int i = 0; i < m_wndDockBar.m_arrBars.GetSize(); ++i) {
            if (CControlBar* bar = m_wndDockBar.GetDockedControlBar(i)) {
                // A title longer than 255 characters is cut, as the last byte is for the
                // terminating null.
                char title[256] = "";
                bar->GetWindowText(title, sizeof title);
                // Setting the text repaints the caption through OnSetText, so an unchanged title
                // is left alone.
                if (!(m_strCaption == title))
                    SetWindowText(title);
                break;
            }
        }
    }
}

void CMiniDockFrameWnd::OnClose()
{
    // Closing goes to the dock bar as a request to hide its bars. The base class is not called, so
    // the frame is not destroyed here and the bars can be shown again.
    m_wndDockBar.ShowAll(FALSE);
}

void CMiniDockFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CMiniFrameWnd::OnSize(nType, cx, cy);
}

namespace {

// Gives nullptr for an empty dock and for one with several bars, because a caption gesture can
// then not be meant for one of them.
CControlBar* onlyBar(CDockBar& dock)
{
    if (dock.GetDockedCount() != 1)
        return nullptr;
    for (int i = 0; i < dock.m_arrBars.GetSize(); ++i)
        if (CControlBar* bar = dock.GetDockedControlBar(i))
            return bar;
    return nullptr;
}

} // namespace

void CMiniDockFrameWnd::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    if (nHitTest == HTCAPTION) {
        ActivateTopParent();
        CControlBar* bar = onlyBar(m_wndDockBar);
        // A bar without a dock context cannot be dragged to a dock; then, as with several bars,
        // the base class handles the press on the caption.
        if (bar && bar->m_pDockContext) {
            // Dragging the caption drags the bar: it may dock where it is let go.
            bar->m_pDockContext->StartDrag(point);
            return;
        }
    }
    CMiniFrameWnd::OnNcLButtonDown(nHitTest, point);
}

void CMiniDockFrameWnd::OnNcLButtonDblClk(UINT nHitTest, CPoint point)
{
    if (nHitTest == HTCAPTION) {
        // A double click on the caption toggles docking under the same conditions as a drag: one
        // bar, with a dock context.
        CControlBar* bar = onlyBar(m_wndDockBar);
        if (bar && bar->m_pDockContext) {
            bar->m_pDockContext->ToggleDocking();
            return;
        }
    }
    CMiniFrameWnd::OnNcLButtonDblClk(nHitTest, point);
}
