// The luminosity mapper on a sample's colour and numbers: a number changed
// before any colour, a colour's luminosity on the 16-bit scale, the hue and
// saturation kept from the colour last seen, components cut to a byte, the
// sides it accepts, and nothing written without a colour object.
#include "mappers/tests/mapsample.hpp"

#include <lummap.hpp>

#include <fieldel.hpp>
#include <memcand.hpp>
#include <seq.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks how KelLumToColorMapper turns a 16-bit number into a colour and a colour into a number on
// one ViewsLumSample. The fixture builds both sides, inserts them on fSample and lets the sample's
// probes carry a change, while setColor and some tests call valueChanged directly with values or
// sides of their own. The hue and saturation the mapper remembers link one change to the next, so
// the test of a number before any colour makes its own mapper. TearDown takes both sides off again
// before the fixture's members are destroyed.
KelFieldElement* fieldOf(const char* name, const char* type)
{
    auto* element = new KelFieldElement();
    element->fName = name;
    element->fTypeName = type;
    return element;
}

// A plain copy of a colour's components that gtest can compare and print. The fields are ints
// because one table holds values past a byte, such as 511.
struct Rgb {
    int red;
    int green;
    int blue;
    bool operator==(const Rgb&) const = default;
};

Rgb rgbOf(KelColorObject& color)
{
    return { color.red, color.green, color.blue };
}

// gtest finds this by argument-dependent lookup for a failed comparison and for PrintToString;
// without it a failure would show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
    return out << "(" << c.red << ", " << c.green << ", " << c.blue << ")";
}

// The colour on the left, the number on the right, both directions, bound
// to one sample with real probes.
class LumMapper : public ::testing::Test {
protected:
    // The sides are set before the insertions, which hook them to fSample. With kelMapBoth a write
    // to fColor reaches fLevel and a write to fLevel reaches fColor.
    void SetUp() override
    {
        fMapper.fLeftSide = fieldOf("fColor", "KelColorObject");
        fMapper.fRightSide = fieldOf("fLevel", "KelNum<unsigned short>");
        fMapper.fMapType = KelMapElement::kelMapBoth;
        fMapper.fInitType = kelNoInitialization;
        fMapper.insertLeftHandSide(&fSample);
        fMapper.insertRightHandSide(&fSample);
    }
    void TearDown() override
    {
        fMapper.removeLeftHandSide(&fSample);
        fMapper.removeRightHandSide(&fSample);
    }

    // Passes the mapper a colour as if the left side had changed, without assigning
    // fSample.fColor. The components are set one by one so that values past a byte arrive uncut.
    // The value points to a local object, so it is good for this call alone.
    void setColor(int red, int green, int blue)
    {
        KelColorObject color;
        color.red = red;
        color.green = green;
        color.blue = blue;
        KelData value(static_cast<const KelProbeObject*>(&color));
        fMapper.valueChanged(value, nullptr, fMapper.fLeftSide, fMapper.fRightSide);
    }

    ViewsLumSample fSample;
    KelLumToColorMapper fMapper;
};

TEST_F(LumMapper, ANumberBeforeAnyColourIsAGreyOfThatLuminosity)
{
    struct Case {
        unsigned short level;
        Rgb grey;
    };
    const Case cases[] = {
        { 0, { 0, 0, 0 } },
        { 32768, { 128, 128, 128 } },
        { 65535, { 255, 255, 255 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // A strongly coloured start: a mapper that read the hue from the sample would answer a
        // green, not a grey. This write also reaches the fixture's mapper through its probe, so
        // that one has seen a colour and cannot be used here.
        fSample.fColor = KelColor(10, 200, 30);
        KelLumToColorMapper fresh;
        fresh.fLeftSide = fieldOf("fColor", "KelColorObject");
        fresh.fRightSide = fieldOf("fLevel", "KelNum<unsigned short>");
        // The new mapper's sides get their object but are not inserted, so the change is delivered
        // by hand below. A grey takes the level divided by 256: 32768 gives 128 and 65535 gives
        // 255.
        fresh.fLeftSide->setParentObject(&fSample, &fresh);
        fresh.fRightSide->setParentObject(&fSample, &fresh);
        KelData value(c.level);
        fresh.valueChanged(value, nullptr, fresh.fRightSide, fresh.fLeftSide);
        EXPECT_EQ(rgbOf(fSample.fColor), c.grey) << "hue and saturation 0: the colour's own are not read";
        EXPECT_EQ(fresh.fLuminosity, c.level);
    }
}

TEST_F(LumMapper, AColourGivesTheNumberItsLuminosityOnTheSixteenBitScale)
{
    struct Case {
        Rgb color;
        unsigned short level;
    };
    // The expected level is the mean of the largest and smallest component times 256. Red gives
    // (255 + 0) / 2 * 256 = 32640, and white gives 255 * 256 = 65280, so a colour does not reach
    // 65535.
    const Case cases[] = {
        { { 0, 0, 0 }, 0 },
        { { 255, 255, 255 }, 65280 },
        { { 255, 0, 0 }, 32640 },
        // Components past a byte keep their low 8 bits: 511 is 255, 256 is 0.
        { { 511, 256, 256 }, 32640 },
        { { 256 + 128, 256 + 128, 256 + 128 }, 32768 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.color));
        setColor(c.color.red, c.color.green, c.color.blue);
        EXPECT_EQ(static_cast<unsigned short>(fSample.fLevel), c.level);
    }
}

TEST_F(LumMapper, ANumberKeepsTheHueAndSaturationOfTheColourLastSeenThroughTheProbes)
{
    fSample.fColor = KelColor(255, 0, 0);
    EXPECT_EQ(static_cast<unsigned short>(fSample.fLevel), 32640) << "the colour's probe reached the mapper";
    // 16384 is about half of red's 32640, so the red component falls from 255 to 127 while green
    // and blue stay 0.
    fSample.fLevel = static_cast<unsigned short>(16384);
    EXPECT_EQ(rgbOf(fSample.fColor), (Rgb { 127, 0, 0 })) << "a darker red, not a grey";
    int fired = 0;
    struct Counter : KelProbeObject {
        void count(KelProbeObject*) { ++*fCount; }
        int* fCount;
    } counter;
    // The pointer has no initial value, so it must be set before the probe can call count.
    counter.fCount = &fired;
    const long id = fSample.fColor.addProbe(static_cast<KelProbeCallback>(&Counter::count), &counter, 1024);
    fSample.fLevel = static_cast<unsigned short>(16384);
    EXPECT_EQ(fired, 1) << "the same number rewrites the colour once";
    // The counter is a local and fSample outlives it, so the probe must go before the test
    // returns; TearDown still works on the sample afterwards.
    fSample.fColor.removeProbe(id);
}

TEST_F(LumMapper, NothingIsWrittenWithoutAColourObject)
{
    // These two elements are bound to the sample by hand and are not sides of fMapper, so
    // valueChanged can be given a pair that validate would refuse.
    KelRef<KelFieldElement> number(fieldOf("fLevel", "KelNum<unsigned short>"));
    KelRef<KelFieldElement> notColor(fieldOf("fWide", "KelNum<int>"));
    number->setParentObject(&fSample, &fMapper);
    notColor->setParentObject(&fSample, &fMapper);
    fSample.fWide = 77;
    KelData level(static_cast<unsigned short>(40000));
    fMapper.valueChanged(level, nullptr, number, notColor);
    EXPECT_EQ(static_cast<int>(fSample.fWide), 77) << "a number is no colour object to rewrite";

    // A known number to compare with: the two calls below must leave it at 5.
    fSample.fLevel = static_cast<unsigned short>(5);
    // Two ways to have no colour: a value that is a plain long from a side that is no colour
    // object, and then a value that is an object but not a KelColorObject.
    KelData noObject(12L);
    KelRef<KelFieldElement> enumerated(fieldOf("fColor", "KelEnumT<KelMapDirectionType>"));
    fMapper.valueChanged(noObject, nullptr, enumerated, number);
    KelData otherObject(static_cast<const KelProbeObject*>(&fSample));
    fMapper.valueChanged(otherObject, nullptr, fMapper.fLeftSide, number);
    EXPECT_EQ(static_cast<unsigned short>(fSample.fLevel), 5) << "no colour read, nothing written";
    // The elements end with this test while the sample lives on, so their binding is undone here.
    number->setParentObject(nullptr, nullptr);
    notColor->setParentObject(nullptr, nullptr);
}

TEST_F(LumMapper, EitherOrderValidatesOtherNumbersDoNotAndOneCandidateIsOffered)
{
    struct Case {
        const char* left;
        const char* right;
        bool valid;
    };
    const Case cases[] = {
        { "KelColorObject", "KelNum<unsigned short>", true },
        { "KelNum<unsigned short>", "KelColorObject", true },
        { "KelColorObject", "KelNum<int>", false },
        { "KelNum<unsigned short>", "KelNum<unsigned short>", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.left) + " / " + c.right);
        KelLumToColorMapper mapper;
        mapper.fLeftSide = fieldOf("a", c.left);
        mapper.fRightSide = fieldOf("b", c.right);
        // Null arguments show that the result comes from fLeftSide and fRightSide, which must be
        // set first.
        EXPECT_EQ(mapper.validate(nullptr, nullptr), c.valid) << "the stored sides are read, not the arguments";
    }
    KelRef<KelFieldElement> wide(fieldOf("fWide", "KelNum<int>"));
    EXPECT_TRUE(fMapper.validate(fMapper.fLeftSide));
    EXPECT_TRUE(fMapper.validate(fMapper.fRightSide));
    EXPECT_FALSE(fMapper.validate(wide));

    // The second side is one that validate has just refused: a side that is not the colour is
    // still offered a colour.
    for (KelTypeElement* side : { static_cast<KelTypeElement*>(fMapper.fLeftSide), static_cast<KelTypeElement*>(wide) }) {
        KelTypedSeq candidates(kelVoidPtrType, 2, false);
        fMapper.getCandidateList(side, candidates);
        ASSERT_EQ(candidates.getLength(), 1);
        auto* candidate = static_cast<KelFieldCandidate*>(candidates.get(0).getPtr());
        const bool color = side == fMapper.fLeftSide;
        EXPECT_EQ(std::string(static_cast<const char*>(candidate->fName)), color ? "Luminosity" : "Color");
        EXPECT_EQ(candidate->fType, KelAtom(color ? "KelNum<unsigned short>" : "KelColorObject"));
        // The sequence holds untyped pointers, so the test deletes the candidate through its real
        // type.
        delete candidate;
    }
    EXPECT_EQ(std::string(static_cast<const char*>(fMapper.getPrintName())), "Map Luminosity to Color");
}

TEST(LumMapperCopies, CopiesTakeTheSidesButNotTheColourLastSeen)
{
    KelLumToColorMapper source;
    // Non-zero values in the source make a copied field visible in the sum below.
    source.fHue = 1000;
    source.fSaturation = 2000;
    source.fLuminosity = 3000;
    source.fMapType = KelMapElement::kelLeftToRight;
    KelLumToColorMapper copy(source);
    EXPECT_EQ(copy.fHue + copy.fSaturation + copy.fLuminosity, 0);
    EXPECT_EQ(static_cast<int>(copy.fMapType), KelMapElement::kelLeftToRight);
    KelLumToColorMapper assigned;
    assigned.fHue = 5;
    assigned.setEqualTo(source);
    // Assignment leaves the target's own remembered hue alone: it stays 5, neither 1000 from the
    // source nor 0.
    EXPECT_EQ(assigned.fHue, 5);
    EXPECT_EQ(static_cast<int>(assigned.fMapType), KelMapElement::kelLeftToRight);
}

} // namespace
