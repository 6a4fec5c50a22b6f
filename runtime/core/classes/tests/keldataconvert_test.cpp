// Value conversions: every source code against every target code (result
// type and ownership), the values the rules produce with their edge cases,
// the typed reads, atoms and objects taken out of values, and the VARIANT
// mapping in both directions.
#include "keldata.hpp"

#include "atom.hpp"
#include "binary.hpp"
#include "color.hpp"
#include "tests/hookscope.hpp"
#include "kelclass.hpp"
#include "values/keldataaccess.hpp"
#include "tests/keldatatesting.hpp"
#include "reportcapture.hpp"
#include "string.hpp"

#include <platform/ole.hpp>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Narrows an address to the 32-bit word a value stores. nodeOf() widens such a word back with
// zeros, so the round trip holds for addresses that fit in 32 bits; a higher address would lose
// its upper half here.
std::uint32_t word(const void* p)
{
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(p));
}

// Builds a value directly from its two words and a type code, past the typed constructors. That is
// how the tests reach states those constructors do not give, such as a flag of 0x100, an
// enumeration number without an atom, or a pointer type around a made-up address.
KelData raw(KelType t, std::uint32_t word0, std::uint32_t word1 = 0)
{
    return KelData(KelResourceData { word0, word1 }, t);
}

// Reads the first word as a string node. This has a meaning for kelStringType alone, so the caller
// checks the type first; a string value without text gives nullptr.
KelString::Node* nodeOf(const KelData& d)
{
    return reinterpret_cast<KelString::Node*>(static_cast<std::uintptr_t>(d.words().fWord0));
}

// A wrong type is reported but does not stop the test, so the second check is needed: without it
// the first word of some other value would be followed as a node. A wrong type and a string
// without node both give "".
std::string textOf(const KelData& d)
{
    EXPECT_EQ(d.getType(), kelStringType);
    KelString::Node* node = d.getType() == kelStringType ? nodeOf(d) : nullptr;
    return node ? node->text() : "";
}

// The cast matrix as the value model defines it: for each source range the
// allowed target ranges ("s" stands for the source's own code).
struct AllowedRow {
    // Both ends are inclusive. The targets are single codes or lo-hi ranges parted by exactly one
    // blank, which is what the parser in allowed() relies on.
    int first;
    int last;
    const char* targets;
};
// Code 12 has no row, so allowed(12, 12) is false although a value of that code still transforms
// to itself. In the same way 41-55 ends its targets at 41, so 42 to 42 is not allowed here. The
// matrix test adds the same-code case on its own for that reason.
const AllowedRow kAllowed[] = {
    { 0, 0, "0-11 13 15-16 30-36 40-41" },
    { 1, 11, "1-11 23-29 36 41" },
    { 13, 13, "1-11 13 23-29 36 41" },
    { 14, 14, "1-11 13-14 23 36 41" },
    { 15, 15, "1-11 13 15 23-29 36 41" },
    { 16, 16, "1-11 16 23-29 33 36 41" },
    { 17, 20, "s 33-34 41" },
    { 21, 22, "s 33 41" },
    { 23, 29, "1-11 13 15 23-29 34 41" },
    { 30, 32, "s 41" },
    { 35, 35, "s 41" },
    { 37, 38, "s 41" },
    { 33, 34, "1 33-34 40-41" },
    { 36, 36, "1-11 16 36 41" },
    { 39, 39, "33 39 41" },
    { 40, 40, "33-34 40-41" },
    { 41, 55, "0-11 13-41" },
};

// Looks up the pair by parsing the row text on each call. For allowed(16, 33) the row 16-16
// matches; 1-11, 16 and 23-29 do not hold 33, then the item "33" gives lo = hi = 33 and the answer
// is true. A source without a row, or a target that no item covers, falls through to false.
bool allowed(int from, int to)
{
    for (const AllowedRow& row : kAllowed) {
        if (from < row.first || from > row.last)
            continue;
        std::string list = row.targets;
        std::size_t pos = 0;
        while (pos < list.size()) {
            std::size_t end = list.find(' ', pos);
            std::string item = list.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
            // Steps past the blank, or to the end of the list after the last item, which ends the
            // loop.
            pos = end == std::string::npos ? list.size() : end + 1;
            if (item == "s") {
                // "s" has to be handled before the number parsing, since std::stoi would throw on
                // it. It lets one row serve several codes: in row 17-20, 18 to 18 is allowed while
                // 18 to 19 is not.
                if (to == from)
                    return true;
                continue;
            }
            std::size_t dash = item.find('-');
            // Without a dash, find() gives npos and substr(0, npos) is the whole item, so a single
            // code becomes a range of one.
            int lo = std::stoi(item.substr(0, dash));
            int hi = dash == std::string::npos ? lo : std::stoi(item.substr(dash + 1));
            if (to >= lo && to <= hi)
                return true;
        }
    }
    return false;
}

// One value of every code, holding references that the counting rows and
// the string node count can account for.
class ConversionFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before the loop, because the kelBinaryType sample takes this pointer. The loop
        // then appends in code order, which is what lets the tests use a type code as index into
        // fSamples.
        fBinary = std::make_unique<KelBinary>(4L);
        for (int code = 0; code < kelTypeCount; ++code)
            fSamples.push_back(sample(static_cast<KelType>(code)));
    }
    // Drops the samples while the objects, the atom, the text and the rows they refer to still
    // exist; the fixture's members go later, with its destructor.
    void TearDown() override { fSamples.clear(); }

    // Gives each code a value whose words have the form the conversions expect for it. A new type
    // code lands in the default branch and gets the address of an int, so a code whose word means
    // something else needs a case of its own.
    KelData sample(KelType t)
    {
        switch (t) {
        case kelVoidType: return KelData();
        case kelBooleanType: return KelData(true);
        case kelCharType: return KelData(static_cast<char>(-3));
        case kelUCharType: return KelData(static_cast<unsigned char>(200));
        case kelShortType: return KelData(static_cast<short>(-300));
        case kelUShortType: return KelData(static_cast<unsigned short>(60000));
        case kelIntType: return KelData(300);
        case kelUIntType: return KelData(4294967295u);
        case kelLongType: return KelData(-2L);
        case kelULongType: return KelData(4000000000ul);
        case kelFloatType: return KelData(-2.7f);
        case kelDoubleType: return KelData(2.5);
        case kelAtomType: return KelData(fName);
        // An enumeration value has its atom record in the first word and its number in the second.
        // The cast picks the record's address, which is what word() needs.
        case kelEnumType: return raw(kelEnumType, word(static_cast<_KelAtomRecord*>(fName)), 7);
        // The low 16 bits hold a signed number: 0xFFFE reads as -2 when converted to int, and as
        // 65534 when converted to unsigned short.
        case kelStyleType: return raw(kelStyleType, 0xFFFE);
        case kelColorType: return KelData(KelColor(0x40, 0x80, 0xFF));
        case kelStringType: return KelData(fText);
        case kelBinaryType: return KelData(fBinary.get());
        // These four codes share one object, so a reference gained or lost by a conversion between
        // them shows up in the single counter of fObject.
        case kelObjectType:
        case kelProbeObjectType:
        case kelRootObjectType:
        case kelVoidPtrType:
            return raw(t, word(&fObject));
        case kel32BitArrayType: return raw(t, 0x80000001);
        case kelDrawScriptType: return raw(t, 0);
        default:
            // Resource codes hold the atom of their name in the first word and the loaded object
            // in the second. With the second word filled, the samples count as already loaded, and
            // the balance of fResource can be checked.
            if (t >= kelFontType && t <= kelCursorType)
                return raw(t, word(static_cast<_KelAtomRecord*>(fName)), word(&fResource));
            // A zero word keeps the address of the int below out of the place where a string value
            // holds its node.
            if (t > kelStringType && t < kelSeqType)
                return raw(t, 0);  // the further string codes, without node
            return raw(t, word(&fPointee));
        }
    }

    KelAtom fName { "Name" };
    // Text that is also a number, so the string sample has a meaningful result both as text and as
    // a number.
    KelString fText { "42" };
    CountedObject fObject;
    CountedObject fResource;
    int fPointee { 0 };
    std::unique_ptr<KelBinary> fBinary;
    // Declared after fObject and fResource, so these rows are destroyed before the objects.
    // fSamples comes last and would be the first to go if TearDown had not emptied it already.
    ObjectRow fObjectRow { kelObjectType };
    ResourceRow fFontRow { kelFontType };
    ResourceRow fBitmapRow { kelBitmapType };
    ResourceRow fIconRow { kelIconType };
    ResourceRow fCursorRow { kelCursorType };
    std::vector<KelData> fSamples;
};

// Runs the full square of type codes over the shared samples. A pair that is not allowed must give
// an empty value of kelVoidType, not a value of the source type. Since the samples are reused for
// each pair, a conversion that changed its source or kept a reference would disturb the pairs
// after it.
TEST_F(ConversionFixture, EveryPairGivesTheTargetTypeOnlyWhereAllowedAndBalancesOwnership)
{
    ReportCapture capture;  // sources the object library converts report here
    // The baselines are taken after SetUp, so they already include what the samples themselves
    // hold. The checks at the end of each pair compare against these and not against zero.
    unsigned long objectRefs = fObject.fRefs;
    unsigned long resourceRefs = fResource.fRefs;
    int textHolders = nodeOf(fSamples[kelStringType])->refCount;
    for (int from = 0; from < kelTypeCount; ++from) {
        for (int to = 0; to < kelTypeCount; ++to) {
            SCOPED_TRACE(::testing::Message() << "from " << from << " to " << to);
            const KelData& source = fSamples[from];
            // The same code gives its own type even where the matrix has no entry, as for code 12.
            // Excluding kelVoidType as target does not change the expected type, which is
            // kelVoidType either way. canConvert() is compared with the plain matrix, without the
            // same-code exception.
            bool expectTarget = to == from || (to != kelVoidType && allowed(from, to));
            EXPECT_EQ(KelData::canConvert(static_cast<KelType>(from), static_cast<KelType>(to)), allowed(from, to));
            {
                // The inner block ends the life of the result before the counts are compared;
                // checked inside it, a result that rightly holds a reference would look like an
                // imbalance.
                KelData result = source.transformToType(static_cast<KelType>(to));
                EXPECT_EQ(result.getType(), expectTarget ? to : kelVoidType);
                // A string turned into an object pointer arrives as a KelString object that the
                // value does not free by itself. The test therefore calls deepDelete, and does so
                // after the text is compared because the object is gone then.
                if (to == kelProbeObjectType && from == kelStringType) {
                    EXPECT_STREQ(*static_cast<KelString*>(result.getPtr()), "42");
                    result.deepDelete();
                }
            }
            EXPECT_EQ(fObject.fRefs, objectRefs) << "references to the object balance";
            EXPECT_EQ(fResource.fRefs, resourceRefs) << "references to the loaded resource balance";
            EXPECT_EQ(nodeOf(fSamples[kelStringType])->refCount, textHolders) << "string holders balance";
        }
    }
}

TEST_F(ConversionFixture, ObjectTargetsCountAReferenceAndLoadTheObject)
{
    // The hook is a lambda without captures, so it can reach the counter only through static
    // storage. A static keeps its value when the test is repeated in one process, hence the reset
    // that follows.
    static int loads;
    loads = 0;
    HookScope load(KelData::fLoadIfNecessary, [](KelProbeObject*) { ++loads; });
    for (KelType source : { kelProbeObjectType, kelRootObjectType, kelVoidPtrType }) {
        SCOPED_TRACE(source);
        unsigned long before = fObject.fRefs;
        loads = 0;
        {
            // The conversion itself loads once and takes one reference; the cast to an object
            // pointer further down loads again, which makes two. The reference must be gone when
            // the block ends.
            KelData object = fSamples[source].transformToType(kelObjectType);
            EXPECT_EQ(object.getPtr(), &fObject);
            EXPECT_EQ(fObject.fRefs, before + 1) << "the object value holds a reference";
            EXPECT_EQ(loads, 1);
            EXPECT_EQ(static_cast<KelProbeObject*>(object), &fObject);
            EXPECT_EQ(loads, 2) << "reading an object value loads it first";
        }
        EXPECT_EQ(fObject.fRefs, before);
    }
    // The loop resets the counter at the start of a pass, not at its end, so it still stands at 2
    // from the last source. Converting an object value to its own type adds one more, which gives
    // 3: the same-type case also loads.
    KelData sameType = fSamples[kelObjectType].transformToType(kelObjectType);
    EXPECT_EQ(loads, 3);
}

TEST(KelDataConvertTest, ValuesOfTheRules)
{
    // Has to live through the whole table, as several rows compare against the address of its
    // record.
    KelAtom name("Name");
    int pointee = 0;
    // The expected side is a full value, so type and both words can be compared. The text in what
    // is the trace that tells which row failed.
    struct Case {
        const char* what;
        KelData from;
        KelType to;
        KelData expected;
    };
    // Whole numbers keep their low bits: 300 is 0x12C and gives 0x2C = 44, 60000 - 65536 = -5536,
    // 3e9 - 2^32 = -1294967296, 5e9 - 2^32 = 705032704. Bool differs: it tests the whole number,
    // so 256 is true, and for strings it tests whether there is text, so "0" is true. An allowed
    // pair without a rule gives the target type with zero, as a typed pointer to int does, while a
    // forbidden one, as table to int, gives an empty value.
    const Case cases[] = {
        { "bool to unsigned char", KelData(true), kelUCharType, KelData(static_cast<unsigned char>(1)) },
        { "bool to float", KelData(true), kelFloatType, KelData(1.0f) },
        { "bool to set", KelData(true), kel32BitArrayType, raw(kel32BitArrayType, 1) },
        { "char sign-extends", KelData(static_cast<char>(-3)), kelUIntType, KelData(4294967293u) },
        { "char to double", KelData(static_cast<char>(-3)), kelDoubleType, KelData(-3.0) },
        { "unsigned char zero-extends", KelData(static_cast<unsigned char>(200)), kelIntType, KelData(200) },
        { "unsigned char to char", KelData(static_cast<unsigned char>(200)), kelCharType, KelData(static_cast<char>(-56)) },
        { "short to unsigned long", KelData(static_cast<short>(-300)), kelULongType, KelData(4294966996ul) },
        { "unsigned short to short", KelData(static_cast<unsigned short>(60000)), kelShortType, KelData(static_cast<short>(-5536)) },
        { "int 300 to unsigned char", KelData(300), kelUCharType, KelData(static_cast<unsigned char>(44)) },
        { "int -1 to unsigned int", KelData(-1), kelUIntType, KelData(4294967295u) },
        { "int 0 to bool", KelData(0), kelBooleanType, KelData(false) },
        { "int 256 to bool", KelData(256), kelBooleanType, KelData(true) },
        { "unsigned int to double", KelData(4294967295u), kelDoubleType, KelData(4294967295.0) },
        { "unsigned int to int", KelData(4294967295u), kelIntType, KelData(-1) },
        { "float truncates", KelData(-2.7f), kelIntType, KelData(-2) },
        { "float to double", KelData(0.1f), kelDoubleType, KelData(static_cast<double>(0.1f)) },
        { "float beyond 32 bits keeps the low bytes", KelData(3e9f), kelIntType, KelData(-1294967296) },
        { "NaN is false", KelData(std::numeric_limits<double>::quiet_NaN()), kelBooleanType, KelData(false) },
        { "double truncates", KelData(-2.7), kelIntType, KelData(-2) },
        { "double beyond 32 bits", KelData(5e9), kelUIntType, KelData(705032704u) },
        { "double to float", KelData(2.5), kelFloatType, KelData(2.5f) },
        { "a small double stays", KelData(1e-16), kelFloatType, KelData(1e-16f) },
        { "a subnormal float", KelData(1e-40), kelFloatType, KelData(static_cast<float>(1e-40)) },
        { "the largest float", KelData(static_cast<double>(FLT_MAX)), kelFloatType, KelData(FLT_MAX) },
        { "beyond the floats", KelData(1e300), kelFloatType, KelData(std::numeric_limits<float>::infinity()) },
        { "below the floats", KelData(-1e300), kelFloatType, KelData(-std::numeric_limits<float>::infinity()) },
        { "atom to bool", KelData(name), kelBooleanType, KelData(true) },
        { "nil atom to bool", KelData(KEL_NIL_ATOM), kelBooleanType, KelData(false) },
        { "atom to unsigned long", KelData(name), kelULongType, KelData(static_cast<unsigned long>(kelAtomNumber(name))) },
        { "atom to set", KelData(name), kel32BitArrayType, raw(kel32BitArrayType, 0) },
        { "enum number", raw(kelEnumType, 0, 7), kelIntType, KelData(7) },
        { "enum to double", raw(kelEnumType, 0, static_cast<std::uint32_t>(-7)), kelDoubleType, KelData(-7.0) },
        { "style sign-extends", raw(kelStyleType, 0xFFFE), kelIntType, KelData(-2) },
        { "style to unsigned short", raw(kelStyleType, 0xFFFE), kelUShortType, KelData(static_cast<unsigned short>(65534)) },
        { "style to float", raw(kelStyleType, 0xFFFE), kelFloatType, KelData(-2.0f) },
        { "style to atom", raw(kelStyleType, 0xFFFE), kelAtomType, raw(kelAtomType, 0) },
        { "colour to unsigned long", KelData(KelColor(0x40, 0x80, 0xFF)), kelULongType, KelData(0xFF8040ul) },
        { "colour to char", KelData(KelColor(0x40, 0x80, 0xFF)), kelCharType, KelData(static_cast<char>(0x40)) },
        { "colour to object", KelData(KelColor(1, 2, 3)), kelObjectType, KelData(kelObjectType) },
        { "string to int", KelData(KelString("42")), kelIntType, KelData(42) },
        { "text to int", KelData(KelString("abc")), kelIntType, KelData(0) },
        { "string low byte", KelData(KelString("300")), kelUCharType, KelData(static_cast<unsigned char>(44)) },
        { "\"0\" is true", KelData(KelString("0")), kelBooleanType, KelData(true) },
        { "no text is false", KelData(kelStringType), kelBooleanType, KelData(false) },
        { "string to float", KelData(KelString("2.5")), kelFloatType, KelData(2.5f) },
        { "string to double", KelData(KelString("-0.25")), kelDoubleType, KelData(-0.25) },
        { "string to atom", KelData(KelString("Name")), kelAtomType, KelData(name) },
        { "empty string to atom", KelData(kelStringType), kelAtomType, KelData(KEL_NIL_ATOM) },
        { "string to style", KelData(KelString("5")), kelStyleType, raw(kelStyleType, 0) },
        { "object pointer to bool", raw(kelProbeObjectType, 0), kelBooleanType, KelData(false) },
        { "object pointer to root object", raw(kelProbeObjectType, 0x1000), kelRootObjectType, raw(kelRootObjectType, 0x1000) },
        { "set low byte", raw(kel32BitArrayType, 0x80000001), kelUCharType, KelData(static_cast<unsigned char>(1)) },
        { "set to colour", raw(kel32BitArrayType, 0x80000001), kelColorType, raw(kelColorType, 0x80000001) },
        { "set to double gets nothing", raw(kel32BitArrayType, 1), kelDoubleType, KelData(0.0) },
        { "pointer to int", raw(kelVoidPtrType, 0x1234), kelIntType, KelData(0x1234) },
        { "pointer to table", raw(kelVoidPtrType, 0x1234), kelTableType, raw(kelTableType, 0x1234) },
        { "pointer to further string code", raw(kelVoidPtrType, 0x1234), static_cast<KelType>(24), KelData(static_cast<KelType>(24)) },
        { "typed pointer converts no further", raw(kelIntPtrType, word(&pointee)), kelIntType, KelData(0) },
        { "typed pointer to untyped", raw(kelIntPtrType, word(&pointee)), kelVoidPtrType, raw(kelVoidPtrType, word(&pointee)) },
        { "table to int is not allowed", raw(kelTableType, 0x1234), kelIntType, KelData() },
        { "table to untyped pointer", raw(kelTableType, 0x1234), kelVoidPtrType, raw(kelVoidPtrType, 0x1234) },
        { "resource to untyped pointer", KelData(kelFontType), kelVoidPtrType, raw(kelVoidPtrType, static_cast<std::uint32_t>(kelAtomNumber(KEL_NIL_ATOM))) },
        { "to void", KelData(5), kelVoidType, KelData() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KelData result = c.from.transformToType(c.to);
        EXPECT_EQ(result.getType(), c.expected.getType());
        // Comparing words is stricter than comparing numbers: it tells 0.0 from -0.0 and also
        // covers a second word the type does not use. It would not suit kelStringType as a target,
        // since equal texts can sit in different nodes; ConversionsToText covers that target.
        EXPECT_EQ(result.words().fWord0, c.expected.words().fWord0);
        EXPECT_EQ(result.words().fWord1, c.expected.words().fWord1);
    }
}

TEST(KelDataConvertTest, DoubleToFloatKeepsNaN)
{
    // NaN is unequal to itself and has many bit patterns, so it cannot be a row of the table above
    // and is tested with isnan.
    KelData f = KelData(std::numeric_limits<double>::quiet_NaN()).transformToType(kelFloatType);
    EXPECT_TRUE(std::isnan(static_cast<float>(f)));
}

TEST(KelDataConvertTest, ConversionsToText)
{
    KelString text("shared text");
    KelData value(text);
    KelData same = value.transformToType(kelStringType);
    EXPECT_EQ(nodeOf(same), nodeOf(value)) << "a string converts by sharing its node";
    EXPECT_EQ(textOf(KelData(42).transformToType(kelStringType)), "42");
    EXPECT_EQ(textOf(KelData(KelAtom("Name")).transformToType(kelStringType)), "Name");
    // The first word is zero, so there is no enumeration to look the number 3 up in. The
    // conversion still gives a valid atom value, holding the text for an invalid enumeration value
    // and not the nil atom.
    KelData enumAtom = raw(kelEnumType, 0, 3).transformToType(kelAtomType);
    ASSERT_EQ(enumAtom.getType(), kelAtomType);
    KelAtom a;
    EXPECT_EQ(enumAtom.getAtom(a), KelAtom("Invalid Enumeration Value"))
        << "an enumeration value converts to the atom of its text, here of one without enumeration";
}

// Reading a value as a double takes a shorter way for numbers than the
// conversion; it must give what the conversion gives, for every source.
TEST(KelDataConvertTest, ReadingAsDoubleGivesWhatTheConversionGives)
{
    // The sources include the limits of the 32-bit types, a flag whose only set bit lies above its
    // low byte, and a set, which has no rule for double and gives 0.0. The smallest long is
    // written as -2147483647L - 1 because 2147483648 does not fit a 32-bit long. NaN must stay
    // out, as the equality check would fail on it.
    const KelData sources[] = {
        KelData(true), raw(kelBooleanType, 0x100), KelData(static_cast<char>(-3)),
        KelData(static_cast<unsigned char>(200)), KelData(static_cast<short>(-300)),
        KelData(static_cast<unsigned short>(60000)), KelData(-7), KelData(2147483647),
        KelData(4294967295u), KelData(-2147483647L - 1), KelData(4294967295ul), KelData(0.1f),
        KelData(-2.5), KelData(std::numeric_limits<double>::infinity()),
        raw(kelEnumType, 0, static_cast<std::uint32_t>(-7)), raw(kelStyleType, 0xFFFE),
        KelData(KelString("-0.25")), raw(kel32BitArrayType, 1),
    };
    for (const KelData& from : sources) {
        SCOPED_TRACE(KelDataTypeInfo::tagFromType(from.getType()));
        // Takes a copy of the words, since the converted value is a temporary. The double is then
        // put together from the words, low half first, and not read with a cast: the cast to
        // double is the very path under test and would be compared with itself.
        const KelUnion w = from.transformToType(kelDoubleType).words();
        double converted;
        std::uint32_t words[2] = { w.fWord0, w.fWord1 };
        std::memcpy(&converted, words, sizeof converted);
        EXPECT_EQ(static_cast<double>(from), converted);
    }
}

TEST(KelDataConvertTest, TypedReads)
{
    // Collects the reports of the two failing reads further down, whose number and order are
    // checked at the end of the test.
    ReportCapture capture;
    EXPECT_EQ(static_cast<int>(KelData(KelString("42"))), 42);
    EXPECT_EQ(static_cast<unsigned char>(KelData(300)), 44);
    EXPECT_EQ(static_cast<long>(KelData(-2.7)), -2L);
    EXPECT_TRUE(static_cast<bool>(KelData(KelString("false"))));
    EXPECT_EQ(static_cast<double>(KelData(1.5f)), 1.5);
    EXPECT_EQ(static_cast<float>(KelData(1e-30)), 1e-30f);
    EXPECT_EQ(KelData(-7).transformToLong(), -7L);
    EXPECT_EQ(static_cast<long>(static_cast<Kel32BitArray>(KelData(true))), 1L);
    // Read as their own type, in place: the words as the conversion's copy has them.
    EXPECT_FALSE(static_cast<bool>(raw(kelBooleanType, 0x100))) << "a flag is its low byte";
    // Only the low 16 bits count: 0x18000 leaves 0x8000, which is -32768 as a short.
    EXPECT_EQ(static_cast<short>(raw(kelShortType, 0x18000)), -32768);
    EXPECT_EQ(static_cast<float>(KelData(0.1f)), 0.1f);
    EXPECT_EQ(static_cast<unsigned long>(KelData(4294967295ul)), 4294967295ul);
    // A flag does not change what a number of the type asked for reads.
    KelData flagged(-5L);
    flagged.readOnly(true);
    EXPECT_EQ(static_cast<long>(flagged), -5L);
    EXPECT_EQ(static_cast<int>(flagged), -5);
    EXPECT_EQ(static_cast<long>(KelData(-9)), -9L) << "an int read as long";
    EXPECT_EQ(static_cast<int>(KelData(-9L)), -9) << "a long read as int";

    // The address is made up and is compared but not followed. Reading the table as int is a
    // forbidden pair and gives 0 with a report, while reading it as a table pointer hands the word
    // out unchanged.
    KelData table(raw(kelTableType, 0x1234));
    EXPECT_EQ(static_cast<int>(table), 0) << "a table read as int";
    EXPECT_EQ(static_cast<KelTable*>(table), reinterpret_cast<KelTable*>(0x1234));
    EXPECT_EQ(static_cast<KelBinary*>(KelData(12345)), nullptr) << "a number is no blob";
    EXPECT_EQ(static_cast<KelTypedSeq*>(KelData()), nullptr);
#ifdef KEL_DEBUG
    std::vector<std::string> details;
    for (const ReportCapture::Report& r : capture.all())
        details.push_back(r.detail);
    // Has to be fatal, because the next line indexes the first entry. The empty value read as a
    // sequence gives nullptr without a report, so it is not among the two. The numbers 31 and 6 in
    // the message are the type codes of the table and of int.
    ASSERT_EQ(details.size(), 2u) << "table to int and int to blob are reported";
    EXPECT_NE(details[0].find("invalid type cast from 'eTab'(31) to 'i'(6)"), std::string::npos) << details[0];
#endif
}

TEST(KelDataConvertTest, AtomsOutOfValues)
{
    ReportCapture capture;
    KelAtom name("Name");
    // The atom starts with a text that no value in this test holds. That separates a value that
    // sets the nil atom from one that leaves the argument alone, as the double at the end does.
    auto atomOf = [](const KelData& d) {
        KelAtom a("unchanged");
        d.getAtom(a);
        return a;
    };
    // A number gives an atom only when it is the address of a live record, so name must stay alive
    // here. The same address plus 4 points into or next to the record and must give the nil atom.
    std::uint32_t address = static_cast<std::uint32_t>(kelAtomNumber(name));
    EXPECT_EQ(atomOf(KelData(static_cast<int>(address))), name) << "the address of a live atom record";
    EXPECT_EQ(atomOf(KelData(address)), name);
    EXPECT_EQ(atomOf(KelData(static_cast<unsigned long>(address))), name);
    EXPECT_EQ(atomOf(KelData(12345)), KEL_NIL_ATOM) << "any other number gives the nil atom";
    EXPECT_EQ(atomOf(KelData(static_cast<long>(address + 4))), KEL_NIL_ATOM);
    EXPECT_EQ(atomOf(KelData(0)), KEL_NIL_ATOM);
    EXPECT_EQ(atomOf(raw(kelVoidPtrType, 12345).transformToType(kelAtomType)), KEL_NIL_ATOM);
    EXPECT_EQ(atomOf(raw(kelVoidPtrType, address).transformToType(kelAtomType)), name);

    EXPECT_EQ(atomOf(KelData(name)), name);
    EXPECT_EQ(atomOf(KelData(kelAtomType)), KEL_NIL_ATOM) << "an atom value without record";
    EXPECT_EQ(atomOf(raw(kelEnumType, address, 3)), name) << "an enumeration value's name";
    EXPECT_EQ(atomOf(raw(kelResourceSeqType, address, kelBitmapType)), name);
    KelData cursor(kelCursorType);
    EXPECT_EQ(atomOf(cursor), KEL_NIL_ATOM);
    EXPECT_EQ(atomOf(KelData(KelString("Name"))), name);
    EXPECT_EQ(atomOf(KelData(kelStringType)), KEL_NIL_ATOM);
    EXPECT_EQ(atomOf(KelData(2.5)), KelAtom("unchanged")) << "a value without atom leaves it";
}

TEST(KelDataConvertTest, ResourcesLoadThroughTheirHooks)
{
    CountedObject loaded;
    static KelProbeObject* resource;
    static int calls;
    resource = &loaded;
    calls = 0;
    // The hook stores the object in the second word, the same place where the fixture's resource
    // samples have it. The second read finds it there, so the hook runs once for both reads. A
    // number and a font do not reach this hook at all, which is why the count is still 1 at the
    // end.
    HookScope bitmaps(KelData::fGetBitmapResource, [](KelData& v) {
        ++calls;
        KelDataAccess::word1(v) = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(resource));
    });
    ReportCapture capture;
    KelData bitmap(kelBitmapType);
    EXPECT_EQ(bitmap.getBitmap(), &loaded);
    EXPECT_EQ(static_cast<KelProbeObject*>(bitmap), &loaded);
    EXPECT_EQ(calls, 1) << "a loaded resource is kept in the value";
    EXPECT_EQ(KelData(5).getBitmap(), nullptr) << "a number names no resource";
    EXPECT_EQ(KelData(kelFontType).getFont(), nullptr) << "the core loads no fonts";
    EXPECT_EQ(calls, 1);
    bitmap.makeNull();
}

// The object is in the first word for the object codes and in the second for a resource such as
// kelVideoType. A typed pointer is handed out as it is, whatever it points to, so that result is
// turned back into void* and compared without being used as an object. A number gives nullptr.
TEST(KelDataConvertTest, ObjectsOutOfValues)
{
    CountedObject object;
    int pointee = 0;
    EXPECT_EQ(static_cast<KelProbeObject*>(raw(kelProbeObjectType, word(&object))), &object);
    EXPECT_EQ(static_cast<KelProbeObject*>(raw(kelRootObjectType, word(&object))), &object);
    EXPECT_EQ(static_cast<KelProbeObject*>(raw(kelVideoType, 0, word(&object))), &object);
    EXPECT_EQ(static_cast<void*>(static_cast<KelProbeObject*>(raw(kelIntPtrType, word(&pointee)))), &pointee);
    EXPECT_EQ(static_cast<KelProbeObject*>(KelData(5)), nullptr);
}

// --- VARIANT ------------------------------------------------------------------

struct VariantHolder {
    // VariantInit makes the variant VT_EMPTY, so the VariantClear at the end is valid even when
    // nothing was stored. VariantClear frees a BSTR by the type tag; a copy of the holder would
    // free the same BSTR twice, so it is used as a local and not copied.
    VariantHolder() { VariantInit(&v); }
    ~VariantHolder() { VariantClear(&v); }
    VARIANT v;
};

// Takes the length stored with the BSTR and not the first zero character, so an embedded zero
// would show as a difference. Valid for VT_BSTR only, since bstrVal shares its storage with the
// other kinds; callers check vt first.
std::u16string textOf(const VARIANT& v)
{
    return std::u16string(v.bstrVal, SysStringLen(v.bstrVal));
}

TEST(KelDataVariantTest, ValuesToVariants)
{
    struct Case {
        KelData value;
        VARTYPE vt;
        LONG lVal;
    };
    // The unsigned short goes out as VT_I4 because 65535 does not fit VT_I2. A char goes out as
    // the unsigned VT_UI1, so -3 becomes 253, and the largest unsigned int becomes -1 with the
    // same bits. True is -1 in 16 bits, compared here as 65535. An empty value becomes an error
    // code, not VT_EMPTY.
    const Case cases[] = {
        { KelData(), VT_ERROR, static_cast<LONG>(0x80020004) },
        { KelData(true), VT_BOOL, static_cast<LONG>(static_cast<unsigned short>(-1)) },
        { KelData(false), VT_BOOL, 0 },
        { KelData(static_cast<char>(-3)), VT_UI1, 253 },
        { KelData(static_cast<unsigned char>(200)), VT_UI1, 200 },
        { KelData(static_cast<short>(-2)), VT_I2, static_cast<LONG>(0xFFFE) },
        { KelData(static_cast<unsigned short>(65535)), VT_I4, 65535 },
        { KelData(-5), VT_I4, -5 },
        { KelData(4294967295u), VT_I4, -1 },
        { KelData(-6L), VT_I4, -6 },
        { KelData(7ul), VT_I4, 7 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.getType());
        VariantHolder out;
        // Fills the storage with a pattern, so a conversion that sets the type but not the value
        // is noticed. Narrow kinds may leave the upper bytes as they were, so the value is read
        // below at the width of its kind: one byte for VT_UI1, two for VT_I2 and VT_BOOL, four
        // otherwise.
        out.v.lVal = 0x5A5A5A5A;
        c.value.transformToVariant(out.v);
        EXPECT_EQ(out.v.vt, c.vt);
        LONG got = c.vt == VT_UI1 ? out.v.bVal : c.vt == VT_I2 || c.vt == VT_BOOL ? static_cast<unsigned short>(out.v.iVal) : out.v.lVal;
        EXPECT_EQ(got, c.lVal);
    }

    VariantHolder real;
    KelData(1.5f).transformToVariant(real.v);
    EXPECT_EQ(real.v.vt, VT_R4);
    EXPECT_EQ(real.v.fltVal, 1.5f);
    KelData(-0.25).transformToVariant(real.v);
    EXPECT_EQ(real.v.vt, VT_R8);
    EXPECT_EQ(real.v.dblVal, -0.25);
}

TEST(KelDataVariantTest, TextsToVariants)
{
    // The count is compared with this one after the loop. Each holder lives inside the loop body,
    // so its BSTR has been freed by then; a holder outside the loop would still hold the last one.
    long live = twLiveBStrings();
    struct Case {
        KelData value;
        std::u16string text;
    };
    const Case cases[] = {
        { KelData(KelString("caf\xE9")), u"caf\u00E9" },
        { KelData(kelStringType), u"" },
        { KelData(KelAtom("Name")), u"Name" },
        { KelData(KelColor(1, 2, 3)), u"" },
    };
    for (const Case& c : cases) {
        VariantHolder out;
        c.value.transformToVariant(out.v);
        // Must stop the test on another kind, since textOf would otherwise read bstrVal from
        // storage that holds something else.
        ASSERT_EQ(out.v.vt, VT_BSTR);
        EXPECT_EQ(textOf(out.v), c.text);
    }
    EXPECT_EQ(twLiveBStrings(), live) << "every BSTR went with its VARIANT";
}

TEST(KelDataVariantTest, ObjectsAndBitmapsGoThroughTheHooks)
{
    static int objects;
    static int bitmaps;
    objects = bitmaps = 0;
    // Both object codes, kelProbeObjectType and kelObjectType, come through this one hook, hence
    // the count of two. It does not touch the variant, which therefore stays VT_EMPTY: the
    // conversion leaves the result to the hook.
    HookScope objectHook(KelData::fTransformObjectToVariant, [](KelData&, tagVARIANT&) { ++objects; });
    HookScope bitmapHook(KelData::fBitmapToVariant, [](KelData&, tagVARIANT&) { ++bitmaps; });
    VariantHolder out;
    raw(kelProbeObjectType, 0).transformToVariant(out.v);
    EXPECT_EQ(out.v.vt, VT_EMPTY);
    KelData(kelObjectType).transformToVariant(out.v);
    KelData(kelBitmapType).transformToVariant(out.v);
    EXPECT_EQ(objects, 2);
    EXPECT_EQ(bitmaps, 1);
}

TEST(KelDataVariantTest, VariantsToValues)
{
    // Targets for the by-reference rows. The value takes over the address and is compared by it,
    // so one int can stand in for a float, a double or an interface pointer without being read as
    // such.
    short i2 = 0;
    int i4 = 0;
    struct Case {
        VARTYPE vt;
        LONG lVal;
        void* byref;
        KelData expected;
    };
    // The width of the result follows the variant kind: VT_I4, VT_HRESULT and VT_ERROR give a
    // long, VT_INT gives an int. Kinds without a value form, such as VT_I8, VT_DECIMAL or arrays,
    // give an empty value. VT_DISPATCH and VT_UNKNOWN do so here because no hook is installed.
    const Case cases[] = {
        { VT_EMPTY, 0, nullptr, KelData() },
        { VT_NULL, 0, nullptr, KelData() },
        { VT_VOID, 0, nullptr, KelData() },
        { VT_I2, 0xFFFE, nullptr, KelData(static_cast<short>(-2)) },
        { VT_I4, -5, nullptr, KelData(-5L) },
        { VT_HRESULT, -6, nullptr, KelData(-6L) },
        { VT_ERROR, static_cast<LONG>(0x80020004), nullptr, KelData(static_cast<long>(0x80020004)) },
        { VT_BOOL, 0xFFFF, nullptr, KelData(true) },
        { VT_BOOL, 0, nullptr, KelData(false) },
        { VT_I1, 0xFD, nullptr, KelData(static_cast<char>(-3)) },
        { VT_UI1, 200, nullptr, KelData(static_cast<unsigned char>(200)) },
        { VT_UI2, 65535, nullptr, KelData(static_cast<unsigned short>(65535)) },
        { VT_UI4, -1, nullptr, KelData(4294967295ul) },
        { VT_INT, -7, nullptr, KelData(-7) },
        { VT_UINT, 8, nullptr, KelData(8u) },
        { VT_CY, 0, nullptr, KelData() },  // no class "KelCurrency" in the core
        { VT_DATE, 0, nullptr, KelData() },  // nor "KelDateTime"
        { VT_DISPATCH, 0, nullptr, KelData() },
        { VT_UNKNOWN, 0, nullptr, KelData() },
        { VT_BYREF | VT_I2, 0, &i2, KelData(&i2, kelShortPtrType) },
        { VT_BYREF | VT_I4, 0, &i4, KelData(&i4, kelLongPtrType) },
        { VT_BYREF | VT_HRESULT, 0, &i4, KelData(&i4, kelLongPtrType) },
        { VT_BYREF | VT_R4, 0, &i4, KelData(&i4, kelFloatPtrType) },
        { VT_BYREF | VT_R8, 0, &i4, KelData(&i4, kelDoublePtrType) },
        { VT_BYREF | VT_I1, 0, &i4, KelData(&i4, kelCharPtrType) },
        { VT_BYREF | VT_UI1, 0, &i4, KelData(&i4, kelUCharPtrType) },
        { VT_BYREF | VT_UI2, 0, &i4, KelData(&i4, kelUShortPtrType) },
        { VT_BYREF | VT_UI4, 0, &i4, KelData(&i4, kelULongPtrType) },
        { VT_BYREF | VT_INT, 0, &i4, KelData(&i4, kelIntPtrType) },
        { VT_BYREF | VT_UINT, 0, &i4, KelData(&i4, kelUIntPtrType) },
        { VT_BYREF | VT_DISPATCH, 0, &i4, KelData(&i4, kelVoidPtrType) },
        { VT_BYREF | VT_UNKNOWN, 0, &i4, KelData(&i4, kelVoidPtrType) },
        { VT_BYREF | VT_VOID, 0, &i4, KelData(&i4, kelVoidPtrType) },
        { VT_VARIANT, 0, nullptr, KelData() },
        { VT_BYREF | VT_VARIANT, 0, &i4, KelData() },
        { VT_DECIMAL, 0, nullptr, KelData() },
        { VT_I8, 0, nullptr, KelData() },
        { VT_LPSTR, 0, nullptr, KelData() },
        { VT_FILETIME, 0, nullptr, KelData() },
        { VT_CLSID, 0, nullptr, KelData() },
        { VT_ARRAY | VT_I4, 0, nullptr, KelData() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "vt " << c.vt);
        VARIANT v;
        VariantInit(&v);
        v.vt = c.vt;
        // byref and lVal share storage, so just one of them may be set. No row owns memory, which
        // is why these variants are not cleared.
        if (c.byref)
            v.byref = c.byref;
        else
            v.lVal = c.lVal;
        // Starts as an int, so the assignment has to replace an existing type. Starting empty, the
        // many rows that expect an empty value would pass even if the assignment did nothing.
        KelData value(kelIntType);
        value = v;
        EXPECT_EQ(value.getType(), c.expected.getType());
        EXPECT_EQ(value.words().fWord0, c.expected.words().fWord0);
    }

    // Floating kinds cannot be given through the lVal column of the table and are checked on their
    // own.
    VARIANT real;
    VariantInit(&real);
    real.vt = VT_R8;
    real.dblVal = 2.25;
    EXPECT_EQ(KelData(real), KelData(2.25));
    real.vt = VT_R4;
    real.fltVal = -1.5f;
    EXPECT_EQ(KelData(real), KelData(-1.5f));
}

namespace {

// An object of a class that the object library registers by name: it keeps
// the text it was set from.
class TextTaker : public KelProbeObject {
public:
    // Keeps a text copy of the value, which lets the test see what the conversion passed to the
    // object after that value is gone.
    void setKelData(const KelData& value) override { fText = KelString(value); }
    // Each call gives a new object that the caller has to delete; the test below does so through a
    // unique_ptr.
    static KelProbeObject* create(KelProbeObject*) { return new TextTaker; }
    KelString fText;
};

} // namespace

TEST(KelDataVariantTest, CurrencyAndDateBecomeObjectsOfTheRegisteredClassesSetFromTheirText)
{
    // The conversion finds these classes by name, so both must exist before the loop. They are
    // locals because VariantsToValues expects the same two variant kinds to give an empty value
    // when there is no such class.
    KelRTMetaObject currency(KelAtom("KelCurrency"), "KEL_TEST", KelMetaObject::kelMetaClass, sizeof(TextTaker),
                             &TextTaker::create, nullptr, nullptr, false);
    KelRTMetaObject date(KelAtom("KelDateTime"), "KEL_TEST", KelMetaObject::kelMetaClass, sizeof(TextTaker),
                         &TextTaker::create, nullptr, nullptr, false);
    CY cents {};
    // CY counts ten-thousandths, so 25000 is 2.5. The date set further down counts days from 30
    // December 1899: 36526 is 1 January 2000, and the .5 is noon.
    cents.int64 = 25000;
    struct Case {
        VARTYPE vt;
        void* byref;
        const char* text;
    };
    const Case cases[] = {
        { VT_CY, nullptr, "2.5" },
        { VT_BYREF | VT_CY, &cents, "2.5" },
        { VT_DATE, nullptr, "2000-01-01 12:00:00" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "vt " << c.vt);
        VARIANT v;
        VariantInit(&v);
        v.vt = c.vt;
        if (c.byref)
            v.byref = c.byref;
        else if (c.vt == VT_CY)
            v.cyVal = cents;
        else
            v.date = 36526.5;

        KelData value;
        value = v;
        ASSERT_EQ(value.getType(), kelProbeObjectType);
        // The value carries a plain object pointer, and the test takes over the object here.
        // Emptying the value afterwards and then reading the text shows that the object does not
        // go with the value. The dynamic_cast gives null for an object of another class, which the
        // assertion catches.
        std::unique_ptr<TextTaker> made(dynamic_cast<TextTaker*>(static_cast<KelProbeObject*>(value)));
        ASSERT_TRUE(made);
        value = KelData();
        EXPECT_EQ(std::string(made->fText), c.text);
    }
}

TEST(KelDataVariantTest, TextVariantsToValues)
{
    long live = twLiveBStrings();
    {
        // The holder frees the BSTR when the block ends, which has to happen before the live count
        // is compared.
        VariantHolder text;
        text.v.vt = VT_BSTR;
        text.v.bstrVal = SysAllocString(u"caf\u00E9");
        KelData value(text.v);
        ASSERT_EQ(value.getType(), kelStringType);
        EXPECT_EQ(textOf(value), "caf\xE9");

        VARIANT byRef;
        VariantInit(&byRef);
        byRef.vt = VT_BYREF | VT_BSTR;
        // Borrows the BSTR of the first variant. byRef owns nothing, so it is not cleared, and it
        // must not be used after text is gone.
        byRef.pbstrVal = &text.v.bstrVal;
        EXPECT_EQ(KelData(byRef), value);

        // Kinds without a value form of their own arrive as their text.
        VARIANT_BOOL flag = VARIANT_TRUE;
        VARIANT boolRef;
        VariantInit(&boolRef);
        boolRef.vt = VT_BYREF | VT_BOOL;
        boolRef.pboolVal = &flag;
        EXPECT_EQ(textOf(KelData(boolRef)), "True");

        VARIANT empty;
        VariantInit(&empty);
        empty.vt = VT_BSTR;
        // A null BSTR is a valid empty string in COM. It must arrive as a string value without
        // text, not as an empty value of kelVoidType.
        empty.bstrVal = nullptr;
        KelData none(empty);
        EXPECT_EQ(none.getType(), kelStringType);
        EXPECT_TRUE(none.isNull());
    }
    EXPECT_EQ(twLiveBStrings(), live);
}

TEST(KelDataVariantTest, RoundTrips)
{
    struct Case {
        KelData value;
        KelData back;
    };
    // Not each type survives the trip: unsigned short, int and unsigned int come back as long,
    // char as unsigned char, an atom as a string. The bits are kept, so 4294967295 returns as -1
    // and the char -3 as 253. Bool, short, float, double and string return unchanged.
    const Case cases[] = {
        { KelData(true), KelData(true) },
        { KelData(static_cast<short>(-2)), KelData(static_cast<short>(-2)) },
        { KelData(static_cast<unsigned short>(65535)), KelData(65535L) },
        { KelData(static_cast<char>(-3)), KelData(static_cast<unsigned char>(253)) },
        { KelData(-5), KelData(-5L) },
        { KelData(4294967295u), KelData(-1L) },
        { KelData(0.1f), KelData(0.1f) },
        { KelData(1e300), KelData(1e300) },
        { KelData(KelString("Text")), KelData(KelString("Text")) },
        { KelData(KelAtom("Name")), KelData(KelString("Name")) },
    };
    long live = twLiveBStrings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.getType());
        VariantHolder out;
        c.value.transformToVariant(out.v);
        KelData back(out.v);
        EXPECT_EQ(back.getType(), c.back.getType());
        EXPECT_TRUE(back == c.back);
    }
    EXPECT_EQ(twLiveBStrings(), live);
}

TEST(KelDataVariantTest, DispatchGoesThroughTheHook)
{
    static int calls;
    calls = 0;
    // The hook alone decides the result: it runs even with a null interface pointer, and the int
    // it assigns is what the constructor gives. Without a hook the same kind gives an empty value,
    // as VariantsToValues checks.
    HookScope dispatch(KelData::fVariantToDataFunc, [](KelData& value, tagVARIANT&) {
        ++calls;
        value = 9;
    });
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_DISPATCH;
    v.pdispVal = nullptr;
    EXPECT_EQ(KelData(v), KelData(9));
    EXPECT_EQ(calls, 1);
}

} // namespace
