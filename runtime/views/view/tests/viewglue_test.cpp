// The view base as a registered class: assignment against copying, the
// name it was configured under and its class code, the view's kind and
// name, its palette picture, its functions called by name (which pairs the
// fork's names with the compiled table), and the view entry's copies, the
// view it opens in a shell and its refusal to open what its class does not
// describe.
#include <menubar.hpp>
#include <shell.hpp>
#include <style.hpp>
#include <view.hpp>
#include <viewobj.hpp>

#include "tests/fixtures/bridged.hpp"
#include "tests/fixtures/viewtree.hpp"

#include <arglist.hpp>
#include <bitmap.hpp>
#include <interact.hpp>
#include <metaobj.hpp>
#include <table.hpp>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The style list is static, so every test of this group builds it anew and deletes it afterwards;
// the entry tests further down use no fixture and do the same by hand where they open a view.
class ViewGlue : public ::testing::Test {
protected:
    void SetUp() override
    {
        KelStyle::deleteStyleList();
        KelStyle::initializeStyleList();
    }
    void TearDown() override { KelStyle::deleteStyleList(); }
};

// A concrete view class: its class code, and a pretty name of its own.
class CodedView : public KelView {
public:
    // A code set in the constructor lets the tests tell a copied code from one that a new object
    // starts with.
    CodedView() { fViewClassCode = 41; }
    // The name is read from fPretty at each call, so a test can change it after the view was
    // configured and see whether it is asked for again.
    KelString getPrettyName() override { return KelString(fPretty.c_str()); }
    const KelAtom& configuredName() const { return fConfiguredName; }
    long classCode() const { return fViewClassCode; }
    void classCode(long code) { fViewClassCode = code; }

    std::string fPretty { "Coded" };
};

// The caller pushes the arguments beforehand, and the result comes back through the same list,
// which is why each call below gets a new one. An unknown function fails the expectation but does
// not stop the test.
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
    // The source claims an own window but has none, so an assignment that copied the window would
    // leave the target with null.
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
    // window is declared after target and destroyed before it, so the target gives up the pointer
    // first.
    target.setCWnd(nullptr);
    parent.deleteChild(&target);
}

TEST_F(ViewGlue, AssignmentGivesAViewWithItsOwnStyleInstanceItsOwnCopy)
{
    auto* attributes = new KelTable(4);
    attributes->set(KelAtom("Margin Width"), KelData(11L));
    KelTable properties(4);
    // A table given as the view's style, instead of a style from the list, makes the view hold a
    // style instance of its own.
    properties.set(KelAtom("View Style"), KelData(attributes));
    KelTable local(4);
    KelView source;
    source.setProperties(properties, local, false);
    ASSERT_TRUE(source.getStyle()->isInstance());

    KelView target;
    target = source;
    EXPECT_TRUE(target.getStyle()->isInstance());
    EXPECT_NE(target.getStyle(), source.getStyle()) << "an instance of its own";
    // The copy is a separate object but keeps the attribute: the margin is still 11.
    EXPECT_EQ(target.getStyle()->getMarginWidth(), 11);

    KelView named;
    named.setStyle(KelStyle::getStyleByIndex(0));
    KelView sharing;
    sharing = named;
    EXPECT_EQ(sharing.getStyle(), named.getStyle()) << "a named style is shared";

    // The instance must survive being both source and target; an assignment that dropped the old
    // style before copying would lose it here.
    target = target;
    EXPECT_TRUE(target.getStyle()->isInstance()) << "self-assignment changes nothing";
}

TEST_F(ViewGlue, TheFirstConfigurationKeepsThePrettyNameAndCopiesCarryItWithTheClassCode)
{
    KelTable properties(4);
    KelTable local(4);
    CodedView view;
    EXPECT_EQ(view.classCode(), 41);
    EXPECT_EQ(view.configuredName(), KelAtom());
    view.setProperties(properties, local, false);
    EXPECT_EQ(view.configuredName(), KelAtom("Coded"));
    // Changing the name between the two configurations shows that the second one does not take it
    // again.
    view.fPretty = "Renamed";
    view.setProperties(properties, local, true);
    EXPECT_EQ(view.configuredName(), KelAtom("Coded")) << "reconfiguring keeps it";

    // 99 differs from the 41 the constructor sets. The copy does not run that constructor, and
    // assigned starts at 41, so 99 in both shows that the code travels with the base's data.
    view.classCode(99);
    CodedView copy(view);
    EXPECT_EQ(copy.configuredName(), KelAtom("Coded"));
    EXPECT_EQ(copy.classCode(), 99);
    CodedView assigned;
    assigned = view;
    EXPECT_EQ(assigned.configuredName(), KelAtom("Coded"));
    EXPECT_EQ(assigned.classCode(), 99);

    KelView plain;
    plain.setInteractorName(KelAtom("Line"));
    EXPECT_EQ(plain.getPrettyName(), KelString("Line")) << "the base's is the interactor name";
}

TEST_F(ViewGlue, TheKindAndNameOfAViewAnsweredByName)
{
    KelView decoration;
    KelContainer container;
    KelView control;
    control.isControlView(true);
    struct Case {
        KelView* view;
        // A container answers 0, and a plain view 1 or 2 depending on its control flag alone.
        short kind;
    } cases[] = { { &container, 0 }, { &decoration, 1 }, { &control, 2 } };
    for (const Case& c : cases) {
        KelParameterList list;
        EXPECT_EQ(static_cast<short>(callByName(*c.view, "getViewKind", list)), c.kind);
    }

    decoration.setInteractorName(KelAtom("Line"));
    KelParameterList untitled;
    EXPECT_EQ(KelAtom(callByName(decoration, "getViewName", untitled)), KelAtom("Line")) << "the default title";
    // The qualified call runs KelInteractor's setTitle itself and not an override. An empty title
    // counts as none, so the name falls back to the interactor's; a title with text takes
    // precedence over it.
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

    // This view has no bridge to keep the text: the call is accepted, but nothing is stored and
    // the getter answers an empty string.
    KelView plain;
    KelString text("ignored");
    plain.setToolTipText(text);
    EXPECT_FALSE(plain.hasToolTipText());
    EXPECT_TRUE(plain.getToolTipText().isEmpty());
}

// Records what it is asked to select (the plain container selects nothing).
class SelectingContainer : public KelContainer {
public:
    void rrChildViewSelectState(KelRef<KelView> view, bool select, bool notify) override
    {
        // The flag is true only when selection and notification are both asked for, so one
        // comparison checks the two arguments.
        fAsked.push_back({ static_cast<KelView*>(view), select && notify });
    }
    std::vector<std::pair<KelView*, bool>> fAsked;
};

TEST_F(ViewGlue, ANodeSelectedAtTheTopOfTheTreeIsSelectedForRearranging)
{
    SelectingContainer top;
    // A plain object as the parent node marks the selected node as the top of the tree; in the
    // second half the parent is itself a view, and nothing is asked for.
    KelObject none;
    KelView::nodeSelected(top, none, 0);
    EXPECT_EQ(top.fAsked, (std::vector<std::pair<KelView*, bool>> { { &top, true } }));

    SelectingContainer inner;
    KelView::nodeSelected(inner, top, 0);
    EXPECT_TRUE(inner.fAsked.empty()) << "a node under a view is left to its container";
}

// A control takes its picture from the class of the member it shows; where
// that class does not know it, from the class that the member's getter
// answers in the class its nearest enclosing editing view (or shell) edits.
TEST_F(ViewGlue, APalettePictureComesFromTheMembersClassOrThroughTheEnclosingViewsGetter)
{
    // Where the control sits: outside the tree, directly in the shell, in an editing view directly
    // under the shell, or in an editing view with a further container between it and the shell.
    enum Enclosing { kNone, kShell, kTopView, kEmbeddedView };
    struct Case {
        const char* what;
        const char* dataType;
        const char* field;
        Enclosing enclosing;
        const char* picture;
    };
    const Case cases[] = {
        { "the member's class knows the control", "ViewsSampleTarget", "fNone", kNone, "TargetBitmap" },
        { "through the getter, in the class the shell shows", "ViewsSampleCalls", "getTarget", kShell,
          "TargetBitmap" },
        { "through the getter, in the class of the dialog's top view", "NoSuchClass", "getTarget", kTopView,
          "TargetBitmap" },
        { "an embedded editor view is passed over", "NoSuchClass", "getTarget", kEmbeddedView, "Pal2.0" },
        { "the member names no getter", "ViewsSampleCalls", "fNone", kShell, "Pal2.0" },
        { "no enclosing view", "NoSuchClass", "getTarget", kNone, "Pal2.0" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* shell = new KelShell;
        shell->incrementRefCount();
        auto* control = new BridgedView;
        control->incrementRefCount();
        control->isControlView(true);
        control->setInteractorName(KelAtom("Sample Field"));
        control->setDataType(KelAtom(c.dataType));
        control->setFieldName(KelAtom(c.field));
        auto* top = new BridgedBox;
        // The box always edits this class, even where it stays out of the tree, so the picture
        // shows whether the search really used it.
        top->setDataType(KelAtom("ViewsSampleCalls"));
        top->setEditorView(true);
        switch (c.enclosing) {
        case kNone:
            // In this case and the next the box never joins the tree. It gets a count here, which
            // is dropped after the check; in the other cases it goes with the shell's tree.
            top->incrementRefCount();
            break;
        case kShell:
            // The shell edits a class only in this case, so elsewhere a search that reaches it
            // finds none and ends at the default picture.
            shell->setClassNameEdited(KelAtom("ViewsSampleCalls"));
            shell->insertChild(control);
            top->incrementRefCount();
            break;
        case kTopView:
            shell->insertChild(top);
            top->insertChild(control);
            break;
        case kEmbeddedView: {
            // The added container makes the editing view an embedded one. The search passes it
            // over, reaches a shell that edits nothing and ends at "Pal2.0".
            auto* box = new KelContainer;
            shell->insertChild(box);
            box->insertChild(top);
            top->insertChild(control);
            break;
        }
        }
        KelBitmap* picture = control->getInteractorBitmap();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getName(), KelAtom(c.picture));
        if (c.enclosing == kNone || c.enclosing == kShell)
            top->decrementRefCount();
        // The control has a count of its own and outlives the dismantling; it is released before
        // the shell.
        dismantleViewTree(shell);
        control->decrementRefCount();
        shell->decrementRefCount();
    }

    KelShell shell;
    // Without a member to look up, a shell and a control each have a default picture of their own.
    EXPECT_EQ(shell.getInteractorBitmap()->getName(), KelAtom("Pal1.24"));
    KelView unbridged;
    unbridged.isControlView(true);
    EXPECT_EQ(unbridged.getInteractorBitmap()->getName(), KelAtom("Pal2.0"));
}

TEST(ViewEntry, CopiesTakeNamesAndEnvironmentButNeverTheShell)
{
    int environment = 0;
    KelViewObj entry(KelAtom("Main View"), KelAtom("KelObject"), &environment);
    KelShell frame;
    entry.setShell(&frame);

    KelViewObj copy(entry);
    EXPECT_EQ(copy.getViewName(), KelAtom("Main View"));
    EXPECT_EQ(copy.getEditedClassName(), KelAtom("KelObject"));
    // The environment is copied as a pointer: both entries refer to the same object.
    EXPECT_EQ(copy.getEnvironment(), &environment);
    EXPECT_EQ(copy.getShell(), nullptr);

    KelShell own;
    KelViewObj assigned;
    // The target gets a shell before the assignment, so the check tells keeping it apart from both
    // taking over the source's and clearing it.
    assigned.setShell(&own);
    assigned = entry;
    EXPECT_EQ(assigned.getViewName(), KelAtom("Main View"));
    EXPECT_EQ(assigned.getShell(), &own) << "an assignment keeps the target's shell";
}

// The entry answers its own class, so that a shell knows it for an entry
// and finds the frame it opened.
TEST(ViewEntry, IsAKelViewObjWhateverClassItEditsAndNamesItsShell)
{
    KelRef<KelViewObj> entry(new KelViewObj(KelAtom("Main View"), KelAtom("KelObject"), nullptr));
    KelObject* object = entry;
    EXPECT_EQ(object->getClassName(), KelAtom("KelViewObj"));
    EXPECT_EQ(entry->getEditedClassName(), KelAtom("KelObject"));
    KelShell frame;
    entry->setShell(&frame);
    // The lookup is given only a plain object pointer: it has to recognise the entry by its class
    // name before it can ask for the frame.
    EXPECT_EQ(KelShell::getMainView(object), &frame);
}

TEST(ViewEntry, OpensNothingForAMissingClassOrDescription)
{
    // One case per obstacle: no class named, a class that does not exist, and an existing class
    // without a view of that name.
    const KelViewObj cases[] = {
        KelViewObj(KelAtom("Main View"), KEL_NIL_ATOM, nullptr),
        KelViewObj(KelAtom("Main View"), KelAtom("NoSuchClass"), nullptr),
        KelViewObj(KelAtom("No Such View"), KelAtom("KelObject"), nullptr),
    };
    // Taken by value, because the array is const and the entry is opened through a copy that can
    // change.
    for (KelViewObj entry : cases) {
        EXPECT_EQ(entry.callEdit(), nullptr);
        EXPECT_EQ(entry.getShell(), nullptr);
    }
}

TEST(ViewEntry, OpensTheClassesViewInAShellInRearrangeModeSizedFromTheDescription)
{
    KelStyle::deleteStyleList();
    KelStyle::initializeStyleList();
    KelViewObj entry(KelAtom("Edit View"), KelAtom("ViewsSampleTarget"), nullptr);
    KelShell* frame = entry.callEdit();
    ASSERT_NE(frame, nullptr);
    // The test's own count keeps the frame valid through the dismantling below, until it is
    // dropped.
    frame->incrementRefCount();
    EXPECT_EQ(entry.getShell(), frame);
    EXPECT_EQ(frame->classNameEdited(), KelAtom("ViewsSampleTarget"));
    EXPECT_FALSE(frame->borderIsShowing()) << "a shell draws no border of its own";
    EXPECT_TRUE(frame->isRearrangeInitiator());
    EXPECT_TRUE(frame->viewIsRearranging());
    EXPECT_EQ(frame->getBounds().width(), 300);
    EXPECT_EQ(frame->getBounds().height(), 200);
    ASSERT_EQ(frame->numChildren(), 1);
    KelView* view = frame->childView(0);
    // Comparing class descriptions shows the exact class of the view; a derived one would have
    // another.
    EXPECT_EQ(view->kelGetMetaObject(), KelMetaObject::getMetaObject(KelAtom("KelView"), true))
        << "made by the description's constructor";
    EXPECT_TRUE(view->marginIsShowing()) << "configured from the parent descriptor";
    EXPECT_EQ(view->getShell(false), frame);
    EXPECT_FALSE(frame->getMenu()) << "its shell names no menu bar";
    dismantleViewTree(frame);
    frame->decrementRefCount();
    // The list goes last, once the views that use its styles have been released.
    KelStyle::deleteStyleList();
}

// The design window shows the menu bar the dialog's shell names, made from
// the class's menus as the running dialog's is.
TEST(ViewEntry, TheOpenedShellHoldsTheMenuBarItsDescriptionNames)
{
    KelStyle::deleteStyleList();
    KelStyle::initializeStyleList();
    KelViewObj entry(KelAtom("Edit View With Menu"), KelAtom("ViewsSampleTarget"), nullptr);
    KelShell* frame = entry.callEdit();
    ASSERT_NE(frame, nullptr);
    frame->incrementRefCount();
    EXPECT_EQ(frame->getMenuName(), KelAtom("Edit Menu"));
    KelRef<KelMenuBar> bar = frame->getMenu();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->kelGetMetaObject(), KelMetaObject::getMetaObject(KelAtom("KelMenuBar"), true));
    // The handle holds a count on the bar, so it is cleared before the tree is dismantled and the
    // bar does not outlast its shell.
    bar = nullptr;
    dismantleViewTree(frame);
    frame->decrementRefCount();
    KelStyle::deleteStyleList();
}
