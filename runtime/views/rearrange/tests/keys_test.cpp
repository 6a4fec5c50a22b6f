// The keys of rearrange mode as a table: arrows selecting with wrap-around
// past hidden children, Up then Down coming back, shifted arrows moving a
// view between the two reorder signals, Delete and its undo, the beeps of
// what cannot be done; and the popup menu's Delete doing the same.
#include "rearrange/tests/rrfixture.hpp"

#include <rrcommands.hpp>
#include <rrpopup.hpp>
#include <viewcommand.hpp>

#include <metaobj.hpp>
#include <seq.hpp>
#include <table.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using rrtest::RRDialog;
using Lines = std::vector<std::string>;

class RRKeys : public RRDialog {
public:
    // Replaces the selection and empties the log at the end, so what a test reads afterwards comes
    // from its keys and not from this setup.
    void select(const std::vector<KelView*>& views)
    {
        KelRRInfo& info = KelContainer::fRRInfo;
        info.notify(true);
        // Adding a view keeps those already selected, so the old selection has to go first.
        fShell->rrRemoveAllSelectedViews(false);
        for (KelView* v : views)
            fShell->rrAddSelectedView(v, false);
        info.notify(false);
        fLog.take();
    }
    // Sends one key press to the shell, the initiator, and returns whether it was taken.
    bool key(unsigned short code, bool shift)
    {
        if (shift) {
            // The key info carries only the message and the key code, so Shift has to be really
            // down for the command to see it. Pumping lets the press take effect before the arrow
            // is sent.
            twInjectKey(VK_SHIFT, TRUE);
            pump();
        }
        KelKeyInfo info;
        info.fMessage = WM_KEYDOWN;
        info.fKey = code;
        const bool taken = fShell->initiateKeyCommand(info);
        // Shift is let go before returning; left down, it would turn the next plain arrow into a
        // move.
        if (shift) {
            twInjectKey(VK_SHIFT, FALSE);
            pump();
        }
        return taken;
    }
    KelViewCommand* top() { return KelView::getCommandStack().getTopCommand(); }
};

TEST_F(RRKeys, KeysSelectMoveDeleteAndBeepAsTheTableSays)
{
    struct Press {
        unsigned short key;
        bool shift;
    };
    // One row of the table: the views selected at first, the keys sent in turn, then what the log,
    // the selection, the order and the number of beeps must be after the last key.
    struct Case {
        const char* what;
        std::vector<KelView*> selection;
        std::vector<Press> keys;
        Lines announced;
        const char* set;
        const char* order;
        std::size_t beeps;
    };
    // The table is built inside the test because its rows hold view pointers that exist only once
    // the fixture is set up. Arrows walk the shown children a b c inner and pass over e, which is
    // hidden. So Shift+Left on a puts it behind inner but still in front of e. Up selects the
    // parent, and Down then returns to b, the child it came from, not to the first child.
    const std::vector<Case> cases = {
        { "Left on the first wraps to the last shown child, past the hidden one", { fA }, { { VK_LEFT, false } },
          { "added inner [inner]" }, "[inner]", "a b c inner e", 0 },
        { "Right on the last shown child wraps to the first", { fInner }, { { VK_RIGHT, false } },
          { "added a [a]" }, "[a]", "a b c inner e", 0 },
        { "Up then Down comes back to the child left", { fB }, { { VK_UP, false }, { VK_DOWN, false } },
          { "added top [top]", "added b [b]" }, "[b]", "a b c inner e", 0 },
        { "Down on a view that is no container beeps", { fA }, { { VK_DOWN, false } }, {}, "[a]", "a b c inner e",
          1 },
        { "Shift+Right moves the view one shown place on", { fB }, { { VK_RIGHT, true } },
          { "reorder start", "reorder end" }, "[b]", "a c b inner e", 0 },
        { "Shift+Right on the last shown child moves it first", { fInner }, { { VK_RIGHT, true } },
          { "reorder start", "reorder end" }, "[inner]", "inner a b c e", 0 },
        { "Shift+Left on the first moves it last of the shown", { fA }, { { VK_LEFT, true } },
          { "reorder start", "reorder end" }, "[a]", "b c inner a e", 0 },
        { "an arrow with two views selected beeps", { fA, fB }, { { VK_LEFT, false } }, {}, "[a b]",
          "a b c inner e", 1 },
        { "Delete on the top view beeps", { fTop }, { { VK_DELETE, false } }, {}, "[top]", "a b c inner e", 1 },
        { "Return activates", { fA }, { { VK_RETURN, false } }, { "activate" }, "[a]", "a b c inner e", 0 },
    };
    const Lines start = { "a", "b", "c", "inner", "e" };
    for (const Case& c : cases) {
        // Each case starts from a b c inner e.
        for (KelView* v : std::vector<KelView*> { fA, fB, fC, fInner, fE }) {
            // The reference keeps the view alive between leaving the container and going back in.
            KelRef<KelView> hold(v);
            fTop->deleteChild(hold);
            // Without an index the child goes to the end, so sending all five round once in this
            // sequence gives a b c inner e, whatever order the last case left.
            fTop->insertChild(hold);
        }
        // Selecting comes after the reshuffle, so anything logged while the children were taken
        // out and put back is thrown away with the rest.
        select(c.selection);
        // Beeps add up until they are reset, and each row counts its own.
        twResetMessageBoxes();
        for (const Press& p : c.keys)
            key(p.key, p.shift);
        EXPECT_EQ(fLog.take(), c.announced) << c.what;
        EXPECT_EQ(selected(), c.set) << c.what;
        EXPECT_EQ(order(fTop), c.order) << c.what;
        EXPECT_EQ(twLastBeeps().size(), c.beeps) << c.what;
    }
}

TEST_F(RRKeys, AShiftedArrowIsUndoneByTheOppositeOne)
{
    select({ fB });
    key(VK_RIGHT, true);
    ASSERT_EQ(order(fTop), "a c b inner e");
    ASSERT_NE(top(), nullptr);
    top()->undoIt();
    EXPECT_EQ(order(fTop), "a b c inner e");
    // An undone command stays on top of the stack, so the same pointer can be asked whether it can
    // be redone.
    EXPECT_TRUE(top()->canRedo());
    top()->redoIt();
    EXPECT_EQ(order(fTop), "a c b inner e");
}

TEST_F(RRKeys, DeleteRemovesTheSelectionAndItsUndoPutsEveryViewBackLastFirst)
{
    select({ fA, fB, fC });
    EXPECT_TRUE(key(VK_DELETE, false));
    // The brackets show what is still selected at that moment. Each view leaves the selection
    // before it is reported gone, so no announcement lists a view that has already been removed.
    EXPECT_EQ(fLog.take(), (Lines { "removed a [b c]", "gone a", "removed b [c]", "gone b", "removed c []",
                                    "gone c" }));
    EXPECT_EQ(order(fTop), "inner e");
    ASSERT_NE(top(), nullptr);
    ASSERT_TRUE(top()->isCommandDone());
    top()->undoIt();
    // The undo runs backwards. The views a, b and c each stood first when their turn to go came,
    // so c, b and a going in at the front one after another rebuild a b c; starting with a would
    // give c b a.
    EXPECT_EQ(fLog.take(), (Lines { "created c", "created b", "created a" }));
    EXPECT_EQ(order(fTop), "a b c inner e");
    // The undo brings back the same object and not a copy: the old pointer is still good, and the
    // view is in rearrange mode again.
    EXPECT_TRUE(fA->viewIsRearranging());
    // A second round of redo and undo shows that the command can be repeated and does not use up
    // what it stored.
    top()->redoIt();
    EXPECT_EQ(order(fTop), "inner e");
    top()->undoIt();
    EXPECT_EQ(order(fTop), "a b c inner e");
}

TEST_F(RRKeys, ThePopupsDeleteRemovesTheWholeSelectionUndoably)
{
    select({ fA, fC });
    // The popup is opened on c alone, yet a goes too: the removal works on the selection, not on
    // the view under the menu.
    KelRearrangePopup popup { KelRef<KelView>(fC) };
    popup.removeView();
    EXPECT_EQ(order(fTop), "b inner e");
    ASSERT_NE(top(), nullptr);
    top()->undoIt();
    EXPECT_EQ(order(fTop), "a b c inner e");
    // A view whose container is not rearranging has no initiator: nothing.
    auto* loose = new rrtest::Leaf("loose");
    // As this view has no parent, the test holds it and must give the reference back after the
    // popup's last use of it.
    loose->incrementRefCount();
    KelRearrangePopup outside { KelRef<KelView>(loose) };
    outside.removeView();
    EXPECT_EQ(order(fTop), "a b c inner e");
    EXPECT_EQ(KelMetaObject::getMetaObject(KelAtom("KelRearrangePopup"), false) != nullptr, true);
    loose->decrementRefCount();
}

} // namespace

namespace {

// No fixture is needed, as only the class description is read and no window is opened.
TEST(RRPopupMenu, TheForkDescribesTheMenuOverThePopupsFunctions)
{
    KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom("KelRearrangePopup"), false);
    ASSERT_NE(meta, nullptr);
    // The menu is stored under its name with the dialog prefix for this dialog type, so the plain
    // name would not do here. A negative index means it was not found.
    long index = meta->getComposedViewIndex(KelMetaObject::addDialogPrefix(KelAtom("RR Popup Menu"), kelMFCDialogType), kelMFCDialogType, false);
    ASSERT_GE(index, 0);
    KelTable* menu = meta->getConnectionTable(index);
    ASSERT_NE(menu, nullptr);
    // The entries lie two levels down: the menu's table leads to the parent descriptor, and that
    // to the sequence of children. A missing key gives the empty default, which the check for null
    // catches before it is used.
    KelTable* container = static_cast<KelTable*>(menu->getOrDefault(KelAtom("Parent Descriptor"), KelData()));
    ASSERT_NE(container, nullptr);
    auto* children = static_cast<KelTypedSeq*>(container->getOrDefault(KelAtom("View Children"), KelData()));
    ASSERT_NE(children, nullptr);
    std::vector<std::string> entries;
    for (long i = 0; i < children->getLength(); ++i) {
        auto* child = static_cast<KelTable*>(children->get(i));
        // An entry with no field name is counted as the separator; its kind is not looked at.
        KelAtom field = child->getOrDefault(KelAtom("Field Name"), KelData(KEL_NIL_ATOM));
        entries.push_back(field == KEL_NIL_ATOM ? std::string("separator") : std::string(field.str()));
    }
    // The sequence of entries is compared too, so moving one in the menu fails the test. The check
    // after it also covers pasteView, which has no entry in this menu.
    EXPECT_EQ(entries, (std::vector<std::string> { "cutView", "copyView", "removeView", "editViewProperties",
                                                   "separator", "attachEnvView" }));
    // Each entry names a function the object has.
    for (const char* function : { "cutView", "copyView", "removeView", "editViewProperties", "attachEnvView",
                                  "pasteView" })
        EXPECT_TRUE(KelMetaObject::classFunctionExists(KelAtom("KelRearrangePopup"), KelAtom(function))) << function;
}

} // namespace
