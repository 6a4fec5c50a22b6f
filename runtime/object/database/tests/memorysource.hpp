// A data source of the tests' own that keeps its rows in memory: its
// records bind text and date columns to buffers as a database driver would,
// store what the fields' write conversions give and hand it back to the
// read conversions, and log every row operation with the record's class;
// its statements are logged with their bound parameters. The rows it
// answers for reads of "KELClass" and "KELField" are set by the test.
#pragma once

#include <datasource.hpp>
#include <dbdatamgr.hpp>
#include <dbfield.hpp>
#include <dbrecord.hpp>
#include <schemainfo.hpp>
#include <schemamr.hpp>

#include <platform/odbcdate.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace memorysource {

class MemorySource;

// One stored column: a variant, or the bytes of a bound buffer.
struct Stored {
    COleVariant value;
    COleVariant classId;
    std::vector<char> bytes;
};

class MemoryRecord : public KelDBRecord {
public:
    MemoryRecord(KelDBDataMgr* manager, const KelAtom& className, long classId, std::vector<std::string>& log)
        : KelDBRecord(manager, className, className, classId, false), fLog(&log)
    {
    }

    void computeFieldMapping(KelDBField* field, bool) override
    {
        field->fColumnType = field->getType();
        // The atom field hands its text over in the variant itself.
        if (field->fColumnType == kelDBString && !dynamic_cast<KelDBAtomField*>(field)) {
            auto& buffer = fBuffers.emplace_back(static_cast<std::size_t>(field->getTextLength()) + 2, '\x7F');
            field->fBoundValue.vt = VT_BYREF | VT_UI1;
            field->fBoundValue.byref = buffer.data();
        } else if (field->fColumnType == kelDBDateTime) {
            field->fBoundValue.vt = VT_BYREF | VT_UI1;
            field->fBoundValue.byref = ::operator new(sizeof(TIMESTAMP_STRUCT));
        }
    }

    long newObject(KelObject* object) override
    {
        const long id = fNextId++;
        log("new", id);
        attach(object, id);
        write(object, id);
        forgetQueued();
        return id;
    }
    void updateObject(KelObject* object, long id) override
    {
        log("update", id);
        write(object, id);
        forgetQueued();
    }
    bool loadObject(KelObject* object, long id) override
    {
        log("load", id);
        auto row = fRows.find(id);
        if (row == fRows.end())
            return false;
        for (long i = 0; i < fFieldList.length(); ++i)
            read(*fFieldList[i], row->second, *object);
        return true;
    }
    void removeObject(KelObject* object, long id) override
    {
        log("remove", id);
        fRows.erase(id);
        detach(object, id);
    }

    // The class table's rows for the data manager's reading of "KELClass".
    bool executeSQL(const KelString& statement) override
    {
        fLog->push_back(std::string("select: ") + static_cast<const char*>(statement));
        return true;
    }
    bool getResults(KelBaseArray& into) override;

    std::map<long, std::map<std::string, Stored>> fRows;
    long fNextId { 100 };
    std::vector<std::pair<long, std::string>> fClassRows;
    std::vector<KelRef<KelDBFieldInfo>> fFieldRows;

private:
    // Binding a row queues the loaded objects its references name, for a
    // database's record to write after the row. This record stores rows
    // alone, so it forgets them: the queue must not outlive the objects,
    // which the next source's write would otherwise reach.
    static void forgetQueued() { KelDBField::fUpdateList.clear(); }

    void log(const char* operation, long id)
    {
        fLog->push_back(std::string(operation) + " " + getClassName().str() + " " + std::to_string(id));
    }

    static bool usesBuffer(const KelDBField& field) { return (field.fBoundValue.vt & VT_BYREF) != 0; }
    static std::size_t bufferSize(const KelDBField& field)
    {
        return field.fColumnType == kelDBString ? static_cast<std::size_t>(field.getTextLength()) + 1
                                                : sizeof(TIMESTAMP_STRUCT);
    }

    void write(KelObject* object, long id)
    {
        for (long i = 0; i < fFieldList.length(); ++i) {
            KelDBField& field = *fFieldList[i];
            KelProbeObject* member = object->getMemberFromIndex(field.fDescIndex);
            Stored& stored = fRows[id][static_cast<const char*>(field.fColumn)];
            if (dynamic_cast<KelDBObjectField*>(&field)) {
                field.transformToData(*member, stored.value, stored.classId);
                continue;
            }
            COleVariant& slot = usesBuffer(field) ? field.fBoundValue : stored.value;
            (field.*field.fToDataFunc)(*member, slot);
            if (usesBuffer(field)) {
                const char* buffer = static_cast<const char*>(field.fBoundValue.byref);
                stored.bytes.assign(buffer, buffer + bufferSize(field));
            }
        }
    }

    void read(KelDBField& field, std::map<std::string, Stored>& row, KelObject& object)
    {
        KelProbeObject* member = object.getMemberFromIndex(field.fDescIndex);
        Stored& stored = row[static_cast<const char*>(field.fColumn)];
        if (dynamic_cast<KelDBObjectField*>(&field)) {
            KelDataSource* source = getDataMgr()->getDataSource();
            field.transformToField(stored.value, stored.classId, *member, *source);
            return;
        }
        if (usesBuffer(field)) {
            std::copy(stored.bytes.begin(), stored.bytes.end(), static_cast<char*>(field.fBoundValue.byref));
            (field.*field.fToFieldFunc)(field.fBoundValue, *member);
            return;
        }
        COleVariant value(stored.value);
        (field.*field.fToFieldFunc)(value, *member);
    }

    std::vector<std::string>* fLog;
    std::vector<std::vector<char>> fBuffers;
};

class MemorySchema : public KelDBSchemaMgr {
public:
    bool tableExists(const KelString& table) override { return fHasClassTable && table == "KELClass"; }
    bool fHasClassTable { true };
};

class MemoryManager : public KelDBDataMgr {
public:
    KelDataSource* getDataSource() override { return fSource; }
    void addRecord(long classId, const KelAtom& className) override;
    using KelDBDataMgr::addRecord;

    KelDataSource* fSource { nullptr };
};

class MemorySource : public KelDataSource {
public:
    MemorySource() { fManager.fSource = this; }

    KelDBDataMgr* getDataMgr() override { return &fManager; }
    KelDBSchemaMgr* getSchemaMgr() override { return &fSchema; }
    KelRef<KelDBRecord> newRecord(const KelAtom& className) override
    {
        auto* record = new MemoryRecord(&fManager, className, fNextClassId, fLog);
        if (className == KelAtom("KelDBClassInfo"))
            record->fClassRows = fClassRows;
        if (className == KelAtom("KelDBFieldInfo"))
            record->fFieldRows = fFieldRows;
        fMadeRecords.push_back(record);
        return KelRef<KelDBRecord>(record);
    }
    bool executeSQL(const KelString& statement, const std::vector<KelString>& parameters, bool) override
    {
        std::string line = std::string("sql: ") + static_cast<const char*>(statement);
        for (const KelString& parameter : parameters)
            line += std::string(" [") + static_cast<const char*>(parameter) + "]";
        fLog.push_back(line);
        return true;
    }
    void addRoot(const KelString& name, KelObject*) override
    {
        fLog.push_back(std::string("add root ") + static_cast<const char*>(name));
    }

    // The record of a class, entered with that class id.
    MemoryRecord* addClass(const char* className, long classId)
    {
        fNextClassId = classId;
        KelRef<KelDBRecord> record = newRecord(KelAtom(className));
        fManager.addRecord(record);
        return static_cast<MemoryRecord*>(static_cast<KelDBRecord*>(record));
    }
    MemoryRecord* recordOf(const char* className)
    {
        return static_cast<MemoryRecord*>(static_cast<KelDBRecord*>(fManager.getRecord(KelAtom(className))));
    }

    MemoryManager fManager;
    MemorySchema fSchema;
    std::vector<std::string> fLog;
    std::vector<std::pair<long, std::string>> fClassRows;
    // The rows of "KELField" that a read of the schema finds.
    std::vector<KelRef<KelDBFieldInfo>> fFieldRows;
    std::vector<MemoryRecord*> fMadeRecords;
    long fNextClassId { -1 };
};

inline bool MemoryRecord::getResults(KelBaseArray& into)
{
    if (getClassName() == KelAtom("KelDBFieldInfo")) {
        for (const KelRef<KelDBFieldInfo>& row : fFieldRows)
            into.addData(KelData(static_cast<const KelProbeObject*>(new KelDBFieldInfo(*row))));
        return true;
    }
    for (const auto& [id, name] : fClassRows) {
        auto* info = new KelDBClassInfo;
        info->fId = id;
        info->fName = KelAtom(name.c_str());
        into.addData(KelData(static_cast<const KelProbeObject*>(info)));
    }
    return true;
}

inline void MemoryManager::addRecord(long classId, const KelAtom& className)
{
    auto* source = static_cast<MemorySource*>(fSource);
    source->fNextClassId = classId;
    KelRef<KelDBRecord> record = source->newRecord(className);
    addRecord(record);
}

} // namespace memorysource
