// The rearrangement record: its log of the last selection change, its
// announcements, the palette's control candidate and its creation.
#include <rrinfo.hpp>

#include "view/shellhooks.hpp"

#include "glue/viewsatomlist.hpp"

#include <interact.hpp>
#include <keldebug.hpp>
#include <kelsystem.hpp>
#include <metaobj.hpp>
#include <objpath.hpp>
#include <seq.hpp>
#include <table.hpp>

#include <algorithm>

namespace {

// Keeps one shared record, KelContainer::fRRInfo, of the rearrangement in progress. The selection
// methods write the reason and the views concerned and then fire a signal, so probes read the
// details from the record itself; while announcements are suspended through notify, these methods
// leave the record alone. A candidate stored by setControlCandidate and setMemberName is tested by
// canDrop and turned into a placed view by createControlCandidate. A hook on departing views
// clears pointers that would otherwise dangle.
const KelAtom kThis("this");
const KelAtom kBaseArray("KelBaseArray");

// The views that go are forgotten by the library's record.
void forgetGoingView(KelView* view)
{
    KelContainer::fRRInfo.forgetView(view);
}

// Ties the hook to a static object's lifetime. Statics of one file are destroyed in reverse order,
// so the hook is cleared before the record it writes to goes away.
struct ForgetHook {
    ForgetHook() { KelView::fViewGoingHook = forgetGoingView; }
    ~ForgetHook() { KelView::fViewGoingHook = nullptr; }
};

} // namespace

KelRRInfo KelContainer::fRRInfo;

namespace {
// After fRRInfo, so that the record is there whenever the hook can run.
ForgetHook forgetHook;
} // namespace

KelRRInfo::KelRRInfo() = default;

KelRRInfo::KelRRInfo(const KelRRInfo& other)
{
    copyMembers(other);
}

KelRRInfo& KelRRInfo::operator=(const KelRRInfo& other)
{
    if (this != &other)
        copyMembers(other);
    return *this;
}

KelRRInfo::~KelRRInfo() = default;

// Shared by the copy constructor and the assignment. The signals are left out, so probes stay with
// the record they were attached to. The suspension count is copied, so a copy taken while
// announcements are suspended starts suspended and needs its own resumes. A new data field must be
// added here as well, or copies lose it.
void KelRRInfo::copyMembers(const KelRRInfo& other)
{
    fCreateHandled = other.fCreateHandled;
    fCreateRect = other.fCreateRect;
    fCreateAbsolute = other.fCreateAbsolute;
    fCreateContainer = other.fCreateContainer;
    fObjectPath = other.fObjectPath;
    fCompressCount = other.fCompressCount;
    fReason = other.fReason;
    fSelectedViewKind = other.fSelectedViewKind;
    fContainer = other.fContainer;
    fSelectedView = other.fSelectedView;
    fDialogFrame = other.fDialogFrame;
    fEmbeddedDialog = other.fEmbeddedDialog;
    fTypeName = other.fTypeName;
    fArrayTypeName = other.fArrayTypeName;
    fConnectionName = other.fConnectionName;
    fMemberName = other.fMemberName;
    fMemberIsArray = other.fMemberIsArray;
    fCreatedView = other.fCreatedView;
    fContainerHintShowing = other.fContainerHintShowing;
    fInArrayProbe = other.fInArrayProbe;
    fCandidateClasses = other.fCandidateClasses;
    fThisClassName = other.fThisClassName;
}

void KelRRInfo::fire(KelSignal& signal)
{
    signal.fireProbes();
}

void KelRRInfo::notify(bool suspend)
{
    // Suspensions nest: after two calls with true, it takes two calls with false to bring the
    // count back to 0.
    if (suspend) {
        ++fCompressCount;
        return;
    }
    // A resume without a suspension would leave the count negative and
    // silence every later announcement.
    KEL_ASSERT_MSG(fCompressCount > 0, "RR Compress out of sync");
    if (fCompressCount > 0)
        --fCompressCount;
}

void KelRRInfo::forgetView(KelView* view)
{
    if (!view)
        return;
    if (fSelectedView == view)
        fSelectedView = nullptr;
    if (static_cast<KelView*>(fContainer) == view)
        fContainer = nullptr;
    if (fEmbeddedDialog == view)
        fEmbeddedDialog = nullptr;
    // The frame is held as a shell and not as a view, so a departing shell is matched through
    // getShell.
    if (view && view->isShell() && view->getShell(false) == fDialogFrame)
        fDialogFrame = nullptr;
    if (static_cast<KelView*>(fCreateContainer) == view)
        fCreateContainer = nullptr;
}

void KelRRInfo::selectedSetChanged(KelContainer* container, bool fire)
{
    if (!canNotify())
        return;
    fReason = kelRRSelectedSetChanged;
    fContainer = container;
    fSelectedView = nullptr;
    fDialogFrame = container ? container->getShell(false) : nullptr;
    fEmbeddedDialog = container ? container->childView(0) : nullptr;
    // With fire false the record is updated silently; KelView::acceptDrop uses this to set the
    // container before it passes the drop on as a mouse press.
    if (fire)
        this->fire(fSelectionSignal);
}

void KelRRInfo::selectChanged(KelView* view, SelectedViewKind kind)
{
    if (!canNotify())
        return;
    fSelectedViewKind = kind;
    if (kind == kelRRSelectAlone && fContainer) {
        // Clearing the old selection can call back into this record. Suspended, those calls return
        // early, so probes get one change instead of a removal first, and the kind stored above is
        // not overwritten.
        notify(true);
        fContainer->rrRemoveAllSelectedViews(true);
        notify(false);
    }
    fReason = kelRRSelectChanged;
    fSelectedView = view;
    fire(fSelectionSignal);
}

void KelRRInfo::selectAdded(KelView* view, SelectedViewKind kind)
{
    if (!canNotify())
        return;
    fSelectedViewKind = kind;
    fReason = kelRRSelectAdded;
    fSelectedView = view;
    fire(fSelectionSignal);
}

void KelRRInfo::selectRemoved(KelView* view, SelectedViewKind kind)
{
    if (!canNotify())
        return;
    fSelectedViewKind = kind;
    fReason = kelRRSelectRemoved;
    fSelectedView = view;
    fire(fSelectionSignal);
}

void KelRRInfo::removeAllSelected()
{
    // The container, frame and embedded dialog stay recorded, since the set still exists and is
    // merely empty; noSelection drops them too.
    if (!canNotify())
        return;
    fSelectedViewKind = kelRRSelectNone;
    fReason = kelRRRemoveAllSelected;
    fSelectedView = nullptr;
    fCreatedView = nullptr;
    fire(fSelectionSignal);
}

void KelRRInfo::noSelection()
{
    if (!canNotify())
        return;
    fSelectedViewKind = kelRRSelectNone;
    fReason = kelRRNoSelection;
    fContainer = nullptr;
    fSelectedView = nullptr;
    fDialogFrame = nullptr;
    fEmbeddedDialog = nullptr;
    fCreatedView = nullptr;
    fire(fSelectionSignal);
}

void KelRRInfo::viewRemoved(KelView* view)
{
    if (!canNotify())
        return;
    // The kind of the last selection is left as it was, and the removal has its own signal, so
    // selection probes do not hear of it.
    fReason = kelRRViewRemoved;
    fSelectedView = view;
    fire(fViewRemovedSignal);
}

void KelRRInfo::setControlCandidate()
{
    fObjectPath = nullptr;
    fTypeName = KEL_NIL_ATOM;
    fConnectionName = KEL_NIL_ATOM;
    fMemberName = KEL_NIL_ATOM;
    fArrayTypeName = KEL_NIL_ATOM;
    fThisClassName = KEL_NIL_ATOM;
    fMemberIsArray = false;
    fCandidateClasses = nullptr;
}

void KelRRInfo::setControlCandidate(KelObjectPath& path, KelAtom typeName, KelAtom connectionName,
                                    KelAtom memberName, KelAtom arrayTypeName, KelTypedSeq* classes,
                                    KelAtom thisClassName)
{
    // The address is kept, not a copy: canDrop shortens the caller's own path, which must
    // therefore outlive the candidate. The array flag is not touched here; setMemberName sets it
    // together with the name.
    fObjectPath = &path;
    fTypeName = typeName;
    fConnectionName = connectionName;
    fMemberName = memberName;
    fArrayTypeName = arrayTypeName;
    fCandidateClasses = classes;
    fThisClassName = thisClassName;
}

void KelRRInfo::setMemberName(KelAtom name, bool isArray)
{
    fMemberName = name;
    fMemberIsArray = isArray;
}

void KelRRInfo::clearControlMembers()
{
    // Clears where the last view was to be created and leaves the candidate itself in place.
    fCreateRect = KelRect(0, 0, 0, 0);
    fCreateAbsolute = false;
    fCreateContainer = nullptr;
}

bool KelRRInfo::canDrop(KelContainer* container)
{
    // Without a member name or candidate classes there is nothing to match, so any container will
    // do.
    if (fMemberName == KEL_NIL_ATOM || !fCandidateClasses || fCandidateClasses->getLength() == 0)
        return true;
    KelContainer* shell = container ? container->getShellView(false) : nullptr;
    KelMetaObject* meta = shell ? KelMetaObject::getMetaObject(kelShellQueries().classNameEdited(shell), false) : nullptr;
    if (!meta)
        return false;
    // The edited object itself is wanted here, so the class must be the same; a derived class is
    // refused, unlike in the loop below.
    if (fMemberName == kThis)
        return fThisClassName == meta->className();
    const long count = fCandidateClasses->getLength();
    // The first class in list order that the edited class is or derives from decides. A match is
    // more than a query, as it also shortens fObjectPath. With candidates A, B, C and a dialog
    // editing B, i is 1 and one leading step is removed, so a path of three steps keeps two. If
    // the dialog edits exactly C, the last candidate, the path is emptied.
    for (long i = 0; i < count; ++i) {
        KelAtom entry;
        fCandidateClasses->get(i).getAtom(entry);
        if (!meta->isA(entry))
            continue;
        if (fObjectPath) {
            if (i == count - 1 && meta->className() == entry) {
                fObjectPath->setLength(0);
            } else {
                // Each class before the matched one is reached through one
                // member: the path then starts at the matched class. A path
                // shorter than that loses what it has, never more.
                long drop = std::min(i, fObjectPath->getLength());
                // Index 0 is deleted each time because the remaining steps move up after each
                // removal.
                for (long k = 0; k < drop; ++k)
                    fObjectPath->del(0);
            }
        }
        return true;
    }
    return false;
}

KelView* KelRRInfo::createControlCandidate(KelContainer* container, long, KelRect& rect, bool absolute)
{
    if (!container || !canDrop(container)) {
        kelBeep(kelSimpleBeep);
        return nullptr;
    }
    // Probes of the request signal may create the view themselves. The flag is reset first, so a
    // true value afterwards comes from this request; the method then returns null and the view is
    // found in fCreatedView.
    fCreateHandled = false;
    fCreateRect = rect;
    fCreateAbsolute = absolute;
    fCreateContainer = container;
    fire(fCreateRequestSignal);
    if (fCreateHandled) {
        if (fCreatedView)
            fire(fCreatedSignal);
        return nullptr;
    }
    // An array member with a named array class is created and bound as that class, while the
    // element type property below still gets fTypeName.
    KelAtom type = fTypeName;
    if (fMemberIsArray && fArrayTypeName != KEL_NIL_ATOM)
        type = fArrayTypeName;
    KelProbeObject* made = nullptr;
    // With no type there is no data to edit: the connection name is tried as a container view
    // first, then as a decoration.
    if (fTypeName == KEL_NIL_ATOM) {
        if (!KelMetaObject::createContainerView(made, fConnectionName, kelViewInteractorType) || !made)
            KelMetaObject::createDecorationView(made, fConnectionName, kelViewInteractorType);
    } else {
        KelAtom controlType = type;
        // An array without a named class gets the control registered for the base array, but the
        // bridge's data type stays the element type in type.
        if (fMemberIsArray && fArrayTypeName == KEL_NIL_ATOM)
            controlType = kBaseArray;
        KelMetaObject::createControlViewFromName(made, controlType, fConnectionName, kelViewInteractorType);
    }
    auto* view = dynamic_cast<KelView*>(made);
    if (!view) {
        delete made;
        return nullptr;
    }
    fCreatedView = view;
    KelBridge* bridge = view->getBridge();
    if (bridge)
        bridge->instantiateMapper();
    // Both tables are this method's to delete, and each return from here on does so.
    KelTable* table = &view->getProperties(false);
    KelTable* local = view->localProperties();
    if (fMemberName != KEL_NIL_ATOM)
        table->set(kelAtomCaption, KelData(fMemberName));
    if (fMemberIsArray)
        table->set(kelAtomElementType, KelData(fTypeName));
    if (bridge) {
        if (fObjectPath && fObjectPath->isLegalPath())
            bridge->setPath(*fObjectPath);
        bridge->setFieldName(fMemberName);
        bridge->setDataType(type);
        table->set(kelAtomFieldName, KelData(fMemberName));
        table->set(kelAtomDataType, KelData(type));
        table->set(kelAtomKelEffectiveTypeName, KelData(type));
    }
    view->canRearrange(true);
    view->state(kelRearrangeState, true);
    view->setProperties(*table, *local, false);
    KelContainer* shell = container->getShellView(false);
    // Geometry requests are held back while the view is set up and placed. Each later return must
    // release them, or the shell would stay suspended.
    if (shell)
        shell->compressGeometryRequest(true);
    // Hidden until it has been placed, so that it does not appear at a provisional position.
    view->state(kelShowState, false);
    KelView* top = shell ? shell->childView(0) : nullptr;
    auto* topContainer = dynamic_cast<KelContainer*>(top);
    KelTypedSeq* editors = topContainer ? topContainer->getEditorViewList() : nullptr;
    view->mapParent(container, editors, nullptr);
    view->state(kelRearrangeState, true);
    // The rectangle keeps the control's size limits; the maximum only where
    // the control may not grow beyond it.
    long width = std::max(rect.width(), view->minWidth());
    if (!view->canBeBiggerThanMax(kelXAxis))
        width = std::min(width, view->maxWidth());
    long height = std::max(rect.height(), view->minHeight());
    if (!view->canBeBiggerThanMax(kelYAxis))
        height = std::min(height, view->maxHeight());
    rect = KelRect(rect.left, rect.top, rect.left + width, rect.top + height);
    view->setBounds(rect, true, true, false);
    KelRef<KelView> handle(view);
    KelPoint at(rect.left, rect.top);
    // The order matters: in absolute placement the view is inserted with the given rectangle
    // before its desired size is computed, otherwise the desired size is ready when the container
    // places it.
    if (absolute) {
        container->rrInsertChild(at, handle, rect);
        view->computeDesired();
    } else {
        view->computeDesired();
        container->rrInsertChild(at, handle, rect);
    }
    // A container that places nothing (the plain one) leaves the view out:
    // it would name a parent that does not hold it, so nothing is created.
    KelContainer* placed = view->getParentContainer();
    if (!placed || placed->childIndex(handle) < 0) {
        view->unmapParent();
        fCreatedView = nullptr;
        if (shell)
            shell->compressGeometryRequest(false);
        delete table;
        delete local;
        return nullptr;
    }
    if (shell) {
        kelShellQueries().setNextTabOrderOn(shell, handle);
        shell->compressGeometryRequest(false);
    }
    view->state(kelShowState, true);
    fire(fCreatedSignal);
    view->clearMapTable();
    delete table;
    delete local;
    // Read from the record again after the signal: a probe that clears the selection also clears
    // fCreatedView, and the caller then gets null.
    return fCreatedView;
}
