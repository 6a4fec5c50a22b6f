// The text table format: the recursive-descent reader and the writer. The
// writer's layout (indentation, five numbers a line, 512-character lines of
// binary data) is part of the format as written; the reader ignores layout.
#include "ttab.hpp"

#include "binary.hpp"
#include "bitarray.hpp"
#include "btablayout.hpp"
#include "color.hpp"
#include "filereplace.hpp"
#include "kelapp.hpp"
#include "keldebug.hpp"
#include "kelenum.hpp"
#include "kelsystem.hpp"
#include "seq.hpp"
#include "table.hpp"
#include "values/keldataaccess.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace {

// Deeper trees are refused by the writer and by the reader, so that neither
// runs out of stack.
constexpr int kMaxNesting = 500;
// Atom names are read into a 256-byte buffer.
constexpr std::size_t kMaxAtomLength = 255;
static_assert(kMaxAtomLength == KelTable_scan::kMaxKeyLength);
// The plain entries of a table read at once.
constexpr int kPlainBatch = 32;
constexpr int kTokenBufferSize = 1024;
constexpr long kYieldEvery = 10000;
constexpr std::size_t kBinaryLineLength = 512;

constexpr int typeToken(int type) { return KelTable_scan::eVoid + type; }

// Long reads and writes on the application's thread let it handle its
// messages now and then, so that its user interface stays alive. A read on
// another thread leaves the application's messages to the application.
[[gnu::noinline]] void yieldToMessageLoop()
{
    KEL* app = KEL::KELp();
    if (app && kelIsApplicationThread())
        app->eatMessages(100);
}

std::uint32_t recordWord(const KelAtom& atom)
{
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(static_cast<_KelAtomRecord*>(atom)));
}

KelAtom atomOfWord(std::uint32_t word)
{
    return KelAtom(reinterpret_cast<_KelAtomRecord*>(static_cast<std::uintptr_t>(word)), 0);
}

KelData wordsValue(KelType type, std::uint32_t word0, std::uint32_t word1)
{
    KelData value;
    value.setTypeValue(type, KelUnion { word0, word1 });
    return value;
}

// The number of a named enumerator (its tag) of a registered enumeration. A
// name that cannot be turned into its number is refused: keeping the name's
// handle as the value would store a number that means nothing in another
// process.
bool enumeratorNumber(const KelAtom& enumeration, const KelAtom& name, long& value)
{
    const int number = KelEnumeration::getEnumerationValue(enumeration, name, false);
    if (number == KelEnumeration::kNoValue)
        return false;
    value = number;
    return true;
}

// Sets a parsed table's sort flags; the sorting calls leave them alone on
// tables of fewer than two elements.
void applySortFlags(KelTable& table, bool sorted, bool byNumber)
{
    if (!sorted)
        return;
    if (table.getLength() >= 2) {
        if (byNumber)
            table.sortByAtomNumber();
        else
            table.sortByName();
        return;
    }
    const unsigned short grow = table.growSize();
    KelTable flagged(4, true, byNumber);
    if (table.getLength() == 1)
        flagged.set(table.getAtomFromIndex(0), table.get(0L).deepCopy());
    table = flagged;
    table.setGrowSize(grow);
}

bool isSeqElementTypeReadable(int type)
{
    // No value tokens (include), no text form (objects), or no keyword.
    return type != kelIncludeType && type != kelObjectType && type != kelProbeObjectType && type != 12
           && !(type >= 24 && type <= 29);
}

// The atoms of the names one read has met, by their text: a table's keys
// come back in every child, and a look-up here costs a fraction of the atom
// table's. Atoms live as long as the core, so a kept record stays good.
class NameCache {
public:
    [[gnu::always_inline]] KelAtom atomOf(const char* text, std::size_t length)
    {
        // A name is known by its length and its first and last four bytes,
        // which are the whole of it up to eight bytes; a longer one is
        // compared for the rest.
        std::uint32_t head = 0;
        std::uint32_t tail = 0;
        if (length >= 4) {
            std::memcpy(&head, text, 4);
            std::memcpy(&tail, text + length - 4, 4);
        } else {
            for (std::size_t i = 0; i < length; ++i)
                head = head << 8 | static_cast<unsigned char>(text[i]);
        }
        const std::uint32_t hash = (head * 0x9E3779B1u) ^ (tail * 0x85EBCA77u) ^ static_cast<std::uint32_t>(length);
        Slot& slot = fSlots[hash >> 24];
        if (slot.record && slot.length == length && slot.head == head && slot.tail == tail
            && (length <= 8 || std::memcmp(slot.text + 4, text + 4, length - 8) == 0))
            return KelAtom(slot.record, 0);
        return intern(slot, text, length, head, tail);
    }

private:
    struct Slot;

    // A name not met yet, or no longer in its slot: the atom table's.
    [[gnu::noinline]] KelAtom intern(Slot& slot, const char* text, std::size_t length, std::uint32_t head,
                                     std::uint32_t tail)
    {
        // The text may be read in place, with no end of its own; names are
        // short (kMaxAtomLength).
        char name[kMaxAtomLength + 1];
        const std::size_t kept = std::min(length, kMaxAtomLength);
        std::memcpy(name, text, kept);
        name[kept] = '\0';
        KelAtom atom(name);
        // A name with a zero inside is the atom of its text up to the zero,
        // which the slot could not be compared with.
        if (std::strlen(name) == length)
            slot = Slot { atom, atom.str(), head, tail, length };
        return atom;
    }

    static constexpr std::size_t kSlots = 256;
    static_assert(kSlots == 256, "a slot is chosen by the hash's top byte");
    struct Slot {
        _KelAtomRecord* record;
        const char* text;
        std::uint32_t head;
        std::uint32_t tail;
        std::size_t length;
    };
    Slot fSlots[kSlots] {};
};

// Makes room for a sequence to reach `length` elements, its buffer grown as
// appending them one at a time would grow it.
void reserveAsAppending(KelSeq& seq, long length)
{
    long capacity = seq.capacity();
    if (length <= capacity)
        return;
    const long step = std::max<long>(seq.growSize(), 1);
    while (capacity < length && capacity < KelSeq::kMaxLength)
        capacity = std::max<long>(std::min(capacity + step, KelSeq::kMaxLength), seq.growSize());
    seq.setPhysicalLength(capacity);
}

// Appends n elements of the sequence's size, their bytes as they are.
void appendElements(KelSeq& seq, const unsigned char* bytes, long n)
{
    if (n == 0)
        return;
    const long first = seq.getLength();
    reserveAsAppending(seq, first + n);
    seq.setSetup(first + n - 1);
    std::memcpy(seq.KelSeq::get(first), bytes, static_cast<std::size_t>(n) * seq.elementSize());
}

// A table entry read and not yet in its table.
struct PendingEntry {
    KelAtom key;
    KelData value;
};

// What one read keeps beside the tables it builds: the names it has met, and
// the entries of the nested tables being read, innermost last. A nested
// table's entries go into it all at once at its closing brace, into slots
// made for all of them, rather than one insertion at a time.
struct ReadState {
    // Declared first, so that it goes last, after any value still pending.
    KelStringArena strings;
    NameCache names;
    std::vector<PendingEntry> entries;
    // The numbers of the sequence being read, likewise.
    std::vector<unsigned char> numbers;
};

// The state of the read running on this thread; a read started from inside
// another (an included file) keeps its own. Reached at every name, so held
// in the library's static thread storage.
[[gnu::tls_model("initial-exec")]] thread_local constinit ReadState* tRead = nullptr;

class ReadScope {
public:
    ReadScope() : fOuter(tRead) { tRead = &fState; }
    ~ReadScope() { tRead = fOuter; }
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;

private:
    ReadState fState;
    ReadState* fOuter;
};

// The entries a table has read from `first` on; those still pending when the
// table is left by an error are deleted with what they hold.
class PendingEntries {
public:
    explicit PendingEntries(std::vector<PendingEntry>& entries) : fEntries(entries), fFirst(entries.size()) { }
    ~PendingEntries()
    {
        for (std::size_t i = fFirst; i < fEntries.size(); ++i)
            fEntries[i].value.deepDelete();
        fEntries.resize(fFirst);
    }
    PendingEntries(const PendingEntries&) = delete;
    PendingEntries& operator=(const PendingEntries&) = delete;

    long count() const { return static_cast<long>(fEntries.size() - fFirst); }
    void add(const KelAtom& key, KelData&& value) { fEntries.push_back({ key, std::move(value) }); }
    // A key read again replaces its value, as setting it in the table would.
    void replace(const KelAtom& key, KelData&& value)
    {
        for (std::size_t i = fFirst; i < fEntries.size(); ++i) {
            if (fEntries[i].key == key) {
                fEntries[i].value.deepDelete();
                fEntries[i].value = std::move(value);
                return;
            }
        }
    }

    // Moves the entries into the empty table, its capacity grown as
    // appending them one at a time would grow it.
    void moveInto(KelTable& table)
    {
        const long n = count();
        if (n == 0)
            return;
        reserveAsAppending(table, n);
        table.setSetup(n - 1);
        KelTableElement* const slots = table.getElementAddress(0);
        for (long i = 0; i < n; ++i) {
            PendingEntry& entry = fEntries[fFirst + static_cast<std::size_t>(i)];
            slots[i].fAtom = entry.key;
            // The slot is cleared: nothing to release before it is taken over.
            ::new (static_cast<void*>(&slots[i].fData)) KelData(std::move(entry.value));
        }
        fEntries.resize(fFirst);
    }

private:
    std::vector<PendingEntry>& fEntries;
    std::size_t fFirst;
};

// The keys read into a table being filled, which starts empty: keys are
// seldom repeated, and a look-up here spares each new key a search through
// the table. An open hash set, in place for the keys of most tables and on
// the heap past them.
class KeySet {
public:
    // True when the key is not in the table yet (and is recorded).
    bool addIfNew(const KelAtom& key)
    {
        _KelAtomRecord* const record = key;
        _KelAtomRecord** const slots = this->slots();
        const std::size_t mask = fSize - 1;
        std::size_t at = start(record);
        while (slots[at]) {
            if (slots[at] == record)
                return false;
            at = (at + 1) & mask;
        }
        slots[at] = record;
        if (++fCount * 2 > fSize)
            grow();
        return true;
    }

private:
    static constexpr std::size_t kInPlace = 64;
    static constexpr unsigned kInPlaceBits = 6;
    static_assert(std::size_t { 1 } << kInPlaceBits == kInPlace);

    _KelAtomRecord** slots() { return fHeap.empty() ? fInPlace : fHeap.data(); }

    // The hash's top bits: atom records lie a few words apart.
    std::size_t start(_KelAtomRecord* record) const
    {
        const auto word = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(record));
        return (word * 2654435761u) >> (32 - fBits);
    }

    void grow()
    {
        std::vector<_KelAtomRecord*> larger(fSize * 2, nullptr);
        _KelAtomRecord** const old = slots();
        const std::size_t oldSize = fSize;
        fSize *= 2;
        ++fBits;
        for (std::size_t i = 0; i < oldSize; ++i) {
            if (!old[i])
                continue;
            std::size_t at = start(old[i]);
            while (larger[at])
                at = (at + 1) & (fSize - 1);
            larger[at] = old[i];
        }
        fHeap.swap(larger);
    }

    _KelAtomRecord* fInPlace[kInPlace] {};
    std::vector<_KelAtomRecord*> fHeap;
    std::size_t fSize { kInPlace };
    unsigned fBits { kInPlaceBits };
    std::size_t fCount { 0 };
};

// An entry the scanner read whole, its value made as its type's parser
// makes it.
inline void addPlainEntry(const KelTable_plainEntry& plain, KeySet& keys, PendingEntries& entries)
{
    KelAtom key = tRead->names.atomOf(plain.key, plain.keyLength);
    KelData value;
    switch (plain.type) {
    case kelBooleanType:
        value = plain.value.b;
        break;
    case kelCharType:
        value = static_cast<char>(plain.value.l);
        break;
    case kelUCharType:
        value = static_cast<unsigned char>(plain.value.l);
        break;
    case kelShortType:
        value = static_cast<short>(plain.value.l);
        break;
    case kelUShortType:
        value = static_cast<unsigned short>(plain.value.l);
        break;
    case kelIntType:
        value = static_cast<int>(plain.value.l);
        break;
    case kelUIntType:
        value = static_cast<unsigned int>(plain.value.l);
        break;
    case kelLongType:
        value = plain.value.l;
        break;
    case kelULongType:
        value = static_cast<unsigned long>(plain.value.l);
        break;
    case kelFloatType:
        value = static_cast<float>(plain.value.d);
        break;
    case kelDoubleType:
        value = plain.value.d;
        break;
    default:
        kelStoreNewString(value, plain.value.s, plain.length, tRead->strings);
        break;
    }
    if (keys.addIfNew(key))
        entries.add(key, std::move(value));
    else
        entries.replace(key, std::move(value));
}

} // namespace

// ---------------------------------------------------------------------------
// Reader

const KelTextTabIn::Parser KelTextTabIn::fParsers[40] = {
    &KelTextTabIn::parseVoid,        &KelTextTabIn::parseBoolean,     &KelTextTabIn::parseChar,
    &KelTextTabIn::parseUChar,       &KelTextTabIn::parseShort,       &KelTextTabIn::parseUShort,
    &KelTextTabIn::parseInt,         &KelTextTabIn::parseUInt,        &KelTextTabIn::parseLong,
    &KelTextTabIn::parseULong,       &KelTextTabIn::parseFloat,       &KelTextTabIn::parseDouble,
    &KelTextTabIn::parseLongDouble,  &KelTextTabIn::parseAtom,        &KelTextTabIn::parseEnum,
    &KelTextTabIn::parseStyle,       &KelTextTabIn::parseColor,       &KelTextTabIn::parseFont,
    &KelTextTabIn::parseBitmap,      &KelTextTabIn::parseIcon,        &KelTextTabIn::parseCursor,
    &KelTextTabIn::parseVideo,       &KelTextTabIn::parseSound,       &KelTextTabIn::parseString,
    &KelTextTabIn::parseStringa,     &KelTextTabIn::parseStringb,     &KelTextTabIn::parseStringc,
    &KelTextTabIn::parseStringd,     &KelTextTabIn::parseStringe,     &KelTextTabIn::parseStringf,
    &KelTextTabIn::parseSeq,         &KelTextTabIn::parseSubTable,    &KelTextTabIn::parseBinary,
    &KelTextTabIn::parseObject,      &KelTextTabIn::parseProbeObject, &KelTextTabIn::parseBitArray,
    &KelTextTabIn::parse32BitArray,  &KelTextTabIn::parseInclude,     &KelTextTabIn::parseResourceSeq,
    &KelTextTabIn::parseDrawScript,
};

void KelTextTabIn::read(KelTable* table, const KelFilePath& path)
{
    KelTable_scan scanner(kTokenBufferSize);
    ReadScope state;
    const char* name = static_cast<const char*>(path);
    if (!scanner.KelTable_open(kelDiskPath(name).c_str()))
        CFileException::ThrowErrno(errno, name);
    scanner.setfname(name);
    fScanner = &scanner;
    try {
        readTokens(*table);
    } catch (...) {
        fScanner = nullptr;
        throw;
    }
    fScanner = nullptr;
}

void KelTextTabIn::read(KelTable* table, FILE* file, const KelFilePath& path)
{
    KelTable_scan scanner(kTokenBufferSize);
    ReadScope state;
    scanner.setinput(file);
    scanner.setfname(static_cast<const char*>(path));
    fScanner = &scanner;
    try {
        readTokens(*table);
    } catch (...) {
        fScanner = nullptr;
        throw;
    }
    fScanner = nullptr;
}

void KelTextTabIn::readTokens(KelTable& table)
{
    fCheck = true;
    fTokens = 0;
    fDepth = 0;
    fHexElements = false;
    getToken();
    match(typeToken(kelTableType));
    parseTable(table);
}

void KelTextTabIn::getToken()
{
    fToken = fScanner->KelTablelex();
}

inline void KelTextTabIn::advance(Next next)
{
    switch (next) {
    case Next::kQuoted:
        fToken = fScanner->lexExpectingQuoted();
        return;
    case Next::kNumber:
        fToken = fScanner->lexExpectingNumber();
        return;
    case Next::kWord:
        fToken = fScanner->lexExpectingWord();
        return;
    case Next::kNone:
        return;
    case Next::kAny:
        break;
    }
    fToken = fScanner->KelTablelex();
}

// Sets what follows each value of the container being read, and gives the
// outer container's back when it is done.
class KelTextTabIn::NextAfterValue {
public:
    NextAfterValue(KelTextTabIn& reader, Next next) : fReader(reader), fOuter(reader.fAfterValue)
    {
        reader.fAfterValue = next;
    }
    ~NextAfterValue() { restore(); }
    NextAfterValue(const NextAfterValue&) = delete;
    NextAfterValue& operator=(const NextAfterValue&) = delete;

    void restore() { fReader.fAfterValue = fOuter; }

private:
    KelTextTabIn& fReader;
    Next fOuter;
};

void KelTextTabIn::unexpected()
{
    fScanner->KelTableerror("unexpected token or value");
    // The scanner's error report throws; one that returned would leave the
    // parser on a token it cannot take.
    std::terminate();
}

inline void KelTextTabIn::matchThen(int token, Next next)
{
    if (fTokens++ % kYieldEvery == 0) [[unlikely]]
        yieldToMessageLoop();
    if (!fCheck) {
        fCheck = true;
        return;
    }
    if (fToken != token)
        unexpected();
    advance(next);
}

void KelTextTabIn::match(int token)
{
    matchThen(token, Next::kAny);
}

inline KelAtom KelTextTabIn::takeAtom(Next next)
{
    if (fToken != KelTable_scan::kQuoted)
        match(KelTable_scan::kQuoted);
    const std::string_view text = fScanner->quotedText();
    if (text.size() > kMaxAtomLength)
        fScanner->KelTableerror("atom string length too long");
    KelAtom atom = tRead ? tRead->names.atomOf(text.data(), text.size()) : KelAtom(fScanner->GetString());
    advance(next);
    return atom;
}

// An entry's key, then its type; for the commonest kinds the scanner has
// read the value's token too, and the type's keyword counts as matched.
inline KelAtom KelTextTabIn::takeKey(int& type)
{
    KelAtom key = takeAtom(Next::kNone);
    int token = 0;
    bool valueRead = false;
    type = fScanner->lexEntryValue(token, valueRead);
    if (type >= 0) {
        fToken = token;
        fCheck = !valueRead;
        return key;
    }
    advance(Next::kWord);
    if (fToken < KelTable_scan::eVoid || fToken > KelTable_scan::drawScript)
        fScanner->KelTableerror("invalid type '%s' in table entry", fScanner->tokenText());
    type = fScanner->value().l;
    return key;
}

KelAtom KelTextTabIn::matchAtom()
{
    return takeAtom(Next::kAny);
}

inline KelTable_value KelTextTabIn::takeValueThen(int token, Next next)
{
    if (fToken != token)
        unexpected();
    KelTable_value value = fScanner->value();
    advance(next);
    return value;
}

KelTable_value KelTextTabIn::takeValue(int token)
{
    return takeValueThen(token, Next::kAny);
}

long KelTextTabIn::matchInteger()
{
    return takeValueThen(KelTable_scan::kInteger, Next::kAny).l;
}

template <class T>
T KelTextTabIn::matchValue()
{
    const T value = currentValue<T>();
    advance(fAfterValue);
    return value;
}

template <class T>
T KelTextTabIn::currentValue()
{
    static_assert(std::is_integral_v<T> && sizeof(T) <= 4);
    if (fToken != KelTable_scan::kInteger)
        unexpected();
    long long value = fScanner->integer();
    if (fScanner->isHexInteger()) {
        constexpr long long patterns = 1LL << (8 * sizeof(T));
        if (value >= patterns)
            fScanner->KelTableerror("number '%.40s' out of range", fScanner->tokenText());
        if (std::is_signed_v<T> && value >= patterns / 2)
            value -= patterns;
    } else if (value < std::numeric_limits<T>::min() || value > static_cast<long long>(std::numeric_limits<T>::max())) {
        fScanner->KelTableerror("number '%.40s' out of range", fScanner->tokenText());
    }
    return static_cast<T>(value);
}

void KelTextTabIn::parseTable(KelTable& table)
{
    const bool root = fDepth == 0;
    if (++fDepth > kMaxNesting)
        unexpected();
    table.stopSort();
    bool sorted = false;
    bool byNumber = false;
    if (fToken == KelTable_scan::kNull) {
        if (!root)
            getToken();
        --fDepth;
        throw &KelNullTableException::instance();
    }
    if (fToken == KelTable_scan::kSorted) {
        getToken();
        match(KelTable_scan::kBy);
        match(KelTable_scan::kAtom);
        if (fToken == KelTable_scan::kNumber)
            byNumber = true;
        else if (fToken != KelTable_scan::kString)
            unexpected();
        sorted = true;
        getToken();
    }
    long grow = 0;
    long plainCount = 0;
    if (fToken == KelTable_scan::kGrowSize && fScanner->readPlainHead('{', grow, plainCount)) {
        // The grow size, the brace (matched) and the count, read at once.
        table.setGrowSize(static_cast<unsigned short>(grow & 0x1FFF));
        if (fTokens++ % kYieldEvery == 0) [[unlikely]]
            yieldToMessageLoop();
        advance(Next::kQuoted);
        if (plainCount > table.capacity() && plainCount <= KelSeq::kMaxLength)
            table.setPhysicalLength(plainCount);
    } else {
        if (fToken == KelTable_scan::kGrowSize) {
            advance(Next::kNumber);
            table.setGrowSize(static_cast<unsigned short>(matchInteger() & 0x1FFF));
        }
        matchThen('{', Next::kNumber);
        if (fToken == KelTable_scan::kInteger) {
            const long count = takeValueThen(KelTable_scan::kInteger, Next::kQuoted).l;
            if (count == -1) {
                if (fToken != '}')
                    unexpected();
                if (!root)
                    getToken();
                --fDepth;
                throw &KelNullTableException::instance();
            }
            // The count only sizes the buffer; the entries decide the length.
            if (count > table.capacity() && count <= KelSeq::kMaxLength)
                table.setPhysicalLength(count);
        }
    }
    readTableEntries(table, root, sorted, byNumber);
}

// After the count: the entries, the closing brace and what follows it.
void KelTextTabIn::readTableEntries(KelTable& table, bool root, bool sorted, bool byNumber)
{
    table.setLength(0);
    KeySet keys;
    NextAfterValue nextEntry(*this, Next::kQuoted);
    if (root || !tRead) {
        // The root keeps what was read before an error: its entries go in as
        // they are read.
        while (fToken == KelTable_scan::kQuoted) {
            int type = 0;
            KelAtom key = takeKey(type);
            KelData value;
            const Parser parse = fParsers[type];
            (this->*parse)(value);
            if (table.getLength() >= KelSeq::kMaxLength && !table.entryExists(key)) {
                value.deepDelete();
                unexpected();
            }
            if (keys.addIfNew(key))
                table.insert(table.getLength(), key, std::move(value));
            else
                table.set(key, value);
        }
    } else {
        PendingEntries entries(tRead->entries);
        while (fToken == KelTable_scan::kQuoted) {
            // The plain entries that follow, read at once; the count stays
            // clear of the table's limit, which the entries one at a time
            // below report.
            if (entries.count() <= KelSeq::kMaxLength - kPlainBatch) {
                KelTable_plainEntry plain[kPlainBatch];
                const int n = fScanner->readPlainEntries(plain, kPlainBatch);
                if (n > 0) {
                    for (int i = 0; i < n; ++i) {
                        // As each entry's type keyword would be matched.
                        if (fTokens++ % kYieldEvery == 0) [[unlikely]]
                            yieldToMessageLoop();
                        addPlainEntry(plain[i], keys, entries);
                    }
                    advance(fAfterValue);
                    continue;
                }
            }
            int type = 0;
            KelAtom key = takeKey(type);
            KelData value;
            const Parser parse = fParsers[type];
            (this->*parse)(value);
            const bool fresh = keys.addIfNew(key);
            if (!fresh) {
                entries.replace(key, std::move(value));
                continue;
            }
            if (entries.count() >= KelSeq::kMaxLength) {
                value.deepDelete();
                unexpected();
            }
            entries.add(key, std::move(value));
        }
        if (fToken == '}')
            entries.moveInto(table);
    }
    // Nothing after the root's closing brace is read.
    if (fToken != '}')
        unexpected();
    nextEntry.restore();
    if (!root)
        advance(fAfterValue);
    applySortFlags(table, sorted, byNumber);
    --fDepth;
}

KelData& KelTextTabIn::parseVoid(KelData& d)
{
    match(typeToken(kelVoidType));
    match(typeToken(kelVoidType));
    d = KelData();
    return d;
}

KelData& KelTextTabIn::parseBoolean(KelData& d)
{
    matchThen(typeToken(kelBooleanType), Next::kWord);
    d = takeValueThen(KelTable_scan::kBoolean, fAfterValue).b;
    return d;
}

// A number of the value type: a real for float and double, else an integer
// cut to the type's width, and for the two character types also a character
// literal.
template <class T>
KelData& KelTextTabIn::parseNumber(KelData& d, KelType type)
{
    matchThen(typeToken(type), Next::kNumber);
    if constexpr (std::is_floating_point_v<T>) {
        if (fToken == KelTable_scan::kReal && std::fabs(fScanner->value().d) > std::numeric_limits<T>::max())
            fScanner->KelTableerror("number '%.40s' out of range", fScanner->tokenText());
        d = static_cast<T>(takeValueThen(KelTable_scan::kReal, fAfterValue).d);
        return d;
    } else {
        if constexpr (sizeof(T) == 1) {
            if (fToken == KelTable_scan::kCharacter) {
                d = static_cast<T>(fScanner->value().c);
                advance(fAfterValue);
                return d;
            }
        }
        d = matchValue<T>();
        return d;
    }
}

KelData& KelTextTabIn::parseChar(KelData& d) { return parseNumber<char>(d, kelCharType); }
KelData& KelTextTabIn::parseUChar(KelData& d) { return parseNumber<unsigned char>(d, kelUCharType); }
KelData& KelTextTabIn::parseShort(KelData& d) { return parseNumber<short>(d, kelShortType); }
KelData& KelTextTabIn::parseUShort(KelData& d) { return parseNumber<unsigned short>(d, kelUShortType); }
KelData& KelTextTabIn::parseInt(KelData& d) { return parseNumber<int>(d, kelIntType); }
KelData& KelTextTabIn::parseUInt(KelData& d) { return parseNumber<unsigned int>(d, kelUIntType); }
KelData& KelTextTabIn::parseLong(KelData& d) { return parseNumber<long>(d, kelLongType); }
KelData& KelTextTabIn::parseULong(KelData& d) { return parseNumber<unsigned long>(d, kelULongType); }
KelData& KelTextTabIn::parseFloat(KelData& d) { return parseNumber<float>(d, kelFloatType); }
KelData& KelTextTabIn::parseDouble(KelData& d) { return parseNumber<double>(d, kelDoubleType); }

KelData& KelTextTabIn::parseLongDouble(KelData& d)
{
    return parseDouble(d);
}

KelData& KelTextTabIn::parseAtom(KelData& d)
{
    matchThen(typeToken(kelAtomType), Next::kQuoted);
    d = takeAtom(fAfterValue);
    return d;
}

KelData& KelTextTabIn::parseEnum(KelData& d)
{
    match(typeToken(kelEnumType));
    match('(');
    KelAtom enumeration = matchAtom();
    long value = 0;
    if (fToken == KelTable_scan::kQuoted) {
        KelAtom name = matchAtom();
        if (!enumeratorNumber(enumeration, name, value))
            fScanner->KelTableerror("unexpected token or value");
    } else {
        value = matchValue<std::int32_t>();
    }
    match(')');
    d = wordsValue(kelEnumType, recordWord(enumeration), static_cast<std::uint32_t>(value));
    return d;
}

KelData& KelTextTabIn::parseStyle(KelData& d)
{
    match(typeToken(kelStyleType));
    d = wordsValue(kelStyleType, static_cast<std::uint16_t>(matchValue<short>()), 0);
    return d;
}

KelData& KelTextTabIn::parseColor(KelData& d)
{
    match(typeToken(kelColorType));
    match(KelTable_scan::kRed);
    const unsigned char red = matchValue<unsigned char>();
    match(KelTable_scan::kGreen);
    const unsigned char green = matchValue<unsigned char>();
    match(KelTable_scan::kBlue);
    const unsigned char blue = matchValue<unsigned char>();
    d = KelColor(red, green, blue);
    return d;
}

KelData& KelTextTabIn::parseResource(KelData& d, KelType type)
{
    match(typeToken(type));
    KelAtom name = matchAtom();
    d = KelData(KelResourceData { recordWord(name), 0 }, type);
    return d;
}

KelData& KelTextTabIn::parseFont(KelData& d) { return parseResource(d, kelFontType); }
KelData& KelTextTabIn::parseBitmap(KelData& d) { return parseResource(d, kelBitmapType); }
KelData& KelTextTabIn::parseIcon(KelData& d) { return parseResource(d, kelIconType); }
KelData& KelTextTabIn::parseCursor(KelData& d) { return parseResource(d, kelCursorType); }
KelData& KelTextTabIn::parseVideo(KelData& d) { return parseResource(d, kelVideoType); }
KelData& KelTextTabIn::parseSound(KelData& d) { return parseResource(d, kelSoundType); }
KelData& KelTextTabIn::parseDrawScript(KelData& d) { return parseResource(d, kelDrawScriptType); }

KelData& KelTextTabIn::parseString(KelData& d)
{
    matchThen(typeToken(kelStringType), Next::kNumber);
    // -1 alone and "null" are the empty string, which holds no node.
    if (fToken == KelTable_scan::kInteger) {
        if (takeValueThen(KelTable_scan::kInteger, Next::kQuoted).l == -1) {
            d = KelData(KEL_EMPTY_STRING);
            return d;
        }
    }
    if (fToken == KelTable_scan::kNull) {
        getToken();
        d = KelData(KEL_EMPTY_STRING);
        return d;
    }
    if (fToken != KelTable_scan::kQuoted || static_cast<std::size_t>(fScanner->strlen()) > KelString::kMaxLength)
        unexpected();
    const std::string_view text = fScanner->quotedText();
    // The node is made straight into a value: no string object in between.
    KelData value;
    if (tRead)
        kelStoreNewString(value, text.data(), text.size(), tRead->strings);
    else
        kelStoreNewString(value, text.data(), text.size());
    d = std::move(value);
    advance(fAfterValue);
    return d;
}

KelData& KelTextTabIn::parseStringa(KelData& d)
{
    KEL_ASSERT_MSG(0, "parseString()");
    d = KelData();
    return d;
}

KelData& KelTextTabIn::parseSeq(KelData& d)
{
    matchThen(typeToken(kelSeqType), Next::kWord);
    if (fToken == KelTable_scan::kNull) {
        getToken();
        d = static_cast<const KelTypedSeq*>(nullptr);
        return d;
    }
    if (++fDepth > kMaxNesting)
        unexpected();
    long grow = 1;
    long count = 0;
    if (fToken == KelTable_scan::kGrowSize && fScanner->readPlainHead('[', grow, count)) {
        // The grow size, the bracket (matched) and the count, read at once.
        grow &= 0x1FFF;
        if (grow == 0)
            grow = 1;
        if (fTokens++ % kYieldEvery == 0) [[unlikely]]
            yieldToMessageLoop();
        advance(Next::kWord);
    } else {
        if (fToken == KelTable_scan::kGrowSize) {
            advance(Next::kNumber);
            grow = matchInteger() & 0x1FFF;
            if (grow == 0)
                grow = 1;
        }
        matchThen('[', Next::kNumber);
        if (fToken == KelTable_scan::kInteger) {
            count = takeValueThen(KelTable_scan::kInteger, Next::kWord).l;
            if (count == -1) {
                if (fToken != ']')
                    getToken();
                match(']');
                --fDepth;
                d = static_cast<const KelTypedSeq*>(nullptr);
                return d;
            }
        }
    }
    if (fToken < KelTable_scan::eVoid || fToken > KelTable_scan::drawScript
        || !isSeqElementTypeReadable(fScanner->value().l))
        fScanner->KelTableerror("unknown sequence type");
    const int type = fScanner->value().l;
    std::unique_ptr<KelTypedSeq> seq(new KelTypedSeq(static_cast<KelType>(type), grow, true));
    seq->setGrowSize(static_cast<unsigned short>(grow));
    if (count > seq->capacity() && count <= KelSeq::kMaxLength)
        seq->setPhysicalLength(count);
    const bool savedHex = fHexElements;
    fHexElements = type == kelBitArrayType || type == kel32BitArrayType;
    // A number or a string's length starts each element of their sequences,
    // a keyword each boolean and nested container.
    const bool numbered = (type > kelBooleanType && type <= kelDoubleType) || type == kelStringType;
    const bool worded = type == kelBooleanType || type == kelTableType || type == kelSeqType;
    NextAfterValue nextElement(*this, numbered ? Next::kNumber : worded ? Next::kWord : Next::kAny);
    advance(fAfterValue);
    // Numbers own nothing: their payloads are gathered and go into the
    // sequence at once, at its end or before a value of another kind.
    std::vector<unsigned char>* const numbers = tRead && type >= kelBooleanType && type <= kelDoubleType
                                                    ? &tRead->numbers
                                                    : nullptr;
    const std::size_t firstNumber = numbers ? numbers->size() : 0;
    const std::size_t elementSize = seq->elementSize();
    const auto gathered = [&] { return numbers ? static_cast<long>((numbers->size() - firstNumber) / elementSize) : 0L; };
    const auto flush = [&] {
        appendElements(*seq, numbers->data() + firstNumber, gathered());
        numbers->resize(firstNumber);
    };
    try {
        // The commonest sequence, of 32-bit integers: each number as its
        // element's parser reads it, gathered here and appended a batch at a
        // time, before any element of another kind.
        if (numbers && elementSize == sizeof(std::int32_t) && (type == kelIntType || type == kelLongType)) {
            std::int32_t batch[64];
            long held = 0;
            while (fToken == KelTable_scan::kInteger && seq->getLength() + held < KelSeq::kMaxLength) {
                // As the element's tag, which the sequence leaves out, would be
                // matched.
                if (fTokens++ % kYieldEvery == 0) [[unlikely]]
                    yieldToMessageLoop();
                batch[held++] = currentValue<std::int32_t>();
                // The plain numbers after it, read at once, as many as the
                // batch and the sequence have room for.
                const long room = std::min(static_cast<long>(std::size(batch)) - held,
                                           KelSeq::kMaxLength - seq->getLength() - held);
                const int n = fScanner->readPlainIntegers(batch + held, static_cast<int>(room));
                for (int i = 0; i < n; ++i) {
                    if (fTokens++ % kYieldEvery == 0) [[unlikely]]
                        yieldToMessageLoop();
                }
                held += n;
                advance(fAfterValue);
                if (held == static_cast<long>(std::size(batch))) {
                    appendElements(*seq, reinterpret_cast<const unsigned char*>(batch), held);
                    held = 0;
                }
            }
            appendElements(*seq, reinterpret_cast<const unsigned char*>(batch), held);
        }
        while (fToken != ']') {
            if (fToken == KelTable_scan::kEnd || seq->getLength() + gathered() >= KelSeq::kMaxLength)
                unexpected();
            fCheck = false;
            KelData value;
            (this->*fParsers[type])(value);
            // A value read for the sequence hands its payload over whole; one
            // of another kind setValue refuses, as before.
            if (value.getType() == type && value.dataSize() == elementSize) {
                if (numbers) {
                    const auto* payload = static_cast<const unsigned char*>(value.dataAddress());
                    numbers->insert(numbers->end(), payload, payload + elementSize);
                } else {
                    seq->set(seq->getLength(), value.dataAddress());
                }
                value.makeNull();
            } else {
                if (numbers)
                    flush();
                seq->setValue(seq->getLength(), value);
            }
        }
        if (numbers)
            flush();
    } catch (...) {
        if (numbers)
            numbers->resize(firstNumber);
        throw;
    }
    fHexElements = savedHex;
    nextElement.restore();
    advance(fAfterValue);
    --fDepth;
    d = static_cast<const KelTypedSeq*>(seq.release());
    return d;
}

KelData& KelTextTabIn::parseSubTable(KelData& d)
{
    matchThen(typeToken(kelTableType), Next::kWord);
    long grow = 0;
    long count = 0;
    if (tRead && fToken == KelTable_scan::kGrowSize && fDepth < kMaxNesting
        && fScanner->readPlainHead('{', grow, count)) {
        // The head read at once: the table is made with the room parseTable
        // would give it (that of four entries, or of its count and at least
        // its grow size), in one allocation rather than two.
        ++fDepth;
        const long growSize = (grow & 0x1FFF) == 0 ? 8 : std::min<long>(grow & 0x1FFF, KelSeq::kMaxGrowSize);
        const long room = count > 4 && count <= KelSeq::kMaxLength ? std::max(count, growSize) : 4;
        std::unique_ptr<KelTable> table(new KelTable(room, false, false));
        table->setGrowSize(static_cast<unsigned short>(grow & 0x1FFF));
        if (count > table->capacity() && count <= KelSeq::kMaxLength)
            table->setPhysicalLength(count);
        // As the brace would be matched.
        if (fTokens++ % kYieldEvery == 0) [[unlikely]]
            yieldToMessageLoop();
        advance(Next::kQuoted);
        readTableEntries(*table, false, false, false);
        d = static_cast<const KelTable*>(table.release());
        return d;
    }
    std::unique_ptr<KelTable> table(new KelTable(4, false, false));
    try {
        parseTable(*table);
    } catch (KelNullTableException*) {
        d = static_cast<const KelTable*>(nullptr);
        return d;
    }
    d = static_cast<const KelTable*>(table.release());
    return d;
}

KelData& KelTextTabIn::parseBinary(KelData& d)
{
    match(typeToken(kelBinaryType));
    if (fToken == KelTable_scan::kNull) {
        getToken();
        d = static_cast<const KelBinary*>(nullptr);
        return d;
    }
    if (fToken == KelTable_scan::kInteger)
        getToken();
    match('{');
    std::vector<unsigned char> bytes;
    while (fToken == KelTable_scan::kInteger)
        bytes.push_back(matchValue<unsigned char>());
    match('}');
    d = static_cast<const KelBinary*>(new KelBinary(bytes.data(), static_cast<long>(bytes.size())));
    return d;
}

KelData& KelTextTabIn::parseObject(KelData& d)
{
    fScanner->KelTableerror("object i/o not implemented yet");
    return d;
}

KelData& KelTextTabIn::parseProbeObject(KelData& d)
{
    fScanner->KelTableerror("probe object i/o not implemented yet");
    return d;
}

const std::vector<unsigned char>& KelTextTabIn::matchHexData(int keyword)
{
    match(typeToken(keyword));
    if (fToken != KelTable_scan::kHexData)
        unexpected();
    return fScanner->hexData();
}

KelData& KelTextTabIn::parseBitArray(KelData& d)
{
    match(typeToken(kelBitArrayType));
    // Held until the next token is read: a syntax error there must not leave
    // the array to a value that never frees it.
    std::unique_ptr<KelBitArray> bits;
    if (fToken != KelTable_scan::kNull) {
        if (fToken != KelTable_scan::kHexData || fScanner->hexData().empty())
            unexpected();
        const std::vector<unsigned char>& bytes = fScanner->hexData();
        bits.reset(new KelBitArray(bytes.data(), bytes.size() * 8));
    }
    if (fHexElements)
        fScanner->beginHexData();
    getToken();
    d = static_cast<const KelBitArray*>(bits.release());
    return d;
}

KelData& KelTextTabIn::parse32BitArray(KelData& d)
{
    match(typeToken(kel32BitArrayType));
    if (fToken != KelTable_scan::kHexData)
        unexpected();
    const std::vector<unsigned char>& bytes = fScanner->hexData();
    if (bytes.size() != 4)
        fScanner->KelTableerror("32 bit value not 32 bits (8 hex digits)");
    Kel32BitArray bits;
    bits.set(static_cast<long>(std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16
                               | std::uint32_t(bytes[2]) << 8 | bytes[3]));
    d = bits;
    if (fHexElements)
        fScanner->beginHexData();
    getToken();
    return d;
}

KelData& KelTextTabIn::parseInclude(KelData& d)
{
    match(typeToken(kelIncludeType));
    d = KelData();
    return d;
}

KelData& KelTextTabIn::parseResourceSeq(KelData& d)
{
    match(typeToken(kelResourceSeqType));
    match('(');
    KelAtom name = matchAtom();
    if (fToken < KelTable_scan::eVoid || fToken > KelTable_scan::drawScript)
        unexpected();
    const long type = fScanner->value().l;
    getToken();
    match(')');
    d = wordsValue(kelResourceSeqType, recordWord(name), static_cast<std::uint32_t>(type));
    return d;
}

// ---------------------------------------------------------------------------
// Writer

const KelTextTabOut::Writer KelTextTabOut::fWriters[40] = {
    &KelTextTabOut::writeVoid,      &KelTextTabOut::writeBoolean,     &KelTextTabOut::writeChar,
    &KelTextTabOut::writeUChar,     &KelTextTabOut::writeShort,       &KelTextTabOut::writeUShort,
    &KelTextTabOut::writeInt,       &KelTextTabOut::writeUInt,        &KelTextTabOut::writeLong,
    &KelTextTabOut::writeULong,     &KelTextTabOut::writeFloat,       &KelTextTabOut::writeDouble,
    &KelTextTabOut::writeLongDouble, &KelTextTabOut::writeAtom,       &KelTextTabOut::writeEnum,
    &KelTextTabOut::writeStyle,     &KelTextTabOut::writeColor,       &KelTextTabOut::writeRes,
    &KelTextTabOut::writeRes,       &KelTextTabOut::writeRes,         &KelTextTabOut::writeRes,
    &KelTextTabOut::writeRes,       &KelTextTabOut::writeRes,         &KelTextTabOut::writeString,
    &KelTextTabOut::writeString,    &KelTextTabOut::writeString,      &KelTextTabOut::writeString,
    &KelTextTabOut::writeString,    &KelTextTabOut::writeString,      &KelTextTabOut::writeString,
    &KelTextTabOut::writeSeq,       &KelTextTabOut::writeTable,       &KelTextTabOut::writeBinary,
    &KelTextTabOut::writeObject,    &KelTextTabOut::writeProbeObject, &KelTextTabOut::writeBitArray,
    &KelTextTabOut::write32BitArray, &KelTextTabOut::writeInclude,    &KelTextTabOut::writeResourceSeq,
    &KelTextTabOut::writeRes,
};

namespace {

[[noreturn]] void refuseText(const char* format, const char* a, const char* b)
{
    char text[512];
    std::snprintf(text, sizeof text, format, a, b);
    KelTableException::raise(KelString(text));
}

// Long doubles have a row of their own but no name: their value bytes are
// those of a double, written and checked as one.
constexpr int kLongDoubleType = 12;

// The number a float, double or long double value holds, as the writer
// prints it. The check before writing reads it the same way, so that nothing
// is written that the reader refuses.
template <typename Real>
Real storedNumber(const KelData& d)
{
    Real value;
    std::memcpy(&value, d.dataAddress(), sizeof value);
    return value;
}

bool isResourceType(KelType type)
{
    return (type >= kelFontType && type <= kelSoundType) || type == kelDrawScriptType;
}

// The shortest text of at least twenty decimals that reads back as the value
// (the format has no exponent).
template <typename Real>
std::string fixedText(Real value)
{
    char text[1200];
    int decimals = 20;
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
    if (static_cast<Real>(std::strtod(text, nullptr)) == value)
        return text;
    // Small magnitudes need their significant digits after the zeros.
    decimals = std::max(decimals, 18 - static_cast<int>(std::floor(std::log10(std::fabs(static_cast<double>(value))))));
    for (; decimals <= 1100; ++decimals) {
        std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
        if (static_cast<Real>(std::strtod(text, nullptr)) == value)
            break;
    }
    return text;
}

} // namespace

KelTextTabOut::KelTextTabOut(bool indent, char indentChar, short step)
    : fIndent(indent)
    , fIndentChar(indentChar)
    , fStep(step)
{
    KEL_ASSERT_MSG(indentChar == ' ' || indentChar == '\t', "indChar == ' ' || indChar == '\\\\t'");
}

const char* KelTextTabOut::tagOf(KelType type)
{
    // The table's tag of 32-bit sets is no keyword of the reader.
    if (type == kel32BitArrayType)
        return "e32Bit";
    return KelDataTypeInfo::tagFromType(type);
}

void KelTextTabOut::checkAtom(_KelAtomRecord* record)
{
    const char* name = KelAtom(record, 0).str();
    if (std::strlen(name) > kMaxAtomLength)
        refuseText("The name '%.40s...' is longer than the text table format's 255 characters%s", name, "");
}

void KelTextTabOut::checkSeq(const KelTypedSeq& seq, int depth)
{
    const KelType type = seq.getType();
    if (type >= 40 || !isSeqElementTypeReadable(type) || type == kelVoidType)
        refuseText("A sequence of '%s'%s cannot be written in the text table format",
                   KelDataTypeInfo::typeInfoFromType(type).fTypeName, "");
    for (long i = 0; i < seq.getLength(); ++i)
        checkValue(seq.get(i), depth);
}

void KelTextTabOut::checkValue(const KelData& value, int depth)
{
    const KelType type = value.getType();
    if (type >= 40 || type == kelObjectType || type == kelProbeObjectType)
        refuseText("A value of type '%s'%s cannot be written in the text table format",
                   KelDataTypeInfo::typeInfoFromType(type).fTypeName, "");
    const KelUnion& words = value.words();
    auto* record = reinterpret_cast<_KelAtomRecord*>(static_cast<std::uintptr_t>(words.fWord0));
    // By number: the long double's code has no name among the types.
    switch (static_cast<int>(type)) {
    case kelFloatType:
        if (!std::isfinite(storedNumber<float>(value)))
            refuseText("The number %s%s cannot be written in the text table format", "inf/nan", "");
        return;
    case kelDoubleType:
    case kLongDoubleType:
        if (!std::isfinite(storedNumber<double>(value)))
            refuseText("The number %s%s cannot be written in the text table format", "inf/nan", "");
        return;
    case kelResourceSeqType:
        if (!kelbtab::namedElementKind(words.fWord1))
            refuseText("A resource sequence of the element type %s%s cannot be written",
                       std::to_string(words.fWord1).c_str(), "");
        checkAtom(record);
        return;
    case kelAtomType:
    case kelEnumType:
        checkAtom(record);
        return;
    case kelTableType:
        if (auto* table = static_cast<KelTable*>(value.getPtr())) {
            if (depth >= kMaxNesting)
                refuseText("Tables nested more than %s levels deep%s cannot be written", "500", "");
            for (long i = 0; i < table->getLength(); ++i) {
                checkAtom(table->getAtomFromIndex(i));
                checkValue(table->get(i), depth + 1);
            }
        }
        return;
    case kelSeqType:
        if (auto* seq = static_cast<KelTypedSeq*>(value.getPtr())) {
            if (depth >= kMaxNesting)
                refuseText("Tables nested more than %s levels deep%s cannot be written", "500", "");
            checkSeq(*seq, depth + 1);
        }
        return;
    default:
        if (isResourceType(type))
            checkAtom(record);
        return;
    }
}

void KelTextTabOut::check(KelTable& table)
{
    KelData root(&table);
    checkValue(root, 0);
}

void KelTextTabOut::write(KelTable& table, const KelFilePath& path)
{
    const char* name = static_cast<const char*>(path);
    if (!name || !*name)
        CFileException::ThrowErrno(EBADF, "");
    check(table);
    KelFileReplacement file;
    if (!file.create(name))
        file.raise(name);
    std::ofstream stream(file.tempPath(), std::ios::out | std::ios::trunc);
    if (!stream)
        CFileException::ThrowErrno(errno, name);
    write(table, stream, path);
    stream.close();
    if (!stream)
        CFileException::ThrowErrno(errno ? errno : EIO, name);
    if (!file.commit())
        file.raise(name);
}

void KelTextTabOut::write(KelTable& table, std::ostream& stream, const KelFilePath& path)
{
    check(table);
    fPath = path;
    fStream = &stream;
    fValues = 0;
    writeThis("eTab ");
    writeTableBody(&table, 0);
    writeEOL();
    stream.flush();
    checkFile();
    fStream = nullptr;
}

void KelTextTabOut::checkFile()
{
    if (fStream && fStream->fail())
        CFileException::ThrowErrno(errno ? errno : EIO, static_cast<const char*>(fPath));
}

void KelTextTabOut::writeThis(char c)
{
    fStream->put(c);
    checkFile();
}

void KelTextTabOut::writeThis(unsigned char c)
{
    writeThis(static_cast<unsigned long>(c));
}

void KelTextTabOut::writeThis(long v)
{
    char text[24];
    std::snprintf(text, sizeof text, "%ld", v);
    writeThis(static_cast<const char*>(text));
}

void KelTextTabOut::writeThis(unsigned long v)
{
    char text[24];
    std::snprintf(text, sizeof text, "%lu", v);
    writeThis(static_cast<const char*>(text));
}

void KelTextTabOut::writeThis(const char* text)
{
    *fStream << text;
    checkFile();
}

void KelTextTabOut::writeThis(double v)
{
    writeThis(fixedText(v).c_str());
}

void KelTextTabOut::writeEOL()
{
    writeThis('\n');
}

void KelTextTabOut::indent(int level)
{
    writeEOL();
    if (fIndent && level > 0 && fStep > 0) {
        std::string pad(static_cast<std::size_t>(level) * fStep, fIndentChar);
        writeThis(pad.c_str());
    }
}

void KelTextTabOut::writeCharacterString(const char* text)
{
    writeQuoted(text, std::strlen(text));
}

void KelTextTabOut::writeQuoted(const char* text, std::size_t length)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string out = "\"";
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c <= 0x7F) {
            if (c == '"' || c == '\\')
                out += '\\';
            out += static_cast<char>(c);
            continue;
        }
        out += "\\x";
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    out += '"';
    writeThis(out.c_str());
}

void KelTextTabOut::writeKelData(const KelData& data, int level)
{
    if (fValues++ % kYieldEvery == 0)
        yieldToMessageLoop();
    KEL_ASSERT_MSG(data.getType() >= 0 && data.getType() < kelLastType, "data.getType() >= 0 && data.getType() < kelLastType");
    (this->*fWriters[data.getType()])(data, level);
}

void KelTextTabOut::writeTableBody(KelTable* table, int level)
{
    if (!table) {
        writeThis("null");
        return;
    }
    if (table->isSorted()) {
        table->sort();
        writeThis("sorted by atom ");
        writeThis(table->isSortedByAtom() ? "number" : "string");
        writeThis(' ');
    }
    writeThis("growSize ");
    writeThis(static_cast<unsigned long>(table->growSize()));
    indent(level);
    writeThis("{ ");
    writeThis(static_cast<long>(table->getLength()));
    for (long i = 0; i < table->getLength(); ++i) {
        indent(level + fStep);
        writeCharacterString(table->getAtomFromIndex(i).str());
        writeThis(' ');
        const KelData& value = table->get(i);
        writeThis(tagOf(value.getType()));
        writeThis(' ');
        writeKelData(value, level + fStep);
    }
    indent(level);
    writeThis('}');
}

void KelTextTabOut::writeVoid(const KelData&, int) { writeThis("void"); }
void KelTextTabOut::writeBoolean(const KelData& d, int) { writeThis((d.words().fWord0 & 0xFF) ? 'T' : 'F'); }
void KelTextTabOut::writeChar(const KelData& d, int) { writeThis(static_cast<long>(static_cast<signed char>(d.words().fWord0))); }
void KelTextTabOut::writeUChar(const KelData& d, int) { writeThis(static_cast<unsigned long>(d.words().fWord0 & 0xFF)); }
void KelTextTabOut::writeShort(const KelData& d, int) { writeThis(static_cast<long>(static_cast<short>(d.words().fWord0))); }
void KelTextTabOut::writeUShort(const KelData& d, int) { writeThis(static_cast<unsigned long>(d.words().fWord0 & 0xFFFF)); }
void KelTextTabOut::writeInt(const KelData& d, int) { writeThis(static_cast<long>(static_cast<std::int32_t>(d.words().fWord0))); }
void KelTextTabOut::writeUInt(const KelData& d, int) { writeThis(static_cast<unsigned long>(d.words().fWord0)); }
void KelTextTabOut::writeLong(const KelData& d, int) { writeThis(static_cast<long>(static_cast<std::int32_t>(d.words().fWord0))); }
void KelTextTabOut::writeULong(const KelData& d, int) { writeThis(static_cast<unsigned long>(d.words().fWord0)); }
void KelTextTabOut::writeStyle(const KelData& d, int) { writeThis(static_cast<long>(static_cast<short>(d.words().fWord0))); }

void KelTextTabOut::writeFloat(const KelData& d, int)
{
    writeThis(fixedText(storedNumber<float>(d)).c_str());
}

void KelTextTabOut::writeDouble(const KelData& d, int)
{
    writeThis(storedNumber<double>(d));
}

void KelTextTabOut::writeAtom(const KelData& d, int)
{
    writeCharacterString(atomOfWord(d.words().fWord0).str());
}

void KelTextTabOut::writeEnum(const KelData& d, int)
{
    writeThis("( ");
    writeCharacterString(atomOfWord(d.words().fWord0).str());
    writeThis(' ');
    writeThis(static_cast<long>(static_cast<std::int32_t>(d.words().fWord1)));
    writeThis(" )");
}

void KelTextTabOut::writeColor(const KelData& d, int)
{
    KelColor color(static_cast<unsigned long>(d.words().fWord0));
    writeThis("r ");
    writeThis(static_cast<unsigned long>(color.red()));
    writeThis(" g ");
    writeThis(static_cast<unsigned long>(color.green()));
    writeThis(" b ");
    writeThis(static_cast<unsigned long>(color.blue()));
}

void KelTextTabOut::writeRes(const KelData& d, int)
{
    writeCharacterString(atomOfWord(d.words().fWord0).str());
}

void KelTextTabOut::writeString(const KelData& d, int)
{
    const auto* node = static_cast<const KelString::Node*>(d.getPtr());
    if (!node) {
        writeThis("null");
        return;
    }
    writeThis(static_cast<unsigned long>(node->length));
    writeThis(' ');
    writeQuoted(reinterpret_cast<const char*>(node + 1), node->length);
}

void KelTextTabOut::writeSeqElement(const KelTypedSeq& seq, long index, int level)
{
    writeKelData(seq.get(index), level);
}

void KelTextTabOut::writeSeq(const KelData& d, int level)
{
    auto* seq = static_cast<const KelTypedSeq*>(d.getPtr());
    if (!seq) {
        writeThis("null");
        return;
    }
    const KelType type = seq->getType();
    const long n = seq->getLength();
    const bool containers = type == kelTableType || type == kelSeqType || type == kelObjectType;
    const bool lineEach = type == kelStringType || type == kelBitArrayType;
    writeThis("growSize ");
    writeThis(static_cast<unsigned long>(seq->growSize()));
    writeThis(" [ ");
    writeThis(n);
    writeThis(' ');
    writeThis(tagOf(type));
    if (containers || n <= 5)
        writeThis(' ');
    else
        indent(level + fStep);
    for (long i = 0; i < n; ++i) {
        writeSeqElement(*seq, i, level + fStep);
        if (lineEach)
            indent(level + fStep);
        else if (containers)
            i + 1 < n ? writeThis(' ') : void();
        else if (n > 5 && (i + 1) % 5 == 0)
            indent(level + fStep);
        else
            writeThis(' ');
    }
    if (n > 5 && n % 5 != 0)
        indent(level);
    else if (n > 0)
        writeThis(' ');
    writeThis(']');
}

void KelTextTabOut::writeTable(const KelData& d, int level)
{
    writeTableBody(static_cast<KelTable*>(d.getPtr()), level);
}

void KelTextTabOut::writeBinary(const KelData& d, int level)
{
    auto* blob = static_cast<const KelBinary*>(d.getPtr());
    if (!blob) {
        writeThis("null");
        return;
    }
    indent(level + fStep);
    writeThis(' ');
    writeThis(static_cast<long>(blob->getLength()));
    writeThis(" {");
    writeEOL();
    std::string line;
    const auto* bytes = static_cast<const unsigned char*>(blob->get());
    for (long i = 0; i < blob->getLength(); ++i) {
        char number[8];
        std::snprintf(number, sizeof number, "%u", bytes[i]);
        if (line.size() >= kBinaryLineLength) {
            line += '\n';
            writeThis(line.c_str());
            line.clear();
        } else {
            line += ' ';
        }
        line += number;
    }
    line += " }";
    writeThis(line.c_str());
}

void KelTextTabOut::writeObject(const KelData&, int)
{
    KEL_ASSERT_MSG(0, "writeObj");
}

void KelTextTabOut::writeProbeObject(const KelData&, int)
{
    KEL_ASSERT_MSG(0, "writeProbeObj");
}

void KelTextTabOut::writeBitArray(const KelData& d, int level)
{
    auto* bits = static_cast<const KelBitArray*>(d.getPtr());
    indent(level);
    if (!bits) {
        writeThis("null");
        return;
    }
    static const char kDigits[] = "0123456789abcdef";
    writeThis('"');
    const auto* bytes = static_cast<const unsigned char*>(bits->data());
    std::string text;
    for (long i = 0; i < bits->byteLength(); ++i) {
        if (i > 0 && i % 16 == 0) {
            writeThis(text.c_str());
            text.clear();
            indent(level);
        } else if (i > 0) {
            text += ' ';
        }
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 15];
    }
    text += '"';
    writeThis(text.c_str());
}

void KelTextTabOut::write32BitArray(const KelData& d, int level)
{
    char text[16];
    std::snprintf(text, sizeof text, "\"%08lx\"", static_cast<unsigned long>(d.words().fWord0));
    indent(level);
    writeThis(static_cast<const char*>(text));
}

void KelTextTabOut::writeInclude(const KelData&, int) { }

void KelTextTabOut::writeResourceSeq(const KelData& d, int)
{
    writeThis('(');
    writeCharacterString(atomOfWord(d.words().fWord0).str());
    writeThis(' ');
    writeThis(tagOf(static_cast<KelType>(d.words().fWord1)));
    writeThis(')');
}
