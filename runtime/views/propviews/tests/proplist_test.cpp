// The property list view over the fixture table of every value type: the
// rows' texts, tree rows expanding and collapsing, rebuilds that keep the
// selection and every expansion, the deferred table work, the separator's
// place, limits, storage and fit, and pictures of the rows and of the bar
// dragged over them.
#include <proplist.hpp>
#include <shell.hpp>
#include <style.hpp>

#include "propsheet.hpp"
#include "tests/fixtures/golden.hpp"
#include "tests/fixtures/proptable.hpp"
#include "tests/fixtures/viewtree.hpp"

#include <font.hpp>
#include <framewk.hpp>
#include <regtab.hpp>

#include <kelenum.hpp>
#include <kelmessages.hpp>
#include <seq.hpp>
#include <table.hpp>

#include <platform/afx_app.hpp>
#include <platform/afx_wnd.hpp>
#include <platform/messages.hpp>
#include <platform/registry.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Lets a test put a chosen point into fNext and then call constrainOnce, so the limits of a drag
// can be checked without any mouse messages.
class TestDrag : public KelDragPropertyPaneCommand {
public:
    using KelDragPropertyPaneCommand::KelDragPropertyPaneCommand;
    void setNext(const KelPoint& point) { fNext = point; }
};

// The two picture tests share paintEveryKind, so both are held to the same golden picture.
class PropertyList : public PropertySheetTest {
protected:
    void paintEveryKind();
};

// The order matters beyond the comparison itself. Layout is at index 10, so the tests insert its
// children at 11, and Object is last, so its children are appended at the end. A row added above
// Layout or below Object shifts those positions.
const std::vector<std::string> kTopRows = { "Visible", "Hidden", "Position", "Offset", "Background", "Font", "Title",
                                            "Picture", "Raw", "Caption", "Layout", "Spacing", "Object" };

} // namespace

// ==== the text of a value

TEST_F(PropertyList, EachValueTypeShowsItsText)
{
    make();
    show();
    // The expected text for Position is taken from the enumeration's own tags, at index 1. The
    // length check must come first, as it guards that access.
    KelTypedSeq* tags = KelEnumeration::getEnumerationPrettyTags(KelAtom("KelHTMLHelpTabPos"));
    ASSERT_NE(tags, nullptr);
    ASSERT_GT(tags->getLength(), 1);
    const std::string positionTag = static_cast<const char*>(KelString(tags->get(1)));
    // The text is pinned down before the loop, so the Raw row below is compared with a message
    // known to have loaded.
    KelString invalid;
    invalid.loadKpjString(3033);
    ASSERT_STREQ(static_cast<const char*>(invalid), "Invalid Property Table Type");
    struct Case {
        const char* row;
        std::string text;
    };
    const Case cases[] = {
        { "Visible", "True" },
        { "Hidden", "False" },
        { "Position", positionTag },
        { "Offset", "-5" },
        { "Background", "R(255) G(0) B(128)" },
        { "Font", "System Font" },
        { "Title", "Arial 10Pt." },
        { "Picture", "(None)" },
        { "Raw", "Invalid Property Table Type" },
        { "Caption", "Hello" },
        { "Layout", "" },
        { "Object", "tree object" },
    };
    // An ASSERT, because the lookups by row name below mean little if the rows themselves are
    // wrong.
    ASSERT_EQ(shown(), kTopRows);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        KelPropertyNode* node = fList->nodeAt(rowOf(c.row));
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(std::string(static_cast<const char*>(node->getStringFromData())), c.text);
    }
    // An undetermined value has no text; a negative enumeration none either.
    KelPropertyNode* offset = fList->nodeAt(rowOf("Offset"));
    // The flag alone blanks the text while the stored -5 stays in place. It is cleared again to
    // leave the row as it was.
    offset->undetermined(true);
    EXPECT_STREQ(static_cast<const char*>(offset->getStringFromData()), "");
    offset->undetermined(false);
    KelPropertyNode* position = fList->nodeAt(rowOf("Position"));
    // The value keeps the enumeration type of the row and changes just the number, so the empty
    // text comes from -1 and not from an unknown type.
    KelData negative(KelEnum(static_cast<_KelAtomRecord*>(KelAtom("KelHTMLHelpTabPos")), -1));
    position->setData(negative);
    EXPECT_STREQ(static_cast<const char*>(position->getStringFromData()), "");
}

TEST_F(PropertyList, RowsKnowTheirKindPathAndGeometry)
{
    make();
    show();
    KelPropertyNode* layout = fList->nodeAt(rowOf("Layout"));
    KelPropertyNode* object = fList->nodeAt(rowOf("Object"));
    KelPropertyNode* offset = fList->nodeAt(rowOf("Offset"));
    EXPECT_TRUE(layout->isTree());
    EXPECT_FALSE(layout->isObjectTree());
    EXPECT_TRUE(object->isTree());
    EXPECT_TRUE(object->isObjectTree());
    EXPECT_FALSE(offset->isTree());
    EXPECT_TRUE(fList->fHasTreeRows);
    // Layout has to be expanded before Inner, whose row does not exist until then.
    toggle("Layout");
    toggle("Inner");
    KelPropertyNode* depth = fList->nodeAt(rowOf("Depth"));
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(depth->fLevel, 2);
    EXPECT_STREQ(static_cast<const char*>(depth->getContextString()), "Layout - Inner - Depth");
    EXPECT_EQ(depth->getRootNode(), layout);
    // The expand box: 9 by 9, its top at the middle less 4.
    KelRect box(10, 20, 100, 41);
    // With an odd height of 21 the halving rounds down: 20 + 10 - 4 puts the top at 26, and the 9
    // pixels to 34 lie evenly around the middle at 30.
    depth->getBoxRect(box);
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.top, 20 + 21 / 2 - 4);
    EXPECT_EQ(box.width(), 9);
    EXPECT_EQ(box.height(), 9);
    KelRect item(0, 0, 200, 21);
    // A row's box begins at 4 plus 15 for each level, so at level 2 it covers x 34 to 42. The
    // point at 38 is its centre and the one at 33 is the last pixel outside.
    KelPoint inBox(4 + 30 + 4, 10);
    KelPoint leftOfBox(4 + 30 - 1, 10);
    EXPECT_TRUE(depth->pointInRect(inBox, item));
    EXPECT_FALSE(depth->pointInRect(leftOfBox, item));
    // Read-only reaches down from an ancestor.
    layout->getData().readOnly(true);
    // Depth's own data is never touched. The answer follows the ancestor's flag each time it is
    // asked, so clearing the flag on Layout is enough to undo it.
    EXPECT_TRUE(depth->readOnly());
    layout->getData().readOnly(false);
    EXPECT_FALSE(depth->readOnly());
}

// ==== the tree

TEST_F(PropertyList, TreeRowsExpandAndCollapseBelowTheirParent)
{
    make();
    show();
    toggle("Layout");
    std::vector<std::string> expected = kTopRows;
    // Index 11 is the place directly after Layout at 10, so the children must push Spacing and
    // Object down.
    expected.insert(expected.begin() + 11, { "  Width", "  Inner", "  Margins" });
    EXPECT_EQ(shown(), expected);
    toggle("Inner");
    // Width is now at 11 and Inner at 12, which puts Inner's children at 13, ahead of its sibling
    // Margins.
    expected.insert(expected.begin() + 13, { "    Depth", "    Deeper" });
    EXPECT_EQ(shown(), expected);
    // Collapsing the outer row takes its expanded child's rows too.
    toggle("Layout");
    // Inner is still expanded at this point, so five rows have to go, not just Layout's three
    // direct children.
    EXPECT_EQ(shown(), kTopRows);
    // The object tree's children come from its property object's table.
    toggle("Object");
    expected = kTopRows;
    expected.insert(expected.end(), { "  Left", "  Right" });
    EXPECT_EQ(shown(), expected);
}

TEST_F(PropertyList, ARebuildBringsBackTheSelectedRowAndEveryExpansion)
{
    make();
    show();
    toggle("Layout");
    toggle("Inner");
    toggle("Deeper");
    // A later sibling of a row with expanded descendants.
    toggle("Margins");
    toggle("Spacing");
    select(rowOf("Depth"));
    const std::vector<std::string> before = shown();
    // The row texts are captured before this, since the rebuild puts new rows in their place. The
    // pump lets queued table work run before anything is compared.
    fObject->replaceTable();
    fList->invalidatePropertyTable(fObject);
    pump();
    EXPECT_EQ(shown(), before) << "each child directly below its own parent";
    // The selection is held twice, as a row index and as a node. Both must come back to Depth, or
    // later edits would go to a different row than the one marked.
    EXPECT_EQ(nameOf(fList->nodeAt(fList->fCurrentSelected)), "Depth");
    EXPECT_EQ(nameOf(fList->fCurrentNode), "Depth");
    // The rows are of the new table.
    KelTable* now = fObject->getTable();
    // The names would match even if the rows still pointed into the old table, so the element
    // address is compared instead.
    EXPECT_EQ(fList->nodeAt(0)->fElement, now->getElementAddress(0));
}

TEST_F(PropertyList, TheSameTableShownTwiceRebuildsNothing)
{
    make();
    show();
    toggle("Layout");
    KelPropertyNode* first = fList->nodeAt(0);
    const std::vector<std::string> before = shown();
    fList->invalidatePropertyTable(fObject);
    // A rebuild would make new nodes, so the same pointer in row 0 shows that the invalidation was
    // recognised as changing nothing.
    EXPECT_EQ(fList->nodeAt(0), first) << "the same row objects";
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(pump(), 0) << "nothing queued";
}

TEST_F(PropertyList, ADoubleClickWithoutARowTogglesTheObjectTreeWhereItIs)
{
    make();
    show();
    const long object = rowOf("Object");
    select(object);
    ASSERT_EQ(nameOf(fList->fCurrentNode), "Object");
    // With -1 for the row, the list falls back on the current node. The expansion must leave that
    // node current, because the second call relies on it to collapse the same tree.
    fList->doubleClick(-1);
    std::vector<std::string> expected = kTopRows;
    expected.insert(expected.end(), { "  Left", "  Right" });
    EXPECT_EQ(shown(), expected) << "children below their row, not at the top";
    fList->doubleClick(-1);
    EXPECT_EQ(shown(), kTopRows);
}

// ==== deferred work

TEST_F(PropertyList, WorkDeferredDuringAChangeRunsWhenItEndsWithoutGoingRound)
{
    make();
    show();
    KelPropertyNode* first = fList->nodeAt(0);
    // Between beginChange and endChange the rows may still be in use by the code making the
    // change, so an invalidation must leave them standing and put off the rebuild.
    fList->beginChange();
    fObject->replaceTable();
    fList->invalidatePropertyTable(fObject);
    EXPECT_EQ(fList->nodeAt(0), first) << "the rows a change works on stay";
    // A nested loop turns many times while a dialog is open: each message
    // is handled once and none is posted again.
    EXPECT_LE(pump(), 2);
    // A handler that posted its own message again while the change was open would keep this count
    // above zero, and a nested loop would never come to rest.
    EXPECT_EQ(pump(), 0);
    EXPECT_EQ(fList->nodeAt(0), first);
    // The replaced table has to outlive the old rows, whose elements are addresses inside it. It
    // waits in fDeadTables until they are gone.
    EXPECT_EQ(fList->fDeadTables.getLength(), 1);
    // The put-off work runs inside this call, as the checks that follow see new rows without
    // pumping first.
    fList->endChange();
    EXPECT_NE(fList->nodeAt(0), first);
    EXPECT_EQ(fList->nodeAt(0)->fElement, fObject->getTable()->getElementAddress(0));
    EXPECT_EQ(fList->fDeadTables.getLength(), 0) << "the old table went once the rows left it";
    EXPECT_EQ(pump(), 0);
}

TEST_F(PropertyList, NoTableObjectEmptiesTheList)
{
    make();
    show();
    // Null is a valid argument and means that there is nothing to show. The current node must be
    // cleared along with the rows, or it would point to a row that no longer exists.
    fList->invalidatePropertyTable(nullptr);
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(fList->fCurrentNode, nullptr);
    // The point lies exactly on the stored position, so a miss can come only from the list being
    // empty.
    KelPoint onSeparator(fList->fSeparatorPosition, 5);
    EXPECT_FALSE(fList->pointInSeparator(onSeparator));
}

// ==== properties

TEST_F(PropertyList, ColoursAreStoredOnlyWhenChangedOrAllInTheSheet)
{
    make();
    // The caller owns the returned table and deletes it, here and at the two later calls. Passing
    // false leaves out colours that were not changed, while true gathers all six under Colors.
    KelTable& plain = fList->getProperties(false);
    EXPECT_FALSE(plain.entryExists(KelAtom("Value Text")));
    EXPECT_FALSE(plain.entryExists(KelAtom("Colors")));
    delete &plain;
    KelTable& sheet = fList->getProperties(true);
    ASSERT_TRUE(sheet.entryExists(KelAtom("Colors")));
    // This table is reached through the sheet, so it is read before the sheet is deleted.
    KelTable* colors = sheet.get(KelAtom("Colors"));
    EXPECT_EQ(colors->getLength(), 6);
    delete &sheet;
    KelTable instance;
    instance.set(KelAtom("Invalid Text"), KelData(KelColor(1, 2, 3)));
    KelTable local;
    // Setting one colour makes it count as changed, and from then on the short form of the
    // properties includes it too.
    fList->setProperties(instance, local, false);
    EXPECT_EQ(fList->fInvalidTextColor, KelColor(1, 2, 3));
    KelTable& changed = fList->getProperties(false);
    EXPECT_TRUE(changed.entryExists(KelAtom("Invalid Text")));
    delete &changed;
}

// ==== the separator

TEST_F(PropertyList, TheSeparatorIsStoredPerShellWindowName)
{
    make();
    show();
    fList->setSeparatorPosition(120);
    EXPECT_EQ(fList->fSeparatorPosition, 120);
    fList->setSeparatorPosition(121);
    EXPECT_EQ(fList->fSeparatorPosition, 120) << "a one-pixel move is ignored";
    fList->setSeparatorPosition(119);
    EXPECT_EQ(fList->fSeparatorPosition, 120);
    // The stored value is found by the key path Window Position, then the shell window's name,
    // then Separator Position.
    KelRef<KelRegistryTable> table = fFrame->getRegistryTable();
    table->pushKey(KelString("Window Position", 0));
    table->pushKey(KelString("Sheet::One", 0));
    EXPECT_EQ(table->getRegLong(KelString("Separator Position", 0)), 120u);
    // The field is zeroed directly so that the 120 below can have come only from the registry.
    fList->fSeparatorPosition = 0;
    fList->loadSeparatorFromRegistry();
    EXPECT_EQ(fList->fSeparatorPosition, 120);
    fShell->fName = "Sheet::Two";
    fList->loadSeparatorFromRegistry();
    EXPECT_EQ(fList->fSeparatorPosition, 70) << "another shell name has none stored";
}

TEST_F(PropertyList, TheSeparatorStaysSeventyPixelsInsideTheEdges)
{
    make(260);
    struct Case {
        long before;
        long width;
        long after;
        bool saved;
    };
    // At width 260 the separator may lie from 70 to 190, both included. Passing the right limit
    // stores the corrected value: 191 becomes 190 and is saved. Raising 69 to 70 on the left saves
    // nothing. In the last case 120 - 70 = 50 is stored, but the left minimum then wins and 70 is
    // shown.
    const Case cases[] = {
        { 100, 260, 100, false },
        { 191, 260, 190, true },
        { 190, 260, 190, false },
        { 69, 260, 70, false },
        { 70, 260, 70, false },
        // Narrower than 140: stored width - 70, shown at 70.
        { 100, 120, 70, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " in " + std::to_string(c.width));
        fList->fSeparatorPosition = c.before;
        KelRef<KelRegistryTable> table = fFrame->getRegistryTable();
        table->pushKey(KelString("Window Position", 0));
        table->pushKey(KelString("Sheet::One", 0));
        // Removing the value makes each case start clean, so its presence after setBounds tells
        // whether this very resize wrote it.
        table->removeValue(KelString("Separator Position", 0));
        fList->setBounds(KelRect(0, 0, c.width, 200), true, true, false);
        EXPECT_EQ(fList->fSeparatorPosition, c.after);
        EXPECT_EQ(table->valueExists(KelString("Separator Position", 0), false), c.saved);
        if (c.saved) {
            EXPECT_EQ(static_cast<long>(table->getRegLong(KelString("Separator Position", 0))), c.width - 70);
        }
    }
}

TEST_F(PropertyList, ADragIsHeldBetweenSeventyAndSeventyTwoFromTheEdges)
{
    make(260);
    show();
    TestDrag drag(KelRect(99, 0, 101, 300), fList, KelPoint(100, 10));
    struct Case {
        long x;
        long held;
    };
    // The right limit is 260 - 72 = 188, so 250 is pulled back to it while 188 itself stays. On
    // the left, 10 is raised to 70. Both ends are inclusive.
    const Case cases[] = { { 10, 70 }, { 70, 70 }, { 120, 120 }, { 188, 188 }, { 250, 188 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        drag.setNext(KelPoint(c.x, 10));
        drag.constrainOnce(true);
        EXPECT_EQ(drag.getNext().x, c.held);
    }
}

TEST_F(PropertyList, ADoubleClickFitsTheSeparatorToTheNames)
{
    make(260);
    show();
    KelStyle* style = fList->getStyle();
    ASSERT_NE(style, nullptr);
    // Starting at 70 mirrors the minimum position, so short names cannot bring the fit below it.
    // The widths are measured with the list's own style, which keeps the expected value right for
    // whatever font is in use.
    long widest = 70;
    for (const std::string& name : kTopRows)
        widest = std::max<long>(widest, style->textWidth(name.c_str()) + 6 + 13);
    EXPECT_EQ(fList->getStringSeparatorPos(), widest) << "13 more with tree rows";
    // A double click on the separator moves it there.
    fList->setSeparatorPosition(150);
    // The click must land at x 150, where the separator was just put, to count as a click on it.
    SendMessage(list(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(150, 10));
    EXPECT_EQ(fList->fSeparatorPosition, widest);
    fList->fHasTreeRows = false;
    // Without tree rows the 13 pixels are dropped, but the minimum still holds: a fit of 75 would
    // become 70, not 62.
    EXPECT_EQ(fList->getStringSeparatorPos(), std::max<long>(70, widest - 13));
    fList->fHasTreeRows = true;
    // Expanded children count with their indentation.
    toggle("Layout");
    toggle("Inner");
    // Depth is at level 2, so its indentation is 2 x 15 = 30. The comparison is only a lower bound
    // because another visible name may be wider.
    EXPECT_GE(fList->getStringSeparatorPos(), style->textWidth("Depth") + 30 + 6 + 13);
}

// ==== pictures

TEST_F(PropertyList, RowsOfEveryKindPaint)
{
    make(260, 300);
    paintEveryKind();
}

// The help path only prefixes the help context: the rows are the same and
// drawn the same.
TEST_F(PropertyList, RowsOfEveryKindPaintUnderAHelpPath)
{
    make(260, 300, "Properties");
    paintEveryKind();
    // Confirms that the path really reached the list; otherwise matching pictures would prove
    // nothing about it.
    EXPECT_EQ(fList->getHTMLHelpPath(), KelString("Properties"));
}

// Brings the list into one state that mixes the row kinds and compares it with the golden picture.
// A failed ASSERT in here leaves just this helper, and the calling test carries on after it.
void PropertyList::paintEveryKind()
{
    show();
    ASSERT_EQ(shown(), kTopRows);
    toggle("Layout");
    toggle("Inner");
    // These two rows add the read-only and undetermined looks to the picture. Both flags are set
    // directly on the rows, so the view is invalidated afterwards, before the comparison.
    fList->nodeAt(rowOf("Caption"))->getData().readOnly(true);
    fList->nodeAt(rowOf("Offset"))->undetermined(true);
    fList->setSeparatorPosition(110);
    select(rowOf("Visible"));
    fList->invalidatePropertyView(nullptr, false);
    expectViewsGolden(list(), "proplist_rows");
    // The level-2 tree row's box starts 4 + 2 x 15 pixels in; a leaf's
    // name and a tree row's name both start 13 further.
    KelRect item;
    fList->getItemRect(rowOf("Deeper"), item);
    // The checks up to the release are EXPECTs, which do not return on failure, so the device
    // context is given back in either case.
    HDC dc = GetDC(list());
    const long middle = item.top + item.height() / 2;
    EXPECT_EQ(GetPixel(dc, 34, middle), RGB(128, 128, 128)) << "the box's left edge";
    EXPECT_NE(GetPixel(dc, 33, middle), RGB(128, 128, 128));
    ReleaseDC(list(), dc);
}

TEST_F(PropertyList, TheSeparatorBarIsDrawnInvertedAndTheRowsComeBack)
{
    make(260, 300);
    show();
    fList->setSeparatorPosition(110);
    fList->invalidatePropertyView(nullptr, false);
    expectViewsGolden(list(), "propsep_before");
    KelDragPropertyPaneCommand drag(KelRect(109, 0, 111, 300), fList, KelPoint(110, 10));
    // No tracking loop runs here to move the bar, so its rectangle is set by hand to match the
    // next point at 150.
    drag.fPaneRect = KelRect(150, 0, 152, 300);
    KelPoint anchor(110, 10), previous(110, 10), next(150, 10);
    drag.trackFeedback(KelMouseCommand::kelTrackContinue, anchor, previous, next, true, true);
    expectViewsGolden(list(), "propsep_dragging");
    // Inverting the same pixels a second time restores them, which is why the picture must equal
    // the first one exactly. The bar's rectangle must not change between the two calls.
    drag.trackFeedback(KelMouseCommand::kelTrackEnd, anchor, previous, next, false, false);
    expectViewsGolden(list(), "propsep_before");
}

// ==== dragging by the mouse

TEST_F(PropertyList, ADragMovesTheSeparatorAndADisarmedPressOnlyRearms)
{
    make(260, 300);
    show();
    fList->setSeparatorPosition(110);
    // Packs client coordinates the way mouse messages carry them, x in the low word and y in the
    // high word.
    const auto at = [](long x, long y) { return MAKELPARAM(x, y); };
    // After a refused value's message the first press only re-arms.
    fList->fSeparatorArmed = false;
    // A whole press, move and release is sent, to show that the move is ignored as well and the
    // separator stays at 110.
    SendMessage(list(), WM_LBUTTONDOWN, MK_LBUTTON, at(110, 10));
    SendMessage(list(), WM_MOUSEMOVE, MK_LBUTTON, at(150, 10));
    SendMessage(list(), WM_LBUTTONUP, 0, at(150, 10));
    EXPECT_TRUE(fList->fSeparatorArmed);
    EXPECT_EQ(fList->fSeparatorPosition, 110);
    // The next press drags.
    SendMessage(list(), WM_LBUTTONDOWN, MK_LBUTTON, at(110, 10));
    SendMessage(list(), WM_MOUSEMOVE, MK_LBUTTON, at(130, 10));
    SendMessage(list(), WM_MOUSEMOVE, MK_LBUTTON, at(150, 10));
    SendMessage(list(), WM_LBUTTONUP, 0, at(150, 10));
    // The result is one pixel to the right of the release point at 150.
    EXPECT_EQ(fList->fSeparatorPosition, 151);
}

// ==== reporting a change

TEST_F(PropertyList, AChangeIsReportedWithItsPathAndMayBeRefused)
{
    make();
    show();
    toggle("Layout");
    toggle("Inner");
    toggle("Object");
    struct Case {
        const char* row;
        const char* reported;
    };
    // Ancestors are joined by slashes and end in a colon before the name and value, and a
    // top-level row has no such prefix. Nothing is edited first, so the values reported are those
    // already in the table.
    const Case cases[] = {
        { "Offset", "Offset=-5" },
        { "Depth", "Layout/Inner/Depth:Depth=3" },
        // Below an object tree the path runs below the tree, whose value
        // comes beside it.
        { "Left", "Left:Left=1" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Cleared for each case, so that a size of one counts this report alone.
        fObject->fChanges.clear();
        // propertyChanged works on the current node, so setting the field is enough and no
        // selection is needed.
        fList->fCurrentNode = fList->nodeAt(rowOf(c.row));
        EXPECT_TRUE(fList->propertyChanged());
        ASSERT_EQ(fObject->fChanges.size(), 1u);
        EXPECT_EQ(fObject->fChanges[0], c.reported);
    }
    auto* tree = dynamic_cast<ViewsTreePropertyObject*>(fList->nodeAt(rowOf("Object"))->getPropertyObject());
    ASSERT_NE(tree, nullptr);
    // Exactly one entry: the reports for Offset and Depth must not reach the tree object, as they
    // lie outside it.
    EXPECT_EQ(tree->fChanged, (std::vector<std::string> { "Left" })) << "the tree hears the path below it";
    fObject->fRefuse = true;
    // The current node is still Left from the last case. A refusal by the outer property object is
    // passed back as false, even for a row below the object tree.
    EXPECT_FALSE(fList->propertyChanged());
    // An undetermined value is determined once reported.
    fObject->fRefuse = false;
    fList->fCurrentNode = fList->nodeAt(rowOf("Offset"));
    fList->fCurrentNode->undetermined(true);
    EXPECT_TRUE(fList->propertyChanged());
    EXPECT_FALSE(fList->fCurrentNode->undetermined());
}
