// The probe-to-edit mapper on a desk (mapsample.hpp): a watched count on
// one side, the desk's functions and record on the other. A change runs
// call-edit-validate and init and opens the record's dialog on a recording
// client; a further change points the open dialog's editor at the record
// and raises it; Apply, OK and Cancel call what they call. Beside it the
// changes that edit nothing, the sides the mapper accepts, which side it
// edits, and the dialog closed when the mapper goes.
#include "mappers/tests/editsides.hpp"
#include "mappers/tests/mapsample.hpp"

#include <probeedit.hpp>
#include <shell.hpp>
#include <usrview.hpp>

#include <array.hpp>
#include <client.hpp>
#include <edit.hpp>
#include <fieldel.hpp>
#include <funcel.hpp>
#include <propel.hpp>
#include <table.hpp>
#include <typeells.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using editsides::field;
using editsides::listOf;
using editsides::member;
using Lines = std::vector<std::string>;

// An editor that records the object it is switched to.
class SwitchedEditor : public KelEditor {
public:
    void switchObject(KelProbeObject* object, bool) override { fSwitchedTo = object; }
    KelProbeObject* fSwitchedTo { nullptr };
};

// A dialog shown in a shell whose one view edits through the editor. As the
// local client's dialogs do, it keeps the request's callbacks apart from
// its own arguments. The user's press asks the validation first for OK and
// Apply.
class EditDialog : public KelDialog {
public:
    // The request is copied, so the callbacks that press uses are this dialog's own and last until
    // removeCallbacks clears them.
    EditDialog(KelClient* client, const KelDialogArg& request, KelShell* shell)
        : KelDialog(client), fShell(shell), fRequest(request)
    {
    }
    // The shell plays the native window. Its child view carries the editor, which is how a
    // re-pointed dialog can be seen in fSwitchedTo. The result is untyped, so it must be exactly a
    // KelShell pointer.
    void* getNativeDialog() override { return static_cast<KelShell*>(fShell); }
    void bringToTop(bool) override { ++fRaised; }
    // Records the type and nothing else: no callback runs, so a close made by the mapper adds no
    // call to the log.
    void close(KelCloseType type) override { fClosedAs = type; }
    KelCloseType getCloseType() override { return kelCloseOK; }
    // Clearing the base alone would not be enough, because press reads the copy in fRequest and
    // would go on calling a mapper that may be gone.
    void removeCallbacks() override
    {
        KelDialog::removeCallbacks();
        fRequest.fCallback = nullptr;
        fRequest.fValidateFunc = nullptr;
        fRequest.fUserData = nullptr;
        fCallbacksRemoved = true;
    }
    // A refused OK or Apply ends here and the callback never hears of it. Cancel, a failed
    // creation and a closed dialog go to the callback unasked. Once the callbacks are removed a
    // press does nothing.
    void press(KelDialogReason reason)
    {
        const bool asks = reason == kelOKCallback || reason == kelApplyCallback;
        if (asks && fRequest.fValidateFunc && !fRequest.fValidateFunc(fRequest.fUserData, this, nullptr, reason))
            return;
        if (fRequest.fCallback)
            fRequest.fCallback(fRequest.fUserData, nullptr, reason);
    }

    KelShell* fShell;
    KelDialogArg fRequest;
    int fRaised { 0 };
    // Stays -1 until close is called, which is how a test sees that a dialog was left open.
    int fClosedAs { -1 };
    bool fCallbacksRemoved { false };
};

class EditClient : public KelClient {
public:
    explicit EditClient(long identifier) : KelClient(identifier) { }
    // Both lists are filled before the press, so last() already finds the new dialog and the two
    // share their indexes. With fEndWhileMade set, the mapper's callback runs before this function
    // has returned the dialog to it.
    KelDialog* createDialog(KelObject* object, KelDialogArg& arg) override
    {
        fMade.emplace_back(new EditDialog(this, arg, fShell));
        fEdited.push_back(object);
        if (fEndWhileMade != kelNoDialogReason)
            last()->press(fEndWhileMade);
        return fMade.back();
    }
    EditDialog* last() { return fMade.empty() ? nullptr : static_cast<EditDialog*>(fMade.back()); }

    // Borrowed from the fixture, which must set it before the first dialog is made.
    KelShell* fShell { nullptr };
    // The user's answer given before the dialog is handed back, as a modal
    // dialog's, or a failure to make its window.
    KelDialogReason fEndWhileMade { kelNoDialogReason };
    // These references keep a dialog alive after the mapper has let it go, so a test can still
    // press it.
    std::vector<KelRef<EditDialog>> fMade;
    // Plain pointers for comparing addresses; a record the mapper made may be gone later, so they
    // are not to be followed.
    std::vector<KelObject*> fEdited;
};

// The desk's count probed on the left, the listed members edited on the
// right, both bound to one desk.
class ProbeToEdit : public ::testing::Test {
public:
    void SetUp() override
    {
        // The log and the three answers are static and would otherwise carry over from the test
        // before.
        ViewsEditDesk::log().clear();
        ViewsEditDesk::sMayEdit = ViewsEditDesk::sPrepare = ViewsEditDesk::sCheck = true;
        fShell = new KelShell;
        fView = new KelUserView;
        fShell->childListAdd(fView);
        fView->setEditor(&fEditor);
        fClient = new EditClient(88);
        fClient->fShell = fShell;
        // The switch makes fClient the current client for as long as it exists, so the mapper's
        // dialogs are asked of it.
        fSwitch = std::make_unique<KelCurrentClientSwitch>(fClient);
        fMapper = new KelMapProbeToEdit;
    }
    // The mapper goes first, while its client is still current and any open dialog still exists.
    // The switch ends before the client it names is released. The view drops its editor because
    // fEditor is a plain member of the fixture.
    void TearDown() override
    {
        // A test may have released the mapper, detached it, or bound its sides by hand; in these
        // cases there is nothing to remove.
        if (fMapper && fInserted) {
            fMapper->removeLeftHandSide(&fDesk);
            fMapper->removeRightHandSide(&fDesk);
        }
        fMapper = nullptr;
        fSwitch.reset();
        fClient = nullptr;
        fView->setEditor(nullptr);
        fView = nullptr;
        fShell = nullptr;
    }

    // The whole sheet of functions, each at the position its role names.
    static inline const std::vector<std::string> kDesk { "mayEdit", "prepare", "check", "commit", "finish", "fRecord" };

    // Left to right makes the left side the probed one and the right side the edited one. The flag
    // tells TearDown that both sides must come off again.
    void editThrough(KelTypeElement* editSide)
    {
        fMapper->fLeftSide = field("fCount", "KelNum<long>");
        fMapper->fRightSide = editSide;
        fMapper->fMapType = KelMapElement::kelLeftToRight;
        fMapper->insertLeftHandSide(&fDesk);
        fMapper->insertRightHandSide(&fDesk);
        fInserted = true;
    }
    // Must run while fMapper still holds the inserted mapper, so before it is replaced or set to
    // null.
    void detach()
    {
        fMapper->removeLeftHandSide(&fDesk);
        fMapper->removeRightHandSide(&fDesk);
        fInserted = false;
    }
    void editDesk()
    {
        editThrough(listOf(kDesk));
        setPositions(0, 1, 2, 3, 4, 5);
    }
    // Each position counts from 0 in the edited list, and -1 means that there is no such member.
    // With the list commit, finish, fRecord the call is 0, the terminate function 1 and the object
    // 2.
    void setPositions(long valEdit, long init, long validate, long call, long terminate, long object)
    {
        fMapper->fValEditIndex = valEdit;
        fMapper->fInitFuncIndex = init;
        fMapper->fValFuncIndex = validate;
        fMapper->fCallFuncIndex = call;
        fMapper->fTerFuncIndex = terminate;
        fMapper->fObjectIndex = object;
    }
    // Empties the log as it returns it, so each expectation sees just the calls made since the
    // last one. A bare call throws away lines that do not matter.
    Lines calls()
    {
        Lines made = ViewsEditDesk::log();
        ViewsEditDesk::log().clear();
        return made;
    }

    ViewsEditDesk fDesk;
    KelRef<KelShell> fShell;
    KelRef<KelUserView> fView;
    SwitchedEditor fEditor;
    KelRef<EditClient> fClient;
    std::unique_ptr<KelCurrentClientSwitch> fSwitch;
    KelRef<KelMapProbeToEdit> fMapper;
    bool fInserted { false };
};

TEST_F(ProbeToEdit, AChangeOpensTheDialogAndTheDialogsButtonsCallTheirFunctions)
{
    editDesk();
    fDesk.fCount = 7L;
    EXPECT_EQ(calls(), (Lines { "mayEdit 7", "prepare fRecord" }));
    ASSERT_EQ(fClient->fMade.size(), 1u);
    EditDialog* dialog = fClient->last();
    EXPECT_EQ(fClient->fEdited[0], &fDesk.fRecord) << "the record field is edited";
    EXPECT_EQ(dialog->fRaised, 0) << "a new dialog is not raised";
    EXPECT_EQ(static_cast<KelDialog*>(fMapper->fDialog), dialog);

    // The functions run again for the second change, although the dialog is already open.
    fDesk.fCount = 8L;
    EXPECT_EQ(calls(), (Lines { "mayEdit 8", "prepare fRecord" }));
    EXPECT_EQ(fClient->fMade.size(), 1u) << "the open dialog is re-pointed, not made again";
    EXPECT_EQ(dialog->fRaised, 1);
    EXPECT_EQ(fEditor.fSwitchedTo, &fDesk.fRecord);

    dialog->press(kelApplyCallback);
    EXPECT_EQ(calls(), (Lines { "check fRecord", "commit fRecord" }));
    EXPECT_EQ(static_cast<KelDialog*>(fMapper->fDialog), dialog) << "Apply keeps the dialog";
    EXPECT_EQ(static_cast<KelObject*>(fMapper->fEditedObject), &fDesk.fRecord);

    dialog->press(kelOKCallback);
    EXPECT_EQ(calls(), (Lines { "check fRecord", "commit fRecord", "finish fRecord" }));
    EXPECT_EQ(static_cast<KelDialog*>(fMapper->fDialog), nullptr) << "OK releases the dialog";
    EXPECT_EQ(static_cast<KelObject*>(fMapper->fEditedObject), nullptr);
    // The client still holds the dialog and its callbacks are in place, so the press does reach
    // the mapper, which no longer has an edited record.
    dialog->press(kelApplyCallback);
    EXPECT_EQ(calls(), Lines {}) << "a late press of an ended edit hands the functions no null record";

    fDesk.fCount = 9L;
    ASSERT_EQ(fClient->fMade.size(), 2u) << "the next change opens a new dialog";
    calls();
    fClient->last()->press(kelCancelCallback);
    EXPECT_EQ(calls(), (Lines { "finish fRecord" })) << "Cancel only terminates";
    EXPECT_EQ(static_cast<KelDialog*>(fMapper->fDialog), nullptr);

    // Neither reason runs finish, unlike Cancel, but both must make the mapper forget the dialog.
    for (KelDialogReason ended : { kelCreateFailed, kelDialogClosed }) {
        SCOPED_TRACE(ended);
        fDesk.fCount = 10L;
        calls();
        const std::size_t made = fClient->fMade.size();
        fClient->last()->press(ended);
        EXPECT_EQ(calls(), Lines {}) << "a failed or closed dialog calls nothing";
        EXPECT_EQ(static_cast<KelDialog*>(fMapper->fDialog), nullptr);
        fDesk.fCount = 11L;
        EXPECT_EQ(fClient->fMade.size(), made + 1) << "and is not raised again: a new one opens";
        // Ends the dialog just opened, so that the next round starts without one. The lines it
        // logs are thrown away by the bare call at the start of that round.
        fClient->last()->press(kelCancelCallback);
    }
}

TEST_F(ProbeToEdit, ADialogThatEndsWhileItIsMadeIsNotKept)
{
    editDesk();
    // The press now happens inside createDialog, so the whole edit, finish included, is over
    // before the mapper gets the dialog back. Keeping the returned dialog would leave it with one
    // that has ended.
    fClient->fEndWhileMade = kelOKCallback;
    fDesk.fCount = 1L;
    EXPECT_EQ(calls(), (Lines { "mayEdit 1", "prepare fRecord", "check fRecord", "commit fRecord", "finish fRecord" }));
    EXPECT_EQ(static_cast<KelDialog*>(fMapper->fDialog), nullptr) << "a modal dialog has ended as it returns";
    fClient->fEndWhileMade = kelCreateFailed;
    fDesk.fCount = 2L;
    EXPECT_EQ(static_cast<KelDialog*>(fMapper->fDialog), nullptr) << "a dialog without a window is not raised later";
    fClient->fEndWhileMade = kelNoDialogReason;
    fDesk.fCount = 3L;
    // Two dialogs that ended while they were made and one that stays.
    ASSERT_EQ(fClient->fMade.size(), 3u);
    EXPECT_EQ(static_cast<KelDialog*>(fMapper->fDialog), fClient->last());
}

TEST_F(ProbeToEdit, TheAnswersOfCallEditValidateInitAndValidateStopWhatFollows)
{
    editDesk();
    // With mayEdit answering no, the record is not even looked up, so fEditedObject stays null and
    // prepare is not called.
    ViewsEditDesk::sMayEdit = false;
    fDesk.fCount = 7L;
    EXPECT_EQ(calls(), (Lines { "mayEdit 7" }));
    EXPECT_TRUE(fClient->fMade.empty());
    EXPECT_EQ(static_cast<KelObject*>(fMapper->fEditedObject), nullptr) << "nothing is looked for";

    ViewsEditDesk::sMayEdit = true;
    ViewsEditDesk::sPrepare = false;
    fDesk.fCount = 8L;
    EXPECT_EQ(calls(), (Lines { "mayEdit 8", "prepare fRecord" }));
    EXPECT_TRUE(fClient->fMade.empty()) << "init said no";

    ViewsEditDesk::sPrepare = true;
    fDesk.fCount = 9L;
    ASSERT_EQ(fClient->fMade.size(), 1u);
    calls();
    // The refusal comes from press, which returns before the callback, so commit and finish do not
    // run and the mapper still has its dialog.
    ViewsEditDesk::sCheck = false;
    fClient->last()->press(kelOKCallback);
    EXPECT_EQ(calls(), (Lines { "check fRecord" })) << "the dialog refuses";
    EXPECT_NE(static_cast<KelDialog*>(fMapper->fDialog), nullptr);
}

// The functions that run as the dialog ends, whatever their positions;
// position 0 is a position like any other.
TEST_F(ProbeToEdit, CallAndTerminateFunctionsRunAtEveryPositionOfTheList)
{
    // The positions after the list say where commit, finish and the record stand in it.
    struct Case {
        std::vector<std::string> list;
        long call;
        long terminate;
        long object;
    };
    const Case cases[] = {
        { { "commit", "finish", "fRecord" }, 0, 1, 2 },
        { { "finish", "commit", "fRecord" }, 1, 0, 2 },
        { { "fRecord", "commit", "finish" }, 1, 2, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list[0] + " first");
        // A new mapper for each list; the one before was detached at the end of its round.
        fMapper = new KelMapProbeToEdit;
        editThrough(listOf(c.list));
        setPositions(-1, -1, -1, c.call, c.terminate, c.object);
        // Goes up by one per round, to 1, 2 and 3, so the value really changes each time.
        fDesk.fCount = static_cast<long>(fDesk.fCount) + 1;
        ASSERT_NE(fClient->last(), nullptr);
        // With -1 as its position the validation has no function to ask and lets OK through.
        fClient->last()->press(kelOKCallback);
        EXPECT_EQ(calls(), (Lines { "commit fRecord", "finish fRecord" }));
        detach();
    }
}

TEST_F(ProbeToEdit, ChangesThatFindNoObjectOrNoFunctionEditNothing)
{
    // The setUp function changes a mapper that already edits the whole desk; calls lists what may
    // still run before the change is dropped.
    struct Case {
        const char* what;
        std::function<void(ProbeToEdit&)> setUp;
        Lines calls;
    };
    // The list has positions 0 to 5, so 6 is the first one past its end. The expected lines show
    // the order: mayEdit is asked first, then the record is found, then prepare is called with it.
    // A bad call-edit-validate position therefore logs nothing, and a missing record stops after
    // mayEdit.
    const Case cases[] = {
        { "object position past the list",
          [](ProbeToEdit& t) { t.setPositions(0, 1, 2, 3, 4, 6); }, { "mayEdit 1" } },
        { "no object position and no call function",
          [](ProbeToEdit& t) { t.setPositions(0, 1, 2, -1, 4, -1); }, { "mayEdit 1" } },
        { "call-edit-validate past the list", [](ProbeToEdit& t) { t.setPositions(6, 1, 2, 3, 4, 5); }, {} },
        { "init past the list", [](ProbeToEdit& t) { t.setPositions(0, 6, 2, 3, 4, 5); }, { "mayEdit 1" } },
        { "an object position naming a number", [](ProbeToEdit& t) {
             // Position 2 now names the count, which is a number and cannot be edited as a record.
             // The new list has to be inserted as well, since editDesk inserted the one it
             // replaces.
             t.fMapper->fRightSide = listOf({ "mayEdit", "prepare", "fCount" });
             t.fMapper->insertRightHandSide(&t.fDesk);
             t.setPositions(0, 1, -1, -1, -1, 2);
         }, { "mayEdit 1" } },
        { "a function whose class cannot be made", [](ProbeToEdit& t) {
             // Without an object position the record would have to be made from the class named
             // here, and there is no such class.
             t.fMapper->fObjectType = KelAtom("NoSuchRecord");
             t.setPositions(0, 1, -1, 3, -1, -1);
         }, { "mayEdit 1" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fMapper = new KelMapProbeToEdit;
        editDesk();
        c.setUp(*this);
        fDesk.fCount = 1L;
        EXPECT_EQ(calls(), c.calls);
        EXPECT_TRUE(fClient->fMade.empty()) << "no dialog";
        detach();
        // No mapper is bound now, so this write logs nothing; it lets the next round change 0 to 1
        // again.
        fDesk.fCount = 0L;
    }
}

TEST_F(ProbeToEdit, WithTwoListsTheFunctionsAreLookedUpInTheEditedOne)
{
    // The builder's selection of several edit members on the left and the
    // probed member alone on the right.
    KelRef<KelTypeElementList> edited(listOf(kDesk));
    // A list of one, as opposed to the bare field element that editThrough uses.
    KelRef<KelTypeElementList> probed(listOf({ "fCount" }));
    fMapper->fLeftSide = edited;
    fMapper->fRightSide = probed;
    // The sides are bound but not inserted, so no probe fires and the change is delivered by hand.
    // For the same reason fInserted stays false and the test undoes the binding itself.
    edited->setParentObject(&fDesk, fMapper);
    probed->setParentObject(&fDesk, fMapper);
    setPositions(0, 1, 2, 3, 4, 5);
    KelData value(5L);
    fMapper->valueChanged(value, nullptr, probed, edited);
    EXPECT_EQ(calls(), (Lines { "mayEdit 5", "prepare fRecord" }));
    ASSERT_EQ(fClient->fMade.size(), 1u);
    fClient->last()->press(kelOKCallback);
    EXPECT_EQ(calls(), (Lines { "check fRecord", "commit fRecord", "finish fRecord" }));
    edited->setParentObject(nullptr, nullptr);
    probed->setParentObject(nullptr, nullptr);
}

TEST_F(ProbeToEdit, WithoutAListSideOnlyTheEditElementItselfIsEdited)
{
    editThrough(field("fRecord", "ViewsEditRecord"));
    // Position 0 is valid in a list, but here the edit side is a single field. A position that
    // names nothing stops the edit, while -1 would let it go on.
    setPositions(0, -1, -1, -1, -1, -1);
    fDesk.fCount = 1L;
    EXPECT_TRUE(fClient->fMade.empty()) << "a call-edit-validate position names nothing without a list";
    setPositions(-1, 0, -1, -1, -1, -1);
    fDesk.fCount = 2L;
    EXPECT_TRUE(fClient->fMade.empty()) << "nor does an init position";
    // Call-edit-validate and init are absent now, so the dialog opens. The other three positions
    // still name nothing, which matters only when a button is pressed.
    setPositions(-1, -1, 0, 0, 0, -1);
    fDesk.fCount = 3L;
    ASSERT_EQ(fClient->fMade.size(), 1u);
    EXPECT_EQ(fClient->fEdited[0], &fDesk.fRecord);
    fClient->last()->press(kelOKCallback);
    EXPECT_EQ(calls(), Lines {}) << "a validate position that names nothing refuses";
    // Cancel skips the validation, so it is the way to end this dialog; the terminate position
    // names nothing and no call is logged.
    fClient->last()->press(kelCancelCallback);
    EXPECT_EQ(static_cast<KelDialog*>(fMapper->fDialog), nullptr);
}

TEST_F(ProbeToEdit, AFunctionEditSideMakesItsRecordAndAGetFunctionGivesItsField)
{
    editThrough(listOf({ "commit", "record" }));
    // With no object position the mapper makes a record of this class itself, and the desk logs it
    // as "made" because its address is not that of fRecord.
    fMapper->fObjectType = KelAtom("ViewsEditRecord");
    setPositions(-1, -1, -1, 0, -1, -1);
    fDesk.fCount = 1L;
    ASSERT_EQ(fClient->fMade.size(), 1u);
    EXPECT_NE(fClient->fEdited[0], nullptr);
    EXPECT_NE(fClient->fEdited[0], &fDesk.fRecord) << "a new record of the object's class";
    fClient->last()->press(kelOKCallback);
    EXPECT_EQ(calls(), (Lines { "commit made" }));

    // Position 1 is the record function. The record it answers is edited in place of a new one, so
    // the client is handed the address of the desk's own field.
    setPositions(-1, -1, -1, 0, -1, 1);
    fDesk.fCount = 2L;
    ASSERT_EQ(fClient->fMade.size(), 2u);
    EXPECT_EQ(fClient->fEdited[1], &fDesk.fRecord) << "the get function's field";
}

TEST_F(ProbeToEdit, TheMapperClosesTheDialogItOpenedAndACopyLeavesIt)
{
    editDesk();
    fDesk.fCount = 1L;
    KelRef<EditDialog> dialog(fClient->last());
    ASSERT_NE(dialog, nullptr);
    {
        // The copy refers to the same dialog but has its own argument block and no probe on its
        // map type. It ends with this block, which must not close the dialog.
        KelRef<KelMapProbeToEdit> copy(new KelMapProbeToEdit(*fMapper));
        EXPECT_EQ(static_cast<KelDialog*>(copy->fDialog), dialog.getValue());
        EXPECT_NE(static_cast<KelDialogArg*>(copy->fDialogArg), static_cast<KelDialogArg*>(fMapper->fDialogArg));
        EXPECT_EQ(copy->fMapTypeProbe, -1);
    }
    EXPECT_EQ(dialog->fClosedAs, -1) << "the copy did not open it";
    // The source is a temporary copy that holds the same dialog. An assignment that dropped the
    // old dialog first would take the callbacks off the one it is about to keep.
    fMapper->setEqualTo(KelMapProbeToEdit(*fMapper));
    EXPECT_FALSE(dialog->fCallbacksRemoved) << "assigned its own dialog, the mapper keeps it";
    // The sides come off while the mapper still exists; with fMapper null, TearDown skips this
    // step.
    detach();
    fMapper = nullptr;
    EXPECT_TRUE(dialog->fCallbacksRemoved) << "the dialog no longer calls a mapper that is gone";
    EXPECT_EQ(dialog->fClosedAs, kelCloseOK) << "closed with its own close type";
    calls();
    // The press finds both callbacks cleared, so nothing is called on the mapper that has gone.
    dialog->press(kelOKCallback);
    EXPECT_EQ(calls(), Lines {});
}

// --- validation and the edited side

TEST(ProbeToEditValidation, APairNeedsAProbedSideAndAnObjectFieldOrAFunctionOfOneObject)
{
    struct Case {
        const char* left;
        const char* right;
        bool valid;
    };
    // The pair may stand in either order, but one side must be the count and the other an object
    // field or a function whose single parameter is the record. check also takes a dialog and
    // record takes nothing, so both are refused.
    const Case cases[] = {
        { "fCount", "fRecord", true },
        { "fRecord", "fCount", true },
        { "fCount", "fCount", false },
        { "fCount", "commit", true },
        { "commit", "fCount", true },
        { "fCount", "check", false },
        { "fCount", "record", false },
    };
    ViewsEditDesk desk;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.left) + " / " + c.right);
        KelMapProbeToEdit mapper;
        // The references own the new elements and release them at the end of the round.
        KelRef<KelTypeElement> left(member(c.left));
        KelRef<KelTypeElement> right(member(c.right));
        EXPECT_EQ(mapper.validate(left, right), c.valid);
    }
    KelMapProbeToEdit mapper;
    KelRef<KelTypeElement> count(member("fCount"));
    KelRef<KelTypeElement> commit(member("commit"));
    EXPECT_TRUE(mapper.validate(count, commit));
    // Validating is not a pure question: it also stores the class of the object to edit, here
    // taken from commit's parameter.
    EXPECT_EQ(mapper.fObjectType, KelAtom("ViewsEditRecord")) << "the function's parameter names the object";
    EXPECT_TRUE(mapper.validate(count));
    // The cast picks the overload for one element, which a bare null pointer would not name
    // clearly.
    EXPECT_FALSE(mapper.validate(static_cast<KelTypeElement*>(nullptr)));
    EXPECT_EQ(std::string(static_cast<const char*>(mapper.getPrintName())), "Map Value to Edit");
}

// Each side's members as the builder hands them to the mapper.
bool validateSelection(KelMapProbeToEdit& mapper, const std::vector<std::string>& left,
                       const std::vector<std::string>& right)
{
    // The lists own the elements and stay alive until validate has returned; the arrays are just
    // another form of the same members.
    KelRef<KelTypeElementList> leftList(listOf(left));
    KelRef<KelTypeElementList> rightList(listOf(right));
    KelObjectDataArray leftElements;
    KelObjectDataArray rightElements;
    leftList->getElementList(leftElements);
    rightList->getElementList(rightElements);
    return mapper.validate(leftElements, rightElements);
}

TEST(ProbeToEditValidation, ASelectionHasOneProbedMemberAndUpToSixEditMembersThatFit)
{
    struct Case {
        const char* what;
        std::vector<std::string> edited;
        bool valid;
    };
    // Six is the number of roles a member can have: five functions and the object. The list of
    // seven repeats commit to pass that limit. A second object field is refused, the order of the
    // members is free, and a function element can carry a name that the class does not have.
    const Case cases[] = {
        { "six", { "prepare", "check", "commit", "finish", "mayEdit", "fRecord" }, true },
        { "seven", { "prepare", "check", "commit", "finish", "mayEdit", "fRecord", "commit" }, false },
        { "an object field alone", { "fRecord" }, true },
        { "a function alone", { "commit" }, true },
        { "two object fields", { "fRecord", "commit", "fRecord" }, false },
        { "a number alone", { "fCount" }, false },
        { "a function without parameters that answers an object", { "fRecord", "record" }, false },
        { "a probed value taken without an answer", { "fRecord", "note" }, false },
        { "a call-edit-validate function before the record", { "mayEdit", "fRecord" }, true },
        { "a function the class lacks", { "fRecord", "noSuchFunction" }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KelMapProbeToEdit mapper;
        EXPECT_EQ(validateSelection(mapper, { "fCount" }, c.edited), c.valid);
        // The probed type is expected from refused selections too, since it depends on the count
        // alone; it is not checked for the list of seven.
        if (c.edited.size() <= 6) {
            EXPECT_EQ(mapper.fProbeType, KelAtom("KelNum<long>"));
        }
    }
    KelMapProbeToEdit mapper;
    EXPECT_TRUE(validateSelection(mapper, { "commit", "fRecord" }, { "fCount" })) << "the probed member on the right";
    // Two members on both sides leave no side that could be the probed one.
    EXPECT_FALSE(validateSelection(mapper, { "commit", "fRecord" }, { "fCount", "fCount" })) << "no single member";

    KelRef<KelTypeElementList> probed(listOf({ "fCount" }));
    KelRef<KelTypeElementList> edited(listOf({ "fRecord" }));
    // fRecord alone would be accepted, so the refusal comes from the added property.
    edited->pushElement(new KelPropertyElement);
    KelObjectDataArray left;
    KelObjectDataArray right;
    probed->getElementList(left);
    edited->getElementList(right);
    EXPECT_FALSE(mapper.validate(left, right)) << "a property is never edited";
}

TEST(ProbeToEditSides, TheMapTypeNamesTheEditedSide)
{
    // The columns after the sides are what computeMapType must leave in the mapper; elements is
    // the length of the list to edit.
    struct Case {
        const char* what;
        std::function<void(KelMapProbeToEdit&)> sides;
        int mapType;
        int initType;
        bool canMapLeft;
        bool canMapRight;
        long elements;
    };
    // Map type 1 goes with initialization 1 and edits the right side; map type 0 goes with
    // initialization 2 and edits the left. Two counts still get a direction, 0, but neither side
    // may be mapped to.
    const Case cases[] = {
        { "an object on the right", [](KelMapProbeToEdit& m) {
             m.fLeftSide = member("fCount");
             m.fRightSide = member("fRecord");
         }, 1, 1, false, true, 1 },
        { "an object on the left", [](KelMapProbeToEdit& m) {
             m.fLeftSide = member("fRecord");
             m.fRightSide = member("fCount");
         }, 0, 2, true, false, 1 },
        { "no object: the right side's test wins", [](KelMapProbeToEdit& m) {
             m.fLeftSide = member("fCount");
             m.fRightSide = member("fCount");
         }, 0, 2, false, false, 1 },
        { "a list on the right", [](KelMapProbeToEdit& m) {
             m.fLeftSide = member("fCount");
             m.fRightSide = listOf({ "commit", "fRecord" });
         }, 1, 1, false, true, 2 },
        { "a list on the left", [](KelMapProbeToEdit& m) {
             m.fLeftSide = listOf({ "commit", "fRecord" });
             m.fRightSide = member("fCount");
         }, 0, 2, true, false, 2 },
        { "one listed member on the right", [](KelMapProbeToEdit& m) {
             m.fLeftSide = member("fCount");
             m.fRightSide = listOf({ "fRecord" });
         }, 1, 1, false, true, 1 },
        { "the probed list of one on the right", [](KelMapProbeToEdit& m) {
             m.fLeftSide = listOf({ "commit", "fRecord" });
             m.fRightSide = listOf({ "fCount" });
         }, 0, 2, true, false, 2 },
    };
    ViewsEditDesk desk;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KelRef<KelMapProbeToEdit> mapper(new KelMapProbeToEdit);
        c.sides(*mapper);
        // Bound, so that the fields answer their access.
        for (KelTypeElement* side : { static_cast<KelTypeElement*>(mapper->fLeftSide), static_cast<KelTypeElement*>(mapper->fRightSide) })
            side->setParentObject(&desk, mapper);
        mapper->computeMapType();
        EXPECT_EQ(static_cast<int>(mapper->fMapType), c.mapType);
        EXPECT_EQ(static_cast<int>(mapper->fInitType), c.initType);
        EXPECT_EQ(static_cast<bool>(mapper->fCanMapLeft), c.canMapLeft);
        EXPECT_EQ(static_cast<bool>(mapper->fCanMapRight), c.canMapRight);
        EXPECT_FALSE(static_cast<bool>(mapper->fCanMapBoth));
        // A single edit member is also put in a list, so its length is 1 and later code can treat
        // both forms alike.
        ASSERT_NE(static_cast<KelTypeElementList*>(mapper->fElementList), nullptr);
        EXPECT_EQ(mapper->fElementList->getLength(), c.elements);
        KelTypeElement* probed = mapper->fProbeSide;
        ASSERT_NE(probed, nullptr);
        EXPECT_EQ(probed->fName.getAtom(), KelAtom("fCount")) << "a probed list gives way to its member";
        for (KelTypeElement* side : { static_cast<KelTypeElement*>(mapper->fLeftSide), static_cast<KelTypeElement*>(mapper->fRightSide) })
            side->setParentObject(nullptr, nullptr);
    }
}

TEST(ProbeToEditSides, AChangedDirectionChoosesTheEditedSideAgain)
{
    KelRef<KelMapProbeToEdit> mapper(new KelMapProbeToEdit);
    mapper->fLeftSide = member("fCount");
    mapper->fRightSide = member("fRecord");
    mapper->computeMapType();
    // computeMapType has put a probe on the mapper's own fMapType and kept its id; -1 would mean
    // that there is none.
    ASSERT_NE(mapper->fMapTypeProbe, -1);
    EXPECT_EQ(mapper->fObjectType, KelAtom("ViewsEditRecord"));
    // The write alone switches the sides, with no second call of computeMapType. The record field
    // becomes the probed side and the count the edited one, so the object type becomes
    // KelNum<long>, although validate would refuse a number as the object.
    mapper->fMapType = KelMapElement::kelRightToLeft;
    EXPECT_EQ(static_cast<KelTypeElement*>(mapper->fProbeSide), static_cast<KelTypeElement*>(mapper->fRightSide));
    EXPECT_EQ(mapper->fElementList->getElement(0), static_cast<KelTypeElement*>(mapper->fLeftSide));
    EXPECT_EQ(mapper->fObjectType, KelAtom("KelNum<long>"));
    KelMapProbeToEdit other;
    mapper->setEqualTo(other);
    EXPECT_EQ(mapper->fMapTypeProbe, -1) << "the assigned mapper's probe goes with its id";
}

} // namespace
