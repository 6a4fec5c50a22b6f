// The multi-argument function mapper: a trigger's change calls the function
// with arguments from members and constants and writes its return value;
// the direction; validation against the members; candidates; the trigger
// probes; the stored form, with indexes out of range; copies. And its
// property sheet: the argument slots, the constants, the triggers and the
// return choice written into the sheet and read back into the mapper.
#include "tests/elementtesting.hpp"
#include "tests/fixtures/calculator.hpp"
#include "tests/mappertesting.hpp"

#include <fieldel.hpp>
#include <funcel.hpp>
#include <memcand.hpp>
#include <multiarg.hpp>
#include <multiargsheet.hpp>
#include <paradesc.hpp>
#include <sigdesc.hpp>
#include <table.hpp>
#include <typedarray.hpp>
#include <typeells.hpp>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

using elementtesting::named;
using elementtesting::text;

namespace {

using Calls = std::vector<std::pair<long, long>>;

// The type name is a string set after fieldNamed. Later tests pass "SampleRecord", "SampleLedger"
// or "KelSignal" here, so the helper covers more than numbers. Callers hand the new element to a
// mapper side, a list or a KelRef.
KelFieldElement* numberField(const char* name, const char* type = "KelNum<long>")
{
    KelFieldElement* field = mappertesting::fieldNamed(name);
    field->fTypeName = type;
    return field;
}

// Sets just the name. Tests bind the element to a SampleCalculator, through setParentObject or the
// mapper's insert calls, before they rely on its parameters.
KelFunctionElement* functionNamed(const char* name)
{
    auto* function = new KelFunctionElement();
    function->fName = name;
    return function;
}

// The order of the braces matters: a position in this list is the member index that the parameter
// list, the trigger list and fReturnIndex use. With { fFirst, fSecond, fTotal }, index 2 is
// fTotal.
KelTypeElementList* membersOf(std::initializer_list<KelTypeElement*> members)
{
    auto* list = new KelTypeElementList();
    for (KelTypeElement* member : members)
        list->pushElement(member);
    return list;
}

// The values are shorts, and later setValue calls on these lists cast to short to match. In a
// parameter list, -1 picks a constant instead of a member.
KelTypedSeq* indexes(std::initializer_list<short> values)
{
    KelTypedSeq* list = kelNewIndexList();
    for (short value : values)
        list->pushValue(KelData(value));
    return list;
}

// A null list gives an empty vector, so this helper cannot tell a missing list from an empty one.
// Where that matters the tests compare the pointer with nullptr.
std::vector<long> valuesOf(const KelTypedSeq* list)
{
    std::vector<long> values;
    for (long i = 0; list && i < list->getLength(); ++i)
        values.push_back(static_cast<long>(list->get(i)));
    return values;
}

// The inputs' three numbers on the left, the calculator's combine on the
// right: parameters (1, -1) with ArgData1 = 5, triggered by member 0, the
// return value into member 2.
struct Combination {
    Combination()
    {
        mapper.fLeftSide = membersOf({ numberField("fFirst"), numberField("fSecond"), numberField("fTotal") });
        mapper.fRightSide = functionNamed("combine");
        // Needs both sides in place, because the direction depends on which side holds the
        // function.
        mapper.computeMapType();
        // Set after computeMapType, which leaves a mapper that has not asked for anything with an
        // initial direction. With no initial call, the calls that the tests count come from
        // triggers.
        mapper.fInitType = kelNoInitialization;
        // The entry's position is the parameter and its value is the source. Parameter 0 takes
        // member 1, fSecond, and parameter 1 takes the constant whose key ends in its own
        // position, ArgData1.
        mapper.fParamIndexList = indexes({ 1, -1 });
        mapper.fTriggerList = indexes({ 0 });
        mapper.fConstData = new KelTable();
        mapper.fConstData->set(KelAtom("ArgData1"), KelData(5L));
        mapper.fReturnIndex = 2;
    }
    // Takes the mapper as an argument so that copies and restored mappers can run against the same
    // two objects. The function side goes in first, so the function has its object before a
    // trigger probe is put on a member.
    void insert(KelMapMultiArgFunction& which)
    {
        which.insertRightHandSide(&calculator);
        which.insertLeftHandSide(&inputs);
    }
    // Undoes insert in reverse: the members' side, with its trigger probes, goes before the
    // function's object does.
    void remove(KelMapMultiArgFunction& which)
    {
        which.removeLeftHandSide(&inputs);
        which.removeRightHandSide(&calculator);
    }

    // Two objects of one class, so that the values read and written stay apart from the calls
    // recorded. Both are declared before the mapper and are therefore destroyed after it, while
    // its sides may still refer to them.
    SampleCalculator inputs;
    SampleCalculator calculator;
    KelMapMultiArgFunction mapper;
};

} // namespace

TEST(KelMapMultiArgFunction, ATriggerCallsTheFunctionWithMembersAndConstantsAndWritesTheReturn)
{
    Combination c;
    EXPECT_EQ(static_cast<int>(c.mapper.fMapType), KelMapElement::kelLeftToRight);
    c.insert(c.mapper);
    // Set before fFirst, because the call reads the members as they stand when the trigger fires.
    // This 7 is the first argument below.
    c.inputs.fSecond = 7L;
    EXPECT_TRUE(c.calculator.fCombined.empty()) << "member 1 is no trigger";
    c.inputs.fFirst = 3L;
    EXPECT_EQ(c.calculator.fCombined, (Calls { { 7, 5 } })) << "f(member 1, 5)";
    // The totals in these tests fit the first argument times 100 plus the second: 7 * 100 + 5 =
    // 705, and later 205 and 404.
    EXPECT_EQ(static_cast<long>(c.inputs.fTotal), 705) << "the return value in member 2";
    EXPECT_EQ(c.calculator.fCombined.size(), 1u) << "writing the return does not call again";

    c.remove(c.mapper);
    // A value different from the 3 already there, so a probe still in place would see a change and
    // add a second call.
    c.inputs.fFirst = 4L;
    EXPECT_EQ(c.calculator.fCombined.size(), 1u) << "the trigger probe is gone";
}

// The mapper in c is never inserted in this test, so each recorded call comes from the restored or
// checked mapper.
TEST(KelMapMultiArgFunction, TheStoredFormRestoresTheCallAndRangeChecksItsIndexes)
{
    Combination c;
    // False asks for the stored form, true for the property sheet. The table belongs to the
    // caller, so this test deletes it at its end.
    KelTable& stored = c.mapper.getProperties(false);
    EXPECT_EQ(valuesOf(static_cast<KelTypedSeq*>(stored.get(KelAtom("kelParameterList")))),
              (std::vector<long> { 1, -1 }));
    EXPECT_EQ(static_cast<long>(stored.get(KelAtom("kelReturnElement"))), 2);
    ASSERT_EQ(stored.getType(KelAtom("Const Data List")), kelTableType);

    // Builds the mapper from its class name, as loading would. The KelRef holds the object, and
    // the cast below gives null if the name produced another class.
    KelRef<KelProbeObject> made(KelProbeObject::createFromName(KelAtom("KelMapMultiArgFunction"), nullptr));
    auto* restored = dynamic_cast<KelMapMultiArgFunction*>(static_cast<KelProbeObject*>(made));
    ASSERT_NE(restored, nullptr);
    restored->setProperties(stored, nullptr, false);
    // The direction and the initial call are set up again after the sides have come back from the
    // table and before the mapper is inserted.
    restored->computeMapType();
    restored->fInitType = kelNoInitialization;
    c.insert(*restored);
    c.inputs.fSecond = 2L;
    c.inputs.fFirst = 1L;
    EXPECT_EQ(c.calculator.fCombined, (Calls { { 2, 5 } }));
    EXPECT_EQ(static_cast<long>(c.inputs.fTotal), 205);
    c.remove(*restored);

    // Indexes past the members count as none: no probe, an empty value, no
    // write.
    struct Case {
        const char* label;
        std::initializer_list<short> parameters;
        std::initializer_list<short> triggers;
        long returnIndex;
        Calls calls;
        long total;
    };
    // With fFirst = 1 and fSecond = 2 at the call, parameters { 9, 1 } become (0, 2), and the
    // return 2 goes to member 2. With { 0, 1 } the call is (1, 2), but return index 3 is one past
    // the three members, so its 102 is dropped and fTotal stays 0.
    const Case cases[] = {
        { "a parameter past the members", { 9, 1 }, { 0 }, 2, { { 0, 2 } }, 2 },
        { "a parameter below -1", { -5, 1 }, { 0 }, -1, { { 0, 2 } }, 0 },
        { "a trigger past the members", { 0, 1 }, { 7, 0 }, -1, { { 1, 2 } }, 0 },
        { "a return past the members", { 0, 1 }, { 0 }, 3, { { 1, 2 } }, 0 },
        { "no trigger that names a member", { 0, 1 }, { 3 }, -1, {}, 0 },
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.label);
        // A fresh table for each case, so the entries replaced below do not carry over. The sides
        // and constants still come from c.mapper.
        KelTable& table = c.mapper.getProperties(false);
        table.set(KelAtom("kelParameterList"), KelData(static_cast<const KelTypedSeq*>(indexes(each.parameters))));
        table.set(KelAtom("kelTriggerList"), KelData(static_cast<const KelTypedSeq*>(indexes(each.triggers))));
        table.set(KelAtom("kelReturnElement"), KelData(each.returnIndex));
        KelMapMultiArgFunction checked;
        checked.setProperties(table, nullptr, false);
        // Deleted before the mapper is used, so everything the call needs must already be in the
        // mapper and not in the table.
        delete &table;
        checked.computeMapType();
        checked.fInitType = kelNoInitialization;
        // The record and the inputs are reset before the mapper goes in, so the resets make no
        // calls. Putting fFirst back to 0 also makes the later 1 a real change.
        c.calculator.fCombined.clear();
        c.inputs.fTotal = 0L;
        c.inputs.fFirst = 0L;
        c.inputs.fSecond = 2L;
        c.insert(checked);
        c.inputs.fFirst = 1L;
        EXPECT_EQ(c.calculator.fCombined, each.calls);
        EXPECT_EQ(static_cast<long>(c.inputs.fTotal), each.total);
        c.remove(checked);
    }

    // A table with just the two sides. The missing entries must read as null lists and no return
    // member, and the mapper must still be able to call a function without parameters.
    KelTable bare;
    KelRef<KelTypeElement> left(membersOf({ numberField("fFirst") }));
    bare.set(KelAtom("LeftSide"), KelData(static_cast<const KelTable*>(left->getProperties())));
    // The temporary KelRef ends with this statement, so the table has to stand without the element
    // it came from.
    KelTable* right = KelRef<KelTypeElement>(functionNamed("ping"))->getProperties();
    bare.set(KelAtom("RightSide"), KelData(static_cast<const KelTable*>(right)));
    KelMapMultiArgFunction noParameters;
    noParameters.setProperties(bare, nullptr, false);
    EXPECT_EQ(noParameters.fParamIndexList, nullptr);
    EXPECT_EQ(noParameters.fTriggerList, nullptr);
    EXPECT_EQ(noParameters.fReturnIndex, -1);
    noParameters.computeMapType();
    noParameters.insertRightHandSide(&c.calculator);
    noParameters.insertLeftHandSide(&c.inputs);
    // The initial direction was left on here, unlike in the cases above, so this makes one call
    // without any trigger.
    noParameters.initProbeValues();
    EXPECT_EQ(c.calculator.fPings, 1) << "the initial call passes no arguments";
    noParameters.removeLeftHandSide(&c.inputs);
    delete &stored;
}

// Here a side is one element instead of a list, and the function is on the left. The function side
// stays inserted throughout, while the member side is taken out and put back around each change to
// the mapper's lists.
TEST(KelMapMultiArgFunction, ASingleMemberSuppliesEveryParameter)
{
    SampleCalculator inputs;
    SampleCalculator calculator;
    KelMapMultiArgFunction mapper;
    mapper.fLeftSide = functionNamed("combine");
    mapper.fRightSide = numberField("fFirst");
    mapper.computeMapType();
    EXPECT_EQ(static_cast<int>(mapper.fMapType), KelMapElement::kelRightToLeft);
    EXPECT_EQ(static_cast<int>(mapper.fInitType), kelInitWithRight);
    mapper.fTriggerList = indexes({ 0 });
    // Set while no probe is on the member, so the first recorded call is the one from
    // initProbeValues.
    inputs.fFirst = 6L;
    mapper.insertLeftHandSide(&calculator);
    // Called after the function side is inserted, since the number of entries follows the bound
    // function's two parameters.
    mapper.initParamIndexList();
    EXPECT_EQ(valuesOf(mapper.fParamIndexList), (std::vector<long> { 0, 1 })) << "one entry per parameter";
    mapper.insertRightHandSide(&inputs);
    mapper.initProbeValues();
    // The list is { 0, 1 }, yet entry 1 is not used as an index of its own. Both parameters follow
    // entry 0, which gives (6, 6).
    EXPECT_EQ(calculator.fCombined, (Calls { { 6, 6 } })) << "the initial call: entry 0 for every parameter";
    inputs.fFirst = 8L;
    ASSERT_EQ(calculator.fCombined.size(), 2u);
    EXPECT_EQ(calculator.fCombined.back(), (std::pair<long, long> { 8, 8 }));
    mapper.removeRightHandSide(&inputs);

    // Changes entry 0 and leaves entry 1 at 1. As entry 0 decides for both parameters, the
    // constant ArgData0 = 4 goes into both.
    mapper.fParamIndexList->setValue(0, KelData(static_cast<short>(-1)));
    mapper.fConstData = new KelTable();
    mapper.fConstData->set(KelAtom("ArgData0"), KelData(4L));
    mapper.insertRightHandSide(&inputs);
    // The 9 serves as a trigger and does not reach the call, because both arguments are now
    // constants.
    inputs.fFirst = 9L;
    ASSERT_EQ(calculator.fCombined.size(), 3u);
    EXPECT_EQ(calculator.fCombined.back(), (std::pair<long, long> { 4, 4 })) << "ArgData0 for every parameter";
    mapper.removeRightHandSide(&inputs);

    // A single member is index 0: other indexes name nothing.
    mapper.fTriggerList->setValue(0, KelData(static_cast<short>(1)));
    mapper.fReturnIndex = 1;
    mapper.insertRightHandSide(&inputs);
    inputs.fFirst = 2L;
    EXPECT_EQ(calculator.fCombined.size(), 3u) << "a trigger past the member puts no probe";
    // Calls the function directly, without a trigger. The result of combine(4, 4) is 404, but
    // return index 1 names nothing, so fFirst keeps its 2.
    mapper.initProbeValues();
    EXPECT_EQ(calculator.fCombined.size(), 4u);
    EXPECT_EQ(static_cast<long>(inputs.fFirst), 2) << "a return index past the member writes nothing";
    // The trigger index is still 1, so no probe sits on fFirst and writing 404 into it starts no
    // further call.
    mapper.fReturnIndex = 0;
    mapper.initProbeValues();
    EXPECT_EQ(static_cast<long>(inputs.fFirst), 404) << "the return into the member itself";
    mapper.removeRightHandSide(&inputs);
}

// A function can be called with values but cannot supply them, so computeMapType narrows any wider
// setting to one direction, from the members' side to the function's.
TEST(KelMapMultiArgFunction, AlwaysMapsFromTheArgumentsIntoTheFunction)
{
    struct Case {
        bool functionLeft;
        int initType;
        int mapType;
        int expectedInit;
    };
    // A request to initialize from both sides shrinks to the members' side. A request for no
    // initialization is kept as it is.
    const Case cases[] = {
        { false, kelBothInitialize, KelMapElement::kelLeftToRight, kelInitWithLeft },
        { true, kelBothInitialize, KelMapElement::kelRightToLeft, kelInitWithRight },
        { true, kelNoInitialization, KelMapElement::kelRightToLeft, kelNoInitialization },
    };
    for (const Case& c : cases) {
        KelMapMultiArgFunction mapper;
        KelTypeElement* function = functionNamed("combine");
        KelTypeElement* field = numberField("fFirst");
        mapper.fLeftSide = c.functionLeft ? function : field;
        mapper.fRightSide = c.functionLeft ? field : function;
        // Starts from the widest setting, so the expected direction must come from computeMapType.
        mapper.fMapType = KelMapElement::kelMapBoth;
        mapper.fInitType = c.initType;
        mapper.computeMapType();
        EXPECT_EQ(static_cast<int>(mapper.fMapType), c.mapType);
        EXPECT_EQ(static_cast<int>(mapper.fInitType), c.expectedInit);
        EXPECT_FALSE(static_cast<bool>(mapper.fCanMapBoth));
        // The direction that is ruled out leads away from the function: to the right when the
        // function is on the left, and to the left otherwise.
        EXPECT_FALSE(static_cast<bool>(c.functionLeft ? mapper.fCanMapRight : mapper.fCanMapLeft));
    }
}

TEST(KelMapMultiArgFunction, ASignalOnEitherSideSkipsTheInitialCall)
{
    SampleCalculator inputs;
    SampleCalculator calculator;
    for (bool signalLeft : { true, false }) {
        KelMapMultiArgFunction mapper;
        KelTypeElement* signal = numberField("fPulse", "KelSignal");
        mapper.fLeftSide = signalLeft ? signal : functionNamed("ping");
        mapper.fRightSide = signalLeft ? functionNamed("ping") : signal;
        mapper.fTriggerList = indexes({ 0 });
        mapper.computeMapType();
        mapper.insertLeftHandSide(signalLeft ? &inputs : &calculator);
        mapper.insertRightHandSide(signalLeft ? &calculator : &inputs);
        // Would call ping for an ordinary member. With a signal as the argument side the count
        // must stay 0, and the explicit fireProbes below then makes the single call.
        mapper.initProbeValues();
        EXPECT_EQ(calculator.fPings, 0);
        inputs.fPulse.fireProbes();
        EXPECT_EQ(calculator.fPings, 1) << "the signal still triggers";
        // The calculator is shared by both passes, so the count starts again from 0.
        calculator.fPings = 0;
        mapper.removeLeftHandSide(&inputs);
        mapper.removeRightHandSide(&inputs);
    }
}

// Checks getValidation first, then the validate overloads for arrays, pairs and single elements,
// which must agree whichever side holds the function.
TEST(KelMapMultiArgFunction, ValidatesAFunctionAgainstTheMembersThatCouldSupplyIt)
{
    SampleCalculator inputs;
    struct Case {
        const char* label;
        const char* function;
        std::vector<KelTypeElement*> members;
        bool valid;
    };
    // An unbound plain element can be probed by nothing.
    auto plain = [] {
        auto* element = new KelTypeElement();
        element->fTypeName = "KelNum<long>";
        return element;
    };
    // A pointer field, which must still count as a source for the record parameter of file.
    auto record = [] {
        KelFieldElement* field = numberField("fRecord", "SampleRecord");
        field->fIsPointer = true;
        return field;
    };
    auto ledger = [] { return numberField("fLedger", "SampleLedger"); };
    // The two parameters of file are treated differently. The ledger alone is enough although no
    // member is a long, but a long alone is not enough. A number can come from a constant, while
    // the record needs a member. At least one member must also be probe-able, which rules out
    // combine as a source and the plain element even for ping.
    Case cases[] = {
        { "one long field supplies both longs", "combine", { numberField("fFirst") }, true },
        { "a record is missing", "file", { numberField("fFirst") }, false },
        { "a record field supplies the record", "file", { numberField("fFirst"), record() }, true },
        { "a derived class supplies the record", "file", { ledger() }, true },
        { "a function returning a long", "combine", { functionNamed("combine") }, false },
        { "no parameters, nothing to probe", "ping", { plain() }, false },
        { "no parameters, a probe-able member", "ping", { numberField("fFirst") }, true },
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.label);
        KelArray<KelTypeElement> members;
        for (KelTypeElement* member : c.members) {
            members.add(member);
            // Members and function are bound before validation, so that their types and parameters
            // can be looked up in SampleCalculator.
            member->setParentObject(&inputs, nullptr);
        }
        KelRef<KelFunctionElement> function(functionNamed(c.function));
        function->setParentObject(&inputs, nullptr);
        KelMapMultiArgFunction mapper;
        EXPECT_EQ(mapper.getValidation(function, members), c.valid);
        KelArray<KelFunctionElement> functionSide;
        functionSide.add(function);
        EXPECT_EQ(mapper.validate(members, functionSide), c.valid) << "the function's array on the right";
        EXPECT_EQ(mapper.validate(functionSide, members), c.valid) << "or on the left";
    }

    KelRef<KelTypeElement> field(numberField("fFirst"));
    KelRef<KelTypeElement> combine(functionNamed("combine"));
    field->setParentObject(&inputs, nullptr);
    combine->setParentObject(&inputs, nullptr);
    KelMapMultiArgFunction mapper;
    EXPECT_TRUE(mapper.validate(field, combine));
    EXPECT_TRUE(mapper.validate(combine, field));
    EXPECT_FALSE(mapper.validate(field, field)) << "no function";
    // With one element the question is whether it could take part at all. A field or a function
    // can, but an element that is neither cannot, and an empty array has nothing to offer.
    EXPECT_TRUE(mapper.validate(field.getValue()));
    EXPECT_TRUE(mapper.validate(combine.getValue()));
    KelRef<KelTypeElement> plainElement(new KelTypeElement());
    EXPECT_FALSE(mapper.validate(plainElement.getValue()));
    KelArray<KelTypeElement> anything;
    EXPECT_FALSE(mapper.validate(anything));
}

TEST(KelMapMultiArgFunction, ProposesAFunctionForAFieldAndFieldsForAFunction)
{
    SampleCalculator calculator;
    KelMapMultiArgFunction mapper;
    // The list holds bare pointers to candidates. Each one is deleted by the test before
    // setLength(0) drops the entries, and the same list is then used again.
    KelTypedSeq list(kelVoidPtrType, 4, false);
    for (const char* type : { "KelNum<long>", "SampleRecord" }) {
        SCOPED_TRACE(type);
        KelRef<KelTypeElement> field(numberField("fFirst", type));
        // A field leads to one proposed function with a single parameter named "arg" of the
        // field's type. The number is taken by value and the record by reference.
        mapper.getCandidateList(field, list);
        ASSERT_EQ(list.getLength(), 1);
        auto* candidate = static_cast<KelFunctionCandidate*>(list.get(0).getPtr());
        KelSignatureDescriptor* signature = candidate->fDescriptor.getSignature();
        ASSERT_EQ(signature->length(), 1);
        EXPECT_EQ((*signature)[0].getType(), KelAtom(type));
        EXPECT_EQ((*signature)[0].getName(), KelAtom("arg"));
        EXPECT_EQ((*signature)[0].getIndirection(), std::string(type) == "SampleRecord" ? kelReference : kelByValue);
        // Asks a second descriptor for its signature. If the two shared one, this could disturb
        // the candidate's, whose length must still be 1.
        KelFunctionDescriptor other;
        other.getSignature();
        EXPECT_EQ(candidate->fDescriptor.getSignature()->length(), 1) << "the candidate keeps its own signature";
        delete candidate;
        list.setLength(0);
    }

    struct Case {
        const char* function;
        std::vector<std::pair<std::string, std::string>> fields;
    };
    // A function leads to one field for each parameter, with that parameter's name and type. A
    // function without parameters, like ping, gets one KelNum<int> field named after it with
    // "_Field" added.
    const Case cases[] = {
        { "combine", { { "a", "long" }, { "b", "long" } } },
        { "file", { { "a", "long" }, { "record", "SampleRecord" } } },
        { "ping", { { "ping_Field", "KelNum<int>" } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        KelRef<KelTypeElement> function(functionNamed(c.function));
        function->setParentObject(&calculator, nullptr);
        mapper.getCandidateList(function, list);
        std::vector<std::pair<std::string, std::string>> fields;
        for (long i = 0; i < list.getLength(); ++i) {
            auto* candidate = static_cast<KelFieldCandidate*>(list.get(i).getPtr());
            fields.emplace_back(text(candidate->fName), text(candidate->fType));
            delete candidate;
        }
        EXPECT_EQ(fields, c.fields);
        list.setLength(0);
    }
    KelRef<KelTypeElement> plain(new KelTypeElement());
    mapper.getCandidateList(plain, list);
    EXPECT_EQ(list.getLength(), 0);
    EXPECT_EQ(text(mapper.getPrintName()), "Map Value(s) to Function");
}

namespace {

// Stands for its holder and counts the probes put on it and taken off.
class HolderSide : public KelTypeElement {
public:
    HolderSide() { fTypeName = "SampleCalculator"; }
    // This answer is what makes the mapper pass the element over when it puts its trigger probes.
    bool getIsParentObject() override { return true; }
    long addMemberProbe(KelProbeCallback, KelProbeObject*, unsigned short) override { return ++fPut; }
    void removeMemberProbe(long) override { ++fRemoved; }
    int fPut { 0 };
    int fRemoved { 0 };
};

// Counts the probes on a number member.
class CountingSide : public mappertesting::TestSide {
public:
    bool canBeProbed() override { return true; }
    // The ids run 41, 42, 43, so they cannot be mistaken for the -1 of a trigger without a probe,
    // and each insertion can be told apart.
    long addMemberProbe(KelProbeCallback, KelProbeObject*, unsigned short) override { return 40 + ++fPut; }
    void removeMemberProbe(long id) override { fRemovedIds.push_back(id); }
    int fPut { 0 };
    std::vector<long> fRemovedIds;
};

} // namespace

TEST(KelMapMultiArgFunction, TriggersThatStandForTheHolderGetNoProbeAndOnlyPutProbesGo)
{
    SampleCalculator calculator;
    auto* holder = new HolderSide();
    auto* number = new CountingSide();
    // Keeps the counting element alive after the mapper's left side is replaced near the end of
    // the test, where its removed ids are read once more.
    KelRef<KelTypeElement> keepNumber(number);
    KelMapMultiArgFunction mapper;
    mapper.fLeftSide = membersOf({ holder, number });
    mapper.fRightSide = functionNamed("ping");
    mapper.computeMapType();
    mapper.fTriggerList = indexes({ 0, 1 });
    mapper.insertLeftHandSide(&calculator);
    EXPECT_EQ(holder->fPut, 0);
    // The ids run parallel to the trigger list: entry 0, the holder, has -1, and entry 1 has the
    // id that the number returned.
    EXPECT_EQ(mapper.fTriggerProbeIDs, (std::vector<long> { -1, 41 }));

    {
        // The copy carries the same ids but did not put the probes. It is destroyed at the end of
        // this block, and that must leave probe 41 in place.
        KelMapMultiArgFunction copy(mapper);
        EXPECT_EQ(copy.fTriggerProbeIDs, mapper.fTriggerProbeIDs);
        EXPECT_NE(copy.fTriggerList, mapper.fTriggerList) << "lists of its own";
    }
    EXPECT_TRUE(number->fRemovedIds.empty()) << "a copy holds none of the probes";

    // Puts a new probe, 42, after taking off 41. Without that step the member would keep a probe
    // that the mapper no longer knows about.
    mapper.insertLeftHandSide(&calculator);
    EXPECT_EQ(number->fRemovedIds, (std::vector<long> { 41 })) << "inserted again: the earlier probe goes first";
    mapper.removeLeftHandSide(&calculator);
    EXPECT_EQ(number->fRemovedIds, (std::vector<long> { 41, 42 }));
    EXPECT_EQ(holder->fRemoved, 0) << "no probe was put on it";
    EXPECT_TRUE(mapper.fTriggerProbeIDs.empty());
    // The first removal emptied the id list, so this second one finds nothing to take off.
    mapper.removeLeftHandSide(&calculator);
    EXPECT_EQ(number->fRemovedIds.size(), 2u) << "removed once";

    mapper.insertLeftHandSide(&calculator);
    // Replaces the side while probe 43 is still on the old element. Removal must go back to the
    // element that took the probe and not to whatever the side holds now.
    mapper.fLeftSide = numberField("fFirst");
    mapper.removeLeftHandSide(&calculator);
    EXPECT_EQ(number->fRemovedIds.back(), 43) << "from the element that holds it, though the side changed";
}

TEST(KelMapMultiArgFunction, CopiesCarryTheirListsAndConstants)
{
    Combination c;
    KelMapMultiArgFunction copy(c.mapper);
    ASSERT_NE(copy.fConstData, nullptr) << "the constants are part of the call";
    EXPECT_NE(copy.fConstData, c.mapper.fConstData);
    EXPECT_EQ(valuesOf(copy.fParamIndexList), (std::vector<long> { 1, -1 }));
    EXPECT_EQ(copy.fReturnIndex, 2);
    EXPECT_EQ(copy.fPropertyObject, nullptr);
    // The original stays uninserted, so the recorded call (1, 5) shows the copy working with its
    // own lists and its own constant.
    c.insert(copy);
    c.inputs.fSecond = 1L;
    c.inputs.fFirst = 1L;
    EXPECT_EQ(c.calculator.fCombined, (Calls { { 1, 5 } }));
    c.remove(copy);

    KelMapMultiArgFunction assigned;
    assigned = c.mapper;
    EXPECT_EQ(static_cast<long>(assigned.fConstData->get(KelAtom("ArgData1"))), 5);
    EXPECT_EQ(valuesOf(assigned.fTriggerList), (std::vector<long> { 0 }));
}

// --- the property sheet

namespace {

// Returns no names when the entry is missing or is not a sequence, and then leaves *selected as it
// was. A caller that reuses the variable should check the names too.
std::vector<std::string> choicesOf(KelTable& sheet, const char* key, long* selected = nullptr)
{
    std::vector<std::string> names;
    KelData& entry = sheet.getIfExists(KelAtom(key));
    if (entry.getType() != kelSeqType)
        return names;
    auto* choices = static_cast<KelTypedSeq*>(entry);
    for (long i = 0; i < choices->getLength(); ++i)
        names.push_back(text(KelAtom(choices->get(i))));
    if (selected)
        *selected = choices->selected();
    return names;
}

// The index is a position in the choice list, not a member index. After a leading "Constant Value"
// or "(None)", member i is at i + 1 when every member is offered. The entry must exist, since the
// cast is unchecked. The mapper sees the change at the next setProperties.
void choose(KelTable& sheet, const char* key, long index)
{
    static_cast<KelTypedSeq*>(sheet.get(KelAtom(key)))->select(index);
}

} // namespace

TEST(KelMultiArgMapPropertyObject, ASheetRoundTripNormalisesTheMappersLists)
{
    Combination c;
    // The sheet is built from parameter names, such as "a" and "b", and from member types, so both
    // sides are bound first.
    c.mapper.fLeftSide->setParentObject(&c.inputs, nullptr);
    c.mapper.fRightSide->setParentObject(&c.calculator, nullptr);
    KelTable& sheet = c.mapper.getProperties(true);
    ASSERT_NE(c.mapper.fPropertyObject, nullptr);
    long selected = -1;
    EXPECT_EQ(choicesOf(sheet, "a", &selected),
              (std::vector<std::string> { "Constant Value", "fFirst", "fSecond", "fTotal" }));
    // Member index 1 appears as position 2 because "Constant Value" takes position 0. The return
    // member 2 moves to position 3 behind "(None)" in the same way.
    EXPECT_EQ(selected, 2) << "member 1";
    choicesOf(sheet, "b", &selected);
    EXPECT_EQ(selected, 0) << "the constant";
    // The extra entry for the value exists for the slot that is set to the constant. Slot a uses a
    // member and has none.
    EXPECT_EQ(static_cast<long>(sheet.get(KelAtom("b - Constant Value"))), 5);
    EXPECT_FALSE(sheet.entryExists(KelAtom("a - Constant Value")));
    EXPECT_TRUE(static_cast<bool>(sheet.get(KelAtom("Trigger on fFirst"))));
    EXPECT_FALSE(static_cast<bool>(sheet.get(KelAtom("Trigger on fTotal"))));
    EXPECT_EQ(choicesOf(sheet, "Return to member", &selected),
              (std::vector<std::string> { "(None)", "fFirst", "fSecond", "fTotal" }));
    EXPECT_EQ(selected, 3);
    // Read back at once: the lists are what the sheet shows.
    EXPECT_EQ(valuesOf(c.mapper.fParamIndexList), (std::vector<long> { 1, -1 }));
    EXPECT_EQ(valuesOf(c.mapper.fTriggerList), (std::vector<long> { 0 }));
    EXPECT_EQ(c.mapper.fReturnIndex, 2);
    EXPECT_EQ(static_cast<long>(c.mapper.fConstData->get(KelAtom("ArgData1"))), 5);

    // The user's edits: a member for b, a constant 9 for a, both triggers
    // off, no return member.
    choose(sheet, "b", 1);
    choose(sheet, "a", 0);
    sheet.set(KelAtom("a - Constant Value"), KelData(9L));
    sheet.set(KelAtom("Trigger on fFirst"), KelData(false));
    // The trigger moves from fFirst to fSecond, so the list read back is { 1 }.
    sheet.set(KelAtom("Trigger on fSecond"), KelData(true));
    choose(sheet, "Return to member", 0);
    c.mapper.setProperties(sheet, nullptr, true);
    // Position 0 for a becomes -1 and position 1 for b becomes member 0. The constant moves with
    // its slot: ArgData0 now holds 9, and the old ArgData1 must be gone.
    EXPECT_EQ(valuesOf(c.mapper.fParamIndexList), (std::vector<long> { -1, 0 }));
    EXPECT_EQ(static_cast<long>(c.mapper.fConstData->get(KelAtom("ArgData0"))), 9);
    EXPECT_FALSE(c.mapper.fConstData->entryExists(KelAtom("ArgData1")));
    EXPECT_EQ(valuesOf(c.mapper.fTriggerList), (std::vector<long> { 1 }));
    EXPECT_EQ(c.mapper.fReturnIndex, -1) << "(None) wants no return member";

    c.insert(c.mapper);
    c.inputs.fTotal = 0L;
    // No longer a trigger, so this just supplies the second argument. The change to fSecond then
    // calls combine(9, 3), and without a return member the result 903 is dropped.
    c.inputs.fFirst = 3L;
    c.inputs.fSecond = 4L;
    EXPECT_EQ(c.calculator.fCombined, (Calls { { 9, 3 } }));
    EXPECT_EQ(static_cast<long>(c.inputs.fTotal), 0);
    c.remove(c.mapper);

    // Leaves every trigger off and, with a set to fFirst, both slots on members. The mapper falls
    // back to trigger 0, and the next sheet has no constants left to store.
    sheet.set(KelAtom("Trigger on fSecond"), KelData(false));
    choose(sheet, "a", 1);
    c.mapper.setProperties(sheet, nullptr, true);
    EXPECT_EQ(valuesOf(c.mapper.fTriggerList), (std::vector<long> { 0 })) << "no trigger: the first probe-able";
    delete &sheet;
    KelTable& again = c.mapper.getProperties(true);
    EXPECT_FALSE(again.entryExists(KelAtom("Const Data List")));
    EXPECT_EQ(c.mapper.fConstData, nullptr) << "no slot uses a constant";
    delete &again;
}

TEST(KelMultiArgMapPropertyObject, SlotsOfferTheMembersThatFitTheirParameter)
{
    SampleCalculator inputs;
    SampleCalculator calculator;
    KelMapMultiArgFunction mapper;
    KelFieldElement* record = numberField("fRecord", "SampleRecord");
    record->fIsPointer = true;
    // Three kinds of source for file's two parameters: a number, a pointer to the record class,
    // and a field of a class derived from it.
    mapper.fLeftSide = membersOf({ numberField("fFirst"), record, numberField("fLedger", "SampleLedger") });
    mapper.fRightSide = functionNamed("file");
    mapper.fLeftSide->setParentObject(&inputs, nullptr);
    mapper.fRightSide->setParentObject(&calculator, nullptr);
    mapper.computeMapType();
    KelTable& sheet = mapper.getProperties(true);
    long selected = -1;
    // Just fFirst fits the long parameter. It is at position 1 behind the constant, and that is
    // the default when nothing has been stored.
    EXPECT_EQ(choicesOf(sheet, "a", &selected), (std::vector<std::string> { "Constant Value", "fFirst" }));
    EXPECT_EQ(selected, 1) << "no stored selection: the first member";
    EXPECT_EQ(choicesOf(sheet, "record", &selected), (std::vector<std::string> { "fRecord", "fLedger" }))
        << "a class by reference: the members of it or of a class derived from it";
    // A class by reference has no constant choice, so position 0 is already a member, fRecord.
    // Read back, it becomes member index 1 in the parameter list, not 0.
    EXPECT_EQ(selected, 0);
    EXPECT_FALSE(sheet.entryExists(KelAtom("Return to member"))) << "void: only \"(None)\"";
    // The slot still exists in the property object although the sheet has no entry for it, because
    // one choice leaves the user nothing to pick.
    KelMapArgFuncElement* returnSlot = mapper.fPropertyObject->fReturnSlot;
    EXPECT_FALSE(static_cast<bool>(returnSlot->fHasChoice));
    EXPECT_EQ(returnSlot->fSelectedMember, KelAtom("(None)"));
    EXPECT_EQ(valuesOf(mapper.fParamIndexList), (std::vector<long> { 0, 1 }));
    EXPECT_EQ(valuesOf(mapper.fTriggerList), (std::vector<long> { 0 })) << "all triggers off: the default";
    delete &sheet;

    // One probe-able member: no trigger entries, that member triggers; a
    // primitive parameter with no fitting member has the constant only.
    KelMapMultiArgFunction single;
    single.fLeftSide = membersOf({ numberField("fRecord", "SampleRecord") });
    single.fRightSide = functionNamed("combine");
    single.fLeftSide->setParentObject(&inputs, nullptr);
    single.fRightSide->setParentObject(&calculator, nullptr);
    KelTable& lone = single.getProperties(true);
    for (long i = 0; i < lone.getLength(); ++i)
        EXPECT_EQ(std::string(lone.getAtomFromIndex(i).str()).find("Trigger on "), std::string::npos);
    EXPECT_EQ(valuesOf(single.fTriggerList), (std::vector<long> { 0 }));
    // No member fits a long here, so "Constant Value" is the one choice and is selected without a
    // list. Both parameters then read back as -1, with a zero constant because no value was given.
    KelMapArgFuncElement* slot = single.fPropertyObject->fArgSlots[0];
    EXPECT_FALSE(static_cast<bool>(slot->fHasChoice));
    EXPECT_EQ(slot->fSelectedMember, KelAtom("Constant Value"));
    EXPECT_EQ(valuesOf(single.fParamIndexList), (std::vector<long> { -1, -1 }));
    EXPECT_EQ(static_cast<long>(single.fConstData->get(KelAtom("ArgData1"))), 0) << "an empty long";
    delete &lone;
}

TEST(KelMapArgFuncElement, SelectsTheLastEqualChoiceOrItsDefault)
{
    KelMapArgFuncElement slot;
    // The name "x" is at positions 1 and 3, to show which of two equal names wins.
    for (const char* name : { "Constant Value", "x", "y", "x" })
        slot.fChoices.pushValue(KelData(KelAtom(name)));
    slot.selectMember(KelAtom("x"));
    EXPECT_EQ(slot.fChoices.selected(), 3);
    slot.selectMember(KelAtom("z"));
    EXPECT_EQ(slot.getSelectedChoice(), KEL_NIL_ATOM) << "none equal: none selected";
    // A nil name means that nothing was stored, which is different from a name that is not found.
    // It selects position 1, the first choice after the constant.
    slot.selectMember(KEL_NIL_ATOM);
    EXPECT_EQ(slot.fChoices.selected(), 1);
    KelMapArgFuncElement copy(slot);
    EXPECT_EQ(copy.fChoices.getLength(), 4);
    EXPECT_EQ(copy.fChoices.selected(), 1);
}
