// The C++ generator's precompiled-header pair and DLL entry file, which
// belong to the developer once they exist, and the module lines of the
// project header.
#include "codegen/objcodegen.hpp"

#include "codegen/genfiles.hpp"
#include "codegen/genrefusal.hpp"
#include "codegen/gentool.hpp"
#include "project/projdata.hpp"

#include <filepath.hpp>
#include <platform/afx_except.hpp>
#include <table.hpp>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string text(const KelString& value)
{
    return std::string(static_cast<const char*>(value));
}

// A file beside the project's main source.
KelString besideMainSource(const char* name)
{
    // The path starts as the main source's own path and setName swaps the file name, so the result
    // keeps that file's directory.
    KelFilePath path(KelProjectData::getProjectCPPPathName());
    path.setName(name);
    return path.getWholePath();
}

bool exists(const KelString& path)
{
    // The error_code form makes exists return false instead of throwing when the path cannot be
    // queried, so such a file counts as absent.
    std::error_code ignored;
    return fs::exists(kelDiskPath(static_cast<const char*>(path)), ignored);
}

const char* const kFirstInclude = "#include \"stdkel.hpp\" // this header file must be first for precompiled headers to work";

} // namespace

// Decides for the source and the header separately: if stdkel.hpp is missing and __stdkel.cpp is
// there, an ordinary run writes the header alone. With fGenerateAll set, both go through
// mergeMarkedFile even if they exist.
void KelObjectCodeGenAdp::genPrecompileFile()
{
    const bool all = KelGenerateTool::fGenerateAll;
    const KelString source = besideMainSource("__stdkel.cpp");
    const KelString header = besideMainSource("stdkel.hpp");
    const std::string project = text(KelProjectData::getProjectName());
    const std::string mainHeader = text(KelFilePath(KelProjectData::getProjectCPPPathName()).getBaseName()) + ".hpp";
    struct File {
        // A reference to source or header above, which must outlive the array.
        const KelString& path;
        const char* temporaryType;
        std::vector<std::string> banner;
        std::vector<std::string> lines;
    };
    const File files[] = {
        { source,
          "~~c",
          { "// __stdkel.cpp : source file that includes just the standard includes",
            "// " + project + ".pch will be the pre-compiled header file",
            "// __stdkel.obj will contain the pre-compiled type information", "" },
          { kFirstInclude } },
        { header,
          "~~h",
          { "// stdkel.hpp : include file for standard system include files,",
            "// or project specific include files that are used frequently, but",
            "// are changed infrequently", "" },
          { "#include \"" + mainHeader + "\"", "#include <stdincl.hpp>" } },
    };
    for (const File& file : files) {
        if (!all && exists(file.path))
            continue;
        // Declared inside the loop so that a finding for the first file cannot carry over to the
        // second.
        bool unclosed = false;
        KelGeneratedFiles::mergeMarkedFile(file.path, file.temporaryType, file.banner, file.lines, unclosed);
        if (unclosed)
            printMessage(KelString(("The generated region of " + text(file.path)
                                    + " has no closing //}}KEL_END line: every line after its opening line was kept.")
                                       .c_str()));
    }
}

// Writes the file once. Unlike the precompiled-header pair, an existing DLL entry file is left
// alone even when fGenerateAll is set.
void KelObjectCodeGenAdp::genDllMainFile()
{
    const KelString target = KelProjectData::getProjectDllMainPathName().getWholePath();
    if (exists(target))
        return;
    const KelString temporary = KelGeneratedFiles::temporaryPath(target, "~~c");
    const std::string slashes(90, '/');
    std::string resourceName = text(KelProjectData::getProjectDefName());
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char above 0x7F can have. A definition name of Orders ends up as KEL_DLLRES_NAME
    // "ORDERS".
    for (char& c : resourceName)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    {
        // Cleared so that a value found after a failed close comes from this write and not from an
        // earlier call. EIO stands in when nothing set it.
        errno = 0;
        // The inner block ends the stream's life before the temporary is put in place below.
        KelCrLfFile out(kelDiskPath(static_cast<const char*>(temporary)));
        out << "//" << text(KelFilePath(target).getBaseName()) << ".cpp : file for DllMain compilation\n\n"
            << slashes << "\n//\n// do not put non-DLL initialization/de-initialization code in here\n//\n"
            << slashes << "\n\n"
            << kFirstInclude << "\n\n// Do not remove this define\n#define KEL_DLLRES_NAME \"" << resourceName
            << "\"\n\n// DllMain() code is in this header file\n#include <keldllx.hpp>\n\n";
        if (!out.close()) {
            std::error_code ignored;
            fs::remove(kelDiskPath(static_cast<const char*>(temporary)), ignored);
            CFileException::ThrowErrno(errno ? errno : EIO, static_cast<const char*>(temporary));
        }
    }
    // Reached only after a successful close, so a half-written temporary does not become the
    // target.
    KelGeneratedFiles::replaceFileIfChanged(temporary, target);
}

void KelObjectCodeGenAdp::genModuleDependencyDefines(std::ostream& out, KelTable& modules)
{
    // KEL_ODBC gets its define here, KEL_ODBC_DLL, although genModuleDependencyIncludes writes no
    // include for it.
    for (long i = 0; i < modules.getLength(); ++i)
        out << "#define " << modules.getAtomFromIndex(i).str() << "_DLL\n";
    if (modules.getLength() > 0)
        out << '\n';
}

void KelObjectCodeGenAdp::genModuleDependencyIncludes(std::ostream& out, KelTable& modules)
{
    // Tracks whether a line was really written: a table holding just KEL_ODBC has a length of 1
    // but must not produce the closing blank line.
    bool any = false;
    for (long i = 0; i < modules.getLength(); ++i) {
        std::string name = modules.getAtomFromIndex(i).str();
        if (name == "KEL_ODBC")
            continue;
        // The comparison above needs the name as stored, so lowering comes after it. A module
        // KEL_NET becomes the include of kel_net.hpp.
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        out << "#include <" << name << ".hpp>\n";
        any = true;
    }
    if (any)
        out << '\n';
}
