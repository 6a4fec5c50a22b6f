// The function button's press as the calls it makes: a function without an
// argument object, the argument dialog's Apply, OK and Cancel, the popup
// menu shown instead, the faults that leave the binding unresolved, and
// the button's keys and builder names.
#include "functions/funccall.hpp"
#include "functions/tests/functionfixture.hpp"

#include <fncbuttn.hpp>
#include <funced.hpp>
#include <rrview.hpp>

#include <freeseq.hpp>
#include <keldebug.hpp>
#include <objnames.hpp>
#include <table.hpp>

#include <platform/menu.hpp>

#include <gtest/gtest.h>

namespace {

using functiontest::Lines;

// Keeps the buttons and editors that a test makes until it ends, and puts back the process-wide
// menu state that a test may have changed.
class FunctionButton : public functiontest::Calls {
public:
    void TearDown() override
    {
        // Buttons and editors go first, while the owner, shell and client of the base fixture
        // still exist for them.
        fButtons.clear();
        fEditors.clear();
        // The hook is global. Left set, it would let a popup appear in a later test that expects
        // the dialog.
        kelFillPopupMenu = nullptr;
        twResetMenus();
        functiontest::Calls::TearDown();
    }

    // A button bound to a function of the owner, as an embedded view binds
    // it: its editor is made and started on the owner.
    KelFunctionButton& bound(const char* function)
    {
        // The reference list holds the button from the next line on. The list stores references,
        // not buttons, so the returned button stays where it is when the list grows.
        auto* button = new KelFunctionButton;
        fButtons.emplace_back(button);
        button->setDataType(kelNameKelFunction);
        button->setFieldName(KelAtom(function));
        button->setEditorName(KelAtom("KelFunctionEditor"));
        KelRef<KelObject> object(static_cast<KelObject*>(fOwner));
        // The editor is kept as well, because activate asks it for the parent object on each
        // press.
        fEditors.emplace_back(button->makeEditor(nullptr, object, KelAtom("ViewsFunctionOwner"), -1));
        return *button;
    }

    std::vector<KelRef<KelFunctionButton>> fButtons;
    std::vector<KelRef<KelEditor>> fEditors;
};

TEST_F(FunctionButton, AVoidFunctionRunsItsInitThenOneEmptyParameterThenClosesTheDialogAsItsCloseTypeSays)
{
    // A reason of -1 means the shell was never closed: it is the value put into the shell before
    // each press.
    struct Case {
        const char* what;
        bool closeOnExecute;
        KelCloseType closeType;
        long reason;
    };
    const Case cases[] = {
        { "no closing asked", false, kelCloseOK, -1 },
        { "closed through OK", true, kelCloseOK, kelOKCallback },
        { "closed through Cancel", true, kelCloseCancel, kelCancelCallback },
        { "the shell's own close type closes through Cancel", true, kelCloseAsShell, kelCancelCallback },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log and the shell are shared by all rows, so both are reset here. Otherwise a close
        // from one row would still show in the next.
        ViewsFunctionOwner::log().clear();
        fShell->setCallbackReason(-1);
        fShell->setCloseType(c.closeType);
        KelFunctionButton& button = bound("fire");
        button.fFunctionEdit.fCloseWindowOnExecute = c.closeOnExecute;
        button.buttonPressed();
        // "fire 0" is the single zero parameter that activate pushes for a void function, after
        // its init function has answered yes.
        EXPECT_EQ(log(), (Lines { "mayFire yes", "fire 0" }));
        EXPECT_EQ(fShell->getCallbackReason(), c.reason);
        EXPECT_TRUE(fClient->fMade.empty()) << "no argument dialog";
        EXPECT_EQ(static_cast<KelDialog*>(button.fFunctionEdit.fDialogArg.fParentDialog), nullptr);
    }
}

TEST_F(FunctionButton, AnInitAnsweringNoEndsThePressWithNothingCalledAndNoDialog)
{
    // One switch makes the init functions answer no. The two presses cover both kinds of function,
    // and the second log line shows that the argument already reaches the init function before it
    // refuses.
    ViewsFunctionOwner::sAllow = false;
    bound("fire").buttonPressed();
    bound("accept").buttonPressed();
    EXPECT_EQ(log(), (Lines { "mayFire no", "mayAccept no ViewsFunctionArg" }));
    EXPECT_TRUE(fClient->fMade.empty());
}

TEST_F(FunctionButton, ApplyCallsAndKeepsTheDialogOKCallsAndTerminatesCancelOnlyTerminates)
{
    KelFunctionButton& button = bound("accept");
    KelFunctionObjectEdit& edit = button.fFunctionEdit;
    button.buttonPressed();
    EXPECT_EQ(log(), (Lines { "mayAccept yes ViewsFunctionArg" })) << "nothing called before OK or Apply";
    ASSERT_EQ(fClient->fMade.size(), 1u);
    RecordedDialog* first = made(0);
    EXPECT_EQ(first->fRaised, 1);

    // Apply passes through argumentEditorFinished but returns before the clean-up, so the edit
    // still holds this dialog.
    first->finish(kelApplyCallback);
    EXPECT_EQ(log().back(), "accept ViewsFunctionArg");
    EXPECT_EQ(static_cast<KelDialog*>(edit.fArgDialog), first) << "Apply keeps the dialog";

    button.buttonPressed();
    EXPECT_EQ(fClient->fMade.size(), 1u) << "a second press opens no second dialog";
    EXPECT_EQ(first->fRaised, 2) << "it raises the open one";
    // The log still has the two lines "mayAccept" and "accept": the second press returned before
    // the init function could run again.
    EXPECT_EQ(log().size(), 2u) << "and calls nothing";

    first->finish(kelOKCallback);
    // One "accept" comes from Apply and one from OK, while "doneAccept" appears once, because only
    // OK and Cancel reach the terminate function.
    EXPECT_EQ(log(), (Lines { "mayAccept yes ViewsFunctionArg", "accept ViewsFunctionArg", "accept ViewsFunctionArg",
                              "doneAccept ViewsFunctionArg" }));
    EXPECT_EQ(static_cast<KelDialog*>(edit.fArgDialog), nullptr);
    EXPECT_EQ(edit.editedObject(), nullptr);

    // OK has cleared fArgDialog, so this press starts over: it runs the init function again and
    // makes a second dialog. Cancel then logs "doneAccept" without an "accept".
    ViewsFunctionOwner::log().clear();
    button.buttonPressed();
    ASSERT_EQ(fClient->fMade.size(), 2u) << "after OK a press opens a new dialog";
    made(1)->finish(kelCancelCallback);
    EXPECT_EQ(log(), (Lines { "mayAccept yes ViewsFunctionArg", "doneAccept ViewsFunctionArg" }));
    EXPECT_EQ(static_cast<KelDialog*>(edit.fArgDialog), nullptr);
}

TEST_F(FunctionButton, AButtonThatGoesWithItsArgumentDialogOpenLeavesTheDialogUnableToCallIt)
{
    bound("accept").buttonPressed();
    ASSERT_EQ(fClient->fMade.size(), 1u);
    // Dropping the fixture's reference destroys the button and its edit, whose destructor takes
    // the callbacks off the open dialog. The OK that follows therefore adds nothing to the log.
    fButtons.clear();
    EXPECT_EQ(made(0)->fDialogArgs.fCallback, nullptr);
    made(0)->finish(kelOKCallback);
    EXPECT_EQ(log(), (Lines { "mayAccept yes ViewsFunctionArg" }));
}

TEST_F(FunctionButton, TheValidateFunctionDecidesWhetherTheArgumentDialogAccepts)
{
    bound("accept").buttonPressed();
    RecordedDialog* dialog = made(0);
    ASSERT_NE(dialog, nullptr);
    // The test calls the validate function with the stored user data, as a dialog would. The null
    // object and the reason do not matter, since validateArgCallback ignores both.
    const KelDialogArg& arg = dialog->fDialogArgs;
    ASSERT_NE(arg.fValidateFunc, nullptr);
    EXPECT_TRUE(arg.fValidateFunc(arg.fUserData, dialog, nullptr, kelOKCallback));
    // The switch is turned only after the press, because the init function obeys it too: set
    // earlier, it would have kept the dialog from opening.
    ViewsFunctionOwner::sAllow = false;
    EXPECT_FALSE(arg.fValidateFunc(arg.fUserData, dialog, nullptr, kelOKCallback));
    EXPECT_EQ(log(), (Lines { "mayAccept yes ViewsFunctionArg", "checkAccept yes ViewsFunctionArg",
                              "checkAccept no ViewsFunctionArg" }));
}

TEST_F(FunctionButton, OKWithCloseWindowOnExecuteClosesTheDialogThatHoldsTheButton)
{
    fShell->setCloseType(kelCloseOK);
    KelFunctionButton& button = bound("accept");
    button.fFunctionEdit.fCloseWindowOnExecute = true;
    button.buttonPressed();
    // Two dialogs are involved: the shell holding the button and the argument dialog. Opening the
    // second must leave the first alone, and only its OK closes the holder.
    EXPECT_EQ(fShell->getCallbackReason(), -1) << "not before the argument dialog ends";
    made(0)->finish(kelOKCallback);
    EXPECT_EQ(fShell->getCallbackReason(), kelOKCallback);
}

TEST_F(FunctionButton, TheArgumentIsTheFieldTheFunctionNamesOrTheParentForThis)
{
    KelFunctionButton& held = bound("editHeld");
    held.buttonPressed();
    // The addresses are compared, so this fails if the press edits a copy or a fresh object
    // instead of the owner's own member.
    EXPECT_EQ(held.fFunctionEdit.editedObject(), &fOwner->fHeld);
    made(0)->finish(kelOKCallback);
    EXPECT_EQ(log(), (Lines { "editHeld fHeld" }));

    // "this" binds no function. The dialog opens on the owner itself, and the edited object is the
    // parent.
    KelFunctionButton& self = bound("this");
    self.buttonPressed();
    ASSERT_EQ(fClient->fMade.size(), 2u) << "the parent's own dialog";
    EXPECT_EQ(self.fFunctionEdit.editedObject(), static_cast<KelObject*>(fOwner));
}

// The menu views' side: one entry, counted.
int gMenusFilled = 0;

// Stands in for the hook that fills popup menus. The count tells a test whether a menu was built
// at all, apart from what was chosen in it.
bool fillOneEntry(KelProbeObject*, HMENU menu, KelFreeSeq& ids)
{
    ++gMenusFilled;
    KelInteractor* none = nullptr;
    ids.alloc(&none);
    AppendMenu(menu, MF_STRING, 1, "Only");
    return true;
}

TEST_F(FunctionButton, APopupMenuNamedLikeTheDialogIsShownInsteadOfTheDialog)
{
    KelFunctionButton& button = bound("accept");
    button.fFunctionEdit.fDialogArg.fDialogName = KelAtom("Arg Menu");
    // With the hook still null no popup can be shown, so activate falls through to the dialog and
    // returns false.
    EXPECT_FALSE(button.fFunctionEdit.activate(&button)) << "no menu views yet: the dialog opens";
    EXPECT_EQ(fClient->fMade.size(), 1u);
    // The first dialog must end here, or the next activate would only raise it and never get to
    // the popup. The log is then emptied of the lines this round left.
    made(0)->finish(kelCancelCallback);
    ViewsFunctionOwner::log().clear();

    kelFillPopupMenu = &fillOneEntry;
    gMenusFilled = 0;
    // The scripted user dismisses the menu without choosing. activate still returns true, because
    // what counts is that the menu was shown.
    twScriptMenuChoices({ TW_MENU_DISMISS });
    EXPECT_TRUE(button.fFunctionEdit.activate(&button));
    EXPECT_EQ(gMenusFilled, 1) << "the argument class's menu was built";
    EXPECT_EQ(fClient->fMade.size(), 1u) << "no dialog";
    // Not even "mayAccept" is logged, since the popup comes before the init function.
    EXPECT_TRUE(log().empty()) << "nor any call";
}

// A button standing for a menu entry.
class MenuEntryButton : public KelFunctionButton {
public:
    // Marks the button as a menu interactor, the type that activate keeps away from the popup.
    MenuEntryButton() { setMenuInteractor(true); }
};

TEST_F(FunctionButton, AMenuInteractorNeverShowsThePopup)
{
    KelRef<MenuEntryButton> entry(new MenuEntryButton);
    entry->setDataType(kelNameKelFunction);
    entry->setFieldName(KelAtom("accept"));
    // No editor is made for this button, so the parent object is the one given to init here.
    entry->fFunctionEdit.init(fOwner, KelAtom("accept"), KelAtom("ViewsFunctionOwner"), nullptr, false);
    entry->fFunctionEdit.fDialogArg.fDialogName = KelAtom("Arg Menu");
    // The hook and the dialog name are set just as in the popup test, so the interactor's type is
    // what keeps the menu away.
    kelFillPopupMenu = &fillOneEntry;
    gMenusFilled = 0;
    EXPECT_FALSE(entry->fFunctionEdit.activate(entry));
    EXPECT_EQ(gMenusFilled, 0);
    ASSERT_EQ(fClient->fMade.size(), 1u) << "the dialog opens";
    made(0)->finish(kelCancelCallback);
}

// Zones count from 0 to 8 by rows. For the bounds 10, 20, 110, 70, zone 2 is the top right corner
// (110, 20) and zone 6 the bottom left (10, 70). Zone 4 is the centre, (10 + 110) / 2 = 60 and (20
// + 70) / 2 = 45, and the numbers outside the range, -1 and 9, also give the centre.
TEST(FunctionPopupPoint, TheZonePositionNamesACornerOrTheCentreOfTheBounds)
{
    KelRef<KelFunctionButton> button(new KelFunctionButton);
    button->setBoundsValue(KelRect(10, 20, 110, 70));
    struct Case {
        int zone;
        KelPoint point;
    };
    const Case cases[] = {
        { 0, KelPoint(10, 20) }, { 2, KelPoint(110, 20) }, { 4, KelPoint(60, 45) },
        { 6, KelPoint(10, 70) }, { 8, KelPoint(110, 70) }, { -1, KelPoint(60, 45) },
        { 9, KelPoint(60, 45) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        const KelPoint point = kelfunctions::zonePointOnScreen(*button, c.zone);
        EXPECT_EQ(point.x, c.point.x);
        EXPECT_EQ(point.y, c.point.y);
    }
}

// An object whose class the registry does not know.
class Unregistered : public KelObject {
public:
    // init asks a live object for its meta-object and does not fall back to the class name, so
    // this null alone leaves the binding unresolved.
    KelMetaObject* kelGetMetaObject() const override { return nullptr; }
};

// Points at the vector of the row being run and owns nothing. The hook must be removed before that
// vector goes out of scope.
std::vector<std::string>* gReports = nullptr;

void recordReport(const char*, int, const char* condition, const char*)
{
    gReports->push_back(condition);
}

TEST_F(FunctionButton, WhatOnlyTheDebugFlavourReportsLeavesTheBindingUnresolvedAndThePressDoesNothing)
{
    KelRef<KelObject> unknown(new Unregistered);
    // Each row fails at a different check. The one without a parent object does resolve, through
    // the class name, and is stopped only when activate finds no parent.
    struct Case {
        const char* what;
        KelObject* object;
        const char* member;
        const char* className;
        const char* report;
        // A binding made first, which the faulty one replaces.
        const char* before { nullptr };
    };
    const Case cases[] = {
        { "no meta-object", unknown, "fire", "Nowhere", "fClassMO" },
        { "neither a field nor a function", fOwner, "nothing", "ViewsFunctionOwner", "fFuncIndex >= 0" },
        { "no parent object", nullptr, "fire", "ViewsFunctionOwner", "fParentObj" },
        { "a missing argument field", fOwner, "editMissing", "ViewsFunctionOwner", "argFieldIndex >= 0" },
        { "a name the class lacks replacing a binding with an argument", fOwner, "nothing", "ViewsFunctionOwner",
          "fFuncIndex >= 0", "accept" },
    };
    // The failures provoked here are expected, so the flag is saved and put back at the end, and
    // the rest of the run does not see them.
    const bool wasFailed = kel::debug::assertionFailed();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> reports;
        gReports = &reports;
        kel::debug::setReportHook(&recordReport);
        KelRef<KelFunctionButton> button(new KelFunctionButton);
        KelFunctionObjectEdit& edit = button->fFunctionEdit;
        // The earlier binding has an argument and companion functions. If init did not reset them,
        // the faulty name that follows could still run them.
        if (c.before)
            edit.init(fOwner, KelAtom(c.before), KelAtom(c.className), nullptr, false);
        edit.init(c.object, KelAtom(c.member), KelAtom(c.className), nullptr, false);
        EXPECT_FALSE(edit.activate(button));
        kel::debug::setReportHook(nullptr);
        EXPECT_TRUE(log().empty());
        EXPECT_TRUE(fClient->fMade.empty());
#ifdef KEL_DEBUG
        // Exactly one report is expected: after the first failed check nothing further along may
        // complain again.
        EXPECT_EQ(reports, (std::vector<std::string> { c.report }));
#else
        EXPECT_TRUE(reports.empty());
#endif
    }
    gReports = nullptr;
    kel::debug::setAssertionFailed(wasFailed);
}

TEST(FunctionButtonProperties, TheOlderKeysStillSetBothFlagsAndOnlyTheNewCloseKeyIsWritten)
{
    struct Case {
        const char* what;
        const char* waitKey;
        const char* closeKey;
        bool expected;
    };
    const Case cases[] = {
        { "the current keys", "Use Wait Cursor On Execution", "Close Window On Execute", true },
        { "the older keys", "Use Wait Cursor on Execution", "Close Window on Execute", true },
        { "no keys", nullptr, nullptr, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KelRef<KelFunctionButton> button(new KelFunctionButton);
        // A new button uses the wait cursor, but reading tables without the key turns it off, as
        // the last row shows.
        EXPECT_TRUE(button->usesWaitCursor()) << "until the tables say";
        KelTable instance;
        KelTable local;
        if (c.waitKey) {
            instance.set(KelAtom(c.waitKey), KelData(true));
            instance.set(KelAtom(c.closeKey), KelData(true));
        }
        button->setProperties(instance, local, false);
        EXPECT_EQ(button->usesWaitCursor(), c.expected);
        EXPECT_EQ(button->fFunctionEdit.fCloseWindowOnExecute, c.expected);
        KelTable written;
        // A nil argument type skips the dialog's properties, so of this edit's settings only the
        // close flag can be written.
        button->fFunctionEdit.getEditProperties(written, KEL_NIL_ATOM, false, false);
        // The flag is written only when it is true, since false is the default. Whichever spelling
        // was read, the entry comes out under the current key.
        EXPECT_EQ(written.entryExists(KelAtom("Close Window On Execute")), c.expected);
        EXPECT_FALSE(written.entryExists(KelAtom("Close Window on Execute")));
        EXPECT_FALSE(written.entryExists(KelAtom("Use Wait Cursor On Execution")));
    }
}

TEST(FunctionButtonProperties, ButtonsBoundToTheShellsFunctionsAreNamedByTheirRole)
{
    // The name depends on the environment id as well as the field: "applyView" gives "Apply
    // Button" with id 3 but plain "Button" with -1. A field that is none of the shell's functions,
    // such as "accept", gives "Button" too.
    struct Case {
        long envId;
        const char* field;
        const char* name;
    };
    const Case cases[] = {
        { 0, "okView", "OK Button" },         { 0, "cancelView", "Cancel Button" },
        { 0, "help", "Help Button" },         { 3, "applyView", "Apply Button" },
        { 0, "accept", "Button" },            { -1, "applyView", "Button" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        KelRef<KelFunctionButton> button(new KelFunctionButton);
        button->setEnvObjectId(c.envId);
        button->setFieldName(KelAtom(c.field));
        EXPECT_STREQ(static_cast<const char*>(button->getPrettyName()), c.name);
    }
}

TEST(FunctionButtonProperties, TheButtonIsABridgeNamedFunctionButtonThatSendsNothing)
{
    KelRef<KelFunctionButton> button(new KelFunctionButton);
    EXPECT_EQ(button->getInteractorName(), KelAtom("Function Button"));
    EXPECT_TRUE(button->isBridge());
    EXPECT_EQ(button->getBridge(), static_cast<KelBridge*>(button));
    // The types are compared with those of a default KelData, so the button is shown to carry no
    // value of its own.
    EXPECT_EQ(button->getData().getType(), KelData().getType()) << "an empty value";
}

} // namespace
