// The persistence of objects: the data source of a persistent object and
// its data manager, which update, refresh, remove and number it.
#include <object.hpp>

#include <datasource.hpp>
#include <kelcoredata.hpp>
#include <metaobj.hpp>

namespace {

// The object whose _update is running on this thread: its update(source)
// without a data manager must not call update() again, which would end in
// _update once more.
thread_local const KelObject* tUpdating = nullptr;

class UpdatingScope {
public:
    explicit UpdatingScope(const KelObject* object) : fSaved(tUpdating) { tUpdating = object; }
    ~UpdatingScope() { tUpdating = fSaved; }
    UpdatingScope(const UpdatingScope&) = delete;
    UpdatingScope& operator=(const UpdatingScope&) = delete;

private:
    const KelObject* fSaved;
};

} // namespace

KelDataSource* KelObject::getDataSource()
{
    return isPersistent() ? KelDataSource::getDataSource(*this) : nullptr;
}

long KelObject::dbGetId()
{
    KelDataSource* source = getDataSource();
    KelDBDataMgr* manager = source ? source->getDataMgr() : nullptr;
    return manager ? manager->getId(this) : -1;
}

void KelObject::update(KelDataSource* source)
{
    if (!source)
        return;
    if (KelDBDataMgr* manager = source->getDataMgr()) {
        manager->beginUpdate();
        manager->update(this);
        // An object that was not written keeps its changes, and its place.
        if (manager->lastUpdateFailed())
            return;
        markClean(kelScopeDeep);
        // Its row holds what it holds: a reference's access must not read
        // it again.
        if (isPersistent())
            setIsLoaded(true);
        return;
    }
    if (KelCoreData::getisSimulating()() || tUpdating == this)
        return;
    update();
}

void KelObject::update()
{
    _update();
}

void KelObject::_update()
{
    UpdatingScope running(this);
    update(KelDataSource::getDataSource(*this));
}

void KelObject::refresh()
{
    _refresh();
}

void KelObject::_refresh()
{
    const bool wasLoaded = isLoaded();
    KelDataSource* source = KelDataSource::getDataSource(*this);
    if (source && isPersistent())
        source->getObject(this, dbGetId());
    if (wasLoaded)
        return;
    KelMetaObject* meta = kelGetMetaObject();
    if (!meta)
        return;
    long connection = meta->getConnectionToClass(meta->className());
    if (connection != -1)
        connect(meta->getConnectionName(connection));
}

void KelObject::remove()
{
    if (!KelCoreData::getisSimulating()())
        _remove();
}

void KelObject::_remove()
{
    KelDataSource* source = KelDataSource::getDataSource(*this);
    KelDBDataMgr* manager = source ? source->getDataMgr() : nullptr;
    if (manager)
        manager->remove(this);
}
