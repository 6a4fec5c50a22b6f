// KelFreeSeq: free slots are pushed at the front of a list threaded through
// their first four bytes, and the rest of a free slot reads 0xFF.
#include "freeseq.hpp"

#include "keldebug.hpp"

#include <cstdlib>
#include <cstring>
#include <new>

KelFreeSeq::KelFreeSeq(unsigned int objectSize, long initialCount)
    : KelSeq(objectSize, initialCount)
{
    // A free slot stores the index of the next free one in itself, so an element must be large
    // enough to hold it.
    KEL_ASSERT_MSG(objectSize >= sizeof(KelIndex), "objectSize >= sizeof(KelIndex)");
}

KelFreeSeq::KelFreeSeq()
    : KelSeq(4, 8)
{
    KEL_ASSERT_MSG(false, "KelFreeSeq() is for array construction only");
}

KelIndex KelFreeSeq::link(long index) const
{
    KelIndex next;
    // The index is copied bytewise, as a slot need not be aligned for it. It means something only
    // while the slot is free.
    std::memcpy(&next, KelSeq::get(index), sizeof next);
    return next;
}

// The slot freed last is reused first: after free(2) and free(5), calls return 5, then 2, then the
// current length as a new slot.
long KelFreeSeq::alloc()
{
    if (fFreeHead == -1) {
        long index = KelSeq::getLength();
        // A new slot arrives zeroed from setSetup(); a reused one is cleared below, after its link
        // has been read.
        setSetup(index);
        return index;
    }
    long index = fFreeHead;
    fFreeHead = link(index);
    std::memset(KelSeq::get(index), 0, elementSize());
    return index;
}

long KelFreeSeq::alloc(const void* src)
{
    long index = alloc();
    KelSeq::set(index, src);
    return index;
}

// The length does not change, so other indices stay valid. The slot must be in use, since freeing
// it twice would put it on the list twice.
void KelFreeSeq::free(long index)
{
    if (index < 0 || index >= KelSeq::getLength())
        return;
    void* slot = KelSeq::get(index);
    // The fill comes first, because it would otherwise wipe out the link.
    std::memset(slot, 0xFF, elementSize());
    std::memcpy(slot, &fFreeHead, sizeof fFreeHead);
    fFreeHead = static_cast<KelIndex>(index);
}

bool KelFreeSeq::isFree(long index) const
{
    // An empty sequence reports every index as free.
    if (KelSeq::getLength() == 0)
        return true;
    // The list is bounded by the length, so a damaged link cannot loop.
    long steps = KelSeq::getLength();
    for (KelIndex i = fFreeHead; i != -1 && i >= 0 && i < KelSeq::getLength() && steps-- > 0; i = link(i)) {
        if (i == index)
            return true;
    }
    return false;
}

// One walk of the list marks all free slots, which spares callers an isFree() search for each
// slot. The step limit is the same as there.
void KelFreeSeq::buildBitArray(KelBitArray* bits) const
{
    bits->setAll(false);
    long steps = KelSeq::getLength();
    for (KelIndex i = fFreeHead; i != -1 && i >= 0 && i < KelSeq::getLength() && steps-- > 0; i = link(i))
        bits->set(i, true);
}

void KelFreeSeq::freeAllElements()
{
    // The list must be dropped with the slots, or alloc() would return an index behind the end.
    fFreeHead = -1;
    KelSeq::setLength(0);
}

void KelFreeSeq::traverse(bool (*function)(void*, void*, long), void* user, long start)
{
    long length = KelSeq::getLength();
    if (!function || length == 0 || start < 0 || start >= length)
        return;
    // The map and the length are taken before the first call, so slots the callback frees or
    // appends do not change which are visited. It must not shorten the sequence.
    KelBitArray freeMap(length);
    buildBitArray(&freeMap);
    for (long i = start; i < length; ++i) {
        if (!freeMap.get(i) && !function(KelSeq::get(i), user, i))
            return;
    }
}

void KelFreeSeq::traverseAll(bool (*function)(void*, void*, long), void* user)
{
    long length = KelSeq::getLength();
    if (!function || length == 0)
        return;
    KelBitArray freeMap(length);
    buildBitArray(&freeMap);
    for (long i = 0; i < length; ++i) {
        // The callback's result is ignored, so every used slot is visited.
        if (!freeMap.get(i))
            function(KelSeq::get(i), user, i);
    }
}

// Closes the gaps left by free slots. The callback gets the target index first and does the
// copying itself. With length 6 and slots 1 and 3 free, starting at 0 and 0, the calls are (0,0),
// (1,2), (2,4), (3,5) and the length becomes 4.
void KelFreeSeq::garbageCollect(void (*move)(long, long, void*), void* user, long startSrc, long startDst)
{
    KEL_ASSERT_MSG(startSrc >= startDst, "(startSrc >= startDst)");
    long length = KelSeq::getLength();
    // A target behind the source would overwrite elements not yet moved.
    if (length == 0 || !move || startSrc < startDst)
        return;
    KelBitArray freeMap(length);
    buildBitArray(&freeMap);
    fFreeHead = -1;
    long dst = startDst;
    for (long src = startSrc; src < length; ++src) {
        if (!freeMap.get(src))
            move(dst++, src, user);
    }
    // The length is cut last, since the callback still reads the upper slots.
    KelSeq::setLength(dst);
}

void* KelFreeSeq::operator new(std::size_t size)
{
    return KelSeq::operator new(size);
}

void* KelFreeSeq::operator new(std::size_t size, const char* file, int line)
{
    return KelSeq::operator new(size, file, line);
}

void KelFreeSeq::operator delete(KelFreeSeq* p, std::destroying_delete_t)
{
    if (!p)
        return;
    // This is the rule KelSeq applies, repeated here so that the destructor of KelFreeSeq runs.
    bool keep = (p->storageFlags() & kelHeaderInImage) && !(p->storageFlags() & kelOwnsImage);
    p->~KelFreeSeq();
    if (!keep)
        std::free(p);
}

void KelFreeSeq::operator delete(void* p)
{
    std::free(p);
}

void KelFreeSeq::operator delete(void* p, const char*, int)
{
    std::free(p);
}

KelFreeSeqIterator::KelFreeSeqIterator(KelFreeSeq* seq)
    : fSeq(seq)
    , fFreeMap(seq ? seq->getLength() : 1)
{
    if (fSeq)
        fSeq->buildBitArray(&fFreeMap);
    // Starting before the first slot lets next() skip leading free slots. The map is a snapshot,
    // so slots freed later are still visited.
    fPosition = -1;
    next();
}

KelFreeSeqIterator::KelFreeSeqIterator()
{
    KEL_ASSERT_MSG(false, "KelFreeSeqIterator() is for array construction only");
}

void KelFreeSeqIterator::next()
{
    long count = countItems();
    ++fPosition;
    // Slots behind the end of the map, added after it was built, are not looked up and count as
    // used.
    while (fPosition < count && fPosition < fFreeMap.getLength() && fFreeMap.get(fPosition))
        ++fPosition;
    // The position stays at count once the end is reached, however often next() is called.
    if (fPosition > count)
        fPosition = count;
}

void* KelFreeSeqIterator::getLowLevelCurrent()
{
    if (!fSeq || fPosition < 0 || fPosition >= fSeq->getLength())
        return nullptr;
    return fSeq->get(fPosition);
}
