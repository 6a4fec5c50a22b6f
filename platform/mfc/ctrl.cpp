// The wrappers of the standard controls: control messages sent to the window,
// and the owner-drawn items handed to the control's own object.
#include <platform/afx_ctrl.hpp>

#include <algorithm>
#include <cstring>

// Wraps the standard Windows controls as window objects: a call becomes a control message or
// scroll bar API call on the object's window, and the answer is cast back to the type the caller
// expects. Owner-drawn items travel the other way: OnChildNotify first offers the message to CWnd
// and then hands the item structure to DrawItem and its companions, which derived classes
// override. CBitmapButton builds on that path to paint itself from up to four bitmaps. The state
// shown by the other controls lives in the window, so these calls need a created control. The end
// of the code adds the scroll bar calls of CWnd itself.
TW_IMPLEMENT_RUNTIMECLASS_ONLY(CButton, CWnd, nullptr)
TW_IMPLEMENT_RUNTIMECLASS_ONLY(CBitmapButton, CButton, nullptr)
TW_IMPLEMENT_RUNTIMECLASS_ONLY(CEdit, CWnd, nullptr)
TW_IMPLEMENT_RUNTIMECLASS_ONLY(CListBox, CWnd, nullptr)
TW_IMPLEMENT_RUNTIMECLASS_ONLY(CStatic, CWnd, nullptr)
TW_IMPLEMENT_RUNTIMECLASS_ONLY(CComboBox, CWnd, nullptr)
TW_IMPLEMENT_RUNTIMECLASS_ONLY(CScrollBar, CWnd, nullptr)

namespace {

// Signed values are sign-extended on the way, so an index of -1 arrives as the all-ones value that
// the control messages read as "none" or "all".
template <class T>
WPARAM asWParam(T value)
{
    return static_cast<WPARAM>(value);
}

LPARAM asLParam(LPCSTR text)
{
    return reinterpret_cast<LPARAM>(text);
}

template <class T>
LPARAM pointer(T* p)
{
    return reinterpret_cast<LPARAM>(p);
}

// The owner-drawn items of a list or combo box, handed to its object.
template <class Control>
BOOL itemNotify(Control& control, UINT message, LPARAM lParam, LRESULT* pResult)
{
    // The item messages carry their structure in lParam; without one there is nothing to hand over
    // and the message counts as not handled.
    if (!lParam)
        return FALSE;
    // TRUE is the answer for the draw, measure and delete cases. Only the comparison replaces it,
    // since there the control needs the sort order: negative, zero or positive.
    LRESULT result = TRUE;
    switch (message) {
    case WM_DRAWITEM:
        control.DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        break;
    case WM_MEASUREITEM:
        control.MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        break;
    case WM_COMPAREITEM:
        result = control.CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        break;
    case WM_DELETEITEM:
        control.DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
        break;
    default:
        // Returning here leaves *pResult untouched, so the caller can go on with its default
        // handling.
        return FALSE;
    }
    if (pResult)
        *pResult = result;
    return TRUE;
}

} // namespace

// --- CButton ---------------------------------------------------------------------------------

BOOL CButton::Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The first argument is the name of the system window class; it decides which control Windows
    // creates behind the object. The other Create methods differ in that name and in whether they
    // pass a text.
    return CWnd::Create("Button", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

UINT CButton::GetState() const
{
    return static_cast<UINT>(SendMessage(BM_GETSTATE));
}

void CButton::SetState(BOOL bHighlight)
{
    SendMessage(BM_SETSTATE, asWParam(bHighlight));
}

int CButton::GetCheck() const
{
    return static_cast<int>(SendMessage(BM_GETCHECK));
}

void CButton::SetCheck(int nCheck)
{
    SendMessage(BM_SETCHECK, asWParam(nCheck));
}

UINT CButton::GetButtonStyle() const
{
    // The button styles occupy the low 16 bits of the window style; the mask drops the general WS_
    // bits above them.
    return GetStyle() & 0xFFFF;
}

void CButton::SetButtonStyle(UINT nStyle, BOOL bRedraw)
{
    // The redraw flag travels in lParam, and the style in wParam.
    SendMessage(BM_SETSTYLE, asWParam(nStyle), bRedraw);
}

// Draws nothing by itself; an owner-drawn button gets its look from an override such as the one in
// CBitmapButton.
void CButton::DrawItem(LPDRAWITEMSTRUCT) { }

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // A reflection entry of the class's map comes first.
    if (CWnd::OnChildNotify(message, wParam, lParam, pResult))
        return TRUE;
    // Drawing is the one owner-draw message a button takes, so this does without itemNotify, which
    // also serves the measuring, comparing and deleting of list items.
    if (message != WM_DRAWITEM || !lParam)
        return FALSE;
    // The call reaches the most derived DrawItem if that is virtual in the class; the message is
    // reported as handled whether or not anything was painted.
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (pResult)
        *pResult = TRUE;
    return TRUE;
}

// --- CBitmapButton ---------------------------------------------------------------------------

BOOL CBitmapButton::LoadBitmaps(LPCSTR lpszBitmapResource, LPCSTR lpszBitmapResourceSel,
                                LPCSTR lpszBitmapResourceFocus, LPCSTR lpszBitmapResourceDisabled)
{
    // The old bitmaps go first, so a second load cannot leave the picture of one set beside those
    // of another. It also means that a failed load does not bring the former pictures back.
    m_bitmap.DeleteObject();
    m_bitmapSel.DeleteObject();
    m_bitmapFocus.DeleteObject();
    m_bitmapDisabled.DeleteObject();
    // The main bitmap is required, because drawing falls back on it and SizeToContent measures it.
    // Without it the other three are not tried.
    if (!lpszBitmapResource || !m_bitmap.LoadBitmap(lpszBitmapResource))
        return FALSE;
    // A missing optional bitmap does not stop the loading of the rest. FALSE can therefore mean
    // that the button is still usable, with the main picture standing in for the one that failed.
    // A name passed as null is not a failure.
    BOOL all = TRUE;
    if (lpszBitmapResourceSel && !m_bitmapSel.LoadBitmap(lpszBitmapResourceSel))
        all = FALSE;
    if (lpszBitmapResourceFocus && !m_bitmapFocus.LoadBitmap(lpszBitmapResourceFocus))
        all = FALSE;
    if (lpszBitmapResourceDisabled && !m_bitmapDisabled.LoadBitmap(lpszBitmapResourceDisabled))
        all = FALSE;
    return all;
}

BOOL CBitmapButton::LoadBitmaps(UINT nIDBitmapResource, UINT nIDBitmapResourceSel, UINT nIDBitmapResourceFocus,
                                UINT nIDBitmapResourceDisabled)
{
    // An id of 0 becomes a null name, which the other overload takes as "no such bitmap"; other
    // ids are packed into a name pointer by MAKEINTRESOURCE.
    auto name = [](UINT id) { return id ? MAKEINTRESOURCE(id) : nullptr; };
    return LoadBitmaps(name(nIDBitmapResource), name(nIDBitmapResourceSel), name(nIDBitmapResourceFocus),
                       name(nIDBitmapResourceDisabled));
}

void CBitmapButton::SizeToContent()
{
    // Only the size changes: the flags make Windows ignore the position and the null insert-after
    // window, and keep the activation where it is. Without a main bitmap the button keeps its
    // size.
    BITMAP info {};
    if (m_bitmap.m_hObject && m_bitmap.GetBitmap(&info))
        SetWindowPos(nullptr, 0, 0, info.bmWidth, info.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CBitmapButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    UINT state = lpDrawItemStruct->itemState;
    CBitmap* bitmap = &m_bitmap;
    // The order is a ranking: selected beats focus, and focus beats disabled. A state whose bitmap
    // was not loaded is passed over, so a pressed button with the focus but no selected bitmap
    // shows the focus bitmap, and with neither the main one.
    if ((state & ODS_SELECTED) && m_bitmapSel.m_hObject)
        bitmap = &m_bitmapSel;
    else if ((state & ODS_FOCUS) && m_bitmapFocus.m_hObject)
        bitmap = &m_bitmapFocus;
    else if ((state & ODS_DISABLED) && m_bitmapDisabled.m_hObject)
        bitmap = &m_bitmapDisabled;
    BITMAP info {};
    if (!bitmap->m_hObject || !bitmap->GetBitmap(&info))
        return;
    CDC* target = CDC::FromHandle(lpDrawItemStruct->hDC);
    // BitBlt copies between device contexts, so the bitmap has to be selected into a memory
    // context that matches the target before it can be painted.
    CDC source;
    if (!source.CreateCompatibleDC(target))
        return;
    CBitmap* previous = source.SelectObject(bitmap);
    const RECT& item = lpDrawItemStruct->rcItem;
    // The picture is copied at its own size from the item's top left corner; it is neither
    // stretched nor centred in the item rectangle.
    target->BitBlt(item.left, item.top, info.bmWidth, info.bmHeight, &source, 0, 0, SRCCOPY);
    // The former bitmap goes back in before the context is destroyed. GDI lets a bitmap be
    // selected into only one context at a time and does not delete one that is still selected, so
    // ours must be released here.
    source.SelectObject(previous);
}

// --- CEdit -----------------------------------------------------------------------------------

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("Edit", nullptr, dwStyle, rect, pParentWnd, nID);
}

DWORD CEdit::GetSel() const
{
    // Start and end come packed as low and high word, which only serves positions up to 65535; the
    // overload with two references has no such limit.
    return static_cast<DWORD>(SendMessage(EM_GETSEL));
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    // EM_GETSEL writes full 32-bit positions through the two pointers, so the values are received
    // in DWORDs and then converted to int.
    DWORD start = 0;
    DWORD end = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    nStartChar = static_cast<int>(start);
    nEndChar = static_cast<int>(end);
}

void CEdit::SetSel(DWORD dwSelection, BOOL bNoScroll)
{
    // The high word goes through short so that 0xFFFF becomes -1, which means "to the end of the
    // text". For example, 0xFFFF0000 gives start 0 and end -1 and selects everything.
    SetSel(static_cast<int>(LOWORD(dwSelection)), static_cast<int>(static_cast<short>(HIWORD(dwSelection))),
           bNoScroll);
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll)
{
    // A start of -1 removes the selection. The caret is scrolled into view by a second message,
    // because EM_SETSEL alone does not scroll.
    SendMessage(EM_SETSEL, asWParam(nStartChar), nEndChar);
    if (!bNoScroll)
        SendMessage(EM_SCROLLCARET);
}

void CEdit::ReplaceSel(LPCSTR lpszNewText, BOOL bCanUndo)
{
    // With no selection the text is inserted at the caret. bCanUndo decides whether Undo can take
    // the replacement back.
    SendMessage(EM_REPLACESEL, asWParam(bCanUndo), asLParam(lpszNewText));
}

void CEdit::LimitText(int nChars)
{
    // The limit applies to what the user enters; text already in the control is not cut, and a
    // program can still set a longer one. Zero stands for the control's largest limit.
    SendMessage(EM_LIMITTEXT, asWParam(nChars));
}

UINT CEdit::GetLimitText() const
{
    return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT));
}

BOOL CEdit::GetModify() const
{
    return SendMessage(EM_GETMODIFY) != 0;
}

void CEdit::SetModify(BOOL bModified)
{
    SendMessage(EM_SETMODIFY, asWParam(bModified));
}

BOOL CEdit::SetReadOnly(BOOL bReadOnly)
{
    return SendMessage(EM_SETREADONLY, asWParam(bReadOnly)) != 0;
}

int CEdit::GetLineCount() const
{
    return static_cast<int>(SendMessage(EM_GETLINECOUNT));
}

int CEdit::GetLine(int nIndex, LPSTR lpszBuffer) const
{
    // EM_GETLINE reads the buffer size from the first word of the buffer itself, so the caller
    // must have stored it there. The overload with nMaxLength does this. The copied line has no
    // terminating zero; the returned count tells where it ends.
    return static_cast<int>(SendMessage(EM_GETLINE, asWParam(nIndex), pointer(lpszBuffer)));
}

int CEdit::GetLine(int nIndex, LPSTR lpszBuffer, int nMaxLength) const
{
    // The length word needs two bytes; a shorter buffer takes nothing.
    if (!lpszBuffer || nMaxLength < int(sizeof(WORD)))
        return 0;
    // The size is capped at 65535 because it has to fit in a WORD; a plain cast would turn 65536
    // into 0.
    WORD length = static_cast<WORD>(std::min(nMaxLength, 0xFFFF));
    // memcpy is used since a char buffer need not be aligned for a WORD. The control overwrites
    // these two bytes with text when it copies a line.
    std::memcpy(lpszBuffer, &length, sizeof length);
    return GetLine(nIndex, lpszBuffer);
}

int CEdit::LineIndex(int nLine) const
{
    // Gives the character index at which the line starts, or -1 if there is no such line. Passing
    // -1 asks for the line that holds the caret.
    return static_cast<int>(SendMessage(EM_LINEINDEX, asWParam(nLine)));
}

int CEdit::LineLength(int nLine) const
{
    // EM_LINELENGTH takes a character index and measures the line containing it, so a line number
    // must first go through LineIndex.
    return static_cast<int>(SendMessage(EM_LINELENGTH, asWParam(nLine)));
}

int CEdit::LineFromChar(int nIndex) const
{
    return static_cast<int>(SendMessage(EM_LINEFROMCHAR, asWParam(nIndex)));
}

void CEdit::LineScroll(int nLines, int nChars)
{
    // The arguments change places: the message wants the horizontal count in wParam and the line
    // count in lParam.
    SendMessage(EM_LINESCROLL, asWParam(nChars), nLines);
}

int CEdit::GetFirstVisibleLine() const
{
    return static_cast<int>(SendMessage(EM_GETFIRSTVISIBLELINE));
}

void CEdit::EmptyUndoBuffer()
{
    SendMessage(EM_EMPTYUNDOBUFFER);
}

BOOL CEdit::FmtLines(BOOL bAddEOL)
{
    // Switches the soft line breaks, which word wrap makes, on or off in the text handed out by
    // the control; the display does not change.
    return SendMessage(EM_FMTLINES, asWParam(bAddEOL)) != 0;
}

char CEdit::GetPasswordChar() const
{
    return static_cast<char>(SendMessage(EM_GETPASSWORDCHAR));
}

void CEdit::SetPasswordChar(char ch)
{
    // Without the unsigned step a character above 127 would be sign-extended where char is signed:
    // 0xE9 would arrive as a huge value instead of 233. Zero turns masking off.
    SendMessage(EM_SETPASSWORDCHAR, asWParam(static_cast<unsigned char>(ch)));
}

void CEdit::GetRect(LPRECT lpRect) const
{
    SendMessage(EM_GETRECT, 0, pointer(lpRect));
}

void CEdit::SetRect(const RECT* lpRect)
{
    // A null rectangle puts the formatting area back to its default. These messages act on
    // multiline edit controls only.
    SendMessage(EM_SETRECT, 0, pointer(lpRect));
}

void CEdit::SetRectNP(const RECT* lpRect)
{
    // Same as SetRect, except that the control is not redrawn, so the caller has to see to the
    // repainting.
    SendMessage(EM_SETRECTNP, 0, pointer(lpRect));
}

void CEdit::SetMargins(UINT nLeft, UINT nRight)
{
    // Both flags are set, so both margins change together: the left width sits in the low word,
    // the right in the high word. GetMargins returns the same packing.
    SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(nLeft, nRight));
}

DWORD CEdit::GetMargins() const
{
    return static_cast<DWORD>(SendMessage(EM_GETMARGINS));
}

BOOL CEdit::CanUndo() const
{
    return SendMessage(EM_CANUNDO) != 0;
}

BOOL CEdit::Undo()
{
    return SendMessage(EM_UNDO) != 0;
}

void CEdit::Clear()
{
    SendMessage(WM_CLEAR);
}

void CEdit::Copy()
{
    SendMessage(WM_COPY);
}

void CEdit::Cut()
{
    SendMessage(WM_CUT);
}

void CEdit::Paste()
{
    SendMessage(WM_PASTE);
}

// --- CListBox --------------------------------------------------------------------------------

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("ListBox", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CListBox::GetCount() const
{
    return static_cast<int>(SendMessage(LB_GETCOUNT));
}

int CListBox::GetCurSel() const
{
    return static_cast<int>(SendMessage(LB_GETCURSEL));
}

int CListBox::SetCurSel(int nSelect)
{
    // An index of -1 clears the selection, and the control then answers LB_ERR although nothing
    // went wrong. This is for single-selection lists; SetSel is the one for multiple selection.
    return static_cast<int>(SendMessage(LB_SETCURSEL, asWParam(nSelect)));
}

int CListBox::GetSel(int nIndex) const
{
    return static_cast<int>(SendMessage(LB_GETSEL, asWParam(nIndex)));
}

int CListBox::SetSel(int nIndex, BOOL bSelect)
{
    // Here the flag is in wParam and the index in lParam, the reverse of the usual order. Index -1
    // applies the flag to all items.
    return static_cast<int>(SendMessage(LB_SETSEL, asWParam(bSelect), nIndex));
}

int CListBox::GetTopIndex() const
{
    return static_cast<int>(SendMessage(LB_GETTOPINDEX));
}

int CListBox::SetTopIndex(int nIndex)
{
    return static_cast<int>(SendMessage(LB_SETTOPINDEX, asWParam(nIndex)));
}

int CListBox::GetItemHeight(int nIndex) const
{
    return static_cast<int>(SendMessage(LB_GETITEMHEIGHT, asWParam(nIndex)));
}

int CListBox::SetItemHeight(int nIndex, UINT cyItemHeight)
{
    // The height goes in the low word. The index matters only for lists with variable item
    // heights; otherwise it should be 0.
    return static_cast<int>(SendMessage(LB_SETITEMHEIGHT, asWParam(nIndex), MAKELONG(cyItemHeight, 0)));
}

int CListBox::GetItemRect(int nIndex, LPRECT lpRect) const
{
    return static_cast<int>(SendMessage(LB_GETITEMRECT, asWParam(nIndex), reinterpret_cast<LPARAM>(lpRect)));
}

UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const
{
    // The point is in client coordinates, packed as two words. The answer holds the nearest item
    // in its low word, and a nonzero high word says that the point lies outside the client area.
    DWORD answer = static_cast<DWORD>(SendMessage(LB_ITEMFROMPOINT, 0, MAKELONG(pt.x, pt.y)));
    bOutside = HIWORD(answer) != 0;
    return LOWORD(answer);
}

int CListBox::AddString(LPCSTR lpszItem)
{
    // In a sorted list the item lands at its sorted place, so the returned index is the one to use
    // for SetItemData. InsertString does not sort.
    return static_cast<int>(SendMessage(LB_ADDSTRING, 0, asLParam(lpszItem)));
}

int CListBox::InsertString(int nIndex, LPCSTR lpszItem)
{
    return static_cast<int>(SendMessage(LB_INSERTSTRING, asWParam(nIndex), asLParam(lpszItem)));
}

int CListBox::DeleteString(UINT nIndex)
{
    return static_cast<int>(SendMessage(LB_DELETESTRING, asWParam(nIndex)));
}

void CListBox::ResetContent()
{
    SendMessage(LB_RESETCONTENT);
}

int CListBox::GetText(int nIndex, LPSTR lpszBuffer) const
{
    // The message carries no buffer size: the caller must provide room for GetTextLen plus the
    // terminating zero.
    return static_cast<int>(SendMessage(LB_GETTEXT, asWParam(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
}

int CListBox::GetTextLen(int nIndex) const
{
    return static_cast<int>(SendMessage(LB_GETTEXTLEN, asWParam(nIndex)));
}

DWORD_PTR CListBox::GetItemData(int nIndex) const
{
    // An error comes back as LB_ERR, that is -1, and cannot be told from an item whose stored
    // value is -1.
    return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, asWParam(nIndex)));
}

int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    return static_cast<int>(SendMessage(LB_SETITEMDATA, asWParam(nIndex), static_cast<LPARAM>(dwItemData)));
}

int CListBox::FindString(int nStartAfter, LPCSTR lpszItem) const
{
    // Matches the beginning of an item, ignoring case. The search starts after the given index and
    // wraps round to the top; -1 searches from the first item.
    return static_cast<int>(SendMessage(LB_FINDSTRING, asWParam(nStartAfter), asLParam(lpszItem)));
}

int CListBox::FindStringExact(int nIndexStart, LPCSTR lpszFind) const
{
    return static_cast<int>(SendMessage(LB_FINDSTRINGEXACT, asWParam(nIndexStart), asLParam(lpszFind)));
}

void CListBox::DrawItem(LPDRAWITEMSTRUCT) { }
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) { }
// Zero means equal, so without an override an owner-drawn sorted list gets no order from its
// comparisons.
int CListBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CListBox::DeleteItem(LPDELETEITEMSTRUCT) { }

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // As with the button, an entry in the class's own message map wins over the item methods.
    if (CWnd::OnChildNotify(message, wParam, lParam, pResult))
        return TRUE;
    return itemNotify(*this, message, lParam, pResult);
}

int CListBox::SelectString(int nStartAfter, LPCSTR lpszItem)
{
    return static_cast<int>(SendMessage(LB_SELECTSTRING, asWParam(nStartAfter), asLParam(lpszItem)));
}

int CListBox::GetSelCount() const
{
    return static_cast<int>(SendMessage(LB_GETSELCOUNT));
}

int CListBox::GetSelItems(int nMaxItems, int* rgIndex) const
{
    // Copies at most nMaxItems indices, so rgIndex needs room for that many; GetSelCount tells how
    // many are selected. In a single-selection list both answer LB_ERR.
    return static_cast<int>(SendMessage(LB_GETSELITEMS, asWParam(nMaxItems), pointer(rgIndex)));
}

int CListBox::SelItemRange(BOOL bSelect, int nFirstItem, int nLastItem)
{
    // First and last item share one lParam as 16-bit words, so indices above 65535 cannot be
    // expressed.
    return static_cast<int>(SendMessage(LB_SELITEMRANGE, asWParam(bSelect), MAKELPARAM(nFirstItem, nLastItem)));
}

void CListBox::SetAnchorIndex(int nIndex)
{
    SendMessage(LB_SETANCHORINDEX, asWParam(nIndex));
}

int CListBox::GetAnchorIndex() const
{
    return static_cast<int>(SendMessage(LB_GETANCHORINDEX));
}

int CListBox::SetCaretIndex(int nIndex, BOOL bScroll)
{
    // With bScroll FALSE the list scrolls until the item is fully visible; with TRUE a partly
    // visible item is enough.
    return static_cast<int>(SendMessage(LB_SETCARETINDEX, asWParam(nIndex), bScroll));
}

int CListBox::GetCaretIndex() const
{
    return static_cast<int>(SendMessage(LB_GETCARETINDEX));
}

void CListBox::SetHorizontalExtent(int cxExtent)
{
    // The width is in pixels. A list box does not measure its texts for this, so the caller has to
    // work out the widest item.
    SendMessage(LB_SETHORIZONTALEXTENT, asWParam(cxExtent));
}

int CListBox::GetHorizontalExtent() const
{
    return static_cast<int>(SendMessage(LB_GETHORIZONTALEXTENT));
}

void CListBox::SetColumnWidth(int cxWidth)
{
    SendMessage(LB_SETCOLUMNWIDTH, asWParam(cxWidth));
}

// --- CStatic ---------------------------------------------------------------------------------

BOOL CStatic::Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("Static", lpszText, dwStyle, rect, pParentWnd, nID);
}

// --- CComboBox -------------------------------------------------------------------------------

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("ComboBox", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CComboBox::GetCount() const
{
    return static_cast<int>(SendMessage(CB_GETCOUNT));
}

int CComboBox::GetCurSel() const
{
    return static_cast<int>(SendMessage(CB_GETCURSEL));
}

int CComboBox::SetCurSel(int nSelect)
{
    return static_cast<int>(SendMessage(CB_SETCURSEL, asWParam(nSelect)));
}

DWORD CComboBox::GetEditSel() const
{
    return static_cast<DWORD>(SendMessage(CB_GETEDITSEL));
}

BOOL CComboBox::SetEditSel(int nStartChar, int nEndChar)
{
    // Compared with TRUE rather than with zero, because a combo box without an edit field answers
    // CB_ERR, which is -1 and would otherwise pass for success. The ends are packed as words, and
    // an end of -1 selects to the end of the text.
    return SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(nStartChar, nEndChar)) == TRUE;
}

BOOL CComboBox::LimitText(int nMaxChars)
{
    return SendMessage(CB_LIMITTEXT, asWParam(nMaxChars)) == TRUE;
}

DWORD_PTR CComboBox::GetItemData(int nIndex) const
{
    return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, asWParam(nIndex)));
}

int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    return static_cast<int>(SendMessage(CB_SETITEMDATA, asWParam(nIndex), static_cast<LPARAM>(dwItemData)));
}

int CComboBox::GetLBText(int nIndex, LPSTR lpszText) const
{
    // As with the list box, the buffer must hold GetLBTextLen characters and the terminating zero.
    return static_cast<int>(SendMessage(CB_GETLBTEXT, asWParam(nIndex), pointer(lpszText)));
}

int CComboBox::GetLBTextLen(int nIndex) const
{
    return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, asWParam(nIndex)));
}

int CComboBox::GetItemHeight(int nIndex) const
{
    // Index -1 asks for the height of the selection field instead of a list item; SetItemHeight
    // follows the same rule.
    return static_cast<int>(SendMessage(CB_GETITEMHEIGHT, asWParam(nIndex)));
}

int CComboBox::SetItemHeight(int nIndex, UINT cyItemHeight)
{
    return static_cast<int>(SendMessage(CB_SETITEMHEIGHT, asWParam(nIndex), MAKELONG(cyItemHeight, 0)));
}

int CComboBox::SetExtendedUI(BOOL bExtended)
{
    return static_cast<int>(SendMessage(CB_SETEXTENDEDUI, asWParam(bExtended)));
}

BOOL CComboBox::GetExtendedUI() const
{
    return SendMessage(CB_GETEXTENDEDUI) != 0;
}

void CComboBox::GetDroppedControlRect(RECT* lprect) const
{
    // The rectangle is in screen coordinates and describes the control in its dropped-down state,
    // even while the list is closed.
    SendMessage(CB_GETDROPPEDCONTROLRECT, 0, pointer(lprect));
}

BOOL CComboBox::GetDroppedState() const
{
    return SendMessage(CB_GETDROPPEDSTATE) != 0;
}

void CComboBox::ShowDropDown(BOOL bShowIt)
{
    SendMessage(CB_SHOWDROPDOWN, asWParam(bShowIt));
}

int CComboBox::GetDroppedWidth() const
{
    return static_cast<int>(SendMessage(CB_GETDROPPEDWIDTH));
}

int CComboBox::SetDroppedWidth(UINT nWidth)
{
    return static_cast<int>(SendMessage(CB_SETDROPPEDWIDTH, asWParam(nWidth)));
}

int CComboBox::AddString(LPCSTR lpszString)
{
    return static_cast<int>(SendMessage(CB_ADDSTRING, 0, asLParam(lpszString)));
}

int CComboBox::DeleteString(UINT nIndex)
{
    return static_cast<int>(SendMessage(CB_DELETESTRING, asWParam(nIndex)));
}

int CComboBox::InsertString(int nIndex, LPCSTR lpszString)
{
    return static_cast<int>(SendMessage(CB_INSERTSTRING, asWParam(nIndex), asLParam(lpszString)));
}

void CComboBox::ResetContent()
{
    // Empties the edit field along with the list.
    SendMessage(CB_RESETCONTENT);
}

int CComboBox::FindString(int nStartAfter, LPCSTR lpszString) const
{
    return static_cast<int>(SendMessage(CB_FINDSTRING, asWParam(nStartAfter), asLParam(lpszString)));
}

int CComboBox::FindStringExact(int nIndexStart, LPCSTR lpszFind) const
{
    return static_cast<int>(SendMessage(CB_FINDSTRINGEXACT, asWParam(nIndexStart), asLParam(lpszFind)));
}

int CComboBox::SelectString(int nStartAfter, LPCSTR lpszString)
{
    return static_cast<int>(SendMessage(CB_SELECTSTRING, asWParam(nStartAfter), asLParam(lpszString)));
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) { }
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) { }
// Equal by default, as in CListBox.
int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CComboBox::DeleteItem(LPDELETEITEMSTRUCT) { }

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (CWnd::OnChildNotify(message, wParam, lParam, pResult))
        return TRUE;
    return itemNotify(*this, message, lParam, pResult);
}

// --- CScrollBar ------------------------------------------------------------------------------

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("ScrollBar", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CScrollBar::GetScrollPos() const
{
    // SB_CTL says that the handle is the scroll bar control itself, not a window with bars on its
    // frame. The leading :: is needed because the member of the same name hides the API function.
    return ::GetScrollPos(m_hWnd, SB_CTL);
}

int CScrollBar::SetScrollPos(int nPos, BOOL bRedraw)
{
    return ::SetScrollPos(m_hWnd, SB_CTL, nPos, bRedraw);
}

void CScrollBar::GetScrollRange(int* lpMinPos, int* lpMaxPos) const
{
    ::GetScrollRange(m_hWnd, SB_CTL, lpMinPos, lpMaxPos);
}

void CScrollBar::SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw)
{
    ::SetScrollRange(m_hWnd, SB_CTL, nMinPos, nMaxPos, bRedraw);
}

void CScrollBar::ShowScrollBar(BOOL bShow)
{
    ::ShowScrollBar(m_hWnd, SB_CTL, bShow);
}

BOOL CScrollBar::EnableScrollBar(UINT nArrowFlags)
{
    return ::EnableScrollBar(m_hWnd, SB_CTL, nArrowFlags);
}

BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    if (!lpScrollInfo)
        return FALSE;
    // Windows checks cbSize before it reads the structure, so it is set here for the caller. The
    // caller still has to fill fMask and the fields it names.
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    ::SetScrollInfo(m_hWnd, SB_CTL, lpScrollInfo, bRedraw);
    // The API returns the scroll position, where 0 is an ordinary value, so its result cannot
    // serve as a success flag and is not passed on.
    return TRUE;
}

BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    if (!lpScrollInfo)
        return FALSE;
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    // The mask from the argument replaces whatever the caller had in the structure; fields it does
    // not name are not filled.
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, SB_CTL, lpScrollInfo);
}

int CScrollBar::GetScrollLimit()
{
    SCROLLINFO info { sizeof info, SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0 };
    if (!::GetScrollInfo(m_hWnd, SB_CTL, &info))
        return 0;
    // The last position that can be reached is one page short of the end: range 0 to 99 with page
    // 10 gives 99 - 10 + 1 = 90. A page larger than the range, say 200, would give -100, so the
    // result is held at nMin. Without a page size the whole range can be reached.
    return info.nPage ? std::max(info.nMin, info.nMax - int(info.nPage) + 1) : info.nMax;
}

// --- CWnd's scroll bars ----------------------------------------------------------------------

int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    // For the window's own bars nBar is SB_HORZ or SB_VERT. These methods mirror those of
    // CScrollBar, which pass SB_CTL in its place.
    return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw);
}

int CWnd::GetScrollPos(int nBar) const
{
    return ::GetScrollPos(m_hWnd, nBar);
}

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    ::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw);
}

void CWnd::GetScrollRange(int nBar, int* lpMinPos, int* lpMaxPos) const
{
    ::GetScrollRange(m_hWnd, nBar, lpMinPos, lpMaxPos);
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow)
{
    ::ShowScrollBar(m_hWnd, int(nBar), bShow);
}

BOOL CWnd::EnableScrollBar(int nSBFlags, UINT nArrowFlags)
{
    return ::EnableScrollBar(m_hWnd, UINT(nSBFlags), nArrowFlags);
}

BOOL CWnd::SetScrollInfo(int nBar, SCROLLINFO* lpScrollInfo, BOOL bRedraw)
{
    if (!lpScrollInfo)
        return FALSE;
    // Same contract as in CScrollBar: the size is filled in here, the mask by the caller, and TRUE
    // means only that a structure was given.
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw);
    return TRUE;
}

BOOL CWnd::GetScrollInfo(int nBar, SCROLLINFO* lpScrollInfo, UINT nMask)
{
    if (!lpScrollInfo)
        return FALSE;
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}
