// The controllers (declared in extend.hpp): the root's defaults, which do for the view what a view
// does by default, the class-library window made by class name, and the
// ActiveX control made by class id or program id.
#include <extend.hpp>

#include <viewsregister.hpp>

#include <kelapp.hpp>
#include <kelsystem.hpp>

#include <platform/afx_module.hpp>
#include <platform/afx_wnd.hpp>

#include <cstdint>
#include <cstring>

// ==== the root =====================================================================================

KelController& KelController::operator=(const KelController& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelObject::operator=(other);
    return *this;
}

KelController::~KelController() = default;

void KelController::setView(KelControllerView* view)
{
    fView = view;
}

KelControllerView* KelController::getView()
{
    return fView;
}

void KelController::getProperties(KelTable&, bool) { }

void KelController::setProperties(KelTable&, KelTable&, bool) { }

bool KelController::getSizeIsCharBased()
{
    return false;
}

long KelController::getDefMinWidth()
{
    return 10;
}

long KelController::getDefMaxWidth()
{
    return 10000;
}

long KelController::getDefMinHeight()
{
    return 10;
}

long KelController::getDefMaxHeight()
{
    return 10000;
}

KelString KelController::getPrettyName()
{
    return fView ? KelString(fView->getInteractorName().str()) : KelString();
}

void KelController::setWindowClassName(const char* name)
{
    fWindowClassName = name;
}

const char* KelController::getWindowClassName()
{
    return fWindowClassName;
}

CWnd* KelController::createCwnd(const KelAtom&)
{
    return nullptr;
}

int KelController::createWindow(CWnd&, CRect&, CWnd&)
{
    return 0;
}

KelStyle* KelController::getStyle()
{
    return fView ? fView->KelView::getStyle() : nullptr;
}

unsigned long KelController::getWindowStyle()
{
    return fView ? fView->getWindowStyle() : 0;
}

unsigned long KelController::getWindowStyleEx()
{
    return fView ? fView->getWindowStyleEx() : 0;
}

CWnd* KelController::getCWnd()
{
    return nullptr;
}

void KelController::setCWnd(CWnd*) { }

// The rearranging defaults are the view's own, asked of the view's base
// class so that a controller view forwarding to its controller does not
// come back here.

KelDragState KelController::getDragDropState(const KelMouseInfo&)
{
    return kelAllowNone;
}

void KelController::dragMouseEvent(const KelMouseInfo&) { }

bool KelController::initiateDragCommand(const KelMouseInfo& info)
{
    return fView && fView->KelView::initiateDragCommand(info);
}

void KelController::terminateDragCommand(KelDragDropData&)
{
    KelView::fInDrag = false;
}

bool KelController::initiateKeyCommand(const KelKeyInfo& key)
{
    KelKeyInfo copy = key;
    return fView && fView->KelView::initiateKeyCommand(copy);
}

bool KelController::initiateStretchCommand(const KelMouseInfo& info, KelRectPos position)
{
    if (!fView) {
        kelBeep(kelSimpleBeep);
        return false;
    }
    return fView->KelView::initiateStretchCommand(info, position);
}

void KelController::getDragDropCursors(KelRef<KelCursor>& illegal, KelRef<KelCursor>& drag, KelRef<KelCursor>& move,
                                       bool multiple)
{
    if (fView)
        fView->KelView::getDragDropCursors(illegal, drag, move, multiple);
}

void KelController::getDragDropData(KelDragDropData&) { }

void KelController::removeDragDropData(KelDragDropData&) { }

bool KelController::isDragSource(KelDragDropData&)
{
    return false;
}

bool KelController::mightAcceptDrop(KelDragDropData& data)
{
    if (!fView || !data.fSourceView)
        return false;
    return data.fSourceView->KelView::hasTypeCompatibleWith(KelRef<KelView>(fView));
}

bool KelController::acceptDrop(KelDragDropData&)
{
    return false;
}

bool KelController::undoDrop(KelDragDropData& data)
{
    return !fView || fView->KelView::undoDrop(data);
}

KelObject* KelController::getParentObjectAndIndexesFromPoint(const KelPoint&, long& row, long& column,
                                                             KelObject*& object)
{
    row = column = -1;
    object = fView ? fView->getParentObject() : nullptr;
    return object;
}

void KelController::drawDropHint(KelDragDropData&, bool) { }

// ==== the class-library window ======================================================================

namespace {

const char kWindowName[] = " ";

// A class of the list that is a window class and can be made by name.
CRuntimeClass* findWindowClass(const CRuntimeClassList& list, const char* name, bool& named)
{
    for (CRuntimeClass* c = list.GetHead(); c; c = list.GetNext(c)) {
        if (std::strcmp(c->m_lpszClassName, name) != 0)
            continue;
        named = true;
        if (c->m_pfnCreateObject && c->IsDerivedFrom(RUNTIME_CLASS(CWnd)))
            return c;
    }
    return nullptr;
}

// The views library's own classes first, then each extension library's;
// the first class of the name decides.
CRuntimeClass* windowClassNamed(const char* name)
{
    bool named = false;
    AfxLockGlobals(CRIT_RUNTIMECLASSLIST);
    CRuntimeClass* found = findWindowClass(AfxGetStaticModuleState()->m_classList, name, named);
    AfxUnlockGlobals(CRIT_RUNTIMECLASSLIST);
    if (found || named)
        return found;
    AfxLockGlobals(CRIT_RUNTIMECLASSLIST);
    AFX_MODULE_STATE* application = KEL_GET_MODULE_STATE();
    for (CDynLinkLibrary* library = application ? application->m_libraryList.GetHead() : nullptr;
         library && !found && !named; library = application->m_libraryList.GetNext(library))
        found = findWindowClass(library->m_classList, name, named);
    AfxUnlockGlobals(CRIT_RUNTIMECLASSLIST);
    return found;
}

} // namespace

KelMFCController& KelMFCController::operator=(const KelMFCController& other)
{
    KelController::operator=(other);
    return *this;
}

KelMFCController::~KelMFCController()
{
    delete fWindow;
}

void KelMFCController::getProperties(KelTable& table, bool editing)
{
    KelController::getProperties(table, editing);
}

void KelMFCController::setProperties(KelTable& properties, KelTable& local, bool editing)
{
    KelController::setProperties(properties, local, editing);
}

CWnd* KelMFCController::createCwnd(const KelAtom& className)
{
    CWnd* made = nullptr;
    if (className != KEL_NIL_ATOM)
        if (CRuntimeClass* found = windowClassNamed(className.str()))
            made = static_cast<CWnd*>(found->CreateObject());
    if (!made)
        made = new CWnd;
    setCWnd(made);
    return made;
}

void KelMFCController::setCWnd(CWnd* window)
{
    if (window == fWindow)
        return;
    delete fWindow;
    fWindow = window;
}

const char* KelMFCController::getWindowName()
{
    return kWindowName;
}

int KelMFCController::createWindow(CWnd& parent, CRect& rect, CWnd& window)
{
    auto* id = reinterpret_cast<HMENU>(static_cast<KelView*>(getView()));
    return window.CreateEx(static_cast<DWORD>(getWindowStyleEx()), getWindowClassName(), getWindowName(),
                           static_cast<DWORD>(getWindowStyle()), rect.left, rect.top, rect.Width(), rect.Height(),
                           parent.GetSafeHwnd(), id, nullptr);
}

// ==== the ActiveX control ===========================================================================

KelOcxController& KelOcxController::operator=(const KelOcxController& other)
{
    KelMFCController::operator=(other);
    return *this;
}

KelOcxController::~KelOcxController() = default;

long KelOcxController::getClassID(GUID& id)
{
    return AfxGetClassIDFromString(getWindowClassName(), &id);
}

void KelOcxController::initWindowStyleEx(unsigned long bits)
{
    if (CWnd* window = getCWnd(); window && window->GetSafeHwnd())
        window->ModifyStyleEx(0, static_cast<DWORD>(bits));
}

int KelOcxController::createWindow(CWnd& parent, CRect& rect, CWnd& window)
{
    GUID id {};
    if (getClassID(id) < 0)
        return 0;
    const UINT identifier = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(static_cast<KelView*>(getView())));
    const BOOL made = window.CreateControl(id, getWindowName(), static_cast<DWORD>(getWindowStyle()), rect, &parent,
                                           identifier, nullptr, FALSE, nullptr);
    if (made)
        initWindowStyleEx(getWindowStyleEx());
    return made;
}

KEL_GLUE_WITHOUT_MEMBERS(KelController, KelObject, KEL_VIEWS)
KEL_GLUE_WITHOUT_MEMBERS(KelMFCController, KelController, KEL_VIEWS)
KEL_GLUE_WITHOUT_MEMBERS(KelOcxController, KelMFCController, KEL_VIEWS)
