// The rectangle tracker: its drawing, handles, cursors and tracking loop.
#include <platform/afx_tracker.hpp>
#include <platform/afx_wnd.hpp>
#include <platform/kernel.hpp>

#include <algorithm>
#include <cstdlib>

// Defined by the platform's compiled resource script.
void twRegisterPlatformResources();

namespace {

// Construct doubles this for the minimum size, so a tracker left at its defaults is held to at
// least 8 by 8 while an edge is dragged.
constexpr int kDefaultHandleSize = 4;

// The coordinates of the rectangle a handle moves, and what it becomes when
// the rectangle is turned over left to right or top to bottom.
enum class Edge { None, Left, Top, Right, Bottom };
struct HandleInfo {
    Edge x;
    Edge y;
    // The handle found in the same place once left and right have changed sides: top left becomes
    // top right, while top stays top.
    int invertX;
    int invertY;
};
// Indexed directly by hit code, from hitTopLeft to hitLeft, so the rows must stay in the order of
// those codes. hitMiddle has no row; GetModifyPointers turns it into hitTopLeft before it looks
// here.
constexpr HandleInfo kHandles[] = {
    { Edge::Left, Edge::Top, CRectTracker::hitTopRight, CRectTracker::hitBottomLeft },      // top left
    { Edge::Right, Edge::Top, CRectTracker::hitTopLeft, CRectTracker::hitBottomRight },     // top right
    { Edge::Right, Edge::Bottom, CRectTracker::hitBottomLeft, CRectTracker::hitTopRight },  // bottom right
    { Edge::Left, Edge::Bottom, CRectTracker::hitBottomRight, CRectTracker::hitTopLeft },   // bottom left
    { Edge::None, Edge::Top, CRectTracker::hitTop, CRectTracker::hitBottom },               // top
    { Edge::Right, Edge::None, CRectTracker::hitLeft, CRectTracker::hitRight },             // right
    { Edge::None, Edge::Bottom, CRectTracker::hitBottom, CRectTracker::hitTop },            // bottom
    { Edge::Left, Edge::None, CRectTracker::hitRight, CRectTracker::hitLeft },              // left
};

// The pointer leads into the rectangle passed, so a write through it moves that edge. Null means
// that the handle leaves this axis alone.
LONG* coordinate(RECT& rect, Edge edge)
{
    switch (edge) {
    case Edge::Left:
        return &rect.left;
    case Edge::Top:
        return &rect.top;
    case Edge::Right:
        return &rect.right;
    case Edge::Bottom:
        return &rect.bottom;
    default:
        return nullptr;
    }
}

// The platform's cursors of the tracker, by the drawn handle (9: the hatched
// border, which moves the whole rectangle).
constexpr WORD kFirstCursorId = 30977;
// Opposite handles share a cursor, as they stretch along the same line: entries 0 and 2, top left
// and bottom right, are both 30977.
constexpr WORD kCursorIds[] = { 30977, 30978, 30977, 30978, 30979, 30980, 30979, 30980, 30981, 30982 };
// The distinct ids above run without a gap from 30977 to 30982, which the loading loop and the
// index in trackerCursor both rely on.
constexpr std::size_t kCursorCount = 6;

HCURSOR trackerCursor(int handle)
{
    // Loaded on the first call and then kept for good; a static local is initialised once even
    // when several threads arrive together.
    static HCURSOR* const cursors = [] {
        twRegisterPlatformResources();
        // The module is found from the address of this very function, so the cursors come from the
        // module that holds this code, whichever program uses it.
        HMODULE platform = twModuleFromAddress(reinterpret_cast<const void*>(&trackerCursor));
        auto* loaded = new HCURSOR[kCursorCount];
        for (std::size_t i = 0; i < kCursorCount; ++i)
            loaded[i] = LoadCursor(platform, MAKEINTRESOURCE(kFirstCursorId + i));
        return loaded;
    }();
    // For the bottom handle, 6, the id is 30979, and 30979 - 30977 picks the third cursor loaded.
    return cursors[kCursorIds[handle] - kFirstCursorId];
}

// m_rect may be inverted after a drag, with right less than left. Drawing and PtInRect need
// ordered edges, so they work on this copy and the stored edges keep their roles.
CRect normalised(const RECT& rect)
{
    CRect normal(rect);
    normal.NormalizeRect();
    return normal;
}

} // namespace

CRectTracker::CRectTracker()
{
    Construct();
}

CRectTracker::CRectTracker(const RECT* lpSrcRect, UINT nStyle)
{
    Construct();
    // The rectangle is taken as it is, inverted or not; a null source leaves m_rect as its own
    // constructor made it.
    if (lpSrcRect)
        m_rect = *lpSrcRect;
    m_nStyle = nStyle;
}

void CRectTracker::Construct()
{
    m_nHandleSize = kDefaultHandleSize;
    m_sizeMin = CSize(m_nHandleSize * 2, m_nHandleSize * 2);
    // An empty last frame of zero thickness stands for nothing shown yet; DrawTrackerRect hands
    // both values to DrawDragRect.
    m_rectLast.SetRectEmpty();
    m_sizeLast = CSize(0, 0);
    m_bErase = FALSE;
    m_bFinalErase = FALSE;
}

// A null lpRect means the tracker's own rectangle. Handles drawn inside shrink with it: at size 4,
// a rectangle 6 wide and 20 high has room 6, and as 8 > 6 the size becomes 3. The extents are
// absolute because the rectangle may be inverted.
int CRectTracker::GetHandleSize(const RECT* lpRect) const
{
    const RECT& rect = lpRect ? *lpRect : m_rect;
    int size = m_nHandleSize;
    if (!(m_nStyle & resizeOutside)) {
        // Handles inside a small rectangle must leave room between them.
        int room = std::min(std::abs(rect.right - rect.left), std::abs(rect.bottom - rect.top));
        if (size * 2 > room)
            size = room / 2;
    }
    return size;
}

// Bit n stands for handle n. The corners, bits 0 to 3, are there at any size; 0x50 adds top and
// bottom, 0xA0 adds right and left. With handles of 4 the top and bottom ones need a width of 17,
// since 17 - 12 = 5 passes the test and 16 - 12 = 4 does not.
UINT CRectTracker::GetHandleMask() const
{
    UINT mask = 0x0F;
    int threeHandles = m_nHandleSize * 3;
    if (std::abs(m_rect.Width()) - threeHandles > 4)
        mask |= 0x50;
    if (std::abs(m_rect.Height()) - threeHandles > 4)
        mask |= 0xA0;
    return mask;
}

// Gives the outer bounds of all that the tracker draws, with ordered edges. With handles of 4
// outside and a solid line, each side grows by 3 + 1 = 4.
void CRectTracker::GetTrueRect(LPRECT lpTrueRect) const
{
    CRect rect = normalised(m_rect);
    int inflate = 0;
    if (m_nStyle & (resizeOutside | hatchedBorder))
        inflate += GetHandleSize() - 1;
    if (m_nStyle & (solidLine | dottedLine))
        ++inflate;
    rect.InflateRect(inflate, inflate);
    *lpTrueRect = rect;
}

// Translates between the edges as stored and as seen on screen, in either direction, since each
// swap undoes itself. With both extents negative, top left turns into top right and then into
// bottom right. Codes outside the eight handles pass through unchanged.
int CRectTracker::NormalizeHit(int nHandle) const
{
    if (nHandle < hitTopLeft || nHandle > hitLeft)
        return nHandle;
    if (m_rect.Width() < 0)
        nHandle = kHandles[nHandle].invertX;
    if (m_rect.Height() < 0)
        nHandle = kHandles[nHandle].invertY;
    return nHandle;
}

// Takes a handle named by the stored edges and gives the square where it is seen. Handles without
// an edge on an axis are centred there: on a width of 20 with size 4, the top handle starts 8 from
// the left.
void CRectTracker::GetHandleRect(int nHandle, CRect* pHandleRect) const
{
    CRect rect = normalised(m_rect);
    if (m_nStyle & (solidLine | dottedLine))
        rect.InflateRect(1, 1);
    nHandle = NormalizeHit(nHandle);
    int size = GetHandleSize();
    // One less than the size, so that an outside handle still overlaps the line or the rectangle
    // by a pixel.
    if (m_nStyle & resizeOutside)
        rect.InflateRect(size - 1, size - 1);
    const HandleInfo& info = kHandles[nHandle];
    int x = info.x == Edge::Left ? rect.left : info.x == Edge::Right ? rect.right - size
                                                                    : rect.left + (rect.Width() - size) / 2;
    int y = info.y == Edge::Top ? rect.top : info.y == Edge::Bottom ? rect.bottom - size
                                                                   : rect.top + (rect.Height() - size) / 2;
    pHandleRect->SetRect(x, y, x + size, y + size);
}

// The result names the stored edges, not the visible ones, because TrackHandle moves exactly the
// edge that it names. Corners come first in the loop and so win where squares overlap.
int CRectTracker::HitTestHandles(CPoint point) const
{
    CRect rect;
    GetTrueRect(&rect);
    if (!rect.PtInRect(point))
        return hitNothing;
    UINT mask = GetHandleMask();
    for (int handle = hitTopLeft; handle <= hitLeft; ++handle) {
        if (!(mask & (1u << handle)))
            continue;
        GetHandleRect(handle, &rect);
        if (rect.PtInRect(point))
            return handle;
    }
    // Between the handles outside a rectangle without a hatched border lies
    // nothing of the tracker.
    if (!(m_nStyle & hatchedBorder)) {
        CRect inside = normalised(m_rect);
        if (m_nStyle & (solidLine | dottedLine))
            inside.InflateRect(1, 1);
        if (!inside.PtInRect(point))
            return hitNothing;
    }
    return hitMiddle;
}

int CRectTracker::HitTest(CPoint point) const
{
    CRect rect;
    GetTrueRect(&rect);
    if (!rect.PtInRect(point))
        return hitNothing;
    // Without a resize style no handles are drawn, so any point within the true rectangle counts
    // as the middle.
    if (m_nStyle & (resizeInside | resizeOutside))
        return HitTestHandles(point);
    return hitMiddle;
}

BOOL CRectTracker::SetCursor(CWnd* pWnd, UINT nHitTest) const
{
    if (nHitTest != UINT(HTCLIENT) || !pWnd)
        return FALSE;
    CPoint point;
    GetCursorPos(&point);
    pWnd->ScreenToClient(&point);
    int handle = HitTestHandles(point);
    if (handle < 0)
        return FALSE;
    // The hit names stored edges, while the cursor has to suit the corner the user sees; on an
    // inverted rectangle the two differ.
    handle = NormalizeHit(handle);
    if (handle == hitMiddle && (m_nStyle & hatchedBorder) && !normalised(m_rect).PtInRect(point))
        handle = 9;
    ::SetCursor(trackerCursor(handle));
    return TRUE;
}

// Paints in layers: the line, the hatching, then the handles on top. Each pen or brush made here
// is selected out again before its object ends, as GDI must not lose one that is still in use.
void CRectTracker::Draw(CDC* pDC) const
{
    if (!pDC)
        return;
    pDC->SaveDC();
    // The rectangle is in device units, so any mapping or origin the caller has set is put aside
    // until RestoreDC.
    pDC->SetMapMode(MM_TEXT);
    pDC->SetViewportOrg(0, 0);
    pDC->SetWindowOrg(0, 0);
    CRect rect = normalised(m_rect);
    if (m_nStyle & (solidLine | dottedLine)) {
        // A width of 0 gives a one-pixel pen in any mapping, and dotted pens need that width.
        CPen pen(m_nStyle & dottedLine ? PS_DOT : PS_SOLID, 0, RGB(0, 0, 0));
        CPen* oldPen = pDC->SelectObject(&pen);
        // Rectangle also fills its inside with the current brush; the null brush keeps the
        // contents visible.
        CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);
        pDC->SetROP2(R2_COPYPEN);
        CRect frame = rect;
        frame.InflateRect(1, 1);
        pDC->Rectangle(&frame);
        pDC->SelectObject(oldPen);
        pDC->SelectObject(oldBrush);
    }
    if (m_nStyle & (hatchInside | hatchedBorder)) {
        CBrush hatch(HS_BDIAGONAL, RGB(0, 0, 0));
        CBrush* oldBrush = pDC->SelectObject(&hatch);
        if (m_nStyle & hatchInside) {
            // Dark lines over what lies inside; the gaps leave it be.
            pDC->SetBkMode(TRANSPARENT);
            CGdiObject* oldPen = pDC->SelectStockObject(NULL_PEN);
            pDC->SetROP2(R2_MASKPEN);
            pDC->Rectangle(rect.left + 1, rect.top + 1, rect.right, rect.bottom);
            pDC->SelectObject(oldPen);
        }
        if (m_nStyle & hatchedBorder) {
            pDC->SetBkMode(OPAQUE);
            CRect outer;
            GetTrueRect(&outer);
            // Four strips that do not overlap: top and bottom take the full width with the
            // corners, the sides just the height between. For 10,10 to 50,50 with handles of 4 and
            // no line, the outer edge is 7 to 53, so the top strip is 46 by 3 and the left one 3
            // by 40.
            pDC->PatBlt(outer.left, outer.top, outer.Width(), rect.top - outer.top, PATCOPY);
            pDC->PatBlt(outer.left, rect.bottom, outer.Width(), outer.bottom - rect.bottom, PATCOPY);
            pDC->PatBlt(outer.left, rect.top, rect.left - outer.left, rect.Height(), PATCOPY);
            pDC->PatBlt(rect.right, rect.top, outer.right - rect.right, rect.Height(), PATCOPY);
        }
        pDC->SelectObject(oldBrush);
    }
    if (m_nStyle & (resizeInside | resizeOutside)) {
        UINT mask = GetHandleMask();
        for (int handle = hitTopLeft; handle <= hitLeft; ++handle) {
            if (!(mask & (1u << handle)))
                continue;
            CRect square;
            GetHandleRect(handle, &square);
            pDC->FillSolidRect(&square, RGB(0, 0, 0));
        }
    }
    pDC->RestoreDC(-1);
}

// The pointers lead into m_rect and are null on an axis the handle does not move. px and py are
// optional and receive the present coordinates, or the centre on an axis without a pointer.
void CRectTracker::GetModifyPointers(int nHandle, LONG** ppx, LONG** ppy, int* px, int* py)
{
    // The middle moves the rectangle by its top left corner.
    if (nHandle == hitMiddle)
        nHandle = hitTopLeft;
    const HandleInfo& info = kHandles[nHandle];
    *ppx = coordinate(m_rect, info.x);
    *ppy = coordinate(m_rect, info.y);
    if (px)
        *px = *ppx ? int(**ppx) : int(m_rect.left + std::abs(m_rect.Width()) / 2);
    if (py)
        *py = *ppy ? int(**ppy) : int(m_rect.top + std::abs(m_rect.Height()) / 2);
}

// With a minimum of 8 and the left edge at 10, a right edge dragged to 13 is put at 18. Dragged to
// 7 it becomes 2 when inversion is allowed, since the rectangle already points the other way, and
// 18 when it is not. A move by the middle keeps its size and needs no check.
void CRectTracker::AdjustRect(int nHandle, LPRECT)
{
    if (nHandle == hitMiddle)
        return;
    LONG* px = nullptr;
    LONG* py = nullptr;
    GetModifyPointers(nHandle, &px, &py, nullptr, nullptr);
    // The moving edge is held at the minimum size from the edge across; with
    // inversion allowed in the direction the rectangle has, else forward.
    auto keepMinimum = [this](LONG* moving, LONG& first, LONG& second, int minimum) {
        LONG extent = second - first;
        LONG measured = m_bAllowInvert ? std::abs(extent) : extent;
        if (measured >= minimum)
            return;
        int sign = m_bAllowInvert && extent < 0 ? -1 : 1;
        if (moving == &first)
            first = second - sign * minimum;
        else
            second = first + sign * minimum;
    };
    if (px)
        keepMinimum(px, m_rect.left, m_rect.right, m_sizeMin.cx);
    if (py)
        keepMinimum(py, m_rect.top, m_rect.bottom, m_sizeMin.cy);
}

void CRectTracker::OnChangedRect(const CRect&)
{
}

void CRectTracker::DrawTrackerRect(const RECT* lpRect, CWnd* pWndClipTo, CDC* pDC, CWnd* pWnd)
{
    CRect rect = normalised(*lpRect);
    // The device context belongs to the clipping window, so the frame is carried over to that
    // window's coordinates by way of the screen.
    if (pWndClipTo) {
        pWnd->ClientToScreen(&rect);
        pWndClipTo->ScreenToClient(&rect);
    }
    CSize size(0, 0);
    // At the final erase the size stays zero, so DrawDragRect takes the last frame away and puts
    // no new one in its place.
    if (!m_bFinalErase) {
        if (m_nStyle & hatchedBorder) {
            size.cx = size.cy = std::max(1, GetHandleSize(&rect) - 1);
            rect.InflateRect(size);
        } else {
            size.cx = GetSystemMetrics(SM_CXBORDER);
            size.cy = GetSystemMetrics(SM_CYBORDER);
        }
    }
    // Each frame shown moves the last one; erasing waits for the next show,
    // except at the end.
    if (m_bFinalErase || !m_bErase)
        pDC->DrawDragRect(&rect, size, &m_rectLast, m_sizeLast);
    // After the final erase this records a frame of zero thickness, so the next drag starts with
    // nothing to remove.
    m_rectLast = rect;
    m_sizeLast = size;
}

BOOL CRectTracker::Track(CWnd* pWnd, CPoint point, BOOL bAllowInvert, CWnd* pWndClipTo)
{
    int handle = HitTestHandles(point);
    if (handle < 0)
        return FALSE;
    m_bAllowInvert = bAllowInvert;
    return TrackHandle(handle, pWnd, point, pWndClipTo);
}

BOOL CRectTracker::TrackRubberBand(CWnd* pWnd, CPoint point, BOOL bAllowInvert)
{
    m_bAllowInvert = bAllowInvert;
    // Starts as an empty rectangle with its bottom right corner in hand. From 30,40 with a minimum
    // of 8, a first move to 31,40 already gives 38,48 as that corner.
    m_rect.SetRect(point.x, point.y, point.x, point.y);
    return TrackHandle(hitBottomRight, pWnd, point, nullptr);
}

BOOL CRectTracker::TrackHandle(int nHandle, CWnd* pWnd, CPoint point, CWnd* pWndClipTo)
{
    // m_bFinalErase set means that a drag of this tracker is just ending. Any capture already held
    // in this thread also refuses the drag, since the loop takes its own capture as the sign that
    // it may go on.
    if (nHandle < hitTopLeft || nHandle > hitMiddle || m_bFinalErase || !pWnd || ::GetCapture())
        return FALSE;
    AfxLockTempMaps();
    TrackLoop loop;
    loop.pWnd = pWnd;
    loop.pWndClipTo = pWndClipTo;
    loop.size = m_rect.Size();
    loop.saved = m_rect;
    // Kept apart from the object, so that the loop can compare the capture without reading pWnd.
    const HWND window = pWnd->m_hWnd;
    pWnd->SetCapture();
    // What waits to be painted is painted now, not over the frame later.
    pWnd->UpdateWindow();
    if (pWndClipTo)
        pWndClipTo->UpdateWindow();
    BeginTrackLoop(loop, nHandle, point);
    const HWND drawWindow = (pWndClipTo ? pWndClipTo : pWnd)->m_hWnd;
    // A temporary object: the locked maps keep it for the loop.
    loop.pDC = CDC::FromHandle(::GetDC(drawWindow));
    // The capture is asked before each wait too: a message dispatched here may
    // have destroyed the window, and no input may ever come after it.
    while (::GetCapture() == window) {
        MSG msg;
        BOOL got = ::GetMessage(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // A quit message is for the loop outside; the drag is cancelled.
            if (got == 0)
                ::PostQuitMessage(static_cast<int>(msg.wParam));
            CancelTrackLoop(loop);
            break;
        }
        // GetMessage also delivers sent messages while it waits, and one of those may have taken
        // the capture away.
        if (::GetCapture() != window)
            break;
        if (msg.message == WM_LBUTTONUP || msg.message == WM_MOUSEMOVE) {
            // The words are sign-extended, because a captured mouse can be left of or above the
            // window: 0xFFFB is -5, not 65531.
            if (TrackLoopStep(loop, msg.message, CPoint(SHORT(LOWORD(msg.lParam)), SHORT(HIWORD(msg.lParam)))))
                break;
            continue;
        }
        bool cancel = msg.message == WM_RBUTTONDOWN || (msg.message == WM_KEYDOWN && msg.wParam == WPARAM(VK_ESCAPE));
        if (cancel) {
            CancelTrackLoop(loop);
            break;
        }
        ::DispatchMessage(&msg);
    }
    ::ReleaseDC(drawWindow, loop.pDC->m_hDC);
    // The capture is given up just when it is still this loop's; another window may have it by
    // now.
    if (::GetCapture() == window)
        ::ReleaseCapture();
    AfxUnlockTempMaps(FALSE);
    return EndTrackLoop(loop);
}

void CRectTracker::BeginTrackLoop(TrackLoop& loop, int nHandle, CPoint point)
{
    loop.nHandle = nHandle;
    loop.px = nullptr;
    loop.py = nullptr;
    loop.xDiff = 0;
    loop.yDiff = 0;
    GetModifyPointers(nHandle, &loop.px, &loop.py, &loop.xDiff, &loop.yDiff);
    // Keeps the distance between the mouse and the edge, so the edge does not jump to the pointer.
    // An edge at 100 grabbed at 98 gives -2, and a mouse at 120 then puts the edge at 122.
    loop.xDiff = point.x - loop.xDiff;
    loop.yDiff = point.y - loop.yDiff;
    loop.moved = false;
}

// One mouse message: the edges move, the limits are applied, the old frame is marked for erasing,
// OnChangedRect hears of it, and the new frame is shown. TRUE ends the loop, which happens on the
// button's release.
BOOL CRectTracker::TrackLoopStep(TrackLoop& loop, UINT message, CPoint at)
{
    CRect old = m_rect;
    if (loop.px)
        *loop.px = at.x - loop.xDiff;
    if (loop.py)
        *loop.py = at.y - loop.yDiff;
    if (loop.nHandle == hitMiddle) {
        // Just left and top were written, so the far edges follow from the size at the start,
        // whose sign is kept for an inverted rectangle.
        m_rect.right = m_rect.left + loop.size.cx;
        m_rect.bottom = m_rect.top + loop.size.cy;
    }
    AdjustRect(loop.nHandle, &m_rect);
    if (message == WM_LBUTTONUP)
        m_bFinalErase = TRUE;
    if (!old.EqualRect(&m_rect) || m_bFinalErase) {
        if (loop.moved) {
            m_bErase = TRUE;
            DrawTrackerRect(&old, loop.pWndClipTo, loop.pDC, loop.pWnd);
        }
        // Called with m_rect already changed and the old rectangle as argument. The release calls
        // it too, even when nothing moved.
        OnChangedRect(old);
        // A release does not count as movement, so after a plain click EndTrackLoop puts the saved
        // rectangle back.
        if (message != WM_LBUTTONUP)
            loop.moved = true;
    }
    if (m_bFinalErase)
        return TRUE;
    // Compared anew, since OnChangedRect may have altered m_rect.
    if (!old.EqualRect(&m_rect)) {
        m_bErase = FALSE;
        DrawTrackerRect(&m_rect, loop.pWndClipTo, loop.pDC, loop.pWnd);
    }
    return FALSE;
}

void CRectTracker::CancelTrackLoop(TrackLoop& loop)
{
    if (loop.moved) {
        // Both flags make DrawTrackerRect remove the frame without drawing another.
        m_bErase = m_bFinalErase = TRUE;
        DrawTrackerRect(&m_rect, loop.pWndClipTo, loop.pDC, loop.pWnd);
    }
    m_rect = loop.saved;
}

BOOL CRectTracker::EndTrackLoop(TrackLoop& loop)
{
    if (!loop.moved)
        m_rect = loop.saved;
    // Left set, this flag would make TrackHandle refuse the next drag.
    m_bFinalErase = FALSE;
    m_bErase = FALSE;
    return !loop.saved.EqualRect(&m_rect);
}
