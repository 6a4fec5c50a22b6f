// KelDBSchemaMgr keeps a database's tables in step with the project's
// persistent classes: the four system tables, one table per persistent
// class with a column per member the class declares, the rows of "KELClass"
// and "KELField" that describe them, and the foreign keys that tie a class
// table to its nearest persistent base. It also compares what those rows
// say with the classes and brings the database up to date.
//
// Every operation on the database's catalogue is a virtual primitive that
// only writes its trace and answers true here; a data source supplies a
// schema manager that performs them in its dialect and answers its source.
// The rows of the system tables are written here, every value a bound
// parameter of the data source's executeSQL. The structural operations
// answer whether every operation they ran succeeded.
#pragma once

#include <dbtype.hpp>
#include <object.hpp>
#include <objectglue.hpp>
#include <string.hpp>

#include <platform/afx_coll.hpp>

#include <string>

class KelDataSource;
class KelDBClassInfo;
class KelDBFieldInfo;
class KelDBSchemaInfo;
class KelFieldDescriptor;
class KelMetaObject;
template <class T>
class KelPrimitiveArray;

// The column type of a member type name: the schema's own table, 13 (an
// object's row id) for every name it does not list.
KelDBType kelDBTypeFromTypeName(const KelAtom& typeName);

// A table or column name as an SQL identifier: in double quotes, each
// double quote inside doubled, and cut at an embedded zero.
std::string kelDBQuoteName(const char* name);

// One column as a data source's catalogue describes it.
struct KelDBColumnInfo {
    KelString fName;
    KelDBType fType { kelDBObject };
    int fSize { 0 };
};

class KelDBSchemaMgr : public KelObject {
public:
    KelDBSchemaMgr() = default;
    KelDBSchemaMgr(const KelDBSchemaMgr& other) : KelObject(other) { }
    ~KelDBSchemaMgr() override;
    KelDBSchemaMgr& operator=(const KelDBSchemaMgr& other);

    KEL_GET_SDO(KelDBSchemaMgr)
    KEL_SET_EQUALTO(KelDBSchemaMgr)

    // Creates the system tables that are missing.
    virtual bool init();
    virtual KelDBType getTypeFromTypeName(const KelAtom& typeName);
    // The nil atom for the codes that no member type stores.
    virtual KelAtom getTypeNameFromDBType(KelDBType code);
    // Null here.
    virtual KelDataSource* getDataSource();
    // The class's table, its "KELClass" row and each persistent member.
    virtual bool addClass(KelMetaObject* meta);
    virtual bool removeClass(KelDBClassInfo& classInfo);
    // The meta-object carries the new name already; the rows stay.
    virtual bool renameClass(KelMetaObject* meta, KelString& oldName);
    virtual bool attachParent(KelMetaObject* meta, KelMetaObject* parent);
    virtual bool detachParent(KelDBClassInfo& classInfo);
    virtual bool addObjectQuery(KelMetaObject* meta);
    virtual bool removeObjectQuery(KelDBClassInfo& classInfo);
    virtual bool objectQueryExists(KelDBClassInfo& classInfo);
    // The member's column (none for an array of values), its "KELField" row
    // and, for "Make Unique", the unique index name + "_IDX".
    virtual bool addField(KelMetaObject* meta, KelFieldDescriptor* descriptor, const KelAtom& name);
    virtual bool removeField(KelDBClassInfo& classInfo, KelDBFieldInfo& fieldInfo);
    // Adds the column and row of the new name; the old ones stay.
    virtual bool renameField(KelMetaObject* meta, KelFieldDescriptor* descriptor, const KelAtom& newName);
    virtual bool addArrayField(KelMetaObject* meta, KelFieldDescriptor* descriptor, const KelAtom& name);
    virtual bool removeArrayField(KelDBClassInfo& classInfo, KelDBFieldInfo& fieldInfo);
    virtual bool getTableList(KelPrimitiveArray<KelString>& into);
    virtual bool removeQuery(const KelString& name);

    // --- the schema update: read the stored description, compare, mend.
    // What "KELClass" and "KELField" say, a new object the caller owns; null
    // when either table is missing.
    virtual KelDBSchemaInfo* getDBInformation();
    // Removes the stored classes that are no longer persistent classes of
    // the project.
    virtual void updateRemoveSchema(KelDBSchemaInfo* info);
    // Adds the class, or renames and migrates its table; the rows are kept.
    virtual void updateClassSchema(KelDBSchemaInfo* info, KelMetaObject* meta);
    // Adds new members in place; answers whether a stored field was removed
    // or changed.
    virtual bool updateFieldSchema(KelDBSchemaInfo* info, KelMetaObject* meta);
    virtual void removeAllRelations(KelDBSchemaInfo* info);
    virtual void addAllRelations();

    // --- the catalogue primitives: the trace and true here.
    // The nil atom here.
    virtual KelAtom getSystemTypeFromDBType(const KelAtom& type);
    // A table with the long row-id column "ID" as its primary key.
    virtual bool addTable(const KelString& table);
    virtual bool removeTable(const KelString& table);
    virtual bool tableExists(const KelString& table);
    virtual bool setPrimaryKey(const KelString& table, const KelString& key, KelPrimitiveArray<KelString>& columns);
    virtual bool removeIndex(const KelString& index, const KelString& table);
    virtual bool createIndex(const KelString& index, const KelString& table, KelPrimitiveArray<KelString>& columns,
                             bool unique);
    virtual bool getPrimaryKey(const KelString& table, const KelString& key, KelPrimitiveArray<KelString>& columns);
    virtual bool removeForeignKey(const KelString& table, const KelString& key);
    virtual bool foreignKeyExists(const KelString& table, const KelString& key);
    virtual bool addForeignKey(const KelString& key, const KelString& table, const KelString& foreignTable,
                               KelPrimitiveArray<KelString>& columns, KelPrimitiveArray<KelString>& foreignColumns);
    virtual bool renameTable(const KelString& oldName, const KelString& newName);
    virtual bool getColumnList(const KelString& table, CArray<KelDBColumnInfo, KelDBColumnInfo&>& into);

    // --- the rows of the system tables: the data source's executeSQL.
    virtual bool addClassTableRow(const KelString& className, long classId);
    // The class's "KELField" rows, then its "KELClass" row.
    virtual bool removeClassTableRow(long classId);
    virtual bool renameClassTableRow(const KelString& oldName, const KelString& newName, long classId);
    virtual bool addFieldRow(KelMetaObject* meta, KelFieldDescriptor* descriptor, const KelAtom& name);
    virtual bool removeFieldRow(long fieldId);

    virtual bool addColumn(const KelString& table, const KelString& column, KelDBType type, int size, bool isArray,
                           bool nullable);
    virtual bool columnExists(const KelString& table, const KelString& column);
    virtual bool removeColumn(const KelString& table, const KelString& column);
    virtual bool getColumnType(const KelString& table, const KelString& column, const KelAtom& type);
    virtual bool renameColumn(const KelString& table, const KelString& oldName, const KelString& newName);

    // Brings the class's table into the class's present shape keeping its
    // rows: a new table of that shape, the kept columns copied into it, the
    // old table dropped and the new one renamed; then the class's rows of
    // "KELClass" and "KELField" written anew.
    virtual bool migrateClass(KelDBClassInfo& classInfo, KelMetaObject* meta);
    // Copies every row's values of the listed columns from one table to the
    // other, `from[i]` into `to[i]` (one INSERT ... SELECT).
    virtual bool copyRows(const KelString& fromTable, const KelString& toTable, KelPrimitiveArray<KelString>& from,
                          KelPrimitiveArray<KelString>& to);

    // The class itself when it is persistent, else its nearest persistent
    // base; null when none.
    KelMetaObject* getPersistentBase(KelMetaObject* meta);
    // The first persistent class of the project with that class id.
    KelMetaObject* findMetaObject(long classId);
    // Whether a persistent member the class declares has that field id.
    bool fieldExists(long fieldId, KelMetaObject* meta);
    void recomputeAllQueries(KelMetaObject* meta);

    // The step of the last schema update that failed, naming its table
    // ("Table: Order was not added"); empty while none did. The update
    // stops at the first: KelDataSource::updateSchema walks no further
    // class.
    const KelString& getUpdateFailure() const { return fUpdateFailure; }
    bool updateFailed() const { return fUpdateFailure.length() > 0; }
    void clearUpdateFailure() { fUpdateFailure = KelString(""); }

protected:
    // Keeps the first failure and says it on the progress.
    void noteUpdateFailure(const std::string& step);
    // The member's columns, with the table named apart from the class.
    bool addFieldColumns(KelMetaObject* meta, KelFieldDescriptor* descriptor, const KelAtom& name,
                         const KelString& table);

private:
    KelString fUpdateFailure;
};
