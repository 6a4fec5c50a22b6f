// The expression mapper: its stored and sheet forms, the insertion of its
// operand list, and the evaluator of the parser's postfix text; and its
// class glue.
#include <mapexpr.hpp>

#include <arglist.hpp>
#include <array.hpp>
#include <datael.hpp>
#include <enumvalue.hpp>
#include <fieldel.hpp>
#include <funcel.hpp>
#include <kelvaluenames.hpp>
#include <memcand.hpp>
#include <message.hpp>
#include <metaobj.hpp>
#include <objectregister.hpp>
#include <objnames.hpp>
#include <table.hpp>

#include <array>
#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using Kind = KelToken::category;

// Both insertions pass this mask when they put a probe on the operand list.
constexpr unsigned short kMemberMask = 0x7FFF;

// This key and the ones below are function-local statics, so an atom is made at its first use and
// not while the program's static objects are still being constructed.
const KelAtom& expressionTableKey()
{
    static const KelAtom key("Expression Table");
    return key;
}
const KelAtom& expressionElementsKey()
{
    static const KelAtom key("Expression Elements");
    return key;
}
const KelAtom& postfixKey()
{
    static const KelAtom key("Postfix Expression");
    return key;
}
const KelAtom& infixKey()
{
    static const KelAtom key("Infix Expression");
    return key;
}
const KelAtom& expressionKey()
{
    static const KelAtom key("Expression");
    return key;
}
const KelAtom& initTypeSheetKey()
{
    static const KelAtom key("Initialization Type");
    return key;
}
const KelAtom& signalType()
{
    static const KelAtom type("KelSignal");
    return type;
}

KelProbeCallback leftCallback()
{
    return static_cast<KelProbeCallback>(&KelMapElement::leftHandSideCallback);
}

KelProbeCallback rightCallback()
{
    return static_cast<KelProbeCallback>(&KelMapElement::rightHandSideCallback);
}

// A KelString may give a null character pointer, and building a std::string from null is
// undefined, so null becomes empty text here.
std::string textOf(const KelString& text)
{
    const char* chars = text;
    return chars ? std::string(chars) : std::string();
}

// An entry of another type reads as empty text instead of being converted, so setProperties clears
// a text whose entry is not a string.
KelString stringEntry(KelTable& table, const KelAtom& key)
{
    if (table.getType(key) != kelStringType)
        return KelString("");
    return KelString(table.get(key));
}

// The result is the table's own entry and not a copy. setProperties copies what it wants to keep,
// as the mapper deletes its expression table itself.
KelTable* tableEntry(KelTable& table, const KelAtom& key)
{
    if (table.getType(key) != kelTableType)
        return nullptr;
    return static_cast<KelTable*>(table.get(key));
}

bool isSignalOrNumeric(KelTypeElement* side)
{
    return side && (side->isNumericType() || side->fTypeName.getAtom() == signalType());
}

bool isObjectSide(KelTypeElement* side)
{
    return side && side->matchPointer(kelNameKelObject);
}

// Widens the small number types so that the evaluators need one case per family: a short 7 becomes
// a long 7, an unsigned char 7 an unsigned long 7. Booleans, strings, atoms, enumerations and
// objects pass unchanged.
KelData normalised(const KelData& value)
{
    switch (value.getType()) {
    case kelCharType:
    case kelShortType:
    case kelIntType:
        return KelData(static_cast<long>(value));
    case kelUCharType:
    case kelUShortType:
    case kelUIntType:
        return KelData(static_cast<unsigned long>(value));
    case kelFloatType:
    case kelDoubleType:
        return KelData(static_cast<double>(value));
    default:
        return value;
    }
}

bool isObjectValue(KelType type)
{
    return type == kelObjectType || type == kelProbeObjectType;
}

// These are the types whose first data word evaluateBinary reads directly. The smaller integers
// are missing because normalised() has widened them by then.
bool isIntegral(KelType type)
{
    return type == kelBooleanType || type == kelLongType || type == kelULongType;
}

std::uint32_t addressOf(const KelData& value)
{
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(value.getPtr()));
}

// Takes the raw first word with no conversion, so it suits only values already known to be
// integral. The word carries no sign: the caller casts it to a signed 32-bit integer where the
// sign counts.
std::uint32_t wordOf(const KelData& value)
{
    return value.words().fWord0;
}

std::string textOfValue(const KelData& value)
{
    return textOf(KelString(value));
}

// The evaluation's messages, titled "Expression Evaluation Error".
void showEvaluationError(const KelString& text)
{
    KelString title;
    title.loadKpjString(1040);
    KelMessage box(nullptr, kelInformationIcon, kelOkButtons, kelApplicationModal, text, title, 0);
    box.display();
}

// Used for the text of error messages only, so a scanner made just for this lookup costs nothing
// during a normal evaluation.
KelString operatorImage(Kind op)
{
    KelScanner scanner;
    return scanner.image(op);
}

// The kinds that take one operand from the stack. They are tested on an item's raw kind, whereas
// binary operators are tested on the converted kind.
bool isUnaryOperator(Kind kind)
{
    switch (kind) {
    case KelToken::DEREFERENCE:
    case KelToken::AMPERSAND:
    case KelToken::UNARY_MINUS:
    case KelToken::UNARY_PLUS:
    case KelToken::LENGTH_OP:
    case KelToken::NOT:
        return true;
    default:
        return false;
    }
}

bool isBinaryOperator(Kind op)
{
    switch (op) {
    case KelToken::EQUALS:
    case KelToken::NOT_EQUAL:
    case KelToken::LESS_THAN:
    case KelToken::GREATER_THAN:
    case KelToken::LESS_EQUAL:
    case KelToken::GREATER_EQUAL:
    case KelToken::LOGICAL_AND:
    case KelToken::LOGICAL_OR:
    case KelToken::ASTERISK:
    case KelToken::DIVIDE:
    case KelToken::MODULUS:
    case KelToken::PLUS:
    case KelToken::MINUS:
        return true;
    default:
        return false;
    }
}

// The default branch answers for greater-or-equal, so a caller must first make sure that op is one
// of the six comparisons.
template <class T>
bool compare(Kind op, T a, T b)
{
    switch (op) {
    case KelToken::EQUALS:
        return a == b;
    case KelToken::NOT_EQUAL:
        return a != b;
    case KelToken::LESS_THAN:
        return a < b;
    case KelToken::GREATER_THAN:
        return a > b;
    case KelToken::LESS_EQUAL:
        return a <= b;
    default:
        return a >= b;
    }
}

bool isComparison(Kind op)
{
    return op == KelToken::EQUALS || op == KelToken::NOT_EQUAL || op == KelToken::LESS_THAN
        || op == KelToken::GREATER_THAN || op == KelToken::LESS_EQUAL || op == KelToken::GREATER_EQUAL;
}

bool isArithmetic(Kind op)
{
    return op == KelToken::PLUS || op == KelToken::MINUS || op == KelToken::ASTERISK || op == KelToken::DIVIDE
        || op == KelToken::MODULUS;
}

// Integer arithmetic in 32 bits that wraps as the machine does instead of
// overflowing: the operands come from members and stored literals.
unsigned long unsignedArithmetic(Kind op, unsigned long a, unsigned long b)
{
    // The default branch is the modulus. A zero divisor must be ruled out by the caller, as
    // evaluateBinary does before it comes here.
    switch (op) {
    case KelToken::PLUS:
        return a + b;
    case KelToken::MINUS:
        return a - b;
    case KelToken::ASTERISK:
        return a * b;
    case KelToken::DIVIDE:
        return a / b;
    default:
        return a % b;
    }
}

// Sum, difference and product are computed unsigned because signed overflow is undefined while
// unsigned arithmetic wraps. LONG_MIN / -1 has no representable quotient, so that pair is answered
// apart: LONG_MIN for the quotient and 0 for the remainder. The divisor must not be zero.
long signedArithmetic(Kind op, long a, long b)
{
    const auto ua = static_cast<unsigned long>(a);
    const auto ub = static_cast<unsigned long>(b);
    switch (op) {
    case KelToken::PLUS:
        return static_cast<long>(ua + ub);
    case KelToken::MINUS:
        return static_cast<long>(ua - ub);
    case KelToken::ASTERISK:
        return static_cast<long>(ua * ub);
    case KelToken::DIVIDE:
        return (a == LONG_MIN && b == -1) ? LONG_MIN : a / b;
    default:
        return (a == LONG_MIN && b == -1) ? 0 : a % b;
    }
}

} // namespace

KelExpressionMapper::KelExpressionMapper() = default;

KelExpressionMapper::KelExpressionMapper(const KelExpressionMapper& other) : KelMapElement(other) { }

KelExpressionMapper::~KelExpressionMapper()
{
    // The probes name this mapper as their receiver, so they must be gone before it is. A list can
    // be held by others and outlive the mapper, and would then call a destroyed object. The flags
    // tell which probes are still set after the disconnection.
    disconnect(true, true);
    if (!fElements.isNull()) {
        if (fLeftListProbed)
            fElements->removeMemberProbe(fLeftProbeID);
        if (fRightListProbed)
            fElements->removeMemberProbe(fRightProbeID);
    }
    delete fExpressionTable;
}

KelExpressionMapper& KelExpressionMapper::operator=(const KelExpressionMapper& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this)
        KelMapElement::operator=(other);
    return *this;
}

// Takes ownership of the table; null just drops the old one. The check for the same pointer is
// needed because the delete would otherwise destroy the very table that is being stored.
void KelExpressionMapper::setExpressionTable(KelTable* table)
{
    if (table == fExpressionTable)
        return;
    delete fExpressionTable;
    fExpressionTable = table;
}

// --- stored and sheet forms

void KelExpressionMapper::getTableProperties(KelTable* table)
{
    if (!table)
        return;
    // The entry gets a copy, because the mapper goes on owning its table and may delete it while
    // the stored form is still in use.
    if (fExpressionTable)
        table->set(expressionTableKey(), KelData(new KelTable(*fExpressionTable)));
    if (!fElements.isNull()) {
        if (KelTable* elements = fElements->getProperties())
            table->set(expressionElementsKey(), KelData(elements));
    }
    // An empty text removes its entry instead of storing an empty one, so no earlier text stays
    // behind in the table. Reading back agrees with this, as stringEntry() gives empty text for an
    // entry that is not a string.
    for (const auto& [key, text] : { std::pair<const KelAtom*, KelString*> { &postfixKey(), &fPostfixExpr },
                                     std::pair<const KelAtom*, KelString*> { &infixKey(), &fInfixExpr } }) {
        if (textOf(*text).empty())
            table->delIfExists(*key);
        else
            table->set(*key, KelData(*text));
    }
}

// Has two forms: the stored one carries the table, operand list and texts, and the sheet one
// carries a single editor object in their place.
KelTable& KelExpressionMapper::getProperties(bool sheet)
{
    KelTable& table = KelMapElement::getProperties(sheet);
    if (!sheet) {
        getTableProperties(&table);
        return table;
    }
    // The sheet does not show the initialization type. computeMapType ties it to the direction
    // once a side is a signal or a number.
    table.delIfExists(initTypeSheetKey());
    KelTypeElement* left = fLeftSide;
    KelTypeElement* right = fRightSide;
    // The expression is written over the members of the object side. The left side is preferred
    // when it is one; otherwise the right side is taken without a test, and with no side there the
    // editor gets a null meta object.
    KelTypeElement* over = isObjectSide(left) ? left : right;
    KelMetaObject* meta = over ? KelMetaObject::getMetaObject(over->fTypeName.getAtom(), false) : nullptr;
    KelProbeObject* editor = kelNewExpressionPropertyObject(meta, fExpressionTable, &fInvalidText);
    table.set(expressionKey(), KelData(static_cast<const KelProbeObject*>(editor)));
    return table;
}

// The base goes first. The map type is computed last, in both forms, because it overrides
// direction and initialization settings that may just have been restored.
void KelExpressionMapper::setProperties(KelTable& table, KelFunctionDescriptor* descriptor, bool sheet)
{
    KelMapElement::setProperties(table, descriptor, sheet);
    if (sheet) {
        KelProbeObject* editor = nullptr;
        if (isObjectValue(table.getType(expressionKey())))
            editor = static_cast<KelProbeObject*>(table.get(expressionKey()));
        // The table is replaced only when the editor reports that it delivered one; otherwise the
        // mapper keeps the expression it has. A delivered table belongs to the mapper from then
        // on.
        KelTable* expression = nullptr;
        if (kelTakeExpressionPropertyObject(editor, *this, expression))
            setExpressionTable(expression);
    } else {
        fPostfixExpr = stringEntry(table, postfixKey());
        fInfixExpr = stringEntry(table, infixKey());
        // Without this entry the present operand list stays, unlike the two texts and the
        // expression table, which are reset when theirs are missing.
        if (KelTable* elements = tableEntry(table, expressionElementsKey())) {
            auto* list = new KelTypeElementList();
            list->setProperties(*elements, nullptr);
            fElements = list;
        }
        KelTable* stored = tableEntry(table, expressionTableKey());
        setExpressionTable(stored ? new KelTable(*stored) : nullptr);
    }
    computeMapType();
}

// An expression has many operands and one result, so it can run in one direction only: towards the
// signal or numeric side. With a number on the left and an object on the right, the map becomes
// right to left and initializes with the right. The left side is tested first and so wins when
// both qualify. A setting of no initialization is respected.
void KelExpressionMapper::computeMapType()
{
    KelMapElement::computeMapType();
    fCanMapBoth = false;
    if (isSignalOrNumeric(fLeftSide)) {
        fMapType = kelRightToLeft;
        if (fInitType != kelNoInitialization)
            fInitType = kelInitWithRight;
        fCanMapRight = false;
    } else if (isSignalOrNumeric(fRightSide)) {
        fMapType = kelLeftToRight;
        if (fInitType != kelNoInitialization)
            fInitType = kelInitWithLeft;
        fCanMapLeft = false;
    }
}

// --- insertion

void KelExpressionMapper::insertLeftHandSide(KelProbeObject* object)
{
    // When the mapper can map to the right, the left object is the source: it becomes the parent
    // of the operand list, and the list is probed so that a changed operand reaches the mapper.
    // Otherwise the left side is the target, and only its own element gets the parent.
    fLeftObject = object;
    if (canMapRight()) {
        if (fElements.isNull())
            return;
        // A second insertion must drop the earlier probe first. The list would otherwise keep two
        // probes on the mapper, with only the newer one's number known for removal.
        if (fLeftListProbed)
            fElements->removeMemberProbe(fLeftProbeID);
        fElements->setParentObject(object, this);
        fLeftProbeID = fElements->addMemberProbe(leftCallback(), this, kMemberMask);
        fLeftListProbed = true;
        return;
    }
    if (KelTypeElement* side = fLeftSide)
        side->setParentObject(object, this);
}

// The mirror of the left insertion: the list is attached here when the mapper can map to the left.
// With no list, the right side's own element gets the parent.
void KelExpressionMapper::insertRightHandSide(KelProbeObject* object)
{
    fRightObject = object;
    if (canMapLeft() && !fElements.isNull()) {
        if (fRightListProbed)
            fElements->removeMemberProbe(fRightProbeID);
        fElements->setParentObject(object, this);
        fRightProbeID = fElements->addMemberProbe(rightCallback(), this, kMemberMask);
        fRightListProbed = true;
        return;
    }
    if (KelTypeElement* side = fRightSide)
        side->setParentObject(object, this);
}

void KelExpressionMapper::removeLeftHandSide(KelProbeObject*)
{
    // The flag makes a repeated removal, or one without an insertion, do nothing, and it keeps the
    // destructor from removing the same probe again.
    if (!fLeftListProbed || fElements.isNull())
        return;
    fElements->removeMemberProbe(fLeftProbeID);
    fLeftProbeID = -1;
    fLeftListProbed = false;
}

void KelExpressionMapper::removeRightHandSide(KelProbeObject*)
{
    if (!fRightListProbed || fElements.isNull())
        return;
    fElements->removeMemberProbe(fRightProbeID);
    fRightProbeID = -1;
    fRightListProbed = false;
}

// --- the builder's questions

bool KelExpressionMapper::validate(KelTypeElement* element)
{
    return element && (element->isNumericType() || element->matchPointer(kelNameKelObject));
}

bool KelExpressionMapper::validate(KelTypeElement* left, KelTypeElement* right)
{
    // One side must take the result, as a signal or a number, and the other must supply the
    // operands, as an object; the order of the two is free.
    return (isSignalOrNumeric(left) && isObjectSide(right)) || (isSignalOrNumeric(right) && isObjectSide(left));
}

// A numeric element gets no candidate. Others are offered a single "result" field, handed over as
// a bare pointer that is not freed here.
void KelExpressionMapper::getCandidateList(KelTypeElement* element, KelTypedSeq& list)
{
    if (element && element->isNumericType())
        return;
    auto* candidate = new KelFieldCandidate(KelAtom("result"), KelAtom("KelNum<int>"));
    list.pushValue(KelData(static_cast<void*>(candidate), kelVoidPtrType));
}

KelString KelExpressionMapper::getPrintName()
{
    // The text is loaded on the first call only and kept; later calls return the kept string.
    static const KelString name = [] {
        KelString text;
        text.loadKpjString(1100);
        return text;
    }();
    return name;
}

// --- evaluation

void KelExpressionMapper::valueChanged(KelData&, KelProbeObject*, KelTypeElement*, KelTypeElement* to)
{
    if (fElements.isNull() || !to)
        return;
    KelData value = evaluate(fElements);
    // A string result counts as a truth value here: "abc" becomes true and empty text false. The
    // target never receives the string itself.
    if (value.getType() == kelStringType)
        value = KelData(!textOfValue(value).empty());
    // No valid answer means that the target keeps its present value. This covers a malformed text
    // and an operand index that finds no element.
    if (!value.isDataValid())
        return;
    // A signal has no value worth storing for a true result, so its probes are fired instead.
    if (static_cast<bool>(value) && to->fTypeName.getAtom() == signalType()) {
        to->fireMemberProbe();
        return;
    }
    to->setMemberData(value, nullptr);
}

KelExpressionMapper::PostfixItem KelExpressionMapper::itemOf(KelToken::category kind, const std::string& text)
{
    PostfixItem item;
    item.kind = kind;
    // Both kinds are kept because step() needs both: the raw one separates operands, unary
    // operators, calls, conditionals and indexing, and the converted one selects the binary
    // operator. Nine digits give at most 999999999, which a 32-bit long holds, so the index below
    // cannot overflow.
    item.converted = KelToken::convert(kind, text.c_str());
    // More digits than an operand list holds name no operand.
    if (item.kind == KelToken::INTEGER_CONST)
        item.index = text.size() > 9 ? -1 : std::strtol(text.c_str(), nullptr, 10);
    return item;
}

namespace {

// The items of the last few postfix texts read on this thread: the mappers
// of one condition (a list's rows, a view opened again) share one text, and
// its items are a function of the text alone. Per thread, so no lock.
template <class Items>
struct ReadTexts {
    // Null items mark a slot that has not been used yet.
    struct Entry {
        std::string text;
        Items items;
    };
    static constexpr std::size_t kEntries = 4;
    std::array<Entry, kEntries> entries;
    std::size_t next { 0 };

    const Items* find(const char* text) const
    {
        // The items are tested before the text, since an unused slot has empty text and would
        // otherwise match an empty expression. The pointer returned leads into the slot and holds
        // only until keep() overwrites it.
        for (const Entry& entry : entries) {
            if (entry.items && entry.text == text)
                return &entry.items;
        }
        return nullptr;
    }
    // The slots are filled in a ring, so the fifth text replaces the first one kept, however often
    // that was found since. Callers keep a text only after find() missed it, so that no text takes
    // two slots.
    void keep(const char* text, const Items& items)
    {
        entries[next] = Entry { text, items };
        next = (next + 1) % kEntries;
    }
};

} // namespace

// True means that fItems belongs to the present postfix text. False means that the caller must use
// a scanner, either because the text does not scan or because it contains a call. The lookup goes
// from the mapper's own items to this thread's recent texts and then to a new scan.
bool KelExpressionMapper::readItems()
{
    // Comparing the texts is what notices a changed expression, so code that assigns fPostfixExpr
    // need not reset anything here.
    if (fItemsRead && fItemsText == fPostfixExpr)
        return true;
    // Cleared before the attempt, so that a failed one leaves no items of an earlier text behind.
    fItemsRead = false;
    fItems.reset();
    using Items = std::shared_ptr<const std::vector<PostfixItem>>;
    thread_local ReadTexts<Items> readTexts;
    const char* text = fPostfixExpr;
    if (!text)
        text = "";
    if (const Items* known = readTexts.find(text)) {
        fItems = *known;
        fItemsText = fPostfixExpr;
        fItemsRead = true;
        return true;
    }
    // A text that does not scan is scanned again at every evaluation, which
    // shows its message each time. The items are read without token
    // objects, which cost more to make and drop than the reading.
    std::vector<KelScanner::Item> scanned;
    if (KelScanner::scanItems(fPostfixExpr, scanned) != -1)
        return false;
    std::vector<PostfixItem> items;
    items.reserve(scanned.size());
    for (const KelScanner::Item& token : scanned) {
        // A call takes its argument count from the live scanner, which a list of items cannot
        // provide, so nothing is kept for such a text.
        if (token.kind == KelToken::FUNCTION_CALL)
            return false;
        items.push_back(itemOf(token.kind, token.text));
    }
    // The vector is constant because it is shared by the thread's slots and by the mappers with
    // this text; a change made through one would alter the others' expression.
    fItems = std::make_shared<const std::vector<PostfixItem>>(std::move(items));
    readTexts.keep(text, fItems);
    fItemsText = fPostfixExpr;
    fItemsRead = true;
    return true;
}

// Runs the postfix text on a stack, where integers are indices into the operand list and not
// values. With elements 0 and 1 reading 2 and 3, "0 1 +" pushes both elements, the plus pops them
// and pushes 5, and 5 is the answer. Void data means that there is no answer.
KelData KelExpressionMapper::evaluate(KelTypeElement* elements)
{
    auto* list = dynamic_cast<KelTypeElementList*>(elements);
    if (!list)
        return KelData();
    // Held for the evaluation: a member's read may replace the mapper's list.
    // By the list's own count: a reference handle is an observable object
    // of its own, made and dropped at every evaluation.
    struct Held {
        explicit Held(KelProbeObject* object) : fObject(object) { fObject->incrementRefCount(); }
        ~Held() { fObject->decrementRefCount(); }
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;
        KelProbeObject* fObject;
    } heldList(list);
    // The items of a text without calls are read once, when the text is
    // new: tokens are objects, and making a scanner's and copying each of
    // them cost more than the arithmetic. A call reads its arguments from
    // the scanner, so such a text is scanned at every evaluation.
    const bool itemsRead = readItems();
    // Filled only when readItems() gave no items. A text with a call always ends up on this path,
    // which is why the call step may use the scanner without a test.
    std::optional<KelScanner> scanner;
    if (!itemsRead) {
        scanner.emplace(fPostfixExpr);
        if (!scanner->successfulTokenization())
            return KelData();
    }
    // The stack is the evaluation's own: a computed value stays a value and
    // becomes no object, and an evaluation that a member's read starts has a
    // stack of its own.
    std::vector<Operand> stack;
    stack.reserve(8);
    // An operand is pushed unread and is read when something consumes it. It holds either an
    // element or, with a null element, a computed value.
    auto push = [&stack](KelTypeElement* element) { stack.push_back(Operand { element, KelData() }); };
    auto pushValue = [&stack](const KelData& value) { stack.push_back(Operand { nullptr, value }); };
    // A stored text is input: an operator without its operands makes the
    // whole expression void rather than reading below the stack.
    auto pop = [&stack](Operand& operand) {
        if (stack.empty())
            return false;
        operand = std::move(stack.back());
        stack.pop_back();
        return true;
    };
    // One item: nothing when the evaluation goes on, else its answer.
    auto step = [&](const PostfixItem& item) -> std::optional<KelData> {
        const Kind kind = item.kind;
        if (kind == KelToken::INTEGER_CONST) {
            // A negative index comes from a number with too many digits and is not looked up at
            // all.
            KelTypeElement* element = item.index < 0 ? nullptr : list->getElement(item.index);
            if (!element)
                return KelData();
            push(element);
            return std::nullopt;
        }
        if (isUnaryOperator(kind)) {
            Operand operand;
            if (!pop(operand))
                return KelData();
            KelData value = normalised(operand.read());
            const KelData answer = evaluateUnary(value, kind);
            // An operator without a valid answer ends the whole evaluation with true, not with
            // void data; the binary operators below do the same.
            if (!answer.isDataValid())
                return KelData(true);
            // When the operator leaves the value as it was, as a dereference does, the operand
            // itself goes back on the stack. It thus keeps its element, which a following call
            // needs to find its function or an argument's holder.
            if (answer != value)
                pushValue(answer);
            else
                stack.push_back(std::move(operand));
            return std::nullopt;
        }
        if (kind == KelToken::CONDITIONAL) {
            // The operands come off in reverse: for elements 0, 1 and 2 pushed in that order, 0 is
            // the condition, 1 the value when it holds and 2 the value otherwise. An invalid
            // condition selects the last. Only the chosen operand stays, and an element not chosen
            // is never read here.
            Operand otherwise, then, condition;
            if (!pop(otherwise) || !pop(then) || !pop(condition))
                return KelData();
            const KelData test = condition.read();
            stack.push_back(std::move(test.isDataValid() && static_cast<bool>(test) ? then : otherwise));
            return std::nullopt;
        }
        if (kind == KelToken::FUNCTION_CALL) {
            // The flag tells two invalid answers apart. A badly formed call makes the expression
            // void, while a call that was made but returned nothing valid ends it with false.
            fMalformed = false;
            const KelData answer = invokeFunction(*scanner, stack);
            if (fMalformed)
                return KelData();
            if (!answer.isDataValid())
                return KelData(false);
            pushValue(answer);
            return std::nullopt;
        }
        if (kind == KelToken::LEFT_BRACKET) {
            // The array lies above its index, so it is popped first: with element 0 reading 2 and
            // element 1 an array of length 3, the pair 0 1 gives the array's element 2.
            Operand arrayOperand, indexOperand;
            if (!pop(arrayOperand) || !pop(indexOperand))
                return KelData();
            const KelData arrayValue = arrayOperand.read();
            auto* array = isObjectValue(arrayValue.getType())
                ? dynamic_cast<KelBaseArray*>(static_cast<KelProbeObject*>(arrayValue))
                : nullptr;
            if (!array)
                return KelData();
            const long index = static_cast<long>(indexOperand.read().transformToType(kelLongType));
            const long length = array->length();
            // Valid indices run from 0 to length - 1. Index 3 in an array of length 3 shows the
            // message and ends the evaluation with false.
            if (index < 0 || index >= length) {
                KelString text;
                text.formatKpjMessage(1045, length, index);
                showEvaluationError(text);
                return KelData(false);
            }
            pushValue(array->elementAt(index));
            return std::nullopt;
        }
        // Whatever is left must be a binary operator; any other token makes the expression void.
        const Kind op = item.converted;
        if (!isBinaryOperator(op))
            return KelData();
        // The right operand was pushed last and comes off first, which matters for operators like
        // minus: 5 and 3 in that order give 2. Both sides are read before the operator is applied,
        // so the logical operators do not skip their right side.
        Operand right, left;
        if (!pop(right) || !pop(left))
            return KelData();
        KelData leftValue = normalised(left.read());
        KelData rightValue = normalised(right.read());
        const KelData answer = evaluateBinary(leftValue, rightValue, op);
        if (!answer.isDataValid())
            return KelData(true);
        pushValue(answer);
        return std::nullopt;
    };
    if (itemsRead) {
        // Shared, not copied: an evaluation that a member's read starts may
        // read another text into fItems.
        const std::shared_ptr<const std::vector<PostfixItem>> items = fItems;
        for (const PostfixItem& item : *items) {
            if (std::optional<KelData> answer = step(item))
                return *answer;
        }
    } else {
        // The call step takes its count token from this same scanner, so the loop goes on behind
        // the count and does not mistake it for an operand.
        for (KelToken token = scanner->currentToken(); token.kind() != KelToken::END_OF_INPUT;
             token = scanner->nextToken()) {
            if (std::optional<KelData> answer = step(itemOf(token.kind(), textOf(token.text()))))
                return *answer;
        }
    }
    // An empty stack, as an empty text leaves it, gives void data. Operands below the top are
    // ignored.
    Operand top;
    return pop(top) ? top.read() : KelData();
}

KelData KelExpressionMapper::Operand::read() const
{
    // A plain field element reads its value without finding the member
    // object for a source nobody asked for; a subclass may read otherwise.
    if (element && typeid(*element) == typeid(KelFieldElement)) {
        KelData data;
        static_cast<KelFieldElement*>(element)->getMemberValue(data);
        return data;
    }
    KelProbeObject* source = nullptr;
    return read(source);
}

// Also reports the object that the member's value came from, which invokeFunction passes on to the
// called function. A computed value has no such object, so the source is cleared first.
KelData KelExpressionMapper::Operand::read(KelProbeObject*& source) const
{
    source = nullptr;
    if (!element)
        return value;
    KelData data;
    element->getMemberData(data, source);
    return data;
}

// Expects a value widened by normalised(), so the smaller number types have no case here. Void
// data as the answer tells step() to stop.
KelData KelExpressionMapper::evaluateUnary(KelData& value, KelToken::category op)
{
    if (op == KelToken::DEREFERENCE || op == KelToken::AMPERSAND)
        return value;
    const KelType type = value.getType();
    if (type == kelVoidType)
        return KelData();
    // The length is that of the value's text form, also for numbers: one whose text is 1234 gives
    // 4.
    const auto length = [&value] { return KelData(static_cast<unsigned short>(textOfValue(value).size())); };
    switch (type) {
    case kelLongType:
        if (op == KelToken::NOT)
            return KelData(static_cast<long>(value) == 0);
        // Negated in unsigned arithmetic, because negating LONG_MIN as a signed number would
        // overflow; this way it wraps back to LONG_MIN.
        if (op == KelToken::UNARY_MINUS)
            return KelData(static_cast<long>(0UL - static_cast<unsigned long>(static_cast<long>(value))));
        if (op == KelToken::UNARY_PLUS)
            return value;
        if (op == KelToken::LENGTH_OP)
            return length();
        break;
    case kelULongType:
        if (op == KelToken::NOT)
            return KelData(static_cast<unsigned long>(value) == 0);
        if (op == KelToken::UNARY_MINUS)
            return KelData(0UL - static_cast<unsigned long>(value));
        if (op == KelToken::UNARY_PLUS)
            return value;
        if (op == KelToken::LENGTH_OP)
            return length();
        break;
    case kelBooleanType:
        if (op == KelToken::NOT)
            return KelData(!static_cast<bool>(value));
        // A sign does not change a truth value, so step() sees an equal answer and keeps the
        // original operand.
        if (op == KelToken::UNARY_MINUS || op == KelToken::UNARY_PLUS)
            return value;
        if (op == KelToken::LENGTH_OP)
            return length();
        break;
    case kelStringType:
        if (op == KelToken::NOT)
            return KelData(value.isNull());
        if (op == KelToken::LENGTH_OP)
            return KelData(KelString(value).length());
        break;
    case kelObjectType:
    case kelProbeObjectType:
        if (op == KelToken::NOT)
            return KelData(value.getPtr() == nullptr);
        break;
    default:
        break;
    }
    // Reached by the breaks above: the operator has no meaning for this type. The message names
    // the operator's image and the type's number.
    KelString text;
    const std::string image = textOf(operatorImage(op));
    const std::string code = std::to_string(static_cast<int>(type));
    text.formatKpjMessage(1041, image.c_str(), code.c_str());
    showEvaluationError(text);
    return KelData();
}

KelData KelExpressionMapper::evaluateBinary(KelData& left, KelData& right, KelToken::category op)
{
    // The sides are rewritten in place before the types are compared: a signal object counts as
    // true, an atom as its string and an enumeration as a long. These rewrites must come first, as
    // the cases below do not know the original types.
    for (KelData* side : { &left, &right }) {
        if (side->getType() == kelProbeObjectType) {
            auto* object = static_cast<KelProbeObject*>(*side);
            if (object && object->getClassName() == signalType())
                *side = KelData(true);
        } else if (side->getType() == kelAtomType) {
            *side = KelData(KelString(*side));
        } else if (side->getType() == kelEnumType) {
            // An enumeration field compares and computes as its number.
            *side = KelData(static_cast<long>(static_cast<KelEnum>(*side).value()));
        }
    }
    const KelType a = left.getType();
    const KelType b = right.getType();
    if (isIntegral(a) && isIntegral(b)) {
        // One unsigned side makes the operation unsigned. A long -1 compared with an unsigned 1 is
        // then the word 4294967295 and counts as the greater.
        const bool isUnsigned = a == kelULongType || b == kelULongType;
        const bool isLong = a == kelLongType || b == kelLongType;
        if (op == KelToken::LOGICAL_AND)
            return KelData(wordOf(left) != 0 && wordOf(right) != 0);
        if (op == KelToken::LOGICAL_OR)
            return KelData(wordOf(left) != 0 || wordOf(right) != 0);
        if (isComparison(op)) {
            if (isUnsigned)
                return KelData(compare<unsigned long>(op, wordOf(left), wordOf(right)));
            // The cast to a signed 32-bit integer restores the sign before widening: the word
            // 0xFFFFFFFF becomes -1, also where a long has more than 32 bits.
            return KelData(compare<long>(op, static_cast<long>(static_cast<std::int32_t>(wordOf(left))),
                                         static_cast<long>(static_cast<std::int32_t>(wordOf(right)))));
        }
        if (!isArithmetic(op))
            return KelData();
        // Tested before the arithmetic, since an integer division by zero is undefined. The void
        // answer then makes step() end the evaluation with true.
        if ((op == KelToken::DIVIDE || op == KelToken::MODULUS) && wordOf(right) == 0) {
            KelString text;
            text.loadKpjString(op == KelToken::DIVIDE ? 1042 : 1043);
            showEvaluationError(text);
            return KelData();
        }
        if (isUnsigned)
            return KelData(unsignedArithmetic(op, wordOf(left), wordOf(right)));
        const long result = signedArithmetic(op, static_cast<std::int32_t>(wordOf(left)),
                                             static_cast<std::int32_t>(wordOf(right)));
        if (isLong)
            return KelData(result);
        // Two booleans: a number for + - *, a truth value for / and %.
        if (op == KelToken::DIVIDE || op == KelToken::MODULUS)
            return KelData(result != 0);
        // For example, true + true is the int 2, whereas true % true has the remainder 0 and gave
        // false above.
        return KelData(static_cast<int>(result));
    }
    // Strings can be joined and compared. The order is that of std::string, so it distinguishes
    // case: "abc" against "abd" gives a negative number, which compared with 0 makes less-than
    // true. Other operators fall through to the message.
    if (a == kelStringType && b == kelStringType) {
        if (op == KelToken::PLUS)
            return KelData(KelString((textOfValue(left) + textOfValue(right)).c_str()));
        if (isComparison(op)) {
            const int order = textOfValue(left).compare(textOfValue(right));
            return KelData(compare<int>(op, order, 0));
        }
    }
    // Objects are compared by address, so two are equal when they are the same object and not when
    // their contents match.
    if (isObjectValue(a) && isObjectValue(b) && isComparison(op))
        return KelData(compare<std::uint32_t>(op, addressOf(left), addressOf(right)));
    // An object may be tested against a number for equality only. This lets an expression ask for
    // a null object: address 0 equals the long 0.
    if ((op == KelToken::EQUALS || op == KelToken::NOT_EQUAL)
        && ((isObjectValue(a) && b == kelLongType) || (a == kelLongType && isObjectValue(b)))) {
        const std::uint32_t address = isObjectValue(a) ? addressOf(left) : addressOf(right);
        const std::uint32_t number = a == kelLongType ? wordOf(left) : wordOf(right);
        return KelData(compare<std::uint32_t>(op, address, number));
    }
    // A void side ends the operation without a message; the message below is for two real types
    // that do not fit together.
    if (a == kelVoidType || b == kelVoidType)
        return KelData();
    KelString text;
    const std::string image = textOf(operatorImage(op));
    const std::string leftCode = std::to_string(static_cast<int>(a));
    const std::string rightCode = std::to_string(static_cast<int>(b));
    text.formatKpjMessage(1044, image.c_str(), leftCode.c_str(), rightCode.c_str());
    showEvaluationError(text);
    return KelData();
}

KelData KelExpressionMapper::invokeFunction(KelScanner& scanner, std::vector<Operand>& stack)
{
    // Set at the start so that the early returns below report a malformed call without further
    // work. It is cleared once the arguments are complete, just before the function is called.
    fMalformed = true;
    if (stack.empty())
        return KelData();
    // The function lies on top of the stack with its arguments below it, the last one uppermost.
    // The argument count is not on the stack but is the next token of the text.
    const Operand function = std::move(stack.back());
    stack.pop_back();
    auto* called = dynamic_cast<KelFunctionElement*>(function.element);
    const KelToken count = scanner.nextToken();
    if (!called || count.kind() != KelToken::INTEGER_CONST || textOf(count.text()).size() > 9)
        return KelData();
    const long argumentCount = std::strtol(textOf(count.text()).c_str(), nullptr, 10);
    // A count larger than the stack would make the loop below pop from an empty vector, which is
    // undefined.
    if (argumentCount > static_cast<long>(stack.size()))
        return KelData();
    std::vector<Operand> held(static_cast<std::size_t>(argumentCount));
    // Filled from the back because the last argument comes off first: with two arguments, the top
    // goes to held[1] and the next to held[0].
    for (long i = argumentCount - 1; i >= 0; --i) {
        held[static_cast<std::size_t>(i)] = std::move(stack.back());
        stack.pop_back();
    }
    // The list is made with room for at least one entry, even when the function takes no
    // arguments.
    KelParameterList parameters(static_cast<int>(argumentCount > 0 ? argumentCount : 1));
    for (long i = 0; i < argumentCount; ++i) {
        KelAtom typeName = called->getArgumentType(i);
        kelConvertPrimitiveToKelPrimitive(typeName);
        KelMetaObject* typeMeta = KelMetaObject::getMetaObject(typeName, true);
        // A declared class is passed as an object; other types are looked up by name. The result
        // is what the argument's value is converted to.
        const KelType target = typeMeta && typeMeta->isClass() ? kelObjectType : KelDataTypeInfo::typeFromAtom(typeName);
        KelProbeObject* holder = nullptr;
        const KelData value = held[static_cast<std::size_t>(i)].read(holder);
        const bool sameType = value.getType() == target;
        // The holder goes along only when it is shared and the value already has the declared
        // type. A converted value is no longer the one that the holder contains, so it is passed
        // alone.
        parameters.push(holder && holder->isShared() && sameType ? holder : nullptr, value.transformToType(target));
    }
    fMalformed = false;
    called->callFunction(parameters);
    // The result comes back through the parameter list. If it is not valid, step() ends the
    // evaluation with false.
    KelData answer;
    parameters.getReturnValue(answer);
    return answer;
}

// ==== class glue: the mapper publishes no members of its own

KEL_FNOFT_H(KelExpressionMapper)
KEL_FNOFT_T(KelExpressionMapper)
KEL_FNOFT_ET(KelExpressionMapper)
KEL_FNOPT_H(KelExpressionMapper, KelMapElement, 0)
KEL_FNOPT_T(KelExpressionMapper)
KEL_FIOFT_H(KelExpressionMapper)
KEL_FIOFT_T(KelExpressionMapper)
KEL_FIOFT_ET(KelExpressionMapper)
KEL_FIOPT_H(KelExpressionMapper, KelMapElement, 0)
KEL_FIOPT_T(KelExpressionMapper)
KEL_CTC(KelExpressionMapper, 0, KEL_OBJECT)
KEL_CREATE(KelExpressionMapper)
KEL_GET_MO(KelExpressionMapper)
