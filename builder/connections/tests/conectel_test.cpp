/*
 * Checks connection elements as they are stored, read back, renamed, pointed at another class and
 * stripped of dependencies, and checks the class registrations behind them. The Connections tests
 * hang connections on the fixture's TEOrder class, drive them through setProperty and
 * getProperties, and look at the resulting tables by key or as a golden dump. Message boxes and
 * beeps are recorded in shared state, so a test resets them before a step whose boxes or beeps it
 * checks. The ElementRegistrations tests need no fixture and read the meta objects and their class
 * tables directly.
 */
#include "connections/tests/connfixtures.hpp"

#include "connections/conectel.hpp"

#include <calladapter.hpp>
#include <kelclass.hpp>
#include <metaobj.hpp>
#include <shell.hpp>
#include <platform/user.hpp>
#include <platform/kernel.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// Only its address is used: twModuleFromAddress turns it into the module that the registration
// test compares with each class's instance().
extern "C" int _kelForceTWBUILDER;

using namespace conntesting;

namespace {

// The path is relative, so the golden file is found only when the working directory lies three
// levels below the one that holds connections.
std::string golden(const char* name)
{
    return std::string("../../../connections/tests/data/") + name;
}

// The type is checked before the cast, so an entry that is no table gives null. A null table gives
// null too, which lets calls be nested, as for Views and then Stock.
KelTable* subTable(KelTable* table, const char* key)
{
    if (!table || table->getType(KelAtom(key)) != kelTableType)
        return nullptr;
    return static_cast<KelTable*>(table->get(KelAtom(key)));
}

// Keeps absence and nil apart: a missing table or entry gives the marker string below, while an
// entry holding a nil atom gives the dash of text().
std::string atomAt(KelTable* table, const char* key)
{
    if (!table || !table->entryExists(KelAtom(key)))
        return "<none>";
    KelAtom value;
    table->get(KelAtom(key)).getAtom(value);
    return text(value);
}

// Reads an entry stored as an enumeration. A missing table or entry gives -1, so -1 cannot serve
// as an expected value.
long numberAt(KelTable* table, const char* key)
{
    if (!table || !table->entryExists(KelAtom(key)))
        return -1;
    KelEnum value;
    table->get(KelAtom(key), value);
    return value.value();
}

// A mapper table whose sides and kind show whether it was turned round.
KelTable* storedMapper()
{
    auto* table = new KelTable(4);
    table->set(KelAtom("Type Name"), KelData(KelAtom("KelMapFieldToField")));
    // The kind starts at 0; the test that exchanges the sides expects to find 1 here afterwards.
    table->set(KelAtom("kelMapType"), KelData(0));
    // The left side is count of TEOrder and the right side is name of TECustomer, so the sides
    // differ in every entry but Type Name.
    table->set(KelAtom("LeftSide"), KelData(new KelTable(sideTable({ { "Type Name", "KelFieldElement" },
                                                                      { "TypeElement Name", "count" },
                                                                      { "TypeElement Type", "KelNum<int>" },
                                                                      { "TypeElement Declarator", "TEOrder" } }))));
    table->set(KelAtom("RightSide"), KelData(new KelTable(sideTable({ { "Type Name", "KelFieldElement" },
                                                                       { "TypeElement Name", "name" },
                                                                       { "TypeElement Type", "KelString" },
                                                                       { "TypeElement Declarator", "TECustomer" } }))));
    return table;
}

// Adds to the fixture's project classes the helpers that put connections on a class and mappers on
// a connection.
class Connections : public ConnectionClasses {
protected:
    // Kind needs a constructor that takes a name and the owning class element. The owner is passed
    // in and the element is also appended to fConnections, since the tests later find connections
    // through the class with getConnection.
    template <class Kind>
    Kind* add(KelClassEl& owner, const char* name)
    {
        auto* made = new Kind(KelAtom(name), &owner);
        owner.fConnections.add(made);
        return made;
    }

    // A mapper of the connection, read from a stored table as a load
    // would make it.
    void addMapper(KelObjectConnection& connection)
    {
        // The table is deleted when this function returns, while the mapper lives on in fMembers
        // and must not depend on it any longer.
        std::unique_ptr<KelTable> table(storedMapper());
        connection.fMembers.add(new KelMapperEl(*table, &connection, false));
    }
};

// One class with a connection of each kind is written, read back and
// written again to the same stored form.
TEST_F(Connections, EachKindStoresItsOwnFormAndReadsBackAsTheSameKind)
{
    // Boxes left by an earlier test would otherwise fail the check that follows the adds.
    twResetMessageBoxes();
    add<KelObjectConnection>(*fOrder, "Orders");
    // A control connection's view is its own constructor's, not a mapper.
    KelTable& tree = add<KelObjectConnection>(*fOrder, "Controls")->getProperties(false);
    // The table of a passing object connection serves as the model for the control connection;
    // only its Constructor entry is replaced.
    tree.set(KelAtom("Constructor"), KelData(KelAtom("KelConnectionTree")));
    // Orders was added first and has index 0, so index 1 is the model connection. It leaves the
    // list before the real control connection of the same name joins it.
    fOrder->fConnections.removeAt(1);
    auto* controls = new KelControlConnection(tree, true, false);
    // This constructor takes a table and no owner, unlike the one used by add, so the parent has
    // to be set by hand.
    controls->setParent(fOrder);
    fOrder->fConnections.add(controls);
    add<KelMFCControlConnection>(*fOrder, "Window");
    add<KelJavaControlConnection>(*fOrder, "Applet");
    addMapper(*static_cast<KelObjectConnection*>(fOrder->getConnection(KelAtom("Orders"))));
    ASSERT_TRUE(twLastMessageBoxes().empty()) << "every template is found";

    // Passing false asks for the form that is stored; the later sheets with choice lists are asked
    // for with true. The caller deletes the table.
    KelTable& first = fOrder->getProperties(false);
    KelTable* views = subTable(&first, "Views");
    ASSERT_NE(views, nullptr);
    // The dump is kept as text, so the second writing can be compared with it after the first
    // table is gone.
    const std::string written = kelDumpTable(*views);
    EXPECT_EQ(kelCompareWithGolden(written, golden("connections.golden")), "");

    KelTable* object = subTable(views, "Orders");
    KelTable* control = subTable(views, "Controls");
    KelTable* mfc = subTable(views, "Window");
    KelTable* java = subTable(views, "Applet");
    for (const char* key : { "Object Type Name", "Other Object Type Name", "class" }) {
        SCOPED_TRACE(key);
        EXPECT_EQ(atomAt(object, key), "TEOrder");
        EXPECT_EQ(atomAt(control, key), "<none>") << "a control connection leaves the object types out";
    }
    EXPECT_EQ(atomAt(subTable(object, "Local Descriptor"), "Left Side Type Name"), "TEOrder");
    EXPECT_EQ(atomAt(mfc, "Controller Class"), "KelMFCController");
    EXPECT_EQ(atomAt(subTable(mfc, "Local Descriptor"), "MFC CWnd"), "CWnd");
    EXPECT_EQ(atomAt(subTable(mfc, "Parent Descriptor"), "Editor Name"), "KelOVMapEditor");
    EXPECT_EQ(numberAt(subTable(mfc, "Parent Descriptor"), "KelViewType"), 2);
    EXPECT_EQ(atomAt(java, "Java Surrogate Class"), "KelJavaObject");
    // This entry is converted through a short and then widened, where the view type above is read
    // as an enumeration.
    EXPECT_EQ(static_cast<long>(static_cast<short>(java->get(KelAtom("Control Platform")))), 1);

    KelRef<KelClassEl> back = new KelClassEl(first, false);
    // Deleted before the checks, so everything asked of the class read back has to come from the
    // class itself.
    delete &first;
    EXPECT_NE(dynamic_cast<KelObjectConnection*>(back->getConnection(KelAtom("Orders"))), nullptr);
    EXPECT_NE(dynamic_cast<KelControlConnection*>(back->getConnection(KelAtom("Controls"))), nullptr);
    EXPECT_NE(dynamic_cast<KelMFCControlConnection*>(back->getConnection(KelAtom("Window"))), nullptr);
    EXPECT_NE(dynamic_cast<KelJavaControlConnection*>(back->getConnection(KelAtom("Applet"))), nullptr);
    auto* orders = static_cast<KelObjectConnection*>(back->getConnection(KelAtom("Orders")));
    // An assertion rather than an expectation, because the next line indexes the list.
    ASSERT_EQ(orders->fMembers.length(), 1);
    // The list entry is first converted to a project element pointer and only then cast down to
    // the mapper, as the list is not typed for mappers.
    auto* mapper = static_cast<KelMapperEl*>(static_cast<KelProjectElement*>(orders->fMembers[0]));
    EXPECT_EQ(text(mapper->getLeftType()), "TEOrder") << "a mapper asks its connection for its types";
    EXPECT_EQ(text(mapper->getConnectionName()), "Orders");
    KelTable& second = back->getProperties(false);
    EXPECT_EQ(kelDumpTable(*subTable(&second, "Views")), written) << "read and written again unchanged";
    delete &second;
}

// What cannot be read or made is refused and said, never guessed at: a
// stored connection without its parent descriptor, and a new connection
// from a template the builder does not have.
TEST_F(Connections, AConnectionWithoutItsParentDescriptorOrItsTemplateIsNotMadeAndIsReported)
{
    add<KelObjectConnection>(*fOrder, "Orders");
    add<KelObjectConnection>(*fOrder, "Stock");
    KelTable& stored = fOrder->getProperties(false);
    KelTable* stock = subTable(subTable(&stored, "Views"), "Stock");
    ASSERT_NE(stock, nullptr);
    // Only Stock loses its descriptor. Orders stays whole and shows that one refused connection
    // does not keep its neighbour from loading.
    stock->del(KelAtom("Parent Descriptor"));
    // Reset right before the load, so the single box counted below is the one raised by reading
    // Stock.
    twResetMessageBoxes();
    KelRef<KelClassEl> back = new KelClassEl(stored, false);
    delete &stored;
    EXPECT_NE(back->getConnection(KelAtom("Orders")), nullptr);
    EXPECT_EQ(back->getConnection(KelAtom("Stock")), nullptr);
    std::vector<TwMessageBoxRecord> shown = twLastMessageBoxes();
    // The count is asserted before shown[0] is read, since an empty list has no first record.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Connection Error");
    EXPECT_NE(shown[0].text.find("'Stock'"), std::string::npos) << shown[0].text;

    twResetMessageBoxes();
    // The inherited constructors let add make this type, and the second using declaration makes
    // getDefaultProperties callable from the test.
    struct Fresh : KelObjectConnection {
        using KelObjectConnection::KelObjectConnection;
        using KelObjectConnection::getDefaultProperties;
    };
    Fresh* fresh = add<Fresh>(*fOrder, "Fresh");
    // The template name matches nothing, so the call answers false, and the one box it raises has
    // to quote that name.
    EXPECT_FALSE(fresh->getDefaultProperties(fOrder, KelAtom("No Such Composer"), KelAtom("Fresh")));
    shown = twLastMessageBoxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find("'No Such Composer'"), std::string::npos) << shown[0].text;
    twResetMessageBoxes();
}

// A stored connection whose left type is its view class is read with the
// sides exchanged, and its mappers turned round with them.
TEST_F(Connections, ADescriptorWhoseLeftTypeIsItsViewClassLoadsWithTheSidesExchanged)
{
    KelTable descriptor(4);
    descriptor.set(KelAtom("Interactor Name"), KelData(KelAtom("Panel")));
    // This is the view class, and the left type set below repeats it. That match is what calls for
    // the exchange.
    descriptor.set(KelAtom("Constructor"), KelData(KelAtom("TEPanel")));
    auto* local = new KelTable(4);
    auto* mapperTable = new KelTable(4);
    // Stored as left TEPanel and right TEOrder; after loading, the connection must answer TEOrder
    // on the left and TEPanel on the right.
    mapperTable->set(KelAtom("Left Side Type Name"), KelData(KelAtom("TEPanel")));
    mapperTable->set(KelAtom("Right Side Type Name"), KelData(KelAtom("TEOrder")));
    auto* children = new KelTypedSeq(kelTableType, 4, true);
    // One child mapper of kind 0 goes in, to show that the children are turned together with the
    // outer sides.
    children->pushValue(KelData(storedMapper()));
    mapperTable->set(KelAtom("KelMapChildren"), KelData(children));
    local->set(KelAtom("KelObjectViewMapper"), KelData(mapperTable));
    descriptor.set(KelAtom("Local Descriptor"), KelData(local));
    descriptor.set(KelAtom("Parent Descriptor"), KelData(new KelTable(4)));

    // The descriptor is a local table and goes with false as the first flag, where the heap tables
    // handed over in the other tests go with true.
    KelControlConnection straight(descriptor, false, false);
    EXPECT_EQ(text(straight.getLeftType()), "TEOrder");
    EXPECT_EQ(text(straight.getRightType()), "TEPanel");
    ASSERT_EQ(straight.fMembers.length(), 1);
    // The descriptor's own table is looked at, not the mapper element, so the path it was stored
    // under is followed again: Local Descriptor, KelObjectViewMapper, KelMapChildren, entry 0.
    KelTable* child = static_cast<KelTable*>(static_cast<KelTypedSeq*>(
        static_cast<KelTable*>(static_cast<KelTable*>(descriptor.get(KelAtom("Local Descriptor")))
                                   ->get(KelAtom("KelObjectViewMapper")))
            ->get(KelAtom("KelMapChildren")))->get(0));
    EXPECT_EQ(static_cast<int>(child->get(KelAtom("kelMapType"))), 1) << "the mapper is turned round";
}

// A rename trims, refuses names that are nil or taken, and carries a taken
// name into every descriptor that names the connection.
TEST_F(Connections, ARenameIsTrimmedRefusedOrCarriedIntoTheDescriptors)
{
    KelObjectConnection* orders = add<KelObjectConnection>(*fOrder, "Orders");
    add<KelObjectConnection>(*fOrder, "Stock");
    // given is the text passed in, answer the result of setProperty, edited the text left in the
    // passed value, beeps whether a beep was recorded, and name what the connection is called
    // afterwards.
    struct Case {
        const char* given;
        bool answer;
        const char* edited;
        bool beeps;
        const char* name;
    };
    // The rows run in order on one connection. The first trims to the present name, so nothing
    // changes and nothing beeps; a taken name and a blank one beep and put Orders back into the
    // value; the last becomes Sales.
    const Case cases[] = {
        { "  Orders  ", false, "Orders", false, "Orders" },
        { "Stock", false, "Orders", true, "Orders" },
        { "   ", false, "Orders", true, "Orders" },
        { " Sales ", true, "Sales", false, "Sales" },
    };
    // The open shell and the dependency tool's views follow a rename that
    // is taken, and only such a one.
    KelRef<KelShell> shell = new KelShell;
    shell->setInteractorName(KelAtom("Orders"));
    orders->getOpenShell() = shell;
    // Static, because the hook is given a lambda without captures, which could not reach an
    // automatic variable.
    static int refreshes;
    // A static keeps its value when the test is repeated in one process, so it is set back by
    // hand.
    refreshes = 0;
    KelConnectionEl::fDependencyViewsFunc = [] { ++refreshes; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        twResetMessageBoxes();
        // setProperty takes the value by reference and writes into it, so each row needs a fresh
        // one; the edited text is read from it after the call.
        KelData value(KelString(c.given));
        // The refreshes are counted as a difference, which ties the check to this row: 1 for a
        // rename that is taken, 0 for one that is refused.
        const int before = refreshes;
        EXPECT_EQ(orders->setProperty(KelAtom("Name"), value), c.answer);
        EXPECT_EQ(refreshes - before, c.answer ? 1 : 0);
        EXPECT_EQ(text(shell->getInteractorName()), c.name);
        KelAtom edited;
        value.getAtom(edited);
        EXPECT_EQ(text(edited), c.edited);
        EXPECT_EQ(twLastBeeps().empty(), !c.beeps);
        EXPECT_EQ(text(orders->elementName()), c.name);
        // The name is kept in the connection descriptor and in its parent and shell descriptors.
        // All three have to agree with elementName(), after a refused rename as well as after a
        // taken one.
        KelTable* descriptor = orders->getConnectionDescriptor();
        EXPECT_EQ(atomAt(descriptor, "Interactor Name"), c.name);
        EXPECT_EQ(atomAt(orders->getParentDescriptor(), "Interactor Name"), c.name);
        EXPECT_EQ(atomAt(orders->getShellDescriptor(), "Interactor Name"), c.name);
    }
    // The class finds the same element under its new name, so the rename did not replace it.
    EXPECT_EQ(fOrder->getConnection(KelAtom("Sales")), orders);

    // The entry is deleted from the descriptor and the tables are then refreshed, after which
    // getShellDescriptor() answers null. The rename that follows has to work without that table.
    orders->getConnectionDescriptor()->del(KelAtom("Shell Descriptor"));
    orders->refreshConnectionTables();
    ASSERT_EQ(orders->getShellDescriptor(), nullptr);
    KelData value(KelString("Deliveries"));
    EXPECT_TRUE(orders->setProperty(KelAtom("Name"), value)) << "a connection without a shell";
    EXPECT_EQ(atomAt(orders->getParentDescriptor(), "Interactor Name"), "Deliveries");
    // The hook belongs to the class and not to this connection, so it would go on calling the
    // lambda in later tests if it were left set.
    KelConnectionEl::fDependencyViewsFunc = nullptr;
    orders->getOpenShell() = nullptr;
    twResetMessageBoxes();
}

// Choosing the class to connect to: the same class keeps the mappers; a
// view class makes the connection its view; object classes map by type.
TEST_F(Connections, ChoosingTheConnectedClassSetsTheViewKindAndDropsTheMappers)
{
    // The superclass KelView is what makes TEPanel count as a view class in the second row below.
    cls("TEPanel", "KelView");
    KelObjectConnection* orders = add<KelObjectConnection>(*fOrder, "Orders");
    addMapper(*orders);
    struct Case {
        const char* chosen;
        long mappers;
        const char* constructor;
        long viewType;
        long interactorType;
    };
    // Order matters. The first row chooses the class already connected and keeps the one mapper;
    // TEPanel drops it, and returning to TEOrder in the last row does not bring it back. The
    // interactor type is 3 for the owner's own class, 4 for another object class and 2 for a view,
    // and only the view has view type 3 and its own name as constructor.
    const Case cases[] = {
        { "TEOrder", 1, "KelObjectViewMapper", 2, 3 },
        { "TEPanel", 0, "TEPanel", 3, 2 },
        { "TECustomer", 0, "KelObjectViewMapper", 2, 4 },
        { "TEOrder", 0, "KelObjectViewMapper", 2, 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        KelData value(KelAtom(c.chosen));
        EXPECT_TRUE(orders->setProperty(KelAtom("Class To Connect To"), value));
        EXPECT_EQ(orders->fMembers.length(), c.mappers);
        EXPECT_EQ(text(orders->getRightType()), c.chosen);
        EXPECT_EQ(atomAt(orders->getConnectionDescriptor(), "Constructor"), c.constructor);
        EXPECT_EQ(numberAt(orders->getParentDescriptor(), "KelViewType"), c.viewType);
        EXPECT_EQ(numberAt(orders->getParentDescriptor(), "KelInteractorType"), c.interactorType);
    }

    // The rows above may have raised boxes of their own; only the one for the missing class is to
    // be counted.
    twResetMessageBoxes();
    KelData missing(KelAtom("TENoSuchClass"));
    orders->setProperty(KelAtom("Class To Connect To"), missing);
    EXPECT_EQ(text(orders->getRightType()), "TEOrder") << "a class that is gone leaves the old one";
    EXPECT_EQ(twLastMessageBoxes().size(), 1u);
    twResetMessageBoxes();
}

// The controller and surrogate classes: a deleted one falls back to the
// framework's, one no longer offered gives way to the first offered, and
// the surrogate list leaves the framework's own modules out.
TEST_F(Connections, ControlClassesFallBackAndTheChoicesLeaveOutWhatIsNotOffered)
{
    // The reference is kept because deleteDependency needs the class element itself and not its
    // name.
    KelRef<KelClassEl> controller = cls("TEController", "KelMFCController");
    KelMFCControlConnection* window = add<KelMFCControlConnection>(*fOrder, "Window");
    // The controller is chosen through a sequence with a selected entry, not through a plain atom
    // as the connected class was; the selected entry supplies the name.
    KelTypedSeq choice(kelAtomType, 4, true);
    choice.pushValue(KelData(KelAtom("TEController")));
    choice.select(0);
    KelData chosen(&choice);
    window->setProperty(KelAtom("Controller Class"), chosen);
    EXPECT_EQ(text(window->controllerClass()), "TEController");
    EXPECT_EQ(text(window->getRightType()), "TEController");
    // The connection is told directly that the class element is going. It must let go of the class
    // but remain in the owner's list.
    window->deleteDependency(controller);
    EXPECT_EQ(text(window->controllerClass()), "KelMFCController") << "a deleted controller class";
    EXPECT_EQ(fOrder->getConnection(KelAtom("Window")), window) << "the connection stays";

    // A sequence with no entries has nothing selected. The connection already stands at
    // KelMFCController, and this choice must leave it there.
    KelTypedSeq empty(kelAtomType, 4, true);
    KelData noSelection(&empty);
    window->setProperty(KelAtom("Controller Class"), noSelection);
    EXPECT_EQ(text(window->controllerClass()), "KelMFCController");

    // A stored controller that is not registered any more.
    KelTable* descriptor = window->getConnectionDescriptor();
    // Written straight into the descriptor, past setProperty, to stand for a table stored while
    // the class still existed.
    descriptor->set(KelAtom("Controller Class"), KelData(KelAtom("TEGoneController")));
    // Built from a copy of the descriptor, so what happens to this connection does not reach the
    // table of window.
    KelMFCControlConnection stale(*new KelTable(*descriptor), true, false);
    EXPECT_EQ(text(stale.controllerClass()), "TEGoneController");
    // Asking for the sheet changes the connection: the class is TEGoneController before this call
    // and the first one offered after it. The old name therefore has to be checked first.
    KelTable& sheet = stale.getProperties(true);
    auto* offered = static_cast<KelTypedSeq*>(sheet.get(KelAtom("Controller Class")));
    // The list must have an entry before entry 0 is read below.
    ASSERT_GT(offered->getLength(), 0);
    KelAtom first;
    offered->get(0).getAtom(first);
    EXPECT_EQ(stale.controllerClass(), first);
    // The sheet's selection has to agree with the class the connection has just taken, which is
    // entry 0.
    EXPECT_EQ(offered->selected(), 0);
    delete &sheet;

    KelJavaControlConnection* applet = add<KelJavaControlConnection>(*fOrder, "Applet");
    KelTable& javaSheet = applet->getProperties(true);
    auto* surrogates = static_cast<KelTypedSeq*>(javaSheet.get(KelAtom("Java Surrogate Class")));
    std::vector<std::string> listed;
    for (long i = 0; i < surrogates->getLength(); ++i) {
        KelAtom name;
        surrogates->get(i).getAtom(name);
        listed.push_back(text(name));
        KelMetaObject* meta = KelMetaObject::getMetaObject(name, false);
        // KelJavaObject is let through by name; any other listed class must come from a module
        // that is not the system's.
        EXPECT_TRUE(name == KelAtom("KelJavaObject") || !kelIsSystemModule(meta)) << text(name);
    }
    // The loop passes for an empty list too, so the framework class has to be found as well.
    EXPECT_NE(std::find(listed.begin(), listed.end(), "KelJavaObject"), listed.end());
    delete &javaSheet;
    twResetMessageBoxes();
}

// Dropping a connection's dependencies reaches every member, the first one
// included.
TEST_F(Connections, DeletingTheDependenciesOfAConnectionReachesEveryMember)
{
    // Overrides the call that each member should receive and merely counts it, so the reach of the
    // loop can be read from fCalls.
    struct Counting : KelProjectElement {
        void deleteDependency(KelProjectElement*) override { ++fCalls; }
        int fCalls { 0 };
    };
    KelObjectConnection* orders = add<KelObjectConnection>(*fOrder, "Orders");
    // The references keep both elements alive for the checks, whatever the connection does with
    // its list.
    KelRef<Counting> first = new Counting;
    KelRef<Counting> second = new Counting;
    orders->fMembers.add(first);
    orders->fMembers.add(second);
    orders->deleteAllMemberDependencies();
    EXPECT_EQ(first->fCalls, 1);
    EXPECT_EQ(second->fCalls, 1);
}

// The registrations: each kind is made by name, plain or as a copy; the
// group function runs the object's own override when called by name; and a
// Java connection's mapper list marks its class for Java generation.
TEST_F(Connections, EachKindIsMadeByNameAndTheJavaGroupFunctionMarksItsClass)
{
    for (const char* name :
         { "KelConnectionEl", "KelObjectConnection", "KelControlConnection", "KelMFCControlConnection",
           "KelJavaControlConnection" }) {
        SCOPED_TRACE(name);
        // A null second argument asks for a plain object; an object in its place asks for a copy
        // of that object.
        std::unique_ptr<KelProbeObject> plain(KelMetaObject::createFromName(KelAtom(name), nullptr));
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(plain->kelGetMetaObject()->className(), KelAtom(name));
        // The name is set on the source only, so finding it on the second object shows that the
        // state was copied.
        static_cast<KelConnectionEl*>(plain.get())->elementName(KelAtom("Copied"));
        std::unique_ptr<KelProbeObject> copy(KelMetaObject::createFromName(KelAtom(name), plain.get()));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->kelGetMetaObject()->className(), KelAtom(name));
        EXPECT_EQ(text(static_cast<KelConnectionEl*>(copy.get())->elementName()), "Copied");
        // fThis must point at the copy itself. Taken over unchanged, it would still point at the
        // source.
        EXPECT_EQ(static_cast<KelConnectionEl*>(copy.get())->fThis, static_cast<KelConnectionEl*>(copy.get()));
    }
    KelMetaObject* list = KelMetaObject::getMetaObject(KelAtom("KelTypeElementListEl"), false);
    KelMetaObject* single = KelMetaObject::getMetaObject(KelAtom("KelTypeElementEl"), false);
    ASSERT_NE(list, nullptr);
    // The list element registers the same fields as the single one, in the same order, so an index
    // into one table fits the other.
    EXPECT_EQ(list->getFieldCount(), single->getFieldCount());
    for (long i = 0; i < single->getFieldCount(); ++i)
        EXPECT_EQ(list->getFieldName(i), single->getFieldName(i));

    KelJavaControlConnection* applet = add<KelJavaControlConnection>(*fOrder, "Applet");
    // The index is looked up once in the Java class's table and once in its superclass's, but is
    // invoked on the Java object both times, where the override must run either way.
    for (const char* table : { "KelJavaControlConnection", "KelObjectConnection" }) {
        SCOPED_TRACE(table);
        // Cleared in each pass, or the flag left by the first call would satisfy the second.
        fOrder->fJavaDirty = false;
        KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom(table), false);
        const long index = meta->getFunctionIndex(KelAtom("controlConnectionGroupChanged"));
        ASSERT_GE(index, 0);
        KelParameterList parameters;
        EXPECT_TRUE(applet->functionInvoke(index, parameters));
        EXPECT_TRUE(static_cast<bool>(fOrder->fJavaDirty)) << "the Java override runs";
    }

    for (const char* change : { "insert", "remove", "clear" }) {
        SCOPED_TRACE(change);
        // Removing and clearing need a mapper to act on. It is added before the flag is cleared,
        // because inserting sets the flag as well.
        if (std::string(change) != "insert")
            applet->fMembers.add(new KelMapperEl());
        fOrder->fJavaDirty = false;
        if (std::string(change) == "insert")
            applet->fMembers.add(new KelMapperEl());
        else if (std::string(change) == "remove")
            applet->fMembers.removeAt(0);
        else
            applet->fMembers.removeAll();
        EXPECT_TRUE(static_cast<bool>(fOrder->fJavaDirty));
    }
}

// The classes of the element header that the library has: each names its
// superclass, lives in the builder's module, is made by name plain or as a
// copy, and has a class table that names its header.
TEST(ElementRegistrations, EveryElementClassTheLibraryHasRegistersAsListed)
{
    // The class name, the superclass it must report and the number that some class tables carry as
    // ID.
    struct Row {
        const char* name;
        const char* superClass;
        long id;
    };
    const Row rows[] = {
        { "KelAddConnectionEl", "KelProjectElement", 1817 },
        { "KelAttachMemberConnectionEl", "KelProjectElement", 1818 },
        { "KelConnectionEl", "KelMemberEl", 17 },
        { "KelConnectionWizard", "KelObject", 19 },
        { "KelControlConnection", "KelObjectConnection", 20 },
        { "KelControlEl", "KelProjectElement", 23 },
        { "KelConvertDialog", "KelObject", 240 },
        { "KelDialogEl", "KelViewConnection", 37 },
        { "KelJavaControlConnection", "KelObjectConnection", 64 },
        { "KelJavaDialogEl", "KelViewConnection", 65 },
        { "KelMapperEl", "KelProjectElement", 71 },
        { "KelMenuEl", "KelViewConnection", 77 },
        { "KelMFCControlConnection", "KelObjectConnection", 80 },
        { "KelObjectConnection", "KelConnectionEl", 83 },
        { "KelTypeElementEl", "KelProjectElement", 128 },
        { "KelTypeElementListEl", "KelTypeElementEl", 129 },
        { "KelTypeElementManager", "KelObject", 130 },
        { "KelTypeElementManagerView", "KelProjectElement", 131 },
        { "KelTypeElementTableObject", "KelTableObject", 132 },
        { "KelViewConnection", "KelConnectionEl", 138 },
    };
    // The module that holds the library's symbol; a class of the same name registered from
    // elsewhere has another instance and is passed over.
    const HMODULE library = twModuleFromAddress(&_kelForceTWBUILDER);
    std::vector<std::string> walked;
    for (const Row& row : rows) {
        KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom(row.name), false);
        // Classes still to come, and the test program's own stand-ins.
        if (!meta || meta->instance() != library)
            continue;
        SCOPED_TRACE(row.name);
        walked.push_back(row.name);
        EXPECT_STREQ(meta->moduleName(), "KEL_BUILDER");
        EXPECT_EQ(text(meta->getSuperClassName()), row.superClass);
        std::unique_ptr<KelProbeObject> plain(KelMetaObject::createFromName(KelAtom(row.name), nullptr));
        ASSERT_NE(plain, nullptr);
        std::unique_ptr<KelProbeObject> copy(KelMetaObject::createFromName(KelAtom(row.name), plain.get()));
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy.get(), plain.get());
        // The copy must report the very same meta object, so it is of the named class and not of a
        // superclass.
        EXPECT_EQ(copy->kelGetMetaObject(), meta);
        // The class table is reached through KelRTMetaObject, so the registration has to be of
        // that type.
        auto* compiled = dynamic_cast<KelRTMetaObject*>(meta);
        ASSERT_NE(compiled, nullptr);
        KelTable* table = compiled->getClassTable();
        ASSERT_NE(table, nullptr);
        // The ID and header are checked for these six only. KelMapperEl with 71, for one, just
        // needs to have a table.
        if (row.id == 17 || row.id == 20 || row.id == 23 || row.id == 64 || row.id == 80 || row.id == 83) {
            EXPECT_EQ(static_cast<long>(table->get(KelAtom("ID"))), row.id);
            EXPECT_EQ(text(KelString(table->get(KelAtom("Header File")))), "include\\conectel");
        }
    }
    // Skipped rows do not fail, so the count guards against a run that passed because hardly any
    // class was found.
    EXPECT_GE(walked.size(), 8u) << "the connection, mapper and type elements are there";
}

} // namespace

// The views the connection classes describe: the detail frame holding the
// connection tree, the tree alone, and the Java connection's group.
TEST(ElementRegistrations, TheConnectionClassesDescribeTheirViews)
{
    // className and view say where to look; the rest is what the view's table must hold. shell
    // tells whether a Shell Descriptor entry is present, which of these views only the tree alone
    // lacks.
    struct Case {
        const char* className;
        const char* view;
        const char* constructor;
        const char* caption;
        bool shell;
    } cases[] = {
        { "KelConnectionEl", "MFC Detail View", "KelEmbeddedView", "Detail View", true },
        { "KelConnectionEl", "Connection Tree Control", "KelConnectionTree", "Connection Tree Control", false },
        { "KelJavaControlConnection", "Connection Group", "KelObjectViewMapper", "Embedded Connection Group", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.className) + " " + c.view);
        auto* meta = dynamic_cast<KelRTMetaObject*>(KelMetaObject::getMetaObject(KelAtom(c.className), false));
        ASSERT_NE(meta, nullptr);
        KelTable* table = meta->getClassTable();
        ASSERT_NE(table, nullptr);
        KelData views;
        // This form of get reports whether the entry was found, so the test stops before it casts
        // a value that was never filled in.
        ASSERT_TRUE(table->get(KelAtom("Views"), views));
        KelData view;
        ASSERT_TRUE(static_cast<KelTable*>(views)->get(KelAtom(c.view), view));
        auto* described = static_cast<KelTable*>(view);
        EXPECT_EQ(atomAt(described, "Constructor"), c.constructor);
        KelData parent;
        ASSERT_TRUE(described->get(KelAtom("Parent Descriptor"), parent));
        // The caption is read as a string, while the constructor above is read as an atom.
        EXPECT_EQ(text(KelString(static_cast<KelTable*>(parent)->get(KelAtom("Caption")))), c.caption);
        EXPECT_EQ(described->entryExists(KelAtom("Shell Descriptor")), c.shell);
    }
}
