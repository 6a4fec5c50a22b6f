// The C++ generator's implementation text of the current class: the
// definitions written once while the class or member is new (static fields,
// constructors, destructor, assignment, function stubs) and the function
// and field tables, written on every generation.
#include "codegen/objcodegen.hpp"

#include "classes/classel.hpp"
#include "classes/memberel.hpp"
#include "codegen/classtext.hpp"

#include <table.hpp>

#include <ostream>
#include <string>

using namespace kel::classtext;

void KelObjectCodeGenAdp::genClassStaticFieldImpls(std::ostream& out)
{
    bool any = false;
    KelArray<KelFieldEl>& fields = fClassEl->fFields;
    for (long i = 0; i < fields.length(); ++i) {
        fFieldEl = fields[i];
        if (fFieldEl->fieldIsStatic() && (fFieldEl->isNew() || fClassEl->isNew())) {
            genFieldImpl(out, kelStaticFieldDefinition);
            any = true;
        }
    }
    if (any)
        out << '\n';
}

void KelObjectCodeGenAdp::genClassCtorAndDtorImpls(std::ostream& out)
{
    genClassDefaultCtorImpl(out);
    out << '\n';
    genClassCopyCtorImpl(out);
    out << '\n';
    genClassDtorImpl(out);
    out << '\n';
}

void KelObjectCodeGenAdp::genClassDefaultCtorImpl(std::ostream& out)
{
    const std::string name = str(fClassEl->elementName());
    genClassTemplateSignature(out, false);
    genTemplateClassSignature(out);
    out << name << templateArguments(*fClassEl) << "::" << name << "() : " << withoutHash(str(fClassEl->superClass()))
        << "()";
    KelArray<KelFieldEl>& fields = fClassEl->fFields;
    for (long i = 0; i < fields.length(); ++i) {
        fFieldEl = fields[i];
        genFieldImpl(out, kelDefaultCtorInitializer);
    }
    genAdditionalFieldImpls(out, kelDefaultCtorInitializer);
    out << "\n{\n";
    genClassCtorImplBody(out);
    out << "}\n";
}

void KelObjectCodeGenAdp::genClassCtorImplBody(std::ostream& out)
{
    out << str(fIndentUnit) << "CONNECT_" << identifierForm(str(fClassEl->elementName())) << "();\n";
}

void KelObjectCodeGenAdp::genClassCopyCtorImpl(std::ostream& out)
{
    const std::string name = str(fClassEl->elementName());
    const std::string targs = templateArguments(*fClassEl);
    genClassTemplateSignature(out, false);
    genTemplateClassSignature(out);
    out << name << targs << "::" << name << "(const " << name << targs
        << "& src) : " << withoutHash(str(fClassEl->superClass())) << "(src)";
    KelArray<KelFieldEl>& fields = fClassEl->fFields;
    for (long i = 0; i < fields.length(); ++i) {
        fFieldEl = fields[i];
        genFieldImpl(out, kelCopyCtorInitializer);
    }
    genAdditionalFieldImpls(out, kelCopyCtorInitializer);
    out << "\n{\n";
    genClassCopyCtorImplBody(out);
    out << "}\n";
}

void KelObjectCodeGenAdp::genClassCopyCtorImplBody(std::ostream& out)
{
    out << str(fIndentUnit) << "COPY_" << identifierForm(str(fClassEl->elementName())) << "(src);\n";
}

void KelObjectCodeGenAdp::genClassDtorImpl(std::ostream& out)
{
    const std::string name = str(fClassEl->elementName());
    genClassTemplateSignature(out, false);
    genTemplateClassSignature(out);
    out << name << templateArguments(*fClassEl) << "::~" << name << "()\n{\n";
    genClassDtorImplBody(out);
    out << "}\n";
}

void KelObjectCodeGenAdp::genClassDtorImplBody(std::ostream& out)
{
    out << str(fIndentUnit) << "DISCONNECT_" << identifierForm(str(fClassEl->elementName())) << "();\n";
}

void KelObjectCodeGenAdp::genClassOperatorEqImpls(std::ostream& out)
{
    const std::string name = str(fClassEl->elementName());
    const std::string targs = templateArguments(*fClassEl);
    const std::string unit = str(fIndentUnit);
    genClassTemplateSignature(out, false);
    genTemplateClassSignature(out);
    out << name << targs << "& " << name << targs << "::operator =(const " << name << targs << "& src)\n"
        << "{\n"
        << unit << "KEL_PROBE_LOCK(*this);\n"
        << unit << "if (this != &src)\n"
        << unit << "{\n"
        << unit << unit << withoutHash(str(fClassEl->superClass())) << "::operator=(src);";
    genClassOperatorEqImplIfBlock(out);
    out << '\n' << unit << "}\n" << unit << "return *this;\n}\n\n";
}

void KelObjectCodeGenAdp::genClassOperatorEqImplIfBlock(std::ostream& out)
{
    KelArray<KelFieldEl>& fields = fClassEl->fFields;
    for (long i = 0; i < fields.length(); ++i) {
        fFieldEl = fields[i];
        if (!fFieldEl->fieldIsStatic())
            genFieldImpl(out, kelOperatorEqBody);
    }
    genAdditionalFieldImpls(out, kelOperatorEqBody);
    const std::string unit = str(fIndentUnit);
    out << '\n' << unit << unit << "EQUAL_" << identifierForm(str(fClassEl->elementName())) << "(src);";
}

void KelObjectCodeGenAdp::genClassFunctionImpls(std::ostream& out)
{
    KelArray<KelFunctionEl>& functions = fClassEl->fFunctions;
    for (long i = 0; i < functions.length(); ++i) {
        fFunctionEl = functions[i];
        if ((fFunctionEl->isNew() || fClassEl->isNew()) && doGenFunctionImpl() == kelGenInClassSource) {
            genFunctionImpl(out);
            out << '\n';
        }
    }
}

void KelObjectCodeGenAdp::genClassBindingInfo(std::ostream& out, KelTable& invokers)
{
    genClassFunctionDispatchTable(out, invokers);
    genClassFieldOffsetTable(out);
}

void KelObjectCodeGenAdp::genClassFunctionDispatchTable(std::ostream& out, KelTable& invokers)
{
    const std::string name = str(fClassEl->elementName());
    const long count = fClassEl->fFunctions.length();
    out << "KEL_FNOFT_H(" << name << ")\n";
    genClassFunctionOffsetStructure(out);
    out << "KEL_FNOFT_T(" << name << ")\n";
    genClassFunctionOffsetStructureInitializers(out, invokers);
    out << "KEL_FNOFT_ET(" << name << ")\n";
    out << "KEL_FNOPT_H(" << name << ',' << str(fClassEl->superClass()) << ',' << count << ")\n";
    for (long i = 0; i < count; ++i)
        out << "KEL_FNOPT_E(" << name << ',' << i << ")\n";
    out << "KEL_FNOPT_T(" << name << ")\n";
}

void KelObjectCodeGenAdp::genClassFunctionOffsetStructure(std::ostream& out)
{
    KelArray<KelFunctionEl>& functions = fClassEl->fFunctions;
    for (long i = 0; i < functions.length(); ++i) {
        fFunctionEl = functions[i];
        genFunctionOffsetStructureMember(out, i);
    }
}

void KelObjectCodeGenAdp::genClassFunctionOffsetStructureInitializers(std::ostream& out, KelTable& invokers)
{
    KelArray<KelFunctionEl>& functions = fClassEl->fFunctions;
    for (long i = 0; i < functions.length(); ++i) {
        fFunctionEl = functions[i];
        genFunctionOffsetStructureInitializer(out, invokers);
    }
}

void KelObjectCodeGenAdp::genClassFieldOffsetTable(std::ostream& out)
{
    const std::string name = str(fClassEl->elementName());
    KelArray<KelFieldEl>& fields = fClassEl->fFields;
    out << "KEL_FIOFT_H(" << name << ")\n";
    genClassFieldOffsetStructure(out);
    out << "KEL_FIOFT_T(" << name << ")\n";
    genClassFieldOffsetStructureInitializers(out);
    out << "KEL_FIOFT_ET(" << name << ")\n";
    out << "KEL_FIOPT_H(" << name << ',' << str(fClassEl->superClass()) << ',' << fields.length() << ")\n";
    for (long i = 0; i < fields.length(); ++i)
        out << "KEL_FIOPT_E(" << name << ',' << i << (fields[i]->fieldIsStatic() ? ",1" : ",0") << ")\n";
    out << "KEL_FIOPT_T(" << name << ")\n";
}

void KelObjectCodeGenAdp::genClassFieldOffsetStructure(std::ostream& out)
{
    KelArray<KelFieldEl>& fields = fClassEl->fFields;
    for (long i = 0; i < fields.length(); ++i) {
        fFieldEl = fields[i];
        genFieldOffsetStructureMember(out, i);
    }
}

void KelObjectCodeGenAdp::genClassFieldOffsetStructureInitializers(std::ostream& out)
{
    KelArray<KelFieldEl>& fields = fClassEl->fFields;
    for (long i = 0; i < fields.length(); ++i) {
        fFieldEl = fields[i];
        genFieldOffsetStructureInitializer(out);
    }
}
