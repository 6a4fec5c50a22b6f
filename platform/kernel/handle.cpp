// The handle table and the kernel lock. Everything here is constant
// initialised, so a handle can be made from any static initialiser, before
// or after this library's own statics, and still be closed at exit.
//
// A handle number carries a slot index and the slot's generation: a slot that
// is freed gets a new generation and goes to the back of the free queue, so a
// stale handle keeps failing until the slot has been reused 512 times.
#include "handle.hpp"

#include <pthread.h>

#include <cstdint>
#include <new>

namespace tw::kernel {
namespace {

constexpr std::uint32_t kSlotsPerPage = 1024;
constexpr std::uint32_t kPageCount = 1024;
constexpr std::uint32_t kIndexBits = 20;
constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;
constexpr std::uint32_t kGenerationMask = 0x1FF;
// Slot numbers run from 1 (0 is no slot); the largest one must fit the bits.
constexpr std::uint32_t kSlotLimit = kIndexMask;
static_assert(kSlotsPerPage * kPageCount > kSlotLimit);

struct Slot {
    KernelObject* object;
    std::uint32_t generation;
    std::uint32_t nextFree; // slot number, 0 at the end of the queue
};

constinit pthread_mutex_t gLock = PTHREAD_MUTEX_INITIALIZER;
constinit pthread_cond_t gWake = PTHREAD_COND_INITIALIZER;
constinit Slot* gPages[kPageCount] = {};
constinit std::uint32_t gSlotsMade = 0;
constinit std::uint32_t gFreeHead = 0;
constinit std::uint32_t gFreeTail = 0;

Slot& slotOf(std::uint32_t number)
{
    std::uint32_t index = number - 1;
    return gPages[index / kSlotsPerPage][index % kSlotsPerPage];
}

HANDLE handleOf(std::uint32_t number, std::uint32_t generation)
{
    std::uint32_t value = ((generation & kGenerationMask) << (kIndexBits + 2)) | (number << 2);
    return reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(value));
}

// A free slot number, or 0 when the table is full. Lock held.
std::uint32_t takeSlot()
{
    if (gFreeHead != 0) {
        std::uint32_t number = gFreeHead;
        gFreeHead = slotOf(number).nextFree;
        if (gFreeHead == 0)
            gFreeTail = 0;
        return number;
    }
    if (gSlotsMade == kSlotLimit)
        return 0;
    std::uint32_t page = gSlotsMade / kSlotsPerPage;
    if (!gPages[page]) {
        // Pages stay for the life of the process: handles may be closed by
        // static destructors that run after ours would have.
        gPages[page] = new (std::nothrow) Slot[kSlotsPerPage]();
        if (!gPages[page])
            return 0;
    }
    return ++gSlotsMade;
}

void freeSlot(std::uint32_t number)
{
    Slot& slot = slotOf(number);
    slot.object = nullptr;
    slot.generation = (slot.generation + 1) & kGenerationMask;
    slot.nextFree = 0;
    if (gFreeTail != 0)
        slotOf(gFreeTail).nextFree = number;
    else
        gFreeHead = number;
    gFreeTail = number;
}

// The slot number of a live handle, or 0.
std::uint32_t liveSlot(HANDLE handle)
{
    auto value = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(handle));
    if ((value & 3u) != 0 || (value & 0x80000000u) != 0)
        return 0;
    std::uint32_t number = (value >> 2) & kIndexMask;
    if (number == 0 || number > gSlotsMade)
        return 0;
    const Slot& slot = slotOf(number);
    if (!slot.object || slot.generation != ((value >> (kIndexBits + 2)) & kGenerationMask))
        return 0;
    return number;
}

} // namespace

KernelLock::KernelLock()
{
    pthread_mutex_lock(&gLock);
}

KernelLock::~KernelLock()
{
    pthread_mutex_unlock(&gLock);
}

HANDLE insertObject(KernelObject* object)
{
    HANDLE handle = nullptr;
    {
        KernelLock lock;
        if (std::uint32_t number = takeSlot()) {
            Slot& slot = slotOf(number);
            slot.object = object;
            handle = handleOf(number, slot.generation);
        }
    }
    if (!handle) {
        object->release();
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    }
    return handle;
}

KernelObject* findObjectLocked(HANDLE handle)
{
    std::uint32_t number = liveSlot(handle);
    if (number == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return slotOf(number).object;
}

BOOL closeObject(HANDLE handle, bool (*accepts)(const KernelObject&))
{
    KernelObject* object = nullptr;
    {
        KernelLock lock;
        std::uint32_t number = liveSlot(handle);
        if (number == 0 || !accepts(*slotOf(number).object)) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        object = slotOf(number).object;
        freeSlot(number);
    }
    object->release();
    return TRUE;
}

void wakeWaiters()
{
    pthread_cond_broadcast(&gWake);
}

bool sleepUntilWoken(const timespec* deadline)
{
    if (!deadline) {
        pthread_cond_wait(&gWake, &gLock);
        return true;
    }
    return pthread_cond_clockwait(&gWake, &gLock, CLOCK_MONOTONIC, deadline) == 0;
}

} // namespace tw::kernel

BOOL CloseHandle(HANDLE object)
{
    return tw::kernel::closeObject(
        object, [](const tw::kernel::KernelObject& o) { return o.isClosedByCloseHandle(); });
}
