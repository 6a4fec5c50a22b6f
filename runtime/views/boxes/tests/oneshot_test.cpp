// The one-shot container: one child at most, a second one refused or
// handed down to a container child (two levels too), the child sized to
// the drawable area, and assignment replacing the child.
#include <oneshot.hpp>
#include <propbox.hpp>

#include "boxes/tests/boxfixture.hpp"
#include "tests/fixtures/viewtree.hpp"

#include <string.hpp>

#include <gtest/gtest.h>

namespace {

using OneShot = StyledTest;

// insertChild returns the index the view got in the container that took it, or -1 when it was
// refused.
TEST_F(OneShot, ASecondViewIsRefusedUnlessTheChildIsAContainerAndThenGoesDown)
{
    KelRef<KelOneShot> shot(new KelOneShot);
    KelRef<KelView> first(new KelView);
    // The last argument is the number of views offered: an empty one-shot takes 1 and turns down
    // 2.
    EXPECT_TRUE(shot->canAcceptChild(first, 0, 0, false, 1));
    EXPECT_FALSE(shot->canAcceptChild(first, 0, 0, false, 2)) << "only one at a time";
    EXPECT_EQ(shot->insertChild(first), 0);
    EXPECT_FALSE(shot->canAcceptChild(first, 0, 0, false, 1));
    KelRef<KelView> second(new KelView);
    // The child here is a plain view, so there is no container to hand the second one to. It is
    // left without a parent, so the same view can be inserted again below.
    EXPECT_EQ(shot->insertChild(second), -1);
    EXPECT_EQ(shot->insertChild(second, 0L), -1);
    EXPECT_EQ(shot->numChildren(), 1);
    EXPECT_EQ(second->getParentView(), nullptr);
    dismantleViewTree(shot);

    // A one-shot holding a one-shot holding a box: two levels down.
    KelRef<KelOneShot> outer(new KelOneShot);
    auto* middle = new KelOneShot;
    auto* box = new KelProportionalBox;
    outer->insertChild(middle);
    middle->insertChild(box);
    box->insertChild(new KelView);
    // The box already holds one view at index 0, so the newcomer lands at 1: the result comes from
    // two levels down, not from outer.
    EXPECT_EQ(outer->insertChild(second), 1) << "the box's index";
    EXPECT_EQ(second->getParentView(), box);
    KelRef<KelView> third(new KelView);
    EXPECT_EQ(outer->insertChild(third, 0L), 0);
    EXPECT_EQ(box->childView(0), third);
    EXPECT_EQ(outer->numChildren(), 1);
    EXPECT_EQ(middle->numChildren(), 1);
    EXPECT_FALSE(outer->canBeTabTarget());
    dismantleViewTree(outer);
}

TEST_F(OneShot, TheChildGetsTheDrawableAreaNotTheOuterBounds)
{
    KelRef<KelOneShot> shot(new KelOneShot);
    shot->borderIsShowing(true);
    shot->titleIsShowing(true);
    shot->setTitle(KelString("Title", 0));
    auto* child = new KelView;
    shot->insertChild(child);
    shot->setBounds(KelRect(10, 20, 110, 120), true, true, true);
    EXPECT_EQ(shot->getBounds(), KelRect(10, 20, 110, 120));
    const KelRect drawable = shot->getDrawableBounds();
    // Without a difference between the two rectangles, the next check would also pass for a child
    // given the outer bounds.
    EXPECT_NE(drawable, shot->getBounds());
    EXPECT_EQ(child->getBounds(), drawable);
    dismantleViewTree(shot);
}

TEST_F(OneShot, AssignmentReplacesTheChildInsteadOfAddingASecond)
{
    KelRef<KelOneShot> target(new KelOneShot);
    target->insertChild(new KelView);
    KelRef<KelOneShot> source(new KelOneShot);
    auto* theirs = new KelView;
    theirs->setTitle(KelString("theirs", 0));
    source->insertChild(theirs);
    *target = *source;
    ASSERT_EQ(target->numChildren(), 1);
    EXPECT_EQ(target->childView(0)->getTitle(), KelString("theirs", 0)) << "a copy of the source's child";
    // The title shows where the child came from, the pointer that it was cloned: the source keeps
    // its own view.
    EXPECT_NE(target->childView(0), theirs);

    // Nothing to replace it with: the child stays.
    KelRef<KelOneShot> empty(new KelOneShot);
    *target = *empty;
    EXPECT_EQ(target->numChildren(), 1);
    // The target already holds a child here, so setEqualTo has to replace it as the assignment
    // does, or the count would be 2.
    target->setEqualTo(*source);
    EXPECT_EQ(target->numChildren(), 1);
    dismantleViewTree(target);
    dismantleViewTree(source);
}

} // namespace
