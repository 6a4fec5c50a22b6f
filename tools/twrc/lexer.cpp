// Splits a resource script into tokens, counting lines for the diagnostics.
#include "lexer.hpp"

#include <cctype>

namespace twrc {

namespace {

// Cuts the source into tokens, one for each call of next(), with fAt as the read position and
// fLine counted along as newlines are passed. next() drops blanks and comments, then picks a
// reader by the first character: directive, string, number, word or single mark. fLineStart tells
// whether a '#' would still stand first on its line and so start a directive. An "#if 0" part
// never reaches the caller: skipHiddenPart moves to its #endif and reading goes on. Bad input ends
// in fail() with the line it was found on.
bool isIdentifierStart(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool isIdentifierChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

} // namespace

// Changes ASCII letters alone, whatever the locale, so keywords compare the same everywhere and
// the bytes of other characters pass through untouched.
std::string upperCased(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

// Only a reference to the file name is kept, so that string must outlive the lexer and the
// positions it hands out; the source is owned.
Lexer::Lexer(const std::string& file, std::string source, int firstLine)
    : fFile(file)
    , fSource(std::move(source))
    , fLine(firstLine)
{
}

void Lexer::skipBlanksAndComments()
{
    while (fAt < fSource.size()) {
        const char c = fSource[fAt];
        if (c == '\n') {
            ++fLine;
            ++fAt;
            fLineStart = true;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++fAt;
            continue;
        }
        if (fSource.compare(fAt, 2, "//") == 0) {
            while (fAt < fSource.size() && fSource[fAt] != '\n')
                ++fAt;
            continue;
        }
        if (fSource.compare(fAt, 2, "/*") == 0) {
            const int startLine = fLine;
            const std::size_t end = fSource.find("*/", fAt + 2);
            if (end == std::string::npos)
                fail(position(startLine), "unterminated comment");
            // Newlines inside the comment are counted here, as the jump past its end skips the
            // branch that counts them; fLineStart is left as it was.
            for (std::size_t i = fAt; i < end; ++i) {
                if (fSource[i] == '\n')
                    ++fLine;
            }
            fAt = end + 2;
            continue;
        }
        return;
    }
}

Token Lexer::next()
{
    skipBlanksAndComments();
    Token token;
    token.line = fLine;
    if (fAt >= fSource.size())
        return token;

    const bool lineStart = fLineStart;
    fLineStart = false;
    const char c = fSource[fAt];

    if (c == '#' && lineStart) {
        const std::size_t end = fSource.find('\n', fAt);
        const std::size_t stop = end == std::string::npos ? fSource.size() : end;
        token.kind = TokenKind::Directive;
        token.text = fSource.substr(fAt + 1, stop - fAt - 1);
        fAt = stop;
        // A part hidden from the compiler (a class file's own table) is
        // skipped whole, whatever it holds.
        if (isIfZero(token.text)) {
            skipHiddenPart(token.line);
            return next();
        }
        return token;
    }
    if (c == '"')
        return readString(false);
    // Must come before the identifier test, or the L of L"..." would be read as a word of its own.
    if ((c == 'L' || c == 'l') && fAt + 1 < fSource.size() && fSource[fAt + 1] == '"') {
        ++fAt;
        return readString(true);
    }
    if (std::isdigit(static_cast<unsigned char>(c)))
        return readNumber();
    if (isIdentifierStart(c)) {
        const std::size_t start = fAt;
        while (fAt < fSource.size() && isIdentifierChar(fSource[fAt]))
            ++fAt;
        // Moves fAt over a template argument list, so that the text cut out below spans it:
        // Stack<int> becomes one identifier.
        takeTemplateArguments();
        token.text = fSource.substr(start, fAt - start);
        const std::string upper = upperCased(token.text);
        // BEGIN and END, in any case, are another spelling of the braces; the parser never sees
        // them as words.
        token.kind = upper == "BEGIN" ? TokenKind::OpenBrace
            : upper == "END"          ? TokenKind::CloseBrace
                                      : TokenKind::Identifier;
        return token;
    }

    ++fAt;
    token.text = std::string(1, c);
    switch (c) {
    case '{':
        token.kind = TokenKind::OpenBrace;
        return token;
    case '}':
        token.kind = TokenKind::CloseBrace;
        return token;
    case ',':
        token.kind = TokenKind::Comma;
        return token;
    case '|':
    case '+':
    case '-':
    case '~':
    case '(':
    case ')':
        token.kind = TokenKind::Symbol;
        return token;
    default:
        fail(position(token.line), "unexpected character '" + token.text + "'");
    }
}

namespace {

// The directive's words without the blanks between them.
std::string squeezed(const std::string& directive)
{
    std::string out;
    for (char c : directive)
        if (!std::isspace(static_cast<unsigned char>(c)))
            out += c;
    return out;
}

bool opensCondition(const std::string& words)
{
    return words.rfind("if", 0) == 0;
}

} // namespace

bool Lexer::isIfZero(const std::string& directive)
{
    const std::string words = squeezed(directive);
    // With the blanks squeezed out, "if 0 // old" is "if0//old". The prefix "if0" alone would not
    // do, since it would also take in a condition such as "if 0x1".
    return words == "if0" || words.rfind("if0//", 0) == 0 || words.rfind("if0/*", 0) == 0;
}

void Lexer::skipHiddenPart(int startLine)
{
    // The "#if 0" itself is the first level; if, ifdef and ifndef raise the count, and the #endif
    // that brings it to 0 ends the part. Only lines that start with '#' are looked at, so a quote
    // left open in the part does not matter.
    int depth = 1;
    while (fAt < fSource.size()) {
        // fAt stands on the line end after a directive or a skipped line.
        ++fAt;
        ++fLine;
        const std::size_t end = fSource.find('\n', fAt);
        const std::size_t stop = end == std::string::npos ? fSource.size() : end;
        std::size_t first = fAt;
        while (first < stop && (fSource[first] == ' ' || fSource[first] == '\t'))
            ++first;
        if (first < stop && fSource[first] == '#') {
            const std::string words = squeezed(fSource.substr(first + 1, stop - first - 1));
            if (opensCondition(words))
                ++depth;
            else if (words.rfind("endif", 0) == 0 && --depth == 0) {
                fAt = stop;
                fLineStart = true;
                return;
            }
        }
        fAt = stop;
    }
    fail(position(startLine), "#if 0 without #endif");
}

void Lexer::takeTemplateArguments()
{
    // A class's name may carry its template's arguments, Stack<int> or
    // Map<KelString, Order*>; they end at the '>' that closes the first '<'.
    if (fAt >= fSource.size() || fSource[fAt] != '<')
        return;
    // fAt moves only when the list closes. In Map<A, List<B>> the depth goes 1, 2, 1, 0 and the
    // last '>' ends it; a character that cannot stand in such a list leaves fAt at the '<', which
    // next() then refuses.
    int depth = 0;
    std::size_t at = fAt;
    for (; at < fSource.size(); ++at) {
        const char c = fSource[at];
        if (c == '<')
            ++depth;
        else if (c == '>' && --depth == 0)
            break;
        else if (!isIdentifierChar(c) && c != ',' && c != ' ' && c != ':' && c != '*' && c != '&')
            return;
    }
    if (at < fSource.size())
        fAt = at + 1;
}

Token Lexer::readString(bool isLong)
{
    Token token;
    token.kind = TokenKind::String;
    token.isLong = isLong;
    token.line = fLine;
    ++fAt; // the opening quote
    while (true) {
        if (fAt >= fSource.size() || fSource[fAt] == '\n')
            fail(position(token.line), "unterminated string");
        const char c = fSource[fAt++];
        if (c == '"')
            return token;
        // The backslash is kept, as escapes are read later. Taking the next character along with
        // it keeps \" from ending the string, and means that a finished text never ends in half an
        // escape.
        token.text += c;
        // An escaped character, a quote included, belongs to the string.
        if (c == '\\' && fAt < fSource.size() && fSource[fAt] != '\n')
            token.text += fSource[fAt++];
    }
}

Token Lexer::readNumber()
{
    Token token;
    token.kind = TokenKind::Number;
    token.line = fLine;
    const std::size_t start = fAt;
    // A leading 0 does not mean octal: 010 is ten.
    int base = 10;
    if (fSource.compare(fAt, 2, "0x") == 0 || fSource.compare(fAt, 2, "0X") == 0) {
        base = 16;
        fAt += 2;
    }
    // 64 bits wide, so that the test against 0xFFFFFFFF sees an overflow: the value is at most
    // that before a step, and one more digit cannot wrap it.
    std::uint64_t value = 0;
    std::size_t digits = 0;
    while (fAt < fSource.size()) {
        const char c = fSource[fAt];
        int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
            : base == 16 && std::isxdigit(static_cast<unsigned char>(c))
            ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
            : -1;
        if (digit < 0)
            break;
        value = value * base + digit;
        if (value > 0xFFFFFFFFu)
            fail(position(token.line), "number too large");
        ++digits;
        ++fAt;
    }
    while (fAt < fSource.size()) {
        const char c = fSource[fAt];
        if (c == 'L' || c == 'l')
            token.isLong = true;
        else if (c != 'U' && c != 'u')
            break;
        ++fAt;
    }
    // Refuses 0x without digits and a number that runs into a word, such as 12ab; the message
    // shows one character more than was read.
    if (digits == 0 || (fAt < fSource.size() && isIdentifierChar(fSource[fAt])))
        fail(position(token.line), "bad number '" + fSource.substr(start, fAt + 1 - start) + "'");
    token.number = static_cast<std::uint32_t>(value);
    token.text = fSource.substr(start, fAt - start);
    return token;
}

} // namespace twrc
