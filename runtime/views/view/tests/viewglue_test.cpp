// The view base as a registered class: assignment against copying, the
// view's kind and name, its functions called by name (which pairs the
// fork's names with the compiled table), and the view entry's copies and
// its refusal to open what its class does not describe.
#include <style.hpp>
#include <view.hpp>
#include <viewobj.hpp>

#include <arglist.hpp>
#include <interact.hpp>
#include <table.hpp>

#include <gtest/gtest.h>

namespace {

class ViewGlue : public ::testing::Test {
protected:
    void SetUp() override
    {
        KelStyle::deleteStyleList();
        KelStyle::initializeStyleList();
    }
    void TearDown() override { KelStyle::deleteStyleList(); }
};

// A view that is its own bridge, as editor views are.
class BridgedView : public KelView, public KelBridge {
public:
    KelBridge* getBridge() override { return this; }
    KelInteractor* getInteractor() override { return this; }
};

KelData callByName(KelObject& target, const char* function, KelParameterList& list)
{
    EXPECT_TRUE(target.functionInvokeByName(KelAtom(function), list)) << function;
    KelData value;
    list.getReturnValue(value);
    return value;
}

} // namespace

TEST_F(ViewGlue, AssignmentCopiesFlagsAndBoundsButKeepsTheTargetsParentAndWindow)
{
    KelContainer parent;
    KelView source;
    source.borderIsShowing(true);
    source.titleIsShowing(true);
    source.setBoundsValue({ 1, 2, 30, 40 });
    source.isOwnWindow(true);
    KelView target;
    parent.insertChild(&target);
    CWnd window;
    target.isOwnWindow(true);
    target.setCWnd(&window);

    target = source;
    EXPECT_TRUE(target.borderIsShowing());
    EXPECT_TRUE(target.titleIsShowing());
    EXPECT_EQ(target.getBounds(), (KelRect { 1, 2, 30, 40 }));
    EXPECT_EQ(target.getParentContainer(), &parent) << "the parent is not copied";
    EXPECT_EQ(target.getCWnd(), &window) << "the window is not copied";
    target.setCWnd(nullptr);
    parent.deleteChild(&target);
}

TEST_F(ViewGlue, AssignmentGivesAViewWithItsOwnStyleInstanceItsOwnCopy)
{
    auto* attributes = new KelTable(4);
    attributes->set(KelAtom("Margin Width"), KelData(11L));
    KelTable properties(4);
    properties.set(KelAtom("View Style"), KelData(attributes));
    KelTable local(4);
    KelView source;
    source.setProperties(properties, local, false);
    ASSERT_TRUE(source.getStyle()->isInstance());

    KelView target;
    target = source;
    EXPECT_TRUE(target.getStyle()->isInstance());
    EXPECT_NE(target.getStyle(), source.getStyle()) << "an instance of its own";
    EXPECT_EQ(target.getStyle()->getMarginWidth(), 11);

    KelView named;
    named.setStyle(KelStyle::getStyleByIndex(0));
    KelView sharing;
    sharing = named;
    EXPECT_EQ(sharing.getStyle(), named.getStyle()) << "a named style is shared";

    target = target;
    EXPECT_TRUE(target.getStyle()->isInstance()) << "self-assignment changes nothing";
}

TEST_F(ViewGlue, TheKindAndNameOfAViewAnsweredByName)
{
    KelView decoration;
    KelContainer container;
    KelView control;
    control.isControlView(true);
    struct Case {
        KelView* view;
        short kind;
    } cases[] = { { &container, 0 }, { &decoration, 1 }, { &control, 2 } };
    for (const Case& c : cases) {
        KelParameterList list;
        EXPECT_EQ(static_cast<short>(callByName(*c.view, "getViewKind", list)), c.kind);
    }

    decoration.setInteractorName(KelAtom("Line"));
    KelParameterList untitled;
    EXPECT_EQ(KelAtom(callByName(decoration, "getViewName", untitled)), KelAtom("Line")) << "the default title";
    decoration.KelInteractor::setTitle(KelString());
    KelParameterList empty;
    EXPECT_EQ(KelAtom(callByName(decoration, "getViewName", empty)), KelAtom("Line")) << "no title";
    decoration.KelInteractor::setTitle(KelString("Ruler"));
    KelParameterList titled;
    EXPECT_EQ(KelAtom(callByName(decoration, "getViewName", titled)), KelAtom("Ruler"));
}

TEST_F(ViewGlue, ToolTipTextIsKeptByTheBridgeAndIgnoredWithoutOne)
{
    BridgedView bridged;
    KelParameterList set;
    set.push(nullptr, KelData(KelString("Opens the file")));
    callByName(bridged, "setToolTipText", set);
    KelParameterList has;
    EXPECT_TRUE(static_cast<bool>(callByName(bridged, "hasToolTipText", has)));
    KelParameterList get;
    EXPECT_EQ(KelString(callByName(bridged, "getToolTipText", get)), KelString("Opens the file"));

    KelView plain;
    KelString text("ignored");
    plain.setToolTipText(text);
    EXPECT_FALSE(plain.hasToolTipText());
    EXPECT_TRUE(plain.getToolTipText().isEmpty());
}

TEST_F(ViewGlue, ANodeSelectedAtTheTopOfTheTreeIsSelectedForRearranging)
{
    KelContainer top;
    KelObject none;
    KelView::nodeSelected(top, none, 0);
    EXPECT_TRUE(top.viewIsSelected());

    KelContainer inner;
    KelView::nodeSelected(inner, top, 0);
    EXPECT_FALSE(inner.viewIsSelected()) << "a node under a view is left to its container";
}

TEST(ViewEntry, CopiesTakeNamesAndEnvironmentButNeverTheShell)
{
    int environment = 0;
    KelViewObj entry(KelAtom("Main View"), KelAtom("KelObject"), &environment);
    KelShell frame;
    entry.setShell(&frame);

    KelViewObj copy(entry);
    EXPECT_EQ(copy.getViewName(), KelAtom("Main View"));
    EXPECT_EQ(copy.getClassName(), KelAtom("KelObject"));
    EXPECT_EQ(copy.getEnvironment(), &environment);
    EXPECT_EQ(copy.getShell(), nullptr);

    KelShell own;
    KelViewObj assigned;
    assigned.setShell(&own);
    assigned = entry;
    EXPECT_EQ(assigned.getViewName(), KelAtom("Main View"));
    EXPECT_EQ(assigned.getShell(), &own) << "an assignment keeps the target's shell";
}

TEST(ViewEntry, OpensNothingForAMissingClassOrDescription)
{
    const KelViewObj cases[] = {
        KelViewObj(KelAtom("Main View"), KEL_NIL_ATOM, nullptr),
        KelViewObj(KelAtom("Main View"), KelAtom("NoSuchClass"), nullptr),
        KelViewObj(KelAtom("No Such View"), KelAtom("KelObject"), nullptr),
    };
    for (KelViewObj entry : cases) {
        EXPECT_EQ(entry.callEdit(), nullptr);
        EXPECT_EQ(entry.getShell(), nullptr);
    }
}
