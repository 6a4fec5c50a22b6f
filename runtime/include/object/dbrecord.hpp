// KelDBRecord maps one persistent class to one table: a database field for
// every persistent member, the table and class names, the class id, the
// record of the nearest persistent base class, and the objects of the class
// attached to rows, both ways (row id to object, object to row id). The
// operations that touch the database do nothing here; the data source
// supplies a record class that implements them. KelArrayRecord is the
// companion that stores array members for a data source; it only remembers
// its field here.
#pragma once

#include <dbfield.hpp>
#include <kelref.hpp>
#include <object.hpp>
#include <objectglue.hpp>
#include <string.hpp>
#include <typedarray.hpp>

#include <memory>
#include <vector>

class KelBaseArray;
class KelDataSource;
class KelDBDataMgr;

class KelArrayRecord {
public:
    KelArrayRecord() = default;
    KelArrayRecord(const KelArrayRecord& other) = default;
    KelArrayRecord& operator=(const KelArrayRecord& other) = default;
    virtual ~KelArrayRecord();

    virtual void setField(KelDBField* field);
    // Empty here.
    virtual void transformToData(KelProbeObject& member, COleVariant& value, COleVariant& classId);
    virtual void transformToField(COleVariant& value, COleVariant& classId, KelProbeObject& member,
                                  KelDataSource& source);
    virtual void clearArray(KelObject* object);
    virtual void init();

    KelDBField* fField { nullptr };
};

class KelDBRecord : public KelObject {
public:
    KelDBRecord();
    KelDBRecord(KelDBDataMgr* manager, const KelAtom& tableName, const KelAtom& className, long classId,
                bool isLegacy);
    KelDBRecord(KelDBDataMgr* manager, const KelAtom& tableName, const KelAtom& className, bool isLegacy);
    KelDBRecord(KelDataSource* source, const KelAtom& tableName, const KelAtom& className, bool isLegacy);
    // Only the object part: the copy maps nothing.
    KelDBRecord(const KelDBRecord& other);
    ~KelDBRecord() override;
    // Only the object part.
    KelDBRecord& operator=(const KelDBRecord& other);

    KEL_GET_SDO(KelDBRecord)
    KEL_SET_EQUALTO(KelDBRecord)

    // Enters a field; inherited says the member is a base class's.
    virtual void add(KelDBField* field, bool inherited);
    // Empty here: a concrete record binds the field's columns.
    virtual void computeFieldMapping(KelDBField* field, bool inherited);
    // The database operations: false, empty, 0 or nothing here.
    virtual bool prepareSQL(const KelString& statement);
    virtual bool executeSQL(const KelString& statement);
    virtual bool executeSQL();
    virtual KelRef<KelObject> getObject();
    virtual bool getResults(KelBaseArray& into);
    virtual void reportError();
    // The row id of an attached object; 0 for one that is not attached.
    virtual long getIdFromObject(KelObject* object);
    // The object attached under that row id; null when none is.
    virtual KelObject* getObjectFromId(long id);
    virtual bool setObject(KelObject* object);
    virtual bool insertObject(KelObject* object);
    virtual long newObject(KelObject* object);
    virtual void updateObject(KelObject* object, long id);
    virtual bool loadObject(KelObject* object, long id);
    virtual void removeObject(KelObject* object, long id);
    // Enters the object under the row id and names this record's data
    // source in its persistent info.
    virtual void attach(KelObject* object, long id);
    // With the row id the object's dbGetId answers.
    virtual void detach(KelObject* object);
    virtual void detach(KelObject* object, long id);
    virtual void setParent(KelRef<KelDBRecord> parent);
    // Maps the class's persistent members once.
    virtual void init();
    // Null here.
    virtual KelArrayRecord* getArrayRecord();
    // Runs one statement whose "?" markers take the parameters, in order, as
    // bound values, never pasted into its text; the rows it answers are then
    // fetched as after executeSQL. False here.
    virtual bool executeSQL(const KelString& statement, const std::vector<KelString>& parameters);
    // Whether the last updateObject failed to write the row, with the
    // database's reason; false here (updateObject answers nothing).
    virtual bool lastWriteFailed(KelString& reason);

    // A member by name: the field class that the member's type has.
    void add(const KelAtom& member, const KelString& column);
    // ... or the given one (nil: the member type's).
    void add(const KelAtom& member, const KelString& column, const KelAtom& fieldClass);

    KelRef<KelDBRecord>& getParent() { return fParent; }
    // The mapped class's name (not the record's own).
    const KelAtom& getClassName() const override { return fClassName; }
    const KelAtom& getTableName() const { return fTableName; }
    long getId() const { return fRecordId; }
    const KelString& getQueryName() const { return fQueryName; }
    KelDBDataMgr* getDataMgr() const { return fDataMgr; }
    bool getIsLegacy() const { return fIsLegacy; }
    void setIsLegacy(bool legacy) { fIsLegacy = legacy; }
    const KelString& getUpdateClause() const { return fUpdateClause; }
    void setUpdateClause(const KelString& clause) { fUpdateClause = clause; }
    bool getInited() const { return fInited; }
    void setInited(bool inited) { fInited = inited; }
    bool getIsBind() const { return fIsBind; }
    void setIsBind(bool bind) { fIsBind = bind; }
    void setTableName(const KelAtom& name) { fTableName = name; }
    void setClassName(const KelAtom& name) { fClassName = name; }

    KelArray<KelDBField> fFieldList;
    KelArray<KelDBField> fLocalFieldList;
    KelRef<KelDBRecord> fParent;

protected:
    // Writes the objects that the object members hold or refer to and that
    // are not yet in the database.
    void updateTransientObjects(KelObject* object);

    bool fIsLegacy { false };
    KelString fUpdateClause;
    KelArray<KelDBField> fObjectFieldList;
    KelDBDataMgr* fDataMgr { nullptr };
    bool fIsBind { false };
    KelAtom fTableName;
    KelAtom fClassName;
    long fRecordId { -1 };
    KelString fQueryName;
    bool fInited { false };

private:
    // The attached objects, both ways; made at the first attach.
    struct Attached;
    std::unique_ptr<Attached> fAttached;
};
