// The connection trough of connection mode: the narrow view of the project
// window between the class tree on its left and, on its right, either a
// second connection tree (a connection editor) or the dialog being
// rearranged. Every mapper of the current connection is shown as a small
// image, a transformer, in a slot of the trough; wires are drawn on the
// screen, outside the trough, from each transformer to the tree items or
// dialog controls of its two sides. The developer makes a transformer by
// dropping an item of either side on the trough, selects transformers and
// wires with the mouse and deletes them with the Delete key.
//
// Wires are drawn straight on the screen and cleared by having the desktop
// redraw what they covered, so they must be cleared before anything under
// them moves, hides or changes. A drawing is posted to the trough's own
// window, never done at once, and at most one is pending per side.
#pragma once

#include "glue/builderglue.hpp"

#include "connections/mapping.hpp"

#include <typedarray.hpp>
#include <imglist.hpp>
#include <interact.hpp>
#include <kelnum.hpp>
#include <hookslot.hpp>
#include <kelref.hpp>
#include <object.hpp>
#include <region.hpp>
#include <shell.hpp>
#include <view.hpp>

#include <platform/afx_cmn.hpp>
#include <platform/commctrl.hpp>

#include <cstdint>
#include <utility>
#include <vector>

class CDC;
class KelConnectionTree;
class KelClassEl;
class KelConnectionEl;
class KelProjectElement;
class KelSignal;


// One wire between a transformer and an item of one side: a plain record of
// six 32-bit words (on the builder's 32-bit target).
struct KelWire {
    // The dialog view the wire ends at (right-side dialog wires only).
    KelView* fView { nullptr };
    // The project element of the item; not counted.
    KelProjectElement* fElement { nullptr };
    HTREEITEM fItem { nullptr };
    // The mapper's index among the connection's members.
    int32_t fConnectionIndex { 0 };
    // Which of the item's connection handles the wire ends at.
    int32_t fHandleIndex { 0 };
    int32_t fSelected { 0 };
};
// The side of a wire (0 left, 1 right, 2 both); the connection tree's
// header defines its values.
enum KelTroughDirection : int;

static_assert(sizeof(void*) != 4 || sizeof(KelWire) == 6 * sizeof(int32_t), "a wire is six 32-bit words");

// One transformer shown in the trough: its slot, its mapper (held counted),
// the wires of both sides, and for a dialog item the view it stands for.
class KelTransformerDescriptor : public KelObject {
public:
    KelTransformerDescriptor();
    KelTransformerDescriptor(const KelTransformerDescriptor& other);
    KelTransformerDescriptor& operator=(const KelTransformerDescriptor& other);
    ~KelTransformerDescriptor() override;

    KEL_GET_SDO(KelTransformerDescriptor)
    KEL_SET_EQUALTO(KelTransformerDescriptor)

    // The image of the mapper's map element (2 without a mapper), plus 5
    // when selected.
    int getImageIndex();
    // Whether the map element would accept the element's type added to the
    // given side (0 left, 1 right).
    bool canAddSide(KelProjectElement* element, KelTroughDirection side);
    bool isLeftSide(KelProjectElement* element);
    bool isRightSide(KelProjectElement* element);
    // Empties the mapper candidate list, lets the mapper fill it and
    // answers whether it holds any.
    bool prepareCandidates();
    // Selects or unselects the transformer with all its wires, and tells
    // the selection manager.
    void select(bool on);
    // Called by the trees: the wire of `side` ending at the element's
    // handle `handleIndex` becomes the trough's current wire.
    void selectWire(KelProjectElement* element, KelTroughDirection side, int handleIndex);

    std::vector<KelWire>& wires(KelTroughDirection side);

    // --- in the field table
    KelNum<int> fSlot { -1 };
    KelRef<KelMapperEl> fTransformer;

    // --- further state
    std::vector<KelWire> fLeftWires;
    std::vector<KelWire> fRightWires;
    bool fSelected { false };
    // The dialog view a dialog item stands for; not counted.
    KelView* fDialogView { nullptr };
};

class KelTroughControl : public KelView, public KelBridge, public CWnd {
    friend class KelConnectionTree;
    friend class KelTransformerDescriptor;

public:
    KelTroughControl();
    // The view part and the connection mode.
    KelTroughControl(const KelTroughControl& other);
    KelTroughControl& operator=(const KelTroughControl& other);
    ~KelTroughControl() override;

    KEL_GET_SDO(KelTroughControl)
    KEL_SET_EQUALTO(KelTroughControl)
    KEL_IMPLEMENT_NEW_DELETE_PO(KelTroughControl)

    // --- building the transformers
    void buildTransformerList();
    void addLeftItem(HTREEITEM item);
    void addRightItem(HTREEITEM item);
    void addRightItem(KelView* view);
    // A tree item dropped on the trough.
    void createFromLeft(HTREEITEM item);
    void createFromRight(HTREEITEM item);
    void removeAllTransformers();
    void deleteCurrentTransformer();
    void deleteCurrentWire();

    // --- selection
    void selectTransformer(KelTransformerDescriptor* descriptor);
    void unselect();
    void cleanup();

    // --- wires
    void clearWires(KelTroughDirection direction, bool force);
    void postDrawWires(KelTroughDirection direction);

    // --- notifications
    void clearCurrentConnection();
    void closeProject();
    void setIsDeleting(bool on);
    void currentShellChanged(KelNum<long>& index);
    void shellClosed(KelNum<long>& index);
    void dialogClosed(KelSignal* signal);
    void appActivated(KelNum<bool>* active);
    void connectionModeChanged();
    void enteredConnectionMode();
    void endedConnectionMode();
    void toolAboutToMove();
    void toolMoved();

    // Whether the selected transformer has candidates; sorts them by name.
    static bool prepareCandidateList();
    static KelConnectionEl* getCurrentConnection() { return fCurrentConnection; }

    // --- the view's operations
    void setBounds(const KelRect& bounds, bool move, bool resize, bool noInvalidate) override;
    long minDrawableWidth() override;
    long desiredDrawableWidth() override;
    long maxDrawableWidth() override;
    long maxDrawableHeight() override { return 1000; }
    long desiredDrawableHeight() override { return 100; }
    void draw(KelRect area) override;
    bool mouse(KelMouseInfo& info) override;
    bool key(KelKeyInfo& info) override;
    void focus(KelFocusType type) override;
    bool handleEvent(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool flag) override;
    using KelView::getProperties;
    KelTable& getProperties(bool sheet) override;
    using KelView::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool sheet) override;
    using KelView::mapParent;
    void mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment) override;
    using KelView::unmapParent;
    void unmapParent() override;
    KelInteractor* getInteractor() override { return this; }
    KelBridge* getBridge() override { return this; }

    // --- in the field table
    KelNum<int> fConnectionMode { 0 };

    // --- class-wide state
    static KelConnectionTree* fTree;
    static KelTroughControl* fCurrentTrough;
    static KelArray<KelTransformerDescriptor> fItemList;
    static std::vector<bool> fSlotList;
    static KelRect fSlotSize;
    static int fNumRows;
    static int fNumCols;
    static KelImageList fTransformerImages;
    static KelRef<KelShell> fCurrentShell;
    static KelConnectionEl* fCurrentConnection;
    static KelConnectionTree* fCurrentRightTree;
    static KelShell* fCurrentRRView;
    static bool fRearrangerConnection;
    static KelRef<KelTransformerDescriptor> fCurrentTransformer;
    static KelWire* fCurrentWire;
    static KelTroughDirection fCurrentWireDirection;
    static KelRef<KelTransformerDescriptor> fCurrentWireTransformer;
    static KelTransformerDescriptor* fCandidate;
    static KelRegion fLeftDamageRegion;
    static KelRegion fRightDamageRegion;
    static bool fDrawingWires;
    static bool fClearing;
    static bool fMovingDialog;
    static bool fReceivingFocus;
    static bool fTroughNeedsSizing;
    static HWND fDocArea;

protected:
    void addLeftControlItem(KelProjectElement* element, HTREEITEM item);
    KelTransformerDescriptor* getTransformerFromView(KelView* view);
    KelTransformerDescriptor* getTransformerFromMapper(KelMapperEl* mapper);
    void buildDialogSide();
    void buildSlotList();
    int getAvailableSlot();
    KelPoint getPointFromSlot(int slot);
    bool pointInSlot(int slot, const KelPoint& point);
    void drawItem(KelTransformerDescriptor* descriptor);
    void drawWires(KelTroughDirection direction);
    void drawItemWire(KelTransformerDescriptor* descriptor, KelTroughDirection direction, CDC* dc);
    void drawWire(CDC* dc, const POINT* points, KelRegion& region, bool selected);
    void getItemStubEndpoints(KelTransformerDescriptor* descriptor, KelTroughDirection side, CWnd* target,
                              POINT& inner, POINT& outer);
    void postClearedWires();
    void cleanupDialog();
    void controlRemoved();
    void dialogAboutToMove();
    void dialogMoved();
    void dialogMinimized(KelNum<bool>& minimized);
    void rrDialogChanged();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

public:
    // What the trough needs of the layers above it, which fill these in
    // when they load: the object of the builder's window at an index of its
    // window list, whether the project window shows the types view, the
    // factory kind the project window offers new elements of, and whether
    // the builder's main window is minimised. The window list itself is
    // heard while the trough is mapped: its current window, a window closed
    // and the list emptied.
    static KelHookSlot<KelObject* (*)(long index)> fWindowObjectFunc;
    static KelHookSlot<KelArray<KelObject>* (*)()> fWindowListFunc;
    static KelHookSlot<bool (*)()> fTypesViewShownFunc;
    static KelHookSlot<void (*)(int factoryType)> fFactoryTypeFunc;
    static KelHookSlot<bool (*)()> fMainWindowMinimizedFunc;

    // The smallest slot the arithmetic uses, for a list without images.
    static constexpr long kMinSlotSize = 16;

private:
    void copySettings(const KelTroughControl& other);
    void attachProbes();
    void detachProbes();
    void attachWindowProbes();
    void detachWindowProbes();
    void watchCurrentShell(bool on);
    // The current window, its connection, sides and selection forgotten.
    void forgetCurrentWindow();
    // The descriptor of a new transformer in a new slot, appended.
    KelTransformerDescriptor* newDescriptor(KelMapperEl* mapper, KelView* view);
    KelTransformerDescriptor* itemAt(long index);
    void deleteTransformer(KelTransformerDescriptor* descriptor);
    void invalidateTrees(bool resetPlaceholder);
    // The mappers of the current connection with the element at the path
    // on the side, in member order, with their member indexes.
    std::vector<std::pair<KelMapperEl*, long>> mappersOf(KelProjectElement* element, KelObjectPath* path,
                                                         bool right);
    void addTreeItem(KelConnectionTree* tree, HTREEITEM item, bool right);
    void createFromSide(HTREEITEM item, bool right);
    bool canDraw();
    bool currentClassMatches();
    long slotWidth() const;
    long slotHeight() const;
    long rows() const;
    void redrawHandles(bool left, bool right);

    // --- the probes' callbacks
    void connectionModeProbe(KelProbeObject*);
    void appActiveProbe(KelProbeObject*);
    void cleanupDialogProbe(KelProbeObject*);
    void controlCreatedProbe(KelProbeObject*);
    void controlRemovedProbe(KelProbeObject*);
    void aboutToMoveProbe(KelProbeObject*);
    void movedProbe(KelProbeObject*);
    void ownMinimizedProbe(KelProbeObject*);
    void ownClosedProbe(KelProbeObject*);
    void currentMinimizedProbe(KelProbeObject*);
    void windowSelectedProbe(KelProbeObject*);
    void windowRemovedProbe(KelProbeObject*);
    void windowsRemovedProbe(KelProbeObject*);
    // Whether a window of the list still shows the current connection.
    bool currentConnectionShown();

    // The connection mode last acted on.
    int fLastConnectionMode { 0 };
    bool fProbesAttached { false };
    bool fWindowProbesAttached { false };
    // The shell whose signals the window probes hear.
    KelShell* fOwnShell { nullptr };
    // The shell whose minimised flag is heard.
    KelShell* fWatchedShell { nullptr };
    // The builder's window list the window probes hear.
    KelArray<KelObject>* fWatchedWindows { nullptr };
};
