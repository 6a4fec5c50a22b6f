// KelString: counted nodes shared by copies, the edits that make a node their
// own first, formatting, and the loading of messages by number from the
// libraries' message tables.
#include "string.hpp"

#include "classregister.hpp"

#include "kelconst.hpp"
#include "keldataaccess.hpp"
#include "keldebug.hpp"
#include "kelenum.hpp"
#include "messageinserts.hpp"

#include <platform/afx_module.hpp>
#include <platform/crt.hpp>
#include <platform/kernel.hpp>
#include <platform/resource.hpp>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iomanip>
#include <istream>
#include <limits>
#include <new>
#include <ostream>
#include <string>
#include <vector>

using Node = KelString::Node;

static_assert(sizeof(Node) == 4, "a node is its count, its length and then the characters");

// Built with the library's constants, before any ordinary initialiser of the
// core could read them.
[[gnu::init_priority(KEL_PRIORITY_CONSTANTS)]] const KelString KEL_EMPTY_STRING("");
[[gnu::init_priority(KEL_PRIORITY_CONSTANTS)]] const KelString KEL_NULL_STRING(nullptr);

namespace {

constexpr char kMissingMessage[] = "STRING RESOURCE #%d NOT FOUND!";
constexpr char kMessageTableType[] = "KEL_STRING";
// The longest word streamIn reads.
constexpr int kStreamWordLength = 2051;

constexpr std::int16_t kOwnedLimit = std::numeric_limits<std::int16_t>::max();
constexpr std::int16_t kBorrowedLimit = std::numeric_limits<std::int16_t>::min();

char gEmptyText[1] = { 0 };

// A text longer than the length field can hold would be cut short in the
// node and overrun it on the next edit, so it is refused before anything
// changes.
[[noreturn]] void throwTooLong(std::size_t length)
{
    char message[96];
    std::snprintf(message, sizeof message, "String too long: %lu characters, at most %lu are allowed",
                  static_cast<unsigned long>(length),
                  static_cast<unsigned long>(KelString::kMaxLength));
    throw KelString(message);
}

// Short texts are most of what is made and dropped (numbers as text, names,
// keys), so every owned node is at least one small block, and each thread
// keeps a few dropped small blocks to hand out again instead of going
// through the allocator each time. A small block is 28 bytes: a node of at
// most 23 characters, in the allocator's 32-byte chunk.
constexpr std::size_t kSmallNodeBytes = 28;
constexpr std::size_t kSmallNodeLength = kSmallNodeBytes - sizeof(Node) - 1;

std::size_t nodeBytes(std::size_t length)
{
    return std::max(kSmallNodeBytes, sizeof(Node) + length + 1);
}

// Left out under the address sanitizer, which should see every node freed.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kCacheNodes = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kCacheNodes = false;
#else
constexpr bool kCacheNodes = true;
#endif
#else
constexpr bool kCacheNodes = true;
#endif

// Trivially destroyed, so that a thread reaches it at a fixed offset from the
// thread pointer; the blocks it keeps are freed as the thread ends by a
// closer that the first kept block arms.
class SmallNodeCache {
public:
    static constexpr int kMost = 64;
    // Once the thread's storage is torn down, blocks go straight back.
    static constexpr int kClosed = -1;

    void* take()
    {
        Block* block = fHead;
        if (block) {
            fHead = block->next;
            --fCount;
        }
        return block;
    }

    bool keep(void* p)
    {
        if (fCount < 0 || fCount >= kMost)
            return false;
        if (!fArmed) [[unlikely]]
            arm();
        auto* block = static_cast<Block*>(p);
        block->next = fHead;
        fHead = block;
        ++fCount;
        return true;
    }

    void close()
    {
        while (fHead) {
            Block* next = fHead->next;
            std::free(fHead);
            fHead = next;
        }
        fCount = kClosed;
    }

private:
    struct Block {
        Block* next;
    };
    [[gnu::noinline]] void arm();

    Block* fHead { nullptr };
    int fCount { 0 };
    bool fArmed { false };
};

[[gnu::tls_model("initial-exec")]] thread_local constinit SmallNodeCache tSmallNodes;

struct SmallNodeCloser {
    ~SmallNodeCloser() { tSmallNodes.close(); }
    void touch() { }
};

thread_local SmallNodeCloser tSmallNodeCloser;

void SmallNodeCache::arm()
{
    fArmed = true;
    // Its first use registers its destruction at the thread's end.
    tSmallNodeCloser.touch();
}

[[gnu::always_inline]] inline void* takeBlock(std::size_t length)
{
    if (kCacheNodes && length <= kSmallNodeLength)
        if (void* block = tSmallNodes.take())
            return block;
    return std::malloc(nodeBytes(length));
}

// The arenas' chunks: aligned to their size, so that a node finds its
// chunk's header by its address, and marked in a map of the 32-bit address
// space, one bit a chunk, so that a node tells whether it lies in one.
constexpr bool kArenaNodes = kCacheNodes && sizeof(void*) == 4;
constexpr std::uintptr_t kChunkBytes = 16 * 1024;
constexpr unsigned kChunkShift = 14;
static_assert(std::uintptr_t { 1 } << kChunkShift == kChunkBytes);
// The chunk's header: the count of its nodes still held, and the arena's own
// hold on it while it takes nodes from it.
struct ChunkHeader {
    std::atomic<long> live;
};
constexpr std::size_t kChunkHeaderBytes = 16;
static_assert(sizeof(ChunkHeader) <= kChunkHeaderBytes);
// The arena counts its nodes once, when it leaves the chunk; until then its
// hold is this much, which no number of nodes freed meanwhile can use up.
constexpr long kArenaHold = 1L << 30;
static_assert(kSmallNodeBytes == 28 && kSmallNodeLength == 23, "an arena's nodes are sized as blocks are");

std::atomic<std::uint32_t> gChunkMap[(std::uint64_t { 1 } << 32 >> kChunkShift) / 32];
std::atomic<long> gChunksInUse { 0 };

std::atomic<std::uint32_t>& chunkMapWord(std::uintptr_t address)
{
    return gChunkMap[(static_cast<std::uint64_t>(address) >> kChunkShift) / 32];
}

std::uint32_t chunkMapBit(std::uintptr_t address)
{
    return std::uint32_t { 1 } << ((address >> kChunkShift) % 32);
}

bool inChunk(const Node* node)
{
    if constexpr (!kArenaNodes)
        return false;
    const auto address = reinterpret_cast<std::uintptr_t>(node);
    return (chunkMapWord(address).load(std::memory_order_acquire) & chunkMapBit(address)) != 0;
}

ChunkHeader* chunkOf(const void* p)
{
    return reinterpret_cast<ChunkHeader*>(reinterpret_cast<std::uintptr_t>(p) & ~(kChunkBytes - 1));
}

// Unmarked before it is freed, so that no block the allocator hands out
// later in its place is taken for a chunk's node.
void freeChunk(ChunkHeader* chunk)
{
    const auto address = reinterpret_cast<std::uintptr_t>(chunk);
    chunkMapWord(address).fetch_and(~chunkMapBit(address), std::memory_order_release);
    chunk->~ChunkHeader();
    std::free(chunk);
    gChunksInUse.fetch_sub(1, std::memory_order_relaxed);
}

void dropFromChunk(ChunkHeader* chunk, long holds)
{
    if (chunk->live.fetch_sub(holds, std::memory_order_acq_rel) == holds)
        freeChunk(chunk);
}

[[gnu::always_inline]] inline void freeNode(Node* node)
{
    if (inChunk(node)) {
        dropFromChunk(chunkOf(node), 1);
        return;
    }
    if (kCacheNodes && node->length <= kSmallNodeLength && tSmallNodes.keep(node))
        return;
    std::free(node);
}

// A new owned node of `length` zero characters.
Node* allocNode(std::size_t length)
{
    if (length > KelString::kMaxLength)
        throwTooLong(length);
    auto* node = static_cast<Node*>(takeBlock(length));
    if (!node)
        throw std::bad_alloc();
    std::memset(node, 0, sizeof(Node) + length + 1);
    node->refCount = 1;
    node->length = static_cast<std::uint16_t>(length);
    return node;
}

Node* copyNode(const char* s, std::size_t n)
{
    if (n > KelString::kMaxLength)
        throwTooLong(n);
    // Every character is written, so the block need not be cleared first.
    auto* node = static_cast<Node*>(takeBlock(n));
    if (!node)
        throw std::bad_alloc();
    node->refCount = 1;
    node->length = static_cast<std::uint16_t>(n);
    std::memcpy(node->text(), s, n);
    node->text()[n] = 0;
    return node;
}

// Grows an owned node to `length` characters; the new ones are zeros. A
// chunk's node moves to a block of its own.
Node* growNode(Node* node, std::size_t length)
{
    if (length > KelString::kMaxLength)
        throwTooLong(length);
    std::size_t old = node->length;
    if (inChunk(node)) {
        auto* grown = static_cast<Node*>(std::malloc(nodeBytes(length)));
        if (!grown)
            throw std::bad_alloc();
        std::memcpy(grown, node, sizeof(Node) + old);
        std::memset(grown->text() + old, 0, length - old + 1);
        grown->refCount = 1;
        grown->length = static_cast<std::uint16_t>(length);
        freeNode(node);
        return grown;
    }
    auto* grown = static_cast<Node*>(std::realloc(node, nodeBytes(length)));
    if (!grown)
        throw std::bad_alloc();
    std::memset(grown->text() + old, 0, length - old + 1);
    grown->length = static_cast<std::uint16_t>(length);
    return grown;
}

// Counts change atomically: a node reaches other threads through the strings
// an atom hands out, and one node may be copied and released on several
// threads at once. Everything else about a string object stays one thread's.
std::atomic_ref<std::int16_t> countOf(Node* node)
{
    return std::atomic_ref<std::int16_t>(node->refCount);
}

std::int16_t countNow(const Node* node)
{
    return countOf(const_cast<Node*>(node)).load(std::memory_order_acquire);
}

bool isBorrowed(const Node* node)
{
    return countNow(node) < 0;
}

// Copies never share a borrowed node: its storage may go with its table.
Node* shareForCopy(Node* node)
{
    if (!node)
        return nullptr;
    if (!isBorrowed(node)) {
        KelString::staticIncrement(node);
        return node;
    }
    return node->length ? copyNode(node->text(), node->length) : nullptr;
}

int sign(int value)
{
    return (value > 0) - (value < 0);
}

const char* orEmpty(const char* s)
{
    return s ? s : "";
}

// Compresses a run of inner edits so that probes fire once, at the end. When
// an exception leaves the run, the compression is undone without firing.
class EditRun {
public:
    explicit EditRun(KelProbeObject& object)
        : fObject(object)
        , fExceptions(std::uncaught_exceptions())
    {
        fObject.turnProbesOff(kelScopeObjectAndMembers);
    }
    ~EditRun() noexcept(false)
    {
        fObject.turnProbesOn(std::uncaught_exceptions() == fExceptions, kelScopeObjectAndMembers);
    }
    EditRun(const EditRun&) = delete;
    EditRun& operator=(const EditRun&) = delete;

private:
    KelProbeObject& fObject;
    int fExceptions;
};

// The module whose code holds this function: the core library itself. Its own
// message table is always reached, also before its entry point has put it in
// the resource-module chain.
HMODULE coreModule()
{
    static const HMODULE module = twModuleFromAddress(reinterpret_cast<const void*>(&coreModule));
    return module;
}

// The module of the resource-module chain that holds the resource, or null.
HMODULE findResourceModule(LPCSTR name, LPCSTR type)
{
    HMODULE module = AfxFindResourceHandle(name, type);
    if (module && FindResource(module, name, type))
        return module;
    if (coreModule() && FindResource(coreModule(), name, type))
        return coreModule();
    return nullptr;
}

// Message `id` of the standard string tables; false when it is missing.
bool loadStandardText(unsigned int id, std::string& text)
{
    LPCSTR block = MAKEINTRESOURCE(LOWORD(id) / 16 + 1);
    HMODULE module = findResourceModule(block, RT_STRING);
    if (!module)
        return false;
    std::vector<char> buffer(KelString::kMaxLength + 1);
    int n = LoadString(module, id, buffer.data(), static_cast<int>(buffer.size()));
    if (n <= 0)
        return false;
    text.assign(buffer.data(), static_cast<std::size_t>(n));
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// Counts

void KelString::staticIncrement(Node* node)
{
    if (!node)
        return;
    std::atomic_ref<std::int16_t> count = countOf(node);
    std::int16_t seen = count.load(std::memory_order_relaxed);
    KEL_ASSERT_MSG(seen != 0, "a node without holders is being shared");
    std::int16_t next;
    do {
        if (seen > 0 && seen < kOwnedLimit)
            next = static_cast<std::int16_t>(seen + 1);
        else if (seen < 0 && seen > kBorrowedLimit)
            next = static_cast<std::int16_t>(seen - 1);
        else
            return;
    } while (!count.compare_exchange_weak(seen, next, std::memory_order_relaxed));
}

void KelString::staticDecrementAndFree(Node* node)
{
    if (!node)
        return;
    std::atomic_ref<std::int16_t> count = countOf(node);
    // The only holder: no other thread can reach the node to count it up
    // again, so it goes without an atomic exchange.
    std::int16_t seen = count.load(std::memory_order_acquire);
    if (seen == 1) {
        freeNode(node);
        return;
    }
    std::int16_t next;
    do {
        if (seen > 0 && seen < kOwnedLimit)
            next = static_cast<std::int16_t>(seen - 1);
        // A borrowed count stays negative, so that it can never come to look
        // like an owned one; the node itself is never freed here.
        else if (seen < -1 && seen > kBorrowedLimit)
            next = static_cast<std::int16_t>(seen + 1);
        else
            return;
    } while (!count.compare_exchange_weak(seen, next, std::memory_order_acq_rel));
    if (next == 0)
        freeNode(node);
}

Node*& KelString::getData() const
{
    return const_cast<KelString&>(getValue(nullptr)).fData;
}

Node* KelString::makeOwn()
{
    Node*& data = getData();
    if (data && (isBorrowed(data) || countNow(data) > 1)) {
        Node* own = copyNode(data->text(), data->length);
        staticDecrementAndFree(data);
        data = own;
    }
    KEL_ASSERT(!data || abs(countNow(data)) == 1);
    return data;
}

void KelString::replaceText(const char* s, std::size_t n)
{
    Node* fresh = n ? copyNode(s, n) : nullptr;
    Node*& data = getData();
    staticDecrementAndFree(data);
    data = fresh;
}

void KelString::assignText(const char* s, std::size_t n)
{
    markChange();
    replaceText(s, n);
    fireProbes();
}

void kelStoreNewString(KelData& d, const char* s, std::size_t n)
{
    KelDataAccess::storePointer(d, kelStringType, copyNode(s, n));
}

KelStringArena::~KelStringArena()
{
    leaveChunk();
}

void KelStringArena::leaveChunk()
{
    if (!fChunk)
        return;
    // The hold becomes the count of the nodes handed out.
    dropFromChunk(chunkOf(fChunk), kArenaHold - fNodes);
    fChunk = fNext = fEnd = nullptr;
    fNodes = 0;
}

KelString::Node* KelStringArena::takeFromNewChunk(std::size_t n)
{
    if constexpr (!kArenaNodes)
        return nullptr;
    const std::size_t bytes = (nodeBytes(n) + 3) & ~std::size_t { 3 };
    if (n > KelString::kMaxLength || bytes > KelStringArena::kMostNodeBytes)
        return nullptr;
    leaveChunk();
    void* block = std::aligned_alloc(kChunkBytes, kChunkBytes);
    if (!block)
        return nullptr;
    ::new (block) ChunkHeader { kArenaHold };
    const auto address = reinterpret_cast<std::uintptr_t>(block);
    chunkMapWord(address).fetch_or(chunkMapBit(address), std::memory_order_release);
    gChunksInUse.fetch_add(1, std::memory_order_relaxed);
    fChunk = static_cast<unsigned char*>(block);
    fNext = fChunk + kChunkHeaderBytes;
    fEnd = fChunk + kChunkBytes;
    auto* node = reinterpret_cast<Node*>(fNext);
    fNext += bytes;
    ++fNodes;
    return node;
}

long KelStringArena::chunksInUse()
{
    return gChunksInUse.load(std::memory_order_relaxed);
}

bool KelStringArena::takesNodes()
{
    return kArenaNodes;
}

// ---------------------------------------------------------------------------
// Construction and assignment

KelString::KelString(const KelString& other)
    : KelProbeObject()
    , fData(shareForCopy(other.getData()))
{
}

KelString::KelString(const KelAtom& atom)
{
    const char* text = atom.str();
    if (std::size_t n = std::strlen(text))
        fData = copyNode(text, n);
}

KelString::KelString(const char* s, int n)
{
    if (!s || !*s)
        return;
    fData = copyNode(s, n < 1 ? std::strlen(s) : static_cast<std::size_t>(n));
}

KelString::KelString(char c, int n)
{
    fData = allocNode(n > 0 ? static_cast<std::size_t>(n) : 0);
    std::memset(fData->text(), c, fData->length);
}

namespace {

// Drops the zeros that end a fraction, and the point when nothing is left
// after it.
void trimFraction(char* text)
{
    char* point = std::strchr(text, '.');
    if (!point)
        return;
    char* end = point + std::strlen(point);
    while (end > point + 1 && end[-1] == '0')
        --end;
    if (end == point + 1)
        --end;
    *end = 0;
}

// A double in plain positional notation, never an exponent, with as many
// digits as reading it back equal needs.
void formatDouble(char* buffer, std::size_t size, double v)
{
    auto [end, error] = std::to_chars(buffer, buffer + size - 1, v, std::chars_format::fixed);
    *(error == std::errc() ? end : buffer) = 0;
    trimFraction(buffer);
}

// Decimal, as "%d" and "%u" print it, written straight into a new node (at
// most 11 characters: a small block); in 32 bits, since a 64-bit division is
// a call on i686.
template <typename Integer>
Node* integerNode(Integer n)
{
    static_assert(sizeof(Integer) == 4);
    constexpr std::size_t kMostDigits = 11;
    static_assert(kMostDigits <= kSmallNodeLength);
    auto* node = static_cast<Node*>(takeBlock(kMostDigits));
    if (!node)
        throw std::bad_alloc();
    char* end = std::to_chars(node->text(), node->text() + kMostDigits, n).ptr;
    *end = 0;
    node->refCount = 1;
    node->length = static_cast<std::uint16_t>(end - node->text());
    return node;
}

} // namespace

KelString::KelString(const KelData& value)
{
    // Large enough for the widest double in positional notation.
    char buffer[400];
    const char* text = buffer;
    const std::uint32_t w = value.words().fWord0;
    switch (value.getType()) {
    case kelStringType:
        fData = stringNode(value);
        if (fData && fData->length)
            staticIncrement(fData);
        else
            fData = nullptr;
        return;
    case kelBooleanType: text = (w & 0xFF) ? "1" : "0"; break;
    case kelCharType: fData = integerNode(static_cast<std::int32_t>(static_cast<signed char>(w))); return;
    case kelUCharType: fData = integerNode(w & 0xFF); return;
    case kelShortType: fData = integerNode(static_cast<std::int32_t>(static_cast<short>(w))); return;
    case kelIntType:
    case kelLongType: fData = integerNode(static_cast<std::int32_t>(w)); return;
    case kelUShortType: fData = integerNode(w & 0xFFFF); return;
    case kelUIntType:
    case kelULongType: fData = integerNode(w); return;
    case kelFloatType:
        std::snprintf(buffer, sizeof buffer, "%0.5f", static_cast<double>(floatOf(value)));
        trimFraction(buffer);
        break;
    case kelDoubleType: formatDouble(buffer, sizeof buffer, doubleOf(value)); break;
    case kelAtomType:
    case kelFontType: case kelBitmapType: case kelIconType: case kelCursorType: case kelVideoType:
    case kelSoundType: {
        auto* record = reinterpret_cast<_KelAtomRecord*>(static_cast<std::uintptr_t>(w));
        text = record ? KelAtom(record, 0).str() : "";
        break;
    }
    case kelEnumType: {
        auto* record = reinterpret_cast<_KelAtomRecord*>(static_cast<std::uintptr_t>(w));
        const auto number = static_cast<std::int32_t>(value.words().fWord1);
        // An atom's text lives as long as the table, past the atom.
        const KelAtom tag = record ? KelEnumeration::getEnumerationTag(KelAtom(record, 0), number, true)
                                   : KEL_NIL_ATOM;
        text = tag != KEL_NIL_ATOM ? tag.str() : kelInvalidEnumValue.str();
        break;
    }
    default:
        return;
    }
    if (std::size_t length = std::strlen(text))
        fData = copyNode(text, length);
}

KelString::~KelString()
{
    // Most strings dropped are their node's only holder.
    if (fData && countNow(fData) == 1)
        freeNode(fData);
    else
        staticDecrementAndFree(fData);
    fData = nullptr;
}

KelString& KelString::operator=(const KelString& other)
{
    const KelString& source = other.getValue(nullptr);
    Node*& data = getData();
    if (&getValue(nullptr) != &source && data != source.fData) {
        Node* shared = shareForCopy(source.fData);
        markChange();
        staticDecrementAndFree(data);
        data = shared;
    }
    fireProbes();
    return *this;
}

KelString& KelString::operator=(const char* s)
{
    markChange();
    Node* data = getData();
    if (!data || s != data->text()) {
        // The copy is made before the old node goes, so a text taken from
        // this string itself stays readable.
        replaceText(s, s ? std::strlen(s) : 0);
    }
    fireProbes();
    return *this;
}

KelString& KelString::operator=(const KelAtom& atom)
{
    return *this = atom.str();
}

void KelString::setEqualTo(const KelProbeObject& other)
{
    if (const auto* string = dynamic_cast<const KelString*>(&other))
        *this = *string;
}

KelString& KelString::operator=(const KelData& value)
{
    markChange();
    KelString text(value);
    Node*& data = getData();
    if (!data || data != text.fData) {
        staticDecrementAndFree(data);
        data = text.fData;
        staticIncrement(data);
    }
    fireProbes();
    return *this;
}

KelData& KelString::getKelData(KelData& value) const
{
    value = KelData(getValue(nullptr));
    return value;
}

void KelString::setKelData(const KelData& value)
{
    setValue(KelString(value), nullptr);
}

const KelString& KelString::getValue(KelClient*) const
{
    return *this;
}

void KelString::setValue(const KelString& value, KelClient*)
{
    *this = value;
}

KelString* KelString::_kelCreateObject(const KelString* source)
{
    return source ? new KelString(*source) : new KelString();
}

KEL_IMPLEMENT_CLASS(KelString, KelProbeObject, "KelString", kelCoreModuleName, KelMetaObject::kelMetaPrimitive)

// ---------------------------------------------------------------------------
// Reading

KelString::operator const char*() const
{
    Node* data = getData();
    return data ? data->text() : gEmptyText;
}

std::uint16_t KelString::length() const
{
    Node* data = getData();
    return data ? data->length : 0;
}

bool KelString::isEmpty() const
{
    Node* data = getData();
    return !data || data->length == 0 || data->text()[0] == 0;
}

char KelString::get(int i) const
{
    Node* data = getData();
    if (!data || i < 0 || i >= data->length)
        return 0;
    return data->text()[i];
}

KelString::Char KelString::operator[](int i)
{
    if (isEmpty() || i < 0 || i >= length())
        i = 0;
    return Char(*this, i);
}

KelString KelString::get(int i, int n) const
{
    Node* data = getData();
    if (isEmpty() || i < 0 || i >= data->length || n == 0)
        return KelString();
    int rest = data->length - i;
    return KelString(data->text() + i, n < 0 || n > rest ? rest : n);
}

KelString KelString::right(int n) const
{
    int len = length();
    return get(n >= len ? 0 : len - n, n);
}

int KelString::findChar(char c, int from) const
{
    Node* data = getData();
    if (!data || from < 0 || from >= data->length)
        return -1;
    // The terminator is searched too: looking for 0 answers the length.
    const void* hit = std::memchr(data->text() + from, c, data->length - from + 1);
    return hit ? static_cast<int>(static_cast<const char*>(hit) - data->text()) : -1;
}

int KelString::findStr(const char* pattern, int from) const
{
    Node* data = getData();
    if (!data || from < 0 || from >= data->length)
        return -1;
    if (!pattern || !*pattern)
        return from;
    const char* hit = std::strstr(data->text() + from, pattern);
    return hit ? static_cast<int>(hit - data->text()) : -1;
}

int KelString::compare(const char* s) const
{
    if (isEmpty())
        return s && *s ? -1 : 0;
    if (!s || !*s)
        return 1;
    return sign(std::strcmp(*this, s));
}

int KelString::iCompare(const char* s) const
{
    if (isEmpty())
        return s && *s ? -1 : 0;
    if (!s || !*s)
        return 1;
    return sign(_stricmp(*this, s));
}

int KelString::nCompare(const char* s, int n) const
{
    if (isEmpty())
        return s && *s ? -1 : 0;
    if (!s || !*s)
        return 1;
    return n > 0 ? sign(std::strncmp(*this, s, static_cast<std::size_t>(n))) : 0;
}

int KelString::niCompare(const char* s, int n) const
{
    if (isEmpty())
        return s && *s ? -1 : 0;
    if (!s || !*s)
        return 1;
    return n > 0 ? sign(_strnicmp(*this, s, static_cast<std::size_t>(n))) : 0;
}

int KelString::displayableLength(char c) const
{
    int len = length();
    const char* text = *this;
    int width = len;
    for (int i = 0; i < len; ++i) {
        if (text[i] != c)
            continue;
        --width;
        if (i + 1 < len && text[i + 1] == c)
            ++i;
    }
    return width;
}

KelString KelString::getToMatchingChar(int i, bool include) const
{
    struct Pair {
        char open;
        char close;
    };
    static constexpr Pair kPairs[] = {
        { '"', '"' }, { '\'', '\'' }, { '(', ')' }, { '<', '>' }, { '[', ']' }, { '{', '}' },
    };
    int len = length();
    if (i < 0 || i >= len)
        return KelString();
    const char* text = *this;
    const Pair* pair = std::find_if(std::begin(kPairs), std::end(kPairs),
                                    [&](const Pair& p) { return p.open == text[i]; });
    if (pair == std::end(kPairs))
        return KelString();
    int depth = 1;
    for (int j = i + 1; j < len; ++j) {
        if (text[j] == pair->close) {
            if (depth == 1)
                return include ? get(i, j - i + 1) : get(i + 1, j - i - 1);
            --depth;
        } else if (text[j] == pair->open) {
            ++depth;
        }
    }
    return KelString();
}

// ---------------------------------------------------------------------------
// Editing

void KelString::appendBytes(const char* s, std::size_t n)
{
    markChange();
    if (n) {
        Node*& data = getData();
        if (isEmpty()) {
            replaceText(s, n);
        } else {
            Node* joined = allocNode(data->length + n);
            std::memcpy(joined->text(), data->text(), data->length);
            std::memcpy(joined->text() + data->length, s, n);
            staticDecrementAndFree(data);
            data = joined;
        }
    }
    fireProbes();
}

void KelString::concat(const char* s)
{
    appendBytes(s, s ? std::strlen(s) : 0);
}

void KelString::set(int i, char c, int n)
{
    if (!getData())
        return;
    markChange();
    if (i >= 0 && n > 0 && i <= length()) {
        Node* data = makeOwn();
        std::size_t end = static_cast<std::size_t>(i) + static_cast<std::size_t>(n);
        if (end > data->length)
            getData() = data = growNode(data, end);
        std::memset(data->text() + i, c, static_cast<std::size_t>(n));
    }
    fireProbes();
}

void KelString::del(int i, int n)
{
    if (!getData())
        return;
    markChange();
    if (i >= 0 && i < length() && n != 0) {
        Node* data = makeOwn();
        int rest = data->length - i;
        if (n < 0 || n > rest)
            n = rest;
        // The tail moves down with its terminator; the node keeps its size.
        std::memmove(data->text() + i, data->text() + i + n, static_cast<std::size_t>(rest - n + 1));
        data->length = static_cast<std::uint16_t>(data->length - n);
    }
    fireProbes();
}

void KelString::insertBytes(int i, const char* s, std::size_t n)
{
    markChange();
    if (i >= 0 && i <= length()) {
        // The text may come from this string's own node, which may move.
        std::string text(s, n);
        Node*& data = getData();
        if (!data)
            data = allocNode(0);
        Node* own = makeOwn();
        std::size_t old = own->length;
        own = growNode(own, old + n);
        getData() = own;
        std::memmove(own->text() + i + n, own->text() + i, old - static_cast<std::size_t>(i) + 1);
        std::memcpy(own->text() + i, text.data(), n);
    }
    fireProbes();
}

void KelString::insert(int i, char c)
{
    insertBytes(i, &c, 1);
}

void KelString::insert(int i, const char* s)
{
    insertBytes(i, orEmpty(s), s ? std::strlen(s) : 0);
}

void KelString::truncate(int n)
{
    del(n, length() - n);
}

void KelString::null()
{
    markChange();
    replaceText(nullptr, 0);
    fireProbes();
}

void KelString::editCharacters(void (*edit)(char* first, char* last))
{
    if (!getData())
        return;
    markChange();
    Node* data = makeOwn();
    edit(data->text(), data->text() + data->length);
    fireProbes();
}

void KelString::toLower()
{
    editCharacters([](char* first, char* last) {
        for (char* p = first; p < last; ++p)
            *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    });
}

void KelString::toUpper()
{
    editCharacters([](char* first, char* last) {
        for (char* p = first; p < last; ++p)
            *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    });
}

void KelString::reverse()
{
    editCharacters([](char* first, char* last) { std::reverse(first, last); });
}

void KelString::replaceChar(char from, char to)
{
    EditRun run(*this);
    if (from == to)
        return;
    bool first = true;
    for (int i = 0; i < length(); ++i) {
        if (getData()->text()[i] != from)
            continue;
        if (first) {
            set(i, to, 1);
            first = false;
        } else {
            getData()->text()[i] = to;
        }
    }
}

bool KelString::searchAndReplace(const char* pattern, const char* text)
{
    // An empty pattern has no occurrences to replace.
    if (!pattern || !*pattern)
        return false;
    const char* source = *this;
    std::size_t patternLength = std::strlen(pattern);
    std::string result;
    bool found = false;
    for (const char* hit; (hit = std::strstr(source, pattern)) != nullptr; source = hit + patternLength) {
        result.append(source, hit);
        result.append(orEmpty(text));
        found = true;
    }
    if (!found)
        return false;
    result.append(source);
    assignText(result.data(), result.size());
    return true;
}

void KelString::pad(int width, Sides side, char fill)
{
    EditRun run(*this);
    int len = length();
    if (len >= width || side < kelLeft || side > kelBoth)
        return;
    std::size_t missing = static_cast<std::size_t>(width - len);
    std::size_t before = side == kelLeft ? missing : side == kelBoth ? missing / 2 : 0;
    std::string fills(missing, fill);
    if (before)
        insertBytes(0, fills.data(), before);
    if (missing > before)
        appendBytes(fills.data(), missing - before);
}

void KelString::strip(Sides side, const char* chars)
{
    EditRun run(*this);
    const char* set = orEmpty(chars);
    auto leadingRun = [&] {
        const char* text = *this;
        return static_cast<int>(std::strspn(text, set));
    };
    if (side == kelRight || side == kelBoth) {
        reverse();
        if (int n = leadingRun())
            del(0, n);
        reverse();
    }
    if (side == kelLeft || side == kelBoth) {
        if (int n = leadingRun())
            del(0, n);
    }
}

void KelString::stripSlash()
{
    int len = length();
    if (len > 0 && (get(len - 1) == '\\' || get(len - 1) == '/'))
        del(len - 1, 1);
}

// ---------------------------------------------------------------------------
// Formatting and messages

void KelString::setMissingMessage(unsigned int id)
{
    char text[64];
    int n = std::snprintf(text, sizeof text, kMissingMessage, static_cast<int>(id));
    assignText(text, static_cast<std::size_t>(n));
}

void KelString::vformat(const char* fmt, va_list args)
{
    va_list measure;
    va_copy(measure, args);
    int n = std::vsnprintf(nullptr, 0, orEmpty(fmt), measure);
    va_end(measure);
    if (n < 0) {
        assignText(nullptr, 0);
        return;
    }
    if (static_cast<std::size_t>(n) > kMaxLength)
        throwTooLong(static_cast<std::size_t>(n));
    std::vector<char> text(static_cast<std::size_t>(n) + 1);
    va_list fill;
    va_copy(fill, args);
    std::vsnprintf(text.data(), text.size(), orEmpty(fmt), fill);
    va_end(fill);
    assignText(text.data(), static_cast<std::size_t>(n));
}

namespace {

// Ends a variadic function's argument list on every way out, exceptions
// included.
struct ArgumentsEnd {
    va_list& args;
    ~ArgumentsEnd() { va_end(args); }
};

// A block the formatter allocated, given back on every way out.
struct LocalBlock {
    char* block;
    ~LocalBlock() { LocalFree(block); }
};

} // namespace

void KelString::format(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    const ArgumentsEnd end { args };
    vformat(fmt, args);
}

void KelString::formatNumbered(unsigned int id, const MessageArgument* arguments, int count)
{
    std::string format;
    if (!loadStandardText(id, format)) {
        setMissingMessage(id);
        return;
    }
    std::string message;
    if (!kelInsertsFromPrintfFormat(format.c_str(), message)) {
        setErrorText(ERROR_INVALID_PARAMETER);
        return;
    }
    fillInserts(message.c_str(), arguments, count);
}

void KelString::fillInserts(const char* source, const MessageArgument* arguments, int count)
{
    // Keep the source: it may be this string's own text.
    const std::string text(orEmpty(source));
    if (!kelInsertsFitArguments(text.c_str(), arguments, count)) {
        setErrorText(ERROR_INVALID_PARAMETER);
        return;
    }
    std::vector<DWORD_PTR> words(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        words[static_cast<std::size_t>(i)] = arguments[i].word();
    char* buffer = nullptr;
    SetLastError(ERROR_SUCCESS);
    const DWORD n = twFormatMessageArray(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER,
                                         text.c_str(), 0, 0, reinterpret_cast<LPSTR>(&buffer), 0,
                                         words.data(), static_cast<DWORD>(count));
    const LocalBlock block { buffer };
    if (n == 0 && GetLastError() != ERROR_SUCCESS) {
        setErrorText(GetLastError());
        return;
    }
    if (n > kMaxLength)
        throwTooLong(n);
    assignText(buffer ? buffer : "", n);
}

void KelString::setErrorText(unsigned long error)
{
    char* buffer = nullptr;
    const DWORD n = FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER |
                                      FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, error, 0, reinterpret_cast<LPSTR>(&buffer), 0, nullptr);
    const LocalBlock block { buffer };
    // Not even the error has a text: the string keeps its own.
    if (n == 0)
        return;
    assignText(buffer, n);
}

bool KelString::loadString(unsigned int id)
{
    std::string text;
    if (loadStandardText(id, text))
        assignText(text.data(), text.size());
    else
        setMissingMessage(id);
    return true;
}

bool KelString::loadKpjString(unsigned int id)
{
    LPCSTR name = MAKEINTRESOURCE(LOWORD(id));
    HMODULE module = findResourceModule(name, kMessageTableType);
    HRSRC resource = module ? FindResource(module, name, kMessageTableType) : nullptr;
    const char* data = resource ? static_cast<const char*>(LockResource(LoadResource(module, resource)))
                                : nullptr;
    if (!data) {
        setMissingMessage(id);
        return true;
    }
    // The text runs to its 0 byte, and never past the resource's end.
    std::size_t size = SizeofResource(module, resource);
    const void* end = std::memchr(data, 0, size);
    std::size_t n = end ? static_cast<std::size_t>(static_cast<const char*>(end) - data) : size;
    if (n > kMaxLength)
        throwTooLong(n);
    assignText(data, n);
    return true;
}

// ---------------------------------------------------------------------------
// Streams

std::ostream& KelString::streamOut(std::ostream& os) const
{
    return os << static_cast<const char*>(*this);
}

std::istream& KelString::streamIn(std::istream& is)
{
    char word[kStreamWordLength + 1] = {};
    is >> std::setw(sizeof word) >> word;
    *this = word;
    return is;
}

void KelString::writeStringInHex(std::ostream& os, int width) const
{
    const char* text = *this;
    int bytes = length() + 1;
    char oldFill = os.fill('0');
    os << std::hex << '"';
    int lineChars = 0;
    bool open = true;
    for (int i = 0; i < bytes; ++i) {
        os << "\\x" << std::setw(2) << static_cast<unsigned>(static_cast<unsigned char>(text[i]));
        lineChars += 4;
        open = true;
        if (lineChars >= width) {
            os << '"' << '\n';
            open = false;
            if (i + 1 < bytes) {
                os << '"';
                open = true;
            }
            lineChars = 0;
        }
    }
    if (open)
        os << '"';
    os << std::dec;
    os.fill(oldFill);
}

// ---------------------------------------------------------------------------
// Free operators

int kelStringCompareText(const char* a, const char* b)
{
    return sign(std::strcmp(orEmpty(a), orEmpty(b)));
}

KelString& operator+=(KelString& s, const KelString& x)
{
    s.concat(x);
    return s;
}

KelString& operator+=(KelString& s, const KelAtom& x)
{
    s.concat(x.str());
    return s;
}

KelString& operator+=(KelString& s, const char* x)
{
    s.concat(x);
    return s;
}

KelString& operator+=(KelString& s, char x)
{
    const char text[2] = { x, 0 };
    s.concat(text);
    return s;
}

KelString& operator+=(KelString& s, const KelData& x)
{
    s.concat(KelString(x));
    return s;
}

namespace {

KelString joined(const char* a, const char* b)
{
    std::size_t na = std::strlen(orEmpty(a));
    std::size_t nb = std::strlen(orEmpty(b));
    if (na + nb == 0)
        return KelString();
    if (na + nb > KelString::kMaxLength)
        throwTooLong(na + nb);
    std::string text;
    text.reserve(na + nb);
    text.append(orEmpty(a), na).append(orEmpty(b), nb);
    return KelString(text.data(), static_cast<int>(text.size()));
}

} // namespace

KelString operator+(const KelString& a, const KelString& b) { return joined(a, b); }
KelString operator+(const KelString& a, const char* b) { return joined(a, b); }
KelString operator+(const char* a, const KelString& b) { return joined(a, b); }
KelString operator+(const KelAtom& a, const KelString& b) { return joined(a.str(), b); }
KelString operator+(const KelString& a, const KelAtom& b) { return joined(a, b.str()); }

KelString operator+(char a, const KelString& b)
{
    const char text[2] = { a, 0 };
    return joined(text, b);
}

KelString operator+(const KelString& a, char b)
{
    const char text[2] = { b, 0 };
    return joined(a, text);
}
