// The member-declaration parser: the grammar's rules over the scanner's
// tokens, the type vocabulary's translation into class names, the message
// boxes, and the class glue.
#include "codegen/memparse.hpp"

#include "glue/builderregister.hpp"

#include <kelenum.hpp>
#include <kelvaluenames.hpp>
#include <message.hpp>
#include <metaobj.hpp>
#include <sigdesc.hpp>

#include <algorithm>
#include <cstdlib>

namespace {

using Kind = KelToken::category;

// The builder's message table.
constexpr unsigned kErrorTitle = 10025;
// Title of the boxes that tell something but let the parse go on; errors are shown under
// kErrorTitle.
constexpr unsigned kWarningTitle = 10152;
// Formatted with the scanner's image of the token that was wanted.
constexpr unsigned kExpected = 10153;
constexpr unsigned kIgnoredText = 10154;
constexpr unsigned kRefThenStar = 10155;
constexpr unsigned kOneIndirection = 10156;
constexpr unsigned kSignedLongDouble = 10157;
constexpr unsigned kExpectedFunctionName = 10158;
constexpr unsigned kNamedVoid = 10159;
constexpr unsigned kVoidCombined = 10160;
constexpr unsigned kExpectedParameterName = 10161;
constexpr unsigned kRepeatedParameter = 10162;
// Formatted with the whole text and the position at which the scanner stopped.
constexpr unsigned kUnrecognizedToken = 10163;
constexpr unsigned kInlineUnsupported = 10180;
constexpr unsigned kUnsupportedType = 10181;
constexpr unsigned kSignedOtherType = 10182;

// The indirection of a declaration by its leading const, its pointer kind
// and its trailing const; -1 is refused.
constexpr int kIndirection[2][5][2] = {
    { { 0, -1 }, { 1, 3 }, { 5, 7 }, { 9, -1 }, { 9, -1 } },
    { { -1, -1 }, { 2, 4 }, { 6, 8 }, { 10, -1 }, { 10, -1 } },
};

// One accepted spelling of a template and the kind it stands for. Several spellings may share a
// kind.
struct TemplateName {
    const char* name;
    int kind;
};
// The match is exact and respects case, which is why "array" and "Array" both have a row.
constexpr TemplateName kTemplateNames[] = {
    { "KelRef", KelParser::kelRefTemplate },
    { "Ref", KelParser::kelRefTemplate },
    { "KelArray", KelParser::kelArrayTemplate },
    { "KelPrimitiveArray", KelParser::kelArrayTemplate },
    { "array", KelParser::kelArrayTemplate },
    { "Array", KelParser::kelArrayTemplate },
    { "KelEnumT", KelParser::kelEnumTemplate },
    { "KelNum", KelParser::kelNumTemplate },
};

struct AccessName {
    const char* name;
    int access;
};
// The numbers are what goes into the "Member Access Type" value; a declaration without a specifier
// stores -1 instead.
constexpr AccessName kAccessNames[] = { { "public", 0 }, { "private", 1 }, { "protected", 2 } };

// A null character pointer becomes an empty string, so callers can compare and join without
// testing.
std::string textOf(const KelString& value)
{
    const char* chars = value;
    return chars ? std::string(chars) : std::string();
}

KelString kpj(unsigned id)
{
    KelString text;
    text.loadKpjString(id);
    return text;
}

// "FooRef" names a counted reference to Foo; "Ref" and "KelRef" alone do not.
bool endsInRef(const std::string& name)
{
    return name.size() > 3 && name.compare(name.size() - 3, 3, "Ref") == 0;
}

// Call it only after endsInRef has said yes: with fewer than three characters the subtraction
// would wrap around.
std::string withoutRef(const std::string& name)
{
    return name.substr(0, name.size() - 3);
}

// Template instances are looked up by their full text, such as "KelNum<unsigned short>", so the
// spacing built by the rules below has to match the registered name exactly.
bool registered(const std::string& name)
{
    return KelMetaObject::getMetaObject(KelAtom(name.c_str()), false) != nullptr;
}

bool primitive(const std::string& name)
{
    return kelIsPrimitiveType(KelAtom(name.c_str()));
}

bool enumeration(const std::string& name)
{
    return KelEnumeration::getEnumerationMO(KelAtom(name.c_str())) != nullptr;
}

// "void*" has another indirection and so counts as an ordinary parameter; only void by value means
// "no parameters".
bool plainVoid(const KelParameterDescriptor& parameter)
{
    return parameter.getType() == KelAtom("void") && parameter.getIndirection() == kelByValue;
}

// Only spaces are cut, not tabs. For " a b " the first kept index is 1 and the last is 3, so three
// characters remain: "a b". A text made of spaces alone becomes empty.
std::string trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Errors and warnings alike end in this box; they differ only in the title.
void show(const std::string& body, unsigned titleId)
{
    KelMessage box(nullptr, kelExclamationIcon, kelOkButtons, kelApplicationModal, KelString(body.c_str()),
                   kpj(titleId), 0);
    box.display();
}

// The check in force until another is put into the hook slot. It accepts ASCII letters, digits and
// underscores with no digit in front, ignores its other arguments and leaves the refusal text
// untouched.
bool acceptAnyIdentifier(const KelString& name, KelProjectElement::ProjectKind, KelString&, bool, bool)
{
    const std::string text = textOf(name);
    if (text.empty() || (text[0] >= '0' && text[0] <= '9'))
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

} // namespace

// The slot starts with the permissive check, so templateTypeParameter can call through it without
// testing whether one was installed.
KelHookSlot<KelParser::ClassNameCheck> KelParser::fClassNameCheckFunc(acceptAnyIdentifier);

KelParser::KelParser() = default;

// fCurrent points into the parser itself, so it cannot simply be copied: the new object would
// write into the other one's member. It is aimed at this object's own fField or fFunction,
// whichever matches.
KelParser::KelParser(const KelParser& other)
    : KelObject(other), fScanner(other.fScanner), fFunction(other.fFunction),
      fCurrent(other.fCurrent == &other.fField ? static_cast<KelMemberEl*>(&fField) : &fFunction),
      fDefaultPosition(other.fDefaultPosition), fTemplateMode(other.fTemplateMode), fFieldMode(other.fFieldMode),
      fTagMode(other.fTagMode)
{
}

KelParser::~KelParser()
{
    disconnect(true, true);
}

KelParser& KelParser::operator=(const KelParser& other)
{
    if (&other == this)
        return *this;
    KelObject::operator=(other);
    fScanner = other.fScanner;
    fFunction = other.fFunction;
    // As in the copy constructor, the pointer is turned to this object's own member.
    fCurrent = other.fCurrent == &other.fField ? static_cast<KelMemberEl*>(&fField) : &fFunction;
    fDefaultPosition = other.fDefaultPosition;
    fTemplateMode = other.fTemplateMode;
    fFieldMode = other.fFieldMode;
    fTagMode = other.fTagMode;
    return *this;
}

// ==== the entries

bool KelParser::start(const KelString& text, KelMemberEl* current, bool fieldMode, bool tagMode, bool templateMode)
{
    // The target and the modes are set before the walk because the rules read them: setMember
    // writes to fCurrent, funcName picks its message by mode, and the parameter rules add "#" to
    // names in template mode.
    fCurrent = current;
    fFieldMode = fieldMode;
    fTagMode = tagMode;
    fTemplateMode = templateMode;
    // The scanner returns -1 when the whole text could be split into tokens, and otherwise the
    // position where it failed. In that case the user is told and no grammar rule runs.
    const int failedAt = fScanner.tokenize(text);
    if (failedAt == -1)
        return true;
    const std::string whole = textOf(text);
    KelString message;
    message.formatKpjMessage(kUnrecognizedToken, whole.c_str(), failedAt);
    error(message);
    return false;
}

bool KelParser::validEnumTagSignature(const KelString& text)
{
    // setMember writes through fCurrent, so the target must be chosen before the value is cleared,
    // ahead of the same assignment in start. Clearing first means that a tag without "= number"
    // ends up with an empty value and not with an earlier one.
    fCurrent = &fField;
    setMember("Value", KelData(KelString("")));
    return start(text, &fField, true, true, false) && enumTagSignature() == 0;
}

bool KelParser::validFieldSignature(const KelString& text)
{
    // The grammar's rules return 0 for accepted and -1 for refused, which is turned into a bool
    // here. A refusal can come after some members were already set, so fField is meaningful only
    // when the result is true.
    return start(text, &fField, true, false, false) && fieldSignature() == 0;
}

bool KelParser::validFunctionSignature(const KelString& text)
{
    return start(text, &fFunction, false, false, false) && funcSignature() == 0;
}

// The template's parameters are collected in the signature of fFunction as if they were function
// arguments; template mode stores their names with a leading "#".
bool KelParser::validClassTemplateSignature(const KelString& text)
{
    return start(text, &fFunction, false, false, true) && classTemplateParameterList() == 0;
}

// ==== the walk

std::string KelParser::tokenText() const
{
    return textOf(fScanner.peekToken().text());
}

bool KelParser::tokenIs(KelToken::category wanted, const char* text) const
{
    return kind() == wanted && tokenText() == text;
}

// before and after are offsets from the current token, so before is normally negative.
// errorContext cuts the range to the tokens that exist.
void KelParser::around(const std::string& message, long before, long after)
{
    errorContext(KelString(message.c_str()), at() + before, at() + after);
}

// Left-over text is told and ignored; the signature read so far stays accepted.
void KelParser::endOfSignature()
{
    if (kind() != KelToken::END_OF_INPUT)
        warning(kpj(kIgnoredText));
}

void KelParser::setMember(const char* key, KelData value)
{
    fCurrent->setMember(KelAtom(key), value);
}

// Acts as an "expect" rule: a matching token is consumed and gives 0, any other token stays in
// place, shows a message and gives -1. Only the category is compared, so callers that need a
// certain operator check its text first.
int KelParser::tokenIsNot(KelToken::category wanted)
{
    if (kind() == wanted) {
        advance();
        return 0;
    }
    KelString message;
    message.formatKpjMessage(kExpected, textOf(fScanner.image(wanted)).c_str());
    errorContext(message, at() - 1, at() + 1);
    return -1;
}

// Fails silently and consumes nothing, so that each caller can show the message that fits its
// place in the grammar.
int KelParser::identifier(std::string& name)
{
    if (kind() != KelToken::IDENTIFIER)
        return -1;
    name = tokenText();
    advance();
    return 0;
}

// ==== messages

void KelParser::error(const KelString& message)
{
    show(textOf(message) + "\n" + textOf(fScanner.textBeforeError()), kErrorTitle);
}

void KelParser::errorContext(const KelString& message, long first, long last)
{
    // At token 1 a request for two tokens on each side asks for -1 to 3, and the lower end becomes
    // 0. If nothing is left between the ends, the box shows an empty context.
    first = std::max(first, 0L);
    last = std::min(last, fScanner.lastTokenNumber());
    const std::string shown = first <= last ? textOf(fScanner.textBetween(first, last)) : std::string();
    show(textOf(message) + "\n<<< " + shown + " >>>", kErrorTitle);
}

void KelParser::warning(const KelString& message)
{
    show(textOf(message) + "\n" + textOf(fScanner.textBeforeError()), kWarningTitle);
}

// ==== enumeration tags and fields

int KelParser::enumTagSignature()
{
    if (funcName() != 0)
        return -1;
    if (kind() == KelToken::ASSIGN) {
        advance();
        // Only a literal number: a tag's value is no expression.
        if (kind() != KelToken::INTEGER_CONST)
            return -1;
        // The number is kept as the text that was typed; no conversion happens here.
        setMember("Value", KelData(KelString(tokenText().c_str())));
        advance();
    }
    endOfSignature();
    return 0;
}

int KelParser::fieldSignature()
{
    // The rules run from left to right and the first refusal stops the walk, so the order of the
    // calls is the order of the grammar.
    if (accessSpecifier() != 0 || staticSpecifier() != 0 || fieldDeclSpecifier() != 0 || funcName() != 0)
        return -1;
    endOfSignature();
    return 0;
}

int KelParser::accessSpecifier()
{
    if (kind() != KelToken::ACCESS_SPECIFIER) {
        // -1 records that no specifier was written. No token is consumed, so the next rule sees
        // the same one.
        setMember("Member Access Type", KelData(KelEnum(KelAtom("Member Access Type"), -1)));
        return 0;
    }
    const std::string word = tokenText();
    int access = 0;
    for (const AccessName& entry : kAccessNames) {
        if (word == entry.name)
            access = entry.access;
    }
    setMember("Member Access Type", KelData(KelEnum(KelAtom("Member Access Type"), access)));
    advance();
    // The specifier is written as in a class body, "public:", so the colon is part of it.
    return tokenIsNot(KelToken::COLON);
}

// Linkage 2 stands for static and -1 for no specifier, the same numbers funcSpecifier stores.
int KelParser::staticSpecifier()
{
    if (kind() != KelToken::STORAGE_SPECIFIER) {
        setMember("Linkage", KelData(KelEnum(KelAtom("Linkage"), -1)));
        return 0;
    }
    // A field is never inline or virtual; the label edit just does not take.
    if (tokenText() != "static")
        return -1;
    setMember("Linkage", KelData(KelEnum(KelAtom("Linkage"), 2)));
    advance();
    return 0;
}

int KelParser::fieldDeclSpecifier()
{
    if (fieldTypeSpecifier() != 0)
        return -1;
    // One star at most is taken. A second star or an "&" stays in place, and funcName then refuses
    // it because it expects the field's name.
    if (tokenIs(KelToken::MULTIPLY_OP, "*")) {
        advance();
        fField.fieldIsPointer(true);
    }
    return 0;
}

int KelParser::fieldTypeSpecifier()
{
    bool isArray = false;
    // For "Array<int> fItems" fieldArraySpec takes "Array" and "<", fieldTypeName takes "int", and
    // the end of this method takes ">". The name is left for funcName.
    if (fieldArraySpec(isArray) != 0 || fieldTypeName() != 0)
        return -1;
    // The element type is known now, so the array wraps the right one.
    fField.fieldIsArray(isArray);
    if (!isArray)
        return 0;
    // Relational operators share one category and tokenIsNot does not look at the text, so a wrong
    // operator has to be turned away here.
    if (kind() == KelToken::RELATIONAL_OP && tokenText() != ">")
        return -1;
    return tokenIsNot(KelToken::RELATIONAL_OP);
}

// "Array" is consumed before the "<" is checked, so the word can only begin an array and cannot
// serve as a plain type name for a field.
int KelParser::fieldArraySpec(bool& isArray)
{
    isArray = false;
    if (kind() != KelToken::IDENTIFIER || (tokenText() != "Array" && tokenText() != "array"))
        return 0;
    advance();
    isArray = true;
    if (kind() == KelToken::RELATIONAL_OP && tokenText() != "<")
        return -1;
    return tokenIsNot(KelToken::RELATIONAL_OP);
}

int KelParser::fieldTypeName()
{
    bool signRead = false;
    bool isUnsigned = false;
    signSpecifier(signRead, isUnsigned);
    // The word is read before keywordType moves on, because the checks and messages below still
    // need it.
    const std::string word = tokenText();
    if (endsInRef(word)) {
        around("The field type '" + word + "' cannot be a 'Ref':", -2, 2);
        return -1;
    }
    std::string type;
    int pointer = kNoPointer;
    bool failed = false;
    // keywordType answers two questions: its result says whether the token was a type keyword at
    // all, and failed says whether that keyword led to a refusal.
    if (keywordType(type, pointer, signRead, isUnsigned, failed)) {
        if (failed)
            return -1;
    } else if (signRead) {
        // "unsigned fCount": the word is the field's name.
        type = isUnsigned ? "unsigned int" : "int";
    } else {
        // A field type must be primitive or already registered. Templates other than the array
        // form are not accepted in this rule.
        if (kind() != KelToken::IDENTIFIER || (!primitive(word) && !registered(word))) {
            around("Expecting typename", -1, 1);
            return -1;
        }
        advance();
        type = word;
    }
    fField.fieldTypeName(KelAtom(type.c_str()));
    return 0;
}

// ==== functions

int KelParser::funcSignature()
{
    // Access and linkage come before the return type, and a refusal in either ends the walk before
    // anything else is stored.
    if (accessSpecifier() != 0 || funcSpecifier() != 0)
        return -1;
    KelParameterDescriptor returned;
    if (declSpecifiers(returned) != 0)
        return -1;
    fFunction.setReturnType(returned);
    if (declarator() != 0)
        return -1;
    constQualifier();
    endOfSignature();
    return 0;
}

int KelParser::funcSpecifier()
{
    if (kind() != KelToken::STORAGE_SPECIFIER) {
        setMember("Linkage", KelData(KelEnum(KelAtom("Linkage"), -1)));
        return 0;
    }
    const std::string word = tokenText();
    // Linkage 2 is static and 0 is virtual. "static inline" stores static, then falls through to
    // the message at the end, as a lone "inline" does, and the signature is refused.
    if (word == "static") {
        setMember("Linkage", KelData(KelEnum(KelAtom("Linkage"), 2)));
        advance();
        if (!tokenIs(KelToken::STORAGE_SPECIFIER, "inline"))
            return 0;
    } else if (word == "virtual") {
        setMember("Linkage", KelData(KelEnum(KelAtom("Linkage"), 0)));
        advance();
        return 0;
    }
    errorContext(kpj(kInlineUnsupported), at() - 1, at() + 1);
    return -1;
}

int KelParser::constQualifier()
{
    // Without the keyword the flag is left as it was; this rule only ever sets it to true.
    if (kind() != KelToken::CONST_KEYWORD)
        return 0;
    fFunction.isConst(true);
    advance();
    return 0;
}

int KelParser::declarator()
{
    return funcDeclarator();
}

int KelParser::funcDeclarator()
{
    if (funcName() != 0)
        return -1;
    return funcArguments();
}

// Shared by tags, fields and functions. The mode flags choose the message, and fCurrent decides
// which element receives the name.
int KelParser::funcName()
{
    std::string name;
    if (identifier(name) != 0) {
        const KelString message = fTagMode     ? KelString("Expected enum tag name")
                                  : fFieldMode ? KelString("Expected field name")
                                               : kpj(kExpectedFunctionName);
        errorContext(message, at() - 2, at() + 2);
        return -1;
    }
    setMember("Name", KelData(KelAtom(name.c_str())));
    return 0;
}

int KelParser::funcArguments()
{
    if (tokenIsNot(KelToken::LEFT_PAREN) != 0)
        return -1;
    // Empty parentheses leave the signature without parameters. "(void)" takes the other path and
    // is stored as one unnamed void parameter, which genInvoker later counts as none.
    if (kind() == KelToken::RIGHT_PAREN) {
        advance();
        return 0;
    }
    if (argDeclarationList() != 0)
        return -1;
    return tokenIsNot(KelToken::RIGHT_PAREN);
}

int KelParser::argDeclarationList()
{
    if (argDeclaration() != 0)
        return -1;
    // After a comma another declaration is required, so a trailing comma as in "f(int a,)" is
    // refused.
    while (kind() == KelToken::COMMA) {
        advance();
        if (argDeclaration() != 0)
            return -1;
    }
    return 0;
}

int KelParser::argDeclaration()
{
    KelParameterDescriptor parameter;
    // The check looks at the parameters already stored, before this one joins them: in "f(void,
    // int a)" it finds the void when "int a" has been read. The opposite order, "f(int a, void)",
    // is caught inside parameterDeclaration.
    if (parameterDeclaration(parameter) != 0 || checkFunctionArguments() != 0)
        return -1;
    addArgument(parameter);
    return 0;
}

void KelParser::addArgument(KelParameterDescriptor& parameter)
{
    // The function element appends a copy.
    KelData value(&parameter, kelVoidPtrType);
    fFunction.setMember(KelAtom("New Argument"), value);
}

int KelParser::checkFunctionArguments()
{
    KelSignatureDescriptor& signature = fFunction.signature();
    for (long i = 0; i < signature.length(); ++i) {
        if (plainVoid(signature[i])) {
            errorContext(kpj(kVoidCombined), at() - 1, at() + 1);
            return -1;
        }
    }
    return 0;
}

int KelParser::parameterDeclaration(KelParameterDescriptor& descriptor)
{
    if (declSpecifiers(descriptor) != 0)
        return -1;
    // Void by value takes neither a name nor a default, so it returns before those rules. It must
    // also be the first and only entry of the list.
    if (plainVoid(descriptor)) {
        if (kind() == KelToken::IDENTIFIER) {
            errorContext(kpj(kNamedVoid), at() - 1, at() + 1);
            return -1;
        }
        if (fFunction.signature().length() > 0) {
            errorContext(kpj(kVoidCombined), at() - 1, at() + 1);
            return -1;
        }
        return 0;
    }
    std::string name;
    if (argName(name) != 0)
        return -1;
    std::string value;
    initializer(value);
    // This has to run before the caller appends the parameter, because checkDefault works out the
    // parameter's own position from the current length of the signature.
    checkDefault(name, value);
    const std::string stored = (fTemplateMode ? "#" : "") + trimmed(name);
    descriptor.setName(KelAtom(stored.c_str()));
    descriptor.setDefaultValue(KelString(trimmed(value).c_str()));
    return 0;
}

// In "(int a = 1, int b)" parameter a is at position 1 and sets fDefaultPosition to 1. Parameter b
// has no value and fDefaultPosition is above 0, so the message names parameter #2 'b'. The
// position counts from 1, and 0 or less means that no default was seen.
void KelParser::checkDefault(const std::string& name, const std::string& value)
{
    const long position = fFunction.signature().length() + 1;
    if (!value.empty()) {
        fDefaultPosition = static_cast<int>(position);
        return;
    }
    if (fDefaultPosition <= 0)
        return;
    // C++ would refuse it; stored projects hold such signatures, so it is
    // told and kept.
    const std::string message =
        "Expected default argument for parameter #" + std::to_string(position) + " '" + name + "'";
    around(message, -1, 1);
}

int KelParser::argName(std::string& name)
{
    if (identifier(name) != 0) {
        errorContext(kpj(kExpectedParameterName), at() - 1, at() + 1);
        return -1;
    }
    // Names are stored with "#" in template mode, so the search needs the same form to find a
    // repeated one. The caller gets the name without it and adds the mark itself.
    const std::string stored = (fTemplateMode ? "#" : "") + name;
    if (fFunction.findParameterName(KelAtom(stored.c_str()))) {
        errorContext(kpj(kRepeatedParameter), at() - 1, at() + 1);
        return -1;
    }
    return 0;
}

// Takes one token after "=", or two when the first is "&", so "= &gDefault" gives "&gDefault".
// Without "=" the value is empty and nothing is consumed.
int KelParser::initializer(std::string& value)
{
    value.clear();
    if (kind() != KelToken::ASSIGN)
        return 0;
    advance();
    if (kind() == KelToken::AMPERSAND) {
        advance();
        value = "&" + tokenText();
    } else {
        value = tokenText();
    }
    advance();
    return 0;
}

// ==== types

int KelParser::declSpecifiers(KelParameterDescriptor& descriptor)
{
    // The starting token is remembered so that a refused combination can be shown from its first
    // word on.
    const long first = at();
    int leadingConst = 0;
    if (kind() == KelToken::CONST_KEYWORD) {
        leadingConst = 1;
        advance();
    }
    // The descriptor's present type is the starting value. When no type is written, as in a
    // signature that begins with the function's name, typeSpecifier leaves this value standing.
    std::string type = std::string(descriptor.getType().str());
    int pointer = kNoPointer;
    int templateKind = kelNoTemplate;
    if (typeSpecifier(type, pointer, templateKind, false, kNoPointer) != 0)
        return -1;
    descriptor.setType(KelAtom(type.c_str()));
    // Must follow typeSpecifier, which may already have set a "Ref" from the type's name; the
    // operator is then combined with it.
    if (pointerOperator(pointer) != 0)
        return -1;
    int trailingConst = 0;
    if (kind() == KelToken::CONST_KEYWORD) {
        trailingConst = 1;
        advance();
    }
    // The three indexes are the leading const, the pointer kind and the trailing const. Entries of
    // -1 refuse a const on a plain value and a const written after a "Ref". The two "Ref" rows are
    // equal, so "FooRef" and "FooRef&" give the same indirection.
    const int indirection = kIndirection[leadingConst][pointer][trailingConst];
    if (indirection < 0) {
        errorContext(kpj(kUnsupportedType), first - 1, at() + 1);
        return -1;
    }
    descriptor.setIndirection(static_cast<KelIndirectionType>(indirection));
    return adjustForTemplateType(descriptor, templateKind);
}

int KelParser::adjustForTemplateType(KelParameterDescriptor& descriptor, int templateKind)
{
    const std::string type = std::string(descriptor.getType().str());
    // Indirections above kelConstReferenceConst are the "Ref" ones. A true primitive cannot be
    // counted by itself; "intRef" passes when KelNum<int> is registered, because namedType has by
    // then replaced the type with that class.
    if (descriptor.getIndirection() > kelConstReferenceConst && kelIsTruePrimitiveType(descriptor.getType())) {
        around("True primitives cannot be used with a 'Ref' or 'Ptr' suffix. Use just the C++ '&':", -4, 1);
        return -1;
    }
    std::string adjusted = type;
    if (templateKind == kelEnumTemplate) {
        if (!enumeration(type)) {
            around("An enum is required as a template parameter for 'KelEnumT':", -4, 1);
            return -1;
        }
        adjusted = "KelEnumT<" + type + ">";
    }
    // An array of an enumeration is treated as if KelEnumT had been written around the element.
    // This has to happen before the names are built below, where "Array<Color>" then gives an
    // array of "KelEnumT<Color>".
    if (templateKind == kelArrayTemplate && enumeration(type))
        templateKind = kelEnumArrayTemplate;
    // The element type chooses the array class, for the plain and the enumeration form alike. The
    // KelNum form is built with KelPrimitiveArray without this choice.
    const char* array = primitive(type) ? "KelPrimitiveArray<" : "KelArray<";
    if (templateKind == kelArrayTemplate)
        adjusted = array + type + ">";
    else if (templateKind == kelEnumArrayTemplate)
        adjusted = array + ("KelEnumT<" + type + ">>");
    else if (templateKind == kelNumArrayTemplate)
        adjusted = "KelPrimitiveArray<KelNum<" + type + ">>";
    descriptor.setType(KelAtom(adjusted.c_str()));
    return 0;
}

// Calls itself through namedType and templateSpecifier to read a template's parameter.
// templateKind is one variable shared by the nested calls, while the inner pointer kind is kept
// apart and outerPointer tells the inner call what surrounds it. A token that begins no type is
// left alone and type stays as passed in.
int KelParser::typeSpecifier(std::string& type, int& pointer, int& templateKind, bool inTemplate, int outerPointer)
{
    pointer = kNoPointer;
    bool signRead = false;
    bool isUnsigned = false;
    signSpecifier(signRead, isUnsigned);
    const std::string word = tokenText();
    bool failed = false;
    if (keywordType(type, pointer, signRead, isUnsigned, failed)) {
        if (failed)
            return -1;
    } else if (signRead) {
        signedWordType(type, pointer, isUnsigned);
    } else if (kind() == KelToken::IDENTIFIER) {
        if (namedType(type, pointer, templateKind, inTemplate, outerPointer) != 0)
            return -1;
    }
    // The innermost call does the wrapping: in "KelRef<KelNum<int>>" it reads "int", builds
    // "KelNum<int>" and resets the kind, so the calls around it do not wrap the type a second
    // time. Only registered instances are accepted.
    if (templateKind == kelNumTemplate) {
        const std::string counted = "KelNum<" + type + ">";
        if (!registered(counted)) {
            around("Invalid KelNum template parameter '" + type + "' :", -3, 1);
            return -1;
        }
        type = counted;
        templateKind = kelNoTemplate;
    }
    // Void cannot be an element or a counted object, so it is refused as a template parameter
    // although it is valid as a plain type.
    if (inTemplate && type == "void") {
        around("Invalid template parameter type '" + word + "':", -3, 2);
        return -1;
    }
    return 0;
}

bool KelParser::keywordType(std::string& type, int& pointer, bool signRead, bool isUnsigned, bool& failed)
{
    failed = false;
    switch (kind()) {
    case KelToken::INTEGER_TYPE:
        simpleIntType(type, isUnsigned);
        return true;
    case KelToken::LONG_TYPE:
        failed = longType(type, pointer, signRead, isUnsigned) != 0;
        return true;
    case KelToken::FLOAT_TYPE:
        // A sign before a floating type is reported but not refused: the sign is dropped and
        // "unsigned float" is kept as "float".
        if (signRead) {
            KelString message;
            message.formatKpjMessage(kSignedOtherType, tokenText().c_str());
            errorContext(message, at() - 2, at() + 2);
        }
        simpleOtherType(type);
        return true;
    default:
        return false;
    }
}

void KelParser::signedWordType(std::string& type, int& pointer, bool isUnsigned)
{
    // "unsigned shortRef" is a counted unsigned short; any other word after
    // a sign is what follows a plain int.
    const std::string word = tokenText();
    if (endsInRef(word) && word != "KelRef") {
        // For "unsigned shortRef" this gives "KelNum<unsigned short>". A "signed" adds nothing, so
        // "signed shortRef" looks for "KelNum<short>".
        const std::string counted = "KelNum<" + std::string(isUnsigned ? "unsigned " : "") + withoutRef(word) + ">";
        if (registered(counted)) {
            type = counted;
            pointer = kRef;
            advance();
            return;
        }
    }
    // The word is not consumed here, because it belongs to the next rule, usually as a name.
    type = isUnsigned ? "unsigned int" : "int";
}

// The order of the tests matters: primitives, then the class behind a "Ref", then a class that
// really has the full name, then a function's name without a return type, and last the templates.
// A registered class therefore wins over the meanings tested after it.
int KelParser::namedType(std::string& type, int& pointer, int& templateKind, bool inTemplate, int outerPointer)
{
    const std::string word = tokenText();
    // Moving on early makes the token after the word visible, which is needed to recognise a
    // function's name. The branches that do not take the word as a type step back again.
    advance();
    if (primitive(word)) {
        type = word == "KelBoolean" ? "bool" : word;
        return 0;
    }
    std::string name = word;
    // Inside a template's angle brackets the suffix is not cut, so in "KelRef<FooRef>" the inner
    // word has to be a class of that very name.
    if (!inTemplate && endsInRef(name) && name != "KelRef") {
        name = withoutRef(name);
        // A number type cannot be counted itself, so "intRef" becomes "KelNum<int>" if that
        // instance is registered; otherwise the shortened name is tried as a class.
        if (registered("KelNum<" + name + ">"))
            name = "KelNum<" + name + ">";
        pointer = kRef;
    }
    if (name != "Enum" && registered(name)) {
        type = name;
        return 0;
    }
    if (word != "Enum" && word != name && registered(word)) {
        // A class that is itself called ...Ref.
        type = word;
        // Undoes the kRef set above, since here the suffix is part of the class's name and no
        // indirection.
        pointer = kNoPointer;
        return 0;
    }
    const bool nameOfFunction = kind() == KelToken::LEFT_PAREN;
    fScanner.previousToken();
    if (nameOfFunction) {
        // No return type: the word is the function's name, and a "Ref"
        // in it is part of that name.
        pointer = kNoPointer;
        return 0;
    }
    if (inTemplate) {
        const bool known = name == "KelEnumT" || name == "KelNum";
        // KelEnumT and KelNum are accepted as a parameter only directly inside an array or a
        // counted reference; the kind records which pair was found. Any other word that reaches
        // this point is refused.
        if (templateKind == kelArrayTemplate && known) {
            templateKind = name == "KelEnumT" ? kelEnumArrayTemplate : kelNumArrayTemplate;
        } else if (outerPointer == kRef && known) {
            templateKind = name == "KelEnumT" ? kelEnumTemplate : kelNumTemplate;
        } else {
            around("Invalid template parameter type '" + name + "':", -3, 2);
            return -1;
        }
    } else {
        // The qualified name is needed because the parameter templateKind hides the method of the
        // same name.
        templateKind = KelParser::templateKind(name);
        if (templateKind == kelNoTemplate) {
            around("Invalid token '" + name + "' where a type was expected:", -2, 3);
            return -1;
        }
        // An array may carry the suffix: "ArrayRef<int>" is cut to "Array" with pointer set to
        // kRef. The other templates may not.
        if (pointer == kRef && templateKind != kelArrayTemplate) {
            around("The template type '" + name + "' cannot be a 'Ref':", -2, 2);
            return -1;
        }
        // A reference template is only indirection and not a type of its own, so "KelRef<Foo>"
        // ends as type Foo with kRef, just like "FooRef".
        if (templateKind == kelRefTemplate) {
            templateKind = kelNoTemplate;
            pointer = kRef;
        }
    }
    return templateSpecifier(type, templateKind, pointer);
}

int KelParser::templateKind(const std::string& name)
{
    for (const TemplateName& entry : kTemplateNames) {
        if (name == entry.name)
            return entry.kind;
    }
    return kelNoTemplate;
}

// Entered with the template's name as the current token, which is why the first step moves past it
// to the "<". On success the token after ">" is current.
int KelParser::templateSpecifier(std::string& type, int& templateKind, int pointer)
{
    const auto delimiter = [this](const char* which) {
        around(std::string("Expected template delimeter ") + which + "but found '" + tokenText() + "' instead:", -3, 0);
        return -1;
    };
    advance();
    if (!tokenIs(KelToken::RELATIONAL_OP, "<"))
        return delimiter("'<' at the beginning of the template parameter type, ");
    advance();
    // Receives the parameter's own indirection, apart from the outer pointer, which is passed down
    // only to tell which templates may be nested.
    int inner = kNoPointer;
    if (typeSpecifier(type, inner, templateKind, true, pointer) != 0)
        return -1;
    if (!tokenIs(KelToken::RELATIONAL_OP, ">"))
        return delimiter("'>' at the end of the template parameter type, ");
    advance();
    // Told, and kept as the inline type it names.
    if (inner != kNoPointer)
        around("Template parameter type must be inline, not indirect", -3, 3);
    return 0;
}

// pointer comes in holding what the type's name already said. "FooRef*" is refused, "FooRef&"
// becomes kRefAmpersand and a second star is refused. After one star the method returns, so an "&"
// behind it is left for the next rule.
int KelParser::pointerOperator(int& pointer)
{
    if (tokenIs(KelToken::MULTIPLY_OP, "*")) {
        if (pointer == kRef) {
            error(kpj(kRefThenStar));
            return -1;
        }
        advance();
        if (tokenIs(KelToken::MULTIPLY_OP, "*")) {
            error(kpj(kOneIndirection));
            return -1;
        }
        pointer = kStar;
        return 0;
    }
    if (kind() == KelToken::AMPERSAND) {
        advance();
        pointer = pointer == kRef ? kRefAmpersand : kAmpersand;
        return 0;
    }
    pointer = pointer == kRef ? kRef : kNoPointer;
    return 0;
}

// The flags are written only when a sign is present, so callers must start them at false. A single
// sign word is taken.
int KelParser::signSpecifier(bool& signRead, bool& isUnsigned)
{
    if (kind() != KelToken::UNSIGNED_TYPE && kind() != KelToken::SIGNED_TYPE)
        return 0;
    signRead = true;
    isUnsigned = kind() == KelToken::UNSIGNED_TYPE;
    advance();
    return 0;
}

int KelParser::simpleIntType(std::string& type, bool isUnsigned)
{
    const std::string word = tokenText();
    advance();
    bool counted = false;
    if (word == "short") {
        // In "short int" the second word adds nothing: it is consumed and the type stays "short".
        if (tokenIs(KelToken::INTEGER_TYPE, "int")) {
            advance();
        } else if (!fFieldMode && tokenIs(KelToken::IDENTIFIER, "intRef")) {
            advance();
            counted = true;
        }
    }
    type = (isUnsigned ? "unsigned " : "") + word;
    if (counted)
        type = "KelNum<" + type + ">";
    return 0;
}

int KelParser::simpleOtherType(std::string& type)
{
    type = tokenText();
    advance();
    return 0;
}

int KelParser::longType(std::string& type, int& pointer, bool signRead, bool isUnsigned)
{
    advance();
    std::string word = tokenText();
    // In field mode any word with the suffix is refused, "KelRef" included. Otherwise "KelRef"
    // alone is left for the next rule.
    if (endsInRef(word) && (word != "KelRef" || fFieldMode)) {
        if (fFieldMode)
            return -1;
        // Only "intRef" and "doubleRef" belong to the type; in "long
        // countRef()" the word is the function's name.
        const std::string stripped = withoutRef(word);
        if (stripped == "int" || stripped == "double") {
            word = stripped;
            pointer = kRef;
        }
    }
    if (word == "double") {
        if (signRead)
            errorContext(kpj(kSignedLongDouble), at() - 2, at() + 2);
        // A long double is a double here.
        type = "double";
        advance();
    } else {
        // After "intRef" was shortened above, word holds "int" while the current token is still
        // the whole "intRef", so one step consumes it. A word that belongs to the name is not
        // touched.
        if (word == "int")
            advance();
        type = isUnsigned ? "unsigned long" : "long";
    }
    // "unsigned long intRef" arrives here as "unsigned long" with kRef and becomes
    // "KelNum<unsigned long>". typeSpecifier resets pointer before the call, so kRef can only come
    // from the suffix.
    if (pointer == kRef)
        type = "KelNum<" + type + ">";
    return 0;
}

// ==== class template parameter lists

int KelParser::classTemplateParameterList()
{
    // At least one parameter is required; an empty list is refused, and "void" is the way to write
    // none.
    if (templateParameter() != 0)
        return -1;
    while (kind() == KelToken::COMMA) {
        advance();
        if (templateParameter() != 0)
            return -1;
    }
    endOfSignature();
    // "void" alone means no parameters.
    KelSignatureDescriptor& signature = fFunction.signature();
    if (signature.length() == 1 && plainVoid(signature[0]))
        signature.removeAll();
    return 0;
}

// Three forms are told apart by their first token: a type parameter with class or typename, a
// template parameter, which is refused, and otherwise a value parameter such as "int size".
int KelParser::templateParameter()
{
    KelParameterDescriptor parameter;
    if (kind() == KelToken::CLASS_KEYWORD || kind() == KelToken::TYPENAME_KEYWORD) {
        if (templateTypeParameter(parameter) != 0)
            return -1;
    } else if (kind() == KelToken::TEMPLATE_KEYWORD) {
        around("template type parameters are not supported", -1, 1);
        return -1;
    } else if (templateParameterDeclaration(parameter) != 0) {
        return -1;
    }
    if (checkFunctionArguments() != 0)
        return -1;
    addArgument(parameter);
    return 0;
}

int KelParser::templateTypeParameter(KelParameterDescriptor& descriptor)
{
    // The keyword itself is stored as the parameter's type, so "class T" keeps the type "class"
    // and the name "#T".
    const std::string keyword = tokenText();
    advance();
    std::string name;
    if (argName(name) != 0)
        return -1;
    KelString refusal;
    if (!fClassNameCheckFunc(KelString(name.c_str()), KelProjectElement::kelFunctionKind, refusal, true, false))
        return -1;
    // A parameter with the name of an existing type would make that name ambiguous inside the
    // template.
    if (primitive(name) || registered(name)) {
        around("Template parameter names may not be project or reserved class names", -1, 1);
        return -1;
    }
    std::string value;
    initializer(value);
    checkDefault(name, value);
    descriptor.setType(KelAtom(keyword.c_str()));
    descriptor.setName(KelAtom(("#" + trimmed(name)).c_str()));
    descriptor.setDefaultValue(KelString(trimmed(value).c_str()));
    descriptor.setIndirection(kelByValue);
    return 0;
}

// A value parameter follows the same rule as a function argument. fTemplateMode is already set, so
// the "#" is added there.
int KelParser::templateParameterDeclaration(KelParameterDescriptor& descriptor)
{
    return parameterDeclaration(descriptor);
}

// ==== class glue: the parser publishes no members

KEL_FNOFT_H(KelParser)
KEL_FNOFT_T(KelParser)
KEL_FNOFT_ET(KelParser)
KEL_FNOPT_H(KelParser, KelObject, 0)
KEL_FNOPT_T(KelParser)
KEL_FIOFT_H(KelParser)
KEL_FIOFT_T(KelParser)
KEL_FIOFT_ET(KelParser)
KEL_FIOPT_H(KelParser, KelObject, 0)
KEL_FIOPT_T(KelParser)
KEL_CTC(KelParser, 0, KEL_BUILDER)
KEL_CREATE(KelParser)
KEL_GET_MO(KelParser)
KEL_BUILDER_FORCE_INSTANTIATE(KelParser)
