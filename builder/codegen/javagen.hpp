// The Java side of a generated project: the HTML test pages and the web
// root's index page, the applet class, the compiler and the page viewer.
// Everything is written below the web root; package and class names become
// folders and files there only when they are Java names, and every text put
// into a page is escaped, so no project text can reach outside the web root
// or into a page's markup. The tools run from argument vectors, never a
// shell.
#pragma once

#include <string>
#include <utility>
#include <vector>

class KelAtom;
class KelCodeGenAdp;
class KelConnectionDescriptor;
class KelTable;

// One PARAM of a test page; the list ends at the first pair whose name or
// value is null.
using KelPageParameter = std::pair<const char*, const char*>;

// The test page of an applet; a width or height of 0 or less is the whole
// window. Raises the file exception when the page cannot be written.
void kelWriteAppletHTML(const char* fileName, const char* appletClassPath, const char* title, const char* heading,
                        int width, int height, const std::vector<KelPageParameter>& parameters);
// The web root's index page with no entry yet.
void kelWriteMainHtml(const char* fileName);
// Text as it may stand in a page's text or a quoted attribute value.
std::string kelEscapeHTML(const char* text);

// The applet class of a project (P + "Applet") for the package.
void kelWriteAppletClass(const char* fileName, const char* projectName, const char* packageName,
                         const char* executablePath);
// One class of the simulation, in the package "KelSimulate".
void kelWriteSimulateFile(const char* fileName, const char* className, const char* viewName, KelTable& descriptor);
// The Java test of a dialog: the view's simulation source and the applet
// class in the web root's "KelSimulate" (what an earlier test left there
// removed first), both compiled, and the page "KelSimulate.html" shown.
void kelSimulateJavaApplet(const KelAtom& viewName, KelConnectionDescriptor& descriptor, const KelAtom& shownName);
// Compiles the file (relative to `folder`) with "KEL_JAVAC", else "javac";
// the compiler's exit code.
int kelCompileJava(const char* fileName, const char* folder);
// Shows the page (in `folder`) with "KEL_APPLETVIEWER", else the shell,
// else "appletviewer"; 0 when it was shown, else the last failure.
int kelRunAppletViewer(const char* fileName, const char* folder);
// Forgets the "KEL_APPLETVIEWER" read at the first viewer run, so that the
// next run reads it again.
void kelForgetAppletViewerSetting();
// The applet's size from the dialog's "Shell Descriptor".
void kelJavaAppletSize(KelTable& descriptor, short& width, short& height);

// The adapter whose status window receives the compiler's complaints; null:
// they are shown in a message box.
extern KelCodeGenAdp* gKelJavaOutputAdapter;
