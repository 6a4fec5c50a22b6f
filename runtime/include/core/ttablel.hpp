// KelTable_scan, the scanner of the text table format: it turns a file into
// the tokens that the reader (ttab.hpp) parses, with start states for
// character literals, strings and the hexadecimal data of bit arrays. Every
// error of the text reader, the scanner's own and the parser's, is raised here
// as the thread's KelTableScanException, whose text names the file and line.
#pragma once

#include "staticexcept.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// Text the text table reader cannot read, with the file and line in its
// message (staticexcept.hpp).
class KelTableScanException : public KelMessageException<KelTableScanException> { };

// A null table where a table is required; it carries no text.
class KelNullTableException : public CUserException, public KelStaticException<KelNullTableException> {
public:
    KelNullTableException() : CUserException(FALSE) { }

    BOOL GetErrorMessage(char* buffer, UINT maxLength, UINT* helpContext = nullptr) override;
};

// The value of the last token.
union KelTable_value {
    long l;
    unsigned long ul;
    double d;
    char c;
    bool b;
    // A quoted token's text, of strlen() bytes.
    const char* s;
};

// A table entry of the commonest kinds (a boolean, a number, a string of a
// plain count), as readPlainEntries() finds it in the read block: its key's
// and a string's text lie in the block.
struct KelTable_plainEntry {
    const char* key;
    std::size_t keyLength;
    int type;
    // A string's length; its text is value.s.
    std::size_t length;
    KelTable_value value;
};

class KelTable_scan {
public:
    // Token codes; the punctuation characters are their own codes.
    enum Token : int {
        kEnd = 0,
        kCloseHex = 34,
        // 257 + t for the keyword of value type t.
        eVoid = 257,
        drawScript = 296,
        kRed = 298,
        kGreen = 299,
        kBlue = 300,
        kNull = 301,
        kSorted = 302,
        kBy = 303,
        kAtom = 304,
        kNumber = 305,
        kString = 306,
        kGrowSize = 307,
        kInteger = 308,
        kCharacter = 309,
        kReal = 310,
        kBoolean = 311,
        kQuoted = 312,
        kHexData = 313,
    };

    // The longest name a key may be.
    static constexpr std::size_t kMaxKeyLength = 255;

    // `size` bounds the text of one token (strings and hexadecimal data are
    // collected apart and are not bounded by it).
    explicit KelTable_scan(int size = 100);
    KelTable_scan(const KelTable_scan&) = delete;
    KelTable_scan& operator=(const KelTable_scan&) = delete;
    virtual ~KelTable_scan();

    virtual int KelTablegetc();
    virtual int KelTablewrap();
    // Sets the scan exception's text ("SYNTAX_ERROR: file (line): message")
    // and throws it.
    [[noreturn]] virtual void KelTableerror(const char* format, ...);
    virtual void output(int c);
    [[noreturn]] virtual void YY_FATAL(const char* text);
    virtual void ECHO();

    // Opens the file for reading with the scanner's large buffer and makes it
    // the input; null, with errno set, when it cannot be opened or is no
    // regular file.
    FILE* KelTable_open(const char* path);
    void setinput(FILE* input);
    void setoutput(FILE* out) { fOutput = out; }
    void setfname(const char* name) { fFileName = name ? name : ""; }

    // The next token; 0 at the end of the input.
    int KelTablelex();
    // The same, where the parser expects a quoted string, a number or a
    // word (a keyword): that kind is tried first, and any other is still
    // read as KelTablelex() reads it.
    int lexExpectingQuoted();
    int lexExpectingNumber();
    int lexExpectingWord();
    // After a table entry's key: its type keyword, as KelTablelex() reads
    // it, and for the commonest kinds the value that follows, read at once
    // where they lie. The type, with the token last read (the keyword's or
    // the value's, which is then the current one) in `token`, and whether
    // it is the value's (a value may be spelt as a keyword); or -1, with
    // nothing taken, for anything but a type keyword in the block.
    int lexEntryValue(int& token, bool& valueRead);
    // Where the current token is a table entry's key read in place: that
    // entry and the ones after it, up to `capacity`, as long as each is of
    // the commonest kinds, its value in its type's range and its key no
    // longer than a name, and all of them lie in the block. The number
    // read; the scanner then stands after the last value read, as it would
    // had it read them token by token, and the texts stay good until the
    // next token. 0, with nothing taken, when the first is of no such kind:
    // what this leaves, the token-by-token reader reads and reports.
    int readPlainEntries(KelTable_plainEntry* entries, int capacity);
    // The decimal integers of up to eight digits (which any 32-bit integer
    // holds) that follow the current token in the block, up to `capacity`;
    // the scanner then stands after the last one, as after reading them
    // token by token.
    int readPlainIntegers(std::int32_t* values, int capacity);
    // Where the current token is "growSize": its number, the bracket `open`
    // and the count after it, when the numbers are decimal integers of up to
    // eight digits and all lie in the block; the scanner then stands after
    // the count. False, with nothing taken, for anything else.
    bool readPlainHead(char open, long& grow, long& count);
    // The next token is read as the data of a bit array: a bracket, "null"
    // or hexadecimal digits in double quotes. A bit-array keyword sets this
    // by itself; a sequence of bit arrays sets it before each further
    // element.
    void beginHexData();

    const KelTable_value& value() const { return fValue; }
    // The last integer as written, which the scanner took only if it fits in
    // 32 bits, and whether it was written in hexadecimal (a bit pattern, not
    // a signed number).
    long long integer() const { return fInteger; }
    bool isHexInteger() const { return fHexInteger; }
    // The text of the last token (identifiers, numbers, punctuation).
    const char* tokenText() const;
    // The text of the last quoted string and its length.
    const char* GetString() const;
    long strlen() const { return static_cast<long>(fStringView ? fStringViewLength : fString.size()); }
    // The same text, read in place where it can be.
    std::string_view quotedText() const
    {
        return fStringView ? std::string_view(fStringView, fStringViewLength) : std::string_view(fString);
    }
    // The bytes of the last hexadecimal data.
    const std::vector<unsigned char>& hexData() const { return fHex; }
    long lineNumber() const { return fLine; }

    // Initial state, empty buffers, line 1.
    void KelTable_reset();

private:
    int input();
    void unput(int c);
    int peekChar();
    bool inBlock() const;
    // Appends the characters that follow, as long as `takes` takes them.
    template <typename Takes>
    void appendWhile(Takes takes);
    // The common tokens taken whole from the block, without copying them; -1,
    // with only blanks taken, for anything the character-wise scanner must
    // read (the block's end, escapes, hexadecimal, errors).
    [[gnu::always_inline]] inline int lexInBlock();
    // The kinds lexInBlock() takes, from a token's first byte.
    [[gnu::always_inline]] inline int tokenInBlock(const char* p);
    int quotedInBlock(const char* p, long line);
    int numberInBlock(const char* p);
    // An entry's type keyword and plain value from p on, into `entry`; the
    // end of the value, or null.
    [[gnu::always_inline]] inline const char* plainValue(const char* p, long& line, KelTable_plainEntry& entry) const;
    int wordInBlock(const char* p);
    template <int Kind>
    [[gnu::always_inline]] inline int lexExpecting();
    // The character-wise scanner, kept out of the path of the tokens taken
    // in place.
    [[gnu::noinline]] int lexByCharacter();
    // The keyword (or "null") token of a word, its value set; -1 if none.
    int wordToken(const char* text, std::size_t length);
    // Copies the texts still held in the block into the token and string
    // buffers, before the block can be refilled.
    void settleViews() const;
    int lexNumber(int first);
    int integerToken(int base, bool hex);
    int lexIdentifier(int first);
    int lexCharacter();
    int lexString();
    int lexHexData();
    int escapeByte(int c);
    void appendText(int c);
    void InitString() { fString.clear(); }
    void PutCharInString(char c) { fString.push_back(c); }
    [[noreturn]] void unexpectedCharacter(int c, const char* where);

    int fSize;
    std::vector<int> fPushBack;
    // A quoted token's text is cut from its string only when asked for.
    mutable std::string fText;
    mutable bool fTextOfString { false };
    mutable std::string fString;
    // A token or string read in place: its text is in the block until the
    // next token is scanned, and is copied out only when asked for.
    mutable const char* fTextView { nullptr };
    mutable std::size_t fTextViewLength { 0 };
    mutable const char* fStringView { nullptr };
    mutable std::size_t fStringViewLength { 0 };
    std::vector<unsigned char> fHex;
    bool fHexMode { false };
    KelTable_value fValue {};
    long long fInteger { 0 };
    bool fHexInteger { false };
    std::string fFileName;
    FILE* fInput { nullptr };
    FILE* fOutput { nullptr };
    FILE* fOwnFile { nullptr };
    std::vector<char> fStdioBuffer;
    // What KelTablegetc read ahead of a file the scanner opened and input()
    // has not taken yet.
    std::vector<char> fReadAhead;
    const char* fNext { nullptr };
    const char* fEnd { nullptr };
    long fLine { 1 };
};
