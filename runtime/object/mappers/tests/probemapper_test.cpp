// The probe mappers: firing another member's probes, and calling a desk's
// functions (fixtures/desks.hpp) when a control's member changes, through
// an edit dialog that a scripted stand-in of the views library makes and
// finishes with OK, Apply, Cancel or a close; and a roster's functions
// called with a control's number, its object at that index shown in a
// popup.
#include "tests/fixtures/desks.hpp"
#include "tests/fixtures/objects.hpp"
#include "tests/hookslots.hpp"
#include "tests/mappertesting.hpp"
#include "tests/objecttesting.hpp"

#include <fielddesc.hpp>
#include <funcel.hpp>
#include <mapnumarr.hpp>
#include <mapprobe.hpp>
#include <metaobj.hpp>
#include <rmtcontrol.hpp>
#include <rmtdlg.hpp>
#include <table.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using mappertesting::fieldNamed;
using mappertesting::TestSide;
using objecttesting::Listener;
using objecttesting::SlotScope;

namespace {

// A dialog of the scripted views: it shows its object and counts the times
// it was brought to the top.
class ScriptedDialog : public KelDialog {
public:
    ScriptedDialog(KelClient* client, const KelDialogArg& arg, KelObject* object)
        : KelDialog(client, arg), fObject(object)
    {
    }
    KelObject* getObject() override { return fObject; }
    void bringToTop(bool) override { ++fRaised; }

    // The user ends or applies the dialog: the validation first; for a
    // close, nothing is asked and the dialog just ends.
    void press(KelDialogReason reason)
    {
        // A reference, so the callbacks are read as they stand when the button is pressed. A
        // mapper that has removed them from an open dialog is then no longer called.
        const KelDialogArg& args = fDialogArgs;
        // Apply goes to the base class and returns early: the dialog stays open, so the terminate
        // function must not run.
        if (reason == kelApplyCallback) {
            apply();
            return;
        }
        // OK and Cancel are both validated, and the callback receives the reason, so it is up to
        // the mapper to run nothing for Cancel. A refused validation skips the callback but still
        // falls through to the terminate function below, which is why a test of a dialog that
        // stays open cannot use press().
        if (reason != kelDialogClosed) {
            const bool valid = !args.fValidateFunc || args.fValidateFunc(args.fUserData, this, fObject, reason);
            if (valid && args.fCallback)
                args.fCallback(args.fUserData, fObject, reason);
        }
        if (args.fTerminateFunc)
            args.fTerminateFunc(args.fUserData, fObject, reason);
    }

    // Keeps the edited object alive after the mapper has let go of it, so tests can still compare
    // the objects of finished dialogs.
    KelRef<KelObject> fObject;
    int fRaised { 0 };
};

// The factory that fViews puts in the local client's slot. With fRefuse set it returns null, as if
// no dialog could be made. Otherwise it records the new dialog in fMade, whose references keep
// finished dialogs available for inspection.
struct ScriptedViews {
    static KelDialog* make(KelObject* client, KelObject* object, KelDialogArg& arg)
    {
        if (fRefuse)
            return nullptr;
        auto* dialog = new ScriptedDialog(static_cast<KelClient*>(client), arg, object);
        fMade.push_back(dialog);
        return dialog;
    }
    static inline bool fRefuse = false;
    static inline std::vector<KelRef<ScriptedDialog>> fMade;
};

// A desk's function on the right, a control's member on the left.
class ProbeToFunc : public ::testing::Test {
protected:
    ProbeToFunc()
    {
        // Both are static and would carry over from the previous test, so they are reset before
        // anything can open a dialog.
        ScriptedViews::fRefuse = false;
        ScriptedViews::fMade.clear();
        fShownIn = new KelRemoteDialog(KelRef<KelObject>(), &fLocal, KelDialogArg());
        // A control outside a tree is shown in the dialog being built, and
        // takes its properties from the view table it is made from.
        KelRemoteView::fCurrentDialog = fShownIn;
        // The view table is needed just while the mappings are created. It is a static pointer to
        // a member of this fixture, so it is cleared right afterwards.
        KelRemoteControl::fViewTable = &fControlTable;
        fControl.createControlMappings(nullptr, nullptr);
        KelRemoteControl::fViewTable = nullptr;
    }
    ~ProbeToFunc() override
    {
        // This body runs before the members are destroyed, so the recorded dialogs are released
        // while fLocal, their parent client, still exists. The current dialog is cleared because
        // fShownIn is about to go.
        ScriptedViews::fMade.clear();
        KelRemoteView::fCurrentDialog = nullptr;
    }

    // A mapper from the control's number to the owner's function, set up
    // from the function's description.
    void mapFunction(KelMapElement& mapper, KelObject& owner, const char* function)
    {
        // The function is found by name in the owner's metadata, and the mapper learns about it
        // from the descriptor; the table passed along is empty. The same steps serve fMapper with
        // the desk and fArrayMapper with the roster.
        KelMetaObject* meta = owner.kelGetMetaObject();
        KelFunctionDescriptor descriptor(meta, meta->getFunctionIndex(KelAtom(function)));
        KelTable stored(4, false, false);
        mapper.setProperties(stored, &descriptor, false);
        auto* element = new KelFunctionElement();
        element->fName = function;
        mapper.setTypeElement(new TestSide("KelNum<long>"), element);
        mapper.fMapType = KelMapElement::kelNoMapType; // the test drives the changes
        mapper.insertLeftHandSide(&fControl);
        mapper.insertRightHandSide(&owner);
    }

    void mapTo(const char* function) { mapFunction(fMapper, fDesk, function); }

    void change()
    {
        // The value is a fixed 1 and does not show up in the desk's recorded calls; what matters
        // to these tests is that a change happened.
        KelData value(1L);
        fMapper.valueChanged(value, nullptr, fMapper.fLeftSide, fMapper.fRightSide);
    }

    // Gives the newest dialog made, whether or not it has ended, and null if there was none. To
    // learn whether one is still open, look at the mapper's fDialog.
    ScriptedDialog* lastDialog() { return ScriptedViews::fMade.empty() ? nullptr : ScriptedViews::fMade.back().getValue(); }
    // Reading also empties the desk's log, so an expectation covers just the calls since the
    // previous read. A bare calls() is used to throw entries away.
    std::vector<std::string> calls()
    {
        std::vector<std::string> made = fDesk.fCalls;
        fDesk.fCalls.clear();
        return made;
    }

    // First among the members, so the factory is installed before the client and controls are
    // built. fMapper is last and is destroyed ahead of the control and desk it refers to.
    SlotScope<decltype(KelLocalClient::fCreateLocalClientFunc)> fViews { KelLocalClient::fCreateLocalClientFunc,
                                                                          &ScriptedViews::make };
    KelLocalClient fLocal;
    KelRef<KelRemoteDialog> fShownIn;
    KelTable fControlTable { 4, false, false };
    KelRemoteFieldControl fControl;
    SampleDesk fDesk;
    KelMapProbeToFunc fMapper;
};

using Calls = std::vector<std::string>;

} // namespace

TEST(KelProbeToProbeMapper, AChangeFiresTheOtherMembersProbesAndMovesNoValue)
{
    SampleRecord watched;
    SampleRecord other;
    // Set before the listener is attached, so this assignment leaves no entry in the log.
    other.fCount = 3L;
    std::vector<std::string> log;
    Listener onOther("other", log);
    onOther.listenTo(other.fCount);
    KelProbeToProbeMapper mapper;
    mapper.setTypeElement(fieldNamed("fCount"), fieldNamed("fCount"));
    mapper.fMapType = KelMapElement::kelLeftToRight;
    mapper.fInitType = kelNoInitialization;
    mapper.insertLeftHandSide(&watched);
    mapper.insertRightHandSide(&other);
    // Assigns the value the other member already has, to show that the probes fire without a
    // comparison. The second assignment differs, and the other count must still be 3 afterwards.
    watched.fCount = 3L;
    watched.fCount = 7L;
    EXPECT_EQ(log, (std::vector<std::string> { "other", "other" })) << "equal values fire too";
    EXPECT_EQ(static_cast<long>(other.fCount), 3L) << "no value moves";

    EXPECT_TRUE(mapper.validate(mapper.fLeftSide));
    EXPECT_TRUE(mapper.validate(mapper.fLeftSide, mapper.fRightSide));
    TestSide unprobed("long", kelReadWriteAccess);
    EXPECT_FALSE(mapper.validate(mapper.fLeftSide, &unprobed)) << "a side that cannot be probed";
    EXPECT_EQ(elementtesting::text(mapper.getPrintName()), "Map Probe Field to Probe Field");
    // Listener and mapper are detached by hand while both records and the log are still alive.
    onOther.forget();
    mapper.removeLeftHandSide(&watched);
    mapper.removeRightHandSide(&other);
}

TEST_F(ProbeToFunc, TheDescriptionGivesTheFunctionAndItsInitValidateAndTerminateFunctions)
{
    mapTo("file");
    KelMetaObject* meta = fDesk.kelGetMetaObject();
    EXPECT_EQ(fMapper.fMetaObject, meta);
    EXPECT_EQ(fMapper.fFunctionIndex, meta->getFunctionIndex(KelAtom("file")));
    EXPECT_EQ(fMapper.fInitFunctionIndex, meta->getFunctionIndex(KelAtom("admit")));
    EXPECT_EQ(fMapper.fValidateFunctionIndex, meta->getFunctionIndex(KelAtom("check")));
    EXPECT_EQ(fMapper.fTerminateFunctionIndex, meta->getFunctionIndex(KelAtom("close")));
    EXPECT_EQ(fMapper.fArgFieldIndex, -1);
    EXPECT_EQ(elementtesting::text(fMapper.getPrintName()), "Map Value to Function");
    // A copy does not take over the resolved metadata or function index; it starts with null and
    // -1, the same -1 that marks the absent argument field above.
    KelMapProbeToFunc copy(fMapper);
    EXPECT_EQ(copy.fMetaObject, nullptr) << "a copy is unset";
    EXPECT_EQ(copy.fFunctionIndex, -1);
}

TEST_F(ProbeToFunc, AFunctionWithoutParametersRunsOnEveryChangeAndOneWithTwoNever)
{
    mapTo("ring");
    change();
    change();
    EXPECT_EQ(calls(), (Calls { "ring", "ring" }));
    // The mapper is used for a second function, so it is detached from both sides and its metadata
    // cleared before mapTo() describes and inserts it again.
    fMapper.removeLeftHandSide(&fControl);
    fMapper.removeRightHandSide(&fDesk);
    fMapper.fMetaObject = nullptr;
    mapTo("pair");
    change();
    EXPECT_EQ(calls(), Calls {});
    EXPECT_EQ(lastDialog(), nullptr);
}

TEST_F(ProbeToFunc, TheEditDialogRunsTheFunctionOnOkAndApplyAndTheMapperIsUsableAfterEachEnd)
{
    mapTo("file");
    // Opening first creates a record and passes it to the init function "admit"; the dialog is
    // made only once that has agreed. The "?" in the log is the record's missing title.
    change();
    ScriptedDialog* first = lastDialog();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(calls(), (Calls { "admit ?" })) << "a fresh record, admitted";
    EXPECT_EQ(first->getClientData(), &fMapper);
    EXPECT_EQ(first->getParentClientPtr(), &fLocal) << "the client of the control's dialog";
    EXPECT_EQ(static_cast<KelDialog*>(first->fDialogArgs.fParentDialog), static_cast<KelDialog*>(fShownIn));
    EXPECT_EQ(first->fDialogArgs.fSecondFlag, 1) << "the parent dialog's flag";
    EXPECT_EQ(fMapper.fDialog, first);

    change();
    EXPECT_EQ(ScriptedViews::fMade.size(), 1u) << "an open dialog is only brought to the top";
    EXPECT_EQ(first->fRaised, 1);

    // Apply runs the validation and then the function, with no "close", so the next change finds
    // the dialog still open and raises it a second time.
    first->press(kelApplyCallback);
    EXPECT_EQ(calls(), (Calls { "check ? in a dialog", "file ?" }));
    change();
    EXPECT_EQ(first->fRaised, 2) << "applied, the dialog is still open";
    EXPECT_EQ(ScriptedViews::fMade.size(), 1u);

    // OK runs the same two and then "close". After that the mapper must hold neither dialog nor
    // object, or the next change would raise a finished dialog instead of opening a new one.
    first->press(kelOKCallback);
    EXPECT_EQ(calls(), (Calls { "check ? in a dialog", "file ?", "close ?" }));
    EXPECT_EQ(fMapper.fDialog, nullptr);
    EXPECT_EQ(fMapper.fEditObject, nullptr);

    change();
    ScriptedDialog* second = lastDialog();
    ASSERT_NE(second, first) << "usable again after OK";
    // The first record is still held by its dialog, so the two pointers cannot be equal merely
    // because memory was used again.
    EXPECT_NE(second->fObject, first->fObject) << "each change edits a fresh record";
    second->press(kelCancelCallback);
    EXPECT_EQ(calls(), (Calls { "admit ?", "check ? in a dialog", "close ?" })) << "no function for Cancel";
    EXPECT_EQ(fMapper.fDialog, nullptr);

    change();
    ScriptedDialog* third = lastDialog();
    ASSERT_NE(third, second) << "usable again after Cancel";
    // A close reaches the terminate function alone. The "admit ?" in the log comes from opening
    // the dialog, not from ending it.
    third->press(kelDialogClosed);
    EXPECT_EQ(calls(), (Calls { "admit ?", "close ?" }));
    EXPECT_EQ(fMapper.fDialog, nullptr) << "a closed dialog is forgotten";

    change();
    ScriptedDialog* fourth = lastDialog();
    ASSERT_NE(fourth, third) << "usable again after a close";
    EXPECT_EQ(fourth->fRaised, 0);
    EXPECT_EQ(third->fRaised, 0) << "the closed dialog is not brought forward";
    fDesk.fChecks = false;
    fourth->press(kelCancelCallback);
    EXPECT_EQ(calls(), (Calls { "admit ?", "check ? in a dialog", "close ?" }));
    EXPECT_EQ(fMapper.fDialog, nullptr) << "cancelled though its check refused, the dialog has ended";
    // This opens the fifth dialog although fChecks is still false: the check matters when a dialog
    // is ended or applied, not when one is opened.
    change();
    EXPECT_EQ(ScriptedViews::fMade.size(), 5u);
}

TEST_F(ProbeToFunc, AValidationThatRefusesKeepsTheDialog)
{
    mapTo("file");
    change();
    ScriptedDialog* dialog = lastDialog();
    ASSERT_NE(dialog, nullptr);
    fDesk.fChecks = false;
    const KelDialogArg& args = dialog->fDialogArgs;
    // Called directly, because press() would go on to the terminate function and end the dialog
    // even after a refusal.
    EXPECT_FALSE(args.fValidateFunc(args.fUserData, dialog, dialog->getObject(), kelOKCallback));
    EXPECT_EQ(fMapper.fDialog, dialog);
    // Throws away the "admit" and "check" entries so far, so the empty log below proves that
    // raising the dialog calls nothing on the desk.
    calls();
    change();
    EXPECT_EQ(dialog->fRaised, 1);
    EXPECT_EQ(calls(), Calls {});
}

TEST_F(ProbeToFunc, AnInitThatRefusesOpensNoDialogAndARefusedDialogTerminatesAtOnce)
{
    mapTo("file");
    fDesk.fAdmits = false;
    // Terminate is the counterpart of an init that succeeded. Here "admit" refuses, so there is no
    // "close", and the edit object stays with the mapper.
    change();
    EXPECT_EQ(lastDialog(), nullptr);
    EXPECT_EQ(calls(), (Calls { "admit ?" })) << "no terminate";
    EXPECT_NE(fMapper.fEditObject, nullptr) << "the object stays";

    fDesk.fAdmits = true;
    ScriptedViews::fRefuse = true;
    // This time the init agrees but no dialog can be made. "close" has to run at once to balance
    // "admit", and the mapper drops its object so that the following change can start afresh.
    change();
    EXPECT_EQ(calls(), (Calls { "admit ?", "close ?" }));
    EXPECT_EQ(fMapper.fDialog, nullptr);
    EXPECT_EQ(fMapper.fEditObject, nullptr);
    ScriptedViews::fRefuse = false;
    change();
    EXPECT_NE(lastDialog(), nullptr) << "and the mapper is usable again";
}

TEST_F(ProbeToFunc, TheArgumentFieldGivesTheObjectAndATriggerThatIsNoControlOpensNothing)
{
    // This function takes its object from the desk's fDraft instead of a fresh record, so the
    // dialog must show this very draft. The log holds "fileDraft draft" alone, as no init,
    // validate or terminate call is made for it.
    KelRef<SampleRecord> draft(new SampleRecord());
    draft->fTitle = "draft";
    fDesk.fDraft = draft;
    mapTo("fileDraft");
    EXPECT_EQ(fMapper.fArgFieldIndex, fDesk.getIndexFromFieldName(KelAtom("fDraft")));
    change();
    ScriptedDialog* dialog = lastDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->fObject, draft);
    dialog->press(kelOKCallback);
    EXPECT_EQ(calls(), (Calls { "fileDraft draft" }));

    SampleRecord plain;
    fMapper.removeLeftHandSide(&fControl);
    // The left side is now a plain record. Since the first dialog already ended with OK, a count
    // that stays at 1 means that no new one was made, not that an open one was raised.
    fMapper.insertLeftHandSide(&plain);
    change();
    EXPECT_EQ(ScriptedViews::fMade.size(), 1u) << "no control: nowhere to show it";
}

TEST_F(ProbeToFunc, AMapperThatGoesTakesItsCallbacksOutOfItsOpenDialog)
{
    // Declared outside the inner block so that the dialog outlives the mapper. If the mapper left
    // its callbacks in the arguments, the press at the end would call into a destroyed object.
    KelRef<ScriptedDialog> dialog;
    {
        KelMapProbeToFunc mapper;
        mapFunction(mapper, fDesk, "file");
        KelData value(1L);
        mapper.valueChanged(value, nullptr, mapper.fLeftSide, mapper.fRightSide);
        dialog = lastDialog();
        ASSERT_NE(dialog, nullptr);
        mapper.removeLeftHandSide(&fControl);
        mapper.removeRightHandSide(&fDesk);
    }
    EXPECT_EQ(dialog->fDialogArgs.fValidateFunc, nullptr);
    EXPECT_EQ(dialog->fDialogArgs.fCallback, nullptr);
    dialog->press(kelOKCallback); // nothing to call
}

TEST_F(ProbeToFunc, TheNumericToArrayMapperCallsTheFunctionOnEveryValueAndOpensNoPopupOutsideAnArray)
{
    KelMapNumericToArrayFuncAndView mapper;
    mapFunction(mapper, fDesk, "ring");
    KelMetaObject* meta = fDesk.kelGetMetaObject();
    EXPECT_EQ(mapper.fClass, meta);
    EXPECT_EQ(mapper.fFunction, meta->getFunctionIndex(KelAtom("ring")));
    // The popup is enabled and named on purpose, so its absence can only come from the owner not
    // being an array of objects.
    fControl.getProperties().set(KelAtom("Super Select Shows Popup"), KelData(true));
    fControl.getProperties().set(KelAtom("Super Select Popup Name"), KelData(KelAtom("Popup")));
    // The function runs once for each of the three values, the negative one and zero included: the
    // value is not checked before the call.
    for (long value : { 5L, -1L, 0L }) {
        KelData data(value);
        mapper.valueChanged(data, nullptr, mapper.fLeftSide, mapper.fRightSide);
    }
    EXPECT_EQ(calls(), (Calls { "ring", "ring", "ring" }));
    EXPECT_EQ(lastDialog(), nullptr) << "a desk is no array of objects";
    EXPECT_EQ(elementtesting::text(mapper.getPrintName()), "Map Numeric to Array Function and Popup View");
    KelMapNumericToArrayFuncAndView copy(mapper);
    EXPECT_EQ(copy.fClass, nullptr) << "resolved again at its next stored form";
}

namespace {

// The numeric-to-array mapper on a roster of three records, from a
// control that may show a popup.
class NumericToArray : public ProbeToFunc {
protected:
    NumericToArray()
    {
        // The records end up at indices 0, 1 and 2 with the titles "a", "b" and "c", so a title in
        // the log tells which index was used.
        for (const char* title : { "a", "b", "c" }) {
            KelRef<SampleRecord> record(new SampleRecord());
            record->fTitle = title;
            fRoster.addData(KelData(static_cast<const KelProbeObject*>(static_cast<SampleRecord*>(record))));
        }
    }

    void mapToRoster(const char* function) { mapFunction(fArrayMapper, fRoster, function); }

    void pick(long index)
    {
        KelData value(index);
        fArrayMapper.valueChanged(value, nullptr, fArrayMapper.fLeftSide, fArrayMapper.fRightSide);
    }

    // Works like calls() but on the roster's own log, which the desk's calls() does not touch;
    // reading empties it.
    std::vector<std::string> rosterCalls()
    {
        std::vector<std::string> made = fRoster.fCalls;
        fRoster.fCalls.clear();
        return made;
    }

    void setProperty(const char* key, const KelData& value) { fControl.getProperties().set(KelAtom(key), value); }

    SampleRoster fRoster;
    KelMapNumericToArrayFuncAndView fArrayMapper;
};

} // namespace

TEST_F(NumericToArray, AnIndexOfTheArrayOpensThePopupForItsObjectAroundTheInitValidateAndTerminateFunctions)
{
    mapToRoster("pick");
    setProperty("Super Select Shows Popup", KelData(true));
    setProperty("Super Select Popup Name", KelData(KelAtom("Record Panel")));
    // Index 1 is record "b". "pick" gets the number first, then "admit" is asked about the record,
    // and then the popup is made. Ending it with OK adds the check and "close" but does not run
    // "pick" again.
    pick(1);
    ScriptedDialog* dialog = lastDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(rosterCalls(), (Calls { "pick 1", "admit b" }));
    EXPECT_EQ(elementtesting::text(static_cast<SampleRecord*>(dialog->getObject())->fTitle), "b");
    EXPECT_EQ(elementtesting::text(dialog->fDialogArgs.fDialogName), "Record Panel");
    EXPECT_EQ(dialog->getParentClientPtr(), &fLocal) << "the client of the control's dialog";
    dialog->press(kelOKCallback);
    EXPECT_EQ(rosterCalls(), (Calls { "check b in a dialog", "close b" }));

    // The popup view's own name comes before the super-select name.
    setProperty("Popup View Name", KelData(KelAtom("Record Editor")));
    pick(0);
    ASSERT_EQ(ScriptedViews::fMade.size(), 2u);
    EXPECT_EQ(elementtesting::text(lastDialog()->fDialogArgs.fDialogName), "Record Editor");
    // Throws away the entries of the pick at index 0, so the first case below starts with an empty
    // log.
    rosterCalls();

    struct Case {
        const char* what;
        long index;
        bool shows;
        bool admits;
        bool refuse;
        Calls calls;
    };
    // The function gets the number in all five rows, even 5 and -1, which lie outside the three
    // records. What varies is how far the popup gets: the index and the enabling property stop it
    // before "admit", a refusal stops it at "admit", and a missing dialog stops it after, with
    // "close" to balance.
    const Case cases[] = {
        { "past the end", 5, true, true, false, { "pick 5" } },
        { "below the start", -1, true, true, false, { "pick -1" } },
        { "the popup not enabled", 2, false, true, false, { "pick 2" } },
        { "the init refuses: no terminate", 2, true, false, false, { "pick 2", "admit c" } },
        { "no dialog: terminated at once", 2, true, true, true, { "pick 2", "admit c", "close c" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setProperty("Super Select Shows Popup", KelData(c.shows));
        fRoster.fAdmits = c.admits;
        ScriptedViews::fRefuse = c.refuse;
        pick(c.index);
        EXPECT_EQ(rosterCalls(), c.calls);
        // The two dialogs are the ones opened before the loop, so a count still at 2 means that
        // the case added none.
        EXPECT_EQ(ScriptedViews::fMade.size(), 2u) << "no popup";
    }
    ScriptedViews::fRefuse = false;
}

TEST_F(NumericToArray, AFunctionOfTwoOrMoreParametersGetsTheValueTheControlsSelectionAndNil)
{
    mapToRoster("pickWith");
    // No "Selection ID" is set yet, so the second argument is 0. Once the property is 3, the next
    // pick passes 3. The third argument is nil both times and is logged as "nothing".
    pick(2);
    setProperty("Selection ID", KelData(3));
    pick(1);
    EXPECT_EQ(rosterCalls(), (Calls { "pickWith 2 0 nothing", "pickWith 1 3 nothing" }));
    EXPECT_EQ(lastDialog(), nullptr) << "no popup asked for";
}
