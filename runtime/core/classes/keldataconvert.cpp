// Conversions of values: the cast matrix, the core's convert hook, the typed
// read operators, the extraction of atoms and objects, and the mapping
// between values and OLE automation VARIANTs.
#include "keldata.hpp"

#include "binary.hpp"
#include "values/keldataaccess.hpp"
#include "keldebug.hpp"
#include "kelenum.hpp"
#include "metaobj.hpp"
#include "probeobj.hpp"
#include "resseq.hpp"
#include "string.hpp"
#include "table.hpp"

#include <platform/ole.hpp>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

namespace {

// --- the cast matrix --------------------------------------------------------------

struct Range {
    // Both ends belong to the range, so { 13, 13 } names the single code 13. A negative `first`
    // marks an unused slot.
    int first;
    int last;
};

// Source codes first..last may be converted to the listed target ranges (and
// to their own code when `itself`).
struct MatrixRow {
    int first;
    int last;
    bool itself;
    // A row with fewer than six ranges must be filled up with kNone. An entry left out would be
    // zero-initialised to { 0, 0 }, which buildMatrix reads as permission to convert to code 0.
    std::array<Range, 6> targets;
};

constexpr Range kNone { -1, -1 };

// The rows are ORed together, so their order does not matter and a source code could appear in
// more than one. The relation is not symmetric: 14 may become 13, but the row of 13 does not list
// 14. With `itself`, a row that spans several codes grants each code only its own bit, so 17 may
// become 17, 33, 34 or 41, but not 18.
constexpr MatrixRow kMatrixRows[] = {
    { 0, 0, false, { { { 0, 11 }, { 13, 13 }, { 15, 16 }, { 30, 36 }, { 40, 41 }, kNone } } },
    { 1, 11, false, { { { 1, 11 }, { 23, 29 }, { 36, 36 }, { 41, 41 }, kNone, kNone } } },
    { 13, 13, false, { { { 1, 11 }, { 13, 13 }, { 23, 29 }, { 36, 36 }, { 41, 41 }, kNone } } },
    { 14, 14, false, { { { 1, 11 }, { 13, 14 }, { 23, 23 }, { 36, 36 }, { 41, 41 }, kNone } } },
    { 15, 15, false, { { { 1, 11 }, { 13, 13 }, { 15, 15 }, { 23, 29 }, { 36, 36 }, { 41, 41 } } } },
    { 16, 16, false, { { { 1, 11 }, { 16, 16 }, { 23, 29 }, { 33, 33 }, { 36, 36 }, { 41, 41 } } } },
    { 17, 20, true, { { { 33, 34 }, { 41, 41 }, kNone, kNone, kNone, kNone } } },
    { 21, 22, true, { { { 33, 33 }, { 41, 41 }, kNone, kNone, kNone, kNone } } },
    { 23, 29, false, { { { 1, 11 }, { 13, 13 }, { 15, 15 }, { 23, 29 }, { 34, 34 }, { 41, 41 } } } },
    { 30, 32, true, { { { 41, 41 }, kNone, kNone, kNone, kNone, kNone } } },
    { 35, 35, true, { { { 41, 41 }, kNone, kNone, kNone, kNone, kNone } } },
    { 37, 38, true, { { { 41, 41 }, kNone, kNone, kNone, kNone, kNone } } },
    { 33, 34, false, { { { 1, 1 }, { 33, 34 }, { 40, 41 }, kNone, kNone, kNone } } },
    { 36, 36, false, { { { 1, 11 }, { 16, 16 }, { 36, 36 }, { 41, 41 }, kNone, kNone } } },
    { 39, 39, false, { { { 33, 33 }, { 39, 39 }, { 41, 41 }, kNone, kNone, kNone } } },
    { 40, 40, false, { { { 33, 34 }, { 40, 41 }, kNone, kNone, kNone, kNone } } },
    { 41, 55, false, { { { 0, 11 }, { 13, 41 }, kNone, kNone, kNone, kNone } } },
};

// One 64-bit mask of allowed targets per source code (12 and 56 allow none).
constexpr std::array<std::uint64_t, kelTypeCount> buildMatrix()
{
    // Starts at zero, so a code that no row names can be converted to nothing. A mask has 64 bits,
    // so every code must stay below 64.
    std::array<std::uint64_t, kelTypeCount> matrix {};
    for (const MatrixRow& row : kMatrixRows) {
        for (int source = row.first; source <= row.last; ++source) {
            if (row.itself)
                matrix[source] |= std::uint64_t { 1 } << source;
            for (const Range& r : row.targets) {
                // The test of `r.first` skips kNone. Without it the loop would run once with
                // target -1, and a shift by a negative count is undefined.
                for (int target = r.first; r.first >= 0 && target <= r.last; ++target)
                    matrix[source] |= std::uint64_t { 1 } << target;
            }
        }
    }
    return matrix;
}

// Built at compile time, so a row whose codes run past the table stops the build instead of
// writing out of bounds.
constexpr std::array<std::uint64_t, kelTypeCount> kCastMatrix = buildMatrix();

// --- helpers ----------------------------------------------------------------------

using A = KelDataAccess;

std::uint32_t word0(const KelData& d) { return d.words().fWord0; }
std::uint32_t word1(const KelData& d) { return d.words().fWord1; }

// Relies on the integer codes from kelCharType to kelULongType being consecutive. Booleans and
// reals have their own branches in the convert rules, because cutting off low bytes would give the
// wrong answer for them.
bool isSizedInteger(KelType t) { return t >= kelCharType && t <= kelULongType; }

// The low 1, 2 or 4 bytes of v by the target's size; targets of size 8 or 0
// get nothing. A bool target holds 0 or 1, whatever the low byte was.
void storeLow(KelData& into, KelType to, std::uint32_t v)
{
    // The stored word is not sign-extended: -1 as a char leaves 0xFF in word 0. The readers
    // restore the sign by narrowing to the type again, as widened and wordsAs do.
    switch (KelDataTypeInfo::sizeFromType(to)) {
    case 1:
        A::word0(into) = to == kelBooleanType ? ((v & 0xFF) != 0) : (v & 0xFF);
        break;
    case 2:
        A::word0(into) = v & 0xFFFF;
        break;
    case 4:
        A::word0(into) = v;
        break;
    default:
        break;
    }
}

void storeFloat(KelData& into, float f)
{
    // Copies the bit pattern and not the number: 1.0f is stored as 0x3F800000. Word 1 is left as
    // it was.
    std::memcpy(&A::word0(into), &f, sizeof f);
}

void storeDouble(KelData& into, double v)
{
    // The double is split into its two 32-bit halves in memory order. On a little-endian processor
    // word 0 gets the low half, so 1.0 is stored as 0 and 0x3FF00000.
    std::uint32_t w[2];
    std::memcpy(w, &v, sizeof v);
    A::word0(into) = w[0];
    A::word1(into) = w[1];
}

// Toward zero. NaN and magnitudes beyond 64 bits give 0x8000000000000000,
// the processor's own answer, whose low bytes are 0.
std::int64_t truncateToInt64(double v)
{
    // Written as a negated range test because each comparison with NaN is false, which sends NaN
    // here too. The test has to come before the cast, since casting a double that does not fit is
    // undefined. Exactly -2^63 also takes this branch and gets its own value back.
    if (!(v > -9223372036854775808.0 && v < 9223372036854775808.0))
        return INT64_MIN;
    return static_cast<std::int64_t>(v);
}

// Rounds to the nearest float. Beyond the float range the result is the
// infinity of that sign (what reading the printed number back gave), NaN
// stays NaN; small magnitudes keep their value instead of becoming 0.
float narrowToFloat(double v)
{
    // FLT_MAX plus half its last unit: from here on rounding gives infinity.
    constexpr double kOverflow = 3.4028235677973366e38;
    // The cast is undefined for a finite double beyond the float range, so those are answered
    // first. 1e39 gives infinity and -1e39 negative infinity, while 3.4028235e38 is still below
    // the limit and rounds to FLT_MAX. Infinities and NaN skip this test and pass through the cast
    // unchanged.
    if (std::isfinite(v) && std::fabs(v) >= kOverflow)
        return std::signbit(v) ? -HUGE_VALF : HUGE_VALF;
    return static_cast<float>(v);
}

// Only the address of a record of the atom table is an atom; any other
// number gives the nil atom.
_KelAtomRecord* liveAtomRecord(std::uint32_t number)
{
    // Meant for words that come from plain numbers or untyped pointers. The address is only handed
    // to isAtomRecord here; nothing is read through it.
    auto* record = reinterpret_cast<_KelAtomRecord*>(static_cast<std::uintptr_t>(number));
    return KelAtom::isAtomRecord(record) ? record : static_cast<_KelAtomRecord*>(KEL_NIL_ATOM);
}

// A null record (a value typed as an atom but never given one) reads as the
// nil atom.
_KelAtomRecord* recordOrNil(std::uint32_t number)
{
    // Only for words of values already typed to hold an atom record: any address other than null
    // is passed on without a look at the atom table. Numbers of unknown origin go through
    // liveAtomRecord.
    auto* record = reinterpret_cast<_KelAtomRecord*>(static_cast<std::uintptr_t>(number));
    return record ? record : static_cast<_KelAtomRecord*>(KEL_NIL_ATOM);
}

const char* stringText(const KelData& d)
{
    // A string value without a node still gives a text, so callers can pass the result straight to
    // atof, strtol or KelAtom without a null test.
    KelString::Node* node = stringNode(d);
    return node ? node->text() : "";
}

// The value's text, as strings convert values.
KelString valueText(const KelData& d)
{
    return KelString(d);
}

KelProbeObject* objectOf(std::uint32_t word)
{
    return reinterpret_cast<KelProbeObject*>(static_cast<std::uintptr_t>(word));
}

// The value becomes a counted reference to the object, as an object value
// (33) holds it.
void storeObjectReference(KelData& into, std::uint32_t word)
{
    // A null word is stored as it stands, with nothing to load or count. For a real object the
    // load hook runs before the reference is added.
    A::word0(into) = word;
    if (KelProbeObject* object = objectOf(word)) {
        KelData::fLoadIfNecessary(object);
        object->incrementRefCount();
    }
}

// --- the core's convert rules, by source ----------------------------------------------

using Rule = void (*)(const KelData& from, KelType to, KelData& into);

// The rule for source codes that have no other. The target keeps the type transformToType gave it,
// but its words are not written.
void convertNothing(const KelData&, KelType, KelData&) { }

// A number widened to 64 bits; float and double are truncated toward zero.
void convertWideNumber(std::int64_t n, double asReal, KelType to, KelData& into)
{
    // The number arrives twice: `asReal` serves the real targets and `n` the others. A bool tests
    // all of `n`, so 256 is true although its low byte is 0. Sized integers keep only their low
    // bytes, so 300 becomes 44 as an unsigned char. Other targets are not written.
    if (to == kelFloatType)
        storeFloat(into, static_cast<float>(asReal));
    else if (to == kelDoubleType)
        storeDouble(into, asReal);
    else if (to == kelBooleanType)
        A::word0(into) = n != 0;
    else if (isSizedInteger(to) || to == kel32BitArrayType)
        storeLow(into, to, static_cast<std::uint32_t>(n));
}

std::int64_t widened(const KelData& d)
{
    // The word is first cut to the size of its type and then extended by that type's signedness. A
    // word of 0xFF is -1 as a char but 255 as an unsigned char or a short, and 0xFFFFFFFF is
    // 4294967295 as an unsigned int but -1 as an int. This matters most for real targets, where
    // the sign can no longer be repaired afterwards.
    std::uint32_t w = word0(d);
    switch (d.getType()) {
    case kelBooleanType:
        return (w & 0xFF) != 0;
    case kelCharType:
        return static_cast<signed char>(w);
    case kelUCharType:
        return static_cast<unsigned char>(w);
    case kelShortType:
        return static_cast<short>(w);
    case kelUShortType:
        return static_cast<unsigned short>(w);
    case kelUIntType:
    case kelULongType:
        return w;
    default:
        return static_cast<std::int32_t>(w);
    }
}

void convertInteger(const KelData& from, KelType to, KelData& into)
{
    std::int64_t n = widened(from);
    convertWideNumber(n, static_cast<double>(n), to, into);
}

void convertReal(const KelData& from, KelType to, KelData& into)
{
    double v = from.getType() == kelFloatType ? floatOf(from) : doubleOf(from);
    if (to == kelBooleanType) {
        // Tested on the real value before any truncation, so 0.5 is true although it becomes 0 as
        // an integer. NaN is false.
        A::word0(into) = !std::isnan(v) && v != 0;
        return;
    }
    if (to == kelFloatType) {
        storeFloat(into, narrowToFloat(v));
        return;
    }
    if (to == kelDoubleType) {
        storeDouble(into, v);
        return;
    }
    // Going through 64 bits lets the whole unsigned 32-bit range survive: 3000000000.0 is stored
    // as 0xB2D05E00. Negative values wrap to their two's complement form, so -1.5 becomes -1 and
    // then 0xFFFFFFFF.
    if (isSizedInteger(to) || to == kel32BitArrayType)
        storeLow(into, to, static_cast<std::uint32_t>(truncateToInt64(v)));
}

// Atoms (their record address) and colours read as unsigned numbers.
void convertAtomOrColor(const KelData& from, KelType to, KelData& into)
{
    std::uint32_t w = word0(from);
    if (to == kelBooleanType) {
        // An atom is false when its word is null or names the nil atom. A colour is false only
        // when its word is 0.
        A::word0(into) = from.getType() == kelAtomType
            ? (w != 0 && recordOrNil(w) != static_cast<_KelAtomRecord*>(KEL_NIL_ATOM))
            : w != 0;
        return;
    }
    // Must come before convertWideNumber, which would copy the word into a 32-bit set.
    if (to == kel32BitArrayType || to == kelObjectType)
        return;
    // `w` is unsigned and is widened without a sign, so 0x80000000 gives 2147483648.0 as a double
    // and not a negative number.
    convertWideNumber(w, static_cast<double>(w), to, into);
}

void convertEnum(const KelData& from, KelType to, KelData& into)
{
    if (to == kelAtomType) {
        // The atom is made from the value's text and not taken from word 0, because word 0 names
        // the enumeration itself. The number that the other targets need is in word 1.
        KelAtom atom(valueText(from));
        A::word0(into) = static_cast<std::uint32_t>(kelAtomNumber(atom));
        return;
    }
    std::int32_t n = static_cast<std::int32_t>(word1(from));
    convertWideNumber(n, n, to, into);
}

// The low byte, the 16 bits or the sign-extended 32 bits by the target's
// size; 32-bit sets and atoms get nothing.
void convertStyle(const KelData& from, KelType to, KelData& into)
{
    if (to == kel32BitArrayType)
        return;
    // Only the low 16 bits of the word count, read as signed: 0xFFFF gives -1 as an int and -1.0
    // as a float.
    std::int32_t n = static_cast<short>(word0(from));
    convertWideNumber(n, n, to, into);
}

void convertString(const KelData& from, KelType to, KelData& into)
{
    const char* text = stringText(from);
    switch (to) {
    case kelBooleanType:
        // Whether there is a text at all: "0" and "false" are true.
        A::word0(into) = stringNode(from) != nullptr;
        return;
    case kelFloatType:
        // atof gives 0 for text that does not start with a number. It reads a double, so "1e39" is
        // still finite at this point and becomes infinity in narrowToFloat.
        storeFloat(into, narrowToFloat(std::atof(text)));
        return;
    case kelDoubleType:
        storeDouble(into, std::atof(text));
        return;
    case kelAtomType:
        A::word0(into) = static_cast<std::uint32_t>(kelAtomNumber(KelAtom(text)));
        return;
    case kelProbeObjectType:
        A::setPointer(into, new KelString(text));
        return;
    default:
        // strtol reads decimal digits and stops at the first other character: "12abc" gives 12,
        // "0x10" gives 0, and text without a leading number gives 0. The result is then cut to the
        // target's size, so "300" becomes 44 as an unsigned char.
        if (isSizedInteger(to))
            storeLow(into, to, static_cast<std::uint32_t>(std::strtol(text, nullptr, 10)));
        return;
    }
}

void convertElsewhere(const KelData&, KelType, KelData&)
{
    // Stands in the table for the resource codes and for object values. doConvert answers string
    // and untyped pointer targets before it looks at the table, so those never end here. Apart
    // from the assertion nothing happens, and the target's words stay unwritten.
    KEL_ASSERT_MSG(false, "Implemented Elsewhere.");
}

void convertObjectPointer(const KelData& from, KelType to, KelData& into)
{
    std::uint32_t w = word0(from);
    if (to == kelBooleanType) {
        A::word0(into) = w != 0;
        return;
    }
    // Only an object value owns a counted reference. The remaining targets get the bare address,
    // and no reference is added for them.
    if (to == kelObjectType) {
        storeObjectReference(into, w);
        return;
    }
    A::word0(into) = w;
}

void convertWord(const KelData& from, KelType to, KelData& into)
{
    std::uint32_t w = word0(from);
    if (from.getType() == kelVoidPtrType) {
        // An untyped pointer is an atom only when it is the address of an
        // atom record, and an object value counts the reference it holds.
        if (to == kelAtomType) {
            A::word0(into) = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(liveAtomRecord(w)));
            return;
        }
        if (to == kelObjectType) {
            storeObjectReference(into, w);
            return;
        }
    }
    // The further string codes hold string nodes, which a plain word is not.
    if (to > kelStringType && to < kelSeqType)
        return;
    // Bits are moved here and no number is converted: 0x12345678 leaves 0x5678 in a 2-byte target
    // and the whole word in a 4-byte one.
    storeLow(into, to, w);
}

constexpr std::array<Rule, kelTypeCount> buildRules()
{
    std::array<Rule, kelTypeCount> rules {};
    // Every slot is filled before the specific rules overwrite some of them, so doConvert can call
    // through the table without a null test.
    for (Rule& r : rules)
        r = convertNothing;
    for (int t = kelBooleanType; t <= kelULongType; ++t)
        rules[t] = convertInteger;
    rules[kelFloatType] = convertReal;
    rules[kelDoubleType] = convertReal;
    rules[kelAtomType] = convertAtomOrColor;
    rules[kelColorType] = convertAtomOrColor;
    rules[kelEnumType] = convertEnum;
    rules[kelStyleType] = convertStyle;
    rules[kelStringType] = convertString;
    for (int t = kelFontType; t <= kelCursorType; ++t)
        rules[t] = convertElsewhere;
    rules[kelObjectType] = convertElsewhere;
    rules[kelProbeObjectType] = convertObjectPointer;
    rules[kelRootObjectType] = convertObjectPointer;
    rules[kel32BitArrayType] = convertWord;
    rules[kelVoidPtrType] = convertWord;
    return rules;
}

constexpr std::array<Rule, kelTypeCount> kSourceRules = buildRules();

// --- typed reading ----------------------------------------------------------------------

template <typename T>
T wordsAs(const KelData& r)
{
    // Reads the words as a T without looking at the type code, so the caller must pass a value
    // already of the matching type. Narrow types drop the high bits: 0xFFFF read as a short is -1.
    const KelUnion& w = r.words();
    if constexpr (std::is_same_v<T, bool>)
        return (w.fWord0 & 0xFF) != 0;
    else if constexpr (std::is_same_v<T, float>)
        return floatOf(r);
    else if constexpr (std::is_same_v<T, double>)
        return doubleOf(r);
    else
        return static_cast<T>(w.fWord0);
}

template <typename T>
T readAs(const KelData& d, KelType t)
{
    // checkType only reports, and only in debug builds. When the cast is not allowed, reading goes
    // on with the words of the void value that transformToType returns.
    d.checkType(t);
    // A value of the type asked for is read in place: the conversion would
    // answer a copy of it (t is never the object type, whose copy loads).
    if (d.getType() == t)
        return wordsAs<T>(d);
    // The converted value is a temporary that ends with this statement. T must therefore be a
    // plain number copied out of the words, never a pointer into the value.
    return wordsAs<T>(d.transformToType(t));
}

template <typename T>
T* pointerAs(const KelData& d, KelType t)
{
    d.checkType(t);
    // The matrix only decides whether the pointer may be handed out. No convert rule runs, no new
    // object is made and no reference is added here, so the caller gets the address the value
    // already holds, or null when the cast is not allowed.
    if (d.getType() != t && !KelData::canConvert(d.getType(), t))
        return nullptr;
    return static_cast<T*>(d.getPtr());
}

} // namespace

// --- KelData: conversion ------------------------------------------------------------------

bool KelData::canConvert(KelType from, KelType to)
{
    // Has to come first: a code outside the table would index past the matrix or shift by a bad
    // count.
    if (from < 0 || from >= kelTypeCount || to < 0 || to >= kelTypeCount)
        return false;
    // One bit per target: bit 13 of entry 14 is set, so 14 converts to 13, while bit 14 of entry
    // 13 is clear.
    return (kCastMatrix[from] >> to) & 1;
}

void KelData::doConvert(const KelData& from, KelType to, KelData& into)
{
    // Guards the index into kSourceRules below. The cast matrix is not consulted here;
    // transformToType has done that before it calls the hook.
    if (!from.hasLegalType())
        return;
    // String and untyped pointer targets are answered the same way for every source, so they are
    // handled ahead of the table and the individual rules need no case for them.
    if (to == kelStringType) {
        KelString text = valueText(from);
        into = &text;
        return;
    }
    if (to == kelVoidPtrType) {
        A::word0(into) = word0(from);
        return;
    }
    kSourceRules[from.getType()](from, to, into);
}

KelData KelData::transformToType(KelType to) const
{
    KelType from = getType();
    if (to == from) {
        if (from == kelObjectType && getPtr())
            fLoadIfNecessary(static_cast<KelProbeObject*>(getPtr()));
        return *this;
    }
    KelData result;
    // A refused conversion gives a void value and no error. Void as a target is refused even where
    // the matrix has its bit set; only a void source gets void back, through the equal-type branch
    // above.
    if (to == kelVoidType || !canConvert(from, to))
        return result;
    // The type has to be set first, because most rules write only the words. The hook called next
    // belongs to the source type, not to the target.
    result.setType(to);
    KelDataTypeInfo::typeInfoFromType(from).fConvert(*this, to, result);
    return result;
}

void KelData::checkType(KelType to) const
{
#ifdef KEL_DEBUG
    // In other builds the body is empty, so callers must handle a refused cast themselves: readAs
    // reads a void value, pointerAs returns null and getFont compares the type again.
    if (!hasLegalType()) {
        kel::debug::reportAssertion(__FILE__, __LINE__, "hasLegalType()", nullptr);
        return;
    }
    if (to == getType() || canConvert(getType(), to))
        return;
    char detail[160];
    // snprintf cuts a long message to fit and still terminates it. The codes are cast to long to
    // match %ld.
    std::snprintf(detail, sizeof detail, "%s\ninvalid type cast from '%s'(%ld) to '%s'(%ld)",
                  "KelData::checkType", KelDataTypeInfo::tagFromType(getType()),
                  static_cast<long>(getType()), KelDataTypeInfo::tagFromType(to), static_cast<long>(to));
    kel::debug::reportAssertion(__FILE__, __LINE__, "checkType", detail);
#endif
}

long KelData::transformToLong() const
{
    // Unlike convertedLong, this does not call checkType, so a value that cannot become a long is
    // not reported.
    return static_cast<long>(transformToType(kelLongType).words().fWord0);
}

// In each of these operators the type code must match the template type: the code selects the
// conversion, while the template type decides how the resulting word is cut and signed.
KelData::operator bool() const { return readAs<bool>(*this, kelBooleanType); }
KelData::operator char() const { return readAs<char>(*this, kelCharType); }
KelData::operator unsigned char() const { return readAs<unsigned char>(*this, kelUCharType); }
KelData::operator short() const { return readAs<short>(*this, kelShortType); }
KelData::operator unsigned short() const { return readAs<unsigned short>(*this, kelUShortType); }
int KelData::convertedInt() const { return readAs<int>(*this, kelIntType); }
KelData::operator unsigned int() const { return readAs<unsigned int>(*this, kelUIntType); }
long KelData::convertedLong() const { return readAs<long>(*this, kelLongType); }
KelData::operator unsigned long() const { return readAs<unsigned long>(*this, kelULongType); }
KelData::operator float() const { return readAs<float>(*this, kelFloatType); }
// What the convert rules give for a number, without building the converted
// value: integers widen exactly, a float widens exactly.
double KelData::readDouble() const
{
    switch (getType()) {
    case kelDoubleType:
        return doubleOf(*this);
    case kelFloatType:
        return floatOf(*this);
    default:
        // The real types must be dealt with before this point, since widened would read the bits
        // of a float as an integer. Values that are not primitive, such as strings, take the full
        // conversion with its type check.
        if (isPrimitiveType())
            return static_cast<double>(widened(*this));
        return readAs<double>(*this, kelDoubleType);
    }
}

KelData::operator Kel32BitArray() const
{
    Kel32BitArray bits;
    bits.set(static_cast<long>(readAs<std::uint32_t>(*this, kel32BitArrayType)));
    return bits;
}

KelData::operator KelEnum() const
{
    checkType(kelEnumType);
    // An enum needs both words, so readAs, which returns a single number, does not fit. The words
    // are copied because the converted value is a temporary.
    const KelUnion w = transformToType(kelEnumType).words();
    return KelEnum(reinterpret_cast<_KelAtomRecord*>(static_cast<std::uintptr_t>(w.fWord0)),
                   static_cast<std::int32_t>(w.fWord1));
}

KelData::operator KelTableStyle() const
{
    return KelTableStyle(static_cast<short>(readAs<std::uint32_t>(*this, kelStyleType)));
}

KelData::operator KelResourceSeq() const
{
    checkType(kelResourceSeqType);
    KelResourceSeq seq;
    // Word 0 is taken as an atom record directly only when the value really is a resource
    // sequence. With any other code it may be an arbitrary number, so it is looked up in the atom
    // table and gives the nil atom when it is not found there.
    seq.fName.setAtomNumber(getType() == kelResourceSeqType ? recordOrNil(word0(*this)) : liveAtomRecord(word0(*this)));
    seq.fType = static_cast<KelType>(fWords.fWord1);
    return seq;
}

KelEnum KelData::transformToEnumType(_KelAtomRecord* enumeration) const
{
    const std::uint32_t w = word0(*this);
    // Stays -1 for codes that carry neither a number nor a name, such as void or object values.
    long number = -1;
    switch (getType()) {
    case kelBooleanType:
    case kelUCharType:
        number = static_cast<unsigned char>(w);
        break;
    case kelCharType:
        number = static_cast<signed char>(w);
        break;
    case kelShortType:
        number = static_cast<short>(w);
        break;
    case kelUShortType:
        number = static_cast<unsigned short>(w);
        break;
    case kelIntType:
    case kelUIntType:
    case kelLongType:
    case kelULongType:
        // Unsigned values are read as signed too, so 0xFFFFFFFF gives -1.
        number = static_cast<std::int32_t>(w);
        break;
    case kelFloatType:
    case kelDoubleType:
        // Goes through the long conversion, which truncates toward zero: 2.9 selects entry number
        // 2.
        number = readAs<long>(*this, kelLongType);
        break;
    case kelAtomType:
    case kelStringType: {
        KelAtom name;
        // Atoms and strings are looked up by name among the entries of `enumeration`. getAtom
        // fills `name` and returns it, making an atom from the text in the case of a string.
        number = KelEnumeration::getEnumerationValue(KelAtom(enumeration, 0), getAtom(name), true);
        break;
    }
    case kelEnumType:
        // The number is kept as it is, even when the value belongs to a different enumeration; no
        // lookup by name takes place.
        number = static_cast<std::int32_t>(fWords.fWord1);
        break;
    default:
        break;
    }
    return KelEnum(enumeration, number);
}

KelData::operator KelTypedSeq*() const { return pointerAs<KelTypedSeq>(*this, kelSeqType); }
KelData::operator KelTable*() const { return pointerAs<KelTable>(*this, kelTableType); }
KelData::operator KelBinary*() const { return pointerAs<KelBinary>(*this, kelBinaryType); }
KelData::operator KelBitArray*() const { return pointerAs<KelBitArray>(*this, kelBitArrayType); }

// --- atoms and objects ---------------------------------------------------------------------

KelAtom& KelData::getAtom(KelAtom& a) const
{
    switch (getType()) {
    case kelIntType:
    case kelUIntType:
    case kelLongType:
    case kelULongType:
        // A plain number may be anything, so it is checked against the atom table. The codes below
        // are typed to hold a record in word 0 and only have null replaced by the nil atom.
        a.setAtomNumber(liveAtomRecord(word0(*this)));
        return a;
    case kelAtomType:
    case kelEnumType:
    case kelFontType:
    case kelBitmapType:
    case kelIconType:
    case kelCursorType:
    case kelVideoType:
    case kelSoundType:
    case kelResourceSeqType:
    case kelDrawScriptType:
        a.setAtomNumber(recordOrNil(word0(*this)));
        return a;
    case kelStringType:
        a = KelAtom(stringText(*this));
        return a;
    default:
        KEL_ASSERT_MSG(false, "getAtom of a value that holds no atom");
        // `a` comes back as the caller passed it in.
        return a;
    }
}

KelProbeObject* KelData::loadResource(ResourceHook hook) const
{
    // Loading fills the value's cache word; the value itself stays the same.
    if (!fWords.fWord1)
        hook(const_cast<KelData&>(*this));
    // The hook runs only while word 1 is 0. If it leaves the word at 0, the result is null and the
    // next call runs the hook again.
    return objectOf(fWords.fWord1);
}

KelData::operator KelProbeObject*() const
{
    switch (getType()) {
    case kelFontType:
        return loadResource(fGetFontResource);
    case kelBitmapType:
        return loadResource(fGetBitmapResource);
    case kelIconType:
        return loadResource(fGetIconResource);
    case kelCursorType:
        return loadResource(fGetCursorResource);
    case kelVideoType:
    case kelSoundType:
    case kelDrawScriptType:
        // These kinds are not loaded here: the result is whatever word 1 already holds, and null
        // if nothing has been put there.
        return objectOf(word1(*this));
    case kelObjectType:
        if (getPtr())
            fLoadIfNecessary(objectOf(word0(*this)));
        return objectOf(word0(*this));
    case kelProbeObjectType:
    case kelRootObjectType:
        return objectOf(word0(*this));
    default:
        // Pointer codes hand out their address as it stands. checkType may report the cast in a
        // debug build, but the word is returned in either case.
        if (getType() >= kelVoidPtrType && getType() <= kelStringPtrType) {
            checkType(kelProbeObjectType);
            return objectOf(word0(*this));
        }
        return nullptr;
    }
}

// A value of another code has no resource name: the hooks would take its
// word 0 for an atom record, so it gives null.
KelProbeObject* KelData::getFont() const
{
    checkType(kelFontType);
    // The exact comparison is needed besides checkType, which also accepts codes that the matrix
    // merely allows to become a font. The three getters below follow the same pattern.
    return getType() == kelFontType ? loadResource(fGetFontResource) : nullptr;
}

KelProbeObject* KelData::getBitmap() const
{
    checkType(kelBitmapType);
    return getType() == kelBitmapType ? loadResource(fGetBitmapResource) : nullptr;
}

KelProbeObject* KelData::getIcon() const
{
    checkType(kelIconType);
    return getType() == kelIconType ? loadResource(fGetIconResource) : nullptr;
}

KelProbeObject* KelData::getCursor() const
{
    checkType(kelCursorType);
    return getType() == kelCursorType ? loadResource(fGetCursorResource) : nullptr;
}

// --- VARIANT ---------------------------------------------------------------------------

namespace {

BSTR bstrFromText(const char* text, std::size_t length)
{
    // The length is passed explicitly, so zero characters inside the text are kept. The BSTR is
    // sized by the wide string, whose length can differ from the byte count. Whoever receives the
    // BSTR has to free it, for instance by VariantClear.
    std::u16string wide = twWideFromAnsi(std::string_view(text, length));
    return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

void storeText(KelData& d, BSTR text)
{
    // A null BSTR is a valid empty string in OLE automation, and SysStringLen gives 0 for it. Null
    // and empty therefore both reach KelString as a null pointer with length 0 and give the same
    // value.
    std::string ansi = twAnsiFromWide(std::u16string_view(text ? text : u"", SysStringLen(text)));
    KelString s(ansi.empty() ? nullptr : ansi.c_str(), static_cast<int>(ansi.size()));
    d = &s;
}

// The VARIANT's text by VariantChangeType; the value stays void when there is
// none.
void storeChangedText(KelData& d, const tagVARIANT& v)
{
    VARIANT text;
    // The target must be initialised before VariantChangeType may write to it, and the
    // VariantClear at the end frees the BSTR whether or not the change succeeded. `v` itself is
    // not modified.
    VariantInit(&text);
    if (SUCCEEDED(VariantChangeType(&text, &v, 0, VT_BSTR)) && text.vt == VT_BSTR)
        storeText(d, text.bstrVal);
    VariantClear(&text);
}

// Objects of a class created by name take the VARIANT's text. The classes are
// the object library's; without them the value stays void.
void storeCreatedObject(KelData& d, const char* className, const tagVARIANT& v)
{
    KelProbeObject* object = KelMetaObject::createFromName(KelAtom(className), nullptr);
    if (!object)
        return;
    VARIANT text;
    VariantInit(&text);
    if (SUCCEEDED(VariantChangeType(&text, &v, 0, VT_BSTR)) && text.vt == VT_BSTR) {
        KelData value;
        storeText(value, text.bstrVal);
        object->setKelData(value);
    }
    VariantClear(&text);
    // The object is stored even when no text could be obtained; it then stays as createFromName
    // made it.
    d = object;
}

enum class FromVariant { Void, Short, Long, Float, Double, Bool, Char, UChar, UShort, ULong, Int, UInt,
                         Text, Currency, Date, Object, Pointer };

struct VariantRule {
    VARTYPE vt;
    FromVariant kind;
    // Read only for the Pointer kind; the other rows fill it with kelVoidType.
    KelType pointerCode;
};

// The | operator yields an int, so the result is cast back to the 16-bit VARTYPE.
constexpr VARTYPE ref(VARTYPE vt) { return static_cast<VARTYPE>(VT_BYREF | vt); }

// `vt` is compared as a whole, with its VT_BYREF bit, so a type and its by-reference form need
// separate rows. A by-reference bool has no row, for example, and goes through the text fallback
// in operator=.
constexpr VariantRule kVariantRules[] = {
    { VT_EMPTY, FromVariant::Void, kelVoidType },
    { VT_NULL, FromVariant::Void, kelVoidType },
    { VT_VOID, FromVariant::Void, kelVoidType },
    { VT_I2, FromVariant::Short, kelVoidType },
    { VT_I4, FromVariant::Long, kelVoidType },
    { VT_HRESULT, FromVariant::Long, kelVoidType },
    { VT_ERROR, FromVariant::Long, kelVoidType },
    { VT_R4, FromVariant::Float, kelVoidType },
    { VT_R8, FromVariant::Double, kelVoidType },
    { VT_BOOL, FromVariant::Bool, kelVoidType },
    { VT_I1, FromVariant::Char, kelVoidType },
    { VT_UI1, FromVariant::UChar, kelVoidType },
    { VT_UI2, FromVariant::UShort, kelVoidType },
    { VT_UI4, FromVariant::ULong, kelVoidType },
    { VT_INT, FromVariant::Int, kelVoidType },
    { VT_UINT, FromVariant::UInt, kelVoidType },
    { VT_BSTR, FromVariant::Text, kelVoidType },
    { ref(VT_BSTR), FromVariant::Text, kelVoidType },
    { VT_CY, FromVariant::Currency, kelVoidType },
    { ref(VT_CY), FromVariant::Currency, kelVoidType },
    { VT_DATE, FromVariant::Date, kelVoidType },
    { ref(VT_DATE), FromVariant::Date, kelVoidType },
    { VT_DISPATCH, FromVariant::Object, kelVoidType },
    { VT_UNKNOWN, FromVariant::Object, kelVoidType },
    { ref(VT_I2), FromVariant::Pointer, kelShortPtrType },
    { ref(VT_I4), FromVariant::Pointer, kelLongPtrType },
    { ref(VT_HRESULT), FromVariant::Pointer, kelLongPtrType },
    { ref(VT_R4), FromVariant::Pointer, kelFloatPtrType },
    { ref(VT_R8), FromVariant::Pointer, kelDoublePtrType },
    { ref(VT_I1), FromVariant::Pointer, kelCharPtrType },
    { ref(VT_UI1), FromVariant::Pointer, kelUCharPtrType },
    { ref(VT_UI2), FromVariant::Pointer, kelUShortPtrType },
    { ref(VT_UI4), FromVariant::Pointer, kelULongPtrType },
    { ref(VT_INT), FromVariant::Pointer, kelIntPtrType },
    { ref(VT_UINT), FromVariant::Pointer, kelUIntPtrType },
    { ref(VT_DISPATCH), FromVariant::Pointer, kelVoidPtrType },
    { ref(VT_UNKNOWN), FromVariant::Pointer, kelVoidPtrType },
    { ref(VT_VOID), FromVariant::Pointer, kelVoidPtrType },
};

// Kinds with no value form, by reference or not.
bool hasNoValueForm(VARTYPE base)
{
    switch (base) {
    case VT_VARIANT: case VT_DECIMAL: case VT_I8: case VT_UI8: case VT_PTR: case VT_SAFEARRAY:
    case VT_CARRAY: case VT_USERDEFINED: case VT_LPSTR: case VT_LPWSTR:
        return true;
    default:
        // In the numbering of VARTYPE this range covers file times, blobs, streams, storages,
        // clipboard data and class ids.
        return base >= VT_FILETIME && base <= VT_CLSID;
    }
}

} // namespace

KelData::KelData(const tagVARIANT& v)
{
    *this = v;
}

KelData& KelData::operator=(const tagVARIANT& v)
{
    // The old content is dropped first, so the paths that store nothing, such as VT_EMPTY or a
    // failed change to text, leave a void value behind.
    deleteData();
    const VariantRule* rule = nullptr;
    for (const VariantRule& r : kVariantRules) {
        if (r.vt == v.vt) {
            rule = &r;
            break;
        }
    }
    if (!rule) {
        // The flag bits are masked off, so arrays and references are judged by their base type. An
        // array of VT_I4 passes this test, but VariantChangeType cannot turn it into text, and the
        // value stays void.
        if (!hasNoValueForm(static_cast<VARTYPE>(v.vt & VT_TYPEMASK)))
            storeChangedText(*this, v);
        return *this;
    }
    switch (rule->kind) {
    case FromVariant::Void: break;
    case FromVariant::Short: *this = static_cast<short>(v.iVal); break;
    case FromVariant::Long: *this = static_cast<long>(v.lVal); break;
    case FromVariant::Float: *this = v.fltVal; break;
    case FromVariant::Double: *this = v.dblVal; break;
    // OLE automation stores true as -1, so the test is against 0 and not against 1.
    case FromVariant::Bool: *this = v.boolVal != 0; break;
    case FromVariant::Char: *this = static_cast<char>(v.cVal); break;
    case FromVariant::UChar: *this = static_cast<unsigned char>(v.bVal); break;
    case FromVariant::UShort: *this = static_cast<unsigned short>(v.uiVal); break;
    case FromVariant::ULong: *this = static_cast<unsigned long>(v.ulVal); break;
    case FromVariant::Int: *this = static_cast<int>(v.intVal); break;
    case FromVariant::UInt: *this = static_cast<unsigned int>(v.uintVal); break;
    // For the by-reference form both the outer pointer and the BSTR it points to may be null;
    // storeText treats either as empty text.
    case FromVariant::Text: storeText(*this, (v.vt & VT_BYREF) ? (v.pbstrVal ? *v.pbstrVal : nullptr) : v.bstrVal); break;
    case FromVariant::Currency: storeCreatedObject(*this, "KelCurrency", v); break;
    case FromVariant::Date: storeCreatedObject(*this, "KelDateTime", v); break;
    case FromVariant::Object: fVariantToDataFunc(*this, const_cast<tagVARIANT&>(v)); break;
    // Only the address is stored, not what it points to, so the value is usable only as long as
    // the variable behind the VARIANT exists.
    case FromVariant::Pointer: setTypeValue(rule->pointerCode, KelUnion { A::pointerWord(v.byref), 0 }); break;
    }
    return *this;
}

void KelData::transformToVariant(tagVARIANT& v) const
{
    // The previous content is overwritten without VariantClear, so the caller must pass a VARIANT
    // that owns nothing. The hooks called below also receive it as VT_EMPTY.
    v.vt = VT_EMPTY;
    std::uint32_t w = fWords.fWord0;
    switch (getType()) {
    case kelVoidType:
        // This is how OLE automation marks an omitted optional argument. It does not come back as
        // void: operator= reads VT_ERROR as a long.
        v.vt = VT_ERROR;
        v.scode = DISP_E_PARAMNOTFOUND;
        return;
    case kelBooleanType:
        v.vt = VT_BOOL;
        v.boolVal = (w & 0xFF) ? VARIANT_TRUE : VARIANT_FALSE;
        return;
    case kelCharType:
    case kelUCharType:
        // VT_UI1 is unsigned, so a char of -1 travels as 255 and comes back as an unsigned char.
        v.vt = VT_UI1;
        v.bVal = static_cast<BYTE>(w);
        return;
    case kelShortType:
        v.vt = VT_I2;
        v.iVal = static_cast<SHORT>(w);
        return;
    case kelUShortType:
        // Widened to 32 bits so that large values stay positive: 65535 would be -1 in a VT_I2.
        v.vt = VT_I4;
        v.lVal = static_cast<LONG>(w & 0xFFFF);
        return;
    case kelIntType:
    case kelUIntType:
    case kelLongType:
    case kelULongType:
        v.vt = VT_I4;
        // The unsigned types share the signed VT_I4, so 4294967295 arrives as -1.
        v.lVal = static_cast<LONG>(w);
        return;
    case kelFloatType:
        v.vt = VT_R4;
        v.fltVal = floatOf(*this);
        return;
    case kelDoubleType:
        v.vt = VT_R8;
        v.dblVal = doubleOf(*this);
        return;
    case kelBitmapType:
        fBitmapToVariant(const_cast<KelData&>(*this), v);
        return;
    case kelStringType: {
        KelString::Node* node = stringNode(*this);
        v.vt = VT_BSTR;
        // The node's stored length is used instead of searching for a terminator. A string without
        // a node becomes an allocated empty BSTR and not a null one.
        v.bstrVal = node ? bstrFromText(node->text(), node->length) : bstrFromText("", 0);
        return;
    }
    case kelObjectType:
    case kelProbeObjectType:
        fTransformObjectToVariant(const_cast<KelData&>(*this), v);
        return;
    default: {
        // The remaining codes, atoms, enums and colours among them, travel as their text, so the
        // receiver can no longer tell their original type.
        KelString text = valueText(*this);
        v.vt = VT_BSTR;
        v.bstrVal = bstrFromText(text, text.length());
        return;
    }
    }
}
