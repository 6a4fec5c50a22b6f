// The iteration protocol's base answers and the chaining iterator's walks:
// forward across empty members, the cached count, stepping back and
// restarting, and member removal in the middle of a walk.
#include "iterate.hpp"

#include "reportcapture.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An iterator over a vector of ints, as collection iterators are written:
// only the count and the current item are its own.
class IntIterator : public KelIterator {
public:
    // The vector is held by pointer, so it must outlive the iterator; its size is read anew at
    // each count.
    explicit IntIterator(std::vector<int>& items) : fItems(&items) { }
    long countItems() override { return static_cast<long>(fItems->size()); }
    // The index is checked at both ends because a walk can leave it at -1, before the first item,
    // or at the count, past the last one.
    void* getLowLevelCurrent() override
    {
        long index = currentIndex();
        return index >= 0 && index < countItems() ? &(*fItems)[index] : nullptr;
    }

private:
    std::vector<int>* fItems;
};

// The -1 for "no item" is unambiguous only while the sample vectors hold no -1 themselves.
int current(KelIterator& it)
{
    void* item = it();
    return item ? *static_cast<int*>(item) : -1;
}

// Starts wherever the iterator stands and does not reset it, so a second walk needs a reset()
// first. The iterator is left at its end.
std::vector<int> walkForward(KelIterator& it)
{
    std::vector<int> seen;
    for (; !it.isDone(); it.next())
        seen.push_back(current(it));
    return seen;
}

TEST(KelIteratorTest, BaseIteratorHasNoItems)
{
    KelIterator it;
    EXPECT_TRUE(it.isDone());
    EXPECT_EQ(static_cast<int>(it), 0);
    EXPECT_EQ(it(), nullptr);
    // With no items the last index is 0 - 1 = -1.
    it.resetEnd();
    EXPECT_EQ(it.currentIndex(), -1);
    it.next();
    // One step from -1 could already land on 0, and the check after reset() would then prove
    // nothing.
    it.next();
    it.reset();
    EXPECT_EQ(it.currentIndex(), 0);
}

TEST(KelIteratorTest, StepOperatorsReportWhereTheStepStartedOrLanded)
{
    std::vector<int> items { 10, 20 };
    IntIterator it(items);
    it.setCurrentIndex(1);
    // The postfix form answers for index 1, which holds 20, although the position is then 2, the
    // count.
    EXPECT_TRUE(it++) << "postfix: the step started on the last item";
    EXPECT_TRUE(it.isDone());

    it.setCurrentIndex(1);
    EXPECT_FALSE(++it) << "prefix: the step reached the end";

    it.setCurrentIndex(1);
    EXPECT_TRUE(--it);
    EXPECT_EQ(current(it), 10);
    // The prefix step above left the index at 0, so the postfix form still answers true while
    // moving to -1.
    EXPECT_TRUE(it--) << "postfix: the step started on the first item";
    EXPECT_EQ(it.currentIndex(), -1);
    EXPECT_FALSE(it--);
    EXPECT_FALSE(--it);
}

TEST(KelIteratorTest, CopiesKeepThePosition)
{
    std::vector<int> items { 1, 2, 3 };
    IntIterator it(items);
    it.next();
    // Both iterators point to the same vector but hold separate positions: the copy starts at 1
    // and moves to 2 alone.
    IntIterator copy(it);
    copy.next();
    EXPECT_EQ(it.currentIndex(), 1);
    EXPECT_EQ(copy.currentIndex(), 2);
}

class KelIteratorIteratorTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the vectors outlive the
    // iterators over them, and those outlive the chain that is given their addresses.
    std::vector<int> fFirst { 1, 2 };
    std::vector<int> fEmpty;
    std::vector<int> fLast { 3, 4, 5 };
    IntIterator fA { fFirst };
    IntIterator fB { fEmpty };
    IntIterator fC { fLast };
    KelIteratorIterator fChain;

    // The empty member sits in the middle so that walks in both directions must cross it. Chain
    // indexes 0 and 1 fall in fA, 2 to 4 in fC.
    void addAll()
    {
        fChain.addIterator(&fA);
        fChain.addIterator(&fB);
        fChain.addIterator(&fC);
    }
};

TEST_F(KelIteratorIteratorTest, EmptyChainIsDone)
{
    EXPECT_TRUE(fChain.isDone());
    EXPECT_EQ(fChain.countItems(), 0);
    EXPECT_EQ(fChain(), nullptr);
    EXPECT_EQ(fChain.currentIterator(), nullptr);
}

TEST_F(KelIteratorIteratorTest, MemberIndexesOutsideTheListAreRefused)
{
    addAll();
    ReportCapture reports;
    EXPECT_EQ(fChain.getIterator(3), nullptr);
    EXPECT_EQ(fChain.getIterator(-1), nullptr);
    fChain.removeIterator(3);
    EXPECT_EQ(fChain.iteratorCount(), 3);
    // Index 3 is refused twice, by getIterator and removeIterator, and -1 once, which makes the 3.
    EXPECT_EQ(reports.all().size(), debugReports(3));
}

TEST_F(KelIteratorIteratorTest, WalksEveryMemberInOrderSkippingEmptyOnes)
{
    addAll();
    EXPECT_EQ(fChain.countItems(), 5);
    EXPECT_EQ(fChain.iteratorCount(), 3);
    EXPECT_EQ(walkForward(fChain), (std::vector<int> { 1, 2, 3, 4, 5 }));
    EXPECT_EQ(fChain.currentIndex(), 5);
    EXPECT_EQ(fChain.currentIterator(), nullptr);
    EXPECT_EQ(fChain(), nullptr);
}

TEST_F(KelIteratorIteratorTest, StartsAtTheFirstMemberWithItems)
{
    fChain.addIterator(&fB);
    // A member without items does not become current; fC does as soon as it is added, with no
    // reset between.
    EXPECT_EQ(fChain.currentIterator(), nullptr);
    fChain.addIterator(&fC);
    EXPECT_EQ(fChain.currentIterator(), &fC);
    EXPECT_EQ(walkForward(fChain), (std::vector<int> { 3, 4, 5 }));
}

TEST_F(KelIteratorIteratorTest, CountIsRecomputedWhenMembersChange)
{
    fChain.addIterator(&fA);
    // The count is read between the changes so that a stale cached one would show: 2, then 2 + 3 =
    // 5, then 3 once fA is gone.
    EXPECT_EQ(fChain.countItems(), 2);
    fChain.addIterator(&fC);
    EXPECT_EQ(fChain.countItems(), 5);
    fChain.removeIterator(0);
    EXPECT_EQ(fChain.countItems(), 3);
    fChain.removeAllIterators();
    EXPECT_EQ(fChain.countItems(), 0);
    EXPECT_EQ(fChain.currentIterator(), nullptr);
}

TEST_F(KelIteratorIteratorTest, StepsBackAcrossMembersToTheFirstItem)
{
    addAll();
    fChain.resetEnd();
    std::vector<int> seen;
    // The position ends this loop, at -1, because isDone() is false at each item on the way.
    for (; fChain.currentIndex() >= 0; fChain.prev()) {
        EXPECT_FALSE(fChain.isDone());
        seen.push_back(current(fChain));
    }
    EXPECT_EQ(seen, (std::vector<int> { 5, 4, 3, 2, 1 }));
    EXPECT_EQ(fChain.currentIterator(), nullptr);

    fChain.next();
    EXPECT_EQ(fChain.currentIndex(), 0);
    EXPECT_EQ(current(fChain), 1) << "a step forward from before the start lands on the first item";
}

TEST_F(KelIteratorIteratorTest, StepsBackFromPastTheEnd)
{
    addAll();
    walkForward(fChain);
    // The walk ended at 5, so one step back gives index 4, the last item of fC.
    fChain.prev();
    EXPECT_EQ(fChain.currentIndex(), 4);
    EXPECT_EQ(current(fChain), 5);
    fChain.next();
    EXPECT_TRUE(fChain.isDone());
}

TEST_F(KelIteratorIteratorTest, PositionAndItemAgreeWhileWalkingBackAndForth)
{
    addAll();
    const std::vector<int> all { 1, 2, 3, 4, 5 };
    // Forward two, back one, forward three: the chain must name the item its
    // position says at every step.
    for (int step : { +1, +1, -1, +1, +1, +1, -1, -1, -1 }) {
        // The positions run 1, 2, 1, 2, 3, 4, 3, 2, 1, which crosses the empty member four times,
        // twice each way.
        step > 0 ? fChain.next() : fChain.prev();
        long index = fChain.currentIndex();
        // These two must stop the test on failure, since the index is used on the vector below.
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 5);
        EXPECT_EQ(current(fChain), all[index]) << "at index " << index;
    }
}

TEST_F(KelIteratorIteratorTest, ResetRestartsEveryMemberAndTheWalk)
{
    addAll();
    walkForward(fChain);
    // The members must restart as well: fC was walked to its end, and the second walk has to find
    // its 3 again.
    fChain.reset();
    EXPECT_EQ(fChain.currentIterator(), &fA);
    EXPECT_EQ(walkForward(fChain), (std::vector<int> { 1, 2, 3, 4, 5 }));
}

TEST_F(KelIteratorIteratorTest, RemovingAMemberKeepsTheWalkInStep)
{
    addAll();
    // Two steps pass the items 1 and 2 of fA, so the chain now stands on the first item of fC.
    fChain.next();
    fChain.next();
    ASSERT_EQ(fChain.currentIterator(), &fC);
    // fC moves from member index 2 to 1, yet it must stay current and keep its own position.
    fChain.removeIterator(0);
    EXPECT_EQ(fChain.getIterator(1), &fC);
    EXPECT_EQ(fChain.currentIterator(), &fC);
    std::vector<int> rest;
    for (; fChain.currentIterator(); fChain.next())
        rest.push_back(current(fChain));
    EXPECT_EQ(rest, (std::vector<int> { 3, 4, 5 }));
}

TEST_F(KelIteratorIteratorTest, RemovingTheCurrentMemberGoesOnWithTheNext)
{
    addAll();
    ASSERT_EQ(fChain.currentIterator(), &fA);
    // The member that follows is fB, which is empty, so the chain goes on to fC and its first
    // item, 3.
    fChain.removeIterator(0);
    EXPECT_EQ(fChain.currentIterator(), &fC);
    EXPECT_EQ(current(fChain), 3);
    // fC is at member index 1 by now. Only the empty fB remains after this, hence no current
    // member.
    fChain.removeIterator(1);
    EXPECT_EQ(fChain.currentIterator(), nullptr);
}

TEST_F(KelIteratorIteratorTest, CopiesShareTheMembers)
{
    addAll();
    // The copy lists the same member objects, not copies of them: its member 2 is the fixture's
    // own fC.
    KelIteratorIterator copy(fChain);
    EXPECT_EQ(copy.iteratorCount(), 3);
    EXPECT_EQ(copy.getIterator(2), &fC);
    EXPECT_EQ(copy.currentIterator(), &fA);
    EXPECT_EQ(copy.countItems(), 5);
}

} // namespace
