// The process-wide atom table: an ordered map from text to record, built on
// first use (any library's static initialisers may intern), filled under a
// semaphore from any thread and never shrunk while the core is loaded.
#include "atom.hpp"

#include "keldata.hpp"
#include "string.hpp"

#include <platform/kernel.hpp>

#include <atomic>
#include <cstring>
#include <iomanip>
#include <istream>
#include <map>
#include <mutex>
#include <unordered_set>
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

// Map nodes keep their address for the map's lifetime, so records and keys
// can be pointed at.
using AtomMap = std::map<KelString, _KelAtomRecord, TextLess>;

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
    // Every record's address, so that a number can be told to be an atom
    // before it is used as one. Guarded by the semaphore, like the map.
    std::unordered_set<const void*>* records { nullptr };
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

_KelAtomRecord* insert(AtomMap& map, const char* text)
{
    InsertLock lock;
    auto entry = map.find(text);
    if (entry == map.end()) {
        // The key is a copy of its own, never a node shared with the caller.
        entry = map.try_emplace(KelString(text), _KelAtomRecord {}).first;
        gTable.records->insert(&entry->second);
    }
    entry->second.key = &entry->first;
    return &entry->second;
}

void build()
{
    std::lock_guard guard(gTable.buildLock);
    if (!gTable.semaphore)
        gTable.semaphore = CreateSemaphore(nullptr, 1, 1, nullptr);
    if (gTable.map.load(std::memory_order_acquire))
        return;
    auto* map = new AtomMap;
    gTable.records = new std::unordered_set<const void*>;
    for (const char* name : kInitialNames)
        insert(*map, name);
    gTable.nil.store(&map->find("")->second, std::memory_order_release);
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
        delete gTable.map.exchange(nullptr);
        delete gTable.records;
        gTable.records = nullptr;
        gTable.nil.store(nullptr);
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
    return insert(table(), text);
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
    InsertLock lock;
    return gTable.records && gTable.records->count(address) != 0;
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
        fCurrent.setAtomNumber(&fTablePosition->entry->second);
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
