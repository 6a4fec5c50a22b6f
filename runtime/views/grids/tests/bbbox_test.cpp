// The bulletin-board box: its style from stored and sheet properties, its
// stored table read back, the sizes it reports, the bounds a child's request
// gives, the children moving with the board, and the area a removed child
// leaves to be redrawn.
#include <bbbox.hpp>

#include "boxes/tests/boxfixture.hpp"
#include "tests/fixtures/paintwindow.hpp"
#include "tests/fixtures/viewtree.hpp"

#include <btab.hpp>
#include <enumvalue.hpp>
#include <kelapp.hpp>
#include <seq.hpp>
#include <table.hpp>

#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using BBBox = StyledTest;

// The enumeration's type name travels with the number, and setProperties is expected to heed both:
// 4 as KelExtOrientation and 1 as KelWrapperCondition both end as kelHorizontalToo, while 3 as
// KelExtOrientation gives kelVertical.
KelData styleOf(const char* type, long value)
{
    return KelData(KelEnum(KelAtom(type), value));
}

// Reads the entry through KelData's conversion to long. It does not tell a missing entry from a
// stored number, so tests that care about absence ask entryExists instead.
long longOf(KelTable& table, const char* key)
{
    return static_cast<long>(table.get(KelAtom(key)));
}

// The two-argument get fills the enumeration passed to it. Only its number is returned, so a
// comparison made through this helper says nothing about the type name that was stored.
long styleIn(KelTable& table)
{
    KelEnum style;
    table.get(KelAtom("Layout Style"), style);
    return style.value();
}

// Checks the state straight after construction, before any setProperties. Other tests lean on it:
// a fresh box already is a bulletin board, so a test of switching to one has to change the style
// first.
TEST_F(BBBox, ANewOneIsABulletinBoardWithAGridOf8)
{
    KelRef<KelBBBox> board(new KelBBBox);
    EXPECT_EQ(board->layoutStyle, kelHorizontalToo);
    EXPECT_EQ(board->getInteractorName(), KelAtom("Bulletin Board Box"));
    EXPECT_TRUE(board->showGrid);
    EXPECT_EQ(board->gridWidth, 8);
    EXPECT_EQ(board->gridHeight, 8);
    KelPoint size;
    board->gridSize(size);
    EXPECT_EQ(size, KelPoint(8, 8));
    EXPECT_TRUE(board->gridIsShowing());
    // showGrid is left as it was, still true, so the answer false can come only from the changed
    // style: gridIsShowing needs both.
    board->layoutStyle = kelVertical;
    EXPECT_FALSE(board->gridIsShowing()) << "only a bulletin board shows its grid";
}

// The same number means different things in a stored description and in a sheet, and the third
// argument of setProperties says which one is being read. A fresh box starts as kelHorizontalToo,
// so a result of kelVertical shows that setProperties really wrote the style.
TEST_F(BBBox, TheLayoutStyleFromAStoredDescriptionAndFromASheet)
{
    // One description and the style it must lead to. A null key stands for an empty description,
    // and type is the enumeration name stored beside the value.
    struct Case {
        const char* name;
        const char* key;
        const char* type;
        long value;
        bool forSheet;
        long style;
    };
    // The number 2 shows the difference: stored it gives kelVertical, from a sheet it gives
    // kelHorizontalToo. The number 3 gives kelVertical either way. A number from an enumeration
    // that is not an orientation leads to a bulletin board.
    const Case cases[] = {
        { "nothing: vertical", nullptr, nullptr, 0, false, kelVertical },
        { "stored 4", "Layout Style", "KelExtOrientation", 4, false, kelHorizontalToo },
        { "stored 2", "Layout Style", "KelExtOrientation", 2, false, kelVertical },
        { "stored 3", "Layout Style", "KelExtOrientation", 3, false, kelVertical },
        { "stored 0", "Layout Style", "KelExtOrientation", 0, false, kelHorizontal },
        { "sheet 2", "Layout Style", "KelExtOrientation", 2, true, kelHorizontalToo },
        { "sheet 3", "Layout Style", "KelExtOrientation", 3, true, kelVertical },
        { "the older key", "LayoutStyle", "KelOrientation", 4, false, kelHorizontalToo },
        { "Orientation first", "Orientation", "KelOrientation", 0, false, kelHorizontal },
        { "another enumeration", "Layout Style", "KelWrapperCondition", 1, false, kelHorizontalToo },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelRef<KelBBBox> board(new KelBBBox);
        KelTable descriptor, local;
        // Without a key the description stays empty, and the box must then fall to kelVertical
        // instead of keeping its constructed style.
        if (c.key)
            descriptor.set(KelAtom(c.key), styleOf(c.type, c.value));
        // This case needs a second entry that disagrees with the first: Layout Style says 4, a
        // board, while Orientation says 0. The expected kelHorizontal shows that Orientation wins.
        // The text compared here has to stay equal to the case's name, or the second entry is not
        // added.
        if (std::string(c.name) == "Orientation first")
            descriptor.set(KelAtom("Layout Style"), styleOf("KelExtOrientation", 4));
        board->setProperties(descriptor, local, c.forSheet);
        EXPECT_EQ(board->layoutStyle, c.style);
        // Free placement has no setting of its own in the description; it must follow from the
        // style that was just read.
        EXPECT_EQ(board->childrenPlacedFreely(), c.style == kelHorizontalToo);
    }
}

// Goes from a description to a board, from there to the table the board writes, and from that
// table to a second board. The values differ from the defaults and from one another, so a lost
// entry or two swapped keys show in the copy.
TEST_F(BBBox, TheStoredTableReadsBackToTheSameBoard)
{
    KelRef<KelBBBox> board(new KelBBBox);
    KelTable descriptor, local;
    descriptor.set(KelAtom("Layout Style"), styleOf("KelExtOrientation", 4));
    descriptor.set(KelAtom("BB Width"), KelData(120L));
    descriptor.set(KelAtom("BB Height"), KelData(80L));
    // Keys and values run in parallel, and in the same order as the members of Sizes below:
    // minimum, desired and maximum width, then the same for the height.
    const char* keys[] = { "Min Width", "Desired Width", "Max Width", "Min Height", "Desired Height", "Max Height" };
    const long values[] = { 10, 30, 500, 15, 25, 400 };
    for (int i = 0; i < 6; ++i)
        descriptor.set(KelAtom(keys[i]), KelData(values[i]));
    descriptor.set(KelAtom("Show Grid"), KelData(false));
    descriptor.set(KelAtom("Grid Width"), KelData(short(5)));
    descriptor.set(KelAtom("Grid Height"), KelData(short(6)));
    board->setProperties(descriptor, local, false);
    const Sizes expected { 10, 30, 500, 15, 25, 400 };
    // The first board is checked before anything is written, so that a later failure points at the
    // writing or the second reading and not at this first one.
    ASSERT_EQ(sizesOf(*board), expected);
    ASSERT_EQ(board->getWidth(), 120);

    // getProperties hands back a reference to a table that the caller has to delete; the
    // unique_ptr takes that over.
    const std::unique_ptr<KelTable> stored(&board->getProperties(false));
    EXPECT_EQ(styleIn(*stored), kelHorizontalToo);
    // The nested Grid table is the form for sheets. A stored table carries the grid under separate
    // keys such as Show Grid and Grid Width.
    EXPECT_FALSE(stored->entryExists(KelAtom("Grid")));
    KelRef<KelBBBox> copy(new KelBBBox);
    KelTable none;
    copy->setProperties(*stored, none, false);
    EXPECT_EQ(sizesOf(*copy), expected);
    EXPECT_EQ(copy->getWidth(), 120);
    EXPECT_EQ(copy->getHeight(), 80);
    EXPECT_FALSE(copy->showGrid);
    EXPECT_EQ(copy->gridWidth, 5);
    EXPECT_EQ(copy->gridHeight, 6);
    EXPECT_TRUE(copy->childrenPlacedFreely());

    // A default board writes only its size, which is always written.
    KelRef<KelBBBox> plain(new KelBBBox);
    // The style must be given even for a plain board: an entirely empty description would turn the
    // box into a vertical one.
    KelTable asStored;
    asStored.set(KelAtom("Layout Style"), styleOf("KelExtOrientation", 4));
    plain->setProperties(asStored, none, false);
    const std::unique_ptr<KelTable> short_(&plain->getProperties(false));
    EXPECT_EQ(longOf(*short_, "BB Width"), 100);
    EXPECT_EQ(longOf(*short_, "BB Height"), 100);
    for (const char* key : { "Min Width", "Max Width", "Desired Height", "Show Grid", "Grid Width", "Caption" })
        EXPECT_FALSE(short_->entryExists(KelAtom(key))) << key;
}

// The sheet has its own form: the board's style appears as kelSameAsParent, and the grid settings
// sit together in a nested table. Both must survive the way back through setProperties with the
// sheet flag set.
TEST_F(BBBox, ASheetSeesStyle2AndAGridTableAndHandsThemBack)
{
    KelRef<KelBBBox> board(new KelBBBox);
    board->gridWidth = 12;
    board->showGrid = false;
    const std::unique_ptr<KelTable> sheet(&board->getProperties(true));
    EXPECT_EQ(styleIn(*sheet), kelSameAsParent);
    EXPECT_FALSE(sheet->entryExists(KelAtom("Show Grid")));
    ASSERT_TRUE(sheet->entryExists(KelAtom("Grid")));

    // A box turned into a board from a sheet takes the sheet's grid and the
    // default sizes.
    KelRef<KelBBBox> box(new KelBBBox);
    // Starting from another style makes the change to kelHorizontalToo visible, since a new box
    // would already have it.
    box->layoutStyle = kelVertical;
    KelTable none;
    box->setProperties(*sheet, none, true);
    EXPECT_EQ(box->layoutStyle, kelHorizontalToo);
    EXPECT_EQ(box->gridWidth, 12);
    EXPECT_FALSE(box->showGrid);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(sizesOf(*box), (Sizes { 20, 20, 1600, 20, 20, 1600 }));
}

// Covers values that are present but unusable. They are replaced when the description is read, so
// the board never works with a grid spacing of zero or less here.
TEST_F(BBBox, ZeroGridSpacingsAndAZeroMaximumWidthTakeTheDefaults)
{
    KelRef<KelBBBox> board(new KelBBBox);
    KelTable descriptor, local;
    descriptor.set(KelAtom("Layout Style"), styleOf("KelExtOrientation", 4));
    descriptor.set(KelAtom("Grid Width"), KelData(short(0)));
    // A negative spacing is treated like zero: -3 becomes 8.
    descriptor.set(KelAtom("Grid Height"), KelData(short(-3)));
    descriptor.set(KelAtom("Max Width"), KelData(0L));
    // A minimum height of 7 would be usable on its own. The expected 20 shows that a maximum width
    // of zero discards the whole set of six sizes, heights included, and not just the width.
    descriptor.set(KelAtom("Min Height"), KelData(7L));
    board->setProperties(descriptor, local, false);
    EXPECT_EQ(board->gridWidth, 8);
    EXPECT_EQ(board->gridHeight, 8);
    EXPECT_EQ(sizesOf(*board), (Sizes { 20, 20, 1600, 20, 20, 1600 }));
}

// The child's sizes of 300 to 500 lie far from the board's minimum and desired 20, so they would
// show at once if the board measured its children as other boxes may do.
TEST_F(BBBox, ABoardReportsItsStoredSizesAndNoFrameWhateverItsChildren)
{
    KelRef<KelBBBox> board(new KelBBBox);
    board->insertChild(new SizedView(300, 400, 500));
    EXPECT_EQ(sizesOf(*board), (Sizes { 20, 20, 1600, 20, 20, 1600 }));
    EXPECT_EQ(board->getBorderThickness(), 0);
    EXPECT_EQ(board->getMarginWidth(), 0);
    EXPECT_EQ(board->getMarginHeight(), 0);
    EXPECT_EQ(board->getOutlineWidth(), 0);
    EXPECT_EQ(board->getOutlineHeight(), 0);
    EXPECT_EQ(board->getTitleHeight(), 0);
    dismantleViewTree(board);
}

// A view whose desired place is fixed.
class Placed : public SizedView {
public:
    Placed() : SizedView(10, 20, 50) { }
    // The point differs from the (40, 40) at which the test puts the child, so the corner of the
    // resulting rectangle tells that it came from here and not from the old bounds.
    KelPoint getDesiredPosition() const override { return KelPoint(7, 9); }
};

// The child's request reaches the board, which keeps the requested size within the child's limits,
// places it at the desired position and leaves its own bounds alone. For 5 by 60 the width rises
// to 10 and the height drops to 50, which from (7, 9) gives (7, 9, 17, 59).
TEST_F(BBBox, AChildsRequestClampsItsSizeAtItsDesiredPositionAndGoesNoFurther)
{
    struct Case {
        long width, height;
        KelRect bounds;
    };
    // Limits 10 to 50 on both axes.
    const Case cases[] = {
        { 5, 60, KelRect(7, 9, 17, 59) },
        { 30, 25, KelRect(7, 9, 37, 34) },
        { 80, 10, KelRect(7, 9, 57, 19) },
    };
    for (const Case& c : cases) {
        // The parent counts the requests that reach it, which is how the test sees whether the
        // board passed one on.
        KelRef<Counting> parent(new Counting);
        auto* board = new KelBBBox;
        parent->insertChild(board);
        board->setBoundsValue(KelRect(0, 0, 200, 100));
        auto* child = new Placed;
        child->setBoundsValue(KelRect(40, 40, 40 + c.width, 40 + c.height));
        board->insertChild(child);
        // Set once more after the insertion, so that the request starts from exactly this size
        // whatever inserting did to the bounds.
        child->setBoundsValue(KelRect(40, 40, 40 + c.width, 40 + c.height));
        // The count is taken after the set-up; requests made while the tree was built must not be
        // blamed on the child's own.
        const int before = parent->fRequests;
        child->requestNewBounds(child, false);
        EXPECT_EQ(child->getBounds(), c.bounds);
        EXPECT_EQ(board->getBounds(), KelRect(0, 0, 200, 100));
        EXPECT_EQ(parent->fRequests, before) << "the request stops at the board";
        dismantleViewTree(parent);
    }
}

// Two requests made straight to the board: one by a box that is its child, one by a view that was
// never inserted.
TEST_F(BBBox, ANestedBoxIsGivenItsDesiredSizeAndAViewFromElsewhereIsIgnored)
{
    KelRef<KelBBBox> board(new KelBBBox);
    auto* nested = new KelBox;
    noFrame(*nested);
    nested->insertChild(new SizedView(12, 12, 12));
    nested->setBoundsValue(KelRect(5, 5, 100, 100));
    board->insertChild(nested);
    nested->isResizing(true);
    board->requestNewBounds(nested, false);
    // The corner (5, 5) is kept, and the old size of 95 by 95 gives way to the desired one. The
    // expectation asks the box for that size, so it does not depend on how the box adds up its
    // content.
    EXPECT_EQ(nested->getBounds(),
              KelRect(5, 5, 5 + nested->desiredWidth(), 5 + nested->desiredHeight()));

    // At 100 by 100 this view exceeds its own limit of 30, so clamping it by mistake would change
    // its bounds.
    KelRef<KelView> stranger(new SizedView(10, 20, 30));
    stranger->setBoundsValue(KelRect(0, 0, 100, 100));
    board->requestNewBounds(stranger, false);
    EXPECT_EQ(stranger->getBounds(), KelRect(0, 0, 100, 100));
    dismantleViewTree(board);
}

// A new board from a stored description: the children stand where their
// descriptors put them, and are written back there.
TEST_F(BBBox, AFirstDescriptionPlacesTheChildrenAtTheirXAndY)
{
    // This table belongs to the application and is shared with other tests, so the entry added
    // below is taken out again at the end.
    KelTable* base = kelGetAppResourceTable(KEL::fResourceTable, kelBaseTableName);
    ASSERT_NE(base, nullptr);
    // The lists may sit in a nested View List table or directly in the base table. The type is
    // checked before the cast, because an entry of that name need not be a table.
    KelTable* lists = base->entryExists(KelAtom("View List")) && base->getType(KelAtom("View List")) == kelTableType
        ? static_cast<KelTable*>(base->get(KelAtom("View List")))
        : base;
    KelTable* containers = lists->getOrCreate(KelAtom("Container List"));
    const KelAtom name("Board Test Child");
    // The board builds its child from a description; this entry under the child's name supplies
    // the constructor to use.
    containers->getOrCreate(name)->set(KelAtom("Constructor"), KelData(KelAtom("KelContainer")));
    KelTable* child = nullptr;
    {
        // A throwaway container writes the child's table, so that it has the entries a real stored
        // child has. The table outlives the container because the caller owns what getProperties
        // returns.
        KelRef<KelContainer> made(new KelContainer);
        made->setInteractorName(name);
        child = &made->getProperties(false);
    }
    // Position and size are stored apart, and the bounds follow from both: 30 + 25 and 40 + 15
    // both give 55, hence (30, 40, 55, 55).
    child->set(KelAtom("X"), KelData(30L));
    child->set(KelAtom("Y"), KelData(40L));
    child->set(KelAtom("Width"), KelData(25L));
    child->set(KelAtom("Height"), KelData(15L));
    auto* children = new KelTypedSeq(kelTableType, 1, true);
    children->pushValue(KelData(child));
    KelTable descriptor, local;
    descriptor.set(KelAtom("Layout Style"), styleOf("KelExtOrientation", 4));
    descriptor.set(KelAtom("View Children"), KelData(children));

    KelRef<KelBBBox> board(new KelBBBox);
    board->setProperties(descriptor, local, false);
    ASSERT_EQ(board->numChildren(), 1);
    EXPECT_EQ(board->childView(0)->getBounds(), KelRect(30, 40, 55, 55));
    const std::unique_ptr<KelTable> stored(&board->getProperties(false));
    KelData entry = static_cast<KelTypedSeq*>(stored->get(KelAtom("View Children")))->get(0);
    auto* written = static_cast<KelTable*>(entry);
    EXPECT_EQ(longOf(*written, "X"), 30);
    EXPECT_EQ(longOf(*written, "Y"), 40);
    dismantleViewTree(board);
    containers->delIfExists(name);
}

// Children of a board without a window are placed in the coordinates of the window around it, so a
// move by (20, 15) takes the child from (15, 12) to (35, 27). With its own window the coordinates
// are relative to the board and must stay the same.
TEST_F(BBBox, ABoardWithoutAWindowMovesItsChildrenWithIt)
{
    struct Case {
        bool ownWindow;
        KelRect child;
    };
    const Case cases[] = {
        { false, KelRect(35, 27, 45, 37) },
        { true, KelRect(15, 12, 25, 22) },
    };
    for (const Case& c : cases) {
        KelRef<KelBBBox> board(new KelBBBox);
        board->isOwnWindow(c.ownWindow);
        board->setBoundsValue(KelRect(10, 10, 110, 110));
        auto* child = new SizedView(10, 10, 10);
        child->setBoundsValue(KelRect(15, 12, 25, 22));
        board->insertChild(child);
        // The set-up uses setBoundsValue; setBounds is the call that has to carry the children
        // along.
        board->setBounds(KelRect(30, 25, 130, 125), true, false, true);
        EXPECT_EQ(child->getBounds(), c.child) << (c.ownWindow ? "own window" : "no window");
        EXPECT_EQ(board->getBounds(), KelRect(30, 25, 130, 125));
        dismantleViewTree(board);
    }
}

// The moved child's new rectangle is 30 by 30 and within its limits of 10 to 50. The dropped one
// is 100 by 2, so it becomes 50 by 10 at the same corner: (5, 6, 55, 16).
TEST_F(BBBox, ARearrangedChildTakesTheRectangleAndADroppedOneIsAppendedAndClamped)
{
    KelRef<KelBBBox> board(new KelBBBox);
    board->setBoundsValue(KelRect(0, 0, 200, 200));
    KelRef<KelView> moved(new SizedView(10, 20, 50));
    moved->setBoundsValue(KelRect(0, 0, 20, 20));
    board->insertChild(moved);
    // The point stays at (0, 0) for both calls, while the results start at the rectangles'
    // corners: the rectangle decides the place.
    KelPoint where(0, 0);
    KelRect to(30, 40, 60, 70);
    board->rrMoveChild(where, moved, to);
    EXPECT_EQ(moved->getBounds(), to);
    KelRef<KelView> dropped(new SizedView(10, 20, 50));
    KelRect drop(5, 6, 105, 8);
    board->rrInsertChild(where, dropped, drop);
    ASSERT_EQ(board->numChildren(), 2);
    EXPECT_EQ(board->childView(1), dropped);
    EXPECT_EQ(dropped->getBounds(), KelRect(5, 6, 55, 16));
    dismantleViewTree(board);
}

// A board at (20, 10) without a window of its own, in a container that
// owns a window 100 by 60.
class BBBoxPainting : public StyledTest {
protected:
    // The container needs its window before the board is inserted and shown. It is held by a plain
    // pointer, so its reference is counted by hand and given back in TearDown.
    void SetUp() override
    {
        StyledTest::SetUp();
        fWindow = openPaintWindow("BBBoxPaintTest", 100, 60);
        fWnd.Attach(fWindow);
        fTop = new KelContainer;
        fTop->incrementRefCount();
        noFrame(*fTop);
        fTop->isOwnWindow(true);
        fTop->setCWnd(&fWnd);
        fTop->setBoundsValue(KelRect(0, 0, 100, 60));
        fTop->showView();
        fBoard = new KelBBBox;
        fBoard->setBoundsValue(KelRect(20, 10, 90, 55));
        fTop->insertChild(fBoard);
        fBoard->showView();
        // Showing the views marks parts of the window for redrawing. Clearing that here leaves a
        // test with only the areas it causes itself.
        ValidateRect(fWindow, nullptr);
    }
    // The views are dismantled while their window still exists, and the handle is detached before
    // the windows are reset, so fWnd is not left holding a dead one.
    void TearDown() override
    {
        dismantleViewTree(fTop);
        fTop->decrementRefCount();
        fWnd.Detach();
        twResetWindows();
        StyledTest::TearDown();
    }
    HWND fWindow { nullptr };
    CWnd fWnd;
    KelContainer* fTop { nullptr };
    // Owned by the view tree under fTop, so it is not valid after dismantleViewTree.
    KelBBBox* fBoard { nullptr };
};

// The board has no window of its own, so the child's rectangle is already in the coordinates of
// fTop's window and can be compared with the update area without adding the board's (20, 10).
TEST_F(BBBoxPainting, DeletingAChildRedrawsExactlyItsArea)
{
    auto* child = new KelView;
    noFrame(*child);
    child->setBoundsValue(KelRect(30, 20, 50, 35));
    child->showView();
    fBoard->insertChild(child);
    EXPECT_EQ(child->getBounds(), KelRect(30, 20, 50, 35)) << "the child keeps its place";
    ValidateRect(fWindow, nullptr);
    RECT area {};
    // The returned reference keeps the child alive after it has left the tree, so it can still be
    // compared and asked for its parent.
    KelRef<KelView> removed = fBoard->deleteChild(0L);
    KelView* taken = removed;
    ASSERT_EQ(taken, child);
    EXPECT_EQ(fBoard->numChildren(), 0);
    EXPECT_EQ(removed->getParentView(), nullptr);
    // GetUpdateRect returns zero when nothing needs redrawing, so the assertion fails if the
    // deletion marks no area. Passing FALSE leaves the background unerased.
    ASSERT_TRUE(GetUpdateRect(fWindow, &area, FALSE));
    EXPECT_EQ(KelRect(area.left, area.top, area.right, area.bottom), KelRect(30, 20, 50, 35));
    KelView* none = fBoard->deleteChild(0L);
    EXPECT_EQ(none, nullptr) << "no child at the index";
}

} // namespace
