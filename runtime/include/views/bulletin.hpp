// KelBulletinBoard, the dialogs' "Group": a bulletin-board box that, unless
// it sits directly in a shell, makes a child window of its own, shows that
// window's scroll bars whenever its children reach beyond the visible area,
// scrolls them, lets the user drag the background to scroll (with an
// auto-scroll timer while the mouse is outside), and can paint a background
// bitmap centred, stretched or tiled.
#pragma once

#include <bbbox.hpp>
#include <viewsglue.hpp>

#include <objectglue.hpp>

#include <platform/afx_wnd.hpp>

class KelBitmap;

class KelBulletinBoard : public KelBBBox, public CWnd {
    DECLARE_DYNAMIC(KelBulletinBoard)
public:
    enum ScrollBarType : long { kelHorizontalBar = 0, kelVerticalBar = 1 };
    // The codes of the scroll messages.
    enum ScrollMessage : long {
        kelLineUp = 0,
        kelLineDown = 1,
        kelPageUp = 2,
        kelPageDown = 3,
        kelThumbPosition = 4,
        kelThumbTrack = 5,
        kelToTop = 6,
        kelToBottom = 7,
        kelEndScroll = 8,
    };

    KelBulletinBoard();
    // The box part, the edges and the bitmap; no window, no drag.
    KelBulletinBoard(const KelBulletinBoard& other);
    // Under a compressor.
    KelBulletinBoard& operator=(const KelBulletinBoard& other);
    // The auto-scroll timer goes with the board.
    ~KelBulletinBoard() override;

    KEL_IMPLEMENT_NEW_DELETE_PO(KelBulletinBoard)
    KEL_GET_SDO(KelBulletinBoard)
    KEL_SET_EQUALTO(KelBulletinBoard)

    // --- the view's operations it overrides
    using KelBBBox::getProperties;
    KelTable& getProperties(bool forSheet) override;
    using KelBBBox::setProperties;
    void setProperties(KelTable& descriptor, KelTable& local, bool forSheet) override;
    void setBounds(const KelRect& bounds, bool move, bool resize, bool noInvalidate) override;
    void requestNewBounds(KelView* requester, bool fromParent) override;
    // The background bitmap under the children, scrolled with them.
    void draw(KelRect area) override;
    // Dragging the background scrolls.
    bool mouse(KelMouseInfo& info) override;
    // Escape ends a background drag.
    bool key(KelKeyInfo& info) override;
    // A drag whose capture is lost ends, and its timer with it.
    bool notify(KelNotifyInfo& info) override;
    void mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment) override;
    using KelBBBox::unmapParent;
    // No timer outlives the mapping.
    void unmapParent() override;
    // The window's scroll messages and its size.
    bool handleEvent(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool flag) override;
    bool childStateChanged(KelInteractorState which, bool value, KelRef<KelView> child,
                           KelRef<KelView> origin) override;
    void rrMoveChild(KelPoint& point, KelRef<KelView>& view, KelRect& rect) override;
    void rrInsertChild(KelPoint& point, KelRef<KelView>& view, KelRect& rect) override;

    // --- the board's own virtual operations, in this order
    virtual void createRealWindow(KelContainer* parent);
    // Nothing: the window lives as long as the board.
    virtual void destroyRealWindow() { }
    virtual void scroll(ScrollBarType bar, ScrollMessage code);
    virtual void scrollThumbPos(ScrollBarType bar, long pos) { scrollCurrentPosition(bar, pos); }
    virtual void getScrollRange(ScrollBarType bar, long& min, long& max);
    virtual void setScrollRange(ScrollBarType bar, long min, long max, bool redraw);
    virtual long getScrollPosition(ScrollBarType bar);
    virtual void setScrollPosition(ScrollBarType bar, long pos, bool redraw);
    virtual void showScrollBar(ScrollBarType bar, bool show);
    virtual bool scrollBarShowing(ScrollBarType bar) { return bar == kelHorizontalBar ? horzBarShowing : vertBarShowing; }
    virtual void scrollView(long dx, long dy);
    // Content left or above the client area is brought into it; the board
    // asks for new bounds (outside its own size handling) and the bars
    // follow.
    virtual void childSizeOrPositionChanged();
    virtual KelPoint getChildrenOffset() { return childrenOffset; }
    // One auto-scroll step towards the point, in drawable coordinates: a
    // page when it is further out than a bar's thickness, else a line.
    virtual void determineScroll(const KelPoint& mouse);
    // No second timer while one runs.
    virtual void setTimer();
    // A negative identifier is no timer.
    virtual void removeTimer();

    // --- not virtual
    // Moves the content so that the bar shows the position.
    void scrollCurrentPosition(ScrollBarType bar, long pos);
    // The ranges and positions; which bars are needed.
    void calculateScrollBars();
    // calculateScrollBars, then the bars shown or hidden.
    void determineShowScrollBars();
    static long clipPositionToRange(long value, long min, long max);
    // The timer's callback: a board that is gone hears nothing.
    static bool timerFired(void* board);

    static WNDPROC& func() { return fFunc; }

    bool clientEdge { true };
    bool windowEdge { false };
    bool horzBarShowing { false };
    bool vertBarShowing { false };
    bool trackingMouse { false };
    bool scrollWithMouse { true };
    bool inSizeMessage { false };
    // -1: no timer (0 is another entry's identifier).
    long timerId { -1 };
    KelPoint lastMousePoint;
    long timerInterval { 0 };
    KelRef<KelBitmap> backgroundBitmap;
    // 0 centred, 1 stretched, 2 tiled.
    long bitmapLayout { 0 };
    // 0: the children never make the board ask for new bounds; 1: all
    // children count in their union; 2: the showing ones.
    long boardSize { 2 };
    long pageStep { 10 };
    long lineStep { 1 };
    KelPoint childrenOffset;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool hasWindow() const { return GetSafeHwnd() != nullptr; }
    KelRect childrenUnion();
    KelRect clientRect() const;
    // Ends a background drag: its timer, the capture, the tracking.
    void endDrag();

    static WNDPROC fFunc;
};
