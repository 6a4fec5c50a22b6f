// Bit arrays and bit grids: the bit order the table formats store, growth,
// insertion and deletion, the bytewise operations and padding, and the grid's
// rows and columns.
#include "bitarray.hpp"
#include "keldata.hpp"
#include "table.hpp"

#include "reportcapture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string bits(const KelBitArray& a)
{
    std::string out;
    for (long i = 0; i < a.getLength(); ++i)
        out += a.get(i) ? '1' : '0';
    return out;
}

KelBitArray fromString(const std::string& text)
{
    KelBitArray a(static_cast<long>(text.size()));
    for (std::size_t i = 0; i < text.size(); ++i)
        a.set(static_cast<long>(i), text[i] == '1');
    return a;
}

const unsigned char* bytes(const KelBitArray& a)
{
    return static_cast<const unsigned char*>(a.data());
}

TEST(BitArray, LengthIsAtLeastOneBit)
{
    struct Case {
        long requested, length, bytes;
    } cases[] = { { 0, 1, 1 }, { -5, 1, 1 }, { 8, 8, 1 }, { 9, 9, 2 }, { 17, 17, 3 } };
    for (const Case& c : cases) {
        KelBitArray a(c.requested);
        EXPECT_EQ(a.getLength(), c.length) << c.requested;
        EXPECT_EQ(a.byteLength(), c.bytes) << c.requested;
        KelBitArray b(4);
        b.setLength(c.requested);
        EXPECT_EQ(b.getLength(), c.length) << c.requested;
    }
    EXPECT_EQ(KelBitArray().getLength(), 8);
}

TEST(BitArray, FirstBitOfEachByteIsItsMostSignificant)
{
    KelBitArray a(10);
    a.set(0, true);
    a.set(9, true);
    EXPECT_EQ(bytes(a)[0], 0x80);
    EXPECT_EQ(bytes(a)[1], 0x40);
    const unsigned char raw[] = { 0x01, 0x80 };
    EXPECT_EQ(bits(KelBitArray(raw, 9)), "000000011");
}

TEST(BitArray, SetPastTheEndGrowsWithClearBits)
{
    KelBitArray a(8);
    a.setAll(true);
    a.set(20, true);
    EXPECT_EQ(a.getLength(), 21);
    EXPECT_EQ(bits(a), "111111110000000000001");
}

TEST(BitArray, GrowingOverSetPaddingKeepsNewBitsClear)
{
    KelBitArray a(3);
    a.setAll(true);
    a.set(6, false);
    EXPECT_EQ(bits(a), "1110000") << "padding set by setAll must not surface as bits";
}

TEST(BitArray, InsertAndDelete)
{
    KelBitArray a = fromString("1011");
    a.del(1);
    EXPECT_EQ(bits(a), "111");
    a.insert(0, false);
    EXPECT_EQ(bits(a), "0111");
    a.insert(4, true);
    EXPECT_EQ(bits(a), "01111");

    KelBitArray one(1);
    one.set(0, true);
    one.del(0);
    EXPECT_EQ(one.getLength(), 1);
}

TEST(BitArray, BytewiseOperations)
{
    struct Case {
        const char* name;
        void (*op)(KelBitArray& out, KelBitArray& a, KelBitArray& b);
        const char* expected;
    } cases[] = {
        { "and", [](KelBitArray& o, KelBitArray& a, KelBitArray& b) { o.bitAND(&a, &b); }, "1000" },
        { "or", [](KelBitArray& o, KelBitArray& a, KelBitArray& b) { o.bitOR(&a, &b); }, "1110" },
        { "xor", [](KelBitArray& o, KelBitArray& a, KelBitArray& b) { o.bitXOR(&a, &b); }, "0110" },
        { "not", [](KelBitArray& o, KelBitArray& a, KelBitArray&) { o.bitNOT(&a); }, "0011" },
        { "and in place", [](KelBitArray& o, KelBitArray& a, KelBitArray& b) { o = a; o.bitAND(&b); }, "1000" },
        { "not in place", [](KelBitArray& o, KelBitArray& a, KelBitArray&) { o = a; o.bitNOT(); }, "0011" },
    };
    for (const Case& c : cases) {
        KelBitArray a = fromString("1100");
        KelBitArray b = fromString("1010");
        KelBitArray out(4);
        c.op(out, a, b);
        EXPECT_EQ(bits(out), c.expected) << c.name;
    }
}

TEST(BitArray, TestArrayIgnoresPadding)
{
    KelBitArray a(3);
    a.setAll(true);
    for (long i = 0; i < 3; ++i)
        a.set(i, false);
    EXPECT_FALSE(a.testArray());
    a.set(2, true);
    EXPECT_TRUE(a.testArray());
    KelBitArray wide(20);
    wide.set(3, true);
    EXPECT_TRUE(wide.testArray());
}

TEST(BitArray, CopiesAreIndependent)
{
    KelBitArray a = fromString("10110");
    KelBitArray copy(a);
    copy.set(0, false);
    EXPECT_EQ(bits(a), "10110");
    a = a;
    EXPECT_EQ(bits(a), "10110");
    KelBitArray* heap = new KelBitArray(a);
    EXPECT_EQ(bits(*heap), "10110");
    delete heap;
}

// A table owns the bit arrays it holds: a copy of the table has arrays of its
// own, and destroying either frees only its own (the sanitizer run shows a
// leak or a double free).
TEST(BitArray, TablesOwnTheBitArraysTheyHold)
{
    const KelAtom key("bits");
    KelTable original;
    original.set(key, KelData(new KelBitArray(fromString("1011"))));
    auto* held = static_cast<KelBitArray*>(original.get(key).getPtr());
    {
        KelTable copy(original);
        auto* copied = static_cast<KelBitArray*>(copy.get(key).getPtr());
        ASSERT_NE(copied, nullptr);
        EXPECT_NE(copied, held);
        copied->set(0, false);
        EXPECT_EQ(bits(*copied), "0011");
    }
    EXPECT_EQ(bits(*held), "1011");

    KelData deep = original.get(key).deepCopy();
    EXPECT_NE(deep.getPtr(), held);
    deep.deepDelete();
    EXPECT_TRUE(deep.isNull());
}

TEST(BitGrid, RowsAndColumns)
{
    Kel2dBitArray grid;
    EXPECT_EQ(grid.addCol(), 0);
    EXPECT_EQ(grid.getWidth(), 1);
    EXPECT_EQ(grid.getHeight(), 0);
    EXPECT_EQ(grid.addRow(), 0);
    EXPECT_EQ(grid.getRow(0).getLength(), 1);
    EXPECT_EQ(grid.addCol(), 1);
    EXPECT_EQ(grid.addRow(), 1);
    EXPECT_EQ(grid.getHeight(), 2);
    grid.set(0, 1, true);
    grid.set(1, 0, true);
    EXPECT_EQ(bits(grid.getRow(0)), "01");
    EXPECT_EQ(bits(grid.getRow(1)), "10");
    grid.delCol(0);
    EXPECT_EQ(grid.getWidth(), 1);
    EXPECT_TRUE(grid.get(0, 0));
    EXPECT_FALSE(grid.get(1, 0));
    grid.delRow(0);
    EXPECT_EQ(grid.getHeight(), 1);
    EXPECT_FALSE(grid.get(0, 0));
}

// Made with new and deleted as a grid, its rows go with it; the leak checker
// of the sanitizer build sees any left.
TEST(BitGrid, AGridDeletedAsAGridFreesItsRows)
{
    auto* grid = new Kel2dBitArray;
    grid->addCol();
    grid->addRow();
    grid->addRow();
    grid->set(1, 0, true);
    EXPECT_TRUE(grid->get(1, 0));
    delete grid;
}

} // namespace
