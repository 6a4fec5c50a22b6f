// The layout tool: its selection state, its geometry and grouping commands,
// and its class glue.
#include "design/layouttl.hpp"

#include "glue/builderregister.hpp"

#include <box.hpp>
#include <bulletin.hpp>
#include <embedvw.hpp>
#include <rrinfo.hpp>
#include <shell.hpp>
#include <view.hpp>
#include <viewobj.hpp>
#include <viewtracker.hpp>

#include <enumvalue.hpp>
#include <framewk.hpp>
#include <kelsystem.hpp>
#include <seq.hpp>
#include <table.hpp>
#include <typedarray.hpp>

#include <platform/window.hpp>

namespace {

// Passed to addProbe for the three probes this tool places. Removal names the callback and the
// object instead, so the two calls must agree on those.
constexpr unsigned short kInternalProbe = 1024;

// Set while the selection writes fShowGrid, so that the grid probe does not
// push the value it was just given back into the views.
bool fShowGridSync = false;

// Raises fShowGridSync for one scope, so the flag also drops on an early return. It is a plain
// flag and not a count: scopes must not nest, since the end of an inner one would clear it for the
// outer.
class GridSync {
public:
    GridSync() { fShowGridSync = true; }
    ~GridSync() { fShowGridSync = false; }
    GridSync(const GridSync&) = delete;
    GridSync& operator=(const GridSync&) = delete;
};

void beep()
{
    kelBeep(kelSimpleBeep);
}

// The views library keeps the pending-geometry mark protected; the layout
// commands clear it on the rearranging container before its compression
// ends, so that the moves they made ask for no second layout.
struct PendingGeometry : KelContainer {
    // Naming the protected member through the derived struct is what the language allows here. The
    // resulting member pointer has the type of a KelContainer member, so it applies to a container
    // that is no PendingGeometry, without a cast.
    static void clear(KelContainer* container)
    {
        container->*(&PendingGeometry::fGeometryRequestPending) = false;
    }
};

// The area the tracker covers on screen, resize handles included, which is what has to be
// repainted when a view moves. trackerRect below gives the bare rectangle without the handles,
// which is what a new group is sized from.
KelRect trueRect(KelViewTracker* tracker)
{
    CRect rect;
    tracker->GetTrueRect(&rect);
    return KelRect(rect.left, rect.top, rect.right, rect.bottom);
}

KelRect trackerRect(KelViewTracker* tracker)
{
    return KelRect(tracker->m_rect.left, tracker->m_rect.top, tracker->m_rect.right, tracker->m_rect.bottom);
}

// The rectangle the children of the container are placed in: a container
// with a window of its own places them in its client area.
KelRect childSpace(KelContainer* container)
{
    // The two cases differ in origin. A container 200 wide at x = 40 gives 0 to 200 when it has a
    // window, and its own bounds, 40 to 240, when it has none.
    if (container->isOwnWindow())
        return KelRect(0, 0, container->getWidth(), container->getHeight());
    return container->getBounds();
}

// Wraps the number as a value of the enumeration named KelOrientation, so that the property table
// receives a typed enum and not a bare integer.
KelData orientation(long value)
{
    return KelData(KelEnum(static_cast<_KelAtomRecord*>(KelAtom("KelOrientation")), value));
}

// Compares the exact class name, so a view of a derived class with another name does not match. A
// null view matches nothing.
bool isClass(KelView* view, const char* name)
{
    return view && view->getClassName() == KelAtom(name);
}

} // namespace

// ==== construction

KelLayoutTool::KelLayoutTool()
{
    // Agrees with fIsBulletinBoard starting out false: dialogSelectionChanged computes 1 for that
    // state too. It is set before the probes go on, so the first notification finds the field
    // filled.
    fCurrentDialogType = 1;
    attachProbes();
}

// Copies the base part alone. The selection fields take their initialisers, not the other tool's
// values, and fProbesAttached stays false, so the destructor of a copy has no probes to remove.
KelLayoutTool::KelLayoutTool(const KelLayoutTool& other) : KelTool(other) { }

// The selection signal belongs to a static record that outlives the tool, so the probe has to come
// off here; left on, the next selection change would call into a destroyed object.
KelLayoutTool::~KelLayoutTool()
{
    detachProbes();
    delete fSimulateList;
}

// Assigns the base part and leaves this class's own fields as they are. fSimulateList is owned and
// deleted by each tool, so copying the pointer would lead to a double deletion.
KelLayoutTool& KelLayoutTool::operator=(const KelLayoutTool& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this)
        KelTool::operator=(other);
    return *this;
}

// Must run once per tool: it does not test fProbesAttached. The first probe sits on the record
// shared by all containers, the other two on this tool's own fields.
void KelLayoutTool::attachProbes()
{
    KelContainer::fRRInfo.fSelectionSignal.addProbe(static_cast<KelProbeCallback>(&KelLayoutTool::selectionProbe),
                                                    this, kInternalProbe);
    fShowGrid.addProbe(static_cast<KelProbeCallback>(&KelLayoutTool::showGridProbe), this, kInternalProbe);
    fShowLayoutHints.addProbe(static_cast<KelProbeCallback>(&KelLayoutTool::layoutHintProbe), this,
                              kInternalProbe);
    fProbesAttached = true;
}

void KelLayoutTool::detachProbes()
{
    // Makes the call harmless for a copy, which never attached, and for a second call.
    if (!fProbesAttached)
        return;
    KelContainer::fRRInfo.fSelectionSignal.removeProbe(
        static_cast<KelProbeCallback>(&KelLayoutTool::selectionProbe), this);
    fShowGrid.removeProbe(static_cast<KelProbeCallback>(&KelLayoutTool::showGridProbe), this);
    fShowLayoutHints.removeProbe(static_cast<KelProbeCallback>(&KelLayoutTool::layoutHintProbe), this);
    fProbesAttached = false;
}

// The three probe callbacks ignore their argument and pass on the signal or field they were placed
// on, which gives the public handlers a typed reference.
void KelLayoutTool::selectionProbe(KelProbeObject*)
{
    dialogSelectionChanged(KelContainer::fRRInfo.fSelectionSignal);
}

void KelLayoutTool::showGridProbe(KelProbeObject*)
{
    showGridChanged(fShowGrid);
}

void KelLayoutTool::layoutHintProbe(KelProbeObject*)
{
    layoutHintChanged(fShowLayoutHints);
}

// ==== the selection

long KelLayoutTool::selectedCount() const
{
    // Null container and null set both count as zero, so callers may ask before any selection was
    // reported.
    KelSeq* set = fRRContainer ? fRRContainer->rrGetSelectedSet() : nullptr;
    return set ? set->getLength() : 0;
}

KelViewTracker* KelLayoutTool::tracker(long index) const
{
    return fRRContainer ? fRRContainer->rrGetViewTracker(index) : nullptr;
}

// Null when there is no container, no tracker at the index, or a tracker without a view. The
// callers test for it, since they walk the selection by index.
KelView* KelLayoutTool::selectedView(long index) const
{
    KelViewTracker* t = tracker(index);
    return t ? t->getView() : nullptr;
}

// Accepts a null tracker but needs fRRContainer set. The geometry commands call it twice for each
// view, before the move to repaint the old place and after it to repaint the new one.
void KelLayoutTool::invalidateTracker(KelViewTracker* t)
{
    // Trackers are in the client coordinates of the container's window.
    if (t)
        fRRContainer->invalidateViewAbsolute(trueRect(t), true);
}

// Reads fInSameContainer, so that field must be current before the call. One selected container
// answers for itself; one selected plain view, or several siblings, answer with their parent;
// views of different parents give null.
KelContainer* KelLayoutTool::gridTarget() const
{
    if (selectedCount() == 1) {
        KelView* only = selectedView(0);
        if (only && only->isContainerView())
            if (auto* container = dynamic_cast<KelContainer*>(only))
                return container;
    }
    if (static_cast<bool>(fInSameContainer)) {
        KelView* first = selectedView(0);
        return first ? first->getParentContainer() : nullptr;
    }
    return nullptr;
}

// Turns the record's reason into the published fields. Losing the selection context clears
// everything, emptying the selection keeps the container and its kind, and a changed set
// recomputes all of it. Other reasons leave the selection fields alone.
void KelLayoutTool::dialogSelectionChanged(KelSignal&)
{
    KelRRInfo& info = KelContainer::fRRInfo;
    const int reason = info.getReason();
    if (reason == KelRRInfo::kelRRNoSelection) {
        fIsBulletinBoard = false;
        fNumSelected = 0;
        fInSameContainer = false;
        {
            GridSync sync;
            fShowGrid = false;
        }
        // Without a container, selectedCount gives zero and the commands stop or beep, so the old
        // pointer is not used after the rearranging has ended.
        fRRContainer = nullptr;
    } else if (reason == KelRRInfo::kelRRRemoveAllSelected) {
        fNumSelected = 0;
        fInSameContainer = false;
    } else if (reason >= KelRRInfo::kelRRSelectedSetChanged && reason <= KelRRInfo::kelRRSelectRemoved) {
        fRRContainer = info.getContainer();
        if (!fRRContainer)
            return;
        const long n = selectedCount();
        fNumSelected = static_cast<int>(n);
        if (n < 1) {
            fInSameContainer = false;
            fIsBulletinBoard = false;
        } else {
            KelView* first = selectedView(0);
            KelContainer* parent = first ? first->getParentContainer() : nullptr;
            // A single view passes without the loop running. For more, the first view whose parent
            // differs, or a missing view, ends the loop with false.
            bool same = true;
            for (long i = 1; same && i < n; ++i) {
                KelView* view = selectedView(i);
                same = view && view->getParentContainer() == parent;
            }
            fInSameContainer = same;
            // With different parents fIsBulletinBoard keeps its earlier value. A command on
            // several views that needs free placement therefore tests fInSameContainer as well.
            if (same)
                fIsBulletinBoard = parent && parent->childrenPlacedFreely();
        }
        // Comes after fInSameContainer is written, because gridTarget reads it. The guard lets the
        // field take over the container's state without the probe writing it back; with no target
        // the field keeps its value.
        if (KelContainer* target = gridTarget()) {
            GridSync sync;
            fShowGrid = target->gridIsShowing();
        }
    }
    // 0 when the selection sits in a container that places its children freely, 1 otherwise.
    fCurrentDialogType = static_cast<bool>(fIsBulletinBoard) ? 0 : 1;
}

// Carries a change made by the user of the field into the views. A change made by
// dialogSelectionChanged stops at the first test, and so does one made while no container is being
// rearranged.
void KelLayoutTool::showGridChanged(KelNum<bool>& value)
{
    if (fShowGridSync || !fRRContainer)
        return;
    fNumSelected = static_cast<int>(selectedCount());
    if (static_cast<int>(fNumSelected) < 1)
        return;
    if (KelContainer* target = gridTarget())
        target->gridIsShowing(static_cast<bool>(value));
}

void KelLayoutTool::layoutHintChanged(KelNum<bool>& value)
{
    if (!fFramework)
        return;
    // The builder frame publishes its open views as a field.
    KelData listed = fFramework->getFieldByName(KelAtom("fChildViewList"));
    // The type is tested before the conversion, as the field may be missing or hold something
    // other than an object. The dynamic_cast then turns an object of another class into null,
    // which ends the call.
    auto* list = listed.getType() == kelObjectType
                     ? dynamic_cast<KelObjectDataArray*>(static_cast<KelProbeObject*>(listed))
                     : nullptr;
    if (!list)
        return;
    const bool on = static_cast<bool>(value);
    for (long i = 0; i < list->length(); ++i) {
        auto* entry = static_cast<KelProbeObject*>(list->getElementPtr(i));
        // A view object answers the name of the class it shows, not its
        // own, so it is known by what it is.
        auto* viewObject = dynamic_cast<KelViewObj*>(entry);
        if (!viewObject)
            continue;
        KelShell* shell = viewObject->getShell();
        if (!shell)
            continue;
        // The flag goes to the shell first and the layout request follows, so that the new layout
        // already runs with the new setting.
        KelView* top = shell->childView(0);
        shell->setDrawRearrangeHints(on);
        shell->requestNewBounds(top, false);
    }
}

// The group commands refuse such a selection: a group is put into the parent of the selected
// views, and the top view is the one the rest of the dialog lies in.
bool KelLayoutTool::selectHasEmbeddedView()
{
    if (!fRRContainer)
        return false;
    KelView* top = fRRContainer->childView(0);
    for (long i = 0, n = selectedCount(); i < n; ++i)
        if (top && selectedView(i) == top)
            return true;
    return false;
}

// ==== geometry

void KelLayoutTool::alignLeft()
{
    align(kelEdgeLeft);
}

void KelLayoutTool::alignTop()
{
    align(kelEdgeTop);
}

void KelLayoutTool::alignBottom()
{
    align(kelEdgeBottom);
}

void KelLayoutTool::alignRight()
{
    align(kelEdgeRight);
}

void KelLayoutTool::centerHorz()
{
    center(kelCenterHorizontal);
}

void KelLayoutTool::centerVert()
{
    center(kelCenterVertical);
}

void KelLayoutTool::makeSameWidth()
{
    makeSame(kelSizeWidth);
}

void KelLayoutTool::makeSameHeight()
{
    makeSame(kelSizeHeight);
}

void KelLayoutTool::makeSameSize()
{
    makeSame(kelSizeBoth);
}

void KelLayoutTool::bringToFront()
{
    sendTo(kelZOrderFront);
}

void KelLayoutTool::sendToBack()
{
    sendTo(kelZOrderBack);
}

void KelLayoutTool::ungroup() { }

bool KelLayoutTool::fIsSimulating = false;

// Moves every selected view but the last so that one edge meets the same edge of the last, which
// is the reference and stays put. Sizes do not change. It needs two views or more in one container
// that places its children freely; in any other layout the container itself decides the positions.
void KelLayoutTool::align(Edge edge)
{
    if (!fRRContainer)
        return;
    const long n = selectedCount();
    if (n < 2 || !static_cast<bool>(fInSameContainer) || !static_cast<bool>(fIsBulletinBoard)) {
        beep();
        return;
    }
    {
        // The block ends before the update at the bottom, so the compression is over when the
        // container repaints.
        KelViewCompress compress(fRRContainer, false, true, false);
        KelView* reference = selectedView(n - 1);
        KelContainer* parent = reference ? reference->getParentContainer() : nullptr;
        if (!parent)
            return;
        const KelRect& to = reference->getBounds();
        for (long i = 0; i < n - 1; ++i) {
            KelViewTracker* t = tracker(i);
            KelView* view = t ? t->getView() : nullptr;
            if (!view)
                continue;
            invalidateTracker(t);
            KelRect rect = view->getBounds();
            switch (edge) {
            case kelEdgeLeft:
                // Subtracting the difference shifts the whole rectangle. With rect.left 30 and
                // to.left 10 it moves by 20 to the left; with 5 and 10 the difference is -5 and it
                // moves 5 to the right.
                rect -= KelPoint(rect.left - to.left, 0);
                break;
            case kelEdgeTop:
                rect -= KelPoint(0, rect.top - to.top);
                break;
            case kelEdgeRight:
                rect -= KelPoint(rect.right - to.right, 0);
                break;
            case kelEdgeBottom:
                rect -= KelPoint(0, rect.bottom - to.bottom);
                break;
            }
            KelPoint none;
            // Holds the view for the length of the call, which takes a counted reference.
            KelRef<KelView> moved(view);
            parent->rrMoveChild(none, moved, rect);
            // The tracker's rectangle is taken from the view again before the second invalidation;
            // the other way round, the old place would be invalidated twice and the new one not at
            // all.
            t->computeRectFromView();
            invalidateTracker(t);
        }
    }
    fRRContainer->update();
}

// Moves the selection as one block: the shift comes from the union of all the bounds, so the
// distances between the views stay. One view is enough here, as the reference is the container.
void KelLayoutTool::center(Center direction)
{
    const long n = selectedCount();
    if (!fRRContainer || n < 1 || !static_cast<bool>(fInSameContainer) || !static_cast<bool>(fIsBulletinBoard)) {
        beep();
        return;
    }
    KelContainer* container = selectedView(0) ? selectedView(0)->getParentContainer() : nullptr;
    if (!container)
        return;
    KelRect selection;
    KelViewTrackerIterator it(fRRContainer);
    for (; !it.isDone(); it.next())
        if (KelViewTracker* t = it.getCurrent(); t && t->getView())
            selection.unionRect(selection, t->getView()->getBounds());
    // In a space 200 wide, a selection from 20 to 80 has its centre at 50 and the space at 100, so
    // each view moves 50 to the right. The other axis is then set to zero.
    KelPoint shift = childSpace(container)[kelRectCenter] - selection[kelRectCenter];
    if (direction == kelCenterHorizontal)
        shift.y = 0;
    else
        shift.x = 0;
    // The second pass has to wait for the first, since moving views while the union is still being
    // gathered would change the result.
    for (it.reset(); !it.isDone(); it.next()) {
        KelViewTracker* t = it.getCurrent();
        KelView* view = t ? t->getView() : nullptr;
        if (!view)
            continue;
        invalidateTracker(t);
        KelRect rect = view->getBounds() + shift;
        KelPoint none;
        KelRef<KelView> moved(view);
        container->rrMoveChild(none, moved, rect);
        t->computeRectFromView();
        invalidateTracker(t);
    }
}

// Gives every selected view but the last the size of the last. Unlike align it accepts views of
// different parents and any layout, so each view is handled according to its own parent.
void KelLayoutTool::makeSame(Size size)
{
    if (!fRRContainer)
        return;
    const long n = selectedCount();
    if (n < 2) {
        beep();
        return;
    }
    bool relayout = false;
    {
        KelViewCompress compress(fRRContainer, true, true, false);
        KelView* reference = selectedView(n - 1);
        if (!reference)
            return;
        for (long i = 0; i < n - 1; ++i) {
            KelViewTracker* t = tracker(i);
            KelView* view = t ? t->getView() : nullptr;
            KelContainer* parent = view ? view->getParentContainer() : nullptr;
            if (!parent)
                continue;
            invalidateTracker(t);
            KelRect rect = view->getBounds();
            if (size == kelSizeWidth || size == kelSizeBoth) {
                long width = reference->getWidth();
                // The limits of the view win over the reference: with a reference of 300 and
                // limits of 50 and 200 the width becomes 200. The maximum is applied last and so
                // prevails if the limits cross. A view that may exceed its maximum takes the
                // reference width unchanged.
                if (!view->canBeBiggerThanMax(kelXAxis)) {
                    width = std::max(width, view->minWidth());
                    width = std::min(width, view->maxWidth());
                }
                rect.width(width);
            }
            if (size == kelSizeHeight || size == kelSizeBoth) {
                long height = reference->getHeight();
                if (!view->canBeBiggerThanMax(kelYAxis)) {
                    height = std::max(height, view->minHeight());
                    height = std::min(height, view->maxHeight());
                }
                rect.height(height);
            }
            if (parent->childrenPlacedFreely()) {
                KelPoint none;
                KelRef<KelView> moved(view);
                parent->rrMoveChild(none, moved, rect);
                view->computeDesired();
            } else {
                // Where the parent does the layout, the new size is only a wish. It is set, the
                // desired size is worked out from it and set in turn, and the parent's layout is
                // asked for again.
                view->setBounds(rect, false, true, false);
                view->computeDesired();
                view->minWidth();
                view->maxWidth();
                view->minHeight();
                view->maxHeight();
                const KelRect desired(view->getDesiredPosition(), view->desiredWidth(), view->desiredHeight());
                view->setBounds(desired, false, true, false);
                view->requestNewBounds(view, false);
                relayout = true;
            }
            t->computeRectFromView();
            invalidateTracker(t);
        }
        PendingGeometry::clear(fRRContainer);
    }
    // Done once after the loop, and after the compression has ended. One view in a managed layout
    // is enough to need the full layout; if all were placed freely a repaint will do.
    if (relayout)
        fRRContainer->requestNewBounds(fRRContainer, false);
    else
        fRRContainer->update();
}

// The order of the child list is the stacking order, with index 0 at the back and the last index
// in front. Works on one view, since the relative order of several would be open.
void KelLayoutTool::sendTo(ZOrder order)
{
    if (!fRRContainer)
        return;
    if (selectedCount() != 1 || !static_cast<bool>(fIsBulletinBoard)) {
        beep();
        return;
    }
    KelView* view = selectedView(0);
    KelContainer* parent = view ? view->getParentContainer() : nullptr;
    if (!parent)
        return;
    // Keeps the view alive between its removal from the list and its return to it.
    KelRef<KelView> held(view);
    const long n = parent->numChildren();
    const long k = parent->childIndex(held);
    // Of four children, the one at index 1 goes to 0 for the back, or is taken out and added as
    // the new index 3 for the front. A view already in place, or one not found, leaves the list
    // untouched.
    if (order == kelZOrderBack && k > 0) {
        parent->childListRemove(k);
        parent->childListInsert(0, view);
    } else if (order == kelZOrderFront && k >= 0 && k != n - 1) {
        parent->childListRemove(k);
        parent->childListAdd(view);
    }
    // A view with its own window is also stacked by the system, apart from the child list, so both
    // orders are changed together. The zeros are ignored because of the two flags.
    if (view->isOwnWindow())
        if (HWND window = view->getHWND())
            SetWindowPos(window, order == kelZOrderBack ? HWND_BOTTOM : HWND_TOP, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE);
    invalidateTracker(tracker(0));
    fRRContainer->update();
}

// ==== grouping

void KelLayoutTool::group()
{
    if (!fRRContainer)
        return;
    if (selectedCount() < 1 || selectHasEmbeddedView()) {
        beep();
        return;
    }
    KelContainer* made = newGroup("KelJavaBulletinBoard", false);
    if (!made)
        return;
    // The new view is held from here on, so it is released with this reference if insertGroup
    // finds no parent to put it in.
    KelRef<KelView> group(made);
    // The table belongs to the caller, hence the delete once the group has taken the values. The
    // group gets its looks before it is inserted, so its first layout already uses them.
    KelTable& properties = made->getProperties(true);
    properties.set(KelAtom("Layout Style"), orientation(4));
    properties.set(KelAtom("Caption Is Visible"), KelData(false));
    properties.set(KelAtom("Margin"), KelData(false));
    properties.set(KelAtom("Border"), KelData(false));
    KelTable local(4, false, false);
    made->setProperties(properties, local, true);
    delete &properties;
    insertGroup(made, false);
}

void KelLayoutTool::horzGroup()
{
    boxGroup(kelBoxHorizontal);
}

void KelLayoutTool::vertGroup()
{
    boxGroup(kelBoxVertical);
}

void KelLayoutTool::titledGroup()
{
    boxGroup(kelBoxTitled);
}

// The three box commands differ in their properties alone. A titled box is stacked like the
// vertical one, with margin, caption and border switched on; the two others have these off.
void KelLayoutTool::boxGroup(BoxType type)
{
    if (!fRRContainer)
        return;
    if (selectedCount() < 1 || selectHasEmbeddedView()) {
        beep();
        return;
    }
    KelContainer* made = newGroup("KelJavaBox", true);
    if (!made)
        return;
    KelRef<KelView> group(made);
    KelTable& properties = made->getProperties(true);
    const bool titled = type == kelBoxTitled;
    properties.set(KelAtom("Layout Style"), orientation(type == kelBoxHorizontal ? 0 : 1));
    for (const char* key : { "Margin", "Caption Is Visible", "Border", "Border Height" })
        properties.set(KelAtom(key), KelData(titled));
    properties.set(KelAtom("Margin (Internal)"), KelData(true));
    KelTable local(4, false, false);
    made->setProperties(properties, local, true);
    delete &properties;
    insertGroup(made, true);
}

// The class of the dialog's top view decides the kind: a Java view gets a group created by class
// name, a menu is refused, and any other gets the native box or bulletin board. The result is held
// by nobody yet, so the caller must take a reference at once.
KelContainer* KelLayoutTool::newGroup(const char* javaClass, bool box)
{
    KelView* top = fRRContainer->childView(0);
    if (isClass(top, "KelEmbeddedViewMenu")) {
        beep();
        return nullptr;
    }
    if (!isClass(top, "KelJavaEmbeddedView")) {
        if (box)
            return new KelBox;
        return new KelBulletinBoard;
    }
    // The Java views come with the Java extension; without it nothing is
    // made and the dialog stays as it is.
    KelProbeObject* made = KelProbeObject::createFromName(KelAtom(javaClass), nullptr);
    if (auto* container = dynamic_cast<KelContainer*>(made))
        return container;
    // Something was made, but it is no container. A counted object is disposed of by taking and
    // dropping a reference; anything else is deleted directly, which does nothing when creation
    // gave null.
    if (auto* object = dynamic_cast<KelObject*>(made)) {
        KelRef<KelObject> last(object);
    } else {
        delete made;
    }
    beep();
    return nullptr;
}

// Puts the group next to or in place of the last selected view, moves the selected views into it
// and selects the group instead. The caller has checked that the selection is not empty and holds
// its own reference to the group.
void KelLayoutTool::insertGroup(KelContainer* group, bool box)
{
    const long n = selectedCount();
    KelView* reference = selectedView(n - 1);
    KelContainer* parent = reference ? reference->getParentContainer() : nullptr;
    if (!parent)
        return;
    KelRef<KelView> held(group);
    // A box in a box takes the reference view's place before the view
    // moves into it; held here, the view does not go in between.
    KelRef<KelView> keptReference(reference);
    {
        KelViewCompress compress(fRRContainer, true, true, false);
        KelShell* shell = parent->getShell(true);
        auto* top = dynamic_cast<KelEmbeddedView*>(shell ? shell->childView(0) : nullptr);
        group->showView();
        group->state(kelRearrangeState, true);
        // The group is mapped into the parent before it is inserted there. The view lists come
        // from the dialog's top view, and both are null when that is no embedded view.
        group->mapParent(parent, top ? top->getEditorViewList() : nullptr, top ? top->getEnvViewList() : nullptr);
        if (box) {
            KelRect rect = reference->getBounds();
            if (parent->childrenPlacedFreely()) {
                KelPoint none;
                parent->rrInsertChild(none, held, rect);
            } else {
                // The index is read before the reference view is taken out, and the box goes in at
                // the same index, so the siblings keep their order: in A, B, C with B as reference
                // the result is A, box, C.
                const long index = parent->childIndex(KelRef<KelView>(reference));
                parent->deleteChild(index);
                parent->insertChild(held, index);
            }
        } else {
            // Tracker rectangles are in the client coordinates of the rearranging container's
            // window, while the group is placed in its parent, which may have another window. When
            // the two differ, both corners are converted.
            const HWND from = fRRContainer->getHWND();
            const HWND to = parent->getHWND();
            KelRect bounds;
            KelViewTrackerIterator it(fRRContainer);
            for (; !it.isDone(); it.next())
                if (KelViewTracker* t = it.getCurrent())
                    bounds.unionRect(bounds, trackerRect(t));
            if (from && to && from != to) {
                POINT corners[2] = { { bounds.left, bounds.top }, { bounds.right, bounds.bottom } };
                MapWindowPoints(from, to, corners, 2);
                bounds = KelRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
            }
            group->setBounds(bounds, true, true, true);
            if (parent->childrenPlacedFreely()) {
                KelPoint corner(bounds.left, bounds.top);
                parent->rrInsertChild(corner, held, bounds);
            } else {
                // Inserts the group just ahead of the reference view, which is still in the parent
                // here; it leaves with the other selected views below.
                parent->insertChild(held, parent->childIndex(KelRef<KelView>(reference)));
            }
        }
        PendingGeometry::clear(fRRContainer);
    }
    // Has to come before the selection is replaced, because it moves whatever is selected at this
    // moment. Afterwards the set is emptied and holds the group alone, so that a next command acts
    // on the group.
    fRRContainer->rrMoveSelectedSet(group);
    KelRRInfo& info = KelContainer::fRRInfo;
    info.notify(true);
    fRRContainer->rrRemoveAllSelectedViews(false);
    fRRContainer->rrAddSelectedView(group, true);
    info.notify(false);
    // Reported last, when the group is inserted, filled and selected, since the tools that follow
    // the record read the selection as soon as they are told.
    info.selectChanged(group, KelRRInfo::kelRRSelectChild);
}

// ==== class glue

KEL_FNOFT_H(KelLayoutTool)
KEL_FNOFT_V(KelLayoutTool, void, (), 0)
KEL_FNOFT_V(KelLayoutTool, void, (), 1)
KEL_FNOFT_V(KelLayoutTool, void, (), 2)
KEL_FNOFT_V(KelLayoutTool, void, (), 3)
KEL_FNOFT_V(KelLayoutTool, void, (), 4)
KEL_FNOFT_V(KelLayoutTool, void, (), 5)
KEL_FNOFT_V(KelLayoutTool, void, (), 6)
KEL_FNOFT_V(KelLayoutTool, void, (), 7)
KEL_FNOFT_V(KelLayoutTool, void, (), 8)
KEL_FNOFT_V(KelLayoutTool, void, (), 9)
KEL_FNOFT_V(KelLayoutTool, void, (), 10)
KEL_FNOFT_V(KelLayoutTool, void, (), 11)
KEL_FNOFT_V(KelLayoutTool, void, (), 12)
KEL_FNOFT_V(KelLayoutTool, void, (), 13)
KEL_FNOFT_V(KelLayoutTool, void, (), 14)
KEL_FNOFT_V(KelLayoutTool, void, (), 15)
KEL_FNOFT_V(KelLayoutTool, void, (), 16)
KEL_FNOFT_T(KelLayoutTool)
KEL_FNOFT_E(KelLayoutTool, alignLeft, kelAdapter)
KEL_FNOFT_E(KelLayoutTool, alignTop, kelAdapter)
KEL_FNOFT_E(KelLayoutTool, alignBottom, kelAdapter)
KEL_FNOFT_E(KelLayoutTool, alignRight, kelAdapter)
KEL_FNOFT_E(KelLayoutTool, group, kelAdapter)
KEL_FNOFT_E(KelLayoutTool, ungroup, kelAdapter)
KEL_FNOFT_E(KelLayoutTool, horzGroup, kelAdapter)
KEL_FNOFT_E(KelLayoutTool, vertGroup, kelAdapter)
KEL_FNOFT_E(KelLayoutTool, titledGroup, kelAdapter)
KEL_FNOFT_E(KelLayoutTool, bringToFront, kelAdapter)
KEL_FNOFT_E(KelLayoutTool, sendToBack, kelAdapter)
KEL_FNOFT_E(KelLayoutTool, makeSameWidth, kelAdapter)
KEL_FNOFT_E(KelLayoutTool, makeSameHeight, kelAdapter)
KEL_FNOFT_E(KelLayoutTool, makeSameSize, kelAdapter)
KEL_FNOFT_E(KelLayoutTool, centerHorz, kelAdapter)
KEL_FNOFT_E(KelLayoutTool, centerVert, kelAdapter)
KEL_FNOFT_E(KelLayoutTool, simulate, kelAdapter)
KEL_FNOFT_ET(KelLayoutTool)
KEL_FNOPT_H(KelLayoutTool, KelTool, 17)
KEL_FNOPT_E(KelLayoutTool, 0)
KEL_FNOPT_E(KelLayoutTool, 1)
KEL_FNOPT_E(KelLayoutTool, 2)
KEL_FNOPT_E(KelLayoutTool, 3)
KEL_FNOPT_E(KelLayoutTool, 4)
KEL_FNOPT_E(KelLayoutTool, 5)
KEL_FNOPT_E(KelLayoutTool, 6)
KEL_FNOPT_E(KelLayoutTool, 7)
KEL_FNOPT_E(KelLayoutTool, 8)
KEL_FNOPT_E(KelLayoutTool, 9)
KEL_FNOPT_E(KelLayoutTool, 10)
KEL_FNOPT_E(KelLayoutTool, 11)
KEL_FNOPT_E(KelLayoutTool, 12)
KEL_FNOPT_E(KelLayoutTool, 13)
KEL_FNOPT_E(KelLayoutTool, 14)
KEL_FNOPT_E(KelLayoutTool, 15)
KEL_FNOPT_E(KelLayoutTool, 16)
KEL_FNOPT_T(KelLayoutTool)
KEL_FIOFT_H(KelLayoutTool)
KEL_FIOFT_V(KelLayoutTool, KelNum<bool>, 0)
KEL_FIOFT_V(KelLayoutTool, KelNum<int>, 1)
KEL_FIOFT_V(KelLayoutTool, KelNum<bool>, 2)
KEL_FIOFT_V(KelLayoutTool, KelNum<bool>, 3)
KEL_FIOFT_V(KelLayoutTool, KelNum<short>, 4)
KEL_FIOFT_V(KelLayoutTool, KelNum<short>, 5)
KEL_FIOFT_V(KelLayoutTool, KelNum<int>, 6)
KEL_FIOFT_V(KelLayoutTool, KelNum<bool>, 7)
KEL_FIOFT_T(KelLayoutTool)
KEL_FIOFT_E(KelLayoutTool, fIsBulletinBoard)
KEL_FIOFT_E(KelLayoutTool, fNumSelected)
KEL_FIOFT_E(KelLayoutTool, fInSameContainer)
KEL_FIOFT_E(KelLayoutTool, fShowGrid)
KEL_FIOFT_E(KelLayoutTool, fGridWidth)
KEL_FIOFT_E(KelLayoutTool, fGridHeight)
KEL_FIOFT_E(KelLayoutTool, fCurrentDialogType)
KEL_FIOFT_E(KelLayoutTool, fShowLayoutHints)
KEL_FIOFT_ET(KelLayoutTool)
KEL_FIOPT_H(KelLayoutTool, KelTool, 8)
KEL_FIOPT_E(KelLayoutTool, 0, 0)
KEL_FIOPT_E(KelLayoutTool, 1, 0)
KEL_FIOPT_E(KelLayoutTool, 2, 0)
KEL_FIOPT_E(KelLayoutTool, 3, 0)
KEL_FIOPT_E(KelLayoutTool, 4, 0)
KEL_FIOPT_E(KelLayoutTool, 5, 0)
KEL_FIOPT_E(KelLayoutTool, 6, 0)
KEL_FIOPT_E(KelLayoutTool, 7, 0)
KEL_FIOPT_T(KelLayoutTool)

KEL_CTC(KelLayoutTool, 0, KEL_BUILDER)
KEL_CREATE(KelLayoutTool)
KEL_GET_MO(KelLayoutTool)
KEL_BUILDER_FORCE_INSTANTIATE(KelLayoutTool)
