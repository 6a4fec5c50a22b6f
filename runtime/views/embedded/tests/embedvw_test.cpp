// The embedded view: Tab and Shift+Tab through the views it collected,
// inside a top-level dialog and nested in another embedded view; buttons
// bound to environment object 0 calling the shell; environment paths; the
// safe forms of a wrong editor class and of an environment object without
// a meta-object; the right-click popup passed up; and the toolbar layout's
// rows.
#include <button.hpp>
#include <embedvw.hpp>
#include <glue.hpp>
#include <style.hpp>
#include <shell.hpp>

#include "ranges/tests/parentwindow.hpp"
#include "tests/fixtures/sampleitem.hpp"
#include "tests/fixtures/viewtree.hpp"

#include <array.hpp>
#include <edit.hpp>
#include <keldebug.hpp>
#include <seq.hpp>
#include <table.hpp>

#include <platform/messages.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A view bound like an editor view: it carries a tab number and can be
// pressed, which hands a value to its editor as a button's click does.
class Field : public KelView, public KelBridge {
public:
    // The default of -1 keeps a field out of the tab order, so tests that only press a field need
    // not number it.
    explicit Field(short order = -1) { setTabOrder(order); }
    KelBridge* getBridge() override { return this; }
    KelInteractor* getInteractor() override { return this; }
    void press() { sendToEditor(KelData(0L), false); }
};

// A view whose class has no meta-object.
class Nameless : public KelView {
public:
    KelMetaObject* kelGetMetaObject() const override { return nullptr; }
    const KelAtom& getClassName() const override { return fName; }
    KelAtom fName { "Nameless" };
};

// A plain container that counts the popups asked of it.
class Holder : public KelContainer {
public:
    bool popupMenu(KelPoint) override
    {
        ++fPopups;
        return true;
    }
    int fPopups { 0 };
};

// Global because the report hook is a plain function and has no object to count in.
int gReports = 0;
// Reported in the debug flavour only.
constexpr int kOneReport = KEL_DEBUG_ONLY(1 +) 0;
void countReport(const char*, int, const char*, const char*)
{
    ++gReports;
}

// Counts the reports made during its own lifetime. The destructor clears the hook instead of
// restoring an earlier one, so two counters must not overlap, and copying is barred because a
// dying copy would unhook the original.
class ReportCounter {
public:
    ReportCounter()
    {
        gReports = 0;
        kel::debug::setReportHook(countReport);
    }
    ~ReportCounter() { kel::debug::setReportHook(nullptr); }
    ReportCounter(const ReportCounter&) = delete;
    ReportCounter& operator=(const ReportCounter&) = delete;
};

// A shell whose main view is an embedded view; views are added, then the
// dialog is mapped and its editor made.
class EmbeddedDialog : public ::testing::Test {
protected:
    // Builds the tree but neither shows nor maps it, so a test can still add and configure views
    // before bind(). The focus view is static and outlives a test, so it is reset here. The
    // references taken on the shell and the shown object keep both alive until TearDown gives them
    // back.
    void SetUp() override
    {
        KelView::fCurrentFocusView = nullptr;
        fShown = new ViewsSampleItem("shown");
        fShown->incrementRefCount();
        fShell = new KelShell;
        fShell->incrementRefCount();
        fMain = new KelEmbeddedView;
        fMain->setEditorName(KelAtom("KelContainerEditor"));
        fShell->insertChild(fMain);
    }
    // The order matters: the focus pointer is cleared before the views it may point at go away,
    // editing stops while the tree still stands, and the tree is taken apart before the shell's
    // reference is dropped. One test also calls this in mid-body, followed by SetUp, which assigns
    // all three members anew.
    void TearDown() override
    {
        KelView::fCurrentFocusView = nullptr;
        if (fMain->getEditor())
            fMain->stopEditing();
        dismantleViewTree(fShell);
        fShell->decrementRefCount();
        fShown->decrementRefCount();
    }
    template <class V>
    V* add(KelContainer& into, V* view)
    {
        view->showView();
        into.insertChild(view);
        return view;
    }
    // Call this after the children have been added and configured, since making the container's
    // editor also makes theirs. The views are shown and mapped first. The result is null when the
    // main view's editor class is not a container editor, and that null is then what the shell is
    // given.
    KelEditor* bind()
    {
        fShell->showView();
        fMain->showView();
        fMain->mapParent(fShell, nullptr, nullptr);
        // Views without an object to show are disabled.
        KelRef<KelObject> shown(fShown);
        // The shell owns the dialog's editor, as for a dialog the local
        // client builds.
        KelEditor* editor = fMain->makeEditor(nullptr, shown, KelAtom("ViewsSampleItem"), -1);
        fShell->setEditor(editor);
        return editor;
    }
    // The view the focus moves to from `from` in the direction.
    static KelView* tab(KelView* from, KelAccDirection direction)
    {
        // The move starts from the focused view, so the focus is placed first. The answer is read
        // from the static focus pointer afterwards; what tabToNextView leaves in next is not used.
        from->setFocus();
        KelView* next = nullptr;
        from->tabToNextView(direction, next);
        return static_cast<KelView*>(KelView::fCurrentFocusView);
    }

    KelShell* fShell { nullptr };
    KelEmbeddedView* fMain { nullptr };
    ViewsSampleItem* fShown { nullptr };
};

} // namespace

TEST_F(EmbeddedDialog, TabAndShiftTabFollowTheTabNumbersAndWrapInATopLevelDialog)
{
    // Added out of tab order: the numbers decide, not the children's order.
    Field* c = add(*fMain, new Field(2));
    Field* a = add(*fMain, new Field(0));
    Field* b = add(*fMain, new Field(1));
    Field* off = add(*fMain, new Field(-1));
    ASSERT_NE(bind(), nullptr);
    // The view numbered -1 does not count towards the range, otherwise the first tab would be -1
    // and not 0.
    EXPECT_EQ(fMain->getFirstTab(), 0);
    EXPECT_EQ(fMain->getLastTab(), 2);

    struct Case {
        const char* what;
        Field* from;
        KelAccDirection direction;
        Field* disabled;
        Field* expected;
    };
    const Case cases[] = {
        { "Tab from the first", a, kelAccDown, nullptr, b },
        { "Tab", b, kelAccDown, nullptr, c },
        { "Tab from the last wraps to the first", c, kelAccDown, nullptr, a },
        { "Shift+Tab from the first wraps to the last", a, kelAccUp, nullptr, c },
        { "Shift+Tab", c, kelAccUp, nullptr, b },
        { "a disabled view is passed over", a, kelAccDown, b, c },
        { "backwards too", c, kelAccUp, b, a },
        { "a view out of the order goes to the first", off, kelAccDown, nullptr, a },
    };
    // A view is disabled for one case only and enabled again after it, so the cases do not depend
    // on each other. With b disabled, Tab from a (0) skips 1 and lands on c (2).
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        if (t.disabled)
            t.disabled->disableView();
        EXPECT_EQ(tab(t.from, t.direction), t.expected);
        if (t.disabled)
            t.disabled->enableView();
    }
}

TEST_F(EmbeddedDialog, TabLeavesANestedEmbeddedViewAndGoesOnOutside)
{
    Field* a = add(*fMain, new Field(0));
    auto* inner = add(*fMain, new KelEmbeddedView);
    inner->setEditorName(KelAtom("KelContainerEditor"));
    // Number 1 puts the whole nested view between a (0) and b (2). Numbering starts again at 0
    // inside it, so the overall order is a, d, e, b.
    inner->setTabOrder(1);
    Field* d = add(*inner, new Field(0));
    Field* e = add(*inner, new Field(1));
    Field* b = add(*fMain, new Field(2));
    ASSERT_NE(bind(), nullptr);
    // The three are a, the nested view itself and b; d and e are counted by the nested view alone.
    EXPECT_EQ(fMain->getEditorViewList()->getLength(), 3) << "the inner views register with the inner view";
    EXPECT_EQ(inner->getEditorViewList()->getLength(), 2);

    struct Case {
        const char* what;
        Field* from;
        KelAccDirection direction;
        Field* expected;
    };
    const Case cases[] = {
        { "into the nested view, at its first", a, kelAccDown, d },
        { "inside it", d, kelAccDown, e },
        { "out of its last, on outside", e, kelAccDown, b },
        { "back into it at its last", b, kelAccUp, e },
        { "out of its first, back outside", d, kelAccUp, a },
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        EXPECT_EQ(tab(t.from, t.direction), t.expected);
    }
}

TEST_F(EmbeddedDialog, AnEmbeddedViewWithoutTabTargetsTakesNoFocus)
{
    add(*fMain, new Field(-1));
    ASSERT_NE(bind(), nullptr);
    EXPECT_FALSE(fMain->canReceiveFocus());
    // An empty tab range shows as a last number below the first, so code that walks from first to
    // last must allow for that.
    EXPECT_LT(fMain->getLastTab(), fMain->getFirstTab());
}

TEST_F(EmbeddedDialog, ButtonsBoundToEnvironmentObjectZeroCallTheShell)
{
    struct Case {
        const char* function;
        long environmentId;
        long reason;
    };
    const Case cases[] = {
        { "okView", 0, kelOKCallback },
        { "cancelView", 0, kelCancelCallback },
        { "okView", 7, kelOKCallback }, // beyond the list: entry 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.function) + " " + std::to_string(c.environmentId));
        // Each case gets a new shell, because the callback reason stays on the shell once a button
        // has set it. The tree from the final case is left for the framework's own TearDown call.
        TearDown();
        SetUp();
        Field* button = add(*fMain, new Field);
        button->setDataType(KelAtom("KelFunction"));
        button->setFieldName(KelAtom(c.function));
        button->setEditorName(KelAtom("KelEditor"));
        button->setEnvObjectId(c.environmentId);
        ASSERT_NE(bind(), nullptr);
        EXPECT_EQ(static_cast<KelView*>(fMain->getEnvironmentObject(0)), fShell) << "an empty entry is the shell";
        ASSERT_NE(button->getEditor(), nullptr);
        EXPECT_TRUE(button->getEditor()->hasOwnObject());
        // A reason of -1 means that no callback has run yet. Checking it here proves that the
        // reason seen below comes from the press and not from binding.
        EXPECT_EQ(fShell->getCallbackReason(), -1);
        button->press();
        EXPECT_EQ(fShell->getCallbackReason(), c.reason);
    }
}

TEST_F(EmbeddedDialog, AnEnvironmentPathGivesItsViewTheIndexAndOneNamingNoViewLeavesTheShell)
{
    add(*fMain, new Field);
    Field* target = add(*fMain, new Field);
    Field* button = add(*fMain, new Field);
    button->setDataType(KelAtom("KelFunction"));
    button->setFieldName(KelAtom("okView"));
    button->setEditorName(KelAtom("KelEditor"));
    button->setEnvObjectId(1);

    // Entry 0 reaches child 1 of this view; entry 1 child 7, which is none.
    auto* paths = new KelTypedSeq(kelShortType, 8, true);
    // The values form two groups of four that differ only in the third number, the child. Child 1
    // is target, the second field added; 7 lies beyond the three children of the main view.
    for (short value : { 9, 0, 1, -1, 9, 0, 7, -1 })
        paths->pushValue(KelData(value));
    KelTable descriptor;
    descriptor.set(KelAtom("Editor Name"), KelData(KelAtom("KelContainerEditor")));
    KelTable local;
    local.set(KelAtom("Environment Path List"), KelData(paths));
    // The children are this test's, not the description's.
    fMain->descriptorChildren(false);
    fMain->setProperties(descriptor, local, false);
    // The index is assigned while the properties are read, before the view is mapped or has an
    // editor.
    EXPECT_EQ(target->getEnvIndex(), 0);

    ASSERT_NE(bind(), nullptr);
    EXPECT_EQ(static_cast<KelView*>(fMain->getEnvironmentObject(0)), target);
    // The path that found no view leaves its entry to the shell, which is why the button bound to
    // object 1 still reaches okView there.
    EXPECT_EQ(static_cast<KelView*>(fMain->getEnvironmentObject(1)), fShell);
    button->press();
    EXPECT_EQ(fShell->getCallbackReason(), kelOKCallback);
    // Asking directly for an index beyond the list gives null. This differs from a button's own
    // environment number, where 7 fell back to entry 0.
    EXPECT_TRUE(fMain->getEnvironmentObject(5).isNull());
}

TEST_F(EmbeddedDialog, AWrongEditorClassOrAnEnvironmentObjectWithoutClassLeavesNoEditor)
{
    {
        ReportCounter reports;
        // KelEditor is a valid editor class but no container editor, so bind() has to give up on
        // the main view.
        fMain->setEditorName(KelAtom("KelEditor"));
        EXPECT_EQ(bind(), nullptr) << "no container editor: nothing is cast";
        EXPECT_EQ(fMain->getEditor(), nullptr);
        // kOneReport is 1 + 0 where KEL_DEBUG_ONLY keeps its argument and plain 0 where it drops
        // it, so the same check holds in both flavours.
        EXPECT_EQ(gReports, kOneReport);
        // bind() had already mapped the view before the editor failed. The mapping is undone here
        // because the second half maps it again after adding more children.
        fMain->unmapParent();
    }
    fMain->setEditorName(KelAtom("KelContainerEditor"));
    Field* plain = add(*fMain, new Field);
    Field* button = add(*fMain, new Field);
    button->setDataType(KelAtom("KelFunction"));
    button->setFieldName(KelAtom("okView"));
    button->setEditorName(KelAtom("KelEditor"));
    button->setEnvObjectId(1);
    auto* nameless = add(*fMain, new Nameless);
    fShell->showView();
    fMain->mapParent(fShell, nullptr, nullptr);
    // Index 1 is the number the button was given above, so its environment object is now the view
    // without a meta-object. Adding the same view again must return the same index and not append
    // a second entry.
    EXPECT_EQ(fMain->addEnvironmentObject(KelRef<KelView>(nameless)), 1);
    EXPECT_EQ(fMain->addEnvironmentObject(KelRef<KelView>(nameless)), 1) << "added once";
    // A new counter starts from zero; the first one ended with its block and took its hook with
    // it.
    ReportCounter reports;
    KelRef<KelObject> none;
    KelEditor* editor = fMain->makeEditor(nullptr, none, KelAtom(), -1);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(button->getEditor(), nullptr) << "no class: no editor, not even the container's";
    EXPECT_EQ(gReports, kOneReport);
    EXPECT_EQ(plain->getEditor(), editor) << "a bridge that made none shares the container's";
    // The button has no editor at this point, so the press must be harmless and leave the shell's
    // callback reason at -1.
    button->press();
    EXPECT_EQ(fShell->getCallbackReason(), -1);
    // Unlike bind(), this test never calls setEditor on the shell, so the editor must have reached
    // it through makeEditor.
    EXPECT_EQ(fShell->getEditor(), editor) << "the shell owns the main view's editor, as through the dialog hook";
}

// A row of an object list: the view edits an array at an index, and its
// fields show that element. An array hands its elements out as plain
// objects, not as probe objects.
TEST_F(EmbeddedDialog, AtAnIndexOfAnArrayItsFieldsEditThatElement)
{
    Field* label = add(*fMain, new Field);
    label->setDataType(KelAtom("KelString"));
    label->setFieldName(KelAtom("fLabel"));
    label->setEditorName(KelAtom("KelEditor"));
    KelRef<KelObjectDataArray> rows(new KelObjectDataArray);
    // These references keep the items alive for the pointer comparisons below, independently of
    // the array.
    std::vector<KelRef<ViewsSampleItem>> items;
    for (const char* name : { "first", "second" }) {
        items.emplace_back(new ViewsSampleItem(name));
        // The casts go from the reference to the raw item and then to its probe base, which
        // selects the KelData constructor for probe objects. The type check after the loop shows
        // that the array still returns a plain object type.
        rows->addData(KelData(static_cast<const KelProbeObject*>(static_cast<ViewsSampleItem*>(items.back()))));
    }
    ASSERT_EQ(rows->elementAt(0).getType(), kelObjectType);
    fShell->showView();
    fMain->showView();
    fMain->mapParent(fShell, nullptr, nullptr);
    struct Case {
        long index;
        ViewsSampleItem* shown;
    };
    // Index 1 comes before 0, so an editor that ignored the index would fail at once. Index 2 is
    // one past the end: the view and its field still get editors, but the field's editor has no
    // parent object.
    const Case cases[] = { { 1, items[1] }, { 0, items[0] }, { 2, nullptr } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        KelRef<KelObject> edited(static_cast<KelObject*>(static_cast<KelObjectDataArray*>(rows)));
        ASSERT_NE(fMain->makeEditor(nullptr, edited, KelAtom("KelObjectDataArray"), c.index), nullptr);
        ASSERT_NE(label->getEditor(), nullptr);
        EXPECT_EQ(static_cast<KelObject*>(label->getEditor()->getParentObject()), static_cast<KelObject*>(c.shown));
        // Ends this round's editing so that the next index starts with a new editor.
        fMain->stopEditing();
    }
}

TEST_F(EmbeddedDialog, ARightClickWithoutAPopupNameAsksTheParent)
{
    // This tree is separate from the fixture's shell, so the test holds its own reference and
    // dismantles it at the end; TearDown does not reach it.
    auto* holder = new Holder;
    holder->incrementRefCount();
    auto* inner = new KelEmbeddedView;
    holder->insertChild(inner);
    // The true comes from Holder: the view has no popup name of its own and passes on its parent's
    // answer.
    EXPECT_TRUE(inner->popupMenu(KelPoint(3, 4)));
    EXPECT_EQ(holder->fPopups, 1);
    EXPECT_TRUE(inner->isEmbeddedView(true)) << "inside a container that is no shell";
    EXPECT_FALSE(fMain->isEmbeddedView(true)) << "directly in its shell";
    dismantleViewTree(holder);
    holder->decrementRefCount();
}

TEST(EmbeddedViewProperties, TheOlderPopupKeyTheHelpFileAndTheTypeName)
{
    struct Case {
        const char* popupKey;
        const char* expected;
    };
    // Both keys fill the same popup name. With neither present the name is empty.
    const Case cases[] = {
        { "Right-Click Popup Name", "Menu A" },
        { "Popup View/Menu Name", "Menu A" },
        { nullptr, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popupKey ? c.popupKey : "none");
        KelEmbeddedView view;
        KelTable descriptor;
        if (c.popupKey)
            descriptor.set(KelAtom(c.popupKey), KelData(KelAtom("Menu A")));
        descriptor.set(KelAtom("HFile"), KelData(KelAtom("help.hlp")));
        KelTable local;
        view.setProperties(descriptor, local, false);
        EXPECT_STREQ(view.getPopupName().str(), c.expected);
        EXPECT_TRUE(view.hasHelpFile());
        EXPECT_STREQ(view.getHelpFile().str(), "help.hlp");

        // getProperties returns a reference to a table that the caller has to free, so its address
        // goes straight into a unique_ptr.
        const std::unique_ptr<KelTable> written(&view.getProperties(false));
        EXPECT_EQ(static_cast<long>(written->get(KelAtom("KelStructType"))), 1);
        // The popup is written under this key even when it was read from the other one, and the
        // key is left out when there is no popup name.
        EXPECT_EQ(written->entryExists(KelAtom("Right-Click Popup Name")), c.popupKey != nullptr);
    }
}

namespace {

// Overriding buttonPressed replaces the button's normal action with a count, so a press needs no
// editor or callback to be seen.
class PressCounter : public KelButtonView {
public:
    void buttonPressed() override { ++fPressed; }
    int fPressed { 0 };
};

// Both buttons use the default-button behaviour, and only the one created with isDefault is the
// named default. The properties are read and the view shown before the caller inserts it.
PressCounter* pushButton(const char* caption, bool isDefault)
{
    KelTable instance;
    instance.set(KelAtom("Is Default Button"), KelData(isDefault));
    instance.set(KelAtom("Uses Default Button"), KelData(true));
    instance.set(KelAtom("Caption"), KelData(KelString(caption)));
    KelTable local;
    auto* button = new PressCounter;
    button->setProperties(instance, local, false);
    button->showView();
    return button;
}

} // namespace

TEST(EmbeddedDialogButtons, FocusOnAFieldGivesEnterBackToTheNamedDefaultButton)
{
    twResetWindows();
    // The style list is global. It is emptied and rebuilt here so the buttons find a system style,
    // and deleted again at the end so that nothing carries over to another test.
    KelStyle::deleteStyleList();
    KelStyle::initializeStyleList();
    KelStyle::updateSystemStyle();
    KelView::fCurrentFocusView = nullptr;
    RangeParentWindow parent;
    parent.open(300, 200);
    auto* dialog = new KelEmbeddedView;
    PressCounter* ok = pushButton("OK", true);
    PressCounter* other = pushButton("Other", false);
    auto* field = new Field(0);
    ok->setBoundsValue(KelRect(10, 10, 90, 40));
    other->setBoundsValue(KelRect(100, 10, 180, 40));
    field->setBoundsValue(KelRect(10, 60, 180, 80));
    field->showView();
    // The children go in before the dialog is placed in the open window, so the shell must pick up
    // ok as its default button when the finished dialog arrives.
    for (KelView* v : std::initializer_list<KelView*> { ok, other, field })
        dialog->insertChild(v);
    parent.insert(dialog, KelRect(0, 0, 300, 200));
    KelShell& shell = *parent.fTop;
    ASSERT_EQ(static_cast<KelView*>(shell.getDefaultBtn()), ok);

    // Focusing other changes only the current default; getDefaultBtn still names ok, and that is
    // what the shell returns to once a view that is no push button gains the focus.
    other->focus(kelFocusGained);
    EXPECT_EQ(static_cast<KelView*>(shell.getCurrentDefaultBtn()), other) << "a focused push button acts as default";
    field->focus(kelFocusGained);
    EXPECT_EQ(static_cast<KelView*>(shell.getCurrentDefaultBtn()), ok);

    KelKeyInfo enter;
    enter.fMessage = WM_CHAR;
    enter.fKey = '\r';
    // The key is given to the field, not to a button. The field reports it as handled because the
    // shell's current default, ok again by now, takes the press.
    EXPECT_TRUE(field->key(enter));
    EXPECT_EQ(ok->fPressed, 1);
    EXPECT_EQ(other->fPressed, 0);

    // Unmapped, the named button is no default: Enter presses nothing.
    ok->unmapParent();
    EXPECT_TRUE(shell.getCurrentDefaultBtn().isNull());
    KelView::fCurrentFocusView = nullptr;
    parent.close(nullptr);
    KelStyle::deleteStyleList();
    twResetWindows();
}

// ---- the toolbar layout

namespace {

// The cast gives both branches of the conditional one type. Only the size matters to the layout
// tests, so the view starts at 0, 0 and is shown before it is inserted.
KelView* sized(long width, long height, bool separator = false)
{
    KelView* view = separator ? static_cast<KelView*>(new KelGlueView) : new KelView;
    view->setBoundsValue(KelRect(0, 0, width, height));
    view->showView();
    return view;
}

// Writes one character per child: a bar where a row ends after that child and a dot elsewhere. Two
// rows of two and one views therefore read ".|.".
std::string rowsOf(KelToolbarEmbeddedView& bar)
{
    std::string out;
    for (long i = 0; i < bar.numChildren(); ++i)
        out += bar.getWrap(i) ? '|' : '.';
    return out;
}

} // namespace

TEST(ToolbarLayout, ChildrenWrapIntoRowsAtSeparatorsOrBeforeTheViewThatOverflows)
{
    struct Case {
        const char* what;
        const char* children; // v: a view 20 wide, s: a separator 6 wide
        long width;
        long rows;
        const char* wraps;
    };
    // Three views need exactly 60, so 60 fits and 59 moves the third down. In "vvsvv" the fourth
    // child would reach 20+20+6+20 = 66, over 50, so the row ends at the separator. In "vsvvv" the
    // first break does the same, but the next row overflows at 60 with no separator since that
    // break, so it ends just before the overflowing view.
    const Case cases[] = {
        { "all fit", "vvv", 60, 1, "..." },
        { "one short: the last goes down", "vvv", 59, 2, ".|." },
        { "narrower than one view: a row each", "vvv", 5, 3, "||." },
        { "the break goes at the separator", "vvsvv", 50, 2, "..|.." },
        { "a separator further back than the last break is not used", "vsvvv", 50, 3, ".|.|." },
        { "width 0", "vv", 0, 2, "|." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KelToolbarEmbeddedView bar;
        bar.incrementRefCount();
        for (const char* p = c.children; *p; ++p)
            bar.insertChild(*p == 's' ? sized(6, 20, true) : sized(20, 20));
        EXPECT_EQ(bar.wrapToolBar(c.width), c.rows);
        EXPECT_EQ(rowsOf(bar), c.wraps);
        dismantleViewTree(&bar);
        bar.decrementRefCount();
    }
}

TEST(ToolbarLayout, EveryChildKeepsItsWrapFlagHoweverMany)
{
    KelToolbarEmbeddedView bar;
    bar.incrementRefCount();
    // 300 is more than one byte can number, so flags kept in a fixed or byte-sized store would
    // show up here.
    constexpr long kChildren = 300;
    for (long i = 0; i < kChildren; ++i)
        bar.insertChild(sized(10, 10));
    EXPECT_EQ(bar.wrapToolBar(5), kChildren) << "a row for each";
    for (long i = 0; i < kChildren - 1; ++i)
        ASSERT_TRUE(bar.getWrap(i)) << i;
    // The flag means a break after the child, so the last child never has one; that is why the
    // loop above stops one short.
    EXPECT_FALSE(bar.getWrap(kChildren - 1));
    EXPECT_EQ(bar.CalcSize().y, kChildren * 10);
    dismantleViewTree(&bar);
    bar.decrementRefCount();
}

TEST(ToolbarLayout, AHiddenSeparatorAtABreakLeavesAGapOfItsWidth)
{
    KelToolbarEmbeddedView bar;
    bar.incrementRefCount();
    // The first layout is the board's; the rows come after it.
    bar.setBounds(KelRect(0, 0, 100, 100), true, true, false);
    ASSERT_TRUE(bar.isLaidOut());
    KelView* first = sized(20, 10);
    KelView* separator = sized(6, 10, true);
    KelView* second = sized(20, 14);
    bar.insertChild(first);
    bar.insertChild(separator);
    bar.insertChild(second);
    // The first view and the separator take 26; the second view would bring that to 46, over 30,
    // so the row ends at the separator, child 1.
    EXPECT_EQ(bar.wrapToolBar(30), 2);
    EXPECT_EQ(rowsOf(bar), ".|.");
    // The width is that of the widest row without the separator, 20. The separator's width of 6
    // turns into height between the rows: 10 + 6 + 14 = 30.
    EXPECT_EQ(bar.CalcSize(), KelPoint(20, 10 + 6 + 14));
    // CalcSize only measures. It is this call that moves the children and hides the separator at
    // the break.
    bar.setBounds(KelRect(0, 0, 30, 40), true, true, false);
    EXPECT_FALSE(separator->viewIsShowing());
    // The rows start inside the margin and border of the bar's style.
    const long left = bar.getMarginWidth() + bar.getBorderThickness();
    const long top = bar.getMarginHeight() + bar.getBorderThickness();
    EXPECT_EQ(first->getBounds(), KelRect(left, top, left + 20, top + 10));
    EXPECT_EQ(second->getBounds(), KelRect(left, top + 16, left + 20, top + 30)) << "below the gap and the first row";
    dismantleViewTree(&bar);
    bar.decrementRefCount();
}

namespace {

// A control bar as the toolbar layout sees it through its links.
struct FakeBar {
    long flags { 0 };
    long mru { 40 };
    long recorded { -1 };
    KelPoint fixed { 0, 0 };
};
// The links are lambdas without captures, so they find the current bar here. It has to be set
// before a toolbar asks a link for anything.
FakeBar* gBar = nullptr;

// Swaps the global links for ones that read gBar and puts the saved set back when it goes out of
// scope, even if an assertion returns early.
class BarLinks {
public:
    BarLinks()
    {
        KelToolbarBarLinks& links = kelToolbarBarLinks();
        fSaved = links;
        links.flags = [](KelControlBarView*) { return gBar->flags; };
        links.mruWidth = [](KelControlBarView*) { return gBar->mru; };
        links.setMruWidth = [](KelControlBarView*, long width) { gBar->recorded = width; };
        links.fixedLayout = [](KelControlBarView*, bool, bool) { return gBar->fixed; };
    }
    ~BarLinks() { kelToolbarBarLinks() = fSaved; }
    BarLinks(const BarLinks&) = delete;
    BarLinks& operator=(const BarLinks&) = delete;

private:
    KelToolbarBarLinks fSaved;
};

} // namespace

TEST(ToolbarLayout, TheDockingModeOrTheLengthChoosesTheWrappingWidth)
{
    using T = KelToolbarEmbeddedView;
    struct Case {
        const char* what;
        unsigned long mode;
        long length;
        long flags;
        KelPoint size;
        long recorded;
    };
    // The three views are 20 by 20. In one row they are 60 by 20, one to a row 20 by 60, and a
    // width of 40 or 45 holds two, giving 40 by 40. A length down of 40 allows two rows, which
    // also leads to 40 across. The width is recorded only when the commit flag meets a bar that is
    // both floating and dynamic; there it is 20, the width just calculated.
    const Case cases[] = {
        { "docked horizontally: one row", T::kelLayoutHorizontalDock, -1, 0, KelPoint(60, 20), -1 },
        { "docked vertically: a row each", T::kelLayoutVerticalDock, -1, 0, KelPoint(20, 60), -1 },
        { "the most recently used width", T::kelLayoutMRUWidth, -1, 0, KelPoint(40, 40), -1 },
        { "a length across", T::kelLayoutHorizontal, 45, 0, KelPoint(40, 40), -1 },
        { "a length down", T::kelLayoutLengthInY, 40, 0, KelPoint(40, 40), -1 },
        { "floating, no length: the recent width", 0, -1, T::kelBarFloating, KelPoint(40, 40), -1 },
        { "a fixed-size bar does not wrap", T::kelLayoutVerticalDock, -1, T::kelBarFixedSize, KelPoint(60, 20), -1 },
        { "committed on a floating dynamic bar", T::kelLayoutVerticalDock | T::kelLayoutCommit, -1,
          T::kelBarFloating | T::kelBarDynamicSize, KelPoint(20, 60), 20 },
        { "committed on a docked one", T::kelLayoutVerticalDock | T::kelLayoutCommit, -1, T::kelBarDynamicSize,
          KelPoint(20, 60), -1 },
    };
    FakeBar bar;
    gBar = &bar;
    BarLinks links;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The bar is reset in place, so gBar keeps pointing at it.
        bar = FakeBar {};
        bar.flags = c.flags;
        // The cast pointer serves only as a token. The replaced links ignore their argument and
        // read gBar, and the object must not be used as a real control bar.
        KelToolbarEmbeddedView toolbar(reinterpret_cast<KelControlBarView*>(&bar));
        toolbar.incrementRefCount();
        for (int i = 0; i < 3; ++i)
            toolbar.insertChild(sized(20, 20));
        EXPECT_EQ(toolbar.CalcLayout(c.mode, c.length), c.size);
        EXPECT_EQ(bar.recorded, c.recorded);
        dismantleViewTree(&toolbar);
        toolbar.decrementRefCount();
    }

    // The bar's own fixed layout is the least; a dynamic request without a
    // length or docking side is the fixed layout.
    bar = FakeBar {};
    bar.fixed = KelPoint(100, 30);
    KelToolbarEmbeddedView toolbar(reinterpret_cast<KelControlBarView*>(&bar));
    toolbar.incrementRefCount();
    for (int i = 0; i < 3; ++i)
        toolbar.insertChild(sized(20, 20));
    // The single row would need only 60 by 20, so the bar's 100 by 30 decides both dimensions.
    EXPECT_EQ(toolbar.CalcFixedLayout(false, true), KelPoint(100, 30));
    // With the bar's own size at zero the minimum no longer hides the rows, and the next two
    // results come from the children alone.
    bar.fixed = KelPoint(0, 0);
    EXPECT_EQ(toolbar.CalcDynamicLayout(-1, T::kelLayoutHorizontalDock), KelPoint(60, 20)) << "fixed, across";
    EXPECT_EQ(toolbar.CalcDynamicLayout(-1, T::kelLayoutVerticalDock), KelPoint(20, 60)) << "fixed, down";
    dismantleViewTree(&toolbar);
    toolbar.decrementRefCount();
    gBar = nullptr;
}

TEST(EmbeddedViewProperties, TheSheetOffersTheDialogsAndMenusOfTheClassAsPopups)
{
    KelEmbeddedView view;
    KelTable stored;
    // The data type selects the class whose dialogs and menus fill the list; without it there
    // would be no such names to offer.
    stored.set(KelAtom("Data Type"), KelData(KelAtom("ViewsPopupSample")));
    stored.set(KelAtom("Right-Click Popup Name"), KelData(KelAtom("Sample Menu")));
    KelTable local;
    view.setProperties(stored, local, false);
    const std::unique_ptr<KelTable> sheet(&view.getProperties(true));
    ASSERT_EQ(sheet->getType(KelAtom("Right-Click Popup Name")), kelSeqType);
    // The list still belongs to the sheet, so this pointer is good only while the sheet holds it.
    auto* choices = static_cast<KelTypedSeq*>(sheet->get(KelAtom("Right-Click Popup Name")));
    ASSERT_GE(choices->getLength(), 3);
    EXPECT_STREQ(static_cast<KelAtom>(choices->get(0)).str(), "(None)");
    // The names are joined so that one search covers the list wherever the dialog stands in it.
    // Entry 0 is skipped because it is the fixed "(None)".
    std::string names;
    for (long i = 1; i < choices->getLength(); ++i)
        names += std::string(i > 1 ? "," : "") + static_cast<KelAtom>(choices->get(i)).str();
    EXPECT_NE(names.find("Sample Dialog"), std::string::npos) << names;
    // A selection of at least 1 rules out "(None)" before the entry is compared by name.
    ASSERT_GE(choices->selected(), 1);
    EXPECT_STREQ(static_cast<KelAtom>(choices->get(choices->selected())).str(), "Sample Menu");

    // Read back from the sheet: the selected entry, "(None)" for none.
    KelTable edited;
    edited.set(KelAtom("Data Type"), KelData(KelAtom("ViewsPopupSample")));
    // The list moves over: each table frees what it holds.
    edited.set(KelAtom("Right-Click Popup Name"),
               KelData(static_cast<KelTypedSeq*>(sheet->steal(KelAtom("Right-Click Popup Name")))));
    // In edit mode the popup name is taken from the selected entry of the list, where the stored
    // form held a plain name.
    view.setProperties(edited, local, true);
    EXPECT_STREQ(view.getPopupName().str(), "Sample Menu");
    // Fetched again from the edited table, which holds the list now that it has been taken out of
    // the sheet.
    choices = static_cast<KelTypedSeq*>(edited.get(KelAtom("Right-Click Popup Name")));
    choices->select(0);
    view.setProperties(edited, local, true);
    EXPECT_STREQ(view.getPopupName().str(), "");
}
