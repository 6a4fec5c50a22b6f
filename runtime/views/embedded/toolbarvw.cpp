// The embedded view of a control bar: its children in rows like a
// toolbar's buttons, wrapped to the width or height the docking code asks
// for. Spacers (KelGlueView) are the separators: a row may break after one,
// and a separator at a break is hidden, its width left as a gap.
#include <embedvw.hpp>

#include "glue/viewsatomlist.hpp"

#include <table.hpp>

#include <algorithm>

namespace {

// Only a child whose class name equals this one counts as a separator. A view that reports another
// class name is laid out like a button, even if its class derives from KelGlueView.
const KelAtom kGlueClass("KelGlueView");
constexpr long kWidest = 32767;

} // namespace

KelToolbarBarLinks& kelToolbarBarLinks()
{
    // One table of hooks for the whole program, built on the first call. A hook may be unset, so
    // each use in this code tests it before the call.
    static KelToolbarBarLinks links;
    return links;
}

KelToolbarEmbeddedView::KelToolbarEmbeddedView()
{
    borderIsShowing(false);
}

KelToolbarEmbeddedView::KelToolbarEmbeddedView(KelControlBarView* bar) : fControlBar(bar)
{
    borderIsShowing(false);
}

KelToolbarEmbeddedView::KelToolbarEmbeddedView(const KelToolbarEmbeddedView& other)
    : KelEmbeddedView(other), fControlBar(other.fControlBar)
{
    borderIsShowing(false);
}

KelToolbarEmbeddedView& KelToolbarEmbeddedView::operator=(const KelToolbarEmbeddedView& other)
{
    if (this == &other)
        return *this;
    KelEmbeddedView::operator=(other);
    fControlBar = other.fControlBar;
    return *this;
}

KelToolbarEmbeddedView::~KelToolbarEmbeddedView() = default;

void KelToolbarEmbeddedView::setProperties(KelTable& descriptor, KelTable& local, bool forSheet)
{
    KelEmbeddedView::setProperties(descriptor, local, forSheet);
    if (descriptor.entryExists(kelAtomOverlapSharedEdges)
        && static_cast<bool>(descriptor.get(kelAtomOverlapSharedEdges)))
        fOverlap = 1;
    // Repeated after the base class has read the descriptor, so a border asked for there does not
    // stay on.
    borderIsShowing(false);
}

// ---- the wrap flags

bool KelToolbarEmbeddedView::getWrap(long index) const
{
    // An index outside the vector reads as no break, so callers may ask about any child, even
    // before the first wrapping has sized the flags.
    return index >= 0 && index < static_cast<long>(fWrap.size()) && fWrap[static_cast<std::size_t>(index)];
}

void KelToolbarEmbeddedView::setWrap(long index, bool on)
{
    if (index < 0)
        return;
    // Grows on demand with unset flags: on an empty vector, setWrap(3, true) leaves four flags of
    // which only the last is on.
    if (index >= static_cast<long>(fWrap.size()))
        fWrap.resize(static_cast<std::size_t>(index) + 1, false);
    fWrap[static_cast<std::size_t>(index)] = on;
}

void KelToolbarEmbeddedView::clearWraps()
{
    fWrap.assign(static_cast<std::size_t>(std::max(0L, numChildren())), false);
}

bool KelToolbarEmbeddedView::isSeparator(long index) const
{
    KelView* child = childView(index);
    return child && child->getClassName() == kGlueClass;
}

long KelToolbarEmbeddedView::barFlags() const
{
    const auto& links = kelToolbarBarLinks();
    return fControlBar && links.flags ? links.flags(fControlBar) : 0;
}

// ---- wrapping and sizes

long KelToolbarEmbeddedView::wrapToolBar(long width)
{
    // Fills rows greedily and returns the number of breaks plus one, so 1 even without children.
    // Take width 100, no overlap, and a button of 40, a separator of 8 and two buttons of 40. The
    // sums run 40, 48, 88, then 128 is too wide; the search back finds the separator, the break
    // goes there, and the two last buttons form the second row. The result is 2.
    clearWraps();
    long count = 0;
    long x = 0;
    long lastWrap = -1;
    for (long i = 0; i < numChildren(); ++i) {
        KelView* child = childView(i);
        if (!child)
            continue;
        // The last placement may have hidden this separator because it stood at a break. It has to
        // show again here, or the new wrapping would skip it.
        if (isSeparator(i) && !child->viewIsShowing())
            child->showView();
        if (!child->viewIsShowing())
            continue;
        const long w = child->getWidth() - fOverlap;
        if (x + w <= width) {
            x += w;
            continue;
        }
        long at = -1;
        // Looks for the nearest separator in the current row, the overflowing view included.
        // Stopping above lastWrap makes each new break lie beyond the previous one, so the outer
        // loop always advances.
        for (long j = i; j > lastWrap && at < 0; --j)
            if (isSeparator(j))
                at = j;
        // Without a separator the row breaks after the last showing view before this one.
        for (long j = i - 1; j > lastWrap && at < 0; --j)
            if (childView(j) && childView(j)->viewIsShowing())
                at = j;
        if (at < 0) {
            // The first view of its row: it stays there however wide.
            x += w;
            continue;
        }
        setWrap(at, true);
        lastWrap = at;
        ++count;
        x = 0;
        // Goes back to the break, so the views after it are measured again from the start of the
        // new row.
        i = at;
    }
    return count + 1;
}

KelPoint KelToolbarEmbeddedView::CalcSize()
{
    KelPoint size(0, 0);
    long x = 0;
    long y = 0;
    long rowHeight = 0;
    for (long i = 0; i < numChildren(); ++i) {
        KelView* child = childView(i);
        if (!child)
            continue;
        const bool separator = isSeparator(i);
        const bool showing = child->viewIsShowing();
        const long w = child->getWidth() - fOverlap;
        const long h = child->getHeight();
        // A separator at a break takes no room in its row. Its width goes into y below instead: 8
        // wide after a row 22 high moves the next row down by 30.
        if (showing && !(getWrap(i) && separator)) {
            size.x = std::max(size.x, x + w);
            size.y = std::max(size.y, y + h);
            if (!separator)
                rowHeight = std::max(rowHeight, h);
            x += w;
        }
        if (getWrap(i) && (showing || separator)) {
            x = 0;
            y += separator ? child->getWidth() + rowHeight : rowHeight - fOverlap;
        }
    }
    // Each view was counted less the overlap, but the last one in a row shares no edge. Two views
    // of 24 with overlap 1 give 23 + 23 + 1 = 47.
    size.x += fOverlap;
    return size;
}

void KelToolbarEmbeddedView::sizeToolBar(long length, bool vertical)
{
    if (!vertical) {
        // The width given sets the number of rows, and the search then narrows the bar as far as
        // that number allows. Three buttons of 40 at length 100 make two rows; 79 would make three
        // and 80 still makes two, so the search ends at 80. It relies on narrower widths never
        // giving fewer rows.
        const long rows = wrapToolBar(length);
        long low = 0;
        long high = std::max(0L, length);
        while (low < high) {
            const long middle = (low + high) / 2;
            if (wrapToolBar(middle) > rows)
                low = middle + 1;
            else
                high = middle;
        }
        // The search leaves the flags of its last probe, which need not be the width it settled
        // on, so the wrapping is done again.
        wrapToolBar(high);
        wrapToolBar(CalcSize().x);
        return;
    }
    // The narrowest width whose rows are no higher than the length; the
    // widest when even one row is higher.
    long low = 0;
    long high = kWidest;
    while (low < high) {
        const long middle = (low + high) / 2;
        wrapToolBar(middle);
        if (CalcSize().y > length)
            low = middle + 1;
        else
            high = middle;
    }
    wrapToolBar(high);
}

KelPoint KelToolbarEmbeddedView::CalcLayout(unsigned long mode, long length)
{
    const auto& links = kelToolbarBarLinks();
    const long flags = barFlags();
    const bool outline = borderIsShowing();
    KelPoint size(0, 0);
    if (numChildren() > 0) {
        // A bar of fixed size keeps the breaks it has. Otherwise the first matching case wins: a
        // request for the stored width beats docking, docking beats an explicit length, and -1
        // stands for no length.
        if (fControlBar && !(flags & kelBarFixedSize)) {
            const long mru = links.mruWidth ? links.mruWidth(fControlBar) : 0;
            if (mode & kelLayoutMRUWidth) {
                sizeToolBar(mru, false);
            } else if (mode & kelLayoutHorizontalDock) {
                sizeToolBar(kWidest, false);
            } else if (mode & kelLayoutVerticalDock) {
                // Width 0 first gives each showing button a row of its own; sizeToolBar then wraps
                // again at the widest row measured.
                sizeToolBar(0, false);
            } else if (length != -1) {
                const bool inY = (mode & kelLayoutLengthInY) != 0;
                // The length includes the outline when one is drawn, so it comes off before
                // wrapping and is added to the result at the end.
                const long edge = outline ? (inY ? getOutlineHeight() : getOutlineWidth()) : 0;
                sizeToolBar(length - edge, inY);
            } else if (flags & kelBarFloating) {
                sizeToolBar(mru, false);
            } else {
                sizeToolBar((mode & kelLayoutHorizontal) ? kWidest : 0, false);
            }
        }
        size = CalcSize();
        if ((mode & kelLayoutCommit) && (flags & kelBarFloating) && (flags & kelBarDynamicSize) && links.setMruWidth)
            links.setMruWidth(fControlBar, size.x);
    }
    if (fControlBar && links.fixedLayout) {
        const KelPoint fixed
            = links.fixedLayout(fControlBar, (mode & kelLayoutStretch) != 0, (mode & kelLayoutHorizontal) != 0);
        // The bar's own fixed layout acts as a lower limit in each direction and never shrinks the
        // size.
        size.x = std::max(size.x, fixed.x);
        size.y = std::max(size.y, fixed.y);
    }
    if (outline) {
        size.x += getOutlineWidth();
        size.y += getOutlineHeight();
    }
    return size;
}

KelPoint KelToolbarEmbeddedView::CalcFixedLayout(bool stretch, bool horizontal)
{
    const unsigned long mode = (stretch ? 1ul * kelLayoutStretch : 0ul) | (horizontal ? 1ul * kelLayoutHorizontal : 0ul);
    return CalcLayout(mode, -1);
}

KelPoint KelToolbarEmbeddedView::CalcDynamicLayout(long length, unsigned long mode)
{
    // Only a plain docking query, with no length, stored width or commit, takes the fixed path
    // below; the rest keeps its full mode.
    if (length != -1 || (mode & (kelLayoutMRUWidth | kelLayoutCommit))
        || !(mode & (kelLayoutHorizontalDock | kelLayoutVerticalDock)))
        return CalcLayout(mode, length);
    return CalcFixedLayout((mode & kelLayoutStretch) != 0, (mode & kelLayoutHorizontalDock) != 0);
}

// The row is the views after the previous break up to and including the
// next one (the child's own, when it breaks).
long KelToolbarEmbeddedView::getHeightOffset(long height, long childIndex, long& rowHeight)
{
    // rowHeight belongs to the caller and works as a cache: it is measured when 0 and reused for
    // the rest of the row, so the caller resets it at each break.
    if (rowHeight == 0) {
        long first = childIndex;
        while (first > 0 && !getWrap(first - 1))
            --first;
        long last = childIndex;
        while (last < numChildren() - 1 && !getWrap(last))
            ++last;
        for (long i = first; i <= last; ++i) {
            KelView* child = childView(i);
            if (child && !isSeparator(i) && child->viewIsShowing())
                rowHeight = std::max(rowHeight, child->getHeight());
        }
    }
    // Centres the view in its row: a height of 16 in a row of 22 gives (22 - 16) / 2 = 3.
    return height < rowHeight ? (rowHeight - height) / 2 : 0;
}

// ---- placing the children

void KelToolbarEmbeddedView::setBounds(const KelRect& bounds, bool move, bool resize, bool noInvalidate)
{
    if (bounds == getBounds())
        return;
    const auto& links = kelToolbarBarLinks();
    const bool boardLayout = fControlBar && links.toolbarType && links.toolbarType(fControlBar) == 1;
    if (!fLaidOut || boardLayout) {
        KelEmbeddedView::setBounds(bounds, move, resize, noInvalidate);
        fLaidOut = true;
        return;
    }
    // Goes past KelEmbeddedView to the container's version, since the loop below places the
    // children itself.
    KelContainer::setBounds(bounds, move, resize, noInvalidate);
    // Children lie in the board's own window when it has one, else in the
    // window it draws in.
    const KelPoint origin = GetSafeHwnd() ? KelPoint(0, 0) : KelPoint(bounds.left, bounds.top);
    const long left = origin.x + getMarginWidth() + getBorderThickness();
    long x = left;
    long y = origin.y + getMarginHeight() + getBorderThickness();
    long rowHeight = 0;
    long tallest = 0;
    bool gap = false;
    for (long i = 0; i < numChildren(); ++i) {
        KelView* child = childView(i);
        if (!child)
            continue;
        const bool separator = isSeparator(i);
        if (separator && getWrap(i)) {
            child->hideView();
            y += child->getWidth();
            gap = true;
        } else if (separator || child->viewIsShowing()) {
            if (separator)
                child->showView();
            const long w = child->getWidth();
            const long h = child->getHeight();
            const long top = y + getHeightOffset(h, i, rowHeight);
            child->setBounds(KelRect(x, top, x + w, top + h), true, true, false);
            x += w - fOverlap;
            if (!separator)
                tallest = std::max(tallest, h);
        }
        if (getWrap(i)) {
            // Follows CalcSize: after a hidden separator the rows lie apart by its width,
            // otherwise they share an edge and move closer by the overlap.
            y += gap ? tallest : tallest - fOverlap;
            gap = false;
            rowHeight = 0;
            x = left;
        }
    }
}
