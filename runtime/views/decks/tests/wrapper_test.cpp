// The wrapper: its conditions as a table of data values and the states they
// leave on the wrapper and its view, an explicit request overridden, the
// focus both ways, the empty wrapper's sizes, its stored tables and a
// second dropped view handed to the parent.
#include <wrapper.hpp>

#include "boxes/tests/boxfixture.hpp"
#include "glue/viewsatomlist.hpp"
#include "tests/fixtures/viewtree.hpp"

#include <enumvalue.hpp>
#include <table.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Wrapper = StyledTest;

// A field that is its own bridge can keep a tab position, which the focus test sets on it.
class Field : public KelView, public KelBridge {
public:
    KelBridge* getBridge() override { return this; }
    KelInteractor* getInteractor() override { return this; }
};

// The condition and its value are set before the child goes in, so the child joins a wrapper that
// already knows what to match. No data value is given here, so each test sets its own before it
// relies on a match.
KelRef<KelWrapper> wrapperOf(KelWrapperCondition condition, const KelData& value, KelView* child)
{
    KelRef<KelWrapper> wrapper(new KelWrapper);
    KelTable table;
    // The condition is stored as an enumeration value together with the enumeration's name; a bare
    // number is read too, as a later test shows.
    table.set(kelAtomCondition, KelData(KelEnum(kelAtomKelWrapperCondition, condition)));
    table.set(kelAtomValue, value);
    KelTable none;
    wrapper->setProperties(table, none, false);
    wrapper->insertChild(KelRef<KelView>(child));
    wrapper->showView();
    wrapper->enableView();
    return wrapper;
}

// One request to the wrapper and the state expected after it, on the wrapper and on its child.
// `change` is a plain function pointer, so the lambdas in the table can capture nothing.
struct Step {
    const char* what;
    void (*change)(KelWrapper&);
    bool wrapperOn;
    bool childOn;
};

// `value` is what the data value is matched against, and `watched` the state the condition
// governs, which is the one read after each step.
struct ConditionCase {
    KelWrapperCondition condition;
    KelData value;
    KelInteractorState watched;
    std::vector<Step> steps;
};

TEST_F(Wrapper, TheConditionsStateFollowsTheMatchWhoeverAsks)
{
    // The steps of a row build on each other: the enable while 4 is refused because the step
    // before set 4 against 3, and setting 3 again restores the state without an enable. It works
    // the other way too: a disable while 3 matches leaves both on.
    const ConditionCase cases[] = {
        { kelEnableWrapper, KelData(3L), kelEnableState,
          { { "3 against 3", [](KelWrapper& w) { w.setDataVal(KelData(3L)); }, true, true },
            { "4 against 3", [](KelWrapper& w) { w.setDataVal(KelData(4L)); }, false, false },
            { "an explicit enable while 4", [](KelWrapper& w) { w.enableView(); }, false, false },
            { "3 again", [](KelWrapper& w) { w.setDataVal(KelData(3L)); }, true, true },
            { "an explicit disable while 3", [](KelWrapper& w) { w.disableView(); }, true, true } } },
        { kelShowWrapper, KelData(true), kelShowState,
          { { "true against true", [](KelWrapper& w) { w.setBooleanVal(true); }, true, true },
            { "false against true", [](KelWrapper& w) { w.setBooleanVal(false); }, false, false },
            { "an explicit show while false", [](KelWrapper& w) { w.showView(); }, false, false },
            { "true again", [](KelWrapper& w) { w.setBooleanVal(true); }, true, true } } },
        // Under the condition Focus the states are the caller's.
        { kelFocusWrapper, KelData(3L), kelEnableState,
          { { "3 against 3", [](KelWrapper& w) { w.setDataVal(KelData(3L)); }, true, true },
            { "4 against 3", [](KelWrapper& w) { w.setDataVal(KelData(4L)); }, true, true },
            { "an explicit disable", [](KelWrapper& w) { w.disableView(); }, false, false } } },
    };
    for (const ConditionCase& c : cases) {
        auto* child = new KelView;
        // Each row gets a new wrapper and child, but its steps share them, so their order is part
        // of the test.
        KelRef<KelWrapper> wrapper = wrapperOf(c.condition, c.value, child);
        EXPECT_EQ(wrapper->getCondition(), c.condition);
        for (const Step& s : c.steps) {
            SCOPED_TRACE(std::string(s.what) + " under condition " + std::to_string(c.condition));
            s.change(*wrapper);
            // The wrapper's own state is read through KelInteractor, past any override, and the
            // child's in the same way, so a state that stopped at the wrapper would show.
            EXPECT_EQ(wrapper->KelInteractor::state(c.watched), s.wrapperOn);
            EXPECT_EQ(child->KelInteractor::state(c.watched), s.childOn);
        }
        dismantleViewTree(wrapper);
    }
}

TEST_F(Wrapper, AnExplicitEnableSetsTheDataValueOnlyWhenItMatches)
{
    KelRef<KelWrapper> wrapper = wrapperOf(kelEnableWrapper, KelData(3L), new KelView);
    wrapper->setDataVal(KelData(3L));
    EXPECT_EQ(static_cast<long>(wrapper->getDataVal()), 3);
    // 4 does not match 3, so the enable that follows is refused. Had it been carried out it would
    // have written the matching 3 into the data value.
    wrapper->setDataVal(KelData(4L));
    wrapper->enableView();
    EXPECT_EQ(static_cast<long>(wrapper->getDataVal()), 4) << "a refused enable changes no data";
    dismantleViewTree(wrapper);
}

TEST_F(Wrapper, FocusBothWays)
{
    auto* field = new Field;
    field->setTabbingOrder(1);
    KelRef<KelWrapper> wrapper = wrapperOf(kelFocusWrapper, KelData(2L), field);
    KelRef<KelView> elsewhere(new Field);
    // The focus starts on a view outside the wrapper, so finding it on the field can only be the
    // wrapper's doing.
    elsewhere->setFocus();
    wrapper->setDataVal(KelData(1L));
    EXPECT_EQ(KelView::getCurrentFocusView(), elsewhere.operator->()) << "no match, no focus";
    wrapper->setDataVal(KelData(2L));
    EXPECT_EQ(KelView::getCurrentFocusView(), field);

    // The wrapper gaining the focus sets the data value, which passes the
    // focus on to the wrapped view.
    elsewhere->setFocus();
    // The data value is set to one that does not match and the focus is elsewhere, so both the 2
    // and the focused field below must come from the wrapper gaining the focus.
    wrapper->setDataVal(KelData(0L));
    wrapper->focus(kelFocusGained);
    EXPECT_EQ(static_cast<long>(wrapper->getDataVal()), 2);
    EXPECT_EQ(KelView::getCurrentFocusView(), field);
    // Both give up the focus before the tree is taken apart, because the current focus view is
    // shared by all views and would outlast them.
    wrapper->focus(kelFocusLost);
    field->focus(kelFocusLost);
    dismantleViewTree(wrapper);
}

TEST_F(Wrapper, AnEmptyWrapperChangesNothingAndIsAtMost1000)
{
    KelRef<KelWrapper> wrapper(new KelWrapper);
    // With no child there is nothing to pass a state or the focus to; the call must simply go
    // through.
    wrapper->setDataVal(KelData(5L));
    EXPECT_EQ(wrapper->maxDrawableWidth(), 1000);
    EXPECT_EQ(wrapper->maxDrawableHeight(), 1000);
    wrapper->insertChild(KelRef<KelView>(new SizedView(10, 20, 30)));
    wrapper->isResizing(true);
    // The check is only that the 1000 of an empty wrapper no longer applies once a child with a
    // greatest width of its own is inside.
    EXPECT_LT(wrapper->maxDrawableWidth(), 1000) << "with a child, the child's";
    dismantleViewTree(wrapper);
}

TEST_F(Wrapper, StoredTablesHaveNoRegistryNameOrInternalMargin)
{
    const KelAtom registryName("Registry Name");
    // A one-shot's sheet carries both: the wrapper takes them out.
    KelRef<KelOneShot> shot(new KelOneShot);
    KelTable& plain = shot->getProperties(true);
    ASSERT_TRUE(plain.entryExists(registryName));
    ASSERT_TRUE(plain.entryExists(kelAtomMarginInternal));
    delete &plain;

    KelRef<KelWrapper> wrapper = wrapperOf(kelShowWrapper, KelData(4L), new KelView);
    // The stored table and the sheet's are checked alike, and each is read into a new wrapper that
    // must come out with the same condition and value.
    for (bool forSheet : { false, true }) {
        SCOPED_TRACE(forSheet);
        KelTable& table = wrapper->getProperties(forSheet);
        EXPECT_FALSE(table.entryExists(registryName));
        EXPECT_FALSE(table.entryExists(kelAtomMarginInternal));
        EXPECT_EQ(static_cast<long>(table.get(kelAtomValue)), 4);
        // Read back as it was written: a sheet's table as a sheet's.
        KelRef<KelWrapper> again(new KelWrapper);
        KelTable none;
        again->setProperties(table, none, forSheet);
        EXPECT_EQ(again->getCondition(), kelShowWrapper);
        EXPECT_EQ(again->getValue(), KelData(4L));
        // The table belongs to the caller and goes only after the second wrapper has read it.
        delete &table;
        dismantleViewTree(again);
    }
    // A condition number past the last one is Focus.
    KelTable wild;
    // 7 is outside the enumeration and is given as a plain number; reading it must end in a usable
    // condition instead of keeping the 7.
    wild.set(kelAtomCondition, KelData(7L));
    KelTable none;
    KelRef<KelWrapper> focus(new KelWrapper);
    focus->setProperties(wild, none, false);
    EXPECT_EQ(focus->getCondition(), kelFocusWrapper);
    EXPECT_EQ(focus->getPrettyName(), KelString("Wrapper", 0));
    dismantleViewTree(wrapper);
}

TEST_F(Wrapper, BoundToAnEnumerationItsValueIsATagAndTheTitleFollowsIt)
{
    const KelAtom tabPos("KelHTMLHelpTabPos");
    KelTable table;
    table.set(kelAtomDataType, KelData(tabPos));
    // The stored number 0 is set against the tag on purpose: kelTabLeft is 1, and the tag name
    // wins.
    table.set(kelAtomValue, KelData(0L));
    table.set(KelAtom("Enum Tag Name"), KelData(KelAtom("kelTabLeft")));
    KelTable none;
    KelRef<KelWrapper> wrapper(new KelWrapper);
    wrapper->setProperties(table, none, false);
    EXPECT_EQ(static_cast<long>(wrapper->getValue()), 1) << "the tag's number, not the stored one";
    // The table gave a plain long, but the value is now of the enumeration's type.
    EXPECT_EQ(wrapper->getValue().getType(), kelEnumType);
    EXPECT_EQ(wrapper->getTitle(), KelString("Left", 0)) << "no title of its own: the tag's pretty name";
    // The stored form writes the tag's name and its number, and the number is the corrected 1.
    KelTable& stored = wrapper->getProperties(false);
    EXPECT_EQ(KelAtom(stored.get(KelAtom("Enum Tag Name"))), KelAtom("kelTabLeft"));
    EXPECT_EQ(static_cast<long>(stored.get(kelAtomValue)), 1);
    delete &stored;

    // A title the user gave is kept when the tag changes.
    table.set(kelAtomCaption, KelData(KelString("Mine", 0)));
    table.set(KelAtom("Enum Tag Name"), KelData(KelAtom("kelTabBottom")));
    wrapper->setProperties(table, none, false);
    EXPECT_EQ(static_cast<long>(wrapper->getValue()), 2);
    EXPECT_EQ(wrapper->getTitle(), KelString("Mine", 0));
    dismantleViewTree(wrapper);
}

// Notes the drops it is handed.
class DropParent : public KelContainer {
public:
    // The drop is noted but not inserted, so the parent gains no child from it. The list holds
    // plain pointers for comparison only; the test's own reference keeps the view alive.
    void rrInsertChild(KelPoint&, KelRef<KelView>& view, KelRect&) override { fDropped.push_back(view); }
    std::vector<KelView*> fDropped;
};

TEST_F(Wrapper, ASecondDroppedViewGoesToTheParent)
{
    KelRef<DropParent> parent(new DropParent);
    KelRef<KelWrapper> wrapper(new KelWrapper);
    // The wrapper must be inside the parent before the second drop, since that is where it hands
    // the view on.
    parent->insertChild(KelRef<KelView>(wrapper));
    KelPoint point;
    KelRect rect;
    KelRef<KelView> first(new KelView);
    // The first drop finds the wrapper empty and becomes its child. The second finds the place
    // taken: the wrapper keeps one child and the parent receives the other view.
    wrapper->rrInsertChild(point, first, rect);
    EXPECT_EQ(wrapper->childView(0), first.operator->());
    KelRef<KelView> second(new KelView);
    wrapper->rrInsertChild(point, second, rect);
    EXPECT_EQ(wrapper->numChildren(), 1);
    ASSERT_EQ(parent->fDropped.size(), 1u);
    EXPECT_EQ(parent->fDropped[0], second.operator->());
    dismantleViewTree(parent);
}

} // namespace
