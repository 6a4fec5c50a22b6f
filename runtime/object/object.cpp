// KelObject and its member iterator, KelObject's class glue, and the hooks by
// which the core reaches the object layer: object values count the objects
// they hold, persistent objects load on demand, and per-client values follow
// the current client.
#include <object.hpp>

#include <arglist.hpp>
#include <calladapter.hpp>
#include <client.hpp>
#include <connlist.hpp>
#include <datasource.hpp>
#include <fielddesc.hpp>
#include <kelcoredata.hpp>
#include <keldebug.hpp>
#include <kelref.hpp>
#include <metaobj.hpp>
#include <objectregister.hpp>
#include <objviewmapper.hpp>
#include <string.hpp>
#include <table.hpp>

#include <platform/afx_module.hpp>

#include <cstdarg>
#include <cstdint>
#include <exception>
#include <string>

namespace {

// Sets the object's in-compress mark for a scope and puts the previous one
// back, also when a listener throws.
class InCompressScope {
public:
    // The saved mark is read in the initializer list, before the body sets the new one, so the
    // destructor restores what the caller had and not the true set here.
    explicit InCompressScope(KelProbeObject& object) : fObject(object), fSaved(object.inCompress())
    {
        object.setInCompress(true);
    }
    ~InCompressScope() { fObject.setInCompress(fSaved); }
    InCompressScope(const InCompressScope&) = delete;
    InCompressScope& operator=(const InCompressScope&) = delete;

private:
    KelProbeObject& fObject;
    bool fSaved;
};

// Scopes 1 and 2 leave the object's own count alone, so its count cannot say
// which call is the outermost: they always reach the members, whose counts
// nest. Scopes 3 and 4 reach them on the outermost call only.
bool reachesMembers(KelProbeObjectScope scope, bool outermost)
{
    // turnProbesOff and turnProbesOn must both take their answer from here. If they disagreed for
    // the same pair of calls, members would be left with a count that never returns to where it
    // began.
    if (scope == kelScopeObject)
        return false;
    return scope == kelScopeMembers || scope == kelScopeMembersDeep || outermost;
}

// The object whose _update is running on this thread: its update(source)
// without a data manager must not call update() again, which would end in
// _update once more.
thread_local const KelObject* tUpdating = nullptr;

class UpdatingScope {
public:
    // The previous object is kept because updates can nest: when the _update of one object runs
    // that of another, the end of the inner one must put the outer object back, or the outer one
    // would lose its protection against recursion.
    explicit UpdatingScope(const KelObject* object) : fSaved(tUpdating) { tUpdating = object; }
    ~UpdatingScope() { tUpdating = fSaved; }
    UpdatingScope(const UpdatingScope&) = delete;
    UpdatingScope& operator=(const UpdatingScope&) = delete;

private:
    const KelObject* fSaved;
};

// The value must be of the object type, since the word is taken as an object pointer without a
// check. getKelData stores the KelObject address while this reads a KelProbeObject pointer, so
// both have to be the same address.
KelProbeObject* heldObject(const KelData& value)
{
    return static_cast<KelProbeObject*>(value.getPtr());
}

// Without KEL_DEBUG the body is empty, which is why the parameters are marked as possibly unused.
// A missing member then shows only as the null that getMemberFromIndex returns.
void reportMissingMember([[maybe_unused]] KelMetaObject* meta, [[maybe_unused]] long index)
{
#ifdef KEL_DEBUG
    KelString text;
    const char* className = meta ? meta->className().str() : "(none)";
    // getFieldName is asked only for an index within the class's fields, as the report also has to
    // work for a null class or a wild index.
    const bool inRange = meta && index >= 0 && index < meta->getFieldCount();
    KelAtom name = inRange ? meta->getFieldName(index) : KelAtom("(unknown)");
    text.format("KelObject::getMemberFromIndex() : class %s, field #%d, name %s not found.", className,
                static_cast<int>(index), name.str());
    KEL_ASSERT_MSG(false, static_cast<const char*>(text));
#endif
}

} // namespace

// --- construction and counting

KelObject::KelObject() : KelProbeObject(-1), fRefCount(KelProbeObject::isInline() ? 1 : 0)
{
}

// Nothing is taken from the source. A count says who holds one particular object, so the copy
// starts with its own: 1 if inline, 0 otherwise.
KelObject::KelObject(const KelObject&) : KelObject()
{
}

KelObject::~KelObject()
{
    // A counted object has to arrive here with a count of 0. decrementRefCount sees to that by
    // storing 0 before it deletes.
    if (!KelProbeObject::isInline())
        KEL_ASSERT(fRefCount == 0);
    // -1 means that the object has no chain. Otherwise the chain's records are freed here, which
    // also gives up the holds they have on their mappers.
    if (fConnectionId != -1) {
        KelProbeClientActiveGuard own(false);
        KelConnectionList::removeAllConnections(fConnectionId);
        fConnectionId = -1;
    }
}

// Assignment passes through the KelProbeObject part and leaves fRefCount alone, because the
// holders of the target stay the same whatever value it takes.
KelObject& KelObject::operator=(const KelObject& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this)
        KelProbeObject::operator=(other);
    return *this;
}

unsigned long KelObject::getRefCount() const
{
    return fRefCount;
}

// Storing 0 here does not delete the object, and a later decrementRefCount finds 0 and does not
// delete it either.
void KelObject::setRefCount(unsigned long count)
{
    fRefCount = count;
}

unsigned long KelObject::incrementRefCount()
{
    return ++fRefCount;
}

unsigned long KelObject::decrementRefCount()
{
    // An inline object is part of something else and must never be deleted by its count, so the
    // count stops at 1. Starting at 1, one increment and two decrements give 2, 1 and 1.
    if (KelProbeObject::isInline()) {
        if (fRefCount > 1)
            --fRefCount;
        return fRefCount;
    }
    // A fresh object that is not inline starts at 0. Letting go of one that nobody has counted
    // neither wraps the unsigned count nor deletes the object.
    if (fRefCount == 0)
        return 0;
    if (fRefCount > 1)
        return --fRefCount;
    // The destructor asserts a count of 0, so it is stored before the delete. After the delete no
    // member may be touched, hence the literal result.
    fRefCount = 0;
    delete this;
    return 0;
}

// --- members and functions

long KelObject::getIndexFromFieldName(const KelAtom& name)
{
    // -1 stands both for an unknown name and for a class without a meta object; callers test for a
    // negative index.
    KelMetaObject* meta = kelGetMetaObject();
    return meta ? meta->getFieldIndex(name) : -1;
}

long KelObject::getIndexFromFunctionName(const KelAtom& name)
{
    KelMetaObject* meta = kelGetMetaObject();
    return meta ? meta->getFunctionIndex(name) : -1;
}

KelProbeObject* KelObject::getMemberFromIndex(long index)
{
    // Index 0 is the object itself, so the field calls below also work on the whole object when
    // given 0. Code that walks the members must start at 1, or it would come back to the same
    // object.
    if (index == 0)
        return this;
    KelMetaObject* meta = kelGetMetaObject();
    KelProbeObject* member = kelGetMemberFromIndex(this, meta, index);
    if (!member)
        reportMissingMember(meta, index);
    return member;
}

KelProbeObject* KelObject::getMemberFromName(const KelAtom& name)
{
    // An unknown name ends here with null and does not reach getMemberFromIndex, so it raises no
    // debug assertion as an index without a member does.
    long index = getIndexFromFieldName(name);
    return index < 0 ? nullptr : getMemberFromIndex(index);
}

// With index 0 the value goes to the object's own setKelData. A missing member makes the call do
// nothing.
void KelObject::setField(long index, const KelData& value)
{
    if (KelProbeObject* member = getMemberFromIndex(index))
        member->setKelData(value);
}

void KelObject::setFieldByName(const KelAtom& name, const KelData& value)
{
    long index = getIndexFromFieldName(name);
    if (index >= 0)
        setField(index, value);
}

// The returned member tells whether the value was filled in: on null, the caller's value has not
// been touched.
KelProbeObject* KelObject::getField(long index, KelData& value)
{
    KelProbeObject* member = getMemberFromIndex(index);
    if (member)
        member->getKelData(value);
    return member;
}

KelData KelObject::getFieldByName(const KelAtom& name)
{
    KelData value;
    long index = getIndexFromFieldName(name);
    // An unknown name gives back a default-constructed value, which the caller cannot tell from a
    // field that holds the same.
    if (index >= 0)
        getField(index, value);
    return value;
}

bool KelObject::functionInvoke(long index, KelParameterList& parameters)
{
    return kelInvokeFunctionByIndex(this, kelGetMetaObject(), index, parameters);
}

bool KelObject::functionInvokeByName(const KelAtom& name, KelParameterList& parameters)
{
    long index = getIndexFromFunctionName(name);
    return index >= 0 && functionInvoke(index, parameters);
}

// The arguments are KelData pointers and must end with a null pointer of that type, since the loop
// has no other way to find the end. A null first argument makes an empty list.
bool KelObject::functionInvokeByNameWithParams(const KelAtom& name, KelData& result, KelData* argument, ...)
{
    long index = getIndexFromFunctionName(name);
    if (index < 0)
        return false;
    KelParameterList list;
    std::va_list more;
    va_start(more, argument);
    for (KelData* next = argument; next; next = va_arg(more, KelData*))
        list.push(nullptr, *next);
    // The arguments are in the list by now, so the variadic walk is closed before the function
    // runs and can throw.
    va_end(more);
    bool called = functionInvoke(index, list);
    // The result is fetched even when the call failed, so callers have to look at the returned
    // flag before using it.
    list.getReturnValue(result);
    return called;
}

// Walks a dotted path through the types alone, without touching a member. For "a.b" the first
// round looks up "a", moves to the class of that field and leaves "b"; the second finds no dot,
// looks up "b" and returns true. The last field must have a meta object too, so a path ending in a
// field without one is not valid.
bool KelObject::isValidPath(const KelString& path)
{
    KelMetaObject* meta = kelGetMetaObject();
    if (!meta)
        return false;
    const char* text = path;
    std::string rest = text ? text : "";
    for (;;) {
        std::string::size_type dot = rest.find('.');
        // Without a dot the position is npos, and substr then takes the whole rest as the last
        // component.
        std::string component = rest.substr(0, dot);
        long index = meta->getFieldIndex(KelAtom(component.c_str()));
        if (index < 0)
            return false;
        meta = meta->getFieldTypeMetaObject(index);
        if (!meta)
            return false;
        if (dot == std::string::npos)
            return true;
        rest.erase(0, dot + 1);
    }
}

// --- field probes

long KelObject::addFieldProbe(long index, KelProbeCallback callback, KelProbeObject* listener, unsigned short mask)
{
    // The id returned belongs to the member's own probes, so removing the probe by id needs the
    // same field index. -1 means there is no such member.
    KelProbeObject* member = getMemberFromIndex(index);
    return member ? member->addProbe(callback, listener, mask) : -1;
}

void KelObject::removeFieldProbe(long index, long probeId)
{
    if (KelProbeObject* member = getMemberFromIndex(index))
        member->removeProbe(probeId);
}

bool KelObject::removeFieldProbe(long index, KelProbeCallback callback, KelProbeObject* listener)
{
    KelProbeObject* member = getMemberFromIndex(index);
    return member && member->removeProbe(callback, listener);
}

void KelObject::fireFieldProbe(long index)
{
    if (KelProbeObject* member = getMemberFromIndex(index))
        member->fireProbes();
}

long KelObject::getProbeID(long index) const
{
    // Index 0 goes straight to the base class. Through the general path below, the member would be
    // this object again, asked for the same index.
    if (index == 0)
        return KelProbeObject::getProbeID(0);
    KelProbeObject* member = const_cast<KelObject*>(this)->getMemberFromIndex(index);
    return member ? member->getProbeID(0) : -1;
}

// --- compression and dirty marks

KelProbeObjectScope KelObject::memberScope(KelProbeObjectScope scope)
{
    // Translates the scope for the step down to a member. kelScopeMembers becomes kelScopeObject
    // and stops there, while kelScopeMembersDeep and kelScopeDeep become kelScopeDeep and go on
    // into the member's own members.
    return scope == kelScopeMembersDeep || scope == kelScopeDeep ? kelScopeDeep : kelScopeObject;
}

void KelObject::turnProbesOff(KelProbeObjectScope scope)
{
    // The mark is set while the members are being walked, so a member that leads back to this
    // object ends here instead of recursing without end.
    if (inCompress())
        return;
    InCompressScope mark(*this);
    // Read before the base call, which may change the count. Two nested kelScopeDeep calls find 0
    // and then 1, so only the first reaches the members; turnProbesOn then finds 2 and then 1, and
    // only the last releases them.
    const bool outermost = compressCount() == 0;
    KelProbeObject::turnProbesOff(scope);
    if (!reachesMembers(scope, outermost))
        return;
    for (KelProbeMemberIterator member(*this); !member.isDone(); member.next()) {
        if (KelProbeObject* current = member.getCurrent())
            current->turnProbesOff(memberScope(scope));
    }
}

void KelObject::turnProbesOn(bool fire, KelProbeObjectScope scope)
{
    if (inCompress())
        return;
    InCompressScope mark(*this);
    // Every member is released, and then the object, whatever a listener
    // throws; the first exception goes on afterwards.
    std::exception_ptr failure;
    // The count is still the one before the release, so 1 marks the call that ends the outermost
    // compression. Members are released first and the object last, the reverse of turnProbesOff.
    if (reachesMembers(scope, compressCount() == 1)) {
        for (KelProbeMemberIterator member(*this); !member.isDone(); member.next()) {
            KelProbeObject* current = member.getCurrent();
            if (!current)
                continue;
            // The exception is caught per member, so that one throwing listener does not leave the
            // members after it turned off.
            try {
                current->turnProbesOn(fire, memberScope(scope));
            } catch (...) {
                if (!failure)
                    failure = std::current_exception();
            }
        }
    }
    if (failure) {
        // The object must be released even after a member has failed. An exception from this call
        // is dropped, as the first one is about to be rethrown.
        try {
            KelProbeObject::turnProbesOn(fire, scope);
        } catch (...) {
        }
        std::rethrow_exception(failure);
    }
    KelProbeObject::turnProbesOn(fire, scope);
}

void KelObject::markClean(KelProbeObjectScope scope)
{
    KelProbeObject::markClean(scope);
    // kelScopeObject stops at the object's own mark; the other scopes go on to the members with
    // the scope that memberScope gives.
    if (scope == kelScopeObject)
        return;
    for (KelProbeMemberIterator member(*this); !member.isDone(); member.next()) {
        if (KelProbeObject* current = member.getCurrent())
            current->markClean(memberScope(scope));
    }
}

bool KelObject::objectHasChanged(KelProbeObjectScope scope)
{
    // The object's own mark is tested first, which spares the walk. Otherwise the first changed
    // member settles the answer.
    if (KelProbeObject::objectHasChanged(scope))
        return true;
    if (scope == kelScopeObject)
        return false;
    for (KelProbeMemberIterator member(*this); !member.isDone(); member.next()) {
        KelProbeObject* current = member.getCurrent();
        if (current && current->objectHasChanged(memberScope(scope)))
            return true;
    }
    return false;
}

// --- value

KelData& KelObject::getKelData(KelData& value) const
{
    // Storing anew would release the value's count on this object first.
    if (value.getType() == kelObjectType && value.getPtr() == this)
        return value;
    // The address goes into the first of two 32-bit words, with the second set to 0. That keeps a
    // pointer whole only where pointers are 32 bits wide, which the size assertion on the
    // connection record requires as well.
    value.setTypeValue(kelObjectType,
                       KelUnion { static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(this)), 0 });
    return value;
}

void KelObject::setKelData(const KelData& value)
{
    // A value that yields no object leaves this one unchanged.
    if (KelProbeObject* object = value)
        setEqualTo(*object);
}

bool KelObject::isPrimitive() const
{
    return false;
}

// Installed as the conversion of the object type's row. Boolean tells whether an object is held,
// text goes through the general conversion, and any other type gets the pointer word itself.
void KelObject::convertKelObject(const KelData& from, KelType to, KelData& into)
{
    KelProbeObject* object = heldObject(from);
    if (to == kelBooleanType) {
        into = object != nullptr;
        return;
    }
    // A text is made of the value, never of the pointer word.
    if (to == kelStringType) {
        KelData::doConvert(from, to, into);
        return;
    }
    into.setTypeValue(to, KelUnion { from.words().fWord0, 0 });
    // An object value counts through its own duplicate hook.
    if (object && to != kelObjectType)
        object->incrementRefCount();
}

void KelObject::loadIfNecessary(KelProbeObject* object)
{
    // Once the object counts as loaded this does nothing, so values may call it freely. An object
    // that is not persistent is never fetched.
    if (object && object->isPersistent() && !object->isLoaded())
        object->refresh();
}

// --- properties

KelTable& KelObject::getProperties(bool)
{
    // A new table is made on each call and the object keeps no pointer to it, so entries put into
    // it do not appear in the next one.
    return *new KelTable(4, false, false);
}

void KelObject::setProperties(KelTable&, bool)
{
}

bool KelObject::setProperty(const KelAtom&, KelData&, bool)
{
    return true;
}

// --- persistence

KelDataSource* KelObject::getDataSource()
{
    return isPersistent() ? KelDataSource::getDataSource(*this) : nullptr;
}

long KelObject::dbGetId()
{
    KelDataSource* source = getDataSource();
    KelDBDataMgr* manager = source ? source->getDataMgr() : nullptr;
    // -1 covers an object that is not persistent, one without a data source and a source without a
    // data manager.
    return manager ? manager->getId(this) : -1;
}

// With a data manager, the object is written and then marked clean together with its members. The
// mark comes second, so an exception from the manager leaves the changes still marked.
void KelObject::update(KelDataSource* source)
{
    if (!source)
        return;
    if (KelDBDataMgr* manager = source->getDataMgr()) {
        manager->update(this);
        markClean(kelScopeDeep);
        return;
    }
    // Called directly with a source that has no manager, this goes to update(), then _update(),
    // and back here with the same object. tUpdating now names it, and the round ends.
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
    // Must be in place before the call below; without it, a source that has no manager would send
    // update and _update round in circles.
    UpdatingScope running(this);
    update(KelDataSource::getDataSource(*this));
}

void KelObject::refresh()
{
    _refresh();
}

void KelObject::_refresh()
{
    // Read before getObject, because loading may change the answer. The connection further down is
    // made only by the refresh that found the object not loaded.
    const bool wasLoaded = isLoaded();
    KelDataSource* source = KelDataSource::getDataSource(*this);
    if (source && isPersistent())
        source->getObject(this, dbGetId());
    if (wasLoaded)
        return;
    KelMetaObject* meta = kelGetMetaObject();
    if (!meta)
        return;
    // Looks for a connection of the class to itself. With -1 there is none, and the object is
    // loaded without a view mapper.
    long connection = meta->getConnectionToClass(meta->className());
    if (connection != -1)
        connect(meta->getConnectionName(connection));
}

void KelObject::remove()
{
    // While simulating, the stored object is left alone, as it is in the update path without a
    // data manager.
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

// --- connections to views

KelObjectViewMapper* KelObject::connectObjects(KelMetaObject* meta, const KelAtom& connection, KelObject* first,
                                               KelObject* second, KelMetaObject* secondMeta)
{
    // Null means that no connection was made: no class, no such control, or an interactor type
    // that takes no mapper. Nothing has been changed on either object by then.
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
    // The connection may carry stored properties for the mapper. They are applied before the
    // probes go in, so the mapper is set up by the time it can be called.
    KelTable* stored = local ? static_cast<KelTable*>(local->getIfExists(mapperKey)) : nullptr;
    if (stored)
        mapper->setProperties(*stored, nullptr, false);
    mapper->insertProbes(first, second);
    mapper->setPropertyTable(meta->getClassPropertyList(), secondMeta ? secondMeta->getClassPropertyList() : nullptr);

    try {
        // The new record becomes the head of the object's chain and links to the old one, so the
        // returned id has to be stored. addConnection throws when the pool is full, and the probes
        // already inserted are then taken out again.
        first->fConnectionId = KelConnectionList::addConnection(first->fConnectionId, mapper);
    } catch (...) {
        mapper->removeProbes(first, second);
        throw;
    }
    // An object connected to itself needs one record only; a second would put the same mapper in
    // its chain twice.
    if (second == first)
        return mapper;
    try {
        second->fConnectionId = KelConnectionList::addConnection(second->fConnectionId, mapper);
    } catch (...) {
        first->fConnectionId = KelConnectionList::removeFirst(first->fConnectionId);
        throw;
    }
    return mapper;
}

KelObjectViewMapper* KelObject::connect(const KelAtom& connection, KelObject* other)
{
    // Without a second object the connection joins the object to itself, which connectObjects
    // handles with a single record.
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

// The two flags choose whether dialogs are closed and the chain released. A persistent object is
// detached from its data manager whatever they say.
void KelObject::disconnect(bool closeDialogs, bool removeConnections)
{
    if (closeDialogs)
        closeAllDialogs();
    if (removeConnections && fConnectionId != -1) {
        {
            KelProbeClientActiveGuard own(false);
            KelConnectionList::removeAllConnections(fConnectionId);
        }
        // The ids of freed slots are handed out again, so a kept id could later lead into another
        // object's chain, and the destructor would release that.
        fConnectionId = -1;
    }
    if (!isPersistent())
        return;
    KelDataSource* source = KelDataSource::getDataSource(*this);
    if (KelDBDataMgr* manager = source ? source->getDataMgr() : nullptr)
        manager->detach(this);
    // Cleared after detach, so the manager still sees the object with its persistent information.
    setPersistentInfo(0);
}

void KelObject::disconnect(KelObjectViewMapper* mapper, KelObject* other)
{
    // Takes out the probes only. The record stays in the chain and keeps its hold on the mapper
    // until the chain is released.
    if (mapper)
        mapper->removeProbes(this, other);
}

void KelObject::closeAllDialogs()
{
    KelClient::disconnectFromAllClients(this);
}

// --- dialogs

namespace {

KelClient* clientFor(const KelDialogArg& arg)
{
    // A client named in the argument wins over the current one. The result is null when there is
    // neither, and callers have to test for it.
    return arg.fClient ? arg.fClient : KelClient::fCurrentClient;
}

} // namespace

KelDialog* KelObject::createDialog(KelDialogArg& arg)
{
    KelClient* client = clientFor(arg);
    return client ? client->createDialog(this, arg) : nullptr;
}

KelDialog* KelObject::createDialog()
{
    // Goes through the other overload, so the client is chosen in the same way as for an explicit
    // argument.
    KelDialogArg arg(getDefaultView(kelMFCDialogType));
    return createDialog(arg);
}

KelDialogReason KelObject::createDialogWait(KelDialogArg& arg)
{
    KelClient* client = clientFor(arg);
    // Without a client no dialog can run, and the caller gets kelCreateFailed in place of a reason
    // from the user.
    return client ? client->createDialogWait(this, arg) : kelCreateFailed;
}

KelAtom& KelObject::getDefaultView(KelDialogType type)
{
    // One atom serves all objects, and the reference returned points to it. The next call, for any
    // object, overwrites it, so a caller that needs the name for longer must copy it.
    static KelAtom view;
    view = KelMetaObject::getDefaultClassView(getClassName(), kelViewInteractorType, false, type, true);
    if (view == KEL_NIL_ATOM)
        view = KelAtom("KelObject Editor");
    return view;
}

// --- KelProbeMemberIterator

KelProbeMemberIterator::KelProbeMemberIterator(KelObject& object) : fObject(&object)
{
    KelMetaObject* meta = object.kelGetMetaObject();
    // The count is taken once, at construction, and includes index 0. With a count of 4 the walk
    // visits 1, 2 and 3; a class without a meta object gives 0 and nothing to visit.
    fCount = meta ? meta->getFieldCount() : 0;
    fPosition = 1;
}

KelProbeMemberIterator::~KelProbeMemberIterator() = default;

void KelProbeMemberIterator::reset()
{
    fPosition = 1;
}

void* KelProbeMemberIterator::getLowLevelCurrent()
{
    return getCurrent();
}

long KelProbeMemberIterator::countItems()
{
    // This is the field count with index 0 included, so it is one more than the number of
    // positions the walk visits.
    return fCount;
}

KelProbeObject* KelProbeMemberIterator::getCurrent()
{
    // Null is returned past the end, but also for a position whose member is missing. Loops
    // therefore end on isDone and test the pointer separately.
    if (fPosition < 1 || fPosition >= fCount)
        return nullptr;
    return fObject->getMemberFromIndex(static_cast<short>(fPosition));
}

KelProbeObject* KelProbeMemberIterator::operator->()
{
    return getCurrent();
}

// --- the hooks in the core, installed as the library loads and put back as
// it unloads

namespace {

// Serves as both the plain and the deep duplicate hook, so a deep copy of a value shares the
// object and does not clone it.
void countHeldObject(KelData& value)
{
    if (KelProbeObject* object = heldObject(value))
        object->incrementRefCount();
}

// The value lets go of the object before the object may go.
void releaseHeldObject(KelData& value)
{
    KelProbeObject* object = heldObject(value);
    if (!object)
        return;
    // The pointer was taken out beforehand, since it cannot be read from the value after this. The
    // decrement comes last because it may delete the object.
    value.makeNull();
    object->decrementRefCount();
}

KelClient* currentClient()
{
    // Read at each call, so the core follows changes of the current client instead of keeping the
    // one from load time.
    return KelClient::fCurrentClient;
}

struct CoreHooks {
    // A copy of the whole row, not a reference, so it keeps the old hooks while the live row is
    // overwritten.
    KelDataTypeInfo fObjectRow;
    KelData::ObjectHook fLoadIfNecessary;
    KelClient* (*fGetCurrentClient)();
    void (*fNSRemoveAll)(KelNSListBase*, void*);
};
// Filled while the library loads, ahead of ordinary run-time initializers. Its own initial value
// has to be a constant, or a later initialization would wipe the saved hooks.
CoreHooks gSavedHooks {};

// After the library's entry, before its classes register.
__attribute__((constructor(TW_PRIORITY_LIBRARY_ENTRY + 10), used)) void installObjectHooks()
{
    KelDataTypeInfo& row = KelDataTypeInfo::typeInfoFromType(kelObjectType);
    // Everything is saved before the first write. The row is a reference into the live table, so a
    // save made later would pick up the new hooks and unloading would put those back.
    gSavedHooks = { row, KelData::fLoadIfNecessary, KelProbeObject::fGetCurrentClient, KelProbeObject::fNSRemoveAll };
    row.fDuplicate = &countHeldObject;
    row.fDeepDuplicate = &countHeldObject;
    row.fDelete = &releaseHeldObject;
    row.fDeepDelete = &releaseHeldObject;
    row.fConvert = &KelObject::convertKelObject;
    KelData::fLoadIfNecessary = &KelObject::loadIfNecessary;
    KelProbeObject::fGetCurrentClient = &currentClient;
    KelProbeObject::fNSRemoveAll = &KelClient::removeAllNSObj;
}

__attribute__((destructor(TW_PRIORITY_LIBRARY_ENTRY + 10), used)) void removeObjectHooks()
{
    // The whole row goes back at once, so no pointer into this library stays behind in it.
    KelDataTypeInfo::typeInfoFromType(kelObjectType) = gSavedHooks.fObjectRow;
    KelData::fLoadIfNecessary = gSavedHooks.fLoadIfNecessary;
    KelProbeObject::fGetCurrentClient = gSavedHooks.fGetCurrentClient;
    KelProbeObject::fNSRemoveAll = gSavedHooks.fNSRemoveAll;
}

} // namespace

// ==== class glue: KelObject publishes getFieldByName

KEL_BND()

KEL_FNOFT_H(KelObject)
KEL_FNOFT_V(KelObject, KelData, (const KelAtom&), 0)
KEL_FNOFT_T(KelObject)
KEL_FNOFT_E(KelObject, getFieldByName, kelAdapter)
KEL_FNOFT_ET(KelObject)
KEL_FNOPT_H(KelObject, KelProbeObject, 1)
KEL_FNOPT_E(KelObject, 0)
KEL_FNOPT_T(KelObject)
KEL_FIOFT_H(KelObject)
KEL_FIOFT_T(KelObject)
KEL_FIOFT_ET(KelObject)
KEL_FIOPT_H(KelObject, KelProbeObject, 0)
KEL_FIOPT_T(KelObject)

KEL_CTC(KelObject, 0, KEL_OBJECT)
KEL_CREATE(KelObject)
KEL_GET_MO(KelObject)
