// Scanners over a string. KelStringTokenizer splits a text into the runs
// between delimiter characters; the delimiter tokenizers are the pieces that
// hand-written parsers are built from: they skip white space, tell words from
// delimiters, read quoted strings and stretches between two characters, and
// throw KelParsingException when the text is not what the parser expects.
#pragma once

#include "string.hpp"

#include <platform/afx_coll.hpp>

#include <vector>

// Thrown by value: what was expected and where in the text it was missed.
class KelParsingException {
public:
    KelParsingException(const KelString& message, int position) : fMessage(message), fPosition(position) { }

    const KelString& message() const { return fMessage; }
    int position() const { return fPosition; }

private:
    KelString fMessage;
    int fPosition;
};

class KelStringTokenizer {
public:
    KelStringTokenizer(const char* text, const char* delimiters);
    KelStringTokenizer(const KelStringTokenizer& other) = default;
    KelStringTokenizer& operator=(const KelStringTokenizer& other) = default;
    virtual ~KelStringTokenizer();

    void reset();
    void reset(const char* text);
    // True when the tokenizer is done.
    bool next();
    bool isDone() const { return fPosition < 0 || fPosition >= fLength; }
    KelString currentToken() const { return fToken; }
    int currentIndex() const { return fPosition; }
    // A position outside the text empties the token, leaves the tokenizer
    // done and answers false.
    bool currentIndex(int i);
    // Applies from the next parse on.
    void delimiters(const char* d) { fDelimiters = d; }

private:
    bool isDelimiter(char c) const;
    void parseToken();

    KelString fText;
    KelString fToken;
    KelString fDelimiters;
    int fLength { 0 };
    int fPosition { 0 };
};

// Token codes of getToken; 0 and above name a delimiter.
enum : int {
    kelTokenEnd = -2,
    kelTokenWord = -1,
};

class KelSingleCharDelimTokenizer {
public:
    KelSingleCharDelimTokenizer(const char* text, const char* delimiters);
    virtual ~KelSingleCharDelimTokenizer();

    // A word, or the whole run of delimiter characters at the cursor with the
    // index of its first character in the delimiter set.
    virtual int getToken(KelString& token);

    int getPosition() const { return fCursor; }
    void advancePastWhiteSpace();
    bool checkChar(char c) const;
    // The text between `start`, on which the cursor stands, and the next
    // `end`; white space is kept.
    KelString getStringBetweenDelimiters(char start, char end);
    void insureIdentifier(KelString& token);
    // Moves past c and the white space after it.
    void expectingChar(char c);

protected:
    bool atEnd() const { return fCursor >= fLength; }
    char charAt(int i) const { return fString.get(i); }
    // The index of c in the delimiter set, -1 when it is none.
    int delimiterIndex(char c) const;
    [[noreturn]] void fail(const KelString& message, int position) const;

    KelString fString;
    KelString fDelimiters;
    int fCursor { 0 };
    int fLength { 0 };
};

class KelMultipleCharDelimTokenizer : public KelSingleCharDelimTokenizer {
public:
    KelMultipleCharDelimTokenizer(const char* text, const char* delimiters);

    // Copies of the array's elements, in its order.
    void setMultipleCharDelimiters(const CArray<KelString, const KelString&>& delimiters);
    // Multiple-character delimiters answer their index; a single delimiter
    // character answers the count of those plus its index in the set; a
    // quoted string, quotes included, is a word.
    int getToken(KelString& token) override;

protected:
    // The first index in s at which any multiple-character delimiter begins;
    // the length of s when none does.
    int nextMultipleCharDelimiter(const KelString& s) const;

private:
    std::vector<KelString> fMultipleDelimiters;
    int fMultipleCount { 0 };
};
