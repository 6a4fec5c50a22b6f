// The object-to-function mapper: a ledger's change (fixtures/objects.hpp)
// calls a desk's function (fixtures/desks.hpp) with ledger members as its
// arguments and stores the result in another member; a missing member is
// reported once; the direction and the stored form.
#include "tests/fixtures/desks.hpp"
#include "tests/fixtures/objects.hpp"
#include "tests/hookslots.hpp"
#include "tests/mappertesting.hpp"

#include <funcel.hpp>
#include <mapobjfn.hpp>
#include <message.hpp>
#include <seq.hpp>
#include <table.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using mappertesting::choicesIn;
using mappertesting::TestSide;
using objecttesting::SlotScope;

namespace {

// Stands in for the native edit function in KelMessage's slot, so a message the mapper raises
// becomes a "title: text" string instead of a window. The list is static because show() has no
// instance to reach. It therefore outlives a test, and the fixture's constructor has to empty it.
struct Boxes {
    static KelDialog* show(KelObject* object, KelDialogArg&)
    {
        // The cast is unchecked: it holds because fBoxes installs this function in KelMessage's
        // slot and nowhere else.
        auto* message = static_cast<KelMessage*>(object);
        fShown.push_back(elementtesting::text(message->titleName) + ": " + elementtesting::text(message->message));
        return nullptr;
    }
    static inline std::vector<std::string> fShown;
};

// Returns a new list that the caller must take over; mapTo() hands it straight to a KelData.
// Without names the result is an empty list, not null.
KelTypedSeq* namesOf(std::initializer_list<const char*> names)
{
    auto* list = new KelTypedSeq(kelAtomType, 4, true);
    for (const char* name : names)
        list->pushValue(KelData(KelAtom(name)));
    return list;
}

class ObjectToFunction : public ::testing::Test {
protected:
    ObjectToFunction() { Boxes::fShown.clear(); }

    // The desk's function on the right, the ledger on the left, configured
    // from a stored table.
    void mapTo(const char* function, std::initializer_list<const char*> members, const char* returned)
    {
        // A null returned leaves kelReturnField out of the table altogether. That is a different
        // case from "(None)", where a name is stored but matches no field.
        KelTable stored(4, false, false);
        stored.set(KelAtom("kelParameterList"), KelData(namesOf(members)));
        if (returned)
            stored.set(KelAtom("kelReturnField"), KelData(KelAtom(returned)));
        // The last argument tells the two table forms apart: false reads the stored form, true the
        // builder's sheet, as with getProperties().
        fMapper.setProperties(stored, nullptr, false);
        auto* element = new KelFunctionElement();
        element->fName = function;
        fMapper.setTypeElement(new TestSide("SampleLedger"), element);
        // Set before the desk goes in, so the mapper has no direction of its own here and the
        // tests make the calls through change(). The ledger is not inserted at all; it reaches the
        // mapper as the changed value.
        fMapper.fMapType = KelMapElement::kelNoMapType;
        fMapper.insertRightHandSide(&fDesk);
    }

    void change()
    {
        // The ledger itself is the value, because the mapper looks its parameter members up in the
        // object that triggered it. The cast passes it to KelData as a probe object.
        KelData value(static_cast<const KelProbeObject*>(&fLedger));
        fMapper.valueChanged(value, nullptr, fMapper.fLeftSide, fMapper.fRightSide);
    }

    // Declared first so that the hook is in place before the mapper is built and outlasts it.
    // fMapper comes last for the matching reason: it is destroyed while the desk inserted in it
    // still exists.
    SlotScope<decltype(KelMessage::fNativeEditFunc)> fBoxes { KelMessage::fNativeEditFunc, &Boxes::show };
    SampleDesk fDesk;
    SampleLedger fLedger;
    KelMapObjectToFunction fMapper;
};

} // namespace

TEST_F(ObjectToFunction, EachChangeCallsTheFunctionWithTheMembersAndStoresItsResult)
{
    fLedger.fPart.fTitle = "part";
    fLedger.fFlag = true;
    // The flag starts true and the desk answers false, so the first check can pass only if the
    // result was really stored. The second round turns the answer round and expects true.
    fDesk.fAdmits = false;
    mapTo("admit", { "fPart" }, "fFlag");
    change();
    EXPECT_EQ(fDesk.fCalls, (std::vector<std::string> { "admit part" }));
    EXPECT_FALSE(static_cast<bool>(fLedger.fFlag)) << "the result, in the return member";
    fDesk.fAdmits = true;
    change();
    EXPECT_TRUE(static_cast<bool>(fLedger.fFlag));
    EXPECT_EQ(fDesk.fCalls.size(), 2u);
    EXPECT_TRUE(Boxes::fShown.empty());
}

TEST_F(ObjectToFunction, AReturnMemberNoFieldHasDropsTheResult)
{
    // The flag again starts opposite to the desk's answer, so finding it still true shows that the
    // result was dropped although the call was made.
    fLedger.fFlag = true;
    fDesk.fAdmits = false;
    mapTo("admit", { "fPart" }, "(None)");
    change();
    EXPECT_EQ(fDesk.fCalls.size(), 1u);
    EXPECT_TRUE(static_cast<bool>(fLedger.fFlag));
    EXPECT_EQ(fMapper.fReturnMemberIndex, -1);
}

TEST_F(ObjectToFunction, AMissingMemberIsReportedOnceAndTheMapperStaysSilentUntilConfiguredAgain)
{
    mapTo("file", { "fNothing" }, nullptr);
    change();
    // The second change must add neither a message nor a call: after the first failed lookup the
    // mapper stays quiet.
    change();
    EXPECT_EQ(Boxes::fShown,
              (std::vector<std::string> { "Object to Function Mapper Failure: field not found: Field named 'fNothing' "
                                          "not found in the object which triggered the mapper" }));
    EXPECT_TRUE(fDesk.fCalls.empty());
    fLedger.fPart.fTitle = "again";
    // Configuring the mapper again ends the silence. The new name is found, the desk is called
    // once, and the box count stays at the one earlier message.
    mapTo("file", { "fPart" }, nullptr);
    change();
    EXPECT_EQ(fDesk.fCalls, (std::vector<std::string> { "file again" }));
    EXPECT_EQ(Boxes::fShown.size(), 1u);
}

TEST_F(ObjectToFunction, TheStoredFormKeepsTheNamesAndACopyHasItsOwnList)
{
    mapTo("admit", { "fPart", "fLink" }, "fFlag");
    // The caller owns the returned table. Because its list is a copy, the table can be deleted
    // further down and the mapper still has its names for the change that follows.
    KelTable& stored = fMapper.getProperties(false);
    KelData& names = stored.get(KelAtom("kelParameterList"));
    ASSERT_EQ(names.getType(), kelSeqType);
    auto* list = static_cast<KelTypedSeq*>(names);
    ASSERT_EQ(list->getLength(), 2);
    EXPECT_EQ(elementtesting::text(KelAtom(list->get(1))), "fLink");
    EXPECT_EQ(elementtesting::text(KelAtom(stored.get(KelAtom("kelReturnField")))), "fFlag");
    EXPECT_NE(list, fMapper.fParameterMembers) << "a copy in the table";
    delete &stored;

    // This change makes the original look up its member names first, so the null indices in the
    // copy show that lookups are not carried over by copying.
    change();
    KelMapObjectToFunction copy(fMapper);
    EXPECT_NE(copy.fParameterMembers, fMapper.fParameterMembers);
    EXPECT_EQ(copy.fParameterMembers->getLength(), 2);
    EXPECT_EQ(copy.fParameterMemberIndices, nullptr) << "built again at its first change";
    EXPECT_EQ(elementtesting::text(copy.getPrintName()), "Map Object data member(s) to Function parameter(s)");
}

TEST(KelMapObjectToFunction, ItMapsFromTheObjectToTheFunctionOnly)
{
    struct Case {
        bool functionOnLeft;
        int mapType;
        int initType;
        bool canLeft;
        bool canRight;
    };
    // With the function on the right the expected map type is 1 and only mapping to the right is
    // possible; with it on the left the type is 0 and only mapping to the left is.
    const Case cases[] = { { false, 1, 1, false, true }, { true, 0, 2, true, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.functionOnLeft ? "function on the left" : "function on the right");
        KelRef<KelTypeElement> object(new TestSide("SampleLedger", kelReadWriteAccess));
        KelRef<KelTypeElement> function(new KelFunctionElement());
        KelMapObjectToFunction mapper;
        // The sides are assigned directly instead of through setTypeElement(), so the values
        // checked below come from the explicit computeMapType() call.
        mapper.fLeftSide = c.functionOnLeft ? function : object;
        mapper.fRightSide = c.functionOnLeft ? object : function;
        mapper.computeMapType();
        EXPECT_EQ(static_cast<int>(mapper.fMapType), c.mapType);
        EXPECT_FALSE(static_cast<bool>(mapper.fCanMapBoth));
        EXPECT_EQ(static_cast<bool>(mapper.fCanMapLeft), c.canLeft);
        EXPECT_EQ(static_cast<bool>(mapper.fCanMapRight), c.canRight);
        EXPECT_EQ(mapper.getFunctionElement(), function);
        EXPECT_FALSE(mapper.validate(object, function));
        // A zero init type is accepted for both layouts; any other value has to agree with the
        // direction, 1 for the first case and 2 for the second.
        if (static_cast<int>(mapper.fInitType) != 0) {
            EXPECT_EQ(static_cast<int>(mapper.fInitType), c.initType);
        }
    }
}

// --- the builder's sheet

namespace {

// Lists the member names in parameter order, so entry 0 is the argument for the first parameter. A
// mapper without a list gives an empty result.
std::vector<std::string> membersOf(KelMapObjectToFunction& mapper)
{
    std::vector<std::string> names;
    for (long i = 0; mapper.fParameterMembers && i < mapper.fParameterMembers->getLength(); ++i)
        names.push_back(elementtesting::text(KelAtom(mapper.fParameterMembers->get(i))));
    return names;
}

} // namespace

TEST_F(ObjectToFunction, TheSheetOffersTheMembersThatFitEachParameterAndTheChoiceIsWhatTheFunctionGets)
{
    // No members are named here, so the names found after the sheet is opened are its own
    // defaults, the starred entries in the choices.
    mapTo("pair", {}, nullptr);
    KelTable& sheet = fMapper.getProperties(true);
    ASSERT_NE(fMapper.fPropertyObject, nullptr);
    EXPECT_EQ(choicesIn(sheet, "a"), "fPart*, fLink") << "the ledger's records, not its text or numbers";
    EXPECT_EQ(choicesIn(sheet, "b"), "fPart*, fLink");
    EXPECT_EQ(choicesIn(sheet, "Return to member"), "none") << "a void function";
    EXPECT_EQ(membersOf(fMapper), (std::vector<std::string> { "fPart", "fPart" })) << "opening writes the choices";

    ASSERT_EQ(sheet.get(KelAtom("a")).getType(), kelSeqType);
    // Positions count from zero: in "fPart, fLink" entry 1 is fLink. The selection reaches the
    // mapper only when the sheet is handed back through setProperties() with true.
    static_cast<KelTypedSeq*>(sheet.get(KelAtom("a")))->select(1);
    fMapper.setProperties(sheet, nullptr, true);
    EXPECT_EQ(membersOf(fMapper), (std::vector<std::string> { "fLink", "fPart" }));
    fLedger.fPart.fTitle = "part";
    KelRef<SampleRecord> link(new SampleRecord());
    link->fTitle = "link";
    fLedger.fLink = link;
    change();
    change();
    EXPECT_EQ(fDesk.fCalls, (std::vector<std::string> { "pair link part", "pair link part" }));

    // Opened again, the sheet shows the mapper's choice.
    KelTable& again = fMapper.getProperties(true);
    ASSERT_EQ(choicesIn(again, "a"), "fPart, fLink*");
    static_cast<KelTypedSeq*>(again.get(KelAtom("b")))->select(1);
    fMapper.setProperties(again, nullptr, true);
    fDesk.fCalls.clear();
    change();
    EXPECT_EQ(fDesk.fCalls, (std::vector<std::string> { "pair link link" })) << "the new names are looked up anew";
    // Each getProperties() call gave the test a separate table, so both have to be deleted.
    delete &sheet;
    delete &again;
    KelMapObjectToFunction copy(fMapper);
    EXPECT_EQ(copy.fPropertyObject, nullptr) << "a copy never shares the sheet";
}

TEST_F(ObjectToFunction, AParameterOnlyOneMemberFitsNamesItAndAResultGoesWhereTheSheetSays)
{
    // Set up by hand because mapTo() always puts a SampleLedger on the left, and this case needs
    // the desk's own type, where a single member fits the parameter.
    auto* element = new KelFunctionElement();
    element->fName = "file";
    fMapper.setTypeElement(new TestSide("SampleDesk"), element);
    fMapper.insertRightHandSide(&fDesk);
    KelTable& sheet = fMapper.getProperties(true);
    EXPECT_EQ(choicesIn(sheet, "record"), "fDraft") << "one fitting member: no pick list";
    EXPECT_EQ(membersOf(fMapper), (std::vector<std::string> { "fDraft" }));
    delete &sheet;

    mapTo("admit", {}, nullptr);
    KelTable& returning = fMapper.getProperties(true);
    ASSERT_EQ(choicesIn(returning, "Return to member"), "(None)*, fTitle, fCount, fFlag, fBalance")
        << "the ledger's members that take a bool, not its records";
    // "(None)" takes position 0, then fTitle 1 and fCount 2, so 3 selects fFlag. The flag is set
    // to false before the change so that a stored true can be noticed.
    static_cast<KelTypedSeq*>(returning.get(KelAtom("Return to member")))->select(3);
    fMapper.setProperties(returning, nullptr, true);
    EXPECT_EQ(elementtesting::text(fMapper.fReturnMember), "fFlag");
    fLedger.fFlag = false;
    change();
    EXPECT_TRUE(static_cast<bool>(fLedger.fFlag)) << "the desk admits: the result is stored";
    delete &returning;
}
