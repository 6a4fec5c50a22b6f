// The Java generation of a project: one source per class with Java dialogs,
// the project's applet class and its two test pages, all below the web
// root, compiled with the Java compiler; and the tools the simulation uses
// too (the compiler and the page viewer run as hidden child programs).
#include "codegen/javagen.hpp"

#include "classes/classel.hpp"
#include "codegen/genrefusal.hpp"
#include "codegen/gentool.hpp"
#include "codegen/javawrit.hpp"
#include "codegen/objcodegen.hpp"
#include "connections/conectel.hpp"
#include "frame/bldframe.hpp"
#include "frame/textval.hpp"
#include "project/projdata.hpp"
#include "project/project.hpp"

#include <dialog.hpp>
#include <fielddesc.hpp>
#include <filepath.hpp>
#include <kelapp.hpp>
#include <kelsystem.hpp>
#include <setcursr.hpp>
#include <table.hpp>
#include <tool.hpp>

#include <platform/afx_except.hpp>
#include <platform/kernel.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Writes the Java sources, applet class and test pages of a project, and runs the tools that
// compile and show them. genJavaFiles plans every class, checks the names, writes the sources,
// compiles them and then makes the applet and its pages; the compile results decide which classes
// stay dirty. kelSimulateJavaApplet does a smaller run for one dialog in a folder of its own and
// ends in the viewer. Both share kelWriteAppletClass and kelCompileJava. This pointer is the state
// between them: it decides whether a failed compile is reported to an adapter or in a message box.
KelCodeGenAdp* gKelJavaOutputAdapter = nullptr;

namespace {

std::string text(const KelString& value)
{
    // A std::string must not be built from a null pointer, so null becomes the empty text.
    const char* chars = value;
    return chars ? chars : "";
}

// Works on its own copy, so the caller's text stays as it was; "a.b" with '.' and '/' gives "a/b".
std::string replaced(std::string value, char from, char to)
{
    std::replace(value.begin(), value.end(), from, to);
    return value;
}

KelString message(unsigned id, const std::string& insert)
{
    KelString formatted;
    formatted.formatKpjMessage(id, insert.c_str());
    return formatted;
}

KelString message(unsigned id)
{
    KelString loaded;
    loaded.loadKpjString(id);
    return loaded;
}

// A folder's path text with one separator at its end: a path written with
// "/" gets no backslash after it.
std::string folderText(const KelFilePath& path)
{
    std::string folder = text(path.getDrivePath());
    // For "C:/www/\" the last two characters are "/\", so the backslash is dropped and "C:/www/"
    // is left. The size test keeps size() - 2 from wrapping round on a shorter text.
    if (folder.size() >= 2 && folder.back() == '\\' && folder[folder.size() - 2] == '/')
        folder.pop_back();
    return folder;
}

bool isJavaIdentifier(const std::string& name)
{
    // A qualified name without a dot is a single identifier. Class and project names each become
    // one file name, so a dot that is fine in a package name is refused here.
    return name.find('.') == std::string::npos && KelJavaViewWriter::isJavaQualifiedName(name.c_str());
}

// Java files are written with CR LF, as every generated file; a file that
// cannot be made or written raises the file exception with its name.
class JavaFile {
public:
    explicit JavaFile(const std::string& path) : fPath(path), fOut(kelDiskPath(path.c_str()))
    {
        // The stream can fail without setting errno, and an error code of 0 would read as success,
        // so EACCES takes its place.
        if (!fOut.good())
            CFileException::ThrowErrno(errno ? errno : EACCES, fPath.c_str());
    }
    std::ostream& out() { return fOut; }
    // Only this call checks the result of closing the file, so each writer must end with it;
    // leaving the object to its destructor reports nothing through this class.
    void close()
    {
        if (!fOut.close())
            CFileException::ThrowErrno(errno ? errno : EIO, fPath.c_str());
    }

private:
    // Kept as the caller gave it for the exception's text; the stream is opened with the path that
    // kelDiskPath returns.
    std::string fPath;
    KelCrLfFile fOut;
};

// The Java dialogs of a class, in their order.
std::vector<KelConnectionEl*> javaViews(KelClassEl& cls)
{
    std::vector<KelConnectionEl*> views;
    const KelAtom constructor("Constructor");
    for (long i = 0; i < cls.fConnections.length(); ++i) {
        // Elements that are no connection, or have no descriptor, are passed over. What makes a
        // connection a Java dialog is the "Constructor" entry of its descriptor alone.
        auto* connection = dynamic_cast<KelConnectionEl*>(cls.fConnections[i]);
        KelTable* descriptor = connection ? connection->getConnectionDescriptor() : nullptr;
        if (descriptor && descriptor->entryExists(constructor)
            && KelAtom(descriptor->get(constructor)) == KelAtom("KelJavaEmbeddedView"))
            views.push_back(connection);
    }
    return views;
}

// The fallback serves both for a missing entry and for one that holds no primitive value, so the
// cast at the end is not tried on a table or another object.
long numberEntry(KelTable& table, const char* key, long fallback)
{
    const KelAtom name(key);
    if (!table.entryExists(name) || !table.get(name).isPrimitiveType())
        return fallback;
    return static_cast<long>(table.get(name));
}

// One class of the run: what is to be done with its Java files.
struct ClassPlan {
    // Borrowed from the project's type list; the plan does not own the class.
    KelClassEl* cls;
    std::string name;
    std::vector<KelConnectionEl*> views;
    // Worked out once while planning, so clearing or setting fJavaDirty later in the run does not
    // change it.
    bool regenerate;
    bool write() const { return regenerate && !views.empty(); }
    // Reads fJavaDirty at the moment of the call, so it has to be asked before that flag is
    // cleared. A class without dialogs that is not dirty keeps its files alone, even when
    // everything is generated.
    bool removeFiles() const { return views.empty() && static_cast<bool>(cls->fJavaDirty); }
};

struct CompileEntry {
    // Relative to the web root and with forward slashes, such as "a/b/Order.java"; the compiler
    // runs with the web root as its folder.
    std::string relative;
    // Gets the result of the compile back as its new dirty state.
    KelClassEl* cls;
};

void refuseName(const char* what, const std::string& name)
{
    // The message takes the kind of name and the name itself. The simulation uses the same
    // message, but shows it in a box and returns.
    KelString refusal;
    refusal.formatKpjMessage(10975, what, name.c_str());
    KelGenerationRefusal::raise(text(refusal));
}

int compileAs(KelCodeGenAdp& adapter, const std::string& relative, const std::string& root)
{
    adapter.printMessage(message(10088, relative));
    // Stays set after the return, so later compiles report to this adapter too until the pointer
    // is changed. The simulation therefore clears it for its own run and puts it back.
    gKelJavaOutputAdapter = &adapter;
    return kelCompileJava(relative.c_str(), root.c_str());
}

// Returned by reference, so the viewer run and kelForgetAppletViewerSetting work on one shared
// value. No value means that the variable was unset or empty.
std::optional<std::string>& appletViewerSetting()
{
    static std::optional<std::string> setting;
    return setting;
}

// Kept apart from the setting itself, so that "read, but nothing was set" differs from "not read
// yet".
bool& appletViewerSettingRead()
{
    static bool read = false;
    return read;
}

void showBuilderDialog(bool show)
{
    // Without a frame or a main dialog there is nothing to hide, and the viewer runs all the same.
    KelBuilderFramework* frame = KelProjectData::getBuilderFramework();
    if (!frame || !frame->fMainDialog)
        return;
    if (show)
        frame->fMainDialog->show();
    else
        frame->fMainDialog->hide();
}

} // namespace

// Collects a plan for each class before anything is written, so that all names can be checked
// together. Then all class sources are written before the first one is compiled. A file exception
// on the way leaves the dirty flags of the classes written so far, and the project's own flags, as
// they were, so the next run does that work again.
void KelObjectCodeGenAdp::genJavaFiles()
{
    KelProject* project = KelProjectData::getProject();
    const std::string root = folderText(kelWWWRootDir());
    const std::string projectName = text(KelProjectData::getProjectName());
    const std::string package = text(KelProjectData::getJavaPackageName());
    // Package "a.b" gives "a/b". It serves as the folder below the web root and also as the
    // "Package" parameter of the pages.
    const std::string packageFolder = replaced(package, '.', '/');
    const bool packageRenamed = project && project->javaPackageNameModified();
    const bool levelModified = project && project->javaErrorMsgLevelModified();
    const bool older = project && project->olderThan2Dot2();

    std::vector<ClassPlan> plans;
    bool writesJava = false;
    bool removesFiles = false;
    if (KelArray<KelProjectElement>* types = KelProjectData::getProjectTypes()) {
        for (long i = 0; i < types->length(); ++i) {
            auto* cls = dynamic_cast<KelClassEl*>((*types)[i]);
            if (!cls)
                continue;
            // A renamed package touches every class with Java dialogs, since each source names its
            // package and lies in the folder made from it.
            const bool regenerate = static_cast<bool>(cls->fJavaDirty) || KelGenerateTool::fGenerateAll || packageRenamed;
            plans.push_back({ cls, cls->elementName().str(), javaViews(*cls), regenerate });
            writesJava = writesJava || plans.back().write();
            removesFiles = removesFiles || plans.back().removeFiles();
        }
    }
    // The message level is written into the applet's constructor, so a changed level calls for a
    // new applet even when no class is written. A DLL project gets no applet.
    const bool writesApplet = (writesJava || levelModified) && !KelProjectData::isDLLProject();

    // Names become folders and files below the web root: anything but a
    // Java name is refused before a file is touched.
    if (writesJava || removesFiles || writesApplet) {
        // Checked only when files will be written or removed, so a project with no Java work is
        // not refused for its names.
        if (!KelJavaViewWriter::isJavaQualifiedName(package.c_str()))
            refuseName("Java package", package);
        for (const ClassPlan& plan : plans) {
            if ((plan.write() || plan.removeFiles()) && !isJavaIdentifier(plan.name))
                refuseName("class", plan.name);
        }
        // The suffix belongs to the check because the applet's class and file carry it.
        if (writesApplet && !isJavaIdentifier(projectName + "Applet"))
            refuseName("project", projectName);
        // A failure here is not lost: opening the first source in the missing folder raises the
        // file exception with that file's name.
        std::error_code ignored;
        std::filesystem::create_directories(kelDiskPath((root + packageFolder).c_str()), ignored);
    }

    std::vector<CompileEntry> compileList;
    // The largest size over all Java dialogs, those of classes not regenerated included, because
    // one applet page serves them all. Dialogs of 570 by 421 and 320 by 600 give 570 by 600.
    short width = 0;
    short height = 0;
    for (ClassPlan& plan : plans) {
        const std::string relative = packageFolder + "/" + plan.name + ".java";
        const std::string source = root + relative;
        std::optional<JavaFile> file;
        // Declared after the file, so that on an exception it is destroyed first, while the stream
        // it writes to still exists.
        std::optional<KelJavaViewWriter> writer;
        for (KelConnectionEl* view : plan.views) {
            KelTable& descriptor = *view->getConnectionDescriptor();
            if (plan.regenerate) {
                // Opened at the first dialog only, so a class without dialogs leaves no empty
                // source, and a class with several enters the compile list once.
                if (!file) {
                    file.emplace(source);
                    printMessage(message(10087, plan.name));
                    writer.emplace(file->out(), this, false);
                    writer->writeClassHead(plan.name.c_str(), package.c_str());
                    compileList.push_back({ relative, plan.cls });
                }
                writer->writeView(descriptor, view->elementName());
            }
            short viewWidth = 0;
            short viewHeight = 0;
            kelJavaAppletSize(descriptor, viewWidth, viewHeight);
            width = std::max(width, viewWidth);
            height = std::max(height, viewHeight);
        }
        if (file) {
            writer->writeClassTail();
            // The writer holds the file's stream, so it goes before the file is closed.
            writer.reset();
            file->close();
            // Its dirty state goes once it compiled.
            continue;
        }
        if (plan.removeFiles()) {
            // A class without Java dialogs keeps no Java files.
            std::error_code ignored;
            // A file that is not there is no error for remove, and other failures are ignored as
            // well.
            std::filesystem::remove(kelDiskPath(source.c_str()), ignored);
            std::filesystem::remove(kelDiskPath((root + packageFolder + "/" + plan.name + ".class").c_str()), ignored);
        }
        // Reached only when no source was written. A dirty class with Java dialogs is always
        // regenerated and leaves the loop above, so no pending work is lost here.
        plan.cls->fJavaDirty = false;
    }

    bool failed = false;
    // When writesJava is false the compile list is empty. What is left to do then is the applet,
    // if writesApplet holds, and clearing the project's two flags.
    if (writesJava || older || levelModified) {
        for (const CompileEntry& entry : compileList) {
            // Exit code 0 alone counts as compiled. A failure does not stop the loop, so one run
            // reports the errors of all classes.
            const bool compiled = compileAs(*this, entry.relative, root) == 0;
            // A class that did not compile is written and compiled again
            // next run.
            entry.cls->fJavaDirty = !compiled;
            failed = failed || !compiled;
        }
        if (writesApplet) {
            const std::string applet = projectName + "Applet";
            const std::string relative = packageFolder + "/" + applet + ".java";
            const std::string projectFolder = folderText(KelFilePath(KelSaveAsTool::fCurrentFilePath));
            // A project "Shop" in "C:\work\" gives "C:\work\DEBUG\Shop.EXE". Of the two paths,
            // only this one also goes into the applet class, as its fallback for a start without a
            // page.
            const std::string debugExe = projectFolder + "DEBUG\\" + projectName + ".EXE";
            const std::string releaseExe = projectFolder + "RELEASE\\" + projectName + ".EXE";
            kelWriteAppletClass((root + relative).c_str(), projectName.c_str(), package.c_str(), debugExe.c_str());
            // The compile stands to the left of the || on purpose: the other way round, an earlier
            // failure would short-circuit and the applet would not be compiled.
            failed = compileAs(*this, relative, root) != 0 || failed;
            printMessage(message(10089));
            const std::string codePath = packageFolder + "/" + applet;
            const std::string title = projectName + " Application";
            for (const auto& [suffix, exe] : { std::pair { "Debug", debugExe }, std::pair { "Release", releaseExe } }) {
                // The page gets the path with forward slashes, "C:/work/DEBUG/Shop.EXE", while the
                // applet class gets it with backslashes, escaped.
                const std::string exePath = replaced(exe, '\\', '/');
                kelWriteAppletHTML((root + projectName + suffix + ".html").c_str(), codePath.c_str(), title.c_str(),
                                   title.c_str(), width, height,
                                   { { "CGI", "/Scripts/NPH-portping.exe" },
                                     { "EXE", exePath.c_str() },
                                     { "Package", packageFolder.c_str() } });
            }
            // The index page is touched only after both test pages are written; its entries read
            // "Shop (Debug)" and "Shop (Release)".
            for (const char* suffix : { "Debug", "Release" }) {
                addProjectToMainHtml(KelString(root.c_str()), KelString((root + projectName + suffix + ".html").c_str()),
                                     KelString((projectName + " (" + suffix + ")").c_str()));
            }
        }
        // Cleared even after a failed compile, because the classes that failed stay dirty through
        // their own flag.
        if (project) {
            project->javaPackageNameModified(false);
            project->javaErrorMsgLevelModified(false);
        }
    }
    if (project)
        project->notOlderThan2Dot2();
    if (failed) {
        // One box for the whole run; the single errors have gone to the adapter by then.
        kelMessageBox(0, kelExclamationIcon, kelOkButtons, kelTaskModal,
                      "Encountered Java compilation errors.\nRead the Code Generation window for details.",
                      message(10074), 0);
    }
}

// The applet written here takes its package, CGI and EXE from the page's parameters. Without a
// "Package" parameter it tries a KelArg class in its own package, and when that fails it uses
// "portping" and the path given here. For the package "KelSimulate" it also reads the class and
// view to show and opens the view at once.
void kelWriteAppletClass(const char* fileName, const char* projectName, const char* packageName,
                         const char* executablePath)
{
    const std::string applet = std::string(projectName ? projectName : "") + "Applet";
    const std::string package = packageName ? packageName : "";
    // The path lands inside a Java string literal, where a lone backslash would start an escape
    // sequence.
    const std::string exe = text(KelJavaViewWriter::escapeJavaString(executablePath ? executablePath : ""));
    static constexpr const char* kLevels[] = { "kelInfo", "kelWarning", "kelError" };
    KelProject* project = KelProjectData::getProject();
    // Without a project the level is 3, which lies past the table and so gives "kelFailure", as
    // does any other value outside 0 to 2.
    const int level = project ? static_cast<int>(project->getJavaErrorMsgLevel()) : 3;
    const char* levelName = level >= 0 && level < 3 ? kLevels[level] : "kelFailure";

    JavaFile file(fileName ? fileName : "");
    std::ostream& out = file.out();
    kelWriteJavaBanner(out);
    const std::vector<std::string> lines {
        "package " + package + ";",
        "",
        "public class " + applet + " extends tarnwick32.KelApplet",
        "{",
        "    public " + applet + "() { ",
        "        super();",
        std::string("        tarnwick32.KelPort.setErrorMessageLevel(tarnwick32.KelPort.") + levelName + "); }",
        "",
        "    public void init()",
        "    {",
        "        String pkg = getParameter(\"Package\");",
        "        if (pkg == null) {",
        "          try {  // KelArg sub-class if not from .html",
        "            Class cls = loadClass(\"" + package + ".KelArg\");",
        "            " + applet + " arg = (" + applet + ") cls.newInstance();",
        "            fCGI = arg.fCGI;",
        "            fEXE = arg.fEXE;",
        "          } catch (Throwable e) {",
        "            fCGI = \"portping\";",
        "            fEXE = \"" + exe + "\";",
        "          } fPackage = \"" + package + "\";",
        "        } else {",
        "          fPackage = pkg;",
        "          fCGI = getParameter(\"CGI\");",
        "          fEXE = getParameter(\"EXE\");",
        "        }",
        "        super.init();",
        "",
        // Started without a page there is no "Package" parameter.
        "        if (\"KelSimulate\".equals(pkg))",
        "        {",
        "            fClassName = getParameter(\"SimulateClass\");",
        "            fViewName = getParameter(\"SimulateView\");",
        "            initAppletView();",
        "        }",
        "    }",
        "",
        "    public void initAppletView()",
        "    {",
        "        setAppletView(loadClass(getAppletClassName()));",
        "    }",
        "",
        "    public Class loadClass(String className)",
        "    {",
        "        try",
        "        {",
        "            return Class.forName(className);",
        "        }",
        "        catch (Throwable e)",
        "        {",
        "            tarnwick32.KelPort.println(1,\"Unable to create class \" + className + \" at startup: \" + "
        "e.getMessage());",
        "        }",
        "        return null;",
        "    }",
        "}",
    };
    for (const std::string& line : lines)
        out << line << "\r\n";
    file.close();
}

void kelWriteSimulateFile(const char* fileName, const char* className, const char* viewName, KelTable& descriptor)
{
    JavaFile file(fileName ? fileName : "");
    {
        // The inner block ends the writer before the file is closed, as genJavaFiles does with
        // reset().
        KelJavaViewWriter writer(file.out(), nullptr, true, nullptr);
        writer.writeClass(className, KelAtom(viewName), descriptor, "KelSimulate");
    }
    file.close();
}

int kelCompileJava(const char* fileName, const char* folder)
{
    const char* setting = std::getenv("KEL_JAVAC");
    // An empty variable counts as unset. The whole setting is one argument, so a path with spaces
    // works, but options after it are not split off, unlike in the viewer's setting.
    const std::string compiler = setting && *setting ? setting : "javac";
    const std::vector<std::string> arguments { compiler, replaced(fileName ? fileName : "", '\\', '/') };
    // The tool runs in this folder, so the relative file name resolves there.
    const std::string directory = kelDiskPath(folder ? folder : "");
    if (KelCodeGenAdp* adapter = gKelJavaOutputAdapter) {
        KelPrimitiveArray<KelString> lines;
        const int code = kelExecuteProgram(arguments, lines, directory.c_str());
        if (code != 0) {
            // Output is passed on only after a nonzero exit code, and then each line of it gets
            // the "ERROR: " prefix; warnings from a successful compile are not shown.
            for (long i = 0; i < lines.length(); ++i)
                adapter->printMessage(KelString(("ERROR: " + text(*static_cast<KelString*>(lines.getElementPtr(i)))).c_str()));
        }
        return code;
    }
    CString output;
    const int code = kelExecuteProgram(arguments, output, directory.c_str());
    if (code != 0)
        kelMessageBox(0, kelExclamationIcon, kelOkButtons, kelTaskModal, static_cast<const char*>(output),
                      message(10070), 0);
    return code;
}

void kelForgetAppletViewerSetting()
{
    appletViewerSettingRead() = false;
    appletViewerSetting().reset();
}

int kelRunAppletViewer(const char* fileName, const char* folder)
{
    if (!appletViewerSettingRead()) {
        // Marked before the lookup, so an unset variable is not looked up again either; a change
        // to the environment takes effect only after kelForgetAppletViewerSetting.
        appletViewerSettingRead() = true;
        if (const char* value = std::getenv("KEL_APPLETVIEWER"); value && *value)
            appletViewerSetting() = value;
    }
    const std::string name = replaced(fileName ? fileName : "", '\\', '/');
    const std::string directory = kelDiskPath(folder ? folder : "");
    int result = -1;
    if (const std::optional<std::string>& viewer = appletViewerSetting()) {
        // The setting may carry options: its words, then the page as one.
        std::vector<std::string> arguments = twSplitCommandLine(viewer->c_str());
        arguments.push_back(name);
        // The builder's dialog is out of the way while the viewer runs and comes back whatever its
        // exit code was.
        showBuilderDialog(false);
        CString output;
        result = kelExecuteProgram(arguments, output, directory.c_str());
        showBuilderDialog(true);
        if (result == 0)
            return 0;
    }
    result = kelDisplayHTMLFile((std::filesystem::path(directory) / name).string().c_str());
    if (result == 0)
        return 0;
    CString output;
    return kelExecuteProgram(std::vector<std::string> { "appletviewer", name }, output, directory.c_str());
}

void kelJavaAppletSize(KelTable& descriptor, short& width, short& height)
{
    // The entry's type is checked before the cast, so a "Shell Descriptor" that is no table counts
    // as missing. The size is then 550 + 20 by 450 - 29, that is 570 by 421; a dialog of 300 by
    // 200 gives 320 by 171.
    const KelAtom shellKey("Shell Descriptor");
    KelTable* shell = descriptor.entryExists(shellKey) && descriptor.getType(shellKey) == kelTableType
                          ? static_cast<KelTable*>(descriptor.get(shellKey))
                          : nullptr;
    width = static_cast<short>((shell ? numberEntry(*shell, "Width", 550) : 550) + 20);
    height = static_cast<short>((shell ? numberEntry(*shell, "Height", 450) : 450) - 29);
}

void kelSimulateJavaApplet(const KelAtom& viewName, KelConnectionDescriptor& descriptor, const KelAtom& shownName)
{
    // Writing and compiling take a while; the cursor says so until the viewer is up.
    const KelSetCursor wait { KelAtom("IDC_WAIT") };
    const std::string projectName = text(KelProjectData::getProjectName());
    // The project's name becomes files below the web root.
    if (!isJavaIdentifier(projectName + "Applet")) {
        KelString refusal;
        refusal.formatKpjMessage(10975, "project", projectName.c_str());
        kelMessageBox(0, kelExclamationIcon, kelOkButtons, kelTaskModal, text(refusal).c_str(), message(10091), 0);
        return;
    }
    const std::string root = folderText(kelWWWRootDir());
    const std::string folder = root + "KelSimulate";
    std::error_code ignored;
    std::filesystem::create_directories(kelDiskPath(folder.c_str()), ignored);
    // What an earlier test left: its sources first, then its classes.
    for (const char* type : { ".java", ".class" }) {
        // The paths are collected first, because whether a running directory iterator notices
        // removed entries is unspecified. A folder that cannot be read gives an empty loop.
        std::vector<std::filesystem::path> old;
        for (const auto& entry : std::filesystem::directory_iterator(kelDiskPath(folder.c_str()), ignored))
            if (entry.is_regular_file(ignored) && entry.path().extension() == type)
                old.push_back(entry.path());
        for (const auto& path : old)
            std::filesystem::remove(path, ignored);
    }

    KelTable* shell = descriptor.getShellDesc();
    // Not the sums of kelJavaAppletSize: without a shell descriptor this page is 721 by 440.
    const long width = (shell ? numberEntry(*shell, "Width", 750) : 750) - 29;
    const long height = (shell ? numberEntry(*shell, "Height", 450) : 450) - 10;

    // Nobody's status window: the compiler's complaints are message boxes.
    KelCodeGenAdp* savedOutput = gKelJavaOutputAdapter;
    gKelJavaOutputAdapter = nullptr;
    // Puts the pointer back on every way out, also when writing a source raises the file
    // exception.
    struct RestoreOutput {
        KelCodeGenAdp* saved;
        ~RestoreOutput() { gKelJavaOutputAdapter = saved; }
    } restoreOutput { savedOutput };

    const std::string sourceName = projectName + ".java";
    KelTable* connection = descriptor.getConnectionTable();
    // Stands in when the descriptor has no connection table, so the writer gets a valid table
    // either way.
    KelTable empty(4);
    kelWriteSimulateFile((folder + "/" + sourceName).c_str(), projectName.c_str(), viewName.str(),
                         connection ? *connection : empty);
    kelCompileJava(("KelSimulate\\" + sourceName).c_str(), root.c_str());

    const std::string title = "Testing " + std::string(shownName.str());
    const std::string view = viewName.str();
    // For "Shop" this is "KelSimulate.Shop", the class written above; the applet's init() reads it
    // from the page into fClassName.
    const std::string simulateClass = "KelSimulate." + projectName;
    kelWriteAppletHTML((root + "KelSimulate.html").c_str(), ("KelSimulate/" + projectName + "Applet").c_str(),
                       title.c_str(), title.c_str(), static_cast<int>(width), static_cast<int>(height),
                       { { "SimulateView", view.c_str() },
                         { "SimulateClass", simulateClass.c_str() },
                         { "Package", "KelSimulate" },
                         { nullptr, nullptr } });
    const std::string appletName = projectName + "Applet.java";
    kelWriteAppletClass((folder + "/" + appletName).c_str(), projectName.c_str(), "KelSimulate", "");
    kelCompileJava(("KelSimulate\\" + appletName).c_str(), root.c_str());
    kelRunAppletViewer("KelSimulate.html", root.c_str());
}
