// KelDBSchemaMgr, the schema manager of a data source, as the data source,
// its data manager and its fields reach it: the column type of a member
// type, whether a table exists, and the steps of a schema update. This is
// the small stand-in the database classes need until the schema manager is
// built: every catalogue operation does nothing or answers nothing here,
// and a concrete data source supplies one that derives from it. Not
// registered.
#pragma once

#include <dbtype.hpp>
#include <object.hpp>

class KelDataSource;
class KelDBSchemaInfo;
class KelMetaObject;

// The column type of a member type name: the schema's own table, 13 (an
// object's row id) for every name it does not list.
KelDBType kelDBTypeFromTypeName(const KelAtom& typeName);

class KelDBSchemaMgr : public KelObject {
public:
    KelDBSchemaMgr() = default;
    KelDBSchemaMgr(const KelDBSchemaMgr& other) : KelObject(other) { }
    ~KelDBSchemaMgr() override;
    KelDBSchemaMgr& operator=(const KelDBSchemaMgr& other);

    // kelDBTypeFromTypeName.
    virtual KelDBType getTypeFromTypeName(const KelAtom& typeName);
    // Null here.
    virtual KelDataSource* getDataSource();
    // What the database says of its classes, a new object the caller owns;
    // null here.
    virtual KelDBSchemaInfo* getDBInformation();
    // The steps of a schema update; nothing here.
    virtual void updateRemoveSchema(KelDBSchemaInfo* info);
    virtual void updateClassSchema(KelDBSchemaInfo* info, KelMetaObject* meta);
    virtual void removeAllRelations(KelDBSchemaInfo* info);
    virtual void addAllRelations();
    // False here.
    virtual bool tableExists(const KelString& table);
};
