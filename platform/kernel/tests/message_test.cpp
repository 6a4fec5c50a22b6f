/*
 * Formats messages through twFormatMessageArray, which is told how many arguments there are, and
 * FormatMessage, which gets a va_list or a bare array. The helpers formatArray and formatVa set
 * the last error to a marker, format into a local buffer and hand back length, text and last error
 * as an Outcome. Tables of sources run through formatArray with the shared kArguments. Buffer
 * allocation, short buffers and system texts need other buffers or flags, so those tests call the
 * functions directly.
 */
#include <platform/kernel.hpp>

#include <gtest/gtest.h>

#include <cstdarg>
#include <string>

namespace {

const char kWorld[] = "world";
const char kLong[] = "abcdefgh";

// The arguments every case may use, by insert number.
const DWORD_PTR kArguments[] = {
    reinterpret_cast<DWORD_PTR>(kWorld), // %1
    42,                                  // %2
    static_cast<DWORD_PTR>(-7),          // %3
    0xBEEF,                              // %4
    reinterpret_cast<DWORD_PTR>(kLong),  // %5
    'Z',                                 // %6
};
// Six, the upper bound for insert numbers: %6 is the last that can be filled, and a smaller count
// passed by a case hides the later entries.
constexpr DWORD kArgumentCount = sizeof kArguments / sizeof kArguments[0];

// What one call left behind. An empty source and a failure both give length 0 and an empty text,
// so only the error can tell them apart.
struct Outcome {
    DWORD length;
    std::string text;
    DWORD error;
};

Outcome formatArray(const char* source, DWORD count = kArgumentCount, DWORD extraFlags = 0)
{
    // A call that reported a length without writing would show up as the text "unchanged".
    char buffer[256] = "unchanged";
    // The marker proves that the call sets the last error itself: successes are expected to turn
    // it into ERROR_SUCCESS, failures into ERROR_INVALID_PARAMETER.
    SetLastError(0xDEAD);
    DWORD length = twFormatMessageArray(FORMAT_MESSAGE_FROM_STRING | extraFlags, source, 0, 0,
                                        buffer, sizeof buffer, kArguments, count);
    return { length, length ? std::string(buffer) : std::string(), GetLastError() };
}

// No count travels with a va_list, so the caller must pass an argument for every insert number the
// source uses, of the type its conversion reads.
Outcome formatVa(const char* source, ...)
{
    char buffer[256] = "";
    va_list list;
    va_start(list, source);
    SetLastError(0xDEAD);
    DWORD length = FormatMessage(FORMAT_MESSAGE_FROM_STRING, source, 0, 0, buffer, sizeof buffer, &list);
    va_end(list);
    return { length, length ? std::string(buffer) : std::string(), GetLastError() };
}

} // namespace

// An insert without a !format! is read as a string pointer, so numbers need one. Conversions work
// on 32 bits although the slots are DWORD_PTR: -7 under %3!u! gives 4294967296 - 7 = 4294967289.
// Outside inserts, %0 ends the text, %n breaks the line, a percent before another character is
// dropped, and a lone one at the end stays.
TEST(FormatMessage, FillsInsertsFromAnArgumentArray)
{
    struct Case {
        const char* source;
        const char* expected;
    };
    const Case cases[] = {
        { "Hello, %1.", "Hello, world." },
        { "Hello, %1!s!.", "Hello, world." },
        { "%2!d! and %3!d!", "42 and -7" },
        { "%3!u!", "4294967289" },
        { "%4!x! %4!X! %4!#x! %4!lx!", "beef BEEF 0xbeef beef" },
        { "%2!o!", "52" },
        { "[%2!5d!] [%2!-5d!] [%2!05d!]", "[   42] [42   ] [00042]" },
        { "[%5!.3s!] [%5!10.2s!] [%1!-7s!]", "[abc] [        ab] [world  ]" },
        { "%6!c!", "Z" },
        { "%2!+d! %2!hd!", "+42 42" },
        { "%1%1 twice", "worldworld twice" },
        { "%2!d!%1", "42world" },
        { "100%% sure", "100% sure" },
        { "line%nnext", "line\nnext" },
        { "as is\nkept", "as is\nkept" },
        { "stop here%0 not shown", "stop here" },
        { "%. %! %x", ". ! x" },
        { "trailing %", "trailing %" },
        { "", "" },
    };
    for (const Case& c : cases) {
        Outcome outcome = formatArray(c.source);
        EXPECT_EQ(outcome.text, c.expected) << c.source;
        EXPECT_EQ(outcome.length, std::string(c.expected).size()) << c.source;
        // The empty source rightly yields length 0, and its last error is left unchecked.
        if (outcome.length) {
            EXPECT_EQ(outcome.error, ERROR_SUCCESS) << c.source;
        }
    }
}

// One bad insert fails the whole call, whatever plain text surrounds it. "%10th" is read as insert
// 10, beyond the six given, and not as insert 1 followed by "0th".
TEST(FormatMessage, BadOrMissingInsertsFail)
{
    struct Case {
        const char* source;
        // The count the formatter is told, not the real size of kArguments: with 2, %3 must fail
        // although its slot exists.
        DWORD count;
    };
    const Case cases[] = {
        { "%3 needs three", 2 },
        { "%10th", kArgumentCount },
        { "%1 with none", 0 },
        { "%1!s unterminated", kArgumentCount },
        { "%2!n!", kArgumentCount },    // would write through the argument
        { "%2!*d!", kArgumentCount },   // would take a second argument
        { "%2!lld!", kArgumentCount },  // would read two words
        { "%2!f!", kArgumentCount },    // not a word conversion
        { "%1!ls!", kArgumentCount },   // wide texts are not inserted
        { "%2!99999d!", kArgumentCount },
    };
    for (const Case& c : cases) {
        Outcome outcome = formatArray(c.source, c.count);
        EXPECT_EQ(outcome.length, 0u) << c.source;
        EXPECT_EQ(outcome.error, ERROR_INVALID_PARAMETER) << c.source;
    }
}

TEST(FormatMessage, IgnoreInsertsCopiesTheTextAsItIs)
{
    // With a count of 0 each of these inserts would be an error if it were parsed, so success
    // shows that the percent signs are not interpreted at all.
    const char* texts[] = { "%1!s! and %2 stay", "100%% and %n and %0 stay", "%99" };
    for (const char* text : texts) {
        Outcome outcome = formatArray(text, 0, FORMAT_MESSAGE_IGNORE_INSERTS);
        EXPECT_EQ(outcome.text, text);
        EXPECT_EQ(outcome.length, std::string(text).size());
    }
    char buffer[64];
    // A null argument list is fine here because no insert is fetched. The 5 counts the characters
    // without the terminator.
    EXPECT_EQ(FormatMessage(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_IGNORE_INSERTS, "%1 %2", 0,
                            0, buffer, sizeof buffer, nullptr),
              5u);
    EXPECT_STREQ(buffer, "%1 %2");
}

TEST(FormatMessage, TakesAVaListOrAPlainArgumentArray)
{
    // The source asks for %2 first, while a va_list can only be walked forward, so the first
    // argument has to be passed over and still be there for %1.
    Outcome outcome = formatVa("%2!d! %1!s! %3!x!", "one", 2, 0xABu);
    EXPECT_EQ(outcome.text, "2 one ab");
    EXPECT_EQ(outcome.length, 8u);

    // Inserts taken out of order and twice still find their own argument.
    EXPECT_EQ(formatVa("%3!d!%1!d!%3!d!", 1, 2, 3).text, "313");

    char buffer[64];
    // FORMAT_MESSAGE_ARGUMENT_ARRAY changes the meaning of the last parameter to a pointer to
    // DWORD_PTR values, hence the casts. No count goes with it, so the inserts must stay within
    // kArguments.
    EXPECT_EQ(FormatMessage(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ARGUMENT_ARRAY,
                            "%1: %2!d!", 0, 0, buffer, sizeof buffer,
                            reinterpret_cast<va_list*>(const_cast<DWORD_PTR*>(kArguments))),
              9u);
    EXPECT_STREQ(buffer, "world: 42");
}

TEST(FormatMessage, AllocatesOrReportsAShortBuffer)
{
    char* block = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the buffer parameter is the address of a pointer that
    // receives the new block. The caller owns that block and releases it with LocalFree, which
    // returns null on success.
    DWORD length = twFormatMessageArray(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER,
                                        "Hello, %1!s!", 0, 0, reinterpret_cast<LPSTR>(&block), 0,
                                        kArguments, kArgumentCount);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(length, 12u);
    EXPECT_STREQ(block, "Hello, world");
    EXPECT_EQ(LocalFree(block), nullptr);

    // "Hello" needs six bytes with its terminator, one more than there is. The x filling makes
    // sure an empty string afterwards was written by the call.
    char small[5] = "xxxx";
    SetLastError(0);
    EXPECT_EQ(twFormatMessageArray(FORMAT_MESSAGE_FROM_STRING, "Hello", 0, 0, small, sizeof small,
                                   kArguments, kArgumentCount),
              0u);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_STREQ(small, "") << "a short buffer is left empty, never unterminated";
}

TEST(FormatMessage, SystemTextsForErrorCodes)
{
    const DWORD known[] = { ERROR_SUCCESS,          ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND,
                            ERROR_ACCESS_DENIED,    ERROR_INVALID_HANDLE, ERROR_NO_MORE_FILES,
                            ERROR_MOD_NOT_FOUND,    ERROR_PROC_NOT_FOUND, ERROR_ALREADY_EXISTS,
                            ERROR_TOO_MANY_POSTS,   ERROR_NOT_OWNER,      ERROR_INVALID_PARAMETER };
    for (DWORD error : known) {
        char buffer[256];
        DWORD length = FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                     nullptr, error, 0, buffer, sizeof buffer, nullptr);
        // Stops the test on an empty text, since back() below needs at least one character.
        ASSERT_GT(length, 0u) << error;
        std::string text(buffer);
        EXPECT_EQ(text.size(), length);
        EXPECT_EQ(text.back(), '.') << "system texts end without a line break: " << text;
    }
    char buffer[256];
    EXPECT_EQ(FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_FILE_NOT_FOUND, 0, buffer,
                            sizeof buffer, nullptr),
              std::string("The file was not found.").size());
    EXPECT_STREQ(buffer, "The file was not found.");

    SetLastError(0);
    // A code without a system text gives length 0 and its own error, distinct from the one for bad
    // inserts.
    EXPECT_EQ(FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 0x7654321, 0, buffer,
                            sizeof buffer, nullptr),
              0u);
    EXPECT_EQ(GetLastError(), ERROR_MR_MID_NOT_FOUND);
}
