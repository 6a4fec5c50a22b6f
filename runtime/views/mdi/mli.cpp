// The MDI window list: its properties, its client window (the MDI frame's
// client taken over, the builder's own, or a plain window under a frame
// that is no MDI frame), one child shell per element of its array, the
// array's selection and the active child kept in step, and the window
// commands.
#include <mli.hpp>

#include <viewhelpers.hpp>
#include <viewsregister.hpp>

#include <array.hpp>
#include <dialog.hpp>
#include <message.hpp>

#include <dataobject.hpp>
#include <enumvalue.hpp>
#include <kelcoredata.hpp>
#include <keldebug.hpp>
#include <kelmessages.hpp>
#include <kelsystem.hpp>
#include <metaobj.hpp>
#include <table.hpp>

#include <platform/afx_frame.hpp>
#include <platform/mdi.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

namespace {

const KelAtom kRegistryName("Registry Name");
const KelAtom kMinWidth("Min Width");
const KelAtom kDesiredWidth("Desired Width");
const KelAtom kMaxWidth("Max Width");
const KelAtom kMinHeight("Min Height");
const KelAtom kDesiredHeight("Desired Height");
const KelAtom kMaxHeight("Max Height");
const KelAtom kWindowListName("Window List Name");
const KelAtom kScrollbars("Scrollbars");
const KelAtom kScrollBarStyleName("KelScrollBarStyle");
const KelAtom kClientEdge("Client Edge");
const KelAtom kClientEdgeOld("Show Client Bevel");
const KelAtom kWindowEdge("Window Edge");
const KelAtom kWindowEdgeOld("Show Window Bevel");
const KelAtom kDefaultWindowListName("&Window");
const KelAtom kChildShellType("KelMDIChildView");
const KelAtom kFrameClassName("KelMDIFrameView");
const KelAtom kInteractorName("MLI");

constexpr long kDefaultSize = 100;
constexpr long kDefaultMaxSize = 10000;

// The views library's message table: the warning under a frame that is no
// MDI frame.
constexpr unsigned kNoMDIFrameTitle = 3025;
constexpr unsigned kNoMDIFrameText = 3026;

struct SizeKey {
    const KelAtom* key;
    long fallback;
};

class FlagScope {
public:
    explicit FlagScope(bool& flag) : fFlag(flag), fWas(flag) { fFlag = true; }
    ~FlagScope() { fFlag = fWas; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& fFlag;
    bool fWas;
};

bool isDocument(KelObject* object)
{
    auto* test = kelMDIDocumentLinks().isDocument;
    return object && test && test(object);
}

void documentDialogClosed(KelObject* object, KelDialog* dialog)
{
    auto* closed = kelMDIDocumentLinks().dialogClosed;
    if (closed && isDocument(object))
        closed(object, dialog);
}

KelString messageText(unsigned id)
{
    KelString text;
    text.loadKpjString(id);
    return text;
}

void showNoMDIFrameWarning()
{
    KelMessage box(nullptr, kelInformationIcon, kelOkButtons, kelApplicationModal, messageText(kNoMDIFrameText),
                   messageText(kNoMDIFrameTitle), 1);
    box.display();
}

void setEdgeStyles(HWND window, bool clientEdge, bool windowEdge)
{
    if (!window)
        return;
    kelSetWindowExStyle(window, clientEdge, WS_EX_CLIENTEDGE);
    kelSetWindowExStyle(window, windowEdge, WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME);
}

WNDPROC gClientSuperProc = nullptr;

} // namespace

KelMDIDocumentLinks& kelMDIDocumentLinks()
{
    static KelMDIDocumentLinks links;
    return links;
}

bool kelValidateMDIChildClose(void*, KelDialog* dialog, KelObject* object, KelDialogReason)
{
    if (KelCoreData::getisSimulating()())
        return true;
    bool mayClose = true;
    auto* ask = kelMDIDocumentLinks().childMDIViewClosing;
    // Under a framework that is not multi-document nobody keeps the child.
    if (!ask || !ask(object, mayClose))
        return true;
    if (mayClose)
        documentDialogClosed(object, dialog);
    return mayClose;
}

// ==== the list

KelMLI::KelMLI()
{
    fWidthGeometry = KelGeometry(kDefaultSize, kDefaultMaxSize, kDefaultSize);
    fHeightGeometry = KelGeometry(kDefaultSize, kDefaultMaxSize, kDefaultSize);
    isOwnWindow(true);
    setInteractorName(kInteractorName);
}

KelMLI::KelMLI(const KelMLI& other) : KelContainer(other), KelBridge(other)
{
    copyList(other);
}

KelMLI& KelMLI::operator=(const KelMLI& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelContainer::operator=(other);
    KelBridge::operator=(other);
    copyList(other);
    return *this;
}

void KelMLI::copyList(const KelMLI& other)
{
    fArray = other.fArray;
    fScrollBarStyle = other.fScrollBarStyle;
    fRemoving = other.fRemoving;
    fUpdatingArray = other.fUpdatingArray;
    fUseDefaultMDIChildSize = other.fUseDefaultMDIChildSize;
    setInteractorName(kInteractorName);
}

KelMLI::~KelMLI()
{
    fRemoving = true;
    removeAll();
    if (fClient) {
        if (fClient->m_hWnd)
            fClient->UnsubclassWindow();
        delete fClient;
        fClient = nullptr;
    }
}

HWND KelMLI::getClientWindow() const
{
    CWnd* window = const_cast<KelMLI*>(this)->getCWnd();
    return window ? window->m_hWnd : nullptr;
}

// ---- properties

void KelMLI::setProperties(KelTable& local, KelTable& parent, bool reapply)
{
    local.delIfExists(kRegistryName);
    KelContainer::setProperties(local, parent, reapply);
    if (!reapply) {
        fWidthGeometry.fMinimum = kelLongEntry(local, kMinWidth, kDefaultSize);
        fWidthGeometry.fDesired = kelLongEntry(local, kDesiredWidth, kDefaultSize);
        fWidthGeometry.fMaximum = kelLongEntry(local, kMaxWidth, kDefaultMaxSize);
        fHeightGeometry.fMinimum = kelLongEntry(local, kMinHeight, kDefaultSize);
        fHeightGeometry.fDesired = kelLongEntry(local, kDesiredHeight, kDefaultSize);
        fHeightGeometry.fMaximum = kelLongEntry(local, kMaxHeight, kDefaultMaxSize);
    } else {
        readSizeProperty(local);
    }
    fWindowListName = local.entryExists(kWindowListName) ? KelAtom(local.get(kWindowListName)) : kDefaultWindowListName;
    const long bars = kelLongEntry(local, kScrollbars, 0);
    fScrollBarStyle = KelScrollBarStyle(bars >= 0 && bars <= 3 ? bars : 0);
    fClientEdge = static_cast<bool>(propertyNameChanged(kClientEdgeOld, kClientEdge, local, KelData(true)));
    fWindowEdge = static_cast<bool>(propertyNameChanged(kWindowEdgeOld, kWindowEdge, local, KelData(false)));
    if (HWND window = getClientWindow(); reapply && window) {
        if (kelIsWin95Interface())
            setEdgeStyles(window, fClientEdge, fWindowEdge);
        RedrawWindow(GetParent(window), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    }
    if (KelContainer* container = getParentContainer())
        container->requestNewBounds(this, false);
    setBridgeProperties(local, parent, reapply);
    requestNewBounds(this, false);
}

KelTable& KelMLI::getProperties(bool forSheet)
{
    KelTable& table = KelContainer::getProperties(forSheet);
    table.delIfExists(kRegistryName);
    if (forSheet) {
        listSizeProperty(table, new KelSizePropertyObject(false, this, &fWidthGeometry.fMinimum,
                                                          &fWidthGeometry.fDesired, &fWidthGeometry.fMaximum,
                                                          &fHeightGeometry.fMinimum, &fHeightGeometry.fDesired,
                                                          &fHeightGeometry.fMaximum));
    } else {
        const SizeKey sizes[] = {
            { &kMinWidth, kDefaultSize },  { &kDesiredWidth, kDefaultSize },  { &kMaxWidth, kDefaultMaxSize },
            { &kMinHeight, kDefaultSize }, { &kDesiredHeight, kDefaultSize }, { &kMaxHeight, kDefaultMaxSize },
        };
        const long values[] = { fWidthGeometry.fMinimum,  fWidthGeometry.fDesired,  fWidthGeometry.fMaximum,
                                fHeightGeometry.fMinimum, fHeightGeometry.fDesired, fHeightGeometry.fMaximum };
        for (std::size_t i = 0; i < std::size(sizes); ++i)
            table.setOrDefault(*sizes[i].key, KelData(values[i]), KelData(sizes[i].fallback), false);
    }
    // An enumeration value, as a stored description holds it.
    const auto style = [](long value) {
        return KelData(KelEnum(static_cast<_KelAtomRecord*>(kScrollBarStyleName), value));
    };
    table.setOrDefault(kScrollbars, style(long(fScrollBarStyle)), style(0), forSheet);
    table.setOrDefault(kWindowListName, KelData(fWindowListName), KelData(kDefaultWindowListName), forSheet);
    table.setOrDefault(kClientEdge, KelData(fClientEdge), KelData(true), forSheet);
    table.setOrDefault(kWindowEdge, KelData(fWindowEdge), KelData(false), forSheet);
    getBridgeProperties(table, forSheet);
    return table;
}

KelString KelMLI::getPrettyName()
{
    return KelString("MDI Client Area");
}

// ---- geometry

void KelMLI::setBounds(const KelRect& bounds, bool, bool, bool)
{
    setBoundsValue(bounds);
    fIsResizing = false;
    if (HWND window = getClientWindow())
        SetWindowPos(window, nullptr, int(bounds.left), int(bounds.top), int(bounds.width()), int(bounds.height()),
                     SWP_NOZORDER | SWP_NOACTIVATE);
}

void KelMLI::requestNewBounds(KelView* view, bool fromParent)
{
    KelView* holder = view;
    while (holder && holder != this && holder->getParentContainer() != this)
        holder = holder->getParentContainer();
    if (holder && holder != this)
        holder->invalidateViewAbsolute(holder->getBounds(), true);
    if (viewIsRearranging())
        KelContainer::requestNewBounds(view, fromParent);
}

long KelMLI::minDrawableWidth()
{
    return fWidthGeometry.fMinimum;
}

long KelMLI::maxDrawableWidth()
{
    return fWidthGeometry.fMaximum;
}

long KelMLI::minDrawableHeight()
{
    return fHeightGeometry.fMinimum;
}

long KelMLI::maxDrawableHeight()
{
    return fHeightGeometry.fMaximum;
}

long KelMLI::desiredDrawableWidth()
{
    return fWidthGeometry.fDesired;
}

long KelMLI::desiredDrawableHeight()
{
    return fHeightGeometry.fDesired;
}

void KelMLI::computeDesired()
{
    adjustDimension(getWidth(), fWidthGeometry);
    adjustDimension(getHeight(), fHeightGeometry);
}

// ---- the window

void KelMLI::setEdges()
{
    setEdgeStyles(getClientWindow(), fClientEdge, fWindowEdge);
}

void KelMLI::mapParent(KelContainer* parent, KelTypedSeq* editors, KelTypedSeq* environment)
{
    setParent(parent);
    registerTool();
    KelRect bounds = getBounds();
    if (bounds.width() < fWidthGeometry.fMinimum)
        bounds.right = bounds.left + fWidthGeometry.fDesired;
    if (bounds.height() < fHeightGeometry.fMinimum)
        bounds.bottom = bounds.top + fHeightGeometry.fDesired;
    setBoundsValue(bounds);
    KelView::CreateScope creating(this);
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if (borderIsShowing())
        style |= WS_BORDER;
    const long bars = long(fScrollBarStyle);
    if (bars == 1 || bars == 3)
        style |= WS_HSCROLL;
    if (bars == 2 || bars == 3)
        style |= WS_VSCROLL;
    KelContainer* container = getParentContainer();
    if (viewIsRearranging() || (viewIsShowing() && container && container->viewIsShowing()))
        style |= WS_VISIBLE;
    DWORD exStyle = 0;
    if (kelIsWin95Interface()) {
        if (fClientEdge)
            exStyle |= WS_EX_CLIENTEDGE;
        if (fWindowEdge)
            exStyle |= WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME;
    }
    KelShell* shell = getShell(false);
    CWnd* shellWindow = shell ? shell->getCWnd() : nullptr;
    const bool mdiFrame = shellWindow && shellWindow->GetRuntimeClass() &&
                          KelAtom(shellWindow->GetRuntimeClass()->m_lpszClassName) == kFrameClassName;
    if (!viewIsRearranging() && !mdiFrame) {
        showNoMDIFrameWarning();
        if (shellWindow && shellWindow->m_hWnd) {
            auto* plain = new KelMDIClientWnd(this);
            if (plain->CreateEx(0, AfxRegisterWndClass(0), nullptr, style, 0, 0, 0, 0, shellWindow->m_hWnd, nullptr,
                                nullptr)) {
                fClient = plain;
                setCWnd(plain);
            } else {
                delete plain;
            }
        }
        setEdges();
        return;
    }
    if (shellWindow) {
        auto* client = new KelMDIClientWnd(this);
        if (viewIsRearranging()) {
            CLIENTCREATESTRUCT ccs { nullptr, AFX_IDM_FIRST_MDICHILD };
            client->CreateEx(exStyle, MDICLIENT_CLASS, nullptr, style | MDIS_ALLCHILDSTYLES, 0, 0, 0, 0,
                             shellWindow->m_hWnd,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)), &ccs);
        } else if (auto* frame = dynamic_cast<CMDIFrameWnd*>(shellWindow); frame && frame->m_hWndMDIClient) {
            client->SubclassWindow(frame->m_hWndMDIClient);
        }
        KEL_ASSERT(client->m_hWnd != nullptr);
        if (client->m_hWnd) {
            fClient = client;
            setCWnd(client);
        } else {
            delete client;
        }
    }
    if (!viewIsRearranging() && shell)
        shell->setArtifactWindow(getClientWindow());
    KelContainer::mapParent(parent, editors, environment);
    setEdges();
}

void KelMLI::unmapParent()
{
    KelTypedSeq* editors = nullptr;
    if (KelContainer* container = getParentContainer())
        editors = container->getEditorViewList();
    if (fClient) {
        // A window taken over from the frame goes with the frame; one made
        // here goes now.
        if (fClient->m_hWnd) {
            HWND window = fClient->m_hWnd;
            auto* frame = dynamic_cast<CMDIFrameWnd*>(getShell(false) ? getShell(false)->getCWnd() : nullptr);
            const bool framesOwn = frame && frame->m_hWndMDIClient == window;
            if (framesOwn)
                fClient->UnsubclassWindow();
            else
                ::DestroyWindow(window);
        }
        delete fClient;
        fClient = nullptr;
    }
    setCWnd(nullptr);
    setParent(nullptr);
    KelInteractor::unmapParent(editors);
    for (long i = 0; i < numChildren(); ++i)
        if (KelView* child = childView(i))
            child->unmapParent();
}

KelEditor* KelMLI::makeEditor(KelSeq* accelerators, KelRef<KelObject>& object, const KelAtom& className, long index)
{
    KelEditor* editor = KelBridge::makeEditor(accelerators, object, className, index);
    if (KelShell* shell = getShell(false))
        kelSetWindowStyle(shell->getHWND(), true, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    kelSetWindowStyle(getClientWindow(), true, WS_CLIPCHILDREN);
    return editor;
}

KelData KelMLI::getData()
{
    return KelData();
}

// ---- the array and the children

void KelMLI::invalidate(KelBaseArray& array)
{
    fArray = &array;
    removeAll();
    for (long i = 0; i < array.length(); ++i) {
        KelDataObject element(array.elementAt(i));
        insert(i, element);
    }
}

void KelMLI::insert(long index, KelDataObject& element)
{
    if (index < 0)
        return;
    auto* object = static_cast<KelObject*>(static_cast<KelProbeObject*>(element.getValue(nullptr)));
    if (!object)
        return;
    KelDialogArg arg;
    const KelMDIDocumentLinks& documents = kelMDIDocumentLinks();
    const bool document = isDocument(object) && !KelCoreData::getisSimulating()();
    if (document) {
        arg = KelDialogArg(documents.defaultView ? documents.defaultView(object) : KelAtom());
        if (documents.nextTitle)
            arg.fCaption = documents.nextTitle(object);
    } else {
        arg = KelDialogArg(KelMetaObject::getDefaultClassView(object->getClassName(), KelInteractorType(0), true,
                                                              KelDialogType(0), true));
    }
    if (arg.fDialogName == KEL_NIL_ATOM)
        arg.fDialogName = object->getDefaultView(kelMFCDialogType);
    // A child of the list (the request's first flag and its user data).
    arg.fFirstFlag = 1;
    arg.fUserData = static_cast<KelContainer*>(this);
    arg.fSecondFlag = 0;
    arg.fParentDialog = nullptr;
    arg.fShellName = kChildShellType;
    KelRef<KelDialog> dialog(object->createDialog(arg));
    if (!dialog)
        return;
    if (document && documents.addDialog)
        documents.addDialog(object, dialog);
    auto* shell = static_cast<KelShell*>(dialog->getNativeDialog());
    if (!shell || !KelView::isLiveView(shell))
        return;
    shell->fValidateCallback = kelValidateMDIChildClose;
    // The child may already be in the list as its container parent.
    const long at = childIndex(KelRef<KelView>(shell));
    if (at < 0)
        childListInsert(index, shell);
    selectChild(KelRef<KelShell>(shell));
}

void KelMLI::remove(long index)
{
    if (fUpdatingArray || index < 0 || index >= numChildren())
        return;
    FlagScope removing(fRemoving);
    KelRef<KelShell> shell(dynamic_cast<KelShell*>(childView(index)));
    if (!shell)
        return;
    KelRef<KelObject> edited = shell->getClassEdited();
    KelShell* closing = shell;
    KelShell::closeShell(shell, kelCloseOK);
    if (edited && isDocument(edited))
        if (KelDialog* dialog = KelShell::findDialogWithShell(closing))
            documentDialogClosed(edited, dialog);
}

void KelMLI::removeAll()
{
    if (numChildren() == 0)
        return;
    HWND window = getClientWindow();
    if (window) {
        SendMessage(window, WM_SETREDRAW, FALSE, 0);
        SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    }
    {
        FlagScope removing(fRemoving);
        for (long i = numChildren() - 1; i >= 0; --i)
            remove(i);
        childListRemoveAll();
    }
    if (window && IsWindow(window))
        SendMessage(window, WM_SETREDRAW, TRUE, 0);
    invalidateView(true);
    update();
}

KelRef<KelView> KelMLI::deleteChild(KelRef<KelView> child)
{
    const long index = childIndex(child);
    KelRef<KelView> removed = KelContainer::deleteChild(child);
    if (!fRemoving && index >= 0 && fArray && index < fArray->length()) {
        FlagScope updating(fUpdatingArray);
        fArray->removeAt(index, 1, false);
    }
    return removed;
}

void KelMLI::select(long index, bool isSelected)
{
    if (index < 0 || fUpdatingArray || !isSelected || index >= numChildren())
        return;
    if (index == getChildIndexFromShell(getActiveChild()))
        return;
    selectChild(KelRef<KelShell>(dynamic_cast<KelShell*>(childView(index))));
}

void KelMLI::childSelected(KelRef<KelShell>& shell)
{
    const long index = getChildIndexFromShell(shell);
    if (index < 0 || !fArray || index >= fArray->length())
        return;
    FlagScope updating(fUpdatingArray);
    fArray->singleSelectAt(index, 0, nullptr);
}

KelRef<KelShell> KelMLI::getActiveChild()
{
    HWND window = getClientWindow();
    if (!window)
        return KelRef<KelShell>();
    auto active = reinterpret_cast<HWND>(SendMessage(window, WM_MDIGETACTIVE, 0, 0));
    return KelRef<KelShell>(dynamic_cast<KelShell*>(active ? KelView::getViewFromWindow(active) : nullptr));
}

long KelMLI::getChildIndexFromShell(KelRef<KelShell> shell)
{
    if (!shell)
        return -1;
    for (long i = 0; i < numChildren(); ++i)
        if (childView(i) == static_cast<KelView*>(&*shell))
            return i;
    return -1;
}

void KelMLI::selectChild(KelRef<KelShell> shell)
{
    HWND window = getClientWindow();
    if (window && shell && shell->getHWND())
        SendMessage(window, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(shell->getHWND()), 0);
}

void KelMLI::cascade()
{
    if (HWND window = getClientWindow())
        SendMessage(window, WM_MDICASCADE, MDITILE_SKIPDISABLED, 0);
}

void KelMLI::tileHorizontal()
{
    if (HWND window = getClientWindow())
        SendMessage(window, WM_MDITILE, MDITILE_HORIZONTAL, 0);
}

void KelMLI::tileVertical()
{
    if (HWND window = getClientWindow())
        SendMessage(window, WM_MDITILE, MDITILE_VERTICAL, 0);
}

void KelMLI::arrangeIcons()
{
    if (HWND window = getClientWindow())
        ArrangeIconicWindows(window);
}

// ==== the list's window

void KelMDIClientWnd::draw(KelRect area)
{
    if (!KelView::metaFileDraw() || !fMLI)
        return;
    KelStyle* style = fMLI->getStyle();
    if (!style) {
        KelView::draw(area);
        return;
    }
    const KelColor previous = style->getCtrlFilledColor();
    style->setCtrlFilledColor(KelColor(0, 128, 64));
    KelView::draw(area);
    style->setCtrlFilledColor(previous);
}

LRESULT KelMDIClientWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_WINDOWPOSCHANGING && fMLI) {
        // The client covers exactly the list's rectangle whatever the frame
        // asks.
        if (auto* position = reinterpret_cast<WINDOWPOS*>(lParam)) {
            const KelRect& bounds = fMLI->getBounds();
            position->x = int(bounds.left);
            position->y = int(bounds.top);
            position->cx = int(bounds.width());
            position->cy = int(bounds.height());
        }
        return 0;
    }
    if (message == KEL_GET_VIEW)
        return reinterpret_cast<LRESULT>(static_cast<KelView*>(fMLI));
    LRESULT result = 0;
    KelRef<KelView> view(fMLI);
    if (fMLI && KelView::kelSystemWinProc(result, m_hWnd, message, wParam, lParam, view))
        return result;
    return CWnd::WindowProc(message, wParam, lParam);
}

WNDPROC* KelMDIClientWnd::GetSuperWndProcAddr()
{
    return &gClientSuperProc;
}

// ==== class glue: the calls an array's mapper makes by name

KEL_FNOFT_H(KelMLI)
KEL_FNOFT_V(KelMLI, void, (), 0)
KEL_FNOFT_V(KelMLI, void, (long, bool), 1)
KEL_FNOFT_V(KelMLI, void, (), 2)
KEL_FNOFT_V(KelMLI, void, (), 3)
KEL_FNOFT_V(KelMLI, void, (), 4)
KEL_FNOFT_V(KelMLI, void, (), 5)
KEL_FNOFT_V(KelMLI, void, (long, KelDataObject&), 6)
KEL_FNOFT_V(KelMLI, void, (long), 7)
KEL_FNOFT_V(KelMLI, void, (KelBaseArray&), 8)
KEL_FNOFT_T(KelMLI)
KEL_FNOFT_E(KelMLI, removeAll, kelAdapter)
KEL_FNOFT_E(KelMLI, select, kelAdapter)
KEL_FNOFT_E(KelMLI, cascade, kelAdapter)
KEL_FNOFT_E(KelMLI, tileHorizontal, kelAdapter)
KEL_FNOFT_E(KelMLI, tileVertical, kelAdapter)
KEL_FNOFT_E(KelMLI, arrangeIcons, kelAdapter)
KEL_FNOFT_E(KelMLI, insert, kelAdapter)
KEL_FNOFT_E(KelMLI, remove, kelAdapter)
KEL_FNOFT_E(KelMLI, invalidate, kelAdapter)
KEL_FNOFT_ET(KelMLI)
KEL_FNOPT_H(KelMLI, KelContainer, 9)
KEL_FNOPT_E(KelMLI, 0)
KEL_FNOPT_E(KelMLI, 1)
KEL_FNOPT_E(KelMLI, 2)
KEL_FNOPT_E(KelMLI, 3)
KEL_FNOPT_E(KelMLI, 4)
KEL_FNOPT_E(KelMLI, 5)
KEL_FNOPT_E(KelMLI, 6)
KEL_FNOPT_E(KelMLI, 7)
KEL_FNOPT_E(KelMLI, 8)
KEL_FNOPT_T(KelMLI)
KEL_FIOFT_H(KelMLI)
KEL_FIOFT_T(KelMLI)
KEL_FIOFT_ET(KelMLI)
KEL_FIOPT_H(KelMLI, KelContainer, 0)
KEL_FIOPT_T(KelMLI)

KEL_CTC(KelMLI, 0, KEL_VIEWS)
KEL_CREATE(KelMLI)
KEL_GET_MO(KelMLI)
