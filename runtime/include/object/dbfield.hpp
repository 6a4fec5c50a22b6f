// The database fields: each maps one persistent member of a class to the
// column that stores it (and a reference that may point at a sub-class's
// object to a second column with that object's class id), and converts the
// member's value to and from the variant slot that the data source's record
// exchanges with the database. KelDBField is the base, one typed class
// derives from it for each kind of member value, and a process-wide
// registry names the field class of each member type; fields are made by
// class name.
//
// What a data source must know of the slots:
// - A text column (string, atom, enumeration stored as its tag) is bound to
//   a buffer of getTextLength() + 1 bytes whose address fBoundValue holds
//   (VT_BYREF); the text write copies into it and never beyond.
// - A date or time column is bound to the ODBC structure of its column type
//   (odbcdate.hpp), made with operator new; the date-time field frees the
//   one fBoundValue points to.
// - Numbers travel in the variant of their own type: doubles as VT_R8,
//   unsigned 32-bit values as VT_UI4, so that neither loses its value.
#pragma once

#include <dbtype.hpp>
#include <kelref.hpp>
#include <object.hpp>
#include <objectglue.hpp>
#include <string.hpp>

#include <platform/afx_variant.hpp>

#include <map>
#include <vector>

class KelArrayRecord;
class KelDataSource;
class KelDBRecord;
class KelEnumeration;

// An object the data source must still read, and the row to read it from.
struct KelLoadEl {
    KelLoadEl() = default;
    KelLoadEl(const KelLoadEl& other) = default;
    KelLoadEl& operator=(const KelLoadEl& other) = default;

    KelProbeObject* fLoadObject { nullptr };
    long fLoadId { -1 };
    // The reference member that refers to the object, for a reference: a
    // row that is not there leaves it referring to nothing.
    KelProbeObject* fReferrer { nullptr };
};

class KelDBField : public KelObject {
public:
    using ToFieldFunction = void (KelDBField::*)(COleVariant&, KelProbeObject&);
    using ToDataFunction = void (KelDBField::*)(KelProbeObject&, COleVariant&);

    // The length a text column without a "String Length" has; the schema
    // sizes such a column so.
    static constexpr long kDefaultTextLength = 255;

    KelDBField();
    // Only the object part: the copy starts unconfigured.
    KelDBField(const KelDBField& other);
    ~KelDBField() override;
    // Only the object part.
    KelDBField& operator=(const KelDBField& other);

    KEL_GET_SDO(KelDBField)
    KEL_SET_EQUALTO(KelDBField)

    // --- the conversions; empty here. The four-argument forms serve object
    // members (value, class id), the others the typed fields.
    virtual void transformToField(COleVariant& value, COleVariant& classId, KelProbeObject& member,
                                  KelDataSource& source);
    virtual void transformToField(COleVariant& value, KelProbeObject& member);
    virtual void transformToData(KelProbeObject& member, COleVariant& value, COleVariant& classId);
    virtual void transformToData(KelProbeObject& member, COleVariant& value);
    virtual void setParent(KelDBRecord* record);
    // The code the schema manager of the record's data source gives the
    // member type.
    virtual KelDBType getType();

    void setAttributes(const KelAtom& member, const KelAtom& type, const KelAtom& column, bool byReference,
                       bool isArray, bool allowSubClass, bool makeUnique);
    void getAttributes(KelAtom& member, KelAtom& type, KelAtom& column, bool& byReference, bool& isArray,
                       bool& allowSubClass, bool& makeUnique);
    // The characters a text column of this field holds: fMaxLength, or
    // kDefaultTextLength when the member gives none (a negative length).
    long getTextLength() const { return fMaxLength >= 0 ? fMaxLength : kDefaultTextLength; }

    // --- the registry of field classes by member type name
    static void registerField(const KelAtom& typeName, const KelAtom& fieldClass);
    static void unregisterField(const KelAtom& typeName);
    // The class of the type, else the class of "KelObject", else nil.
    static KelAtom getFieldName(const KelAtom& typeName);
    // Empty when that class is not registered.
    static KelRef<KelDBField> getNewField(const KelAtom& typeName);
    static void addObjectToUpdate(KelObject* object);

    // Objects the data source must write after the current row, and those it
    // must still read.
    static std::vector<KelObject*> fUpdateList;
    static std::vector<KelLoadEl> fLoadList;

    KelAtom fMemberAtom;
    KelAtom fMemberType;
    KelString fColumn;
    KelString fClassIdColumn;
    long fSourceWord { -1 };
    long fDescIndex { -1 };
    bool fByReference { false };
    bool fIsArrayMember { false };
    bool fIsClassMember { false };
    KelDBRecord* fRecord { nullptr };
    bool fAllowSubClass { true };
    bool fMakeUnique { false };
    long fMaxLength { -1 };
    KelDBType fColumnType { kelDBChar };
    COleVariant fBoundValue;
    unsigned long fBoundWord { 0 };
    COleVariant fBoundClassId;
    unsigned long fClassIdWord { 0 };
    ToFieldFunction fToFieldFunc { &KelDBField::transformToField };
    ToDataFunction fToDataFunc { &KelDBField::transformToData };

protected:
    struct AtomOrder {
        bool operator()(const KelAtom& a, const KelAtom& b) const { return kelAtomNumber(a) < kelAtomNumber(b); }
    };
    static std::map<KelAtom, KelAtom, AtomOrder> fRegistry;

    // Copies the text into the buffer fBoundValue holds, cut to
    // getTextLength() characters (a cut is reported to the debug output)
    // and padded with zeros.
    void writeText(const KelString& text);
    // The single-byte text the variant points to; empty for none.
    static KelString readText(const COleVariant& value);
};

// One typed field class: what it serves is in the registration of the data
// sources; the conversions are in its source.
#define KEL_DB_TYPED_FIELD(C)                                                                     \
    class C : public KelDBField {                                                                 \
    public:                                                                                       \
        C() = default;                                                                            \
        C(const C& other) : KelDBField(other) { }                                                 \
        C& operator=(const C& other)                                                              \
        {                                                                                         \
            KelDBField::operator=(other);                                                         \
            return *this;                                                                         \
        }                                                                                         \
        KEL_GET_SDO(C)                                                                            \
        KEL_SET_EQUALTO(C)                                                                        \
        using KelDBField::transformToData;                                                        \
        using KelDBField::transformToField;                                                       \
        void transformToField(COleVariant& value, KelProbeObject& member) override;               \
        void transformToData(KelProbeObject& member, COleVariant& value) override;                \
    };

KEL_DB_TYPED_FIELD(KelDBUCharField)
KEL_DB_TYPED_FIELD(KelDBCharField)
KEL_DB_TYPED_FIELD(KelDBShortField)
KEL_DB_TYPED_FIELD(KelDBUShortField)
KEL_DB_TYPED_FIELD(KelDBIntField)
KEL_DB_TYPED_FIELD(KelDBUIntField)
KEL_DB_TYPED_FIELD(KelDBLongField)
KEL_DB_TYPED_FIELD(KelDBULongField)
KEL_DB_TYPED_FIELD(KelDBFloatField)
KEL_DB_TYPED_FIELD(KelDBDoubleField)
KEL_DB_TYPED_FIELD(KelDBBooleanField)
KEL_DB_TYPED_FIELD(KelDBStringField)
KEL_DB_TYPED_FIELD(KelDBCurrencyField)
KEL_DB_TYPED_FIELD(KelDBAtomField)

#undef KEL_DB_TYPED_FIELD

// A bitmap member is not stored; its conversions do nothing.
class KelDBBitmapField : public KelDBField {
public:
    KelDBBitmapField() = default;
    KelDBBitmapField(const KelDBBitmapField& other) : KelDBField(other) { }
    KelDBBitmapField& operator=(const KelDBBitmapField& other)
    {
        KelDBField::operator=(other);
        return *this;
    }
    KEL_GET_SDO(KelDBBitmapField)
    KEL_SET_EQUALTO(KelDBBitmapField)
};

// The member is a KelDateTime; the buffer is the ODBC structure of
// fColumnType (14 timestamp, 15 date, 16 time; other codes convert nothing).
class KelDBDateTimeField : public KelDBField {
public:
    KelDBDateTimeField() = default;
    KelDBDateTimeField(const KelDBDateTimeField& other) : KelDBField(other) { }
    // Frees the buffer fBoundValue points to.
    ~KelDBDateTimeField() override;
    KelDBDateTimeField& operator=(const KelDBDateTimeField& other)
    {
        KelDBField::operator=(other);
        return *this;
    }
    KEL_GET_SDO(KelDBDateTimeField)
    KEL_SET_EQUALTO(KelDBDateTimeField)

    using KelDBField::transformToData;
    using KelDBField::transformToField;
    void transformToField(COleVariant& value, KelProbeObject& member) override;
    void transformToData(KelProbeObject& member, COleVariant& value) override;
};

// A member of an enumeration class, stored as its pretty tag (a text
// column) or as its number.
class KelDBEnumField : public KelDBField {
public:
    KelDBEnumField() = default;
    KelDBEnumField(const KelDBEnumField& other) : KelDBField(other), fStoreAsTag(other.fStoreAsTag) { }
    KelDBEnumField& operator=(const KelDBEnumField& other);
    KEL_GET_SDO(KelDBEnumField)
    KEL_SET_EQUALTO(KelDBEnumField)

    using KelDBField::transformToData;
    using KelDBField::transformToField;
    void transformToField(COleVariant& value, KelProbeObject& member) override;
    void transformToData(KelProbeObject& member, COleVariant& value) override;
    // 12 (text) when stored as tag, 5 (int) otherwise.
    KelDBType getType() override;

    // Sets the member to the enumerator whose pretty tag is the text; a text
    // that is no pretty tag leaves it as it is.
    void getEnumValue(KelEnumeration& member, const KelString& tag);

    bool fStoreAsTag { false };
};

// A member that holds or refers to another object, or an array of them: it
// stores the object's row id (and its class id) and queues the objects that
// must still be read or written.
class KelDBObjectField : public KelDBField {
public:
    KelDBObjectField() = default;
    KelDBObjectField(const KelDBObjectField& other) : KelDBField(other) { }
    KelDBObjectField& operator=(const KelDBObjectField& other)
    {
        KelDBField::operator=(other);
        return *this;
    }
    KEL_GET_SDO(KelDBObjectField)
    KEL_SET_EQUALTO(KelDBObjectField)

    void transformToField(COleVariant& value, COleVariant& classId, KelProbeObject& member,
                          KelDataSource& source) override;
    using KelDBField::transformToField;
    void transformToData(KelProbeObject& member, COleVariant& value, COleVariant& classId) override;
    using KelDBField::transformToData;
    // Also takes the record's array record for an array member.
    void setParent(KelDBRecord* record) override;
    virtual void clearArray(KelObject* object);

    COleVariant fObjectValue;
    COleVariant fObjectClassId;
    KelArrayRecord* fArrayRecord { nullptr };
};
