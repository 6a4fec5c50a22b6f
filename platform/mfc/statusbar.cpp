// The status bar: panes laid out from the left, the stretching one taking
// what the others leave, each with a sunken border (or none, or raised)
// and its text; at the idle time each pane asks its command's update
// handlers (the frame's follow the keys for the key indicators).
#include <platform/afx_frame.hpp>
#include <platform/input.hpp>
#include <platform/resource.hpp>

#include <algorithm>
#include <new>

namespace {

// Inside a pane's border: a pixel of border and two of space on each side
// of the text, one above and below.
constexpr int kPaneBorder = 1;
constexpr int kTextInsetX = 2;
constexpr int kTextInsetY = 1;

// One row ties a pane's id to its fallback caption and to the key whose toggle state it shows.
// DefaultIndicatorText reads the caption, OnUpdateKeyIndicator the key.
struct Indicator {
    UINT id;
    const char* text;
    int key;
};
constexpr int VK_KANA = 0x15;
constexpr Indicator kIndicators[] = {
    { ID_INDICATOR_CAPS, "CAP", VK_CAPITAL },
    { ID_INDICATOR_NUM, "NUM", VK_NUMLOCK },
    { ID_INDICATOR_SCRL, "SCRL", VK_SCROLL },
    { ID_INDICATOR_KANA, "KANA", VK_KANA },
};

// An id outside the table gives nullptr, and both callers test for it: one then has no caption to
// offer, the other routes the update on.
const Indicator* indicator(UINT id)
{
    for (const Indicator& entry : kIndicators)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

} // namespace

TW_IMPLEMENT_RUNTIMECLASS_ONLY(CStatusBar, CControlBar, nullptr)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_WM_SIZE()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_GETTEXT, OnGetText)
END_MESSAGE_MAP()

CStatusBar::CStatusBar()
{
    m_cxLeftBorder = 0;
    m_cxRightBorder = 0;
    m_cyTopBorder = 2;
    m_cyBottomBorder = 1;
    // UpdateAllPanes puts this gap between neighbouring panes, so three panes spend two gaps.
    m_cxDefaultGap = 2;
    // The destructor leaves m_hFont alone: it is this stock font or one handed in through
    // WM_SETFONT, which stays the sender's.
    m_hFont = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

CStatusBar::~CStatusBar()
{
    // The window goes while the object is still a CStatusBar and the panes still exist, since
    // messages sent during destruction may reach handlers that read m_pPanes. The map test limits
    // this to a window permanently tied to this object.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
    delete[] m_pPanes;
}

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateBar(nullptr, dwStyle, CRect(0, 0, 0, 0), pParentWnd, nID);
}

LPCSTR CStatusBar::DefaultIndicatorText(UINT nID)
{
    const Indicator* entry = indicator(nID);
    return entry ? entry->text : nullptr;
}

AFX_STATUSPANE* CStatusBar::GetPanePtr(int nIndex) const
{
    // The one bounds check for the pane members. On nullptr the getters answer zero, an empty
    // rectangle or an empty string, and the setters change nothing.
    return nIndex >= 0 && nIndex < m_nCount ? &m_pPanes[nIndex] : nullptr;
}

// Replaces the array without carrying over ids, styles or texts, so a pointer from GetPanePtr must
// not be kept across this call. Zero elements are accepted and give an empty bar; a negative count
// is refused.
BOOL CStatusBar::AllocElements(int nElements)
{
    if (nElements < 0)
        return FALSE;
    auto* panes = new (std::nothrow) AFX_STATUSPANE[std::size_t(nElements)];
    if (!panes)
        return FALSE;
    // The old panes are freed after the new array exists, so when that allocation fails the bar
    // keeps its panes and their count.
    delete[] m_pPanes;
    m_pPanes = panes;
    m_nCount = nElements;
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    if (!AllocElements(nIDCount))
        return FALSE;
    // Measuring on the screen's device context with the bar's font works even before the bar has a
    // window.
    HDC screen = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(screen, m_hFont);
    BOOL result = TRUE;
    for (int i = 0; i < nIDCount; ++i) {
        AFX_STATUSPANE& pane = m_pPanes[i];
        pane.nID = lpIDArray ? lpIDArray[i] : 0;
        pane.nFlags |= SBPF_UPDATE;
        if (pane.nID != ID_SEPARATOR) {
            char text[256] = "";
            // String resources are stored in blocks of sixteen, numbered from one. Id 100 gives
            // (100 >> 4) + 1 = 7, the block that holds strings 96 to 111.
            HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE((pane.nID >> 4) + 1), RT_STRING);
            if (LoadString(module, pane.nID, text, sizeof text) <= 0 && DefaultIndicatorText(pane.nID))
                std::snprintf(text, sizeof text, "%s", DefaultIndicatorText(pane.nID));
            pane.strText = text;
            SIZE extent { 0, 0 };
            ::GetTextExtentPoint32(screen, text, int(std::strlen(text)), &extent);
            // The width is that of the initial text. SetPaneText does not measure again, so a
            // longer text set later is cut with an ellipsis unless SetPaneInfo widens the pane.
            pane.cxText = extent.cx;
        } else {
            // The message pane: a quarter of the screen.
            pane.cxText = GetSystemMetrics(SM_CXMAXIMIZED) / 4;
        }
        // The first pane stretches and has no border whatever its id.
        if (i == 0)
            pane.nStyle |= SBPS_NOBORDERS | SBPS_STRETCH;
    }
    ::SelectObject(screen, old);
    ::ReleaseDC(nullptr, screen);
    // Without a window this does nothing; OnSize then lays the panes out once the window gets its
    // size.
    UpdateAllPanes(TRUE, TRUE);
    return result;
}

// The first match wins when ids repeat, so of several separators the leftmost serves as the
// message pane in OnSetText and OnGetText.
int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (int i = 0; i < m_nCount; ++i)
        if (m_pPanes[i].nID == nIDFind)
            return i;
    return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    const AFX_STATUSPANE* pane = GetPanePtr(nIndex);
    return pane ? pane->nID : 0;
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    const AFX_STATUSPANE* pane = GetPanePtr(nIndex);
    if (lpRect)
        *lpRect = pane ? pane->rect : CRect();
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    const AFX_STATUSPANE* pane = GetPanePtr(nIndex);
    nID = pane ? pane->nID : 0;
    nStyle = pane ? pane->nStyle : 0;
    cxWidth = pane ? pane->cxText : 0;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    AFX_STATUSPANE* pane = GetPanePtr(nIndex);
    if (!pane)
        return;
    // Compared before the fields are overwritten. A new id alone repaints the bar but moves no
    // pane.
    bool relayout = pane->nStyle != nStyle || pane->cxText != cxWidth;
    pane->nID = nID;
    pane->nStyle = nStyle;
    pane->cxText = cxWidth;
    UpdateAllPanes(relayout, TRUE);
}

UINT CStatusBar::GetPaneStyle(int nIndex) const
{
    const AFX_STATUSPANE* pane = GetPanePtr(nIndex);
    return pane ? pane->nStyle : 0;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    AFX_STATUSPANE* pane = GetPanePtr(nIndex);
    if (!pane || pane->nStyle == nStyle)
        return;
    // Of the style bits only the stretch bit affects the layout; a change to another one repaints
    // just this pane. The early return for an equal style keeps the idle-time updates from
    // repainting without end.
    bool relayout = (pane->nStyle ^ nStyle) & SBPS_STRETCH;
    pane->nStyle = nStyle;
    if (relayout)
        UpdateAllPanes(TRUE, TRUE);
    else if (m_hWnd)
        InvalidateRect(&pane->rect);
}

void CStatusBar::GetPaneText(int nIndex, CString& rString) const
{
    const AFX_STATUSPANE* pane = GetPanePtr(nIndex);
    rString = pane ? pane->strText : CString();
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    CString text;
    GetPaneText(nIndex, text);
    return text;
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate)
{
    AFX_STATUSPANE* pane = GetPanePtr(nIndex);
    if (!pane)
        return FALSE;
    // An unchanged text counts as success and causes no repaint, which matters because update
    // handlers may set the same text at each idle time.
    if (pane->strText == lpszNewText)
        return TRUE;
    pane->strText = lpszNewText;
    pane->nFlags |= SBPF_UPDATE;
    if (bUpdate && m_hWnd)
        InvalidateRect(&pane->rect);
    return TRUE;
}

void CStatusBar::CalcInsideRect(CRect& rect, BOOL bHorz) const
{
    CControlBar::CalcInsideRect(rect, bHorz);
}

// The first pass adds up the widths, the second places the panes. With texts of 100 and 30, fixed
// is 106 + 38 = 144; in a client 300 wide, extra is 156. If the first pane stretches, it spans 0
// to 262 and the second 264 to 300.
void CStatusBar::UpdateAllPanes(BOOL bUpdateRects, BOOL bUpdateText)
{
    if (bUpdateRects && m_hWnd) {
        CRect client;
        GetClientRect(&client);
        int fixed = 0;
        int stretch = -1;
        for (int i = 0; i < m_nCount; ++i) {
            fixed += m_pPanes[i].cxText + 2 * (kPaneBorder + kTextInsetX) + (i > 0 ? m_cxDefaultGap : 0);
            // Only the first stretching pane receives the spare width; a later one keeps its own.
            if (stretch < 0 && (m_pPanes[i].nStyle & SBPS_STRETCH))
                stretch = i;
        }
        // In a window too narrow for the panes the spare width is zero, so they keep their widths
        // and run past the right edge.
        int extra = std::max(0, client.Width() - fixed);
        int x = client.left;
        for (int i = 0; i < m_nCount; ++i) {
            int width = m_pPanes[i].cxText + 2 * (kPaneBorder + kTextInsetX) + (i == stretch ? extra : 0);
            m_pPanes[i].rect = CRect(x, client.top, x + width, client.bottom);
            x += width + m_cxDefaultGap;
        }
    }
    if (bUpdateText && m_hWnd)
        Invalidate();
}

CSize CStatusBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
    HDC screen = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(screen, m_hFont);
    TEXTMETRICA metrics {};
    ::GetTextMetrics(screen, &metrics);
    ::SelectObject(screen, old);
    ::ReleaseDC(nullptr, screen);
    // The text needs its height plus a border and a space above and below: a font 13 high adds 13
    // + 4 = 17 to the base class's height.
    size.cy += metrics.tmHeight + 2 * (kPaneBorder + kTextInsetY);
    return size;
}

namespace {

// A pane being brought up to date.
class StatusPaneUI : public CCmdUI {
public:
    explicit StatusPaneUI(CStatusBar* bar) : fBar(bar) { m_pOther = bar; }
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        // The bit is cleared first and set again if needed, so the pane's other style bits
        // survive.
        UINT style = fBar->GetPaneStyle(int(m_nIndex)) & ~SBPS_DISABLED;
        fBar->SetPaneStyle(int(m_nIndex), bOn ? style : style | SBPS_DISABLED);
    }
    void SetCheck(int nCheck) override
    {
        // A checked pane becomes a raised one, which DoPaint draws with the border colours
        // swapped.
        UINT style = fBar->GetPaneStyle(int(m_nIndex)) & ~SBPS_POPOUT;
        fBar->SetPaneStyle(int(m_nIndex), nCheck ? style | SBPS_POPOUT : style);
    }
    void SetText(LPCSTR lpszText) override { fBar->SetPaneText(int(m_nIndex), lpszText ? lpszText : ""); }

private:
    CStatusBar* fBar;
};

} // namespace

// The bar's own handlers are asked first; a pane they leave unhandled goes to the frame through
// DoUpdate. FALSE there keeps a pane without a handler from being disabled, and so from being
// blanked.
void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL)
{
    StatusPaneUI item(this);
    item.m_nIndexMax = UINT(m_nCount);
    // A handler may change the panes: the count is read again each time.
    for (int i = 0; i < m_nCount; ++i) {
        item.m_nIndex = UINT(i);
        item.m_nID = m_pPanes[i].nID;
        if (item.m_nID == ID_SEPARATOR)
            continue;
        if (CWnd::OnCmdMsg(item.m_nID, MAKELONG(CN_UPDATE_COMMAND_UI, WM_COMMAND), &item, nullptr))
            continue;
        item.DoUpdate(pTarget, FALSE);
    }
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI)
{
    const Indicator* entry = indicator(pCmdUI->m_nID);
    if (!entry) {
        pCmdUI->ContinueRouting();
        return;
    }
    // The low bit of GetKeyState is the toggle state, not whether the key is held down. With Caps
    // Lock on the pane is enabled and shows its text; with it off DoPaint leaves the pane blank.
    pCmdUI->Enable((GetKeyState(entry->key) & 1) != 0);
}

void CStatusBar::DoPaint(CDC* pDC)
{
    HDC dc = pDC->GetSafeHdc();
    HGDIOBJ old = ::SelectObject(dc, m_hFont);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    for (int i = 0; i < m_nCount; ++i) {
        AFX_STATUSPANE& pane = m_pPanes[i];
        pane.nFlags &= ~SBPF_UPDATE;
        CRect rect = pane.rect;
        if (!(pane.nStyle & SBPS_NOBORDERS)) {
            bool raised = (pane.nStyle & SBPS_POPOUT) != 0;
            // Draw3dRect takes the top and left colour first, then the bottom and right one;
            // shadow first looks sunken, highlight first raised.
            pDC->Draw3dRect(&rect, GetSysColor(raised ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW),
                            GetSysColor(raised ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT));
        }
        // A disabled pane shows no text: a key indicator that is off is blank.
        if (pane.nStyle & SBPS_DISABLED)
            continue;
        // Takes off the 3 pixels UpdateAllPanes added on each side: a pane from 264 to 300 leaves
        // 267 to 297, the 30 its text measured.
        CRect text(rect.left + kPaneBorder + kTextInsetX, rect.top + kPaneBorder, rect.right - kPaneBorder - kTextInsetX,
                   rect.bottom - kPaneBorder);
        ::DrawText(dc, pane.strText, pane.strText.GetLength(), &text,
                   DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    ::SelectObject(dc, old);
}

LRESULT CStatusBar::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    m_hFont = wParam ? reinterpret_cast<HFONT>(wParam) : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    // The layout is redone in any case, but the repaint waits on lParam, the redraw flag of
    // WM_SETFONT.
    UpdateAllPanes(TRUE, lParam != 0);
    return 0;
}

LRESULT CStatusBar::OnGetFont(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(m_hFont);
}

// The window's text is the message pane's.
LRESULT CStatusBar::OnSetText(WPARAM, LPARAM lParam)
{
    int index = CommandToIndex(ID_SEPARATOR);
    if (index < 0)
        return FALSE;
    return SetPaneText(index, reinterpret_cast<LPCSTR>(lParam));
}

LRESULT CStatusBar::OnGetText(WPARAM wParam, LPARAM lParam)
{
    int index = CommandToIndex(ID_SEPARATOR);
    CString text = index >= 0 ? GetPaneText(index) : CString();
    int size = int(wParam);
    auto* buffer = reinterpret_cast<char*>(lParam);
    if (!buffer || size <= 0)
        return 0;
    // The size counts the terminator, the returned length does not: "Ready" into 5 bytes copies
    // "Read" and returns 4.
    int n = std::min(size - 1, text.GetLength());
    std::memcpy(buffer, static_cast<LPCSTR>(text), std::size_t(n));
    buffer[n] = '\0';
    return n;
}

void CStatusBar::OnSize(UINT, int, int)
{
    Default();
    UpdateAllPanes(TRUE, FALSE);
}
