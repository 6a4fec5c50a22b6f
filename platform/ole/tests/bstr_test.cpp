// BSTR layout (byte length before the text, a 0 after it), lengths, and
// reallocation from the string's own text.
#include <platform/ole.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Checks the memory layout of BSTRs and how they are allocated, reallocated and freed. bytePrefix
// reads the four bytes in front of the text directly, so the stored length is tested apart from
// SysStringLen. Two tests also compare the count of live strings before and after, so a leak fails
// them.
std::uint32_t bytePrefix(BSTR bstr)
{
    std::uint32_t prefix;
    std::memcpy(&prefix, reinterpret_cast<const char*>(bstr) - 4, 4);
    return prefix;
}

} // namespace

TEST(BStrings, CarryTheirByteLengthBeforeAndAZeroAfterTheText)
{
    struct Case {
        const OLECHAR* text;
        UINT length;
        std::u16string expected;
    };
    const std::vector<Case> cases = {
        { u"abc", 3, u"abc" },
        { u"", 0, u"" },
        { u"a\0b", 3, std::u16string(u"a\0b", 3) },  // inner zeros are text
        { u"abcdef", 2, u"ab" },
        { nullptr, 4, std::u16string(4, u'\0') },
    };
    long live = twLiveBStrings();
    for (const Case& c : cases) {
        BSTR bstr = SysAllocStringLen(c.text, c.length);
        ASSERT_NE(bstr, nullptr);
        // The prefix counts bytes and SysStringLen counts two-byte characters: "abc" has 6 and 3.
        EXPECT_EQ(bytePrefix(bstr), 2 * c.length);
        EXPECT_EQ(SysStringLen(bstr), c.length);
        EXPECT_EQ(std::u16string(bstr, c.length), c.expected);
        EXPECT_EQ(bstr[c.length], u'\0');
        SysFreeString(bstr);
    }
    BSTR counted = SysAllocString(u"h\u00e9llo");
    EXPECT_EQ(SysStringLen(counted), 5u);
    EXPECT_EQ(bytePrefix(counted), 10u);
    SysFreeString(counted);
    EXPECT_EQ(twLiveBStrings(), live);
}

TEST(BStrings, NullAndImpossibleStrings)
{
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr);
    // The text alone would take 4294967294 bytes, leaving no room in 32 bits for prefix and
    // terminator.
    EXPECT_EQ(SysAllocStringLen(nullptr, 0x7FFFFFFF), nullptr) << "byte length beyond 32 bits";
}

TEST(BStrings, ReallocateFromTheirOwnText)
{
    long live = twLiveBStrings();
    BSTR bstr = SysAllocString(u"hello world");
    // The source lies inside the string being replaced, so it must be copied before the old string
    // is freed.
    ASSERT_TRUE(SysReAllocString(&bstr, bstr + 6));
    EXPECT_EQ(std::u16string(bstr, SysStringLen(bstr)), u"world");
    ASSERT_TRUE(SysReAllocString(&bstr, nullptr));
    EXPECT_EQ(bstr, nullptr);
    EXPECT_FALSE(SysReAllocString(nullptr, u"x"));
    EXPECT_EQ(twLiveBStrings(), live);
}
