// KelEmbeddedView, the content of every dialog built from a class's
// description: a bulletin board that is also the bridge of the whole group
// of views to one object. Mapping collects the bridges and tab targets
// below it (up to the next embedded view) and the dialog's environment
// objects; making its editor makes one container editor for the shown
// object and the editor of every collected bridge, on the shown object or
// on an environment object (the shell when the entry is empty). It keeps
// the tab order of what it collected, a right-click popup and a help file.
//
// KelToolbarEmbeddedView is the one a control bar holds: it lays its
// children out in rows, wrapped to the length the docking code asks for.
#pragma once

#include <bulletin.hpp>
#include <viewsglue.hpp>

#include <interact.hpp>
#include <kelnum.hpp>
#include <seq.hpp>

#include <vector>

class KelControlBarView;
class KelEditor;

class KelEmbeddedView : public KelBulletinBoard, public KelBridge {
public:
    KelEmbeddedView();
    // The bridge, the board, `level`, the help file and the popup name; the
    // lists start empty and the tab range unset.
    KelEmbeddedView(const KelEmbeddedView& other);
    // Under a compressor: the same members; environment entry 0 is cleared.
    KelEmbeddedView& operator=(const KelEmbeddedView& other);
    ~KelEmbeddedView() override;

    KEL_IMPLEMENT_NEW_DELETE_PO(KelEmbeddedView)
    KEL_GET_SDO(KelEmbeddedView)
    KEL_SET_EQUALTO(KelEmbeddedView)

    // The class's one reflective field; nothing here reads it.
    KelNum<int> level { 0 };

    // --- the view's operations it overrides
    using KelBulletinBoard::getProperties;
    KelTable& getProperties(bool forSheet) override;
    // True when the view lies in a container that is no shell.
    bool isEmbeddedView(bool ignore) override;
    KelBridge* getBridge() override { return this; }
    using KelBulletinBoard::state;
    bool state(KelInteractorState which, bool value) override;
    using KelBulletinBoard::setProperties;
    void setProperties(KelTable& descriptor, KelTable& local, bool forSheet) override;
    KelTable* localProperties() override { return KelContainer::localProperties(); }
    bool canBeTabTarget() override { return isEmbeddedView(true); }
    // The first child that handles it.
    bool handleAccelerator(KelAccSymbol& symbol, KelAccDirection direction) override;
    KelString getPrettyName() override;
    bool canBeBiggerThanMax(KelAxis) override { return false; }
    void focus(KelFocusType type) override;
    void mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment) override;
    using KelBulletinBoard::unmapParent;
    void unmapParent() override;
    bool popupMenu(KelPoint point) override;
    bool canReceiveFocus() override;
    void currentFocusView(KelView* view, KelFocusType type) override;
    bool computeFocusView(KelAccDirection direction, KelView*& view, bool leaving) override;
    bool getNextFocusView(KelAccDirection direction, KelView*& view) override;
    KelRef<KelView> selectChild(long x, long y, long width, long height, KelSeq* found) override;
    KelRef<KelView> selectChild(KelPoint point) override;
    bool canAcceptChild(KelRef<KelView> child, long x, long y, bool copy, long count) override;
    bool handlesOwnChildren() override { return true; }
    KelTypedSeq* getEditorViewList() override { return &fEditorViews; }

    // --- its own virtual operations, after the board's
    virtual KelTypedSeq* getEnvViewList() { return &fEnvViews; }
    virtual bool hasHelpFile() { return fHelpFile != KEL_NIL_ATOM; }
    virtual KelAtom getHelpFile() { return fHelpFile; }

    // --- the bridge part
    KelInteractor* getInteractor() override { return this; }
    // One container editor for the shown object, with the editors of the
    // collected bridges as its children.
    KelEditor* makeEditor(KelSeq* accelerators, KelRef<KelObject>& object, const KelAtom& className,
                          long index) override;
    void stopEditing() override;
    KelData getData() override { return KelData(0L); }
    void receiveFromEditor(const KelData&) override { }
    void sendToEditor(const KelData&, bool) override { }

    // --- the environment objects
    // Empty for an index outside the list or an empty entry.
    KelRef<KelView> getEnvironmentObject(long index);
    // The view's own environment index when it has one, else its place in
    // the list, where it is appended when it is not there yet; -1 for none.
    long addEnvironmentObject(KelRef<KelView> view);

    const KelAtom& getPopupName() const { return fPopupName; }
    long getFirstTab() const { return fFirstTab; }
    long getLastTab() const { return fLastTab; }

protected:
    KelTypedSeq fEditorViews { kelObjectType, 4, false };
    KelTypedSeq fEnvViews { kelObjectType, 1, false };
    KelAtom fHelpFile;
    long fFirstTab { -1 };
    long fLastTab { -1 };
    KelAtom fPopupName;

private:
    void copyEmbedded(const KelEmbeddedView& other);
    bool isTopLevelShellParent() const;
    // "Environment Path List" of the local table: each entry names the view
    // that gets that environment index.
    void readEnvironmentPaths(KelTable& local);
    // The registered view at `index` as an interactor; null for another entry.
    KelInteractor* registeredAt(long index) const;
    // The registered view interactor whose tab order is `order` and that
    // can take the focus.
    KelView* tabTarget(long order) const;
    // The position from which the next step in the direction starts.
    void resetTabPosition(KelAccDirection direction);
    // The object the bridge `child` edits: an environment object or the
    // shown object.
    KelObject* environmentObjectFor(KelBridge& child);
};

// What the toolbar layout asks of the control bar that holds it. The bar
// (a view of a higher layer) fills the slots; until it does, no bar
// answers: not floating, no sizes of its own.
struct KelToolbarBarLinks {
    // The control bar's flags: floating 1, fixed size 2, dynamic size 4.
    long (*flags)(KelControlBarView* bar) { nullptr };
    long (*mruWidth)(KelControlBarView* bar) { nullptr };
    void (*setMruWidth)(KelControlBarView* bar, long width) { nullptr };
    // The bar's own fixed layout (the class library's CalcFixedLayout).
    KelPoint (*fixedLayout)(KelControlBarView* bar, bool stretch, bool horizontal) { nullptr };
    // The shell's "Toolbar Layout" of the bar's frame; 1 lays out as a board.
    long (*toolbarType)(KelControlBarView* bar) { nullptr };
};
KelToolbarBarLinks& kelToolbarBarLinks();

class KelToolbarEmbeddedView : public KelEmbeddedView {
public:
    // The class library's control-bar layout-mode bits.
    enum LayoutMode : unsigned long {
        kelLayoutStretch = 1,
        kelLayoutHorizontal = 2,
        kelLayoutMRUWidth = 4,
        kelLayoutHorizontalDock = 8,
        kelLayoutVerticalDock = 16,
        kelLayoutLengthInY = 32,
        kelLayoutCommit = 64,
    };
    // The control bar's flags.
    enum BarFlags : long { kelBarFloating = 1, kelBarFixedSize = 2, kelBarDynamicSize = 4 };

    KelToolbarEmbeddedView();
    explicit KelToolbarEmbeddedView(KelControlBarView* bar);
    KelToolbarEmbeddedView(const KelToolbarEmbeddedView& other);
    KelToolbarEmbeddedView& operator=(const KelToolbarEmbeddedView& other);
    ~KelToolbarEmbeddedView() override;

    KEL_IMPLEMENT_NEW_DELETE_PO(KelToolbarEmbeddedView)

    using KelEmbeddedView::setProperties;
    void setProperties(KelTable& descriptor, KelTable& local, bool forSheet) override;
    void setBounds(const KelRect& bounds, bool move, bool resize, bool noInvalidate) override;

    // --- called by the control bar view
    KelPoint CalcFixedLayout(bool stretch, bool horizontal);
    KelPoint CalcDynamicLayout(long length, unsigned long mode);

    // --- the layout's helpers
    KelPoint CalcLayout(unsigned long mode, long length);
    // Wraps to `length` (a width, or for `vertical` a height).
    void sizeToolBar(long length, bool vertical);
    // Sets the wrap flags for the width; answers the number of rows.
    long wrapToolBar(long width);
    KelPoint CalcSize();
    // Centres a child vertically in its row.
    long getHeightOffset(long height, long childIndex, long& rowHeight);

    KelControlBarView* getControlBar() const { return fControlBar; }
    void setControlBar(KelControlBarView* bar) { fControlBar = bar; }
    bool getWrap(long index) const;
    void setWrap(long index, bool on);
    long getOverlap() const { return fOverlap; }
    bool isLaidOut() const { return fLaidOut; }

private:
    bool isSeparator(long index) const;
    void clearWraps();
    long barFlags() const;

    // Not owned: the bar holds this view.
    KelControlBarView* fControlBar { nullptr };
    // One flag per child, however many: a new row starts after it.
    std::vector<bool> fWrap;
    int fOverlap { 0 };
    bool fLaidOut { false };
};
