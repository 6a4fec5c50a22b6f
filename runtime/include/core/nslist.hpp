// The storage behind per-client values: the key of one client's value of one
// object, and the base of every list that keeps such values. Each list has a
// lock of its own and a place in the process-wide registry, through which a
// client that ends takes its values out of every list at once.
#pragma once

#include "kelfwd.hpp"
#include "probeobj.hpp"

#include <platform/kernel.hpp>

#include <atomic>
#include <cstddef>
#include <cstdint>

class KelNSKey {
public:
    // Both words null.
    KelNSKey() = default;
    // A null client stands for the current one.
    KelNSKey(void* object, KelClient* client);
    // Exactly the pair given, also a null client: what is stored under no
    // client can be found again.
    static KelNSKey exact(void* object, KelClient* client)
    {
        KelNSKey key;
        key.fObject = object;
        key.fClient = client;
        return key;
    }

    void* object() const { return fObject; }
    KelClient* client() const { return fClient; }
    bool operator==(const KelNSKey& other) const = default;

private:
    void* fObject { nullptr };
    KelClient* fClient { nullptr };
};

// The client is not hashed, so that one object's values for all clients
// share one bucket.
struct KelNSKeyHash {
    std::size_t operator()(const KelNSKey& key) const
    {
        return static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(key.object()) >> 8);
    }
};

class KelNSListBase {
public:
    KelNSListBase();
    virtual ~KelNSListBase();
    KelNSListBase(const KelNSListBase&) = delete;
    KelNSListBase& operator=(const KelNSListBase&) = delete;

    // Removes and destroys every value of the client, of any object.
    virtual void removeClient(KelClient* client) = 0;
    // Removes and destroys the key's value; the caller holds the lock.
    virtual bool removeKey(KelNSKey& key) = 0;

    // Called by a per-client object as it dies: the object library's hook
    // removes its values for every live client, and whatever remains (the
    // values stored under no client, or under a client the hook no longer
    // lists) goes too, so that no value outlives its object and a new object
    // at the same address starts from its own default.
    void removeObject(void* object);

    // Calls removeClient on every registered list, the last registered first.
    static void removeClientFromAll(KelClient* client);

    // The lock, held for one scope.
    class Lock {
    public:
        explicit Lock(const KelNSListBase& list) : fList(list) { EnterCriticalSection(&fList.fLock); }
        ~Lock() { LeaveCriticalSection(&fList.fLock); }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        const KelNSListBase& fList;
    };

    // The value this thread last found for the key, in whichever list holds
    // it, while no value of any list has been removed since; null when the
    // thread remembers none. An object's values all live in the one list of
    // its class, so the key alone names the value, and a per-client object
    // finds it without asking for its list.
    static void* rememberedValueOf(const KelNSKey& key)
    {
        const Remembered& slot = slotOf(key.object());
        if (slot.fObject != key.object() || slot.fClient != key.client() || slot.fRemovals != removals()
            || !slot.fList)
            return nullptr;
        return slot.fValue;
    }

protected:
    // Each thread remembers its last look-ups, by list and key: a value
    // keeps its address until it is removed, so what was found holds until
    // any value of any list is removed. The slots and the count of removals
    // are the core's, so that every library counts the same removals; a
    // selection or an edit reads a few values many times over, so the slots
    // are read in place, at a fixed offset from the thread pointer.
    void* rememberedValue(const KelNSKey& key) const
    {
        const Remembered& slot = slotOf(key.object());
        if (slot.fList != this || slot.fObject != key.object() || slot.fClient != key.client()
            || slot.fRemovals != removals())
            return nullptr;
        return slot.fValue;
    }
    void remember(const KelNSKey& key, void* value, unsigned long removals) const
    {
        slotOf(key.object()) = Remembered { this, key.object(), key.client(), value, removals };
    }
    // Removals so far; read under the lock before a look-up that is to be
    // remembered.
    static unsigned long removals() { return fRemovals.load(std::memory_order_acquire); }
    // Called under the list's lock as values are removed, before they die.
    static void noteRemoval() { fRemovals.fetch_add(1, std::memory_order_acq_rel); }

    // Removes every value of the object, under any client; the caller holds
    // the lock.
    virtual void removeAllKeysOf(void* object) = 0;
    // A derived list calls this last as it is made, so that a client ending
    // meanwhile (on another thread) never reaches a half-made list.
    void joinRegistry();
    // A derived list calls this first as it dies, so that a client ending
    // meanwhile never reaches a half-destroyed list. Later calls do nothing.
    void leaveRegistry();

private:
    // One look-up a thread remembers: the list, the key, the value found and
    // the removal count it was found at.
    struct Remembered {
        const KelNSListBase* fList;
        void* fObject;
        KelClient* fClient;
        void* fValue;
        unsigned long fRemovals;
    };
    // A few slots a thread, by the object's address: a selection touches
    // three or four values of one array at a time.
    static constexpr std::size_t kRemembered = 16;
    [[gnu::tls_model("initial-exec")]] static constinit thread_local Remembered tRemembered[kRemembered];
    static constinit std::atomic<unsigned long> fRemovals;

    static Remembered& slotOf(const void* object)
    {
        return tRemembered[(reinterpret_cast<std::uintptr_t>(object) >> 3) % kRemembered];
    }

    mutable CRITICAL_SECTION fLock;
    bool fRegistered { false };
};

// Sets KelProbeObject::fProbeClientIsActive for its lifetime and restores
// the previous value, also when an exception passes.
class KelProbeClientActiveGuard {
public:
    explicit KelProbeClientActiveGuard(bool value) : fSaved(KelProbeObject::fProbeClientIsActive)
    {
        KelProbeObject::fProbeClientIsActive = value;
    }
    ~KelProbeClientActiveGuard() { KelProbeObject::fProbeClientIsActive = fSaved; }
    KelProbeClientActiveGuard(const KelProbeClientActiveGuard&) = delete;
    KelProbeClientActiveGuard& operator=(const KelProbeClientActiveGuard&) = delete;

private:
    bool fSaved;
};
