// The box: its names in the builder, its layout style from stored and
// sheet properties and at run time, the arrow keys over its children, and
// the drop positions and moves between its children.
#include <box.hpp>

#include "boxes/tests/boxfixture.hpp"
#include "tests/fixtures/viewtree.hpp"

#include <enumvalue.hpp>
#include <interact.hpp>
#include <string.hpp>
#include <table.hpp>

#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Copying the characters into a std::string makes a comparison with a literal compare text rather
// than pointers, and the result no longer depends on how long the object behind getPrettyName
// lives.
std::string nameOf(KelView& view)
{
    return static_cast<const char*>(view.getPrettyName());
}

// Takes a plain number rather than a KelOrientation, so a table row can hold whatever value a
// stored property might carry; the tag KelOrientation goes with it into the property.
KelData orientation(long style)
{
    return KelData(KelEnum(KelAtom("KelOrientation"), style));
}

using Box = StyledTest;

// The style is written straight into layoutStyle, without changeOrientation, so the name is tested
// from the two fields alone, with no parent and no layout. A relative style names no direction,
// since the box itself cannot tell it, and a number outside the known styles, 9 here, falls back
// to the plain name.
TEST_F(Box, ItsPrettyNameSaysTitledAndItsOrientation)
{
    struct Case {
        bool titled;
        KelOrientation style;
        const char* name;
    };
    const Case cases[] = {
        { true, kelVertical, "Group (titled vertical)" },
        { false, kelVertical, "Group (vertical)" },
        { false, kelHorizontal, "Group (horizontal)" },
        { true, kelHorizontal, "Group (titled horizontal)" },
        { true, kelHorizontalToo, "Bulletin Board Group (titled)" },
        { false, kelHorizontalToo, "Bulletin Board Group" },
        { false, kelSameAsParent, "Group" },
        { true, kelOppositeToParent, "Group (titled)" },
        { false, static_cast<KelOrientation>(9), "Group" },
    };
    for (const Case& c : cases) {
        KelRef<KelBox> box(new KelBox);
        box->titleIsShowing(c.titled);
        box->layoutStyle = c.style;
        EXPECT_EQ(nameOf(*box), c.name);
    }
    // The interactor name is a separate, fixed name: it stays "Box" while the pretty name speaks
    // of a group.
    EXPECT_EQ(KelBox().getInteractorName(), KelAtom("Box"));
}

// A row holds up to two stored properties, what setProperties must leave in layoutStyle, and the
// direction that follows from it. The same number is read in two ways: 2 from storage becomes
// kelVertical, while 2 from a sheet stays kelSameAsParent and, under the horizontal parent, gives
// a box that is not vertical.
TEST_F(Box, OrientationWinsOverLayoutStyleAndAStoredRelativeStyleBuildsAVerticalBox)
{
    struct Case {
        const char* name;
        const char* key;
        long stored;
        const char* secondKey;
        long second;
        bool forSheet;
        long style;
        bool vertical;
    };
    // The parent is horizontal throughout.
    const Case cases[] = {
        { "nothing: vertical", nullptr, 0, nullptr, 0, false, kelVertical, true },
        { "Layout Style 0", "Layout Style", 0, nullptr, 0, false, kelHorizontal, false },
        { "the older LayoutStyle", "LayoutStyle", 0, nullptr, 0, false, kelHorizontal, false },
        { "Orientation over Layout Style", "Layout Style", 1, "Orientation", 0, false, kelHorizontal, false },
        { "Orientation over LayoutStyle", "LayoutStyle", 0, "Orientation", 1, false, kelVertical, true },
        { "stored 2", "Layout Style", 2, nullptr, 0, false, kelVertical, true },
        { "stored 3", "Layout Style", 3, nullptr, 0, false, kelVertical, true },
        { "sheet 2 follows the parent", "Layout Style", 2, nullptr, 0, true, kelSameAsParent, false },
        { "sheet 3 opposes the parent", "Layout Style", 3, nullptr, 0, true, kelOppositeToParent, true },
        { "stored 4: horizontal", "Layout Style", 4, nullptr, 0, false, kelHorizontalToo, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelRef<KelBox> parent(new KelBox);
        parent->changeOrientation(kelHorizontal);
        auto* box = new KelBox;
        // The box joins its parent before it gets its properties, because a relative style needs a
        // parent's direction to be worked out against.
        parent->insertChild(box);
        KelTable descriptor, local;
        // A null key means the property is absent from the descriptor, which is how the first row
        // reaches the default.
        if (c.key)
            descriptor.set(KelAtom(c.key), orientation(c.stored));
        if (c.secondKey)
            descriptor.set(KelAtom(c.secondKey), orientation(c.second));
        box->setProperties(descriptor, local, c.forSheet);
        // Style and direction are checked apart because a relative style does not give the
        // direction away: kelOppositeToParent is vertical here only because the parent is
        // horizontal.
        EXPECT_EQ(box->layoutStyle, c.style);
        EXPECT_EQ(box->isVertical(), c.vertical);
        dismantleViewTree(parent);
    }
}

// Follows one relative box through two directions of its parent, then checks that what gets stored
// is the relation and not the direction it led to at that moment.
TEST_F(Box, ARelativeStyleFollowsItsParentAndTheStoredFormKeepsTheStyle)
{
    KelRef<KelBox> parent(new KelBox);
    parent->changeOrientation(kelHorizontal);
    auto* inner = new KelBox;
    // Set before the insertion, so the first check on the inner box shows that joining a
    // horizontal parent is enough to settle its direction.
    inner->layoutStyle = kelSameAsParent;
    parent->insertChild(inner);
    EXPECT_FALSE(inner->isVertical());
    parent->changeOrientation(kelVertical);
    EXPECT_TRUE(parent->isVertical());
    EXPECT_TRUE(inner->isVertical()) << "the parent's change reaches its children";

    // getProperties answers a reference to a table the caller has to delete, so its address goes
    // into a unique_ptr at once. The plain box's table below is held the same way.
    const std::unique_ptr<KelTable> storedOwned(&inner->getProperties(false));

    KelTable& stored = *storedOwned;
    KelEnum style;
    stored.get(KelAtom("Layout Style"), style);
    // The inner box is vertical by now, yet the stored value is still kelSameAsParent; storing
    // kelVertical instead would cut the tie to the parent.
    EXPECT_EQ(style.value(), kelSameAsParent);
    EXPECT_FALSE(stored.entryExists(KelAtom("Arrow Over Children")));
    KelRef<KelBox> plainBox(new KelBox);
    const std::unique_ptr<KelTable> plainOwned(&plainBox->getProperties(false));
    KelTable& plain = *plainOwned;
    EXPECT_FALSE(plain.entryExists(KelAtom("Layout Style"))) << "vertical is the default";
    dismantleViewTree(parent);
}

// A bulletin board box already counts as not vertical, so going to kelHorizontal changes no
// direction. The test makes sure that the switch is still noticed: free placement ends and a
// layout becomes due.
TEST_F(Box, LeavingTheBulletinBoardModeLaysTheChildrenOutHorizontally)
{
    KelRef<KelBox> box(new KelBox);
    noFrame(*box);
    box->changeOrientation(kelHorizontalToo);
    box->childrenPlacedFreely(true);
    auto* a = new SizedView(20, 20, 20);
    auto* b = new SizedView(20, 20, 20);
    box->insertChild(a);
    box->insertChild(b);
    // This layout settles the box, so that isResizing is false beforehand and the true seen later
    // can only come from changeOrientation.
    box->setBounds(KelRect(0, 0, 40, 20), true, true, true);
    ASSERT_FALSE(box->isResizing());
    box->changeOrientation(kelHorizontal);
    EXPECT_FALSE(box->childrenPlacedFreely());
    EXPECT_FALSE(box->isVertical());
    EXPECT_TRUE(box->isResizing()) << "a new layout is asked for although the orientation stayed";
    box->setBounds(KelRect(0, 0, 40, 20), true, true, true);
    // Both children are fixed at 20 wide, so the first fills 0 to 20 and the second 20 to 40, the
    // whole width of the box.
    EXPECT_EQ(b->getBounds(), KelRect(20, 0, 40, 20));
    dismantleViewTree(box);
}

TEST_F(Box, AnEmptyBoxMayGrowTo1000)
{
    KelRef<KelBox> box(new KelBox);
    box->isResizing(true);
    EXPECT_EQ(box->maxDrawableWidth(), 1000);
    EXPECT_EQ(box->maxDrawableHeight(), 1000);
    box->insertChild(new SizedView(5, 10, 20));
    // The box is marked again after the insertion, so that the size is asked of a box whose layout
    // is due, as it was for the empty one. The child's maximum of 20 then replaces the 1000.
    box->isResizing(true);
    EXPECT_EQ(box->maxDrawableHeight(), 20) << "with a child, its sizes";
    dismantleViewTree(box);
}

// Fills in only the message and the key; a test that wants another message overwrites fMessage
// afterwards.
KelKeyInfo keyDown(unsigned short key)
{
    KelKeyInfo info;
    info.fMessage = WM_KEYDOWN;
    info.fKey = key;
    return info;
}

// A child with a tab position (kept by its bridge) that notes when the
// focus is handed to it.
class Focusable : public SizedView, public KelBridge {
public:
    // The log is kept by address and shared by the children, so the vector has to outlive them.
    // The sizes are fixed at 10 because they play no part in the focus tests.
    Focusable(std::vector<int>& log, int number) : SizedView(10, 10, 10), fLog(&log), fNumber(number) { }
    KelBridge* getBridge() override { return this; }
    KelInteractor* getInteractor() override { return this; }
    // Besides noting its number, the child makes itself the current focus view. The next arrow key
    // therefore starts from here, which lets a test send several keys in a row.
    bool handleTabIn() override
    {
        fLog->push_back(fNumber);
        fCurrentFocusView = this;
        return true;
    }
    std::vector<int>* fLog;
    int fNumber;
};

// Of the five children only 0, 2 and 3 can take the focus. From 2, Down goes to 3; the next Down
// passes 4 and wraps to 0; Right passes 1 and reaches 2. Up then goes back to 0, Left wraps past 4
// to 3, and the last Left reaches 2.
TEST_F(Box, ArrowKeysMoveTheFocusOverTheChildrenWrappingAndSkipping)
{
    // Declared before the box, so it is destroyed after it and the children's pointers to it stay
    // valid.
    std::vector<int> log;
    KelRef<KelBox> box(new KelBox);
    box->arrowOverChildren = true;
    std::vector<Focusable*> children;
    for (int i = 0; i < 5; ++i) {
        auto* c = new Focusable(log, i);
        c->setTabbingOrder(static_cast<short>(i));
        box->insertChild(c);
        children.push_back(c);
    }
    children[1]->setTabbingOrder(-1);             // no tab position
    children[4]->state(kelSubEnableState, false); // accepts no input
    KelView::fCurrentFocusView = children[2];
    struct Step {
        unsigned short key;
        int focus;
    };
    const Step steps[] = {
        { VK_DOWN, 3 }, { VK_DOWN, 0 }, { VK_RIGHT, 2 }, { VK_UP, 0 }, { VK_LEFT, 3 }, { VK_LEFT, 2 },
    };
    for (const Step& s : steps) {
        KelKeyInfo info = keyDown(s.key);
        EXPECT_TRUE(box->key(info));
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back(), s.focus) << "key " << s.key;
    }
    // From outside the children every candidate can be reached: Up from
    // there reaches the first child, the last one it tries.
    KelRef<KelView> outside(new KelView);
    KelView::fCurrentFocusView = outside;
    KelKeyInfo down = keyDown(VK_DOWN);
    box->key(down);
    EXPECT_EQ(log.back(), 0);
    KelView::fCurrentFocusView = outside;
    // With 2 and 3 taken out as well, child 0 is the only candidate left, so Up has to pass over
    // all the others before it gets there.
    children[2]->setTabbingOrder(-1);
    children[3]->setTabbingOrder(-1);
    KelKeyInfo up = keyDown(VK_UP);
    // The last entry is already 0 from the Down before, so log.back() alone could not show that Up
    // did anything; the growth by exactly one does.
    const size_t before = log.size();
    box->key(up);
    ASSERT_EQ(log.size(), before + 1);
    EXPECT_EQ(log.back(), 0);

    // Other keys and other messages, and a box without the setting, leave
    // the focus alone.
    const size_t heard = log.size();
    KelKeyInfo other = keyDown(VK_TAB);
    box->key(other);
    KelKeyInfo released = keyDown(VK_DOWN);
    released.fMessage = WM_KEYUP;
    box->key(released);
    box->arrowOverChildren = false;
    box->key(down);
    EXPECT_EQ(log.size(), heard);
    // The focus view is static and still points at a child of this box. It is cleared before the
    // tree is taken apart, so no later test finds a pointer to a view that is gone.
    KelView::fCurrentFocusView = nullptr;
    dismantleViewTree(box);
}

// A frameless vertical box with children 20 high at 0, 30 and 60 (an
// internal margin of 10 between them), 50 wide in a box 100 wide and 100
// high.
class Drops : public StyledTest {
protected:
    // The base goes first because it builds the style list the box's style comes from. The margin
    // height is followed by updateStyle before any layout uses it. The children then take 3 * 20
    // plus 2 * 10, which is 80 of the 100, and leave 20 free below the last for drops beneath all
    // children.
    void SetUp() override
    {
        StyledTest::SetUp();
        fBox = new KelBox;
        noFrame(*fBox);
        fBox->getStyle()->setMarginHeight(10);
        fBox->getStyle()->updateStyle();
        fBox->internalMarginIsShowing(true);
        fBox->calcOrientation(kelVertical);
        for (int i = 0; i < 3; ++i) {
            auto* c = new SizedView(KelGeometry(50, 50, 50), KelGeometry(20, 20, 20));
            fBox->insertChild(c);
            fChildren.push_back(c);
        }
        fBox->justification = 0;
        relayout();
    }
    // The rectangle is the same each time, so the box is marked as resizing first to have its
    // children placed anew. A test calls this after a move, because the next drop point is judged
    // by the children's current bounds.
    void relayout()
    {
        fBox->isResizing(true);
        fBox->setBounds(KelRect(0, 0, 100, 100), true, true, true);
    }
    // The reverse of SetUp: the views are taken apart while the style list still exists, and only
    // then does the base delete it.
    void TearDown() override
    {
        dismantleViewTree(fBox);
        StyledTest::TearDown();
    }
    KelRef<KelBox> fBox;
    // Plain pointers in the order of insertion, which is kept when the box's own order changes;
    // the tests compare the two to see who moved where.
    std::vector<KelView*> fChildren;
};

// The middle of a child decides: the second spans 30 to 50, so a point at 35 inserts before it, at
// 1, and one at 45 after it, at 2. The exact middle still counts as the upper half, and the
// horizontal position does not matter. The hint index is the insertion index plus one, except
// below all children, where it is plus two: 3 gives 5.
TEST_F(Drops, ThePointGivesTheInsertionAndHintIndexes)
{
    // The points in the table are only right for this margin and these bounds, so the test stops
    // here if the layout differs.
    ASSERT_EQ(fBox->getInternalMarginSize(), 10);
    ASSERT_EQ(fChildren[1]->getBounds(), KelRect(0, 30, 50, 50));
    struct Case {
        const char* name;
        KelPoint point;
        long insert, hint;
    };
    const Case cases[] = {
        { "upper half of the first", { 10, 0 }, 0, 1 },
        { "middle of the first", { 10, 10 }, 0, 1 },
        { "lower half of the first", { 10, 11 }, 1, 2 },
        { "in the margin above the second", { 10, 22 }, 1, 2 },
        { "upper half of the second, right of it", { 90, 35 }, 1, 2 },
        { "lower half of the second", { 10, 45 }, 2, 3 },
        { "lower half of the last", { 10, 75 }, 3, 4 },
        { "below all, in the lower half of the box", { 10, 90 }, 3, 5 },
    };
    for (const Case& c : cases) {
        // Neither index can rightly be -9, so a value the call fails to set shows up.
        long hint = -9, insert = -9;
        KelObject* parent = nullptr;
        EXPECT_EQ(fBox->rrGetParentObjectAndIndexesFromPoint(c.point, hint, insert, parent), fBox) << c.name;
        EXPECT_EQ(parent, fBox) << c.name;
        EXPECT_EQ(insert, c.insert) << c.name;
        EXPECT_EQ(hint, c.hint) << c.name;
    }
    // Outside every zone in the upper half of the box: before all.
    KelRef<KelBox> empty(new KelBox);
    noFrame(*empty);
    empty->calcOrientation(kelVertical);
    empty->setBounds(KelRect(0, 0, 100, 100), true, true, true);
    long hint = -9, insert = -9;
    KelObject* parent = nullptr;
    // Without children only the half of the box counts: 10 lies above the middle at 50 and gives
    // hint 0, 60 lies below it and gives hint 2. The insertion index is 0 both times, as an empty
    // box has no other place.
    empty->rrGetParentObjectAndIndexesFromPoint(KelPoint(5, 10), hint, insert, parent);
    EXPECT_EQ(insert, 0);
    EXPECT_EQ(hint, 0);
    empty->rrGetParentObjectAndIndexesFromPoint(KelPoint(5, 60), hint, insert, parent);
    EXPECT_EQ(insert, 0);
    EXPECT_EQ(hint, 2);
}

// The moves build on each other, and all children of the fixture are 20 high, so their zones stay
// at 0, 30 and 60 whatever their order.
TEST_F(Drops, AMovedChildCountsItsOldPlaceAndADroppedViewGoesAtTheIndex)
{
    // This reference keeps the child alive while the box takes it out and puts it back.
    KelRef<KelView> first(fChildren[0]);
    KelPoint lowerHalfOfSecond(10, 45);
    KelRect rect;
    // The point gives index 2 while the child still sits at 0. Once it has left, the views behind
    // it move up by one, so it must go in at 1.
    fBox->rrMoveChild(lowerHalfOfSecond, first, rect);
    relayout();
    ASSERT_EQ(fBox->numChildren(), 3);
    EXPECT_EQ(fBox->childView(0), fChildren[1]);
    EXPECT_EQ(fBox->childView(1), fChildren[0]) << "index 2 less the place it left";
    EXPECT_EQ(fBox->childView(2), fChildren[2]);

    KelRef<KelView> last(fChildren[2]);
    KelPoint top(10, 0);
    // Here the old place, 2, lies behind the new one, so taking the child out does not shift the
    // target and index 0 holds as it is.
    fBox->rrMoveChild(top, last, rect);
    relayout();
    EXPECT_EQ(fBox->childView(0), fChildren[2]) << "a move towards the front";

    KelRef<KelView> dropped(new SizedView(5, 5, 5));
    KelPoint below(10, 90);
    fBox->rrInsertChild(below, dropped, rect);
    relayout();
    ASSERT_EQ(fBox->numChildren(), 4);
    EXPECT_EQ(fBox->childView(3), dropped);

    // A view from elsewhere moved in is not counted as leaving a place.
    KelRef<KelView> stranger(new SizedView(5, 5, 5));
    // The second child still spans 30 to 50, so this point gives index 1. The stranger held no
    // place in this box, so nothing is taken off.
    KelPoint upperHalfOfSecond(10, 31);
    fBox->rrMoveChild(upperHalfOfSecond, stranger, rect);
    EXPECT_EQ(fBox->childView(1), stranger);
}

// insertChild with a point has two outcomes: in the middle of a nested box the view becomes a
// child of that box, while near the edge of a child it goes beside it, and the call answers the
// index it got.
TEST_F(Drops, AViewDroppedAtAPointGoesIntoTheMiddleOfANestedBoxOrBesideAChild)
{
    // A nested box in place of the second child.
    KelRef<KelView> second = fBox->deleteChild(1L);
    auto* nested = new KelBox;
    noFrame(*nested);
    fBox->insertChild(nested, 1L);
    relayout();
    const KelRect place = nested->getBounds();
    // The drop point is half of this height down from the top, so a nested box without height
    // would have no middle to aim at.
    ASSERT_GT(place.height(), 0);
    KelRef<KelView> into(new SizedView(5, 5, 5));
    fBox->insertChild(into, KelPoint(10, place.top + place.height() / 2), KelPoint(0, 0), false);
    EXPECT_EQ(into->getParentView(), nested);

    KelRef<KelView> after(new SizedView(5, 5, 5));
    const KelRect last = fBox->childView(2)->getBounds();
    EXPECT_EQ(fBox->insertChild(after, KelPoint(10, last.bottom - 1), KelPoint(0, 0), false), 3)
        << "the second half of the last child appends";
    KelRef<KelView> before(new SizedView(5, 5, 5));
    EXPECT_EQ(fBox->insertChild(before, KelPoint(10, 1), KelPoint(0, 0), false), 0);
}

} // namespace
