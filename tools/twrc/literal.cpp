// Reading of escapes in quoted strings.
#include "literal.hpp"

#include <array>
#include <cctype>

namespace twrc {

namespace {

// Turns the raw text of a quoted token into bytes or wide units. Both readers walk the text with
// an index and hand each escape to readEscape, which moves the index past it. They differ in when
// the code page comes in: a plain string becomes bytes first and is converted whole, while in an L
// string the runs between escapes are converted one by one.
struct SimpleEscape {
    char letter;
    char value;
};

constexpr std::array<SimpleEscape, 11> kSimpleEscapes = { {
    { 'n', '\n' }, { 't', '\t' }, { 'r', '\r' }, { 'a', '\a' }, { 'b', '\b' }, { 'f', '\f' },
    { 'v', '\v' }, { '\\', '\\' }, { '"', '"' }, { '\'', '\'' }, { '?', '?' },
} };

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads the escape that starts after the backslash at text[at] and answers its
// value; `at` is left after it. Wide strings allow values up to 0xFFFF.
std::uint32_t readEscape(const std::string& text, std::size_t& at, bool wide, const Position& where)
{
    const char letter = text[at++];
    for (const SimpleEscape& escape : kSimpleEscapes) {
        if (escape.letter == letter)
            return static_cast<unsigned char>(escape.value);
    }
    std::uint32_t value = 0;
    int digits = 0;
    if (letter == 'x') {
        // The limit decides where the escape ends: "\x41B" is the byte 0x41 and a B, L"\x41B" the
        // one unit 0x041B.
        const int maxDigits = wide ? 4 : 2;
        while (digits < maxDigits && at < text.size() && hexValue(text[at]) >= 0) {
            value = value * 16 + hexValue(text[at++]);
            ++digits;
        }
        if (digits == 0)
            fail(where, "bad escape '\\x' (no hex digits)");
        return value;
    }
    if (letter >= '0' && letter <= '7') {
        value = letter - '0';
        digits = 1;
        while (digits < 3 && at < text.size() && text[at] >= '0' && text[at] <= '7') {
            value = value * 8 + (text[at++] - '0');
            ++digits;
        }
        // Three octal digits reach \777, which is 511; a byte holds no more than \377.
        if (!wide && value > 0xFF)
            fail(where, "bad escape: octal value out of range");
        return value;
    }
    fail(where, std::string("bad escape '\\") + letter + "'");
}

} // namespace

std::string narrowBytes(const Token& token, const Position& where)
{
    std::string out;
    const std::string& text = token.text;
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at++];
        if (c != '\\') {
            out += c;
            continue;
        }
        out += static_cast<char>(readEscape(text, at, false, where));
    }
    return out;
}

std::u16string wideText(const Token& token, CodePage codePage, const Position& where)
{
    if (!token.isLong)
        return toWide(narrowBytes(token, where), codePage);

    // Plain runs are read in the code page; an escape is one wide unit.
    std::u16string out;
    const std::string& text = token.text;
    std::size_t at = 0;
    std::size_t runStart = 0;
    while (at < text.size()) {
        if (text[at] != '\\') {
            ++at;
            continue;
        }
        // L"ab\nc" gives the run ab, the unit 0x000A, then the run c. The escape bypasses the code
        // page, and its value fits a unit: four hex digits or three octal ones at most.
        appendWide(out, std::string_view(text).substr(runStart, at - runStart), codePage);
        ++at;
        out += static_cast<char16_t>(readEscape(text, at, true, where));
        runStart = at;
    }
    // Without this the text after the last escape, or a whole text without one, would be lost.
    appendWide(out, std::string_view(text).substr(runStart), codePage);
    return out;
}

} // namespace twrc
