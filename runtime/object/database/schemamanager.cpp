// The schema manager: the column type codes, the system tables, the class
// tables with their members, the rows that describe them, the links to the
// persistent bases, and the schema update that compares the stored
// description with the project's classes. The catalogue primitives only
// trace here.
#include <schemamr.hpp>

#include <datasource.hpp>
#include <dbrecord.hpp>
#include <fielddesc.hpp>
#include <kelcoredata.hpp>
#include <metaobj.hpp>
#include <objectregister.hpp>
#include <schemainfo.hpp>
#include <typedarray.hpp>

#include <platform/kernel.hpp>

#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

// One row of the lookup from type name to column code. The whole name is compared, template
// brackets included, so an entry has to be spelled exactly as the field descriptors spell the
// type.
struct TypeCode {
    const char* typeName;
    KelDBType code;
};

// Every other type name stores an object's row id.
constexpr std::array<TypeCode, 16> kTypeCodes { {
    { "KelNum<char>", kelDBChar },
    { "KelNum<signed char>", kelDBChar },
    { "KelNum<unsigned char>", kelDBUChar },
    { "KelNum<short>", kelDBShort },
    { "KelNum<unsigned short>", kelDBUShort },
    { "KelNum<int>", kelDBInt },
    { "KelNum<unsigned int>", kelDBUInt },
    { "KelNum<long>", kelDBLong },
    { "KelNum<unsigned long>", kelDBULong },
    { "KelNum<float>", kelDBFloat },
    { "KelNum<double>", kelDBDouble },
    { "KelNum<bool>", kelDBBool },
    { "KelString", kelDBString },
    { "KelAtomString", kelDBString },
    { "KelDateTime", kelDBDateTime },
    { "KelCurrency", kelDBCurrency },
} };

// Turns a null character pointer into an empty string, because building a std::string from a null
// pointer is undefined behaviour. Stored names pass through here before they are joined into table
// names or messages.
std::string nameOf(const KelAtomString& name)
{
    const char* characters = name;
    return characters ? characters : "";
}

// Gives the plain atom, so that a name read from the database can be compared directly with the
// atoms that field descriptors return.
KelAtom atomOf(const KelAtomString& name)
{
    return name.getValue(nullptr);
}

std::string textOf(const KelString& value)
{
    const char* characters = static_cast<const char*>(value);
    return characters ? characters : "";
}

// One line of the debugger's trace.
void trace(const std::string& operation, std::initializer_list<std::string> arguments, bool withArguments = true)
{
    // With the arguments A and B, renameTable gives "KelDBSchemaMgr::renameTable(A,B) called"
    // after five spaces. With withArguments false the parentheses are left out too, whereas an
    // empty list with it true still prints "()".
    std::string line = "     KelDBSchemaMgr::" + operation;
    if (withArguments) {
        line += "(";
        bool first = true;
        for (const std::string& argument : arguments) {
            line += (first ? "" : ",") + argument;
            first = false;
        }
        line += ")";
    }
    line += " called\n";
    OutputDebugString(line.c_str());
}

// Puts the class name first in the argument list, then the members: adding member age to class
// Person prints "KelDBSchemaMgr::addField(Person,age) called". The meta-object is dereferenced at
// once, so it must not be null.
void traceClass(const char* operation, KelMetaObject* meta, std::initializer_list<std::string> members)
{
    std::string line = std::string("KelDBSchemaMgr::") + operation + "(" + meta->className().str();
    for (const std::string& member : members)
        line += "," + member;
    line += ") called\n";
    OutputDebugString(line.c_str());
}

// Callers keep the result in a named local, because the index, key and copy methods take their
// column lists by non-const reference, which a temporary cannot bind to.
KelPrimitiveArray<KelString> columnList(std::initializer_list<const char*> names)
{
    KelPrimitiveArray<KelString> columns;
    for (const char* name : names)
        columns.add(KelString(name));
    return columns;
}

// Ids are handed to the SQL statements as text parameters, so numbers go through this conversion
// first.
KelString numberText(long value)
{
    return KelString(std::to_string(value).c_str());
}

// The stored type name of a member and its column code.
struct StoredType {
    KelAtom name;
    KelDBType code;
};

// Works out how a member is stored. Enumerations never reach the type table: they become a
// KelString holding the tag, or a KelNum<int> when "Store as Tag" is false. Other members use
// their element type name, so an array of strings reports KelString, and the array flag has to be
// looked at separately.
StoredType storedTypeOf(KelDBSchemaMgr& schema, KelFieldDescriptor& descriptor)
{
    KelMetaObject* typeMeta = descriptor.getFieldTypeMetaObject();
    if (typeMeta && typeMeta->isEnumeration()) {
        // The default is true, so an enumeration that doesn't set the property is stored as text.
        // Changing the property changes the stored type name, which updateFieldSchema then sees as
        // a modified column.
        if (static_cast<bool>(descriptor.getProperty(KelAtom("Store as Tag"), KelData(true))))
            return { KelAtom("KelString"), kelDBString };
        return { KelAtom("KelNum<int>"), kelDBInt };
    }
    const KelAtom name = descriptor.getElementTypeName();
    return { name, schema.getTypeFromTypeName(name) };
}

// Defaults to false. The answer drives the "_IDX" index as well as the "is_unique" flag, which
// lets removeField know later that there is an index to remove.
bool makeUnique(KelFieldDescriptor& descriptor)
{
    return static_cast<bool>(descriptor.getAttribute(KelAtom("Make Unique"), KelData(false)));
}

// Defaults to true, so a pointer member gets its extra "_ClassID" column unless the property turns
// it off.
bool allowsSubClass(KelMetaObject* meta, const KelAtom& member)
{
    return static_cast<bool>(
        meta->getFieldPropertyByName(member, KelAtom("Allow SubClass Instance"), KelData(true)));
}

// The project's meta-objects, the iterator deleted when done.
template <class Visit>
void forEachProjectClass(Visit visit)
{
    // The getter returns a function, which is then called to make the iterator. The iterator may
    // be null, in which case the loop makes no visit. The visitor returns false to stop early and
    // true to go on.
    std::unique_ptr<KelMetaObjectIterator> classes(KelCoreData::getgetProjectMetaObjectIterator()());
    for (KelMetaObject* meta; classes && (meta = classes->getCurrentMetaObject()) != nullptr; classes->next()) {
        if (!visit(meta))
            return;
    }
}

// The persistent members a class declares itself, in order.
template <class Visit>
void forEachOwnPersistentField(KelMetaObject* meta, Visit visit)
{
    const long count = meta->getFieldCount();
    // Starting at the base index leaves out inherited members, which belong to the tables of the
    // classes that declare them. A negative base index gives no visits at all.
    for (long index = meta->getFieldBaseIndex(); index >= 0 && index < count; ++index) {
        // The descriptor lives for one pass of the loop, so a visitor must not keep a pointer or
        // reference to it.
        KelFieldDescriptor descriptor(meta, index);
        if (descriptor.getPersistent())
            visit(descriptor);
    }
}

} // namespace

// A linear search through the table, where the first match wins. An unknown name isn't an error:
// it is taken for a class, and the member then stores a row id.
KelDBType kelDBTypeFromTypeName(const KelAtom& typeName)
{
    for (const TypeCode& entry : kTypeCodes) {
        if (typeName == entry.typeName)
            return entry.code;
    }
    return kelDBObject;
}

// Makes an SQL identifier by wrapping the name in double quotes and doubling those inside it: a"b
// becomes "a""b". A null name gives an empty pair of quotes. It is needed where a table or column
// name goes into the statement text, since names cannot be bound as parameters.
std::string kelDBQuoteName(const char* name)
{
    std::string quoted = "\"";
    for (const char* at = name ? name : ""; *at; ++at) {
        if (*at == '"')
            quoted += '"';
        quoted += *at;
    }
    return quoted + "\"";
}

KelDBSchemaMgr::~KelDBSchemaMgr()
{
    disconnect(true, true);
}

// Copies what KelObject's assignment copies and nothing more; the fields this class adds keep
// their values. Assigning an object to itself leaves it as it is.
KelDBSchemaMgr& KelDBSchemaMgr::operator=(const KelDBSchemaMgr& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this)
        KelObject::operator=(other);
    return *this;
}

// --- the system tables and the type codes

bool KelDBSchemaMgr::init()
{
    OutputDebugString("KelDBSchemaMgr::init called\n");
    // All four answers are taken before any table is made, because the decision about the foreign
    // key at the end depends on which tables were there at the start.
    const bool hasClass = tableExists(KelString("KELClass"));
    const bool hasField = tableExists(KelString("KELField"));
    const bool hasRoot = tableExists(KelString("KELRoot"));
    const bool hasArray = tableExists(KelString("KELArray"));
    bool ok = true;
    // The call stands before "&& ok", so a failed column doesn't stop the later ones from being
    // tried, while ok stays false once anything has failed. Most methods here join their results
    // in this order for the same reason.
    auto column = [&](const char* table, const char* name, KelDBType type, int size) {
        ok = addColumn(KelString(table), KelString(name), type, size, false, true) && ok;
    };
    if (!hasRoot) {
        ok = addTable(KelString("KELRoot")) && ok;
        column("KELRoot", "root_name", kelDBString, 30);
        column("KELRoot", "class_id", kelDBLong, 0);
        column("KELRoot", "object_id", kelDBLong, 0);
    }
    if (!hasClass) {
        ok = addTable(KelString("KELClass")) && ok;
        // No column call makes "ID", yet the foreign key below and the insert statements use it,
        // so addTable is counted on to supply it.
        column("KELClass", "name", kelDBString, 30);
    }
    if (!hasField) {
        ok = addTable(KelString("KELField")) && ok;
        column("KELField", "name", kelDBString, 30);
        column("KELField", "type", kelDBString, 30);
        column("KELField", "is_array", kelDBChar, 0);
        column("KELField", "class_id", kelDBLong, 0);
        column("KELField", "is_unique", kelDBChar, 0);
        // The index serves lookups of a class's fields by "class_id", the condition
        // removeClassTableRow deletes by.
        KelPrimitiveArray<KelString> indexed = columnList({ "class_id" });
        ok = createIndex(KelString("class_id_IDX"), KelString("KELField"), indexed, false) && ok;
        column("KELField", "is_ref", kelDBChar, 0);
    }
    if (!hasArray) {
        ok = addTable(KelString("KELArray")) && ok;
        column("KELArray", "ObjectId", kelDBLong, 0);
        column("KELArray", "ClassId", kelDBLong, 0);
        column("KELArray", "ArrayFieldId", kelDBLong, 0);
    }
    // The foreign key is added only when both tables were made just now. If either was there
    // before, the method ends here without touching the relation.
    if (hasClass || hasField)
        return ok;
    KelPrimitiveArray<KelString> columns = columnList({ "class_id" });
    KelPrimitiveArray<KelString> foreign = columnList({ "ID" });
    return addForeignKey(KelString("KELField_FK"), KelString("KELField"), KelString("KELClass"), columns, foreign)
        && ok;
}

KelDBType KelDBSchemaMgr::getTypeFromTypeName(const KelAtom& typeName)
{
    return kelDBTypeFromTypeName(typeName);
}

// The reverse of the type table, but not an exact one. Several names share a code, so
// KelNum<signed char> comes back as KelNum<char> and KelAtomString as KelString. kelDBText, which
// no type name maps to, also gives KelString. Codes without a case, kelDBObject among them, give
// the nil atom, since a row id doesn't tell the class.
KelAtom KelDBSchemaMgr::getTypeNameFromDBType(KelDBType code)
{
    switch (code) {
    case kelDBChar: return KelAtom("KelNum<char>");
    case kelDBText: return KelAtom("KelString");
    case kelDBUChar: return KelAtom("KelNum<unsigned char>");
    case kelDBShort: return KelAtom("KelNum<short>");
    case kelDBUShort: return KelAtom("KelNum<unsigned short>");
    case kelDBInt: return KelAtom("KelNum<int>");
    case kelDBUInt: return KelAtom("KelNum<unsigned int>");
    case kelDBLong: return KelAtom("KelNum<long>");
    case kelDBULong: return KelAtom("KelNum<unsigned long>");
    case kelDBFloat: return KelAtom("KelNum<float>");
    case kelDBDouble: return KelAtom("KelNum<double>");
    case kelDBBool: return KelAtom("KelNum<bool>");
    case kelDBString: return KelAtom("KelString");
    case kelDBDateTime: return KelAtom("KelDateTime");
    case kelDBCurrency: return KelAtom("KelCurrency");
    default: return KEL_NIL_ATOM;
    }
}

// There is no connection at this level. With this answer the row methods and copyRows return
// false, and getDBInformation returns null.
KelDataSource* KelDBSchemaMgr::getDataSource()
{
    return nullptr;
}

// --- classes and members

bool KelDBSchemaMgr::addClass(KelMetaObject* meta)
{
    traceClass("addClass", meta, {});
    const KelString table(meta->className().str());
    bool ok = addTable(table);
    ok = addClassTableRow(table, meta->getClassId()) && ok;
    forEachOwnPersistentField(meta, [&](KelFieldDescriptor& descriptor) {
        ok = addField(meta, &descriptor, descriptor.getName()) && ok;
    });
    return ok;
}

// Works from the stored description alone, since the project may no longer have the class. Array
// members are dealt with before the table goes, and the describing rows are deleted last.
bool KelDBSchemaMgr::removeClass(KelDBClassInfo& classInfo)
{
    bool ok = true;
    for (long i = 0; i < classInfo.fFields.length(); ++i) {
        KelDBFieldInfo* field = classInfo.fFields[i];
        if (field && static_cast<bool>(field->fIsArray))
            ok = removeArrayField(classInfo, *field) && ok;
    }
    ok = removeTable(KelString(nameOf(classInfo.fName).c_str())) && ok;
    return removeClassTableRow(static_cast<long>(classInfo.fId)) && ok;
}

// Both the table and its row are tried, whatever the first one answers. The row is found by class
// id, so the old name matters only to renameTable.
bool KelDBSchemaMgr::renameClass(KelMetaObject* meta, KelString& oldName)
{
    const KelString newName(meta->className().str());
    const bool renamed = renameTable(oldName, newName);
    return renameClassTableRow(oldName, newName, meta->getClassId()) && renamed;
}

// Makes a member's columns in whichever table is named, without writing a row to "KELField". That
// lets migrateClass use it to shape a temporary table, while addField uses it on the real one.
bool KelDBSchemaMgr::addFieldColumns(KelMetaObject* meta, KelFieldDescriptor* descriptor, const KelAtom& name,
                                     const KelString& table)
{
    const StoredType stored = storedTypeOf(*this, *descriptor);
    const KelString column(name.str());
    // An object member becomes a column of row ids. A pointer that may refer to a subclass needs
    // the class as well, since the id alone doesn't tell which table to look in: a member owner
    // gives owner and owner_ClassID.
    if (stored.code == kelDBObject) {
        if (descriptor->getIsArray())
            return addColumn(table, column, kelDBLong, 0, true, true);
        bool ok = addColumn(table, column, kelDBLong, 0, false, true);
        if (descriptor->getIsPointer() && allowsSubClass(meta, name))
            ok = addColumn(table, column + "_ClassID", kelDBLong, 0, false, true) && ok;
        return ok;
    }
    // An array of plain values gets no column, and that counts as success. The copy in
    // migrateClass leaves such members out to match.
    if (descriptor->getIsArray())
        return true;
    // The default size is 255. "String Length" replaces it only for the stored type KelString and
    // when it isn't negative: 40 gives 40, and an unset property gives -1 and so leaves 255.
    // KelAtomString members stay at 255, because the test is on the type name and not on the
    // column code.
    int size = 255;
    const long length = static_cast<long>(descriptor->getProperty(KelAtom("String Length"), KelData(-1L)));
    if (stored.name == "KelString" && length >= 0)
        size = static_cast<int>(length);
    return addColumn(table, column, stored.code, size, false, true);
}

bool KelDBSchemaMgr::addField(KelMetaObject* meta, KelFieldDescriptor* descriptor, const KelAtom& name)
{
    traceClass("addField", meta, { name.str() });
    const KelString table(meta->className().str());
    const StoredType stored = storedTypeOf(*this, *descriptor);
    // Object arrays go through addArrayField, so that step can be handled on its own; everything
    // else takes the common path.
    bool ok = stored.code == kelDBObject && descriptor->getIsArray()
        ? addArrayField(meta, descriptor, name)
        : addFieldColumns(meta, descriptor, name, table);
    ok = addFieldRow(meta, descriptor, name) && ok;
    if (makeUnique(*descriptor)) {
        // The index takes its name from the member, so email gives email_IDX. removeField builds
        // the same name again, so the two must stay alike.
        KelPrimitiveArray<KelString> columns = columnList({ descriptor->getName().str() });
        ok = createIndex(KelString(descriptor->getName().str()) + "_IDX", table, columns, true) && ok;
    }
    return ok;
}

// Undoes addField from the stored description: the index first, then the columns, then the row.
// Later steps run even if an earlier one fails, and the result tells whether all of them
// succeeded.
bool KelDBSchemaMgr::removeField(KelDBClassInfo& classInfo, KelDBFieldInfo& fieldInfo)
{
    const KelString table(nameOf(classInfo.fName).c_str());
    const KelString column(nameOf(fieldInfo.fName).c_str());
    bool ok = true;
    // The index that "Make Unique" made goes with its column.
    if (static_cast<bool>(fieldInfo.fIsUnique))
        ok = removeIndex(column + "_IDX", table) && ok;
    if (getTypeFromTypeName(fieldInfo.fType) != kelDBObject) {
        ok = removeColumn(table, column) && ok;
    } else if (static_cast<bool>(fieldInfo.fIsArray)) {
        ok = removeArrayField(classInfo, fieldInfo) && ok;
        ok = removeColumn(table, column) && ok;
    } else {
        // The "_ClassID" column is looked for before it is removed, because "KELField" records
        // only that the member is a pointer, not whether subclasses were allowed when the column
        // was made.
        ok = removeColumn(table, column) && ok;
        if (static_cast<bool>(fieldInfo.fIsRef) && columnExists(table, column + "_ClassID"))
            ok = removeColumn(table, column + "_ClassID") && ok;
    }
    return removeFieldRow(static_cast<long>(fieldInfo.fId)) && ok;
}

bool KelDBSchemaMgr::renameField(KelMetaObject* meta, KelFieldDescriptor* descriptor, const KelAtom& newName)
{
    traceClass("renameField", meta, { descriptor->getName().str(), newName.str() });
    return addField(meta, descriptor, newName);
}

bool KelDBSchemaMgr::addArrayField(KelMetaObject* meta, KelFieldDescriptor*, const KelAtom& name)
{
    traceClass("addArrayField", meta, { name.str() });
    return addColumn(KelString(meta->className().str()), KelString(name.str()), kelDBLong, 0, true, true);
}

// Nothing beyond the column is kept for an array here, so this answers true and lets removeClass
// and removeField go on.
bool KelDBSchemaMgr::removeArrayField(KelDBClassInfo&, KelDBFieldInfo&)
{
    return true;
}

bool KelDBSchemaMgr::getTableList(KelPrimitiveArray<KelString>&)
{
    trace("getTableList", {}, false);
    return true;
}

bool KelDBSchemaMgr::removeQuery(const KelString& name)
{
    trace("removeQuery", { textOf(name) });
    return true;
}

// --- links to the persistent bases

KelMetaObject* KelDBSchemaMgr::getPersistentBase(KelMetaObject* meta)
{
    for (KelMetaObject* at = meta; at; at = at->getSuperClassMO()) {
        if (at->getPersistent())
            return at;
    }
    return nullptr;
}

// Ties the "ID" of a class's table to the "ID" of its nearest persistent base, so an object has
// the same id in both. If Employee derives from Person, the key is Super_FK_Employee. Having no
// persistent base, or deriving directly from KelObject, counts as success with nothing to do.
bool KelDBSchemaMgr::attachParent(KelMetaObject* meta, KelMetaObject* parent)
{
    KelMetaObject* base = parent ? getPersistentBase(parent) : nullptr;
    if (!base || meta->getSuperClassName() == "KelObject")
        return true;
    const KelString table(meta->className().str());
    const KelString foreignTable(base->className().str());
    const KelString key = KelString("Super_FK_") + table;
    KelPrimitiveArray<KelString> columns = columnList({ "ID" });
    KelPrimitiveArray<KelString> foreign = columnList({ "ID" });
    const bool ok = addForeignKey(key, table, foreignTable, columns, foreign);
    const std::string named = "Table: " + textOf(table) + " Foreign Table: " + textOf(foreignTable)
        + " Foreign Key: " + textOf(key);
    if (!ok)
        noteUpdateFailure(named + " was not added");
    // Said only of a key that is there: a database that makes none (SQLite
    // cannot add one to a table) answers true all the same.
    else if (foreignKeyExists(table, key))
        KelDataSource::progress(KelString((named + " added").c_str()));
    return ok;
}

// Uses the stored name, because the key was made under it and the class may since have been
// renamed or deleted. A key that isn't there counts as detached.
bool KelDBSchemaMgr::detachParent(KelDBClassInfo& classInfo)
{
    const KelString table(nameOf(classInfo.fName).c_str());
    const KelString key = KelString("Super_FK_") + table;
    if (!foreignKeyExists(table, key))
        return true;
    return removeForeignKey(table, key);
}

bool KelDBSchemaMgr::addObjectQuery(KelMetaObject* meta)
{
    trace("addObjectQuery", { meta->className().str() });
    return true;
}

bool KelDBSchemaMgr::removeObjectQuery(KelDBClassInfo&)
{
    return true;
}

bool KelDBSchemaMgr::objectQueryExists(KelDBClassInfo&)
{
    return true;
}

void KelDBSchemaMgr::recomputeAllQueries(KelMetaObject*) { }

// --- the catalogue primitives

KelAtom KelDBSchemaMgr::getSystemTypeFromDBType(const KelAtom&)
{
    return KEL_NIL_ATOM;
}

// An implementation must give the new table an "ID" column: callers add the other columns but
// never that one, although the keys, the row statements and the migration all use it.
bool KelDBSchemaMgr::addTable(const KelString& table)
{
    trace("addTable", { textOf(table) });
    return true;
}

bool KelDBSchemaMgr::removeTable(const KelString& table)
{
    trace("removeTable", { textOf(table) });
    return true;
}

// Answering true means that init creates nothing when this version is the one in use.
bool KelDBSchemaMgr::tableExists(const KelString& table)
{
    trace("tableExists", { textOf(table) });
    return true;
}

bool KelDBSchemaMgr::setPrimaryKey(const KelString&, const KelString&, KelPrimitiveArray<KelString>&)
{
    trace("setPrimaryKey", {}, false);
    return true;
}

bool KelDBSchemaMgr::removeIndex(const KelString&, const KelString&)
{
    trace("removeIndex", {}, false);
    return true;
}

bool KelDBSchemaMgr::createIndex(const KelString&, const KelString&, KelPrimitiveArray<KelString>&, bool)
{
    trace("createIndex", {}, false);
    return true;
}

bool KelDBSchemaMgr::getPrimaryKey(const KelString&, const KelString&, KelPrimitiveArray<KelString>&)
{
    trace("getPrimaryKey", {}, false);
    return true;
}

bool KelDBSchemaMgr::removeForeignKey(const KelString&, const KelString&)
{
    trace("removeForeignKey", {}, false);
    return true;
}

bool KelDBSchemaMgr::foreignKeyExists(const KelString&, const KelString& key)
{
    trace("foreignKeyExists", { textOf(key) });
    return true;
}

bool KelDBSchemaMgr::addForeignKey(const KelString&, const KelString&, const KelString&,
                                   KelPrimitiveArray<KelString>&, KelPrimitiveArray<KelString>&)
{
    trace("addForeignKey", {}, false);
    return true;
}

bool KelDBSchemaMgr::renameTable(const KelString& oldName, const KelString& newName)
{
    trace("renameTable", { textOf(oldName), textOf(newName) });
    return true;
}

bool KelDBSchemaMgr::getColumnList(const KelString&, CArray<KelDBColumnInfo, KelDBColumnInfo&>&)
{
    trace("getColumnList", {}, false);
    return true;
}

bool KelDBSchemaMgr::addColumn(const KelString& table, const KelString& column, KelDBType, int, bool, bool)
{
    trace("addColumn", { textOf(table), textOf(column) });
    return true;
}

bool KelDBSchemaMgr::columnExists(const KelString& table, const KelString& column)
{
    trace("columnExists", { textOf(table), textOf(column) });
    return true;
}

bool KelDBSchemaMgr::removeColumn(const KelString& table, const KelString& column)
{
    trace("removeColumn", { textOf(table), textOf(column) });
    return true;
}

bool KelDBSchemaMgr::getColumnType(const KelString& table, const KelString& column, const KelAtom&)
{
    trace("getColumnType", { textOf(table), textOf(column) });
    return true;
}

bool KelDBSchemaMgr::renameColumn(const KelString& table, const KelString& oldName, const KelString& newName)
{
    trace("renameColumn", { textOf(table), textOf(oldName), textOf(newName) });
    return true;
}

// --- the rows of the system tables

bool KelDBSchemaMgr::addClassTableRow(const KelString& className, long classId)
{
    KelDataSource* source = getDataSource();
    return source
        && source->executeSQL(KelString("insert into \"KELClass\" (\"ID\", \"name\") values (?, ?)"),
                              { numberText(classId), className }, true);
}

bool KelDBSchemaMgr::removeClassTableRow(long classId)
{
    KelDataSource* source = getDataSource();
    if (!source)
        return false;
    // The field rows go first, because they refer to the class row through "class_id"; the other
    // way round, a database that enforces the key would refuse. The result is that of the second
    // statement.
    source->executeSQL(KelString("delete from \"KELField\" where \"class_id\" = ?"), { numberText(classId) }, true);
    return source->executeSQL(KelString("delete from \"KELClass\" where \"ID\" = ?"), { numberText(classId) }, true);
}

bool KelDBSchemaMgr::renameClassTableRow(const KelString&, const KelString& newName, long classId)
{
    KelDataSource* source = getDataSource();
    return source
        && source->executeSQL(KelString("update \"KELClass\" set \"name\" = ? where \"ID\" = ?"),
                              { newName, numberText(classId) }, true);
}

// Describes the member under the descriptor's own name, so the name passed in isn't used. The
// type, array, pointer and unique values written here are the ones updateFieldSchema compares
// later; a new property that affects the column needs a place in both.
bool KelDBSchemaMgr::addFieldRow(KelMetaObject* meta, KelFieldDescriptor* descriptor, const KelAtom&)
{
    KelDataSource* source = getDataSource();
    if (!source)
        return false;
    const StoredType stored = storedTypeOf(*this, *descriptor);
    // Flags are stored as the text "1" or "0" and read back as booleans from the KelDBFieldInfo
    // fields.
    auto flag = [](bool value) { return KelString(value ? "1" : "0"); };
    return source->executeSQL(
        KelString("insert into \"KELField\" (\"ID\", \"name\", \"type\", \"is_array\", \"class_id\", \"is_ref\", "
                  "\"is_unique\") values (?, ?, ?, ?, ?, ?, ?)"),
        { numberText(descriptor->getFieldId()), KelString(descriptor->getName().str()), KelString(stored.name.str()),
          flag(descriptor->getIsArray()), numberText(meta->getClassId()), flag(descriptor->getIsPointer()),
          flag(makeUnique(*descriptor)) },
        true);
}

bool KelDBSchemaMgr::removeFieldRow(long fieldId)
{
    KelDataSource* source = getDataSource();
    return source
        && source->executeSQL(KelString("delete from \"KELField\" where \"ID\" = ?"), { numberText(fieldId) }, true);
}

// --- migration

bool KelDBSchemaMgr::copyRows(const KelString& fromTable, const KelString& toTable, KelPrimitiveArray<KelString>& from,
                              KelPrimitiveArray<KelString>& to)
{
    KelDataSource* source = getDataSource();
    if (!source)
        return false;
    std::string into = "insert into " + kelDBQuoteName(textOf(toTable).c_str()) + " (";
    std::string select = ") select ";
    for (long i = 0; i < from.length() && i < to.length(); ++i) {
        into += (i ? ", " : "") + kelDBQuoteName(textOf(*static_cast<KelString*>(to.getElementPtr(i))).c_str()) ;
        select += (i ? ", " : "") + kelDBQuoteName(textOf(*static_cast<KelString*>(from.getElementPtr(i))).c_str());
    }
    return source->executeSQL(KelString((into + select + " from " + kelDBQuoteName(textOf(fromTable).c_str())).c_str()),
                              {}, true);
}

// Rebuilds a table in the class's present shape: make a second table, copy the rows that still
// fit, drop the old table and give the new one its name. This handles removed and changed columns
// and a table that couldn't be renamed, since the stored and final names may differ.
bool KelDBSchemaMgr::migrateClass(KelDBClassInfo& classInfo, KelMetaObject* meta)
{
    const KelString table(meta->className().str());
    const KelString stored(nameOf(classInfo.fName).c_str());
    const KelString shaped = table + "_KELMigrate";
    // The rows of "KELArray" name objects and fields by id, which the copy
    // keeps: they stay as they are.
    bool ok = addTable(shaped);
    // "ID" is always copied, so rows keep their identity and references from other tables stay
    // valid.
    KelPrimitiveArray<KelString> from = columnList({ "ID" });
    KelPrimitiveArray<KelString> to = columnList({ "ID" });
    forEachOwnPersistentField(meta, [&](KelFieldDescriptor& descriptor) {
        const KelAtom name = descriptor.getName();
        ok = addFieldColumns(meta, &descriptor, name, shaped) && ok;
        // A member keeps its values when it was stored before with the same
        // kind of column, under its old name if it was renamed.
        KelDBFieldInfo* before = classInfo.getFieldInfo(descriptor.getFieldId());
        const StoredType type = storedTypeOf(*this, descriptor);
        // The type is compared by name, so going from KelNum<int> to KelNum<long> makes a new
        // column without the old values. The unique flag is left out of the test: changing it
        // rebuilds the table but keeps the values.
        if (!before || atomOf(before->fType) != type.name || static_cast<bool>(before->fIsArray) != descriptor.getIsArray()
            || static_cast<bool>(before->fIsRef) != descriptor.getIsPointer())
            return;
        // There is no column to copy from or to, as addFieldColumns makes none for arrays of plain
        // values.
        if (type.code != kelDBObject && descriptor.getIsArray())
            return;
        from.add(KelString(nameOf(before->fName).c_str()));
        to.add(KelString(name.str()));
        const KelString oldClassId = KelString(nameOf(before->fName).c_str()) + "_ClassID";
        // The class ids are copied only if the new table has such a column and the old one had it
        // too; naming a column that doesn't exist would make the whole copy fail.
        if (type.code == kelDBObject && !descriptor.getIsArray() && descriptor.getIsPointer()
            && allowsSubClass(meta, name) && columnExists(stored, oldClassId)) {
            from.add(oldClassId);
            to.add(KelString(name.str()) + "_ClassID");
        }
    });
    ok = copyRows(stored, shaped, from, to) && ok;
    if (!ok) {
        // The stored table stays as it was; the half-made one goes.
        removeTable(shaped);
        return false;
    }
    // Until now the stored table has only been read. From here on its rows exist only in the new
    // table, which is why the old one is dropped only after every column and the copy have
    // succeeded.
    ok = removeTable(stored) && ok;
    ok = renameTable(shaped, table) && ok;
    // Deletes the rows of the class and its members, so they can all be written afresh. The class
    // id is unchanged, so inserting without deleting first would describe the same id twice.
    ok = removeClassTableRow(static_cast<long>(classInfo.fId)) && ok;
    ok = addClassTableRow(table, meta->getClassId()) && ok;
    forEachOwnPersistentField(meta, [&](KelFieldDescriptor& descriptor) {
        ok = addFieldRow(meta, &descriptor, descriptor.getName()) && ok;
        // Indexes wait until the table has its final name, which createIndex is given. The rebuilt
        // table has none of the old ones, so unique members that didn't change need theirs made
        // again as well.
        if (makeUnique(descriptor)) {
            KelPrimitiveArray<KelString> columns = columnList({ descriptor.getName().str() });
            ok = createIndex(KelString(descriptor.getName().str()) + "_IDX", table, columns, true) && ok;
        }
    });
    return ok;
}

// --- the schema update

KelMetaObject* KelDBSchemaMgr::findMetaObject(long classId)
{
    KelMetaObject* found = nullptr;
    forEachProjectClass([&](KelMetaObject* meta) {
        if (meta->getPersistent() && meta->getClassId() == classId)
            found = meta;
        return found == nullptr;
    });
    return found;
}

// Looks for the id among the members the class declares itself. A member that moved to a base
// class or is no longer persistent therefore counts as gone.
bool KelDBSchemaMgr::fieldExists(long fieldId, KelMetaObject* meta)
{
    bool found = false;
    forEachOwnPersistentField(meta, [&](KelFieldDescriptor& descriptor) {
        found = found || descriptor.getFieldId() == fieldId;
    });
    return found;
}

// Reads the stored description into memory: classes first, then the fields, each attached to its
// class. Null means that a system table or the data source is missing. Otherwise the caller owns
// the returned object, which is allocated here with new.
KelDBSchemaInfo* KelDBSchemaMgr::getDBInformation()
{
    KelDataSource::progress(KelString("Getting database schema information..."));
    if (!tableExists(KelString("KELClass")) || !tableExists(KelString("KELField")))
        return nullptr;
    KelDataSource* source = getDataSource();
    if (!source)
        return nullptr;
    auto* info = new KelDBSchemaInfo;
    KelRef<KelDBRecord> classes = source->newRecord(KelAtom("KelDBClassInfo"));
    if (KelDBRecord* record = classes) {
        record->setInited(true);
        // Each pair ties a member of the info class to a column of the query; the names must match
        // both.
        record->add(KelAtom("fId"), KelString("ID"));
        record->add(KelAtom("fName"), KelString("name"));
        record->executeSQL(KelString("select ID,name from KELClass"));
        record->reportError();
        record->getResults(info->fClasses);
        record->reportError();
    }
    KelArray<KelDBFieldInfo> fields;
    KelRef<KelDBRecord> fieldRecord = source->newRecord(KelAtom("KelDBFieldInfo"));
    if (KelDBRecord* record = fieldRecord) {
        record->setInited(true);
        static constexpr const char* kColumns[][2] = { { "fId", "ID" },           { "fName", "name" },
                                                       { "fClassId", "class_id" }, { "fIsRef", "is_ref" },
                                                       { "fIsArray", "is_array" }, { "fIsUnique", "is_unique" },
                                                       { "fType", "type" } };
        for (const auto& column : kColumns)
            record->add(KelAtom(column[0]), KelString(column[1]));
        record->executeSQL(KelString("select ID,name,class_id,is_ref,is_array,is_unique,type from KELField"));
        record->reportError();
        record->getResults(fields);
        record->reportError();
    }
    for (long i = 0; i < fields.length(); ++i) {
        KelDBFieldInfo* field = fields[i];
        if (!field)
            continue;
        // A field whose "class_id" matches none of the classes read is left out of the
        // description.
        if (KelDBClassInfo* owner = info->getClassInfo(static_cast<long>(field->fClassId)))
            owner->fFields.add(field);
    }
    KelDataSource::progress(KelString("Getting database schema information: complete"));
    return info;
}

// Detaches the stored tables from their bases, so that dropping or rebuilding a table isn't
// blocked by a key that refers to it. addAllRelations makes the keys again from the project's
// classes.
void KelDBSchemaMgr::removeAllRelations(KelDBSchemaInfo* info)
{
    KelDataSource::progress(KelString("Removing schema relations..."));
    if (!info)
        return;
    for (long i = 0; i < info->fClasses.length(); ++i) {
        KelDBClassInfo* entry = info->fClasses[i];
        if (!entry)
            continue;
        removeObjectQuery(*entry);
        detachParent(*entry);
    }
}

// Drops the tables of classes the project no longer has as persistent, together with their rows.
// The match is by class id, so a renamed class is kept. The first failure is recorded and ends the
// loop, leaving the remaining tables alone.
void KelDBSchemaMgr::updateRemoveSchema(KelDBSchemaInfo* info)
{
    if (!info)
        return;
    for (long i = info->fClasses.length() - 1; i >= 0; --i) {
        KelDBClassInfo* entry = info->fClasses[i];
        if (!entry)
            continue;
        KelMetaObject* meta = findMetaObject(static_cast<long>(entry->fId));
        if (meta && meta->getPersistent())
            continue;
        if (!removeClass(*entry)) {
            noteUpdateFailure("Table: " + std::string(nameOf(entry->fName)) + " was not removed");
            return;
        }
        KelDataSource::progress(KelString(("Table: " + std::string(nameOf(entry->fName)) + " removed").c_str()));
    }
}

// Brings one class up to date. A class without a stored entry is added whole, and so is any class
// when info is null. Otherwise the table is renamed if need be, the members are compared, and a
// rebuild follows only if something calls for it. The lookup is by id, which is how a rename is
// told from a new class.
void KelDBSchemaMgr::updateClassSchema(KelDBSchemaInfo* info, KelMetaObject* meta)
{
    KelDBClassInfo* entry = info ? info->getClassInfo(meta->getClassId()) : nullptr;
    const std::string className = meta->className().str();
    if (!entry) {
        if (addClass(meta))
            KelDataSource::progress(KelString(("Table: " + className + " added").c_str()));
        else
            noteUpdateFailure("Table: " + className + " was not added");
        return;
    }
    const std::string storedName = nameOf(entry->fName);
    bool migrate = false;
    if (storedName != className) {
        // The table follows the class's new name with its rows; a table that
        // cannot be renamed is migrated into one of the new name instead.
        KelDataSource::progress(KelString(("Rename Table: " + storedName + " to Table: " + className).c_str()));
        KelString oldName(storedName.c_str());
        if (renameClass(meta, oldName))
            entry->fName = meta->className();
        else
            migrate = true;
    }
    const bool changed = updateFieldSchema(info, meta);
    // After a recorded failure the table isn't rebuilt, so the stored rows are left where they
    // are.
    if (updateFailed())
        return;
    if ((changed || migrate) && !migrateClass(*entry, meta))
        noteUpdateFailure("Table: " + className + " was not brought to its class's shape");
}

// Every failure is reported as progress, but only the first is kept, since later ones are often
// its consequences. updateFailed tells callers that one has been recorded.
void KelDBSchemaMgr::noteUpdateFailure(const std::string& step)
{
    KelDataSource::progress(KelString(step.c_str()));
    if (!updateFailed())
        fUpdateFailure = KelString(step.c_str());
}

// Compares the stored members with the declared ones and returns true if the table must be
// rebuilt. New members alone don't require that: they are added in place. False is also returned
// when the class has no stored entry.
bool KelDBSchemaMgr::updateFieldSchema(KelDBSchemaInfo* info, KelMetaObject* meta)
{
    KelDBClassInfo* entry = info ? info->getClassInfo(meta->getClassId()) : nullptr;
    if (!entry)
        return false;
    const std::string table = nameOf(entry->fName);
    bool changed = false;
    // Removed members are looked for first, so that changed is already known when the new members
    // are reached below.
    for (long i = 0; i < entry->fFields.length(); ++i) {
        KelDBFieldInfo* field = entry->fFields[i];
        if (field && !fieldExists(static_cast<long>(field->fId), meta)) {
            changed = true;
            KelDataSource::progress(
                KelString(("Table: " + table + " Column: " + nameOf(field->fName) + " removed").c_str()));
        }
    }
    forEachOwnPersistentField(meta, [&](KelFieldDescriptor& descriptor) {
        const std::string name = descriptor.getName().str();
        KelDBFieldInfo* field = entry->getFieldInfo(descriptor.getFieldId());
        if (!field) {
            const std::string column = "Table: " + std::string(meta->className().str()) + " Column: " + name;
            // Once changed is set, the rebuild will create the new column, so adding it here would
            // be wasted work. If a new member comes before a modified one, it is added here and
            // then made again by the rebuild, which finds no stored entry for it and so copies
            // nothing.
            if (!changed && !addField(meta, &descriptor, descriptor.getName())) {
                noteUpdateFailure(column + " was not added");
                return;
            }
            KelDataSource::progress(KelString((column + " added").c_str()));
            return;
        }
        const StoredType stored = storedTypeOf(*this, descriptor);
        // Any one difference is enough: name, stored type, array, pointer or unique. Fields are
        // matched by id, so a new name shows up as a modification and migrateClass can carry the
        // values over.
        const bool modified = atomOf(field->fName) != descriptor.getName() || atomOf(field->fType) != stored.name
            || static_cast<bool>(field->fIsArray) != descriptor.getIsArray()
            || static_cast<bool>(field->fIsRef) != descriptor.getIsPointer()
            || static_cast<bool>(field->fIsUnique) != makeUnique(descriptor);
        if (modified) {
            changed = true;
            KelDataSource::progress(KelString(("Table: " + table + " Column: " + nameOf(field->fName)
                                               + " modified to Column: " + name)
                                                  .c_str()));
        }
    });
    return changed;
}

// Needs the tables to exist already, because a key names both the class's table and its base's,
// and the iterator may give a class before its base. A key that cannot be added is recorded by
// attachParent, and the walk goes on to the next class.
void KelDBSchemaMgr::addAllRelations()
{
    KelDataSource::progress(KelString("Adding schema relations..."));
    forEachProjectClass([&](KelMetaObject* meta) {
        if (meta->getPersistent()) {
            attachParent(meta, meta->getSuperClassMO());
            addObjectQuery(meta);
        }
        return true;
    });
}

// ==== class glue

KEL_BND()

KEL_FNOFT_H(KelDBSchemaMgr)
KEL_FNOFT_T(KelDBSchemaMgr)
KEL_FNOFT_ET(KelDBSchemaMgr)
KEL_FNOPT_H(KelDBSchemaMgr, KelObject, 0)
KEL_FNOPT_T(KelDBSchemaMgr)
KEL_FIOFT_H(KelDBSchemaMgr)
KEL_FIOFT_T(KelDBSchemaMgr)
KEL_FIOFT_ET(KelDBSchemaMgr)
KEL_FIOPT_H(KelDBSchemaMgr, KelObject, 0)
KEL_FIOPT_T(KelDBSchemaMgr)

KEL_CTC(KelDBSchemaMgr, 0, KEL_OBJECT)
KEL_CREATE(KelDBSchemaMgr)
KEL_GET_MO(KelDBSchemaMgr)
