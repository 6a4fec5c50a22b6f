// KelData, the framework's value: a type word (type code and three status
// flags) and eight bytes of value, and KelDataTypeInfo, the process-wide table
// of value types whose rows say how a value of each type is sized, copied,
// released and converted. Tables, meta-objects, mappers, the database layer and
// the remote-view protocol carry their values in this form; the table formats
// and the wire store the type codes, so codes and layout are fixed.
#pragma once

#include "kelfwd.hpp"

#include <cstddef>
#include <cstdint>

class Kel32BitArray;
class KelBitArray;
class KelEnum;
class KelPoint;
class KelResourceSeq;
class KelTableStyle;
struct tagVARIANT;

// The value-type codes. The numbers are stored in files and sent on the wire.
// Codes 24 to 29 are further string codes without names of their own; code 12
// (long double) has a row but is never produced.
enum KelType {
    kelVoidType = 0,
    kelBooleanType = 1,
    kelCharType = 2,
    kelUCharType = 3,
    kelShortType = 4,
    kelUShortType = 5,
    kelIntType = 6,
    kelUIntType = 7,
    kelLongType = 8,
    kelULongType = 9,
    kelFloatType = 10,
    kelDoubleType = 11,
    kelAtomType = 13,
    kelEnumType = 14,
    kelStyleType = 15,
    kelColorType = 16,
    kelFontType = 17,
    kelBitmapType = 18,
    kelIconType = 19,
    kelCursorType = 20,
    kelVideoType = 21,
    kelSoundType = 22,
    kelStringType = 23,
    kelSeqType = 30,
    kelTableType = 31,
    kelBinaryType = 32,
    kelObjectType = 33,
    kelProbeObjectType = 34,
    kelBitArrayType = 35,
    kel32BitArrayType = 36,
    kelIncludeType = 37,
    kelResourceSeqType = 38,
    kelDrawScriptType = 39,
    kelRootObjectType = 40,
    kelLastTableType = 40,
    kelVoidPtrType = 41,
    kelFuncInvokerType = 42,
    kelBooleanPtrType = 43,
    kelCharPtrType = 44,
    kelUCharPtrType = 45,
    kelShortPtrType = 46,
    kelUShortPtrType = 47,
    kelIntPtrType = 48,
    kelUIntPtrType = 49,
    kelLongPtrType = 50,
    kelULongPtrType = 51,
    kelFloatPtrType = 52,
    kelDoublePtrType = 53,
    kelAtomPtrType = 54,
    kelStringPtrType = 55,
    kelLastType = 56,
};

inline constexpr int kelTypeCount = 57;

// The two value words of any value, and of a resource value.
struct KelUnion {
    std::uint32_t fWord0 { 0 };
    std::uint32_t fWord1 { 0 };
};
static_assert(sizeof(KelUnion) == 8, "a value's payload is two 32-bit words");

struct KelResourceData {
    std::uint32_t fWord0 { 0 };
    std::uint32_t fWord1 { 0 };
};
static_assert(sizeof(KelResourceData) == 8, "a resource value is two 32-bit words");

// One row of the type table. Other libraries replace the hooks of the types
// they own (font, bitmap, icon, cursor, object) while their static
// initialisers run; until then those hooks do nothing.
struct KelDataTypeInfo {
    using Hook = void (*)(KelData&);
    using ConvertHook = void (*)(const KelData& from, KelType to, KelData& into);

    KelType fBaseType;
    const char* fTag;
    const char* fTypeName;
    const KelAtom* fNameAtom;
    unsigned short fSize;
    Hook fDuplicate;
    Hook fDeepDuplicate;
    Hook fDelete;
    Hook fDeepDelete;
    ConvertHook fConvert;

    static constexpr unsigned short kNotFound = 0xFFFF;

    static KelDataTypeInfo& typeInfoFromIndex(unsigned short i);
    // Row 0 for a code outside 0 to 56.
    static KelDataTypeInfo& typeInfoFromType(KelType t);
    static const char* tagFromType(KelType t);
    static unsigned short sizeFromType(KelType t);
    static const KelAtom& atomFromType(KelType t);

    // First row among 0 to 55, or kNotFound.
    static unsigned short findTypeIndexFromTag(const char* tag);
    static unsigned short findTypeIndexFromName(const char* name);
    static unsigned short findTypeIndexFromAtom(const KelAtom& atom);
    // kelLastType when nothing matches.
    static KelType typeFromTypeName(const char* name);
    static KelType typeFromAtom(const KelAtom& atom);

private:
    friend class KelData;
    // The table itself, which a value's copy, release and null check read in
    // line.
    static KelDataTypeInfo sRows[kelTypeCount];
};

class KelData {
public:
    using ObjectHook = void (*)(KelProbeObject*);
    using ResourceHook = void (*)(KelData&);
    using VariantHook = void (*)(KelData&, tagVARIANT&);

    // Filled by the object library; the defaults do nothing.
    static ObjectHook fLoadIfNecessary;
    static ResourceHook fGetFontResource;
    static ResourceHook fGetBitmapResource;
    static ResourceHook fGetIconResource;
    static ResourceHook fGetCursorResource;
    static VariantHook fBitmapToVariant;
    static VariantHook fTransformObjectToVariant;
    static VariantHook fVariantToDataFunc;
    static void doNothing(KelProbeObject*) { }

    KelData() = default;
    KelData(KelType t);
    // The integers in line: a value made to be converted or stored at once
    // costs no call.
    KelData(bool v) : fType(kelBooleanType), fWords { v ? 1u : 0u } { }
    KelData(char v) : fType(kelCharType), fWords { static_cast<unsigned char>(v) } { }
    KelData(unsigned char v) : fType(kelUCharType), fWords { v } { }
    KelData(short v) : fType(kelShortType), fWords { static_cast<unsigned short>(v) } { }
    KelData(unsigned short v) : fType(kelUShortType), fWords { v } { }
    KelData(int v) : fType(kelIntType), fWords { static_cast<std::uint32_t>(v) } { }
    KelData(unsigned int v) : fType(kelUIntType), fWords { v } { }
    KelData(long v) : fType(kelLongType), fWords { static_cast<std::uint32_t>(v) } { }
    KelData(unsigned long v) : fType(kelULongType), fWords { static_cast<std::uint32_t>(v) } { }
    KelData(const float& v);
    KelData(const double& v);
    KelData(const KelAtom& a);
    KelData(const KelAtom* a);
    // The value classes that also convert to integers have exact
    // constructors, so that none of them becomes an integer value by accident.
    KelData(const KelEnum& e);
    KelData(const KelTableStyle& style);
    KelData(const KelColor& c);
    // A point has no value code; through its packed form it would lose all
    // but 16 bits of each coordinate.
    KelData(const KelPoint&) = delete;
    // A string value sharing the string's node; setTypeValue(kelStringType,
    // ...) stores a node the same way, its duplicate hook counting it.
    KelData(const KelString& s);
    KelData(const KelString* s);
    KelData(const KelTypedSeq* s);
    KelData(const KelTable* t);
    KelData(const KelBinary* b);
    KelData(const KelBitArray* b);
    KelData(const Kel32BitArray& bits);
    KelData(const KelResourceSeq& seq);
    KelData(const KelResourceData& r, KelType t);
    KelData(void* p, int);
    KelData(void* p, KelType t);
    KelData(const KelProbeObject* o);
    KelData(const KelProbeObject& o);
    KelData(const tagVARIANT& v);
    // A value that may hold something runs its row's copy hook, unless null;
    // the hook is called from here, the row read in line.
    KelData(const KelData& d) : fType(d.fType), fWords(d.fWords)
    {
        if (!holdsPlainWords() && !isNull())
            runRowHook(&KelDataTypeInfo::fDuplicate);
    }
    // Takes over the value without running any hook; the source becomes void.
    KelData(KelData&& d) noexcept : fType(d.fType), fWords(d.fWords) { d.makeNull(); }
    ~KelData()
    {
        if (!holdsPlainWords())
            runRowHook(&KelDataTypeInfo::fDelete);
        makeNull();
    }

    KelData& operator=(const KelData& d)
    {
        if (!holdsPlainWords() || !d.holdsPlainWords())
            return assignHeld(d);
        fType = d.fType;
        fWords = d.fWords;
        return *this;
    }
    // Releases what this value held (unless null), then takes d's words.
    KelData& operator=(KelData&& d) noexcept
    {
        if (&d == this)
            return *this;
        deleteData();
        fType = d.fType;
        fWords = d.fWords;
        d.makeNull();
        return *this;
    }
    // The integers in line, as their constructors: a number read into a
    // value (getKelData, every field read) costs no call.
    KelData& operator=(bool v) { return storeWord(kelBooleanType, v ? 1u : 0u); }
    KelData& operator=(char v) { return storeWord(kelCharType, static_cast<unsigned char>(v)); }
    KelData& operator=(unsigned char v) { return storeWord(kelUCharType, v); }
    KelData& operator=(short v) { return storeWord(kelShortType, static_cast<unsigned short>(v)); }
    KelData& operator=(unsigned short v) { return storeWord(kelUShortType, v); }
    KelData& operator=(int v) { return storeWord(kelIntType, static_cast<std::uint32_t>(v)); }
    KelData& operator=(unsigned int v) { return storeWord(kelUIntType, v); }
    KelData& operator=(long v) { return storeWord(kelLongType, static_cast<std::uint32_t>(v)); }
    KelData& operator=(unsigned long v) { return storeWord(kelULongType, static_cast<std::uint32_t>(v)); }
    KelData& operator=(const float& v);
    KelData& operator=(const double& v);
    KelData& operator=(const KelAtom& a);
    KelData& operator=(const KelEnum& e);
    KelData& operator=(const KelTableStyle& style);
    KelData& operator=(const KelColor& c);
    KelData& operator=(const KelPoint&) = delete;
    KelData& operator=(const Kel32BitArray& bits);
    KelData& operator=(const KelResourceSeq& seq);
    KelData& operator=(const KelTypedSeq* s);
    KelData& operator=(const KelTable* t);
    KelData& operator=(const KelBinary* b);
    KelData& operator=(const KelBitArray* b);
    KelData& operator=(void* p);
    // A string value sharing the node (of KEL_NULL_STRING for null), not the
    // pointer code of the constructor.
    KelData& operator=(const KelString* s);
    // Lets the object decide how it is stored (getKelData).
    KelData& operator=(const KelProbeObject* o);
    KelData& operator=(const KelProbeObject& o);
    KelData& operator=(const tagVARIANT& v);

    // Type word and status flags.
    KelType getType() const { return static_cast<KelType>(fType & kTypeMask); }
    std::uint32_t getRawType() const { return fType; }
    void setType(KelType t);
    void setTypeValue(KelType t, const KelUnion& u);
    bool hasLegalType() const { return getType() < kelTypeCount; }
    bool isLegal() const { return hasLegalType(); }
    bool isDataValid() const { return hasLegalType() && getType() != kelVoidType; }
    bool isPrimitiveType() const { return getType() >= kelBooleanType && getType() <= kelDoubleType; }
    // Null when the first bytes of the value, as many as its row's size,
    // are zero; void and an illegal code are always null.
    bool isNull() const
    {
        switch (dataSize()) {
        case 0:
            return true;
        case 1:
            return (fWords.fWord0 & 0xFF) == 0;
        case 2:
            return (fWords.fWord0 & 0xFFFF) == 0;
        case 4:
            return fWords.fWord0 == 0;
        default:
            return fWords.fWord0 == 0 && fWords.fWord1 == 0;
        }
    }
    void makeNull() { fType = 0; fWords = {}; }
    void invalidateData() { makeNull(); }
    unsigned short dataSize() const { return hasLegalType() ? KelDataTypeInfo::sRows[getType()].fSize : 0; }
    void* dataAddress() { return &fWords.fWord0; }
    const void* dataAddress() const { return &fWords.fWord0; }
    void* getPtr() const { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(fWords.fWord0)); }
    void* getTypedPtr(KelType, bool) const { return nullptr; }
    void* realObjectAddress() const;
    const char* getPrettyTypeName() const;
    void exportData(void* dst) const;

    bool undetermined() const { return (fType & kUndeterminedFlag) != 0; }
    bool readOnly() const { return (fType & kReadOnlyFlag) != 0; }
    bool error() const { return (fType & kErrorFlag) != 0; }
    // true sets the flag; false clears all three.
    void undetermined(bool on) { setFlag(kUndeterminedFlag, on); }
    void readOnly(bool on) { setFlag(kReadOnlyFlag, on); }
    void error(bool on) { setFlag(kErrorFlag, on); }

    // Runs the delete hook when the value is not null, then leaves it void.
    // The plain rows' hooks do nothing, so theirs is not called.
    void deleteData()
    {
        if (!holdsPlainWords() && !isNull())
            runRowHook(&KelDataTypeInfo::fDelete);
        makeNull();
    }
    KelData deepCopy() const;
    KelData& deepCopyInto(KelData& d) const;
    KelData& deepDelete()
    {
        if (!holdsPlainWords())
            return deepDeleteHeld();
        makeNull();
        return *this;
    }

    // Both words as they are; for the code that stores values in other forms.
    const KelUnion& words() const { return fWords; }

    // Conversions.
    KelData transformToType(KelType to) const;
    static void doConvert(const KelData& from, KelType to, KelData& into);
    // Whether the cast matrix allows the conversion.
    static bool canConvert(KelType from, KelType to);
    void checkType(KelType to) const;
    long transformToLong() const;

    // A value of the very type asked for is read in place without a call
    // (every field write of a number passes one); any other converts.
    operator bool() const;
    operator char() const;
    operator unsigned char() const;
    operator short() const;
    operator unsigned short() const;
    operator int() const
    {
        if (fType == kelIntType)
            return static_cast<int>(fWords.fWord0);
        return convertedInt();
    }
    operator unsigned int() const;
    operator long() const
    {
        if (fType == kelLongType)
            return static_cast<long>(fWords.fWord0);
        return convertedLong();
    }
    operator unsigned long() const;
    operator float() const;
    // Numbers read directly, without a converted copy of the value; the
    // signed 32-bit ones, the commonest, in place.
    operator double() const
    {
        if (getType() == kelIntType || getType() == kelLongType)
            return static_cast<std::int32_t>(fWords.fWord0);
        return readDouble();
    }
    operator Kel32BitArray() const;
    operator KelEnum() const;
    operator KelTableStyle() const;
    // The two words as they are; a word 0 that is no atom gives the nil name.
    operator KelResourceSeq() const;
    // A value of that enumeration; -1 for a value that has no number.
    KelEnum transformToEnumType(_KelAtomRecord* enumeration) const;
    // Word 0 as it is, or null when the value cannot be cast to the type.
    operator KelTypedSeq*() const;
    operator KelTable*() const;
    operator KelBinary*() const;
    operator KelBitArray*() const;

    KelAtom& getAtom(KelAtom& a) const;
    operator KelProbeObject*() const;
    KelProbeObject* getFont() const;
    KelProbeObject* getBitmap() const;
    KelProbeObject* getIcon() const;
    KelProbeObject* getCursor() const;

    void transformToVariant(tagVARIANT& v) const;

    // Values of different codes are ordered by code; flags are ignored.
    bool operator==(const KelData& d) const;
    bool operator!=(const KelData& d) const { return !(*this == d); }
    bool operator<(const KelData& d) const;
    bool operator<=(const KelData& d) const;
    bool operator>(const KelData& d) const { return !(*this <= d); }
    bool operator>=(const KelData& d) const { return !(*this < d); }

    // Zero-filled blocks.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, const char* file, int line);
    static void operator delete(void* p);
    static void operator delete(void* p, const char* file, int line);

private:
    static constexpr std::uint32_t kTypeMask = 0x0FFF;
    static constexpr std::uint32_t kErrorFlag = 1u << 13;
    static constexpr std::uint32_t kReadOnlyFlag = 1u << 14;
    static constexpr std::uint32_t kUndeterminedFlag = 1u << 15;

    friend struct KelDataAccess;

    // Void, numbers, atoms, enumeration values, styles and colours: two words
    // that hold nothing, whose rows' copy and release hooks, deep ones too,
    // do nothing and are no library's to fill (those are the resource and
    // object rows). A copy or release of one runs no hook.
    bool holdsPlainWords() const { return getType() <= kelColorType; }
    // Assigning a value that may hold something, or over one: d may be held
    // by what this value releases (a string sharing the node), so the copy
    // is taken first.
    KelData& assignHeld(const KelData& d)
    {
        if (&d == this)
            return *this;
        KelData copy(d);
        deleteData();
        fType = copy.fType;
        fWords = copy.fWords;
        copy.makeNull();
        return *this;
    }
    KelData& deepDeleteHeld();
    double readDouble() const;
    int convertedInt() const;
    long convertedLong() const;
    // A value that held plain words gives them up without a hook, as the
    // destructor does; one that may hold something is deleted first.
    KelData& storeWord(KelType t, std::uint32_t word0)
    {
        if (!holdsPlainWords())
            deleteData();
        fType = static_cast<std::uint32_t>(t);
        fWords = { word0, 0 };
        return *this;
    }
    void setFlag(std::uint32_t flag, bool on);
    void store(KelType t, std::uint32_t word0, std::uint32_t word1 = 0);
    void runHook(KelDataTypeInfo::Hook KelDataTypeInfo::*hook);
    // A legal code's row is read here; an illegal one is reported (and given
    // the void row) out of line.
    void runRowHook(KelDataTypeInfo::Hook KelDataTypeInfo::*hook)
    {
        if (hasLegalType())
            (KelDataTypeInfo::sRows[getType()].*hook)(*this);
        else
            runHook(hook);
    }
    KelProbeObject* loadResource(ResourceHook hook) const;
    void assignObject(const KelProbeObject* o);

    std::uint32_t fType { 0 };
    KelUnion fWords;
};
static_assert(sizeof(void*) == 4, "values carry pointers in 32-bit words");
static_assert(sizeof(KelData) == 12, "a value is a type word and two value words");
