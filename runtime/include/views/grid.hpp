// KelGrid, the row-column group: a proportional box whose children fill a
// fixed number of rows and columns, one child per cell in row-major order
// (index = row * columns + column). A cell without content holds an empty
// view, so the child list always describes the whole grid; inserting fills
// an empty cell and deleting leaves one behind.
#pragma once

#include <geometry.hpp>
#include <propbox.hpp>
#include <viewsglue.hpp>

#include <cstdint>

class KelGrid : public KelProportionalBox {
public:
    KelGrid();
    // The settings; the geometry is rebuilt for the counts.
    KelGrid(const KelGrid& other);
    // Under a compressor.
    KelGrid& operator=(const KelGrid& other);
    ~KelGrid() override;

    KEL_GET_SDO(KelGrid)
    KEL_SET_EQUALTO(KelGrid)

    // The most cells a grid holds: the child list's length limit. Counts
    // whose product exceeds it are refused.
    static constexpr long kMaxCells = 32767;

    KelTable& getProperties(bool forSheet) override;
    using KelProportionalBox::setProperties;
    void setProperties(KelTable& descriptor, KelTable& local, bool forSheet) override;
    // "Row-Column Group".
    KelString getPrettyName() override;

    // Every cell in its band of margin, cell, margin; neighbouring bands
    // are the grid-line thickness apart.
    void setBounds(const KelRect& bounds, bool move, bool resize, bool noInvalidate) override;
    // A changed child makes the rows and columns stale; the container's
    // request follows (a grid keeps its extent).
    void requestNewBounds(KelView* requester, bool fromParent) override;

    // --- the sums of the rows' and columns' sizes with the grid's bands
    long minDrawableWidth() override;
    long maxDrawableWidth() override;
    long minDrawableHeight() override;
    long maxDrawableHeight() override;
    long desiredDrawableWidth() override;
    long desiredDrawableHeight() override;

    // The grid lines between rows and columns while rearranging with hints.
    void draw(KelRect area) override;
    void adjustSize(long width, long height) override { KelView::adjustSize(width, height); }
    // Over an empty cell, the grid itself (the point in the grid's
    // coordinates).
    KelView* getViewFromPoint(KelPoint& point, bool all) override;

    // Inserting and deleting replace cells: the count stays rows * columns.
    bool numChildrenChanges() override { return false; }
    // Each answers the cell index used, -1 when no cell takes the view.
    long insertChild(KelRef<KelView> child, long index) override;
    long insertChild(KelRef<KelView> child, KelPoint point, KelPoint offset, bool place) override;
    long insertChild(KelRef<KelView> child) override;
    // The removed view, an empty cell in its place; an empty handle for an
    // index outside the cells.
    KelRef<KelView> deleteChild(long index) override;
    using KelContainer::deleteChild;
    // The child under the point; the grid itself over an empty cell.
    KelRef<KelView> selectChild(KelPoint point) override;
    using KelContainer::selectChild;
    bool canAcceptChild(KelRef<KelView> view, long x, long y, bool anyPosition, long count) override;

    // --- rearrangement: drops land in cells
    // Both indexes are the index of the cell under the point (relative to
    // the grid's top-left); the grid is the parent.
    KelObject* rrGetParentObjectAndIndexesFromPoint(const KelPoint& point, long& hintIndex, long& insertIndex,
                                                    KelObject*& parent) override;
    // Three nested rectangles inside the cell at the hint index, drawn
    // exclusive-or; any other hint is the container's.
    void rrDrawDropHint(KelDragDropData& data, bool atCurrentPoint) override;
    void rrComputeSelectedView(KelDragDropData&) override { }
    // The view leaves its cell for the one under the point, else the first
    // empty one at or after it.
    void rrMoveChild(KelPoint& point, KelRef<KelView>& view, KelRect& rect) override;
    // The cell under the point when empty, else the first empty one after
    // it; a full grid hands the drop to its parent container.
    void rrInsertChild(KelPoint& point, KelRef<KelView>& view, KelRect& rect) override;

    // --- the grid's own virtual operations, in this order
    // 3 while rearranging with hints drawn, else 0.
    virtual long gridLineThickness();
    // The grid lines and cell margins across all columns (rows).
    virtual long internalGridWidth();
    virtual long internalGridHeight();
    // The cell cursor back to the first cell (when there are children).
    virtual void rewind();
    // The cell at the cursor, an empty one made where the list is short;
    // the cursor moves on.
    virtual KelRef<KelView> next();
    // Where a cell's origin lies: position + offset.
    virtual long computeXOffset(long position, long offset);
    virtual long computeYOffset(long position, long offset);
    // Whether the counts keep every cell with content; with detach, the
    // empty cells outside them lose their parent.
    virtual bool canShrink(long rows, long columns, bool detach);
    // New counts; refused with a beep, and nothing changed, when a cell
    // with content would be lost or the cells would not fit the child
    // list. With fill, the child list becomes rows * columns cells.
    virtual void setSize(long rows, long columns, bool fill);
    // The view into cell (column x, row y); nothing outside the cells.
    virtual void gridChild(KelRef<KelView> view, long x, long y);
    // The child of column x and row y; empty outside the cells.
    virtual KelRef<KelView> gridChild(long x, long y);

    // --- geometry of rows and columns
    void computeGeometry();
    void createGeometryLists(long rows, long columns);
    void initGeometryList(KelCurrentGeometry* list, long count);
    long sumGeometry(KelCurrentGeometry* list, KelContainerEntry entry, long count);
    long minCellWidth();
    long minCellHeight();
    // The row and column of a point in the grid's drawable coordinates.
    void findDimension(long& row, long& column, long x, long y);
    long findDimensionPosition(long start, long position, KelCurrentGeometry* list, long count, long margins);

    // --- cells
    // An empty cell, stored at the index when it is 0 or more.
    KelRef<KelView> createEmptyView(long index);
    // Whether any cell from the row on, or from the column on, holds
    // content; with detach, when none does, those cells lose their parent.
    bool viewFound(long row, long column, long rows, long columns, bool detach);
    void setEmptyViewStyle(bool show);
    // The first empty cell at or after the start, wrapping; -1 when none.
    long firstEmptyCell(long start);
    bool isEmptyCell(long index) const;
    long cellCount() const { return long(numRows) * long(numColumns); }

    std::uint16_t numRows { 2 };
    std::uint16_t numColumns { 2 };
    KelString rowJustification;
    KelString columnJustification;
    KelCurrentGeometry* rowGeometry { nullptr };
    KelCurrentGeometry* columnGeometry { nullptr };
    long gridMarginWidth { 8 };
    long gridMarginHeight { 8 };
    long cellCursor { 0 };
    bool geometryDirty { false };
    bool showEmptyStyle { true };

private:
    // The rows' and columns' geometry allocated for the counts it has.
    long rowGeometryCount { 0 };
    long columnGeometryCount { 0 };
    void copySettings(const KelGrid& other);
    void releaseGeometry();
    long gridSize(KelContainerEntry entry);
    // Detaches the cell at the index and puts the view there.
    long replaceCell(KelRef<KelView> view, long index);
    long cellAt(const KelPoint& point);
};
