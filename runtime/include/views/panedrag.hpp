// The pane drag: a mouse command that follows a pressed pane handle, draws
// an inverted bar where the handle would go, keeps the move within what the
// panes on both sides can absorb, and on release moves the handle and
// resizes the panes. The arithmetic is a manager's: widths and x positions
// for a vertical handle (panes side by side), heights and y positions for a
// horizontal one.
#pragma once

#include <geometry.hpp>
#include <mousecommand.hpp>
#include <viewsglue.hpp>

class KelShadedDC;
class KelView;
class KelContainer;

class KelPaneHandleManager {
public:
    explicit KelPaneHandleManager(KelView* handle) : paneHandle(handle) { }
    KelPaneHandleManager(const KelPaneHandleManager&) = default;
    KelPaneHandleManager& operator=(const KelPaneHandleManager&) = default;

    virtual ~KelPaneHandleManager() = default;
    // How far the feedback moves: the allowed part of current - start,
    // less the offset.
    virtual long getDimension(long start, long current, long offset);
    // Whether the panes on both sides can absorb delta; otherwise delta
    // becomes the allowed move (less the offset).
    virtual bool canChangeDimensions(long& delta, bool negative, long offset);
    virtual KelPoint getNewPoint(const KelPoint&, const KelPoint&, const KelRect&) { return KelPoint(); }
    // Moves the handle by delta and resizes the panes.
    virtual void setNewBounds(long delta);
    virtual bool childCanShrink(long&, KelView*) { return false; }
    virtual bool childCanGrow(long&, KelView*) { return false; }
    virtual bool canShrink(long& amount, long min, long size);
    virtual bool canGrow(long& amount, long max, long size);
    virtual long setUpPaneBounds(long, long&) { return -1; }
    virtual bool setPreviousChildBounds(long&, long&, KelView*, long, long&, KelRect&) { return false; }
    virtual bool setNextChildBounds(long&, long&, KelView*, long, long&, KelRect&) { return false; }

    KelView* paneHandle { nullptr };

protected:
    KelContainer* parent() const;
    long handleIndex() const;
};

// Panes side by side: widths and x positions.
class KelVertPaneHandleManager : public KelPaneHandleManager {
public:
    using KelPaneHandleManager::KelPaneHandleManager;
    KelPoint getNewPoint(const KelPoint& start, const KelPoint& current, const KelRect& rect) override;
    bool childCanShrink(long& amount, KelView* child) override;
    bool childCanGrow(long& amount, KelView* child) override;
    long setUpPaneBounds(long delta, long& edge) override;
    bool setPreviousChildBounds(long& edgeCopy, long& edge, KelView* child, long delta, long& remaining,
                                KelRect& dirty) override;
    bool setNextChildBounds(long& edgeCopy, long& edge, KelView* child, long delta, long& remaining,
                            KelRect& dirty) override;
};

// Panes stacked: heights and y positions.
class KelHorzPaneHandleManager : public KelPaneHandleManager {
public:
    using KelPaneHandleManager::KelPaneHandleManager;
    KelPoint getNewPoint(const KelPoint& start, const KelPoint& current, const KelRect& rect) override;
    bool childCanShrink(long& amount, KelView* child) override;
    bool childCanGrow(long& amount, KelView* child) override;
    long setUpPaneBounds(long delta, long& edge) override;
    bool setPreviousChildBounds(long& edgeCopy, long& edge, KelView* child, long delta, long& remaining,
                                KelRect& dirty) override;
    bool setNextChildBounds(long& edgeCopy, long& edge, KelView* child, long delta, long& remaining,
                            KelRect& dirty) override;
};

class KelDragPaneCommand : public KelMouseCommand {
public:
    KelDragPaneCommand(const KelRect& rect, bool vertical, KelView* handle, const KelPoint& where,
                       KelEvent::ButtonSelector button, bool canBeUndone, bool constrain, bool constrainToView,
                       bool constrainEarly);
    KelDragPaneCommand(const KelDragPaneCommand&) = delete;
    KelDragPaneCommand& operator=(const KelDragPaneCommand&) = delete;
    ~KelDragPaneCommand() override;

    void doIt() override;
    void trackFeedback(TrackPhase phase, KelPoint& anchor, KelPoint& previous, KelPoint& next, bool changed,
                       bool show) override;
    KelMouseCommand* trackMouse(TrackPhase phase, KelPoint& anchor, KelPoint& previous, KelPoint& next,
                                bool moved) override;
    void constrainOnce(bool moved) override;

    // --- the command's own virtual operations, in this order
    virtual void setPaneClipView(KelShadedDC& dc);
    // How far the bar has moved from the handle.
    virtual long getCurrentGrowSize();
    // Inverts the bar at the feedback rectangle (drawing it twice restores
    // the screen); nothing while it has not moved.
    virtual void drawPane(bool on, KelShadedDC& dc);

    KelRect feedbackRect;
    KelRect startRect;
    bool vertical { false };
    KelPaneHandleManager* manager { nullptr };

private:
    void drawBar();
};
