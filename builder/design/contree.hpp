// KelConnectionTree, the tree control of connection mode. The left tree is
// the class tree of the types view, beside the connection trough; the right
// tree (fIsPopup) sits in a connection element's detail view and shows the
// class the connection connects to. Beside every member item of the current
// class the tree draws small handles: one per connection of the member
// within the trough's current connection, and one "new" handle that starts
// a wire. Presses on handles create or pick wires through the trough, a
// picked wire end can be dragged to another member, and the tree tells the
// trough when its wires must be cleared or drawn again. Outside connection
// mode it is the plain tree control.
#pragma once

#include "classes/classel.hpp"
#include "project/projel.hpp"

#include <bitmap.hpp>
#include <ctreevw.hpp>
#include <imglist.hpp>
#include <kelnum.hpp>
#include <kelref.hpp>

#include <platform/afx_cmn.hpp>

class KelObjectDataArray;
class KelTransformerDescriptor;
class KelTroughControl;

// The side of a connection wire. The trees also pass kelTroughOwnSide,
// which they turn into their own side before the trough sees it.
enum KelTroughDirection : int {
    kelTroughLeft = 0,
    kelTroughRight = 1,
    kelTroughBoth = 2,
    kelTroughOwnSide = 3,
};

class KelConnectionTree : public KelTreeCtrl {
public:
    KelConnectionTree();
    // The settings and the popup flag; nothing of the connection state.
    KelConnectionTree(const KelConnectionTree& other);
    KelConnectionTree& operator=(const KelConnectionTree& other);
    ~KelConnectionTree() override;

    KEL_GET_SDO(KelConnectionTree)
    KEL_SET_EQUALTO(KelConnectionTree)

    // --- registered fields
    // 0 no handles, 1 handles on every member of the current class, 2 on
    // the selected member only; shared by every tree.
    static KelNum<int> fConnectionMode;
    // The right tree, inside a connection element's detail view.
    KelNum<bool> fIsPopup { false };
    static KelRef<KelTroughControl> fTrough;

    // --- the connection state
    HTREEITEM fCurrentClassItem { nullptr };
    KelImageList fConnectImageList;
    KelBitmap fPlaceholderBitmap;
    int fSelectedWire { -1 };
    int fPlaceholderCount { 0 };
    bool fHandlesPosted { false };
    // Set and cleared by the trough.
    bool fWiresPosted { false };
    bool fTroughDeleting { false };
    KelTransformerDescriptor* fSelectedTransformer { nullptr };

    // --- the tree's and the view's operations it overrides
    void setRoot(KelRef<KelObject>& root) override;
    bool handleEvent(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                     bool alreadyHandled) override;
    bool mouse(KelMouseInfo& info) override;
    bool key(KelKeyInfo& info) override;
    BOOL PreTranslateMessage(MSG* message) override;
    using KelTreeCtrl::mapParent;
    void mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment) override;
    using KelTreeCtrl::getProperties;
    KelTable& getProperties(bool forEditing) override;
    using KelTreeCtrl::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool forEditing) override;
    void getDragDropData(KelDragDropData& data) override;
    void removeDragDropData(KelDragDropData& data) override;
    bool isDragSource(KelDragDropData& data) override;
    bool mightAcceptDrop(KelDragDropData& data) override;
    bool acceptDrop(KelDragDropData& data) override;
    KelObject* getParentObjectAndIndexesFromPoint(KelPoint point, long& item, long& index,
                                                  KelObject*& container) override;
    void drawDropHint(KelDragDropData& data, bool show) override;

    // --- what the trough calls
    void drawConnectionHandles();
    void postDrawHandles();
    // kelTroughOwnSide stands for this tree's side.
    void postDrawWires(KelTroughDirection direction);
    // 1 + the most connections of a visible member of the current class.
    int computeIndent();
    void setPlaceholder(int count);
    void setIndentState(bool on);
    // The two points of the stub from handle `handle` of the item towards
    // target, in the coordinates of dc's window: inner on the handle's edge,
    // outer 5 pixels beyond it.
    void getHandleStubEndpoints(HTREEITEM item, int handle, CDC* dc, POINT target, POINT& outer, POINT& inner);
    HTREEITEM getClassParent(HTREEITEM item);
    void findCurrentClass(bool redraw);
    bool isInCurrentClass(HTREEITEM item);
    KelClassEl* getCurrentClass();
    KelProjectElement* getProjEl(HTREEITEM item);
    KelObjectDataArray* getItemContext(HTREEITEM item);
    // The member names from below the class down to the item, in one path
    // shared by all trees; null for an item directly under its class.
    KelObjectPath* getItemPath(HTREEITEM item);
    bool isVisible(HTREEITEM item);
    void buildSideInfo();
    // The handle image of a member kind; -1 for a kind without handles.
    int getHandleIndex(KelProjectElement::ProjectKind kind);
    void drawItemHandles(HTREEITEM item, CDC* dc);
    // The probe of fIsPopup.
    void setIsPopup(KelProbeObject* changed = nullptr);
    void aboutToMove();
    void moved();

    // The bitmap of a placeholder of that many slots: "placehold1" to
    // "placehold14", the last for anything larger.
    static KelAtom placeholderName(int count);

    // This tree's side of a wire.
    KelTroughDirection ownSide() const { return fIsPopup ? kelTroughRight : kelTroughLeft; }

private:
    // Whether a drawing message reached the window as this process posted it.
    bool ownPost(HWND window) const;
    bool inConnectionMode() const { return static_cast<int>(fConnectionMode) != 0; }
    bool isCurrentRightTree();
    // Whether the current connection belongs to the left tree's class.
    bool connectionBelongsHere();
    // Where the item's first handle is drawn: its top left corner.
    bool handleOrigin(HTREEITEM item, POINT& origin);
    int placeholderWidth() const;
    bool pressHandle(const KelPoint& point);
    bool pickWire(HTREEITEM item, int handle);
    void dropPickedWire();
    void treeNotified(UINT code);
    bool deletesCurrentWire();
    bool draggingWire() const;
    HTREEITEM itemAt(const KelPoint& point);
    void probeIsPopup();

    long fIsPopupProbe { -1 };
};
