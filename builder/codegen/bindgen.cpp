// The vendor binding generators: where the vendors' text joins the C++
// generator's, and the frame a vendor writes for the classes it binds.
#include "codegen/bindgen.hpp"

#include "classes/classel.hpp"
#include "codegen/classtext.hpp"
#include "glue/builderregister.hpp"

#include <table.hpp>

#include <ostream>

using namespace kel::classtext;

// ==== the vendor generator's base

KelVendorObjectGen::KelVendorObjectGen() = default;

KelVendorObjectGen::KelVendorObjectGen(const KelAtom& name) : KelAdapter(name) { }

// The object generator belongs to one generation, so a copy starts without.
KelVendorObjectGen::KelVendorObjectGen(const KelVendorObjectGen& other) : KelAdapter(other) { }

KelVendorObjectGen::~KelVendorObjectGen() = default;

KelVendorObjectGen& KelVendorObjectGen::operator=(const KelVendorObjectGen& other)
{
    KelAdapter::operator=(other);
    return *this;
}

std::string KelVendorObjectGen::className() const
{
    KelClassEl* cls = fObjectGen ? fObjectGen->getClassEl() : nullptr;
    return cls ? str(cls->elementName()) : std::string();
}

std::string KelVendorObjectGen::indentUnit() const
{
    return fObjectGen ? str(fObjectGen->fIndentUnit) : std::string("  ");
}

void KelVendorObjectGen::genProjectCPPFooter(std::ostream&) { }
void KelVendorObjectGen::getIncludeFiles(KelTable&, bool) { }
bool KelVendorObjectGen::genInclude(std::ostream&, const KelString&) { return false; }
void KelVendorObjectGen::genClassReferenceDefinition(std::ostream&) { }
void KelVendorObjectGen::genClassSuperClasses(std::ostream&) { }

// The three last are the object's vendor hooks: declared so that the
// binding's frames of them override them.
void KelVendorObjectGen::genClassVendorDecls(std::ostream& out)
{
    if (!isVendorClass(nullptr))
        return;
    const std::string name = className();
    const std::string unit = indentUnit();
    out << "private:\n"
        << unit << "void _connect();\n"
        << unit << "void _disconnect();\n"
        << unit << "void _copy(const " << name << "& src);\n"
        << unit << "void _equal(const " << name << "& src);\n"
        << unit << "virtual void _update();\n"
        << unit << "virtual void _refresh();\n"
        << unit << "virtual void _remove();\n";
}

void KelVendorObjectGen::genClassCppVendorBinding(std::ostream& out)
{
    if (!isVendorClass(nullptr))
        return;
    genConnectImplFunc(out);
    genDisconnectImplFunc(out);
    genCopyImplFunc(out);
    genEqualImplFunc(out);
    genUpdateImplFunc(out);
    genRefreshImplFunc(out);
    genRemoveImplFunc(out);
}

void KelVendorObjectGen::genStartCppVendorBinding(std::ostream&, KelCPPEl&) { }
void KelVendorObjectGen::genEndCppVendorBinding(std::ostream&, KelCPPEl&) { }
void KelVendorObjectGen::preGenRefDefine(std::ostream&, const KelAtom&, const KelAtom&) { }
void KelVendorObjectGen::postGenRefDefine(std::ostream&, const KelAtom&, const KelAtom&) { }
void KelVendorObjectGen::preGenArrayDefine(std::ostream&, const KelAtom&) { }
void KelVendorObjectGen::postGenArrayDefine(std::ostream&, const KelAtom&) { }
void KelVendorObjectGen::preGenClassStandardZAZMacros(std::ostream&) { }
void KelVendorObjectGen::postGenClassStandardZAZMacros(std::ostream&) { }
void KelVendorObjectGen::getStartOfClass(std::ostream&, KelString&) { }
void KelVendorObjectGen::preGenClassDecl(std::ostream&) { }
void KelVendorObjectGen::postGenClassDecl(std::ostream&) { }
void KelVendorObjectGen::preGenImplRefHeader(std::ostream&) { }
void KelVendorObjectGen::postGenImplRefHeader(std::ostream&) { }

// The macros of a class have no line end of their own: these continue the
// macro's line.
void KelVendorObjectGen::genClassConnectionMacro(std::ostream& out)
{
    if (isVendorClass(nullptr))
        out << ' ' << className() << "::_connect();";
}

void KelVendorObjectGen::genClassDisconnectionMacro(std::ostream& out)
{
    if (isVendorClass(nullptr))
        out << ' ' << className() << "::_disconnect();";
}

void KelVendorObjectGen::genClassEqualMacro(std::ostream& out)
{
    if (isVendorClass(nullptr))
        out << ' ' << className() << "::_equal(src);";
}

void KelVendorObjectGen::genClassCopyMacro(std::ostream& out)
{
    if (isVendorClass(nullptr))
        out << ' ' << className() << "::_copy(src);";
}

void KelVendorObjectGen::genClassOperatorEqImplIfBlock(std::ostream&) { }
void KelVendorObjectGen::genClassCopyCtorImplBody(std::ostream&) { }
void KelVendorObjectGen::genClassCtorImplBody(std::ostream&) { }
void KelVendorObjectGen::genClassDtorImplBody(std::ostream&) { }
void KelVendorObjectGen::genFunctionImplBody(std::ostream&) { }

void KelVendorObjectGen::genImplFuncFrame(std::ostream& out, const std::string& head,
                                          void (KelVendorObjectGen::*body)(std::ostream&))
{
    if (!isVendorClass(nullptr))
        return;
    out << "void " << className() << head << "\n{\n";
    (this->*body)(out);
    out << "}\n";
}

void KelVendorObjectGen::genConnectImplFunc(std::ostream& out)
{
    genImplFuncFrame(out, "::_connect()", &KelVendorObjectGen::genConnectImplFuncBody);
}

void KelVendorObjectGen::genDisconnectImplFunc(std::ostream& out)
{
    genImplFuncFrame(out, "::_disconnect()", &KelVendorObjectGen::genDisconnectImplFuncBody);
}

void KelVendorObjectGen::genCopyImplFunc(std::ostream& out)
{
    genImplFuncFrame(out, "::_copy(const " + className() + "& src)", &KelVendorObjectGen::genCopyImplFuncBody);
}

void KelVendorObjectGen::genEqualImplFunc(std::ostream& out)
{
    genImplFuncFrame(out, "::_equal(const " + className() + "& src)", &KelVendorObjectGen::genEqualImplFuncBody);
}

void KelVendorObjectGen::genUpdateImplFunc(std::ostream& out)
{
    genImplFuncFrame(out, "::_update()", &KelVendorObjectGen::genUpdateImplFuncBody);
}

void KelVendorObjectGen::genRefreshImplFunc(std::ostream& out)
{
    genImplFuncFrame(out, "::_refresh()", &KelVendorObjectGen::genRefreshImplFuncBody);
}

void KelVendorObjectGen::genRemoveImplFunc(std::ostream& out)
{
    genImplFuncFrame(out, "::_remove()", &KelVendorObjectGen::genRemoveImplFuncBody);
}

// The bodies are the vendor's: empty here.
void KelVendorObjectGen::genCopyImplFuncBody(std::ostream&) { }
void KelVendorObjectGen::genEqualImplFuncBody(std::ostream&) { }
void KelVendorObjectGen::genConnectImplFuncBody(std::ostream&) { }
void KelVendorObjectGen::genDisconnectImplFuncBody(std::ostream&) { }
void KelVendorObjectGen::genUpdateImplFuncBody(std::ostream&) { }
void KelVendorObjectGen::genRefreshImplFuncBody(std::ostream&) { }
void KelVendorObjectGen::genRemoveImplFuncBody(std::ostream&) { }
void KelVendorObjectGen::genAdditionalFieldImpls(std::ostream&, InitializerLocation) { }

KelVendorObjectGen::GenArea KelVendorObjectGen::doGenFunctionImpl()
{
    return isVendorFunc(nullptr) ? KelObjectCodeGenAdp::kelGenInVendorBinding : KelObjectCodeGenAdp::kelGenInClassSource;
}

bool KelVendorObjectGen::genApplicationObject(std::ostream&) { return false; }
bool KelVendorObjectGen::isVendorClass(KelClassEl*) { return false; }
bool KelVendorObjectGen::isVendorFunc(KelFunctionEl*) { return false; }
bool KelVendorObjectGen::isVendorField(KelFieldEl*) { return false; }
bool KelVendorObjectGen::genFieldDecl(std::ostream&) { return false; }
void KelVendorObjectGen::setObjectGen(KelBindObjectGen* generator) { fObjectGen = generator; }
bool KelVendorObjectGen::getFieldTypeDeclarator(KelString&) { return false; }
void KelVendorObjectGen::genHppHeaderPart(std::ostream&, KelHPPEl&) { }
void KelVendorObjectGen::genHppFooterPart(std::ostream&, KelHPPEl&) { }
void KelVendorObjectGen::genSourceFilesComplete() { }
bool KelVendorObjectGen::isAbleToGen() { return true; }

KEL_GLUE_WITHOUT_MEMBERS(KelVendorObjectGen, KelAdapter, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelVendorObjectGen)

// ==== the binding generator

namespace {

KelArray<KelAdapter>* noConfiguredVendors()
{
    return nullptr;
}

// Every vendor of the list, in order.
template <typename Call>
void eachVendor(KelArray<KelVendorObjectGen>& vendors, Call call)
{
    for (long i = 0; i < vendors.length(); ++i)
        if (KelVendorObjectGen* vendor = vendors[i])
            call(*vendor);
}

// The first vendor whose call answers true; null when none does.
template <typename Call>
KelVendorObjectGen* firstVendor(KelArray<KelVendorObjectGen>& vendors, Call call)
{
    for (long i = 0; i < vendors.length(); ++i)
        if (KelVendorObjectGen* vendor = vendors[i]; vendor && call(*vendor))
            return vendor;
    return nullptr;
}

} // namespace

KelHookSlot<KelArray<KelAdapter>* (*)()> KelBindObjectGen::fConfiguredFunc(noConfiguredVendors);

KelBindObjectGen::KelBindObjectGen()
{
    fConfigName = "Code Generator";
}

// The vendors belong to one generation, so a copy starts without them.
KelBindObjectGen::KelBindObjectGen(const KelBindObjectGen& other) : KelObjectCodeGenAdp(other) { }

KelBindObjectGen::~KelBindObjectGen() = default;

KelBindObjectGen& KelBindObjectGen::operator=(const KelBindObjectGen& other)
{
    KelObjectCodeGenAdp::operator=(other);
    return *this;
}

void KelBindObjectGen::generate(KelString& status)
{
    fGenList.removeAll();
    if (KelArray<KelAdapter>* configured = fConfiguredFunc()) {
        for (long i = 0; i < configured->length(); ++i) {
            auto* vendor = dynamic_cast<KelVendorObjectGen*>((*configured)[i]);
            if (vendor && vendor->isAbleToGen()) {
                vendor->setObjectGen(this);
                addVendorGenerator(vendor);
            }
        }
    }
    KelObjectCodeGenAdp::generate(status);
}

void KelBindObjectGen::addVendorGenerator(KelVendorObjectGen* vendor)
{
    fGenList.add(vendor);
}

bool KelBindObjectGen::isVendorClass(KelClassEl* cls)
{
    return firstVendor(fGenList, [&](KelVendorObjectGen& v) { return v.isVendorClass(cls); }) != nullptr;
}

void KelBindObjectGen::genSourceFiles()
{
    KelObjectCodeGenAdp::genSourceFiles();
    eachVendor(fGenList, [](KelVendorObjectGen& v) { v.genSourceFilesComplete(); });
}

// --- the inherited text, then every vendor's

void KelBindObjectGen::genProjectCPPFooter(std::ostream& out)
{
    KelObjectCodeGenAdp::genProjectCPPFooter(out);
    eachVendor(fGenList, [&](KelVendorObjectGen& v) { v.genProjectCPPFooter(out); });
}

void KelBindObjectGen::getIncludeFiles(KelTable& includes, bool header)
{
    KelObjectCodeGenAdp::getIncludeFiles(includes, header);
    eachVendor(fGenList, [&](KelVendorObjectGen& v) { v.getIncludeFiles(includes, header); });
}

void KelBindObjectGen::genClassReferenceDefinition(std::ostream& out)
{
    KelObjectCodeGenAdp::genClassReferenceDefinition(out);
    eachVendor(fGenList, [&](KelVendorObjectGen& v) { v.genClassReferenceDefinition(out); });
}

void KelBindObjectGen::genHppHeaderPart(std::ostream& out, KelHPPEl& header)
{
    KelObjectCodeGenAdp::genHppHeaderPart(out, header);
    eachVendor(fGenList, [&](KelVendorObjectGen& v) { v.genHppHeaderPart(out, header); });
}

void KelBindObjectGen::genHppFooterPart(std::ostream& out, KelHPPEl& header)
{
    KelObjectCodeGenAdp::genHppFooterPart(out, header);
    eachVendor(fGenList, [&](KelVendorObjectGen& v) { v.genHppFooterPart(out, header); });
}

void KelBindObjectGen::genClassVendorDecls(std::ostream& out)
{
    KelObjectCodeGenAdp::genClassVendorDecls(out);
    eachVendor(fGenList, [&](KelVendorObjectGen& v) { v.genClassVendorDecls(out); });
}

void KelBindObjectGen::genClassConnectionMacro(std::ostream& out)
{
    KelObjectCodeGenAdp::genClassConnectionMacro(out);
    eachVendor(fGenList, [&](KelVendorObjectGen& v) { v.genClassConnectionMacro(out); });
}

void KelBindObjectGen::genClassDisconnectionMacro(std::ostream& out)
{
    KelObjectCodeGenAdp::genClassDisconnectionMacro(out);
    eachVendor(fGenList, [&](KelVendorObjectGen& v) { v.genClassDisconnectionMacro(out); });
}

void KelBindObjectGen::genClassEqualMacro(std::ostream& out)
{
    KelObjectCodeGenAdp::genClassEqualMacro(out);
    eachVendor(fGenList, [&](KelVendorObjectGen& v) { v.genClassEqualMacro(out); });
}

void KelBindObjectGen::genClassCopyMacro(std::ostream& out)
{
    KelObjectCodeGenAdp::genClassCopyMacro(out);
    eachVendor(fGenList, [&](KelVendorObjectGen& v) { v.genClassCopyMacro(out); });
}

void KelBindObjectGen::genStartCppVendorBinding(std::ostream& out, KelCPPEl& source)
{
    KelObjectCodeGenAdp::genStartCppVendorBinding(out, source);
    eachVendor(fGenList, [&](KelVendorObjectGen& v) { v.genStartCppVendorBinding(out, source); });
}

void KelBindObjectGen::genEndCppVendorBinding(std::ostream& out, KelCPPEl& source)
{
    KelObjectCodeGenAdp::genEndCppVendorBinding(out, source);
    eachVendor(fGenList, [&](KelVendorObjectGen& v) { v.genEndCppVendorBinding(out, source); });
}

void KelBindObjectGen::genClassOperatorEqImplIfBlock(std::ostream& out)
{
    KelObjectCodeGenAdp::genClassOperatorEqImplIfBlock(out);
    eachVendor(fGenList, [&](KelVendorObjectGen& v) { v.genClassOperatorEqImplIfBlock(out); });
}

void KelBindObjectGen::genClassCopyCtorImplBody(std::ostream& out)
{
    KelObjectCodeGenAdp::genClassCopyCtorImplBody(out);
    eachVendor(fGenList, [&](KelVendorObjectGen& v) { v.genClassCopyCtorImplBody(out); });
}

void KelBindObjectGen::genClassCtorImplBody(std::ostream& out)
{
    KelObjectCodeGenAdp::genClassCtorImplBody(out);
    eachVendor(fGenList, [&](KelVendorObjectGen& v) { v.genClassCtorImplBody(out); });
}

void KelBindObjectGen::genClassDtorImplBody(std::ostream& out)
{
    KelObjectCodeGenAdp::genClassDtorImplBody(out);
    eachVendor(fGenList, [&](KelVendorObjectGen& v) { v.genClassDtorImplBody(out); });
}

void KelBindObjectGen::genFunctionImplBody(std::ostream& out)
{
    KelObjectCodeGenAdp::genFunctionImplBody(out);
    eachVendor(fGenList, [&](KelVendorObjectGen& v) { v.genFunctionImplBody(out); });
}

void KelBindObjectGen::genAdditionalFieldImpls(std::ostream& out, InitializerLocation where)
{
    KelObjectCodeGenAdp::genAdditionalFieldImpls(out, where);
    eachVendor(fGenList, [&](KelVendorObjectGen& v) { v.genAdditionalFieldImpls(out, where); });
}

// --- every vendor's, then the inherited text

void KelBindObjectGen::genClassSuperClasses(std::ostream& out)
{
    eachVendor(fGenList, [&](KelVendorObjectGen& v) { v.genClassSuperClasses(out); });
    KelObjectCodeGenAdp::genClassSuperClasses(out);
}

void KelBindObjectGen::getStartOfClass(std::ostream& out, KelString& exportTag)
{
    eachVendor(fGenList, [&](KelVendorObjectGen& v) { v.getStartOfClass(out, exportTag); });
    KelObjectCodeGenAdp::getStartOfClass(out, exportTag);
}

// --- every vendor's pre, the inherited text, every vendor's post

void KelBindObjectGen::genClassDecl(std::ostream& out)
{
    eachVendor(fGenList, [&](KelVendorObjectGen& v) { v.preGenClassDecl(out); });
    KelObjectCodeGenAdp::genClassDecl(out);
    eachVendor(fGenList, [&](KelVendorObjectGen& v) { v.postGenClassDecl(out); });
}

void KelBindObjectGen::genImplRefHeader(std::ostream& out)
{
    eachVendor(fGenList, [&](KelVendorObjectGen& v) { v.preGenImplRefHeader(out); });
    KelObjectCodeGenAdp::genImplRefHeader(out);
    eachVendor(fGenList, [&](KelVendorObjectGen& v) { v.postGenImplRefHeader(out); });
}

void KelBindObjectGen::genClassStandardKELMacros(std::ostream& out)
{
    eachVendor(fGenList, [&](KelVendorObjectGen& v) { v.preGenClassStandardZAZMacros(out); });
    KelObjectCodeGenAdp::genClassStandardKELMacros(out);
    eachVendor(fGenList, [&](KelVendorObjectGen& v) { v.postGenClassStandardZAZMacros(out); });
}

void KelBindObjectGen::genRefDefine(std::ostream& out, const KelAtom& className, const KelAtom& secondName)
{
    eachVendor(fGenList, [&](KelVendorObjectGen& v) { v.preGenRefDefine(out, className, secondName); });
    KelObjectCodeGenAdp::genRefDefine(out, className, secondName);
    eachVendor(fGenList, [&](KelVendorObjectGen& v) { v.postGenRefDefine(out, className, secondName); });
}

// The array define is the current class's.
void KelBindObjectGen::genArrayDefine(std::ostream& out)
{
    const KelAtom name = fClassEl ? fClassEl->elementName() : KelAtom();
    eachVendor(fGenList, [&](KelVendorObjectGen& v) { v.preGenArrayDefine(out, name); });
    KelObjectCodeGenAdp::genArrayDefine(out);
    eachVendor(fGenList, [&](KelVendorObjectGen& v) { v.postGenArrayDefine(out, name); });
}

// --- the first vendor that answers true does the work

bool KelBindObjectGen::genInclude(std::ostream& out, const KelString& name)
{
    if (firstVendor(fGenList, [&](KelVendorObjectGen& v) { return v.genInclude(out, name); }))
        return true;
    return KelObjectCodeGenAdp::genInclude(out, name);
}

bool KelBindObjectGen::genFieldDecl(std::ostream& out)
{
    if (firstVendor(fGenList, [&](KelVendorObjectGen& v) { return v.genFieldDecl(out); }))
        return true;
    return KelObjectCodeGenAdp::genFieldDecl(out);
}

bool KelBindObjectGen::genApplicationObject(std::ostream& out)
{
    if (firstVendor(fGenList, [&](KelVendorObjectGen& v) { return v.genApplicationObject(out); }))
        return true;
    return KelObjectCodeGenAdp::genApplicationObject(out);
}

bool KelBindObjectGen::getFieldTypeDeclarator(KelString& declarator)
{
    if (firstVendor(fGenList, [&](KelVendorObjectGen& v) { return v.getFieldTypeDeclarator(declarator); }))
        return true;
    return KelObjectCodeGenAdp::getFieldTypeDeclarator(declarator);
}

KelBindObjectGen::GenArea KelBindObjectGen::doGenFunctionImpl()
{
    if (firstVendor(fGenList, [](KelVendorObjectGen& v) { return v.doGenFunctionImpl() == kelGenInVendorBinding; }))
        return kelGenInVendorBinding;
    return kelGenInClassSource;
}

// --- the binding section of a class source

void KelBindObjectGen::genClassCppVendorBinding(std::ostream& out)
{
    KelObjectCodeGenAdp::genClassCppVendorBinding(out);
    if (!fClassEl)
        return;
    if (isVendorClass(fClassEl)) {
        KelTable includes;
        fClassEl->getIncludeFiles(includes, false);
        eachVendor(fGenList, [&](KelVendorObjectGen& v) { v.getIncludeFiles(includes, false); });
        includes.sortByName();
        out << '\n';
        for (long i = 0; i < includes.getLength(); ++i) {
            genInclude(out, KelString(includes.getAtomFromIndex(i).str()));
            out << '\n';
        }
    }
    KelArray<KelFunctionEl>& functions = fClassEl->fFunctions;
    for (long i = 0; i < functions.length(); ++i) {
        fFunctionEl = functions[i];
        if (doGenFunctionImpl() == kelGenInVendorBinding) {
            genFunctionImpl(out);
            out << '\n';
        }
    }
    eachVendor(fGenList, [&](KelVendorObjectGen& v) { v.genClassCppVendorBinding(out); });
}

KEL_FIOFT_H(KelBindObjectGen)
KEL_FIOFT_V(KelBindObjectGen, KelArray<KelVendorObjectGen>, 0)
KEL_FIOFT_T(KelBindObjectGen)
KEL_FIOFT_E(KelBindObjectGen, fGenList)
KEL_FIOFT_ET(KelBindObjectGen)
KEL_FIOPT_H(KelBindObjectGen, KelObjectCodeGenAdp, 1)
KEL_FIOPT_E(KelBindObjectGen, 0, 0)
KEL_FIOPT_T(KelBindObjectGen)
KEL_FNOFT_H(KelBindObjectGen)
KEL_FNOFT_T(KelBindObjectGen)
KEL_FNOFT_ET(KelBindObjectGen)
KEL_FNOPT_H(KelBindObjectGen, KelObjectCodeGenAdp, 0)
KEL_FNOPT_T(KelBindObjectGen)
KEL_CTC(KelBindObjectGen, 0, KEL_BUILDER)
KEL_CREATE(KelBindObjectGen)
KEL_GET_MO(KelBindObjectGen)
KEL_BUILDER_FORCE_INSTANTIATE(KelBindObjectGen)
