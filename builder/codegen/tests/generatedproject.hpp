// A project generated into a temporary folder as a developer's generation
// writes it (a C++ generator, then the workspace generator with the
// builder's make-project generator), copied to a folder of its own and built
// there with nothing but its generated CMakeLists.txt, against an install
// root laid out as an installed runtime is (docs/builder.md). Shared by the
// tests that build and load what the builder generates.
#pragma once

#include "window/tests/tabfixture.hpp"

#include "codegen/gentool.hpp"
#include "codegen/makefilegenadp.hpp"
#include "codegen/makeprojgenadp.hpp"
#include "codegen/objcodegen.hpp"
#include "window/fileview.hpp"

#include <calladapter.hpp>
#include <kelapp.hpp>
#include <metaobj.hpp>
#include <platform/afx_except.hpp>
#include <string.hpp>
#include <table.hpp>
#include <tool.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <dlfcn.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace gentree {

namespace fs = std::filesystem;

// What the command said when it failed; empty when it succeeded.
inline std::string run(const std::string& command)
{
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return "cannot run " + command;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, n);
    const int status = pclose(pipe);
    if (status == 0)
        return "";
    return output + "\nexit status " + std::to_string(status);
}

inline std::string shellQuoted(const std::string& path)
{
    return "'" + path + "'";
}

// A temporary folder, removed with everything in it when it goes.
class TempFolder {
public:
    explicit TempFolder(const char* stem)
    {
        std::string pattern = (fs::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()))
            fPath = pattern;
    }
    ~TempFolder()
    {
        std::error_code ignored;
        if (!fPath.empty())
            fs::remove_all(fPath, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return fPath; }

private:
    std::string fPath;
};

// The install root of the runtime the tests run on, laid out once a run:
// bin/twrc; lib/ with the release libraries (links to the build's own
// files, so that a loaded project shares the process's runtime); include/
// with exactly the public headers of core, object, views and the platform;
// src/ with the module entry and leave sources.
inline const std::string& installRoot()
{
    static const TempFolder root("tw-install");
    static const bool laidOut = [] {
        const fs::path at(root.path());
        fs::create_directories(at / "bin");
        fs::create_directories(at / "lib");
        fs::create_directories(at / "src");
        fs::create_directories(at / "include");
        fs::copy_file(BUILDER_TWRC, at / "bin/twrc");
        const std::string libraries(INSTALL_PARTS_LIBRARIES);
        for (std::size_t from = 0; from <= libraries.size();) {
            std::size_t to = libraries.find(':', from);
            if (to == std::string::npos)
                to = libraries.size();
            const fs::path library(libraries.substr(from, to - from));
            fs::create_symlink(library, at / "lib" / library.filename());
            from = to + 1;
        }
        for (const char* library : { "core", "object", "views" })
            fs::copy(fs::path(INSTALL_PARTS_RUNTIME_INCLUDE) / library, at / "include" / library,
                     fs::copy_options::recursive);
        fs::copy(fs::path(INSTALL_PARTS_PLATFORM_INCLUDE) / "platform", at / "include/platform",
                 fs::copy_options::recursive);
        for (const char* source : { "module_enter.cpp", "module_leave.cpp" })
            fs::copy_file(fs::path(INSTALL_PARTS_MODULE_SOURCES) / source, at / "src" / source);
        return true;
    }();
    (void)laidOut;
    return root.path();
}

inline KelParameterDescriptor parameter(const char* type, const char* name)
{
    return KelParameterDescriptor(KelAtom(type), static_cast<KelIndirectionType>(0), KelAtom(name), KelString(""));
}

inline KelSignatureDescriptor signature(const char* result, std::vector<KelParameterDescriptor> parameters)
{
    KelSignatureDescriptor descriptor(KelAtom(result), static_cast<KelIndirectionType>(0));
    for (KelParameterDescriptor& p : parameters)
        descriptor.add(&p);
    return descriptor;
}

// The generators with their status lines kept.
class Workspace : public KelMakeFileGenAdp {
public:
    void printMessage(const KelString& text) override { fPrinted += std::string(static_cast<const char*>(text)) + "\n"; }
    std::string fPrinted;
};

class CppGenerator : public KelObjectCodeGenAdp {
public:
    CppGenerator() : KelObjectCodeGenAdp(KelAtom("cpp")) { }
    void printMessage(const KelString& text) override { fPrinted += std::string(static_cast<const char*>(text)) + "\n"; }
    std::string fPrinted;
};

// A DLL or an executable project of the given name, with its classes
// defined by the test.
class GeneratedProject : public tabtest::TabTest {
protected:
    explicit GeneratedProject(const char* name, bool dll = true) : fName(name)
    {
        project().fName = name;
        project().elementName(KelAtom(name));
        project().fProjectType = dll ? 1 : 0;
        auto* info = new KelTable(4);
        info->set(KelAtom("Project Type"), KelData(dll ? 1L : 0L));
        project().takeTables(new KelTable(4), new KelTable(4), info);
        KelSaveAsTool::fCurrentFilePath = KelFilePath(fScope.path(fName + ".kpj").c_str());
        KelGenerateTool::fGenerateAll = true;
        KelProject::setProjectModified(true);
        // The builder runs from the install root's bin folder, so the make
        // file names that root.
        fSavedLaunch = KEL::getLaunchPath();
        KEL::setLaunchPath(KelFilePath((installRoot() + "/bin/").c_str()));
        fMakeGenerators.add(new KelTarnwickMakeProjGenAdp);
        fSavedHook = KelMakeFileGenAdp::fMakeGeneratorsFunc.get();
        sMakeGenerators = &fMakeGenerators;
        KelMakeFileGenAdp::fMakeGeneratorsFunc = +[]() -> KelArray<KelAdapter>* { return sMakeGenerators; };
    }
    ~GeneratedProject() override
    {
        // The library's classes leave the registry as it unloads; what the
        // test made of them went with the test's body.
        if (fLoaded) {
            dlclose(fLoaded);
            for (long i = 0; i < fTypes->fElements.length(); ++i) {
                const KelAtom name = fTypes->fElements[i]->elementName();
                EXPECT_EQ(KelMetaObject::getMetaObject(name, true), nullptr) << name.str() << " stays registered";
            }
        }
        KelMakeFileGenAdp::fMakeGeneratorsFunc = fSavedHook;
        sMakeGenerators = nullptr;
        KEL::setLaunchPath(fSavedLaunch);
        KelGenerateTool::fGenerateAll = false;
        project().fProjectType = 0;
        KelProject::setProjectModified(false);
    }

    KelClassEl* define(const char* name, const char* super, const char* file, bool enumeration = false)
    {
        auto* cls = new KelClassEl(KelAtom(name), enumeration);
        cls->superClass(KelAtom(super));
        cls->headerFile(KelString(file));
        cls->implementationFile(KelString(file));
        cls->isNew(true);
        fTypes->fElements.add(cls);
        return cls;
    }
    static KelFieldEl* field(KelClassEl& cls, const char* type, const char* name, bool isStatic = false)
    {
        auto* f = new KelFieldEl(KelAtom(type), KelAtom(name), &cls, false);
        f->fieldIsStatic(isStatic);
        f->isNew(true);
        cls.fFields.add(f);
        return f;
    }
    static void function(KelClassEl& cls, const char* name, KelSignatureDescriptor sig,
                         KelFunctionEl::Linkage linkage = KelFunctionEl::kelVirtualLinkage)
    {
        auto* f = new KelFunctionEl(KelAtom(name));
        f->signature(sig);
        f->linkage(linkage);
        f->setParent(&cls);
        f->isNew(true);
        cls.fFunctions.add(f);
    }
    static void tag(KelClassEl& cls, const char* name)
    {
        cls.fFields.add(new KelFieldEl(KelAtom("Enum Tag"), KelAtom(name), &cls, true));
    }

    // One generation as the generate tool runs it: the C++ generator, then
    // the workspace with its make-project generator. A file exception is a
    // failure with its text.
    void generate(KelObjectCodeGenAdp& cpp)
    {
        if (!fView) {
            fView = new KelFileView;
            project().fProjectViewList.add(fView);
            fView->setProject(&project());
            fView->openProject();
        }
        KelString status;
        try {
            cpp.generate(status);
            fWorkspace.generate(status);
        } catch (CException* e) {
            char text[512] = "";
            e->GetErrorMessage(text, sizeof text);
            e->Delete();
            ADD_FAILURE() << text;
        }
    }

    std::string tree() const { return fScope.fDirectory; }
    std::string file(const std::string& name) const { return projtesting::readFile(fScope.path(name)); }

    // The body a developer writes in place of a generated stub.
    void fillIn(const char* name, const std::string& stub, const std::string& body)
    {
        std::string text = file(name);
        const auto at = text.find(stub);
        ASSERT_NE(at, std::string::npos) << text;
        text.replace(at, stub.size(), body);
        std::ofstream(fScope.path(name), std::ios::binary) << text;
    }

    // The generated folder copied elsewhere and built there by its own make
    // file alone, as a user would: what the build said, empty when it built.
    std::string buildCopy()
    {
        const fs::path copy = fs::path(fCopy.path()) / fName;
        fs::remove_all(copy);
        fs::copy(tree(), copy, fs::copy_options::recursive);
        const fs::path out = copy / "build";
        std::string launcher(GENERATED_BUILD_LAUNCHER);
        if (!launcher.empty())
            launcher = " -DCMAKE_CXX_COMPILER_LAUNCHER=" + shellQuoted(launcher);
        // The sanitizer build's runtime needs its programs built alike; the
        // make file itself says nothing of it.
        std::string flags(GENERATED_BUILD_FLAGS);
        if (!flags.empty())
            flags = " -DCMAKE_CXX_FLAGS=" + shellQuoted(flags) + " -DCMAKE_EXE_LINKER_FLAGS=" + shellQuoted(flags) +
                    " -DCMAKE_SHARED_LINKER_FLAGS=" + shellQuoted(flags);
        std::string said = run(std::string(GENERATED_BUILD_CMAKE) + " -S " + shellQuoted(copy.string()) + " -B " +
                               shellQuoted(out.string()) + " -G Ninja" + launcher + flags);
        if (said.empty())
            said = run(std::string(GENERATED_BUILD_CMAKE) + " --build " + shellQuoted(out.string()) + " -j4");
        return said;
    }
    // The library the copy's build made.
    std::string library() const { return (fs::path(fCopy.path()) / fName / "build" / ("lib" + fName + ".so")).string(); }
    // The library loaded until the test ends; null, with dlerror() saying
    // why, when it cannot be.
    void* load()
    {
        if (!fLoaded)
            fLoaded = dlopen(library().c_str(), RTLD_NOW);
        return fLoaded;
    }
    // The program the copy's build made.
    std::string program() const { return (fs::path(fCopy.path()) / fName / "build" / fName).string(); }

    std::string fName;
    Workspace fWorkspace;
    KelRef<KelFileView> fView;
    KelArray<KelAdapter> fMakeGenerators;
    TempFolder fCopy { "tw-generated" };

private:
    static inline KelArray<KelAdapter>* sMakeGenerators = nullptr;
    KelFilePath fSavedLaunch;
    KelArray<KelAdapter>* (*fSavedHook)() { nullptr };
    void* fLoaded { nullptr };
};

struct ProbeObjectDelete {
    void operator()(KelProbeObject* object) const { delete object; }
};
using Made = std::unique_ptr<KelProbeObject, ProbeObjectDelete>;

inline Made make(const char* name)
{
    return Made(KelMetaObject::createFromName(KelAtom(name), nullptr));
}

inline KelProbeObject* member(KelProbeObject* object, const char* name)
{
    KelMetaObject* meta = object->kelGetMetaObject();
    return kelGetMemberFromIndex(object, meta, meta->getFieldIndex(KelAtom(name)));
}

} // namespace gentree
