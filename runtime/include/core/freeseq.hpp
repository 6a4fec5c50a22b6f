// KelFreeSeq, a sequence whose freed slots are kept on a free list and handed
// out again, so that the indexes of the other elements never move; and its
// iterator, which visits the slots in use.
#pragma once

#include "bitarray.hpp"
#include "iterate.hpp"
#include "seq.hpp"

#include <cstdint>

// A slot index as the free list stores it.
typedef std::int32_t KelIndex;

class KelFreeSeq : public KelSeq {
public:
    // Elements hold at least a KelIndex, the link of a free slot.
    KelFreeSeq(unsigned int objectSize, long initialCount);
    // For arrays of sequences only.
    KelFreeSeq();

    long alloc();
    long alloc(const void* src);
    // The slot is filled with 0xFF bytes and links to the previous head.
    void free(long index);
    void* get(long index) const { return KelSeq::get(index); }
    void set(long index, const void* src) { KelSeq::set(index, src); }
    // True for a slot on the free list, and for every index of an empty
    // sequence.
    bool isFree(long index) const;
    void buildBitArray(KelBitArray* bits) const;
    void freeAllElements();
    long freeListHead() const { return fFreeHead; }

    // Visit the used slots until the function answers false.
    void traverse(bool (*function)(void*, void*, long), void* user, long start);
    void traverseAll(bool (*function)(void*, void*, long), void* user);
    // Compacts the used slots from startSrc on down to startDst on; the move
    // function moves each element (dst, src, user).
    void garbageCollect(void (*move)(long, long, void*), void* user, long startSrc, long startDst);

    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, const char* file, int line);
    void operator delete(KelFreeSeq* p, std::destroying_delete_t);
    static void operator delete(void* p);
    static void operator delete(void* p, const char* file, int line);

private:
    KelIndex link(long index) const;

    KelIndex fFreeHead { -1 };
};
static_assert(sizeof(KelFreeSeq) == 16, "a free-list sequence is the header and its list head");

class KelFreeSeqIterator : public KelIterator {
public:
    explicit KelFreeSeqIterator(KelFreeSeq* seq);
    // For arrays of iterators only.
    KelFreeSeqIterator();

    void next() override;
    void* getLowLevelCurrent() override;
    long countItems() override { return fSeq ? fSeq->getLength() : 0; }

private:
    KelFreeSeq* fSeq { nullptr };
    // Built once: a walk does not see slots freed or taken after it began.
    KelBitArray fFreeMap;
};
