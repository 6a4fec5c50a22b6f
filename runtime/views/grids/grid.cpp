// The row-column grid: its rows' and columns' sizes from the cells', the
// layout of every cell in its band, the cell under a point, and the cells
// themselves: filled, emptied and replaced, never shifted.
#include <grid.hpp>

#include <drawcontext.hpp>
#include <empty.hpp>
#include <style.hpp>
#include <viewsregister.hpp>

#include "boxes/rrhints.hpp"
#include "glue/viewsatomlist.hpp"

#include <ddrop.hpp>
#include <kelsystem.hpp>
#include <seq.hpp>

#include <platform/user.hpp>
#include <string.hpp>
#include <table.hpp>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

namespace {

// These names are the keys getProperties writes and setProperties looks up first. For counts and
// justifications, setProperties then tries an older atom, so tables stored under either key can be
// read.
const KelAtom kNumberOfRows("Number Of Rows");
const KelAtom kNumberOfColumns("Number Of Columns");
const KelAtom kRowJustification("Justification (Row)");
const KelAtom kColumnJustification("Justification (Column)");
const KelAtom kEmptyViewStyle("Empty View Style");
const KelAtom kSameAsParent("Same As Parent");

static_assert(KelGrid::kMaxCells == KelSeq::kMaxLength, "a grid holds no more cells than its child list");

// Totals are built in 64 bits and brought back to the 32-bit range here, whatever the width of
// long. Three maxima of 1,000,000,000 add up to 3,000,000,000 and come out as 2,147,483,647
// instead of wrapping to a negative size.
long saturate(std::int64_t value)
{
    return static_cast<long>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// A stored count below 1 becomes the default.
long storedCount(const KelData& value)
{
    const long count = static_cast<long>(value);
    return count < 1 ? 2 : count;
}

KelData countValue(long count)
{
    return KelData(static_cast<short>(count));
}

// The string adjusted to the count: 'C' for each new row or column, the
// characters beyond a smaller count dropped.
KelString fitJustification(const KelString& text, long oldCount, long newCount)
{
    // A null string counts as empty. "LR" going from 2 to 4 becomes "LRCC", and going from 2 to 1
    // becomes "L". With equal counts the text is left alone even if its length differs, because
    // justificationAt copes with a string that is too short.
    std::string s = text.isNull() ? std::string() : std::string(static_cast<const char*>(text));
    if (static_cast<long>(s.size()) != newCount) {
        if (newCount > oldCount)
            s.resize(static_cast<std::size_t>(newCount), 'C');
        else if (newCount < oldCount && static_cast<long>(s.size()) > newCount)
            s.resize(static_cast<std::size_t>(newCount));
    }
    return KelString(s.c_str(), 0);
}

// Any band the string does not cover is centred, so a null string or one shorter than the count
// needs no repair before layout.
char justificationAt(const KelString& text, long index)
{
    if (text.isNull() || index < 0 || index >= static_cast<long>(text.length()))
        return 'C';
    return text.get(static_cast<int>(index));
}

// Where a cell of the given extent lies in a band of the given size.
long justifiedOffset(char how, long band, long extent)
{
    // In a band of 100, an extent of 40 gets offset 0 for 'L', 60 for 'R' and 30 for any other
    // letter. Rows use the same letters, so there 'L' means the top and 'R' the bottom.
    switch (how) {
    case 'L':
        return 0;
    case 'R':
        return band - extent;
    default:
        return (band - extent) >> 1;
    }
}

// Each of the three figures is raised on its own, so a band's minimum may come from one cell and
// its maximum from another. fCurrent is not touched here.
void raise(KelCurrentGeometry& g, long minimum, long desired, long maximum)
{
    g.fMinimum = std::max(g.fMinimum, minimum);
    g.fDesired = std::max(g.fDesired, desired);
    g.fMaximum = std::max(g.fMaximum, maximum);
}

} // namespace

// No cells are created here. The geometry lists start out zeroed, and next() supplies empty views
// when the grid is first walked.
KelGrid::KelGrid() : rowJustification("CC", 0), columnJustification("CC", 0)
{
    setInteractorName(kelAtomGrid);
    fBorderIsShowing = false;
    fMarginIsShowing = false;
    fWidthGeometry = KelGeometry();
    fHeightGeometry = KelGeometry();
    createGeometryLists(numRows, numColumns);
}

KelGrid::KelGrid(const KelGrid& other) : KelProportionalBox(other)
{
    // copySettings leaves out the geometry arrays, which each grid owns and deletes itself. The
    // lists are therefore allocated anew below, before computeGeometry writes into them.
    copySettings(other);
    cellCursor = 0;
    rewind();
    createGeometryLists(numRows, numColumns);
    computeGeometry();
}

KelGrid& KelGrid::operator=(const KelGrid& other)
{
    // Assigning a grid to itself must stop here, before its geometry lists are thrown away and
    // rebuilt.
    if (&other == this)
        return *this;
    // The compressor is a local object, so it covers the whole replacement of contents and
    // geometry and ends when the function returns.
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelProportionalBox::operator=(other);
    copySettings(other);
    cellCursor = 0;
    rewind();
    createGeometryLists(numRows, numColumns);
    computeGeometry();
    return *this;
}

KelGrid::~KelGrid()
{
    releaseGeometry();
}

// Copies plain settings and leaves out the geometry lists, their counts and the cell cursor.
// Callers must rebuild the lists to the copied counts afterwards and reset the cursor.
void KelGrid::copySettings(const KelGrid& other)
{
    numRows = other.numRows;
    numColumns = other.numColumns;
    rowJustification = other.rowJustification;
    columnJustification = other.columnJustification;
    gridMarginWidth = other.gridMarginWidth;
    gridMarginHeight = other.gridMarginHeight;
    geometryDirty = other.geometryDirty;
    showEmptyStyle = other.showEmptyStyle;
}

// The counts go to zero together with the pointers, because the loops over bands are bounded by
// these counts and must find nothing to visit after a release.
void KelGrid::releaseGeometry()
{
    delete[] rowGeometry;
    delete[] columnGeometry;
    rowGeometry = nullptr;
    columnGeometry = nullptr;
    rowGeometryCount = 0;
    columnGeometryCount = 0;
}

// ==== geometry of rows and columns =================================================================

void KelGrid::createGeometryLists(long rows, long columns)
{
    // A count of zero or less leaves the present lists as they are.
    if (rows <= 0 || columns <= 0)
        return;
    releaseGeometry();
    // The trailing parentheses zero every entry. The bands have no usable size until
    // initGeometryList or computeGeometry has run.
    rowGeometry = new KelCurrentGeometry[rows]();
    columnGeometry = new KelCurrentGeometry[columns]();
    rowGeometryCount = rows;
    columnGeometryCount = columns;
}

// Every figure starts at 10, and raise can increase it but not lower it, so 10 is the floor for
// each band's minimum, desired and maximum size.
void KelGrid::initGeometryList(KelCurrentGeometry* list, long count)
{
    for (long i = 0; list && i < count; ++i) {
        list[i].fMinimum = list[i].fDesired = list[i].fMaximum = 10;
        list[i].fCurrent = 10;
    }
}

// The entry picks which figure is added up. Width and height entries are treated alike, so the
// caller must pass the matching list, and any entry that is neither minimum nor desired sums the
// maxima.
long KelGrid::sumGeometry(KelCurrentGeometry* list, KelContainerEntry entry, long count)
{
    std::int64_t sum = 0;
    for (long i = 0; list && i < count; ++i) {
        if (entry == kelMinWidthEntry || entry == kelMinHeightEntry)
            sum += list[i].fMinimum;
        else if (entry == kelDesiredWidthEntry || entry == kelDesiredHeightEntry)
            sum += list[i].fDesired;
        else
            sum += list[i].fMaximum;
    }
    return saturate(sum);
}

// Rebuilds both lists from the cells. A row takes the largest heights found in it and a column the
// largest widths. The walk goes through next(), so it also creates empty views for cells the child
// list lacks.
void KelGrid::computeGeometry()
{
    const long rows = std::min<long>(numRows, rowGeometryCount);
    const long columns = std::min<long>(numColumns, columnGeometryCount);
    initGeometryList(rowGeometry, rowGeometryCount);
    initGeometryList(columnGeometry, columnGeometryCount);
    rewind();
    for (long r = 0; r < numRows; ++r) {
        for (long c = 0; c < numColumns; ++c) {
            // The cursor must advance for each cell, including those the lists do not cover.
            // Testing the bounds first would pair later cells with the wrong row and column.
            KelRef<KelView> cell = next();
            KelView* v = cell;
            if (!v || r >= rows || c >= columns)
                continue;
            raise(rowGeometry[r], v->minHeight(), v->desiredHeight(), v->maxHeight());
            raise(columnGeometry[c], v->minWidth(), v->desiredWidth(), v->maxWidth());
        }
    }
    geometryDirty = false;
}

// Separators take up space only while the view is being rearranged with hints on, so the same grid
// has a larger size in that mode.
long KelGrid::gridLineThickness()
{
    return viewIsRearranging() && getDrawRearrangeHints() ? 3 : 0;
}

// The width that is not part of any column: a separator between neighbours and a margin on both
// sides of each column. Three columns with separators of 3 and margins of 8 give 2 * 3 + 3 * 16 =
// 54. setBounds must step by the same amounts, or the cells would not fill the area asked for.
long KelGrid::internalGridWidth()
{
    if (numColumns == 0)
        return 0;
    const long margins = internalMarginIsShowing() ? 2 * gridMarginWidth : 0;
    return saturate(std::int64_t(gridLineThickness()) * (numColumns - 1) + std::int64_t(numColumns) * margins);
}

long KelGrid::internalGridHeight()
{
    if (numRows == 0)
        return 0;
    const long margins = internalMarginIsShowing() ? 2 * gridMarginHeight : 0;
    return saturate(std::int64_t(gridLineThickness()) * (numRows - 1) + std::int64_t(numRows) * margins);
}

// This uses the margin of the style, not gridMarginWidth, and counts it as 0 when there is no
// style.
long KelGrid::minCellWidth()
{
    KelStyle* style = getStyle();
    const long margin = internalMarginIsShowing() && style ? 2 * style->getMarginWidth() : 0;
    return margin + 2 * gridLineThickness();
}

long KelGrid::minCellHeight()
{
    KelStyle* style = getStyle();
    const long margin = internalMarginIsShowing() && style ? 2 * style->getMarginHeight() : 0;
    return margin + 2 * gridLineThickness();
}

long KelGrid::computeXOffset(long position, long offset)
{
    return position + offset;
}

long KelGrid::computeYOffset(long position, long offset)
{
    return position + offset;
}

// ==== sizes ========================================================================================

long KelGrid::gridSize(KelContainerEntry entry)
{
    // Any entry that is not one of the three width entries is taken as a height and summed over
    // the rows.
    const bool width = entry == kelMinWidthEntry || entry == kelDesiredWidthEntry || entry == kelMaxWidthEntry;
    if (width)
        return saturate(std::int64_t(sumGeometry(columnGeometry, entry, columnGeometryCount)) + internalGridWidth());
    return saturate(std::int64_t(sumGeometry(rowGeometry, entry, rowGeometryCount)) + internalGridHeight());
}

// Each size is worked out anew only while isResizing() holds; otherwise the cached figure is
// returned, even if the lists are dirty. When they are dirty, the lists are rebuilt first, because
// gridSize adds up what they contain.
#define KEL_GRID_SIZE(name, entry, cache)                                                                             \
    long KelGrid::name()                                                                                              \
    {                                                                                                                 \
        if (geometryDirty && isResizing())                                                                            \
            computeGeometry();                                                                                        \
        if (isResizing())                                                                                             \
            cache = gridSize(entry);                                                                                  \
        return cache;                                                                                                 \
    }

KEL_GRID_SIZE(minDrawableWidth, kelMinWidthEntry, fWidthGeometry.fMinimum)
KEL_GRID_SIZE(desiredDrawableWidth, kelDesiredWidthEntry, fWidthGeometry.fDesired)
KEL_GRID_SIZE(maxDrawableWidth, kelMaxWidthEntry, fWidthGeometry.fMaximum)
KEL_GRID_SIZE(minDrawableHeight, kelMinHeightEntry, fHeightGeometry.fMinimum)
KEL_GRID_SIZE(desiredDrawableHeight, kelDesiredHeightEntry, fHeightGeometry.fDesired)
KEL_GRID_SIZE(maxDrawableHeight, kelMaxHeightEntry, fHeightGeometry.fMaximum)

#undef KEL_GRID_SIZE

// ==== layout =======================================================================================

void KelGrid::setBounds(const KelRect& bounds, bool move, bool resize, bool noInvalidate)
{
    // Laid out before its sizes were asked again: the rows, the columns and
    // the grid's own sizes, which share the space, follow the cells as
    // they are now.
    if (geometryDirty) {
        computeGeometry();
        // Rebuilding the lists alone would not be enough: without this flag the size methods would
        // go on returning their cached totals.
        isResizing(true);
    }
    refreshStaleSizes();
    KelContainer::setBounds(bounds, move, resize, noInvalidate);
    geometryDirty = false;
    // The area is read after the base class has taken the new bounds, since the bands below are
    // fitted into it.
    const KelRect area = getDrawableBounds();
    const long rows = std::min<long>(numRows, rowGeometryCount);
    const long columns = std::min<long>(numColumns, columnGeometryCount);
    // A plain move keeps every band's fCurrent from the last resize and just shifts the cells. On
    // a resize, one ratio is worked out for all columns and another for all rows, and
    // newGeometryCalc applies it to each band.
    if (resize) {
        long ratio = 0;
        bool above = getWidthRatio(area.width(), ratio);
        for (long c = 0; c < columns; ++c)
            newGeometryCalc(&columnGeometry[c], above, ratio);
        above = getHeightRatio(area.height(), ratio);
        for (long r = 0; r < rows; ++r)
            newGeometryCalc(&rowGeometry[r], above, ratio);
    }
    const long t = gridLineThickness();
    // One margin is added before a band and one after it, which makes up the doubled margin used
    // in internalGridWidth and findDimension. With margins of 8, no separators and a first column
    // of 100, the first cell's band starts at 8 and the second's at 124.
    const long mw = internalMarginIsShowing() ? gridMarginWidth : 0;
    const long mh = internalMarginIsShowing() ? gridMarginHeight : 0;
    // The walk below takes cells in row-major order, so the cursor has to start at the first one.
    rewind();
    long y = area.top;
    for (long r = 0; r < rows; ++r) {
        y += mh;
        long x = area.left;
        const long rowHeight = rowGeometry[r].fCurrent;
        for (long c = 0; c < columns; ++c) {
            x += mw;
            const long columnWidth = columnGeometry[c].fCurrent;
            KelRef<KelView> cell = next();
            if (KelView* v = cell) {
                // Glue fills its whole band, whatever its maximum size, and is therefore not
                // justified either.
                const bool glue = v->isGlue();
                long h = rowHeight;
                long w = columnWidth;
                // Other cells do not grow past their own maximum. In a row 60 high, a cell with
                // maximum 20 stays 20 high, and with 'C' it is placed 20 below the top of the
                // band.
                if (!glue && v->maxHeight() < h)
                    h = v->maxHeight();
                if (!glue && v->maxWidth() < w)
                    w = v->maxWidth();
                const long dy = h == rowHeight || glue ? 0 : justifiedOffset(justificationAt(rowJustification, r),
                                                                             rowHeight, h);
                const long dx = w == columnWidth || glue
                                    ? 0
                                    : justifiedOffset(justificationAt(columnJustification, c), columnWidth, w);
                const long left = computeXOffset(x, dx);
                const long top = computeYOffset(y, dy);
                v->setBounds(KelRect(left, top, left + w, top + h), move, resize, noInvalidate);
            }
            x += columnWidth + mw + t;
        }
        y += rowHeight + mh + t;
    }
}

// A request that does not come from the parent may mean that a cell's sizes have changed, so the
// lists are marked for rebuilding before the request is passed on. One from the parent leaves them
// valid.
void KelGrid::requestNewBounds(KelView* requester, bool fromParent)
{
    if (!fromParent)
        geometryDirty = true;
    KelContainer::requestNewBounds(requester, fromParent);
}

// ==== the cell under a point =======================================================================

long KelGrid::findDimensionPosition(long start, long position, KelCurrentGeometry* list, long count, long margins)
{
    // Walks along the band ends until one reaches the position. With margins of 16, sizes 100 and
    // 50 and no separators, the ends are 116 and 182: position 116 is in band 0 and 117 in band 1.
    // A point on a separator belongs to the band after it, and one beyond the end to the last
    // band. An empty list gives -1.
    std::int64_t at = start;
    for (long i = 0; list && i < count; ++i) {
        at += margins + list[i].fCurrent;
        if (at >= position)
            return i;
        at += gridLineThickness();
    }
    return count - 1;
}

void KelGrid::findDimension(long& row, long& column, long x, long y)
{
    const bool margins = internalMarginIsShowing();
    // The walk starts at 0, so the point must be relative to the corner where the first band
    // begins. Callers holding other coordinates subtract their offset first.
    row = findDimensionPosition(0, y, rowGeometry, std::min<long>(numRows, rowGeometryCount),
                                margins ? 2 * gridMarginHeight : 0);
    column = findDimensionPosition(0, x, columnGeometry, std::min<long>(numColumns, columnGeometryCount),
                                   margins ? 2 * gridMarginWidth : 0);
}

// A point outside the grid yields the nearest edge cell, not -1, which is returned only if there
// are no rows or no columns in the lists. The index may still lie beyond the child list, so
// callers check it against its length.
long KelGrid::cellAt(const KelPoint& point)
{
    long row = 0;
    long column = 0;
    findDimension(row, column, point.x, point.y);
    if (row < 0 || column < 0)
        return -1;
    return row * numColumns + column;
}

// ==== drawing ======================================================================================

void KelGrid::draw(KelRect area)
{
    if (viewIsRearranging() && getDrawRearrangeHints() && kelEmbeddedInShell(*this)) {
        const KelRect drawable = getDrawableBounds();
        KelDC dc(*this, area, true);
        dc.setDisplayFilled(false);
        dc.setBackgroundMode(false);
        dc.setLineThickness(1);
        dc.setLineType(kelHintLineType(*this));
        dc.setLineColor(KelColor(0, 0, 255));
        const long t = gridLineThickness();
        const bool margins = internalMarginIsShowing();
        const long mh = margins ? 2 * gridMarginHeight : 0;
        const long mw = margins ? 2 * gridMarginWidth : 0;
        long y = 0;
        // Lines are drawn between rows, so the last row gets none below it.
        for (long r = 0; r + 1 < std::min<long>(numRows, rowGeometryCount); ++r) {
            y += rowGeometry[r].fCurrent + mh;
            // y holds the rows and margins so far, r * t adds the separators already passed, and 1
            // centres the thin line in its strip of 3. With rows of 100 and no margins, the lines
            // fall at 101 and 204, inside the strips 100 to 102 and 203 to 205.
            const long at = y + r * t + 1;
            dc.drawLine(KelPoint(0, at), KelPoint(drawable.width(), at));
        }
        long x = 0;
        for (long c = 0; c + 1 < std::min<long>(numColumns, columnGeometryCount); ++c) {
            x += columnGeometry[c].fCurrent + mw;
            const long at = x + c * t + 1;
            dc.drawLine(KelPoint(at, 0), KelPoint(at, drawable.height()));
        }
    }
    // The base class draws after the hint lines, so whatever it paints goes over them.
    KelContainer::draw(area);
}

// ==== properties ===================================================================================

KelString KelGrid::getPrettyName()
{
    return KelString("Row-Column Group", 0);
}

KelTable& KelGrid::getProperties(bool forSheet)
{
    // Asking for the properties can change the grid: a child list that does not match the cell
    // count is first refilled by setSize with the same counts.
    if (childListLength() != cellCount())
        setSize(numRows, numColumns, true);
    KelTable& table = KelContainer::getProperties(forSheet);
    // The defaults given here are the ones setProperties falls back on (2 rows, 2 columns, margins
    // of 8, "CC", empty style shown). The two sets must be changed together.
    table.setOrDefault(kNumberOfRows, countValue(numRows), countValue(2), forSheet);
    table.setOrDefault(kNumberOfColumns, countValue(numColumns), countValue(2), forSheet);
    table.setOrDefault(kelAtomShowEmptyStyle, KelData(showEmptyStyle), KelData(true), forSheet);
    table.setOrDefault(kelAtomGridMarginWidth, KelData(gridMarginWidth), KelData(8L), forSheet);
    table.setOrDefault(kelAtomGridMarginHeight, KelData(gridMarginHeight), KelData(8L), forSheet);
    table.setOrDefault(kRowJustification, KelData(rowJustification), KelData(KelString("CC", 0)), forSheet);
    table.setOrDefault(kColumnJustification, KelData(columnJustification), KelData(KelString("CC", 0)), forSheet);
    return table;
}

void KelGrid::setProperties(KelTable& descriptor, KelTable& local, bool forSheet)
{
    // The current key wins over the older atom, and the fallback is used if the descriptor has
    // neither.
    auto read = [&descriptor](const KelAtom& key, const KelAtom& older, const KelData& fallback) -> KelData {
        if (descriptor.entryExists(key))
            return descriptor.get(key);
        return descriptor.getOrDefault(older, fallback);
    };
    long rows = storedCount(read(kNumberOfRows, kelAtomNumberOfRows, countValue(2)));
    long columns = storedCount(read(kNumberOfColumns, kelAtomNumberOfColumns, countValue(2)));
    // Counts the child list cannot hold keep the grid's present ones.
    if (std::int64_t(rows) * columns > kMaxCells || rows > 0xffff || columns > 0xffff) {
        rows = numRows;
        columns = numColumns;
    }
    const KelString columnText(read(kColumnJustification, kelAtomColumnJustification, KelData(KelString("CC", 0))));
    const KelString rowText(read(kRowJustification, kelAtomRowJustification, KelData(KelString("CC", 0))));
    const bool showEmpty = static_cast<bool>(descriptor.getOrDefault(kelAtomShowEmptyStyle, KelData(true)));
    gridMarginWidth = static_cast<long>(descriptor.getOrDefault(kelAtomGridMarginWidth, KelData(8L)));
    gridMarginHeight = static_cast<long>(descriptor.getOrDefault(kelAtomGridMarginHeight, KelData(8L)));
    // The strings have to be stored before setSize runs, because it fits the stored ones to the
    // new counts.
    columnJustification = columnText;
    rowJustification = rowText;
    // With forSheet, the change goes through setSize, which keeps the cells and may refuse. Its
    // adjusted strings are written back so that the descriptor agrees with the grid when the base
    // class reads it.
    if (forSheet) {
        if (rows != numRows || columns != numColumns) {
            setSize(rows, columns, true);
            descriptor.set(kRowJustification, KelData(rowJustification));
            descriptor.set(kColumnJustification, KelData(columnJustification));
        }
        if (showEmpty != showEmptyStyle)
            setEmptyViewStyle(showEmpty);
    } else {
        // Here the counts are set directly and no cell is checked or moved. Cells still missing
        // are created by computeGeometry at the end.
        numRows = static_cast<std::uint16_t>(rows);
        numColumns = static_cast<std::uint16_t>(columns);
        showEmptyStyle = showEmpty;
        createGeometryLists(rows, columns);
    }
    KelProportionalBox::setProperties(descriptor, local, forSheet);
    computeGeometry();
}

// ==== cells ========================================================================================

bool KelGrid::isEmptyCell(long index) const
{
    // An index out of range, including -1, is simply not an empty cell, so the result of cellAt
    // can be passed in unchecked. A null entry does not count as empty either.
    KelView* v = index >= 0 && index < childListLength() ? childListGet(index) : nullptr;
    return v && v->isEmptyView();
}

KelRef<KelView> KelGrid::gridChild(long x, long y)
{
    // x is the column and y the row, the reverse of the row-and-column order used by
    // findDimension.
    if (x < 0 || y < 0 || x >= numColumns || y >= numRows)
        return KelRef<KelView>();
    const long index = y * numColumns + x;
    return KelRef<KelView>(index < childListLength() ? childListGet(index) : nullptr);
}

void KelGrid::gridChild(KelRef<KelView> view, long x, long y)
{
    // A null view, a position outside the grid or a cell not yet in the child list is ignored
    // without notice. This method replaces entries but does not add them.
    if (!static_cast<KelView*>(view) || x < 0 || y < 0 || x >= numColumns || y >= numRows)
        return;
    const long index = y * numColumns + x;
    if (index >= childListLength())
        return;
    // As setChild: no cell keeps a link to a grid that no longer holds it.
    KelRef<KelView> replaced(childListGet(index));
    view->setParent(this);
    childListSet(index, view);
    // The old view keeps its parent if it was put back into the same cell or still occupies
    // another one.
    if (replaced && replaced != view && childIndex(replaced) < 0)
        replaced->setParent(nullptr);
}

void KelGrid::rewind()
{
    // With an empty list the cursor is left alone; next() pulls it back into range.
    if (childListLength() > 0)
        cellCursor = 0;
}

// Returns the cell at the cursor and advances, appending an empty view when the cursor is at the
// end of the list. A full walk therefore completes a short list. It must stop after numRows *
// numColumns calls, or the list grows beyond the grid.
KelRef<KelView> KelGrid::next()
{
    if (cellCursor < 0 || cellCursor > childListLength())
        cellCursor = childListLength();
    if (cellCursor == childListLength())
        createEmptyView(cellCursor);
    KelRef<KelView> cell(childListGet(cellCursor));
    ++cellCursor;
    return cell;
}

// A negative index gives a loose cell that the caller places itself, as setSize does. An index
// inside the list overwrites that entry without detaching the old view, which is the caller's job,
// and a larger one appends at the end whatever its value.
KelRef<KelView> KelGrid::createEmptyView(long index)
{
    KelRef<KelView> cell(new KelEmptyView);
    KelView* v = cell;
    v->setParent(this);
    if (index >= 0) {
        if (index < childListLength())
            childListSet(index, v);
        else
            childListAdd(v);
    }
    v->parentChanged();
    v->borderIsShowing(false);
    v->borderHeightIsShowing(false);
    v->filledIsShowing(false);
    v->filledHeightIsShowing(false);
    v->marginIsShowing(false);
    v->titleIsShowing(false);
    v->resizeHorizontal(false);
    v->resizeVertical(false);
    // The new cell takes over the grid's show and rearrange states and its hint setting, so it
    // behaves like its neighbours when created in the middle of an edit.
    v->state(kelShowState, state(kelShowState));
    v->state(kelRearrangeState, state(kelRearrangeState));
    v->setDrawRearrangeHints(getDrawRearrangeHints());
    if (!showEmptyStyle)
        v->setStyle(kSameAsParent);
    return cell;
}

// Searches from start to the end and then wraps to the front. With 6 cells and start 4 the order
// is 4, 5, 0, 1, 2, 3. Start is clamped, so -1 begins at the first cell and a value past the end
// searches the whole list.
long KelGrid::firstEmptyCell(long start)
{
    const long n = childListLength();
    start = std::clamp<long>(start, 0, n);
    for (long i = start; i < n; ++i)
        if (isEmptyCell(i))
            return i;
    for (long i = 0; i < start; ++i)
        if (isEmptyCell(i))
            return i;
    return -1;
}

// The view already in the cell loses its parent link before it is replaced, unless it is the same
// view. The index must not be negative; callers check this.
long KelGrid::replaceCell(KelRef<KelView> view, long index)
{
    if (KelView* present = index < childListLength() ? childListGet(index) : nullptr)
        if (present != static_cast<KelView*>(view))
            present->setParent(nullptr);
    return KelContainer::setChild(view, index);
}

// Looks at the cells from the given row and column onwards and stops at the first view that is not
// empty. Detaching is reached only if none was found, so it affects empty views alone.
bool KelGrid::viewFound(long row, long column, long, long, bool detach)
{
    const long n = childListLength();
    auto inRange = [&](long r, long c) { return r >= row && c >= column; };
    for (long r = 0; r < numRows; ++r)
        for (long c = 0; c < numColumns; ++c) {
            const long i = r * numColumns + c;
            if (inRange(r, c) && i < n && childListGet(i) && !childListGet(i)->isEmptyView())
                return true;
        }
    if (detach)
        for (long r = 0; r < numRows; ++r)
            for (long c = 0; c < numColumns; ++c) {
                const long i = r * numColumns + c;
                if (inRange(r, c) && i < n && childListGet(i))
                    childListGet(i)->setParent(nullptr);
            }
    return false;
}

bool KelGrid::canShrink(long rows, long columns, bool detach)
{
    // Shrinking from 3 by 3 to 2 by 2 checks cells 6, 7 and 8 for the lost row and cells 2, 5 and
    // 8 for the lost column. A count that stays the same or grows needs no check.
    if (rows < numRows && viewFound(rows, 0, numRows, numColumns, detach))
        return false;
    if (columns >= numColumns)
        return true;
    return !viewFound(0, columns, numRows, numColumns, detach);
}

void KelGrid::setSize(long rows, long columns, bool fill)
{
    // The whole check runs before any cell is detached, so a refusal
    // leaves every cell in its grid.
    if (rows < 1 || columns < 1 || rows > 0xffff || columns > 0xffff || std::int64_t(rows) * columns > kMaxCells
        || !canShrink(rows, columns, false)) {
        kelBeep(kelSimpleBeep);
        return;
    }
    // The same walk again, this time cutting the parent links of the empty cells that fall outside
    // the new size.
    canShrink(rows, columns, true);
    if (rows != numRows || columns != numColumns) {
        createGeometryLists(rows, columns);
        initGeometryList(rowGeometry, rowGeometryCount);
        initGeometryList(columnGeometry, columnGeometryCount);
    }
    // The old counts are still needed here and for the old indexes below, so numRows and
    // numColumns are assigned last.
    rowJustification = fitJustification(rowJustification, numRows, rows);
    columnJustification = fitJustification(columnJustification, numColumns, columns);
    if (fill) {
        KelSeq cells;
        const long n = childListLength();
        for (long r = 0; r < rows; ++r)
            for (long c = 0; c < columns; ++c) {
                // Views keep their row and column, so their index changes with the column count.
                // Going from 2 by 2 to 2 by 3, the view at index 2 moves to index 3, and new empty
                // views take indexes 2 and 5.
                const long old = r * numColumns + c;
                KelView* v = r < numRows && c < numColumns && old < n ? childListGet(old) : nullptr;
                KelRef<KelView> cell(v);
                if (!v)
                    cell = createEmptyView(-1);
                // The new list's count on the cell; the old list's goes
                // with the assignment.
                static_cast<KelView*>(cell)->incrementRefCount();
                cells.pushFunc4(static_cast<long>(reinterpret_cast<std::uintptr_t>(static_cast<KelView*>(cell))));
            }
        childListAssign(cells);
    }
    // Without fill, the counts change but the child list keeps its old order and length.
    numRows = static_cast<std::uint16_t>(rows);
    numColumns = static_cast<std::uint16_t>(columns);
    cellCursor = 0;
}

void KelGrid::setEmptyViewStyle(bool show)
{
    // The setting is stored for cells created later; the loop brings the present empty cells into
    // line and leaves other views untouched.
    showEmptyStyle = show;
    for (long i = 0; i < childListLength(); ++i) {
        KelView* v = childListGet(i);
        if (!v || !v->isEmptyView())
            continue;
        v->setStyle(show ? kEmptyViewStyle : kSameAsParent);
        v->calcStyle(true);
    }
}

// ==== inserting, deleting, selecting ===============================================================

long KelGrid::insertChild(KelRef<KelView> child)
{
    if (!static_cast<KelView*>(child))
        return -1;
    // An empty cell is used before the list is extended. With no empty cell and a full list, the
    // view is refused with -1.
    const long empty = firstEmptyCell(0);
    if (empty >= 0)
        return replaceCell(child, empty);
    if (childListLength() < cellCount())
        return KelContainer::insertChild(child);
    return -1;
}

long KelGrid::insertChild(KelRef<KelView> child, long index)
{
    KelView* view = child;
    if (!view || view == this || index < 0)
        return -1;
    const long n = childListLength();
    if (index < n) {
        // Outside rearrangement an occupied cell is overwritten and its view detached. During
        // rearrangement the occupant stays: a container that accepts the child receives it, and
        // the index returned is still this grid's cell.
        if (isEmptyCell(index) || !viewIsRearranging())
            return replaceCell(child, index);
        if (auto* inner = dynamic_cast<KelContainer*>(childListGet(index)))
            if (inner->canAcceptChild(child, -1, -1, true, 1)) {
                inner->insertChild(child, 0);
                return index;
            }
    } else if (index < cellCount()) {
        // The cells before it are filled first, so the view lands in the
        // cell asked for and the list stays in row-major order.
        while (childListLength() < index)
            createEmptyView(childListLength());
        return KelContainer::setChild(child, index);
    }
    // Reached for an occupied cell that could not take the child and for an index past the last
    // cell. The search starts at the index asked for and wraps.
    const long empty = firstEmptyCell(index);
    return empty < 0 ? -1 : replaceCell(child, empty);
}

long KelGrid::insertChild(KelRef<KelView> child, KelPoint point, KelPoint offset, bool place)
{
    if (!static_cast<KelView*>(child))
        return -1;
    // The cell is found from the point as passed in, while the translated copy is used just to ask
    // a nested container whether it accepts the child.
    const long index = cellAt(point);
    KelPoint inside = point;
    if (KelContainer* parent = getParentContainer())
        translateToDrawable(parent, inside);
    if (index < 0 || index >= childListLength())
        return insertChild(child);
    if (isEmptyCell(index)) {
        // The reference keeps the empty view alive while it is detached and taken out of the grid.
        KelRef<KelView> present(childListGet(index));
        present->setParent(nullptr);
        removeChildView(index, *present);
        return KelContainer::setChild(child, index);
    }
    if (auto* inner = dynamic_cast<KelContainer*>(childListGet(index)))
        if (inner->canAcceptChild(child, inside.x, inside.y, false, 1)) {
            // Both points are converted to the nested container's coordinates before it takes
            // over. The result is then an index in that container, not in this grid.
            inner->translateToDrawable(this, offset);
            inner->translateToDrawable(this, point);
            return inner->insertChild(child, point, offset, place);
        }
    const long empty = firstEmptyCell(index);
    if (empty < 0)
        return -1;
    KelRef<KelView> present(childListGet(empty));
    present->setParent(nullptr);
    removeChildView(empty, *present);
    return KelContainer::setChild(child, empty);
}

// The cell is refilled with an empty view, so the list keeps its length and no other view changes
// place. The removed view is returned without a parent, or a null reference if the index is out of
// range.
KelRef<KelView> KelGrid::deleteChild(long index)
{
    if (index < 0 || index >= cellCount() || index >= childListLength())
        return KelRef<KelView>();
    KelRef<KelView> removed(childListGet(index));
    // The parent link must be cut before createEmptyView overwrites the entry, since that call
    // does not do it.
    if (removed)
        removed->setParent(nullptr);
    createEmptyView(index);
    // Passing false marks the geometry dirty, so the bands are measured again without the removed
    // view.
    requestNewBounds(this, false);
    return removed;
}

bool KelGrid::canAcceptChild(KelRef<KelView> view, long x, long y, bool anyPosition, long count)
{
    if (!anyPosition) {
        KelPoint inside(x, y);
        if (KelContainer* parent = getParentContainer())
            translateToDrawable(parent, inside);
        const long index = cellAt(inside);
        if (isEmptyCell(index))
            return true;
        if (index >= 0 && index < childListLength())
            if (auto* inner = dynamic_cast<KelContainer*>(childListGet(index)))
                if (inner->canAcceptChild(view, inside.x, inside.y, false, count))
                    return true;
    }
    // An occupied cell under the point is not a refusal: one empty cell anywhere is enough,
    // because the insert methods move on to the next empty cell.
    return firstEmptyCell(0) >= 0;
}

KelRef<KelView> KelGrid::selectChild(KelPoint point)
{
    long row = 0;
    long column = 0;
    findDimension(row, column, point.x, point.y);
    KelRef<KelView> cell = gridChild(column, row);
    KelView* v = cell;
    // A click on an empty or missing cell selects the grid itself, so the placeholder views cannot
    // be selected this way.
    if (!v || v->isEmptyView())
        return KelRef<KelView>(this);
    return KelContainer::selectChild(point);
}

KelView* KelGrid::getViewFromPoint(KelPoint& point, bool all)
{
    KelView* found = KelContainer::getViewFromPoint(point, all);
    // One of the grid's own empty views is reported as the grid, and the point is converted to
    // match. With a cell offset of (30, 40) and a grid offset of (10, 10), point (5, 5) becomes
    // (25, 35). Empty views belonging to another parent are returned as found.
    if (found && found != this && found->isEmptyView() && found->getParentView() == this) {
        point += found->getBoundsOffset();
        point -= getBoundsOffset();
        return this;
    }
    return found;
}

// ==== rearrangement ================================================================================

KelObject* KelGrid::rrGetParentObjectAndIndexesFromPoint(const KelPoint& point, long& hintIndex, long& insertIndex,
                                                         KelObject*& parent)
{
    // Both indexes name the same cell, since dropping fills a cell and does not insert between
    // two. The index is -1 if the grid has no bands.
    const long index = cellAt(point - getBoundsOffset());
    hintIndex = index;
    insertIndex = index;
    parent = this;
    return this;
}

void KelGrid::rrDrawDropHint(KelDragDropData& data, bool atCurrentPoint)
{
    const long h = data.fDestinationIndex;
    // Without a valid destination cell, the base class draws its own hint.
    if (h < 0 || h >= childListLength() || !childListGet(h)) {
        KelContainer::rrDrawDropHint(data, atCurrentPoint);
        return;
    }
    // A grid with a window of its own has its cells in that window.
    const KelPoint origin = isOwnWindow() ? KelPoint(0, 0) : getBoundsOffset();
    const KelRect cell = childListGet(h)->getBounds() - origin;
    const KelColor select = getStyle() ? getStyle()->getSelectFilledColor() : KelColor(0, 0, 0);
    // Its low 28 bits inverted, within the colour's 24.
    const KelColor inverted((RGB(select.red(), select.green(), select.blue()) ^ 0x0FFFFFFF) & 0x00FFFFFF);
    // Three nested frames, inset by 1, 2 and 3. The middle one is black, which exclusive-or leaves
    // invisible, so the two coloured frames show with a gap between them.
    const KelColor colours[3] = { inverted, KelColor(0, 0, 0), inverted };
    KelDC dc(*this, false);
    dc.setDisplayFilled(false);
    dc.setLineThickness(1);
    dc.setLineType(kelSolidLine);
    dc.setLineMode(kelXorLine);
    // Drawn exclusive-or: drawing the same three again erases them.
    for (long i = 0; i < 3; ++i) {
        dc.setLineColor(colours[i]);
        dc.drawRect(KelRect(cell.left + i + 1, cell.top + i + 1, cell.right - i - 1, cell.bottom - i - 1));
    }
}

void KelGrid::rrMoveChild(KelPoint& point, KelRef<KelView>& view, KelRect&)
{
    if (!static_cast<KelView*>(view))
        return;
    // Target and present cell are both found before anything changes, and the extra reference
    // keeps the view alive while its old cell is emptied.
    const long target = cellAt(point - getBoundsOffset());
    const long present = childIndex(view);
    KelRef<KelView> kept(view);
    // Emptying the old cell first makes it available again. In a full 2 by 2 grid, moving the view
    // in cell 0 onto cell 1 searches 1, 2, 3 and 0, and the view returns to cell 0.
    if (present >= 0)
        deleteChild(present);
    if (isEmptyCell(target)) {
        replaceCell(kept, target);
        return;
    }
    const long empty = firstEmptyCell(target);
    if (empty >= 0)
        replaceCell(kept, empty);
}

void KelGrid::rrInsertChild(KelPoint& point, KelRef<KelView>& view, KelRect& rect)
{
    if (!static_cast<KelView*>(view))
        return;
    const long target = cellAt(point - getBoundsOffset());
    // An occupied target sends the view to the next empty cell, wrapping round at the end. Only a
    // grid with no empty cell hands the drop to its parent, with the point unchanged.
    const long cell = isEmptyCell(target) ? target : firstEmptyCell(target);
    if (cell >= 0) {
        replaceCell(view, cell);
        return;
    }
    if (KelContainer* parent = getParentContainer())
        parent->rrInsertChild(point, view, rect);
}

KEL_GLUE_WITHOUT_MEMBERS(KelGrid, KelProportionalBox, KEL_VIEWS)
