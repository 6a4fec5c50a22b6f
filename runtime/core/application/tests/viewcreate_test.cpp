// View creation through meta-objects: dialog prefixes, composed views by
// dialog type, default views, creation by name from connection tables and
// from a parent's view description, and the messages of every failure. The
// views library's hooks are replaced by a double that records what the core
// hands on.
#include "fielddesc.hpp"

#include "tests/fielddesc_testing.hpp"
#include "reportcapture.hpp"

#include <gtest/gtest.h>
#include <platform/user.hpp>

#include <memory>
#include <string>
#include <vector>

using namespace desctest;

namespace {

// Namespace-scope arrays rather than plain literals, because addView takes them as template
// arguments and a string literal cannot be one.
constexpr char kControl[] = "VcControl";
constexpr char kMenu[] = "VcMenu";
constexpr char kContainer[] = "VcContainer";
// The default-view search recognises embedded views by the constructor's name, so these two cannot
// be renamed as freely as the Vc names above.
constexpr char kEmbedded[] = "KelEmbeddedView";
constexpr char kJavaEmbedded[] = "KelJavaEmbeddedView";

// The tables as the hook saw them: a stand-in for a missing descriptor lives
// only during the call, so its length is kept too.
struct Handed {
    KelProbeObject* view;
    KelTable* parent;
    KelTable* local;
    long localLength;
};
// One list shared by the hook and the tests. It outlives every single test, so SetUp has to clear
// it before the counts in a test mean anything.
std::vector<Handed>& handed()
{
    static std::vector<Handed> records;
    return records;
}
void recordProperties(KelProbeObject* view, KelTable& parent, KelTable& local)
{
    handed().push_back({ view, &parent, &local, local.getLength() });
}

// The arguments of one shell request, held by value so that a test can compare them after the hook
// has returned.
struct ShellCall {
    KelMetaObject* meta;
    KelAtom dialog;
    KelAtom shell;
    KelDialogType type;
};
std::vector<ShellCall>& shellCalls()
{
    static std::vector<ShellCall> calls;
    return calls;
}
// Answers true with a null view, a pair the default hook does not give (it answers false). A true
// result in a test therefore shows that this double was reached and its answer passed through
// unchanged.
bool recordShell(KelMetaObject* meta, KelProbeObject*& view, const KelAtom& dialog, const KelAtom& shell,
                 KelDialogType type)
{
    shellCalls().push_back({ meta, dialog, shell, type });
    view = nullptr;
    return true;
}

// Wraps a one-entry table as a value, so that it can be nested as the "Parent Descriptor" of a
// connection.
KelData parentOfType(int interactorType)
{
    return KelData(table({ { "KelInteractorType", KelData(interactorType) } }));
}

// Builds an enumeration value by hand: the first word is the number of the atom that names the
// enumeration, the second the value itself. enumValue("KelViewType", 2) must then convert to the
// long 2 where createViewFromParentProperty reads its view type.
KelData enumValue(const char* enumeration, long value)
{
    KelData d;
    KelUnion words;
    words.fWord0 = static_cast<std::uint32_t>(kelAtomNumber(KelAtom(enumeration)));
    words.fWord1 = static_cast<std::uint32_t>(value);
    d.setTypeValue(kelEnumType, words);
    return d;
}

// A null view gives the empty string, because dynamic_cast of null is null. Rows that expect
// nothing to be built can thus be compared in the same way as the others; an object that is not a
// ViewObject also reads as empty.
std::string className(KelProbeObject* view)
{
    auto* object = dynamic_cast<ViewObject*>(view);
    return object ? object->fClass.str() : "";
}

// Every test gets two classes, VcThing and its subclass VcChild, one container VcBox, and
// recording hooks in place of the library's. The hooks are static members of KelMetaObject, so
// they are saved and put back around each test.
class ViewCreationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The old hooks are read before they are overwritten; the other way round, TearDown would
        // leave the doubles installed for whatever runs next.
        fSavedProperties = KelMetaObject::setInteractorProperties;
        fSavedShell = KelMetaObject::createViewShell;
        KelMetaObject::setInteractorProperties = &recordProperties;
        KelMetaObject::createViewShell = &recordShell;
        handed().clear();
        shellCalls().clear();
        twResetMessageBoxes();

        fClasses.addView<kControl>();
        fClasses.addView<kMenu>();
        fClasses.addView<kContainer>();
        fClasses.addView<kEmbedded>();
        fClasses.addView<kJavaEmbedded>();
        // VcThing holds one connection for each path: "Name" a plain control with both
        // descriptors, "MFC Edit" a composed view, "Menu" with a menu constructor and no
        // descriptors, and "NoClass" naming a class that is not registered, so that creation fails
        // after the connection has been found.
        fThing = fClasses.add(
            "VcThing",
            table({ { "Super Class", atom("KelProbeObject") },
                    { "Views",
                      KelData(table({
                          { "Name",
                            KelData(table({ { "Constructor", atom(kControl) },
                                            { "Parent Descriptor", parentOfType(0) },
                                            { "Local Descriptor", KelData(table({ { "Width", KelData(5) } })) } })) },
                          { "MFC Edit",
                            KelData(table({ { "Constructor", atom(kEmbedded) },
                                            { "Parent Descriptor", parentOfType(0) },
                                            { "Local Descriptor", KelData(table({})) } })) },
                          { "Menu",
                            KelData(table({ { "Constructor", atom("KelEmbeddedViewMenu") },
                                            { "Menu Constructor", atom(kMenu) } })) },
                          { "NoClass", KelData(table({ { "Constructor", atom("VcMissing") } })) },
                      })) } }));
        // VcChild adds only a Java dialog. "Name", "Menu" and "MFC Edit" reach it by inheritance
        // alone, which is what separates the inherited from the own look-ups below.
        fChild = fClasses.add(
            "VcChild",
            table({ { "Super Class", atom("VcThing") },
                    { "Views", KelData(table({ { "Java Edit", KelData(table({ { "Constructor", atom(kJavaEmbedded) },
                                                                              { "Parent Descriptor", parentOfType(0) } })) } })) } }));
        fClasses.viewList().set(
            KelAtom("Container List"),
            KelData(table({ { "VcBox", KelData(table({ { "Constructor", atom(kContainer) },
                                                       { "Local Descriptor", KelData(table({ { "Rows", KelData(2) } })) } })) } })));
        // GoogleTest still runs TearDown after a skip in SetUp, so the hooks are restored on this
        // path too.
        if (!DescribedClasses::tablesReadable(fChild))
            GTEST_SKIP() << "the application's resource tables cannot be looked up yet";
    }

    void TearDown() override
    {
        // The views go first, while fClasses and the classes registered through it still exist;
        // the members are destroyed only after TearDown.
        for (KelProbeObject* view : fViews)
            delete view;
        KelMetaObject::setInteractorProperties = fSavedProperties;
        KelMetaObject::createViewShell = fSavedShell;
    }

    // The view, kept for deletion.
    KelProbeObject* keep(KelProbeObject* view)
    {
        // A failed creation leaves null, so callers may hand over the result without a check. A
        // view must be handed over only once, since TearDown deletes each entry of the list.
        if (view)
            fViews.push_back(view);
        return view;
    }

    // Finds the index by name instead of writing it as a number, so the expectations do not depend
    // on the order in which a table keeps its connections.
    long connectionIndex(KelMetaObject* meta, const char* name)
    {
        KelConnectionDescriptor d(meta, 0L);
        d.setIndexFromName(KelAtom(name));
        return d.getIndex();
    }

    DescribedClasses fClasses;
    KelRTMetaObject* fThing { nullptr };
    KelRTMetaObject* fChild { nullptr };
    std::vector<KelProbeObject*> fViews;
    KelMetaObject::SetPropertiesHook fSavedProperties { nullptr };
    KelMetaObject::CreateViewShellHook fSavedShell { nullptr };
};

// Needs no fixture: both functions work on the name and the dialog type alone and touch no class.
TEST(DialogPrefixTest, AddsAndStripsThePrefixOfTheDialogType)
{
    EXPECT_EQ(KelMetaObject::addDialogPrefix(KelAtom("Edit"), kelJavaDialogType), KelAtom("Java Edit"));
    EXPECT_EQ(KelMetaObject::addDialogPrefix(KelAtom("Edit"), kelMFCDialogType), KelAtom("MFC Edit"));

    // The cut falls after the first blank, so "MFC Edit Form" keeps its second one. "Other Edit"
    // loses its head although that is no known prefix; malformed only means that a debug build
    // reports it.
    struct Case {
        const char* name;
        const char* stripped;
        bool malformed;
    } cases[] = {
        { "Java Edit", "Edit", false },
        { "MFC Edit Form", "Edit Form", false },
        { "Edit", "Edit", true },
        { "Other Edit", "Edit", true },
    };
    for (const Case& c : cases) {
        // A new capture for each row, so that the reports of one malformed name are not counted
        // again for the next.
        ReportCapture reports;
        EXPECT_EQ(KelMetaObject::stripDialogPrefix(KelAtom(c.name)), KelAtom(c.stripped)) << c.name;
        EXPECT_EQ(reports.all().size(), debugReports(c.malformed ? 1 : 0)) << c.name;
    }

    ReportCapture reports;
    // The value 2 has no row in the prefix table. The assertion is reported and the call still
    // returns, with the nil atom.
    EXPECT_EQ(KelMetaObject::addDialogPrefix(KelAtom("Edit"), static_cast<KelDialogType>(2)), KEL_NIL_ATOM);
    EXPECT_EQ(reports.all().size(), debugReports(1));
}

TEST_F(ViewCreationTest, ComposedViewsAreFoundOnlyForTheirDialogType)
{
    const long javaEdit = connectionIndex(fChild, "Java Edit");
    // Looked up in VcThing but also expected from VcChild below: an inherited connection keeps its
    // number in the subclass.
    const long mfcEdit = connectionIndex(fThing, "MFC Edit");
    // Without these two checks a failed look-up could put -1 into the rows that expect a hit, and
    // they would then pass for a view that was not found.
    ASSERT_GE(javaEdit, 0);
    ASSERT_GE(mfcEdit, 0);
    struct Case {
        KelMetaObject* meta;
        const char* name;
        KelDialogType type;
        bool inherited;
        long index;
    } cases[] = {
        { fChild, "Java Edit", kelJavaDialogType, true, javaEdit },
        { fChild, "Java Edit", kelMFCDialogType, true, -1 },
        { fChild, "MFC Edit", kelMFCDialogType, true, mfcEdit },
        { fChild, "MFC Edit", kelMFCDialogType, false, -1 },
        { fThing, "MFC Edit", kelJavaDialogType, true, -1 },
        { fThing, "Use Default Dialog", kelMFCDialogType, true, mfcEdit },
        // The child's own default is asked for, and it has none for type 0.
        { fChild, "Use Default Dialog", kelMFCDialogType, true, -1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.meta->getComposedViewIndex(KelAtom(c.name), c.type, c.inherited), c.index)
            << c.meta->className().str() << " " << c.name << " " << c.type;

    // The member and the static form must agree. The static ones resolve the class by name first
    // and search inherited connections as well, which is how VcChild answers for views that only
    // VcThing describes.
    EXPECT_TRUE(fChild->composedViewExists(KelAtom("MFC Edit"), kelMFCDialogType, true));
    EXPECT_TRUE(KelMetaObject::composedViewExists(KelAtom("VcChild"), KelAtom("MFC Edit"), kelMFCDialogType));
    EXPECT_FALSE(KelMetaObject::composedViewExists(KelAtom("VcChild"), KelAtom("MFC Edit"), kelJavaDialogType));
    EXPECT_TRUE(KelMetaObject::controlExists(KelAtom("VcChild"), KelAtom("Name")));
    // An unknown class counts as a control that does not exist; it is not an error of its own.
    EXPECT_FALSE(KelMetaObject::controlExists(KelAtom("NoSuchVcClass"), KelAtom("Name")));
}

TEST_F(ViewCreationTest, DefaultViewsByInteractorAndDialogType)
{
    // With composedOnly the control "Name" is passed over and "MFC Edit" is the answer, shown as
    // "Edit" when stripped. Without it "Name" wins, and stripping leaves it whole because it
    // carries no prefix. The last row is empty because getDefaultView looks at the class's own
    // connections and VcChild has only a Java dialog.
    struct Case {
        KelMetaObject* meta;
        KelInteractorType interactor;
        bool composedOnly;
        KelDialogType type;
        bool strip;
        const char* view;
    } cases[] = {
        { fThing, kelViewInteractorType, true, kelMFCDialogType, true, "Edit" },
        { fThing, kelViewInteractorType, true, kelMFCDialogType, false, "MFC Edit" },
        { fThing, kelViewInteractorType, true, kelJavaDialogType, true, "" },
        { fThing, kelViewInteractorType, false, kelMFCDialogType, true, "Name" },
        { fThing, kelMenuInteractorType, false, kelMFCDialogType, false, "Menu" },
        { fChild, kelViewInteractorType, true, kelJavaDialogType, true, "Edit" },
        { fChild, kelViewInteractorType, true, kelMFCDialogType, true, "" },
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.meta->getDefaultView(c.interactor, c.composedOnly, c.type, c.strip).str(), c.view)
            << c.meta->className().str() << " " << c.interactor << c.composedOnly << c.type;

    // The class search climbs to the first ancestor with a match.
    EXPECT_EQ(KelMetaObject::getDefaultClassView(KelAtom("VcChild"), kelViewInteractorType, true, kelMFCDialogType,
                                                 false),
              KelAtom("MFC Edit"));
}

TEST_F(ViewCreationTest, CreatesControlsAndHandsThemTheirTables)
{
    KelProbeObject* view = nullptr;
    ASSERT_TRUE(KelMetaObject::createControlViewFromName(view, KelAtom("VcChild"), KelAtom("Name"),
                                                         kelViewInteractorType));
    keep(view);
    EXPECT_EQ(className(view), kControl);
    // The view was asked for through VcChild, the table is fetched through VcThing. The pointer
    // comparisons below hold only if the inherited descriptors themselves are handed on, not
    // copies.
    KelTable* connection = KelMetaObject::getControlTableFromName(KelAtom("VcThing"), KelAtom("Name"));
    ASSERT_EQ(handed().size(), 1u);
    EXPECT_EQ(handed()[0].view, view);
    EXPECT_EQ(handed()[0].parent, static_cast<KelTable*>(connection->get(KelAtom("Parent Descriptor"))));
    EXPECT_EQ(handed()[0].local, static_cast<KelTable*>(connection->get(KelAtom("Local Descriptor"))));

    // A menu interactor builds the menu constructor; a missing descriptor
    // is handed on as an empty table.
    ASSERT_TRUE(KelMetaObject::createControlViewFromName(view, KelAtom("VcThing"), KelAtom("Menu"),
                                                         kelMenuInteractorType));
    keep(view);
    EXPECT_EQ(className(view), kMenu);
    ASSERT_EQ(handed().size(), 2u);
    // Only the recorded length is looked at. The empty tables of this call are already freed, so
    // the two pointers in the record may not be followed.
    EXPECT_EQ(handed()[1].localLength, 0);
    EXPECT_TRUE(twLastMessageBoxes().empty());
}

TEST_F(ViewCreationTest, FailedCreationsByNameShowTheirMessage)
{
    // The two rows fail at different steps: "Nope" has no connection at all, while "NoClass" has
    // one whose constructor names an unregistered class.
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        { "Nope", "Unable to find the control, dialog or menu named \"Nope\", on class \"VcThing\",\nThe default "
                  "one will be loaded." },
        { "NoClass", "View: VcMissing not found!" },
    };
    for (const Case& c : cases) {
        twResetMessageBoxes();
        // A non-null value that points to no object, so the check for null below proves that the
        // function cleared the argument instead of leaving it as it came.
        KelProbeObject* view = reinterpret_cast<KelProbeObject*>(1);
        EXPECT_FALSE(KelMetaObject::createControlViewFromName(view, KelAtom("VcThing"), KelAtom(c.name),
                                                              kelViewInteractorType));
        EXPECT_EQ(view, nullptr);
        auto boxes = twLastMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u) << c.name;
        EXPECT_EQ(boxes[0].caption, "Create View Error");
        EXPECT_EQ(boxes[0].text, c.text);
    }
    // A creation that fails must not reach the properties hook, for there is no view to give the
    // tables to.
    EXPECT_TRUE(handed().empty());
}

TEST_F(ViewCreationTest, MissingComposedViewFallsBackToTheDefaultAfterSayingSo)
{
    KelProbeObject* view = nullptr;
    ASSERT_TRUE(KelMetaObject::createComposedViewFromName(view, KelAtom("VcThing"), KelAtom("MFC Edit"),
                                                          kelMFCDialogType, kelViewInteractorType));
    keep(view);
    EXPECT_EQ(className(view), kEmbedded);
    EXPECT_TRUE(twLastMessageBoxes().empty());

    // The name is not found, message 2010 appears with the "MFC " prefix removed, and the class
    // default "MFC Edit" is built in its place. The call therefore succeeds although a box was
    // shown.
    ASSERT_TRUE(KelMetaObject::createComposedViewFromName(view, KelAtom("VcThing"), KelAtom("MFC Nope"),
                                                          kelMFCDialogType, kelViewInteractorType));
    keep(view);
    EXPECT_EQ(className(view), kEmbedded);
    auto boxes = twLastMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Unable to find the control, dialog or menu named \"Nope\", on class \"VcThing\",\n"
                             "The default one will be loaded.");

    // No default for Java dialogs: nothing is built, and the missing
    // default is not announced a second time.
    twResetMessageBoxes();
    // The default search for Java dialogs gives the nil atom here, and the second attempt stays
    // silent for a nil name. That keeps the count at one box instead of two.
    EXPECT_FALSE(KelMetaObject::createComposedViewFromName(view, KelAtom("VcThing"), KelAtom("Java Nope"),
                                                           kelJavaDialogType, kelViewInteractorType));
    EXPECT_EQ(view, nullptr);
    EXPECT_EQ(twLastMessageBoxes().size(), 1u);
}

TEST_F(ViewCreationTest, BuildsViewsFromAParentsDescription)
{
    // Rows with view type 0 and 1 look in the shared containers and decorations, rows with 2 in
    // the class named by the data type, and 3 and 7 have no source. In the third row "KelFunction"
    // gives way to the effective type VcThing; "Edit" is no control there, so "MFC Edit" is tried
    // and found.
    struct Case {
        KelData viewType;
        const char* interactor;
        const char* dataType;       // null: none
        const char* effectiveType;  // null: none
        KelInteractorType interactorType;
        const char* built;          // empty: nothing
        const char* text;           // the message, empty: none
    } cases[] = {
        { KelData(0), "VcBox", nullptr, nullptr, kelViewInteractorType, kContainer, "" },
        { enumValue("KelViewType", 2), "Name", "VcChild", nullptr, kelViewInteractorType, kControl, "" },
        { KelData(2), "Edit", "KelFunction", "VcThing", kelViewInteractorType, kEmbedded, "" },
        { KelData(2), "Menu", "VcThing", nullptr, kelMenuInteractorType, kMenu, "" },
        { KelData(2), "Name", "NoSuchVcType", nullptr, kelViewInteractorType, "",
          "Unable to find view Name for type NoSuchVcType" },
        { KelData(1), "VcDeco", nullptr, nullptr, kelViewInteractorType, "",
          "Unable to find view VcDeco for type 'Unknown'" },
        { KelData(3), "Name", nullptr, nullptr, kelViewInteractorType, "",
          "Unable to find view Name for type 'Unknown'" },
        { KelData(7), "Name", nullptr, nullptr, kelViewInteractorType, "", "Unknown view type" },
        { KelData(0), "VcBox", nullptr, nullptr, kelMenuInteractorType, "", "VcBox view has no menu constructor" },
        { KelData(2), "NoClass", "VcThing", nullptr, kelViewInteractorType, "", "View: VcMissing not found!" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interactor);
        twResetMessageBoxes();
        handed().clear();
        // Owned by the loop body and alive until the end of the row, so the parent pointer that
        // the hook recorded can still be compared below.
        std::unique_ptr<KelTable> description(table({ { "KelViewType", c.viewType },
                                                      { "Interactor Name", atom(c.interactor) } }));
        // A null column leaves the entry out altogether, which is a different input from an entry
        // that holds an empty name.
        if (c.dataType)
            description->set(KelAtom("Data Type"), atom(c.dataType));
        if (c.effectiveType)
            description->set(KelAtom("kelEffectiveTypeName"), atom(c.effectiveType));
        KelProbeObject* view = nullptr;
        bool built = KelMetaObject::createViewFromParentProperty(view, *description, kelMFCDialogType,
                                                                 c.interactorType);
        keep(view);
        EXPECT_EQ(built, *c.built != '\0');
        EXPECT_EQ(className(view), c.built);
        auto boxes = twLastMessageBoxes();
        if (*c.text == '\0') {
            EXPECT_TRUE(boxes.empty());
            ASSERT_EQ(handed().size(), 1u);
            // The description itself is the parent table on this path. Any "Parent Descriptor" of
            // the connection, such as the one of "Name", plays no part.
            EXPECT_EQ(handed()[0].parent, description.get());
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "Create View From Parent Error");
        EXPECT_EQ(boxes[0].text, c.text);
        EXPECT_TRUE(handed().empty());
    }
}

TEST_F(ViewCreationTest, ContainersAndDecorationsFromTheResourceTables)
{
    KelProbeObject* view = nullptr;
    ASSERT_TRUE(KelMetaObject::createContainerView(view, KelAtom("VcBox"), kelViewInteractorType));
    keep(view);
    EXPECT_EQ(className(view), kContainer);
    ASSERT_EQ(handed().size(), 1u);
    EXPECT_EQ(static_cast<int>(handed()[0].local->get(KelAtom("Rows"))), 2);

    // VcBox is a container only. The failed look-up shows no box, which the count of one further
    // down confirms, since nothing resets the boxes in between.
    EXPECT_FALSE(KelMetaObject::createDecorationView(view, KelAtom("VcBox"), kelViewInteractorType));
    EXPECT_EQ(view, nullptr);

    KelConnectionDescriptor container;
    EXPECT_TRUE(KelMetaObject::getContainerDescriptor(container, KelAtom("VcBox")));
    EXPECT_EQ(container.getCreateName(), KelAtom(kContainer));
    // The descriptor is reused on purpose: a failed look-up must clear the table that the
    // successful one has just set.
    EXPECT_FALSE(KelMetaObject::getDecorationDescriptor(container, KelAtom("VcBox")));
    EXPECT_EQ(container.getConnectionTable(), nullptr);

    // A bare table outside any class, so this failure carries the caption of createViewFromTable
    // and not the one of creation by name.
    std::unique_ptr<KelTable> broken(table({ { "Constructor", atom("VcMissing") } }));
    EXPECT_FALSE(KelMetaObject::createViewFromTable(view, *broken, kelViewInteractorType));
    auto boxes = twLastMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Create View From Table");
    EXPECT_EQ(boxes[0].text, "View: VcMissing not found!");
}

TEST_F(ViewCreationTest, ShellsAreBuiltByTheHook)
{
    KelProbeObject* view = nullptr;
    // The expected true comes from recordShell. The name goes to the hook with its prefix, as the
    // test passed it.
    EXPECT_TRUE(fThing->createViewShellFromName(view, KelAtom("MFC Edit"), KelAtom("Frame"), kelMFCDialogType));
    ASSERT_EQ(shellCalls().size(), 1u);
    EXPECT_EQ(shellCalls()[0].meta, static_cast<KelMetaObject*>(fThing));
    EXPECT_EQ(shellCalls()[0].dialog, KelAtom("MFC Edit"));
    EXPECT_EQ(shellCalls()[0].shell, KelAtom("Frame"));
}

TEST_F(ViewCreationTest, ConnectionToAClassIsTheLastThatLeadsThere)
{
    // Searched from the last connection backwards. For VcTarget, "Elsewhere" is passed over
    // because its other type VcNone decides, in spite of its constructor; "ByMapper" then matches,
    // its menu constructor being equal to the right side VcRight. VcElse finds nothing: "ByType"
    // names VcTarget as its other type, so its constructor is not considered.
    auto* linked = fClasses.add(
        "VcLinked",
        table({ { "Super Class", atom("KelProbeObject") },
                { "Views",
                  KelData(table({
                      { "ByConstructor", KelData(table({ { "Constructor", atom("VcTarget") } })) },
                      { "ByType", KelData(table({ { "Other Object Type Name", atom("VcTarget") },
                                                  { "Constructor", atom("VcElse") } })) },
                      { "ByMapper",
                        KelData(table({ { "Constructor", atom("VcTarget") },
                                        { "Menu Constructor", atom("VcRight") },
                                        { "Parent Descriptor", KelData(table({ { "Editor Name", atom("KelOVMapEditor") } })) },
                                        { "Local Descriptor",
                                          KelData(table({ { "KelObjectViewMapper",
                                                            KelData(table({ { "Right Side Type Name", atom("VcRight") } })) } })) } })) },
                      { "Elsewhere", KelData(table({ { "Other Object Type Name", atom("VcNone") },
                                                     { "Constructor", atom("VcTarget") } })) },
                  })) } }));
    struct Case {
        const char* target;
        const char* connection; // null: none
    } cases[] = {
        { "VcTarget", "ByMapper" }, { "VcRight", "ByMapper" }, { "VcElse", nullptr }, { "VcNone", "Elsewhere" },
    };
    for (const Case& c : cases) {
        long index = linked->getConnectionToClass(KelAtom(c.target));
        EXPECT_EQ(index, c.connection ? connectionIndex(linked, c.connection) : -1) << c.target;
    }
}

} // namespace
