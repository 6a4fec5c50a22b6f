// The process-wide atom table, built on first use (any library's static
// initialisers may intern) and never shrunk while the core is loaded. An
// ordered map from text to entry owns the entries and gives the walk in text
// order; two insert-only hash indexes over the same entries answer the hot
// questions without a lock: a text's record (interning a name the table
// holds) and whether an address is a record. Only an insertion takes the
// table's semaphore.
#include "atom.hpp"

#include "keldata.hpp"
#include "string.hpp"

#include <platform/kernel.hpp>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <istream>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>

namespace {

// Byte-wise, case-sensitive text order in which a string without node and
// the empty text are one key. Look-ups by C string build no string.
struct TextLess {
    using is_transparent = void;
    bool operator()(const KelString& a, const KelString& b) const { return std::strcmp(a, b) < 0; }
    bool operator()(const char* a, const KelString& b) const { return std::strcmp(a, b) < 0; }
    bool operator()(const KelString& a, const char* b) const { return std::strcmp(a, b) < 0; }
};

// One per text. The record comes first, so that the record's address, the
// atom's number, is the entry's. The rest is what a look-up compares before
// the text itself; all of it is written before the entry is published.
struct AtomEntry {
    _KelAtomRecord record;
    const char* text { nullptr };
    std::uint32_t length { 0 };
    std::uint32_t hash { 0 };
};

// Map nodes keep their address for the map's lifetime, so entries, records
// and keys can be pointed at.
using AtomMap = std::map<KelString, AtomEntry, TextLess>;

// MurmurHash3's 32-bit mix, four bytes at a time.
inline std::uint32_t hashText(const char* text, std::size_t length)
{
    constexpr std::uint32_t c1 = 0xCC9E2D51u;
    constexpr std::uint32_t c2 = 0x1B873593u;
    auto rotate = [](std::uint32_t v, int n) { return (v << n) | (v >> (32 - n)); };
    auto mixWord = [&](std::uint32_t k) { return rotate(k * c1, 15) * c2; };
    std::uint32_t h = 0x9747B28Cu;
    std::size_t i = 0;
    for (; i + 4 <= length; i += 4) {
        std::uint32_t word;
        std::memcpy(&word, text + i, sizeof word);
        h = rotate(h ^ mixWord(word), 13) * 5 + 0xE6546B64u;
    }
    // The last one to three bytes, as a little-endian word.
    std::uint32_t tail = 0;
    switch (length - i) {
    case 3:
        tail |= static_cast<std::uint32_t>(static_cast<unsigned char>(text[i + 2])) << 16;
        [[fallthrough]];
    case 2:
        tail |= static_cast<std::uint32_t>(static_cast<unsigned char>(text[i + 1])) << 8;
        [[fallthrough]];
    case 1:
        tail |= static_cast<unsigned char>(text[i]);
        break;
    default:
        break;
    }
    h ^= mixWord(tail) ^ static_cast<std::uint32_t>(length);
    h = (h ^ (h >> 16)) * 0x85EBCA6Bu;
    h = (h ^ (h >> 13)) * 0xC2B2AE35u;
    return h ^ (h >> 16);
}

std::uint32_t hashAddress(const void* address)
{
    auto v = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(address));
    v *= 0x9E3779B1u;
    return v ^ (v >> 15);
}

// An open-addressed index of entries that only grows. Insertions run under
// the table's semaphore and publish each entry with a release store; look-ups
// take no lock. Growing publishes a new slot array and keeps the old one to
// the end, so a look-up still walking it stays safe: it may miss the newest
// entries, and a miss is answered again under the semaphore.
class EntryIndex {
public:
    constexpr EntryIndex() = default;
    EntryIndex(const EntryIndex&) = delete;
    EntryIndex& operator=(const EntryIndex&) = delete;

    // The first entry at or after the hash's home slot that `matches`, or
    // null.
    // A slot holds its entry's hash beside the entry, so that walking a run
    // of taken slots compares words of one array and reaches only the entry
    // whose hash is the one asked for. A slot's tag is written after its
    // entry: a tag read means the entry is there, a slot being filled reads
    // as free (a miss).
    // The mask is read from the slot array's own header, never from beside
    // it: a mask and an array published one after the other can be read as
    // the older mask over the newer array, which misses entries the array
    // holds, and whether an address is a record has no second asking.
    template <typename Matches>
    const AtomEntry* find(std::uint32_t hash, Matches matches) const
    {
        const Slots* table = fSlots.load(std::memory_order_acquire);
        if (!table)
            return nullptr;
        const std::uint32_t mask = table->mask;
        const Slot* const slots = table->entries.get();
        const std::uint32_t tag = tagOf(hash);
        for (std::uint32_t i = hash & mask;; i = (i + 1) & mask) {
            const std::uint32_t seen = slots[i].tag.load(std::memory_order_acquire);
            if (seen == 0)
                return nullptr;
            if (seen != tag)
                continue;
            const AtomEntry* entry = slots[i].entry.load(std::memory_order_relaxed);
            if (matches(*entry))
                return entry;
        }
    }

    // The semaphore is held.
    void insert(const AtomEntry* entry, std::uint32_t hash, std::uint32_t (*hashOf)(const AtomEntry&))
    {
        Slots* slots = fSlots.load(std::memory_order_relaxed);
        // At most a quarter full: every walk ends at a free slot, and runs of
        // taken slots stay short (half full, a name at the end of a run of
        // ten slots was seen among 202).
        if (!slots || 4 * (fCount + 1) > slots->mask + 1)
            slots = grow(slots, hashOf);
        place(*slots, entry, hash);
        ++fCount;
    }

    // No look-up runs any more.
    void clear()
    {
        delete fSlots.exchange(nullptr);
        fCount = 0;
    }

private:
    struct Slot {
        // The entry's hash, never 0; 0 while the slot is free.
        std::atomic<std::uint32_t> tag;
        std::atomic<const AtomEntry*> entry;
    };

    static std::uint32_t tagOf(std::uint32_t hash) { return hash | 1; }

    struct Slots {
        explicit Slots(std::uint32_t size) : mask(size - 1), entries(new Slot[size] {}) { }
        ~Slots() { delete retired; }
        const std::uint32_t mask;
        const std::unique_ptr<Slot[]> entries;
        // The array this one replaced, kept for look-ups that still walk it.
        Slots* retired { nullptr };
    };

    static void place(Slots& slots, const AtomEntry* entry, std::uint32_t hash)
    {
        std::uint32_t i = hash & slots.mask;
        while (slots.entries[i].tag.load(std::memory_order_relaxed))
            i = (i + 1) & slots.mask;
        slots.entries[i].entry.store(entry, std::memory_order_relaxed);
        slots.entries[i].tag.store(tagOf(hash), std::memory_order_release);
    }

    Slots* grow(Slots* old, std::uint32_t (*hashOf)(const AtomEntry&))
    {
        auto* grown = new Slots(old ? 2 * (old->mask + 1) : 256);
        for (std::uint32_t i = 0; old && i <= old->mask; ++i) {
            if (old->entries[i].tag.load(std::memory_order_relaxed))
                if (const AtomEntry* entry = old->entries[i].entry.load(std::memory_order_relaxed))
                    place(*grown, entry, hashOf(*entry));
        }
        grown->retired = old;
        fSlots.store(grown, std::memory_order_release);
        return grown;
    }

    // Owns the slots, the newest first; written under the semaphore.
    std::atomic<Slots*> fSlots { nullptr };
    std::uint32_t fCount { 0 };
};

std::uint32_t textHashOf(const AtomEntry& entry)
{
    return entry.hash;
}

std::uint32_t addressHashOf(const AtomEntry& entry)
{
    return hashAddress(&entry);
}

// The names interned first, in this order, when the table is built.
constexpr const char* kInitialNames[] = {
    "",
    "Arrow", "Cross Hair", "Text Beam", "Size", "NorthEast SouthWest Arrows",
    "North-South Arrows", "NorthWest SouthEast Arrows", "East-West Arrows", "Up Arrow", "Wait",
    "void", "char", "unsigned char", "signed char", "short", "unsigned short", "int",
    "unsigned int", "long", "unsigned long", "float", "double", "long double", "bool", "enum",
    "KelAtom", "KelData", "KelBoolean", "KelString", "KelNum<char>", "KelNum<unsigned char>",
    "KelNum<signed char>", "KelNum<short>", "KelNum<unsigned short>", "KelNum<int>",
    "KelNum<unsigned int>", "KelNum<long>", "KelNum<unsigned long>", "KelNum<float>",
    "KelNum<double>", "KelNum<long double>", "KelNum<bool>", "KelEnum", "KelAtomString",
    "KelDataObject", "KelPrimitive", "KelNumeric", "KelFilePath", "void *", "KelFunction",
    "KelProbeObject", "KelIcon", "KelBitmap", "KelCursor", "KelFont", "KelSignal", "KelObject",
    "KelEnumeration",
};
static_assert(std::size(kInitialNames) == 59);

// Constant-initialised, so that the table can be built from any static
// initialiser, before this file's own have run.
struct AtomTable {
    std::atomic<AtomMap*> map { nullptr };
    std::atomic<_KelAtomRecord*> nil { nullptr };
    // Entries by text and by address; the map's nodes hold them.
    EntryIndex byText;
    EntryIndex byAddress;
    HANDLE semaphore { nullptr };
    int liveInitialisers { 0 };
    // Guards building and tearing down; insertions take the semaphore.
    std::mutex buildLock;
};
constinit AtomTable gTable;

// Holds the table's semaphore for one insertion.
class InsertLock {
public:
    InsertLock() { WaitForSingleObject(gTable.semaphore, INFINITE); }
    ~InsertLock() { ReleaseSemaphore(gTable.semaphore, 1, nullptr); }
    InsertLock(const InsertLock&) = delete;
    InsertLock& operator=(const InsertLock&) = delete;
};

// Names are short: four bytes at a time in line, rather than a call to the
// C library for each hit.
inline bool sameText(const char* a, const char* b, std::size_t length)
{
    std::size_t i = 0;
    for (; i + 4 <= length; i += 4) {
        std::uint32_t x;
        std::uint32_t y;
        std::memcpy(&x, a + i, sizeof x);
        std::memcpy(&y, b + i, sizeof y);
        if (x != y)
            return false;
    }
    for (; i < length; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

const AtomEntry* findText(const char* text, std::size_t length, std::uint32_t hash)
{
    return gTable.byText.find(hash, [&](const AtomEntry& entry) {
        return entry.hash == hash && entry.length == length && sameText(entry.text, text, length);
    });
}

_KelAtomRecord* recordOf(const AtomEntry* entry)
{
    return const_cast<_KelAtomRecord*>(&entry->record);
}

_KelAtomRecord* insert(AtomMap& map, const char* text, std::size_t length, std::uint32_t hash)
{
    InsertLock lock;
    // Another thread may have inserted the text since the look-up missed.
    if (const AtomEntry* entry = findText(text, length, hash))
        return recordOf(entry);
    // The key is a copy of its own, never a node shared with the caller.
    auto [node, inserted] = map.try_emplace(KelString(text), AtomEntry {});
    AtomEntry& entry = node->second;
    if (inserted) {
        entry.record.key = &node->first;
        entry.text = node->first;
        entry.length = static_cast<std::uint32_t>(length);
        entry.hash = hash;
        // By address first: whoever finds the record by its text may ask
        // at once whether it is one.
        gTable.byAddress.insert(&entry, hashAddress(&entry), addressHashOf);
        gTable.byText.insert(&entry, hash, textHashOf);
    }
    return &entry.record;
}

_KelAtomRecord* insert(AtomMap& map, const char* text)
{
    const std::size_t length = std::strlen(text);
    return insert(map, text, length, hashText(text, length));
}

void build()
{
    std::lock_guard guard(gTable.buildLock);
    if (!gTable.semaphore)
        gTable.semaphore = CreateSemaphore(nullptr, 1, 1, nullptr);
    if (gTable.map.load(std::memory_order_acquire))
        return;
    auto* map = new AtomMap;
    for (const char* name : kInitialNames)
        insert(*map, name);
    gTable.nil.store(&map->find("")->second.record, std::memory_order_release);
    gTable.map.store(map, std::memory_order_release);
}

// A table torn down at exit is built again for a latecomer; it then lives to
// the end of the process.
AtomMap& table()
{
    AtomMap* map = gTable.map.load(std::memory_order_acquire);
    if (!map) {
        build();
        map = gTable.map.load(std::memory_order_acquire);
    }
    return *map;
}

_KelAtomRecord* nilRecord()
{
    _KelAtomRecord* nil = gTable.nil.load(std::memory_order_acquire);
    if (!nil) {
        table();
        nil = gTable.nil.load(std::memory_order_acquire);
    }
    return nil;
}

// Builds the table when it comes first; the table goes when the last of them
// is destroyed at exit.
class KelAtomTableInit {
public:
    KelAtomTableInit()
    {
        build();
        std::lock_guard guard(gTable.buildLock);
        ++gTable.liveInitialisers;
    }
    ~KelAtomTableInit()
    {
        std::lock_guard guard(gTable.buildLock);
        if (--gTable.liveInitialisers > 0)
            return;
        gTable.nil.store(nullptr);
        gTable.byText.clear();
        gTable.byAddress.clear();
        delete gTable.map.exchange(nullptr);
        CloseHandle(gTable.semaphore);
        gTable.semaphore = nullptr;
    }
    KelAtomTableInit(const KelAtomTableInit&) = delete;
    KelAtomTableInit& operator=(const KelAtomTableInit&) = delete;
};

const KelAtomTableInit gFileInitialiser;

_KelAtomRecord* intern(const char* text)
{
    static const KelAtomTableInit atomizeInitialiser;
    if (!text || !*text)
        return nilRecord();
    const std::size_t length = std::strlen(text);
    const std::uint32_t hash = hashText(text, length);
    // An index that holds the text implies a built table.
    if (const AtomEntry* entry = findText(text, length, hash))
        return recordOf(entry);
    return insert(table(), text, length, hash);
}

} // namespace

const KelAtom KEL_NIL_ATOM;

// ---------------------------------------------------------------------------
// KelAtom

KelAtom::KelAtom()
    : fRecord(nilRecord())
{
}

KelAtom::KelAtom(const char* text)
    : fRecord(intern(text))
{
}

KelAtom::KelAtom(const KelString& text)
    : fRecord(atomize(text))
{
}

KelAtom::KelAtom(const KelData& value)
    : fRecord(nilRecord())
{
    value.getAtom(*this);
}

KelAtom& KelAtom::operator=(const KelData& value)
{
    value.getAtom(*this);
    return *this;
}

KelAtom& KelAtom::operator=(const char* text)
{
    fRecord = intern(text);
    return *this;
}

KelAtom& KelAtom::operator=(const KelString& text)
{
    fRecord = atomize(text);
    return *this;
}

_KelAtomRecord* KelAtom::atomize(const KelString& text)
{
    return intern(text);
}

bool KelAtom::isAtomRecord(const void* address)
{
    if (!address)
        return false;
    table();
    return gTable.byAddress.find(hashAddress(address), [&](const AtomEntry& entry) {
        return &entry.record == address;
    }) != nullptr;
}

void KelAtom::initializeAtomTable()
{
    static const KelAtomTableInit tableInitialiser;
    table();
}

const char* KelAtom::str() const
{
    return fRecord && fRecord->key ? static_cast<const char*>(*fRecord->key) : "";
}

std::ostream& KelAtom::streamOut(std::ostream& os) const
{
    return os << str();
}

std::istream& KelAtom::streamIn(std::istream& is)
{
    char word[256] = {};
    is >> std::setw(sizeof word) >> word;
    fRecord = intern(word);
    return is;
}

int kelAtomCompareText(const KelAtom& atom, const char* text)
{
    int result = std::strcmp(atom.str(), text ? text : "");
    return (result > 0) - (result < 0);
}

// ---------------------------------------------------------------------------
// KelAtomTableIterator

struct KelAtomTableIterator::Position {
    AtomMap::iterator entry;
};

KelAtomTableIterator::KelAtomTableIterator()
    : fTablePosition(std::make_unique<Position>())
{
    KelAtom::initializeAtomTable();
    reset();
}

KelAtomTableIterator::KelAtomTableIterator(const KelAtomTableIterator& other)
    : KelIterator(other)
    , fTablePosition(std::make_unique<Position>(*other.fTablePosition))
    , fCurrent(other.fCurrent)
{
}

KelAtomTableIterator& KelAtomTableIterator::operator=(const KelAtomTableIterator& other)
{
    KelIterator::operator=(other);
    *fTablePosition = *other.fTablePosition;
    fCurrent = other.fCurrent;
    return *this;
}

KelAtomTableIterator::~KelAtomTableIterator() = default;

void KelAtomTableIterator::reset()
{
    fTablePosition->entry = table().begin();
    fPosition = 0;
}

// Off either end the position rests on the map's end; stepping back from
// past the last entry lands on the last one again, stepping forward from
// before the first on the first.
void KelAtomTableIterator::next()
{
    AtomMap& map = table();
    ++fPosition;
    if (fTablePosition->entry != map.end())
        ++fTablePosition->entry;
    else if (fPosition == 0)
        fTablePosition->entry = map.begin();
}

void KelAtomTableIterator::prev()
{
    AtomMap& map = table();
    --fPosition;
    if (fTablePosition->entry == map.end()) {
        if (fPosition == static_cast<long>(map.size()) - 1 && !map.empty())
            --fTablePosition->entry;
    } else if (fTablePosition->entry == map.begin()) {
        fTablePosition->entry = map.end();
    } else {
        --fTablePosition->entry;
    }
}

KelAtom& KelAtomTableIterator::atom()
{
    if (fTablePosition->entry == table().end())
        fCurrent = KelAtom();
    else
        fCurrent.setAtomNumber(&fTablePosition->entry->second.record);
    return fCurrent;
}

void* KelAtomTableIterator::getLowLevelCurrent()
{
    return &atom();
}

long KelAtomTableIterator::countItems()
{
    return static_cast<long>(table().size());
}
