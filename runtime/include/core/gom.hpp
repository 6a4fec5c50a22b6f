// KelGom, the block allocator: many small pieces handed out from large
// zero-filled blocks and all released together when the allocator goes. It
// spares one heap allocation per piece for short-lived, numerous objects such
// as skip-list nodes.
#pragma once

#include <memory>
#include <vector>

class KelGom {
public:
    // The block size is rounded up to a multiple of 1024 (1024 for 0).
    explicit KelGom(unsigned int blockSize = 4096);
    ~KelGom();

    KelGom(const KelGom&) = delete;
    KelGom& operator=(const KelGom&) = delete;

    // The next nBytes of the newest block, zero-filled and not aligned. A
    // piece must be below 64000 bytes and fit in one block; a larger request
    // is refused with std::bad_alloc.
    void* alloc(unsigned int nBytes);
    // As alloc(nBytes), then nBytes copied from src.
    void* alloc(unsigned int nBytes, void* src);
    // Marks the piece's first byte 0xFF; its memory stays in its block.
    void free(void* p);

    // Bytes of all blocks but the newest, plus those used in the newest.
    long memoryUsed();

private:
    void newBlock();

    // Stands in for the sequence class (4-byte elements growing by 10) until
    // that exists; blocks in allocation order.
    std::vector<std::unique_ptr<unsigned char[]>> fBlocks;
    unsigned int fBlockSize { 0 };
    unsigned char* fBlockStart { nullptr };
    unsigned char* fPosition { nullptr };
};
