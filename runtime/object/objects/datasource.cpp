// The data source registry and the empty database operations of the data
// source and data manager stand-ins.
#include <datasource.hpp>

// Keeps a fixed table of the live data sources and turns an object's persistent info into one of
// them. A source enters the table as it is constructed and clears its slot as it is destroyed,
// while objects store the slot number plus one. Reading an object goes through getDataMgr, which
// answers null here, so this base source reads nothing.
KelDataSource* KelDataSource::fDataSourceRegistry[KelDataSource::kRegistrySize] = {};

// --- KelDBDataMgr

KelDBDataMgr::~KelDBDataMgr()
{
    disconnect(true, true);
}

KelDBDataMgr& KelDBDataMgr::operator=(const KelDBDataMgr& other)
{
    KelObject::operator=(other);
    return *this;
}

void KelDBDataMgr::update(KelObject*)
{
}

void KelDBDataMgr::remove(KelObject*)
{
}

long KelDBDataMgr::getId(KelObject*)
{
    return -1;
}

void KelDBDataMgr::detach(KelObject*)
{
}

bool KelDBDataMgr::getObject(KelObject*, long)
{
    return false;
}

// --- KelDataSource

KelDataSource::KelDataSource()
{
    // Takes the first empty slot, so one left by a destroyed source is used again. With every slot
    // taken the source stays unregistered.
    for (int slot = 0; slot < kRegistrySize; ++slot) {
        if (!fDataSourceRegistry[slot]) {
            fDataSourceRegistry[slot] = this;
            fRegistryIndex = slot;
            return;
        }
    }
}

KelDataSource::KelDataSource(const KelDataSource& other) : KelObject(other)
{
}

KelDataSource::~KelDataSource()
{
    if (fRegistryIndex >= 0 && fDataSourceRegistry[fRegistryIndex] == this)
        fDataSourceRegistry[fRegistryIndex] = nullptr;
    disconnect(true, true);
}

KelDataSource& KelDataSource::operator=(const KelDataSource& other)
{
    KelObject::operator=(other);
    return *this;
}

KelDBDataMgr* KelDataSource::getDataMgr()
{
    return nullptr;
}

bool KelDataSource::getObject(KelObject* into, long id)
{
    KelDBDataMgr* manager = getDataMgr();
    return manager && manager->getObject(into, id);
}

bool KelDataSource::initDataSrc(int)
{
    return true;
}

bool KelDataSource::getRoot(KelObject*, const KelString&)
{
    return false;
}

void KelDataSource::addRoot(const KelString&, KelObject*) { }

KelDataSource* KelDataSource::getDataSource(KelObject& object)
{
    const unsigned short info = object.getPersistentInfo();
    // Info 0 falls back to the first slot; otherwise info 3 means slot 2.
    if (info == 0)
        return fDataSourceRegistry[0];
    if (info > kRegistrySize)
        return nullptr;
    return fDataSourceRegistry[info - 1];
}
