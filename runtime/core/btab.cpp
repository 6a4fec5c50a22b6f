// The binary table format: sizing and writing of an image, and its reading
// from files and resource forks. Writer and reader walk a tree in one order
// (every element of a container, then each nested container in index order),
// which is the order in which the image lists nested containers, strings and
// bit arrays. Identifiers are the atoms' positions in the image's atom table,
// and pointers are written as 0 or 1, so that one table always gives the same
// image.
#include "btab.hpp"

#include "bitarray.hpp"
#include "btabfile.hpp"
#include "filepath.hpp"
#include "keldebug.hpp"
#include "seq.hpp"
#include "string.hpp"
#include "table.hpp"

#include <platform/kernel.hpp>
#include <platform/resource.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <ostream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

static_assert(sizeof(void*) == 4, "the image stores pointers in 32-bit words");

const char* const kelResForkNameFormat = "KEL_%s_RESOURCE_FORK";
const char* const kelBaseTableName = "KEL_BASE_TABLE";
const char* const kelDefaultResForkType = "KEL_RESOURCE_FORK";

namespace {

constexpr char kFiller[] = "123456789.123456";
constexpr std::uint32_t kFillerSize = 16;
constexpr std::uint32_t kSegment = 65536;
constexpr std::uint32_t kElementSize = 16;
constexpr std::uint32_t kContainerHeaderSize = 16;
constexpr std::uint32_t kBitHeaderSize = 12;
constexpr std::uint32_t kBinaryHeaderSize = 8;
constexpr std::uint32_t kIdWidth = 4;
// Deeper trees are refused by the writer and taken for damage by the reader,
// so that neither can run out of stack.
constexpr int kMaxNesting = 500;
constexpr std::size_t kOutputChunk = 64 * 1024;

// Static markers of empty borrowed buffers.
const char kZeroMarker[] = "ZERO";
const char kDeletedMarker[] = "DELETED";

// Header fields, by offset from the start of the image.
enum HeaderField : int {
    hHeaderSize = 16,
    hMajor = 20,
    hMinor = 22,
    hDate = 24,
    hIntSize = 28,
    hIdWidth = 32,
    hAtomCount = 36,
    hAtomSize = 40,
    hTableHeaderSize = 52,
    hTableCount = 56,
    hTableArea = 60,
    hTablesOfTables = 64,
    hSeqHeaderSize = 68,
    hSeqCount = 72,
    hSeqArea = 76,
    hSeqsOfTables = 80,
    hBitHeaderSize = 84,
    hBitCount = 88,
    hBitBytes = 92,
    hBitsOfTables = 96,
    hStringCount = 100,
    hSeqStrings = 104,
    hTableStrings = 108,
    hBinaryHeaderSize = 112,
    hBinaryCount = 116,
    hBinaryBytes = 120,
    hObjectCount = 124,
    hObjectBytes = 128,
};

std::uint32_t load32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8
           | static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t load16(const unsigned char* p)
{
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

void store32(unsigned char* p, std::uint32_t v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

void store16(unsigned char* p, std::uint16_t v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

std::uint32_t wordOf(const void* p)
{
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(p));
}

template <typename T>
T* pointerAt(const unsigned char* p)
{
    return reinterpret_cast<T*>(static_cast<std::uintptr_t>(load32(p)));
}

// A string record: the node header, the text, its 0 byte and 1 to 4 filler
// bytes.
std::uint32_t recordSize(std::uint32_t length)
{
    std::uint32_t size = length + 5;
    return size + (4 - size % 4);
}

std::uint32_t paddedBitBytes(std::uint32_t bytes)
{
    return bytes + (4 - bytes % 4);
}

// No record or bit array crosses a 64 KiB boundary of its block, unless it
// is larger than a segment, when it starts at a boundary.
std::uint32_t segmentSkip(std::uint64_t offset, std::uint64_t size)
{
    std::uint32_t inSegment = static_cast<std::uint32_t>(offset % kSegment);
    if (inSegment != 0 && inSegment + size > kSegment)
        return kSegment - inSegment;
    return 0;
}

std::uint32_t padTo16(std::uint64_t length)
{
    return length % 16 ? static_cast<std::uint32_t>(16 - length % 16) : 0;
}

// How the value bytes of each kind are stored.
enum class Encoding {
    Raw,         // as in memory
    Atom,        // word 0 an identifier, word 1 zero
    AtomAndWord, // word 0 an identifier, word 1 kept (enumerations, resource sequences)
    Resource,    // word 0 an identifier, word 1 (the cached object) zero
    String,
    Table,
    Seq,
    Bits,
    None,        // raw pointers and objects: no encoding
};

Encoding encodingOf(unsigned kind)
{
    switch (kind) {
    case kelAtomType:
        return Encoding::Atom;
    case kelEnumType:
    case kelResourceSeqType:
        return Encoding::AtomAndWord;
    case kelFontType:
    case kelBitmapType:
    case kelIconType:
    case kelCursorType:
    case kelVideoType:
    case kelSoundType:
    case kelDrawScriptType:
        return Encoding::Resource;
    case kelStringType:
        return Encoding::String;
    case kelTableType:
        return Encoding::Table;
    case kelSeqType:
        return Encoding::Seq;
    case kelBitArrayType:
        return Encoding::Bits;
    default:
        break;
    }
    if (kind <= 22 || kind == kel32BitArrayType)
        return Encoding::Raw;
    // 24-29 (string variants), 32 (blob), 33 (object), 34 (probe object), 37
    // (include), 40 and above: pointers that would be wild when read back.
    return Encoding::None;
}

// Element kinds that a typed sequence may have in an image.
bool storableSeqKind(unsigned kind)
{
    return kind != kelVoidType && encodingOf(kind) != Encoding::None;
}

// Type word bits that a value may carry: the code and the three flags.
constexpr std::uint32_t kTypeWordMask = 0x0FFFu | 0xE000u;

bool isNestedKind(unsigned kind)
{
    return kind == kelTableType || kind == kelSeqType;
}

// The nested container held by an element, or null.
KelSeq* nestedOf(KelSeq* container, bool isTable, long index, bool& childIsTable)
{
    const auto* element = static_cast<const unsigned char*>(container->get(index));
    unsigned kind;
    const unsigned char* value;
    if (isTable) {
        kind = load32(element + 4) & 0x0FFF;
        value = element + 8;
    } else {
        kind = static_cast<KelTypedSeq*>(container)->getType();
        value = element;
    }
    if (!isNestedKind(kind))
        return nullptr;
    childIsTable = kind == kelTableType;
    return pointerAt<KelSeq>(value);
}

// Calls the function with the protected storage helpers of a sequence that
// the reader empties before it hands it an image.
struct SeqStorage : KelSeq {
    static void release(KelSeq& seq)
    {
        void (KelSeq::*releaseStorage)() = &SeqStorage::releaseStorage;
        void (KelSeq::*borrowMarker)(const char*) = &SeqStorage::borrowMarker;
        (seq.*releaseStorage)();
        (seq.*borrowMarker)(kDeletedMarker);
    }
};

// Empties the table and gives back its buffer or image, so that it can take
// an image's root header.
void emptyTable(KelTable& table)
{
    table.setLength(0);
    SeqStorage::release(table);
}

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
using HeapBlock = std::unique_ptr<unsigned char, FreeDeleter>;

HeapBlock allocateBlock(std::uint64_t size)
{
    if (size == 0)
        return HeapBlock();
    void* block = size < 0x7FFFFFFFu ? std::malloc(static_cast<std::size_t>(size)) : nullptr;
    if (!block) {
        KelString message;
        message.loadKpjString(2012);
        throw message;
    }
    return HeapBlock(static_cast<unsigned char*>(block));
}

std::string nameText(const char* name)
{
    if (IS_INTRESOURCE(name)) {
        char text[40];
        std::snprintf(text, sizeof text, "Resource ID# %ld", static_cast<long>(reinterpret_cast<std::uintptr_t>(name)));
        return text;
    }
    return name ? name : "";
}

[[noreturn]] void refuseWrite(const char* format, const char* key, const char* type)
{
    char text[512];
    std::snprintf(text, sizeof text, format, key, type);
    KelTableException& exception = KelTableException::instance();
    exception.setMessage(KelString(text));
    throw &exception;
}

} // namespace

// ---------------------------------------------------------------------------
// Exceptions

void KelBadBinaryException::record(HMODULE module, const char* name)
{
    fModule = module;
    fIntName = IS_INTRESOURCE(name) && name != nullptr;
    fName = nameText(name);
}

std::string KelBadBinaryException::modulePath() const
{
    char path[MAX_PATH] = "";
    GetModuleFileName(fModule, path, sizeof path);
    return path;
}

BOOL KelBadBinaryException::copyOut(const std::string& text, char* buffer, UINT maxLength, UINT* helpContext)
{
    if (helpContext)
        *helpContext = 0;
    if (!buffer || maxLength == 0)
        return TRUE;
    std::strncpy(buffer, text.c_str(), maxLength);
    buffer[maxLength - 1] = '\0';
    return TRUE;
}

BOOL KelResourceTableNotFoundException::GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext)
{
    KelString text;
    text.format("Resource table '%s' not found in module '%s'", name().c_str(), modulePath().c_str());
    return copyOut(static_cast<const char*>(text), buffer, maxLength, helpContext);
}

void KelResourceTableNotFoundException::raise(HMODULE module, const char* name)
{
    throw &recorded<KelResourceTableNotFoundException>(module, name);
}

KelResourceTableNotFoundException& KelResourceTableNotFoundException::instance()
{
    static KelResourceTableNotFoundException exception;
    return exception;
}

BOOL KelBadBinaryHeaderFormatException::GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext)
{
    KelString title;
    title.loadKpjString(2013);
    KelString detail;
    if (name().empty())
        detail.loadKpjString(2015);
    else
        detail.formatKpjMessage(2014, name().c_str());
    KelString text;
    text.format("%s %s\n%s", modulePath().c_str(), static_cast<const char*>(title),
                static_cast<const char*>(detail));
    return copyOut(static_cast<const char*>(text), buffer, maxLength, helpContext);
}

void KelBadBinaryHeaderFormatException::raise(HMODULE module, const char* name)
{
    throw &recorded<KelBadBinaryHeaderFormatException>(module, name);
}

KelBadBinaryHeaderFormatException& KelBadBinaryHeaderFormatException::instance()
{
    static KelBadBinaryHeaderFormatException exception;
    return exception;
}

BOOL KelDontKnowHowToConvertException::GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext)
{
    KelString text;
    text.format("%s:\nUnable to convert binary table version %ld.%ld in\n%s", modulePath().c_str(), fMajor,
                fMinor, name().c_str());
    return copyOut(static_cast<const char*>(text), buffer, maxLength, helpContext);
}

void KelDontKnowHowToConvertException::raise(HMODULE module, const char* name, long major, long minor)
{
    auto& exception = recorded<KelDontKnowHowToConvertException>(module, name);
    exception.fMajor = major;
    exception.fMinor = minor;
    throw &exception;
}

KelDontKnowHowToConvertException& KelDontKnowHowToConvertException::instance()
{
    static KelDontKnowHowToConvertException exception;
    return exception;
}

// ---------------------------------------------------------------------------
// Atoms

std::size_t KelAtomList::slotOf(_KelAtomRecord* record) const
{
    const std::size_t mask = fSlots.size() - 1;
    std::size_t at = (static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(record) >> 3) * 2654435761u) & mask;
    while (fSlots[at].record && fSlots[at].record != record)
        at = (at + 1) & mask;
    return at;
}

void KelAtomList::grow()
{
    std::vector<Slot> old = std::move(fSlots);
    fSlots.assign(old.empty() ? 64 : old.size() * 2, Slot { nullptr, 0 });
    for (const Slot& slot : old) {
        if (slot.record)
            fSlots[slotOf(slot.record)] = slot;
    }
}

bool KelAtomList::add(const KelAtom& atom)
{
    _KelAtomRecord* record = atom;
    if ((fAtoms.size() + 1) * 2 > fSlots.size())
        grow();
    Slot& slot = fSlots[slotOf(record)];
    if (slot.record)
        return false;
    fAtoms.push_back(record);
    slot = Slot { record, static_cast<std::uint32_t>(fAtoms.size()) };
    return true;
}

std::uint32_t KelAtomList::identifier(const KelAtom& atom) const
{
    if (fSlots.empty())
        return 0;
    return fSlots[slotOf(atom)].identifier;
}

void KelAtomList::clear()
{
    fAtoms.clear();
    fSlots.clear();
}

void KelAtomTranslator::set(std::uint32_t identifier, const char* name)
{
    fMap[identifier] = KelAtom(name);
}

_KelAtomRecord* KelAtomTranslator::get(std::uint32_t identifier) const
{
    auto at = fMap.find(identifier);
    return at == fMap.end() ? static_cast<_KelAtomRecord*>(KEL_NIL_ATOM) : at->second;
}

// ---------------------------------------------------------------------------
// The shared part of reader and writer

namespace {

// Visits every element of the container, then descends into each nested
// container in index order; false when the tree is nested too deeply.
bool walkTree(KelSeq* container, bool isTable, int depth,
              bool (*visit)(void*, KelType, void*, long, void*), void* user)
{
    if (depth > kMaxNesting)
        return false;
    const long length = container->getLength();
    const KelType kind = isTable ? kelTableType : kelSeqType;
    for (long i = 0; i < length; ++i)
        visit(container, kind, container->get(i), i, user);
    for (long i = 0; i < length; ++i) {
        bool childIsTable = false;
        KelSeq* child = nestedOf(container, isTable, i, childIsTable);
        if (child && !walkTree(child, childIsTable, depth + 1, visit, user))
            return false;
    }
    return true;
}

} // namespace

KelBinTabIO::KelBinTabIO()
{
    std::memset(fHeader, 0, sizeof fHeader);
}

KelBinTabIO::~KelBinTabIO()
{
    close();
}

int KelBinTabIO::open(const KelFilePath&)
{
    fError = EBADF;
    return -1;
}

_ver& KelBinTabIO::kelBinTV()
{
    static _ver version { 1, 0, 0 };
    return version;
}

std::uint32_t KelBinTabIO::headerWord(int offset) const
{
    return load32(fHeader + offset - kPrefixSize);
}

void KelBinTabIO::setHeaderWord(int offset, std::uint32_t value)
{
    store32(fHeader + offset - kPrefixSize, value);
}

std::uint16_t KelBinTabIO::headerHalf(int offset) const
{
    return load16(fHeader + offset - kPrefixSize);
}

void KelBinTabIO::setHeaderHalf(int offset, std::uint16_t value)
{
    store16(fHeader + offset - kPrefixSize, value);
}

void KelBinTabIO::clear()
{
    close();
    std::memset(fHeader, 0, sizeof fHeader);
    std::time_t now = std::time(nullptr);
    std::tm utc {};
    gmtime_r(&now, &utc);
    _ver& version = kelBinTV();
    version.date = static_cast<std::uint32_t>(utc.tm_year * 1000 + utc.tm_yday);
    setHeaderWord(hHeaderSize, kHeaderSize);
    setHeaderHalf(hMajor, version.major);
    setHeaderHalf(hMinor, version.minor);
    setHeaderWord(hDate, version.date);
    setHeaderWord(hIntSize, 4);
    setHeaderWord(hIdWidth, kIdWidth);
    fStoredSize = 0;
    fOffset = 0;
    fColumn = 0;
    fError = 0;
    fOutput.clear();
}

void KelBinTabIO::computeFileSize()
{
    std::uint32_t tableArea = headerWord(hTableArea);
    std::uint32_t seqArea = headerWord(hSeqArea);
    setHeaderWord(hTableArea, tableArea + padTo16(tableArea));
    setHeaderWord(hSeqArea, seqArea + padTo16(seqArea));
    setHeaderWord(hTableHeaderSize, kContainerHeaderSize);
    setHeaderWord(hSeqHeaderSize, kContainerHeaderSize);
    setHeaderWord(hBitHeaderSize, kBitHeaderSize);
    setHeaderWord(hBinaryHeaderSize, kBinaryHeaderSize);
    std::uint64_t size = kHeaderSize + std::uint64_t(headerWord(hAtomSize)) + headerWord(hTableStrings)
                         + headerWord(hSeqStrings) + headerWord(hBitBytes) + headerWord(hTableArea)
                         + headerWord(hSeqArea) + std::uint64_t(kBitHeaderSize) * headerWord(hBitCount)
                         + std::uint64_t(kContainerHeaderSize) * headerWord(hTableCount)
                         + std::uint64_t(kContainerHeaderSize) * headerWord(hSeqCount)
                         + std::uint64_t(kBinaryHeaderSize) * headerWord(hBinaryCount)
                         + headerWord(hBinaryBytes) + headerWord(hObjectBytes);
    fStoredSize = static_cast<std::uint32_t>(size);
}

bool KelBinTabIO::flushOutput()
{
    std::size_t done = 0;
    while (done < fOutput.size()) {
        ssize_t n = ::write(fHandle, fOutput.data() + done, fOutput.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            fError = n < 0 ? errno : EIO;
            fOutput.clear();
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    fOutput.clear();
    return true;
}

long KelBinTabIO::writeData(const void* data, long n)
{
    if (n <= 0)
        return 0;
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (fHexStream) {
        static const char kDigits[] = "0123456789abcdef";
        std::string text;
        text.reserve(static_cast<std::size_t>(n) * 4 + static_cast<std::size_t>(n) * 4 / fHexWidth * 3 + 4);
        for (long i = 0; i < n; ++i) {
            if (fColumn == 0)
                text += '"';
            text += "\\x";
            text += kDigits[bytes[i] >> 4];
            text += kDigits[bytes[i] & 15];
            fColumn = static_cast<std::int16_t>(fColumn + 4);
            if (fColumn >= fHexWidth) {
                text += "\"\n";
                fColumn = 0;
            }
        }
        fHexStream->write(text.data(), static_cast<std::streamsize>(text.size()));
        return n;
    }
    if (fHandle < 0)
        return -1;
    if (fOutput.capacity() < kOutputChunk)
        fOutput.reserve(kOutputChunk + kOutputChunk / 4);
    fOutput.insert(fOutput.end(), bytes, bytes + n);
    if (fOutput.size() >= kOutputChunk && !flushOutput())
        return -1;
    return n;
}

long KelBinTabIO::readData(void* data, long n)
{
    if (fHexStream)
        return n;
    long done = 0;
    auto* bytes = static_cast<unsigned char*>(data);
    while (done < n) {
        ssize_t got = ::read(fHandle, bytes + done, static_cast<std::size_t>(n - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            fError = errno;
            return -1;
        }
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

long KelBinTabIO::writeFiller(long n)
{
    long done = 0;
    while (done < n) {
        long chunk = std::min<long>(n - done, kFillerSize);
        if (writeData(kFiller, chunk) != chunk)
            return -1;
        done += chunk;
    }
    return n;
}

long KelBinTabIO::makePageAlignment(long length, long unit)
{
    if (unit <= 0 || length % unit == 0)
        return 0;
    return writeFiller(unit - length % unit);
}

long KelBinTabIO::makeSegAlignment(long offset, long unit)
{
    return makePageAlignment(offset, unit);
}

void KelBinTabIO::close()
{
    if (fHandle >= 0 && fOwnsHandle)
        ::close(fHandle);
    fHandle = -1;
    fOwnsHandle = false;
}

// ---------------------------------------------------------------------------
// Writing

void KelBinTabOut::add(const KelAtom& atom)
{
    if (!fAtoms.add(atom))
        return;
    setHeaderWord(hAtomSize, headerWord(hAtomSize) + static_cast<std::uint32_t>(std::strlen(atom.str())) + kIdWidth + 1);
    setHeaderWord(hAtomCount, headerWord(hAtomCount) + 1);
}

int KelBinTabOut::open(const KelFilePath& path)
{
    // The replacement is created in write(), beside the target.
    fError = EBADF;
    return -1;
}

void KelBinTabOut::refuse(KelSeq* parent, long index, KelType kind, bool ofTable) const
{
    const char* type = KelDataTypeInfo::typeInfoFromType(kind).fTypeName;
    if (ofTable) {
        const char* key = static_cast<KelTable*>(parent)->getAtomFromIndex(index).str();
        refuseWrite("The value under '%s' has the type '%s', which the binary table format cannot store",
                    key, type);
    }
    refuseWrite("An element of a sequence%s has the type '%s', which the binary table format cannot store", "",
                type);
}

void KelBinTabOut::goFigure(KelType kind, const unsigned char* value, bool ofTable, KelSeq* parent, long index)
{
    const int group = ofTable ? 0 : 1;
    switch (encodingOf(kind)) {
    case Encoding::None:
        refuse(parent, index, kind, ofTable);
    case Encoding::Raw:
        if (!ofTable && kind == kelVoidType)
            refuse(parent, index, kind, ofTable);
        return;
    case Encoding::Atom:
    case Encoding::AtomAndWord:
    case Encoding::Resource:
        add(KelAtom(pointerAt<_KelAtomRecord>(value), 0));
        return;
    case Encoding::String: {
        ++fStringCount;
        const auto* node = pointerAt<const KelString::Node>(value);
        if (!node)
            return;
        std::uint32_t size = recordSize(node->length);
        fStringBytes[group] += segmentSkip(fStringBytes[group], size) + size;
        fStrings[group].push_back(node);
        return;
    }
    case Encoding::Table:
        if (auto* table = pointerAt<KelTable>(value))
            fTables[group].push_back(table);
        return;
    case Encoding::Seq:
        if (auto* seq = pointerAt<KelTypedSeq>(value))
            fSeqs[group].push_back(seq);
        return;
    case Encoding::Bits:
        if (auto* bits = pointerAt<KelBitArray>(value))
            fBits[group].push_back(bits);
        return;
    }
}

bool KelBinTabOut::figureOutTableSize(void* container, KelType kind, void* element, long index, void* user)
{
    auto* self = static_cast<KelBinTabOut*>(user);
    auto* parent = static_cast<KelSeq*>(container);
    const auto* bytes = static_cast<const unsigned char*>(element);
    if (kind == kelTableType) {
        self->add(KelAtom(pointerAt<_KelAtomRecord>(bytes), 0));
        self->fTableArea += kElementSize;
        self->goFigure(static_cast<KelType>(load32(bytes + 4) & 0x0FFF), bytes + 8, true, parent, index);
        return true;
    }
    auto* seq = static_cast<KelTypedSeq*>(parent);
    self->fSeqArea += seq->elementSize();
    self->goFigure(seq->getType(), bytes, false, parent, index);
    return true;
}

void KelBinTabOut::figure(KelTable& table)
{
    fAtoms.clear();
    for (int g = 0; g < 2; ++g) {
        fTables[g].clear();
        fSeqs[g].clear();
        fBits[g].clear();
        fStrings[g].clear();
        fStringBytes[g] = 0;
    }
    fStringCount = 0;
    fTableArea = kFillerSize;
    fSeqArea = 0;
    if (!walkTree(&table, true, 0, &figureOutTableSize, this))
        refuseWrite("Tables nested more than %s levels deep cannot be written%s", "500", "");

    // Bit arrays are laid out in the order their headers are written.
    std::uint64_t bitBytes = 0;
    for (int g = 0; g < 2; ++g) {
        for (const KelBitArray* bits : fBits[g]) {
            std::uint32_t bytes = static_cast<std::uint32_t>(bits->byteLength());
            if (bytes == 0)
                continue;
            std::uint32_t padded = paddedBitBytes(bytes);
            bitBytes += segmentSkip(bitBytes, padded) + padded;
        }
    }
    std::uint32_t atomBytes = headerWord(hAtomSize);
    setHeaderWord(hAtomSize, atomBytes + padTo16(atomBytes));
    setHeaderWord(hTableCount, static_cast<std::uint32_t>(1 + fTables[0].size() + fTables[1].size()));
    setHeaderWord(hTableArea, fTableArea);
    setHeaderWord(hTablesOfTables, static_cast<std::uint32_t>(fTables[0].size()));
    setHeaderWord(hSeqCount, static_cast<std::uint32_t>(fSeqs[0].size() + fSeqs[1].size()));
    setHeaderWord(hSeqArea, fSeqArea);
    setHeaderWord(hSeqsOfTables, static_cast<std::uint32_t>(fSeqs[0].size()));
    setHeaderWord(hBitCount, static_cast<std::uint32_t>(fBits[0].size() + fBits[1].size()));
    setHeaderWord(hBitBytes, static_cast<std::uint32_t>(bitBytes));
    setHeaderWord(hBitsOfTables, static_cast<std::uint32_t>(fBits[0].size()));
    setHeaderWord(hStringCount, fStringCount);
    setHeaderWord(hTableStrings, fStringBytes[0]);
    setHeaderWord(hSeqStrings, fStringBytes[1]);
}

void KelBinTabOut::writeOrFail(const void* data, long n)
{
    if (writeData(data, n) != n)
        CFileException::ThrowErrno(fError ? fError : EIO, fPath.c_str());
}

void KelBinTabOut::fillOrFail(long n)
{
    if (writeFiller(n) != n)
        CFileException::ThrowErrno(fError ? fError : EIO, fPath.c_str());
}

std::uint32_t KelBinTabOut::idOf(std::uint32_t record) const
{
    return fAtoms.identifier(KelAtom(reinterpret_cast<_KelAtomRecord*>(static_cast<std::uintptr_t>(record)), 0));
}

void KelBinTabOut::writeTableElement(const unsigned char* element)
{
    unsigned char out[kElementSize] {};
    store32(out, idOf(load32(element)));
    const std::uint32_t type = load32(element + 4);
    store32(out + 4, type);
    const std::uint32_t word0 = load32(element + 8);
    const std::uint32_t word1 = load32(element + 12);
    switch (encodingOf(type & 0x0FFF)) {
    case Encoding::Raw:
    case Encoding::None:
        store32(out + 8, word0);
        store32(out + 12, word1);
        break;
    case Encoding::Atom:
    case Encoding::Resource:
        store32(out + 8, idOf(word0));
        break;
    case Encoding::AtomAndWord:
        store32(out + 8, idOf(word0));
        store32(out + 12, word1);
        break;
    case Encoding::String:
    case Encoding::Table:
    case Encoding::Seq:
    case Encoding::Bits:
        store32(out + 8, word0 ? 1 : 0);
        break;
    }
    writeOrFail(out, kElementSize);
}

void KelBinTabOut::writeElements(KelSeq* container, bool isTable)
{
    const long length = container->getLength();
    if (isTable) {
        for (long i = 0; i < length; ++i)
            writeTableElement(static_cast<const unsigned char*>(container->get(i)));
        return;
    }
    auto* seq = static_cast<KelTypedSeq*>(container);
    const unsigned size = seq->elementSize();
    const Encoding encoding = encodingOf(seq->getType());
    unsigned char out[8];
    for (long i = 0; i < length; ++i) {
        const auto* element = static_cast<const unsigned char*>(seq->KelSeq::get(i));
        if (encoding == Encoding::Raw || size < 4) {
            writeOrFail(element, size);
            continue;
        }
        std::memset(out, 0, sizeof out);
        const std::uint32_t word0 = load32(element);
        switch (encoding) {
        case Encoding::Atom:
        case Encoding::Resource:
            store32(out, idOf(word0));
            break;
        case Encoding::AtomAndWord:
            store32(out, idOf(word0));
            std::memcpy(out + 4, element + 4, 4);
            break;
        default:
            store32(out, word0 ? 1 : 0);
            break;
        }
        writeOrFail(out, size);
    }
}

void KelBinTabOut::writeString(const void* nodeAddress)
{
    const auto* node = static_cast<const KelString::Node*>(nodeAddress);
    const std::uint32_t length = node->length;
    unsigned char head[4];
    // The count is the reader's to set; 0 keeps images alike.
    store16(head, 0);
    store16(head + 2, static_cast<std::uint16_t>(length));
    writeOrFail(head, 4);
    writeOrFail(reinterpret_cast<const char*>(node + 1), length);
    writeOrFail("", 1);
    fillOrFail(recordSize(length) - length - 5);
}

// The root's own 16 bytes as they lie in memory, its allocated count, storage
// flags and pebble included; only its buffer address is written as 0, so that
// images do not change from run to run. Readers set all four themselves.
void KelBinTabOut::writeRootHeader(const KelTable& table)
{
    unsigned char out[kContainerHeaderSize];
    std::memcpy(out, static_cast<const void*>(&table), sizeof out);
    store32(out + 8, 0);
    writeOrFail(out, kContainerHeaderSize);
}

void KelBinTabOut::writeTableHeader(const KelTable* table)
{
    unsigned char out[kContainerHeaderSize] {};
    const std::uint16_t length = static_cast<std::uint16_t>(table->getLength());
    store16(out, static_cast<std::uint16_t>(table->growSize() << 3));
    store16(out + 2, length);
    store16(out + 4, length);
    store16(out + 6, static_cast<std::uint16_t>(table->elementSize()));
    store16(out + 12, static_cast<std::uint16_t>((table->isSorted() ? 1 : 0) | (table->isSortedByAtom() ? 2 : 0)));
    writeOrFail(out, kContainerHeaderSize);
}

void KelBinTabOut::writeSeqHeader(const KelTypedSeq* seq)
{
    unsigned char out[kContainerHeaderSize] {};
    const std::uint16_t length = static_cast<std::uint16_t>(seq->getLength());
    store16(out, static_cast<std::uint16_t>(seq->growSize() << 3));
    store16(out + 2, length);
    store16(out + 4, length);
    store16(out + 6, static_cast<std::uint16_t>(seq->elementSize()));
    store16(out + 12, static_cast<std::uint16_t>(seq->getType() * 2 + (seq->getOwnsElements() ? 1 : 0)));
    writeOrFail(out, kContainerHeaderSize);
}

void KelBinTabOut::writeBitArrayHeader(const KelBitArray* bits)
{
    unsigned char out[kBitHeaderSize] {};
    store32(out + 4, static_cast<std::uint32_t>(bits->getLength()));
    writeOrFail(out, kBitHeaderSize);
}

void KelBinTabOut::doWrite(KelTable& table)
{
    computeFileSize();
    unsigned char prefix[kPrefixSize];
    std::memcpy(prefix, "KELBIN", 6);
    store16(prefix + 6, kelTableType);
    store32(prefix + 8, fStoredSize);
    store32(prefix + 12, fStoredSize);
    writeOrFail(prefix, kPrefixSize);
    writeOrFail(fHeader, kHeaderSize);

    std::uint64_t atomBytes = 0;
    unsigned char word[4];
    for (long i = 0; i < fAtoms.count(); ++i) {
        const char* name = fAtoms.get(i).str();
        const long length = static_cast<long>(std::strlen(name));
        store32(word, static_cast<std::uint32_t>(i + 1));
        writeOrFail(word, 4);
        writeOrFail(name, length + 1);
        atomBytes += kIdWidth + length + 1;
    }
    fillOrFail(padTo16(atomBytes));

    for (int g = 0; g < 2; ++g) {
        fOffset = 0;
        for (const void* node : fStrings[g]) {
            std::uint32_t size = recordSize(static_cast<const KelString::Node*>(node)->length);
            std::uint32_t skip = segmentSkip(static_cast<std::uint32_t>(fOffset), size);
            fillOrFail(skip);
            writeString(node);
            fOffset += skip + size;
        }
    }

    fOffset = 0;
    for (int g = 0; g < 2; ++g) {
        for (const KelBitArray* bits : fBits[g]) {
            std::uint32_t bytes = static_cast<std::uint32_t>(bits->byteLength());
            if (bytes == 0)
                continue;
            std::uint32_t padded = paddedBitBytes(bytes);
            std::uint32_t skip = segmentSkip(static_cast<std::uint32_t>(fOffset), padded);
            fillOrFail(skip);
            writeOrFail(bits->data(), bytes);
            fillOrFail(padded - bytes);
            fOffset += skip + padded;
        }
    }

    fillOrFail(kFillerSize);
    writeElements(&table, true);
    for (int g = 0; g < 2; ++g) {
        for (KelTable* nested : fTables[g])
            writeElements(nested, true);
    }
    fillOrFail(padTo16(fTableArea));

    for (int g = 0; g < 2; ++g) {
        for (KelTypedSeq* seq : fSeqs[g])
            writeElements(seq, false);
    }
    fillOrFail(padTo16(fSeqArea));

    for (int g = 0; g < 2; ++g) {
        for (const KelBitArray* bits : fBits[g])
            writeBitArrayHeader(bits);
    }
    writeRootHeader(table);
    for (int g = 0; g < 2; ++g) {
        for (const KelTable* nested : fTables[g])
            writeTableHeader(nested);
    }
    for (int g = 0; g < 2; ++g) {
        for (const KelTypedSeq* seq : fSeqs[g])
            writeSeqHeader(seq);
    }
    if (!fHexStream && !flushOutput())
        CFileException::ThrowErrno(fError ? fError : EIO, fPath.c_str());
}

void KelBinTabOut::write(KelTable& table, const KelFilePath& path)
{
    clear();
    fPath = static_cast<const char*>(path);
    figure(table);
    KelFileReplacement file;
    if (!file.create(kelDiskPath(fPath.c_str())))
        CFileException::ThrowErrno(errno, fPath.c_str());
    fHandle = file.handle();
    fOwnsHandle = false;
    try {
        doWrite(table);
    } catch (...) {
        fHandle = -1;
        throw;
    }
    fHandle = -1;
    if (!file.commit())
        CFileException::ThrowErrno(errno, fPath.c_str());
}

void KelBinTabOut::write(KelTable& table, int handle)
{
    clear();
    fPath.clear();
    figure(table);
    fHandle = handle;
    fOwnsHandle = false;
    try {
        doWrite(table);
    } catch (...) {
        fHandle = -1;
        throw;
    }
    fHandle = -1;
}

void KelBinTabOut::writeInHex(KelTable& table, std::ostream& os, int width)
{
    clear();
    fPath.clear();
    figure(table);
    fHexStream = &os;
    fHexWidth = static_cast<std::int16_t>(width > 0 && width < 0x7FFF ? width : 80);
    fColumn = 0;
    try {
        doWrite(table);
    } catch (...) {
        fHexStream = nullptr;
        throw;
    }
    if (fColumn != 0)
        os << "\"\n";
    fHexStream = nullptr;
    fColumn = 0;
    if (!os)
        AfxThrowFileException(CFileException::generic);
}

// ---------------------------------------------------------------------------
// Reading

// Where an image comes from: bytes in memory (a resource) or an open file.
class KelBinTabSource {
public:
    virtual ~KelBinTabSource() = default;
    // Fills the whole buffer, or answers false.
    virtual bool read(void* into, std::size_t n) = 0;
    // The bytes left, when they can be known.
    virtual bool remaining(std::uint64_t& n) const = 0;
};

namespace {

class MemorySource : public KelBinTabSource {
public:
    MemorySource(const unsigned char* data, std::size_t size) : fData(data), fSize(size) { }
    bool read(void* into, std::size_t n) override
    {
        if (n > fSize - fAt)
            return false;
        if (n)
            std::memcpy(into, fData + fAt, n);
        fAt += n;
        return true;
    }
    bool remaining(std::uint64_t& n) const override
    {
        n = fSize - fAt;
        return true;
    }

private:
    const unsigned char* fData;
    std::size_t fSize;
    std::size_t fAt { 0 };
};

class FileSource : public KelBinTabSource {
public:
    explicit FileSource(KelBinTabIO& io, int handle) : fIO(io), fHandle(handle) { }
    bool read(void* into, std::size_t n) override
    {
        return fIO.readData(into, static_cast<long>(n)) == static_cast<long>(n);
    }
    bool remaining(std::uint64_t& n) const override
    {
        struct stat info {};
        if (::fstat(fHandle, &info) != 0 || !S_ISREG(info.st_mode))
            return false;
        off_t at = ::lseek(fHandle, 0, SEEK_CUR);
        if (at < 0 || at > info.st_size)
            return false;
        n = static_cast<std::uint64_t>(info.st_size - at);
        return true;
    }

private:
    KelBinTabIO& fIO;
    int fHandle;
};

} // namespace

// The parts of a loaded image, each in an allocation of its own until the
// table takes them over.
struct KelBinTabImage {
    HeapBlock tableStrings;
    HeapBlock seqStrings;
    HeapBlock bits;
    HeapBlock block;
    std::uint32_t tableStringBytes { 0 };
    std::uint32_t seqStringBytes { 0 };
    std::uint32_t bitBytes { 0 };
    std::uint32_t blockBytes { 0 };
};

void KelBinTabIn::freePointers(void* block)
{
    kelFreeImagePointers(block);
}

int KelBinTabIn::open(const KelFilePath& path)
{
    close();
    fPath = static_cast<const char*>(path);
    int fd = ::open(kelDiskPath(fPath.c_str()).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        fError = errno;
        return -1;
    }
    fHandle = fd;
    fOwnsHandle = true;
    return fd;
}

void KelBinTabIn::damaged() const
{
    KelBadBinaryHeaderFormatException::raise(fModule, fName);
}

void KelBinTabIn::verify(HMODULE module, const char* name)
{
    if (headerWord(hHeaderSize) != kHeaderSize || headerWord(hTableHeaderSize) != kContainerHeaderSize
        || headerWord(hSeqHeaderSize) != kContainerHeaderSize || headerWord(hBitHeaderSize) != kBitHeaderSize
        || headerWord(hBinaryHeaderSize) != kBinaryHeaderSize)
        KelBadBinaryHeaderFormatException::raise(module, name);
    const _ver& version = kelBinTV();
    if (headerHalf(hMajor) != version.major || headerHalf(hMinor) != version.minor)
        KelDontKnowHowToConvertException::raise(module, name, headerHalf(hMajor), headerHalf(hMinor));
}

void KelBinTabIn::translateAtomTable(const unsigned char* atoms, std::uint32_t size, std::uint32_t count)
{
    fTranslator.clear();
    std::uint32_t at = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (size - at < kIdWidth + 1)
            damaged();
        const std::uint32_t identifier = load32(atoms + at);
        const auto* name = atoms + at + kIdWidth;
        const void* end = std::memchr(name, 0, size - at - kIdWidth);
        if (!end)
            damaged();
        const std::size_t length = static_cast<const unsigned char*>(end) - name;
        if (length > KelString::kMaxLength)
            damaged();
        fTranslator.set(identifier, reinterpret_cast<const char*>(name));
        at += static_cast<std::uint32_t>(kIdWidth + length + 1);
    }
}

std::uint32_t KelBinTabIn::translate(const unsigned char* at) const
{
    return wordOf(fTranslator.get(load32(at)));
}

std::uint32_t KelBinTabIn::nextString(int group)
{
    unsigned char*& position = fStringPos[group];
    std::uint32_t& offset = fStringOffset[group];
    const std::size_t left = static_cast<std::size_t>(fStringEnd[group] - position);
    if (left >= 4 && std::memcmp(position, "NuLl", 4) == 0) {
        position += 4;
        offset += 4;
        return 0;
    }
    const std::uint32_t toBoundary = kSegment - offset % kSegment;
    const std::size_t compared = std::min<std::size_t>(toBoundary, kFillerSize);
    if (toBoundary < 5
        || (left >= compared && *position == '1' && std::memcmp(position, kFiller, compared) == 0)) {
        if (left < toBoundary)
            damaged();
        position += toBoundary;
        offset += toBoundary;
    }
    const std::size_t rest = static_cast<std::size_t>(fStringEnd[group] - position);
    if (rest < 4)
        damaged();
    const std::uint32_t length = load16(position + 2);
    const std::uint32_t size = recordSize(length);
    if (rest < size || position[4 + length] != 0)
        damaged();
    // A static node: shared by every copy, never freed.
    store16(position, 0xFFFF);
    const std::uint32_t node = wordOf(position);
    position += size;
    offset += size;
    return node;
}

std::uint32_t KelBinTabIn::nextHeader(unsigned kind, int group)
{
    unsigned char** cursor;
    unsigned char* end;
    std::uint32_t size = kContainerHeaderSize;
    if (kind == kelTableType) {
        cursor = &fTableHeader[group];
        end = fTableHeaderEnd[group];
    } else if (kind == kelSeqType) {
        cursor = &fSeqHeader[group];
        end = fSeqHeaderEnd[group];
    } else {
        cursor = &fBitHeader[group];
        end = fBitHeaderEnd[group];
        size = kBitHeaderSize;
    }
    if (*cursor >= end)
        damaged();
    unsigned char* header = *cursor;
    *cursor += size;
    return wordOf(header);
}

void KelBinTabIn::fixupTableElement(unsigned char* element)
{
    store32(element, translate(element));
    const std::uint32_t type = load32(element + 4);
    const unsigned kind = type & 0x0FFF;
    if ((type & ~kTypeWordMask) != 0 || kind >= kelTypeCount)
        damaged();
    unsigned char* value = element + 8;
    switch (encodingOf(kind)) {
    case Encoding::None:
        KEL_DEBUG_ONLY(if (kind >= kelRootObjectType)::kel::debug::reportAssertion(
                           __FILE__, __LINE__, "BAD TYPE IN fixupTableStuff()", nullptr);)
        damaged();
    case Encoding::Raw:
        if (kind == kelVoidType)
            std::memset(value, 0, 8);
        return;
    case Encoding::Atom:
    case Encoding::Resource:
        store32(value, translate(value));
        store32(value + 4, 0);
        return;
    case Encoding::AtomAndWord:
        store32(value, translate(value));
        return;
    case Encoding::String:
        store32(value, load32(value) ? nextString(0) : 0);
        store32(value + 4, 0);
        return;
    case Encoding::Table:
    case Encoding::Seq:
    case Encoding::Bits:
        store32(value, load32(value) ? nextHeader(kind, 0) : 0);
        store32(value + 4, 0);
        return;
    }
}

void KelBinTabIn::fixupSeqElement(unsigned char* element, KelType kind)
{
    switch (encodingOf(kind)) {
    case Encoding::Raw:
    case Encoding::None:
        return;
    case Encoding::Atom:
    case Encoding::AtomAndWord:
        store32(element, translate(element));
        return;
    case Encoding::Resource:
        store32(element, translate(element));
        store32(element + 4, 0);
        return;
    case Encoding::String:
        store32(element, load32(element) ? nextString(1) : 0);
        return;
    case Encoding::Table:
    case Encoding::Seq:
    case Encoding::Bits:
        store32(element, load32(element) ? nextHeader(kind, 1) : 0);
        return;
    }
}

bool KelBinTabIn::fixup(void* container, KelType kind, void* element, long index, void* user)
{
    auto* self = static_cast<KelBinTabIn*>(user);
    auto* bytes = static_cast<unsigned char*>(element);
    if (kind == kelSeqType) {
        self->fixupSeqElement(bytes, static_cast<KelTypedSeq*>(container)->getType());
        return true;
    }
    self->fixupTableElement(bytes);
    // Sorted tables are sorted once the whole tree is fixed up: sorting now
    // would change the order in which the walk meets the nested containers.
    auto* table = static_cast<KelTable*>(container);
    if (index == table->getLength() - 1 && table->isSorted() && index > 0)
        self->fSortedTables.push_back(table);
    return true;
}

void KelBinTabIn::patchupTable(KelTable& table, KelBinTabImage& image)
{
    unsigned char* block = image.block.get();
    const std::uint32_t tableArea = headerWord(hTableArea);
    const std::uint32_t seqArea = headerWord(hSeqArea);
    const std::uint32_t tables = headerWord(hTableCount);
    const std::uint32_t seqs = headerWord(hSeqCount);
    const std::uint32_t bitArrays = headerWord(hBitCount);
    unsigned char* seqElements = block + tableArea;
    unsigned char* bitHeaders = seqElements + seqArea;
    unsigned char* tableHeaders = bitHeaders + kBitHeaderSize * bitArrays;
    unsigned char* seqHeaders = tableHeaders + kContainerHeaderSize * tables;

    // Bit arrays take their bytes from the bit-array data in header order.
    std::uint64_t offset = 0;
    for (std::uint32_t i = 0; i < bitArrays; ++i) {
        unsigned char* header = bitHeaders + kBitHeaderSize * i;
        const auto length = static_cast<std::int32_t>(load32(header + 4));
        if (length <= 0)
            damaged();
        const std::uint64_t padded = paddedBitBytes(static_cast<std::uint32_t>((std::uint64_t(length) + 7) / 8));
        offset += segmentSkip(offset, padded);
        if (offset + padded > image.bitBytes)
            damaged();
        std::memset(header, 0, 4);
        header[0] = 1;
        store32(header + 8, wordOf(image.bits.get() + offset));
        offset += padded;
    }

    // Tables take their elements from the table element area, the root
    // first; the root's buffer is always the block's, so that the table that
    // owns the image finds the block 16 bytes before it.
    unsigned char* cursor = block + kFillerSize;
    unsigned char* const tableEnd = block + tableArea;
    for (std::uint32_t i = 0; i < tables; ++i) {
        unsigned char* header = tableHeaders + kContainerHeaderSize * i;
        const auto length = static_cast<std::int16_t>(load16(header + 4));
        if (length < 0 || load16(header + 6) != kElementSize)
            damaged();
        const std::size_t bytes = static_cast<std::size_t>(length) * kElementSize;
        if (bytes > static_cast<std::size_t>(tableEnd - cursor))
            damaged();
        store16(header, static_cast<std::uint16_t>((load16(header) & ~KelSeq::kelStorageFlagMask)
                                                   | KelSeq::kelHeaderInImage | KelSeq::kelBorrowedBuffer));
        store16(header + 2, static_cast<std::uint16_t>(length));
        store32(header + 8, wordOf(length || i == 0 ? cursor : reinterpret_cast<const unsigned char*>(kZeroMarker)));
        store16(header + 12, load16(header + 12) & 3);
        store16(header + 14, 0);
        cursor += bytes;
    }
    if (cursor != tableEnd)
        damaged();

    cursor = seqElements;
    for (std::uint32_t i = 0; i < seqs; ++i) {
        unsigned char* header = seqHeaders + kContainerHeaderSize * i;
        const auto length = static_cast<std::int16_t>(load16(header + 4));
        const unsigned elementSize = load16(header + 6);
        const unsigned kind = load16(header + 12) >> 1;
        if (length < 0 || !storableSeqKind(kind)
            || elementSize != KelDataTypeInfo::sizeFromType(static_cast<KelType>(kind)))
            damaged();
        const std::size_t bytes = static_cast<std::size_t>(length) * elementSize;
        if (bytes > static_cast<std::size_t>(bitHeaders - cursor))
            damaged();
        store16(header, static_cast<std::uint16_t>((load16(header) & ~KelSeq::kelStorageFlagMask)
                                                   | KelSeq::kelHeaderInImage | KelSeq::kelBorrowedBuffer));
        store16(header + 2, static_cast<std::uint16_t>(length));
        store32(header + 8, wordOf(length ? cursor : reinterpret_cast<const unsigned char*>(kZeroMarker)));
        store16(header + 14, 0);
        cursor += bytes;
    }
    if (bitHeaders - cursor >= 16)
        damaged();

    // The fix-up cursors: nested containers of table elements first.
    const std::uint32_t tablesOfTables = headerWord(hTablesOfTables);
    const std::uint32_t seqsOfTables = headerWord(hSeqsOfTables);
    const std::uint32_t bitsOfTables = headerWord(hBitsOfTables);
    fTableHeader[0] = tableHeaders + kContainerHeaderSize;
    fTableHeaderEnd[0] = fTableHeader[1] = fTableHeader[0] + kContainerHeaderSize * tablesOfTables;
    fTableHeaderEnd[1] = seqHeaders;
    fSeqHeader[0] = seqHeaders;
    fSeqHeaderEnd[0] = fSeqHeader[1] = seqHeaders + kContainerHeaderSize * seqsOfTables;
    fSeqHeaderEnd[1] = seqHeaders + kContainerHeaderSize * seqs;
    fBitHeader[0] = bitHeaders;
    fBitHeaderEnd[0] = fBitHeader[1] = bitHeaders + kBitHeaderSize * bitsOfTables;
    fBitHeaderEnd[1] = tableHeaders;
    fStringPos[0] = image.tableStrings.get();
    fStringEnd[0] = fStringPos[0] + image.tableStringBytes;
    fStringPos[1] = image.seqStrings.get();
    fStringEnd[1] = fStringPos[1] + image.seqStringBytes;
    fStringOffset[0] = fStringOffset[1] = 0;
    fSortedTables.clear();

    auto* root = reinterpret_cast<KelTable*>(tableHeaders);
    if (!walkTree(root, true, 0, &fixup, this))
        damaged();
    for (int g = 0; g < 2; ++g) {
        if (fTableHeader[g] != fTableHeaderEnd[g] || fSeqHeader[g] != fSeqHeaderEnd[g]
            || fBitHeader[g] != fBitHeaderEnd[g])
            damaged();
    }

    // Nothing can fail from here on: the table takes over the image.
    void* pointers[4] = { image.tableStrings.release(), image.seqStrings.release(), image.bits.release(), block };
    std::memcpy(block, pointers, sizeof pointers);
    image.block.release();
    emptyTable(table);
    unsigned char rootHeader[kContainerHeaderSize];
    std::memcpy(rootHeader, tableHeaders, sizeof rootHeader);
    store16(rootHeader, static_cast<std::uint16_t>(load16(rootHeader) | KelSeq::kelOwnsImage));
    std::memcpy(static_cast<void*>(&table), rootHeader, sizeof rootHeader);
    for (KelTable* nested : fSortedTables)
        nested->sort();
    table.sort();
}

void KelBinTabIn::readImage(KelTable& table, KelBinTabSource& source, HMODULE module, const char* name)
{
    fModule = module;
    fName = name;
    unsigned char head[kPrefixSize + kHeaderSize];
    if (!source.read(head, sizeof head))
        damaged();
    std::memcpy(fHeader, head + kPrefixSize, kHeaderSize);
    fStoredSize = load32(head + 8);
    verify(module, name);

    KelBinTabImage image;
    const std::uint32_t atomBytes = headerWord(hAtomSize);
    image.tableStringBytes = headerWord(hTableStrings);
    image.seqStringBytes = headerWord(hSeqStrings);
    image.bitBytes = headerWord(hBitBytes);
    const std::uint32_t tableArea = headerWord(hTableArea);
    const std::uint32_t seqArea = headerWord(hSeqArea);
    const std::uint32_t tables = headerWord(hTableCount);
    const std::uint32_t seqs = headerWord(hSeqCount);
    const std::uint32_t bitArrays = headerWord(hBitCount);
    // Binary and object values have no encoding: an image that counts any is
    // not one this reader can take.
    if (tables < 1 || headerWord(hTablesOfTables) > tables - 1 || headerWord(hSeqsOfTables) > seqs
        || headerWord(hBitsOfTables) > bitArrays || tableArea < kFillerSize || tableArea % 16 || seqArea % 16
        || atomBytes % 16 || headerWord(hBinaryCount) || headerWord(hBinaryBytes) || headerWord(hObjectCount)
        || headerWord(hObjectBytes))
        damaged();
    const std::uint64_t blockBytes = std::uint64_t(tableArea) + seqArea + std::uint64_t(kBitHeaderSize) * bitArrays
                                     + std::uint64_t(kContainerHeaderSize) * (std::uint64_t(tables) + seqs);
    const std::uint64_t expected = kHeaderSize + std::uint64_t(atomBytes) + image.tableStringBytes
                                   + image.seqStringBytes + image.bitBytes + blockBytes;
    if (expected != fStoredSize || load32(head + 12) != fStoredSize)
        damaged();
    std::uint64_t left = 0;
    if (source.remaining(left) && left < expected - kHeaderSize)
        damaged();
    image.blockBytes = static_cast<std::uint32_t>(blockBytes);

    if (atomBytes) {
        HeapBlock atoms = allocateBlock(atomBytes);
        if (!source.read(atoms.get(), atomBytes))
            damaged();
        translateAtomTable(atoms.get(), atomBytes, headerWord(hAtomCount));
    } else {
        if (headerWord(hAtomCount))
            damaged();
        fTranslator.clear();
    }
    image.tableStrings = allocateBlock(image.tableStringBytes);
    image.seqStrings = allocateBlock(image.seqStringBytes);
    image.bits = allocateBlock(image.bitBytes);
    image.block = allocateBlock(blockBytes);
    if (!source.read(image.tableStrings.get(), image.tableStringBytes)
        || !source.read(image.seqStrings.get(), image.seqStringBytes)
        || !source.read(image.bits.get(), image.bitBytes) || !source.read(image.block.get(), blockBytes))
        damaged();
    patchupTable(table, image);
}

void KelBinTabIn::readFromFile(KelTable& table, const KelFilePath& path)
{
    if (open(path) < 0)
        CFileException::ThrowErrno(fError, static_cast<const char*>(path));
    try {
        readFromFile(table, fHandle, path);
    } catch (...) {
        close();
        throw;
    }
    close();
}

void KelBinTabIn::readFromFile(KelTable& table, int handle, const KelFilePath& path)
{
    fPath = static_cast<const char*>(path);
    if (::lseek(handle, 0, SEEK_SET) < 0 && errno != ESPIPE)
        CFileException::ThrowErrno(errno, fPath.c_str());
    const int previous = fHandle;
    fHandle = handle;
    FileSource source(*this, handle);
    try {
        readImage(table, source, GetModuleHandle(nullptr), fPath.c_str());
    } catch (...) {
        fHandle = previous;
        throw;
    }
    fHandle = previous;
}

void KelBinTabIn::readFromResFork(KelTable& table, const char* name, void* module, const char* type)
{
    emptyTable(table);
    HMODULE handle = static_cast<HMODULE>(module);
    const char* forkType = type ? type : kelDefaultResForkType;
    HRSRC resource = FindResource(handle, name, forkType);
    const DWORD size = resource ? SizeofResource(handle, resource) : 0;
    const void* data = size ? LockResource(LoadResource(handle, resource)) : nullptr;
    if (!data)
        KelResourceTableNotFoundException::raise(handle, forkType);
    MemorySource source(static_cast<const unsigned char*>(data), size);
    readImage(table, source, handle, name);
}

void KelBinTabIn::readFromResFork(KelTable& table, unsigned short id, void* module, const char* type)
{
    readFromResFork(table, MAKEINTRESOURCE(id), module, type);
}

namespace {

BOOL collectName(HMODULE, LPCSTR, LPSTR name, LONG_PTR param)
{
    auto* names = reinterpret_cast<std::vector<std::string>*>(param);
    names->push_back(IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<std::uintptr_t>(name)) : name);
    return TRUE;
}

} // namespace

void KelBinTabIn::readFromResFork(KelTable& table, void* module, const char* type)
{
    HMODULE handle = static_cast<HMODULE>(module);
    const char* forkType = type ? type : kelDefaultResForkType;
    std::vector<std::string> names;
    EnumResourceNames(handle, forkType, &collectName, reinterpret_cast<LONG_PTR>(&names));
    std::vector<std::pair<const unsigned char*, DWORD>> parts;
    std::uint64_t total = 0;
    for (const std::string& name : names) {
        HRSRC resource = FindResource(handle, name.c_str(), forkType);
        const DWORD size = resource ? SizeofResource(handle, resource) : 0;
        const void* data = size ? LockResource(LoadResource(handle, resource)) : nullptr;
        if (!data)
            continue;
        parts.emplace_back(static_cast<const unsigned char*>(data), size);
        total += size;
    }
    if (total == 0)
        KelResourceTableNotFoundException::raise(handle, forkType);
    HeapBlock joined = allocateBlock(total);
    std::size_t at = 0;
    for (const auto& [data, size] : parts) {
        std::memcpy(joined.get() + at, data, size);
        at += size;
    }
    MemorySource source(joined.get(), static_cast<std::size_t>(total));
    readImage(table, source, handle, forkType);
}
