// The C++ generator: the order of its files, and the empty writers that the
// file writers fill in.
#include "codegen/objcodegen.hpp"

#include "classes/classel.hpp"
#include "codegen/gentool.hpp"
#include "glue/builderregister.hpp"
#include "project/projdata.hpp"

namespace {

void printBuilderMessage(KelCodeGenAdp& generator, unsigned id)
{
    KelString text;
    text.loadKpjString(id);
    generator.printMessage(text);
}

} // namespace

KelObjectCodeGenAdp::KelObjectCodeGenAdp() = default;

KelObjectCodeGenAdp::KelObjectCodeGenAdp(const KelAtom& name) : KelCodeGenAdp(name) { }

// The current elements belong to one walk, so a copy starts without them.
KelObjectCodeGenAdp::KelObjectCodeGenAdp(const KelObjectCodeGenAdp& other) : KelCodeGenAdp(other) { }

KelObjectCodeGenAdp::~KelObjectCodeGenAdp() = default;

KelObjectCodeGenAdp& KelObjectCodeGenAdp::operator=(const KelObjectCodeGenAdp& other)
{
    KelCodeGenAdp::operator=(other);
    return *this;
}

KelArray<KelFieldEl>* KelObjectCodeGenAdp::currentFields() const
{
    return fClassEl ? &fClassEl->fFields : nullptr;
}

KelArray<KelFunctionEl>* KelObjectCodeGenAdp::currentFunctions() const
{
    return fClassEl ? &fClassEl->fFunctions : nullptr;
}

KelArray<KelProjectElement>* KelObjectCodeGenAdp::currentConnections() const
{
    return fClassEl ? &fClassEl->fConnections : nullptr;
}

void KelObjectCodeGenAdp::generate(KelString& status)
{
    KelCodeGenAdp::generate(status);
    printBuilderMessage(*this, 10080);  // "Generating Runtime Resources..."
    genRuntimeTable();
    genStringResource();
    printBuilderMessage(*this, 10081);  // "Generating Files..."
    genFiles();
    genPrecompileFile();
    if (KelProjectData::isDLLProject())
        genDllMainFile();
}

void KelObjectCodeGenAdp::genFiles()
{
    KelGenerateTool::fGenerateDatabaseFunc();
    genSourceFiles();
    // The builder's own projects carry no Java side.
    if (KelProjectData::javaEnabled() && !KelProjectData::isOurProject())
        genJavaFiles();
}

KelObjectCodeGenAdp::GenArea KelObjectCodeGenAdp::doGenFunctionImpl()
{
    return kelGenInClassSource;
}

// The writers of the runtime resources, the project files and the class
// files; each is filled in where its file's writer is built.
void KelObjectCodeGenAdp::genSourceFiles() { }
void KelObjectCodeGenAdp::gendFileSuccessfully(const KelString&) { }
bool KelObjectCodeGenAdp::genInclude(std::ostream&, const KelString&) { return false; }
void KelObjectCodeGenAdp::genFileNotSuccessful(const KelString&) { }
void KelObjectCodeGenAdp::getForceLinkIncludesAndClassNames(KelTable&, KelTable&) { }
void KelObjectCodeGenAdp::genForceLinkFunction(std::ostream&) { }
void KelObjectCodeGenAdp::genMakeFile() { }
void KelObjectCodeGenAdp::genDllMainFile() { }
void KelObjectCodeGenAdp::genModuleDependencyDefines(std::ostream&, KelTable&) { }
void KelObjectCodeGenAdp::genModuleDependencyIncludes(std::ostream&, KelTable&) { }
void KelObjectCodeGenAdp::genPrecompileFile() { }
void KelObjectCodeGenAdp::genProjectCPP() { }
void KelObjectCodeGenAdp::genProjectCPPFooter(std::ostream&) { }
void KelObjectCodeGenAdp::getProjectInvokerList(KelTable&) { }
void KelObjectCodeGenAdp::genPrimitiveInvokers(std::ostream&, KelTable&) { }
void KelObjectCodeGenAdp::genJavaFiles() { }
void KelObjectCodeGenAdp::figureDependencyOrder(KelTable&, bool) { }
void KelObjectCodeGenAdp::genHppFile(KelHPPEl&) { }
void KelObjectCodeGenAdp::genHppHeaderPart(std::ostream&, KelHPPEl&) { }
void KelObjectCodeGenAdp::genHppBodyPart(std::ostream&, KelHPPEl&) { }
void KelObjectCodeGenAdp::genHppFooterPart(std::ostream&, KelHPPEl&) { }
void KelObjectCodeGenAdp::gendHppSuccessfully(KelHPPEl&) { }
void KelObjectCodeGenAdp::getIncludeFiles(KelTable&, bool) { }
void KelObjectCodeGenAdp::genCppFile(KelCPPEl&) { }
void KelObjectCodeGenAdp::genCppHeaderPart(std::ostream&, KelCPPEl&) { }
void KelObjectCodeGenAdp::genCppFooterPart(std::ostream&, KelCPPEl&) { }
void KelObjectCodeGenAdp::genCppBodyPart(std::ostream&, KelCPPEl&) { }
void KelObjectCodeGenAdp::gendCppSuccessfully(KelCPPEl&) { }
bool KelObjectCodeGenAdp::genApplicationObject(std::ostream&) { return false; }

// The writers of a class's declaration and implementation, and of its
// members; each is filled in with the class file writers.
void KelObjectCodeGenAdp::genClassEnumTags(std::ostream&) { }
void KelObjectCodeGenAdp::genClassDecl(std::ostream&) { }
void KelObjectCodeGenAdp::genClassSuperClasses(std::ostream&) { }
void KelObjectCodeGenAdp::genClassEnumMetaStuff(std::ostream&) { }
void KelObjectCodeGenAdp::genClassStaticFieldImpls(std::ostream&) { }
void KelObjectCodeGenAdp::genClassCtorAndDtorImpls(std::ostream&) { }
void KelObjectCodeGenAdp::genClassOperatorEqImpls(std::ostream&) { }
void KelObjectCodeGenAdp::genClassFunctionImpls(std::ostream&) { }
void KelObjectCodeGenAdp::genClassEnumerationDecls(std::ostream&) { }
void KelObjectCodeGenAdp::genClassStaticFieldDecls(std::ostream&) { }
void KelObjectCodeGenAdp::genClassFieldDecls(std::ostream&) { }
void KelObjectCodeGenAdp::genClassCtorAndDtorDecls(std::ostream&) { }
void KelObjectCodeGenAdp::genClassOperatorEqDecl(std::ostream&) { }
void KelObjectCodeGenAdp::genClassFunctionDecls(std::ostream&) { }
void KelObjectCodeGenAdp::genClassVendorDecls(std::ostream&) { }
void KelObjectCodeGenAdp::genClassPredeclTagPart(bool, std::ostream&) { }
void KelObjectCodeGenAdp::genClassMoreSuperClassesTagPart(bool, std::ostream&) { }
void KelObjectCodeGenAdp::genClassCodeAtBeginTagPart(bool, std::ostream&) { }
void KelObjectCodeGenAdp::genClassCodeAtEndTagPart(bool, std::ostream&) { }
void KelObjectCodeGenAdp::genClassPostdeclTagPart(bool, std::ostream&) { }
void KelObjectCodeGenAdp::genClassTemplateSignature(std::ostream&, bool) { }
void KelObjectCodeGenAdp::genTemplateClassSignature(std::ostream&) { }
void KelObjectCodeGenAdp::genClassBodyPart(std::ostream&) { }
void KelObjectCodeGenAdp::genClassReferenceDefinition(std::ostream&) { }
bool KelObjectCodeGenAdp::scanForClass(std::istream&) { return false; }
void KelObjectCodeGenAdp::genClassConnectionMacro(std::ostream&) { }
void KelObjectCodeGenAdp::genClassDisconnectionMacro(std::ostream&) { }
void KelObjectCodeGenAdp::genClassEqualMacro(std::ostream&) { }
void KelObjectCodeGenAdp::genClassCopyMacro(std::ostream&) { }
void KelObjectCodeGenAdp::genClassDefaultCtorImpl(std::ostream&) { }
void KelObjectCodeGenAdp::genClassCopyCtorImpl(std::ostream&) { }
void KelObjectCodeGenAdp::genClassDtorImpl(std::ostream&) { }
void KelObjectCodeGenAdp::genClassOperatorEqImplIfBlock(std::ostream&) { }
void KelObjectCodeGenAdp::genClassCopyCtorImplBody(std::ostream&) { }
void KelObjectCodeGenAdp::genClassCtorImplBody(std::ostream&) { }
void KelObjectCodeGenAdp::genClassDtorImplBody(std::ostream&) { }
void KelObjectCodeGenAdp::genFunctionImplBody(std::ostream&) { }
void KelObjectCodeGenAdp::genClassBindingInfo(std::ostream&, KelTable&) { }
void KelObjectCodeGenAdp::genClassFunctionDispatchTable(std::ostream&, KelTable&) { }
void KelObjectCodeGenAdp::genClassFunctionOffsetStructure(std::ostream&) { }
void KelObjectCodeGenAdp::genClassFunctionOffsetStructureInitializers(std::ostream&, KelTable&) { }
void KelObjectCodeGenAdp::genClassFieldOffsetTable(std::ostream&) { }
void KelObjectCodeGenAdp::genClassFieldOffsetStructure(std::ostream&) { }
void KelObjectCodeGenAdp::genClassFieldOffsetStructureInitializers(std::ostream&) { }
bool KelObjectCodeGenAdp::getFieldTypeDeclarator(KelString&) { return false; }
void KelObjectCodeGenAdp::genRefDefine(std::ostream&) { }
void KelObjectCodeGenAdp::genArrayDefine(std::ostream&) { }
void KelObjectCodeGenAdp::genClassStandardKELMacros(std::ostream&) { }
void KelObjectCodeGenAdp::genImplRefHeader(std::ostream&) { }
void KelObjectCodeGenAdp::getStartOfClass(std::ostream&, KelString&) { }
void KelObjectCodeGenAdp::genFunctionDecl(std::ostream&) { }
void KelObjectCodeGenAdp::genFunctionImpl(std::ostream&) { }
void KelObjectCodeGenAdp::genFunctionOffsetStructureMember(std::ostream&, long) { }
void KelObjectCodeGenAdp::genFunctionOffsetStructureInitializer(std::ostream&, KelTable&) { }
void KelObjectCodeGenAdp::genFunctionPrerequisites(std::ostream&) { }
bool KelObjectCodeGenAdp::genFieldDecl(std::ostream&) { return false; }
void KelObjectCodeGenAdp::genFieldImpl(std::ostream&, InitializerLocation) { }
void KelObjectCodeGenAdp::genAdditionalFieldImpls(std::ostream&, InitializerLocation) { }
void KelObjectCodeGenAdp::genFieldPrerequisites(std::ostream&) { }
void KelObjectCodeGenAdp::genFieldOffsetStructureMember(std::ostream&, long) { }
void KelObjectCodeGenAdp::genFieldOffsetStructureInitializer(std::ostream&) { }

// The vendor binding hooks, here for a generator that binds classes to a
// vendor's runtime.
void KelObjectCodeGenAdp::genClassCppVendorBinding(std::ostream&) { }
void KelObjectCodeGenAdp::genStartCppVendorBinding(std::ostream&, KelCPPEl&) { }
void KelObjectCodeGenAdp::genEndCppVendorBinding(std::ostream&, KelCPPEl&) { }

KEL_GLUE_WITHOUT_MEMBERS(KelObjectCodeGenAdp, KelCodeGenAdp, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelObjectCodeGenAdp)
