// KelListController, the controller of the multi-column list: a native list
// view (its window, CKelListCtrl) driven by a multi-column list mapper over
// an array. The mapper feeds it rows, cells and columns through its
// functions, called by name, and learns of committed cell edits and header
// clicks through its fields; the array's selection is kept in step with the
// list's both ways. The controller turns its properties into the window's
// styles, image lists, double-click and popup behaviour, deletion and drag
// and drop, and defers a refresh while neither the list nor its shell can be
// seen.
#pragma once

#include <extend.hpp>
#include <imglist.hpp>

#include <atom.hpp>
#include <enumt.hpp>
#include <keldata.hpp>
#include <kelnum.hpp>
#include <kelref.hpp>
#include <listvocab.hpp>
#include <signal.hpp>
#include <string.hpp>

#include <platform/afx_geometry.hpp>

class CKelListCtrl;
class KelBaseArray;
class KelColumnInfo;
class KelColumnPropObj;
class KelTable;
class KelTypedSeq;

// The entries of a column table, which a mapper builds from a column's
// description and the list window reads, by index.
enum KelColumnTableIndex : int {
    KEL_CAPTION_INDEX = 0,
    KEL_WIDTH_INDEX = 1,
    KEL_EDITABLE_INDEX = 2,
    KEL_RESIZEABLE_INDEX = 3,
    KEL_JUSIFICATION_INDEX = 4,
    KEL_BG_COLOR_INDEX = 5,
    KEL_FG_COLOR_INDEX = 6,
    KEL_IS_VISIBLE_INDEX = 7,
    KEL_USE_ST_COLORS_INDEX = 8,
    KEL_SEL_BG_COLOR_INDEX = 9,
    KEL_SEL_FG_COLOR_INDEX = 10,
    KEL_SIZE_TO_COLUMN_TEXT_INDEX = 11,
    KEL_MAX_WIDTH_INDEX = 12,
    KEL_ICON_MEMBER_PATH_INDEX = 13,
    KEL_FIELD_COUNT = 14,
};

class KelListController : public KelMFCController {
public:
    KelListController();
    // Settings, names, the array and the last edit; a new copy of the drag
    // and drop settings. Image lists, the element type, the delete validate
    // function and the requested-row fields start fresh; "Select On Remove"
    // and "Headers" come with the properties.
    KelListController(const KelListController& other);
    KelListController& operator=(const KelListController& other);
    ~KelListController() override;

    KEL_GET_SDO(KelListController)
    KEL_SET_EQUALTO(KelListController)

    // --- the controller's operations it replaces
    void getProperties(KelTable& table, bool all) override;
    void setProperties(KelTable& instance, KelTable& local, bool editing) override;
    bool getSizeIsCharBased() override { return false; }
    long getDefMinWidth() override { return 110; }
    long getDefMinHeight() override { return 140; }
    KelString getPrettyName() override;
    // A CKelListCtrl of this controller, which the controller owns; its
    // native window is made later by createWindow.
    CWnd* createCwnd(const KelAtom& className) override;
    // The base's window; a refresh that came before it waits for it as for
    // a hidden list.
    int createWindow(CWnd& parent, CRect& rect, CWnd& window) override;
    KelDragState getDragDropState(const KelMouseInfo& info) override;
    void dragMouseEvent(const KelMouseInfo& info) override;
    void getDragDropCursors(KelRef<KelCursor>& illegal, KelRef<KelCursor>& drag, KelRef<KelCursor>& move,
                            bool multiple) override;
    void getDragDropData(KelDragDropData& data) override;
    void removeDragDropData(KelDragDropData& data) override;
    bool isDragSource(KelDragDropData&) override { return true; }
    bool mightAcceptDrop(KelDragDropData&) override { return true; }
    bool acceptDrop(KelDragDropData& data) override;
    bool undoDrop(KelDragDropData& data) override;
    // Both indexes the row under the point (-1: none), `parent` the array;
    // answers the object the view is bound to.
    KelObject* getParentObjectAndIndexesFromPoint(const KelPoint& point, long& index, long& insertIndex,
                                                  KelObject*& parent) override;
    void drawDropHint(KelDragDropData& data, bool show) override;
    unsigned long getWindowStyle() override;
    unsigned long getWindowStyleEx() override;

    // --- the list controller's own virtual operations, in this order
    // The Delete key: removes the array's selected elements when deletion
    // is allowed and the validate function, if one is named, approves.
    virtual void deleteSelectedElements();
    // which: 0 normal (large icons), 1 small, 2 state.
    virtual void setImageList(KelImageList& list, const KelAtom& name, int which);
    // The stored "Mapper Children": the columns of the first that has
    // "Column Attributes".
    virtual void setColumns(KelTypedSeq* mapperChildren);
    // The property sheet's column attributes.
    virtual void setColumns(KelRef<KelColumnPropObj>& columns);

    // The controller's window; null before createCwnd.
    CKelListCtrl* getListCtrl();

    // --- the functions called by name (the mapper's and the array's)
    // Null, or an array with a view description: the list is rebuilt.
    void invalidate(KelBaseArray* array);
    // rowData holds a sequence of cell tables, one per logical column. The
    // window is given copies: the caller keeps and frees its own data.
    void insert(int row, KelData& rowData);
    void set(int row, KelData& rowData);
    void remove(int row);
    void removeAll();
    // row: 0 and above one row; -2 all rows; -3 the array's selection set;
    // -1 and -4 nothing. Ignored for another selection ID.
    void select(int row, bool state, int selectionID);
    void selectAll(bool state, int selectionID);
    void setAllColumns(KelBaseArray& cols, KelData& colTable);
    void insertColumn(int index, KelColumnInfo* col, KelData& colTable);
    void setColumn(int index, KelColumnInfo* col, KelData& colTable);
    void removeColumn(int col);
    void removeAllColumns();
    void hideColumn(int col);
    void staticColumns(int count);
    // The cell's text and image; its selection is left as it is.
    void setCell(int row, int col, KelData& cellData);
    void setIconId(int row, int col, int id);
    void setListViewStyle(KelListViewStyle style);
    void setLargeImageList(const KelAtom& name);
    void setSmallImageList(const KelAtom& name);
    void setStateImageList(const KelAtom& name);

    // --- refreshing
    // Rebuilds the columns (from colTable, when given) and the rows; while
    // the list cannot be seen the rows wait for "KEL_UPDATE_NOW", of which
    // one at most is queued for the window.
    void invalidate(KelTable* colTable, bool all);
    // Refills every row from the array: replaces them unless `all` or the
    // list is empty.
    void invalidateAllItems(bool all);
    // Runs the waiting refresh, if any (fully when any deferred one asked).
    // The window calls it for "KEL_UPDATE_NOW" and whenever it is shown;
    // while the list cannot be seen the refresh keeps waiting and nothing is
    // queued again.
    void updateNow();
    // The list window is visible, or the view's shell has a visible window.
    bool listCanBeSeen();
    bool isUpdatePending() const { return fUpdatePending; }
    bool isFullRefreshPending() const { return fPendingFullRefresh; }
    // Nested: the window redraws again when the last redraw(false) ends.
    void redraw(bool on);
    int getRedrawOffCount() const { return fRedrawOffCount; }

    // --- what the window reports
    // The user's selection: the rows in the order they became selected.
    void multipleSelect(bool any, long* rows, long count);
    void selectArray(long row, bool state);
    // A double-click on a row: super-selects it, then shows the popup
    // dialog or closes the dialog, as configured.
    void superSelectArray(int row);
    // A committed edit: fValue, then fValueRow, then fValueColumn (the
    // logical column), each firing its probes.
    void clientChangedCell(int row, int col, KelString text);
    // A header click (the column as the control shows it).
    void columnSelected(int col);
    // A right click at a point of the list window's client area.
    void popup(int row, int col, CPoint& point);
    // A drag begun in the list: starts the view's drag command when the
    // list may be a drag source.
    bool startDragOperation(KelMouseButton button, CPoint point);

    // --- the settings, for the window, the builder and the tests
    KelBaseArray* getArray() const { return fArray; }
    bool getGridLines() const { return fGridLines; }
    bool getAllowSorting() const { return fAllowSorting; }
    bool getSingleSelection() const { return fSingleSelection; }
    bool getLabelWrap() const { return fLabelWrap; }
    bool getAutoArrange() const { return fAutoArrange; }
    bool getAllowScrolling() const { return fAllowScrolling; }
    bool getAlignTop() const { return fAlignTop; }
    bool getCloseOnDoubleClick() const { return fCloseOnDoubleClick; }
    bool getPopupOnDoubleClick() const { return fPopupOnDoubleClick; }
    bool getSelectOnRemove() const { return fSelectOnRemove; }
    bool getHeaders() const { return fHeaders; }
    bool getCanDelete() const { return fCanDelete; }
    bool getArrayChanged() const { return fArrayChanged; }
    const KelAtom& getDeleteValidateFunction() const { return fDeleteValidateFunction; }
    const KelAtom& getSuperSelectPopupName() const { return fSuperSelectPopupName; }
    const KelAtom& getRightClickPopupName() const { return fRightClickPopupName; }
    const KelAtom& getElementType() const { return fElementType; }
    int getSelectionID() const { return fSelectionID; }
    // A KelListViewStyle: 0 icon, 1 report, 2 small icon, 3 list.
    int getPresentation() const { return fPresentation; }
    int getScrollBars() const { return fScrollBars; }
    KelImageList& getLargeImageList() { return fLargeImageList; }
    KelImageList& getSmallImageList() { return fSmallImageList; }
    KelImageList& getStateImageList() { return fStateImageList; }
    KelDragDropData* getDragDropSettings() const { return fDragDropData; }

    // --- the published fields, in this order
    KelNum<int> fValueRow { 0 };
    KelNum<int> fValueColumn { 0 };
    KelString fValue;
    KelEnumT<KelColSortStates> fColumnSortState;
    KelNum<int> fColumnSelected { 0 };
    KelNum<int> fRowSelected { 0 };
    KelNum<int> fRowSuperSelected { 0 };
    KelNum<int> fColumnRequested { 0 };
    KelNum<int> fFirstRowRequested { 0 };
    KelNum<int> fRowsRequested { 0 };
    KelSignal sRequestRows { -1 };

private:
    void copySettings(const KelListController& other);
    // The row operation of insert and set: each cell of the row, copied,
    // to the window.
    void putRow(int row, KelData& rowData, bool replace);
    // The array's selected state of a row, for this list's selection ID.
    bool rowIsSelected(long row);
    // The object the controller's view is bound to; null without one.
    KelObject* boundObject();
    // The validate function named for deletion approves it.
    bool deletionAllowed();
    // A column table from a stored column description.
    static KelTable* columnTableFrom(KelTable& description);
    // The window's style with only the presentation changed.
    unsigned long styleFor(int presentation);
    void applyStyleChange(unsigned long oldStyle, unsigned long newStyle);

    KelBaseArray* fArray { nullptr };
    bool fGridLines { false };
    bool fAllowSorting { true };
    bool fSingleSelection { true };
    bool fLabelWrap { true };
    bool fAutoArrange { true };
    bool fAllowScrolling { true };
    bool fAlignTop { true };
    bool fCloseOnDoubleClick { false };
    bool fPopupOnDoubleClick { true };
    bool fSelecting { false };
    bool fPendingFullRefresh { false };
    bool fUpdatePending { false };
    bool fSelectOnRemove { true };
    bool fHeaders { true };
    bool fCanDelete { false };
    KelAtom fDeleteValidateFunction;
    KelAtom fSuperSelectPopupName;
    KelAtom fElementType;
    int fSelectionID { 0 };
    int fPresentation { kelLVSReport };
    int fScrollBars { 0 };
    KelImageList fLargeImageList;
    KelImageList fSmallImageList;
    KelImageList fStateImageList;
    bool fArrayChanged { false };
    int fRedrawOffCount { 0 };
    KelAtom fRightClickPopupName;
    KelRef<KelDragDropData> fDragDropData;
};
