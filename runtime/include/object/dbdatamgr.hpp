// KelDBDataMgr, the data manager of a data source: it knows the record of
// every persistent class by class name and by class id, and routes the
// framework's object operations (write, remove, detach, row and class ids,
// fetching an object by row id) to the record of the object's class. It
// learns the class ids from the class table "KELClass" and links each
// record to the record of its class's nearest persistent base.
#pragma once

#include <dbrecord.hpp>
#include <kelref.hpp>
#include <object.hpp>
#include <objectglue.hpp>

#include <unordered_map>

class KelDataSource;

class KelDBDataMgr : public KelObject {
public:
    KelDBDataMgr();
    // Only the object part: the copy knows no record.
    KelDBDataMgr(const KelDBDataMgr& other);
    ~KelDBDataMgr() override;
    KelDBDataMgr& operator=(const KelDBDataMgr& other);

    KEL_GET_SDO(KelDBDataMgr)
    KEL_SET_EQUALTO(KelDBDataMgr)

    using KelObject::remove;
    using KelObject::update;

    // Reads the class table, then links the records to their bases; true.
    virtual bool init();
    // Null here.
    virtual KelObject* createObjectFromClassId(long classId);
    virtual KelObject* createObjectFromId(const KelAtom& className, long id);
    // Called for every row of "KELClass"; a concrete manager makes the
    // class's record here. Nothing here.
    virtual void addRecord(long classId, const KelAtom& className);
    // Enters the record under its class name and its class id.
    virtual void addRecord(KelRef<KelDBRecord>& record);
    // Inserts the object's row, or updates it when it has one.
    virtual void update(KelObject* object);
    // Nothing here.
    virtual void restore(KelObject* object);
    // Removes the row of a persistent object; a transient one is left alone.
    virtual void remove(KelObject* object);
    // -1 for an object whose class has no record.
    virtual long getId(KelObject* object);
    virtual long getClassId(KelObject* object);
    // Reads the row into the object; false when its class has no record.
    virtual bool getObject(KelObject* into, long id);
    // The object of that row, made and read when none is attached yet.
    virtual KelObject* getObject(KelRef<KelDBRecord>& record, long id);
    virtual void loadClassTable();
    // Null here: a concrete manager answers its data source.
    virtual KelDataSource* getDataSource();
    virtual void clear();
    // The record of the object's class lets it go.
    virtual void detach(KelObject* object);

    // What the last update did: KelObject::update marks an object clean only
    // when it was written. A manager whose update says nothing (one of its
    // own) counts as having written it.
    void beginUpdate();
    bool lastUpdateFailed() const { return fUpdateOutcome == Outcome::Failed; }
    // The reason the last update failed; empty when it did not.
    const KelString& lastUpdateError() const { return fUpdateError; }

    KelObject* getObject(long classId, long id);
    KelObject* getObject(const KelAtom& className, long id);
    // An empty reference when there is none.
    KelRef<KelDBRecord>& getRecord(const KelAtom& className);
    KelRef<KelDBRecord>& getRecord(long classId);

protected:
    void computeParents();
    void removeAllClassEntries();

    struct AtomHash {
        std::size_t operator()(const KelAtom& atom) const { return kelAtomNumber(atom); }
    };
    std::unordered_map<KelAtom, KelRef<KelDBRecord>, AtomHash> fRecordsByName;
    std::unordered_map<long, KelRef<KelDBRecord>> fRecordsById;

    enum class Outcome { Unknown, Written, Failed };
    void setUpdateOutcome(bool written, const KelString& reason);

private:
    // What getRecord answers for a class without one; kept empty.
    KelRef<KelDBRecord> fNoRecord;
    Outcome fUpdateOutcome { Outcome::Unknown };
    KelString fUpdateError;
};
