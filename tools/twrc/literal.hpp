// The bytes and wide texts that quoted strings of a script stand for. Escapes
// are the C ones: \n \t \r \a \b \f \v \\ \" \' \?, \x with hex digits (two at
// most in "...", four in L"...") and octal \0 to \377. A quoted string is
// exactly what its characters and escapes say: nothing is added at its end.
#pragma once

#include "diagnostics.hpp"
#include "lexer.hpp"
#include "textcodec.hpp"

#include <string>

namespace twrc {

// The bytes of a "..." string, in the script's own code page.
std::string narrowBytes(const Token& token, const Position& where);
// The wide text of a "..." string (read in the code page) or of an L"..." one.
std::u16string wideText(const Token& token, CodePage codePage, const Position& where);

} // namespace twrc
