// The class library's rectangle tracker: a rectangle drawn with a frame,
// hatching and resize handles, which the user moves or stretches with the
// mouse (Track) or draws out from a point (TrackRubberBand). Derived
// trackers change the drawing of the dragged frame (DrawTrackerRect), the
// rectangle during the drag (AdjustRect, OnChangedRect) and which handles
// show (GetHandleMask).
//
// Geometry. The handles are m_nHandleSize pixels square (4 unless set; with
// resizeInside never more than half the rectangle's smaller side). With
// resizeOutside they lie outside the rectangle, touching it, with
// resizeInside inside it; the frame of solidLine and dottedLine is drawn one
// pixel outside the rectangle. The true rectangle (GetTrueRect) holds it
// all. The corner handles always show; the handles in the middle of the top
// and bottom edges only where the rectangle is more than 3 handles and 4
// pixels wide, those of the left and right edges likewise by its height.
// Handle numbers refer to the rectangle as it is stored: for a rectangle
// whose left lies right of its right, handle 0 (top left) is drawn top right.
//
// Tracking. With the mouse captured, moves drag the handle's coordinates
// (the middle handle moves the whole rectangle), AdjustRect keeps the
// minimum size (m_sizeMin, twice the handle size unless set: with inversion
// allowed the rectangle may turn over, else it stops at the minimum), and the
// frame follows as an inverted drag rectangle. Releasing the left button
// commits; Escape or the right button cancel and restore the rectangle.
// Nothing starts while another window holds the capture; losing the capture
// ends the tracking with the rectangle as it was dragged.
#pragma once

#include <platform/afx_dc.hpp>
#include <platform/afx_geometry.hpp>
#include <platform/types.hpp>

class CWnd;

class CRectTracker {
public:
    enum StyleFlags {
        solidLine = 1,
        dottedLine = 2,
        hatchedBorder = 4,
        resizeInside = 8,
        resizeOutside = 16,
        hatchInside = 32,
    };
    enum TrackerHit {
        hitNothing = -1,
        hitTopLeft = 0,
        hitTopRight = 1,
        hitBottomRight = 2,
        hitBottomLeft = 3,
        hitTop = 4,
        hitRight = 5,
        hitBottom = 6,
        hitLeft = 7,
        hitMiddle = 8,
    };

    CRectTracker();
    CRectTracker(const RECT* lpSrcRect, UINT nStyle);

    UINT m_nStyle { 0 };
    CRect m_rect;
    CSize m_sizeMin;
    int m_nHandleSize { 0 };

    // Draws in device coordinates (the context's mapping is set aside).
    void Draw(CDC* pDC) const;
    void GetTrueRect(LPRECT lpTrueRect) const;
    // For WM_SETCURSOR in the client area (nHitTest HTCLIENT): the cursor of
    // the handle under the mouse (one of the platform's tracker cursors);
    // FALSE where there is none.
    BOOL SetCursor(CWnd* pWnd, UINT nHitTest) const;
    // Tracks the handle under the point (client coordinates of pWnd); FALSE
    // when there is none, and otherwise whether the rectangle changed. The
    // frame is drawn in pWndClipTo (when given) instead of pWnd.
    BOOL Track(CWnd* pWnd, CPoint point, BOOL bAllowInvert = FALSE, CWnd* pWndClipTo = nullptr);
    // Starts the rectangle at the point and tracks its bottom right corner.
    BOOL TrackRubberBand(CWnd* pWnd, CPoint point, BOOL bAllowInvert = TRUE);
    // The handle under the point, hitMiddle elsewhere within the true
    // rectangle, hitNothing outside it.
    int HitTest(CPoint point) const;
    // The handle as drawn, for the handle number of the stored rectangle.
    int NormalizeHit(int nHandle) const;

    // Draws and erases the frame of a drag: the frame is shown when m_bErase
    // is clear and taken away at the final erase.
    virtual void DrawTrackerRect(const RECT* lpRect, CWnd* pWndClipTo, CDC* pDC, CWnd* pWnd);
    // Keeps the rectangle at its minimum size while a handle is dragged.
    virtual void AdjustRect(int nHandle, LPRECT lpRect);
    virtual void OnChangedRect(const CRect& rectOld);
    virtual UINT GetHandleMask() const;
    virtual ~CRectTracker() = default;

protected:
    virtual int GetHandleSize(const RECT* lpRect = nullptr) const;
    // The handle under the point, for HitTest and Track.
    int HitTestHandles(CPoint point) const;
    void GetHandleRect(int nHandle, CRect* pHandleRect) const;
    // The coordinates of m_rect the handle moves (null for an axis it does
    // not move) and, in px and py, where the handle lies on each axis.
    void GetModifyPointers(int nHandle, LONG** ppx, LONG** ppy, int* px, int* py);
    // The tracking loop; FALSE for a handle outside 0 to 8 or during a final
    // erase.
    BOOL TrackHandle(int nHandle, CWnd* pWnd, CPoint point, CWnd* pWndClipTo);

    // What a tracking loop keeps from its start to its end, so that the
    // loops of derived trackers take the same steps as TrackHandle.
    struct TrackLoop {
        int nHandle { 0 };
        CWnd* pWnd { nullptr };
        CWnd* pWndClipTo { nullptr };
        CDC* pDC { nullptr };
        CRect saved;
        CSize size;
        LONG* px { nullptr };
        LONG* py { nullptr };
        int xDiff { 0 };
        int yDiff { 0 };
        bool moved { false };
    };
    // Starts a loop at the point (client coordinates of pWnd): the
    // coordinates the handle moves and where it was pressed. The caller
    // sets saved and size before it takes the capture.
    void BeginTrackLoop(TrackLoop& loop, int nHandle, CPoint point);
    // The handle follows a move or the button's release at `at`, and the
    // frame is drawn again where the rectangle changed; TRUE when the loop
    // ends (the release).
    BOOL TrackLoopStep(TrackLoop& loop, UINT message, CPoint at);
    // A cancelled loop: the frame shown goes and the rectangle is the one
    // the loop started with.
    void CancelTrackLoop(TrackLoop& loop);
    // Ends a loop whose window and tracker are still there: a rectangle
    // never moved is the one it started with. TRUE when it has changed.
    BOOL EndTrackLoop(TrackLoop& loop);

    BOOL m_bAllowInvert { FALSE };
    CRect m_rectLast;
    CSize m_sizeLast;
    BOOL m_bErase { FALSE };
    BOOL m_bFinalErase { FALSE };

private:
    void Construct();
};
