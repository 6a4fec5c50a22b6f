// The Java side of a generation: the class sources, the applet class, the
// test pages and the index page of project Shop, compiled by javac against
// the stand-in runtime; the compiler and the viewer as the argument vectors
// they were started with; the index page's entries; and the names that are
// refused before any file is touched; a dialog of every Java control, most
// of them converted from a framework dialog, compiles.
#include "tests/fixtures/projfixtures.hpp"
#include "tests/fixtures/webroot.hpp"

#include "classes/classel.hpp"
#include "codegen/genrefusal.hpp"
#include "codegen/gentool.hpp"
#include "codegen/javagen.hpp"
#include "codegen/objcodegen.hpp"
#include "connections/convdlg.hpp"
#include "connections/dialogel.hpp"
#include "design/viewgen.hpp"
#include "project/projdata.hpp"

#include <fielddesc.hpp>
#include <filepath.hpp>
#include <kelapp.hpp>
#include <seq.hpp>
#include <setcursr.hpp>
#include <table.hpp>
#include <tool.hpp>

#include <platform/afx_except.hpp>
#include <platform/shell.hpp>
#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace projtesting;
namespace fs = std::filesystem;

namespace {

const fs::file_time_type kLongAgo = fs::file_time_type::clock::now() - std::chrono::hours(24 * 30);

std::string golden(const std::string& name, const std::string& written)
{
    const std::string path = std::string(CODEGEN_TEST_DATA) + "/javagen/" + name;
    if (std::getenv("TW_REGENERATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << written;
        return written;
    }
    return readFile(path);
}

std::string replacedAll(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); !from.empty() && at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

void writeFile(const std::string& path, const std::string& bytes)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A program on the test's PATH that records its folder and arguments, one
// run a line, and answers `code` (1 for an argument holding "Broken",
// which also complains as a compiler does).
void writeRecorder(const std::string& path, const std::string& log, int code)
{
    writeFile(path, "#!/bin/sh\n"
                    "line=\"$(pwd)\"\n"
                    "for a in \"$@\"; do line=\"$line|$a\"; done\n"
                    "echo \"$line\" >> '" + log + "'\n"
                    "case \"$*\" in *Broken*) echo \"$1:3: error: cannot find symbol\"; echo '1 error'; exit 1;; esac\n"
                    "exit " + std::to_string(code) + "\n");
    fs::permissions(path, fs::perms::owner_all);
}

std::vector<std::string> lines(const std::string& path)
{
    std::vector<std::string> found;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        found.push_back(line);
    return found;
}

std::optional<std::string> findProgram(const char* name)
{
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        if (!dir.empty() && fs::exists(fs::path(dir) / name))
            return (fs::path(dir) / name).string();
    }
    return std::nullopt;
}

// The environment variable as the test leaves it on its way out.
class EnvironmentScope {
public:
    explicit EnvironmentScope(const char* name) : fName(name)
    {
        if (const char* value = std::getenv(name))
            fValue = value;
    }
    ~EnvironmentScope()
    {
        if (fValue)
            setenv(fName, fValue->c_str(), 1);
        else
            unsetenv(fName);
    }
    void set(const std::string& value) { setenv(fName, value.c_str(), 1); }
    void unset() { unsetenv(fName); }

private:
    const char* fName;
    std::optional<std::string> fValue;
};

// The generator of the tests: what it was told to print.
class RecordingGenerator : public KelObjectCodeGenAdp {
public:
    void printMessage(const KelString& message) override
    {
        const char* chars = message;
        fPrinted.push_back(chars ? chars : "");
    }
    std::vector<std::string> fPrinted;
};

KelTable* tableOf(std::initializer_list<std::pair<const char*, KelData>> entries)
{
    auto* table = new KelTable(8);
    for (const auto& [key, value] : entries)
        table->set(KelAtom(key), value);
    return table;
}

// A Java dialog with one text field, of the given shell size (0: none).
KelTable* javaDialog(const char* name, long width, long height)
{
    auto* field = tableOf({ { "Interactor Name", KelData(KelAtom("Java Text Field")) },
                            { "Data Type", KelData(KelAtom("KelString")) },
                            { "Java Class Name", KelData(KelAtom("KelTextField")) },
                            { "Field Name", KelData(KelAtom("name")) } });
    auto* children = new KelTypedSeq(kelTableType, 1, true);
    children->pushValue(KelData(field));
    auto* local = new KelTable(2);
    local->set(KelAtom("View Children"), KelData(children));
    KelTable* shell = width > 0 ? tableOf({ { "Width", KelData(width) }, { "Height", KelData(height) } }) : new KelTable(2);
    return tableOf({ { "Constructor", KelData(KelAtom("KelJavaEmbeddedView")) },
                     { "Interactor Name", KelData(KelAtom(name)) },
                     { "Local Descriptor", KelData(local) },
                     { "Parent Descriptor", KelData(new KelTable(2)) },
                     { "Shell Descriptor", KelData(shell) } });
}

const char* const kCompileErrorsBox = "Encountered Java compilation errors.\nRead the Code Generation window for details.";

class StyleElement : public KelProjectElement { };

class JavaGeneration : public ::testing::Test {
protected:
    JavaGeneration()
    {
        twResetMessageBoxes();
        twResetShellRequests();
        fTypes = new ListAdapter("Type Adapter", "Types List");
        project().addProjInfoAdp(fTypes);
        // The classes' styles come from the project's "System".
        fStyles = new ListAdapter("Style Adapter", "Styles List");
        project().addProjInfoAdp(fStyles);
        fStyles->fElements.add(named<StyleElement>("System"));
        project().fName = "Shop";
        project().elementName(KelAtom("Shop"));
        KelData package(KelString("acme.app"));
        project().setProperty(KelAtom("Java Package Name"), package);
        project().takeTables(new KelTable(4), new KelTable(4), new KelTable(4));
        KelSaveAsTool::fCurrentFilePath = KelFilePath(fScope.path("Shop.kpj").c_str());
        KelGenerateTool::fGenerateAll = false;
        fRoot = kelDiskPath(kelWWWRootDir().getWholePath());
        fRootText = static_cast<const char*>(kelWWWRootDir().getDrivePath());
        fs::remove_all(builderWebRoot());
        fs::create_directories(builderWebRoot());
        fBin = fScope.path("bin");
        fs::create_directories(fBin);
        fLog = fScope.path("runs.log");
        kelForgetAppletViewerSetting();
    }
    ~JavaGeneration() override
    {
        KelGenerateTool::fGenerateAll = false;
        gKelJavaOutputAdapter = nullptr;
        kelForgetAppletViewerSetting();
        twResetMessageBoxes();
        twResetShellRequests();
        fs::remove_all(builderWebRoot());
        fs::create_directories(builderWebRoot());
    }

    KelProject& project() { return fScope.project(); }

    KelRef<KelClassEl> javaClass(const char* name, std::initializer_list<KelTable*> dialogs)
    {
        KelTable table(4);
        table.set(KelAtom("Name"), KelData(KelAtom(name)));
        table.set(KelAtom("Super Class"), KelData(KelAtom("KelObject")));
        auto* views = new KelTable(4);
        for (KelTable* dialog : dialogs)
            views->set(KelAtom(dialog->get(KelAtom("Interactor Name"))), KelData(dialog));
        table.set(KelAtom("Views"), KelData(views));
        KelRef<KelClassEl> made = new KelClassEl(table, false);
        fTypes->fElements.add(made);
        return made;
    }

    // Puts the recorders first on PATH under the tools' names.
    void recordTools(EnvironmentScope& path)
    {
        writeRecorder(fBin + "/javac", fLog, 0);
        writeRecorder(fBin + "/appletviewer", fLog, 0);
        path.set(fBin + ":" + std::string(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin"));
    }

    std::vector<std::string> runs()
    {
        std::vector<std::string> found = lines(fLog);
        fs::remove(fLog);
        return found;
    }

    std::string at(const std::string& relative) const { return fRoot + relative; }

    // The runtime package stands in the web root, as the real one does.
    void placeRuntimePackage() const
    {
        for (const auto& entry : fs::directory_iterator(std::string(BUILDER_JAVA_STANDINS) + "/tarnwick32"))
            writeFile(at("tarnwick32/" + entry.path().filename().string()), readFile(entry.path().string()));
    }

    // Generates the project's Java side and expects Customer and the applet
    // compiled, with the compiler's complaints shown when they did not.
    void expectCustomerAppletCompiles()
    {
        RecordingGenerator generator;
        generator.genJavaFiles();
        std::string printed;
        for (const std::string& line : generator.fPrinted)
            printed += line + "\n";
        const std::vector<std::string> shown = boxes();
        EXPECT_EQ(std::find(shown.begin(), shown.end(), kCompileErrorsBox), shown.end()) << printed;
        for (const char* name : { "Customer", "ShopApplet" })
            EXPECT_TRUE(fs::exists(at(std::string("acme/app/") + name + ".class"))) << name;
    }

    static std::vector<std::string> boxes()
    {
        std::vector<std::string> shown;
        for (const TwMessageBoxRecord& box : twLastMessageBoxes())
            shown.push_back(box.text);
        return shown;
    }

    FrameScope fScope;
    KelRef<ListAdapter> fTypes;
    KelRef<ListAdapter> fStyles;
    std::string fRoot;      // on the disk, with its separator
    std::string fRootText;  // as the builder writes it
    std::string fBin;
    std::string fLog;
};

} // namespace

TEST_F(JavaGeneration, ShopWritesItsClassesAppletAndPagesThatCompileAndASecondRunDoesNothing)
{
    const std::optional<std::string> javac = findProgram("javac");
    if (!javac)
        GTEST_SKIP() << "javac is not installed: the Java side was not generated";
    EnvironmentScope compiler("KEL_JAVAC");
    EnvironmentScope classPath("CLASSPATH");
    compiler.unset();
    classPath.unset();
    placeRuntimePackage();
    // Two dialogs of one class: the pages take the larger size each way.
    javaClass("Customer", { javaDialog("Java Customer Card", 400, 500), javaDialog("Java Customer List", 600, 300) });
    javaClass("Order", { javaDialog("Java Order Entry", 0, 0) });
    javaClass("Voucher", {});

    RecordingGenerator generator;
    generator.genJavaFiles();
    EXPECT_EQ(generator.fPrinted,
              (std::vector<std::string> { "Generating Java Code for Customer", "Generating Java Code for Order",
                                          "Compiling Java file acme/app/Customer.java",
                                          "Compiling Java file acme/app/Order.java",
                                          "Compiling Java file acme/app/ShopApplet.java", "Generating the HTML file" }));
    EXPECT_EQ(boxes(), std::vector<std::string>());
    for (const char* name : { "Customer", "Order", "ShopApplet" }) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(fs::exists(at(std::string("acme/app/") + name + ".class")));
        EXPECT_EQ(readFile(at(std::string("acme/app/") + name + ".java")).find("package acme.app;\r\n"), 36u);
    }
    EXPECT_FALSE(fs::exists(at("acme/app/Voucher.java")));
    // The folders vary from run to run; the goldens name them.
    auto normalised = [&](const std::string& path) {
        return replacedAll(replacedAll(readFile(path), fRootText, "<WEB ROOT>"), fScope.fDirectory + "/", "<PROJECT>/");
    };
    for (const char* name : { "acme/app/ShopApplet.java", "ShopDebug.html", "ShopRelease.html", "index.html" }) {
        SCOPED_TRACE(name);
        const std::string written = normalised(at(name));
        EXPECT_EQ(written, golden(fs::path(name).filename().string(), written));
    }
    // The index as it was before the release page's entry.
    const std::string old = readFile(at("index.html.old"));
    EXPECT_NE(old.find("ShopDebug.html"), std::string::npos);
    EXPECT_EQ(old.find("ShopRelease.html"), std::string::npos);

    // Nothing changed: nothing is written, compiled or shown.
    for (const auto& entry : fs::recursive_directory_iterator(fRoot))
        fs::last_write_time(entry.path(), kLongAgo);
    RecordingGenerator again;
    again.genJavaFiles();
    EXPECT_EQ(again.fPrinted, std::vector<std::string>());
    for (const auto& entry : fs::recursive_directory_iterator(fRoot))
        EXPECT_EQ(fs::last_write_time(entry.path()), kLongAgo) << entry.path();
    EXPECT_EQ(boxes(), std::vector<std::string>());
}

TEST_F(JavaGeneration, TheCompilerRunsFromItsArgumentsInTheWebRootAndAFailedClassIsCompiledAgain)
{
    EnvironmentScope compiler("KEL_JAVAC");
    EnvironmentScope path("PATH");
    compiler.unset();
    recordTools(path);
    const std::string root = fRoot.substr(0, fRoot.size() - 1);
    KelRef<KelClassEl> customer = javaClass("Customer", { javaDialog("Java Customer Card", 0, 0) });
    KelRef<KelClassEl> broken = javaClass("Broken", { javaDialog("Java Broken Card", 0, 0) });

    RecordingGenerator generator;
    generator.genJavaFiles();
    EXPECT_EQ(runs(), (std::vector<std::string> { root + "|acme/app/Customer.java", root + "|acme/app/Broken.java",
                                                  root + "|acme/app/ShopApplet.java" }));
    ASSERT_GE(generator.fPrinted.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(generator.fPrinted.begin() + 4, generator.fPrinted.begin() + 6),
              (std::vector<std::string> { "ERROR: acme/app/Broken.java:3: error: cannot find symbol",
                                          "ERROR: 1 error" }));
    EXPECT_EQ(boxes(), std::vector<std::string> { kCompileErrorsBox });
    EXPECT_FALSE(static_cast<bool>(customer->fJavaDirty));
    EXPECT_TRUE(static_cast<bool>(broken->fJavaDirty));

    // The next run writes and compiles the class that failed, and only it;
    // "KEL_JAVAC" is one program, a blank in its name included.
    writeRecorder(fBin + "/my javac", fLog, 0);
    compiler.set(fBin + "/my javac");
    twResetMessageBoxes();
    fs::last_write_time(at("acme/app/Customer.java"), kLongAgo);
    RecordingGenerator again;
    again.genJavaFiles();
    EXPECT_EQ(runs(), (std::vector<std::string> { root + "|acme/app/Broken.java", root + "|acme/app/ShopApplet.java" }));
    ASSERT_FALSE(again.fPrinted.empty());
    EXPECT_EQ(again.fPrinted.front(), "Generating Java Code for Broken");
    EXPECT_EQ(fs::last_write_time(at("acme/app/Customer.java")), kLongAgo);
    EXPECT_EQ(boxes(), std::vector<std::string> { kCompileErrorsBox });
}

TEST_F(JavaGeneration, TheViewerRunsTheSettingsWordsThenTheShellThenTheAppletViewer)
{
    EnvironmentScope viewer("KEL_APPLETVIEWER");
    EnvironmentScope path("PATH");
    recordTools(path);
    writeRecorder(fBin + "/failing viewer", fLog, 3);
    writeFile(at("ShopDebug.html"), "<HTML>\r\n");
    const std::string root = fRoot.substr(0, fRoot.size() - 1);

    struct Case {
        const char* what;
        std::optional<std::string> setting;
        const char* page;
        int result;
        std::vector<std::string> runs;
        std::vector<std::string> opened;
    } cases[] = {
        { "set: its words, then the page as one argument", fBin + "/appletviewer -J-Dx=\"a b\"", "ShopDebug.html", 0,
          { root + "|-J-Dx=a b|ShopDebug.html" }, {} },
        { "unset: the shell opens the page", std::nullopt, "ShopDebug.html", 0, {}, { root + "/ShopDebug.html" } },
        { "failing, the page missing: the viewer, the shell, then appletviewer", "'" + fBin + "/failing viewer'",
          "Gone; rm -rf x.html", 0, { root + "|Gone; rm -rf x.html", root + "|Gone; rm -rf x.html" },
          { root + "/Gone; rm -rf x.html" } },
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.setting)
            viewer.set(replacedAll(*c.setting, "'", "\""));
        else
            viewer.unset();
        kelForgetAppletViewerSetting();
        twResetShellRequests();
        EXPECT_EQ(kelRunAppletViewer(c.page, fRootText.c_str()), c.result);
        EXPECT_EQ(runs(), c.runs);
        std::vector<std::string> opened;
        for (const TwShellRequest& request : twLastShellRequests())
            opened.push_back(request.file);
        EXPECT_EQ(opened, c.opened);
    }

    // The setting is read at the first run only.
    viewer.unset();
    EXPECT_EQ(kelRunAppletViewer("ShopDebug.html", fRootText.c_str()), 0);
    EXPECT_EQ(runs(), std::vector<std::string> { root + "|ShopDebug.html" }) << "the failing viewer ran again";
}

namespace {

std::string crlf(std::initializer_list<std::string> lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

std::string insertion(int icon)
{
    return "<!-- DO NOT EDIT COMMENT: Next Entry Goes Here: (Next Icon: " + std::to_string(icon) + ") -->";
}

std::string entry(const std::string& root, const std::string& page, const char* icon, const std::string& label)
{
    return "<!-- DO NOT EDIT COMMENT: FileName: " + root + page + " -->\r\n<P><a HREF=\"" + page + "\"><IMG SRC=\""
           + icon
           + ".gif\" BORDER=0 HEIGHT=15 WIDTH=15 ALIGN=BOTTOM></A><font COLOR=\"#0000A0\"><font "
             "SIZE=+2>&nbsp;&nbsp;<a href=\""
           + page + "\">" + label + " project</A></FONT></FONT></P>\r\n\r\n";
}

} // namespace

TEST_F(JavaGeneration, TheIndexListsEachPageOnceAndIsReplacedWhole)
{
    const std::string root = fRootText;
    const std::string longLine(5000, 'x');
    struct Case {
        const char* what;
        std::string index;
        std::vector<std::pair<std::string, std::string>> pages;  // file in the root, label
        std::string expected;  // empty: the index is left as it was
    } cases[] = {
        { "icon 3 gives a diamond and writes 4; the next is a square and writes 1",
          crlf({ "<HR>", insertion(3), "</BODY>" }),
          { { "A.html", "A" }, { "B.html", "B" } },
          "<HR>\r\n" + entry(root, "A.html", "diamond", "A") + entry(root, "B.html", "square", "B") + insertion(1)
              + "\r\n</BODY>\r\n" },
        { "a page listed in other letter case", crlf({ "<!-- DO NOT EDIT COMMENT: FileName: " + root + "SHOP.HTML -->", insertion(0) }),
          { { "shop.html", "Shop" } }, "" },
        { "a listed prefix, the page's project folder",
          crlf({ "<!-- DO NOT EDIT COMMENT: FileName: " + root + "Shop -->", insertion(0) }),
          { { "Shop/Debug.html", "Shop" } }, "" },
        { "no insertion comment", crlf({ "<HTML>", "<!-- DO NOT EDIT COMMENT: something else -->", "</HTML>" }),
          { { "A.html", "A" } }, "" },
        { "a line of any length is kept whole", crlf({ longLine, insertion(1) }), { { "A.html", "A" } },
          longLine + "\r\n" + entry(root, "A.html", "circle", "A") + insertion(2) + "\r\n" },
        { "texts are escaped", crlf({ insertion(0) }), { { "a&b\".html", "<b>Tom & \"Jerry\"</b>" } },
          "<!-- DO NOT EDIT COMMENT: FileName: " + kelEscapeHTML(root.c_str())
              + "a&amp;b&quot;.html -->\r\n<P><a HREF=\"a&amp;b&quot;.html\"><IMG SRC=\"square.gif\" BORDER=0 HEIGHT=15 "
                "WIDTH=15 ALIGN=BOTTOM></A><font COLOR=\"#0000A0\"><font SIZE=+2>&nbsp;&nbsp;<a "
                "href=\"a&amp;b&quot;.html\">&lt;b&gt;Tom &amp; &quot;Jerry&quot;&lt;/b&gt; project</A></FONT></FONT></P>\r\n\r\n"
              + insertion(1) + "\r\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(at("index.html.old"));
        writeFile(at("index.html"), c.index);
        std::string before = c.index;
        for (const auto& [page, label] : c.pages) {
            KelObjectCodeGenAdp::addProjectToMainHtml(KelString(root.c_str()), KelString((root + page).c_str()),
                                                      KelString(label.c_str()));
            if (c.expected.empty())
                continue;
            EXPECT_EQ(readFile(at("index.html.old")), before) << "the copy is the index before " << page;
            before = readFile(at("index.html"));
        }
        EXPECT_EQ(readFile(at("index.html")), c.expected.empty() ? c.index : c.expected);
        EXPECT_EQ(fs::exists(at("index.html.old")), !c.expected.empty());
        std::vector<std::string> left;
        for (const auto& file : fs::directory_iterator(fRoot))
            left.push_back(file.path().filename().string());
        std::sort(left.begin(), left.end());
        const std::vector<std::string> unchanged { "index.html" };
        const std::vector<std::string> replaced { "index.html", "index.html.old" };
        EXPECT_EQ(left, c.expected.empty() ? unchanged : replaced) << "no temporary is left";
    }
}

TEST_F(JavaGeneration, TestPagesEscapeTheirTextsAndFillTheWindowForNoSize)
{
    kelWriteAppletHTML(at("t.html").c_str(), "a/B", "Say \"<hi>\"", nullptr, 0, 350,
                       { { "Q&A", "x\"y" }, { nullptr, "after the end" }, { "Never", "written" } });
    EXPECT_EQ(readFile(at("t.html")),
              crlf({ "<HTML>", "<HEAD>", "<TITLE> Say &quot;&lt;hi&gt;&quot; </TITLE>", "</HEAD>", "<BODY>", "",
                     "<OBJECT CLASSID=\"clsid:94d41ba0-4e5b-11d2-bdfe-00aa00acddf2\"",
                     "        CODEBASE=\"tarnwick32.cab#Version=1516,3,2,1000\">", "</OBJECT>", "",
                     "<APPLET code=\"a/B.class\" width=\"100%\" height=350> ",
                     "<PARAM NAME=\"Q&amp;A\" VALUE=\"x&quot;y\">", "</APPLET><P>", "<HR>", "</BODY>", "</HTML>" }));
    kelWriteAppletHTML(at("u.html").c_str(), "B", "T", "H", 350, -1, { { nullptr, nullptr } });
    const std::string page = readFile(at("u.html"));
    EXPECT_NE(page.find("<H2> H </H2>\r\n<HR>\r\n\r\n"), std::string::npos);
    EXPECT_NE(page.find("width=350 height=\"100%\"> \r\n</APPLET>"), std::string::npos);

    // A page that cannot be written is reported, with its name.
    fs::create_directories(at("folder.html"));
    for (auto write : { +[](const char* file) { kelWriteAppletHTML(file, "B", "T", nullptr, 0, 0, {}); },
                        +[](const char* file) { kelWriteMainHtml(file); },
                        +[](const char* file) { kelWriteAppletClass(file, "Shop", "acme", "x"); } }) {
        try {
            write(at("folder.html").c_str());
            ADD_FAILURE() << "no exception";
        } catch (CFileException* e) {
            EXPECT_EQ(e->m_strFileName, at("folder.html"));
            e->Delete();
        }
    }
}

TEST_F(JavaGeneration, ADllProjectAndAClassThatLostItsDialogs)
{
    EnvironmentScope compiler("KEL_JAVAC");
    EnvironmentScope path("PATH");
    compiler.unset();
    recordTools(path);
    const std::string root = fRoot.substr(0, fRoot.size() - 1);
    javaClass("Customer", { javaDialog("Java Customer Card", 0, 0) });
    KelRef<KelClassEl> gone = javaClass("Voucher", {});
    writeFile(at("acme/app/Voucher.java"), "old");
    writeFile(at("acme/app/Voucher.class"), "old");
    writeFile(at("acme/app/Kept.java"), "another class's");
    gone->setJavaDirty();
    project().getProjectInfoTable()->set(KelAtom("Project Type"), KelData(1L));

    RecordingGenerator generator;
    generator.genJavaFiles();
    EXPECT_EQ(runs(), std::vector<std::string> { root + "|acme/app/Customer.java" });
    EXPECT_TRUE(fs::exists(at("acme/app/Customer.java")));
    for (const char* none : { "acme/app/ShopApplet.java", "ShopDebug.html", "ShopRelease.html", "index.html",
                              "acme/app/Voucher.java", "acme/app/Voucher.class" })
        EXPECT_FALSE(fs::exists(at(none))) << none;
    EXPECT_TRUE(fs::exists(at("acme/app/Kept.java")));
    EXPECT_FALSE(static_cast<bool>(gone->fJavaDirty));
}

TEST_F(JavaGeneration, NamesThatAreNoJavaNamesAreRefusedBeforeAnyFileIsTouched)
{
    EnvironmentScope path("PATH");
    recordTools(path);
    struct Case {
        const char* what;
        const char* package;
        const char* className;
        const char* refusal;
    } cases[] = {
        { "a package that climbs out of the web root", "..", "Customer",
          "The Java package name '..' is not a Java name: no Java file was written." },
        { "a package with a separator", "acme/evil", "Customer",
          "The Java package name 'acme/evil' is not a Java name: no Java file was written." },
        { "a package with an empty part", "acme..app", "Customer",
          "The Java package name 'acme..app' is not a Java name: no Java file was written." },
        { "a class name with a separator", "acme.app", "x/../Evil",
          "The class name 'x/../Evil' is not a Java name: no Java file was written." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fTypes->fElements.removeAll();
        KelData package(KelString(c.package));
        project().setProperty(KelAtom("Java Package Name"), package);
        javaClass(c.className, { javaDialog("Java Card", 0, 0) });
        KelRef<KelClassEl> gone = javaClass("Voucher", {});
        gone->setJavaDirty();
        writeFile(at("acme/app/Voucher.java"), "old");
        RecordingGenerator generator;
        try {
            generator.genJavaFiles();
            ADD_FAILURE() << "not refused";
        } catch (KelGenerationRefusal* refusal) {
            EXPECT_EQ(refusal->text(), c.refusal);
            refusal->Delete();
        }
        std::vector<std::string> left;
        for (const std::string& folder : { fScope.fDirectory, fs::path(fRoot).parent_path().parent_path().string() })
            for (const auto& file : fs::recursive_directory_iterator(folder))
                if (file.path().string().find("Evil") != std::string::npos || file.path().extension() == ".html")
                    left.push_back(file.path().string());
        EXPECT_EQ(left, std::vector<std::string>());
        EXPECT_TRUE(fs::exists(at("acme/app/Voucher.java")));
        EXPECT_EQ(runs(), std::vector<std::string>());
        EXPECT_EQ(generator.fPrinted, std::vector<std::string>());
    }
}

TEST_F(JavaGeneration, TheAppletStartedWithoutAPageFallsBackToItsOwnSettings)
{
    const std::optional<std::string> javac = findProgram("javac");
    const std::optional<std::string> java = findProgram("java");
    if (!javac || !java)
        GTEST_SKIP() << "no JDK: the applet was not started";
    const std::string folder = fScope.path("applet");
    for (const auto& entry : fs::directory_iterator(std::string(BUILDER_JAVA_STANDINS) + "/tarnwick32"))
        writeFile(folder + "/tarnwick32/" + entry.path().filename().string(), readFile(entry.path().string()));
    writeFile(folder + "/StartWithoutPage.java", readFile(std::string(CODEGEN_TEST_DATA) + "/javagen/StartWithoutPage.java"));
    fs::create_directories(folder + "/acme/app");
    kelWriteAppletClass((folder + "/acme/app/ShopApplet.java").c_str(), "Shop", "acme.app", "C:\\Shop\\DEBUG\\Shop.EXE");

    // The applet class is a window: it needs the desktop toolkit's classes,
    // not a display.
    const std::string command = "cd '" + folder + "' && '" + *javac + "' -nowarn -cp . StartWithoutPage.java && '"
                                + *java + "' -Djava.awt.headless=false -cp . StartWithoutPage 2>&1";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, read);
        pclose(pipe);
    }
    EXPECT_NE(output.find("started acme.app portping C:\\Shop\\DEBUG\\Shop.EXE\n"), std::string::npos) << output;
}

TEST_F(JavaGeneration, WithoutAnOutputAdapterAFailedCompileIsShownInABox)
{
    EnvironmentScope compiler("KEL_JAVAC");
    EnvironmentScope path("PATH");
    compiler.unset();
    recordTools(path);
    gKelJavaOutputAdapter = nullptr;
    EXPECT_EQ(kelCompileJava("KelSimulate\\Broken.java", fRootText.c_str()), 1);
    EXPECT_EQ(kelCompileJava("KelSimulate\\Fine.java", fRootText.c_str()), 0);
    const std::string root = fRoot.substr(0, fRoot.size() - 1);
    EXPECT_EQ(runs(), (std::vector<std::string> { root + "|KelSimulate/Broken.java", root + "|KelSimulate/Fine.java" }));
    EXPECT_EQ(boxes(), std::vector<std::string> { "KelSimulate/Broken.java:3: error: cannot find symbol\n1 error\n" });

    // The simulation's class is the dialog's alone, in its own package.
    std::unique_ptr<KelTable> dialog(javaDialog("Java Order Entry", 0, 0));
    kelWriteSimulateFile(at("Order.java").c_str(), "Order", "Java Order Entry", *dialog);
    const std::string written = readFile(at("Order.java"));
    EXPECT_EQ(written.rfind("// Java File Generated By Tarnwick\r\npackage KelSimulate;\r\n", 0), 0u);
    EXPECT_NE(written.find("if (viewName.equals(\"Java Order Entry\"))"), std::string::npos);
}

TEST_F(JavaGeneration, TheProjectsJavaFlagsDecideWhatIsWrittenAndAreCleared)
{
    EnvironmentScope compiler("KEL_JAVAC");
    EnvironmentScope path("PATH");
    compiler.unset();
    recordTools(path);
    const std::string root = fRoot.substr(0, fRoot.size() - 1);
    struct Case {
        const char* what;
        bool older;
        bool levelModified;
        std::vector<std::string> runs;
        bool pages;
    } cases[] = {
        { "converted from before 2.2, nothing written: nothing compiled", true, false, {}, false },
        { "the error-message level changed: the applet and its pages again", false, true,
          { root + "|acme/app/ShopApplet.java" }, true },
        { "nothing changed", false, false, {}, false },
    };
    javaClass("Customer", { javaDialog("Java Customer Card", 0, 0) });
    RecordingGenerator first;
    first.genJavaFiles();
    runs();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(at("ShopDebug.html"));
        project().fOlderThan2Dot2 = c.older;
        project().javaErrorMsgLevelModified(c.levelModified);
        RecordingGenerator generator;
        generator.genJavaFiles();
        EXPECT_EQ(runs(), c.runs);
        EXPECT_EQ(fs::exists(at("ShopDebug.html")), c.pages);
        EXPECT_FALSE(project().olderThan2Dot2());
        EXPECT_FALSE(project().javaErrorMsgLevelModified());
        EXPECT_FALSE(project().javaPackageNameModified());
    }
}

TEST_F(JavaGeneration, TestingADialogAsAnAppletReplacesTheLastTestsFilesCompilesAndShowsThePage)
{
    EnvironmentScope viewer("KEL_APPLETVIEWER");
    EnvironmentScope path("PATH");
    recordTools(path);
    viewer.set(fBin + "/appletviewer");
    kelForgetAppletViewerSetting();
    // No shell size: the applet takes the default less the frame.
    KelRef<KelClassEl> order = javaClass("Order", { javaDialog("Java Order Form", 0, 0) });
    writeFile(at("KelSimulate/Old.java"), "old");
    writeFile(at("KelSimulate/Old.class"), "old");
    writeFile(at("KelSimulate/notes.txt"), "kept");

    KelConnectionDescriptor descriptor(KelAtom("Order"), KelAtom("Java Order Form"), true, kelJavaDialogType);
    ASSERT_NE(descriptor.getConnectionTable(), nullptr);
    // The wait cursor is up before the first tool runs and goes once the
    // viewer has been started.
    static std::vector<std::string> cursor;
    static std::function<size_t()> ran;
    cursor.clear();
    ran = [this]() { return lines(fLog).size(); };
    const auto savedSet = KelSetCursor::fConstructorFunc.get();
    const auto savedEnd = KelSetCursor::fCopyConstructorFunc.get();
    KelSetCursor::fConstructorFunc = [](KelSetCursor*, const KelAtom& name) {
        cursor.push_back(std::string(static_cast<const char*>(name)) + " after " + std::to_string(ran()));
    };
    KelSetCursor::fCopyConstructorFunc = [](KelSetCursor*) { cursor.push_back("restored after " + std::to_string(ran())); };
    kelSimulateJavaApplet(KelAtom("Java Order Form"), descriptor, KelAtom("Order Form"));
    KelSetCursor::fConstructorFunc = savedSet;
    KelSetCursor::fCopyConstructorFunc = savedEnd;
    EXPECT_EQ(cursor, (std::vector<std::string> { "IDC_WAIT after 0", "restored after 3" }));

    const std::string root = fRoot.substr(0, fRoot.size() - 1);
    EXPECT_EQ(runs(), (std::vector<std::string> { root + "|KelSimulate/Shop.java", root + "|KelSimulate/ShopApplet.java",
                                                  root + "|KelSimulate.html" }))
        << "source, applet class, then the page, each from the web root";
    EXPECT_FALSE(fs::exists(at("KelSimulate/Old.java")));
    EXPECT_FALSE(fs::exists(at("KelSimulate/Old.class")));
    EXPECT_TRUE(fs::exists(at("KelSimulate/notes.txt")));
    EXPECT_TRUE(fs::exists(at("KelSimulate/Shop.java")));
    EXPECT_TRUE(fs::exists(at("KelSimulate/ShopApplet.java")));
    const std::string page = readFile(at("KelSimulate.html"));
    EXPECT_EQ(page, golden("KelSimulate.html", page));
    EXPECT_NE(page.find("width=721 height=440"), std::string::npos);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(JavaGeneration, TheTestedDialogsSourcesCompileAgainstTheRuntimeAndASecondTestLeavesOnlyItsOwn)
{
    const std::optional<std::string> javac = findProgram("javac");
    if (!javac)
        GTEST_SKIP() << "javac is not installed: the test's sources were not compiled";
    EnvironmentScope compiler("KEL_JAVAC");
    EnvironmentScope classPath("CLASSPATH");
    EnvironmentScope viewer("KEL_APPLETVIEWER");
    compiler.unset();
    classPath.unset();
    writeRecorder(fBin + "/appletviewer", fLog, 0);
    viewer.set(fBin + "/appletviewer");
    kelForgetAppletViewerSetting();
    placeRuntimePackage();
    javaClass("Order", { javaDialog("Java Order Form", 400, 300) });

    KelConnectionDescriptor first(KelAtom("Order"), KelAtom("Java Order Form"), true, kelJavaDialogType);
    kelSimulateJavaApplet(KelAtom("Java Order Form"), first, KelAtom("Order Form"));
    EXPECT_EQ(boxes(), std::vector<std::string>()) << "both sources compiled";
    for (const char* name : { "Shop.class", "ShopApplet.class" })
        EXPECT_TRUE(fs::exists(at(std::string("KelSimulate/") + name))) << name;
    EXPECT_NE(readFile(at("KelSimulate.html")).find("width=371 height=290"), std::string::npos);

    // The second test's project has another name: the first one's files go.
    project().fName = "Till";
    project().elementName(KelAtom("Till"));
    kelSimulateJavaApplet(KelAtom("Java Order Form"), first, KelAtom("Order Form"));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(at("KelSimulate")))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string> { "Till.class", "Till.java", "TillApplet.class", "TillApplet.java" }));
    EXPECT_EQ(runs().size(), 2u) << "the page shown after each test";
}

namespace {

// A control of a framework dialog: its interactor, the data type of the
// member it shows (null for a decoration) and that member's name.
struct FrameworkControl {
    const char* interactor;
    const char* dataType;
    const char* member;
};

// One framework control for each pair of "View Pair List", bound as the
// builder binds them: numbers, flags, dates and money among them. A
// multi-line type-in becomes the text area and a number's type-in tells
// the field its kind.
const FrameworkControl kFrameworkControls[] = {
    { "ListBox", "KelString", "names" },
    { "ComboBox", "KelString", "city" },
    { "Multi-Column List", "KelArray<Address>", "addresses" },
    { "Currency Edit", "KelCurrency", "balance" },
    { "Currency Text", "KelCurrency", "credit" },
    { "DateTime Edit", "KelDateTime", "since" },
    { "DateTime Text", "KelDateTime", "lastOrder" },
    { "Output Only", "KelString", "code" },
    { "Wrapper", "KelNum<bool>", "hasNotes" },
    { "Deck", "KelNum<int>", "page" },
    { "TabObjectView", "KelArray<Address>", "addresses" },
    { "Tab Control", "KelNum<int>", "tab" },
    { "Radio", "KelNum<int>", "kind" },
    { "Spin Button", "KelNum<short>", "copies" },
    { "Bitmap", "KelNum<int>", "rating" },
    { "Bitmap Decoration", nullptr, nullptr },
    { "Signal Button", "KelSignal", "refresh" },
    { "Function Button", "KelFunction", "okView" },
    { "Bitmap Function Button", "KelFunction", "print" },
    { "Type In", "KelString", "name" },
    { "Type In", "KelString", "notes" },
    { "Type In", "KelNum<long>", "visits" },
    { "Scroll Bar", "KelNum<int>", "volume" },
    { "Slider", "KelNum<long>", "distance" },
    { "Temperature Bar", "KelNum<double>", "fill" },
    { "Check Box", "KelNum<bool>", "active" },
    { "Bitmap Toggle", "KelNum<bool>", "favourite" },
    { "Signal Bitmap Button", "KelSignal", "reload" },
    { "Object Button", "Address", "address" },
    { "Tree Control", "Address", "address" },
    { "Embedded View", "Address", "address" },
    { "Progress Bar", "KelNum<unsigned short>", "progress" },
    { "Grid", nullptr, nullptr },
    { "Spacing", nullptr, nullptr },
    { "Text", nullptr, nullptr },
    { "Group", nullptr, nullptr },
    { "Bulletin Board Box", nullptr, nullptr },
    { "Box", nullptr, nullptr },
    { "Vertical Box", nullptr, nullptr },
    { "Horizontal Box", nullptr, nullptr },
};

// The Java controls no pair reaches, as the extension's views store them.
const FrameworkControl kJavaOnlyControls[] = {
    { "Java URL Button", "KelString", "homePage" },
    { "Java URL Bitmap Button", "KelString", "logoLink" },
    { "Java Owner Draw List", "KelString", "names" },
    { "Java List Controller", "KelArray<Address>", "addresses" },
    { "Java Colour Well", "KelColorObject", "colour" },
    { "Java Box", nullptr, nullptr },
    { "Java Grid", nullptr, nullptr },
    { "Java Deck", "KelNum<int>", "page" },
};

const char* const kJavaOnlyClasses[] = { "KelURLButton",     "KelURLBitmapButton", "KelOwnerDrawList", "KelListController",
                                         "KelColorWell",     "KelBoxContainer",    "KelGridContainer", "KelDeckContainer" };

// A control drawn at the given row of its dialog, with a caption, an
// accelerator and a tab place, so that their statements compile too.
KelTable* drawnControl(const FrameworkControl& control, long row)
{
    KelTable* entry = tableOf({ { "Interactor Name", KelData(KelAtom(control.interactor)) },
                                { "X", KelData(10L) },
                                { "Y", KelData(10L + 30L * row) },
                                { "Width", KelData(120L) },
                                { "Height", KelData(24L) },
                                { "Caption", KelData(KelString(control.interactor)) },
                                { "Accelerator", KelData(KelAtom("Ctrl+E")) },
                                { "Tab Order", KelData(static_cast<short>(row + 1)) } });
    if (control.dataType) {
        entry->set(KelAtom("Data Type"), KelData(KelAtom(control.dataType)));
        entry->set(KelAtom("Field Name"), KelData(KelAtom(control.member)));
    } else {
        entry->set(KelAtom("KelViewType"), KelData(1L));
    }
    return entry;
}

KelTypedSeq* sequenceOf(std::initializer_list<KelTable*> tables)
{
    auto* sequence = new KelTypedSeq(kelTableType, static_cast<long>(tables.size()), true);
    for (KelTable* table : tables)
        sequence->pushValue(KelData(table));
    return sequence;
}

// A framework dialog: a board holding the children where they were drawn.
KelTable* frameworkDialog(const char* name, KelTypedSeq* children)
{
    auto* local = new KelTable(2);
    local->set(KelAtom("View Children"), KelData(children));
    return tableOf({ { "Interactor Name", KelData(KelAtom(name)) },
                     { "Constructor", KelData(KelAtom("KelEmbeddedView")) },
                     { "Parent Descriptor", KelData(tableOf({ { "Interactor Name", KelData(KelAtom(name)) },
                                                              { "Layout Style", KelData(4L) } })) },
                     { "Local Descriptor", KelData(local) } });
}

// Whether the source makes a component of the class, in its package or
// in the data type's.
bool declares(const std::string& source, const std::string& javaClass)
{
    return source.find(" = new " + javaClass + "();") != std::string::npos
           || source.find(" = new tarnwick32." + javaClass + "();") != std::string::npos;
}

KelTypedSeq* childrenOf(KelTable& view)
{
    auto* local = static_cast<KelTable*>(view.get(KelAtom("Local Descriptor")));
    return static_cast<KelTypedSeq*>(local->get(KelAtom("View Children")));
}

} // namespace

// The builder makes most Java dialogs by converting a framework dialog: a
// dialog holding every Java control, most of them converted through the
// pair table and the rest as the extension's views store them, generates
// an applet that compiles against the runtime package, each statement
// naming a class and members the package has.
TEST_F(JavaGeneration, ADialogOfEveryJavaControlMostlyConvertedFromAFrameworkDialogCompiles)
{
    const std::optional<std::string> javac = findProgram("javac");
    if (!javac)
        GTEST_SKIP() << "javac is not installed: the applet was not compiled";
    EnvironmentScope compiler("KEL_JAVAC");
    EnvironmentScope classPath("CLASSPATH");
    compiler.unset();
    classPath.unset();
    placeRuntimePackage();

    auto* children = new KelTypedSeq(kelTableType, 48, true);
    for (const FrameworkControl& control : kFrameworkControls) {
        KelTable* entry = drawnControl(control, children->getLength());
        const std::string name = control.interactor;
        if (name == "Type In" && std::string(control.member) == "notes")
            entry->set(KelAtom("Multi-Line"), KelData(true));
        if (name == "Function Button")
            entry->set(KelAtom("Environment Object Id"), KelData(0L));
        if (name == "Embedded View")
            entry->set(KelAtom("Dialog Name"), KelData(KelAtom("Address Card")));
        // The places a box keeps from where its children were drawn do
        // not make it a board; a bulletin board box is one.
        if (name == "Vertical Box" || name == "Bulletin Board Box") {
            entry->set(KelAtom("Layout Style"), KelData(name == "Vertical Box" ? 2L : 4L));
            entry->set(KelAtom("View Children"),
                       KelData(sequenceOf({ drawnControl({ "Text", nullptr, nullptr }, 0),
                                            drawnControl({ "Check Box", "KelNum<bool>", "archived" }, 1) })));
        }
        children->pushValue(KelData(entry));
    }
    KelRef<KelClassEl> address
        = javaClass("Address", { frameworkDialog("MFC Address Card", sequenceOf({ drawnControl(
                                                                             { "Type In", "KelString", "street" }, 0) })) });
    KelRef<KelClassEl> customer = javaClass("Customer", { frameworkDialog("MFC Every Control", children) });

    KelConvertDialog::clearGenList();
    KelTypedSeq embedded(kelTableType, 2, true);
    KelConvertDialog converter(KelAtom("Customer"), KelAtom("MFC Every Control"), kelConvertMFCDialog,
                               KelAtom("Java Every Control"), &embedded, false);
    std::unique_ptr<KelTable> java(converter.getConvertedTable());
    KelConvertDialog::clearGenList();
    ASSERT_NE(java, nullptr);
    ASSERT_EQ(embedded.getLength(), 1) << "the virtual view's dialog is converted with it";
    const long converted = childrenOf(*java)->getLength();
    for (long i = 0; i < converted; ++i) {
        auto* child = static_cast<KelTable*>(childrenOf(*java)->get(i));
        const std::string caption = static_cast<const char*>(static_cast<KelString>(child->get(KelAtom("Caption"))));
        EXPECT_EQ(caption.find("could not be converted"), std::string::npos) << caption;
    }
    long javaOnly = 0;
    for (const FrameworkControl& control : kJavaOnlyControls) {
        KelTable* entry = drawnControl(control, childrenOf(*java)->getLength());
        entry->set(KelAtom("Java Class Name"), KelData(KelAtom(kJavaOnlyClasses[javaOnly++])));
        childrenOf(*java)->pushValue(KelData(entry));
    }
    EXPECT_GT(converted, 2 * javaOnly);
    auto* addressCard = static_cast<KelTable*>(static_cast<KelTable*>(embedded.get(0))->get(KelAtom("ViewTable")));
    // The converted dialogs join their classes, as the conversion command
    // makes them.
    const std::pair<KelClassEl*, KelTable*> dialogs[] = { { customer, java.get() }, { address, addressCard } };
    for (const auto& [owner, table] : dialogs) {
        KelRef<KelJavaDialogEl> dialog = new KelJavaDialogEl(*new KelTable(*table), true, owner);
        owner->addElement(owner->fConnections, dialog, -1);
        owner->setJavaDirty();
    }

    expectCustomerAppletCompiles();
    EXPECT_TRUE(fs::exists(at("acme/app/Address.class")));
    EXPECT_EQ(boxes(), std::vector<std::string>()) << "every data type is known to the project";
    const std::string source = readFile(at("acme/app/Customer.java"));
    for (const char* made : { "KelListBox", "KelComboBox", "KelTableControl", "KelTextField", "KelTextArea", "KelLabel",
                              "KelWrapper", "KelContainer", "KelTabControl", "KelRadioButton", "KelSpinButton",
                              "KelBitmapButton", "KelBitmap", "KelButton", "KelScrollbar", "KelTempbar", "KelCheckbox",
                              "KelTreeControl", "KelVirtualView", "KelGlue", "KelURLButton", "KelURLBitmapButton",
                              "KelOwnerDrawList", "KelListController", "KelColorWell" })
        EXPECT_TRUE(declares(source, made)) << made;
    EXPECT_NE(source.find("setProperty(KelAtomTable.kelTextDataType"), std::string::npos) << "the number's type-in";
    EXPECT_NE(source.find("KelStaticDefines.kelStringHolder.fValue = \"Java Address Card\";"), std::string::npos);
}

// The default Java dialog of a class with a function holds a Java button
// bound to it, made by the extension as the builder makes it; the applet
// generated from that dialog compiles against the runtime package.
TEST_F(JavaGeneration, ADefaultJavaDialogGivesAFunctionItsButtonAndCompiles)
{
    const std::optional<std::string> javac = findProgram("javac");
    if (!javac)
        GTEST_SKIP() << "javac is not installed: the applet was not compiled";
    ASSERT_TRUE(fScope.fFrame.loadDLL(KelFilePath(BUILDER_JAVA_EXTENSION_PATH)));
    EnvironmentScope compiler("KEL_JAVAC");
    EnvironmentScope classPath("CLASSPATH");
    compiler.unset();
    classPath.unset();
    placeRuntimePackage();

    KelRef<KelClassEl> customer = javaClass("Customer", {});
    customer->fFields.add(new KelFieldEl(KelAtom("KelString"), KelAtom("name"), customer, false));
    auto* reset = new KelFunctionEl(KelAtom("reset"));
    reset->setParent(customer);
    customer->fFunctions.add(reset);
    KelRef<KelGenerateDefaultView> generator(
        new KelGenerateDefaultView(customer, KelNum<unsigned short>(0), KelNum<unsigned short>(0), kelJavaDialogType,
                                   KelNum<unsigned short>(400), true, KelNum<unsigned short>(4), true, false, true, 0));
    KelRef<KelViewConnection> generated(generator->getGeneratedView());
    ASSERT_NE(generated, nullptr);
    // The button as the extension's view stored it, among the generated views.
    std::function<KelTable*(KelTable&)> buttonIn = [&](KelTable& view) -> KelTable* {
        KelData name;
        if (view.get(KelAtom("Field Name"), name) && name.getType() == kelAtomType && KelAtom(name) == KelAtom("reset"))
            return &view;
        KelData children;
        if (!view.get(KelAtom("View Children"), children) || children.getType() != kelSeqType)
            return nullptr;
        auto* sequence = static_cast<KelTypedSeq*>(children);
        for (long i = 0; i < sequence->getLength(); ++i)
            if (KelTable* found = buttonIn(*static_cast<KelTable*>(sequence->get(i))))
                return found;
        return nullptr;
    };
    KelTable* button = buttonIn(*static_cast<KelTable*>(generated->getConnectionDescriptor()->get(KelAtom("Parent Descriptor"))));
    ASSERT_NE(button, nullptr) << "the function has its button";
    EXPECT_STREQ(KelAtom(button->get(KelAtom("Interactor Name"))).str(), "Java Button");
    EXPECT_STREQ(KelAtom(button->get(KelAtom("Java Class Name"))).str(), "KelButton");

    // A stored dialog holding that button joins the class, which owns it.
    KelTable* card = javaDialog("Java Customer Card", 300, 200);
    childrenOf(*card)->pushValue(KelData(new KelTable(*button)));
    KelRef<KelJavaDialogEl> dialog = new KelJavaDialogEl(*card, true, customer);
    customer->addElement(customer->fConnections, dialog, -1);
    customer->setJavaDirty();
    twResetMessageBoxes();

    expectCustomerAppletCompiles();
    EXPECT_EQ(boxes(), std::vector<std::string>());
    const std::string source = readFile(at("acme/app/Customer.java"));
    EXPECT_TRUE(declares(source, "KelButton")) << source;
    EXPECT_NE(source.find("\"reset\""), std::string::npos) << "the button names its function:\n" << source;
}
