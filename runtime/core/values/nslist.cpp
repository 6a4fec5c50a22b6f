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

} // namespace

KelNSKey::KelNSKey(void* object, KelClient* client)
    : fObject(object), fClient(client ? client : KelProbeObject::fGetCurrentClient())
{
}

[[gnu::tls_model("initial-exec")]] constinit thread_local KelNSListBase::Remembered
    KelNSListBase::tRemembered[KelNSListBase::kRemembered] {};
constinit std::atomic<unsigned long> KelNSListBase::fRemovals { 0 };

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
