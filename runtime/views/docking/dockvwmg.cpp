// The dock view manager: bound to an array of toolbar objects, it builds a
// control bar for each in the frame that holds it, docks or floats it where
// the toolbar says, takes it down when the element goes, and keeps each
// toolbar's show state in step with its bar. It also answers the shell's
// docking questions (the docked bars' rectangles, redrawing them, showing a
// bar in the frame).
#include <dockvwmg.hpp>

#include <ctrlbar.hpp>
#include <shadeddc.hpp>
#include <viewsregister.hpp>

#include "shell/shelllinks.hpp"

#include <array.hpp>
#include <dialog.hpp>
#include <toolbar.hpp>

#include <dataobject.hpp>
#include <kelapp.hpp>
#include <table.hpp>

#include <platform/window.hpp>

namespace {

const KelAtom kToolbarClass("KelToolbarObject");
const KelAtom kToolbarConnection("ToolbarConnection");
const KelAtom kControlBarShell("KelControlBarView");
const KelAtom kBitmapName("dockvw");

// What a bar takes when no toolbar is being built: a default toolbar's.
const KelToolbarObject& defaultToolbar()
{
    // The static local is built on the first call and then shared, so callers hold a reference
    // that outlives them and pay nothing when it is not needed.
    static const KelToolbarObject toolbar;
    return toolbar;
}

// Sets a pointer for one scope and clears it afterwards, also when the
// scope is left by an exception.
class CurrentToolbarScope {
public:
    explicit CurrentToolbarScope(KelToolbarObject* toolbar) { KelDockViewManager::fCurrentCreateToolbar = toolbar; }
    ~CurrentToolbarScope() { KelDockViewManager::fCurrentCreateToolbar = nullptr; }
    CurrentToolbarScope(const CurrentToolbarScope&) = delete;
    CurrentToolbarScope& operator=(const CurrentToolbarScope&) = delete;
};

// Marks the manager as changing its own state. While the flag is set, remove(bar, ...) and
// showToolbar return at once, which stops a change from coming back through the array or the bar.
// The destructor clears the flag instead of restoring its earlier value, and it also runs when an
// exception leaves the scope.
class BusyScope {
public:
    explicit BusyScope(bool& flag) : fFlag(flag) { fFlag = true; }
    ~BusyScope() { fFlag = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& fFlag;
};

// A cross cast: the shell and the MFC frame are two bases of one object, so only dynamic_cast
// finds the frame. The result is null for a null shell or one that is no frame window.
CFrameWnd* frameOf(KelShell* shell)
{
    return dynamic_cast<CFrameWnd*>(shell);
}

// Both tests must pass: the object has to cast to a toolbar and report exactly the expected class
// name. An object that casts but reports another name counts as no toolbar.
KelToolbarObject* toolbarIn(const KelData& data)
{
    auto* object = static_cast<KelProbeObject*>(data);
    auto* toolbar = dynamic_cast<KelToolbarObject*>(object);
    if (!toolbar || toolbar->getClassName() != kToolbarClass)
        return nullptr;
    return toolbar;
}

// ---- the shell's docking questions

// The sides in the shell's order: top, left, right, bottom.
constexpr UINT kSideIds[4] = { AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT, AFX_IDW_DOCKBAR_BOTTOM };

// Fills the rectangles, in screen coordinates, with the area the visible docked bars cover on each
// side. A side without such a bar stays empty, and so do all four when the manager is null or not
// valid.
void dockedBarRects(KelDockViewManager* manager, RECT (&sides)[4])
{
    for (RECT& side : sides)
        side = RECT {};
    if (!manager || !manager->isValid())
        return;
    KelBaseArray* toolbars = manager->getToolbars();
    for (long i = 0; i < toolbars->length(); ++i) {
        KelToolbarObject* toolbar = toolbarIn(toolbars->elementAt(i));
        KelControlBarView* bar = KelDockViewManager::liveBarOf(toolbar);
        if (!bar || !bar->m_hWnd || !bar->m_pDockBar || bar->IsFloating() || !bar->IsWindowVisible())
            continue;
        // A docked bar knows its side only through its dock bar, so the dock bar's window id is
        // matched against the table. An id outside the table adds to no side.
        const UINT id = UINT(bar->m_pDockBar->GetDlgCtrlID());
        for (int side = 0; side < 4; ++side) {
            if (kSideIds[side] != id)
                continue;
            CRect place;
            bar->GetWindowRect(&place);
            // The first bar on a side gives its rectangle, and later ones widen it. Two top bars
            // at (0,0,200,30) and (0,30,300,60) give (0,0,300,60).
            CRect joined(sides[side]);
            if (joined.IsRectEmpty())
                joined = place;
            else
                joined.UnionRect(&joined, &place);
            sides[side] = joined;
        }
    }
}

void updateDocked(KelDockViewManager* manager)
{
    if (manager)
        manager->updateDockedWindows();
}

void barShown(KelDockViewManager* manager, KelControlBarView* bar)
{
    manager->controlBarShown(bar);
}

void barHidden(KelDockViewManager* manager, KelControlBarView* bar)
{
    manager->hideControlbar(bar);
}

void showControlBar(KelShell* shell, KelControlBarView* bar, bool show, bool delay)
{
    CFrameWnd* frame = frameOf(shell);
    if (frame && bar && bar->m_hWnd)
        frame->ShowControlBar(bar, show, delay);
}

// The constructor of the global instance fills the link table during static initialization, so the
// shell and the control bars reach this code through function pointers and need no direct call to
// it.
struct Install {
    Install()
    {
        kelDockedBarRects = &dockedBarRects;
        kelUpdateDockedWindows = &updateDocked;
        kelShowControlBar = &showControlBar;
        auto& bars = kelControlBarLinks();
        bars.dockTitle = &KelDockViewManager::getCurrentDockTitle;
        bars.dockBarStyle = &KelDockViewManager::getCurrentDockBarStyle;
        bars.dockID = &KelDockViewManager::getCurrentDockID;
        bars.barShown = &barShown;
        bars.barHidden = &barHidden;
    }
} gInstall;

} // namespace

// One picture serves all managers. It is loaded by the first constructor that finds the resource;
// while it is null the view has zero size and draws nothing.
KelRef<KelBitmap> KelDockViewManager::fBitmap;
KelToolbarObject* KelDockViewManager::fCurrentCreateToolbar = nullptr;

KelDockViewManager::KelDockViewManager()
{
    if (!fBitmap) {
        if (KelBitmap* picture = KelBitmap::getResource(kBitmapName))
            fBitmap = picture;
    }
}

KelDockViewManager::KelDockViewManager(const KelDockViewManager& other)
    : KelUserView(other), fToolbars(other.fToolbars), fBusy(other.fBusy), fActive(other.fActive)
{
}

KelDockViewManager& KelDockViewManager::operator=(const KelDockViewManager& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelUserView::operator=(other);
    fToolbars = other.fToolbars;
    fBusy = other.fBusy;
    fActive = other.fActive;
    return *this;
}

KelDockViewManager::~KelDockViewManager() = default;

// Gives a plain pointer, null while no array is bound, so callers need not touch the holder.
KelBaseArray* KelDockViewManager::getToolbars() const
{
    return fToolbars ? &*fToolbars : nullptr;
}

// ==== the view

KelTable& KelDockViewManager::getProperties(bool forSheet)
{
    if (forSheet)
        return *new KelTable(4, true, true);
    return KelUserView::getProperties(false);
}

void KelDockViewManager::setProperties(KelTable& descriptor, KelTable& local, bool forSheet)
{
    KelUserView::setProperties(descriptor, local, forSheet);
    // Set after the base class has applied the tables, so that its result for stretching cannot
    // stand: the view keeps the size of its picture.
    setXStretchable(false);
    setYStretchable(false);
}

KelString KelDockViewManager::getPrettyName()
{
    return KelString("Dockable Window Manager");
}

long KelDockViewManager::minDrawableWidth()
{
    // Minimum, maximum and desired size all come from the same two methods, which leaves a layout
    // no room to resize the view.
    return desiredDrawableWidth();
}

long KelDockViewManager::maxDrawableWidth()
{
    return desiredDrawableWidth();
}

long KelDockViewManager::minDrawableHeight()
{
    return desiredDrawableHeight();
}

long KelDockViewManager::maxDrawableHeight()
{
    return desiredDrawableHeight();
}

long KelDockViewManager::desiredDrawableWidth()
{
    // The condition covers both tests before the choice is made. With a picture 32 wide the result
    // is 32 while the view is being rearranged and 0 at other times, so a running form gives the
    // manager no space.
    return viewIsRearranging() && fBitmap ? fBitmap->getWidth() : 0;
}

long KelDockViewManager::desiredDrawableHeight()
{
    return viewIsRearranging() && fBitmap ? fBitmap->getHeight() : 0;
}

void KelDockViewManager::draw(KelRect)
{
    if (!viewIsRearranging() || !fBitmap)
        return;
    KelShadedDC dc(*this, getBounds(), true);
    dc.drawBitmap(KelPoint(0, 0), fBitmap, SRCCOPY);
}

void KelDockViewManager::mapParent(KelContainer* container, KelTypedSeq* editors, KelTypedSeq* environment)
{
    KelView::mapParent(container, editors, environment);
    KelShell* shell = getShell(true);
    // Only a shell that can dock toolbars gets this manager and has docking enabled on its four
    // sides. In another shell the view still maps, but insert builds no bars there.
    if (shell && shell->canDockToolbars()) {
        shell->setDockViewManager(this);
        shell->enableDocking(CBRS_ALIGN_ANY);
    }
    setParent(container);
    // The manager draws in its container's window and makes none.
    if (container)
        setCWnd(container->getCWnd());
}

void KelDockViewManager::unmapParent()
{
    KelShell* shell = getShell(true);
    // The shell's pointer is cleared only if it still names this manager; another one may have
    // registered since, and its entry must stay.
    if (shell && shell->canDockToolbars() && shell->getDockViewManager() == this)
        shell->setDockViewManager(nullptr);
    {
        // The flag covers the base call only. It has to be clear again before the loop below,
        // because remove(bar, ...) returns at once while it is set and the bars would stay docked.
        BusyScope busy(fBusy);
        KelView::unmapParent();
    }
    // Taking the bars down changes no toolbar object and not the array.
    if (fToolbars) {
        for (long i = 0; i < fToolbars->length(); ++i)
            takeDown(i);
    }
}

// ==== the array

KelToolbarObject* KelDockViewManager::toolbarAt(long index)
{
    // Takes any index, including the -1 that find returns, so callers can pass a search result
    // straight in and test only for null.
    if (!fToolbars || index < 0 || index >= fToolbars->length())
        return nullptr;
    return toolbarIn(fToolbars->elementAt(index));
}

void KelDockViewManager::init()
{
    // The flag goes up first because invalidate builds nothing without it. An array bound before
    // this call was only stored, and its bars are built now.
    fActive = true;
    if (fToolbars)
        invalidate(*fToolbars);
}

void KelDockViewManager::invalidate(KelBaseArray& array)
{
    // The array is stored even while the manager is inactive, so that init can find it later.
    fToolbars = &array;
    if (!fActive)
        return;
    for (long i = 0; i < array.length(); ++i) {
        KelDataObject element(array.elementAt(i));
        insert(i, element);
    }
}

void KelDockViewManager::insert(long index, KelDataObject& data)
{
    if (index < 0)
        return;
    KelShell* shell = getShell(true);
    KelToolbarObject* toolbar = toolbarIn(data.getValue(nullptr));
    // An unusable shell or element switches the manager off. From then on remove(long) and
    // removeAll do nothing until the flag is set again, while unmapParent still takes down the
    // bars that exist.
    if (!shell || !shell->canDockToolbars() || !toolbar) {
        fActive = false;
        return;
    }
    toolbar->connect(kToolbarConnection);
    toolbar->fDockManager = this;
    // A toolbar without an object is connected and knows its manager but gets no bar.
    if (toolbar->fObject)
        buildBar(*shell, *toolbar);
}

void KelDockViewManager::buildBar(KelShell& shell, KelToolbarObject& toolbar)
{
    KelControlBarView* bar = nullptr;
    {
        // The bar reads the toolbar's title, style and id while its window
        // is made, and only then.
        CurrentToolbarScope building(&toolbar);
        bar = getMainView(&shell, toolbar.fObject.operator->(), KelAtom(toolbar.fDockViewName));
    }
    CFrameWnd* frame = frameOf(&shell);
    if (!bar || !bar->m_hWnd || !frame)
        return;
    // MFC expects EnableDocking to have been called on a bar before DockControlBar, so this has to
    // precede the placing below.
    bar->EnableDocking(toolbar.getEnableDockingStyle());
    bar->fDockViewManager = this;
    // Hidden before it is placed, so the bar does not appear in its new position first. The zeros
    // are ignored because of the no-move and no-size flags.
    if (!toolbar.fShowToolbar)
        bar->SetWindowPos(nullptr, 0, 0, 0, 0,
                          SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    const long x = toolbar.fX;
    const long y = toolbar.fY;
    if (!toolbar.fFloat) {
        CControlBar* dock = frame->GetControlBar(toolbar.getControlBarID());
        CRect place;
        if (dock)
            dock->GetWindowRect(&place);
        const KelRect& bounds = bar->getBounds();
        place.right = place.left + int(bounds.width());
        place.bottom = place.top + int(bounds.height());
        // The stored position counts from 1 at the dock bar's corner. With that corner at
        // (100,50), a bar of 200 by 30 and a position of (11,1), the rectangle is first
        // (100,50,300,80) and then (110,50,310,80).
        place.OffsetRect(int(x - 1), int(y - 1));
        frame->DockControlBar(bar, dynamic_cast<CDockBar*>(dock), &place);
    } else {
        frame->FloatControlBar(bar, CPoint(int(x), int(y)), CBRS_ALIGN_TOP);
    }
    // Stored last. Until then find does not connect this bar with its toolbar, so a show or hide
    // reported during the placing leaves the toolbar's state as it was set.
    toolbar.fControlBarView = bar;
}

// Asks the object for a dialog of the named view with a control bar as its shell. The result is
// null without an object, without a dialog, or when the shell made is no control bar.
KelControlBarView* KelDockViewManager::getMainView(KelContainer* container, KelObject* object, const KelAtom& viewName)
{
    if (!object)
        return nullptr;
    KelDialogArg arg(viewName);
    arg.fShellName = kControlBarShell;
    // A child of the container (the request's first flag and its user
    // data), with no parent dialog.
    arg.fFirstFlag = 1;
    arg.fUserData = container;
    arg.fSecondFlag = 0;
    arg.fParentDialog = nullptr;
    KelRef<KelDialog> dialog(object->createDialog(arg));
    if (!dialog)
        return nullptr;
    auto* shell = static_cast<KelShell*>(dialog->getNativeDialog());
    return dynamic_cast<KelControlBarView*>(shell);
}

void KelDockViewManager::set(long, KelDataObject&)
{
}

// A selection change in the array moves no bar. The link runs the other way: controlBarShown and
// hideControlbar make the selection follow the bar.
void KelDockViewManager::select(long, bool)
{
}

// Undocks one toolbar's bar whether or not the manager is active. The index passed on is never
// negative, so the array keeps its elements and callers can loop over it by index.
void KelDockViewManager::takeDown(long index)
{
    KelToolbarObject* toolbar = toolbarAt(index);
    if (!toolbar)
        return;
    if (KelControlBarView* bar = liveBarOf(toolbar))
        remove(bar, toolbar, index);
    toolbar->fControlBarView = nullptr;
    toolbar->disconnect(true, true);
}

// A bar's window can go without the toolbar hearing of it, so the stored pointer is checked
// against the live views before use and cleared when stale. Code that wants a toolbar's bar should
// ask here and not read the field.
KelControlBarView* KelDockViewManager::liveBarOf(KelToolbarObject* toolbar)
{
    if (!toolbar || !toolbar->fControlBarView)
        return nullptr;
    if (!KelView::isLiveView(static_cast<KelShell*>(toolbar->fControlBarView)))
        toolbar->fControlBarView = nullptr;
    return toolbar->fControlBarView;
}

void KelDockViewManager::remove(long index)
{
    if (index < 0 || !fActive || !fToolbars)
        return;
    // The array announces the element it is removing as its active one.
    KelToolbarObject* toolbar = toolbarIn(fToolbars->fActiveElement.getValue(nullptr));
    // Without an active toolbar element the one at the index is taken.
    if (!toolbar)
        toolbar = toolbarAt(index);
    if (!toolbar)
        return;
    if (KelControlBarView* bar = liveBarOf(toolbar))
        remove(bar, toolbar, index);
    toolbar->fControlBarView = nullptr;
    toolbar->disconnect(true, true);
}

void KelDockViewManager::removeAll()
{
    if (!fActive || !fToolbars)
        return;
    // Each toolbar is read from the array, so this must run while the elements are still in it.
    for (long i = 0; i < fToolbars->length(); ++i)
        takeDown(i);
}

void KelDockViewManager::remove(KelControlBarView* bar, KelToolbarObject*, long index)
{
    if (fBusy || !bar)
        return;
    // A negative index means the removal started at the bar and its element may still be in the
    // array. Taking it out can call remove(long), whose own call to this method then stops at the
    // busy flag, so the bar is undocked once, below.
    if (index < 0) {
        const long found = find(bar);
        if (found >= 0 && fToolbars) {
            BusyScope busy(fBusy);
            fToolbars->removeAt(found);
        }
    }
    // The dock bar's window may already be gone, so it is checked before the bar is taken out of
    // it. The -1 excludes no position from the search and the 0 leaves no placeholder behind.
    if (bar->m_pDockBar && ::IsWindow(bar->m_pDockBar->m_hWnd))
        bar->m_pDockBar->RemoveControlBar(bar, -1, 0);
    bar->m_pDockBar = nullptr;
    // Cleared before unmapParent, so that nothing run from there finds this manager through the
    // bar.
    bar->fDockViewManager = nullptr;
    bar->unmapParent();
}

long KelDockViewManager::find(KelControlBarView* bar)
{
    if (!fToolbars || !bar)
        return -1;
    for (long i = 0; i < fToolbars->length(); ++i) {
        KelToolbarObject* toolbar = toolbarAt(i);
        if (toolbar && liveBarOf(toolbar) == bar)
            return i;
    }
    return -1;
}

// ==== showing and hiding

void KelDockViewManager::showToolbar(KelControlBarView* bar, bool show, bool delay)
{
    if (fBusy || !bar)
        return;
    // A bar that is not in the array has no state to record but is still passed to the shell. The
    // busy scope closes before that call, so it guards only the change to the toolbar.
    if (KelToolbarObject* toolbar = toolbarAt(find(bar))) {
        BusyScope busy(fBusy);
        toolbar->fShowToolbar = show;
    }
    KelShell* shell = getShell(true);
    if (shell)
        shell->showToolbar(bar, show, delay);
}

void KelDockViewManager::controlBarShown(KelControlBarView* bar)
{
    const long index = find(bar);
    KelToolbarObject* toolbar = toolbarAt(index);
    if (!toolbar)
        return;
    BusyScope busy(fBusy);
    toolbar->fShowToolbar = true;
    // Selecting again is skipped when the element is already selected, and the selection is left
    // alone while the application quits. The busy flag makes a showToolbar or bar removal set off
    // by the selection return at once.
    if (!KEL::isQuitting() && !fToolbars->isSelected(index))
        fToolbars->singleSelectAt(index);
}

void KelDockViewManager::hideControlbar(KelControlBarView* bar)
{
    const long index = find(bar);
    KelToolbarObject* toolbar = toolbarAt(index);
    if (!toolbar)
        return;
    BusyScope busy(fBusy);
    toolbar->fShowToolbar = false;
    if (!KEL::isQuitting())
        fToolbars->deselectAt(index);
}

void KelDockViewManager::updateDockedWindows()
{
    if (!isValid())
        return;
    for (long i = 0; i < fToolbars->length(); ++i) {
        KelToolbarObject* toolbar = toolbarAt(i);
        KelControlBarView* bar = liveBarOf(toolbar);
        // Floating bars are left out. The flags repaint the bar, its frame and its children before
        // the call returns, without erasing the background.
        if (bar && bar->m_hWnd && !bar->IsFloating())
            RedrawWindow(bar->m_hWnd, nullptr, nullptr,
                         RDW_INVALIDATE | RDW_NOERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    }
}

// ==== what a bar takes while its window is made

KelString KelDockViewManager::getCurrentDockTitle()
{
    // The pointer is set only while buildBar makes a window; a bar created in any other way gets
    // the default toolbar's values here and in the next two methods.
    const KelToolbarObject& toolbar = fCurrentCreateToolbar ? *fCurrentCreateToolbar : defaultToolbar();
    return KelString(toolbar.fToolbarName);
}

unsigned long KelDockViewManager::getCurrentDockBarStyle()
{
    const KelToolbarObject& toolbar = fCurrentCreateToolbar ? *fCurrentCreateToolbar : defaultToolbar();
    return toolbar.getDockStyle();
}

unsigned int KelDockViewManager::getCurrentDockID()
{
    const KelToolbarObject& toolbar = fCurrentCreateToolbar ? *fCurrentCreateToolbar : defaultToolbar();
    return toolbar.fDockID;
}

// ==== class glue: the array notifications, called by name

KEL_FNOFT_H(KelDockViewManager)
KEL_FNOFT_V(KelDockViewManager, void, (KelBaseArray&), 0)
KEL_FNOFT_V(KelDockViewManager, void, (long, KelDataObject&), 1)
KEL_FNOFT_V(KelDockViewManager, void, (long, KelDataObject&), 2)
KEL_FNOFT_V(KelDockViewManager, void, (long), 3)
KEL_FNOFT_V(KelDockViewManager, void, (), 4)
KEL_FNOFT_V(KelDockViewManager, void, (long, bool), 5)
KEL_FNOFT_T(KelDockViewManager)
KEL_FNOFT_E(KelDockViewManager, invalidate, kelAdapter)
KEL_FNOFT_E(KelDockViewManager, insert, kelAdapter)
KEL_FNOFT_E(KelDockViewManager, set, kelAdapter)
KEL_FNOFT_E(KelDockViewManager, remove, kelAdapter)
KEL_FNOFT_E(KelDockViewManager, removeAll, kelAdapter)
KEL_FNOFT_E(KelDockViewManager, select, kelAdapter)
KEL_FNOFT_ET(KelDockViewManager)
KEL_FNOPT_H(KelDockViewManager, KelUserView, 6)
KEL_FNOPT_E(KelDockViewManager, 0)
KEL_FNOPT_E(KelDockViewManager, 1)
KEL_FNOPT_E(KelDockViewManager, 2)
KEL_FNOPT_E(KelDockViewManager, 3)
KEL_FNOPT_E(KelDockViewManager, 4)
KEL_FNOPT_E(KelDockViewManager, 5)
KEL_FNOPT_T(KelDockViewManager)
KEL_FIOFT_H(KelDockViewManager)
KEL_FIOFT_T(KelDockViewManager)
KEL_FIOFT_ET(KelDockViewManager)
KEL_FIOPT_H(KelDockViewManager, KelUserView, 0)
KEL_FIOPT_T(KelDockViewManager)

KEL_CTC(KelDockViewManager, 0, KEL_VIEWS)
KEL_CREATE(KelDockViewManager)
KEL_GET_MO(KelDockViewManager)
