// KelTreeCtrl, the view over a native tree view that shows an object graph:
// one root object, and for every object a node (KelTreeEl) that reads its
// label, image, enabled state and child array by the member names the view
// holds. Children become items when their parent is expanded; each node
// watches its object and its child array, so that changes reach the
// control without a rebuild. Selections are written back into the arrays
// and reported to the root object. The view also edits labels in place,
// paints disabled nodes grey, shows a popup per node and drags and drops
// objects between arrays. KelTreePathContext names the objects from the
// top of the tree down to a node.
#pragma once

#include <array.hpp>
#include <kelnum.hpp>
#include <kelref.hpp>
#include <imglist.hpp>
#include <string.hpp>
#include <view.hpp>
#include <viewsglue.hpp>

#include <platform/afx_cmn.hpp>
#include <platform/afx_ctrl.hpp>
#include <platform/commctrl.hpp>

class KelBaseArray;
class KelDragDropData;
class KelTreeCtrl;
class KelTreeEl;

// The edit box of an in-place label edit, attached while the edit lasts.
class KelTreeCtrlLabelEdit : public CEdit {
public:
    explicit KelTreeCtrlLabelEdit(KelView* view = nullptr) : fView(view) { }

    BOOL PreTranslateMessage(MSG* message) override;
    KelView* getView() const { return fView; }
    void setView(KelView* view) { fView = view; }
    // Whether the text was changed, read when the edit ends.
    bool fModified { false };

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    KelView* fView;
};

class KelTreeCtrl : public KelView, public KelBridge, public CTreeCtrl {
    DECLARE_DYNAMIC(KelTreeCtrl)
public:
    KelTreeCtrl();
    // Every setting; the copy starts unbound (no root, nodes or window).
    KelTreeCtrl(const KelTreeCtrl& other);
    KelTreeCtrl& operator=(const KelTreeCtrl& other);
    ~KelTreeCtrl() override;

    KEL_GET_SDO(KelTreeCtrl)
    KEL_SET_EQUALTO(KelTreeCtrl)

    // --- the tree's operations, in this order after the view's
    virtual void setRoot(KelRef<KelObject>& root);
    virtual void addElement(KelObject* object, HTREEITEM parent, HTREEITEM insertAfter);
    virtual bool beginDragging(KelMouseButton button, CPoint point, unsigned flags);
    virtual DWORD getHWNDStyle();

    // --- the view's operations it overrides
    void update() override { KelView::update(); }
    using KelView::getProperties;
    KelTable& getProperties(bool sheet) override;
    KelBridge* getBridge() override { return this; }
    using KelView::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool sheet) override;
    KelString getPrettyName() override;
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
    using KelView::mapParent;
    void mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment) override;
    using KelView::unmapParent;
    void unmapParent() override;
    bool popupMenu(KelPoint point) override;
    KelDragState getDragDropState(const KelMouseInfo& info) override;
    void dragMouseEvent(const KelMouseInfo& info) override;
    bool initiateDragCommand(const KelMouseInfo& info) override { return KelView::initiateDragCommand(info); }
    void terminateDragCommand(KelDragDropData& data) override;
    void getDragDropData(KelDragDropData& data) override;
    void removeDragDropData(KelDragDropData& data) override;
    bool isDragSource(KelDragDropData&) override { return true; }
    bool mightAcceptDrop(KelDragDropData& data) override;
    bool acceptDrop(KelDragDropData& data) override;
    KelObject* getParentObjectAndIndexesFromPoint(KelPoint point, long& item, long& index,
                                                  KelObject*& container) override;
    void drawDropHint(KelDragDropData& data, bool show) override;
    bool handleEvent(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool skip) override;

    KelInteractor* getInteractor() override { return this; }

    // --- what other parts of the system call
    // The node of an item (the item's data), null for none.
    KelTreeEl* getTreeEl(HTREEITEM item);
    // The named image list's native list, null when none.
    CImageList* getImageList();
    bool canEditLabels() const { return fLabelEditing; }
    const KelAtom& getLabelValidationName() const { return fLabelValidationName; }
    const KelAtom& getLabelName() const { return fLabelName; }
    const KelAtom& getEnableName() const { return fEnableName; }
    const KelAtom& getTypeName() const { return fTypeName; }
    const KelAtom& getChildListName() const { return fChildListName; }
    const KelAtom& getSelectedName() const { return fSelectedName; }
    const KelAtom& getSuperSelectedName() const { return fSuperSelectedName; }
    short getSelectionId() const { return fSelectionID; }
    KelObject* getRoot() const { return fRoot; }
    bool showsRoot() const { return fShowRoot; }
    KelTreeEl* getHiddenRootNode() const { return fHiddenRootNode; }
    const KelAtom& getRightClickPopupName() const { return fRightClickPopupName; }
    KelDragDropData* getDragDropSettings() const { return fDragDropData; }
    long lines(int which) const { return which == 0 ? fMinLines : which == 1 ? fDesiredLines : fMaxLines; }
    long chars(int which) const { return which == 0 ? fMinChars : which == 1 ? fDesiredChars : fMaxChars; }

    // A refused label edit starts again on the item with the text: the
    // view keeps the text and posts itself KEL_EDIT_ITEM naming the item
    // and a token of this request; only that message starts the edit.
    void reopenLabelEdit(HTREEITEM item, const KelString& text);
    // Posted and not yet taken (for tests and derived views).
    bool labelEditPending() const { return fPendingEdit.item != nullptr; }

    // --- the nodes' share of the view's state
    bool fCloseOnDoubleClick { false };
    bool fFollowArrayExpansion { true };
    bool fSelectingFromData { false };
    bool fClearing { false };
    // Set while a node deletes the selected child of a removed element: the
    // control's own move of the selection is reported once, by the node.
    bool fMovingSelection { false };
    bool fNeverShowSelect { false };
    bool fShowRoot { true };
    KelTreeEl* fHiddenRootNode { nullptr };
    KelTreeEl* fSelectedNode { nullptr };
    KelNum<long> fSelectedIndex { -1L };

    // --- the native control, for the nodes and tests
    LRESULT send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    HTREEITEM nextItem(HTREEITEM item, UINT code);
    HTREEITEM hitTest(const KelPoint& point, UINT* flags = nullptr);
    bool hasNativeImageList() { return getImageList() != nullptr; }

    // The painting with disabled nodes in grey.
    void OnPaint();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT defaultProc(UINT message, WPARAM wParam, LPARAM lParam);

private:
    void copySettings(const KelTreeCtrl& other);
    void createTree();
    void deleteHiddenRootNode();
    void deleteNodesBelow(HTREEITEM parent);
    bool handleNotification(LRESULT& result, NMHDR* header);
    void detectDragging(UINT message, WPARAM wParam, LPARAM lParam);
    void startPendingEdit(WPARAM token, LPARAM item);
    void dropPoint(KelDragDropData& data, KelObject*& container, long& index);
    bool canDrag();
    void sizesFromCounts();

    HTREEITEM fDropTarget { nullptr };
    // The selected item when the left button last went down.
    HTREEITEM fPressedSelected { nullptr };
    bool fClientEdge { true };
    bool fWindowEdge { false };
    bool fGrowHorizontalScrollBar { false };
    bool fHasButtons { true };
    bool fHasLines { true };
    bool fLinesAtRoot { true };
    bool fRightClickSelects { false };
    bool fShowSelectionAlways { false };
    bool fSendSuperSelect { false };
    bool fSelectAlways { true };
    bool fDragPending { false };
    bool fLabelEditing { false };
    long fMinLines { 10 };
    long fDesiredLines { 10 };
    long fMaxLines { 100 };
    long fMinChars { 20 };
    long fDesiredChars { 20 };
    long fMaxChars { 300 };
    long fMinWidth { 0 };
    long fDesiredWidth { 0 };
    long fMaxWidth { 0 };
    long fMinHeight { 0 };
    long fDesiredHeight { 0 };
    long fMaxHeight { 0 };
    KelAtom fLabelValidationName;
    KelAtom fLabelName;
    KelAtom fTypeName;
    KelAtom fChildListName;
    KelAtom fSelectedName;
    KelAtom fSuperSelectedName;
    KelAtom fEnableName;
    KelAtom fRightClickPopupName;
    KelPoint fMouseDownPoint { 0, 0 };
    short fSelectionID { 0 };
    KelObject* fRoot { nullptr };
    KelRef<KelDragDropData> fDragDropData;
    KelImageList fImageList;
    KelTreeCtrlLabelEdit* fLabelEdit { nullptr };

    // The one refused edit waiting for its message: its item, the token
    // the message carries and the rejected text.
    struct PendingEdit {
        HTREEITEM item { nullptr };
        WPARAM token { 0 };
        KelString text;
    };
    PendingEdit fPendingEdit;
    WPARAM fNextEditToken { 1 };
};

// The path of objects from the top of the tree down to a node.
class KelTreePathContext : public KelPathContext {
public:
    KelTreePathContext(KelTreeCtrl* view, KelTreeEl* node) : fNode(node), fView(view) { }

    void getPath(KelObjectDataArray& out) override;

    KelTreeEl* fNode;
    KelTreeCtrl* fView;
};

// One node of the tree: the object behind one native item (the hidden root
// node, when the root is not shown, has none: its item is TVI_ROOT).
class KelTreeEl : public KelProbeObject {
public:
    KelTreeEl() = default;
    KelTreeEl(KelObject* object, KelTreeCtrl* view, HTREEITEM parent, HTREEITEM after);
    KelTreeEl(const KelTreeEl&) = delete;
    KelTreeEl& operator=(const KelTreeEl& other);
    ~KelTreeEl() override;

    KelMetaObject* kelGetMetaObject() const override { return nullptr; }

    // --- the node's operations, in this order
    virtual void aboutToExpand();
    virtual void justCollapsed();
    virtual void insertProbes();
    virtual void removeProbes();
    virtual void validateAndSetLabel(const char* text);

    KelRef<KelObject> getElement() const { return fElement; }
    KelRef<KelBaseArray> getArray() const { return fChildren; }
    HTREEITEM getTreeItem() const { return fItem; }
    long getType() { return getType(fElement); }
    bool isEnabled() const { return fEnabled; }
    const KelString& getLabelText() const { return fLabel; }
    bool childrenShown() const { return fChildrenShown; }
    // Position of a child item among this node's children, from 0; -1 for
    // an item that is none of them.
    long getItemIndex(HTREEITEM child);

    void select(bool on);
    void superSelect();
    void select(long index, bool on);
    void superSelect(long index);
    void selectChanged(KelNum<long>& selectedAt);
    void set(KelObject* object);

    // --- the probes' callbacks
    void nameChanged(KelProbeObject* changed);
    void typeChanged(KelProbeObject* changed);
    void enableChanged(KelProbeObject* changed);
    void invalidate(KelProbeObject* changed);
    void insertChanged(KelProbeObject* changed);
    void setChanged(KelProbeObject* changed);
    void removeChanged(KelProbeObject* changed);
    void selectChangedProbe(KelProbeObject* changed);
    void removeAllChanged(KelProbeObject* changed);
    void expandChanged(KelProbeObject* changed);

private:
    // What a member name found on the object, and the probe put on it.
    struct Member {
        short index { -1 };
        short probeIndex { -1 };
        bool isField { false };
        long probeID { -1 };
        KelProbeObject* probed { nullptr };
    };

    bool isHiddenRoot() const { return fItem == TVI_ROOT; }
    bool realItem() const { return fItem && fItem != TVI_ROOT; }
    void setup(TVITEM& item);
    void getObjectChildren();
    bool getObjectMember(KelObject* object, KelData& out, const KelAtom& name, Member& member);
    KelString getLabel(KelObject* object);
    long getType(KelObject* object);
    bool getEnable(KelObject* object);
    void markChildren(bool has);
    HTREEITEM getItemFromIndex(long index);
    KelTreeEl* parentNode(HTREEITEM& parentItem);
    bool expandedItem();
    bool arrayExpanded();
    // Whether an ancestor shows the same object: data that holds itself.
    bool objectAbove(KelObject* object);
    void addChild(long index, HTREEITEM after);
    void setCurrentSelect(KelObject* object, KelObject* parent, long index, bool super);
    long findMemberProbe(bool isField, short index);
    void probeMember(Member& member, KelProbeCallback callback);
    void unprobeMember(Member& member);
    void setItemText();

    KelTreeCtrl* fTree { nullptr };
    KelRef<KelBaseArray> fChildren;
    KelRef<KelObject> fElement;
    HTREEITEM fItem { nullptr };
    bool fListening { true };
    bool fExpanding { false };
    bool fChildrenShown { false };
    bool fEnabled { true };
    KelString fLabel;
    Member fEnableMember;
    Member fLabelMember;
    Member fTypeMember;
    long fArrayProbeIDs[7] { -1, -1, -1, -1, -1, -1, -1 };
    KelBaseArray* fProbedArray { nullptr };
};
