// The row-column grid: its sizes and grid bands, a cell's place in its
// column, the cell under a point, the cells filled, emptied and replaced,
// the counts changed and refused, and its stored form.
#include <grid.hpp>

#include "boxes/tests/boxfixture.hpp"
#include "tests/fixtures/tableslot.hpp"

#include <table.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Grid = StyledTest;

// A grid of the counts whose every cell is an empty view.
KelRef<KelGrid> filledGrid(long rows, long columns)
{
    // A new grid starts at 2 by 2 with no children at all; the true passed to setSize is what puts
    // an empty view in each cell at once.
    KelRef<KelGrid> grid(new KelGrid);
    grid->setSize(rows, columns, true);
    return grid;
}

// A grid of the counts whose every cell holds a view of 5 by 5 pixels.
KelRef<KelGrid> smallCells(long rows, long columns)
{
    // The grid must be filled first, since gridChild replaces a cell and ignores a place outside
    // the counts. It takes the column before the row, the reverse of setSize.
    KelRef<KelGrid> grid = filledGrid(rows, columns);
    for (long r = 0; r < rows; ++r)
        for (long c = 0; c < columns; ++c)
            grid->gridChild(new SizedView(5, 5, 5), c, r);
    // Scans the new views, so callers can ask for sizes without a scan of their own.
    grid->computeGeometry();
    return grid;
}

// Which cells hold an empty view ('.') and which content ('V').
std::string cells(KelGrid& grid)
{
    // The string runs row by row: in a 2 by 2 grid, character 2 is row 1, column 0. It covers the
    // whole child list, which can be longer than rows * columns after a shrink without fill.
    std::string s;
    for (long i = 0; i < grid.numChildren(); ++i)
        s += grid.childView(i)->isEmptyView() ? '.' : 'V';
    return s;
}

// Callers read the children's bounds straight after this, so the placing has to be done by the
// time setBounds returns.
void layOut(KelGrid& grid, long width, long height)
{
    grid.isResizing(true);
    grid.setBounds(KelRect(0, 0, width, height), true, true, true);
}

TEST_F(Grid, SizesAreTheRowsAndColumnsWithTheirMarginsAndGridLines)
{
    KelRef<KelGrid> grid = smallCells(2, 2);
    grid->internalMarginIsShowing(true);
    grid->isResizing(true);
    // Four cells below 10 pixels, each column at least 10, with 2 * 8 of margin per
    // column; no grid lines outside rearrangement.
    EXPECT_EQ(grid->minDrawableWidth(), 52);
    // The 32 is the part of the 52 that no cell can use: 2 columns * 16 of margin, leaving 20 for
    // two columns of 10.
    EXPECT_EQ(grid->internalGridWidth(), 32);

    KelRef<KelGrid> three = smallCells(1, 3);
    three->isResizing(true);
    // Measured before rearrangement starts, so the later check sees only what the grid lines add:
    // 2 bands * 3 pixels = 6, whatever the margins are.
    const long plain = three->minDrawableWidth();
    three->rearrangeView();
    ASSERT_TRUE(three->viewIsRearranging());
    three->isResizing(true);
    EXPECT_EQ(three->gridLineThickness(), 3);
    EXPECT_EQ(three->minDrawableWidth(), plain + 6) << "two grid-line bands between three columns";
}

TEST_F(Grid, ACellNarrowerThanItsColumnIsPlacedByTheColumnsJustification)
{
    struct Case {
        const char* justification;
        long left;
    };
    // A 30-pixel view in a 50-pixel column leaves 20 over: R puts all of it on the left, L none, C
    // half. An unknown letter such as x falls back to the centre.
    const Case cases[] = { { "R", 20 }, { "L", 0 }, { "C", 10 }, { "x", 10 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.justification);
        // One column of two rows: the first cell makes the column 50 wide,
        // the second may be no wider than 30.
        KelRef<KelGrid> grid(new KelGrid);
        // The lefts expected below are counted from 0, so a frame would shift them.
        noFrame(*grid);
        grid->setSize(2, 1, true);
        // One letter per column. It is set after setSize because setSize fits the justification
        // strings to the new counts.
        grid->columnJustification = KelString(c.justification, 0);
        grid->gridChild(new SizedView(KelGeometry(50, 50, 50), KelGeometry(10, 10, 10)), 0, 0);
        // The plain pointer is good only while the grid holds the view. The column offers 50
        // pixels and the view takes its limit of 30, not the 20 given last.
        SizedView* narrow = new SizedView(KelGeometry(10, 30, 20), KelGeometry(10, 10, 10));
        grid->gridChild(narrow, 0, 1);
        grid->computeGeometry();
        layOut(*grid, 50, 20);
        EXPECT_EQ(grid->columnGeometry[0].fCurrent, 50);
        EXPECT_EQ(narrow->getBounds().left, c.left);
        EXPECT_EQ(narrow->getBounds().width(), 30);
        // Row 0 is 10 high, so row 1 starts at 10.
        EXPECT_EQ(narrow->getBounds().top, 10);
    }
}

// Cells filled after the last scan, then the grid laid out at once: the
// columns are those of the cells, not of the empty cells they replaced.
TEST_F(Grid, AGridLaidOutBeforeItsSizesAreAskedPlacesItsCurrentCells)
{
    KelRef<KelGrid> grid = filledGrid(1, 2);
    noFrame(*grid);
    // This scan and the width asked for below leave sizes of the empty cells behind. If the
    // insertions did not make them stale, the views would be placed in columns of 15.
    grid->computeGeometry();
    grid->isResizing(true);
    ASSERT_EQ(grid->desiredDrawableWidth(), 30) << "two empty cells of 15";
    auto* first = new SizedView(KelGeometry(30, 30, 30), KelGeometry(10, 10, 10));
    auto* second = new SizedView(KelGeometry(40, 40, 40), KelGeometry(10, 10, 10));
    grid->insertChild(first);
    grid->insertChild(second);
    // No computeGeometry comes first: setBounds itself has to notice the changed cells. 70 is 30 +
    // 40, so each column gets just its view's width.
    grid->setBounds(KelRect(0, 0, 70, 10), true, true, true);
    EXPECT_EQ(first->getBounds(), KelRect(0, 0, 30, 10));
    EXPECT_EQ(second->getBounds(), KelRect(30, 0, 70, 10));
    EXPECT_EQ(grid->desiredDrawableWidth(), 70);
}

TEST_F(Grid, APointAtTheEndOfAColumnsBandIsInThatColumnAndOnePixelFurtherInTheNext)
{
    KelRef<KelGrid> grid = smallCells(2, 2);
    grid->internalMarginIsShowing(true);
    layOut(*grid, 52, 52);
    ASSERT_EQ(grid->columnGeometry[0].fCurrent, 10);
    // The band of column 0 is margin, cell and margin, 26 pixels. Its end is inclusive: 26 is
    // still column 0, and 27 is column 1.
    const long end = 8 + 10 + 8;
    long row = -1;
    long column = -1;
    // The results come back through the first two arguments, row before column, while the point is
    // given as x before y.
    grid->findDimension(row, column, end, 0);
    EXPECT_EQ(column, 0);
    EXPECT_EQ(row, 0);
    grid->findDimension(row, column, end + 1, end + 1);
    EXPECT_EQ(column, 1);
    EXPECT_EQ(row, 1);
    grid->findDimension(row, column, 0, 1000);
    EXPECT_EQ(row, 1) << "beyond the grid: the last row";
}

TEST_F(Grid, InsertingFillsAnEmptyCellAndAFullGridRefuses)
{
    KelRef<KelGrid> grid = filledGrid(2, 2);
    // The return value is the index where the view landed. Cell 1 is skipped on purpose, to be
    // found by the insertion without an index.
    EXPECT_EQ(grid->insertChild(new SizedView(5, 5, 5), 0), 0);
    EXPECT_EQ(grid->insertChild(new SizedView(5, 5, 5), 2), 2);
    EXPECT_EQ(grid->insertChild(new SizedView(5, 5, 5), 3), 3);
    ASSERT_EQ(cells(*grid), "V.VV");
    // This reference keeps the empty view alive after it is replaced, so its parent can still be
    // read.
    KelRef<KelView> empty(grid->childView(1));
    EXPECT_EQ(grid->insertChild(new SizedView(5, 5, 5)), 1);
    EXPECT_EQ(empty->getParent(), nullptr) << "the empty cell it replaced keeps no parent";
    EXPECT_EQ(cells(*grid), "VVVV");
    KelRef<KelView> extra(new SizedView(5, 5, 5));
    // A refusal returns -1 and leaves the view without a parent, so the caller can still use it
    // elsewhere.
    EXPECT_EQ(grid->insertChild(extra), -1);
    EXPECT_EQ(grid->numChildren(), 4);
    EXPECT_EQ(extra->getParent(), nullptr);
    // Filling and emptying swap views in place; only the counts decide how many children there
    // are.
    EXPECT_FALSE(grid->numChildrenChanges());

    // The child list is made on the first insertion: it grows from 0 to the 4 cells of the default
    // counts before index 3 is used.
    KelRef<KelGrid> bare(new KelGrid);
    ASSERT_EQ(bare->numChildren(), 0);
    EXPECT_EQ(bare->insertChild(new SizedView(5, 5, 5), 3), 3) << "the last cell of a grid not yet filled";
    EXPECT_EQ(cells(*bare), "...V");
    EXPECT_EQ(bare->insertChild(new SizedView(5, 5, 5), 4), 0) << "past the cells: the first empty one";
}

TEST_F(Grid, AViewDroppedAtAPointTakesThatCellOrTheNextEmptyOne)
{
    KelRef<KelGrid> grid = filledGrid(2, 2);
    grid->computeGeometry();
    layOut(*grid, 30, 30);
    // Cell 2 is row 1, column 0.
    const KelPoint overTwo(2, 20);
    // The view passed is null, so the answer rests on the grid's own state: the same call is true
    // while a cell is empty and false once all four hold content.
    EXPECT_TRUE(grid->canAcceptChild(KelRef<KelView>(), overTwo.x, overTwo.y, false, 1));
    KelView* first = new SizedView(5, 5, 5);
    EXPECT_EQ(grid->insertChild(first, overTwo, KelPoint(), false), 2);
    EXPECT_EQ(first->getParent(), grid);
    // Cell 2 is now taken, so the search moves on to cell 3. The two insertions after it, given no
    // point, fill cells 0 and 1.
    EXPECT_EQ(grid->insertChild(new SizedView(5, 5, 5), overTwo, KelPoint(), false), 3);
    grid->insertChild(new SizedView(5, 5, 5));
    grid->insertChild(new SizedView(5, 5, 5));
    ASSERT_EQ(cells(*grid), "VVVV");
    EXPECT_FALSE(grid->canAcceptChild(KelRef<KelView>(), overTwo.x, overTwo.y, false, 1));
    EXPECT_EQ(grid->insertChild(new SizedView(5, 5, 5), overTwo, KelPoint(), false), -1);
    EXPECT_EQ(grid->numChildren(), 4);
}

TEST_F(Grid, DeletingLeavesAnEmptyCellAndOnlyCellsCanBeDeletedOrReached)
{
    KelRef<KelGrid> grid = filledGrid(2, 2);
    KelRef<KelView> view(new SizedView(5, 5, 5));
    grid->insertChild(view, 2);
    // The removed view is handed back and a new empty view takes its place, so the number of
    // children does not drop and the indexes of the others do not move.
    KelRef<KelView> removed = grid->deleteChild(2);
    EXPECT_EQ(static_cast<KelView*>(removed), static_cast<KelView*>(view));
    EXPECT_EQ(view->getParent(), nullptr);
    EXPECT_EQ(cells(*grid), "....");
    EXPECT_EQ(grid->childView(2)->getParent(), grid);

    // Shrunk without fill, the child list is longer than the cells: the
    // entries past them are no cells.
    grid->setSize(1, 2, false);
    ASSERT_EQ(grid->numChildren(), 4);
    EXPECT_FALSE(static_cast<KelView*>(grid->deleteChild(2))) << "index rows * columns";
    EXPECT_EQ(grid->numChildren(), 4);
    // Deleting an empty cell works too: it yields the old empty view. The range check is on the
    // index, not on the content.
    EXPECT_TRUE(static_cast<KelView*>(grid->deleteChild(1))) << "the last cell";
    EXPECT_FALSE(static_cast<KelView*>(grid->deleteChild(-1)));
    // Column 0, row 1 would be index 2, which the list of 4 still has. The place must be checked
    // against the counts, not the list's length; otherwise a leftover view would be returned.
    EXPECT_FALSE(static_cast<KelView*>(grid->gridChild(0, 1)));
    EXPECT_FALSE(static_cast<KelView*>(grid->gridChild(2, 0)));
    EXPECT_TRUE(static_cast<KelView*>(grid->gridChild(1, 0)));
    KelRef<KelView> outside(new SizedView(5, 5, 5));
    // The setter drops a view meant for a place outside the counts and does not adopt it.
    grid->gridChild(outside, 0, 1);
    EXPECT_EQ(cells(*grid), "....");
    EXPECT_EQ(outside->getParent(), nullptr);
}

TEST_F(Grid, GrowingKeepsTheCellsAndShrinkingOverContentIsRefusedWithNothingChanged)
{
    KelRef<KelGrid> grid = filledGrid(2, 2);
    KelView* first = new SizedView(5, 5, 5);
    grid->insertChild(first, 0);
    // Adding a row leaves the indexes alone, since an index is row * columns + column and the
    // columns stay at 2. The new row gets the default letter C.
    grid->setSize(3, 2, true);
    EXPECT_EQ(grid->numRows, 3);
    EXPECT_EQ(cells(*grid), "V.....");
    EXPECT_EQ(grid->childView(0), first);
    EXPECT_STREQ(static_cast<const char*>(grid->rowJustification), "CCC");
    EXPECT_STREQ(static_cast<const char*>(grid->columnJustification), "CC");

    // Index 5 is row 2, column 1, in the row that the next call tries to remove.
    grid->insertChild(new SizedView(5, 5, 5), 5);
    grid->setSize(2, 2, true);
    EXPECT_EQ(grid->numRows, 3) << "row 2 holds a view";
    EXPECT_EQ(grid->numChildren(), 6);

    // Row 2 is empty but column 1 holds a view: the refusal comes after
    // the rows were examined, and must not have detached them.
    grid->deleteChild(5);
    // Index 1 is row 0, column 1. Going to 2 by 1 would drop the empty row 2 and also this column,
    // so one count could shrink and the other could not; neither may change.
    grid->insertChild(new SizedView(5, 5, 5), 1);
    grid->setSize(2, 1, true);
    EXPECT_EQ(grid->numRows, 3);
    EXPECT_EQ(grid->numColumns, 2);
    EXPECT_STREQ(static_cast<const char*>(grid->rowJustification), "CCC");
    // A cell detached before the refusal would show here as a child without a parent, though the
    // counts still looked right.
    for (long i = 0; i < grid->numChildren(); ++i)
        EXPECT_EQ(grid->childView(i)->getParent(), grid) << "cell " << i;

    // The row alone can go, and its justification letter goes with it.
    grid->setSize(2, 2, true);
    EXPECT_EQ(grid->numRows, 2);
    EXPECT_EQ(cells(*grid), "VV..");
    EXPECT_STREQ(static_cast<const char*>(grid->rowJustification), "CC");
}

TEST_F(Grid, CountsWhoseCellsTheChildListCannotHoldAreRefused)
{
    KelRef<KelGrid> grid = filledGrid(2, 2);
    // Each count is fine alone; it is the product, 40000 cells, that is too large.
    grid->setSize(200, 200, true);
    EXPECT_EQ(grid->numRows, 2);
    EXPECT_EQ(grid->numChildren(), 4);
    // No fill, so the limit is tested without making a view for each cell.
    grid->setSize(1, KelGrid::kMaxCells, false);
    EXPECT_EQ(grid->numColumns, KelGrid::kMaxCells) << "the largest that fits";

    KelRef<KelGrid> stored(new KelGrid);
    KelTable descriptor, local;
    // Stored counts pass the same product check, and a refused pair leaves the default 2 by 2.
    descriptor.set(KelAtom("Number Of Rows"), KelData(short(200)));
    descriptor.set(KelAtom("Number Of Columns"), KelData(short(200)));
    stored->setProperties(descriptor, local, false);
    EXPECT_EQ(stored->numRows, 2);
    EXPECT_EQ(stored->numColumns, 2);
}

TEST_F(Grid, OverAnEmptyCellThePointFindsTheGrid)
{
    KelRef<KelGrid> grid = filledGrid(1, 2);
    noFrame(*grid);
    SizedView* view = new SizedView(20, 20, 20);
    grid->insertChild(view, 1);
    grid->computeGeometry();
    layOut(*grid, 60, 20);
    grid->showView();
    // The empty cell is shown too, so the grid is not found merely because the cell was hidden.
    for (long i = 0; i < grid->numChildren(); ++i)
        grid->childView(i)->showView();
    // The point is passed by reference and may be rewritten in the found view's coordinates, so it
    // is checked after the call.
    KelPoint overEmpty(5, 5);
    EXPECT_EQ(grid->getViewFromPoint(overEmpty, true), grid);
    EXPECT_EQ(overEmpty, KelPoint(5, 5)) << "in the grid's coordinates";
    EXPECT_EQ(static_cast<KelView*>(grid->selectChild(KelPoint(5, 5))), static_cast<KelView*>(grid));
    // Taken from the view's real bounds, so the check does not depend on how the 60 pixels are
    // shared between the columns.
    KelPoint overView(view->getBounds().left + 2, 5);
    EXPECT_EQ(grid->getViewFromPoint(overView, true), view);
}

TEST_F(Grid, TheStoredFormReadsTheOlderNamesAndFillsTheCellsFirst)
{
    KelRef<KelGrid> grid(new KelGrid);
    KelTable descriptor, local;
    // The older name has a small "of". The three letters of the row justification fit only if this
    // count is read.
    descriptor.set(KelAtom("Number of Rows"), KelData(short(3)));
    descriptor.set(KelAtom("Number Of Columns"), KelData(short(0)));
    descriptor.set(KelAtom("Row Justification"), KelData(KelString("LCR", 0)));
    descriptor.set(KelAtom("Grid Margin Width"), KelData(4L));
    grid->setProperties(descriptor, local, false);
    EXPECT_EQ(grid->numRows, 3);
    EXPECT_EQ(grid->numColumns, 2) << "a count below 1 is the default";
    EXPECT_STREQ(static_cast<const char*>(grid->rowJustification), "LCR");
    EXPECT_EQ(grid->gridMarginWidth, 4);

    KelRef<KelGrid> fresh(new KelGrid);
    // getProperties returns a new table by reference and the caller must delete it, hence the
    // unique_ptr around its address.
    const std::unique_ptr<KelTable> tableOwned(&fresh->getProperties(false));
    KelTable& table = *tableOwned;
    EXPECT_EQ(fresh->numChildren(), 4) << "the child list made whole first";
    // A count equal to the default is not written. The grid read above has 3 rows, so its count is
    // written, under the current name.
    EXPECT_FALSE(table.entryExists(KelAtom("Number Of Rows")));
    const std::unique_ptr<KelTable> writtenOwned(&grid->getProperties(false));
    KelTable& written = *writtenOwned;
    EXPECT_EQ(static_cast<long>(written.get(KelAtom("Number Of Rows"))), 3);
    EXPECT_EQ(grid->getPrettyName().compare("Row-Column Group"), 0);
}

// Records the drops a grid hands up.
struct DropParent : KelContainer {
    // Only records the view: it is not adopted, so the test can see that the grid left it without
    // a parent. The pointer does not own it.
    void rrInsertChild(KelPoint&, KelRef<KelView>& view, KelRect&) override { fHanded = view; }
    KelView* fHanded { nullptr };
};

TEST_F(Grid, RearrangedViewsLandInEmptyCellsAndAFullGridHandsTheDropUp)
{
    KelRef<KelGrid> grid = smallCells(2, 2);
    layOut(*grid, 20, 20);
    // The reference keeps the view alive while it is out of its cell during the move.
    KelRef<KelView> moved(grid->childView(0));
    KelView* atTwo = grid->childView(2);
    // Over cell 2, occupied: the only empty cell is the one it left.
    KelPoint overTwo(2, 15);
    KelRect rect;
    // The view leaves cell 0 before a place is sought. Cells 2 and 3 are full, so it ends up back
    // in 0, and the view in cell 2 is not pushed out.
    grid->rrMoveChild(overTwo, moved, rect);
    EXPECT_EQ(grid->childView(0), static_cast<KelView*>(moved));
    EXPECT_EQ(moved->getParent(), grid);
    EXPECT_EQ(grid->childView(2), atTwo);
    EXPECT_EQ(cells(*grid), "VVVV");

    KelRef<KelContainer> parent(new DropParent);
    // A full grid needs a parent to hand the drop to.
    parent->insertChild(KelRef<KelView>(grid));
    KelRef<KelView> dropped(new SizedView(5, 5, 5));
    grid->rrInsertChild(overTwo, dropped, rect);
    EXPECT_EQ(static_cast<DropParent*>(static_cast<KelContainer*>(parent))->fHanded, dropped);
    EXPECT_EQ(dropped->getParent(), nullptr);

    grid->deleteChild(3);
    grid->rrInsertChild(overTwo, dropped, rect);
    EXPECT_EQ(grid->childView(3), static_cast<KelView*>(dropped)) << "the first empty cell after the occupied one";
    long hint = -1;
    long insert = -1;
    KelObject* target = nullptr;
    // Both indexes name the cell under the point even though it is occupied; looking for an empty
    // one is left to the drop itself.
    grid->rrGetParentObjectAndIndexesFromPoint(overTwo, hint, insert, target);
    EXPECT_EQ(hint, 2);
    EXPECT_EQ(insert, 2);
    EXPECT_EQ(target, static_cast<KelObject*>(static_cast<KelGrid*>(grid)));
}

TEST_F(Grid, EmptyCellsTakeTheEmptyStyleOrTheirParentsAndCopiesKeepTheCells)
{
    KelRef<KelGrid> grid = filledGrid(1, 2);
    KelView* view = new SizedView(5, 5, 5);
    grid->insertChild(view, 0);
    const KelAtom before = view->getStyleName();
    // The choice applies to the empty cells already there and is remembered for later ones, as the
    // deletion below shows.
    grid->setEmptyViewStyle(false);
    EXPECT_EQ(grid->childView(1)->getStyleName(), KelAtom("Same As Parent"));
    EXPECT_EQ(view->getStyleName(), before) << "content keeps its style";
    grid->deleteChild(0);
    EXPECT_EQ(grid->childView(0)->getStyleName(), KelAtom("Same As Parent")) << "a new empty cell too";
    grid->setEmptyViewStyle(true);
    EXPECT_EQ(grid->childView(0)->getStyleName(), KelAtom("Empty View Style"));

    // R differs from the default C, so the copy can only have it from this grid.
    grid->rowJustification = KelString("R", 0);
    KelRef<KelGrid> copy(static_cast<KelGrid*>(grid->copy()));
    EXPECT_EQ(copy->numRows, 1);
    EXPECT_EQ(copy->numColumns, 2);
    EXPECT_STREQ(static_cast<const char*>(copy->rowJustification), "R");
    EXPECT_EQ(copy->numChildren(), 2);
    // The cursor stands at 1 * 2, just past the last cell: the walk over the copy's cells ran to
    // its end.
    EXPECT_EQ(copy->cellCursor, 2) << "the geometry was computed over its cells";
}

// The using declaration makes layoutChildren accessible, so that its address can be taken below.
struct OpenBox : KelProportionalBox {
    using KelProportionalBox::layoutChildren;
};

TEST(GridTable, TheGridsOwnOperationsFollowTheBoxsInTheirOrder)
{
    // The order of this list is what is tested. The casts on the last two entries pick one
    // gridChild overload each, the setter before the getter.
    const std::vector<Slot> grid = {
        KEL_SLOT(&KelGrid::gridLineThickness),
        KEL_SLOT(&KelGrid::internalGridWidth),
        KEL_SLOT(&KelGrid::internalGridHeight),
        KEL_SLOT(&KelGrid::rewind),
        KEL_SLOT(&KelGrid::next),
        KEL_SLOT(&KelGrid::computeXOffset),
        KEL_SLOT(&KelGrid::computeYOffset),
        KEL_SLOT(&KelGrid::canShrink),
        KEL_SLOT(&KelGrid::setSize),
        KEL_SLOT(static_cast<void (KelGrid::*)(KelRef<KelView>, long, long)>(&KelGrid::gridChild)),
        KEL_SLOT(static_cast<KelRef<KelView> (KelGrid::*)(long, long)>(&KelGrid::gridChild)),
    };
    // The grid's first operation must take the slot right after layoutChildren.
    long expected = slotOf(&OpenBox::layoutChildren) + 1;
    for (const Slot& s : grid) {
        EXPECT_EQ(s.slot, expected) << s.name;
        // Counts on from the slot found, not the one expected, so one misplaced operation does not
        // make all those after it fail.
        expected = s.slot + 1;
    }
}

} // namespace
