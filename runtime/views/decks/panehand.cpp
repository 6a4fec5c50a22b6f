// The pane handle: its thickness, its raised bar, its cursor and the press
// that starts a pane drag; the handle a boolean field shows or hides; and
// the drag itself: how far the handle may move, the bar that follows the
// mouse (one on the screen at a time), and the move applied on release.
// The handle and its drag are one unit, each needing the other.
#include <panehand.hpp>

#include <drawcontext.hpp>
#include <panedrag.hpp>
#include <shadeddc.hpp>
#include <shell.hpp>
#include <style.hpp>
#include <viewsregister.hpp>

#include "glue/viewsatomlist.hpp"

#include <kelconst.hpp>
#include <table.hpp>

#include <platform/window.hpp>

#include <algorithm>
#include <cstdlib>

namespace {

const KelAtom kHandleName("Pane Handle");
const KelAtom kUnconnectedName("Pane Handle (unconnected)");
const KelAtom kVerticalCursor("Vertical Handle Cursor");
const KelAtom kMarginSize("Margin Size");
const KelAtom kAccelerator("Accelerator");
const KelAtom kHelpPrompt("Help Prompt");
const KelAtom kHelpContextString("Help Context String");
const KelAtom kToolTipText("Tool Tip Text");
constexpr long kPaneDragCommand = 1070;

// Built on first use and shared by every handle.
KelRef<KelCursor>& defaultVerticalCursor()
{
    static KelRef<KelCursor> cursor(new KelCursor(KEL_NS_ARROWS));
    return cursor;
}

KelRef<KelCursor>& defaultHorizontalCursor()
{
    static KelRef<KelCursor> cursor(new KelCursor(KEL_WE_ARROWS));
    return cursor;
}

KelData cursorData(const KelRef<KelCursor>& cursor)
{
    return KelData(static_cast<const KelProbeObject*>(static_cast<KelCursor*>(cursor)));
}

KelRef<KelCursor> cursorFrom(const KelData& value, const KelRef<KelCursor>& current)
{
    if (value.getType() == kelVoidType)
        return current;
    auto* cursor = dynamic_cast<KelCursor*>(static_cast<KelProbeObject*>(value));
    return cursor ? KelRef<KelCursor>(cursor) : KelRef<KelCursor>(new KelCursor(value));
}

} // namespace

bool KelPaneHandle::fDragDisabled = false;

KelPaneHandle::KelPaneHandle()
{
    sizeInPixels = true;
    minSize = currentSize = maxSize = getSize();
}

KelPaneHandle::KelPaneHandle(const KelPaneHandle& other) : KelGlueView(other)
{
    copySettings(other);
    sizeInPixels = true;
}

KelPaneHandle& KelPaneHandle::operator=(const KelPaneHandle& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelGlueView::operator=(other);
    copySettings(other);
    return *this;
}

KelPaneHandle::~KelPaneHandle() = default;

void KelPaneHandle::copySettings(const KelPaneHandle& other)
{
    handleIndex = other.handleIndex;
    marginSize = other.marginSize;
    verticalCursor = other.verticalCursor;
    horizontalCursor = other.horizontalCursor;
}

KelString KelPaneHandle::getPrettyName()
{
    return KelString(kUnconnectedName);
}

bool KelPaneHandle::parentVertical() const
{
    KelContainer* parent = getParentContainer();
    return parent && parent->isVertical();
}

// ==== properties ===================================================================================

KelTable& KelPaneHandle::getProperties(bool forSheet)
{
    KelTable& table = forSheet ? *new KelTable(4) : KelDecoration::getProperties(false);
    table.setOrDefault(kelAtomHorizontalHandleCursor, cursorData(horizontalCursor ? horizontalCursor : defaultHorizontalCursor()),
                       cursorData(defaultHorizontalCursor()), forSheet);
    table.setOrDefault(kVerticalCursor, cursorData(verticalCursor ? verticalCursor : defaultVerticalCursor()),
                       cursorData(defaultVerticalCursor()), forSheet);
    table.setOrDefault(kMarginSize, KelData(marginSize), KelData(1L), forSheet);
    return table;
}

void KelPaneHandle::setProperties(KelTable& descriptor, KelTable& local, bool forSheet)
{
    KelDecoration::setProperties(descriptor, local, forSheet);
    sizeInPixels = true;
    showSeparator = false;
    const KelData vertical = descriptor.entryExists(kVerticalCursor)
                                 ? descriptor.get(kVerticalCursor)
                                 : descriptor.getOrDefault(kelAtomVerticleHandleCursor, KelData());
    verticalCursor = cursorFrom(vertical, verticalCursor ? verticalCursor : defaultVerticalCursor());
    horizontalCursor = cursorFrom(descriptor.getOrDefault(kelAtomHorizontalHandleCursor, KelData()),
                                  horizontalCursor ? horizontalCursor : defaultHorizontalCursor());
    // A negative margin would make the handle thinner than its own lines.
    marginSize = std::max(0L, static_cast<long>(descriptor.getOrDefault(kMarginSize, KelData(marginSize))));
    minSize = currentSize = maxSize = getSize();
    calcOrientation(kelOppositeToParent);
    requestNewBounds(this, false);
}

// ==== drawing ======================================================================================

void KelPaneHandle::drawLine(KelDC& dc, KelColor& colour, KelPoint& from, KelPoint& to)
{
    dc.setLineColor(colour);
    if (isVertical()) {
        ++from.y;
        ++to.y;
    } else {
        ++from.x;
        ++to.x;
    }
    dc.drawLine(from, to);
}

void KelPaneHandle::draw(KelRect area)
{
    calcOrientation(kelOppositeToParent);
    KelDC dc(*this, area, true);
    KelStyle* style = getStyle();
    KelColor black(0, 0, 0);
    KelColor highlight = style ? style->getLineHighlightColor() : KelColor(255, 255, 255);
    KelColor shadow = style ? style->getLineShadowColor() : KelColor(128, 128, 128);
    KelColor filled = style ? style->getFilledColor() : KelColor(192, 192, 192);
    const KelColor keptColour = dc.getLineColor();
    const long keptThickness = dc.getLineThickness();
    dc.setLineThickness(1);
    KelColor* colours[] = { &black, &highlight, &filled, &filled, &shadow, &black };
    // Across the drag axis: a vertical handle's lines run top to bottom.
    const bool across = !parentVertical();
    for (long i = 0; i < 6; ++i) {
        const long at = marginSize + i;
        KelPoint from = across ? KelPoint(at, 0) : KelPoint(0, at);
        KelPoint to = across ? KelPoint(at, drawableHeight()) : KelPoint(drawableWidth(), at);
        dc.setLineColor(*colours[i]);
        dc.drawLine(from, to);
    }
    dc.setLineColor(keptColour);
    dc.setLineThickness(keptThickness);
}

// ==== the mouse ====================================================================================

bool KelPaneHandle::mouse(KelMouseInfo& info)
{
    KelContainer* parent = getParentContainer();
    if (!parent)
        return false;
    handleIndex = parent->childIndex(KelRef<KelView>(this));
    const KelPoint& p = info.fPoint;
    const long m = marginSize;
    const bool vertical = parentVertical();
    const bool inGrip = vertical ? (m < p.y && p.y < getHeight() - m) : (m < p.x && p.x < getWidth() - m);
    if (!inGrip || viewIsRearranging())
        return false;
    if (info.fKind == kelMouseMove) {
        const long count = parent->numChildren();
        if (handleIndex != 0 && handleIndex + 1 != count && count > 2) {
            fDragDisabled = false;
            setCursor(vertical ? verticalCursor : horizontalCursor);
        } else {
            fDragDisabled = true;
        }
        return true;
    }
    if (info.fKind == kelMouseDown && info.fButton == kelLeftButton && !fDragDisabled) {
        auto* drag = new KelDragPaneCommand(KelRect(0, 0, drawableWidth(), drawableHeight()), !vertical, this, p,
                                            KelEvent::kelFirstButton, true, true, true, false);
        drag->process();
    }
    return false;
}

bool KelPaneHandle::notify(KelNotifyInfo& info)
{
    const bool answer = KelView::notify(info);
    if (info.fKind == kelMouseEntered) {
        KelMouseInfo move;
        move.fKind = kelMouseMove;
        move.fButton = kelLeftButton;
        move.fPoint = info.fPoint;
        mouse(move);
    }
    return answer;
}

// ==== the handle a field shows ======================================================================

KelPaneHandleState::KelPaneHandleState(const KelPaneHandleState& other) : KelPaneHandle(other), KelBridge(other)
{
}

KelPaneHandleState& KelPaneHandleState::operator=(const KelPaneHandleState& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelPaneHandle::operator=(other);
    KelBridge::operator=(other);
    return *this;
}

KelPaneHandleState::~KelPaneHandleState()
{
    KelObject::disconnect(true, true);
}

KelString KelPaneHandleState::getPrettyName()
{
    return KelString(kHandleName);
}

void KelPaneHandleState::setState(KelNum<bool>& state)
{
    if (viewIsRearranging())
        return;
    shown = state;
    KelPaneHandle::state(kelShowState, shown);
}

bool KelPaneHandleState::state(KelInteractorState which, bool on)
{
    if (which == kelShowState && on && !shown)
        return false;
    return KelView::state(which, on);
}

KelTable& KelPaneHandleState::getProperties(bool forSheet)
{
    KelTable& table = KelPaneHandle::getProperties(forSheet);
    getBridgeProperties(table, forSheet);
    for (const KelAtom* key : { &kAccelerator, &kelAtomTabOrder, &kHelpPrompt, &kHelpContextString, &kToolTipText })
        table.delIfExists(*key);
    return table;
}

void KelPaneHandleState::setProperties(KelTable& descriptor, KelTable& local, bool forSheet)
{
    KelPaneHandle::setProperties(descriptor, local, forSheet);
    setBridgeProperties(descriptor, local, forSheet);
}

// ==== class glue ===================================================================================

KEL_GLUE_WITHOUT_MEMBERS(KelPaneHandle, KelGlueView, KEL_VIEWS)

KEL_FNOFT_H(KelPaneHandleState)
KEL_FNOFT_V(KelPaneHandleState, void, (KelNum<bool>&), 0)
KEL_FNOFT_T(KelPaneHandleState)
KEL_FNOFT_E(KelPaneHandleState, setState, kelAdapter)
KEL_FNOFT_ET(KelPaneHandleState)
KEL_FNOPT_H(KelPaneHandleState, KelPaneHandle, 1)
KEL_FNOPT_E(KelPaneHandleState, 0)
KEL_FNOPT_T(KelPaneHandleState)
KEL_FIOFT_H(KelPaneHandleState)
KEL_FIOFT_T(KelPaneHandleState)
KEL_FIOFT_ET(KelPaneHandleState)
KEL_FIOPT_H(KelPaneHandleState, KelPaneHandle, 0)
KEL_FIOPT_T(KelPaneHandleState)
KEL_CTC(KelPaneHandleState, 0, KEL_VIEWS)
KEL_CREATE(KelPaneHandleState)
KEL_GET_MO(KelPaneHandleState)

// ==== the pane drag ================================================================================

namespace {


// Shared by all pane drags: whether the bar is drawn, whether it is held
// while the mouse rests, and where it was drawn last.
bool gBarShown = true;
bool gBarHeld = false;
KelRect gLastRect;

long sizeOf(KelView* child, bool widths)
{
    return widths ? child->getWidth() : child->getHeight();
}

long gapOf(KelContainer* parent, long sign)
{
    return parent && parent->getOverlapInternalEdges() ? sign * (parent->getInternalMarginSize() + 1) : 0;
}

} // namespace

// ==== the common arithmetic ========================================================================

KelContainer* KelPaneHandleManager::parent() const
{
    return paneHandle ? paneHandle->getParentContainer() : nullptr;
}

long KelPaneHandleManager::handleIndex() const
{
    auto* handle = dynamic_cast<KelPaneHandle*>(paneHandle);
    return handle ? handle->handleIndex : -1;
}

bool KelPaneHandleManager::canShrink(long& amount, long min, long size)
{
    if (size - amount >= min)
        return true;
    amount = size - min;
    return false;
}

bool KelPaneHandleManager::canGrow(long& amount, long max, long size)
{
    if (max >= size + amount)
        return true;
    amount = max - size;
    return false;
}

bool KelPaneHandleManager::canChangeDimensions(long& delta, bool negative, long offset)
{
    if (delta == 0)
        return false;
    KelContainer* p = parent();
    const long k = handleIndex();
    if (!p || k < 0)
        return false;
    const long n = p->numChildren();
    const long total = std::labs(delta);
    long growShortfall = 0;
    long shrinkShortfall = 0;
    // The panes on one side, nearest first: a pane at its limit passes the
    // rest to the one beyond it.
    auto walk = [&](long from, long step, bool shrinking) {
        long remaining = total;
        for (long i = from; i >= 0 && i < n; i += step) {
            KelView* pane = p->childView(i);
            if (!pane)
                continue;
            long a = remaining;
            if (shrinking ? childCanShrink(a, pane) : childCanGrow(a, pane))
                return 0L;
            if (a != remaining)
                remaining -= a;
        }
        return remaining;
    };
    const long previous = walk(k - 1, -1, negative);
    (negative ? shrinkShortfall : growShortfall) = previous;
    const long next = walk(k + 1, 1, !negative);
    (negative ? growShortfall : shrinkShortfall) = next;
    if (growShortfall == 0 && shrinkShortfall == 0)
        return true;
    const long allowed = total - std::max(growShortfall, shrinkShortfall);
    delta = (negative ? -allowed : allowed) - offset;
    return false;
}

long KelPaneHandleManager::getDimension(long start, long current, long offset)
{
    long d = current - start;
    // Back where it was pressed, the bar returns to the handle, wherever it
    // was drawn last.
    if (d == 0)
        return -offset;
    if (canChangeDimensions(d, d < 0, offset))
        return d - offset;
    return d;
}

void KelPaneHandleManager::setNewBounds(long delta)
{
    KelContainer* p = parent();
    const long k = handleIndex();
    auto* handle = dynamic_cast<KelPaneHandle*>(paneHandle);
    if (!p || k < 0 || !handle || delta == 0)
        return;
    long remaining = std::labs(delta);
    long edge = 0;
    setUpPaneBounds(delta, edge);
    KelRect dirty = paneHandle->getBounds();
    const bool widths = dynamic_cast<KelVertPaneHandleManager*>(this) != nullptr;
    if (widths) {
        dirty.top = 0;
        dirty.bottom = p->getHeight();
    } else {
        dirty.left = 0;
        dirty.right = p->getWidth();
    }
    const long leading = edge;
    for (long i = k - 1; i >= 0; --i) {
        KelView* pane = p->childView(i);
        if (pane && pane->viewIsShowing() && setPreviousChildBounds(edge, edge, pane, delta, remaining, dirty))
            break;
    }
    edge = leading + handle->getSize();
    remaining = std::labs(delta);
    for (long i = k + 1; i < p->numChildren(); ++i) {
        KelView* pane = p->childView(i);
        if (pane && pane->viewIsShowing() && setNextChildBounds(edge, edge, pane, delta, remaining, dirty))
            break;
    }
    if (KelShell* shell = p->getShell(false))
        if (CWnd* window = shell->getCWnd()) {
            RECT r { dirty.left, dirty.top, dirty.right, dirty.bottom };
            window->RedrawWindow(&r, nullptr,
                                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
        }
    handle->paneSignal.fireProbes();
}

// ==== side by side and stacked =====================================================================

namespace {

// The two managers differ only in the axis: `widths` picks x and widths.
struct Axis {
    bool widths;
    long& lead(KelRect& r) const { return widths ? r.left : r.top; }
    long& trail(KelRect& r) const { return widths ? r.right : r.bottom; }
    long min(KelView* v) const { return widths ? v->minWidth() : v->minHeight(); }
    long max(KelView* v) const { return widths ? v->maxWidth() : v->maxHeight(); }
};

bool previousBounds(const Axis& axis, KelContainer* p, long& edge, KelView* pane, long delta, long& remaining,
                    KelRect& dirty)
{
    KelRect r = pane->getBounds();
    const long s = sizeOf(pane, axis.widths);
    const long capacity = delta < 0 ? s - axis.min(pane) : axis.max(pane) - s;
    const long gap = gapOf(p, 1);
    bool finished = false;
    if (capacity < remaining) {
        remaining -= capacity;
        const long grown = delta < 0 ? s - capacity : s + capacity;
        axis.lead(r) = edge - grown - gap;
        axis.trail(r) = axis.lead(r) + grown;
        edge = axis.lead(r);
    } else {
        axis.trail(r) = axis.lead(r) + (delta < 0 ? s - remaining : s + remaining);
        finished = true;
    }
    pane->setBounds(r, true, true, false);
    dirty.unionRect(dirty, pane->getBounds());
    return finished;
}

bool nextBounds(const Axis& axis, KelContainer* p, long& edge, KelView* pane, long delta, long& remaining,
                KelRect& dirty)
{
    KelRect r = pane->getBounds();
    const long s = sizeOf(pane, axis.widths);
    const long gap = gapOf(p, -1);
    const long capacity = delta < 0 ? axis.max(pane) - s : s - axis.min(pane);
    axis.lead(r) = edge + gap;
    bool finished = false;
    if (capacity < remaining) {
        remaining -= capacity;
        const long grown = delta < 0 ? s + capacity : s - capacity;
        axis.trail(r) = axis.lead(r) + grown;
        edge = axis.trail(r);
    } else {
        axis.trail(r) = axis.lead(r) + (delta < 0 ? s + remaining : s - remaining);
        finished = true;
    }
    pane->setBounds(r, true, true, false);
    dirty.unionRect(dirty, pane->getBounds());
    return finished;
}

long handleBounds(const Axis& axis, KelView* handle, long delta, long& edge)
{
    KelRect r = handle->getBounds();
    axis.lead(r) += delta;
    axis.trail(r) = axis.lead(r) + static_cast<KelPaneHandle*>(handle)->getSize();
    handle->setBounds(r, true, true, false);
    edge = axis.lead(r);
    return edge;
}

const Axis kWidths { true };
const Axis kHeights { false };

} // namespace

KelPoint KelVertPaneHandleManager::getNewPoint(const KelPoint& start, const KelPoint& current, const KelRect& rect)
{
    return KelPoint(getDimension(start.x, current.x, rect.left), 0);
}

bool KelVertPaneHandleManager::childCanShrink(long& amount, KelView* child)
{
    return child->viewIsShowing() && canShrink(amount, child->minWidth(), child->getWidth());
}

bool KelVertPaneHandleManager::childCanGrow(long& amount, KelView* child)
{
    return child->viewIsShowing() && canGrow(amount, child->maxWidth(), child->getWidth());
}

long KelVertPaneHandleManager::setUpPaneBounds(long delta, long& edge)
{
    return handleBounds(kWidths, paneHandle, delta, edge);
}

bool KelVertPaneHandleManager::setPreviousChildBounds(long&, long& edge, KelView* child, long delta, long& remaining,
                                                      KelRect& dirty)
{
    return previousBounds(kWidths, parent(), edge, child, delta, remaining, dirty);
}

bool KelVertPaneHandleManager::setNextChildBounds(long&, long& edge, KelView* child, long delta, long& remaining,
                                                  KelRect& dirty)
{
    return nextBounds(kWidths, parent(), edge, child, delta, remaining, dirty);
}

KelPoint KelHorzPaneHandleManager::getNewPoint(const KelPoint& start, const KelPoint& current, const KelRect& rect)
{
    return KelPoint(0, getDimension(start.y, current.y, rect.top));
}

bool KelHorzPaneHandleManager::childCanShrink(long& amount, KelView* child)
{
    return child->viewIsShowing() && canShrink(amount, child->minHeight(), child->getHeight());
}

bool KelHorzPaneHandleManager::childCanGrow(long& amount, KelView* child)
{
    return child->viewIsShowing() && canGrow(amount, child->maxHeight(), child->getHeight());
}

long KelHorzPaneHandleManager::setUpPaneBounds(long delta, long& edge)
{
    return handleBounds(kHeights, paneHandle, delta, edge);
}

bool KelHorzPaneHandleManager::setPreviousChildBounds(long&, long& edge, KelView* child, long delta, long& remaining,
                                                      KelRect& dirty)
{
    return previousBounds(kHeights, parent(), edge, child, delta, remaining, dirty);
}

bool KelHorzPaneHandleManager::setNextChildBounds(long&, long& edge, KelView* child, long delta, long& remaining,
                                                  KelRect& dirty)
{
    return nextBounds(kHeights, parent(), edge, child, delta, remaining, dirty);
}

// ==== the command ==================================================================================

KelDragPaneCommand::KelDragPaneCommand(const KelRect& rect, bool isVertical, KelView* handle, const KelPoint& where,
                                       KelEvent::ButtonSelector button, bool canBeUndone, bool constrain,
                                       bool constrainToView, bool constrainEarly)
    : KelMouseCommand(kPaneDragCommand, handle, where, button, canBeUndone, constrain, constrainToView,
                      constrainEarly),
      feedbackRect(rect), startRect(rect), vertical(isVertical)
{
    if (isVertical)
        manager = new KelVertPaneHandleManager(handle);
    else
        manager = new KelHorzPaneHandleManager(handle);
}

KelDragPaneCommand::~KelDragPaneCommand()
{
    delete manager;
}

long KelDragPaneCommand::getCurrentGrowSize()
{
    return vertical ? feedbackRect.left : feedbackRect.top;
}

void KelDragPaneCommand::doIt()
{
    KelMouseCommand::doIt();
    if (const long grow = getCurrentGrowSize(); grow != 0)
        manager->setNewBounds(grow);
}

void KelDragPaneCommand::constrainOnce(bool moved)
{
    KelView* handle = getView();
    KelContainer* p = handle ? handle->getParentContainer() : nullptr;
    if (p) {
        const KelRect& h = handle->getBounds();
        const KelRect area(-h.left, -h.top, p->getWidth() - h.left, p->getHeight() - h.top);
        area.constrain(fNext);
    }
    trackConstrain(fPhase, fAnchor, fPrevious, fNext, moved);
}

KelMouseCommand* KelDragPaneCommand::trackMouse(TrackPhase, KelPoint&, KelPoint&, KelPoint&, bool moved)
{
    if (moved) {
        const KelPoint by = manager->getNewPoint(fAnchor, fNext, feedbackRect);
        feedbackRect.offset(by);
    }
    return this;
}

void KelDragPaneCommand::setPaneClipView(KelShadedDC& dc)
{
    KelView* handle = getView();
    KelContainer* p = handle ? handle->getParentContainer() : nullptr;
    if (!p)
        return;
    // The parent's drawable area in the handle's coordinates, and those in
    // the window's, where the clip is set.
    KelRect clip = p->getDrawableBounds();
    clip.offset(KelPoint(-handle->getBounds().left, -handle->getBounds().top));
    clip.offset(dc.getOrigin());
    dc.setClip(clip);
}

void KelDragPaneCommand::drawPane(bool, KelShadedDC& dc)
{
    if (feedbackRect == startRect)
        return;
    KelRect r = feedbackRect;
    setPaneClipView(dc);
    dc.setLineColor(KelColor());
    dc.setLineThickness(1);
    dc.setDisplayFilled(true);
    dc.setLineMode(kelXorLine);
    auto* handle = dynamic_cast<KelPaneHandle*>(getView());
    const long inset = (handle ? handle->marginSize : 0) + 1;
    if (vertical) {
        r.left += inset;
        r.right -= inset;
    } else {
        r.top += inset;
        r.bottom -= inset;
    }
    dc.drawRect(r);
    if (KelView* view = getView())
        view->update();
}

void KelDragPaneCommand::drawBar()
{
    KelView* handle = getView();
    if (!handle)
        return;
    KelShadedDC dc(*handle, false);
    drawPane(true, dc);
}

void KelDragPaneCommand::trackFeedback(TrackPhase phase, KelPoint&, KelPoint&, KelPoint&, bool, bool show)
{
    if (getView()) {
        if (show && feedbackRect != gLastRect) {
            drawBar();
            if (gBarHeld) {
                const KelRect current = feedbackRect;
                feedbackRect = gLastRect;
                drawBar();
                feedbackRect = current;
            }
            gBarShown = true;
            gBarHeld = false;
        } else if (show) {
            if (!gBarHeld) {
                gBarHeld = true;
                drawBar();
                gBarShown = false;
            }
        } else if (gBarShown || phase == kelTrackEnd) {
            drawBar();
            gBarShown = false;
        }
    }
    if (phase == kelTrackEnd) {
        gBarShown = false;
        gBarHeld = false;
    }
    gLastRect = feedbackRect;
}
