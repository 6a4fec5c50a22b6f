// The HTML Help viewer's property object: the builder's sheet edits the
// viewer's settings through it and its dialog, which it can put back as
// they were, and a change of the compiled file renames the pages named
// after it.
#include <htmlhelp.hpp>

#include <viewsregister.hpp>

#include <span>
#include <string>

namespace {

const KelAtom kInternalConnection("Internal Connection");

std::string stringOf(const KelString& text)
{
    const char* chars = text;
    return chars ? std::string(chars, text.length()) : std::string();
}

// The file name alone: what follows the last separator.
std::string fileNameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string baseNameOf(const std::string& path)
{
    const std::string name = fileNameOf(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string extensionOf(const std::string& path)
{
    const std::string name = fileNameOf(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

} // namespace

KelHTMLPropertyObject::KelHTMLPropertyObject()
{
    connect(kInternalConnection);
}

KelHTMLPropertyObject::KelHTMLPropertyObject(KelHTMLHelpViewer* viewer) : fHelpViewer(viewer)
{
    if (viewer)
        fPreviousCompiledFile = viewer->fCompiledFile;
    connect(kInternalConnection);
}

KelHTMLPropertyObject::KelHTMLPropertyObject(const KelHTMLPropertyObject& other)
    : KelPropertyObject(other), fHelpViewer(other.fHelpViewer), fDeck(static_cast<int>(other.fDeck)),
      fOldHelpViewer(other.fOldHelpViewer), fPreviousCompiledFile(other.fPreviousCompiledFile)
{
    connect(kInternalConnection);
}

KelHTMLPropertyObject& KelHTMLPropertyObject::operator=(const KelHTMLPropertyObject& other)
{
    if (this == &other)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelPropertyObject::operator=(other);
    fHelpViewer = other.fHelpViewer;
    fDeck = static_cast<int>(other.fDeck);
    fOldHelpViewer = other.fOldHelpViewer;
    fPreviousCompiledFile = other.fPreviousCompiledFile;
    return *this;
}

KelHTMLPropertyObject::~KelHTMLPropertyObject()
{
    disconnect(true, true);
}

KelString& KelHTMLPropertyObject::getDataString()
{
    KelHTMLHelpViewer* viewer = fHelpViewer;
    fDataString = viewer ? viewer->fCaption : KelString();
    return fDataString;
}

void KelHTMLPropertyObject::saveOldData()
{
    if (KelHTMLHelpViewer* viewer = fHelpViewer)
        fOldHelpViewer.copySettings(*viewer);
}

void KelHTMLPropertyObject::restoreOldData()
{
    if (KelHTMLHelpViewer* viewer = fHelpViewer)
        viewer->copySettings(fOldHelpViewer);
}

void KelHTMLPropertyObject::compiledFileChanged(const KelString& compiledFile)
{
    if (KelHTMLHelpViewer* viewer = fHelpViewer) {
        struct Page {
            KelString KelHTMLHelpViewer::*field;
            const char* extension;
        };
        static constexpr Page kPages[] = {
            { &KelHTMLHelpViewer::fTableOfContentsPage, ".hhc" },
            { &KelHTMLHelpViewer::fIndexPage, ".hhk" },
            { &KelHTMLHelpViewer::fHomePage, ".htm" },
            { &KelHTMLHelpViewer::fFilePage, ".htm" },
        };
        const std::string previousBase = baseNameOf(stringOf(fPreviousCompiledFile));
        const std::string newBase = baseNameOf(stringOf(compiledFile));
        // The same base name renames nothing: a page keeps its directory and
        // its missing extension while only the file's extension is typed or
        // the settings are put back.
        for (const Page& page : previousBase == newBase ? std::span<const Page>() : std::span<const Page>(kPages)) {
            KelString& field = viewer->*page.field;
            const std::string name = stringOf(field);
            if (baseNameOf(name) != previousBase)
                continue;
            // Without a base name there is no page to name: an extension
            // alone would name a file that is not there.
            if (newBase.empty()) {
                field = KelString();
                continue;
            }
            const std::string extension = extensionOf(name);
            field = KelString((newBase + (extension.empty() ? page.extension : extension)).c_str());
        }
    }
    fPreviousCompiledFile = compiledFile;
}

// ==== class glue: the viewer, the card shown and the settings kept, and the
// function the compiled file's changes reach

KEL_FNOFT_H(KelHTMLPropertyObject)
KEL_FNOFT_V(KelHTMLPropertyObject, void, (const KelString&), 0)
KEL_FNOFT_T(KelHTMLPropertyObject)
KEL_FNOFT_E(KelHTMLPropertyObject, compiledFileChanged, kelAdapter)
KEL_FNOFT_ET(KelHTMLPropertyObject)
KEL_FNOPT_H(KelHTMLPropertyObject, KelPropertyObject, 1)
KEL_FNOPT_E(KelHTMLPropertyObject, 0)
KEL_FNOPT_T(KelHTMLPropertyObject)
KEL_FIOFT_H(KelHTMLPropertyObject)
KEL_FIOFT_V(KelHTMLPropertyObject, KelRef<KelHTMLHelpViewer>, 0)
KEL_FIOFT_V(KelHTMLPropertyObject, KelNum<int>, 1)
KEL_FIOFT_V(KelHTMLPropertyObject, KelHTMLHelpViewer, 2)
KEL_FIOFT_T(KelHTMLPropertyObject)
KEL_FIOFT_E(KelHTMLPropertyObject, fHelpViewer)
KEL_FIOFT_E(KelHTMLPropertyObject, fDeck)
KEL_FIOFT_E(KelHTMLPropertyObject, fOldHelpViewer)
KEL_FIOFT_ET(KelHTMLPropertyObject)
KEL_FIOPT_H(KelHTMLPropertyObject, KelPropertyObject, 3)
KEL_FIOPT_E(KelHTMLPropertyObject, 0, 0)
KEL_FIOPT_E(KelHTMLPropertyObject, 1, 0)
KEL_FIOPT_E(KelHTMLPropertyObject, 2, 0)
KEL_FIOPT_T(KelHTMLPropertyObject)

KEL_CTC(KelHTMLPropertyObject, 0, KEL_VIEWS)
KEL_CREATE(KelHTMLPropertyObject)
KEL_GET_MO(KelHTMLPropertyObject)
