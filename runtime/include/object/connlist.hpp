// KelConnectionList: the process-wide pool in which every object keeps its
// connections to views. Each record holds a counted object-view mapper and
// the id of the next record of its chain; an object keeps only the id of its
// chain's first record (KelObject::getConnectionId), the newest connection
// first. Ids are the pool's slot numbers, reused once freed, and 16 bits
// wide: the pool holds at most kelMaxConnections records, ids 0 to 32766.
#pragma once

#include <hookslot.hpp>
#include <kelfwd.hpp>

class KelObject;
class KelObjectViewMapper;

inline constexpr long kelMaxConnections = 32767;

class KelConnectionList {
public:
    // A new record holding the mapper (counted) before `head`; its id is the
    // chain's new head. A full pool is refused with a KelString, nothing
    // allocated.
    static short addConnection(short head, KelObjectViewMapper* mapper);
    // Releases every record of the chain, taking each mapper's probes off
    // first. The caller sets its head to -1.
    static void removeAllConnections(short head);
    // Releases record `id` when it follows `head` in the chain and answers
    // it; -1 otherwise. The head itself is never removed: the caller could
    // not learn the chain's new head.
    static short removeConnection(short head, short id);
    // The same for the record after the head that holds the mapper.
    static short removeConnection(short head, KelObjectViewMapper* mapper);

    // The mapper of record `id` and the id that follows it; null and -1 for
    // an id that holds no record.
    static KelObjectViewMapper* mapperAt(short id);
    static short nextAt(short id);

    // How a record counts its mapper, and lets it go (its probes first):
    // the mappers stand above the pool and install both as the library
    // loads.
    static KelHookSlot<void (*)(KelObjectViewMapper*)> fHoldMapper;
    static KelHookSlot<void (*)(KelObjectViewMapper*)> fReleaseMapper;

private:
    friend class KelObject;

    KelConnectionList() = default;
    // Releases the chain's first record and answers the next id; the undo of
    // an addConnection whose object could not take the second record.
    static short removeFirst(short head);
    // Releases the chain's record that holds the mapper, the head too, and
    // answers the chain's head after it: how an object takes a connection
    // out of the other end's chain.
    static short removeMapper(short head, KelObjectViewMapper* mapper);

    long fUnused { 0 };
};
