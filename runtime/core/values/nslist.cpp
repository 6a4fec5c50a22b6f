// Per-client keys, the lists' lock and the registry of lists. The registry is
// walked when a client ends; it is guarded so that a list made or destroyed
// on another thread cannot disturb the walk.
#include "nslist.hpp"

#include "probeobj.hpp"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace {

struct Registry {
    std::recursive_mutex fMutex;
    std::vector<KelNSListBase*> fLists;
};

// Made by the first list, so it outlives every list of the libraries that
// load after this one.
Registry& registry()
{
    static Registry lists;
    return lists;
}

std::atomic<unsigned long> gRemovals { 0 };

// One look-up a thread remembers: the list, the key, the value found and
// the removal count it was found at.
struct Remembered {
    const KelNSListBase* fList;
    void* fObject;
    KelClient* fClient;
    void* fValue;
    unsigned long fRemovals;
};

// A few slots a thread, by the object's address: a selection touches three
// or four values of one array at a time.
constexpr std::size_t kRemembered = 16;
thread_local Remembered tRemembered[kRemembered];

Remembered& slotOf(const void* object)
{
    return tRemembered[(reinterpret_cast<std::uintptr_t>(object) >> 3) % kRemembered];
}

} // namespace

KelNSKey::KelNSKey(void* object, KelClient* client)
    : fObject(object), fClient(client ? client : KelProbeObject::fGetCurrentClient())
{
}

KelNSKey KelNSKey::exact(void* object, KelClient* client)
{
    KelNSKey key;
    key.fObject = object;
    key.fClient = client;
    return key;
}

KelNSListBase::KelNSListBase()
{
    InitializeCriticalSection(&fLock);
}

KelNSListBase::~KelNSListBase()
{
    leaveRegistry();
    DeleteCriticalSection(&fLock);
}

void KelNSListBase::joinRegistry()
{
    Registry& r = registry();
    std::lock_guard lock(r.fMutex);
    if (fRegistered)
        return;
    if (r.fLists.size() == r.fLists.capacity())
        r.fLists.reserve(r.fLists.size() + 8);
    r.fLists.push_back(this);
    fRegistered = true;
}

void KelNSListBase::leaveRegistry()
{
    Registry& r = registry();
    std::lock_guard lock(r.fMutex);
    if (!fRegistered)
        return;
    fRegistered = false;
    auto found = std::find(r.fLists.rbegin(), r.fLists.rend(), this);
    if (found != r.fLists.rend())
        r.fLists.erase(std::next(found).base());
}

void KelNSListBase::removeObject(void* object)
{
    Lock lock(*this);
    KelProbeObject::fNSRemoveAll(this, object);
    removeAllKeysOf(object);
}

void KelNSListBase::removeClientFromAll(KelClient* client)
{
    Registry& r = registry();
    std::lock_guard lock(r.fMutex);
    // Index by index: destroying a value may destroy a list on this thread.
    for (std::size_t i = r.fLists.size(); i-- > 0;) {
        if (i < r.fLists.size())
            r.fLists[i]->removeClient(client);
    }
}

KelProbeClientActiveGuard::KelProbeClientActiveGuard(bool value) : fSaved(KelProbeObject::fProbeClientIsActive)
{
    KelProbeObject::fProbeClientIsActive = value;
}

KelProbeClientActiveGuard::~KelProbeClientActiveGuard()
{
    KelProbeObject::fProbeClientIsActive = fSaved;
}

void* KelNSListBase::rememberedValue(const KelNSKey& key) const
{
    const Remembered& slot = slotOf(key.object());
    if (slot.fList != this || slot.fObject != key.object() || slot.fClient != key.client()
        || slot.fRemovals != removals())
        return nullptr;
    return slot.fValue;
}

void KelNSListBase::remember(const KelNSKey& key, void* value, unsigned long removals) const
{
    slotOf(key.object()) = Remembered { this, key.object(), key.client(), value, removals };
}

unsigned long KelNSListBase::removals()
{
    return gRemovals.load(std::memory_order_acquire);
}

void KelNSListBase::noteRemoval()
{
    gRemovals.fetch_add(1, std::memory_order_acq_rel);
}
