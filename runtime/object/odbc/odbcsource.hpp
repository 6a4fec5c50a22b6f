// KelODBCDataSource, the data source of the object/relational binding on a
// real database through unixODBC, with its data manager, its schema
// manager and its record class KelODBCRecord. By default it keeps a SQLite
// database through the SQLite ODBC driver in a file beside the program;
// given an ODBC connection string (or a DSN) in its name it speaks to that
// database instead, PostgreSQL among them. Every value reaches the database
// as a bound parameter; the statements' texts are made only of names the
// classes declare, each quoted for the database's dialect.
#pragma once

#include "odbc/odbcapi.hpp"
#include "odbc/odbctypes.hpp"

#include <datasource.hpp>
#include <dbdatamgr.hpp>
#include <dbrecord.hpp>
#include <schemamr.hpp>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class KelODBCDataSource;
class KelMetaObject;

namespace kelodbc {

// The characters of a framework string; empty for none.
inline std::string textOf(const KelString& value)
{
    const char* characters = static_cast<const char*>(value);
    return characters ? characters : "";
}

} // namespace kelodbc

// The objects of an array member: the member's column holds the array's
// id, and "KELArray" one row per element, in order (ObjectId and ClassId
// the element's row and class ids, ArrayFieldId the array's id).
class KelODBCArrayRecord : public KelArrayRecord {
public:
    explicit KelODBCArrayRecord(KelODBCDataSource* source) : fSource(source) { }

    // The row whose array member the next write converts: a row already
    // stored has its old array replaced.
    void setRow(const std::string& table, const std::string& column, long ownerId, bool stored);
    void transformToData(KelProbeObject& member, COleVariant& value, COleVariant& classId) override;
    void transformToField(COleVariant& value, COleVariant& classId, KelProbeObject& member,
                          KelDataSource& source) override;
    // Drops the element rows of the array a stored row names.
    void removeStored(const std::string& table, const std::string& column, long ownerId);

private:
    long storedArrayId(const std::string& table, const std::string& column, long ownerId);

    KelODBCDataSource* fSource;
    std::string fTable;
    std::string fColumn;
    long fOwnerId { -1 };
    bool fStored { false };
};

// One persistent class in its own table; the columns of a persistent base
// class live in the base's table, under the same row id.
class KelODBCRecord : public KelDBRecord {
public:
    KelODBCRecord() = default;
    KelODBCRecord(KelODBCDataSource* source, const KelAtom& className, long classId);
    // Only the object part: the copy maps nothing and has no statements.
    KelODBCRecord(const KelODBCRecord& other);
    ~KelODBCRecord() override;
    KelODBCRecord& operator=(const KelODBCRecord& other)
    {
        KelDBRecord::operator=(other);
        return *this;
    }

    KEL_GET_SDO(KelODBCRecord)
    KEL_SET_EQUALTO(KelODBCRecord)

    void computeFieldMapping(KelDBField* field, bool inherited) override;
    bool prepareSQL(const KelString& statement) override;
    bool executeSQL(const KelString& statement) override;
    bool executeSQL() override;
    // Runs the statement with every parameter bound as text, in order; its
    // rows are then read with getResults or getObject.
    bool executeSQL(const KelString& statement, const std::vector<KelString>& parameters) override;
    // The next row of the last statement as a new object, attached when the
    // statement selected its row id ("ID"); empty after the last row.
    KelRef<KelObject> getObject() override;
    // Writes an attached object's row; a transient one is refused. On a
    // legacy table (a bind's) the row is the one the bind's where clause
    // names, else the one the values of the members marked "Primary Key"
    // name, else the attached object's row id; with none of them nothing
    // is written (false), and a row the condition does not find answers
    // false too.
    bool setObject(KelObject* object) override;
    // Every row of the last statement as a new object of the class, its
    // columns read into the members whose fields name them, or else into
    // the fields in their order.
    bool getResults(KelBaseArray& into) override;
    void reportError() override;
    long newObject(KelObject* object) override;
    // Writes the rows of an attached object; on a legacy table a new row
    // of the mapped columns.
    bool insertObject(KelObject* object) override;
    void updateObject(KelObject* object, long id) override;
    bool loadObject(KelObject* object, long id) override;
    // On a legacy table the row the object's "Primary Key" members name
    // (or its row id when attached); else nothing is removed.
    void removeObject(KelObject* object, long id) override;
    KelArrayRecord* getArrayRecord() override;

    const std::string& lastError() const { return fError; }
    bool lastWriteFailed(KelString& reason) override;

    // The row ids of the objects of the class (its subclasses' among them)
    // that a where clause of the application selects, in order; the clause
    // is read as a condition (kelDBParseCondition) whose literals are
    // bound, and one outside that language selects nothing (false).
    bool selectIds(const KelString& where, std::vector<long>& ids);

private:
    struct Column {
        std::string name;
        KelDBType code;
    };
    struct Statements;
    struct ValueCursor;

    KelODBCDataSource* source() const { return fSource; }
    // A name quoted for the source's dialect.
    std::string quoted(const std::string& name) const;
    // This record and its persistent bases, the base-most first; kept
    // until a record's parent is set again.
    const std::vector<KelODBCRecord*>& chain();
    void setParent(KelRef<KelDBRecord> parent) override;
    std::vector<Column> columnsOf(KelDBField& field) const;
    std::vector<Column> ownColumns();
    Statements& statements();
    void appendValues(KelDBField& field, KelObject& object, ValueCursor& into);
    // Reads the field's columns from `column` on; answers the next column.
    unsigned short readField(kelodbc::Statement& statement, unsigned short column, KelDBField& field,
                           KelObject& object);
    bool writeOwnRow(KelObject& object, long id, bool insert);
    bool loadOwnRow(KelObject& object, long id);
    bool removeOwnRow(long id);
    bool insertLegacyRow(KelObject& object);
    bool setLegacyRow(KelObject& object);
    bool removeLegacyRow(KelObject& object);
    // The condition that names the object's row of a legacy table, its
    // values appended: its primary key members, or its row id.
    bool legacyKey(KelObject& object, std::string& condition, std::vector<kelodbc::Value>& values);
    // The elements of the arrays of numbers and texts: rows of
    // KELArrayValue named by the member's field id and the object's row id,
    // in order. A stored row's elements are replaced.
    bool writeValueArrays(KelObject& object, long id, bool stored);
    void loadValueArrays(KelObject& object, long id);
    bool removeValueArrays(long id);
    // Reads the objects the row's object members named.
    void loadQueued();
    // Writes the persistent objects a row's object members hold that changed.
    void updateQueued();
    // Forgets them, for a row that was not written.
    void dropQueued();
    bool fail(const std::string& text);
    // A stored value that does not fit its member, kept for the row's read.
    void noteReadFault(const std::string& reason);
    // Whether every text of the object fits its column; a text that does not
    // is refused, naming its member, before any row is written.
    bool textsFit(KelObject& object);
    // The field each column of the last statement's result is read into.
    void mapResultColumns();
    // The current row of the last statement as a new object.
    KelObject* readRow();

    KelODBCDataSource* fSource { nullptr };
    std::unique_ptr<Statements> fStatements;
    std::unique_ptr<kelodbc::Statement> fQuery;
    // The text values of the last executeSQL's markers: bound, they must
    // live until its rows are read.
    std::vector<kelodbc::Value> fParameters;
    std::vector<KelDBField*> fColumnFields;
    unsigned short fIdColumn { 0 };
    std::unique_ptr<KelODBCArrayRecord> fArrays;
    std::vector<std::vector<char>> fBuffers;
    std::vector<KelODBCRecord*> fChain;
    unsigned long fChainGeneration { 0 };
    std::string fError;
    // Whether the last write of an object (insert or update) failed.
    bool fWriteFailed { false };
    // The first stored value of the row being read that did not fit.
    std::string fReadFault;
};

class KelODBCDataMgr : public KelDBDataMgr {
public:
    KelODBCDataMgr() = default;
    KelODBCDataMgr(const KelODBCDataMgr& other) : KelDBDataMgr(other) { }
    ~KelODBCDataMgr() override;
    KelODBCDataMgr& operator=(const KelODBCDataMgr& other)
    {
        KelDBDataMgr::operator=(other);
        return *this;
    }

    KEL_GET_SDO(KelODBCDataMgr)
    KEL_SET_EQUALTO(KelODBCDataMgr)

    using KelDBDataMgr::addRecord;
    // Makes and enters the record of a class of "KELClass".
    void addRecord(long classId, const KelAtom& className) override;
    // A new object of the class the class id names; null for none.
    KelObject* createObjectFromClassId(long classId) override;
    // The object of a row of the class, made and read when none is
    // attached to it; null when there is no such row.
    KelObject* createObjectFromId(const KelAtom& className, long id) override;
    KelDataSource* getDataSource() override;

    KelODBCDataSource* fSource { nullptr };
};

// The catalogue work in the database's dialect: the system tables, a table
// per persistent class with a column per member it declares, and the rows
// of "KELClass" and "KELField" that describe them.
class KelODBCSchemaMgr : public KelDBSchemaMgr {
public:
    KelODBCSchemaMgr() = default;
    KelODBCSchemaMgr(const KelODBCSchemaMgr& other) : KelDBSchemaMgr(other) { }
    ~KelODBCSchemaMgr() override;
    KelODBCSchemaMgr& operator=(const KelODBCSchemaMgr& other)
    {
        KelDBSchemaMgr::operator=(other);
        return *this;
    }

    KEL_GET_SDO(KelODBCSchemaMgr)
    KEL_SET_EQUALTO(KelODBCSchemaMgr)

    KelDataSource* getDataSource() override;
    // A persistent class without a class id gets no table (its rows could
    // not be told from another's); any other goes the base's way, after a
    // table or member columns that "KELClass" and "KELField" list and the
    // database lacks are made again.
    void updateClassSchema(KelDBSchemaInfo* info, KelMetaObject* meta) override;

    // --- the catalogue in the database's dialect. Names are quoted for it
    // (kelodbc::quoteName); an empty one is refused (false).
    bool tableExists(const KelString& table) override;
    bool getTableList(KelPrimitiveArray<KelString>& into) override;
    // A table with the row-id column "ID" as its primary key.
    bool addTable(const KelString& table) override;
    bool removeTable(const KelString& table) override;
    bool renameTable(const KelString& oldName, const KelString& newName) override;
    // A column that is there already answers true: the table has the shape
    // asked for.
    bool addColumn(const KelString& table, const KelString& column, KelDBType type, int size, bool isArray,
                   bool nullable) override;
    bool columnExists(const KelString& table, const KelString& column) override;
    // A column that is not there answers true.
    bool removeColumn(const KelString& table, const KelString& column) override;
    // An array of numbers or texts takes its elements' rows with it.
    bool removeField(KelDBClassInfo& classInfo, KelDBFieldInfo& fieldInfo) override;
    bool renameColumn(const KelString& table, const KelString& oldName, const KelString& newName) override;
    // Whether the column is there and has the column type that the type
    // map gives the member type `type` (a type name).
    bool getColumnType(const KelString& table, const KelString& column, const KelAtom& type) override;
    // The table's columns: their names, the code each holds (the type map
    // read back from the driver's SQL types; 13 for a type it does not
    // know) and a text column's length (0 for the others).
    bool getColumnList(const KelString& table, CArray<KelDBColumnInfo, KelDBColumnInfo&>& into) override;
    // The member type name a column of the database's type `type` (a name
    // of getAllDBTypes) holds; the nil atom for one the type map does not
    // know.
    KelAtom getSystemTypeFromDBType(const KelAtom& type) override;
    // The columns of the table's primary key, in order; false when it has
    // none. The key's name is not asked (a table has one; SQLite names
    // none).
    bool getPrimaryKey(const KelString& table, const KelString& key, KelPrimitiveArray<KelString>& columns) override;
    // Makes the columns the table's primary key, named `key`: true when
    // they are already. PostgreSQL replaces the table's key; SQLite keeps
    // the key a table was made with, so there any other answers false.
    bool setPrimaryKey(const KelString& table, const KelString& key, KelPrimitiveArray<KelString>& columns) override;
    // Index names are the database's, not a table's: the table's name is
    // appended to keep them apart ("<index>_<table>").
    bool createIndex(const KelString& index, const KelString& table, KelPrimitiveArray<KelString>& columns,
                     bool unique) override;
    bool removeIndex(const KelString& index, const KelString& table) override;
    // Foreign keys on PostgreSQL. SQLite cannot add one to a table that
    // exists: there none is made (true), none exists, and removing one
    // answers true.
    bool addForeignKey(const KelString& key, const KelString& table, const KelString& foreignTable,
                       KelPrimitiveArray<KelString>& columns, KelPrimitiveArray<KelString>& foreignColumns) override;
    bool foreignKeyExists(const KelString& table, const KelString& key) override;
    bool removeForeignKey(const KelString& table, const KelString& key) override;

    // Drops the "KELArray" rows of the arrays the member's column names, or
    // the KELArrayValue rows of an array of numbers or texts.
    bool removeArrayField(KelDBClassInfo& classInfo, KelDBFieldInfo& fieldInfo) override;

    // The four system tables, those that are missing.
    bool createSystemTables();

    // The table of a listed class, or the columns of its listed members,
    // made again where the database lacks them; false when the class is
    // done with (made anew) or a step failed.
    bool remakeMissing(KelDBSchemaInfo* info, KelMetaObject* meta);

    KelODBCDataSource* fSource { nullptr };

private:
    // A name quoted for the source's dialect.
    std::string quoted(const std::string& name) const;
    // Runs a statement without values; false when the source is closed.
    bool runText(const std::string& text);
    bool removeValueRows(long fieldId);
};

class KelODBCDataSource : public KelDataSource {
public:
    KelODBCDataSource();
    // The name only, as the base copies it; the copy is not connected.
    KelODBCDataSource(const KelODBCDataSource& other);
    ~KelODBCDataSource() override;
    KelODBCDataSource& operator=(const KelODBCDataSource& other);

    KEL_GET_SDO(KelODBCDataSource)
    KEL_SET_EQUALTO(KelODBCDataSource)

    using KelDataSource::executeSQL;
    using KelDataSource::getObject;
    using KelDataSource::getRoot;

    bool validateDataSource() override;
    void shutdownDataSrc() override;
    // Connects, creates the system tables, brings the classes' tables in
    // step and reads the class table; true once the source is usable.
    bool initDataSrc(InitType initType) override;
    KelDBSchemaMgr* getSchemaMgr() override;
    KelDBDataMgr* getDataMgr() override;
    KelRef<KelDBRecord> newRecord(const KelAtom& className) override;
    // Connects with fUserName and fPassword, quoted into the connection
    // string so that neither can add a keyword.
    bool logonConnect() override;
    // "begin" (or "begin transaction", "start transaction"), "commit" and
    // "rollback" open and end a transaction through the driver, as ODBC
    // has them done; any other statement runs as it is. A rollback makes
    // the objects first written in the transaction transient again, so that
    // their next write stores them anew.
    bool executeSQL(const KelString& statement, bool flag) override;
    bool executeSQL(const KelString& statement, const std::vector<KelString>& parameters, bool flag) override;
    KelTable& getProperties() override;
    void setProperties(KelTable& table) override;
    // Writes the object and its "KELRoot" row.
    void addRoot(const KelString& name, KelObject* object) override;
    bool getRoot(KelObject* into, const KelString& name) override;
    KelObject* getRoot(const KelString& name) override;

    // --- the objects of a class that a where clause selects. The clause is
    // the application's: it is read as a condition whose literals are
    // bound (kelDBParseCondition), names the columns of the class and its
    // persistent bases, and selects nothing when it is outside that
    // language. An empty clause selects every object of the class.
    // The first one's row id.
    bool getObject(long& id, const KelAtom& className, const KelString& where) override;
    // The first one read into `into` (of its class), which is attached to
    // the row.
    bool getObject(KelObject* into, const KelString& where) override;
    // The first one, made (or found attached) by the data manager.
    KelObject* getObject(const KelAtom& className, const KelString& where) override;
    bool getResults(KelPrimitiveArray<long>& ids, const KelAtom& className, const KelString& where) override;
    bool getResults(const KelAtom& className, KelBaseArray& into, const KelString& where) override;

    // The names of the database's data types, as its driver lists them.
    void getAllDBTypes(KelPrimitiveArray<KelString>& into) override;
    // Arrays of numbers and texts are stored (KELArrayValue).
    bool primArraysCanPersist() override;

    // The connection string the source opens: fName when it holds one
    // ("KEY=value;..."), a DSN of that name, or the default SQLite file.
    // SQLite's gets the lock timeout unless it names its own.
    std::string connectionString() const;
    // The SQLite database beside the program: its path without the
    // extension, and ".db".
    static std::string defaultDatabasePath();
    // The SQLite ODBC driver, found where the system keeps its drivers.
    static std::string sqliteDriver();
    static std::string postgresDriver();

    kelodbc::Connection& connection() { return fConnection; }

    // How long, in milliseconds, a SQLite database that another process
    // holds locked is waited for before a statement fails with the
    // driver's "database is locked": the "Database" table's "Lock
    // Timeout".
    static constexpr long kDefaultLockTimeout = 5000;
    long fLockTimeout { kDefaultLockTimeout };
    kelodbc::Dialect dialect() const { return fDialect; }
    // The next free row id of a table of base classes (the ids of a class's
    // objects are those of its base-most persistent table); -1 when none
    // can be had. On PostgreSQL from the table's sequence
    // ("<table>_KELSeq"), so that several processes can write one
    // database; elsewhere the table's highest id plus one, counted on in
    // memory (one writing process per database).
    long nextId(std::string_view table);
    // Runs one statement with values bound; false and a line on the debug
    // output on failure.
    bool run(const std::string& text, std::vector<kelodbc::Value>& parameters);
    const std::string& lastError() const { return fError; }
    // Keeps the reason a step was refused before it ran, as lastError.
    void refuse(const std::string& reason);
    // A row written first while a transaction is open: a rollback detaches
    // its object.
    void noteNewRow(KelDBRecord* record, long id);
    // A name the statements may carry: letters, digits and '_', not first a
    // digit.
    static bool isIdentifier(const std::string& name);


private:
    bool connect(const std::string& connectionString);
    // The transaction statement a text is, if any.
    bool runTransactionStatement(const std::string& text, bool& ran);
    long highestId(const std::string& table);
    long sequenceId(const std::string& table);

    kelodbc::Connection fConnection;
    kelodbc::Dialect fDialect { kelodbc::Dialect::SQLite };
    KelODBCDataMgr fManager;
    KelODBCSchemaMgr fSchema;
    std::map<std::string, long, std::less<>> fNextIds;
    // The tables whose sequence this connection has made sure of.
    std::set<std::string> fSequences;
    // The rows first written in the open transaction.
    std::vector<std::pair<KelDBRecord*, long>> fNewRows;
    std::vector<KelRef<KelDBRecord>> fNewRowRecords;
    std::string fError;
};
