// The memory helpers: the zero-filling resize in all its cases, overlapping
// moves, and lengths of 0 or less touching nothing.
#include "smalloc.hpp"

#include "reportcapture.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

std::vector<unsigned char> bytesOf(const void* p, unsigned int n)
{
    auto* first = static_cast<const unsigned char*>(p);
    return { first, first + n };
}

TEST(KelSreallocTest, ResizesKeepingCommonBytesAndZeroingGrowth)
{
    struct Case {
        unsigned int oldSize;
        unsigned int newSize;
        std::vector<unsigned char> expected;
    };
    const Case cases[] = {
        { 4, 8, { 1, 2, 3, 4, 0, 0, 0, 0 } },
        { 4, 2, { 1, 2 } },
        { 4, 4, { 1, 2, 3, 4 } },
    };
    for (const Case& c : cases) {
        // The block comes from std::malloc because the resized one is given to std::free below.
        auto* block = static_cast<unsigned char*>(std::malloc(c.oldSize));
        // The bytes 1, 2, 3, 4 hold no zero, so kept bytes cannot be mistaken for zeroed growth.
        for (unsigned int i = 0; i < c.oldSize; ++i)
            block[i] = static_cast<unsigned char>(i + 1);
        // The new size comes before the old one. The old pointer must not be read through
        // afterwards, as the block may have moved.
        void* resized = kel_srealloc(block, c.newSize, c.oldSize);
        ASSERT_NE(resized, nullptr);
        EXPECT_EQ(bytesOf(resized, c.newSize), c.expected) << c.oldSize << " -> " << c.newSize;
        if (c.newSize == c.oldSize) {
            EXPECT_EQ(resized, block) << "an unchanged size keeps the block";
        }
        std::free(resized);
    }
}

TEST(KelSreallocTest, NullBlockGivesZeroBytesAndSizeZeroFrees)
{
    void* fresh = kel_srealloc(nullptr, 4, 0);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(bytesOf(fresh, 4), (std::vector<unsigned char>(4, 0)));
    // Size zero releases the block, so no std::free follows for it.
    EXPECT_EQ(kel_srealloc(fresh, 0, 4), nullptr);

    // Equal sizes keep the block as it is, which for a null block would give null back; this case
    // must allocate all the same.
    void* stated = kel_srealloc(nullptr, 4, 4);
    ASSERT_NE(stated, nullptr) << "a null block yields memory whatever old size it is given";
    EXPECT_EQ(bytesOf(stated, 4), (std::vector<unsigned char>(4, 0)));
    std::free(stated);
}

TEST(KelMemTest, MoveHandlesOverlapAndCompareOrders)
{
    char text[] = "abcdef";
    // A plain forward byte copy would spread the first letter and give "aaaaaf".
    EXPECT_EQ(kel_memmove(text + 1, text, 4), text + 1);
    EXPECT_STREQ(text, "aabcdf");

    // Only three bytes are copied in; the zeroed fourth ends the string for the comparison below.
    char copy[4] = {};
    EXPECT_EQ(kel_memcpy(copy, "xyz", 3), copy);
    EXPECT_STREQ(copy, "xyz");
    EXPECT_LT(kel_memcmp("abc", "abd", 3), 0);
    EXPECT_GT(kel_memcmp("abd", "abc", 3), 0);
    EXPECT_EQ(kel_memcmp("abc", "abd", 2), 0);

    char filled[4] = { 1, 1, 1, 1 };
    EXPECT_EQ(kel_memset(filled, 7, 3), filled);
    // The last byte keeps its 1, which shows that the fill stops after three.
    EXPECT_EQ(bytesOf(filled, 4), (std::vector<unsigned char> { 7, 7, 7, 1 }));
}

TEST(KelMemTest, NonPositiveLengthsTouchNothing)
{
    ReportCapture reports;
    char text[] = "abc";
    for (long n : { 0L, -1L, -100000L }) {
        kel_memset(text, 'x', n);
        kel_memmove(text, "zzz", n);
        kel_memcpy(text, "zzz", n);
        // The letters differ, so a 0 here means that neither was compared.
        EXPECT_EQ(kel_memcmp("a", "b", n), 0);
    }
    EXPECT_STREQ(text, "abc");
    // Four calls at each of the two negative lengths make 8; the length 0 adds none.
    EXPECT_EQ(reports.all().size(), debugReports(8)) << "each negative length is reported";
}

} // namespace
