// The process's kernel objects as the platform's own areas see them: the
// counted object base, the table that turns objects into HANDLE numbers and
// back, and the one lock under which handles are looked up and waitable state
// changes. Threads, processes and message queues become waitable by deriving
// from KernelObject and calling wakeWaiters when they become signalled.
#pragma once

#include <platform/kernel.hpp>

#include <atomic>
#include <ctime>
#include <utility>

namespace tw::kernel {

// Everything a HANDLE names. The table holds one reference; a call that keeps
// an object beyond the lock takes one more. A destructor must not take the
// kernel lock.
class KernelObject {
public:
    virtual ~KernelObject() = default;

    // Waiting. All three are called with the kernel lock held.
    virtual bool isWaitable() const { return false; }
    virtual bool isSignalled(DWORD thread) const { return false; }
    // A wait of `thread` is satisfied by this object: take what it gives.
    virtual void acquire(DWORD thread) { }

    // False for objects that have a close call of their own (FindClose).
    virtual bool isClosedByCloseHandle() const { return true; }

    void addRef() { fRefs.fetch_add(1, std::memory_order_relaxed); }
    void release()
    {
        if (fRefs.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }

private:
    std::atomic<int> fRefs { 1 };
};

// One counted reference, released when it goes.
template <class T>
class ObjectRef {
public:
    ObjectRef() = default;
    explicit ObjectRef(T* adopted) : fObject(adopted) { }
    ObjectRef(ObjectRef&& other) noexcept : fObject(std::exchange(other.fObject, nullptr)) { }
    ObjectRef& operator=(ObjectRef&& other) noexcept
    {
        std::swap(fObject, other.fObject);
        return *this;
    }
    ObjectRef(const ObjectRef&) = delete;
    ObjectRef& operator=(const ObjectRef&) = delete;
    ~ObjectRef()
    {
        if (fObject)
            fObject->release();
    }

    T* get() const { return fObject; }
    T* operator->() const { return fObject; }
    explicit operator bool() const { return fObject != nullptr; }

private:
    T* fObject { nullptr };
};

// The kernel lock, held for the scope. It is not re-entrant.
class KernelLock {
public:
    KernelLock();
    ~KernelLock();
    KernelLock(const KernelLock&) = delete;
    KernelLock& operator=(const KernelLock&) = delete;
};

// Gives the object a handle, taking over the caller's reference. Null with
// ERROR_NOT_ENOUGH_MEMORY when the table is full (the object is released).
// Takes the kernel lock itself.
HANDLE insertObject(KernelObject* object);

// With the kernel lock held: the object of a live handle, or null with
// ERROR_INVALID_HANDLE. The pointer is good while the lock is held.
KernelObject* findObjectLocked(HANDLE handle);

template <class T>
T* findLocked(HANDLE handle)
{
    KernelObject* object = findObjectLocked(handle);
    T* typed = dynamic_cast<T*>(object);
    if (object && !typed)
        SetLastError(ERROR_INVALID_HANDLE);
    return typed;
}

// A counted reference to the object of a handle, when it is a T; takes the
// kernel lock itself.
template <class T>
ObjectRef<T> referenceObject(HANDLE handle)
{
    KernelLock lock;
    T* object = findLocked<T>(handle);
    if (object)
        object->addRef();
    return ObjectRef<T>(object);
}

// Ends the handle when `accepts(object)` holds, else fails with
// ERROR_INVALID_HANDLE. The table's reference is released after the lock.
BOOL closeObject(HANDLE handle, bool (*accepts)(const KernelObject&));

// With the kernel lock held: wakes every wait so that it looks again at its
// objects. Call it after any change that may make an object signalled.
void wakeWaiters();

// With the kernel lock held: sleeps until woken or until the deadline (a
// CLOCK_MONOTONIC time; null waits without limit). False when the deadline
// has passed. Spurious returns happen: the caller looks again.
bool sleepUntilWoken(const timespec* deadline);

} // namespace tw::kernel
