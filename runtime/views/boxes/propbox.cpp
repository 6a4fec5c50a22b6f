// The proportional box: its sizes from its children's, the shares of the
// main axis it gives them under a 16.16 fixed-point ratio, the rounding
// remainder handed out a pixel at a time, the placement across by the
// justification, and the relayout when a child is shown or hidden.
#include <propbox.hpp>

#include <drawcontext.hpp>
#include <viewsregister.hpp>

#include "boxes/rrhints.hpp"
#include "glue/viewsatomlist.hpp"

#include <enumvalue.hpp>
#include <table.hpp>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <vector>

namespace {

// The key getProperties writes; setProperties also accepts the value under
// kelAtomRetainSpaceOnHide.
const KelAtom kRetainSpaceOnHide("Retain Space On Hide");
const KelAtom kUseCurrentSizeOld("Use Current Size to Calculate Geometry");

// The ratio 1 in 16.16 fixed point; one half is 32768.
constexpr std::int64_t kOne = 65536;

// Sizes and ratios are 32-bit; what is computed in 64 bits is brought back
// within them instead of wrapping.
long saturate(std::int64_t value)
{
    return static_cast<long>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// Applying a ratio rounds toward minus infinity.
std::int64_t applyRatio(long ratio, std::int64_t span)
{
    // The shift keeps the sign: a ratio of -32768 over a span of 5 is -2.5 and gives -3. The
    // pixels lost this way come back through shareRemainder.
    return (static_cast<std::int64_t>(ratio) * span) >> 16;
}

// A difference of 50 over a range of 200 gives 16384, a quarter. An empty range gives 0, which
// leaves the children at their desired sizes and avoids a division by zero. Ratios beyond 1 are
// possible, as when a box is larger than its maximum.
long makeRatio(std::int64_t difference, std::int64_t range)
{
    return range != 0 ? saturate(difference * kOne / range) : 0;
}

bool isShowing(KelView* view)
{
    return view->viewIsShowing();
}

// Accepts the value as an enum or as a plain number.
long enumNumber(const KelData& value)
{
    if (value.getType() == kelEnumType)
        return static_cast<KelEnum>(value).value();
    return static_cast<long>(value);
}

} // namespace

KelProportionalBox::KelProportionalBox(const KelProportionalBox& other) : KelContainer(other)
{
    copySettings(other);
}

KelProportionalBox& KelProportionalBox::operator=(const KelProportionalBox& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelContainer::operator=(other);
    copySettings(other);
    return *this;
}

KelProportionalBox::~KelProportionalBox() = default;

// Leaves out hasBeenShown, so a copied box does not take over that state from the other;
// computeChildrenSize keeps current shares only after the box itself has been shown.
void KelProportionalBox::copySettings(const KelProportionalBox& other)
{
    cycleRoundOff = other.cycleRoundOff;
    justification = other.justification;
    retainSpaceOnHide = other.retainSpaceOnHide;
    overlapSharedEdges = other.overlapSharedEdges;
    laidOut = other.laidOut;
    useCurrentSize = other.useCurrentSize;
    processPrefixChars = other.processPrefixChars;
    roundOffIndex = other.roundOffIndex;
}

bool KelProportionalBox::addLayoutSpace()
{
    return viewIsRearranging() && getDrawRearrangeHints();
}

// A hidden child keeps its place if space is retained or the box is being rearranged. The filters
// in crossSize and mainSize follow the same rule and must change with it, or the box would ask for
// a size that differs from what it lays out.
bool KelProportionalBox::countsInLayout(KelView* child)
{
    return retainSpaceOnHide || viewIsRearranging() || child->viewIsShowing();
}

// The gap can be negative: without a margin, overlapping edges give -1, and neighbouring children
// share one line of pixels. A margin of 4 with overlap gives 3.
long KelProportionalBox::childGap()
{
    return (internalMarginIsShowing() ? getInternalMarginSize() : 0) - (overlapSharedEdges ? 1 : 0);
}

// ==== the box's sizes ==============================================================================

long KelProportionalBox::crossSize(KelContainerEntry entry)
{
    const bool all = retainSpaceOnHide || viewIsRearranging();
    // Across the main axis the largest child decides. A null filter lets hidden children count
    // too.
    return combine(entry, kelMaxFunc, false, all ? nullptr : &isShowing, nullptr);
}

// Along the main axis the children's sizes add up, with the gaps between them. Three children of
// 20, a margin of 4 and overlapping edges give 60 + 8 - 2 = 66. The sum is kept in 64 bits until
// the end so that very large maxima do not wrap.
long KelProportionalBox::mainSize(KelContainerEntry entry)
{
    const bool all = retainSpaceOnHide || viewIsRearranging();
    std::int64_t size = combine(entry, kelSumFunc, false, all ? nullptr : &isShowing, nullptr);
    // The gaps follow the length of the child list, as in computeChildrenSize; with one child or
    // none there are none.
    const std::int64_t gaps = childListLength() - 1;
    if (gaps > 0) {
        if (internalMarginIsShowing())
            size += gaps * getInternalMarginSize();
        if (overlapSharedEdges)
            size -= gaps;
    }
    return saturate(size);
}

// The value is worked out anew only while isResizing() holds, and is otherwise served from
// fWidthGeometry. The other five size methods work the same way, and refreshStaleSizes relies on
// this side effect.
long KelProportionalBox::minDrawableWidth()
{
    if (isResizing())
        fWidthGeometry.fMinimum = isVertical() ? crossSize(kelMinWidthEntry) : mainSize(kelMinWidthEntry);
    return fWidthGeometry.fMinimum;
}

long KelProportionalBox::desiredDrawableWidth()
{
    if (isResizing())
        fWidthGeometry.fDesired = isVertical() ? crossSize(kelDesiredWidthEntry) : mainSize(kelDesiredWidthEntry);
    return fWidthGeometry.fDesired;
}

long KelProportionalBox::maxDrawableWidth()
{
    if (isResizing())
        fWidthGeometry.fMaximum = isVertical() ? crossSize(kelMaxWidthEntry) : mainSize(kelMaxWidthEntry);
    return fWidthGeometry.fMaximum;
}

// For heights the roles swap: a vertical box adds its children up, a horizontal one takes the
// tallest.
long KelProportionalBox::minDrawableHeight()
{
    if (isResizing())
        fHeightGeometry.fMinimum = isVertical() ? mainSize(kelMinHeightEntry) : crossSize(kelMinHeightEntry);
    return fHeightGeometry.fMinimum;
}

long KelProportionalBox::desiredDrawableHeight()
{
    if (isResizing())
        fHeightGeometry.fDesired = isVertical() ? mainSize(kelDesiredHeightEntry) : crossSize(kelDesiredHeightEntry);
    return fHeightGeometry.fDesired;
}

long KelProportionalBox::maxDrawableHeight()
{
    if (isResizing())
        fHeightGeometry.fMaximum = isVertical() ? mainSize(kelMaxHeightEntry) : crossSize(kelMaxHeightEntry);
    return fHeightGeometry.fMaximum;
}

// ==== ratios and shares ============================================================================

bool KelProportionalBox::getWidthRatio(long size, long& ratio)
{
    // Tells how far the size lies between the desired width and the limit on its side. With 100,
    // 200 and 400 as minimum, desired and maximum, 250 gives a quarter (16384) and true, 150 gives
    // minus a half (-32768) and false. Each child then moves by the same fraction of its own
    // range.
    const std::int64_t desired = desiredDrawableWidth();
    const bool above = size >= desired;
    const std::int64_t range = above ? maxDrawableWidth() - desired : desired - minDrawableWidth();
    ratio = makeRatio(size - desired, range);
    return above;
}

bool KelProportionalBox::getHeightRatio(long size, long& ratio)
{
    const std::int64_t desired = desiredDrawableHeight();
    const bool above = size >= desired;
    const std::int64_t range = above ? maxDrawableHeight() - desired : desired - minDrawableHeight();
    ratio = makeRatio(size - desired, range);
    return above;
}

// Applies the box's ratio to one geometry record; unlike proportionalSize it puts no floor of zero
// under the result. A null record is ignored.
void KelProportionalBox::newGeometryCalc(KelCurrentGeometry* geometry, bool aboveDesired, long ratio)
{
    if (!geometry)
        return;
    const std::int64_t desired = geometry->fDesired;
    const std::int64_t span = aboveDesired ? geometry->fMaximum - desired : desired - geometry->fMinimum;
    geometry->fCurrent = saturate(desired + applyRatio(ratio, span));
}

namespace {

// However far the box is squeezed, no child is given a negative extent.
long proportionalSize(long desired, long minimum, long maximum, bool aboveDesired, long ratio)
{
    // The result is not held to the child's limits. Desired 100 and minimum 40 give 70 at a ratio
    // of -32768, but at -131072 they give -20, which is raised to 0.
    const std::int64_t span = aboveDesired ? std::int64_t(maximum) - desired : std::int64_t(desired) - minimum;
    return std::max(0L, saturate(desired + applyRatio(ratio, span)));
}

} // namespace

// A null child leaves the size as the caller set it. While fInWmSize is set and the box is not
// getting smaller, a child is not made narrower than it is now.
void KelProportionalBox::newWidth(KelRef<KelView> child, long& size, bool aboveDesired, long ratio, bool growing)
{
    KelView* c = child;
    if (!c)
        return;
    size = proportionalSize(c->desiredWidth(), c->minWidth(), c->maxWidth(), aboveDesired, ratio);
    if (growing && size < c->getWidth() && KelContainer::fInWmSize)
        size = c->getWidth();
}

void KelProportionalBox::newHeight(KelRef<KelView> child, long& size, bool aboveDesired, long ratio, bool growing)
{
    KelView* c = child;
    if (!c)
        return;
    size = proportionalSize(c->desiredHeight(), c->minHeight(), c->maxHeight(), aboveDesired, ratio);
    if (growing && size < c->getHeight() && KelContainer::fInWmSize)
        size = c->getHeight();
}

// Keeps the child's share of the box: 50 out of 200 is a quarter, so a new box of 300 gives 75.
// With no change in the box, the child's present size is used and merely held to its limits.
void KelProportionalBox::getCurrentSizeDimension(long childSize, long newBoxSize, long oldBoxSize, long& size,
                                                 long maxSize, long minSize)
{
    // An old box of no size has no shares to keep.
    if (newBoxSize == oldBoxSize || oldBoxSize <= 0)
        size = childSize;
    else
        size = saturate(applyRatio(makeRatio(childSize, oldBoxSize), newBoxSize));
    // The maximum is applied after the minimum and so wins if the two contradict each other.
    if (size < minSize)
        size = minSize;
    if (size > maxSize)
        size = maxSize;
}

// Fills one entry per child, x for the width and y for the height, so the array must hold at least
// childListLength() points. The sizes follow the current shares or the box's ratio, then the
// rounding remainder is spread over them.
void KelProportionalBox::computeChildrenSize(KelPoint sizes[], KelRect oldBounds)
{
    // Current sizes mean something only once the box has been shown and has an extent; until then
    // the ratio is used even if the property is on.
    const bool useCurrent = useCurrentSize && hasBeenShown && getWidth() > 0 && getHeight() > 0;
    const long gap = childGap();
    const long drawW = drawableWidth();
    const long drawH = drawableHeight();
    const long n = childListLength();
    const bool vertical = isVertical();
    long ratio = 0;
    // One ratio is worked out for the whole box and applied to each child's own range.
    const bool above = vertical ? getHeightRatio(drawH, ratio) : getWidthRatio(drawW, ratio);
    const long boxMain = vertical ? getHeight() : getWidth();
    const long oldMain = vertical ? oldBounds.height() : oldBounds.width();
    const long drawCross = std::max(0L, vertical ? drawW : drawH);

    std::int64_t sum = 0;
    for (long i = 0; i < n; ++i) {
        // Zeroed before the checks, so a child that is skipped takes no room and leaves no
        // undefined entry.
        sizes[i] = KelPoint(0, 0);
        KelView* c = childListGet(i);
        if (!c || !countsInLayout(c))
            continue;
        KelRef<KelView> child(c);
        long main = 0;
        // A child without a size has no share to keep and is sized by the ratio like the others.
        if (useCurrent && c->getWidth() > 0 && c->getHeight() > 0) {
            if (vertical)
                getCurrentSizeDimension(c->getHeight(), boxMain, oldMain, main, c->maxHeight(), c->minHeight());
            else
                getCurrentSizeDimension(c->getWidth(), boxMain, oldMain, main, c->maxWidth(), c->minWidth());
        } else {
            // An unchanged box counts as growing too, which lets newHeight and newWidth hold the
            // present size.
            const bool growing = oldMain <= boxMain;
            if (vertical)
                newHeight(child, main, above, ratio, growing);
            else
                newWidth(child, main, above, ratio, growing);
        }
        const long maxCross = vertical ? c->maxWidth() : c->maxHeight();
        // Across the axis a child fills the box up to its own maximum, while glue fills it
        // regardless. With 100 available, a child with a maximum of 60 gets 60 and a spacer gets
        // 100.
        const long cross = maxCross >= drawCross || c->isGlue() ? drawCross : std::max(0L, maxCross);
        sizes[i] = vertical ? KelPoint(cross, main) : KelPoint(main, cross);
        sum += main;
    }
    // What the children should add up to: 300 drawable with three children and a gap of 4 leaves
    // 292. The remainder is positive when pixels are left over and negative when the children take
    // too much.
    const std::int64_t available = std::int64_t(vertical ? drawH : drawW) - std::int64_t(n - 1) * gap;
    const std::int64_t remainder = available - sum;
    if (remainder != 0 && n > 0 && cycleRoundOff)
        shareRemainder(sizes, saturate(remainder));
}

// Walks the children backwards from roundOffIndex, wrapping at the front, and changes one size by
// one pixel at each stop. With three children, a start of 2 and a remainder of 2, children 2 and 1
// get a pixel and the next call begins at child 0, so the same child is not favoured every time.
void KelProportionalBox::shareRemainder(KelPoint sizes[], long remainder)
{
    const long n = childListLength();
    const bool vertical = isVertical();
    // The stored index may lie outside the list after children were removed; it then starts again
    // at the last one.
    long start = roundOffIndex;
    if (start < 0 || start > n - 1)
        start = roundOffIndex = n - 1;
    long i = start;
    bool moved = false;
    while (remainder != 0) {
        KelView* c = childListGet(i);
        if (c && c->viewIsShowing()) {
            // A reference into the caller's array, so the steps below change the sizes that will
            // be laid out.
            long& entry = vertical ? sizes[i].y : sizes[i].x;
            // Room is the distance to the maximum when giving and to the minimum when taking.
            const std::int64_t room = remainder > 0 ? std::int64_t(vertical ? c->maxHeight() : c->maxWidth()) - entry
                                                    : std::int64_t(entry) - (vertical ? c->minHeight() : c->minWidth());
            // Nothing is taken from a child that has no pixel left.
            const bool canGive = remainder > 0 || entry > 0;
            // When pixels are given, a child must have room for the whole remainder, not just for
            // one. A child with room for 2 is passed over while 3 are left and may qualify once
            // the remainder has dropped to 2.
            if (room >= remainder && room > 0 && canGive) {
                // A single child has nobody to share with and takes the remainder in one step,
                // stopping at zero.
                if (n == 1) {
                    entry = std::max(0L, saturate(std::int64_t(entry) + remainder));
                    remainder = 0;
                } else {
                    const long step = remainder > 0 ? 1 : -1;
                    entry += step;
                    remainder -= step;
                }
                moved = true;
            }
        }
        i = i > 0 ? i - 1 : n - 1;
        // A full round in which no size changed means that no child can take more, and the rest is
        // given up. Without this check the loop would not end.
        if (i == start) {
            if (!moved)
                remainder = 0;
            moved = false;
        }
    }
    roundOffIndex = i;
}

// ==== placement ====================================================================================

void KelProportionalBox::getClientArea(KelRect& area)
{
    area = getDrawableBounds();
}

// Places the children one after another along the main axis, using the sizes computed by the
// caller. It applies the same countsInLayout test as computeChildrenSize, so a skipped child takes
// neither extent nor gap.
void KelProportionalBox::layoutChildren(KelPoint sizes[], const KelPoint&, bool noInvalidate)
{
    KelRect area;
    getClientArea(area);
    const long gap = childGap();
    const bool vertical = isVertical();
    const long areaCross = vertical ? area.width() : area.height();
    long offset = 0;
    for (long i = 0; i < childListLength(); ++i) {
        KelView* c = childListGet(i);
        if (!c || !countsInLayout(c))
            continue;
        const long width = sizes[i].x;
        const long height = sizes[i].y;
        const long cross = vertical ? width : height;
        long crossOffset = 0;
        // In an area of 100, a child of 60 starts at 0, at 20 with justification 1 or at 40 with
        // justification 2. Other values behave like 0, and glue stays at 0 as well.
        if (cross < areaCross && !c->isGlue()) {
            if (justification == 1)
                crossOffset = (areaCross - cross) >> 1;
            else if (justification == 2)
                crossOffset = areaCross - cross;
        }
        KelRect r = vertical ? KelRect(crossOffset, offset, crossOffset + width, offset + height)
                             : KelRect(offset, crossOffset, offset + width, crossOffset + height);
        // The rectangle was built from zero; this moves it to where the client area begins.
        r += KelPoint(area.left, area.top);
        c->setBounds(r, true, true, noInvalidate);
        offset += (vertical ? height : width) + gap;
    }
}

// The six calls are made for what they store in the two geometries; their results are dropped.
void KelProportionalBox::refreshStaleSizes()
{
    if (!isResizing())
        return;
    minDrawableWidth();
    desiredDrawableWidth();
    maxDrawableWidth();
    minDrawableHeight();
    desiredDrawableHeight();
    maxDrawableHeight();
}

void KelProportionalBox::setBounds(const KelRect& bounds, bool move, bool resize, bool noInvalidate)
{
    // A copy taken before the container changes the bounds, because the old extent is needed for
    // the shares. An empty old rectangle is replaced by the new one, so the box counts as
    // unchanged and no share is worked out from nothing.
    KelRect old = getBounds();
    if (old.isEmpty())
        old = bounds;
    // The shares are taken from the box's sizes.
    refreshStaleSizes();
    KelContainer::setBounds(bounds, move, resize, noInvalidate);
    // With both conditions met the children are not laid out here, and a box with its own window
    // passes on getBounds() in place of the bounds it was called with.
    if (fRegistrySize && registryValid()) {
        if (isOwnWindow())
            KelView::setBounds(getBounds(), move, resize, noInvalidate);
        return;
    }
    const long n = childListLength();
    // Up to ten children need no allocation. Both containers live to the end of the method, since
    // the pointer refers to one of them.
    std::array<KelPoint, 10> few;
    std::vector<KelPoint> many;
    KelPoint* sizes = few.data();
    if (n > static_cast<long>(few.size())) {
        many.resize(n);
        sizes = many.data();
    }
    // Only a resize works out new sizes; otherwise the children keep the extents they have and are
    // placed again.
    if (resize) {
        computeChildrenSize(sizes, old);
    } else {
        for (long i = 0; i < n; ++i) {
            KelView* c = childListGet(i);
            sizes[i] = c ? KelPoint(c->getWidth(), c->getHeight()) : KelPoint(0, 0);
        }
    }
    layoutChildren(sizes, getBoundsOffset(), noInvalidate);
    laidOut = true;
    if (isOwnWindow())
        KelView::setBounds(bounds, move, resize, noInvalidate);
}

void KelProportionalBox::requestNewBounds(KelView* requester, bool fromParent)
{
    // On a request from within, an axis the box does not resize along is collapsed to no extent
    // before the container works out the new bounds. A request coming from the parent leaves the
    // bounds alone.
    if (!fromParent) {
        if (!resizeHorizontal())
            fBounds.right = fBounds.left;
        if (!resizeVertical())
            fBounds.bottom = fBounds.top;
    }
    KelContainer::requestNewBounds(requester, fromParent);
}

// ==== insertion at a point =========================================================================

long KelProportionalBox::insertChild(KelRef<KelView> child, KelPoint point, KelPoint offset, bool place)
{
    // There is nothing to insert for a null reference; -1 reports that no index was given.
    if (!static_cast<KelView*>(child))
        return -1;
    const bool vertical = isVertical();
    // The point counts from the box's corner, the children's bounds do not, so the corner is added
    // before the two are compared.
    const long pos = vertical ? point.y + getBounds().top : point.x + getBounds().left;
    auto startOf = [vertical](KelView* c) { return vertical ? c->getBounds().top : c->getBounds().left; };
    auto endOf = [vertical](KelView* c) { return vertical ? c->getBounds().bottom : c->getBounds().right; };
    const long n = childListLength();
    long i = 0;
    bool beforeFirst = false;
    bool inGap = false;
    long end = 0;
    if (n > 0 && childListGet(0)) {
        end = endOf(childListGet(0));
        beforeFirst = pos <= startOf(childListGet(0));
    }
    // Advances to the first child that ends beyond the position and notes whether the position
    // falls before that child's start. With children at 0 to 20 and 24 to 44, position 22 stops at
    // child 1 with inGap set. A slot without a view keeps the previous end.
    while (pos >= end && i < n) {
        KelView* c = childListGet(i);
        beforeFirst = false;
        const long start = c ? startOf(c) : end;
        end = c ? endOf(c) : end;
        ++i;
        if (pos < end) {
            inGap = pos < start;
            --i;
        }
    }
    // The position lies past the last child, or the box is empty: the child is appended.
    if (i >= n)
        return insertChild(child);
    KelView* c = childListGet(i);
    auto* inner = dynamic_cast<KelContainer*>(c);
    // A container under the point takes the child itself if it accepts it. In the gap or before
    // the first child the point is not over that container, so the child stays in this box.
    if (inner && !beforeFirst && !inGap && inner->canAcceptChild(child, point.x, point.y, false, 1)
        && !inner->isEmbeddedView(false)) {
        // The inner call expects both points in its own coordinates and may pass the child on to a
        // container further down.
        inner->translateToDrawable(this, offset);
        inner->translateToDrawable(this, point);
        return inner->insertChild(child, point, offset, place);
    }
    const long size = vertical ? c->getHeight() : c->getWidth();
    // Past the middle the child goes behind the one hit; at position 40 in the example above,
    // beyond the middle at 34, it gets index 2. In a gap it goes before the next child.
    if (pos > startOf(c) + size / 2 && !inGap)
        ++i;
    const long index = insertChild(child, i);
    requestNewBounds(this, false);
    return index;
}

// ==== showing and hiding ===========================================================================

bool KelProportionalBox::state(KelInteractorState which, bool value)
{
    const bool showing = which == kelShowState;
    // Set once and not cleared here; from then on computeChildrenSize may keep the children's
    // current shares. It is set before the base acts, so a layout caused by the base already sees
    // it.
    if (showing && value)
        hasBeenShown = true;
    // When hidden children keep their place, or for any other state, showing changes no layout and
    // there is nothing to hold together.
    if (retainSpaceOnHide || !showing || viewIsRearranging())
        return KelContainer::state(which, value);
    // The children's notices cause one relayout, when compression ends.
    compressGeometryRequest(true);
    // The result is kept so that the compression ends before the method returns; an early return
    // here would leave requests held back.
    const bool result = KelContainer::state(which, value);
    compressGeometryRequest(false);
    return result;
}

// Lays the box out again and repaints it when one of its own children is shown or hidden, then
// passes the notice to the container. A box that is not showing answers true at once and does
// neither.
bool KelProportionalBox::childStateChanged(KelInteractorState which, bool value, KelRef<KelView> child,
                                           KelRef<KelView> origin)
{
    if (!viewIsShowing())
        return true;
    KelView* from = origin;
    // The origin must be a direct child: a change deeper down is the concern of the box that holds
    // that view. With space retained or during rearranging the layout does not depend on
    // visibility.
    if (getParentView() && !viewIsRearranging() && !retainSpaceOnHide && which == kelShowState && from
        && from->getParentView() == this) {
        const bool keptUseCurrent = useCurrentSize;
        // Switched off for this one layout, so the children are sized by the ratio and not held to
        // the shares they had before the change. The old setting comes back after the repaint.
        useCurrentSize = false;
        const KelRect before = getBounds();
        requestNewBounds(this, false);
        const long previousDamage = setDamage(0);
        HWND window = getHWND();
        KEL_ASSERT_MSG(getCWnd(), "CWnd is NULL");
        if (window) {
            if (isOwnWindow()) {
                InvalidateRect(window, nullptr, TRUE);
            } else {
                // Without a window of its own the box paints into a shared one, and if it shrank,
                // its old area has to be repainted as well. Hence the union of the bounds before
                // and after.
                const KelRect both = before | getBounds();
                const RECT r { both.left, both.top, both.right, both.bottom };
                InvalidateRect(window, &r, TRUE);
            }
        }
        fPaintBackground = true;
        update();
        setDamage(previousDamage);
        useCurrentSize = keptUseCurrent;
    }
    return KelContainer::childStateChanged(which, value, child, origin);
}

// ==== properties and the caption ===================================================================

KelTable& KelProportionalBox::getProperties(bool forSheet)
{
    KelTable& table = KelContainer::getProperties(forSheet);
    // The defaults in this method repeat those of setProperties, which apply when an entry is
    // absent; keep the two lists in step.
    table.setOrDefault(kRetainSpaceOnHide, KelData(retainSpaceOnHide), KelData(true), forSheet);
    table.setOrDefault(kelAtomUseCurrentSize, KelData(useCurrentSize), KelData(false), forSheet);
    table.setOrDefault(kelAtomOverlapSharedEdges, KelData(overlapSharedEdges), KelData(false), forSheet);
    table.setOrDefault(kelAtomJustification, KelData(KelEnum(kelAtomJustification, justification)),
                       KelData(KelEnum(kelAtomJustification, 1)), forSheet);
    table.setOrDefault(kelAtomProcessPrefixChars, KelData(processPrefixChars), KelData(true), forSheet);
    return table;
}

void KelProportionalBox::setProperties(KelTable& descriptor, KelTable& local, bool forSheet)
{
    KelContainer::setProperties(descriptor, local, forSheet);
    processPrefixChars = static_cast<bool>(descriptor.getOrDefault(kelAtomProcessPrefixChars, KelData(true)));
    // Each of the two renamed properties is looked up under both of its keys, with the default if
    // neither is there.
    retainSpaceOnHide =
        static_cast<bool>(propertyNameChanged(kelAtomRetainSpaceOnHide, kRetainSpaceOnHide, descriptor, KelData(true)));
    useCurrentSize =
        static_cast<bool>(propertyNameChanged(kUseCurrentSizeOld, kelAtomUseCurrentSize, descriptor, KelData(false)));
    overlapSharedEdges = static_cast<bool>(descriptor.getOrDefault(kelAtomOverlapSharedEdges, KelData(false)));
    justification = static_cast<unsigned char>(
        enumNumber(descriptor.getOrDefault(kelAtomJustification, KelData(KelEnum(kelAtomJustification, 1)))));
    // Comes last, because the gaps, the shares and the placement depend on the members read above.
    requestNewBounds(this, false);
}

void KelProportionalBox::drawTitle(KelDC& context, KelRect frame)
{
    drawNonClientTitle(context, frame, processPrefixChars);
}

// ==== rearrangement hints ==========================================================================

namespace {

// Added once to each outline dimension, so it is the total for both sides together.
constexpr long kFrameRoom = 8;

KelColor frameColour(bool vertical)
{
    return vertical ? KelColor(255, 0, 0) : KelColor(0, 0, 255);
}

void takeHintLine(KelDC& dc, KelView& view, bool vertical)
{
    dc.setLineThickness(1);
    dc.setLineType(kelHintLineType(view));
    dc.setLineColor(frameColour(vertical));
}

} // namespace

// Room is kept even when the children have absolute positions, though isFramed then draws no
// frame. Switching that mode therefore does not change the outline size.
bool KelProportionalBox::hasFrameRoom()
{
    return addLayoutSpace() && !isEmbeddedView(false) && kelEmbeddedInShell(*this);
}

bool KelProportionalBox::isFramed()
{
    return hasFrameRoom() && !fAbsolutePositions;
}

long KelProportionalBox::getOutlineWidth()
{
    return KelContainer::getOutlineWidth() + (hasFrameRoom() ? kFrameRoom : 0);
}

long KelProportionalBox::getOutlineHeight()
{
    return KelContainer::getOutlineHeight() + (hasFrameRoom() ? kFrameRoom : 0);
}

void KelProportionalBox::drawNonClient(KelRect area)
{
    if (isFramed()) {
        // The drawing context ends with this block, before the container draws its own parts.
        KelDC dc(*this, area, false);
        dc.setDisplayFilled(false);
        dc.setBackgroundMode(false);
        takeHintLine(dc, *this, isVertical());
        dc.drawRect(KelRect(0, 0, getWidth(), getHeight()));
    }
    KelContainer::drawNonClient(area);
}

void KelProportionalBox::draw(KelRect area)
{
    // The container draws first, so the arrows lie on top.
    KelContainer::draw(area);
    if (!isFramed())
        return;
    const bool vertical = isVertical();
    const KelRect drawable = getDrawableBounds();
    const long cross = vertical ? drawable.width() : drawable.height();
    KelDC dc(*this, area, true);
    dc.setDisplayFilled(false);
    dc.setBackgroundMode(false);
    takeHintLine(dc, *this, vertical);
    for (long i = 0; i < childListLength(); ++i) {
        KelView* c = childListGet(i);
        // drawLayoutArrow insets its rectangle by 2 on each side, so a free space of 4 or less
        // leaves no length for an arrow. In a width of 100, a child of 96 gets none and one of 95
        // does.
        if (!c || cross - (vertical ? c->getWidth() : c->getHeight()) <= 4)
            continue;
        // Child bounds include the drawable area's corner; the arrows are drawn relative to it.
        const KelRect r = c->getBounds() - KelPoint(drawable.left, drawable.top);
        // The arrows fill the free space and point at the child. Justification 0 leaves that space
        // after the child, 2 before it, and 1 on both sides.
        if (justification == 0 || justification == 1) {
            if (vertical)
                drawLayoutArrow(KelRect(r.right, r.top, drawable.width(), r.bottom), dc, 2);
            else
                drawLayoutArrow(KelRect(r.left, r.bottom, r.right, drawable.height()), dc, 0);
        }
        if (justification == 1 || justification == 2) {
            if (vertical)
                drawLayoutArrow(KelRect(0, r.top, r.left, r.bottom), dc, 3);
            else
                drawLayoutArrow(KelRect(r.left, 0, r.right, r.top), dc, 1);
        }
    }
}

// The kind says where the tip is: 0 top, 1 bottom, 2 left, 3 right. For kind 2 in a rectangle from
// (60, 0) to (100, 20), the shaft runs at height 10 from 62 to 98, and two strokes meet at (62,
// 10) from (66, 6) and (66, 14). Other kinds draw nothing.
void KelProportionalBox::drawLayoutArrow(const KelRect& rect, KelDC& dc, int kind)
{
    if (kind < 0 || kind > 3)
        return;
    const KelRect r(rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2);
    const long midX = r.left + r.width() / 2;
    const long midY = r.top + r.height() / 2;
    const bool upright = kind <= 1;
    if (upright)
        dc.drawLine(KelPoint(midX, r.top), KelPoint(midX, r.bottom));
    else
        dc.drawLine(KelPoint(r.left, midY), KelPoint(r.right, midY));
    const KelPoint tips[4] = { { midX, r.top }, { midX, r.bottom }, { r.left, midY }, { r.right, midY } };
    // The two strokes' far ends, from the tip.
    const KelPoint heads[4][2] = { { { -4, 4 }, { 4, 4 } },
                                   { { -4, -4 }, { 4, -4 } },
                                   { { 4, -4 }, { 4, 4 } },
                                   { { -4, -4 }, { -4, 4 } } };
    // The head is drawn solid for clarity against the hint's line type, which is put back
    // afterwards because the caller goes on drawing shafts with the same context.
    const KelLineType previous = dc.getLineType();
    dc.setLineType(kelSolidLine);
    const KelPoint tip = tips[kind];
    for (const KelPoint& head : heads[kind])
        dc.drawLine(tip + head, tip);
    dc.setLineType(previous);
}

KEL_GLUE_WITHOUT_MEMBERS(KelProportionalBox, KelContainer, KEL_VIEWS)
