// The mangled form of parameter types that class tables store in a function's
// "signature": one indirection code and one type code per parameter, class,
// enumeration and template names spelled out. The meta-object's static
// mangling operations are these; the signature descriptors build whole
// signatures from them.
#pragma once

#include "atom.hpp"
#include "paradesc.hpp"
#include "string.hpp"

#include <vector>

// Appends the indirection code and the encoded type name. Never fails: a name
// that is no known type is written as a class.
void kelMangleParameterType(KelIndirectionType indirection, const char* typeName, KelString& out);

// Decodes the parameter at text and moves text behind it. On failure (no
// indirection code, no type code, an empty name, a name without its end, a
// template argument list without its ">", templates nested more than 32 deep,
// a name longer than a string holds) answers false and leaves text, typeName
// and indirection as they were; it never throws.
bool kelDemangleParameterType(const char*& text, KelAtom& typeName, KelIndirectionType& indirection);

// Every type of a mangled signature, the result first. False, after the types
// read so far, when the text cannot be decoded to its end.
bool kelDemangleSignatureTypes(const char* signature, std::vector<KelAtom>& types);

// Turns a primitive class name of today ("KelNum<int>", "bool") into the name
// of the earlier generation ("KelInt", "KelBoolean"); other texts stay.
void kelTransformNewPrimitiveToOldPrimitive(KelString& name);
