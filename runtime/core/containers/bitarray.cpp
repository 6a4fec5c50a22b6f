// Bit arrays and bit grids. Bit i is the bit 0x80 >> (i % 8) of byte i / 8,
// the order the table formats store.
#include "bitarray.hpp"

#include "keldata.hpp"
#include "values/keldataaccess.hpp"
#include "keldebug.hpp"
#include "smalloc.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Bits count from the high end of a byte: bit 10 lies in byte 1 and gets 0x80 >> 2 = 0x20. nth
// must not be negative, because the remainder would be negative too.
constexpr unsigned char mask(long nth)
{
    return static_cast<unsigned char>(0x80u >> (nth % 8));
}

void* allocateZeroed(std::size_t bytes)
{
    // A request for zero bytes still asks for one, so a null result from calloc can only mean that
    // the allocation failed.
    void* block = std::calloc(1, bytes ? bytes : 1);
    if (!block)
        throw std::bad_alloc();
    return block;
}

// A bit array value is shared by plain copies; a deep copy is an array of its
// own and a deep delete frees it (one lying in a table image is only
// destroyed, as its delete operator knows).
void deepDuplicateBitArray(KelData& d)
{
    // A null pointer is left as it is. Otherwise d gets the address of a new array, and the array
    // it pointed to before stays with the other copies.
    if (auto* bits = static_cast<KelBitArray*>(d.getPtr()))
        KelDataAccess::setPointer(d, new KelBitArray(*bits));
}

void deepDeleteBitArray(KelData& d)
{
    delete static_cast<KelBitArray*>(d.getPtr());
    KelDataAccess::word0(d) = 0;
}

// Bit arrays own the deep hooks of their value type.
[[maybe_unused]] const bool gBitArrayHooksInstalled = [] {
    // The hooks are installed as a side effect of initialising this constant, so the row has them
    // only once this file's static initialisers have run.
    KelDataTypeInfo& row = KelDataTypeInfo::typeInfoFromType(kelBitArrayType);
    row.fDeepDuplicate = deepDuplicateBitArray;
    row.fDeepDelete = deepDeleteBitArray;
    return true;
}();

} // namespace

KelBitArray::KelBitArray(long length)
{
    setLength(length);
}

KelBitArray::KelBitArray(const unsigned char* bytes, unsigned long length)
{
    // A length of 0 still becomes one bit, so a non-null bytes must offer at least one readable
    // byte, and (length + 7) / 8 bytes in general.
    setLength(static_cast<long>(length));
    if (bytes)
        std::memcpy(fData, bytes, static_cast<std::size_t>(byteLength()));
}

KelBitArray::KelBitArray(const KelBitArray& other)
{
    setLength(other.fLength);
    std::memcpy(fData, other.fData, static_cast<std::size_t>(byteLength()));
}

KelBitArray& KelBitArray::operator=(const KelBitArray& other)
{
    if (&other == this)
        return *this;
    // This sizes the buffer for the copy below. When both arrays need the same number of bytes the
    // present buffer is kept and overwritten, even one that fImage marks.
    setLength(other.fLength);
    std::memcpy(fData, other.fData, static_cast<std::size_t>(byteLength()));
    return *this;
}

KelBitArray::~KelBitArray()
{
    if (fData && !fImage)
        std::free(fData);
}

void KelBitArray::setLength(long n)
{
    // An array has at least one bit, so fData is never null after this call and the other methods
    // can read byte 0 unchecked.
    if (n <= 0)
        n = 1;
    long oldBytes = fData ? byteLength() : 0;
    long newBytes = (n + 7) / 8;
    // Going from 9 to 10 bits stays within two bytes, so only the length changes. The bits gained
    // this way keep whatever the padding held; set() clears them where it matters.
    if (fData && oldBytes == newBytes) {
        fLength = n;
        return;
    }
    // A buffer marked by fImage must not reach the reallocation, so its bytes are copied into a
    // zeroed heap block. Clearing fImage then lets the destructor free that block.
    if (fImage || !fData) {
        auto* bytes = static_cast<unsigned char*>(allocateZeroed(static_cast<std::size_t>(newBytes)));
        if (fData)
            std::memcpy(bytes, fData, static_cast<std::size_t>(std::min(oldBytes, newBytes)));
        fData = bytes;
        fImage = 0;
    } else {
        fData = static_cast<unsigned char*>(kel_srealloc(fData, static_cast<unsigned int>(newBytes),
                                                         static_cast<unsigned int>(oldBytes)));
    }
    fLength = n;
}

bool KelBitArray::get(long nth) const
{
    // The debug build reports an index out of range; the check below still answers false for it.
    KEL_ASSERT_MSG(nth < getLength() && nth >= 0, "nth < getLength()");
    if (nth < 0 || nth >= fLength)
        return false;
    return (fData[nth / 8] & mask(nth)) != 0;
}

// Writing past the end lengthens the array, with the bits between the old end and nth reading
// false. With length 3, set(6, true) clears bits 3 to 5, sets bit 6 and leaves a length of 7.
void KelBitArray::set(long nth, bool on)
{
    if (nth < 0)
        return;
    if (nth >= fLength) {
        long oldLength = fLength;
        setLength(nth + 1);
        // The padding of the old last byte may hold set bits.
        for (long i = oldLength; i < nth; ++i)
            fData[i / 8] = static_cast<unsigned char>(fData[i / 8] & ~mask(i));
    }
    if (on)
        fData[nth / 8] = static_cast<unsigned char>(fData[nth / 8] | mask(nth));
    else
        fData[nth / 8] = static_cast<unsigned char>(fData[nth / 8] & ~mask(nth));
}

// The position is clamped to 0..length, so a large one appends. Inserting false at 1 into 1011
// gives 10011.
void KelBitArray::insert(long at, bool on)
{
    long oldLength = fLength;
    if (at < 0)
        at = 0;
    if (at > oldLength)
        at = oldLength;
    setLength(oldLength + 1);
    // Going from the end downwards reads each bit before it is overwritten. The first step also
    // fills the bit just added, whose value was not defined until then.
    for (long i = oldLength; i > at; --i)
        set(i, get(i - 1));
    set(at, on);
}

void KelBitArray::del(long at)
{
    if (at < 0 || at >= fLength)
        return;
    // The bits after the gap move down one by one, in ascending order so that none is lost.
    for (long i = at; i + 1 < fLength; ++i)
        set(i, get(i + 1));
    // The length cannot fall to 0, so deleting the only bit clears it instead.
    if (fLength > 1)
        setLength(fLength - 1);
    else
        set(0, false);
}

template <typename Op>
void KelBitArray::combine(const KelBitArray* a, const KelBitArray* b, Op op)
{
    // The operands and the target should have equal lengths. Taking the smallest byte count keeps
    // the loop inside all three buffers even where the assertion is compiled out.
    KEL_ASSERT(a->fLength == b->fLength && a->fLength == fLength);
    long n = std::min({ byteLength(), a->byteLength(), b->byteLength() });
    // Byte i of the result depends only on byte i of the operands, so a or b may be the target
    // itself.
    for (long i = 0; i < n; ++i)
        fData[i] = op(a->fData[i], b->fData[i]);
}

void KelBitArray::bitAND(KelBitArray* a, KelBitArray* b)
{
    combine(a, b, [](unsigned char x, unsigned char y) { return static_cast<unsigned char>(x & y); });
}

void KelBitArray::bitOR(KelBitArray* a, KelBitArray* b)
{
    combine(a, b, [](unsigned char x, unsigned char y) { return static_cast<unsigned char>(x | y); });
}

void KelBitArray::bitXOR(KelBitArray* a, KelBitArray* b)
{
    combine(a, b, [](unsigned char x, unsigned char y) { return static_cast<unsigned char>(x ^ y); });
}

void KelBitArray::bitNOT(KelBitArray* a)
{
    // The operator ignores its second operand, so a is passed twice. Padding bits are inverted as
    // well, which is why testArray() must not look at them.
    combine(a, a, [](unsigned char x, unsigned char) { return static_cast<unsigned char>(~x); });
}

bool KelBitArray::testArray() const
{
    // Only bytes that belong wholly to the array are tested at once. With 10 bits, byte 0 is
    // tested whole and then bits 8 and 9 singly, leaving the padding out.
    for (long i = 0; i < fLength / 8; ++i) {
        if (fData[i])
            return true;
    }
    for (long i = fLength / 8 * 8; i < fLength; ++i) {
        if (fData[i / 8] & mask(i))
            return true;
    }
    return false;
}

void KelBitArray::setAll(bool on)
{
    // The padding of the last byte is set too, so a later growth within that byte depends on the
    // clearing in set().
    std::memset(fData, on ? 0xFF : 0, static_cast<std::size_t>(byteLength()));
}

void* KelBitArray::operator new(std::size_t size)
{
    return allocateZeroed(size);
}

void* KelBitArray::operator new(std::size_t size, const char*, int)
{
    return allocateZeroed(size);
}

void KelBitArray::operator delete(KelBitArray* p, std::destroying_delete_t)
{
    // The language lets a delete expression on a null pointer reach this operator, so null is
    // handled here.
    if (!p)
        return;
    // The flag is read first, as the members must not be used once the destructor has run. A
    // destroying delete receives a live object and has to call the destructor itself.
    bool keep = p->fImage != 0;
    p->~KelBitArray();
    if (!keep)
        std::free(p);
}

void KelBitArray::operator delete(void* p)
{
    std::free(p);
}

// This form pairs with the new that takes a file and line; the language calls it when the
// constructor throws.
void KelBitArray::operator delete(void* p, const char*, int)
{
    std::free(p);
}

// --- grids ---------------------------------------------------------------------

Kel2dBitArray::Kel2dBitArray()
    : KelSeq(4, 1)
{
    setGrowSize(1);
}

Kel2dBitArray::~Kel2dBitArray()
{
    // The elements are the addresses of rows the grid owns. They are deleted here, before the base
    // destructor frees the buffer that holds the addresses.
    for (long row = 0; row < KelSeq::getLength(); ++row)
        delete &getRow(row);
}

void* Kel2dBitArray::operator new(std::size_t size)
{
    return KelSeq::operator new(size);
}

void* Kel2dBitArray::operator new(std::size_t size, const char* file, int line)
{
    return KelSeq::operator new(size, file, line);
}

void Kel2dBitArray::operator delete(Kel2dBitArray* p, std::destroying_delete_t)
{
    if (!p)
        return;
    // The grid's own destructor has to run so that the rows are freed; the untyped operator of
    // KelSeq then only releases the memory.
    p->~Kel2dBitArray();
    KelSeq::operator delete(static_cast<void*>(p));
}

void Kel2dBitArray::operator delete(void* p)
{
    KelSeq::operator delete(p);
}

void Kel2dBitArray::operator delete(void* p, const char* file, int line)
{
    KelSeq::operator delete(p, file, line);
}

KelBitArray& Kel2dBitArray::getRow(long row) const
{
    return *reinterpret_cast<KelBitArray*>(static_cast<std::uintptr_t>(getFunc4(row)));
}

long Kel2dBitArray::addRow()
{
    // With a width of 0 the row still holds one bit. The first addCol() writes that bit, so rows
    // and width agree from then on.
    auto* row = new KelBitArray(fWidth);
    row->setAll(false);
    long index = pushFunc4(static_cast<long>(reinterpret_cast<std::uintptr_t>(row)));
    fHeight = static_cast<std::int32_t>(KelSeq::getLength());
    return index;
}

void Kel2dBitArray::delRow(long row)
{
    if (row < 0 || row >= KelSeq::getLength())
        return;
    // The row is freed while its address can still be read; del() then closes the gap, and later
    // rows move down by one.
    delete &getRow(row);
    del(row);
    fHeight = static_cast<std::int32_t>(KelSeq::getLength());
}

long Kel2dBitArray::addCol()
{
    // Writing at index fWidth lengthens each row by one bit. The old width is returned, as it is
    // the index of the new column.
    for (long row = 0; row < fHeight; ++row)
        getRow(row).set(fWidth, false);
    return fWidth++;
}

void Kel2dBitArray::delCol(long col)
{
    if (col < 0 || col >= fWidth)
        return;
    // Deleting the last column leaves each row with one cleared bit and the grid with width 0, the
    // state addRow() gives a grid without columns.
    for (long row = 0; row < fHeight; ++row)
        getRow(row).del(col);
    --fWidth;
}
