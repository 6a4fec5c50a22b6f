// The bulletin-board box: its style and stored sizes from properties, the
// children it leaves where they are, and the dot grid it shows while a
// dialog is rearranged.
#include <bbbox.hpp>

#include <drawcontext.hpp>
#include <sizeprop.hpp>
#include <style.hpp>
#include <viewsregister.hpp>
#include <viewtracker.hpp>

#include "glue/viewsatomlist.hpp"

#include <enumvalue.hpp>
#include <string.hpp>
#include <table.hpp>

#include <platform/gdi.hpp>

namespace {

// Runs a box in two modes, chosen by bulletinBoard(): as a board it leaves each child at its own
// position, and otherwise its base classes lay the children out. setProperties settles the mode
// first, then the stored sizes, and only then lets the base class read the table; getProperties
// writes the same state back. A child's request climbs to requestNewBounds, which sizes that one
// child and leaves its neighbours alone. setBounds carries the children along with the box, and
// draw paints the dot grid under what the base class draws.
const KelAtom kInteractorName("Bulletin Board Box");
const KelAtom kExtOrientation("KelExtOrientation");
const KelAtom kOldLayoutStyle("LayoutStyle");
const KelAtom kMaxWidth("Max Width");
const KelAtom kMinHeight("Min Height");
const KelAtom kDesiredHeight("Desired Height");
const KelAtom kMaxHeight("Max Height");
const KelAtom kShowGrid("Show Grid");
const KelAtom kGridWidth("Grid Width");
const KelAtom kGridHeight("Grid Height");
const KelAtom kVisible("Visible");
const KelAtom kWidth("Width");
const KelAtom kHeight("Height");
const KelAtom kCaptionIsVisibleToo("Caption Is Visible");

constexpr long kBoardSize = 100;
// The limits and the grid spacing serve both as the defaults getProperties writes against and as
// the fallbacks setProperties reads with. Both sides must keep the same numbers, or a value left
// out of a stored table reads back changed.
constexpr long kSmallest = 20;
constexpr long kLargest = 1600;
constexpr long kGridSpacing = 8;

KelData styleValue(long style)
{
    return KelData(KelEnum(kExtOrientation, style));
}

long readLong(KelTable& table, const KelAtom& key, long byDefault)
{
    return static_cast<long>(table.getOrDefault(key, KelData(byDefault)));
}

// The style a stored or sheet value gives: the sheet shows the board as 2,
// a stored description keeps 4 and makes 2 and 3 (relative styles) vertical.
long styleFrom(const KelData& value, bool forSheet)
{
    long number = kelVertical;
    if (value.getType() == kelEnumType) {
        const KelEnum e = static_cast<KelEnum>(value);
        // An enumeration of any other type cannot be read as an orientation, so its number is
        // ignored and the box becomes a board.
        if (e.type() != static_cast<_KelAtomRecord*>(kExtOrientation)
            && e.type() != static_cast<_KelAtomRecord*>(kelAtomKelOrientation))
            return kelHorizontalToo;
        number = e.value();
    } else if (value.isDataValid()) {
        number = static_cast<long>(value);
    }
    // This test must come before the next one, which would turn the same number into vertical.
    // getProperties shows the board to the sheet as kelSameAsParent, so a 2 from a sheet gives the
    // board back, while a 2 from a stored description gives vertical.
    if (forSheet && number == kelSameAsParent)
        return kelHorizontalToo;
    if (number == kelSameAsParent || number == kelOppositeToParent)
        return kelVertical;
    return number;
}

} // namespace

KelBBBox::KelBBBox()
{
    layoutStyle = kelHorizontalToo;
    setInteractorName(kInteractorName);
    // A board made by class name reports usable sizes before any
    // properties reach it.
    resetStoredSizes();
}

KelBBBox::KelBBBox(const KelBBBox& other)
    : KelBox(other), showGrid(other.showGrid), gridWidth(other.gridWidth), gridHeight(other.gridHeight)
{
}

KelBBBox& KelBBBox::operator=(const KelBBBox& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelBox::operator=(other);
    showGrid = other.showGrid;
    gridWidth = other.gridWidth;
    gridHeight = other.gridHeight;
    return *this;
}

KelBBBox::~KelBBBox()
{
    disconnect(true, true);
}

// Both axes get a minimum and a desired size of 20 and a maximum of 1600. KelGeometry takes
// minimum, maximum and desired in that order.
void KelBBBox::resetStoredSizes()
{
    fWidthGeometry = KelGeometry(kSmallest, kLargest, kSmallest);
    fHeightGeometry = KelGeometry(kSmallest, kLargest, kSmallest);
}

// ==== properties ===================================================================================

KelTable& KelBBBox::getProperties(bool forSheet)
{
    // The proportional box's table: the style below replaces the box's.
    KelTable& table = KelProportionalBox::getProperties(forSheet);
    const long written = forSheet && bulletinBoard() ? long(kelSameAsParent) : long(layoutStyle);
    table.setOrDefault(kelAtomLayoutStyle, styleValue(written), styleValue(kelVertical), forSheet);
    // Sizes and grid are written for a board alone, so a box with a layout returns here with its
    // caption entries still in the table.
    if (!bulletinBoard())
        return table;
    if (forSheet) {
        // A maximum width of zero is taken to mean that no sizes are set, and both axes are reset
        // before the sheet receives the addresses of these fields.
        if (fWidthGeometry.fMaximum == 0)
            resetStoredSizes();
        listSizeProperty(table, new KelSizePropertyObject(false, this, &fWidthGeometry.fMinimum,
                                                          &fWidthGeometry.fDesired, &fWidthGeometry.fMaximum,
                                                          &fHeightGeometry.fMinimum, &fHeightGeometry.fDesired,
                                                          &fHeightGeometry.fMaximum));
        // The sheet gets the three grid values in a nested table under one key, where
        // setProperties looks for them; a stored description keeps them as separate keys.
        KelTable* grid = table.getOrCreate(kelAtomGrid);
        grid->set(kHeight, KelData(static_cast<short>(gridHeight)));
        grid->set(kWidth, KelData(static_cast<short>(gridWidth)));
        grid->set(kVisible, KelData(showGrid));
    } else {
        table.set(kelAtomBBWidth, KelData(static_cast<long>(getWidth())));
        table.set(kelAtomBBHeight, KelData(static_cast<long>(getHeight())));
        const struct {
            const KelAtom& key;
            long value, byDefault;
        } sizes[] = {
            { kelAtomMinWidth, fWidthGeometry.fMinimum, kSmallest },
            { kelAtomDesiredWidth, fWidthGeometry.fDesired, kSmallest },
            { kMaxWidth, fWidthGeometry.fMaximum, kLargest },
            { kMinHeight, fHeightGeometry.fMinimum, kSmallest },
            { kDesiredHeight, fHeightGeometry.fDesired, kSmallest },
            { kMaxHeight, fHeightGeometry.fMaximum, kLargest },
        };
        for (const auto& s : sizes)
            table.setOrDefault(s.key, KelData(s.value), KelData(s.byDefault), false);
        table.setOrDefault(kShowGrid, KelData(showGrid), KelData(true), false);
        table.setOrDefault(kGridWidth, KelData(static_cast<short>(gridWidth)),
                           KelData(static_cast<short>(kGridSpacing)), false);
        table.setOrDefault(kGridHeight, KelData(static_cast<short>(gridHeight)),
                           KelData(static_cast<short>(kGridSpacing)), false);
    }
    // A board has no title.
    table.delIfExists(kelAtomCaption);
    table.delIfExists(kelAtomCaptionIsVisible);
    table.delIfExists(kCaptionIsVisibleToo);
    table.delIfExists(kelAtomProcessPrefixChars);
    return table;
}

void KelBBBox::setProperties(KelTable& descriptor, KelTable& local, bool forSheet)
{
    // Read before layoutStyle changes, so that the sheet branch can tell a box that has just
    // become a board, which needs fresh sizes, from one that keeps its own.
    const bool wasBoard = bulletinBoard();
    const KelData stored = descriptor.entryExists(kelAtomOrientation)
                               ? descriptor.get(kelAtomOrientation)
                               : propertyNameChanged(kOldLayoutStyle, kelAtomLayoutStyle, descriptor,
                                                     styleValue(kelVertical));
    layoutStyle = static_cast<KelOrientation>(styleFrom(stored, forSheet));
    if (bulletinBoard()) {
        if (forSheet) {
            if (!wasBoard)
                resetStoredSizes();
            readSizeProperty(descriptor);
        } else {
            // The table holds a size but no position, so the present corner is kept: a box at 30,
            // 40 with no stored size gets the bounds 30, 40, 130, 140.
            const long left = getBounds().left;
            const long top = getBounds().top;
            setBoundsValue(KelRect(left, top, left + readLong(descriptor, kelAtomBBWidth, kBoardSize),
                                   top + readLong(descriptor, kelAtomBBHeight, kBoardSize)));
            fWidthGeometry = KelGeometry(readLong(descriptor, kelAtomMinWidth, kSmallest),
                                         readLong(descriptor, kMaxWidth, kLargest),
                                         readLong(descriptor, kelAtomDesiredWidth, kSmallest));
            fHeightGeometry = KelGeometry(readLong(descriptor, kMinHeight, kSmallest),
                                          readLong(descriptor, kMaxHeight, kLargest),
                                          readLong(descriptor, kDesiredHeight, kSmallest));
            if (fWidthGeometry.fMaximum == 0)
                resetStoredSizes();
        }
    }
    // Before the container part builds the children, which then take
    // their positions from their descriptors.
    fAbsolutePositions = bulletinBoard();
    // The box's own reading is replaced by the above.
    KelProportionalBox::setProperties(descriptor, local, forSheet);

    if (!forSheet) {
        showGrid = static_cast<bool>(descriptor.getOrDefault(kShowGrid, KelData(true)));
        gridWidth = readLong(descriptor, kGridWidth, kGridSpacing);
        gridHeight = readLong(descriptor, kGridHeight, kGridSpacing);
    } else if (bulletinBoard()) {
        // A key missing from the nested table keeps the present value, whereas a missing table
        // puts all three back to their defaults.
        KelTable* grid = descriptor.entryExists(kelAtomGrid) ? static_cast<KelTable*>(descriptor.get(kelAtomGrid))
                                                             : nullptr;
        if (grid) {
            // The sheet hands back the three keys together, as they were written.
            showGrid = static_cast<bool>(grid->getOrDefault(kVisible, KelData(showGrid)));
            gridWidth = readLong(*grid, kWidth, gridWidth);
            gridHeight = readLong(*grid, kHeight, gridHeight);
        } else {
            showGrid = true;
            gridWidth = kGridSpacing;
            gridHeight = kGridSpacing;
        }
    }
    // draw steps its loops by these spacings, and a step of zero would never end them, so anything
    // below 1 becomes 8.
    if (gridWidth < 1)
        gridWidth = kGridSpacing;
    if (gridHeight < 1)
        gridHeight = kGridSpacing;
    calcOrientation(layoutStyle);
    if (getCWnd())
        requestNewBounds(this, false);
}

// ==== frame and sizes ==============================================================================

long KelBBBox::getBorderThickness()
{
    // A board has no frame: border, margins, outline and title all count as zero, so its
    // children's positions need no allowance for them.
    return bulletinBoard() ? 0 : KelView::getBorderThickness();
}

long KelBBBox::getMarginWidth()
{
    return bulletinBoard() ? 0 : KelView::getMarginWidth();
}

long KelBBBox::getMarginHeight()
{
    return bulletinBoard() ? 0 : KelView::getMarginHeight();
}

long KelBBBox::getOutlineWidth()
{
    return bulletinBoard() ? 0 : KelProportionalBox::getOutlineWidth();
}

long KelBBBox::getOutlineHeight()
{
    return bulletinBoard() ? 0 : KelProportionalBox::getOutlineHeight();
}

long KelBBBox::getTitleHeight()
{
    return bulletinBoard() ? 0 : KelView::getTitleHeight();
}

long KelBBBox::minDrawableWidth()
{
    // A board answers from its stored geometry instead of adding up its children, so moving a
    // child does not change the size the board reports.
    return bulletinBoard() ? fWidthGeometry.fMinimum : KelBox::minDrawableWidth();
}

long KelBBBox::maxDrawableWidth()
{
    return bulletinBoard() ? fWidthGeometry.fMaximum : KelBox::maxDrawableWidth();
}

long KelBBBox::minDrawableHeight()
{
    return bulletinBoard() ? fHeightGeometry.fMinimum : KelBox::minDrawableHeight();
}

long KelBBBox::maxDrawableHeight()
{
    return bulletinBoard() ? fHeightGeometry.fMaximum : KelBox::maxDrawableHeight();
}

long KelBBBox::desiredDrawableWidth()
{
    return bulletinBoard() ? fWidthGeometry.fDesired : KelBox::desiredDrawableWidth();
}

long KelBBBox::desiredDrawableHeight()
{
    return bulletinBoard() ? fHeightGeometry.fDesired : KelBox::desiredDrawableHeight();
}

// ==== children =====================================================================================

long KelBBBox::insertChild(KelRef<KelView> child, long index)
{
    if (!bulletinBoard())
        return KelProportionalBox::insertChild(child, index);
    KelView* view = child;
    // Null, the box itself and an index outside 0 to the child count are refused with -1; an index
    // equal to the count appends. A board neither places nor redraws the view here, so
    // rrInsertChild asks for that itself.
    if (!view || view == this || index < 0 || index > childListLength())
        return -1;
    view->setParent(this);
    childListInsert(index, view);
    view->parentChanged();
    return index;
}

KelRef<KelView> KelBBBox::deleteChild(long index)
{
    if (!bulletinBoard())
        return KelContainer::deleteChild(index);
    if (index < 0 || index >= childListLength())
        return KelRef<KelView>();
    // The reference holds the child for the caller once the list has let go of it, and the area is
    // read while the child is still in place. An empty slot is removed too and gives a null
    // result.
    KelRef<KelView> removed(childListGet(index));
    const KelRect area = removed ? removed->getBounds() : KelRect();
    childListRemove(index);
    if (removed)
        removed->setParent(nullptr);
    // The child's bounds are in the window's coordinates, as the box's own
    // are: offsetting them by the box would redraw the wrong place.
    invalidateViewAbsolute(area, true);
    return removed;
}

void KelBBBox::requestNewBounds(KelView* requester, bool fromParent)
{
    if (!bulletinBoard() || requester == this) {
        KelProportionalBox::requestNewBounds(requester, fromParent);
        return;
    }
    KelView* direct = requester;
    // The requester may sit several levels down, so the loop climbs to the ancestor that is this
    // box's direct child. A view outside the box runs off the top, and its request is dropped.
    while (direct && direct->getParentView() != this)
        direct = direct->getParentView();
    if (!direct)
        return;
    KelViewCompress compress(this, true, true, false);
    // The old area is marked before the bounds change and the new one after it; otherwise a
    // shrinking child would leave its former edges on screen.
    invalidateViewAbsolute(direct->getBounds(), true);
    const long minW = direct->minWidth();
    const long maxW = direct->maxWidth();
    const long minH = direct->minHeight();
    const long maxH = direct->maxHeight();
    const long desW = direct->desiredWidth();
    const long desH = direct->desiredHeight();
    long w = direct->getWidth();
    long h = direct->getHeight();
    auto* nested = direct->isContainerView() ? static_cast<KelContainer*>(direct) : nullptr;
    // A nested container with a layout of its own takes its desired size, except on an axis where
    // it may exceed its maximum, which keeps its present extent. Other children are held to their
    // limits: with 20 and 300, a width of 500 becomes 300 and one of 10 becomes 20.
    if (nested && !nested->childrenPlacedFreely()) {
        if (!direct->canBeBiggerThanMax(kelXAxis))
            w = desW;
        if (!direct->canBeBiggerThanMax(kelYAxis))
            h = desH;
    } else {
        w = w < minW ? minW : (w > maxW ? maxW : w);
        h = h < minH ? minH : (h > maxH ? maxH : h);
    }
    const KelPoint at = direct->getDesiredPosition();
    direct->setBounds(KelRect(at.x, at.y, at.x + w, at.y + h), true, true, false);
    direct->invalidateView(true);
    // The selection frame has to follow the child. The tracker's old rectangle is invalidated
    // before syncRectToView, and the new one afterwards if that call returns true.
    if (viewIsRearranging()) {
        if (KelContainer* initiator = getRearrangeInitiator()) {
            const long selected = initiator->rrGetSelectedIndex(requester);
            if (selected >= 0) {
                if (KelViewTracker* tracker = initiator->rrGetViewTracker(selected)) {
                    CRect r;
                    tracker->GetTrueRect(&r);
                    initiator->invalidateView(KelRect(r.left, r.top, r.right, r.bottom), true);
                    if (tracker->syncRectToView()) {
                        tracker->GetTrueRect(&r);
                        initiator->invalidateView(KelRect(r.left, r.top, r.right, r.bottom), true);
                    }
                }
            }
        }
    }
    fGeometryRequestPending = false;
}

void KelBBBox::setBounds(const KelRect& bounds, bool move, bool resize, bool noInvalidate)
{
    if (!bulletinBoard()) {
        KelProportionalBox::setBounds(bounds, move, resize, noInvalidate);
    } else {
        // Taken before the base class stores the new bounds, because the shift is the difference
        // between the two. In a shared window a board going from left 10 to left 30 moves its
        // children by 20; children in the board's own window are placed relative to that window,
        // so their shift is zero.
        const KelRect before = getDrawableBounds();
        const KelPoint shift = isOwnWindow() ? KelPoint(0, 0)
                                             : KelPoint(bounds.left - before.left, bounds.top - before.top);
        KelContainer::setBounds(bounds, move, resize, noInvalidate);
        invalidateView(true);
        if (registryValid() && fRegistrySize) {
            KelView::setBounds(getBounds(), move, resize, noInvalidate);
        } else {
            if (move) {
                for (long i = 0; i < childListLength(); ++i) {
                    if (KelView* c = childListGet(i))
                        c->setBounds(c->getBounds() + shift, move, resize, noInvalidate);
                }
            }
            KelView::setBounds(bounds, move, resize, noInvalidate);
        }
    }
    if (viewIsRearranging() && showGrid)
        invalidateView(true);
}

void KelBBBox::mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment)
{
    KelContainer::mapParent(parent, tabList, environment);
    if (!bulletinBoard())
        return;
    for (long i = 0; i < childListLength(); ++i) {
        KelView* c = childListGet(i);
        if (!c)
            continue;
        // Containers with a layout of their own ask for the size they want, while other children
        // have their present bounds applied again without a redraw.
        if (c->isContainerView() && !static_cast<KelContainer*>(c)->childrenPlacedFreely())
            c->requestNewBounds(c, false);
        else
            c->setBounds(c->getBounds(), true, true, true);
    }
}

// ==== rearrangement and the grid ===================================================================

void KelBBBox::rrMoveChild(KelPoint& point, KelRef<KelView>& view, KelRect& rect)
{
    if (!bulletinBoard()) {
        KelBox::rrMoveChild(point, view, rect);
        return;
    }
    if (!view)
        return;
    // The resize flag is set only when the width or height differs, so a plain drag is passed on
    // as a move.
    const bool resized = rect.width() != view->getWidth() || rect.height() != view->getHeight();
    view->setBounds(rect, true, resized, false);
}

void KelBBBox::rrInsertChild(KelPoint& point, KelRef<KelView>& view, KelRect& rect)
{
    if (!bulletinBoard()) {
        KelBox::rrInsertChild(point, view, rect);
        return;
    }
    if (!view)
        return;
    // The bounds go in before the view is inserted, so the request that follows already finds the
    // dropped position. A refused insertion makes no request.
    view->setBoundsValue(rect);
    if (insertChild(view, numChildren()) >= 0)
        view->requestNewBounds(view, false);
}

void KelBBBox::gridIsShowing(bool on)
{
    if (on == showGrid)
        return;
    showGrid = on;
    invalidateDrawable(true);
}

void KelBBBox::draw(KelRect area)
{
    KelView* embedding = getEmbeddingView();
    KelView* holder = embedding ? embedding->getParentView() : nullptr;
    // The grid needs rearrangement to be on and the board's embedding view to sit directly in a
    // shell; a board nested deeper shows none.
    if (viewIsRearranging() && bulletinBoard() && holder && holder->isShell()) {
        KelDC dc(*this, area, true);
        const long width = drawableWidth();
        const long height = drawableHeight();
        if (showGrid) {
            // Fill and dots are put together in a separate picture and copied in one step, so they
            // do not appear on screen one after the other.
            KelDC picture(dc, KelPoint(width, height));
            picture.setFilledColor(getStyle()->getFilledColor());
            picture.setDisplayFilled(true);
            picture.fillRect(KelRect(0, 0, width + 1, height + 1));
            const KelColor black(COLORREF(0));
            // Dots start at the corner: with a width of 100 and a spacing of 8 they fall on 0, 8
            // and so on up to 96, thirteen in a row.
            for (long y = 0; y < height + 1; y += gridHeight)
                for (long x = 0; x < width + 1; x += gridWidth)
                    picture.drawPoint(KelPoint(x, y), black);
            dc.drawDC(KelRect(0, 0, width, height), picture, KelPoint(0, 0), SRCCOPY);
        }
        if (getDrawRearrangeHints()) {
            KelContainer* initiator = getRearrangeInitiator();
            const bool selected = initiator && initiator->rrGetSelectedIndex(this) >= 0;
            dc.setDisplayFilled(false);
            dc.setLineThickness(1);
            dc.setLineColor(KelColor(0, 128, 0));
            // An index of 0 or more means the board itself is selected, which turns its dotted
            // outline solid.
            dc.setLineType(selected ? kelSolidLine : kelDotLine);
            dc.drawRect(KelRect(0, 0, width - 1, height - 1));
        }
    }
    // Called last, so that what the base class draws lands over the grid.
    KelProportionalBox::draw(area);
}

KEL_GLUE_WITHOUT_MEMBERS(KelBBBox, KelBox, KEL_VIEWS)
