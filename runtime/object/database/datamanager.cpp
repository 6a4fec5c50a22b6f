// The data manager: records by class name and id, the routing of the
// framework's object operations to the record of the object's class, the
// class table and the links of records to their bases.
#include <dbdatamgr.hpp>

#include <datasource.hpp>
#include <metaobj.hpp>
#include <objectregister.hpp>
#include <schemainfo.hpp>
#include <schemamr.hpp>

KelDBDataMgr::KelDBDataMgr() = default;

KelDBDataMgr::KelDBDataMgr(const KelDBDataMgr& other) : KelObject(other) { }

KelDBDataMgr::~KelDBDataMgr()
{
    fRecordsByName.clear();
    fRecordsById.clear();
    disconnect(true, true);
}

KelDBDataMgr& KelDBDataMgr::operator=(const KelDBDataMgr& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this)
        KelObject::operator=(other);
    return *this;
}

bool KelDBDataMgr::init()
{
    loadClassTable();
    computeParents();
    return true;
}

KelObject* KelDBDataMgr::createObjectFromClassId(long)
{
    return nullptr;
}

KelObject* KelDBDataMgr::createObjectFromId(const KelAtom&, long)
{
    return nullptr;
}

void KelDBDataMgr::addRecord(long, const KelAtom&) { }

void KelDBDataMgr::addRecord(KelRef<KelDBRecord>& record)
{
    KelDBRecord* entered = record;
    if (!entered)
        return;
    fRecordsByName[entered->getClassName()] = entered;
    fRecordsById[entered->getId()] = entered;
}

void KelDBDataMgr::update(KelObject* object)
{
    if (!object)
        return;
    KelDBRecord* record = getRecord(object->getClassName());
    if (!record) {
        setUpdateOutcome(false, KelString("the class ") + KelString(object->getClassName().str())
                             + KelString(" has no table in this data source"));
        return;
    }
    if (object->isPersistent()) {
        record->updateObject(object, record->getIdFromObject(object));
        KelString reason;
        const bool failed = record->lastWriteFailed(reason);
        setUpdateOutcome(!failed, reason);
        return;
    }
    // A row was inserted when the object is now attached under its id.
    const long id = record->newObject(object);
    const bool written = id > 0 && object->isPersistent();
    KelString reason;
    if (!written && !record->lastWriteFailed(reason))
        reason = KelString("no row was inserted");
    setUpdateOutcome(written, reason);
}

void KelDBDataMgr::beginUpdate()
{
    fUpdateOutcome = Outcome::Unknown;
    fUpdateError = KelString("");
}

void KelDBDataMgr::setUpdateOutcome(bool written, const KelString& reason)
{
    fUpdateOutcome = written ? Outcome::Written : Outcome::Failed;
    fUpdateError = written ? KelString("") : reason;
}

void KelDBDataMgr::restore(KelObject*) { }

void KelDBDataMgr::remove(KelObject* object)
{
    if (!object || !object->isPersistent())
        return;
    KelDBRecord* record = getRecord(object->getClassName());
    if (record)
        record->removeObject(object, record->getIdFromObject(object));
}

long KelDBDataMgr::getId(KelObject* object)
{
    KelDBRecord* record = object ? static_cast<KelDBRecord*>(getRecord(object->getClassName())) : nullptr;
    return record ? record->getIdFromObject(object) : -1;
}

long KelDBDataMgr::getClassId(KelObject* object)
{
    KelDBRecord* record = object ? static_cast<KelDBRecord*>(getRecord(object->getClassName())) : nullptr;
    return record ? record->getId() : -1;
}

bool KelDBDataMgr::getObject(KelObject* into, long id)
{
    KelDBRecord* record = into ? static_cast<KelDBRecord*>(getRecord(into->getClassName())) : nullptr;
    if (!record || !record->loadObject(into, id))
        return false;
    // Read: a reference's access must not read it again over changes
    // made since.
    into->setIsLoaded(true);
    return true;
}

KelObject* KelDBDataMgr::getObject(KelRef<KelDBRecord>& record, long id)
{
    KelDBRecord* holder = record;
    if (!holder)
        return nullptr;
    if (KelObject* attached = holder->getObjectFromId(id))
        return attached;
    auto* object = dynamic_cast<KelObject*>(KelMetaObject::createFromName(holder->getClassName(), nullptr));
    if (!object)
        return nullptr;
    holder->attach(object, id);
    object->refresh();
    return object;
}

void KelDBDataMgr::loadClassTable()
{
    removeAllClassEntries();
    KelDataSource* source = getDataSource();
    KelDBSchemaMgr* schema = source ? source->getSchemaMgr() : nullptr;
    if (!schema || !schema->tableExists(KelString("KELClass")))
        return;
    KelRef<KelDBRecord> record = source->newRecord(KelAtom("KelDBClassInfo"));
    KelDBRecord* reader = record;
    if (!reader)
        return;
    reader->setInited(true);
    reader->add(KelAtom("fId"), KelString("ID"));
    reader->add(KelAtom("fName"), KelString("name"));
    KelArray<KelDBClassInfo> classes;
    reader->executeSQL(KelString("select ID,name from KELClass"));
    reader->reportError();
    reader->getResults(classes);
    reader->reportError();
    for (long i = 0; i < classes.length(); ++i) {
        if (KelDBClassInfo* info = classes[i])
            addRecord(static_cast<long>(info->fId), info->fName.getValue());
    }
}

KelDataSource* KelDBDataMgr::getDataSource()
{
    return nullptr;
}

void KelDBDataMgr::clear()
{
    removeAllClassEntries();
}

void KelDBDataMgr::detach(KelObject* object)
{
    if (!object)
        return;
    KelDBRecord* record = getRecord(object->getClassName());
    // Under the id just found: the record's detach by object alone would
    // find the source, the manager and the record again to ask for it.
    if (const long id = record ? record->getIdFromObject(object) : 0; id != 0) {
        record->detach(object, id);
        return;
    }
    // A base class's destructor names the base class: the object is then
    // attached to the record of the class it was made as, under its row id
    // there.
    for (auto& [name, entry] : fRecordsByName) {
        KelDBRecord* other = entry;
        if (const long id = other ? other->getIdFromObject(object) : 0; id != 0) {
            other->detach(object, id);
            return;
        }
    }
    if (record)
        record->detach(object);
}

KelObject* KelDBDataMgr::getObject(long classId, long id)
{
    auto found = fRecordsById.find(classId);
    return found == fRecordsById.end() ? nullptr : getObject(found->second, id);
}

KelObject* KelDBDataMgr::getObject(const KelAtom& className, long id)
{
    auto found = fRecordsByName.find(className);
    return found == fRecordsByName.end() ? nullptr : getObject(found->second, id);
}

KelRef<KelDBRecord>& KelDBDataMgr::getRecord(const KelAtom& className)
{
    auto found = fRecordsByName.find(className);
    if (found != fRecordsByName.end())
        return found->second;
    // A caller that stored into the empty answer must not leave it behind.
    fNoRecord = static_cast<KelDBRecord*>(nullptr);
    return fNoRecord;
}

KelRef<KelDBRecord>& KelDBDataMgr::getRecord(long classId)
{
    auto found = fRecordsById.find(classId);
    if (found != fRecordsById.end())
        return found->second;
    fNoRecord = static_cast<KelDBRecord*>(nullptr);
    return fNoRecord;
}

void KelDBDataMgr::computeParents()
{
    for (auto& [classId, record] : fRecordsById) {
        KelDBRecord* child = record;
        if (!child)
            continue;
        KelMetaObject* meta = KelMetaObject::getMetaObject(child->getClassName(), true);
        KelMetaObject* base = meta ? meta->getSuperClassMO() : nullptr;
        while (base && !base->getPersistent())
            base = base->getSuperClassMO();
        child->setParent(base ? getRecord(base->className()) : KelRef<KelDBRecord>());
    }
}

void KelDBDataMgr::removeAllClassEntries()
{
    fRecordsByName.clear();
    fRecordsById.clear();
}

// ==== class glue

KEL_BND()

KEL_FNOFT_H(KelDBDataMgr)
KEL_FNOFT_T(KelDBDataMgr)
KEL_FNOFT_ET(KelDBDataMgr)
KEL_FNOPT_H(KelDBDataMgr, KelObject, 0)
KEL_FNOPT_T(KelDBDataMgr)
KEL_FIOFT_H(KelDBDataMgr)
KEL_FIOFT_T(KelDBDataMgr)
KEL_FIOFT_ET(KelDBDataMgr)
KEL_FIOPT_H(KelDBDataMgr, KelObject, 0)
KEL_FIOPT_T(KelDBDataMgr)

KEL_CTC(KelDBDataMgr, 0, KEL_OBJECT)
KEL_CREATE(KelDBDataMgr)
KEL_GET_MO(KelDBDataMgr)
