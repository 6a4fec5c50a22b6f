// KelSeq: the growable element buffer under every container of the framework,
// and its iterator. Growth is linear in steps of growSize; an owned buffer
// shrinks only when more than growSize elements are spare.
#include "seq.hpp"

#include "keldebug.hpp"
#include "smalloc.hpp"
#include "string.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

// The debug flavour reports these conditions in the words of the header's
// fields.
#define SEQ_ASSERT(cond, text) \
    KEL_DEBUG_ONLY(if (!(cond)) ::kel::debug::reportAssertion(__FILE__, __LINE__, text, nullptr))

namespace {

// A count that the 16-bit fields cannot hold would wrap and leave the
// sequence pointing past its buffer, so it is refused before anything changes.
[[noreturn]] void throwOutOfRange(const char* what, long value, long limit)
{
    // The text is cut to the buffer if need be, and the exception is a KelString thrown by value,
    // so a handler has to catch that type.
    char message[128];
    std::snprintf(message, sizeof message, "KelSeq: %s %ld out of range, at most %ld allowed", what,
                  value, limit);
    throw KelString(message);
}

void checkPosition(long index)
{
    // The highest index is one below kMaxLength, because index + 1 must still fit as a length.
    if (index < 0 || index >= KelSeq::kMaxLength)
        throwOutOfRange("index", index, KelSeq::kMaxLength - 1);
}

void checkCount(long n)
{
    // Negative counts pass. setLength() has raised them to 0 by then, and resizeBuffer() raises
    // them to the grow size.
    if (n > KelSeq::kMaxLength)
        throwOutOfRange("length", n, KelSeq::kMaxLength);
}

// Zero-filled. malloc takes the allocator's per-thread cache, which calloc
// passes by (a sequence's first buffer is small and made and freed often);
// the empty statement keeps the compiler from folding the two back into
// calloc.
void* allocateZeroed(std::size_t bytes)
{
    if (bytes == 0)
        bytes = 1;
    void* block = std::malloc(bytes);
    if (!block)
        throw std::bad_alloc();
    asm volatile("" : : "r"(block) : "memory");
    std::memset(block, 0, bytes);
    return block;
}

// A source element may lie in the buffer that the operation is about to move
// or reallocate; such an element is copied out first.
class SourceCopy {
public:
    SourceCopy(const void* src, const unsigned char* buffer, std::size_t bytes, unsigned int elSize)
        : fSource(static_cast<const unsigned char*>(src))
    {
        // Callers pass the whole capacity, not just the length, so an element that pop() has just
        // returned counts as inside as well. That makes push(pop()) work, although the slot is
        // zeroed before it is written. A source outside the buffer is not copied and must stay
        // valid until it has been used.
        if (fSource >= buffer && fSource < buffer + bytes) {
            fCopy.assign(fSource, fSource + elSize);
            fSource = fCopy.data();
        }
    }
    const void* get() const { return fSource; }

private:
    const unsigned char* fSource;
    std::vector<unsigned char> fCopy;
};

} // namespace

void kelFreeImagePointers(void* imageBlock)
{
    if (!imageBlock)
        return;
    // The block starts with four pointers. The first three are freed as they stand, null included;
    // the fourth is read out beforehand because the table may lie in the memory it names.
    void** pointers = static_cast<void**>(imageBlock);
    // The block holds the pointers: it goes last.
    void* block = pointers[3];
    for (int i = 0; i < 3; ++i)
        std::free(pointers[i]);
    std::free(block);
}

long KelSeq::initialCapacity(long initialCount)
{
    // A large request only limits the starting capacity, since the sequence can grow later. A
    // count of 0 or less gives 8, and 5 stays 5.
    if (initialCount > kMaxInitialCount)
        return kMaxInitialCount;
    return initialCount <= 0 ? 8 : initialCount;
}

KelSeq::KelSeq(unsigned int elementSize, long initialCount) : KelSeq(elementSize, initialCount, nullptr) { }

KelSeq::KelSeq(unsigned int elementSize, long initialCount, unsigned char* buffer)
{
    // The size is checked before it is narrowed to 16 bits, where a larger one would lose its
    // upper part.
    if (elementSize == 0 || elementSize > kMaxElementSize)
        throwOutOfRange("element size", static_cast<long>(elementSize), kMaxElementSize);
    initialCount = initialCapacity(initialCount);
    fElSize = static_cast<std::uint16_t>(elementSize);
    fElementsAllocated = static_cast<std::int16_t>(initialCount);
    // The first capacity also becomes the grow step, up to kMaxGrowSize, until setGrowSize()
    // changes it.
    setGrowSizeField(static_cast<unsigned short>(std::min<long>(initialCount, kMaxGrowSize)));
    // A buffer passed in stays the caller's and is not freed here. It must have room for the
    // adjusted initial count, as fElementsAllocated already claims that much.
    if (buffer) {
        fData = buffer;
        fFlags = static_cast<std::uint16_t>(fFlags | kelBorrowedBuffer);
    } else {
        fData = static_cast<unsigned char*>(allocateZeroed(bytesFor(initialCount)));
    }
}

KelSeq::KelSeq(const KelSeq& other)
{
    SEQ_ASSERT(other.fElSize, "original.elSize");
    unsigned short grow = other.growSize() ? other.growSize() : 1;
    setGrowSizeField(grow);
    fElSize = other.fElSize ? other.fElSize : 1;
    fSeqLength = other.fSeqLength;
    // The copy gets a capacity of its own: with length 3, grow size 8 and an original capacity of
    // 20 it holds 8 elements. The element size has to be set before bytesFor() is called.
    fElementsAllocated = std::max<std::int16_t>(other.fSeqLength, static_cast<std::int16_t>(grow));
    fData = static_cast<unsigned char*>(allocateZeroed(bytesFor(fElementsAllocated)));
    std::memcpy(fData, other.fData, static_cast<std::size_t>(fSeqLength) * fElSize);
}

KelSeq& KelSeq::operator=(const KelSeq& other)
{
    if (&other == this)
        return *this;
    std::size_t bytes = static_cast<std::size_t>(std::max<std::int16_t>(other.fElementsAllocated, 0))
                        * other.fElSize;
    // The new buffer is allocated and filled before the old one is released, so a failed
    // allocation leaves this sequence as it was.
    auto* buffer = static_cast<unsigned char*>(allocateZeroed(bytes));
    std::memcpy(buffer, other.fData, bytes);
    // The old flags and fData decide what is freed, so this must come before either is replaced.
    releaseStorage();
    // Only kelHeaderInImage is kept, since it tells where this object lies; the other storage
    // flags describe the buffer just released.
    fFlags = static_cast<std::uint16_t>(fFlags & kelHeaderInImage);
    setGrowSizeField(other.growSize() ? other.growSize() : 1);
    fElementsAllocated = other.fElementsAllocated;
    fSeqLength = other.fSeqLength;
    fElSize = other.fElSize;
    fData = buffer;
    return *this;
}

KelSeq::~KelSeq()
{
    SEQ_ASSERT(fData != nullptr, "data");
    releaseStorage();
}

// The fields are left as they were, so a caller that goes on using the sequence must give it a new
// fData and new flags.
void KelSeq::releaseStorage()
{
    void* image = nullptr;
    if (fFlags & kelOwnsImage) {
        // The fourth pointer of the table in front of the elements is read now, because the next
        // call may free the memory it stands in.
        image = static_cast<void**>(static_cast<void*>(fData - kImageHeaderSize))[3];
        kelFreeImagePointers(fData - kImageHeaderSize);
    }
    // An owned buffer that is the image block itself went with the image.
    if (!(fFlags & kelBorrowedBuffer) && fData && blockStart() != image)
        std::free(blockStart());
}

void KelSeq::releaseToMarker()
{
    // After the marker is set, neither branch of releaseStorage() applies, so the later destructor
    // frees nothing a second time.
    releaseStorage();
    borrowMarker("DELETED");
}

void KelSeq::lieInImage(unsigned char* elements)
{
    // The storage flags are replaced while the grow size in the upper bits is kept.
    fFlags = static_cast<std::uint16_t>((fFlags & ~kelStorageFlagMask) | kelHeaderInImage | kelBorrowedBuffer);
    // With no spare capacity the first append goes through resizeBuffer(), which moves the
    // elements to a buffer of their own instead of writing past them in the image.
    fElementsAllocated = fSeqLength;
    fData = elements;
}

void KelSeq::adoptImageHeader(const KelSeq& root)
{
    // From here on releasing this sequence frees the whole image. The fields are overwritten
    // without a release, so the sequence must not hold a buffer of its own when this is called,
    // and root's elements must have the pointer table in front of them.
    fFlags = static_cast<std::uint16_t>(root.fFlags | kelOwnsImage);
    fElementsAllocated = root.fElementsAllocated;
    fSeqLength = root.fSeqLength;
    fElSize = root.fElSize;
    fData = root.fData;
}

void KelSeq::borrowMarker(const char* marker)
{
    // The marker must outlive the sequence. It is not written to, since a capacity of 0 makes the
    // first write allocate a real buffer, and no elements are copied out of the marker.
    fData = reinterpret_cast<unsigned char*>(const_cast<char*>(marker));
    fElementsAllocated = 0;
    fSeqLength = 0;
    fFlags = static_cast<std::uint16_t>((fFlags & ~kelOwnsImage) | kelBorrowedBuffer);
}

unsigned char* KelSeq::blockStart() const
{
    // With an owned image the allocation begins kImageHeaderSize bytes before the elements. This
    // and bytesFor() must agree, because both are passed to the same reallocation.
    return (fFlags & kelOwnsImage) ? fData - kImageHeaderSize : fData;
}

std::size_t KelSeq::bytesFor(long elements) const
{
    return static_cast<std::size_t>(elements) * fElSize + ((fFlags & kelOwnsImage) ? kImageHeaderSize : 0);
}

void KelSeq::setGrowSizeField(unsigned short n)
{
    // The grow size sits above the storage flags, so 8 is stored as 64. Callers keep n within
    // kMaxGrowSize so that no bits are shifted out.
    fFlags = static_cast<std::uint16_t>((fFlags & kelStorageFlagMask) | (n << 3));
}

void KelSeq::setGrowSize(unsigned short n)
{
    // Zero selects the default step of 8, and larger values are cut to the limit.
    if (n == 0)
        n = 8;
    if (n > kMaxGrowSize)
        n = kMaxGrowSize;
    setGrowSizeField(n);
}

// Makes index a valid element. With length 3, capacity 4 and grow size 4, index 5 raises the
// capacity to 9, zeroes slots 3 to 5 and sets the length to 6. An index below the length changes
// nothing.
void KelSeq::setSetup(long index)
{
    KEL_DEBUG_ONLY(if (!(index >= 0 && fElementsAllocated >= fSeqLength)) {
        char detail[64];
        std::snprintf(detail, sizeof detail, "ix:%ld, ea:%d sl:%d", index, fElementsAllocated, fSeqLength);
        kel::debug::reportAssertion(__FILE__, __LINE__, "index >= 0 && (elementsAllocated >= seqLength)",
                                    detail);
    })
    checkPosition(index);
    // A step of at least one guarantees a slot for index itself. The cap at kMaxLength still does,
    // as index is below it.
    if (index >= fElementsAllocated)
        resizeBuffer(std::min<long>(index + std::max<unsigned short>(growSize(), 1), kMaxLength));
    if (index >= fSeqLength) {
        // Slots between the old length and index may hold bytes of removed
        // elements.
        std::memset(fData + static_cast<std::size_t>(fSeqLength) * fElSize, 0,
                    static_cast<std::size_t>(index + 1 - fSeqLength) * fElSize);
        fSeqLength = static_cast<std::int16_t>(index + 1);
    }
}

void KelSeq::setPhysicalLength(long n)
{
    // Only the capacity changes here; a count below the length is raised to it by resizeBuffer().
    checkCount(n);
    resizeBuffer(n);
}

// Grows or shrinks the buffer and may move it, so pointers obtained from get() do not survive this
// call.
void KelSeq::resizeBuffer(long n)
{
    n = std::max<long>(n, growSize());
    long oldCapacity = fElementsAllocated;
    bool borrowed = (fFlags & kelBorrowedBuffer) != 0;
    // A buffer in the header's block changes capacity as an owned one does.
    bool keepsCapacity = borrowed && !bufferInHeaderBlock();
    // Small differences are not worth a reallocation. With grow size 8 and capacity 20, a request
    // for 13 leaves 7 spare and returns, while 12 leaves 8 and shrinks.
    if (n <= oldCapacity && (keepsCapacity || oldCapacity - n < growSize()))
        return;
    // The block to reallocate never shrinks below the elements in use.
    n = std::max<long>(n, fSeqLength);
    std::size_t header = (fFlags & kelOwnsImage) ? kImageHeaderSize : 0;
    unsigned char* block;
    if (!borrowed) {
        // Both sizes include the image header if there is one, so the pointer table moves along
        // with the elements.
        block = static_cast<unsigned char*>(kel_srealloc(blockStart(), static_cast<unsigned int>(bytesFor(n)),
                                                         static_cast<unsigned int>(bytesFor(oldCapacity))));
    } else {
        block = static_cast<unsigned char*>(allocateZeroed(bytesFor(n)));
        // Borrowed memory cannot be reallocated, so its contents are copied, image header
        // included, and the lender keeps the original. The smaller of the two capacities bounds
        // the copy.
        std::memcpy(block, blockStart(), bytesFor(std::min(n, std::max(oldCapacity, 0L))));
        fFlags = static_cast<std::uint16_t>(fFlags & ~kelBorrowedBuffer);
    }
    fData = block + header;
    fElementsAllocated = static_cast<std::int16_t>(n);
}

void KelSeq::setLength(long n)
{
    if (n < 0)
        n = 0;
    checkCount(n);
    if (n > fElementsAllocated)
        resizeBuffer(n);
    // The bytes behind the old length may belong to removed elements. Shortening from 5 to 2 and
    // going back to 5 must read zeros in the last three.
    if (n > fSeqLength)
        std::memset(fData + static_cast<std::size_t>(fSeqLength) * fElSize, 0,
                    static_cast<std::size_t>(n - fSeqLength) * fElSize);
    fSeqLength = static_cast<std::int16_t>(n);
    // The length is lowered first, because resizeBuffer() does not go below the elements in use.
    shrinkIfSpare(n);
}

void KelSeq::shrinkIfSpare(long newLength)
{
    // Exactly growSize spare elements are tolerated: with grow size 8 and capacity 20, length 12
    // keeps the buffer and 11 shrinks it. A borrowed buffer is left alone unless it is in the
    // header's block.
    if ((!(fFlags & kelBorrowedBuffer) || bufferInHeaderBlock()) && newLength + growSize() < fElementsAllocated)
        resizeBuffer(newLength);
}

void* KelSeq::get(long index) const
{
    // The range is checked only in the debug build, so callers must pass an index below the
    // length.
    SEQ_ASSERT(index >= 0 && index < fSeqLength, "index >= 0 && index < seqLength");
    return fData + static_cast<std::size_t>(index) * fElSize;
}

unsigned char KelSeq::getFunc1(long index) const
{
    SEQ_ASSERT(fElSize == 1, "elSize == 1");
    return *static_cast<unsigned char*>(get(index));
}

unsigned short KelSeq::getFunc2(long index) const
{
    SEQ_ASSERT(fElSize == 2, "elSize == 2");
    unsigned short value = 0;
    // No more than one element is read, and the bytes a smaller element lacks stay zero. Copying
    // also avoids any alignment demand on the buffer.
    std::memcpy(&value, get(index), std::min<std::size_t>(sizeof value, fElSize));
    return value;
}

unsigned long KelSeq::getFunc4(long index) const
{
    SEQ_ASSERT(fElSize == 4, "elSize == 4");
    std::uint32_t value = 0;
    std::memcpy(&value, get(index), std::min<std::size_t>(sizeof value, fElSize));
    return value;
}

long KelSeq::set(long index, const void* src)
{
    // The source has to be secured before setSetup(), which may move the buffer or zero the slot
    // that src points to.
    SourceCopy source(src, fData, static_cast<std::size_t>(std::max<std::int16_t>(fElementsAllocated, 0)) * fElSize,
                      fElSize);
    setSetup(index);
    std::memmove(get(index), source.get(), fElSize);
    return index;
}

void KelSeq::setFunc1(long index, unsigned char value)
{
    SEQ_ASSERT(fElSize == 1, "elSize == 1");
    setSetup(index);
    *static_cast<unsigned char*>(get(index)) = value;
}

void KelSeq::setFunc2(long index, unsigned short value)
{
    SEQ_ASSERT(fElSize == 2, "elSize == 2");
    setSetup(index);
    std::memcpy(get(index), &value, std::min<std::size_t>(sizeof value, fElSize));
}

void KelSeq::setFunc4(long index, unsigned long value)
{
    SEQ_ASSERT(fElSize == 4, "elSize == 4");
    setSetup(index);
    auto word = static_cast<std::uint32_t>(value);
    // A wrong element size is reported above; no bytes beyond the element
    // are written.
    std::memcpy(get(index), &word, std::min<std::size_t>(sizeof word, fElSize));
}

long KelSeq::push(const void* src)
{
    // Writing at the current length adds one element there, and the index of that element is
    // returned.
    return set(fSeqLength, src);
}

long KelSeq::pushFunc4(long value)
{
    // The index is saved first, since setFunc4() raises the length.
    long index = fSeqLength;
    setFunc4(index, static_cast<unsigned long>(value));
    return index;
}

void* KelSeq::pop()
{
    SEQ_ASSERT(fSeqLength > 0, "seqLength > 0");
    if (fSeqLength <= 0)
        return nullptr;
    // Shrinking is done with the old length and before the address is taken, so the returned
    // pointer lies in the final buffer. The element is then behind the end and readable only until
    // the sequence next changes.
    shrinkIfSpare(fSeqLength);
    void* last = get(fSeqLength - 1);
    --fSeqLength;
    return last;
}

void KelSeq::del(long index)
{
    SEQ_ASSERT(fSeqLength > index && index >= 0, "(seqLength > index)");
    if (index < 0 || index >= fSeqLength)
        return;
    // With length 5, del(1) moves three elements down by one; the ranges overlap, hence memmove.
    // The last slot keeps its old bytes, which is why growing clears slots.
    std::memmove(fData + static_cast<std::size_t>(index) * fElSize,
                 fData + static_cast<std::size_t>(index + 1) * fElSize,
                 static_cast<std::size_t>(fSeqLength - index - 1) * fElSize);
    --fSeqLength;
    shrinkIfSpare(fSeqLength);
}

// Opens a gap of n zeroed elements. With length 5, expandN(2, 3) makes the length 8, moves
// elements 2 to 4 to 5 to 7 and clears 2 to 4.
void KelSeq::expandN(long index, long n)
{
    SEQ_ASSERT(index >= 0 && index <= fSeqLength, "index >= 0 && index <= seqLength");
    if (n <= 0 || index < 0 || index > fSeqLength)
        return;
    long oldLength = fSeqLength;
    checkCount(oldLength + n);
    setSetup(oldLength + n - 1);
    // At the end, setSetup has cleared the new slots already.
    if (index == oldLength)
        return;
    // The address is taken after setSetup(), which may have moved the buffer.
    unsigned char* at = fData + static_cast<std::size_t>(index) * fElSize;
    std::memmove(at + static_cast<std::size_t>(n) * fElSize, at,
                 static_cast<std::size_t>(oldLength - index) * fElSize);
    std::memset(at, 0, static_cast<std::size_t>(n) * fElSize);
}

void KelSeq::insert(long index, const void* src)
{
    // Opening the gap shifts the elements, so a pointer into the buffer would afterwards name
    // another element or none.
    SourceCopy source(src, fData, static_cast<std::size_t>(std::max<std::int16_t>(fElementsAllocated, 0)) * fElSize,
                      fElSize);
    expand(index);
    set(index, source.get());
}

void KelSeq::multiSet(long index, unsigned short count, const void* src)
{
    // A count of 0 would make the last index lie before the first.
    if (count == 0)
        return;
    SourceCopy source(src, fData, static_cast<std::size_t>(std::max<std::int16_t>(fElementsAllocated, 0)) * fElSize,
                      fElSize);
    checkPosition(index);
    checkPosition(index + count - 1);
    // One call for the highest index provides all the slots, so the loop can write without any
    // further reallocation. Existing elements are overwritten, not shifted.
    setSetup(index + count - 1);
    for (long i = index; i < index + count; ++i)
        std::memmove(get(i), source.get(), fElSize);
}

// Each slot is compared with all later ones and swapped when greater, so after pass i slot i is
// final: 3 1 2 becomes 1 3 2 and then 1 2 3. The cost is quadratic, and equal elements may change
// their order. Elements are swapped bytewise, and compare must not alter the sequence.
void KelSeq::sort(int (*compare)(const void*, const void*))
{
    if (!compare)
        return;
    std::vector<unsigned char> scratch(fElSize);
    for (long i = 0; i < fSeqLength; ++i) {
        for (long j = i + 1; j < fSeqLength; ++j) {
            if (compare(get(i), get(j)) > 0) {
                std::memcpy(scratch.data(), get(i), fElSize);
                std::memcpy(get(i), get(j), fElSize);
                std::memcpy(get(j), scratch.data(), fElSize);
            }
        }
    }
}

bool KelSeq::traverse(bool (*function)(void*, void*, long), void* user)
{
    if (!function)
        return false;
    // The length and the address are read anew in each round, so elements appended by the callback
    // are visited too. The result is true only if the callback stopped the walk by returning
    // false.
    for (long i = 0; i < fSeqLength; ++i) {
        if (!function(get(i), user, i))
            return true;
    }
    return false;
}

bool KelSeq::traverseAll(bool (*function)(void*, void*, long), void* user)
{
    // A false result stops this walk as well, unlike the traverseAll() of KelFreeSeq.
    return traverse(function, user);
}

void* KelSeq::operator new(std::size_t size)
{
    return allocateZeroed(size);
}

void* KelSeq::operator new(std::size_t size, const char*, int)
{
    return allocateZeroed(size);
}

void KelSeq::operator delete(KelSeq* p, std::destroying_delete_t)
{
    if (!p)
        return;
    // A header lying in an image is part of the image's memory and is only destroyed. One that
    // owns the image took over the root's flags but has an allocation of its own, so it is freed.
    // The flags are read before the destructor runs.
    bool keep = (p->fFlags & kelHeaderInImage) && !(p->fFlags & kelOwnsImage);
    p->~KelSeq();
    if (!keep)
        std::free(p);
}

void KelSeq::operator delete(void* p)
{
    std::free(p);
}

void KelSeq::operator delete(void* p, const char*, int)
{
    std::free(p);
}

void* KelSeqIterator::getCurrent()
{
    // Null marks the end of the iteration, and also an iterator without a sequence.
    if (!fSeq || fPosition < 0 || fPosition >= fSeq->getLength())
        return nullptr;
    return fSeq->get(fPosition);
}
