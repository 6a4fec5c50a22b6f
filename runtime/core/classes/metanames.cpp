// The meta-object layer's names, built in the order of their table. The two
// derived tables hold addresses, so they are complete before any constructor
// runs; the atoms they point to are built at their own priorities.
#include "metanames.hpp"

#include "string.hpp"

#include "values/coreatomlist.hpp"

[[gnu::init_priority(KEL_PRIORITY_META_NAMES)]] const KelString kelMFCPrefix("MFC ");
[[gnu::init_priority(KEL_PRIORITY_META_NAMES)]] const KelString kelJavaPrefix("Java ");
[[gnu::init_priority(KEL_PRIORITY_META_NAMES)]] const KelString kelMetaUnsignedText("unsigned");
[[gnu::init_priority(KEL_PRIORITY_META_NAMES)]] const KelString kelMetaSignedText("signed");

#define KEL_DEFINE_META_ATOM(name, text) [[gnu::init_priority(KEL_PRIORITY_META_NAMES)]] const KelAtom name(text);
KEL_META_ATOMS(KEL_DEFINE_META_ATOM)
#undef KEL_DEFINE_META_ATOM

const KelAtom* const kelArrayWrapperNames[4] = {
    &kelMetaKelArray,
    &kelMetaKelArrayRef,
    &kelMetaKelPrimitiveArray,
    &kelMetaKelPrimitiveArrayRef,
};

const KelPrimitiveNamePair kelPrimitiveNamePairs[kelPrimitiveNamePairCount] = {
    { &kelNameKelBoolean, &kelNameBool },
    { &kelNameKelBool, &kelNameKelNumBool },
    { &kelNameKelChar, &kelNameKelNumChar },
    { &kelNameKelUChar, &kelNameKelNumUnsignedChar },
    { &kelNameKelShort, &kelNameKelNumShort },
    { &kelNameKelUShort, &kelNameKelNumUnsignedShort },
    { &kelNameKelInt, &kelNameKelNumInt },
    { &kelNameKelUInt, &kelNameKelNumUnsignedInt },
    { &kelNameKelLong, &kelNameKelNumLong },
    { &kelNameKelULong, &kelNameKelNumUnsignedLong },
    { &kelNameKelFloat, &kelNameKelNumFloat },
    { &kelNameKelDouble, &kelNameKelNumDouble },
};
