// The binary table format's reader: it checks an image's sizes against the
// image before it allocates, loads the image's parts, turns identifiers into
// this process's atoms, points every container into the loaded block and
// hands the block to the table it fills. Tables sorted by atom number are
// sorted again, since atom numbers differ from process to process.
#include "btabin.hpp"

#include "bitarray.hpp"
#include "btabexcept.hpp"
#include "btablayout.hpp"
#include "btabsource.hpp"
#include "filepath.hpp"
#include "regularfile.hpp"
#include "keldebug.hpp"
#include "seq.hpp"
#include "string.hpp"
#include "table.hpp"

#include <platform/afx_except.hpp>
#include <platform/crt.hpp>
#include <platform/kernel.hpp>
#include <platform/resource.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace kelbtab;

namespace {

// The static marker that an empty nested container borrows.
unsigned char* zeroMarker()
{
    // Containers of length 0 point here instead of at null. The array is constant, so nothing may
    // be written through the returned pointer.
    static const char marker[] = "ZERO";
    return reinterpret_cast<unsigned char*>(const_cast<char*>(marker));
}

// The blocks come from malloc(), so they have to go back through free() and not through delete.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
using HeapBlock = std::unique_ptr<unsigned char, FreeDeleter>;

// A size of 0 gives an empty pointer and is no error, so an image without strings or bit arrays
// passes through. Sizes from 0x7FFFFFFF up are treated like a failed allocation. Failure throws a
// KelString by value, unlike the exceptions thrown by pointer elsewhere in the reader.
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

} // namespace

// The parts of a loaded image, each in an allocation of its own until the
// table takes them over.
struct KelBinTabImage {
    // As long as these pointers own the parts, any exception frees them; patchupTable() releases
    // them once its checks have passed.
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

// Closes what was open before and keeps the path even when opening fails. On success the object
// owns the handle, so close() will close it; on failure errno is saved in fError for the caller.
int KelBinTabIn::open(const KelFilePath& path)
{
    close();
    fPath = static_cast<const char*>(path);
    int fd = kelOpenRegularFile(fPath.c_str());
    if (fd < 0) {
        fError = errno;
        return -1;
    }
    fHandle = fd;
    fOwnsHandle = true;
    return fd;
}

// Never returns, and the checks below rely on that: the code after them assumes the condition
// holds. It reports fModule and fName, so readImage() sets both before anything else.
void KelBinTabIn::damaged() const
{
    KelBadBinaryHeaderFormatException::raise(fModule, fName);
}

void KelBinTabIn::verify(HMODULE module, const char* name)
{
    // patchupTable() steps through the headers by these constants and uses them in place as
    // objects, so a differing size makes the whole layout unreadable.
    if (headerWord(hHeaderSize) != kHeaderSize || headerWord(hTableHeaderSize) != kContainerHeaderSize
        || headerWord(hSeqHeaderSize) != kContainerHeaderSize || headerWord(hBitHeaderSize) != kBitHeaderSize
        || headerWord(hBinaryHeaderSize) != kBinaryHeaderSize)
        KelBadBinaryHeaderFormatException::raise(module, name);
    const _ver& version = kelBinTV();
    // Both numbers have to match exactly; with a reader at 1.0, an image marked 1.1 is refused and
    // the exception carries 1 and 1.
    if (headerHalf(hMajor) != version.major || headerHalf(hMinor) != version.minor)
        KelDontKnowHowToConvertException::raise(module, name, headerHalf(hMajor), headerHalf(hMinor));
}

// Each record is an identifier followed by a name and its terminating zero. Bytes left after the
// last counted record are accepted, since the area's size is a multiple of 16.
void KelBinTabIn::translateAtomTable(const unsigned char* atoms, std::uint32_t size, std::uint32_t count)
{
    fTranslator.clear();
    std::uint32_t at = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        // The shortest record is an identifier and the zero of an empty name. `at` never passes
        // `size`, because each terminator was found inside the area, so the unsigned subtraction
        // cannot wrap.
        if (size - at < kIdWidth + 1)
            damaged();
        const std::uint32_t identifier = load32(atoms + at);
        const auto* name = atoms + at + kIdWidth;
        // The search is limited to the rest of the area, so a name without a terminator is found
        // out before it is used as a C string.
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

// Reads the identifier stored at `at` and returns this process's atom as a word, ready to be
// stored in the same place.
inline std::uint32_t KelBinTabIn::translate(const unsigned char* at) const
{
    return wordOf(fTranslator.get(load32(at)));
}

namespace {

// "NuLl", the record of a null string, as one little-endian word.
constexpr std::uint32_t kNullRecord = 0x6C754C4Eu;

// Indexing needs a kind below kelTypeCount. fixupTableElement() checks that itself, while
// fixupSeq() relies on the check of sequence kinds in patchupTable().
struct EncodingTable {
    Encoding of[kelTypeCount] {};
    EncodingTable()
    {
        for (int kind = 0; kind < kelTypeCount; ++kind)
            of[kind] = encodingOf(static_cast<unsigned>(kind));
    }
};

// A table in place of the switch: the walk asks once for every element.
const EncodingTable kEncodings;

} // namespace

// Takes the next string record of a group, 0 for strings in tables and 1 for strings in sequences,
// and returns its address as a word, or 0 for a null string. The record itself becomes the
// string's node; nothing is copied, so the string block has to live as long as the table.
inline std::uint32_t KelBinTabIn::nextString(int group)
{
    unsigned char*& position = fStringPos[group];
    std::uint32_t& offset = fStringOffset[group];
    const std::size_t left = static_cast<std::size_t>(fStringEnd[group] - position);
    // Tested before the segment rule, so a null record is still recognised when just four bytes of
    // a segment remain.
    if (left >= 4 && load32(position) == kNullRecord) {
        position += 4;
        offset += 4;
        return 0;
    }
    // Bytes left in the current segment; exactly on a boundary this is a whole kSegment, not 0.
    const std::uint32_t toBoundary = kSegment - offset % kSegment;
    // With fewer than five bytes left in the segment no other record starts there: at offset
    // kSegment - 3 the cursor moves on by 3. Otherwise filler marks a skipped rest. The test of
    // one byte spares most records the full comparison.
    if (toBoundary < 5 || (left > 0 && *position == '1' && fillerAt(position, left, toBoundary))) {
        if (left < toBoundary)
            damaged();
        position += toBoundary;
        offset += toBoundary;
    }
    // Measured again, since the skip may have moved the cursor up to the end of the data.
    const std::size_t rest = static_cast<std::size_t>(fStringEnd[group] - position);
    if (rest < 4)
        damaged();
    // The length lies two bytes into the record and the text four: for "abc" the length is 3 and
    // the terminator is position[7].
    const std::uint32_t length = load16(position + 2);
    const std::uint32_t size = recordSize(length);
    // The size is tested first, so that the terminator is read only when the record lies inside
    // the data.
    if (rest < size || position[4 + length] != 0)
        damaged();
    // A static node: shared by every copy, never freed.
    store16(position, 0xFFFF);
    const std::uint32_t node = wordOf(position);
    position += size;
    offset += size;
    return node;
}

// Compares at most one run of filler: 16 bytes when 100 remain to the boundary, 7 when 7 remain.
// Data too short for the comparison is not filler.
bool KelBinTabIn::fillerAt(const unsigned char* position, std::size_t left, std::uint32_t toBoundary)
{
    const std::size_t compared = std::min<std::size_t>(toBoundary, kFillerSize);
    return left >= compared && std::memcmp(position, kFiller, compared) == 0;
}

// Hands out the next header of a kind and group; every kind but table and sequence means a bit
// array. The cursors only move forward and the root's header is not among them, so each header is
// given out once and the tree can hold neither a shared container nor a cycle.
inline std::uint32_t KelBinTabIn::nextHeader(unsigned kind, int group)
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
    // More references than headers: the image's counts and its elements disagree.
    if (*cursor >= end)
        damaged();
    unsigned char* header = *cursor;
    *cursor += size;
    return wordOf(header);
}

// An element is a name atom at 0, a type word at 4 and a value at 8. Identifiers are replaced in
// place, so an element may be fixed up only once; a second pass would take atoms for identifiers.
inline void KelBinTabIn::fixupTableElement(unsigned char* element)
{
    store32(element, translate(element));
    const std::uint32_t type = load32(element + 4);
    const unsigned kind = type & 0x0FFF;
    // This has to precede the look-up in kEncodings, which has no entry for a kind of kelTypeCount
    // or above.
    if ((type & ~kTypeWordMask) != 0 || kind >= kelTypeCount)
        damaged();
    unsigned char* value = element + 8;
    switch (kEncodings.of[kind]) {
    case Encoding::None:
        KEL_DEBUG_ONLY(if (kind >= kelRootObjectType)::kel::debug::reportAssertion(
                           __FILE__, __LINE__, "BAD TYPE IN fixupTableStuff()", nullptr);)
        damaged();
    case Encoding::Raw:
        // Raw values are usable as stored, but a void element's eight value bytes are cleared
        // whatever the image holds there.
        if (kind == kelVoidType)
            std::memset(value, 0, 8);
        return;
    case Encoding::Atom:
    case Encoding::Resource:
        // The atom fills only the first word; the second is cleared so that no stored bytes remain
        // in the value.
        store32(value, translate(value));
        store32(value + 4, 0);
        return;
    case Encoding::AtomAndWord:
        // The second word names the kind of the elements and is kept as stored, so it is checked
        // here.
        if (kind == kelResourceSeqType && !namedElementKind(load32(value + 4)))
            damaged();
        store32(value, translate(value));
        return;
    case Encoding::String:
        // The stored word only tells whether a string follows: 0 stays null and takes no record,
        // any other value takes the next one.
        store32(value, load32(value) ? nextString(0) : 0);
        store32(value + 4, 0);
        return;
    case Encoding::Table:
    case Encoding::Seq:
    case Encoding::Bits:
        // As with strings, the stored word is a flag and not an address; the header comes from the
        // cursor of this kind.
        store32(value, load32(value) ? nextHeader(kind, 0) : 0);
        store32(value + 4, 0);
        return;
    }
}

// The walk meets the containers in the order in which the writer listed
// their strings and nested headers: every element of a container, then each
// nested container in index order.
void KelBinTabIn::fixupTable(KelTable* table, int depth)
{
    if (depth > kMaxNesting)
        damaged();
    const long length = table->getLength();
    if (length == 0)
        return;
    auto* const first = static_cast<unsigned char*>(table->KelSeq::get(0));
    unsigned char* const end = first + length * kElementSize;
    for (unsigned char* element = first; element != end; element += kElementSize)
        fixupTableElement(element);
    // Sorted tables are sorted once the whole tree is fixed up: sorting now
    // would change the order in which the walk meets the nested containers.
    if (length > 1 && table->isSorted())
        fSortedTables.push_back(table);
    // The second pass starts once all elements have their headers. The type word is unchanged, so
    // it still tells the kind, while the value now holds an address, or null where nothing is
    // nested.
    for (unsigned char* element = first; element != end; element += kElementSize) {
        const unsigned kind = load32(element + 4) & 0x0FFF;
        if (kind == kelTableType) {
            if (auto* child = pointerAt<KelTable>(element + 8))
                fixupTable(child, depth + 1);
        } else if (kind == kelSeqType) {
            if (auto* child = pointerAt<KelTypedSeq>(element + 8))
                fixupSeq(child, depth + 1);
        }
    }
}

// A sequence has one kind for all its elements, so the encoding is chosen once, outside the loops.
// Its strings and nested headers come from group 1, also when the sequence itself lies in a table.
void KelBinTabIn::fixupSeq(KelTypedSeq* seq, int depth)
{
    if (depth > kMaxNesting)
        damaged();
    const long length = seq->getLength();
    if (length == 0)
        return;
    const KelType kind = seq->getType();
    const std::size_t size = seq->elementSize();
    auto* const first = static_cast<unsigned char*>(seq->KelSeq::get(0));
    unsigned char* const end = first + length * size;
    switch (kEncodings.of[kind]) {
    case Encoding::Raw:
    case Encoding::None:
        // Raw elements are usable as they were loaded.
        return;
    case Encoding::AtomAndWord:
        for (unsigned char* element = first; element != end; element += size) {
            // Checked for every element, as the second word states a kind of its own for each of
            // them.
            if (kind == kelResourceSeqType && !namedElementKind(load32(element + 4)))
                damaged();
            store32(element, translate(element));
        }
        return;
    case Encoding::Atom:
        for (unsigned char* element = first; element != end; element += size)
            store32(element, translate(element));
        return;
    case Encoding::Resource:
        for (unsigned char* element = first; element != end; element += size) {
            // The element is eight bytes wide: the first word becomes the atom, the second is
            // cleared.
            store32(element, translate(element));
            store32(element + 4, 0);
        }
        return;
    case Encoding::String:
        for (unsigned char* element = first; element != end; element += size)
            store32(element, load32(element) ? nextString(1) : 0);
        return;
    case Encoding::Bits:
        for (unsigned char* element = first; element != end; element += size)
            store32(element, load32(element) ? nextHeader(kind, 1) : 0);
        return;
    case Encoding::Table:
    case Encoding::Seq:
        break;
    }
    // Every element gets its header before any descent. For a sequence of A and B, where A holds
    // C, the headers lie in the order A, B, C; descending straight after A would give B's header
    // to C.
    for (unsigned char* element = first; element != end; element += size)
        store32(element, load32(element) ? nextHeader(kind, 1) : 0);
    // The kind is either table or sequence here, so whatever is not a table is walked as a
    // sequence.
    for (unsigned char* element = first; element != end; element += size) {
        if (kind == kelTableType) {
            if (auto* child = pointerAt<KelTable>(element))
                fixupTable(child, depth + 1);
        } else if (auto* child = pointerAt<KelTypedSeq>(element)) {
            fixupSeq(child, depth + 1);
        }
    }
}

// Turns the loaded block into live containers: first every header gets the address of its data,
// then the walk from the root fixes up the elements, and last the table takes over the memory.
// Until that last step `image` owns everything, so a failed check leaves `table` without any part
// of the image.
void KelBinTabIn::patchupTable(KelTable& table, KelBinTabImage& image)
{
    unsigned char* block = image.block.get();
    const std::uint32_t tableArea = headerWord(hTableArea);
    const std::uint32_t seqArea = headerWord(hSeqArea);
    const std::uint32_t tables = headerWord(hTableCount);
    const std::uint32_t seqs = headerWord(hSeqCount);
    const std::uint32_t bitArrays = headerWord(hBitCount);
    // The block holds, in this order, table elements, sequence elements, bit-array headers, table
    // headers and sequence headers. Each area starts where the one before it ends.
    unsigned char* seqElements = block + tableArea;
    unsigned char* bitHeaders = seqElements + seqArea;
    unsigned char* tableHeaders = bitHeaders + kBitHeaderSize * bitArrays;
    unsigned char* seqHeaders = tableHeaders + kContainerHeaderSize * tables;

    // Bit arrays take their bytes from the bit-array data in header order.
    std::uint64_t offset = 0;
    for (std::uint32_t i = 0; i < bitArrays; ++i) {
        unsigned char* header = bitHeaders + kBitHeaderSize * i;
        const auto length = static_cast<std::int32_t>(load32(header + 4));
        // The length counts bits. An empty bit array is not accepted, nor is a length that turns
        // negative as a signed number.
        if (length <= 0)
            damaged();
        // Bits are rounded up to whole bytes before the padding: 9 bits give (9 + 7) / 8 = 2. The
        // sum is made in 64 bits, so the largest length does not overflow.
        const std::uint64_t padded = paddedBitBytes(static_cast<std::uint32_t>((std::uint64_t(length) + 7) / 8));
        offset += segmentSkip(offset, padded);
        // Checked before the address is formed, so the header never points past the loaded bit
        // data.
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
    // The cursor starts 16 bytes into the block; those first bytes later receive the four pointers
    // to the image's parts.
    for (std::uint32_t i = 0; i < tables; ++i) {
        unsigned char* header = tableHeaders + kContainerHeaderSize * i;
        const auto length = static_cast<std::int16_t>(load16(header + 4));
        // Lengths are signed 16-bit numbers, so 0x8000 and above read as negative and are refused;
        // a table holds at most 32767 elements.
        if (length < 0 || load16(header + 6) != kElementSize)
            damaged();
        const std::size_t bytes = static_cast<std::size_t>(length) * kElementSize;
        // Compared with what is left rather than by adding to the cursor, so the cursor never
        // passes tableEnd and the subtraction stays non-negative.
        if (bytes > static_cast<std::size_t>(tableEnd - cursor))
            damaged();
        unsigned char* elements = length || i == 0 ? cursor : zeroMarker();
        reinterpret_cast<KelTable*>(header)->lieInImage(elements);
        cursor += bytes;
    }
    // The tables together have to use up their area exactly; no padding is accepted here, unlike
    // after the sequences.
    if (cursor != tableEnd)
        damaged();

    cursor = seqElements;
    for (std::uint32_t i = 0; i < seqs; ++i) {
        unsigned char* header = seqHeaders + kContainerHeaderSize * i;
        const auto length = static_cast<std::int16_t>(load16(header + 4));
        const unsigned elementSize = load16(header + 6);
        // The lowest bit of this half-word is not part of the kind, so it is shifted out.
        const unsigned kind = load16(header + 12) >> 1;
        // fixupSeq() steps by the stored element size but writes by kind, so the two have to agree
        // or it would write across element borders.
        if (length < 0 || !storableSeqKind(kind)
            || elementSize != KelDataTypeInfo::sizeFromType(static_cast<KelType>(kind)))
            damaged();
        const std::size_t bytes = static_cast<std::size_t>(length) * elementSize;
        // The bit-array headers follow the sequence elements directly, so their start is the end
        // of this area.
        if (bytes > static_cast<std::size_t>(bitHeaders - cursor))
            damaged();
        reinterpret_cast<KelTypedSeq*>(header)->lieInImage(length ? cursor : zeroMarker());
        cursor += bytes;
    }
    // Up to 15 bytes may remain, because the area was rounded up to 16: three elements of four
    // bytes use 12 and leave 4.
    if (bitHeaders - cursor >= 16)
        damaged();

    // The fix-up cursors: nested containers of table elements first.
    const std::uint32_t tablesOfTables = headerWord(hTablesOfTables);
    const std::uint32_t seqsOfTables = headerWord(hSeqsOfTables);
    const std::uint32_t bitsOfTables = headerWord(hBitsOfTables);
    // Header 0 is the root, so nested tables start at header 1. With 5 tables, 3 of them nested in
    // tables, headers 1 to 3 form group 0 and header 4 group 1. readImage() has checked these
    // counts, so the ranges stay inside their areas.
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
    fixupTable(root, 0);
    // Each cursor has to stand at its end: a header left over would be a container that no element
    // refers to.
    for (int g = 0; g < 2; ++g) {
        if (fTableHeader[g] != fTableHeaderEnd[g] || fSeqHeader[g] != fSeqHeaderEnd[g]
            || fBitHeader[g] != fBitHeaderEnd[g])
            damaged();
    }

    // Nothing can fail from here on: the table takes over the image.
    void* pointers[4] = { image.tableStrings.release(), image.seqStrings.release(), image.bits.release(), block };
    // The first 16 bytes of the block hold no element, so the pointers overwrite nothing. They let
    // the later owner free the other three parts along with the block.
    std::memcpy(block, pointers, sizeof pointers);
    // The block is released only after its own address has been stored in it; `block` still holds
    // the address.
    image.block.release();
    table.adoptImage(*root);
    // The whole tree is fixed up by now, so reordering elements no longer disturbs the order in
    // which headers and strings were handed out.
    for (KelTable* nested : fSortedTables)
        nested->sort();
    table.sort();
}

// Checks run from cheap to costly: header and version, then counts and sizes against each other,
// then against what the source still holds, and only then are the large blocks allocated and read.
void KelBinTabIn::readImage(KelTable& table, KelBinTabSource& source, HMODULE module, const char* name)
{
    fModule = module;
    fName = name;
    unsigned char head[kPrefixSize + kHeaderSize];
    if (!source.read(head, sizeof head))
        damaged();
    // The prefix is left out of fHeader but still used from `head`: it holds the image's size
    // twice, at 8 and at 12, and both have to match the computed one.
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
    // The root is counted here, so an image needs at least one table. That test comes first in the
    // condition below and keeps `tables - 1` from wrapping at 0.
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
    // Computed in 64 bits, because a 32-bit count times a header size could wrap and make a huge
    // image look small.
    const std::uint64_t blockBytes = std::uint64_t(tableArea) + seqArea + std::uint64_t(kBitHeaderSize) * bitArrays
                                     + std::uint64_t(kContainerHeaderSize) * (std::uint64_t(tables) + seqs);
    const std::uint64_t expected = kHeaderSize + std::uint64_t(atomBytes) + image.tableStringBytes
                                   + image.seqStringBytes + image.bitBytes + blockBytes;
    if (expected != fStoredSize || load32(head + 12) != fStoredSize)
        damaged();
    // When the source can tell how much is left, an image cut short is refused before anything is
    // allocated. The header has been read already, so its size is taken off.
    std::uint64_t left = 0;
    if (source.remaining(left) && left < expected - kHeaderSize)
        damaged();
    image.blockBytes = static_cast<std::uint32_t>(blockBytes);

    if (atomBytes) {
        HeapBlock atoms = allocateBlock(atomBytes);
        if (!source.read(atoms.get(), atomBytes))
            damaged();
        // The names are needed only during this call; the buffer is freed at the end of the
        // branch, once the translator holds the atoms.
        translateAtomTable(atoms.get(), atomBytes, headerWord(hAtomCount));
    } else {
        // A count without any bytes contradicts itself. Clearing the translator keeps the
        // identifiers of an image read earlier from being applied to this one.
        if (headerWord(hAtomCount))
            damaged();
        fTranslator.clear();
    }
    image.tableStrings = allocateBlock(image.tableStringBytes);
    image.seqStrings = allocateBlock(image.seqStringBytes);
    image.bits = allocateBlock(image.bitBytes);
    image.block = allocateBlock(blockBytes);
    // The reads follow the order in which the parts lie in the image, straight after the atoms;
    // the source is read in sequence, so they cannot be swapped.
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
        // The overload below treats the handle as borrowed and puts fHandle back as it was, so
        // closing stays the task of this function on both paths.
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
    // A pipe cannot seek and is read from where it stands; any other seek error is reported.
    if (_lseek(handle, 0, SEEK_SET) < 0 && errno != ESPIPE)
        CFileException::ThrowErrno(errno, fPath.c_str());
    const int previous = fHandle;
    // readData() works on fHandle, so the caller's handle takes its place for the duration of the
    // read. The previous one is restored on success and on failure, and the caller's handle is
    // left open.
    fHandle = handle;
    KelBinTabFileSource source(*this, handle);
    try {
        // A file belongs to no module, so messages name the running program, with the path as the
        // image's name.
        readImage(table, source, GetModuleHandle(nullptr), fPath.c_str());
    } catch (...) {
        fHandle = previous;
        throw;
    }
    fHandle = previous;
}

void KelBinTabIn::readFromResFork(KelTable& table, const char* name, void* module, const char* type)
{
    // The table is emptied before the look-up, so it does not keep its old contents when the
    // resource is not found.
    table.emptyStorage();
    HMODULE handle = static_cast<HMODULE>(module);
    const char* forkType = type ? type : kelDefaultResForkType;
    HRSRC resource = FindResource(handle, name, forkType);
    const DWORD size = resource ? SizeofResource(handle, resource) : 0;
    // A missing resource and one of size 0 both end as null data and raise the same exception,
    // which names the type and not the resource.
    const void* data = size ? LockResource(LoadResource(handle, resource)) : nullptr;
    if (!data)
        KelResourceTableNotFoundException::raise(handle, forkType);
    // readImage() copies the parts into blocks of its own and fixes up those, so the resource's
    // memory is not written to.
    KelBinTabMemorySource source(static_cast<const unsigned char*>(data), size);
    readImage(table, source, handle, name);
}

void KelBinTabIn::readFromResFork(KelTable& table, unsigned short id, void* module, const char* type)
{
    // The number travels as a pointer-shaped name; in a message, 101 appears as "Resource ID#
    // 101".
    readFromResFork(table, MAKEINTRESOURCE(id), module, type);
}

namespace {

BOOL collectName(HMODULE, LPCSTR, LPSTR name, LONG_PTR param)
{
    auto* names = reinterpret_cast<std::vector<std::string>*>(param);
    // Names are copied, since the pointer is valid only during the callback. A number is kept as
    // "#101", a form that FindResource() takes as the numeric name 101.
    names->push_back(IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<std::uintptr_t>(name)) : name);
    // TRUE asks for the next name, so the enumeration runs to its end.
    return TRUE;
}

} // namespace

// Reads one image that is spread over all resources of a type. The pieces are joined in the order
// in which the enumeration reports them, so that order has to be the order of the image.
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
        // A resource that cannot be loaded or is empty is passed over; if the image lacks bytes as
        // a result, the size checks in readImage() refuse it.
        if (!data)
            continue;
        parts.emplace_back(static_cast<const unsigned char*>(data), size);
        total += size;
    }
    if (total == 0)
        KelResourceTableNotFoundException::raise(handle, forkType);
    // The joined copy is needed only while readImage() runs and is freed on return, since the
    // table keeps blocks of its own.
    HeapBlock joined = allocateBlock(total);
    std::size_t at = 0;
    for (const auto& [data, size] : parts) {
        std::memcpy(joined.get() + at, data, size);
        at += size;
    }
    KelBinTabMemorySource source(joined.get(), static_cast<std::size_t>(total));
    // The joined image has no single resource name, so errors show the type in its place.
    readImage(table, source, handle, forkType);
}
