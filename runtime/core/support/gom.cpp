// The block allocator: bump allocation inside the newest block, a new
// zero-filled block when the rest is too short.
#include "gom.hpp"

#include "keldebug.hpp"
#include "smalloc.hpp"

#include <cstdint>
#include <cstdio>
#include <new>
#include <string>

namespace {

constexpr unsigned int kBlockGranule = 1024;
constexpr unsigned int kPieceLimit = 64000;

[[maybe_unused]] std::string describeRequest(unsigned int nBytes)
{
    char text[32];
    std::snprintf(text, sizeof text, "nBytes=%u", nBytes);
    return text;
}

[[maybe_unused]] std::string describeRequest(unsigned int nBytes, unsigned int bufferSize)
{
    char text[64];
    std::snprintf(text, sizeof text, "nBytes=%u,bufferSize=%u", nBytes, bufferSize);
    return text;
}

} // namespace

KelGom::KelGom(unsigned int blockSize)
{
    std::uint64_t rounded = (std::uint64_t { blockSize } + kBlockGranule - 1) / kBlockGranule * kBlockGranule;
    if (rounded == 0)
        rounded = kBlockGranule;
    if (rounded > UINT32_MAX)
        throw std::bad_alloc();
    fBlockSize = static_cast<unsigned int>(rounded);
    newBlock();
}

KelGom::~KelGom() = default;

void* KelGom::alloc(unsigned int nBytes)
{
    unsigned int bufferSize = fBlockSize;
    KEL_ASSERT_MSG(nBytes < 64000L, describeRequest(nBytes).c_str());
    KEL_ASSERT_MSG(nBytes <= bufferSize, describeRequest(nBytes, bufferSize).c_str());
    // Handing out more than a block holds would write past it.
    if (nBytes >= kPieceLimit || nBytes > bufferSize)
        throw std::bad_alloc();

    if (static_cast<unsigned int>(fBlockStart + fBlockSize - fPosition) < nBytes)
        newBlock();
    unsigned char* piece = fPosition;
    fPosition += nBytes;
    return piece;
}

void* KelGom::alloc(unsigned int nBytes, void* src)
{
    void* piece = alloc(nBytes);
    kel_memcpy(piece, src, static_cast<long>(nBytes));
    return piece;
}

void KelGom::free(void* p)
{
    if (p)
        *static_cast<unsigned char*>(p) = 0xFF;
}

long KelGom::memoryUsed()
{
    return static_cast<long>((fBlocks.size() - 1) * fBlockSize) + static_cast<long>(fPosition - fBlockStart);
}

void KelGom::newBlock()
{
    fBlocks.emplace_back(new unsigned char[fBlockSize]());
    fBlockStart = fBlocks.back().get();
    fPosition = fBlockStart;
}
