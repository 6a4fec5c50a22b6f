// Windows-1252 and UTF-8 to UTF-16.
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

constexpr char16_t kReplacement = 0xFFFD;

void appendCodePoint(std::u16string& out, std::uint32_t c)
{
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
        return;
    }
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
}

void appendFromUtf8(std::u16string& out, std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + extra >= bytes.size()) {
            out += kReplacement;
            ++i;
            continue;
        }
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

CodePage codePageFromNumber(long number)
{
    return number == 65001 ? CodePage::Utf8 : CodePage::Windows1252;
}

void appendWide(std::u16string& out, std::string_view bytes, CodePage codePage)
{
    if (codePage == CodePage::Utf8) {
        appendFromUtf8(out, bytes);
        return;
    }
    for (char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        out += (b >= 0x80 && b < 0xA0) ? kWindows1252High[b - 0x80] : static_cast<char16_t>(b);
    }
}

std::u16string toWide(std::string_view bytes, CodePage codePage)
{
    std::u16string out;
    appendWide(out, bytes, codePage);
    return out;
}

void appendUtf16le(std::string& out, std::u16string_view text)
{
    for (char16_t unit : text) {
        out += static_cast<char>(unit & 0xFF);
        out += static_cast<char>(unit >> 8);
    }
}

} // namespace twrc
