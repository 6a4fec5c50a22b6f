// KelScanner splits one line of an expression or a member declaration into
// tokens (KelToken: a category and the token's text as written) and lets a
// parser walk them forwards and backwards. The expression parser reads infix
// expressions with it, the expression mapper its postfix form, and the
// builder's declaration parser member declarations; the scanner also names
// token categories and rebuilds text from token ranges for error messages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <object.hpp>
#include <seq.hpp>
#include <string.hpp>

class KelToken : public KelObject {
public:
    // A one-character token without a composite category carries the
    // character's code; composite categories start at 128.
    enum category : std::int32_t {
        NOT = 33,
        DOUBLE_QUOTE = 34,
        MODULUS = 37,
        AMPERSAND = 38,
        SINGLE_QUOTE = 39,
        LEFT_PAREN = 40,
        RIGHT_PAREN = 41,
        ASTERISK = 42,
        PLUS = 43,
        COMMA = 44,
        MINUS = 45,
        DOT = 46,
        DIVIDE = 47,
        COLON = 58,
        SEMICOLON = 59,
        LESS_THAN = 60,
        ASSIGN = 61,
        GREATER_THAN = 62,
        QUESTION_MARK = 63,
        LEFT_BRACKET = 91,
        RIGHT_BRACKET = 93,
        VERTICAL_BAR = 124,
        END_OF_INPUT = 128,
        ACCESS_SPECIFIER = 129,
        ARROW = 130,
        TRUE_CONST = 131,
        FALSE_CONST = 132,
        CHARACTER_CONST = 133,
        CONST_KEYWORD = 134,
        DEREFERENCE = 135,
        EQUALS = 136,
        EQUALITY_OP = 137,
        FLOAT_CONST = 138,
        STORAGE_SPECIFIER = 139,
        GREATER_EQUAL = 140,
        IDENTIFIER = 141,
        ASSIGN_VALUE = 142,
        INTEGER_CONST = 143,
        INTEGER_TYPE = 144,
        FUNCTION_CALL = 145,
        LENGTH_OP = 146,
        LESS_EQUAL = 147,
        LOGICAL_AND = 148,
        LOGICAL_OP = 149,
        LOGICAL_OR = 150,
        LONG_TYPE = 151,
        MULTIPLY_OP = 152,
        NOT_EQUAL = 153,
        FLOAT_TYPE = 154,
        CONDITIONAL = 155,
        RELATIONAL_OP = 156,
        SIGNED_TYPE = 157,
        STRING_LITERAL = 158,
        UNARY_MINUS = 159,
        UNARY_PLUS = 160,
        UNSIGNED_TYPE = 161,
        UNDEFINED = 162,
        NO_SUCH_TOKEN = 163,
        CLASS_KEYWORD = 164,
        TYPENAME_KEYWORD = 165,
        TEMPLATE_KEYWORD = 166,
    };

    KelToken() = default;
    KelToken(const KelString& text, category kind);
    KelToken(const KelToken& other);
    ~KelToken() override;
    KelToken& operator=(const KelToken& other);

    KEL_GET_SDO(KelToken)
    KEL_SET_EQUALTO(KelToken)

    category kind() const { return fKind; }
    KelString text() const { return fText; }
    // The specific code of a composite operator token from its text ("=="
    // 136, "!=" 153, "<" 60, ...); any other token answers its category.
    category convertToken() const;
    // The same for a token's category and text.
    static category convert(category kind, const char* text);

    category fKind { UNDEFINED };
    KelString fText;
};

class KelScanner : public KelObject {
public:
    // The most characters one text may hold; a longer one is refused.
    static constexpr int kMaxTextLength = 999;

    KelScanner();
    // Tokenizes the text and shows the syntax-error message when that
    // fails; successfulTokenization() tells the outcome.
    explicit KelScanner(const KelString& text);
    // The tokens (shared, they never change) and both indexes.
    KelScanner(const KelScanner& other);
    ~KelScanner() override;
    KelScanner& operator=(const KelScanner& other);

    KEL_GET_SDO(KelScanner)
    KEL_SET_EQUALTO(KelScanner)

    // Appends the text's tokens; -1 on success, otherwise the offset in the
    // text where the failing token begins. Shows nothing.
    int tokenize(const KelString& text);
    // The text's tokens as categories and texts, without making token
    // objects, for a reader that keeps none; as tokenize, -1 or the offset
    // of the failing token (the tokens before it are appended).
    struct Item {
        KelToken::category kind;
        std::string text;
    };
    static int scanItems(const KelString& text, std::vector<Item>& items);
    bool successfulTokenization() const { return fCurrent != -1; }

    // Copies; past either end (and after a failure) the end token, with
    // empty text and END_OF_INPUT.
    KelToken currentToken();
    KelToken nextToken();
    KelToken previousToken();
    // The current token in place, and a step to the next one, for a parser
    // that looks far more often than it keeps: a token is an object, and a
    // copy makes and destroys one.
    const KelToken& peekToken() const;
    void skipToken();
    long currentTokenNumber() const { return fCurrent; }
    long lastTokenNumber() const { return fCount - 1; }

    // The readable name of a category for messages.
    KelString image(KelToken::category kind);
    // The tokens first to last joined as the user would write them.
    KelString textBetween(long first, long last);
    // All the tokens, with " <<< " before token first and " >>> " after
    // token last.
    KelString highlightText(long first, long last);
    // The tokens before the current one, or all those read before a
    // failure.
    KelString textBeforeError();

    // The words that take a category of their own, in table order.
    struct KeyWord {
        const char* text;
        KelToken::category kind;
    };
    static const KeyWord fKeyWord[22];

protected:
    KelToken* tokenAt(long index) const;

    KelTypedSeq fTokens { kelObjectType, 20, true };
    long fCurrent { -1 };
    long fCount { 0 };
};
