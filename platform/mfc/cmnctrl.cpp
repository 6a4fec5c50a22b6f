// The wrappers of the common controls.
#include <platform/afx_cmn.hpp>

#include "handlemap.hpp"

#include <cstring>
#include <utility>
#include <vector>

// Wraps the common controls in C++ objects. An image list is not a window, so its wrapper holds an
// HIMAGELIST, passes it to the ImageList_ functions and destroys it unless it has been detached.
// The other classes are windows: a method packs its arguments into a control message, sends it to
// the object's window and casts the reply, so the window must have been created or attached first.
// Convenience overloads fill an item structure on the stack and hand it to the overload that sends
// it; that is enough because SendMessage returns only after the control has handled the message.
TW_IMPLEMENT_RUNTIMECLASS_ONLY(CImageList, CObject, nullptr)
TW_IMPLEMENT_RUNTIMECLASS_ONLY(CToolTipCtrl, CWnd, nullptr)
TW_IMPLEMENT_RUNTIMECLASS_ONLY(CHeaderCtrl, CWnd, nullptr)
TW_IMPLEMENT_RUNTIMECLASS_ONLY(CListCtrl, CWnd, nullptr)
TW_IMPLEMENT_RUNTIMECLASS_ONLY(CProgressCtrl, CWnd, nullptr)
TW_IMPLEMENT_RUNTIMECLASS_ONLY(CSliderCtrl, CWnd, nullptr)
TW_IMPLEMENT_RUNTIMECLASS_ONLY(CSpinButtonCtrl, CWnd, nullptr)
TW_IMPLEMENT_RUNTIMECLASS_ONLY(CTabCtrl, CWnd, nullptr)
TW_IMPLEMENT_RUNTIMECLASS_ONLY(CTreeCtrl, CWnd, nullptr)

// --- CImageList ------------------------------------------------------------------------------

CImageList::~CImageList()
{
    // The object owns its handle, so a list that must outlive it has to be taken out with Detach
    // first. With no handle held this does nothing.
    DeleteImageList();
}

// An object takes one list in its lifetime unless that list is deleted or detached: a second
// Create fails and leaves the current list as it was, so no handle is overwritten and leaked.
BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    if (m_hImageList)
        return FALSE;
    m_hImageList = ImageList_Create(cx, cy, nFlags, nInitial, nGrow);
    return m_hImageList != nullptr;
}

BOOL CImageList::Create(int cx, int cy, BOOL bMask, int nInitial, int nGrow)
{
    // The UINT conversion selects the overload taking flags. A plain int would convert equally
    // well to BOOL, which is an int, and the call would come back to this overload without end.
    return Create(cx, cy, UINT(bMask ? ILC_COLOR | ILC_MASK : ILC_COLOR), nInitial, nGrow);
}

// Builds the list from a bitmap resource holding the images side by side. The bitmap's height
// becomes the image height and its width divided by cx gives the initial count. If any step fails
// the object is left empty, so Create can be tried again.
BOOL CImageList::Create(LPCSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask)
{
    if (m_hImageList)
        return FALSE;
    HBITMAP bitmap = LoadBitmap(AfxGetResourceHandle(), lpszBitmapID);
    BITMAP info {};
    // Either failure ends here: the resource was not found, or its dimensions could not be read.
    // Only in the second case is there a bitmap to delete.
    if (!bitmap || !GetObject(bitmap, sizeof info, &info)) {
        if (bitmap)
            DeleteObject(bitmap);
        return FALSE;
    }
    // CLR_NONE asks for a list without a mask; any other colour marks the transparent pixels.
    bool masked = crMask != CLR_NONE;
    // A bitmap 64 wide with cx 16 gives 64 / 16 = 4 images. The test on cx keeps a zero width from
    // dividing by zero; the list creation then gets a count of 0.
    m_hImageList = ImageList_Create(cx, info.bmHeight, masked ? ILC_MASK : ILC_COLOR,
                                    cx > 0 ? info.bmWidth / cx : 0, nGrow);
    // Both add functions return the index of the first new image or -1, so 0 is a success and the
    // comparison has to be >= 0. When no list was created the add is not tried.
    bool added = m_hImageList
        && (masked ? ImageList_AddMasked(m_hImageList, bitmap, crMask) : ImageList_Add(m_hImageList, bitmap, nullptr))
            >= 0;
    // The image list holds its own copy of the pixels, so the bitmap goes whether or not the add
    // worked.
    DeleteObject(bitmap);
    // Drops a list that was created but not filled, so that the handle is non-null only after a
    // successful Create.
    if (!added)
        DeleteImageList();
    return added;
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    return Create(MAKEINTRESOURCE(nBitmapID), cx, nGrow, crMask);
}

// Takes over ownership: from here on the destructor destroys the handle. Refused when a list is
// already held, in which case the caller still owns hImageList.
BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    if (m_hImageList || !hImageList)
        return FALSE;
    m_hImageList = hImageList;
    return TRUE;
}

// Gives ownership to the caller and empties the object in one step. The result is null if nothing
// was held.
HIMAGELIST CImageList::Detach()
{
    return std::exchange(m_hImageList, nullptr);
}

BOOL CImageList::DeleteImageList()
{
    if (!m_hImageList)
        return FALSE;
    // Detach clears the member before the list is destroyed, so the object never keeps a dead
    // handle, and a second call returns FALSE at the test above.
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

// Returns the index of the first image added, or -1 on failure. One bitmap several images wide
// adds several. A null pbmMask means that no mask is given.
int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask)
{
    if (!pbmImage)
        return -1;
    return ImageList_Add(m_hImageList, *pbmImage, pbmMask ? static_cast<HBITMAP>(*pbmMask) : nullptr);
}

// The colour version: pixels of crMask become the transparent ones, which needs a list created
// with a mask.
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

// Images after the removed one move down by one index, so indexes stored elsewhere, in items of a
// control for instance, then name a different image. An index of -1 removes every image.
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

// Makes image nImage available as overlay number nOverlay. Overlays count from 1, and a draw call
// picks one through INDEXTOOVERLAYMASK in its style.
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

// Fills in the pair that identifies a tool to the tooltip control, the window and the id. cbSize
// must be set because the control uses it to tell which layout of the structure it was given. The
// remaining members are zero, so callers set only what their message needs.
TOOLINFO toolOf(const CWnd* wnd, UINT_PTR id)
{
    TOOLINFO info {};
    info.cbSize = sizeof info;
    info.hwnd = wnd ? wnd->m_hWnd : nullptr;
    info.uId = id;
    return info;
}

// Takes a reference to a non-const object, so a temporary returned by toolOf cannot be passed
// directly; the structure has to be a named local that lasts through the SendMessage.
LPARAM record(TOOLINFO& info)
{
    return reinterpret_cast<LPARAM>(&info);
}

} // namespace

// The parent given here is the owner of a popup, not a containing window, so the tip can extend
// beyond it. Position and size are left to the control, which places itself when a tip is shown.
BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    return CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, pParentWnd ? pParentWnd->m_hWnd : nullptr, nullptr);
}

void CToolTipCtrl::Activate(BOOL bActivate)
{
    SendMessage(TTM_ACTIVATE, WPARAM(bActivate));
}

// Registers either a rectangle inside pWnd, named by nIDTool, or, with no rectangle, the window as
// a whole. In the second case nIDTool is not used. TTF_SUBCLASS is not set in either, so the
// tooltip sees the mouse only through messages passed to RelayEvent.
BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    if (!pWnd)
        return FALSE;
    TOOLINFO info = toolOf(pWnd, nIDTool);
    if (lpRectTool) {
        info.rect = *lpRectTool;
    } else {
        // TTF_IDISHWND tells the control that uId is a window handle. The tool is filed under the
        // parent, which makes the key (parent, window); a window without a parent is filed under
        // itself.
        info.uFlags = TTF_IDISHWND;
        info.uId = reinterpret_cast<UINT_PTR>(pWnd->m_hWnd);
        if (CWnd* parent = pWnd->GetParent())
            info.hwnd = parent->m_hWnd;
    }
    // The const_cast only satisfies the structure's type: the control reads the text when a tool
    // is added. LPSTR_TEXTCALLBACK may be passed to have the text asked for when the tip is shown.
    info.lpszText = const_cast<LPSTR>(lpszText);
    return SendMessage(TTM_ADDTOOL, 0, record(info)) != 0;
}

// An id of 0 means the whole window, matching AddTool without a rectangle; any other id means a
// rectangle tool of pWnd.
void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFO info = toolOf(pWnd, nIDTool);
    if (pWnd && !nIDTool) {
        // A window added as a whole is kept under its parent.
        if (CWnd* parent = pWnd->GetParent())
            info.hwnd = parent->m_hWnd;
        // The same key that AddTool builds for a whole window. The two must change together, or
        // tools could be added that this no longer finds.
        info.uId = reinterpret_cast<UINT_PTR>(pWnd->m_hWnd);
    }
    SendMessage(TTM_DELTOOL, 0, record(info));
}

BOOL CToolTipCtrl::GetToolInfo(LPTOOLINFO lpToolInfo, CWnd* pWnd, UINT_PTR nIDTool) const
{
    if (!lpToolInfo)
        return FALSE;
    // lpszText is the caller's buffer for the tip's text. The assignment that follows overwrites
    // the whole structure, so the pointer is saved before it and put back after.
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

// Moves a rectangle tool, for instance after pWnd was laid out anew. The rectangle is in the
// client coordinates of pWnd, and the tool's text is untouched.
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

// Passes a mouse message on so that the control can start, stop or move a tip. It is meant to be
// called from the message loop or a PreTranslateMessage before the message is dispatched.
void CToolTipCtrl::RelayEvent(LPMSG lpMsg)
{
    SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(lpMsg));
}

// Sets one base delay in milliseconds, from which the control works out all three of its times.
// Only the low 16 bits travel: 70000 would arrive as 70000 - 65536 = 4464.
void CToolTipCtrl::SetDelayTime(UINT nDelay)
{
    SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, LPARAM(nDelay & 0xFFFF));
}

// Despite its name dwDuration selects which delay to set, one of the TTDT_ values; the time itself
// is iTime, in milliseconds, again cut to 16 bits.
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

// Returns the index of the new item, or -1 on failure. A position past the last item appends.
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

// Does not move the header: the control fills the WINDOWPOS that pHeaderLayout points to with the
// place it wants inside the given rectangle, and shrinks the rectangle by its height. The caller
// then applies both.
BOOL CHeaderCtrl::Layout(HDLAYOUT* pHeaderLayout)
{
    return SendMessage(HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(pHeaderLayout)) != 0;
}

BOOL CHeaderCtrl::GetItemRect(int nIndex, LPRECT lpRect) const
{
    return SendMessage(HDM_GETITEMRECT, WPARAM(nIndex), reinterpret_cast<LPARAM>(lpRect)) != 0;
}

// Returns the index of the item hit, or -1. The point in the structure is in client coordinates,
// and the flags come back in the same structure.
int CHeaderCtrl::HitTest(LPHDHITTESTINFO pHeaderHitTestInfo)
{
    return int(SendMessage(HDM_HITTEST, 0, reinterpret_cast<LPARAM>(pHeaderHitTestInfo)));
}

CImageList* CHeaderCtrl::SetImageList(CImageList* pImageList)
{
    // The control keeps the handle; the caller keeps its object.
    SendMessage(HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(pImageList ? pImageList->m_hImageList : nullptr));
    // The result is null whatever list was set before. A caller that needs the earlier handle
    // reads it with GetImageList before this call.
    return nullptr;
}

HIMAGELIST CHeaderCtrl::GetImageList() const
{
    return reinterpret_cast<HIMAGELIST>(SendMessage(HDM_GETIMAGELIST));
}

// --- CListCtrl -------------------------------------------------------------------------------

namespace {

// The temporary object of a child window, of the wrapper's class, unless the
// window has a permanent object; null when a plain temporary exists already.
template <class Wrapper>
Wrapper* typedChild(HWND window)
{
    // A control may have no such child, for instance no edit box while no label is being edited;
    // the caller then gets null.
    if (!window)
        return nullptr;
    // The lambda builds the wrapper for a handle that has no object yet. The map's object belongs
    // to the framework, so callers must not delete it or keep it beyond the current message.
    CWnd* found = tw::afx::threadMaps().windows.find(window, [window] {
        auto* made = new Wrapper;
        made->m_hWnd = window;
        return made;
    });
    // The object found may have been made earlier as another class. The dynamic_cast turns that
    // into null, where a static_cast would hand out a pointer of the wrong type.
    return dynamic_cast<Wrapper*>(found);
}

// Turns any object pointer into a message parameter. T is also deduced as const, so a const
// LVITEM* passes without a const_cast; whether the control writes through it depends on the
// message.
template <class T>
LPARAM address(T* p)
{
    return reinterpret_cast<LPARAM>(p);
}

} // namespace

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_LISTVIEW, nullptr, dwStyle, rect, pParentWnd, nID);
}

// The zero wParam is an empty mask, which makes the new value replace the whole set of extended
// styles. To add one style, combine it with GetExtendedStyle first. Returns the previous set.
DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle)
{
    return DWORD(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LPARAM(dwNewStyle)));
}

DWORD CListCtrl::GetExtendedStyle() const
{
    return DWORD(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE));
}

COLORREF CListCtrl::GetBkColor() const
{
    return COLORREF(SendMessage(LVM_GETBKCOLOR));
}

BOOL CListCtrl::SetBkColor(COLORREF cr)
{
    return SendMessage(LVM_SETBKCOLOR, 0, LPARAM(cr)) != 0;
}

COLORREF CListCtrl::GetTextColor() const
{
    return COLORREF(SendMessage(LVM_GETTEXTCOLOR));
}

BOOL CListCtrl::SetTextColor(COLORREF cr)
{
    return SendMessage(LVM_SETTEXTCOLOR, 0, LPARAM(cr)) != 0;
}

COLORREF CListCtrl::GetTextBkColor() const
{
    return COLORREF(SendMessage(LVM_GETTEXTBKCOLOR));
}

BOOL CListCtrl::SetTextBkColor(COLORREF cr)
{
    return SendMessage(LVM_SETTEXTBKCOLOR, 0, LPARAM(cr)) != 0;
}

// Returns the previous list's handle. Unless the control has LVS_SHAREIMAGELISTS it destroys its
// image lists along with itself, while a CImageList destroys its own handle too; so set that
// style, or Detach the list from its object. A null pImageList removes the list.
HIMAGELIST CListCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    return reinterpret_cast<HIMAGELIST>(SendMessage(LVM_SETIMAGELIST, WPARAM(nImageListType),
                                                    address(pImageList ? pImageList->m_hImageList : nullptr)));
}

HIMAGELIST CListCtrl::GetImageList(int nImageListType) const
{
    return reinterpret_cast<HIMAGELIST>(SendMessage(LVM_GETIMAGELIST, WPARAM(nImageListType)));
}

int CListCtrl::GetItemCount() const
{
    return int(SendMessage(LVM_GETITEMCOUNT));
}

// For an ordinary list this only reserves memory ahead of many inserts. For an LVS_OWNERDATA list
// it sets the actual number of items.
BOOL CListCtrl::SetItemCount(int nItems)
{
    return SendMessage(LVM_SETITEMCOUNT, WPARAM(nItems)) != 0;
}

// Returns the index the item received, or -1. In a sorted list this can differ from the iItem
// asked for, so later calls should use the returned index.
int CListCtrl::InsertItem(const LVITEM* pItem)
{
    return int(SendMessage(LVM_INSERTITEMA, 0, address(pItem)));
}

int CListCtrl::InsertItem(int nItem, LPCSTR lpszItem)
{
    return InsertItem(nItem, lpszItem, -1);
}

int CListCtrl::InsertItem(int nItem, LPCSTR lpszItem, int nImage)
{
    LVITEM item {};
    // A negative image, which the overload above passes as -1, leaves LVIF_IMAGE out, so the
    // iImage set below is ignored and the item gets no explicit image.
    item.mask = LVIF_TEXT | (nImage >= 0 ? LVIF_IMAGE : 0);
    item.iItem = nItem;
    item.pszText = const_cast<LPSTR>(lpszItem);
    item.iImage = nImage;
    return InsertItem(&item);
}

BOOL CListCtrl::SetItem(const LVITEM* pItem)
{
    return SendMessage(LVM_SETITEMA, 0, address(pItem)) != 0;
}

// The mask decides which of the arguments count; the rest may be zero or null. That lets
// SetItemData go through here without disturbing text, image or state.
BOOL CListCtrl::SetItem(int nItem, int nSubItem, UINT nMask, LPCSTR lpszItem, int nImage, UINT nState,
                        UINT nStateMask, LPARAM lParam)
{
    // The order is that of LVITEM's members: the 0 before nImage is the text capacity, unused when
    // setting, and the last one is the indent.
    LVITEM item { nMask, nItem, nSubItem, nState, nStateMask, const_cast<LPSTR>(lpszItem), 0, nImage, lParam, 0 };
    return SetItem(&item);
}

BOOL CListCtrl::GetItem(LVITEM* pItem) const
{
    return SendMessage(LVM_GETITEMA, 0, address(pItem)) != 0;
}

// The row travels in wParam, so the structure carries just the sub-item and the text and needs no
// mask. Sub-item 0 is the label.
BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCSTR lpszText)
{
    LVITEM item {};
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPSTR>(lpszText);
    return SendMessage(LVM_SETITEMTEXTA, WPARAM(nItem), address(&item)) != 0;
}

// Copies at most nLen - 1 characters and a terminator, and returns the number copied. A result of
// nLen - 1 may therefore be a cut text, which the overload below relies on.
int CListCtrl::GetItemText(int nItem, int nSubItem, LPSTR lpszText, int nLen) const
{
    LVITEM item {};
    item.iSubItem = nSubItem;
    item.pszText = lpszText;
    item.cchTextMax = nLen;
    return int(SendMessage(LVM_GETITEMTEXTA, WPARAM(nItem), address(&item)));
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    // Labels and sub-item texts are asked for in growing buffers until one
    // holds the whole text.
    for (int size = 256; size <= (1 << 20); size *= 4) {
        std::vector<char> buffer(std::size_t(size), '\0');
        int length = GetItemText(nItem, nSubItem, buffer.data(), size);
        // A full buffer cannot be told from a cut text, so it counts as cut. With 256 bytes a text
        // of 254 characters is taken at once; one of 255 is read again with 1024.
        if (length < size - 1)
            return CString(buffer.data());
    }
    // Reached when even the last of the seven sizes, 256 up to 1048576, was filled; such a text is
    // given back as empty.
    return CString();
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    return SetItem(nItem, 0, LVIF_PARAM, nullptr, 0, 0, 0, LPARAM(dwData));
}

// Returns 0 both when the item cannot be read and when 0 was stored, so the two cannot be told
// apart here.
DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    LVITEM item {};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    return GetItem(&item) ? DWORD_PTR(item.lParam) : 0;
}

// Changes only the bits named in nMask. State 0 with mask LVIS_SELECTED deselects and leaves the
// focus alone; an nItem of -1 applies the change to every item.
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    LVITEM item {};
    item.state = nState;
    item.stateMask = nMask;
    return SendMessage(LVM_SETITEMSTATE, WPARAM(nItem), address(&item)) != 0;
}

BOOL CListCtrl::SetItemState(int nItem, LVITEM* pItem)
{
    return pItem && SendMessage(LVM_SETITEMSTATE, WPARAM(nItem), address(pItem)) != 0;
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const
{
    return UINT(SendMessage(LVM_GETITEMSTATE, WPARAM(nItem), LPARAM(nMask)));
}

BOOL CListCtrl::DeleteItem(int nItem)
{
    return SendMessage(LVM_DELETEITEM, WPARAM(nItem)) != 0;
}

BOOL CListCtrl::DeleteAllItems()
{
    return SendMessage(LVM_DELETEALLITEMS) != 0;
}

// Searches after nItem, which is itself left out, so -1 starts at the first item. Returns -1 when
// nothing matches the flags.
int CListCtrl::GetNextItem(int nItem, int nFlags) const
{
    return int(SendMessage(LVM_GETNEXTITEM, WPARAM(nItem), LPARAM(nFlags)));
}

UINT CListCtrl::GetSelectedCount() const
{
    return UINT(SendMessage(LVM_GETSELECTEDCOUNT));
}

POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    // A position is the item's index plus one, so that null ends the walk.
    int first = GetNextItem(-1, LVNI_SELECTED);
    // With nothing selected the search gives -1 and the position is -1 + 1 = 0, null. Item 0
    // becomes position 1 and so stays distinct from the end.
    return reinterpret_cast<POSITION>(static_cast<INT_PTR>(first + 1));
}

// Returns the item pos stands for and moves pos to the next one, so pos must not be null. With
// items 0 and 3 selected the positions run 1, 4, null and the results are 0, 3. The next index is
// fixed before the caller gets the current one, so deleting the returned item shifts what pos
// refers to.
int CListCtrl::GetNextSelectedItem(POSITION& pos) const
{
    int current = int(reinterpret_cast<INT_PTR>(pos)) - 1;
    int next = GetNextItem(current, LVNI_SELECTED);
    pos = reinterpret_cast<POSITION>(static_cast<INT_PTR>(next + 1));
    return current;
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
{
    if (!lpRect)
        return FALSE;
    // The message uses the rectangle both ways: on entry left holds the part wanted, such as
    // LVIR_BOUNDS or LVIR_LABEL, and on return the structure holds the coordinates.
    lpRect->left = LONG(nCode);
    return SendMessage(LVM_GETITEMRECT, WPARAM(nItem), address(lpRect)) != 0;
}

BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref)
{
    // Here two members carry input: left the part wanted and top the sub-item, counted from 1. The
    // control overwrites both with the result.
    ref.left = nArea;
    ref.top = iSubItem;
    return SendMessage(LVM_GETSUBITEMRECT, WPARAM(iItem), address(static_cast<RECT*>(&ref))) != 0;
}

BOOL CListCtrl::GetItemPosition(int nItem, LPPOINT lpPoint) const
{
    return SendMessage(LVM_GETITEMPOSITION, WPARAM(nItem), address(lpPoint)) != 0;
}

BOOL CListCtrl::SetItemPosition(int nItem, POINT pt)
{
    // The coordinates are packed as two 16-bit halves, so each must fit a short.
    return SendMessage(LVM_SETITEMPOSITION, WPARAM(nItem), MAKELPARAM(pt.x, pt.y)) != 0;
}

int CListCtrl::HitTest(LVHITTESTINFO* pHitTestInfo) const
{
    return int(SendMessage(LVM_HITTEST, 0, address(pHitTestInfo)));
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    LVHITTESTINFO info { pt, 0, -1, 0 };
    int hit = HitTest(&info);
    // The flags are filled in on a miss too, where they tell on which side of the items the point
    // lies. A caller interested only in the index passes null.
    if (pFlags)
        *pFlags = info.flags;
    return hit;
}

int CListCtrl::SubItemHitTest(LPLVHITTESTINFO pInfo)
{
    return int(SendMessage(LVM_SUBITEMHITTEST, 0, address(pInfo)));
}

int CListCtrl::GetStringWidth(LPCSTR lpsz) const
{
    return int(SendMessage(LVM_GETSTRINGWIDTHA, 0, address(lpsz)));
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK)
{
    return SendMessage(LVM_ENSUREVISIBLE, WPARAM(nItem), LPARAM(bPartialOK)) != 0;
}

BOOL CListCtrl::RedrawItems(int nFirst, int nLast)
{
    return SendMessage(LVM_REDRAWITEMS, WPARAM(nFirst), LPARAM(nLast)) != 0;
}

BOOL CListCtrl::Update(int nItem)
{
    return SendMessage(LVM_UPDATE, WPARAM(nItem)) != 0;
}

BOOL CListCtrl::Arrange(UINT nCode)
{
    return SendMessage(LVM_ARRANGE, WPARAM(nCode)) != 0;
}

int CListCtrl::GetTopIndex() const
{
    return int(SendMessage(LVM_GETTOPINDEX));
}

int CListCtrl::GetCountPerPage() const
{
    return int(SendMessage(LVM_GETCOUNTPERPAGE));
}

// The comparison function gets the two items' data values, as set by SetItemData, not their
// indexes, and dwData as its third argument. Items whose data was never set cannot be told apart
// by it. Indexes change with the sort.
BOOL CListCtrl::SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData)
{
    return SendMessage(LVM_SORTITEMS, WPARAM(dwData), reinterpret_cast<LPARAM>(pfnCompare)) != 0;
}

int CListCtrl::InsertColumn(int nCol, const LVCOLUMN* pColumn)
{
    return int(SendMessage(LVM_INSERTCOLUMNA, WPARAM(nCol), address(pColumn)));
}

int CListCtrl::InsertColumn(int nCol, LPCSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    LVCOLUMN column {};
    // A negative width or sub-item drops its flag, so the control uses its own default and ignores
    // the negative number stored below. The format and heading are always sent.
    column.mask = LVCF_FMT | LVCF_TEXT | (nWidth >= 0 ? LVCF_WIDTH : 0) | (nSubItem >= 0 ? LVCF_SUBITEM : 0);
    column.fmt = nFormat;
    column.cx = nWidth;
    column.pszText = const_cast<LPSTR>(lpszColumnHeading);
    column.iSubItem = nSubItem;
    return InsertColumn(nCol, &column);
}

BOOL CListCtrl::SetColumn(int nCol, const LVCOLUMN* pColumn)
{
    return SendMessage(LVM_SETCOLUMNA, WPARAM(nCol), address(pColumn)) != 0;
}

BOOL CListCtrl::GetColumn(int nCol, LVCOLUMN* pColumn) const
{
    return SendMessage(LVM_GETCOLUMNA, WPARAM(nCol), address(pColumn)) != 0;
}

BOOL CListCtrl::DeleteColumn(int nCol)
{
    return SendMessage(LVM_DELETECOLUMN, WPARAM(nCol)) != 0;
}

int CListCtrl::GetColumnWidth(int nCol) const
{
    return int(SendMessage(LVM_GETCOLUMNWIDTH, WPARAM(nCol)));
}

// The width is the low 16 bits of lParam. The special values survive the packing: LVSCW_AUTOSIZE,
// -1, goes out as 0xFFFF, which the control reads as a signed short.
BOOL CListCtrl::SetColumnWidth(int nCol, int cx)
{
    return SendMessage(LVM_SETCOLUMNWIDTH, WPARAM(nCol), MAKELPARAM(cx, 0)) != 0;
}

// Null if the control has no header or if the header's window already has an object of another
// class. The result belongs to the framework, as for the edit controls below.
CHeaderCtrl* CListCtrl::GetHeaderCtrl()
{
    return typedChild<CHeaderCtrl>(reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER)));
}

// Starts editing, which needs the LVS_EDITLABELS style and the focus on the control. The edit
// window lasts only until editing ends, so the pointer must not be stored.
CEdit* CListCtrl::EditLabel(int nItem)
{
    return typedChild<CEdit>(reinterpret_cast<HWND>(SendMessage(LVM_EDITLABELA, WPARAM(nItem))));
}

CEdit* CListCtrl::GetEditControl() const
{
    return typedChild<CEdit>(reinterpret_cast<HWND>(SendMessage(LVM_GETEDITCONTROL)));
}

// These three are what OnChildNotify calls for an owner-drawn list. The empty bodies draw and
// measure nothing, and the comparison calls any two items equal.
void CListCtrl::DrawItem(LPDRAWITEMSTRUCT) { }
void CListCtrl::MeasureItem(LPMEASUREITEMSTRUCT) { }
int CListCtrl::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }

// Handles the owner-draw messages that come back to the control from its parent. TRUE tells the
// caller that the message is dealt with and *pResult holds the answer; FALSE leaves *pResult
// unwritten by the code below.
BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // A reflection entry of the object's own map comes first.
    if (CWnd::OnChildNotify(message, wParam, lParam, pResult))
        return TRUE;
    // The cases below read lParam as a pointer to a structure, so a null one is turned away before
    // any of them runs.
    if (!lParam)
        return FALSE;
    // Drawing and measuring answer TRUE; only the comparison replaces this with its own result, an
    // order of negative, zero or positive.
    LRESULT result = TRUE;
    switch (message) {
    case WM_DRAWITEM:
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        break;
    case WM_MEASUREITEM:
        MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        break;
    case WM_COMPAREITEM:
        result = CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        break;
    default:
        return FALSE;
    }
    if (pResult)
        *pResult = result;
    return TRUE;
}

// --- CProgressCtrl ---------------------------------------------------------------------------

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(PROGRESS_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}

// Both limits are packed into 16-bit halves; SetRange32 takes larger ones.
void CProgressCtrl::SetRange(short nLower, short nUpper)
{
    SendMessage(PBM_SETRANGE, 0, MAKELPARAM(nLower, nUpper));
}

void CProgressCtrl::SetRange32(int nLower, int nUpper)
{
    SendMessage(PBM_SETRANGE32, WPARAM(nLower), LPARAM(nUpper));
}

void CProgressCtrl::GetRange(int& nLower, int& nUpper) const
{
    PBRANGE range {};
    // TRUE only selects which limit the message returns, and that reply is dropped: both limits
    // are read from the structure, which carries full ints.
    SendMessage(PBM_GETRANGE, TRUE, address(&range));
    nLower = range.iLow;
    nUpper = range.iHigh;
}

// Returns the position before the change, as OffsetPos and StepIt do, not the new one.
int CProgressCtrl::SetPos(int nPos)
{
    return int(SendMessage(PBM_SETPOS, WPARAM(nPos)));
}

int CProgressCtrl::GetPos() const
{
    return int(SendMessage(PBM_GETPOS));
}

int CProgressCtrl::OffsetPos(int nPos)
{
    return int(SendMessage(PBM_DELTAPOS, WPARAM(nPos)));
}

int CProgressCtrl::SetStep(int nStep)
{
    return int(SendMessage(PBM_SETSTEP, WPARAM(nStep)));
}

// Advances by the amount given to SetStep. Passing the upper limit starts again from the lower
// one, unlike OffsetPos, which stops at the limit.
int CProgressCtrl::StepIt()
{
    return int(SendMessage(PBM_STEPIT));
}

// --- CSliderCtrl -----------------------------------------------------------------------------

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(TRACKBAR_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}

int CSliderCtrl::GetLineSize() const { return int(SendMessage(TBM_GETLINESIZE)); }
// The size goes in lParam and wParam stays 0; the previous size is returned. SetPageSize works the
// same way.
int CSliderCtrl::SetLineSize(int nSize) { return int(SendMessage(TBM_SETLINESIZE, 0, LPARAM(nSize))); }
int CSliderCtrl::GetPageSize() const { return int(SendMessage(TBM_GETPAGESIZE)); }
int CSliderCtrl::SetPageSize(int nSize) { return int(SendMessage(TBM_SETPAGESIZE, 0, LPARAM(nSize))); }
int CSliderCtrl::GetRangeMax() const { return int(SendMessage(TBM_GETRANGEMAX)); }
int CSliderCtrl::GetRangeMin() const { return int(SendMessage(TBM_GETRANGEMIN)); }

void CSliderCtrl::GetRange(int& nMin, int& nMax) const
{
    nMin = GetRangeMin();
    nMax = GetRangeMax();
}

// Raising the minimum above the current position moves the position too, so GetPos can change
// without a SetPos.
void CSliderCtrl::SetRangeMin(int nMin, BOOL bRedraw)
{
    SendMessage(TBM_SETRANGEMIN, WPARAM(bRedraw), LPARAM(nMin));
}

void CSliderCtrl::SetRangeMax(int nMax, BOOL bRedraw)
{
    SendMessage(TBM_SETRANGEMAX, WPARAM(bRedraw), LPARAM(nMax));
}

void CSliderCtrl::SetRange(int nMin, int nMax, BOOL bRedraw)
{
    // The whole ints, not the 16-bit halves TBM_SETRANGE packs.
    SendMessage(TBM_SETRANGEMIN, FALSE, LPARAM(nMin));
    // The first message does not redraw, so the control is painted at most once, when both limits
    // are in place.
    SendMessage(TBM_SETRANGEMAX, WPARAM(bRedraw), LPARAM(nMax));
}

void CSliderCtrl::GetSelection(int& nMin, int& nMax) const
{
    nMin = int(SendMessage(TBM_GETSELSTART));
    nMax = int(SendMessage(TBM_GETSELEND));
}

// Has an effect only on a control with TBS_ENABLESELRANGE. As in SetRange, only the second message
// redraws.
void CSliderCtrl::SetSelection(int nMin, int nMax)
{
    SendMessage(TBM_SETSELSTART, FALSE, LPARAM(nMin));
    SendMessage(TBM_SETSELEND, TRUE, LPARAM(nMax));
}

void CSliderCtrl::ClearSel(BOOL bRedraw) { SendMessage(TBM_CLEARSEL, WPARAM(bRedraw)); }
void CSliderCtrl::GetChannelRect(LPRECT lprc) const { SendMessage(TBM_GETCHANNELRECT, 0, address(lprc)); }
void CSliderCtrl::GetThumbRect(LPRECT lprc) const { SendMessage(TBM_GETTHUMBRECT, 0, address(lprc)); }
int CSliderCtrl::GetPos() const { return int(SendMessage(TBM_GETPOS)); }
// TRUE makes the control redraw its thumb at the new place.
void CSliderCtrl::SetPos(int nPos) { SendMessage(TBM_SETPOS, TRUE, LPARAM(nPos)); }
UINT CSliderCtrl::GetNumTics() const { return UINT(SendMessage(TBM_GETNUMTICS)); }
// Tick indexes count from 0 and leave out the marks at the two ends of the range. The result is
// the tick's value, while GetTicPos gives its place in client coordinates; both give -1 for an
// index that does not exist.
int CSliderCtrl::GetTic(int nTic) const { return int(SendMessage(TBM_GETTIC, WPARAM(nTic))); }
int CSliderCtrl::GetTicPos(int nTic) const { return int(SendMessage(TBM_GETTICPOS, WPARAM(nTic))); }
BOOL CSliderCtrl::SetTic(int nTic) { return SendMessage(TBM_SETTIC, 0, LPARAM(nTic)) != 0; }
// Works only on a control with TBS_AUTOTICKS; otherwise marks are placed one by one with SetTic.
void CSliderCtrl::SetTicFreq(int nFreq) { SendMessage(TBM_SETTICFREQ, WPARAM(nFreq)); }
void CSliderCtrl::ClearTics(BOOL bRedraw) { SendMessage(TBM_CLEARTICS, WPARAM(bRedraw)); }

// --- CSpinButtonCtrl -------------------------------------------------------------------------

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(UPDOWN_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}

// nAccel is the number of entries at pAccel, not an index. The entries should be in ascending
// order of their time.
BOOL CSpinButtonCtrl::SetAccel(int nAccel, UDACCEL* pAccel)
{
    return SendMessage(UDM_SETACCEL, WPARAM(nAccel), address(pAccel)) != 0;
}

// Copies up to nAccel entries to pAccel. With a count of 0 and a null array it just returns how
// many there are.
UINT CSpinButtonCtrl::GetAccel(int nAccel, UDACCEL* pAccel) const
{
    return UINT(SendMessage(UDM_GETACCEL, WPARAM(nAccel), address(pAccel)));
}

int CSpinButtonCtrl::SetBase(int nBase) { return int(SendMessage(UDM_SETBASE, WPARAM(nBase))); }
UINT CSpinButtonCtrl::GetBase() const { return UINT(SendMessage(UDM_GETBASE)); }

// Returns the previous buddy, wrapped by FromHandle as a possibly temporary object that should not
// be stored. The control does not take ownership of the buddy.
CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy)
{
    return CWnd::FromHandle(reinterpret_cast<HWND>(
        SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(pWndBuddy ? pWndBuddy->m_hWnd : nullptr))));
}

CWnd* CSpinButtonCtrl::GetBuddy() const
{
    return CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY)));
}

int CSpinButtonCtrl::SetPos(int nPos)
{
    // The reply is the old position as a 16-bit value; going through short restores its sign, so
    // 0xFFFB comes back as -5 and not 65531.
    return short(SendMessage(UDM_SETPOS, 0, MAKELPARAM(nPos, 0)));
}

int CSpinButtonCtrl::GetPos() const
{
    // The high word is the control's error flag, non-zero when the buddy's text could not be read
    // as a number. LOWORD drops it, so an invalid entry is not reported here.
    return short(LOWORD(SendMessage(UDM_GETPOS)));
}

void CSpinButtonCtrl::SetRange(short nLower, short nUpper)
{
    // The message wants the upper limit in the low word, hence the swapped order: a range of 0 to
    // 100 is sent as 0x00000064. An upper limit below the lower one is allowed and reverses the
    // arrows.
    SendMessage(UDM_SETRANGE, 0, MAKELPARAM(nUpper, nLower));
}

void CSpinButtonCtrl::SetRange32(int nLower, int nUpper)
{
    SendMessage(UDM_SETRANGE32, WPARAM(nLower), LPARAM(nUpper));
}

DWORD CSpinButtonCtrl::GetRange() const
{
    return DWORD(SendMessage(UDM_GETRANGE));
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const
{
    DWORD range = GetRange();
    // Takes apart the packing of SetRange, upper limit from the low word and lower from the high.
    // The short casts keep negative limits: a high word of 0xFFF6 gives -10.
    upper = short(LOWORD(range));
    lower = short(HIWORD(range));
}

void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const
{
    // The control writes through both parameters, so here even wParam is a pointer.
    SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), address(&upper));
}

// --- CTabCtrl --------------------------------------------------------------------------------

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_TABCONTROL, nullptr, dwStyle, rect, pParentWnd, nID);
}

HIMAGELIST CTabCtrl::GetImageList() const
{
    return reinterpret_cast<HIMAGELIST>(SendMessage(TCM_GETIMAGELIST));
}

// Returns the previous list's handle. The tab control does not destroy its image list, so the
// CImageList must stay alive as long as the control uses it.
HIMAGELIST CTabCtrl::SetImageList(CImageList* pImageList)
{
    return reinterpret_cast<HIMAGELIST>(
        SendMessage(TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(pImageList ? pImageList->m_hImageList : nullptr)));
}

int CTabCtrl::GetItemCount() const { return int(SendMessage(TCM_GETITEMCOUNT)); }

BOOL CTabCtrl::GetItem(int nItem, TCITEM* pTabCtrlItem) const
{
    return SendMessage(TCM_GETITEMA, WPARAM(nItem), address(pTabCtrlItem)) != 0;
}

BOOL CTabCtrl::SetItem(int nItem, TCITEM* pTabCtrlItem)
{
    return SendMessage(TCM_SETITEMA, WPARAM(nItem), address(pTabCtrlItem)) != 0;
}

LONG CTabCtrl::InsertItem(int nItem, TCITEM* pTabCtrlItem)
{
    return LONG(SendMessage(TCM_INSERTITEMA, WPARAM(nItem), address(pTabCtrlItem)));
}

// This overload and the next choose a mask and go to the five-argument one, which fills the
// structure and sends it. All return the new tab's index, or -1 on failure.
LONG CTabCtrl::InsertItem(int nItem, LPCSTR lpszItem)
{
    return InsertItem(TCIF_TEXT, nItem, lpszItem, 0, 0);
}

LONG CTabCtrl::InsertItem(int nItem, LPCSTR lpszItem, int nImage)
{
    return InsertItem(TCIF_TEXT | TCIF_IMAGE, nItem, lpszItem, nImage, 0);
}

LONG CTabCtrl::InsertItem(UINT nMask, int nItem, LPCSTR lpszItem, int nImage, LPARAM lParam)
{
    TCITEMA item {};
    item.mask = nMask;
    item.pszText = const_cast<LPSTR>(lpszItem);
    item.iImage = nImage;
    item.lParam = lParam;
    return InsertItem(nItem, &item);
}

BOOL CTabCtrl::DeleteItem(int nItem) { return SendMessage(TCM_DELETEITEM, WPARAM(nItem)) != 0; }
BOOL CTabCtrl::DeleteAllItems() { return SendMessage(TCM_DELETEALLITEMS) != 0; }

BOOL CTabCtrl::GetItemRect(int nItem, LPRECT lpRect) const
{
    return SendMessage(TCM_GETITEMRECT, WPARAM(nItem), address(lpRect)) != 0;
}

int CTabCtrl::GetCurSel() const { return int(SendMessage(TCM_GETCURSEL)); }
// Returns the previously selected tab, or -1. The control sends no TCN_SELCHANGE for a change made
// this way, so the caller has to switch the page shown itself.
int CTabCtrl::SetCurSel(int nItem) { return int(SendMessage(TCM_SETCURSEL, WPARAM(nItem))); }
int CTabCtrl::GetCurFocus() const { return int(SendMessage(TCM_GETCURFOCUS)); }
void CTabCtrl::SetCurFocus(int nItem) { SendMessage(TCM_SETCURFOCUS, WPARAM(nItem)); }

CSize CTabCtrl::SetItemSize(CSize size)
{
    LRESULT old = SendMessage(TCM_SETITEMSIZE, 0, MAKELPARAM(size.cx, size.cy));
    // The old size comes back packed, width in the low word and height in the high one.
    return CSize(short(LOWORD(old)), short(HIWORD(old)));
}

void CTabCtrl::SetPadding(CSize size) { SendMessage(TCM_SETPADDING, 0, MAKELPARAM(size.cx, size.cy)); }
int CTabCtrl::GetRowCount() const { return int(SendMessage(TCM_GETROWCOUNT)); }

int CTabCtrl::HitTest(TCHITTESTINFO* pHitTestInfo) const
{
    return int(SendMessage(TCM_HITTEST, 0, address(pHitTestInfo)));
}

// Converts in place between two rectangles: with bLarger TRUE from the display area to the window
// that surrounds it, with FALSE from the window to the area left for a page.
void CTabCtrl::AdjustRect(BOOL bLarger, LPRECT lpRect)
{
    SendMessage(TCM_ADJUSTRECT, WPARAM(bLarger), address(lpRect));
}

// --- CTreeCtrl -------------------------------------------------------------------------------

namespace {

LPARAM itemParam(HTREEITEM item)
{
    return reinterpret_cast<LPARAM>(item);
}

} // namespace

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_TREEVIEW, nullptr, dwStyle, rect, pParentWnd, nID);
}

HTREEITEM CTreeCtrl::InsertItem(LPTVINSERTSTRUCT lpInsertStruct)
{
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEMA, 0, address(lpInsertStruct)));
}

// Fills the structure for the shorter overloads below. nMask says which item arguments count; the
// parent and the place among its children are used regardless of it. Returns null on failure.
HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                                UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    TVINSERTSTRUCTA insert {};
    insert.hParent = hParent;
    insert.hInsertAfter = hInsertAfter;
    insert.item.mask = nMask;
    insert.item.pszText = const_cast<LPSTR>(lpszItem);
    insert.item.iImage = nImage;
    insert.item.iSelectedImage = nSelectedImage;
    insert.item.state = nState;
    insert.item.stateMask = nStateMask;
    insert.item.lParam = lParam;
    return InsertItem(&insert);
}

HTREEITEM CTreeCtrl::InsertItem(LPCSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(LPCSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszItem, nImage, nSelectedImage, 0, 0, 0,
                      hParent, hInsertAfter);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM hItem) { return SendMessage(TVM_DELETEITEM, 0, itemParam(hItem)) != 0; }
// TVI_ROOT stands for the invisible parent of the top-level items, so deleting it removes the
// whole tree.
BOOL CTreeCtrl::DeleteAllItems() { return DeleteItem(TVI_ROOT); }
BOOL CTreeCtrl::GetItem(TVITEM* pItem) const { return SendMessage(TVM_GETITEMA, 0, address(pItem)) != 0; }
BOOL CTreeCtrl::SetItem(TVITEM* pItem) { return SendMessage(TVM_SETITEMA, 0, address(pItem)) != 0; }

// The base of the setters for text, image, state and data: each names its own member in nMask and
// passes zeros for the rest, which the control then does not touch.
BOOL CTreeCtrl::SetItem(HTREEITEM hItem, UINT nMask, LPCSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                        UINT nStateMask, LPARAM lParam)
{
    TVITEMA item {};
    item.mask = nMask;
    item.hItem = hItem;
    item.pszText = const_cast<LPSTR>(lpszItem);
    item.iImage = nImage;
    item.iSelectedImage = nSelectedImage;
    item.state = nState;
    item.stateMask = nStateMask;
    item.lParam = lParam;
    return SetItem(&item);
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    // Asked for in growing buffers until one holds the whole text.
    for (int size = 256; size <= (1 << 20); size *= 4) {
        std::vector<char> buffer(std::size_t(size), '\0');
        TVITEMA item {};
        item.mask = TVIF_TEXT;
        item.hItem = hItem;
        item.pszText = buffer.data();
        item.cchTextMax = size;
        // A failed read means an item that does not answer, and a larger buffer would not help, so
        // the loop ends at once.
        if (!GetItem(&item))
            return CString();
        // TVM_GETITEM reports only success, unlike the list's message, so the length is measured.
        // A text that fills the buffer may be cut and is read again: 254 characters fit the first
        // size, 255 do not.
        if (std::strlen(buffer.data()) < std::size_t(size - 1))
            return CString(buffer.data());
    }
    return CString();
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCSTR lpszItem)
{
    return SetItem(hItem, TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0);
}

// On failure the two references keep their old values, so the return value has to be checked
// before they are used.
BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const
{
    TVITEMA item {};
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.hItem = hItem;
    if (!GetItem(&item))
        return FALSE;
    nImage = item.iImage;
    nSelectedImage = item.iSelectedImage;
    return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage)
{
    return SetItem(hItem, TVIF_IMAGE | TVIF_SELECTEDIMAGE, nullptr, nImage, nSelectedImage, 0, 0, 0);
}

UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const
{
    // This message takes the item in wParam and the mask in lParam, unlike the others here that
    // carry the item in lParam.
    return UINT(SendMessage(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(hItem), LPARAM(nStateMask)));
}

// Only the bits in nStateMask change. Zero state with mask TVIS_BOLD, for example, removes the
// bold text and nothing else.
BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask)
{
    return SetItem(hItem, TVIF_STATE, nullptr, 0, 0, nState, nStateMask, 0);
}

// As in the list control, 0 is returned for a failed read as well as for a stored 0.
DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    TVITEMA item {};
    item.mask = TVIF_PARAM;
    item.hItem = hItem;
    return GetItem(&item) ? DWORD_PTR(item.lParam) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData)
{
    return SetItem(hItem, TVIF_PARAM, nullptr, 0, 0, 0, 0, LPARAM(dwData));
}

// Goes by the item's cChildren member, which can be set to show an expand button before any child
// is inserted. To learn whether a child really exists use GetChildItem.
BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const
{
    TVITEMA item {};
    item.mask = TVIF_CHILDREN;
    item.hItem = hItem;
    return GetItem(&item) && item.cChildren != 0;
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const
{
    if (!lpRect)
        return FALSE;
    // The item travels in the rectangle's first bytes.
    std::memcpy(lpRect, &hItem, sizeof hItem);
    // The control reads the handle from the rectangle before writing the result over it. FALSE is
    // also the answer for an item under a collapsed parent, and the rectangle then holds no usable
    // coordinates.
    return SendMessage(TVM_GETITEMRECT, WPARAM(bTextOnly), address(lpRect)) != 0;
}

UINT CTreeCtrl::GetCount() const { return UINT(SendMessage(TVM_GETCOUNT)); }
UINT CTreeCtrl::GetVisibleCount() const { return UINT(SendMessage(TVM_GETVISIBLECOUNT)); }
UINT CTreeCtrl::GetIndent() const { return UINT(SendMessage(TVM_GETINDENT)); }
void CTreeCtrl::SetIndent(UINT nIndent) { SendMessage(TVM_SETINDENT, WPARAM(nIndent)); }
SHORT CTreeCtrl::GetItemHeight() const { return SHORT(SendMessage(TVM_GETITEMHEIGHT)); }
// Returns the previous height. A height of -1 goes back to the default, and odd values are rounded
// down unless the control has TVS_NONEVENHEIGHT.
SHORT CTreeCtrl::SetItemHeight(SHORT cyHeight) { return SHORT(SendMessage(TVM_SETITEMHEIGHT, WPARAM(cyHeight))); }

// Returns the previous list. A tree does not destroy its image lists, so the CImageList stays the
// owner and must outlive its use here.
HIMAGELIST CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    return reinterpret_cast<HIMAGELIST>(SendMessage(TVM_SETIMAGELIST, WPARAM(nImageListType),
                                                    reinterpret_cast<LPARAM>(pImageList ? pImageList->m_hImageList
                                                                                        : nullptr)));
}

HIMAGELIST CTreeCtrl::GetImageList(int nImageListType) const
{
    return reinterpret_cast<HIMAGELIST>(SendMessage(TVM_GETIMAGELIST, WPARAM(nImageListType)));
}

// The one message behind the walking methods below; null means that there is no such item. The
// root, selected, first visible and drop-target queries start from no item and pass null.
HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM hItem, UINT nCode) const
{
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_GETNEXTITEM, WPARAM(nCode), itemParam(hItem)));
}

// To visit the children of an item, start here and follow GetNextSiblingItem until null. When
// deleting on the way, fetch the sibling before deleting the item.
HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_CHILD); }
HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXT); }
HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PREVIOUS); }
HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PARENT); }
HTREEITEM CTreeCtrl::GetFirstVisibleItem() const { return GetNextItem(nullptr, TVGN_FIRSTVISIBLE); }
HTREEITEM CTreeCtrl::GetNextVisibleItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXTVISIBLE); }
HTREEITEM CTreeCtrl::GetPrevVisibleItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PREVIOUSVISIBLE); }
HTREEITEM CTreeCtrl::GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
HTREEITEM CTreeCtrl::GetDropHilightItem() const { return GetNextItem(nullptr, TVGN_DROPHILITE); }
HTREEITEM CTreeCtrl::GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }

// nCode decides what happens: TVGN_CARET selects, TVGN_DROPHILITE only highlights a drop target,
// and TVGN_FIRSTVISIBLE scrolls without selecting. A null item with the first two clears the
// selection or highlight.
BOOL CTreeCtrl::Select(HTREEITEM hItem, UINT nCode)
{
    return SendMessage(TVM_SELECTITEM, WPARAM(nCode), itemParam(hItem)) != 0;
}

BOOL CTreeCtrl::SelectItem(HTREEITEM hItem) { return Select(hItem, TVGN_CARET); }
BOOL CTreeCtrl::SelectDropTarget(HTREEITEM hItem) { return Select(hItem, TVGN_DROPHILITE); }
BOOL CTreeCtrl::SelectSetFirstVisible(HTREEITEM hItem) { return Select(hItem, TVGN_FIRSTVISIBLE); }

BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode)
{
    return SendMessage(TVM_EXPAND, WPARAM(nCode), itemParam(hItem)) != 0;
}

// FALSE does not mean failure: the control answers non-zero only when it scrolled without
// expanding anything, so an item already in view also gives FALSE.
BOOL CTreeCtrl::EnsureVisible(HTREEITEM hItem) { return SendMessage(TVM_ENSUREVISIBLE, 0, itemParam(hItem)) != 0; }

HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    TVHITTESTINFO info { pt, 0, nullptr };
    // Goes to the overload taking the structure, which returns the item and fills in the flags.
    // Null means that no item is at the point, and the flags then tell where it lies.
    HTREEITEM item = HitTest(&info);
    if (pFlags)
        *pFlags = info.flags;
    return item;
}

HTREEITEM CTreeCtrl::HitTest(TVHITTESTINFO* pHitTestInfo) const
{
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_HITTEST, 0, address(pHitTestInfo)));
}

// Sorts only the direct children of hItem, by their text. SortChildrenCB takes the parent from
// pSort and compares the items' data values through its callback.
BOOL CTreeCtrl::SortChildren(HTREEITEM hItem) { return SendMessage(TVM_SORTCHILDREN, 0, itemParam(hItem)) != 0; }
BOOL CTreeCtrl::SortChildrenCB(LPTVSORTCB pSort) { return SendMessage(TVM_SORTCHILDRENCB, 0, address(pSort)) != 0; }

// Needs the TVS_EDITLABELS style and the focus on the tree. As with the list, the result is null
// if editing did not start, and the object is not the caller's to delete.
CEdit* CTreeCtrl::EditLabel(HTREEITEM hItem)
{
    return typedChild<CEdit>(reinterpret_cast<HWND>(SendMessage(TVM_EDITLABELA, 0, itemParam(hItem))));
}

CEdit* CTreeCtrl::GetEditControl() const
{
    return typedChild<CEdit>(reinterpret_cast<HWND>(SendMessage(TVM_GETEDITCONTROL)));
}

// TRUE discards what was typed, FALSE ends the editing without cancelling it. Pointers from
// EditLabel or GetEditControl must not be used afterwards, because the edit window is gone.
BOOL CTreeCtrl::EndEditLabelNow(BOOL fCancelWithoutSave)
{
    return SendMessage(TVM_ENDEDITLABELNOW, WPARAM(fCancelWithoutSave)) != 0;
}
