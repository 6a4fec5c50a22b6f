// KelSeq, the framework's growable array of fixed-size elements, and
// KelTypedSeq, a sequence of bare value payloads of one value type. The
// header is 12 bytes with 16-bit counts because the binary table format stores
// containers as images of these headers and their element buffers; the
// storage flags say which parts of such an image a sequence owns.
#pragma once

#include "iterate.hpp"
#include "keldata.hpp"
#include "kelfwd.hpp"

#include <cstddef>
#include <cstdint>
#include <new>

class KelTableElement;

class KelSeq {
public:
    // Storage flags, bits 0-2 of the flags word.
    enum : std::uint16_t {
        // The header lies inside a table image: delete does not free it.
        kelHeaderInImage = 0x1,
        // The buffer starts 16 bytes into an image block that this sequence
        // releases (its first 16 bytes are the image's four pointers).
        kelOwnsImage = 0x2,
        // The buffer is borrowed (an image or a static marker): never freed
        // or shrunk, copied into an owned one at the first growth.
        kelBorrowedBuffer = 0x4,
        kelStorageFlagMask = 0x7,
    };

    // The widths of the header's fields set these limits; counts beyond them
    // are refused with a thrown KelString rather than cut short.
    static constexpr long kMaxLength = 32767;
    static constexpr long kMaxInitialCount = 16383;
    static constexpr unsigned short kMaxGrowSize = 8191;
    static constexpr unsigned int kMaxElementSize = 65535;
    // The four pointers in front of an owned image's buffer.
    static constexpr unsigned int kImageHeaderSize = 16;
    // Every container's header is this long; a buffer made in one block with
    // its header starts this far into the block.
    static constexpr std::size_t kHeaderBlockSize = 16;

    // An initial count above 16383 becomes 16383, 0 becomes 8; it is both the
    // capacity and the growth step.
    KelSeq(unsigned int elementSize, long initialCount);
    KelSeq() : KelSeq(4, 8) { }
    KelSeq(const KelSeq& other);
    KelSeq& operator=(const KelSeq& other);
    ~KelSeq();

    long getLength() const { return fSeqLength; }
    unsigned int elementSize() const { return fElSize; }
    long capacity() const { return fElementsAllocated; }
    unsigned short growSize() const { return static_cast<unsigned short>(fFlags >> 3); }
    // 0 gives 8, above 8191 gives 8191.
    void setGrowSize(unsigned short n);
    // A buffer lent in the header's own block reads as owned: the sequence
    // owns its values and the block goes with the header.
    std::uint16_t storageFlags() const
    {
        const std::uint16_t flags = fFlags & kelStorageFlagMask;
        return bufferInHeaderBlock() ? static_cast<std::uint16_t>(flags & ~kelBorrowedBuffer) : flags;
    }

    // Makes `index` a valid position, growing the length (new slots read as
    // zero bytes) and the capacity to index + growSize when needed.
    void setSetup(long index);
    void setPhysicalLength(long n);
    void setLength(long n);

    // 0 <= index < length is the caller's.
    void* get(long index) const;
    unsigned char getFunc1(long index) const;
    unsigned short getFunc2(long index) const;
    unsigned long getFunc4(long index) const;

    long set(long index, const void* src);
    void setFunc1(long index, unsigned char value);
    void setFunc2(long index, unsigned short value);
    void setFunc4(long index, unsigned long value);
    long push(const void* src);
    long pushFunc4(long value);
    // The last element's bytes, valid until the sequence next grows; null on
    // an empty sequence.
    void* pop();
    void del(long index);
    void expandN(long index, long n);
    void expand(long index) { expandN(index, 1); }
    void insert(long index, const void* src);
    void multiSet(long index, unsigned short count, const void* src);

    // An exchange sort (not stable); a null function does nothing.
    void sort(int (*compare)(const void*, const void*));
    // True when the function stopped the walk by answering false.
    bool traverse(bool (*function)(void*, void*, long), void* user);
    bool traverseAll(bool (*function)(void*, void*, long), void* user);

    // --- table images. The binary table reader loads an image and points
    // its containers into it; the containers own what lies there.
    // This header lies inside an image: it is not freed by itself and
    // borrows its elements at `elements`, its capacity its length.
    void lieInImage(unsigned char* elements);

    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, const char* file, int line);
    // A header inside an image is destroyed but not freed. It runs this
    // class's destructor only: a derived class with a destructor of its own
    // declares its own deletion, or `delete` skips that destructor.
    void operator delete(KelSeq* p, std::destroying_delete_t);
    static void operator delete(void* p);
    static void operator delete(void* p, const char* file, int line);

    // The capacity (and growth step) that an initial count gives.
    static long initialCapacity(long initialCount);

protected:
    // Borrows `buffer` (zeroed, of the initial capacity, right behind the
    // header in the header's own block): never freed by itself, the
    // elements move out at the first change of capacity, and the block goes
    // with the header.
    KelSeq(unsigned int elementSize, long initialCount, unsigned char* buffer);

private:
    // Only such a buffer is a borrowed one right behind its header: an
    // image's elements lie before its headers, and a marker is static.
    bool bufferInHeaderBlock() const
    {
        return (fFlags & kelBorrowedBuffer) && fData == reinterpret_cast<const unsigned char*>(this) + kHeaderBlockSize;
    }

protected:
    // Where the buffer's allocation starts (16 bytes early for an owned image).
    unsigned char* blockStart() const;
    std::size_t bytesFor(long elements) const;
    // Frees the image pointers and the owned buffer; leaves the header as it
    // was.
    void releaseStorage();
    // Points the sequence at a static marker: empty, borrowed, capacity 0.
    void borrowMarker(const char* marker);
    // Gives back the buffer, or the image this sequence owns, and borrows
    // the marker of a released buffer ("DELETED").
    void releaseToMarker();
    // Takes the root header of an image over: its fields, and the image,
    // which this sequence frees from now on (its block starts
    // kImageHeaderSize bytes before the root's elements).
    void adoptImageHeader(const KelSeq& root);

private:
    void setGrowSizeField(unsigned short n);
    // Capacity change without the public limit check (growth saturates at
    // the limit).
    void resizeBuffer(long n);
    // Owned buffers give memory back once growSize + 1 elements are spare.
    void shrinkIfSpare(long newLength);

    std::uint16_t fFlags { 0 };
    std::int16_t fElementsAllocated { 0 };
    std::int16_t fSeqLength { 0 };
    std::uint16_t fElSize { 0 };
    unsigned char* fData { nullptr };
};
static_assert(sizeof(KelSeq) == 12, "the stored header of every container is 12 bytes");

// Frees an owned table image: the three side blocks in front of its buffer
// (each when not null) and the block itself, last. A sequence that owns an
// image releases it through this; the binary table reader fills such images
// from the C heap and leaves them to the sequence.
void kelFreeImagePointers(void* imageBlock);

class KelTypedSeq : public KelSeq {
public:
    KelTypedSeq(KelType type, long initialCount, bool ownsElements);
    KelTypedSeq(const KelTypedSeq& other);
    KelTypedSeq& operator=(const KelTypedSeq& other);
    ~KelTypedSeq();

    KelType getType() const { return static_cast<KelType>(fSeqType >> 1); }
    bool getOwnsElements() const { return (fSeqType & 1) != 0; }
    bool setOwnsElements(bool owns);
    long select(long index);
    long selected() const { return fSelected; }

    KelData get(long index) const;
    KelData& get(long index, KelData& out) const;
    void setValue(long index, const KelData& value);
    void insertValue(long index, const KelData& value);
    void pushValue(const KelData& value);
    void deleteValue(long index);
    // A void value on an empty sequence.
    KelData popValue();
    void swap(long i, long j);
    // The payload object now belongs to the caller; the slot reads null.
    void* steal(long index);
    void setLength(long n);
    // -2 for a value of another type, -1 when nothing matches.
    long findValue(const KelData& value, int (*compare)(const void*, const void*)) const;
    void sort(bool keepDuplicates);
    // As KelSeq::lieInImage; the selection is cleared.
    void lieInImage(unsigned char* elements);

    bool recursiveTraverse(KelTableElement* search, bool matchKey, bool matchType, bool matchValue,
                           bool (*callback)(KelTable*, long, void*), void* user);
    bool preOrderRecursiveTraverse(KelTableElement* search, bool matchKey, bool matchType,
                                   bool matchValue, bool (*callback)(KelTable*, long, void*),
                                   void* user);
    bool preOrderRecursiveTraverseAll(bool (*callback)(void*, KelType, void*, long, void*), void* user);

    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, const char* file, int line);
    void operator delete(KelTypedSeq* p, std::destroying_delete_t);
    static void operator delete(void* p);
    static void operator delete(void* p, const char* file, int line);

private:
    // The element's payload as a value that holds no reference of its own.
    KelData view(long index) const;
    // Releases the payload at index and zeroes the slot.
    void releaseElement(long index);
    // After a byte copy: every element takes a reference of its own.
    void adoptElements();

    std::uint16_t fSeqType { 0 };
    std::int16_t fSelected { 0 };
};
static_assert(sizeof(KelTypedSeq) == 16, "a stored typed sequence is the header and its word pair");

class KelSeqIterator : public KelIterator {
public:
    explicit KelSeqIterator(KelSeq* seq = nullptr) : fSeq(seq) { }

    void* getLowLevelCurrent() override { return getCurrent(); }
    long countItems() override { return fSeq ? fSeq->getLength() : 0; }
    virtual void* getCurrent();
    virtual void setSeq(KelSeq* seq) { fSeq = seq; }

private:
    KelSeq* fSeq;
};

class KelTypedSeqIterator : public KelIterator {
public:
    explicit KelTypedSeqIterator(KelTypedSeq* seq = nullptr) : fSeq(seq) { }

    void* getLowLevelCurrent() override { return &getCurrent(); }
    long countItems() override { return fSeq ? fSeq->getLength() : 0; }
    // Overwritten by the next call.
    virtual KelData& getCurrent();
    virtual void setSeq(KelTypedSeq* seq) { fSeq = seq; }

private:
    KelTypedSeq* fSeq;
    KelData fCurrent;
};
