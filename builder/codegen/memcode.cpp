// The C++ generator's text for one member of the current class: its
// declaration, its initialiser or definition, its entry in the field and
// function tables, the classes it needs declared first, and the invokers
// through which the function tables call members.
#include "codegen/objcodegen.hpp"

#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "codegen/classtext.hpp"

#include <metaobj.hpp>
#include <table.hpp>

#include <ostream>
#include <string>

using namespace kel::classtext;

namespace {

// The text comes back through an out parameter, and withName decides whether the parameter's name
// follows its type. The callers below pass false, because casts, table entries and member pointer
// types need the bare type.
std::string parameterText(KelParameterDescriptor& parameter, bool withName)
{
    KelString out;
    parameter.getParameterString(out, withName, false);
    return str(out);
}

// This text is both the key into the invoker table and the middle of an invoker's function name.
// genFunctionOffsetStructureInitializer and genInvoker both go through it, so the table entry and
// the emitted function agree on the name.
std::string mangled(KelSignatureDescriptor& signature)
{
    KelString out;
    signature.getMangledSignature(out);
    return str(out);
}

// The class a member's type stands for, when it needs declaring before the
// class: a class with a meta-object of its own, neither primitive nor the
// root class. A reference type stands for the class it refers to.
KelMetaObject* prerequisiteClass(const KelAtom& type)
{
    if (type == KEL_NIL_ATOM)
        return nullptr;
    const std::string name = str(type);
    KelMetaObject* meta = KelMetaObject::getMetaObject(type, false);
    // The suffix is cut only when no class has the full name, so a class that is really called
    // "...Ref" stands for itself. "FooRef" becomes "Foo"; the length test keeps a bare "Ref" from
    // turning into an empty name.
    if (!meta && name.size() > 3 && name.compare(name.size() - 3, 3, "Ref") == 0)
        meta = KelMetaObject::getMetaObject(KelAtom(name.substr(0, name.size() - 3).c_str()), false);
    if (!meta || !meta->isClass() || meta->isPrimitive() || meta->isEnumeration())
        return nullptr;
    if (str(meta->className()) == "KelObject")
        return nullptr;
    return meta;
}

// Use through a pointer or array records the class in references, with its superclass name as the
// value. Other use records it in forwards, with its own name. The tables are checked separately,
// so one class can end up in both. A type without a prerequisite class adds nothing.
void applyPrerequisiteRule(const KelAtom& type, bool pointerOrArray, KelTable& references, KelTable& forwards)
{
    KelMetaObject* meta = prerequisiteClass(type);
    if (!meta)
        return;
    // The key is the class's own name and not the text of the type, so "FooRef" and "Foo" share
    // one entry.
    const KelAtom name = meta->className();
    if (pointerOrArray) {
        if (!references.entryExists(name))
            references.set(name, KelData(meta->getSuperClassName()));
    } else if (!forwards.entryExists(name)) {
        forwards.set(name, KelData(name));
    }
}

} // namespace

// False means that there is no current field or that its declarator is empty.
bool KelObjectCodeGenAdp::getFieldTypeDeclarator(KelString& declarator)
{
    if (!fFieldEl)
        return false;
    declarator = fFieldEl->getFieldTypeDeclarator();
    return !str(declarator).empty();
}

bool KelObjectCodeGenAdp::genFieldDecl(std::ostream& out)
{
    if (!fFieldEl)
        return false;
    KelString declarator;
    getFieldTypeDeclarator(declarator);
    out << str(fIndentUnit) << str(fFieldEl->getMemberAccessString()) << ' ';
    if (fFieldEl->fieldIsStatic())
        out << "static " << defName() << "_STATIC_DATA ";
    out << str(declarator) << ' ' << str(fFieldEl->elementName()) << ";\n";
    return true;
}

void KelObjectCodeGenAdp::genFieldImpl(std::ostream& out, InitializerLocation where)
{
    // The comparison pairs each kind of field with its own places: a static field writes only its
    // definition outside the class, and any other field writes only constructor initialisers and
    // the assignment line.
    if (!fFieldEl || fFieldEl->fieldIsStatic() != (where == kelStaticFieldDefinition))
        return;
    const std::string name = str(fFieldEl->elementName());
    const std::string unit = str(fIndentUnit);
    switch (where) {
    // The text starts with a comma, so something must already stand in the initialiser list before
    // the first field is written. The empty parentheses value-initialise the field, so numbers and
    // pointers start at zero.
    case kelDefaultCtorInitializer: out << ",\n" << unit << name << "()"; break;
    case kelCopyCtorInitializer: out << ",\n" << unit << name << "(src." << name << ")"; break;
    case kelOperatorEqBody: out << '\n' << unit << unit << name << " = src." << name << ';'; break;
    // A static int fCount of class Foo gives the defName() prefix followed by "_DATADEF int
    // Foo::fCount;" on a line of its own.
    case kelStaticFieldDefinition: {
        KelString declarator;
        getFieldTypeDeclarator(declarator);
        out << '\n'
            << defName() << "_DATADEF " << str(declarator) << ' ' << str(fClassEl->elementName())
            << "::" << name << ';';
        break;
    }
    }
}

void KelObjectCodeGenAdp::genAdditionalFieldImpls(std::ostream&, InitializerLocation) { }

void KelObjectCodeGenAdp::genFieldOffsetStructureMember(std::ostream& out, long position)
{
    if (!fFieldEl)
        return;
    KelString declarator;
    getFieldTypeDeclarator(declarator);
    // A static field has an ordinary address and no offset inside an object, so it gets a macro of
    // its own. The position is printed exactly as the caller counted it.
    out << (fFieldEl->fieldIsStatic() ? "KEL_FIOFT_SV(" : "KEL_FIOFT_V(") << str(fClassEl->elementName()) << ','
        << str(declarator) << ',' << position << ")\n";
}

void KelObjectCodeGenAdp::genFieldOffsetStructureInitializer(std::ostream& out)
{
    if (fFieldEl)
        out << "KEL_FIOFT_E(" << str(fClassEl->elementName()) << ',' << str(fFieldEl->elementName()) << ")\n";
}

void KelObjectCodeGenAdp::genFieldPrerequisites(std::ostream&, KelTable& references, KelTable& forwards)
{
    if (fFieldEl)
        applyPrerequisiteRule(fFieldEl->fieldTypeName(), fFieldEl->fieldIsPointer() || fFieldEl->fieldIsArray(),
                              references, forwards);
}

void KelObjectCodeGenAdp::genFunctionDecl(std::ostream& out)
{
    if (!fFunctionEl)
        return;
    out << str(fIndentUnit) << str(fFunctionEl->getMemberAccessString()) << ' ';
    // Only virtual and static have a keyword; any other linkage prints nothing here.
    if (fFunctionEl->linkage() == KelFunctionEl::kelVirtualLinkage)
        out << "virtual ";
    else if (fFunctionEl->linkage() == KelFunctionEl::kelStaticLinkage)
        out << "static ";
    KelString declaration;
    fFunctionEl->signature().getFunctionSignature(declaration, fFunctionEl->elementName(), KelString(""),
                                                  KEL_NIL_ATOM, true);
    out << str(declaration) << ";\n";
}

// With "int a = f(1,2), int b = 3)" the first pass starts at the first "=", goes to depth 1 at
// "(", skips the inner comma, returns to depth 0 at ")" and stops at the next comma. The second
// pass stops at the final ")". The result is "int a , int b )": the space before each "=" stays.
void KelObjectCodeGenAdp::removeDefaultParameters(KelString& text)
{
    std::string s = str(text);
    // The cut stops at the "," or ")" that ends the parameter, so commas
    // and parentheses inside the default value or a quoted text go with it.
    for (std::size_t equals; (equals = s.find('=')) != std::string::npos;) {
        int depth = 0;
        char quote = 0;
        std::size_t end = equals + 1;
        for (; end < s.size(); ++end) {
            const char c = s[end];
            if (quote) {
                // The character after a backslash is skipped, so an escaped quote does not end the
                // quoted text. This can push end one past the length when the text stops at a
                // backslash, hence the std::min in the erase below.
                if (c == '\\')
                    ++end;
                else if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '(' || c == '<' || c == '[' || c == '{') {
                ++depth;
            } else if ((c == ')' || c == '>' || c == ']' || c == '}') && depth > 0) {
                --depth;
            } else if (depth == 0 && (c == ',' || c == ')')) {
                break;
            }
        }
        s.erase(equals, std::min(end, s.size()) - equals);
    }
    text = KelString(s.c_str());
}

void KelObjectCodeGenAdp::genFunctionImplBody(std::ostream&) { }

void KelObjectCodeGenAdp::genFunctionImpl(std::ostream& out)
{
    if (!fFunctionEl)
        return;
    // An inherited function is defined under the class it belongs to; only a function without a
    // parent falls back to the current class.
    KelClassEl* owner = fFunctionEl->parent() ? fFunctionEl->parent() : fClassEl;
    std::string qualifier = str(owner->elementName());
    if (owner->isClassTemplate())
        qualifier += templateArguments(*owner);
    KelString head;
    fFunctionEl->signature().getFunctionSignature(head, fFunctionEl->elementName(), KelString(""),
                                                  KelAtom(qualifier.c_str()), false);
    // The two signature writers take no class argument, so fClassEl points at the owner while they
    // run. It is put back before the body is written, and genFunctionImplBody therefore sees the
    // generator's current class again.
    KelClassEl* current = fClassEl;
    fClassEl = owner;
    genClassTemplateSignature(out, false);
    genTemplateClassSignature(out);
    fClassEl = current;
    out << str(head) << "\n{\n";
    genFunctionImplBody(out);
    out << "}\n";
}

// For "long at(int) const" in class Foo at position 3 the line reads "KEL_FNOFT_V(Foo,long,(int)
// const,3)". The const must be part of it, since it belongs to the member pointer's type.
void KelObjectCodeGenAdp::genFunctionOffsetStructureMember(std::ostream& out, long position)
{
    if (!fFunctionEl)
        return;
    KelSignatureDescriptor& signature = fFunctionEl->signature();
    out << (fFunctionEl->linkage() == KelFunctionEl::kelStaticLinkage ? "KEL_FNOFT_SV(" : "KEL_FNOFT_V(")
        << str(fClassEl->elementName()) << ',' << parameterText(signature.getReturnType(), false) << ",(";
    for (long i = 0; i < signature.length(); ++i)
        out << (i > 0 ? ", " : "") << parameterText(signature[i], false);
    out << ')' << (signature.isConst() ? " const" : "") << ',' << position << ")\n";
}

void KelObjectCodeGenAdp::genFunctionOffsetStructureInitializer(std::ostream& out, KelTable& invokers)
{
    if (!fFunctionEl)
        return;
    const std::string name = mangled(fFunctionEl->signature());
    const KelAtom key(name.c_str());
    std::string invoker;
    if (invokers.entryExists(key)) {
        KelData& value = invokers.get(key);
        KelAtom atom;
        // The table may hold the invoker's name as an atom or as a string; both are brought to
        // plain text.
        invoker = value.getType() == kelAtomType ? str(value.getAtom(atom)) : str(KelString(value));
    }
    // A missing entry and an empty name both mean the "prim" invoker, the same suffix genInvoker
    // writes for an empty name. The two must stay in step or the table would name a function that
    // is not emitted.
    if (invoker.empty())
        invoker = "prim";
    out << "KEL_FNOFT_E(" << str(fClassEl->elementName()) << ',' << str(fFunctionEl->elementName()) << ",KEL_"
        << identifierForm(name) << '_' << invoker << ")\n";
}

void KelObjectCodeGenAdp::genFunctionPrerequisites(std::ostream&, KelTable& references, KelTable& forwards)
{
    if (!fFunctionEl)
        return;
    KelSignatureDescriptor& signature = fFunctionEl->signature();
    KelParameterDescriptor& result = signature.getReturnType();
    // Only the return type's pointer flag is consulted. Parameter classes are passed on with
    // false, so they go to forwards whatever their indirection.
    applyPrerequisiteRule(result.getType(), result.getIsPointer(), references, forwards);
    for (long i = 0; i < signature.length(); ++i)
        applyPrerequisiteRule(signature[i].getType(), false, references, forwards);
}

void KelObjectCodeGenAdp::genArrayDefine(std::ostream&) { }

void KelObjectCodeGenAdp::genRefDefine(std::ostream& out, const KelAtom& className, const KelAtom& secondName)
{
    // The class being declared is the generator's own element, which may
    // not be in the project's lists yet.
    KelRef<KelClassEl> found;
    KelClassEl* cls = fClassEl;
    if (!cls || cls->elementName() != className) {
        // found holds the counted reference for the rest of the method, because cls is only a
        // plain pointer to the same element.
        found = KelClassEl::getClassEl(className);
        cls = found;
    }
    KelMetaObject* meta = cls ? cls->getMetaObject() : KelMetaObject::getMetaObject(className, false);
    // An enumeration or primitive gets no reference type. With a class element its own flags
    // decide, even if it has no meta-object yet; without one, a registered meta-object is
    // required.
    if (cls ? (cls->isEnumeration() || cls->isPrimitiveClass()) : (!meta || meta->isEnumeration() || meta->isPrimitive()))
        return;
    const std::string name = str(className);
    std::string declaration = name;
    std::string type = name;
    if (cls && cls->isClassTemplate()) {
        const std::string parameters = templateParameters(*cls, false);
        declaration = "template <" + parameters + "> class " + name;
        type = name + templateArguments(*cls);
    } else if (cls && cls->isTemplateClass()) {
        declaration = "template <> class " + name;
    }
    const char* module = meta ? meta->moduleName() : nullptr;
    // A class without a module name is declared under the generator's own defName().
    const std::string moduleName = module ? module : defName();
    const std::string ref = identifierForm(name) + "Ref";
    // The #undef lets the macro be defined again without a clash. The space before the last ">"
    // keeps a template class such as List<T> from ending in ">>", which older compilers read as a
    // shift.
    out << "KEL_DECLARE_REF(" << declaration << ',' << withoutHash(str(secondName)) << ',' << moduleName << ")\n"
        << "#undef " << ref << '\n'
        << "#define " << ref << " KelRef<" << type << " >\n";
}

void KelObjectCodeGenAdp::genInvoker(KelSignatureDescriptor& signature, std::ostream& out, bool local,
                                     const KelString* name)
{
    std::string head = "void KEL_" + identifierForm(mangled(signature));
    // A null name leaves the function without a suffix, while an empty one gives "_prim".
    if (name)
        head += str(*name).empty() ? "_prim" : "_" + str(*name);
    // Without local only the extern declaration is written, under the same head as the definition,
    // so both forms must be called with the same name.
    if (!local) {
        out << "extern " << head << "(KelObject&,KelProbeMemberPointer&,KelParameterList&);\n";
        return;
    }
    KelParameterDescriptor& result = signature.getReturnType();
    const std::string resultType = parameterText(result, false);
    const bool returnsValue = resultType != "void" && !resultType.empty();
    out << head << "(KelObject& object,KelProbeMemberPointer& funcOffset,KelParameterList& parameterList)\n{\n";
    out << "  " << resultType << " (KelProbeObject::*func)(";
    for (long i = 0; i < signature.length(); ++i)
        out << (i > 0 ? "," : "") << parameterText(signature[i], false);
    out << (signature.isConst() ? ") const;\n" : ");\n");
    // The table keeps member pointers in one common type. The emitted line lays the stored one
    // over a pointer that has the member's real signature, so that the call below passes and
    // returns the right types.
    out << "  *(KelProbeMemberPointer*)&func = funcOffset;\n";
    // "f(void)" declares no parameter: nothing to take from the list.
    long count = signature.length();
    if (count == 1 && !signature[0].getIsPointer() && !signature[0].getIsReference()
        && str(signature[0].getType()) == "void")
        count = 0;
    for (long i = 0; i < count; ++i) {
        KelParameterDescriptor& parameter = signature[i];
        const std::string type = str(parameter.getType());
        const std::string index = std::to_string(i);
        // The list holds values: an object parameter is taken through the
        // runtime's argument rules, which check the value's class and make
        // the object a string or number value stands for.
        if (parameter.getIsPointer() || parameter.getIsReference()) {
            const std::string text = parameterText(parameter, false);
            const std::string rule = "KelArgument<" + text + " >";
            out << "  " << text << " param" << i << " = " << rule << "::pass(" << rule << "::fetch(parameterList, "
                << index << "));\n";
        } else {
            // A value parameter is read by a plain cast: a second parameter of type int gives "int
            // param1 = (int)*parameterList.elementAt(1);".
            out << "  " << type << " param" << i << " = (" << type << ")*parameterList.elementAt(" << index << ");\n";
        }
    }
    std::string call = "(object.*func)(";
    for (long i = 0; i < count; ++i)
        call += (i > 0 ? "," : "") + std::string("param") + std::to_string(i);
    call += ")";
    // A result is wrapped in a KelData and handed back through the parameter list. A void or empty
    // result type makes a bare call, since there would be nothing to wrap.
    if (returnsValue)
        out << "  parameterList.setReturnValue(KelData((" << resultType << ")" << call << "), 0);\n";
    else
        out << "  " << call << ";\n";
    out << "}\n";
}
