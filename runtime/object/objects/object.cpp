// KelObject and its member iterator, KelObject's class glue, and the hooks by
// which the core reaches the object layer: object values count the objects
// they hold, persistent objects load on demand, and per-client values follow
// the current client.
#include <object.hpp>

#include <arglist.hpp>
#include <calladapter.hpp>
#include <fielddesc.hpp>
#include <kelcoredata.hpp>
#include <keldebug.hpp>
#include <kelref.hpp>
#include <metaobj.hpp>
#include <objectregister.hpp>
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
    // fSaved is read in the initialiser list, before the body sets the mark. Read any later, it
    // would hold true and the destructor could not put the earlier state back.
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
    if (scope == kelScopeObject)
        return false;
    return scope == kelScopeMembers || scope == kelScopeMembersDeep || outermost;
}

// Does no type check of its own: the callers are hooks in the row of kelObjectType, so the value
// they pass is an object value, though its pointer may be null.
KelProbeObject* heldObject(const KelData& value)
{
    return static_cast<KelProbeObject*>(value.getPtr());
}

// The object whose connections its own destructor removes, on this thread.
// Its class did not disconnect it, so its members are gone by then, and the
// probes the connections put on them went with them: that they cannot be
// found is no fault.
thread_local const KelObject* tLosingItsMembers = nullptr;

void reportMissingMember([[maybe_unused]] KelMetaObject* meta, [[maybe_unused]] long index)
{
#ifdef KEL_DEBUG
    KelString text;
    const char* className = meta ? meta->className().str() : "(none)";
    // The name is looked up only for an index below the field count. SampleRecord counts 5
    // including the object itself, so index 5 is reported with the name (unknown).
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

// Delegates to the default constructor and reads nothing from the other object: the copy starts
// with its own count, 1 inline or 0 otherwise, and shares no connection with the original.
KelObject::KelObject(const KelObject&) : KelObject()
{
}

// Runs after the derived parts are destroyed, so nothing here may rely on a derived member.
// Connections are let go first, then the database row. An object that is not inline must arrive
// with a count of 0.
KelObject::~KelObject()
{
    if (!KelProbeObject::isInline())
        KEL_ASSERT(fRefCount == 0);
    if (fConnectionId != -1) {
        KelProbeClientActiveGuard own(false);
        // Releasing a connection can delete the object at its other end, whose destructor then
        // runs this same block inside this one. Saving and restoring the pointer keeps the outer
        // object marked once the inner one is done.
        const KelObject* outer = tLosingItsMembers;
        tLosingItsMembers = this;
        releaseConnections();
        tLosingItsMembers = outer;
    }
    // Freed while attached to a row (its class's destructor did not
    // disconnect it): its record must not keep naming it.
    if (isPersistent())
        disconnect(false, false);
}

KelObject& KelObject::operator=(const KelObject& other)
{
    // Holds back the probes of the object and its members at every depth until the copy is
    // complete. Assigning an object to itself copies nothing, so nothing is waiting to fire at the
    // end.
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this)
        KelProbeObject::operator=(other);
    return *this;
}

unsigned long KelObject::getRefCount() const
{
    return fRefCount;
}

void KelObject::setRefCount(unsigned long count)
{
    fRefCount = count;
}

unsigned long KelObject::incrementRefCount()
{
    return ++fRefCount;
}

// An inline object belongs to its scope or its enclosing object, so its count stops at 1 and it is
// not deleted here. For other objects, going from 1 to 0 deletes; a count already at 0 stays there
// and the object lives on, as a new object that nobody holds yet does.
unsigned long KelObject::decrementRefCount()
{
    if (KelProbeObject::isInline()) {
        if (fRefCount > 1)
            --fRefCount;
        return fRefCount;
    }
    if (fRefCount == 0)
        return 0;
    if (fRefCount > 1)
        return --fRefCount;
    // The count is zeroed before the deletion because the destructor asserts it. After the call no
    // member may be read, hence the literal 0 as the result.
    fRefCount = 0;
    deleteSynchronised();
    return 0;
}

// --- members and functions

long KelObject::getIndexFromFieldName(const KelAtom& name)
{
    // An object without a meta object gives -1, as an unknown name does, so callers need to test
    // for a negative index only.
    KelMetaObject* meta = kelGetMetaObject();
    return meta ? meta->getFieldIndex(name) : -1;
}

long KelObject::getIndexFromFunctionName(const KelAtom& name)
{
    KelMetaObject* meta = kelGetMetaObject();
    return meta ? meta->getFunctionIndex(name) : -1;
}

// Index 0 is the object itself and needs no meta object. A failed lookup is reported in debug
// builds, except while this object's own destructor releases its connections; either way the
// answer is null.
KelProbeObject* KelObject::getMemberFromIndex(long index)
{
    if (index == 0)
        return this;
    KelMetaObject* meta = kelGetMetaObject();
    KelProbeObject* member = kelGetMemberFromIndex(this, meta, index);
    if (!member && this != tLosingItsMembers)
        reportMissingMember(meta, index);
    return member;
}

KelProbeObject* KelObject::getMemberFromName(const KelAtom& name)
{
    // Stops at an unknown name, so asking for one gives null without the debug report that a wrong
    // index causes.
    long index = getIndexFromFieldName(name);
    return index < 0 ? nullptr : getMemberFromIndex(index);
}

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

KelProbeObject* KelObject::getField(long index, KelData& value)
{
    // When there is no such member, value keeps what the caller had in it; the returned pointer
    // tells the two cases apart.
    KelProbeObject* member = getMemberFromIndex(index);
    if (member)
        member->getKelData(value);
    return member;
}

KelData KelObject::getFieldByName(const KelAtom& name)
{
    KelData value;
    long index = getIndexFromFieldName(name);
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

bool KelObject::functionInvokeByNameWithParams(const KelAtom& name, KelData& result, KelData* argument, ...)
{
    long index = getIndexFromFunctionName(name);
    // An unknown name returns before result is touched. Once the function is found, result is
    // written from the list even if the call itself answers false.
    if (index < 0)
        return false;
    KelParameterList list;
    std::va_list more;
    va_start(more, argument);
    // The arguments end at the first null pointer. When argument itself is null, nothing is read
    // from the variable part, so a call without arguments needs just that one null.
    for (KelData* next = argument; next; next = va_arg(more, KelData*))
        list.push(nullptr, *next);
    va_end(more);
    bool called = functionInvoke(index, list);
    list.getReturnValue(result);
    return called;
}

bool KelObject::isValidPath(const KelString& path)
{
    // Walks the declared field types, not the objects: a path through a reference is valid even
    // while the reference is empty. For fPart.fCount the loop finds fPart, moves to its type, then
    // finds fCount there. An empty path or a trailing dot leaves an empty component, which names
    // no field.
    KelMetaObject* meta = kelGetMetaObject();
    if (!meta)
        return false;
    const char* text = path;
    std::string rest = text ? text : "";
    for (;;) {
        std::string::size_type dot = rest.find('.');
        std::string component = rest.substr(0, dot);
        long index = meta->getFieldIndex(KelAtom(component.c_str()));
        if (index < 0)
            return false;
        meta = meta->getFieldTypeMetaObject(index);
        if (!meta)
            return false;
        // Must come before the erase: with no dot left, dot + 1 would wrap round to 0 and the last
        // component would be tried again as a path of its own.
        if (dot == std::string::npos)
            return true;
        rest.erase(0, dot + 1);
    }
}

// --- field probes

long KelObject::addFieldProbe(long index, KelProbeCallback callback, KelProbeObject* listener, unsigned short mask)
{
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
    // Index 0 is answered by the base class from the object's own probes; a member is asked for
    // its own in the same way, with 0.
    if (index == 0)
        return KelProbeObject::getProbeID(0);
    KelProbeObject* member = const_cast<KelObject*>(this)->getMemberFromIndex(index);
    return member ? member->getProbeID(0) : -1;
}

// --- compression and dirty marks

KelProbeObjectScope KelObject::memberScope(KelProbeObjectScope scope)
{
    // Turns the scope given to an object into the one for its members. The two deep scopes go on
    // as kelScopeDeep and so reach every level; the others become kelScopeObject and stop at the
    // direct members.
    return scope == kelScopeMembersDeep || scope == kelScopeDeep ? kelScopeDeep : kelScopeObject;
}

void KelObject::turnProbesOff(KelProbeObjectScope scope)
{
    // Ends a cycle: if a member leads back to this object while the call is still running, the
    // second visit does nothing.
    if (inCompress())
        return;
    InCompressScope mark(*this);
    // Read before the base class raises the count. With two nested kelScopeDeep calls the counts
    // seen are 0 and 1, so the members are compressed once; turnProbesOn sees 2 and then 1 and
    // releases them at 1.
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
    // The count is still the one before release, so 1 means that this call ends the outermost
    // compression. Members come before the object, which makes the object's own probes fire last.
    if (reachesMembers(scope, compressCount() == 1)) {
        for (KelProbeMemberIterator member(*this); !member.isDone(); member.next()) {
            KelProbeObject* current = member.getCurrent();
            if (!current)
                continue;
            try {
                current->turnProbesOn(fire, memberScope(scope));
            } catch (...) {
                if (!failure)
                    failure = std::current_exception();
            }
        }
    }
    if (failure) {
        // The object has to be released here too, or it would stay compressed. An exception from
        // this step is dropped in favour of the first one, which is already saved.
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
    if (scope == kelScopeObject)
        return;
    for (KelProbeMemberIterator member(*this); !member.isDone(); member.next()) {
        if (KelProbeObject* current = member.getCurrent())
            current->markClean(memberScope(scope));
    }
}

bool KelObject::objectHasChanged(KelProbeObjectScope scope)
{
    // The object is asked first and the walk stops at the first changed member, so a clean object
    // costs the longest search.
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
    value.setTypeValue(kelObjectType,
                       KelUnion { static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(this)), 0 });
    return value;
}

void KelObject::setKelData(const KelData& value)
{
    // A value that holds no object converts to null and leaves this object as it was.
    if (KelProbeObject* object = value)
        setEqualTo(*object);
}

bool KelObject::isPrimitive() const
{
    return false;
}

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
    // Other target types receive the bare pointer word. Their values do not count the object by
    // themselves, so one count is added here, which whoever takes the value has to give back.
    into.setTypeValue(to, KelUnion { from.words().fWord0, 0 });
    // An object value counts through its own duplicate hook.
    if (object && to != kelObjectType)
        object->incrementRefCount();
}

void KelObject::loadIfNecessary(KelProbeObject* object)
{
    // Installed as the core's load hook. The loaded test keeps an object already in memory from
    // being read again, which would overwrite changes not yet written.
    if (object && object->isPersistent() && !object->isLoaded())
        object->refresh();
}

// --- properties

KelTable& KelObject::getProperties(bool)
{
    return *new KelTable(4, false, false);
}

void KelObject::setProperties(KelTable&, bool)
{
}

bool KelObject::setProperty(const KelAtom&, KelData&, bool)
{
    return true;
}

KelAtom& KelObject::getDefaultView(KelDialogType type)
{
    // One static atom serves every call and every object, so the returned reference shows the
    // result of the latest call. Copy the atom to keep it.
    static KelAtom view;
    view = KelMetaObject::getDefaultClassView(getClassName(), kelViewInteractorType, false, type, true);
    if (view == KEL_NIL_ATOM)
        view = KelAtom("KelObject Editor");
    return view;
}

// --- KelProbeMemberIterator

KelProbeMemberIterator::KelProbeMemberIterator(KelObject& object) : fObject(&object)
{
    // The count is taken once, here. It includes the object itself at index 0, which is why the
    // walk starts at 1: a count of 8 gives the members 1 to 7.
    KelMetaObject* meta = object.kelGetMetaObject();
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
    return fCount;
}

KelProbeObject* KelProbeMemberIterator::getCurrent()
{
    // Outside the walk the answer is null without asking the object, which would otherwise report
    // a missing member in debug builds.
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
    value.makeNull();
    object->decrementRefCount();
}

// What the core had before installObjectHooks: the whole row, not just the five entries replaced,
// so that restoring is a single assignment.
struct CoreHooks {
    KelDataTypeInfo fObjectRow;
    KelData::ObjectHook fLoadIfNecessary;
};
CoreHooks gSavedHooks {};

// After the library's entry, before its classes register.
__attribute__((constructor(TW_PRIORITY_LIBRARY_ENTRY + 10), used)) void installObjectHooks()
{
    KelDataTypeInfo& row = KelDataTypeInfo::typeInfoFromType(kelObjectType);
    // Has to precede the assignments below, since row is a reference into the core's table; saved
    // later, the copy would hold the new hooks.
    gSavedHooks = { row, KelData::fLoadIfNecessary };
    row.fDuplicate = &countHeldObject;
    // A deep copy of a value shares the object and counts it, exactly as a plain copy does; the
    // object is not duplicated.
    row.fDeepDuplicate = &countHeldObject;
    row.fDelete = &releaseHeldObject;
    row.fDeepDelete = &releaseHeldObject;
    row.fConvert = &KelObject::convertKelObject;
    KelData::fLoadIfNecessary = &KelObject::loadIfNecessary;
}

// Destructors with a priority run from the higher number to the lower, the reverse of
// constructors, so the hooks are taken out before teardown at the library entry's own priority.
__attribute__((destructor(TW_PRIORITY_LIBRARY_ENTRY + 10), used)) void removeObjectHooks()
{
    KelDataTypeInfo::typeInfoFromType(kelObjectType) = gSavedHooks.fObjectRow;
    KelData::fLoadIfNecessary = gSavedHooks.fLoadIfNecessary;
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
