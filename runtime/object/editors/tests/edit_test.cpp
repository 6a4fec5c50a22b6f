// Editors on view doubles (viewtesting.hpp) and the sample books, records
// and routes: the road of one edit between two views of a field, getter and
// setter bindings, a null parent, a path re-pointed, array elements, the
// forwarded states, ending, the condition mappers, and the object-view
// mapper editor.
#include "tests/fixtures/elements.hpp"
#include "tests/fixtures/paths.hpp"
#include "tests/objecttesting.hpp"
#include "tests/viewtesting.hpp"

#include <fieldel.hpp>
#include <funcel.hpp>
#include <kelcoredata.hpp>
#include <mapfield.hpp>
#include <maped.hpp>
#include <objnames.hpp>
#include <objviewmapper.hpp>
#include <table.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using objecttesting::ReportCapture;
using viewtesting::attach;
using viewtesting::TestView;

namespace {

using Texts = std::vector<std::string>;

// The conversion can yield a null pointer, and building a std::string from null is undefined, so
// null becomes the empty string. A comparison with "" therefore cannot tell a null KelString from
// an empty one.
std::string text(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

// The stored description of an object-view mapper with one member-to-member
// child between a field of the connected object and a late-bound request of
// the view: the field on the right and the request on the left for a
// condition (the view is a condition's left side), the other way round for
// the mapper of an object-view mapper editor.
KelTable* requestMapperTable(const char* field, const char* request, bool viewOnLeft)
{
    // The mapper is a local and gone on return. Only the table it writes from its one child leaves
    // the function, and callers wrap that table in a KelData at once.
    KelObjectViewMapper mapper;
    auto* child = new KelMapFieldToField();
    auto* member = new KelFieldElement();
    member->fName = field;
    auto* function = new KelFunctionElement();
    function->fName = request;
    // In both arrangements the field's side is the source and the request's side the target, at
    // the start as well as on later changes. With "fPages", "setDisable" and true, the request
    // stands left and the field right, so values run right to left and fPages decides whether the
    // view is disabled. Turning only one of the two settings round would start from one side and
    // follow the other.
    if (viewOnLeft) {
        child->setTypeElement(function, member);
        child->fMapType = KelMapElement::kelRightToLeft;
        child->fInitType = kelInitWithRight;
    } else {
        child->setTypeElement(member, function);
        child->fMapType = KelMapElement::kelLeftToRight;
        child->fInitType = kelInitWithLeft;
    }
    mapper.fMapList.add(child);
    return &mapper.getProperties(false);
}

// An editor whose member is described by a table of the test's.
class DescribedEditor : public KelEditor {
public:
    // The editor gets its description from its own member, so the table lives exactly as long as
    // the editor does. A test fills it before attaching, because the condition mappers are already
    // there once attach has returned.
    KelTable* typeDescriptor() override { return &fDescription; }
    void confirm() override
    {
        // Counted before the base class runs, so the number tells how often confirm was called,
        // whatever the base class makes of the call.
        ++fConfirms;
        KelEditor::confirm();
    }

    KelTable fDescription;
    int fConfirms { 0 };
};

} // namespace

TEST(KelEditor, AnEditInOneViewReachesTheOtherViewOfTheFieldButNotItself)
{
    // Locals are destroyed in reverse order: the editor references go first, then the views, and
    // the book whose field they watch goes last. Declaring the book after the views would turn
    // that round.
    SampleBook book;
    book.fTitle = "Emma";
    TestView first("fTitle", "KelString");
    TestView second("fTitle", "KelString");
    KelRef<KelEditor> firstEditor = attach(first, &book);
    KelRef<KelEditor> secondEditor = attach(second, &book);
    ASSERT_NE(firstEditor, nullptr);
    EXPECT_EQ(first.shownTexts(), Texts({ "Emma" })) << "the value is shown as the editor starts";

    // Without a second argument edit asks for no echo. The value goes from the view through its
    // editor into the field, and the field's change is what the second editor hears and passes on
    // to its view.
    first.edit(KelData(KelString("Persuasion")));
    EXPECT_EQ(text(book.fTitle), "Persuasion");
    EXPECT_EQ(text(KelString(firstEditor->getEditedValue())), "Persuasion");
    // shownTexts is a history and not the current text, so the starting value stays in front. An
    // unwanted repeat would show as an additional entry.
    EXPECT_EQ(second.shownTexts(), Texts({ "Emma", "Persuasion" }));
    EXPECT_EQ(first.shownTexts(), Texts({ "Emma" })) << "no echo of the view's own edit";

    first.edit(KelData(KelString("Sanditon")), true);
    EXPECT_EQ(first.shownTexts(), Texts({ "Emma", "Sanditon" })) << "an echo asked for comes back";

    // This write comes from neither view, so there is no own edit to suppress and both views show
    // it.
    book.fTitle = "Lady Susan";
    EXPECT_EQ(first.shownTexts().back(), "Lady Susan");
    EXPECT_EQ(second.shownTexts().back(), "Lady Susan");
}

// Field 0 is the object itself ("this"): an editor bound to it reads,
// writes and watches it as one bound to a later field does hers.
TEST(KelEditor, AnEditorOnFieldZeroBindsLikeOneOnALaterField)
{
    // One row per binding: the field's name and type, the index the editor must report, and
    // whether an edit hands over a whole book or just a title.
    struct Case {
        const char* field;
        const char* type;
        long index;
        bool wholeObject;
    };
    const Case cases[] = {
        { "this", "SampleBook", 0, true },
        { "fTitle", "KelString", 1, false },
    };
    for (const Case& c : cases) {
        SampleBook book;
        book.fTitle = "Emma";
        // The edit of field 0 carries this second book. The title is later checked in the first
        // book, so the test requires the contents to be taken over into the object being edited.
        KelRef<SampleBook> edited(new SampleBook);
        edited->fTitle = "Persuasion";
        TestView first(c.field, c.type);
        TestView second(c.field, c.type);
        KelRef<KelEditor> editor = attach(first, &book);
        KelRef<KelEditor> secondEditor = attach(second, &book);
        ASSERT_NE(editor, nullptr) << c.field;
        // This checks the sample class and not the editor: if its field order changed, the
        // expectations below would be about another field.
        ASSERT_EQ(book.getIndexFromFieldName(KelAtom(c.field)), c.index) << c.field;
        EXPECT_EQ(editor->getFieldIndex(), c.index) << c.field;
        ASSERT_EQ(first.fShown.size(), 1u) << c.field << ": the value is shown as the editor starts";
        KelData expected;
        book.getField(c.index, expected);
        EXPECT_EQ(first.fShown[0], expected) << c.field;

        // The inner cast takes the plain pointer out of the reference, the outer one turns it into
        // the base pointer from which KelData is built as an object value.
        first.edit(c.wholeObject ? KelData(static_cast<KelProbeObject*>(static_cast<SampleBook*>(edited)))
                                 : KelData(KelString("Persuasion")));
        EXPECT_EQ(text(book.fTitle), "Persuasion") << c.field << ": the edit is written";
        EXPECT_EQ(second.fShown.size(), 2u) << c.field << ": the other view hears it";
        EXPECT_EQ(first.fShown.size(), 1u) << c.field << ": no echo";

        // For index 0 this is the book itself, for index 1 its title. A probe ID of -1 at position
        // 0 means that no probe is there at all.
        KelProbeObject* member = book.getMemberFromIndex(c.index);
        EXPECT_NE(member->getProbeID(0), -1) << c.field << ": watched while bound";
        first.stopEditing();
        // Both views watch the same member, so both have to stop before its probe list can be
        // expected empty.
        second.stopEditing();
        EXPECT_EQ(member->getProbeID(0), -1) << c.field << ": the probes went";
    }
}

TEST(KelEditor, ASetterWithItsGetterBindsLikeTheField)
{
    SampleBook book;
    book.fTitle = "Emma";
    // The view names a function instead of a data member. The editor finds the matching getter
    // and, through it, the field to watch, which is why the index checked below is that of fTitle.
    TestView view("setTitle", "KelFunction");
    KelRef<KelEditor> editor = attach(view, &book);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->hasSetter());
    EXPECT_TRUE(editor->hasGetter());
    EXPECT_EQ(editor->getFieldIndex(), book.getIndexFromFieldName(KelAtom("fTitle"))) << "the getter's field";
    EXPECT_EQ(view.shownTexts(), Texts({ "Emma" })) << "read through the getter";

    view.edit(KelData(KelString("Persuasion")));
    // The title alone would also be right after a direct write to the field. The argument kept by
    // the sample's setter shows that the call went through it.
    EXPECT_NE(book.fTitleArgument, nullptr) << "written through the setter";
    EXPECT_EQ(text(book.fTitle), "Persuasion");
    EXPECT_EQ(view.shownTexts(), Texts({ "Emma" }));

    book.fTitle = "Mansfield Park";
    EXPECT_EQ(view.shownTexts(), Texts({ "Emma", "Mansfield Park" })) << "the getter's field is probed";
}

TEST(KelEditor, AFunctionAloneReadsOrWritesOnly)
{
    struct Case {
        const char* function;
        Texts shownAtStart;
        long poked;
        const char* title;
    };
    // Both rows receive the same edit, the long 7. With "poke" it arrives in fPoked and nothing is
    // ever shown. With "shout" the view shows "BOOK Emma" at the start, the 7 is dropped and
    // fPoked stays 0.
    const Case cases[] = {
        { "poke", {}, 7, "Emma" },           // a setter alone never shows a value
        { "shout", { "BOOK Emma" }, 0, "Emma" }, // a getter alone ignores the view
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        SampleBook book;
        book.fTitle = "Emma";
        TestView view(c.function, "KelFunction");
        KelRef<KelEditor> editor = attach(view, &book);
        EXPECT_EQ(view.shownTexts(), c.shownAtStart);
        view.edit(KelData(7L));
        EXPECT_EQ(book.fPoked, c.poked);
        EXPECT_NE(editor->getEditedValue().getType(), kelLongType) << "the view's value is not kept as the field's";
        EXPECT_EQ(text(book.fTitle), c.title);
        // With a single function no change of the object is followed: after this write the history
        // is still the one from the start.
        book.fPages = 3;
        EXPECT_EQ(view.shownTexts(), c.shownAtStart);
    }
}

TEST(KelEditor, ANullParentDisablesTheViewUntilAnObjectComes)
{
    SampleBook book;
    book.fTitle = "Emma";
    TestView view("fTitle", "KelString");
    // The view is enabled beforehand, so that the disabled state found after attaching can only
    // come from the missing parent.
    view.setEnable(true);
    // With no object there is nothing to take a class from, so the class name is handed over as an
    // atom.
    KelRef<KelEditor> editor = attach(view, nullptr, KelAtom("SampleBook"));
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(view.state(kelEnableState));
    EXPECT_TRUE(view.isNullDisabled());
    EXPECT_TRUE(view.shownTexts().empty());

    // The same editor is kept and given a parent: the view is enabled again, the value is read,
    // and edits are written from here on.
    editor->switchObject(&book, true);
    EXPECT_TRUE(view.state(kelEnableState));
    EXPECT_EQ(view.shownTexts(), Texts({ "Emma" }));
    view.edit(KelData(KelString("Persuasion")));
    EXPECT_EQ(text(book.fTitle), "Persuasion");

    editor->switchObject(nullptr, true);
    EXPECT_FALSE(view.state(kelEnableState));
    // The history still has its single entry: the view's own edit was not echoed, and this write
    // reaches nobody because the editor has let go of the book.
    book.fTitle = "Sanditon";
    EXPECT_EQ(view.shownTexts(), Texts({ "Emma" })) << "the old parent is no longer probed";
}

TEST(KelEditor, RePointingAReferenceAlongThePathRebindsTheEditor)
{
    SampleLedger first;
    SampleLedger second;
    SampleRoute route;
    first.fTitle = "first";
    second.fTitle = "second";
    route.fHome = &first;
    TestView view("fTitle", "KelString");
    KelObjectPath path;
    // Elements are added from the root outwards: the route's fHome leads to a ledger, and fTitle
    // is the field edited in it.
    path.addPathElement(KelAtom("fHome"));
    path.addPathElement(KelAtom("fTitle"));
    view.setPath(path);
    KelRef<KelEditor> editor = attach(view, &route);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getParentObject(), static_cast<KelObject*>(&first));
    EXPECT_EQ(view.shownTexts(), Texts({ "first" }));

    first.fTitle = "first again";
    // The probes of the ledger as a whole fire although the reference still names the same ledger.
    // The count of 2 is made up of "first" and "first again", so this firing adds no entry and
    // leaves the parent as it was.
    first.fireProbes();
    EXPECT_EQ(view.shownTexts().size(), 2u) << "a change of the referent shows; only a re-pointing rebinds";
    EXPECT_EQ(editor->getParentObject(), static_cast<KelObject*>(&first));

    // Now the reference itself changes. The editor moves to the second ledger, shows its title at
    // once and stops watching the first, so later writes to the first stay unseen and edits land
    // in the second.
    route.fHome = &second;
    EXPECT_EQ(editor->getParentObject(), static_cast<KelObject*>(&second));
    EXPECT_EQ(view.shownTexts().back(), "second");
    first.fTitle = "forgotten";
    EXPECT_EQ(view.shownTexts().back(), "second");
    view.edit(KelData(KelString("written")));
    EXPECT_EQ(text(second.fTitle), "written");
    EXPECT_EQ(text(first.fTitle), "forgotten");

    route.fHome = nullptr;
    EXPECT_FALSE(view.state(kelEnableState)) << "a path that leads nowhere disables the view";
    // The path leads somewhere again, so the view is enabled and the value is read anew. It shows
    // "forgotten", which the first ledger was given while the editor was bound elsewhere.
    route.fHome = &first;
    EXPECT_TRUE(view.state(kelEnableState));
    EXPECT_EQ(view.shownTexts().back(), "forgotten");
}

TEST(KelEditor, AnElementEditorReadsTheElementAndKeepsTheViewsValue)
{
    // The records outlive the array that holds them.
    SampleRecord one;
    SampleRecord two;
    SampleRecord three;
    SampleBook book;
    book.fChapters.addData(KelData(static_cast<KelProbeObject*>(&one)));
    book.fChapters.addData(KelData(static_cast<KelProbeObject*>(&two)));
    // There is no field name, since the editor is bound to a position in the array and not to a
    // member of an object.
    TestView view(nullptr, "SampleRecord");
    // Positions count from 0, so index 1 names the second record.
    KelRef<KelEditor> editor = attach(view, &book.fChapters, KEL_NIL_ATOM, 1);
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(view.fShown.size(), 1u);
    EXPECT_EQ(static_cast<KelProbeObject*>(view.fShown[0]), &two);

    view.edit(KelData(static_cast<KelProbeObject*>(&three)));
    EXPECT_EQ(static_cast<KelProbeObject*>(editor->getEditedValue()), &three);
    EXPECT_EQ(static_cast<KelProbeObject*>(book.fChapters.elementAt(1)), &two) << "the array is not written";

    // Changing the position reads the array again: the view is shown the record at 0, whatever
    // value the editor had kept from the view.
    editor->switchIndex(0);
    ASSERT_EQ(view.fShown.size(), 2u);
    EXPECT_EQ(static_cast<KelProbeObject*>(view.fShown[1]), &one);
    view.stopEditing();
}

TEST(KelEditor, OnlyAChangedRequestReachesTheView)
{
    SampleBook book;
    TestView view("fPages", "KelNum<long>");
    KelRef<KelEditor> editor = attach(view, &book);
    // Attaching may already have set states on the view, so the test counts from here and not from
    // zero.
    const int before = view.fStateCalls;
    EXPECT_TRUE(editor->state(kelEnableState, true));
    EXPECT_TRUE(editor->state(kelSelectState, true));
    EXPECT_EQ(view.fStateCalls, before) << "an unchanged request and a state of the view's own stay";
    EXPECT_FALSE(editor->state(kelEnableState, false));
    EXPECT_EQ(view.fStateCalls, before + 1);
    EXPECT_FALSE(view.state(kelEnableState));
    // Repeating the request just granted changes nothing, so the count stays one above the
    // starting value.
    editor->state(kelEnableState, false);
    EXPECT_EQ(view.fStateCalls, before + 1);
}

TEST(KelEditor, EndingConfirmsWhatWasLeftOpenAndTakesTheProbesOff)
{
    SampleBook book;
    DescribedEditor editor;
    TestView view("fTitle", "KelString");
    // Given to the view before attaching, so that the view runs with this editor, whose confirms
    // can be counted, and needs none made by name.
    view.setEditor(&editor);
    attach(view, &book);
    EXPECT_TRUE(book.fTitle.hasProbes());
    // Leaves something open on the editor, so that the end of editing has something to confirm.
    editor.insertProbe(true);
    view.stopEditing();
    EXPECT_EQ(editor.fConfirms, 1);
    EXPECT_FALSE(book.fTitle.hasProbes());
    EXPECT_EQ(editor.getParentObject(), nullptr);

    // A stopped editor can be started again. The count stays at 1 from the first round, so the
    // second end after cancel adds nothing.
    attach(view, &book);
    editor.cancel();
    view.stopEditing();
    EXPECT_EQ(editor.fConfirms, 1) << "a cancelled editor is not confirmed";
}

TEST(KelEditor, AnEditorGoneBeforeItsViewLeavesTheViewWithout)
{
    SampleBook book;
    TestView view("fTitle", "KelString");
    {
        // This reference is all that keeps the editor alive. Leaving the block destroys it while
        // the view and the book live on, the reverse of the usual order.
        KelRef<KelEditor> editor = attach(view, &book);
        ASSERT_EQ(view.getEditor(), static_cast<KelEditor*>(editor));
    }
    EXPECT_EQ(view.getEditor(), nullptr);
    EXPECT_FALSE(book.fTitle.hasProbes()) << "its probe went with it";
    // Writing the field after the editor's end would run into a dead probe if one had been left
    // behind.
    book.fTitle = "Emma";
}

TEST(KelEditor, ADisableConditionFollowsTheObjectWhileTheEditorIsBound)
{
    SampleBook book;
    DescribedEditor editor;
    // The same condition is stored under two keys, so the general conditions and the disable
    // condition each get a mapper of their own. The hide condition watches fFlag and plays no part
    // in the changes of fPages below.
    editor.fDescription.set(kelNameDisableWhen, KelData(requestMapperTable("fPages", "setDisable", true)));
    editor.fDescription.set(KelAtom("KEL Conditions"), KelData(requestMapperTable("fPages", "setDisable", true)));
    editor.fDescription.set(kelNameHideWhen, KelData(requestMapperTable("fFlag", "setHide", true)));
    TestView view("fTitle", "KelString");
    view.setEditor(&editor);
    attach(view, &book);
    EXPECT_NE(editor.getConditionsMapper(), nullptr);
    EXPECT_NE(editor.getDisableWhenMapper(), nullptr);
    EXPECT_NE(editor.getHideWhenMapper(), nullptr);
    EXPECT_TRUE(view.state(kelEnableState));

    // The number serves as a truth value for setDisable: 3 disables the view, and going back to 0
    // lifts the request.
    book.fPages = 3;
    EXPECT_FALSE(view.state(kelEnableState));
    EXPECT_TRUE(view.isDisabledByRequest());
    book.fPages = 0;
    EXPECT_TRUE(view.state(kelEnableState));

    view.stopEditing();
    EXPECT_FALSE(book.fPages.hasProbes());
    book.fPages = 5;
    EXPECT_TRUE(view.state(kelEnableState)) << "the condition is disconnected with the editor";
}

// --- the object-view mapper editor

TEST(KelOVMapEditor, TheBridgeRestoresTheMapperOnceAndItConnectsTheObjectToTheView)
{
    struct Case {
        const char* field;
        const char* type;
    };
    const Case cases[] = {
        { nullptr, "SampleBook" },    // the whole object
        { "setTitle", "KelFunction" }, // through functions: the parent itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SampleBook book;
        TestView view(c.field, c.type, "KelOVMapEditor");
        KelTable local;
        // The mapper's description travels in the local table, apart from the bridge's properties.
        // Here the field stands on the left and setHide on the right, so a page count other than 0
        // hides the view.
        local.set(KelAtom("KelObjectViewMapper"), KelData(requestMapperTable("fPages", "setHide", false)));
        KelTable properties;
        properties.set(kelNameDataType, KelData(KelAtom(c.type)));
        properties.set(kelNameFieldName, KelData(c.field ? KelAtom(c.field) : KEL_NIL_ATOM));
        properties.set(kelNameEditorName, KelData(KelAtom("KelOVMapEditor")));
        view.setBridgeProperties(properties, local, false);
        ASSERT_NE(view.getOVMapTable(), nullptr);
        // Makes the editor named in the properties and hands it the stored table, after which the
        // bridge no longer holds one. This comes before attach, which then finds an editor in
        // place.
        view.instantiateMapper();
        ASSERT_TRUE(view.ownsEditor());
        EXPECT_EQ(view.getOVMapTable(), nullptr);
        auto* editor = dynamic_cast<KelOVMapEditor*>(view.getEditor());
        ASSERT_NE(editor, nullptr);

        attach(view, &book);
        // The one stored child must give one entry; restoring the table again when editing starts
        // would give 2 and connect the request twice.
        EXPECT_EQ(editor->fObjectViewMapper.fMapList.length(), 1) << "restored once, not again at the start";
        EXPECT_TRUE(view.state(kelShowState)) << "initialised from the object";
        book.fPages = 2;
        EXPECT_FALSE(view.state(kelShowState));
        book.fPages = 0;
        EXPECT_TRUE(view.state(kelShowState));

        view.stopEditing();
        EXPECT_FALSE(book.fPages.hasProbes());
        // A page count of 4 would hide the view if the mapper were still connected.
        book.fPages = 4;
        EXPECT_TRUE(view.state(kelShowState));
    }
}

TEST(KelOVMapEditor, AnObjectMemberIsReReadWhenItChangesAPrimitiveOneStaysInline)
{
    // Declared before the book, so the record is still there when the book that may refer to it is
    // destroyed.
    SampleRecord shelf;
    SampleBook book;
    TestView pages("fPages", "KelNum<long>", "KelOVMapEditor");
    KelRef<KelEditor> pagesEditor = attach(pages, &book);
    ASSERT_NE(pagesEditor, nullptr);
    EXPECT_TRUE(pagesEditor->getFieldInline());

    TestView reference("fShelf", "SampleRecord", "KelOVMapEditor");
    KelRef<KelEditor> editor = attach(reference, &book);
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->getFieldInline());
    // The start of editing may already have shown the empty reference, so the change below is
    // measured against the count at this point.
    const std::size_t shown = reference.fShown.size();
    book.fShelf = &shelf;
    ASSERT_EQ(reference.fShown.size(), shown + 1);
    EXPECT_EQ(static_cast<KelProbeObject*>(reference.fShown.back()), &shelf);
    EXPECT_EQ(static_cast<KelProbeObject*>(editor->getEditedValue()), &shelf);
    EXPECT_TRUE(editor->getProbesInserted()) << "re-read without touching its probes";
    book.fShelf = nullptr;
    EXPECT_EQ(static_cast<KelProbeObject*>(reference.fShown.back()), nullptr);
}

TEST(KelOVMapEditor, TheDescriptorTableIsCopiedOnlyWhileTheBuilderSimulates)
{
    KelTable description;
    KelOVMapEditor editor;
    editor.updateFromTypeDescriptor(&description);
    EXPECT_EQ(editor.getDescriptorTable(), &description) << "borrowed";

    // Installs the simulating answer globally and takes it back in its destructor. That also
    // happens when an ASSERT leaves the test early, so later tests in the process are not
    // affected.
    struct Simulating {
        Simulating() { KelCoreData::setisSimulating([] { return true; }); }
        ~Simulating() { KelCoreData::setisSimulating(nullptr); }
    };
    {
        Simulating simulating;
        editor.updateFromTypeDescriptor(&description);
        EXPECT_NE(editor.getDescriptorTable(), &description);
        ASSERT_NE(editor.getDescriptorTable(), nullptr);
        // The copy ends with this block, before the original. If both held the same table, it
        // would be deleted twice.
        KelOVMapEditor copy(editor);
        EXPECT_NE(copy.getDescriptorTable(), editor.getDescriptorTable()) << "each deletes only its own";
        // An update while the editor already holds a table of its own covers replacing one copy by
        // the next.
        editor.updateFromTypeDescriptor(&description);
    }
    KelOVMapEditor assigned;
    // The simulation is over, but the editor still holds the table copied during it, so the
    // assignment has something to take over.
    assigned = editor;
    EXPECT_NE(assigned.getDescriptorTable(), nullptr);
}
