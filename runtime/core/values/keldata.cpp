// The value variant's type table and the storage side of KelData:
// construction, assignment, the copy and release hooks of the core's own
// types, the status flags and comparison. Conversions live in
// keldataconvert.cpp.
#include "keldata.hpp"

#include "binary.hpp"
#include "color.hpp"
#include "coreatomlist.hpp"
#include "keldataaccess.hpp"
#include "keldebug.hpp"
#include "kelenum.hpp"
#include "probeobj.hpp"
#include "resseq.hpp"
#include "string.hpp"
#include "table.hpp"

#include <platform/crt.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

using Hook = KelDataTypeInfo::Hook;

// Fills the slot of a type whose words can be copied or dropped as they are. With a real function
// in the slot, a caller can run a row's hook without first testing it for null.
void noHook(KelData&) { }

// --- string (23): the node is counted; a borrowed node is never shared.

void duplicateString(KelData& d)
{
    // The words were already copied bit by bit when a duplicate hook runs, so this is the source's
    // node. A null string has no node and nothing to count.
    KelString::Node* node = stringNode(d);
    if (!node)
        return;
    // A count below zero marks a borrowed node; from zero up the node is shared by adding one to
    // its count.
    if (node->refCount >= 0) {
        KelString::staticIncrement(node);
        return;
    }
    // A borrowed node lives in the buffer of the table it was read from; the
    // copy may outlive that buffer, so it gets a node of its own.
    KelString own(node->text(), node->length);
    // The local string holds its own count on the new node and gives it back when the function
    // ends. The extra count taken next belongs to the value; without it the node would be freed on
    // return and the word would dangle.
    KelString::Node* owned = KelStringNodeAccess::nodeOf(own);
    KelString::staticIncrement(owned);
    KelDataAccess::word0(d) = KelDataAccess::pointerWord(owned);
}

// Serves as both the plain and the deep release. Clearing the word afterwards keeps a later look
// at the value from finding the address of a node it no longer holds a count on.
void deleteString(KelData& d)
{
    KelString::staticDecrementAndFree(stringNode(d));
    KelDataAccess::word0(d) = 0;
}

// --- blob (32): shared by plain copies, copied and freed by the deep hooks.

void deepDuplicateBinary(KelData& d)
{
    // The pointer still names the source's blob here, so it is replaced and not deleted. A null
    // pointer stays null.
    if (auto* blob = static_cast<KelBinary*>(d.getPtr()))
        KelDataAccess::setPointer(d, new KelBinary(*blob));
}

// Deleting a null pointer does nothing, so no test is needed. The word is cleared so that the
// freed address cannot be used through this value; other values that share the blob are not told.
void deepDeleteBinary(KelData& d)
{
    delete static_cast<KelBinary*>(d.getPtr());
    KelDataAccess::word0(d) = 0;
}

// --- probe object (34): a plain pointer; the deep hooks copy and free it.

void deepDuplicateProbeObject(KelData& d)
{
    // As with the blob, the source keeps its object and this value receives the result of copy().
    if (auto* object = static_cast<KelProbeObject*>(d.getPtr()))
        KelDataAccess::setPointer(d, object->copy());
}

void deepDeleteProbeObject(KelData& d)
{
    auto* object = static_cast<KelProbeObject*>(d.getPtr());
    // An object that answers isInline() is not deleted, just forgotten: the word is cleared in
    // both cases.
    if (object && !object->isInline())
        delete object;
    KelDataAccess::word0(d) = 0;
}

// --- draw script (39) and the sentinel (56): nothing to copy or free.

// The hooks run on values that are not null, except the destructor's release,
// which leaves that test to the hook.
void report(const KelData& d, const char* text)
{
    KEL_DEBUG_ONLY(if (!d.isNull()) kel::debug::reportAssertion(__FILE__, __LINE__, text, nullptr);)
}

// The draw script's two hooks fill the plain and the deep slots alike. They leave the words
// untouched, so a copied value keeps the same two words as its source.
void reportDrawScriptCopy(KelData& d) { report(d, "copyKelDrawScript()"); }
void reportDrawScriptDelete(KelData& d) { report(d, "deleteKelDrawScript()"); }
// Fills the four copy and release slots of the sentinel row, so a value that carries kelLastType
// as its code is reported when it is copied or released.
void reportInvalidCall(KelData& d) { report(d, "invalid KelData copy or delete call"); }

// The descriptive columns of one table row, grouped in braces so that the hooks can follow as
// optional arguments of row().
struct Row {
    // The type a lookup by name or atom answers with, which can differ from the row's own index:
    // row 12, "long double", gives kelVoidType, and rows 24 to 29 give kelStringType.
    KelType base;
    const char* tag;
    const char* typeName;
    // An address and not an atom, because atoms are built at run time while the table needs just
    // their location.
    const KelAtom* nameAtom;
    // Payload size in bytes. Pointer types have 4, one 32-bit word; types that use both words,
    // such as enums, have 8.
    unsigned short size;
};

// Being constexpr and fed with literals and addresses, it lets the table be filled in before
// run-time constructors start. Code that runs during static initialisation therefore finds
// complete rows.
constexpr KelDataTypeInfo row(const Row& r, Hook duplicate = noHook, Hook deepDuplicate = noHook,
                              Hook del = noHook, Hook deepDelete = noHook)
{
    // The values are matched by position, so this order has to follow the fields of
    // KelDataTypeInfo. The hooks go in pairs, plain before deep: duplicate, deep duplicate,
    // delete, deep delete. Swapping two of them would still compile, since they have the same
    // type.
    return { r.base, r.tag, r.typeName, r.nameAtom, r.size,
             duplicate, deepDuplicate, del, deepDelete, &KelData::doConvert };
}

// Plain and deep hooks are the same because a counted node can be shared even by a deep copy. Row
// 23 is built this way; the string rows after it, 24 to 29, go through row() and keep the hooks
// that do nothing.
constexpr KelDataTypeInfo stringRow(const Row& r)
{
    return row(r, duplicateString, duplicateString, deleteString, deleteString);
}

// Stands in for a row without a name atom, so the atom pointer is never null and can be
// dereferenced without a test.
const KelAtom* const nil = &KEL_NIL_ATOM;

} // namespace

// The rows of the object library's types (17 to 20, 33) do nothing until it
// installs its hooks. Sequences, tables and bit arrays (30, 31, 35) install
// their deep hooks from their own sources; until then a deep copy shares the
// object and a deep delete leaves it alone.
KelDataTypeInfo KelDataTypeInfo::sRows[kelTypeCount] = {
    row({ kelVoidType, "void", "<void>", &kelNameVoid, 0 }),
    row({ kelBooleanType, "eb", "KelBoolean", &kelNameKelNumBool, 1 }),
    row({ kelCharType, "c", "char", &kelNameKelNumChar, 1 }),
    row({ kelUCharType, "uc", "unsigned char", &kelNameKelNumUnsignedChar, 1 }),
    row({ kelShortType, "s", "short", &kelNameKelNumShort, 2 }),
    row({ kelUShortType, "us", "unsigned short", &kelNameKelNumUnsignedShort, 2 }),
    row({ kelIntType, "i", "int", &kelNameKelNumInt, 4 }),
    row({ kelUIntType, "ui", "unsigned int", &kelNameKelNumUnsignedInt, 4 }),
    row({ kelLongType, "l", "long", &kelNameKelNumLong, 4 }),
    row({ kelULongType, "ul", "unsigned long", &kelNameKelNumUnsignedLong, 4 }),
    row({ kelFloatType, "f", "float", &kelNameKelNumFloat, 4 }),
    row({ kelDoubleType, "df", "double", &kelNameKelNumDouble, 8 }),
    row({ kelVoidType, "ldf", "long double", &kelNameVoid, 8 }),
    row({ kelAtomType, "ea", "KelAtom", &kelNameKelAtomString, 4 }),
    row({ kelEnumType, "eNum", "table enum", &kelNameKelEnum, 8 }),
    row({ kelStyleType, "eSty", "style", &kelNameStyle, 2 }),
    row({ kelColorType, "eCol", "KelColor", nil, 4 }),
    row({ kelFontType, "eFon", "KelFont", &kelNameKelFont, 8 }),
    row({ kelBitmapType, "eBmp", "KelBitmap", &kelNameKelBitmap, 8 }),
    row({ kelIconType, "eIcn", "KelIcon", &kelNameKelIcon, 8 }),
    row({ kelCursorType, "eCur", "KelCursor", &kelNameKelCursor, 8 }),
    row({ kelVideoType, "eVid", "KelVideo", nil, 8 }),
    row({ kelSoundType, "eSnd", "KelSound", nil, 8 }),
    stringRow({ kelStringType, "eStr", "KelString", &kelNameKelString, 4 }),
    row({ kelStringType, "eStr", "KelString", &kelNameKelString, 4 }),
    row({ kelStringType, "eStr", "KelString", &kelNameKelString, 4 }),
    row({ kelStringType, "eStr", "KelString", &kelNameKelString, 4 }),
    row({ kelStringType, "eStr", "KelString", &kelNameKelString, 4 }),
    row({ kelStringType, "eStr", "KelString", &kelNameKelString, 4 }),
    row({ kelStringType, "eStr", "KelString", &kelNameKelString, 4 }),
    row({ kelSeqType, "eSeq", "KelTypedSeq", &kelNameSeq, 4 }),
    row({ kelTableType, "eTab", "KelTable", nil, 4 }),
    row({ kelBinaryType, "eBin", "KelBinary", nil, 4 }, noHook, deepDuplicateBinary, noHook, deepDeleteBinary),
    row({ kelObjectType, "eObj", "KelObject", &kelNameKelObject, 4 }),
    row({ kelProbeObjectType, "ProbObj", "KelProbeObject", &kelNameKelProbeObject, 4 },
        noHook, deepDuplicateProbeObject, noHook, deepDeleteProbeObject),
    row({ kelBitArrayType, "eBit", "KelBitArray", nil, 4 }),
    row({ kel32BitArrayType, "e32b", "Kel32BitArray", nil, 4 }),
    row({ kelIncludeType, "include", "KelTableInclude", nil, 4 }),
    row({ kelResourceSeqType, "Res", "KelResourceSeq", &kelKeyResourceSeqs, 8 }),
    row({ kelDrawScriptType, "Draw", "KelResourceData", nil, 8 },
        reportDrawScriptCopy, reportDrawScriptCopy, reportDrawScriptDelete, reportDrawScriptDelete),
    row({ kelRootObjectType, "RootObj", "KelRootObject", nil, 4 }),
    row({ kelVoidPtrType, "voidPtr", "void*", &kelNameVoidPtr, 4 }),
    row({ kelFuncInvokerType, "finvk", "kelInvoker", nil, 4 }),
    row({ kelBooleanPtrType, "ebptr", "bool*", &kelNameKelNumBool, 4 }),
    row({ kelCharPtrType, "cptr", "char*", &kelNameKelNumChar, 4 }),
    row({ kelUCharPtrType, "ucptr", "unsigned char*", &kelNameKelNumUnsignedChar, 4 }),
    row({ kelShortPtrType, "sptr", "short*", &kelNameKelNumShort, 4 }),
    row({ kelUShortPtrType, "usptr", "unsigned short*", &kelNameKelNumUnsignedShort, 4 }),
    row({ kelIntPtrType, "iptr", "int*", &kelNameKelNumInt, 4 }),
    row({ kelUIntPtrType, "uiptr", "unsigned int*", &kelNameKelNumUnsignedInt, 4 }),
    row({ kelLongPtrType, "lptr", "long*", &kelNameKelNumLong, 4 }),
    row({ kelULongPtrType, "ulptr", "unsigned long*", &kelNameKelNumUnsignedLong, 4 }),
    row({ kelFloatPtrType, "fptr", "float*", &kelNameKelNumFloat, 4 }),
    row({ kelDoublePtrType, "dfptr", "double*", &kelNameKelNumDouble, 4 }),
    row({ kelAtomPtrType, "eaptr", "KelAtom*", &kelNameKelAtomString, 4 }),
    row({ kelStringPtrType, "eStrptr", "KelString*", &kelNameKelString, 4 }),
    row({ kelLastType, "eLast!!!", "Illegal", nil, 0 }, reportInvalidCall, reportInvalidCall,
        reportInvalidCall, reportInvalidCall),
};

namespace {

// The lookups by tag, name and atom leave out the sentinel.
constexpr unsigned short kSearchedRows = kelLastType;

// Covers codes 17 to 22 and 39. setType gives these the number of the nil atom in their first word
// instead of leaving the word as the release left it.
bool isResourceCode(KelType t)
{
    return (t >= kelFontType && t <= kelSoundType) || t == kelDrawScriptType;
}

void reportIllegalType(const KelData& d)
{
    KEL_ASSERT_MSG(d.hasLegalType(), "bad data type DT201");
}

} // namespace

// --- the type table -------------------------------------------------------------

KelDataTypeInfo& KelDataTypeInfo::typeInfoFromIndex(unsigned short i)
{
    // The index is used unchecked. A result of the find functions must be compared with kNotFound
    // before it comes here. The row is returned by non-const reference, so a caller can replace
    // its hooks.
    return sRows[i];
}

// The sentinel's code is accepted and gives its own row. A code outside the table is reported in
// debug builds and then treated as void, so callers can use the result without a test.
KelDataTypeInfo& KelDataTypeInfo::typeInfoFromType(KelType t)
{
    if (t >= 0 && t < kelTypeCount)
        return sRows[t];
#ifdef KEL_DEBUG
    // The message is cut to this buffer by snprintf if it does not fit, so the length of the text
    // cannot overrun it.
    char detail[96];
    std::snprintf(detail, sizeof detail, "%s\ninvalid type %d", "KelDataTypeInfo::typeInfoFromType",
                  static_cast<int>(t));
    KEL_ASSERT_MSG(false, detail);
#endif
    // The void row has size 0 and hooks that do nothing, so a value with an unknown code is
    // neither copied nor released through the wrong hook.
    return sRows[kelVoidType];
}

const char* KelDataTypeInfo::tagFromType(KelType t)
{
    return typeInfoFromType(t).fTag;
}

unsigned short KelDataTypeInfo::sizeFromType(KelType t)
{
    return typeInfoFromType(t).fSize;
}

// Different types can give the same atom: kelIntType and kelIntPtrType both return
// kelNameKelNumInt. The atom alone therefore does not lead back to a pointer type.
const KelAtom& KelDataTypeInfo::atomFromType(KelType t)
{
    return *typeInfoFromType(t).fNameAtom;
}

// Returns a row index, not a type code to store. The match is exact and case-sensitive, and the
// first row wins: "eStr" stands in rows 23 to 29 and gives 23. A null tag counts as not found.
unsigned short KelDataTypeInfo::findTypeIndexFromTag(const char* tag)
{
    if (!tag)
        return kNotFound;
    for (unsigned short i = 0; i < kSearchedRows; ++i) {
        if (std::strcmp(sRows[i].fTag, tag) == 0)
            return i;
    }
    return kNotFound;
}

unsigned short KelDataTypeInfo::findTypeIndexFromName(const char* name)
{
    if (!name)
        return kNotFound;
    // Row 1 is listed as "KelBoolean" and no row is called "bool", so the C++ spelling is
    // translated first. "bool*" needs no such step, because it has row 43 of its own.
    if (std::strcmp(name, "bool") == 0)
        name = "KelBoolean";
    // Compares with the display names, not the tags. The name of the void row is "<void>", so a
    // search for "void" finds nothing here, although the same text is that row's tag.
    for (unsigned short i = 0; i < kSearchedRows; ++i) {
        if (std::strcmp(sRows[i].fTypeName, name) == 0)
            return i;
    }
    return kNotFound;
}

// The first match wins, and value types stand before the pointer types that share their atoms:
// kelNameKelNumInt is in rows 6 and 48 and gives 6, and kelNameVoid is in rows 0 and 12 and gives
// 0.
unsigned short KelDataTypeInfo::findTypeIndexFromAtom(const KelAtom& atom)
{
    for (unsigned short i = 0; i < kSearchedRows; ++i) {
        if (*sRows[i].fNameAtom == atom)
            return i;
    }
    return kNotFound;
}

// Answers with the base type of the row found, not its index: "long double" is found in row 12 and
// gives kelVoidType. An unknown name gives kelLastType, which a caller has to test for before
// using the result as a type.
KelType KelDataTypeInfo::typeFromTypeName(const char* name)
{
    unsigned short i = findTypeIndexFromName(name);
    return i == kNotFound ? kelLastType : sRows[i].fBaseType;
}

// Tries the table first, then the registered enumerations, then the one class that has no row.
// typeFromTypeName has no such fallbacks, so "KelFilePath" gives kelStringType as an atom but
// kelLastType as a name.
KelType KelDataTypeInfo::typeFromAtom(const KelAtom& atom)
{
    unsigned short i = findTypeIndexFromAtom(atom);
    if (i != kNotFound)
        return sRows[i].fBaseType;
    // User enumerations have no rows; they share the code kelEnumType and are told apart by the
    // type pointer in the value's first word. Since the table is asked first, an enumeration with
    // the name of a table row is not reached.
    if (KelEnumeration::getEnumerationMO(atom))
        return kelEnumType;
    // A file path is held as a string, so it shares the string's code and hooks.
    if (atom == kelNameKelFilePath)
        return kelStringType;
    return kelLastType;
}

// --- hook slots -------------------------------------------------------------------

namespace {

void noResource(KelData&) { }
// Leaves both the value and the variant as they were.
void noVariant(KelData&, tagVARIANT&) { }

} // namespace

// The slots start with functions that do nothing, so conversion code can call them before a higher
// library has installed its own. They are set from plain addresses, before run-time constructors
// start, so a hook installed during static initialisation is not overwritten later.
KelData::ObjectHook KelData::fLoadIfNecessary = &KelData::doNothing;
KelData::ResourceHook KelData::fGetFontResource = noResource;
KelData::ResourceHook KelData::fGetBitmapResource = noResource;
KelData::ResourceHook KelData::fGetIconResource = noResource;
KelData::ResourceHook KelData::fGetCursorResource = noResource;
KelData::VariantHook KelData::fBitmapToVariant = noVariant;
KelData::VariantHook KelData::fTransformObjectToVariant = noVariant;
KelData::VariantHook KelData::fVariantToDataFunc = noVariant;

// --- construction -----------------------------------------------------------------

KelData::KelData(KelType t) { setType(t); }
// Most constructors go through the matching assignment, which releases the old contents first.
// That relies on a value under construction starting out as void.
KelData::KelData(const float& v) { *this = v; }
KelData::KelData(const double& v) { *this = v; }
KelData::KelData(const KelAtom& a) { *this = a; }
// Keeps the address of the caller's atom, while the constructor from a reference stores the atom
// itself. The atom pointed to has to outlive the value.
KelData::KelData(const KelAtom* a) { KelDataAccess::storePointer(*this, kelAtomPtrType, a); }
KelData::KelData(const KelEnum& e) { *this = e; }
KelData::KelData(const KelTableStyle& style) { *this = style; }
KelData::KelData(const KelColor& c) { *this = c; }
KelData::KelData(const KelString& s)
{
    KelStringNodeAccess::storeNode(*this, KelStringNodeAccess::nodeOf(s));
}
// Keeps the address of the string object under kelStringPtrType. The assignment from the same
// pointer type works differently: it takes the text and gives a kelStringType value.
KelData::KelData(const KelString* s) { KelDataAccess::storePointer(*this, kelStringPtrType, s); }
KelData::KelData(const KelTypedSeq* s) { *this = s; }
KelData::KelData(const KelTable* t) { *this = t; }
KelData::KelData(const KelBinary* b) { *this = b; }
KelData::KelData(const KelBitArray* b) { *this = b; }
KelData::KelData(const Kel32BitArray& bits) { *this = bits; }
KelData::KelData(const KelResourceSeq& seq) { *this = seq; }
// The int is ignored; it merely selects this overload, which stores a plain kelVoidPtrType. The
// overload with a KelType gives the pointer the type named.
KelData::KelData(void* p, int) { *this = p; }

// Both run the duplicate hook, so that the value holds what its type's
// release hook gives back.
KelData::KelData(const KelResourceData& r, KelType t)
{
    setTypeValue(t, KelUnion { r.fWord0, r.fWord1 });
}

KelData::KelData(void* p, KelType t)
{
    // The address goes into one 32-bit word and the second word is 0. For kelStringType the
    // pointer must be a string node, since the duplicate hook reads it as one.
    setTypeValue(t, KelUnion { static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(p)), 0 });
}

KelData::KelData(const KelProbeObject* o)
{
    // The empty probe-object value is what assignObject recognises when getKelData assigns the
    // object back, so it has to be in place before that call. With a null pointer the value stays
    // like this: typed, but empty.
    store(kelProbeObjectType, 0);
    if (o)
        o->getKelData(*this);
}

KelData::KelData(const KelProbeObject& o) : KelData(&o) { }

// --- assignment -------------------------------------------------------------------

KelData& KelData::operator=(const float& v)
{
    deleteData();
    std::uint32_t bits;
    // Copies the bit pattern instead of converting the number: 1.0f is stored as 0x3F800000, where
    // a cast to an integer would store 1.
    std::memcpy(&bits, &v, sizeof bits);
    store(kelFloatType, bits);
    return *this;
}

KelData& KelData::operator=(const double& v)
{
    deleteData();
    std::uint32_t w[2];
    // Splits the eight bytes over the two words in memory order, so copying both words out again
    // gives the same double. On a little-endian machine 1.0 becomes 0 and 0x3FF00000.
    std::memcpy(w, &v, sizeof v);
    store(kelDoubleType, w[0], w[1]);
    return *this;
}

KelData& KelData::operator=(const KelAtom& a)
{
    deleteData();
    // The word holds the address of the atom's record. The row of this type has no copy or release
    // hooks, so the value takes no count on it.
    KelDataAccess::storePointer(*this, kelAtomType, static_cast<_KelAtomRecord*>(a));
    return *this;
}

KelData& KelData::operator=(const KelEnum& e)
{
    deleteData();
    // The first word names the enumeration and the second holds the number. realObjectAddress and
    // the comparison depend on this layout.
    store(kelEnumType, KelDataAccess::pointerWord(e.type()), static_cast<std::uint32_t>(e.value()));
    return *this;
}

KelData& KelData::operator=(const KelTableStyle& style)
{
    deleteData();
    // The step through a 16-bit unsigned type keeps the sign out of the upper half: -1 is stored
    // as 0x0000FFFF. compare casts the word back to short and sees -1 again.
    store(kelStyleType, static_cast<std::uint16_t>(static_cast<short>(style)));
    return *this;
}

KelData& KelData::operator=(const KelColor& c)
{
    deleteData();
    store(kelColorType, static_cast<std::uint32_t>(static_cast<unsigned long>(c)));
    return *this;
}

KelData& KelData::operator=(const Kel32BitArray& bits)
{
    deleteData();
    store(kel32BitArrayType, static_cast<std::uint32_t>(static_cast<long>(bits)));
    return *this;
}

KelData& KelData::operator=(const KelResourceSeq& seq)
{
    deleteData();
    // Name in the first word, type code in the second. Both are plain words to the type's row,
    // which has no copy or release hooks.
    store(kelResourceSeqType, KelDataAccess::pointerWord(static_cast<_KelAtomRecord*>(seq.fName)),
          static_cast<std::uint32_t>(seq.fType));
    return *this;
}

// Stores the address and copies nothing. The sequence has to live as long as this value and the
// plain copies made of it.
KelData& KelData::operator=(const KelTypedSeq* s)
{
    deleteData();
    KelDataAccess::storePointer(*this, kelSeqType, s);
    return *this;
}

KelData& KelData::operator=(const KelTable* t)
{
    deleteData();
    KelDataAccess::storePointer(*this, kelTableType, t);
    return *this;
}

// The value refers to the caller's blob and makes no copy. Plain copies and plain releases leave
// the blob alone, so it remains the caller's to free unless a deep delete is run on one of the
// values.
KelData& KelData::operator=(const KelBinary* b)
{
    deleteData();
    KelDataAccess::storePointer(*this, kelBinaryType, b);
    return *this;
}

KelData& KelData::operator=(const KelBitArray* b)
{
    deleteData();
    KelDataAccess::storePointer(*this, kelBitArrayType, b);
    return *this;
}

KelData& KelData::operator=(void* p)
{
    deleteData();
    KelDataAccess::storePointer(*this, kelVoidPtrType, p);
    return *this;
}

// Takes the text, not the pointer. A null pointer gives a string value made from KEL_NULL_STRING,
// not a void value.
KelData& KelData::operator=(const KelString* s)
{
    // The string may hold the node this value releases: keep it alive.
    KelData text(s ? *s : KEL_NULL_STRING);
    *this = std::move(text);
    return *this;
}

KelData& KelData::operator=(const KelProbeObject* o)
{
    assignObject(o);
    return *this;
}

KelData& KelData::operator=(const KelProbeObject& o)
{
    assignObject(&o);
    return *this;
}

// Each class decides how it is stored: the root's getKelData assigns the
// object again, which then takes the last step and stores a counted reference;
// a value class writes its value instead.
void KelData::assignObject(const KelProbeObject* o)
{
    // Already held, in either of the counted forms an object stores itself
    // as: releasing it first could drop its last count before it is stored
    // again.
    if ((getType() == kelProbeObjectType || getType() == kelObjectType) && getPtr() == o)
        return;
    // An empty probe-object value is the signal for the last step. Assigning an object to an int
    // therefore runs twice: the first pass empties the value and calls getKelData, and if that
    // assigns the object back, the second pass skips this branch and stores the pointer. A value
    // that is already empty in this form goes straight to the last step.
    if (getType() != kelProbeObjectType || getPtr()) {
        deleteData();
        // Has to come before getKelData. If the value kept another type, the assignment made from
        // there would enter this branch again, and the two functions would call each other without
        // end.
        store(kelProbeObjectType, 0);
        if (o)
            o->getKelData(*this);
        return;
    }
    KelDataAccess::storePointer(*this, kelProbeObjectType, o);
    // The count belongs to the object's bookkeeping, not to its visible state, so it is raised
    // even though the object came in as const.
    if (o)
        const_cast<KelProbeObject*>(o)->incrementRefCount();
}

// --- access and status ------------------------------------------------------------

void KelData::setType(KelType t)
{
    // Checks the type being left, not the new one: the release that follows picks its hook by that
    // old code.
    reportIllegalType(*this);
    deleteData();
    // Masking keeps just the type code, so status flags of the old value do not carry over to the
    // new one.
    fType = static_cast<std::uint32_t>(t) & kTypeMask;
    if (isResourceCode(t))
        fWords.fWord0 = static_cast<std::uint32_t>(kelAtomNumber(KEL_NIL_ATOM));
}

// The new words go in after setType, which releases the old contents and may write the first word
// itself. The caller's union must not be this value's own words, as they could change before they
// are read.
void KelData::setTypeValue(KelType t, const KelUnion& u)
{
    setType(t);
    fWords = u;
    // Makes the value a holder in its own right: a string node gains a count, or is replaced by a
    // private one if it was borrowed. Null values are skipped because the hooks may expect
    // contents.
    if (!isNull())
        runRowHook(&KelDataTypeInfo::fDuplicate);
}

// Gives the address of the data the value stands for. Depending on the type this is an object
// elsewhere or a word inside this value; in the second case the address is good only while the
// value exists and is not reassigned.
void* KelData::realObjectAddress() const
{
    KelType t = getType();
    // The number is in the second word; the first one points to the enumeration.
    if (t == kelEnumType)
        return const_cast<std::uint32_t*>(&fWords.fWord1);
    // Codes 17 to 20 keep the name in the first word and the object's address in the second. Video
    // and sound, 21 and 22, are not included and fall through to the last return.
    if (t >= kelFontType && t <= kelCursorType)
        return reinterpret_cast<void*>(static_cast<std::uintptr_t>(fWords.fWord1));
    // For these types the first word is itself the address wanted. Code 42, the function invoker,
    // is left out of the ranges on purpose of the tests here, so it yields the address of its
    // word.
    if (t == kelStringType || (t >= kelSeqType && t <= kelBitArrayType) || t == kelRootObjectType
        || t == kelVoidPtrType || (t >= kelBooleanPtrType && t <= kelStringPtrType))
        return getPtr();
    return const_cast<std::uint32_t*>(&fWords.fWord0);
}

const char* KelData::getPrettyTypeName() const
{
    return KelDataTypeInfo::typeInfoFromType(getType()).fTypeName;
}

// Copies the raw payload: 4 bytes for an int, both words for a double. The destination needs room
// for dataSize() bytes, and no hook is run, so the receiver gets no count on anything an exported
// address points to.
void KelData::exportData(void* dst) const
{
    reportIllegalType(*this);
#ifdef KEL_DEBUG
    // Lists types whose raw words mean little outside a KelData. A string's word, for example, is
    // a node address, and copying it out would bypass the node's count.
    switch (getType()) {
    case kelVoidType: case kelStringType: case kelSoundType: case kelVideoType: case kelFontType:
    case kelBitmapType: case kelIconType: case kelCursorType: case kelRootObjectType:
        KEL_ASSERT_MSG(false, "exportData of a type without a plain payload");
        break;
    default:
        KEL_ASSERT(getType() < kelLastType);
    }
#endif
    std::memcpy(dst, &fWords, dataSize());
}

void KelData::setFlag(std::uint32_t flag, bool on)
{
    if (on)
        fType |= flag;
    else
        fType &= kTypeMask;
}

KelData KelData::deepCopy() const
{
    // Starts as void, so deepCopyInto has nothing to release in it.
    KelData copy;
    deepCopyInto(copy);
    return copy;
}

KelData& KelData::deepCopyInto(KelData& d) const
{
    reportIllegalType(*this);
    // Must come before the release below: with source and target the same, setType would give up
    // the very contents that are to be copied.
    if (&d == this)
        return d;
    d.setType(kelVoidType);
    // Copies the whole field, flags included, unlike setType, which masks them out.
    d.fType = fType;
    // For a moment both values hold the same address. The deep hook then replaces it in the copy,
    // reading the source object through this shared pointer; a type without a deep hook goes on
    // sharing it.
    d.fWords = fWords;
    if (!d.isNull())
        d.runRowHook(&KelDataTypeInfo::fDeepDuplicate);
    return d;
}

// Frees what the value points to, not just its hold on it. Plain copies of a blob share one
// address, so this may be called for one of them at most, and the others must not be used for
// access afterwards.
KelData& KelData::deepDeleteHeld()
{
    if (!isNull())
        runRowHook(&KelDataTypeInfo::fDeepDelete);
    makeNull();
    return *this;
}

// Overwrites type and words without releasing anything, so the callers run deleteData first or
// know that the value holds nothing. Writing the type whole also clears the status flags.
void KelData::store(KelType t, std::uint32_t word0, std::uint32_t word1)
{
    fType = static_cast<std::uint32_t>(t);
    fWords = { word0, word1 };
}

// The argument names a slot, and the value's current type selects the row, so type and words have
// to match when this runs. There is no null test here; callers such as setTypeValue make it
// themselves.
void KelData::runHook(Hook KelDataTypeInfo::*hook)
{
    reportIllegalType(*this);
    (KelDataTypeInfo::typeInfoFromType(getType()).*hook)(*this);
}

// --- comparison -------------------------------------------------------------------

namespace {

// Unordered is kept apart from Equal so that each operator can decide for itself how a NaN counts.
enum class Order { Less, Equal, Greater, Unordered };

// A string without a node reads as "", so a null string and an empty one compare as equal.
const char* stringText(const KelData& d)
{
    KelString::Node* node = stringNode(d);
    return node ? node->text() : "";
}

template <typename T>
Order compareNumbers(T a, T b)
{
    // A NaN is the one number that differs from itself. For integer types this test is false and
    // the function is a plain three-way comparison.
    if (a != a || b != b)
        return Order::Unordered;
    return a < b ? Order::Less : (b < a ? Order::Greater : Order::Equal);
}

// Only the sign counts, since string and memory comparisons promise no particular size for their
// result.
Order orderOf(int c)
{
    return c < 0 ? Order::Less : (c > 0 ? Order::Greater : Order::Equal);
}

Order compare(const KelData& a, const KelData& b)
{
    KelType ta = a.getType();
    KelType tb = b.getType();
    // Types are ordered by code before the contents are looked at, and nothing is converted: a
    // short 9 (code 4) is less than an int 5 (code 6), and a short 5 does not equal an int 5.
    if (ta != tb)
        return ta < tb ? Order::Less : Order::Greater;
    // Codes 23 to 29 compare by text and without regard to case, so "Open" equals "OPEN". Two
    // equal strings need not have the same characters or share a node.
    if (ta >= kelStringType && ta <= kelStringType + 6)
        return orderOf(_stricmp(stringText(a), stringText(b)));
    // Floating types are compared as numbers, not as words: 0.0 and -0.0 have different bits but
    // are equal, and a NaN has to be noticed.
    if (ta == kelFloatType)
        return compareNumbers<long double>(floatOf(a), floatOf(b));
    if (ta == kelDoubleType)
        return compareNumbers<long double>(doubleOf(a), doubleOf(b));
    const KelUnion& wa = a.words();
    const KelUnion& wb = b.words();
    // What remains is compared by its stored words. Types that hold a pointer compare by address,
    // so two blobs with the same bytes at different places are not equal.
    switch (a.dataSize()) {
    case 0:
        return Order::Equal;
    case 1:
        return compareNumbers(static_cast<signed char>(wa.fWord0), static_cast<signed char>(wb.fWord0));
    case 2:
        return compareNumbers(static_cast<short>(wa.fWord0), static_cast<short>(wb.fWord0));
    case 4:
        return compareNumbers(static_cast<std::int32_t>(wa.fWord0), static_cast<std::int32_t>(wb.fWord0));
    default:
        // Covers two-word types such as enums and resource sequences. Both words have to match for
        // equality; the order follows the bytes in memory and is not a numeric one.
        return orderOf(std::memcmp(&wa, &wb, a.dataSize()));
    }
}

} // namespace

// A comparison that involves a NaN counts as equal, as less and as
// less-or-equal.
bool KelData::operator==(const KelData& d) const
{
    Order o = compare(*this, d);
    return o == Order::Equal || o == Order::Unordered;
}

bool KelData::operator<(const KelData& d) const
{
    Order o = compare(*this, d);
    return o == Order::Less || o == Order::Unordered;
}

bool KelData::operator<=(const KelData& d) const
{
    // Asks for anything but Greater, which is how an unordered pair comes out true here as well.
    return compare(*this, d) != Order::Greater;
}

// --- allocation -------------------------------------------------------------------

void* KelData::operator new(std::size_t size)
{
    // The block comes zeroed. A size of 0 is raised to 1 because calloc may answer a request for
    // nothing with null, which would be mistaken for a lack of memory.
    if (void* block = std::calloc(1, size ? size : 1))
        return block;
    // This form of operator new has to throw on failure; the language lets a new expression assume
    // that its result is not null.
    throw std::bad_alloc();
}

// The two extra arguments are ignored, and the block is the same as from the ordinary form, so the
// ordinary delete can free it.
void* KelData::operator new(std::size_t size, const char*, int)
{
    return operator new(size);
}

// Has to be free, because the blocks come from calloc. A change to one side needs the same change
// on the other.
void KelData::operator delete(void* p)
{
    std::free(p);
}

// Pairs with the three-argument new. The language calls it when a constructor throws after that
// form has allocated; without it the block would leak.
void KelData::operator delete(void* p, const char*, int)
{
    std::free(p);
}
