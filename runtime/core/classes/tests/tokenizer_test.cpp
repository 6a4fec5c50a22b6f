// The tokenizers: splitting into runs between delimiters, re-positioning, and
// the parser helpers' token codes and their parsing exceptions.
#include "stringtokenizer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A tokenizer already stands on its first token, so the token is read before next() is called. The
// tokenizer ends up done, and reading it again needs a reset.
std::vector<std::string> allTokens(KelStringTokenizer& t)
{
    std::vector<std::string> tokens;
    while (!t.isDone()) {
        tokens.emplace_back(static_cast<const char*>(t.currentToken()));
        t.next();
    }
    return tokens;
}

TEST(KelStringTokenizer, SplitsIntoRunsBetweenDelimiters)
{
    struct Case {
        const char* text;
        const char* delimiters;
        std::vector<std::string> tokens;
    };
    // The delimiters are a set of single characters, and a run of them separates like one:
    // ",a,,bc" gives "a" and "bc" with no empty tokens. Without delimiters the whole text is one
    // token.
    const Case cases[] = {
        { ",a,,bc", ",", { "a", "bc" } },
        { "", ",", {} },
        { ",,,", ",", {} },
        { "one two\tthree", " \t", { "one", "two", "three" } },
        { "no delimiters here", "", { "no delimiters here" } },
        { "a;b,c;", ";,", { "a", "b", "c" } },
    };
    for (const Case& c : cases) {
        KelStringTokenizer t(c.text, c.delimiters);
        EXPECT_EQ(allTokens(t), c.tokens) << '"' << c.text << '"';
        EXPECT_TRUE(t.isDone());
        EXPECT_TRUE(t.currentToken().isEmpty());
    }
}

TEST(KelStringTokenizer, CurrentIndexRepositionsOrRejects)
{
    KelStringTokenizer t("alpha,beta", ",");
    // Index 2 lies inside "alpha", and the token runs from there to the next delimiter, giving
    // "pha".
    EXPECT_TRUE(t.currentIndex(2));
    EXPECT_EQ(t.currentToken(), "pha");
    EXPECT_EQ(t.currentIndex(), 2);
    // next() returns whether the tokenizer is now done, so false means that another token was
    // found.
    EXPECT_FALSE(t.next());
    EXPECT_EQ(t.currentToken(), "beta");

    // The text has ten characters, so 0 to 9 are valid and 10 is the first position past the end.
    for (int bad : { -1, 10 }) {
        KelStringTokenizer r("alpha,beta", ",");
        EXPECT_FALSE(r.currentIndex(bad)) << bad;
        EXPECT_TRUE(r.currentToken().isEmpty());
        EXPECT_EQ(r.currentIndex(), -1);
        EXPECT_TRUE(r.isDone());
        EXPECT_TRUE(r.next()) << "a rejected position stays done";
        EXPECT_TRUE(r.currentToken().isEmpty());
    }
}

TEST(KelStringTokenizer, ResetTakesALongerTextAndNewDelimiters)
{
    KelStringTokenizer t("a", ",");
    // The new text of 25 characters replaces one of a single character, so the tokenizer cannot
    // keep to the room its first text needed.
    t.reset("first,second;third,fourth");
    EXPECT_EQ(allTokens(t), (std::vector<std::string> { "first", "second;third", "fourth" }));
    t.delimiters(";,");
    // The previous read ran to the end. Without arguments, reset() rewinds the same text, which is
    // now split at ';' as well.
    t.reset();
    EXPECT_EQ(allTokens(t), (std::vector<std::string> { "first", "second", "third", "fourth" }));
}

TEST(KelStringTokenizer, KeepsItsOwnCopyOfTheText)
{
    KelString source("x y");
    KelStringTokenizer t(source, " ");
    source = "changed";
    // Copied after the source changed but before t is read, so both start at "x", and running t to
    // its end must not move the copy.
    KelStringTokenizer copy(t);
    EXPECT_EQ(allTokens(t), (std::vector<std::string> { "x", "y" }));
    EXPECT_EQ(allTokens(copy), (std::vector<std::string> { "x", "y" }));
}

// The expected result of one getToken call. The code is -1 for a word, -2 for the end of the text,
// and otherwise the number of the delimiter.
struct Token {
    std::string text;
    int code;
    bool operator==(const Token&) const = default;
};

// Lets a failed comparison print tokens readably; it has to stay in the namespace of Token for
// gtest to find it.
std::ostream& operator<<(std::ostream& os, const Token& t)
{
    return os << '{' << t.text << ", " << t.code << '}';
}

// Collects tokens up to and including the end token, so each expected list closes with an empty
// text and -2. The token is "stale" before each call, which shows that getToken also clears it at
// the end. A tokenizer that did not report the end would loop here forever.
template <class Tokenizer>
std::vector<Token> readAll(Tokenizer& t)
{
    std::vector<Token> tokens;
    for (;;) {
        KelString token("stale");
        int code = t.getToken(token);
        tokens.push_back({ static_cast<const char*>(token), code });
        if (code == kelTokenEnd)
            return tokens;
    }
}

// The place in the list becomes the token code, so the first delimiter is reported as 0. The array
// dies on return, so the tokenizer has to hold its own copies.
void setDelimiters(KelMultipleCharDelimTokenizer& t, std::initializer_list<const char*> delimiters)
{
    CArray<KelString, const KelString&> array;
    for (const char* d : delimiters)
        array.Add(KelString(d));
    t.setMultipleCharDelimiters(array);
}

TEST(KelSingleCharDelimTokenizer, TellsWordsFromDelimiterRuns)
{
    struct Case {
        const char* text;
        const char* delimiters;
        std::vector<Token> tokens;
    };
    // A run of delimiters is one token, numbered by its first character: in "()" the run "((" is 0
    // and ")(" is 1. White space is skipped before a token but kept at the end of a word, hence "x
    // ".
    const Case cases[] = {
        { "ab((c", "()", { { "ab", -1 }, { "((", 0 }, { "c", -1 }, { "", -2 } } },
        { "a b(", "()", { { "a b", -1 }, { "(", 0 }, { "", -2 } } },
        { "  x )( y  ", "()", { { "x ", -1 }, { ")(", 1 }, { "y  ", -1 }, { "", -2 } } },
        { "   ", "()", { { "", -2 } } },
    };
    for (const Case& c : cases) {
        KelSingleCharDelimTokenizer t(c.text, c.delimiters);
        EXPECT_EQ(readAll(t), c.tokens) << '"' << c.text << '"';
    }
}

// The message and position of the exception thrown by `parse`.
template <class F>
std::pair<std::string, int> failure(F parse)
{
    // Only parsing exceptions are turned into a result; others reach gtest and fail the test. The
    // position -1 cannot be mistaken for one of the expected failures.
    try {
        parse();
    } catch (const KelParsingException& e) {
        return { static_cast<const char*>(e.message()), e.position() };
    }
    return { "no exception", -1 };
}

TEST(KelSingleCharDelimTokenizer, HelpersThrowWithMessageAndPosition)
{
    using Result = std::pair<std::string, int>;
    KelString token;

    KelSingleCharDelimTokenizer empty("  ", "()");
    // The white space is skipped before the end is noticed, so the position is 2 and not 0. The
    // second helper then fails at the same place.
    EXPECT_EQ(failure([&] { empty.insureIdentifier(token); }),
              (Result { "premature end of string being parsed.", 2 }));
    EXPECT_EQ(failure([&] { empty.expectingChar('('); }), (Result { "premature end of string being parsed.", 2 }));

    KelSingleCharDelimTokenizer delimiter("(( x", "()");
    // The offending token has been consumed: the cursor is past "((" and the space, at the 'x' at
    // 3. A failed expectingChar, in contrast, does not move.
    EXPECT_EQ(failure([&] { delimiter.insureIdentifier(token); }), (Result { "identifier expected instead of '(('", 3 }));

    KelSingleCharDelimTokenizer other("ab", "()");
    EXPECT_EQ(failure([&] { other.expectingChar('('); }),
              (Result { "expected character '(', but 'a' encountered.", 0 }));
    EXPECT_EQ(other.getPosition(), 0) << "the cursor stays where the problem was found";

    KelSingleCharDelimTokenizer open("[x", "");
    // Position 1 is just after the opening '[', where the search for ']' began.
    EXPECT_EQ(failure([&] { open.getStringBetweenDelimiters('[', ']'); }),
              (Result { "expected to find a ']' delimiter before the end of the string.", 1 }));
}

TEST(KelSingleCharDelimTokenizer, HelpersMoveTheCursorOnSuccess)
{
    KelSingleCharDelimTokenizer t("name ( [ a b ]x", "(");
    KelString token;
    // Takes "name " with its trailing space, since only '(' ends a word here, and stops at the '('
    // at 5.
    t.insureIdentifier(token);
    EXPECT_EQ(token, "name ");
    EXPECT_TRUE(t.checkChar('('));
    EXPECT_EQ(t.getPosition(), 5) << "checkChar does not move";
    t.expectingChar('(');
    EXPECT_EQ(t.getPosition(), 7) << "past the character and the white space after it";
    // The inner white space is kept. The ']' stands at 13, so the cursor ends at 14, on the 'x'.
    EXPECT_EQ(t.getStringBetweenDelimiters('[', ']'), " a b ");
    EXPECT_EQ(t.getPosition(), 14);
    EXPECT_TRUE(t.checkChar('x'));

    KelSingleCharDelimTokenizer brackets("[]", "");
    EXPECT_TRUE(brackets.getStringBetweenDelimiters('[', ']').isEmpty());
    EXPECT_EQ(brackets.getPosition(), 2);
    // The cursor is past the last character, where a C string holds a zero; asking for 0 must not
    // match that terminator.
    EXPECT_FALSE(brackets.checkChar(0)) << "the end of the text is no character";
}

TEST(KelMultipleCharDelimTokenizer, TellsDelimitersWordsAndQuotedStrings)
{
    struct Case {
        const char* text;
        std::vector<Token> tokens;
    };
    // := before = in the array; the semicolon is the single delimiter.
    const Case cases[] = {
        { "a:=b;", { { "a", -1 }, { ":=", 0 }, { "b", -1 }, { ";", 2 }, { "", -2 } } },
        { "x = y", { { "x", -1 }, { "=", 1 }, { "y", -1 }, { "", -2 } } },
        { "name=:=", { { "name", -1 }, { "=", 1 }, { ":=", 0 }, { "", -2 } } },
        { "\"say \\\"hi\\\"\";", { { "\"say \\\"hi\\\"\"", -1 }, { ";", 2 }, { "", -2 } } },
        { "ab cd", { { "ab", -1 }, { "cd", -1 }, { "", -2 } } },
        { "=a", { { "=", 1 }, { "a", -1 }, { "", -2 } } },
        { "", { { "", -2 } } },
    };
    for (const Case& c : cases) {
        // Single delimiters are numbered after those of the array: with two entries there, ';'
        // becomes 2 + 0 = 2. Spaces end a word in this tokenizer, so "ab cd" is two tokens. A
        // quoted string is one word that keeps its quotes and backslashes, and an escaped quote
        // does not close it.
        KelMultipleCharDelimTokenizer t(c.text, ";");
        setDelimiters(t, { ":=", "=" });
        EXPECT_EQ(readAll(t), c.tokens) << c.text;
    }
}

TEST(KelMultipleCharDelimTokenizer, LongestDelimiterWinsThenTheFirst)
{
    KelMultipleCharDelimTokenizer t("<<=<<", "");
    setDelimiters(t, { "<", "<<", "<<=", "<=" });
    // At the start "<", "<<" and "<<=" all match, and the longest wins with code 2 although it is
    // listed third. The remaining "<<" then beats "<" with code 1.
    EXPECT_EQ(readAll(t), (std::vector<Token> { { "<<=", 2 }, { "<<", 1 }, { "", -2 } }));

    KelMultipleCharDelimTokenizer none("a=b", "");
    EXPECT_EQ(readAll(none), (std::vector<Token> { { "a=b", -1 }, { "", -2 } }))
        << "without multiple-character delimiters only spaces end a word";
}

TEST(KelMultipleCharDelimTokenizer, DelimitersAreReplacedByCopies)
{
    KelMultipleCharDelimTokenizer t("a=b:=c", "");
    setDelimiters(t, { ":=" });
    CArray<KelString, const KelString&> array;
    array.Add(KelString("="));
    t.setMultipleCharDelimiters(array);
    // Changes the caller's array after it was handed over. If the tokenizer shared it, "b" would
    // now be the delimiter; instead '=' still splits, and ":=" from the first list is gone,
    // leaving "b:" as a word.
    array.SetAt(0, KelString("b"));
    EXPECT_EQ(readAll(t), (std::vector<Token> { { "a", -1 }, { "=", 0 }, { "b:", -1 }, { "=", 0 }, { "c", -1 },
                                                 { "", -2 } }));
}

TEST(KelMultipleCharDelimTokenizer, UnclosedQuoteThrows)
{
    // The quote after the backslash does not close the string. The opening one is at 2, and the
    // reported position 3 is the character after it.
    KelMultipleCharDelimTokenizer t("  \"open \\\" end", ";");
    KelString token;
    EXPECT_EQ(failure([&] { t.getToken(token); }),
              (std::pair<std::string, int> { "missing '\"' before the end of the string.", 3 }));
}

TEST(KelMultipleCharDelimTokenizer, IdentifierCheckUsesItsOwnTokens)
{
    KelMultipleCharDelimTokenizer t(":= a", "");
    setDelimiters(t, { ":=" });
    KelString token;
    // The check has to see ":=" as a delimiter, which only this class's array makes it. The token
    // is consumed and the space skipped, so the cursor is at 3 and the next call returns "a".
    EXPECT_EQ(failure([&] { t.insureIdentifier(token); }),
              (std::pair<std::string, int> { "identifier expected instead of ':='", 3 }));
    t.insureIdentifier(token);
    EXPECT_EQ(token, "a");
}

} // namespace
