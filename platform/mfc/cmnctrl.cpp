// The wrappers of the common controls.
#include <platform/afx_cmn.hpp>

#include <utility>

TW_IMPLEMENT_RUNTIMECLASS_ONLY(CImageList, CObject, nullptr)
TW_IMPLEMENT_RUNTIMECLASS_ONLY(CToolTipCtrl, CWnd, nullptr)
TW_IMPLEMENT_RUNTIMECLASS_ONLY(CHeaderCtrl, CWnd, nullptr)

// --- CImageList ------------------------------------------------------------------------------

CImageList::~CImageList()
{
    DeleteImageList();
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    if (m_hImageList)
        return FALSE;
    m_hImageList = ImageList_Create(cx, cy, nFlags, nInitial, nGrow);
    return m_hImageList != nullptr;
}

BOOL CImageList::Create(LPCSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask)
{
    if (m_hImageList)
        return FALSE;
    HBITMAP bitmap = LoadBitmap(AfxGetResourceHandle(), lpszBitmapID);
    BITMAP info {};
    if (!bitmap || !GetObject(bitmap, sizeof info, &info)) {
        if (bitmap)
            DeleteObject(bitmap);
        return FALSE;
    }
    bool masked = crMask != CLR_NONE;
    m_hImageList = ImageList_Create(cx, info.bmHeight, masked ? ILC_MASK : ILC_COLOR,
                                    cx > 0 ? info.bmWidth / cx : 0, nGrow);
    bool added = m_hImageList
        && (masked ? ImageList_AddMasked(m_hImageList, bitmap, crMask) : ImageList_Add(m_hImageList, bitmap, nullptr))
            >= 0;
    DeleteObject(bitmap);
    if (!added)
        DeleteImageList();
    return added;
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    return Create(MAKEINTRESOURCE(nBitmapID), cx, nGrow, crMask);
}

BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    if (m_hImageList || !hImageList)
        return FALSE;
    m_hImageList = hImageList;
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    return std::exchange(m_hImageList, nullptr);
}

BOOL CImageList::DeleteImageList()
{
    if (!m_hImageList)
        return FALSE;
    return ImageList_Destroy(Detach());
}

int CImageList::GetImageCount() const
{
    return ImageList_GetImageCount(m_hImageList);
}

BOOL CImageList::SetImageCount(UINT uNewCount)
{
    return ImageList_SetImageCount(m_hImageList, uNewCount);
}

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask)
{
    if (!pbmImage)
        return -1;
    return ImageList_Add(m_hImageList, *pbmImage, pbmMask ? static_cast<HBITMAP>(*pbmMask) : nullptr);
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    if (!pbmImage)
        return -1;
    return ImageList_AddMasked(m_hImageList, *pbmImage, crMask);
}

BOOL CImageList::Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask)
{
    if (!pbmImage)
        return FALSE;
    return ImageList_Replace(m_hImageList, nImage, *pbmImage, pbmMask ? static_cast<HBITMAP>(*pbmMask) : nullptr);
}

BOOL CImageList::Remove(int nImage)
{
    return ImageList_Remove(m_hImageList, nImage);
}

COLORREF CImageList::SetBkColor(COLORREF cr)
{
    return ImageList_SetBkColor(m_hImageList, cr);
}

COLORREF CImageList::GetBkColor() const
{
    return ImageList_GetBkColor(m_hImageList);
}

BOOL CImageList::SetOverlayImage(int nImage, int nOverlay)
{
    return ImageList_SetOverlayImage(m_hImageList, nImage, nOverlay);
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    return pDC && ImageList_Draw(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, nStyle);
}

BOOL CImageList::DrawEx(CDC* pDC, int nImage, POINT pt, SIZE sz, COLORREF clrBk, COLORREF clrFg, UINT nStyle)
{
    return pDC && ImageList_DrawEx(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, sz.cx, sz.cy, clrBk, clrFg, nStyle);
}

BOOL CImageList::GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const
{
    return ImageList_GetImageInfo(m_hImageList, nImage, pImageInfo);
}

BOOL CImageList::GetIconSize(int* cx, int* cy) const
{
    return ImageList_GetIconSize(m_hImageList, cx, cy);
}

// --- CToolTipCtrl ----------------------------------------------------------------------------

namespace {

TOOLINFO toolOf(const CWnd* wnd, UINT_PTR id)
{
    TOOLINFO info {};
    info.cbSize = sizeof info;
    info.hwnd = wnd ? wnd->m_hWnd : nullptr;
    info.uId = id;
    return info;
}

LPARAM record(TOOLINFO& info)
{
    return reinterpret_cast<LPARAM>(&info);
}

} // namespace

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    return CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, pParentWnd ? pParentWnd->m_hWnd : nullptr, nullptr);
}

void CToolTipCtrl::Activate(BOOL bActivate)
{
    SendMessage(TTM_ACTIVATE, WPARAM(bActivate));
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    if (!pWnd)
        return FALSE;
    TOOLINFO info = toolOf(pWnd, nIDTool);
    if (lpRectTool) {
        info.rect = *lpRectTool;
    } else {
        info.uFlags = TTF_IDISHWND;
        info.uId = reinterpret_cast<UINT_PTR>(pWnd->m_hWnd);
        if (CWnd* parent = pWnd->GetParent())
            info.hwnd = parent->m_hWnd;
    }
    info.lpszText = const_cast<LPSTR>(lpszText);
    return SendMessage(TTM_ADDTOOL, 0, record(info)) != 0;
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFO info = toolOf(pWnd, nIDTool);
    if (pWnd && !nIDTool) {
        // A window added as a whole is kept under its parent.
        if (CWnd* parent = pWnd->GetParent())
            info.hwnd = parent->m_hWnd;
        info.uId = reinterpret_cast<UINT_PTR>(pWnd->m_hWnd);
    }
    SendMessage(TTM_DELTOOL, 0, record(info));
}

BOOL CToolTipCtrl::GetToolInfo(LPTOOLINFO lpToolInfo, CWnd* pWnd, UINT_PTR nIDTool) const
{
    if (!lpToolInfo)
        return FALSE;
    LPSTR buffer = lpToolInfo->lpszText;
    *lpToolInfo = toolOf(pWnd, nIDTool);
    lpToolInfo->lpszText = buffer;
    return SendMessage(TTM_GETTOOLINFO, 0, reinterpret_cast<LPARAM>(lpToolInfo)) != 0;
}

void CToolTipCtrl::SetToolInfo(LPTOOLINFO lpToolInfo)
{
    if (lpToolInfo)
        SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(lpToolInfo));
}

void CToolTipCtrl::UpdateTipText(LPCSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFO info = toolOf(pWnd, nIDTool);
    info.lpszText = const_cast<LPSTR>(lpszText);
    SendMessage(TTM_UPDATETIPTEXT, 0, record(info));
}

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect)
{
    if (!lpRect)
        return;
    TOOLINFO info = toolOf(pWnd, nIDTool);
    info.rect = *lpRect;
    SendMessage(TTM_NEWTOOLRECT, 0, record(info));
}

int CToolTipCtrl::GetToolCount() const
{
    return int(SendMessage(TTM_GETTOOLCOUNT));
}

void CToolTipCtrl::RelayEvent(LPMSG lpMsg)
{
    SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(lpMsg));
}

void CToolTipCtrl::SetDelayTime(UINT nDelay)
{
    SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, LPARAM(nDelay & 0xFFFF));
}

void CToolTipCtrl::SetDelayTime(DWORD dwDuration, int iTime)
{
    SendMessage(TTM_SETDELAYTIME, dwDuration, LPARAM(iTime & 0xFFFF));
}

int CToolTipCtrl::GetDelayTime(DWORD dwDuration) const
{
    return int(SendMessage(TTM_GETDELAYTIME, dwDuration));
}

void CToolTipCtrl::Pop()
{
    SendMessage(TTM_POP);
}

// --- CHeaderCtrl -----------------------------------------------------------------------------

BOOL CHeaderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_HEADER, nullptr, dwStyle, rect, pParentWnd, nID);
}

int CHeaderCtrl::GetItemCount() const
{
    return int(SendMessage(HDM_GETITEMCOUNT));
}

int CHeaderCtrl::InsertItem(int nPos, HDITEM* phdi)
{
    return int(SendMessage(HDM_INSERTITEMA, WPARAM(nPos), reinterpret_cast<LPARAM>(phdi)));
}

BOOL CHeaderCtrl::DeleteItem(int nPos)
{
    return SendMessage(HDM_DELETEITEM, WPARAM(nPos)) != 0;
}

BOOL CHeaderCtrl::GetItem(int nPos, HDITEM* pHeaderItem) const
{
    return SendMessage(HDM_GETITEMA, WPARAM(nPos), reinterpret_cast<LPARAM>(pHeaderItem)) != 0;
}

BOOL CHeaderCtrl::SetItem(int nPos, HDITEM* pHeaderItem)
{
    return SendMessage(HDM_SETITEMA, WPARAM(nPos), reinterpret_cast<LPARAM>(pHeaderItem)) != 0;
}

BOOL CHeaderCtrl::Layout(HDLAYOUT* pHeaderLayout)
{
    return SendMessage(HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(pHeaderLayout)) != 0;
}

BOOL CHeaderCtrl::GetItemRect(int nIndex, LPRECT lpRect) const
{
    return SendMessage(HDM_GETITEMRECT, WPARAM(nIndex), reinterpret_cast<LPARAM>(lpRect)) != 0;
}

int CHeaderCtrl::HitTest(LPHDHITTESTINFO pHeaderHitTestInfo)
{
    return int(SendMessage(HDM_HITTEST, 0, reinterpret_cast<LPARAM>(pHeaderHitTestInfo)));
}

CImageList* CHeaderCtrl::SetImageList(CImageList* pImageList)
{
    // The control keeps the handle; the caller keeps its object.
    SendMessage(HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(pImageList ? pImageList->m_hImageList : nullptr));
    return nullptr;
}

HIMAGELIST CHeaderCtrl::GetImageList() const
{
    return reinterpret_cast<HIMAGELIST>(SendMessage(HDM_GETIMAGELIST));
}
