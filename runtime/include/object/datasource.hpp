// KelDataSource, the abstract database of the object/relational binding,
// and the process-wide registry of up to ten data sources by which an
// object's persistent info finds its source. An application names one
// concrete data source class in its project; the framework makes it by
// name, hands it its property table and asks it to initialise. The
// database work is left to virtual operations that do nothing here; a
// data-source plug-in derives from this class, KelDBDataMgr and
// KelDBRecord and implements them. KelDBSchema stands for the database
// schema as a type name.
//
// The logon password is never written in the clear: the property table
// holds it only when "Save Password" is set, and then sealed for the
// current user (dpapi.hpp). A clear password read from an older table is
// accepted once and replaced in that table by its sealed form.
#pragma once

#include <dbdatamgr.hpp>
#include <dbtype.hpp>
#include <kelnum.hpp>
#include <kelref.hpp>
#include <object.hpp>
#include <objectglue.hpp>
#include <string.hpp>

#include <vector>

class KelArrayRecord;
class KelBaseArray;
class KelDBRecord;
class KelDBSchemaMgr;
class KelTable;
template <class T>
class KelPrimitiveArray;

class KelDataSource : public KelObject {
public:
    using DBType = KelDBType;
    using InitType = int;
    using ProgressFunction = void (*)(const KelString& text);

    static constexpr int kRegistrySize = 10;

    // Takes the first free registry slot, when there is one; the first
    // source also registers the field classes of the value types, and every
    // one those of the enumerations known by then.
    KelDataSource();
    // The name only; takes no slot.
    KelDataSource(const KelDataSource& other);
    // Frees its slot and its array record.
    ~KelDataSource() override;
    // The object part and the name; the array record is dropped.
    KelDataSource& operator=(const KelDataSource& other);

    KEL_GET_SDO(KelDataSource)
    KEL_SET_EQUALTO(KelDataSource)

    using KelObject::getProperties;
    using KelObject::setProperties;

    // --- the operations a concrete source implements; what they do here
    // is said beside them.
    // False.
    virtual bool validateDataSource();
    // Drops the array record.
    virtual void shutdownDataSrc();
    // True; the framework calls it with 2 as the application starts.
    virtual bool initDataSrc(InitType initType);
    // Null.
    virtual KelDBSchemaMgr* getSchemaMgr();
    // Null.
    virtual KelDBDataMgr* getDataMgr();
    // Empty.
    virtual KelRef<KelDBRecord> newRecord(const KelAtom& className);
    // Brings the schema in step with the project's persistent classes,
    // reporting through `progressFunction` meanwhile.
    virtual void updateSchema(ProgressFunction progressFunction);
    // Shows the logon dialog until a connection is made (true) or the
    // dialog is cancelled or cannot be made (false); with a saved password
    // it first tries without the dialog.
    virtual bool logon();
    // False: connects with fUserName and fPassword in a concrete source.
    virtual bool logonConnect();
    // False.
    virtual bool executeSQL(const KelString& statement, bool flag);
    // A new table the caller owns: "Class Name", the user name and the
    // sealed password when they are saved, "Save Password".
    virtual KelTable& getProperties();
    virtual void setProperties(KelTable& table);
    // Nothing.
    virtual void addRoot(const KelString& name, KelObject* object);
    // Deletes the root's row from "KELRoot", the name bound as a parameter.
    virtual void removeRoot(const KelString& name);
    // False, null.
    virtual bool getRoot(KelObject* into, const KelString& name);
    virtual KelObject* getRoot(const KelString& name);
    virtual bool getObject(long& id, const KelAtom& className, const KelString& where);
    virtual bool getObject(KelObject* into, const KelString& where);
    virtual KelObject* getObject(const KelAtom& className, const KelString& where);
    // The data manager's; false and null without one.
    virtual bool getObject(KelObject* into, long id);
    virtual KelObject* getObject(const KelAtom& className, long id);
    // False.
    virtual bool getResults(KelPrimitiveArray<long>& ids, const KelAtom& className, const KelString& where);
    virtual bool getResults(const KelAtom& className, KelBaseArray& into, const KelString& where);
    // Nothing.
    virtual void getAllDBTypes(KelPrimitiveArray<KelString>& into);
    // True.
    virtual bool allowDesignTimeInit();
    // False.
    virtual bool primArraysCanPersist();
    // Nothing.
    virtual void getModuleDependencies(KelTable& into);
    // "KelDBArray".
    virtual KelString getArrayTypeString();
    // Runs one statement whose "?" markers take the parameters, in order, as
    // bound values (never pasted into the text); false here. The library's
    // own statements that carry names or values go this way.
    virtual bool executeSQL(const KelString& statement, const std::vector<KelString>& parameters, bool flag);

    // The slot, -1 when the registry was full.
    long getIndex() const { return fRegistryIndex; }
    KelArrayRecord* getArrayRecord() const { return fArrayRecord; }
    // Takes the record; the one held before is deleted.
    void setArrayRecord(KelArrayRecord* record);
    // The named root removed, then added.
    void setRoot(const KelString& name, KelObject* object);

    // The source of an object: its persistent info 0 names slot 0 (an object
    // never attached belongs to the first source), 1 to 10 slot info - 1,
    // anything else none.
    static KelDataSource* getDataSource(KelObject& object);
    static void setIsLegacy(bool legacy);
    // From the application's project descriptor ("Using Legacy Database")
    // until a resource table is found; the stored flag afterwards, and
    // from the moment it was set (a flag set is never replaced by the
    // descriptor's).
    static bool getIsLegacy();
    static void progress(const KelString& text);

    KelString fName;
    KelString fUserName;
    KelString fPassword;
    KelNum<bool> fSavePassword { false };

    static bool fIsLegacy;
    // Installed by the builder; not read here.
    static KelTable* (*fLegacyTableFunc)();
    // Where progress reports; the debug output at first.
    static ProgressFunction fProgress;

protected:
    static long registerDataSource(KelDataSource* source);
    static void removeDataSource(long index);

    KelArrayRecord* fArrayRecord { nullptr };
    long fRegistryIndex { -1 };

    static KelDataSource* fDataSourceRegistry[kRegistrySize];
    static bool fDataSourceInited;
};

// The database schema as a type name; nothing makes one here.
class KelDBSchema : public KelObject {
public:
    KelDBSchema() = default;
    KelDBSchema(const KelDBSchema& other) : KelObject(other) { }
    ~KelDBSchema() override;
    KelDBSchema& operator=(const KelDBSchema& other);

    KEL_GET_SDO(KelDBSchema)
    KEL_SET_EQUALTO(KelDBSchema)
};
