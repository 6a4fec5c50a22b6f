// The help viewers: the base finds a view's help file and context string
// and what to do without them; the WinHelp viewer hands the requests to
// WinHelp, one help file open at a time.
#include <helpview.hpp>

#include <shell.hpp>
#include <viewiter.hpp>

#include "help/helplinks.hpp"
#include "input/inputlinks.hpp"

#include <filepath.hpp>
#include <framewk.hpp>
#include <interact.hpp>
#include <message.hpp>
#include <probeobj.hpp>
#include <viewsregister.hpp>

#include <platform/help.hpp>
#include <platform/kernel.hpp>

#include <string>

namespace {

// The class is recognised by its name, as the embedded view lies above this library and its type
// is not included here. displayHelp compares it with the containers it passes on its way up.
const KelAtom kEmbeddedViewClass("KelEmbeddedView");

// The views library's message table.
constexpr unsigned kHelpTitle = 3021;
constexpr unsigned kAskForSystemHelp = 3022;
constexpr unsigned kNoHelpFile = 3023;

// The size of the buffer WinHelp's jump macro is composed in, its
// terminator included.
constexpr std::size_t kMacroBuffer = 1000;

// The answer in force until the real one is installed. With it no view yields a help file, so the
// viewers fall back on the default file or on a message.
bool noEmbeddedView(KelView*, KelAtom&)
{
    return false;
}

KelString messageText(unsigned id)
{
    KelString text;
    text.loadKpjString(id);
    return text;
}

// True for an embedded view even when it names no help file, which embeddedHelpFile cannot tell
// apart from an ordinary view.
bool isEmbeddedView(KelView* view)
{
    KelAtom file;
    return view && kelHelpLinks().isEmbeddedView(view, file);
}

// The help file of the view, when it is an embedded view that names one.
KelString embeddedHelpFile(KelView* view)
{
    KelAtom file;
    // A missing view, a view of another kind and an embedded view without a file all give an empty
    // string, so callers need a single isEmpty test.
    if (!view || !kelHelpLinks().isEmbeddedView(view, file) || file == KEL_NIL_ATOM)
        return KelString();
    return KelString(file.str(), 0);
}

// Compares with ASCII ranges, so the result does not depend on the locale. An accented letter
// counts as a separator.
bool isLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The help key on a view asks the framework's viewer, when there is one.
bool displayHelpOfFramework(KelView* view)
{
    // False means that there was no viewer to ask. True says that one was asked, not that help
    // appeared, since displayHelp reports nothing back.
    KelFramework* framework = KelFramework::fMainFrame;
    KelHelpViewer* viewer = framework ? framework->getHelpViewer() : nullptr;
    if (!viewer)
        return false;
    viewer->displayHelp(KelRef<KelView>(view));
    return true;
}

// The constructor of this one object installs the handler while the library's static objects are
// set up, so no start-up call is needed.
struct InstallHelpKey {
    InstallHelpKey() { kelInputLinks().displayHelp = displayHelpOfFramework; }
} installHelpKey;

} // namespace

// The table is a local static, made on the first call. Another module's static initialiser can
// therefore store its function here whatever the order in which they run.
KelHelpLinks& kelHelpLinks()
{
    static KelHelpLinks links { noEmbeddedView };
    return links;
}

// Turns free text into an identifier in place: separators at the end go, and a run of them between
// words becomes one underscore. At the start just one separator is dropped, so "--Topic" becomes
// "_Topic".
void getQualifiedContextString(KelString& text)
{
    // A std::string must not be built from a null pointer, so a null text is treated as an empty
    // one.
    std::string context(static_cast<const char*>(text) ? static_cast<const char*>(text) : "");
    while (!context.empty() && !isLetterOrDigit(context.back()))
        context.pop_back();
    // Runs from the back, so that erasing a character does not shift those still to be visited.
    // The trimmed text ends in a letter or digit, so a separator has a character after it and
    // context[i + 1] is in range.
    for (std::size_t i = context.size(); i-- > 0;) {
        if (isLetterOrDigit(context[i]))
            continue;
        // In "a--b" the second dash becomes an underscore, and the first, now standing before an
        // underscore, is erased, which leaves "a_b". An underscore already in the text is handled
        // like any other separator.
        if (i == 0 || context[i + 1] == '_')
            context.erase(i, 1);
        else
            context[i] = '_';
    }
    text = KelString(context.c_str(), 0);
}

// ==== KelHelpViewer ================================================================================

KelString KelHelpViewer::fDefaultHelpFile;

KelHelpViewer::KelHelpViewer() = default;

KelHelpViewer::KelHelpViewer(const KelHelpViewer& other) : KelObject(other), fCurrentHelpFile(other.fCurrentHelpFile)
{
}

KelHelpViewer& KelHelpViewer::operator=(const KelHelpViewer& other)
{
    if (this != &other) {
        // Lives to the end of the block, so the base class's assignment and that of the help file
        // both fall within its scope.
        KelProbeCompressor compress(*this, kelScopeDeep, true);
        KelObject::operator=(other);
        fCurrentHelpFile = other.fCurrentHelpFile;
    }
    return *this;
}

KelHelpViewer::~KelHelpViewer()
{
    disconnect(true, true);
}

// Empty here, like the other request functions of the base: it does the searching for file and
// context, and a derived viewer such as KelWinHelpViewer supplies the calls to a help system.
void KelHelpViewer::displayHelpContents(const KelString&) { }

// Tries the first child of the main shell, then the default file. When neither gives a name it
// shows a message with an OK button, unlike helpMessage, which offers the system's help.
void KelHelpViewer::displaySearchOnHelp()
{
    KelShell* main = KelShell::currentMainShellView();
    KelString file = main ? embeddedHelpFile(main->child(0)) : KelString();
    if (!file.isEmpty()) {
        displaySearchOnHelp(getFileName(file));
        return;
    }
    if (fDefaultHelpFile.isEmpty()) {
        KelMessage message(nullptr, kelInformationIcon, kelOkButtons, kelApplicationModal, messageText(kNoHelpFile),
                           messageText(kHelpTitle), 1);
        message.display();
        return;
    }
    displaySearchOnHelp(fDefaultHelpFile);
}

void KelHelpViewer::displaySearchOnHelp(const KelString&) { }

void KelHelpViewer::displayHelpOnHelp() { }

void KelHelpViewer::callSystemHelp(const KelString&, const KelString&) { }

void KelHelpViewer::cleanUpHelp(bool) { }

// Looks outwards from the view for a context and then for a file, and sends both through
// callSystemHelp. A shell is treated apart, as its help comes from its content below it and not
// from containers above.
void KelHelpViewer::displayHelp(KelRef<KelView> view)
{
    if (!view)
        return;
    if (view->isShell()) {
        displayShellHelp(KelRef<KelContainer>(dynamic_cast<KelContainer*>(static_cast<KelView*>(view))), false);
        return;
    }
    KelString context;
    KelRef<KelInteractor> owner = getContext(view, context);
    // The search for the file starts at the container that getContext tied to the context, so the
    // two belong together: a context found on an inner dialog is not looked up in a file named
    // between the view and that dialog. Without a context it starts at the view's parent.
    KelContainer* start = context.isEmpty() ? view->getParentContainer()
                                            : dynamic_cast<KelContainer*>(static_cast<KelInteractor*>(owner));
    for (KelParentViewIterator up(start); !up.isDone(); up.next()) {
        KelContainer* container = up.getCurrent();
        if (container->getClassName() != kEmbeddedViewClass)
            continue;
        KelString file = embeddedHelpFile(container);
        // An embedded view that names no file does not end the search; an outer one may still name
        // it.
        if (file.isEmpty())
            continue;
        // Left until the file is known, because the choice of the starting container depends on
        // the raw text being empty or not. A context such as "!!!" can become empty here, and the
        // WinHelp viewer then opens the topics.
        processContextString(context);
        callSystemHelp(context, file);
        return;
    }
    if (fDefaultHelpFile.isEmpty()) {
        helpMessage();
        return;
    }
    processContextString(context);
    callSystemHelp(context, fDefaultHelpFile);
}

// Uses the shell's first child for both file and context. With topicsOnly the context is passed
// over and the help file opens at its topics.
void KelHelpViewer::displayShellHelp(KelRef<KelContainer> shell, bool topicsOnly)
{
    if (!shell)
        return;
    KelRef<KelView> content = shell->child(0);
    KelString file = embeddedHelpFile(content);
    if (file.isEmpty())
        file = fDefaultHelpFile;
    if (file.isEmpty()) {
        helpMessage();
        return;
    }
    // A content that is no embedded view has no context of its own.
    KelBridge* bridge = isEmbeddedView(content) ? content->getBridge() : nullptr;
    // The order matters: the null test on the bridge guards the call after it. An empty context
    // asks callSystemHelp for the topics.
    if (topicsOnly || !bridge || !bridge->hasHelpContextString()) {
        callSystemHelp(KelString(), file);
        return;
    }
    KelString context(bridge->getHelpContextString().str(), 0);
    processContextString(context);
    callSystemHelp(context, file);
}

void KelHelpViewer::processContextString(KelString&) { }

void KelHelpViewer::setProperties(KelTable&, bool) { }

void KelHelpViewer::getProperties(KelTable&, bool) { }

// An answer other than Yes ends the request without a call to WinHelp.
void KelHelpViewer::helpMessage()
{
    KelMessage question(nullptr, kelQuestionIcon, kelYesNoButtons, kelApplicationModal, messageText(kAskForSystemHelp),
                        messageText(kHelpTitle), 1);
    if (question.display() == kelResponseYes)
        WinHelpA(nullptr, nullptr, HELP_HELPONHELP, 0);
}

// Changes the caller's string and returns that same string. An existing file keeps its path, with
// forward slashes because callSystemHelp sends no macro containing a backslash. Otherwise the bare
// name remains: "C:\nowhere\missing.hlp" becomes "missing.hlp".
KelString& KelHelpViewer::getFileName(KelString& name)
{
    KelFilePath path(name);
    if (path.fileExists()) {
        name.replaceChar('\\', '/');
        return name;
    }
    name = path.getName();
    return name;
}

// Finds the nearest help context, beginning with the view's own. It returns the container from
// which the help file is to be looked for, or null with an empty context.
KelRef<KelInteractor> KelHelpViewer::getContext(KelRef<KelView>& view, KelString& context)
{
    context = KelString();
    if (!view)
        return KelRef<KelInteractor>();
    KelBridge* bridge = view->getBridge();
    KelContainer* candidate = view->getParentContainer();
    for (KelParentViewIterator up(candidate); !up.isDone(); up.next()) {
        // Tests the bridge chosen before this round, first the view's own and later that of the
        // container passed last. For the view's own context the candidate is still its parent.
        if (bridge && bridge->hasHelpContextString()) {
            context = KelString(bridge->getHelpContextString().str(), 0);
            return KelRef<KelInteractor>(candidate);
        }
        KelContainer* container = up.getCurrent();
        if (container->isBridge()) {
            candidate = container;
            bridge = container->getBridge();
        } else {
            // Cleared so that the next round does not ask a bridge again that has already been
            // found without a context.
            bridge = nullptr;
        }
    }
    return KelRef<KelInteractor>();
}

// ==== KelWinHelpViewer =============================================================================

KelWinHelpViewer::KelWinHelpViewer() = default;

KelWinHelpViewer::KelWinHelpViewer(const KelWinHelpViewer& other) = default;

KelWinHelpViewer& KelWinHelpViewer::operator=(const KelWinHelpViewer& other)
{
    KelHelpViewer::operator=(other);
    return *this;
}

KelWinHelpViewer::~KelWinHelpViewer() = default;

// The name is normalised before the comparison, so two spellings that reduce to the same name
// count as one file. cleanUpHelp must run before the assignment, since it closes whatever
// fCurrentHelpFile names and then clears it.
KelString KelWinHelpViewer::takeHelpFile(const KelString& helpFile)
{
    KelString file(helpFile);
    getFileName(file);
    if (file != fCurrentHelpFile)
        cleanUpHelp(true);
    fCurrentHelpFile = file;
    return file;
}

void KelWinHelpViewer::displayHelpContents(const KelString& helpFile)
{
    callSystemHelp(KelString(), helpFile);
}

void KelWinHelpViewer::displaySearchOnHelp(const KelString& helpFile)
{
    KelString file = takeHelpFile(helpFile);
    // OF_EXIST only tests for the file and leaves no handle open. A hit replaces the local name
    // with the full path, while fCurrentHelpFile keeps the form that takeHelpFile compares next
    // time.
    OFSTRUCT found {};
    if (OpenFile(file, &found, OF_EXIST) != HFILE_ERROR)
        file = KelString(found.szPathName, 0);
    WinHelpA(nullptr, file, HELP_PARTIALKEY, reinterpret_cast<ULONG_PTR>(""));
}

void KelWinHelpViewer::displayHelpOnHelp()
{
    WinHelpA(nullptr, nullptr, HELP_HELPONHELP, 0);
}

void KelWinHelpViewer::callSystemHelp(const KelString& contextString, const KelString& helpFile)
{
    KelString file = takeHelpFile(helpFile);
    OFSTRUCT found {};
    if (OpenFile(file, &found, OF_EXIST) != HFILE_ERROR) {
        file = KelString(found.szPathName, 0);
        // OpenFile can return a path with backslashes, which the test below would refuse, so the
        // path is brought to forward slashes again.
        getFileName(file);
    }
    // Without a context there is no topic to jump to, so WinHelp is asked for its topics window.
    if (contextString.isEmpty()) {
        WinHelpA(nullptr, file, HELP_FINDER, 0);
        return;
    }
    // The file and the context are quoted texts of the macro: a quote would
    // end one early and a backslash escape its closing quote, so neither is
    // sent, nor a macro its buffer cannot hold.
    const std::string name(static_cast<const char*>(file));
    const std::string context(static_cast<const char*>(contextString));
    if (name.find_first_of("\"\\") != std::string::npos || context.find_first_of("\"\\") != std::string::npos)
        return;
    // For the file app.hlp and the context Edit_Name this gives JI("app.hlp","Edit_Name").
    const std::string macro = "JI(\"" + name + "\",\"" + context + "\")";
    // The terminator needs one of the 1000 bytes, so a macro of 999 characters is the longest that
    // is sent.
    if (macro.size() >= kMacroBuffer)
        return;
    WinHelpA(nullptr, file, HELP_COMMAND, reinterpret_cast<ULONG_PTR>(macro.c_str()));
}

// With quit false the file is forgotten but WinHelp is not told to close it. Clearing the name
// makes a second call do nothing.
void KelWinHelpViewer::cleanUpHelp(bool quit)
{
    if (fCurrentHelpFile.isEmpty())
        return;
    if (quit)
        WinHelpA(nullptr, fCurrentHelpFile, HELP_QUIT, 0);
    fCurrentHelpFile = KelString();
}

void KelWinHelpViewer::processContextString(KelString& contextString)
{
    getQualifiedContextString(contextString);
}

// ==== class glue ===================================================================================

KEL_FNOFT_H(KelHelpViewer)
KEL_FNOFT_V(KelHelpViewer, void, (const KelString&), 0)
KEL_FNOFT_V(KelHelpViewer, void, (const KelString&), 1)
KEL_FNOFT_V(KelHelpViewer, void, (), 2)
KEL_FNOFT_V(KelHelpViewer, void, (const KelString&, const KelString&), 3)
KEL_FNOFT_T(KelHelpViewer)
KEL_FNOFT_E(KelHelpViewer, displayHelpContents, kelAdapter)
KEL_FNOFT_E(KelHelpViewer, displaySearchOnHelp, kelAdapter)
KEL_FNOFT_E(KelHelpViewer, displayHelpOnHelp, kelAdapter)
KEL_FNOFT_E(KelHelpViewer, callSystemHelp, kelAdapter)
KEL_FNOFT_ET(KelHelpViewer)
KEL_FNOPT_H(KelHelpViewer, KelObject, 4)
KEL_FNOPT_E(KelHelpViewer, 0)
KEL_FNOPT_E(KelHelpViewer, 1)
KEL_FNOPT_E(KelHelpViewer, 2)
KEL_FNOPT_E(KelHelpViewer, 3)
KEL_FNOPT_T(KelHelpViewer)
KEL_FIOFT_H(KelHelpViewer)
KEL_FIOFT_SV(KelHelpViewer, KelString, 0)
KEL_FIOFT_T(KelHelpViewer)
KEL_FIOFT_E(KelHelpViewer, fDefaultHelpFile)
KEL_FIOFT_ET(KelHelpViewer)
KEL_FIOPT_H(KelHelpViewer, KelObject, 1)
KEL_FIOPT_E(KelHelpViewer, 0, 1)
KEL_FIOPT_T(KelHelpViewer)

KEL_CTC(KelHelpViewer, 0, KEL_VIEWS)
KEL_CREATE(KelHelpViewer)
KEL_GET_MO(KelHelpViewer)

KEL_FNOFT_H(KelWinHelpViewer)
KEL_FNOFT_T(KelWinHelpViewer)
KEL_FNOFT_ET(KelWinHelpViewer)
KEL_FNOPT_H(KelWinHelpViewer, KelHelpViewer, 0)
KEL_FNOPT_T(KelWinHelpViewer)
KEL_FIOFT_H(KelWinHelpViewer)
KEL_FIOFT_T(KelWinHelpViewer)
KEL_FIOFT_ET(KelWinHelpViewer)
KEL_FIOPT_H(KelWinHelpViewer, KelHelpViewer, 0)
KEL_FIOPT_T(KelWinHelpViewer)

KEL_CTC(KelWinHelpViewer, 0, KEL_VIEWS)
KEL_CREATE(KelWinHelpViewer)
KEL_GET_MO(KelWinHelpViewer)
