// The probe table and its controller. Slots removed while a firing runs are
// only marked and kept linked, so that a walk standing on them goes on; they
// are reused after the outermost firing has swept them. The table lives from
// the first controller call until the library's static destruction; calls
// after that find no table and do nothing.
#include "probelst.hpp"

#include "atom.hpp"
#include "keldebug.hpp"
#include "probeobj.hpp"

#include <platform/kernel.hpp>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

class KelProbeList {
public:
    std::vector<KelProbeEntry> fEntries;
    // Free and deleted slots are chained through their callback word.
    long fFreeHead { -1 };
    long fDeletedHead { -1 };
    // Counts every slot taken or given up, so that a firing can tell that
    // no list changed while its listeners ran.
    unsigned long fChanges { 0 };
    // How many entries there are, kept beside them (they only grow): each
    // index a firing walks is checked against it, where the vector's own
    // size is a division by the entry's size.
    std::size_t fSize { 0 };
};

namespace {

constexpr std::size_t kGrowBy = 16384;
constexpr std::size_t kMaxTraceLine = 200;

struct ControllerState;

constinit std::atomic<bool> gControllerGone { false };
// The table once it is built, null before and after.
constinit std::atomic<ControllerState*> gController { nullptr };

// A thread's hold on the probe table's lock (the process's only one), in its
// own thread storage at a fixed offset from the thread pointer: its address
// names the thread to the lock, and its value, twice the entries not yet left
// plus 1 when the outermost took the inner section, lets a thread re-enter and
// leave without touching the lock's words (the holder's depth there cost a
// firing about half a nanosecond).
[[gnu::tls_model("initial-exec")]] constinit thread_local unsigned tThreadMark = 0;

// The probe table's lock, re-entrant. Nearly every firing runs on one thread
// (the application's), so the lock leans to the thread that took it last many
// times in a row: that thread enters and leaves with plain loads and stores,
// where a critical section costs two atomic operations, each as long as a
// whole firing of one listener. Every other thread takes the inner section
// and, while the lock leans, withdraws the lean first: it clears it, makes
// every thread of the process pass a memory barrier (which stands in for the
// fence the leaning thread's entry does not make), and waits until the
// leaning thread is out. Each withdrawal doubles the run that earns the lean
// back, so that threads taking turns seldom pay for the barrier.
class LeaningLock {
public:
    LeaningLock() { InitializeCriticalSection(&fInner); }
    ~LeaningLock() { DeleteCriticalSection(&fInner); }
    LeaningLock(const LeaningLock&) = delete;
    LeaningLock& operator=(const LeaningLock&) = delete;

    void enter()
    {
        unsigned& hold = tThreadMark;
        if (hold != 0) {
            hold += 2;
            return;
        }
        const void* self = &hold;
        if (fLeansTo.load(std::memory_order_relaxed) == self && enterLeaning(self))
            return;
        enterInner();
    }

    void leave()
    {
        unsigned& hold = tThreadMark;
        const unsigned left = hold - 2;
        hold = left;
        if (left > 1)
            return;
        if (left == 1) {
            hold = 0;
            leaveInner();
            return;
        }
        fLeaningInside.store(0, std::memory_order_release);
        std::atomic_signal_fence(std::memory_order_seq_cst);
        // Withdrawn while inside: the withdrawing thread may sleep on the mark.
        if (fLeansTo.load(std::memory_order_relaxed) != &tThreadMark)
            WakeByAddressSingle(&fLeaningInside);
    }

private:
    static constexpr unsigned kLongestRun = 1024;

    bool enterLeaning(const void* self)
    {
        fLeaningInside.store(1, std::memory_order_relaxed);
        // Only the compiler is kept from reordering here: a withdrawal's
        // barrier makes this store visible, or lets this thread see the lean
        // withdrawn below.
        std::atomic_signal_fence(std::memory_order_seq_cst);
        if (fLeansTo.load(std::memory_order_acquire) == self) {
            tThreadMark = 2;
            return true;
        }
        fLeaningInside.store(0, std::memory_order_release);
        WakeByAddressSingle(&fLeaningInside);
        return false;
    }

    [[gnu::noinline]] void enterInner()
    {
        EnterCriticalSection(&fInner);
        if (fLeansTo.load(std::memory_order_relaxed) != nullptr)
            withdraw();
        tThreadMark = 3;
    }

    void withdraw()
    {
        fLeansTo.store(nullptr, std::memory_order_relaxed);
        FlushProcessWriteBuffers();
        int inside = 1;
        while (fLeaningInside.load(std::memory_order_acquire) != 0)
            WaitOnAddress(&fLeaningInside, &inside, sizeof inside, INFINITE);
        fRunNeeded = fRunNeeded < kLongestRun ? fRunNeeded * 2 : kLongestRun;
    }

    [[gnu::noinline]] void leaveInner()
    {
        const void* self = &tThreadMark;
        if (fLastThread == self) {
            ++fRun;
        } else {
            fLastThread = self;
            fRun = 1;
        }
        if (fRun >= fRunNeeded && fLeansTo.load(std::memory_order_relaxed) == nullptr) {
            fLeansTo.store(self, std::memory_order_relaxed);
            fRun = 0;
        }
        LeaveCriticalSection(&fInner);
    }

    CRITICAL_SECTION fInner;
    // The thread that may enter without the inner section; changed only
    // under it.
    std::atomic<const void*> fLeansTo { nullptr };
    // 1 while the leaning thread is inside without the inner section;
    // written by that thread alone.
    std::atomic<int> fLeaningInside { 0 };
    // Guarded by the inner section.
    const void* fLastThread { nullptr };
    unsigned fRun { 0 };
    unsigned fRunNeeded { 1 };
};

struct ControllerState {
    ~ControllerState()
    {
        gControllerGone.store(true);
        gController.store(nullptr);
    }

    LeaningLock fLock;
    KelProbeList fTable;
    // Guarded by the lock, like the table.
    bool fTrace { false };
    // The firings under way, all on the holding thread: while there are any,
    // removed slots are only marked. Twice their number indents a firing's
    // trace lines.
    int fFirings { 0 };
};

[[gnu::noinline]] ControllerState* startController()
{
    if (gControllerGone.load(std::memory_order_acquire))
        return nullptr;
    static ControllerState state;
    gController.store(&state, std::memory_order_release);
    return &state;
}

// Every operation asks for the table first, so the built table is one load.
inline ControllerState* controller()
{
    if (ControllerState* state = gController.load(std::memory_order_acquire))
        return state;
    return startController();
}

// Holds the lock of the table for one operation; no table once it is gone.
class TableLock {
public:
    TableLock() : fState(controller())
    {
        if (fState)
            fState->fLock.enter();
    }
    ~TableLock()
    {
        if (fState)
            fState->fLock.leave();
    }
    TableLock(const TableLock&) = delete;
    TableLock& operator=(const TableLock&) = delete;

    explicit operator bool() const { return fState != nullptr; }
    ControllerState& state() { return *fState; }
    KelProbeList& table() { return fState->fTable; }

private:
    ControllerState* fState;
};

// A slot in use (linked into a list), or null. Stale or foreign probe IDs
// are caller errors; refusing them keeps the table intact.
KelProbeEntry* liveEntry(KelProbeList& table, long index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= table.fSize)
        return nullptr;
    KelProbeEntry& entry = table.fEntries[index];
    return entry.fDeleted ? nullptr : &entry;
}

long allocateSlot(KelProbeList& table, const KelProbeEntry& entry)
{
    ++table.fChanges;
    if (table.fFreeHead == -1) {
        std::vector<KelProbeEntry>& entries = table.fEntries;
        if (entries.size() == entries.capacity())
            entries.reserve(entries.capacity() + kGrowBy);
        entries.push_back(entry);
        table.fSize = entries.size();
        return static_cast<long>(entries.size() - 1);
    }
    long index = table.fFreeHead;
    KelProbeEntry& slot = table.fEntries[index];
    table.fFreeHead = slot.fChainNext;
    std::memset(&slot, 0, sizeof slot);
    slot = entry;
    return index;
}

// Poisoned, so that a stale walk ends (next -1) and a stale ID is refused.
void freeSlot(KelProbeList& table, long index)
{
    KelProbeEntry& slot = table.fEntries[index];
    std::memset(&slot, 0xFF, sizeof slot);
    slot.fFiring = false;
    slot.fDeleted = true;
    slot.fChainNext = table.fFreeHead;
    table.fFreeHead = index;
}

void releaseSlot(KelProbeList& table, long index, bool firing)
{
    ++table.fChanges;
    if (!firing) {
        freeSlot(table, index);
        return;
    }
    KelProbeEntry& slot = table.fEntries[index];
    slot.fDeleted = true;
    slot.fChainNext = table.fDeletedHead;
    table.fDeletedHead = index;
}

// Moves the deleted chain to the free chain; the caller holds the lock and
// no firing runs.
void sweepDeleted(KelProbeList& table)
{
    for (long index = table.fDeletedHead; index != -1;) {
        long next = table.fEntries[index].fChainNext;
        freeSlot(table, index);
        index = next;
    }
    table.fDeletedHead = -1;
}

// Most firings remove nothing.
inline void sweep(KelProbeList& table)
{
    if (table.fDeletedHead != -1)
        sweepDeleted(table);
}

void copyListFields(const KelProbeEntry& from, KelProbeEntry& to)
{
    to.fValue = from.fValue;
    to.fCompressCount = from.fCompressCount;
    to.fFiring = from.fFiring;
}

const char* classNameOf(const KelProbeObject* object)
{
    return object ? object->getClassName().str() : "";
}

unsigned int addressOf(const void* p)
{
    return static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(p));
}

// The first word of a member-function pointer: the function's address, or
// for a virtual function its table offset plus 1.
unsigned int addressOf(KelProbeCallback callback)
{
    unsigned int word;
    std::memcpy(&word, &callback, sizeof word);
    return word;
}

void traceList(ControllerState& state, int depth, const char* tag, KelProbeObject* changed, long head)
{
    if (!state.fTrace)
        return;
    char line[kMaxTraceLine + 1];
    std::snprintf(line, sizeof line, "%*s%s: 0x%08x [%s] id:%5d\n", depth, "", tag,
                  addressOf(changed), classNameOf(changed), static_cast<int>(head));
    OutputDebugString(line);
}

[[gnu::cold, gnu::noinline]] void writeEntryTrace(int depth, const char* tag,
                                                  KelProbeObject* changed, long index,
                                                  KelProbeObject* listener, KelProbeCallback callback)
{
    char line[kMaxTraceLine + 1];
    std::snprintf(line, sizeof line,
                  "%*s%s: 0x%08x [%s] id:%5d prober:0x%08x [%s] callback:0x%08x\n",
                  depth, "", tag, addressOf(changed), classNameOf(changed),
                  static_cast<int>(index), addressOf(listener), classNameOf(listener),
                  addressOf(callback));
    OutputDebugString(line);
}

// Called twice for every listener, so the test stays in the caller.
inline void traceEntry(ControllerState& state, int depth, const char* tag, KelProbeObject* changed, long index,
                       KelProbeObject* listener, KelProbeCallback callback)
{
    if (state.fTrace)
        writeEntryTrace(depth, tag, changed, index, listener, callback);
}

} // namespace

KelProbeListController::Lock::Lock()
{
    if (ControllerState* state = controller()) {
        state->fLock.enter();
        fHeld = true;
    }
}

KelProbeListController::Lock::~Lock()
{
    if (!fHeld)
        return;
    if (ControllerState* state = controller())
        state->fLock.leave();
}

KelProbeEntry* KelProbeListController::entryAt(long index)
{
    ControllerState* state = controller();
    if (!state || index < 0 || static_cast<std::size_t>(index) >= state->fTable.fSize)
        return nullptr;
    return &state->fTable.fEntries[index];
}

long KelProbeListController::addProbe(long head, KelProbeCallback callback,
                                      KelProbeObject* listener, unsigned short value)
{
    TableLock lock;
    if (!lock)
        return head;
    KelProbeList& table = lock.table();
    KelProbeEntry entry {};
    entry.fCallback = callback;
    entry.fListener = listener;
    entry.fNext = head;
    entry.fValue = value;
    if (head != -1) {
        KelProbeEntry* oldHead = liveEntry(table, head);
        KEL_ASSERT_MSG(oldHead, "Not the head of a probe list.");
        if (!oldHead)
            return head;
        copyListFields(*oldHead, entry);
    }
    return allocateSlot(table, entry);
}

long KelProbeListController::removeProbe(long head, KelProbeCallback callback,
                                         KelProbeObject* listener)
{
    TableLock lock;
    if (!lock || !liveEntry(lock.table(), head)) {
        KEL_ASSERT_MSG(!lock || head == -1, "Not the head of a probe list.");
        return -2;
    }
    for (KelProbeListIterator it(head); it; ++it) {
        KelProbeEntry* entry = it.getCurrent();
        if (entry->fCallback == callback && entry->fListener == listener)
            return removeProbe(*entry, head, it.currentIndex());
    }
    return -2;
}

long KelProbeListController::removeProbe(long head, long entry)
{
    TableLock lock;
    if (!lock)
        return head;
    KelProbeList& table = lock.table();
    KelProbeEntry* e = liveEntry(table, entry);
    if (!liveEntry(table, head) || !e)
        return head;
    return removeProbe(*e, head, entry);
}

long KelProbeListController::removeProbe(KelProbeEntry& e, long head, long entry)
{
    KelProbeList& table = controller()->fTable;
    if (entry == head) {
        long newHead = e.fNext;
        if (newHead != -1)
            copyListFields(e, table.fEntries[newHead]);
        releaseSlot(table, entry, controller()->fFirings != 0);
        return newHead;
    }
    for (long index = head; index != -1;) {
        KelProbeEntry& current = table.fEntries[index];
        if (current.fNext == entry) {
            current.fNext = e.fNext;
            releaseSlot(table, entry, controller()->fFirings != 0);
            break;
        }
        index = current.fNext;
    }
    return head;
}

void KelProbeListController::removeAllProbes(long head)
{
    TableLock lock;
    if (!lock || !liveEntry(lock.table(), head))
        return;
    KelProbeListIterator it(head);
    while (it) {
        long index = it.currentIndex();
        ++it;
        releaseSlot(lock.table(), index, lock.state().fFirings != 0);
    }
}

namespace {

// The firing flag of the changed object's current list; also of the head the
// firing began with, should that still be live and no longer the head. The
// caller holds the lock.
inline void clearFiring(KelProbeList& table, long head, KelProbeObject* changed, long member)
{
    const long current = changed->getProbeID(member == -1 ? 0 : member);
    if (KelProbeEntry* entry = liveEntry(table, current))
        entry->fFiring = false;
    // Slots are not reused before the sweep, so the head the firing began
    // with is still this list's entry, or marked deleted.
    if (current != head)
        if (KelProbeEntry* entry = liveEntry(table, head))
            entry->fFiring = false;
}

// The listeners from `index` on, each between its trace lines, then the
// list's closing line: a firing's course while the trace is on, or from the
// moment a listener turned it on. Apart from the untraced loop, which so
// tests the switch once a listener instead of before and after each call.
[[gnu::cold, gnu::noinline]] void fireTracedFrom(ControllerState& state, long head, long index,
                                                 KelProbeObject* changed, int level)
{
    KelProbeList& table = state.fTable;
    const KelProbeEntry* slots = table.fEntries.data();
    std::size_t count = table.fSize;
    while (index >= 0 && static_cast<std::size_t>(index) < count) {
        const KelProbeEntry& slot = slots[index];
        const long current = index;
        index = slot.fNext;
        if (slot.fDeleted)
            continue;
        KelProbeObject* const listener = slot.fListener;
        const KelProbeCallback callback = slot.fCallback;
        traceEntry(state, 2 * level + 1, "FIRING ", changed, current, listener, callback);
        (listener->*callback)(changed);
        traceEntry(state, 2 * level + 1, "RETURN ", changed, current, listener, callback);
        slots = table.fEntries.data();
        count = table.fSize;
    }
    traceList(state, 2 * level, "END    ", changed, head);
}

// The firing of one list, the table's lock held by the caller. Inlined
// into the two functions that take the lock and call it, which keep nothing
// else live across the listeners' calls; the object's own test for no list
// stays apart from it (below), since with the loop beside it that test paid
// for the loop's frame.
[[gnu::always_inline]] inline void fireLocked(ControllerState& state, long head, KelProbeObject* changed, long member)
{
    KelProbeList& table = state.fTable;
    KelProbeEntry* first = liveEntry(table, head);
    KEL_ASSERT_MSG(first, "Not the head of a probe list.");
    if (!first || first->fFiring)
        return;

    const int level = state.fFirings++;
    if (first->fCompressCount != 0) {
        changed->markChange();
        if (--state.fFirings == 0)
            sweep(table);
        return;
    }

    first->fFiring = true;
    const unsigned long changes = table.fChanges;
    try {
        if (state.fTrace) {
            traceList(state, 2 * level, "BEGIN  ", changed, head);
            fireTracedFrom(state, head, head, changed, level);
        } else {
            // By index under the lock already held. The next index is read
            // before the call, so a listener may remove the entry it stands
            // on; where the slots start and how many there are is looked at
            // again after each call, since a listener that adds probes may
            // move the table (it never shrinks).
            const KelProbeEntry* slots = table.fEntries.data();
            std::size_t count = table.fSize;
            for (long index = head; index >= 0 && static_cast<std::size_t>(index) < count;) {
                const KelProbeEntry& slot = slots[index];
                const long current = index;
                index = slot.fNext;
                if (slot.fDeleted)
                    continue;
                // Copies, for the same reason.
                KelProbeObject* const listener = slot.fListener;
                const KelProbeCallback callback = slot.fCallback;
                (listener->*callback)(changed);
                // Only a listener can have turned the trace on: the switch
                // takes the lock this firing holds.
                if (state.fTrace) [[unlikely]] {
                    traceEntry(state, 2 * level + 1, "RETURN ", changed, current, listener, callback);
                    fireTracedFrom(state, head, index, changed, level);
                    break;
                }
                slots = table.fEntries.data();
                count = table.fSize;
            }
        }
    } catch (...) {
        clearFiring(table, head, changed, member);
        if (--state.fFirings == 0)
            sweep(table);
        throw;
    }
    // No slot taken or given up: the list, its head and the table are as
    // they were, and only the head carries the flag.
    if (table.fChanges == changes)
        table.fEntries[head].fFiring = false;
    else
        clearFiring(table, head, changed, member);
    if (--state.fFirings == 0)
        sweep(table);
}

} // namespace

void KelProbeListController::fireProbes(long head, KelProbeObject* changed, long member)
{
    TableLock lock;
    if (lock)
        fireLocked(lock.state(), head, changed, member);
}

// An object's firing once it has a list, under the lock it takes once; the
// test for no list is the object's own, in line.
void KelProbeObject::fireListed(KelProbeObject* object)
{
    // The head is read under the lock the firing holds: read before it,
    // another thread could free it and hand its slot to another object.
    TableLock lock;
    if (!lock)
        return;
    const long head = object->getProbeID(0);
    if (head != -1)
        fireLocked(lock.state(), head, object, -1);
}

void KelProbeListController::resetProbe(KelProbeList& table, long head, KelProbeObject* changed,
                                        long member)
{
    clearFiring(table, head, changed, member);
}

void KelProbeListController::setCompressCount(long head, unsigned short count)
{
    if (head == -1)
        return;
    TableLock lock;
    if (!lock)
        return;
    KelProbeEntry* entry = liveEntry(lock.table(), head);
    KEL_ASSERT_MSG(entry, "Not the head of a probe list.");
    if (entry)
        entry->fCompressCount = count;
}

void KelProbeListController::removeDeleted()
{
    TableLock lock;
    if (lock && lock.state().fFirings == 0)
        sweep(lock.table());
}

bool KelProbeListController::setTrace(bool on)
{
    TableLock lock;
    if (!lock)
        return false;
    bool was = lock.state().fTrace;
    lock.state().fTrace = on;
    return was;
}

KelProbeListIterator::KelProbeListIterator(long head) : fHead(head)
{
    KEL_ASSERT_MSG(head != -1, "A probe list iterator needs a list.");
    reset();
}

KelProbeListIterator::KelProbeListIterator(KelProbeObject* object)
    : KelProbeListIterator(object->getProbeID(0))
{
}

bool KelProbeListIterator::isDone()
{
    return fPosition < 0;
}

void KelProbeListIterator::reset()
{
    moveTo(fHead);
}

void KelProbeListIterator::next()
{
    moveTo(fNextIndex);
}

void* KelProbeListIterator::getLowLevelCurrent()
{
    return getCurrent();
}

KelProbeEntry* KelProbeListIterator::getCurrent()
{
    fCurrent = fPosition < 0 ? nullptr : KelProbeListController::entryAt(fPosition);
    return fCurrent;
}

void KelProbeListIterator::moveTo(long position)
{
    fPosition = position;
    if (!getCurrent())
        fPosition = -1;
    fNextIndex = fCurrent ? fCurrent->fNext : -1;
}
