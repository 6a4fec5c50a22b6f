// KelExpressionParser checks an expression written over the members of one
// class (such as "fCount > 0 && fName.len != 0") against the class's
// meta-object and translates it into the two things an expression mapper
// evaluates: the operands, one type element per distinct member path or
// literal in a shared element list, and a postfix text in which each
// operand is its index in that list. It is a recursive-descent parser over
// the scanner's tokens; every error is shown to the user in a message box
// that points at the offending tokens. A parser serves one expression.
//
// Postfix items, each followed by one blank: operand indexes; the binary
// operators as written; "!", "&", "*#", "+#", "-#" (unary, after the
// operand); ".len"; "[" after the index and the array; "(#N" after the N
// arguments and the function; "?:" after condition, then and else.
#pragma once

#include <string>
#include <vector>

#include <kelref.hpp>
#include <object.hpp>
#include <scanner.hpp>
#include <seq.hpp>
#include <string.hpp>
#include <typeells.hpp>

class KelMetaObject;
class KelTypeElement;

// How deep an expression may nest: each parenthesis, subscript, call's
// argument list, conditional branch and unary operator is a level of the
// parser's recursion, which must fit the smallest stack a thread is given
// (256 KiB) in every flavour. Chains of binary operators are read in loops
// and are not nesting.
inline constexpr int kelMaxExpressionNesting = 16;

class KelExpressionParser : public KelObject {
public:
    KelExpressionParser();
    // The scanner, the pending operands, the class, the element list (the
    // same one) and the output.
    KelExpressionParser(const KelExpressionParser& other);
    ~KelExpressionParser() override;
    KelExpressionParser& operator=(const KelExpressionParser& other);

    KEL_GET_SDO(KelExpressionParser)
    KEL_SET_EQUALTO(KelExpressionParser)

    // On success postfix receives the postfix text and elements holds the
    // operands; on failure postfix is untouched and a message was shown.
    bool validStateExpression(const KelString& text, KelMetaObject* metaObject, KelRef<KelTypeElementList> elements,
                              KelString& postfix);

protected:
    // --- the grammar; each answers 0 when it recognised its construct and
    // -1 when it failed (its message shown)
    int expression();
    int conditionalExpr();
    int logicalOrExpr();
    int logicalAndExpr();
    int equalityExpr(KelToken* pendingOperator);
    int relationalExpr(KelToken* pendingOperator);
    int additiveExpr(KelToken* pendingOperator);
    int multiplicativeExpr(KelToken* pendingOperator);
    int unaryExpr(KelString pendingUnary);
    int unaryOperator(KelString& op);
    int processIdentifier(KelString pendingUnary);
    int pathExpr(KelString& path, KelTypeElement*& element, int& argumentCount);
    // -1 no such member, -2 a function whose result cannot be used, 1 a
    // function, 2 a field; element is a new one on 1 and 2.
    int validPath(const KelString& path, KelTypeElement*& element, int& argumentCount);
    int arrayDeref();
    int actualArguments(int& count);
    int expressionList(int& count);
    int literal();
    int identifier();
    int tokenIsNot(KelToken::category kind);

    // --- messages, titled "Error" (or "Warning")
    void error(const KelString& message);
    void errorContext(const KelString& message, long from, long to);
    void warning(const KelString& message);

    KelTypedSeq fOperandStack { kelObjectType, 8, true };
    KelScanner fScanner;
    KelMetaObject* fMetaObject { nullptr };
    KelRef<KelTypeElementList> fElements;
    KelString fPostfixExpr;

private:
    // An operand's index in the element list, or kSearchIndex where pop
    // looks it up.
    static constexpr long kSearchIndex = -2;
    void push(KelTypeElement* element, long index = kSearchIndex);
    // The grammar's own forms of unaryExpr, unaryOperator (null for no
    // unary operator), processIdentifier, pathExpr and validPath, over
    // plain texts.
    int unary(const char* pendingUnary);
    const char* unaryOperatorText();
    int identifierOperand(const char* pendingUnary);
    int pathOf(std::string& path, KelTypeElement*& element, int& argumentCount);
    int memberOf(const std::string& path, KelTypeElement*& element, int& argumentCount);
    // Writes the pending operand, if any, then op, if not empty.
    void pop(const char* op);
    void flush() { pop(""); }
    // The walk over the text's tokens, read as kinds and texts: the
    // scanner's token objects are made only when a message shows them.
    KelToken::category peekKind() const;
    const std::string& peekText() const;
    void skip();
    KelScanner& messageScanner();
    // The message with the tokens around the current one highlighted.
    int failNear(const std::string& message);
    // A binary level: its operand parser, then its operators, left to
    // right.
    int binaryLevel(KelToken* pendingOperator, int (KelExpressionParser::*operand)(KelToken*),
                    bool (*isOperator)(KelToken::category));
    // A chain of one logical operator over its operands.
    int logicalChain(int (KelExpressionParser::*operand)(), const char* op);
    int equalityOperand();
    int unaryOperand(KelToken* pendingOperator);
    // The start of the message that refuses a text nested too deep.
    static std::string tooDeep();

    // Kept per parser: a parse that fails half-way leaves nothing behind
    // for the next one.
    int fNestingDepth { 0 };
    int fArgumentDepth { 0 };
    // The class and index of the member validPath found last.
    KelMetaObject* fMemberClass { nullptr };
    long fMemberIndex { -1 };
    std::vector<KelScanner::Item> fItems;
    std::size_t fAt { 0 };
    KelString fText;
    bool fScannerFilled { false };
    // The pending operands: each one's index, or kSearchIndex with the
    // element held (a literal that was not appended lives only here). The
    // list holds an element that has its index. A plain vector:
    // the published fOperandStack is a counted sequence, whose every push
    // and pop cost more than the rest of an operand's writing; it is kept
    // and not used.
    struct PendingOperand {
        KelData held;
        long index;
    };
    std::vector<PendingOperand> fOperands;
    // The postfix text as it is written, and whether anything was.
    std::string fPostfix;
    bool fPostfixWritten { false };
};
