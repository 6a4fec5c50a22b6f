// The make-project generators: the built-in project template, its token
// values, and how a project is found, made, filled with the generated files
// and written.
#include "codegen/makeprojgenadp.hpp"

#include "classes/classel.hpp"
#include "codegen/gentool.hpp"
#include "codegen/makefilegenadp.hpp"
#include "codegen/objcodegen.hpp"
#include "connections/conectel.hpp"
#include "glue/builderregister.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"
#include "window/fileview.hpp"

#include <kelapp.hpp>
#include <table.hpp>

#include <platform/afx_except.hpp>

#include <cctype>
#include <cerrno>
#include <fstream>
#include <vector>
#include <sstream>
#include <string>

namespace {

// 102 lines, each written with a line end; the group lines hold a token and
// the group's end, so the default entries come before "# End Group".
const char* const kProjectTemplate[] = {
    "# Microsoft Developer Studio Project File - Name=\"$$PROJECT_NAME$$\" - Package Owner=<4>",
    "# Microsoft Developer Studio Generated Build File, Format Version 6.00",
    "# ** DO NOT EDIT **",
    "",
    "# TARGTYPE $$TARGET_NAME$$ $$TARGET_TYPE$$",
    "",
    "CFG=$$PROJECT_NAME$$ - Win32 Debug",
    "!MESSAGE This is not a valid makefile. To build this project using NMAKE,",
    "!MESSAGE use the Export Makefile command and run",
    "!MESSAGE ",
    "!MESSAGE NMAKE /f \"$$PROJECT_NAME$$.mak\".",
    "!MESSAGE ",
    "!MESSAGE You can specify a configuration when running NMAKE",
    "!MESSAGE by defining the macro CFG on the command line. For example:",
    "!MESSAGE ",
    "!MESSAGE NMAKE /f \"$$PROJECT_NAME$$.mak\" CFG=\"$$PROJECT_NAME$$ - Win32 Debug\"",
    "!MESSAGE ",
    "!MESSAGE Possible choices for configuration are:",
    "!MESSAGE ",
    "!MESSAGE \"$$PROJECT_NAME$$ - Win32 Release\" (based on $$TARGET_NAME$$)",
    "!MESSAGE \"$$PROJECT_NAME$$ - Win32 Debug\" (based on $$TARGET_NAME$$)",
    "!MESSAGE ",
    "",
    "# Begin Project",
    "# PROP Scc_ProjName \"\"",
    "# PROP Scc_LocalPath \"\"",
    "CPP=cl.exe",
    "MTL=midl.exe",
    "RSC=rc.exe",
    "",
    "!IF  \"$(CFG)\" == \"$$PROJECT_NAME$$ - Win32 Release\"",
    "",
    "# PROP BASE Use_MFC 0",
    "# PROP BASE Use_Debug_Libraries 0",
    "# PROP BASE Output_Dir \"Release\"",
    "# PROP BASE Intermediate_Dir \"Release\"",
    "# PROP BASE Target_Dir \"\"",
    "# PROP Use_MFC $$USE_MFC_FLAG$$",
    "# PROP Use_Debug_Libraries 0",
    "# PROP Output_Dir \"Release\"",
    "# PROP Intermediate_Dir \"Release\"",
    "$$IGNORE_EXPORT_LIB$$",
    "# PROP Target_Dir \"\"",
    "# ADD BASE CPP /nologo /MD /W3 /GX /Gf /Od /D \"WIN32\" /D \"NDEBUG\" /D \"_WINDOWS\" /FD /c",
    "# ADD CPP /nologo /MD /W3 /GX /Gf /Od /D \"WIN32\" /D \"NDEBUG\" /D \"_WINDOWS\" /FD /c $$PROJECT_CPP_OPTIONS$$ $$PROJECT_CPP_OPTIONS_RELEASE$$",
    "# ADD BASE MTL /nologo /D \"NDEBUG\" /mktyplib203 /o NUL /win32",
    "# ADD MTL /nologo /D \"NDEBUG\" /mktyplib203 /o NUL /win32",
    "# ADD BASE RSC /l 0x409 /d \"NDEBUG\"",
    "# ADD RSC /l 0x409 $$PROJECT_RSC_OPTIONS$$ $$PROJECT_RSC_OPTIONS_RELEASE$$ /d \"NDEBUG\"",
    "BSC32=bscmake.exe",
    "# ADD BASE BSC32 /nologo",
    "# ADD BSC32 /nologo",
    "LINK32=link.exe",
    "# ADD BASE LINK32 kernel32.lib user32.lib gdi32.lib winspool.lib comdlg32.lib advapi32.lib shell32.lib ole32.lib oleaut32.lib uuid.lib odbc32.lib odbccp32.lib /nologo /subsystem:$$LINK_SUBSYSTEM$$ /machine:I386",
    "# ADD LINK32 $$LINK32_OPTIONS$$ $$LINK32_OPTIONS_RELEASE$$ /out:\"$$LINK_TARGET_NAME_RELEASE$$\" /nologo /subsystem:$$LINK_SUBSYSTEM$$ /machine:I386 /release /pdb:none",
    "",
    "!ELSEIF  \"$(CFG)\" == \"$$PROJECT_NAME$$ - Win32 Debug\"",
    "",
    "# PROP BASE Use_MFC 0",
    "# PROP BASE Use_Debug_Libraries 1",
    "# PROP BASE Output_Dir \"Debug\"",
    "# PROP BASE Intermediate_Dir \"Debug\"",
    "# PROP BASE Target_Dir \"\"",
    "# PROP Use_MFC $$USE_MFC_FLAG$$",
    "# PROP Use_Debug_Libraries 1",
    "# PROP Output_Dir \"Debug\"",
    "# PROP Intermediate_Dir \"Debug\"",
    "$$IGNORE_EXPORT_LIB$$",
    "# PROP Target_Dir \"\"",
    "# ADD BASE CPP /nologo /MDd /W3 /GX /Gf /Zi /Od /D \"WIN32\" /D \"_DEBUG\" /D \"_WINDOWS\" /FD /c",
    "# ADD CPP /nologo /MDd /W3 /GX /Gf /Zi /Od /D \"WIN32\" /D \"_DEBUG\" /D \"_WINDOWS\" /FD /c $$PROJECT_CPP_OPTIONS$$ $$PROJECT_CPP_OPTIONS_DEBUG$$",
    "# ADD BASE MTL /nologo /D \"_DEBUG\" /mktyplib203 /o NUL /win32",
    "# ADD MTL /nologo /D \"_DEBUG\" /mktyplib203 /o NUL /win32",
    "# ADD BASE RSC /l 0x409 /d \"_DEBUG\"",
    "# ADD RSC /l 0x409 $$PROJECT_RSC_OPTIONS$$ $$PROJECT_RSC_OPTIONS_DEBUG$$ /d \"_DEBUG\"",
    "BSC32=bscmake.exe",
    "# ADD BASE BSC32 /nologo",
    "# ADD BSC32 /nologo",
    "LINK32=link.exe",
    "# ADD BASE LINK32 kernel32.lib user32.lib gdi32.lib winspool.lib comdlg32.lib advapi32.lib shell32.lib ole32.lib oleaut32.lib uuid.lib odbc32.lib odbccp32.lib /nologo /subsystem:$$LINK_SUBSYSTEM$$ /debug /machine:I386",
    "# ADD LINK32 $$LINK32_OPTIONS$$ $$LINK32_OPTIONS_DEBUG$$ /out:\"$$LINK_TARGET_NAME_DEBUG$$\" /incremental:yes /nologo /subsystem:$$LINK_SUBSYSTEM$$ /debug /machine:I386 /pdb:\"$$PDB_TARGET_NAME$$.pdb\"",
    "",
    "!ENDIF ",
    "",
    "# Begin Target",
    "",
    "# Name \"$$PROJECT_NAME$$ - Win32 Release\"",
    "# Name \"$$PROJECT_NAME$$ - Win32 Debug\"",
    "# Begin Group \"Source Files\"",
    "",
    "# PROP Default_Filter \"cpp;c;cxx;rc;def;r;odl;hpj;bat;for;f90\"",
    "$$DEFAULT_SOURCE_FILES$$# End Group",
    "# Begin Group \"Header Files\"",
    "",
    "# PROP Default_Filter \"h;hpp;hxx;hm;inl;fi;fd\"",
    "$$DEFAULT_HEADER_FILES$$# End Group",
    "# Begin Group \"Resource Files\"",
    "",
    "# PROP Default_Filter \"ico;cur;bmp;dlg;rc2;rct;bin;cnt;rtf;gif;jpg;jpeg;jpe\"",
    "$$DEFAULT_RESOURCE_FILES$$# End Group",
    "# End Target",
    "# End Project",
};

// The tokens in the order the map is filled.
enum Token {
    kName, kNameUpper, kTargetType, kTargetName, kUseMfc, kCpp, kCppRelease, kCppDebug, kRsc, kRscRelease,
    kRscDebug, kLink, kLinkRelease, kLinkDebug, kSubsystem, kTargetDebug, kTargetRelease, kPdb, kIgnoreExportLib,
    kSources, kHeaders, kResources, kTokenCount
};
const char* const kTokens[kTokenCount] = {
    "$$PROJECT_NAME$$", "$$PROJECT_NAME_UPPER$$", "$$TARGET_TYPE$$", "$$TARGET_NAME$$", "$$USE_MFC_FLAG$$",
    "$$PROJECT_CPP_OPTIONS$$", "$$PROJECT_CPP_OPTIONS_RELEASE$$", "$$PROJECT_CPP_OPTIONS_DEBUG$$",
    "$$PROJECT_RSC_OPTIONS$$", "$$PROJECT_RSC_OPTIONS_RELEASE$$", "$$PROJECT_RSC_OPTIONS_DEBUG$$",
    "$$LINK32_OPTIONS$$", "$$LINK32_OPTIONS_RELEASE$$", "$$LINK32_OPTIONS_DEBUG$$", "$$LINK_SUBSYSTEM$$",
    "$$LINK_TARGET_NAME_DEBUG$$", "$$LINK_TARGET_NAME_RELEASE$$", "$$PDB_TARGET_NAME$$", "$$IGNORE_EXPORT_LIB$$",
    "$$DEFAULT_SOURCE_FILES$$", "$$DEFAULT_HEADER_FILES$$", "$$DEFAULT_RESOURCE_FILES$$",
};

const char* const kSystemLibraries = "kernel32.lib user32.lib gdi32.lib winspool.lib comdlg32.lib advapi32.lib "
                                     "shell32.lib ole32.lib oleaut32.lib uuid.lib odbc32.lib odbccp32.lib";

std::string text(const KelString& s)
{
    return std::string(static_cast<const char*>(s));
}

std::string name(KelMakeProjGenAdp& generator)
{
    return std::string(generator.getProjectName().str());
}

// Appends entries, each line followed by a line end.
void appendLines(KelString& into, std::initializer_list<const char*> lines)
{
    std::string all = text(into);
    for (const char* line : lines)
        all += std::string(line) + "\n";
    into = KelString(all.c_str());
}

void appendEntry(KelString& into, const char* source)
{
    appendLines(into, { "# Begin Source File", "", source, "# End Source File" });
}

KelString formatted(const char* format, const std::string& value)
{
    KelString out;
    out.format(format, value.c_str(), value.c_str());
    return out;
}

KelString& assign(KelString& s, const KelString& value)
{
    s = value;
    return s;
}

KelString& assign(KelString& s, const char* value)
{
    s = KelString(value);
    return s;
}

} // namespace

// ==== the base

KelMakeProjGenAdp::KelMakeProjGenAdp() = default;

KelMakeProjGenAdp::KelMakeProjGenAdp(const KelAtom& name) : KelAdapter(name) { }

KelMakeProjGenAdp::KelMakeProjGenAdp(const KelMakeProjGenAdp& other)
    : KelAdapter(other), fNeedsSaving(other.fNeedsSaving), fWorkspace(other.fWorkspace), fProject(other.fProject)
{
}

KelMakeProjGenAdp::~KelMakeProjGenAdp() = default;

KelMakeProjGenAdp& KelMakeProjGenAdp::operator=(const KelMakeProjGenAdp& other)
{
    KelAdapter::operator=(other);
    fNeedsSaving = other.fNeedsSaving;
    fWorkspace = other.fWorkspace;
    fProject = other.fProject;
    return *this;
}

void KelMakeProjGenAdp::setWorkspace(KelMakeFileGenAdp* workspace)
{
    fWorkspace = workspace;
    fProject = nullptr;
}

void KelMakeProjGenAdp::checkFileAccessiblities(KelPrimitiveArray<KelString>& readOnly)
{
    if (!fWorkspace)
        return;
    fProject = fWorkspace->findProject(getProjectName());
    if (!fProject)
        return;
    const KelFilePath path = fWorkspace->resolveProjectPath(fProject->fFilePath);
    if (!path.fileIsWritable())
        readOnly.add(KelString(path));
}

void KelMakeProjGenAdp::generate()
{
    findOrCreateProject();
    addFiles();
    if (fNeedsSaving)
        writeProjectFile();
}

void KelMakeProjGenAdp::addFiles() { }

void KelMakeProjGenAdp::writeProjectFile()
{
    if (!fWorkspace || !fProject)
        return;
    const KelFilePath path = fWorkspace->resolveProjectPath(fProject->fFilePath);
    if (!fWorkspace->isInsideWorkspace(path)) {
        KelString message;
        message.format("project file \"%s\" lies outside the workspace's folder and was not written",
                       static_cast<const char*>(path));
        fWorkspace->printMessage(message);
        fNeedsSaving = false;
        return;
    }
    fProject->writeProjectFile(path);
    fNeedsSaving = false;
}

KelAtom KelMakeProjGenAdp::getProjectName()
{
    return KelAtom("");
}

KelFilePath KelMakeProjGenAdp::getProjectPath()
{
    return KelFilePath("");
}

bool KelMakeProjGenAdp::isTarnwickProject()
{
    return false;
}

KelMakeProjectTarget KelMakeProjGenAdp::getMakeProjectTargetType()
{
    return kelNoMakeTarget;
}

KelString& KelMakeProjGenAdp::getTargetTypeString(KelString& s)
{
    static const char* const kTypes[] = { "", "0x0101", "0x0102", "0x0104" };
    const int target = getMakeProjectTargetType();
    return assign(s, target >= 0 && target <= 3 ? kTypes[target] : "");
}

KelString& KelMakeProjGenAdp::getTargetName(KelString& s)
{
    static const char* const kNames[] = { "", "\"Win32 (x86) Application\"", "\"Win32 (x86) Dynamic-Link Library\"",
                                          "\"Win32 (x86) Static Library\"" };
    const int target = getMakeProjectTargetType();
    return assign(s, target >= 0 && target <= 3 ? kNames[target] : "");
}

KelString& KelMakeProjGenAdp::getUseMFCFlag(KelString& s)
{
    return assign(s, "0");
}

KelString& KelMakeProjGenAdp::getProjectCppOptions(KelString& s) { return s; }
KelString& KelMakeProjGenAdp::getProjectCppOptions_Release(KelString& s) { return s; }
KelString& KelMakeProjGenAdp::getProjectCppOptions_Debug(KelString& s) { return s; }
KelString& KelMakeProjGenAdp::getProjectRscOptions(KelString& s) { return s; }
KelString& KelMakeProjGenAdp::getProjectRscOptions_Release(KelString& s) { return s; }
KelString& KelMakeProjGenAdp::getProjectRscOptions_Debug(KelString& s) { return s; }

KelString& KelMakeProjGenAdp::getLinkOptions(KelString& s)
{
    std::string options(kSystemLibraries);
    if (getMakeProjectTargetType() == kelDllMakeTarget)
        options += " /dll";
    return assign(s, options.c_str());
}

KelString& KelMakeProjGenAdp::getLinkOptions_Release(KelString& s)
{
    if (getMakeProjectTargetType() == kelDllMakeTarget)
        s = formatted("/implib:\"Release/%s.lib\"", name(*this));
    return s;
}

KelString& KelMakeProjGenAdp::getLinkOptions_Debug(KelString& s)
{
    if (getMakeProjectTargetType() == kelDllMakeTarget)
        s = formatted("/implib:\"Debug/%sd.lib\"", name(*this));
    return s;
}

KelString& KelMakeProjGenAdp::getLinkTargetName_Debug(KelString& s)
{
    static const char* const kFormats[] = { nullptr, "Debug/%s.exe", "Debug/%sd.dll", "Debug/%s.lib" };
    const int target = getMakeProjectTargetType();
    if (target >= 1 && target <= 3)
        s = formatted(kFormats[target], name(*this));
    return s;
}

KelString& KelMakeProjGenAdp::getLinkTargetName_Release(KelString& s)
{
    static const char* const kFormats[] = { nullptr, "Release/%s.exe", "Release/%s.dll", "Release/%s.lib" };
    const int target = getMakeProjectTargetType();
    if (target >= 1 && target <= 3)
        s = formatted(kFormats[target], name(*this));
    return s;
}

KelString& KelMakeProjGenAdp::getLinkSubSystem(KelString& s)
{
    return assign(s, "windows,4.0");
}

KelString& KelMakeProjGenAdp::getPDBTargetName_Debug(KelString& s)
{
    static const char* const kFormats[] = { nullptr, "Debug/%s", "Debug/%sdll", "Debug/%slib" };
    const int target = getMakeProjectTargetType();
    if (target >= 1 && target <= 3)
        s = formatted(kFormats[target], name(*this));
    return s;
}

KelString& KelMakeProjGenAdp::getIgnoreExportLib(KelString& s)
{
    if (getMakeProjectTargetType() == kelApplicationMakeTarget)
        s = KelString("# PROP Ignore_Export_Lib 0");
    return s;
}

KelString& KelMakeProjGenAdp::getDefaultSourceFiles(KelString& s) { return s; }
KelString& KelMakeProjGenAdp::getDefaultHeaderFiles(KelString& s) { return s; }
KelString& KelMakeProjGenAdp::getDefaultResourceFiles(KelString& s) { return s; }

void KelMakeProjGenAdp::getTokenMappings(KelMakeTokenMap& map)
{
    using Value = KelString& (KelMakeProjGenAdp::*)(KelString&);
    static const Value kValues[kTokenCount] = {
        nullptr, nullptr, &KelMakeProjGenAdp::getTargetTypeString, &KelMakeProjGenAdp::getTargetName,
        &KelMakeProjGenAdp::getUseMFCFlag, &KelMakeProjGenAdp::getProjectCppOptions,
        &KelMakeProjGenAdp::getProjectCppOptions_Release, &KelMakeProjGenAdp::getProjectCppOptions_Debug,
        &KelMakeProjGenAdp::getProjectRscOptions, &KelMakeProjGenAdp::getProjectRscOptions_Release,
        &KelMakeProjGenAdp::getProjectRscOptions_Debug, &KelMakeProjGenAdp::getLinkOptions,
        &KelMakeProjGenAdp::getLinkOptions_Release, &KelMakeProjGenAdp::getLinkOptions_Debug,
        &KelMakeProjGenAdp::getLinkSubSystem, &KelMakeProjGenAdp::getLinkTargetName_Debug,
        &KelMakeProjGenAdp::getLinkTargetName_Release, &KelMakeProjGenAdp::getPDBTargetName_Debug,
        &KelMakeProjGenAdp::getIgnoreExportLib, &KelMakeProjGenAdp::getDefaultSourceFiles,
        &KelMakeProjGenAdp::getDefaultHeaderFiles, &KelMakeProjGenAdp::getDefaultResourceFiles,
    };
    const std::string projectName = name(*this);
    std::string upper = projectName;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (int t = 0; t < kTokenCount; ++t) {
        KelString value("");
        if (t == kName)
            value = KelString(projectName.c_str());
        else if (t == kNameUpper)
            value = KelString(upper.c_str());
        else
            (this->*kValues[t])(value);
        map.SetAt(KelString(kTokens[t]), value);
    }
}

void KelMakeProjGenAdp::replaceTokens(KelMakeTokenMap& map, KelString& textIn)
{
    std::string all = text(textIn);
    const int passes = map.GetCount() + 1;
    bool changed = true;
    for (int pass = 0; changed && pass < passes; ++pass) {
        changed = false;
        POSITION position = map.GetStartPosition();
        while (position) {
            KelString token;
            KelString value;
            map.GetNextAssoc(position, token, value);
            const std::string t = text(token);
            const std::string v = text(value);
            if (t.empty())
                continue;
            for (std::size_t at = all.find(t); at != std::string::npos; at = all.find(t, at + v.size())) {
                all.replace(at, t.size(), v);
                changed = true;
            }
        }
    }
    textIn = KelString(all.c_str());
}

void KelMakeProjGenAdp::initializeProject()
{
    KelString buffer;
    getProjectTemplateBuffer(buffer);
    KelMakeTokenMap map;
    getTokenMappings(map);
    replaceTokens(map, buffer);
    std::istringstream in(text(buffer));
    fProject->readGroupData(in);
    fProject->setLoaded(true);
}

KelString& KelMakeProjGenAdp::getProjectTemplateBuffer(KelString& s)
{
    std::string all;
    for (const char* line : kProjectTemplate)
        all += std::string(line) + "\n";
    return assign(s, all.c_str());
}

void KelMakeProjGenAdp::findOrCreateProject()
{
    if (!fWorkspace)
        return;
    fProject = fWorkspace->findProject(getProjectName());
    if (fProject && fProject->isLoaded())
        return;
    if (!fProject) {
        fProject = createProject();
        fWorkspace->addProject(fProject, true);
    }
    initializeProject();
    fNeedsSaving = true;
}

KelMakeProject* KelMakeProjGenAdp::createProject()
{
    return new KelMakeProject(fWorkspace, KelString(getProjectName().str()), getProjectPath(), 0);
}

// ==== the builder's own projects

KelTarnwickMakeProjGenAdp::KelTarnwickMakeProjGenAdp() : KelMakeProjGenAdp(KelAtom("Tarnwick Make File Generator")) { }

KelTarnwickMakeProjGenAdp::~KelTarnwickMakeProjGenAdp() = default;

KelString KelTarnwickMakeProjGenAdp::installRoot()
{
    std::string launch(static_cast<const char*>(KEL::getLaunchPath().getDrivePath()));
    while (!launch.empty() && (launch.back() == '\\' || launch.back() == '/'))
        launch.pop_back();
    const auto last = launch.find_last_of("\\/");
    launch = last == std::string::npos ? std::string() : launch.substr(0, last);
    return KelString(launch.c_str());
}

void KelTarnwickMakeProjGenAdp::generate()
{
    KelMakeProjGenAdp::generate();
    writeCMakeLists();
}

namespace {

// The entries' paths in file order, as the make file names them: with
// forward slashes and without a leading "./".
void collectSources(KelMakeProjectGroup& group, std::vector<std::string>& into)
{
    for (long i = 0; i < group.fFiles.length(); ++i) {
        std::string path(static_cast<const char*>(group.fFiles[i]->fFilePath));
        for (char& c : path) {
            if (c == '\\')
                c = '/';
        }
        if (path.rfind("./", 0) == 0)
            path.erase(0, 2);
        if (!path.empty())
            into.push_back(path);
    }
    for (long i = 0; i < group.fGroups.length(); ++i)
        collectSources(*group.fGroups[i], into);
}

bool endsWith(const std::string& text, const char* end)
{
    const std::string tail(end);
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

std::string KelTarnwickMakeProjGenAdp::cmakeListsText()
{
    std::vector<std::string> files;
    if (fProject)
        collectSources(*fProject, files);
    const std::string project = name(*this);
    std::string upper = project;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const bool dll = getMakeProjectTargetType() == kelDllMakeTarget;
    const std::string root = kelDiskPath(static_cast<const char*>(installRoot()));

    std::string out;
    out += "# The make file of the project " + project + ", written by the builder beside its\n";
    out += "# IDE project file from the same entries; a generation rewrites it when they change.\n";
    out += "#   cmake -S <this folder> -B <build folder> && cmake --build <build folder>\n";
    out += "cmake_minimum_required(VERSION 3.16)\n";
    out += "project(" + project + " CXX)\n\n";
    out += "set(TW_INSTALL_ROOT \"" + root + "\" CACHE PATH \"The runtime's install root\")\n";
    out += "find_program(TW_RC twrc PATHS \"${TW_INSTALL_ROOT}/bin\" NO_DEFAULT_PATH REQUIRED)\n";
    // Every module of the runtime starts with its entry and ends with its
    // leave, so that its static initialisers register under its own handle.
    out += "find_file(TW_MODULE_ENTER module_enter.cpp PATHS \"${TW_INSTALL_ROOT}/src\" NO_DEFAULT_PATH REQUIRED)\n";
    out += "find_file(TW_MODULE_LEAVE module_leave.cpp PATHS \"${TW_INSTALL_ROOT}/src\" NO_DEFAULT_PATH REQUIRED)\n";
    for (const char* library : { "twviews32", "twobject32", "twcore32", "twplatform" }) {
        std::string variable = std::string("TW_") + library + "_LIBRARY";
        for (char& c : variable)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        out += std::string("find_library(") + variable + " " + library
               + " PATHS \"${TW_INSTALL_ROOT}/lib\" NO_DEFAULT_PATH REQUIRED)\n";
    }
    // A program's `main` comes from the runtime's program entry, which runs
    // the application object.
    if (!dll)
        out += "find_library(TW_TWAPPMAIN_LIBRARY libtwappmain.a PATHS \"${TW_INSTALL_ROOT}/lib\" NO_DEFAULT_PATH "
               "REQUIRED)\n";
    out += "\nset(CMAKE_CXX_STANDARD 20)\nset(CMAKE_CXX_STANDARD_REQUIRED ON)\n\n";
    out += dll ? "add_library(" + project + " SHARED\n" : "add_executable(" + project + "\n";
    out += "  ${TW_MODULE_ENTER}\n";
    std::vector<std::string> scripts;
    for (const std::string& file : files) {
        if (endsWith(file, ".cpp") || endsWith(file, ".c") || endsWith(file, ".cxx"))
            out += "  " + file + "\n";
        else if (endsWith(file, ".rc"))
            scripts.push_back(file);
    }
    for (const std::string& script : scripts)
        out += "  ${CMAKE_CURRENT_BINARY_DIR}/" + script.substr(0, script.size() - 3) + "_rc.cpp\n";
    out += "  ${TW_MODULE_LEAVE}\n";
    out += ")\n\n";
    for (const std::string& script : scripts) {
        const std::string generated = "${CMAKE_CURRENT_BINARY_DIR}/" + script.substr(0, script.size() - 3) + "_rc.cpp";
        out += "# The resource script, compiled by the runtime's resource compiler.\n";
        out += "add_custom_command(\n  OUTPUT " + generated + "\n";
        out += "  COMMAND ${TW_RC} -o " + generated + " ${CMAKE_CURRENT_SOURCE_DIR}/" + script + "\n";
        out += "  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/" + script + "\n";
        out += "  WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}\n  VERBATIM)\n\n";
    }
    out += "target_include_directories(" + project + " PRIVATE\n  ${CMAKE_CURRENT_SOURCE_DIR}\n";
    out += "  ${CMAKE_CURRENT_SOURCE_DIR}/resource\n";
    for (const char* folder : { "", "/core", "/object", "/views" })
        out += std::string("  ${TW_INSTALL_ROOT}/include") + folder + "\n";
    out += ")\n";
    out += "target_compile_definitions(" + project + " PRIVATE KEL_USES_DLLS";
    if (dll)
        out += " " + upper + "_DLL " + upper + "_COMPILE";
    out += ")\n";
    // The runtime's headers are compiled as the runtime is: for i686 with
    // SSE arithmetic, and without strict aliasing.
    out += "target_compile_options(" + project + " PRIVATE -m32 -march=i686 -msse2 -mfpmath=sse -fno-strict-aliasing)\n";
    // A DLL names everything it needs, as on the IDE's platform, so that a
    // missing symbol shows at the link and not at the load.
    out += "target_link_options(" + project + (dll ? " PRIVATE -m32 -Wl,--no-undefined)\n" : " PRIVATE -m32)\n");
    out += "target_link_libraries(" + project + " PRIVATE " + (dll ? "" : "${TW_TWAPPMAIN_LIBRARY} ")
           + "${TW_TWVIEWS32_LIBRARY} ${TW_TWOBJECT32_LIBRARY} ${TW_TWCORE32_LIBRARY} "
             "${TW_TWPLATFORM_LIBRARY})\n";
    out += "set_target_properties(" + project + " PROPERTIES BUILD_RPATH \"${TW_INSTALL_ROOT}/lib\")\n";
    return out;
}

bool KelTarnwickMakeProjGenAdp::writeCMakeLists()
{
    if (!fWorkspace || !fProject)
        return false;
    KelFilePath path = fWorkspace->resolveProjectPath(fProject->fFilePath);
    if (!fWorkspace->isInsideWorkspace(path))
        return false;
    path.setName("CMakeLists.txt");
    const std::string disk = kelDiskPath(static_cast<const char*>(path));
    const std::string text = cmakeListsText();
    {
        std::ifstream in(disk, std::ios::binary);
        std::ostringstream old;
        if (in && (old << in.rdbuf(), old.str() == text))
            return false;
    }
    errno = 0;
    std::ofstream out(disk, std::ios::binary | std::ios::trunc);
    if (!out)
        CFileException::ThrowErrno(errno, static_cast<const char*>(path));
    out << text;
    out.close();
    if (!out)
        CFileException::ThrowErrno(errno, static_cast<const char*>(path));
    return true;
}

namespace {

template <class List>
bool addEntries(KelMakeProject& project, List& list, const char* group)
{
    KelMakeProjectGroup* target = project.findGroup(KelAtom(group));
    if (!target)
        target = &project;
    bool added = false;
    for (long i = 0; i < list.fFiles.length(); ++i) {
        auto* element = static_cast<KelFileEl*>(list.fFiles[i]);
        if (!element)
            continue;
        const KelFilePath path(element->elementName().str());
        if (project.findFile(path))
            continue;
        target->createNewFile(target, path)->makeDefault();
        added = true;
    }
    return added;
}

} // namespace

void KelTarnwickMakeProjGenAdp::addFiles()
{
    KelFileView* view = KelProjectData::getFileView();
    if (!view || !fProject)
        return;
    bool added = addEntries(*fProject, view->fCppFiles, "Source Files");
    added = addEntries(*fProject, view->fHppFiles, "Header Files") || added;
    if (added)
        fNeedsSaving = true;
}

KelAtom KelTarnwickMakeProjGenAdp::getProjectName()
{
    return KelAtom(static_cast<const char*>(KelProjectData::getProjectName()));
}

KelFilePath KelTarnwickMakeProjGenAdp::getProjectPath()
{
    KelFilePath path = KelProjectData::getProjectMakeFilePathName();
    path.setType("dsp");
    return path;
}

KelMakeProjectTarget KelTarnwickMakeProjGenAdp::getMakeProjectTargetType()
{
    KelProject* project = KelProjectData::getProject();
    KelTable* info = project ? project->getProjectInfoTable() : nullptr;
    const int type = info ? static_cast<int>(info->getOrDefault(KelAtom("Project Type"), KelData(0))) : 0;
    if (type == 0)
        return kelApplicationMakeTarget;
    if (type == 1)
        return kelDllMakeTarget;
    return kelNoMakeTarget;
}

KelString& KelTarnwickMakeProjGenAdp::getUseMFCFlag(KelString& s)
{
    return assign(s, "2");
}

KelString& KelTarnwickMakeProjGenAdp::getProjectCppOptions(KelString& s)
{
    KelString options;
    options.format("/Zp4 /I \".\" /I \"%s\\include\" /D \"_AFXDLL\" /D \"_MBCS\" /D \"KEL_USES_DLLS\" /Yu\"stdkel.hpp\" "
                   "/QIfdiv-",
                   static_cast<const char*>(installRoot()));
    std::string all = text(options);
    if (getMakeProjectTargetType() == kelDllMakeTarget)
        all = "/D \"$$PROJECT_NAME_UPPER$$_DLL\" /D \"$$PROJECT_NAME_UPPER$$_COMPILE\" " + all;
    else
        all += " /Gy /Zm200";
    return assign(s, all.c_str());
}

KelString& KelTarnwickMakeProjGenAdp::getProjectCppOptions_Release(KelString& s)
{
    return assign(s, formatted("/Fp\"Release/%s.pch\" /Fo\"Release/\" /Fd\"Release/%s_.pdb\"", name(*this)));
}

KelString& KelTarnwickMakeProjGenAdp::getProjectCppOptions_Debug(KelString& s)
{
    return assign(s, formatted("/Fp\"Debug/%s.pch\" /Fo\"Debug/\" /Fd\"Debug/%s_.pdb\"", name(*this)));
}

KelString& KelTarnwickMakeProjGenAdp::getProjectRscOptions(KelString& s)
{
    const std::string root = text(installRoot());
    s.format("/i \".\" /i \".\\resource\" /i \"%s\\resource\" /i \"%s\\include\" /d \"_AFXDLL\"", root.c_str(),
             root.c_str());
    return s;
}

KelString& KelTarnwickMakeProjGenAdp::getLinkOptions(KelString& s)
{
    std::string all = text(formatted("/LIBPATH:\"%s\\lib\"", text(installRoot())));
    if (getMakeProjectTargetType() == kelDllMakeTarget)
        all += " /dll";
    return assign(s, all.c_str());
}

KelString& KelTarnwickMakeProjGenAdp::getLinkOptions_Release(KelString& s)
{
    return KelMakeProjGenAdp::getLinkOptions_Release(s);
}

KelString& KelTarnwickMakeProjGenAdp::getLinkOptions_Debug(KelString& s)
{
    return KelMakeProjGenAdp::getLinkOptions_Debug(s);
}

KelString& KelTarnwickMakeProjGenAdp::getDefaultSourceFiles(KelString& s)
{
    appendLines(s, { "# Begin Source File", "", "SOURCE=.\\__stdkel.cpp", "# ADD CPP /Yc\"stdkel.hpp\"",
                     "# End Source File" });
    appendEntry(s, "SOURCE=.\\$$PROJECT_NAME$$.cpp");
    appendEntry(s, "SOURCE=.\\$$PROJECT_NAME$$.rc");
    if (getMakeProjectTargetType() == kelDllMakeTarget)
        appendEntry(s, "SOURCE=.\\$$PROJECT_NAME$$_dllmain.cpp");
    return s;
}

KelString& KelTarnwickMakeProjGenAdp::getDefaultHeaderFiles(KelString& s)
{
    appendEntry(s, "SOURCE=.\\stdkel.hpp");
    appendEntry(s, "SOURCE=.\\$$PROJECT_NAME$$.hpp");
    return s;
}

KelString& KelTarnwickMakeProjGenAdp::getDefaultResourceFiles(KelString& s)
{
    appendEntry(s, "SOURCE=.\\$$PROJECT_NAME$$.rc2");
    return s;
}

// ==== what a generation may write

namespace {

void addUnwritable(KelPrimitiveArray<KelString>& readOnly, const KelFilePath& path)
{
    if (!path.isEmpty() && !path.fileIsWritable())
        readOnly.add(KelString(path));
}

bool tableKeysDiffer(KelTable* a, KelTable* b)
{
    if (!a)
        return b && b->getLength() > 0;
    if (!b)
        return a->getLength() > 0;
    for (long i = 0; i < a->getLength(); ++i) {
        if (!b->entryExists(a->getAtomFromIndex(i)))
            return true;
    }
    for (long i = 0; i < b->getLength(); ++i) {
        if (!a->entryExists(b->getAtomFromIndex(i)))
            return true;
    }
    return false;
}

bool hasJavaView(KelClassEl& cls)
{
    for (long i = 0; i < cls.fConnections.length(); ++i) {
        auto* connection = dynamic_cast<KelConnectionEl*>(cls.fConnections[i]);
        KelTable* descriptor = connection ? connection->getConnectionDescriptor() : nullptr;
        const KelAtom constructor("Constructor");
        if (descriptor && descriptor->entryExists(constructor)
            && KelAtom(descriptor->get(constructor)) == KelAtom("KelJavaEmbeddedView"))
            return true;
    }
    return false;
}

KelFilePath inFolder(const KelFilePath& folder, const std::string& fileName)
{
    KelFilePath path(folder);
    path.setName(fileName.c_str());
    return path;
}

} // namespace

void KelTarnwickMakeProjGenAdp::checkFileAccessiblities(KelPrimitiveArray<KelString>& readOnly)
{
    KelMakeProjGenAdp::checkFileAccessiblities(readOnly);
    const bool all = KelGenerateTool::fGenerateAll;
    KelProject* project = KelProjectData::getProject();
    const bool multiUser = project && project->isMultiUser();

    if (KelFileView* view = KelProjectData::getFileView()) {
        for (long i = 0; i < view->fCppFiles.fFiles.length(); ++i) {
            auto* element = static_cast<KelFileEl*>(view->fCppFiles.fFiles[i]);
            if (element && (all || element->isDirty() || element->needsAppObject()) && !element->checkFileAccessiblity()) {
                KelFilePath path;
                element->getFilePath(path);
                readOnly.add(KelString(path));
            }
        }
        for (long i = 0; i < view->fHppFiles.fFiles.length(); ++i) {
            auto* element = static_cast<KelFileEl*>(view->fHppFiles.fFiles[i]);
            if (element && (all || element->isDirty()) && !element->checkFileAccessiblity()) {
                KelFilePath path;
                element->getFilePath(path);
                readOnly.add(KelString(path));
            }
        }
    }

    const KelFilePath projectSource = KelProjectData::getProjectCPPPathName();
    if (KelProject::projectModified() || !multiUser || all) {
        addUnwritable(readOnly, KelProjectData::getProjectResourceForkPathName());
        addUnwritable(readOnly, projectSource);
    }
    if (tableKeysDiffer(KelGenerateTool::fPreGenModules, KelGenerateTool::fCurrentModules) || !multiUser || all) {
        KelFilePath header(projectSource);
        header.setType("hpp");
        addUnwritable(readOnly, header);
    }
    if (all) {
        addUnwritable(readOnly, inFolder(projectSource, "__stdkel.cpp"));
        addUnwritable(readOnly, inFolder(projectSource, "stdkel.hpp"));
    }
    if (KelObjectCodeGenAdp::stringResourcesNeedGenerating()) {
        addUnwritable(readOnly, KelFilePath(KelObjectCodeGenAdp::getStringsRCFilePath()));
        addUnwritable(readOnly, KelFilePath(KelObjectCodeGenAdp::getStringsCPPFilePath()));
    }

    // Java sources lie under the web root, in the package's folders.
    std::string package(static_cast<const char*>(KelProjectData::getJavaPackageName()));
    for (char& c : package) {
        if (c == '.')
            c = '\\';
    }
    std::string javaFolder(static_cast<const char*>(kelWWWRootDir().getDrivePath()));
    if (!package.empty())
        javaFolder += package + "\\";
    const KelFilePath javaDir(javaFolder.c_str());
    bool javaDue = false;
    if (KelArray<KelProjectElement>* types = KelProjectData::getProjectTypes()) {
        for (long i = 0; i < types->length(); ++i) {
            auto* cls = dynamic_cast<KelClassEl*>((*types)[i]);
            if (!cls || !hasJavaView(*cls))
                continue;
            const KelFilePath java = inFolder(javaDir, std::string(cls->elementName().str()) + ".java");
            if (!java.fileExists())
                cls->setJavaDirty();
            if (static_cast<bool>(cls->fJavaDirty) || all || (project && project->javaPackageNameModified())) {
                addUnwritable(readOnly, java);
                javaDue = true;
            }
        }
    }
    if ((javaDue || (project && project->olderThan2Dot2())) && !KelProjectData::isDLLProject()) {
        const std::string projectName(static_cast<const char*>(KelProjectData::getProjectName()));
        addUnwritable(readOnly, inFolder(javaDir, projectName + "Applet.java"));
        // The test pages the Java generation writes, one for each build.
        for (const char* build : { "Debug", "Release" })
            addUnwritable(readOnly, inFolder(KelFilePath(kelWWWRootDir().getDrivePath()), projectName + build + ".html"));
    }
}

KEL_GLUE_WITHOUT_MEMBERS(KelMakeProjGenAdp, KelAdapter, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelMakeProjGenAdp)
KEL_GLUE_WITHOUT_MEMBERS(KelTarnwickMakeProjGenAdp, KelMakeProjGenAdp, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelTarnwickMakeProjGenAdp)
