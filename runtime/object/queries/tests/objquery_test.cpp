// Queries answered by objects: what a query text reads from a live sample
// (members, bounds, arrays of objects and of values, references, functions),
// which functions a query may call, and how watched results come back as a
// call of the acceptor's function.
#include "tests/fixtures/queries.hpp"
#include "tests/shownmessages.hpp"
#include "tests/smallstack.hpp"

#include <qryhandler.hpp>
#include <table.hpp>

#include <gtest/gtest.h>

#include <platform/kernel.hpp>

#include <algorithm>
#include <initializer_list>
#include <string>

using objecttesting::str;

namespace {

// Values blank-separated, nested tables in brackets, "~" for an empty value.
std::string render(const KelTable& table)
{
    std::string out;
    for (long i = 0; i < table.getLength(); ++i) {
        const KelData& value = table.get(i);
        out += i ? " " : "";
        if (value.getType() == kelTableType)
            out += "[" + render(*static_cast<KelTable*>(value)) + "]";
        else if (value.getType() == kelVoidType)
            out += "~";
        else if (value.getType() == kelStringType)
            out += str(KelString(value));
        else
            out += std::to_string(value.transformToLong());
    }
    return out;
}

struct Shop {
    Shop()
    {
        fShop.fTitle = KelString("Shop");
        fShop.fCount = 4L;
        fShop.fFirst = 1L;
        fShop.fRows.add(new SampleRow("a", 1));
        fShop.fRows.add(new SampleRow("b", 2));
        fShop.fRows.add(new SampleRow("c", 3));
        for (long v : { 10L, 20L, 30L })
            fShop.fStock.addData(KelData(v));
    }
    bool called(const char* function)
    {
        return std::find(fShop.fCalls.begin(), fShop.fCalls.end(), function) != fShop.fCalls.end();
    }

    SampleShop fShop;
};

struct QueryCase {
    const char* query;
    const char* results;
};

TEST(ObjectQueries, QueryDataTable)
{
    const QueryCase cases[] = {
        { "", "" },
        { "fTitle fCount", "Shop 4" },
        // A name the class lacks keeps its key, so the numbering holds.
        { "fMissing fTitle", "~ Shop" },
        { "t:'fCount' fTitle", "4 Shop" },
        { "fRows[]{ fName }", "[[a] [b] [c]]" },
        { "fRows[1]{ fName fSize }", "[[b 2]]" },
        { "fRows[1.2]{ fName }", "[[b] [c]]" },
        { "fRows[1.]{ fName }", "[[b] [c]]" },
        { "fRows[.1]{ fName }", "[[a] [b]]" },
        // A bound names a member; one with a sign is a name too.
        { "fRows[fFirst]{ fName }", "[[b]]" },
        { "fRows[-1]{ fName }", "[]" },
        // Digits past the largest long are out of range, not wrapped to
        // another element's index (4294967297 is 1 in 32 bits): nothing is
        // read, as from an array the class lacks.
        { "fRows[4294967297]{ fName }", "~" },
        { "fRows[0.4294967296]{ fName }", "~" },
        { "fRows[99999999999999999999999]{ fName }", "~" },
        // Past the end: the array is entered, no element is read.
        { "fRows[1.5]{ fName }", "[]" },
        { "fStock[] fStock[2]", "[10 20 30] [30]" },
        { "fBest{ fName }", "~" },
        // Without a name, the object itself.
        { "{ fTitle fRows[2]{ fName } }", "[Shop [[c]]]" },
        { "total getCount", "3 4" },
        // Not published for queries, or not parameterless: not called; a
        // getter that is not published is read through its field.
        { "secret scaled getTitle", "~ ~ Shop" },
    };
    for (const QueryCase& c : cases) {
        Shop s;
        KelTable results(4);
        results.set(KelAtom("stale"), KelData(1L));
        KelTable& answered = s.fShop.queryData(KelString(c.query), results);
        EXPECT_EQ(&answered, &results);
        EXPECT_EQ(render(results), c.results) << c.query;
        EXPECT_FALSE(s.called("secret")) << c.query;
        EXPECT_FALSE(s.called("scaled")) << c.query;
        EXPECT_FALSE(s.called("getTitle")) << c.query;
    }
}

// Index 0 and the last index are the ends of a range: over three rows a
// range reads from the first row to the last and never a row past it, the
// data query and the probed query alike (the array handler keeps one
// element handler per row read).
TEST(ObjectQueries, ARangeReadsFromTheFirstToTheLastElementAndNoFurther)
{
    struct Case {
        const char* query;
        const char* results;
        long watchedRows;
    };
    const Case cases[] = {
        { "fRows[0.2]{ fName }", "[[a] [b] [c]]", 3 },
        { "fRows[0.]{ fName }", "[[a] [b] [c]]", 3 },
        { "fRows[0.0]{ fName }", "[[a]]", 1 },
        { "fRows[0]{ fName }", "[[a]]", 1 },
        { "fRows[2.2]{ fName }", "[[c]]", 1 },
        // One past the last: the array is entered, no element is read.
        { "fRows[0.3]{ fName }", "[]", 0 },
        { "fRows[3]{ fName }", "[]", 0 },
        { "fRows[3.]{ fName }", "[]", 0 },
        { "fRows[3.4]{ fName }", "[]", 0 },
    };
    for (const Case& c : cases) {
        Shop s;
        KelTable results(4);
        EXPECT_EQ(render(s.fShop.queryData(KelString(c.query), results)), c.results) << c.query;

        SampleWatcher watcher;
        KelRef<KelProbedQueryHandler> root = s.fShop.probeQuery(KelAtom("rowChanged"), KelString(c.query), &watcher);
        auto* rows = dynamic_cast<KelProbedArrayQueryHandler*>(root->subHandlerAt(0));
        ASSERT_NE(rows, nullptr) << c.query;
        EXPECT_EQ(rows->subHandlerCount(), c.watchedRows) << c.query;
    }
    // A value array: its elements are plain values, read up to the last.
    for (const QueryCase& c : { QueryCase { "fStock[0.2]", "[10 20 30]" }, QueryCase { "fStock[2.2]", "[30]" },
                                QueryCase { "fStock[0.3]", "[]" } }) {
        Shop s;
        KelTable results(4);
        EXPECT_EQ(render(s.fShop.queryData(KelString(c.query), results)), c.results) << c.query;
    }
}

// The elements of one list may be of several classes: each reads the member
// its own class has under the name, however many elements of another class
// came before; and every element's table is numbered from "0".
TEST(ObjectQueries, EachElementReadsItsOwnClassesMemberUnderNumbersOfItsOwn)
{
    KelRef<KelObjectDataArray> mixed(new KelObjectDataArray());
    KelRef<SampleShop> shop(new SampleShop());
    shop->fTitle = KelString("Shop");
    shop->fRows.add(new SampleRow("r", 9));
    for (KelObject* element : std::initializer_list<KelObject*> { new SampleRow("a", 1), new SampleRow("b", 2),
                                                                   shop, new SampleRow("c", 3) })
        mixed->addData(KelData(static_cast<const KelProbeObject*>(element)));

    KelTable results(4);
    mixed->queryData(KelString("[]{ fName fTitle total fSize }"), results);
    ASSERT_EQ(render(results), "[[a ~ ~ 1] [b ~ ~ 2] [~ Shop 1 ~] [c ~ ~ 3]]");
    const KelTable& rows = *static_cast<KelTable*>(results.get(0));
    for (long row = 0; row < rows.getLength(); ++row) {
        const KelTable& cells = *static_cast<KelTable*>(rows.get(row));
        for (long cell = 0; cell < cells.getLength(); ++cell)
            EXPECT_EQ(std::string(cells.getAtomFromIndex(cell).str()), std::to_string(cell)) << "row " << row;
    }
}

// An element that is an observable value but no framework object, met
// between rows, is entered without an object: it keeps its number and is
// not read as a row.
TEST(ObjectQueries, AnElementThatIsNoFrameworkObjectKeepsItsNumberAndIsNotRead)
{
    KelString notAnObject("x");
    KelRef<KelObjectDataArray> mixed(new KelObjectDataArray());
    mixed->addData(KelData(static_cast<const KelProbeObject*>(new SampleRow("a", 1))));
    mixed->addData(KelData(static_cast<void*>(static_cast<KelProbeObject*>(&notAnObject)), kelProbeObjectType));
    mixed->addData(KelData(static_cast<const KelProbeObject*>(new SampleRow("b", 2))));

    KelTable results(4);
    mixed->queryData(KelString("[]{ fName }"), results);
    EXPECT_EQ(render(results), "[[a] ~ [b]]");
}

namespace {

std::string gDebugOutput;

void keepDebugOutput(const char* text)
{
    gDebugOutput += text;
}

} // namespace

// On the smallest thread stack: a query nested to the limit is answered in
// full; a tree of nodes deeper than that (built by hand: the parser builds
// none) is evaluated down to the limit and no further, and says so.
TEST(ObjectQueries, EvaluationStopsAtTheNestingLimit)
{
    // Built and let go on this thread: only the evaluation is on trial.
    KelRef<KelOQLTagNode> root(new KelOQLTagNode(KEL_NIL_ATOM));
    KelOQLParseNode* node = root;
    for (int i = 0; i < 1000; ++i) {
        auto* field = new KelOQLComplexFieldNode(KEL_NIL_ATOM);
        node->addChildNode(field);
        node = field;
    }
    node->addChildNode(new KelOQLMemberNode(KelAtom("fTitle")));
    Shop s;
    KelTable deep(4);
    const TwDebugOutputSink previous = twSetDebugOutputSink(&keepDebugOutput);
    objecttesting::runOnSmallestStack([&] {
        std::string text;
        for (int i = 0; i < kelMaxQueryNesting; ++i)
            text += "{ ";
        text += "fTitle";
        for (int i = 0; i < kelMaxQueryNesting; ++i)
            text += " }";
        KelTable results(4);
        EXPECT_EQ(render(s.fShop.queryData(KelString(text.c_str()), results)),
                  std::string(kelMaxQueryNesting, '[') + "Shop" + std::string(kelMaxQueryNesting, ']'));

        gDebugOutput.clear();
        KelRef<KelDataQueryHandler> handler(new KelDataQueryHandler(&deep, true));
        s.fShop.evaluateQuery(root, handler);
        EXPECT_EQ(render(deep).find("Shop"), std::string::npos);
        EXPECT_EQ(render(deep).substr(0, kelMaxQueryNesting), std::string(kelMaxQueryNesting, '['));
        EXPECT_NE(gDebugOutput.find("deeper than " + std::to_string(kelMaxQueryNesting) + " levels"),
                  std::string::npos)
            << gDebugOutput;
    });
    twSetDebugOutputSink(previous);
}

TEST(ObjectQueries, AReferenceIsFollowedToItsObject)
{
    Shop s;
    s.fShop.fBest = s.fShop.fRows[2];
    KelTable results(4);
    EXPECT_EQ(render(s.fShop.queryData(KelString("fBest{ fName fSize }"), results)), "[c 3]");
}

TEST(ObjectQueries, AProbingQueryReadsAGettersFieldInsteadOfCallingIt)
{
    Shop s;
    SampleWatcher watcher;
    KelRef<KelProbedQueryHandler> root = s.fShop.probeQuery(KelAtom("titleChanged"), KelString("getCount"), &watcher);
    EXPECT_FALSE(s.called("getCount"));
    EXPECT_EQ(root->probeCount(), 1) << "the getter's field is watched";

    KelTable results(4);
    s.fShop.queryData(KelString("getCount"), results);
    EXPECT_TRUE(s.called("getCount")) << "a data query calls it";
}

TEST(ObjectQueries, ResultsArriveFlattenedInVisitingOrderAtPublishedFunctionsOnly)
{
    SampleWatcher watcher;
    KelTable results(4);
    results.set(KelAtom("0"), KelData(1L));
    KelTable* nested = new KelTable(4);
    nested->set(KelAtom("0"), KelData(KelString("n")));
    results.set(KelAtom("1"), KelData(nested));
    results.set(KelAtom("2"), KelData(3L));

    watcher.acceptQueryResults(KelAtom("rowChanged"), results);
    EXPECT_EQ(watcher.fCalls, std::vector<std::string> { "rowChanged(1,n,3)" })
        << "a nested table's values stand where the table stands";

    watcher.fCalls.clear();
    watcher.acceptQueryResults(KelAtom("explode"), results);
    watcher.acceptQueryResults(KelAtom("noSuchFunction"), results);
    EXPECT_TRUE(watcher.fCalls.empty()) << "a function not published for queries is refused";
}

TEST(ObjectQueries, AProbedQueryWhoseTagNamesAnUnpublishedFunctionDeliversNothing)
{
    Shop s;
    SampleWatcher watcher;
    KelRef<KelProbedQueryHandler> root =
        s.fShop.probeQuery(KelAtom("titleChanged"), KelString("fTitle explode:'fCount'"), &watcher);
    s.fShop.fCount = 8L;
    EXPECT_TRUE(watcher.fCalls.empty());
    s.fShop.fTitle = KelString("New");
    EXPECT_EQ(watcher.fCalls, std::vector<std::string> { "titleChanged(New)" });
}

} // namespace
