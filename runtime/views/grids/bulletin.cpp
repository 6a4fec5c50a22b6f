// The bulletin board with its own window: the window and its scroll bars,
// scrolling the children, the background drag with its auto-scroll timer,
// the background bitmap, and the properties that set them.
#include <bulletin.hpp>

#include <containe.hpp>
#include <drawcontext.hpp>
#include <style.hpp>
#include <viewhelpers.hpp>
#include <viewsregister.hpp>

#include "glue/viewsatomlist.hpp"

#include <bitmap.hpp>
#include <enumvalue.hpp>
#include <kelapp.hpp>
#include <kelsystem.hpp>
#include <table.hpp>
#include <timer.hpp>

#include <platform/controls.hpp>
#include <platform/gdi.hpp>

namespace {

// Gives the board a window of its own and scrolls its children inside it. childrenOffset is the
// central state: scrollView changes it as the children move, calculateScrollBars derives the
// ranges and positions of both bars from it, and draw uses it to shift the background. Changes to
// bounds or children end in determineShowScrollBars, which measures first and then shows or hides
// the bars. A drag on the background only records the mouse point; a timer turns that point into
// scroll messages, which come back through handleEvent like those of a real scroll bar.
const KelAtom kInteractorName("Group");
const KelAtom kBoardSize("Bulletin Board Size");

constexpr long kTimerInterval = 100;
constexpr long kCountAll = 1;
constexpr long kCountShowing = 2;
constexpr long kTiled = 2;
constexpr long kStretched = 1;
constexpr long kClientEdgeBits = 0x200;
constexpr long kWindowEdgeBits = 0x101;
constexpr unsigned char kEscape = 27;

// Re-entry guards shared by every board.
bool gCalculatingBars = false;
bool gShowingBars = false;

// Holds a flag at true for the length of a scope, whichever way the scope is left. The destructor
// sets false instead of the earlier value, so a caller must test the flag before making a Guard; a
// nested one would clear it too early.
class Guard {
public:
    explicit Guard(bool& flag) : fFlag(flag) { fFlag = true; }
    ~Guard() { fFlag = false; }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

private:
    bool& fFlag;
};

// An enumeration's number, or a plain integer's.
long numberEntry(KelTable& table, const KelAtom& key, long byDefault)
{
    if (!table.entryExists(key))
        return byDefault;
    const KelData value = table.get(key);
    if (value.getType() == kelEnumType)
        return static_cast<KelEnum>(value).value();
    return value.isDataValid() ? static_cast<long>(value) : byDefault;
}

// Plain minimum and maximum, with no special case for an empty rectangle: one at 0, 0 still pulls
// the result to the origin. Uniting -10, 5, 50, 60 with 0, 0, 40, 40 gives -10, 0, 50, 60.
KelRect unite(const KelRect& a, const KelRect& b)
{
    return KelRect(a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
                   a.right > b.right ? a.right : b.right, a.bottom > b.bottom ? a.bottom : b.bottom);
}

int barOf(KelBulletinBoard::ScrollBarType bar)
{
    return bar == KelBulletinBoard::kelHorizontalBar ? SB_HORZ : SB_VERT;
}

void setEdges(HWND window, bool client, bool edge)
{
    kelSetWindowExStyle(window, client, kClientEdgeBits);
    kelSetWindowExStyle(window, edge, kWindowEdgeBits);
}

} // namespace

IMPLEMENT_DYNAMIC(KelBulletinBoard, CWnd)

WNDPROC KelBulletinBoard::fFunc = nullptr;

KelBulletinBoard::KelBulletinBoard() : backgroundBitmap(new KelBitmap)
{
    setInteractorName(kInteractorName);
    borderHeightIsShowing(false);
}

KelBulletinBoard::KelBulletinBoard(const KelBulletinBoard& other)
    : KelBBBox(other), CWnd(), clientEdge(other.clientEdge), windowEdge(other.windowEdge),
      backgroundBitmap(other.backgroundBitmap)
{
}

KelBulletinBoard& KelBulletinBoard::operator=(const KelBulletinBoard& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelBBBox::operator=(other);
    backgroundBitmap = other.backgroundBitmap;
    clientEdge = other.clientEdge;
    windowEdge = other.windowEdge;
    return *this;
}

KelBulletinBoard::~KelBulletinBoard()
{
    // The order counts: the board is marked as going, the timer and capture are dropped, the view
    // is disconnected, and the window goes last. DestroyWindow still sends messages to this
    // object, and WindowProc passes them to CWnd once the reference count is zero.
    markGoing();
    // The timer service keeps the board's address: it must not fire on.
    endDrag();
    disconnect(true, true);
    if (GetSafeHwnd())
        DestroyWindow();
}

// ==== the window ===================================================================================

void KelBulletinBoard::createRealWindow(KelContainer* parent)
{
    setParent(parent);
    isOwnWindow(true);
    setCWnd(this);
    // A second call still takes over the new parent but keeps the window that already exists.
    if (hasWindow())
        return;
    KelView::CreateScope creating(this);
    DWORD style = WS_CHILD | WS_VISIBLE;
    if (borderIsShowing())
        style |= WS_BORDER;
    const KelRect& bounds = getBounds();
    HWND parentWindow = parent ? parent->getHWND() : nullptr;
    // The board's own address is the window's identifier.
    auto* id = reinterpret_cast<HMENU>(static_cast<KelView*>(this));
    if (!CreateEx(0, nullptr, " ", style, static_cast<int>(bounds.left), static_cast<int>(bounds.top),
                  static_cast<int>(bounds.width()), static_cast<int>(bounds.height()), parentWindow, id, nullptr))
        return;
    if (!isJava())
        setEdges(GetSafeHwnd(), clientEdge, windowEdge);
    if (KelFont* font = getStyle() ? static_cast<KelFont*>(getStyle()->getFont()) : nullptr)
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->getResourceHandle()), FALSE);
    determineShowScrollBars();
}

void KelBulletinBoard::mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment)
{
    childrenOffset = KelPoint(0, 0);
    // Children left of or above the origin give the starting offset: with the leftmost child at
    // -30 the horizontal offset starts at -30. Children that start at or beyond 0 leave it at 0.
    const KelRect all = childrenUnion();
    if (all.left < 0)
        childrenOffset.x = all.left;
    if (all.top < 0)
        childrenOffset.y = all.top;
    // A board placed directly in a shell draws in the shell's window.
    if (layoutStyle == kelHorizontalToo && parent && !parent->isShell())
        createRealWindow(parent);
    // Comes after the window is made, so that it already exists when the base class maps the board
    // and applies the children's bounds.
    KelBBBox::mapParent(parent, tabList, environment);
}

void KelBulletinBoard::unmapParent()
{
    // The drag ends while the board is still mapped, so neither timer nor mouse capture outlasts
    // its place on screen.
    endDrag();
    KelBBBox::unmapParent();
}

LRESULT KelBulletinBoard::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A board being destroyed is held by nobody and takes no message as a
    // view.
    if (getRefCount() == 0)
        return CWnd::WindowProc(message, wParam, lParam);
    LRESULT result = 0;
    // Holds the board while the message is handled, since a handler may drop the last other
    // reference to it.
    KelRef<KelView> view(this);
    if (kelWinProc(result, GetSafeHwnd(), message, wParam, lParam, view))
        return result;
    return CWnd::WindowProc(message, wParam, lParam);
}

bool KelBulletinBoard::handleEvent(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                   bool flag)
{
    if (message == WM_HSCROLL || message == WM_VSCROLL) {
        const long code = LOWORD(wParam);
        if (code > kelEndScroll)
            return KelView::handleEvent(result, window, message, wParam, lParam, flag);
        KelView::setFocus();
        const ScrollBarType bar = message == WM_HSCROLL ? kelHorizontalBar : kelVerticalBar;
        // The 16-bit position is read as signed because a range can start below zero: 0xFFE2 has
        // to arrive as -30, not as 65506. The message carries no more than 16 bits, so this path
        // covers -32768 to 32767.
        if (code == kelThumbPosition || code == kelThumbTrack)
            scrollThumbPos(bar, static_cast<short>(HIWORD(wParam)));
        else
            scroll(bar, static_cast<ScrollMessage>(code));
        result = 0;
        return true;
    }
    if (message == WM_SIZE) {
        // Showing or hiding a bar changes the client area and so sends another WM_SIZE from inside
        // this one. The nested message is swallowed here, which keeps the measuring from
        // recursing.
        if (inSizeMessage)
            return true;
        inSizeMessage = true;
        childSizeOrPositionChanged();
        inSizeMessage = false;
        result = 0;
        return true;
    }
    return KelView::handleEvent(result, window, message, wParam, lParam, flag);
}

// ==== the scroll bars ==============================================================================

void KelBulletinBoard::getScrollRange(ScrollBarType bar, long& min, long& max)
{
    int low = 0;
    int high = 0;
    if (hasWindow())
        ::GetScrollRange(GetSafeHwnd(), barOf(bar), &low, &high);
    min = low;
    max = high;
}

void KelBulletinBoard::setScrollRange(ScrollBarType bar, long min, long max, bool redraw)
{
    if (hasWindow())
        ::SetScrollRange(GetSafeHwnd(), barOf(bar), static_cast<int>(min), static_cast<int>(max),
                         redraw ? TRUE : FALSE);
}

long KelBulletinBoard::getScrollPosition(ScrollBarType bar)
{
    return hasWindow() ? ::GetScrollPos(GetSafeHwnd(), barOf(bar)) : 0;
}

void KelBulletinBoard::setScrollPosition(ScrollBarType bar, long pos, bool redraw)
{
    if (hasWindow())
        ::SetScrollPos(GetSafeHwnd(), barOf(bar), static_cast<int>(pos), redraw ? TRUE : FALSE);
}

void KelBulletinBoard::showScrollBar(ScrollBarType bar, bool show)
{
    if (bar == kelHorizontalBar)
        horzBarShowing = show;
    else
        vertBarShowing = show;
    if (hasWindow())
        ::ShowScrollBar(GetSafeHwnd(), barOf(bar), show ? TRUE : FALSE);
}

KelRect KelBulletinBoard::childrenUnion()
{
    KelRect all;
    getChildrenUnionRect(all, boardSize == kCountAll);
    return all;
}

KelRect KelBulletinBoard::clientRect() const
{
    RECT r {};
    if (hasWindow())
        ::GetClientRect(GetSafeHwnd(), &r);
    return KelRect(r.left, r.top, r.right, r.bottom);
}

void KelBulletinBoard::calculateScrollBars()
{
    // Without a window of its own there are no bars to measure.
    if (gCalculatingBars || !hasWindow())
        return;
    Guard guard(gCalculatingBars);
    const long hBar = getScrollBarHeight();
    const long vBar = getScrollBarWidth();
    const KelRect all = childrenUnion();
    KelRect client = clientRect();
    // The area without bars.
    if (scrollBarShowing(kelHorizontalBar))
        client.bottom += hBar;
    if (scrollBarShowing(kelVerticalBar))
        client.right += vBar;
    bool showH = false;
    bool showV = false;
    KelRect total = unite(all, client);
    // Each bar takes room from the other's axis: repeat until stable.
    for (bool changed = true; changed;) {
        changed = false;
        // A bar is also needed when the content is already scrolled, even if it would now fit, or
        // there would be no way back. With a client area of 100 by 100, bars of 16 and children
        // covering 90 by 110, the first pass adds the vertical bar and leaves a width of 84; the
        // second finds 90 too wide and adds the horizontal one. Bars are only ever added here, so
        // the loop ends after three passes at most.
        if ((total.width() > client.width() || childrenOffset.x > 0) && !showH) {
            showH = true;
            client.bottom -= hBar;
            total = unite(all, client);
            changed = true;
        }
        if ((total.height() > client.height() || childrenOffset.y > 0) && !showV) {
            showV = true;
            client.right -= vBar;
            total = unite(all, client);
            changed = true;
        }
    }
    struct Axis {
        ScrollBarType bar;
        bool shown;
        long low, high, clientLow, clientHigh, offset;
    };
    const Axis axes[] = {
        { kelHorizontalBar, showH, all.left, all.right, client.left, client.right, childrenOffset.x },
        { kelVerticalBar, showV, all.top, all.bottom, client.top, client.bottom, childrenOffset.y },
    };
    for (const Axis& a : axes) {
        long min = 0;
        long max = 0;
        long pos = 0;
        if (a.shown) {
            // With a client width of 100 and children from 0 to 150, the range is 0 to 50 at
            // offset 0. Scrolled to the end, the children run from -50 to 100 and the offset is
            // 50: the maximum is 0 + 50 and the minimum -50 + 50, so the range stays 0 to 50.
            if (a.high > a.clientHigh)
                max = a.high - a.clientHigh;
            if (a.low < a.clientLow)
                min = a.low - a.clientLow;
            // The position is the offset, so both ends count from it:
            // counting it on one side only would let the content scroll
            // past its ends, further at every return to an end.
            min += a.offset;
            max += a.offset;
            pos = a.offset;
        }
        setScrollRange(a.bar, min, max, false);
        setScrollPosition(a.bar, pos, true);
    }
    horzBarShowing = showH;
    vertBarShowing = showV;
}

void KelBulletinBoard::determineShowScrollBars()
{
    // ShowScrollBar can send WM_SIZE, which leads back here through childSizeOrPositionChanged;
    // the flag stops that second round.
    if (gShowingBars)
        return;
    Guard guard(gShowingBars);
    calculateScrollBars();
    showScrollBar(kelHorizontalBar, horzBarShowing);
    showScrollBar(kelVerticalBar, vertBarShowing);
}

long KelBulletinBoard::clipPositionToRange(long value, long min, long max)
{
    // The minimum is applied last, so it wins if the range is ever reversed.
    if (value > max)
        value = max;
    if (value < min)
        value = min;
    return value;
}

void KelBulletinBoard::scroll(ScrollBarType bar, ScrollMessage code)
{
    long min = 0;
    long max = 0;
    getScrollRange(bar, min, max);
    const long at = getScrollPosition(bar);
    switch (code) {
    case kelLineUp:
        scrollCurrentPosition(bar, clipPositionToRange(at - lineStep, min, max));
        break;
    case kelLineDown:
        scrollCurrentPosition(bar, clipPositionToRange(at + lineStep, min, max));
        break;
    case kelPageUp:
        scrollCurrentPosition(bar, clipPositionToRange(at - pageStep, min, max));
        break;
    case kelPageDown:
        scrollCurrentPosition(bar, clipPositionToRange(at + pageStep, min, max));
        break;
    case kelToTop:
        scrollCurrentPosition(bar, min);
        break;
    case kelToBottom:
        scrollCurrentPosition(bar, max);
        break;
    case kelEndScroll:
        determineShowScrollBars();
        break;
    default:
        break;
    }
}

void KelBulletinBoard::scrollCurrentPosition(ScrollBarType bar, long pos)
{
    const long at = getScrollPosition(bar);
    if (pos == at)
        return;
    // The children move against the position: going from 0 to 10 calls scrollView with -10, which
    // shifts them 10 to the left and raises the offset to 10.
    if (bar == kelHorizontalBar)
        scrollView(at - pos, 0);
    else
        scrollView(0, at - pos);
    // Writes the new offset back as the bar's position. The bars are not shown or hidden at this
    // point; that happens when kelEndScroll reaches scroll.
    calculateScrollBars();
    update();
}

void KelBulletinBoard::scrollView(long dx, long dy)
{
    childrenOffset.x -= dx;
    childrenOffset.y -= dy;
    kelScrollContainer(this, KelPoint(dx, dy));
}

void KelBulletinBoard::childSizeOrPositionChanged()
{
    const KelRect all = childrenUnion();
    const KelRect client = clientRect();
    const KelRect total = unite(all, client);
    if (client.width() >= total.width() && client.height() >= total.height()) {
        determineShowScrollBars();
        return;
    }
    // total contains the client area, so neither difference can be negative. A child reaching 30
    // past the left edge gives 30, and the views are moved right by that much to bring it inside.
    const KelPoint d(client.left - total.left, client.top - total.top);
    if (d.x > 0 || d.y > 0)
        kelOffsetViewsInWindow(this, d, false);
    // During a resize or a WM_SIZE the size is already being settled, so no new bounds are asked
    // for; a boardSize of 0 never asks.
    if (!isResizing() && !inSizeMessage && boardSize != 0)
        requestNewBounds(this, false);
    determineShowScrollBars();
}

// ==== changes that move the children ================================================================

void KelBulletinBoard::setBounds(const KelRect& bounds, bool move, bool resize, bool noInvalidate)
{
    // The base class goes first because the bars are measured from the bounds it sets. The
    // overrides that follow for requests, moves and insertions keep the same order.
    KelBBBox::setBounds(bounds, move, resize, noInvalidate);
    if (hasWindow())
        determineShowScrollBars();
}

void KelBulletinBoard::requestNewBounds(KelView* requester, bool fromParent)
{
    KelBBBox::requestNewBounds(requester, fromParent);
    if (hasWindow())
        determineShowScrollBars();
}

void KelBulletinBoard::rrMoveChild(KelPoint& point, KelRef<KelView>& view, KelRect& rect)
{
    KelBBBox::rrMoveChild(point, view, rect);
    if (hasWindow())
        determineShowScrollBars();
}

void KelBulletinBoard::rrInsertChild(KelPoint& point, KelRef<KelView>& view, KelRect& rect)
{
    KelBBBox::rrInsertChild(point, view, rect);
    if (hasWindow())
        determineShowScrollBars();
}

bool KelBulletinBoard::childStateChanged(KelInteractorState which, bool value, KelRef<KelView> child,
                                         KelRef<KelView> origin)
{
    // When the bars do not count every child, one that is shown or hidden changes the area they
    // must cover, so they are measured again.
    if (hasWindow())
        determineShowScrollBars();
    return KelProportionalBox::childStateChanged(which, value, child, origin);
}

// ==== dragging the background ======================================================================

bool KelBulletinBoard::mouse(KelMouseInfo& info)
{
    // The container looks first, so a press that a child takes never starts a background drag. A
    // board placed directly in a shell does not drag either.
    const bool taken = KelContainer::mouse(info);
    if (taken || viewIsRearranging())
        return taken;
    KelContainer* parent = getParentContainer();
    if (parent && parent->isShell())
        return taken;
    switch (info.fKind) {
    case kelMouseDown:
        // A second press while dragging keeps the one timer.
        if (scrollWithMouse && !trackingMouse) {
            lastMousePoint = info.fPoint;
            trackingMouse = true;
            captureMouse();
            setTimer();
        }
        break;
    case kelMouseMove:
        // Moving only records the point. The timer does the scrolling, so a mouse held still
        // outside the board keeps it going.
        if (trackingMouse)
            lastMousePoint = info.fPoint;
        break;
    case kelMouseUp:
        if (trackingMouse)
            endDrag();
        break;
    default:
        break;
    }
    return true;
}

bool KelBulletinBoard::key(KelKeyInfo& info)
{
    if (!trackingMouse || info.fKey != kEscape)
        return KelBox::key(info);
    // Escape stops the timer and lets go of the mouse on the way down, but trackingMouse is left
    // for the release of the key, so that the release is taken here as well. If the loss of
    // capture is reported in between, notify clears the flag first.
    if (info.fMessage == WM_KEYDOWN) {
        removeTimer();
        releaseMouse();
    } else if (info.fMessage == WM_KEYUP) {
        trackingMouse = false;
    }
    return true;
}

bool KelBulletinBoard::notify(KelNotifyInfo& info)
{
    if (info.fKind == kelCaptureLost && trackingMouse) {
        removeTimer();
        trackingMouse = false;
    }
    return KelBBBox::notify(info);
}

void KelBulletinBoard::endDrag()
{
    // Harmless to repeat: removeTimer does nothing without a timer, and the mouse is released only
    // if a drag was running. The destructor and unmapParent rely on this and call it without
    // checking.
    removeTimer();
    if (trackingMouse)
        releaseMouse();
    trackingMouse = false;
}

void KelBulletinBoard::setTimer()
{
    if (timerId >= 0)
        return;
    // The address is passed as a KelView pointer because timerFired turns the void pointer back
    // into exactly that type. The board also derives from CWnd, so its base parts may lie at
    // different addresses and the two casts must match.
    if (KelTimer* timer = KEL::getTimer())
        timerId = timer->get(&KelBulletinBoard::timerFired, static_cast<KelView*>(this), timerInterval);
}

void KelBulletinBoard::removeTimer()
{
    if (timerId < 0)
        return;
    if (KelTimer* timer = KEL::getTimer())
        timer->remove(timerId);
    timerId = -1;
}

bool KelBulletinBoard::timerFired(void* board)
{
    // The entry goes with its board; an address that names no live view is
    // left alone all the same.
    if (!isLiveView(board))
        return true;
    auto* view = static_cast<KelView*>(board);
    if (auto* self = dynamic_cast<KelBulletinBoard*>(view))
        self->determineScroll(self->lastMousePoint);
    return true;
}

void KelBulletinBoard::determineScroll(const KelPoint& mouse)
{
    HWND window = GetSafeHwnd();
    if (!window)
        return;
    struct Axis {
        long at, extent, threshold;
        ScrollBarType bar;
        UINT message;
    };
    const Axis axes[] = {
        { mouse.x, drawableWidth(), getScrollBarHeight(), kelHorizontalBar, WM_HSCROLL },
        { mouse.y, drawableHeight(), getScrollBarWidth(), kelVerticalBar, WM_VSCROLL },
    };
    for (const Axis& a : axes) {
        // Points from 0 to the extent, both included, cause no scrolling. Outside, the distance
        // sets the pace: with a width of 200 and a threshold of 16, x = 210 is 10 past the edge
        // and scrolls by a line, while x = 230 is 30 past it and scrolls by a page.
        if (a.at <= a.extent && a.at >= 0)
            continue;
        const bool forward = a.at >= 0;
        const long excess = forward ? a.at - a.extent : -a.at;
        const bool far = excess > a.threshold;
        if (!scrollBarShowing(a.bar))
            continue;
        long min = 0;
        long max = 0;
        getScrollRange(a.bar, min, max);
        const long pos = getScrollPosition(a.bar);
        // Nothing is sent once the position has reached its end. Otherwise the message takes the
        // same way through handleEvent as one from the bar, clipping included.
        if (forward && pos < max)
            ::SendMessage(window, a.message, far ? kelPageDown : kelLineDown, 0);
        else if (!forward && pos > min)
            ::SendMessage(window, a.message, far ? kelPageUp : kelLineUp, 0);
    }
}

// ==== drawing ======================================================================================

void KelBulletinBoard::draw(KelRect area)
{
    KelBitmap* bitmap = backgroundBitmap;
    if (bitmap && !bitmap->isEmpty()) {
        KelDC dc(*this, area, true);
        const KelRect whole = unite(childrenUnion(), KelRect(0, 0, drawableWidth(), drawableHeight()));
        const long width = whole.width();
        const long height = whole.height();
        KelDC picture(dc, KelPoint(width, height));
        picture.setFilledColor(getStyle()->getFilledColor());
        picture.setDisplayFilled(true);
        picture.fillRect(KelRect(0, 0, width, height));
        const long bw = bitmap->getWidth();
        const long bh = bitmap->getHeight();
        // Both sizes are used as divisors when tiling, so a bitmap with no extent leaves just the
        // fill colour.
        if (bw != 0 && bh != 0) {
            if (bitmapLayout == kTiled) {
                // The counts round up so that the last row and column are covered: a height of 100
                // with tiles of 30 gives (100 + 29) / 30, which is 4 rows.
                for (long j = 0; j < (height + bh - 1) / bh; ++j)
                    for (long i = 0; i < (width + bw - 1) / bw; ++i)
                        picture.drawBitmap(KelPoint(i * bw, j * bh), backgroundBitmap, SRCCOPY);
            } else if (bitmapLayout == kStretched) {
                picture.drawStretchedBitmap(KelRect(0, 0, width, height), backgroundBitmap, SRCCOPY);
            } else {
                // Any other layout centres the bitmap: 50 wide in 200 starts at 75. A bitmap
                // larger than the area starts at 0 and shows its top left part.
                const KelPoint at(bw < width ? (width - bw) / 2 : 0, bh < height ? (height - bh) / 2 : 0);
                picture.drawBitmap(at, backgroundBitmap, SRCCOPY);
            }
        }
        // The background scrolls with the children.
        dc.drawDC(KelRect(0, 0, drawableWidth(), drawableHeight()), picture, getChildrenOffset(), SRCCOPY);
    }
    KelBBBox::draw(area);
}

// ==== properties ===================================================================================

KelTable& KelBulletinBoard::getProperties(bool forSheet)
{
    KelTable& table = KelBBBox::getProperties(forSheet);
    table.setOrDefault(kelAtomClientEdge, KelData(clientEdge), KelData(true), forSheet);
    table.setOrDefault(kelAtomWindowEdge, KelData(windowEdge), KelData(false), forSheet);
    table.setOrDefault(kelAtomBorder, KelData(borderIsShowing()), KelData(false), forSheet);
    table.setOrDefault(kelAtomScrollWithMouse, KelData(scrollWithMouse), KelData(true), forSheet);
    table.setOrDefault(kelAtomScrollingTimerInterval, KelData(timerInterval), KelData(kTimerInterval), forSheet);
    table.set(kBoardSize, KelData(KelEnum(kelAtomKelBulletinBoardSize, boardSize)));
    KelBitmap* bitmap = backgroundBitmap;
    // An empty bitmap is not written, and setProperties answers a missing entry with a new empty
    // one, so the absence of a background survives the round trip.
    if (bitmap && !bitmap->isEmpty()) {
        KelData value;
        table.set(kelAtomBackgroundBitmap, bitmap->getKelData(value));
    }
    table.set(kelAtomBackgroundBitmapLayout, KelData(KelEnum(kelAtomKelBitmapLayout, bitmapLayout)));
    return table;
}

void KelBulletinBoard::setProperties(KelTable& descriptor, KelTable& local, bool forSheet)
{
    KelBBBox::setProperties(descriptor, local, forSheet);
    clientEdge = static_cast<bool>(
        propertyNameChanged(kelAtomShowClientBevel, kelAtomClientEdge, descriptor, KelData(true)));
    windowEdge = static_cast<bool>(
        propertyNameChanged(kelAtomShowWindowBevel, kelAtomWindowEdge, descriptor, KelData(false)));
    borderIsShowing(
        static_cast<bool>(propertyNameChanged(kelAtomShowBorder, kelAtomBorder, descriptor, KelData(false))));
    // Read by setTimer when a drag begins, so a timer already running keeps its old interval.
    timerInterval = numberEntry(descriptor, kelAtomScrollingTimerInterval, kTimerInterval);
    scrollWithMouse = kelBoolEntry(descriptor, kelAtomScrollWithMouse, true);
    boardSize = numberEntry(descriptor, kBoardSize, kCountShowing);
    if (descriptor.entryExists(kelAtomBackgroundBitmap))
        backgroundBitmap = new KelBitmap(descriptor.get(kelAtomBackgroundBitmap));
    else
        backgroundBitmap = new KelBitmap;
    bitmapLayout = numberEntry(descriptor, kelAtomBackgroundBitmapLayout, 0);

    // The rest applies changes from the sheet to a window that already exists. Otherwise the
    // values wait in the fields until createRealWindow uses them.
    if (!isOwnWindow() || !hasWindow() || !forSheet || isJava())
        return;
    HWND window = GetSafeHwnd();
    SetWindowLong(window, GWL_STYLE, static_cast<LONG>(WS_CHILD | WS_VISIBLE | (borderIsShowing() ? WS_BORDER : 0)));
    if (kelIsWin95Interface())
        setEdges(window, clientEdge, windowEdge);
    // Changing the style bits does not repaint the frame, so the parent and all its children are
    // redrawn at once. RDW_FRAME takes effect only together with RDW_INVALIDATE.
    if (HWND parent = ::GetParent(window))
        ::RedrawWindow(parent, nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_INVALIDATE);
}

KEL_GLUE_WITHOUT_MEMBERS(KelBulletinBoard, KelBBBox, KEL_VIEWS)
