// The database fields: the registry of field classes, the attributes, and
// each typed class's conversions between a member and its variant slot.
#include <dbfield.hpp>

#include "database/dbdiagnostic.hpp"

#include <currency.hpp>
#include <datasource.hpp>
#include <dbdatamgr.hpp>
#include <dbrecord.hpp>
#include <kelenum.hpp>
#include <keltime.hpp>
#include <metaobj.hpp>
#include <objectregister.hpp>
#include <schemamr.hpp>
#include <seq.hpp>

#include <platform/odbcdate.hpp>
#include <platform/ole.hpp>

#include <algorithm>
#include <cstring>
#include <string>

// Moves values between the members of objects and the variant slots or buffers bound to database
// columns. A field is made from a member's type name through this registry, told its column by
// setAttributes() and its record by setParent(), in that order, since array members are recognised
// by an attribute. After that transformToField() carries a stored value into the member and
// transformToData() carries it back. Object fields do not move contents themselves: they exchange
// ids and queue the objects concerned in the two lists below, which all fields share.
std::map<KelAtom, KelAtom, KelDBField::AtomOrder> KelDBField::fRegistry;
// Raw pointers without ownership, so a queued object must stay alive while it is listed. Nothing
// here filters duplicates: an object referred to by two written members is entered twice.
std::vector<KelObject*> KelDBField::fUpdateList;
// Objects whose id is known but whose contents are still to be read, in the order in which the
// references were met.
std::vector<KelLoadEl> KelDBField::fLoadList;

namespace {

// Fetches the member's value in its generic form; the typed fields then cast it to the C++ type
// they store.
KelData valueOf(const KelProbeObject& member)
{
    KelData value;
    member.getKelData(value);
    return value;
}

// The 32-bit word of a variant whatever its integer type, else the value
// converted; 0 when it does not convert.
unsigned long unsignedWordOf(const COleVariant& value)
{
    // The four-byte types are taken bit for bit: a VT_I4 of -1 gives 4294967295, where a
    // conversion to VT_UI4 would fail as out of range.
    switch (value.vt) {
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
        return value.ulVal;
    default:
        break;
    }
    // Converting into a separate variant leaves the slot with its type. A VT_UI4 owns no memory,
    // so the copy needs no clearing.
    VARIANT converted;
    VariantInit(&converted);
    if (VariantChangeType(&converted, &value, 0, VT_UI4) != S_OK)
        return 0;
    return converted.ulVal;
}

// Sets object and id only; a by-reference load fills in fReferrer afterwards.
KelLoadEl loadElement(KelProbeObject* object, long id)
{
    KelLoadEl element;
    element.fLoadObject = object;
    element.fLoadId = id;
    return element;
}

// The address a slot keeps: the buffer a data source bound.
void* addressOf(const VARIANT& slot)
{
    // The flag is tested first because it can be combined with a base type, and then byref is the
    // valid union member. For a plain VT_BSTR the string pointer itself serves as the buffer.
    // Other types give null, which callers take as nothing bound.
    if (slot.vt & VT_BYREF)
        return slot.byref;
    if (slot.vt == VT_BSTR)
        return slot.bstrVal;
    return nullptr;
}

} // namespace

// --- KelDBField

KelDBField::KelDBField() = default;

// Copies the base object only. Member name, type, column, flags and bound slots start out as in a
// new field, so the copy needs its own setAttributes().
KelDBField::KelDBField(const KelDBField& other) : KelObject(other) { }

KelDBField::~KelDBField()
{
    // Clearing a VT_BYREF variant does not free what it points to, so a class that allocates such
    // a buffer has to release it in its own destructor, as KelDBDateTimeField does.
    fBoundValue.Clear();
    fBoundClassId.Clear();
    disconnect(true, true);
}

KelDBField& KelDBField::operator=(const KelDBField& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    // As with the copy constructor, attributes and bound slots are not taken over from the other
    // field.
    if (&other != this)
        KelObject::operator=(other);
    return *this;
}

// The four base conversions do nothing. Object fields override the pair with a class id slot, the
// plain value fields here the pair with a single slot, so calling the form a class does not
// override has no effect.
void KelDBField::transformToField(COleVariant&, COleVariant&, KelProbeObject&, KelDataSource&) { }

void KelDBField::transformToField(COleVariant&, KelProbeObject&) { }

void KelDBField::transformToData(KelProbeObject&, COleVariant&, COleVariant&) { }

void KelDBField::transformToData(KelProbeObject&, COleVariant&) { }

void KelDBField::setParent(KelDBRecord* record)
{
    fRecord = record;
}

// Prefers the type mapping of the data source's own schema manager. If any link from record to
// schema is absent, as before setParent(), the general mapping by type name answers instead.
KelDBType KelDBField::getType()
{
    KelDBDataMgr* manager = fRecord ? fRecord->getDataMgr() : nullptr;
    KelDataSource* source = manager ? manager->getDataSource() : nullptr;
    KelDBSchemaMgr* schema = source ? source->getSchemaMgr() : nullptr;
    return schema ? schema->getTypeFromTypeName(fMemberType) : kelDBTypeFromTypeName(fMemberType);
}

void KelDBField::setAttributes(const KelAtom& member, const KelAtom& type, const KelAtom& column, bool byReference,
                               bool isArray, bool allowSubClass, bool makeUnique)
{
    fMemberAtom = member;
    fMemberType = type;
    fColumn = KelString(column.str());
    fByReference = byReference;
    fIsArrayMember = isArray;
    fAllowSubClass = allowSubClass;
    fMakeUnique = makeUnique;
    if (allowSubClass) {
        // The companion column tells which class a reference points to: for the column Owner it is
        // Owner_ClassID. It is written only in this case, so it has a meaning only while
        // fAllowSubClass is true.
        fClassIdColumn = fColumn;
        fClassIdColumn += KelString("_ClassID");
    }
}

void KelDBField::getAttributes(KelAtom& member, KelAtom& type, KelAtom& column, bool& byReference, bool& isArray,
                               bool& allowSubClass, bool& makeUnique)
{
    member = fMemberAtom;
    type = fMemberType;
    // The column is kept as a string and turned back into an atom here. The derived class id
    // column is not handed out.
    column = KelAtom(fColumn);
    byReference = fByReference;
    isArray = fIsArrayMember;
    allowSubClass = fAllowSubClass;
    makeUnique = fMakeUnique;
}

void KelDBField::registerField(const KelAtom& typeName, const KelAtom& fieldClass)
{
    // Registering a type again replaces its former field class.
    fRegistry[typeName] = fieldClass;
}

void KelDBField::unregisterField(const KelAtom& typeName)
{
    // An unknown name is ignored. A type removed here falls back to the KelObject entry in
    // getFieldName().
    fRegistry.erase(typeName);
}

KelAtom KelDBField::getFieldName(const KelAtom& typeName)
{
    auto found = fRegistry.find(typeName);
    if (found != fRegistry.end())
        return found->second;
    // The entry for KelObject doubles as the default, so a class without a registration of its own
    // is handled as an object. This holds for a misspelt type name as well; the nil atom comes
    // back only when KelObject is not registered either.
    found = fRegistry.find(KelAtom("KelObject"));
    return found != fRegistry.end() ? found->second : KEL_NIL_ATOM;
}

KelRef<KelDBField> KelDBField::getNewField(const KelAtom& typeName)
{
    const KelAtom fieldClass = getFieldName(typeName);
    // An empty reference tells the caller that no field could be made, here for lack of a class
    // and below because creation failed or gave something else.
    if (fieldClass == KEL_NIL_ATOM)
        return KelRef<KelDBField>();
    KelProbeObject* made = KelProbeObject::createFromName(fieldClass, nullptr);
    auto* field = dynamic_cast<KelDBField*>(made);
    // The registry holds mere names, so the created object may be of a class that is not a field.
    // It is then deleted here, as no reference has taken it; deleting null does nothing.
    if (!field) {
        delete made;
        return KelRef<KelDBField>();
    }
    return KelRef<KelDBField>(field);
}

void KelDBField::addObjectToUpdate(KelObject* object)
{
    // Feeds the same list as KelDBObjectField::transformToData().
    fUpdateList.push_back(object);
}

void KelDBField::writeText(const KelString& text)
{
    auto* buffer = static_cast<char*>(addressOf(fBoundValue));
    // The bound buffer must have room for this length plus one byte for the terminator.
    const long length = getTextLength();
    if (!buffer) {
        KEL_DB_DIAGNOSE("no text buffer is bound for member " + std::string(fMemberAtom.str()) + ": nothing written");
        return;
    }
    const char* characters = static_cast<const char*>(text);
    const long size = characters ? static_cast<long>(std::strlen(characters)) : 0;
    // Zeroing the whole buffer removes the rest of a longer earlier text and supplies the
    // terminator. With a length of 10, a text of 12 characters has its first 10 copied and the
    // byte at index 10 stays zero.
    std::memset(buffer, 0, static_cast<std::size_t>(length) + 1);
    if (size > 0)
        std::memcpy(buffer, characters, static_cast<std::size_t>(std::min(size, length)));
    // Reports the two lengths and not the text, because diagnostics must not carry stored values.
    if (size > length)
        KEL_DB_DIAGNOSE("the text of member " + std::string(fMemberAtom.str()) + " (" + std::to_string(size)
                        + " characters) was cut to its column's " + std::to_string(length));
}

KelString KelDBField::readText(const COleVariant& value)
{
    // Reads up to the first zero byte, so the buffer must be terminated. An unbound slot reads as
    // empty text.
    const auto* text = static_cast<const char*>(addressOf(value));
    return KelString(text ? text : "");
}

// --- numbers

void KelDBUCharField::transformToField(COleVariant& value, KelProbeObject& member)
{
    // The cast selects the KelData type that matches the member. The variant's type is not
    // checked, here and in the other fields that read one union member directly, so the slot must
    // have been bound with the matching type.
    member.setKelData(KelData(static_cast<unsigned char>(value.bVal)));
}

void KelDBUCharField::transformToData(KelProbeObject& member, COleVariant& value)
{
    value = static_cast<BYTE>(static_cast<unsigned char>(valueOf(member)));
}

void KelDBCharField::transformToField(COleVariant& value, KelProbeObject& member)
{
    member.setKelData(KelData(static_cast<char>(value.bVal)));
}

void KelDBCharField::transformToData(KelProbeObject& member, COleVariant& value)
{
    // A variant has an unsigned byte here, so with a signed char -1 is stored as 255, and the cast
    // in transformToField() turns it back into -1.
    value = static_cast<BYTE>(static_cast<char>(valueOf(member)));
}

void KelDBShortField::transformToField(COleVariant& value, KelProbeObject& member)
{
    member.setKelData(KelData(static_cast<short>(value.iVal)));
}

void KelDBShortField::transformToData(KelProbeObject& member, COleVariant& value)
{
    value = static_cast<short>(valueOf(member));
}

void KelDBUShortField::transformToField(COleVariant& value, KelProbeObject& member)
{
    // Undoes the signed storage of transformToData(): 40000 lies in the slot as -25536 and becomes
    // 40000 again.
    member.setKelData(KelData(static_cast<unsigned short>(value.iVal)));
}

void KelDBUShortField::transformToData(KelProbeObject& member, COleVariant& value)
{
    value = static_cast<short>(static_cast<unsigned short>(valueOf(member)));
}

void KelDBIntField::transformToField(COleVariant& value, KelProbeObject& member)
{
    member.setKelData(KelData(static_cast<int>(value.lVal)));
}

void KelDBIntField::transformToData(KelProbeObject& member, COleVariant& value)
{
    // Widened to long so that the assignment picks the variant's 32-bit integer form; int and long
    // have the same size on this platform.
    value = static_cast<long>(static_cast<int>(valueOf(member)));
}

// Unsigned 32-bit values travel as VT_UI4: as a signed long, a value of
// 2^31 or more would reach the database negative.
void KelDBUIntField::transformToField(COleVariant& value, KelProbeObject& member)
{
    // A slot that arrives as VT_I4 is accepted too, since unsignedWordOf() reads its bits. A value
    // that cannot be converted sets the member to 0.
    member.setKelData(KelData(static_cast<unsigned int>(unsignedWordOf(value))));
}

void KelDBUIntField::transformToData(KelProbeObject& member, COleVariant& value)
{
    // Clear() has to come before vt is overwritten, or a string the slot owned would be lost. The
    // type is set by hand because assigning a long would make it VT_I4, and 3000000000 would then
    // read as -1294967296.
    value.Clear();
    value.vt = VT_UI4;
    value.ulVal = static_cast<unsigned int>(valueOf(member));
}

void KelDBLongField::transformToField(COleVariant& value, KelProbeObject& member)
{
    member.setKelData(KelData(static_cast<long>(value.lVal)));
}

void KelDBLongField::transformToData(KelProbeObject& member, COleVariant& value)
{
    value = static_cast<long>(valueOf(member));
}

void KelDBULongField::transformToField(COleVariant& value, KelProbeObject& member)
{
    // Shares the tolerant reading of KelDBUIntField, including the 0 for a value that does not
    // convert.
    member.setKelData(KelData(unsignedWordOf(value)));
}

void KelDBULongField::transformToData(KelProbeObject& member, COleVariant& value)
{
    value.Clear();
    value.vt = VT_UI4;
    value.ulVal = static_cast<unsigned long>(valueOf(member));
}

void KelDBFloatField::transformToField(COleVariant& value, KelProbeObject& member)
{
    member.setKelData(KelData(static_cast<float>(value.fltVal)));
}

void KelDBFloatField::transformToData(KelProbeObject& member, COleVariant& value)
{
    value = static_cast<float>(valueOf(member));
}

// A double is stored as a double; a 4-byte float of an older source is
// widened.
void KelDBDoubleField::transformToField(COleVariant& value, KelProbeObject& member)
{
    // The type decides which union member is valid: reading dblVal from a slot that holds a float
    // would take eight bytes where only four were set.
    if (value.vt == VT_R8) {
        member.setKelData(KelData(value.dblVal));
        return;
    }
    if (value.vt == VT_R4) {
        member.setKelData(KelData(static_cast<double>(value.fltVal)));
        return;
    }
    VARIANT converted;
    VariantInit(&converted);
    // On a failed conversion the member keeps its former value, unlike the unsigned fields, which
    // then receive 0.
    if (VariantChangeType(&converted, &value, 0, VT_R8) == S_OK)
        member.setKelData(KelData(converted.dblVal));
}

void KelDBDoubleField::transformToData(KelProbeObject& member, COleVariant& value)
{
    value = static_cast<double>(valueOf(member));
}

void KelDBBooleanField::transformToField(COleVariant& value, KelProbeObject& member)
{
    // Any nonzero value counts as true, so both 1 and the -1 of a VARIANT_TRUE are understood.
    member.setKelData(KelData(value.iVal != 0));
}

void KelDBBooleanField::transformToData(KelProbeObject& member, COleVariant& value)
{
    // Stores 1 or 0 as a short, not the -1 that OLE uses for true.
    value = static_cast<short>(static_cast<bool>(valueOf(member)) ? 1 : 0);
}

// --- text

void KelDBStringField::transformToField(COleVariant& value, KelProbeObject& member)
{
    member.setKelData(KelData(readText(value)));
}

void KelDBStringField::transformToData(KelProbeObject& member, COleVariant&)
{
    // The variant passed in is not used: the text goes into the buffer of fBoundValue, cut to the
    // column's length if need be. Reading, in contrast, takes the slot it is given.
    writeText(KelString(valueOf(member)));
}

void KelDBAtomField::transformToField(COleVariant& value, KelProbeObject& member)
{
    member.setKelData(KelData(KelAtom(readText(value))));
}

void KelDBAtomField::transformToData(KelProbeObject& member, COleVariant& value)
{
    const KelAtom atom(valueOf(member));
    // Unlike the string field this puts a new string into the slot instead of filling the bound
    // buffer, so the text is not cut, and an address taken from the slot earlier must not be used
    // afterwards.
    value.SetString(atom.str(), VT_BSTRT);
}

// --- currency

void KelDBCurrencyField::transformToField(COleVariant& value, KelProbeObject& member)
{
    // A member that is not a KelCurrency is left alone. Otherwise the whole variant is passed on,
    // and reading its type is up to KelCurrency.
    if (auto* amount = dynamic_cast<KelCurrency*>(&member))
        *amount = static_cast<const VARIANT&>(value);
}

void KelDBCurrencyField::transformToData(KelProbeObject& member, COleVariant& value)
{
    if (auto* amount = dynamic_cast<KelCurrency*>(&member))
        value = amount->getValue();
}

// --- dates and times

KelDBDateTimeField::~KelDBDateTimeField()
{
    // The field owns its date buffer, which must therefore come from ::operator new. Only a
    // VT_BYREF pointer is released this way; a string's memory belongs to the variant.
    if (void* buffer = addressOf(fBoundValue); buffer && (fBoundValue.vt & VT_BYREF))
        ::operator delete(buffer);
    // Emptied so that the base destructor, which runs next and clears the same variant, finds no
    // pointer to the freed buffer.
    fBoundValue.vt = VT_EMPTY;
    fBoundValue.byref = nullptr;
}

void KelDBDateTimeField::transformToField(COleVariant& value, KelProbeObject& member)
{
    auto* time = dynamic_cast<KelDateTime*>(&member);
    const void* buffer = addressOf(value);
    // With another kind of member, or with no buffer, the call ends quietly and the member stays
    // as it was.
    if (!time || !buffer)
        return;
    // The buffer carries no type of its own: fColumnType alone decides which ODBC struct it is
    // read as, so it must agree with the way the buffer was bound. Other column types leave the
    // member unchanged.
    switch (fColumnType) {
    case kelDBDateTime: {
        const auto* stamp = static_cast<const TIMESTAMP_STRUCT*>(buffer);
        // The stamp's fraction is not read, so times are kept to the whole second.
        time->setDateTime(stamp->year, stamp->month, stamp->day, stamp->hour, stamp->minute, stamp->second);
        break;
    }
    case kelDBDate: {
        const auto* date = static_cast<const DATE_STRUCT*>(buffer);
        time->setDate(date->year, date->month, date->day);
        break;
    }
    case kelDBTime: {
        const auto* clock = static_cast<const TIME_STRUCT*>(buffer);
        time->setTime(clock->hour, clock->minute, clock->second);
        break;
    }
    default:
        break;
    }
}

namespace {

// A date's parts, split once (each getter of the date splits it anew): -1
// each for an invalid value, as the getters answer.
struct ClockParts {
    int year { -1 }, month { -1 }, day { -1 }, hour { -1 }, minute { -1 }, second { -1 };
};

ClockParts clockParts(const KelDateTime& time)
{
    const COleDateTime& value = time.getValue();
    SYSTEMTIME split {};
    // The status is checked first because m_dt is meaningful only in a valid date. A null or
    // invalid date, or one the system cannot split, returns the -1 defaults.
    if (value.GetStatus() != COleDateTime::valid || !VariantTimeToSystemTime(value.m_dt, &split))
        return {};
    return { split.wYear, split.wMonth, split.wDay, split.wHour, split.wMinute, split.wSecond };
}

} // namespace

void KelDBDateTimeField::transformToData(KelProbeObject& member, COleVariant& value)
{
    auto* time = dynamic_cast<KelDateTime*>(&member);
    void* buffer = addressOf(value);
    if (!time || !buffer)
        return;
    const ClockParts parts = clockParts(*time);
    // Uses the same struct per column type as transformToField(), so what is written can be read
    // back. For other types the buffer is not touched.
    switch (fColumnType) {
    case kelDBDateTime: {
        auto* stamp = static_cast<TIMESTAMP_STRUCT*>(buffer);
        stamp->year = static_cast<SQLSMALLINT>(parts.year);
        stamp->month = static_cast<SQLUSMALLINT>(parts.month);
        stamp->day = static_cast<SQLUSMALLINT>(parts.day);
        stamp->hour = static_cast<SQLUSMALLINT>(parts.hour);
        stamp->minute = static_cast<SQLUSMALLINT>(parts.minute);
        stamp->second = static_cast<SQLUSMALLINT>(parts.second);
        // ClockParts has nothing below the second, and without this the fraction left in the
        // buffer would be stored with the new time.
        stamp->fraction = 0;
        break;
    }
    case kelDBDate: {
        auto* date = static_cast<DATE_STRUCT*>(buffer);
        date->year = static_cast<SQLSMALLINT>(parts.year);
        date->month = static_cast<SQLUSMALLINT>(parts.month);
        date->day = static_cast<SQLUSMALLINT>(parts.day);
        break;
    }
    case kelDBTime: {
        auto* clock = static_cast<TIME_STRUCT*>(buffer);
        clock->hour = static_cast<SQLUSMALLINT>(parts.hour);
        clock->minute = static_cast<SQLUSMALLINT>(parts.minute);
        clock->second = static_cast<SQLUSMALLINT>(parts.second);
        break;
    }
    default:
        break;
    }
}

// --- enumerations

KelDBEnumField& KelDBEnumField::operator=(const KelDBEnumField& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        KelDBField::operator=(other);
        // The base assignment knows nothing of this flag, so it has to be copied here.
        fStoreAsTag = other.fStoreAsTag;
    }
    return *this;
}

KelDBType KelDBEnumField::getType()
{
    // Bypasses the schema lookup of the base class, because the column's kind depends only on how
    // the value is stored. The flag must be settled before the column is bound: a tag needs a text
    // buffer, a number the slot's lVal.
    return fStoreAsTag ? kelDBString : kelDBInt;
}

// Despite its name this sets the member: it looks the tag up among the enumeration's pretty tags
// and assigns the matching value.
void KelDBEnumField::getEnumValue(KelEnumeration& member, const KelString& tag)
{
    const KelAtom name = member.getEnumName();
    const KelAtom wanted(tag);
    KelTypedSeq* tags = KelEnumeration::getEnumerationPrettyTags(name);
    if (!tags)
        return;
    for (long i = 0; i < tags->getLength(); ++i) {
        // The value is requested only for a tag that is in the list, so an unknown or empty stored
        // text that matches none leaves the member unchanged, as does an enumeration without tags.
        if (KelAtom(tags->get(i)) == wanted) {
            member.setEnumValue(KelEnumeration::getEnumerationValue(name, wanted, true));
            return;
        }
    }
}

void KelDBEnumField::transformToField(COleVariant& value, KelProbeObject& member)
{
    auto* enumeration = dynamic_cast<KelEnumeration*>(&member);
    if (!enumeration)
        return;
    if (fStoreAsTag) {
        getEnumValue(*enumeration, readText(value));
        return;
    }
    // The detour through unsigned long keeps the bits where long has 32 of them: a stored -1 comes
    // back as -1.
    enumeration->setEnumValue(static_cast<int>(static_cast<unsigned long>(value.lVal)));
}

void KelDBEnumField::transformToData(KelProbeObject& member, COleVariant& value)
{
    auto* enumeration = dynamic_cast<KelEnumeration*>(&member);
    if (!enumeration)
        return;
    if (fStoreAsTag) {
        // As in the string field, the tag goes to the buffer of fBoundValue and the variant
        // argument stays unused. readText() finds it there on the way back.
        writeText(KelString(enumeration->getValuePrettyTag().str()));
        return;
    }
    value = static_cast<long>(static_cast<int>(*enumeration));
}

// --- objects

void KelDBObjectField::setParent(KelDBRecord* record)
{
    KelDBField::setParent(record);
    // fIsArrayMember comes from setAttributes(), which must therefore have run before; otherwise
    // an array member would get no array record and its conversions would do nothing.
    if (!fIsArrayMember || !record)
        return;
    fArrayRecord = record->getArrayRecord();
    if (fArrayRecord)
        fArrayRecord->init();
}

void KelDBObjectField::clearArray(KelObject* object)
{
    // Without an array record, as for every member that is not an array, there is nothing to
    // clear.
    if (fArrayRecord)
        fArrayRecord->clearArray(object);
}

void KelDBObjectField::transformToField(COleVariant& value, COleVariant& classId, KelProbeObject& member,
                                        KelDataSource& source)
{
    // An array has no value in this slot; its elements are handled by the array record, which
    // receives the arguments unchanged.
    if (fIsArrayMember) {
        if (fArrayRecord)
            fArrayRecord->transformToField(value, classId, member, source);
        return;
    }
    const long id = value.lVal;
    // Not by reference means that the member itself is the stored object. It is queued under its
    // id to be filled, and no other object is created.
    if (!fByReference) {
        member.setIsLoaded(true);
        fLoadList.push_back(loadElement(&member, id));
        return;
    }
    // A stored null reference reads as none, as any other stored value is
    // read over what the member held.
    if (id == -1) {
        member.setKelData(KelData(static_cast<const KelProbeObject*>(nullptr)));
        return;
    }
    KelDBDataMgr* manager = source.getDataMgr();
    if (!manager)
        return;
    // With subclasses allowed, the class id stored beside the reference picks the record;
    // otherwise the declared member type does, and classId is not read. The casts are unchecked,
    // so the manager's records must be of type KelDBRecord.
    KelDBRecord* record = fAllowSubClass ? static_cast<KelDBRecord*>(manager->getRecord(static_cast<long>(classId.lVal)))
                                         : static_cast<KelDBRecord*>(manager->getRecord(fMemberType));
    if (!record)
        return;
    // An object the record already has for this id is used as it stands and not queued again. Only
    // when there is none is a new one made, of the record's class, which may be a subclass of the
    // declared type.
    KelObject* object = record->getObjectFromId(id);
    if (!object) {
        object = dynamic_cast<KelObject*>(KelMetaObject::createFromName(record->getClassName(), nullptr));
        if (!object)
            return;
        // Marks the object as a placeholder. Until it is loaded, transformToData() may store its
        // id but does not queue it for an update, so its unfilled values are not written back.
        object->setIsLoaded(false);
        object->disconnect(false, true);
        KelLoadEl load = loadElement(object, id);
        // Remembers which member points to the placeholder, so that whoever processes the list can
        // get back to it.
        load.fReferrer = &member;
        fLoadList.push_back(load);
    }
    // The member receives the object at once, possibly before its contents have been read;
    // isLoaded() tells the difference.
    member.setKelData(KelData(static_cast<const KelProbeObject*>(object)));
}

void KelDBObjectField::transformToData(KelProbeObject& member, COleVariant& value, COleVariant& classId)
{
    if (fIsArrayMember) {
        if (fArrayRecord)
            fArrayRecord->transformToData(member, value, classId);
        return;
    }
    auto* object = dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(valueOf(member)));
    // Reset before value and classId are assigned, so a caller may pass fObjectClassId itself as
    // classId without losing the result.
    fBoundWord = 0;
    fObjectClassId.Clear();
    fObjectClassId.vt = VT_I4;
    fObjectClassId.lVal = 0;
    if (!object) {
        // Both ids become -1 for a null pointer, the value transformToField() recognises. The
        // class id is written here even if subclasses are not allowed.
        value = -1L;
        classId = -1L;
        return;
    }
    value = object->dbGetId();
    // In the other cases classId keeps what the caller put in, since the declared type already
    // determines the class.
    if (fByReference && fAllowSubClass) {
        long recordId = -1;
        // The record id is looked up through the object's own data source, by its actual class. It
        // stays -1 if the object is not persistent or if its source, manager or record cannot be
        // found.
        KelDataSource* source = object->isPersistent() ? object->getDataSource() : nullptr;
        KelDBDataMgr* manager = source ? source->getDataMgr() : nullptr;
        if (KelDBRecord* record = manager ? static_cast<KelDBRecord*>(manager->getRecord(object->getClassName())) : nullptr)
            recordId = record->getId();
        classId = recordId;
    }
    // Storing a reference also schedules the object it points to, so that its own changes are
    // written. Objects not yet loaded are left out.
    if (object->isLoaded())
        fUpdateList.push_back(object);
}

// ==== class glue

KEL_BND()

KEL_FNOFT_H(KelDBField)
KEL_FNOFT_T(KelDBField)
KEL_FNOFT_ET(KelDBField)
KEL_FNOPT_H(KelDBField, KelObject, 0)
KEL_FNOPT_T(KelDBField)
KEL_FIOFT_H(KelDBField)
KEL_FIOFT_T(KelDBField)
KEL_FIOFT_ET(KelDBField)
KEL_FIOPT_H(KelDBField, KelObject, 0)
KEL_FIOPT_T(KelDBField)

KEL_CTC(KelDBField, 0, KEL_OBJECT)
KEL_CREATE(KelDBField)
KEL_GET_MO(KelDBField)

KEL_FNOFT_H(KelDBUCharField)
KEL_FNOFT_T(KelDBUCharField)
KEL_FNOFT_ET(KelDBUCharField)
KEL_FNOPT_H(KelDBUCharField, KelDBField, 0)
KEL_FNOPT_T(KelDBUCharField)
KEL_FIOFT_H(KelDBUCharField)
KEL_FIOFT_T(KelDBUCharField)
KEL_FIOFT_ET(KelDBUCharField)
KEL_FIOPT_H(KelDBUCharField, KelDBField, 0)
KEL_FIOPT_T(KelDBUCharField)

KEL_CTC(KelDBUCharField, 0, KEL_OBJECT)
KEL_CREATE(KelDBUCharField)
KEL_GET_MO(KelDBUCharField)

KEL_FNOFT_H(KelDBCharField)
KEL_FNOFT_T(KelDBCharField)
KEL_FNOFT_ET(KelDBCharField)
KEL_FNOPT_H(KelDBCharField, KelDBField, 0)
KEL_FNOPT_T(KelDBCharField)
KEL_FIOFT_H(KelDBCharField)
KEL_FIOFT_T(KelDBCharField)
KEL_FIOFT_ET(KelDBCharField)
KEL_FIOPT_H(KelDBCharField, KelDBField, 0)
KEL_FIOPT_T(KelDBCharField)

KEL_CTC(KelDBCharField, 0, KEL_OBJECT)
KEL_CREATE(KelDBCharField)
KEL_GET_MO(KelDBCharField)

KEL_FNOFT_H(KelDBShortField)
KEL_FNOFT_T(KelDBShortField)
KEL_FNOFT_ET(KelDBShortField)
KEL_FNOPT_H(KelDBShortField, KelDBField, 0)
KEL_FNOPT_T(KelDBShortField)
KEL_FIOFT_H(KelDBShortField)
KEL_FIOFT_T(KelDBShortField)
KEL_FIOFT_ET(KelDBShortField)
KEL_FIOPT_H(KelDBShortField, KelDBField, 0)
KEL_FIOPT_T(KelDBShortField)

KEL_CTC(KelDBShortField, 0, KEL_OBJECT)
KEL_CREATE(KelDBShortField)
KEL_GET_MO(KelDBShortField)

KEL_FNOFT_H(KelDBUShortField)
KEL_FNOFT_T(KelDBUShortField)
KEL_FNOFT_ET(KelDBUShortField)
KEL_FNOPT_H(KelDBUShortField, KelDBField, 0)
KEL_FNOPT_T(KelDBUShortField)
KEL_FIOFT_H(KelDBUShortField)
KEL_FIOFT_T(KelDBUShortField)
KEL_FIOFT_ET(KelDBUShortField)
KEL_FIOPT_H(KelDBUShortField, KelDBField, 0)
KEL_FIOPT_T(KelDBUShortField)

KEL_CTC(KelDBUShortField, 0, KEL_OBJECT)
KEL_CREATE(KelDBUShortField)
KEL_GET_MO(KelDBUShortField)

KEL_FNOFT_H(KelDBIntField)
KEL_FNOFT_T(KelDBIntField)
KEL_FNOFT_ET(KelDBIntField)
KEL_FNOPT_H(KelDBIntField, KelDBField, 0)
KEL_FNOPT_T(KelDBIntField)
KEL_FIOFT_H(KelDBIntField)
KEL_FIOFT_T(KelDBIntField)
KEL_FIOFT_ET(KelDBIntField)
KEL_FIOPT_H(KelDBIntField, KelDBField, 0)
KEL_FIOPT_T(KelDBIntField)

KEL_CTC(KelDBIntField, 0, KEL_OBJECT)
KEL_CREATE(KelDBIntField)
KEL_GET_MO(KelDBIntField)

KEL_FNOFT_H(KelDBUIntField)
KEL_FNOFT_T(KelDBUIntField)
KEL_FNOFT_ET(KelDBUIntField)
KEL_FNOPT_H(KelDBUIntField, KelDBField, 0)
KEL_FNOPT_T(KelDBUIntField)
KEL_FIOFT_H(KelDBUIntField)
KEL_FIOFT_T(KelDBUIntField)
KEL_FIOFT_ET(KelDBUIntField)
KEL_FIOPT_H(KelDBUIntField, KelDBField, 0)
KEL_FIOPT_T(KelDBUIntField)

KEL_CTC(KelDBUIntField, 0, KEL_OBJECT)
KEL_CREATE(KelDBUIntField)
KEL_GET_MO(KelDBUIntField)

KEL_FNOFT_H(KelDBLongField)
KEL_FNOFT_T(KelDBLongField)
KEL_FNOFT_ET(KelDBLongField)
KEL_FNOPT_H(KelDBLongField, KelDBField, 0)
KEL_FNOPT_T(KelDBLongField)
KEL_FIOFT_H(KelDBLongField)
KEL_FIOFT_T(KelDBLongField)
KEL_FIOFT_ET(KelDBLongField)
KEL_FIOPT_H(KelDBLongField, KelDBField, 0)
KEL_FIOPT_T(KelDBLongField)

KEL_CTC(KelDBLongField, 0, KEL_OBJECT)
KEL_CREATE(KelDBLongField)
KEL_GET_MO(KelDBLongField)

KEL_FNOFT_H(KelDBULongField)
KEL_FNOFT_T(KelDBULongField)
KEL_FNOFT_ET(KelDBULongField)
KEL_FNOPT_H(KelDBULongField, KelDBField, 0)
KEL_FNOPT_T(KelDBULongField)
KEL_FIOFT_H(KelDBULongField)
KEL_FIOFT_T(KelDBULongField)
KEL_FIOFT_ET(KelDBULongField)
KEL_FIOPT_H(KelDBULongField, KelDBField, 0)
KEL_FIOPT_T(KelDBULongField)

KEL_CTC(KelDBULongField, 0, KEL_OBJECT)
KEL_CREATE(KelDBULongField)
KEL_GET_MO(KelDBULongField)

KEL_FNOFT_H(KelDBFloatField)
KEL_FNOFT_T(KelDBFloatField)
KEL_FNOFT_ET(KelDBFloatField)
KEL_FNOPT_H(KelDBFloatField, KelDBField, 0)
KEL_FNOPT_T(KelDBFloatField)
KEL_FIOFT_H(KelDBFloatField)
KEL_FIOFT_T(KelDBFloatField)
KEL_FIOFT_ET(KelDBFloatField)
KEL_FIOPT_H(KelDBFloatField, KelDBField, 0)
KEL_FIOPT_T(KelDBFloatField)

KEL_CTC(KelDBFloatField, 0, KEL_OBJECT)
KEL_CREATE(KelDBFloatField)
KEL_GET_MO(KelDBFloatField)

KEL_FNOFT_H(KelDBDoubleField)
KEL_FNOFT_T(KelDBDoubleField)
KEL_FNOFT_ET(KelDBDoubleField)
KEL_FNOPT_H(KelDBDoubleField, KelDBField, 0)
KEL_FNOPT_T(KelDBDoubleField)
KEL_FIOFT_H(KelDBDoubleField)
KEL_FIOFT_T(KelDBDoubleField)
KEL_FIOFT_ET(KelDBDoubleField)
KEL_FIOPT_H(KelDBDoubleField, KelDBField, 0)
KEL_FIOPT_T(KelDBDoubleField)

KEL_CTC(KelDBDoubleField, 0, KEL_OBJECT)
KEL_CREATE(KelDBDoubleField)
KEL_GET_MO(KelDBDoubleField)

KEL_FNOFT_H(KelDBBooleanField)
KEL_FNOFT_T(KelDBBooleanField)
KEL_FNOFT_ET(KelDBBooleanField)
KEL_FNOPT_H(KelDBBooleanField, KelDBField, 0)
KEL_FNOPT_T(KelDBBooleanField)
KEL_FIOFT_H(KelDBBooleanField)
KEL_FIOFT_T(KelDBBooleanField)
KEL_FIOFT_ET(KelDBBooleanField)
KEL_FIOPT_H(KelDBBooleanField, KelDBField, 0)
KEL_FIOPT_T(KelDBBooleanField)

KEL_CTC(KelDBBooleanField, 0, KEL_OBJECT)
KEL_CREATE(KelDBBooleanField)
KEL_GET_MO(KelDBBooleanField)

KEL_FNOFT_H(KelDBStringField)
KEL_FNOFT_T(KelDBStringField)
KEL_FNOFT_ET(KelDBStringField)
KEL_FNOPT_H(KelDBStringField, KelDBField, 0)
KEL_FNOPT_T(KelDBStringField)
KEL_FIOFT_H(KelDBStringField)
KEL_FIOFT_T(KelDBStringField)
KEL_FIOFT_ET(KelDBStringField)
KEL_FIOPT_H(KelDBStringField, KelDBField, 0)
KEL_FIOPT_T(KelDBStringField)

KEL_CTC(KelDBStringField, 0, KEL_OBJECT)
KEL_CREATE(KelDBStringField)
KEL_GET_MO(KelDBStringField)

KEL_FNOFT_H(KelDBObjectField)
KEL_FNOFT_T(KelDBObjectField)
KEL_FNOFT_ET(KelDBObjectField)
KEL_FNOPT_H(KelDBObjectField, KelDBField, 0)
KEL_FNOPT_T(KelDBObjectField)
KEL_FIOFT_H(KelDBObjectField)
KEL_FIOFT_T(KelDBObjectField)
KEL_FIOFT_ET(KelDBObjectField)
KEL_FIOPT_H(KelDBObjectField, KelDBField, 0)
KEL_FIOPT_T(KelDBObjectField)

KEL_CTC(KelDBObjectField, 0, KEL_OBJECT)
KEL_CREATE(KelDBObjectField)
KEL_GET_MO(KelDBObjectField)

KEL_FNOFT_H(KelDBBitmapField)
KEL_FNOFT_T(KelDBBitmapField)
KEL_FNOFT_ET(KelDBBitmapField)
KEL_FNOPT_H(KelDBBitmapField, KelDBField, 0)
KEL_FNOPT_T(KelDBBitmapField)
KEL_FIOFT_H(KelDBBitmapField)
KEL_FIOFT_T(KelDBBitmapField)
KEL_FIOFT_ET(KelDBBitmapField)
KEL_FIOPT_H(KelDBBitmapField, KelDBField, 0)
KEL_FIOPT_T(KelDBBitmapField)

KEL_CTC(KelDBBitmapField, 0, KEL_OBJECT)
KEL_CREATE(KelDBBitmapField)
KEL_GET_MO(KelDBBitmapField)

KEL_FNOFT_H(KelDBDateTimeField)
KEL_FNOFT_T(KelDBDateTimeField)
KEL_FNOFT_ET(KelDBDateTimeField)
KEL_FNOPT_H(KelDBDateTimeField, KelDBField, 0)
KEL_FNOPT_T(KelDBDateTimeField)
KEL_FIOFT_H(KelDBDateTimeField)
KEL_FIOFT_T(KelDBDateTimeField)
KEL_FIOFT_ET(KelDBDateTimeField)
KEL_FIOPT_H(KelDBDateTimeField, KelDBField, 0)
KEL_FIOPT_T(KelDBDateTimeField)

KEL_CTC(KelDBDateTimeField, 0, KEL_OBJECT)
KEL_CREATE(KelDBDateTimeField)
KEL_GET_MO(KelDBDateTimeField)

KEL_FNOFT_H(KelDBCurrencyField)
KEL_FNOFT_T(KelDBCurrencyField)
KEL_FNOFT_ET(KelDBCurrencyField)
KEL_FNOPT_H(KelDBCurrencyField, KelDBField, 0)
KEL_FNOPT_T(KelDBCurrencyField)
KEL_FIOFT_H(KelDBCurrencyField)
KEL_FIOFT_T(KelDBCurrencyField)
KEL_FIOFT_ET(KelDBCurrencyField)
KEL_FIOPT_H(KelDBCurrencyField, KelDBField, 0)
KEL_FIOPT_T(KelDBCurrencyField)

KEL_CTC(KelDBCurrencyField, 0, KEL_OBJECT)
KEL_CREATE(KelDBCurrencyField)
KEL_GET_MO(KelDBCurrencyField)

KEL_FNOFT_H(KelDBAtomField)
KEL_FNOFT_T(KelDBAtomField)
KEL_FNOFT_ET(KelDBAtomField)
KEL_FNOPT_H(KelDBAtomField, KelDBField, 0)
KEL_FNOPT_T(KelDBAtomField)
KEL_FIOFT_H(KelDBAtomField)
KEL_FIOFT_T(KelDBAtomField)
KEL_FIOFT_ET(KelDBAtomField)
KEL_FIOPT_H(KelDBAtomField, KelDBField, 0)
KEL_FIOPT_T(KelDBAtomField)

KEL_CTC(KelDBAtomField, 0, KEL_OBJECT)
KEL_CREATE(KelDBAtomField)
KEL_GET_MO(KelDBAtomField)

KEL_FNOFT_H(KelDBEnumField)
KEL_FNOFT_T(KelDBEnumField)
KEL_FNOFT_ET(KelDBEnumField)
KEL_FNOPT_H(KelDBEnumField, KelDBField, 0)
KEL_FNOPT_T(KelDBEnumField)
KEL_FIOFT_H(KelDBEnumField)
KEL_FIOFT_T(KelDBEnumField)
KEL_FIOFT_ET(KelDBEnumField)
KEL_FIOPT_H(KelDBEnumField, KelDBField, 0)
KEL_FIOPT_T(KelDBEnumField)

KEL_CTC(KelDBEnumField, 0, KEL_OBJECT)
KEL_CREATE(KelDBEnumField)
KEL_GET_MO(KelDBEnumField)
