// The native window of the multi-column list (KelListController) and its two
// in-place cell editors. The window keeps one record per logical column,
// which also holds the cell table of every row; it turns column and cell
// tables into list-view columns and items, draws the rows in the colours of
// the controller's view style, keeps the selected rows in the order they
// became selected and reports what the user does to its controller. A cell
// is edited in the list view's own label edit box (KelListCtrlLabelEdit) or
// in a drop-down list of an enumeration's tags or a boolean's two words
// (KelListCtrlCombo); what the user commits goes to the controller, never
// into the item itself.
#pragma once

#include <color.hpp>
#include <seq.hpp>
#include <string.hpp>

#include <platform/afx_cmn.hpp>
#include <platform/afx_ctrl.hpp>

#include <vector>

class CKelListCtrl;
class KelImageList;
class KelListController;
class KelStyle;
class KelTable;

// The registered message with which the controller defers a refresh to the
// list window while the list cannot be seen.
UINT kelUpdateNowMessage();

class KelListCtrlLabelEdit : public CEdit {
public:
    explicit KelListCtrlLabelEdit(CKelListCtrl* list = nullptr) : fList(list) { }

    // The cell the edit box is kept on, and the row and display column it
    // edits.
    void setCell(int row, int column, const KelRect& cell);
    int getRow() const { return fRow; }
    int getColumn() const { return fColumn; }
    const KelRect& getCellRect() const { return fCellRect; }
    // The edit box's procedure from before the list window subclassed it.
    void setPreviousWndProc(WNDPROC procedure) { fPreviousWndProc = procedure; }
    WNDPROC getPreviousWndProc() const { return fPreviousWndProc; }

    // Delete goes straight to the edit box, before any accelerator of the
    // application can take it for deleting elements.
    BOOL PreTranslateMessage(MSG* message) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The list view's placing of its edit box is overridden: the box stays
    // on the cell.
    void keepToCell(WINDOWPOS* position);

    CKelListCtrl* fList { nullptr };
    KelRect fCellRect;
    int fRow { -1 };
    int fColumn { -1 };
    WNDPROC fPreviousWndProc { nullptr };
};

class KelListCtrlCombo : public CComboBox {
public:
    explicit KelListCtrlCombo(CKelListCtrl* list = nullptr) : fList(list) { }

    void setCell(int row, int column, const KelRect& cell);
    int getRow() const { return fRow; }
    int getColumn() const { return fColumn; }
    const KelRect& getCellRect() const { return fCellRect; }
    // -1: nothing to commit.
    int getSelectedIndex() const { return fSelectedIndex; }
    bool isDropped() const { return fDropped; }
    int getDropWidth() const { return fDropWidth; }

    // Fills the list from the editor description (an enumeration's tags, or
    // "False" and "True"), preselects the entry equal to the current text,
    // places the combo on the cell, opens its list and takes the focus.
    void show(KelTable* editor, const char* currentText);

    BOOL PreCreateWindow(CREATESTRUCT& create) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSelChange();
    void OnDropDown();
    void OnCloseUp();
    void OnSelEndCancel();
    void OnKillFocus();
    void OnCancelMode();
    DECLARE_MESSAGE_MAP()

private:
    void restoreCellSize();

    CKelListCtrl* fList { nullptr };
    KelRect fCellRect;
    int fRow { -1 };
    int fColumn { -1 };
    int fSelectedIndex { -1 };
    bool fDropped { false };
    int fDropWidth { 0 };
};

// The window's record of one column; it owns the cell tables of its rows
// and its editor description.
struct KelListCtrlColumn {
    KelListCtrlColumn();
    // Built from an indexed column table; an editor description found there
    // moves out of the table into the record.
    explicit KelListCtrlColumn(KelTable* colTable);
    ~KelListCtrlColumn();
    KelListCtrlColumn(const KelListCtrlColumn&) = delete;
    KelListCtrlColumn& operator=(const KelListCtrlColumn&) = delete;

    void readColumnTable(KelTable* colTable);
    // The cell table at `row`, or null outside the cells.
    KelTable* cellAt(long row) const;

    KelTypedSeq fCells;
    int fFitWidth { -1 };
    int fCurrentWidth { -1 };
    int fDisplayIndex { -1 };
    KelString fCaption;
    int fWidth { -1 };
    int fMaxWidth { -1 };
    bool fVisible { true };
    KelTable* fEditorTable { nullptr };
    bool fEditable { true };
    bool fResizeable { true };
    bool fSizeToColumnText { false };
    bool fUseStandardColors { true };
    int fJustification { 0 };
    KelColor fBGColor;
    KelColor fFGColor;
    KelColor fSelBGColor;
    KelColor fSelFGColor;
};

class CKelListCtrl : public CListCtrl {
    DECLARE_DYNCREATE(CKelListCtrl)
public:
    // Without a controller (dynamic creation by class name).
    CKelListCtrl();
    explicit CKelListCtrl(KelListController* controller);
    ~CKelListCtrl() override;

    KelListController* getController() const { return fController; }

    // --- what the controller calls
    // Answers true when nothing had to be put into the control.
    bool insertColumn(int index, KelTable* colTable);
    void setColumn(int index, KelTable* colTable);
    void removeColumn(int index);
    void removeAllColumns();
    // The window owns the cell table from then on (also when the row or
    // column is refused, when it is freed).
    void insertCell(int row, int col, KelTable* cell, bool selected);
    void setRowCell(int row, int col, KelTable* cell, bool selected);
    void setCellText(int row, int col, KelTable* cell);
    void setIcon(int row, int col, int id);
    void deleteRow(int row);
    void setAllSelected(bool state);
    void setRowSelected(int row, bool state);

    // --- what the cell editors call
    // The controller's changed cell, for the logical column of the display
    // column; nothing for a cell outside the records.
    void commitCell(int row, int displayColumn, const char* text);

    // --- the records
    long columnCount() const { return static_cast<long>(fColumns.size()); }
    // Null outside the records.
    KelListCtrlColumn* columnAt(long logical) const;
    // The record of display column `display`: its logical index, or the
    // number of records when none is shown there.
    long logicalColumn(int display) const;
    // The rows in the order in which they became selected.
    const std::vector<long>& selectedRows() const { return fSelectedRows; }
    int getHitRow() const { return fHitRow; }
    int getHitColumn() const { return fHitColumn; }
    bool isDragging() const { return fDragging; }
    HWND getEditorWindow() const { return fEditorWindow; }
    KelListCtrlLabelEdit& getLabelEditor() { return fLabelEditor; }
    KelListCtrlCombo& getCellCombo() { return fCellCombo; }
    // The style of the controller's view; null without one.
    KelStyle* getViewStyle() const;
    // Whether a deferred refresh waits for the list or its shell to be shown.
    bool isUpdateWaiting() const { return fUpdateWaiting; }

    // --- the class library's operations
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    void MeasureItem(LPMEASUREITEMSTRUCT item) override;
    int CompareItem(LPCOMPAREITEMSTRUCT item) override;
    BOOL PreCreateWindow(CREATESTRUCT& create) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    int OnCreate(LPCREATESTRUCT create);
    void OnSize(UINT type, int width, int height);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();
    void OnShowWindow(BOOL show, UINT status);
    void OnSetFocus(CWnd* oldWindow);
    void OnKillFocus(CWnd* newWindow);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnContextMenu(CWnd* window, CPoint point);
    void OnKeyUp(UINT key, UINT repeat, UINT flags);
    void OnCustomDraw(NMHDR* header, LRESULT* result);
    void OnClick(NMHDR* header, LRESULT* result);
    void OnRightClick(NMHDR* header, LRESULT* result);
    void OnItemChanged(NMHDR* header, LRESULT* result);
    void OnColumnClick(NMHDR* header, LRESULT* result);
    void OnBeginLabelEdit(NMHDR* header, LRESULT* result);
    void OnEndLabelEdit(NMHDR* header, LRESULT* result);
    void OnBeginDrag(NMHDR* header, LRESULT* result);
    void OnDeleteItem(NMHDR* header, LRESULT* result);
    void OnDeleteAllItems(NMHDR* header, LRESULT* result);
    void OnMarqueeBegin(NMHDR* header, LRESULT* result);
    void OnHeaderItemChanged(NMHDR* header, LRESULT* result);
    LRESULT OnUpdateNow(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetTextColor(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetTextBkColor(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetBkColor(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void renumberColumns();
    void putColumnIntoControl(const KelListCtrlColumn& column, bool insert);
    int configuredWidth(const KelListCtrlColumn& column) const;
    void fitColumn(KelListCtrlColumn& column, const char* text);
    // Keeps the cell in its record; false (the cell freed) outside them.
    bool storeCell(int row, long col, KelTable* cell, bool insert);
    void putCell(int row, long col, KelTable* cell, bool selected, bool insert);
    void reportSelection();
    void invalidateRowToClientWidth(int row);
    bool canBeSeen();
    void runWaitingUpdate();
    void drawCell(CDC& dc, int item, int subItem, int justification, int selected, KelStyle& style,
                  HIMAGELIST images, HIMAGELIST stateImages);
    void buttonDown(UINT message, UINT flags, CPoint point);
    bool isReport() const;

    std::vector<KelListCtrlColumn*> fColumns;
    std::vector<long> fSelectedRows;
    KelListCtrlLabelEdit fLabelEditor { this };
    KelListCtrlCombo fCellCombo { this };
    HWND fEditorWindow { nullptr };
    KelListController* fController { nullptr };
    int fHitRow { -1 };
    int fHitColumn { -1 };
    bool fDragging { false };
    // The control's default handling of a button-down is running.
    bool fInButtonDown { false };
    CPoint fMouseDownPoint { 0, 0 };
    int fClientWidth { 0 };
    COLORREF fTextColor { 0 };
    COLORREF fTextBkColor { 0xFFFFFF };
    COLORREF fBkColor { 0xFFFFFF };
    bool fUpdateWaiting { false };
};
