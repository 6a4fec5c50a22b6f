// The value editors between a member of ViewsEditedRecord and a view: the
// numeric ranges and their corrections reaching the view again, the type-in
// editor's key filter and text, atoms from text, the object editor's dialog
// and the container editor's children.
#include <atomed.hpp>
#include <conted.hpp>
#include <numedtxt.hpp>
#include <numeried.hpp>
#include <objed.hpp>
#include <strtype.hpp>

#include "editedrecord.hpp"
#include "tests/fixtures/dialogclient.hpp"

#include <client.hpp>
#include <dialog.hpp>
#include <keldebug.hpp>
#include <metaobj.hpp>
#include <string.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Both bind() and the range test look the class up by this one atom, so the editors and the range
// checks work from the same description.
const KelAtom kRecordClass("ViewsEditedRecord");

// A bound view that records every value its editor shows it.
class RecordingView : public KelView, public KelBridge {
public:
    // The view is its own bridge and its own interactor, so a test can drive both ends of the
    // exchange through one object.
    KelBridge* getBridge() override { return this; }
    KelInteractor* getInteractor() override { return this; }
    KelData getData() override { return fData; }
    // Appends without converting or filtering, so the size of fShown is the number of times the
    // view was shown something. Tests clear it after binding to leave out whatever was shown while
    // the editor started.
    void receiveFromEditor(const KelData& value) override { fShown.push_back(value); }

    std::vector<KelData> fShown;
    // What the view answers when it is asked for its data. The object editor's test puts a dialog
    // name here; elsewhere it stays empty.
    KelData fData;
};

// Starts the named editor on a member of the record through the bridge, as
// a view attached to its object does; the test holds the editor.
KelRef<KelEditor> bind(KelBridge& view, const char* editor, const char* field, const char* type,
                       KelObject* parent)
{
    // The names go in before makeEditor() because it takes neither the editor, the field nor the
    // data type as an argument; it can only find them on the view.
    view.setEditorName(KelAtom(editor));
    view.setFieldName(KelAtom(field));
    view.setDataType(KelAtom(type));
    // The parent may be null: the object editor's test binds without one and still expects an
    // editor back.
    KelRef<KelObject> object(parent);
    KelRef<KelEditor> made(view.makeEditor(nullptr, object, kRecordClass, -1));
    return made;
}

// Brings shorts, longs, bools and numeric text to one type, so a table can hold each expected
// value as a double. The integers used in the tables are all small enough for a double to hold
// exactly.
double numberOf(const KelData& value)
{
    return static_cast<double>(value.transformToType(kelDoubleType));
}

// Starts the editor for the view, as a bridge starts its editor; a
// container editor is started once its children are in.
void startFor(KelEditor& editor, RecordingView& view)
{
    // Only the bridge is filled in. An editor started this way gets no parent object here, which
    // is why a child that has not been switched is later expected to have a null parent.
    KelEditorArgs args;
    args.bridge = &view;
    editor.startEditing(args);
}

// The report hook is a plain function and can carry no state of its own, so the count lives at
// namespace scope.
int gReports = 0;
void countReport(const char*, int, const char*, const char*)
{
    ++gReports;
}

// Counts the debug flavour's reports for one scope.
class ReportCounter {
public:
    ReportCounter()
    {
        // The count is zeroed before the hook goes in, so it starts afresh for each scope.
        // Counters must not be nested: an inner one would reset the outer one's count and remove
        // the hook when it ends.
        gReports = 0;
        kel::debug::setReportHook(countReport);
    }
    ~ReportCounter() { kel::debug::setReportHook(nullptr); }
    // A copy's destructor would take the hook away while the first counter still relied on it.
    ReportCounter(const ReportCounter&) = delete;
    ReportCounter& operator=(const ReportCounter&) = delete;
};

} // namespace

TEST(ValueEditors, TheRangeComesFromTheDescriptionElseFromTheMembersType)
{
    struct Case {
        const char* field;
        KelType type;
        double min;
        double max;
    };
    // The range is handed out as described, even when it is reversed: fReversed gives 10 and 5,
    // not 5 and 10. The bounds of fDouble are plus and minus the largest float, not the largest
    // double. fInt and fIntFromTen are both int members, yet the second works in long because its
    // described minimum is one.
    const Case cases[] = {
        { "fShort", kelShortType, -32768, 32767 },
        { "fInt", kelIntType, -2147483648.0, 2147483647.0 },
        { "fIntFromTen", kelLongType, 10, 2147483647.0 },  // "Min Value" as stored, a long
        { "fReversed", kelLongType, 10, 5 },
        { "fDouble", kelDoubleType, -3.4028234663852886e+38, 3.4028234663852886e+38 },
        { "fBool", kelBooleanType, 0, 1 },
        { "fUShort", kelUShortType, 0, 65535 },
        { "fName", kelShortType, -32768, 32767 },          // a type with no bounds of its own
    };
    KelMetaObject* meta = KelMetaObject::getMetaObject(kRecordClass, true);
    ASSERT_NE(meta, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // A name that is not found would give a negative index, so the check must come before the
        // index is used to fetch the property list.
        const long index = meta->getFieldIndex(KelAtom(c.field));
        ASSERT_GE(index, 0);
        KelData min;
        KelData max;
        KelNumericEditor::getNumericRange(meta->getFieldPropertyList(index), meta, static_cast<int>(index), min, max);
        EXPECT_EQ(min.getType(), c.type) << "the working type is the minimum's";
        EXPECT_EQ(numberOf(min), c.min);
        EXPECT_EQ(numberOf(max), c.max);
    }
    KelData min;
    KelData max;
    // With neither a property list nor a class to ask, the call still has to fill in usable bounds
    // instead of leaving them untouched.
    KelNumericEditor::getNumericRange(nullptr, nullptr, 0, min, max);
    EXPECT_EQ(min.getType(), kelShortType) << "no description, no class: the short bounds";
}

// What the view sends, what the member then holds, and what the view is
// shown again: a corrected value reaches it, an accepted one does not come
// back.
TEST(ValueEditors, NumericEditorsClampToTheRangeAndShowTheCorrection)
{
    // When shown is true, the stored value is also the one the view must receive, so one number
    // checks both the member and the view.
    struct Case {
        const char* editor;
        const char* field;
        const char* type;
        KelData sent;
        double stored;
        bool shown;
    };
    // A value on a bound is accepted silently, while one beyond it is moved to the bound and
    // shown: 32767 stays, 40000 becomes 32767. NaN ends at the minimum. In the reversed range 10
    // to 5 the minimum wins, so both 7 and 3 become 10. For the unsigned short, -1 becomes 0 and
    // does not wrap to 65535. The type-in editor gets text, and "40000" is clamped as the number
    // would be.
    const Case cases[] = {
        { "KelNumericEditor", "fShort", "KelNum<short>", KelData(40000L), 32767, true },
        { "KelNumericEditor", "fShort", "KelNum<short>", KelData(32767L), 32767, false },
        { "KelNumericEditor", "fShort", "KelNum<short>", KelData(-32768L), -32768, false },
        { "KelNumericEditor", "fShort", "KelNum<short>", KelData(-40000L), -32768, true },
        { "KelNumericEditor", "fDouble", "KelNum<double>", KelData(1e38), 1e38, false },
        { "KelNumericEditor", "fDouble", "KelNum<double>", KelData(1e39), 3.4028234663852886e+38, true },
        { "KelNumericEditor", "fDouble", "KelNum<double>", KelData(-1e39), -3.4028234663852886e+38, true },
        { "KelNumericEditor", "fDouble", "KelNum<double>", KelData(std::nan("")), -3.4028234663852886e+38, true },
        { "KelNumericEditor", "fReversed", "KelNum<int>", KelData(7L), 10, true },
        { "KelNumericEditor", "fReversed", "KelNum<int>", KelData(3L), 10, true },
        { "KelNumericEditor", "fBool", "KelNum<bool>", KelData(5L), 1, true },
        { "KelNumericEditor", "fBool", "KelNum<bool>", KelData(1L), 1, false },
        { "KelNumericEditor", "fBool", "KelNum<bool>", KelData(0L), 0, false },
        { "KelNumericEditor", "fUShort", "KelNum<unsigned short>", KelData(-1L), 0, true },
        { "KelNumericEditorTypeIn", "fShort", "KelNum<short>", KelData(KelString("40000")), 32767, true },
        { "KelNumericEditorTypeIn", "fShort", "KelNum<short>", KelData(KelString("-12")), -12, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.editor) + " " + c.field + " " + std::to_string(numberOf(c.sent)));
        KelRef<ViewsEditedRecord> record(new ViewsEditedRecord);
        RecordingView view;
        KelRef<KelEditor> editor = bind(view, c.editor, c.field, c.type, record);
        ASSERT_NE(static_cast<KelEditor*>(editor), nullptr);
        // Drops whatever the view was shown during binding, so that the count below covers only
        // the answer to this one send.
        view.fShown.clear();
        view.sendToEditor(c.sent, false);
        KelData held;
        // Reading the member through its metadata lets one loop serve every member type in the
        // table.
        record->getField(record->kelGetMetaObject()->getFieldIndex(KelAtom(c.field)), held);
        EXPECT_EQ(numberOf(held), c.stored);
        // This must stop the test on a mismatch, because the next check reads the first element.
        ASSERT_EQ(view.fShown.size(), c.shown ? 1u : 0u);
        if (c.shown) {
            EXPECT_EQ(numberOf(view.fShown[0]), c.stored) << "the view shows the corrected value";
        }
        // The sending flag has to be down again on both paths, whether or not a correction came
        // back during the send.
        EXPECT_FALSE(view.isSending());
    }
}

TEST(ValueEditors, AMinimumStoredAsALongMakesTheEditorWorkInLong)
{
    KelRef<ViewsEditedRecord> record(new ViewsEditedRecord);
    RecordingView view;
    KelRef<KelEditor> editor = bind(view, "KelNumericEditor", "fIntFromTen", "KelNum<int>", record);
    auto* numeric = dynamic_cast<KelNumericEditor*>(static_cast<KelEditor*>(editor));
    ASSERT_NE(numeric, nullptr);
    EXPECT_EQ(numeric->getType(), kelLongType);
    // A short below the minimum shows two changes at once: the value is raised from 4 to 10 and
    // its type goes from short to long.
    KelData value(static_cast<short>(4));
    // The argument is passed by reference and overwritten with the corrected value, so the caller
    // must not expect its original back.
    numeric->receiveFromInteractor(value);
    EXPECT_EQ(value.getType(), kelLongType) << "the caller's value, as the working type";
    EXPECT_EQ(static_cast<long>(value), 10);
    EXPECT_EQ(numeric->getEditedValue().getType(), kelLongType) << "stored as a long";
    // The member itself is still an int; the long is converted on its way in.
    EXPECT_EQ(static_cast<int>(record->fIntFromTen), 10);

    KelNumericEditor fresh;
    EXPECT_EQ(fresh.getType(), kelVoidType) << "no range before editing starts";
}

TEST(ValueEditors, TheTypeInEditorFiltersTheKeysOfItsEditControl)
{
    struct Case {
        const char* field;
        const char* type;
        const char* accepted;
        const char* refused;
    };
    // Each character is one key press, with \b for backspace. The letter e is refused even for a
    // double, so an exponent cannot be typed, and the comma is refused as well.
    const Case cases[] = {
        { "fInt", "KelNum<int>", "0123456789+-\b", ".a ,e" },
        { "fDouble", "KelNum<double>", "0123456789+-.\b", "a ,e" },
        { "fShort", "KelNum<short>", "09+-.\b", "ax" },  // only int refuses '.'
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        KelRef<ViewsEditedRecord> record(new ViewsEditedRecord);
        // A real edit control is needed here, since the filter is not registered with other kinds
        // of view.
        KelStringType control;
        KelRef<KelEditor> editor = bind(control, "KelNumericEditorTypeIn", c.field, c.type, record);
        ASSERT_NE(static_cast<KelEditor*>(editor), nullptr);
        // The same function serves every field; the editor registered as its data is what differs
        // from one control to the next.
        EXPECT_EQ(control.getFilterFunc(), &KelNumericEditorTypeIn::numericTypeInFilter);
        EXPECT_EQ(control.getFilterData(), static_cast<KelEditor*>(editor));
        for (const char* k = c.accepted; *k; ++k)
            EXPECT_TRUE(control.filterKey(*k, 1)) << "'" << *k << "'";
        for (const char* k = c.refused; *k; ++k)
            EXPECT_FALSE(control.filterKey(*k, 1)) << "'" << *k << "'";
    }
}

// The filter's data is the editor, which only an edit control passes back
// to it; any other view, and a control that takes no input, get none.
TEST(ValueEditors, TheTypeInEditorRegistersItsFilterOnlyOnAnEditControlThatTakesInput)
{
    KelRef<ViewsEditedRecord> record(new ViewsEditedRecord);
    KelStringType noInput;
    // Input is switched off before binding because the filter is registered while the editor
    // starts; doing it afterwards would not test that decision.
    noInput.state(kelSubEnableState, false);
    KelRef<KelEditor> first = bind(noInput, "KelNumericEditorTypeIn", "fInt", "KelNum<int>", record);
    EXPECT_EQ(noInput.getFilterFunc(), nullptr);

    // Room behind the view's members, where a filter stored as if the view
    // were an edit control would land.
    struct RoomyView : RecordingView {
        unsigned char fRoom[2048] {};
    };
    RoomyView other;
    KelRef<KelEditor> second = bind(other, "KelNumericEditorTypeIn", "fInt", "KelNum<int>", record);
    ASSERT_NE(static_cast<KelEditor*>(second), nullptr);
    // The room starts out zeroed, so a single nonzero byte reveals a write beyond the view's own
    // members.
    EXPECT_TRUE(std::all_of(std::begin(other.fRoom), std::end(other.fRoom), [](unsigned char b) { return b == 0; }))
        << "nothing was registered with the view";
    other.fShown.clear();
    second->sendToInteractor(KelData(42L));
    ASSERT_EQ(other.fShown.size(), 1u);
    EXPECT_EQ(other.fShown[0].getType(), kelStringType) << "the value goes to the view as text";
    EXPECT_STREQ(static_cast<const char*>(KelString(other.fShown[0])), "42");
}

TEST(ValueEditors, TheAtomEditorMakesAtomsOfAtMost253CharactersOfALongerText)
{
    struct Case {
        std::size_t sent;
        std::size_t kept;
    };
    // The length that triggers the cut and the length that is kept differ: 255 characters stay
    // whole, but 256 are cut to 253, so a slightly longer text can give a shorter atom.
    const Case cases[] = { { 0, 0 }, { 253, 253 }, { 255, 255 }, { 256, 253 }, { 300, 253 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        KelRef<ViewsEditedRecord> record(new ViewsEditedRecord);
        RecordingView view;
        KelRef<KelEditor> editor = bind(view, "KelAtomEditor", "fName", "KelAtomString", record);
        std::string text;
        // Cycling through the alphabet makes neighbouring characters differ, so a prefix cut one
        // place off would not pass by chance. The last character kept from a cut text is at index
        // 252, an s.
        for (std::size_t i = 0; i < c.sent; ++i)
            text += static_cast<char>('a' + i % 26);
        KelData sent { KelString(text.c_str()) };
        view.sendToEditor(sent, false);
        EXPECT_EQ(KelAtom(record->fName), KelAtom(text.substr(0, c.kept).c_str()));
        EXPECT_EQ(sent.getType(), kelStringType) << "the caller's value is left";
    }
    // The opposite direction, from atom to view, needs neither a record nor a field, only an
    // editor that knows its bridge.
    RecordingView view;
    KelAtomEditor editor;
    KelEditorArgs args;
    args.bridge = &view;
    editor.startEditing(args);
    view.fShown.clear();
    editor.sendToInteractor(KelData(KelAtom("Blue")));
    ASSERT_EQ(view.fShown.size(), 1u);
    EXPECT_EQ(view.fShown[0].getType(), kelStringType) << "the view sees text";
    // Showing a value to the view does not store it as the editor's own data.
    EXPECT_EQ(KelAtom(editor.getData()), KEL_NIL_ATOM);
}

TEST(ValueEditors, TheObjectEditorRaisesItsOpenDialogAndOpensANewOneAfterOKOrCancel)
{
    KelRef<RecordedDialogClient> client(new RecordedDialogClient(77));
    // For this scope the recording client is the current one, so the dialogs the editor asks for
    // end up in its fMade list, where the test can inspect and finish them.
    KelCurrentClientSwitch current(client);
    KelRef<ViewsEditedRecord> record(new ViewsEditedRecord);
    RecordingView view;
    KelRef<KelEditor> editor = bind(view, "KelObjectEditor", "fHeld", "ViewsSampleItem", record);
    auto* objectEditor = dynamic_cast<KelObjectEditor*>(static_cast<KelEditor*>(editor));
    ASSERT_NE(objectEditor, nullptr);
    // A reference, so dialogs added by later sends are seen here too.
    auto& made = client->fMade;

    // The send acts as the request to open the dialog; the checks that follow look at the dialogs,
    // not at the number sent.
    view.sendToEditor(KelData(1L), false);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->fDialogArgs.fDialogName, KelAtom("KelObject Editor")) << "no view named anywhere";
    EXPECT_EQ(made[0]->fRaised, 1);
    view.sendToEditor(KelData(1L), false);
    EXPECT_EQ(made.size(), 1u) << "the open dialog is raised, not a second one opened";
    EXPECT_EQ(made[0]->fRaised, 2);

    struct Step {
        KelDialogReason reason;
        bool kept;
    };
    // Apply and a plain close leave the editor holding its dialog, so the next send adds none. OK
    // and Cancel make it let go, so the next send opens another. The list therefore goes 1, 1, 2,
    // 3 over the four steps.
    const Step steps[] = { { kelApplyCallback, true }, { kelDialogClosed, true }, { kelOKCallback, false },
                           { kelCancelCallback, false } };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.reason);
        const std::size_t before = made.size();
        // The newest dialog is the one the editor currently holds; earlier ones have already been
        // finished.
        made.back()->finish(step.reason);
        EXPECT_EQ(objectEditor->getDialog() != nullptr, step.kept);
        view.sendToEditor(KelData(1L), false);
        EXPECT_EQ(made.size(), step.kept ? before : before + 1);
    }

    // The view's answer names the view.
    view.fData = KelData(KelAtom("Item Dialog"));
    // The open dialog has to be finished first. Otherwise the send would only raise it under its
    // old name, and the view's answer would not show.
    made.back()->finish(kelOKCallback);
    view.sendToEditor(KelData(1L), false);
    EXPECT_EQ(made.back()->fDialogArgs.fDialogName, KelAtom("Item Dialog"));

    // A dialog still open no longer calls into the editor once it is gone.
    KelRef<RecordedDialog> last = made.back();
    // Both the test's reference and the view's must be dropped before the editor goes away. From
    // here on objectEditor must not be used.
    editor = nullptr;
    view.setEditor(nullptr);
    EXPECT_EQ(last->fDialogArgs.fCallback, nullptr);
}

TEST(ValueEditors, TheObjectEditorOpensNothingWithoutAParentAFieldOrAHeldObject)
{
    KelRef<RecordedDialogClient> client(new RecordedDialogClient(77));
    KelCurrentClientSwitch current(client);
    ReportCounter reports;
    struct Case {
        const char* name;
        bool parent;
        const char* field;
        bool nullHeld;
    };
    // Each case lacks one of the three; the others are there.
    const Case cases[] = {
        { "no parent object", false, "fHeld", false },
        { "no such field", true, "fMissing", false },
        { "no held object", true, "fHeld", true },
    };
    KelRef<ViewsSampleItem> item(new ViewsSampleItem("held"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelRef<ViewsEditedRecord> record(new ViewsEditedRecord);
        RecordingView view;
        KelRef<KelEditor> editor = bind(view, "KelObjectEditor", c.field, "ViewsSampleItem", c.parent ? record : nullptr);
        // Binding succeeds even without a parent or with an unknown field; the refusal comes only
        // when the view sends.
        ASSERT_NE(static_cast<KelEditor*>(editor), nullptr);
        // The held object is set explicitly so that the first two cases do have one and fail for
        // their own reason alone; the third sets null.
        editor->setEditedValue(KelData(static_cast<const KelProbeObject*>(c.nullHeld ? nullptr : item)));
        view.sendToEditor(KelData(1L), false);
        // The client is shared by all the cases, so a dialog opened by one would also fail the
        // ones after it.
        EXPECT_TRUE(client->fMade.empty());
        editor = nullptr;
    }
#ifdef KEL_DEBUG
    // The reports of all three cases are counted together, so this proves at least one report, not
    // one for each case.
    EXPECT_GT(gReports, 0) << "the debug flavour says why";
#endif
}

TEST(ValueEditors, TheContainerEditorSwitchesOnlyTheChildrenWithoutAnObjectOfTheirOwn)
{
    KelRef<ViewsSampleItem> first(new ViewsSampleItem("first"));
    KelRef<ViewsSampleItem> second(new ViewsSampleItem("second"));
    RecordingView followingView;
    RecordingView keepingView;
    followingView.setFieldName(KelAtom("fLabel"));
    keepingView.setFieldName(KelAtom("fCount"));
    // The views outlive the editors they start.
    RecordingView containerView;
    auto* container = new KelContainerEditor;
    // Takes hold of the new container at once, so that it is released however the test ends.
    KelRef<KelEditor> hold(container);
    auto* following = new KelEditor;
    auto* keeping = new KelEditor;
    for (auto [child, view] : { std::pair { following, &followingView }, std::pair { keeping, &keepingView } })
        startFor(*child, *view);
    // This flag is all that sets the two children apart for switchObject(); both were started the
    // same way, without a parent.
    keeping->setOwnObject(true);
    EXPECT_EQ(container->insertChild(following), 0);
    EXPECT_EQ(container->insertChild(keeping), 1);
    EXPECT_EQ(container->numChildren(), 2);
    EXPECT_FALSE(container->getFieldInline()) << "a changed member switches the children";
    startFor(*container, containerView);

    container->switchObject(first, false);
    EXPECT_EQ(static_cast<KelObject*>(following->getParentObject()), static_cast<KelObject*>(first));
    EXPECT_EQ(static_cast<KelObject*>(keeping->getParentObject()), nullptr) << "keeps its own object";

    // A child is found by the field name of its view, here the one given to keepingView above.
    EXPECT_EQ(container->child(KelAtom("fCount")), keeping);
    // An index past the end gives null; with two children the valid ones are 0 and 1.
    EXPECT_EQ(container->child(5L), nullptr);
    EXPECT_EQ(container->deleteChild(KelAtom("fNone")), nullptr);
    EXPECT_EQ(container->numChildren(), 2) << "unchanged";
    KelEditor* taken = container->deleteChild(KelAtom("fLabel"));
    EXPECT_EQ(taken, following);
    EXPECT_EQ(container->numChildren(), 1);
    // The remaining child moves down from index 1 to 0, so an index kept from before a removal no
    // longer fits.
    EXPECT_EQ(container->child(0L), keeping);
    // The child comes back still carrying the reference the container had on it. The test takes
    // its own first and only then drops that one; in the other order the child could be destroyed
    // in between.
    KelRef<KelEditor> takenHold(taken);
    taken->decrementRefCount();

    // Switching to a different object is what makes the next check meaningful: had the removed
    // child still been followed, its parent would now be second.
    container->switchObject(second, false);
    EXPECT_EQ(static_cast<KelObject*>(following->getParentObject()), static_cast<KelObject*>(first))
        << "a child taken out is not touched";
}

// An index switch moves the children whose views have no environment
// object of their own.
TEST(ValueEditors, TheContainerEditorsIndexSwitchMovesTheChildrenWithoutAnEnvironmentObject)
{
    KelRef<ViewsSampleItem> first(new ViewsSampleItem("first"));
    RecordingView plainView;
    RecordingView environmentView;
    // Set on this view only, this is the one difference between the two children.
    environmentView.setEnvObjectId(3);
    RecordingView containerView;
    auto* container = new KelContainerEditor;
    KelRef<KelEditor> hold(container);
    KelEditor* plain = new KelEditor;
    KelEditor* withEnvironment = new KelEditor;
    for (auto [child, view] : { std::pair { plain, &plainView }, std::pair { withEnvironment, &environmentView } }) {
        startFor(*child, *view);
        container->insertChild(child);
    }
    startFor(*container, containerView);
    container->switchObject(first, false);
    // Both children must first follow the object switch. Without this, the last check could not
    // tell a child that was left alone from one that never had the object.
    ASSERT_EQ(static_cast<KelObject*>(withEnvironment->getParentObject()), static_cast<KelObject*>(first));
    // The children that follow the index are given the element at 0 as their parent. There is none
    // here, so plain goes from first to null while the other child keeps first.
    container->switchIndex(0);
    EXPECT_EQ(static_cast<KelObject*>(plain->getParentObject()), nullptr) << "moved to the element (none here)";
    EXPECT_EQ(static_cast<KelObject*>(withEnvironment->getParentObject()), static_cast<KelObject*>(first));
}
