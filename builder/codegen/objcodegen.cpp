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

// Nothing here: this generator writes no make file, and the project source
// ends without a footer.
void KelObjectCodeGenAdp::genMakeFile() { }
void KelObjectCodeGenAdp::genProjectCPPFooter(std::ostream&) { }

// The vendor binding hooks, here for a generator that binds classes to a
// vendor's runtime.
void KelObjectCodeGenAdp::genClassCppVendorBinding(std::ostream&) { }
void KelObjectCodeGenAdp::genStartCppVendorBinding(std::ostream&, KelCPPEl&) { }
void KelObjectCodeGenAdp::genEndCppVendorBinding(std::ostream&, KelCPPEl&) { }

KEL_GLUE_WITHOUT_MEMBERS(KelObjectCodeGenAdp, KelCodeGenAdp, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelObjectCodeGenAdp)
