// Binary blobs (deep copies, resizing that keeps and zero-fills, release of
// the block) and the 32-bit sets (bit order, reversal, set operations).
#include "binary.hpp"

#include "reportcapture.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<unsigned char> bytesOf(const KelBinary& blob)
{
    auto* first = static_cast<const unsigned char*>(blob.get());
    return { first, first + blob.getLength() };
}

TEST(KelBinaryTest, Construction)
{
    KelBinary none;
    EXPECT_EQ(none.getLength(), 0);
    EXPECT_EQ(none.get(), nullptr);

    KelBinary fromNothing(nullptr, 0);
    EXPECT_EQ(fromNothing.getLength(), 0);
    EXPECT_EQ(fromNothing.get(), nullptr);

    KelBinary zeroes(4L);
    EXPECT_EQ(bytesOf(zeroes), (std::vector<unsigned char>(4, 0)));
    EXPECT_EQ(KelBinary(0L).get(), nullptr);

    unsigned char source[] = { 1, 2, 3 };
    KelBinary copied(source, 3);
    EXPECT_NE(copied.get(), static_cast<void*>(source));
    EXPECT_EQ(bytesOf(copied), (std::vector<unsigned char> { 1, 2, 3 }));
    EXPECT_EQ(static_cast<void*>(copied), copied.get());
}

TEST(KelBinaryTest, CopiesNeverShareABlock)
{
    unsigned char source[] = { 1, 2, 3, 4 };
    KelBinary original(source, 4);
    KelBinary copy(original);
    KelBinary assigned(10L);
    assigned = original;
    EXPECT_NE(copy.get(), original.get());
    EXPECT_NE(assigned.get(), original.get());
    static_cast<unsigned char*>(original.get())[0] = 9;
    EXPECT_EQ(bytesOf(copy), (std::vector<unsigned char> { 1, 2, 3, 4 }));
    EXPECT_EQ(bytesOf(assigned), (std::vector<unsigned char> { 1, 2, 3, 4 }));

    void* block = original.get();
    original = original;
    EXPECT_EQ(original.get(), block) << "self-assignment changes nothing";
    EXPECT_EQ(bytesOf(original), (std::vector<unsigned char> { 9, 2, 3, 4 }));
}

TEST(KelBinaryTest, AssigningAnEmptyBlobReleasesTheBlock)
{
    KelBinary blob(10L);
    blob = KelBinary(nullptr, 0);
    EXPECT_EQ(blob.getLength(), 0);
    EXPECT_EQ(blob.get(), nullptr);
}

TEST(KelBinaryTest, SetLengthKeepsLeadingBytesAndZeroFillsGrowth)
{
    struct Case {
        long length;
        std::vector<unsigned char> expected;
    };
    const Case cases[] = {
        { 8, { 1, 2, 3, 4, 0, 0, 0, 0 } },
        { 2, { 1, 2 } },
        { 4, { 1, 2, 3, 4 } },
    };
    for (const Case& c : cases) {
        unsigned char source[] = { 1, 2, 3, 4 };
        KelBinary blob(source, 4);
        blob.setLength(c.length);
        EXPECT_EQ(blob.getLength(), c.length);
        EXPECT_EQ(bytesOf(blob), c.expected) << "length " << c.length;
    }

    unsigned char source[] = { 1, 2, 3, 4 };
    KelBinary blob(source, 4);
    blob.setLength(2);
    blob.setLength(4);
    EXPECT_EQ(bytesOf(blob), (std::vector<unsigned char> { 1, 2, 0, 0 })) << "dropped bytes come back as zeros";
    blob.setLength(0);
    EXPECT_EQ(blob.get(), nullptr);
}

TEST(KelBinaryTest, SetCopiesIntoTheBlock)
{
    unsigned char source[] = { 5, 6, 7, 8, 9 };
    KelBinary blob(3L);
    blob.set(source);
    EXPECT_EQ(bytesOf(blob), (std::vector<unsigned char> { 5, 6, 7 }));
    blob.set(source, 5);
    EXPECT_EQ(bytesOf(blob), (std::vector<unsigned char> { 5, 6, 7, 8, 9 }));

    KelBinary empty;
    empty.set(source);
    EXPECT_EQ(empty.get(), nullptr);
    EXPECT_EQ(empty.getLength(), 0);
}

TEST(Kel32BitArrayTest, IndexZeroIsTheMostSignificantBit)
{
    struct Case {
        short index;
        unsigned long word;
    };
    constexpr Case cases[] = { { 0, 0x80000000ul }, { 5, 1ul << 26 }, { 31, 1ul } };
    for (const Case& c : cases) {
        Kel32BitArray bits;
        bits.set(c.index, true);
        EXPECT_EQ(static_cast<unsigned long>(static_cast<long>(bits)), c.word) << "index " << c.index;
        EXPECT_TRUE(bits.get(c.index));
        bits.set(c.index, false);
        EXPECT_FALSE(bits.test());
    }
    Kel32BitArray top;
    top.set(static_cast<long>(0x80000000ul));
    EXPECT_TRUE(top.get(0));
    EXPECT_FALSE(top.get(31));
}

TEST(Kel32BitArrayTest, IndexesOutsideTheWordAreIgnored)
{
    ReportCapture reports;
    Kel32BitArray bits;
    bits.set(32, true);
    bits.set(-1, true);
    EXPECT_FALSE(bits.test());
    bits.setAll(true);
    EXPECT_FALSE(bits.get(32));
    EXPECT_FALSE(bits.get(-32));
    EXPECT_EQ(reports.all().size(), debugReports(4));
}

TEST(Kel32BitArrayTest, SetReverseReversesTheBitOrder)
{
    struct Case {
        unsigned long word;
        unsigned long reversed;
    };
    constexpr Case cases[] = {
        { 1ul, 0x80000000ul },
        { 0x80000000ul, 1ul },
        { 0x0000000Ful, 0xF0000000ul },
        { 0x12345678ul, 0x1E6A2C48ul },
        { 0ul, 0ul },
    };
    for (const Case& c : cases) {
        Kel32BitArray bits;
        bits.setReverse(static_cast<long>(c.word));
        EXPECT_EQ(static_cast<unsigned long>(static_cast<long>(bits)), c.reversed) << std::hex << c.word;
    }
}

TEST(Kel32BitArrayTest, SetOperations)
{
    Kel32BitArray a;
    Kel32BitArray b;
    a.set(0x0F0Fl);
    b.set(0x00FFl);
    Kel32BitArray result;
    result.bitAnd(a, b);
    EXPECT_EQ(static_cast<long>(result), 0x000Fl);
    result.bitOr(a, b);
    EXPECT_EQ(static_cast<long>(result), 0x0FFFl);
    result.bitAnd(b);
    EXPECT_EQ(static_cast<long>(result), 0x00FFl);
    result.bitOr(a);
    EXPECT_EQ(static_cast<long>(result), 0x0FFFl);

    result.setAll(true);
    EXPECT_EQ(static_cast<long>(result), -1l);
    EXPECT_TRUE(result.get(17));
    result.setAll(false);
    EXPECT_FALSE(result.test());

    Kel32BitArray copy;
    copy = a;
    EXPECT_EQ(static_cast<long>(copy), 0x0F0Fl);
}

} // namespace
