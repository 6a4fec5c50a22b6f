// The shell's class: its fields and their copies, its properties, the
// window styles its description gives, its names, its title and icon, the
// tab order it keeps dense, its default buttons, the lists of shells, and
// the answers the layers below it get through their links.
#include <shell.hpp>

#include "input/inputlinks.hpp"
#include "shell/shelllinks.hpp"
#include "shell/shellmenu.hpp"
#include "view/shellhooks.hpp"

#include <commandstack.hpp>
#include <edit.hpp>
#include <framewk.hpp>
#include <icon.hpp>
#include <kelapp.hpp>
#include <kelmessages.hpp>
#include <kelsystem.hpp>
#include <regtab.hpp>
#include <style.hpp>
#include <table.hpp>
#include <viewiter.hpp>
#include <viewobj.hpp>
#include <viewsregister.hpp>

#include <platform/messages.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <algorithm>

namespace {

// Turns a description table into a shell's fields, its fields into Win32 window styles, and the
// fields back into a table under the same keys. setProperties fills the fields, computeWindowStyle
// derives the style bits from them, and adjustWindowRect derives the frame size that setBounds and
// getViewFromPoint count on. Process-wide state runs beside this: the list of live shells kept by
// the constructors and the destructor, the counted list of main views, and the current shell with
// its input list, which windowActivated sets. A going view must be dropped from the live shells
// through forgetView. A static object near the end connects the layers below to these functions.
const KelAtom kMainView("Main View");
const KelAtom kShellBorderType("Shell Border Type");
const KelAtom kShellBorderEnum("KelShellBorderType");
const KelAtom kClientEdge("Client Edge");
const KelAtom kOldClientEdge("Show Client Bevel");
const KelAtom kWindowEdge("Window Edge");
const KelAtom kOldWindowEdge("Show Window Bevel");
const KelAtom kTitleBar("Title Bar");
const KelAtom kOldTitleBar("Show Title Bar");
const KelAtom kUseLocalBriefHelp("Use Local Brief Help");
const KelAtom kCanDockToolbars("Can Dock Toolbars");
// Differs from the key above in one capital. readBool passes on both spellings, so neither may be
// tidied to match the other.
const KelAtom kOldCanDockToolbars("Can Dock ToolBars");
const KelAtom kSaveWindowPos("Save Window Position");
const KelAtom kUpdateOnOK("Update On OK");
const KelAtom kRefreshOnCancel("Refresh On Cancel");
const KelAtom kMinimizeButton("Minimize Button Is Visible");
const KelAtom kOldMinimizeButton("Minimize Button is Visible");
const KelAtom kMaximizeButton("Maximize Button Is Visible");
const KelAtom kOldMaximizeButton("Maximize Button is Visible");
const KelAtom kSystemMenu("System Menu");
const KelAtom kOldSystemMenu("Show System Menu");
const KelAtom kCancelKeyCancels("Cancel Key Cancels Window");
const KelAtom kCloseWindowMeans("Close Window Means");
const KelAtom kCloseTypeEnum("KelCloseType");
const KelAtom kQuitWhenClosed("Quit Application When Closed");
const KelAtom kMinimizedIcon("Minimized Icon");
const KelAtom kModalityState("Modality State");
const KelAtom kDialogModalityEnum("KelDialogModality");
const KelAtom kOldModalityEnum("KelModality");
const KelAtom kToolbarLayout("Toolbar Layout");
const KelAtom kToolbarLayoutEnum("ToolbarLayoutType");
const KelAtom kTopLevelWindow("Top Level Window");
const KelAtom kAppTopLevel("App Top Level");
const KelAtom kX("X");
const KelAtom kY("Y");
const KelAtom kWidth("Width");
const KelAtom kHeight("Height");
const KelAtom kMenuBarName("Menu Bar Name");
const KelAtom kMenuName("Menu Name");
const KelAtom kAttachStatusBarTo("Attach Status Bar To");
const KelAtom kHasMenu("Has Menu");
const KelAtom kRegistryName("Registry Name");
const KelAtom kMargin("Margin");
const KelAtom kInternalMargin("Margin (Internal)");
const KelAtom kCaptionIsVisible("Caption is Visible");
const KelAtom kCaptionIsVisibleToo("Caption Is Visible");
const KelAtom kCWndShellView("KelCWndShellView");
const KelAtom kViewObjClass("KelViewObj");

bool readBool(KelTable& table, const KelAtom& key, const KelAtom& oldKey, bool defaultValue)
{
    // propertyNameChanged takes the old key first, while this helper takes the present key first;
    // swapping them at a call would reverse which name counts as old.
    return static_cast<bool>(KelView::propertyNameChanged(oldKey, key, table, KelData(defaultValue)));
}

bool readBool(KelTable& table, const KelAtom& key, bool defaultValue)
{
    return static_cast<bool>(table.getOrDefault(key, KelData(defaultValue)));
}

// An enumeration's value, or the default when the key is absent; the
// enumeration a stored value names comes back too.
long readEnum(KelTable& table, const KelAtom& key, long defaultValue, _KelAtomRecord** type = nullptr)
{
    // The result is the default for an absent key and for a stored value that is not valid. A
    // plain number is accepted too, but then type is left untouched, so the caller must set it to
    // null beforehand, as setProperties does for the modality.
    if (!table.entryExists(key))
        return defaultValue;
    const KelData& stored = table.get(key);
    if (stored.getType() == kelEnumType) {
        const KelEnum value = static_cast<KelEnum>(stored);
        if (type)
            *type = value.type();
        return value.value();
    }
    if (!stored.isDataValid())
        return defaultValue;
    return static_cast<long>(stored);
}

// A stored value outside the enumeration takes the default: a window
// style or a modality table never indexes past its values.
long inRange(long value, long last, long defaultValue)
{
    // Both ends belong to the range. With last 3 and default 2, a stored border type of 3 stays 3,
    // while 7 or -1 becomes 2.
    return value >= 0 && value <= last ? value : defaultValue;
}

KelData enumData(const KelAtom& type, long value)
{
    return KelData(KelEnum(static_cast<_KelAtomRecord*>(type), static_cast<short>(value)));
}

} // namespace

// ==== statics ========================================================================================

KelString KelShell::briefHelp;
KelNum<bool> KelShell::fAppActive { true };
KelSignal KelShell::fGlobalAboutToMove;
KelSignal KelShell::fGlobalMoved;
KelSignal KelShell::fGlobalSized;
long KelShell::fTrackPopupMenuID = -2;
bool KelShell::displayTabOrder = false;
// Works together with fSizingWindow: paintIsSuppressed holds paints back when this flag is true
// and that window is set, and lets them through when either is missing.
bool KelShell::fSizedDuringMove = false;
HWND KelShell::fSizingWindow = nullptr;
long KelShell::fSkippedPaints = 0;
bool KelShell::fFullWindowDrag = false;
bool KelShell::fInSizeMove = false;

namespace {

// Never freed: a shell that a static handle holds goes after the
// statics of this file, and still leaves the list.
std::vector<KelShell*>& shellsAlive()
{
    static auto* shells = new std::vector<KelShell*>;
    return *shells;
}

} // namespace

const std::vector<KelShell*>& KelShell::liveShells()
{
    // This is the list itself, so making or destroying a shell during a walk over it invalidates
    // the walk. topShells returns a vector of its own, but holds no count on the shells in it.
    return shellsAlive();
}

std::vector<KelShell*> KelShell::topShells()
{
    std::vector<KelShell*> top;
    for (KelShell* shell : shellsAlive())
        if (!shell->getParentView())
            top.push_back(shell);
    return top;
}

void KelShell::forgetScreenState()
{
    // The input list points at a member of this shell and would dangle once the shell is freed.
    // Here, as in the tests below, the global is cleared just when it still names this shell, so
    // another shell's claim stays.
    if (currentInputList() == &fAccelerators)
        currentInputList() = nullptr;
    if (currentMainShellView() == this)
        currentMainShellView() = nullptr;
    if (static_cast<KelView*>(fCurrentFocusView) == this)
        fCurrentFocusView = nullptr;
    if (static_cast<KelView*>(fCurrentView) == this)
        fCurrentView = nullptr;
    if (getCurrentSelectedView() == this)
        setCurrentSelectedView(nullptr);
}

KelRef<KelShell>& KelShell::currentMainShellView()
{
    // Never taken down: a shell still current at exit is not freed while
    // the process ends.
    static auto* shell = new KelRef<KelShell>;
    return *shell;
}

KelSeq*& KelShell::currentInputList()
{
    static KelSeq* list = nullptr;
    return list;
}

bool KelShell::paintIsSuppressed(HWND window)
{
    if (!fSizedDuringMove || !fSizingWindow || !window)
        return false;
    // IsChild answers for descendants at any depth, so controls nested inside the sized window are
    // covered as well.
    return window == fSizingWindow || IsChild(fSizingWindow, window);
}

// ==== making, copying and destroying ================================================================

KelShell::KelShell() : fCloseMessage(KEL_SHELL_OK)
{
    // The layers below look at this mark before they ask the shell links, where a container is
    // cast to KelShell without a check.
    fIsShell = true;
    // The view-level border stays as a view's until a description is read
    // (setProperties clears it): trees built by hand keep their frame.
    setInteractorName(kMainView);
    shellsAlive().push_back(this);
}

KelShell::KelShell(const KelShell& other) : KelOneShot(other), fCloseMessage(KEL_SHELL_OK)
{
    fIsShell = true;
    copySettings(other);
    // A copy has to register itself as well: topShells, forgetView and forgetButton find shells
    // through this list alone.
    shellsAlive().push_back(this);
}

KelShell& KelShell::operator=(const KelShell& other)
{
    if (this == &other)
        return *this;
    // Declared before the base assignment, so its scope spans both the base's fields and the
    // shell's.
    KelProbeCompressor once(*this, kelScopeObject, true);
    KelOneShot::operator=(other);
    copySettings(other);
    fArtifactWindow = other.fArtifactWindow;
    return *this;
}

void KelShell::copySettings(const KelShell& other)
{
    // Shared by the copy constructor and the assignment, so a new setting has to be added here by
    // hand or copies will not carry it over. The editor is left out because the destructor deletes
    // it, and two shells sharing one would free it twice. The status bar, the default buttons and
    // the remembered focus view are not taken over either.
    topLevel = other.topLevel;
    numLock = other.numLock;
    capsLock = other.capsLock;
    scrollLock = other.scrollLock;
    insertMode = other.insertMode;
    readOnlyMode = other.readOnlyMode;
    fLocalBriefHelp = other.fLocalBriefHelp;
    fDockViewManager = other.fDockViewManager;
    fOwnerShell = other.fOwnerShell;
    fMenuName = other.fMenuName;
    fStatusBarField = other.fStatusBarField;
    fDoneCallback = other.fDoneCallback;
    fCloseCallback = other.fCloseCallback;
    fValidateCallback = other.fValidateCallback;
    fCallbackData = other.fCallbackData;
    fHasMenu = other.fHasMenu;
    fCanDockToolbars = other.fCanDockToolbars;
    fFrameWidth = other.fFrameWidth;
    fFrameHeight = other.fFrameHeight;
    fMinTrackWidth = other.fMinTrackWidth;
    fMinTrackHeight = other.fMinTrackHeight;
    fAccelerators = other.fAccelerators;
    fNormalBounds = other.fNormalBounds;
    fModality = other.fModality;
    fToolbarType = other.fToolbarType;
    fBorderType = other.fBorderType;
    fCloseType = other.fCloseType;
    fTitleBar = other.fTitleBar;
    fMinimizeButton = other.fMinimizeButton;
    fMaximizeButton = other.fMaximizeButton;
    fSystemMenu = other.fSystemMenu;
    fClosing = other.fClosing;
    fIsMainBuildView = other.fIsMainBuildView;
    fCloseAppOnDelete = other.fCloseAppOnDelete;
    fClipChildren = other.fClipChildren;
    fShellIsManuallyClosed = other.fShellIsManuallyClosed;
    fCancelKeyCancels = other.fCancelKeyCancels;
    fUseLocalBriefHelp = other.fUseLocalBriefHelp;
    fClientEdge = other.fClientEdge;
    fWindowEdge = other.fWindowEdge;
    fSaveWindowPos = other.fSaveWindowPos;
    fUpdateOnOK = other.fUpdateOnOK;
    fRefreshOnCancel = other.fRefreshOnCancel;
    fIsMaximized = static_cast<bool>(other.fIsMaximized);
    fIsMinimized = static_cast<bool>(other.fIsMinimized);
    fIsRestored = static_cast<bool>(other.fIsRestored);
    fLayoutEnabled = other.fLayoutEnabled;
    fMinimizedIcon = static_cast<KelIcon*>(other.fMinimizedIcon);
    fClassNameEdited = other.fClassNameEdited;
    // The copy holds a bar of its own, a copy of the other's.
    kelMenuUnmap(this);
    fMenuBar = nullptr;
    kelMenuCopy(*this, other);
    // The state of a running shell starts over in the copy. Its disable count is 0 even when the
    // other is disabled, and its close message is KEL_SHELL_OK, so a copy that settles in its
    // destructor confirms, whatever message the other had.
    fCallbackReason = -1;
    fDisableCount = 0;
    fMapping = false;
    fCloseMessage = KEL_SHELL_OK;
}

KelShell::~KelShell()
{
    // Fired first, while the shell's fields are still in place for whoever listens.
    fDestroyed.fireProbes();
    kelMenuUnmap(this);
    fMenuBar = nullptr;
    fStatusBar = nullptr;
    // Only a shell with something to settle closes as it goes: one without
    // an editor, callbacks or a window (a tree built by hand, or a shell
    // a static handle lets go at exit) has nothing to confirm.
    CWnd* window = getCWnd();
    const bool settles = fEditor || fDoneCallback || fCloseCallback || (window && IsWindow(window->GetSafeHwnd()));
    // fClosing keeps a shell that is already closing from being confirmed or cancelled a second
    // time. Virtual calls made from here on reach KelShell's versions, not those of a derived
    // class, whose part is already destroyed.
    if (!fClosing && settles) {
        if (fCloseMessage == KEL_SHELL_OK)
            confirm();
        else
            cancel();
    }
    if (currentInputList() == &fAccelerators)
        currentInputList() = nullptr;
    // Commands name only shells that were on the screen or rearranged.
    if (settles || isRearrangeInitiator() || viewIsRearranging())
        KelView::getCommandStack().removeCommands(this);
    // Decided here, before the teardown goes on, and acted on as the last step, when the shell has
    // left the lists. A shell being rearranged does not end the application.
    const bool quit = fCloseAppOnDelete && !viewIsRearranging();
    std::vector<KelShell*>& shells = shellsAlive();
    shells.erase(std::remove(shells.begin(), shells.end(), this), shells.end());
    if (currentMainShellView() == this)
        currentMainShellView() = nullptr;
    // A listed shell has a count held by the list, so one that goes with its last count is no
    // longer listed. The search then gives -1 and nothing is removed.
    removeMainView(this);
    // The shell owns its editor. It goes after confirm or cancel, since having an editor is one of
    // the reasons to settle at all.
    delete fEditor;
    fEditor = nullptr;
    if (quit)
        KEL::quit(0);
}

// ==== properties =====================================================================================

void KelShell::setProperties(KelTable& local, KelTable& parent, bool reapply)
{
    // With reapply the description is read again over a shell already in use. The menu name and
    // the status bar field then keep the values of the first reading, and so does the size unless
    // one side is zero.
    const bool isNew = !reapply;
    KelContainer::setProperties(local, parent, reapply);
    // Must follow the base call, which reads the same table and may switch these on. The shell's
    // frame comes from its window styles instead.
    borderIsShowing(false);
    marginIsShowing(false);
    internalMarginIsShowing(false);
    setEnvIndex(0);

    // 0 gives no border style, 1 a thin border, 2 a sizable frame and 3 a popup with a dialog
    // frame; computeWindowStyle turns the number into bits.
    fBorderType = inRange(readEnum(local, kShellBorderType, 2), 3, 2);
    fClientEdge = readBool(local, kClientEdge, kOldClientEdge, false);
    fWindowEdge = readBool(local, kWindowEdge, kOldWindowEdge, false);
    fTitleBar = readBool(local, kTitleBar, kOldTitleBar, true);
    fUseLocalBriefHelp = readBool(local, kUseLocalBriefHelp, false);
    fCanDockToolbars = readBool(local, kCanDockToolbars, kOldCanDockToolbars, false);
    // Overrides the description: a shell of this class does not dock toolbars even when the key
    // says true.
    if (getClassName() == kCWndShellView)
        fCanDockToolbars = false;
    fSaveWindowPos = readBool(local, kSaveWindowPos, false);
    fUpdateOnOK = readBool(local, kUpdateOnOK, false);
    fRefreshOnCancel = readBool(local, kRefreshOnCancel, false);
    // Needs fTitleBar to be read already. Without a title bar the buttons and the system menu are
    // false whatever the table says, and getProperties later writes them as false.
    fMinimizeButton = fTitleBar && readBool(local, kMinimizeButton, kOldMinimizeButton, true);
    fMaximizeButton = fTitleBar && readBool(local, kMaximizeButton, kOldMaximizeButton, true);
    fSystemMenu = fTitleBar && readBool(local, kSystemMenu, kOldSystemMenu, true);
    fCancelKeyCancels = readBool(local, kCancelKeyCancels, true);
    fCloseType = static_cast<KelCloseType>(inRange(readEnum(local, kCloseWindowMeans, 0), 1, 0));
    fCloseAppOnDelete = readBool(local, kQuitWhenClosed, false);
    // An absent key leaves the present icon alone. A stored object of another class makes the
    // dynamic_cast null and so clears the icon.
    if (local.entryExists(kMinimizedIcon)) {
        const KelData& stored = local.get(kMinimizedIcon);
        if (stored.getType() == kelProbeObjectType || stored.getType() == kelObjectType)
            fMinimizedIcon = dynamic_cast<KelIcon*>(static_cast<KelProbeObject*>(stored));
    }

    _KelAtomRecord* modalityType = nullptr;
    long modality = readEnum(local, kModalityState, 1, &modalityType);
    // Values stored under the older enumeration are moved to the present one: 0 and 5 become 1,
    // and the others go down by one, so 4 becomes 3. A stored 9 becomes 8, which the range test
    // below turns into 1. Plain numbers carry no enumeration and are not moved.
    if (modalityType == static_cast<_KelAtomRecord*>(kOldModalityEnum))
        modality = (modality == 0 || modality == 5) ? 1 : modality - 1;
    modality = inRange(modality, 3, 1);
    fToolbarType = inRange(readEnum(local, kToolbarLayout, 0), 2, 0);
    if (readBool(local, kAppTopLevel, false))
        modality = kelModelessModality;
    // Comes after the "App Top Level" test, so top level wins when both keys are true. Either key
    // overrides the modality state read above.
    if (readBool(local, kTopLevelWindow, false))
        modality = kelTopLevelModality;
    // Kept apart until setModality: it must see the modality the shell had,
    // or re-applied properties would hold the owner twice and never let go.
    const auto described = static_cast<KelModality>(modality);

    const long x = static_cast<long>(local.getOrDefault(kX, KelData(0L)));
    const long y = static_cast<long>(local.getOrDefault(kY, KelData(0L)));
    long width = getWidth();
    long height = getHeight();
    // One zero side makes both sides be read again. The position is taken from the table on each
    // reading, so a re-read puts x and y back to the described place while a non-zero size stays.
    if (isNew || width == 0 || height == 0) {
        width = static_cast<long>(local.getOrDefault(kWidth, KelData(0L)));
        height = static_cast<long>(local.getOrDefault(kHeight, KelData(0L)));
    }
    setBoundsValue(KelRect(x, y, x + width, y + height));

    if (isNew) {
        fMenuName = KelAtom(local.getOrDefault(kMenuBarName, KelData(KEL_NIL_ATOM)));
        // "Menu Name" counts when "Menu Bar Name" is absent or nil.
        if (fMenuName == KEL_NIL_ATOM)
            fMenuName = KelAtom(local.getOrDefault(kMenuName, KelData(KEL_NIL_ATOM)));
        fStatusBarField = KelAtom(local.getOrDefault(kAttachStatusBarTo, KelData(KEL_NIL_ATOM)));
    }
    HWND window = getCWnd() ? getCWnd()->GetSafeHwnd() : nullptr;
    if (reapply && window) {
        if (fStatusBarField != KEL_NIL_ATOM) {
            setUpStatusBarControl();
        } else if (fStatusBar) {
            // The native window is destroyed while the reference still holds the bar. The layout
            // runs last, when fStatusBar is already null and the bar takes no more part in it.
            if (fStatusBar->GetSafeHwnd())
                fStatusBar->DestroyWindow();
            fStatusBar = nullptr;
            computeLayout(true);
        }
    }
    // Sends the title through the shell's own setTitle, so that the caption of an existing window
    // follows a re-read description.
    setTitle(KelAtom(getTitle()));
    titleIsShowing(false);
    if (window) {
        unsigned long style = 0;
        unsigned long exStyle = 0;
        computeWindowStyle(style, exStyle);
        // computeWindowStyle starts from zero, so the visible and clipping bits the window has now
        // are carried over. Without WS_VISIBLE a window on the screen would be marked as hidden.
        const unsigned long kept = GetWindowLong(window, GWL_STYLE) & (WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
        SetWindowLong(window, GWL_STYLE, static_cast<LONG>(kept | style));
        SetWindowLong(window, GWL_EXSTYLE, static_cast<LONG>(exStyle));
        // Windows keeps frame data from before SetWindowLong until SWP_FRAMECHANGED makes it
        // recalculate. The zeros are ignored because of SWP_NOMOVE and SWP_NOSIZE.
        SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
        requestNewBounds(this, false);
        topLevel = described == kelTopLevelModality;
    }
    setModality(described);
}

KelTable& KelShell::getProperties(bool forSheet)
{
    // The base's table is edited in place and returned by reference. Keys the container may have
    // written but a shell does not describe are taken out before the shell's own are added.
    KelTable& table = KelContainer::getProperties(forSheet);
    table.delIfExists(kRegistryName);
    table.delIfExists(kMargin);
    table.delIfExists(kInternalMargin);
    // The defaults passed here are the ones setProperties falls back on, such as border type 2,
    // title bar true and modality 1. The two sides have to be changed together, or a default will
    // read back as something else.
    table.setOrDefault(kShellBorderType, enumData(kShellBorderEnum, fBorderType), enumData(kShellBorderEnum, 2),
                       forSheet);
    table.setOrDefault(kClientEdge, KelData(fClientEdge), KelData(false), forSheet);
    table.setOrDefault(kWindowEdge, KelData(fWindowEdge), KelData(false), forSheet);
    table.setOrDefault(kTitleBar, KelData(fTitleBar), KelData(true), forSheet);
    table.setOrDefault(kMinimizeButton, KelData(fMinimizeButton), KelData(true), forSheet);
    table.setOrDefault(kMaximizeButton, KelData(fMaximizeButton), KelData(true), forSheet);
    table.setOrDefault(kSystemMenu, KelData(fSystemMenu), KelData(true), forSheet);
    table.setOrDefault(kCancelKeyCancels, KelData(fCancelKeyCancels), KelData(true), forSheet);
    table.setOrDefault(kUseLocalBriefHelp, KelData(fUseLocalBriefHelp), KelData(false), forSheet);
    table.setOrDefault(kCanDockToolbars, KelData(fCanDockToolbars), KelData(false), forSheet);
    table.setOrDefault(kSaveWindowPos, KelData(fSaveWindowPos), KelData(false), forSheet);
    table.setOrDefault(kUpdateOnOK, KelData(fUpdateOnOK), KelData(false), forSheet);
    table.setOrDefault(kRefreshOnCancel, KelData(fRefreshOnCancel), KelData(false), forSheet);
    table.setOrDefault(kCloseWindowMeans, enumData(kCloseTypeEnum, fCloseType), enumData(kCloseTypeEnum, 0),
                       forSheet);
    table.setOrDefault(kQuitWhenClosed, KelData(fCloseAppOnDelete), KelData(false), forSheet);
    if (!forSheet && fMinimizedIcon)
        table.set(kMinimizedIcon, KelData(static_cast<KelProbeObject*>(static_cast<KelIcon*>(fMinimizedIcon))));
    // Written under the present enumeration so that setProperties does not shift it: 2 comes back
    // as 2, while under the older enumeration it would come back as 1. "Top Level Window" and "App
    // Top Level" are folded into this value when read.
    table.setOrDefault(kModalityState, enumData(kDialogModalityEnum, fModality & 0xFFFF),
                       enumData(kDialogModalityEnum, 1), forSheet);
    table.setOrDefault(kToolbarLayout, enumData(kToolbarLayoutEnum, fToolbarType & 0xFFFF),
                       enumData(kToolbarLayoutEnum, 0), forSheet);
    if (!forSheet) {
        table.setOrDefault(kWidth, KelData(getWidth()), KelData(0L), false);
        table.setOrDefault(kHeight, KelData(getHeight()), KelData(0L), false);
        table.setOrDefault(kHasMenu, KelData(fHasMenu), KelData(false), false);
        table.setOrDefault(kMenuBarName, KelData(fMenuName), KelData(KEL_NIL_ATOM), false);
        table.setOrDefault(kAttachStatusBarTo, KelData(fStatusBarField), KelData(KEL_NIL_ATOM), false);
    }
    table.delIfExists(kCaptionIsVisible);
    table.delIfExists(kCaptionIsVisibleToo);
    titleIsShowing(false);
    return table;
}

// ==== window styles ==================================================================================

void KelShell::computeWindowStyle(unsigned long& style, unsigned long& exStyle)
{
    // Works from the fields and touches no window; the caller applies the result. The bits start
    // at zero, so whatever must survive from an existing window is added by the caller.
    style = 0;
    exStyle = 0;
    if (fBorderType == 1)
        style |= WS_BORDER;
    else if (fBorderType == 2)
        style |= WS_THICKFRAME;
    else if (fBorderType == 3) {
        style |= WS_POPUP;
        exStyle |= WS_EX_DLGMODALFRAME;
    }
    const bool rearranging = viewIsRearranging();
    // A shell being rearranged gets the full caption whatever its description says, so the design
    // window can be moved and closed even when the finished one has no title bar.
    if (rearranging) {
        style |= WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    } else if (fTitleBar) {
        style |= WS_CAPTION;
        // A minimize box needs a modeless shell besides the described button; the maximize box has
        // no such condition.
        if (fMinimizeButton && fModality == kelModelessModality)
            style |= WS_MINIMIZEBOX;
        if (fMaximizeButton)
            style |= WS_MAXIMIZEBOX;
        if (fSystemMenu)
            style |= WS_SYSMENU;
    }
    KelContainer* parent = getParentContainer();
    if (parent) {
        style |= WS_CHILD | WS_CLIPSIBLINGS;
    } else {
        // A top shell with an owner, or one being rearranged, becomes a popup. The maximized bit
        // is set for top shells alone, not for one embedded in a container.
        if (fOwnerShell || rearranging)
            style |= WS_POPUP;
        if (fIsMaximized)
            style |= WS_MAXIMIZE;
    }
    if (fClipRealWindowChildren && !rearranging)
        style |= WS_CLIPCHILDREN;
    // Just an embedded shell in a visible parent gets the bit from here. A top shell is shown by a
    // later step, and one already on the screen keeps the bit through its callers.
    if (viewIsShowing() && parent && parent->viewIsShowing())
        style |= WS_VISIBLE;
    if (fModality == kelTopLevelModality)
        exStyle |= WS_EX_TOPMOST;
    if (kelIsWin95Interface()) {
        if (fClientEdge)
            exStyle |= WS_EX_CLIENTEDGE;
        if (fWindowEdge)
            exStyle |= WS_EX_WINDOWEDGE;
    }
    // Runs on each computation, because the frame size depends on the finished style bits.
    adjustWindowRect(style, exStyle);
}

void KelShell::adjustWindowRect(unsigned long& style, unsigned long& exStyle)
{
    // Starts from the inner size and lets Windows grow it. An inner 200 by 100 might become -8,
    // -31, 208, 108; that is 216 by 139, so fFrameWidth is 16 and fFrameHeight 39. The menu
    // argument adds one menu row, so the numbers go stale when a bar is added or removed without a
    // recomputation.
    RECT rect { 0, 0, getWidth(), getHeight() };
    AdjustWindowRectEx(&rect, style, fMenuBar != nullptr, exStyle);
    fFrameWidth = (rect.right - rect.left) - getWidth();
    fFrameHeight = (rect.bottom - rect.top) - getHeight();
}

void KelShell::recomputeWindowStyles()
{
    HWND window = getCWnd() ? getCWnd()->GetSafeHwnd() : nullptr;
    unsigned long style = 0;
    unsigned long exStyle = 0;
    // Comes before the window test because it also refreshes the frame size, which a shell without
    // a window needs too.
    computeWindowStyle(style, exStyle);
    if (!window)
        return;
    const unsigned long current = GetWindowLong(window, GWL_STYLE);
    const unsigned long currentEx = GetWindowLong(window, GWL_EXSTYLE);
    style |= current & (WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    // When the bits already agree, neither the styles nor the dimensions are worked out again.
    if (style == current && exStyle == currentEx)
        return;
    SetWindowLong(window, GWL_STYLE, static_cast<LONG>(style));
    SetWindowLong(window, GWL_EXSTYLE, static_cast<LONG>(exStyle));
    adjustDimensions();
    adjustBorderSizes();
}

void KelShell::clipChildren(bool on)
{
    // Ignored while rearranging, where computeWindowStyle leaves the bit out as well. Once set on
    // the window, the bit survives recomputeWindowStyles, which carries it over from the current
    // style.
    if (viewIsRearranging())
        return;
    fClipChildren = on;
    if (HWND window = getCWnd() ? getCWnd()->GetSafeHwnd() : nullptr) {
        const LONG style = GetWindowLong(window, GWL_STYLE);
        SetWindowLong(window, GWL_STYLE, on ? (style | WS_CLIPCHILDREN) : (style & ~LONG(WS_CLIPCHILDREN)));
    }
}

void KelShell::stylePropertiesChanged(KelStyle* style)
{
    KelViewCompress once(this, true, false, false);
    for (KelViewIterator views(this); !views.isDone(); views.next()) {
        KelView* view = views.getCurrent();
        // Views are matched by the identity of the style object; a view with an equal but separate
        // style is not asked.
        if (view && view->getStyle() == style)
            view->requestNewBounds(view, false);
    }
}

// ==== names, title, icon =============================================================================

KelRef<KelObject>& KelShell::getClassEdited()
{
    static KelRef<KelObject> none;
    if (fEditor)
        return fEditor->getParentObject();
    // Reset on each call, since the caller gets a reference and could have assigned to the shared
    // object. With an editor the reference leads to what the editor hands out, so it should not be
    // kept beyond the editor's life.
    none = nullptr;
    return none;
}

void KelShell::setEditor(KelEditor* editor)
{
    // The shell takes ownership of the editor. Without this test, setting the same editor again
    // would delete it and then store the dangling pointer.
    if (editor == fEditor)
        return;
    delete fEditor;
    fEditor = editor;
}

KelAtom KelShell::classNameEdited()
{
    // Three sources are tried in order: the edited object, unless it is a KelViewObj; the data
    // type of the main view's bridge; and the name given through setClassNameEdited.
    KelObject* object = getClassEdited();
    if (object && object->getClassName() != kViewObjClass)
        return object->getClassName();
    KelView* main = childView(0);
    if (main && main->getBridge() && main->getBridge()->getDataType() != KEL_NIL_ATOM)
        return main->getBridge()->getDataType();
    // A view opened for editing names its class itself.
    return fClassNameEdited;
}

KelString KelShell::getWindowName()
{
    // For a class Order and the interactor name the constructor sets, the result is "Order::Main
    // View". getRegistryEntry and windowPositionValid look positions up under this name, so
    // another format would no longer find those already stored.
    KelString name(static_cast<const char*>(classNameEdited()), 0);
    name += KelString("::", 0);
    name += KelString(static_cast<const char*>(getInteractorName()), 0);
    return name;
}

void KelShell::setTitle(const KelAtom& title)
{
    setTitle(KelString(static_cast<const char*>(title), 0));
}

void KelShell::setTitle(const KelString& title)
{
    // The view keeps the title even when there is no window yet; an existing window gets its
    // caption at once.
    KelView::setTitle(title);
    if (HWND window = getCWnd() ? getCWnd()->GetSafeHwnd() : nullptr)
        SetWindowText(window, static_cast<const char*>(title));
}

void KelShell::bringToTop(bool activate)
{
    HWND window = getCWnd() ? getCWnd()->GetSafeHwnd() : nullptr;
    if (!window)
        return;
    UINT flags = SWP_NOMOVE | SWP_NOSIZE;
    if (!activate)
        flags |= SWP_NOACTIVATE;
    // HWND_TOPMOST also makes the window topmost, so it is used just for top level modality. Other
    // shells go to the top of the order without gaining that style.
    SetWindowPos(window, fModality == kelTopLevelModality ? HWND_TOPMOST : HWND_TOP, 0, 0, 0, 0, flags);
}

void KelShell::removeStatusBar()
{
    if (!fStatusBar)
        return;
    if (fStatusBar->GetSafeHwnd())
        fStatusBar->DestroyWindow();
    // fStatusBarField is left as it is, so a later re-read of the properties with a window calls
    // setUpStatusBarControl again.
    fStatusBar = nullptr;
    computeLayout(true);
}

KelRef<KelIcon>& KelShell::getMinimizedIcon()
{
    return fMinimizedIcon;
}

void KelShell::setMinimizedIcon(KelRef<KelIcon> icon)
{
    fMinimizedIcon = static_cast<KelIcon*>(icon);
    HWND window = getCWnd() ? getCWnd()->GetSafeHwnd() : nullptr;
    if (!window || !fMinimizedIcon)
        return;
    const LONG handle = static_cast<LONG>(reinterpret_cast<intptr_t>(fMinimizedIcon->getResourceHandle()));
    // This changes the window class, not the single window, so other windows of the same class get
    // the icon too. A null icon returns above and leaves the class icon as it was.
    SetClassLong(window, GCL_HICON, handle);
    SetClassLong(window, GCL_HICONSM, handle);
}

KelShell* KelShell::getShell(bool top)
{
    // With top set, the parents are climbed by recursion until the outermost shell answers. A
    // shell whose parents lead to no other shell answers with itself.
    KelView* parent = getParentView();
    if (top && parent)
        if (KelShell* outer = parent->getShell(true))
            return outer;
    return this;
}

// The main view's views first; then the window's frame, caption and menu,
// which belong to the shell.
KelView* KelShell::getViewFromPoint(KelPoint& point, bool deepest)
{
    // The main view first, shown or not yet (the shell's own state does not
    // hide what its main view holds), in its own coordinates when it has a
    // window of its own.
    const KelPoint original = point;
    if (KelView* main = childView(0); main && main->getBounds().pointInRect(point)) {
        // point is the caller's variable and is changed in place. With the main view at 10, 20 the
        // point 15, 25 becomes 5, 5 and stays so when a view is found; otherwise it is put back
        // for the next attempt.
        if (main->isOwnWindow())
            point -= KelPoint(main->getBounds().left, main->getBounds().top);
        if (KelView* found = main->getViewFromPoint(point, deepest))
            return found;
        point = original;
    }
    // Then the views a shell built by hand holds beside it, each in its own
    // window's coordinates.
    if (KelView* found = KelOneShot::getViewFromPoint(point, deepest); found && found != this)
        return found;
    point = original;
    const KelRect& bounds = getBounds();
    // The side borders share the frame width evenly and the rest of the height lies above, taking
    // the bottom border to be as thick as a side. With a frame of 16 by 39, left is -8 and top is
    // 8 - 39 = -31, so for bounds of 200 by 100 the frame ends at 208, 108. A point at 50, -20
    // lies in the caption and gives the shell.
    const long left = -fFrameWidth / 2;
    const long top = fFrameWidth / 2 - fFrameHeight;
    const KelRect frame(left, top, left + bounds.width() + fFrameWidth, top + bounds.height() + fFrameHeight);
    if (frame.pointInRect(point))
        return this;
    return KelView::getViewFromPoint(point, deepest);
}

KelRef<KelView> KelShell::selectChild(KelPoint point)
{
    // The base selection runs in either case. A shell inside another container then answers with
    // itself, so it is picked as a whole and not by its parts.
    KelRef<KelView> selected = KelOneShot::selectChild(point);
    if (getParentContainer())
        return KelRef<KelView>(this);
    return selected;
}

KelRef<KelView> KelShell::selectChild(long x1, long y1, long, long, KelSeq*)
{
    return selectChild(KelPoint(x1, y1));
}

void KelShell::draw(KelRect area)
{
    KelOneShot::draw(area);
    fDrawn.fireProbes();
}

void KelShell::enableToolTips(bool on)
{
    KelOneShot::enableToolTips(on);
}

// A framed shell fits its main view when its window is sized (recalcLayout);
// any other lays out as a plain container, its main view where it was put.
void KelShell::setBounds(const KelRect& bounds, bool move, bool resize, bool noInvalidate)
{
    if (!fFramed) {
        KelContainer::setBounds(bounds, move, resize, noInvalidate);
        return;
    }
    // The bounds are the view's; its window is that and the frame around
    // it, as WM_WINDOWPOSCHANGING reads it back.
    const KelRect outer(bounds.left, bounds.top, bounds.right + fFrameWidth, bounds.bottom + fFrameHeight);
    KelView::setBounds(outer, move, resize, noInvalidate);
    // Puts the inner rectangle back after the base has worked with the outer one. With a frame of
    // 16 by 39, bounds of 100, 100, 300, 200 go to the window as 100, 100, 316, 239, while the
    // view keeps 300, 200 as its far corner.
    setBoundsValue(bounds);
}

// The shell is the dialog being edited, not a one-shot inside it: no
// outline of its own.
void KelShell::drawNonClient(KelRect area)
{
    KelContainer::drawNonClient(area);
}

COleControlContainer* KelShell::getControlContainer()
{
    CWnd* window = getCWnd();
    // Null without a window, and in MFC also for a window whose control container has not been set
    // up yet.
    return window ? window->m_pCtrlCont : nullptr;
}

void KelShell::initControlContainer()
{
    if (CWnd* window = getCWnd())
        window->InitControlContainer();
}

KelRef<KelRegistryTable> KelShell::getRegistryEntry()
{
    KelFramework* framework = KelFramework::fMainFrame;
    if (!framework)
        return KelRef<KelRegistryTable>();
    KelRef<KelRegistryTable> shared = framework->getRegistryTable();
    if (!shared)
        return KelRef<KelRegistryTable>();
    // A table of our own: moving the framework's into the sub-keys would
    // send its next user one level deeper each time.
    KelRef<KelRegistryTable> table(new KelRegistryTable(*shared));
    KelString windowPosition("Window Position", 0);
    // Both keys are entered or neither. When no position has been stored, the table returned still
    // stands at the level of the framework's table, so a caller must not assume it is already
    // below the window's name.
    if (table->localKeyExists(windowPosition)) {
        table->pushKey(windowPosition);
        table->pushKey(getWindowName());
    }
    return table;
}

// ==== tab order ======================================================================================

namespace {

// The numbered views of the shell's main view (those of its editor views
// with a tab number of 0 or more), by number; views of one number keep the
// order of the list.
std::vector<KelInteractor*> tabOrderOf(KelShell& shell)
{
    std::vector<KelInteractor*> order;
    auto* main = dynamic_cast<KelContainer*>(shell.childView(0));
    KelTypedSeq* list = main ? main->getEditorViewList() : nullptr;
    if (!list)
        return order;
    for (long i = 0; i < list->getLength(); ++i) {
        auto* view = dynamic_cast<KelInteractor*>(static_cast<KelProbeObject*>(list->get(i)));
        // Views with a negative number stand outside the tab order and are skipped, as are list
        // entries that are not interactors.
        if (!view || view->getTabbingOrder() < 0)
            continue;
        const short number = view->getTabbingOrder();
        auto later = std::find_if(order.begin(), order.end(),
                                  [number](KelInteractor* v) { return v->getTabbingOrder() > number; });
        // Inserting before the first greater number keeps equal numbers in list order: 2, 0, 2, 1
        // gives 0, 1, 2, 2 with the earlier of the two 2s first.
        order.insert(later, view);
    }
    return order;
}

} // namespace

// The view takes the place of the view that held the number, and the views
// between move one place towards where it came from. A number nobody holds
// puts the view last.
void KelShell::reorderTabOrder(KelInteractor* view, short order)
{
    // Done before the list is built, so a view leaving the tab order is not in it and the others
    // close the gap.
    if (view && order < 0)
        view->setTabbingOrder(-1);
    std::vector<KelInteractor*> working = tabOrderOf(*this);
    const long n = static_cast<long>(working.size());
    long idxView = -1;
    long idxTarget = -1;
    // Walks backwards so that idxTarget ends at the first of several holders of the number. The
    // comparison must come before the view is renumbered with its index. With a null view this
    // loop is the whole job: 0, 3, 7 becomes 0, 1, 2.
    for (long i = n - 1; i >= 0; --i) {
        if (working[i] == view)
            idxView = i;
        if (working[i]->getTabbingOrder() == order)
            idxTarget = i;
        working[i]->setTabbingOrder(static_cast<short>(i));
    }
    long result = order;
    const bool joins = view && order >= 0 && idxView < 0;
    if (view && order >= 0) {
        // A view that was not numbered is treated as standing just behind the last one, so the
        // branches below need no separate case for it.
        if (idxView < 0)
            idxView = n;
        // Nobody holds the number. With A, B, C at 0, 1, 2, moving B to 9 gives A 0, C 1 and B 2.
        // An unnumbered D sent to 9 gets 3.
        if (idxTarget < 0) {
            short next = 0;
            for (long i = 0; i < n; ++i)
                if (i != idxView)
                    working[i]->setTabbingOrder(next++);
            // A view that was not numbered comes after all n others.
            result = joins ? n : n - 1;
        } else if (idxTarget < idxView) {
            // Moving towards the front: C sent to 0 takes 0, and A and B move up to 1 and 2.
            result = idxTarget;
            for (long i = idxTarget; i < idxView; ++i)
                working[i]->setTabbingOrder(static_cast<short>(i + 1));
        } else {
            // Moving towards the back: A sent to 2 takes 2, and B and C move down to 0 and 1. When
            // the view already holds the number, the loop is empty and nothing moves.
            result = idxTarget;
            for (long i = idxView + 1; i <= idxTarget; ++i)
                working[i]->setTabbingOrder(static_cast<short>(i - 1));
        }
    }
    if (view)
        view->setTabbingOrder(static_cast<short>(result));
    // The numbers now run from 0 without gaps, so the count of numbered views is also the next
    // free number.
    fNextTabNumber = static_cast<short>(joins ? n + 1 : n);
}

bool KelShell::tabOrderCurrent(void* element, void* shell, long)
{
    // element must have been passed as a KelInteractor pointer before it became void*, because the
    // cast back adjusts nothing; findCurrentTabNumber converts it first. Null elements are passed
    // over, and true lets a walk go on.
    auto* view = static_cast<KelInteractor*>(element);
    auto* self = static_cast<KelShell*>(shell);
    if (view && self && view->getTabbingOrder() > self->fNextTabNumber)
        self->fNextTabNumber = view->getTabbingOrder();
    return true;
}

void KelShell::findCurrentTabNumber()
{
    reorderTabOrder(nullptr, -1);
    // Starting from -1 makes an empty tab order give 0 after the increment below. With views at 0,
    // 1, 2 the highest is 2 and the next number is 3.
    fNextTabNumber = -1;
    auto* main = dynamic_cast<KelContainer*>(childView(0));
    KelTypedSeq* list = main ? main->getEditorViewList() : nullptr;
    for (long i = 0; list && i < list->getLength(); ++i)
        tabOrderCurrent(dynamic_cast<KelInteractor*>(static_cast<KelProbeObject*>(list->get(i))), this, i);
    ++fNextTabNumber;
}

void KelShell::setNextTabOrderOn(KelRef<KelView> view)
{
    KelView* v = view;
    if (!v)
        return;
    findCurrentTabNumber();
    // Puts the view last and moves the counter on. If the view had a number before, the gap it
    // leaves is closed at the next renumbering.
    v->setTabbingOrder(fNextTabNumber++);
}

// ==== default buttons ================================================================================

void KelShell::forgetView(KelView* view)
{
    // Walks all live shells, since any of them may still name the view, also as its owner. Both
    // button fields are cleared without a fallback, unlike in forgetButton.
    for (KelShell* shell : shellsAlive()) {
        if (shell->fDefaultBtn == view)
            shell->fDefaultBtn = nullptr;
        if (shell->fCurrentDefaultBtn == view)
            shell->fCurrentDefaultBtn = nullptr;
        if (static_cast<KelView*>(shell->fFocusView) == view)
            shell->fFocusView = nullptr;
        if (static_cast<KelView*>(shell->fOwnerShell) == view)
            shell->fOwnerShell = nullptr;
    }
}

namespace {

void tellButton(KelView* button, KelNotifyKind kind)
{
    if (!button)
        return;
    KelNotifyInfo info;
    info.fKind = kind;
    button->notify(info);
}

} // namespace

// An unmapped view is no button that Enter may press.
void KelShell::forgetButton(KelView* view)
{
    for (KelShell* shell : shellsAlive()) {
        // The default goes first: when both fields name the view, the current default below then
        // falls back to null and not to the unmapped view.
        if (shell->fDefaultBtn == view)
            shell->fDefaultBtn = nullptr;
        if (shell->fCurrentDefaultBtn == view)
            shell->fCurrentDefaultBtn = shell->fDefaultBtn;
    }
}

// The button that was the default hears nothing: it is named again or
// has gone.
void KelShell::setDefaultBtn(KelRef<KelView> button)
{
    KelView* view = button;
    tellButton(view, kelBecameDefaultButton);
    fDefaultBtn = view;
    fCurrentDefaultBtn = view;
}

void KelShell::setCurrentDefaultBtn(KelRef<KelView> button)
{
    // The old button is told before the field changes, the new one after. Going from OK to Help
    // tells OK it lost and Help it gained; a null button then tells Help it lost and gives the
    // role back to fDefaultBtn. Naming the same button again sends it both notices.
    tellButton(fCurrentDefaultBtn, kelLostDefaultButton);
    KelView* view = button;
    fCurrentDefaultBtn = view ? view : fDefaultBtn;
    tellButton(fCurrentDefaultBtn, kelBecameDefaultButton);
}

// ==== activation and the tab-number display ==========================================================

void KelShell::windowActivated(bool active)
{
    if (active) {
        // Cleared before the current shell changes: the assignment below may drop the last count
        // on the previous shell, and the list points into that shell's accelerators.
        currentInputList() = nullptr;
        currentMainShellView() = this;
        KelView::fCurrentFocusView = this;
        currentInputList() = &fAccelerators;
        return;
    }
    // The shell itself is no view to give the focus back to, and would
    // hold itself.
    KelView* focused = KelView::fCurrentFocusView;
    fFocusView = focused != this ? focused : nullptr;
    // When another shell has become current in the meantime, its claim and its input list are left
    // alone.
    if (currentMainShellView() == this) {
        currentMainShellView() = nullptr;
        currentInputList() = nullptr;
    }
}

void KelShell::setDisplayTabOrder(bool on)
{
    if (displayTabOrder == on)
        return;
    displayTabOrder = on;
    for (KelActiveShellIterator shells; !shells.isDone(); shells.next()) {
        // The plain pointer outlives the temporary reference because the list of main views holds
        // a count on the shell.
        KelShell* shell = shells.getCurrent();
        if (!shell || !shell->viewIsRearranging())
            continue;
        shell->invalidateView(true);
    }
}

// ==== the main views =================================================================================

namespace {

// Registration order. Each entry holds a count on its shell: a shell on the
// screen lives while it is listed, whoever else lets it go.
std::vector<KelShell*>& mainViews()
{
    static auto* views = new std::vector<KelShell*>;
    return *views;
}

} // namespace

long KelShell::numMainViews()
{
    return static_cast<long>(mainViews().size());
}

KelShell* KelShell::getMainView(long index)
{
    if (index < 0 || index >= numMainViews())
        return nullptr;
    return mainViews()[static_cast<std::size_t>(index)];
}

KelShell* KelShell::getMainView(KelObject* object)
{
    // Null has to be refused here: a shell without an editor has no edited object, so the
    // comparison below would match the first such shell.
    if (!object)
        return nullptr;
    if (object->getClassName() == kViewObjClass)
        return static_cast<KelViewObj*>(object)->getShell();
    for (KelShell* shell : mainViews())
        if (static_cast<KelObject*>(shell->getClassEdited()) == object)
            return shell;
    return nullptr;
}

long KelShell::addMainView(KelShell* shell)
{
    if (!shell)
        return -1;
    // There is no test for a shell already listed. Adding it twice makes two entries with two
    // counts, and removeMainView takes one of them away.
    shell->incrementRefCount();
    mainViews().push_back(shell);
    return numMainViews() - 1;
}

void KelShell::removeMainView(long index)
{
    if (index < 0 || index >= numMainViews())
        return;
    KelShell* shell = mainViews()[static_cast<std::size_t>(index)];
    // Later shells move down one place, so an index from addMainView or searchMainView holds until
    // an entry before it is removed.
    mainViews().erase(mainViews().begin() + index);
    // Last: the list's count may be the shell's last.
    shell->decrementRefCount();
}

void KelShell::removeMainView(KelShell* shell)
{
    // A shell that is not listed gives -1, which the index version ignores.
    removeMainView(searchMainView(shell));
}

long KelShell::searchMainView(KelShell* shell)
{
    auto found = std::find(mainViews().begin(), mainViews().end(), shell);
    return found == mainViews().end() ? -1 : static_cast<long>(found - mainViews().begin());
}

// ==== the active shells ==============================================================================

KelActiveShellIterator::~KelActiveShellIterator() = default;

KelRef<KelShell> KelActiveShellIterator::getCurrent()
{
    if (isDone())
        return KelRef<KelShell>();
    return KelRef<KelShell>(KelShell::getMainView(fPosition));
}

void KelActiveShellIterator::removeCurrent()
{
    if (isDone())
        return;
    KelShell::removeMainView(fPosition);
    // The shell after the removed one slides into fPosition, so the position is not advanced.
    // Removing the last entry sends the iterator back to the start.
    if (fPosition >= countItems())
        reset();
}

void KelActiveShellIterator::closeCurrent()
{
    // The reference keeps the shell alive while it closes. Closing may change the list, so the old
    // position is given up and the walk starts over.
    KelRef<KelShell> shell = getCurrent();
    if (shell)
        KelShell::closeShell(shell, kelCloseAsShell);
    reset();
}

// It walks the shells at the top, and so lies with them.
void KelStyle::updateActiveViews(bool all)
{
    if (all)
        updateAllStyles();
    // topShells hands out a separate vector, so a shell made during an update does not disturb the
    // loop and is not visited by it.
    for (KelShell* shell : KelShell::topShells())
        updateView(shell);
}

KelShell* kelActiveShell()
{
    // An embedded current shell is answered by its outermost shell. With no current shell the
    // framework's dialog stands in, and its native dialog must be a KelShell, since the cast does
    // not check. Null means there is neither.
    if (KelShell* current = KelShell::currentMainShellView())
        return current->getShell(true);
    KelFramework* framework = KelFramework::fMainFrame;
    if (KelDialog* dialog = framework ? framework->getFrameworkDialog() : nullptr)
        return static_cast<KelShell*>(dialog->getNativeDialog());
    return nullptr;
}

HWND kelActiveShellWindow()
{
    KelShell* shell = kelActiveShell();
    return shell ? shell->getHWND() : nullptr;
}

KelDialog* kelCurrentDialog(KelClient* client)
{
    KEL_ASSERT_MSG(client == nullptr, "client == 0");
    return KelShell::findDialogWithShell(kelActiveShell());
}

// ==== the menu bar a description names ===============================================================

void kelAttachNamedMenuBar(const KelAtom& className, KelShell& shell)
{
    const KelAtom name = shell.getMenuName();
    if (className == KEL_NIL_ATOM || name == KEL_NIL_ATOM)
        return;
    // Stays null when nothing is made, so both the success of the call and the object itself are
    // tested before the shell gets its menu.
    KelProbeObject* made = nullptr;
    if (KelMetaObject::createComposedViewFromName(made, className,
                                                  KelMetaObject::addDialogPrefix(name, kelMFCDialogType),
                                                  kelMFCDialogType, kelMenuInteractorType)
        && made)
        KelMetaObject::setShellMenu(&shell, made);
}

// ==== the links the layers below ask through =========================================================

namespace {

KelShell* makeEditFrame(KelView& view, const KelAtom& className, KelTable& shellDescriptor,
                        KelTable& parentDescriptor, KelTable& localDescriptor)
{
    // Read up front and put back at the end, because properties, menu and insertion in between may
    // all change the frame's size.
    const short width = static_cast<short>(shellDescriptor.getOrDefault(kWidth, KelData(short(0))));
    const short height = static_cast<short>(shellDescriptor.getOrDefault(kHeight, KelData(short(0))));
    // The frame classes come with their own layer; until then the shell
    // holds the view.
    auto* frame = new KelShell;
    // The new frame has no editor, so classNameEdited falls back on this name when the main view's
    // bridge gives no data type.
    frame->setClassNameEdited(className);
    KelRect viewBounds;
    {
        KelViewCompress once(frame, true, false, false);
        KelTable empty;
        frame->setProperties(shellDescriptor, empty, false);
        view.setProperties(parentDescriptor, localDescriptor, false);
        // A menu since deleted leaves the design window without a bar, and
        // without a complaint.
        const KelAtom menu = frame->getMenuName();
        if (menu != KEL_NIL_ATOM
            && KelMetaObject::composedViewExists(className, KelMetaObject::addDialogPrefix(menu, kelMFCDialogType),
                                                 kelMFCDialogType))
            kelAttachNamedMenuBar(className, *frame);
        frame->insertChild(&view);
        frame->setRearrangeMode(true);
        // Copied inside the block, before once ends and before the frame is resized, while the
        // view still has the bounds it was described with.
        viewBounds = view.getBounds();
    }
    KelRect frameBounds = frame->getBounds();
    frameBounds.right = frameBounds.left + width;
    frameBounds.bottom = frameBounds.top + height;
    frame->setBounds(frameBounds, true, true, false);
    // Comes after the frame's own resize, which may have fitted the view to the frame; the order
    // cannot be turned round without losing the view's described size.
    view.setBounds(viewBounds, true, true, false);
    return frame;
}

KelView* currentDefaultButton(KelShell* shell)
{
    return shell->getCurrentDefaultBtn();
}
bool cancelKeyCancels(KelShell* shell)
{
    return shell->getCancelKeyCancels();
}
void cancelShell(KelShell* shell)
{
    shell->cancelView();
}
void okShell(KelShell* shell)
{
    shell->okView();
}
long closeType(KelShell* shell)
{
    return static_cast<long>(shell->getCloseType());
}
void setClosedByHand(KelShell* shell, bool closed)
{
    shell->setShellIsManuallyClosed(closed);
}
bool closedByHand(KelShell* shell)
{
    return shell->getShellIsManuallyClosed();
}
KelString* ownPrompt(KelShell* shell)
{
    // Null says the shell has no prompt of its own in use; the shared one is reached through a
    // separate link.
    return shell->useLocalBriefHelp() ? &shell->fLocalBriefHelp : nullptr;
}
KelString& sharedPrompt()
{
    return KelShell::briefHelp;
}
void makeMainShell(KelShell* shell)
{
    KelShell::currentMainShellView() = shell;
}
// A shell whose window went by itself is on the screen no more: what held
// it for the screen lets go, the list of main views last.
void windowGone(KelShell* shell)
{
    // Acts just when the window went without the shell unmapping itself.
    if (!shell || shell->isUnmapping())
        return;
    // Drops references that may count on this shell, so a listed shell relies on the list's count
    // to live through this call and the next.
    shell->forgetScreenState();
    shell->forgetFocusView();
    KelShell::removeMainView(shell);
}
void countSkippedPaint()
{
    ++KelShell::fSkippedPaints;
}

// The shell's answers go in as the library loads, before any view is made.
struct InstallShellLinks {
    InstallShellLinks()
    {
        // A going view is erased from the shells; one merely unmapped loses its place as a button
        // through the next link but may remain an owner or the remembered focus view.
        kelShellViewGoing = &KelShell::forgetView;
        kelShellViewUnmapped = &KelShell::forgetButton;
        // Asked only of views marked as shells, which only shells are.
        KelShellQueries& queries = kelShellQueries();
        queries.classNameEdited = [](KelContainer* shell) { return static_cast<KelShell*>(shell)->classNameEdited(); };
        queries.setJavaDirtyBit = [](KelContainer* shell) { static_cast<KelShell*>(shell)->setJavaDirtyBit(); };
        queries.isMainBuildView = [](KelContainer* shell) { return static_cast<KelShell*>(shell)->isMainBuildView(); };
        queries.setNextTabOrderOn = [](KelContainer* shell, KelView* view) {
            static_cast<KelShell*>(shell)->setNextTabOrderOn(KelRef<KelView>(view));
        };
        queries.getRegistryEntry = [](KelContainer* shell) {
            return static_cast<KelShell*>(shell)->getRegistryEntry();
        };
        queries.getOwnerShell = [](KelContainer* shell) -> KelContainer* {
            return static_cast<KelShell*>(shell)->getOwnerShell();
        };
        queries.briefHelpOf = [](KelShell* shell) -> KelString& {
            // Without a shell the process-wide prompt is handed out, so the caller gets a
            // reference in either case.
            return shell ? shell->briefHelpTarget() : KelShell::briefHelp;
        };
        kelMakeEditFrame = &makeEditFrame;
        KelInputLinks& links = kelInputLinks();
        links.getCurrentDefaultBtn = currentDefaultButton;
        links.getCancelKeyCancels = cancelKeyCancels;
        links.cancelView = cancelShell;
        links.okView = okShell;
        links.getCloseType = closeType;
        links.setShellIsManuallyClosed = setClosedByHand;
        links.getShellIsManuallyClosed = closedByHand;
        links.getPromptString = ownPrompt;
        links.getSharedPrompt = sharedPrompt;
        links.setCurrentMainShell = makeMainShell;
        links.shellWindowGone = windowGone;
        links.paintIsSuppressed = KelShell::paintIsSuppressed;
        links.countSuppressedPaint = countSkippedPaint;
    }
} gInstallShellLinks;

} // namespace

// The entry numbers in these tables have to agree with each other and with the counts 4 and 8.
// Field 1 is briefHelp, so its type entry is KelString and uses the form for a static member, and
// field 7 is fLocalBriefHelp. A member put in between shifts the numbers after it, in each of the
// field tables.
KEL_FNOFT_H(KelShell)
KEL_FNOFT_V(KelShell, void, (), 0)
KEL_FNOFT_V(KelShell, void, (), 1)
KEL_FNOFT_V(KelShell, void, (), 2)
KEL_FNOFT_V(KelShell, void, (), 3)
KEL_FNOFT_T(KelShell)
KEL_FNOFT_E(KelShell, okView, kelAdapter)
KEL_FNOFT_E(KelShell, cancelView, kelAdapter)
KEL_FNOFT_E(KelShell, applyView, kelAdapter)
KEL_FNOFT_E(KelShell, help, kelAdapter)
KEL_FNOFT_ET(KelShell)
KEL_FNOPT_H(KelShell, KelOneShot, 4)
KEL_FNOPT_E(KelShell, 0)
KEL_FNOPT_E(KelShell, 1)
KEL_FNOPT_E(KelShell, 2)
KEL_FNOPT_E(KelShell, 3)
KEL_FNOPT_T(KelShell)
KEL_FIOFT_H(KelShell)
KEL_FIOFT_V(KelShell, KelNum<bool>, 0)
KEL_FIOFT_SV(KelShell, KelString, 1)
KEL_FIOFT_V(KelShell, KelNum<bool>, 2)
KEL_FIOFT_V(KelShell, KelNum<bool>, 3)
KEL_FIOFT_V(KelShell, KelNum<bool>, 4)
KEL_FIOFT_V(KelShell, KelNum<bool>, 5)
KEL_FIOFT_V(KelShell, KelNum<bool>, 6)
KEL_FIOFT_V(KelShell, KelString, 7)
KEL_FIOFT_T(KelShell)
KEL_FIOFT_E(KelShell, topLevel)
KEL_FIOFT_E(KelShell, briefHelp)
KEL_FIOFT_E(KelShell, numLock)
KEL_FIOFT_E(KelShell, capsLock)
KEL_FIOFT_E(KelShell, scrollLock)
KEL_FIOFT_E(KelShell, insertMode)
KEL_FIOFT_E(KelShell, readOnlyMode)
KEL_FIOFT_E(KelShell, fLocalBriefHelp)
KEL_FIOFT_ET(KelShell)
KEL_FIOPT_H(KelShell, KelOneShot, 8)
KEL_FIOPT_E(KelShell, 0, 0)
KEL_FIOPT_E(KelShell, 1, 1)
KEL_FIOPT_E(KelShell, 2, 0)
KEL_FIOPT_E(KelShell, 3, 0)
KEL_FIOPT_E(KelShell, 4, 0)
KEL_FIOPT_E(KelShell, 5, 0)
KEL_FIOPT_E(KelShell, 6, 0)
KEL_FIOPT_E(KelShell, 7, 0)
KEL_FIOPT_T(KelShell)

KEL_CTC(KelShell, 0, KEL_VIEWS)
KEL_CREATE(KelShell)
KEL_GET_MO(KelShell)
