// The scanner of expressions and declarations: tokens, the walk over them,
// category names and the texts of error messages; and their class glue.
#include <scanner.hpp>

#include <message.hpp>
#include <objectregister.hpp>

#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

namespace {

using Kind = KelToken::category;

// The letters of the plain character set are letters in every locale;
// only the others are asked of the locale, as before.
bool isLetter(char c)
{
    // The cast comes first because std::isalpha takes the value of an unsigned char or EOF. Where
    // char is signed, a byte from 0x80 up would reach it as a negative number, and the result
    // would be undefined.
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x80)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    return std::isalpha(code) != 0;
}

// The decimal digits are the same in every locale.
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The conversion to const char* is allowed to give null here. A std::string built from a null
// pointer is undefined, so null becomes an empty string.
std::string textOf(const KelString& text)
{
    const char* chars = text;
    return chars ? std::string(chars) : std::string();
}

// What the reading methods hand out when the position is outside the tokens: an empty text with
// END_OF_INPUT, so a caller tests the category and never a pointer.
KelToken endToken()
{
    return KelToken(KelString(""), KelToken::END_OF_INPUT);
}

// One token read from the buffer: its category and its extent, or a
// failure at `start`.
struct Scanned {
    Kind kind { KelToken::UNDEFINED };
    std::size_t start { 0 };
    // Characters of the buffer taken, quotes included. It stays 0 after a failure, so look at
    // `failed` first.
    std::size_t length { 0 };
    bool failed { false };
};

// Gives the category of a word that stands in fKeyWord, otherwise the one the caller passes in.
// The comparison is exact: upper and lower case differ, and a dotted word such as "true.x" is no
// keyword.
Kind keywordKind(std::string_view word, Kind otherwise)
{
    // The keywords grouped by length once: a word is compared only with
    // those of its own length, and most words have none.
    constexpr std::size_t kLongest = 16;
    constexpr std::size_t kCount = std::size(KelScanner::fKeyWord);
    struct ByLength {
        // indexes[n] holds the positions in fKeyWord of the keywords with n characters, and
        // counts[n] tells how many of them are filled. Length 3 has only "int", while a word like
        // "fSize" is compared with five keywords. A position fits an unsigned char because the
        // table has 22 entries; more than 256 would need a wider type.
        std::array<std::array<unsigned char, kCount>, kLongest + 1> indexes {};
        std::array<unsigned char, kLongest + 1> counts {};
    };
    // Built at the first call and only read afterwards. The language lets one thread run the
    // initializer while the others wait, so no lock is needed.
    static const ByLength byLength = [] {
        ByLength made;
        for (std::size_t i = 0; i < kCount; ++i) {
            const std::size_t length = std::strlen(KelScanner::fKeyWord[i].text);
            // A longer keyword is found by the plain search below.
            if (length <= kLongest)
                made.indexes[length][made.counts[length]++] = static_cast<unsigned char>(i);
        }
        return made;
    }();
    // This must come before the lookup below, which uses the word's length as an index into arrays
    // of kLongest + 1 entries.
    if (word.size() > kLongest) {
        for (const KelScanner::KeyWord& entry : KelScanner::fKeyWord) {
            if (word == entry.text)
                return entry.kind;
        }
        return otherwise;
    }
    for (std::size_t k = 0; k < byLength.counts[word.size()]; ++k) {
        const KelScanner::KeyWord& entry = KelScanner::fKeyWord[byLength.indexes[word.size()][k]];
        if (word == entry.text)
            return entry.kind;
    }
    return otherwise;
}

// Reads digits, an optional fraction and an optional exponent, starting at a digit or at a dot
// with a digit after it. "12" stays INTEGER_CONST with length 2; "1.5", "1." and ".5" become
// FLOAT_CONST. A sign in front of the number is a token of its own.
Scanned readNumber(std::string_view in, std::size_t at)
{
    Scanned out { KelToken::INTEGER_CONST, at, 0, false };
    std::size_t i = at;
    while (i < in.size() && isDigit(in[i]))
        ++i;
    if (i < in.size() && in[i] == '.') {
        out.kind = KelToken::FLOAT_CONST;
        ++i;
        while (i < in.size() && isDigit(in[i]))
            ++i;
    }
    if (i < in.size() && (in[i] == 'e' || in[i] == 'E')) {
        const char after = i + 1 < in.size() ? in[i + 1] : '\0';
        // An 'e' right after the number has to begin an exponent: "2e5" goes on, while "2else" or
        // a final "2e" fails with `start` at the 2, not at the 'e'. The '\0' that stands in for a
        // missing character is neither sign nor digit, so the end of the text fails here too.
        if (after != '+' && after != '-' && !isDigit(after)) {
            out.failed = true;
            return out;
        }
        out.kind = KelToken::FLOAT_CONST;
        // Steps over the 'e' and the character just checked, be it sign or digit. In "2.5e1" i
        // goes from 3 to 5, which is the end, and the length is 5.
        i += 2;
        while (i < in.size() && isDigit(in[i]))
            ++i;
    }
    out.length = i - at;
    return out;
}

// A quoted literal up to the next quote of the same kind, blanks included.
Scanned readQuoted(std::string_view in, std::size_t at, Kind kind)
{
    Scanned out { kind, at, 0, false };
    // The quote at `at` decides which one closes, so an apostrophe inside double quotes is part of
    // the literal. A backslash has no special meaning: the next quote of the same kind ends the
    // literal.
    const std::size_t close = in.find(in[at], at + 1);
    // An empty string literal passes with length 2, its two quotes. An empty character constant
    // fails, since it needs something between them.
    if (close == std::string_view::npos || (kind == KelToken::CHARACTER_CONST && close == at + 1)) {
        out.failed = true;
        return out;
    }
    out.length = close - at + 1;
    return out;
}

// Looks one character past `at` and takes a two-character spelling where there is one, so ">=" is
// not cut into ">" and "=". The forms that end in '#' are those of the postfix text, where "-#" is
// a unary minus; in a written expression a plain "-" is MINUS whether it has one operand or two.
Scanned readOperator(std::string_view in, std::size_t at)
{
    const char c = in[at];
    const char next = at + 1 < in.size() ? in[at + 1] : '\0';
    auto one = [at](Kind kind) { return Scanned { kind, at, 1, false }; };
    auto two = [at](Kind kind) { return Scanned { kind, at, 2, false }; };
    switch (c) {
    case '"':
        return readQuoted(in, at, KelToken::STRING_LITERAL);
    case '\'':
        return readQuoted(in, at, KelToken::CHARACTER_CONST);
    case '=':
    case '!':
        return next == '=' ? two(KelToken::EQUALITY_OP) : one(static_cast<Kind>(c));
    case '<':
    case '>':
        // The four spellings share one category here; KelToken::convert tells them apart by their
        // text.
        return next == '=' ? two(KelToken::RELATIONAL_OP) : one(KelToken::RELATIONAL_OP);
    case '*':
        return next == '#' ? two(KelToken::DEREFERENCE) : one(KelToken::MULTIPLY_OP);
    case '/':
    case '%':
        return one(KelToken::MULTIPLY_OP);
    case '&':
    case '|':
        return next == c ? two(KelToken::LOGICAL_OP) : one(static_cast<Kind>(c));
    case '-':
        if (next == '>')
            return two(KelToken::ARROW);
        return next == '#' ? two(KelToken::UNARY_MINUS) : one(KelToken::MINUS);
    case '+':
        return next == '#' ? two(KelToken::UNARY_PLUS) : one(KelToken::PLUS);
    case '?':
        return next == ':' ? two(KelToken::CONDITIONAL) : one(KelToken::QUESTION_MARK);
    case '(':
        return next == '#' ? two(KelToken::FUNCTION_CALL) : one(KelToken::LEFT_PAREN);
    default:
        // The remaining operator characters use their character code as the category. That is why
        // kCategoryNames lists 44 for ',' and 58 for ':'.
        return one(static_cast<Kind>(c));
    }
}

bool isOperatorChar(char c)
{
    // std::strchr also finds the terminating zero of the list, so '\0' has to be excluded first.
    // '#' is not in the list: it counts only as the second character of an operator, and one
    // standing alone ends the scan as a failure.
    return c != '\0' && std::strchr("*&(),:;!?+-/%[]\"'<>=|", c) != nullptr;
}

struct CategoryName {
    int kind;
    const char* name;
};

// KelScanner::image searches this table from the top and has a fallback text for numbers not
// listed. The words end up inside error messages such as "'right paren ')'' Expected.", so a
// change here changes what users and tests see.
const CategoryName kCategoryNames[] = {
    { 34, "double quote '\"'" },
    { 37, "modulus '%'" },
    { 38, "ampersand '&'" },
    { 39, "single quote (')" },
    { 40, "left paren '('" },
    { 41, "right paren ')'" },
    { 42, "asterisk '*'" },
    { 43, "plus '+'" },
    { 44, "comma ','" },
    { 45, "minus '-'" },
    { 46, "dot selector '.'" },
    { 47, "divide '/'" },
    { 58, "colon ':'" },
    { 60, "less than '<'" },
    { 62, "greater than '>'" },
    { 63, "question mark '?'" },
    { 91, "left bracket '['" },
    { 93, "right bracket ']'" },
    { 124, "vertical bar '|'" },
    { 128, "end of input" },
    { 129, "protected, private or public" },
    { 130, "->" },
    { 131, "true" },
    { 132, "false" },
    { 133, "character constant" },
    { 134, "const" },
    { 136, "equals '='" },
    { 137, "equality operator (== OR !=)" },
    { 138, "floating point constant" },
    { 139, "inline, static, or virtual" },
    { 141, "identifier" },
    { 142, "= const or = identifier" },
    { 143, "integer constant" },
    { 144, "char, short or int" },
    { 145, "function call" },
    { 146, "string length operator" },
    { 149, "logical operator (&& or ||)" },
    { 151, "long int or long double" },
    { 152, "multiply or divide operator (*, /, or %)" },
    { 154, "float, double or void" },
    { 156, "relational operator (<, >, <=, >=, == or !=)" },
    { 157, "signed" },
    { 158, "string literal" },
    { 161, "unsigned" },
    { 162, "undefined (NO VALUE)" },
    { 163, "no such token" },
};

} // namespace

// --- KelToken

KelToken::KelToken(const KelString& text, category kind) : fKind(kind), fText(text) { }

KelToken::KelToken(const KelToken& other) : KelObject(other), fKind(other.fKind), fText(other.fText) { }

KelToken::~KelToken()
{
    disconnect(true, true);
}

KelToken& KelToken::operator=(const KelToken& other)
{
    if (&other == this)
        return *this;
    KelObject::operator=(other);
    fKind = other.fKind;
    fText = other.fText;
    return *this;
}

KelToken::category KelToken::convertToken() const
{
    return convert(fKind, fText);
}

// Narrows a group category to the exact operator by its spelling: RELATIONAL_OP with ">=" gives
// GREATER_EQUAL, MULTIPLY_OP with "*" gives ASTERISK. A group with an unlisted spelling, a null or
// an empty text comes back unchanged, and so does a category outside the four groups.
KelToken::category KelToken::convert(category kind, const char* text)
{
    const std::string_view written = text ? text : "";
    switch (kind) {
    case EQUALITY_OP:
        if (written == "!=")
            return NOT_EQUAL;
        return written == "==" ? EQUALS : kind;
    case RELATIONAL_OP:
        if (written == ">")
            return GREATER_THAN;
        if (written == ">=")
            return GREATER_EQUAL;
        if (written == "<")
            return LESS_THAN;
        return written == "<=" ? LESS_EQUAL : kind;
    case LOGICAL_OP:
        if (written == "&&")
            return LOGICAL_AND;
        return written == "||" ? LOGICAL_OR : kind;
    case MULTIPLY_OP:
        if (written == "/")
            return DIVIDE;
        if (written == "*")
            return ASTERISK;
        return written == "%" ? MODULUS : kind;
    default:
        return kind;
    }
}

// --- KelScanner

const KelScanner::KeyWord KelScanner::fKeyWord[22] = {
    { "private", KelToken::ACCESS_SPECIFIER },
    { "protected", KelToken::ACCESS_SPECIFIER },
    { "public", KelToken::ACCESS_SPECIFIER },
    { "static", KelToken::STORAGE_SPECIFIER },
    { "inline", KelToken::STORAGE_SPECIFIER },
    { "virtual", KelToken::STORAGE_SPECIFIER },
    { "const", KelToken::CONST_KEYWORD },
    { "unsigned", KelToken::UNSIGNED_TYPE },
    { "signed", KelToken::SIGNED_TYPE },
    { "char", KelToken::INTEGER_TYPE },
    { "short", KelToken::INTEGER_TYPE },
    { "int", KelToken::INTEGER_TYPE },
    { "float", KelToken::FLOAT_TYPE },
    { "double", KelToken::FLOAT_TYPE },
    { "void", KelToken::FLOAT_TYPE },
    { "long", KelToken::LONG_TYPE },
    { "KelNum<bool>", KelToken::INTEGER_TYPE },
    { "true", KelToken::TRUE_CONST },
    { "false", KelToken::FALSE_CONST },
    { "class", KelToken::CLASS_KEYWORD },
    { "typename", KelToken::TYPENAME_KEYWORD },
    { "template", KelToken::TEMPLATE_KEYWORD },
};

KelScanner::KelScanner() = default;

// Scans at once and reports a failure in a message box, whereas tokenize called directly just
// returns the position. The tokens read before the failure stay in the scanner, but its position
// is -1, so currentToken answers END_OF_INPUT.
KelScanner::KelScanner(const KelString& text)
{
    const int failedAt = tokenize(text);
    if (failedAt == -1)
        return;
    const std::string whole = textOf(text);
    std::string message = "Unrecognized token at position " + std::to_string(failedAt) + " token= ";
    // Quotes the text from the failing character on; for "fCount # 1" the position is 7 and the
    // quoted rest is "# 1". substr throws when its start lies beyond the end, hence the comparison
    // first.
    if (static_cast<std::size_t>(failedAt) < whole.size())
        message += whole.substr(static_cast<std::size_t>(failedAt));
    KelMessage box(nullptr, kelInformationIcon, kelOkButtons, kelApplicationModal, KelString(message.c_str()),
                   KelString("Syntax Error"), 0);
    box.display();
}

KelScanner::KelScanner(const KelScanner& other)
    : KelObject(other), fTokens(other.fTokens), fCurrent(other.fCurrent), fCount(other.fCount)
{
}

KelScanner::~KelScanner()
{
    disconnect(true, true);
}

KelScanner& KelScanner::operator=(const KelScanner& other)
{
    if (&other == this)
        return *this;
    KelObject::operator=(other);
    // These three belong together: fCurrent and fCount mean something only for the tokens copied
    // along with them.
    fTokens = other.fTokens;
    fCurrent = other.fCurrent;
    fCount = other.fCount;
    return *this;
}

// Cuts the text into items, adds them after those already in `items`, and returns -1, or the
// position where reading failed. Items read before a failure remain in the list. The scanner's own
// members are left alone; tokenize fills them from the items.
int KelScanner::scanItems(const KelString& text, std::vector<Item>& items)
{
    // Read in place: the items are the only copies of the text made.
    const char* chars = text;
    const std::string_view in = chars ? std::string_view(chars) : std::string_view();
    // Cutting a longer text would leave an expression that means something
    // else than what was written: refuse it where the limit falls.
    if (in.size() > static_cast<std::size_t>(kMaxTextLength))
        return kMaxTextLength;
    // No more items than characters: the list grows once.
    items.reserve(items.size() + in.size());
    std::size_t i = 0;
    while (i < in.size()) {
        const char c = in[i];
        // Only the space separates tokens. A tab or a line break fits none of the branches below
        // and ends the scan as a failure.
        if (c == ' ') {
            ++i;
            continue;
        }
        const char next = i + 1 < in.size() ? in[i + 1] : '\0';
        Scanned token;
        if (isLetter(c)) {
            std::size_t end = i;
            // Dots belong to the word, so a path such as fRecord.fCount is one identifier. "->"
            // ends the word and becomes a token of its own.
            while (end < in.size() && (isLetter(in[end]) || isDigit(in[end]) || in[end] == '.'))
                ++end;
            std::size_t length = end - i;
            if (in[end - 1] == '.')
                --length;
            const std::string_view word = in.substr(i, length);
            const Kind kind = keywordKind(word, KelToken::IDENTIFIER);
            const std::size_t lastDot = word.rfind('.');
            // A path that ends in ".len" is split in two: in "fName.len" the last dot is at 5, and
            // 5 + 4 is the size of 9, so the items are "fName" and ".len". The size has to be
            // compared as well, because "fName.length" matches the same four characters but stays
            // one identifier.
            if (kind == KelToken::IDENTIFIER && lastDot != std::string_view::npos
                && word.compare(lastDot, 4, ".len") == 0 && lastDot + 4 == word.size()) {
                items.push_back({ kind, std::string(word.substr(0, lastDot)) });
                items.push_back({ KelToken::LENGTH_OP, ".len" });
            } else {
                items.push_back({ kind, std::string(word) });
            }
            i = end;
            continue;
        }
        // A dot gets here only when no word has taken it. After a parenthesis or a literal, ".len"
        // is the length operator, as in "label().len"; before a digit the dot begins a number. For
        // a dot at the very end, compare starts at the size of the text, which is allowed and sees
        // an empty rest.
        if (isOperatorChar(c))
            token = readOperator(in, i);
        else if (c == '.' && in.compare(i + 1, 3, "len") == 0)
            token = Scanned { KelToken::LENGTH_OP, i, 4, false };
        else if (isDigit(c) || (c == '.' && isDigit(next)))
            token = readNumber(in, i);
        else
            token = Scanned { KelToken::NO_SUCH_TOKEN, i, 0, true };
        if (token.failed)
            return static_cast<int>(token.start);
        items.push_back({ token.kind, std::string(in.substr(i, token.length)) });
        // A token that did not fail has at least one character, so the loop moves forward on every
        // pass.
        i += token.length;
    }
    return -1;
}

// Adds the new tokens behind those already in fTokens and sets the position: 0 after a full scan,
// -1 after a failure. With -1 the reading methods report the end. An empty text in a new scanner
// leaves position and count both at 0, which reads as the end too.
int KelScanner::tokenize(const KelString& text)
{
    std::vector<Item> items;
    const int failedAt = scanItems(text, items);
    // The tokens read before a failure stay, for the message's text.
    for (const Item& item : items)
        fTokens.pushValue(KelData(new KelToken(KelString(item.text.c_str()), item.kind)));
    fCount = fTokens.getLength();
    fCurrent = failedAt == -1 ? 0 : -1;
    return failedAt;
}

// The token still belongs to the list, so the pointer is good only while fTokens keeps the slot.
// Null means an index outside the list or a slot that holds no KelToken.
KelToken* KelScanner::tokenAt(long index) const
{
    if (index < 0 || index >= fTokens.getLength())
        return nullptr;
    // The slot's payload is the token's address: reading it takes and drops
    // no count, as a copy of the value did at every look at a token.
    const auto* token = reinterpret_cast<KelProbeObject*>(static_cast<std::uintptr_t>(fTokens.getFunc4(index)));
    return dynamic_cast<KelToken*>(const_cast<KelProbeObject*>(token));
}

// Gives a copy, which the caller may keep after the scanner has moved on or is gone. peekToken
// gives a reference into the list instead.
KelToken KelScanner::currentToken()
{
    if (fCurrent == -1 || fCurrent == fCount)
        return endToken();
    KelToken* token = tokenAt(fCurrent);
    return token ? *token : endToken();
}

// A look at the current token without a copy. The reference points into fTokens, except at the
// end, where it is one shared token that is never deleted and so stays good while the program
// shuts down.
const KelToken& KelScanner::peekToken() const
{
    // Never changed, so threads may share it.
    static const KelToken* const end = new KelToken(KelString(""), KelToken::END_OF_INPUT);
    if (fCurrent == -1 || fCurrent == fCount)
        return *end;
    const KelToken* token = tokenAt(fCurrent);
    return token ? *token : *end;
}

// Moves as nextToken does but builds no token. With three tokens the position runs 0, 1, 2, 3 and
// then stays at 3. From -1 it goes straight to 3, so the tokens of a failed scan are not walked.
void KelScanner::skipToken()
{
    if (fCurrent == -1 || fCurrent >= fCount - 1)
        fCurrent = fCount;
    else
        ++fCurrent;
}

KelToken KelScanner::nextToken()
{
    if (fCurrent == -1 || fCurrent >= fCount - 1) {
        fCurrent = fCount;
        return endToken();
    }
    ++fCurrent;
    return currentToken();
}

KelToken KelScanner::previousToken()
{
    // At the first token, or after a failed scan, the position stays as it is. From fCount, one
    // past the end, the step leads back to the last token.
    if (fCurrent <= 0)
        return endToken();
    --fCurrent;
    return currentToken();
}

KelString KelScanner::image(KelToken::category kind)
{
    for (const CategoryName& entry : kCategoryNames) {
        if (entry.kind == kind)
            return KelString(entry.name);
    }
    return KelString("undefined token category ???");
}

// Writes the tokens from first to last, both included, spaced by category and not as typed:
// "fCount + 1" comes back as "fCount+ 1 ". Bounds outside the list are pulled in, and a last below
// first gives an empty text.
KelString KelScanner::textBetween(long first, long last)
{
    if (last > fCount - 1)
        last = fCount - 1;
    if (first < 0)
        first = 0;
    std::string out;
    Kind previous = KelToken::UNDEFINED;
    for (long i = first; i <= last; ++i) {
        const KelToken* token = tokenAt(i);
        if (!token)
            continue;
        const Kind kind = token->kind();
        // No space is written after an identifier, so a second identifier or an assignment that
        // follows one has to bring its own, or two names would run together.
        if ((kind == KelToken::IDENTIFIER || kind == KelToken::ASSIGN) && previous == KelToken::IDENTIFIER)
            out += ' ';
        out += textOf(token->text());
        if (kind != KelToken::LEFT_PAREN && kind != KelToken::IDENTIFIER && kind != KelToken::ACCESS_SPECIFIER)
            out += ' ';
        previous = kind;
    }
    return KelString(out.c_str());
}

// Writes the whole text and marks the tokens from first to last. For "fCount +" with first and
// last both 1 the result is "fCount <<< +  >>> ": one space comes with the plus and another with
// the mark.
KelString KelScanner::highlightText(long first, long last)
{
    // last may stay at fCount, an index the loop never reaches; the closing mark is then written
    // after the loop. An empty text takes the same way and gives just " >>> ".
    if (last > fCount)
        last = fCount;
    if (first < 0)
        first = 0;
    std::string out;
    bool closed = false;
    Kind previous = KelToken::UNDEFINED;
    for (long i = 0; i < fCount; ++i) {
        const KelToken* token = tokenAt(i);
        if (!token)
            continue;
        const Kind kind = token->kind();
        if (kind == KelToken::IDENTIFIER && previous == KelToken::IDENTIFIER)
            out += ' ';
        if (i == first)
            out += " <<< ";
        out += textOf(token->text());
        if (kind != KelToken::LEFT_PAREN && kind != KelToken::IDENTIFIER && kind != KelToken::ACCESS_SPECIFIER)
            out += ' ';
        if (i == last && !closed) {
            out += " >>> ";
            closed = true;
        }
        previous = kind;
    }
    if (!closed)
        out += " >>> ";
    return KelString(out.c_str());
}

KelString KelScanner::textBeforeError()
{
    // After a failed scan all the tokens read lie before the error. Otherwise the current token is
    // taken as the place of the error and the text stops one short of it, which at position 0
    // gives an empty text.
    const long n = fCurrent == -1 ? fCount : fCurrent;
    return textBetween(0, n - 1);
}

// ==== class glue: neither publishes members

#define KEL_SCANNER_GLUE(C)                                                                       \
    KEL_FNOFT_H(C)                                                                                \
    KEL_FNOFT_T(C)                                                                                \
    KEL_FNOFT_ET(C)                                                                               \
    KEL_FNOPT_H(C, KelObject, 0)                                                                  \
    KEL_FNOPT_T(C)                                                                                \
    KEL_FIOFT_H(C)                                                                                \
    KEL_FIOFT_T(C)                                                                                \
    KEL_FIOFT_ET(C)                                                                               \
    KEL_FIOPT_H(C, KelObject, 0)                                                                  \
    KEL_FIOPT_T(C)                                                                                \
    KEL_CTC(C, 0, KEL_OBJECT)                                                                     \
    KEL_CREATE(C)                                                                                 \
    KEL_GET_MO(C)

KEL_SCANNER_GLUE(KelToken)
KEL_SCANNER_GLUE(KelScanner)
