// Where a binary table image comes from: bytes in memory (a resource, or the
// resources of a fork joined) or an open file descriptor. The reader asks a
// source for exact byte counts and, where it can be known, for what is left,
// so that a damaged image is refused before anything is allocated for it.
#pragma once

#include <cstddef>
#include <cstdint>

class KelBinTabIO;

class KelBinTabSource {
public:
    virtual ~KelBinTabSource() = default;
    // Fills the whole buffer, or answers false.
    virtual bool read(void* into, std::size_t n) = 0;
    // The bytes left, when they can be known.
    virtual bool remaining(std::uint64_t& n) const = 0;
};

class KelBinTabMemorySource : public KelBinTabSource {
public:
    KelBinTabMemorySource(const unsigned char* data, std::size_t size) : fData(data), fSize(size) { }
    bool read(void* into, std::size_t n) override;
    bool remaining(std::uint64_t& n) const override;

private:
    const unsigned char* fData;
    std::size_t fSize;
    std::size_t fAt { 0 };
};

// Reads through the reader's own input, from the descriptor's current
// position; what is left is known for a regular file only.
class KelBinTabFileSource : public KelBinTabSource {
public:
    KelBinTabFileSource(KelBinTabIO& io, int handle) : fIO(io), fHandle(handle) { }
    bool read(void* into, std::size_t n) override;
    bool remaining(std::uint64_t& n) const override;

private:
    KelBinTabIO& fIO;
    int fHandle;
};
