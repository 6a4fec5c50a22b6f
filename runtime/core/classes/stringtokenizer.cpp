// The three tokenizers. Each works on its own copy of the text, so a source
// string that changes later does not move under it.
#include "stringtokenizer.hpp"

#include "keldebug.hpp"

#include <cctype>
#include <cstring>

namespace {

bool isWhiteSpace(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

const char* const kPrematureEnd = "premature end of string being parsed.";

} // namespace

// --- KelStringTokenizer

KelStringTokenizer::KelStringTokenizer(const char* text, const char* delimiters)
    : fText(text), fDelimiters(delimiters), fLength(fText.length())
{
    reset();
}

KelStringTokenizer::~KelStringTokenizer() = default;

void KelStringTokenizer::reset()
{
    fPosition = 0;
    fToken = KEL_NULL_STRING;
    parseToken();
}

void KelStringTokenizer::reset(const char* text)
{
    fText = text;
    fLength = fText.length();
    reset();
}

bool KelStringTokenizer::next()
{
    // A rejected currentIndex leaves the position at -1: stay done.
    if (isDone())
        return true;
    fPosition += fToken.length();
    parseToken();
    return isDone();
}

bool KelStringTokenizer::currentIndex(int i)
{
    if (i < 0 || i >= fLength) {
        fToken = KEL_NULL_STRING;
        fPosition = -1;
        return false;
    }
    fPosition = i;
    parseToken();
    return true;
}

bool KelStringTokenizer::isDelimiter(char c) const
{
    return c != 0 && fDelimiters.findChar(c) >= 0;
}

void KelStringTokenizer::parseToken()
{
    fToken = KEL_NULL_STRING;
    if (fPosition >= fLength) {
        fPosition = fLength;
        return;
    }
    while (fPosition < fLength && isDelimiter(fText.get(fPosition)))
        ++fPosition;
    int end = fPosition;
    while (end < fLength && !isDelimiter(fText.get(end)))
        ++end;
    if (end == fPosition) {
        fPosition = fLength;
        return;
    }
    fToken = fText.get(fPosition, end - fPosition);
}

// --- KelSingleCharDelimTokenizer

KelSingleCharDelimTokenizer::KelSingleCharDelimTokenizer(const char* text, const char* delimiters)
    : fString(text), fDelimiters(delimiters), fLength(fString.length())
{
}

KelSingleCharDelimTokenizer::~KelSingleCharDelimTokenizer() = default;

int KelSingleCharDelimTokenizer::delimiterIndex(char c) const
{
    if (c == 0)
        return -1;
    return fDelimiters.findChar(c);
}

void KelSingleCharDelimTokenizer::fail(const KelString& message, int position) const
{
    throw KelParsingException(message, position);
}

void KelSingleCharDelimTokenizer::advancePastWhiteSpace()
{
    while (fCursor < fLength && isWhiteSpace(charAt(fCursor)))
        ++fCursor;
}

bool KelSingleCharDelimTokenizer::checkChar(char c) const
{
    return !atEnd() && charAt(fCursor) == c;
}

int KelSingleCharDelimTokenizer::getToken(KelString& token)
{
    advancePastWhiteSpace();
    if (atEnd()) {
        token = KEL_NULL_STRING;
        return kelTokenEnd;
    }
    int start = fCursor;
    int code = delimiterIndex(charAt(start));
    if (code >= 0) {
        while (fCursor < fLength && delimiterIndex(charAt(fCursor)) >= 0)
            ++fCursor;
    } else {
        while (fCursor < fLength && delimiterIndex(charAt(fCursor)) < 0)
            ++fCursor;
        code = kelTokenWord;
    }
    token = fString.get(start, fCursor - start);
    advancePastWhiteSpace();
    return code;
}

KelString KelSingleCharDelimTokenizer::getStringBetweenDelimiters(char start, char end)
{
    KEL_ASSERT_MSG(fString.get(fCursor) == start,
                   static_cast<const char*>("internal error: expected to be at character '" + KelString(start, 1) +
                                            "', not '" + KelString(fString.get(fCursor), 1) + "'."));
    ++fCursor;
    int close = -1;
    for (int i = fCursor; i < fLength; ++i) {
        if (charAt(i) == end) {
            close = i;
            break;
        }
    }
    if (close < 0)
        fail("expected to find a '" + KelString(end, 1) + "' delimiter" + " before the end of the string.", fCursor);
    KelString between = fString.get(fCursor, close - fCursor);
    fCursor = close + 1;
    return between;
}

void KelSingleCharDelimTokenizer::insureIdentifier(KelString& token)
{
    int code = getToken(token);
    if (code == kelTokenEnd)
        fail(kPrematureEnd, fCursor);
    if (code != kelTokenWord)
        fail("identifier expected instead of '" + token + "'", fCursor);
}

void KelSingleCharDelimTokenizer::expectingChar(char c)
{
    if (atEnd())
        fail(kPrematureEnd, fCursor);
    char found = charAt(fCursor);
    if (found != c)
        fail("expected character '" + KelString(c, 1) + "', but '" + KelString(found, 1) + "' encountered.", fCursor);
    ++fCursor;
    advancePastWhiteSpace();
}

// --- KelMultipleCharDelimTokenizer

KelMultipleCharDelimTokenizer::KelMultipleCharDelimTokenizer(const char* text, const char* delimiters)
    : KelSingleCharDelimTokenizer(text, delimiters)
{
}

void KelMultipleCharDelimTokenizer::setMultipleCharDelimiters(const CArray<KelString, const KelString&>& delimiters)
{
    fMultipleDelimiters.assign(delimiters.GetData(), delimiters.GetData() + delimiters.GetSize());
    fMultipleCount = static_cast<int>(fMultipleDelimiters.size());
}

int KelMultipleCharDelimTokenizer::nextMultipleCharDelimiter(const KelString& s) const
{
    int first = s.length();
    for (const KelString& d : fMultipleDelimiters) {
        // An empty delimiter would match everywhere and end every word at
        // once; it never matches.
        if (d.isEmpty())
            continue;
        int at = s.findStr(d);
        if (at >= 0 && at < first)
            first = at;
    }
    return first;
}

int KelMultipleCharDelimTokenizer::getToken(KelString& token)
{
    advancePastWhiteSpace();
    token = KEL_NULL_STRING;
    if (atEnd())
        return kelTokenEnd;
    const int start = fCursor;
    const char* rest = static_cast<const char*>(fString) + start;

    int best = -1;
    int bestLength = 0;
    for (int i = 0; i < fMultipleCount; ++i) {
        int n = fMultipleDelimiters[i].length();
        if (n > bestLength && std::strncmp(rest, fMultipleDelimiters[i], n) == 0) {
            best = i;
            bestLength = n;
        }
    }

    int code = kelTokenWord;
    if (best >= 0) {
        fCursor += bestLength;
        token = fMultipleDelimiters[best];
        code = best;
    } else {
        char c = charAt(fCursor++);
        int single = delimiterIndex(c);
        if (single >= 0) {
            token = KelString(c, 1);
            code = fMultipleCount + single;
        } else if (c == '"') {
            int close = -1;
            for (int i = fCursor; i < fLength; ++i) {
                if (charAt(i) == '"' && charAt(i - 1) != '\\') {
                    close = i;
                    break;
                }
            }
            if (close < 0)
                fail("missing '\"' before the end of the string.", fCursor);
            fCursor = close + 1;
            token = fString.get(start, fCursor - start);
        } else {
            int wordEnd = fString.findChar(' ', fCursor);
            if (wordEnd < 0)
                wordEnd = fLength;
            int limit = fCursor + nextMultipleCharDelimiter(fString.get(fCursor, wordEnd - fCursor));
            while (fCursor < limit && delimiterIndex(charAt(fCursor)) < 0)
                ++fCursor;
            token = fString.get(start, fCursor - start);
        }
    }
    advancePastWhiteSpace();
    return code;
}
