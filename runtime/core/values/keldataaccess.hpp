// Word-level access to a value for the core's own type hooks and conversions,
// which store pointers and bit patterns without running any hook.
#pragma once

#include "keldata.hpp"
#include "string.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>

struct KelDataAccess {
    static_assert(offsetof(KelData, fType) == 0 && offsetof(KelData, fWords) == 4,
                  "a value is stored as its type word followed by its two value words");

    static std::uint32_t& word0(KelData& d) { return d.fWords.fWord0; }
    static std::uint32_t& word1(KelData& d) { return d.fWords.fWord1; }
    static std::uint32_t pointerWord(const void* p)
    {
        return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(p));
    }
    // Replaces word 0; the type and word 1 stay.
    static void setPointer(KelData& d, const void* p) { d.fWords.fWord0 = pointerWord(p); }
    // Type code t (flags cleared), word 0 = p, word 1 = 0; the old value is
    // overwritten, not released.
    static void storePointer(KelData& d, KelType t, const void* p) { d.store(t, pointerWord(p)); }
    static void storeWords(KelData& d, KelType t, std::uint32_t word0, std::uint32_t word1 = 0)
    {
        d.store(t, word0, word1);
    }
};

// The payload of a float or double value, read without breaking aliasing.
inline float floatOf(const KelData& d)
{
    float f;
    std::memcpy(&f, d.dataAddress(), sizeof f);
    return f;
}

inline double doubleOf(const KelData& d)
{
    double v;
    std::memcpy(&v, d.dataAddress(), sizeof v);
    return v;
}

// The node that a string value holds.
inline KelString::Node* stringNode(const KelData& d)
{
    return reinterpret_cast<KelString::Node*>(static_cast<std::uintptr_t>(d.words().fWord0));
}

// The node of a string (of the string its getValue answers), through the
// protected accessor that strings give their subclasses: values hold the
// nodes of strings and count them.
struct KelStringNodeAccess : KelString {
    static Node*& nodeOf(const KelString& s)
    {
        Node*& (KelString::*data)() const = &KelStringNodeAccess::getData;
        return (s.*data)();
    }
    // Stores the node's text in d as a string value, counted.
    static void storeNode(KelData& d, Node* node)
    {
        d.setTypeValue(kelStringType, KelUnion { KelDataAccess::pointerWord(node), 0 });
    }
};

// A string value of the n bytes at s in a new node that d alone holds, as
// KelData(KelString(s, n)) makes it (a node with no characters for n = 0) but
// without the string object between them. d's old value is overwritten, not
// released. Throws as KelString does for a text over KelString::kMaxLength.
void kelStoreNewString(KelData& d, const char* s, std::size_t n);

// Where one table read takes the nodes of the strings it makes: chunks of
// 16 KiB taken from the allocator one at a time, the nodes laid one after
// the other, instead of a block of the allocator's each. A node of a chunk
// is an owned node as any other (shared, counted and edited the same way,
// its count changed atomically); a chunk goes back once the arena has moved
// on from it and the last string using it has gone, so the strings may
// outlive the read and the tables it made. The arena belongs to one thread;
// its nodes go anywhere. Under the address sanitizer, or where addresses are
// wider than 32 bits, every node is the allocator's own.
class KelStringArena {
public:
    KelStringArena() = default;
    ~KelStringArena();
    KelStringArena(const KelStringArena&) = delete;
    KelStringArena& operator=(const KelStringArena&) = delete;

    // A node of n characters, not yet filled; null when the arena does not
    // take it (too long, no chunk to be had, no arena in this build).
    KelString::Node* take(std::size_t n)
    {
        // Nodes keep the allocator's smallest block (28 bytes, for 23
        // characters) and stay aligned for their count.
        const std::size_t bytes = n <= 23 ? 28 : (sizeof(KelString::Node) + n + 1 + 3) & ~std::size_t { 3 };
        if (bytes > kMostNodeBytes || static_cast<std::size_t>(fEnd - fNext) < bytes)
            return takeFromNewChunk(n);
        auto* node = reinterpret_cast<KelString::Node*>(fNext);
        fNext += bytes;
        ++fNodes;
        return node;
    }

    // The chunks still held by an arena or a string, in the whole process,
    // and whether this build takes nodes from chunks at all.
    static long chunksInUse();
    static bool takesNodes();

    // Longer texts gain nothing from a chunk and would leave more of it
    // unused.
    static constexpr std::size_t kMostNodeBytes = 256;

private:
    KelString::Node* takeFromNewChunk(std::size_t n);
    void leaveChunk();

    unsigned char* fChunk { nullptr };
    unsigned char* fNext { nullptr };
    unsigned char* fEnd { nullptr };
    long fNodes { 0 };
};

// As kelStoreNewString, the node taken from the arena when it takes it.
inline void kelStoreNewString(KelData& d, const char* s, std::size_t n, KelStringArena& arena)
{
    KelString::Node* node = arena.take(n);
    if (!node) {
        kelStoreNewString(d, s, n);
        return;
    }
    node->refCount = 1;
    node->length = static_cast<std::uint16_t>(n);
    std::memcpy(node->text(), s, n);
    node->text()[n] = 0;
    KelDataAccess::storePointer(d, kelStringType, node);
}
