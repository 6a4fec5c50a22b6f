// Small text helpers shared by the writers of class declarations,
// implementations and member lines.
#pragma once

#include "classes/classel.hpp"
#include "project/projdata.hpp"

#include <kelapp.hpp>
#include <sigdesc.hpp>
#include <string.hpp>

#include <cctype>
#include <string>

namespace kel::classtext {

inline std::string str(const KelString& value)
{
    const char* chars = value;
    return chars ? chars : "";
}

inline std::string str(const KelAtom& value)
{
    return value == KEL_NIL_ATOM ? std::string() : std::string(value.str());
}

// The same text with every character but an ASCII letter or digit made
// "_", so that it can form part of a macro or function name.
inline std::string identifierForm(const std::string& name)
{
    std::string out = name;
    for (char& c : out) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(c >= '0' && c <= '9'))
            c = '_';
    }
    return out;
}

inline std::string upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Lets the application handle its pending window messages for a while, so
// that a long generation keeps the window alive.
inline void pumpMessages(unsigned long milliseconds)
{
    if (KEL* application = KEL::KELp())
        application->eatMessages(milliseconds);
}

// A superclass stored as "#Name" stands for Name in C++ text.
inline std::string withoutHash(const std::string& name)
{
    return !name.empty() && name[0] == '#' ? name.substr(1) : name;
}

inline std::string defName()
{
    return str(KelProjectData::getProjectDefName());
}

// A class template's parameters as one text, "class T, int n = 2" with
// defaults; empty for any other class.
inline std::string templateParameters(KelClassEl& cls, bool withDefaults)
{
    KelSignatureDescriptor* signature = cls.isClassTemplate() ? cls.getTemplateSignature() : nullptr;
    if (!signature)
        return std::string();
    KelString out;
    signature->getFunctionSignature(out, KEL_NIL_ATOM, KelString(""), KEL_NIL_ATOM, withDefaults);
    return str(out);
}

// A class template's arguments as its members' definitions name the class:
// "<T, n>", the parameters' names alone (a parameter's type or default there
// is no C++); empty for any other class.
inline std::string templateArguments(KelClassEl& cls)
{
    KelSignatureDescriptor* signature = cls.isClassTemplate() ? cls.getTemplateSignature() : nullptr;
    if (!signature)
        return std::string();
    std::string names;
    for (long i = 0; i < signature->length(); ++i) {
        if (i > 0)
            names += ", ";
        names += (*signature)[i].getName().str();
    }
    return "<" + names + ">";
}

} // namespace kel::classtext
