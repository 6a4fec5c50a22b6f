// Windows-1252, code page 437 and UTF-8 to UTF-16.
#include "textcodec.hpp"

#include <array>
#include <cstdint>

namespace twrc {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80-0x9F; the five positions that
// it leaves unassigned keep their own value, as the platform's conversion does.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The upper half of the IBM PC's code page 437, which scripts written on
// Japanese and Korean systems name so that their bytes read the same there.
constexpr std::array<char16_t, 128> kOem437High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

constexpr char16_t kReplacement = 0xFFFD;

// Expects a code point of at most 0x10FFFF that is no surrogate, which appendFromUtf8 checks
// before the call. Above 0xFFFF it writes a surrogate pair.
void appendCodePoint(std::u16string& out, std::uint32_t c)
{
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
        return;
    }
    // The 20 bits left after the subtraction are split ten and ten: U+1F600 becomes 0xF600, giving
    // 0xD83D and then 0xDE00.
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
}

// Decodes one sequence per round. A rejected one yields a single U+FFFD and moves on by one byte
// only, so the bytes after a bad lead are read afresh: E2 41 gives U+FFFD and then "A".
void appendFromUtf8(std::u16string& out, std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        // The count of continuation bytes follows from the lead's top bits; -1 marks a byte that
        // can't start a sequence, such as a stray 0x82.
        int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        // The bound is tested before the loop below reads ahead, so a sequence cut off by the end
        // of the text is never read past it.
        if (extra < 0 || i + extra >= bytes.size()) {
            out += kReplacement;
            ++i;
            continue;
        }
        // The mask keeps the lead's payload: 0x1F, 0x0F or 0x07 for one, two or three further
        // bytes. E2 82 AC starts as 2, grows to 0x82 and ends as 0x20AC.
        std::uint32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            c = (c << 6) | (next & 0x3F);
        }
        if (!valid || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) {
            out += kReplacement;
            ++i;
            continue;
        }
        appendCodePoint(out, c);
        i += extra + 1;
    }
}

} // namespace

// A number other than 65001 and 437 selects Windows-1252 without an error.
CodePage codePageFromNumber(long number)
{
    return number == 65001 ? CodePage::Utf8 : number == 437 ? CodePage::Oem437 : CodePage::Windows1252;
}

void appendWide(std::u16string& out, std::string_view bytes, CodePage codePage)
{
    if (codePage == CodePage::Utf8) {
        appendFromUtf8(out, bytes);
        return;
    }
    for (char byte : bytes) {
        // Where char is signed, a byte from 0x80 up would be negative and give a wrong table
        // index, hence the cast.
        const auto b = static_cast<unsigned char>(byte);
        if (codePage == CodePage::Oem437) {
            out += b >= 0x80 ? kOem437High[b - 0x80] : static_cast<char16_t>(b);
            continue;
        }
        // Only 0x80-0x9F goes through the table: 0x80 becomes 0x20AC, while 0xE9 stays 0x00E9.
        out += (b >= 0x80 && b < 0xA0) ? kWindows1252High[b - 0x80] : static_cast<char16_t>(b);
    }
}

std::u16string toWide(std::string_view bytes, CodePage codePage)
{
    std::u16string out;
    appendWide(out, bytes, codePage);
    return out;
}

// Shifts fix the byte order whatever the host's: 0x20AC is stored as AC 20. No terminator is
// added, so callers that need one supply it.
void appendUtf16le(std::string& out, std::u16string_view text)
{
    for (char16_t unit : text) {
        out += static_cast<char>(unit & 0xFF);
        out += static_cast<char>(unit >> 8);
    }
}

} // namespace twrc
