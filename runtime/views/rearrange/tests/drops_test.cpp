// Drops of rearrangement: moving and copying children, refusing a drop
// into a view's own descendants, undoing, views found by what they are
// when their stored index no longer holds them; cut, copy and paste of the
// selection through the command stack; the drop hint drawn twice.
#include "rearrange/tests/rrfixture.hpp"

#include <commandstack.hpp>
#include <rrcommands.hpp>
#include <rrview.hpp>

#include <drawcontext.hpp>
#include <style.hpp>

#include <bitmap.hpp>

#include <array.hpp>
#include <ddrop.hpp>
#include <framewk.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using rrtest::RRDialog;

// Most tests here fill one drop record by hand and call the drop methods on the views directly;
// the later ones run a whole KelDragDropCommand. The children of fTop start as a b c inner e, at
// indexes 0 to 4, and inner holds d.
class RRDrops : public RRDialog {
public:
    void SetUp() override
    {
        // The base goes first, because fTop is used on the very next line.
        RRDialog::SetUp();
        // Placed by index, as a box or a grid would.
        fTop->childrenPlacedFreely(false);
        fData.fItems = &fList;
        fData.fSourceView = fTop;
    }
    // `other` false: the item names its view only by its value, as a
    // drag of another source fills it.
    void drag(const std::vector<KelView*>& views, bool move, long insertAt, bool other = true)
    {
        // One test may call drag several times, so the items of the previous drag go first.
        fList.removeAllItems();
        for (KelView* v : views) {
            KelContainer* parent = v->getParentContainer();
            // The stored index is the one the view has now, before anything moves: for a and b
            // that is 0 and 1. With `other` false the last argument is null, which leaves the
            // value as the only way to the view.
            fList.addItem(KelData(static_cast<KelProbeObject*>(v)), parent->childIndex(KelRef<KelView>(v)), parent,
                          other ? v : nullptr);
        }
        // Written for a copy as well as for a move, since a move set up earlier in the same test
        // would otherwise leave its flag standing.
        KelCommandStack::dragFlag(fData, kelDragMoveFlag, move);
        fData.fDestinationItem = insertAt;
        fData.fDestinationView = fTop;
    }

    // Declared before fData, which points at it, so the list is destroyed after the record that
    // refers to it.
    KelDragDropList fList;
    KelDragDropData fData;
};

TEST_F(RRDrops, TwoChildrenMovedLaterLandWhereThePointerWasAndTheUndoPutsThemBack)
{
    // Index 4 is the place in front of e, counted with a and b still present. Taking both out
    // leaves c inner e and lowers the place to 4 - 2 = 2, so a lands at 2 and b at 3.
    drag({ fA, fB }, true, 4);
    ASSERT_TRUE(fTop->rrMightAcceptDrop(fData));
    ASSERT_TRUE(fTop->rrAcceptDrop(fData));
    EXPECT_EQ(order(fTop), "c inner a b e") << "the insertion index was lowered by the two taken out before it";
    EXPECT_EQ(fList.getItem(0).fDestinationPosition, 2);
    EXPECT_EQ(fList.getItem(1).fDestinationPosition, 3);
    ASSERT_TRUE(fTop->rrUndoDrop(fData));
    EXPECT_EQ(order(fTop), "a b c inner e");
}

TEST_F(RRDrops, ACopyLeavesTheOriginalsAndItsUndoTakesOnlyTheCopies)
{
    // Index 5 equals the number of children, so the drop appends. A copy takes nothing out first,
    // so the index is not lowered and the copies stand at 5 and 6; their names carry a prime.
    drag({ fA, fB }, false, 5);
    ASSERT_TRUE(fTop->rrAcceptDrop(fData));
    EXPECT_EQ(order(fTop), "a b c inner e a' b'");
    EXPECT_EQ(fTop->childView(5)->getParentContainer(), fTop) << "the copies are the container's";
    ASSERT_TRUE(fTop->rrUndoDrop(fData));
    EXPECT_EQ(order(fTop), "a b c inner e");
}

TEST_F(RRDrops, AnItemNamingItsViewOnlyByItsValueIsMovedCopiedAndCheckedAlike)
{
    drag({ fA, fB }, true, 4, false);
    ASSERT_TRUE(fTop->rrMightAcceptDrop(fData));
    ASSERT_TRUE(fTop->rrAcceptDrop(fData));
    EXPECT_EQ(order(fTop), "c inner a b e") << "moved";
    ASSERT_TRUE(fTop->rrUndoDrop(fData));
    EXPECT_EQ(order(fTop), "a b c inner e");
    drag({ fA }, false, 5, false);
    ASSERT_TRUE(fTop->rrAcceptDrop(fData));
    EXPECT_EQ(order(fTop), "a b c inner e a'") << "copied";
    ASSERT_TRUE(fTop->rrUndoDrop(fData));
    EXPECT_EQ(order(fTop), "a b c inner e");
    // The check against dropping a view into itself has to recognise inner from the value alone
    // here.
    drag({ fInner }, true, 0, false);
    EXPECT_FALSE(fInner->rrMightAcceptDrop(fData)) << "not into itself";
}

TEST_F(RRDrops, NothingDropsIntoItselfOrItsDescendantsNorOutOfAShell)
{
    // This gives a chain of three, fTop, inner and deep, so the refusal must climb more than one
    // parent to find inner above the target.
    auto* deep = add(fInner, new rrtest::FreeBox("deep"), KelRect(30, 110, 80, 140));
    drag({ fInner }, true, 0);
    EXPECT_FALSE(deep->rrMightAcceptDrop(fData)) << "into a descendant";
    EXPECT_FALSE(fInner->rrMightAcceptDrop(fData)) << "into itself";
    EXPECT_TRUE(fTop->rrMightAcceptDrop(fData));
    drag({ fTop }, true, 0);
    EXPECT_FALSE(fInner->rrMightAcceptDrop(fData)) << "the top view of a dialog stays";
    // Accepted anyway, the drop leaves out what may not go there.
    drag({ fInner, fA }, true, 0);
    // The drop goes ahead without asking rrMightAcceptDrop, so the accepting side has to sort the
    // items itself: inner contains deep and is left out, while a is moved. One item that cannot go
    // does not stop the others.
    ASSERT_TRUE(deep->rrAcceptDrop(fData));
    EXPECT_EQ(order(deep), "a");
    EXPECT_EQ(order(fTop), "b c inner e");
}

TEST_F(RRDrops, AStoredIndexThatNoLongerHoldsTheViewIsResolvedByTheView)
{
    // The item records b at index 1.
    drag({ fB }, true, 0);
    // Something comes in front of b after the drag began.
    auto* newcomer = new rrtest::Leaf("new");
    // The children are now new a b c inner e: the recorded index 1 holds a, and b stands at 2.
    // Going by the index alone would move a.
    fTop->insertChild(KelRef<KelView>(newcomer), 0);
    newcomer->showView();
    ASSERT_TRUE(fTop->rrAcceptDrop(fData));
    EXPECT_EQ(order(fTop), "b new a c inner e") << "b moved, not what its old index holds now";
    ASSERT_TRUE(fTop->rrUndoDrop(fData));
    // The undo goes by the index recorded when the drag began, 1, and not by the 2 that b held
    // just before the drop. So b comes back in front of a.
    EXPECT_EQ(order(fTop), "new b a c inner e") << "b back at its index";
    // An insertion index outside the children appends instead of losing
    // the views.
    drag({ fC }, true, 99);
    ASSERT_TRUE(fTop->rrAcceptDrop(fData));
    EXPECT_EQ(order(fTop), "new b a inner e c");
}

TEST_F(RRDrops, CutCopyAndPasteOfTheSelectionGoThroughTheCommandStack)
{
    KelFramework framework;
    KelCommandStack& stack = KelView::getCommandStack();
    // The command stack is reached through a static function and outlives this test, while the
    // framework is a local. It has to be detached again before the test returns.
    stack.setFramework(&framework);
    fShell->rrAddSelectedView(fB, false);
    fShell->rrAddSelectedView(fC, false);
    // In rearrange mode the initiator has the focus.
    KelView::fCurrentFocusView = fShell;
    KelRef<KelView> focused(fShell);
    // Setting the static focus pointer tells the stack nothing; this call does, and the stack then
    // marks in the framework that something can be cut.
    stack.currentFocusViewChanged(focused, true);
    ASSERT_TRUE(framework.fObjectSelected) << "the initiator allows cutting";
    stack.cut();
    EXPECT_EQ(order(fTop), "a inner e");
    EXPECT_EQ(fShell->getNumSelect(), 0) << "views cut are no longer selected";
    stack.undo();
    EXPECT_EQ(order(fTop), "a b c inner e");
    // Copy and paste: copies at the initiator's top view.
    fShell->rrAddSelectedView(fA, false);
    // Set by hand this time, as no focus change follows the new selection.
    framework.fObjectSelected = true;
    stack.copy();
    EXPECT_EQ(order(fTop), "a b c inner e");
    stack.paste();
    // The shell still has fTop as its one child, so the paste went into fTop and not beside it.
    // Where among the children the copy stands is left open, so the next check only looks for its
    // name.
    ASSERT_EQ(fShell->numChildren(), 1);
    std::string pasted = order(fTop);
    EXPECT_NE(pasted.find("a'"), std::string::npos) << pasted;
    stack.undo();
    EXPECT_EQ(order(fTop), "a b c inner e");
    // Both pointers are shared beyond this test: one names the shell, the other a local about to
    // go.
    KelView::fCurrentFocusView = nullptr;
    stack.setFramework(nullptr);
}

TEST_F(RRDrops, ADropHintDrawnTwiceLeavesThePixelsAsTheyWere)
{
    // Any pending paint is carried out now. Left for later, it could change the pixels between two
    // samples and be taken for the hint.
    UpdateWindow(fWindow.m_hWnd);
    pump();
    HDC screen = GetDC(fWindow.m_hWnd);
    auto pixels = [&] {
        // Columns 5, 8 and so on up to 158 make 52, and with five rows the sample has 260 pixels.
        // Two samples compare equal only if every one of them matches.
        std::vector<COLORREF> row;
        for (int x = 5; x < 160; x += 3)
            for (int y : { 60, 61, 62, 63, 100 })
                row.push_back(GetPixel(screen, x, y));
        return row;
    };
    const auto before = pixels();
    fData.fDropIndex = 0;
    fInner->rrDrawDropHint(fData, true);
    EXPECT_NE(pixels(), before) << "the hint shows";
    // The second call, with false, must find the pixels the first one left, so no messages are
    // pumped between the two: a repaint there would upset the result.
    fInner->rrDrawDropHint(fData, false);
    EXPECT_EQ(pixels(), before);
    fData.fDropIndex = -1;
    fInner->rrDrawDropHint(fData, true);
    EXPECT_EQ(pixels(), before) << "no index, no hint";
    ReleaseDC(fWindow.m_hWnd, screen);
}

// Five items dropped from one array into another, in order: the undo takes
// each copy out of the target and puts each original back in the source.
TEST_F(RRDrops, UndoingADropOfSeveralItemsRestoresBothArrays)
{
    auto numbers = [](KelObjectDataArray& array) {
        std::vector<long> all;
        for (long i = 0; i < array.length(); ++i)
            all.push_back(static_cast<long>(array.elementAt(i)));
        return all;
    };
    // Both rounds use the same items and differ in the move flag and in whether the source gives
    // its items up. Arrays, list and record are made anew for each.
    for (bool move : { true, false }) {
        SCOPED_TRACE(move ? "move" : "copy");
        KelRef<KelObjectDataArray> source(new KelObjectDataArray);
        KelRef<KelObjectDataArray> target(new KelObjectDataArray);
        for (long i = 0; i < 10; ++i)
            source->addData(KelData(i));
        for (long i : { 100L, 101L, 102L })
            target->addData(KelData(i));
        KelDragDropList list;
        KelDragDropData data;
        data.fItems = &list;
        // The source holds 0 to 9 in order, so each value equals its position, and a wrong index
        // shows at once as a wrong number.
        for (long i : { 1L, 3L, 5L, 7L, 9L })
            list.addItem(KelData(i), i, source, nullptr);
        long at = 1;
        // The drop is carried out by hand, noting for each item where it went. The items take
        // positions 1 to 5, and the target reads 100 1 3 5 7 9 101 102.
        for (long i = 0; i < list.getLength(); ++i) {
            KelDragDropList::Data& item = list.getItem(i);
            target->insertDataAt(at, item.fValue, 1);
            item.fDestinationPosition = at++;
            item.fFirstDestination = static_cast<KelObjectDataArray*>(target);
        }
        // Removal runs from the last item to the first so that the positions still to come stay
        // right. Taking out 1 first would shift 3 down to index 2, and removing at 3 would then
        // hit 4.
        if (move)
            for (long i = list.getLength() - 1; i >= 0; --i)
                source->removeAt(list.getItem(i).fSourcePosition, 1);
        KelCommandStack::dragFlag(data, kelDragMoveFlag, move);
        // Neither array belongs to fA; the undo finds them through the items. In the copy round
        // the source never lost anything, so putting originals back there would double them.
        EXPECT_TRUE(fA->undoDrop(data));
        EXPECT_EQ(numbers(*target), (std::vector<long> { 100, 101, 102 }));
        EXPECT_EQ(numbers(*source), (std::vector<long> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }));
        data.fItems = nullptr;
    }
}

TEST_F(RRDrops, OutsideRearrangeModeOnlyViewsWithBridgesTakeDrops)
{
    auto* loose = new rrtest::Leaf("loose");
    // The view has no parent to hold it, so the test keeps a reference of its own until the end.
    loose->incrementRefCount();
    KelDragDropData data;
    data.fSourceView = fA;
    EXPECT_FALSE(loose->mightAcceptDrop(data)) << "neither has a bridge";
    EXPECT_FALSE(loose->hasTypeCompatibleWith(fA));
    loose->decrementRefCount();
}

TEST_F(RRDrops, ThePatternKeepsTheColourOfItsFirstBuildUntilAnInvertedOne)
{
    auto pixel = [](KelRef<KelBitmap> bitmap, int x, int y) {
        KelDC dc(bitmap);
        return GetPixel(dc.getSystemContext(), x, y);
    };
    const KelColor colour = fA->getStyle()->getSelectFilledColor();
    const COLORREF select = RGB(colour.red(), colour.green(), colour.blue());
    // An inverted request makes the next plain one build again. Asking for it first gives the
    // plain pattern the colour of fA, whatever an earlier test left behind.
    kelGetRRPatternBitmap(fA, true);
    KelRef<KelBitmap> plain = kelGetRRPatternBitmap(fA, false);
    // The pattern is a checkerboard: the select colour where x + y is even, white where it is odd.
    EXPECT_EQ(pixel(plain, 0, 0), select);
    EXPECT_EQ(pixel(plain, 1, 0), RGB(255, 255, 255));
    EXPECT_EQ(pixel(plain, 0, 1), RGB(255, 255, 255));
    EXPECT_EQ(pixel(plain, 1, 1), select);
    auto* other = new KelStyleInstance(nullptr);
    other->setSelectFilledColor(KelColor(10, 200, 30));
    other->updateStyle();
    fB->setStyle(other);
    // Pointers are compared, not pixels: a plain request for fB returns the very same bitmap
    // although its style now has another colour.
    EXPECT_EQ(static_cast<KelBitmap*>(kelGetRRPatternBitmap(fB, false)), static_cast<KelBitmap*>(plain))
        << "not built again for another style";
    KelRef<KelBitmap> inverted = kelGetRRPatternBitmap(fB, true);
    // Each channel is taken from 255, so (10, 200, 30) gives (245, 55, 225), and white turns
    // black.
    EXPECT_EQ(pixel(inverted, 0, 0), RGB(255 - 10, 255 - 200, 255 - 30));
    EXPECT_EQ(pixel(inverted, 1, 0), RGB(0, 0, 0));
    fB->setStyle(nullptr);
}

TEST_F(RRDrops, ADragOfTheSelectionIntoAContainerMovesItThereAndItsUndoPutsItBack)
{
    fShell->rrAddSelectedView(fA, false);
    fShell->rrAddSelectedView(fB, false);
    // The test never deletes the command: after an accepted drop the command stack has it.
    auto* command = new KelDragDropCommand(fTop, KelPoint(20, 20), KelEvent::kelFirstButton, true);
    command->handleTrackBegin(KelPoint(20, 20), KelPoint(3, 3));
    KelMouseInfo info;
    info.fKind = kelMouseMove;
    // Both points lie far from the press at (20, 20) and over inner. A pointer that stays within
    // the start rectangle drops nothing.
    for (KelPoint at : { KelPoint(120, 90), KelPoint(130, 100) }) {
        info.fPoint = at;
        command->handleMouseEvent(info);
    }
    EXPECT_EQ(command->getTarget(), fInner);
    EXPECT_EQ(command->getData().fItems->getLength(), 2) << "the selection is what is dragged";
    info.fKind = kelMouseUp;
    command->handleMouseEvent(info);
    EXPECT_EQ(order(fInner), "d a b");
    EXPECT_EQ(order(fTop), "c inner e");
    // The mouse capture has to be given up with the drop, or later mouse input would still go to
    // the dragging window.
    EXPECT_EQ(GetCapture(), nullptr);
    KelViewCommand* top = KelView::getCommandStack().getTopCommand();
    ASSERT_EQ(top, command) << "an accepted drop is undoable";
    top->undoIt();
    EXPECT_EQ(order(fTop), "a b c inner e");
    EXPECT_EQ(order(fInner), "d");
}

TEST_F(RRDrops, EscapeDuringADragEndsItWithoutADrop)
{
    fShell->rrAddSelectedView(fA, false);
    auto* command = new KelDragDropCommand(fTop, KelPoint(20, 20), KelEvent::kelFirstButton, true);
    command->handleTrackBegin(KelPoint(20, 20), KelPoint(3, 3));
    KelMouseInfo info;
    info.fKind = kelMouseMove;
    for (KelPoint at : { KelPoint(120, 90), KelPoint(130, 100) }) {
        info.fPoint = at;
        command->handleMouseEvent(info);
    }
    KelKeyInfo escape;
    // Escape arrives as a character here; its character code, 27, is the same number as VK_ESCAPE.
    escape.fMessage = WM_CHAR;
    escape.fKey = VK_ESCAPE;
    command->handleKeyEvent(escape);
    EXPECT_EQ(order(fTop), "a b c inner e");
    EXPECT_EQ(order(fInner), "d");
    // This needs a stack that was empty before the test, since any older command would still be on
    // top.
    EXPECT_EQ(KelView::getCommandStack().getTopCommand(), nullptr) << "nothing to undo";
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(RRDrops, APressAndReleaseInsideTheStartRectangleDropsNothing)
{
    auto* command = new KelDragDropCommand(fA, KelPoint(20, 20), KelEvent::kelFirstButton, true);
    command->handleTrackBegin(KelPoint(20, 20), KelPoint(3, 3));
    // The release is one pixel from the press, within the start rectangle. Null means there is no
    // command to keep, and the pointer must not be used afterwards.
    EXPECT_EQ(command->handleTrackEnd(KelPoint(21, 21), false), nullptr) << "freed, nothing dropped";
    EXPECT_EQ(order(fTop), "a b c inner e");
}

// A view of a drag outside rearrange mode that takes part as both ends:
// the target may clear the move flag when it moved the data itself.
class Trader : public rrtest::Leaf {
public:
    using Leaf::Leaf;
    KelDragState getDragDropState(const KelMouseInfo&) override { return kelAllowBoth; }
    bool isDragSource(KelDragDropData&) override { return true; }
    bool mightAcceptDrop(KelDragDropData&) override { return true; }
    bool acceptDrop(KelDragDropData& data) override
    {
        ++fAccepted;
        // Clearing the flag tells the source that its data is already gone. It works because the
        // source looks at the flag only after this method has returned.
        if (fMovesItself)
            KelCommandStack::dragFlag(data, kelDragMoveFlag, false);
        return true;
    }
    void removeDragDropData(KelDragDropData&) override { ++fRemoved; }
    bool fMovesItself { false };
    int fAccepted { 0 };
    int fRemoved { 0 };
};

TEST_F(RRDrops, TheSourceRemovesTheDraggedDataOnlyWhenTheDropIsStillAMove)
{
    // Outside rearrange mode the drag asks the views' own drag and drop methods, the ones Trader
    // overrides.
    fShell->setRearrangeMode(false);
    long y = 55;
    for (bool movesItself : { false, true }) {
        SCOPED_TRACE(movesItself ? "the target moved the data itself" : "a plain move");
        // New views in each round start their counters at zero. The first pair begins at y 55 and
        // the second at 125, below the 115 where the first target ends, so they do not overlap.
        auto* from = add(fTop, new Trader("from"), KelRect(160, y, 200, y + 30));
        auto* to = add(fTop, new Trader("to"), KelRect(210, y, 280, y + 60));
        to->fMovesItself = movesItself;
        pump();
        auto* command = new KelDragDropCommand(from, KelPoint(170, y + 10), KelEvent::kelFirstButton, true);
        command->handleTrackBegin(KelPoint(170, y + 10), KelPoint(3, 3));
        KelMouseInfo info;
        info.fKind = kelMouseMove;
        for (KelPoint at : { KelPoint(230, y + 40), KelPoint(240, y + 50) }) {
            info.fPoint = at;
            command->handleMouseEvent(info);
        }
        ASSERT_EQ(command->getTarget(), to);
        info.fKind = kelMouseUp;
        command->handleMouseEvent(info);
        EXPECT_EQ(to->fAccepted, 1);
        // Both rounds accept once; only the plain move leaves the flag set and has the source
        // remove its data.
        EXPECT_EQ(from->fRemoved, movesItself ? 0 : 1);
        y += 70;
    }
}

} // namespace
