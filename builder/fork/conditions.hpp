// The conditions of members ("Disable When", "Hide When") as the builder
// stores them: an object-view mapper from the class to the interactor
// whose one child is an expression over the class's fields, calling the
// interactor's setDisable or setHide. The fork generator links only the
// core, so the postfix form and the operands are written beside the text.
#pragma once

#include "toolviews.hpp"

#include <cstdlib>
#include <string>
#include <vector>

namespace kel::builderfork {

namespace conditionview {

using toolview::atom;

// An operand of a condition: a field along its path (the last link names
// it), a function called there, or a long constant.
struct Operand {
    const char* path;
    const char* type;
    const char* declarator;
    bool isConstant { false };
    bool isFunction { false };
};

inline Operand constant(const char* digits)
{
    return { digits, "long", nullptr, true };
}

inline KelTable* operandTable(const Operand& operand)
{
    auto* element = new KelTable(4, false, false);
    element->set(KelAtom("Type Name"), atom(operand.isConstant   ? "KelDataElement"
                                            : operand.isFunction ? "KelFunctionElement"
                                                                 : "KelFieldElement"));
    const std::string path = operand.path;
    std::vector<std::string> parts;
    for (std::size_t at = 0, dot; at <= path.size(); at = dot + 1) {
        dot = path.find('.', at);
        if (dot == std::string::npos)
            dot = path.size();
        parts.push_back(path.substr(at, dot - at));
    }
    element->set(KelAtom("TypeElement Name"), KelData(KelAtom(parts.back().c_str())));
    element->set(KelAtom("TypeElement Type"), atom(operand.type));
    if (operand.declarator)
        element->set(KelAtom("TypeElement Declarator"), atom(operand.declarator));
    if (parts.size() > 1) {
        auto* stored = new KelTypedSeq(kelAtomType, 4, true);
        for (const std::string& link : parts)
            stored->pushValue(KelData(KelAtom(link.c_str())));
        element->set(KelAtom("Object Path"), KelData(stored));
    }
    // A named literal (false, true) keeps no number, as the parser writes it.
    const char first = operand.path[0];
    if (operand.isConstant && (first == '-' || (first >= '0' && first <= '9')))
        element->set(KelAtom("Value"), KelData(std::strtol(operand.path, nullptr, 10)));
    return element;
}

inline KelTable* operandList(const std::vector<Operand>& operands)
{
    auto* list = new KelTable(4, false, false);
    list->set(KelAtom("Type Name"), atom("KelTypeElementList"));
    auto* children = new KelTypedSeq(kelTableType, 4, true);
    for (const Operand& operand : operands)
        children->pushValue(KelData(operandTable(operand)));
    list->set(KelAtom("TypeElementList Children"), KelData(children));
    return list;
}

// The table under `key` ("Disable When" or "Hide When") of a member of
// `className` (a function's or a field's entry): the view bound to the
// member is disabled (hidden) while
// `infix` is true. `postfix` is the same expression in postfix order, each
// operand written as its index among `operands`.
inline void condition(KelTable& member, const char* key, const char* className, const char* infix,
                      const char* postfix, const std::vector<Operand>& operands)
{
    const bool hides = std::string(key) == "Hide When";
    auto* request = new KelTable(4, false, false);
    request->set(KelAtom("Type Name"), atom("KelFunctionElement"));
    request->set(KelAtom("TypeElement Name"), atom(hides ? "setHide" : "setDisable"));
    request->set(KelAtom("TypeElement Type"), atom("KelFunction"));
    request->set(KelAtom("TypeElement Declarator"), atom("KelInteractor"));
    auto* expression = new KelTable(4, false, false);
    expression->set(KelAtom("Type Name"), atom("KelExpressionMapper"));
    expression->set(KelAtom("LeftSide"), KelData(request));
    expression->set(KelAtom("RightSide"), KelData(operandList(operands)));
    expression->set(KelAtom("Expression Elements"), KelData(operandList(operands)));
    expression->set(KelAtom("Postfix Expression"), KelData(KelString(postfix)));
    expression->set(KelAtom("Infix Expression"), KelData(KelString(infix)));
    auto* children = new KelTypedSeq(kelTableType, 1, true);
    children->pushValue(KelData(expression));
    auto* mapper = new KelTable(4, false, false);
    mapper->set(KelAtom("Type Name"), atom("KelObjectViewMapper"));
    mapper->set(KelAtom("kelInitType"), KelData(2L));
    mapper->set(KelAtom("Left Side Type Name"), atom("KelInteractor"));
    mapper->set(KelAtom("Right Side Type Name"), atom(className));
    mapper->set(KelAtom("KelMapChildren"), KelData(children));
    member.getOrCreate(KelAtom("Property List"))->set(KelAtom(key), KelData(mapper));
}

} // namespace conditionview

} // namespace kel::builderfork
