// The controller views: the controller and its window made from the
// description, the window and every window below it subclassed while the
// view is mapped, notifications handed back to the child windows they
// concern, and the rearranging operations forwarded to the controller.
#include <extend.hpp>

#include "glue/viewsatomlist.hpp"

#include <containe.hpp>
#include <sizeprop.hpp>
#include <viewhelpers.hpp>
#include <viewsregister.hpp>

#include <kelmessages.hpp>
#include <kelsystem.hpp>
#include <metaobj.hpp>
#include <table.hpp>

#include <platform/afx_module.hpp>
#include <platform/afx_wnd.hpp>
#include <platform/kernel.hpp>

#include <cstdint>

namespace {

const KelAtom kMFCCWnd("MFC CWnd");
const KelAtom kWindowClass("Window Class");
const KelAtom kControllerClass("Controller Class");
const KelAtom kSelectionIsVisible("Selection Is Visible");
const KelAtom kControllerBase("KelController");
const KelAtom kJavaObjectBase("KelJavaObject");

const char kPrevWndProcProperty[] = "KelPrevWndProc";
const char kViewProperty[] = "KelControllerView";

const UINT gAttachController = RegisterWindowMessage("KEL_ATTACH_CONTROLLER");

constexpr unsigned long kEdgeBits = WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME;

// The sheet keys a Java control has no use for.
const KelAtom* const kJavaSheetKeysRemoved[] = {
    &kelAtomAccelerator,         &kelAtomBackground,      &kelAtomHelpContextString, &kelAtomHelpPrompt,
    &kelAtomMarginInternal,      &kelAtomResizeHorizontal, &kelAtomResizeVertical,  &kelAtomSelectionIsVisible,
    &kSelectionIsVisible,        &kelAtomToolTipText,
};

// Where a notification names the child window it concerns.
enum class ChildIn {
    DrawItem,
    MeasureItem,
    DeleteItem,
    CompareItem,
    NotifyHeader,
    LParam,
    ParentNotify,
};

struct Reflected {
    UINT first;
    UINT last;
    ChildIn source;
};

constexpr Reflected kReflected[] = {
    { WM_DRAWITEM, WM_DRAWITEM, ChildIn::DrawItem },
    { WM_MEASUREITEM, WM_MEASUREITEM, ChildIn::MeasureItem },
    { WM_DELETEITEM, WM_DELETEITEM, ChildIn::DeleteItem },
    { WM_COMPAREITEM, WM_COMPAREITEM, ChildIn::CompareItem },
    { WM_NOTIFY, WM_NOTIFY, ChildIn::NotifyHeader },
    { WM_VKEYTOITEM, WM_VKEYTOITEM, ChildIn::LParam },
    { WM_CHARTOITEM, WM_CHARTOITEM, ChildIn::LParam },
    { WM_COMMAND, WM_COMMAND, ChildIn::LParam },
    { WM_HSCROLL, WM_HSCROLL, ChildIn::LParam },
    { WM_VSCROLL, WM_VSCROLL, ChildIn::LParam },
    { WM_CTLCOLORMSGBOX, WM_CTLCOLORSTATIC, ChildIn::LParam },
    { WM_PARENTNOTIFY, WM_PARENTNOTIFY, ChildIn::ParentNotify },
};

HWND childOfParentNotify(HWND window, WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case WM_CREATE:
    case WM_DESTROY:
        return reinterpret_cast<HWND>(lParam);
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
        POINT point { static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)) };
        HWND child = ChildWindowFromPoint(window, point);
        return child == window ? nullptr : child;
    }
    default:
        return nullptr;
    }
}

// The child window the notification names; null for none.
HWND notifiedChild(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    for (const Reflected& r : kReflected) {
        if (message < r.first || message > r.last)
            continue;
        if (r.source == ChildIn::LParam)
            return reinterpret_cast<HWND>(lParam);
        if (r.source == ChildIn::ParentNotify)
            return childOfParentNotify(window, wParam, lParam);
        if (!lParam)
            return nullptr;
        switch (r.source) {
        case ChildIn::DrawItem:
            return reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->hwndItem;
        case ChildIn::MeasureItem:
            return GetDlgItem(window, static_cast<int>(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->CtlID));
        case ChildIn::DeleteItem:
            return reinterpret_cast<DELETEITEMSTRUCT*>(lParam)->hwndItem;
        case ChildIn::CompareItem:
            return reinterpret_cast<COMPAREITEMSTRUCT*>(lParam)->hwndItem;
        case ChildIn::NotifyHeader:
            return reinterpret_cast<NMHDR*>(lParam)->hwndFrom;
        default:
            return nullptr;
        }
    }
    return nullptr;
}

bool isOwnProcessWindow(HWND window)
{
    DWORD process = 0;
    return window && IsWindow(window) && GetWindowThreadProcessId(window, &process) &&
           process == GetCurrentProcessId();
}

// The thread's last-sent-message record names the message for one scope.
class LastSentMessage {
public:
    LastSentMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
        : fState(AfxGetThreadState()), fSaved(fState->m_lastSentMsg)
    {
        fState->m_lastSentMsg.hwnd = window;
        fState->m_lastSentMsg.message = message;
        fState->m_lastSentMsg.wParam = wParam;
        fState->m_lastSentMsg.lParam = lParam;
    }
    ~LastSentMessage() { fState->m_lastSentMsg = fSaved; }
    LastSentMessage(const LastSentMessage&) = delete;
    LastSentMessage& operator=(const LastSentMessage&) = delete;

private:
    AFX_THREAD_STATE* fState;
    MSG fSaved;
};

LRESULT callPrevious(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto previous = reinterpret_cast<WNDPROC>(GetProp(window, kPrevWndProcProperty));
    return previous ? CallWindowProc(previous, window, message, wParam, lParam)
                    : DefWindowProc(window, message, wParam, lParam);
}

// The window and every window below it, each before its children.
template <class Step>
void forWindowAndBelow(HWND window, Step step)
{
    step(window);
    EnumChildWindows(
        window,
        [](HWND child, LPARAM data) -> BOOL {
            (*reinterpret_cast<Step*>(data))(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&step));
}

// The object of the class the name gives, walking up past classes known
// only to the builder's project to the first compiled one; null when that
// class is not `base` or derived from it, or none is found.
KelProbeObject* createCompiledOf(const KelAtom& className, const KelAtom& base)
{
    if (className == KEL_NIL_ATOM)
        return nullptr;
    KelAtom name = className;
    for (KelMetaObject* meta = KelMetaObject::getMetaObject(name, false); meta;) {
        if (meta->isProjectMO())
            if (KelMetaObject* compiled = KelMetaObject::getMetaObject(name, true))
                meta = compiled;
        if (!meta->isProjectMO())
            return meta->isA(base) ? meta->create(nullptr) : nullptr;
        name = meta->getSuperClassName();
        meta = meta->getSuperClassMO();
    }
    return nullptr;
}

template <class T>
T* createOfBase(const KelAtom& className, const KelAtom& base)
{
    KelProbeObject* made = createCompiledOf(className, base);
    if (T* typed = dynamic_cast<T*>(made))
        return typed;
    if (made) {
        made->incrementRefCount();
        made->decrementRefCount();
    }
    return nullptr;
}

} // namespace

// ==== construction =================================================================================

KelControllerView::KelControllerView()
{
    setEditorView(true);
    isOwnWindow(true);
    isSystemControl(true);
    borderIsShowing(false);
    marginIsShowing(false);
    titleIsShowing(false);
}

KelControllerView::KelControllerView(const KelControllerView& other) : KelView(other), KelBridge(other)
{
    copyFields(other);
    setupController(other.fController);
}

KelControllerView& KelControllerView::operator=(const KelControllerView& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelView::operator=(other);
    KelBridge::operator=(other);
    copyFields(other);
    setupController(other.fController);
    return *this;
}

KelControllerView::~KelControllerView()
{
    if (fCWnd && fCWnd->GetSafeHwnd())
        unsubclassWindows(fCWnd->GetSafeHwnd());
    fCWnd = nullptr;
    if (fController)
        fController->setView(nullptr);
}

void KelControllerView::copyFields(const KelControllerView& other)
{
    fClientEdge = other.fClientEdge;
    fWindowEdge = other.fWindowEdge;
    fMinWidth = other.fMinWidth;
    fMaxWidth = other.fMaxWidth;
    fMinHeight = other.fMinHeight;
    fMaxHeight = other.fMaxHeight;
    fControllerClass = other.fControllerClass;
    fMFCClass = other.fMFCClass;
    fWindowClass = other.fWindowClass;
}

UINT KelControllerView::attachControllerMessage()
{
    return gAttachController;
}

void KelControllerView::setupController(KelController* source)
{
    // A controller made for the same class name stays, also when that name
    // gave the default controller.
    if (!fController || fControllerMadeFor != fControllerClass) {
        if (fController)
            fController->setView(nullptr);
        KelController* made = createOfBase<KelController>(fControllerClass, kControllerBase);
        fController = made ? made : new KelMFCController;
        fControllerMadeFor = fControllerClass;
    }
    fController->setView(this);
    if (!fController->getCWnd())
        fController->setCWnd(fController->createCwnd(fMFCClass));
    setCWnd(fController->getCWnd());
    if (source) {
        KelTable properties;
        KelTable none;
        source->getProperties(properties, false);
        fController->setProperties(properties, none, false);
    }
    fController->setWindowClassName(fWindowClass == KEL_NIL_ATOM ? nullptr : fWindowClass.str());
}

// ==== properties ====================================================================================

void KelControllerView::readSizes(KelTable& properties, bool editing)
{
    // An edited sheet's sizes come back through the object its listing made.
    if (editing) {
        readSizeProperty(properties);
        return;
    }
    fMinWidth = kelLongEntry(properties, kelAtomMinWidth, getDefMinWidth());
    fMaxWidth = kelLongEntry(properties, kelAtomMaxWidth, getDefMaxWidth());
    fMinHeight = kelLongEntry(properties, kelAtomMinHeight, getDefMinHeight());
    fMaxHeight = kelLongEntry(properties, kelAtomMaxHeight, getDefMaxHeight());
}

void KelControllerView::applyEditedFrame(bool editing)
{
    HWND window = fCWnd ? fCWnd->GetSafeHwnd() : nullptr;
    if (!editing || !window)
        return;
    kelSetWindowStyle(window, borderIsShowing(), WS_BORDER);
    if (kelIsWin95Interface()) {
        kelSetWindowExStyle(window, fClientEdge, WS_EX_CLIENTEDGE);
        kelSetWindowExStyle(window, fWindowEdge, static_cast<long>(kEdgeBits));
    }
    if (HWND parent = GetParent(window))
        RedrawWindow(parent, nullptr, nullptr, RDW_FRAME | RDW_ALLCHILDREN | RDW_INVALIDATE | RDW_UPDATENOW);
}

void KelControllerView::setProperties(KelTable& properties, KelTable& local, bool editing)
{
    KelView::setProperties(properties, local, editing);
    setBridgeProperties(properties, local, editing);
    fControllerClass = kelAtomEntry(local, kControllerClass);
    fMFCClass = kelAtomEntry(local, kMFCCWnd);
    fWindowClass = kelAtomEntry(local, kWindowClass);
    setupController(nullptr);
    readSizes(properties, editing);
    fClientEdge = kelBoolEntry(properties, kelAtomClientEdge, true);
    fWindowEdge = kelBoolEntry(properties, kelAtomWindowEdge, false);
    borderIsShowing(kelBoolEntry(properties, kelAtomBorder, true));
    fController->setProperties(properties, local, editing);
    applyEditedFrame(editing);
    requestNewBounds(this, false);
}

namespace {
// The desired sizes a controller view's sheet shows: the view keeps none of
// its own (its desired size is its minimum), so edits of them are not kept.
long gSheetDesiredWidth = 0;
long gSheetDesiredHeight = 0;
} // namespace

void KelControllerView::setupSizeProperty(KelTable& table, bool editing)
{
    if (editing) {
        gSheetDesiredWidth = fMinWidth;
        gSheetDesiredHeight = fMinHeight;
        listSizeProperty(table, new KelSizePropertyObject(getSizeIsCharBased(), this, &fMinWidth, &gSheetDesiredWidth,
                                                          &fMaxWidth, &fMinHeight, &gSheetDesiredHeight, &fMaxHeight));
        return;
    }
    table.setOrDefault(kelAtomMinWidth, KelData(fMinWidth), KelData(getDefMinWidth()), editing);
    table.setOrDefault(kelAtomMaxWidth, KelData(fMaxWidth), KelData(getDefMaxWidth()), editing);
    table.setOrDefault(kelAtomMinHeight, KelData(fMinHeight), KelData(getDefMinHeight()), editing);
    table.setOrDefault(kelAtomMaxHeight, KelData(fMaxHeight), KelData(getDefMaxHeight()), editing);
}

KelTable& KelControllerView::getProperties(bool editing)
{
    KelTable& table = KelView::getProperties(editing);
    getBridgeProperties(table, editing);
    table.setOrDefault(kelAtomBorder, KelData(borderIsShowing()), KelData(true), editing);
    setupSizeProperty(table, editing);
    table.setOrDefault(kelAtomClientEdge, KelData(fClientEdge), KelData(true), editing);
    table.setOrDefault(kelAtomWindowEdge, KelData(fWindowEdge), KelData(false), editing);
    if (fController)
        fController->getProperties(table, editing);
    return table;
}

KelTable* KelControllerView::localProperties()
{
    KelTable* table = KelView::localProperties();
    table->setOrDefault(kControllerClass, KelData(fControllerClass), KelData(KelAtom()), false);
    table->setOrDefault(kMFCCWnd, KelData(fMFCClass), KelData(KelAtom()), false);
    table->setOrDefault(kWindowClass, KelData(fWindowClass), KelData(KelAtom()), false);
    return table;
}

KelString KelControllerView::getPrettyName()
{
    return fController ? fController->getPrettyName() : KelView::getPrettyName();
}

KelObject* KelControllerView::getControllerObject()
{
    return fController;
}

// ==== styles and sizes ===============================================================================

unsigned long KelControllerView::getWindowStyle()
{
    return WS_CHILD | WS_VISIBLE | (borderIsShowing() ? WS_BORDER : 0);
}

unsigned long KelControllerView::getWindowStyleEx()
{
    if (!kelIsWin95Interface())
        return 0;
    return (fClientEdge ? WS_EX_CLIENTEDGE : 0) | (fWindowEdge ? kEdgeBits : 0);
}

bool KelControllerView::getSizeIsCharBased()
{
    return fController ? fController->getSizeIsCharBased() : false;
}

long KelControllerView::getDefMinWidth()
{
    return fController ? fController->getDefMinWidth() : 10;
}

long KelControllerView::getDefMaxWidth()
{
    return fController ? fController->getDefMaxWidth() : 10000;
}

long KelControllerView::getDefMinHeight()
{
    return fController ? fController->getDefMinHeight() : 10;
}

long KelControllerView::getDefMaxHeight()
{
    return fController ? fController->getDefMaxHeight() : 10000;
}

// ==== the window ======================================================================================

void KelControllerView::mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment)
{
    KelView::mapParent(parent, tabList, environment);
    if (!fController)
        return;
    setCWnd(fController->getCWnd());
    CWnd* parentWindow = parent ? parent->getCWnd() : nullptr;
    if (parentWindow && fCWnd && !fCWnd->GetSafeHwnd()) {
        const KelRect& bounds = getBounds();
        CRect rect(static_cast<int>(bounds.left), static_cast<int>(bounds.top), static_cast<int>(bounds.right),
                   static_cast<int>(bounds.bottom));
        fController->createWindow(*parentWindow, rect, *fCWnd);
    }
    setCWnd(fController->getCWnd());
    HWND window = fCWnd ? fCWnd->GetSafeHwnd() : nullptr;
    if (!window)
        return;
    applyFont();
    SendMessage(window, gAttachController, 0,
                reinterpret_cast<LPARAM>(static_cast<KelController*>(fController)));
    subclassWindows(window);
}

void KelControllerView::unmapParent()
{
    if (fCWnd && fCWnd->GetSafeHwnd())
        unsubclassWindows(fCWnd->GetSafeHwnd());
    KelView::unmapParent();
}

void KelControllerView::subclassWindows(HWND window)
{
    auto* view = static_cast<KelView*>(this);
    forWindowAndBelow(window, [view](HWND w) {
        // A window subclassed already keeps the procedure it had first.
        if (GetProp(w, kViewProperty))
            return;
        const LONG previous = GetWindowLong(w, GWL_WNDPROC);
        SetProp(w, kPrevWndProcProperty, reinterpret_cast<HANDLE>(previous));
        SetProp(w, kViewProperty, reinterpret_cast<HANDLE>(view));
        SetWindowLong(w, GWL_WNDPROC, reinterpret_cast<LONG>(&KelControllerView::subclassWndProc));
    });
}

void KelControllerView::unsubclassWindows(HWND window)
{
    auto* view = static_cast<KelView*>(this);
    forWindowAndBelow(window, [view](HWND w) {
        if (GetProp(w, kViewProperty) != reinterpret_cast<HANDLE>(view))
            return;
        // Another procedure put on top of ours keeps calling it: then our
        // record stays, and the procedure passes the messages on unchanged.
        if (GetWindowLong(w, GWL_WNDPROC) != reinterpret_cast<LONG>(&KelControllerView::subclassWndProc))
            return;
        SetWindowLong(w, GWL_WNDPROC, reinterpret_cast<LONG>(GetProp(w, kPrevWndProcProperty)));
        RemoveProp(w, kPrevWndProcProperty);
        RemoveProp(w, kViewProperty);
    });
}

LRESULT CALLBACK KelControllerView::subclassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    LastSentMessage last(window, message, wParam, lParam);
    auto* view = static_cast<KelView*>(GetProp(window, kViewProperty));
    auto* controllerView = KelView::isLiveView(view) ? dynamic_cast<KelControllerView*>(view) : nullptr;
    // A view that is going, or has gone, takes no message.
    if (!controllerView || controllerView->getRefCount() == 0 || !controllerView->isMapped(window))
        return callPrevious(window, message, wParam, lParam);
    long result = 0;
    controllerView->preHandleEvent(result, window, message, wParam, lParam);
    return result;
}

bool KelControllerView::isMapped(HWND window)
{
    HWND own = fCWnd ? fCWnd->GetSafeHwnd() : nullptr;
    return own && (window == own || IsChild(own, window));
}

bool KelControllerView::preHandleEvent(long& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == KEL_GET_VIEW) {
        result = reinterpret_cast<long>(static_cast<KelView*>(this));
        return true;
    }
    HWND own = fCWnd ? fCWnd->GetSafeHwnd() : nullptr;
    if (!viewIsRearranging() && window != own && own && IsChild(own, window)) {
        result = callPrevious(window, message, wParam, lParam);
        return true;
    }
    if (reflectMsg(result, window, message, wParam, lParam))
        return true;
    LRESULT answer = 0;
    KelRef<KelView> self(this);
    if (kelSystemWinProc(answer, window, message, wParam, lParam, self)) {
        result = answer;
        return true;
    }
    result = callPrevious(window, message, wParam, lParam);
    return true;
}

bool KelControllerView::reflectMsg(long& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND own = fCWnd ? fCWnd->GetSafeHwnd() : nullptr;
    HWND child = notifiedChild(window, message, wParam, lParam);
    // Only a window of this process below the control's own window.
    if (!own || !child || child == own || !isOwnProcessWindow(child) || !IsChild(own, child))
        return false;
    CWnd* object = CWnd::FromHandlePermanent(child);
    if (!object)
        return false;
    LastSentMessage last(window, message, wParam, lParam);
    LRESULT answer = 0;
    if (!object->SendChildNotifyLastMsg(&answer))
        return false;
    result = answer;
    return true;
}

bool KelControllerView::handleEvent(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool)
{
    if (message < WM_CTLCOLORMSGBOX || message > WM_CTLCOLORSTATIC)
        return false;
    long answer = 0;
    if (!reflectMsg(answer, window, message, wParam, lParam))
        return false;
    result = answer;
    return true;
}

// ==== run-time rearranging: the controller's, else the view's own ====================================

KelDragState KelControllerView::getDragDropState(const KelMouseInfo& info)
{
    return fController ? fController->getDragDropState(info) : KelView::getDragDropState(info);
}

void KelControllerView::dragMouseEvent(const KelMouseInfo& info)
{
    if (fController)
        fController->dragMouseEvent(info);
    else
        KelView::dragMouseEvent(info);
}

bool KelControllerView::initiateDragCommand(const KelMouseInfo& info)
{
    return fController ? fController->initiateDragCommand(info) : KelView::initiateDragCommand(info);
}

void KelControllerView::terminateDragCommand(KelDragDropData& data)
{
    if (fController)
        fController->terminateDragCommand(data);
    else
        KelView::terminateDragCommand(data);
}

bool KelControllerView::initiateKeyCommand(KelKeyInfo& info)
{
    return fController ? fController->initiateKeyCommand(info) : KelView::initiateKeyCommand(info);
}

bool KelControllerView::initiateStretchCommand(const KelMouseInfo& info, KelRectPos position)
{
    return fController ? fController->initiateStretchCommand(info, position)
                       : KelView::initiateStretchCommand(info, position);
}

void KelControllerView::getDragDropCursors(KelRef<KelCursor>& illegal, KelRef<KelCursor>& drag,
                                           KelRef<KelCursor>& move, bool multiple)
{
    if (fController)
        fController->getDragDropCursors(illegal, drag, move, multiple);
    else
        KelView::getDragDropCursors(illegal, drag, move, multiple);
}

void KelControllerView::getDragDropData(KelDragDropData& data)
{
    if (fController)
        fController->getDragDropData(data);
    else
        KelView::getDragDropData(data);
}

void KelControllerView::removeDragDropData(KelDragDropData& data)
{
    if (fController)
        fController->removeDragDropData(data);
    else
        KelView::removeDragDropData(data);
}

bool KelControllerView::isDragSource(KelDragDropData& data)
{
    return fController ? fController->isDragSource(data) : KelView::isDragSource(data);
}

bool KelControllerView::mightAcceptDrop(KelDragDropData& data)
{
    return fController ? fController->mightAcceptDrop(data) : KelView::mightAcceptDrop(data);
}

bool KelControllerView::acceptDrop(KelDragDropData& data)
{
    return fController ? fController->acceptDrop(data) : KelView::acceptDrop(data);
}

bool KelControllerView::undoDrop(KelDragDropData& data)
{
    return fController ? fController->undoDrop(data) : KelView::undoDrop(data);
}

KelObject* KelControllerView::getParentObjectAndIndexesFromPoint(KelPoint point, long& row, long& column,
                                                                 KelObject*& object)
{
    return fController ? fController->getParentObjectAndIndexesFromPoint(point, row, column, object)
                       : KelView::getParentObjectAndIndexesFromPoint(point, row, column, object);
}

void KelControllerView::drawDropHint(KelDragDropData& data, bool atCurrentPoint)
{
    if (fController)
        fController->drawDropHint(data, atCurrentPoint);
    else
        KelView::drawDropHint(data, atCurrentPoint);
}

// ==== the Java controller view ======================================================================

KelJavaControllerView::KelJavaControllerView()
{
    fClientEdge = false;
    fWindowEdge = false;
}

KelJavaControllerView::KelJavaControllerView(const KelJavaControllerView& other) : KelControllerView(other)
{
    fSurrogateClass = other.fSurrogateClass;
    fJavaClassName = other.fJavaClassName;
    fJavaPackageName = other.fJavaPackageName;
    setupJavaControl(other.fJavaObject);
}

KelJavaControllerView& KelJavaControllerView::operator=(const KelJavaControllerView& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelControllerView::operator=(other);
    fSurrogateClass = other.fSurrogateClass;
    fJavaClassName = other.fJavaClassName;
    fJavaPackageName = other.fJavaPackageName;
    setupJavaControl(other.fJavaObject);
    return *this;
}

KelJavaControllerView::~KelJavaControllerView()
{
    if (fCWnd && fCWnd->GetSafeHwnd())
        unsubclassWindows(fCWnd->GetSafeHwnd());
    fCWnd = nullptr;
    delete fSurrogateWindow;
}

void KelJavaControllerView::setupJavaControl(KelJavaObject* source)
{
    if (!fJavaObject || fJavaObjectMadeFor != fSurrogateClass) {
        KelJavaObject* made = createOfBase<KelJavaObject>(fSurrogateClass, kJavaObjectBase);
        fJavaObject = made ? made : new KelJavaObject;
        fJavaObjectMadeFor = fSurrogateClass;
    }
    if (!fCWnd) {
        delete fSurrogateWindow;
        fSurrogateWindow = fJavaObject->createSurrogateCwnd();
        setCWnd(fSurrogateWindow);
    }
    if (source) {
        KelTable properties;
        KelTable none;
        source->getProperties(properties, false);
        fJavaObject->setProperties(properties, none, false);
    }
}

void KelJavaControllerView::setProperties(KelTable& properties, KelTable& local, bool editing)
{
    KelView::setProperties(properties, local, editing);
    setBridgeProperties(properties, local, editing);
    if (!editing) {
        fSurrogateClass = kelAtomEntry(local, kelAtomJavaSurrogateClass);
        fJavaClassName = kelAtomEntry(properties, kelAtomJavaClassName);
        fJavaPackageName = kelAtomEntry(properties, kelAtomJavaPackageName);
    }
    setupJavaControl(nullptr);
    fJavaObject->setProperties(properties, local, editing);
    readSizes(properties, editing);
    borderIsShowing(kelBoolEntry(properties, kelAtomBorder, true));
    applyEditedFrame(editing);
    requestNewBounds(this, false);
}

KelTable& KelJavaControllerView::getProperties(bool editing)
{
    KelTable& table = KelView::getProperties(editing);
    getBridgeProperties(table, editing);
    table.setOrDefault(kelAtomBorder, KelData(borderIsShowing()), KelData(true), editing);
    setupSizeProperty(table, editing);
    if (editing) {
        for (const KelAtom* key : kJavaSheetKeysRemoved)
            table.delIfExists(*key);
    } else {
        table.set(kelAtomJavaClassName, KelData(fJavaClassName));
        table.set(kelAtomJavaPackageName, KelData(fJavaPackageName));
    }
    if (fJavaObject)
        fJavaObject->getProperties(table, editing);
    return table;
}

KelString KelJavaControllerView::getPrettyName()
{
    KelString name = fJavaObject ? fJavaObject->getPrettyName() : KelString();
    return name.length() ? name : KelString(getInteractorName().str());
}

void KelJavaControllerView::mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment)
{
    KelView::mapParent(parent, tabList, environment);
    if (!fCWnd)
        setCWnd(fController ? fController->getCWnd() : fSurrogateWindow);
    CWnd* parentWindow = parent ? parent->getCWnd() : nullptr;
    if (fJavaObject && parentWindow && fCWnd && !fCWnd->GetSafeHwnd()) {
        const KelRect& bounds = getBounds();
        CRect rect(static_cast<int>(bounds.left), static_cast<int>(bounds.top), static_cast<int>(bounds.right),
                   static_cast<int>(bounds.bottom));
        fJavaObject->createSurrogateWindow(this, *parentWindow, rect, fCWnd);
    }
    if (HWND window = fCWnd ? fCWnd->GetSafeHwnd() : nullptr)
        subclassWindows(window);
}

KelObject* KelJavaControllerView::getControllerObject()
{
    return fJavaObject;
}

KEL_GLUE_WITHOUT_MEMBERS(KelControllerView, KelView, KEL_VIEWS)
KEL_GLUE_WITHOUT_MEMBERS(KelJavaControllerView, KelControllerView, KEL_VIEWS)
