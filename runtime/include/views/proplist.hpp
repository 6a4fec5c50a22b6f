// The property list view: the properties of a table object as owner-drawn
// rows of a name and a value, split by a separator the user drags. A row
// whose value is a table, or a property object with a child table, is a
// tree row that expands into indented child rows. The current row carries
// in-place editors over its value column: an edit control, a drop-down
// choice list and an editor button. Every change goes back to the table
// object, which may refuse it.
//
// KelPropertyNode is one row; KelPropertyListView the list; the three
// editor controls hand every decision back to the view;
// KelDragPropertyPaneCommand tracks one drag of the separator.
#pragma once

#include <geometry.hpp>
#include <listbox.hpp>
#include <mousecommand.hpp>
#include <viewsglue.hpp>

#include <array.hpp>
#include <typedarray.hpp>

#include <atom.hpp>
#include <color.hpp>
#include <keldata.hpp>
#include <kelnum.hpp>
#include <kelref.hpp>
#include <object.hpp>
#include <seq.hpp>
#include <string.hpp>
#include <table.hpp>

#include <platform/afx_ctrl.hpp>

class KelDC;
class KelPropertyListView;
class KelPropertyObject;
class KelShadedDC;
class KelStyle;
class KelTableObject;

// The text of a colour value: message 3034 with its red, green and blue.
KelString& kelColorStr(KelData& color);

class KelPropertyNode : public KelObject {
public:
    KelPropertyNode() = default;
    KelPropertyNode(KelTableElement* element, long level, KelPropertyNode* parent);
    // Shares the element and the parent; the children and the child table
    // are not copied.
    KelPropertyNode(const KelPropertyNode& other);
    KelPropertyNode& operator=(const KelPropertyNode& other);
    ~KelPropertyNode() override;

    // --- the row's entry
    KelAtom getName();
    KelData& getData();
    void setData(KelData& value);
    int getType();

    // --- what the row is
    KelPropertyObject* getPropertyObject();
    KelTable* getChildTable() { return fChildTable; }
    bool isObjectTree() { return fChildTable != nullptr; }
    bool isTree();
    bool readOnly();
    bool undetermined();
    void undetermined(bool on);
    bool error();
    bool canEditString();
    bool canEditObject();
    bool setDataString(KelString& text);
    void clearData();
    bool getTextIsValid();
    bool messageDisplayed();
    void clearMessageDisplayed();

    // --- the tree
    void computeList();
    void getPath(KelTypedSeq& path);
    KelPropertyNode* getRootNode();
    KelData& getRootData();
    KelString getContextString();

    // --- geometry
    int getStrWidth(KelStyle* style);
    void getBoxRect(KelRect& rect);
    bool pointInRect(KelPoint& point, KelRect& rect);

    KelString& getStringFromData();

    // The child row at `index`, null outside; how many children there are.
    KelPropertyNode* childAt(long index);
    long childCount();

    KelTableElement* fElement { nullptr };
    long fLevel { 0 };
    bool fExpanded { false };
    KelObjectDataArray fChildren;
    KelPropertyNode* fParent { nullptr };
    KelTable* fChildTable { nullptr };

private:
    KelString fText;
};

// The in-place edit control over the current row's value.
class KelEditControl : public CEdit {
public:
    KelEditControl() = default;
    explicit KelEditControl(KelPropertyListView* view) : fListView(view) { }

    bool useKey(UINT ch);
    bool canReplaceChar(char ch, bool isSign);

    BOOL PreTranslateMessage(MSG* message) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnChar(UINT ch, UINT repeat, UINT flags);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnKeyUp(UINT key, UINT repeat, UINT flags);
    void OnKillFocus(CWnd* newWindow);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnSetFocus(CWnd* oldWindow);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    UINT OnGetDlgCode();

    KelPropertyListView* fListView { nullptr };
    KelString fFocusText;

    DECLARE_MESSAGE_MAP()
};

// The drop-down choice list of a choice row.
class KelListBoxControl : public CListBox {
public:
    KelListBoxControl() = default;
    explicit KelListBoxControl(KelPropertyListView* view) : fListView(view) { }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    KelPropertyListView* fListView { nullptr };
};

// The editor button, which opens the drop-down or a popup editor.
class KelBitmapButtonControl : public CBitmapButton {
public:
    KelBitmapButtonControl() = default;
    explicit KelBitmapButtonControl(KelPropertyListView* view) : fListView(view) { }

    void capture(bool takeFocus);
    void release(bool click);
    long getButtonWidth(bool force);
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    KelPropertyListView* fListView { nullptr };
    bool fPressed { false };
    bool fMouseTracking { false };
};

class KelPropertyListView : public KelListbox {
    DECLARE_DYNAMIC(KelPropertyListView)
public:
    KelPropertyListView();
    // Every setting and state field; no windows, rows or queued tables.
    KelPropertyListView(const KelPropertyListView& other);
    KelPropertyListView& operator=(const KelPropertyListView& other);
    ~KelPropertyListView() override;

    KEL_GET_SDO(KelPropertyListView)
    KEL_SET_EQUALTO(KelPropertyListView)

    // --- overrides of the view and the list box
    using KelListbox::getProperties;
    KelTable& getProperties(bool editing) override;
    using KelListbox::setProperties;
    void setProperties(KelTable& local, KelTable& parent, bool editing) override;
    void setBounds(const KelRect& bounds, bool move, bool resize, bool noInvalidate) override;
    long minDrawableWidth() override { return 141; }
    using KelListbox::mapParent;
    void mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment) override;
    bool handleEvent(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool flag) override;
    DWORD getHWNDStyle() override;
    KelAtom getHelpContextString() override;

    // --- the native side
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    void MeasureItem(LPMEASUREITEMSTRUCT item) override;
    int CompareItem(LPCOMPAREITEMSTRUCT) override { return 0; }

    // --- rows and tree
    void invalidatePropertyTable(KelTableObject* tableObject);
    void invalidatePropertyView(KelTableObject* tableObject, bool rebuild);
    KelTableObject* getTableObject() { return fTableObject; }
    void changeTreeNode(KelRef<KelPropertyNode>& node, long& row, KelTypedSeq* path, bool select);
    void clearChildNodes(KelRef<KelPropertyNode>& node, long row);
    void setPath(KelTypedSeq* path, KelRef<KelPropertyNode>& node, long row, bool select);
    void getExpandedNode(KelPropertyNode* node, KelAtom key);
    void resolvePathList(KelRef<KelPropertyNode>& node, long row);
    bool propertyChanged();
    void mapListParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment);
    // The row of list position `index`; null outside.
    KelPropertyNode* nodeAt(long index);
    // A commit, a choice or a popup edit runs between these two (they set
    // and clear fInChange); the end carries out the table replacements and
    // deletions deferred meanwhile.
    void beginChange();
    void endChange();

    // --- the separator
    void loadSeparatorFromRegistry();
    void saveSeparatorPostion(long x);
    void setSeparatorPosition(long x);
    bool pointInSeparator(KelPoint& point);
    int getStringSeparatorPos();
    void getLongestNodeString(KelObjectDataArray* nodes, int& width);

    // --- drawing
    void drawItem(DRAWITEMSTRUCT* item);
    void drawRowItem();
    void drawSelectedItem(bool selected);
    void drawNameArea(KelRect rect, bool selected);
    void drawDataArea(KelRect rect, bool selected);
    void drawTreeBox(KelRect& rect, bool expanded, KelRef<KelPropertyNode>& node);
    KelColor getTextColor(bool selected, KelColor fallback);
    void updateSelect();
    KelPoint getTextRectSize(KelString& text);

    // --- in-place editing
    int getInterfaceType(KelData& value);
    bool currentDisabled();
    void drawControls(KelRect& column);
    void drawEditControl(KelRect& column);
    void drawButton(KelRect& column);
    void createEditControl(bool readOnly);
    void drawListControl(KelRect& row);
    void hideListControl();
    void hideWindows();
    void getListData();
    void fillList(KelPrimitiveArray<KelString>* choices, KelTypedSeq* tags);
    void fillListControl();
    void selectionChanged(bool focusEdit);
    void cycleSelection();
    void selectIfPossible(UINT key);
    void buttonDown();
    void buttonClicked(bool focusEdit);
    void editPopupView();
    void editControlSetFocus();
    void editControlKillFocus();
    bool dataOverflows(KelString& text, int type);
    bool hideCurrentDropDown();
    void disabledChanged();
    bool handleKeyDown(UINT key);
    bool handleKeyUp(UINT key);
    bool handleChar(UINT ch);
    bool handleSysKey(bool down, UINT key);
    bool handleMouseDown(UINT flags, CPoint point);
    void handleMouseUp(UINT flags, CPoint point);
    void doubleClick(long row);
    // F1 in the list or one of its editors: the framework's help viewer
    // shows the view's help; without a viewer nothing happens.
    void askForHelp();

    // Set by whoever shows a message box while a value is committed.
    static bool fMessageDisplayed;

    KelObjectDataArray fNodes;
    long fSeparatorPosition { -1 };
    KelSeq fDeadTables;
    bool fSeparatorArmed { true };
    KelBitmapButtonControl fButton;
    KelEditControl fEdit;
    KelListBoxControl fDropDown;
    KelPrimitiveArray<KelString> fChoices;
    bool fCommitting { false };
    // The message time (milliseconds) of the last left-button press on the
    // list, and whether that press still waits for a second click in the
    // edit control: handleMouseDown sets both, the edit control's press
    // clears the flag.
    long fMouseDownTicks { 0 };
    bool fMouseDownTimed { false };
    bool fHasTreeRows { false };
    long fInterfaceType { 0 };
    KelRect fItemRect;
    KelRect fSelectedRect;
    KelRef<KelPropertyNode> fDrawnNode;
    KelRef<KelPropertyNode> fCurrentNode;
    long fDrawnIndex { -1 };
    long fButtonWidth { 0 };
    KelColor fSeparatorLineColor { 128, 128, 128 };
    KelColor fReadOnlyTextColor { 128, 128, 128 };
    KelColor fUndeterminedTextColor { 255, 255, 255 };
    KelColor fExpandTreeBoxColor { 128, 128, 128 };
    KelColor fInvalidTextColor { 255, 0, 0 };
    KelColor fValueTextColor { 0, 0, 128 };
    bool fDropDownShown { false };
    bool fDropDownWasOpen { false };
    bool fEditHasFocus { false };
    bool fEditInvalid { false };
    bool fDrawingOffscreen { false };
    bool fMouseDown { false };
    bool fButtonActivating { false };
    bool fLeaveEditForView { false };
    bool fInPropertyChanged { false };
    bool fInChange { false };
    bool fNameOnly { false };
    KelNum<bool> fDisabled { false };
    KelDC* fDC { nullptr };
    KelTableObject* fTableObject { nullptr };
    KelTable* fTable { nullptr };
    // The table object deletes its tables itself: asked while it is there,
    // since it may be gone before this view.
    bool fTablesKept { false };
    KelTable* fShownTable { nullptr };
    KelTable fExpansions;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void copyPropertySettings(const KelPropertyListView& other);
    void disabledProbe(KelProbeObject* field);
    void separatorCursor();
    void deleteDeadTables();
    // Deferred work: what is wanted, and whether its message is under way,
    // so that at most one message of each kind waits at a time.
    bool invalidateBlocked();
    void runDeferredWork();
    bool fInvalidatePending { false };
    bool fInvalidatePosted { false };
    bool fDeletePending { false };
    bool fDeletePosted { false };
    // Whether the current row is being painted as the current row.
    bool fPaintingCurrent { false };
    // The separator at this view's last placement of the edit control: a
    // move of it places the edit anew. Each view its own, so that another
    // view's placement never makes this one's edit (and its typed text)
    // be made again.
    long fPlacedSeparator { -1 };
};

// One drag of the separator.
class KelDragPropertyPaneCommand : public KelMouseCommand {
public:
    KelDragPropertyPaneCommand(const KelRect& bar, KelView* view, const KelPoint& where,
                               KelEvent::ButtonSelector button = KelEvent::ButtonSelector(0), bool canBeUndone = true,
                               bool constrain = true, bool constrainToView = true, bool constrainEarly = false);
    KelDragPropertyPaneCommand(const KelDragPropertyPaneCommand& other);
    KelDragPropertyPaneCommand& operator=(const KelDragPropertyPaneCommand&) = delete;
    ~KelDragPropertyPaneCommand() override;

    void doIt() override;
    void trackFeedback(TrackPhase phase, KelPoint& anchor, KelPoint& previous, KelPoint& next, bool changed,
                       bool show) override;
    KelMouseCommand* trackMouse(TrackPhase phase, KelPoint& anchor, KelPoint& previous, KelPoint& next,
                                bool moved) override;
    void constrainOnce(bool moved) override;

    virtual void setPaneClipView(KelShadedDC* dc);
    virtual long getCurrentSeparatorPos();
    virtual void drawPane(bool show, KelShadedDC* dc);

    KelRect fPaneRect;
    KelRect fStartRect;
};
