// The ODBC data source, its data manager and its schema manager.
#include "odbc/odbcsource.hpp"

#include "database/dbdiagnostic.hpp"

#include <fielddesc.hpp>
#include <kelcoredata.hpp>
#include <metaobj.hpp>
#include <objectregister.hpp>
#include <schemainfo.hpp>
#include <table.hpp>
#include <typedarray.hpp>

#include <platform/kernel.hpp>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <initializer_list>
#include <memory>

using kelodbc::Value;

namespace {

// Where Debian keeps the drivers of the 32-bit build, and of others.
constexpr const char* kDriverFolders[] = {
    "/usr/lib/i386-linux-gnu/odbc",
    "/usr/lib/odbc",
    "/usr/local/lib/odbc",
};

// Tries the folders in the order of the list and returns the first path that exists. When no
// folder holds the file, the bare name goes back, which leaves the search for it to the ODBC
// driver manager.
std::string findDriver(const char* file)
{
    for (const char* folder : kDriverFolders) {
        std::string path = std::string(folder) + "/" + file;
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0)
            return path;
    }
    return file;
}


} // namespace

// --- KelODBCDataMgr

KelODBCDataMgr::~KelODBCDataMgr()
{
    clear();
}

// Makes a record bound to this source and hands it to the addRecord that takes a finished record.
// Without a source nothing is added, so later lookups of the class find no record here.
void KelODBCDataMgr::addRecord(long classId, const KelAtom& className)
{
    if (!fSource)
        return;
    KelRef<KelDBRecord> record(new KelODBCRecord(fSource, className, classId));
    addRecord(record);
}

KelDataSource* KelODBCDataMgr::getDataSource()
{
    return fSource;
}

// Gives a bare object of the class: no row is read and nothing is attached to the record. An
// unknown class id gives null, and so does a class whose created instance is not a KelObject.
KelObject* KelODBCDataMgr::createObjectFromClassId(long classId)
{
    KelDBRecord* record = getRecord(classId);
    if (!record)
        return nullptr;
    return dynamic_cast<KelObject*>(KelMetaObject::createFromName(record->getClassName(), nullptr));
}

// Gives the object of one row. An object the record already knows for the id is returned as it is,
// so that asking twice for a row does not make two objects of it. Row ids start at 1, so zero or
// less gives null.
KelObject* KelODBCDataMgr::createObjectFromId(const KelAtom& className, long id)
{
    KelRef<KelDBRecord>& record = getRecord(className);
    if (!static_cast<KelDBRecord*>(record) || id <= 0)
        return nullptr;
    if (KelObject* known = record->getObjectFromId(id))
        return known;
    auto* object = dynamic_cast<KelObject*>(KelMetaObject::createFromName(className, nullptr));
    if (!object)
        return nullptr;
    // The new object belongs to this method until it is attached. When the row cannot be read it
    // is deleted here, and the attach below is not reached for it.
    if (!record->loadObject(object, id)) {
        delete object;
        return nullptr;
    }
    record->attach(object, id);
    return object;
}

// --- KelODBCSchemaMgr

KelODBCSchemaMgr::~KelODBCSchemaMgr() = default;

KelDataSource* KelODBCSchemaMgr::getDataSource()
{
    return fSource;
}

namespace {

std::string nameText(const KelString& name)
{
    return kelodbc::textOf(name);
}

// The names of a list, quoted for the dialect; false when one is empty.
bool namesOf(kelodbc::Dialect dialect, KelPrimitiveArray<KelString>& list, std::string& into)
{
    // The text is emptied first, so a caller may pass a used string. When an empty name stops the
    // loop, the text holds only the names before it and must not be used.
    into.clear();
    for (long i = 0; i < list.length(); ++i) {
        const std::string name = kelodbc::textOf(*static_cast<KelString*>(list.getElementPtr(i)));
        if (name.empty())
            return false;
        into += (i ? ", " : "") + kelodbc::quoteName(dialect, name);
    }
    // A list without names gives false too, so that no caller sends an empty pair of parentheses
    // to the database.
    return !into.empty();
}

// PostgreSQL keeps the first 63 bytes of a longer name (and says so only
// in a notice), so that a table made under it is not found under it.
constexpr std::size_t kPostgresNameBytes = 63;

// Any name can be quoted; an empty one names nothing, and one longer than
// the database keeps is refused, the reason kept as the source's error.
bool named(KelODBCDataSource* source, std::initializer_list<const std::string*> names)
{
    // Checks the names in order and stops at the first bad one. Without a source only the test for
    // empty names is made, and no reason is kept.
    for (const std::string* name : names) {
        if (name->empty()) {
            if (source)
                source->refuse("a table, column or key name is empty");
            return false;
        }
        // The size counts bytes, not characters: a name of 63 bytes passes and one of 64 is
        // refused, and a letter that takes two bytes in UTF-8 counts twice.
        if (source && source->dialect() == kelodbc::Dialect::PostgreSQL && name->size() > kPostgresNameBytes) {
            source->refuse("the name " + *name + " is longer than the " + std::to_string(kPostgresNameBytes)
                           + " bytes PostgreSQL keeps of a name");
            return false;
        }
    }
    return true;
}

} // namespace

// Falls back to SQLite's quoting without a source, so that a statement's text can still be built;
// runText then declines to run it.
std::string KelODBCSchemaMgr::quoted(const std::string& name) const
{
    return kelodbc::quoteName(fSource ? fSource->dialect() : kelodbc::Dialect::SQLite, name);
}

// The common way out for schema statements without parameters. When the database refuses one, run
// keeps the reason as the source's error; a missing source or closed connection gives false with
// no new reason.
bool KelODBCSchemaMgr::runText(const std::string& text)
{
    if (!fSource || !fSource->connection().isOpen())
        return false;
    std::vector<Value> none;
    return fSource->run(text, none);
}

// Runs remakeMissing before the base compares the class with its stored description, because the
// base works from the system tables' list and that list can name a table or column the database no
// longer has.
void KelODBCSchemaMgr::updateClassSchema(KelDBSchemaInfo* info, KelMetaObject* meta)
{
    if (!fSource || !meta)
        return;
    if (meta->getClassId() <= 0) {
        KEL_DB_DIAGNOSE("the persistent class " + std::string(meta->className().str())
                        + " has no class id and gets no table");
        return;
    }
    // False means the class is finished here, either because a repair failed or because its table
    // was just made anew. In both cases the base has nothing to compare.
    if (!remakeMissing(info, meta))
        return;
    KelDBSchemaMgr::updateClassSchema(info, meta);
}

// Repairs what the system tables list but the database lacks. True lets the base go on with its
// own comparison; false ends the work on this class, both after a failure and after the whole
// table was made again.
bool KelODBCSchemaMgr::remakeMissing(KelDBSchemaInfo* info, KelMetaObject* meta)
{
    // A class not listed yet has no entry, which leads to true below: the base adds it in the
    // ordinary way.
    KelDBClassInfo* entry = info ? info->getClassInfo(meta->getClassId()) : nullptr;
    const std::string className = meta->className().str();
    const char* stored = entry ? static_cast<const char*>(entry->fName) : nullptr;
    // A class stored under another name is renamed by the base.
    if (!entry || !stored || className != stored)
        return true;
    const KelString table(className.c_str());
    if (!tableExists(table)) {
        // Listed but not there: its rows go and the class is made anew, so
        // that its objects are stored again.
        if (!removeClass(*entry) || !addClass(meta)) {
            // The noted failure is what initDataSrc looks at after the update, through
            // updateFailed, since this method's false alone does not tell a failure from a table
            // made anew.
            noteUpdateFailure("Table: " + className + " was not added");
            return false;
        }
        KelDataSource::progress(KelString(("Table: " + className + " added").c_str()));
        return false;
    }
    const long count = meta->getFieldCount();
    // Walks the fields from the base index the meta-object gives up to its field count. A negative
    // base index skips the loop, and the class then passes as complete.
    for (long index = meta->getFieldBaseIndex(); index >= 0 && index < count; ++index) {
        KelFieldDescriptor descriptor(meta, index);
        // A field that is not persistent gets no stored entry here and is passed over by the test
        // below.
        KelDBFieldInfo* field = descriptor.getPersistent() ? entry->getFieldInfo(descriptor.getFieldId()) : nullptr;
        const char* storedName = field ? static_cast<const char*>(field->fName) : nullptr;
        const KelAtom name = descriptor.getName();
        // Only a field stored under its present name is repaired. A new or renamed one has no
        // column of this name for a good reason, and is left to the base.
        if (!storedName || name != KelAtom(storedName))
            continue;
        // An array of numbers or texts has no column.
        const bool hasColumn
            = !descriptor.getIsArray() || getTypeFromTypeName(descriptor.getElementTypeName()) == kelDBObject;
        if (!hasColumn || columnExists(table, KelString(name.str())))
            continue;
        const std::string column = "Table: " + className + " Column: " + name.str();
        // Puts the lost column back under the same name. The first column that cannot be added
        // ends the class, so later fields are not tried.
        if (!addFieldColumns(meta, &descriptor, name, table)) {
            noteUpdateFailure(column + " was not added");
            return false;
        }
        KelDataSource::progress(KelString((column + " added").c_str()));
    }
    return true;
}

// Appends the names to the list without emptying it first. When reading breaks off part way the
// result is false, but the names read until then stay in the list.
bool KelODBCSchemaMgr::getTableList(KelPrimitiveArray<KelString>& into)
{
    if (!fSource || !fSource->connection().isOpen())
        return false;
    kelodbc::Statement statement(fSource->connection());
    if (!statement.tables())
        return false;
    while (statement.fetch()) {
        char name[256];
        // In the table list that ODBC defines, the third column holds the table's name. A row
        // whose name cannot be read is passed over.
        if (statement.getText(3, name, sizeof name))
            into.add(KelString(name));
    }
    return !statement.failed();
}

// False stands for a table that is not listed, and also for a closed connection or a list that
// could not be had. Each call reads the list again, so a table made or dropped a moment ago is
// seen.
bool KelODBCSchemaMgr::tableExists(const KelString& table)
{
    if (!fSource || !fSource->connection().isOpen())
        return false;
    kelodbc::Statement statement(fSource->connection());
    const std::string wanted = nameText(table);
    // Every table, compared here: a pattern would take '_' as a wildcard,
    // and PostgreSQL keeps plain names folded.
    if (!statement.tables())
        return false;
    while (statement.fetch()) {
        char name[256];
        if (statement.getText(3, name, sizeof name) && kelodbc::sameStoredName(fSource->dialect(), name, wanted))
            return true;
    }
    return false;
}

// Makes the table with its row id alone; the members' columns follow one by one through addColumn.
// Row ids are given out by the source's nextId.
bool KelODBCSchemaMgr::addTable(const KelString& table)
{
    const std::string name = nameText(table);
    return named(fSource, { &name }) && runText("create table " + quoted(name) + " (ID INTEGER PRIMARY KEY)");
}

// Safe to repeat: the table is looked up first, and the drop is sent only when it is there.
bool KelODBCSchemaMgr::removeTable(const KelString& table)
{
    const std::string name = nameText(table);
    // A table that is not there (its class listed, its table lost) is gone.
    return named(fSource, { &name }) && (!tableExists(table) || runText("drop table " + quoted(name)));
}

bool KelODBCSchemaMgr::renameTable(const KelString& oldName, const KelString& newName)
{
    const std::string from = nameText(oldName), to = nameText(newName);
    return named(fSource, { &from, &to }) && runText("alter table " + quoted(from) + " rename to " + quoted(to));
}

// Compares names by the dialect's rule for stored names, as tableExists does, and not letter by
// letter. A table whose columns cannot be listed counts as not having the column.
bool KelODBCSchemaMgr::columnExists(const KelString& table, const KelString& column)
{
    CArray<KelDBColumnInfo, KelDBColumnInfo&> columns;
    if (!getColumnList(table, columns))
        return false;
    const std::string wanted = nameText(column);
    for (int i = 0; i < columns.GetSize(); ++i) {
        if (kelodbc::sameStoredName(fSource->dialect(), nameText(columns[i].fName), wanted))
            return true;
    }
    return false;
}

// Describes the columns by preparing a result and reading its shape, which needs no catalogue call
// and works alike on each dialect. The columns are appended to the list in the table's own order.
bool KelODBCSchemaMgr::getColumnList(const KelString& table, CArray<KelDBColumnInfo, KelDBColumnInfo&>& into)
{
    const std::string name = nameText(table);
    if (!fSource || !fSource->connection().isOpen() || !named(fSource, { &name }))
        return false;
    kelodbc::Statement statement(fSource->connection());
    std::vector<Value> none;
    // The condition is false for every row, so the database returns the columns' description and
    // no data, however large the table is.
    if (!statement.run("select * from " + quoted(name) + " where 1 = 0", none))
        return false;
    const int count = statement.columnCount();
    // ODBC numbers result columns from 1, while the array that is filled counts from 0.
    for (int i = 1; i <= count; ++i) {
        const auto number = static_cast<unsigned short>(i);
        KelDBColumnInfo column;
        column.fName = KelString(statement.columnName(number).c_str());
        short sqlType = 0;
        unsigned long size = 0;
        // When the driver cannot describe a column, it is still listed by name, with the type and
        // size a new KelDBColumnInfo has. columnExists needs only the name.
        if (statement.describeColumn(number, sqlType, size)) {
            column.fType = kelodbc::codeOfSqlType(sqlType);
            // A text column's length; the others' sizes are the driver's.
            column.fSize = kelodbc::typeEntry(column.fType).kind == Value::Kind::Text ? static_cast<int>(size) : 0;
        }
        into.Add(column);
    }
    return true;
}

// Tells whether an existing column suits a member type, not which type it has. A missing column or
// an unreadable table gives false as well.
bool KelODBCSchemaMgr::getColumnType(const KelString& table, const KelString& column, const KelAtom& type)
{
    CArray<KelDBColumnInfo, KelDBColumnInfo&> columns;
    if (!getColumnList(table, columns))
        return false;
    // The column holds the member type when the database gives it the
    // column type the type map gives that type.
    const std::string wanted = nameText(column);
    // The member's type is turned into its SQL type and back into a code, the same way the
    // column's own type was read. Two member types that share one SQL type therefore count as
    // equal, and a column is not taken for changed when only the member's type name differs.
    const short sqlType = kelodbc::typeEntry(getTypeFromTypeName(type)).sqlType;
    for (int i = 0; i < columns.GetSize(); ++i) {
        if (kelodbc::sameStoredName(fSource->dialect(), nameText(columns[i].fName), wanted))
            return columns[i].fType == kelodbc::codeOfSqlType(sqlType);
    }
    return false;
}

// Looks the name up in the list of types the driver reports and takes the first row that matches.
// No match, a closed connection or a type without a plain counterpart gives the nil atom.
KelAtom KelODBCSchemaMgr::getSystemTypeFromDBType(const KelAtom& type)
{
    if (!fSource || !fSource->connection().isOpen() || type == KEL_NIL_ATOM)
        return KEL_NIL_ATOM;
    // The database's own name of a type: its ODBC SQL type, from the
    // driver's type list, read through the type map.
    kelodbc::Statement types(fSource->connection());
    if (!types.typeInfo())
        return KEL_NIL_ATOM;
    const std::string wanted = type.str();
    while (types.fetch()) {
        char name[128];
        Value sqlType;
        // In the ODBC type list column 1 is the type's name and column 2 its SQL type number.
        if (types.getText(1, name, sizeof name) && kelodbc::sameName(name, wanted)
            && types.get(2, Value::Kind::Integer, sqlType) && sqlType.fKind == Value::Kind::Integer) {
            const KelDBType code = kelodbc::codeOfSqlType(static_cast<short>(sqlType.fInteger));
            // The code kelDBObject is not the type of a plain value, so it is answered as no type
            // at all.
            return code == kelDBObject ? KEL_NIL_ATOM : getTypeNameFromDBType(code);
        }
    }
    return KEL_NIL_ATOM;
}

// Gives the columns of the table's primary key in key order; the key's name is not used. A table
// without a key gives false with the list emptied, while a failed reading gives false and leaves
// the list as it was.
bool KelODBCSchemaMgr::getPrimaryKey(const KelString& table, const KelString&, KelPrimitiveArray<KelString>& columns)
{
    std::string name = nameText(table);
    if (!fSource || !fSource->connection().isOpen() || !named(fSource, { &name }))
        return false;
    // PostgreSQL's catalogue keeps plain names folded.
    name = kelodbc::catalogName(fSource->dialect(), name);
    kelodbc::Statement keys(fSource->connection());
    if (!keys.primaryKeys(name))
        return false;
    std::vector<std::pair<long, std::string>> found;
    while (keys.fetch()) {
        char column[256];
        Value position;
        // Column 4 of ODBC's key list is the column's name and column 5 its place within the key,
        // counted from 1.
        if (keys.getText(4, column, sizeof column) && keys.get(5, Value::Kind::Integer, position))
            found.emplace_back(static_cast<long>(position.fInteger), column);
    }
    if (keys.failed())
        return false;
    // Pairs sort by their first part, the place in the key. Rows read as (2, "b") and (1, "a")
    // give the columns a, b, which matters because setPrimaryKey compares the list in order.
    std::sort(found.begin(), found.end());
    columns.removeAll();
    for (const auto& [position, column] : found)
        columns.add(KelString(column.c_str()));
    return !found.empty();
}

// Gives the table the primary key asked for and does nothing when it already has it. Otherwise the
// existing key is dropped and the new one added, in two statements.
bool KelODBCSchemaMgr::setPrimaryKey(const KelString& table, const KelString& key,
                                     KelPrimitiveArray<KelString>& columns)
{
    const std::string name = nameText(table), keyName = nameText(key);
    std::string list;
    if (!fSource || !named(fSource, { &name, &keyName }) || !namesOf(fSource->dialect(), columns, list))
        return false;
    KelPrimitiveArray<KelString> present;
    // The present columns are quoted and joined as the wanted ones were, so one comparison covers
    // names, number and order: a key on a, b is not the same as one on b, a.
    if (getPrimaryKey(table, key, present)) {
        std::string presentList;
        if (namesOf(fSource->dialect(), present, presentList) && kelodbc::sameName(presentList, list))
            return true;
    }
    // SQLite keeps a table's primary key as the table was made with it.
    if (fSource->dialect() == kelodbc::Dialect::SQLite) {
        KEL_DB_DIAGNOSE("SQLite cannot change the primary key of the table " + name);
        return false;
    }
    // The key the table has goes first: a table has one, under whatever
    // name it was made with.
    kelodbc::Statement constraint(fSource->connection());
    std::vector<Value> tableName { Value::text(kelodbc::catalogName(fSource->dialect(), name)) };
    if (!constraint.run("select constraint_name from information_schema.table_constraints where constraint_type = "
                     "'PRIMARY KEY' and table_name = ?",
                     tableName))
        return false;
    std::string current;
    // When no row comes, the name stays empty, which stands for a table without a primary key, and
    // the drop below is skipped.
    if (char text[256]; constraint.fetch() && constraint.getText(1, text, sizeof text))
        current = text;
    // The result is closed before the same connection alters the table, so that no cursor stays
    // open over the change.
    constraint.close();
    if (!current.empty() && !named(fSource, { &current }))
        return false;
    // The catalogue's name is the stored one: quoted as it stands.
    std::string currentName = "\"";
    // A quotation mark inside the name is doubled, as SQL asks: the stored name a"b is written as
    // "a""b".
    for (char c : current)
        currentName += c == '"' ? std::string("\"\"") : std::string(1, c);
    currentName += '"';
    // The order is fixed by the short circuit: when the drop fails the new key is not tried, and
    // the table keeps the key it has.
    return (current.empty() || runText("alter table " + quoted(name) + " drop constraint " + currentName))
        && runText("alter table " + quoted(name) + " add constraint " + quoted(keyName) + " primary key (" + list + ")");
}

// A column that is already there counts as success, and its type is not compared, so a schema
// update can be repeated. The two flags at the end are not used: the column is added without
// constraints.
bool KelODBCSchemaMgr::addColumn(const KelString& table, const KelString& column, KelDBType type, int size, bool,
                                 bool)
{
    const std::string name = nameText(table), columnName = nameText(column);
    if (!fSource || !named(fSource, { &name, &columnName }))
        return false;
    if (columnExists(table, column))
        return true;
    return runText("alter table " + quoted(name) + " add " + quoted(columnName) + " "
                   + kelodbc::columnType(fSource->dialect(), type, size));
}

bool KelODBCSchemaMgr::removeColumn(const KelString& table, const KelString& column)
{
    const std::string name = nameText(table), columnName = nameText(column);
    if (!named(fSource, { &name, &columnName }))
        return false;
    // A column that is not there (an array of numbers has none) is gone.
    if (!columnExists(table, column))
        return true;
    return runText("alter table " + quoted(name) + " drop column " + quoted(columnName));
}

// The elements of a number or text array lie in KELArrayValue and not in the class's table, so
// they are deleted here and the base does the rest. The base runs even if that deletion failed,
// and the result is true only when both succeeded.
bool KelODBCSchemaMgr::removeField(KelDBClassInfo& classInfo, KelDBFieldInfo& fieldInfo)
{
    bool removed = true;
    if (static_cast<bool>(fieldInfo.fIsArray) && getTypeFromTypeName(fieldInfo.fType) != kelDBObject)
        removed = removeValueRows(static_cast<long>(fieldInfo.fId));
    return KelDBSchemaMgr::removeField(classInfo, fieldInfo) && removed;
}

// Deletes the elements of the field for all owning objects at once, as the condition names no
// object. Where the table was never made there is nothing to delete, and that is success.
bool KelODBCSchemaMgr::removeValueRows(long fieldId)
{
    if (!fSource || !tableExists(KelString("KELArrayValue")))
        return true;
    std::vector<Value> key { Value::integer(fieldId) };
    return fSource->run("delete from KELArrayValue where FieldId = ?", key);
}

// The values stay in place, since the column is renamed and not made again. All three names are
// checked before anything is sent.
bool KelODBCSchemaMgr::renameColumn(const KelString& table, const KelString& oldName, const KelString& newName)
{
    const std::string name = nameText(table), from = nameText(oldName), to = nameText(newName);
    return named(fSource, { &name, &from, &to }) && runText("alter table " + quoted(name) + " rename column " + quoted(from) + " to " + quoted(to));
}

// An index that exists under the name is left as it is, and its columns are not compared with the
// ones asked for.
bool KelODBCSchemaMgr::createIndex(const KelString& index, const KelString& table,
                                   KelPrimitiveArray<KelString>& columns, bool unique)
{
    // Index names are shared by all tables of a SQLite database or a PostgreSQL schema, so the
    // table's name is added: an index Key on the table Part becomes Key_Part. The length check
    // below sees the joined name, and removeIndex must join it in the same way.
    const std::string name = nameText(table), indexName = nameText(index) + "_" + name;
    std::string list;
    if (!fSource || !named(fSource, { &name, &indexName }) || !namesOf(fSource->dialect(), columns, list))
        return false;
    return runText(std::string("create ") + (unique ? "unique " : "") + "index if not exists " + quoted(indexName)
                   + " on " + quoted(name) + " (" + list + ")");
}

bool KelODBCSchemaMgr::removeIndex(const KelString& index, const KelString& table)
{
    const std::string name = nameText(table), indexName = nameText(index) + "_" + name;
    return named(fSource, { &name, &indexName }) && runText("drop index if exists " + quoted(indexName));
}

// The key's, the tables' and the columns' names are checked before the dialect is looked at, so a
// bad name is refused on SQLite too.
bool KelODBCSchemaMgr::addForeignKey(const KelString& key, const KelString& table, const KelString& foreignTable,
                                     KelPrimitiveArray<KelString>& columns, KelPrimitiveArray<KelString>& foreignColumns)
{
    const std::string keyName = nameText(key), name = nameText(table), foreign = nameText(foreignTable);
    std::string list, foreignList;
    if (!fSource || !named(fSource, { &keyName, &name, &foreign }) || !namesOf(fSource->dialect(), columns, list)
        || !namesOf(fSource->dialect(), foreignColumns, foreignList))
        return false;
    // SQLite has no statement that adds a constraint to an existing table. The key is passed over
    // as a success so that the schema update goes on.
    if (fSource->dialect() == kelodbc::Dialect::SQLite)
        return true;
    // Only the key's name on this table is looked up. A key of that name over other columns counts
    // as present.
    if (foreignKeyExists(table, key))
        return true;
    return runText("alter table " + quoted(name) + " add constraint " + quoted(keyName) + " foreign key (" + list
                   + ") references " + quoted(foreign) + " (" + foreignList + ")");
}

// Asks the catalogue, which SQLite does not have in this form, so there the answer is false
// without a query. A query that fails gives false as well.
bool KelODBCSchemaMgr::foreignKeyExists(const KelString& table, const KelString& key)
{
    if (!fSource || !fSource->connection().isOpen() || fSource->dialect() == kelodbc::Dialect::SQLite)
        return false;
    kelodbc::Statement statement(fSource->connection());
    // The catalogue keeps plain names folded.
    std::vector<Value> names { Value::text(kelodbc::catalogName(fSource->dialect(), nameText(table))),
                               Value::text(kelodbc::catalogName(fSource->dialect(), nameText(key))) };
    Value count;
    return statement.run("select count(*) from information_schema.table_constraints where constraint_type = "
                         "'FOREIGN KEY' and table_name = ? and constraint_name = ?",
                         names)
        && statement.fetch() && statement.get(1, Value::Kind::Integer, count) && count.fInteger > 0;
}

// Mirrors addForeignKey: on SQLite no key was made, so there is none to drop. Elsewhere a key that
// is missing is no error, because the statement says if exists.
bool KelODBCSchemaMgr::removeForeignKey(const KelString& table, const KelString& key)
{
    const std::string name = nameText(table), keyName = nameText(key);
    if (!fSource || !named(fSource, { &name, &keyName }))
        return false;
    if (fSource->dialect() == kelodbc::Dialect::SQLite)
        return true;
    return runText("alter table " + quoted(name) + " drop constraint if exists " + quoted(keyName));
}

// Deletes the stored elements of an array field for every object of the class. An array of objects
// has its elements in KELArray, tied to the owner by the number kept in the array's column.
bool KelODBCSchemaMgr::removeArrayField(KelDBClassInfo& classInfo, KelDBFieldInfo& fieldInfo)
{
    const char* tableText = classInfo.fName;
    const char* columnText = fieldInfo.fName;
    const std::string table = tableText ? tableText : "", column = columnText ? columnText : "";
    if (!named(fSource, { &table, &column }))
        return false;
    // An array of numbers or texts keeps its elements by its field id.
    if (getTypeFromTypeName(fieldInfo.fType) != kelDBObject)
        return removeValueRows(static_cast<long>(fieldInfo.fId));
    // Without the table or the column no KELArray row can be tied to this field any more, so
    // nothing is left to do here.
    if (!tableExists(KelString(table.c_str())) || !columnExists(KelString(table.c_str()), KelString(column.c_str())))
        return true;
    // The inner select reads the array numbers out of the column, so this has to run while the
    // column still exists. Once it is dropped, the elements can no longer be found this way.
    return runText("delete from KELArray where ArrayFieldId in (select " + quoted(column) + " from " + quoted(table)
                   + ")");
}

namespace {

// An element's column of each kind; the text is unbounded, so no element
// is cut.
std::string valueArrayColumns(kelodbc::Dialect dialect)
{
    // The whole-number and real columns take their type from the type map, because the dialects
    // name these types differently; the remaining columns are written alike for each dialect.
    return "ID INTEGER PRIMARY KEY, FieldId INTEGER, ObjectId INTEGER, Position INTEGER, IntValue "
        + kelodbc::columnType(dialect, kelDBULong, 0) + ", RealValue " + kelodbc::columnType(dialect, kelDBDouble, 0)
        + ", TextValue TEXT";
}

} // namespace

// Makes those system tables that are missing and leaves existing ones as they are, so it can run
// at every start. The result is false if any statement failed.
bool KelODBCSchemaMgr::createSystemTables()
{
    if (!fSource)
        return false;
    struct SystemTable {
        const char* name;
        const char* columns;
    };
    // The row-id column first, then the columns in the order of creation.
    static constexpr SystemTable kTables[] = {
        { "KELRoot", "ID INTEGER PRIMARY KEY, root_name VARCHAR(30), class_id INTEGER, object_id INTEGER" },
        { "KELClass", "ID INTEGER PRIMARY KEY, name VARCHAR(30)" },
        { "KELField", "ID INTEGER PRIMARY KEY, name VARCHAR(30), type VARCHAR(30), is_array SMALLINT, "
                      "class_id INTEGER, is_unique SMALLINT, is_ref SMALLINT" },
        { "KELArray", "ID INTEGER PRIMARY KEY, ObjectId INTEGER, ClassId INTEGER, ArrayFieldId INTEGER" },
        // The source's own: the elements of arrays of numbers and texts, by
        // the member's field id and the owner's row id, in order.
        { "KELArrayValue", nullptr },
    };
    bool made = true;
    for (const SystemTable& table : kTables) {
        if (tableExists(KelString(table.name)))
            continue;
        // A table without a fixed column text gets it here, since its column types depend on the
        // dialect of the open connection.
        const std::string columns = table.columns ? table.columns : valueArrayColumns(fSource->dialect());
        // The statement stands before the test of the earlier result, so a failure does not keep
        // the later tables from being tried, yet it still makes the final result false.
        made = runText(std::string("create table ") + table.name + " (" + columns + ")") && made;
        // An index is made only together with its new table. A table that was there already has
        // left the loop's turn above, and its index is not looked for.
        if (std::strcmp(table.name, "KELField") == 0)
            made = runText("create index class_id_IDX on KELField (class_id)") && made;
        if (std::strcmp(table.name, "KELArrayValue") == 0)
            made = runText("create index KELArrayValue_IDX on KELArrayValue (FieldId, ObjectId)") && made;
    }
    return made;
}

// --- KelODBCDataSource

KelODBCDataSource::KelODBCDataSource()
{
    // The two managers reach the connection, the dialect and the error text through this pointer,
    // so each constructor must set it before they are used.
    fManager.fSource = this;
    fSchema.fSource = this;
}

// Copies the base's part alone. The connection, the managers and the row notes start as in a new
// source, and the managers point to the copy and not to the original.
KelODBCDataSource::KelODBCDataSource(const KelODBCDataSource& other) : KelDataSource(other)
{
    fManager.fSource = this;
    fSchema.fSource = this;
}

// Again only the base's part is taken over. This source keeps its own connection and managers,
// whose pointers to it stay right.
KelODBCDataSource& KelODBCDataSource::operator=(const KelODBCDataSource& other)
{
    KelDataSource::operator=(other);
    return *this;
}

KelODBCDataSource::~KelODBCDataSource()
{
    // The row notes hold plain pointers to records, which the second list keeps alive, so the
    // notes go first. The manager's records then go while the connection is still there, and the
    // connection is closed after them.
    fNewRows.clear();
    fNewRowRecords.clear();
    fManager.clear();
    fConnection.close();
    disconnect(true, true);
}

bool KelODBCDataSource::isIdentifier(const std::string& name)
{
    return kelodbc::isPlainIdentifier(name);
}

std::string KelODBCDataSource::sqliteDriver()
{
    return findDriver("libsqlite3odbc.so");
}

// The driver psqlodbca is the ANSI build of the PostgreSQL driver; the Unicode build has another
// file name.
std::string KelODBCDataSource::postgresDriver()
{
    return findDriver("psqlodbca.so");
}

// Places the default database beside the running program, under its name with the ending replaced
// by .db. When the program's path cannot be had, a fixed name is used, relative to the working
// directory.
std::string KelODBCDataSource::defaultDatabasePath()
{
    char program[1024] = {};
    const DWORD length = GetModuleFileName(nullptr, program, sizeof program);
    std::string path(program, length);
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    // Only a dot after the last slash begins an ending. The path /opt/app/tool.exe becomes
    // /opt/app/tool.db, while /opt/v1.2/tool has its last dot in a folder name and becomes
    // /opt/v1.2/tool.db.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        path.erase(dot);
    return (path.empty() ? std::string("tarnwick") : path) + ".db";
}

// Reads the source's name in one of three ways: with an equals sign it is a whole connection
// string, otherwise the name of a configured ODBC data source, and when empty it stands for the
// default SQLite database. The user and password are not part of the result; logonConnect adds
// them.
std::string KelODBCDataSource::connectionString() const
{
    const std::string name = kelodbc::textOf(fName);
    // How long SQLite waits for a database another process holds locked,
    // unless the string says: the driver's own wait is minutes.
    const std::string timeout = ";Timeout=" + std::to_string(fLockTimeout);
    if (name.find('=') != std::string::npos) {
        // The search runs on a copy in small letters, and the string itself goes back with its
        // letters unchanged, since paths can depend on them. With a lock timeout of 5000,
        // Driver=SQLite3;Database=a.db gains ;Timeout=5000, and a string that names its own
        // timeout is returned as it came.
        std::string lower = name;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const bool sqlite = lower.find("sqlite") != std::string::npos;
        return sqlite && lower.find("timeout=") == std::string::npos ? name + timeout : name;
    }
    if (!name.empty())
        return "DSN=" + kelodbc::quoteConnectionValue(name);
    return "DRIVER=" + kelodbc::quoteConnectionValue(sqliteDriver())
        + ";DATABASE=" + kelodbc::quoteConnectionValue(defaultDatabasePath()) + timeout;
}

// Opens the connection and sets up what depends on the database behind it. After a failure the
// dialect and the remembered ids are left untouched.
bool KelODBCDataSource::connect(const std::string& connectionString)
{
    if (!fConnection.open(connectionString)) {
        fError = fConnection.error();
        KEL_DB_DIAGNOSE("the ODBC data source did not connect: " + fError);
        return false;
    }
    // The dialect follows from the name the connected database reports and not from the connection
    // string, because a configured data source name tells nothing about its driver.
    fDialect = kelodbc::dialectOf(fConnection.databaseName());
    fConnection.setRealsAsText(fDialect == kelodbc::Dialect::SQLite);
    // The remembered row ids and sequences belong to the database connected before. Kept for
    // another one, they could give out ids that are already taken there.
    fNextIds.clear();
    fSequences.clear();
    return true;
}

// Appends the user and the password only when they are set, so a connection string that carries
// its own is not overruled by empty ones. Both are quoted, so that a semicolon inside a password
// does not end the value.
bool KelODBCDataSource::logonConnect()
{
    std::string target = connectionString();
    const std::string user = kelodbc::textOf(fUserName);
    if (!user.empty())
        target += ";UID=" + kelodbc::quoteConnectionValue(user);
    const std::string password = kelodbc::textOf(fPassword);
    if (!password.empty())
        target += ";PWD=" + kelodbc::quoteConnectionValue(password);
    return connect(target);
}

bool KelODBCDataSource::validateDataSource()
{
    return fConnection.isOpen();
}

// The base shuts down while the connection is still open, then the records go, and the connection
// is closed last. The noted rows are dropped at the start, since after this no rollback will ask
// for them.
void KelODBCDataSource::shutdownDataSrc()
{
    fNewRows.clear();
    fNewRowRecords.clear();
    KelDataSource::shutdownDataSrc();
    fManager.clear();
    fConnection.close();
}

// Opens the source in a fixed order: connect, probe a SQLite file, make the system tables, update
// the classes' tables, commit, and only then start the data manager. Each step that fails leaves
// its reason in fError.
bool KelODBCDataSource::initDataSrc(InitType)
{
    // Its objects could not name it: they would be read and written
    // through another source.
    if (fRegistryIndex < 0) {
        fError = "no more than " + std::to_string(kRegistrySize) + " data sources can be open at once";
        KEL_DB_DIAGNOSE("the ODBC data source is not opened: " + fError);
        return false;
    }
    // A connection that is already open is used as it is, so a caller may connect with a string of
    // its own before this.
    if (!fConnection.isOpen() && !logonConnect())
        return false;
    // A SQLite database another process holds locked fails the start after
    // one wait, not after one for each statement of the schema update.
    if (fDialect == kelodbc::Dialect::SQLite) {
        std::vector<Value> none;
        // SQLite opens a file without reading it, so a lock or a file that is no database shows
        // only at the first query. The probe ends with this block and holds no cursor when the
        // transaction begins.
        kelodbc::Statement probe(fConnection);
        if (!probe.run("select count(*) from sqlite_master", none) || !probe.fetch()) {
            fError = "the database cannot be read: " + probe.error();
            KEL_DB_DIAGNOSE("the ODBC data source is not opened: " + fError);
            return false;
        }
    }
    // The schema update runs in one transaction, so that a process stopped
    // at any step leaves the database as it was or as it is to be (a
    // migrated table's rows are never lost between the drop and the
    // rename), and a step refused leaves nothing half done. On SQLite it
    // also spares a journal written and synced for every statement. On
    // PostgreSQL the driver rolls a refused statement back alone (under a
    // savepoint of its own), so that an expected refusal does not end the
    // transaction. An application's own transaction is left as it is.
    const bool batch = !fConnection.inTransaction() && fConnection.begin();
    // Emptied here so that the messages put together below carry only a reason that arose during
    // this update.
    fError.clear();
    bool made = fSchema.createSystemTables();
    if (!made)
        fError = "the system tables were not made: " + fError;
    if (made)
        updateSchema(fProgress);
    // The update returns nothing; a failure shows only in the schema manager's note. That note
    // names the table, and the database's own reason is added when there is one.
    if (made && fSchema.updateFailed()) {
        // The caller learns which table, and the database's reason.
        fError = kelodbc::textOf(fSchema.getUpdateFailure()) + (fError.empty() ? "" : ": " + fError);
        KEL_DB_DIAGNOSE("the schema update stopped: " + fError);
        made = false;
    }
    // A schema update that stopped is not kept half done where it ran in
    // one transaction.
    if (batch && !made) {
        fConnection.rollback();
        return false;
    }
    if (batch && !fConnection.commit()) {
        fError = fConnection.error();
        KEL_DB_DIAGNOSE("the schema was not committed: " + fError);
        return false;
    }
    // The data manager starts only after the schema is committed, or after the steps have run
    // inside the application's transaction. An update that failed outside a batch ends here with
    // false.
    return made && fManager.init();
}

KelDBSchemaMgr* KelODBCDataSource::getSchemaMgr()
{
    return &fSchema;
}

KelDBDataMgr* KelODBCDataSource::getDataMgr()
{
    return &fManager;
}

// Makes a record that is not yet known to the data manager. A class without a meta-object gets the
// class id -1, which no stored class has.
KelRef<KelDBRecord> KelODBCDataSource::newRecord(const KelAtom& className)
{
    KelMetaObject* meta = KelMetaObject::getMetaObject(className, true);
    return KelRef<KelDBRecord>(new KelODBCRecord(this, className, meta ? meta->getClassId() : -1));
}

// For refusals decided here before any statement is sent. It leaves the reason in the same place
// as a statement the database refused, so callers look at one error only.
void KelODBCDataSource::refuse(const std::string& reason)
{
    fError = reason;
    KEL_DB_DIAGNOSE("refused: " + reason);
}

// A success does not clear the error of an earlier statement, so fError tells something only after
// a call that returned false.
bool KelODBCDataSource::run(const std::string& statement, std::vector<Value>& parameters)
{
    if (fConnection.run(statement, parameters))
        return true;
    fError = fConnection.error();
    KEL_DB_DIAGNOSE("a statement failed: " + fError);
    return false;
}

// Remembers a row inserted during a transaction, so that a rollback can detach its object. Outside
// a transaction the row stays once it is stored, and nothing is noted. Only the record held last
// is compared: rows of A, A, B, A hold A, B and A again, which costs one more reference.
void KelODBCDataSource::noteNewRow(KelDBRecord* record, long id)
{
    if (!fConnection.inTransaction())
        return;
    // Each record is held once while its rows are noted.
    if (fNewRowRecords.empty() || static_cast<KelDBRecord*>(fNewRowRecords.back()) != record)
        fNewRowRecords.emplace_back(record);
    fNewRows.emplace_back(record, id);
}

// Recognises the statements that begin or end a transaction and sends them through the
// connection's own methods, on which inTransaction and the row notes depend. The result tells
// whether the text was such a statement, and ran tells whether it succeeded; ran is not touched
// when the result is false.
bool KelODBCDataSource::runTransactionStatement(const std::string& text, bool& ran)
{
    enum class Step { Begin, Commit, Rollback };
    struct Form {
        const char* text;
        Step step;
    };
    static constexpr Form kForms[] = {
        { "begin", Step::Begin },        { "begin transaction", Step::Begin }, { "start transaction", Step::Begin },
        { "commit", Step::Commit },      { "commit transaction", Step::Commit }, { "end", Step::Commit },
        { "rollback", Step::Rollback },  { "rollback transaction", Step::Rollback },
    };
    std::string words;
    // Brings the text into the form of the table: small letters, single spaces, none at the start,
    // no semicolons. A text such as "  BEGIN \n Transaction ;" becomes "begin transaction".
    for (char c : text) {
        if (c == ';')
            continue;
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!words.empty() && words.back() != ' ')
                words += ' ';
            continue;
        }
        words += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // At most one space can be left at the end, since the loop does not add a second one.
    if (!words.empty() && words.back() == ' ')
        words.pop_back();
    // The whole text has to match. A rollback to a savepoint, or two statements in one text,
    // matches nothing here and runs as ordinary SQL.
    for (const Form& form : kForms) {
        if (words != form.text)
            continue;
        switch (form.step) {
        case Step::Begin:
            // Notes left from before do not belong to the new transaction, and a later rollback
            // must not detach their objects.
            fNewRows.clear();
            fNewRowRecords.clear();
            ran = fConnection.begin();
            break;
        case Step::Commit:
            fNewRows.clear();
            fNewRowRecords.clear();
            ran = fConnection.commit();
            break;
        case Step::Rollback: {
            ran = fConnection.rollback();
            // Their rows are gone: the objects are transient again.
            std::vector<std::pair<KelDBRecord*, long>> rows;
            std::vector<KelRef<KelDBRecord>> records;
            // The lists are moved out first, so the members are already empty while objects are
            // detached. The local references keep the records alive for the plain pointers used in
            // the loop.
            rows.swap(fNewRows);
            records.swap(fNewRowRecords);
            // The rows are undone in reverse, the newest first. An object that is no longer known
            // for its row gives null and is passed over.
            for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
                if (KelObject* object = row->first->getObjectFromId(row->second))
                    row->first->detach(object, row->second);
            }
            break;
        }
        }
        if (!ran) {
            // The connection may have no text of its own for a commit or rollback without a
            // transaction, so a plain reason is put in its place.
            fError = fConnection.error().empty() ? "no transaction is open" : fConnection.error();
            KEL_DB_DIAGNOSE("a transaction statement failed: " + fError);
        }
        return true;
    }
    return false;
}

// Transaction statements are taken out first; any other text has its names adapted to the dialect
// and is run without parameters. The flag is not used.
bool KelODBCDataSource::executeSQL(const KelString& statement, bool)
{
    const std::string text = kelodbc::textOf(statement);
    bool ran = false;
    if (runTransactionStatement(text, ran))
        return ran;
    std::vector<Value> none;
    return run(kelodbc::dialectNames(fDialect, text), none);
}

// Each parameter is bound as a text in the order given, so quotation marks inside a value need no
// escaping, and turning it into the column's type is left to the database. The text is not
// searched for transaction statements, as these take no parameters.
bool KelODBCDataSource::executeSQL(const KelString& statement, const std::vector<KelString>& parameters, bool)
{
    std::vector<Value> values;
    values.reserve(parameters.size());
    for (const KelString& parameter : parameters)
        values.push_back(Value::text(kelodbc::textOf(parameter)));
    return run(kelodbc::dialectNames(fDialect, kelodbc::textOf(statement)), values);
}

KelTable& KelODBCDataSource::getProperties()
{
    KelTable& table = KelDataSource::getProperties();
    // Only what differs from the default is written. setProperties puts the same defaults in for a
    // missing entry, so the two must be changed together.
    if (!kelodbc::textOf(fName).empty())
        table.set(KelAtom("Name"), KelData(fName));
    if (fLockTimeout != kDefaultLockTimeout)
        table.set(KelAtom("Lock Timeout"), KelData(fLockTimeout));
    return table;
}

// A missing name becomes empty, which connectionString reads as the default database. The values
// are used when the next connection string is built and do not alter an open connection.
void KelODBCDataSource::setProperties(KelTable& table)
{
    KelDataSource::setProperties(table);
    fName = KelString(table.getOrDefault(KelAtom("Name"), KelData(KelString(""))));
    const long timeout = static_cast<long>(table.getOrDefault(KelAtom("Lock Timeout"), KelData(kDefaultLockTimeout)));
    // Zero is kept, as it means not waiting at all; a negative value falls back to the default.
    fLockTimeout = timeout >= 0 ? timeout : kDefaultLockTimeout;
}

// Over an empty table max(ID) yields one row holding null, so the null test leads to 0 and the
// first id given out is 1.
long KelODBCDataSource::highestId(const std::string& table)
{
    kelodbc::Statement statement(fConnection);
    std::vector<Value> none;
    Value highest;
    if (statement.run("select max(ID) from " + kelodbc::quoteName(fDialect, table), none) && statement.fetch()
        && statement.get(1, Value::Kind::Integer, highest) && highest.fKind != Value::Kind::Null)
        return static_cast<long>(highest.fInteger);
    return 0;
}

// Takes row ids from a PostgreSQL sequence, so that several processes can insert into one table
// without picking the same id. A number taken is not given back by a rollback, so gaps in the ids
// are normal.
long KelODBCDataSource::sequenceId(const std::string& table)
{
    const std::string sequence = kelodbc::quoteName(fDialect, table + "_KELSeq");
    // The insert succeeds only the first time a table is met on this connection, so the highest id
    // is read and the sequence asked for once. With 41 as the highest id, the sequence starts at
    // 42.
    if (fSequences.insert(table).second) {
        // Made once for the database, starting after the rows already
        // there; a second process finds it made.
        std::vector<Value> none;
        run("create sequence if not exists " + sequence + " start with " + std::to_string(highestId(table) + 1),
            none);
    }
    kelodbc::Statement statement(fConnection);
    // The quoted name, as regclass reads it.
    std::vector<Value> name { Value::text(sequence) };
    Value next;
    if (statement.run("select nextval(cast(? as regclass))", name) && statement.fetch()
        && statement.get(1, Value::Kind::Integer, next) && next.fKind != Value::Kind::Null)
        return static_cast<long>(next.fInteger);
    fError = statement.error();
    KEL_DB_DIAGNOSE("no row id from the sequence of " + table + ": " + fError);
    // Forgets the table, so that the next call tries to make the sequence again and does not rely
    // on one that gave no number.
    fSequences.erase(table);
    return -1;
}

// Gives the id for a new row, or -1 when there is none to give, and callers must test for that.
// PostgreSQL uses a sequence, SQLite a counter in memory, and another database has its highest id
// read at each call.
long KelODBCDataSource::nextId(std::string_view table)
{
    if (fDialect == kelodbc::Dialect::SQLite) {
        // The stored number is the next free one and moves on as it is given out. The lookup takes
        // the view as it is, so the common case makes no string.
        if (auto found = fNextIds.find(table); found != fNextIds.end())
            return found->second++;
    }
    const std::string name(table);
    if (name.empty())
        return -1;
    if (fDialect == kelodbc::Dialect::PostgreSQL)
        return sequenceId(name);
    const long next = highestId(name) + 1;
    // With 7 as the highest id, this call returns 8 and stores 9; the next call on SQLite returns
    // 9 without a query.
    fNextIds.emplace(name, next + 1);
    return next;
}

// Stores the object first, because a root row points to it by class id and row id. When the object
// got no row, or no id is free for the root, no root is written.
void KelODBCDataSource::addRoot(const KelString& name, KelObject* object)
{
    if (!object)
        return;
    object->update(this);
    const long id = object->dbGetId();
    const long classId = fManager.getClassId(object);
    const long rowId = nextId("KELRoot");
    if (id <= 0 || rowId <= 0)
        return;
    std::vector<Value> row { Value::integer(rowId), Value::text(kelodbc::textOf(name)), Value::integer(classId),
                             Value::integer(id) };
    run("insert into KELRoot (ID, root_name, class_id, object_id) values (?, ?, ?, ?)", row);
}

// Fills an object the caller owns. The record is chosen by that object's class and not by the
// class id stored with the root, so the caller must pass an object of the right class.
bool KelODBCDataSource::getRoot(KelObject* into, const KelString& name)
{
    if (!into)
        return false;
    kelodbc::Statement statement(fConnection);
    std::vector<Value> key { Value::text(kelodbc::textOf(name)) };
    Value id;
    if (!statement.run("select object_id from KELRoot where root_name = ?", key) || !statement.fetch()
        || !statement.get(1, Value::Kind::Integer, id) || id.fKind == Value::Kind::Null)
        return false;
    // The id is already copied, so the result can be closed before loading runs statements of its
    // own on the connection.
    statement.close();
    KelDBRecord* record = fManager.getRecord(into->getClassName());
    if (!record)
        return false;
    const long row = static_cast<long>(id.fInteger);
    if (!record->loadObject(into, row))
        return false;
    record->attach(into, row);
    return true;
}

// Here the stored class id decides which class is made, so the caller need not know it. The data
// manager supplies the object, and a name without a root gives null.
KelObject* KelODBCDataSource::getRoot(const KelString& name)
{
    kelodbc::Statement statement(fConnection);
    std::vector<Value> key { Value::text(kelodbc::textOf(name)) };
    Value classId, id;
    if (!statement.run("select class_id, object_id from KELRoot where root_name = ?", key) || !statement.fetch()
        || !statement.get(1, Value::Kind::Integer, classId) || !statement.get(2, Value::Kind::Integer, id))
        return nullptr;
    statement.close();
    // Naming the base class in the call reaches its getObject directly, without virtual dispatch.
    return fManager.KelDBDataMgr::getObject(static_cast<long>(classId.fInteger), static_cast<long>(id.fInteger));
}

namespace {

// Gives null both for a class without a record and for a record of another kind, so callers need a
// single test before they use selectIds.
KelODBCRecord* odbcRecordOf(KelDBDataMgr& manager, const KelAtom& className)
{
    return dynamic_cast<KelODBCRecord*>(static_cast<KelDBRecord*>(manager.getRecord(className)));
}

} // namespace

// The ids are collected in a list of their own, and the caller's array gets them only after the
// query succeeded. They are added to what it already holds.
bool KelODBCDataSource::getResults(KelPrimitiveArray<long>& ids, const KelAtom& className, const KelString& where)
{
    KelODBCRecord* record = odbcRecordOf(fManager, className);
    std::vector<long> found;
    if (!record || !record->selectIds(where, found))
        return false;
    for (long id : found)
        ids.add(id);
    return true;
}

// All ids are read before the first object is made, so loading does not run in the middle of the
// query. A row whose object cannot be had is left out, so the array may gain fewer entries than
// rows were found.
bool KelODBCDataSource::getResults(const KelAtom& className, KelBaseArray& into, const KelString& where)
{
    KelODBCRecord* record = odbcRecordOf(fManager, className);
    std::vector<long> found;
    if (!record || !record->selectIds(where, found))
        return false;
    for (long id : found) {
        if (KelObject* object = fManager.KelDBDataMgr::getObject(className, id))
            into.addData(KelData(static_cast<const KelProbeObject*>(object)));
    }
    return true;
}

// Gives the first id the query returns and leaves the caller's id as it was when nothing matches,
// which counts as false just like a failed query.
bool KelODBCDataSource::getObject(long& id, const KelAtom& className, const KelString& where)
{
    KelODBCRecord* record = odbcRecordOf(fManager, className);
    std::vector<long> found;
    if (!record || !record->selectIds(where, found) || found.empty())
        return false;
    id = found.front();
    return true;
}

bool KelODBCDataSource::getObject(KelObject* into, const KelString& where)
{
    long id = 0;
    if (!into || !getObject(id, into->getClassName(), where))
        return false;
    // The record exists at this point: the lookup above found an id through the record of the same
    // class.
    KelDBRecord* record = fManager.getRecord(into->getClassName());
    if (!record->loadObject(into, id))
        return false;
    // Attached only when the row has no object yet. Otherwise the known object stays the one for
    // the row, and the caller's object holds a copy of its values without being tied to it.
    if (!record->getObjectFromId(id))
        record->attach(into, id);
    return true;
}

KelObject* KelODBCDataSource::getObject(const KelAtom& className, const KelString& where)
{
    long id = 0;
    return getObject(id, className, where) ? fManager.KelDBDataMgr::getObject(className, id) : nullptr;
}

// Lists the type names in the driver's order. A driver may report one name several times, so each
// is kept once; the comparison is exact, letter by letter.
void KelODBCDataSource::getAllDBTypes(KelPrimitiveArray<KelString>& into)
{
    if (!fConnection.isOpen())
        return;
    kelodbc::Statement types(fConnection);
    if (!types.typeInfo())
        return;
    std::vector<std::string> names;
    while (types.fetch()) {
        char name[128];
        if (types.getText(1, name, sizeof name) && std::find(names.begin(), names.end(), name) == names.end())
            names.emplace_back(name);
    }
    for (const std::string& name : names)
        into.add(KelString(name.c_str()));
}

// True because the elements of number and text arrays have a table of their own, KELArrayValue,
// which createSystemTables makes.
bool KelODBCDataSource::primArraysCanPersist()
{
    return true;
}

// ==== class glue

KEL_BND()

KEL_GLUE_WITHOUT_MEMBERS(KelODBCDataMgr, KelDBDataMgr, KEL_ODBC)
// The schema manager's base class is not registered: its meta-object's
// base is the object's.
KEL_GLUE_WITHOUT_MEMBERS(KelODBCSchemaMgr, KelObject, KEL_ODBC)
KEL_GLUE_WITHOUT_MEMBERS(KelODBCDataSource, KelDataSource, KEL_ODBC)
