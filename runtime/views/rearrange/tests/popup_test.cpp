// Popups over a view (the refusals, the dialog it holds until it finishes,
// the menu tracked through the menu views' links), the control the record
// creates for a drop with its sizes clamped, and the commands' plain
// allocations.
#include "rearrange/tests/rrfixture.hpp"
#include "tests/fixtures/dialogclient.hpp"
#include "tests/fixtures/popupsample.hpp"

#include <client.hpp>
#include <dialog.hpp>
#include <freeseq.hpp>
#include <objpath.hpp>
#include <rrcommands.hpp>
#include <rrview.hpp>

#include <platform/menu.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using rrtest::RRDialog;
using Lines = std::vector<std::string>;

// An object whose class the registry does not know.
class Unregistered : public KelObject {
public:
    // Null here means a popup has an object in hand but no class description in which to look its
    // name up.
    KelMetaObject* kelGetMetaObject() const override { return nullptr; }
};

// Popups are opened on the plain fixture's views while a recording client stands in as the current
// one, so a test can read which dialogs were asked for and finish them by hand.
class RRPopups : public RRDialog {
public:
    void SetUp() override
    {
        RRDialog::SetUp();
        fClient = new RecordedDialogClient(78);
        fSwitch = new KelCurrentClientSwitch(fClient);
        fObject = new ViewsPopupSample;
    }
    void TearDown() override
    {
        // Both hooks are global function pointers. Left set, they would call into a log that ended
        // with its test, and the tests that expect an unfilled menu to be refused would find it
        // filled.
        kelFillPopupMenu = nullptr;
        kelChoosePopupMenuEntry = nullptr;
        twResetMenus();
        fObject = nullptr;
        // The switch is a plain pointer owned by the fixture. It is deleted while fClient still
        // holds the client that it made current, and only then is that reference dropped.
        delete fSwitch;
        fClient = nullptr;
        RRDialog::TearDown();
    }

    KelRef<RecordedDialogClient> fClient;
    KelCurrentClientSwitch* fSwitch { nullptr };
    KelRef<KelObject> fObject;
};

TEST_F(RRPopups, APopupIsRefusedWithoutObjectMetaObjectOrDescriptionAndMenuOnlyTakesNoDialog)
{
    KelRef<KelObject> unregistered(new Unregistered);
    struct Case {
        const char* what;
        KelRef<KelObject> object;
        const char* name;
        bool menuOnly;
    };
    // Each row is refused for its own reason. The prefix row shows that the lookup adds the prefix
    // itself, so a name that already carries it matches nothing.
    const std::vector<Case> cases = {
        { "no object", KelRef<KelObject>(), "Sample Dialog", false },
        { "no meta-object", unregistered, "Sample Dialog", false },
        { "a name the class does not describe", fObject, "Nothing Such", false },
        { "the name given with its prefix already", fObject, "MFC Sample Dialog", false },
        { "menu only on a dialog description", fObject, "Sample Dialog", true },
        // Nothing fills a native menu until the menu views come.
        { "a menu nothing fills", fObject, "Sample Menu", false },
    };
    for (const Case& c : cases) {
        twResetMessageBoxes();
        EXPECT_FALSE(fA->popup(KelAtom(c.name), c.object, KelPoint(5, 5), c.menuOnly)) << c.what;
        EXPECT_EQ(fA->getPopupDialog(), nullptr) << c.what;
    }
    // The list grows over the whole loop, so one check at the end covers every row: no refusal got
    // as far as having the client make a dialog.
    EXPECT_TRUE(fClient->fMade.empty());
}

TEST_F(RRPopups, ADialogDescriptionOpensOneDialogHeldUntilItFinishes)
{
    // A refusing client hands back no dialog. The view must then hold nothing, or the next call
    // would take the popup for one already shown; the count of 1 below also shows that the refused
    // attempt left no record.
    fClient->fRefuse = true;
    EXPECT_FALSE(fA->popup(KelAtom("Sample Dialog"), fObject, KelPoint(5, 5), false)) << "no dialog is no success";
    fClient->fRefuse = false;
    ASSERT_TRUE(fA->popup(KelAtom("Sample Dialog"), fObject, KelPoint(5, 5), false));
    ASSERT_EQ(fClient->fMade.size(), 1u);
    RecordedDialog* first = fClient->fMade[0];
    EXPECT_EQ(first->fShown, 1);
    EXPECT_EQ(fA->getPopupDialog(), first);
    // The client adds the dialog prefix itself.
    EXPECT_EQ(first->fDialogArgs.fDialogName, KelAtom("Sample Dialog"));
    // The view's address travels with the dialog as user data, and popupDialogCallback takes such
    // an address first. That is the way back from a finished dialog to the view holding it.
    EXPECT_EQ(first->fDialogArgs.fUserData, fA);
    EXPECT_TRUE(fA->popup(KelAtom("Sample Dialog"), fObject, KelPoint(5, 5), false)) << "held: shown already";
    EXPECT_EQ(fClient->fMade.size(), 1u) << "no second dialog while one is held";
    EXPECT_EQ(fB->getPopupDialog(), nullptr) << "the dialog is the view's own";
    first->finish(kelOKCallback);
    EXPECT_EQ(fA->getPopupDialog(), nullptr) << "a finished dialog is let go";
    ASSERT_TRUE(fA->popup(KelAtom("Sample Dialog"), fObject, KelPoint(5, 5), false));
    ASSERT_EQ(fClient->fMade.size(), 2u);
    EXPECT_EQ(fA->getPopupDialog(), fClient->fMade[1]);
    // Cancel must release the dialog just as OK did above; the view lets go on either ending.
    fClient->fMade[1]->finish(kelCancelCallback);
    EXPECT_EQ(fA->getPopupDialog(), nullptr);
}

TEST_F(RRPopups, AViewThatGoesTakesTheCallbacksOfItsDialogAway)
{
    auto* loose = new rrtest::Leaf("loose");
    // The leaf is in no container, so this is the only counted reference and the decrement below
    // destroys the view at a known point.
    loose->incrementRefCount();
    ASSERT_TRUE(loose->popup(KelAtom("Sample Dialog"), fObject, KelPoint(5, 5), false));
    ASSERT_EQ(fClient->fMade.size(), 1u);
    // This reference keeps the dialog alive past its view, so that its arguments can still be read
    // and it can still be finished.
    KelRef<RecordedDialog> dialog(fClient->fMade[0]);
    loose->decrementRefCount();
    EXPECT_EQ(dialog->fDialogArgs.fCallback, nullptr) << "the dialog would call into a view that went";
    dialog->finish(kelOKCallback);
    // A stale address is no view either.
    KelView::popupDialogCallback(loose, nullptr, kelOKCallback);
}

// The menu views' side as the menu classes will fill it: entries by
// identifier, the first slot a placeholder (identifier 0 means no choice).
struct MenuLog {
    // The references keep the entries alive after the call, and let a test reach an entry just
    // made to change its state.
    std::vector<KelRef<KelView>> entries;
    // Identifiers in the order the choice hook received them; empty when nothing was chosen or the
    // choice was not passed on.
    std::vector<unsigned int> told;
    Lines described;
};
// The hooks are plain functions and can carry no state, so they reach the running test's log
// through this pointer. Both use it unchecked: it must be set before a popup can call them.
MenuLog* gMenu = nullptr;

// Fills the native menu and the identifier table side by side, so that the number a choice returns
// leads back to the entry's view. A menu view of another class is reported as not filled.
bool fillTwoEntries(KelProbeObject* menuView, HMENU menu, KelFreeSeq& ids)
{
    if (!dynamic_cast<ViewsClampedView*>(menuView))
        return false;
    KelInteractor* none = nullptr;
    // The placeholder takes slot 0, so \"Cut\" gets 1 and \"Delete\" gets 2. Without it \"Cut\"
    // would get 0 and choosing it would look like a dismissal.
    ids.alloc(&none);
    for (const char* caption : { "Cut", "Delete" }) {
        KelView* entry = new ViewsClampedView;
        gMenu->entries.emplace_back(entry);
        KelInteractor* held = entry;
        const long id = ids.alloc(&held);
        AppendMenu(menu, MF_STRING, static_cast<UINT_PTR>(id), caption);
    }
    // The description is taken now because the native menu no longer exists once popup returns.
    gMenu->described.push_back(twDescribeMenu(menu));
    return true;
}

void recordChoice(KelInteractor*, unsigned int identifier)
{
    gMenu->told.push_back(identifier);
}

TEST_F(RRPopups, AMenuIsTrackedAndOnlyAChosenEnabledEntryIsTold)
{
    // This check has to come before the hooks are installed. Menu-only is allowed for this
    // description, so the missing filler is what makes the call fail.
    EXPECT_FALSE(fA->popup(KelAtom("Stand-in Menu"), fObject, KelPoint(5, 5), true))
        << "nothing fills the menu until the menu views come";
    MenuLog log;
    gMenu = &log;
    kelFillPopupMenu = &fillTwoEntries;
    kelChoosePopupMenuEntry = &recordChoice;
    struct Case {
        const char* what;
        UINT choice;
        bool secondEnabled;
        std::vector<unsigned int> told;
    };
    // Choices are menu identifiers. A dismissal and a disabled entry both count as a successful
    // popup, since the menu was shown; they differ from a real choice only in that nothing is
    // told.
    const std::vector<Case> cases = {
        { "the second entry chosen", 2, true, { 2 } },
        { "the first entry chosen", 1, true, { 1 } },
        { "dismissed", TW_MENU_DISMISS, true, {} },
        { "a disabled entry is not told", 2, false, {} },
    };
    for (const Case& c : cases) {
        // A fresh log drops the entries and lines of the row before, so each row is judged on its
        // own call.
        log = MenuLog {};
        gMenu = &log;
        twScriptMenuChoices({ c.choice });
        // Entries are made inside the call: disable the second as it is made.
        auto disableSecond = [](KelProbeObject* view, HMENU menu, KelFreeSeq& ids) {
            bool filled = fillTwoEntries(view, menu, ids);
            // The last entry made is \"Delete\", identifier 2, which is the one this row's script
            // chooses. Its native item was appended as a plain string, so the disabling is done on
            // the view alone.
            gMenu->entries.back()->state(kelEnableState, false);
            return filled;
        };
        // The plus turns the lambda, which captures nothing, into a plain function pointer like
        // the other arm and the hook itself.
        kelFillPopupMenu = c.secondEnabled ? &fillTwoEntries : +disableSecond;
        EXPECT_TRUE(fA->popup(KelAtom("Stand-in Menu"), fObject, KelPoint(5, 5), true)) << c.what;
        EXPECT_EQ(log.told, c.told) << c.what;
        // An empty queue proves that the menu was really tracked and took the scripted choice,
        // also in the rows where nothing is told.
        EXPECT_EQ(twMenuChoicesLeft(), 0u) << c.what;
    }
    // Only the last row's log is left, and its single element shows that one popup fills the menu
    // once.
    EXPECT_EQ(log.described, (Lines { "\"Cut\" #1\n\"Delete\" #2\n" }));
    EXPECT_EQ(twMenuCount(), 0u) << "the native menu goes with the call";
    gMenu = nullptr;
}

TEST_F(RRPopups, TheRearrangeMenuShowsNothingUntilTheMenuViewsCome)
{
    twResetMessageBoxes();
    EXPECT_FALSE(fA->rrPopupMenu(KelPoint(20, 20)));
    EXPECT_EQ(twMenuCount(), 0u);
}

// ==== the control a drop creates ====================================================================

class RRCreate : public RRDialog {
public:
    void SetUp() override
    {
        RRDialog::SetUp();
        // The limits are static and shared by all views of the class, so a test's changes would
        // leak into later tests unless they were put back.
        fSaved = ViewsClampedView::sLimits;
        // The record works on the caller's path and does not take a copy: canDrop shortens that
        // very object. The path must therefore outlive SetUp, which a local would not.
        static KelObjectPath path;
        KelContainer::fRRInfo.setControlCandidate(path, KelAtom("ViewsPopupSample"), KelAtom("Clamped"),
                                                  KEL_NIL_ATOM, KEL_NIL_ATOM, nullptr, KEL_NIL_ATOM);
    }
    void TearDown() override
    {
        ViewsClampedView::sLimits = fSaved;
        KelContainer::fRRInfo.setControlCandidate();
        // The record is static and outlives the dialog, so it must not go on naming a view made in
        // this test.
        KelContainer::fRRInfo.setCreatedView(nullptr);
        RRDialog::TearDown();
    }
    ViewsClampedView::Limits fSaved;
};

TEST_F(RRCreate, ACreatedControlKeepsItsSizeLimitsAsTheTableSays)
{
    // Limits: width 20 to 80, height 10 to 30.
    struct Case {
        const char* what;
        long width;
        long height;
        bool widerThanMax;
        bool tallerThanMax;
        long expectedWidth;
        long expectedHeight;
    };
    // Each flag lifts the maximum of its own direction only: 120 by 31 with the first flag becomes
    // 120 by 30. The minima hold whatever the flags say, so 5 by 5 with both set still becomes 20
    // by 10.
    const std::vector<Case> cases = {
        { "inside the limits", 50, 20, false, false, 50, 20 },
        { "at both minima", 20, 10, false, false, 20, 10 },
        { "at both maxima", 80, 30, false, false, 80, 30 },
        { "one below the minima is widened", 19, 9, false, false, 20, 10 },
        { "a point of a click", 1, 1, false, false, 20, 10 },
        { "one above the maxima is narrowed", 81, 31, false, false, 80, 30 },
        { "may grow wider: the width stays", 120, 31, true, false, 120, 30 },
        { "may grow taller: the height stays", 81, 60, false, true, 80, 60 },
        { "may grow both ways: the minima still hold", 5, 5, true, true, 20, 10 },
    };
    for (const Case& c : cases) {
        ViewsClampedView::sLimits.widerThanMax = c.widerThanMax;
        ViewsClampedView::sLimits.tallerThanMax = c.tallerThanMax;
        // The rectangle goes in as asked and comes back clamped. The top left corner stays put and
        // the far edges move: a width of 19 goes in with its right edge at 219 and returns with
        // 220.
        KelRect rect(200, 50, 200 + c.width, 50 + c.height);
        KelView* made = KelContainer::fRRInfo.createControlCandidate(fTop, 0, rect, true);
        ASSERT_NE(made, nullptr) << c.what;
        EXPECT_EQ(rect, KelRect(200, 50, 200 + c.expectedWidth, 50 + c.expectedHeight)) << c.what;
        EXPECT_EQ(made->getBounds(), rect) << c.what;
        // The box is emptied again so that the next row's control goes into the same tree.
        fTop->deleteChild(KelRef<KelView>(made));
    }
}

TEST_F(RRCreate, TheCandidateIsMadeMappedInsertedAndAnnouncedOnce)
{
    KelRRInfo& info = KelContainer::fRRInfo;
    info.setMemberName(KelAtom("fLabel"), false);
    const long before = fTop->numChildren();
    for (bool absolute : { true, false }) {
        // Drops whatever was logged while the previous round's control was deleted, leaving only
        // this creation to compare.
        fLog.take();
        KelRect rect(10, 160, 60, 180);
        KelView* made = info.createControlCandidate(fTop, 0, rect, absolute);
        ASSERT_NE(made, nullptr);
        EXPECT_NE(dynamic_cast<ViewsClampedView*>(made), nullptr);
        EXPECT_EQ(info.getCreatedView(), made);
        EXPECT_EQ(fTop->numChildren(), before + 1);
        EXPECT_EQ(made->getParentContainer(), fTop);
        EXPECT_TRUE(made->viewIsRearranging());
        EXPECT_TRUE(made->viewIsShowing());
        EXPECT_EQ(info.fCreateContainer, fTop);
        EXPECT_EQ(info.fCreateAbsolute, absolute);
        EXPECT_EQ(made->getTitle(), KelString("fLabel")) << "captioned with the member's name";
        // The question mark is nameOf's answer for a view that never entered the name table, as
        // only the fixture's own classes do. One line means one signal.
        EXPECT_EQ(fLog.take(), (Lines { "created ?" }));
        fTop->deleteChild(KelRef<KelView>(made));
    }
}

TEST_F(RRCreate, NothingIsCreatedWhereItCannotGoOrCannotBeMade)
{
    KelRRInfo& info = KelContainer::fRRInfo;
    // A container that places nothing would leave the control naming a
    // parent that does not hold it.
    KelRef<KelContainer> plain(new KelContainer);
    fTop->insertChild(KelRef<KelView>(plain));
    KelRect rect(10, 160, 60, 180);
    // At 50 by 20 the rectangle is within the size limits, so the refusal is due to the container
    // and not to the size.
    EXPECT_EQ(info.createControlCandidate(plain, 0, rect, true), nullptr);
    EXPECT_EQ(plain->numChildren(), 0);
    EXPECT_EQ(info.getCreatedView(), nullptr);
    EXPECT_EQ(fLog.take(), Lines {}) << "nothing announced as created";
    fTop->deleteChild(KelRef<KelView>(plain));
    // A connection the class does not describe makes nothing.
    static KelObjectPath path;
    info.setControlCandidate(path, KelAtom("ViewsPopupSample"), KelAtom("No Such Control"), KEL_NIL_ATOM,
                             KEL_NIL_ATOM, nullptr, KEL_NIL_ATOM);
    twResetMessageBoxes();
    const long before = fTop->numChildren();
    EXPECT_EQ(info.createControlCandidate(fTop, 0, rect, true), nullptr);
    EXPECT_EQ(fTop->numChildren(), before);
}

TEST_F(RRDialog, ThePlainContainerSelectsNothingForAChild)
{
    const bool shellSelected = fShell->viewIsSelected();
    fTop->rrChildViewSelectState(KelRef<KelView>(fA), true, true);
    // Asking for the opposite of the present state makes a change visible, whichever state the
    // shell started in.
    fShell->rrChildViewSelectState(KelRef<KelView>(fShell), !shellSelected, true);
    EXPECT_FALSE(fA->viewIsSelected());
    EXPECT_EQ(fShell->viewIsSelected(), shellSelected);
    EXPECT_EQ(selected(), "[]");
    EXPECT_EQ(fLog.take(), Lines {});
}

// ==== plain allocations of the commands ============================================================

TEST_F(RRDialog, TheHelpersAllocateOneCommandOrAnArrayOfTwo)
{
    const KelRect rect(10, 10, 50, 40);
    const KelPoint point(12, 12);
    // Pulling the top left corner leaves the opposite one fixed, so the anchor is the rectangle's
    // bottom right, 50,40.
    auto* stretch = kelNewCommand<KelStretchRectCommand>(rect, kelRectTopLeft, fA, point, KelEvent::kelFirstButton,
                                                         false, false, false);
    EXPECT_EQ(stretch->getAnchorPoint(), KelPoint(50, 40));
    delete stretch;
    // The pair is one array, released with delete[], whereas the single helper's result takes
    // plain delete. Both elements must be built from the same arguments, so the second is checked
    // too.
    auto* drags = kelNewCommandPair<KelDragRectCommand>(rect, fA, point, KelEvent::kelFirstButton, false, false, false);
    EXPECT_EQ(drags[0].getRect(), rect);
    EXPECT_EQ(drags[1].getRect(), rect);
    delete[] drags;
    auto* views = kelNewCommandPair<KelStretchViewCommand>(kelRectBottomRight, fA, point, KelEvent::kelFirstButton,
                                                           false, false, false);
    EXPECT_EQ(views[1].getStretchedView(), fA);
    delete[] views;
    KelKeyInfo key;
    key.fKey = VK_RETURN;
    auto* keys = kelNewCommandPair<KelRRKeyCommand>(key, fA);
    EXPECT_EQ(keys[0].getKey().fKey, VK_RETURN);
    EXPECT_EQ(keys[1].getKey().fKey, VK_RETURN);
    delete[] keys;
    auto* drop = kelNewCommand<KelDragDropCommand>(fA, point, KelEvent::kelFirstButton, true);
    // A new drop command has no target yet.
    EXPECT_EQ(drop->getTarget(), nullptr);
    delete drop;
}

} // namespace
