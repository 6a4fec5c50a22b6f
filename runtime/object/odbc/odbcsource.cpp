// The ODBC data source, its data manager and its schema manager.
#include "odbc/odbcsource.hpp"

#include "database/dbdiagnostic.hpp"

#include <fielddesc.hpp>
#include <kelcoredata.hpp>
#include <metaobj.hpp>
#include <objectregister.hpp>
#include <table.hpp>

#include <platform/kernel.hpp>

#include <sys/stat.h>

#include <cctype>
#include <cstring>
#include <memory>

using kelodbc::Value;

namespace {

// Where Debian keeps the drivers of the 32-bit build, and of others.
constexpr const char* kDriverFolders[] = {
    "/usr/lib/i386-linux-gnu/odbc",
    "/usr/lib/odbc",
    "/usr/local/lib/odbc",
};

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


// The stored type name of a member: an enumeration is text or a number as
// it is stored, any other member its element type.
KelAtom storedTypeName(KelMetaObject* meta, KelFieldDescriptor& descriptor)
{
    KelMetaObject* type = descriptor.getElementTypeMetaObject();
    if (type && type->isEnumeration()) {
        const bool asTag = static_cast<bool>(
            meta->getFieldPropertyByName(descriptor.getName(), KelAtom("Store as Tag"), KelData(true)));
        return KelAtom(asTag ? "KelString" : "KelNum<int>");
    }
    return descriptor.getElementTypeName();
}

} // namespace

// --- KelODBCDataMgr

KelODBCDataMgr::~KelODBCDataMgr()
{
    clear();
}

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

// --- KelODBCSchemaMgr

KelODBCSchemaMgr::~KelODBCSchemaMgr() = default;

KelDataSource* KelODBCSchemaMgr::getDataSource()
{
    return fSource;
}

bool KelODBCSchemaMgr::tableExists(const KelString& table)
{
    if (!fSource || !fSource->connection().isOpen())
        return false;
    kelodbc::Statement statement(fSource->connection());
    const std::string wanted = kelodbc::textOf(table);
    // Every table, compared here: a pattern would take '_' as a wildcard,
    // and PostgreSQL folds the names it was given unquoted.
    if (!statement.tables())
        return false;
    while (statement.fetch()) {
        char name[256];
        if (statement.getText(3, name, sizeof name) && kelodbc::sameName(name, wanted))
            return true;
    }
    return false;
}

bool KelODBCSchemaMgr::columnExists(const std::string& table, const std::string& column)
{
    if (!fSource || !KelODBCDataSource::isIdentifier(table))
        return false;
    kelodbc::Statement statement(fSource->connection());
    std::vector<Value> none;
    if (!statement.run("select * from " + table + " where 1 = 0", none))
        return false;
    const int count = statement.columnCount();
    for (int i = 1; i <= count; ++i) {
        if (kelodbc::sameName(statement.columnName(static_cast<unsigned short>(i)), column))
            return true;
    }
    return false;
}

bool KelODBCSchemaMgr::addColumn(const std::string& table, const std::string& column, KelDBType code, long size)
{
    if (!KelODBCDataSource::isIdentifier(table) || !KelODBCDataSource::isIdentifier(column))
        return false;
    std::vector<Value> none;
    return fSource->run("alter table " + table + " add " + column + " "
                            + kelodbc::columnType(fSource->dialect(), code, size),
                        none);
}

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
    };
    bool made = true;
    std::vector<Value> none;
    for (const SystemTable& table : kTables) {
        if (tableExists(KelString(table.name)))
            continue;
        made = fSource->run(std::string("create table ") + table.name + " (" + table.columns + ")", none) && made;
        if (std::strcmp(table.name, "KELField") == 0)
            made = fSource->run("create index class_id_IDX on KELField (class_id)", none) && made;
    }
    return made;
}

bool KelODBCSchemaMgr::addMemberColumns(KelMetaObject* meta, long fieldIndex)
{
    KelFieldDescriptor descriptor(meta, fieldIndex);
    const std::string table = meta->className().str();
    const std::string name = descriptor.getName().str();
    const KelAtom stored = storedTypeName(meta, descriptor);
    const KelDBType code = getTypeFromTypeName(stored);
    const bool isArray = descriptor.getIsArray();
    const bool isPointer = descriptor.getIsPointer();
    const bool unique = static_cast<bool>(descriptor.getAttribute(KelAtom("Make Unique"), KelData(false)));
    bool made = true;
    if (code == kelDBObject) {
        made = addColumn(table, name, kelDBLong, 0);
        const bool subClasses = static_cast<bool>(
            meta->getFieldPropertyByName(descriptor.getName(), KelAtom("Allow SubClass Instance"), KelData(true)));
        if (!isArray && isPointer && subClasses)
            made = addColumn(table, name + "_ClassID", kelDBLong, 0) && made;
    } else if (!isArray) {
        long size = KelDBField::kDefaultTextLength;
        const long length = static_cast<long>(descriptor.getProperty(KelAtom("String Length"), KelData(-1L)));
        if (stored == KelAtom("KelString") && length >= 0)
            size = length;
        made = addColumn(table, name, code, size);
    }
    std::vector<Value> row { Value::integer(descriptor.getFieldId()), Value::text(name), Value::text(stored.str()),
                             Value::integer(isArray ? 1 : 0), Value::integer(meta->getClassId()),
                             Value::integer(isPointer ? 1 : 0), Value::integer(unique ? 1 : 0) };
    made = fSource->run("insert into KELField (ID, name, type, is_array, class_id, is_ref, is_unique) "
                        "values (?, ?, ?, ?, ?, ?, ?)",
                        row)
        && made;
    // Index names are the database's, not the table's: the table's name
    // keeps them apart.
    std::vector<Value> none;
    if (unique && !(code == kelDBObject && isArray))
        made = fSource->run("create unique index " + name + "_IDX_" + table + " on " + table + " (" + name + ")", none)
            && made;
    return made;
}

bool KelODBCSchemaMgr::createClassTable(KelMetaObject* meta)
{
    if (!fSource || !meta)
        return false;
    const std::string table = meta->className().str();
    if (!KelODBCDataSource::isIdentifier(table))
        return false;
    std::vector<Value> none;
    if (!fSource->run("create table " + table + " (ID INTEGER PRIMARY KEY)", none))
        return false;
    std::vector<Value> row { Value::integer(meta->getClassId()), Value::text(table) };
    bool made = fSource->run("insert into KELClass (ID, name) values (?, ?)", row);
    const long count = meta->getFieldCount();
    for (long index = meta->getFieldBaseIndex(); index >= 0 && index < count; ++index) {
        KelFieldDescriptor descriptor(meta, index);
        if (descriptor.getPersistent())
            made = addMemberColumns(meta, index) && made;
    }
    KelDataSource::progress(KelString(("Table: " + table + " added").c_str()));
    return made;
}

void KelODBCSchemaMgr::updateClassSchema(KelDBSchemaInfo*, KelMetaObject* meta)
{
    if (!fSource || !meta)
        return;
    const std::string table = meta->className().str();
    if (meta->getClassId() <= 0) {
        KEL_DB_DIAGNOSE("the persistent class " + table + " has no class id and gets no table");
        return;
    }
    if (!tableExists(KelString(table.c_str()))) {
        createClassTable(meta);
        return;
    }
    const long count = meta->getFieldCount();
    for (long index = meta->getFieldBaseIndex(); index >= 0 && index < count; ++index) {
        KelFieldDescriptor descriptor(meta, index);
        if (!descriptor.getPersistent() || descriptor.getIsArray())
            continue;
        const std::string name = descriptor.getName().str();
        if (columnExists(table, name))
            continue;
        addMemberColumns(meta, index);
        KelDataSource::progress(KelString(("Table: " + table + " Column: " + name + " added").c_str()));
    }
}

// --- KelODBCDataSource

KelODBCDataSource::KelODBCDataSource()
{
    fManager.fSource = this;
    fSchema.fSource = this;
}

KelODBCDataSource::KelODBCDataSource(const KelODBCDataSource& other) : KelDataSource(other)
{
    fManager.fSource = this;
    fSchema.fSource = this;
}

KelODBCDataSource& KelODBCDataSource::operator=(const KelODBCDataSource& other)
{
    KelDataSource::operator=(other);
    return *this;
}

KelODBCDataSource::~KelODBCDataSource()
{
    fManager.clear();
    fConnection.close();
    disconnect(true, true);
}

bool KelODBCDataSource::isIdentifier(const std::string& name)
{
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])))
        return false;
    for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    }
    return true;
}

std::string KelODBCDataSource::sqliteDriver()
{
    return findDriver("libsqlite3odbc.so");
}

std::string KelODBCDataSource::postgresDriver()
{
    return findDriver("psqlodbca.so");
}

std::string KelODBCDataSource::defaultDatabasePath()
{
    char program[1024] = {};
    const DWORD length = GetModuleFileName(nullptr, program, sizeof program);
    std::string path(program, length);
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        path.erase(dot);
    return (path.empty() ? std::string("tarnwick") : path) + ".db";
}

std::string KelODBCDataSource::connectionString() const
{
    const std::string name = kelodbc::textOf(fName);
    if (name.find('=') != std::string::npos)
        return name;
    if (!name.empty())
        return "DSN=" + kelodbc::quoteConnectionValue(name);
    return "DRIVER=" + kelodbc::quoteConnectionValue(sqliteDriver())
        + ";DATABASE=" + kelodbc::quoteConnectionValue(defaultDatabasePath());
}

bool KelODBCDataSource::connect(const std::string& connectionString)
{
    if (!fConnection.open(connectionString)) {
        fError = fConnection.error();
        KEL_DB_DIAGNOSE("the ODBC data source did not connect: " + fError);
        return false;
    }
    fDialect = kelodbc::dialectOf(fConnection.databaseName());
    fConnection.setRealsAsText(fDialect == kelodbc::Dialect::SQLite);
    fNextIds.clear();
    return true;
}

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

void KelODBCDataSource::shutdownDataSrc()
{
    KelDataSource::shutdownDataSrc();
    fManager.clear();
    fConnection.close();
}

bool KelODBCDataSource::initDataSrc(InitType)
{
    if (!fConnection.isOpen() && !logonConnect())
        return false;
    if (!fSchema.createSystemTables())
        return false;
    updateSchema(fProgress);
    return fManager.init();
}

KelDBSchemaMgr* KelODBCDataSource::getSchemaMgr()
{
    return &fSchema;
}

KelDBDataMgr* KelODBCDataSource::getDataMgr()
{
    return &fManager;
}

KelRef<KelDBRecord> KelODBCDataSource::newRecord(const KelAtom& className)
{
    KelMetaObject* meta = KelMetaObject::getMetaObject(className, true);
    return KelRef<KelDBRecord>(new KelODBCRecord(this, className, meta ? meta->getClassId() : -1));
}

bool KelODBCDataSource::run(const std::string& statement, std::vector<Value>& parameters)
{
    if (fConnection.run(statement, parameters))
        return true;
    fError = fConnection.error();
    KEL_DB_DIAGNOSE("a statement failed: " + fError);
    return false;
}

bool KelODBCDataSource::executeSQL(const KelString& statement, bool)
{
    std::vector<Value> none;
    return run(kelodbc::textOf(statement), none);
}

bool KelODBCDataSource::executeSQL(const KelString& statement, const std::vector<KelString>& parameters, bool)
{
    std::vector<Value> values;
    values.reserve(parameters.size());
    for (const KelString& parameter : parameters)
        values.push_back(Value::text(kelodbc::textOf(parameter)));
    return run(kelodbc::textOf(statement), values);
}

KelTable& KelODBCDataSource::getProperties()
{
    KelTable& table = KelDataSource::getProperties();
    if (!kelodbc::textOf(fName).empty())
        table.set(KelAtom("Name"), KelData(fName));
    return table;
}

void KelODBCDataSource::setProperties(KelTable& table)
{
    KelDataSource::setProperties(table);
    fName = KelString(table.getOrDefault(KelAtom("Name"), KelData(KelString(""))));
}

long KelODBCDataSource::nextId(const std::string& table)
{
    auto found = fNextIds.find(table);
    if (found != fNextIds.end())
        return found->second++;
    long next = 1;
    if (isIdentifier(table)) {
        kelodbc::Statement statement(fConnection);
        std::vector<Value> none;
        Value highest;
        if (statement.run("select max(ID) from " + table, none) && statement.fetch()
            && statement.get(1, Value::Kind::Integer, highest) && highest.fKind != Value::Kind::Null)
            next = static_cast<long>(highest.fInteger) + 1;
    }
    fNextIds[table] = next + 1;
    return next;
}

void KelODBCDataSource::addRoot(const KelString& name, KelObject* object)
{
    if (!object)
        return;
    object->update(this);
    const long id = object->dbGetId();
    const long classId = fManager.getClassId(object);
    if (id <= 0)
        return;
    std::vector<Value> row { Value::integer(nextId("KELRoot")), Value::text(kelodbc::textOf(name)), Value::integer(classId),
                             Value::integer(id) };
    run("insert into KELRoot (ID, root_name, class_id, object_id) values (?, ?, ?, ?)", row);
}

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

KelObject* KelODBCDataSource::getRoot(const KelString& name)
{
    kelodbc::Statement statement(fConnection);
    std::vector<Value> key { Value::text(kelodbc::textOf(name)) };
    Value classId, id;
    if (!statement.run("select class_id, object_id from KELRoot where root_name = ?", key) || !statement.fetch()
        || !statement.get(1, Value::Kind::Integer, classId) || !statement.get(2, Value::Kind::Integer, id))
        return nullptr;
    statement.close();
    return fManager.KelDBDataMgr::getObject(static_cast<long>(classId.fInteger), static_cast<long>(id.fInteger));
}

// ==== class glue

KEL_BND()

KEL_GLUE_WITHOUT_MEMBERS(KelODBCDataMgr, KelDBDataMgr, KEL_ODBC)
// The schema manager's base class is not registered: its meta-object's
// base is the object's.
KEL_GLUE_WITHOUT_MEMBERS(KelODBCSchemaMgr, KelObject, KEL_ODBC)
KEL_GLUE_WITHOUT_MEMBERS(KelODBCDataSource, KelDataSource, KEL_ODBC)
