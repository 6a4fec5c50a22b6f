// Value-type names: the name lists and tables of kelvaluenames.hpp.
#include "kelvaluenames.hpp"

#include "kelvalueatoms.hpp"

#include <utility>

namespace {

using namespace kel::names;

// The lists hold indices into the atom table, not atoms, so they can be compile-time constants
// although the atoms are made at load. Nothing here normalises a spelling, so "unsigned char" and
// "char unsigned" each need an entry.
constexpr Name kPlainNames[] = {
    kVoid, kChar, kUChar, kSChar, kShort, kUShort, kInt, kUInt, kLong, kULong,
    kFloat, kDouble, kLongDouble, kBool, kEnum, kKelAtom, kKelData, kKelBoolean, kKelString,
    kCharUnsigned, kCharSigned, kShortUnsigned, kIntUnsigned, kLongUnsigned,
    kAtom, kString, kSignal, kFilePath, kDateTime, kCurrency,
};

constexpr Name kPrimitiveClassNames[] = {
    kNumChar, kNumUChar, kNumSChar, kNumShort, kNumUShort, kNumInt, kNumUInt, kNumLong, kNumULong,
    kNumFloat, kNumDouble, kNumLongDouble, kNumBool, kKelEnum, kKelAtomString, kKelDataObject,
    kKelPrimitive, kKelNumeric, kKelFilePath, kKelSignal, kKelEnumeration, kKelProbeObject,
};

// Walked in order without stopping at the first match, so that a name
// replaced by one row can be replaced again by a later one.
constexpr std::pair<Name, Name> kPlainToClass[] = {
    { kChar, kNumChar },
    { kUChar, kNumUChar },
    { kSChar, kNumSChar },
    { kShort, kNumShort },
    { kUShort, kNumUShort },
    { kInt, kNumInt },
    { kUInt, kNumUInt },
    { kLong, kNumLong },
    { kULong, kNumULong },
    { kFloat, kNumFloat },
    { kDouble, kNumDouble },
    { kLongDouble, kNumLongDouble },
    { kBool, kNumBool },
    { kEnum, kKelEnum },
    { kKelAtom, kKelAtomString },
    { kKelData, kKelDataObject },
    { kCharUnsigned, kNumUChar },
    { kCharSigned, kNumSChar },
    { kShortUnsigned, kNumUShort },
    { kIntUnsigned, kNumUInt },
    { kLongUnsigned, kNumULong },
    { kAtom, kKelAtomString },
    { kAtom, kKelAtom },
    { kString, kKelString },
    { kSignal, kKelSignal },
    { kFilePath, kKelFilePath },
    { kDateTime, kKelDateTime },
    { kCurrency, kKelCurrency },
};

// "KelPrimitive" and "KelNumeric" count as int, and "signed char" shares the code of "char". A
// name without a row, such as "long double" or "KelAtom", yields kelVoidType.
constexpr std::pair<Name, KelType> kNumericNames[] = {
    { kNumInt, kelIntType }, { kInt, kelIntType }, { kKelPrimitive, kelIntType }, { kKelNumeric, kelIntType },
    { kNumUInt, kelUIntType }, { kUInt, kelUIntType }, { kIntUnsigned, kelUIntType },
    { kNumShort, kelShortType }, { kShort, kelShortType },
    { kNumUShort, kelUShortType }, { kUShort, kelUShortType }, { kShortUnsigned, kelUShortType },
    { kNumLong, kelLongType }, { kLong, kelLongType },
    { kNumULong, kelULongType }, { kULong, kelULongType }, { kLongUnsigned, kelULongType },
    { kNumChar, kelCharType }, { kChar, kelCharType }, { kSChar, kelCharType }, { kCharSigned, kelCharType },
    { kNumUChar, kelUCharType }, { kUChar, kelUCharType }, { kCharUnsigned, kelUCharType },
    { kNumBool, kelBooleanType }, { kBool, kelBooleanType },
    { kNumFloat, kelFloatType }, { kFloat, kelFloatType },
    { kNumDouble, kelDoubleType }, { kDouble, kelDoubleType },
};

// One spelling per value code, so a trip through the codes can change a name: "int unsigned" gives
// kelUIntType, which gives back "unsigned int".
constexpr std::pair<KelType, Name> kTypeNames[] = {
    { kelBooleanType, kBool }, { kelCharType, kChar }, { kelUCharType, kUChar },
    { kelShortType, kShort }, { kelUShortType, kUShort }, { kelIntType, kInt },
    { kelUIntType, kUInt }, { kelLongType, kLong }, { kelULongType, kULong },
    { kelFloatType, kFloat }, { kelDoubleType, kDouble }, { kelAtomType, kKelAtom },
    { kelStringType, kKelString }, { kelObjectType, kKelObject }, { kelProbeObjectType, kKelProbeObject },
};

template <std::size_t N>
bool isOneOf(const KelAtom& name, const Name (&list)[N])
{
    for (Name n : list) {
        if (atom(n) == name)
            return true;
    }
    return false;
}

// Registered enumerations are primitives named by their enumeration; a
// stand-in until the enumeration registry exists, which knows none.
bool isRegisteredEnumeration(const KelAtom&)
{
    // While this answers false, the last test in kelIsPrimitiveType adds nothing and
    // kelNumericKelTypeFromName never returns kelEnumType.
    return false;
}

} // namespace

bool kelIsTruePrimitiveType(const KelAtom& name)
{
    return isOneOf(name, kPlainNames);
}

// Accepts plain and class spellings alike; "KelString" passes through the plain list, as the class
// list does not hold it.
bool kelIsPrimitiveType(const KelAtom& name)
{
    // This name has no entry in the shared atom table, so it is interned here on the first call
    // and kept.
    static const KelAtom realNumeric("KelRealNumeric");
    return kelIsTruePrimitiveType(name) || name == realNumeric || isOneOf(name, kPrimitiveClassNames)
        || isRegisteredEnumeration(name);
}

// Rewrites the caller's atom in place and leaves a name without a row untouched. "Atom" becomes
// "KelAtomString" at its first row, so the following row, which pairs "Atom" with "KelAtom", no
// longer matches.
void kelConvertPrimitiveToKelPrimitive(KelAtom& name)
{
    for (const auto& [plain, className] : kPlainToClass) {
        if (name == atom(plain))
            name = atom(className);
    }
}

// Row order decides the result, because each row tests the name as the rows before left it.
// "KelAtomString" first becomes "KelAtom", then the later row for "KelAtom" turns it into "Atom".
// "KelNum<unsigned char>" becomes "unsigned char" at its first row, so the "char unsigned" row is
// passed over.
void kelConvertKelPrimitiveToPrimitive(KelAtom& name)
{
    for (const auto& [plain, className] : kPlainToClass) {
        if (name == atom(className))
            name = atom(plain);
    }
}

KelType kelNumericKelTypeFromName(const KelAtom& name)
{
    for (const auto& [n, type] : kNumericNames) {
        if (atom(n) == name)
            return type;
    }
    return isRegisteredEnumeration(name) ? kelEnumType : kelVoidType;
}

// A pointer code gets the name of its value type, with no mark of the pointer: kelDoublePtrType,
// 53, becomes 53 - 43 + 1 = 11, the code of "double". The atom and string codes lie outside that
// run and are mapped singly.
const KelAtom& kelNameFromType(KelType code)
{
    // The pointer codes 43 to 55 follow the value codes 1 to 11, 13 and 23.
    if (code >= kelBooleanPtrType && code <= kelDoublePtrType)
        code = static_cast<KelType>(code - kelBooleanPtrType + kelBooleanType);
    else if (code == kelAtomPtrType)
        code = kelAtomType;
    else if (code == kelStringPtrType)
        code = kelStringType;
    for (const auto& [type, n] : kTypeNames) {
        if (type == code)
            return atom(n);
    }
    // Reached for kelVoidType and for codes without a row, kelEnumType among them, so "void" can
    // also mean that the code has no name here.
    return atom(kVoid);
}
