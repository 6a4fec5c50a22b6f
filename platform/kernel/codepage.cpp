// Conversion between the 8-bit code page and wide text. The 8-bit code page is
// Windows-1252: Latin-1 with typographic characters in 0x80-0x9F. Its five
// unassigned bytes pass through as the matching control characters, so every
// byte survives a round trip.
#include <platform/codepage.hpp>
#include <platform/kernel.hpp>

#include <array>
#include <cstring>

namespace {

// The wide characters of bytes 0x80-0x9F.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Total over all 256 bytes, so the callers need no failure path and one byte makes exactly one
// wide character.
char16_t wideOf(unsigned char byte)
{
    // Byte 0x80 takes entry 0, U+20AC; byte 0x9F takes entry 31, U+0178.
    if (byte >= 0x80 && byte < 0xA0)
        return kHighControls[byte - 0x80];
    return byte;
}

// Answers false when the code page has no byte for the character.
bool byteOf(char16_t wide, unsigned char& byte)
{
    // Here byte and character share a number. U+0080 to U+009F are left to the table, because only
    // the five listed there have a byte: U+0081 maps back to 0x81, while U+0080 has none.
    if (wide < 0x80 || (wide >= 0xA0 && wide <= 0xFF)) {
        byte = static_cast<unsigned char>(wide);
        return true;
    }
    // The entry's index gives the byte back: U+2122 stands at index 25, so it becomes 0x80 + 25 =
    // 0x99.
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == wide) {
            byte = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    }
    return false;
}

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

bool knownCodePage(UINT codePage)
{
    return codePage == CP_ACP || codePage == 1252;
}

// 0 cannot be mistaken for a result, since both conversions refuse an empty source and so count at
// least one character on success.
int fail(DWORD error)
{
    SetLastError(error);
    return 0;
}

// Narrows `source`, calling `put` for each byte; answers the byte count.
template <typename Put>
int narrow(std::u16string_view source, char replacement, bool& replaced, Put put)
{
    // Counts bytes written, not characters read; the two drift apart once a surrogate pair shrinks
    // to one replacement. `replaced` is only ever raised here, so the caller must clear it first.
    int count = 0;
    for (std::size_t i = 0; i < source.size(); ++i) {
        unsigned char byte;
        if (!byteOf(source[i], byte)) {
            byte = static_cast<unsigned char>(replacement);
            replaced = true;
            // One replacement for the pair that makes one character.
            if (isHighSurrogate(source[i]) && i + 1 < source.size() && isLowSurrogate(source[i + 1]))
                ++i;
        }
        put(count, static_cast<char>(byte));
        ++count;
    }
    return count;
}

} // namespace

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR source, int sourceLength,
                        LPWSTR destination, int destinationSize)
{
    if (!knownCodePage(codePage) || !source || sourceLength == 0 || sourceLength < -1
        || destinationSize < 0 || (destinationSize > 0 && !destination))
        return fail(ERROR_INVALID_PARAMETER);
    // With -1 the terminator is converted and counted, so "ab" gives 3. An explicit length is
    // taken as it is, and no terminator is added.
    std::size_t length = sourceLength == -1 ? std::strlen(source) + 1 : std::size_t(sourceLength);
    if (length > 0x7FFFFFFF)
        return fail(ERROR_INVALID_PARAMETER);
    // A size of 0 asks for the room needed and writes nothing.
    if (destinationSize == 0)
        return static_cast<int>(length);
    if (length > std::size_t(destinationSize))
        return fail(ERROR_INSUFFICIENT_BUFFER);
    for (std::size_t i = 0; i < length; ++i)
        destination[i] = wideOf(static_cast<unsigned char>(source[i]));
    return static_cast<int>(length);
}

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR source, int sourceLength,
                        LPSTR destination, int destinationSize, LPCSTR defaultChar,
                        LPBOOL usedDefaultChar)
{
    if (!knownCodePage(codePage) || !source || sourceLength == 0 || sourceLength < -1
        || destinationSize < 0 || (destinationSize > 0 && !destination))
        return fail(ERROR_INVALID_PARAMETER);
    // As in the other direction, -1 takes in the terminator.
    std::u16string_view text = sourceLength == -1
        ? std::u16string_view(source, std::char_traits<char16_t>::length(source) + 1)
        : std::u16string_view(source, std::size_t(sourceLength));
    char replacement = defaultChar && *defaultChar ? *defaultChar : '?';
    bool replaced = false;
    // A dry run with a `put` that stores nothing: the length is known only after pairs are merged,
    // and a short buffer must be refused before it is touched.
    int needed = narrow(text, replacement, replaced, [](int, char) {});
    if (destinationSize != 0) {
        if (needed > destinationSize)
            return fail(ERROR_INSUFFICIENT_BUFFER);
        narrow(text, replacement, replaced, [&](int at, char c) { destination[at] = c; });
    }
    // Reported for a size query too, but left untouched when the call fails.
    if (usedDefaultChar)
        *usedDefaultChar = replaced ? TRUE : FALSE;
    return needed;
}

std::u16string twWideFromAnsi(std::string_view text)
{
    std::u16string wide(text.size(), u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        wide[i] = wideOf(static_cast<unsigned char>(text[i]));
    return wide;
}

// Embedded nulls pass through like other characters. Unmappable ones become '?' and the caller
// isn't told.
std::string twAnsiFromWide(std::u16string_view text)
{
    std::string narrowed;
    // An upper bound, as no character yields more than one byte.
    narrowed.reserve(text.size());
    bool replaced = false;
    narrow(text, '?', replaced, [&](int, char c) { narrowed.push_back(c); });
    return narrowed;
}
