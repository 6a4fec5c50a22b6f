// The layout of a binary table image as reader and writer both see it: the
// filler, the sizes of records and headers, the offsets of the header's
// fields, the byte order, the padding rules and how each value kind is
// stored, and the walk over a tree in the order in which an image lists its
// nested containers, strings and bit arrays.
#pragma once

#include "keldata.hpp"
#include "seq.hpp"

#include <cstddef>
#include <cstdint>

static_assert(sizeof(void*) == 4, "the image stores pointers in 32-bit words");

namespace kelbtab {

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

inline std::uint32_t load32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8
           | static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

inline std::uint16_t load16(const unsigned char* p)
{
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

inline void store32(unsigned char* p, std::uint32_t v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

inline void store16(unsigned char* p, std::uint16_t v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

inline std::uint32_t wordOf(const void* p)
{
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(p));
}

template <typename T>
inline T* pointerAt(const unsigned char* p)
{
    return reinterpret_cast<T*>(static_cast<std::uintptr_t>(load32(p)));
}

// A string record: the node header, the text, its 0 byte and 1 to 4 filler
// bytes.
inline std::uint32_t recordSize(std::uint32_t length)
{
    std::uint32_t size = length + 5;
    return size + (4 - size % 4);
}

inline std::uint32_t paddedBitBytes(std::uint32_t bytes)
{
    return bytes + (4 - bytes % 4);
}

// No record or bit array crosses a 64 KiB boundary of its block, unless it
// is larger than a segment, when it starts at a boundary.
inline std::uint32_t segmentSkip(std::uint64_t offset, std::uint64_t size)
{
    std::uint32_t inSegment = static_cast<std::uint32_t>(offset % kSegment);
    if (inSegment != 0 && inSegment + size > kSegment)
        return kSegment - inSegment;
    return 0;
}

inline std::uint32_t padTo16(std::uint64_t length)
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

inline Encoding encodingOf(unsigned kind)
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

// The element kinds that a resource sequence may name: the kinds a table
// holds that both formats know by name (not 12, the long double, nor the
// string variants 24 to 29, which the text format reads as other kinds).
inline bool namedElementKind(std::uint32_t kind)
{
    return kind < kelLastTableType && kind != 12 && !(kind >= 24 && kind <= 29);
}

// Element kinds that a typed sequence may have in an image.
inline bool storableSeqKind(unsigned kind)
{
    return kind != kelVoidType && encodingOf(kind) != Encoding::None;
}

// Type word bits that a value may carry: the code and the three flags.
constexpr std::uint32_t kTypeWordMask = 0x0FFFu | 0xE000u;

inline bool isNestedKind(unsigned kind)
{
    return kind == kelTableType || kind == kelSeqType;
}

// The nested container held by an element, or null.
// The container nested in one element: of a table (its value's kind), or of
// a sequence of `seqKind`.
inline KelSeq* nestedOf(const unsigned char* element, bool isTable, unsigned seqKind, bool& childIsTable)
{
    unsigned kind;
    const unsigned char* value;
    if (isTable) {
        kind = load32(element + 4) & 0x0FFF;
        value = element + 8;
    } else {
        kind = seqKind;
        value = element;
    }
    if (!isNestedKind(kind))
        return nullptr;
    childIsTable = kind == kelTableType;
    return pointerAt<KelSeq>(value);
}

// Visits every element of the container, then descends into each nested
// container in index order; false when the tree is nested too deeply.
bool walkTree(KelSeq* container, bool isTable, int depth, bool (*visit)(void*, KelType, void*, long, void*),
              void* user);

} // namespace kelbtab
