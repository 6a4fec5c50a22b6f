// The root object's behaviour: inline detection through a per-thread record
// of the latest allocations, change marks and compression, and the hand-over
// of a change to the application's thread. A posted change names its object
// by a bare pointer, so every post is registered and an object that dies
// withdraws its own; a message is acted on only while its registration lasts.
#include "probeobj.hpp"

#include "keldata.hpp"

#include "atom.hpp"
#include "classregister.hpp"
#include "kelclass.hpp"
#include "kelcoredata.hpp"
#include "keldebug.hpp"
#include "kelmessages.hpp"
#include "nslist.hpp"
#include "signal.hpp"

#include <platform/afx_module.hpp>
#include <platform/kernel.hpp>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <new>
#include <unordered_map>

KelClient* kelDefaultGetCurrentClient()
{
    return nullptr;
}

void kelDefaultNSRemoveAll(KelNSListBase*, void*)
{
}

KelClient* (*KelProbeObject::fGetCurrentClient)() = &kelDefaultGetCurrentClient;
void (*KelProbeObject::fNSRemoveAll)(KelNSListBase*, void*) = &kelDefaultNSRemoveAll;
[[gnu::tls_model("initial-exec")]] constinit thread_local bool KelProbeObject::fProbeClientIsActive = false;

void KelProbeObject::removeAllClientNSObj(KelClient* client)
{
    KelNSListBase::removeClientFromAll(client);
}

namespace {

// The allocation record, one per thread: a new-expression constructs its
// object on the thread that allocated it, so another thread's allocations
// must never be paired with this thread's constructors. Entries wait only
// from an allocation to its object's construction, so few are ever pending;
// when the record is full the oldest, stale one gives way.
constexpr int kRecordDepth = 32;

struct AllocationRecord {
    void* fAddresses[kRecordDepth];
    int fCount;
};
// Every framework object's constructor reads it. The initial-exec model finds
// it at a fixed offset from the thread pointer, without the call a shared
// library's thread storage otherwise costs; the core is loaded with the
// program that links it, and when a library that links it is loaded later,
// the record fits the room the loader keeps for such storage.
[[gnu::tls_model("initial-exec")]] thread_local constinit AllocationRecord tRecord {};

void pushAllocation(void* address)
{
    if (tRecord.fCount == kRecordDepth) {
        for (int i = 1; i < kRecordDepth; ++i)
            tRecord.fAddresses[i - 1] = tRecord.fAddresses[i];
        --tRecord.fCount;
    }
    tRecord.fAddresses[tRecord.fCount++] = address;
}

bool popAllocation(const void* object)
{
    if (tRecord.fCount == 0 || tRecord.fAddresses[tRecord.fCount - 1] != object)
        return false;
    --tRecord.fCount;
    return true;
}

// A block freed before its object was built (a constructor argument threw)
// must not stay recorded: a later inline object at that address would pass
// for a heap object.
void forgetAllocation(const void* block)
{
    for (int i = tRecord.fCount - 1; i >= 0; --i) {
        if (tRecord.fAddresses[i] != block)
            continue;
        for (int j = i + 1; j < tRecord.fCount; ++j)
            tRecord.fAddresses[j - 1] = tRecord.fAddresses[j];
        --tRecord.fCount;
        return;
    }
}

// Posts of KEL_SYNC_PROBE_DATA that have not arrived yet, counted per object.
// The count of all of them spares a dying object the lock when none wait.
constinit std::atomic<long> gPendingPosts { 0 };
// Synchronised firings under way, each counted from before it takes its
// post until it ends.
constinit std::atomic<long> gSyncFirings { 0 };

class PendingPosts {
public:
    void add(const KelProbeObject* object)
    {
        std::lock_guard lock(fMutex);
        ++fCounts[object];
        ++gPendingPosts;
    }
    // Consumes one post of the object; false when none is registered.
    bool take(const KelProbeObject* object)
    {
        std::lock_guard lock(fMutex);
        auto found = fCounts.find(object);
        if (found == fCounts.end())
            return false;
        if (--found->second == 0)
            fCounts.erase(found);
        --gPendingPosts;
        return true;
    }
    void cancelAll(const KelProbeObject* object)
    {
        std::lock_guard lock(fMutex);
        auto found = fCounts.find(object);
        if (found == fCounts.end())
            return;
        gPendingPosts -= static_cast<long>(found->second);
        fCounts.erase(found);
    }

private:
    std::mutex fMutex;
    std::unordered_map<const KelProbeObject*, unsigned long> fCounts;
};

// Never destroyed: objects with posts still pending may die during static
// destruction and must find it.
PendingPosts& pendingPosts()
{
    static PendingPosts* posts = new PendingPosts;
    return *posts;
}

bool countsOnObject(KelProbeObjectScope scope)
{
    return scope != kelScopeMembers && scope != kelScopeMembersDeep;
}

} // namespace

KelProbeObject::KelProbeObject(long probeID) : fProbeID(probeID), fInline(!popAllocation(this))
{
}

KelProbeObject::KelProbeObject(const KelProbeObject&) : KelProbeObject(-1)
{
}

KelProbeObject& KelProbeObject::operator=(const KelProbeObject& other)
{
    if (&other != this)
        markChange();
    return *this;
}

KelProbeObject::~KelProbeObject()
{
    // Under the table's lock, which a synchronised firing holds from taking
    // its post to its end: that firing ends first, and none begins after.
    // Most objects never had a list and were never posted; they need it
    // not. Without a list there is nothing of the table to remove, and the
    // only thread that may touch a dying object without its owner's fault
    // is the application's, through a post: with none pending none can be
    // taken, and a firing that took one is counted until it ends (counted
    // before it takes the post, so posts are read first). The head is read
    // last, so that a list such a firing gave the object is seen. A list,
    // or a post, given to the object meanwhile would be its caller's use of
    // a dying object. Per-member lists are their owners', who remove them
    // in their own destructors.
    if (gPendingPosts.load() == 0 && gSyncFirings.load() == 0 && fProbeID == -1)
        return;
    KelProbeListController::Lock lock;
    if (gPendingPosts.load() != 0)
        pendingPosts().cancelAll(this);
    if (fProbeID != -1)
        KelProbeListController::removeAllProbes(fProbeID);
}

// Zero-filled. malloc takes the allocator's per-thread cache, which calloc
// passes by; the empty statement between keeps the compiler from folding
// malloc and the clear back into calloc.
void* KelProbeObject::operator new(std::size_t size)
{
    if (size == 0)
        size = 1;
    void* block = std::malloc(size);
    if (!block)
        throw std::bad_alloc();
    asm volatile("" : : "r"(block) : "memory");
    std::memset(block, 0, size);
    pushAllocation(block);
    return block;
}

void* KelProbeObject::operator new(std::size_t size, const char*, int)
{
    return operator new(size);
}

void KelProbeObject::operator delete(void* block)
{
    if (!block)
        return;
    // Built objects took their entry back: the record is mostly empty.
    if (tRecord.fCount != 0)
        forgetAllocation(block);
    std::free(block);
}

void KelProbeObject::operator delete(void* block, const char*, int)
{
    operator delete(block);
}

KelProbeObject* KelProbeObject::_kelCreateObject(const KelProbeObject* source)
{
    return source ? new KelProbeObject(*source) : new KelProbeObject(-1);
}

KelProbeObject* KelProbeObject::createFromName(const KelAtom& className, KelProbeObject* source)
{
    return KelMetaObject::createFromName(className, source);
}

HRESULT KelProbeObject::QueryInterface(REFIID iid, void** object)
{
    if (!IsEqualGUID(iid, IID_IUnknown))
        return E_NOINTERFACE;
    if (!object)
        return E_POINTER;
    *object = static_cast<IUnknown*>(this);
    AddRef();
    return S_OK;
}

ULONG KelProbeObject::AddRef()
{
    return incrementRefCount();
}

ULONG KelProbeObject::Release()
{
    return decrementRefCount();
}

void KelProbeObject::setEqualTo(const KelProbeObject&)
{
}

const KelAtom& KelProbeObject::getClassName() const
{
    // One per thread: the name is answered by reference, and objects of
    // other classes asked on other threads must not overwrite it meanwhile.
    thread_local KelAtom className;
    KelMetaObject* meta = kelGetMetaObject();
    className = meta ? meta->className() : KEL_NIL_ATOM;
    return className;
}

bool KelProbeObject::isA(const KelAtom& className)
{
    KelMetaObject* meta = kelGetMetaObject();
    return meta && meta->isA(className);
}

bool KelProbeObject::inheritsFrom(const KelAtom& className)
{
    KelMetaObject* meta = kelGetMetaObject();
    return meta && meta->inheritsFrom(className);
}

void KelProbeObject::turnProbesOff(KelProbeObjectScope scope)
{
    if (fCompressCount == 0)
        fCompressChanged = 0;
    if (!countsOnObject(scope))
        return;
    KEL_ASSERT_MSG(fCompressCount < 15, "Probe compression capacity exceeded.");
    // Wrapping to 0 would let the probes fire in the middle of the run.
    if (fCompressCount == 15)
        return;
    ++fCompressCount;
    KelProbeListController::Lock lock;
    KelProbeListController::setCompressCount(getProbeID(0), fCompressCount);
}

void KelProbeObject::turnProbesOn(bool fire, KelProbeObjectScope scope)
{
    if (!countsOnObject(scope))
        return;
    KEL_ASSERT_MSG(fCompressCount>0, "Mismatched compression of probes.");
    if (fCompressCount == 0)
        return;
    --fCompressCount;
    {
        KelProbeListController::Lock lock;
        if (!hasProbes())
            return;
        KelProbeListController::setCompressCount(getProbeID(0), fCompressCount);
    }
    if (fCompressCount == 0 && fire && fCompressChanged)
        fireProbes();
}

KelData& KelProbeObject::getKelData(KelData& value) const
{
    value = this;
    return value;
}

void KelProbeObject::setKelData(const KelData&)
{
}

KelProbeObject* KelProbeObject::copy() const
{
    KelMetaObject* meta = kelGetMetaObject();
    return meta ? meta->create(const_cast<KelProbeObject*>(this)) : nullptr;
}

void KelProbeObject::markClean(KelProbeObjectScope)
{
    fChanged = 0;
}

bool KelProbeObject::objectHasChanged(KelProbeObjectScope)
{
    return fChanged;
}

void KelProbeObject::refresh()
{
    KEL_ASSERT_MSG(false, "This class has no data to refresh.");
}

bool KelProbeObject::isIndirect() const
{
    return false;
}

bool KelProbeObject::isPrimitive() const
{
    return true;
}

bool KelProbeObject::isInline() const
{
    return fInline;
}

unsigned long KelProbeObject::getRefCount() const
{
    return 0;
}

unsigned long KelProbeObject::incrementRefCount()
{
    return 0;
}

unsigned long KelProbeObject::decrementRefCount()
{
    return 0;
}

void KelProbeObject::setRefCount(unsigned long)
{
}

bool KelProbeObject::syncData()
{
    CWinApp* app = AfxGetApp();
    if (!app) {
        fireProbes();
        return true;
    }
    // Registered before the post, so that the message cannot arrive first.
    pendingPosts().add(this);
    if (KEL_SYNC_PROBE_DATA != 0
        && PostThreadMessage(app->m_nThreadID, KEL_SYNC_PROBE_DATA, 0,
                             reinterpret_cast<LPARAM>(this))) {
        return true;
    }
    const DWORD error = KEL_SYNC_PROBE_DATA != 0 ? GetLastError() : ERROR_INVALID_PARAMETER;
    pendingPosts().take(this);
    if (GetCurrentThreadId() == app->m_nThreadID) {
        fireProbes();
        return true;
    }
    char text[160];
    std::snprintf(text, sizeof text,
                  "KelProbeObject::syncData: the change of 0x%08x could not be posted to the "
                  "application's thread (error %lu).\n",
                  static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(this)), error);
    OutputDebugString(text);
    [[maybe_unused]] const bool posted = false;
    KEL_ASSERT_MSG(posted, "The change could not be posted to the application's thread.");
    return false;
}

void KelProbeObject::deleteSynchronised()
{
    // Without a pending post or a synchronised firing under way none can
    // reach the object. A firing counts itself before it takes its post.
    if (gPendingPosts.load() == 0 && gSyncFirings.load() == 0) {
        delete this;
        return;
    }
    KelProbeListController::Lock lock;
    pendingPosts().cancelAll(this);
    delete this;
}

bool KelProbeObject::dispatchSyncData(const MSG& message, bool fire)
{
    if (message.hwnd || KEL_SYNC_PROBE_DATA == 0 || message.message != KEL_SYNC_PROBE_DATA
        || message.lParam == 0)
        return false;
    auto* object = reinterpret_cast<KelProbeObject*>(message.lParam);
    // Taken and fired under the table's lock, which a dying object takes
    // before it withdraws its posts: an object whose deletion has begun is
    // never reached.
    KelProbeListController::Lock lock;
    struct Firing {
        Firing() { ++gSyncFirings; }
        ~Firing() { --gSyncFirings; }
    } firing;
    if (pendingPosts().take(object) && fire)
        object->fireProbes();
    return true;
}

void KelProbeObject::clearCompressChanged()
{
    fCompressChanged = 0;
}

bool KelProbeObject::controlsConcurrency() const
{
    return false;
}

bool KelProbeObject::resolveConcurrencyConflict(KelConcurrencyInfo&) const
{
    return false;
}

void KelProbeObject::setProbeID(long id)
{
    fProbeID = id;
}

unsigned short KelProbeObject::compressCount() const
{
    return fCompressCount;
}

void KelProbeObject::compressLock(bool on)
{
    fCompressLock = on;
}

bool KelProbeObject::compressLock() const
{
    return fCompressLock;
}

// The head is read, changed and written back under the table's lock, as one
// step: another thread's change of the same list between them would be lost,
// or would link a slot it has freed.
long KelProbeObject::addProbe(KelProbeCallback callback, KelProbeObject* listener,
                              unsigned short value)
{
    KelProbeListController::Lock lock;
    long head = KelProbeListController::addProbe(getProbeID(0), callback, listener, value);
    setProbeID(head);
    return head;
}

bool KelProbeObject::removeProbe(KelProbeCallback callback, KelProbeObject* listener)
{
    KelProbeListController::Lock lock;
    if (!hasProbes())
        return false;
    long head = KelProbeListController::removeProbe(getProbeID(0), callback, listener);
    if (head == -2)
        return false;
    setProbeID(head);
    return true;
}

void KelProbeObject::removeProbe(long entry)
{
    KelProbeListController::Lock lock;
    if (hasProbes())
        setProbeID(KelProbeListController::removeProbe(getProbeID(0), entry));
}

KelProbeCompressor::KelProbeCompressor(KelProbeObject& object, KelProbeObjectScope scope,
                                       bool fire)
    : fObject(object), fScope(scope), fFire(fire), fExceptionsInFlight(std::uncaught_exceptions())
{
    fObject.turnProbesOff(fScope);
}

KelProbeCompressor::~KelProbeCompressor() noexcept(false)
{
    if (std::uncaught_exceptions() == fExceptionsInFlight) {
        fObject.turnProbesOn(fFire, fScope);
        return;
    }
    try {
        fObject.turnProbesOn(fFire, fScope);
    } catch (...) {
    }
}

KelPropertySheetCompressor::KelPropertySheetCompressor()
{
    KelCoreData::getcompressPropertySheet()();
}

KelPropertySheetCompressor::~KelPropertySheetCompressor()
{
    KelCoreData::getdecompressPropertySheet()();
}

KelProbe::KelProbe(KelSignal& signal) : fSignal(signal), fExceptionsInFlight(std::uncaught_exceptions()) { }

KelProbe::~KelProbe() noexcept(false)
{
    if (std::uncaught_exceptions() == fExceptionsInFlight) {
        fSignal.fireProbes();
        return;
    }
    try {
        fSignal.fireProbes();
    } catch (...) {
    }
}

void KelProbeIDTable::initialize(int count)
{
    if (fProbeIDs || count <= 0)
        return;
    fProbeIDs = std::make_unique<long[]>(count);
    for (int i = 0; i < count; ++i)
        fProbeIDs[i] = -1;
}

long KelProbeIDTable::addProbe(long index, KelProbeCallback callback, KelProbeObject* listener,
                               unsigned short value)
{
    KelProbeListController::Lock lock;
    fProbeIDs[index] = KelProbeListController::addProbe(fProbeIDs[index], callback, listener, value);
    return fProbeIDs[index];
}

long KelProbeIDTable::removeProbe(long index, long entry)
{
    KelProbeListController::Lock lock;
    if (fProbeIDs[index] != -1)
        fProbeIDs[index] = KelProbeListController::removeProbe(fProbeIDs[index], entry);
    return fProbeIDs[index];
}

bool KelProbeIDTable::removeProbe(long index, KelProbeCallback callback, KelProbeObject* listener)
{
    KelProbeListController::Lock lock;
    if (fProbeIDs[index] == -1)
        return false;
    long head = KelProbeListController::removeProbe(fProbeIDs[index], callback, listener);
    if (head == -2)
        return false;
    fProbeIDs[index] = head;
    return true;
}

void KelProbeIDTable::removeAllProbes(long index)
{
    KelProbeListController::Lock lock;
    if (fProbeIDs[index] != -1)
        KelProbeListController::removeAllProbes(fProbeIDs[index]);
    fProbeIDs[index] = -1;
}

void KelProbeIDTable::fireProbes(long index, KelProbeObject* changed)
{
    KelProbeListController::Lock lock;
    if (fProbeIDs[index] != -1)
        KelProbeListController::fireProbes(fProbeIDs[index], changed, index);
}
