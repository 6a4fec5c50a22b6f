// The vendor binding generators. KelBindObjectGen is the C++ generator with
// fixed points where vendor generators (KelVendorObjectGen, plug-ins listed
// in the configuration) add text for the classes they bind to an outside
// product. With no vendor taking part it writes what KelObjectCodeGenAdp
// writes.
#pragma once

#include "codegen/objcodegen.hpp"

#include <hookslot.hpp>

class KelBindObjectGen;

class KelVendorObjectGen : public KelAdapter {
public:
    using GenArea = KelObjectCodeGenAdp::GenArea;
    using InitializerLocation = KelObjectCodeGenAdp::InitializerLocation;

    KelVendorObjectGen();
    explicit KelVendorObjectGen(const KelAtom& name);
    KelVendorObjectGen(const KelVendorObjectGen& other);
    ~KelVendorObjectGen() override;
    KelVendorObjectGen& operator=(const KelVendorObjectGen& other);

    KEL_GET_SDO(KelVendorObjectGen)
    KEL_SET_EQUALTO(KelVendorObjectGen)

    // The generator whose current class, field and function this one
    // answers for; null before the first generation.
    KelBindObjectGen* getObjectGen() const { return fObjectGen; }

    // --- the vendor's own, in this order; unless said, they write nothing
    virtual void genProjectCPPFooter(std::ostream& out);
    virtual void getIncludeFiles(KelTable& includes, bool header);
    virtual bool genInclude(std::ostream& out, const KelString& name);
    virtual void genClassReferenceDefinition(std::ostream& out);
    virtual void genClassSuperClasses(std::ostream& out);
    // For a vendor class: the private members the binding needs.
    virtual void genClassVendorDecls(std::ostream& out);
    // For a vendor class: the seven binding functions.
    virtual void genClassCppVendorBinding(std::ostream& out);
    virtual void genStartCppVendorBinding(std::ostream& out, KelCPPEl& source);
    virtual void genEndCppVendorBinding(std::ostream& out, KelCPPEl& source);
    virtual void preGenRefDefine(std::ostream& out, const KelAtom& className, const KelAtom& secondName);
    virtual void postGenRefDefine(std::ostream& out, const KelAtom& className, const KelAtom& secondName);
    virtual void preGenArrayDefine(std::ostream& out, const KelAtom& className);
    virtual void postGenArrayDefine(std::ostream& out, const KelAtom& className);
    virtual void preGenClassStandardZAZMacros(std::ostream& out);
    virtual void postGenClassStandardZAZMacros(std::ostream& out);
    virtual void getStartOfClass(std::ostream& out, KelString& exportTag);
    virtual void preGenClassDecl(std::ostream& out);
    virtual void postGenClassDecl(std::ostream& out);
    virtual void preGenImplRefHeader(std::ostream& out);
    virtual void postGenImplRefHeader(std::ostream& out);
    // For a vendor class: the binding's call, on the macro's own line.
    virtual void genClassConnectionMacro(std::ostream& out);
    virtual void genClassDisconnectionMacro(std::ostream& out);
    virtual void genClassEqualMacro(std::ostream& out);
    virtual void genClassCopyMacro(std::ostream& out);
    virtual void genClassOperatorEqImplIfBlock(std::ostream& out);
    virtual void genClassCopyCtorImplBody(std::ostream& out);
    virtual void genClassCtorImplBody(std::ostream& out);
    virtual void genClassDtorImplBody(std::ostream& out);
    virtual void genFunctionImplBody(std::ostream& out);
    // One frame each, for a vendor class, around the body below it.
    virtual void genConnectImplFunc(std::ostream& out);
    virtual void genDisconnectImplFunc(std::ostream& out);
    virtual void genCopyImplFunc(std::ostream& out);
    virtual void genEqualImplFunc(std::ostream& out);
    virtual void genUpdateImplFunc(std::ostream& out);
    virtual void genRefreshImplFunc(std::ostream& out);
    virtual void genRemoveImplFunc(std::ostream& out);
    virtual void genCopyImplFuncBody(std::ostream& out);
    virtual void genEqualImplFuncBody(std::ostream& out);
    virtual void genConnectImplFuncBody(std::ostream& out);
    virtual void genDisconnectImplFuncBody(std::ostream& out);
    virtual void genUpdateImplFuncBody(std::ostream& out);
    virtual void genRefreshImplFuncBody(std::ostream& out);
    virtual void genRemoveImplFuncBody(std::ostream& out);
    virtual void genAdditionalFieldImpls(std::ostream& out, InitializerLocation where);
    // The binding section for a function this vendor implements, the class
    // source otherwise.
    virtual GenArea doGenFunctionImpl();
    virtual bool genApplicationObject(std::ostream& out);
    // Each answers for the object generator's current element; this class
    // asks them with a null argument, so an override reads the argument
    // never.
    virtual bool isVendorClass(KelClassEl* cls);
    virtual bool isVendorFunc(KelFunctionEl* function);
    virtual bool isVendorField(KelFieldEl* field);
    virtual bool genFieldDecl(std::ostream& out);
    virtual void setObjectGen(KelBindObjectGen* generator);
    virtual bool getFieldTypeDeclarator(KelString& declarator);
    virtual void genHppHeaderPart(std::ostream& out, KelHPPEl& header);
    virtual void genHppFooterPart(std::ostream& out, KelHPPEl& header);
    virtual void genSourceFilesComplete();
    // False keeps this vendor out of a generation.
    virtual bool isAbleToGen();

protected:
    // The object generator's current class name and indent unit.
    std::string className() const;
    std::string indentUnit() const;
    // "void " + class + head, then the braces around the body.
    void genImplFuncFrame(std::ostream& out, const std::string& head, void (KelVendorObjectGen::*body)(std::ostream&));

    KelBindObjectGen* fObjectGen { nullptr };
};

class KelBindObjectGen : public KelObjectCodeGenAdp {
public:
    KelBindObjectGen();
    KelBindObjectGen(const KelBindObjectGen& other);
    ~KelBindObjectGen() override;
    KelBindObjectGen& operator=(const KelBindObjectGen& other);

    KEL_GET_SDO(KelBindObjectGen)
    KEL_SET_EQUALTO(KelBindObjectGen)

    // Takes in the configured vendors that can generate, then runs the
    // whole C++ generation.
    void generate(KelString& status) override;

    void genSourceFiles() override;
    bool genInclude(std::ostream& out, const KelString& name) override;
    void genProjectCPPFooter(std::ostream& out) override;
    void genHppHeaderPart(std::ostream& out, KelHPPEl& header) override;
    void genHppFooterPart(std::ostream& out, KelHPPEl& header) override;
    void getIncludeFiles(KelTable& includes, bool header) override;
    bool genApplicationObject(std::ostream& out) override;
    void genClassDecl(std::ostream& out) override;
    void genClassSuperClasses(std::ostream& out) override;
    GenArea doGenFunctionImpl() override;
    void genClassVendorDecls(std::ostream& out) override;
    void genClassReferenceDefinition(std::ostream& out) override;
    void genClassConnectionMacro(std::ostream& out) override;
    void genClassDisconnectionMacro(std::ostream& out) override;
    void genClassEqualMacro(std::ostream& out) override;
    void genClassCopyMacro(std::ostream& out) override;
    void genClassOperatorEqImplIfBlock(std::ostream& out) override;
    void genClassCopyCtorImplBody(std::ostream& out) override;
    void genClassCtorImplBody(std::ostream& out) override;
    void genClassDtorImplBody(std::ostream& out) override;
    void genFunctionImplBody(std::ostream& out) override;
    // For a vendor class its includes, then the functions its vendors
    // implement, rewritten on every generation, then the vendors' own.
    void genClassCppVendorBinding(std::ostream& out) override;
    void genStartCppVendorBinding(std::ostream& out, KelCPPEl& source) override;
    void genEndCppVendorBinding(std::ostream& out, KelCPPEl& source) override;
    bool getFieldTypeDeclarator(KelString& declarator) override;
    void genRefDefine(std::ostream& out, const KelAtom& className, const KelAtom& secondName) override;
    void genArrayDefine(std::ostream& out) override;
    void genClassStandardKELMacros(std::ostream& out) override;
    void genImplRefHeader(std::ostream& out) override;
    void getStartOfClass(std::ostream& out, KelString& exportTag) override;
    bool genFieldDecl(std::ostream& out) override;
    void genAdditionalFieldImpls(std::ostream& out, InitializerLocation where) override;

    // --- its own
    virtual void addVendorGenerator(KelVendorObjectGen* vendor);

    // Whether any vendor taking part claims the current class; the vendors
    // answer for it, whatever `cls` is.
    bool isVendorClass(KelClassEl* cls);

    // The configuration's list of vendor generators; the frame fills it, as
    // the configuration sits above the generators.
    static KelHookSlot<KelArray<KelAdapter>* (*)()> fConfiguredFunc;

    KelArray<KelVendorObjectGen> fGenList;
};
