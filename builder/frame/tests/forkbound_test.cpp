// Dialogs built from the fork's descriptions over real objects: a tree over
// a project element is rooted in it, controls reached through a member (the
// value wizard's current row) show that member's values, and an embedded
// view finds the dialog it names.
#include "frame/bldtools.hpp"
#include "frame/discur.hpp"
#include "frame/toolmgr.hpp"
#include "window/respick.hpp"
#include "window/typemgr.hpp"
#include "wizards/valwiz.hpp"
#include "tests/fixtures/classproject.hpp"
#include "tests/fixtures/boundviews.hpp"
#include "tests/fixtures/dialogscript.hpp"

#include <client.hpp>
#include <collview.hpp>
#include <containe.hpp>
#include <ctreevw.hpp>
#include <deckchan.hpp>
#include <objbtn.hpp>
#include <objview.hpp>
#include <shell.hpp>
#include <strtype.hpp>
#include <viewhooks.hpp>

#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using boundviews::boundTo;

namespace {

void collectTrees(KelView* view, std::vector<KelTreeCtrl*>& found)
{
    if (auto* tree = dynamic_cast<KelTreeCtrl*>(view))
        found.push_back(tree);
    if (auto* container = dynamic_cast<KelContainer*>(view))
        for (long i = 0; i < container->numChildren(); ++i)
            collectTrees(container->childView(i), found);
}

class BoundDialogs : public projtesting::ClassProject {
protected:
    BoundDialogs() : ClassProject(nullptr), fCurrent(&fClient)
    {
        twResetWindows();
        define("TEOrder", "KelObject", { { "KelNum<int>", "count" } });
        openTypes();
    }
    ~BoundDialogs() override
    {
        if (fDialog)
            dialogscript::close(*fDialog, kelCloseCancel);
        fDialog = nullptr;
        twResetWindows();
    }

    // Opens the object's dialog as the client does; the object is kept
    // until the dialog has closed with the test.
    KelShell* open(KelObject* object, const char* dialogName)
    {
        fShown = object;
        twResetMessageBoxes();
        KelDialogArg arg { KelAtom(dialogName) };
        fDialog = fClient.createDialog(object, arg);
        return kelShellOfDialog(fDialog);
    }

    KelLocalClient fClient;
    KelCurrentClientSwitch fCurrent;
    KelRef<KelObject> fShown;
    KelRef<KelDialog> fDialog;
};

// The dependency tool's window shows the dependencies of its element: the
// tree's root is that element.
TEST_F(BoundDialogs, TheDependencyTreeIsRootedInTheToolsElement)
{
    KelRef<KelDependencyTool> tool = new KelDependencyTool(cls("TEOrder"));
    KelShell* shell = open(tool, "Tool View");
    ASSERT_NE(shell, nullptr);
    std::vector<KelTreeCtrl*> trees;
    collectTrees(shell, trees);
    ASSERT_EQ(trees.size(), 1u);
    EXPECT_EQ(trees.front()->getRoot(), static_cast<KelObject*>(cls("TEOrder")));
    EXPECT_TRUE(twLastMessageBoxes().empty());
}

// The wizard's controls on its current row show that row: its caption in
// the caption's field and, on the card of its kind of value, its number.
TEST_F(BoundDialogs, TheValueWizardsControlsShowItsCurrentRow)
{
    KelRef<KelValueWizard> wizard = new KelValueWizard;
    KelRef<KelValueItem> item = new KelValueItem;
    item->fName = KelString("level 2");
    item->fValueType = kelIntegerNumericValueType;
    item->fLongNumericValue = 2L;
    // The current row follows the list's selection.
    wizard->fValueList.addData(KelData(static_cast<const KelProbeObject*>(item.operator->())));
    wizard->fValueList.singleSelectAt(0);
    ASSERT_EQ(static_cast<KelValueItem*>(wizard->fCurrentItem), item.operator->());
    KelShell* shell = open(wizard, "Value Wizard Dialog");
    ASSERT_NE(shell, nullptr);
    auto textOf = [&](const char* field) {
        std::vector<KelView*> found;
        boundTo(shell, KelAtom(field), found);
        auto* shown = found.size() == 1 ? dynamic_cast<KelStringType*>(found.front()) : nullptr;
        const char* text = shown ? static_cast<const char*>(shown->getText()) : nullptr;
        return std::string(text ? text : "");
    };
    EXPECT_EQ(textOf("fName"), "level 2");
    EXPECT_EQ(textOf("fLongNumericValue"), "2");
    std::vector<KelView*> decks;
    boundTo(shell, KelAtom("fValueType"), decks);
    ASSERT_EQ(decks.size(), 1u);
    auto* deck = dynamic_cast<KelDeckChanger*>(decks.front());
    ASSERT_NE(deck, nullptr);
    EXPECT_EQ(deck->getShownCard(), static_cast<short>(kelIntegerNumericValueType));
    EXPECT_TRUE(twLastMessageBoxes().empty());
}

// The tool manager embeds its current category's "Category Tools View" and
// offers a button for its inspector; the category's class describes
// neither control, the builder's ready-made ones stand in.
TEST_F(BoundDialogs, AnEmbeddedViewShowsTheDialogItNames)
{
    KelRef<KelToolMgr> manager = new KelToolMgr;
    KelRef<KelToolCategory> category = new KelToolCategory;
    category->fName = KelString("Layout");
    manager->fToolCategories.add(category);
    manager->fToolCategories.singleSelectAt(0);
    manager->fCurrentCategory = category;
    KelShell* shell = open(manager, "Tool Manager View");
    ASSERT_NE(shell, nullptr);
    std::vector<KelView*> bound;
    boundTo(shell, KelAtom("fCurrentCategory"), bound);
    KelObjectView* embedded = nullptr;
    KelObjectButton* button = nullptr;
    for (KelView* view : bound) {
        if (auto* candidate = dynamic_cast<KelObjectView*>(view))
            embedded = candidate;
        if (auto* candidate = dynamic_cast<KelObjectButton*>(view))
            button = candidate;
    }
    EXPECT_NE(button, nullptr);
    ASSERT_NE(embedded, nullptr);
    EXPECT_EQ(embedded->numChildren(), 1) << "the category's dialog is shown";
    EXPECT_TRUE(twLastMessageBoxes().empty());
}

// The type manager's page offers the four kinds of types by name and
// shows the list of the kind its card number picks.
TEST_F(BoundDialogs, TheTypeManagerShowsTheListOfTheKindChosen)
{
    KelRef<KelTypeMgr> manager = new KelTypeMgr;
    manager->fCardNum = 2;
    KelShell* shell = open(manager, "Type Manager View");
    ASSERT_NE(shell, nullptr);
    std::vector<KelView*> bound;
    boundTo(shell, KelAtom("fCardNum"), bound);
    KelCombobox* kinds = nullptr;
    KelDeckChanger* cards = nullptr;
    for (KelView* view : bound) {
        if (auto* candidate = dynamic_cast<KelCombobox*>(view))
            kinds = candidate;
        if (auto* candidate = dynamic_cast<KelDeckChanger*>(view))
            cards = candidate;
    }
    ASSERT_NE(kinds, nullptr);
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(kinds->getStringList().name(), KelAtom("Builder Type Kinds"));
    KelTypedSeq* names = kinds->getStringList().getSeq();
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->getLength(), 4);
    EXPECT_EQ(cards->getShownCard(), 2);
    std::vector<KelView*> controls;
    boundTo(shell, KelAtom("fAllControls"), controls);
    EXPECT_EQ(controls.size(), 1u);
    EXPECT_TRUE(twLastMessageBoxes().empty());
}

void collectCursorViews(KelView* view, std::vector<KelDisplayCursor*>& found)
{
    if (auto* shown = dynamic_cast<KelDisplayCursor*>(view))
        found.push_back(shown);
    if (auto* container = dynamic_cast<KelContainer*>(view))
        for (long i = 0; i < container->numChildren(); ++i)
            collectCursorViews(container->childView(i), found);
}

// The cursor picker's preview is the cursor list's own view, which follows
// the list's current element.
TEST_F(BoundDialogs, TheCursorPickersPreviewFollowsTheCurrentCursor)
{
    KelRef<KelCursorPicker> picker = new KelCursorPicker;
    KelRef<KelCursors> cursors = new KelCursors;
    KelRef<KelCursorEl> first = new KelCursorEl(KelAtom("hand"));
    cursors->fCurrentCursorEl = first;
    picker->fCursors = cursors;
    KelShell* shell = open(picker, "Picker View");
    ASSERT_NE(shell, nullptr);
    std::vector<KelDisplayCursor*> previews;
    collectCursorViews(shell, previews);
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(static_cast<KelCursorEl*>(previews.front()->fCursorEl), first.operator->());
    KelRef<KelCursorEl> second = new KelCursorEl(KelAtom("arrow"));
    cursors->fCurrentCursorEl = second;
    EXPECT_EQ(static_cast<KelCursorEl*>(previews.front()->fCursorEl), second.operator->());
    EXPECT_TRUE(twLastMessageBoxes().empty());
}

} // namespace
