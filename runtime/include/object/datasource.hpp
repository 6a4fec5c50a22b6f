// The data sources that persistent objects belong to, as the object layer
// reaches them: the registry of up to ten data sources, by which an object's
// persistent info finds its source, and the data manager through which the
// source writes, reads and removes objects. This is the small stand-in that
// the object layer needs until database access is built: every database
// operation does nothing or answers nothing here, and a concrete source
// derives from these classes.
#pragma once

#include <object.hpp>

class KelDBDataMgr : public KelObject {
public:
    KelDBDataMgr() = default;
    KelDBDataMgr(const KelDBDataMgr& other) : KelObject(other) { }
    ~KelDBDataMgr() override;
    KelDBDataMgr& operator=(const KelDBDataMgr& other);

    using KelObject::remove;
    using KelObject::update;
    // Writes the object.
    virtual void update(KelObject* object);
    virtual void remove(KelObject* object);
    // The object's id in its source; -1 here.
    virtual long getId(KelObject* object);
    virtual void detach(KelObject* object);
    // Reads the object with that id into `into`; false here.
    virtual bool getObject(KelObject* into, long id);
};

class KelDataSource : public KelObject {
public:
    static constexpr int kRegistrySize = 10;

    // Takes the first free registry slot, when there is one.
    KelDataSource();
    // Takes no slot.
    KelDataSource(const KelDataSource& other);
    // Frees its slot.
    ~KelDataSource() override;
    KelDataSource& operator=(const KelDataSource& other);

    // Null here.
    virtual KelDBDataMgr* getDataMgr();
    // The data manager's getObject; false without one.
    virtual bool getObject(KelObject* into, long id);
    // Opens the source (init type 2 at the application's start-up); true
    // here.
    virtual bool initDataSrc(int initType);
    // Loads the stored root object of that name into `into`; false here.
    virtual bool getRoot(KelObject* into, const KelString& name);
    // Registers the object as a root of that name; nothing here.
    virtual void addRoot(const KelString& name, KelObject* object);

    // The slot, -1 when the registry was full.
    long getIndex() const { return fRegistryIndex; }

    // The source of an object: its persistent info 0 names slot 0 (an object
    // never attached belongs to the first source), 1 to 10 slot info - 1,
    // anything else none.
    static KelDataSource* getDataSource(KelObject& object);

private:
    long fRegistryIndex { -1 };

    static KelDataSource* fDataSourceRegistry[kRegistrySize];
};
