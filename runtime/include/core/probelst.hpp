// The probe table: every probe of every object of the process lives in one
// flat table of entries, and each observable object keeps only the index of
// its list's head. KelProbeListController adds, removes and fires lists under
// one re-entrant lock, so that listeners on the firing thread may add, remove
// and fire probes while other threads wait; KelProbeListIterator walks a list.
#pragma once

#include "iterate.hpp"
#include "kelfwd.hpp"

class KelProbeList;

// A probe's callback: a member function of the listener, called with the
// object that changed.
typedef void (KelProbeObject::*KelProbeCallback)(KelProbeObject*);

// One slot of the probe table. The list fields (value, compress count,
// firing) mean something only in a list's head entry and move with the head.
struct KelProbeEntry {
    union {
        KelProbeCallback fCallback;
        // In a free or deleted slot: the next slot of that chain.
        long fChainNext;
    };
    KelProbeObject* fListener;
    // The next, older entry of the same list; -1 at the end.
    long fNext;
    // Given when the list was started; carried, never read.
    unsigned short fValue;
    unsigned short fCompressCount;
    bool fFiring;
    // Removed during a firing; swept once no firing runs.
    bool fDeleted;
};
static_assert(sizeof(KelProbeEntry) == 24, "a probe entry is six 32-bit words on i686");

class KelProbeListController {
public:
    KelProbeListController() = delete;

    // Starts a list when head is -1. The new entry becomes the list's head and
    // its index is answered.
    static long addProbe(long head, KelProbeCallback callback, KelProbeObject* listener,
                         unsigned short value);
    // Removes the newest entry with this callback and listener; answers the
    // list's new head (-1 when it became empty), or -2 when no entry matches.
    static long removeProbe(long head, KelProbeCallback callback, KelProbeObject* listener);
    // Removes the entry at that table index; answers the list's new head. An
    // index that is not in the list changes nothing.
    static long removeProbe(long head, long entry);
    static void removeAllProbes(long head);
    // Calls every listener of the list with `changed`, newest first, unless
    // the list is compressed (then the change is only marked) or is being
    // fired already. member is -1 for an object's own list, else the member's
    // index in its probe ID table. A listener's exception reaches the caller
    // with the table consistent.
    static void fireProbes(long head, KelProbeObject* changed, long member);
    // head -1 does nothing.
    static void setCompressCount(long head, unsigned short count);
    // Moves the slots removed during firings to the free chain, once no firing
    // runs any more.
    static void removeDeleted();

    // Trace lines of every firing to the debugger output; off unless a
    // developer turns them on. Answers the previous setting.
    static bool setTrace(bool on);

    // Holds the probe table's lock for its lifetime; a walk with
    // KelProbeListIterator outside the controller runs under one.
    class Lock {
    public:
        Lock();
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        bool fHeld { false };
    };

private:
    friend class KelProbeListIterator;

    static long removeProbe(KelProbeEntry& e, long head, long entry);
    // Clears the firing mark of the changed object's current list, which
    // listeners may have given a new head, and of the head the firing began
    // with.
    static void resetProbe(KelProbeList& table, long head, KelProbeObject* changed, long member);
    // The entry at a table index, or null for an index outside the table.
    static KelProbeEntry* entryAt(long index);
};

// Walks one list from its head. It reads each next index ahead, so the
// current entry may be removed while the walk stands on it. Walk under the
// probe table's lock: adding probes moves the table.
class KelProbeListIterator : public KelIterator {
public:
    explicit KelProbeListIterator(long head);
    explicit KelProbeListIterator(KelProbeObject* object);
    KelProbeListIterator() = delete;

    bool isDone() override;
    void reset() override;
    void next() override;
    void* getLowLevelCurrent() override;
    virtual KelProbeEntry* getCurrent();

private:
    void moveTo(long position);

    long fHead;
    long fNextIndex { -1 };
    KelProbeEntry* fCurrent { nullptr };
};
