// KelExpressionMapper: the mapper whose one side is an expression over the
// members of an object and whose other side (a number, a signal or a
// function such as an interactor's setDisable) receives the expression's
// value. It keeps the expression as the parser wrote it: the postfix text
// and the element list that names every operand. Whenever an operand
// changes it evaluates the postfix text on a stack of operands and computed
// values and writes the value into the target side. Stored postfix texts are input:
// an operand index outside the list or an operator without its operands
// answers void, and nothing is written.
#pragma once

#include <kelref.hpp>
#include <mapel.hpp>
#include <scanner.hpp>
#include <seq.hpp>
#include <string.hpp>
#include <typeells.hpp>

#include <memory>
#include <vector>

class KelMetaObject;

class KelExpressionMapper : public KelMapElement {
public:
    KelExpressionMapper();
    // The mapper base only: a copy has no expression until its
    // setProperties runs.
    KelExpressionMapper(const KelExpressionMapper& other);
    ~KelExpressionMapper() override;
    KelExpressionMapper& operator=(const KelExpressionMapper& other);

    KEL_GET_SDO(KelExpressionMapper)
    KEL_SET_EQUALTO(KelExpressionMapper)

    using KelMapElement::setProperties;
    using KelMapElement::validate;
    using KelMapElement::getCandidateList;
    // Stored form: the base's and the expression's keys. Sheet form: the
    // base's without "Initialization Type", and "Expression", a property
    // object over the expression's class.
    KelTable& getProperties(bool sheet) override;
    // "Expression Table", "Expression Elements", "Postfix Expression" and
    // "Infix Expression"; no direction keys.
    void getTableProperties(KelTable* table) override;
    void setProperties(KelTable& table, KelFunctionDescriptor* descriptor, bool sheet) override;
    // The operand list is bound and probed on the side the expression
    // reads; the target side is only bound.
    void insertLeftHandSide(KelProbeObject* object) override;
    void insertRightHandSide(KelProbeObject* object) override;
    void removeLeftHandSide(KelProbeObject* object) override;
    void removeRightHandSide(KelProbeObject* object) override;
    // A numeric side or an object; a numeric (or signal) side with an
    // object.
    bool validate(KelTypeElement* element) override;
    bool validate(KelTypeElement* left, KelTypeElement* right) override;
    // A non-numeric element is offered an integer "result".
    void getCandidateList(KelTypeElement* element, KelTypedSeq& list) override;
    KelString getPrintName() override;
    // Evaluates the expression (the data is not used) and writes the value
    // into `to`; a true value fires a signal target instead.
    void valueChanged(KelData& data, KelProbeObject* source, KelTypeElement* from, KelTypeElement* to) override;
    // The numeric or signal side is the target.
    void computeMapType() override;

    KelString fPostfixExpr;
    KelString fInfixExpr;
    KelString fInvalidText;
    // Owned; replacing it deletes the old one.
    KelTable* fExpressionTable { nullptr };
    KelRef<KelTypeElementList> fElements;
    // Published; an evaluation keeps a stack of its own (Operand).
    KelTypedSeq fEvalStack { kelObjectType, 8, true };

private:
    // One entry of an evaluation's stack: an element of the operand list,
    // read when an operator takes it, or a value computed on the way.
    struct Operand {
        KelTypeElement* element { nullptr };
        KelData value;
        KelData read() const;
        // The holder an element names, for a call's argument by reference.
        KelData read(KelProbeObject*& source) const;
    };

    KelData evaluate(KelTypeElement* elements);
    KelData evaluateUnary(KelData& value, KelToken::category op);
    KelData evaluateBinary(KelData& left, KelData& right, KelToken::category op);
    KelData invokeFunction(KelScanner& scanner, std::vector<Operand>& stack);

    void setExpressionTable(KelTable* table);

    // Whether this mapper holds a probe on the list for either side.
    bool fLeftListProbed { false };
    bool fRightListProbed { false };
    // Set by invokeFunction for a call the stack cannot serve.
    bool fMalformed { false };

    // One token of the postfix text as evaluate reads it.
    struct PostfixItem {
        KelToken::category kind { KelToken::UNDEFINED };
        KelToken::category converted { KelToken::UNDEFINED };
        // An operand's index; -1 for none.
        long index { -1 };
    };
    static PostfixItem itemOf(KelToken::category kind, const std::string& text);
    // Reads fPostfixExpr into fItems unless it was read already; false for
    // a text that does not scan or that holds a call.
    bool readItems();
    std::shared_ptr<const std::vector<PostfixItem>> fItems;
    KelString fItemsText;
    bool fItemsRead { false };
};

// The sheet's "Expression" is a property object (exprprop.hpp) that builds
// expression mappers of its own, so it stands above this mapper: the
// mapper makes it and reads it back only through these two, which are
// defined with it (exprprop.cpp).
// A new property object over the class (may be null), starting from a
// stored object-view mapper table (may be null) and keeping a rejected
// text in pendingText.
KelProbeObject* kelNewExpressionPropertyObject(KelMetaObject* meta, KelTable* table, KelString* pendingText);
// What an expression property object accepted goes into the mapper: its
// texts and operand list, and into `table` a new stored object-view mapper
// table. When it holds no mapper only `table` is set, to null. False, with
// nothing set, for an object that is no expression property object.
bool kelTakeExpressionPropertyObject(KelProbeObject* object, KelExpressionMapper& mapper, KelTable*& table);
