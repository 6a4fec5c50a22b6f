// KelListbox, the view over a native list box: a column of strings taken
// from an array's elements, from a string list resource or from an
// enumeration's pretty tags. It mirrors the array's selection (single,
// multiple or extended), reports the user's choice back, runs the
// double-click action, deletes elements on Delete, drags and drops array
// elements, and sizes itself in lines and characters of its style's font.
// It is a container so that the object list can hold its rows as children.
#pragma once

#include <interact.hpp>
#include <kelnum.hpp>
#include <resseq.hpp>
#include <view.hpp>
#include <viewsglue.hpp>

#include <platform/afx_ctrl.hpp>

class KelBaseArray;
class KelDataObject;
class KelDragDropData;
class KelProbedQueryHandler;
class KelSelectionSet;

// Raises the process's drag rectangle to at least 10 by 10 pixels (restore
// false) or puts back the one it found (restore true). The list view and
// the tree call it around their drag detection.
void kelSetDragThreshold(bool restore);

// Whether the function `name` of the object approves deleting from the
// array (its arguments: the array and the index, -1 for none): only a
// boolean true does. A name the object's class lacks, or cannot call,
// approves nothing. The list box and the multi-column list ask it.
bool kelDeletionApproved(KelObject* object, const KelAtom& name, KelBaseArray* array, long index);

class KelListbox : public KelContainer, public KelBridge, public CListBox {
    DECLARE_DYNAMIC(KelListbox)
public:
    // What an owner-drawn item is asked to draw (the native ODA_ values).
    enum ItemDrawAction : int {
        kelDrawEntire = 1,
        kelDrawSelect = 2,
        kelDrawFocus = 4,
    };

    KelListbox();
    // Every setting; the copy starts unbound (no array, window or query).
    KelListbox(const KelListbox& other);
    KelListbox& operator=(const KelListbox& other);
    ~KelListbox() override;

    KEL_GET_SDO(KelListbox)
    KEL_SET_EQUALTO(KelListbox)

    // --- the list box's operations, in this order after the container's
    virtual void invalidate(KelBaseArray* array);
    virtual void insert(long index, KelDataObject& data);
    virtual void set(long index, KelDataObject& data);
    virtual void remove(long index);
    virtual void removeAll();
    // 0 and above: that item; -2 every item; -3 the array's selection set.
    virtual void select(long index, bool isSelected);
    virtual void selectAll(bool isSelected);
    virtual long add(KelDataObject& data);
    virtual void setItemSize(long index, int width, int height);
    virtual int setItemHeight(long index, long height);
    virtual long getCurrentSelect();
    virtual void setCurrentSelect(long index);
    virtual void multipleSelect(bool isSelected, long* selectedList, long numSelected);
    virtual void setupSizeProperty(KelTable& table, bool sheet);
    virtual KelAtom getPopupViewName() { return fSuperSelectPopupName; }
    virtual KelAtom getRightClickPopupName() { return fRightClickPopupName; }
    virtual long getNumItemsShowing(bool& lastFullyVisible);
    virtual int addString(KelString& text);
    virtual bool beginDragging(KelMouseButton button, CPoint point, unsigned flags);
    virtual long getIndexFromPoint(const KelPoint& point);
    virtual DWORD getHWNDStyle();
    virtual int insertItem(long index, const char* text);
    virtual void setItem(long index, const char* text);
    virtual int removeItem(long index);
    virtual long getItemData(long index);
    virtual long computeGreatestExtent();
    virtual long getTopIndex();
    virtual long getItemCount();
    virtual int getString(KelString& text, long index);
    virtual void getCurrentAtom(KelAtom& text);
    virtual void handleExtendedSelect();
    virtual void handleSingleSelect();
    virtual void handleMultipleSelect();
    virtual KelSelectionSet* getArraySelection();
    virtual bool listElementSuperSelected(long index);
    virtual void listElementSelected(long index, bool isSelected);
    virtual void listElementMultipleSelect(bool isSelected, long* list, long count);
    virtual void getSelectedList(KelSelectionSet& set);
    virtual void setSelectedList(KelSelectionSet& set);
    virtual bool arrayIndexIsSelected(long index);
    // A new array of the selected indexes, null when none; the caller's.
    virtual long* getCurrentSelectedList();
    virtual bool canDrag();

    // --- the view's and the container's operations it overrides
    using KelContainer::getProperties;
    KelTable& getProperties(bool sheet) override;
    using KelContainer::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool sheet) override;
    KelBridge* getBridge() override { return this; }
    void acceptQueryResults(const KelAtom& tag, const KelTable& results) override;
    long getBorderThickness() override;
    long getMarginWidth() override { return KelView::getMarginWidth(); }
    long getMarginHeight() override { return KelView::getMarginHeight(); }
    KelString getPrettyName() override;
    void setBounds(const KelRect& bounds, bool move, bool resize, bool noInvalidate) override;
    void requestNewBounds(KelView* requester, bool fromParent) override;
    long minDrawableWidth() override { return fMinWidth; }
    long maxDrawableWidth() override { return fMaxWidth; }
    long desiredDrawableWidth() override { return fDesiredWidth; }
    long minDrawableHeight() override { return fMinHeight; }
    long maxDrawableHeight() override { return fMaxHeight; }
    long desiredDrawableHeight() override { return fDesiredHeight; }
    bool canBeBiggerThanMax(KelAxis) override { return true; }
    void computeDesired() override;
    void draw(KelRect area) override;
    bool notify(KelNotifyInfo& info) override { return KelView::notify(info); }
    void focus(KelFocusType type) override { KelView::focus(type); }
    bool mouse(KelMouseInfo& info) override { return KelContainer::mouse(info); }
    bool key(KelKeyInfo& info) override;
    using KelContainer::mapParent;
    void mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment) override;
    using KelContainer::unmapParent;
    void unmapParent() override { KelContainer::unmapParent(); }
    bool popupMenu(KelPoint point) override;
    void adjustSize(long width, long height) override;
    KelView* getViewFromPoint(KelPoint& point, bool deep) override;
    bool canReceiveFocus() override;
    bool handleTabIn() override;
    bool handleTabOut() override { return true; }
    KelDragState getDragDropState(const KelMouseInfo& info) override;
    void dragMouseEvent(const KelMouseInfo& info) override;
    bool initiateDragCommand(const KelMouseInfo& info) override { return KelView::initiateDragCommand(info); }
    void terminateDragCommand(KelDragDropData& data) override;
    void getDragDropData(KelDragDropData& data) override;
    void removeDragDropData(KelDragDropData& data) override;
    bool isDragSource(KelDragDropData&) override { return true; }
    bool mightAcceptDrop(KelDragDropData& data) override { return KelView::mightAcceptDrop(data); }
    bool acceptDrop(KelDragDropData& data) override;
    KelObject* getParentObjectAndIndexesFromPoint(KelPoint point, long& row, long& column,
                                                  KelObject*& object) override;
    void drawDropHint(KelDragDropData& data, bool show) override;
    bool handleEvent(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool flag) override;
    long getFirstChildIndex() override { return getTopIndex(); }
    long getNumVisibleChildren() override;

    // --- the bridge's operations
    KelInteractor* getInteractor() override { return this; }
    bool hasHelpContextString() override;
    KelAtom getHelpContextString() override;
    // An array assigned whole announces no insertion: its editor hands it
    // over again, and rows that do not show it are built anew. A value
    // that is no array is ignored.
    void receiveFromEditor(const KelData& value) override;

    // --- the native control, one message each
    int getTextLength(long index) { return static_cast<int>(send(LB_GETTEXTLEN, WPARAM(index))); }
    int findString(long start, KelString& key);
    int findStringExact(long start, KelString& key);
    int findStringSelect(long start, KelString& key);
    int selectItemRange(long first, long last, bool select);
    int selectItemRangeEx(long first, long last);
    void setHorizontalExtent(long extent);
    long getHorizontalExtent() { return static_cast<long>(send(LB_GETHORIZONTALEXTENT)); }
    int setItemData(long index, long data);
    int selectAllItems(bool select);
    int selectItem(long index, bool select);
    long getAnchorIndex() { return static_cast<long>(send(LB_GETANCHORINDEX)); }
    int setAnchorIndex(long index) { return static_cast<int>(send(LB_SETANCHORINDEX, WPARAM(index))); }
    int setTopIndex(long index);
    int setItemCount(long count) { return static_cast<int>(send(LB_SETCOUNT, WPARAM(count))); }
    long getSelectedCount();
    bool getIsSelected(long index) { return send(LB_GETSEL, WPARAM(index)) > 0; }
    int getItemHeight(long index);
    long getCaretIndex() { return static_cast<long>(send(LB_GETCARETINDEX)); }
    int setCaretIndex(long index, bool scroll = false);
    void setRedraw(bool on);
    void setMemberName(const KelAtom&) { }
    void getItemRect(long index, KelRect& rect);

    // --- the window style the view has
    bool itemsAreOwnerDrawn();
    bool itemsAreVariableHeight();
    bool itemsAreSorted();
    bool useAbsoluteHeight();
    bool allowExtendedSelection();
    bool allowMultipleSelection();
    bool hasHorizontalScroll() const { return fScrollBars == 1 || fScrollBars == 3; }
    bool hasVerticalScroll() const { return fScrollBars == 2 || fScrollBars == 3; }

    static WNDPROC& func() { return fFunc; }
    // Switches WM_SETREDRAW; switching on invalidates the view.
    void redraw(bool on);
    // The text the element shows: its string member's value, or the value's
    // own text.
    KelString getStringFromData(const KelData& data);

    // --- what the settings are, for the builder, subclasses and tests
    int getSelectionType() const { return fSelectionType; }
    long getSelectionID() const { return fSelectionID; }
    bool getSelectOnRemove() const { return fSelectOnRemove; }
    bool getClientEdge() const { return fClientEdge; }
    bool getWindowEdge() const { return fWindowEdge; }
    bool getMultiColumn() const { return fMultiColumn; }
    bool getCanDeleteElements() const { return fCanDeleteElements; }
    const KelAtom& getDeleteValidateFunction() const { return fDeleteValidateFunction; }
    const KelAtom& getStringFieldName() const { return fStringFieldName; }
    const KelAtom& getElementType() const { return fElementType; }
    void setElementTypeName(const KelAtom& name) { fElementType = name; }
    const KelString& getHTMLHelpPath() const { return fHTMLHelpPath; }
    long getGreatestExtent() const { return fGreatestExtent; }
    bool isDragPending() const { return fDragPending; }
    KelBaseArray* getArray() const { return fArray; }
    long lines(int which) const { return which == 0 ? fMinLines : which == 1 ? fDesiredLines : fMaxLines; }
    long chars(int which) const { return which == 0 ? fMinChars : which == 1 ? fDesiredChars : fMaxChars; }
    bool verticalBarShown() const { return fVerticalBarShown; }
    KelDragDropData* getDragDropSettings() const { return fDragDropData; }

    KelNum<long> fNumVisible { 0L };
    KelNum<long> fCurrentSelected { -1L };
    KelNum<long> fTopIndex { 0L };
    KelNum<bool> fLastFullyVisible { false };

    // --- the native side: the four owner-draw calls do the control's
    // defaults here.
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    void MeasureItem(LPMEASUREITEMSTRUCT item) override;
    int CompareItem(LPCOMPAREITEMSTRUCT item) override;
    void DeleteItem(LPDELETEITEMSTRUCT item) override;
    // -2 (nothing more to do) for Enter and Delete.
    virtual int VKeyToItem(UINT key, UINT index);
    virtual int CharToItem(UINT key, UINT index);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    LRESULT send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    LRESULT defaultProc(UINT message, WPARAM wParam, LPARAM lParam);
    KelTypedSeq* strings();
    // Whether the rows show the array's elements already, in order: the
    // hand-over at the editor's start then builds nothing twice.
    virtual bool rowsShow(KelBaseArray& array);
    bool elementsAreObjects() const;
    long textWidth(const char* text);
    // The delete key's removal from the array, after the checks.
    void deleteSelectedElements();
    bool deletionAllowed();
    void refreshShowing();

    friend class KelListboxRedrawOff;

    bool fVerticalBarShown { false };
    bool fRedrawEnabled { true };
    bool fCanDeleteElements { false };
    bool fUseHelpContextString { false };
    bool fCloseOnDoubleClick { false };
    bool fPopupOnDoubleClick { false };
    bool fInSelectionChange { false };
    bool fArrowNavigation { false };
    bool fSelectOnRemove { true };
    bool fClientEdge { true };
    bool fWindowEdge { false };
    bool fMultiColumn { false };
    bool fRedrawOnSize { false };
    bool fDragPending { false };
    bool fStringMemberIsFunction { false };
    bool fEnumerationTags { false };
    KelPoint fDragStartPoint { 0, 0 };
    int fDragButton { 0 };
    int fSelectionType { 0 };
    int fScrollBars { 2 };
    long fSelectionID { 0 };
    KelAtom fDeleteValidateFunction;
    long fMinLines { 10 };
    long fDesiredLines { 10 };
    long fMaxLines { 100 };
    long fMinChars { 20 };
    long fDesiredChars { 20 };
    long fMaxChars { 300 };
    long fMinWidth { 0 };
    long fDesiredWidth { 0 };
    long fMaxWidth { 0 };
    long fMaxHeight { 0 };
    long fDesiredHeight { 0 };
    long fMinHeight { 0 };
    long fGreatestExtent { 0 };
    KelResourceSeq fStringList;
    KelAtom fElementType;
    long fStringMemberIndex { -1 };
    KelAtom fStringFieldName;
    KelAtom fSuperSelectPopupName;
    KelAtom fRightClickPopupName;
    KelRef<KelDragDropData> fDragDropData;
    KelBaseArray* fArray { nullptr };
    KelRef<KelProbedQueryHandler> fQueryHandler;
    KelString fHTMLHelpPath;

private:
    void copySettings(const KelListbox& other);
    void createListBox();
    void readStringMember();
    void setExtentOnRemove(long index);
    bool handleNotification(UINT code);
    long selectionKind();

    static WNDPROC fFunc;
};
