// The conversion mappers: the range mapper's type ranges, scaling and
// clipping at the limits of every numeric kind, its controlled ranges and
// bound members on a ledger (fixtures/objects.hpp), and its property
// sheet; the simple number mapper and the number-to-string mapper, with
// bounds from a gauge's field properties (fixtures/desks.hpp); the two
// comparison mappers.
#include "tests/fixtures/desks.hpp"
#include "tests/fixtures/elements.hpp"
#include "tests/fixtures/objects.hpp"
#include "tests/mappertesting.hpp"

#include <array.hpp>
#include <funcel.hpp>
#include <mapnton.hpp>
#include <mapntonsheet.hpp>
#include <mapntob.hpp>
#include <mapntos.hpp>
#include <mapsntn.hpp>
#include <memcand.hpp>
#include <table.hpp>
#include <typeells.hpp>

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

using elementtesting::longOf;
using mappertesting::choicesIn;
using mappertesting::fieldNamed;
using mappertesting::TestSide;

namespace {

// FLT_MAX written out as a double. The double rows below expect this bound and not DBL_MAX, so a
// range mapper treats a double side as spanning a float's finite values.
constexpr double kFloatLimit = 3.4028234663852886e+38;

// A value's kind and number, for comparing what a side received.
std::string shown(const KelData& value)
{
    // A cleared value is told apart by its kind, so the result has no kind prefix and cannot be
    // confused with a stored zero such as "8:0".
    if (value.getType() == kelVoidType)
        return "nil";
    // The kind goes in as its enum number, so "6:5" (an int) and "8:5" (a long) differ although
    // the text is the same. The expected strings in the tables below depend on those enum values;
    // renumbering KelType breaks them.
    return std::to_string(value.getType()) + ":" + elementtesting::textOf(value);
}

// Order matters to the callers: the position of an element in the braces is the index that
// fLeftValueIndex, fLeftMinIndex and the like refer to. The list comes back as a raw pointer,
// which the callers hand straight to setTypeElement.
KelTypeElementList* listOf(std::initializer_list<KelTypeElement*> elements)
{
    auto* list = new KelTypeElementList();
    for (KelTypeElement* element : elements)
        list->pushElement(element);
    return list;
}

// A side with a name of its own, for the property sheet tests: the name is what the pick lists
// show for a member, and TestSide's constructor is given just the type.
TestSide* sideNamed(const char* name, const char* type)
{
    auto* side = new TestSide(type);
    side->fName = name;
    return side;
}

} // namespace

// --- the type ranges

TEST(KelGetTypeRange, EachTypeNameGivesItsKindsBoundsAndAnyOtherTheShorts)
{
    struct Case {
        const char* name;
        KelType kind;
        double min;
        double max;
    };
    // Long is expected to have 32-bit bounds, also on platforms where a C++ long is wider. The
    // last two rows give the same answer, so the short row cannot tell a recognised name from the
    // fallback that "KelString" takes.
    const Case cases[] = {
        { "int", kelIntType, -2147483648.0, 2147483647.0 },
        { "KelNum<int>", kelIntType, -2147483648.0, 2147483647.0 },
        { "long", kelLongType, -2147483648.0, 2147483647.0 },
        { "KelNum<long>", kelLongType, -2147483648.0, 2147483647.0 },
        { "char", kelCharType, -128, 127 },
        { "KelNum<char>", kelCharType, -128, 127 },
        { "bool", kelBooleanType, 0, 1 },
        { "KelNum<bool>", kelBooleanType, 0, 1 },
        { "unsigned char", kelUCharType, 0, 255 },
        { "KelNum<unsigned char>", kelUCharType, 0, 255 },
        { "unsigned long", kelULongType, 0, 4294967295.0 },
        { "KelNum<unsigned long>", kelULongType, 0, 4294967295.0 },
        { "unsigned short", kelUShortType, 0, 65535 },
        { "KelNum<unsigned short>", kelUShortType, 0, 65535 },
        { "unsigned int", kelUIntType, 0, 4294967295.0 },
        { "KelNum<unsigned int>", kelUIntType, 0, 4294967295.0 },
        { "double", kelDoubleType, -kFloatLimit, kFloatLimit },
        { "KelNum<double>", kelDoubleType, -kFloatLimit, kFloatLimit },
        { "float", kelFloatType, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX) },
        { "KelNum<float>", kelFloatType, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX) },
        { "KelNum<short>", kelShortType, -32768, 32767 },
        { "KelString", kelShortType, -32768, 32767 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both start without a kind and are filled through the call, so the kind checks below
        // prove that each was written, and in the kind of the named type.
        KelData min;
        KelData max;
        kelGetTypeRange(KelAtom(c.name), min, max);
        EXPECT_EQ(min.getType(), c.kind);
        EXPECT_EQ(max.getType(), c.kind);
        // Comparing as double loses nothing here: the integer bounds need at most 32 bits, which a
        // double holds exactly.
        EXPECT_EQ(static_cast<double>(min), c.min);
        EXPECT_EQ(static_cast<double>(max), c.max);
    }
}

// --- the range mapper's values

TEST(KelMapNumToNum, ValuesAtTheLimitsOfEveryKindScaleOrShiftIntoTheOtherSidesKindWithoutWrapping)
{
    // The expected text includes the kind, so a row fails if the number is right but was stored in
    // the source's kind. Leaving the four bounds at zero makes fromMin equal fromMax, which the
    // loop reads as "use the types' ranges".
    struct Case {
        const char* from;
        const char* to;
        KelData in;
        const char* out;
        // Constant bounds where both spans are set; the types' otherwise.
        double fromMin = 0, fromMax = 0, toMin = 0, toMax = 0;
        // With both sides in control, ranges of different widths are scaled. A row names another
        // controller when it wants the shift-and-clip path: 50 from 0..100 to 0..10 scales to 5
        // under both, but becomes 10 when the right side controls.
        short controller = kelBothControl;
    };
    // A scaled value is toMin + (in - fromMin) * toSpan / fromSpan. For unsigned char 128 to long:
    // 128 * 4294967295 / 255 = 2155905152, less 2147483648 gives 8421504. Double 0 to char lands
    // on -0.5 and must give 0, where std::round would give -1. Scaling does not clip to the
    // constant range: -0.26 becomes -2.6 and then -3, below the range's 0; it is the kind's own
    // bound that stops 510 at 255 for unsigned char.
    const Case cases[] = {
        // Each kind onto itself: equal spans shift by nothing, the limits
        // land on the limits.
        { "int", "int", KelData(-2147483647 - 1), "6:-2147483648" },
        { "int", "int", KelData(2147483647), "6:2147483647" },
        { "long", "long", KelData(-2147483647L - 1), "8:-2147483648" },
        { "long", "long", KelData(2147483647L), "8:2147483647" },
        { "char", "char", KelData(static_cast<char>(-128)), "2:-128" },
        { "char", "char", KelData(static_cast<char>(127)), "2:127" },
        { "bool", "bool", KelData(false), "1:0" },
        { "bool", "bool", KelData(true), "1:1" },
        { "unsigned char", "unsigned char", KelData(static_cast<unsigned char>(255)), "3:255" },
        { "unsigned short", "unsigned short", KelData(static_cast<unsigned short>(65535)), "5:65535" },
        { "unsigned int", "unsigned int", KelData(4294967295U), "7:4294967295" },
        { "unsigned long", "unsigned long", KelData(4294967295UL), "9:4294967295" },
        { "unsigned long", "unsigned long", KelData(0UL), "9:0" },
        { "KelNum<short>", "KelNum<short>", KelData(static_cast<short>(-32768)), "4:-32768" },
        { "double", "double", KelData(kFloatLimit), "11:340282346638528859811704183484516925440" },
        { "double", "double", KelData(-kFloatLimit), "11:-340282346638528859811704183484516925440" },
        { "float", "float", KelData(FLT_MAX), "10:340282346638528859811704183484516925440" },
        // Spans of the same width across kinds: shifted.
        { "unsigned short", "KelNum<short>", KelData(static_cast<unsigned short>(65535)), "4:32767" },
        { "unsigned short", "KelNum<short>", KelData(static_cast<unsigned short>(0)), "4:-32768" },
        { "unsigned int", "int", KelData(4294967295U), "6:2147483647" },
        { "int", "unsigned long", KelData(-2147483647 - 1), "9:0" },
        // Spans of other widths: scaled, an integer rounded to the nearest.
        { "long", "unsigned char", KelData(2147483647L), "3:255" },
        { "long", "unsigned char", KelData(-2147483647L - 1), "3:0" },
        { "unsigned char", "long", KelData(static_cast<unsigned char>(255)), "8:2147483647" },
        { "unsigned char", "long", KelData(static_cast<unsigned char>(128)), "8:8421504" },
        { "double", "char", KelData(kFloatLimit), "2:127" },
        { "double", "char", KelData(-kFloatLimit), "2:-128" },
        { "double", "char", KelData(0.0), "2:0" },
        { "float", "bool", KelData(FLT_MAX), "1:1" },
        { "float", "bool", KelData(-FLT_MAX), "1:0" },
        { "long", "double", KelData(-2147483647L - 1), "11:-340282346638528859811704183484516925440" },
        // Constant ranges: a floating destination is not rounded, an
        // integer one is, below zero too.
        { "long", "double", KelData(50L), "11:5", 0, 100, 0, 10 },
        { "long", "double", KelData(25L), "11:2.5", 0, 100, 0, 10 },
        { "long", "long", KelData(55L), "8:6", 0, 100, 0, 10 },
        { "long", "long", KelData(54L), "8:5", 0, 100, 0, 10 },
        { "double", "long", KelData(-0.26), "8:-3", 0, 10, 0, 100 },
        { "long", "double", KelData(5L), "11:50", 0, 10, 0, 100 },
        // Scaled past what the kind holds: its bound, not a wrapped number.
        { "long", "unsigned char", KelData(20L), "3:255", 0, 10, 0, 255 },
        { "long", "unsigned char", KelData(-20L), "3:0", 0, 10, 0, 255 },
        // Equal spans shift and clip.
        { "long", "long", KelData(3L), "8:103", 0, 10, 100, 110 },
        { "long", "long", KelData(15L), "8:110", 0, 10, 100, 110 },
        { "long", "long", KelData(-5L), "8:100", 0, 10, 100, 110 },
        // The wider side with the narrower in control: shifted and clipped.
        { "long", "long", KelData(5L), "8:5", 0, 100, 0, 10, kelRightControlsRange },
        { "long", "long", KelData(50L), "8:10", 0, 100, 0, 10, kelRightControlsRange },
        // A nil value clears the other side.
        { "long", "double", KelData(), "nil" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " " << shown(c.in) << " to " << c.to);
        // The sides are declared before the mapper, so they are destroyed after it and the
        // pointers it was given stay valid for its whole life.
        TestSide left(c.from);
        TestSide right(c.to);
        // A value is put in the destination first, so the nil row shows that the mapper cleared it
        // and not that nothing was ever written.
        right.fValue = KelData(1L);
        KelMapNumToNum mapper;
        mapper.setTypeElement(&left, &right);
        mapper.fController = c.controller;
        // Equal ends mean the row set no range, and the mapper keeps its default, type-based
        // indexes. A row therefore cannot ask for a zero-width source range here; the next test
        // calls scaleValue directly for that.
        if (c.fromMin != c.fromMax) {
            // Setting the four numbers is not enough: the index decides where a bound comes from,
            // and under a type-based index the constant is replaced by the type's bound.
            mapper.fLeftMinIndex = mapper.fLeftMaxIndex = KelMapNumToNum::kelConstantValue;
            mapper.fRightMinIndex = mapper.fRightMaxIndex = KelMapNumToNum::kelConstantValue;
            mapper.fLeftMin = c.fromMin;
            mapper.fLeftMax = c.fromMax;
            mapper.fRightMin = c.toMin;
            mapper.fRightMax = c.toMax;
        }
        // Set before initProbeValues, which may otherwise move a value itself: with
        // kelInitWithLeft it maps the left value across, as a ledger test below shows. Here the
        // value passed to valueChanged is to be the one that arrives.
        mapper.fInitType = kelNoInitialization;
        mapper.initProbeValues();
        // A copy is passed so that the table row stays untouched whatever the call does with its
        // argument.
        KelData in = c.in;
        mapper.valueChanged(in, nullptr, &left, &right);
        EXPECT_EQ(shown(right.fValue), c.out);
    }
}

// One mapper serves both directions, with the source and destination ranges swapped according to
// the sides passed to valueChanged. The minimums are left alone and the expected numbers count on
// them being 0.
TEST(KelMapNumToNum, ScalingRunsBothWaysAndAZeroSpanGivesZero)
{
    TestSide left("long");
    TestSide right("long");
    KelMapNumToNum mapper;
    mapper.setTypeElement(&left, &right);
    mapper.fLeftMinIndex = mapper.fLeftMaxIndex = KelMapNumToNum::kelConstantValue;
    mapper.fRightMinIndex = mapper.fRightMaxIndex = KelMapNumToNum::kelConstantValue;
    mapper.fController = kelBothControl;
    mapper.fLeftMax = 100;
    mapper.fRightMax = 10;
    mapper.fInitType = kelNoInitialization;
    mapper.initProbeValues();
    KelData five(5L);
    // The right side is given as the source, so 5 in 0..10 becomes 5 * 100 / 10 = 50 in 0..100.
    mapper.valueChanged(five, nullptr, &right, &left);
    EXPECT_EQ(shown(left.fValue), "8:50") << "the right side maps into the left range";
    // The arguments are the value, the source range, then the destination range. A source span of
    // 1..1 would divide by zero, so the result is fixed at 0.
    EXPECT_EQ(mapper.scaleValue(3, 1, 1, 0, 10), 0.0);
    // An empty destination range gives 0 as well, and not its single value 5, so the result of
    // scaleValue may lie outside the range asked for.
    EXPECT_EQ(mapper.scaleValue(3, 0, 10, 5, 5), 0.0);
    // The order of the two tests inside clipValue decides this: with the minimum 10 applied last
    // the result is 10, with the maximum 0 applied last it would be 0.
    EXPECT_EQ(mapper.clipValue(5, 10, 0, 0), 10.0) << "the minimum wins over a maximum below it";
}

// --- controlled ranges

TEST(KelMapNumToNum, AControlledRangeStaysWithinItsLimits)
{
    // The master's range is what the controlling side has, the limits are what the controlled side
    // may not leave, and newMin and newMax are what is written into the controlled side's bound
    // members.
    struct Case {
        double masterMin, masterMax, limitMin, limitMax;
        double newMin, newMax;
    };
    // A range narrower than the limits keeps its width when it is moved: -3..2 is 5 wide and
    // becomes 0..5, 8..12 is 4 wide and becomes 6..10. With equal limits there is nothing to stay
    // within, so 0..300 is cut to unsigned char's 0..255.
    const Case cases[] = {
        { 2, 8, 0, 10, 2, 8 },     // inside: the master's range
        { 0, 100, 0, 10, 0, 10 },  // wider: the limits, not half past them
        { -5, 5, 0, 10, 0, 10 },   // as wide: the limits
        { -3, 2, 0, 10, 0, 5 },    // below: moved up to start at the limit
        { 8, 12, 0, 10, 6, 10 },   // above: moved down to end at the limit
        { 0, 300, 7, 7, 0, 255 },  // equal limits: the slave type's range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.masterMin << ".." << c.masterMax << " within " << c.limitMin << ".."
                                        << c.limitMax);
        // The bound members are doubles, so what setRange computed can be compared without any
        // rounding by the destination's kind.
        TestSide min("double");
        TestSide max("double");
        KelMapNumToNum mapper;
        mapper.setRange(c.masterMin, c.masterMax, c.limitMin, c.limitMax, &min, &max, KelAtom("unsigned char"));
        EXPECT_EQ(static_cast<double>(min.fValue), c.newMin);
        EXPECT_EQ(static_cast<double>(max.fValue), c.newMax);
    }
    // Bounds that come from constants or types have no member to write to, so setRange must accept
    // null for both. There is nothing to compare; returning from the call is the result.
    KelMapNumToNum mapper;
    mapper.setRange(0, 100, 0, 10, nullptr, nullptr, KelAtom("long")); // no bound members: nothing written
}

// The range is repaired in the mapper and in the members. Minimum 20 and maximum 10 collapse to
// 10..10, and the value 50 is then brought down to 10, so the three members agree with fLeftMin
// and fLeftMax afterwards.
TEST(KelMapNumToNum, AMaximumBelowTheMinimumBecomesTheSidesValueAndBothBounds)
{
    auto* value = new TestSide("long");
    auto* min = new TestSide("long");
    auto* max = new TestSide("long");
    value->fValue = KelData(50L);
    min->fValue = KelData(20L);
    max->fValue = KelData(10L);
    TestSide right("long");
    KelMapNumToNum mapper;
    mapper.setTypeElement(listOf({ value, min, max }), &right);
    // Positions in the list above: 0 is the value, 1 the minimum, 2 the maximum. They are set
    // before insertLeftHandSide, which uses them to pick the value element out of the list.
    mapper.fLeftValueIndex = 0;
    mapper.fLeftMinIndex = 1;
    mapper.fLeftMaxIndex = 2;
    mapper.fMapType = 2;
    mapper.insertLeftHandSide(nullptr);
    EXPECT_EQ(static_cast<KelTypeElement*>(mapper.fLeftSide), value) << "the list gives way to its value";
    // Called after the insertion, when fLeftSide is already the value element. The bound members
    // must still be reachable then, since the repaired bounds are written back into them.
    mapper.initLeftRange();
    EXPECT_EQ(mapper.fLeftMin, 10.0);
    EXPECT_EQ(mapper.fLeftMax, 10.0);
    EXPECT_EQ(longOf(value->fValue), 10L);
    EXPECT_EQ(longOf(min->fValue), 10L);
    EXPECT_EQ(longOf(max->fValue), 10L);
}

// The left range is 0..fBalance and drives the right bounds. With fBalance at 100 the right side
// gets 0..100 and the value 50 stays 50. Raising fBalance to 2000 widens the left range, the right
// one stops at its limit 1000, and 50 is mapped again to 50 * 1000 / 2000 = 25.
TEST(KelMapNumToNum, TheControllingSidesBoundMemberMovesTheOtherSidesBoundsAndMapsItsValueAgain)
{
    // Declared before the mapper so that the object being probed outlives the mapper that probes
    // it.
    SampleLedger ledger;
    // Both fields get their numbers before the mapper is attached, so these assignments start no
    // mapping.
    ledger.fCount = 50L;
    ledger.fBalance = 100L;
    auto* rightValue = new TestSide("long");
    auto* rightMin = new TestSide("double");
    auto* rightMax = new TestSide("double");
    KelMapNumToNum mapper;
    // The two sides are built differently: the left members are fields of the ledger and change by
    // assignment, while the right members are stand-alone sides whose received values can be read
    // directly.
    mapper.setTypeElement(listOf({ fieldNamed("fCount"), fieldNamed("fBalance") }),
                          listOf({ rightValue, rightMin, rightMax }));
    mapper.fLeftValueIndex = 0;
    mapper.fLeftMinIndex = KelMapNumToNum::kelConstantValue;
    mapper.fLeftMaxIndex = 1;
    mapper.fRightValueIndex = 0;
    mapper.fRightMinIndex = 1;
    mapper.fRightMaxIndex = 2;
    mapper.fController = kelLeftControlsRange;
    // Limits of the right bounds: the configured constants.
    KelTable stored(4, false, false);
    // The right bounds are taken from members 1 and 2, so these two constants do not serve as the
    // bounds themselves. Read through setProperties they become the limits within which the
    // members may be moved.
    stored.set(KelAtom("rightMinConst"), KelData(0.0));
    stored.set(KelAtom("rightMaxConst"), KelData(1000.0));
    stored.set(KelAtom("controller"), KelData(1));
    stored.set(KelAtom("leftValueIndex"), KelData(0));
    // -2 is the number under which kelConstantValue is stored. The left minimum is thus a
    // constant, and with no leftMinConst entry in the table the test counts on it being 0.
    stored.set(KelAtom("leftMinIndex"), KelData(-2));
    stored.set(KelAtom("leftMaxIndex"), KelData(1));
    stored.set(KelAtom("rightValueIndex"), KelData(0));
    stored.set(KelAtom("rightMinIndex"), KelData(1));
    stored.set(KelAtom("rightMaxIndex"), KelData(2));
    // The two sides are held here across setProperties, so that the very same lists can be handed
    // back to the mapper afterwards, with the stored indexes in place.
    KelRef<KelTypeElement> left = mapper.fLeftSide;
    KelRef<KelTypeElement> right = mapper.fRightSide;
    mapper.setProperties(stored, nullptr, false);
    mapper.setTypeElement(left, right);
    mapper.fMapType = 1;
    // The left value is to be mapped across during initProbeValues, which is why rightValue holds
    // 50 below without any call to valueChanged.
    mapper.fInitType = kelInitWithLeft;
    // Both sides are attached before initProbeValues: it needs the ledger to read the left value
    // and maximum, and the right members to write the derived bounds.
    mapper.insertLeftHandSide(&ledger);
    mapper.insertRightHandSide(nullptr);
    mapper.initProbeValues();
    EXPECT_EQ(static_cast<double>(rightMin->fValue), 0.0);
    EXPECT_EQ(static_cast<double>(rightMax->fValue), 100.0) << "the left range, within the limits";
    EXPECT_EQ(longOf(rightValue->fValue), 50L);

    // A plain assignment, with no call to the mapper: the probe on the bound member has to notice
    // it, move the right bounds and map the value again.
    ledger.fBalance = 2000L;
    EXPECT_EQ(static_cast<double>(rightMax->fValue), 1000.0) << "kept within the configured constants";
    EXPECT_EQ(mapper.fRightMax, 1000.0);
    // 0..2000 onto 0..1000: the left value mapped again.
    EXPECT_EQ(longOf(rightValue->fValue), 25L);
    // The mark for a range update in progress has to be down again once the update is over.
    EXPECT_FALSE(mapper.getRangeIsChanging());

    // Detaching a side must take away the probe on the bound member as well as the one on the
    // value; one left behind would still refer to the mapper after it is gone.
    mapper.removeLeftHandSide(&ledger);
    mapper.removeRightHandSide(nullptr);
    EXPECT_FALSE(ledger.fBalance.hasProbes()) << "the bound probe goes with the side";
    EXPECT_FALSE(ledger.fCount.hasProbes());
}

// The settings make a round trip through a table and a mapper created by name. A copy then takes
// over the settings but starts without the state that belongs to an attached mapper.
TEST(KelMapNumToNum, TheStoredFormLeavesDefaultsOutAndACopyHasNoListsConstantsOrProbes)
{
    KelMapNumToNum mapper;
    mapper.fLeftMinIndex = KelMapNumToNum::kelConstantValue;
    mapper.fLeftMin = 4.5;
    mapper.fController = kelBothControl;
    // The table comes back by reference, and the test deletes it once the second mapper has read
    // it. The argument false asks for the stored form; the sheet tests pass true.
    KelTable& stored = mapper.getProperties(false);
    // The number -2 is part of the stored form. Giving kelConstantValue another value would change
    // the meaning of tables already written.
    EXPECT_EQ(longOf(stored.get(KelAtom("leftMinIndex"))), -2L);
    EXPECT_EQ(static_cast<double>(stored.get(KelAtom("leftMinConst"))), 4.5);
    EXPECT_EQ(longOf(stored.get(KelAtom("controller"))), 2L);
    EXPECT_FALSE(stored.entryExists(KelAtom("leftMaxIndex"))) << "a default is left out";
    EXPECT_FALSE(stored.entryExists(KelAtom("rightMaxConst")));

    // Creation by class name gives a mapper in its default state, so the values found in it after
    // setProperties must have come from the table.
    KelRef<KelProbeObject> made(KelProbeObject::createFromName(KelAtom("KelMapNumToNum"), nullptr));
    auto* again = dynamic_cast<KelMapNumToNum*>(static_cast<KelProbeObject*>(made));
    ASSERT_NE(again, nullptr);
    again->setProperties(stored, nullptr, false);
    EXPECT_EQ(again->fLeftMinIndex, -2);
    EXPECT_EQ(again->fLeftMin, 4.5);
    EXPECT_EQ(again->fConfLeftMin, 4.5) << "the constants become the limits";
    EXPECT_EQ(again->fController, kelBothControl);
    delete &stored;

    // An empty list and a made-up probe number are planted, so that null and -1 in the copy cannot
    // be mistaken for copied values that happened to be empty.
    again->fLeftList = new KelTypeElementList();
    again->fLeftMinProbe = 7;
    KelMapNumToNum copy(*again);
    EXPECT_EQ(copy.fLeftMin, 4.5);
    // The copy keeps the constant itself, 4.5, but not the limit that setProperties had derived
    // from it.
    EXPECT_EQ(copy.fConfLeftMin, 0.0);
    EXPECT_EQ(static_cast<KelTypeElementList*>(copy.fLeftList), nullptr);
    EXPECT_EQ(copy.fLeftMinProbe, -1);
    // No probe with the number 7 was ever set, so the field goes back to -1, the value for no
    // probe, before the mapper is destroyed.
    again->fLeftMinProbe = -1;
}

// --- the range mapper's property sheet

TEST(KelNumToNumPropertyObject, SingleMembersOfferOnlyTheFixedChoicesAndShowTheirTypesBounds)
{
    KelMapNumToNum mapper;
    mapper.setTypeElement(sideNamed("fLevel", "long"), sideNamed("fShade", "unsigned char"));
    // The right side mixes the two sources: the maximum is a constant and must survive, while the
    // minimum stays type based, so the 7 below must give way.
    mapper.fRightMaxIndex = KelMapNumToNum::kelConstantValue;
    mapper.fRightMax = 200;
    mapper.fRightMin = 7; // type based: replaced by the type's bound
    mapper.fController = kelBothControl;
    KelTable& sheet = mapper.getProperties(true);
    ASSERT_NE(mapper.fPropertyObject, nullptr);
    // The star marks the entry that is selected, which here is the default index, type based.
    EXPECT_EQ(choicesIn(sheet, "Left Min"), "Type Based*, Constant Value");
    EXPECT_EQ(choicesIn(sheet, "Right Max"), "Type Based, Constant Value*");
    EXPECT_EQ(choicesIn(sheet, "Left Current"), "fLevel*");
    EXPECT_EQ(choicesIn(sheet, "Right Current"), "fShade*");
    EXPECT_EQ(static_cast<double>(sheet.get(KelAtom("Right Min Constant"))), 0.0) << "the unsigned char's bound";
    EXPECT_EQ(static_cast<double>(sheet.get(KelAtom("Right Max Constant"))), 200.0) << "a constant is kept";
    EXPECT_EQ(static_cast<double>(sheet.get(KelAtom("Left Max Constant"))), 2147483647.0);
    KelEnum master;
    // The controller travels as an enumeration: its number is the setting, and its type names the
    // enumeration. The type is compared as the atom's record, so it matches by identity.
    sheet.get(KelAtom("Master"), master);
    EXPECT_EQ(master.value(), kelBothControl);
    EXPECT_EQ(master.type(), static_cast<_KelAtomRecord*>(KelAtom("KelMapNumericController")));
    delete &sheet;

    // Opened again: a new property object on the new table.
    KelTable& again = mapper.getProperties(true);
    // Reading an unchanged sheet back must change nothing. The constant 200 passes through its
    // pick list and its number field and arrives as the same index and value.
    mapper.setProperties(again, nullptr, true);
    EXPECT_EQ(mapper.fRightMax, 200.0);
    EXPECT_EQ(mapper.fRightMaxIndex, KelMapNumToNum::kelConstantValue);
    delete &again;
    KelMapNumToNum copy(mapper);
    EXPECT_EQ(copy.fPropertyObject, nullptr) << "a copy never shares the sheet";
}

// In the bound lists the members start after two fixed entries, so pick 3 stands for member index
// 3 - 2 = 1. The value list has no fixed entries, and there pick 2 is index 2.
TEST(KelNumToNumPropertyObject, AListSidesMembersFollowTheFixedChoicesAndEachPickBecomesAnIndex)
{
    KelMapNumToNum mapper;
    mapper.setTypeElement(listOf({ sideNamed("fValue", "long"), sideNamed("fLow", "long"), sideNamed("fHigh", "long") }),
                          sideNamed("fShown", "long"));
    mapper.fLeftValueIndex = 0;
    mapper.fLeftMinIndex = 2;
    mapper.fLeftMaxIndex = 1;
    KelTable& sheet = mapper.getProperties(true);
    EXPECT_EQ(choicesIn(sheet, "Left Min"), "Type Based, Constant Value, fValue, fLow, fHigh*");
    EXPECT_EQ(choicesIn(sheet, "Left Max"), "Type Based, Constant Value, fValue, fLow*, fHigh");
    EXPECT_EQ(choicesIn(sheet, "Left Current"), "fValue*, fLow, fHigh");

    struct Case {
        const char* key;
        long pick;
        // A pointer to member lets each row name the field its pick must change, so one loop
        // serves the six rows.
        short KelMapNumToNum::*index;
        short stored;
    };
    const Case cases[] = {
        { "Left Min", 1, &KelMapNumToNum::fLeftMinIndex, KelMapNumToNum::kelConstantValue },
        { "Left Max", 0, &KelMapNumToNum::fLeftMaxIndex, KelMapNumToNum::kelTypeBased },
        { "Left Max", 3, &KelMapNumToNum::fLeftMaxIndex, 1 },
        { "Left Current", 2, &KelMapNumToNum::fLeftValueIndex, 2 },
        // The right side is no list: a member name is no position there.
        { "Right Current", 0, &KelMapNumToNum::fRightValueIndex, KelMapNumToNum::kelTypeBased },
        { "Right Min", 1, &KelMapNumToNum::fRightMinIndex, KelMapNumToNum::kelConstantValue },
    };
    // The rows run on one mapper and one sheet, and earlier picks stay in force. "Left Min"
    // therefore remains a constant after its row, which the last expectation of this test relies
    // on.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " pick " << c.pick);
        // The sequence inside the table is changed in place, so no set call is needed before the
        // sheet is read back.
        static_cast<KelTypedSeq*>(sheet.get(KelAtom(c.key)))->select(c.pick);
        mapper.setProperties(sheet, nullptr, true);
        // Member access binds tighter than the pointer-to-member operator, so this reads the
        // mapper's field that c.index selects.
        EXPECT_EQ(mapper.*c.index, c.stored);
    }

    // The controller and the constants are read from the sheet's own table.
    sheet.set(KelAtom("Master"), KelData(KelEnum(static_cast<_KelAtomRecord*>(KelAtom("KelMapNumericController")),
                                                 kelLeftControlsRange)));
    sheet.set(KelAtom("Right Max Constant"), KelData(42.0));
    // An empty table is passed on purpose. The new controller and constant arrive all the same,
    // since the property object reads them from the sheet it was built on; the sheet must
    // therefore stay alive until after this call. Pick lists are looked up in the table passed,
    // and with none there the indexes keep their values.
    KelTable other(4, false, false);
    mapper.setProperties(other, nullptr, true);
    EXPECT_EQ(mapper.fController, kelLeftControlsRange);
    EXPECT_EQ(mapper.fRightMax, 42.0);
    EXPECT_EQ(mapper.fLeftMinIndex, KelMapNumToNum::kelConstantValue) << "no pick list in the other table";
    delete &sheet;
}

// Three is the most a side can use: a value, a minimum and a maximum. The limit holds on either
// side, and the members selected for one side must share a type.
TEST(KelMapNumToNum, ValidatesNumericPairsAndSelectionsOfAtMostThree)
{
    TestSide number("KelNum<long>");
    TestSide other("KelNum<long>");
    TestSide text("SampleRecord");
    KelMapNumToNum mapper;
    EXPECT_TRUE(mapper.validate(&number));
    EXPECT_FALSE(mapper.validate(&text));
    EXPECT_TRUE(mapper.validate(&number, &other));
    EXPECT_FALSE(mapper.validate(&number, &text));

    // The cast to the base class makes the KelData hold a probe object pointer, whatever the
    // element's own class is.
    const auto arrayOf = [](std::initializer_list<KelTypeElement*> elements, KelObjectDataArray& array) {
        for (KelTypeElement* element : elements)
            array.addData(KelData(static_cast<const KelProbeObject*>(element)));
    };
    KelObjectDataArray three;
    KelObjectDataArray one;
    KelObjectDataArray mixed;
    // The same element may appear twice: three entries count as three, and they share one type.
    arrayOf({ &number, &other, &other }, three);
    arrayOf({ &other }, one);
    arrayOf({ &number, &text }, mixed);
    EXPECT_TRUE(mapper.validate(three, one));
    EXPECT_TRUE(mapper.validate(one, three));
    EXPECT_FALSE(mapper.validate(one, mixed)) << "a selection of members of one type";
    KelObjectDataArray four;
    arrayOf({ &number, &other, &other, &other }, four);
    EXPECT_FALSE(mapper.validate(four, one));
    EXPECT_FALSE(mapper.validate(one, four));

    KelTypedSeq candidates(kelVoidPtrType, 2, false);
    mapper.getCandidateList(&number, candidates);
    // An assertion that ends the test, because the next line takes the first entry out of the
    // sequence.
    ASSERT_EQ(candidates.getLength(), 1);
    // The sequence holds untyped pointers, so the candidate has to be deleted here, and through
    // its real type: deleting through a void pointer is undefined.
    delete static_cast<KelFieldCandidate*>(candidates.get(0).getPtr());
}

// --- the simple number mapper

TEST(KelMapSimpNumToNum, ScalesOrClipsBetweenFixedRanges)
{
    // Scaling 50 from 0..100 to 10..20 gives 10 + 50 * 10 / 100 = 15. Scaling 55 gives 15.5, which
    // is cut to 15, where the range mapper would round a half like this up. Clipping does not
    // shift: 15 stays 15, and 5 is raised to the destination's minimum 10.
    struct Case {
        int transform;
        bool fromLeft;
        KelData in;
        const char* out;
    };
    // Left 0..100 and right 10..20 from the classes' property lists.
    const Case cases[] = {
        { kelScaleTransform, true, KelData(50L), "8:15" },
        { kelScaleTransform, true, KelData(55L), "8:15" }, // 15.5: not rounded
        { kelScaleTransform, false, KelData(15L), "8:50" },
        { kelClipTransform, true, KelData(5L), "8:10" },
        { kelClipTransform, true, KelData(25L), "8:20" },
        { kelClipTransform, true, KelData(15L), "8:15" },
        { kelClipTransform, false, KelData(150L), "8:100" },
        { kelClipTransform, true, KelData(), "nil" },
    };
    KelTable leftTable(4, false, false);
    leftTable.set(KelAtom("Min Value"), KelData(0L));
    leftTable.set(KelAtom("Max Value"), KelData(100L));
    KelTable rightTable(4, false, false);
    rightTable.set(KelAtom("Min Value"), KelData(10L));
    rightTable.set(KelAtom("Max Value"), KelData(20L));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "transform " << c.transform << " " << shown(c.in));
        TestSide left("long");
        TestSide right("long");
        KelMapSimpNumToNum mapper;
        mapper.setTypeElement(&left, &right);
        mapper.fTransformType = c.transform;
        // The lists are set before initProbeValues, so the bounds are known by the time the value
        // is passed.
        mapper.setPropertyTable(&leftTable, &rightTable);
        mapper.fInitType = kelNoInitialization;
        mapper.initProbeValues();
        KelData in = c.in;
        // The destination by reference, so that one call and one comparison serve both directions.
        TestSide& to = c.fromLeft ? right : left;
        mapper.valueChanged(in, nullptr, c.fromLeft ? &left : &right, &to);
        EXPECT_EQ(shown(to.fValue), c.out);
    }
}

// Each bound is settled for itself: a list may give one end while the type gives the other. The
// right range is thus -2147483648..0, and the left one, with no list at all, is unsigned char's
// 0..255.
TEST(KelMapSimpNumToNum, ABoundNoListSetIsTheTypesAndAZeroSpanScalesToZero)
{
    TestSide left("unsigned char");
    TestSide right("long");
    KelMapSimpNumToNum mapper;
    mapper.setTypeElement(&left, &right);
    KelTable rightTable(4, false, false);
    rightTable.set(KelAtom("Max Value"), KelData(0L));
    mapper.setPropertyTable(nullptr, &rightTable);
    mapper.fInitType = kelNoInitialization;
    mapper.initProbeValues();
    EXPECT_EQ(mapper.fLeftMin, 0.0);
    EXPECT_EQ(mapper.fLeftMax, 255.0);
    EXPECT_TRUE(mapper.fRightMaxSet);
    EXPECT_FALSE(mapper.fRightMinSet);
    EXPECT_EQ(mapper.fRightMin, -2147483648.0) << "only the maximum came from the list";
    mapper.fTransformType = static_cast<int>(kelScaleTransform);
    // The value lies above the right maximum of 0, so it scales to slightly more than 255, which
    // unsigned char cannot hold. It is also an int on a long side; the result still has the
    // destination's kind.
    KelData value(200);
    mapper.valueChanged(value, nullptr, &right, &left);
    EXPECT_EQ(shown(left.fValue), "3:255") << "clipped into unsigned char, never wrapped";
    // With the maximum already 0 this makes the source span empty, where scaling would divide by
    // zero. The new minimum takes effect without another initialization.
    mapper.fRightMin = 0;
    mapper.valueChanged(value, nullptr, &right, &left);
    EXPECT_EQ(shown(left.fValue), "3:0") << "a zero span";
}

// The same setting has two forms, an int in the stored table and an enumeration in the sheet, and
// setProperties must read either. The value 0 is used for the round trips because 1 is the
// default, which a mapper that read nothing would also show.
TEST(KelMapSimpNumToNum, TheTranslationTypeIsStoredAsANumberAndShownAsAnEnumeration)
{
    KelMapSimpNumToNum mapper;
    EXPECT_EQ(static_cast<int>(mapper.fTransformType), 1);
    KelTable& plain = mapper.getProperties(false);
    EXPECT_FALSE(plain.entryExists(KelAtom("Translation Type"))) << "the default is left out";
    delete &plain;
    mapper.fTransformType = static_cast<int>(kelScaleTransform);
    KelTable& stored = mapper.getProperties(false);
    KelTable& sheet = mapper.getProperties(true);
    EXPECT_EQ(stored.get(KelAtom("Translation Type")).getType(), kelIntType);
    EXPECT_EQ(sheet.get(KelAtom("Translation Type")).getType(), kelEnumType);
    KelMapSimpNumToNum fromStored;
    fromStored.setProperties(stored, nullptr, false);
    EXPECT_EQ(static_cast<int>(fromStored.fTransformType), 0);
    KelMapSimpNumToNum fromSheet;
    fromSheet.setProperties(sheet, nullptr, true);
    EXPECT_EQ(static_cast<int>(fromSheet.fTransformType), 0);
    KelMapSimpNumToNum copy(mapper);
    EXPECT_EQ(static_cast<int>(copy.fTransformType), 0);
    delete &stored;
    delete &sheet;
}

// The class lists are given as -1000..1000 on both sides and must lose. If they were used, the
// equal ranges would let 50 through unchanged in the first row, where the field properties give 50
// * 10 / 100 = 5.
TEST(KelMapSimpNumToNum, FieldsTakeTheirBoundsFromTheirFieldPropertiesOverTheClassLists)
{
    struct Case {
        int transform;
        bool fromLeft;
        long in;
        long out;
    };
    // The gauge's level is 0..100, its shade 0..10.
    const Case cases[] = {
        { kelScaleTransform, true, 50, 5 },
        { kelScaleTransform, false, 5, 50 },
        { kelClipTransform, true, 50, 10 },
        { kelClipTransform, false, 5, 5 },
        { kelClipTransform, false, -3, 0 },
    };
    KelTable wider(4, false, false);
    wider.set(KelAtom("Min Value"), KelData(-1000L));
    wider.set(KelAtom("Max Value"), KelData(1000L));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "transform " << c.transform << " " << c.in << (c.fromLeft ? " from the level" : " from the shade"));
        // A new gauge for each row, so that no number left by an earlier row can pass for a
        // result.
        SampleGauge gauge;
        KelMapSimpNumToNum mapper;
        mapper.setTypeElement(fieldNamed("fLevel"), fieldNamed("fShade"));
        mapper.fTransformType = c.transform;
        mapper.setPropertyTable(&wider, &wider);
        mapper.fMapType = KelMapElement::kelNoMapType;
        mapper.fInitType = kelNoInitialization;
        // Both sides get their object before initProbeValues, so the fields' own properties can be
        // found when the bounds are settled.
        mapper.insertLeftHandSide(&gauge);
        mapper.insertRightHandSide(&gauge);
        mapper.initProbeValues();
        KelData in(c.in);
        // The sides are read back from the mapper after the insertions, because inserting may
        // replace the element that was set, as it does for a list.
        KelTypeElement* left = mapper.fLeftSide;
        KelTypeElement* right = mapper.fRightSide;
        mapper.valueChanged(in, nullptr, c.fromLeft ? left : right, c.fromLeft ? right : left);
        // The number is read from the gauge and not from the side, which shows that it reached the
        // object's field.
        EXPECT_EQ(static_cast<long>(c.fromLeft ? gauge.fShade : gauge.fLevel), c.out);
        mapper.removeLeftHandSide(&gauge);
        mapper.removeRightHandSide(&gauge);
    }
}

// --- numbers and text

TEST(KelMapNumToStr, TextIsKeptWithinTheNumericSidesRangeAndShowsTheKeptNumber)
{
    struct Case {
        const char* type;
        const char* typed;
        const char* stored;
        const char* textAfter;
    };
    // The order of steps shows in two rows. "40000" must be read into something wider than a short
    // before it is clipped; in 16 bits it would wrap to -25536, which is within range and would be
    // stored. "abc" reads as 0 and is then raised to the list's minimum, 1.
    const Case cases[] = {
        { "int", "20", "6:12", "12" },      // above the list's maximum
        { "int", "5", "6:5", "5" },         // inside: the text stays as typed
        { "int", "-3", "6:1", "1" },
        { "KelNum<short>", "40000", "4:32767", "32767" }, // the type's bound
        { "int", "abc", "6:1", "1" },       // no number: 0, then kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.typed);
        TestSide number(c.type);
        TestSide text("KelString");
        text.fValue = KelData(KelString(c.typed));
        KelMapNumToStr mapper;
        mapper.setTypeElement(&number, &text);
        KelTable bounds(4, false, false);
        // The short row gets an empty table, so its bounds have to come from the type.
        if (std::string(c.type) == "int") {
            bounds.set(KelAtom("Min Value"), KelData(1L));
            bounds.set(KelAtom("Max Value"), KelData(12L));
        }
        mapper.setPropertyTable(&bounds, nullptr);
        mapper.fInitType = kelNoInitialization;
        mapper.initProbeValues();
        // A copy of the typed text, because the mapper may overwrite text.fValue, its own source,
        // during the call.
        KelData typed = text.fValue;
        mapper.valueChanged(typed, nullptr, &text, &number);
        EXPECT_EQ(shown(number.fValue), c.stored);
        // This looks at the source side: it is the text the mapper may have rewritten.
        EXPECT_EQ(elementtesting::textOf(text.fValue), c.textAfter);
    }
}

// The bounds come from the field's own properties, with no property table set on the mapper: "20"
// becomes 12 and "0" becomes 1, in the field and in the text.
TEST(KelMapNumToStr, AFieldsPropertiesBoundTheNumberTypedForIt)
{
    struct Case {
        const char* typed;
        int stored;
        const char* textAfter;
    };
    // The gauge's month is 1..12 by its field properties.
    const Case cases[] = { { "20", 12, "12" }, { "5", 5, "5" }, { "0", 1, "1" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SampleGauge gauge;
        KelMapNumToStr mapper;
        // The raw pointers are kept so that the type names can be replaced before the mapper gets
        // the elements.
        KelFieldElement* month = fieldNamed("fMonth");
        KelFieldElement* text = fieldNamed("fMonthText");
        // The types as a stored description names them.
        month->fTypeName = "KelNum<int>";
        text->fTypeName = "KelString";
        mapper.setTypeElement(month, text);
        mapper.fMapType = KelMapElement::kelNoMapType;
        mapper.fInitType = kelNoInitialization;
        mapper.insertLeftHandSide(&gauge);
        mapper.insertRightHandSide(&gauge);
        mapper.initProbeValues();
        // The gauge's text field gets the typed text too, so that the row "5" can show it left as
        // it was and the others show it replaced.
        gauge.fMonthText = c.typed;
        KelData typed(KelString(c.typed));
        mapper.valueChanged(typed, nullptr, mapper.fRightSide, mapper.fLeftSide);
        EXPECT_EQ(static_cast<int>(gauge.fMonth), c.stored);
        EXPECT_EQ(elementtesting::text(gauge.fMonthText), c.textAfter);
        mapper.removeLeftHandSide(&gauge);
        mapper.removeRightHandSide(&gauge);
    }
}

// The direction from number to text needs no bounds, so neither a property table nor
// initProbeValues comes before the first call.
TEST(KelMapNumToStr, NumbersBecomeTextAndNilClearsIt)
{
    TestSide number("long");
    TestSide text("KelString");
    KelMapNumToStr mapper;
    mapper.setTypeElement(&number, &text);
    KelData value(42L);
    mapper.valueChanged(value, nullptr, &number, &text);
    EXPECT_EQ(shown(text.fValue), "23:42");
    KelData none;
    mapper.valueChanged(none, nullptr, &number, &text);
    EXPECT_EQ(shown(text.fValue), "nil");

    EXPECT_TRUE(mapper.validate(&number));
    EXPECT_TRUE(mapper.validate(&text));
    EXPECT_TRUE(mapper.validate(&number, &text));
    // A function side carries its one parameter's type.
    SampleBook book;
    // Spelling out std::pair in the first entry fixes the element type; the other two entries are
    // then converted to it.
    for (const auto& [function, valid] : { std::pair { "setTitle", true }, { "poke", true }, { "resize", false } }) {
        SCOPED_TRACE(function);
        KelRef<KelFunctionElement> setter(new KelFunctionElement());
        setter->fName = function;
        // The function's name is set first, then the object it belongs to, so both are known when
        // validate looks at the parameter.
        setter->setParentObject(&book, nullptr);
        EXPECT_EQ(mapper.validate(setter), valid);
    }
    // A boolean number side is set on purpose: the candidate offered for the text is still
    // "KelNum<int>", so its type does not follow the mapper's own numeric side.
    TestSide flag("KelNum<bool>");
    mapper.setTypeElement(&flag, &text);
    KelTypedSeq candidates(kelVoidPtrType, 2, false);
    // A candidate's name is built from the name of the side it is offered for, with "String" or
    // "Num" added, so both sides need a name first.
    number.fName = "fCount";
    mapper.getCandidateList(&number, candidates);
    text.fName = "fTitle";
    mapper.getCandidateList(&text, candidates);
    // Each call appends to the same sequence, so the order below is the order of the two calls.
    // The test ends here if one is missing, before the entries are read.
    ASSERT_EQ(candidates.getLength(), 2);
    auto* forNumber = static_cast<KelFieldCandidate*>(candidates.get(0).getPtr());
    auto* forText = static_cast<KelFieldCandidate*>(candidates.get(1).getPtr());
    EXPECT_EQ(elementtesting::text(forNumber->fName), "fCountString");
    EXPECT_EQ(elementtesting::text(forText->fName), "fTitleNum");
    EXPECT_EQ(elementtesting::text(forText->fType), "KelNum<int>");
    delete forNumber;
    delete forText;
}

// --- comparisons

TEST(KelMapNumToBool, ComparesANumberAndTurnsABooleanIntoOneOfTwoNumbers)
{
    struct Case {
        long op;
        long value;
        const char* sourceType;
        KelData in;
        const char* out;
    };
    const Case cases[] = {
        { 5, 0, "long", KelData(0L), "1:1" },   { 5, 0, "long", KelData(3L), "1:0" },
        { 8, 4, "long", KelData(6L), "1:1" },   { 8, 4, "long", KelData(3L), "1:0" },
        { 0, 4, "long", KelData(4L), "1:0" },   { 12, 4, "long", KelData(4L), "1:0" },
        { 1, 4, "long", KelData(5L), "1:1" },   { 4, 4, "long", KelData(4L), "1:1" },
        { 5, 0, "KelNum<bool>", KelData(true), "8:7" },
        { 5, 0, "bool", KelData(false), "8:-1" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "op " << c.op << " " << c.sourceType << " " << shown(c.in));
        TestSide from(c.sourceType);
        TestSide to("KelNum<bool>");
        KelMapNumToBool mapper;
        mapper.fOperator = c.op;
        mapper.fValue = c.value;
        // Neither number is one a boolean would convert to, so "8:7" and "8:-1" can come only from
        // these two settings.
        mapper.fTrueValue = 7;
        mapper.fFalseValue = -1;
        KelData in = c.in;
        mapper.valueChanged(in, nullptr, &from, &to);
        EXPECT_EQ(shown(to.fValue), c.out);
    }
    KelMapNumToBool mapper;
    KelTable& stored = mapper.getProperties(false);
    EXPECT_FALSE(stored.entryExists(KelAtom("Operator"))) << "the stored form leaves defaults out";
    KelTable& sheet = mapper.getProperties(true);
    EXPECT_EQ(longOf(sheet.get(KelAtom("Numeric Value for True"))), 1L) << "the sheet has all four";
    // One entry is changed in the sheet and the others are left alone, so the second mapper must
    // show the new value 9 beside the untouched operator 5.
    sheet.set(KelAtom("Value"), KelData(9L));
    KelMapNumToBool again;
    again.setProperties(sheet, nullptr, true);
    EXPECT_EQ(again.fValue, 9L);
    EXPECT_EQ(again.fOperator, 5L);
    delete &stored;
    delete &sheet;
}

// The condition picks the test. Under condition 2 the length is compared by the operator, so "abc"
// against 3 gives true and "ab" gives false. A condition outside the three known ones clears the
// destination and does not leave it as it was.
TEST(KelMapStringToBoolean, TestsPresenceEmptinessOrLength)
{
    struct Case {
        long condition;
        long op;
        long value;
        KelData in;
        const char* out;
    };
    const Case cases[] = {
        { 2, 4, 3, KelData(KelString("abc")), "1:1" },
        { 2, 4, 3, KelData(KelString("ab")), "1:0" },
        { 1, 5, 0, KelData(KelString("")), "1:0" },
        { 1, 5, 0, KelData(KelString("x")), "1:1" },
        { 0, 5, 0, KelData(KelString("a")), "1:1" },
        { 0, 5, 0, KelData(), "1:0" }, // text made of "" is null too
        { 3, 5, 0, KelData(KelString("abc")), "nil" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "condition " << c.condition << " " << shown(c.in));
        TestSide from("KelString");
        TestSide to("KelNum<bool>");
        // Starting from true makes both a written false and a cleared value visible; a mapper that
        // did nothing would fail those rows.
        to.fValue = KelData(true);
        KelMapStringToBoolean mapper;
        mapper.fCondition = c.condition;
        mapper.fOperator = c.op;
        mapper.fValue = c.value;
        KelData in = c.in;
        mapper.valueChanged(in, nullptr, &from, &to);
        EXPECT_EQ(shown(to.fValue), c.out);
    }
    KelMapStringToBoolean mapper;
    mapper.fCondition = 2;
    KelTable& stored = mapper.getProperties(false);
    EXPECT_EQ(longOf(stored.get(KelAtom("Condition"))), 2L);
    EXPECT_FALSE(stored.entryExists(KelAtom("Value")));
    KelMapStringToBoolean again;
    again.setProperties(stored, nullptr, false);
    EXPECT_EQ(again.fCondition, 2L);
    delete &stored;
}

// Stored descriptions refer to mappers by class name, so each name must create a mapper that
// reports the same name again. The print name is a separate text and may differ from it freely.
TEST(ConversionMappers, EachIsMadeByItsClassNameAndHasItsPrintName)
{
    struct Case {
        const char* className;
        const char* printName;
    };
    const Case cases[] = {
        { "KelMapNumToNum", "Range Numeric-to-Numeric" },
        { "KelMapSimpNumToNum", "Simple Numeric-to-Numeric" },
        { "KelMapNumToStr", "Map Numeric to String" },
        { "KelMapNumToBool", "Numeric-to-KelBool" },
        { "KelMapStringToBoolean", "KelString-to-boolean" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        KelProbeObject* made = KelProbeObject::createFromName(KelAtom(c.className), nullptr);
        // One test covers two failures: the cast gives null when nothing was created and when the
        // object is no mapper.
        auto* mapper = dynamic_cast<KelMapElement*>(made);
        ASSERT_NE(mapper, nullptr);
        EXPECT_EQ(elementtesting::text(mapper->getPrintName()), c.printName);
        EXPECT_EQ(elementtesting::text(mapper->getClassName()), c.className);
        // This object is held by a plain pointer and not by a KelRef, so it is deleted here.
        delete made;
    }
}
