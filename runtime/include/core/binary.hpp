// KelBinary, a block of bytes of a given length that the value variant
// carries and the table formats store, and Kel32BitArray, a set of 32 flags in
// one word. A blob owns its block (always zero-filled when allocated or grown)
// and copies deeply.
#pragma once

class KelBinary {
public:
    KelBinary() = default;
    KelBinary(void* src, long n);
    explicit KelBinary(long n);
    KelBinary(const KelBinary& other);
    KelBinary& operator=(const KelBinary& other);
    ~KelBinary();

    // Keeps the first bytes, zero-fills growth; 0 releases the block.
    void setLength(long n);
    // Copies getLength() bytes from src; nothing without a block.
    void set(void* src);
    void set(void* src, long n);

    void* get() const { return fData; }
    operator void*() const { return fData; }
    long getLength() const { return fLength; }

private:
    long fLength { 0 };
    unsigned char* fData { nullptr };
};
static_assert(sizeof(KelBinary) == 8, "a stored blob header is a length and a pointer");

// Index 0 is the most significant bit, index 31 the least.
class Kel32BitArray {
public:
    // Indexes outside 0 to 31 read as clear and are not stored.
    bool get(short i) const;
    void set(short i, bool on);
    void setAll(bool on) { fBits = on ? 0xFFFFFFFFul : 0; }
    void set(long word) { fBits = static_cast<unsigned long>(word); }
    // Flag i becomes the bit of word whose value is 2 to the power i.
    void setReverse(long word);

    void bitAnd(const Kel32BitArray& a, const Kel32BitArray& b) { fBits = a.fBits & b.fBits; }
    void bitAnd(const Kel32BitArray& a) { fBits &= a.fBits; }
    void bitOr(const Kel32BitArray& a, const Kel32BitArray& b) { fBits = a.fBits | b.fBits; }
    void bitOr(const Kel32BitArray& a) { fBits |= a.fBits; }

    bool test() const { return fBits != 0; }
    operator long() const { return static_cast<long>(fBits); }

private:
    unsigned long fBits { 0 };
};
static_assert(sizeof(Kel32BitArray) == 4, "a 32-bit set is stored as one word");
