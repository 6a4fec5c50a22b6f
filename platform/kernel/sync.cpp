// Synchronisation: semaphores, mutexes and events behind handles, the waits
// on them, and critical sections. The waitable objects keep their state under
// the kernel lock, so a wait for several objects sees them all at one moment.
#include "handle.hpp"

#include <linux/futex.h>
#include <linux/membarrier.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <new>

namespace tw::kernel {
namespace {

class Semaphore final : public KernelObject {
public:
    Semaphore(LONG count, LONG maximum) : fCount(count), fMaximum(maximum) { }

    bool isWaitable() const override { return true; }
    bool isSignalled(DWORD) const override { return fCount > 0; }
    void acquire(DWORD) override { --fCount; }

    BOOL release(LONG count, LONG* previous)
    {
        if (count <= 0) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        if (count > fMaximum - fCount) {
            SetLastError(ERROR_TOO_MANY_POSTS);
            return FALSE;
        }
        if (previous)
            *previous = fCount;
        fCount += count;
        wakeWaiters();
        return TRUE;
    }

private:
    LONG fCount;
    LONG fMaximum;
};

class Mutex final : public KernelObject {
public:
    explicit Mutex(DWORD owner) : fOwner(owner), fDepth(owner ? 1 : 0) { }

    bool isWaitable() const override { return true; }
    bool isSignalled(DWORD thread) const override { return fOwner == 0 || fOwner == thread; }
    void acquire(DWORD thread) override
    {
        fOwner = thread;
        ++fDepth;
    }

    BOOL release(DWORD thread)
    {
        if (fOwner != thread || fDepth == 0) {
            SetLastError(ERROR_NOT_OWNER);
            return FALSE;
        }
        if (--fDepth == 0) {
            fOwner = 0;
            wakeWaiters();
        }
        return TRUE;
    }

private:
    DWORD fOwner;
    unsigned fDepth;
};

class Event final : public KernelObject {
public:
    Event(bool manualReset, bool signalled) : fManualReset(manualReset), fSignalled(signalled) { }

    bool isWaitable() const override { return true; }
    bool isSignalled(DWORD) const override { return fSignalled; }
    void acquire(DWORD) override
    {
        if (!fManualReset)
            fSignalled = false;
    }

    void set(bool signalled)
    {
        fSignalled = signalled;
        if (signalled)
            wakeWaiters();
    }

private:
    bool fManualReset;
    bool fSignalled;
};

bool isNamed(LPCSTR name)
{
    return name && *name;
}

HANDLE refuseName()
{
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
}

timespec deadlineAfter(DWORD milliseconds)
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    long long nanoseconds = now.tv_nsec + static_cast<long long>(milliseconds % 1000) * 1000000;
    now.tv_sec += static_cast<time_t>(milliseconds / 1000 + nanoseconds / 1000000000);
    now.tv_nsec = static_cast<long>(nanoseconds % 1000000000);
    return now;
}

// The references a wait holds while it sleeps; released after the lock.
class HeldObjects {
public:
    ~HeldObjects()
    {
        for (DWORD i = 0; i < fCount; ++i)
            fObjects[i]->release();
    }
    void hold(KernelObject* object)
    {
        object->addRef();
        fObjects[fCount++] = object;
    }
    KernelObject* operator[](DWORD i) const { return fObjects[i]; }

private:
    KernelObject* fObjects[MAXIMUM_WAIT_OBJECTS] {};
    DWORD fCount { 0 };
};

// The wait's answer when it can be satisfied now, else WAIT_TIMEOUT. Lock held.
DWORD trySatisfy(const HeldObjects& objects, DWORD count, bool waitAll, DWORD thread)
{
    if (!waitAll) {
        for (DWORD i = 0; i < count; ++i) {
            if (objects[i]->isSignalled(thread)) {
                objects[i]->acquire(thread);
                return WAIT_OBJECT_0 + i;
            }
        }
        return WAIT_TIMEOUT;
    }
    for (DWORD i = 0; i < count; ++i) {
        if (!objects[i]->isSignalled(thread))
            return WAIT_TIMEOUT;
    }
    for (DWORD i = 0; i < count; ++i)
        objects[i]->acquire(thread);
    return WAIT_OBJECT_0;
}

DWORD waitForObjects(DWORD count, const HANDLE* handles, bool waitAll, DWORD milliseconds)
{
    if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !handles) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    const DWORD thread = GetCurrentThreadId();
    // Only a wait with a limit reads the clock; a wait of 0 never sleeps.
    const bool limited = milliseconds != INFINITE && milliseconds != 0;
    const timespec deadline = limited ? deadlineAfter(milliseconds) : timespec {};

    HeldObjects objects;
    KernelLock lock;
    for (DWORD i = 0; i < count; ++i) {
        KernelObject* object = findObjectLocked(handles[i]);
        if (!object)
            return WAIT_FAILED;
        if (!object->isWaitable()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return WAIT_FAILED;
        }
        // Waiting for all of one object twice could never be satisfied.
        for (DWORD j = 0; waitAll && j < i; ++j) {
            if (objects[j] == object) {
                SetLastError(ERROR_INVALID_PARAMETER);
                return WAIT_FAILED;
            }
        }
        objects.hold(object);
    }

    for (;;) {
        DWORD answer = trySatisfy(objects, count, waitAll, thread);
        if (answer != WAIT_TIMEOUT || milliseconds == 0)
            return answer;
        bool inTime = sleepUntilWoken(limited ? &deadline : nullptr);
        if (!inTime)
            return trySatisfy(objects, count, waitAll, thread);
    }
}

} // namespace
} // namespace tw::kernel

using namespace tw::kernel;

HANDLE CreateSemaphore(LPSECURITY_ATTRIBUTES, LONG initialCount, LONG maximumCount, LPCSTR name)
{
    if (isNamed(name))
        return refuseName();
    if (maximumCount <= 0 || initialCount < 0 || initialCount > maximumCount) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return insertObject(new Semaphore(initialCount, maximumCount));
}

BOOL ReleaseSemaphore(HANDLE semaphore, LONG releaseCount, LONG* previousCount)
{
    KernelLock lock;
    Semaphore* object = findLocked<Semaphore>(semaphore);
    return object ? object->release(releaseCount, previousCount) : FALSE;
}

HANDLE CreateMutex(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCSTR name)
{
    if (isNamed(name))
        return refuseName();
    return insertObject(new Mutex(initialOwner ? GetCurrentThreadId() : 0));
}

BOOL ReleaseMutex(HANDLE mutex)
{
    KernelLock lock;
    Mutex* object = findLocked<Mutex>(mutex);
    return object ? object->release(GetCurrentThreadId()) : FALSE;
}

HANDLE CreateEvent(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCSTR name)
{
    if (isNamed(name))
        return refuseName();
    return insertObject(new Event(manualReset != FALSE, initialState != FALSE));
}

static BOOL setEventState(HANDLE event, bool signalled)
{
    KernelLock lock;
    Event* object = findLocked<Event>(event);
    if (!object)
        return FALSE;
    object->set(signalled);
    return TRUE;
}

BOOL SetEvent(HANDLE event)
{
    return setEventState(event, true);
}

BOOL ResetEvent(HANDLE event)
{
    return setEventState(event, false);
}

DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds)
{
    return waitForObjects(1, &object, false, milliseconds);
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* objects, BOOL waitAll, DWORD milliseconds)
{
    return waitForObjects(count, objects, waitAll != FALSE, milliseconds);
}

// ---------------------------------------------------------------------------
// Critical sections
//
// A word that is 0 when free, 1 when held and 2 when held with threads asleep
// on it (a futex), the holder and the depth of its entries. Entering again
// and an uncontended entry cost one compare, or one atomic exchange, instead
// of a recursive POSIX mutex's type and owner checks: every probe firing
// takes one.

namespace tw::kernel {
namespace {

struct Section {
    std::atomic<int> word;
    // Written by the holder only, so the holder alone can see itself here.
    std::atomic<const void*> holder;
    unsigned depth;
};

static_assert(sizeof(Section) <= sizeof(CRITICAL_SECTION::opaque));
static_assert(alignof(Section) <= alignof(CRITICAL_SECTION));

// A thread's address for the holder field: its own byte of thread storage, at
// a fixed offset from the thread pointer.
[[gnu::tls_model("initial-exec")]] constinit thread_local char tSelf = 0;

Section* sectionOf(LPCRITICAL_SECTION section)
{
    return std::launder(reinterpret_cast<Section*>(section->opaque));
}

void futexWait(std::atomic<int>& word, int expected)
{
    syscall(SYS_futex, reinterpret_cast<int*>(&word), FUTEX_WAIT_PRIVATE, expected, nullptr, nullptr, 0);
}

void futexWakeOne(std::atomic<int>& word)
{
    syscall(SYS_futex, reinterpret_cast<int*>(&word), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
}

[[gnu::noinline]] void waitForSection(Section& s)
{
    // Marked as waited for before sleeping, so the holder's leaving wakes one.
    while (s.word.exchange(2, std::memory_order_acquire) != 0)
        futexWait(s.word, 2);
}

} // namespace

} // namespace tw::kernel

using tw::kernel::Section;
using tw::kernel::sectionOf;

void InitializeCriticalSection(LPCRITICAL_SECTION section)
{
    new (section->opaque) Section { { 0 }, { nullptr }, 0 };
}

void EnterCriticalSection(LPCRITICAL_SECTION section)
{
    Section& s = *sectionOf(section);
    const void* self = &tw::kernel::tSelf;
    if (s.holder.load(std::memory_order_relaxed) == self) {
        ++s.depth;
        return;
    }
    int expected = 0;
    if (!s.word.compare_exchange_strong(expected, 1, std::memory_order_acquire, std::memory_order_relaxed))
        tw::kernel::waitForSection(s);
    s.holder.store(self, std::memory_order_relaxed);
    s.depth = 1;
}

BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section)
{
    Section& s = *sectionOf(section);
    const void* self = &tw::kernel::tSelf;
    if (s.holder.load(std::memory_order_relaxed) == self) {
        ++s.depth;
        return TRUE;
    }
    int expected = 0;
    if (!s.word.compare_exchange_strong(expected, 1, std::memory_order_acquire, std::memory_order_relaxed))
        return FALSE;
    s.holder.store(self, std::memory_order_relaxed);
    s.depth = 1;
    return TRUE;
}

void LeaveCriticalSection(LPCRITICAL_SECTION section)
{
    Section& s = *sectionOf(section);
    if (--s.depth != 0)
        return;
    s.holder.store(nullptr, std::memory_order_relaxed);
    if (s.word.exchange(0, std::memory_order_release) == 2)
        tw::kernel::futexWakeOne(s.word);
}

void DeleteCriticalSection(LPCRITICAL_SECTION section)
{
    sectionOf(section)->~Section();
}

// ---------------------------------------------------------------------------
// Waits on an address, and the process-wide barrier

BOOL WaitOnAddress(volatile void* address, void* compareAddress, SIZE_T size, DWORD milliseconds)
{
    if (size != 4 || !address || !compareAddress || reinterpret_cast<ULONG_PTR>(address) % 4 != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    int expected;
    std::memcpy(&expected, compareAddress, sizeof expected);
    timespec limit { static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L };
    const long result = syscall(SYS_futex, const_cast<void*>(address), FUTEX_WAIT_PRIVATE, expected,
                                milliseconds == INFINITE ? nullptr : &limit, nullptr, 0);
    if (result != 0 && errno == ETIMEDOUT) {
        SetLastError(ERROR_TIMEOUT);
        return FALSE;
    }
    // Woken, changed before the wait (EAGAIN) or interrupted: the caller looks again.
    return TRUE;
}

void WakeByAddressSingle(void* address)
{
    syscall(SYS_futex, address, FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
}

void WakeByAddressAll(void* address)
{
    syscall(SYS_futex, address, FUTEX_WAKE_PRIVATE, 0x7FFFFFFF, nullptr, nullptr, 0);
}

namespace {

enum class Barrier { Expedited, Global, PageFlush };

long membarrier(int command)
{
    return syscall(SYS_membarrier, command, 0, 0);
}

Barrier barrierKind()
{
    static const Barrier kind = [] {
        const long commands = membarrier(MEMBARRIER_CMD_QUERY);
        if (commands > 0 && (commands & MEMBARRIER_CMD_PRIVATE_EXPEDITED)
            && membarrier(MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED) == 0)
            return Barrier::Expedited;
        if (commands > 0 && (commands & MEMBARRIER_CMD_GLOBAL))
            return Barrier::Global;
        return Barrier::PageFlush;
    }();
    return kind;
}

// Without the system call: taking write access from a page this thread has
// just written makes the kernel interrupt every processor that runs the
// process to drop the page from its translation cache, and the interrupt
// serialises each of them.
void flushThroughPage()
{
    static std::mutex lock;
    static void* page = [] {
        void* p = mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            return static_cast<void*>(nullptr);
        mlock(p, 4096);
        return p;
    }();
    std::lock_guard guard(lock);
    if (!page) {
        std::atomic_thread_fence(std::memory_order_seq_cst);
        return;
    }
    mprotect(page, 4096, PROT_READ | PROT_WRITE);
    static_cast<std::atomic<int>*>(page)->fetch_add(1);
    mprotect(page, 4096, PROT_NONE);
}

} // namespace

void FlushProcessWriteBuffers()
{
    std::atomic_thread_fence(std::memory_order_seq_cst);
    switch (barrierKind()) {
    case Barrier::Expedited:
        if (membarrier(MEMBARRIER_CMD_PRIVATE_EXPEDITED) == 0)
            break;
        [[fallthrough]];
    case Barrier::Global:
        if (membarrier(MEMBARRIER_CMD_GLOBAL) == 0)
            break;
        [[fallthrough]];
    case Barrier::PageFlush:
        flushThroughPage();
        break;
    }
    std::atomic_thread_fence(std::memory_order_seq_cst);
}
