// The function editor's trigger as the calls it makes: the value its view
// sends is not passed, the argument dialog's name comes from the view, the
// argument's class, the function or the default, and an editor that goes
// while its dialog is open leaves that dialog without a way back.
#include "functions/tests/functionfixture.hpp"
#include "reportcapture.hpp"

#include <funced.hpp>

#include <objnames.hpp>

#include <gtest/gtest.h>

namespace {

using functiontest::Lines;

// A bridge whose value the test sets, as a menu entry or a value button's
// would be.
class ValueBridge : public KelBridge {
public:
    KelInteractor* getInteractor() override { return nullptr; }
    KelData getData() override { return fValue; }
    void receiveFromEditor(const KelData& value) override { fReceived.push_back(value); }
    KelData fValue;
    std::vector<KelData> fReceived;
};

// Adds an editor bound to fOwner to the base fixture. fEditor is null until started() has run, so
// a test calls started() before trigger().
class FunctionEditor : public functiontest::Calls {
public:
    KelFunctionEditor& started(const char* function)
    {
        // A second started() in the same test replaces the editor, so the fixture lets go of the
        // earlier one and the next trigger() goes to the new one.
        fEditor = new KelFunctionEditor;
        KelEditorArgs args;
        args.bridge = &fBridge;
        args.parentObj = static_cast<KelObject*>(fOwner);
        args.fieldName = KelAtom(function);
        args.dataType = kelNameKelFunction;
        args.className = KelAtom("ViewsFunctionOwner");
        fEditor->startEditing(args);
        return *fEditor;
    }
    void trigger()
    {
        // The value differs from the 0 that fire logs, so a line "fire 5" would show that the sent
        // value had leaked into the call.
        KelData sent(5L);
        fEditor->receiveFromInteractor(sent);
    }
    void TearDown() override
    {
        // The editor goes first, while the owner it was started on and the current client still
        // exist; Calls::TearDown then drops both.
        fEditor = nullptr;
        functiontest::Calls::TearDown();
    }

    ValueBridge fBridge;
    KelRef<KelFunctionEditor> fEditor;
};

TEST_F(FunctionEditor, AVoidFunctionIsCalledOncePerTriggerWithOneEmptyParameterNotTheSentValue)
{
    started("fire");
    trigger();
    trigger();
    // Two triggers give four lines: mayFire is asked anew before each fire, and its answer is not
    // kept from the first trigger.
    EXPECT_EQ(log(), (Lines { "mayFire yes", "fire 0", "mayFire yes", "fire 0" }));
    EXPECT_TRUE(fClient->fMade.empty());
    EXPECT_EQ(fEditor->getData().getType(), KelData(0L).getType());
}

TEST_F(FunctionEditor, TheArgumentDialogCallsOnApplyAndOKTerminatesOnOKAndCancelAndIsRaisedWhileOpen)
{
    started("accept");
    trigger();
    EXPECT_EQ(log(), (Lines { "mayAccept yes ViewsFunctionArg" }));
    ASSERT_EQ(fClient->fMade.size(), 1u);
    RecordedDialog* dialog = made(0);
    EXPECT_FALSE(dialog->fDialogArgs.fUseDefaultModality);
    EXPECT_EQ(dialog->fDialogArgs.fModality, kelModalModality);
    // Apply calls the function and leaves the dialog open, which is why the next trigger finds it
    // and makes no second one.
    dialog->finish(kelApplyCallback);
    trigger();
    EXPECT_EQ(fClient->fMade.size(), 1u) << "no second dialog";
    EXPECT_EQ(dialog->fRaised, 2);
    dialog->finish(kelOKCallback);
    // The companion mayAccept appears once although there were two triggers, since the second met
    // an open dialog. The two accept lines come from Apply and OK, and doneAccept follows only the
    // OK.
    EXPECT_EQ(log(), (Lines { "mayAccept yes ViewsFunctionArg", "accept ViewsFunctionArg", "accept ViewsFunctionArg",
                              "doneAccept ViewsFunctionArg" }));
    // With both gone the editor is back in its starting state, so the next trigger asks mayAccept
    // again and builds a new dialog.
    EXPECT_EQ(fEditor->argumentDialog(), nullptr);
    EXPECT_EQ(fEditor->argumentObject(), nullptr);

    ViewsFunctionOwner::log().clear();
    trigger();
    // The finished dialog stays in the client's list at index 0, so the new one is at index 1.
    // Cancel runs doneAccept without accept.
    made(1)->finish(kelCancelCallback);
    EXPECT_EQ(log(), (Lines { "mayAccept yes ViewsFunctionArg", "doneAccept ViewsFunctionArg" }));
}

TEST_F(FunctionEditor, TheValidateFunctionDecidesWhetherTheArgumentDialogAccepts)
{
    started("accept");
    trigger();
    RecordedDialog* dialog = made(0);
    ASSERT_NE(dialog, nullptr);
    const KelDialogArg& arg = dialog->fDialogArgs;
    ASSERT_NE(arg.fValidateFunc, nullptr);
    EXPECT_TRUE(arg.fValidateFunc(arg.fUserData, dialog, nullptr, kelOKCallback));
    // mayAccept reads the same switch, so it is turned off only after the trigger has opened the
    // dialog. SetUp turns it on again for the next test.
    ViewsFunctionOwner::sAllow = false;
    EXPECT_FALSE(arg.fValidateFunc(arg.fUserData, dialog, nullptr, kelOKCallback));
    EXPECT_EQ(log().back(), "checkAccept no ViewsFunctionArg");
}

TEST_F(FunctionEditor, TheDialogNameComesFromTheViewThenEditorNameThenTheFunctionThenTheDefault)
{
    struct Case {
        const char* what;
        const char* function;
        const char* viewValue;
        const char* editorNameField;
        const char* dialog;
    };
    // Each row leaves out the source that won in the row before. The first row sets both the
    // view's value and the field, to show which one wins. The editorName it leaves in fHeld does
    // not disturb the last two rows, whose functions take the plain argument class without that
    // field.
    const Case cases[] = {
        { "the view's value first", "editHeld", "From View", "From Field", "From View" },
        { "the argument's editorName", "editHeld", nullptr, "From Field", "From Field" },
        { "the function's Editor Name", "named", nullptr, nullptr, "Named Editor" },
        { "else the default dialog", "bare", nullptr, nullptr, "Use Default Dialog" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty value stands for a view that names no dialog; without this reset "From View"
        // would carry over into the second row.
        fBridge.fValue = c.viewValue ? KelData(KelAtom(c.viewValue)) : KelData();
        if (c.editorNameField)
            fOwner->fHeld.editorName = KelAtom(c.editorNameField);
        started(c.function);
        trigger();
        ASSERT_FALSE(fClient->fMade.empty());
        EXPECT_EQ(fClient->fMade.back()->fDialogArgs.fDialogName, KelAtom(c.dialog));
        // Cancelling closes the round's dialog, so no row starts while an earlier dialog is open.
        static_cast<RecordedDialog*>(fClient->fMade.back())->finish(kelCancelCallback);
    }
}

TEST_F(FunctionEditor, AnEditorThatGoesWithItsDialogOpenLeavesTheDialogUnableToCallIt)
{
    started("accept");
    trigger();
    ASSERT_EQ(fClient->fMade.size(), 1u);
    // The client's list still holds the dialog after the editor is gone, so made(0) can be asked
    // for it afterwards.
    fEditor = nullptr;
    RecordedDialog* dialog = made(0);
    EXPECT_EQ(dialog->fDialogArgs.fCallback, nullptr) << "its callbacks were taken away";
    dialog->finish(kelOKCallback);
    EXPECT_EQ(log(), (Lines { "mayAccept yes ViewsFunctionArg" })) << "the function is not called";
}

TEST_F(FunctionEditor, AFieldBindingCallsNothingAndAMissingArgumentFieldEndsTheTriggerQuietly)
{
    ReportCapture reports;
    started("fHeld");
    EXPECT_TRUE(fEditor->isFieldBinding());
    trigger();
    // Checked before the second editor starts, so the report expected below can only belong to
    // editMissing.
    EXPECT_TRUE(reports.all().empty());
    started("editMissing");
    trigger();
    EXPECT_EQ(reports.conditions(), debugConditions({ "fIndex >= 0" })) << "the debug flavour names the field";
    // A call of editMissing would have logged a line, so the empty log shows that the trigger
    // ended before the function.
    EXPECT_TRUE(log().empty());
    EXPECT_TRUE(fClient->fMade.empty());
}

} // namespace
