// The 8-bit code pages that a script's texts may be written in, and their
// conversion to the wide (UTF-16) texts of string tables, version information
// and L"" strings. Windows-1252 is the default, as for the framework's own
// texts; "#pragma code_page(65001)" reads the texts as UTF-8, and
// "#pragma code_page(437)" as the IBM PC's code page.
#pragma once

#include <string>
#include <string_view>

namespace twrc {

enum class CodePage { Windows1252, Utf8, Oem437 };

CodePage codePageFromNumber(long number);

// Appends the wide form of `bytes`. Undecodable UTF-8 becomes U+FFFD.
void appendWide(std::u16string& out, std::string_view bytes, CodePage codePage);
std::u16string toWide(std::string_view bytes, CodePage codePage);

// Appends the text as little-endian 16-bit units.
void appendUtf16le(std::string& out, std::u16string_view text);

} // namespace twrc
