// The observable arrays on arrays of sample records: selection sets of two
// clients and two selection IDs that follow their elements through inserts,
// removals, exchanges and sorts, with the notifications each change gives in
// order; the selection operations and their fields; sub-arrays, expansion
// and walks; the typed arrays and the sorter.
#include "tests/fixtures/objects.hpp"
#include "tests/fixtures/queries.hpp"
#include "tests/objecttesting.hpp"

#include <arglist.hpp>
#include <array.hpp>
#include <client.hpp>
#include <typedarray.hpp>
#include <viewinfo.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using objecttesting::Listener;

namespace {

// The record is built from its registered class name, and the cast holds because that name is
// SampleRecord's own. Callers hand the pointer to an array, whose reference is then the sole one:
// a count of 1 is asserted further down.
SampleRecord* newRecord(const std::string& title)
{
    auto* record = static_cast<SampleRecord*>(KelProbeObject::createFromName(KelAtom("SampleRecord"), nullptr));
    record->fTitle = title.c_str();
    return record;
}

std::string titleOf(SampleRecord* record)
{
    // A null record gives "-", so an empty element shows up in a compared list instead of being
    // dereferenced.
    return record ? std::string(static_cast<const char*>(record->fTitle)) : "-";
}

std::vector<std::string> titles(KelArray<SampleRecord>& array)
{
    std::vector<std::string> all;
    for (long i = 0; i < array.length(); ++i)
        all.push_back(titleOf(array[i]));
    return all;
}

// For an array of records the sort passes the object pointers themselves, so each argument is cast
// straight to SampleRecord. byValue below gets pointers to stored numbers and has to read through
// them.
int byTitle(const void* a, const void* b)
{
    return std::string(static_cast<const SampleRecord*>(a)->fTitle)
        .compare(static_cast<const char*>(static_cast<const SampleRecord*>(b)->fTitle));
}

int byValue(const void* a, const void* b)
{
    const long x = *static_cast<const long*>(a);
    const long y = *static_cast<const long*>(b);
    // Compares instead of subtracting, because a difference of two longs could overflow or lose
    // its sign when narrowed to int.
    return x < y ? -1 : (x > y ? 1 : 0);
}

using Log = std::vector<std::string>;

// Listens to the array's announcing fields and to the array itself.
class Announcements {
public:
    // All eight listeners write their name into the one fLog, so the log gives the order in which
    // the fields fired, across fields as well as within one. The name "array" stands for a
    // notification from the array itself.
    explicit Announcements(KelBaseArray& array)
    {
        listen("array", array);
        listen("insertedAt", array.fInsertedAt);
        listen("removedAt", array.fRemovedAt);
        listen("setAt", array.fSetAt);
        listen("inserted", array.sInserted);
        listen("length", array.sLengthChanged);
        listen("aboutToRemoveAll", array.sAboutToRemoveAll);
        listen("removeAll", array.sRemoveAll);
    }
    // A case loop destroys its Announcements at the end of a round and then refills the same
    // array, so the listeners have to let go of the array's fields before they are freed.
    ~Announcements()
    {
        for (auto& listener : fListeners)
            listener->forget();
    }
    Announcements(const Announcements&) = delete;
    Announcements& operator=(const Announcements&) = delete;
    // Gives access to one listener so that a test can attach an action that runs at the moment its
    // field fires.
    Listener& ear(const std::string& name)
    {
        for (auto& listener : fListeners) {
            if (listener->fName == name)
                return *listener;
        }
        // Throwing on an unknown name makes GoogleTest report a failure, where a fallback listener
        // would let a misspelt name go unnoticed.
        throw name;
    }

    // Declared before fListeners, so it is built before the listeners that write to it and
    // destroyed after them.
    Log fLog;

private:
    void listen(const char* name, KelProbeObject& object)
    {
        fListeners.push_back(std::make_unique<Listener>(name, fLog));
        fListeners.back()->listenTo(object);
    }

    // Held by pointer so that a listener keeps its address while the vector grows; ear() hands out
    // references to them.
    std::vector<std::unique_ptr<Listener>> fListeners;
};

} // namespace

// Six records "a" to "f", and four selection sets: selection IDs 0 and 1 of
// two clients.
class Selections : public ::testing::Test {
protected:
    struct Pair {
        long selectionID;
        KelClient* client;
    };

    Selections() { populate(); }

    // Also called before each case of a table. multipleSelect adds to what a set already holds, so
    // the removeAll at the start, which empties the sets as well, is what lets every case begin
    // with the same four.
    void populate()
    {
        fArray.removeAll();
        for (const char* title : { "a", "b", "c", "d", "e", "f" })
            fArray.add(newRecord(title));
        select(0, &fFirst, { 1, 3 });
        select(1, &fFirst, { 4 });
        // This order is relied on: selecting the single index 2 and then the two indexes 0 and 5
        // leaves fLastSelectedAt at 2 and fSelectedAt at kelSeveralIndexes.
        // EachOperationLeavesItsStateInTheFields asserts both before each of its cases.
        select(0, &fSecond, { 2 });
        select(1, &fSecond, { 0, 5 });
    }

    // The indexes are taken by value because multipleSelect wants a pointer to writable longs,
    // which the data of a const vector would not give.
    void select(long selectionID, KelClient* client, std::vector<long> indexes)
    {
        fArray.multipleSelect(true, indexes.data(), static_cast<long>(indexes.size()), selectionID, client);
    }

    // The titles of the selected records of each set, in alphabetical order.
    std::vector<std::vector<std::string>> selectedTitles()
    {
        // Titles are compared in place of indexes, so one expected value serves for every change
        // that merely moves the elements.
        std::vector<std::vector<std::string>> all;
        for (const Pair& pair : pairs()) {
            KelSelectionSet& set = fArray.getSelectionSet(pair.selectionID, pair.client);
            std::vector<std::string> names;
            for (long position = 0; position < set.length(); ++position)
                names.push_back(titleOf(fArray[set.get(position)]));
            // Without this the order would depend on where the elements stand. After a descending
            // sort "d" is at 2 and "b" at 4, so the set {2, 4} reads "d", "b" until the names are
            // sorted.
            std::sort(names.begin(), names.end());
            all.push_back(names);
        }
        return all;
    }
    // This order fixes how every expected list of selected titles is read: the sets 0 and 1 of the
    // first client, then those of the second.
    std::vector<Pair> pairs() { return { { 0, &fFirst }, { 1, &fFirst }, { 0, &fSecond }, { 1, &fSecond } }; }

    // The clients come before the array, so they outlive it. A client that ends first has its sets
    // dropped from the array, which one test below brings about on purpose.
    KelClient fFirst { 1 };
    KelClient fSecond { 2 };
    KelArray<SampleRecord> fArray;
};

TEST_F(Selections, FollowTheirElementsThroughEveryChangeOfTheArray)
{
    using Names = std::vector<std::vector<std::string>>;
    // Indexes {1, 3}, {4}, {2} and {0, 5} of "a" to "f", written as titles. It is the expected
    // result wherever no selected element is removed or replaced.
    const Names untouched { { "b", "d" }, { "e" }, { "c" }, { "a", "f" } };
    struct Case {
        const char* name;
        std::function<void(KelArray<SampleRecord>&)> change;
        // The titles of the whole array after the change, "x", "y" and "z" being the new records.
        std::vector<std::string> order;
        Names selected;
        // The names of the listeners in the order they fired. One inserted element is announced
        // through the separate fields, several at once through the array itself, and an exchange
        // or a removal of no elements gives an empty log.
        Log announced;
    };
    // The exchange case changes two sets at once. With "b" at 1 and "e" at 4, swap(1, 4) turns {1,
    // 3} into {3, 4} and {4} into {1}, so the titles stay as they were. Removing ten from index 4
    // is cut to the two elements there, "e" and "f".
    const Case cases[] = {
        { "insert one before the selected", [](auto& a) { a.insertDataAt(2, KelData(newRecord("x"))); },
          { "a", "b", "x", "c", "d", "e", "f" }, untouched, { "insertedAt", "inserted", "length" } },
        { "insert three at the start", [](auto& a) { a.insertDataAt(0, KelData(newRecord("x")), 3); },
          { "x", "x", "x", "a", "b", "c", "d", "e", "f" }, untouched, { "array" } },
        { "insert past the end", [](auto& a) { a.insertDataAt(99, KelData(newRecord("z"))); },
          { "a", "b", "c", "d", "e", "f", "z" }, untouched, { "insertedAt", "inserted", "length" } },
        { "append", [](auto& a) { a.add(newRecord("z")); }, { "a", "b", "c", "d", "e", "f", "z" }, untouched,
          { "insertedAt", "inserted", "length" } },
        { "insert another array", [](auto& a) {
             // This array ends with the lambda while the titles are read afterwards, so the case
             // also shows that the receiving array holds the records by itself.
             KelArray<SampleRecord> other;
             other.add(newRecord("x"));
             other.add(newRecord("y"));
             a.insertBaseArrayAt(1, other);
         },
          { "a", "x", "y", "b", "c", "d", "e", "f" }, untouched, { "array" } },
        { "remove a selected one", [](auto& a) { a.removeAt(3); }, { "a", "b", "c", "e", "f" },
          { { "b" }, { "e" }, { "c" }, { "a", "f" } }, { "insertedAt", "length", "removedAt" } },
        { "remove three", [](auto& a) { a.removeAt(1, 3); }, { "a", "e", "f" }, { {}, { "e" }, {}, { "a", "f" } },
          { "insertedAt", "length", "array" } },
        { "remove past the end", [](auto& a) { a.removeAt(4, 10); }, { "a", "b", "c", "d" },
          { { "b", "d" }, {}, { "c" }, { "a" } }, { "insertedAt", "length", "array" } },
        { "remove none", [](auto& a) { a.removeAt(1, 0); }, { "a", "b", "c", "d", "e", "f" }, untouched, {} },
        { "exchange a selected and an unselected one", [](auto& a) { a.swap(1, 4); },
          { "a", "e", "c", "d", "b", "f" }, untouched, {} },
        { "sort descending", [](auto& a) { a.sort(&byTitle, false); }, { "f", "e", "d", "c", "b", "a" }, untouched,
          { "array" } },
        { "replace one", [](auto& a) { a.setDataAt(1, KelData(newRecord("y"))); },
          { "a", "y", "c", "d", "e", "f" }, { { "d", "y" }, { "e" }, { "c" }, { "a", "f" } }, { "setAt" } },
        { "remove all", [](auto& a) { a.removeAll(); }, {}, { {}, {}, {}, {} },
          { "aboutToRemoveAll", "insertedAt", "removedAt", "setAt", "length", "removeAll", "insertedAt" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Refilled before the listeners are attached, since the refill fires the same fields and
        // would otherwise be part of the log.
        populate();
        Announcements heard(fArray);
        c.change(fArray);
        EXPECT_EQ(titles(fArray), c.order);
        EXPECT_EQ(selectedTitles(), c.selected);
        EXPECT_EQ(heard.fLog, c.announced);
    }
}

TEST_F(Selections, RemovingAllIsAnnouncedWhileTheElementsAreThere)
{
    Announcements heard(fArray);
    // Starts at a value no length can have, so an action that did not run is told apart from an
    // array found empty.
    long lengthHeard = -1;
    // Runs inside the notification. Reading the length after removeAll has returned would give 0
    // whatever the order of firing.
    heard.ear("aboutToRemoveAll").fAction = [&] { lengthHeard = fArray.length(); };
    fArray.removeAll();
    EXPECT_EQ(lengthHeard, 6);
    EXPECT_EQ(fArray.length(), 0);
    // The selected index ends as kelAllIndexes, as after deselecting all, and not as kelNoIndex
    // like the four fields in the loop below.
    EXPECT_EQ(static_cast<long>(fArray.fSelectedAt), kelAllIndexes);
    EXPECT_FALSE(static_cast<bool>(fArray.fSelectionState));
    for (KelNum<long>* index : { &fArray.fInsertedAt, &fArray.fRemovedAt, &fArray.fSetAt, &fArray.fSuperSelectedAt })
        EXPECT_EQ(static_cast<long>(*index), kelNoIndex);
}

TEST_F(Selections, TheSetsOfAClientThatEndsAreDropped)
{
    // Made with new so that it can end while the array lives on, unlike the two clients of the
    // fixture.
    auto* passing = new KelClient(3);
    fArray.singleSelectAt(2, 0, passing);
    // A second set under another selection ID: every set of the client has to go, not just the one
    // for ID 0.
    fArray.singleSelectAt(4, 7, passing);
    // Checks that there was something to drop; without it the lengths of 0 below would also hold
    // if the selection had not taken place.
    ASSERT_TRUE(fArray.isSelected(2, 0, passing));
    delete passing;
    // Asked under the address it had, as a new client there would be.
    EXPECT_EQ(fArray.getSelectionSet(0, passing).length(), 0);
    EXPECT_EQ(fArray.getSelectionSet(7, passing).length(), 0);
    EXPECT_EQ(selectedTitles(), (std::vector<std::vector<std::string>> { { "b", "d" }, { "e" }, { "c" }, { "a", "f" } }))
        << "the other clients keep theirs";
}

TEST_F(Selections, ACopyCarriesTheIndexesUnderTheSameKeysButNotTheFlags)
{
    // A flag on a set that also holds the indexes 0 and 5: the copy is to have both indexes but
    // not the flag.
    fArray.getSelectionSet(1, &fSecond).setIsExpanded(true);
    // Under an ID of its own, so that the four sets compared below keep their indexes.
    fArray.selectAll(2, &fFirst);
    KelArray<SampleRecord> copy;
    copy = fArray;
    for (const Pair& pair : pairs()) {
        EXPECT_EQ(copy.getSelectionSet(pair.selectionID, pair.client).length(),
                  fArray.getSelectionSet(pair.selectionID, pair.client).length());
    }
    // Assigning one KelSelectionSet to another does carry this flag, so the result here comes from
    // how the array copies its sets and not from the set's own assignment.
    EXPECT_FALSE(copy.getSelectionSet(1, &fSecond).isExpanded());
    EXPECT_FALSE(copy.isSelected(0, 2, &fFirst)) << "all selected is a flag, not an index";
    // Construction and assignment differ: assigning to an existing array brought the indexes over,
    // while this copy answers an empty set for a key that held {1, 3} in the source.
    KelArray<SampleRecord> constructed(fArray);
    EXPECT_EQ(constructed.getSelectionSet(0, &fFirst).length(), 0) << "a copy-constructed array has no sets";
}

// The selection operations of one set, and how each reports through the
// array's fields; the current client is the first one.
class SelectionOperations : public Selections {
protected:
    // The base constructor has already filled the array and selected, so none of that reaches
    // fLog. The listeners attach to what sSelect and fSelectedAt give when dereferenced, which
    // depends on the current client, so the switch has to be in place first.
    SelectionOperations() : fCurrent(&fFirst), fSelectEar("select", fLog), fSelectedAtEar("selectedAt", fLog)
    {
        fSelectEar.listenTo(*fArray.sSelect);
        fSelectedAtEar.listenTo(*fArray.fSelectedAt);
    }

    // Members are built in this order: the client switch, then the log, then the two listeners
    // that write to the log. Moving the log below the listeners would hand them an object not yet
    // constructed.
    KelCurrentClientSwitch fCurrent;
    Log fLog;
    Listener fSelectEar;
    Listener fSelectedAtEar;
};

TEST_F(SelectionOperations, SingleSelectionReplacesTheSetAndReportsTheElement)
{
    KelData active;
    // The active element holds a value just while sSelect fires, so it is copied from within the
    // notification. Read after the call, it is already empty.
    fSelectEar.fAction = [&] { active = fArray.fActiveElement.getValue(nullptr); };
    fArray.singleSelectAt(4, 0, nullptr);
    EXPECT_EQ(selectedTitles()[0], std::vector<std::string> { "e" });
    // The index field fires before the signal, so a listener on sSelect already finds the new
    // index in place.
    EXPECT_EQ(fLog, (Log { "selectedAt", "select" }));
    EXPECT_EQ(static_cast<long>(fArray.fSelectedAt), 4);
    EXPECT_TRUE(static_cast<bool>(fArray.fSelectionState));
    EXPECT_EQ(active.getPtr(), fArray[4]) << "the element, while sSelect fires";
    EXPECT_EQ(fArray.fActiveElement.getValue(nullptr).getType(), kelVoidType) << "and not after";
    EXPECT_EQ(static_cast<KelObject*>(*fArray.fCurrentSelectedObject), fArray[4]);

    fLog.clear();
    // With six elements, 6 is the first index past the end and -1 lies before the start. Neither
    // may fire a field or disturb the set {4}.
    fArray.singleSelectAt(6, 0, nullptr);
    fArray.singleSelectAt(-1, 0, nullptr);
    EXPECT_EQ(fLog, Log {}) << "an index outside the array changes no selection";
    EXPECT_EQ(selectedTitles()[0], std::vector<std::string> { "e" });
    EXPECT_EQ(static_cast<KelObject*>(*fArray.fCurrentSelectedObject), nullptr)
        << "a negative index still clears the selected object";
}

TEST_F(SelectionOperations, ASingleSelectionLeavesItsIndexAloneWhateverTheSetHeld)
{
    struct Case {
        const char* name;
        std::function<void(KelArray<SampleRecord>&)> before;
    };
    // Declared outside the table because one of its cases captures it by reference and runs later,
    // in the loop.
    const long several[] = { 1, 3, 5 };
    const std::vector<Case> cases {
        { "nothing", [](KelArray<SampleRecord>&) {} },
        { "index 0", [](KelArray<SampleRecord>& a) { a.singleSelectAt(0, 0, nullptr); } },
        { "the last index, walked past", [](KelArray<SampleRecord>& a) {
             a.singleSelectAt(5, 0, nullptr);
             // The set holds one index, so a walk position of 3 lies past its end. The single
             // selection has to bring the walk back to 0.
             a.getSelectionSet(0, nullptr).setIndex(3);
         } },
        { "several", [&several](KelArray<SampleRecord>& a) {
             a.multipleSelect(true, const_cast<long*>(several), 3, 0, nullptr);
         } },
        { "all", [](KelArray<SampleRecord>& a) { a.selectAll(0, nullptr); } },
        { "all, and then one index", [](KelArray<SampleRecord>& a) {
             a.selectAll(0, nullptr);
             // InsertAt is called directly because add() would clear the all-selected flag first.
             // This yields a set with the flag raised and the index 4 stored, and both have to be
             // gone after the single selection.
             a.getSelectionSet(0, nullptr).InsertAt(0, 4L);
         } },
    };
    for (const Case& c : cases) {
        fArray.deselectAll(0, nullptr);
        // Emptying a set resets its walk, so -1 is put in by hand afterwards. It marks a walk that
        // singleSelectAt did not restart: it survives in the case "nothing", while the others end
        // at 0.
        fArray.getSelectionSet(0, nullptr).setIndex(-1);
        c.before(fArray);
        fArray.singleSelectAt(2, 0, nullptr);
        const KelSelectionSet& set = fArray.getSelectionSet(0, nullptr);
        ASSERT_EQ(set.length(), 1) << c.name;
        EXPECT_EQ(set.get(0), 2) << c.name;
        EXPECT_FALSE(set.allSelected()) << c.name;
        // Index 4 was stored by the last case, and both 4 and 0 were covered by the flag in the
        // two "all" cases. A flag left raised would make these answer true although the set holds
        // just 2.
        EXPECT_FALSE(fArray.isSelected(4, 0, nullptr)) << c.name;
        EXPECT_FALSE(fArray.isSelected(0, 0, nullptr)) << c.name;
        EXPECT_EQ(set.getIndex(), std::string(c.name) == "nothing" ? -1 : 0)
            << c.name << ": the walk starts again unless the set was empty";
    }
}

TEST_F(SelectionOperations, EachOperationLeavesItsStateInTheFields)
{
    struct Case {
        const char* name;
        std::function<void(KelArray<SampleRecord>&)> operation;
        // The titles of the stored indexes. Selecting all stores none and raises a flag, so the
        // list is empty there, and indexTwoSelected is the column that shows the selection.
        std::vector<std::string> set;
        long selectedAt;
        // What fSelectedAt held before the last selection operation. Deselecting all moves
        // kelSeveralIndexes here, and selecting 5 after that moves kelAllIndexes here. Removing
        // the selected elements moves nothing, so the 2 from populate() stays.
        long lastSelectedAt;
        // Tells whether the last operation selected or deselected, not whether a selection is
        // left: deselecting index 3 gives false although "b" is still selected.
        bool state;
        bool indexTwoSelected;
    };
    std::vector<long> two { 2, 5 };
    // One index in the list is reported as that index, 5, while the two indexes above are reported
    // as kelSeveralIndexes.
    std::vector<long> one { 5 };
    const Case cases[] = {
        { "select all", [](auto& a) { a.selectAll(); }, {}, kelAllIndexes, kelSeveralIndexes, true, true },
        { "select all, then deselect one",
          [](auto& a) {
              a.selectAll();
              a.deselectAt(2);
          },
          {}, 2, kelAllIndexes, false, true },
        { "deselect all", [](auto& a) { a.deselectAll(); }, {}, kelAllIndexes, kelSeveralIndexes, false, false },
        { "deselect one", [](auto& a) { a.deselectAt(3); }, { "b" }, 3, kelSeveralIndexes, false, false },
        { "select two more", [&](auto& a) { a.multipleSelect(true, two.data(), 2); }, { "b", "c", "d", "f" },
          kelSeveralIndexes, kelSeveralIndexes, true, true },
        { "select one into an empty set",
          [&](auto& a) {
              a.deselectAll();
              a.multipleSelect(true, one.data(), 1);
          },
          { "f" }, 5, kelAllIndexes, true, false },
        { "deselect the only one",
          [&](auto& a) {
              a.singleSelectAt(5);
              a.multipleSelect(false, one.data(), 1);
          },
          {}, 5, 5, false, false },
        { "remove the selected", [](auto& a) { a.removeSelected(); }, {}, kelNoIndex, 2, true, false },
        { "remove what select all selected",
          [](auto& a) {
              a.selectAll();
              a.removeSelected();
          },
          {}, kelNoIndex, kelSeveralIndexes, true, true },
    };
    // Before each: set {1, 3}, and the last operation (selecting two
    // indexes of another set) left -3 after 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        populate();
        // Asserted, not merely expected: several expected values are carried over from this state,
        // so a different start would make the checks below meaningless.
        ASSERT_EQ(static_cast<long>(fArray.fSelectedAt), kelSeveralIndexes);
        ASSERT_EQ(static_cast<long>(fArray.fLastSelectedAt), 2);
        c.operation(fArray);
        EXPECT_EQ(selectedTitles()[0], c.set);
        EXPECT_EQ(static_cast<long>(fArray.fSelectedAt), c.selectedAt);
        EXPECT_EQ(static_cast<long>(fArray.fLastSelectedAt), c.lastSelectedAt);
        EXPECT_EQ(static_cast<bool>(fArray.fSelectionState), c.state);
        EXPECT_EQ(fArray.isSelected(2), c.indexTwoSelected);
    }
}

TEST_F(SelectionOperations, TheSelectedIndexFollowsItsElementSilentlyAndGoesWithIt)
{
    fArray.singleSelectAt(3);
    // Drops the entries of the selection itself, so that what follows can show that shifting the
    // index is silent.
    fLog.clear();
    fArray.insertDataAt(1, KelData(newRecord("x")));
    EXPECT_EQ(static_cast<long>(fArray.fSelectedAt), 4);
    fArray.removeAt(0);
    EXPECT_EQ(static_cast<long>(fArray.fSelectedAt), 3);
    // The element "d" has gone from 3 to 4 by the insert at 1 and back to 3 by the removal at 0.
    // Two elements put in at the start take it to 5.
    fArray.insertDataAt(0, KelData(newRecord("x")), 2);
    EXPECT_EQ(static_cast<long>(fArray.fSelectedAt), 5);
    EXPECT_EQ(fLog, Log {}) << "shifting the index fires nothing";
    EXPECT_EQ(titleOf(fArray[static_cast<long>(fArray.fSelectedAt)]), "d");
    EXPECT_EQ(static_cast<KelObject*>(*fArray.fCurrentSelectedObject), fArray[5]);

    // Removes the selected element itself. The index field fires this time, but sSelect does not,
    // so a listener on sSelect alone does not hear that the selection is gone.
    fArray.removeAt(5);
    EXPECT_EQ(static_cast<long>(fArray.fSelectedAt), kelNoIndex);
    EXPECT_EQ(fLog, (Log { "selectedAt" }));
    EXPECT_EQ(static_cast<KelObject*>(*fArray.fCurrentSelectedObject), nullptr);
}

TEST_F(SelectionOperations, EachClientSeesItsOwnSelectedIndex)
{
    fArray.singleSelectAt(1);
    {
        // Holds for this block. When it ends the first client is current again, and the fields
        // read 1 and not 4 without any new selection.
        KelCurrentClientSwitch second(&fSecond);
        fArray.singleSelectAt(4);
        EXPECT_EQ(static_cast<long>(fArray.fSelectedAt), 4);
        EXPECT_EQ(static_cast<KelObject*>(*fArray.fCurrentSelectedObject), fArray[4]);
    }
    EXPECT_EQ(static_cast<long>(fArray.fSelectedAt), 1);
    EXPECT_EQ(static_cast<KelObject*>(*fArray.fCurrentSelectedObject), fArray[1]);
    // Just the set with ID 0 of each client was replaced: "b" for the first and "e" for the
    // second, whose "c" is gone. Both sets with ID 1 are as populate() left them.
    EXPECT_EQ(selectedTitles(), (std::vector<std::vector<std::string>> { { "b" }, { "e" }, { "e" }, { "a", "f" } }));
}

TEST_F(SelectionOperations, SuperSelectionAndExpansionAreKeptBesideTheIndexes)
{
    // Kept apart from the fixture's log, so the single entry expected below also shows that the
    // call with index 9 fired nothing.
    Log shared;
    Listener superEar("super", shared);
    superEar.listenTo(fArray.sSuperSelect);
    fArray.superSelectAt(9, 3);
    EXPECT_EQ(static_cast<long>(fArray.fSuperSelectedAt), kelNoIndex) << "out of range changes nothing";
    fArray.superSelectAt(2, 3);
    EXPECT_EQ(static_cast<long>(fArray.fSuperSelectedAt), 2);
    // The super selection also makes its selection ID the current one.
    EXPECT_EQ(static_cast<long>(fArray.fCurrentSelectionID), 3);
    EXPECT_EQ(shared, Log { "super" });

    EXPECT_FALSE(fArray.isAbleToExpand(1));
    // Expanding and allowing expansion are separate states of a set. The set is marked expanded
    // here without the permission, and isAbleToExpand stays false until setAllowToExpand is called
    // for the same ID.
    fArray.expand(true, 1);
    EXPECT_TRUE(fArray.isExpanded(1));
    EXPECT_FALSE(fArray.isExpanded(0));
    EXPECT_TRUE(static_cast<bool>(fArray.fExpand));
    EXPECT_FALSE(fArray.isAbleToExpand(1)) << "expansion is not allowed yet";
    fArray.setAllowToExpand(true, 1);
    EXPECT_TRUE(fArray.allowToExpand(1));
    EXPECT_TRUE(fArray.isAbleToExpand(1));
}

TEST_F(SelectionOperations, TheSelectedElementsAndIndexesAsArrays)
{
    KelArray<SampleRecord> chosen;
    // Already there so that the result shows the list being replaced and not appended to.
    chosen.add(newRecord("old"));
    fArray.getSelectedList(chosen);
    EXPECT_EQ(titles(chosen), (std::vector<std::string> { "b", "d" }));

    // The reference is needed because a later call makes another array; holding it is what keeps
    // this one readable after the call below.
    KelRef<KelBaseArray> indexes(fArray.getSelectionSetArray(1, &fSecond));
    ASSERT_EQ(indexes->length(), 2);
    EXPECT_EQ(static_cast<long>(indexes->elementAt(0)), 0);
    EXPECT_EQ(static_cast<long>(indexes->elementAt(1)), 5);
    // Without arguments this asks for the set with ID 0 of the current client, a different set
    // from the one above.
    KelBaseArray* again = fArray.getSelectionSetArray();
    EXPECT_NE(again, indexes.getValue()) << "each call answers a new array";
    EXPECT_EQ(indexes->length(), 2) << "a reference keeps an earlier answer alive";
}

TEST_F(SelectionOperations, ArePublishedForCallsByName)
{
    long list[] = { 0, 2 };
    KelParameterList select;
    select.push(nullptr, KelData(true));
    // A void pointer does not tell what it points to, so the type is named with it, and the count
    // follows as a parameter of its own.
    select.push(nullptr, KelData(static_cast<void*>(list), kelLongPtrType));
    select.push(nullptr, KelData(2L));
    select.push(nullptr, KelData(1L));
    // The empty value stands where the client goes, and the current one, the first, is used. Its
    // set with ID 1 held 4, and 0 and 2 are added to it, which gives "a", "c" and "e".
    select.push(nullptr, KelData());
    EXPECT_TRUE(fArray.functionInvokeByName(KelAtom("multipleSelect"), select));
    EXPECT_EQ(selectedTitles()[1], (std::vector<std::string> { "a", "c", "e" }));

    KelParameterList question;
    question.push(nullptr, KelData(2L));
    question.push(nullptr, KelData(1L));
    // The client is passed as the framework's base object, the form in which a KelData carries
    // objects; the const form is used throughout these tests.
    question.push(nullptr, KelData(static_cast<const KelProbeObject*>(&fFirst)));
    EXPECT_TRUE(fArray.functionInvokeByName(KelAtom("isSelected"), question));
    KelData answer;
    question.getReturnValue(answer);
    EXPECT_TRUE(static_cast<bool>(answer));

    KelParameterList length;
    EXPECT_TRUE(fArray.functionInvokeByName(KelAtom("length"), length));
    length.getReturnValue(answer);
    EXPECT_EQ(static_cast<long>(answer), 6);

    // The data representation arrives as an enumeration value.
    KelParameterList sub;
    // Asks for the titles from index 4 to the end, -1 meaning no limit. That makes two values, "e"
    // and "f", and the second is checked.
    sub.push(nullptr, KelData(KelString("fTitle")));
    sub.push(nullptr, KelData(4L));
    sub.push(nullptr, KelData(-1L));
    sub.push(nullptr, KelData(KelEnum(KelAtom("KelArrayViewDataRep"), kelIgnoreArrayViewInfo)));
    EXPECT_TRUE(fArray.functionInvokeByName(KelAtom("getSubObjectArray"), sub));
    sub.getReturnValue(answer);
    auto* titlesOf = dynamic_cast<KelObjectDataArray*>(static_cast<KelProbeObject*>(answer));
    ASSERT_NE(titlesOf, nullptr);
    ASSERT_EQ(titlesOf->length(), 2);
    EXPECT_STREQ(static_cast<const char*>(KelString(titlesOf->elementAt(1))), "f");
}

// Persistent records in a data source whose manager records removals.
TEST(KelObjectDataArray, RemovingFromTheDataSourceRemovesEveryRemovedElementsObject)
{
    // Declared before the source and the array and so destroyed after both: records that are freed
    // still write to the manager's log.
    SampleDataMgr manager;
    SampleDataSource source;
    source.fManager = &manager;
    KelArray<SampleRecord> array;
    for (const char* title : { "a", "b", "c", "d" }) {
        SampleRecord* record = newRecord(title);
        record->setPersistentInfo(static_cast<unsigned short>(source.getIndex() + 1));
        record->setIsLoaded(true);
        array.add(record);
    }
    // The manager's removal leaves them attached (a real one detaches
    // them); freed, each leaves the manager by itself (its title is gone
    // by then).
    array.removeAt(1, 2, true);
    // Both removals come before the first detachment: the manager is told of every element of the
    // range while all of them still exist, and after that they are released.
    EXPECT_EQ(manager.fLog, (Log { "remove b", "remove c", "detach ?", "detach ?" }));
    EXPECT_EQ(titles(array), (std::vector<std::string> { "a", "d" }));
    // Without removal from the data source, "a" leaves the array and is freed, which adds a third
    // "detach ?" and no "remove a". The last call then adds the pair for "d".
    array.removeAt(0, 1, false);
    array.removeAll(true);
    EXPECT_EQ(manager.fLog,
              (Log { "remove b", "remove c", "detach ?", "detach ?", "detach ?", "remove d", "detach ?" }));
}

TEST(KelObjectDataArray, ElementsAreCountedObjectValuesReadThroughOneBuffer)
{
    // The counter belongs to the class and keeps counting over all tests, so the difference is
    // compared and not the total.
    const int destroyed = SampleRecord::fDestroyed;
    {
        KelArray<SampleRecord> array;
        SampleRecord* record = newRecord("a");
        EXPECT_EQ(array.add(record), 0);
        array.add(newRecord("b"));
        EXPECT_EQ(record->getRefCount(), 1u);
        KelData& first = array.elementAt(0);
        KelData& second = array.elementAt(1);
        EXPECT_EQ(&first, &second);
        // Both references name the one buffer, so the second call overwrote what the first had
        // given. A value that is needed longer has to be copied before the next elementAt.
        EXPECT_EQ(first.getPtr(), array[1]);
        EXPECT_EQ(array.getElementPtr(0), record);
        EXPECT_EQ(array.lookupData(KelData(static_cast<const KelProbeObject*>(record))), 0);
        // A value of another type than the elements is simply not found, with no conversion tried
        // that would match.
        EXPECT_EQ(array.lookupData(KelData(7L)), kelIndexNotFound);
        EXPECT_EQ(array.elementAt(5).getType(), kelVoidType) << "past the elements, nothing is read";
    }
    EXPECT_EQ(SampleRecord::fDestroyed, destroyed + 2) << "the elements released their objects";
}

// The buffer elementAt answers through is left holding the number 0 by
// every store, whatever it held: a number of the same type, a zero of
// another type, or that very value.
TEST(KelObjectDataArray, AStoreLeavesTheBufferHoldingTheNumberZero)
{
    KelObjectDataArray array;
    // An int, a long zero and an int zero. The last is already what the buffer has to hold after a
    // store, so the three cover a changed value, a changed type and no change.
    const KelData values[] = { KelData(5), KelData(0L), KelData(0) };
    for (const KelData& value : values)
        array.addData(value);
    for (long index = 0; index < 3; ++index) {
        // The reference is kept across addData on purpose: the type check shows that the buffer
        // held the element just read, and the checks after the store show it set back to the int
        // 0.
        KelData& buffer = array.elementAt(index);
        ASSERT_EQ(buffer.getType(), values[index].getType());
        array.addData(KelData(7));
        EXPECT_EQ(buffer.getType(), kelIntType) << "after element " << index;
        EXPECT_EQ(static_cast<int>(buffer), 0) << "after element " << index;
    }
}

// An object with two observable parts: the framework object lies at a
// different distance from each.
class TwoParts : public KelDataObject, public KelObject {
};

TEST(KelObjectDataArray, TheSelectedObjectIsFoundFromEveryPartAndClassOfElement)
{
    TwoParts two;
    KelDataObject plain;
    SampleRecord* first = newRecord("a");
    SampleRecord* second = newRecord("b");
    // The conversion gives the address of the KelObject part, which is what the selected object
    // has to be, whichever part the element's own pointer leads to.
    KelObject* twoObject = &two;
    // The casts choose the part through which the same object is stored, so elements 1 and 2
    // differ as pointers but expect one result. The plain data object has no KelObject part and
    // expects null.
    const struct {
        const KelProbeObject* element;
        KelObject* object;
    } elements[] = {
        { first, first },
        { static_cast<KelDataObject*>(&two), twoObject },
        { static_cast<KelObject*>(&two), twoObject },
        { &plain, nullptr },
        { second, second },
    };
    KelObjectDataArray array;
    for (const auto& element : elements)
        array.addData(KelData(element.element));
    // Each class and part met after another and again after itself.
    for (long index : { 0, 0, 1, 2, 1, 1, 3, 3, 0, 2, 2, 4, 1 }) {
        array.selectAt(index);
        EXPECT_EQ(static_cast<KelObject*>(*array.fCurrentSelectedObject), elements[index].object)
            << "element " << index;
    }
}

TEST(KelObjectDataArray, SubArraysOfElementsAndOfTheirMembers)
{
    KelArray<SampleRecord> array;
    for (long i = 0; i < 5; ++i) {
        SampleRecord* record = newRecord(std::string(1, static_cast<char>('a' + i)));
        // Ten times the index, so a count read from a sub-array tells which element it came from.
        record->fCount = 10 * i;
        array.add(record);
    }
    struct Case {
        const char* name;
        std::function<KelData()> take;
        std::vector<long> expected;
    };
    // Reads both kinds of result: for a sub-array of records each record's count, for a sub-array
    // of members the number itself. A result that is not an array gives an empty list.
    auto countsOf = [](const KelData& value) {
        std::vector<long> counts;
        auto* sub = dynamic_cast<KelObjectDataArray*>(static_cast<KelProbeObject*>(value));
        for (long i = 0; sub && i < sub->length(); ++i) {
            const KelData& element = sub->elementAt(i);
            auto* record = dynamic_cast<SampleRecord*>(static_cast<KelProbeObject*>(element));
            counts.push_back(record ? static_cast<long>(record->fCount) : static_cast<long>(element));
        }
        return counts;
    };
    // The two numbers are a start and a count, so 1 and 2 give 10 and 20, and a count beyond the
    // end is cut to what is left. For an unknown member the elements themselves are answered: the
    // 0 and 10 are the counts of the first two records.
    const Case cases[] = {
        { "to the end", [&] { return array.getSubArray(2, -1); }, { 20, 30, 40 } },
        { "past the end", [&] { return array.getSubArray(3, 1000000000); }, { 30, 40 } },
        { "a field", [&] { return array.getSubObjectArray(KelString("fCount"), 1, 2); }, { 10, 20 } },
        // Not published for queries: not called, an empty value.
        { "a function", [&] { return array.getSubObjectArray(KelString("total"), 3, -1); }, { 0, 0 } },
        { "an unknown member", [&] { return array.getSubObjectArray(KelString("fGhost"), 0, 2); }, { 0, 10 } },
        { "no view description", [&] {
             return array.getSubObjectArray(KelString("fCount"), 4, 1, kelFormatedDataRepresentation);
         },
          { 40 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(countsOf(c.take()), c.expected) << c.name;
    KelArray<SampleRecord> empty;
    EXPECT_EQ(countsOf(empty.getSubArray(2, -1)), std::vector<long> {});
}

TEST(KelObjectDataArray, AViewDescriptionFormatsTheRows)
{
    struct Rows : KelArrayViewInfo {
        KelData getSubArray(long begin, long end, KelArrayViewDataRep dataRep) override
        {
            // Packs the three arguments into one number, so a single comparison shows what the
            // array passed on.
            return KelData(begin * 100 + end * 10 + static_cast<int>(dataRep));
        }
    };
    KelArray<SampleRecord> array;
    for (const char* title : { "a", "b", "c" })
        array.add(newRecord(title));
    auto* rows = new Rows;
    array.setArrayViewInfo(rows);
    EXPECT_EQ(rows->getParentArray(), &array);
    // 132 is 1 * 100 + 3 * 10 + 2. The count of -1 reached the description as the end index 3, so
    // it does not have to resolve an open range itself.
    EXPECT_EQ(static_cast<long>(array.getSubObjectArray(KelString("fCount"), 1, -1, kelBothDataRepresentation)),
              132);
    // The default representation bypasses the description, whose answer would have been a long.
    EXPECT_NE(array.getSubObjectArray(KelString("fCount"), 1, -1).getType(), kelLongType)
        << "told to ignore the description";
}

TEST(KelObjectDataArray, ExpandingAllReachesNestedArraysThroughTheMember)
{
    // "this" is member 0: an array of arrays is expanded through it.
    KelArray<KelObjectDataArray> outer;
    auto* inner = new KelObjectDataArray;
    auto* deeper = new KelObjectDataArray;
    // Makes three levels, outer, inner and deeper, so that the expansion has to go on into the
    // arrays it finds and not stop after the first level.
    inner->addData(KelData(static_cast<const KelProbeObject*>(deeper)));
    outer.add(inner);
    outer.add(new KelObjectDataArray);
    outer.expandAll(KelAtom("this"), true, 2);
    EXPECT_TRUE(outer.isExpanded(2));
    EXPECT_TRUE(inner->isExpanded(2));
    EXPECT_TRUE(deeper->isExpanded(2));
    // Expansion is kept per selection ID, and here it was asked for ID 2 alone.
    EXPECT_FALSE(inner->isExpanded(0));

    KelArray<SampleRecord> records;
    records.add(newRecord("a"));
    records.expandAll(KelAtom("fGhost"), true);
    EXPECT_TRUE(records.isExpanded()) << "an unknown member expands this array alone";
    records.expandAll(KelAtom("fCount"), true, 1);
    EXPECT_TRUE(records.isExpanded(1)) << "a member that is no array is not used as one";
}

// A member name in getSubObjectArray and expandAll comes from a client's
// text: only a function published for queries is called, as by a query;
// any other gives an empty value and is never run.
TEST(KelObjectDataArray, MembersNamedByAClientAreReadAsQueriesReadThem)
{
    KelArray<SampleShop> shops;
    auto* first = new SampleShop;
    auto* second = new SampleShop;
    // One row in the second shop and none in the first, so the totals 1 and 0 also show that the
    // values come in the order of the elements.
    second->fRows.add(new SampleRow("r", 1));
    second->fTitle = KelString("Second");
    shops.add(first);
    shops.add(second);
    auto valuesOf = [](const KelData& value) {
        std::vector<long> values;
        auto* sub = dynamic_cast<KelObjectDataArray*>(static_cast<KelProbeObject*>(value));
        for (long i = 0; sub && i < sub->length(); ++i)
            values.push_back(sub->elementAt(i).getType() == kelVoidType ? -1 : sub->elementAt(i).transformToLong());
        return values;
    };
    // Counts over both shops, so 2 means one call for each element, and 0 means that the function
    // was run for neither.
    auto calls = [&](const char* function) {
        long n = 0;
        for (SampleShop* shop : { first, second })
            n += std::count(shop->fCalls.begin(), shop->fCalls.end(), function);
        return n;
    };
    EXPECT_EQ(valuesOf(shops.getSubObjectArray(KelString("total"), 0, -1)), (std::vector<long> { 0, 1 }));
    EXPECT_EQ(calls("total"), 2) << "published: called";
    EXPECT_EQ(valuesOf(shops.getSubObjectArray(KelString("secret"), 0, -1)), (std::vector<long> { -1, -1 }));
    EXPECT_EQ(calls("secret"), 0) << "not published: never run";
    shops.getSubObjectArray(KelString("getTitle"), 0, -1);
    EXPECT_EQ(calls("getTitle"), 0) << "an unpublished getter is read through its field";

    // Expansion follows the same rule for member names: "secret" is not run to look for nested
    // arrays, while the array of shops itself is still expanded.
    shops.expandAll(KelAtom("secret"), true, 3);
    EXPECT_EQ(calls("secret"), 0);
    EXPECT_TRUE(shops.isExpanded(3));
}

TEST(KelObjectDataArray, ForEachVisitsTheElementThatMovesIntoARemovedOnesPlace)
{
    KelArray<SampleRecord> array;
    for (const char* title : { "a", "b", "c", "d" })
        array.add(newRecord(title));
    struct Walk {
        KelArray<SampleRecord>* array;
        std::vector<std::string> seen;
    } walk { &array, {} };
    // Captures nothing, so it converts to a plain function pointer; its state travels through the
    // context pointer.
    auto visit = [](void* element, void* context, long index) {
        auto* w = static_cast<Walk*>(context);
        const std::string title = titleOf(static_cast<SampleRecord*>(element));
        w->seen.push_back(title);
        if (title == "b")
            w->array->removeAt(index);
        return title != "d";
    };
    // The answer is the index at which the callback returned false. "d" began at 3 and stands at 2
    // by then.
    EXPECT_EQ(array.forEach(visit, &walk, 0, -1), 2) << "stopped at d, now at index 2";
    EXPECT_EQ(walk.seen, (std::vector<std::string> { "a", "b", "c", "d" }));
    // Three elements are left, so a start of 5 visits none; the null callback below gets the same
    // answer.
    EXPECT_EQ(array.forEach(visit, &walk, 5, -1), kelIndexNotFound);
    EXPECT_EQ(array.forEach(nullptr, &walk, 0, -1), kelIndexNotFound);

    long visits = 0;
    array.reset();
    // The array carries its own walk: it converts to true while its position is on an element, and
    // ++ moves on. An empty array is false straight after reset, and its end position is -1.
    while (array) {
        ++visits;
        ++array;
    }
    EXPECT_EQ(visits, 3);
    KelArray<SampleRecord> empty;
    empty.reset();
    EXPECT_FALSE(static_cast<bool>(empty));
    empty.resetEnd();
    EXPECT_EQ(empty.getIndex(), -1);
}

TEST(KelBaseArray, StorageOperationsOfTheBaseAreReported)
{
    objecttesting::ReportCapture reports;
    KelBaseArray array;
    array.setDataAt(0, KelData(1L));
    array.elementAt(0);
    // Inserting in sorted order gives a report of a different kind from the other three calls,
    // which is why the list below is not four equal names.
    EXPECT_EQ(array.insertSorted(KelData(1L)), kelIndexNotFound);
    EXPECT_EQ(array.baseDataPtr(), nullptr);
    // The reports are compared in the debug flavour alone. The returned values above are checked
    // in every build.
    if (objecttesting::kDebugFlavour) {
        EXPECT_EQ(reports.all(), (std::vector<std::string> { "KEL_CALL_OF_PURE_VIRTUAL", "KEL_CALL_OF_PURE_VIRTUAL",
                                                             "NOT_IMPLEMENTED_YET", "KEL_CALL_OF_PURE_VIRTUAL" }));
    }
}

// --- typed arrays and the sorter

TEST(KelPrimitiveArray, HoldsValuesAndAnnouncesRemovingAllOnceBeforeItEmpties)
{
    KelPrimitiveArray<long> values;
    long expectedIndex = 0;
    for (long v : { 30L, 10L, 20L })
        EXPECT_EQ(values.add(v), expectedIndex++);
    EXPECT_EQ(values.elementAt(1).getType(), kelLongType);
    EXPECT_EQ(static_cast<long>(values.elementAt(1)), 10L);
    // Inserts two copies of 5 and answers the index of the first. The values are then 30, 5, 5,
    // 10, 20.
    EXPECT_EQ(values.insertAt(1, 5L, 2), 1);
    // Index 6 lies beyond the five values, so the array grows to seven; the gap at 5 reads as 0
    // and the 7 stands last.
    values.setAt(6, 7L);
    EXPECT_EQ(values.length(), 7);
    EXPECT_EQ(static_cast<long>(values.elementAt(5)), 0L) << "grown with empty values";

    auto isSeven = [](void*, long* v) { return *v == 7; };
    EXPECT_EQ(values.find(nullptr, isSeven, 0, -1), 6);
    // A start before the first element finds nothing and is not taken as 0. The search limited by
    // 5 in the next line ends before index 6, where the 7 is.
    EXPECT_EQ(values.find(nullptr, isSeven, -1, -1), kelIndexNotFound);
    EXPECT_EQ(values.find(nullptr, isSeven, 0, 5), kelIndexNotFound);

    Log log;
    Listener about("about", log);
    Listener removed("removed", log);
    about.listenTo(values.sAboutToRemoveAll);
    removed.listenTo(values.sRemoveAll);
    long seen = -1;
    // Reads the length within the first notification: 7 shows that the values are still there when
    // it fires.
    about.fAction = [&] { seen = values.length(); };
    values.removeAll();
    EXPECT_EQ(log, (Log { "about", "removed" }));
    EXPECT_EQ(seen, 7);
}

TEST(KelPrimitiveArray, InsertsAnotherArrayOfItsValuesOnly)
{
    KelPrimitiveArray<KelString> words;
    words.add(KelString("one"));
    words.add(KelString("four"));
    words.singleSelectAt(1);
    KelPrimitiveArray<KelString> more;
    more.add(KelString("two"));
    more.add(KelString("three"));
    EXPECT_EQ(words.insertBaseArrayAt(1, more), 1);
    // Source and target are the same array, so the four words have to be read as they stood before
    // the insertion: "one", "two", "three" and "four" go in whole after "two".
    EXPECT_EQ(words.insertBaseArrayAt(2, words), 2) << "an array may be inserted into itself";
    std::vector<std::string> all;
    for (long i = 0; i < words.length(); ++i)
        all.push_back(static_cast<const char*>(KelString(words.elementAt(i))));
    EXPECT_EQ(all, (std::vector<std::string> { "one", "two", "one", "two", "three", "four", "three", "four" }));
    // "four" was selected at 1. Two words inserted before it took it to 3, and four more to 7.
    EXPECT_TRUE(words.isSelected(7)) << "the selection followed \"four\"";

    KelArray<SampleRecord> records;
    records.add(newRecord("a"));
    // The answer is the index asked for even though nothing was inserted, so the length is what
    // tells the two outcomes apart.
    EXPECT_EQ(words.insertBaseArrayAt(0, records), 0);
    EXPECT_EQ(words.length(), 8) << "an array of other elements is not read as values";
}

TEST(KelArraySorter, SortsThroughTheArraysExchangesAndFiresOnce)
{
    struct Case {
        std::vector<long> values;
        bool ascending;
        std::vector<long> sorted;
    };
    // Ten values are sorted by the short sort alone and eleven are the fewest that get
    // partitioned, kShortRun being 10. The last case adds repeated values, a longer array and the
    // descending order.
    const Case cases[] = {
        { {}, true, {} },
        { { 4 }, true, { 4 } },
        { { 3, 1, 2 }, false, { 3, 2, 1 } },
        { { 9, 3, 7, 1, 8, 2, 6, 4, 5, 0 }, true, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 } },
        { { 9, 3, 7, 1, 8, 2, 6, 4, 5, 0, 10 }, true, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 } },
        { { 5, 5, 1, 5, 2, 9, 9, 3, 14, 0, 7, 11, 6, 12, 13, 4, 8, 10, 1, 2, 3 }, false,
          { 14, 13, 12, 11, 10, 9, 9, 8, 7, 6, 5, 5, 5, 4, 3, 3, 2, 2, 1, 1, 0 } },
    };
    for (const Case& c : cases) {
        // The cases have no names; their lengths all differ, so the length tells which one failed.
        SCOPED_TRACE(c.values.size());
        KelPrimitiveArray<long> values;
        for (long v : c.values)
            values.add(v);
        // The element of the largest value is selected, whatever its index.
        long largest = -1;
        // Finds the index of the largest value, which occurs once in each case, so there is one
        // right place for it after the sort. In an empty array largest stays -1 and nothing is
        // selected.
        for (long i = 0; i < values.length(); ++i) {
            if (largest < 0 || static_cast<long>(values.elementAt(i)) > static_cast<long>(values.elementAt(largest)))
                largest = i;
        }
        if (largest >= 0)
            values.singleSelectAt(largest);
        Log log;
        Listener ear("array", log);
        // Attached after the filling and the selection, so the log holds what the sort alone
        // fires.
        ear.listenTo(values);
        values.sort(&byValue, c.ascending);
        std::vector<long> after;
        for (long i = 0; i < values.length(); ++i)
            after.push_back(static_cast<long>(values.elementAt(i)));
        EXPECT_EQ(after, c.sorted);
        // A single element fires once although there is nothing to sort, because the sorter's
        // destructor fires for any array that is not empty. For an empty one it returns before
        // that.
        EXPECT_EQ(log.size(), c.values.empty() ? 0u : 1u);
        if (largest >= 0) {
            KelSelectionSet& set = values.getSelectionSet();
            ASSERT_EQ(set.length(), 1);
            // The largest value ends last in ascending order and first in descending order. The
            // selected index has to lead to it there, which holds when every exchange of elements
            // was also made in the selection set.
            EXPECT_EQ(static_cast<long>(values.elementAt(set.get(0))), c.sorted[c.ascending ? c.sorted.size() - 1 : 0]);
        }
    }
}

TEST(KelArray, AssignmentLeavesTheSelectedObjectEmptyAndFiresOnce)
{
    KelArray<SampleRecord> source;
    source.add(newRecord("a"));
    source.add(newRecord("b"));
    KelArray<SampleRecord> target;
    target.add(newRecord("z"));
    // Gives the target a selected object before the assignment, so the null at the end shows it
    // was cleared and not merely never set.
    target.singleSelectAt(0);
    Log log;
    Listener ear("target", log);
    ear.listenTo(target);
    target = source;
    EXPECT_EQ(titles(target), (std::vector<std::string> { "a", "b" }));
    // One notification for the whole assignment, although one record went and two came.
    EXPECT_EQ(log, Log { "target" });
    EXPECT_EQ(static_cast<KelObject*>(*target.fCurrentSelectedObject), nullptr);

    // The name to look for comes in through the context pointer, which is not const, hence the
    // casts at the calls. The second search starts at -1 and finds nothing although "b" is there.
    auto named = [](void* name, SampleRecord* record) { return titleOf(record) == static_cast<const char*>(name); };
    EXPECT_EQ(target.find(const_cast<char*>("b"), named, 0, -1), 1);
    EXPECT_EQ(target.find(const_cast<char*>("b"), named, -1, -1), kelIndexNotFound);
}
