// The ODBC record: a class's rows in its table, written and read through
// the fields' conversions, every value a bound parameter. Its statements
// are prepared once per record and run again for every object.
#include "odbc/odbcsource.hpp"

#include "database/dbdiagnostic.hpp"

#include <array.hpp>
#include <dbcondition.hpp>
#include <fielddesc.hpp>
#include <metaobj.hpp>
#include <objectregister.hpp>

#include <kelenum.hpp>
#include <seq.hpp>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>

using kelodbc::Value;

namespace {


// The type table decides, not the code itself: each code whose values travel as Text counts, so a
// text code added to that table is handled by the buffers and checks below without a change here.
bool isTextCode(KelDBType code)
{
    return kelodbc::typeEntry(code).kind == Value::Kind::Text;
}

// Timestamp, Date and Time share one path: their conversions work on a raw struct behind the
// field's fBoundValue, not on a number or a text in a variant.
bool isClockCode(KelDBType code)
{
    const Value::Kind kind = kelodbc::typeEntry(code).kind;
    return kind == Value::Kind::Timestamp || kind == Value::Kind::Date || kind == Value::Kind::Time;
}

// The number a field's write conversion left in a variant, as the code
// stores it: the one-byte and 16-bit codes say whether they are signed.
void setNumber(Value& into, const COleVariant& slot, KelDBType code)
{
    // The variant type alone does not give the sign. The byte 0xFF is stored as -1 for kelDBChar
    // and as 255 for any other one-byte code; an iVal of -1 is stored as 65535 for kelDBUShort and
    // as -1 otherwise.
    switch (slot.vt) {
    case VT_UI1:
        into.setInteger(code == kelDBChar ? static_cast<signed char>(slot.bVal) : slot.bVal);
        return;
    case VT_I2:
        into.setInteger(code == kelDBUShort ? static_cast<unsigned short>(slot.iVal) : slot.iVal);
        return;
    case VT_I4:
        into.setInteger(slot.lVal);
        return;
    case VT_UI4:
        into.setInteger(slot.ulVal);
        return;
    case VT_R4:
        into.setReal(slot.fltVal);
        return;
    case VT_R8:
        into.setReal(slot.dblVal);
        return;
    case VT_CY:
        // A currency goes out as its raw scaled 64-bit integer, so no rounding through a double
        // takes place; variantOf() puts the same integer back.
        into.setInteger(slot.cyVal.int64);
        return;
    default:
        break;
    }
    // A conversion that left any other variant type writes an SQL NULL, typed after the code's own
    // kind so that the marker still gets a matching type.
    into.setNull(kelodbc::typeEntry(code).kind);
}

// The variant a read conversion of the code expects, from a column.
void variantOf(const Value& value, KelDBType code, COleVariant& slot)
{
    // Clear() must come before the type is set: it releases what the slot held according to its
    // old type, and setting vt first would make it misread the contents.
    slot.Clear();
    const VARTYPE kind = kelodbc::typeEntry(code).variant;
    slot.vt = kind;
    switch (kind) {
    case VT_UI1:
        // The casts below narrow without a check. Callers run fitsCode() first, since 40000 read
        // for a kelDBShort would otherwise arrive in the member as -25536.
        slot.bVal = static_cast<BYTE>(value.fInteger);
        break;
    case VT_I2:
        slot.iVal = static_cast<SHORT>(value.fInteger);
        break;
    case VT_I4:
        slot.lVal = static_cast<LONG>(value.fInteger);
        break;
    case VT_UI4:
        slot.ulVal = static_cast<ULONG>(value.fInteger);
        break;
    case VT_R4:
        slot.fltVal = static_cast<FLOAT>(value.fReal);
        break;
    case VT_R8:
        slot.dblVal = value.fReal;
        break;
    case VT_CY:
        slot.cyVal.int64 = value.fInteger;
        break;
    default:
        // A code with no numeric variant yields an empty slot, so that the type never promises a
        // value that was not filled in.
        slot.vt = VT_EMPTY;
        break;
    }
}

// Whether a stored number fits the member of its code; the reason when not.
// A value outside it would be wrapped or cut by the conversion.
bool fitsCode(const Value& value, KelDBType code, std::string& why)
{
    // Both bounds are inclusive. They are 64 bits wide so that UINT32_MAX and a stored value
    // beyond it can be compared without wrapping.
    struct Range {
        KelDBType code;
        std::int64_t low, high;
        const char* kind;
    };
    static constexpr Range kRanges[] = {
        { kelDBChar, INT8_MIN, INT8_MAX, "a signed byte" },
        { kelDBUChar, 0, UINT8_MAX, "an unsigned byte" },
        { kelDBShort, INT16_MIN, INT16_MAX, "a short" },
        { kelDBUShort, 0, UINT16_MAX, "an unsigned short" },
        { kelDBInt, INT32_MIN, INT32_MAX, "an int" },
        { kelDBLong, INT32_MIN, INT32_MAX, "a long" },
        { kelDBUInt, 0, UINT32_MAX, "an unsigned int" },
        { kelDBULong, 0, UINT32_MAX, "an unsigned long" },
    };
    // A code without an entry in the table passes unchecked, and so does a value of any kind other
    // than Integer here. For a kelDBUChar, 255 passes and 256 or -1 fails, with the number in the
    // reason.
    if (value.fKind == Value::Kind::Integer) {
        for (const Range& range : kRanges) {
            if (range.code == code && (value.fInteger < range.low || value.fInteger > range.high)) {
                why = "the stored value " + std::to_string(value.fInteger) + " is outside the range of " + range.kind;
                return false;
            }
        }
    }
    // A float's shortest text read as a double may pass FLT_MAX by less
    // than half its last step: only a value no float is nearest to is out.
    if (value.fKind == Value::Kind::Real && code == kelDBFloat && std::isfinite(value.fReal)
        && std::isinf(static_cast<float>(value.fReal))) {
        // A stored 1e39 gets here, as it turns infinite when cast to float. 3.4028235e38 does not:
        // it lies a little above FLT_MAX as a double but rounds to it. A stored infinity or NaN is
        // let through by the isfinite test.
        char text[40];
        std::snprintf(text, sizeof text, "%.17g", value.fReal);
        why = std::string("the stored value ") + text + " is outside the range of a float";
        return false;
    }
    return true;
}

// Whether a text is one of the enumeration's pretty tags.
bool isTagOf(KelProbeObject& member, const char* text)
{
    // A member that is no enumeration, or one whose tags are unknown, gives nothing to compare
    // with and counts as a match, so that a value is refused only when a list exists and lacks it.
    auto* enumeration = dynamic_cast<KelEnumeration*>(&member);
    KelTypedSeq* tags = enumeration ? KelEnumeration::getEnumerationPrettyTags(enumeration->getEnumName()) : nullptr;
    if (!tags)
        return true;
    const KelAtom wanted(text);
    for (long i = 0; i < tags->getLength(); ++i) {
        if (KelAtom(tags->get(i)) == wanted)
            return true;
    }
    return false;
}

// A row id of a column that may be NULL: -1 for none.
void idVariant(const Value& value, COleVariant& slot)
{
    // A Value that was never filled has kind Null too. readField() relies on this: for a field
    // with one column the class id is left untouched and comes out as -1.
    slot = static_cast<long>(value.fKind == Value::Kind::Null ? -1 : value.fInteger);
}

} // namespace

// Fills a statement's parameters in place, from the first.
struct KelODBCRecord::ValueCursor {
    ValueCursor(std::vector<Value>& values, long ownerId, bool stored)
        : fValues(values), fOwnerId(ownerId), fStored(stored)
    {
    }
    // Hands out the next value, growing the list only when it is used up. On later runs the same
    // Value objects are filled again, which keeps their storage and so the statement's bindings.
    // The reference holds only until the next take(), because growing the vector may move its
    // elements.
    Value& take()
    {
        if (fNext == fValues.size())
            fValues.emplace_back();
        return fValues[fNext++];
    }
    // Cuts off values left from a longer earlier run, so that the list has exactly one value for
    // each marker filled this time.
    void finish() { fValues.resize(fNext); }

    // Refers to the caller's list and does not copy it: the list must outlive the cursor and must
    // not be resized by others while the cursor is in use.
    std::vector<Value>& fValues;
    // The row the values are for, and whether it is stored already.
    long fOwnerId;
    // An array of objects needs this: only for a stored row does the array record look up and
    // delete the element rows written before.
    bool fStored;
    // Index of the next value and at the same time the count of values taken. legacyKey() starts
    // it at the end of a filled list in order to append.
    std::size_t fNext { 0 };
};

// The prepared statements of one record with the parameter lists bound to them. They belong
// together: the bindings point into the values, so a list must not be replaced while its statement
// is still to be run with it.
struct KelODBCRecord::Statements {
    explicit Statements(kelodbc::Connection& connection) : insert(connection), update(connection), select(connection)
    {
    }
    kelodbc::Statement insert;
    kelodbc::Statement update;
    kelodbc::Statement select;
    // The parameters of each, kept so that their bindings hold from one
    // object to the next.
    std::vector<Value> insertValues;
    // Kept apart from the insert's list because the row id stands elsewhere: first in an insert,
    // last in an update.
    std::vector<Value> updateValues;
    std::vector<Value> key { Value::integer(0) };
    // "column = ?, ..." of the own columns.
    std::string assignments;
    // The own fields the statements were made from, in their order: each
    // row is written and read through them, and reading the field list
    // again would check every element's class for every row.
    std::vector<KelDBField*> fields;
    // Set once building was tried, while `ready` says whether it succeeded. With both, a class
    // that cannot be mapped fails at once on later calls and is not prepared again until its
    // number of fields changes.
    bool prepared { false };
    bool ready { false };
};

KelODBCRecord::KelODBCRecord(KelODBCDataSource* source, const KelAtom& className, long classId)
    : KelDBRecord(source ? source->getDataMgr() : nullptr, className, className, classId, false), fSource(source)
{
}

// Only the base part is copied. The statements, buffers, query and array record are not taken
// over, since each of them is tied to the record that made it.
KelODBCRecord::KelODBCRecord(const KelODBCRecord& other) : KelDBRecord(other) { }

KelODBCRecord::~KelODBCRecord()
{
    // The fields outlive nothing of ours: their slots point at our buffers.
    for (long i = 0; i < fFieldList.length(); ++i) {
        // Only text fields borrow memory of this record. The pointer is taken out of them before
        // the buffers are destroyed, so that nobody follows or frees it through the field
        // afterwards.
        KelDBField* field = fFieldList[i];
        if (field && isTextCode(field->fColumnType) && (field->fBoundValue.vt & VT_BYREF)) {
            field->fBoundValue.vt = VT_EMPTY;
            field->fBoundValue.byref = nullptr;
        }
    }
}

namespace {

// A field's columns, kept in its fSourceWord once known: their count, and
// whether they carry an object's row id (and class id). An array of
// numbers or texts has no column: its elements are rows of KELArrayValue.
constexpr long kObjectColumns = 0x10;
// The layout is one number: the low four bits count the columns and the two flags lie above them.
// A reference that allows subclasses is 0x12, an array of objects 0x11, an array of numbers 0x20
// and a plain number 1.
constexpr long kValueArray = 0x20;

// Works the layout out from the field's class on the first call and then answers from fSourceWord,
// which spares the dynamic casts for each row. A negative word means not known yet;
// computeFieldMapping() resets it to -1 when the field is mapped anew.
long layoutOf(KelDBField& field)
{
    if (field.fSourceWord >= 0)
        return field.fSourceWord;
    // An array of objects has one column, the array's id; an array of
    // anything else none.
    long layout = 1;
    // The order of the tests below matters: an array member is decided first, whatever its
    // elements are, and only then do the bitmap and the single object get their turn.
    const bool holdsObjects = dynamic_cast<KelDBObjectField*>(&field) != nullptr;
    if (field.fIsArrayMember)
        layout = holdsObjects ? (kObjectColumns | 1) : kValueArray;
    else if (dynamic_cast<KelDBBitmapField*>(&field))
        layout = 0;
    else if (holdsObjects)
        layout = kObjectColumns | (field.fByReference && field.fAllowSubClass ? 2 : 1);
    // The later calls for the field return here at once, so a change of its array or reference
    // flags is not noticed until the word is reset.
    field.fSourceWord = layout;
    return layout;
}

int columnCount(KelDBField& field)
{
    // The mask leaves the count alone: 0x12 gives 2 and 0x20 gives 0. The count must stay below
    // 16, or it would run into the flags.
    return static_cast<int>(layoutOf(field) & 0x0F);
}

bool holdsObject(KelDBField& field)
{
    return (layoutOf(field) & kObjectColumns) != 0;
}

bool holdsValues(KelDBField& field)
{
    return (layoutOf(field) & kValueArray) != 0;
}

// The column of KELArrayValue that holds an element of the code.
const char* valueColumnOf(KelDBType code)
{
    switch (kelodbc::typeEntry(code).kind) {
    case Value::Kind::Real:
        return "RealValue";
    case Value::Kind::Text:
        return "TextValue";
    default:
        return "IntValue";
    }
}

// An element of an array of numbers or texts as its column stores it.
void elementValue(const KelData& element, KelDBType code, Value& into)
{
    // Must choose by the same kinds as valueColumnOf(): the insert names the column through that
    // function and takes the value from here, and elementData() reverses the choice on reading.
    switch (kelodbc::typeEntry(code).kind) {
    case Value::Kind::Real:
        into.setReal(static_cast<double>(element));
        return;
    case Value::Kind::Text:
        into.setText(static_cast<const char*>(KelString(element)));
        return;
    default:
        break;
    }
    // The unsigned codes are converted through unsigned long. Through long, which has 32 bits on
    // Windows, 4000000000 would become negative and be stored so.
    if (code == kelDBUInt || code == kelDBULong)
        into.setInteger(static_cast<unsigned long>(element));
    else if (code == kelDBBool)
        into.setInteger(static_cast<bool>(element) ? 1 : 0);
    else
        into.setInteger(static_cast<long>(element));
}

// A stored element as the array takes it.
KelData elementData(const Value& value, KelDBType code)
{
    switch (kelodbc::typeEntry(code).kind) {
    case Value::Kind::Real:
        return KelData(value.fReal);
    case Value::Kind::Text:
        return KelData(KelString(value.fText.c_str()));
    default:
        break;
    }
    // The mirror of elementValue(): each code goes back through the type it was written from, so
    // that an unsigned element above 2147483647 keeps its value.
    if (code == kelDBUInt || code == kelDBULong)
        return KelData(static_cast<unsigned long>(value.fInteger));
    if (code == kelDBBool)
        return KelData(value.fInteger != 0);
    return KelData(static_cast<long>(value.fInteger));
}

// The member may be the array itself or may hold a pointer to one; in the second case the array is
// fetched through the member's data. The result is not owned by the caller, and is null when there
// is no member or it refers to no array.
KelBaseArray* valuesOf(KelObject& object, KelDBField& field)
{
    KelProbeObject* member = object.getMemberFromIndex(field.fDescIndex);
    if (!member)
        return nullptr;
    if (auto* array = dynamic_cast<KelBaseArray*>(member))
        return array;
    KelData value;
    member->getKelData(value);
    return dynamic_cast<KelBaseArray*>(static_cast<KelProbeObject*>(value));
}

} // namespace

void KelODBCRecord::computeFieldMapping(KelDBField* field, bool)
{
    if (!field)
        return;
    // The type and the reset of the layout come first, because holdsValues() just below works out
    // the layout from the field as it is now.
    field->fColumnType = field->getType();
    field->fSourceWord = -1;
    if (holdsValues(*field)) {
        // Its elements are named by the member's field id.
        KelFieldDescriptor descriptor(KelMetaObject::getMetaObject(getClassName(), true), field->fDescIndex);
        // writeValueArrays(), loadValueArrays() and removeValueArrays() take this word as the
        // FieldId of the element rows. It is what tells two arrays of one object apart in the
        // shared table.
        field->fBoundWord = static_cast<unsigned long>(descriptor.getFieldId());
        return;
    }
    if (isTextCode(field->fColumnType)) {
        // One byte more than the column holds, for the terminating zero: a text length of 40 gives
        // 41 bytes, the size readField() passes to getText(). The field's conversions and this
        // record then share the buffer.
        auto& buffer = fBuffers.emplace_back(static_cast<std::size_t>(field->getTextLength()) + 1, '\0');
        field->fBoundValue.vt = VT_BYREF | VT_UI1;
        field->fBoundValue.byref = buffer.data();
        return;
    }
    // The VT_BYREF test keeps a buffer the field already has, so mapping the field a second time
    // does not allocate another one.
    if (isClockCode(field->fColumnType) && dynamic_cast<KelDBDateTimeField*>(field)
        && !(field->fBoundValue.vt & VT_BYREF)) {
        field->fBoundValue.vt = VT_BYREF | VT_UI1;
        field->fBoundValue.byref = ::operator new(sizeof(TIMESTAMP_STRUCT));
        // The buffer has the size of the timestamp, the largest of the three clock structs, so a
        // date or a time fits as well. It is zeroed so that the copies in appendValues() never
        // read unset bytes.
        std::memset(field->fBoundValue.byref, 0, sizeof(TIMESTAMP_STRUCT));
    }
}

std::string KelODBCRecord::quoted(const std::string& name) const
{
    return kelodbc::quoteName(fSource->dialect(), name);
}

void KelODBCRecord::noteReadFault(const std::string& reason)
{
    // The first fault of a row is the one kept. loadOwnRow() clears it before reading and reports
    // it once the whole row is through.
    if (fReadFault.empty())
        fReadFault = reason;
}

// Checks the text members of the class and its bases before anything is written. Running it ahead
// of the first statement means that a text too long in a derived class is found before a base's
// row exists.
bool KelODBCRecord::textsFit(KelObject& object)
{
    for (KelODBCRecord* record : chain()) {
        // A base's field list may not be built yet if no object of that base was used; without
        // init() the loop would see no fields and let each text pass.
        record->init();
        for (long i = 0; i < record->fLocalFieldList.length(); ++i) {
            KelDBField* field = record->fLocalFieldList[i];
            const bool text = field && (dynamic_cast<KelDBStringField*>(field) || dynamic_cast<KelDBAtomField*>(field));
            KelProbeObject* member = text ? object.getMemberFromIndex(field->fDescIndex) : nullptr;
            if (!member || field->fIsArrayMember)
                continue;
            KelData value;
            member->getKelData(value);
            const char* characters = dynamic_cast<KelDBAtomField*>(field)
                ? KelAtom(value).str()
                : static_cast<const char*>(KelString(value));
            // The length is counted in bytes up to the first zero, and a null text counts as
            // empty. With a column of 10, a text of 10 passes and one of 11 is refused.
            const long length = characters ? static_cast<long>(std::strlen(characters)) : 0;
            if (length > field->getTextLength())
                return fail(std::string(field->fMemberAtom.str()) + ": the text is " + std::to_string(length)
                            + " characters, its column holds " + std::to_string(field->getTextLength())
                            + ": the row is not written");
        }
    }
    return true;
}

bool KelODBCRecord::fail(const std::string& reason)
{
    // Keeps the reason for the callers that ask later and reports it at once. The result is always
    // false, which lets a method end with `return fail(...)`.
    fError = reason;
    KEL_DB_DIAGNOSE(std::string(getClassName().str()) + ": " + reason);
    return false;
}

namespace {

// Counts the parents set on any record: a chain made before is made again.
unsigned long gParentGeneration = 1;

} // namespace

void KelODBCRecord::setParent(KelRef<KelDBRecord> parent)
{
    // The counter is shared by all records, because a new parent on one of them also changes the
    // chain of each record derived from it. A stale chain is noticed at its next use.
    ++gParentGeneration;
    KelDBRecord::setParent(parent);
}

// The records whose tables make up one object, the topmost base first and this record last. For C
// derived from B derived from A it is A, B, C. Inserts follow this order and removals go against
// it. The reference stays good only until the chain is made again.
const std::vector<KelODBCRecord*>& KelODBCRecord::chain()
{
    if (fChainGeneration == gParentGeneration && !fChain.empty())
        return fChain;
    fChain.clear();
    for (KelDBRecord* record = this; record; record = record->getParent()) {
        auto* own = dynamic_cast<KelODBCRecord*>(record);
        // A parent stored by another kind of record ends the chain: what lies above it is not
        // written or read by the statements here.
        if (!own)
            break;
        fChain.insert(fChain.begin(), own);
    }
    fChainGeneration = gParentGeneration;
    return fChain;
}

// Gives as many entries as columnCount() says, in the order in which appendValues() takes values
// and readField() reads them: the object's id, then the class id if there is one.
std::vector<KelODBCRecord::Column> KelODBCRecord::columnsOf(KelDBField& field) const
{
    const int count = columnCount(field);
    if (count == 0)
        return {};
    const std::string column = kelodbc::textOf(field.fColumn);
    if (!holdsObject(field))
        return { { column, field.fColumnType } };
    std::vector<Column> columns { { column, kelDBLong } };
    if (count > 1)
        columns.push_back({ kelodbc::textOf(field.fClassIdColumn), kelDBLong });
    return columns;
}

std::vector<KelODBCRecord::Column> KelODBCRecord::ownColumns()
{
    // The field list has to be built before it is walked. statements() depends on this call as
    // well, since it copies the list only after asking for the columns.
    init();
    std::vector<Column> columns;
    for (long i = 0; i < fLocalFieldList.length(); ++i) {
        if (KelDBField* field = fLocalFieldList[i]) {
            for (Column& column : columnsOf(*field))
                columns.push_back(std::move(column));
        }
    }
    return columns;
}

// Builds the texts from the field list on first use and returns the same set afterwards. For the
// columns Name and Age they are, apart from quoting, "insert into T (ID, Name, Age) values (?, ?,
// ?)", "select ID, Name, Age from T where ID = ?" and "update T set Name = ?, Age = ? where ID =
// ?". Callers must test `ready` before using a statement.
KelODBCRecord::Statements& KelODBCRecord::statements()
{
    if (!fStatements)
        fStatements = std::make_unique<Statements>(fSource->connection());
    Statements& made = *fStatements;
    // A field added since makes the statements anew.
    if (made.prepared && made.fields.size() == static_cast<std::size_t>(fLocalFieldList.length()))
        return made;
    made.prepared = true;
    made.ready = false;
    const std::string table = getTableName().str();
    std::vector<Column> columns = ownColumns();
    made.fields.clear();
    for (long i = 0; i < fLocalFieldList.length(); ++i)
        made.fields.push_back(fLocalFieldList[i]);
    // A legacy table has the columns its class names and no row id of ours.
    const bool legacy = getIsLegacy();
    bool named = !table.empty();
    // The select names ID first, which is why loadOwnRow() reads its first field from column 2.
    std::string names = legacy ? "" : "ID", markers = legacy ? "" : "?", assignments, selected = "ID";
    for (const Column& column : columns) {
        // The raw name is tested here because the quoted form of an empty name need not be empty.
        named = named && !column.name.empty();
        const std::string name = quoted(column.name);
        names += (names.empty() ? "" : ", ") + name;
        markers += markers.empty() ? "?" : ", ?";
        assignments += (assignments.empty() ? "" : ", ") + name + " = ?";
        selected += ", " + kelodbc::selectExpression(fSource->dialect(), column.code, name);
    }
    if (!named) {
        fail("a table or column name is empty");
        return made;
    }
    // Only a legacy class gets here, as the names of any other begin with ID.
    if (names.empty()) {
        fail("the class maps no column of its table");
        return made;
    }
    made.assignments = assignments;
    made.ready = made.insert.prepare("insert into " + quoted(table) + " (" + names + ") values (" + markers + ")")
        && (legacy || made.select.prepare("select " + selected + " from " + quoted(table) + " where ID = ?"));
    // A class without columns of its own has nothing to assign, and "set" with an empty list would
    // be no valid statement; writeOwnRow() leaves the update out in that case. A legacy update is
    // put together in setLegacyRow(), where its condition is known.
    if (!assignments.empty() && !legacy)
        made.ready = made.update.prepare("update " + quoted(table) + " set " + assignments + " where ID = ?")
            && made.ready;
    // The first statement that has an error is the one reported. One that was never prepared has
    // no error, so it is passed over.
    if (!made.ready)
        fail(made.insert.failed() ? made.insert.error() : made.select.failed() ? made.select.error()
                                                                               : made.update.error());
    return made;
}

// Takes exactly columnCount() values on each path. The markers are matched by position alone, so
// one value too many or too few would shift the values of all the fields after it into wrong
// columns.
void KelODBCRecord::appendValues(KelDBField& field, KelObject& object, ValueCursor& into)
{
    const int columns = columnCount(field);
    if (columns == 0)
        return;
    KelProbeObject* member = object.getMemberFromIndex(field.fDescIndex);
    // A member the object does not have still fills its columns, with NULLs of the right type, so
    // that the later fields keep their places.
    if (!member) {
        for (int i = 0; i < columns; ++i)
            into.take().setNull(holdsObject(field) ? Value::Kind::Integer : kelodbc::typeEntry(field.fColumnType).kind);
        return;
    }
    if (holdsObject(field)) {
        if (field.fIsArrayMember) {
            auto* arrays = static_cast<KelODBCArrayRecord*>(getArrayRecord());
            // Must come before the conversion below: the array record is shared by all array
            // fields of this record, and its transformToData() learns from these four values which
            // stored array to replace.
            arrays->setRow(getTableName().str(), kelodbc::textOf(field.fColumn), into.fOwnerId, into.fStored);
        }
        COleVariant id, classId;
        field.transformToData(*member, id, classId);
        // A conversion that gave no long id counts as no reference and is written as -1.
        into.take().setInteger(id.vt == VT_I4 ? id.lVal : -1);
        if (columns > 1)
            into.take().setInteger(classId.vt == VT_I4 ? classId.lVal : -1);
        return;
    }
    const KelDBType code = field.fColumnType;
    if (isClockCode(code)) {
        (field.*field.fToDataFunc)(*member, field.fBoundValue);
        Value& value = into.take();
        // Only the kind says which of the three structs counts. All three are copied from the
        // start of the same buffer, and the one that matches the kind is the one with a meaning.
        value.fKind = kelodbc::typeEntry(code).kind;
        if (const void* buffer = field.fBoundValue.byref; buffer && (field.fBoundValue.vt & VT_BYREF)) {
            std::memcpy(&value.fTimestamp, buffer, sizeof value.fTimestamp);
            std::memcpy(&value.fDate, buffer, sizeof value.fDate);
            std::memcpy(&value.fTime, buffer, sizeof value.fTime);
        }
        return;
    }
    COleVariant slot;
    (field.*field.fToDataFunc)(*member, slot);
    if (isTextCode(code)) {
        // A text field writes into its buffer, the atom field into the slot.
        const char* characters = slot.vt == VT_BSTR ? reinterpret_cast<const char*>(slot.bstrVal)
                                                    : static_cast<const char*>(field.fBoundValue.byref);
        into.take().setText(characters);
        return;
    }
    setNumber(into.take(), slot, code);
}

// Reads one field and returns the column at which the next one begins. It does so even when the
// value is NULL, refused or without a member: a field of two columns at column 2 always leads on
// to 4, so one bad value does not misplace the rest.
unsigned short KelODBCRecord::readField(kelodbc::Statement& statement, unsigned short column, KelDBField& field,
                                      KelObject& object)
{
    const int columns = columnCount(field);
    if (columns == 0)
        return column;
    const auto next = static_cast<unsigned short>(column + columns);
    KelProbeObject* member = object.getMemberFromIndex(field.fDescIndex);
    if (!member)
        return next;
    if (holdsObject(field)) {
        Value id, classId;
        statement.get(column, Value::Kind::Integer, id);
        if (columns > 1)
            statement.get(static_cast<unsigned short>(column + 1), Value::Kind::Integer, classId);
        COleVariant idSlot, classSlot;
        idVariant(id, idSlot);
        idVariant(classId, classSlot);
        // The conversion gets ids, not objects. Objects that still have to be read are put on the
        // load list and fetched by loadQueued() when the row is done.
        field.transformToField(idSlot, classSlot, *member, *fSource);
        return next;
    }
    const KelDBType code = field.fColumnType;
    const std::string memberName = field.fMemberAtom.str();
    if (isTextCode(code)) {
        if (!(field.fBoundValue.vt & VT_BYREF))
            return next;
        auto* text = static_cast<char*>(field.fBoundValue.byref);
        // For SQL NULL the conversion is not run, and the member keeps the value it had.
        if (!statement.getText(column, text, field.getTextLength() + 1))
            return next;
        // A stored tag that names no value of the enumeration is not read
        // as whatever the member held.
        if (auto* enumeration = dynamic_cast<KelDBEnumField*>(&field);
            enumeration && enumeration->fStoreAsTag && !isTagOf(*member, text)) {
            noteReadFault(memberName + ": the stored tag \"" + text + "\" names no value of its enumeration");
            return next;
        }
        (field.*field.fToFieldFunc)(field.fBoundValue, *member);
        return next;
    }
    Value value;
    // As with texts, a NULL leaves the member as it is. This test also keeps a failed read from
    // being taken for a zero.
    if (!statement.get(column, kelodbc::typeEntry(code).kind, value) || value.fKind == Value::Kind::Null)
        return next;
    // The check stands before variantOf(), whose casts would hide the fault. The member keeps its
    // value and the reading goes on with the next field.
    if (std::string why; !fitsCode(value, code, why)) {
        noteReadFault(memberName + ": " + why);
        return next;
    }
    if (isClockCode(code)) {
        // The struct goes into the field's own buffer, from which the conversion then fills the
        // member; only as many bytes as the kind needs are replaced.
        if (void* buffer = field.fBoundValue.byref; buffer && (field.fBoundValue.vt & VT_BYREF)) {
            if (value.fKind == Value::Kind::Timestamp)
                std::memcpy(buffer, &value.fTimestamp, sizeof value.fTimestamp);
            else if (value.fKind == Value::Kind::Date)
                std::memcpy(buffer, &value.fDate, sizeof value.fDate);
            else
                std::memcpy(buffer, &value.fTime, sizeof value.fTime);
            (field.*field.fToFieldFunc)(field.fBoundValue, *member);
        }
        return next;
    }
    COleVariant slot;
    variantOf(value, code, slot);
    (field.*field.fToFieldFunc)(slot, *member);
    return next;
}

// Writes this record's part of an object, not its bases' parts. The values follow the markers: id,
// Name, Age for an insert, and Name, Age, id for an update.
bool KelODBCRecord::writeOwnRow(KelObject& object, long id, bool insert)
{
    Statements& prepared = statements();
    if (!prepared.ready)
        return false;
    ValueCursor values(insert ? prepared.insertValues : prepared.updateValues, id, !insert);
    if (insert)
        values.take().setInteger(id);
    // Whether a field keeps its elements in KELArrayValue, noted on the way.
    bool valueArrays = false;
    for (KelDBField* field : prepared.fields) {
        if (field) {
            appendValues(*field, object, values);
            valueArrays = valueArrays || holdsValues(*field);
        }
    }
    if (!insert) {
        // An update with no value taken has no column to set, so no statement is run; the elements
        // of the class's arrays may still have changed and are written. The test has to come
        // before the id is added, or the count would never be 0.
        if (values.fNext == 0)
            return !valueArrays || writeValueArrays(object, id, true);
        values.take().setInteger(id);
    }
    values.finish();
    kelodbc::Statement& statement = insert ? prepared.insert : prepared.update;
    if (!statement.execute(values.fValues))
        return fail(statement.error());
    // The elements follow the row, so that none are written for a row that was refused.
    return !valueArrays || writeValueArrays(object, id, !insert);
}

// Writes the elements of each array of numbers or texts as rows with the field, the object and the
// position. Elements are not compared one by one: for a stored object the old rows go and the
// present ones are inserted.
bool KelODBCRecord::writeValueArrays(KelObject& object, long id, bool stored)
{
    for (long i = 0; i < fLocalFieldList.length(); ++i) {
        KelDBField* field = fLocalFieldList[i];
        if (!field || !holdsValues(*field))
            continue;
        KelBaseArray* array = valuesOf(object, *field);
        const auto fieldId = static_cast<std::int64_t>(field->fBoundWord);
        // Without the delete, an array that shrank from 5 elements to 3 would leave the rows at
        // positions 3 and 4 behind, and they would come back at the next load. An array that is
        // gone altogether has its rows removed here as well.
        if (stored) {
            std::vector<Value> key { Value::integer(fieldId), Value::integer(id) };
            if (!fSource->run("delete from KELArrayValue where FieldId = ? and ObjectId = ?", key))
                return fail(fSource->lastError());
        }
        if (!array)
            continue;
        const std::string insert = std::string("insert into KELArrayValue (ID, FieldId, ObjectId, Position, ")
            + valueColumnOf(field->fColumnType) + ") values (?, ?, ?, ?, ?)";
        kelodbc::Statement statement(fSource->connection());
        // Prepared once for all elements of the array, and not at all for an empty one. The table
        // and column names are fixed words, so only values reach the markers.
        if (array->length() > 0 && !statement.prepare(insert))
            return fail(statement.error());
        // Made once outside the loop and filled in place, so that the bindings of the statement
        // stay good from element to element.
        std::vector<Value> row(5);
        for (long k = 0; k < array->length(); ++k) {
            const long rowId = fSource->nextId("KELArrayValue");
            if (rowId <= 0)
                return fail("no row id for an element: " + fSource->lastError());
            row[0].setInteger(rowId);
            row[1].setInteger(fieldId);
            row[2].setInteger(id);
            // The position counts from 0. loadValueArrays() sorts by it, so the order does not
            // depend on how the row ids come out.
            row[3].setInteger(k);
            elementValue(array->elementAt(k), field->fColumnType, row[4]);
            if (!statement.execute(row))
                return fail(statement.error());
        }
    }
    return true;
}

void KelODBCRecord::loadValueArrays(KelObject& object, long id)
{
    for (long i = 0; i < fLocalFieldList.length(); ++i) {
        KelDBField* field = fLocalFieldList[i];
        if (!field || !holdsValues(*field))
            continue;
        KelBaseArray* array = valuesOf(object, *field);
        if (!array)
            continue;
        const KelDBType code = field->fColumnType;
        const std::string column = valueColumnOf(code);
        kelodbc::Statement rows(fSource->connection());
        std::vector<Value> key { Value::integer(static_cast<std::int64_t>(field->fBoundWord)), Value::integer(id) };
        if (!rows.run("select " + kelodbc::selectExpression(fSource->dialect(), code, column)
                          + " from KELArrayValue where FieldId = ? and ObjectId = ? order by Position",
                      key)) {
            // One array that cannot be read does not keep the others from being read, and it is
            // left with the elements it had.
            fail(rows.error());
            continue;
        }
        // Emptied only after the query has run; the rows are then added in the order of their
        // positions.
        array->removeAll();
        Value element;
        while (rows.fetch() && rows.get(1, kelodbc::typeEntry(code).kind, element))
            array->addData(elementData(element, code));
    }
}

bool KelODBCRecord::removeValueArrays(long id)
{
    for (long i = 0; i < fLocalFieldList.length(); ++i) {
        KelDBField* field = fLocalFieldList[i];
        if (!field || !holdsValues(*field))
            continue;
        std::vector<Value> key { Value::integer(static_cast<std::int64_t>(field->fBoundWord)), Value::integer(id) };
        if (!fSource->run("delete from KELArrayValue where FieldId = ? and ObjectId = ?", key))
            return fail(fSource->lastError());
    }
    return true;
}

bool KelODBCRecord::loadOwnRow(KelObject& object, long id)
{
    Statements& prepared = statements();
    if (!prepared.ready)
        return false;
    prepared.key[0].setInteger(id);
    // The key list always has this one value, changed in place, so that the select can be run for
    // object after object without being bound again.
    if (!prepared.select.execute(prepared.key))
        return fail(prepared.select.error());
    // No row with this id is a plain false with no reason set.
    if (!prepared.select.fetch()) {
        prepared.select.close();
        return false;
    }
    // Column 1 is the ID itself. From here each field moves the column on by as many as it has, in
    // the order the select was built from.
    unsigned short column = 2;
    bool valueArrays = false;
    fReadFault.clear();
    for (KelDBField* field : prepared.fields) {
        if (field) {
            column = readField(prepared.select, column, *field, object);
            valueArrays = valueArrays || holdsValues(*field);
        }
    }
    const bool failed = prepared.select.failed();
    const std::string error = prepared.select.error();
    // Closed before the arrays are read: they use statements of their own, and the cursor must be
    // gone before the select can run for the next object. The error was copied while the result
    // was still open.
    prepared.select.close();
    if (valueArrays)
        loadValueArrays(object, id);
    if (failed)
        return fail(error);
    // Every other member is read; the one out of range keeps its value.
    if (!fReadFault.empty())
        return fail(fReadFault);
    return true;
}

bool KelODBCRecord::removeOwnRow(long id)
{
    const std::string table = getTableName().str();
    if (table.empty())
        return fail("the table name is empty");
    std::vector<Value> key { Value::integer(id) };
    return fSource->run("delete from " + quoted(table) + " where ID = ?", key) || fail(fSource->lastError());
}

long KelODBCRecord::newObject(KelObject* object)
{
    // Taken as failed until the end is reached, so each early return below leaves the right answer
    // for lastWriteFailed().
    fWriteFailed = true;
    if (!object || !fSource)
        return 0;
    if (!fSource->connection().isOpen()) {
        fail("the data source is closed");
        return 0;
    }
    // The id comes from the topmost base's table. The rows of all tables in the chain share it,
    // and selectIds() joins them on it.
    const long id = fSource->nextId(chain().front()->getTableName().str());
    if (id <= 0) {
        fail("no row id could be had: " + fSource->lastError());
        return 0;
    }
    // An object its source cannot be named by stays out: its row would be
    // written without its id.
    attach(object, id);
    if (getIdFromObject(object) != id) {
        fail("the object cannot be attached: its data source has no registry slot");
        return 0;
    }
    // The object is attached before this call because insertObject() asks for the id the object
    // has and gets none as a parameter.
    if (!insertObject(object)) {
        detach(object, id);
        // Set again because storing the objects this one refers to may pass through the same
        // record, where a success would have cleared the flag.
        fWriteFailed = true;
        return 0;
    }
    fSource->noteNewRow(this, id);
    fWriteFailed = false;
    return id;
}

bool KelODBCRecord::lastWriteFailed(KelString& reason)
{
    // The reason is filled in only after a failure; otherwise the caller's string stays as it was.
    if (fWriteFailed)
        reason = KelString(fError.c_str());
    return fWriteFailed;
}

// Builds the condition that names one row of a legacy table and appends its values to those
// already in the list. With the values Name, Age present and a key member Code, the condition is
// "Code = ?" and the list becomes Name, Age, Code. False means that no row can be named, and the
// callers then refuse to run anything.
bool KelODBCRecord::legacyKey(KelObject& object, std::string& condition, std::vector<Value>& values)
{
    // The members the class marks as its primary key name the row.
    KelMetaObject* meta = KelMetaObject::getMetaObject(getClassName(), true);
    ValueCursor cursor(values, -1, true);
    // Starting at the end of the list keeps the values of the update's "set" part, which belong to
    // markers standing before those of the condition.
    cursor.fNext = values.size();
    condition.clear();
    for (long i = 0; meta && i < fLocalFieldList.length(); ++i) {
        KelDBField* field = fLocalFieldList[i];
        if (!field || !KelFieldDescriptor(meta, field->fDescIndex).getPrimaryKey())
            continue;
        // A key member with two columns adds two comparisons, and appendValues() adds its two
        // values in the same order.
        for (const Column& column : columnsOf(*field))
            condition += (condition.empty() ? "" : " and ") + quoted(column.name) + " = ?";
        appendValues(*field, object, cursor);
    }
    cursor.finish();
    if (!condition.empty())
        return true;
    // Else a table that has our row-id column, for an object attached.
    const long id = getIdFromObject(&object);
    // An object that is not attached has no id above 0, so without a key member there is nothing
    // to find its row by.
    if (id <= 0)
        return false;
    condition = "ID = ?";
    values.push_back(Value::integer(id));
    return true;
}

bool KelODBCRecord::insertLegacyRow(KelObject& object)
{
    Statements& prepared = statements();
    if (!prepared.ready || !textsFit(object))
        return false;
    updateTransientObjects(&object);
    // The insert of a legacy table has no marker for an id, so the first value is that of the
    // first field. The owner is -1 and not stored: there is no earlier array to be looked up.
    ValueCursor values(prepared.insertValues, -1, false);
    for (long i = 0; i < fLocalFieldList.length(); ++i) {
        if (KelDBField* field = fLocalFieldList[i])
            appendValues(*field, object, values);
    }
    values.finish();
    if (!prepared.insert.execute(values.fValues))
        return fail(prepared.insert.error());
    updateQueued();
    return true;
}

bool KelODBCRecord::setLegacyRow(KelObject& object)
{
    Statements& prepared = statements();
    if (!prepared.ready)
        return false;
    // The text prepared for the columns is reused below as the "set" part, so it must not be
    // empty.
    if (prepared.assignments.empty())
        return fail("the class maps no column of its table");
    // The rows are those the bind's where clause names; without one, the
    // row the object's key names. Never every row of the table.
    const std::optional<KelDBCondition> clause = kelDBParseCondition(kelodbc::textOf(getUpdateClause()).c_str());
    // A clause that cannot be parsed is an error, not the same as no clause: only an empty one
    // lets the object's key name the row.
    if (!clause)
        return fail("the where clause is not a plain condition: no row is written");
    if (!textsFit(object))
        return false;
    updateTransientObjects(&object);
    std::vector<Value> values;
    ValueCursor cursor(values, -1, true);
    for (long i = 0; i < fLocalFieldList.length(); ++i) {
        if (KelDBField* field = fLocalFieldList[i])
            appendValues(*field, object, cursor);
    }
    cursor.finish();
    std::string condition = kelodbc::dialectNames(fSource->dialect(), clause->text);
    // The values of the clause come after those of the columns, as its markers do in the text.
    // They are bound as texts whatever the column's type.
    for (const KelString& parameter : clause->parameters)
        values.push_back(Value::text(kelodbc::textOf(parameter)));
    if (condition.empty() && !legacyKey(object, condition, values))
        return fail("no row is named: the bind has no where clause and the class marks no primary key member");
    kelodbc::Statement statement(fSource->connection());
    const std::string text = "update " + quoted(getTableName().str()) + " set " + prepared.assignments + " where "
        + condition;
    if (!statement.run(text, values))
        return fail(statement.error());
    updateQueued();
    // The statement can succeed and still match nothing; the caller is told, since the object's
    // values were then written nowhere.
    if (statement.rowsAffected() == 0)
        return fail("no row of the table is the one named");
    return true;
}

bool KelODBCRecord::removeLegacyRow(KelObject& object)
{
    const std::string table = getTableName().str();
    if (table.empty())
        return fail("the table name is empty");
    // legacyKey() walks the field list, and on this path statements() is not called, which would
    // otherwise have built it.
    init();
    std::string condition;
    std::vector<Value> values;
    if (!legacyKey(object, condition, values))
        return fail("no row is named: the class marks no primary key member");
    return fSource->run("delete from " + quoted(table) + " where " + condition, values) || fail(fSource->lastError());
}

bool KelODBCRecord::insertObject(KelObject* object)
{
    if (!object)
        return false;
    if (getIsLegacy())
        return insertLegacyRow(*object);
    const long id = getIdFromObject(object);
    if (!textsFit(*object))
        return false;
    // Objects this one refers to are dealt with before its rows are written, because
    // appendValues() writes their ids into the row.
    updateTransientObjects(object);
    const std::vector<KelODBCRecord*>& records = chain();
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i]->writeOwnRow(*object, id, true))
            continue;
        // The caller asks this record for the reason, so that of a base is taken over.
        if (records[i] != this)
            fail(records[i]->lastError());
        // The rows of the bases written before go too: the object stays
        // transient, and its id names no half of it.
        const std::string reason = fError;
        // Counts down from the record before the failed one: a failure at i = 2 removes the rows
        // of records 1 and 0, and one at i = 0 removes nothing.
        for (std::size_t k = i; k-- > 0;) {
            records[k]->removeValueArrays(id);
            records[k]->removeOwnRow(id);
        }
        fError = reason;
        dropQueued();
        return false;
    }
    // Only after the object's own rows are all in are the objects queued during the conversions
    // written.
    updateQueued();
    return true;
}

void KelODBCRecord::updateObject(KelObject* object, long id)
{
    // There is no result to return, so the outcome goes into this flag. It is cleared only when
    // all rows of the chain and the queued objects have been through.
    fWriteFailed = true;
    if (!object)
        return;
    if (!fSource || !fSource->connection().isOpen()) {
        fail("the data source is closed");
        return;
    }
    if (!textsFit(*object))
        return;
    updateTransientObjects(object);
    for (KelODBCRecord* record : chain()) {
        if (!record->writeOwnRow(*object, id, false)) {
            if (record != this)
                fail(record->lastError());
            dropQueued();
            // Writing other objects through this record may have cleared the flag since the start,
            // so it is set once more.
            fWriteFailed = true;
            return;
        }
    }
    updateQueued();
    fWriteFailed = false;
}

bool KelODBCRecord::loadObject(KelObject* object, long id)
{
    if (!object)
        return false;
    bool found = true;
    // loadOwnRow() stands before `found` in the expression on purpose: turned round, the first
    // base without a row would keep the remaining tables from being read.
    for (KelODBCRecord* record : chain())
        found = record->loadOwnRow(*object, id) && found;
    // Runs after the last table of the chain, when no select of these records is still open,
    // because a queued object may be of the same class and use the same statements.
    loadQueued();
    return found;
}

void KelODBCRecord::removeObject(KelObject* object, long id)
{
    if (getIsLegacy()) {
        // The object is detached only when its row is really gone and it was attached before;
        // after a failed delete it stays attached.
        if (object && removeLegacyRow(*object) && getIdFromObject(object) > 0)
            detach(object, id);
        return;
    }
    // A copy of the chain, walked from the class itself up to the topmost base.
    std::vector<KelODBCRecord*> records = chain();
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        (*record)->init();
        for (long i = 0; i < (*record)->fLocalFieldList.length(); ++i) {
            KelDBField* field = (*record)->fLocalFieldList[i];
            // The element rows go first: the id of the array is stored in the object's row, and
            // once that row is deleted it could no longer be found.
            if (field && field->fIsArrayMember && holdsObject(*field))
                static_cast<KelODBCArrayRecord*>((*record)->getArrayRecord())
                    ->removeStored((*record)->getTableName().str(), kelodbc::textOf(field->fColumn), id);
        }
        (*record)->removeValueArrays(id);
        (*record)->removeOwnRow(id);
    }
    detach(object, id);
}

void KelODBCRecord::loadQueued()
{
    // A row read may queue more: the list is worked off until it is empty.
    while (!KelDBField::fLoadList.empty()) {
        KelLoadEl element = KelDBField::fLoadList.front();
        // Taken off the list before it is loaded. loadObject() ends in loadQueued() itself, so the
        // inner call works on the same shared list and must not meet this entry again.
        KelDBField::fLoadList.erase(KelDBField::fLoadList.begin());
        auto* target = dynamic_cast<KelObject*>(element.fLoadObject);
        if (!target || element.fLoadId < 0)
            continue;
        KelDBRecord* record = fSource->getDataMgr()->getRecord(target->getClassName());
        if (!record)
            continue;
        // Remembered before the object is attached here, because only an attachment made for this
        // load may be undone when the row is missing.
        const bool attached = record->getObjectFromId(element.fLoadId) != nullptr;
        if (!attached)
            record->attach(target, element.fLoadId);
        // Attaching came first so that a row which refers back to this one finds the object and
        // does not make a second.
        if (!record->loadObject(target, element.fLoadId) && element.fReferrer && !attached) {
            // A reference to a row that is not there refers to nothing: no
            // object stands for the missing row.
            record->detach(target, element.fLoadId);
            KEL_DB_DIAGNOSE(std::string(getClassName().str()) + ": a reference names the row "
                            + std::to_string(element.fLoadId) + " of " + record->getClassName().str()
                            + ", which is not there: it reads as none");
            element.fReferrer->setKelData(KelData(static_cast<const KelProbeObject*>(nullptr)));
            continue;
        }
        target->setIsLoaded(true);
    }
}

void KelODBCRecord::updateQueued()
{
    std::vector<KelObject*> queued;
    // The shared list is emptied by the swap before the first update. Updating an object may queue
    // others and come back here; it then adds to a fresh list, and the one being walked does not
    // change under the loop.
    queued.swap(KelDBField::fUpdateList);
    for (KelObject* object : queued) {
        // An object that is not stored or has not changed is skipped, which also lets objects that
        // refer to each other come to an end once their changes are written.
        if (object && object->isPersistent() && object->objectHasChanged(kelScopeDeep))
            object->update(fSource);
    }
}

void KelODBCRecord::dropQueued()
{
    // The objects a failed row named are not written on its behalf.
    KelDBField::fUpdateList.clear();
}

KelArrayRecord* KelODBCRecord::getArrayRecord()
{
    // Made at the first array and kept. All array fields of this record use the one instance, so
    // setRow() has to be called anew for each field written.
    if (!fArrays)
        fArrays = std::make_unique<KelODBCArrayRecord>(fSource);
    return fArrays.get();
}

// --- KelODBCArrayRecord

namespace {

// As with valuesOf(), the member is either the array or holds a pointer to it; null means there is
// no array to work on.
KelBaseArray* arrayOf(KelProbeObject& member)
{
    if (auto* array = dynamic_cast<KelBaseArray*>(&member))
        return array;
    KelData value;
    member.getKelData(value);
    return dynamic_cast<KelBaseArray*>(static_cast<KelProbeObject*>(value));
}

} // namespace

// Names the place of the array about to be written. The values stay until the next call, and
// transformToData() uses them only when `stored` is true.
void KelODBCArrayRecord::setRow(const std::string& table, const std::string& column, long ownerId, bool stored)
{
    fTable = table;
    fColumn = column;
    fOwnerId = ownerId;
    fStored = stored;
}

// Reads the array's id from its owner's row, not from the object, which does not know it. Each way
// of not getting one, be it no row, a NULL or an error, gives -1.
long KelODBCArrayRecord::storedArrayId(const std::string& table, const std::string& column, long ownerId)
{
    if (!fSource || table.empty() || column.empty())
        return -1;
    kelodbc::Statement query(fSource->connection());
    std::vector<Value> key { Value::integer(ownerId) };
    Value stored;
    const kelodbc::Dialect dialect = fSource->dialect();
    if (!query.run("select " + kelodbc::quoteName(dialect, column) + " from " + kelodbc::quoteName(dialect, table)
                       + " where ID = ?",
                   key)
        || !query.fetch()
        || !query.get(1, Value::Kind::Integer, stored) || stored.fKind == Value::Kind::Null)
        return -1;
    return static_cast<long>(stored.fInteger);
}

void KelODBCArrayRecord::removeStored(const std::string& table, const std::string& column, long ownerId)
{
    const long arrayId = storedArrayId(table, column, ownerId);
    if (arrayId < 0)
        return;
    std::vector<Value> key { Value::integer(arrayId) };
    // Deletes the links of the array only; the objects that were its elements keep their own rows.
    fSource->run("delete from KELArray where ArrayFieldId = ?", key);
}

// Writes an array of objects as rows of KELArray and returns the array's id for the owner's
// column, or -1 for none. Each write makes a new array. With the ids 40, 41 and 42 handed out, two
// elements are stored in rows 41 and 42, both with ArrayFieldId 40.
void KelODBCArrayRecord::transformToData(KelProbeObject& member, COleVariant& value, COleVariant& classId)
{
    value = -1L;
    classId = -1L;
    KelBaseArray* array = arrayOf(member);
    if (!array || !fSource)
        return;
    // Must run while the owner's row still has the old id, thus before the owner's update, which
    // replaces it with the new one.
    if (fStored)
        removeStored(fTable, fColumn, fOwnerId);
    // An empty array has no rows and no id, so it is stored just like a missing one; reading -1
    // gives an empty array again.
    if (array->length() == 0)
        return;
    const long arrayId = fSource->nextId("KELArray");
    if (arrayId <= 0)
        return;
    KelDBDataMgr* manager = fSource->getDataMgr();
    for (long i = 0; i < array->length(); ++i) {
        auto* element = dynamic_cast<KelObject*>(static_cast<KelProbeObject*>(array->elementAt(i)));
        const long id = element ? element->dbGetId() : -1;
        // An element without a row of its own has no id to be linked by and is left out, so the
        // stored array can be shorter than the one in memory.
        if (id <= 0)
            continue;
        std::vector<Value> row { Value::integer(fSource->nextId("KELArray")), Value::integer(id),
                                 Value::integer(manager->getClassId(element)), Value::integer(arrayId) };
        fSource->run("insert into KELArray (ID, ObjectId, ClassId, ArrayFieldId) values (?, ?, ?, ?)", row);
    }
    value = arrayId;
}

void KelODBCArrayRecord::transformToField(COleVariant& value, COleVariant&, KelProbeObject& member, KelDataSource&)
{
    KelBaseArray* array = arrayOf(member);
    if (!array || !fSource)
        return;
    // Emptied before the id is looked at, so that an owner with no stored array does not keep
    // elements from before.
    array->removeAll();
    const long arrayId = value.vt == VT_I4 ? value.lVal : -1;
    if (arrayId < 0)
        return;
    kelodbc::Statement rows(fSource->connection());
    std::vector<Value> key { Value::integer(arrayId) };
    // No position is stored for these rows. Their order is that of the row ids, so it matches the
    // array's only as long as nextId() hands out rising numbers.
    if (!rows.run("select ObjectId, ClassId from KELArray where ArrayFieldId = ? order by ID", key))
        return;
    std::vector<std::pair<long, long>> elements;
    Value objectId, classId;
    while (rows.fetch() && rows.get(1, Value::Kind::Integer, objectId) && rows.get(2, Value::Kind::Integer, classId))
        elements.emplace_back(static_cast<long>(objectId.fInteger), static_cast<long>(classId.fInteger));
    rows.close();
    // The elements are read once the row is: their records' statements may
    // be the one reading it.
    KelDBDataMgr* manager = fSource->getDataMgr();
    for (const auto& [id, classOf] : elements) {
        KelDBRecord* record = manager->getRecord(classOf);
        if (!record)
            continue;
        // An object already known for the row is used again, so that two arrays naming the same
        // row share one object.
        KelObject* element = record->getObjectFromId(id);
        // A reference of the same row may have queued its object already.
        for (const KelLoadEl& queued : KelDBField::fLoadList) {
            // The id alone is not enough: rows of different classes can have the same number, so
            // the class names are compared too. The first match is kept, as `element` is set from
            // then on.
            auto* pending = dynamic_cast<KelObject*>(queued.fLoadObject);
            if (!element && pending && queued.fLoadId == id && pending->getClassName() == record->getClassName())
                element = pending;
        }
        if (!element) {
            element = dynamic_cast<KelObject*>(KelMetaObject::createFromName(record->getClassName(), nullptr));
            if (!element)
                continue;
            // Only an empty object so far. It counts as not loaded until loadQueued() has read its
            // row and sets the mark.
            element->setIsLoaded(false);
            // Attached at once, so that a later reference to the row finds it.
            record->attach(element, id);
            KelLoadEl load;
            load.fLoadObject = element;
            load.fLoadId = id;
            KelDBField::fLoadList.push_back(load);
        }
        // The array gets the object before its members are read. Its place in the order is fixed
        // here, and the load that follows fills the same object.
        array->addData(KelData(static_cast<const KelProbeObject*>(element)));
    }
}

bool KelODBCRecord::prepareSQL(const KelString& statement)
{
    if (!fSource)
        return false;
    fQuery = std::make_unique<kelodbc::Statement>(fSource->connection());
    // The columns were matched to the fields for the statement before; kept, they would send the
    // new result into wrong members.
    fColumnFields.clear();
    if (!fQuery->prepare(kelodbc::dialectNames(fSource->dialect(), kelodbc::textOf(statement))))
        return fail(fQuery->error());
    return true;
}

bool KelODBCRecord::executeSQL(const KelString& statement)
{
    return prepareSQL(statement) && executeSQL();
}

bool KelODBCRecord::executeSQL()
{
    if (!fQuery)
        return false;
    fError.clear();
    // Cleared so that the first row asked for matches the columns of the new result.
    fColumnFields.clear();
    if (!fQuery->execute())
        return fail(fQuery->error());
    return true;
}

bool KelODBCRecord::executeSQL(const KelString& statement, const std::vector<KelString>& parameters)
{
    if (!prepareSQL(statement))
        return false;
    // The values are kept in a member and not in a local list, because they must live beyond this
    // call, until the statement is fetched from or run again.
    fParameters.clear();
    fParameters.reserve(parameters.size());
    for (const KelString& parameter : parameters)
        fParameters.push_back(Value::text(kelodbc::textOf(parameter)));
    fError.clear();
    if (!fQuery->execute(fParameters))
        return fail(fQuery->error());
    return true;
}

void KelODBCRecord::mapResultColumns()
{
    // Runs once for each result: a filled list is taken as matched. executeSQL() and the end of
    // the rows empty it.
    if (!fColumnFields.empty() || !fQuery)
        return;
    init();
    const int count = fQuery->columnCount();
    // 0 means that the result has no ID column, as columns count from 1. getObject() then answers
    // with an object that is attached to no row.
    fIdColumn = 0;
    bool named = false;
    for (int i = 1; i <= count; ++i) {
        const std::string name = fQuery->columnName(static_cast<unsigned short>(i));
        if (kelodbc::sameName(name, "ID") && !fIdColumn)
            fIdColumn = static_cast<unsigned short>(i);
        KelDBField* match = nullptr;
        for (long k = 0; k < fFieldList.length() && !match; ++k) {
            KelDBField* field = fFieldList[k];
            // Searches the fields of the bases as well as the class's own, and the first match
            // wins. For "select ID, Name" with a field of column Name, the list becomes none,
            // Name.
            if (field && kelodbc::sameName(kelodbc::textOf(field->fColumn), name))
                match = field;
        }
        named = named || match;
        fColumnFields.push_back(match);
    }
    // A field added by member name keeps the member's name as its column:
    // when no column is named by a field, the statement names the columns
    // in the fields' order. Otherwise a column no field names (the row id)
    // is read into no member.
    if (named)
        return;
    // Column 1 goes to the first field, column 2 to the second, up to the shorter of the two
    // lists; columns left over stay without a field.
    for (int i = 0; i < count && i < fFieldList.length(); ++i)
        fColumnFields[static_cast<std::size_t>(i)] = fFieldList[i];
}

KelObject* KelODBCRecord::readRow()
{
    auto* object = dynamic_cast<KelObject*>(KelMetaObject::createFromName(getClassName(), nullptr));
    if (!object) {
        fail("no object of the class could be made");
        return nullptr;
    }
    for (std::size_t i = 0; i < fColumnFields.size(); ++i) {
        // The entry at index 0 stands for column 1. The returned next column is not used here,
        // since each field has its own column from the matching.
        if (fColumnFields[i])
            readField(*fQuery, static_cast<unsigned short>(i + 1), *fColumnFields[i], *object);
    }
    return object;
}

// Adds an object for each remaining row to the array, behind what it already holds. Unlike
// getObject(), it does not attach the objects to their rows or look for ones already known.
bool KelODBCRecord::getResults(KelBaseArray& into)
{
    if (!fQuery)
        return false;
    mapResultColumns();
    while (fQuery->fetch()) {
        KelObject* object = readRow();
        if (!object)
            return false;
        into.addData(KelData(static_cast<const KelProbeObject*>(object)));
    }
    fQuery->close();
    fColumnFields.clear();
    // fetch() gives false both at the end and on an error, so the statement is asked which of them
    // ended the loop.
    return !fQuery->failed();
}

// Answers one row for each call, so that a caller steps through the result by calling it until the
// reference is empty. The cursor stays open in between and is closed when no row is left.
KelRef<KelObject> KelODBCRecord::getObject()
{
    if (!fQuery)
        return KelRef<KelObject>();
    mapResultColumns();
    if (!fQuery->fetch()) {
        fQuery->close();
        fColumnFields.clear();
        return KelRef<KelObject>();
    }
    KelObject* object = readRow();
    if (object && fIdColumn) {
        Value id;
        if (fQuery->get(fIdColumn, Value::Kind::Integer, id) && id.fKind != Value::Kind::Null) {
            const long row = static_cast<long>(id.fInteger);
            // The object already attached to the row is the one answered.
            if (KelObject* known = getObjectFromId(row)) {
                // The object just read is given up for the known one, whose members are not
                // changed by what the row holds now.
                delete object;
                return KelRef<KelObject>(known);
            }
            attach(object, row);
        }
    }
    return KelRef<KelObject>(object);
}

// Writes an object that already has a row. In contrast to updateObject(), the id is asked from the
// object and the outcome is returned directly.
bool KelODBCRecord::setObject(KelObject* object)
{
    if (!object || !fSource)
        return false;
    if (getIsLegacy())
        return setLegacyRow(*object);
    const long id = getIdFromObject(object);
    if (id <= 0)
        return fail("the object is not stored: it has no row to write");
    if (!textsFit(*object))
        return false;
    updateTransientObjects(object);
    for (KelODBCRecord* record : chain()) {
        if (!record->writeOwnRow(*object, id, false))
            return fail(record->lastError());
    }
    updateQueued();
    return true;
}

bool KelODBCRecord::selectIds(const KelString& where, std::vector<long>& ids)
{
    if (!fSource)
        return false;
    const std::optional<KelDBCondition> condition = kelDBParseCondition(kelodbc::textOf(where).c_str());
    // An unreadable condition must not be treated like an empty one, which selects all objects of
    // the class.
    if (!condition)
        return fail("the where clause is not a plain condition: it selects nothing");
    // The class's own table joined to its bases', so that the condition
    // may name any of their columns and only the class's objects are had.
    std::vector<KelODBCRecord*> records = chain();
    const std::string base = quoted(records.front()->getTableName().str());
    std::string from = base;
    for (std::size_t i = 1; i < records.size(); ++i) {
        const std::string table = quoted(records[i]->getTableName().str());
        // An inner join: a row of the base without a partner in the class's own table belongs to
        // another class and drops out.
        from += " join " + table + " on " + table + ".ID = " + base + ".ID";
    }
    std::string text = "select " + base + ".ID from " + from;
    if (!condition->text.empty())
        text += " where " + kelodbc::dialectNames(fSource->dialect(), condition->text);
    text += " order by " + base + ".ID";
    std::vector<Value> parameters;
    for (const KelString& parameter : condition->parameters)
        parameters.push_back(Value::text(kelodbc::textOf(parameter)));
    kelodbc::Statement query(fSource->connection());
    if (!query.run(text, parameters))
        return fail(query.error());
    Value id;
    while (query.fetch() && query.get(1, Value::Kind::Integer, id))
        ids.push_back(static_cast<long>(id.fInteger));
    // A loop ended by an error is reported as such; the ids read up to then remain in the list.
    return query.failed() ? fail(query.error()) : true;
}

void KelODBCRecord::reportError()
{
    if (!fError.empty())
        KEL_DB_DIAGNOSE(std::string(getClassName().str()) + ": " + fError);
    // Emptied after the report so that the same error is not reported twice.
    fError.clear();
}

// ==== class glue

KEL_BND()

KEL_GLUE_WITHOUT_MEMBERS(KelODBCRecord, KelDBRecord, KEL_ODBC)
