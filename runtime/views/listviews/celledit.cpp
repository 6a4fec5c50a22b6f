// The list window's two in-place cell editors: the list view's own label
// edit box, subclassed so that it keeps to the cell and takes the Delete key
// itself, and the drop-down list of an enumeration's tags or a boolean's two
// words. Both hand what the user commits to the list window, which passes it
// on to the controller.
#include <listwnd.hpp>

#include <collview.hpp>
#include <extend.hpp>
#include <listctlr.hpp>
#include <style.hpp>

#include <kelmessages.hpp>
#include <keldata.hpp>
#include <table.hpp>

#include <platform/afx_dc.hpp>
#include <platform/controls.hpp>
#include <platform/input.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

#include <algorithm>
#include <cstring>

namespace {

const char* const kTrueText = "True";
const char* const kFalseText = "False";

constexpr int kComboTextLimit = 260;
// An open list is this many cells high.
constexpr int kDroppedCells = 11;

// The view of the list window's controller, as "KEL_GET_VIEW" answers it.
LRESULT viewOf(CKelListCtrl* list)
{
    if (!list || !list->getController())
        return 0;
    return reinterpret_cast<LRESULT>(static_cast<KelView*>(list->getController()->getView()));
}

int textWidth(CDC& dc, const char* text)
{
    return dc.GetTextExtent(text, static_cast<int>(std::strlen(text))).cx;
}

} // namespace

// --- the label editor

void KelListCtrlLabelEdit::setCell(int row, int column, const KelRect& cell)
{
    fRow = row;
    fColumn = column;
    fCellRect = cell;
}

BOOL KelListCtrlLabelEdit::PreTranslateMessage(MSG* message)
{
    if (message && message->message == WM_KEYDOWN && message->wParam == VK_DELETE && m_hWnd) {
        WNDPROC previous = fPreviousWndProc ? fPreviousWndProc : *GetSuperWndProcAddr();
        if (previous)
            CallWindowProc(previous, m_hWnd, message->message, message->wParam, message->lParam);
        return TRUE;
    }
    return CEdit::PreTranslateMessage(message);
}

LRESULT KelListCtrlLabelEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == KEL_GET_VIEW)
        return viewOf(fList);
    // Taken here rather than through the class library's map, whose
    // caller of this message hands the handler no record.
    if (message == WM_WINDOWPOSCHANGING && lParam) {
        const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
        keepToCell(reinterpret_cast<WINDOWPOS*>(lParam));
        return result;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}

void KelListCtrlLabelEdit::keepToCell(WINDOWPOS* position)
{
    // The list view places its edit box over the label; the box keeps to
    // the cell instead.
    position->x = fCellRect.left;
    position->y = fCellRect.top;
    if (!(position->flags & SWP_NOSIZE))
        position->cy = fCellRect.height();
}

// --- the drop-down list

BEGIN_MESSAGE_MAP(KelListCtrlCombo, CComboBox)
    ON_CONTROL_REFLECT(CBN_SELCHANGE, OnSelChange)
    ON_CONTROL_REFLECT(CBN_DROPDOWN, OnDropDown)
    ON_CONTROL_REFLECT(CBN_CLOSEUP, OnCloseUp)
    ON_CONTROL_REFLECT(CBN_SELENDCANCEL, OnSelEndCancel)
    ON_CONTROL_REFLECT(CBN_KILLFOCUS, OnKillFocus)
    ON_WM_CANCELMODE()
END_MESSAGE_MAP()

void KelListCtrlCombo::setCell(int row, int column, const KelRect& cell)
{
    fRow = row;
    fColumn = column;
    fCellRect = cell;
}

BOOL KelListCtrlCombo::PreCreateWindow(CREATESTRUCT& create)
{
    if (!CComboBox::PreCreateWindow(create))
        return FALSE;
    create.dwExStyle &= ~(WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE);
    create.style &= ~WS_BORDER;
    create.style |= WS_CHILD | WS_CLIPSIBLINGS | WS_VSCROLL | CBS_AUTOHSCROLL | CBS_DROPDOWNLIST;
    return TRUE;
}

LRESULT KelListCtrlCombo::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == KEL_GET_VIEW)
        return viewOf(fList);
    return CComboBox::WindowProc(message, wParam, lParam);
}

void KelListCtrlCombo::show(KelTable* editor, const char* currentText)
{
    if (!m_hWnd || !editor)
        return;
    const char* current = currentText ? currentText : "";
    SendMessage(WM_SETREDRAW, FALSE, 0);
    if (fList)
        SetFont(fList->GetFont(), FALSE);
    fSelectedIndex = -1;
    fDropped = true;
    ResetContent();
    fDropWidth = fCellRect.width();

    CClientDC dc(this);
    CFont* oldFont = dc.SelectObject(GetFont());
    if (static_cast<int>(editor->get(0L)) == kelEnumType) {
        int position = 0;
        for (long i = 1; i < editor->getLength(); ++i) {
            // Only texts are tags; an empty slot is not offered.
            if (editor->get(i).getType() != kelStringType)
                continue;
            const KelString tag(editor->get(i));
            AddString(tag);
            if (std::strcmp(tag, current) == 0)
                fSelectedIndex = position;
            fDropWidth = std::max(fDropWidth, textWidth(dc, tag));
            ++position;
        }
    } else {
        AddString(kFalseText);
        AddString(kTrueText);
        fSelectedIndex = std::strcmp(current, kTrueText) == 0 ? 1 : 0;
        KelStyle* style = fList ? fList->getViewStyle() : nullptr;
        for (const char* word : { kFalseText, kTrueText }) {
            const int width = style ? static_cast<int>(style->textWidth(word))
                                    : textWidth(dc, word);
            fDropWidth = std::max(fDropWidth, width);
        }
    }
    dc.SelectObject(oldFont);
    if (fSelectedIndex >= 0)
        SetCurSel(fSelectedIndex);
    if (fDropWidth > fCellRect.width())
        fDropWidth += GetSystemMetrics(SM_CXVSCROLL);

    SetWindowPos(nullptr, fCellRect.left, fCellRect.top, fCellRect.width(), fCellRect.height(),
                 SWP_NOZORDER | SWP_SHOWWINDOW | SWP_NOOWNERZORDER);
    SendMessage(WM_SETREDRAW, TRUE, 0);
    ShowDropDown(TRUE);
    SetFocus();
}

void KelListCtrlCombo::restoreCellSize()
{
    SetWindowPos(nullptr, 0, 0, fCellRect.width(), fCellRect.height(), SWP_NOMOVE | SWP_NOZORDER);
}

void KelListCtrlCombo::OnSelChange()
{
    fSelectedIndex = GetCurSel();
}

void KelListCtrlCombo::OnDropDown()
{
    if (fDropWidth > fCellRect.width())
        SetDroppedWidth(static_cast<UINT>(fDropWidth));
    SetWindowPos(nullptr, 0, 0, fCellRect.width(), fCellRect.height() * kDroppedCells, SWP_NOMOVE | SWP_NOZORDER);
    KelCombobox::setCurrentPopdownWindow(m_hWnd);
}

void KelListCtrlCombo::OnCloseUp()
{
    fDropped = false;
    restoreCellSize();
    KelCombobox::setCurrentPopdownWindow(nullptr);
    fSelectedIndex = GetCurSel();
    CWnd* focus = GetFocus();
    if (fList && focus && focus->m_hWnd == m_hWnd)
        fList->SetFocus();
}

void KelListCtrlCombo::OnSelEndCancel()
{
    if (fDropped)
        fSelectedIndex = -1;
}

void KelListCtrlCombo::OnKillFocus()
{
    ShowWindow(SW_HIDE);
    if (fSelectedIndex < 0 || !fList)
        return;
    char text[kComboTextLimit] = {};
    GetWindowText(text, kComboTextLimit);
    fList->commitCell(fRow, fColumn, text);
}

void KelListCtrlCombo::OnCancelMode()
{
    Default();
    if (!GetDroppedState())
        return;
    ShowDropDown(FALSE);
    restoreCellSize();
    KelCombobox::setCurrentPopdownWindow(nullptr);
}
