// The binary table format's writer. It sizes the whole tree before it writes
// anything, so that a tree it cannot store is refused with no file touched;
// identifiers are the atoms' positions in the image's atom table, and
// pointers are written as 0 or 1, so that one table always gives the same
// image.
#include "btabout.hpp"

#include "bitarray.hpp"
#include "btablayout.hpp"
#include "filepath.hpp"
#include "filereplace.hpp"
#include "string.hpp"
#include "table.hpp"

#include <platform/afx_except.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>

using namespace kelbtab;

namespace {

// Ends the call with a KelTableException. Both slots of the format are %s, so a caller with no key
// to name passes an empty text and places that %s where it leaves no gap. snprintf cuts the
// message at 511 characters, which bounds long atom names.
[[noreturn]] void refuseWrite(const char* format, const char* key, const char* type)
{
    char text[512];
    std::snprintf(text, sizeof text, format, key, type);
    KelTableException::raise(KelString(text));
}

// A resource sequence that names an element kind neither format knows.
[[noreturn]] void refuseElementKind(KelSeq* parent, long index, std::uint32_t kind, bool ofTable)
{
    char number[16];
    std::snprintf(number, sizeof number, "%lu", static_cast<unsigned long>(kind));
    if (ofTable)
        refuseWrite("The resource sequence under '%s' names the element type %s, which the table formats do "
                    "not know",
                    static_cast<KelTable*>(parent)->getAtomFromIndex(index).str(), number);
    refuseWrite("A resource sequence in a sequence%s names the element type %s, which the table formats do not "
                "know",
                "", number);
}

// A sequence whose elements have a kind that the format cannot store.
[[noreturn]] void refuseSeqKind(KelSeq* parent, long index, KelType kind, bool ofTable)
{
    const char* type = KelDataTypeInfo::typeInfoFromType(kind).fTypeName;
    if (ofTable)
        refuseWrite("The sequence under '%s' holds values of the type '%s', which the binary table format cannot "
                    "store",
                    static_cast<KelTable*>(parent)->getAtomFromIndex(index).str(), type);
    refuseWrite("A sequence in a sequence%s holds values of the type '%s', which the binary table format cannot "
                "store",
                "", type);
}

} // namespace

// Collects an atom for the image's atom table and keeps two header words as running totals. An
// atom that fAtoms turns down adds nothing, so a key used many times is counted once. The name
// "Name" adds 4 + 4 + 1 = 9 bytes: identifier, text and its 0 byte. figure() empties fAtoms but
// not these two words, so they have to be zero when it starts.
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

// Leaves by an exception on both paths. goFigure() depends on that: its None case has no return
// and would otherwise run on into the Raw case.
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

// Checks one value and books the space it needs. Group 0 takes what tables hold, group 1 what
// sequences hold. The lists fill in walk order, and doWrite() later goes through them in that same
// order, so the nth list entry and the nth record or header belong together.
void KelBinTabOut::goFigure(KelType kind, const unsigned char* value, bool ofTable, KelSeq* parent, long index)
{
    const int group = ofTable ? 0 : 1;
    switch (encodingOf(kind)) {
    case Encoding::None:
        refuse(parent, index, kind, ofTable);
    case Encoding::Raw:
        // An empty value is allowed under a table key, but a sequence of them is refused.
        if (!ofTable && kind == kelVoidType)
            refuse(parent, index, kind, ofTable);
        return;
    case Encoding::AtomAndWord:
        // Word 1 of a resource sequence is an element kind and is written unchanged, so an unknown
        // one has to be stopped here, before its atom is booked.
        if (kind == kelResourceSeqType && !namedElementKind(load32(value + 4)))
            refuseElementKind(parent, index, load32(value + 4), ofTable);
        [[fallthrough]];
    case Encoding::Atom:
    case Encoding::Resource:
        add(KelAtom(pointerAt<_KelAtomRecord>(value), 0));
        return;
    case Encoding::String: {
        // Null strings are counted too, though they get no record, so hStringCount may exceed the
        // number of string records in the image.
        ++fStringCount;
        const auto* node = pointerAt<const KelString::Node>(value);
        if (!node)
            return;
        std::uint32_t size = recordSize(node->length);
        // The size includes the gap that doWrite() will leave before the record. With 65528 bytes
        // booked, a text of 3 characters needs 12 bytes and would cross 65536, so 8 bytes are
        // skipped and the total becomes 65548. Both passes must use the same skip rule, or the
        // sizes in the header would not match the data.
        fStringBytes[group] += segmentSkip(fStringBytes[group], size) + size;
        fStrings[group].push_back(node);
        return;
    }
    case Encoding::Table:
        // A null container gets no header and is marked only by a 0 in its element. An empty one
        // is listed and keeps its header.
        if (auto* table = pointerAt<KelTable>(value))
            fTables[group].push_back(table);
        return;
    case Encoding::Seq:
        if (auto* seq = pointerAt<KelTypedSeq>(value)) {
            // Even an empty one: the reader refuses the header's kind.
            if (!storableSeqKind(seq->getType()))
                refuseSeqKind(parent, index, seq->getType(), ofTable);
            fSeqs[group].push_back(seq);
        }
        return;
    case Encoding::Bits:
        if (auto* bits = pointerAt<KelBitArray>(value))
            fBits[group].push_back(bits);
        return;
    }
}

// Called by walkTree() for the elements of the tree. `kind` tells what the container is, not what
// the element holds. It answers true throughout, since a refusal leaves as an exception; a false
// from walkTree() can thus be read as too much nesting.
bool KelBinTabOut::figureOutTableSize(void* container, KelType kind, void* element, long index, void* user)
{
    auto* self = static_cast<KelBinTabOut*>(user);
    auto* parent = static_cast<KelSeq*>(container);
    const auto* bytes = static_cast<const unsigned char*>(element);
    if (kind == kelTableType) {
        // The key sits in word 0 of a table element. It must be booked as well as the value's
        // atoms, because writeTableElement() replaces it by its identifier.
        self->add(KelAtom(pointerAt<_KelAtomRecord>(bytes), 0));
        self->fTableArea += kElementSize;
        self->goFigure(static_cast<KelType>(load32(bytes + 4) & 0x0FFF), bytes + 8, true, parent, index);
        return true;
    }
    auto* seq = static_cast<KelTypedSeq*>(parent);
    // Sequence elements are packed with no gaps between sequences; only the end of the whole area
    // is padded, in doWrite().
    self->fSeqArea += seq->elementSize();
    self->goFigure(seq->getType(), bytes, false, parent, index);
    return true;
}

// The sizing pass: walks the tree, fills the lists and sets the header words that doWrite() relies
// on. It writes no output, and must run after clear() and before any write. Any change to the
// layout arithmetic here needs its twin in doWrite().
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
    // The table area opens with the filler that doWrite() puts before the root's elements, so it
    // counts from the start.
    fTableArea = kFillerSize;
    fSeqArea = 0;
    // The "500" in the message is a separate text from kMaxNesting and has to be changed along
    // with it.
    if (!walkTree(&table, true, 0, &figureOutTableSize, this))
        refuseWrite("Tables nested more than %s levels deep cannot be written%s", "500", "");

    // Bit arrays are laid out in the order their headers are written.
    std::uint64_t bitBytes = 0;
    // Both groups share one running offset here, unlike strings, which have one per group. Empty
    // arrays take no space in this block but still count in hBitCount, as they get a header.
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
    // Until now the word held the bare sum of the entries. The stored size includes the padding:
    // 25 bytes become 25 + 7 = 32.
    setHeaderWord(hAtomSize, atomBytes + padTo16(atomBytes));
    // The root is not in fTables, hence the 1.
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

// A short write raises a file exception. EIO stands in when no error was recorded, so that the
// exception does not carry error 0. The path is empty for writes to a handle or a stream.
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

// Turns an atom's address, as found in an element, into its identifier. The atom must have been
// booked by add() during the sizing pass.
std::uint32_t KelBinTabOut::idOf(std::uint32_t record) const
{
    return fAtoms.identifier(KelAtom(reinterpret_cast<_KelAtomRecord*>(static_cast<std::uintptr_t>(record)), 0));
}

// Builds the stored form of one table element in a zeroed buffer, so that words not set below go
// out as 0. Addresses must not be copied: they would mean nothing to a reader and would differ
// between runs.
void KelBinTabOut::writeTableElement(const unsigned char* element)
{
    unsigned char out[kElementSize] {};
    store32(out, idOf(load32(element)));
    const std::uint32_t type = load32(element + 4);
    // The whole type word is kept, flags included; the mask below serves only to pick the
    // encoding.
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
        // Tells only whether there is a value. The content itself is found by order, in the lists
        // that goFigure() filled.
        store32(out + 8, word0 ? 1 : 0);
        break;
    }
    writeOrFail(out, kElementSize);
}

// Writes the elements of one container without descending; nested ones are written by doWrite()
// from its lists. Raw sequence elements go out as they lie in memory, the others through an 8-byte
// buffer.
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
        // The qualified call selects KelSeq's get(), which yields the element's address, whatever
        // KelTypedSeq declares under that name.
        const auto* element = static_cast<const unsigned char*>(seq->KelSeq::get(i));
        // The size test also keeps load32() below from reading past a short element.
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

// Writes one record of exactly recordSize(length) bytes, the size booked earlier. A text of 5
// characters takes 4 + 5 + 1 bytes and 2 of filler, 12 in all.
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
    // The storage flags as the table reports them: a buffer lent in its own
    // block is written as the owned one a table made apart has.
    std::uint16_t word;
    std::memcpy(&word, out, sizeof word);
    word = static_cast<std::uint16_t>((word & ~KelSeq::kelStorageFlagMask) | table.storageFlags());
    std::memcpy(out, &word, sizeof word);
    store32(out + 8, 0);
    writeOrFail(out, kContainerHeaderSize);
}

// A nested container's header, normalised: no storage flags, the allocated
// count its length, no buffer address; `kindWord` is the word at offset 12.
void KelBinTabOut::writeContainerHeader(const KelSeq* container, std::uint16_t kindWord)
{
    unsigned char out[kContainerHeaderSize] {};
    const std::uint16_t length = static_cast<std::uint16_t>(container->getLength());
    // The grow size lies above the three low bits, which stay 0: a grow size of 4 is stored as 32.
    store16(out, static_cast<std::uint16_t>(container->growSize() << 3));
    store16(out + 2, length);
    store16(out + 4, length);
    store16(out + 6, static_cast<std::uint16_t>(container->elementSize()));
    store16(out + 12, kindWord);
    writeOrFail(out, kContainerHeaderSize);
}

void KelBinTabOut::writeTableHeader(const KelTable* table)
{
    // Bit 0 says sorted, bit 1 sorted by atom; a table with both stores 3.
    writeContainerHeader(table, static_cast<std::uint16_t>((table->isSorted() ? 1 : 0)
                                                           | (table->isSortedByAtom() ? 2 : 0)));
}

void KelBinTabOut::writeSeqHeader(const KelTypedSeq* seq)
{
    // The kind is shifted up one bit to make room for the ownership flag: kind 5 with owned
    // elements gives 11.
    writeContainerHeader(seq, static_cast<std::uint16_t>(seq->getType() * 2 + (seq->getOwnsElements() ? 1 : 0)));
}

void KelBinTabOut::writeBitArrayHeader(const KelBitArray* bits)
{
    unsigned char out[kBitHeaderSize] {};
    store32(out + 4, static_cast<std::uint32_t>(bits->getLength()));
    writeOrFail(out, kBitHeaderSize);
}

// Writes the blocks in fixed order: prefix, header, atoms, strings, bit data, table elements,
// sequence elements, then the container headers. figure() must have run on the same table,
// unchanged since, as the lists hold bare pointers into it.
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
        // Identifiers start at 1 and follow the order of fAtoms; idOf() has to give the same
        // numbers.
        store32(word, static_cast<std::uint32_t>(i + 1));
        writeOrFail(word, 4);
        writeOrFail(name, length + 1);
        atomBytes += kIdWidth + length + 1;
    }
    fillOrFail(padTo16(atomBytes));

    for (int g = 0; g < 2; ++g) {
        // Strings of tables and strings of sequences form two blocks, each with its own segment
        // boundaries, so the offset starts again at 0.
        fOffset = 0;
        for (const void* node : fStrings[g]) {
            std::uint32_t size = recordSize(static_cast<const KelString::Node*>(node)->length);
            std::uint32_t skip = segmentSkip(static_cast<std::uint32_t>(fOffset), size);
            fillOrFail(skip);
            writeString(node);
            fOffset += skip + size;
        }
    }

    // Reset once, outside the loop, because the bit arrays of both groups form a single block.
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
    // The root's header comes first among the table headers, just as its elements come first in
    // the table area.
    writeRootHeader(table);
    for (int g = 0; g < 2; ++g) {
        for (const KelTable* nested : fTables[g])
            writeTableHeader(nested);
    }
    for (int g = 0; g < 2; ++g) {
        for (const KelTypedSeq* seq : fSeqs[g])
            writeSeqHeader(seq);
    }
    // Buffered bytes must reach the descriptor before the callers let go of it or commit the file.
    // A hex stream has no descriptor to flush to.
    if (!fHexStream && !flushOutput())
        CFileException::ThrowErrno(fError ? fError : EIO, fPath.c_str());
}

// Sizes the tree before the replacement file is created, and commits only after a complete write.
// The handle belongs to `file`, so it is only borrowed here and is dropped on both ways out.
void KelBinTabOut::write(KelTable& table, const KelFilePath& path)
{
    clear();
    fPath = static_cast<const char*>(path);
    figure(table);
    KelFileReplacement file;
    if (!file.create(fPath.c_str()))
        file.raise(fPath.c_str());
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
        file.raise(fPath.c_str());
}

// The caller keeps ownership of the handle. There is no replacement file here, so bytes that
// reached the descriptor before a failure stay there.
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
    // Widths outside 1 to 32766 fall back to 80, which also keeps the value within 16 bits.
    fHexWidth = static_cast<std::int16_t>(width > 0 && width < 0x7FFF ? width : 80);
    fColumn = 0;
    try {
        doWrite(table);
    } catch (...) {
        fHexStream = nullptr;
        throw;
    }
    // A column other than 0 means that a line is still open and needs its closing quote.
    if (fColumn != 0)
        os << "\"\n";
    fHexStream = nullptr;
    fColumn = 0;
    if (!os)
        AfxThrowFileException(CFileException::generic);
}
