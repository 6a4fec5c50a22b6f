// The tokens of a resource script. Comments are dropped here; preprocessor
// lines (those starting with '#') are handed to the caller whole, since only
// the few that twrc understands (#include, #define, #pragma code_page) mean
// anything and the rest are errors. An "#if 0" part is skipped here, up to
// its #endif.
#pragma once

#include "diagnostics.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace twrc {

enum class TokenKind { End, Identifier, Number, String, OpenBrace, CloseBrace, Comma, Symbol, Directive };

struct Token {
    TokenKind kind { TokenKind::End };
    // Identifier: as written. String: the text between the quotes, escapes
    // still unread. Symbol: the character. Directive: the line after '#'.
    std::string text;
    std::uint32_t number { 0 };
    // A number with an L suffix (a 32-bit word in inline data); a string
    // written L"...".
    bool isLong { false };
    int line { 0 };
};

class Lexer {
public:
    // `firstLine` numbers the source's first line (a directive read apart).
    Lexer(const std::string& file, std::string source, int firstLine = 1);

    Token next();
    const std::string& file() const { return fFile; }
    Position position(int line) const { return { &fFile, line }; }

private:
    void skipBlanksAndComments();
    Token readString(bool isLong);
    Token readNumber();
    static bool isIfZero(const std::string& directive);
    // Skips to the line after the #endif that closes an "#if 0".
    void skipHiddenPart(int startLine);
    void takeTemplateArguments();

    const std::string& fFile;
    std::string fSource;
    std::size_t fAt { 0 };
    int fLine { 1 };
    bool fLineStart { true };
};

// Identifiers compare without regard to case; twrc keeps them upper-cased.
std::string upperCased(std::string_view text);

} // namespace twrc
