// The text table scanner: a hand-written longest-match scanner over the
// format's lexical rules, reading characters one at a time from a stdio stream
// with a large buffer. Strings and hexadecimal data are collected apart from
// the token text, so only identifiers and numbers are bounded by the token
// buffer.
#include "ttablel.hpp"

#include "regularfile.hpp"
#include "string.hpp"

#include <platform/crt.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

#include <emmintrin.h>

namespace {

constexpr std::size_t kStdioBufferSize = 32769;
// A file the scanner opened itself is read this much at a time.
constexpr std::size_t kReadAheadSize = 64 * 1024;
// Zeros after the block's own zero, so that a run may be read sixteen bytes
// at a time up to that zero.
constexpr std::size_t kReadAheadPadding = 16;
constexpr std::size_t kErrorBufferSize = 516;

struct Keyword {
    std::string_view text;
    int token;
    // The letter after a leading 'e' may also be lower case.
    bool looseSecondLetter;
};

constexpr int typeToken(int type) { return KelTable_scan::eVoid + type; }

constexpr std::array<Keyword, 47> kKeywords = { {
    { "void", typeToken(0), false },
    { "eb", typeToken(1), false },
    { "c", typeToken(2), false },
    { "uc", typeToken(3), false },
    { "s", typeToken(4), false },
    { "us", typeToken(5), false },
    { "i", typeToken(6), false },
    { "ui", typeToken(7), false },
    { "l", typeToken(8), false },
    { "ul", typeToken(9), false },
    { "f", typeToken(10), false },
    { "df", typeToken(11), false },
    { "ldf", typeToken(11), false },
    { "ea", typeToken(13), false },
    { "eNum", typeToken(14), true },
    { "eSty", typeToken(15), true },
    { "eCol", typeToken(16), true },
    { "eFon", typeToken(17), true },
    { "eBmp", typeToken(18), true },
    { "eIcn", typeToken(19), true },
    { "eCur", typeToken(20), true },
    { "eVid", typeToken(21), true },
    { "eSnd", typeToken(22), true },
    { "eStr", typeToken(23), true },
    { "eSeq", typeToken(30), true },
    { "eTab", typeToken(31), true },
    { "eBin", typeToken(32), true },
    { "eObj", typeToken(33), true },
    { "ProbObj", typeToken(34), false },
    { "eBit", typeToken(35), true },
    { "e32Bit", typeToken(36), false },
    { "e32bit", typeToken(36), false },
    { "include", typeToken(37), false },
    { "Res", typeToken(38), false },
    { "Draw", typeToken(39), false },
    { "r", KelTable_scan::kRed, false },
    { "g", KelTable_scan::kGreen, false },
    { "b", KelTable_scan::kBlue, false },
    { "sorted", KelTable_scan::kSorted, false },
    { "by", KelTable_scan::kBy, false },
    { "atom", KelTable_scan::kAtom, false },
    { "number", KelTable_scan::kNumber, false },
    { "string", KelTable_scan::kString, false },
    { "growSize", KelTable_scan::kGrowSize, false },
    { "growsize", KelTable_scan::kGrowSize, false },
    { "T", KelTable_scan::kBoolean, false },
    { "F", KelTable_scan::kBoolean, false },
} };

// The keywords in a table of their own hash, which holds at most one keyword
// a slot: a word is held against one keyword only. The hash takes the
// length and the first, middle and last letters, the second without regard
// to case; the middle tells apart the spellings that differ in the case of a
// later letter.
constexpr std::size_t kLongestKeyword = 8;
constexpr std::size_t kKeywordSlots = 256;
constexpr unsigned char kNoKeyword = 0xFF;

constexpr char lowerLetter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr std::size_t keywordSlot(const char* text, std::size_t length, std::uint32_t seed)
{
    const auto letter = [text](std::size_t i) -> std::uint32_t {
        return static_cast<unsigned char>(i == 1 ? lowerLetter(text[i]) : text[i]);
    };
    std::uint32_t h = static_cast<std::uint32_t>(length) * 0x9E3779B1u;
    h = (h ^ letter(0)) * seed;
    h = (h ^ letter(length / 2)) * seed;
    h = (h ^ letter(length - 1)) * seed;
    return h >> 24;
}

struct KeywordTable {
    std::uint32_t seed { 0 };
    std::array<unsigned char, kKeywordSlots> slots {};
};

constexpr KeywordTable kKeywordTable = [] {
    KeywordTable table;
    for (std::uint32_t seed = 0x01000193u;; seed += 2) {
        table.seed = seed;
        table.slots.fill(kNoKeyword);
        bool apart = true;
        for (std::size_t i = 0; i < kKeywords.size() && apart; ++i) {
            const std::string_view text = kKeywords[i].text;
            unsigned char& slot = table.slots[keywordSlot(text.data(), text.size(), seed)];
            apart = slot == kNoKeyword;
            slot = static_cast<unsigned char>(i);
        }
        if (apart)
            return table;
    }
}();

static_assert([] {
    for (const Keyword& keyword : kKeywords)
        if (keyword.text.empty() || keyword.text.size() > kLongestKeyword)
            return false;
    return kKeywords.size() < kNoKeyword;
}());

// A keyword as two words of its bytes, so that a word is compared with it in
// two steps: the word's first eight bytes are masked to the keyword's
// length, and for a loose keyword the second letter's case bit is set in
// both.
struct KeywordCode {
    std::uint32_t bytes[2];
    std::uint32_t masks[2];
    std::uint32_t caseBit;
    std::size_t length;

    bool matches(const char* word, std::size_t n) const
    {
        std::uint32_t w[2];
        std::memcpy(w, word, sizeof w);
        return n == length && ((w[0] & masks[0]) | caseBit) == bytes[0] && (w[1] & masks[1]) == bytes[1];
    }
};

constexpr std::array<KeywordCode, kKeywords.size()> kKeywordCodes = [] {
    std::array<KeywordCode, kKeywords.size()> codes {};
    for (std::size_t k = 0; k < kKeywords.size(); ++k) {
        const std::string_view text = kKeywords[k].text;
        KeywordCode& code = codes[k];
        code.length = text.size();
        for (std::size_t i = 0; i < text.size(); ++i) {
            code.bytes[i / 4] |= std::uint32_t { static_cast<unsigned char>(text[i]) } << (8 * (i % 4));
            code.masks[i / 4] |= std::uint32_t { 0xFF } << (8 * (i % 4));
        }
        // Only letters and digits reach here, and the case bit makes one
        // letter of the two cases of a letter, and nothing else of them.
        if (kKeywords[k].looseSecondLetter)
            code.caseBit = 0x2000;
        code.bytes[0] |= code.caseBit;
    }
    return codes;
}();

// The character classes, looked up in a table: the scanner asks one of them
// of nearly every character it reads.
enum CharClass : unsigned char {
    kBlankClass = 1,
    kIdentifierStartClass = 2,
    kIdentifierClass = 4,
    kPlainStringClass = 8,
    kBracketClass = 16,
};

constexpr std::array<unsigned char, 256> kCharClasses = [] {
    std::array<unsigned char, 256> classes {};
    for (int c = 0; c < 256; ++c) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        const bool digit = c >= '0' && c <= '9';
        unsigned char bits = 0;
        if (c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r')
            bits |= kBlankClass;
        if (letter)
            bits |= kIdentifierStartClass;
        if (letter || digit)
            bits |= kIdentifierClass;
        // A character a string takes as it stands: anything but its end, an
        // escape, a carriage return (dropped before a line feed) and a zero
        // (refused).
        if (c != '"' && c != '\\' && c != '\r' && c != 0)
            bits |= kPlainStringClass;
        if (c == '(' || c == ')' || c == '[' || c == ']' || c == '{' || c == '}')
            bits |= kBracketClass;
        classes[static_cast<std::size_t>(c)] = bits;
    }
    return classes;
}();

// Anything outside a byte (the end of the input) is in no class but that of
// plain string characters.
inline bool inClass(int c, unsigned char bits)
{
    return c >= 0 && c < 256 && (kCharClasses[static_cast<std::size_t>(c)] & bits) != 0;
}

bool isBlank(int c) { return inClass(c, kBlankClass); }

int hexDigit(int c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isDigit(int c) { return c >= '0' && c <= '9'; }

// The double nearest a real as the scanner takes it (a sign, digits, a point,
// digits), by the library's locale-free conversion, which is exact and several
// times quicker than strtod; false for what it refuses (out of range either
// way).
bool convertReal(const char* first, const char* last, double& value)
{
    if (*first == '+')
        ++first;
    // The writer's twenty decimals end mostly in zeros, which change nothing
    // and keep the conversion off its slow path for long numbers; nor does a
    // point with no decimals left.
    while (last[-1] == '0')
        --last;
    if (last[-1] == '.')
        --last;
    // At most fifteen digits make an exact integer of a double, and a power
    // of ten up to 22 is exact too, so one division rounds as the
    // conversion does; the rest goes to it.
    static constexpr double kExactPowers[] = { 1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15 };
    if (last - first <= 16) {
        const bool negative = *first == '-';
        std::uint64_t digits = 0;
        int count = 0;
        int decimals = -1;
        const char* p = negative ? first + 1 : first;
        bool plain = p != last;
        for (; p != last && plain; ++p) {
            if (*p >= '0' && *p <= '9') {
                digits = digits * 10 + static_cast<unsigned>(*p - '0');
                ++count;
                if (decimals >= 0)
                    ++decimals;
            } else if (*p == '.' && decimals < 0) {
                decimals = 0;
            } else {
                plain = false;
            }
        }
        if (plain && count <= 15) {
            const double magnitude = static_cast<double>(digits) / kExactPowers[decimals < 0 ? 0 : decimals];
            value = negative ? -magnitude : magnitude;
            return true;
        }
    }
    const std::from_chars_result result = std::from_chars(first, last, value, std::chars_format::fixed);
    return result.ec == std::errc() && result.ptr == last && last != first;
}

// What the conversion refuses strtod reads as before, so that a real too
// large still reads as infinite.
double realOf(const std::string& text)
{
    double value = 0;
    if (convertReal(text.data(), text.data() + text.size(), value))
        return value;
    return std::strtod(text.c_str(), nullptr);
}

bool isIdentifierStart(int c) { return inClass(c, kIdentifierStartClass); }
bool isIdentifierChar(int c) { return inClass(c, kIdentifierClass); }
bool isPlainStringChar(int c) { return c < 0 || c >= 256 || inClass(c, kPlainStringClass); }
bool isBracket(int c) { return inClass(c, kBracketClass); }

// The first byte from p on that a string does not take as it stands, or a
// line feed, which it takes but counts; sixteen bytes at a time. The read
// block's zero stops it, and the block's padding keeps every load inside.
inline const char* stringStop(const char* p)
{
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i escape = _mm_set1_epi8('\\');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i zero = _mm_setzero_si128();
    for (;;) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i stops = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, escape)),
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, carriageReturn), _mm_cmpeq_epi8(bytes, lineFeed)),
                         _mm_cmpeq_epi8(bytes, zero)));
        if (const int mask = _mm_movemask_epi8(stops))
            return p + __builtin_ctz(static_cast<unsigned>(mask));
        p += 16;
    }
}

// The closing quote of a string from its opening one at p, the newlines
// inside added to `line`; null when the string has an escape or the block
// ends first (the character-wise scanner's to read).
inline const char* quotedEnd(const char* p, const char* end, long& line)
{
    const char* q = stringStop(p + 1);
    while (*q == '\n') {
        ++line;
        q = stringStop(q + 1);
    }
    return q == end || *q != '"' ? nullptr : q;
}

// A number taken whole from the block: decimal integers of up to eight
// digits, and reals of at most `size` bytes whose conversion is clean.
struct ScannedNumber {
    const char* end;
    long long integer;
    double real;
};

// kInteger or kReal, or -1 for what the character-wise scanner reads (the
// block's end, longer integers, hexadecimal, a sign alone, a real out of
// range, which it reports).
inline int scanNumber(const char* p, const char* end, long size, ScannedNumber& number)
{
    const auto c = static_cast<unsigned char>(*p);
    const char* q = p;
    const bool negative = c == '-';
    if (!isDigit(c))
        ++q;
    else if (c == '0' && (q + 1 == end || q[1] == 'x' || q[1] == 'X'))
        return -1;
    const char* const digits = q;
    std::uint32_t sum = 0;
    while (isDigit(static_cast<unsigned char>(*q)))
        sum = sum * 10 + static_cast<std::uint32_t>(*q++ - '0');
    if (q == digits || q == end)
        return -1;
    if (*q == '.') {
        ++q;
        while (isDigit(static_cast<unsigned char>(*q)))
            ++q;
        double real = 0;
        if (q == end || q - p > size || !convertReal(p, q, real) || !std::isfinite(real))
            return -1;
        number.real = real;
        number.end = q;
        return KelTable_scan::kReal;
    }
    if (q - digits > 8)
        return -1;
    number.integer = negative ? -static_cast<long long>(sum) : static_cast<long long>(sum);
    number.end = q;
    return KelTable_scan::kInteger;
}

// The end of a string's count from p on when it is plain (up to eight
// decimal digits, no real, no hexadecimal), or null.
inline const char* plainCountEnd(const char* p)
{
    const char* q = p;
    while (isDigit(static_cast<unsigned char>(*q)))
        ++q;
    if (q == p || q - p > 8 || *q == '.' || (*p == '0' && (*q == 'x' || *q == 'X')))
        return nullptr;
    return q;
}

// The range of an integer value type's numbers, by type (char to unsigned
// long); only decimal numbers of up to eight digits are checked against it.
struct IntegerRange {
    long long lowest;
    long long highest;
};

constexpr IntegerRange kIntegerRanges[] = {
    { 0, -1 },
    { 0, -1 },
    { std::numeric_limits<signed char>::min(), std::numeric_limits<signed char>::max() },
    { 0, std::numeric_limits<unsigned char>::max() },
    { std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max() },
    { 0, std::numeric_limits<std::uint16_t>::max() },
    { std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max() },
    { 0, std::numeric_limits<std::uint32_t>::max() },
    { std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max() },
    { 0, std::numeric_limits<std::uint32_t>::max() },
};

// The first byte from p on that is no blank, the newlines before it added
// to `line`. The block's zero stops it. Runs are short (a blank, or a line
// end and the indentation), so a byte at a time, whose end the processor
// predicts, beats comparing sixteen at once and waiting for the result.
inline const char* skipBlanks(const char* p, long& line)
{
    long lines = line;
    for (;; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (!(kCharClasses[c] & kBlankClass))
            break;
        lines += c == '\n';
    }
    line = lines;
    return p;
}

// The first byte from p on that no identifier takes; the block's zero stops
// it.
inline const char* identifierEnd(const char* p)
{
    while (kCharClasses[static_cast<unsigned char>(*p)] & kIdentifierClass)
        ++p;
    return p;
}

// How an offending character is shown in a message.
std::string showCharacter(int c)
{
    if (c >= 0x20 && c < 0x7f)
        return std::string(1, static_cast<char>(c));
    char text[8];
    std::snprintf(text, sizeof text, "\\0x%02x", c & 0xff);
    return text;
}

} // namespace

// ---------------------------------------------------------------------------
// The exceptions

BOOL KelNullTableException::GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext)
{
    if (helpContext)
        *helpContext = 0;
    if (buffer && maxLength > 0)
        buffer[0] = '\0';
    return FALSE;
}

// ---------------------------------------------------------------------------
// The scanner

KelTable_scan::KelTable_scan(int size)
    : fSize(size)
{
    if (size < 20)
        KelTableerror("Bad space for scanner!");
}

KelTable_scan::~KelTable_scan()
{
    if (fOwnFile)
        std::fclose(fOwnFile);
}

// A stream of the caller's is read a character at a time, so that it stands
// just after the table when the read is done. A file the scanner opened is
// no one else's: it is read a block at a time, and input() takes the
// characters from the block until it is used up.
int KelTable_scan::KelTablegetc()
{
    if (!fInput)
        return EOF;
    if (fInput != fOwnFile)
        return getc(fInput);
    const std::size_t n = std::fread(fReadAhead.data(), 1, kReadAheadSize, fInput);
    if (n == 0)
        return EOF;
    fNext = fReadAhead.data();
    fEnd = fNext + n;
    // A zero after the block ends every run the scanner takes from it (no
    // class holds it), so a run looks for the block's end only once.
    fReadAhead[n] = '\0';
    return static_cast<unsigned char>(*fNext++);
}

int KelTable_scan::KelTablewrap()
{
    return 1;
}

void KelTable_scan::KelTableerror(const char* format, ...)
{
    char message[kErrorBufferSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    KelString text;
    if (fLine != 0)
        text.format("SYNTAX_ERROR: %s (%ld): %s", fFileName.c_str(), fLine, message);
    else
        text.format("SYNTAX_ERROR: %s", message);
    KelTableScanException::raise(text);
}

void KelTable_scan::output(int c)
{
    if (fOutput)
        std::fputc(c, fOutput);
}

void KelTable_scan::YY_FATAL(const char* text)
{
    KelTableerror("%s", text);
    // An override of the error call must not return into the scanner.
    throw &KelTableScanException::instance();
}

void KelTable_scan::ECHO()
{
    if (fOutput)
        std::fputs(tokenText(), fOutput);
}

FILE* KelTable_scan::KelTable_open(const char* path)
{
    FILE* file = kelOpenRegularStream(path);
    if (!file)
        return nullptr;
    if (fOwnFile)
        std::fclose(fOwnFile);
    fOwnFile = file;
    fStdioBuffer.resize(kStdioBufferSize);
    std::setvbuf(file, fStdioBuffer.data(), _IOFBF, fStdioBuffer.size());
    fReadAhead.assign(kReadAheadSize + 1 + kReadAheadPadding, '\0');
    setinput(file);
    return file;
}

void KelTable_scan::setinput(FILE* input)
{
    fInput = input;
    KelTable_reset();
}

void KelTable_scan::KelTable_reset()
{
    fPushBack.clear();
    fNext = fEnd = nullptr;
    fText.clear();
    fTextOfString = false;
    fString.clear();
    fTextView = nullptr;
    fStringView = nullptr;
    fHex.clear();
    fHexMode = false;
    fLine = 1;
}

inline int KelTable_scan::input()
{
    int c;
    if (fNext != fEnd && fPushBack.empty()) {
        c = static_cast<unsigned char>(*fNext++);
    } else if (!fPushBack.empty()) {
        c = fPushBack.back();
        fPushBack.pop_back();
    } else {
        c = KelTablegetc();
    }
    if (c == '\n')
        ++fLine;
    return c;
}

void KelTable_scan::unput(int c)
{
    if (c == EOF)
        return;
    if (c == '\n')
        --fLine;
    fPushBack.push_back(c);
}

inline int KelTable_scan::peekChar()
{
    if (fNext != fEnd && fPushBack.empty())
        return static_cast<unsigned char>(*fNext);
    int c = input();
    unput(c);
    return c;
}

inline void KelTable_scan::appendText(int c)
{
    if (fText.size() >= static_cast<std::size_t>(fSize))
        KelTableerror("Token buffer overflow");
    fText.push_back(static_cast<char>(c));
}

// The characters of a file the scanner opened are taken from its block, a
// run at a time; any other input, or a character pushed back, one at a
// time through input().
inline bool KelTable_scan::inBlock() const
{
    return fNext != fEnd && fPushBack.empty();
}

template <typename Takes>
void KelTable_scan::appendWhile(Takes takes)
{
    for (;;) {
        if (inBlock()) {
            const char* run = fNext;
            while (run != fEnd && takes(static_cast<unsigned char>(*run)))
                ++run;
            const auto n = static_cast<std::size_t>(run - fNext);
            if (fText.size() + n > static_cast<std::size_t>(fSize))
                KelTableerror("Token buffer overflow");
            fText.append(fNext, n);
            fNext = run;
            if (run != fEnd)
                return;
            continue;
        }
        if (!takes(peekChar()))
            return;
        appendText(input());
    }
}

void KelTable_scan::unexpectedCharacter(int c, const char* where)
{
    KelTableerror("unexpected character '%s'%s", showCharacter(c).c_str(), where);
    throw &KelTableScanException::instance();
}

void KelTable_scan::beginHexData()
{
    fHexMode = true;
}

const char* KelTable_scan::tokenText() const
{
    if (fTextOfString) {
        const std::string_view text = quotedText();
        fText.assign(text.data(), std::min(text.size(), static_cast<std::size_t>(fSize)));
        fTextView = nullptr;
        fTextOfString = false;
    } else if (fTextView) {
        fText.assign(fTextView, fTextViewLength);
        fTextView = nullptr;
    }
    return fText.c_str();
}

const char* KelTable_scan::GetString() const
{
    if (fStringView) {
        fString.assign(fStringView, fStringViewLength);
        fStringView = nullptr;
    }
    return fString.c_str();
}

void KelTable_scan::settleViews() const
{
    if (fTextView) {
        fText.assign(fTextView, fTextViewLength);
        fTextView = nullptr;
    }
    GetString();
}

int KelTable_scan::KelTablelex()
{
    fTextOfString = false;
    if (!fHexMode && inBlock()) {
        const int token = lexInBlock();
        if (token >= 0)
            return token;
    }
    return lexByCharacter();
}

int KelTable_scan::lexByCharacter()
{
    settleViews();
    if (fHexMode)
        return lexHexData();
    for (;;) {
        if (inBlock()) {
            const char* p = fNext;
            while (p != fEnd && isBlank(static_cast<unsigned char>(*p)))
                if (*p++ == '\n')
                    ++fLine;
            fNext = p;
        }
        int c = input();
        if (c == EOF) {
            // A subclass may switch to further input and answer 0.
            if (KelTablewrap())
                return kEnd;
            continue;
        }
        if (isBlank(c))
            continue;
        fText.clear();
        if (isBracket(c)) {
            fText.push_back(static_cast<char>(c));
            return c;
        }
        if (c == '\'')
            return lexCharacter();
        if (c == '"')
            return lexString();
        if (isDigit(c) || c == '+' || c == '-')
            return lexNumber(c);
        if (isIdentifierStart(c))
            return lexIdentifier(c);
        unexpectedCharacter(c, "");
    }
}

// The block ends in a zero (KelTablegetc), at which every run stops. Each
// token ends before the block does, or is left whole to the
// character-wise scanner, which reads on into the next block; so a text in
// place stays good until the next token is scanned. The tokens' texts (for
// messages) and their values are those the character-wise scanner gives.
int KelTable_scan::lexInBlock()
{
    long line = fLine;
    const char* const p = skipBlanks(fNext, line);
    fNext = p;
    fLine = line;
    if (p == fEnd)
        return -1;
    return tokenInBlock(p);
}

// Every kind the block holds whole, from the token's first byte.
inline int KelTable_scan::tokenInBlock(const char* p)
{
    const auto c = static_cast<unsigned char>(*p);
    if (isBracket(c)) {
        fTextView = p;
        fTextViewLength = 1;
        fNext = p + 1;
        return c;
    }
    if (c == '"')
        return quotedInBlock(p, fLine);
    if (isDigit(c) || c == '+' || c == '-')
        return numberInBlock(p);
    if (isIdentifierStart(c))
        return wordInBlock(p);
    return -1;
}

inline int KelTable_scan::quotedInBlock(const char* p, long line)
{
    const char* const q = quotedEnd(p, fEnd, line);
    if (!q)
        return -1;
    // A string leaves the token's own text empty.
    fTextView = p;
    fTextViewLength = 0;
    fStringView = p + 1;
    fStringViewLength = static_cast<std::size_t>(q - p - 1);
    fTextOfString = true;
    fValue.s = fStringView;
    fNext = q + 1;
    fLine = line;
    return kQuoted;
}

// Decimal integers of up to eight digits, and reals; the rest (longer
// integers, hexadecimal, a sign alone) the character-wise scanner.
inline int KelTable_scan::numberInBlock(const char* p)
{
    ScannedNumber number;
    const int token = scanNumber(p, fEnd, fSize, number);
    if (token < 0)
        return -1;
    if (token == kReal) {
        fValue.d = number.real;
    } else {
        fInteger = number.integer;
        fHexInteger = false;
        fValue.ul = static_cast<unsigned long>(fInteger);
    }
    fTextView = p;
    fTextViewLength = static_cast<std::size_t>(number.end - p);
    fNext = number.end;
    return token;
}

inline int KelTable_scan::wordInBlock(const char* p)
{
    const char* const q = identifierEnd(p + 1);
    const auto length = static_cast<std::size_t>(q - p);
    if (q == fEnd || length > static_cast<std::size_t>(fSize))
        return -1;
    // The block's padding lets a keyword's eight bytes be read past the word.
    const int token = wordToken(p, length);
    if (token < 0)
        return -1;
    fTextView = p;
    fTextViewLength = length;
    fNext = q;
    return token;
}

// The parser says what it expects next, so that the kind is tried first and
// where it lies; anything else is scanned as KelTablelex() would, so the
// token and its text, value and line are the same whichever entry read it.
template <int Kind>
int KelTable_scan::lexExpecting()
{
    fTextOfString = false;
    if (!fHexMode && inBlock()) {
        long line = fLine;
        const char* const p = skipBlanks(fNext, line);
        fNext = p;
        fLine = line;
        if (p == fEnd)
            return lexByCharacter();
        const auto c = static_cast<unsigned char>(*p);
        int token = -1;
        if constexpr (Kind == kQuoted) {
            if (c == '"')
                token = quotedInBlock(p, line);
        } else if constexpr (Kind == kInteger) {
            if (isDigit(c) || c == '-')
                token = numberInBlock(p);
        } else {
            if (isIdentifierStart(c))
                token = wordInBlock(p);
        }
        if (token < 0)
            token = tokenInBlock(p);
        if (token >= 0)
            return token;
    }
    return lexByCharacter();
}

// A table entry's type keyword, taken as KelTablelex() takes it, and for the
// commonest kinds (booleans, numbers, strings whose length is a plain count)
// the value after it too.
int KelTable_scan::lexEntryValue(int& token, bool& valueRead)
{
    valueRead = false;
    if (fHexMode || !inBlock())
        return -1;
    long line = fLine;
    const char* p = skipBlanks(fNext, line);
    if (p == fEnd || !isIdentifierStart(static_cast<unsigned char>(*p)))
        return -1;
    const char* q = identifierEnd(p + 1);
    const auto length = static_cast<std::size_t>(q - p);
    if (q == fEnd || length > kLongestKeyword)
        return -1;
    const unsigned char index = kKeywordTable.slots[keywordSlot(p, length, kKeywordTable.seed)];
    if (index == kNoKeyword || !kKeywordCodes[index].matches(p, length))
        return -1;
    const int keyword = kKeywords[index].token;
    if (keyword < eVoid || keyword > drawScript)
        return -1;
    const int type = keyword - eVoid;
    fTextOfString = false;
    fTextView = p;
    fTextViewLength = length;
    fNext = q;
    fLine = line;
    fValue.l = type;
    token = keyword;
    if (type == 35 || type == 36) {
        fHexMode = true;
        return type;
    }
    if (type < 1 || (type > 11 && type != 23))
        return type;
    p = skipBlanks(q, line);
    if (p == fEnd)
        return type;
    const auto c = static_cast<unsigned char>(*p);
    int value = -1;
    if (type == 23) {
        // The count before the text says nothing the text does not; -1,
        // "null" and anything else the parser reads token by token.
        q = plainCountEnd(p);
        if (!q)
            return type;
        p = skipBlanks(q, line);
        if (*p != '"')
            return type;
        value = quotedInBlock(p, line);
    } else if (type == 1) {
        value = isIdentifierStart(c) ? wordInBlock(p) : -1;
    } else {
        value = isDigit(c) || c == '+' || c == '-' ? numberInBlock(p) : -1;
    }
    if (value < 0)
        return type;
    if (value != kQuoted)
        fLine = line;
    token = value;
    valueRead = true;
    return type;
}

// The value type of a keyword, as the keyword table gives it; -1 for none.
constexpr int typeOfKeyword(std::string_view text)
{
    for (const Keyword& keyword : kKeywords)
        if (keyword.text == text
            || (keyword.looseSecondLetter && text.size() == keyword.text.size() && text[0] == keyword.text[0]
                && lowerLetter(text[1]) == lowerLetter(keyword.text[1]) && text.substr(2) == keyword.text.substr(2)))
            return keyword.token >= KelTable_scan::eVoid && keyword.token <= KelTable_scan::drawScript
                       ? keyword.token - KelTable_scan::eVoid
                       : -1;
    return -1;
}

// The same, of a keyword that must be a type's.
consteval int plainType(std::string_view text)
{
    const int type = typeOfKeyword(text);
    if (type < 0)
        throw "not a type keyword";
    return type;
}

// The bytes of a keyword of up to four letters as one word, the first in
// the lowest byte.
constexpr std::uint32_t wordOf(std::string_view text)
{
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        word |= std::uint32_t { static_cast<unsigned char>(text[i]) } << (8 * i);
    return word;
}

// The type of a keyword of the types readPlainEntries() takes, from the
// word's first bytes and its length, in a few comparisons where the keyword
// table's hash takes a chain of multiplications; -1 for any other word
// (which the token-by-token reader then reads). The block's padding lets
// four bytes be read past a shorter word.
inline int plainTypeOf(const char* p, std::size_t length)
{
    if (length > 4)
        return -1;
    std::uint32_t word;
    std::memcpy(&word, p, sizeof word);
    if (length < 4)
        word &= (std::uint32_t { 1 } << (8 * length)) - 1;
    switch (word) {
    case wordOf("i"):
        return plainType("i");
    case wordOf("eStr"):
        return plainType("eStr");
    case wordOf("df"):
        return plainType("df");
    case wordOf("eb"):
        return plainType("eb");
    case wordOf("l"):
        return plainType("l");
    case wordOf("ui"):
        return plainType("ui");
    case wordOf("ul"):
        return plainType("ul");
    case wordOf("c"):
        return plainType("c");
    case wordOf("uc"):
        return plainType("uc");
    case wordOf("s"):
        return plainType("s");
    case wordOf("us"):
        return plainType("us");
    case wordOf("f"):
        return plainType("f");
    case wordOf("ldf"):
        return plainType("ldf");
    case wordOf("estr"):
        return plainType("estr");
    default:
        return -1;
    }
}

// The value types readPlainEntries() takes, by their numbers.
constexpr int kPlainBoolean = 1;
constexpr int kPlainLastInteger = 9;
constexpr int kPlainFloat = 10;
constexpr int kPlainDouble = 11;
constexpr int kPlainString = 23;

// Takes what lexEntryValue() would take with its value, and what the
// reader's parser of the type would then accept without a fault; nothing
// else. No member is written: an entry that fails leaves the scanner as it
// was.
inline const char* KelTable_scan::plainValue(const char* p, long& line, KelTable_plainEntry& entry) const
{
    const char* const end = fEnd;
    p = skipBlanks(p, line);
    if (!isIdentifierStart(static_cast<unsigned char>(*p)))
        return nullptr;
    const char* q = identifierEnd(p + 1);
    if (q == end)
        return nullptr;
    const int type = plainTypeOf(p, static_cast<std::size_t>(q - p));
    if (type < 0)
        return nullptr;
    entry.type = type;
    p = skipBlanks(q, line);
    const auto c = static_cast<unsigned char>(*p);
    if (type == kPlainBoolean) {
        // "T" or "F" alone.
        if ((c != 'T' && c != 'F') || p + 1 == end || (kCharClasses[static_cast<unsigned char>(p[1])] & kIdentifierClass))
            return nullptr;
        entry.value.b = c == 'T';
        return p + 1;
    }
    if (type == kPlainString) {
        // A plain count, then the text in place.
        q = plainCountEnd(p);
        if (!q)
            return nullptr;
        p = skipBlanks(q, line);
        if (*p != '"')
            return nullptr;
        long stringLine = line;
        const char* const close = quotedEnd(p, end, stringLine);
        const auto textLength = close ? static_cast<std::size_t>(close - p - 1) : 0;
        if (!close || textLength > KelString::kMaxLength)
            return nullptr;
        entry.value.s = p + 1;
        entry.length = textLength;
        line = stringLine;
        return close + 1;
    }
    if (type < kPlainBoolean || type > kPlainDouble || !(isDigit(c) || c == '+' || c == '-'))
        return nullptr;
    ScannedNumber number;
    const int token = scanNumber(p, end, fSize, number);
    if (type >= kPlainFloat) {
        if (token != kReal
            || (type == kPlainFloat && std::fabs(number.real) > std::numeric_limits<float>::max()))
            return nullptr;
        entry.value.d = number.real;
        return number.end;
    }
    static_assert(std::size(kIntegerRanges) == kPlainLastInteger + 1);
    const IntegerRange& range = kIntegerRanges[type];
    if (token != kInteger || number.integer < range.lowest || number.integer > range.highest)
        return nullptr;
    entry.value.l = static_cast<long>(number.integer);
    return number.end;
}

int KelTable_scan::readPlainEntries(KelTable_plainEntry* entries, int capacity)
{
    if (fHexMode || !fStringView || !inBlock())
        return 0;
    const char* key = fStringView;
    std::size_t keyLength = fStringViewLength;
    const char* p = fNext;
    long line = fLine;
    // Where the last entry taken ends.
    const char* done = p;
    long doneLine = line;
    int n = 0;
    while (n < capacity && keyLength <= kMaxKeyLength) {
        KelTable_plainEntry& entry = entries[n];
        const char* const valueEnd = plainValue(p, line, entry);
        if (!valueEnd)
            break;
        entry.key = key;
        entry.keyLength = keyLength;
        ++n;
        done = p = valueEnd;
        doneLine = line;
        const char* const next = skipBlanks(p, line);
        if (*next != '"')
            break;
        const char* const close = quotedEnd(next, fEnd, line);
        if (!close)
            break;
        key = next + 1;
        keyLength = static_cast<std::size_t>(close - next - 1);
        p = close + 1;
    }
    fNext = done;
    fLine = doneLine;
    return n;
}

int KelTable_scan::readPlainIntegers(std::int32_t* values, int capacity)
{
    if (fHexMode || !inBlock())
        return 0;
    const char* p = fNext;
    long line = fLine;
    long doneLine = line;
    int n = 0;
    while (n < capacity) {
        const char* const q = skipBlanks(p, line);
        const auto c = static_cast<unsigned char>(*q);
        ScannedNumber number;
        if (!(isDigit(c) || c == '+' || c == '-') || scanNumber(q, fEnd, fSize, number) != kInteger)
            break;
        values[n++] = static_cast<std::int32_t>(number.integer);
        p = number.end;
        doneLine = line;
    }
    fNext = p;
    fLine = doneLine;
    return n;
}

bool KelTable_scan::readPlainHead(char open, long& grow, long& count)
{
    if (fHexMode || !inBlock())
        return false;
    long line = fLine;
    const char* p = skipBlanks(fNext, line);
    ScannedNumber number;
    if (!isDigit(static_cast<unsigned char>(*p)) || scanNumber(p, fEnd, fSize, number) != kInteger)
        return false;
    const long growSize = static_cast<long>(number.integer);
    p = skipBlanks(number.end, line);
    if (*p != open)
        return false;
    p = skipBlanks(p + 1, line);
    if (!isDigit(static_cast<unsigned char>(*p)) || scanNumber(p, fEnd, fSize, number) != kInteger)
        return false;
    grow = growSize;
    count = static_cast<long>(number.integer);
    fNext = number.end;
    fLine = line;
    return true;
}

int KelTable_scan::lexExpectingQuoted() { return lexExpecting<kQuoted>(); }
int KelTable_scan::lexExpectingNumber() { return lexExpecting<kInteger>(); }
int KelTable_scan::lexExpectingWord() { return lexExpecting<kNull>(); }

int KelTable_scan::lexNumber(int first)
{
    appendText(first);
    const bool isSigned = first == '+' || first == '-';
    if (isSigned) {
        int c = input();
        if (!isDigit(c)) {
            unput(c);
            unexpectedCharacter(first, "");
        }
        appendText(c);
    } else if (first == '0') {
        int x = input();
        if (x == 'x' || x == 'X') {
            int d = input();
            if (hexDigit(d) >= 0) {
                appendText(x);
                appendText(d);
                while (hexDigit(peekChar()) >= 0)
                    appendText(input());
                return integerToken(16, true);
            }
            unput(d);
        }
        unput(x);
    }
    appendWhile([](int c) { return isDigit(c); });
    if (peekChar() == '.') {
        appendText(input());
        appendWhile([](int c) { return isDigit(c); });
        fValue.d = realOf(fText);
        if (!std::isfinite(fValue.d))
            KelTableerror("number '%.40s' out of range", fText.c_str());
        return kReal;
    }
    return integerToken(10, false);
}

// Integers are at most 32 bits: a signed or an unsigned number, or a bit
// pattern of up to eight hexadecimal digits. What a value's type takes of
// them the reader decides.
int KelTable_scan::integerToken(int base, bool hex)
{
    // The token holds a sign and decimal digits, or hexadecimal digits after
    // "0x". Up to eight digits fit 32 bits whatever the base, so they are
    // added up here, as the library's conversion would; longer ones go to it.
    const char* digits = fText.c_str() + (hex ? 2 : 0);
    const char* p = digits;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    const char* const end = fText.c_str() + fText.size();
    long long value = 0;
    bool range = false;
    if (end - p <= 8) {
        std::uint32_t sum = 0;
        for (; p != end; ++p)
            sum = sum * static_cast<std::uint32_t>(base)
                  + static_cast<std::uint32_t>(hex ? hexDigit(static_cast<unsigned char>(*p)) : *p - '0');
        value = negative ? -static_cast<long long>(sum) : static_cast<long long>(sum);
    } else {
        errno = 0;
        value = std::strtoll(digits, nullptr, base);
        range = errno == ERANGE;
    }
    if (range || value < -0x80000000LL || value > 0xFFFFFFFFLL)
        KelTableerror("number '%.40s' out of range", fText.c_str());
    fInteger = value;
    fHexInteger = hex;
    fValue.ul = static_cast<unsigned long>(value);
    return kInteger;
}

// `text` has eight bytes to read, whatever the word's length.
inline int KelTable_scan::wordToken(const char* text, std::size_t length)
{
    const unsigned char index
        = length <= kLongestKeyword ? kKeywordTable.slots[keywordSlot(text, length, kKeywordTable.seed)] : kNoKeyword;
    if (index != kNoKeyword && kKeywordCodes[index].matches(text, length)) {
        const Keyword& keyword = kKeywords[index];
        if (keyword.token >= eVoid && keyword.token <= drawScript) {
            fValue.l = keyword.token - eVoid;
            if (keyword.token == typeToken(35) || keyword.token == typeToken(36))
                fHexMode = true;
        } else if (keyword.token == kBoolean) {
            fValue.b = text[0] == 'T';
        } else {
            fValue.l = 0;
        }
        return keyword.token;
    }
    // "null" in any mix of letter case.
    if (length == 4 && lowerLetter(text[0]) == 'n' && lowerLetter(text[1]) == 'u' && lowerLetter(text[2]) == 'l'
        && lowerLetter(text[3]) == 'l') {
        fValue.l = 0;
        return kNull;
    }
    return -1;
}

int KelTable_scan::lexIdentifier(int first)
{
    appendText(first);
    appendWhile([](int c) { return isIdentifierChar(c); });
    char word[kLongestKeyword] {};
    std::memcpy(word, fText.data(), std::min(fText.size(), kLongestKeyword));
    const int token = wordToken(word, fText.size());
    if (token >= 0)
        return token;
    KelTableerror("unexpected token '%s'", fText.c_str());
    return kEnd;
}

// The byte that a backslash and `c` stand for, in character literals and in
// strings alike.
int KelTable_scan::escapeByte(int c)
{
    switch (c) {
    case 'f':
        return '\f';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    case 'v':
        return '\v';
    case 'x':
    case 'X': {
        int high = hexDigit(peekChar());
        if (high < 0)
            return c;
        input();
        int low = hexDigit(peekChar());
        if (low < 0)
            return high;
        input();
        return high * 16 + low;
    }
    default:
        return c;
    }
}

int KelTable_scan::lexCharacter()
{
    fText = "'";
    int c = input();
    if (c == EOF)
        return kEnd;
    if (c == '\'')
        KelTableerror("nil char '' not valid");
    if (c == '\n')
        KelTableerror("invalid character '%s'%s", "\\n", "");
    if (c == 0)
        KelTableerror("invalid character '%s'%s", "\\0", "");
    if (c == '\\') {
        int next = input();
        if (next == EOF)
            return kEnd;
        c = escapeByte(next);
    }
    int close = input();
    if (close == EOF)
        return kEnd;
    if (close != '\'')
        unexpectedCharacter(close, "");
    fValue.c = static_cast<char>(c);
    return kCharacter;
}

int KelTable_scan::lexString()
{
    InitString();
    for (;;) {
        if (inBlock()) {
            const char* run = fNext;
            while (run != fEnd && isPlainStringChar(static_cast<unsigned char>(*run))) {
                if (*run == '\n')
                    ++fLine;
                ++run;
            }
            fString.append(fNext, static_cast<std::size_t>(run - fNext));
            fNext = run;
            if (run == fEnd)
                continue;
        }
        int c = input();
        if (c == EOF)
            return kEnd;
        if (c == '"')
            break;
        if (c == 0)
            KelTableerror("unexpected character '%s'%s", "\\0", "in string");
        // A file written with CR LF line ends keeps plain line feeds.
        if (c == '\r' && peekChar() == '\n')
            continue;
        if (c == '\\') {
            int next = input();
            if (next == EOF)
                return kEnd;
            if (next == '\r' && peekChar() == '\n')
                next = input();
            if (next == '\n')
                continue;
            PutCharInString(static_cast<char>(escapeByte(next)));
            continue;
        }
        PutCharInString(static_cast<char>(c));
    }
    fTextOfString = true;
    fValue.s = fString.c_str();
    return kQuoted;
}

// After a bit-array keyword: blanks are skipped, then either a bracket (an
// empty sequence ends there), "null", or the data in double quotes, two
// hexadecimal digits a byte with blanks and line ends between bytes.
int KelTable_scan::lexHexData()
{
    fHexMode = false;
    int c = input();
    while (isBlank(c))
        c = input();
    if (c == EOF)
        return kEnd;
    fText.clear();
    if (isBracket(c)) {
        fText.push_back(static_cast<char>(c));
        return c;
    }
    if (isIdentifierStart(c))
        return lexIdentifier(c);
    if (c != '"')
        unexpectedCharacter(c, "");
    fHex.clear();
    int high = -1;
    for (;;) {
        c = input();
        if (c == EOF)
            return kEnd;
        if (c == '"' && high < 0)
            break;
        if (isBlank(c) && high < 0)
            continue;
        int digit = hexDigit(c);
        if (digit < 0)
            unexpectedCharacter(c, "");
        if (high < 0) {
            high = digit;
            continue;
        }
        fHex.push_back(static_cast<unsigned char>(high * 16 + digit));
        high = -1;
    }
    return kHexData;
}
