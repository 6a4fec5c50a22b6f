// Sequences: construction limits, linear growth and shrink, the element
// operations, refusal of counts the 16-bit header cannot hold, the free-list
// sequence and the iterators.
#include "freeseq.hpp"
#include "seq.hpp"

#include "reportcapture.hpp"
#include "string.hpp"
#include "table.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<long> values(const KelSeq& seq)
{
    std::vector<long> out;
    for (long i = 0; i < seq.getLength(); ++i)
        out.push_back(static_cast<long>(seq.getFunc4(i)));
    return out;
}

KelSeq seqOf(std::initializer_list<long> items)
{
    KelSeq seq;
    for (long v : items)
        seq.pushFunc4(v);
    return seq;
}

TEST(SeqConstruction, InitialCountSetsCapacityAndGrowSize)
{
    struct Case {
        long initial;
        long capacity;
        unsigned short grow;
    } cases[] = { { 0, 8, 8 }, { -3, 8, 8 }, { 20, 20, 20 }, { 9000, 9000, 8191 }, { 20000, 16383, 8191 } };
    for (const Case& c : cases) {
        KelSeq seq(4, c.initial);
        EXPECT_EQ(seq.capacity(), c.capacity) << c.initial;
        EXPECT_EQ(seq.growSize(), c.grow) << c.initial;
        EXPECT_EQ(seq.getLength(), 0);
        EXPECT_EQ(seq.storageFlags(), 0);
    }
}

TEST(SeqConstruction, SetGrowSizeClampsToTheThirteenBitField)
{
    struct Case {
        unsigned short in, out;
    } cases[] = { { 0, 8 }, { 1, 1 }, { 8191, 8191 }, { 9000, 8191 } };
    for (const Case& c : cases) {
        KelSeq seq(4, 4);
        seq.setGrowSize(c.in);
        EXPECT_EQ(seq.growSize(), c.out) << c.in;
        EXPECT_EQ(seq.storageFlags(), 0) << "the grow size shares the word with the storage flags";
    }
}

TEST(SeqGrowth, GrowsLinearlyAndShrinksOnlyWhenGrowSizeIsSpare)
{
    KelSeq seq(4, 8);
    for (long i = 0; i < 9; ++i)
        seq.pushFunc4(i);
    EXPECT_EQ(seq.capacity(), 16);
    seq.del(8);
    EXPECT_EQ(seq.capacity(), 16) << "8 elements + 8 spare is not more than growSize spare";
    seq.del(7);
    EXPECT_EQ(seq.capacity(), 8);
    EXPECT_EQ(values(seq), (std::vector<long> { 0, 1, 2, 3, 4, 5, 6 }));
}

TEST(SeqGrowth, PopRefitsBeforeDroppingAndKeepsTheBytesReadable)
{
    KelSeq seq(4, 4);
    for (long i = 0; i < 13; ++i)
        seq.pushFunc4(100 + i);
    ASSERT_EQ(seq.capacity(), 16);
    std::vector<long> popped;
    while (seq.getLength() > 0) {
        std::uint32_t v;
        std::memcpy(&v, seq.pop(), 4);
        popped.push_back(static_cast<long>(v));
    }
    EXPECT_EQ(popped.front(), 112);
    EXPECT_EQ(popped.back(), 100);
    EXPECT_EQ(seq.capacity(), 6) << "refitted at 11 and 6 elements, then less than growSize spare";
    ReportCapture capture;
    EXPECT_EQ(seq.pop(), nullptr);
}

TEST(SeqElements, SettingPastTheEndZeroFillsTheGap)
{
    KelSeq seq;
    seq.pushFunc4(7);
    seq.pushFunc4(8);
    seq.setLength(0);
    std::uint32_t v = 42;
    EXPECT_EQ(seq.set(10, &v), 10);
    EXPECT_EQ(seq.getLength(), 11);
    EXPECT_EQ(values(seq), (std::vector<long> { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 42 }))
        << "slots of removed elements must not reappear";
}

TEST(SeqElements, EditingOperations)
{
    struct Case {
        const char* name;
        void (*edit)(KelSeq&);
        std::vector<long> expected;
    } cases[] = {
        { "insert", [](KelSeq& s) { std::uint32_t v = 9; s.insert(1, &v); }, { 1, 9, 2, 3 } },
        { "expandN at end", [](KelSeq& s) { s.expandN(3, 2); }, { 1, 2, 3, 0, 0 } },
        { "expandN at front", [](KelSeq& s) { s.expandN(0, 2); }, { 0, 0, 1, 2, 3 } },
        { "expandN at end over removed slots", [](KelSeq& s) { s.setLength(1); s.expandN(1, 2); }, { 1, 0, 0 } },
        { "del middle", [](KelSeq& s) { s.del(1); }, { 1, 3 } },
        { "multiSet past end", [](KelSeq& s) { std::uint32_t v = 5; s.multiSet(4, 2, &v); }, { 1, 2, 3, 0, 5, 5 } },
        { "multiSet count 0", [](KelSeq& s) { std::uint32_t v = 5; s.multiSet(7, 0, &v); }, { 1, 2, 3 } },
        { "setLength grows with zeros", [](KelSeq& s) { s.setLength(5); }, { 1, 2, 3, 0, 0 } },
        { "setLength negative empties", [](KelSeq& s) { s.setLength(-4); }, {} },
        { "sort", [](KelSeq& s) {
              s.setFunc4(0, 30);
              s.sort([](const void* a, const void* b) {
                  std::uint32_t x, y;
                  std::memcpy(&x, a, 4);
                  std::memcpy(&y, b, 4);
                  return x < y ? -1 : x > y ? 1 : 0;
              });
          }, { 2, 3, 30 } },
        { "sort without function", [](KelSeq& s) { s.sort(nullptr); }, { 1, 2, 3 } },
    };
    for (const Case& c : cases) {
        KelSeq seq = seqOf({ 1, 2, 3 });
        c.edit(seq);
        EXPECT_EQ(values(seq), c.expected) << c.name;
    }
}

TEST(SeqElements, MultiSetOnEmptySequenceFillsTheRange)
{
    KelSeq seq;
    std::uint32_t v = 77;
    seq.multiSet(2, 3, &v);
    EXPECT_EQ(values(seq), (std::vector<long> { 0, 0, 77, 77, 77 }));
}

TEST(SeqElements, SourceInsideTheBufferSurvivesGrowthAndShifts)
{
    KelSeq seq(4, 1);
    seq.pushFunc4(11);
    // Each push reallocates the one-element-step buffer the source lies in.
    for (int i = 0; i < 5; ++i)
        seq.push(seq.get(0));
    seq.insert(0, seq.get(2));
    seq.multiSet(6, 3, seq.get(1));
    EXPECT_EQ(values(seq), (std::vector<long> { 11, 11, 11, 11, 11, 11, 11, 11, 11 }));
}

TEST(SeqElements, OneAndTwoByteAccessors)
{
    KelSeq bytes(1, 4);
    bytes.setFunc1(2, 0xAB);
    EXPECT_EQ(bytes.getLength(), 3);
    EXPECT_EQ(bytes.getFunc1(2), 0xAB);
    KelSeq shorts(2, 4);
    shorts.setFunc2(0, 0xBEEF);
    EXPECT_EQ(shorts.getFunc2(0), 0xBEEF);
    ReportCapture capture;
    shorts.getFunc4(0);
    EXPECT_EQ(capture.conditions(), debugConditions({ "elSize == 4" }));
}

TEST(SeqCopy, CopyAndAssignmentTakeTheUsedElements)
{
    KelSeq source = seqOf({ 4, 5, 6 });
    source.setGrowSize(3);
    KelSeq copy(source);
    EXPECT_EQ(values(copy), values(source));
    EXPECT_EQ(copy.growSize(), 3);
    EXPECT_EQ(copy.capacity(), 3) << "the larger of the length and growSize";
    EXPECT_NE(copy.get(0), source.get(0));

    KelSeq target(8, 2);
    target = source;
    EXPECT_EQ(target.elementSize(), 4u);
    EXPECT_EQ(values(target), values(source));
    target = target;
    EXPECT_EQ(values(target), values(source));
}

TEST(SeqTraverse, StopsAtTheFirstFalse)
{
    KelSeq seq = seqOf({ 1, 2, 3, 4, 5 });
    int calls = 0;
    auto third = [](void*, void* user, long i) {
        ++*static_cast<int*>(user);
        return i != 2;
    };
    EXPECT_TRUE(seq.traverse(third, &calls));
    EXPECT_EQ(calls, 3);
    calls = 0;
    EXPECT_FALSE(seq.traverseAll([](void*, void* user, long) { return ++*static_cast<int*>(user) > 0; }, &calls));
    EXPECT_EQ(calls, 5);
    KelSeq empty;
    calls = 0;
    EXPECT_FALSE(empty.traverse(third, &calls));
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(seq.traverse(nullptr, nullptr));
}

TEST(SeqLimits, CountsBeyondTheSixteenBitFieldsAreRefused)
{
    struct Case {
        const char* name;
        void (*op)(KelSeq&);
    } cases[] = {
        { "set at 32767", [](KelSeq& s) { s.setFunc4(32767, 1); } },
        { "set at negative index", [](KelSeq& s) { s.setFunc4(-1, 1); } },
        { "setLength", [](KelSeq& s) { s.setLength(40000); } },
        { "setPhysicalLength", [](KelSeq& s) { s.setPhysicalLength(32768); } },
        { "expandN", [](KelSeq& s) { s.expandN(0, 32767); } },
        { "multiSet", [](KelSeq& s) { std::uint32_t v = 0; s.multiSet(32000, 1000, &v); } },
    };
    for (const Case& c : cases) {
        KelSeq seq = seqOf({ 1, 2 });
        ReportCapture capture;
        EXPECT_THROW(c.op(seq), KelString) << c.name;
        EXPECT_EQ(values(seq), (std::vector<long> { 1, 2 })) << c.name << " changed the sequence";
    }
    EXPECT_THROW(KelSeq(0, 4), KelString);
    EXPECT_THROW(KelSeq(70000, 4), KelString);
}

TEST(SeqLimits, TheLastIndexIsUsableAndGrowthSaturates)
{
    KelSeq seq(1, 8);
    seq.setGrowSize(8191);
    seq.setFunc1(32766, 3);
    EXPECT_EQ(seq.getLength(), 32767);
    EXPECT_EQ(seq.capacity(), 32767);
    EXPECT_EQ(seq.getFunc1(32766), 3);
    unsigned char byte = 1;
    EXPECT_THROW(seq.push(&byte), KelString);
}

TEST(SeqAllocation, DeleteFreesHeapSequences)
{
    KelSeq* seq = new KelSeq(4, 4);
    seq->pushFunc4(1);
    delete seq;
    KelSeq* traced = new (__FILE__, __LINE__) KelSeq(2, 2);
    delete traced;
}

// --- free-list sequences -----------------------------------------------------

struct FreeSeqFixture : ::testing::Test {
    // Four slots 0-3 holding 10-13, then 1 and 3 freed.
    FreeSeqFixture()
    {
        for (std::uint32_t v = 10; v < 14; ++v)
            seq.alloc(&v);
        seq.free(1);
        seq.free(3);
    }
    std::vector<long> visited(KelFreeSeqIterator& it)
    {
        std::vector<long> out;
        for (; !it.isDone(); it.next())
            out.push_back(it.currentIndex());
        return out;
    }
    KelFreeSeq seq { 4, 4 };
};

TEST_F(FreeSeqFixture, FreedSlotsAreReusedLastFreedFirst)
{
    EXPECT_TRUE(seq.isFree(1));
    EXPECT_TRUE(seq.isFree(3));
    EXPECT_FALSE(seq.isFree(0));
    std::uint32_t link;
    std::memcpy(&link, seq.get(3), 4);
    EXPECT_EQ(link, 1u) << "a freed slot links to the previous head";
    EXPECT_EQ(seq.alloc(), 3);
    EXPECT_EQ(seq.getFunc4(3), 0u) << "a reused slot is zero-filled";
    EXPECT_EQ(seq.alloc(), 1);
    EXPECT_EQ(seq.alloc(), 4);
    EXPECT_EQ(seq.getLength(), 5);
}

TEST_F(FreeSeqFixture, IteratorVisitsUsedSlotsFromItsMap)
{
    KelFreeSeqIterator it(&seq);
    EXPECT_EQ(it.countItems(), 4);
    EXPECT_EQ(visited(it), (std::vector<long> { 0, 2 }));
    KelFreeSeq allFree(4, 4);
    allFree.alloc();
    allFree.free(0);
    KelFreeSeqIterator none(&allFree);
    EXPECT_TRUE(none.isDone());
}

TEST_F(FreeSeqFixture, TraverseAndGarbageCollectSkipFreeSlots)
{
    std::vector<long> seen;
    seq.traverseAll([](void*, void* user, long i) {
        static_cast<std::vector<long>*>(user)->push_back(i);
        return false;
    }, &seen);
    EXPECT_EQ(seen, (std::vector<long> { 0, 2 }));

    KelFreeSeq five(4, 8);
    for (int i = 0; i < 5; ++i)
        five.alloc();
    five.free(1);
    five.free(3);
    std::vector<std::pair<long, long>> moves;
    five.garbageCollect([](long dst, long src, void* user) {
        static_cast<std::vector<std::pair<long, long>>*>(user)->push_back({ dst, src });
    }, &moves, 0, 0);
    EXPECT_EQ(moves, (std::vector<std::pair<long, long>> { { 0, 0 }, { 1, 2 }, { 2, 4 } }));
    EXPECT_EQ(five.getLength(), 3);
    EXPECT_EQ(five.freeListHead(), -1);
}

TEST(FreeSeq, EmptySequenceCountsEveryIndexFree)
{
    KelFreeSeq seq(8, 4);
    EXPECT_TRUE(seq.isFree(0));
    seq.alloc();
    seq.freeAllElements();
    EXPECT_EQ(seq.getLength(), 0);
    EXPECT_EQ(seq.alloc(), 0);
}

TEST(SeqIterator, WalksTheElementsOrNothingWithoutASequence)
{
    KelSeq seq = seqOf({ 5, 6 });
    KelSeqIterator it(&seq);
    std::vector<long> seen;
    for (; !it.isDone(); it.next()) {
        std::uint32_t v;
        std::memcpy(&v, it.getCurrent(), 4);
        seen.push_back(static_cast<long>(v));
    }
    EXPECT_EQ(seen, (std::vector<long> { 5, 6 }));
    KelSeqIterator none;
    EXPECT_TRUE(none.isDone());
    EXPECT_EQ(none.getCurrent(), nullptr);
}

// --- typed sequences -----------------------------------------------------------

std::string textOf(const KelData& value)
{
    KelString text;
    text.setKelData(value);
    return static_cast<const char*>(text);
}

TEST(TypedSeq, ElementsAreBarePayloadsOfTheType)
{
    struct Case {
        KelType type;
        unsigned int size;
    } cases[] = { { kelBooleanType, 1 }, { kelShortType, 2 }, { kelLongType, 4 }, { kelStringType, 4 },
                  { kelDoubleType, 8 }, { kelEnumType, 8 } };
    for (const Case& c : cases) {
        KelTypedSeq seq(c.type, 4, false);
        EXPECT_EQ(seq.elementSize(), c.size) << c.type;
        EXPECT_EQ(seq.getType(), c.type);
        EXPECT_EQ(seq.selected(), 0);
    }
}

TEST(TypedSeq, FindValueAndSelection)
{
    KelTypedSeq seq(kelLongType, 4, false);
    for (long v : { 5L, 6L, 7L })
        seq.pushValue(KelData(v));
    seq.select(2);
    EXPECT_EQ(seq.findValue(KelData(short(6)), nullptr), -2);
    EXPECT_EQ(seq.selected(), 2) << "a value of another type leaves the selection alone";
    EXPECT_EQ(seq.findValue(KelData(6L), nullptr), 1);
    EXPECT_EQ(seq.selected(), 1);
    EXPECT_EQ(seq.findValue(KelData(9L), nullptr), -1);
    EXPECT_EQ(seq.selected(), 0);
}

TEST(TypedSeq, SortWithoutDuplicatesOnStrings)
{
    KelTypedSeq seq(kelStringType, 4, false);
    for (const char* s : { "b", "a", "b" })
        seq.pushValue(KelData(KelString(s)));
    seq.sort(false);
    ASSERT_EQ(seq.getLength(), 2);
    EXPECT_EQ(textOf(seq.get(0)), "a");
    EXPECT_EQ(textOf(seq.get(1)), "b");

    KelTypedSeq numbers(kelLongType, 4, false);
    for (long v : { 3L, 1L, 2L, 1L })
        numbers.pushValue(KelData(v));
    numbers.sort(true);
    std::vector<long> sorted;
    for (long i = 0; i < numbers.getLength(); ++i)
        sorted.push_back(numbers.get(i).transformToLong());
    EXPECT_EQ(sorted, (std::vector<long> { 1, 1, 2, 3 }));
}

TEST(TypedSeq, StringElementsHoldSharesOfTheirOwn)
{
    KelString text("shared");
    {
        KelTypedSeq seq(kelStringType, 4, false);
        seq.pushValue(KelData(text));
        KelTypedSeq copy(seq);
        seq.setLength(0);
        EXPECT_EQ(textOf(copy.get(0)), "shared");
        KelData popped = copy.popValue();
        EXPECT_EQ(copy.getLength(), 0);
        EXPECT_EQ(textOf(popped), "shared");
        EXPECT_EQ(copy.popValue().getType(), kelVoidType);
    }
    EXPECT_EQ(text, "shared");
}

TEST(TypedSeq, OwningSequencesCopyDeeply)
{
    KelTypedSeq a(kelTableType, 4, true);
    auto* t = new KelTable;
    t->set(KelAtom("k"), KelData(1L));
    a.pushValue(KelData(t));
    KelTypedSeq* b = new KelTypedSeq(kelLongType, 4, false);
    *b = a;
    EXPECT_EQ(b->getType(), kelTableType);
    EXPECT_NE(b->get(0).words().fWord0, a.get(0).words().fWord0);
    a = a;
    EXPECT_EQ(a.get(0).words().fWord0, static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(t)));
    a.setLength(0);
    auto* kept = static_cast<KelTable*>(b->get(0));
    EXPECT_EQ(kept->get(KelAtom("k")).transformToLong(), 1);

    // An owning sequence hands an element out by moving it.
    KelData popped = b->popValue();
    std::unique_ptr<KelTable> owned(static_cast<KelTable*>(popped));
    EXPECT_EQ(owned->get(KelAtom("k")).transformToLong(), 1);
    delete b;
}

TEST(TypedSeq, ValuesOfAnotherTypeAreRefused)
{
    KelTypedSeq seq(kelStringType, 4, false);
    ReportCapture capture;
    seq.pushValue(KelData(5L));
    EXPECT_EQ(seq.getLength(), 0);
    EXPECT_EQ(capture.conditions(), debugConditions({ "(KelType)seqType == value.getType()" }));
}

} // namespace
