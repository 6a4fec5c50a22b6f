// The object library at the scale of a real list, each path beside the plain
// C++ a user would write instead, in the same program and run: filling an
// observable array with a listener, selecting each element, a query of every
// element's name, a probed query set up and dropped, sorting by a number and
// by a text column and with the array's own sorter, an expression evaluated,
// reached by an operand's change and parsed, and a field read or written by
// number and by name and written with a listener. The pairs share a name
// but for the prefix (BM_Kel... beside BM_Plain...), so that their ratios
// and growth exponents can be read off one run (bench/ratios.py).
#include "objects/benchrow.hpp"

#include <array.hpp>
#include <arraysorter.hpp>
#include <colinfo.hpp>
#include <exprpars.hpp>
#include <mapexpr.hpp>
#include <metaobj.hpp>
#include <qryhandler.hpp>
#include <table.hpp>
#include <typeel.hpp>
#include <typeells.hpp>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <strings.h>
#include <unordered_map>
#include <vector>

namespace {

// --- rows

// n rows named "Row<k>" in mixed case with numbers in a shuffled order.
class Rows {
public:
    // The seed is fixed, so a given n yields the same order in each run of the program, and both
    // sides of a pair work on equal rows.
    explicit Rows(long n)
    {
        std::vector<long> numbers(static_cast<std::size_t>(n));
        for (long i = 0; i < n; ++i)
            numbers[static_cast<std::size_t>(i)] = i;
        std::mt19937 random(12345);
        std::shuffle(numbers.begin(), numbers.end(), random);
        for (long i = 0; i < n; ++i) {
            auto* row = new BenchRow();
            const long number = numbers[static_cast<std::size_t>(i)];
            // For n = 1000, number 5 gives 39595 % 1001 = 556 and the name "row556"; number 2
            // gives 15838 % 1001 = 823 and "ROW823". Names stay distinct as long as n + 1 is no
            // multiple of the prime 7919. The product must fit a long: at 100 000 rows it reaches
            // 99 999 * 7919 = 791 892 081, within 32 bits.
            const std::string name = (number % 2 ? "row" : "ROW") + std::to_string(number * 7919 % (n + 1));
            row->fName = name.c_str();
            row->fNumber = number;
            fRows.emplace_back(row);
        }
    }

    std::size_t size() const { return fRows.size(); }
    BenchRow* operator[](std::size_t i) const { return fRows[i]; }
    // The pointers are borrowed from fRows and hold only while this Rows lives; the ones rowsOf
    // makes are never deleted, so its callers may keep them.
    std::vector<BenchRow*> plain() const
    {
        std::vector<BenchRow*> all;
        for (const auto& row : fRows)
            all.push_back(row);
        return all;
    }
    void fill(KelBaseArray& array) const
    {
        // The inner cast takes the raw pointer out of the KelRef, the outer one goes up to the
        // KelProbeObject base that the KelData is built from.
        for (const auto& row : fRows)
            array.addData(KelData(static_cast<const KelProbeObject*>(static_cast<BenchRow*>(row))));
    }

private:
    std::vector<KelRef<BenchRow>> fRows;
};

// Builds the rows at the first call for an n and hands the same ones to later callers, who ask
// before their timed loops. No lock guards the map, as the benchmarks here run on one thread.
const Rows& rowsOf(long n)
{
    // Kept for the whole run, and still reachable at its end.
    static auto* made = new std::unordered_map<long, Rows*>;
    // A size asked for the first time gets a null entry here; the reference lets the new Rows be
    // stored straight into the map.
    Rows*& rows = (*made)[n];
    if (!rows)
        rows = new Rows(n);
    return *rows;
}

// Each call makes a new array, filled from the Rows shared by all benchmarks of that size.
KelRef<KelObjectDataArray> filledArray(long n)
{
    KelRef<KelObjectDataArray> array(new KelObjectDataArray());
    rowsOf(n).fill(*array);
    return array;
}

// Counts the firings it hears.
class Counter : public KelProbeObject {
public:
    void heard(KelProbeObject*) { benchmark::DoNotOptimize(++fCalls); }
    // The probe names this Counter by address, so whoever calls listenTo must remove the probe
    // before the Counter goes out of scope. The cast turns a member function of Counter into the
    // base class's callback type; removal repeats it to name the same callback.
    long listenTo(KelProbeObject& object)
    {
        return object.addProbe(static_cast<KelProbeCallback>(&Counter::heard), this, 0x7FFF);
    }
    long fCalls { 0 };
};

// --- appending with a listener on fInsertedAt

void BM_KelAppend(benchmark::State& state)
{
    const Rows& rows = rowsOf(state.range(0));
    for (auto _ : state) {
        // Making the array, adding the probe and tearing both down are timed too; spread over the
        // rows, their share is largest at 1000.
        KelRef<KelObjectDataArray> array(new KelObjectDataArray());
        Counter counter;
        counter.listenTo(array->fInsertedAt);
        rows.fill(*array);
        benchmark::DoNotOptimize(counter.fCalls);
        array->fInsertedAt.removeProbe(static_cast<KelProbeCallback>(&Counter::heard), &counter);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_KelAppend)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_PlainAppend(benchmark::State& state)
{
    const std::vector<BenchRow*> rows = rowsOf(state.range(0)).plain();
    for (auto _ : state) {
        long long calls = 0;  // a sum of indexes passes 32 bits at 100 000 rows
        // A std::function stands in for the probe: one indirect call for each appended row, handed
        // the new index.
        std::function<void(long)> inserted = [&calls](long index) { benchmark::DoNotOptimize(calls += index); };
        std::vector<BenchRow*> array;
        for (BenchRow* row : rows) {
            array.push_back(row);
            inserted(static_cast<long>(array.size() - 1));
        }
        benchmark::DoNotOptimize(array.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainAppend)->Arg(1000)->Arg(10000)->Arg(100000);

// --- selecting and deselecting each element, a listener on sSelect

void BM_KelSelect(benchmark::State& state)
{
    KelRef<KelObjectDataArray> array = filledArray(state.range(0));
    Counter counter;
    counter.listenTo(*array->sSelect);
    const long n = array->length();
    for (auto _ : state) {
        // Every element selected here is deselected by the second loop, so each iteration starts
        // from the same state; both calls count as items, hence the factor 2 below.
        for (long i = 0; i < n; ++i)
            array->selectAt(i);
        for (long i = 0; i < n; ++i)
            array->deselectAt(i);
    }
    array->sSelect->removeProbe(static_cast<KelProbeCallback>(&Counter::heard), &counter);
    state.SetItemsProcessed(state.iterations() * n * 2);
}
BENCHMARK(BM_KelSelect)->Arg(1000)->Arg(10000);

void BM_PlainSelect(benchmark::State& state)
{
    const long n = state.range(0);
    std::vector<bool> selected(static_cast<std::size_t>(n));
    // The sum runs on from one iteration to the next: a pass over 10 000 rows adds 2 * 49 995 000
    // = 99 990 000, so 31 bits and a sign would be full in the 22nd pass.
    long long calls = 0;  // a sum of indexes passes 32 bits at 100 000 rows
    std::function<void(long)> select = [&calls](long index) { benchmark::DoNotOptimize(calls += index); };
    for (auto _ : state) {
        for (long i = 0; i < n; ++i) {
            selected[static_cast<std::size_t>(i)] = true;
            select(i);
        }
        for (long i = 0; i < n; ++i) {
            selected[static_cast<std::size_t>(i)] = false;
            select(i);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n * 2);
}
BENCHMARK(BM_PlainSelect)->Arg(1000)->Arg(10000);

// --- a query of every element's name

void BM_KelQuery(benchmark::State& state)
{
    KelRef<KelObjectDataArray> array = filledArray(state.range(0));
    const KelString query("[]{ fName }");
    for (auto _ : state) {
        // A new table for each iteration keeps results from piling up, and puts its destruction
        // inside the timed part.
        KelTable results;
        array->queryData(query, results);
        benchmark::DoNotOptimize(results.getLength());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_KelQuery)->Arg(1000)->Arg(3000)->Arg(30000);

void BM_PlainQuery(benchmark::State& state)
{
    const std::vector<BenchRow*> rows = rowsOf(state.range(0)).plain();
    for (auto _ : state) {
        std::vector<std::string> names;
        // The vector is not reserved, so its growth is timed. The names are 8 characters at most
        // ("ROW30000" in shape), short enough for the small-string buffer of the common standard
        // libraries.
        for (BenchRow* row : rows)
            names.emplace_back(static_cast<const char*>(row->fName));
        benchmark::DoNotOptimize(names.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainQuery)->Arg(1000)->Arg(3000)->Arg(30000);

// --- a probed query over the names set up and dropped

void BM_KelProbedQuery(benchmark::State& state)
{
    KelRef<KelObjectDataArray> array = filledArray(state.range(0));
    // Declared outside the loop so that it outlives each handler, which is given its address.
    BenchRow acceptor;
    const KelString query("[]{ fName }");
    const KelAtom tag("namesChanged");
    for (auto _ : state) {
        // The handler goes out of scope at the end of the iteration, so dropping the query is
        // timed along with setting it up.
        KelRef<KelProbedQueryHandler> handler = array->probeQuery(tag, query, &acceptor);
        benchmark::DoNotOptimize(static_cast<KelProbedQueryHandler*>(handler));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_KelProbedQuery)->Arg(1000)->Arg(10000);

void BM_PlainProbedQuery(benchmark::State& state)
{
    const std::vector<BenchRow*> rows = rowsOf(state.range(0)).plain();
    // The map outlives the iterations: the first one creates an entry for each row, later ones
    // find the entries and the vectors' capacity in place.
    std::unordered_map<const void*, std::vector<std::function<void()>>> listeners;
    for (auto _ : state) {
        std::vector<std::string> names;
        for (BenchRow* row : rows) {
            names.emplace_back(static_cast<const char*>(row->fName));
            listeners[&row->fName].emplace_back([row] { benchmark::DoNotOptimize(row); });
        }
        // Each row occurs once in rows, so the last listener of its entry is the one added above,
        // and the lists are empty again for the next iteration.
        for (BenchRow* row : rows)
            listeners[&row->fName].pop_back();
        benchmark::DoNotOptimize(names.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainProbedQuery)->Arg(1000)->Arg(10000);

// --- sorting: by a number column, by a text column case-blind, and with
// the array's own sorter. Each run sorts the shuffled rows afresh.

long numberOf(const BenchRow* row)
{
    return static_cast<long>(row->fNumber);
}

// Three-way order: negative, zero or positive. The arguments are the rows themselves, not
// addresses of array slots as qsort would pass.
int byNumber(const void* a, const void* b)
{
    const long x = numberOf(static_cast<const BenchRow*>(a));
    const long y = numberOf(static_cast<const BenchRow*>(b));
    // Comparing instead of subtracting avoids an overflowing difference, and one cut short when a
    // wider long is turned into an int.
    return x < y ? -1 : (x > y ? 1 : 0);
}

template <class Less>
void plainSort(benchmark::State& state, Less less)
{
    const std::vector<BenchRow*> master = rowsOf(state.range(0)).plain();
    std::vector<BenchRow*> rows;
    for (auto _ : state) {
        state.PauseTiming();
        // Restores the shuffled order with the clock stopped; without it, every iteration after
        // the first would sort rows already in order.
        rows = master;
        state.ResumeTiming();
        std::sort(rows.begin(), rows.end(), less);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void sortByColumn(benchmark::State& state, const char* member)
{
    KelRef<KelObjectDataArray> master = filledArray(state.range(0));
    KelRef<KelObjectDataArray> array(new KelObjectDataArray());
    KelRef<KelColumnInfo> column(new KelColumnInfo());
    column->fMemberPath = member;
    for (auto _ : state) {
        // The master array is never sorted, so copying it back gives each iteration the same
        // shuffled input, outside the measured time.
        state.PauseTiming();
        *array = *master;
        state.ResumeTiming();
        // Building the sorter is timed with the sort, as a user would pay for both.
        KelColumnSorter sorter(*array, column, true);
        sorter.sort();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_KelSortNumberColumn(benchmark::State& state)
{
    sortByColumn(state, "fNumber");
}
BENCHMARK(BM_KelSortNumberColumn)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_PlainSortNumberColumn(benchmark::State& state)
{
    plainSort(state, [](BenchRow* a, BenchRow* b) { return numberOf(a) < numberOf(b); });
}
BENCHMARK(BM_PlainSortNumberColumn)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_KelSortTextColumn(benchmark::State& state)
{
    sortByColumn(state, "fName");
}
BENCHMARK(BM_KelSortTextColumn)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_PlainSortTextColumn(benchmark::State& state)
{
    // Case must not count, since odd numbers are named "row" and even ones "ROW": "ROW823" and
    // "row556" tie on the letters and are decided by '8' against '5'. Digits compare as text, so
    // "ROW10" comes before "row9".
    plainSort(state, [](BenchRow* a, BenchRow* b) {
            return strcasecmp(static_cast<const char*>(a->fName), static_cast<const char*>(b->fName)) < 0;
        });
}
BENCHMARK(BM_PlainSortTextColumn)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_KelArraySorter(benchmark::State& state)
{
    KelRef<KelObjectDataArray> master = filledArray(state.range(0));
    KelRef<KelObjectDataArray> array(new KelObjectDataArray());
    for (auto _ : state) {
        state.PauseTiming();
        *array = *master;
        state.ResumeTiming();
        KelArraySorter sorter(*array, byNumber, true);
        sorter.sort();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_KelArraySorter)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_PlainArraySorter(benchmark::State& state)
{
    // The same byNumber serves both sides of the pair, so they differ in the sorter and not in the
    // comparison; "< 0" turns its three-way result into the strict order std::sort requires.
    plainSort(state, [](BenchRow* a, BenchRow* b) { return byNumber(a, b) < 0; });
}
BENCHMARK(BM_PlainArraySorter)->Arg(1000)->Arg(10000)->Arg(100000);

// --- expressions

constexpr const char* kExpression = "(fA+fB)*fC-fD/2";

// A side of the mapper that keeps what it is written.
class Target : public KelTypeElement {
public:
    // The type text is all that tells one Target from another: "KelNum<long>" where a result is
    // written, "BenchRow" for the side the operands come from.
    explicit Target(const char* type) { fTypeName = type; }
    KelTypeElementAccessType access() override { return kelReadWriteAccess; }
    void getMemberData(KelData& data, KelProbeObject*&) override { data = fValue; }
    void setMemberData(const KelData& data, KelProbeObject*) override { fValue = data; }
    KelData fValue;
};

// With these values kExpression gives (3 + 4) * 5 - 6 / 2 = 32. The row is shared by later
// benchmarks, but they write only fNumber, which the expression does not read.
BenchRow* operandRow()
{
    static BenchRow* row = [] {
        auto* made = new BenchRow();
        made->fA = 3;
        made->fB = 4;
        made->fC = 5;
        made->fD = 6;
        return made;
    }();
    return row;
}

KelMetaObject* rowClass()
{
    return KelMetaObject::getMetaObject(KelAtom("BenchRow"), true);
}

// Turns kExpression into the mapper's postfix text and its list of operands, then ties the
// operands to row. The text is checked against the class BenchRow, so row must be one, and it has
// to live as long as the mapper uses it. On failure the mapper's fElements is left as it was.
bool parse(KelExpressionMapper& mapper, BenchRow* row)
{
    KelRef<KelTypeElementList> elements(new KelTypeElementList());
    KelExpressionParser parser;
    if (!parser.validStateExpression(KelString(kExpression), rowClass(), elements, mapper.fPostfixExpr))
        return false;
    mapper.fElements = elements;
    elements->setParentObject(row, &mapper);
    return true;
}

// The plain way: the postfix text of the parser's kind ("0 1 + 2 * 3 4 2 / -"
// over operand numbers and literals marked by a quote), read item by item.
struct PlainPostfix {
    std::string text;
    std::vector<const long*> operands;

    // Trace of "0 1 + 2 * 3 '2 / -" with 3, 4, 5, 6: push 3 and 4, add to 7, push 5, multiply to
    // 35, push 6 and the literal 2, divide to 3, subtract to 32.
    long evaluate() const
    {
        // There is no depth check: the text must be well formed and hold at most 16 values at
        // once. The one used here holds three (35, 6, 2).
        long stack[16];
        int top = 0;
        const char* p = text.c_str();
        while (*p) {
            if (*p == ' ') {
                ++p;
                continue;
            }
            if (*p == '\'') {
                // strtol stores where the digits end back into p, so the call both reads the
                // literal and moves past it; p + 1 skips the quote.
                stack[top++] = std::strtol(p + 1, const_cast<char**>(&p), 10);
                continue;
            }
            if (std::isdigit(static_cast<unsigned char>(*p))) {
                // Bare digits are an index into operands, which must have that entry. Going
                // through the pointer picks up the variable's present value at each evaluation.
                stack[top++] = *operands[std::strtoul(p, const_cast<char**>(&p), 10)];
                continue;
            }
            // The right operand was pushed last and so comes off first; the left one stays on the
            // stack and is overwritten by the result. For 6 and 2 under '/', right is 2 and left
            // becomes 3.
            const long right = stack[--top];
            long& left = stack[top - 1];
            switch (*p++) {
            case '+': left += right; break;
            case '-': left -= right; break;
            case '*': left *= right; break;
            // A zero divisor yields 0 instead of trapping; PlainParser follows the same rule.
            case '/': left = right ? left / right : 0; break;
            }
        }
        return stack[0];
    }
};

long plainA = 3, plainB = 4, plainC = 5, plainD = 6;

PlainPostfix plainPostfix()
{
    // The position in the list is the number used in the text: 0 is plainA, 3 is plainD.
    return { "0 1 + 2 * 3 '2 / -", { &plainA, &plainB, &plainC, &plainD } };
}

void BM_KelEvaluate(benchmark::State& state)
{
    KelExpressionMapper mapper;
    if (!parse(mapper, operandRow())) {
        state.SkipWithError("the expression does not parse");
        return;
    }
    Target target("KelNum<long>");
    KelData unused;
    for (auto _ : state) {
        // Called directly, with no operand changed, so that parsing and change notification stay
        // out of the time.
        mapper.valueChanged(unused, nullptr, mapper.fElements, &target);
        benchmark::DoNotOptimize(target.fValue);
    }
}
BENCHMARK(BM_KelEvaluate);

void BM_PlainEvaluate(benchmark::State& state)
{
    const PlainPostfix postfix = plainPostfix();
    for (auto _ : state)
        benchmark::DoNotOptimize(postfix.evaluate());
}
BENCHMARK(BM_PlainEvaluate);

void BM_KelOperandChange(benchmark::State& state)
{
    // A row of its own, because the loop overwrites fA and the shared row must keep its 3.
    // Declared before the mapper, held is destroyed after it.
    auto* row = new BenchRow();
    KelRef<BenchRow> held(row);
    KelExpressionMapper mapper;
    if (!parse(mapper, row)) {
        state.SkipWithError("the expression does not parse");
        return;
    }
    auto* target = new Target("KelNum<long>");
    mapper.fLeftSide = target;
    mapper.fRightSide = new Target("BenchRow");
    // Comes after both sides are set and before the row is inserted.
    mapper.computeMapType();
    mapper.insertRightHandSide(row);
    long value = 0;
    for (auto _ : state) {
        // The assignment is the only trigger: nothing in the loop calls the mapper, so the time
        // covers the whole way from the field to target.
        row->fA = ++value;
        benchmark::DoNotOptimize(target->fValue);
    }
    mapper.removeRightHandSide(row);
}
BENCHMARK(BM_KelOperandChange);

void BM_PlainOperandChange(benchmark::State& state)
{
    const PlainPostfix postfix = plainPostfix();
    long written = 0;
    const std::function<void(long)> target = [&written](long value) { written = value; };
    for (auto _ : state) {
        // From 3 to 4, plainA takes the result from 32 to (4 + 4) * 5 - 3 = 37.
        ++plainA;
        target(postfix.evaluate());
        benchmark::DoNotOptimize(written);
    }
}
BENCHMARK(BM_PlainOperandChange);

// The plain way: a recursive-descent parser of the same grammar's additive
// and multiplicative levels over names and numbers, evaluating as it reads.
class PlainParser {
public:
    // Keeps a pointer to the text and a reference to the map, so both must outlive the parser.
    PlainParser(const char* text, const std::unordered_map<std::string, long>& names) : fAt(text), fNames(names) { }
    long parse() { return additive(); }

private:
    void blanks()
    {
        while (*fAt == ' ')
            ++fAt;
    }
    long primary()
    {
        blanks();
        if (*fAt == '(') {
            ++fAt;
            const long value = additive();
            blanks();
            // Steps over the closing parenthesis without looking at it, so the text must be
            // balanced.
            ++fAt;
            return value;
        }
        if (std::isdigit(static_cast<unsigned char>(*fAt)))
            return std::strtol(fAt, const_cast<char**>(&fAt), 10);
        const char* start = fAt;
        while (std::isalnum(static_cast<unsigned char>(*fAt)))
            ++fAt;
        // A name missing from the map counts as 0.
        const auto found = fNames.find(std::string(start, fAt));
        return found == fNames.end() ? 0 : found->second;
    }
    // Looping instead of recursing makes the operators group to the left: 8/2/2 is (8/2)/2 = 2. An
    // operator that is not its own stays unread for additive.
    long multiplicative()
    {
        long value = primary();
        for (;;) {
            blanks();
            const char op = *fAt;
            if (op != '*' && op != '/')
                return value;
            ++fAt;
            const long right = primary();
            value = op == '*' ? value * right : (right ? value / right : 0);
        }
    }
    // For "(fA+fB)*fC-fD/2" the first multiplicative returns 7 * 5 = 35 and stops at '-'; the
    // second returns 6 / 2 = 3, and the result is 32. primary calls back here for what stands in
    // parentheses.
    long additive()
    {
        long value = multiplicative();
        for (;;) {
            blanks();
            const char op = *fAt;
            if (op != '+' && op != '-')
                return value;
            ++fAt;
            const long right = multiplicative();
            value = op == '+' ? value + right : value - right;
        }
    }

    const char* fAt;
    const std::unordered_map<std::string, long>& fNames;
};

void BM_KelParseEvaluate(benchmark::State& state)
{
    Target target("KelNum<long>");
    KelData unused;
    for (auto _ : state) {
        // A new mapper for each iteration, so the class look-up in parse, the parsing and the
        // mapper's destruction are all timed.
        KelExpressionMapper mapper;
        if (!parse(mapper, operandRow())) {
            state.SkipWithError("the expression does not parse");
            return;
        }
        mapper.valueChanged(unused, nullptr, mapper.fElements, &target);
        benchmark::DoNotOptimize(target.fValue);
    }
}
BENCHMARK(BM_KelParseEvaluate);

void BM_PlainParseEvaluate(benchmark::State& state)
{
    for (auto _ : state) {
        // Filled anew in each iteration, so providing the names is part of the plain cost.
        const std::unordered_map<std::string, long> names { { "fA", 3 }, { "fB", 4 }, { "fC", 5 }, { "fD", 6 } };
        PlainParser parser(kExpression, names);
        benchmark::DoNotOptimize(parser.parse());
    }
}
BENCHMARK(BM_PlainParseEvaluate);

// --- fields

long fieldIndex(const char* name)
{
    // Asking by name keeps the benchmarks free of a fixed field number; they do so before the
    // loop, leaving the name look-up out of the time.
    return operandRow()->getIndexFromFieldName(KelAtom(name));
}

void BM_KelFieldByNumber(benchmark::State& state)
{
    BenchRow* row = operandRow();
    const long index = fieldIndex("fNumber");
    KelData value;
    long i = 0;
    for (auto _ : state) {
        // A different value each time, so no write repeats the one before it; an iteration is one
        // write and one read.
        row->setField(index, KelData(++i));
        row->getField(index, value);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_KelFieldByNumber);

void BM_PlainFieldByNumber(benchmark::State& state)
{
    BenchRow* row = operandRow();
    std::unordered_map<long, long*> fields { { 1, &plainA }, { 2, &plainB }, { 3, &plainC }, { 4, &plainD } };
    long i = 0;
    for (auto _ : state) {
        // Looked up once for the write and once more for the read, to match the two calls of the
        // other side. Key 2 is in the map, so the result needs no check.
        long* field = fields.find(2)->second;
        *field = ++i;
        benchmark::DoNotOptimize(*fields.find(2)->second);
    }
    benchmark::DoNotOptimize(row);
}
BENCHMARK(BM_PlainFieldByNumber);

void BM_KelFieldByName(benchmark::State& state)
{
    BenchRow* row = operandRow();
    const KelAtom name("fNumber");
    long i = 0;
    for (auto _ : state)
        row->setFieldByName(name, KelData(++i));
    benchmark::DoNotOptimize(static_cast<long>(row->fNumber));
}
BENCHMARK(BM_KelFieldByName);

// An atom's record address serves as the key, so the hash map compares pointers and not texts.
const void* keyOf(const KelAtom& atom)
{
    return static_cast<_KelAtomRecord*>(atom);
}

void BM_PlainFieldByName(benchmark::State& state)
{
    const KelAtom name("fNumber");
    std::unordered_map<const void*, long*> fields { { keyOf(KelAtom("fName")), &plainA },
                                                    { keyOf(name), &plainB },
                                                    { keyOf(KelAtom("fA")), &plainC },
                                                    { keyOf(KelAtom("fB")), &plainD } };
    long i = 0;
    for (auto _ : state) {
        *fields.find(keyOf(name))->second = ++i;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainFieldByName);

void BM_KelSetFieldListened(benchmark::State& state)
{
    BenchRow* row = operandRow();
    const long index = fieldIndex("fNumber");
    Counter counter;
    counter.listenTo(row->fNumber);
    long i = 0;
    for (auto _ : state)
        row->setField(index, KelData(++i));
    // The row lives on after this function and counter does not, so a probe left behind would call
    // into a dead object.
    row->fNumber.removeProbe(static_cast<KelProbeCallback>(&Counter::heard), &counter);
}
BENCHMARK(BM_KelSetFieldListened);

void BM_PlainSetFieldListened(benchmark::State& state)
{
    long stored = 0;
    // The values 1, 2, 3... add up over the iterations: the sum passes 2 147 483 647 at the 65
    // 536th.
    long long calls = 0;  // a sum of indexes passes 32 bits at 100 000 rows
    const std::function<void(long*)> listener = [&calls](long* field) { benchmark::DoNotOptimize(calls += *field); };
    long i = 0;
    for (auto _ : state) {
        stored = ++i;
        listener(&stored);
    }
}
BENCHMARK(BM_PlainSetFieldListened);

} // namespace

BENCHMARK_MAIN();
