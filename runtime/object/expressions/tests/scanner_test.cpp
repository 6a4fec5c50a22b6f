// The scanner of expressions and declarations: the tokens of texts and the
// offsets at which texts fail, the walk over the tokens, category names and
// the texts rebuilt for error messages.
#include "tests/hookslots.hpp"
#include "tests/shownmessages.hpp"

#include <message.hpp>
#include <scanner.hpp>

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

using objecttesting::SlotScope;

using objecttesting::str;
using Box = objecttesting::ShownMessages;

namespace {

using Tokens = std::vector<std::pair<int, std::string>>;

Tokens tokensOf(KelScanner& scanner)
{
    Tokens out;
    for (KelToken token = scanner.currentToken(); token.kind() != KelToken::END_OF_INPUT; token = scanner.nextToken())
        out.emplace_back(token.kind(), str(token.text()));
    return out;
}

} // namespace

// Other libraries and generated code keep a token's text past the token,
// so it is handed out as a copy.
TEST(KelToken, HoldsItsCategoryAndHandsOutACopyOfItsText)
{
    EXPECT_TRUE((std::is_same_v<decltype(std::declval<const KelToken&>().text()), KelString>));
    const KelToken undefined;
    EXPECT_EQ(undefined.kind(), KelToken::UNDEFINED);
    EXPECT_EQ(str(undefined.text()), "");
    KelString text;
    {
        const KelToken token(KelString("fCount"), KelToken::IDENTIFIER);
        EXPECT_EQ(token.kind(), KelToken::IDENTIFIER);
        text = token.text();
    }
    EXPECT_EQ(str(text), "fCount");
}

TEST(KelScanner, TextsGiveTheirTokens)
{
    struct Case {
        const char* text;
        Tokens tokens;
    };
    const Case cases[] = {
        { "a.b.c", { { 141, "a.b.c" } } },
        { "a.b.", { { 141, "a.b" } } },
        { "s.len", { { 141, "s" }, { 146, ".len" } } },
        { "x==1", { { 141, "x" }, { 137, "==" }, { 143, "1" } } },
        { "x=1", { { 141, "x" }, { 61, "=" }, { 143, "1" } } },
        { "\"a b\"+1", { { 158, "\"a b\"" }, { 43, "+" }, { 143, "1" } } },
        { "'c' 3. .5 1e5 2E-3", { { 133, "'c'" }, { 138, "3." }, { 138, ".5" }, { 138, "1e5" }, { 138, "2E-3" } } },
        { "a<=b>c!=d!e", { { 141, "a" }, { 156, "<=" }, { 141, "b" }, { 156, ">" }, { 141, "c" }, { 137, "!=" },
                           { 141, "d" }, { 33, "!" }, { 141, "e" } } },
        { "a&&b||c&d|e", { { 141, "a" }, { 149, "&&" }, { 141, "b" }, { 149, "||" }, { 141, "c" }, { 38, "&" },
                           { 141, "d" }, { 124, "|" }, { 141, "e" } } },
        // The postfix items the parser writes.
        { "0 *# -# +# ?: (#2 [ .len % /", { { 143, "0" }, { 135, "*#" }, { 159, "-#" }, { 160, "+#" }, { 155, "?:" },
                                             { 145, "(#" }, { 143, "2" }, { 91, "[" }, { 146, ".len" }, { 152, "%" },
                                             { 152, "/" } } },
        { "p->q ( ) , : ; ? -", { { 141, "p" }, { 130, "->" }, { 141, "q" }, { 40, "(" }, { 41, ")" }, { 44, "," },
                                  { 58, ":" }, { 59, ";" }, { 63, "?" }, { 45, "-" } } },
        { "const unsigned long true false KelNum", { { 134, "const" }, { 161, "unsigned" }, { 151, "long" },
                                                    { 131, "true" }, { 132, "false" }, { 141, "KelNum" } } },
        { "public static int void class typename template signed",
          { { 129, "public" }, { 139, "static" }, { 144, "int" }, { 154, "void" }, { 164, "class" },
            { 165, "typename" }, { 166, "template" }, { 157, "signed" } } },
        { "", {} },
        { "   ", {} },
    };
    for (const Case& c : cases) {
        KelScanner scanner;
        EXPECT_EQ(scanner.tokenize(KelString(c.text)), -1) << c.text;
        EXPECT_TRUE(scanner.successfulTokenization()) << c.text;
        EXPECT_EQ(tokensOf(scanner), c.tokens) << c.text;
    }
}

TEST(KelScanner, ATextFailsAtTheOffsetOfTheTokenItCannotRead)
{
    struct Case {
        const char* text;
        int offset;
        long tokensBefore;
    };
    const Case cases[] = {
        { "a\tb", 1, 1 }, { "1e", 0, 0 }, { "x + 1e", 4, 2 }, { "\"open", 0, 0 }, { "a ''", 2, 1 },
        { "a # b", 2, 1 }, { "a . b", 2, 1 }, { "x\n", 1, 1 },
    };
    for (const Case& c : cases) {
        KelScanner scanner;
        EXPECT_EQ(scanner.tokenize(KelString(c.text)), c.offset) << c.text;
        EXPECT_FALSE(scanner.successfulTokenization()) << c.text;
        EXPECT_EQ(scanner.lastTokenNumber() + 1, c.tokensBefore) << c.text;
        // After a failure the walk answers the end token and stands at the
        // end.
        EXPECT_EQ(scanner.currentToken().kind(), KelToken::END_OF_INPUT) << c.text;
        EXPECT_EQ(scanner.nextToken().kind(), KelToken::END_OF_INPUT) << c.text;
        EXPECT_EQ(scanner.currentTokenNumber(), c.tokensBefore) << c.text;
    }
}

TEST(KelScanner, ATextOverTheLimitIsRefusedNotCut)
{
    // Cut after 999 characters, "a + 1000" would read as "a + 100".
    const std::string fits = std::string(KelScanner::kMaxTextLength - 1, ' ') + "a";
    KelScanner scanner;
    EXPECT_EQ(scanner.tokenize(KelString(fits.c_str())), -1);
    EXPECT_EQ(scanner.lastTokenNumber(), 0);

    const std::string tooLong = std::string(KelScanner::kMaxTextLength - 7, ' ') + "a + 1000";
    KelScanner refused;
    EXPECT_EQ(refused.tokenize(KelString(tooLong.c_str())), KelScanner::kMaxTextLength);
    EXPECT_FALSE(refused.successfulTokenization());
    EXPECT_EQ(refused.lastTokenNumber(), -1);
}

TEST(KelScanner, TheWalkStopsAtBothEnds)
{
    KelScanner scanner;
    ASSERT_EQ(scanner.tokenize(KelString("a + b")), -1);
    EXPECT_EQ(str(scanner.currentToken().text()), "a");
    EXPECT_EQ(scanner.previousToken().kind(), KelToken::END_OF_INPUT);
    EXPECT_EQ(scanner.currentTokenNumber(), 0);
    EXPECT_EQ(str(scanner.nextToken().text()), "+");
    EXPECT_EQ(str(scanner.nextToken().text()), "b");
    EXPECT_EQ(scanner.nextToken().kind(), KelToken::END_OF_INPUT);
    EXPECT_EQ(scanner.currentTokenNumber(), 3);
    EXPECT_EQ(scanner.nextToken().kind(), KelToken::END_OF_INPUT);
    EXPECT_EQ(str(scanner.previousToken().text()), "b");
    EXPECT_EQ(scanner.lastTokenNumber(), 2);

    // A copy walks on its own from where the original stood.
    KelScanner copy(scanner);
    EXPECT_EQ(str(copy.previousToken().text()), "+");
    EXPECT_EQ(str(scanner.currentToken().text()), "b");

    KelScanner empty;
    EXPECT_FALSE(empty.successfulTokenization());
    EXPECT_EQ(empty.currentToken().kind(), KelToken::END_OF_INPUT);
    EXPECT_EQ(empty.peekToken().kind(), KelToken::END_OF_INPUT);
    empty.skipToken();
    EXPECT_EQ(empty.currentTokenNumber(), 0);
    EXPECT_EQ(str(empty.textBeforeError()), "");

    // Looking in place and stepping walk as the copies do, and stop at the
    // same end.
    KelScanner walked;
    ASSERT_EQ(walked.tokenize(KelString("a + b")), -1);
    EXPECT_EQ(str(walked.peekToken().text()), "a");
    walked.skipToken();
    EXPECT_EQ(str(walked.peekToken().text()), "+");
    walked.skipToken();
    walked.skipToken();
    EXPECT_EQ(walked.peekToken().kind(), KelToken::END_OF_INPUT);
    EXPECT_EQ(walked.currentTokenNumber(), 3);
    walked.skipToken();
    EXPECT_EQ(walked.currentTokenNumber(), 3);
    EXPECT_EQ(str(walked.previousToken().text()), "b");
    EXPECT_EQ(str(walked.peekToken().text()), "b");
}

TEST(KelScanner, CompositeOperatorsConvertToTheirOwnCodes)
{
    struct Case {
        const char* text;
        int code;
    };
    const Case cases[] = {
        { "==", 136 }, { "!=", 153 }, { "<", 60 }, { ">", 62 }, { "<=", 147 }, { ">=", 140 }, { "&&", 148 },
        { "||", 150 }, { "*", 42 }, { "/", 47 }, { "%", 37 }, { "+", 43 }, { "x", 141 }, { "?:", 155 },
    };
    for (const Case& c : cases) {
        KelScanner scanner;
        ASSERT_EQ(scanner.tokenize(KelString(c.text)), -1) << c.text;
        EXPECT_EQ(scanner.currentToken().convertToken(), c.code) << c.text;
    }
}

TEST(KelScanner, CategoriesHaveReadableNames)
{
    KelScanner scanner;
    EXPECT_EQ(str(scanner.image(KelToken::COLON)), "colon ':'");
    EXPECT_EQ(str(scanner.image(KelToken::RIGHT_PAREN)), "right paren ')'");
    EXPECT_EQ(str(scanner.image(KelToken::IDENTIFIER)), "identifier");
    EXPECT_EQ(str(scanner.image(KelToken::END_OF_INPUT)), "end of input");
    EXPECT_EQ(str(scanner.image(KelToken::UNDEFINED)), "undefined (NO VALUE)");
    for (int unnamed : { 33, 59, 61, 135, 140, 147, 155, 166, 0, 500 })
        EXPECT_EQ(str(scanner.image(static_cast<KelToken::category>(unnamed))), "undefined token category ???")
            << unnamed;
}

TEST(KelScanner, TextsAreRebuiltFromTokenRanges)
{
    KelScanner call;
    ASSERT_EQ(call.tokenize(KelString("f ( a , b )")), -1);
    EXPECT_EQ(str(call.textBetween(0, 99)), "f(a, b) ");
    EXPECT_EQ(str(call.textBetween(-3, 1)), "f(");

    KelScanner words;
    ASSERT_EQ(words.tokenize(KelString("int x = y + 1")), -1);
    EXPECT_EQ(str(words.textBetween(0, 5)), "int x = y+ 1 ");
    EXPECT_EQ(str(words.highlightText(1, 3)), "int  <<< x= y >>> + 1 ");
    // Past the end, the closing mark follows the last token.
    EXPECT_EQ(str(words.highlightText(4, 9)), "int x= y <<< + 1  >>> ");

    // The text before the current token, or all tokens read before a
    // failure.
    words.nextToken();
    words.nextToken();
    EXPECT_EQ(str(words.textBeforeError()), "int x");
    KelScanner failed;
    EXPECT_EQ(failed.tokenize(KelString("a + # b")), 4);
    EXPECT_EQ(str(failed.textBeforeError()), "a+ ");
}

TEST(KelScanner, TheTextConstructorReportsAFailure)
{
    Box::fShown.clear();
    SlotScope<decltype(KelMessage::fNativeEditFunc)> hook(KelMessage::fNativeEditFunc, &Box::show);
    KelScanner good(KelString("a + 1"));
    EXPECT_TRUE(good.successfulTokenization());
    EXPECT_TRUE(Box::fShown.empty());

    KelScanner bad(KelString("a + $b"));
    EXPECT_FALSE(bad.successfulTokenization());
    EXPECT_EQ(Box::fShown, (std::vector<std::string> { "Syntax Error: Unrecognized token at position 4 token= $b" }));
}
