// Opening a project table: which conversion steps a table of each version
// passes through, what single steps make of their awkward cases, tables
// that are refused with the project left as it was, the default
// deployment, and a current file that comes back byte for byte.
#include "tests/fixtures/projfixtures.hpp"

#include "project/tablefile.hpp"

#include <framewk.hpp>

#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace projtesting;

namespace {

// Builds project tables in memory, hands them to the project of the test frame and checks what
// openProject made of them. markedProject plants one trace for each conversion step, and kSteps
// holds a predicate for each trace, so a test can tell which steps ran from what they left behind.
// The predicates walk the table with at, which throws when a key is missing, and one of them reads
// gInfo, which has to be set after each open and before the predicates run. The ProjectOpen
// fixture clears the shared message boxes and the needs-saving flag around each test.
KelTable* table() { return new KelTable(4); }

// Gives null both for an absent key and for a value that is no table. The index is looked up
// first, so getType is asked only about keys that exist.
KelTable* sub(KelTable& t, const char* key)
{
    if (t.getIndexFromAtom(KelAtom(key)) == -1 || t.getType(KelAtom(key)) != kelTableType)
        return nullptr;
    return static_cast<KelTable*>(t.get(KelAtom(key)));
}

// Follows the keys one table at a time and throws a std::string naming the key where the walk
// stopped: with no "Views" under "Order", the path Types List, Order, Views throws "missing
// Views". The version test catches that string; in the other tests it fails the test as an
// uncaught exception.
KelTable& at(KelTable& t, std::initializer_list<const char*> path)
{
    KelTable* current = &t;
    for (const char* key : path) {
        current = sub(*current, key);
        if (!current)
            throw std::string("missing ") + key;
    }
    return *current;
}

// An absent key or a value of another type gives the nil atom, so comparing the result with a
// named atom fails cleanly instead of converting a value of the wrong type.
KelAtom atom(KelTable& t, const char* key)
{
    return t.entryExists(KelAtom(key)) && t.getType(KelAtom(key)) == kelAtomType ? KelAtom(t.get(KelAtom(key)))
                                                                                 : KelAtom();
}

KelTable* interactor(const char* name)
{
    KelTable* t = table();
    t->set(KelAtom("Interactor Name"), KelData(KelAtom(name)));
    return t;
}

KelData enumOf(const char* type, long value)
{
    return KelData(KelEnum(static_cast<_KelAtomRecord*>(KelAtom(type)), value));
}

// The first word is the address of the atom's record, cut to 32 bits. It passes through uintptr_t
// because a pointer cannot be cast straight to an integer narrower than itself.
KelData icon(const char* name)
{
    const auto word = static_cast<std::uint32_t>(
        reinterpret_cast<std::uintptr_t>(static_cast<_KelAtomRecord*>(KelAtom(name))));
    return KelData(KelResourceData { word, 0 }, kelIconType);
}

// Major and minor are separate shorts, not a decimal number, so 2.10 comes after 2.9.
KelTable* version(short major, short minor)
{
    KelTable* v = table();
    v->set(KelAtom("Major"), KelData(major));
    v->set(KelAtom("Minor"), KelData(minor));
    return v;
}

// One project that holds something for every step to change, each in a
// place no other step touches, at the given version.
KelTable* markedProject(short major, short minor)
{
    KelTable* root = table();
    root->set(KelAtom("Version"), KelData(version(major, minor)));

    KelTable* order = table();
    order->set(KelAtom("Name"), KelData(KelAtom("Order")));
    // The 2.9 predicate expects this to read KelNum<double> afterwards.
    order->set(KelAtom("Marker Type"), KelData(KelAtom("KelDouble")));
    // Refers to the icon entered as "tarnix" in the Icon List below, the list in which the 1.6
    // predicate looks for "companyIcon".
    order->set(KelAtom("Logo"), icon("tarnix"));
    KelTable* functions = table();
    KelTable* f = table();
    f->set(KelAtom("Name"), KelData(KelAtom("total")));
    KelTable* argument = table();
    argument->set(KelAtom("kel_type"), KelData(KelAtom("KelInt")));
    // The 1.1 predicate looks for a "signature" in this function once its argument table has been
    // converted.
    f->set(KelAtom("argumentType"), KelData(argument));
    functions->set(KelAtom("total"), KelData(f));
    order->set(KelAtom("Functions"), KelData(functions));
    KelTable* fields = table();
    KelTable* x = table();
    x->set(KelAtom("kel_type"), KelData(KelAtom("KelInt")));
    KelTable* properties = table();
    properties->set(KelAtom("Show Operator"), KelData(static_cast<short>(4)));
    // One side is an atom and the other a number, so the condition survives as "KEL Conditions".
    // With numbers on both sides nothing would be left, as StepsHandleTheirOddCases shows.
    properties->set(KelAtom("Show Right"), KelData(KelAtom("x")));
    properties->set(KelAtom("Show Left"), KelData(5L));
    x->set(KelAtom("Property List"), KelData(properties));
    fields->set(KelAtom("x"), KelData(x));
    order->set(KelAtom("Fields"), KelData(fields));
    KelTable* views = table();
    KelTable* mapped = table();
    KelTable* local = table();
    local->set(KelAtom("KelObjectViewMapper"), KelData(1L));
    mapped->set(KelAtom("Local Descriptor"), KelData(local));
    KelTable* parent = table();
    // Starts at 0 because the 1.3 predicate takes the value 2 as the sign that its step ran.
    parent->set(KelAtom("KelInteractorType"), enumOf("KelInteractorType", 0));
    mapped->set(KelAtom("Parent Descriptor"), KelData(parent));
    views->set(KelAtom("Mapped"), KelData(mapped));
    order->set(KelAtom("Views"), KelData(views));

    KelTable* controls = table();
    controls->set(KelAtom("object list"), KelData(interactor("Object List")));
    controls->set(KelAtom("separator"), KelData(interactor("Menu Seperator View")));
    KelTable* side = table();
    side->set(KelAtom("TypeElement Name"), KelData(KelAtom("sSelectAll")));
    KelTable* mapper = table();
    mapper->set(KelAtom("LeftSide"), KelData(side));
    auto* children = new KelTypedSeq(kelTableType, 1, true);
    // The mapper sits inside a sequence, not directly under a key, so the 1.7 step has to look
    // into sequences to turn its sSelectAll into sSelect.
    children->pushValue(KelData(mapper));
    KelTable* holder = table();
    holder->set(KelAtom("KelMapChildren"), KelData(children));
    controls->set(KelAtom("selection"), KelData(holder));
    KelTable* typed = table();
    typed->set(KelAtom("Get Data Type"), KelData(KelAtom("effective")));
    controls->set(KelAtom("typed"), KelData(typed));
    controls->set(KelAtom("deck"), KelData(interactor("Deck")));
    KelTable* bitmap = interactor("Bitmap");
    bitmap->set(KelAtom("KelViewType"), enumOf("KelViewType", 1));
    controls->set(KelAtom("bitmap"), KelData(bitmap));
    controls->set(KelAtom("chooser"), KelData(interactor("List Box Chooser")));
    controls->set(KelAtom("java deck"), KelData(interactor("Java Deck")));
    controls->set(KelAtom("java area"), KelData(interactor("Java Type In Area")));
    order->set(KelAtom("Controls"), KelData(controls));

    KelTable* types = table();
    types->set(KelAtom("Order"), KelData(order));
    root->set(KelAtom("Types List"), KelData(types));

    KelTable* viewList = table();
    KelTable* old = table();
    KelTable* oldParent = table();
    oldParent->set(KelAtom("KelViewType"), enumOf("KelViewType", 2));
    // Names the class the view belongs to: the 0.6 predicate expects "Old View" among the Views of
    // Order, although it starts in the project's own View List.
    oldParent->set(KelAtom("Data Type"), KelData(KelAtom("Order")));
    old->set(KelAtom("Parent Descriptor"), KelData(oldParent));
    viewList->set(KelAtom("Old View"), KelData(old));
    root->set(KelAtom("View List"), KelData(viewList));

    // Icons but no bitmaps: such a project must still open.
    KelTable* resources = table();
    KelTable* icons = table();
    icons->set(KelAtom("tarnix"), KelData(table()));
    resources->set(KelAtom("Icon List"), KelData(icons));
    root->set(KelAtom("Resources List"), KelData(resources));

    KelTable* info = table();
    // The info table has an Input Path but no Saved Path, so a Saved Path found later shows that
    // the 1.9 step ran.
    info->set(KelAtom("Input Path"), KelData(KelString("")));
    root->set(KelAtom("Project"), KelData(info));
    return root;
}

// The opened project's "Project" table, which the project took out.
KelTable* gInfo = nullptr;

// The steps, by what they leave in the marked project, oldest first.
using Check = bool (*)(KelTable& root);
// The name is the version a step starts from and serves only the failure messages. The predicate
// must be false on a fresh markedProject, or a step that was skipped would look as if it had run.
struct StepMark {
    const char* name;
    Check ran;
};

KelTable& controls(KelTable& root) { return at(root, { "Types List", "Order", "Controls" }); }

// The order matters, since firstStep in the version test is an index into this array. A step
// inserted in the middle shifts the index of each later one, and the value that means "none" is
// the array's length, 16.
const StepMark kSteps[] = {
    { "0.6", [](KelTable& r) { return sub(at(r, { "Types List", "Order", "Views" }), "Old View") != nullptr; } },
    { "1.1", [](KelTable& r) { return at(r, { "Types List", "Order", "Functions", "total" }).entryExists(KelAtom("signature")); } },
    { "1.2", [](KelTable& r) { return at(r, { "Types List", "Order", "Fields", "x", "Property List" }).entryExists(KelAtom("KEL Conditions")); } },
    { "1.3", [](KelTable& r) {
          KelEnum kind = at(r, { "Types List", "Order", "Views", "Mapped", "Parent Descriptor" }).get(KelAtom("KelInteractorType"));
          return kind.value() == 2;
      } },
    { "1.4", [](KelTable& r) { return atom(at(controls(r), { "object list" }), "Interactor Name") == KelAtom("Object List View"); } },
    { "1.5", [](KelTable& r) { return atom(at(controls(r), { "separator" }), "Interactor Name") == KelAtom("Menu Separator View"); } },
    { "1.6", [](KelTable& r) { return sub(at(r, { "Resources List", "Icon List" }), "companyIcon") != nullptr; } },
    { "1.7", [](KelTable& r) {
          // The path helper cannot pass through a sequence, so the mapper is fetched by position.
          // The casts are unchecked and rely on markedProject having put a sequence here with a
          // table as its first entry.
          auto* children = static_cast<KelTypedSeq*>(at(controls(r), { "selection" }).get(KelAtom("KelMapChildren")));
          auto* mapper = static_cast<KelTable*>(children->get(0));
          return atom(at(*mapper, { "LeftSide" }), "TypeElement Name") == KelAtom("sSelect");
      } },
    { "1.8", [](KelTable& r) { return atom(at(controls(r), { "typed" }), "Get Data Type") == KelAtom("kelEffectiveTypeName"); } },
    { "1.9", [](KelTable&) { return gInfo->entryExists(KelAtom("Saved Path")); } },
    { "2.3", [](KelTable& r) { return atom(at(controls(r), { "deck" }), "Editor Name") == KelAtom("KelOVMapEditor"); } },
    { "2.4", [](KelTable& r) { return atom(at(controls(r), { "bitmap" }), "Interactor Name") == KelAtom("Bitmap Decoration"); } },
    { "2.5", [](KelTable& r) { return atom(at(controls(r), { "chooser" }), "Interactor Name") == KelAtom("ListBox"); } },
    { "2.6", [](KelTable& r) { return at(controls(r), { "java deck" }).entryExists(KelAtom("JAVA Layout Style")); } },
    { "2.7", [](KelTable& r) { return atom(at(controls(r), { "java area" }), "Interactor Name") == KelAtom("Java Type In"); } },
    { "2.9", [](KelTable& r) { return atom(at(r, { "Types List", "Order" }), "Marker Type") == KelAtom("KelNum<double>"); } },
};

// fScope is built before the constructor's body and destroyed after the destructor's, so both
// resets happen while the frame exists.
class ProjectOpen : public ::testing::Test {
protected:
    ProjectOpen()
    {
        // The boxes are shared by all tests, and one test counts them, so leftovers from an
        // earlier test would spoil its count.
        twResetMessageBoxes();
        KelFramework::fFileNeedsSaving = false;
    }
    ~ProjectOpen() override
    {
        twResetMessageBoxes();
        KelFramework::fFileNeedsSaving = false;
    }
    KelProject& project() { return fScope.project(); }

    FrameScope fScope;
};

} // namespace

// Opens the marked project once for each version and compares every predicate with what the
// version calls for, in both directions: steps from firstStep on must have run, and earlier ones
// must not.
TEST_F(ProjectOpen, EachVersionRunsTheStepsFromItsOwnUp)
{
    struct Case {
        short major;
        short minor;
        int firstStep; // index in kSteps; 16 runs none
    };
    // Versions without a step of their own start at the next one: 2.0, 2.1 and 2.2 share index 10
    // with 2.3, and 2.8 shares index 15 with 2.9. At 2.10 the index 16 lies past the last entry,
    // so every predicate must be false.
    const Case cases[] = {
        { 0, 6, 0 },   { 1, 1, 1 },   { 1, 2, 2 },   { 1, 3, 3 },   { 1, 4, 4 },   { 1, 5, 5 },   { 1, 6, 6 },
        { 1, 7, 7 },   { 1, 8, 8 },   { 1, 9, 9 },   { 2, 0, 10 },  { 2, 1, 10 },  { 2, 2, 10 },  { 2, 3, 10 },
        { 2, 4, 11 },  { 2, 5, 12 },  { 2, 6, 13 },  { 2, 7, 14 },  { 2, 8, 15 },  { 2, 9, 15 },  { 2, 10, 16 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
        // Conversion changes the table it is given, so each version needs a freshly built one.
        KelTable* root = markedProject(c.major, c.minor);
        project().openProject(*root);
        KelTable& opened = *project().getProjectTable();
        // Must be fetched anew for each opened project and before the loop, because the 1.9
        // predicate reads the info table through this pointer and not through the root.
        gInfo = project().getProjectInfoTable();
        for (int i = 0; i < static_cast<int>(std::size(kSteps)); ++i) {
            try {
                // For 1.5, firstStep is 5: entries 0 to 4 must give false and entries 5 to 15
                // true.
                EXPECT_EQ(kSteps[i].ran(opened), i >= c.firstStep) << "step from " << kSteps[i].name;
            } catch (const std::string& missing) {
                // A missing table counts as a failure of this one step, and the loop goes on to
                // the others.
                ADD_FAILURE() << "step from " << kSteps[i].name << ": " << missing;
            }
        }
        short major = 0;
        short minor = 0;
        project().getProjectTableVersion(major, minor);
        // Packs the version into one number, so 2.10 gives 210 and 2.9 gives 209. Whatever the
        // version at the start, the table must end at 2.10.
        EXPECT_EQ(major * 100 + minor, 210);
        const bool older = c.major < 2 || (c.major == 2 && c.minor < 2);
        // This answer must come from the version the file had when read, since the table itself
        // says 2.10 by now: 1.9 gives true, 2.2 gives false.
        EXPECT_EQ(project().olderThan2Dot2(), older);
        // Converting an old project on opening does not count as a change the user has to save.
        EXPECT_FALSE(static_cast<bool>(KelFramework::fFileNeedsSaving));
        project().closeProject();
    }
}

// Starts at 1.1, so all the steps but the oldest run over one table. Its function, field and
// controls are independent of each other, which lets a single open cover them all.
TEST_F(ProjectOpen, StepsHandleTheirOddCases)
{
    // A "void" argument: no parameter names, and the validate companion
    // takes only the shell's.
    KelTable* root = table();
    root->set(KelAtom("Version"), KelData(version(1, 1)));
    KelTable* types = table();
    KelTable* cls = table();
    cls->set(KelAtom("Name"), KelData(KelAtom("Order")));
    KelTable* functions = table();
    KelTable* f = table();
    f->set(KelAtom("Name"), KelData(KelAtom("check")));
    KelTable* argument = table();
    argument->set(KelAtom("kel_type"), KelData(KelAtom("void")));
    argument->set(KelAtom("pointer"), KelData(true));
    f->set(KelAtom("argumentType"), KelData(argument));
    // This flag turns into a function of its own: the step drops the flag, adds "check_validate"
    // beside "check" and names it under "validate func" in the property list of "check".
    f->set(KelAtom("Has Validate Function"), KelData(true));
    functions->set(KelAtom("check"), KelData(f));
    cls->set(KelAtom("Functions"), KelData(functions));
    // Both sides numbers: the condition goes and no mapper is made.
    KelTable* fields = table();
    KelTable* x = table();
    KelTable* properties = table();
    properties->set(KelAtom("Enable Operator"), KelData(static_cast<short>(1)));
    properties->set(KelAtom("Enable Right"), KelData(3L));
    properties->set(KelAtom("Enable Left"), KelData(4L));
    x->set(KelAtom("Property List"), KelData(properties));
    fields->set(KelAtom("x"), KelData(x));
    cls->set(KelAtom("Fields"), KelData(fields));
    KelTable* controls = table();
    // Looks like the "List Box Chooser" that becomes "ListBox" in the marked project, but the
    // Float variant must keep its name, while the UShort popdown below becomes "ComboBox".
    controls->set(KelAtom("float chooser"), KelData(interactor("List Box Chooser Float")));
    controls->set(KelAtom("int chooser"), KelData(interactor("Popdown Box Chooser UShort")));
    controls->set(KelAtom("slider"), KelData(interactor("Slider Float")));
    cls->set(KelAtom("Controls"), KelData(controls));
    types->set(KelAtom("Order"), KelData(cls));
    root->set(KelAtom("Types List"), KelData(types));

    project().openProject(*root);
    KelTable& opened = *project().getProjectTable();
    KelTable& converted = at(opened, { "Types List", "Order", "Functions" });
    KelTable& check = at(converted, { "check" });
    EXPECT_EQ(KelString(check.get(KelAtom("paramNames"))), KelString(""));
    EXPECT_FALSE(check.entryExists(KelAtom("argumentType")));
    EXPECT_FALSE(check.entryExists(KelAtom("Has Validate Function")));
    KelTable& validate = at(converted, { "check_validate" });
    EXPECT_EQ(KelString(validate.get(KelAtom("paramNames"))), KelString("shell@"));
    EXPECT_EQ(atom(at(check, { "Property List" }), "validate func"), KelAtom("check_validate"));

    KelTable& plist = at(opened, { "Types List", "Order", "Fields", "x", "Property List" });
    // Length 0 means that the three Enable keys are gone and that no "KEL Conditions" took their
    // place.
    EXPECT_EQ(plist.getLength(), 0) << "the number-to-number condition leaves nothing";

    KelTable& c = at(opened, { "Types List", "Order", "Controls" });
    EXPECT_EQ(atom(at(c, { "float chooser" }), "Interactor Name"), KelAtom("List Box Chooser Float"));
    EXPECT_EQ(atom(at(c, { "int chooser" }), "Interactor Name"), KelAtom("ComboBox"));
    EXPECT_EQ(atom(at(c, { "slider" }), "Editor Name"), KelAtom("KelOVMapEditor"));
    project().closeProject();
}

// Opens a good project first, then tries three bad tables on top of it. Each must be refused with
// a message, and the good table, its company name and its version must still be there.
TEST_F(ProjectOpen, ATableThatCannotBeOpenedLeavesTheProjectAsItWas)
{
    KelTable* good = table();
    good->set(KelAtom("Version"), KelData(version(2, 10)));
    KelTable* info = table();
    info->set(KelAtom("Company Name"), KelData(KelString("Tarnwick")));
    good->set(KelAtom("Project"), KelData(info));
    project().openProject(*good);
    // The opened project keeps the very table it was given, so comparing pointers later is enough
    // to show that it was not replaced.
    ASSERT_EQ(project().getProjectTable(), good);

    struct Case {
        const char* what;
        short major;
        short minor;
        bool withTypes;
    };
    // 2.11 lies just above the current 2.10, and 1.0 falls between 0.6 and 1.1 without matching
    // either. Both get an empty Types List, so that only the version can be the reason for the
    // refusal; 1.5 has a known version and lacks the list.
    const Case cases[] = {
        { "a newer builder's file", 2, 11, true },
        { "a version no step knows", 1, 0, true },
        { "a step's list missing", 1, 5, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KelTable* bad = table();
        bad->set(KelAtom("Version"), KelData(version(c.major, c.minor)));
        if (c.withTypes)
            bad->set(KelAtom("Types List"), KelData(table()));
        bool refused = false;
        try {
            project().openProject(*bad);
        } catch (KelProjectOpenException* e) {
            // The exception is thrown as a pointer, and a refusal counts only if it carries some
            // text to show.
            refused = !e->message().isEmpty();
        }
        EXPECT_TRUE(refused);
        EXPECT_EQ(project().getProjectTable(), good);
        EXPECT_EQ(project().companyName(), KelString("Tarnwick"));
        short major = 0;
        short minor = 0;
        project().getProjectTableVersion(major, minor);
        EXPECT_EQ(major * 100 + minor, 210);
        // A refused table still belongs to the caller, unlike one that was opened, which these
        // tests never delete.
        delete bad;
    }
    project().closeProject();
}

// Every case has the same embedded Java view in its App class, and only the two info keys vary. A
// stored Default Deployment decides first, then an App Type of 0 gives 0, and otherwise the Java
// view gives 1.
TEST_F(ProjectOpen, TheDefaultDeploymentComesFromAppTypeJavaViewsAndTheStoredValue)
{
    struct Case {
        const char* what;
        bool appType;
        short appTypeValue;
        bool stored;
        short storedValue;
        short expected;
    };
    // In the last row App Type 0 alone would give 0, as in the first row, but the stored 1
    // overrides it.
    const Case cases[] = {
        { "App Type 0 outweighs Java views", true, 0, false, 0, 0 },
        { "Java views without App Type", false, 0, false, 0, 1 },
        { "App Type not 0", true, 2, false, 0, 1 },
        { "the stored value wins", true, 0, true, 1, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KelTable* root = table();
        root->set(KelAtom("Version"), KelData(version(2, 10)));
        KelTable* info = table();
        info->set(KelAtom("KelFramework"), KelData(KelAtom("App")));
        // The key is left out instead of being set to 0, because the two differ: 0 gives
        // deployment 0, while an absent key lets the Java view decide.
        if (c.appType)
            info->set(KelAtom("App Type"), KelData(c.appTypeValue));
        if (c.stored)
            info->set(KelAtom("Default Deployment"), KelData(c.storedValue));
        root->set(KelAtom("Project"), KelData(info));
        KelTable* embedded = table();
        embedded->set(KelAtom("Constructor"), KelData(KelAtom("KelJavaEmbeddedView")));
        KelTable* views = table();
        views->set(KelAtom("Main"), KelData(embedded));
        KelTable* app = table();
        app->set(KelAtom("Views"), KelData(views));
        KelTable* types = table();
        types->set(KelAtom("App"), KelData(app));
        root->set(KelAtom("Types List"), KelData(types));

        project().openProject(*root);
        EXPECT_EQ(project().openedDeployment(), c.expected);
        project().closeProject();
    }
}

// KelObject is a class that exists but is neither a data source nor a help viewer. The project
// must still open, with both members left empty and two message boxes shown in all.
TEST_F(ProjectOpen, AClassOfTheWrongKindMakesNoDataSourceOrHelpViewer)
{
    KelTable* root = table();
    root->set(KelAtom("Version"), KelData(version(2, 10)));
    KelTable* info = table();
    KelTable* database = table();
    database->set(KelAtom("Class Name"), KelData(KelAtom("KelObject")));
    info->set(KelAtom("Database"), KelData(database));
    info->set(KelAtom("Help Viewer"), KelData(KelAtom("KelObject")));
    root->set(KelAtom("Project"), KelData(info));
    project().openProject(*root);
    EXPECT_FALSE(project().fCurrentDataSource);
    EXPECT_FALSE(project().fHelpViewer);
    EXPECT_EQ(twLastMessageBoxes().size(), 2u);
    project().closeProject();
}

// Saves a built table, reads that file back, saves it again and compares the two files. A last,
// nearly empty project then shows that nothing of the earlier one stays behind.
TEST_F(ProjectOpen, ACurrentFileComesBackByteForByteAndAReopenForgetsTheLast)
{
    KelTable* root = table();
    root->set(KelAtom("Version"), KelData(version(2, 10)));
    root->set(KelAtom("Unknown Key"), KelData(KelString("kept as read")));
    root->set(KelAtom("Composer List"), KelData(table()));
    KelTable* info = table();
    info->set(KelAtom("Company Name"), KelData(KelString("Tarnwick")));
    KelTable* defaults = table();
    defaults->set(KelAtom("First Object's Class"), KelData(KelAtom("Order")));
    // As the builder writes it: a read dialog argument keeps its
    // three-state settings, which a fresh one leaves out.
    KelTable* dialog = table();
    KelTable* settings = table();
    for (const char* key : { "Initially Hidden", "Quit On Exit", "Use Position" })
        settings->set(KelAtom(key), KelData(0));
    settings->set(KelAtom("Dialog Modality"), KelData(2));
    dialog->set(KelAtom("Dialog Properties"), KelData(settings));
    defaults->set(KelAtom("Initial Dialog"), KelData(dialog));
    info->set(KelAtom("Client Connection Defaults"), KelData(defaults));
    root->set(KelAtom("Project"), KelData(info));
    project().openProject(*root);
    EXPECT_EQ(project().fFirstObjectClass, KelAtom("Order"));
    const std::string first = fScope.path("first.kpj");
    project().saveProject(KelFilePath(first.c_str()));
    project().closeProject();

    auto* read = new KelTable(4);
    read->read(KelFilePath(first.c_str()));
    project().openProject(*read);
    const std::string second = fScope.path("second.kpj");
    project().saveProject(KelFilePath(second.c_str()));
    project().closeProject();
    const std::string text = readFile(first);
    // Two equal files could both have lost the unknown key, so its presence is checked separately.
    EXPECT_NE(text.find("kept as read"), std::string::npos);
    EXPECT_EQ(readFile(second), text);

    // Has no Project table at all, so the first object's class and the company name have to be
    // reset on opening and cannot simply be overwritten by new values.
    KelTable* plain = table();
    plain->set(KelAtom("Version"), KelData(version(2, 10)));
    project().openProject(*plain);
    EXPECT_EQ(project().fFirstObjectClass, KelAtom());
    EXPECT_EQ(project().companyName(), KelString(""));
    project().closeProject();
}
