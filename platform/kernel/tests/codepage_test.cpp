// The 8-bit code page (Windows-1252) and wide text: the mapping, lossless
// bytes, replacement of what it cannot hold, and buffer sizes.
#include <platform/codepage.hpp>
#include <platform/kernel.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>

TEST(CodePage, MapsBytesToTheirCharacters)
{
    struct Case {
        unsigned char byte;
        char16_t wide;
    };
    // ASCII and 0xA0 to 0xFF keep their number, while most of 0x80 to 0x9F move, as 0x80 does to
    // 0x20AC. Windows-1252 assigns nothing to 0x81 and 0x9D; they keep their number too, so no
    // byte is lost.
    const std::vector<Case> cases = {
        { 'A', u'A' }, { 0x00, 0x0000 }, { 0x7F, 0x007F }, { 0x80, 0x20AC }, { 0x85, 0x2026 },
        { 0x8A, 0x0160 }, { 0x93, 0x201C }, { 0x9F, 0x0178 }, { 0x81, 0x0081 }, { 0x9D, 0x009D },
        { 0xA0, 0x00A0 }, { 0xE9, 0x00E9 }, { 0xFF, 0x00FF },
    };
    for (const Case& c : cases) {
        // Built by count, the string has length 1 even for byte 0x00, which a C string would take
        // for its end.
        std::string one(1, static_cast<char>(c.byte));
        EXPECT_EQ(twWideFromAnsi(one), std::u16string(1, c.wide)) << int(c.byte);
        EXPECT_EQ(twAnsiFromWide(std::u16string(1, c.wide)), one) << int(c.byte);
    }
}

TEST(CodePage, EveryByteSurvivesARoundTrip)
{
    std::string bytes;
    // Zero is left out because the source is passed with length -1 and would end there. The 255
    // bytes and the terminator make 256, just the size of both arrays.
    for (int b = 1; b < 256; ++b)
        bytes.push_back(static_cast<char>(b));
    WCHAR wide[256];
    ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, bytes.c_str(), -1, wide, 256), 256);
    char back[256];
    // Starts as TRUE, so the check below passes only if the call itself clears it.
    BOOL replaced = TRUE;
    ASSERT_EQ(WideCharToMultiByte(1252, 0, wide, -1, back, 256, nullptr, &replaced), 256);
    EXPECT_FALSE(replaced);
    EXPECT_EQ(std::string(back), bytes);
}

TEST(CodePage, ReplacesWhatItCannotHold)
{
    struct Case {
        std::u16string wide;
        const char* defaultChar;
        std::string expected;
    };
    // Each text holds something the page lacks. U+1F600 is two UTF-16 units but gives one '?'.
    // U+0080 has no byte, since 0x80 stands for U+20AC, so it becomes the given '#'.
    const std::vector<Case> cases = {
        { u"A\u0100B", nullptr, "A?B" },           // no look-alike 'A'
        { u"x\U0001F600y", nullptr, "x?y" },       // one replacement per character
        { u"\u0080\u4E2D", "#", "##" },
        { std::u16string(1, char16_t(0xD800)) + u"z", nullptr, "?z" },  // a lone surrogate
    };
    for (const Case& c : cases) {
        char out[16] = {};
        BOOL replaced = FALSE;
        // With an explicit source length no terminator is converted or counted, so the result is
        // cut to the returned length before comparing.
        int length = WideCharToMultiByte(CP_ACP, 0, c.wide.data(), int(c.wide.size()), out, sizeof out,
                                         c.defaultChar, &replaced);
        EXPECT_EQ(std::string(out, length), c.expected);
        EXPECT_TRUE(replaced);
    }
}

TEST(CodePage, SizesAndFailures)
{
    // A null buffer of size 0 asks for the size only. Length -1 counts the terminator, so "abc"
    // needs 4; length 3 needs 3.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, nullptr, 0), 4) << "with the terminator";
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 3, nullptr, 0), 3);
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"abc", -1, nullptr, 0, nullptr, nullptr), 4);

    WCHAR wide[2];
    char narrow[2];
    struct Failure {
        const char* what;
        std::function<int()> call;
        DWORD error;
    };
    // Rows with a bad code page or a null source also pass a length of 3 for a buffer of 2, so
    // they show that bad arguments are reported before a lack of room.
    const std::vector<Failure> failures = {
        { "wide buffer too small", [&] { return MultiByteToWideChar(CP_ACP, 0, "abc", -1, wide, 2); },
          ERROR_INSUFFICIENT_BUFFER },
        { "narrow buffer too small",
          [&] { return WideCharToMultiByte(CP_ACP, 0, u"abc", 3, narrow, 2, nullptr, nullptr); },
          ERROR_INSUFFICIENT_BUFFER },
        { "unknown code page", [&] { return MultiByteToWideChar(65001, 0, "abc", 3, wide, 2); },
          ERROR_INVALID_PARAMETER },
        { "no source", [&] { return MultiByteToWideChar(CP_ACP, 0, nullptr, 3, wide, 2); },
          ERROR_INVALID_PARAMETER },
        { "empty source", [&] { return WideCharToMultiByte(CP_ACP, 0, u"a", 0, narrow, 2, nullptr, nullptr); },
          ERROR_INVALID_PARAMETER },
    };
    for (const Failure& f : failures) {
        SetLastError(0);
        EXPECT_EQ(f.call(), 0) << f.what;
        EXPECT_EQ(GetLastError(), f.error) << f.what;
    }
}
