// KelViewTracker: the rectangle tracker of one selected view of a
// rearranging dialog, kept in its initiator's selected set. Its tracking
// loop moves every selected tracker together, snaps to the grid of the
// view's container, keeps the view's size limits, shows the drag cursor
// while Ctrl is held and draws drop hints in the container under the
// pointer. KelViewTrackerIterator walks the trackers of one container.
//
// Rectangles are in the client coordinates of the initiator's window.
#pragma once

#include <iterate.hpp>
#include <view.hpp>

#include <platform/afx_tracker.hpp>

class KelDragDropData;
class KelSeq;

class KelViewTracker : public CRectTracker {
public:
    KelViewTracker(KelView* view, KelContainer* initiator, unsigned style);
    // A copy has drop data of its own.
    KelViewTracker(const KelViewTracker& other);
    KelViewTracker& operator=(const KelViewTracker& other);
    ~KelViewTracker() override;

    KelView* getView() const { return fView; }
    // A copy of the view (a Ctrl move) takes the tracker over.
    void setView(KelView* view) { fView = view; }
    KelContainer* getInitiator() const { return fInitiator; }
    void setPrimary(bool on) { fPrimary = on; }
    bool getPrimary() const { return fPrimary; }
    KelDragDropData* getDropData() const { return fDropData; }
    const CRect& getSavedRect() const { return fSavedRect; }
    const CRect& getSavedTrueRect() const { return fSavedTrueRect; }

    // The rectangle from the view's bounds.
    void computeRectFromView();
    // Whether that changed the rectangle.
    bool syncRectToView();
    void saveLocalRects();
    static void saveViewTrackerRects(KelContainer* container);

    // The base's, through this tracker's own loop.
    int Track(CWnd* wnd, CPoint point, int allowInvert, CWnd* clipTo);
    int TrackRubberBand(CWnd* wnd, CPoint point, int allowInvert);
    // Nonzero when the rectangle changed. Ends at once when another window
    // holds the capture; ends without touching the tracker or the window
    // when either goes during the loop.
    int TrackHandle(int handle, CWnd* wnd, CPoint point, CWnd* clipTo);
    void drawDragRect(const RECT* rect, CWnd* clipTo, CDC* dc, CWnd* wnd);

    void DrawTrackerRect(const RECT* rect, CWnd* clipTo, CDC* dc, CWnd* wnd) override;
    void AdjustRect(int handle, LPRECT rect) override;
    void OnChangedRect(const CRect& old) override;
    UINT GetHandleMask() const override { return CRectTracker::GetHandleMask(); }

    // The rectangle last given to OnChangedRect as the old one.
    static CRect gLastOldRect;
    // Whether the address is a tracker alive now.
    static bool isLiveTracker(const void* address);

protected:
    bool viewNotFoundInSelected(KelView* view);
    void drawDropHint();

private:
    void copyMembers(const KelViewTracker& other);

    CRect fSavedRect;
    CRect fSavedTrueRect;
    KelDragDropData* fDropData { nullptr };
    KelView* fView { nullptr };
    bool fPrimary { false };
    bool fShowDropHint { false };
    KelContainer* fInitiator { nullptr };
};

class KelViewTrackerIterator : public KelIterator {
public:
    explicit KelViewTrackerIterator(KelContainer* container);
    KelViewTrackerIterator(const KelViewTrackerIterator&) = default;
    KelViewTrackerIterator& operator=(const KelViewTrackerIterator&) = default;
    ~KelViewTrackerIterator() override;

    // The tracker at the current index; null off the set.
    void* getLowLevelCurrent() override { return getCurrent(); }
    // The set's length; 0 without a set.
    long countItems() override;
    KelViewTracker* getCurrent();

private:
    [[maybe_unused]] KelContainer* fContainer;
    KelSeq* fSet;
};

// The tracker at an entry of a selected set.
KelViewTracker* kelTrackerAt(KelSeq* set, long index);
