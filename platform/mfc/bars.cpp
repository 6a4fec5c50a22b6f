// Control bars: their place in a frame's layout, their borders and
// non-client area; the dock bars that hold docked and floating bars in
// rows; and the dock context that drags a bar and switches it between
// docked and floating.
#include <platform/afx_frame.hpp>
#include <platform/input.hpp>

#include <algorithm>

namespace {

// A slot of a dock bar holds a bar, a row break (null) or a place holder
// (the identifier of a bar that left and may come back).
bool isBar(void* slot)
{
    // Place holders are masked to 16 bits, while a bar's address lies above that range, so the
    // value alone tells them apart. Null fails the test too.
    return reinterpret_cast<UINT_PTR>(slot) > 0xFFFF;
}

CFrameWnd* parentFrame(const CWnd* wnd)
{
    // The search begins at the parent, so a frame never finds itself. FromHandlePermanent skips
    // windows that have no lasting object instead of making a temporary one for them.
    for (HWND at = ::GetParent(wnd->m_hWnd); at; at = ::GetParent(at)) {
        if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(at)))
            return frame;
    }
    return nullptr;
}

} // namespace

void AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect)
{
    // A layout without hDWP only asks for sizes and moves nothing. DeferWindowPos may return a
    // different handle, so its result has to replace the old one.
    if (lpLayout && lpLayout->hDWP && lpRect)
        lpLayout->hDWP = DeferWindowPos(lpLayout->hDWP, hWnd, nullptr, lpRect->left, lpRect->top,
                                        lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
                                        SWP_NOACTIVATE | SWP_NOZORDER);
}

// --- CControlBar ------------------------------------------------------------------------------

TW_IMPLEMENT_RUNTIMECLASS_ONLY(CControlBar, CWnd, nullptr)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_WINDOWPOSCHANGING()
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CControlBar::CControlBar() = default;

CControlBar::~CControlBar()
{
    // Destroyed while still a control bar, so that it leaves its lists.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
    // The bar owns the dock context made in EnableDocking. It goes after the window, whose
    // handlers use it.
    delete m_pDockContext;
    m_pDockContext = nullptr;
}

void CControlBar::SetBarStyle(DWORD dwStyle)
{
    if (m_dwStyle != dwStyle) {
        DWORD old = m_dwStyle;
        m_dwStyle = dwStyle;
        // Borders are part of the non-client area, so only a change in them needs
        // SWP_FRAMECHANGED, which brings a new WM_NCCALCSIZE. The new style must already be
        // stored, because OnNcCalcSize reads it.
        if ((old ^ dwStyle) & CBRS_BORDER_ANY && m_hWnd)
            SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
}

void CControlBar::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle = dwDockStyle;
    // The context is made once and kept, with its remembered positions, when the permitted sides
    // change later.
    if (!m_pDockContext && dwDockStyle)
        m_pDockContext = new CDockContext(this);
}

BOOL CControlBar::IsFloating() const
{
    // Floating is not recorded in the bar: it follows from the dock bar that holds it. A dock bar
    // itself never counts as floating.
    return !IsDockBar() && m_pDockBar && m_pDockBar->m_bFloating;
}

CFrameWnd* CControlBar::GetDockingFrame() const
{
    return parentFrame(this);
}

BOOL CControlBar::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_BTNFACE + 1)));
    return TRUE;
}

BOOL CControlBar::CreateBar(LPCSTR lpszClassName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The CBRS_ bits are the bar's; the window takes the rest.
    m_dwStyle = dwStyle & CBRS_ALL;
    return CreateEx(0, lpszClassName, nullptr, dwStyle & ~CBRS_ALL, rect, pParentWnd, nID);
}

void CControlBar::PostNcDestroy()
{
    // This is the last message the window gets, so the object may go now. Nothing may touch a
    // member after this.
    if (m_bAutoDelete)
        delete this;
}

int CControlBar::OnCreate(LPCREATESTRUCT)
{
    if (Default() == -1)
        return -1;
    // A dock site set before creation is kept; otherwise the nearest frame above the bar takes the
    // role.
    if (!m_pDockSite)
        m_pDockSite = parentFrame(this);
    if (m_pDockSite)
        m_pDockSite->AddControlBar(this);
    return 0;
}

void CControlBar::OnDestroy()
{
    // The dock bar must forget this bar while the pointer in its slot is still valid. When the
    // dock bar itself is being destroyed, its OnDestroy has already cleared m_pDockBar and this
    // step is skipped.
    if (m_pDockBar && !IsDockBar() && ::IsWindow(m_pDockBar->m_hWnd))
        m_pDockBar->RemoveControlBar(this);
    m_pDockBar = nullptr;
    if (m_pDockSite)
        m_pDockSite->RemoveControlBar(this);
    m_pDockSite = nullptr;
    Default();
}

void CControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) const
{
    // Callers that pass a rectangle of zeros get the insets back: left and top positive, right and
    // bottom negative. With cxBorder2 at 2, a left border and a left margin of 6 give left = 8.
    if (m_dwStyle & CBRS_BORDER_LEFT)
        rect.left += afxData.cxBorder2;
    if (m_dwStyle & CBRS_BORDER_TOP)
        rect.top += afxData.cyBorder2;
    if (m_dwStyle & CBRS_BORDER_RIGHT)
        rect.right -= afxData.cxBorder2;
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        rect.bottom -= afxData.cyBorder2;
    // The margins run along the bar: a vertical bar has them turned.
    if (bHorz) {
        rect.left += m_cxLeftBorder;
        rect.top += m_cyTopBorder;
        rect.right -= m_cxRightBorder;
        rect.bottom -= m_cyBottomBorder;
    } else {
        rect.left += m_cyTopBorder;
        rect.top += m_cxLeftBorder;
        rect.right -= m_cyBottomBorder;
        rect.bottom -= m_cxRightBorder;
    }
}

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CRect inside;
    CalcInsideRect(inside, bHorz);
    // The insets are negative as a width: left 8 and right -8 give -16, so the size is 16, just
    // the borders and margins with no content.
    CSize size(-inside.Width(), -inside.Height());
    // 32767 stands for as long as possible; OnSizeParent cuts it to the room that is left.
    if (bStretch && bHorz)
        size.cx = 32767;
    if (bStretch && !bHorz)
        size.cy = 32767;
    return size;
}

CSize CControlBar::CalcDynamicLayout(int, DWORD nMode)
{
    return CalcFixedLayout((nMode & LM_STRETCH) != 0, (nMode & LM_HORZ) != 0);
}

BOOL CControlBar::IsVisible() const
{
    // A pending show or hide counts as already done, so a layout makes or gives up the room before
    // the window itself changes.
    if (m_nStateFlags & delayHide)
        return FALSE;
    return (m_nStateFlags & delayShow) || (GetStyle() & WS_VISIBLE);
}

void CControlBar::DelayShow(BOOL bShow)
{
    // Both flags go first, so asking for the state the window already has simply cancels a pending
    // change.
    m_nStateFlags &= ~DWORD(delayHide | delayShow);
    bool shown = (GetStyle() & WS_VISIBLE) != 0;
    if (bShow && !shown)
        m_nStateFlags |= delayShow;
    else if (!bShow && shown)
        m_nStateFlags |= delayHide;
}

DWORD CControlBar::RecalcDelayShow(AFX_SIZEPARENTPARAMS* lpLayout)
{
    // Bar bits and the window's WS_VISIBLE are joined in one word, so the caller can test side and
    // visibility together.
    DWORD style = (m_dwStyle & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY)) | (GetStyle() & WS_VISIBLE);
    if (m_nStateFlags & (delayHide | delayShow)) {
        bool show = (m_nStateFlags & delayShow) != 0;
        style = show ? style | WS_VISIBLE : style & ~WS_VISIBLE;
        // Only a pass that really moves windows uses up the pending flag. A size query reports the
        // coming visibility and leaves the flag for the real pass.
        if (lpLayout->hDWP) {
            lpLayout->hDWP = DeferWindowPos(lpLayout->hDWP, m_hWnd, nullptr, 0, 0, 0, 0,
                                            SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE
                                                | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
            m_nStateFlags &= ~DWORD(delayHide | delayShow);
        }
    }
    return style;
}

// The bar takes its side of what the layout has left.
LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    DWORD style = RecalcDelayShow(layout);
    // A hidden bar, or one without a side, takes no room from the layout.
    if (!(style & WS_VISIBLE) || !(style & CBRS_ALIGN_ANY))
        return 0;
    CRect rect(layout->rect);
    CSize avail = rect.Size();
    DWORD mode = layout->bStretch ? LM_STRETCH : 0;
    if ((m_dwStyle & CBRS_SIZE_DYNAMIC) && (m_dwStyle & CBRS_FLOATING))
        mode |= LM_HORZ | LM_MRUWIDTH;
    else if (style & CBRS_ORIENT_HORZ)
        mode |= LM_HORZ | LM_HORZDOCK;
    else
        mode |= LM_VERTDOCK;
    CSize size = CalcDynamicLayout(-1, mode);
    // The limits turn the 32767 of a stretched bar into the real width or height, and keep a size
    // from going below 0.
    size.cx = std::max(LONG(0), std::min(size.cx, avail.cx));
    size.cy = std::max(LONG(0), std::min(size.cy, avail.cy));
    if (style & CBRS_ORIENT_HORZ) {
        // Bars share the rectangle in the order they are asked. From 0,0,640,480 a top bar 26 high
        // takes 0 to 26 and leaves top = 26; a bottom bar 26 high then takes 454 to 480 and leaves
        // bottom = 454. Heights add up in sizeTotal, while the width is the largest one.
        layout->sizeTotal.cy += size.cy;
        layout->sizeTotal.cx = std::max(layout->sizeTotal.cx, size.cx);
        if (style & CBRS_ALIGN_TOP) {
            layout->rect.top += size.cy;
        } else {
            // The bar's own rectangle is worked out from the old bottom edge, before the next
            // bars' rectangle shrinks.
            rect.top = rect.bottom - size.cy;
            layout->rect.bottom -= size.cy;
        }
    } else {
        layout->sizeTotal.cx += size.cx;
        layout->sizeTotal.cy = std::max(layout->sizeTotal.cy, size.cy);
        if (style & CBRS_ALIGN_LEFT) {
            layout->rect.left += size.cx;
        } else {
            rect.left = rect.right - size.cx;
            layout->rect.right -= size.cx;
        }
    }
    rect.right = rect.left + size.cx;
    rect.bottom = rect.top + size.cy;
    AfxRepositionWindow(layout, m_hWnd, &rect);
    return 0;
}

void CControlBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp)
{
    CRect inside;
    CalcInsideRect(inside, (m_dwStyle & CBRS_ORIENT_HORZ) != 0);
    RECT& client = lpncsp->rgrc[0];
    // The insets on the right and bottom are negative, so adding them moves those edges inwards.
    // The max keeps the client area from turning inside out when the window is smaller than its
    // borders.
    client.left += inside.left;
    client.top += inside.top;
    client.right = std::max(client.left, client.right + inside.right);
    client.bottom = std::max(client.top, client.bottom + inside.bottom);
}

void CControlBar::DrawBorders(CDC* pDC, CRect& rect)
{
    HDC dc = pDC->GetSafeHdc();
    COLORREF outer = GetSysColor((m_dwStyle & CBRS_BORDER_3D) ? COLOR_BTNSHADOW : COLOR_WINDOWFRAME);
    COLORREF inner = GetSysColor((m_dwStyle & CBRS_BORDER_3D) ? COLOR_BTNHIGHLIGHT : COLOR_BTNFACE);
    auto fill = [dc](int l, int t, int r, int b, COLORREF colour) {
        RECT line { l, t, r, b };
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc, &line, brush);
        DeleteObject(brush);
    };
    // Each border is a pair of lines: shadow outside, highlight inside.
    if (m_dwStyle & CBRS_BORDER_TOP) {
        fill(rect.left, rect.top, rect.right, rect.top + 1, outer);
        fill(rect.left, rect.top + 1, rect.right, rect.top + 2, inner);
        rect.top += afxData.cyBorder2;
    }
    if (m_dwStyle & CBRS_BORDER_BOTTOM) {
        fill(rect.left, rect.bottom - 2, rect.right, rect.bottom - 1, outer);
        fill(rect.left, rect.bottom - 1, rect.right, rect.bottom, inner);
        rect.bottom -= afxData.cyBorder2;
    }
    if (m_dwStyle & CBRS_BORDER_LEFT) {
        fill(rect.left, rect.top, rect.left + 1, rect.bottom, outer);
        fill(rect.left + 1, rect.top, rect.left + 2, rect.bottom, inner);
        rect.left += afxData.cxBorder2;
    }
    if (m_dwStyle & CBRS_BORDER_RIGHT) {
        fill(rect.right - 2, rect.top, rect.right - 1, rect.bottom, outer);
        fill(rect.right - 1, rect.top, rect.right, rect.bottom, inner);
        rect.right -= afxData.cxBorder2;
    }
}

void CControlBar::EraseNonClient()
{
    HDC dc = ::GetWindowDC(m_hWnd);
    if (!dc)
        return;
    CDC* cdc = CDC::FromHandle(dc);
    CRect window;
    GetWindowRect(&window);
    // A window DC has its origin at the window's top left corner, so the screen position is taken
    // off.
    window.OffsetRect(-window.left, -window.top);
    CRect client;
    GetClientRect(&client);
    CRect inside;
    CalcInsideRect(inside, (m_dwStyle & CBRS_ORIENT_HORZ) != 0);
    // GetClientRect starts at 0,0; shifted by the insets, the client area lies where it does in
    // the window DC. It is then excluded, so that the fill below does not paint over the bar's
    // content.
    client.OffsetRect(inside.left, inside.top);
    ::ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    // The borders come first because they shrink window: the face colour then fills only the
    // margins between them and the client area.
    DrawBorders(cdc, window);
    HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(dc, &window, face);
    DeleteObject(face);
    ::ReleaseDC(m_hWnd, dc);
}

void CControlBar::OnNcPaint()
{
    EraseNonClient();
}

BOOL CControlBar::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(pDC->GetSafeHdc(), &client, face);
    DeleteObject(face);
    return TRUE;
}

void CControlBar::OnPaint()
{
    PAINTSTRUCT ps;
    CDC* dc = BeginPaint(&ps);
    if (dc)
        DoPaint(dc);
    EndPaint(&ps);
}

void CControlBar::DoPaint(CDC*)
{
}

void CControlBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_pDockContext) {
        // StartDrag works in screen coordinates and runs its own message loop, so it returns only
        // when the drag is over.
        ClientToScreen(&point);
        m_pDockContext->StartDrag(point);
        return;
    }
    CWnd::OnLButtonDown(nFlags, point);
}

void CControlBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (m_pDockContext) {
        m_pDockContext->ToggleDocking();
        return;
    }
    CWnd::OnLButtonDblClk(nFlags, point);
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    if (GetStyle() & WS_VISIBLE) {
        // The dock site handles the bar's commands even while the bar floats under another frame;
        // the nearest frame is used only when there is no site.
        CFrameWnd* target = m_pDockSite ? m_pDockSite : parentFrame(this);
        if (target)
            OnUpdateCmdUI(target, BOOL(wParam));
    }
    return 0;
}

void CControlBar::OnWindowPosChanging(WINDOWPOS* lpWndPos)
{
    CWnd::OnWindowPosChanging(lpWndPos);
}

// --- CDockBar --------------------------------------------------------------------------------------

TW_IMPLEMENT_RUNTIMECLASS_ONLY(CDockBar, CControlBar, &CDockBar::CreateObject)

CObject* CDockBar::CreateObject()
{
    return new CDockBar;
}

BEGIN_MESSAGE_MAP(CDockBar, CControlBar)
    ON_WM_DESTROY()
    ON_WM_NCCALCSIZE()
    ON_WM_PAINT()
    ON_WM_WINDOWPOSCHANGING()
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
END_MESSAGE_MAP()

CDockBar::CDockBar(BOOL bFloating) : m_bFloating(bFloating)
{
    m_cxLeftBorder = m_cxRightBorder = m_cyTopBorder = m_cyBottomBorder = 0;
    // Nulls mark where rows begin and end: null, A, B, null, C, null is two rows. Slot 0 is a
    // break that the code here never removes, so bars start at slot 1 and looking at the slot
    // before one is valid.
    m_arrBars.Add(nullptr);
}

CDockBar::~CDockBar()
{
    // The window must go here and not in the base destructor: by then the object is only a
    // CControlBar, and CDockBar's OnDestroy would no longer run.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
}

// The docked bars' windows go with this one: they let go of it first, while
// every one of them is still there.
void CDockBar::OnDestroy()
{
    for (int i = 0; i < m_arrBars.GetSize(); ++i)
        if (CControlBar* bar = GetDockedControlBar(i))
            if (bar->m_pDockBar == this)
                bar->m_pDockBar = nullptr;
    m_arrBars.RemoveAll();
    // The list gets its leading row break back, as after construction.
    m_arrBars.Add(nullptr);
    CControlBar::OnDestroy();
}

BOOL CDockBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateBar(nullptr, dwStyle, CRect(0, 0, 0, 0), pParentWnd, nID);
}

void CDockBar::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
}

// The bar takes the side's orientation; on a floating dock bar it floats.
void CDockBar::TakeSideStyle(CControlBar* pBar)
{
    // Side and floating bits are replaced together and the bar's other bits, its borders among
    // them, stay. SetBarStyle is called once with the finished style.
    DWORD style = pBar->m_dwStyle & ~(CBRS_ALIGN_ANY | CBRS_FLOATING);
    style |= m_dwStyle & CBRS_ALIGN_ANY;
    if (m_bFloating)
        style |= CBRS_FLOATING;
    pBar->SetBarStyle(style);
}

CControlBar* CDockBar::GetDockedControlBar(int nPos) const
{
    void* slot = m_arrBars.GetAt(nPos);
    // Row breaks and place holders both give null, so callers that must tell them apart look at
    // the slot itself.
    return isBar(slot) ? static_cast<CControlBar*>(slot) : nullptr;
}

int CDockBar::FindBar(CControlBar* pBar, int nPosExclude)
{
    // While a bar moves within one dock bar it is in the list twice; nPosExclude names the new
    // entry, so the old one is found.
    for (int i = 0; i < m_arrBars.GetSize(); ++i)
        if (i != nPosExclude && m_arrBars[i] == pBar)
            return i;
    return -1;
}

int CDockBar::GetDockedCount() const
{
    int count = 0;
    for (int i = 0; i < m_arrBars.GetSize(); ++i)
        count += GetDockedControlBar(i) ? 1 : 0;
    return count;
}

int CDockBar::GetDockedVisibleCount() const
{
    int count = 0;
    for (int i = 0; i < m_arrBars.GetSize(); ++i)
        if (CControlBar* bar = GetDockedControlBar(i))
            count += bar->IsVisible() ? 1 : 0;
    return count;
}

void CDockBar::ShowAll(BOOL bShow)
{
    for (int i = 0; i < m_arrBars.GetSize(); ++i)
        if (CControlBar* bar = GetDockedControlBar(i))
            if (CFrameWnd* frame = bar->GetDockingFrame())
                frame->ShowControlBar(bar, bShow, FALSE);
}

void CDockBar::RemovePlaceHolder(CControlBar* pBar)
{
    auto id = reinterpret_cast<void*>(static_cast<UINT_PTR>(UINT(pBar->GetDlgCtrlID()) & 0xFFFF));
    // An identifier of 0 would look the same as a row break, and the loop would remove the breaks.
    if (!id)
        return;
    // Going down from the end keeps the slots still to be checked at their indexes, and stopping
    // above 0 keeps the leading break.
    for (int i = m_arrBars.GetSize() - 1; i > 0; --i) {
        if (m_arrBars[i] == id) {
            m_arrBars.RemoveAt(i);
            // Two breaks now side by side mean the place holder was alone in its row, so one goes:
            // null, id, null ends as a single null.
            if (i < m_arrBars.GetSize() && !m_arrBars[i - 1] && !m_arrBars[i])
                m_arrBars.RemoveAt(i);
        }
    }
}

int CDockBar::Insert(CControlBar* pBar, CRect rect, CPoint ptMid)
{
    bool horz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    int after = 0;
    int thickness = 0;
    int total = 0;
    // Take a horizontal side with null, A, B, null, A at x = 0 and B at x = 100, both 28 high, and
    // a border of 2. A drop at x = 60 with its middle at y = 12 passes A but not B; the row ends
    // at 26, so the bar goes to slot 2, between them. With its middle at y = 40 it gets a new row
    // after the last break, at slot 4.
    for (int pos = 0; pos < m_arrBars.GetSize(); ++pos) {
        CControlBar* docked = GetDockedControlBar(pos);
        // The bar being moved is skipped, since its old place must not influence the new one.
        // Hidden bars have no place to compare with.
        if (docked && docked != pBar && docked->IsVisible()) {
            CRect place;
            docked->GetWindowRect(&place);
            ScreenToClient(&place);
            thickness = std::max(thickness, int(horz ? place.Height() : place.Width()));
            if (horz ? rect.left > place.left : rect.top > place.top)
                after = pos;
        } else if (!m_arrBars[pos]) {
            // The end of a row: the drop's middle in it puts the bar there.
            if (thickness > 0)
                total += thickness - (horz ? afxData.cyBorder2 : afxData.cxBorder2);
            thickness = 0;
            // Rows are tried from the first, so the first one whose far edge lies beyond the
            // drop's middle takes the bar.
            if (pos > 0 && (horz ? ptMid.y : ptMid.x) < total) {
                m_arrBars.InsertAt(after + 1, pBar);
                return after + 1;
            }
            after = pos;
        }
    }
    // Below the last row: a row of its own.
    m_arrBars.InsertAt(after + 1, static_cast<void*>(nullptr));
    // Inserted at the same index as the break, the bar pushes it back and ends up before it.
    m_arrBars.InsertAt(after + 1, pBar);
    return after + 1;
}

void CDockBar::DockControlBar(CControlBar* pBar, LPCRECT lpRect)
{
    if (!pBar || !pBar->m_hWnd)
        return;
    CRect current;
    pBar->GetWindowRect(&current);
    // The bar is already here and no other place is asked for, so the list and the layout stay as
    // they are.
    if (pBar->m_pDockBar == this && (!lpRect || EqualRect(lpRect, &current)))
        return;
    int pos = -1;
    if (lpRect) {
        CRect rect(lpRect);
        ScreenToClient(&rect);
        // The new entry goes in before the old one is removed, so that the row structure Insert
        // measures is still complete. pos then tells the two entries apart.
        pos = Insert(pBar, rect, rect.CenterPoint());
        pBar->SetParent(this);
        pBar->SetWindowPos(nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        // A new last row, at the start.
        m_arrBars.Add(pBar);
        m_arrBars.Add(nullptr);
        pos = m_arrBars.GetSize() - 2;
        pBar->SetParent(this);
        // Rows start one border outside the dock bar, as in CalcFixedLayout, so the first bar's
        // edge falls on the side's own.
        pBar->SetWindowPos(nullptr, -afxData.cxBorder2, -afxData.cyBorder2, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CDockBar* old = pBar->m_pDockBar;
    if (old == this)
        RemoveControlBar(pBar, pos);
    pBar->m_pDockBar = this;
    TakeSideStyle(pBar);
    // The bar itself is back on this side, so the slot that was kept for it is no longer needed.
    RemovePlaceHolder(pBar);
    // A place holder is left only when the bar goes from a docked side to a floating dock bar. In
    // the other cases its slot is removed.
    if (old && old != this && ::IsWindow(old->m_hWnd))
        old->RemoveControlBar(pBar, -1, m_bFloating && !old->m_bFloating);
    CFrameWnd* frame = GetDockingFrame();
    if (frame)
        frame->RecalcLayout();
    // A floating dock bar has a frame of its own, so the site, which may have lost a bar, needs
    // its own layout as well.
    if (m_bFloating && m_pDockSite && frame != m_pDockSite)
        m_pDockSite->RecalcLayout();
}

UINT twFloatingFrameEmptyMessage()
{
    // Registered on the first call and kept; a registered number does not collide with the fixed
    // messages of other windows.
    static const UINT message = RegisterWindowMessage("twFloatingFrameEmpty");
    return message;
}

BOOL CDockBar::RemoveControlBar(CControlBar* pBar, int nPosExclude, int nAddPlaceHolder)
{
    int pos = FindBar(pBar, nPosExclude);
    // This covers both -1, not found, and 0, the leading row break that must stay.
    if (pos <= 0)
        return FALSE;
    if (nAddPlaceHolder == 1) {
        // The slot keeps its position and its row under the bar's 16-bit identifier, the same
        // value that RemovePlaceHolder looks for.
        m_arrBars[pos] = reinterpret_cast<void*>(static_cast<UINT_PTR>(UINT(pBar->GetDlgCtrlID()) & 0xFFFF));
    } else {
        m_arrBars.RemoveAt(pos);
        // A row left empty goes.
        if (pos < m_arrBars.GetSize() && !m_arrBars[pos - 1] && !m_arrBars[pos])
            m_arrBars.RemoveAt(pos);
    }
    if (m_bFloating && GetDockedVisibleCount() == 0) {
        CWnd* frame = GetParent();
        if (frame) {
            frame->ShowWindow(SW_HIDE);
            // With only hidden bars left the floating frame is hidden but kept. With none at all
            // it is told so by a posted message, which arrives after this call has returned, not
            // while the dock bar is still at work.
            if (GetDockedCount() == 0)
                frame->PostMessage(twFloatingFrameEmptyMessage());
        }
    } else if (CFrameWnd* frame = GetDockingFrame()) {
        frame->RecalcLayout();
    }
    return TRUE;
}

void CDockBar::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
{
    // An empty side has no borders: it takes no room.
    if (GetDockedVisibleCount() == 0)
        return;
    CControlBar::OnNcCalcSize(bCalcValidRects, lpncsp);
}

void CDockBar::OnPaint()
{
    PAINTSTRUCT ps;
    // Nothing is drawn, but BeginPaint must still validate the window, or WM_PAINT would keep
    // coming.
    BeginPaint(&ps);
    EndPaint(&ps);
}

void CDockBar::OnWindowPosChanging(WINDOWPOS* lpWndPos)
{
    CControlBar::OnWindowPosChanging(lpWndPos);
}

LRESULT CDockBar::OnSizeParent(WPARAM wParam, LPARAM lParam)
{
    auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    // The base reaches CalcFixedLayout through CalcDynamicLayout, which has no argument for the
    // layout, so the query flag and the available room travel in members. The flag is cleared
    // afterwards, so a direct call moves windows.
    m_bLayoutQuery = layout->hDWP == nullptr;
    m_rectLayout = layout->rect;
    LRESULT answer = CControlBar::OnSizeParent(wParam, lParam);
    m_bLayoutQuery = false;
    return answer;
}

CSize CDockBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CSize fixed = CControlBar::CalcFixedLayout(bStretch, bHorz);
    CRect inside;
    CalcInsideRect(inside, bHorz);
    // Without bars the side is empty.
    fixed = CSize(bStretch && bHorz ? 32767 : 0, bStretch && !bHorz ? 32767 : 0);
    // The limit for wrapping is the room last offered by OnSizeParent. If that is empty, the
    // frame's client area serves instead.
    CSize largest = m_rectLayout.IsRectEmpty() ? CSize(0, 0) : m_rectLayout.Size();
    if (largest.cx == 0 && largest.cy == 0) {
        CRect frame;
        if (CFrameWnd* site = m_pDockSite ? m_pDockSite : GetDockingFrame())
            site->GetClientRect(&frame);
        largest = frame.Size();
    }
    AFX_SIZEPARENTPARAMS layout {};
    // In a query no batch is opened, so the same loop computes the size while AfxRepositionWindow
    // and RecalcDelayShow change no window.
    layout.hDWP = m_bLayoutQuery ? nullptr : BeginDeferWindowPos(m_arrBars.GetSize());
    // pt is where the next bar would go. It starts one border outside, so that bars overlap the
    // side's edge and each other by a border instead of doubling the lines.
    CPoint pt(-afxData.cxBorder2, -afxData.cyBorder2);
    int rowThickness = 0;
    bool wrapped = false;
    for (int pos = 0; pos < m_arrBars.GetSize(); ++pos) {
        CControlBar* bar = GetDockedControlBar(pos);
        void* slot = m_arrBars[pos];
        if (bar && bar->IsVisible()) {
            DWORD mode = 0;
            if ((bar->m_dwStyle & CBRS_SIZE_DYNAMIC) && (bar->m_dwStyle & CBRS_FLOATING))
                mode = LM_HORZ | LM_MRUWIDTH;
            else if (bar->m_dwStyle & CBRS_ORIENT_HORZ)
                mode = LM_HORZ | LM_HORZDOCK;
            else
                mode = LM_VERTDOCK;
            CSize size = bar->CalcDynamicLayout(-1, mode);
            CRect rect(pt, size);
            CRect place;
            bar->GetWindowRect(&place);
            // The bar's present place in the dock bar's coordinates decides which gaps in the row
            // are kept.
            ScreenToClient(&place);
            // Along the row: x for a horizontal side, y for a vertical one.
            LONG CRect::*start = bHorz ? &CRect::left : &CRect::top;
            LONG CRect::*end = bHorz ? &CRect::right : &CRect::bottom;
            int length = bHorz ? size.cx : size.cy;
            int limit = bHorz ? largest.cx : largest.cy;
            int border = bHorz ? afxData.cxBorder2 : afxData.cyBorder2;
            auto shift = [&](int by) { bHorz ? rect.OffsetRect(by, 0) : rect.OffsetRect(0, by); };
            // A bar stands still when there is room before it and is pushed along when there is
            // not. With pt at 98, a bar at 150 stays at 150, while one at 60 goes to 98. Floating
            // rows are packed without gaps.
            if (place.*start > rect.*start && !m_bFloating)
                shift(place.*start - rect.*start);
            if (rect.*end > limit && !m_bFloating) {
                // A side that wraps never pulls a bar over the one before
                // it; one that keeps a single row pulls it back to the far
                // edge, over the others, so that it stays in sight.
                const int rowStart = WrapsBeyondRow() ? int(bHorz ? pt.x : pt.y) : -border;
                // With a limit of 640, a length of 200 and a border of 2 the bar goes to 442 and
                // ends at 642, so only its border is beyond the edge. rowStart is the lower bound.
                int to = std::max(limit - (length - border), rowStart);
                shift(to - rect.*start);
            }
            if (wrapped) {
                wrapped = false;
                // This is the bar a break was just inserted for, met again in the next slot. It
                // goes to -border, the start of the new row.
                shift(-(rect.*start + border));
            } else if (WrapsBeyondRow() && rect.*start >= limit - border && pos > 0 && m_arrBars[pos - 1]) {
                // Nothing of it would show: it starts a new row.
                m_arrBars.InsertAt(pos, static_cast<void*>(nullptr));
                // The break now sits at pos and the bar at pos + 1. Clearing both variables sends
                // this turn to the end-of-row step, and the next turn places the bar. The first
                // bar of a row is never wrapped, because the slot before it is null, so the loop
                // cannot go on inserting breaks.
                bar = nullptr;
                slot = nullptr;
                wrapped = true;
            }
            if (!wrapped) {
                if (rect != place) {
                    // Only a real layout of a docked bar is remembered, in the dock bar's client
                    // coordinates. ToggleDocking takes the bar back to this place.
                    if (!m_bLayoutQuery && !(bar->m_dwStyle & CBRS_FLOATING) && bar->m_pDockContext)
                        bar->m_pDockContext->m_rectMRUDockPos = rect;
                    AfxRepositionWindow(&layout, bar->m_hWnd, &rect);
                }
                // Neighbours share a border: a bar at -2 with a width of 100 and a border of 2
                // leaves the next start at 96.
                if (bHorz)
                    pt.x = rect.left + size.cx - afxData.cxBorder2;
                else
                    pt.y = rect.top + size.cy - afxData.cyBorder2;
                rowThickness = std::max(rowThickness, int(bHorz ? size.cy : size.cx));
            }
        }
        // Hidden bars come here too, since a pending show or hide is carried out in the same batch
        // as the moves.
        if (bar)
            bar->RecalcDelayShow(&layout);
        // A row without a visible bar has thickness 0 and adds nothing. Place holders have a slot
        // that is not null and do not end a row.
        if (!bar && !slot && rowThickness != 0) {
            // The end of a row.
            if (bHorz) {
                // With a thickness of 28 and a border of 2 the first row takes pt.y from -2 to 24.
                // That is both the start of the next row and the height so far.
                pt.y += rowThickness - afxData.cyBorder2;
                fixed.cx = std::max(fixed.cx, pt.x);
                fixed.cy = std::max(fixed.cy, pt.y);
                pt.x = -afxData.cxBorder2;
            } else {
                pt.x += rowThickness - afxData.cxBorder2;
                fixed.cx = std::max(fixed.cx, pt.x);
                fixed.cy = std::max(fixed.cy, pt.y);
                pt.y = -afxData.cyBorder2;
            }
            rowThickness = 0;
        }
    }
    // The collected moves take effect together here. The handle is null after a query or a failed
    // batch.
    if (layout.hDWP)
        EndDeferWindowPos(layout.hDWP);
    // The dock bar's own borders, once it holds something.
    if ((!bStretch || !bHorz) && fixed.cx != 0)
        fixed.cx += inside.left - inside.right;
    // inside.bottom is negative, so the difference adds both borders: 24 with 2 on each side
    // becomes 28. A length stretched to 32767 is left alone, and an empty side stays at 0.
    if ((!bStretch || bHorz) && fixed.cy != 0)
        fixed.cy += inside.top - inside.bottom;
    return fixed;
}

// --- CDockContext ----------------------------------------------------------------------------------

CDockContext::CDockContext(CControlBar* pBar) : m_pBar(pBar), m_pDockSite(pBar->m_pDockSite)
{
}

void CDockContext::StartDrag(CPoint pt)
{
    if (!m_pBar || !m_pBar->m_hWnd)
        return;
    // Read again at each drag, because the context may have been made before the bar had a dock
    // site.
    m_pDockSite = m_pBar->m_pDockSite;
    if (!m_pDockSite)
        return;
    m_dwDockStyle = m_pBar->m_dwDockStyle;
    m_dwStyle = m_pBar->m_dwStyle;
    CRect rect;
    m_pBar->GetWindowRect(&rect);
    m_rectDragHorz = rect;
    m_rectDragVert = rect;
    m_rectFrameDragHorz = rect;
    // This stays at the point of the press for the whole drag, since EndDrag measures the full
    // movement from it.
    m_ptLast = pt;
    m_bDragging = TRUE;
    HWND bar = m_pBar->m_hWnd;
    ::SetCapture(bar);
    MSG msg;
    // The drag also ends when the window is destroyed or something else takes the capture; the bar
    // then stays where it was.
    while (m_bDragging && ::IsWindow(bar) && ::GetCapture() == bar) {
        if (!::GetMessage(&msg, nullptr, 0, 0)) {
            // GetMessage has taken WM_QUIT out of the queue. It is posted again so that the
            // thread's own loop sees it and the program can end.
            PostQuitMessage(int(msg.wParam));
            break;
        }
        switch (msg.message) {
        case WM_MOUSEMOVE:
            // No outline is drawn: the release decides.
            break;
        case WM_LBUTTONUP: {
            CPoint now;
            ::GetCursorPos(&now);
            // The drag is marked as over before the capture goes and before EndDrag, which can set
            // off layouts and further messages.
            m_bDragging = FALSE;
            ::ReleaseCapture();
            EndDrag(now);
            return;
        }
        case WM_KEYDOWN:
            // Only the flag is cleared: the loop ends, the capture is released below and, without
            // EndDrag, the bar is not moved.
            if (msg.wParam == VK_ESCAPE)
                m_bDragging = FALSE;
            break;
        case WM_RBUTTONDOWN:
            m_bDragging = FALSE;
            break;
        default:
            ::DispatchMessage(&msg);
            break;
        }
    }
    m_bDragging = FALSE;
    if (::IsWindow(bar) && ::GetCapture() == bar)
        ::ReleaseCapture();
}

void CDockContext::EndDrag(CPoint pt)
{
    if (!m_pBar || !m_pBar->m_hWnd || !m_pBar->m_pDockSite)
        return;
    m_pDockSite = m_pBar->m_pDockSite;
    // The bar moves as far as the mouse did since the press (m_ptLast).
    CSize moved = pt - m_ptLast;
    CRect dropped;
    m_pBar->GetWindowRect(&dropped);
    // A press at 100,50 and a release at 130,90 move the bar's rectangle by 30,40, wherever in the
    // bar it was gripped.
    dropped.OffsetRect(moved.cx, moved.cy);
    CDockBar* dock = nullptr;
    // A rectangle of one pixel at the mouse picks the dock bar, so the pointer decides and not the
    // outline of the bar.
    CRect probe(pt.x, pt.y, pt.x + 1, pt.y + 1);
    if (m_pDockSite->CanDock(probe, m_pBar->m_dwDockStyle, &dock) && dock) {
        // The rectangle is in screen coordinates; the dock bar converts it to its own when it
        // looks for the row.
        m_pDockSite->DockControlBar(m_pBar, dock, &dropped);
    } else {
        // Kept for ToggleDocking, which floats the bar here again after it has been docked.
        m_ptMRUFloatPos = dropped.TopLeft();
        m_pDockSite->FloatControlBar(m_pBar, dropped.TopLeft(),
                                     (m_pBar->m_dwStyle & CBRS_ORIENT_VERT) ? CBRS_ALIGN_LEFT : CBRS_ALIGN_TOP);
    }
}

void CDockContext::ToggleDocking()
{
    if (!m_pBar || !m_pBar->m_hWnd || !m_pBar->m_pDockSite)
        return;
    m_pDockSite = m_pBar->m_pDockSite;
    if (m_pBar->IsFloating()) {
        CRect floating;
        m_pBar->m_pDockBar->GetParent()->GetWindowRect(&floating);
        // Position and style are saved before docking, which takes the bar out of the floating
        // frame and changes its style bits.
        m_ptMRUFloatPos = floating.TopLeft();
        m_dwMRUFloatStyle = m_pBar->m_dwStyle;
        UINT id = m_uMRUDockID ? m_uMRUDockID : 0;
        auto* dock = dynamic_cast<CDockBar*>(m_pDockSite->GetControlBar(id));
        if (!dock) {
            // Without a dock bar to return to, the site chooses by identifier 0. The cast is
            // needed because a plain 0 could equally be a null dock bar pointer.
            m_pDockSite->DockControlBar(m_pBar, UINT(0), nullptr);
        } else if (m_rectMRUDockPos.IsRectEmpty()) {
            m_pDockSite->DockControlBar(m_pBar, dock, nullptr);
        } else {
            CRect place = m_rectMRUDockPos;
            // The remembered place is relative to the dock bar, which may have moved since, so it
            // is turned into screen coordinates only now.
            dock->ClientToScreen(&place);
            m_pDockSite->DockControlBar(m_pBar, dock, &place);
        }
    } else {
        if (m_pBar->m_pDockBar) {
            // The dock bar is remembered by its identifier and looked up again on the way back, so
            // no pointer to it is held while the bar floats.
            m_uMRUDockID = UINT(m_pBar->m_pDockBar->GetDlgCtrlID());
            CRect place;
            m_pBar->GetWindowRect(&place);
            m_pBar->m_pDockBar->ScreenToClient(&place);
            m_rectMRUDockPos = place;
        }
        CPoint at = m_ptMRUFloatPos;
        // 0,0 means that no floating place has been remembered yet; the bar then floats where it
        // is now.
        if (at.x == 0 && at.y == 0) {
            CRect place;
            m_pBar->GetWindowRect(&place);
            at = place.TopLeft();
        }
        // Only the side bits of the last floating style are passed on. Before the bar has been
        // docked from a floating state there is none, and it floats as a top bar.
        m_pDockSite->FloatControlBar(m_pBar, at,
                                     m_dwMRUFloatStyle ? (m_dwMRUFloatStyle & CBRS_ALIGN_ANY) : CBRS_ALIGN_TOP);
    }
}
