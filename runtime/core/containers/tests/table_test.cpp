// Tables: lookup by key and index, the pebble, sorted insertion and the
// case-blind search of tables sorted by name, the order of atom handles on
// both sides of 2^31, deep ownership, the whole-table operations, traversal
// order, the iterator, and the file entry points: which files they read, how
// they fail, and what a saved file keeps.
#include "table.hpp"

#include "btabin.hpp"
#include "filepath.hpp"
#include "values/keldataaccess.hpp"
#include "kelenum.hpp"
#include "reportcapture.hpp"
#include "ttab.hpp"

#include <platform/afx_except.hpp>
#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Names come out in index order, so comparing the result with a list checks the order of a table
// as well as its contents.
std::vector<std::string> keys(const KelTable& t)
{
    std::vector<std::string> out;
    for (long i = 0; i < t.getLength(); ++i)
        out.push_back(t.getAtomFromIndex(i).str());
    return out;
}

long intOf(const KelTable& t, const char* key)
{
    return static_cast<long>(t.get(KelAtom(key)));
}

// The table is unsorted and filled in list order, so an item's place in the list is its index: "c"
// in { a, b, c } is found at 2.
KelTable tableOf(std::initializer_list<std::pair<const char*, long>> items)
{
    KelTable t;
    for (const auto& [key, value] : items)
        t.set(KelAtom(key), KelData(value));
    return t;
}

// The cast is unchecked, so the key has to name an element holding a table. The table still
// belongs to t; deleting it through this pointer would release it twice.
KelTable* nested(KelTable& t, const char* key)
{
    return static_cast<KelTable*>(t.get(KelAtom(key)));
}

TEST(TableLookup, MissingKeysAndIndexesAnswerVoidNeverGarbage)
{
    // Boxes recorded by earlier tests would otherwise be counted at the end, where the list has to
    // be empty outside the debug flavour.
    twResetMessageBoxes();
    KelTable empty;
    KelAtom missing("Missing");
    EXPECT_EQ(empty.getIndexFromAtom(missing), -1);
    EXPECT_EQ(empty.getType(missing), kelVoidType);
    EXPECT_EQ(empty.getIfExists(missing).getType(), kelVoidType);
    EXPECT_FALSE(empty.entryExists(missing));
    EXPECT_EQ(empty.get(missing).getType(), kelVoidType);
    // The value starts as 5 to show that a miss overwrites it with void instead of leaving what
    // the caller had in it.
    KelData out(5L);
    EXPECT_FALSE(empty.get(missing, out));
    EXPECT_EQ(out.getType(), kelVoidType);
    EXPECT_EQ(empty.steal(missing), nullptr);
    // Deleting or renaming a key that is not there has no result to check; both calls only have to
    // come back without harm to the empty table.
    empty.del(missing);
    empty.changeName(missing, KelAtom("Other"));

    // With one element the only valid index is 0, so 1 is the first index past the end and -1 the
    // last one before the start.
    KelTable t = tableOf({ { "a", 1 } });
    EXPECT_EQ(t.getElementAddress(1), nullptr);
    EXPECT_EQ(t.getElementAddress(-1), nullptr);
    EXPECT_EQ(t.get(7).getType(), kelVoidType);
    EXPECT_EQ(t.getType(7), kelVoidType);
    EXPECT_TRUE(t.getAtomFromIndex(7) == KEL_NIL_ATOM);
    KelTableElement copy;
    EXPECT_EQ(t.get(7, copy), nullptr);
    // The shared miss value is reset even when a caller wrote into it.
    t.get(KelAtom("nope")) = KelData(9L);
    EXPECT_EQ(t.get(KelAtom("nope")).getType(), kelVoidType);
    // The fallback is used only because the key is missing; the 9 written into the shared miss
    // value above must not turn up here.
    EXPECT_EQ(t.getOrDefault(KelAtom("nope"), KelData(4L)).transformToLong(), 4);

    // Only the debug flavour shows the index it was given.
    std::vector<TwMessageBoxRecord> boxes = twLastMessageBoxes();
    // This has to be an ASSERT: in the debug flavour the next step reads the first box, which does
    // not exist if the list is empty. That first box comes from getElementAddress(1), the first
    // call above with an index outside the table.
    ASSERT_EQ(boxes.empty(), !kDebugFlavour);
    if (kDebugFlavour) {
        EXPECT_EQ(boxes.front().text, "Index out of range in KelTable::getElementAddress(), index: 1, length: 1");
    }
}

TEST(TableLookup, SortedByNameFindsKeysWithoutRegardToCase)
{
    // The second argument makes the table sorted, and the third chooses the order: false for
    // names, true for atom numbers.
    KelTable sorted(4, true, false);
    sorted.set(KelAtom("Width"), KelData(3L));
    sorted.set(KelAtom("Height"), KelData(4L));
    // Height sorts before Width, so Width is at 1 although it was set first.
    EXPECT_EQ(sorted.getIndexFromAtom(KelAtom("WIDTH")), 1);
    EXPECT_EQ(sorted.get(KelAtom("width")).transformToLong(), 3);

    KelTable unsorted;
    unsorted.set(KelAtom("Width"), KelData(3L));
    // Without the sort order the lookup tells Width and WIDTH apart, so the same question that
    // found index 1 above is a miss here.
    EXPECT_EQ(unsorted.getIndexFromAtom(KelAtom("WIDTH")), -1);
}

TEST(TableLookup, LinearLookupStartsAtThePebble)
{
    KelTable t = tableOf({ { "a", 1 }, { "b", 2 }, { "c", 3 } });
    // The second "c" is found at the pebble itself, and the last "a" lies before it: the search
    // stands at 2 and still has to reach index 0.
    const char* order[] = { "a", "b", "c", "c", "a" };
    long expected[] = { 0, 1, 2, 2, 0 };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(t.getIndexFromAtom(KelAtom(order[i])), expected[i]) << order[i];
        EXPECT_EQ(t.getPebble(), expected[i]) << order[i];
    }
    // The last lookup left the pebble at 0 and the deletion has to leave it there too. "c" moves
    // down from 2 to 1 and must still be found, so a lookup cannot rely on old positions.
    t.del(KelAtom("b"));
    EXPECT_EQ(t.getPebble(), 0);
    EXPECT_EQ(intOf(t, "c"), 3);
}

TEST(TableSorting, SortedInsertionKeepsTheOrder)
{
    KelTable byName(4, true, false);
    // The names are ordered without regard to case, which puts "B2" between "b" and "c". Ordered
    // by bytes, the capital would put it ahead of "a".
    for (const char* k : { "b", "a", "c", "B2", "a0" })
        byName.set(KelAtom(k), KelData(1L));
    EXPECT_EQ(keys(byName), (std::vector<std::string> { "a", "a0", "b", "B2", "c" }));

    KelTable late = tableOf({ { "y", 1 }, { "x", 2 } });
    // Sorting is a lasting state and not a single rearrangement: the "w" set afterwards goes to
    // index 0, before "x" and "y", instead of to the end.
    late.sortByName();
    late.set(KelAtom("w"), KelData(1L));
    EXPECT_TRUE(late.isSorted());
    EXPECT_EQ(keys(late), (std::vector<std::string> { "w", "x", "y" }));

    KelTable unsorted = tableOf({ { "q", 1 }, { "p", 2 } });
    // An unsorted table honours the index it is given, so "z" goes to the front and pushes "q" and
    // "p" up by one.
    unsorted.insert(0, KelAtom("z"), KelData(3L));
    EXPECT_EQ(keys(unsorted), (std::vector<std::string> { "z", "q", "p" }));
    unsorted.sortByName();
    EXPECT_EQ(keys(unsorted), (std::vector<std::string> { "p", "q", "z" }));
    // Renaming in a sorted table moves the element as well: "p" at index 0 becomes "zz" and ends
    // at index 2. Left in place it would break the order that later lookups depend on.
    unsorted.changeName(KelAtom("p"), KelAtom("zz"));
    EXPECT_EQ(keys(unsorted), (std::vector<std::string> { "q", "z", "zz" }));
}

TEST(TableSorting, FewerThanTwoElementsChangeNothing)
{
    // The two flags give the state the table is made with, and also the state it must still have
    // after either sort call.
    struct Case {
        const char* what;
        long length;
        bool sorted;
        bool byNumber;
    };
    const Case cases[] = {
        { "empty, unsorted", 0, false, false },
        { "empty, sorted by number", 0, true, true },
        { "one element, unsorted", 1, false, false },
        { "one element, sorted by name", 1, true, false },
    };
    // The comparison is one static pointer shared by all tables, so it is saved here and put back
    // at the end for the tests that follow.
    const KelTable::Compare before = KelTable::compare;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool byNumber : { false, true }) {
            KelTable t(4, c.sorted, c.byNumber);
            if (c.length == 1)
                t.set(KelAtom("only"), KelData(1L));
            // Cleared only after the table is filled, just ahead of the sort call. If it is still
            // null afterwards, the call returned without choosing a comparison.
            KelTable::compare = nullptr;
            if (byNumber)
                t.sortByAtomNumber();
            else
                t.sortByName();
            // A table too short to sort keeps its old flags: one unsorted element stays unsorted
            // after sortByName(), so the next key set is not placed by name.
            EXPECT_EQ(t.isSorted(), c.sorted);
            EXPECT_EQ(t.isSortedByAtom(), c.byNumber);
            EXPECT_EQ(KelTable::compare, nullptr);
        }
    }
    KelTable::compare = before;
}

// Keys whose handles lie on both sides of 2^31, as they may on i686. The
// records are never read: only their addresses are compared.
TEST(TableSorting, AtomNumbersCompareUnsigned)
{
    auto fake = [](std::uintptr_t address) { return KelAtom(reinterpret_cast<_KelAtomRecord*>(address), 0); };
    KelAtom low = fake(0x00001000u);
    KelAtom middle = fake(0x7FFFFFF0u);
    // Read as a signed 32-bit number, 0x90000000 is -1879048192 and would sort before the other
    // two; unsigned, it is the largest of the three.
    KelAtom high = fake(0x90000000u);
    KelTableElement a(low, KelData());
    KelTableElement c(high, KelData());
    EXPECT_LT(KelTableElement::compareAtomNumber(&a, &c), 0);
    EXPECT_GT(KelTableElement::compareAtomNumber(&c, &a), 0);

    KelTable t(4, true, true);
    // Every insertion after the first has to find its place: high alone, then low in front of it,
    // then middle between them. A signed comparison would put high first, and the index checks
    // below would fail.
    t.set(high, KelData(3L));
    t.set(low, KelData(1L));
    t.set(middle, KelData(2L));
    for (auto [key, value] : { std::pair { low, 1L }, { middle, 2L }, { high, 3L } }) {
        ASSERT_NE(t.getIndexFromAtom(key), -1);
        EXPECT_EQ(t.get(key).transformToLong(), value);
    }
    EXPECT_EQ(t.getIndexFromAtom(low), 0);
    EXPECT_EQ(t.getIndexFromAtom(high), 2);
    t.setLength(0);
}

TEST(TableValues, SetOrDefaultStoresOnlyWhatDiffers)
{
    KelTable t = tableOf({ { "k", 1 } });
    // The value equals the default and the last argument does not force it, so nothing is stored
    // and the old entry with 1 is removed too. The answer says whether the table now holds the
    // value.
    EXPECT_FALSE(t.setOrDefault(KelAtom("k"), KelData(5L), KelData(5L), false));
    EXPECT_FALSE(t.entryExists(KelAtom("k")));
    // With the last argument true even a value equal to the default is stored. In the next call 6
    // differs from the default 5, so it is stored without being forced.
    EXPECT_TRUE(t.setOrDefault(KelAtom("k"), KelData(5L), KelData(5L), true));
    EXPECT_EQ(intOf(t, "k"), 5);
    EXPECT_TRUE(t.setOrDefault(KelAtom("k"), KelData(6L), KelData(5L), false));
    EXPECT_EQ(intOf(t, "k"), 6);
}

TEST(TableValues, FlagsEnumerationsAndDeletionByType)
{
    KelTable t = tableOf({ { "a", 1 }, { "b", 2 } });
    t.set(KelAtom("s"), KelData(KelString("text")));
    // The flags belong to single elements: setting one on "a" and another on "b" leaves the error
    // flag of "a" clear, and a missing key answers false.
    t.undetermined(KelAtom("a"), true);
    t.readOnly(KelAtom("b"), true);
    EXPECT_TRUE(t.undetermined(KelAtom("a")));
    EXPECT_TRUE(t.readOnly(KelAtom("b")));
    EXPECT_FALSE(t.error(KelAtom("a")));
    EXPECT_FALSE(t.undetermined(KelAtom("none")));

    KelData enumValue;
    // An enumeration is two words: the number of the atom naming its type, then its value. The two
    // get() calls below, one into a name and a number and one into a KelEnum, have to read the
    // same pair back, Align and 3.
    KelDataAccess::storeWords(enumValue, kelEnumType,
                              static_cast<std::uint32_t>(kelAtomNumber(KelAtom("Align"))), 3);
    t.set(KelAtom("e"), enumValue);
    KelAtom name;
    long number = 0;
    t.get(KelAtom("e"), &name, &number);
    EXPECT_TRUE(name == KelAtom("Align"));
    EXPECT_EQ(number, 3);
    KelEnum e;
    t.get(KelAtom("e"), e);
    EXPECT_EQ(e.type(), static_cast<_KelAtomRecord*>(KelAtom("Align")));
    EXPECT_EQ(e.value(), 3);

    // Deletion by type takes out every long, so both "a" and "b" go although their flags differ.
    // The enumeration stays: it holds a number but is not of the long type.
    t.delIfExists(kelLongType);
    EXPECT_EQ(keys(t), (std::vector<std::string> { "s", "e" }));
    // A missing key gets a new empty table as its value. Being empty, it is just what delIfEmpty()
    // removes again.
    t.getOrCreate(KelAtom("sub"));
    EXPECT_EQ(t.getType(KelAtom("sub")), kelTableType);
    t.delIfEmpty(KelAtom("sub"));
    EXPECT_FALSE(t.entryExists(KelAtom("sub")));
}

// The key "s" occurs at three depths: in the root, in a nested table, and in a table that is an
// element of a sequence. A search that stops at tables and does not enter sequences misses the
// third.
struct NestedFixture : ::testing::Test {
    // root { n: 1, s: "x", sub: { s: "y", m: 2 }, list: [ { s: "z" } ] }
    NestedFixture()
    {
        root.set(KelAtom("n"), KelData(1L));
        root.set(KelAtom("s"), KelData(KelString("x")));
        // The pointer is borrowed: the new table already belongs to root, so it is filled in place
        // and not set again.
        KelTable* sub = root.getOrCreate(KelAtom("sub"));
        sub->set(KelAtom("s"), KelData(KelString("y")));
        sub->set(KelAtom("m"), KelData(2L));
        // The sequence and the table in it are handed on by pointer, the table to the sequence and
        // the sequence to root, which releases both with itself. Nothing here may delete them.
        auto* list = new KelTypedSeq(kelTableType, 4, true);
        auto* inList = new KelTable;
        inList->set(KelAtom("s"), KelData(KelString("z")));
        list->pushValue(KelData(inList));
        root.set(KelAtom("list"), KelData(list));
    }
    // Reads the first element of the sequence, so the sequence must not be empty. The table
    // returned still belongs to root.
    KelTable* listTable()
    {
        return static_cast<KelTable*>(static_cast<KelTypedSeq*>(root.get(KelAtom("list")))->get(0));
    }
    KelTable root;
};

TEST_F(NestedFixture, CopiesAreDeepAndIndependent)
{
    KelTable copy(root);
    EXPECT_NE(nested(copy, "sub"), nested(root, "sub"));
    // The change is made in the copy and looked for in the original: root still has 2 under "m"
    // only if the nested table was copied and not shared.
    nested(copy, "sub")->set(KelAtom("m"), KelData(9L));
    EXPECT_EQ(intOf(*nested(root, "sub"), "m"), 2);

    KelTable assigned;
    assigned = root;
    // Emptying the source releases its nested objects. Had the assignment copied only pointers,
    // the two reads that follow would go to released memory.
    root.setLength(0);
    EXPECT_EQ(intOf(*nested(assigned, "sub"), "m"), 2);
    EXPECT_EQ(static_cast<KelTypedSeq*>(assigned.get(KelAtom("list")))->getLength(), 1);

    // Assigning a table to itself must not release the elements before copying them; all four,
    // "n", "s", "sub" and "list", have to be there afterwards.
    assigned = assigned;
    EXPECT_EQ(assigned.getLength(), 4);
}

TEST_F(NestedFixture, DeleteMatchingElementsReachesEveryDepth)
{
    KelTableElement search(KEL_NIL_ATOM, KelData(KelString("")));
    // The three flags choose what has to match, and here it is only the type. The nil key and the
    // text of the search element do not count, so "x", "y" and "z" all go.
    root.deleteMatchingElements(&search, false, true, false);
    EXPECT_EQ(keys(root), (std::vector<std::string> { "n", "sub", "list" }));
    EXPECT_EQ(keys(*nested(root, "sub")), (std::vector<std::string> { "m" }));
    // The table inside the sequence loses its only element but stays in the sequence itself, so it
    // can still be fetched and asked for its length.
    EXPECT_EQ(listTable()->getLength(), 0);
}

TEST_F(NestedFixture, TraversalsAnswerWhetherSomethingMatched)
{
    KelTableElement byKey(KelAtom("m"), KelData());
    // The answer is the reverse of what one might expect: false means something matched, true that
    // nothing did. "m" lies only in the nested table, so a match below the root counts as well.
    EXPECT_FALSE(root.recursiveTraverse(&byKey, true, false, false, nullptr, nullptr));
    KelTableElement absent(KelAtom("absent"), KelData());
    EXPECT_TRUE(root.recursiveTraverse(&absent, true, false, false, nullptr, nullptr));

    std::vector<std::string> visited;
    // The function is given the container that holds the match, and the index counts within that
    // container, not from the root. Returning true lets the traversal go on to the next match.
    auto record = [](KelTable* t, long i, void* user) {
        static_cast<std::vector<std::string>*>(user)->push_back(t->getAtomFromIndex(i).str());
        return true;
    };
    KelTableElement strings(KEL_NIL_ATOM, KelData(KelString("")));
    root.recursiveTraverse(&strings, false, true, false, record, &visited);
    EXPECT_EQ(visited, (std::vector<std::string> { "s", "s", "s" }));
}

TEST_F(NestedFixture, PreOrderTraverseAllVisitsEachLevelBeforeDescending)
{
    std::vector<std::string> order;
    // The kind has to be tested before the element is cast: only in a table is it a
    // KelTableElement with a key. An element of a sequence has no name and is recorded by its
    // index.
    root.preOrderRecursiveTraverseAll([](void* container, KelType kind, void* element, long i, void* user) {
        auto* out = static_cast<std::vector<std::string>*>(user);
        if (kind == kelTableType)
            out->push_back(static_cast<KelTableElement*>(element)->fAtom.str());
        else
            out->push_back("[" + std::to_string(i) + "]");
        return true;
    }, &order);
    // All four entries of the root come first. Then the containers are entered in turn: "s" and
    // "m" from sub, [0] from the list, and last the "s" of the table at [0].
    EXPECT_EQ(order, (std::vector<std::string> { "n", "s", "sub", "list", "s", "m", "[0]", "s" }));
    EXPECT_FALSE(root.preOrderRecursiveTraverseAll(nullptr, nullptr));
}

TEST(TableOperations, WholeTableOperations)
{
    // Keys and values run in parallel and in index order. Merging takes the other's value for a
    // shared key and adds no new keys, so "b" becomes 20 and "d" stays out; combining keeps the
    // own values and adds only what is missing, so "b" stays 2 and "d" comes in.
    struct Case {
        const char* name;
        void (*op)(KelTable& mine, KelTable& other);
        std::vector<std::string> keys;
        std::vector<long> values;
    } cases[] = {
        // c takes the other's text, whose number is 0.
        { "merge", [](KelTable& m, KelTable& o) { m.merge(&o); }, { "a", "b", "c" }, { 1, 20, 0 } },
        { "combine", [](KelTable& m, KelTable& o) { m.combine(&o); }, { "a", "b", "c", "d" }, { 1, 2, 3, 40 } },
        { "orInTable", [](KelTable& m, KelTable& o) { m.orInTable(&o); }, { "a", "b", "d" }, { 1, 2, 40 } },
        { "subtract", [](KelTable& m, KelTable& o) { m.subtract(&o); }, { "a" }, { 1 } },
        { "intersect", [](KelTable& m, KelTable& o) { m.intersect(o); }, { "b", "c" }, { 2, 3 } },
        { "andInTable", [](KelTable& m, KelTable& o) { m = *std::unique_ptr<KelTable>(m.andInTable(&o)); },
          { "b" }, { 2 } },
    };
    // Both tables are built anew for each case because the operations change mine. Subtracting
    // removes each key the other has, whatever its type. Intersecting goes by key alone and keeps
    // "c", while the and and or operations also compare the types and drop it.
    for (const Case& c : cases) {
        KelTable mine = tableOf({ { "a", 1 }, { "b", 2 }, { "c", 3 } });
        // c is of another type in the other table.
        KelTable other = tableOf({ { "b", 20 }, { "d", 40 } });
        other.set(KelAtom("c"), KelData(KelString("text")));
        // Most operations work in place, but andInTable() returns a new table that its caller has
        // to release; that case assigns it to mine and then frees it.
        c.op(mine, other);
        EXPECT_EQ(keys(mine), c.keys) << c.name;
        std::vector<long> values;
        for (const std::string& k : c.keys)
            values.push_back(mine.get(KelAtom(k.c_str())).transformToLong());
        EXPECT_EQ(values, c.values) << c.name;
    }
}

TEST_F(NestedFixture, AndTablesGivesCopiesTheResultMayDelete)
{
    // Neither value equals the one in root: the nested table is empty and the number is 0. Both
    // keys are still in the result, since common entries are chosen without comparing contents.
    KelTable other;
    other.set(KelAtom("sub"), KelData(new KelTable));
    other.set(KelAtom("n"), KelData(0L));
    // If the result shared the nested table with root, this would release it, and the read that
    // follows would go to memory already freed.
    delete root.andTables(&other);
    // The nested table survived the result's deep delete.
    EXPECT_EQ(intOf(*nested(root, "sub"), "m"), 2);
    std::unique_ptr<KelTable> result(root.andTables(&other));
    EXPECT_EQ(keys(*result), (std::vector<std::string> { "n", "sub" }));
    EXPECT_NE(nested(*result, "sub"), nested(root, "sub"));
}

TEST(TableOperations, DeepIntersectMarksOrDeletesDifferences)
{
    // The selection is part of a sequence's state besides its elements, which lets two sequences
    // hold the same numbers and still differ.
    auto seqOf = [](std::initializer_list<long> items, long selected) {
        auto* seq = new KelTypedSeq(kelLongType, 4, true);
        for (long v : items)
            seq->pushValue(KelData(v));
        seq->select(selected);
        return KelData(seq);
    };
    struct Case {
        const char* name;
        KelData mine, theirs;
        // A value that is not kept is expected not to be undetermined, because asking for the flag
        // of a missing key answers false.
        bool kept, undetermined;
    };
    // Sequences that differ in their selection alone are kept and marked; [1, 2] against [1, 3],
    // or a different length, removes the entry. Plain numbers are more lenient: 1 against 2 stays
    // and is only marked undetermined.
    Case cases[] = {
        { "same sequence, other selection", seqOf({ 1, 2 }, 0), seqOf({ 1, 2 }, 1), true, true },
        { "same sequence", seqOf({ 1, 2 }, 1), seqOf({ 1, 2 }, 1), true, false },
        { "other element", seqOf({ 1, 2 }, 0), seqOf({ 1, 3 }, 0), false, false },
        { "other length", seqOf({ 1 }, 0), seqOf({ 1, 2 }, 0), false, false },
        { "other number", KelData(1L), KelData(2L), true, true },
        { "same number", KelData(1L), KelData(1L), true, false },
    };
    for (Case& c : cases) {
        KelTable mine;
        mine.set(KelAtom("v"), c.mine);
        // This key is in mine alone, so it has to disappear in every case, whatever happens to
        // "v".
        mine.set(KelAtom("gone"), KelData(1L));
        KelTable theirs;
        theirs.set(KelAtom("v"), c.theirs);
        mine.deepIntersect(theirs, true);
        EXPECT_FALSE(mine.entryExists(KelAtom("gone"))) << c.name;
        EXPECT_EQ(mine.entryExists(KelAtom("v")), c.kept) << c.name;
        EXPECT_EQ(mine.undetermined(KelAtom("v")), c.undetermined) << c.name;
    }

    KelTable mine;
    mine.getOrCreate(KelAtom("sub"))->set(KelAtom("x"), KelData(1L));
    // The second call finds the table the first one made, so "x" and "y" end up side by side in
    // one nested table.
    mine.getOrCreate(KelAtom("sub"))->set(KelAtom("y"), KelData(1L));
    KelTable theirs;
    theirs.getOrCreate(KelAtom("sub"))->set(KelAtom("x"), KelData(2L));
    // Differing nested tables are neither deleted nor marked as a whole but compared entry by
    // entry: "y" has no counterpart and goes, while "x", 1 against 2, stays and is marked inside
    // the nested table.
    mine.deepIntersect(theirs, true);
    EXPECT_EQ(keys(*nested(mine, "sub")), (std::vector<std::string> { "x" }));
    EXPECT_TRUE(nested(mine, "sub")->undetermined(KelAtom("x")));
}

TEST(TableValues, InsertTakesAMovedValueOverAndRefusesIndexesOutside)
{
    KelTable t = tableOf({ { "a", 1 }, { "b", 2 } });
    KelData first(KelString("first"));
    t.insert(0, KelAtom("f"), std::move(first));
    // The source is left void, so the string has one owner and is released once, with the table.
    EXPECT_EQ(first.getType(), kelVoidType);
    KelData last(KelString("last"));
    // An index equal to the length is allowed and appends: with three elements in the table this
    // one goes to index 3.
    t.insert(t.getLength(), KelAtom("l"), std::move(last));
    EXPECT_EQ(last.getType(), kelVoidType);
    EXPECT_EQ(keys(t), (std::vector<std::string> { "f", "a", "b", "l" }));
    EXPECT_STREQ(KelString(t.get(KelAtom("f"))), "first");
    EXPECT_STREQ(KelString(t.get(KelAtom("l"))), "last");

    // Refused on either side: the value stays with the caller.
    for (long index : { -1L, t.getLength() + 1 }) {
        // The table has four elements, so the indexes tried are -1 and 5; 4 would still be a valid
        // append.
        KelData kept(KelString("kept"));
        // std::move by itself moves nothing. A refused insertion must leave the value alone, so
        // reading it afterwards is intended here.
        t.insert(index, KelAtom("k"), std::move(kept));
        EXPECT_STREQ(KelString(kept), "kept") << index;
    }
    EXPECT_EQ(t.getLength(), 4);

    // A copy inserted leaves its source as it was.
    const KelData copied(KelString("copied"));
    t.insert(1, KelAtom("c"), copied);
    EXPECT_STREQ(KelString(copied), "copied");
    EXPECT_STREQ(KelString(t.get(1L)), "copied");
}

// A table made in one block with its buffer behaves, grows and shrinks as
// one made apart: the same capacities, values kept across the move out of
// the block, and the block released once, with the table or the table
// holding it.
TEST(TableValues, ATableMadeWithItsBufferBehavesAsOneMadeApart)
{
    // One more element is inserted at the front each time, so a count of 4 ends with 5 elements,
    // one more than the size both tables are made with. The small counts stay within it and the
    // large ones go far beyond.
    for (long count : { 0L, 1L, 4L, 5L, 9L, 40L }) {
        KelTable apart(4);
        std::unique_ptr<KelTable> together(KelTable::newWithBuffer(4));
        EXPECT_EQ(together->capacity(), apart.capacity()) << count;
        EXPECT_EQ(together->growSize(), apart.growSize()) << count;
        for (KelTable* t : { &apart, together.get() }) {
            for (long i = 0; i < count; ++i)
                t->insert(t->getLength(), KelAtom(std::to_string(i).c_str()), KelData(KelString(std::to_string(i).c_str())));
            // Inserting at 0 shifts the others up, so the text of number i is found at i + 1. This
            // element holds the count and is the only one left after the cut to length 1, where it
            // is read again.
            t->insert(0, KelAtom("first"), KelData(count));
        }
        EXPECT_EQ(keys(*together), keys(apart)) << count;
        EXPECT_EQ(together->capacity(), apart.capacity()) << count;
        for (long i = 0; i < count; ++i)
            EXPECT_STREQ(KelString(together->get(i + 1)), std::to_string(i).c_str()) << count << " " << i;
        KelTable copy(*together);
        EXPECT_EQ(keys(copy), keys(apart)) << count;
        // Dropping to one element is where a table may give storage back; both kinds have to
        // decide the same way, even when the elements have already left the common block.
        together->setLength(1);
        apart.setLength(1);
        EXPECT_EQ(together->capacity(), apart.capacity()) << count;
        EXPECT_EQ(static_cast<long>(together->get(0L)), count);
    }

    // What the table reports and writes of its storage, and what it hands
    // over, are those of a table made apart.
    auto imageOf = [](KelTable& t, const char* name) {
        // The flavours' programs run this test at the same moment: each
        // writes a file of its own.
        const std::string path = testing::TempDir() + std::to_string(getpid()) + "-" + name;
        t.write(KelFilePath(path.c_str()), kelBinaryTableFormat, false, ' ', 0);
        std::string bytes;
        if (FILE* f = std::fopen(path.c_str(), "rb")) {
            // The character is kept in an int because EOF lies outside the byte range. In a char,
            // a byte of 0xFF could be taken for the end of a binary file.
            for (int c; (c = std::fgetc(f)) != EOF;)
                bytes += static_cast<char>(c);
            std::fclose(f);
        }
        std::remove(path.c_str());
        return bytes;
    };
    {
        KelTable apart(4);
        std::unique_ptr<KelTable> together(KelTable::newWithBuffer(4));
        for (KelTable* t : { &apart, together.get() }) {
            t->set(KelAtom("n"), KelData(3L));
            t->getOrCreate(KelAtom("sub"))->set(KelAtom("x"), KelData(1L));
        }
        EXPECT_EQ(together->storageFlags(), apart.storageFlags());
        const std::string image = imageOf(apart, "apart.bin");
        // A file that could not be read gives an empty string, and two of those would compare
        // equal, so the first image must be shown to have content.
        EXPECT_FALSE(image.empty());
        EXPECT_EQ(imageOf(*together, "together.bin"), image);
        // The nested table now belongs to the pointer, and the entry in the outer table is null,
        // so each side releases only what it still holds.
        std::unique_ptr<KelTable> taken(static_cast<KelTable*>(together->steal(KelAtom("sub"))));
        EXPECT_TRUE(together->get(KelAtom("sub")).isNull()) << "handed over, not copied";
        EXPECT_EQ(taken->getLength(), 1);

        // A smaller growth step lets an emptied table give room back.
        KelTable apartSmall(4);
        std::unique_ptr<KelTable> togetherSmall(KelTable::newWithBuffer(4));
        for (KelTable* t : { &apartSmall, togetherSmall.get() }) {
            t->setGrowSize(1);
            t->set(KelAtom("a"), KelData(1L));
            t->setLength(0);
        }
        EXPECT_EQ(togetherSmall->capacity(), apartSmall.capacity());
        EXPECT_EQ(togetherSmall->storageFlags(), apartSmall.storageFlags());
    }

    // Held by another table: dropping that one releases the block.
    KelTable outer;
    // A plain pointer is right here: outer takes the table over two steps later and is then the
    // one to delete it.
    KelTable* inner = KelTable::newWithBuffer(2);
    inner->set(KelAtom("name"), KelData(KelString("row")));
    outer.set(KelAtom("inner"), KelData(inner));
    EXPECT_STREQ(KelString(nested(outer, "inner")->get(KelAtom("name"))), "row");
    outer.setLength(0);
}

// Inserting at the end takes the last slot a table can hold and refuses
// the one after it exactly as an insertion elsewhere does.
TEST(TableValues, InsertAtTheEndReachesTheLimitAndIsRefusedPastIt)
{
    KelTable t;
    // One free slot is left, so the insertion that follows fills the table exactly and puts its
    // element at kMaxLength - 1.
    t.setLength(KelSeq::kMaxLength - 1);
    t.insert(t.getLength(), KelAtom("last"), KelData(7L));
    EXPECT_EQ(t.getLength(), KelSeq::kMaxLength);
    EXPECT_EQ(t.getAtomFromIndex(KelSeq::kMaxLength - 1), KelAtom("last"));
    // A refusal is thrown as a KelString, and its text is returned for comparison. An insertion
    // that goes through gives "accepted" instead.
    auto refusal = [&](long index) {
        try {
            t.insert(index, KelAtom("over"), KelData(8L));
        } catch (const KelString& message) {
            return std::string(static_cast<const char*>(message));
        }
        return std::string("accepted");
    };
    const std::string atEnd = refusal(t.getLength());
    EXPECT_EQ(atEnd, refusal(0));
    // The comparison before this would also hold if both insertions had been accepted; looking for
    // "length" makes sure that the text is a refusal.
    EXPECT_NE(atEnd.find("length"), std::string::npos) << atEnd;
    EXPECT_EQ(t.getLength(), KelSeq::kMaxLength);
}

TEST(TableValues, StealHandsTheNestedObjectOver)
{
    KelTable t;
    // The address is remembered to show that stealing returns this very object and not a copy.
    KelTable* sub = t.getOrCreate(KelAtom("sub"));
    t.set(KelAtom("n"), KelData(1L));
    std::unique_ptr<KelTable> taken(static_cast<KelTable*>(t.steal(KelAtom("sub"))));
    EXPECT_EQ(taken.get(), sub);
    // The entry keeps its key and its table type but holds a null pointer. Whoever reads it after
    // a steal has to test for null and cannot go by the type.
    EXPECT_EQ(t.getType(KelAtom("sub")), kelTableType);
    EXPECT_TRUE(t.get(KelAtom("sub")).isNull());
    // The capture has to exist before the call that reports. A number has no object to hand over,
    // so stealing it gives null and the report "bad steal".
    ReportCapture capture;
    EXPECT_EQ(t.steal(KelAtom("n")), nullptr);
    EXPECT_EQ(capture.conditions(), debugConditions({ "bad steal" }));
}

TEST(TableIterator, WalksElementsAndRestoresTheSortOrder)
{
    KelTable t(4, true, false);
    for (const char* k : { "a", "b", "c" })
        t.set(KelAtom(k), KelData(1L));
    {
        // The block ends the iterator's life before the order is checked. While it lives, the
        // renamed element stays at index 0, so next() reaches "b". Sorted at once, "z" would go to
        // the end, "b" would move to 0 and next() would skip to "c".
        KelTableIterator it(&t);
        EXPECT_EQ(it.countItems(), 3);
        it.setCurrentAtom(KelAtom("z"));
        it.next();
        it.setCurrentData(KelData(5L));
    }
    EXPECT_EQ(keys(t), (std::vector<std::string> { "b", "c", "z" }));
    EXPECT_EQ(intOf(t, "b"), 5);
    // An iterator without a table counts as finished from the start and answers the void type
    // instead of touching an element.
    KelTableIterator none;
    EXPECT_TRUE(none.isDone());
    EXPECT_EQ(none.getCurrentType(), kelVoidType);
}

// --- files ------------------------------------------------------------------

class TableFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp() replaces the six X characters in place, so the pattern must be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/tabletestXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        fDir = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + fDir + "'").c_str()); }
    // The bytes are written up to their first zero byte, so the content of a file made here cannot
    // contain one.
    KelFilePath write(const char* name, const char* bytes)
    {
        std::string path = fDir + "/" + name;
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fputs(bytes, f);
        std::fclose(f);
        return KelFilePath(path.c_str());
    }
    // The operation is a plain function pointer, so the lambdas given to it cannot capture
    // anything; the path is handed in as an argument for that reason.
    static std::string failureOf(void (*op)(const KelFilePath&), const KelFilePath& path)
    {
        try {
            op(path);
        } catch (KelTableException* e) {
            char buffer[256];
            e->GetErrorMessage(buffer, sizeof buffer);
            return buffer;
        }
        return "no exception";
    }
    // The order in which readdir() gives the names is not fixed, so the result is good for
    // counting but not for comparing with a list.
    static std::vector<std::string> entriesOf(const std::string& dir)
    {
        std::vector<std::string> names;
        if (DIR* d = opendir(dir.c_str())) {
            while (dirent* entry = readdir(d)) {
                if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                    names.push_back(entry->d_name);
            }
            closedir(d);
        }
        return names;
    }
    std::string fDir;
};

TEST_F(TableFiles, DetectFormatByTheFirstBytes)
{
    EXPECT_EQ(KelTable::detectFormat(write("a.kpj", "eTab 1.0")), kelTextTableFormat);
    EXPECT_EQ(KelTable::detectFormat(write("b.bin", "KELBIN\1")), kelBinaryTableFormat);
    EXPECT_EQ(KelTable::detectFormat(write("c.txt", "hello")), kelUnknownTableFormat);
    // Two characters are only the beginning of the text signature, so a file that ends too early
    // is unknown, like a missing file; neither makes detection throw.
    EXPECT_EQ(KelTable::detectFormat(write("d.txt", "eT")), kelUnknownTableFormat);
    EXPECT_EQ(KelTable::detectFormat(KelFilePath((fDir + "/none").c_str())), kelUnknownTableFormat);
}

TEST_F(TableFiles, FormatFromTheExtension)
{
    // Only the name counts, and none of these files needs to exist. The extension is compared
    // without regard to case, and everything else is binary, including "kpj", which is a bare name
    // without an extension.
    struct Case {
        const char* path;
        KelTableFormat format;
    } cases[] = { { "C:\\p\\proj.KPJ", kelTextTableFormat }, { "proj.kpj", kelTextTableFormat },
                  { "x.bin", kelBinaryTableFormat }, { "kpj", kelBinaryTableFormat } };
    for (const Case& c : cases) {
        KelFilePath path(c.path);
        EXPECT_EQ(KelTable::getFormatFromFileName(path), c.format) << c.path;
    }
}

TEST_F(TableFiles, ReadingSomethingElseFailsWithTheMessageAndLeavesTheTableEmpty)
{
    KelFilePath text = write("plain.txt", "hello world");
    std::string expected = "The file '" + std::string(text) + "' is not a Kel Table file.";
    EXPECT_EQ(failureOf([](const KelFilePath& p) {
        KelTable t;
        // The element is there to be lost: it shows that a failed read empties the table instead
        // of keeping the old contents.
        t.set(KelAtom("a"), KelData(1L));
        try {
            t.read(p);
        } catch (KelTableException*) {
            EXPECT_EQ(t.getLength(), 0);
            t.set(KelAtom("b"), KelData(2L));
            EXPECT_EQ(t.getLength(), 1) << "the table grows again after a failed read";
            // Passed on so that failureOf() can fetch the message. If read() does not throw at
            // all, the result is "no exception" and the comparison fails.
            throw;
        }
    }, text), expected);
}

// Only regular files are read, and a file that cannot be read is reported as
// a file error: a FIFO would hold the read until something writes to it.
TEST_F(TableFiles, OnlyRegularFilesAreReadAndFileErrorsSaySo)
{
    const std::string fifo = fDir + "/fifo.kpj";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(mkdir((fDir + "/folder.kpj").c_str(), 0700), 0);
    struct Case {
        const char* name;
        int cause;
    };
    // A missing file and a missing folder on the way to it are both reported as not found. The
    // FIFO and the folder exist but are not regular files, and they count as access denied.
    const Case cases[] = {
        { "missing.kpj", CFileException::fileNotFound },
        { "none/missing.kpj", CFileException::fileNotFound },
        { "fifo.kpj", CFileException::accessDenied },
        { "folder.kpj", CFileException::accessDenied },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KelFilePath path((fDir + "/" + c.name).c_str());
        EXPECT_EQ(KelTable::detectFormat(path), kelUnknownTableFormat);
        KelTable table;
        table.set(KelAtom("a"), KelData(1L));
        // No cause in the list has this value, so it also exposes a read that throws nothing.
        int cause = -1;
        std::string file;
        try {
            table.read(path);
        } catch (CFileException* e) {
            // The exception arrives by pointer and is released with Delete(), so cause and file
            // name are copied out first.
            cause = e->m_cause;
            file = e->m_strFileName;
            e->Delete();
        }
        EXPECT_EQ(cause, c.cause);
        EXPECT_EQ(file, std::string(path));
        EXPECT_EQ(table.getLength(), 0);
        // Nor do the readers of either format open such a file themselves.
        for (int format = 0; format < 2; ++format) {
            // The flag becomes true only for a file error with the expected cause. A reader that
            // returns normally leaves it false.
            bool fileError = false;
            try {
                KelTable other;
                if (format == 0)
                    KelBinTabIn().readFromFile(other, path);
                else
                    KelTextTabIn().read(&other, path);
            } catch (CFileException* e) {
                fileError = e->m_cause == c.cause;
                e->Delete();
            }
            EXPECT_TRUE(fileError) << (format == 0 ? "binary" : "text");
        }
    }
}

// Saving replaces the file in one step, and the new file is what the old one
// was to the system: its permissions stay, a symbolic link stays a link to
// the file it names, and a read-only file is refused, as the platform
// refuses writing it.
TEST_F(TableFiles, SavingKeepsWhatTheFileWasToTheSystem)
{
    struct Case {
        const char* name;
        mode_t mode;
        bool throughLink;
        bool saved;
    };
    const Case cases[] = {
        { "private file", 0600, false, true },
        { "shared file", 0664, false, true },
        { "through a link", 0640, true, true },
        { "read-only file", 0444, false, false },
        { "read-only through a link", 0400, true, false },
    };
    for (KelTableFormat format : { kelBinaryTableFormat, kelTextTableFormat }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (format == kelBinaryTableFormat ? ", binary" : ", text"));
            // Every format and case gets a folder of its own, which makes the count of entries at
            // the end exact. The subtraction gives the index of the case and works only because c
            // is a reference into the array.
            const std::string dir = fDir + "/" + std::to_string(format) + "-" + std::to_string(&c - cases);
            ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
            KelTable old;
            old.set(KelAtom("version"), KelData(1L));
            const std::string file = dir + "/table.kpj";
            old.write(KelFilePath(file.c_str()), format, true, '	', 1);
            // Set after the first save for two reasons: the umask cannot alter the mode this way,
            // and a read-only file would have refused that save.
            ASSERT_EQ(chmod(file.c_str(), c.mode), 0);
            std::string name = file;
            if (c.throughLink) {
                name = dir + "/link.kpj";
                // The target is relative and is resolved from the folder of the link, so it names
                // the table beside it.
                ASSERT_EQ(symlink("table.kpj", name.c_str()), 0);
            }

            KelTable next;
            next.set(KelAtom("version"), KelData(2L));
            int cause = -1;
            try {
                next.write(KelFilePath(name.c_str()), format, true, '	', 1);
            } catch (CFileException* e) {
                cause = e->m_cause;
                e->Delete();
            }
            EXPECT_EQ(cause, c.saved ? -1 : CFileException::accessDenied);
            KelTable back;
            // Reads the file itself and not the link: through a link, version 2 must have arrived
            // in the file it names. After a refusal, version 1 must still be complete.
            back.read(KelFilePath(file.c_str()));
            EXPECT_EQ(static_cast<long>(back.get(KelAtom("version"))), c.saved ? 2L : 1L);
            struct stat info {};
            ASSERT_EQ(stat(file.c_str(), &info), 0);
            // The mask keeps the permission bits and drops the file type, which st_mode carries as
            // well.
            EXPECT_EQ(info.st_mode & 07777, c.mode);
            if (c.throughLink) {
                // lstat() describes the link itself; stat() would follow it and report a regular
                // file even if the link were intact.
                ASSERT_EQ(lstat(name.c_str(), &info), 0);
                EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link stays a link";
            }
            EXPECT_EQ(entriesOf(dir).size(), c.throughLink ? 2u : 1u) << "no temporary file is left";
        }
    }
}

TEST_F(TableFiles, WritingAnUnknownFormatFails)
{
    // The number 7 is none of the known formats, and it comes back in the message. The extension
    // .kpj does not help: write() goes by the format it is given, not by the name.
    EXPECT_EQ(failureOf([](const KelFilePath& p) { KelTable().write(p, static_cast<KelTableFormat>(7), false, ' ', 2); },
                        KelFilePath("x.kpj")),
              "Unknown format 7 specified to KelTable::write()");
}

TEST_F(TableFiles, WriteAndReadThroughEitherFormatByDetection)
{
    for (KelTableFormat format : { kelBinaryTableFormat, kelTextTableFormat }) {
        // The outer table owns what it holds and deletes it with itself.
        auto* nested = new KelTable;
        nested->set(KelAtom("inner"), KelData(KelString("text")));
        KelTable t;
        t.set(KelAtom("count"), KelData(42L));
        t.set(KelAtom("ratio"), KelData(0.1));
        t.set(KelAtom("nested"), KelData(nested));
        KelFilePath path((fDir + (format == kelBinaryTableFormat ? "/t.bin" : "/t.kpj")).c_str());
        t.write(path, format, true, '\t', 1);
        EXPECT_EQ(KelTable::detectFormat(path), format);

        KelTable back;
        // The format is not passed on: read() has to find out from the file which of the two it
        // is.
        back.read(path);
        ASSERT_EQ(back.getLength(), 3) << "format " << format;
        EXPECT_EQ(static_cast<long>(back.get(KelAtom("count"))), 42L);
        // 0.1 has no exact binary form, so this equality holds only if the file keeps the double
        // to its last bit. A text form with too few digits would read back as a neighbouring
        // value.
        EXPECT_EQ(static_cast<double>(back.get(KelAtom("ratio"))), 0.1);
        // The pointer is borrowed from back, which still owns the nested table and releases it at
        // the end of the round.
        KelTable* inner = back.get(KelAtom("nested"));
        ASSERT_NE(inner, nullptr);
        EXPECT_STREQ(KelString(inner->get(KelAtom("inner"))), "text");
    }
}

} // namespace
