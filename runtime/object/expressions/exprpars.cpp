// The expression parser: the grammar over the scanner's tokens, the
// operands it collects, the postfix text it writes and the messages it
// shows; and its class glue.
#include <exprpars.hpp>

#include <datael.hpp>
#include <fielddesc.hpp>
#include <fieldel.hpp>
#include <funcel.hpp>
#include <message.hpp>
#include <metaobj.hpp>
#include <objectregister.hpp>
#include <sigdesc.hpp>

#include <cstdlib>
#include <vector>

namespace {

using Kind = KelToken::category;

// A path longer than this, or with more components, names no member.
constexpr std::size_t kMaxPathLength = 255;
constexpr std::size_t kMaxPathComponents = 10;

// A std::string may not be built from a null pointer, so a KelString whose characters are null
// becomes the empty text.
std::string textOf(const KelString& text)
{
    const char* chars = text;
    return chars ? std::string(chars) : std::string();
}

KelString kelText(const std::string& text)
{
    return KelString(text.c_str());
}

bool isEqualityOperator(Kind kind)
{
    return kind == KelToken::EQUALITY_OP;
}

bool isRelationalOperator(Kind kind)
{
    return kind == KelToken::RELATIONAL_OP;
}

// PLUS and MINUS are also signs: unary takes them where an operand is due, and this level takes
// them after an operand.
bool isAdditiveOperator(Kind kind)
{
    return kind == KelToken::PLUS || kind == KelToken::MINUS;
}

bool isMultiplicativeOperator(Kind kind)
{
    return kind == KelToken::MULTIPLY_OP;
}

// peekText answers by reference, so past the last token it needs a string that outlives the call.
const std::string& emptyText()
{
    static const std::string empty;
    return empty;
}

// The kinds listed here are those literal has a case for. A kind added here alone would make
// literal answer -1 without a message.
bool isLiteral(Kind kind)
{
    switch (kind) {
    case KelToken::INTEGER_CONST:
    case KelToken::CHARACTER_CONST:
    case KelToken::FLOAT_CONST:
    case KelToken::STRING_LITERAL:
    case KelToken::TRUE_CONST:
    case KelToken::FALSE_CONST:
        return true;
    default:
        return false;
    }
}

// A member type that the parser treats as a plain value: no meta-object,
// or one that describes no class, and the framework's own value classes.
bool isPrimitiveType(const KelAtom& type)
{
    // The numbers first: most members are, and that test is the cheapest.
    if (kelIsNumeric(type) || kelIsBooleanType(type) || kelIsMapperPrimitiveType(type))
        return true;
    // A type name with no meta-object counts as primitive too, so such a member needs no '&' in an
    // expression.
    KelMetaObject* meta = KelMetaObject::getMetaObject(type, true);
    return !meta || !meta->isClass();
}

bool isStringType(const KelAtom& type)
{
    // This matches the name alone. Where a class derived from KelString should pass as well,
    // identifierOperand asks isA in addition.
    return type == KelAtom("KelString");
}

// Empty links are kept: "a.b" gives "a" and "b", "a." gives "a" and "", and the empty text gives
// one empty part. The answer therefore has at least one part, which memberOf relies on when it
// takes the last one.
std::vector<std::string> splitPath(const std::string& path)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = path.find('.', start);
        parts.push_back(path.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos)
            return parts;
        start = dot + 1;
    }
}

} // namespace

KelExpressionParser::KelExpressionParser() = default;

// The depth counters, the postfix buffer and the member found last are not copied:
// validStateExpression and memberOf set them before the grammar reads them.
KelExpressionParser::KelExpressionParser(const KelExpressionParser& other)
    : KelObject(other)
    , fOperandStack(other.fOperandStack)
    , fScanner(other.fScanner)
    , fMetaObject(other.fMetaObject)
    , fElements(other.fElements)
    , fPostfixExpr(other.fPostfixExpr)
    , fItems(other.fItems)
    , fAt(other.fAt)
    , fText(other.fText)
    , fScannerFilled(other.fScannerFilled)
    , fOperands(other.fOperands)
{
}

KelExpressionParser::~KelExpressionParser()
{
    disconnect(true, true);
}

KelExpressionParser& KelExpressionParser::operator=(const KelExpressionParser& other)
{
    if (&other == this)
        return *this;
    KelObject::operator=(other);
    fOperandStack = other.fOperandStack;
    fScanner = other.fScanner;
    fMetaObject = other.fMetaObject;
    fElements = other.fElements;
    fPostfixExpr = other.fPostfixExpr;
    fItems = other.fItems;
    fAt = other.fAt;
    fText = other.fText;
    fScannerFilled = other.fScannerFilled;
    fOperands = other.fOperands;
    return *this;
}

// Scans the whole text first and then walks the tokens by recursive descent. The caller's postfix
// is written on success alone; after a failure a message has been shown or the answer is simply
// false, and postfix keeps its old text.
bool KelExpressionParser::validStateExpression(const KelString& text, KelMetaObject* metaObject,
                                               KelRef<KelTypeElementList> elements, KelString& postfix)
{
    fItems.clear();
    fAt = 0;
    fText = text;
    // The scan answers -1 when it got through the whole text, and otherwise the place where it
    // stopped, which goes into the message.
    const int failedAt = KelScanner::scanItems(text, fItems);
    if (failedAt != -1) {
        // The message shows the tokens read before the failure.
        messageScanner();
        error(kelText("Unrecognized token '" + textOf(text) + std::to_string(failedAt)));
        return false;
    }
    // The operands need a list to live in; a caller without one gets a
    // list of the parser's own.
    if (elements.isNull())
        elements = new KelTypeElementList();
    fMetaObject = metaObject;
    fElements = elements;
    fOperands.clear();
    // The numbers in the postfix text are places in this list, so a list handed in by the caller
    // is emptied first and the count starts at 0.
    fElements->setLength(0);
    fNestingDepth = 0;
    fArgumentDepth = 0;
    // The postfix text is written into a buffer and becomes the member's
    // text once, at the end, whether the parse succeeds or not.
    fPostfix = textOf(fPostfixExpr);
    fPostfixWritten = false;
    // The grammar's methods answer 0 for success and -1 for failure, not true and false.
    const bool parsed = expression() == 0;
    if (fPostfixWritten)
        fPostfixExpr = KelString(fPostfix.c_str());
    if (!parsed)
        return false;
    postfix = fPostfixExpr;
    return true;
}

// --- the walk

KelToken::category KelExpressionParser::peekKind() const
{
    // Past the last token this keeps answering END_OF_INPUT, so the grammar can look ahead without
    // checking the bounds itself.
    return fAt < fItems.size() ? fItems[fAt].kind : KelToken::END_OF_INPUT;
}

const std::string& KelExpressionParser::peekText() const
{
    return fAt < fItems.size() ? fItems[fAt].text : emptyText();
}

void KelExpressionParser::skip()
{
    // The position stops at the number of items, so skipping at the end of the input is harmless
    // and peekKind goes on answering END_OF_INPUT.
    if (fAt < fItems.size())
        ++fAt;
}

KelScanner& KelExpressionParser::messageScanner()
{
    // The grammar walks fItems; the scanner object is filled with the text just for the messages,
    // so a parse without one does not tokenize twice.
    if (!fScannerFilled) {
        fScanner.tokenize(fText);
        fScannerFilled = true;
    }
    return fScanner;
}

// --- output

void KelExpressionParser::push(KelTypeElement* element, long index)
{
    // An operand with its index is written by the index alone, and the list
    // holds its element; only one to be searched for is held here.
    if (index >= 0)
        fOperands.push_back(PendingOperand { KelData(), index });
    else
        fOperands.push_back(PendingOperand { KelData(static_cast<const KelProbeObject*>(element)), index });
}

// Writes the pending operand, if there is one, and then the operator, each followed by a blank.
// With operand 2 pending, pop("[") appends "2 [ "; with none pending it appends "[ ". An operator
// may therefore follow an operand that was already written.
void KelExpressionParser::pop(const char* op)
{
    // A text never written reads as the empty text from the first step on.
    fPostfixWritten = true;
    if (!fOperands.empty()) {
        // The value keeps a literal that was not appended alive until its
        // entry is written.
        const KelData held = std::move(fOperands.back().held);
        long index = fOperands.back().index;
        fOperands.pop_back();
        // A repeated literal was pushed without its place in the list, so it is looked up here by
        // declarator and path. If the search finds nothing, no number is written.
        if (index == kSearchIndex) {
            auto* element = dynamic_cast<KelTypeElement*>(static_cast<KelProbeObject*>(held));
            index = element ? fElements->findElement(element->fDeclarator, element->getObjectPath()) : -1;
        }
        if (index >= 0) {
            fPostfix += std::to_string(index);
            fPostfix += ' ';
        }
    }
    if (op && *op) {
        fPostfix += op;
        fPostfix += ' ';
    }
}

// --- the grammar

int KelExpressionParser::expression()
{
    return conditionalExpr();
}

// Reads a condition and, after a '?', two further expressions, and writes "?:" after the three
// operands. As the last part is a full expression, a ? b : c ? d : e groups as a ? b : (c ? d :
// e).
int KelExpressionParser::conditionalExpr()
{
    // The destructor lowers the depth on every way out, the failing ones included. Parentheses,
    // subscripts, call arguments and the branches of '?' all come through here and so count as
    // levels.
    struct Depth {
        explicit Depth(int& depth) : fDepth(depth) { ++fDepth; }
        ~Depth() { --fDepth; }
        int& fDepth;
    } depth(fNestingDepth);
    // The whole expression is depth 1 and no level of nesting.
    if (fNestingDepth > kelMaxExpressionNesting + 1)
        return failNear(tooDeep());
    if (logicalOrExpr() != 0)
        return -1;
    if (peekKind() == KelToken::QUESTION_MARK) {
        skip();
        flush();
        if (expression() != 0 || tokenIsNot(KelToken::COLON) != 0)
            return -1;
        flush();
        if (expression() != 0)
            return -1;
        pop("?:");
    }
    // Just the outermost expression must use up the input. A nested one stops at a ')', ']', ','
    // or ':' that its caller checks. In "a b" the b is left over at depth 1 and is reported here.
    if (fNestingDepth == 1 && peekKind() != KelToken::END_OF_INPUT)
        return failNear("Syntax Error near");
    return 0;
}

// The chains of || and of && are read in a loop, not by recursion, so that
// their length does not count as nesting; the operators are written after
// the last operand, which groups the chain to the right.
int KelExpressionParser::logicalChain(int (KelExpressionParser::*operand)(), const char* op)
{
    // For a || b || c with operands 0, 1 and 2 the text becomes "0 1 2 || ||".
    if ((this->*operand)() != 0)
        return -1;
    int pending = 0;
    while (true) {
        // Both operators share the kind LOGICAL_OP, so the text tells them apart. The && chain
        // stops at a "||" and leaves it to the chain above, which makes && bind tighter: a || b &&
        // c becomes "0 1 2 && ||".
        if (peekKind() != KelToken::LOGICAL_OP || peekText() != op)
            break;
        skip();
        flush();
        if ((this->*operand)() != 0)
            return -1;
        ++pending;
    }
    // One operator is written for each one read; a chain of a single operand writes none.
    for (; pending > 0; --pending)
        pop(op);
    return 0;
}

int KelExpressionParser::logicalOrExpr()
{
    return logicalChain(&KelExpressionParser::logicalAndExpr, "||");
}

int KelExpressionParser::logicalAndExpr()
{
    return logicalChain(&KelExpressionParser::equalityOperand, "&&");
}

int KelExpressionParser::equalityOperand()
{
    return equalityExpr(nullptr);
}

// Shared by the four levels from equality down to multiplication, which differ in the operand they
// read and the kinds they accept. a - b - c becomes "0 1 - 2 -". A pendingOperator is one the
// caller has already read; it is written after the first operand. The grammar itself passes null.
int KelExpressionParser::binaryLevel(KelToken* pendingOperator, int (KelExpressionParser::*operand)(KelToken*),
                                     bool (*isOperator)(Kind))
{
    // Each operator is written after its right operand; the next operator
    // of the level then follows, which groups the level to the left.
    // The operator's text stays in the scanned items for the whole parse.
    std::string given;
    const std::string* pending = nullptr;
    if (pendingOperator) {
        // The text is copied because pending points at it until the first operand has been read.
        given = textOf(pendingOperator->text());
        pending = &given;
    }
    while (true) {
        if ((this->*operand)(nullptr) != 0)
            return -1;
        if (pending)
            pop(pending->c_str());
        // A token of another level is left unread, so the looser level that called can take it.
        if (!isOperator(peekKind()))
            return 0;
        pending = &peekText();
        skip();
        flush();
    }
}

// Each level reads its operands with the next tighter one, and that order is the precedence:
// equality, relational, additive, multiplicative, unary. So a + b * c becomes "0 1 2 * +".
int KelExpressionParser::equalityExpr(KelToken* pendingOperator)
{
    return binaryLevel(pendingOperator, &KelExpressionParser::relationalExpr, &isEqualityOperator);
}

int KelExpressionParser::relationalExpr(KelToken* pendingOperator)
{
    return binaryLevel(pendingOperator, &KelExpressionParser::additiveExpr, &isRelationalOperator);
}

int KelExpressionParser::additiveExpr(KelToken* pendingOperator)
{
    return binaryLevel(pendingOperator, &KelExpressionParser::multiplicativeExpr, &isAdditiveOperator);
}

int KelExpressionParser::multiplicativeExpr(KelToken* pendingOperator)
{
    return binaryLevel(pendingOperator, &KelExpressionParser::unaryOperand, &isMultiplicativeOperator);
}

// The unused token parameter gives this method the signature binaryLevel needs for its operand.
// The empty text says that no unary operator stands before the operand.
int KelExpressionParser::unaryOperand(KelToken*)
{
    return unary("");
}

int KelExpressionParser::unaryExpr(KelString pendingUnary)
{
    return unary(textOf(pendingUnary).c_str());
}

// The grammar passes the pending unary operator as plain text: a string
// object made and dropped at every level cost more than the level.
int KelExpressionParser::unary(const char* pendingUnary)
{
    // The first token decides the case: a literal, a member path, a parenthesis or a unary
    // operator. A star reaches this point just where an operand is due, so here it is a
    // dereference and not a product.
    const Kind kind = peekKind();
    if (isLiteral(kind))
        return literal();
    if (kind == KelToken::IDENTIFIER)
        return identifierOperand(pendingUnary);
    if (kind == KelToken::LEFT_PAREN) {
        skip();
        // The inner expression starts afresh: the unary operator before the parenthesis is not
        // passed on to it, and is written by the caller once the group is done.
        if (expression() != 0 || tokenIsNot(KelToken::RIGHT_PAREN) != 0)
            return -1;
        flush();
        return 0;
    }
    if (peekText() == "*" || kind == KelToken::PLUS || kind == KelToken::MINUS || kind == KelToken::NOT
        || kind == KelToken::AMPERSAND) {
        // This also steps past the operator, so a message from here on points at the token after
        // it.
        const char* op = unaryOperatorText();
        // Two stars or two ampersands in a row are refused. pendingUnary holds just the operator
        // directly before, so -*p passes: the minus is pending when the star is read.
        const std::string_view pending(pendingUnary);
        const std::string_view now(op ? op : "");
        if ((pending == "*#" && now == "*#") || (pending == "&" && now == "&"))
            return failNear("Only 1 level of indirection is allowed.");
        // Each unary operator is a level of the parser's recursion.
        ++fNestingDepth;
        // This recursion does not go through conditionalExpr, so the level is counted by hand. The
        // counter is lowered before the result is tested, which keeps it right after a failure
        // too.
        const int failed = fNestingDepth > kelMaxExpressionNesting + 1 ? failNear(tooDeep()) : unary(op ? op : "");
        --fNestingDepth;
        if (failed != 0)
            return -1;
        // The operator follows its operand, so the innermost one comes first: !-a becomes "0 -#
        // !".
        pop(op ? op : "");
        return 0;
    }
    return failNear("Expected simple expression, not " + peekText());
}

// When the token is no unary operator the answer is -1, op keeps its value and the token stays
// unread.
int KelExpressionParser::unaryOperator(KelString& op)
{
    const char* text = unaryOperatorText();
    if (!text)
        return -1;
    op = text;
    return 0;
}

// The '#' keeps the signs and the dereference apart from the binary operators in the postfix text:
// -a - b becomes "0 -# 1 -".
const char* KelExpressionParser::unaryOperatorText()
{
    const char* op = nullptr;
    switch (peekKind()) {
    case KelToken::NOT:
        op = "!";
        break;
    case KelToken::AMPERSAND:
        op = "&";
        break;
    case KelToken::PLUS:
        op = "+#";
        break;
    case KelToken::MINUS:
        op = "-#";
        break;
    default:
        // The star is recognized by its text and not by its kind. The null answer comes before the
        // skip, so any other token is left in place.
        if (peekText() != "*")
            return nullptr;
        op = "*#";
        break;
    }
    skip();
    return op;
}

int KelExpressionParser::processIdentifier(KelString pendingUnary)
{
    return identifierOperand(textOf(pendingUnary).c_str());
}

// Resolves a member path, gives it a place in the element list, and then handles what follows it:
// a subscript, an argument list or nothing, and after that an optional length. The checks on
// pointers and addresses apply to a bare member alone.
int KelExpressionParser::identifierOperand(const char* pendingUnary)
{
    std::string path;
    KelTypeElement* made = nullptr;
    int expected = 0;
    if (pathOf(path, made, expected) != 0)
        return -1;
    // The value owns the new element: it goes with this call unless the
    // list or the operand stack took it.
    const KelData held(static_cast<const KelProbeObject*>(made));
    KelTypeElement* element = made;
    // The list only grows during a parse, so the index found here is the
    // one the operand is written with.
    long index = fElements->findElement(element->fDeclarator, element->getObjectPath());
    // A member used twice shares one entry: a + a leaves one element in the list and writes "0 0
    // +".
    if (index < 0) {
        index = fElements->getLength();
        fElements->pushElement(element);
    }
    // Taken into locals at once, because a subscript or an argument parsed below runs memberOf
    // again and overwrites both fields, while the checks after it still concern this member.
    KelMetaObject* memberClass = fMemberClass;
    const long memberIndex = fMemberIndex;
    const bool isFunction = element->getElementType() == kelFunctionElementType;
    // Asked only where a subscript or a length needs it.
    const auto isArrayField = [&] {
        return !isFunction && memberClass
            && static_cast<bool>(
                   memberClass->getFieldAttributeByIndex(memberIndex, KelAtom("Is Array"), KelData(false)));
    };
    const Kind kind = peekKind();
    if (kind == KelToken::LEFT_BRACKET) {
        if (isFunction)
            return failNear("Subscripting function return not supported. (" + path + ")");
        KelMetaObject* typeMeta = KelMetaObject::getMetaObject(element->fTypeName.getAtom(), true);
        if (!isArrayField() && !(typeMeta && typeMeta->isA(KelAtom("KelBaseArray"))))
            return failNear("Subscripting may only be done on array fields. (" + path + ")");
        // The subscript is parsed first and so written before the array. For a[i], with a at 0 and
        // i at 1, the text is "1 0 [".
        if (arrayDeref() != 0)
            return -1;
        push(element, index);
        pop("[");
    } else if (kind == KelToken::LEFT_PAREN) {
        if (!isFunction)
            return failNear("Can't pass parameters to a member field. (" + path + ")");
        int count = 0;
        // Inside arguments an object may be passed without '&' and a pointer to one may be
        // dereferenced. A counter is used and not a flag, since a call may stand within another
        // call's arguments. It is lowered before the result is tested.
        ++fArgumentDepth;
        const int parsed = actualArguments(count);
        --fArgumentDepth;
        if (parsed != 0)
            return -1;
        if (count != expected) {
            return failNear("Function " + path + " takes " + std::to_string(expected) + " argument(s). ("
                            + std::to_string(count) + " argument(s) passed)");
        }
        push(element, index);
        // The arguments come first, then the function, then the operator with its argument count.
        // f(a, b), with f at 0, a at 1 and b at 2, becomes "1 2 0 (#2".
        pop(("(#" + std::to_string(expected)).c_str());
    } else {
        if (isFunction)
            return failNear("Function address may not be used in expressions. (" + path + ")");
        const std::string_view pending(pendingUnary);
        // Outside arguments, a pointer to a primitive must be written *p, a pointer to an object
        // is used as it stands, and an object held by value needs '&'. In arguments the first rule
        // still holds and the other two are relaxed.
        const bool primitive = isPrimitiveType(element->fTypeName.getAtom());
        if (element->getIsPointer()) {
            if (primitive && pending != "*#")
                return failNear("Primitive pointer types must be dereferenced. (" + path + ")");
            if (!primitive && pending == "*#" && fArgumentDepth == 0)
                return failNear("Complex objects may not be dereferenced. (" + path + ")");
        } else if (!primitive && pending != "&" && fArgumentDepth == 0) {
            return failNear("Complex objects must have their address taken using '&'. (" + path + ")");
        }
        push(element, index);
    }
    if (peekKind() != KelToken::LENGTH_OP) {
        flush();
        return 0;
    }
    if (element->getElementType() == kelFieldElementType) {
        if (isArrayField())
            return failNear("Field " + path + " Applying 'length' operator to arrays is not supported.");
        // Only a string has a length: the looser type match of mappers
        // would let a number through as well.
        KelMetaObject* typeMeta = KelMetaObject::getMetaObject(element->fTypeName.getAtom(), true);
        if (!isStringType(element->fTypeName.getAtom()) && !(typeMeta && typeMeta->isA(KelAtom("KelString"))))
            return failNear("Field " + path + " must be an KelString type to apply 'length' operator.");
    } else if (isFunction) {
        if (!memberClass || !isStringType(memberClass->getFunctionReturnTypeName(memberIndex)))
            return failNear("Function " + path + " must return KelString type to apply 'length' operator.");
    }
    // A bare field is still pending here, so this writes "0 .len". After a call the operand is
    // already in the text and just the operator is added: f().len becomes "0 (#0 .len".
    pop(".len");
    skip();
    return 0;
}

// The names read are appended to what path already holds, and path is written back after a failure
// as well.
int KelExpressionParser::pathExpr(KelString& path, KelTypeElement*& element, int& argumentCount)
{
    std::string text = textOf(path);
    const int answer = pathOf(text, element, argumentCount);
    path = text.c_str();
    return answer;
}

int KelExpressionParser::pathOf(std::string& path, KelTypeElement*& element, int& argumentCount)
{
    while (true) {
        if (peekKind() != KelToken::IDENTIFIER)
            return -1;
        path += peekText();
        skip();
        const Kind next = peekKind();
        if (next != KelToken::DOT && next != KelToken::ARROW)
            break;
        // A dot and an arrow are both stored as a dot, so a->b.c becomes "a.b.c", and memberOf
        // does not learn which one was typed.
        path += '.';
        skip();
    }
    // memberOf shows no message of its own; its two negative answers are turned into messages
    // here.
    const int found = memberOf(path, element, argumentCount);
    if (found == -1)
        return failNear("Bad member reference (" + path + ")");
    if (found == -2)
        return failNear("Function return type not supported. (" + path + ")");
    return 0;
}

// Looks a path up without reading tokens or showing a message. The answer is 2 for a field, 1 for
// a function, -1 for no such member and -2 for a return type that is not supported. The search
// starts at fMetaObject, and without one the answer is -1.
int KelExpressionParser::validPath(const KelString& path, KelTypeElement*& element, int& argumentCount)
{
    return memberOf(textOf(path), element, argumentCount);
}

int KelExpressionParser::memberOf(const std::string& path, KelTypeElement*& element, int& argumentCount)
{
    // Cleared first, so that after a failure the caller finds a null element and no member left
    // from an earlier look-up.
    element = nullptr;
    fMemberClass = nullptr;
    fMemberIndex = -1;
    if (!fMetaObject)
        return -1;
    std::string cut;
    const std::string* text = &path;
    if (path.size() > kMaxPathLength) {
        cut = path.substr(0, kMaxPathLength);
        text = &cut;
    }
    // Most operands are one member: split only a path of several links.
    const bool oneLink = text->find('.') == std::string::npos;
    std::vector<std::string> parts;
    if (!oneLink) {
        parts = splitPath(*text);
        // Ten links pass and eleven are refused.
        if (parts.size() > kMaxPathComponents)
            return -1;
    }
    const std::size_t links = oneLink ? 1 : parts.size();
    KelMetaObject* meta = fMetaObject;
    // Every link but the last must be a field whose type has a meta-object. For "a.b.c" the loop
    // goes through a and b, and c is looked up in the class of b. A function can therefore stand
    // just at the end.
    for (std::size_t i = 0; i + 1 < links; ++i) {
        const long index = meta->getFieldIndex(KelAtom(parts[i].c_str()));
        if (index < 0)
            return -1;
        meta = meta->getFieldTypeMetaObject(index);
        if (!meta)
            return -1;
    }
    const KelAtom last(oneLink ? text->c_str() : parts.back().c_str());
    int answer = -1;
    // Fields are tried before functions, so a field hides a function of the same name.
    const long fieldIndex = meta->getFieldIndex(last);
    if (fieldIndex >= 0) {
        auto* field = new KelFieldElement();
        // Remembered until a class's tables change, and shared with the
        // binding, which asks for the type name again.
        KelFieldDescription described;
        if (kelDescribeField(meta, fieldIndex, described)) {
            field->fDeclarator = described.fDeclarator;
            field->fName = described.fName;
            field->fTypeName = described.fTypeName;
            field->fIsPointer = described.fIsPointer;
        } else {
            // Without a ready description the element is filled from a descriptor, and the pointer
            // flag is then set from it separately.
            KelFieldDescriptor descriptor(meta, fieldIndex);
            field->setFieldDescriptor(&descriptor);
            field->fIsPointer = descriptor.getIsPointer();
        }
        element = field;
        fMemberIndex = fieldIndex;
        answer = 2;
    } else {
        const long functionIndex = meta->getFunctionIndex(last);
        if (functionIndex < 0)
            return -1;
        KelSignatureDescriptor* signature = meta->getLocalSignatureDescriptorFromIndex(functionIndex);
        if (!signature)
            return -1;
        const KelAtom returnType = signature->getReturnType().getType();
        KelMetaObject* returnMeta = KelMetaObject::getMetaObject(returnType, true);
        // Refused is a return type whose meta-object describes no class, unless it is a number, a
        // boolean or KelString. A type without a meta-object passes.
        if (!kelIsNumeric(returnType) && !kelIsBooleanType(returnType) && !isStringType(returnType) && returnMeta
            && !returnMeta->isClass())
            return -2;
        argumentCount = static_cast<int>(signature->length());
        // A parameter list of a single void means no parameters, so such a function is called with
        // empty parentheses.
        if (argumentCount == 1 && (*signature)[0].getType() == KelAtom("void"))
            argumentCount = 0;
        KelFunctionDescriptor descriptor(meta, functionIndex);
        auto* function = new KelFunctionElement();
        function->setFunctionDescriptor(&descriptor);
        // The declarator and the path together are what findElement is given, so both must be in
        // place before identifierOperand looks the element up.
        function->fDeclarator = meta->className();
        element = function;
        fMemberIndex = functionIndex;
        answer = 1;
    }
    // This is the class where the path ended, not the one it started from. fMemberIndex counts in
    // this class's tables, so the two must be used as a pair.
    fMemberClass = meta;
    for (std::size_t i = 0; i + 1 < links; ++i) {
        KelAtom link(parts[i].c_str());
        element->appendPath(link);
    }
    // The last link is the member's name, interned already.
    KelAtom link(last);
    element->appendPath(link);
    return answer;
}

// The steps are joined by ||, so the first one to fail ends the reading and no later step adds a
// message about the same place.
int KelExpressionParser::arrayDeref()
{
    if (tokenIsNot(KelToken::LEFT_BRACKET) != 0 || expression() != 0 || tokenIsNot(KelToken::RIGHT_BRACKET) != 0)
        return -1;
    return 0;
}

int KelExpressionParser::actualArguments(int& count)
{
    count = 0;
    if (tokenIsNot(KelToken::LEFT_PAREN) != 0)
        return -1;
    // Empty parentheses are handled here because expressionList needs at least one expression.
    if (peekKind() == KelToken::RIGHT_PAREN) {
        skip();
        return 0;
    }
    if (expressionList(count) != 0 || tokenIsNot(KelToken::RIGHT_PAREN) != 0)
        return -1;
    flush();
    return 0;
}

// Adds to count and does not reset it; actualArguments sets it to 0 beforehand. After a comma
// another expression must follow, so f(a,) fails.
int KelExpressionParser::expressionList(int& count)
{
    while (true) {
        if (expression() != 0)
            return -1;
        ++count;
        if (peekKind() != KelToken::COMMA)
            return 0;
        skip();
        flush();
    }
}

int KelExpressionParser::literal()
{
    const Kind kind = peekKind();
    const std::string& text = peekText();
    KelData value;
    static const KelAtom longType("long");
    static const KelAtom doubleType("double");
    static const KelAtom stringType("KelString");
    // Characters, whole numbers and the truth constants carry the type name long; the other two
    // kinds replace it below.
    const KelAtom* typeName = &longType;
    switch (kind) {
    // The truth constants are ints; the other whole numbers are longs.
    case KelToken::TRUE_CONST:
        value = KelData(1);
        break;
    case KelToken::FALSE_CONST:
        value = KelData(0);
        break;
    case KelToken::CHARACTER_CONST:
        // The text still has its opening quote, so the character is at place 1: 'A' gives 65.
        // Going through unsigned char keeps codes above 127 positive.
        value = KelData(static_cast<long>(text.size() > 1 ? static_cast<unsigned char>(text[1]) : 0));
        break;
    case KelToken::INTEGER_CONST:
        // The base is fixed at 10, so a leading zero does not mean octal: 010 is ten. strtol holds
        // a number that is too large at the largest long.
        value = KelData(std::strtol(text.c_str(), nullptr, 10));
        break;
    case KelToken::FLOAT_CONST:
        value = KelData(std::strtod(text.c_str(), nullptr));
        typeName = &doubleType;
        break;
    case KelToken::STRING_LITERAL:
        // Drops the quotes at both ends: "abc" is five characters long, and the three from place 1
        // are kept. A pair of quotes alone gives the empty string.
        value = KelData(kelText(text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string()));
        typeName = &stringType;
        break;
    default:
        return -1;
    }
    // A literal is named by its text as typed, quotes included, so 1 and "1" are two elements, and
    // so are 1 and 1.0, while a second 1 finds the first.
    const KelAtom name(text.c_str());
    const bool known = fElements->findElement(name) >= 0;
    // For a repeated literal the new element carries no value: it serves as the key that pop
    // searches with, and the entry already in the list keeps the value.
    auto* element = known ? new KelDataElement() : new KelDataElement(value);
    const KelData held(static_cast<const KelProbeObject*>(element));
    element->fName = name;
    element->fTypeName = *typeName;
    KelAtom link(name);
    element->appendPath(link);
    // A new literal's place is the list's end; a repeated one is searched.
    push(element, known ? kSearchIndex : fElements->getLength());
    // Appended after the push, which took the list's length as the index. Appended before it, the
    // index would be one too high.
    if (!known)
        fElements->pushElement(element);
    skip();
    // The string is still pending here, so its number and ".len" are written in one step. A length
    // after another kind of literal is left unread.
    if (kind == KelToken::STRING_LITERAL && peekKind() == KelToken::LENGTH_OP) {
        pop(".len");
        skip();
    } else {
        flush();
    }
    return 0;
}

int KelExpressionParser::identifier()
{
    if (peekKind() != KelToken::IDENTIFIER)
        return -1;
    skip();
    return 0;
}

// Despite its name this also moves on: 0 means the token was there and has been skipped. Otherwise
// a message is shown, -1 is returned and the token stays.
int KelExpressionParser::tokenIsNot(KelToken::category kind)
{
    if (peekKind() == kind) {
        skip();
        return 0;
    }
    return failNear("'" + textOf(fScanner.image(kind)) + "' Expected.");
}

// --- messages

std::string KelExpressionParser::tooDeep()
{
    return "Expression nested deeper than " + std::to_string(kelMaxExpressionNesting) + " levels near";
}

// Marks the text around the current token. The answer is always -1, so that a caller can report
// and fail in one return.
int KelExpressionParser::failNear(const std::string& message)
{
    const long current = static_cast<long>(fAt);
    errorContext(kelText(message), current - 1, current + 1);
    return -1;
}

namespace {

void showParserMessage(const std::string& text, const char* title)
{
    KelMessage box(nullptr, kelInformationIcon, kelOkButtons, kelApplicationModal, kelText(text), KelString(title), 0);
    box.display();
}

} // namespace

// Shows the text up to the place where scanning stopped, while errorContext marks a range of
// tokens for faults found by the grammar.
void KelExpressionParser::error(const KelString& message)
{
    showParserMessage(textOf(message) + "\n" + textOf(messageScanner().textBeforeError()), "Error");
}

void KelExpressionParser::errorContext(const KelString& message, long from, long to)
{
    showParserMessage(textOf(message) + "\n" + textOf(messageScanner().highlightText(from, to)), "Error");
}

void KelExpressionParser::warning(const KelString& message)
{
    showParserMessage(textOf(message) + "\n" + textOf(messageScanner().textBeforeError()), "Warning");
}

// ==== class glue: the parser publishes no members

KEL_FNOFT_H(KelExpressionParser)
KEL_FNOFT_T(KelExpressionParser)
KEL_FNOFT_ET(KelExpressionParser)
KEL_FNOPT_H(KelExpressionParser, KelObject, 0)
KEL_FNOPT_T(KelExpressionParser)
KEL_FIOFT_H(KelExpressionParser)
KEL_FIOFT_T(KelExpressionParser)
KEL_FIOFT_ET(KelExpressionParser)
KEL_FIOPT_H(KelExpressionParser, KelObject, 0)
KEL_FIOPT_T(KelExpressionParser)
KEL_CTC(KelExpressionParser, 0, KEL_OBJECT)
KEL_CREATE(KelExpressionParser)
KEL_GET_MO(KelExpressionParser)
