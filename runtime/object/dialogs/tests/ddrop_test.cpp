// Drag and drop: the setting's stored and sheet forms, its type probe, its
// copies; the item list's order and reversal; the iterator both ways.
#include <ddrop.hpp>

#include <table.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Unwraps the name so that the expectations compare atom with atom.
KelAtom atomOf(const KelAtomString& name)
{
    return name.getValue();
}

// Gives all four functions distinct names: prefix "f" yields fSource, fCanDrop, fDest and fUndo.
// Different prefixes show later which object a name came from.
void nameAll(KelDragDropData& data, const char* prefix)
{
    data.fIsDragSourceFuncName = KelAtom((std::string(prefix) + "Source").c_str());
    data.fCanDropFuncName = KelAtom((std::string(prefix) + "CanDrop").c_str());
    data.fIsDropDestFuncName = KelAtom((std::string(prefix) + "Dest").c_str());
    data.fUndoFunctionName = KelAtom((std::string(prefix) + "Undo").c_str());
}

// Reads the positions in list order, so one comparison checks both content and sorting.
std::vector<long> sourcePositions(KelDragDropList& list)
{
    std::vector<long> positions;
    for (long i = 0; i < list.getLength(); ++i)
        positions.push_back(list.getItem(i).fSourcePosition);
    return positions;
}

} // namespace

TEST(DragDropData, ADefaultObjectStoresNothingAndAStoredOneReadsBackWhole)
{
    KelDragDropData data;
    KelTable empty;
    // The second argument chooses the form: false writes the single settings under their keys,
    // true puts the object itself in the table for a sheet.
    data.getDragDropProperties(empty, false);
    EXPECT_EQ(empty.getLength(), 0) << "no names, \"Allow None\"";

    nameAll(data, "f");
    data.fDragDropType = static_cast<short>(kelAllowBoth);
    KelTable table;
    data.getDragDropProperties(table, false);
    EXPECT_EQ(KelAtom(table.get(KelAtom("Is Drag Source Function"))), KelAtom("fSource"));
    EXPECT_EQ(KelAtom(table.get(KelAtom("Can Drop Function"))), KelAtom("fCanDrop"));
    EXPECT_EQ(KelAtom(table.get(KelAtom("Is Drop Destination Function"))), KelAtom("fDest"));
    EXPECT_EQ(KelAtom(table.get(KelAtom("Undo Function"))), KelAtom("fUndo")) << "the undo function is stored";
    // An assertion, because reading the entry as an enumeration makes sense only if it was stored
    // as one.
    ASSERT_EQ(table.getType(KelAtom("KelDragState")), kelEnumType);
    KelAtom enumeration;
    // Starts at -1, which is none of the four types, so a read that writes nothing cannot pass.
    long value = -1;
    table.get(KelAtom("KelDragState"), &enumeration, &value);
    EXPECT_EQ(enumeration, KelAtom("KelDragState"));
    EXPECT_EQ(value, kelAllowBoth);

    KelDragDropData back;
    back.setDragDropProperties(table, false);
    EXPECT_EQ(atomOf(back.fIsDragSourceFuncName), KelAtom("fSource"));
    EXPECT_EQ(atomOf(back.fIsDropDestFuncName), KelAtom("fDest"));
    EXPECT_EQ(atomOf(back.fUndoFunctionName), KelAtom("fUndo"));
    EXPECT_EQ(static_cast<short>(back.fDragDropType), kelAllowBoth);

    // Read into an object that is already filled, to show that missing keys reset the old settings
    // instead of leaving them.
    back.setDragDropProperties(empty, false);
    EXPECT_EQ(atomOf(back.fCanDropFuncName), KEL_NIL_ATOM) << "absent keys read as their defaults";
    EXPECT_EQ(atomOf(back.fUndoFunctionName), KEL_NIL_ATOM);
    EXPECT_EQ(static_cast<short>(back.fDragDropType), kelAllowNone);
}

TEST(DragDropData, AllowNoneInTheSheetClearsTheDecisionFunctions)
{
    KelDragDropData data;
    nameAll(data, "f");
    // Moves away from the default first, so that setting "Allow None" is a real change of value
    // and the names survive it only because no sheet is involved.
    data.fDragDropType = static_cast<short>(kelAllowDrag);
    data.fDragDropType = static_cast<short>(kelAllowNone);
    EXPECT_EQ(atomOf(data.fIsDragSourceFuncName), KelAtom("fSource")) << "outside a sheet nothing is probed";

    KelTable sheet;
    data.getDragDropProperties(sheet, true);
    EXPECT_EQ(static_cast<KelProbeObject*>(sheet.get(KelAtom("Drag Drop Properties"))), &data);
    // Asked for twice on purpose: the clearing below must work the same after the object has been
    // put in a sheet again.
    data.getDragDropProperties(sheet, true);
    // A change to another type keeps the names; only "Allow None" clears them.
    data.fDragDropType = static_cast<short>(kelAllowDrop);
    EXPECT_EQ(atomOf(data.fCanDropFuncName), KelAtom("fCanDrop"));
    data.fDragDropType = static_cast<short>(kelAllowNone);
    EXPECT_EQ(atomOf(data.fIsDragSourceFuncName), KEL_NIL_ATOM);
    EXPECT_EQ(atomOf(data.fCanDropFuncName), KEL_NIL_ATOM);
    EXPECT_EQ(atomOf(data.fIsDropDestFuncName), KEL_NIL_ATOM);
    EXPECT_EQ(atomOf(data.fUndoFunctionName), KelAtom("fUndo")) << "the undo function stays";
    // The entry refers to a local object, so it is taken out while both still exist.
    sheet.del(KelAtom("Drag Drop Properties"));
}

TEST(DragDropData, TheSheetAndCopiesCarryEverySettingButTheDragState)
{
    KelDragDropData edited;
    nameAll(edited, "e");
    // Names together with "Allow None" are possible here because the object is not yet in a sheet.
    edited.fDragDropType = static_cast<short>(kelAllowNone);
    KelTable sheet;
    edited.getDragDropProperties(sheet, true);

    KelDragDropData target;
    KelTable own;
    // Puts the target in a sheet of its own first, so its type probe is active when the settings
    // arrive. Taking over "Allow None" would clear the names just copied if that probe fired.
    target.getDragDropProperties(own, true);
    target.setDragDropProperties(sheet, true);
    EXPECT_EQ(static_cast<short>(target.fDragDropType), kelAllowNone);
    EXPECT_EQ(atomOf(target.fIsDragSourceFuncName), KelAtom("eSource"))
        << "taken over without firing the type probe";
    EXPECT_EQ(atomOf(target.fUndoFunctionName), KelAtom("eUndo"));
    sheet.del(KelAtom("Drag Drop Properties"));
    own.del(KelAtom("Drag Drop Properties"));

    edited.fDragDropType = static_cast<short>(kelAllowBoth);
    // A new prefix, so that the copies below cannot pass with names left from the first half.
    nameAll(edited, "c");
    // A value other than -1, without which the reset in the copy could not be seen.
    edited.fSourceIndex = 4;
    KelDragDropData copy(edited);
    EXPECT_EQ(atomOf(copy.fCanDropFuncName), KelAtom("cCanDrop"));
    EXPECT_EQ(atomOf(copy.fUndoFunctionName), KelAtom("cUndo")) << "copied like the other settings";
    EXPECT_EQ(static_cast<short>(copy.fDragDropType), kelAllowBoth);
    EXPECT_EQ(copy.fSourceIndex, -1) << "the drag state starts afresh";
    EXPECT_EQ(copy.fSourcePoint, KelPoint(-1, -1));
    KelDragDropData assigned;
    assigned = edited;
    EXPECT_EQ(atomOf(assigned.fUndoFunctionName), KelAtom("cUndo"));
    EXPECT_EQ(atomOf(assigned.fIsDropDestFuncName), KelAtom("cDest"));
    EXPECT_EQ(assigned.fSourceIndex, -1);
}

TEST(DragDropData, ShowsTheTextOfItsType)
{
    // The index of each text is the numeric value of its type, which the loop relies on.
    const char* texts[] = { "Allow Drag", "Allow Drop", "Allow Both", "Allow None" };
    KelDragDropData data;
    for (short type = 0; type < 4; ++type) {
        data.fDragDropType = type;
        EXPECT_STREQ(static_cast<const char*>(data.getDataString()), texts[type]);
    }
    // A value outside the four types must give an empty text and not read past the known ones.
    data.fDragDropType = static_cast<short>(9);
    EXPECT_STREQ(static_cast<const char*>(data.getDataString()), "");
}

TEST(DragDropList, KeepsItemsSortedBySourcePositionInInsertionOrder)
{
    KelObject first;
    KelObject second;
    KelDragDropList list;
    // The result is the index at which the item was inserted. Position 2 goes before the 5 and
    // returns 0; the second 5 goes behind its equal and returns 2.
    EXPECT_EQ(list.addItem(KelData(50L), 5, &first, nullptr), 0);
    EXPECT_EQ(list.addItem(KelData(20L), 2, nullptr, &second), 0);
    EXPECT_EQ(list.addItem(KelData(51L), 5, nullptr, nullptr), 2);
    EXPECT_EQ(list.addItem(KelData(70L), 7, nullptr, nullptr), 3);
    EXPECT_EQ(sourcePositions(list), (std::vector<long> { 2, 5, 5, 7 }));
    EXPECT_EQ(static_cast<long>(list.getItem(1).fValue), 50) << "the first 5 stays first";
    EXPECT_EQ(static_cast<long>(list.getItem(2).fValue), 51);
    EXPECT_EQ(static_cast<KelObject*>(list.getItem(1).fFirstSource), &first);
    EXPECT_EQ(static_cast<KelObject*>(list.getItem(0).fSecondSource), &second);
    EXPECT_EQ(list.getItem(0).fDestinationPosition, -1);

    // Gives one item a destination, so the exchange can be followed: source 5 and destination 9
    // become source 9 and destination 5. The item stays at index 1, so swapping does not sort the
    // list again.
    list.getItem(1).fDestinationPosition = 9;
    list.swap();
    EXPECT_EQ(list.getItem(1).fSourcePosition, 9);
    EXPECT_EQ(list.getItem(1).fDestinationPosition, 5);
    EXPECT_EQ(static_cast<KelObject*>(list.getItem(1).fFirstDestination), &first);
    EXPECT_EQ(static_cast<KelObject*>(list.getItem(1).fFirstSource), nullptr);
    list.swap();
    EXPECT_EQ(sourcePositions(list), (std::vector<long> { 2, 5, 5, 7 })) << "twice restores every item";
    EXPECT_EQ(static_cast<KelObject*>(list.getItem(1).fFirstSource), &first);
    EXPECT_EQ(static_cast<KelObject*>(list.getItem(0).fSecondSource), &second);
    EXPECT_EQ(static_cast<KelObject*>(list.getItem(0).fSecondDestination), nullptr);

    // The argument is an index, not a position. With four items index 7 is out of range and
    // changes nothing, although an item with position 7 exists; index 0 then removes the item with
    // position 2.
    list.removeItem(7);
    list.removeItem(0);
    EXPECT_EQ(sourcePositions(list), (std::vector<long> { 5, 5, 7 }));
    // Grows past its first storage: the items stay whole.
    for (long i = 0; i < 20; ++i)
        list.addItem(KelData(KelString("moved")), 0, &first, &second);
    // Three items were left and twenty were added. Position 0 sorts before the 5s, so the new ones
    // take indexes 0 to 19.
    EXPECT_EQ(list.getLength(), 23);
    EXPECT_STREQ(static_cast<const char*>(KelString(list.getItem(0).fValue)), "moved");
    EXPECT_EQ(static_cast<KelObject*>(list.getItem(19).fSecondSource), &second);
    list.removeAllItems();
    EXPECT_EQ(list.getLength(), 0);
}

// A list made with new and deleted as a list, as a drag's state holds it,
// lets go of the objects its items hold: values and sources alike.
TEST(DragDropList, ADeletedListReleasesWhatItsItemsHold)
{
    // The test's own references keep both objects alive after the list is deleted, so their counts
    // can still be read.
    KelRef<KelObject> dragged = new KelObject;
    KelRef<KelObject> source = new KelObject;
    const unsigned long draggedBefore = dragged->getRefCount();
    const unsigned long sourceBefore = source->getRefCount();
    auto* list = new KelDragDropList;
    list->addItem(KelData(static_cast<const KelProbeObject*>(static_cast<KelObject*>(dragged))), 0, source, nullptr);
    // Shows that the list really held something; without it, the equal counts at the end would
    // prove nothing.
    EXPECT_GT(dragged->getRefCount() + source->getRefCount(), draggedBefore + sourceBefore);
    delete list;
    EXPECT_EQ(dragged->getRefCount(), draggedBefore);
    EXPECT_EQ(source->getRefCount(), sourceBefore);
}

TEST(DragDropIterator, WalksEitherWayAndRemovesTheCurrentItem)
{
    KelDragDropList list;
    for (long position : { 10, 20, 30 })
        list.addItem(KelData(position), position, nullptr, nullptr);

    std::vector<long> visited;
    for (KelDragDropIterator it(list, KelDragDropIterator::kelBackwards); !it.isDone(); it.next())
        visited.push_back(it.currentIndex());
    EXPECT_EQ(visited, (std::vector<long> { 2, 1, 0 }));
    visited.clear();
    for (KelDragDropIterator it(list, KelDragDropIterator::kelForwards); !it.isDone(); it.next())
        visited.push_back(it.getCurrentItem().fSourcePosition);
    EXPECT_EQ(visited, (std::vector<long> { 10, 20, 30 }));

    KelDragDropIterator forwards(list, KelDragDropIterator::kelForwards);
    // After a removal the forward iterator keeps its index, where the next item has moved up:
    // without 10, index 0 holds 20.
    forwards.removeCurrentItem();
    EXPECT_EQ(forwards.getCurrentItem().fSourcePosition, 20) << "the item that followed";
    // The list is now 20 and 30, and the walk starts at 30. Removing it leaves the iterator on
    // index 0; removing that one too empties the list and ends the walk.
    KelDragDropIterator backwards(list, KelDragDropIterator::kelBackwards);
    EXPECT_EQ(backwards.countItems(), 2);
    backwards.removeCurrentItem();
    EXPECT_EQ(backwards.currentIndex(), 0) << "the new last item";
    EXPECT_EQ(backwards.getCurrentItem().fSourcePosition, 20);
    backwards.removeCurrentItem();
    EXPECT_TRUE(backwards.isDone());
}
