// The connection list's pool: one sequence of fixed slots with a free list,
// made on first use. A slot is a record {mapper, next id, live mark}; the
// mark tells a record from a freed slot, whose bytes read 0xFF past its link,
// so that an id that holds no record is never followed.
#include <connlist.hpp>

#include <freeseq.hpp>
#include <string.hpp>

#include <cstdint>
#include <memory>

namespace {

struct Record {
    KelObjectViewMapper* fMapper;
    std::int16_t fNext;
    std::uint16_t fLive;
};
static_assert(sizeof(Record) == 8, "a connection record is two words");
static_assert(kelMaxConnections == KelSeq::kMaxLength, "every id fits the pool and a 16-bit id");

constexpr std::uint16_t kLive = 1;

// Set once the pool is gone at exit: objects destroyed after it find their
// chains released with the process.
bool gPoolGone = false;

struct Pool {
    KelFreeSeq fSlots { sizeof(Record), 256 };
    ~Pool() { gPoolGone = true; }
};

KelFreeSeq* pool()
{
    static Pool thePool;
    return gPoolGone ? nullptr : &thePool.fSlots;
}

// The record of an id, or null for an id that holds none. The address is
// good until the next allocation.
Record* recordAt(short id)
{
    KelFreeSeq* slots = pool();
    if (!slots || id < 0 || id >= slots->getLength())
        return nullptr;
    auto* record = static_cast<Record*>(slots->get(id));
    return record->fLive == kLive ? record : nullptr;
}

// Frees the record's slot first, so that what releasing the mapper does to
// the pool finds it consistent.
void release(short id)
{
    Record* record = recordAt(id);
    if (!record)
        return;
    KelObjectViewMapper* mapper = record->fMapper;
    pool()->free(id);
    if (mapper)
        KelConnectionList::fReleaseMapper(mapper);
}

} // namespace

namespace {

void noMapperHook(KelObjectViewMapper*)
{
}

} // namespace

constinit KelHookSlot<void (*)(KelObjectViewMapper*)> KelConnectionList::fHoldMapper { &noMapperHook };
constinit KelHookSlot<void (*)(KelObjectViewMapper*)> KelConnectionList::fReleaseMapper { &noMapperHook };

short KelConnectionList::addConnection(short head, KelObjectViewMapper* mapper)
{
    KelFreeSeq* slots = pool();
    if (!slots)
        return head;
    // Ids are 16 bits: past the last one an id would wrap to another's.
    if (slots->freeListHead() == -1 && slots->getLength() >= kelMaxConnections) {
        KelString refusal;
        refusal.format("the connection list is full: %ld connections", kelMaxConnections);
        throw refusal;
    }
    const Record record { mapper, head, kLive };
    const long id = slots->alloc(&record);
    if (mapper)
        fHoldMapper(mapper);
    return static_cast<short>(id);
}

void KelConnectionList::removeAllConnections(short head)
{
    for (short id = head; id != -1;) {
        Record* record = recordAt(id);
        if (!record)
            return;
        const short next = record->fNext;
        release(id);
        id = next;
    }
}

short KelConnectionList::removeConnection(short head, short id)
{
    Record* previous = recordAt(head);
    while (previous && previous->fNext != -1) {
        const short current = previous->fNext;
        Record* record = recordAt(current);
        if (!record)
            return -1;
        if (current == id) {
            previous->fNext = record->fNext;
            release(current);
            return id;
        }
        previous = record;
    }
    return -1;
}

short KelConnectionList::removeConnection(short head, KelObjectViewMapper* mapper)
{
    Record* first = recordAt(head);
    if (!first || first->fMapper == mapper)
        return -1;
    for (short id = first->fNext; id != -1;) {
        Record* record = recordAt(id);
        if (!record)
            return -1;
        if (record->fMapper == mapper)
            return removeConnection(head, id);
        id = record->fNext;
    }
    return -1;
}

KelObjectViewMapper* KelConnectionList::mapperAt(short id)
{
    Record* record = recordAt(id);
    return record ? record->fMapper : nullptr;
}

short KelConnectionList::nextAt(short id)
{
    Record* record = recordAt(id);
    return record ? record->fNext : -1;
}

short KelConnectionList::removeMapper(short head, KelObjectViewMapper* mapper)
{
    if (!mapper)
        return head;
    if (mapperAt(head) == mapper)
        return removeFirst(head);
    removeConnection(head, mapper);
    return head;
}

short KelConnectionList::removeFirst(short head)
{
    Record* record = recordAt(head);
    if (!record)
        return head;
    const short next = record->fNext;
    release(head);
    return next;
}
