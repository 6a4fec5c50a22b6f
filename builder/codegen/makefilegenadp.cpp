// The workspace file's reading, editing and writing. Lines are read as the
// IDE's platform reads a text file (CR LF ends a line and is no part of it)
// and written with CR LF.
#include "codegen/makefilegenadp.hpp"

#include "codegen/makeprojgenadp.hpp"
#include "codegen/textlines.hpp"
#include "glue/builderregister.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"

#include <platform/afx_except.hpp>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>

using namespace kel::textlines;

template class KelArray<KelMakeProject>;
template class KelArray<KelMakeProjGenAdp>;

namespace {

constexpr const char* kProjectLine = "Project:";
constexpr const char* kPackage4 = "Package=<4>";
constexpr const char* kBeginDependency = "    Begin Project Dependency";
constexpr const char* kDependencyName = "    Project_Dep_Name ";
constexpr const char* kEndDependency = "    End Project Dependency";
constexpr const char* kPackageOwner = " - Package Owner=<";

const std::string kSeparator(79, '#');

const char* const kDefaultWorkspace[] = {
    "Microsoft Developer Studio Workspace File, Format Version 5.00",
    "# WARNING: DO NOT EDIT OR DELETE THIS WORKSPACE FILE!",
    "",
    nullptr, // the separator
    "",
    "Global:",
    "",
    "Package=<5>",
    "{{{",
    "}}}",
    "",
    "Package=<3>",
    "{{{",
    "}}}",
    "",
    nullptr,
    "",
    "",
};

const char* const kProjectTemplate[] = {
    nullptr,
    "",
    "Project: \"$$PROJECT_NAME$$\"=\"$$PROJECT_PATHNAME$$.dsp\" - Package Owner=<4>",
    "",
    "Package=<5>",
    "{{{",
    "}}}",
    "",
    "Package=<4>",
    "{{{",
    "}}}",
    "",
};

template <std::size_t N>
std::string joinLines(const char* const (&lines)[N])
{
    std::string text;
    for (const char* line : lines)
        text += (line ? line : kSeparator.c_str()) + std::string("\n");
    return text;
}

std::string replaceAll(std::string text, const std::string& token, const std::string& value)
{
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
        text.replace(at, token.size(), value);
    return text;
}

// Name and path of a "Project:" line; false when the line lacks the
// quote-equals after the name or the package owner after the path.
bool parseProjectLine(const std::string& line, std::string& name, std::string& path)
{
    const auto open = line.find('"');
    if (open == std::string::npos)
        return false;
    const auto equals = line.find("\"=", open + 1);
    if (equals == std::string::npos)
        return false;
    const auto owner = line.find(kPackageOwner, equals + 2);
    if (owner == std::string::npos)
        return false;
    name = line.substr(open + 1, equals - open - 1);
    path = line.substr(equals + 2, owner - equals - 2);
    if (!path.empty() && path.front() == '"')
        path.erase(0, 1);
    if (!path.empty() && path.back() == '"')
        path.pop_back();
    return !name.empty();
}

KelArray<KelAdapter>* noMakeGenerators()
{
    return nullptr;
}

template <class F>
void eachMakeGenerator(F&& f)
{
    KelArray<KelAdapter>* list = KelMakeFileGenAdp::fMakeGeneratorsFunc();
    for (long i = 0; list && i < list->length(); ++i) {
        if (auto* generator = dynamic_cast<KelMakeProjGenAdp*>((*list)[i]))
            f(*generator);
    }
}

std::string folderOf(const KelFilePath& path)
{
    KelFilePath full(path);
    full.fullyQualifyPath();
    return std::string(static_cast<const char*>(full.getDrivePath()));
}

} // namespace

KelHookSlot<KelArray<KelAdapter>* (*)()> KelMakeFileGenAdp::fMakeGeneratorsFunc(noMakeGenerators);

KelMakeFileGenAdp::KelMakeFileGenAdp() : KelCodeGenAdp(KelAtom("Make File Generator")) { }

KelMakeFileGenAdp::KelMakeFileGenAdp(const KelMakeFileGenAdp& other)
    : KelCodeGenAdp(other), fGenerators(other.fGenerators), fWorkspace(other.fWorkspace), fFileName(other.fFileName), fProjects(other.fProjects),
      fNeedsSaving(other.fNeedsSaving)
{
}

KelMakeFileGenAdp::~KelMakeFileGenAdp() = default;

KelMakeFileGenAdp& KelMakeFileGenAdp::operator=(const KelMakeFileGenAdp& other)
{
    KelCodeGenAdp::operator=(other);
    fGenerators = other.fGenerators;
    fWorkspace = other.fWorkspace;
    fFileName = other.fFileName;
    fProjects = other.fProjects;
    fNeedsSaving = other.fNeedsSaving;
    return *this;
}

void KelMakeFileGenAdp::setupWorkspaceFilename()
{
    fFileName = KelProjectData::getProjectMakeFilePathName();
    fFileName.setType("dsw");
}

void KelMakeFileGenAdp::makeDefaultWorkspace()
{
    std::istringstream in(joinLines(kDefaultWorkspace));
    readWorkspaceFile(in);
}

void KelMakeFileGenAdp::initWorkspace()
{
    fWorkspace.removeAll();
    fProjects.removeAll();
    if (!fFileName.fileExists()) {
        makeDefaultWorkspace();
        return;
    }
    std::ifstream in(kelDiskPath(static_cast<const char*>(fFileName)), std::ios::binary);
    if (!in)
        CFileException::ThrowErrno(errno, static_cast<const char*>(fFileName));
    readWorkspaceFile(in);
}

void KelMakeFileGenAdp::readWorkspaceFile(std::istream& in)
{
    KelString line;
    while (readLine(in, line)) {
        fWorkspace.add(line);
        std::string name;
        std::string path;
        if (startsWith(line, kProjectLine) && parseProjectLine(static_cast<const char*>(line), name, path))
            addProject(createProject(this, KelAtom(name.c_str()), KelFilePath(path.c_str())), false);
    }
    for (long i = 0; i < fProjects.length(); ++i) {
        KelMakeProject* project = fProjects[i];
        project->readProjectFile(resolveProjectPath(project->fFilePath));
    }
}

void KelMakeFileGenAdp::writeWorkspaceFile(std::ostream& out)
{
    KelString message;
    message.format("writing workspace file \"%s\"", static_cast<const char*>(fFileName));
    printMessage(message);
    for (long i = 0; i < fWorkspace.length(); ++i)
        writeLine(out, lineAt(fWorkspace, i));
    fNeedsSaving = false;
}

KelMakeProject* KelMakeFileGenAdp::createProject(KelMakeFileGenAdp* workspace, const KelAtom& name,
                                                 const KelFilePath& path)
{
    return new KelMakeProject(workspace, KelString(name.str()), path, 0);
}

void KelMakeFileGenAdp::addProject(KelMakeProject* project, bool insert)
{
    fProjects.add(project);
    if (!insert)
        return;
    fNeedsSaving = true;
    KelFilePath relative(project->fFilePath.getDrivePathBase());
    relative.makePathRelativeTo(fFileName);
    KelString entry;
    getDefaultWorkspaceProjectTemplate(entry);
    std::istringstream in(static_cast<const char*>(entry));
    const std::string name(static_cast<const char*>(KelString(project->fName)));
    const std::string path(static_cast<const char*>(relative));
    long at = fWorkspace.length() < 3 ? fWorkspace.length() : 3;
    std::string text;
    while (std::getline(in, text)) {
        text = replaceAll(replaceAll(text, "$$PROJECT_PATHNAME$$", path), "$$PROJECT_NAME$$", name);
        fWorkspace.insertAt(at++, KelString(text.c_str()));
    }
}

void KelMakeFileGenAdp::removeProject(KelMakeProject* project, bool remove)
{
    if (!project)
        return;
    const KelAtom name(project->fName);
    long index = -1;
    for (long i = 0; i < fProjects.length(); ++i) {
        if (KelAtom(fProjects[i]->fName) == name) {
            index = i;
            break;
        }
    }
    if (index < 0)
        return;
    if (remove) {
        // The entry runs from its separator, two lines above its project
        // line, to the line before the next separator.
        const long line = findProjectInWorkspace(name);
        if (line >= 0) {
            long first = line;
            if (line >= 2 && startsWith(lineAt(fWorkspace, line - 2), "#"))
                first = line - 2;
            long end = findLine(fWorkspace, "#", line + 1);
            if (end < 0)
                end = fWorkspace.length();
            for (long n = end - first; n > 0; --n)
                fWorkspace.removeAt(first);
        }
        removeAllDependenciesOn(name);
    }
    fProjects.removeAt(index);
}

KelMakeProject* KelMakeFileGenAdp::findProject(const KelAtom& name)
{
    for (long i = 0; i < fProjects.length(); ++i) {
        if (KelAtom(fProjects[i]->fName) == name)
            return fProjects[i];
    }
    return nullptr;
}

long KelMakeFileGenAdp::findProjectInWorkspace(const KelAtom& name)
{
    KelString prefix;
    prefix.format("Project: \"%s\"", name.str());
    return findLine(fWorkspace, prefix);
}

namespace {

// Where a project's dependency block is: the index of its "Package=<4>"
// line, or -1 with `stop` at the line where the search ended.
long findDependencyBlock(KelPrimitiveArray<KelString>& lines, long from, long& stop)
{
    long i = from;
    for (; i < lines.length(); ++i) {
        const KelString& line = lineAt(lines, i);
        if (i > from && startsWith(line, "#"))
            break;
        if (startsWith(line, kPackage4))
            return i;
    }
    stop = i;
    return -1;
}

// The index of the dependency line in the block after `package`, or -1;
// `close` is the block's closing line.
long findInBlock(KelPrimitiveArray<KelString>& lines, long package, const KelString& dependency, long& close)
{
    long found = -1;
    long i = package + 1;
    for (; i < lines.length() && !startsWith(lineAt(lines, i), "}"); ++i) {
        if (found < 0 && startsWith(lineAt(lines, i), dependency))
            found = i;
    }
    close = i;
    return found;
}

void insertEmptyBlock(KelPrimitiveArray<KelString>& lines, long at)
{
    lines.insertAt(at, KelString(kPackage4));
    lines.insertAt(at + 1, KelString("{{{"));
    lines.insertAt(at + 2, KelString("}}}"));
}

} // namespace

void KelMakeFileGenAdp::addDependency(const KelAtom& project, const KelAtom& dependsOn)
{
    const long line = findProjectInWorkspace(project);
    if (line < 0)
        return;
    KelString dependency;
    dependency.format("%s%s", kDependencyName, dependsOn.str());
    long stop = 0;
    long at = 0;
    const long package = findDependencyBlock(fWorkspace, line, stop);
    if (package >= 0) {
        if (findInBlock(fWorkspace, package, dependency, at) >= 0)
            return;
    } else {
        insertEmptyBlock(fWorkspace, stop);
        at = stop + 2;
    }
    fWorkspace.insertAt(at, KelString(kBeginDependency));
    fWorkspace.insertAt(at + 1, dependency);
    fWorkspace.insertAt(at + 2, KelString(kEndDependency));
}

void KelMakeFileGenAdp::removeDependency(const KelAtom& project, const KelAtom& dependsOn)
{
    const long line = findProjectInWorkspace(project);
    if (line < 0)
        return;
    KelString dependency;
    dependency.format("%s%s", kDependencyName, dependsOn.str());
    long stop = 0;
    const long package = findDependencyBlock(fWorkspace, line, stop);
    if (package < 0) {
        insertEmptyBlock(fWorkspace, stop);
        return;
    }
    long close = 0;
    const long found = findInBlock(fWorkspace, package, dependency, close);
    if (found > package + 1) {
        for (int n = 0; n < 3 && found - 1 < fWorkspace.length(); ++n)
            fWorkspace.removeAt(found - 1);
    }
}

void KelMakeFileGenAdp::removeAllDependenciesOn(const KelAtom& name)
{
    KelString dependency;
    dependency.format("%s%s", kDependencyName, name.str());
    long from = 0;
    // Exactly this name: a prefix match would also take "ShopTools" for "Shop".
    for (long found = findLine(fWorkspace, dependency, from); found >= 0;
         found = findLine(fWorkspace, dependency, from)) {
        if (lineAt(fWorkspace, found).length() != dependency.length() || found == 0) {
            from = found + 1;
            continue;
        }
        for (int n = 0; n < 3 && found - 1 < fWorkspace.length(); ++n)
            fWorkspace.removeAt(found - 1);
        from = found - 1;
    }
}

KelString& KelMakeFileGenAdp::getDefaultWorkspaceProjectTemplate(KelString& into)
{
    into = KelString(joinLines(kProjectTemplate).c_str());
    return into;
}

KelFilePath KelMakeFileGenAdp::resolveProjectPath(const KelFilePath& path) const
{
    const std::string text(static_cast<const char*>(path));
    if (text.size() >= 2 && text[1] == ':')
        return path;
    // A rooted path is whole on a system without drives.
    if (!text.empty() && (text.front() == '\\' || text.front() == '/')) {
        KelFilePath rooted(path);
        rooted.fullyQualifyPath();
        return rooted;
    }
    KelFilePath resolved((std::string(static_cast<const char*>(fFileName.getDrivePath())) + text).c_str());
    resolved.fullyQualifyPath();
    return resolved;
}

bool KelMakeFileGenAdp::isInsideWorkspace(const KelFilePath& resolved) const
{
    const std::string folder = folderOf(fFileName);
    KelFilePath full(resolved);
    full.fullyQualifyPath();
    const std::string text(static_cast<const char*>(full));
    return !folder.empty() && text.size() > folder.size() && text.compare(0, folder.size(), folder) == 0;
}

void KelMakeFileGenAdp::generate(KelString& status)
{
    KelCodeGenAdp::generate(status);
    setupWorkspaceFilename();
    initWorkspace();
    eachMakeGenerator([this](KelMakeProjGenAdp& generator) {
        generator.setWorkspace(this);
        generator.generate();
    });
    if (!fNeedsSaving)
        return;
    errno = 0;
    std::ofstream out(kelDiskPath(static_cast<const char*>(fFileName)), std::ios::binary | std::ios::trunc);
    if (!out)
        CFileException::ThrowErrno(errno, static_cast<const char*>(fFileName));
    writeWorkspaceFile(out);
    out.close();
    if (!out)
        CFileException::ThrowErrno(errno, static_cast<const char*>(fFileName));
}

void KelMakeFileGenAdp::checkFileAccessiblities(KelPrimitiveArray<KelString>& readOnly)
{
    setupWorkspaceFilename();
    // A project file that cannot be read cannot be written either; its
    // generator's check below lists it, so the run is refused.
    try {
        initWorkspace();
    } catch (CFileException* error) {
        error->Delete();
    }
    if (!fFileName.fileIsWritable())
        readOnly.add(KelString(fFileName));
    KelProject* project = KelProjectData::getProject();
    if (!project || !project->isMultiUser()) {
        const KelFilePath projectFile = KelProjectData::getProjectPathName();
        if (!projectFile.fileIsWritable())
            readOnly.add(KelString(projectFile));
    }
    eachMakeGenerator([this, &readOnly](KelMakeProjGenAdp& generator) {
        generator.setWorkspace(this);
        generator.checkFileAccessiblities(readOnly);
    });
    fWorkspace.removeAll();
    fProjects.removeAll();
}

KEL_FNOFT_H(KelMakeFileGenAdp)
KEL_FNOFT_T(KelMakeFileGenAdp)
KEL_FNOFT_ET(KelMakeFileGenAdp)
KEL_FNOPT_H(KelMakeFileGenAdp, KelCodeGenAdp, 0)
KEL_FNOPT_T(KelMakeFileGenAdp)
KEL_FIOFT_H(KelMakeFileGenAdp)
KEL_FIOFT_V(KelMakeFileGenAdp, KelArray<KelMakeProjGenAdp>, 0)
KEL_FIOFT_V(KelMakeFileGenAdp, KelPrimitiveArray<KelString>, 1)
KEL_FIOFT_V(KelMakeFileGenAdp, KelFilePath, 2)
KEL_FIOFT_V(KelMakeFileGenAdp, KelArray<KelMakeProject>, 3)
KEL_FIOFT_T(KelMakeFileGenAdp)
KEL_FIOFT_E(KelMakeFileGenAdp, fGenerators)
KEL_FIOFT_E(KelMakeFileGenAdp, fWorkspace)
KEL_FIOFT_E(KelMakeFileGenAdp, fFileName)
KEL_FIOFT_E(KelMakeFileGenAdp, fProjects)
KEL_FIOFT_ET(KelMakeFileGenAdp)
KEL_FIOPT_H(KelMakeFileGenAdp, KelCodeGenAdp, 4)
KEL_FIOPT_E(KelMakeFileGenAdp, 0, 0)
KEL_FIOPT_E(KelMakeFileGenAdp, 1, 0)
KEL_FIOPT_E(KelMakeFileGenAdp, 2, 0)
KEL_FIOPT_E(KelMakeFileGenAdp, 3, 0)
KEL_FIOPT_T(KelMakeFileGenAdp)
KEL_CTC(KelMakeFileGenAdp, 0, KEL_BUILDER)
KEL_CREATE(KelMakeFileGenAdp)
KEL_GET_MO(KelMakeFileGenAdp)
KEL_BUILDER_FORCE_INSTANTIATE(KelMakeFileGenAdp)
