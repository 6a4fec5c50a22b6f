// The connections of objects to views: an object-view mapper made from a
// connection description of the object's class, kept in the connection
// list's pool, and let go when the object disconnects. The pool stands below
// the mappers; it counts and releases them through the hooks installed here.
#include <object.hpp>

#include <connlist.hpp>
#include <datasource.hpp>
#include <metaobj.hpp>
#include <objviewmapper.hpp>
#include <table.hpp>

#include <platform/afx_module.hpp>

namespace {

void holdMapper(KelObjectViewMapper* mapper)
{
    mapper->incrementRefCount();
}

// Its probes go before its count, which may be the last; once one list lets
// it go, its ends are no longer followed.
void releaseMapper(KelObjectViewMapper* mapper)
{
    mapper->forgetEnds();
    mapper->removeProbes(nullptr, nullptr);
    mapper->decrementRefCount();
}

// With the library's other hooks, before its classes register. The slots
// are the library's own, so they stay installed while objects of static
// storage let their connections go at unload.
__attribute__((constructor(TW_PRIORITY_LIBRARY_ENTRY + 10), used)) void installConnectionHooks()
{
    KelConnectionList::fHoldMapper = &holdMapper;
    KelConnectionList::fReleaseMapper = &releaseMapper;
}

} // namespace

KelObjectViewMapper* KelObject::connectObjects(KelMetaObject* meta, const KelAtom& connection, KelObject* first,
                                               KelObject* second, KelMetaObject* secondMeta)
{
    if (!meta || !meta->controlExists(connection, true))
        return nullptr;
    KelConnectionDescriptor descriptor(meta, connection, false, kelMFCDialogType);
    const int interactorType = descriptor.getInteractorType();
    if (interactorType != 3 && interactorType != 4)
        return nullptr;

    // Held here until the lists hold it.
    KelRef<KelObjectViewMapper> mapper(new KelObjectViewMapper);
    KelTable* local = descriptor.getLocalDesc();
    static const KelAtom mapperKey("KelObjectViewMapper");
    KelTable* stored = local ? static_cast<KelTable*>(local->getIfExists(mapperKey)) : nullptr;
    if (stored)
        mapper->setProperties(*stored, nullptr, false);
    mapper->insertProbes(first, second);
    mapper->setPropertyTable(meta->getClassPropertyList(), secondMeta ? secondMeta->getClassPropertyList() : nullptr);

    try {
        first->fConnectionId = KelConnectionList::addConnection(first->fConnectionId, mapper);
    } catch (...) {
        mapper->removeProbes(first, second);
        throw;
    }
    if (second == first)
        return mapper;
    try {
        second->fConnectionId = KelConnectionList::addConnection(second->fConnectionId, mapper);
    } catch (...) {
        first->fConnectionId = KelConnectionList::removeFirst(first->fConnectionId);
        throw;
    }
    mapper->setEnds(first, second);
    return mapper;
}

KelObjectViewMapper* KelObject::connect(const KelAtom& connection, KelObject* other)
{
    if (!other)
        other = this;
    return connectObjects(kelGetMetaObject(), connection, this, other, other->kelGetMetaObject());
}

KelObjectViewMapper* KelObject::connect(const KelAtom& connection, const KelRef<KelObject>& first,
                                        const KelRef<KelObject>& second)
{
    KelObject* one = first;
    KelObject* two = second;
    if (!one || !two)
        return nullptr;
    KelMetaObject* meta = one->kelGetMetaObject();
    return connectObjects(meta, connection, one, two, meta);
}

void KelObject::disconnect(bool closeDialogs, bool removeConnections)
{
    if (closeDialogs)
        closeAllDialogs();
    if (removeConnections && fConnectionId != -1) {
        KelProbeClientActiveGuard own(false);
        releaseConnections();
    }
    if (!isPersistent())
        return;
    KelDataSource* source = KelDataSource::getDataSource(*this);
    if (KelDBDataMgr* manager = source ? source->getDataMgr() : nullptr)
        manager->detach(this);
    setPersistentInfo(0);
}

// Each mapper leaves the other end's chain before this chain is released: a
// mapper left there would keep that end, and whatever its mapping holds
// (often that end itself), until that end let go too. The head is cleared
// first, so that what the releases set off finds this chain gone.
void KelObject::releaseConnections()
{
    const short head = fConnectionId;
    fConnectionId = -1;
    for (short id = head; id != -1; id = KelConnectionList::nextAt(id)) {
        KelObjectViewMapper* mapper = KelConnectionList::mapperAt(id);
        if (KelObject* other = mapper ? mapper->otherEnd(this) : nullptr)
            other->fConnectionId = KelConnectionList::removeMapper(other->fConnectionId, mapper);
    }
    KelConnectionList::removeAllConnections(head);
}

void KelObject::disconnect(KelObjectViewMapper* mapper, KelObject* other)
{
    if (mapper)
        mapper->removeProbes(this, other);
}
