// The grid and the bulletin-board box in a dialog being rearranged: the
// board's dot grid and the grid's lines as pictures, the grid's drop hint
// drawn and erased, and a selected child's tracker following the bounds a
// board gives it. Then, without a window, the grid's sheet path and what
// mapping a board does to its children.
#include <bbbox.hpp>
#include <grid.hpp>

#include "boxes/tests/boxfixture.hpp"
#include "rearrange/tests/rrfixture.hpp"
#include "tests/fixtures/golden.hpp"
#include "tests/fixtures/shellwindow.hpp"
#include "tests/fixtures/viewtree.hpp"

#include <viewtracker.hpp>

#include <ddrop.hpp>
#include <table.hpp>

#include <platform/gdi.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using rrtest::Dialog;
using rrtest::DialogWindow;

// The window is opened at this size, and changed() finds pixel (x, y) of a capture at y * kWidth +
// x, so the two constants must agree with the window that is captured.
constexpr long kWidth = 120;
constexpr long kHeight = 80;

// A dialog of 120 x 80 with its own window, whose one view fills it.
class RearrangedDialog : public ShellWindowTest<Dialog, DialogWindow> {
public:
    void SetUp() override
    {
        // Chosen before the window opens, so that nothing in it is drawn under another font
        // setting before the pictures are taken.
        twSetFontRendering(TW_FONTS_BUILTIN);
        openShell(kWidth, kHeight);
    }
    // A grid always has as many children as cells: it goes whole, with
    // its cells, rather than be taken apart.
    void TearDown() override
    {
        // Child 0 is deleted until none is left, because the children behind it move down. The
        // pointer is tested first, since TearDown also runs after a SetUp that failed before there
        // was a shell.
        while (fShell && fShell->numChildren() > 0)
            fShell->deleteChild(0L);
        closeShell();
    }

    // The shell holds the view once it is inserted, so the typed raw pointer handed back is for
    // use within the test and is not to be deleted there.
    template <class V>
    V* top(V* view)
    {
        noFrame(*view);
        fShell->insertChild(KelRef<KelView>(view));
        view->showView();
        // A grid gets its bounds here before the test has given it rows, columns or children. The
        // grid tests therefore repeat this flag and the setBounds call after computeGeometry.
        view->isResizing(true);
        view->setBounds(fShell->getDrawableBounds(), true, true, true);
        return view;
    }
    void rearrange()
    {
        // Called last in a test's preparation: the mode goes on over a finished layout, and the
        // full repaint puts its marks on the screen before a capture.
        fShell->setRearrangeMode(true);
        paint();
    }
    void paint()
    {
        // Invalidating marks the content for drawing, UpdateWindow has the paint message handled
        // at once, and the pump then runs what is still queued. A capture afterwards sees a
        // settled window.
        fShell->invalidateView(true);
        UpdateWindow(fWindow.m_hWnd);
        rrtest::RRDialog::pump();
    }
    // A failed capture is reported with EXPECT, as gtest's ASSERT macros cannot be used in a
    // function that returns a value. Callers compare the result as rows of kWidth pixels from the
    // top.
    std::vector<std::uint32_t> pixels()
    {
        int w = 0;
        int h = 0;
        std::vector<std::uint32_t> p;
        EXPECT_TRUE(twWindowPixels(fWindow.m_hWnd, &w, &h, &p));
        return p;
    }
    // The smallest rectangle holding every pixel that differs.
    static KelRect changed(const std::vector<std::uint32_t>& before, const std::vector<std::uint32_t>& after)
    {
        // The rectangle starts inside out, so the first differing pixel sets its four sides. Right
        // and bottom are exclusive: a lone difference at (5, 7) gives (5, 7, 6, 8). Without a
        // difference it stays (120, 80, -1, -1).
        KelRect r(kWidth, kHeight, -1, -1);
        for (long y = 0; y < kHeight; ++y)
            for (long x = 0; x < kWidth; ++x)
                if (before[y * kWidth + x] != after[y * kWidth + x]) {
                    r.left = std::min(r.left, x);
                    r.top = std::min(r.top, y);
                    r.right = std::max(r.right, x + 1);
                    r.bottom = std::max(r.bottom, y + 1);
                }
        return r;
    }
};

TEST_F(RearrangedDialog, ABulletinBoardShowsItsDotGridAndOutline)
{
    auto* board = top(new KelBBBox);
    // The two steps differ, so a mix-up of the directions would show in the picture.
    board->gridWidth = 10;
    board->gridHeight = 6;
    rearrange();
    expectViewsGolden(fWindow.m_hWnd, "bbbox-dot-grid");
}

TEST_F(RearrangedDialog, TheGridsLinesRunBetweenItsBands)
{
    auto* grid = top(new KelGrid);
    grid->setSize(2, 3, true);
    // The occupied cells hold views of different sizes, 10 and 20, and the rest stay empty, so the
    // picture covers lines beside both kinds of cell.
    grid->gridChild(new SizedView(10, 10, 10), 0, 0);
    grid->gridChild(new SizedView(20, 20, 20), 1, 1);
    grid->computeGeometry();
    grid->isResizing(true);
    grid->setBounds(fShell->getDrawableBounds(), true, true, true);
    rearrange();
    expectViewsGolden(fWindow.m_hWnd, "grid-lines");
}

// The hint has no erase call of its own: the same call made twice must bring back the earlier
// pixels. Each case therefore compares three captures, taken before, between and after the two
// calls.
TEST_F(RearrangedDialog, TheGridsDropHintFramesTheCellAndDrawingItAgainErasesIt)
{
    auto* grid = top(new KelGrid);
    grid->setSize(2, 2, true);
    grid->computeGeometry();
    grid->isResizing(true);
    grid->setBounds(fShell->getDrawableBounds(), true, true, true);
    rearrange();
    struct Case {
        long index;
        bool aroundCell;
    };
    // A grid of two by two has four children, so the cases are the first cell 0, the last cell 3,
    // the index 4 just past the end, and -1.
    const long n = grid->numChildren();
    const Case cases[] = { { 0, true }, { n - 1, true }, { n, false }, { -1, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const std::vector<std::uint32_t> before = pixels();
        KelDragDropData data;
        data.fDestinationIndex = c.index;
        grid->rrDrawDropHint(data, true);
        const std::vector<std::uint32_t> shown = pixels();
        if (c.aroundCell) {
            // The cell's bounds are in the dialog window's coordinates.
            const KelRect cell = grid->childView(c.index)->getBounds();
            // The outermost frame lies one pixel inside the cell and the others lie within it, so
            // they do not widen the changed area. A cell of (0, 0, 60, 40) would give (1, 1, 59,
            // 39). For -1 nothing changes, and the left side stays at 120.
            EXPECT_EQ(changed(before, shown), KelRect(cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1))
                << "three frames inside the cell";
        } else {
            // The container's own hint, around the grid (none for -1).
            EXPECT_NE(changed(before, shown).left, grid->childView(0)->getBounds().left + 1);
        }
        grid->rrDrawDropHint(data, true);
        EXPECT_EQ(pixels(), before) << "drawn twice, the screen is as it was";
    }
}

TEST_F(RearrangedDialog, ASelectedChildsTrackerFollowsTheBoundsTheBoardGivesIt)
{
    auto* board = top(new KelBBBox);
    auto* child = new SizedView(10, 20, 30);
    // The child starts near the top left corner and later moves right and down. Its old place then
    // decides the left and top of the redrawn area.
    child->setBoundsValue(KelRect(10, 10, 30, 30));
    board->insertChild(KelRef<KelView>(child));
    child->showView();
    rearrange();
    // The tracker is looked up by the child's index in the selection, so the child has to be
    // selected first, with the dialog already in rearrange mode.
    ASSERT_GE(fShell->rrAddSelectedView(child, false), 0);
    KelViewTracker* tracker = fShell->rrGetViewTracker(fShell->rrGetSelectedIndex(child));
    ASSERT_NE(tracker, nullptr);
    CRect old;
    tracker->GetTrueRect(&old);
    paint();
    // Empties the update region after the paint, so that whatever GetUpdateRect reports below was
    // invalidated by the move alone.
    ValidateRect(fWindow.m_hWnd, nullptr);

    // Moved and made too wide behind the tracker's back, then settled.
    child->setBoundsValue(KelRect(70, 40, 110, 60));
    // The bounds just set are 110 - 70 = 40 wide, over the child's maximum of 30. The request goes
    // to the board, which settles them and must take the tracker along.
    child->requestNewBounds(child, false);
    EXPECT_EQ(child->getWidth(), 30) << "clamped to its maximum";
    EXPECT_FALSE(tracker->syncRectToView()) << "the tracker follows the view";
    // GetUpdateRect gives one rectangle around the whole invalid region, new place included. Hence
    // the checks compare its left and top with the old tracker and do not expect an exact match.
    RECT redrawn {};
    ASSERT_TRUE(GetUpdateRect(fWindow.m_hWnd, &redrawn, FALSE));
    EXPECT_LE(redrawn.left, old.left) << "where the tracker was is redrawn";
    EXPECT_LE(redrawn.top, old.top);
}

using GridSheet = StyledTest;

TEST_F(GridSheet, ASheetResizesTheGridKeepingItsCellsAndHandsBackTheJustifications)
{
    KelRef<KelGrid> grid(new KelGrid);
    grid->setSize(2, 2, true);
    KelRef<KelView> content(new SizedView(5, 5, 5));
    grid->gridChild(content, 1, 0);
    // The table comes back by reference but belongs to the caller, so the unique_ptr takes its
    // address and frees it.
    const std::unique_ptr<KelTable> sheet(&grid->getProperties(true));
    ASSERT_TRUE(sheet->entryExists(KelAtom("Number Of Rows")));
    sheet->set(KelAtom("Number Of Rows"), KelData(short(3)));
    sheet->set(KelAtom("Show Empty Style"), KelData(false));
    KelTable local;
    grid->setProperties(*sheet, local, true);
    EXPECT_EQ(grid->numRows, 3);
    // Three rows of two columns make six cells. The row justification grows with them, one letter
    // a row, and is written back into the sheet that was passed in.
    EXPECT_EQ(grid->numChildren(), 6);
    EXPECT_EQ(grid->gridChild(1, 0), content) << "the cell keeps its view";
    EXPECT_STREQ(static_cast<const char*>(grid->rowJustification), "CCC");
    EXPECT_STREQ(static_cast<const char*>(KelString(sheet->get(KelAtom("Justification (Row)")))), "CCC")
        << "the sheet sees the grown string";
    EXPECT_FALSE(grid->showEmptyStyle);
    // Index 5 is the last of the six cells and did not exist in the grid of four, so this looks at
    // a cell made by the resize.
    EXPECT_EQ(grid->childView(5)->getStyleName(), KelAtom("Same As Parent"));

    // Shrinking over the content is refused and changes nothing.
    sheet->set(KelAtom("Number Of Columns"), KelData(short(1)));
    grid->setProperties(*sheet, local, true);
    EXPECT_EQ(grid->numColumns, 2);
    EXPECT_EQ(grid->numChildren(), 6);
    EXPECT_EQ(grid->gridChild(1, 0), content);
}

// Logs what mapping does to it.
class MappedView : public SizedView {
public:
    MappedView() : SizedView(10, 10, 10) { }
    void setBounds(const KelRect& bounds, bool move, bool resize, bool noInvalidate) override
    {
        // Logged before the base class acts, so the entry holds the arguments as the caller gave
        // them.
        fCalls.push_back({ bounds, move && resize && noInvalidate });
        SizedView::setBounds(bounds, move, resize, noInvalidate);
    }
    struct Call {
        KelRect bounds;
        bool allFlags;
    };
    std::vector<Call> fCalls;
};

// Counts the requests the box makes for itself. A request that a child passes up through the box
// has another requester and is forwarded uncounted.
class MappedBox : public KelBox {
public:
    void requestNewBounds(KelView* requester, bool fromParent) override
    {
        if (requester == this)
            ++fOwnRequests;
        KelBox::requestNewBounds(requester, fromParent);
    }
    int fOwnRequests { 0 };
};

using BoardMapping = StyledTest;

TEST_F(BoardMapping, ABoardLaysOutItsBoxesAndPlacesItsOtherChildrenAgain)
{
    struct Case {
        KelOrientation style;
        int boxRequests;
        bool viewPlaced;
    };
    // With kelHorizontalToo, mapping makes the box request its bounds once and gives the plain
    // view its present bounds again. With kelVertical neither happens.
    const Case cases[] = { { kelHorizontalToo, 1, true }, { kelVertical, 0, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        KelRef<KelContainer> parent(new KelContainer);
        auto* board = new KelBBBox;
        board->layoutStyle = c.style;
        parent->insertChild(KelRef<KelView>(board));
        auto* box = new MappedBox;
        board->insertChild(KelRef<KelView>(box));
        auto* view = new MappedView;
        board->insertChild(KelRef<KelView>(view));
        view->setBoundsValue(KelRect(7, 8, 17, 18));
        // Inserting the children and setting bounds may already have been logged or counted, so
        // both records are cleared just before the call under test.
        view->fCalls.clear();
        box->fOwnRequests = 0;
        board->mapParent(parent, nullptr, nullptr);
        EXPECT_EQ(box->fOwnRequests, c.boxRequests);
        // The first logged call must carry the view's own bounds and the three flags. The test for
        // an empty log comes first because front() needs an entry.
        const bool placed = !view->fCalls.empty() && view->fCalls.front().bounds == KelRect(7, 8, 17, 18)
                            && view->fCalls.front().allFlags;
        EXPECT_EQ(placed, c.viewPlaced);
        dismantleViewTree(parent);
    }
}

} // namespace
