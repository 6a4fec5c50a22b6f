// Mapper elements: the stored mapper table read and written back, swapped
// directions, the transformers offered, sides that grow into lists and are
// cleared again, and the connection's wizard, sheet and drops that make and
// edit them.
#include "connections/tests/connfixtures.hpp"

#include <gtest/gtest.h>
#include <tabledump.hpp>

#include "project/projdata.hpp"
#include "project/selectmgr.hpp"

#include <commandstack.hpp>
#include <ddrop.hpp>
#include <listbox.hpp>

#include <platform/user.hpp>

#include <string>
#include <vector>

using namespace conntesting;

namespace {

using MapperElements = ConnectionClasses;

// The left side is the field buyer of TEOrder, the right side the field name of TECustomer.
// Neither kelMapType nor kelInitType is stored, so a test that needs a direction adds it.
KelTable storedMapper(const char* transformer)
{
    KelTable table;
    table.set(KelAtom("Type Name"), KelData(KelAtom(transformer)));
    table.set(KelAtom("LeftSide"), KelData(new KelTable(sideTable({ { "Type Name", "KelFieldCandidate" },
                                                                     { "TypeElement Name", "buyer" },
                                                                     { "TypeElement Type", "TECustomer" },
                                                                     { "TypeElement Declarator", "TEOrder" } }))));
    table.set(KelAtom("RightSide"), KelData(new KelTable(sideTable({ { "Type Name", "KelFieldElement" },
                                                                      { "TypeElement Name", "name" },
                                                                      { "TypeElement Type", "KelString" },
                                                                      { "TypeElement Declarator", "TECustomer" } }))));
    return table;
}

// getProperties hands over a table that the caller must delete, though it comes as a reference.
// Dumping it to text lets two saved forms be compared after the mapper has changed.
std::string savedForm(KelMapperEl& mapper)
{
    KelTable& table = mapper.getProperties(false);
    std::string dump = kelDumpTable(table);
    delete &table;
    return dump;
}

std::vector<std::string> names(KelTypedSeq& seq)
{
    std::vector<std::string> all;
    for (long i = 0; i < seq.getLength(); ++i)
        all.push_back(text(KelString(seq.get(i))));
    return all;
}

// Answers -1 for a missing key, which keeps it apart from a stored 0.
long intEntry(KelTable& table, const char* key)
{
    return table.entryExists(KelAtom(key)) ? static_cast<long>(table.get(KelAtom(key))) : -1;
}

} // namespace

TEST_F(MapperElements, AStoredMapperIsWrittenBackAsItWasRead)
{
    KelTable table = storedMapper("KelMapFieldToField");
    table.set(KelAtom("kelMapType"), KelData(1));
    // The null means no owning connection. The last argument tells whether the sides are swapped
    // on reading; here they are taken as stored.
    KelMapperEl mapper(table, nullptr, false);
    EXPECT_EQ(mapper.getTransformer()->getClassName(), KelAtom("KelMapFieldToField"));
    // Pointer equality: the transformer must work on the mapper's own runtime elements. Equal
    // copies would drift apart at the next edit.
    EXPECT_EQ(mapper.getTransformer()->fLeftSide, mapper.getLeftSideRealTypeElement());
    EXPECT_EQ(mapper.getTransformer()->fRightSide, mapper.getRightSideRealTypeElement());
    EXPECT_EQ(kelCompareWithGolden(savedForm(mapper), "mapper.golden"), "");

    // A stored transformer name that is no transformer class gives a plain
    // one, as a name that cannot be made does.
    for (const char* name : { "KelTypeElement", "NoSuchTransformer" }) {
        KelTable other = storedMapper(name);
        KelMapperEl plain(other, nullptr, false);
        EXPECT_EQ(plain.getTransformer()->getClassName(), KelAtom("KelMapElement")) << name;
    }
}

TEST_F(MapperElements, SwappingTurnsTheSidesAndTheDirectionRound)
{
    struct Case {
        int mapType, initType;
        // Map types 0 and 1 change places and 2 stays; init types 1 and 2 change places and 3
        // stays. In the input -1 means that the key is not stored: with neither key the result is
        // 2 and 3, and map type 0 without an init type gives 1 and 1.
        long swappedMap, swappedInit;
    } cases[] = {
        { 0, 1, 1, 2 }, { 1, 2, 0, 1 }, { 2, 3, 2, 3 }, { 0, -1, 1, 1 }, { -1, -1, 2, 3 },
    };
    for (const Case& c : cases) {
        KelTable table = storedMapper("KelMapFieldToField");
        if (c.mapType >= 0)
            table.set(KelAtom("kelMapType"), KelData(c.mapType));
        if (c.initType >= 0)
            table.set(KelAtom("kelInitType"), KelData(c.initType));
        KelMapperEl mapper(table, nullptr, true);
        // The constructor writes the swapped direction into the table it was given, so the table
        // is read here and not the mapper. For the same reason each case builds its own.
        EXPECT_EQ(intEntry(table, "kelMapType"), c.swappedMap) << c.mapType << " " << c.initType;
        EXPECT_EQ(intEntry(table, "kelInitType"), c.swappedInit) << c.mapType << " " << c.initType;
        // The stored left side was buyer and the right side name, so the members have changed
        // places along with the direction.
        EXPECT_EQ(text(mapper.leftSide()->memberName()), "name");
        EXPECT_EQ(text(mapper.rightSide()->memberName()), "buyer");
    }
}

TEST_F(MapperElements, TheTransformerListOffersNoBaseClass)
{
    KelMapperEl empty;
    KelTypedSeq offered(kelStringType, 8, true);
    // Fills the sequence with print names and selects the one of the mapper's current transformer.
    empty.getValidTransformerList(offered);
    std::vector<std::string> all = names(offered);
    EXPECT_NE(std::find(all.begin(), all.end(), "Invalid Transformer"), all.end());
    for (const std::string& name : all)
        EXPECT_EQ(name.find("base class"), std::string::npos) << name;
    // Must come before the indexing: a negative selection cast to size_t would become a huge
    // index.
    ASSERT_GE(offered.selected(), 0);
    EXPECT_EQ(all[static_cast<std::size_t>(offered.selected())], "Member-to-Member");

    // Both sides of strings: fewer are offered than for no sides at all.
    KelTable table = storedMapper("KelMapFieldToField");
    KelMapperEl mapper(table, nullptr, false);
    KelTypedSeq accepted(kelStringType, 8, true);
    mapper.getValidTransformerList(accepted);
    // Only the lengths are compared, so the test does not depend on which transformers accept two
    // strings.
    EXPECT_LT(accepted.getLength(), offered.getLength());
}

TEST_F(MapperElements, SidesGrowIntoListsAndAreClearedWhenBothAreEmpty)
{
    KelTable table = storedMapper("KelMapFieldToField");
    KelMapperEl mapper(table, nullptr, false);
    // The left side already holds buyer, so adding seller turns the single element into a list of
    // two.
    mapper.addLeftSide(fOrder->getField(KelAtom("seller")), nullptr);
    auto* list = dynamic_cast<KelTypeElementListEl*>(mapper.leftSide());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getRealTypeElementList()->getLength(), 2);
    // Growing the side replaces its runtime element, so the transformer has to be pointed at the
    // new one.
    EXPECT_EQ(mapper.getTransformer()->fLeftSide, mapper.getLeftSideRealTypeElement());

    KelMapperEl alone;
    KelFieldEl* count = fOrder->getField(KelAtom("count"));
    // The first element added to an empty side stays single; a list is made only when a second one
    // comes.
    alone.addLeftSide(count, nullptr);
    ASSERT_NE(alone.leftSide(), nullptr);
    EXPECT_EQ(text(alone.leftSide()->memberName()), "count");
    EXPECT_EQ(alone.getTransformer()->fLeftSide, alone.getLeftSideRealTypeElement());
    alone.removeLeftSide(count, nullptr);
    EXPECT_EQ(alone.leftSide(), nullptr);
    // The transformer must let go of the side too, or it would keep pointing at an element the
    // mapper no longer has.
    EXPECT_EQ(alone.getTransformer()->fLeftSide, nullptr);

    // With both sides empty a new transformer is not even named.
    const std::string before = text(alone.getMapperName());
    alone.changeTransformer(KelAtom("KelInvalidMapper"));
    EXPECT_EQ(text(alone.getMapperName()), before);
    EXPECT_EQ(alone.getTransformer()->getClassName(), KelAtom("KelMapFieldToField"));
    // The same call as above, on a mapper that has sides, does take effect.
    mapper.changeTransformer(KelAtom("KelInvalidMapper"));
    EXPECT_EQ(mapper.getTransformer()->getClassName(), KelAtom("KelInvalidMapper"));
}

TEST_F(MapperElements, AMapperDroppedOnWhatIsNoConnectionBeeps)
{
    KelProjElSelectMgr* manager = KelProjectData::getSelectManager();
    ASSERT_NE(manager, nullptr);
    KelRef<KelMapperEl> dropped = new KelMapperEl();
    KelMapperEl selectedMapper;
    // A selected class is no place for a mapper and beeps once. A selected mapper without a
    // connection also yields nothing, but silently.
    for (KelProjectElement* selected : { static_cast<KelProjectElement*>(fOrder), static_cast<KelProjectElement*>(&selectedMapper) }) {
        manager->setSelect(selected, nullptr);
        // The recorded beeps pile up over the cases, so only the growth since this point is
        // counted.
        const std::size_t before = twLastBeeps().size();
        KelRef<KelProjectElement> made = selectedMapper.createProjectElement(dropped, false);
        EXPECT_EQ(static_cast<KelProjectElement*>(made), nullptr);
        EXPECT_EQ(twLastBeeps().size() - before, selected == fOrder ? 1u : 0u) << selected->getClassName().str();
    }
    // The manager is shared and selectedMapper lives on the stack, so the selection is cleared
    // before that object goes.
    manager->setSelect(static_cast<KelProjectElement*>(nullptr), nullptr);
}

namespace {

// What the tests' wizard does: answers `reason` and, like a user, gives the
// mapper it was shown another transformer.
struct Wizard {
    // Notes the call first and then edits the mapper, whatever it will answer. A cancel thus has
    // real changes to undo: count joins the left side and the transformer becomes
    // KelInvalidMapper.
    static KelDialogReason run(KelObjectConnection& connection, KelRef<KelMapperEl>& mapper, bool editing)
    {
        shown.push_back({ &connection, static_cast<KelMapperEl*>(mapper), editing });
        mapper->addLeftSide(connection.parent() ? connection.parent()->getField(KelAtom("count")) : nullptr, nullptr);
        mapper->changeTransformer(KelAtom("KelInvalidMapper"));
        return reason;
    }

    // The pointers own nothing and serve to compare identity, so they mean something only while
    // the test still holds the objects.
    struct Shown {
        KelObjectConnection* connection;
        KelMapperEl* mapper;
        bool editing;
    };
    static inline std::vector<Shown> shown;
    static inline KelDialogReason reason = kelOKCallback;
};

// Installs the wizard for one scope and starts it with an empty record. The destructor sets the
// hook to null and not to its former value, so two scopes must not overlap.
class WizardScope {
public:
    explicit WizardScope(KelDialogReason reason)
    {
        Wizard::shown.clear();
        Wizard::reason = reason;
        KelObjectConnection::fConnectWizardFunc = &Wizard::run;
    }
    ~WizardScope() { KelObjectConnection::fConnectWizardFunc = nullptr; }
};

// Counts the entries instead of just finding one, so an element registered twice shows as 2. An
// element without a dependency list counts as 0.
long dependents(KelProjectElement& element, KelProjectElement* dependent)
{
    KelObjectDataArray* list = element.getDependencies();
    long count = 0;
    for (long i = 0; list && i < list->length(); ++i)
        count += static_cast<KelProbeObject*>(list->getElementPtr(i)) == dependent;
    return count;
}

} // namespace

TEST_F(MapperElements, AMapperDroppedOnAConnectionJoinsItOnlyWhenTheWizardAnswersOk)
{
    KelRef<KelObjectConnection> connection = new KelObjectConnection(KelAtom("Orders"), fOrder);
    fOrder->fConnections.add(connection);
    KelProjElSelectMgr* manager = KelProjectData::getSelectManager();
    ASSERT_NE(manager, nullptr);
    KelFieldEl* count = fOrder->getField(KelAtom("count"));
    // The connection is kept over the cases, so members is a running total: the first OK makes 1,
    // the cancel leaves 1, the second OK makes 2, the failed creation leaves 2.
    struct Case {
        KelDialogReason reason;
        bool selectMapper;
        long members;
    } cases[] = {
        { kelOKCallback, false, 1 },
        { kelCancelCallback, false, 1 },
        { kelOKCallback, true, 2 },
        { kelCreateFailed, true, 2 },
    };
    for (const Case& c : cases) {
        WizardScope wizard(c.reason);
        KelProjectElement* selected = connection;
        // Dropping on a member mapper counts as dropping on its connection. This needs a member at
        // index 0, which the first case has put there.
        if (c.selectMapper)
            selected = static_cast<KelProjectElement*>(connection->fMembers[0]);
        manager->setSelect(selected, nullptr);
        KelRef<KelMapperEl> dropped = new KelMapperEl();
        // The target is not passed in: it is taken from the selection set above.
        dropped->createProjectElement(dropped, false);
        ASSERT_EQ(Wizard::shown.size(), 1u);
        EXPECT_EQ(Wizard::shown[0].connection, connection);
        EXPECT_FALSE(Wizard::shown[0].editing);
        EXPECT_EQ(connection->fMembers.length(), c.members) << c.reason;
        // After a cancel or a failure this is the member an earlier OK added, so the checks below
        // also show that the refused drop left it alone.
        auto* last = static_cast<KelMapperEl*>(static_cast<KelProjectElement*>(connection->fMembers[c.members - 1]));
        EXPECT_EQ(last->owner(), connection);
        // The new member's side is registered with the field it names.
        EXPECT_EQ(dependents(*count, last->leftSide()), 1) << c.reason;
        // Holds for every answer, and also where a member mapper was selected before the drop.
        EXPECT_EQ(manager->getSelect(), connection);
    }
    manager->setSelect(static_cast<KelProjectElement*>(nullptr), nullptr);
    connection->removeChildren();
}

TEST_F(MapperElements, InspectingAMapperEditsItAndACancelGivesBackItsStoredForm)
{
    KelRef<KelObjectConnection> connection = new KelObjectConnection(KelAtom("Orders"), fOrder);
    fOrder->fConnections.add(connection);
    KelFieldEl* buyer = fOrder->getField(KelAtom("buyer"));
    for (KelDialogReason reason : { kelCancelCallback, kelOKCallback }) {
        KelTable table = storedMapper("KelMapFieldToField");
        KelRef<KelMapperEl> mapper = new KelMapperEl(table, connection, false);
        connection->fMembers.add(mapper);
        // Registers the sides with the fields they name, as a mapper in use would be. The count
        // after the edit can then reveal a registration that was lost or doubled.
        mapper->computeDependencies(false);
        const std::string before = savedForm(*mapper);
        WizardScope wizard(reason);
        // Runs the wizard on this very mapper, which it changes in place; on a cancel the mapper
        // has to be brought back from its stored form.
        mapper->inspect();
        ASSERT_EQ(Wizard::shown.size(), 1u);
        EXPECT_TRUE(Wizard::shown[0].editing);
        EXPECT_EQ(mapper->getTransformer()->getClassName(),
                  KelAtom(reason == kelCancelCallback ? "KelMapFieldToField" : "KelInvalidMapper"));
        if (reason == kelCancelCallback) {
            EXPECT_EQ(savedForm(*mapper), before);
        }
        // Registered once again after the edit, whatever its end.
        KelTypeElementEl* side = mapper->leftSide();
        // After an OK the left side is a list of buyer and count, with buyer first; after a cancel
        // it is the single buyer again. Either way side ends as the element that names buyer.
        if (auto* list = dynamic_cast<KelTypeElementListEl*>(side))
            side = list->children()[0];
        EXPECT_EQ(dependents(*buyer, side), 1) << reason;
        // A mapper that goes leaves its connection.
        mapper->deleteDependency(buyer);
        EXPECT_EQ(connection->fMembers.length(), 0);
        // The side may be gone by now, but dependents compares only its address and never follows
        // it.
        EXPECT_EQ(dependents(*buyer, side), 0);
    }
}

TEST_F(MapperElements, ChoosingATransformerOnTheSheetSwapsItByPrintName)
{
    KelTable table = storedMapper("KelMapFieldToField");
    KelRef<KelMapperEl> mapper = new KelMapperEl(table, &fConnection, false);
    struct Case {
        // Print names are matched without regard to case, as the first two rows show.
        const char* chosen;
        const char* transformer;
    } cases[] = {
        { "member-to-member", "KelMapFieldToField" },
        { "INVALID TRANSFORMER", "KelInvalidMapper" },
        { "No Such Transformer", "KelInvalidMapper" },
    };
    for (const Case& c : cases) {
        // Imitates what the sheet hands over: a sequence of strings whose selected entry is the
        // choice.
        KelTypedSeq choice(kelStringType, 2, true);
        choice.pushValue(KelData(KelString(c.chosen)));
        choice.select(0);
        KelData value(&choice);
        EXPECT_TRUE(mapper->setProperty(KelAtom("Transformer"), value));
        EXPECT_EQ(text(mapper->getTransformer()->getClassName()), c.transformer) << c.chosen;
    }
    // A new transformer selects its mapper anew.
    EXPECT_EQ(KelProjectData::getSelectManager()->getSelect(), mapper);
    KelProjectData::getSelectManager()->setSelect(static_cast<KelProjectElement*>(nullptr), nullptr);
    EXPECT_EQ(mapper->getTransformer()->fLeftSide, mapper->getLeftSideRealTypeElement());
}

TEST_F(MapperElements, CandidatesAreOfferedForOneSideOnly)
{
    KelFieldEl* count = fOrder->getField(KelAtom("count"));
    struct Case {
        const char* transformer;
        bool bothSides;
        // What is expected for the empty side: fields are written with class and name, other
        // elements with the class alone. With both sides filled there is nothing to offer.
        const char* offered;
    } cases[] = {
        { "KelMapFieldToField", false, "KelFieldEl count" },
        { "KelMapMultiArgFunction", false, "KelFunctionEl" },
        { "KelMapFieldToField", true, "" },
    };
    for (const Case& c : cases) {
        // The candidate list is static and shared by all mappers, so leftovers of one case would
        // show up in the next; it is emptied after the loop as well.
        KelMapperEl::fCandidateList.removeAll();
        KelMapperEl mapper(&fConnection, count, nullptr, true);
        fConnection.fMembers.removeAll();
        if (c.bothSides)
            mapper.addRightSide(fOrder->getField(KelAtom("buyer")), nullptr);
        mapper.changeTransformer(KelAtom(c.transformer));
        mapper.computeCandidateList();
        std::string offered;
        for (long i = 0; i < KelMapperEl::fCandidateList.length(); ++i) {
            auto* element = static_cast<KelProjectElement*>(
                static_cast<KelProbeObject*>(KelMapperEl::fCandidateList.getElementPtr(i)));
            offered += (i ? "; " : "") + text(element->getClassName());
            if (dynamic_cast<KelFieldEl*>(element))
                offered += " " + text(element->elementName());
        }
        EXPECT_EQ(offered, c.offered) << c.transformer;
    }
    KelMapperEl::fCandidateList.removeAll();
}

TEST_F(MapperElements, SidesAreChangedOrSetWithoutTouchingWhatTheyDoNotName)
{
    KelTable table = storedMapper("KelMapFieldToField");
    KelMapperEl mapper(table, &fConnection, false);
    KelTypeElement* transformerLeft = mapper.getTransformer()->fLeftSide;
    mapper.changeLeftSide(fOrder->getField(KelAtom("seller")), nullptr);
    EXPECT_EQ(text(mapper.leftSide()->memberName()), "seller");
    // changeLeftSide replaces the mapper's side but leaves the transformer on its former element,
    // unlike addLeftSide and setSides. Code that needs the two in step cannot rely on this call
    // alone.
    EXPECT_EQ(mapper.getTransformer()->fLeftSide, transformerLeft);

    // A runtime list makes a list side; a single element a single one.
    KelRef<KelTypeElement> buyer = fOrder->getField(KelAtom("buyer"))->createTypeElement(nullptr);
    KelRef<KelTypeElement> seller = fOrder->getField(KelAtom("seller"))->createTypeElement(nullptr);
    KelRef<KelTypeElementList> both = new KelTypeElementList();
    both->pushElement(buyer);
    both->pushElement(seller);
    KelRef<KelTypeElement> list = static_cast<KelTypeElement*>(both);
    KelRef<KelTypeElement> single = fOrder->getField(KelAtom("count"))->createTypeElement(nullptr);
    mapper.setSides(list, single);
    auto* left = dynamic_cast<KelTypeElementListEl*>(mapper.leftSide());
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->children().length(), 2);
    EXPECT_EQ(dynamic_cast<KelTypeElementListEl*>(mapper.rightSide()), nullptr);
    EXPECT_EQ(text(mapper.rightSide()->memberName()), "count");
    // setSides replaces both sides and points the transformer at the new runtime elements,
    // including the one for the list.
    EXPECT_EQ(mapper.getTransformer()->fLeftSide, mapper.getLeftSideRealTypeElement());
    EXPECT_EQ(mapper.getTransformer()->fRightSide, mapper.getRightSideRealTypeElement());
}

TEST_F(MapperElements, ACopyHasATransformerOfItsOwnAndAnAssignmentKeepsIts)
{
    KelTable table = storedMapper("KelMapFieldToField");
    KelMapperEl mapper(table, &fConnection, false);
    KelMapperEl copy(mapper);
    EXPECT_NE(copy.getTransformer(), mapper.getTransformer());
    EXPECT_EQ(copy.getTransformer()->getClassName(), KelAtom("KelMapFieldToField"));
    EXPECT_EQ(copy.getTransformer()->fLeftSide, copy.getLeftSideRealTypeElement());
    EXPECT_EQ(copy.owner(), &fConnection);
    // The copy shares the side elements with its source, though it has a transformer of its own.
    // An edit inside a shared element is therefore seen by both mappers.
    EXPECT_EQ(copy.leftSide(), mapper.leftSide());

    KelMapperEl assigned;
    KelMapElement* own = assigned.getTransformer();
    assigned = mapper;
    // Assignment takes over name, sides and owner but not the transformer object, so pointers to
    // that object stay valid.
    EXPECT_EQ(assigned.getTransformer(), own);
    EXPECT_EQ(assigned.getMapperName(), mapper.getMapperName());
    EXPECT_EQ(assigned.rightSide(), mapper.rightSide());
    EXPECT_EQ(assigned.owner(), &fConnection);
}

TEST_F(MapperElements, OnlyAMapperFromTheFactoryListBoxIsDroppedOnAConnection)
{
    KelRef<KelObjectConnection> connection = new KelObjectConnection(KelAtom("Orders"), fOrder);
    fOrder->fConnections.add(connection);
    KelObjectDataArray factory;
    KelRef<KelMapperEl> offered = new KelMapperEl();
    // The position in the factory is the item number in the list box: 0 is the mapper, 1 a field,
    // and 2 lies past the end. Both are stored as KelProbeObject pointers.
    factory.addData(KelData(static_cast<const KelProbeObject*>(static_cast<KelMapperEl*>(offered))));
    factory.addData(KelData(static_cast<const KelProbeObject*>(static_cast<KelFieldEl*>(fOrder->getField(KelAtom("count"))))));
    // The factory is a local object known to the project data by its address, so it is taken back
    // at the end of the test.
    KelProjectData::setCurrentFactory(&factory);
    KelRef<KelView> list = new KelListbox;
    KelRef<KelView> other = new KelView;
    struct Case {
        KelView* source;
        long item;
        bool readOnly;
        bool taken;
    } cases[] = {
        { list, 0, false, true },
        { list, 1, false, false },
        { list, 2, false, false },
        { other, 0, false, false },
        { nullptr, 0, false, false },
        { list, 0, true, false },
    };
    WizardScope wizard(kelOKCallback);
    long members = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.item) + (c.readOnly ? " read-only" : ""));
        connection->isReadOnly(c.readOnly);
        KelDragDropData drag;
        drag.fSourceView = c.source;
        drag.fSourceItem = c.item;
        // Starts as a move, so a drop taken must clear the flag, while a refused one must leave it
        // as it was.
        drag.fStateFlags[kelDragMoveFlag] = 1;
        EXPECT_EQ(connection->mightAcceptDrop(drag), c.taken);
        EXPECT_EQ(drag.fStateFlags[kelDragMoveFlag], c.taken ? 0 : 1) << "a drop taken is a copy";
        // Asked even after a refusal above: acceptDrop has to check for itself and not trust that
        // mightAcceptDrop was called.
        EXPECT_EQ(connection->acceptDrop(drag), c.taken);
        // A bool adds 1 or 0, so the total stays at 1 after the first case and a refused drop that
        // still added a member would show.
        members += c.taken;
        EXPECT_EQ(connection->fMembers.length(), members);
    }
    // The last case leaves the connection read-only; this is undone before its members are
    // removed.
    connection->isReadOnly(false);
    KelProjectData::setCurrentFactory(nullptr);
    connection->removeChildren();
}
