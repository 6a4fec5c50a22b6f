// Reads a resource script statement by statement into its resources. The forms
// read are: `NAME TYPE "file"` and `NAME TYPE { data }` for user-defined types
// (and RCDATA), `NAME BITMAP|ICON|CURSOR "file"` (an icon or cursor as a
// group and its images), STRINGTABLE and VERSIONINFO;
// LANGUAGE, CHARACTERISTICS, VERSION and memory flags are read and dropped.
// Of the preprocessor only #include (of a header, for its numeric #defines;
// of another resource script, read in place), #define with a number and
// #pragma code_page are understood.
#include "literal.hpp"
#include "script.hpp"
#include "versioninfo.hpp"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace twrc {

namespace {

namespace fs = std::filesystem;

// Builds a Script, its resources and the list of files read, from one script file. Parser looks
// one token ahead in fToken; advance() refills it from the innermost open lexer and deals with
// directives and the ends of included scripts, so the readers of statements never meet either.
// statement() reads a name and a type, then one reader makes the bytes and addResource files them,
// refusing duplicates. String tables take a second step: addString collects the strings, and
// finishStringTables writes their bytes once the script has ended. Errors end the compilation,
// save where a header's line cannot be read as tokens.
constexpr std::size_t kBitmapFileHeaderSize = 14;

// An icon or cursor file becomes a group resource under the statement's name
// and one numbered image resource for each image of the file.
struct ImageGroupKind {
    std::string_view keyword;
    std::uint16_t fileType; // in the file's directory: 1 icon, 2 cursor
    std::uint16_t imageType;
    std::uint16_t groupType;
};

constexpr std::array<ImageGroupKind, 2> kImageGroupKinds = { {
    { "ICON", 1, kTypeIcon, kTypeGroupIcon },
    { "CURSOR", 2, kTypeCursor, kTypeGroupCursor },
} };

constexpr std::size_t kImageDirectorySize = 6;
// For each image: a width and a height byte, two more bytes, two words, then the size at 8 and the
// offset at 12, both of 32 bits.
constexpr std::size_t kFileEntrySize = 16;

// Little-endian: the bytes 34 12 give 0x1234. The casts keep a byte above 0x7F from being
// sign-extended over the other; the caller must have checked that at + 1 lies inside.
std::uint16_t wordAt(const std::string& bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at])
                                      | static_cast<unsigned char>(bytes[at + 1]) << 8);
}

std::uint32_t dwordAt(const std::string& bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(wordAt(bytes, at)) | static_cast<std::uint32_t>(wordAt(bytes, at + 2)) << 16;
}

void appendWord(std::string& out, std::uint32_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void appendDword(std::string& out, std::uint32_t value)
{
    appendWord(out, value & 0xFFFF);
    appendWord(out, value >> 16);
}

// Resource kinds of the script language that twrc does not build.
constexpr std::array<std::string_view, 14> kUnsupportedKinds = {
    "ACCELERATORS", "ANICURSOR", "ANIICON", "DIALOG", "DIALOGEX", "DLGINCLUDE", "DLGINIT",
    "FONT", "HTML", "MENU", "MENUEX", "MESSAGETABLE", "TEXTINCLUDE", "TOOLBAR",
};

// Memory flags mean nothing here; they are accepted after the type.
constexpr std::array<std::string_view, 9> kMemoryFlags = {
    "PRELOAD", "LOADONCALL", "FIXED", "MOVEABLE", "DISCARDABLE", "PURE", "IMPURE", "SHARED", "NONSHARED",
};

// Names that version information is commonly written with.
constexpr std::array<std::pair<std::string_view, std::uint32_t>, 1> kBuiltinDefines = { {
    { "VS_VERSION_INFO", 1 },
} };

// Fixes both the block number, id / 16 + 1, and the slot, id % 16, of a string.
constexpr int kStringsPerBlock = 16;
// For scripts the main one counts too, so 15 included ones may be open at once; headers are
// counted on their own, from 1.
constexpr int kMaxIncludeDepth = 16;
// How deep parentheses and unary operators may nest in a number's
// expression and in a #define's value: the expression is read by
// recursion, which must fit the smallest stack a thread is given (256 KiB).
constexpr int kMaxExpressionNesting = 256;
// Far beyond any resource a module carries; a script naming a device or a
// huge file is refused instead of filling memory.
constexpr std::uintmax_t kMaxFileBytes = 16 * 1024 * 1024;

template <std::size_t N>
bool isOneOf(const std::array<std::string_view, N>& table, std::string_view word)
{
    return std::find(table.begin(), table.end(), word) != table.end();
}

// The bytes of a regular file of at most kMaxFileBytes. Anything else (a
// device, a pipe, a directory) is refused before it is opened, since reading
// it might never end. On failure `problem` says why.
std::string readFileBytes(const fs::path& path, std::string& problem)
{
    // Success is told by an empty problem, not by the bytes: an empty file is read well and gives
    // none.
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error || !fs::exists(status)) {
        problem = "cannot read file '" + path.string() + "'";
        return {};
    }
    if (!fs::is_regular_file(status)) {
        problem = "'" + path.string() + "' is not a regular file";
        return {};
    }
    const std::uintmax_t size = fs::file_size(path, error);
    if (!error && size > kMaxFileBytes) {
        problem = "'" + path.string() + "' is larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes(error ? 0 : static_cast<std::size_t>(size), '\0');
    if (error || !in || !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        problem = "cannot read file '" + path.string() + "'";
        return {};
    }
    problem.clear();
    return bytes;
}

// File names in scripts may use either separator.
fs::path scriptRelativePath(const fs::path& scriptDirectory, std::string name)
{
    std::replace(name.begin(), name.end(), '\\', '/');
    // "a\\b" in a script is the same file as "a\b".
    std::string collapsed;
    for (char c : name) {
        if (c == '/' && !collapsed.empty() && collapsed.back() == '/')
            continue;
        collapsed += c;
    }
    fs::path path(collapsed);
    // An absolute name replaces the folder. The path is normalised as text alone, so a\..\b.bmp
    // becomes b.bmp even when there is no folder a.
    return (path.is_absolute() ? path : scriptDirectory / path).lexically_normal();
}

// The file at `path`, or, when no file has that exact name, the one whose
// path differs from it only in case: scripts name their files upper-cased.
fs::path existingWithoutCase(const fs::path& path)
{
    std::error_code error;
    if (fs::exists(path, error))
        return path;
    // Rebuilt part by part from the root, since a folder's name may differ in case as well as the
    // file's: /res/LOGO.BMP may lead to /Res/logo.bmp. At each part the exact name is preferred to
    // a search of the listing.
    fs::path found = path.root_path();
    for (const fs::path& part : path.relative_path()) {
        const fs::path exact = found / part;
        if (fs::exists(exact, error)) {
            found = exact;
            continue;
        }
        const std::string wanted = upperCased(part.string());
        bool matched = false;
        // A relative path starts out empty, which cannot be listed; "." stands for it.
        for (fs::directory_iterator entry(found.empty() ? fs::path(".") : found, error), end; !error && entry != end;
             entry.increment(error)) {
            // Only ASCII letters are folded. Of several matches the first in the directory's own
            // order is taken.
            if (upperCased(entry->path().filename().string()) == wanted) {
                found /= entry->path().filename();
                matched = true;
                break;
            }
        }
        // The path as asked for, so that the later failure to read names what the script wrote.
        if (!matched)
            return path;
    }
    return found;
}

// A header gives only its #defines; any other included file is more script.
bool isHeaderName(const fs::path& path)
{
    const std::string type = upperCased(path.extension().string());
    return type == ".H" || type == ".HPP" || type == ".HH" || type == ".HXX" || type == ".INL";
}

// A number with the width it was written for: isLong comes from an L suffix and makes it 32 bits
// in data.
struct Value {
    std::uint32_t number { 0 };
    bool isLong { false };
};

// An index, not a pointer, leads to the resource, because fScript.resources may move as it grows.
// An empty optional is an id never given, which is not the same as a string defined as empty.
struct StringBlock {
    std::size_t resourceIndex { 0 };
    std::array<std::optional<std::u16string>, kStringsPerBlock> strings;
};

// Reads one script, once: run() moves the result out. fPath is a reference, so the caller's path
// must live as long as the parser.
class Parser {
public:
    Parser(const std::string& path, const std::vector<std::string>& includeDirectories)
        : fPath(path)
        , fDirectory(fs::absolute(path).lexically_normal().parent_path())
    {
        for (const std::string& directory : includeDirectories)
            fIncludeDirectories.push_back(fs::absolute(directory).lexically_normal());
        // A script's own #define of the same name replaces these.
        for (const auto& [name, value] : kBuiltinDefines)
            fDefines.emplace(name, value);
    }

    Script run()
    {
        // The script itself is an input too, ahead of whatever it pulls in.
        fScript.inputs.push_back(fs::absolute(fPath).lexically_normal().string());
        std::string problem;
        std::string source = readFileBytes(fPath, problem);
        if (!problem.empty())
            fail({ &fPath, 0 }, problem);
        // advance() needs the lexer, so this comes first; from then on fToken holds the token to
        // be read next.
        fLexer.emplace(fPath, std::move(source));
        advance();
        while (fToken.kind != TokenKind::End)
            statement();
        // Has to wait for the end, as a later STRINGTABLE may add to a block begun by an earlier
        // one.
        finishStringTables();
        return std::move(fScript);
    }

private:
    // --- tokens ---------------------------------------------------------

    Lexer& lexer() { return fIncluded.empty() ? *fLexer : *fIncluded.back(); }
    const Lexer& lexer() const { return fIncluded.empty() ? *fLexer : *fIncluded.back(); }
    Position here() const { return lexer().position(fToken.line); }
    Position at(int line) const { return lexer().position(line); }

    // An included script's tokens come in its place; at its end the
    // including script goes on.
    void advance()
    {
        // directive() may push a lexer, and the next round then reads the included script's first
        // token. At an included script's End its lexer is popped and the round reads on in the
        // file that included it. So End reaches the callers from the main script alone, and a
        // statement may even begin in one file and end in another.
        for (;;) {
            fToken = lexer().next();
            if (fToken.kind == TokenKind::Directive) {
                directive(fToken);
                continue;
            }
            if (fToken.kind == TokenKind::End && !fIncluded.empty()) {
                fIncluded.pop_back();
                continue;
            }
            return;
        }
    }

    Token take()
    {
        // Copied first, because advance() overwrites fToken.
        Token token = fToken;
        advance();
        return token;
    }

    bool isWord(std::string_view upperWord) const
    {
        return fToken.kind == TokenKind::Identifier && upperCased(fToken.text) == upperWord;
    }

    bool isSymbol(char c) const
    {
        return fToken.kind == TokenKind::Symbol && fToken.text[0] == c;
    }

    // Commas between items are optional, yet they can matter: 1, -2 in data is two numbers, while
    // 1 -2 is one expression, -1.
    void skipComma()
    {
        if (fToken.kind == TokenKind::Comma)
            advance();
    }

    std::string describeToken() const
    {
        switch (fToken.kind) {
        case TokenKind::End:
            return "end of file";
        case TokenKind::String:
            return "\"" + fToken.text + "\"";
        default:
            return "'" + fToken.text + "'";
        }
    }

    [[noreturn]] void expected(const std::string& what) const
    {
        fail(here(), "expected " + what + ", found " + describeToken());
    }

    void expectOpenBrace()
    {
        if (fToken.kind != TokenKind::OpenBrace)
            expected("'{' or BEGIN");
        advance();
    }

    // --- preprocessor ---------------------------------------------------

    void directive(const Token& token)
    {
        // The directive's text gets a lexer of its own, told its line so that errors can point
        // there. Keywords are compared as written: #INCLUDE is refused.
        Lexer words(fPath, token.text, token.line);
        const Token word = words.next();
        const std::string keyword = word.kind == TokenKind::Identifier ? word.text : std::string();
        const Position where = at(token.line);
        if (keyword == "include") {
            std::string name;
            // Taken from the raw line, since the lexer has no token for a name in <>.
            const bool angled = includedName(token.text, name);
            if (name.empty())
                fail(where, "#include needs a file name in quotes or in <>");
            const fs::path path = includedPath(name, angled);
            if (isHeaderName(path))
                includeHeader(path, where, 1);
            else
                includeScript(path, where);
            return;
        }
        if (keyword == "define") {
            if (!defineFrom(words))
                fail(where, "#define needs a name and a number");
            return;
        }
        if (keyword == "pragma") {
            pragma(words, where);
            return;
        }
        fail(where, "unsupported directive '#" + (keyword.empty() ? token.text : keyword) + "'");
    }

    // The name of an #include line; true when it is written in <>.
    static bool includedName(const std::string& line, std::string& name)
    {
        // Looks past the word itself, 7 characters long. For include <a.h> it finds '<' and then
        // '>', and name is a.h; with no closing mark name stays empty, which the caller reports.
        const std::size_t open = line.find_first_of("\"<", line.find("include") + 7);
        if (open == std::string::npos)
            return false;
        const char close = line[open] == '<' ? '>' : '"';
        const std::size_t end = line.find(close, open + 1);
        if (end != std::string::npos)
            name = line.substr(open + 1, end - open - 1);
        return close == '>';
    }

    // A quoted name is looked for beside the script first, one in <> in the
    // include folders first; each then in the other places.
    fs::path includedPath(const std::string& name, bool angled) const
    {
        std::vector<fs::path> places;
        if (!angled)
            places.push_back(fDirectory);
        places.insert(places.end(), fIncludeDirectories.begin(), fIncludeDirectories.end());
        if (angled)
            places.push_back(fDirectory);
        std::error_code error;
        for (const fs::path& place : places) {
            const fs::path found = existingWithoutCase(scriptRelativePath(place, name));
            if (fs::exists(found, error))
                return found;
        }
        // Found nowhere: the place beside the script is answered, and reading it fails with that
        // path in the message.
        return scriptRelativePath(fDirectory, name);
    }

    void includeScript(const fs::path& path, const Position& where)
    {
        // This also stops a script that includes itself, since scripts, unlike headers, are read
        // each time they are named.
        if (fIncluded.size() + 1 >= static_cast<std::size_t>(kMaxIncludeDepth))
            fail(where, "#include nested too deeply");
        std::string problem;
        std::string text = readFileBytes(path, problem);
        if (!problem.empty())
            fail(where, problem);
        addInput(path);
        // The lexer and its positions keep pointing at this string. A list never moves its
        // elements, and the name stays when the lexer is popped.
        const std::string& name = fHeaderNames.emplace_back(path.string());
        // Nothing is parsed here; advance() reads from the new lexer next. File names in the
        // included script still count from the main script's folder, as fDirectory does not
        // change.
        fIncluded.push_back(std::make_unique<Lexer>(name, std::move(text)));
    }

    void pragma(Lexer& words, const Position& where)
    {
        const Token name = words.next();
        if (name.kind != TokenKind::Identifier || name.text != "code_page") {
            warn(where, "#pragma ignored");
            return;
        }
        const Token open = words.next();
        const Token number = words.next();
        const Token close = words.next();
        if (open.text != "(" || number.kind != TokenKind::Number || close.text != ")")
            fail(where, "#pragma code_page needs a number in parentheses");
        if (number.number != 1252 && number.number != 65001 && number.number != 437)
            fail(where, "code page " + std::to_string(number.number) + " is not supported (437, 1252 or 65001)");
        // Matters for wide texts only; plain strings in data keep the bytes of the script.
        fCodePage = codePageFromNumber(number.number);
    }

    // Reads `NAME value` where the value is a number or a defined name,
    // possibly in parentheses. Answers false for anything else.
    bool defineFrom(Lexer& words)
    {
        const Token name = words.next();
        if (name.kind != TokenKind::Identifier)
            return false;
        std::vector<Token> value;
        for (Token t = words.next(); t.kind != TokenKind::End; t = words.next())
            value.push_back(t);
        // The parentheses are passed over in place: copying the tokens inside
        // each pair took time square in the nesting.
        std::size_t first = 0;
        // The value is the range from first up to, but without, last. For ((5)) it shrinks from
        // 0..5 to 1..4 to 2..3, which leaves the 5; the minimum of 3 tokens keeps a pair of
        // parentheses from closing over nothing.
        std::size_t last = value.size();
        int nesting = 0;
        while (last - first >= 3 && value[first].text == "(" && value[last - 1].text == ")") {
            if (++nesting > kMaxExpressionNesting)
                fail(words.position(name.line), "#define " + name.text + " is nested deeper than "
                                        + std::to_string(kMaxExpressionNesting) + " parentheses");
            ++first;
            --last;
        }
        // Just one token may be left: an empty value, -1 or 1 + 2 is refused here, although
        // expression() would read the last two in data.
        if (last - first != 1)
            return false;
        const Token& only = value[first];
        if (only.kind == TokenKind::Number) {
            // Only the 32-bit number is stored, so an L suffix is lost and the name stands for a
            // 16-bit word in data. Names are kept as written and looked up with regard to case,
            // unlike keywords.
            fDefines[name.text] = only.number;
            return true;
        }
        auto known = only.kind == TokenKind::Identifier ? fDefines.find(only.text) : fDefines.end();
        if (known == fDefines.end())
            return false;
        // The value is copied now; defining the other name anew later does not change this one.
        fDefines[name.text] = known->second;
        return true;
    }

    // A header gives only its numeric #defines (and those of the headers it
    // includes); every other line of it is passed over. Each header is read
    // once, as if it were guarded: headers that include one another again
    // and again would otherwise be read an exponential number of times.
    void includeHeader(const fs::path& path, const Position& where, int depth)
    {
        if (depth > kMaxIncludeDepth)
            fail(where, "#include nested too deeply");
        std::error_code error;
        // Links and .. are resolved, so that one header reached by two spellings counts as one;
        // where that fails the spelling itself is the key. It is entered before the header is
        // read, which ends a circle of headers at once.
        const fs::path identity = fs::weakly_canonical(path, error);
        if (!fHeadersRead.insert(error ? path.string() : identity.string()).second)
            return;
        std::string problem;
        const std::string text = readFileBytes(path, problem);
        if (!problem.empty())
            fail(where, problem);
        addInput(path);

        const std::string& headerName = fHeaderNames.emplace_back(path.string());
        // Comments go before the split into lines, since one may span several and hide a #define;
        // its newlines are kept, so number stays right.
        std::istringstream lines(withoutComments(text));
        std::string line;
        int number = 0;
        while (std::getline(lines, line)) {
            ++number;
            const std::size_t hash = line.find_first_not_of(" \t");
            if (hash == std::string::npos || line[hash] != '#')
                continue;
            // Lines that twrc cannot read (macros with bodies, say) are not
            // its business in a header.
            Lexer words(headerName, line.substr(hash + 1), number);
            Token word;
            Token file;
            // Covers the reading of words only. The nested includeHeader stands outside it, so
            // that a missing or too deeply nested header is an error and not passed over.
            try {
                word = words.next();
                if (word.text == "define") {
                    // The answer is ignored: a macro without a plain number is simply not defined.
                    defineFrom(words);
                    continue;
                }
                if (word.text != "include")
                    continue;
                file = words.next();
            } catch (const Error&) {
                continue;
            }
            // Only quoted names are followed, from the header's own folder; for one in <> the
            // lexer throws at the '<' and the line is passed over.
            if (file.kind == TokenKind::String)
                includeHeader(scriptRelativePath(path.parent_path(), file.text), { &headerName, number },
                              depth + 1);
        }
    }

    // The text with comments blanked out, lines kept.
    static std::string withoutComments(const std::string& text)
    {
        std::string out;
        std::size_t i = 0;
        while (i < text.size()) {
            if (text.compare(i, 2, "//") == 0) {
                while (i < text.size() && text[i] != '\n')
                    ++i;
                continue;
            }
            if (text.compare(i, 2, "/*") == 0) {
                const std::size_t end = text.find("*/", i + 2);
                const std::size_t stop = end == std::string::npos ? text.size() : end + 2;
                for (; i < stop; ++i) {
                    if (text[i] == '\n')
                        out += '\n';
                }
                out += ' ';
                continue;
            }
            out += text[i++];
        }
        return out;
    }

    void addInput(const fs::path& path)
    {
        const std::string name = path.string();
        if (std::find(fScript.inputs.begin(), fScript.inputs.end(), name) == fScript.inputs.end())
            fScript.inputs.push_back(name);
    }

    // --- values ---------------------------------------------------------

    // number | defined name | ( expr ) | -term | ~term, joined by | + -.
    Value expression()
    {
        // All operators rank alike and go from left to right: 1 | 1 + 1 is 2, not 3 as in C. The
        // arithmetic is modulo 2^32, so 0 - 1 is 0xFFFFFFFF. One long operand makes the result
        // long.
        Value value = term();
        while (isSymbol('|') || isSymbol('+') || isSymbol('-')) {
            const char op = take().text[0];
            const Value right = term();
            value.number = op == '|' ? value.number | right.number
                : op == '+'          ? value.number + right.number
                                     : value.number - right.number;
            value.isLong = value.isLong || right.isLong;
        }
        return value;
    }

    // Counts one level of the expression's recursion while it lasts.
    class Nesting {
    public:
        Nesting(Parser& parser) : fParser(parser)
        {
            // The count is raised before term() goes deeper and lowered when the level returns, so
            // it measures depth, not length: 1 + 1 + 1 does not raise it.
            if (++fParser.fNesting > kMaxExpressionNesting)
                fail(fParser.here(), "expression nested deeper than " + std::to_string(kMaxExpressionNesting)
                                         + " levels");
        }
        ~Nesting() { --fParser.fNesting; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        Parser& fParser;
    };

    Value term()
    {
        if (isSymbol('-') || isSymbol('~')) {
            const Nesting nesting(*this);
            const char op = take().text[0];
            // Applies to one term, so -1 + 2 is 1.
            Value value = term();
            value.number = op == '-' ? 0u - value.number : ~value.number;
            return value;
        }
        if (isSymbol('(')) {
            const Nesting nesting(*this);
            advance();
            Value value = expression();
            if (!isSymbol(')'))
                expected("')'");
            advance();
            return value;
        }
        if (fToken.kind == TokenKind::Number) {
            const Token number = take();
            return { number.number, number.isLong };
        }
        if (fToken.kind == TokenKind::Identifier) {
            auto known = fDefines.find(fToken.text);
            if (known == fDefines.end())
                fail(here(), "'" + fToken.text + "' is not defined");
            advance();
            return { known->second, false };
        }
        expected("a number");
    }

    std::uint16_t wordValue(const std::string& what)
    {
        // Noted beforehand, since reading the expression moves fToken on.
        const int line = fToken.line;
        const Value value = expression();
        // Negative values are refused as well, -1 being 4294967295 here; appendNumber is the one
        // that takes them.
        if (value.number > 0xFFFF)
            fail(at(line), what + " " + std::to_string(value.number) + " does not fit in 16 bits");
        return static_cast<std::uint16_t>(value.number);
    }

    // A number in data: a little-endian 16-bit word, or 32 bits when written
    // with L.
    void appendNumber(std::string& bytes)
    {
        const int line = fToken.line;
        const Value value = expression();
        // A word takes 0 to 65535, or -32768 to -1, which is 0xFFFF8000 and up. So -1 is written
        // FF FF, while -32769, 0xFFFF7FFF, is refused.
        if (!value.isLong && value.number > 0xFFFF && value.number < 0xFFFF8000u)
            fail(at(line), std::to_string(value.number) + " does not fit in a 16-bit word (write it with L for 32 bits)");
        // Low byte first: 0x1234 gives 34 12, and 0x1234L gives 34 12 00 00.
        for (int i = 0; i < (value.isLong ? 4 : 2); ++i)
            bytes += static_cast<char>((value.number >> (8 * i)) & 0xFF);
    }

    // A name or a type: a number, a defined name, or a text (upper-cased).
    ResourceId resourceId(const std::string& what)
    {
        const Position where = here();
        if (fToken.kind == TokenKind::Number) {
            const Token number = take();
            if (number.number > 0xFFFF)
                fail(where, what + " " + std::to_string(number.number) + " does not fit in 16 bits");
            return { {}, static_cast<std::uint16_t>(number.number) };
        }
        if (fToken.kind == TokenKind::Identifier) {
            const Token word = take();
            // A name that a #define knows becomes its number; the same word in quotes is not
            // looked up and stays a text.
            auto known = fDefines.find(word.text);
            if (known != fDefines.end()) {
                if (known->second > 0xFFFF)
                    fail(where, what + " " + word.text + " does not fit in 16 bits");
                return { {}, static_cast<std::uint16_t>(known->second) };
            }
            return { upperCased(word.text), 0 };
        }
        if (fToken.kind == TokenKind::String && !fToken.isLong) {
            const Token text = take();
            std::string bytes = narrowBytes(text, where);
            if (bytes.empty() || bytes.find('\0') != std::string::npos)
                fail(where, what + " must be a non-empty text without NUL");
            return { upperCased(bytes), 0 };
        }
        expected(what);
    }

    // --- statements -----------------------------------------------------

    // LANGUAGE, CHARACTERISTICS and VERSION, wherever they may stand.
    bool optionalStatement()
    {
        if (isWord("LANGUAGE")) {
            advance();
            expression();
            skipComma();
            expression();
            return true;
        }
        if (isWord("CHARACTERISTICS") || isWord("VERSION")) {
            advance();
            expression();
            return true;
        }
        return false;
    }

    void skipMemoryFlags()
    {
        while (fToken.kind == TokenKind::Identifier && isOneOf(kMemoryFlags, upperCased(fToken.text)))
            advance();
    }

    void statement()
    {
        // These and STRINGTABLE have no name before them, so they must be tried first, or
        // resourceId would take the keyword for a name.
        if (optionalStatement())
            return;
        if (isWord("STRINGTABLE")) {
            advance();
            stringTable();
            return;
        }

        // Kept for the message below, since by then fToken has gone on to the type.
        const Token first = fToken;
        const int line = fToken.line;
        const ResourceId name = resourceId("a resource name");

        if (fToken.kind == TokenKind::Identifier) {
            const std::string kind = upperCased(fToken.text);
            if (kind == "VERSIONINFO") {
                advance();
                addResource({ {}, kTypeVersion }, name, versionInfo(), line);
                return;
            }
            if (kind == "BITMAP") {
                advance();
                addResource({ {}, kTypeBitmap }, name, bitmapResource(), line);
                return;
            }
            for (const ImageGroupKind& groupKind : kImageGroupKinds) {
                if (kind == groupKind.keyword) {
                    advance();
                    imageGroup(groupKind, name, line);
                    return;
                }
            }
            // Without this test the word would pass for a user-defined type further down.
            if (isOneOf(kUnsupportedKinds, kind))
                fail(here(), kind + " resources are not supported");
        }
        if (fToken.kind != TokenKind::Identifier && fToken.kind != TokenKind::Number
            && !(fToken.kind == TokenKind::String && !fToken.isLong)) {
            // FOO { reports FOO as an unknown keyword, while 5 { says that a type is missing.
            if (first.kind == TokenKind::Identifier)
                fail(at(line), "unknown keyword '" + first.text + "'");
            expected("a resource type");
        }
        // The comma operator steps over the word RCDATA and then gives its number; any other type
        // is read like a name.
        ResourceId type = isWord("RCDATA") ? (advance(), ResourceId { {}, kTypeData })
                                           : resourceId("a resource type");
        addResource(type, name, userData(), line);
    }

    void addResource(const ResourceId& type, const ResourceId& name, std::string data, int line)
    {
        // Names were upper-cased when read, so logo and LOGO of one type clash here.
        for (const Resource& other : fScript.resources) {
            if (other.type == type && other.name == name)
                fail(at(line), "resource " + name.describe() + " of type " + type.describe()
                                   + " is already defined on line " + std::to_string(other.line));
        }
        // Resources are only ever added at the end: the indices in fStringBlocks depend on it.
        fScript.resources.push_back({ type, name, std::move(data), line });
    }

    std::string dataFile(const Token& file)
    {
        // The token's raw text is used, with backslashes as separators and not as escapes. The
        // include folders are not searched.
        const fs::path path = existingWithoutCase(scriptRelativePath(fDirectory, file.text));
        std::string problem;
        std::string bytes = readFileBytes(path, problem);
        if (!problem.empty())
            fail(at(file.line), problem);
        addInput(path);
        return bytes;
    }

    Token fileName()
    {
        skipMemoryFlags();
        if (fToken.kind != TokenKind::String)
            expected("a file name");
        return take();
    }

    // A bitmap resource is the file without its 14-byte file header.
    std::string bitmapResource()
    {
        const Token file = fileName();
        std::string bytes = dataFile(file);
        // The length is tested first, as substr throws when the header is longer than the file. A
        // file of just 14 bytes gives an empty resource.
        if (bytes.size() < kBitmapFileHeaderSize || bytes.compare(0, 2, "BM") != 0)
            fail(at(file.line), "'" + file.text + "' is not a bitmap file");
        return bytes.substr(kBitmapFileHeaderSize);
    }

    // The images of an icon or cursor file, numbered from 1 in the script,
    // and the group that lists them: a directory like the file's whose
    // entries name the images by number (a cursor's entry holds its width and
    // twice its height, and its image starts with the hot spot).
    void imageGroup(const ImageGroupKind& kind, const ResourceId& name, int line)
    {
        const Token file = fileName();
        std::string bytes = dataFile(file);
        const std::string notOne = "'" + file.text + "' is not " + (kind.fileType == 1 ? "an icon" : "a cursor")
            + " file";
        // The length comes first, because wordAt does not check. The type word must match the
        // keyword, so an icon file after CURSOR is refused.
        if (bytes.size() < kImageDirectorySize || wordAt(bytes, 0) != 0 || wordAt(bytes, 2) != kind.fileType)
            fail(at(file.line), notOne);
        std::uint16_t count = wordAt(bytes, 4);
        // Two images, for example, need 6 + 2 * 16 = 38 bytes; after this test each entry read in
        // the loop lies inside the file.
        if (count == 0 || bytes.size() < kImageDirectorySize + kFileEntrySize * count)
            fail(at(file.line), notOne);
        std::string group;
        appendWord(group, 0);
        appendWord(group, kind.fileType);
        appendWord(group, count);
        for (std::uint16_t i = 0; i < count; ++i) {
            std::size_t entry = kImageDirectorySize + kFileEntrySize * i;
            std::uint32_t size = dwordAt(bytes, entry + 8);
            std::uint32_t offset = dwordAt(bytes, entry + 12);
            // Written without offset + size, which could wrap in 32 bits. In a file of 100 bytes,
            // offset 90 leaves 10, so a size of 20 is refused.
            if (offset > bytes.size() || size > bytes.size() - offset)
                fail(at(file.line), "'" + file.text + "': image " + std::to_string(i + 1) + " lies outside the file");
            std::string image = bytes.substr(offset, size);
            // One count for the icons and cursors of the whole script, so image numbers go on from
            // one file to the next.
            std::uint16_t id = ++fImageCount;
            auto width = static_cast<unsigned char>(bytes[entry]);
            auto height = static_cast<unsigned char>(bytes[entry + 1]);
            // Both branches write 12 bytes, and the number after them makes an entry of 14. An
            // icon's is the file's own with the 32-bit offset replaced by that number.
            if (kind.fileType == 1) {
                group.append(bytes, entry, 4);
                appendWord(group, wordAt(bytes, entry + 4));
                appendWord(group, wordAt(bytes, entry + 6));
                appendDword(group, size);
            } else {
                // In a cursor's entry the words at 4 and 6 are the hot spot; they move to the
                // front of the image.
                std::string withHotSpot;
                appendWord(withHotSpot, wordAt(bytes, entry + 4));
                appendWord(withHotSpot, wordAt(bytes, entry + 6));
                image = withHotSpot + image;
                // The word at 14 of the image's own header, behind the 4 bytes of hot spot; an
                // image too short to hold it counts as 0.
                std::uint16_t bitCount = image.size() >= 4 + 16 ? wordAt(image, 4 + 14) : 0;
                appendWord(group, width ? width : 256);
                // A byte cannot hold 256, so the file writes 0 for it: height 32 gives 64 here,
                // height 0 gives 512.
                appendWord(group, 2u * (height ? height : 256));
                appendWord(group, 1);
                appendWord(group, bitCount);
                appendDword(group, static_cast<std::uint32_t>(image.size()));
            }
            appendWord(group, id);
            addResource({ {}, kind.imageType }, { {}, id }, std::move(image), line);
        }
        // Last, since the group lists the numbers of the images.
        addResource({ {}, kind.groupType }, name, std::move(group), line);
    }

    // `"file"` or `{ items }`: quoted strings give their bytes (L"..." its
    // little-endian wide units), numbers a 16-bit word (with L, 32 bits).
    std::string userData()
    {
        skipMemoryFlags();
        while (optionalStatement())
            ;
        // A plain string here is a file name; the same string inside braces is data.
        if (fToken.kind == TokenKind::String && !fToken.isLong)
            return dataFile(take());
        if (fToken.kind != TokenKind::OpenBrace)
            expected("a file name or '{'");
        advance();
        std::string bytes;
        while (fToken.kind != TokenKind::CloseBrace) {
            if (fToken.kind == TokenKind::End)
                fail(here(), "missing '}'");
            if (fToken.kind == TokenKind::String) {
                const Token text = take();
                if (text.isLong)
                    appendUtf16le(bytes, wideText(text, fCodePage, at(text.line)));
                else
                    bytes += narrowBytes(text, at(text.line));
            } else {
                appendNumber(bytes);
            }
            skipComma();
        }
        advance();
        return bytes;
    }

    // --- string tables --------------------------------------------------

    void stringTable()
    {
        skipMemoryFlags();
        while (optionalStatement())
            ;
        expectOpenBrace();
        while (fToken.kind != TokenKind::CloseBrace) {
            if (fToken.kind == TokenKind::End)
                fail(here(), "missing '}'");
            const int line = fToken.line;
            const std::uint16_t id = wordValue("string id");
            skipComma();
            if (fToken.kind != TokenKind::String)
                expected("a quoted string");
            const Token text = take();
            addString(id, wideText(text, fCodePage, at(text.line)), line);
        }
        advance();
    }

    // A block's place among the resources is where its first string appears.
    void addString(std::uint16_t id, std::u16string text, int line)
    {
        // The length is stored in 16 bits by finishStringTables.
        if (text.size() > 0xFFFF)
            fail(at(line), "string " + std::to_string(id) + " is too long");
        // String 33 goes to block 3, slot 1. Blocks count from 1, and the highest id, 65535, gives
        // 4096.
        const auto blockId = static_cast<std::uint16_t>(id / kStringsPerBlock + 1);
        auto found = fStringBlocks.find(blockId);
        if (found == fStringBlocks.end()) {
            // Adds the block with no data yet; its index is then the last one, which is why the
            // block is entered right after.
            addResource({ {}, kTypeString }, { {}, blockId }, {}, line);
            found = fStringBlocks.emplace(blockId, StringBlock { fScript.resources.size() - 1, {} }).first;
        }
        std::optional<std::u16string>& slot = found->second.strings[id % kStringsPerBlock];
        // A string defined as empty fills its slot too, so a second one with that id is refused.
        if (slot)
            fail(at(line), "string " + std::to_string(id) + " is already defined");
        slot = std::move(text);
    }

    // Each block: 16 strings, each a 16-bit length and as many wide units.
    void finishStringTables()
    {
        for (const auto& [blockId, block] : fStringBlocks) {
            std::string& bytes = fScript.resources[block.resourceIndex].data;
            for (const auto& text : block.strings) {
                // Ids never given are written as length 0, so each block has all 16 entries and a
                // reader can count to the slot. "Hi" becomes 02 00 48 00 69 00; the length counts
                // wide units, not bytes.
                const std::u16string s = text.value_or(std::u16string());
                bytes += static_cast<char>(s.size() & 0xFF);
                bytes += static_cast<char>(s.size() >> 8);
                appendUtf16le(bytes, s);
            }
        }
    }

    // --- version information --------------------------------------------

    void versionNumbers(std::uint32_t& high, std::uint32_t& low)
    {
        // Parts left out are 0: 1,2 gives high 0x00010002 and low 0. A fifth part is not read, and
        // the comma before it then fails in versionChildren.
        std::array<std::uint16_t, 4> parts {};
        parts[0] = wordValue("version part");
        for (std::size_t i = 1; i < parts.size() && fToken.kind == TokenKind::Comma; ++i) {
            advance();
            parts[i] = wordValue("version part");
        }
        high = (std::uint32_t(parts[0]) << 16) | parts[1];
        low = (std::uint32_t(parts[2]) << 16) | parts[3];
    }

    std::string versionInfo()
    {
        const int line = fToken.line;
        FixedFileInfo fixed;
        // The two versions have no pointer, as each fills two fields; they must be told apart
        // below before the pointer is followed.
        const std::array<std::pair<std::string_view, std::uint32_t*>, 7> words = { {
            { "FILEFLAGSMASK", &fixed.fileFlagsMask },
            { "FILEFLAGS", &fixed.fileFlags },
            { "FILEOS", &fixed.fileOS },
            { "FILETYPE", &fixed.fileType },
            { "FILESUBTYPE", &fixed.fileSubtype },
            { "FILEVERSION", nullptr },
            { "PRODUCTVERSION", nullptr },
        } };
        // Ends at the brace, for the lexer gives BEGIN as a brace and not as a word. The words may
        // come in any order, and a repeated one overwrites.
        while (fToken.kind == TokenKind::Identifier) {
            if (optionalStatement())
                continue;
            const std::string word = upperCased(fToken.text);
            auto known = std::find_if(words.begin(), words.end(), [&](const auto& w) { return w.first == word; });
            if (known == words.end())
                fail(here(), "unknown keyword '" + fToken.text + "'");
            advance();
            if (word == "FILEVERSION")
                versionNumbers(fixed.fileVersionMS, fixed.fileVersionLS);
            else if (word == "PRODUCTVERSION")
                versionNumbers(fixed.productVersionMS, fixed.productVersionLS);
            else
                *known->second = expression().number;
        }
        const std::vector<VersionNode> children = versionChildren();
        // A length_error carries no position, so it is reported at the line where the version data
        // began.
        try {
            return versionInfoBytes(fixed, children);
        } catch (const std::length_error& error) {
            fail(at(line), error.what());
        }
    }

    std::vector<VersionNode> versionChildren()
    {
        expectOpenBrace();
        std::vector<VersionNode> children;
        while (fToken.kind != TokenKind::CloseBrace) {
            if (fToken.kind == TokenKind::End)
                fail(here(), "missing '}'");
            if (isWord("BLOCK")) {
                advance();
                VersionNode block;
                block.isBlock = true;
                block.key = versionKey();
                // Calls itself for the nested braces and comes back with the block's closing brace
                // read.
                block.children = versionChildren();
                children.push_back(std::move(block));
                continue;
            }
            if (isWord("VALUE")) {
                advance();
                children.push_back(versionValue());
                continue;
            }
            if (fToken.kind == TokenKind::Identifier)
                fail(here(), "unknown keyword '" + fToken.text + "'");
            expected("BLOCK or VALUE");
        }
        advance();
        return children;
    }

    std::u16string versionKey()
    {
        if (fToken.kind != TokenKind::String)
            expected("a quoted key");
        const Token key = take();
        return wideText(key, fCodePage, at(key.line));
    }

    // Text values are joined into one terminated text; numbers are 16-bit
    // words (32 with L). One value does not mix the two.
    VersionNode versionValue()
    {
        VersionNode value;
        value.key = versionKey();
        skipComma();
        // The first item settles the kind for the whole value; a VALUE without items counts as
        // binary and empty.
        value.isText = fToken.kind == TokenKind::String;
        // Nothing marks the end of a VALUE, so the next VALUE, BLOCK or closing brace does.
        while (fToken.kind != TokenKind::CloseBrace && !isWord("VALUE") && !isWord("BLOCK")) {
            if (fToken.kind == TokenKind::End)
                fail(here(), "missing '}'");
            const bool isText = fToken.kind == TokenKind::String;
            if (isText != value.isText)
                fail(here(), "a VALUE holds either texts or numbers, not both");
            if (isText) {
                const Token text = take();
                value.text += wideText(text, fCodePage, at(text.line));
            } else {
                appendNumber(value.binary);
            }
            skipComma();
        }
        return value;
    }

    const std::string& fPath;
    fs::path fDirectory;
    std::optional<Lexer> fLexer;
    // The scripts being included, innermost last.
    std::vector<std::unique_ptr<Lexer>> fIncluded;
    std::vector<fs::path> fIncludeDirectories;
    Token fToken;
    CodePage fCodePage { CodePage::Windows1252 };
    std::unordered_map<std::string, std::uint32_t> fDefines;
    std::map<std::uint16_t, StringBlock> fStringBlocks;
    // Names of headers read, kept for the positions that point into them.
    std::list<std::string> fHeaderNames;
    std::set<std::string> fHeadersRead;
    Script fScript;
    std::uint16_t fImageCount { 0 };
    // The levels of parentheses and unary operators being read.
    int fNesting { 0 };
};

} // namespace

std::string ResourceId::describe() const
{
    return isText() ? text : std::to_string(number);
}

// A parser of its own for each call: defines, code page and image numbers start afresh.
Script compileScript(const std::string& path, const std::vector<std::string>& includeDirectories)
{
    return Parser(path, includeDirectories).run();
}

} // namespace twrc
