// The application object of a views program: what start-up, the loop and
// the exit of KELAppBase need of the views library.
#include <viewsapp.hpp>

#include <event.hpp>
#include <helpview.hpp>
#include <shell.hpp>
#include <style.hpp>
#include <view.hpp>

#include <client.hpp>
#include <dialog.hpp>
#include <dll.hpp>
#include <framewk.hpp>
#include <interact.hpp>
#include <kelmessages.hpp>
#include <kelref.hpp>
#include <kelsystem.hpp>
#include <metaobj.hpp>
#include <propobj.hpp>
#include <seq.hpp>
#include <table.hpp>

#include <platform/afx_except.hpp>
#include <platform/afx_wnd.hpp>
#include <platform/gdi.hpp>
#include <platform/input.hpp>
#include <platform/kernel.hpp>
#include <platform/messages.hpp>
#include <platform/resource.hpp>
#include <platform/user.hpp>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>
#include <vector>

namespace {

const KelAtom kHelpViewer("Help Viewer");
const KelAtom kDefaultHelpFile("Default Help File");
const KelAtom kNone("(None)");
const KelAtom kJavaEmbeddedView("KelJavaEmbeddedView");
const KelAtom kObjectEditor("KelObject Editor");
const KelAtom kStyleTable("Style Table");
const KelAtom kConstructor("Constructor");

// The texts of the start-up messages; the views library has no message
// table of its own.
constexpr const char* kErrorTitle = "Error";
constexpr const char* kNoResourceFork =
    "This program has no resource fork: its module holds no resource KEL_MASTER_RESOURCE (number 1) "
    "naming the fork of its class descriptions, and no table was given with -rkel. Link the resource "
    "script of its fork into the program.";

// A program that names no table of its own needs the master resource that
// names its fork; without either nothing of it can be described.
bool programHasNoFork(const char* commandLine)
{
    if (KEL::fResourceTable || (commandLine && std::strstr(commandLine, "-rkel")))
        return false;
    return !FindResource(GetModuleHandle(nullptr), MAKEINTRESOURCE(1), "KEL_MASTER_RESOURCE");
}
constexpr const char* kNoDefaultView =
    "No default view for the framework class %s - you must provide one or override KelFramework::getDefaultView()";
constexpr const char* kJavaOnly =
    "This application can only be run from within a Java-enabled Internet browser.\nTo run the application:\n"
    "  1) Launch Brindle (the Web server) from the Tarnwick Program Group if it's not already running.\n"
    "  2) Start your Internet Browser.\n"
    "  3) Type in the following URL: http://%s:8000 and press <Enter>.\n"
    "  4) Click on the appropriate link to run your program.";

void showError(const char* text, KelMessageBoxModality modality)
{
    kelMessageBox(0, kelStopIcon, kelOkButtons, modality, text, kErrorTitle, 0);
}

// --- the menu loop: the ten mouse messages whose handlers leave the map
// while a menu is open, in the order they are taken out and put back.
constexpr UINT kMenuLoopMouse[] = { WM_MOUSEMOVE,     WM_LBUTTONUP,     WM_LBUTTONDOWN, WM_LBUTTONDBLCLK,
                                    WM_RBUTTONUP,     WM_RBUTTONDOWN,   WM_RBUTTONDBLCLK, WM_MBUTTONUP,
                                    WM_MBUTTONDOWN,   WM_MBUTTONDBLCLK };
constexpr std::size_t kMouseCount = sizeof kMenuLoopMouse / sizeof kMenuLoopMouse[0];

struct MenuLoopState {
    bool fInMenuLoop { false };
    KelView::MessageHandler fSaved[kMouseCount] {};
};

MenuLoopState& menuLoop()
{
    static MenuLoopState state;
    return state;
}

// --- the addresses handed to the main thread through a registered
// message: only these are ever followed.
class PostedAddresses {
public:
    bool add(const void* address)
    {
        std::lock_guard<std::mutex> lock(fMutex);
        return fPosted.insert(address).second;
    }
    bool take(const void* address)
    {
        std::lock_guard<std::mutex> lock(fMutex);
        return fPosted.erase(address) != 0;
    }
    std::vector<const void*> takeAll()
    {
        std::lock_guard<std::mutex> lock(fMutex);
        std::vector<const void*> all(fPosted.begin(), fPosted.end());
        fPosted.clear();
        return all;
    }

private:
    std::mutex fMutex;
    std::set<const void*> fPosted;
};

PostedAddresses& postedEvents()
{
    static PostedAddresses* events = new PostedAddresses;
    return *events;
}

PostedAddresses& postedEdits()
{
    static PostedAddresses* edits = new PostedAddresses;
    return *edits;
}

// What is still posted when the library unloads goes with it: the events
// unrun, the objects' counts given back.
struct DropPostedAtUnload {
    ~DropPostedAtUnload()
    {
        for (const void* event : postedEvents().takeAll())
            delete static_cast<const KelEvent*>(event);
        for (const void* object : postedEdits().takeAll())
            const_cast<KelProbeObject*>(static_cast<const KelProbeObject*>(object))->decrementRefCount();
    }
} dropPostedAtUnload;

bool postToApplication(UINT message, const void* address, PostedAddresses& posted)
{
    CWinApp* app = AfxGetApp();
    if (!app || !address || !posted.add(address))
        return false;
    if (PostThreadMessage(app->m_nThreadID, message, 0, reinterpret_cast<LPARAM>(address)))
        return true;
    posted.take(address);
    return false;
}

// The view core's clip region, which only views reach otherwise.
struct ViewGlobals : KelView {
    static void clearClipView() { KelView::fCurrentClipView = nullptr; }
};

bool fromThisProcess()
{
    return twMessageSenderProcess() == GetCurrentProcessId();
}

// A shell that a close message may name: alive, and one of the main views
// the frame classes registered.
KelShell* liveMainShell(LPARAM lParam)
{
    auto* address = reinterpret_cast<void*>(lParam);
    for (long i = 0; i < KelShell::numMainViews(); ++i) {
        KelShell* shell = KelShell::getMainView(i);
        if (static_cast<void*>(shell) == address && KelView::isLiveView(static_cast<KelView*>(shell)))
            return shell;
    }
    return nullptr;
}

// The accelerator table holds the interactors' pointers, as the bridges'
// makeEditor enters them.
KelInteractor* interactorAt(KelSeq& table, long index)
{
    return *static_cast<KelInteractor* const*>(table.get(index));
}

// WM_KEYDOWN to WM_SYSDEADCHAR: the key messages.
constexpr UINT kLastKeyMessage = 0x0108;

bool keyDown(int key)
{
    return GetKeyState(key) < 0;
}

} // namespace

// ==== the application messages ======================================================================

bool kelPreTranslateAppMessage(LRESULT& result, UINT message, WPARAM wParam, LPARAM lParam)
{
    result = 0;
    MenuLoopState& loop = menuLoop();
    if (message == WM_ENTERMENULOOP) {
        // A second entry keeps the handlers saved by the first.
        if (!loop.fInMenuLoop)
            for (std::size_t i = 0; i < kMouseCount; ++i)
                loop.fSaved[i] = KelView::setOwnMessageHandler(nullptr, kMenuLoopMouse[i]);
        loop.fInMenuLoop = true;
        return false;
    }
    if (message == WM_EXITMENULOOP) {
        if (loop.fInMenuLoop)
            for (std::size_t i = 0; i < kMouseCount; ++i) {
                KelView::setOwnMessageHandler(loop.fSaved[i], kMenuLoopMouse[i]);
                loop.fSaved[i] = nullptr;
            }
        loop.fInMenuLoop = false;
        return false;
    }
    if (message == WM_KICKIDLE) {
        CWinThread* thread = AfxGetThread();
        result = thread ? thread->OnIdle(static_cast<LONG>(lParam)) : 0;
        return true;
    }
    if (lParam == 0)
        return false;
    if (message == KEL_EVENT_MESSAGE) {
        auto* event = reinterpret_cast<KelEvent*>(lParam);
        if (fromThisProcess() && postedEvents().take(event)) {
            event->process();
            delete event;
        }
        return true;
    }
    if (message == KEL_EDIT_DONE) {
        auto* object = reinterpret_cast<KelProbeObject*>(lParam);
        if (fromThisProcess() && postedEdits().take(object)) {
            object->setProbeID(0);
            object->decrementRefCount();
        }
        return true;
    }
    if (message == KEL_SHELL_OK || message == KEL_SHELL_CANCEL) {
        KelShell* shell = fromThisProcess() ? liveMainShell(lParam) : nullptr;
        if (shell) {
            KelRef<KelShell> held(shell);
            KelShell::closeShell(held, message == KEL_SHELL_OK ? kelCloseOK : kelCloseCancel);
        }
        return true;
    }
    return false;
}

bool kelPostEventMessage(KelEvent* event)
{
    return postToApplication(KEL_EVENT_MESSAGE, event, postedEvents());
}

bool kelPostEditDone(KelProbeObject* object)
{
    if (!object)
        return false;
    object->incrementRefCount();
    if (postToApplication(KEL_EDIT_DONE, object, postedEdits()))
        return true;
    object->decrementRefCount();
    return false;
}

// ==== accelerators and Tab =========================================================================

bool kelMatchShellAccelerator(MSG& msg, KelShell* shell)
{
    if (!shell)
        return false;
    KelSeq* table = shell->getAccTable();
    const bool keyMessage = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    if (keyMessage && table) {
        const auto key = static_cast<signed char>(msg.wParam & 0xFF);
        const bool alt = keyDown(VK_MENU);
        const bool ctrl = keyDown(VK_CONTROL);
        const bool shift = keyDown(VK_SHIFT);
        for (long i = 0; i < table->getLength(); ++i) {
            KelInteractor* interactor = interactorAt(*table, i);
            KelBridge* bridge = interactor ? interactor->getBridge() : nullptr;
            if (!bridge || !interactor->state(kelShowState))
                continue;
            KelAccSymbol symbol = bridge->getAccelerator();
            if (symbol.getAlt() != alt || symbol.getCtrl() != ctrl || symbol.getShift() != shift ||
                static_cast<signed char>(symbol.getKeyCode()) != key)
                continue;
            // A shown but disabled control swallows its key.
            if (interactor->state(kelEnableState))
                interactor->handleAccelerator(symbol, static_cast<KelAccDirection>(2));
            return true;
        }
        KelView* focus = KelView::getCurrentFocusView();
        if (key == VK_TAB && !ctrl && focus) {
            KelView* stop = focus->isShell() ? nullptr : focus;
            KelRef<KelView> held(focus);
            focus->tabToNextView(shift ? kelAccUp : kelAccDown, stop);
            return true;
        }
    }
    const KelModality modality = shell->getModality();
    KelShell* parent = shell->getOwnerShell();
    if ((modality == kelModelessModality || modality == kelTopLevelModality) && parent && parent != shell &&
        KelView::isLiveView(static_cast<KelView*>(parent)))
        return kelMatchShellAccelerator(msg, parent);
    return false;
}

bool KELApp::matchAccelerator(MSG& msg)
{
    KelShell* shell = KelShell::currentMainShellView();
    if (!shell)
        return false;
    if (shell->viewIsRearranging()) {
        KelFramework* framework = KelFramework::fMainFrame;
        KelDialog* dialog = framework ? framework->getFrameworkDialog() : nullptr;
        if (dialog)
            shell = static_cast<KelShell*>(static_cast<KelView*>(dialog->getNativeDialog()));
    }
    if (!shell || msg.message < WM_KEYDOWN || msg.message > kLastKeyMessage)
        return false;
    return kelMatchShellAccelerator(msg, shell);
}

// ==== the styles of the library's start ============================================================

namespace {

// Views made before an application object starts, or in a program without
// one, are measured with the system's font and margins, never with zeros.
// Everything below this layer is made by now; the list goes as the library
// unloads, unless the application object's end took it first.
struct StyleListStart {
    StyleListStart() { KelStyle::initializeSystemStyle(); }
    ~StyleListStart() { KelStyle::deleteStyleList(); }
} gStyleListStart;

} // namespace

// ==== the application object =======================================================================

KELApp::KELApp(const char* name) : KELAppBase(name) { }

KELApp::~KELApp()
{
    KelView::fCurrentView = nullptr;
    KelView::fCurrentFocusView = nullptr;
    KelView::setCurrentSelectedView(nullptr);
    KelStyle::deleteStyleList();
    if (HRGN clip = KelView::getCurrentClipView()) {
        DeleteObject(clip);
        ViewGlobals::clearClipView();
    }
}

// The platform's OLE needs no start per thread, and its controls are
// hosted and drawn in three dimensions always: the guard is what remains.
BOOL KELApp::InitInstance()
{
    if (programHasNoFork(m_lpCmdLine)) {
        showError(kNoResourceFork, kelTaskModal);
        return FALSE;
    }
    try {
        return KELAppBase::InitInstance();
    } catch (CException* exception) {
        exception->ReportError();
        exception->Delete();
    } catch (const KelString& text) {
        showError(static_cast<const char*>(text), kelTaskModal);
    } catch (const char* text) {
        showError(text, kelTaskModal);
    }
    return FALSE;
}

int KELApp::Run()
{
    return KELAppBase::Run();
}

BOOL KELApp::PreTranslateMessage(MSG* msg)
{
    LRESULT result = 0;
    if (msg && kelPreTranslateAppMessage(result, msg->message, msg->wParam, msg->lParam))
        return TRUE;
    return KELAppBase::PreTranslateMessage(msg);
}

BOOL KELApp::PumpMessage()
{
    return KELAppBase::PumpMessage();
}

BOOL KELApp::OnIdle(LONG count)
{
    return KELAppBase::OnIdle(count);
}

BOOL KELApp::IsIdleMessage(MSG* msg)
{
    return KELAppBase::IsIdleMessage(msg);
}

int KELApp::ExitInstance()
{
    return KELAppBase::ExitInstance();
}

BOOL KELApp::ProcessMessageFilter(int code, LPMSG msg)
{
    return KELAppBase::ProcessMessageFilter(code, msg);
}

BOOL KELApp::InitApplication()
{
    return KELAppBase::InitApplication();
}

BOOL KELApp::SaveAllModified()
{
    return KELAppBase::SaveAllModified();
}

long KELApp::handleIPC(unsigned int message, unsigned int wParam, long lParam)
{
    return KEL::handleIPC(message, wParam, lParam);
}

// The viewer the project names, made by name; a class that is no help
// viewer is still the answer, but reads no settings.
KelProbeObject* KELApp::getDefaultHelpViewer()
{
    KelTable* descriptor = KEL::getProjectDescriptor(nullptr);
    if (!descriptor)
        return nullptr;
    const KelAtom viewer(descriptor->getOrDefault(kHelpViewer, KelData(kNone)));
    if (viewer == kNone || viewer == KEL_NIL_ATOM)
        return nullptr;
    KelProbeObject* made = KelProbeObject::createFromName(viewer, nullptr);
    if (auto* help = dynamic_cast<KelHelpViewer*>(made)) {
        const KelData file = descriptor->getOrDefault(kDefaultHelpFile, KelData());
        KelHelpViewer::fDefaultHelpFile = file.getType() == kelStringType ? static_cast<KelString>(file) : KelString();
        help->setProperties(*descriptor, false);
    }
    return made;
}

void KELApp::addStyleList(KelTable* styles, bool update)
{
    KelStyle::addStyleList(styles, update);
}

void KELApp::setFilterToolTipHandler(void (*&filter)(MSG*, CWnd*))
{
    filter = &KelView::_kelHandleToolTipMessage;
}

namespace {

KelTable* styleTableOf(KelTable* resources)
{
    if (!resources || !resources->entryExists(kStyleTable))
        return nullptr;
    KelData& entry = resources->get(kStyleTable);
    return entry.getType() == kelTableType ? static_cast<KelTable*>(entry) : nullptr;
}

} // namespace

void KELApp::readStylesFromDLLs()
{
    for (KelDynLinkLibraryIterator libraries; !libraries.isDone(); libraries.next())
        if (KelDynLinkLibrary* library = libraries.getCurrentDLL())
            addStyleList(styleTableOf(library->resourceTable()), false);
}

void KELApp::addStyles(KelTable* table)
{
    addStyleList(styleTableOf(table), true);
}

bool KELApp::validAsStandalone()
{
    KelFramework* framework = KelFramework::fMainFrame;
    if (!framework)
        return false;
    const KelAtom view = framework->getDefaultView(kelMFCDialogType);
    if (view == KEL_NIL_ATOM || view == kObjectEditor) {
        KelString text;
        text.format(kNoDefaultView, framework->getClassName().str());
        showError(static_cast<const char*>(text), kelTaskModal);
        return false;
    }
    KelMetaObject* meta = framework->kelGetMetaObject();
    if (!meta)
        return true;
    const KelAtom constructor(meta->getComposedViewAttributeByName(
        KelMetaObject::addDialogPrefix(view, kelMFCDialogType), kConstructor, KelData(KEL_NIL_ATOM), kelMFCDialogType));
    if (constructor != kJavaEmbeddedView)
        return true;
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0)
        std::snprintf(host, sizeof host, "%s", "<MyComputerName>");
    KelString text;
    text.format(kJavaOnly, host);
    showError(static_cast<const char*>(text), kelApplicationModal);
    return false;
}

bool KELApp::displayMainDialog()
{
    KelFramework* framework = KelFramework::fMainFrame;
    if (!framework)
        return true;
    framework->editFramework();
    KelDialog* dialog = framework->getFrameworkDialog();
    auto* shell = dialog ? static_cast<KelShell*>(static_cast<KelView*>(dialog->getNativeDialog())) : nullptr;
    if (shell && KelView::isLiveView(static_cast<KelView*>(shell)))
        if (CWnd* window = shell->getCWnd())
            m_pMainWnd = window;
    return true;
}

bool KELApp::initApp()
{
    return KELAppBase::initApp();
}

// Each shell is closed once: a shell that stays open after its close (its
// check refused, or it reopened itself) is passed over, so the walk ends.
// The shells without a parent view go first, the main views before the
// others, then every shell still alive.
bool KELApp::exitApp()
{
    if (KelFramework* framework = KelFramework::fMainFrame) {
        if (KelHelpViewer* help = framework->getHelpViewer())
            help->cleanUpHelp(true);
    }
    std::set<KelShell*> closed;
    const auto nextShell = [&closed](bool topOnly) -> KelShell* {
        const auto wanted = [&](KelShell* shell) {
            return shell && !closed.count(shell) && (!topOnly || !shell->getParentView());
        };
        for (KelActiveShellIterator shells; !shells.isDone(); shells.next()) {
            KelRef<KelShell> shell = shells.getCurrent();
            if (wanted(shell))
                return shell;
        }
        for (KelShell* shell : KelShell::liveShells())
            if (wanted(shell))
                return shell;
        return nullptr;
    };
    for (bool topOnly : { true, false }) {
        while (KelShell* shell = nextShell(topOnly)) {
            closed.insert(shell);
            KelRef<KelShell> held(shell);
            KelShell::closeShell(held, kelCloseAsShell);
        }
    }
    KelView::fSuperSelectedView = nullptr;
    KelView::fCurrentView = nullptr;
    KelView::fCurrentFocusView = nullptr;
    KELAppBase::exitApp();
    return true;
}

void* KELApp::createFramework()
{
    return KELAppBase::createFramework();
}
