// Query handlers driven step by step as an evaluation would: what the data
// handler collects and under which keys, and what the set handler writes;
// and the probed handlers over live samples: what they watch, what they
// deliver to the acceptor and how the array handler follows its array.
#include "tests/fixtures/queries.hpp"
#include "tests/shownmessages.hpp"

#include <kelnum.hpp>
#include <metaobj.hpp>
#include <nslist.hpp>
#include <objectregister.hpp>
#include <qryhandler.hpp>
#include <table.hpp>

#include <gtest/gtest.h>

using objecttesting::str;

namespace {

// Goes through the KelProbeObject base, the form in which the arrays under test take their
// elements. Every row the tests insert or set by index is wrapped here.
KelData rowValue(SampleRow* row)
{
    return KelData(static_cast<const KelProbeObject*>(row));
}

// A shop with rows a(1), b(2), c(3), ...
struct ShopFixture {
    // Row i gets names[i] and size i + 1, so `ShopFixture f(5)` ends with e(5). Five names are
    // listed, and `rows` must not exceed that.
    explicit ShopFixture(int rows = 3)
    {
        fShop.fTitle = KelString("Shop");
        const char* names[] = { "a", "b", "c", "d", "e" };
        for (int i = 0; i < rows; ++i)
            fShop.fRows.add(new SampleRow(names[i], i + 1));
    }
    // Looks the row up by its present index. After an insert at 0, row(2) is the element that
    // row(1) gave before.
    SampleRow& row(long i) { return *fShop.fRows[i]; }
    // Hands over the log and leaves it empty, so each expectation sees just the calls made since
    // the previous one. Checking for no calls resets it as well.
    std::vector<std::string> calls()
    {
        std::vector<std::string> taken;
        taken.swap(fWatcher.fCalls);
        return taken;
    }

    // Tests declare their handlers after the fixture, so these are let go before the watcher and
    // the shop they refer to.
    SampleShop fShop;
    SampleWatcher fWatcher;
};

// The paths of the element handlers below an array handler, "[1] [2]".
std::string elementPaths(KelProbedQueryHandler& arrayHandler)
{
    std::string out;
    for (long i = 0; i < arrayHandler.subHandlerCount(); ++i) {
        out += i ? " [" : "[";
        const std::vector<int>& path = arrayHandler.subHandlerAt(i)->getPath();
        // Indexes of a nested path are parted by commas: a path of 4 and 6 gives "[4,6]".
        for (std::size_t k = 0; k < path.size(); ++k)
            out += (k ? "," : "") + std::to_string(path[k]);
        out += "]";
    }
    return out;
}

// A missing key comes back as the string "absent", not as an empty value. A check for kelVoidType
// therefore proves that the key is there and holds nothing.
KelData entry(KelTable& table, const char* key)
{
    return table.getOrDefault(KelAtom(key), KelData(KelString("absent")));
}

// The order of the steps fixes the keys: size is 0, the null leaf 1, the array's table 2, the
// field without an object 3 and the name 4. The tag in between uses up no number.
TEST(QueryHandlers, DataHandlerNumbersValuesInVisitingOrder)
{
    KelTable storage(4);
    KelDataQueryHandler handler(&storage, false);
    KelNum<long> size(7L);
    KelString name("box");
    KelObjectDataArray rows;
    KelObject member;

    handler.handleLeafData(&size, false, false);
    EXPECT_EQ(handler.enterHandlerTag(KelAtom("tag"), nullptr, nullptr), nullptr) << "tags skipped at the root";
    handler.handleLeafData(nullptr, false, false);
    // Only the entry is tested: no element is visited, so the nested table stays empty until
    // leaves are handed to `inner` further down.
    KelQueryHandler* inner = handler.enterArray(&rows, nullptr, 0, -1);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(handler.enterComplexField(nullptr, nullptr, nullptr, KelNum<int>(-1)), nullptr);
    handler.handleLeafData(&name, true, true);

    EXPECT_EQ(storage.getLength(), 5);
    EXPECT_EQ(entry(storage, "0"), KelData(7L));
    EXPECT_EQ(entry(storage, "1").getType(), kelVoidType) << "a null leaf keeps its key";
    ASSERT_NE(static_cast<KelTable*>(entry(storage, "2")), nullptr);
    EXPECT_EQ(entry(storage, "3").getType(), kelVoidType) << "no object: an empty value";
    EXPECT_EQ(str(KelString(entry(storage, "4"))), "box") << "flagged values are collected too";

    // The nested handler numbers from 0 in its own table and accepts tags.
    inner->handleLeafData(&name, false, false);
    // Getting the same handler back means a tag opens no table of its own here: the leaf after it
    // goes on with key "1" beside the "0" before it.
    EXPECT_EQ(inner->enterHandlerTag(KelAtom("tag"), nullptr, nullptr), inner);
    inner->handleLeafData(&size, false, false);
    KelTable* nested = entry(storage, "2");
    ASSERT_EQ(nested->getLength(), 2);
    EXPECT_EQ(str(KelString(entry(*nested, "0"))), "box");
    EXPECT_EQ(entry(*nested, "1"), KelData(7L));
    // Stands after the length check, so that whatever this entry adds to the table cannot disturb
    // the count of five.
    EXPECT_NE(handler.enterComplexField(&member, nullptr, nullptr, KelNum<int>(-1)), nullptr);
    EXPECT_FALSE(handler.implementsProbing());
}

// The handler appends its numbered keys; a table that held values before
// keeps each key once, the new value in its place.
TEST(QueryHandlers, DataHandlerReplacesTheKeysATableAlreadyHolds)
{
    KelTable storage(4);
    storage.set(KelAtom("1"), KelData(5L));
    storage.set(KelAtom("kept"), KelData(6L));
    KelDataQueryHandler handler(&storage, true);
    KelNum<long> size(7L);
    // The three leaves get the keys 0, 1 and 2. "1" is already there and is overwritten in place,
    // while "0" and "2" are new, so two entries grow to four and not to five.
    for (int i = 0; i < 3; ++i)
        handler.handleLeafData(&size, false, false);
    EXPECT_EQ(storage.getLength(), 4);
    EXPECT_EQ(storage.getIndexFromAtom(KelAtom("1")), 0) << "the old key, where it was";
    EXPECT_EQ(entry(storage, "1"), KelData(7L));
    EXPECT_EQ(entry(storage, "kept"), KelData(6L));

    // A nested table of many values, grown as they come.
    KelObjectDataArray rows;
    // Keys 0 to 2 are used by now, so the nested table is found under "3".
    KelQueryHandler* inner = handler.enterArray(&rows, nullptr, 0, -1);
    ASSERT_NE(inner, nullptr);
    for (long i = 0; i < 1000; ++i) {
        // Each value dies at the end of its turn and the table is read only after the loop, so the
        // checks hold only if the number itself was stored, not a reference to the leaf.
        KelNum<long> value(i);
        inner->handleLeafData(&value, false, false);
    }
    KelTable* nested = entry(storage, "3");
    ASSERT_NE(nested, nullptr);
    ASSERT_EQ(nested->getLength(), 1000);
    EXPECT_EQ(entry(*nested, "0"), KelData(0L));
    EXPECT_EQ(entry(*nested, "999"), KelData(999L));
    EXPECT_EQ(nested->getIndexFromAtom(KelAtom("500")), 500);
}

// Each leaf takes the value under the next number, whether or not it can hold it. Of 3, 9 and 12,
// the first leaf gets 3, the null leaf passes over 9, the int leaf gets 12 and the fourth leaf
// finds nothing.
TEST(QueryHandlers, SetHandlerWritesValuesInOrderConvertingToTheLeaf)
{
    KelTable source(4);
    source.set(KelAtom("0"), KelData(3L));
    source.set(KelAtom("1"), KelData(9L));
    source.set(KelAtom("2"), KelData(12L));
    KelSetQueryHandler handler(&source, false);
    KelNum<long> first(0L);
    KelNum<int> converted(0);
    // Starts at 5 rather than 0, so that a leaf left alone can be told from one overwritten with
    // an empty value.
    KelNum<long> past(5L);

    EXPECT_EQ(handler.enterHandlerTag(KelAtom("t"), nullptr, nullptr), &handler);
    handler.handleLeafData(&first, false, false);
    handler.handleLeafData(nullptr, false, false);
    handler.handleLeafData(&converted, false, false);
    handler.handleLeafData(&past, false, false);

    EXPECT_EQ(static_cast<long>(first), 3L);
    EXPECT_EQ(static_cast<int>(converted), 12) << "the null leaf used up the second value";
    EXPECT_EQ(static_cast<long>(past), 5L) << "more leaves than values";
}

TEST(QueryHandlers, SetQueryWritesIntoValueArrayElements)
{
    // A value array's elements reach the handler through the leaf holder;
    // the write has to land in the array, not in the holder's copy.
    SampleShop shop;
    for (long v : { 10L, 20L, 30L })
        shop.fStock.addData(KelData(v));
    KelTable source(4);
    source.set(KelAtom("0"), KelData(7L));
    source.set(KelAtom("1"), KelData(8L));
    source.set(KelAtom("2"), KelData(9L));
    // 99 occurs nowhere else, so it would show up at once if the value meant for the function's
    // result landed in the array.
    source.set(KelAtom("3"), KelData(99L));
    // The function's result after the array takes the last value, and
    // nothing of it reaches the array.
    KelRef<KelOQLTagNode> query(new KelOQLTagNode(KEL_NIL_ATOM));
    // Visiting order pairs the values with the leaves: 7 goes to fCount, 8 and 9 to the stock
    // elements 1 and 2, and 99 to the result of `total`.
    query->parseQuery(KelString("fCount fStock[1.2] total"));
    KelRef<KelSetQueryHandler> handler(new KelSetQueryHandler(&source, false));
    shop.evaluateQuery(query, handler);

    EXPECT_EQ(static_cast<long>(shop.fCount), 7L);
    ASSERT_EQ(shop.fStock.length(), 3);
    EXPECT_EQ(shop.fStock.elementAt(0).transformToLong(), 10L) << "outside the bounds";
    EXPECT_EQ(shop.fStock.elementAt(1).transformToLong(), 8L);
    EXPECT_EQ(shop.fStock.elementAt(2).transformToLong(), 9L);
}

// Looks the steps up through the class's meta object and runs one of them with a parameter list,
// the way a caller that knows only the name would.
TEST(QueryHandlers, VisitingStepsAreCalledByName)
{
    KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom("KelDataQueryHandler"), true);
    ASSERT_NE(meta, nullptr);
    long index = meta->getFunctionIndex(KelAtom("handleLeafData"));
    ASSERT_GE(index, 0);
    for (const char* name : { "enterHandlerTag", "enterArray", "enterComplexField" })
        EXPECT_GE(meta->getFunctionIndex(KelAtom(name)), 0) << name;

    KelObject leaf; // outlives the table that holds it
    KelTable storage(4);
    KelDataQueryHandler handler(&storage, true);
    KelParameterList list;
    // The three entries stand in the order of handleLeafData's parameters.
    list.push(nullptr, KelData(static_cast<const KelProbeObject*>(&leaf)));
    list.push(nullptr, KelData(false));
    list.push(nullptr, KelData(false));
    // A KelString thrown by the call is caught here so that the failure shows its text; the test
    // framework would otherwise report only an exception of unknown type.
    try {
        ASSERT_TRUE(kelInvokeFunctionByIndex(&handler, meta, index, list));
    } catch (const KelString& reason) {
        FAIL() << static_cast<const char*>(reason);
    }
    // The leaf is an object and not a number or string, so the table is expected to hold the very
    // pointer that was passed in.
    EXPECT_EQ(static_cast<KelProbeObject*>(entry(storage, "0")), &leaf) << "the data handler's own step ran";
}

// Follows one tree through a change, an insert, a removal and its release. The steps build on each
// other: the indexes and sizes expected later depend on the earlier changes.
TEST(ProbedQueryHandlers, TaggedArrayDeliversOnlyTheChangedElementUnderItsRenumberedPath)
{
    ShopFixture f;
    // Each element delivers its path, its name and a nested table with its
    // size, which the acceptor's function receives as three arguments.
    KelRef<KelProbedQueryHandler> root = f.fShop.probeQuery(
        KelAtom("titleChanged"), KelString("fTitle rowChanged:'fRows[]{ fName { fSize } }'"), &f.fWatcher);
    // fTitle is a leaf and is watched by the root itself, so only the tag adds a handler. The
    // array handler then hangs below the tag, not below the root.
    ASSERT_EQ(root->subHandlerCount(), 1) << "the tag's handler";
    KelProbedQueryHandler* tag = root->subHandlerAt(0);
    EXPECT_EQ(str(KelString(tag->getTag().getValue())), "rowChanged");
    auto* rows = dynamic_cast<KelProbedArrayQueryHandler*>(tag->subHandlerAt(0));
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(elementPaths(*rows), "[0] [1] [2]");
    EXPECT_TRUE(f.calls().empty()) << "setting up delivers nothing";

    // The three arguments are the path index 1, the new name and the size 2 from the nested
    // braces, flattened into one list.
    f.row(1).fName = KelString("B");
    EXPECT_EQ(f.calls(), std::vector<std::string> { "rowChanged(1,B,2)" }) << "the element's handler alone";

    f.fShop.fRows.insertDataAt(0, rowValue(new SampleRow("n", 9)));
    EXPECT_EQ(elementPaths(*rows), "[0] [1] [2] [3]");
    EXPECT_TRUE(f.calls().empty());
    // The rows are now n, a, B, c, so index 2 is the row renamed before. Its call must carry 2 and
    // no longer 1.
    f.row(2).fSize = 5L;
    f.row(0).fSize = 10L;
    EXPECT_EQ(f.calls(), (std::vector<std::string> { "rowChanged(2,B,5)", "rowChanged(0,n,10)" }))
        << "the inserted element is watched and the ones behind it renumbered";

    // Takes out a, leaving n, B, c. B moves back to index 1 and keeps the size 5 it was given
    // above.
    f.fShop.fRows.removeAt(1);
    EXPECT_EQ(elementPaths(*rows), "[0] [1] [2]");
    f.row(1).fName = KelString("b");
    EXPECT_EQ(f.calls(), std::vector<std::string> { "rowChanged(1,b,5)" });

    f.fShop.fTitle = KelString("Store");
    EXPECT_EQ(f.calls(), std::vector<std::string> { "titleChanged(Store)" })
        << "the root delivers under its own tag, the tag's values following the title";

    root = nullptr;
    f.row(0).fName = KelString("gone");
    f.fShop.fTitle = KelString("Closed");
    EXPECT_TRUE(f.calls().empty()) << "a released tree leaves no probe behind";
}

// The window covers indexes 1 and 2 of five rows. All the changes below act on the same array, one
// after the other.
TEST(ProbedQueryHandlers, ArrayCallbacksKeepOneHandlerPerWatchedElement)
{
    ShopFixture f(5);
    KelRef<KelProbedQueryHandler> root =
        f.fShop.probeQuery(KelAtom("rowChanged"), KelString("fRows[1.2]{ fName fSize }"), &f.fWatcher);
    auto* rows = dynamic_cast<KelProbedArrayQueryHandler*>(root->subHandlerAt(0));
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(elementPaths(*rows), "[1] [2]");

    SampleRow* old = f.fShop.fRows[1];
    // The array gives up its reference when the element is replaced; this extra one keeps the old
    // row alive for the rename below.
    old->incrementRefCount();
    f.fShop.fRows.setDataAt(1, rowValue(new SampleRow("x", 7)));
    EXPECT_EQ(elementPaths(*rows), "[1] [2]") << "a replacement, not one more";
    // If the old row were still watched, this rename would put another call ahead of the expected
    // one.
    old->fName = KelString("old");
    f.row(1).fName = KelString("y");
    EXPECT_EQ(f.calls(), std::vector<std::string> { "rowChanged(1,y,7)" }) << "the new element is the watched one";
    old->decrementRefCount();

    struct Case {
        const char* what;
        void (*change)(KelBaseArray&);
        const char* paths;
    };
    // The order matters, as the changes add up: the insert at 3 makes six rows, the set replaces
    // index 4, and only because of the insert is there an index 5 to remove.
    const Case aboveUpper[] = {
        { "insert", [](KelBaseArray& a) { a.insertDataAt(3, rowValue(new SampleRow("i", 0))); }, "[1] [2]" },
        { "set", [](KelBaseArray& a) { a.setDataAt(4, rowValue(new SampleRow("s", 0))); }, "[1] [2]" },
        { "remove", [](KelBaseArray& a) { a.removeAt(5); }, "[1] [2]" },
    };
    for (const Case& c : aboveUpper) {
        c.change(f.fShop.fRows);
        EXPECT_EQ(elementPaths(*rows), c.paths) << c.what << " above the upper bound is ignored";
    }

    f.fShop.fRows.removeAll();
    EXPECT_EQ(rows->subHandlerCount(), 0) << "emptied: no element handler is left";
    EXPECT_GT(rows->probeCount(), 0) << "the array is still watched";
    // p lands at index 0, before the window, and q at index 1, inside it. That is why the handler
    // reappears for q and the call names index 1.
    f.fShop.fRows.add(new SampleRow("p", 1));
    f.fShop.fRows.add(new SampleRow("q", 2));
    f.row(1).fName = KelString("Q");
    EXPECT_EQ(f.calls(), std::vector<std::string> { "rowChanged(1,Q,2)" })
        << "new elements are followed after emptying";
}

TEST(ProbedQueryHandlers, BoundedWindowWatchesExactlyTheElementsInItsBoundsAfterAChange)
{
    // Rows a(1) to e(5); after each change every row's size is touched, so
    // the calls name exactly the watched rows under their current indexes.
    struct Case {
        const char* what;
        const char* query;
        void (*change)(KelBaseArray&);
        const char* paths;
        // The expected sizes tell the rows' indexes: 101 is the row that stood at index 1 when the
        // sizes were touched.
        std::vector<std::string> calls;
    };
    // In the first case the rows become a, b, i, c, d, e: b and i are in the window, and c, pushed
    // to index 3, must fall silent. With "3." the window has no upper end, so an insert at 1
    // widens it from two rows to three, and a removal at 0 narrows it to one.
    const Case cases[] = {
        { "insert inside, pushing one past the upper bound", "fRows[1.2]{ fName fSize }",
          [](KelBaseArray& a) { a.insertDataAt(2, rowValue(new SampleRow("i", 0))); }, "[1] [2]",
          { "rowChanged(1,b,101)", "rowChanged(2,i,102)" } },
        { "insert before the lower bound", "fRows[1.2]{ fName fSize }",
          [](KelBaseArray& a) { a.insertDataAt(0, rowValue(new SampleRow("n", 0))); }, "[1] [2]",
          { "rowChanged(1,a,101)", "rowChanged(2,b,102)" } },
        { "remove before the lower bound", "fRows[1.2]{ fName fSize }", [](KelBaseArray& a) { a.removeAt(0); },
          "[1] [2]", { "rowChanged(1,c,101)", "rowChanged(2,d,102)" } },
        { "remove inside, pulling one under the upper bound", "fRows[1.2]{ fName fSize }",
          [](KelBaseArray& a) { a.removeAt(1); }, "[1] [2]", { "rowChanged(1,c,101)", "rowChanged(2,d,102)" } },
        { "insert before a lower bound alone", "fRows[3.]{ fName fSize }",
          [](KelBaseArray& a) { a.insertDataAt(1, rowValue(new SampleRow("n", 0))); }, "[3] [4] [5]",
          { "rowChanged(3,c,103)", "rowChanged(4,d,104)", "rowChanged(5,e,105)" } },
        { "remove before a lower bound alone", "fRows[3.]{ fName fSize }", [](KelBaseArray& a) { a.removeAt(0); },
          "[3]", { "rowChanged(3,e,103)" } },
    };
    for (const Case& c : cases) {
        // A new shop for each case, so every change starts from a to e.
        ShopFixture f(5);
        KelRef<KelProbedQueryHandler> root = f.fShop.probeQuery(KelAtom("rowChanged"), KelString(c.query), &f.fWatcher);
        auto* rows = dynamic_cast<KelProbedArrayQueryHandler*>(root->subHandlerAt(0));
        ASSERT_NE(rows, nullptr) << c.what;
        c.change(f.fShop.fRows);
        EXPECT_EQ(elementPaths(*rows), c.paths) << c.what;
        EXPECT_TRUE(f.calls().empty()) << c.what << ": the change itself delivers nothing";
        // Touches the rows outside the window too; a handler left behind on one of them would add
        // a call to the list.
        for (long k = 0; k < f.fShop.fRows.length(); ++k)
            f.row(k).fSize = 100L + k;
        EXPECT_EQ(f.calls(), c.calls) << c.what;
    }
}

TEST(ProbedQueryHandlers, FlaggedValuesAndFunctionResultsTravelUnwatched)
{
    ShopFixture f;
    f.fShop.fCount = 4L;
    KelRef<KelProbedQueryHandler> root =
        f.fShop.probeQuery(KelAtom("titleChanged"), KelString("fTitle fCount* total"), &f.fWatcher);
    // The star keeps fCount from being watched, and `total` is a function's result, which leaves
    // one probe. Changing fCount is therefore silent.
    EXPECT_EQ(root->probeCount(), 1) << "only the title";
    f.fShop.fCount = 5L;
    EXPECT_TRUE(f.calls().empty());
    f.fShop.fTitle = KelString("T");
    EXPECT_EQ(f.calls(), std::vector<std::string> { "titleChanged(T)" });
}

// The first argument, 0, is the value of fFirst, which the fixture does not set. It is not a path
// index: a plain reference adds none, unlike an array element.
TEST(ProbedQueryHandlers, ReplacedReferenceIsWatchedAfresh)
{
    ShopFixture f;
    f.fShop.fBest = f.fShop.fRows[0];
    KelRef<KelProbedQueryHandler> root =
        f.fShop.probeQuery(KelAtom("rowChanged"), KelString("fFirst fBest{ fName fSize }"), &f.fWatcher);
    f.row(0).fName = KelString("A");
    EXPECT_EQ(f.calls(), std::vector<std::string> { "rowChanged(0,A,1)" });

    // Replacing the reference is itself a change of a watched value, so a call comes at once, with
    // the new row's name and size.
    f.fShop.fBest = f.fShop.fRows[2];
    EXPECT_EQ(f.calls(), std::vector<std::string> { "rowChanged(0,c,3)" }) << "delivered on the replacement";
    // The row is still in fRows and alive, but no longer what fBest refers to, so its rename must
    // not be delivered.
    f.row(0).fName = KelString("unwatched");
    f.row(2).fSize = 30L;
    EXPECT_EQ(f.calls(), std::vector<std::string> { "rowChanged(0,c,30)" });
}

TEST(ProbedQueryHandlers, LeafElementsOutliveTheirRemovalUntilTheProbesGo)
{
    // Elements watched as leaves (no element query) are released by the
    // array while the handler still holds probes on them.
    ShopFixture f;
    KelRef<KelProbedQueryHandler> root = f.fShop.probeQuery(KelAtom("rowChanged"), KelString("fRows[]"), &f.fWatcher);
    f.fShop.fRows.removeAt(0);
    // Takes the two rows that are left, so the array is empty while the handler still stands.
    f.fShop.fRows.removeAt(0, 2);
    // Releasing the handler takes its probes off rows the array has already let go. The rows must
    // still exist at this point, which is what the test is about.
    root = nullptr;
    EXPECT_EQ(f.fShop.fRows.length(), 0);
}

TEST(ProbedQueryHandlers, ProbesFollowTheProbeClientFlagTheHandlerWasMadeWith)
{
    ShopFixture f;
    KelRef<KelOQLTagNode> query(new KelOQLTagNode(KelAtom("rowChanged")));
    query->parseQuery(KelString("fRows{ fSelectedAt }"));
    KelRef<KelProbedQueryHandler> handler;
    {
        // The flag is on only while the handler is made. The evaluation and the release below run
        // without it, so the handler has to go by what it saw at its creation.
        KelProbeClientActiveGuard clients(true);
        handler = new KelProbedQueryHandler(KelAtom("rowChanged"), &f.fShop, query, &f.fWatcher);
    }
    f.fShop.evaluateQuery(query, handler);
    // Whether the value has probes is answered for the mode in force, so the client's side must be
    // asked with the guard set.
    auto clientHasProbes = [&] {
        KelProbeClientActiveGuard clients(true);
        return f.fShop.fRows.fSelectedAt.hasProbes();
    };
    EXPECT_TRUE(clientHasProbes()) << "put on the client's value";
    EXPECT_FALSE(f.fShop.fRows.fSelectedAt.hasProbes()) << "not on the shared one";
    handler = nullptr;
    EXPECT_FALSE(clientHasProbes()) << "and taken off there";
}

// The queried object is held by its count while the handler lives, and a
// persistent one is loaded when it is read, not when it is handed over.
TEST(ProbedQueryHandlers, TheQueriedObjectIsCountedAndLoadedWhenRead)
{
    struct StoredRow : SampleRow {
        using SampleRow::SampleRow;
        void refresh() override
        {
            ++fRefreshes;
            // The second read below leaves the count at 1 because the row reports itself loaded
            // from here on.
            setIsLoaded(true);
        }
        int fRefreshes = 0;
    };
    SampleWatcher watcher;
    auto* row = new StoredRow("r", 1);
    // The test's own reference: the row survives the handler, and the count can be read as 2
    // during the handler's life and as 1 after it.
    row->incrementRefCount();
    row->setPersistentInfo(1);
    {
        KelProbedQueryHandler handler(KelAtom("t"), row, nullptr, &watcher);
        EXPECT_EQ(row->getRefCount(), 2u);
        EXPECT_EQ(row->fRefreshes, 0);
        EXPECT_EQ(handler.getQueriedObject(), row);
        EXPECT_EQ(row->fRefreshes, 1);
        EXPECT_EQ(handler.getQueriedObject(), row);
        EXPECT_EQ(row->fRefreshes, 1) << "loaded once";
    }
    EXPECT_EQ(row->getRefCount(), 1u);
    row->decrementRefCount();
}

TEST(ProbedQueryHandlers, PathElementsReachEveryHandlerBelow)
{
    ShopFixture f;
    KelProbedQueryHandler top(KelAtom("t"), &f.fShop, nullptr, &f.fWatcher);
    // The index passed here becomes the last element of the new handler's path. It is independent
    // of the row's place in the shop: row 0 is entered as 4.
    auto enter = [](KelQueryHandler& handler, KelObject& object, int index) {
        return static_cast<KelProbedQueryHandler*>(handler.enterComplexField(&object, nullptr, nullptr, KelNum<int>(index)));
    };
    KelProbedQueryHandler* below = enter(top, f.row(0), 4);
    KelProbedQueryHandler* deeper = enter(*below, f.row(1), 6);
    EXPECT_EQ(deeper->getPath(), (std::vector<int> { 4, 6 }));
    // The top handler's own path is empty, yet setting position 0 there changes the first index of
    // every path below it.
    top.setPathElement(0, 9);
    EXPECT_EQ(deeper->getPath(), (std::vector<int> { 9, 6 }));
    below->setPathElement(1, 2);
    EXPECT_EQ(deeper->getPath(), (std::vector<int> { 9, 2 }));
    // Deeper than the indexes a handler keeps in place: each position is
    // set and read back, the kept ones and those after them.
    KelProbedQueryHandler* deepest = deeper;
    for (int index : { 3, 4, 5 })
        deepest = enter(*deepest, f.row(2), index);
    EXPECT_EQ(deepest->getPath(), (std::vector<int> { 9, 2, 3, 4, 5 }));
    // `deeper` has a path of two, so positions 2 to 4 do not lengthen it. They are passed on to
    // the handlers below that do reach so far.
    for (int position = 0; position < 5; ++position)
        deeper->setPathElement(position, 10 + position);
    EXPECT_EQ(deepest->getPath(), (std::vector<int> { 10, 11, 12, 13, 14 }));
    EXPECT_EQ(deeper->getPath(), (std::vector<int> { 10, 11 }));
    // Position 5 lies past the end of a path of five; the call changes nothing and does not extend
    // it.
    deepest->setPathElement(5, 30);
    deepest->setPathElement(4, 24);
    deepest->setPathElement(2, 22);
    EXPECT_EQ(deepest->getPath(), (std::vector<int> { 10, 11, 22, 13, 24 }));
    EXPECT_EQ(top.enterComplexField(nullptr, nullptr, nullptr, KelNum<int>(1)), nullptr);
    // An index of -1 gives no new handler: the member is handled by the one it was entered from,
    // and no path grows.
    EXPECT_EQ(top.enterComplexField(&f.row(2), nullptr, nullptr, KelNum<int>(-1)), &top) << "a plain member";
    EXPECT_EQ(top.probeCount(), 1);
    // Drops the handlers below along with the probes, so `below`, `deeper` and `deepest` must not
    // be used after this.
    top.removeProbes();
    EXPECT_EQ(top.probeCount(), 0);
    EXPECT_EQ(top.subHandlerCount(), 0);
}

} // namespace
