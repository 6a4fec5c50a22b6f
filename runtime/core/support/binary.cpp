// Blob storage through the zero-filling resize helper, and the flag
// arithmetic of the 32-bit sets.
#include "binary.hpp"

#include "keldebug.hpp"
#include "smalloc.hpp"

namespace {

constexpr short kFlagCount = 32;

// Flags count from the top: flag 0 is 0x80000000 and flag 31 is 1.
unsigned long flagBit(short i)
{
    return 1ul << (kFlagCount - 1 - i);
}

} // namespace

KelBinary::KelBinary(void* src, long n)
{
    set(src, n);
}

KelBinary::KelBinary(long n)
{
    setLength(n);
}

KelBinary::KelBinary(const KelBinary& other)
{
    set(other.fData, other.fLength);
}

KelBinary& KelBinary::operator=(const KelBinary& other)
{
    // Without this test the block would be copied onto itself.
    if (this == &other)
        return *this;
    set(other.fData, other.fLength);
    return *this;
}

KelBinary::~KelBinary()
{
    kel_srealloc(fData, 0, static_cast<unsigned int>(fLength));
}

void KelBinary::setLength(long n)
{
    KEL_ASSERT(n >= 0);
    if (n == fLength)
        return;
    // Assigned only after the resize, which throws when memory is short.
    fData = static_cast<unsigned char*>(
        kel_srealloc(fData, static_cast<unsigned int>(n), static_cast<unsigned int>(fLength)));
    fLength = n;
}

// Overwrites the present block without resizing it, so `src` must hold at least fLength bytes.
// With no block, nothing is copied.
void KelBinary::set(void* src)
{
    if (fData)
        kel_memcpy(fData, src, fLength);
}

// `src` must not point into this object's own block, which the resize may move before the copy.
void KelBinary::set(void* src, long n)
{
    setLength(n);
    kel_memcpy(fData, src, n);
}

bool Kel32BitArray::get(short i) const
{
    // The assertion reports a bad index; the test after it still keeps the shift in range, and the
    // answer is then false.
    KEL_ASSERT(i >= 0 && i < kFlagCount);
    if (i < 0 || i >= kFlagCount)
        return false;
    return (fBits & flagBit(i)) != 0;
}

void Kel32BitArray::set(short i, bool on)
{
    KEL_ASSERT(i >= 0 && i < kFlagCount);
    if (i < 0 || i >= kFlagCount)
        return;
    if (on)
        fBits |= flagBit(i);
    else
        fBits &= ~flagBit(i);
}

// Takes a word whose flag 0 is its lowest bit: 1 becomes 0x80000000, and 0x80000000 becomes 1.
void Kel32BitArray::setReverse(long word)
{
    auto source = static_cast<unsigned long>(word);
    unsigned long reversed = 0;
    for (short i = 0; i < kFlagCount; ++i) {
        if (source & (1ul << i))
            reversed |= flagBit(i);
    }
    fBits = reversed;
}
