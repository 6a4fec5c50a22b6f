// The value variant's storage rules: null and void, the type table and its
// lookups, what copies and releases do to what a value holds, the status
// flags, the object-assignment protocol and the comparison rules.
#include "keldata.hpp"

#include "atom.hpp"
#include "atom.hpp"
#include "binary.hpp"
#include "color.hpp"
#include "tests/enumtesting.hpp"
#include "kelapp.hpp"
#include "tests/keldatatesting.hpp"
#include "kelenum.hpp"
#include "reportcapture.hpp"
#include "values/keldataaccess.hpp"
#include "resseq.hpp"
#include "string.hpp"
#include "table.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

namespace {

// The atom's number narrowed to one value word, so that a test can compare it directly with what
// word 0 of a resource, enumeration or atom value holds.
std::uint32_t recordWord(const KelAtom& a)
{
    return static_cast<std::uint32_t>(kelAtomNumber(a));
}

// Builds a value straight from its two words and a type code. The tests use it for bit patterns
// that the typed constructors don't offer, such as a boolean whose set bit lies outside its one
// byte.
KelData raw(KelType t, std::uint32_t word0, std::uint32_t word1 = 0)
{
    KelData d(KelResourceData { word0, word1 }, t);
    return d;
}

// Word 0 of a string value is the address of its text node. Widening a 32-bit word back to a
// pointer finds the node only if its address fits in 32 bits, and the answer means something only
// for a value of string type.
KelString::Node* nodeOf(const KelData& d)
{
    return reinterpret_cast<KelString::Node*>(static_cast<std::uintptr_t>(d.words().fWord0));
}

TEST(KelDataTest, NullAndVoid)
{
    // Null and valid are separate questions. The default value is void, so it is null and holds no
    // valid data; an int 0 is just as null, because its bytes are zero, yet its data is valid.
    KelData none;
    EXPECT_TRUE(none.isNull());
    EXPECT_FALSE(none.isDataValid());
    EXPECT_EQ(none.getType(), kelVoidType);

    KelData zero(0);
    EXPECT_TRUE(zero.isNull());
    EXPECT_TRUE(zero.isDataValid());
    EXPECT_EQ(zero.getType(), kelIntType);

    KelData font(kelFontType);
    EXPECT_EQ(font.words().fWord0, recordWord(KEL_NIL_ATOM)) << "a resource starts with the nil name";
    EXPECT_EQ(font.words().fWord1, 0u);
    EXPECT_FALSE(font.isNull());

    // Only the bytes of the type's size count.
    EXPECT_TRUE(raw(kelBooleanType, 0x100).isNull());
    // The single set bit of 0x10000 is bit 16, just above the two bytes a short occupies, so the
    // value still reads as null.
    EXPECT_TRUE(raw(kelShortType, 0x10000).isNull());
    // An enumeration value occupies both words, so a 1 in the second is enough to make it non-null
    // although the first is zero.
    EXPECT_FALSE(raw(kelEnumType, 0, 1).isNull());
    EXPECT_TRUE(raw(kelLastType, 5).isNull()) << "a type of size 0 is always null";
}

TEST(KelDataTest, LayoutOfTheNumbers)
{
    struct Case {
        KelData value;
        KelType type;
        std::uint32_t word0;
        std::uint32_t word1;
    };
    // The expected words of the double come from its own bytes, so the case states that the value
    // keeps the number's memory image, without spelling out a bit pattern.
    double half = 0.5;
    std::uint32_t halfWords[2];
    std::memcpy(halfWords, &half, sizeof half);
    // Negative numbers narrower than a word are stored without sign extension: char -1 gives 0xFF
    // and short -2 gives 0xFFFE, with the upper bits zero. A long takes one word, so -5L is
    // 0xFFFFFFFB and word 1 stays 0. A colour puts its first component in the lowest byte: 0x10,
    // 0x20, 0x30 becomes 0x302010.
    const Case cases[] = {
        { KelData(true), kelBooleanType, 1, 0 },
        { KelData(static_cast<char>(-1)), kelCharType, 0xFF, 0 },
        { KelData(static_cast<unsigned char>(200)), kelUCharType, 200, 0 },
        { KelData(static_cast<short>(-2)), kelShortType, 0xFFFE, 0 },
        { KelData(static_cast<unsigned short>(65535)), kelUShortType, 0xFFFF, 0 },
        { KelData(-1), kelIntType, 0xFFFFFFFF, 0 },
        { KelData(7u), kelUIntType, 7, 0 },
        { KelData(-5L), kelLongType, 0xFFFFFFFB, 0 },
        { KelData(9ul), kelULongType, 9, 0 },
        { KelData(1.0f), kelFloatType, 0x3F800000, 0 },
        { KelData(half), kelDoubleType, halfWords[0], halfWords[1] },
        { KelData(KelColor(0x10, 0x20, 0x30)), kelColorType, 0x302010, 0 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.getType(), c.type);
        EXPECT_EQ(c.value.words().fWord0, c.word0) << c.type;
        EXPECT_EQ(c.value.words().fWord1, c.word1) << c.type;
    }
}

// Styles, colours and 32-bit sets also convert to integers: each must still
// be stored under its own code, by construction and by assignment alike.
TEST(KelDataTest, ValueClassesKeepTheirOwnCodes)
{
    const KelAtom name("Bitmaps");
    KelResourceSeq bitmaps;
    bitmaps.fName = name;
    bitmaps.fType = kelBitmapType;
    Kel32BitArray bits;
    // The argument is a mask and not a bit index: setting 0x81 turns on bits 0 and 7, which is the
    // word expected below.
    bits.set(0x81L);
    struct Case {
        const char* what;
        KelData made;
        KelData assigned;
        KelType type;
        std::uint32_t word0;
        std::uint32_t word1;
    };
    // Assigns over a value that already holds a text, so the assignment has to replace both the
    // old words and the old type code. The generic parameter keeps the argument's own class, and
    // overload resolution on `d = value` sees that class rather than an integer.
    auto assigned = [](auto value) {
        KelData d(KelString("released first"));
        d = value;
        return d;
    };
    // The two-word kinds keep their name in word 0. The enumeration's number goes into word 1, -4
    // as 0xFFFFFFFC, and a resource sequence puts the type code of its resources there. A style
    // uses 16 bits, so -2 becomes 0xFFFE with nothing above it.
    const Case cases[] = {
        { "style", KelData(KelTableStyle(-2)), assigned(KelTableStyle(-2)), kelStyleType, 0xFFFE, 0 },
        { "enum", KelData(KelEnum(name, -4)), assigned(KelEnum(name, -4)), kelEnumType, recordWord(name), 0xFFFFFFFC },
        { "resource sequence", KelData(bitmaps), assigned(bitmaps), kelResourceSeqType, recordWord(name),
          kelBitmapType },
        { "colour", KelData(KelColor(1, 2, 3)), assigned(KelColor(1, 2, 3)), kelColorType, 0x030201, 0 },
        { "32-bit set", KelData(bits), assigned(bits), kel32BitArrayType, 0x81, 0 },
        { "atom", KelData(name), assigned(name), kelAtomType, recordWord(name), 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const KelData* d : { &c.made, &c.assigned }) {
            EXPECT_EQ(d->getType(), c.type);
            EXPECT_EQ(d->words().fWord0, c.word0);
            EXPECT_EQ(d->words().fWord1, c.word1);
        }
    }

    // Reading back has to restore the sign that storage dropped: the word 0xFFFE must come out as
    // -2 and not as 65534. The lines below make the same round trip for the enumeration and the
    // resource sequence.
    EXPECT_EQ(static_cast<short>(static_cast<KelTableStyle>(KelData(KelTableStyle(-2)))), -2);
    const KelEnum e = KelData(KelEnum(name, -4));
    EXPECT_EQ(e.type(), static_cast<_KelAtomRecord*>(name));
    EXPECT_EQ(e.value(), -4);
    const KelResourceSeq seq = KelData(bitmaps);
    EXPECT_EQ(seq.name(), name);
    EXPECT_EQ(seq.type(), kelBitmapType);

    static_assert(!std::is_constructible_v<KelData, KelPoint> && !std::is_assignable_v<KelData&, KelPoint>,
                  "a point has no value code and must not pass as its packed number");
}

TEST(KelDataTypeInfoTest, Lookups)
{
    // Several rows answer to this tag, and the lookup gives the one with the lowest index.
    // Reordering the rows would change the result.
    EXPECT_EQ(KelDataTypeInfo::findTypeIndexFromTag("eStr"), kelStringType) << "23 before 24 to 29";
    EXPECT_EQ(KelDataTypeInfo::findTypeIndexFromTag("e32b"), kel32BitArrayType);
    EXPECT_EQ(KelDataTypeInfo::findTypeIndexFromTag("eLast!!!"), KelDataTypeInfo::kNotFound)
        << "the sentinel is not searched";
    EXPECT_EQ(KelDataTypeInfo::findTypeIndexFromTag("nope"), KelDataTypeInfo::kNotFound);

    // One row can be found under two spellings, the plain C++ name and the class name.
    EXPECT_EQ(KelDataTypeInfo::findTypeIndexFromName("bool"), kelBooleanType);
    EXPECT_EQ(KelDataTypeInfo::findTypeIndexFromName("KelBoolean"), kelBooleanType);
    // A row that is found and a row that is missing give different answers. This name has a row,
    // whose base is 0, the void code, while an unknown name further down gives kelLastType.
    EXPECT_EQ(KelDataTypeInfo::typeFromTypeName("long double"), kelVoidType) << "row 12 has base 0";
    EXPECT_EQ(KelDataTypeInfo::typeFromTypeName("KelString"), kelStringType);
    // The sentinel's own name gives kelLastType too, so a caller can't tell it from a name that
    // isn't in the table.
    EXPECT_EQ(KelDataTypeInfo::typeFromTypeName("Illegal"), kelLastType);
    EXPECT_EQ(KelDataTypeInfo::typeFromTypeName("no such type"), kelLastType);

    EXPECT_EQ(KelDataTypeInfo::findTypeIndexFromAtom(KEL_NIL_ATOM), kelColorType);
    EXPECT_EQ(KelDataTypeInfo::typeFromAtom(KelAtom("KelNum<double>")), kelDoubleType);
    EXPECT_EQ(KelDataTypeInfo::typeFromAtom(KelAtom("KelString")), kelStringType);
    EXPECT_EQ(KelDataTypeInfo::typeFromAtom(KelAtom("seq")), kelSeqType);
    // A class without a row of its own can still map to a value type: a file path is carried as a
    // string, while KelTable maps to none and gives kelLastType.
    EXPECT_EQ(KelDataTypeInfo::typeFromAtom(KelAtom("KelFilePath")), kelStringType);
    EXPECT_EQ(KelDataTypeInfo::typeFromAtom(KelAtom("KelTable")), kelLastType);

    // A registered enumeration's name names the enumeration type; a class's
    // name does not.
    enumtesting::EnumerationMO direction("TypeTestDirection", { { "North", nullptr, 0 } });
    // Differs from the enumeration above in its kind, kelMetaClass, and in having no entries.
    // Being registered under a name is therefore not enough for the lookup to answer kelEnumType.
    enumtesting::EnumerationMO plainClass("TypeTestClass", {}, 0, KelMetaObject::kelMetaClass);
    EXPECT_EQ(KelDataTypeInfo::typeFromAtom(KelAtom("TypeTestDirection")), kelEnumType);
    EXPECT_EQ(KelDataTypeInfo::typeFromAtom(KelAtom("TypeTestClass")), kelLastType);

    EXPECT_STREQ(KelDataTypeInfo::tagFromType(kelProbeObjectType), "ProbObj");
    EXPECT_EQ(KelDataTypeInfo::sizeFromType(kelEnumType), 8);
    EXPECT_EQ(KelDataTypeInfo::atomFromType(kelBitmapType), KelAtom("KelBitmap"));
    EXPECT_STREQ(KelData(kelVoidType).getPrettyTypeName(), "<void>");
}

TEST(KelDataTypeInfoTest, AnInvalidCodeGivesTheVoidRow)
{
    // Has to exist before the lookup, since the report is made during the call.
    ReportCapture capture;
    KelDataTypeInfo& row = KelDataTypeInfo::typeInfoFromType(static_cast<KelType>(99));
    // Compares addresses, so the fallback must be row 0 itself and not a copy of it. This holds
    // with or without KEL_DEBUG; the report is expected only when it is defined.
    EXPECT_EQ(&row, &KelDataTypeInfo::typeInfoFromIndex(0));
#ifdef KEL_DEBUG
    ASSERT_EQ(capture.all().size(), 1u);
    EXPECT_NE(capture.all()[0].detail.find("invalid type 99"), std::string::npos);
#endif
}

TEST(KelDataTest, StringValuesShareTheirNode)
{
    KelString text("shared");
    KelData first(text);
    ASSERT_EQ(first.getType(), kelStringType);
    KelString::Node* node = nodeOf(first);
    ASSERT_NE(node, nullptr);
    // Starting from a base of 2, the count goes to 3 with the copy, back to 2 when `first` takes a
    // number, and to 1 when the copy dies, which leaves `text` as the last holder.
    int base = node->refCount;  // the string and the value
    {
        KelData copy(first);
        EXPECT_EQ(nodeOf(copy), node);
        EXPECT_EQ(node->refCount, base + 1);
        first = KelData(3);
        EXPECT_EQ(node->refCount, base) << "releasing the first keeps the text alive";
        EXPECT_STREQ(node->text(), "shared");
    }
    EXPECT_EQ(node->refCount, base - 1);

    // Assignment and construction treat a string pointer differently. Assignment stores the text
    // and shares its node, and a null pointer gives a null value of string type. The constructor
    // keeps the pointer itself under kelStringPtrType.
    KelData fromPointer;
    fromPointer = &text;
    EXPECT_EQ(fromPointer.getType(), kelStringType) << "assigning a string pointer stores its text";
    EXPECT_EQ(nodeOf(fromPointer), node);
    KelData nullString;
    nullString = static_cast<const KelString*>(nullptr);
    EXPECT_EQ(nullString.getType(), kelStringType);
    EXPECT_TRUE(nullString.isNull());
    EXPECT_EQ(KelData(&text).getType(), kelStringPtrType) << "the constructor keeps the pointer";
}

// A number stored over a value that holds a text gives the text up, in
// every integer width, and keeps only its own words and code.
TEST(KelDataTest, AnIntegerStoredOverATextReleasesIt)
{
    KelString text("held");
    // The temporary value dies at the end of this statement, but `text` still holds the node, so
    // the pointer stays good. The base count read next therefore no longer includes the temporary.
    const KelString::Node* node = nodeOf(KelData(text));
    const int base = node->refCount;
    // Each `store` is a lambda without captures, held as a plain function pointer. The type of the
    // literal inside it selects the assignment for that integer width.
    struct Case {
        const char* name;
        void (*store)(KelData&);
        KelType type;
        std::uint32_t word;
    };
    const Case cases[] = {
        { "bool", [](KelData& d) { d = true; }, kelBooleanType, 1 },
        { "char", [](KelData& d) { d = static_cast<char>(-1); }, kelCharType, 0xFF },
        { "unsigned short", [](KelData& d) { d = static_cast<unsigned short>(65535); }, kelUShortType, 0xFFFF },
        { "int", [](KelData& d) { d = -2; }, kelIntType, 0xFFFFFFFE },
        { "long", [](KelData& d) { d = 7L; }, kelLongType, 7 },
        { "unsigned long", [](KelData& d) { d = 4294967295ul; }, kelULongType, 0xFFFFFFFF },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelData value(text);
        // Sets a flag first, so that the raw type check below has something to catch if the store
        // failed to clear it.
        value.error(true);
        ASSERT_EQ(node->refCount, base + 1);
        c.store(value);
        EXPECT_EQ(node->refCount, base) << "the text is released";
        // The raw type includes the flag bits, so equality with the bare code shows that none of
        // them is left.
        EXPECT_EQ(value.getRawType(), static_cast<std::uint32_t>(c.type)) << "no flag stays";
        EXPECT_EQ(value.words().fWord0, c.word);
        EXPECT_EQ(value.words().fWord1, 0u);
    }
}

TEST(KelDataTest, ABorrowedNodeIsCopiedNotShared)
{
    // A node as the binary table reader leaves it: owned by its buffer.
    alignas(4) unsigned char buffer[4 + 4] = {};
    // The eight bytes are four for the node's header and four for "abc" with its terminator.
    auto* borrowed = reinterpret_cast<KelString::Node*>(buffer);
    // A count of -1 marks a node that its buffer owns. Values must not count such a node or free
    // it, so taking it in means copying the text.
    borrowed->refCount = -1;
    borrowed->length = 3;
    std::memcpy(borrowed->text(), "abc", 4);

    {
        KelData copy;
        // Storing the borrowed address does not keep it: the value allocates a node with a count
        // of 1, held by this value alone. That lets the value outlive the buffer.
        copy.setTypeValue(kelStringType, KelUnion { static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(borrowed)), 0 });
        ASSERT_NE(nodeOf(copy), borrowed) << "the copy got a node of its own";
        EXPECT_EQ(nodeOf(copy)->refCount, 1);
        EXPECT_STREQ(nodeOf(copy)->text(), "abc");
    }
    // Checked after the copy has been destroyed, so it covers the release as well as the store.
    EXPECT_EQ(borrowed->refCount, -1) << "the borrowed node was never counted";
}

TEST(KelDataTest, PointersAreSharedAndOnlyDeepCopiesOwn)
{
    unsigned char bytes[] = { 1, 2, 3 };
    KelBinary blob(bytes, 3);
    {
        // Both values point at a blob on the stack and are gone by the end of the block. Had
        // either release deleted the blob, the length check after the block would be reading a
        // destroyed object.
        KelData a(&blob);
        KelData b(a);
        EXPECT_EQ(b.getPtr(), &blob);
    }
    EXPECT_EQ(blob.getLength(), 3) << "plain copies leave the blob alone";

    KelData shared(&blob);
    // A deep copy makes a second blob, and an ordinary release won't free it, because plain values
    // don't own what they point at. It has to be ended with deepDelete, which also turns the value
    // void so that the dead pointer can't be used again.
    KelData deep = shared.deepCopy();
    ASSERT_NE(deep.getPtr(), &blob);
    EXPECT_EQ(static_cast<KelBinary*>(deep.getPtr())->getLength(), 3);
    deep.deepDelete();
    EXPECT_TRUE(deep.isNull());
    EXPECT_EQ(deep.getType(), kelVoidType);
    EXPECT_EQ(shared.getPtr(), &blob);

    // The target's int is replaced, type code included. The new blob then belongs to `into` and
    // needs its own deepDelete.
    KelData into(5);
    shared.deepCopyInto(into);
    EXPECT_EQ(into.getType(), kelBinaryType);
    EXPECT_NE(into.getPtr(), &blob);
    into.deepDelete();
}

TEST(KelDataTest, CopiesAndReleasesBalanceTheReferences)
{
    CountedObject object;
    ObjectRow row(kelObjectType);
    // `during` is the object's count after the case has run but while `held` may still hold it.
    // `calls` lists the hook runs in the order duplicate, deep duplicate, release, deep release.
    struct Case {
        const char* name;
        void (*run)(KelData& held, CountedObject& object);
        unsigned long during;
        RowCounts calls;
    };
    // In the assignment case the first `c = held` duplicates once, the second releases the old
    // reference and duplicates again, and the end of `c` releases the last: two of each. In the
    // deep copy into case, the copy `c` is released when it is overwritten and its replacement
    // when `c` dies, giving two releases. In the moved case the source turns void, so a single
    // release happens and the object's count falls to 0.
    const Case cases[] = {
        { "copy", [](KelData& held, CountedObject& o) { KelData c(held); EXPECT_EQ(o.fRefs, 2u); }, 1,
          { 1, 0, 1, 0 } },
        { "assignment", [](KelData& held, CountedObject&) { KelData c(1); c = held; c = held; }, 1,
          { 2, 0, 2, 0 } },
        { "self-assignment", [](KelData& held, CountedObject&) { held = held; }, 1, { 0, 0, 0, 0 } },
        { "deep copy", [](KelData& held, CountedObject&) { KelData c = held.deepCopy(); c.deepDelete(); }, 1,
          { 0, 1, 0, 1 } },
        { "deep copy into", [](KelData& held, CountedObject&) { KelData c(held); held.deepCopyInto(c); }, 1,
          { 1, 1, 2, 0 } },
        { "same-type conversion", [](KelData& held, CountedObject&) { KelData c = held.transformToType(kelObjectType); },
          1, { 1, 0, 1, 0 } },
        { "replaced by a number", [](KelData& held, CountedObject&) { held = 3; held = KelData(kelObjectType); }, 0,
          { 0, 0, 1, 0 } },
        { "type reset", [](KelData& held, CountedObject&) { held.setType(kelObjectType); }, 0, { 0, 0, 1, 0 } },
        { "moved", [](KelData& held, CountedObject&) { KelData c(std::move(held)); }, 0, { 0, 0, 1, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            KelData held(&object, kelObjectType);
            ASSERT_EQ(object.fRefs, 1u);
            // Cleared after `held` is built and read before it is destroyed, so the numbers cover
            // the case alone. Moving either step would add the calls made for `held` itself.
            ObjectRow::counts() = {};
            c.run(held, object);
            EXPECT_EQ(object.fRefs, c.during);
            RowCounts n = ObjectRow::counts();
            EXPECT_EQ(n.duplicate, c.calls.duplicate);
            EXPECT_EQ(n.deepDuplicate, c.calls.deepDuplicate);
            EXPECT_EQ(n.release, c.calls.release);
            EXPECT_EQ(n.deepRelease, c.calls.deepRelease);
        }
        // With `held` gone too, the object must be back at 0, which shows that no case left a
        // reference behind or released one twice.
        EXPECT_EQ(object.fRefs, 0u);
    }
}

// Every kind of value a list's rows pass, through each way a value is copied,
// moved and released: what it holds is counted once for each value that holds
// it, before and after, whichever path (in line or not) the kind takes.
TEST(KelDataTest, EachKindCountsWhatItHoldsThroughCopiesMovesAndReleases)
{
    // Locals are destroyed in reverse order. Declared before `kinds`, the row and the two objects
    // are still there when the values in that array are released.
    ObjectRow row(kelObjectType);
    CountedObject object;
    CountedObject otherObject;
    KelString text("held");
    KelString otherText("other");
    struct Kind {
        const char* name;
        KelData value;
        KelData other;  // a second value of the kind, which assignments replace
        int counted;    // 1 when a value holding it counts it
        long (*count)(const KelData&);
    };
    auto none = [](const KelData&) { return 0L; };
    auto objectCount = [](const KelData& d) {
        return static_cast<long>(static_cast<CountedObject*>(d.getPtr())->fRefs);
    };
    auto nodeCount = [](const KelData& d) { return static_cast<long>(nodeOf(d)->refCount); };
    // The probe object kind is built from raw words and has `counted` 0, although it points at an
    // object. Its count is still read through objectCount, so the checks require that count to
    // stay unchanged through each operation.
    Kind kinds[] = {
        { "void", KelData(), KelData(), 0, none },
        { "int", KelData(5), KelData(6), 0, none },
        { "double", KelData(2.5), KelData(-1.0), 0, none },
        { "counted object", KelData(&object, kelObjectType), KelData(&otherObject, kelObjectType), 1, objectCount },
        { "probe object", KelData(raw(kelProbeObjectType, KelDataAccess::pointerWord(&object))),
          KelData(raw(kelProbeObjectType, KelDataAccess::pointerWord(&otherObject))), 0, objectCount },
        { "string", KelData(text), KelData(otherText), 1, nodeCount },
    };
    using Target = std::optional<KelData>;
    // The result may live in `target`, `other` or `held`, which is why `run` answers a reference.
    // `target` belongs to the caller, so a value placed in it is still alive, and still counted,
    // when the checks run.
    struct Operation {
        const char* name;
        // Runs on a copy `held` of the kind's value and a copy `other` of its
        // other value; answers the value that holds the kind's value now.
        const KelData& (*run)(KelData& held, KelData& other, std::optional<KelData>& target);
        int more;          // further counts of the kind's value while `target` lives
        int otherLess;     // counts the other value lost
        bool heldIsVoid;   // the source was moved from
    };
    // `*&h` names the same object as `h`, which makes these entries true self-assignments. Moving
    // a value over itself must leave it intact, so that entry alone among the moves has heldIsVoid
    // false.
    const Operation operations[] = {
        { "copied", [](KelData& h, KelData&, Target& t) -> const KelData& { return t.emplace(h); }, 1, 0, false },
        { "assigned over a number", [](KelData& h, KelData&, Target& t) -> const KelData& { return t.emplace(4) = h; },
          1, 0, false },
        { "assigned over its kind", [](KelData& h, KelData& o, Target&) -> const KelData& { return o = h; }, 1, 1, false },
        { "assigned over itself", [](KelData& h, KelData&, Target&) -> const KelData& { return h = *&h; }, 0, 0, false },
        { "moved", [](KelData& h, KelData&, Target& t) -> const KelData& { return t.emplace(std::move(h)); }, 0, 0, true },
        { "moved over a number", [](KelData& h, KelData&, Target& t) -> const KelData& { return t.emplace(4) = std::move(h); },
          0, 0, true },
        { "moved over its kind", [](KelData& h, KelData& o, Target&) -> const KelData& { return o = std::move(h); },
          0, 1, true },
        { "moved over itself", [](KelData& h, KelData&, Target&) -> const KelData& { return h = std::move(*&h); },
          0, 0, false },
    };
    for (const Kind& k : kinds) {
        // The base already includes the count held by the kind's own value in the array. Each copy
        // made below is measured on top of it.
        const long base = k.count(k.value);
        const long otherBase = k.count(k.other);
        for (const Operation& op : operations) {
            SCOPED_TRACE(std::string(k.name) + ", " + op.name);
            {
                KelData held(k.value);
                KelData other(k.other);
                Target target;
                ASSERT_EQ(k.count(held), base + k.counted);
                const KelData& now = op.run(held, other, target);
                EXPECT_EQ(now.getRawType(), k.value.getRawType());
                EXPECT_EQ(now.words().fWord0, k.value.words().fWord0);
                EXPECT_EQ(now.words().fWord1, k.value.words().fWord1);
                // Traced for the string kind with a base of 2, for `text` and the array's value:
                // `held` makes 3, and a copy into `target` makes 4, which is 2 + 1 * (1 + 1). A
                // move adds nothing and stays at 3.
                EXPECT_EQ(k.count(now), base + k.counted * (1 + op.more));
                // `other` adds one to its base until an operation overwrites it. An assignment or
                // a move over the same kind gives that count back, so the factor (1 - 1) leaves
                // the bare base.
                EXPECT_EQ(k.count(k.other), otherBase + k.counted * (1 - op.otherLess));
                // A moved-from value turns void, for plain numbers as well. The second half of the
                // condition covers the void kind, whose source is void after each operation.
                EXPECT_EQ(held.getType() == kelVoidType, op.heldIsVoid || k.value.getType() == kelVoidType);
            }
            EXPECT_EQ(k.count(k.value), base) << "released as often as counted";
            EXPECT_EQ(k.count(k.other), otherBase);
        }
    }
}

// A null value of a row that may hold something: neither a copy nor an
// assignment over it runs a hook, while the destructor leaves the null test
// to the release hook.
TEST(KelDataTest, ANullObjectValueRunsOnlyTheDestructorsRelease)
{
    ObjectRow row(kelObjectType);
    struct Case {
        const char* name;
        void (*run)(const KelData& null);
        RowCounts calls;
    };
    // Most cases end with the value null or holding a number, so that its destructor runs no hook
    // and the counts show the named step alone. The released case leaves that out and gets exactly
    // one release call, even though there is nothing to release. deleteData, in contrast, tests
    // for null itself and makes no call.
    const Case cases[] = {
        { "copied", [](const KelData& n) { KelData c(n); c.makeNull(); }, { 0, 0, 0, 0 } },
        { "assigned over a number", [](const KelData& n) { KelData t(5); t = n; t.makeNull(); }, { 0, 0, 0, 0 } },
        { "a number assigned over it", [](const KelData& n) { KelData t(n); const KelData five(5); t = five; }, { 0, 0, 0, 0 } },
        { "a number stored over it", [](const KelData& n) { KelData t(n); t = 3; }, { 0, 0, 0, 0 } },
        { "moved over", [](const KelData& n) { KelData t(n); t = KelData(7); }, { 0, 0, 0, 0 } },
        { "released", [](const KelData& n) { KelData c(n); }, { 0, 0, 1, 0 } },
        { "deleted", [](const KelData& n) { KelData c(n); c.deleteData(); }, { 0, 0, 0, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelData null;
        // Zero words under the object's type code give a value that is null but still typed, which
        // a default value, being void, would not provide.
        null.setTypeValue(kelObjectType, KelUnion {});
        ASSERT_TRUE(null.isNull());
        ObjectRow::counts() = {};
        c.run(null);
        RowCounts n = ObjectRow::counts();
        EXPECT_EQ(n.duplicate, c.calls.duplicate);
        EXPECT_EQ(n.release, c.calls.release);
        null.makeNull();
    }
}

// Copies of plain values run no hook; the rows another library fills must
// still have theirs run, the first of them next to the last plain code.
TEST(KelDataTest, RowsOtherLibrariesFillRunTheirHooksOnCopyAssignmentAndRelease)
{
    // `objectWord` tells which word holds the object's address: resources keep their name in word
    // 0 and the object in word 1, while an object value has its pointer in word 0.
    struct Case {
        KelType type;
        int objectWord;
    };
    const Case cases[] = {
        { kelFontType, 1 }, { kelBitmapType, 1 }, { kelIconType, 1 }, { kelCursorType, 1 }, { kelObjectType, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(KelDataTypeInfo::tagFromType(c.type));
        CountedObject object;
        // Generic because ResourceRow and ObjectRow are separate types. Both offer counts(), which
        // is what the body needs from them.
        auto run = [&](auto& row) {
            const auto address = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&object));
            KelUnion words;
            (c.objectWord ? words.fWord1 : words.fWord0) = address;
            {
                KelData held(raw(c.type, words.fWord0, words.fWord1));
                // `held` was built from raw words, so its reference is entered by hand. The hook
                // counts are cleared here as well, which leaves out the calls made while building
                // it.
                object.fRefs = 1;
                row.counts() = {};
                KelData copy(held);
                KelData assigned(7);
                assigned = held;
                EXPECT_EQ(object.fRefs, 3u);
                assigned = 8;
                EXPECT_EQ(object.fRefs, 2u);
            }
            // Two duplicates, for `copy` and `assigned`, take the count from 1 to 3. Three
            // releases, for `assigned = 8` and the ends of `copy` and `held`, bring it back to 0.
            EXPECT_EQ(row.counts().duplicate, 2);
            EXPECT_EQ(row.counts().release, 3);
            EXPECT_EQ(object.fRefs, 0u);
        };
        if (c.objectWord) {
            ResourceRow row(c.type);
            run(row);
        } else {
            ObjectRow row(c.type);
            run(row);
        }
    }
}

TEST(KelDataTest, ProbeObjectsDeepCopyAndDeleteUnlessInline)
{
    // copy() of the root has no meta-object to copy with yet; a heap object
    // is freed by the deep release, an inline one is left alone.
    CountedObject inlineObject;
    KelData onStack(raw(kelProbeObjectType, static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&inlineObject))));
    ASSERT_TRUE(inlineObject.isInline());
    // A deep delete always resets the value, but frees the object only if it is not inline.
    // Freeing this one would hand a stack address to the heap.
    onStack.deepDelete();
    EXPECT_TRUE(onStack.isNull());

    auto* heap = new CountedObject;
    ASSERT_FALSE(heap->isInline());
    KelData owned(raw(kelProbeObjectType, static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(heap))));
    // `heap` is left pointing at freed storage, so the check that follows looks at the value and
    // not at the object.
    owned.deepDelete();  // a leak or double free shows under the sanitizers
    EXPECT_EQ(owned.getType(), kelVoidType);
}

TEST(KelDataTest, StatusFlags)
{
    KelData v(5);
    v.readOnly(true);
    v.error(true);
    EXPECT_TRUE(v.readOnly());
    EXPECT_TRUE(v.error());
    EXPECT_EQ(v.getType(), kelIntType);
    // The flags share a word with the type code. Bits 13 and 14 add 0x6000 to the int's code, and
    // getType() masks them off, which is why the type above still reads as an int.
    EXPECT_EQ(v.getRawType(), kelIntType | (1u << 13) | (1u << 14));
    KelData copy(v);
    EXPECT_EQ(copy.getRawType(), v.getRawType()) << "copies keep the flags";
    EXPECT_TRUE(copy == KelData(5)) << "comparison ignores the flags";

    // Clearing isn't selective: lifting read-only also drops the error flag set earlier. Code that
    // wants to keep another flag has to set it again afterwards.
    v.readOnly(false);
    EXPECT_FALSE(v.readOnly());
    EXPECT_FALSE(v.error()) << "clearing any flag clears all three";
    v.undetermined(true);
    v = 6;
    EXPECT_FALSE(v.undetermined()) << "storing a value clears the flags";
}

TEST(KelDataTest, ObjectAssignment)
{
    CountedObject object;
    KelData v(12);
    // Assigning an object takes one reference on it, whereas copying the resulting value takes
    // none. The count therefore follows assignments of the object, not the number of values that
    // point at it.
    v = &object;
    EXPECT_EQ(v.getType(), kelProbeObjectType) << "the int was released, the object wrote itself";
    EXPECT_EQ(v.getPtr(), &object);
    EXPECT_EQ(object.fRefs, 1u);

    v = &object;
    EXPECT_EQ(object.fRefs, 1u) << "the same object again changes nothing";
    {
        KelData copy(v);
        EXPECT_EQ(object.fRefs, 1u) << "copying a probe-object value never counts";
    }
    CountedObject other;
    // Assigning by reference works as assigning by pointer does. The value moves on to the new
    // object without releasing the old one, whose count stays at 1.
    v = other;
    EXPECT_EQ(v.getPtr(), &other);
    EXPECT_EQ(other.fRefs, 1u);
    EXPECT_EQ(object.fRefs, 1u) << "the reference taken stays with the object";

    KelData fromNull(static_cast<const KelProbeObject*>(nullptr));
    EXPECT_EQ(fromNull.getType(), kelProbeObjectType);
    EXPECT_TRUE(fromNull.isNull());
}

TEST(KelDataTest, Comparison)
{
    struct Case {
        KelData a;
        KelData b;
        bool equal;
        bool less;
        bool lessOrEqual;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    KelAtom x("x");
    // Values of different types are never converted: int 1 and float 1.0f are unequal, and the int
    // sorts first. Unsigned integers are ordered by their bits read as signed, so 4294967295u
    // counts as -1 and sorts below 2u, and the unsigned char 200 counts as -56 and sorts below
    // 100. Strings compare without regard to case, and a null string equals an empty one. In the
    // enumeration case 0x100 begins with byte 0x00 and 0x01 with byte 0x01, so the first is less.
    const Case cases[] = {
        { KelData(static_cast<short>(-1)), KelData(static_cast<short>(1)), false, true, true },
        { KelData(2u), KelData(4294967295u), false, false, false },
        { KelData(1), KelData(1.0f), false, true, true },
        { KelData(1.0f), KelData(1), false, false, false },
        { KelData(static_cast<char>(-1)), KelData(static_cast<char>(1)), false, true, true },
        { KelData(static_cast<unsigned char>(200)), KelData(static_cast<unsigned char>(100)), false, true, true },
        { KelData(2.5), KelData(2.5), true, false, true },
        { KelData(-0.0), KelData(0.0), true, false, true },
        { KelData(nan), KelData(1.0f), true, true, true },
        { KelData(KelString("ABC")), KelData(KelString("abc")), true, false, true },
        { KelData(KelString("abc")), KelData(KelString("abd")), false, true, true },
        { KelData(KelString()), KelData(KelString("a")), false, true, true },
        { KelData(kelStringType), KelData(KelString("")), true, false, true },
        { raw(kelEnumType, 1, 2), raw(kelEnumType, 1, 2), true, false, true },
        // Byte-wise: the low byte of word 0 comes first.
        { raw(kelEnumType, 0x100, 0), raw(kelEnumType, 0x01, 0), false, true, true },
        { KelData(x), KelData(x), true, false, true },
        { KelData(), KelData(kelVoidType), true, false, true },
        { KelData(kelLastType), KelData(kelLastType), true, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "codes " << c.a.getType() << " and " << c.b.getType());
        // The table gives results for ==, < and <=. The other operators are held to their
        // negations: != to ==, > to <= and >= to <.
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
        EXPECT_EQ(c.a < c.b, c.less);
        EXPECT_EQ(c.a <= c.b, c.lessOrEqual);
        EXPECT_EQ(c.a > c.b, !c.lessOrEqual);
        EXPECT_EQ(c.a >= c.b, !c.less);
    }
}

TEST(KelDataTest, AccessByType)
{
    KelBinary blob;
    // The real object depends on the type: a pointer value answers what it points at, an
    // enumeration answers word 1, where its number is, past the name, and a plain number answers
    // its own storage.
    EXPECT_EQ(KelData(&blob).realObjectAddress(), &blob);
    KelData en(raw(kelEnumType, 1, 2));
    EXPECT_EQ(en.realObjectAddress(), &en.words().fWord1);
    KelData number(3);
    EXPECT_EQ(number.realObjectAddress(), number.dataAddress());
    EXPECT_EQ(number.getTypedPtr(kelIntType, true), nullptr);

    unsigned char out[8] = {};
    // The short's bytes come out low byte first, 0x34 and then 0x12, and the third byte of the
    // zeroed buffer is still 0.
    KelData(static_cast<short>(0x1234)).exportData(out);
    EXPECT_EQ(out[0], 0x34);
    EXPECT_EQ(out[1], 0x12);
    EXPECT_EQ(out[2], 0);
}

TEST(KelDataTest, DrawScriptsReportCopiesAndReleases)
{
    ReportCapture capture;
    {
        // The inner block ends both values before the reports are read. Creating the first value
        // reports nothing; the copy and the two destructors account for the three entries, in that
        // order.
        KelData script(kelDrawScriptType);
        KelData copy(script);
    }
#ifdef KEL_DEBUG
    EXPECT_EQ(capture.conditions(),
              (std::vector<std::string> { "copyKelDrawScript()", "deleteKelDrawScript()", "deleteKelDrawScript()" }));
#endif
}

} // namespace
