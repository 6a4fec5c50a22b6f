// The block allocator: block sizes, where pieces land, what memoryUsed
// counts, and the refusal of pieces that do not fit in a block.
#include "gom.hpp"

#include "reportcapture.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <new>

namespace {

unsigned char* bytes(void* p)
{
    return static_cast<unsigned char*>(p);
}

TEST(KelGomTest, BlockSizeIsRoundedUpToWholeKilobytes)
{
    struct Case {
        unsigned int requested;
        unsigned int blockSize;
    };
    constexpr Case cases[] = { { 0, 1024 }, { 1, 1024 }, { 1024, 1024 }, { 1025, 2048 }, { 4096, 4096 } };
    for (const Case& c : cases) {
        KelGom gom(c.requested);
        // One byte then a whole block: the second piece only fits in a new
        // block exactly when the block has the expected size.
        gom.alloc(1);
        gom.alloc(c.blockSize);
        EXPECT_EQ(gom.memoryUsed(), 2 * static_cast<long>(c.blockSize)) << "requested " << c.requested;
    }
    KelGom byDefault;
    byDefault.alloc(1);
    byDefault.alloc(4096);
    EXPECT_EQ(byDefault.memoryUsed(), 2L * 4096);
}

TEST(KelGomTest, PiecesAreContiguousAndZeroFilled)
{
    KelGom gom(1024);
    EXPECT_EQ(gom.memoryUsed(), 0);
    unsigned char* first = bytes(gom.alloc(10));
    unsigned char* second = bytes(gom.alloc(10));
    EXPECT_EQ(second - first, 10);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(first[i], 0) << "byte " << i;
    EXPECT_EQ(gom.memoryUsed(), 20);
}

TEST(KelGomTest, ShortTailStartsANewBlockAndCountsAsUsed)
{
    KelGom gom(1024);
    unsigned char* first = bytes(gom.alloc(1000));
    unsigned char* second = bytes(gom.alloc(100));
    EXPECT_NE(second, first + 1000);
    EXPECT_EQ(gom.memoryUsed(), 1124);
    std::memset(second, 0xAB, 100);
    EXPECT_EQ(first[999], 0) << "pieces of different blocks do not overlap";
}

TEST(KelGomTest, AllocWithSourceCopiesAndFreeMarksTheFirstByte)
{
    KelGom gom;
    char source[] = "abcdef";
    char* piece = static_cast<char*>(gom.alloc(sizeof source, source));
    EXPECT_STREQ(piece, "abcdef");
    gom.free(piece);
    EXPECT_EQ(bytes(piece)[0], 0xFF);
    EXPECT_EQ(piece[1], 'b');
    EXPECT_EQ(gom.memoryUsed(), static_cast<long>(sizeof source));
}

TEST(KelGomTest, PiecesLargerThanABlockAreRefused)
{
    struct Case {
        unsigned int blockSize;
        unsigned int request;
        const char* condition;
        const char* detail;
    };
    const Case cases[] = {
        { 1024, 1025, "nBytes <= bufferSize", "nBytes=1025,bufferSize=1024" },
        { 65536, 64000, "nBytes < 64000L", "nBytes=64000" },
    };
    for (const Case& c : cases) {
        KelGom gom(c.blockSize);
        ReportCapture reports;
        EXPECT_THROW(gom.alloc(c.request), std::bad_alloc);
        ASSERT_EQ(reports.all().size(), debugReports(1));
        if (kDebugFlavour) {
            EXPECT_EQ(reports.all()[0].condition, c.condition);
            EXPECT_EQ(reports.all()[0].detail, c.detail);
        }
        EXPECT_EQ(gom.memoryUsed(), 0) << "a refused piece takes nothing";
    }
}

} // namespace
