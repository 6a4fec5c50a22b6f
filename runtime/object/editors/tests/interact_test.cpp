// Interactors and bridges on view doubles (viewtesting.hpp): the enable and
// show requests with their parent and null object, the property tables of
// both, the accelerator's registration, the hand-over of a value to the
// editor, and the bridge's path and copies.
#include "tests/fixtures/elements.hpp"
#include "tests/fixtures/paths.hpp"
#include "tests/objecttesting.hpp"
#include "tests/viewtesting.hpp"

#include <client.hpp>
#include <objnames.hpp>
#include <table.hpp>

#include <gtest/gtest.h>

#include <string>

using objecttesting::ReportCapture;
using viewtesting::attach;
using viewtesting::TestShell;
using viewtesting::TestView;

namespace {

// The characters belong to the local KelString, so the result is a std::string copy and not a
// pointer into it. A null text gives the empty string.
std::string textOf(const KelData& value)
{
    KelString text(value);
    return static_cast<const char*>(text) ? static_cast<const char*>(text) : "";
}

} // namespace

TEST(KelInteractor, ADisableRequestOutlastsTheNullObjectAndTheOtherWayRound)
{
    KelInteractor view;
    // Two causes are kept apart here: a disable by request and a null object. The view is enabled
    // only when neither holds, so lifting one alone is not enough.
    view.setDisable(true);
    // The argument reads like an enable: false records that the object is null, true that there is
    // one again.
    EXPECT_FALSE(view.setNullDisable(false)) << "disabled by request: nothing else changes";
    EXPECT_FALSE(view.state(kelEnableState));
    view.setDisable(false);
    EXPECT_FALSE(view.state(kelEnableState)) << "the object is still null";
    EXPECT_TRUE(view.setNullDisable(true));
    EXPECT_TRUE(view.state(kelEnableState));

    // The null object alone, with no request behind it, is enough to disable the view and to
    // enable it again.
    view.setNullDisable(false);
    EXPECT_FALSE(view.state(kelEnableState));
    view.setNullDisable(true);
    EXPECT_TRUE(view.state(kelEnableState));
}

TEST(KelInteractor, StatesFollowTheParentAndTheRequests)
{
    // The parent is declared first and so outlives the view that refers to it.
    KelInteractor parent;
    KelInteractor view;
    view.setParent(&parent);

    // The parent is shown explicitly, so the refusal below can only come from the view's own
    // request.
    parent.state(kelShowState, true);
    view.setShow(false);
    EXPECT_FALSE(view.state(kelShowState, true)) << "a parent shown does not show a view hidden by request";
    view.setShow(true);
    EXPECT_TRUE(view.state(kelShowState));
    view.setHide(true);
    EXPECT_FALSE(view.state(kelShowState));

    parent.state(kelEnableState, false);
    // The call asks for enabled and returns the state reached, which is false as long as the
    // parent is disabled.
    EXPECT_FALSE(view.state(kelEnableState, true)) << "a disabled parent disables its views";
    EXPECT_FALSE(view.subEnableEffective());
    // Enabling the parent again clears the way for the second enable: the view counts as
    // effectively enabled only when its ordinary enable and its second enable are both on.
    parent.state(kelEnableState, true);
    view.state(kelSubEnableState, false);
    EXPECT_TRUE(view.state(kelEnableState, true));
    EXPECT_FALSE(view.subEnableEffective()) << "the second enable counts only while requested";
    EXPECT_TRUE(view.state(kelSubEnableState, true));
    EXPECT_TRUE(view.subEnableEffective());
    // Setting this state returns the value passed in, yet asking for it afterwards gives false, so
    // the returned value is no proof that anything was kept.
    EXPECT_TRUE(view.state(kelNoInteractorState, true));
    EXPECT_FALSE(view.state(kelNoInteractorState));
}

TEST(KelInteractor, PropertiesWriteTheEnvironmentIndexOnlyWhenThereIsOne)
{
    KelInteractor view;
    // The table comes back by reference but belongs to the caller, hence the delete below; the
    // same holds for the second one.
    KelTable& plain = view.getProperties(false);
    EXPECT_FALSE(plain.entryExists(KelAtom("Environment Index")));
    EXPECT_EQ(textOf(plain.get(kelNameCaption)), "Untitled");
    EXPECT_EQ(KelAtom(plain.get(kelNameInteractorName)), KelAtom("KelInteractor"));
    delete &plain;

    KelTable given;
    given.set(kelNameInteractorName, KelData(KelAtom("Total")));
    given.set(KelAtom("Environment Index"), KelData(4L));
    // The key is "Title" and no caption is given, so the text can only reach the caption through
    // the fallback for this key.
    given.set(KelAtom("Title"), KelData(KelString("Sum")));
    KelTable local;
    // The last argument tells stored properties (false) from the builder's sheet (true). The
    // stored form takes over the name and the index as well as the caption.
    view.setProperties(given, local, false);
    KelTable& written = view.getProperties(false);
    EXPECT_EQ(static_cast<long>(written.get(KelAtom("Environment Index"))), 4);
    EXPECT_EQ(KelAtom(written.get(kelNameInteractorName)), KelAtom("Total"));
    EXPECT_EQ(textOf(written.get(kelNameCaption)), "Sum") << "an older table's title becomes the caption";
    delete &written;

    // The builder's sheet changes the caption only.
    KelTable sheet;
    sheet.set(kelNameInteractorName, KelData(KelAtom("Other")));
    // The sheet names another interactor but has no caption. The name stays "Total", while the
    // caption goes from "Sum" back to the default "Untitled".
    view.setProperties(sheet, local, true);
    EXPECT_EQ(view.getInteractorName(), KelAtom("Total"));
    EXPECT_EQ(std::string(static_cast<const char*>(view.getTitle())), "Untitled");
}

TEST(KelBridge, StoredPropertiesLeaveDefaultsOutAndReadBack)
{
    TestView fresh;
    KelTable defaults;
    fresh.getBridgeProperties(defaults, false);
    // These entries are written only when they differ from the default, so an untouched bridge has
    // none of them. The second list names those written in any case.
    for (const char* key : { "Help Prompt", "Help Context String", "Tool Tip Text", "kelEffectiveTypeName", "Path" })
        EXPECT_FALSE(defaults.entryExists(KelAtom(key))) << key;
    for (const char* key : { "KelViewType", "KelStructType", "Data Type", "Field Name", "Editor Name",
                             "Environment Object Id", "Tab Order", "Accelerator" })
        EXPECT_TRUE(defaults.entryExists(KelAtom(key))) << key;

    KelTable stored;
    stored.set(kelNameDataType, KelData(KelAtom("KelString")));
    stored.set(kelNameFieldName, KelData(KelAtom("fTitle")));
    stored.set(kelNameEditorName, KelData(KelAtom("KelEditor")));
    stored.set(kelNameKelEffectiveTypeName, KelData(KelAtom("KelAtomString")));
    stored.set(kelNameEnvironmentObjectId, KelData(-2L));
    stored.set(kelNameTabOrder, KelData(short(3)));
    // The modifier bits and the letter share one short, which is how the accelerator is stored.
    stored.set(kelNameAccelerator, KelData(short(KelAccSymbol::kCtrl | 'S')));
    stored.set(kelNameHelpPrompt, KelData(KelString("Saves")));
    stored.set(kelNameToolTipText, KelData(KelString("Save")));
    stored.set(kelNameHelpContextString, KelData(KelAtom("save.htm")));
    // The path is stored as a sequence of atoms from the root outwards, here fHome and then
    // fTitle, which reads back as "fHome.fTitle".
    auto* links = new KelTypedSeq(kelAtomType, 2, false);
    links->pushValue(KelData(KelAtom("fHome")));
    links->pushValue(KelData(KelAtom("fTitle")));
    stored.set(kelNamePath, KelData(links));
    KelTable local;
    TestView view;
    view.setBridgeProperties(stored, local, false);
    ASSERT_NE(view.getPath(), nullptr);
    EXPECT_EQ(std::string(static_cast<const char*>(view.getPath()->getInfoString())), "fHome.fTitle");
    EXPECT_EQ(view.getEnvObjectId(), -2) << "narrowed to a short and read back with its sign";
    EXPECT_TRUE(view.hasHelpContextString());

    KelTable written;
    view.getBridgeProperties(written, false);
    // These entries hold atoms and are compared as atoms. The following loop compares the entries
    // that hold free text by their characters.
    for (const char* key : { "Data Type", "Field Name", "Editor Name", "kelEffectiveTypeName", "Help Context String" })
        EXPECT_EQ(KelAtom(written.get(KelAtom(key))), KelAtom(stored.get(KelAtom(key)))) << key;
    for (const char* key : { "Help Prompt", "Tool Tip Text" })
        EXPECT_EQ(textOf(written.get(KelAtom(key))), textOf(stored.get(KelAtom(key)))) << key;
    EXPECT_EQ(static_cast<long>(written.get(kelNameEnvironmentObjectId)), -2);
    EXPECT_EQ(static_cast<long>(written.get(kelNameTabOrder)), 3);
    // Going through unsigned short keeps a set top bit from being sign-extended, which would make
    // the comparison with the positive constant fail.
    EXPECT_EQ(static_cast<unsigned short>(static_cast<short>(written.get(kelNameAccelerator))),
              KelAccSymbol::kCtrl | 'S');
    auto* path = static_cast<KelTypedSeq*>(written.get(kelNamePath));
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->getLength(), 2);

    // The effective type is written only where it differs from the data type.
    stored.set(kelNameKelEffectiveTypeName, KelData(KelAtom("KelString")));
    view.setBridgeProperties(stored, local, false);
    KelTable same;
    view.getBridgeProperties(same, false);
    EXPECT_FALSE(same.entryExists(kelNameKelEffectiveTypeName));
}

TEST(KelBridge, TheSheetKeepsTheAcceleratorInItsPropertyObjectAndTheShellOrdersTabs)
{
    TestShell shell;
    KelInteractor container;
    TestView view("fPages", "KelNum<long>");
    // The view reaches the shell double through this member. The shell only notes which view it
    // was asked to order and at which place.
    view.fShell = &shell;
    view.setParent(&container);
    view.setTabOrder(2);
    view.setAccelerator(KelAccSymbol(KelAccSymbol::kAlt | 'P'));

    KelTable sheet;
    // With true the table is filled for the builder's sheet: empty texts are present, while the
    // data type is left out.
    view.getBridgeProperties(sheet, true);
    for (const char* key : { "Help Prompt", "Help Context String", "Tool Tip Text", "Tab Order" })
        EXPECT_TRUE(sheet.entryExists(KelAtom(key))) << key << " is always on the sheet";
    EXPECT_FALSE(sheet.entryExists(kelNameDataType));
    auto* accelerator = dynamic_cast<KelAccelPropertyObject*>(static_cast<KelProbeObject*>(sheet.get(kelNameAccelerator)));
    ASSERT_NE(accelerator, nullptr);
    KelAccSymbol edited(KelAccSymbol::kShift | 'Q');
    // The new key is set on the property object and not in the table. The view takes it over only
    // when the sheet is handed back to it, which the last check of the test relies on.
    accelerator->setSymbol(edited);

    struct Case {
        short order;
        short stored;
        KelInteractor* reordered;
    };
    // The cases run in order on one view that starts at 2. The second leaves -1, and the third
    // still finds -1, because 5 is passed on to the shell instead of being stored by the view.
    const Case cases[] = {
        { 2, 2, nullptr },  // unchanged: stored directly
        { -1, -1, nullptr }, // negative: stored directly
        { 5, -1, &view },   // changed: the shell orders it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        // Cleared for each case, so that a request noted earlier cannot pass for one made now.
        shell.fReordered = nullptr;
        sheet.set(kelNameTabOrder, KelData(c.order));
        KelTable local;
        view.setBridgeProperties(sheet, local, true);
        EXPECT_EQ(view.getTabOrder(), c.stored);
        EXPECT_EQ(shell.fReordered, c.reordered);
    }
    EXPECT_EQ(shell.fOrder, 5);
    EXPECT_EQ(view.getAccelerator().getValue(), edited.getValue()) << "read back from the property object";
}

TEST(KelBridge, AnAcceleratorIsRegisteredEvenWithoutAnEditorAndTakenOutAtTheEnd)
{
    TestShell shell;
    TestView view("fPages", "KelNum<long>", nullptr);
    view.fShell = &shell;
    KelInteractor other;
    // The sequence stores pointers to interactors and push takes the address of an element, so the
    // pointer needs a variable of its own. Entries are read back through a double pointer for the
    // same reason.
    KelInteractor* first = &other;
    // Another view's entry is there first, so the end of the test can show that exactly this
    // view's entry was taken out.
    shell.fAccelerators.push(&first);
    KelRef<KelObject> nothing;
    EXPECT_EQ(view.makeEditor(&shell.fAccelerators, nothing, KEL_NIL_ATOM, -1), nullptr);
    EXPECT_EQ(shell.fAccelerators.getLength(), 1) << "no key, no entry";

    // With a key set the view is entered at position 1, although no editor name is given and
    // makeEditor again returns null.
    view.setAccelerator(KelAccSymbol('P'));
    EXPECT_EQ(view.makeEditor(&shell.fAccelerators, nothing, KEL_NIL_ATOM, -1), nullptr);
    ASSERT_EQ(shell.fAccelerators.getLength(), 2);
    EXPECT_EQ(*static_cast<KelInteractor**>(shell.fAccelerators.get(1)), &view);

    // Stopping must take the entry out even without an editor, or the shell would keep a pointer
    // to a view that may be gone.
    view.stopEditing();
    ASSERT_EQ(shell.fAccelerators.getLength(), 1);
    EXPECT_EQ(*static_cast<KelInteractor**>(shell.fAccelerators.get(0)), &other);
}

TEST(KelBridge, AnEditorClassThatCannotBeMadeLeavesTheBridgeWithout)
{
    SampleBook book;
    // The class named as the editor exists but is not derived from KelEditor, so this is the case
    // of a wrong class and not of an unknown name.
    TestView view("fPages", "KelNum<long>", "SampleRecord");
    {
        // Captures what the failed creation reports. The block ends the capture before the last
        // check.
        ReportCapture reports;
        EXPECT_EQ(attach(view, &book), nullptr) << "a record is no editor";
        EXPECT_EQ(view.getEditor(), nullptr);
        // Only the debug flavour is expected to report; in other flavours the null results are the
        // whole check.
        if (objecttesting::kDebugFlavour) {
            EXPECT_FALSE(reports.all().empty());
        }
    }
    EXPECT_TRUE(view.fShown.empty());
}

namespace {

// Sends the value on to its view once more from inside the hand-over.
class ReenteringEditor : public KelEditor {
public:
    // Replaces the base class's handling, so the value is not written to the book; this editor
    // only counts and sends.
    void receiveFromInteractor(KelData& value) override
    {
        // Bounded, so that a hand-over that is not dropped shows as a count.
        if (++fCalls < 3 && view)
            view->sendToEditor(value, true);
    }
    int fCalls { 0 };
};

} // namespace

TEST(KelBridge, AHandOverMadeWhileOneIsUnderWayIsDropped)
{
    ReenteringEditor editor;
    TestView view("fPages", "KelNum<long>");
    view.setEditor(&editor);
    SampleBook book;
    attach(view, &book);
    view.edit(KelData(5L));
    // If the nested hand-over were let through, the first and the second call would each send
    // again and the count would end at 3.
    EXPECT_EQ(editor.fCalls, 1);
    EXPECT_FALSE(view.isSending()) << "cleared after the hand-over";
    view.stopEditing();
}

TEST(KelBridge, CopiesTakeThePathButNoEditor)
{
    SampleBook book;
    TestView view("fPages", "KelNum<long>");
    KelObjectPath path;
    path.addPathElement(KelAtom("fPages"));
    view.setPath(path);
    KelRef<KelEditor> editor = attach(view, &book);
    ASSERT_NE(editor, nullptr);

    TestView copy;
    // The cast selects the assignment of the bridge part alone and leaves the rest of the test
    // view as it was.
    static_cast<KelBridge&>(copy) = view;
    EXPECT_EQ(copy.getEditor(), nullptr);
    ASSERT_NE(copy.getPath(), nullptr);
    EXPECT_NE(copy.getPath(), view.getPath()) << "a path of its own";
    // The path knows the bridge it belongs to. The copied path must name the copy, or it would go
    // on pointing at the source.
    EXPECT_EQ(dynamic_cast<KelBridgeObjectPath*>(copy.getPath())->getBridge(), &copy);
    EXPECT_EQ(view.getEditor(), static_cast<KelEditor*>(editor));
}

namespace {

// Keeps the argument of the dialog it is asked for, and makes none.
class RecordingClient : public KelClient {
public:
    RecordingClient() : KelClient(7) { }
    // The argument arrives by reference and may end with the call, so it is copied for the checks
    // that follow. The null returned here is also what getMainView hands back.
    KelDialog* createDialog(KelObject*, KelDialogArg& arg) override
    {
        fAsked = arg;
        ++fCalls;
        return nullptr;
    }

    KelDialogArg fAsked;
    int fCalls { 0 };
};

} // namespace

TEST(KelBridge, TheMainViewIsAskedOfTheCurrentClientWithTheOwnerAndTheDefaultView)
{
    RecordingClient client;
    // Makes this client the current one while the object lives. Declared after the client, it is
    // destroyed first, so the switch ends before the client does.
    KelCurrentClientSwitch current(&client);
    SampleRoute route;
    SampleBook owner;
    TestView view;
    // The view name is nil, so the name asked for comes from the class of the route. The owner
    // travels along as user data and the frame as the shell name.
    EXPECT_EQ(view.getMainView(&owner, &route, KEL_NIL_ATOM, KelAtom("Frame"), KelString("Route")), nullptr);
    ASSERT_EQ(client.fCalls, 1);
    EXPECT_EQ(client.fAsked.fDialogName, KelAtom("Route Editor")) << "the class's default view";
    EXPECT_EQ(client.fAsked.fUserData, &owner);
    EXPECT_EQ(client.fAsked.fFirstFlag, 1);
    EXPECT_EQ(client.fAsked.fSecondFlag, 0);
    EXPECT_TRUE(client.fAsked.fParentDialog.isNull());
    EXPECT_EQ(client.fAsked.fShellName, KelAtom("Frame"));
    EXPECT_EQ(std::string(static_cast<const char*>(client.fAsked.fCaption)), "Route");

    // A view name given explicitly takes precedence over the default of the class.
    view.getMainView(&owner, &route, KelAtom("Other View"), KEL_NIL_ATOM, KelString());
    EXPECT_EQ(client.fAsked.fDialogName, KelAtom("Other View"));
    // With a null object the call returns before the client is asked, so the count stays at 2.
    EXPECT_EQ(view.getMainView(&owner, nullptr, KEL_NIL_ATOM, KEL_NIL_ATOM, KelString()), nullptr);
    EXPECT_EQ(client.fCalls, 2) << "nothing is asked for without an object";
}

TEST(KelInteractor, TabListsTakeEditorViewsAndTabTargetsEnvironmentsTheirIndex)
{
    KelInteractor parent;
    KelInteractor plain;
    KelInteractor editorView;
    // The mark makes this plain interactor a candidate for the tab list; the one above lacks it
    // and is passed over.
    editorView.setEditorView(true);
    TestView orphan;
    TestView target;
    target.setParent(&parent);
    target.setEnvIndex(2);

    KelTypedSeq tabs(kelObjectType, 4, false);
    KelTypedSeq environment(kelObjectType, 4, false);
    // The casts bring the pointers to one common type for the list. Its order also sets the order
    // of the tabs: the editor view comes second here but first in the tab list, as the plain one
    // is skipped.
    for (KelInteractor* interactor : { static_cast<KelInteractor*>(&plain), &editorView,
                                       static_cast<KelInteractor*>(&orphan), static_cast<KelInteractor*>(&target) })
        interactor->mapParent(&tabs, &environment);
    ASSERT_EQ(tabs.getLength(), 2) << "a bridge without a parent is no tab target";
    EXPECT_EQ(static_cast<KelProbeObject*>(tabs.get(0)), &editorView);
    EXPECT_EQ(static_cast<KelProbeObject*>(tabs.get(1)), static_cast<KelProbeObject*>(&target));
    // The target is entered at its index 2, which stretches the sequence to length 3 although no
    // other interactor here was given an index.
    ASSERT_EQ(environment.getLength(), 3);
    EXPECT_EQ(static_cast<KelProbeObject*>(environment.get(2)), static_cast<KelProbeObject*>(&target));

    // Taking out the first entry closes the gap, so the target moves from position 1 to 0.
    editorView.unmapParent(&tabs);
    ASSERT_EQ(tabs.getLength(), 1);
    EXPECT_EQ(static_cast<KelProbeObject*>(tabs.get(0)), static_cast<KelProbeObject*>(&target));
    // Both sequences are emptied by hand while the interactors they point to, locals of this test,
    // still exist.
    environment.setLength(0);
    tabs.setLength(0);
}

TEST(KelBridge, LocalPropertiesCarryACopyOfTheMapTable)
{
    TestView view;
    KelTable local;
    auto* mapper = new KelTable();
    mapper->set(kelNameTypeName, KelData(KelAtom("KelObjectViewMapper")));
    local.set(KelAtom("KelObjectViewMapper"), KelData(mapper));
    KelTable properties;
    view.setBridgeProperties(properties, local, false);
    // The same pointer is expected, so the local table has to outlive the view's use of it, until
    // the table is cleared.
    EXPECT_EQ(view.getOVMapTable(), mapper) << "borrowed from the local table";

    // The returned table belongs to the caller. It holds a copy of the map table, so deleting it
    // leaves the one the view borrows untouched.
    KelTable* written = view.localProperties();
    auto* copy = static_cast<KelTable*>(written->get(KelAtom("KelObjectViewMapper")));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, mapper);
    EXPECT_EQ(KelAtom(copy->get(kelNameTypeName)), KelAtom("KelObjectViewMapper"));
    delete written;

    // The view forgets its map table. Afterwards the local properties are an empty table and not
    // null, so a caller still has one to delete.
    view.clearMapTable();
    EXPECT_EQ(view.getOVMapTable(), nullptr);
    KelTable* none = view.localProperties();
    EXPECT_EQ(none->getLength(), 0);
    delete none;
}
