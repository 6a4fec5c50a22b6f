// The multimedia help viewer: each request loads the multimedia viewer
// library, opens the file in a viewer of the library's when none of this
// file is known, runs the jump macro in it and releases the library.
#include <mulmhlp.hpp>

#include <mmvwrdll.hpp>

#include <message.hpp>
#include <probeobj.hpp>
#include <viewsregister.hpp>

#include <string>

namespace {

constexpr const char* kTitle = "TESK Help Manager";
constexpr const char* kNotOffered = "MultiMedia Viewer not available yet for NT";

// The size of the buffer a macro is composed in, its terminator included.
constexpr std::size_t kMacroBuffer = 1000;

std::string stringOf(const KelString& text)
{
    const char* chars = text;
    return chars ? std::string(chars, text.length()) : std::string();
}

// "JumpContents("file")" or "JumpID("file","context")"; empty when a text
// holds a quote, which would end its quoted argument early and let the rest
// run as macro text, or when the macro does not fit its buffer: a cut macro
// would name another topic.
std::string jumpMacro(const std::string& file, const std::string& context)
{
    if (file.find('"') != std::string::npos || context.find('"') != std::string::npos)
        return std::string();
    const std::string macro =
        context.empty() ? "JumpContents(\"" + file + "\")" : "JumpID(\"" + file + "\",\"" + context + "\")";
    return macro.size() < kMacroBuffer ? macro : std::string();
}

void showNotOffered()
{
    KelMessage message;
    message.display(KelString(kNotOffered), KelString(kTitle), kelOkButtons, 1);
}

} // namespace

unsigned short KelMultiMediaHelpViewer::fCurrentViewer = 0;

KelMultiMediaHelpViewer::KelMultiMediaHelpViewer() = default;

KelMultiMediaHelpViewer::KelMultiMediaHelpViewer(const KelMultiMediaHelpViewer& other) = default;

KelMultiMediaHelpViewer& KelMultiMediaHelpViewer::operator=(const KelMultiMediaHelpViewer& other)
{
    KelHelpViewer::operator=(other);
    return *this;
}

KelMultiMediaHelpViewer::~KelMultiMediaHelpViewer() = default;

void KelMultiMediaHelpViewer::displayHelpContents(const KelString& helpFile)
{
    callSystemHelp(KelString(), helpFile);
}

void KelMultiMediaHelpViewer::displaySearchOnHelp(const KelString&)
{
    showNotOffered();
}

void KelMultiMediaHelpViewer::displayHelpOnHelp()
{
    showNotOffered();
}

void KelMultiMediaHelpViewer::callSystemHelp(const KelString& contextString, const KelString& helpFile)
{
    KelString file(helpFile);
    getFileName(file);
    KelMMViewerDll library;
    if (!library.dllOpen())
        return;
    const std::string name = stringOf(file);
    std::string macro = jumpMacro(name, stringOf(contextString));
    if (macro.empty())
        return;
    const unsigned short jumpToContext = contextString.isEmpty() ? 0 : 1;
    // The current file is kept as resolved, the form it is compared in:
    // kept as asked, a file named with a directory would never match and
    // each request would open one more viewer.
    const bool sameFile = file == fCurrentHelpFile;
    unsigned short viewer = sameFile ? fCurrentViewer : 0;
    std::string fileText = name;
    if (viewer && library.VwrCommand(viewer, fileText.data(), macro.data(), jumpToContext))
        return;
    // Another file's viewer is done with; one of this file that no longer
    // answers is opened anew.
    if (fCurrentViewer && !sameFile)
        library.VwrQuit(fCurrentViewer);
    fCurrentViewer = 0;
    fCurrentHelpFile = file;
    viewer = library.VwrFromMVB(fileText.data());
    if (!viewer)
        return;
    fCurrentViewer = viewer;
    library.VwrCommand(viewer, fileText.data(), macro.data(), jumpToContext);
}

void KelMultiMediaHelpViewer::cleanUpHelp(bool) { }

// ==== class glue

KEL_FNOFT_H(KelMultiMediaHelpViewer)
KEL_FNOFT_T(KelMultiMediaHelpViewer)
KEL_FNOFT_ET(KelMultiMediaHelpViewer)
KEL_FNOPT_H(KelMultiMediaHelpViewer, KelHelpViewer, 0)
KEL_FNOPT_T(KelMultiMediaHelpViewer)
KEL_FIOFT_H(KelMultiMediaHelpViewer)
KEL_FIOFT_T(KelMultiMediaHelpViewer)
KEL_FIOFT_ET(KelMultiMediaHelpViewer)
KEL_FIOPT_H(KelMultiMediaHelpViewer, KelHelpViewer, 0)
KEL_FIOPT_T(KelMultiMediaHelpViewer)

KEL_CTC(KelMultiMediaHelpViewer, 0, KEL_VIEWS)
KEL_CREATE(KelMultiMediaHelpViewer)
KEL_GET_MO(KelMultiMediaHelpViewer)
