// The trackers of the selected views of a rearranging dialog, and the walk
// over a container's trackers.
#include <viewtracker.hpp>

#include <rrfind.hpp>

#include <ddrop.hpp>
#include <keldebug.hpp>
#include <seq.hpp>

#include <platform/afx_dc.hpp>
#include <platform/afx_wnd.hpp>
#include <platform/input.hpp>

#include <algorithm>
#include <unordered_set>

namespace {

std::unordered_set<const KelViewTracker*>& liveTrackers()
{
    // Allocated once and not deleted, so a tracker destroyed while the program exits can still
    // take itself out of the set.
    static auto* trackers = new std::unordered_set<const KelViewTracker*>;
    return *trackers;
}

// value / step * step, one step more from half a step on; a step of 0 or
// less is no grid.
long snap(long value, long step)
{
    if (step <= 0)
        return value;
    long snapped = value / step * step;
    if (value % step >= step / 2)
        snapped += step;
    return snapped;
}

} // namespace

CRect KelViewTracker::gLastOldRect;

KelViewTracker* kelTrackerAt(KelSeq* set, long index)
{
    if (!set || index < 0 || index >= set->getLength())
        return nullptr;
    // The slots hold CRectTracker pointers and get() returns the slot's address, so the slot is
    // read as a base pointer first and then cast down.
    return static_cast<KelViewTracker*>(*static_cast<CRectTracker**>(set->get(index)));
}

// Looks the address up without following it, so it can be asked about a tracker that has been
// deleted.
bool KelViewTracker::isLiveTracker(const void* address)
{
    return address && liveTrackers().count(static_cast<const KelViewTracker*>(address)) != 0;
}

KelViewTracker::KelViewTracker(KelView* view, KelContainer* initiator, unsigned style)
    : CRectTracker(CRect(0, 0, 0, 0), style), fDropData(new KelDragDropData), fView(view), fInitiator(initiator)
{
    liveTrackers().insert(this);
    computeRectFromView();
    m_nStyle = style;
    m_nHandleSize = 5;
}

KelViewTracker::KelViewTracker(const KelViewTracker& other)
    : CRectTracker(other), fDropData(new KelDragDropData)
{
    // A copy has an address of its own. Unregistered, it would count as gone, and a loop run on it
    // would end at the first message it dispatched.
    liveTrackers().insert(this);
    copyMembers(other);
}

KelViewTracker& KelViewTracker::operator=(const KelViewTracker& other)
{
    if (this == &other)
        return *this;
    CRectTracker::operator=(other);
    copyMembers(other);
    return *this;
}

KelViewTracker::~KelViewTracker()
{
    liveTrackers().erase(this);
    delete fDropData;
}

void KelViewTracker::copyMembers(const KelViewTracker& other)
{
    // The drop data stays this tracker's own: each tracker deletes its own.
    fSavedRect = other.fSavedRect;
    fSavedTrueRect = other.fSavedTrueRect;
    fView = other.fView;
    fPrimary = other.fPrimary;
    fShowDropHint = other.fShowDropHint;
    fInitiator = other.fInitiator;
}

void KelViewTracker::computeRectFromView()
{
    KelRect r = kelRectInInitiator(fView, fInitiator);
    m_rect = CRect(r.left, r.top, r.right, r.bottom);
    // The last rectangle and a last size of zero describe an empty old frame, so the next
    // DrawDragRect() has nothing to erase.
    m_rectLast = m_rect;
    m_sizeLast = CSize(0, 0);
}

bool KelViewTracker::syncRectToView()
{
    CRect before = m_rect;
    computeRectFromView();
    return !before.EqualRect(&m_rect);
}

void KelViewTracker::saveLocalRects()
{
    fSavedRect = m_rect;
    GetTrueRect(&fSavedTrueRect);
}

void KelViewTracker::saveViewTrackerRects(KelContainer* container)
{
    KelViewTrackerIterator it(container);
    for (; !it.isDone(); it.next())
        if (KelViewTracker* t = it.getCurrent())
            t->saveLocalRects();
}

int KelViewTracker::Track(CWnd* wnd, CPoint point, int allowInvert, CWnd* clipTo)
{
    int handle = HitTestHandles(point);
    if (handle < 0)
        return 0;
    m_bAllowInvert = allowInvert;
    return TrackHandle(handle, wnd, point, clipTo);
}

int KelViewTracker::TrackRubberBand(CWnd* wnd, CPoint point, int allowInvert)
{
    m_bAllowInvert = allowInvert;
    m_rect.SetRect(point.x, point.y, point.x, point.y);
    return TrackHandle(hitBottomRight, wnd, point, nullptr);
}

int KelViewTracker::TrackHandle(int handle, CWnd* wnd, CPoint point, CWnd* clipTo)
{
    KEL_ASSERT_MSG(handle >= hitTopLeft && handle <= hitMiddle, "tracker handle out of range");
    KEL_ASSERT_MSG(!m_bFinalErase, "tracking during a final erase");
    if (handle < hitTopLeft || handle > hitMiddle || m_bFinalErase || !wnd || !wnd->m_hWnd)
        return 0;
    // The loop below runs for as long as its window holds the capture, so it does not start while
    // a window of this thread already has it.
    if (::GetCapture())
        return 0;
    // Temporary objects, such as the CDC that FromHandle() returns, have to last through the
    // message loop. The maps stay locked until the matching AfxUnlockTempMaps(), which the returns
    // above must not skip, so they come before the lock.
    AfxLockTempMaps();
    TrackLoop loop;
    loop.pWnd = wnd;
    loop.pWndClipTo = clipTo;
    loop.size = m_rect.Size();
    loop.saved = m_rect;
    // Kept as a handle because a dispatched message may destroy the window. IsWindow() can then be
    // asked about it without going through wnd.
    const HWND window = wnd->m_hWnd;
    const HWND drawWindow = clipTo && clipTo->m_hWnd ? clipTo->m_hWnd : window;
    ::SetCapture(window);
    ::UpdateWindow(window);
    if (drawWindow != window)
        ::UpdateWindow(drawWindow);
    BeginTrackLoop(loop, handle, point);
    const HDC hdc = ::GetDC(drawWindow);
    loop.pDC = CDC::FromHandle(hdc);
    // Set when a dispatched message destroyed this tracker or the window:
    // nothing of them is touched any more.
    bool gone = false;
    while (::GetCapture() == window) {
        MSG msg;
        BOOL got = ::GetMessage(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // GetMessage() took WM_QUIT off the queue, so it is posted again for the outer message
            // loop, which would otherwise go on running.
            if (got == 0)
                ::PostQuitMessage(static_cast<int>(msg.wParam));
            CancelTrackLoop(loop);
            break;
        }
        // GetMessage() also delivers sent messages, and one of those may have taken the capture
        // away.
        if (::GetCapture() != window)
            break;
        const bool ctrlKey = msg.wParam == WPARAM(VK_CONTROL);
        if (msg.message == WM_KEYDOWN && ctrlKey) {
            KelRef<KelCursor> illegal;
            KelRef<KelCursor> drag;
            KelRef<KelCursor> dragMove;
            long count = fInitiator && fInitiator->rrGetSelectedSet() ? fInitiator->rrGetSelectedSet()->getLength() : 0;
            if (fView)
                fView->getDragDropCursors(illegal, drag, dragMove, count > 1);
            if (drag)
                KelView::setCursor(drag);
            continue;
        }
        if (msg.message == WM_KEYUP && ctrlKey) {
            SetCursor(wnd, HTCLIENT);
            continue;
        }
        if (msg.message == WM_LBUTTONUP || msg.message == WM_MOUSEMOVE) {
            // With the mouse captured, the position can be left of or above the window. The casts
            // to SHORT keep it negative: 0xFFF6 is -10, not 65526.
            POINT at { SHORT(LOWORD(msg.lParam)), SHORT(HIWORD(msg.lParam)) };
            POINT screen = at;
            ::ClientToScreen(window, &screen);
            KelView* under = KelView::getViewFromWindow(::WindowFromPoint(screen));
            KelContainer* shell = under ? under->getShellView(false) : nullptr;
            // Over a shell with another window the hint stays off, since drawDropHint() looks for
            // its target from this tracker's initiator.
            fShowDropHint = !shell || !shell->getHWND() || shell->getHWND() == window;
            if (TrackLoopStep(loop, msg.message, CPoint(at)))
                break;
            continue;
        }
        const bool cancel =
            msg.message == WM_RBUTTONDOWN || (msg.message == WM_KEYDOWN && msg.wParam == WPARAM(VK_ESCAPE));
        if (cancel) {
            CancelTrackLoop(loop);
            break;
        }
        ::DispatchMessage(&msg);
        if (!isLiveTracker(this) || !::IsWindow(window)) {
            gone = true;
            break;
        }
    }
    // From here to the test of gone just handles and locals are used, so the DC, the capture and
    // the map lock are given back however the loop ended, even if this tracker no longer exists.
    if (::IsWindow(drawWindow))
        ::ReleaseDC(drawWindow, hdc);
    if (::IsWindow(window) && ::GetCapture() == window)
        ::ReleaseCapture();
    AfxUnlockTempMaps(FALSE);
    if (gone)
        return 0;
    return EndTrackLoop(loop);
}

void KelViewTracker::drawDragRect(const RECT* rect, CWnd* clipTo, CDC* dc, CWnd* wnd)
{
    CRect r(*rect);
    r.NormalizeRect();
    if (clipTo && wnd && clipTo != wnd) {
        wnd->ClientToScreen(&r);
        clipTo->ScreenToClient(&r);
    }
    // A final erase passes an empty new frame, so DrawDragRect() just removes the old one. An
    // ordinary erase pass draws nothing: the next drawing pass removes the old frame and draws the
    // new one in a single call, from m_rectLast and m_sizeLast.
    CSize size = m_bFinalErase ? CSize(0, 0) : CSize(2, 2);
    if (m_bFinalErase || !m_bErase)
        dc->DrawDragRect(&r, size, &m_rectLast, m_sizeLast);
    m_rectLast = r;
    m_sizeLast = size;
}

void KelViewTracker::DrawTrackerRect(const RECT* rect, CWnd* clipTo, CDC* dc, CWnd* wnd)
{
    drawDragRect(rect, clipTo, dc, wnd);
    KelViewTrackerIterator it(fInitiator);
    for (; !it.isDone(); it.next()) {
        KelViewTracker* other = it.getCurrent();
        if (!other || other == this)
            continue;
        // The others follow this tracker's erase state.
        other->m_bErase = m_bErase;
        other->m_bFinalErase = m_bFinalErase;
        other->drawDragRect(&other->m_rect, clipTo, dc, wnd);
        // The flags are lent for this one drawing. A final erase left set would make a later
        // TrackHandle() on that tracker return 0.
        other->m_bErase = FALSE;
        other->m_bFinalErase = FALSE;
    }
    if (fShowDropHint)
        drawDropHint();
}

void KelViewTracker::AdjustRect(int handle, LPRECT rect)
{
    KelContainer* parent = fView ? fView->getParentContainer() : nullptr;
    if (parent && parent->gridIsShowing()) {
        KelPoint step;
        parent->gridSize(step);
        // All four edges are snapped, but just those the handle moves are taken over. A move
        // shifts the whole rectangle by what its top left corner needs and so keeps its size: with
        // a step of 10, 14,17-54,47 goes by -4,3 to 10,20-50,50.
        const LONG left = snap(rect->left, step.x);
        const LONG top = snap(rect->top, step.y);
        const LONG right = snap(rect->right, step.x);
        const LONG bottom = snap(rect->bottom, step.y);
        switch (handle) {
        case hitTopLeft: rect->top = top; rect->left = left; break;
        case hitTopRight: rect->right = right; rect->top = top; break;
        case hitBottomRight: rect->right = right; rect->bottom = bottom; break;
        case hitBottomLeft: rect->bottom = bottom; rect->left = left; break;
        case hitTop: rect->top = top; break;
        case hitRight: rect->right = right; break;
        case hitBottom: rect->bottom = bottom; break;
        case hitLeft: rect->left = left; break;
        case hitMiddle: ::OffsetRect(rect, left - rect->left, top - rect->top); break;
        default: break;
        }
    }
    if (fView) {
        const bool leftEdge = handle == hitTopLeft || handle == hitBottomLeft || handle == hitLeft;
        const bool topEdge = handle == hitTopLeft || handle == hitTopRight || handle == hitTop;
        const long width = rect->right - rect->left;
        const long height = rect->bottom - rect->top;
        const long maxW = fView->maxWidth();
        const long minW = fView->minWidth();
        const long maxH = fView->maxHeight();
        const long minH = fView->minHeight();
        // dw is what the width lacks, negative if it is too wide, and it goes to the edge under
        // the handle so that the opposite edge stays. With a minimum of 20, a left edge pulled to
        // 60, past a right edge at 50, gives a width of -10 and a dw of 30, so it ends at 30. This
        // comes after the grid, so a limit can leave an edge off it.
        long dw = 0;
        if (width > maxW && !fView->canBeBiggerThanMax(kelXAxis))
            dw = maxW - width;
        else if (width < minW)
            dw = minW - width;
        if (leftEdge)
            rect->left -= dw;
        else
            rect->right += dw;
        long dh = 0;
        if (height > maxH && !fView->canBeBiggerThanMax(kelYAxis))
            dh = maxH - height;
        else if (height < minH)
            dh = minH - height;
        if (topEdge)
            rect->top -= dh;
        else
            rect->bottom += dh;
    }
    CRectTracker::AdjustRect(handle, rect);
}

void KelViewTracker::OnChangedRect(const CRect& old)
{
    gLastOldRect = old;
    // A stretch by the right or bottom handle changes neither left nor top, so the other trackers
    // stay. In a move from 60,10 to 70,20 they are shifted by 10,10. Their m_rect is written
    // directly, which does not call their OnChangedRect() and so starts no recursion.
    const int dx = m_rect.left - old.left;
    const int dy = m_rect.top - old.top;
    if (dx || dy) {
        KelViewTrackerIterator it(fInitiator);
        for (; !it.isDone(); it.next()) {
            KelViewTracker* other = it.getCurrent();
            if (other && other != this)
                other->m_rect.OffsetRect(dx, dy);
        }
    }
    CRectTracker::OnChangedRect(old);
}

// False for no view and for a selected view or a child of one, so drawDropHint() offers no place
// inside what is being moved.
bool KelViewTracker::viewNotFoundInSelected(KelView* view)
{
    if (!view || view == fView || (fView && fView->isChild(view)))
        return false;
    KelViewTrackerIterator it(fInitiator);
    for (; !it.isDone(); it.next()) {
        KelViewTracker* t = it.getCurrent();
        if (t && t->fView && (t->fView == view || t->fView->isChild(view)))
            return false;
    }
    return true;
}

void KelViewTracker::drawDropHint()
{
    if (!fInitiator || !fDropData)
        return;
    // Where the move being handled put the mouse.
    const DWORD packed = GetMessagePos();
    POINT p { static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed)) };
    KelPoint point;
    if (HWND w = fInitiator->getHWND())
        ::ScreenToClient(w, &p);
    point = p;
    KelRef<KelView> view(findRearrangeDropTarget(KelRef<KelView>(fInitiator), point));
    if (!view || view->isShell())
        return;
    long index = -1;
    auto* container = dynamic_cast<KelContainer*>(static_cast<KelView*>(view));
    if (view->viewIsRearranging() && container) {
        long insert = -1;
        KelObject* parent = nullptr;
        container->rrGetParentObjectAndIndexesFromPoint(point, index, insert, parent);
    }
    // While neither the target view nor the index differs from the stored ones, the hint on the
    // screen is neither erased nor drawn again.
    const bool changed = fDropData->fDestinationView != view || fDropData->fDropIndex != index;
    auto* oldTarget = dynamic_cast<KelContainer*>(fDropData->fDestinationView);
    if (oldTarget && KelView::isLiveView(oldTarget) && fDropData->fDropIndex >= 0 && changed)
        oldTarget->rrDrawDropHint(*fDropData, false);
    // A negative index says that no hint is shown, so the next call has none to erase. It is set
    // again for a container that is being rearranged, is not part of the selection and does not
    // place its children freely.
    fDropData->fDropIndex = -1;
    if (container && view->viewIsRearranging() && viewNotFoundInSelected(view)
        && !container->childrenPlacedFreely()) {
        fDropData->fDestinationView = view;
        fDropData->fDestinationPoint = point;
        fDropData->fDropIndex = index;
        if (changed)
            container->rrDrawDropHint(*fDropData, true);
    }
}

// A null container gives a null set, for which countItems() is 0 and getCurrent() returns null.
KelViewTrackerIterator::KelViewTrackerIterator(KelContainer* container)
    : fContainer(container), fSet(container ? container->rrGetSelectedSet() : nullptr)
{
}

KelViewTrackerIterator::~KelViewTrackerIterator() = default;

long KelViewTrackerIterator::countItems()
{
    return fSet ? fSet->getLength() : 0;
}

KelViewTracker* KelViewTrackerIterator::getCurrent()
{
    // The index is checked against the set's present length, so null comes back if the set got
    // shorter during the walk. Callers have to test for it.
    return kelTrackerAt(fSet, currentIndex());
}
