// The list window of the multi-column list: its column records and the
// cells they hold, the columns and items it puts into the list view, the
// selected rows it tracks, its drawing in the view style's colours and the
// user's actions it reports to the controller. Every row, column and cell
// that reaches it, from the controller or from the control's notifications,
// is checked against the records it holds before it is used.
#include <listwnd.hpp>

#include <extend.hpp>
#include <imglist.hpp>
#include <inputinfo.hpp>
#include <listbox.hpp>
#include <listctlr.hpp>
#include <style.hpp>

#include <keldata.hpp>
#include <table.hpp>

#include <platform/afx_dc.hpp>
#include <platform/codepage.hpp>
#include <platform/commctrl.hpp>
#include <platform/gdi.hpp>
#include <platform/input.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// The entries of a cell table.
constexpr long kCellTextIndex = 1;
constexpr long kCellImageIndex = 2;

// A caption or a cell text is this much narrower than its column.
constexpr int kTextPadding = 12;
// Counts the terminator, so drawCell reads at most 259 characters of a cell's text from the
// control.
constexpr int kCellTextLimit = 260;
// Size of the buffer OnBeginLabelEdit reads the shown text into: 32767 characters and the
// terminator.
constexpr int kEditTextLimit = 32768;

// The system gives the same number for the same string to whoever registers it, so a sender
// elsewhere can reach OnUpdateNow. The message map entry for registered messages refers to this
// variable, so it has to stay a variable and cannot become an expression.
const UINT kUpdateNowMessage = RegisterWindowMessage("KEL_UPDATE_NOW");

// A missing cell, or a table of length 1 that has entry 0 alone, reads as an empty text, so
// callers need no check of their own.
KelString cellText(const KelTable* cell)
{
    if (!cell || cell->getLength() <= kCellTextIndex)
        return KelString();
    return KelString(cell->get(kCellTextIndex));
}

// -1 stands for "no image"; the callers test for it before they set LVIF_IMAGE.
int cellImage(const KelTable* cell)
{
    if (!cell || cell->getLength() <= kCellImageIndex || !cell->get(kCellImageIndex).isDataValid())
        return -1;
    return static_cast<int>(cell->get(kCellImageIndex));
}

COLORREF colorRef(const KelColor& color)
{
    return RGB(color.red(), color.green(), color.blue());
}

// The label less the icon where the icon covers a whole side of it (beside
// the text in a report, above it in the icon view, where nothing goes).
CRect withoutIcon(CRect label, const CRect& icon)
{
    // With a label from 0 to 100 and an icon of the same height from 0 to 16, the label becomes 16
    // to 100. The min and max keep the result from turning inside out: an icon from 0 to 150
    // leaves an empty label at 100.
    const bool coversHeight = icon.top <= label.top && icon.bottom >= label.bottom;
    if (coversHeight && icon.left <= label.left && icon.right > label.left)
        label.left = std::min(icon.right, label.right);
    else if (coversHeight && icon.right >= label.right && icon.left < label.right)
        label.right = std::max(icon.left, label.left);
    return label;
}

// Moves the right edge outwards and never inwards: a row 300 wide in a client area of 500 becomes
// 500, one of 600 stays as it is.
CRect widenedToClient(CRect rect, int clientWidth)
{
    rect.right = std::max<LONG>(rect.right, clientWidth);
    return rect;
}

} // namespace

UINT kelUpdateNowMessage()
{
    return kUpdateNowMessage;
}

// --- the column record

KelListCtrlColumn::KelListCtrlColumn() : fCells(kelTableType, 0, true) { }

// The default constructor runs first because readColumnTable already works on fCells and deletes
// fEditorTable.
KelListCtrlColumn::KelListCtrlColumn(KelTable* colTable) : KelListCtrlColumn()
{
    readColumnTable(colTable);
}

KelListCtrlColumn::~KelListCtrlColumn()
{
    delete fEditorTable;
}

// Serves new records and, through setColumn, existing ones. It drops the cells held so far, so
// after a change of description the rows have to be stored again. A null table stops after that
// reset and leaves the caption, widths, flags and colours as they were.
void KelListCtrlColumn::readColumnTable(KelTable* colTable)
{
    fCells.setLength(0);
    fFitWidth = -1;
    delete fEditorTable;
    // The paths that return early assign no new editor table, so without this the destructor or
    // the next read would delete the old one twice.
    fEditorTable = nullptr;
    if (!colTable)
        return;
    const KelTable& table = *colTable;
    fCaption = KelString(table.get(long(KEL_CAPTION_INDEX)));
    fWidth = static_cast<int>(table.get(long(KEL_WIDTH_INDEX)));
    fMaxWidth = static_cast<int>(table.get(long(KEL_MAX_WIDTH_INDEX)));
    fVisible = static_cast<bool>(table.get(long(KEL_IS_VISIBLE_INDEX)));
    fResizeable = static_cast<bool>(table.get(long(KEL_RESIZEABLE_INDEX)));
    fSizeToColumnText = static_cast<bool>(table.get(long(KEL_SIZE_TO_COLUMN_TEXT_INDEX)));
    fUseStandardColors = static_cast<bool>(table.get(long(KEL_USE_ST_COLORS_INDEX)));
    fJustification = static_cast<int>(table.get(long(KEL_JUSIFICATION_INDEX)));
    fBGColor = KelColor(static_cast<unsigned long>(table.get(long(KEL_BG_COLOR_INDEX))));
    fFGColor = KelColor(static_cast<unsigned long>(table.get(long(KEL_FG_COLOR_INDEX))));
    fSelBGColor = KelColor(static_cast<unsigned long>(table.get(long(KEL_SEL_BG_COLOR_INDEX))));
    fSelFGColor = KelColor(static_cast<unsigned long>(table.get(long(KEL_SEL_FG_COLOR_INDEX))));
    // A boolean says whether the column may be edited; anything else makes
    // it editable, and a table there is its editor description.
    const KelData& editable = table.get(long(KEL_EDITABLE_INDEX));
    // A boolean leaves fEditorTable null. OnBeginLabelEdit asks for both the flag and the table
    // before it opens an editor.
    if (editable.getType() == kelBooleanType) {
        fEditable = static_cast<bool>(editable);
        return;
    }
    fEditable = true;
    if (editable.getType() == kelTableType)
        fEditorTable = static_cast<KelTable*>(colTable->steal(long(KEL_EDITABLE_INDEX)));
}

// The records may be of different lengths, so a row the control shows can lie past the end of this
// one and gives null. The table returned still belongs to the record and must not be deleted by
// the caller.
KelTable* KelListCtrlColumn::cellAt(long row) const
{
    if (row < 0 || row >= fCells.getLength())
        return nullptr;
    return static_cast<KelTable*>(fCells.get(row));
}

// --- the list window

IMPLEMENT_DYNCREATE(CKelListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CKelListCtrl, CListCtrl)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_SHOWWINDOW()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_CONTEXTMENU()
    ON_WM_KEYUP()
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
    ON_NOTIFY_REFLECT(NM_CLICK, OnClick)
    ON_NOTIFY_REFLECT(NM_RCLICK, OnRightClick)
    ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, OnItemChanged)
    ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, OnColumnClick)
    ON_NOTIFY_REFLECT(LVN_BEGINLABELEDITA, OnBeginLabelEdit)
    ON_NOTIFY_REFLECT(LVN_BEGINLABELEDITW, OnBeginLabelEdit)
    ON_NOTIFY_REFLECT(LVN_ENDLABELEDITA, OnEndLabelEdit)
    ON_NOTIFY_REFLECT(LVN_ENDLABELEDITW, OnEndLabelEdit)
    ON_NOTIFY_REFLECT(LVN_BEGINDRAG, OnBeginDrag)
    ON_NOTIFY_REFLECT(LVN_BEGINRDRAG, OnBeginDrag)
    ON_NOTIFY_REFLECT(LVN_DELETEITEM, OnDeleteItem)
    ON_NOTIFY_REFLECT(LVN_DELETEALLITEMS, OnDeleteAllItems)
    ON_NOTIFY_REFLECT(LVN_MARQUEEBEGIN, OnMarqueeBegin)
    ON_REGISTERED_MESSAGE(kUpdateNowMessage, OnUpdateNow)
    ON_MESSAGE(LVM_SETTEXTCOLOR, OnSetTextColor)
    ON_MESSAGE(LVM_SETTEXTBKCOLOR, OnSetTextBkColor)
    ON_MESSAGE(LVM_SETBKCOLOR, OnSetBkColor)
    ON_WM_MEASUREITEM_REFLECT()
    ON_WM_COMPAREITEM_REFLECT()
END_MESSAGE_MAP()

CKelListCtrl::CKelListCtrl() = default;

CKelListCtrl::CKelListCtrl(KelListController* controller) : fController(controller) { }

CKelListCtrl::~CKelListCtrl()
{
    // The editors are members: their windows go before the list's does.
    if (fLabelEditor.m_hWnd)
        fLabelEditor.UnsubclassWindow();
    if (fCellCombo.m_hWnd)
        fCellCombo.DestroyWindow();
    // The window goes while the records still exist: notifications sent during its destruction
    // reach handlers such as OnDeleteAllItems, which walk fColumns.
    if (m_hWnd)
        DestroyWindow();
    for (KelListCtrlColumn* column : fColumns)
        delete column;
}

// The "not found" answer of logicalColumn, columnCount(), lies just past the end and so becomes
// null here. Callers can chain the two and test once.
KelListCtrlColumn* CKelListCtrl::columnAt(long logical) const
{
    if (logical < 0 || logical >= columnCount())
        return nullptr;
    return fColumns[static_cast<std::size_t>(logical)];
}

// Turns a column number of the control, which knows the shown columns alone, into an index of
// fColumns. With three columns and the middle one hidden, display 1 gives 2; display 2 finds
// nothing and gives 3, the column count, which callers take as "none".
long CKelListCtrl::logicalColumn(int display) const
{
    if (display < 0)
        return columnCount();
    int shown = 0;
    for (long i = 0; i < columnCount(); ++i) {
        if (!fColumns[static_cast<std::size_t>(i)]->fVisible)
            continue;
        if (shown++ == display)
            return i;
    }
    return columnCount();
}

KelStyle* CKelListCtrl::getViewStyle() const
{
    if (!fController || !fController->getView())
        return nullptr;
    return fController->getView()->getStyle();
}

// Without a window the answer is false, and the style is not asked for.
bool CKelListCtrl::isReport() const
{
    return m_hWnd && (GetStyle() & LVS_TYPEMASK) == LVS_REPORT;
}

// Shown columns are numbered from 0 without gaps and hidden ones get -1: shown, hidden, shown
// gives 0, -1, 1. These numbers are the control's column indices, so this has to run after a
// change to fColumns or to fVisible and before the control is addressed.
void CKelListCtrl::renumberColumns()
{
    int shown = 0;
    for (KelListCtrlColumn* column : fColumns)
        column->fDisplayIndex = column->fVisible ? shown++ : -1;
}

// A negative width means "as wide as the caption". Before the window exists the caption cannot be
// measured and the padding alone is returned; OnCreate asks again once there is a window.
int CKelListCtrl::configuredWidth(const KelListCtrlColumn& column) const
{
    if (column.fWidth >= 0)
        return column.fWidth;
    return (m_hWnd ? GetStringWidth(column.fCaption) : 0) + kTextPadding;
}

// Relies on fDisplayIndex being current, so renumberColumns must have run. Hidden columns are
// passed over, which lets OnCreate call it for the whole list.
void CKelListCtrl::putColumnIntoControl(const KelListCtrlColumn& column, bool insert)
{
    if (!m_hWnd || column.fDisplayIndex < 0)
        return;
    LVCOLUMN lvc {};
    lvc.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    lvc.fmt = column.fJustification;
    lvc.cx = configuredWidth(column);
    // The structure's field is not const because it also serves for reading; on inserting or
    // setting, the control copies the text from it.
    lvc.pszText = const_cast<char*>(static_cast<const char*>(column.fCaption));
    lvc.iSubItem = column.fDisplayIndex;
    if (insert)
        InsertColumn(column.fDisplayIndex, &lvc);
    else
        SetColumn(column.fDisplayIndex, &lvc);
}

// An index out of range is moved to the nearest end. The result is false when the column was put
// to the control, and true when only the record was made because the column is hidden or there is
// no window yet.
bool CKelListCtrl::insertColumn(int index, KelTable* colTable)
{
    const long at = std::clamp<long>(index, 0, columnCount());
    auto* column = new KelListCtrlColumn(colTable);
    fColumns.insert(fColumns.begin() + at, column);
    // The shown columns after the new one move up by one here, just as the control shifts its own
    // when the column is inserted.
    renumberColumns();
    if (!column->fVisible || !m_hWnd)
        return true;
    putColumnIntoControl(*column, true);
    return false;
}

void CKelListCtrl::setColumn(int index, KelTable* colTable)
{
    KelListCtrlColumn* column = columnAt(index);
    if (!column)
        return;
    // Kept before the table is read, since reading may change the visibility and renumbering then
    // replaces the index the control still uses.
    const int oldDisplay = column->fDisplayIndex;
    column->readColumnTable(colTable);
    renumberColumns();
    if (!m_hWnd)
        return;
    // A column that was shown and is now hidden leaves the control at its old index. One that is
    // shown now is inserted if it was hidden before and otherwise changed in place. Hidden before
    // and after needs nothing.
    if (oldDisplay >= 0 && column->fDisplayIndex < 0)
        DeleteColumn(oldDisplay);
    else if (column->fDisplayIndex >= 0)
        putColumnIntoControl(*column, oldDisplay < 0);
}

void CKelListCtrl::removeColumn(int index)
{
    KelListCtrlColumn* column = columnAt(index);
    if (!column)
        return;
    // The record is gone by the time the control's column is deleted, so its index is saved here.
    const int oldDisplay = column->fDisplayIndex;
    fColumns.erase(fColumns.begin() + index);
    delete column;
    renumberColumns();
    if (m_hWnd && oldDisplay >= 0)
        DeleteColumn(oldDisplay);
}

void CKelListCtrl::removeAllColumns()
{
    // Backwards, because deleting a column moves the later ones down. With display indices 0, 1,
    // 2, taking 2 first leaves 0 and 1 still right.
    for (auto it = fColumns.rbegin(); it != fColumns.rend(); ++it) {
        if (m_hWnd && (*it)->fDisplayIndex >= 0)
            DeleteColumn((*it)->fDisplayIndex);
        delete *it;
    }
    fColumns.clear();
}

// Keeps the widest need seen so far in fFitWidth and widens the control's column where the column
// asks for that. The width is remembered even when it is not applied, and it starts again from -1
// when the records are emptied.
void CKelListCtrl::fitColumn(KelListCtrlColumn& column, const char* text)
{
    if (!m_hWnd)
        return;
    const int needed = GetStringWidth(text) + kTextPadding;
    column.fFitWidth = std::max(column.fFitWidth, needed);
    // The maximum limits what the text asks for, but the configured width after it wins. A text
    // needing 142 with a maximum of 100 gives 100; if the configured width is 120, the result is
    // 120.
    if (column.fMaxWidth > 0 && column.fFitWidth > column.fMaxWidth)
        column.fFitWidth = column.fMaxWidth;
    column.fFitWidth = std::max(column.fFitWidth, configuredWidth(column));
    // The column is widened here and never narrowed. fCurrentWidth is kept by OnHeaderItemChanged,
    // so a column the user has drawn wide enough is left alone.
    if (!column.fSizeToColumnText || column.fDisplayIndex < 0 || column.fCurrentWidth >= column.fFitWidth)
        return;
    LVCOLUMN lvc {};
    lvc.mask = LVCF_WIDTH | LVCF_SUBITEM;
    lvc.cx = column.fFitWidth;
    lvc.iSubItem = column.fDisplayIndex;
    SetColumn(column.fDisplayIndex, &lvc);
}

// Takes ownership of the cell in either case: it goes into the record or is deleted. After a false
// result the pointer is dead, so callers must return without reading it.
bool CKelListCtrl::storeCell(int row, long col, KelTable* cell, bool insert)
{
    KelListCtrlColumn* column = columnAt(col);
    // A row is the control's (or, for an insertion, the one after its
    // last); a record with fewer cells has empty ones up to it.
    const long rows = m_hWnd ? GetItemCount() : (column ? column->fCells.getLength() : 0);
    // With five items, an insertion may name rows 0 to 5 and a replacement rows 0 to 4.
    if (!column || row < 0 || row > rows || (!insert && row == rows)) {
        delete cell;
        return false;
    }
    // Fills the gap before a row beyond the record's end: with two cells stored and row 4 coming,
    // the length becomes 4 and the new cell is then put at index 4.
    if (row > column->fCells.getLength())
        column->fCells.setLength(row);
    // At the record's end there is nothing to replace, so a plain set becomes an insertion there
    // too.
    if (insert || row == column->fCells.getLength())
        column->fCells.insertValue(row, KelData(cell));
    else
        column->fCells.setValue(row, KelData(cell));
    return true;
}

// Stores the cell in the record first and then shows it, so a refused cell changes nothing in the
// control. A hidden column, or a list without a window, gets the record alone.
void CKelListCtrl::putCell(int row, long col, KelTable* cell, bool selected, bool insert)
{
    if (!storeCell(row, col, cell, insert))
        return;
    KelListCtrlColumn* column = columnAt(col);
    // Must live until the item is handed over: pszText below points into it.
    const KelString text = cellText(cell);
    fitColumn(*column, text);
    if (!m_hWnd || column->fDisplayIndex < 0)
        return;
    LVITEM item {};
    item.mask = LVIF_TEXT | LVIF_STATE;
    item.iItem = row;
    item.iSubItem = column->fDisplayIndex;
    item.pszText = const_cast<char*>(static_cast<const char*>(text));
    item.state = selected ? LVIS_SELECTED : 0;
    // Limits the change to the selection bit, so the focus and other states of the row stay as
    // they are.
    item.stateMask = LVIS_SELECTED;
    item.iImage = cellImage(cell);
    // Without an image the mask leaves the image out, and the -1 in iImage is not applied.
    if (item.iImage >= 0)
        item.mask |= LVIF_IMAGE;
    // The first shown column makes the item: with logical column 0 hidden
    // the rows must still appear.
    if (insert && column->fDisplayIndex == 0)
        InsertItem(&item);
    else
        SetItem(&item);
}

void CKelListCtrl::insertCell(int row, int col, KelTable* cell, bool selected)
{
    putCell(row, col, cell, selected, true);
}

void CKelListCtrl::setRowCell(int row, int col, KelTable* cell, bool selected)
{
    putCell(row, col, cell, selected, false);
}

// Unlike setRowCell, this leaves LVIF_STATE out of the mask, so a new text does not disturb the
// row's selection.
void CKelListCtrl::setCellText(int row, int col, KelTable* cell)
{
    if (!storeCell(row, col, cell, false))
        return;
    KelListCtrlColumn* column = columnAt(col);
    const KelString text = cellText(cell);
    fitColumn(*column, text);
    if (!m_hWnd || column->fDisplayIndex < 0)
        return;
    LVITEM item {};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.iSubItem = column->fDisplayIndex;
    item.pszText = const_cast<char*>(static_cast<const char*>(text));
    item.iImage = cellImage(cell);
    if (item.iImage >= 0)
        item.mask |= LVIF_IMAGE;
    SetItem(&item);
}

// Changes the picture in the control alone; the image entry of the stored cell table stays as it
// was.
void CKelListCtrl::setIcon(int row, int col, int id)
{
    KelListCtrlColumn* column = columnAt(col);
    if (!m_hWnd || !column || column->fDisplayIndex < 0)
        return;
    SetItem(row, column->fDisplayIndex, LVIF_IMAGE, nullptr, id, 0, 0, 0);
}

// The control's bounds end with the last column, while drawCell carries that column on to the
// client edge. Invalidating the bounds alone would leave an old highlight standing in the strip to
// their right.
void CKelListCtrl::invalidateRowToClientWidth(int row)
{
    CRect bounds;
    if (GetItemRect(row, &bounds, LVIR_BOUNDS))
        InvalidateRect(widenedToClient(bounds, fClientWidth), FALSE);
}

// The cell records and the selected rows are not touched here: DeleteItem brings the notification
// that OnDeleteItem handles, and doing it here as well would remove two rows from the records.
void CKelListCtrl::deleteRow(int row)
{
    if (!m_hWnd || row < 0 || row >= GetItemCount())
        return;
    // No row moves up to paint over the last one, so its strip up to the client edge is
    // invalidated, and that while the item still has a rectangle.
    if (row == GetItemCount() - 1)
        invalidateRowToClientWidth(row);
    DeleteItem(row);
}

void CKelListCtrl::setAllSelected(bool state)
{
    if (!m_hWnd)
        return;
    // Rows selected already keep their place in the order; the others join
    // it as their changes are told.
    if (state) {
        for (int i = 0; i < GetItemCount(); ++i)
            SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
        return;
    }
    // The notifications shorten the list while it is walked.
    const std::vector<long> rows = fSelectedRows;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        SetItemState(static_cast<int>(*it), 0, LVIS_SELECTED);
        invalidateRowToClientWidth(static_cast<int>(*it));
    }
    // Catches rows the control holds as selected but the tracked list does not name.
    for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED)) {
        SetItemState(i, 0, LVIS_SELECTED);
        invalidateRowToClientWidth(i);
    }
}

// fSelectedRows follows through OnItemChanged, which the state change triggers.
void CKelListCtrl::setRowSelected(int row, bool state)
{
    if (!m_hWnd || row < 0 || row >= GetItemCount())
        return;
    SetItemState(row, state ? LVIS_SELECTED : 0, LVIS_SELECTED);
    if (!state)
        invalidateRowToClientWidth(row);
}

// The row is checked again because items may have gone while the editor was open. The text is only
// passed on to the controller; neither the record nor the control is changed here.
void CKelListCtrl::commitCell(int row, int displayColumn, const char* text)
{
    const long logical = logicalColumn(displayColumn);
    KelListCtrlColumn* column = columnAt(logical);
    if (!fController || !column || row < 0 || !m_hWnd || row >= GetItemCount())
        return;
    fController->clientChangedCell(row, static_cast<int>(logical), KelString(text ? text : ""));
}

// The rows are passed in the order in which they were selected, not from top to bottom. With no
// selection the first argument is false and the count 0.
void CKelListCtrl::reportSelection()
{
    if (!fController)
        return;
    fController->multipleSelect(!fSelectedRows.empty(), fSelectedRows.data(), static_cast<long>(fSelectedRows.size()));
}

// --- the class library's operations

BOOL CKelListCtrl::PreCreateWindow(CREATESTRUCT& create)
{
    return CListCtrl::PreCreateWindow(create);
}

LRESULT CKelListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The header tells its list of a new width; the list view's own
    // handling comes after.
    if (message == WM_NOTIFY) {
        // Notification structures begin with an NMHDR, so its code may be read through this cast
        // before the type is known. The fields after it are used once the code has matched.
        auto* header = reinterpret_cast<NMHEADERW*>(lParam);
        if (header && header->hdr.code == HDN_ITEMCHANGEDW)
            OnHeaderItemChanged(&header->hdr, nullptr);
    }
    return CListCtrl::WindowProc(message, wParam, lParam);
}

int CKelListCtrl::OnCreate(LPCREATESTRUCT create)
{
    (void)create;
    // The control's own creation has to succeed first; the styles, image lists and columns below
    // need the finished list view.
    if (Default() == -1)
        return -1;
    const bool gridLines = fController && fController->getGridLines();
    // The first value is the mask of styles to change. It names the grid lines even when they are
    // not wanted, so they are then switched off and not left as they were.
    ListView_SetExtendedListViewStyleEx(m_hWnd, LVS_EX_GRIDLINES | LVS_EX_SUBITEMIMAGES | LVS_EX_FULLROWSELECT,
                                        LVS_EX_SUBITEMIMAGES | LVS_EX_FULLROWSELECT
                                            | (gridLines ? LVS_EX_GRIDLINES : 0));
    if (fController) {
        SetImageList(fController->getLargeImageList().getImageList(), LVSIL_NORMAL);
        SetImageList(fController->getSmallImageList().getImageList(), LVSIL_SMALL);
        SetImageList(fController->getStateImageList().getImageList(), LVSIL_STATE);
    }
    // Created without WS_VISIBLE and without a size; OnBeginLabelEdit gives it a cell and shows it
    // when a cell needs it.
    if (fCellCombo.Create(WS_CHILD, CRect(0, 0, 0, 0), this, static_cast<UINT>(-1)))
        fCellCombo.SetExtendedUI(TRUE);
    // Columns described before the window existed.
    CHeaderCtrl* header = GetHeaderCtrl();
    if (header && header->GetItemCount() < columnCount()) {
        // The records are walked in order, so the display indices arrive as 0, 1, 2 and each
        // insertion appends at the control's end.
        for (KelListCtrlColumn* column : fColumns)
            putColumnIntoControl(*column, true);
    }
    return 0;
}

void CKelListCtrl::OnSize(UINT type, int width, int height)
{
    (void)type;
    (void)height;
    // Stored before the default handling, so that painting caused by the resize already works with
    // the new width.
    fClientWidth = width;
    Default();
}

// With a view style the background is painted here and TRUE tells the system that nothing is left
// to erase. The colours kept on the way matter later: drawCell fills cells that are not
// highlighted with fTextBkColor.
BOOL CKelListCtrl::OnEraseBkgnd(CDC* dc)
{
    KelStyle* style = getViewStyle();
    if (!style || !dc)
        return static_cast<BOOL>(Default());
    fTextColor = colorRef(style->getTextColor());
    fTextBkColor = fBkColor = colorRef(style->getCtrlFilledColor());
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, fBkColor);
    dc->SetBkColor(fBkColor);
    dc->SetTextColor(fTextColor);
    return TRUE;
}

void CKelListCtrl::OnPaint()
{
    // Painting means the list can be seen: a refresh waiting for that runs
    // first, and paints with the rest.
    runWaitingUpdate();
    if (isReport() && GetItemCount() > 0) {
        CRect first;
        CRect update;
        // The strip right of the last column belongs to the rows as drawn here, but the control
        // does not know that. With columns ending at 300, a client width of 500 and an update from
        // 250 to 280, the strip from 300 to 500 is added at the same height. It has to be added
        // before Default(), which begins the painting and consumes the update region.
        if (GetItemRect(0, &first, LVIR_BOUNDS) && first.right < fClientWidth && GetUpdateRect(&update, FALSE)) {
            update.left = std::max<LONG>(update.left, first.right);
            update.right = fClientWidth;
            if (update.left < update.right)
                InvalidateRect(&update, FALSE);
        }
    }
    Default();
}

void CKelListCtrl::OnShowWindow(BOOL show, UINT status)
{
    (void)status;
    Default();
    if (show)
        runWaitingUpdate();
}

bool CKelListCtrl::canBeSeen()
{
    return fController && fController->listCanBeSeen();
}

void CKelListCtrl::runWaitingUpdate()
{
    if (!fUpdateWaiting || !fController || !canBeSeen())
        return;
    // Cleared before the call: a paint caused by the refresh comes back to this method and would
    // otherwise start it again.
    fUpdateWaiting = false;
    fController->updateNow();
}

LRESULT CKelListCtrl::OnUpdateNow(WPARAM, LPARAM)
{
    if (!fController)
        return 0;
    // Posting the message again while nothing can be seen would spin the
    // queue: the refresh waits for the list or its shell to be shown.
    if (!canBeSeen()) {
        fUpdateWaiting = true;
        return 0;
    }
    // This refresh covers one that was waiting as well, and the flag is dropped first for the same
    // reason as in runWaitingUpdate.
    fUpdateWaiting = false;
    fController->updateNow();
    return 0;
}

void CKelListCtrl::OnSetFocus(CWnd* oldWindow)
{
    Default();
    // OnBeginLabelEdit noted the editor's window in fEditorWindow. Focus that comes back from it
    // is not a real return to the list, so the rows are not repainted.
    const bool fromEditor = oldWindow && fEditorWindow && oldWindow->m_hWnd == fEditorWindow;
    fEditorWindow = nullptr;
    if (fromEditor || !isReport())
        return;
    const int focused = GetNextItem(-1, LVNI_FOCUSED);
    if (focused >= 0)
        invalidateRowToClientWidth(focused);
    // Without this style drawCell highlights selected rows only while the list has the focus, so
    // their look changes with it.
    if (!(GetStyle() & LVS_SHOWSELALWAYS)) {
        for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED))
            invalidateRowToClientWidth(i);
    }
    UpdateWindow();
}

void CKelListCtrl::OnKillFocus(CWnd* newWindow)
{
    Default();
    // The focus goes to the list's own cell editor. fEditorWindow is kept, so that OnSetFocus can
    // recognise the way back.
    if (newWindow && fEditorWindow && newWindow->m_hWnd == fEditorWindow)
        return;
    fEditorWindow = nullptr;
    if (!isReport())
        return;
    const int focused = GetNextItem(-1, LVNI_FOCUSED);
    if (focused >= 0)
        invalidateRowToClientWidth(focused);
    if (!(GetStyle() & LVS_SHOWSELALWAYS)) {
        for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED))
            invalidateRowToClientWidth(i);
    }
    UpdateWindow();
}

void CKelListCtrl::buttonDown(UINT message, UINT flags, CPoint point)
{
    (void)flags;
    LVHITTESTINFO hit {};
    hit.pt = point;
    SubItemHitTest(&hit);
    // The cell hit is kept beyond the click: OnContextMenu and OnBeginLabelEdit use it later.
    // Outside the items both values are -1.
    fHitRow = hit.iItem;
    fHitColumn = hit.iItem >= 0 ? hit.iSubItem : -1;
    kelSetDragThreshold(false);
    fDragging = false;
    fMouseDownPoint = point;
    // Default() may send the begin-drag notification before it returns. While this flag is set,
    // OnBeginDrag just records the point and sets fDragging, and the drag is started below, once,
    // after the second kelSetDragThreshold call.
    fInButtonDown = true;
    Default();
    fInButtonDown = false;
    kelSetDragThreshold(true);
    // fDragging was cleared before Default(), so it is true here only if a begin-drag arrived
    // meanwhile. The controller's answer then decides whether it stays set.
    if (fDragging && fController)
        fDragging = fController->startDragOperation(message == WM_LBUTTONDOWN ? kelLeftButton : kelRightButton,
                                                    fMouseDownPoint);
}

void CKelListCtrl::OnLButtonDown(UINT flags, CPoint point)
{
    buttonDown(WM_LBUTTONDOWN, flags, point);
}

void CKelListCtrl::OnRButtonDown(UINT flags, CPoint point)
{
    buttonDown(WM_RBUTTONDOWN, flags, point);
}

void CKelListCtrl::OnLButtonUp(UINT, CPoint)
{
    fDragging = false;
    Default();
}

void CKelListCtrl::OnRButtonUp(UINT, CPoint)
{
    fDragging = false;
    Default();
}

void CKelListCtrl::OnLButtonDblClk(UINT, CPoint point)
{
    Default();
    // A double click beside the items gives -1 and is not reported.
    const int item = HitTest(point);
    if (item >= 0 && fController)
        fController->superSelectArray(item);
}

void CKelListCtrl::OnContextMenu(CWnd*, CPoint)
{
    if (!fController)
        return;
    // A hit column of -1 becomes the column count here and is passed to the controller as -1
    // again.
    const long logical = logicalColumn(fHitColumn);
    // Rows may have been deleted since the button went down, so the remembered row is checked
    // against the present count.
    const int row = fHitRow >= 0 && fHitRow < GetItemCount() ? fHitRow : -1;
    CPoint point = fMouseDownPoint;
    fController->popup(row, logical < columnCount() ? static_cast<int>(logical) : -1, point);
}

void CKelListCtrl::OnKeyUp(UINT key, UINT, UINT)
{
    CWnd* focus = GetFocus();
    // Reported on release, so holding an arrow key down tells the controller of the final
    // selection once and not of the rows passed on the way.
    if (focus && focus->m_hWnd == m_hWnd) {
        switch (key) {
        case VK_PRIOR:
        case VK_NEXT:
        case VK_END:
        case VK_HOME:
        case VK_UP:
        case VK_DOWN:
            reportSelection();
            break;
        case VK_DELETE:
            if (!fSelectedRows.empty() && fController)
                fController->deleteSelectedElements();
            break;
        default:
            break;
        }
    }
    Default();
}

void CKelListCtrl::OnClick(NMHDR*, LRESULT* result)
{
    // The selection is reported once for the click, from the list OnItemChanged keeps, and not for
    // each row that changed.
    reportSelection();
    fDragging = false;
    *result = 0;
}

void CKelListCtrl::OnRightClick(NMHDR*, LRESULT* result)
{
    fDragging = false;
    *result = 0;
}

void CKelListCtrl::OnItemChanged(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const auto* change = reinterpret_cast<NMLISTVIEW*>(header);
    // The exclusive-or keeps just the bits that changed. A row that goes from selected and focused
    // to selected differs in the focus bit alone and is passed over.
    if (change->iSubItem != 0 || !(change->uChanged & LVIF_STATE)
        || !((change->uNewState ^ change->uOldState) & LVIS_SELECTED))
        return;
    // The control uses -1 for a change that concerns all items at once; the range check drops it,
    // as it names no row.
    const long row = change->iItem;
    if (row < 0 || row >= GetItemCount())
        return;
    auto found = std::find(fSelectedRows.begin(), fSelectedRows.end(), row);
    // A row already in the list keeps its place and is not entered twice, so the order of
    // selection survives repeated notifications.
    if (change->uNewState & LVIS_SELECTED) {
        if (found == fSelectedRows.end())
            fSelectedRows.push_back(row);
        return;
    }
    // The control is asked as well: a row it still shows as selected stays in the list.
    if (found != fSelectedRows.end() && !(GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED))
        fSelectedRows.erase(found);
}

void CKelListCtrl::OnColumnClick(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const auto* click = reinterpret_cast<NMLISTVIEW*>(header);
    if (!fController || logicalColumn(click->iSubItem) >= columnCount())
        return;
    BeginWaitCursor();
    // The controller gets the column's place among the shown ones. With hidden columns before it,
    // this differs from the index in fColumns.
    fController->columnSelected(click->iSubItem);
    EndWaitCursor();
}

void CKelListCtrl::OnBeginDrag(NMHDR* header, LRESULT* result)
{
    const auto* drag = reinterpret_cast<NMLISTVIEW*>(header);
    // Replaces the point noted at the button-down by the one the control names as the start of the
    // drag.
    fMouseDownPoint = drag->ptAction;
    fDragging = true;
    *result = 0;
    // A control that tells of the drag only when the mouse has moved, after
    // the button-down is over, still starts it.
    if (!fInButtonDown && fController)
        fDragging = fController->startDragOperation(header->code == LVN_BEGINRDRAG ? kelRightButton : kelLeftButton,
                                                    fMouseDownPoint);
}

void CKelListCtrl::OnDeleteItem(NMHDR* header, LRESULT* result)
{
    const long row = reinterpret_cast<NMLISTVIEW*>(header)->iItem;
    // Every record that holds the row loses it, so that the cells of the
    // columns after a shorter one stay with their rows.
    for (KelListCtrlColumn* column : fColumns) {
        if (row >= 0 && row < column->fCells.getLength())
            column->fCells.deleteValue(row);
    }
    // The rows after it move up by one.
    fSelectedRows.erase(std::remove(fSelectedRows.begin(), fSelectedRows.end(), row), fSelectedRows.end());
    // The deleted row must leave the list before this shift. With rows 6 and 5 selected and 5
    // deleted, 6 remains and becomes 5; shifted first, it would be taken for the deleted row and
    // lost.
    for (long& selected : fSelectedRows) {
        if (selected > row)
            --selected;
    }
    *result = Default();
}

void CKelListCtrl::OnDeleteAllItems(NMHDR*, LRESULT* result)
{
    for (KelListCtrlColumn* column : fColumns) {
        column->fCells.setLength(0);
        // The next contents are measured afresh instead of against the widest text of the old
        // ones. The control's column keeps its present width.
        column->fFitWidth = -1;
    }
    fSelectedRows.clear();
    *result = Default();
}

// A nonzero result refuses the selection rectangle, which has no use in a list that allows one
// selected row.
void CKelListCtrl::OnMarqueeBegin(NMHDR*, LRESULT* result)
{
    *result = (GetStyle() & LVS_SINGLESEL) ? 1 : 0;
}

void CKelListCtrl::OnHeaderItemChanged(NMHDR* header, LRESULT*)
{
    const auto* change = reinterpret_cast<NMHEADERW*>(header);
    // The item is present just when attributes changed, and the width in it counts only if the
    // mask says so.
    if (!change->pitem || !(change->pitem->mask & HDI_WIDTH))
        return;
    // The header numbers the shown columns, so its index is translated first; one that matches no
    // record is ignored. fitColumn compares against the width kept here.
    if (KelListCtrlColumn* column = columnAt(logicalColumn(change->iItem)))
        column->fCurrentWidth = change->pitem->cxy;
}

LRESULT CKelListCtrl::OnSetTextColor(WPARAM, LPARAM lParam)
{
    fTextColor = static_cast<COLORREF>(lParam);
    return Default();
}

LRESULT CKelListCtrl::OnSetTextBkColor(WPARAM, LPARAM lParam)
{
    // The copy is what drawCell fills with behind text that is not highlighted, so the message has
    // to be noted as well as passed on.
    fTextBkColor = static_cast<COLORREF>(lParam);
    return Default();
}

LRESULT CKelListCtrl::OnSetBkColor(WPARAM, LPARAM lParam)
{
    fBkColor = static_cast<COLORREF>(lParam);
    return Default();
}

// --- drawing

void CKelListCtrl::MeasureItem(LPMEASUREITEMSTRUCT item)
{
    KelStyle* style = getViewStyle();
    if (!style || !isReport()) {
        CListCtrl::MeasureItem(item);
        return;
    }
    // The window's font may be taller than the style's.
    long fontHeight = 0;
    if (CFont* font = GetFont()) {
        CClientDC dc(this);
        CFont* old = dc.SelectObject(font);
        TEXTMETRIC metrics {};
        if (dc.GetTextMetrics(&metrics))
            fontHeight = metrics.tmHeight;
        // The font must be out of the device context before that is released at the end of the
        // block.
        dc.SelectObject(old);
    }
    // One pixel is added to the taller of the two: a style height of 13 and a font height of 16
    // give rows of 17.
    item->itemHeight = static_cast<UINT>(std::max(style->textHeight(), fontHeight) + 1);
}

int CKelListCtrl::CompareItem(LPCOMPAREITEMSTRUCT)
{
    return 0;
}

// Paints a report row by calling drawCell for the header's columns from left to right. The
// selection comes from the draw request, so the cells of a row agree on it.
void CKelListCtrl::DrawItem(LPDRAWITEMSTRUCT item)
{
    KelStyle* style = getViewStyle();
    CDC* dc = CDC::FromHandle(item->hDC);
    // An item number of -1 means that there is no item to draw.
    if (!style || !dc || static_cast<int>(item->itemID) < 0)
        return;
    CHeaderCtrl* header = GetHeaderCtrl();
    const int columns = header ? header->GetItemCount() : 0;
    const int selected = (item->itemState & ODS_SELECTED) ? 1 : 0;
    for (int i = 0; i < columns; ++i) {
        LVCOLUMN lvc {};
        lvc.mask = LVCF_FMT | LVCF_WIDTH;
        if (!GetColumn(i, &lvc))
            break;
        drawCell(*dc, static_cast<int>(item->itemID), i, lvc.fmt & LVCFMT_JUSTIFYMASK, selected, *style,
                 GetImageList(LVSIL_SMALL), GetImageList(LVSIL_STATE));
    }
}

void CKelListCtrl::OnCustomDraw(NMHDR* header, LRESULT* result)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
    // A report is painted by DrawItem, so its items are left out here. The other views ask for a
    // notification per item, draw the whole item in one drawCell call and then tell the control to
    // skip its own drawing. Without a style or a device context the control draws the item itself.
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
        *result = isReport() ? CDRF_DODEFAULT : CDRF_NOTIFYITEMDRAW;
        return;
    }
    *result = CDRF_DODEFAULT;
    if (draw->nmcd.dwDrawStage != CDDS_ITEMPREPAINT)
        return;
    KelStyle* style = getViewStyle();
    CDC* dc = CDC::FromHandle(draw->nmcd.hdc);
    if (!style || !dc)
        return;
    const int justification = fColumns.empty() ? LVCFMT_LEFT : fColumns.front()->fJustification;
    // The -1 for the selection makes drawCell take it from the item's own state.
    drawCell(*dc, static_cast<int>(draw->nmcd.dwItemSpec), 0, justification, -1, *style, GetImageList(LVSIL_NORMAL),
             GetImageList(LVSIL_STATE));
    *result = CDRF_SKIPDEFAULT;
}

void CKelListCtrl::drawCell(CDC& dc, int itemIndex, int subItem, int justification, int selected, KelStyle& style,
                            HIMAGELIST images, HIMAGELIST stateImages)
{
    const bool report = isReport();
    CWnd* focus = GetFocus();
    const bool focused = focus && focus->m_hWnd == m_hWnd;
    const bool showSelAlways = (GetStyle() & LVS_SHOWSELALWAYS) != 0;
    CHeaderCtrl* header = GetHeaderCtrl();
    // Outside a report an item counts as one column, so its cell is also the last one and gets the
    // focus rectangle.
    const int columns = report && header ? header->GetItemCount() : 1;
    const bool lastColumn = subItem == columns - 1;

    char text[kCellTextLimit] = {};
    LVITEM item {};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_STATE;
    item.iItem = itemIndex;
    item.iSubItem = subItem;
    item.pszText = text;
    item.cchTextMax = kCellTextLimit;
    // The control returns just the state bits asked for; the highlight, cut, focus, overlay and
    // state image tests below depend on them.
    item.stateMask = 0xFFFF;
    // Leaves before the device context is changed, so there are no colours to restore on this
    // path.
    if (!GetItem(&item))
        return;
    const bool isSelected = selected < 0 ? (item.state & LVIS_SELECTED) != 0 : selected != 0;

    const bool dropHighlighted = focused && (item.state & LVIS_DROPHILITED);
    // A selected row without the focus is highlighted only with LVS_SHOWSELALWAYS, and then in the
    // button colours instead of the style's selection colours.
    const bool highlighted = dropHighlighted || (isSelected && (focused || showSelAlways));
    COLORREF textColor = colorRef(style.getTextColor());
    COLORREF background = colorRef(style.getCtrlFilledColor());
    if (highlighted) {
        textColor = focused ? colorRef(style.getSelectTextColor()) : GetSysColor(COLOR_BTNTEXT);
        background = focused ? colorRef(style.getSelectFilledColor()) : GetSysColor(COLOR_BTNFACE);
    }
    fBkColor = background;
    const COLORREF oldText = dc.SetTextColor(textColor);
    const COLORREF oldBackground = dc.SetBkColor(background);

    UINT imageStyle = ILD_TRANSPARENT;
    COLORREF blend = CLR_NONE;
    // A cut item's icon is mixed half and half with the background, and so is that of a
    // highlighted one, where the background is the highlight colour.
    if (item.state & LVIS_CUT) {
        imageStyle |= ILD_BLEND50;
        blend = background;
    } else if (highlighted) {
        imageStyle |= ILD_BLEND50;
        blend = background;
    }

    CRect label;
    CRect icon;
    CRect bounds;
    GetSubItemRect(itemIndex, subItem, LVIR_LABEL, label);
    GetSubItemRect(itemIndex, subItem, LVIR_ICON, icon);
    GetSubItemRect(itemIndex, subItem, LVIR_BOUNDS, bounds);

    // Bits 12 to 15 hold the state image counted from 1, with 0 for none: 0x2000 gives 2 and draws
    // image 1 of the list.
    const UINT stateImage = (item.state & LVIS_STATEIMAGEMASK) >> 12;
    if (subItem == 0 && stateImage != 0 && stateImages)
        ImageList_Draw(stateImages, static_cast<int>(stateImage) - 1, dc.GetSafeHdc(), bounds.left, bounds.top,
                       ILD_TRANSPARENT);

    CRect textArea = label;
    if (images && (item.mask & LVIF_IMAGE) && item.iImage >= 0) {
        // A column narrowed to nothing draws no icon, which would otherwise be painted over its
        // neighbour at full size.
        if (bounds.Width() > 1) {
            int cx = 0;
            int cy = 0;
            ImageList_GetIconSize(images, &cx, &cy);
            ImageList_DrawEx(images, item.iImage, dc.GetSafeHdc(), icon.left, icon.top, cx, cy, background, blend,
                             imageStyle | (item.state & LVIS_OVERLAYMASK));
        }
        textArea = withoutIcon(label, icon);
    } else if (report) {
        // A report cell without an image gives the icon's place to the text, so that part is
        // filled as well.
        textArea.UnionRect(&label, &icon);
    }
    // The last column reaches to the client edge; invalidateRowToClientWidth and OnPaint
    // invalidate the same strip.
    if (report && lastColumn && textArea.right < fClientWidth)
        textArea.right = fClientWidth;

    dc.FillSolidRect(&textArea, highlighted ? background : fTextBkColor);

    UINT format = static_cast<UINT>(justification) | DT_VCENTER | DT_NOPREFIX | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS;
    CRect textRect = textArea;
    if (report) {
        format |= DT_SINGLELINE;
        // Applied to the text alone: the background was filled over the whole area, and the text
        // keeps two pixels from either side.
        textRect.DeflateRect(2, 0);
    } else if (!fController || fController->getLabelWrap()) {
        format |= DT_WORDBREAK;
    }
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(text, -1, &textRect, format);
    // The cells of a row share one device context, so the colours are put back for the next.
    dc.SetTextColor(oldText);
    dc.SetBkColor(oldBackground);

    // Waits for the last column, since the cells drawn later would paint over the rectangle.
    if (lastColumn && (item.state & LVIS_FOCUSED) && focused) {
        CRect focus;
        focus.IntersectRect(&bounds, &label);
        if (report)
            focus.right = std::max<LONG>(bounds.right, showSelAlways ? fClientWidth : 0);
        dc.DrawFocusRect(&focus);
    }
}

// --- cell editing

void CKelListCtrl::OnBeginLabelEdit(NMHDR* header, LRESULT* result)
{
    *result = TRUE;
    // The narrow and the wide forms share their layout up to the text.
    const int notified = reinterpret_cast<NMLVDISPINFO*>(header)->item.iItem;
    // The hit cell counts only if it lies in the row the control names. After a click in row 3,
    // column 2, an edit of row 3 opens column 2, while an edit of row 4 opens column 0 of row 4.
    int row = fHitRow;
    int display = fHitColumn;
    // An edit started from the keyboard has no hit cell of its own: it
    // edits the label of the item the control names.
    if (row != notified || display < 0) {
        row = notified;
        display = 0;
    }
    if (row < 0 || row >= GetItemCount())
        return;
    KelListCtrlColumn* column = columnAt(logicalColumn(display));
    // The result is still TRUE here, which refuses the control's own edit; it becomes FALSE only
    // when the edit box has been set up completely.
    if (!column || !column->fEditable || !column->fEditorTable)
        return;
    KelTable* editor = column->fEditorTable;

    std::string text(kEditTextLimit, '\0');
    GetItemText(row, display, text.data(), kEditTextLimit);
    // Cuts the buffer down to the text before the terminator.
    text.resize(std::strlen(text.c_str()));

    CRect cell;
    GetSubItemRect(row, display, LVIR_LABEL, cell);
    // The editor is a little larger than the label: 10, 20, 110, 36 becomes 9, 19, 111, 37 and
    // then, with the additions below, 9, 19, 122, 39.
    cell.InflateRect(1, 1);
    cell.bottom += 2;
    cell.right += 11;
    const KelRect cellRect(cell.left, cell.top, cell.right, cell.bottom);

    const int type = editor->getLength() > 0 ? static_cast<int>(editor->get(0L)) : 0;
    if (type == kelEnumType || type == kelBooleanType) {
        // Noted before the combo box is shown, because OnKillFocus compares the window taking the
        // focus with it. The result stays TRUE, so the control opens no edit box beside the combo
        // box.
        fEditorWindow = fCellCombo.m_hWnd;
        fCellCombo.setCell(row, display, cellRect);
        fCellCombo.show(editor, text.c_str());
        return;
    }

    const int maxLength = editor->getLength() > 2 ? static_cast<int>(editor->get(2L)) : 0;
    // One window object can be attached to one window at a time, so an edit box left from an
    // earlier edit is released first.
    if (fLabelEditor.m_hWnd)
        fLabelEditor.UnsubclassWindow();
    auto edit = reinterpret_cast<HWND>(SendMessage(LVM_GETEDITCONTROL, 0, 0));
    if (!edit)
        return;
    fEditorWindow = edit;
    // Read before SubclassWindow, which puts its own procedure in this place.
    fLabelEditor.setPreviousWndProc(reinterpret_cast<WNDPROC>(GetWindowLong(edit, GWL_WNDPROC)));
    fLabelEditor.SubclassWindow(edit);
    fLabelEditor.SetDlgCtrlID(-2);
    // OnEndLabelEdit takes the row and the display column from here when it commits.
    fLabelEditor.setCell(row, display, cellRect);
    // Without a maximum the editor takes text of any length.
    fLabelEditor.LimitText(maxLength > 0 ? maxLength : 0);
    const KelTable* cellTable = column->cellAt(row);
    // Starts from the text in the record and falls back on the control's where the record has no
    // cell. The converted string is a temporary that lives to the end of this statement, so the
    // pointer must not be kept in a variable beforehand.
    fLabelEditor.SetWindowText(cellTable ? static_cast<const char*>(cellText(cellTable)) : text.c_str());
    *result = FALSE;
}

void CKelListCtrl::OnEndLabelEdit(NMHDR* header, LRESULT* result)
{
    *result = FALSE;
    const bool wide = header->code == LVN_ENDLABELEDITW;
    // A null text is how the control tells that the user gave the edit up. The notification has a
    // narrow and a wide form, so the field is read through the matching structure.
    const bool cancelled = wide ? !reinterpret_cast<NMLVDISPINFOW*>(header)->item.pszText
                                : !reinterpret_cast<NMLVDISPINFOA*>(header)->item.pszText;
    // The edit box's own text: the notification's buffer holds no more than
    // the control's label limit.
    std::string text;
    if (fLabelEditor.m_hWnd) {
        // The extra character is room for the terminator; the resize after the read removes it
        // again.
        text.resize(static_cast<std::size_t>(fLabelEditor.GetWindowTextLength()) + 1);
        fLabelEditor.GetWindowText(text.data(), static_cast<int>(text.size()));
        text.resize(std::strlen(text.c_str()));
        // Also done for a cancelled edit, which is why the return for that case comes later: the
        // edit box belongs to the control and must not stay attached.
        fLabelEditor.UnsubclassWindow();
    } else if (!cancelled && wide) {
        const LPCWSTR source = reinterpret_cast<NMLVDISPINFOW*>(header)->item.pszText;
        char buffer[kCellTextLimit] = {};
        WideCharToMultiByte(CP_ACP, 0, source, -1, buffer, kCellTextLimit, nullptr, nullptr);
        text = buffer;
    } else if (!cancelled) {
        text = reinterpret_cast<NMLVDISPINFOA*>(header)->item.pszText;
    }
    if (cancelled)
        return;
    // The row and column were stored in the editor object by setCell and are still there after its
    // window was released. The controller is given the text through commitCell, and the FALSE
    // result keeps the control from taking it over by itself.
    commitCell(fLabelEditor.getRow(), fLabelEditor.getColumn(), text.c_str());
}
