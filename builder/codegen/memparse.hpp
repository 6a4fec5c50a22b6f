// KelParser: the parser of the member declarations a developer types in the
// builder (a field's label, an enumeration tag, a function's signature, a
// class template's parameter list). It checks the text against a small
// C++-like grammar in the framework's own type vocabulary (FooRef,
// KelRef<Foo>, Array<Foo>, KelEnumT<E>, KelNum<T>), fills a scratch field or
// function element with what it found and shows every problem in a message
// box. Its callers compare the scratch element with the real one and change
// the real element themselves. A parser serves one text.
#pragma once

#include "classes/memberel.hpp"
#include "glue/builderglue.hpp"

#include <hookslot.hpp>
#include <object.hpp>
#include <paradesc.hpp>
#include <scanner.hpp>
#include <string.hpp>

#include <string>

class KelParser : public KelObject {
public:
    // The template kinds the type rules carry.
    enum TemplateKind : int {
        kelNoTemplate = 0,
        kelRefTemplate = 1,       // "KelRef", "Ref"
        kelArrayTemplate = 2,     // "KelArray", "KelPrimitiveArray", "Array", "array"
        kelEnumTemplate = 3,      // "KelEnumT"
        kelNumTemplate = 4,       // "KelNum"
        kelEnumArrayTemplate = 5, // "KelEnumT" inside an array
        kelNumArrayTemplate = 6,  // "KelNum" inside an array
    };

    KelParser();
    // The function element, the scanner's state, the default position and
    // the modes; the field element starts anew.
    KelParser(const KelParser& other);
    ~KelParser() override;
    KelParser& operator=(const KelParser& other);

    KEL_GET_SDO(KelParser)
    KEL_SET_EQUALTO(KelParser)

    // Each answers true when the text is accepted; a message may have been
    // shown all the same, for what the text keeps after a warning.
    bool validEnumTagSignature(const KelString& text);
    bool validFieldSignature(const KelString& text);
    bool validFunctionSignature(const KelString& text);
    bool validClassTemplateSignature(const KelString& text);

    KelFunctionEl& getFunction() { return fFunction; }
    KelFieldEl& getField() { return fField; }

    // The name check of template type parameters: the type property
    // object's class-name test, which sits in a layer above this one and
    // installs itself here. The default takes any identifier.
    using ClassNameCheck = bool (*)(const KelString& name, KelProjectElement::ProjectKind kind, KelString& message,
                                    bool showMessages, bool checkSql);
    static KelHookSlot<ClassNameCheck> fClassNameCheckFunc;

protected:
    // --- message boxes: the text, then the tokens read so far (`error`,
    // `warning`) or the tokens first to last between "<<<" and ">>>"
    // (`errorContext`), the range clipped to the text.
    void error(const KelString& message);
    void errorContext(const KelString& message, long first, long last);
    void warning(const KelString& message);

    KelScanner fScanner;

private:
    // How a declaration writes its indirection before the table maps it.
    enum PointerKind : int {
        kNoPointer = 0,
        kStar = 1,
        kAmpersand = 2,
        kRef = 3,
        kRefAmpersand = 4,
    };

    bool start(const KelString& text, KelMemberEl* current, bool fieldMode, bool tagMode, bool templateMode);

    // --- the grammar: 0 when the construct was read, -1 when it failed
    // (its message shown, unless the refusal is a silent one)
    int enumTagSignature();
    int fieldSignature();
    int staticSpecifier();
    int fieldDeclSpecifier();
    int fieldTypeSpecifier();
    int fieldArraySpec(bool& isArray);
    int fieldTypeName();
    int funcSignature();
    int accessSpecifier();
    int funcSpecifier();
    int declSpecifiers(KelParameterDescriptor& descriptor);
    int adjustForTemplateType(KelParameterDescriptor& descriptor, int kind);
    int declarator();
    int constQualifier();
    // `kind` comes in as the enclosing template's kind and goes out as the
    // type's.
    int typeSpecifier(std::string& type, int& pointer, int& kind, bool inTemplate, int outerPointer);
    static int templateKind(const std::string& name);
    int templateSpecifier(std::string& type, int& kind, int pointer);
    int pointerOperator(int& pointer);
    int signSpecifier(bool& signRead, bool& isUnsigned);
    int simpleIntType(std::string& type, bool isUnsigned);
    int simpleOtherType(std::string& type);
    int longType(std::string& type, int& pointer, bool signRead, bool isUnsigned);
    int funcName();
    int funcDeclarator();
    int funcArguments();
    int argDeclarationList();
    int argDeclaration();
    int checkFunctionArguments();
    int parameterDeclaration(KelParameterDescriptor& descriptor);
    int argName(std::string& name);
    int identifier(std::string& name);
    int initializer(std::string& value);
    int classTemplateParameterList();
    int templateParameter();
    int templateTypeParameter(KelParameterDescriptor& descriptor);
    int templateParameterDeclaration(KelParameterDescriptor& descriptor);
    int tokenIsNot(KelToken::category kind);

    // The parts of a type that fields and functions share: a keyword type
    // (true when the current token is one; `failed` when its rule refused
    // it), the word after a sign keyword, and a named type or template.
    bool keywordType(std::string& type, int& pointer, bool signRead, bool isUnsigned, bool& failed);
    void signedWordType(std::string& type, int& pointer, bool isUnsigned);
    int namedType(std::string& type, int& pointer, int& kind, bool inTemplate, int outerPointer);

    // --- the walk
    KelToken::category kind() const { return fScanner.peekToken().kind(); }
    std::string tokenText() const;
    bool tokenIs(KelToken::category kind, const char* text) const;
    void advance() { fScanner.skipToken(); }
    long at() const { return fScanner.currentTokenNumber(); }
    void around(const std::string& message, long before, long after);
    void endOfSignature();
    void setMember(const char* key, KelData value);
    void addArgument(KelParameterDescriptor& parameter);
    // A missing default after a defaulted parameter is told and kept.
    void checkDefault(const std::string& name, const std::string& value);

    KelFunctionEl fFunction;
    KelFieldEl fField;
    KelMemberEl* fCurrent { &fFunction };
    int fDefaultPosition { 0 };
    bool fTemplateMode { false };
    bool fFieldMode { false };
    bool fTagMode { false };
};
