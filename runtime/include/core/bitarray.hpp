// KelBitArray, a growable array of bits that is a value type of its own and
// the free-slot map of free-list sequences, and Kel2dBitArray, a grid of bits
// kept as one bit array per row. A bit array read from a binary table image
// lies inside the image and owns neither itself nor its bytes.
#pragma once

#include "seq.hpp"

#include <cstddef>
#include <cstdint>
#include <new>

class KelBitArray {
public:
    // At least one bit.
    explicit KelBitArray(long length = 8);
    KelBitArray(const unsigned char* bytes, unsigned long length);
    KelBitArray(const KelBitArray& other);
    KelBitArray& operator=(const KelBitArray& other);
    ~KelBitArray();

    long getLength() const { return fLength; }
    long byteLength() const { return (fLength + 7) / 8; }
    void* data() const { return fData; }
    bool inImage() const { return fImage != 0; }

    // n <= 0 gives one bit; added bits are clear.
    void setLength(long n);
    bool get(long nth) const;
    // Grows to nth + 1 bits when needed.
    void set(long nth, bool on);
    void insert(long at, bool on);
    // Never below one bit.
    void del(long at);

    // Bytewise, over arrays of one length; the padding bits take part.
    void bitAND(KelBitArray* a, KelBitArray* b);
    void bitOR(KelBitArray* a, KelBitArray* b);
    void bitXOR(KelBitArray* a, KelBitArray* b);
    void bitNOT(KelBitArray* a);
    void bitAND(KelBitArray* a) { bitAND(this, a); }
    void bitOR(KelBitArray* a) { bitOR(this, a); }
    void bitXOR(KelBitArray* a) { bitXOR(this, a); }
    void bitNOT() { bitNOT(this); }

    // Whether any of the length bits is set; padding does not count.
    bool testArray() const;
    void setAll(bool on);

    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, const char* file, int line);
    // An array inside an image is destroyed but not freed.
    void operator delete(KelBitArray* p, std::destroying_delete_t);
    static void operator delete(void* p);
    static void operator delete(void* p, const char* file, int line);

private:
    template <typename Op>
    void combine(const KelBitArray* a, const KelBitArray* b, Op op);

    std::uint8_t fImage { 0 };
    std::int32_t fLength { 0 };
    unsigned char* fData { nullptr };
};
static_assert(sizeof(KelBitArray) == 12, "the binary table format stores bit arrays as they lie");

class Kel2dBitArray : public KelSeq {
public:
    Kel2dBitArray();
    // Rows are owned: a grid is neither copied nor assigned.
    Kel2dBitArray(const Kel2dBitArray&) = delete;
    Kel2dBitArray& operator=(const Kel2dBitArray&) = delete;
    ~Kel2dBitArray();
    // The sequence's own deletion runs only the sequence's destructor; a
    // grid deleted as a grid frees its rows first.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, const char* file, int line);
    void operator delete(Kel2dBitArray* p, std::destroying_delete_t);
    static void operator delete(void* p);
    static void operator delete(void* p, const char* file, int line);

    long getWidth() const { return fWidth; }
    long getHeight() const { return fHeight; }
    KelBitArray& getRow(long row) const;
    bool get(long row, long col) const { return getRow(row).get(col); }
    void set(long row, long col, bool on) { getRow(row).set(col, on); }

    long addRow();
    void delRow(long row);
    long addCol();
    void delCol(long col);

private:
    std::int32_t fWidth { 0 };
    std::int32_t fHeight { 0 };
};
