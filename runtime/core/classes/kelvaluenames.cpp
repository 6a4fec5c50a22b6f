// Value-type names: the name lists and tables of kelvaluenames.hpp.
#include "kelvaluenames.hpp"

#include "values/coreatomlist.hpp"
#include "kelenum.hpp"

#include <utility>

namespace {

// Names are the library's constant atoms, held by address so that the
// lists below are constant.
using Name = const KelAtom*;

const KelAtom& atom(Name name) { return *name; }

constexpr Name kPlainNames[] = {
    &kelNameVoid, &kelNameChar, &kelNameUnsignedChar, &kelNameSignedChar, &kelNameShort, &kelNameUnsignedShort, &kelNameInt, &kelNameUnsignedInt, &kelNameLong, &kelNameUnsignedLong,
    &kelNameFloat, &kelNameDouble, &kelNameLongDouble, &kelNameBool, &kelNameEnum, &kelNameKelAtom, &kelNameKelData, &kelNameKelBoolean, &kelNameKelString,
    &kelNameCharUnsigned, &kelNameCharSigned, &kelNameShortUnsigned, &kelNameIntUnsigned, &kelNameLongUnsigned,
    &kelNameAtom, &kelNameString, &kelNameSignal, &kelNameFilePath, &kelNameDateTime, &kelNameCurrency,
};

constexpr Name kPrimitiveClassNames[] = {
    &kelNameKelNumChar, &kelNameKelNumUnsignedChar, &kelNameKelNumSignedChar, &kelNameKelNumShort, &kelNameKelNumUnsignedShort, &kelNameKelNumInt, &kelNameKelNumUnsignedInt, &kelNameKelNumLong, &kelNameKelNumUnsignedLong,
    &kelNameKelNumFloat, &kelNameKelNumDouble, &kelNameKelNumLongDouble, &kelNameKelNumBool, &kelNameKelEnum, &kelNameKelAtomString, &kelNameKelDataObject,
    &kelNameKelPrimitive, &kelNameKelNumeric, &kelNameKelFilePath, &kelNameKelSignal, &kelNameKelEnumeration, &kelNameKelProbeObject,
};

// Walked in order without stopping at the first match, so that a name
// replaced by one row can be replaced again by a later one.
constexpr std::pair<Name, Name> kPlainToClass[] = {
    { &kelNameChar, &kelNameKelNumChar },
    { &kelNameUnsignedChar, &kelNameKelNumUnsignedChar },
    { &kelNameSignedChar, &kelNameKelNumSignedChar },
    { &kelNameShort, &kelNameKelNumShort },
    { &kelNameUnsignedShort, &kelNameKelNumUnsignedShort },
    { &kelNameInt, &kelNameKelNumInt },
    { &kelNameUnsignedInt, &kelNameKelNumUnsignedInt },
    { &kelNameLong, &kelNameKelNumLong },
    { &kelNameUnsignedLong, &kelNameKelNumUnsignedLong },
    { &kelNameFloat, &kelNameKelNumFloat },
    { &kelNameDouble, &kelNameKelNumDouble },
    { &kelNameLongDouble, &kelNameKelNumLongDouble },
    { &kelNameBool, &kelNameKelNumBool },
    { &kelNameEnum, &kelNameKelEnum },
    { &kelNameKelAtom, &kelNameKelAtomString },
    { &kelNameKelData, &kelNameKelDataObject },
    { &kelNameCharUnsigned, &kelNameKelNumUnsignedChar },
    { &kelNameCharSigned, &kelNameKelNumSignedChar },
    { &kelNameShortUnsigned, &kelNameKelNumUnsignedShort },
    { &kelNameIntUnsigned, &kelNameKelNumUnsignedInt },
    { &kelNameLongUnsigned, &kelNameKelNumUnsignedLong },
    { &kelNameAtom, &kelNameKelAtomString },
    { &kelNameAtom, &kelNameKelAtom },
    { &kelNameString, &kelNameKelString },
    { &kelNameSignal, &kelNameKelSignal },
    { &kelNameFilePath, &kelNameKelFilePath },
    { &kelNameDateTime, &kelNameKelDateTime },
    { &kelNameCurrency, &kelNameKelCurrency },
};

constexpr std::pair<Name, KelType> kNumericNames[] = {
    { &kelNameKelNumInt, kelIntType }, { &kelNameInt, kelIntType }, { &kelNameKelPrimitive, kelIntType }, { &kelNameKelNumeric, kelIntType },
    { &kelNameKelNumUnsignedInt, kelUIntType }, { &kelNameUnsignedInt, kelUIntType }, { &kelNameIntUnsigned, kelUIntType },
    { &kelNameKelNumShort, kelShortType }, { &kelNameShort, kelShortType },
    { &kelNameKelNumUnsignedShort, kelUShortType }, { &kelNameUnsignedShort, kelUShortType }, { &kelNameShortUnsigned, kelUShortType },
    { &kelNameKelNumLong, kelLongType }, { &kelNameLong, kelLongType },
    { &kelNameKelNumUnsignedLong, kelULongType }, { &kelNameUnsignedLong, kelULongType }, { &kelNameLongUnsigned, kelULongType },
    { &kelNameKelNumChar, kelCharType }, { &kelNameChar, kelCharType }, { &kelNameSignedChar, kelCharType }, { &kelNameCharSigned, kelCharType },
    { &kelNameKelNumUnsignedChar, kelUCharType }, { &kelNameUnsignedChar, kelUCharType }, { &kelNameCharUnsigned, kelUCharType },
    { &kelNameKelNumBool, kelBooleanType }, { &kelNameBool, kelBooleanType },
    { &kelNameKelNumFloat, kelFloatType }, { &kelNameFloat, kelFloatType },
    { &kelNameKelNumDouble, kelDoubleType }, { &kelNameDouble, kelDoubleType },
};

constexpr std::pair<KelType, Name> kTypeNames[] = {
    { kelBooleanType, &kelNameBool }, { kelCharType, &kelNameChar }, { kelUCharType, &kelNameUnsignedChar },
    { kelShortType, &kelNameShort }, { kelUShortType, &kelNameUnsignedShort }, { kelIntType, &kelNameInt },
    { kelUIntType, &kelNameUnsignedInt }, { kelLongType, &kelNameLong }, { kelULongType, &kelNameUnsignedLong },
    { kelFloatType, &kelNameFloat }, { kelDoubleType, &kelNameDouble }, { kelAtomType, &kelNameKelAtom },
    { kelStringType, &kelNameKelString }, { kelObjectType, &kelNameKelObject }, { kelProbeObjectType, &kelNameKelProbeObject },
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

// Registered enumerations are primitives named by their enumeration.
bool isRegisteredEnumeration(const KelAtom& name)
{
    return KelEnumeration::getEnumerationMO(name) != nullptr;
}

} // namespace

bool kelIsTruePrimitiveType(const KelAtom& name)
{
    return isOneOf(name, kPlainNames);
}

bool kelIsPrimitiveType(const KelAtom& name)
{
    static const KelAtom realNumeric("KelRealNumeric");
    return kelIsTruePrimitiveType(name) || name == realNumeric || isOneOf(name, kPrimitiveClassNames)
        || isRegisteredEnumeration(name);
}

void kelConvertPrimitiveToKelPrimitive(KelAtom& name)
{
    for (const auto& [plain, className] : kPlainToClass) {
        if (name == atom(plain))
            name = atom(className);
    }
}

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
    return atom(&kelNameVoid);
}
