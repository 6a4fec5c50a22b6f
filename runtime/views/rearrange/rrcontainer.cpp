// The container in rearrange mode: the initiator's selected set of
// trackers, its mouse, cursor and keys, moving and stretching the
// selection; the drops of rearrangement (drag and drop, cut, copy and
// paste of views) and the selection list.
#include <rrinfo.hpp>

#include "view/shellhooks.hpp"
#include <rrcommands.hpp>
#include <rrview.hpp>
#include <viewtracker.hpp>

#include "input/inputlinks.hpp"

#include <commandstack.hpp>
#include <cursor.hpp>
#include <ddrop.hpp>
#include <framewk.hpp>
#include <interact.hpp>
#include <kelconst.hpp>
#include <kelcoredata.hpp>
#include <kelsystem.hpp>
#include <seq.hpp>
#include <table.hpp>

#include <platform/input.hpp>

#include <algorithm>

namespace {

const KelAtom kViewClass("KelView");
const KelAtom kFunctionClass("KelFunction");

// With no window the point stays in screen coordinates. This is where the cursor is now, not where
// it was at the message being handled; rrSetCursor wants the former, and the end of a drag uses
// messagePointIn instead.
KelPoint cursorIn(HWND window)
{
    POINT p {};
    GetCursorPos(&p);
    if (window)
        ScreenToClient(window, &p);
    return KelPoint(p.x, p.y);
}

// Where the mouse was at the message handled last (a drag's release),
// whatever input has come since.
KelPoint messagePointIn(HWND window)
{
    const DWORD packed = GetMessagePos();
    // Both halves are signed 16-bit screen coordinates, and a monitor left of or above the primary
    // one gives negative values. The cast to short keeps the sign: a low word of 0xFFF6 is x =
    // -10, not 65526.
    POINT p { static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed)) };
    if (window)
        ScreenToClient(window, &p);
    return KelPoint(p.x, p.y);
}

CPoint toCPoint(const KelPoint& p)
{
    return CPoint(static_cast<int>(p.x), static_cast<int>(p.y));
}

// Maps the two corners from one window's client coordinates to the other's. If either window is
// null, or both are the same, the numbers come back unchanged.
KelRect mapRect(const CRect& r, HWND from, HWND to)
{
    POINT corners[2] = { { r.left, r.top }, { r.right, r.bottom } };
    if (from && to && from != to)
        MapWindowPoints(from, to, corners, 2);
    return KelRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
}

KelRect trueRect(KelViewTracker* tracker)
{
    CRect r;
    tracker->GetTrueRect(&r);
    return KelRect(r.left, r.top, r.right, r.bottom);
}

// The dragged view is the item's value; an item made with the view only as
// its other reference is read from there.
KelView* itemView(KelDragDropList::Data& item)
{
    // addSelectedItems stores the value as a KelProbeObject pointer, so it is cast back to exactly
    // that type before the dynamic_cast. A cast straight from the untyped value to KelView could
    // give a wrong address if the base is not at offset zero.
    if (auto* view = dynamic_cast<KelView*>(static_cast<KelProbeObject*>(item.fValue)))
        return view;
    return dynamic_cast<KelView*>(static_cast<KelObject*>(item.fSecondSource));
}

// The parent the view came from, as recorded by addSelectedItems; null if the item has none or it
// is no container.
KelContainer* itemOldParent(KelDragDropList::Data& item)
{
    return dynamic_cast<KelContainer*>(static_cast<KelObject*>(item.fFirstSource));
}

// The parent that rrAcceptDrop recorded after inserting the view; rrUndoDrop takes the view out of
// it again.
KelContainer* itemNewParent(KelDragDropList::Data& item)
{
    return dynamic_cast<KelContainer*>(static_cast<KelObject*>(item.fFirstDestination));
}

// The item's view taken out of `parent`: at the stored index while it still
// holds that view, else wherever the view is (nothing when it is not there).
// Answers the index it was taken from, -1 for none.
long takeOut(KelContainer* parent, KelView* view, long stored)
{
    if (!parent || !view)
        return -1;
    // The stored index is a first guess and goes stale once earlier siblings are removed or added,
    // so it counts only if the view is still found there.
    long index = stored;
    if (index < 0 || index >= parent->numChildren() || parent->childView(index) != view)
        index = parent->childIndex(KelRef<KelView>(view));
    if (index < 0)
        return -1;
    parent->deleteChild(index);
    return index;
}

// An insertion index outside the list appends, so nothing dropped is lost.
long insertionIndex(KelContainer* container, long index)
{
    // With 3 children, -1 and 4 both become 3 (append), while 0 to 3 stay as they are.
    const long count = container->numChildren();
    return index < 0 || index > count ? count : index;
}

// Every item's view that is out of all parents goes back into its old
// parent at the index it was taken out at, mapped with `tabList`.
void putBack(KelDragDropList& list, KelTypedSeq* tabList)
{
    // Runs first to last because the cut takes views out last to first, so the indexes are undone
    // in reverse. From A B C D, cutting A and C removes C at 2 and then A at 0; putting back
    // inserts A at 0 and then C at 2, which gives the old order again.
    for (long i = 0; i < list.getLength(); ++i) {
        KelDragDropList::Data& item = list.getItem(i);
        KelView* view = itemView(item);
        KelContainer* parent = itemOldParent(item);
        // A view that still has a parent was not taken out, or is back already through an earlier
        // item, and must not be inserted twice.
        if (!view || !parent || view->getParentView())
            continue;
        parent->insertChild(KelRef<KelView>(view), insertionIndex(parent, item.fSourcePosition));
        view->mapParent(parent, tabList, nullptr);
    }
}

// Appends one item per selected view with its current child index, its parent and the view itself.
// These are the values that takeOut and putBack rely on later. With skipTopViews set, views
// directly in a top-level shell are left out.
void addSelectedItems(KelDragDropData& data, KelContainer* initiator, bool skipTopViews)
{
    if (!initiator || !data.fItems)
        return;
    for (long i = 0; i < initiator->getNumSelect(); ++i) {
        KelView* view = initiator->getSelect(i);
        KelContainer* parent = view ? view->getParentContainer() : nullptr;
        if (!parent || (skipTopViews && parent->isTopLevelShell()))
            continue;
        data.fItems->addItem(KelData(static_cast<KelProbeObject*>(view)), parent->childIndex(KelRef<KelView>(view)),
                             parent, view);
    }
}

// A view that may not go into the container: a shell, a view directly in
// a shell, the container itself or one of its ancestors.
bool mayNotDrop(KelContainer* container, KelView* view)
{
    // An item without a view counts as not droppable, so rrAcceptDrop strikes it from its list as
    // well.
    if (!view)
        return true;
    KelContainer* parent = view->getParentContainer();
    // The last two tests prevent a cycle: a container dropped into itself or into something inside
    // it would become its own ancestor.
    return view->isShell() || (parent && parent->isShell()) || view == container || view->isChild(container);
}

bool sheetShows()
{
    // The property sheet is reached through a hook; while none is set, it counts as not showing.
    auto showing = KelCoreData::getpropertySheetViewIsShowing();
    return showing && showing();
}

} // namespace

// ==== rearrange mode and the selected set ===========================================================

void KelContainer::setRearrangeMode(bool on)
{
    // Both directions discard the old set, so turning the mode on again starts with an empty
    // selection. While the mode is off fSelectedSet is null, which the selection methods take as
    // nothing selected. The trackers are deleted directly here, without the selectRemoved calls
    // that rrRemoveSelectedView makes.
    fRearrangeInitiator = on;
    state(kelRearrangeState, on);
    // The trackers discarded with a set are destroyed with it.
    if (fSelectedSet) {
        for (long i = fSelectedSet->getLength() - 1; i >= 0; --i)
            delete kelTrackerAt(fSelectedSet, i);
        delete fSelectedSet;
        fSelectedSet = nullptr;
    }
    if (on)
        fSelectedSet = new KelSeq(4, 8);
}

long KelContainer::rrGetSelectedIndex(KelView* view)
{
    // The answer is a position in fSelectedSet. It goes stale as soon as a tracker before it is
    // removed, so look it up again after any removal.
    KelViewTrackerIterator it(this);
    for (; !it.isDone(); it.next())
        if (KelViewTracker* t = it.getCurrent(); t && t->getView() == view)
            return it.currentIndex();
    return -1;
}

KelViewTracker* KelContainer::rrGetViewTracker(long index)
{
    return kelTrackerAt(fSelectedSet, index);
}

long KelContainer::rrAddSelectedView(KelView* view, bool redraw)
{
    // Outside rearrange mode there is no set, and nothing can be selected.
    if (!view || !fSelectedSet)
        return -1;
    // A view has one tracker: selecting it again answers that one.
    if (long at = rrGetSelectedIndex(view); at >= 0)
        return at;
    auto* tracker = new KelViewTracker(view, this, CRectTracker::resizeOutside);
    invalidateViewAbsolute(trueRect(tracker), true);
    // The count is read before the push, so count - 1 is the tracker that was last until now. It
    // is repainted along with the new one because its place in the set changes;
    // rrRemoveSelectedView does the same for the tracker that becomes last.
    const long count = fSelectedSet->getLength();
    if (count > 0)
        invalidateViewAbsolute(trueRect(kelTrackerAt(fSelectedSet, count - 1)), true);
    // The set holds base class pointers, so push gets the address of a CRectTracker pointer and
    // not that of the derived one.
    CRectTracker* entry = tracker;
    const long index = fSelectedSet->push(&entry);
    if (redraw)
        update();
    // Reached for a new tracker only: selecting a view again returns early and reports nothing.
    fRRInfo.selectAdded(view, KelRRInfo::kelRRSelectChild);
    return index;
}

void KelContainer::rrRemoveSelectedView(long index)
{
    KelViewTracker* tracker = kelTrackerAt(fSelectedSet, index);
    if (!tracker)
        return;
    // The view and the frame's rectangle are read before the tracker is deleted; the view is
    // needed for the notification at the end.
    KelView* view = tracker->getView();
    invalidateViewAbsolute(trueRect(tracker), true);
    // The entry leaves the set before its tracker is destroyed, so the set does not hold a
    // dangling pointer.
    fSelectedSet->del(index);
    delete tracker;
    const long count = fSelectedSet->getLength();
    if (count > 0)
        invalidateViewAbsolute(trueRect(kelTrackerAt(fSelectedSet, count - 1)), true);
    fRRInfo.selectRemoved(view, KelRRInfo::kelRRSelectChild);
}

void KelContainer::rrRemoveSelectedView(KelView* view)
{
    const long index = rrGetSelectedIndex(view);
    if (index >= 0)
        rrRemoveSelectedView(index);
}

void KelContainer::rrRemoveAllSelectedViews(bool redraw)
{
    // An empty set returns before any notification, so removeAllSelected is called only when
    // something was really deselected.
    if (!fSelectedSet || fSelectedSet->getLength() == 0)
        return;
    fRRInfo.notify(true);
    // Goes from the last to the first, so that a removal does not shift the indexes still to come.
    for (long i = fSelectedSet->getLength() - 1; i >= 0; --i)
        rrRemoveSelectedView(i);
    fRRInfo.notify(false);
    if (redraw)
        update();
    fRRInfo.removeAllSelected();
}

KelViewTracker* KelContainer::getHitTracker(int& hit, CPoint& point)
{
    // -1 is also the value of CRectTracker::hitNothing, so callers can read `hit` even when no
    // tracker is found. Where frames overlap, the first one in the set wins.
    hit = -1;
    KelViewTrackerIterator it(this);
    for (; !it.isDone(); it.next()) {
        KelViewTracker* t = it.getCurrent();
        if (!t)
            continue;
        const int code = t->HitTest(point);
        if (code != CRectTracker::hitNothing) {
            hit = code;
            return t;
        }
    }
    return nullptr;
}

// Hit test against the rectangles as they were before the drag. It depends on
// KelViewTracker::saveViewTrackerRects having run, which rrMouseDown does just before it starts
// tracking.
KelViewTracker* KelContainer::getOldHitTracker(CPoint& point)
{
    KelViewTrackerIterator it(this);
    for (; !it.isDone(); it.next()) {
        KelViewTracker* t = it.getCurrent();
        if (!t)
            continue;
        // A temporary tracker with the same style and handle size makes the old handles count too,
        // not just the old rectangle.
        CRectTracker saved(&t->getSavedRect(), t->m_nStyle);
        saved.m_nHandleSize = t->m_nHandleSize;
        if (saved.HitTest(point) != CRectTracker::hitNothing)
            return t;
    }
    return nullptr;
}

// ==== the mouse =====================================================================================

void KelContainer::rrMouseDown(KelView* view, KelPoint point)
{
    // The selection belongs to the initiator, so any other container passes the press on to it.
    // Without an initiator the press is ignored.
    if (!fRearrangeInitiator) {
        KelContainer* initiator = getRearrangeInitiator();
        if (initiator && initiator != this)
            initiator->rrMouseDown(view, point);
        return;
    }
    if (!view)
        return;
    // Keeps the view alive through the selection changes and the tracking loop below, either of
    // which may drop other references to it.
    KelRef<KelView> hold(view);
    KelRRInfo& info = fRRInfo;
    // The press point, in this window: the cursor may have gone on since.
    CPoint cursor = toCPoint(point);
    int hit = -1;
    KelViewTracker* tracker = getHitTracker(hit, cursor);
    // A negative index means no drop place; rrDrawDropHint draws nothing for it.
    if (tracker)
        tracker->getDropData()->fDropIndex = -1;
    KelView* first = childView(0);
    // The background is this container itself or, for a shell, the first child that fills the role
    // of its content.
    const bool background = view == this || (isShell() && view == first);
    const bool shift = isDownMouse(kelShiftDown);
    const bool ctrl = isDownMouse(kelControlDown);

    // Two cases end here without starting a drag: a press on the background outside any tracker,
    // and a press while a new control waits to be placed. Both clear the selection first.
    if ((!tracker && background) || info.controlCandidateExists()) {
        info.notify(true);
        rrRemoveAllSelectedViews(true);
        info.notify(false);
        if (info.controlCandidateExists()) {
            // A container that is not embedded takes the new control itself; for any other view
            // its parent does. rrMoveSelectedSet picks its target by the same rule.
            KelContainer* target = view->isContainerView() && !view->isEmbeddedView(true)
                ? dynamic_cast<KelContainer*>(view)
                : view->getParentContainer();
            if (!target)
                return;
            // One pixel at the press point, used when no band is drawn.
            KelRect rect(cursor.x, cursor.y, cursor.x + 1, cursor.y + 1);
            long index = 0;
            if (target->childrenPlacedFreely()) {
                // With the button still down the user may draw the size of the control. A band
                // from (40,60) up to (10,20) is normalized to (10,20,40,60), then mapped into the
                // window of the pressed view. The new control goes behind the existing children.
                if (isDownMouse(kelLeftDown)) {
                    // This tracker serves just to draw the band and never enters the selected set.
                    KelViewTracker band(view, this, CRectTracker::resizeOutside);
                    if (band.TrackRubberBand(getCWnd(), cursor, TRUE)) {
                        band.m_rect.NormalizeRect();
                        rect = mapRect(band.m_rect, getHWND(), view->getHWND());
                        index = target->numChildren();
                    }
                }
            } else {
                long hint = 0;
                KelObject* parent = nullptr;
                rrGetParentObjectAndIndexesFromPoint(KelPoint(rect.left, rect.top), hint, index, parent);
            }
            if (KelView* made = info.createControlCandidate(target, index, rect, target->childrenPlacedFreely())) {
                if (viewIsRearranging())
                    if (KelContainer* shell = getShellView(true))
                        kelShellQueries().setJavaDirtyBit(shell);
                KelFramework::fFileNeedsSaving = true;
                // The new view joins rearrange mode and becomes the whole selection, since the set
                // was emptied above.
                made->state(kelRearrangeState, true);
                rrAddSelectedView(made, true);
            }
        } else if (first && rrGetSelectedIndex(first) < 0) {
            rrAddSelectedView(first, true);
        }
        return;
    }

    // Without a tracker under the mouse the pressed view is selected; with control down the
    // selection climbs to a container around it. After either, the press can go on to a drag.
    if (!tracker || ctrl) {
        if (ctrl) {
            // Control selects a parent, so there must be one to select below the content view;
            // otherwise the press does nothing.
            KelContainer* parent = view->getParentContainer();
            if (!parent || parent == first || view == first)
                return;
        }
        if (rrGetSelectedIndex(view) < 0 || ctrl) {
            bool parentTaken = false;
            if (tracker) {
                // With control down on a view already framed, the parent of that framed view is
                // taken, so repeated presses climb. For a button in group G in panel P, the first
                // press selects G, and the next one hits G's tracker and selects P. The climb
                // stops below this container and its first child.
                KelContainer* trackedParent = tracker->getView()->getParentContainer();
                if (trackedParent && trackedParent != this && trackedParent != first) {
                    view = trackedParent;
                    parentTaken = true;
                }
            }
            if (shift) {
                info.notify(true);
                // A shift press extends the set. Selected views that lie inside the new one are
                // removed first, or they would be moved twice, once with their container and once
                // by themselves. The loop runs backwards because it removes entries.
                for (long i = getNumSelect() - 1; i >= 0; --i) {
                    KelView* selected = getSelect(i);
                    if (selected && view->isChild(selected))
                        rrRemoveSelectedView(i);
                }
                info.notify(false);
                rrAddSelectedView(view, true);
            } else {
                info.notify(true);
                rrRemoveAllSelectedViews(false);
                if (ctrl && !parentTaken) {
                    KelContainer* parent = view->getParentContainer();
                    if (parent && parent != first)
                        view = parent;
                    else if (parent == first)
                        view = nullptr;
                }
                if (view)
                    rrAddSelectedView(view, true);
                info.notify(false);
                info.selectChanged(view, KelRRInfo::kelRRSelectChild);
            }
        }
        // The selection may have changed, so the tracker is looked up again. Treating the hit as
        // the middle lets the same press that selects a view also start moving it.
        tracker = rrGetViewTracker(rrGetSelectedIndex(view));
        hit = CRectTracker::hitMiddle;
        if (tracker)
            tracker->SetCursor(getCWnd(), HTCLIENT);
    } else if (shift) {
        rrRemoveSelectedView(tracker->getView());
        return;
    }

    // Must come before Track, which changes the rectangles; getOldHitTracker needs the old ones
    // when the drop is placed.
    KelViewTracker::saveViewTrackerRects(this);
    KelContainer* parent = tracker && tracker->getView() ? tracker->getView()->getParentContainer() : nullptr;
    // A parent with fixed children permits no drag at all. A parent that lays out its own children
    // permits moving but not stretching, so there a press on a handle does not start one.
    if (tracker && parent && !parent->fixedChildren()
        && (parent->childrenPlacedFreely() || hit == CRectTracker::hitMiddle)) {
        // Runs its own mouse loop until the button is released. It answers zero for a plain click
        // or a drag cancelled with Escape, and then nothing is moved or marked as changed.
        if (tracker->Track(getCWnd(), cursor, FALSE, nullptr)) {
            if (viewIsRearranging())
                if (KelContainer* shell = getShellView(true))
                    kelShellQueries().setJavaDirtyBit(shell);
            KelFramework::fFileNeedsSaving = true;
            if (hit == CRectTracker::hitMiddle)
                rrMoveSelectedSet(nullptr);
            else
                rrStretchSelectedSet(hit);
            return;
        }
    }
    // The press fell on a tracker but led to no drag, and the view under the mouse is not selected
    // itself. That is a click on a child inside a selected container: with group G framed,
    // dragging from a button inside moves G, while a simple click selects the button.
    if (tracker && view && rrGetSelectedIndex(view) < 0 && view->getParentContainer()
        && !view->getParentContainer()->isShell()) {
        info.notify(true);
        rrRemoveAllSelectedViews(false);
        rrAddSelectedView(view, true);
        info.notify(false);
        info.selectChanged(view, KelRRInfo::kelRRSelectChild);
        if (KelViewTracker* own = rrGetViewTracker(rrGetSelectedIndex(view)))
            own->SetCursor(getCWnd(), HTCLIENT);
    }
}

void KelContainer::rrMouseDoubleClick(KelView*, KelPoint)
{
    // Double clicks just raise the activate signal; the view and the point are not used.
    fRRInfo.fActivateSignal.fireProbes();
}

void KelContainer::rrMoveSelectedSet(KelContainer* target)
{
    fRRInfo.fReorderStartSignal.fireProbes();
    const HWND own = getHWND();
    // The place of release, from the message, since the cursor may have moved on by now. The drop
    // target is looked up with it unless the caller names one.
    KelPoint cursor = messagePointIn(own);
    KelView* drop = target;
    if (!drop) {
        KelPoint search = cursor;
        drop = getViewFromPoint(search, false);
        // A hit on the root container's own background means its first child, the content.
        if (drop == this && !getParentContainer())
            drop = childView(0);
        CPoint at = toCPoint(cursor);
        // If the release is within the old frame of a dragged view, the view found there may be
        // one of its own children. Going by the old frame gives the parent of the dragged view, so
        // a short move stays in the same container.
        if (KelViewTracker* old = getOldHitTracker(at); old && old->getView() != drop)
            drop = old->getView()->getParentContainer();
    }
    if (!drop)
        return;
    auto* into = drop->isContainerView() && !drop->isEmbeddedView(true) ? dynamic_cast<KelContainer*>(drop)
                                                                          : drop->getParentContainer();
    // Shells do not take the views directly; their first child does.
    if (into && into->isShell())
        into = dynamic_cast<KelContainer*>(into->childView(0));
    // If the target is itself being moved, its parent takes the drop instead, so that it is not
    // inserted into itself.
    if (into && rrGetSelectedIndex(into) >= 0)
        into = into->getParentContainer();
    if (!into)
        return;
    const HWND targetWindow = into->getHWND();
    KelPoint point = cursor;
    // Both the drop point and, further down, the rectangle must be in the target window's
    // coordinates, as they are passed to the target's own insert and move methods.
    if (own && targetWindow && own != targetWindow) {
        POINT p { point.x, point.y };
        MapWindowPoints(own, targetWindow, &p, 1);
        point = p;
    }
    const bool copy = isDownMouse(kelControlDown);
    bool relayout = false;
    KelViewTrackerIterator it(this);
    for (; !it.isDone(); it.next()) {
        KelViewTracker* tracker = it.getCurrent();
        if (!tracker || !tracker->getView())
            continue;
        // The dragged rectangle and the frame are both invalidated now, because
        // computeRectFromView overwrites the former later on.
        invalidateViewAbsolute(KelRect(tracker->m_rect.left, tracker->m_rect.top, tracker->m_rect.right,
                                       tracker->m_rect.bottom), true);
        invalidateViewAbsolute(trueRect(tracker), true);
        KelRef<KelView> view(tracker->getView());
        bool copied = false;
        // Control at the release copies instead of moving. A view directly under the shell is not
        // duplicated, even with control down.
        if (copy && view->getParentView() != view->getShellView(false)) {
            KelView* duplicate = dynamic_cast<KelView*>(view->copy());
            if (duplicate) {
                view = duplicate;
                // The tracker follows the duplicate, so after a copy the new views are selected
                // and the originals are not.
                tracker->setView(duplicate);
                copied = true;
            }
        }
        KelRect rect = mapRect(tracker->m_rect, own, targetWindow);
        {
            KelViewCompress compress(this, true, true, false);
            KelContainer* parent = view->getParentContainer();
            // Within one parent the child is repositioned. From another parent it is deleted there
            // first, and the reference in `view` keeps it alive until it is inserted. A duplicate
            // has nothing to be taken out of.
            if (!copied && parent == into) {
                into->rrMoveChild(point, view, rect);
            } else {
                if (!copied && parent)
                    parent->deleteChild(parent->childIndex(view));
                into->rrInsertChild(point, view, rect);
            }
            if (copied)
                view->mapParent(into, nullptr, nullptr);
            // Geometry requests raised while placing the views are collected into one flag and
            // cleared, so a single new layout runs after the last view.
            if (fGeometryRequestPending)
                relayout = true;
            fGeometryRequestPending = false;
        }
    }
    // The frames are recomputed in a second pass because inserting a later view can shift an
    // earlier one in a container that lays out its children.
    for (it.reset(); !it.isDone(); it.next()) {
        if (KelViewTracker* tracker = it.getCurrent()) {
            tracker->computeRectFromView();
            invalidateViewAbsolute(trueRect(tracker), true);
        }
    }
    if (relayout)
        requestNewBounds(this, false);
    else
        update();
    fRRInfo.fReorderEndSignal.fireProbes();
}

void KelContainer::rrStretchSelectedSet(int)
{
    KelViewTracker* tracker = rrGetViewTracker(0);
    KelView* view = tracker ? tracker->getView() : nullptr;
    KelContainer* parent = view ? view->getParentContainer() : nullptr;
    if (!parent)
        return;
    invalidateViewAbsolute(KelRect(tracker->m_rect.left, tracker->m_rect.top, tracker->m_rect.right,
                                   tracker->m_rect.bottom), true);
    invalidateViewAbsolute(trueRect(tracker), true);
    // The tracked rectangle is in this window's coordinates, while the bounds are set in those of
    // the parent.
    const KelRect rect = mapRect(tracker->m_rect, getHWND(), parent->getHWND());
    if (parent->childrenPlacedFreely()) {
        view->setBounds(rect, true, true, false);
        view->computeDesired();
    } else {
        // In a container that lays out its children the stretched rectangle is a proposal: the
        // view works out its desired position and size from it, takes these as bounds and then
        // asks for a new layout.
        view->setBounds(rect, false, true, false);
        view->computeDesired();
        const KelPoint at = view->getDesiredPosition();
        view->setBounds(KelRect(at, view->desiredWidth(), view->desiredHeight()), false, true, false);
        view->requestNewBounds(view, false);
    }
    // The view may have settled on another size than the one drawn, so the frame is taken from the
    // view again.
    tracker->computeRectFromView();
    update();
    fRRInfo.fResizedSignal.fireProbes();
}

void KelContainer::runTimeGeometryChanged()
{
    // Raises the same signal as a finished stretch, so listeners need to watch just one.
    fRRInfo.fResizedSignal.fireProbes();
}

void KelContainer::rrSetCursor(UINT hitTest)
{
    CPoint cursor = toCPoint(cursorIn(getHWND()));
    int hit = -1;
    bool set = false;
    if (KelViewTracker* tracker = getHitTracker(hit, cursor)) {
        KelContainer* parent = tracker->getView() ? tracker->getView()->getParentContainer() : nullptr;
        // The resize cursors appear only where the children are placed freely; elsewhere the
        // middle of a frame still gets its cursor, but the handles show the arrow.
        if (parent && (parent->childrenPlacedFreely() || hit == CRectTracker::hitMiddle))
            set = tracker->SetCursor(getCWnd(), hitTest);
    }
    if (!set)
        setCursor(KelRef<KelCursor>(KelCursor::getResource(KEL_ARROW)));
}

void KelContainer::rrCanCopyOrPaste(bool& canCopy, bool& canPaste)
{
    if (fRearrangeInitiator) {
        canCopy = true;
        canPaste = true;
        return;
    }
    KelView::rrCanCopyOrPaste(canCopy, canPaste);
}

void KelContainer::rrChildViewRemoved(KelRef<KelView> view)
{
    // The call climbs the parents until it reaches the initiator, which owns the set. If there is
    // none up to the root, nothing needs to be deselected.
    if (fRearrangeInitiator) {
        removeSelect(view);
        return;
    }
    if (KelContainer* parent = getParentContainer())
        parent->rrChildViewRemoved(view);
}

// ==== the keys ======================================================================================

bool KelContainer::initiateKeyCommand(KelKeyInfo& key)
{
    if (!fRearrangeInitiator)
        return KelView::initiateKeyCommand(key);
    bool helped = false;
    if (key.fKey == VK_F1) {
        kelInputLinks().displayHelp(this);
        helped = true;
    }
    const long count = getNumSelect();
    const bool deleting = key.fKey == VK_BACK || key.fKey == VK_DELETE;
    if (deleting && count > 0) {
        // The top view of a dialog is never deleted.
        KelContainer* parent = getSelect(0) ? getSelect(0)->getParentContainer() : nullptr;
        if (!parent || parent->isTopLevelShell()) {
            kelBeep(kelSimpleBeep);
            return false;
        }
    }
    // These keys work on a selection of any size. Others, such as the arrows, need exactly one
    // selected view: with two selected, an arrow key beeps and is not handled.
    const bool always = key.fKey == VK_RETURN || deleting || key.fKey == VK_SPACE;
    if (count != 1 && !always) {
        // VK_LEFT, VK_UP, VK_RIGHT and VK_DOWN have consecutive codes, so the range covers the
        // four arrows.
        if (key.fKey >= VK_LEFT && key.fKey <= VK_DOWN)
            kelBeep(kelSimpleBeep);
        return helped;
    }
    // Space with nothing selected applies to this container. Return and the delete keys do nothing
    // in that case and fall through to the end.
    if (count > 0 || key.fKey == VK_SPACE) {
        KelView* view = count > 0 ? getSelect(0) : this;
        auto* command = new KelRRKeyCommand(key, view);
        command->process();
        return true;
    }
    return helped;
}

// ==== drops =========================================================================================

KelObject* KelContainer::rrGetParentObjectAndIndexesFromPoint(const KelPoint&, long& hintIndex, long& insertIndex,
                                                              KelObject*& parent)
{
    // The basic answer is the front of this container. rrMouseDown uses the insertion index to
    // place a new control among children that are not placed freely.
    hintIndex = 0;
    insertIndex = 0;
    parent = this;
    return this;
}

void KelContainer::rrGetDragDropData(KelDragDropData& data)
{
    // Acts for a copy only and leaves the views where they are. The list is rebuilt from the
    // initiator's selection, so items from before are dropped.
    if (!KelCommandStack::dragFlag(data, kelDragCopyFlag) || !data.fItems)
        return;
    data.fItems->removeAllItems();
    addSelectedItems(data, getRearrangeInitiator(), true);
}

void KelContainer::rrRemoveDragDropData(KelDragDropData& data)
{
    if (!KelCommandStack::dragFlag(data, kelDragCutFlag) || !data.fItems)
        return;
    KelContainer* initiator = getRearrangeInitiator();
    // A list that already has items is cut as it stands; an empty one is filled from the
    // selection, here including views directly in the top-level shell.
    if (data.fItems->getLength() == 0)
        addSelectedItems(data, initiator, false);
    // Last to first, the reverse of the order in which putBack inserts.
    for (long i = data.fItems->getLength() - 1; i >= 0; --i) {
        KelDragDropList::Data& item = data.fItems->getItem(i);
        KelView* view = itemView(item);
        if (!view)
            continue;
        // A view cut is no longer selected: no tracker names a view that
        // has left the dialog.
        if (initiator)
            initiator->rrRemoveSelectedView(view);
        const long index = takeOut(itemOldParent(item), view, item.fSourcePosition);
        if (index < 0)
            continue;
        // Stores the index the view really had when it was taken out, since the recorded one may
        // have been stale; undoing the cut needs the real one.
        item.fSourcePosition = index;
        view->unmapParent();
    }
}

bool KelContainer::rrMightAcceptDrop(KelDragDropData& data)
{
    KelContainer* mine = getShellView(false);
    KelContainer* theirs = data.fSourceView ? data.fSourceView->getShellView(false) : nullptr;
    // Views are not dragged between two different main build shells; within one shell, or if
    // either side is not a main build view, the drop is considered further.
    if (mine && theirs && mine != theirs && kelShellQueries().isMainBuildView(mine) && kelShellQueries().isMainBuildView(theirs))
        return false;
    if (!data.fItems)
        return false;
    const long count = data.fItems->getLength();
    bool accepted = false;
    for (long i = 0; i < count; ++i) {
        KelView* view = itemView(data.fItems->getItem(i));
        // Unsuitable items are passed over rather than refusing the whole drop: one acceptable
        // view is enough, as rrAcceptDrop removes the ones that may not go in.
        if (!view || !view->isA(kViewClass) || mayNotDrop(this, view))
            continue;
        const bool rearranging = data.fDestinationView && data.fDestinationView->viewIsRearranging();
        // The drop point counts only when the destination is in rearrange mode; otherwise the
        // container is asked with the origin and the flag that says so.
        const KelPoint at = rearranging ? data.fDestinationPoint : KelPoint();
        if (canAcceptChild(KelRef<KelView>(view), at.x, at.y, !rearranging, count))
            accepted = true;
    }
    return accepted;
}

bool KelContainer::rrAcceptDrop(KelDragDropData& data)
{
    if (!data.fItems)
        return false;
    KelDragDropList& list = *data.fItems;
    // The old value is kept and restored at the end, so a drop inside another one does not clear
    // the flag too early.
    const bool wasDuring = kelDuringADrop;
    kelDuringADrop = true;
    KelContainer* shell = getShellView(false);
    KelViewCompress compress(shell ? static_cast<KelView*>(shell) : this, true, false, false);
    // Items that may not go in are removed before any view is touched; backwards, since the list
    // shrinks on the way.
    for (long i = list.getLength() - 1; i >= 0; --i)
        if (mayNotDrop(this, itemView(list.getItem(i))))
            list.removeItem(i);
    const bool move = KelCommandStack::dragFlag(data, kelDragMoveFlag);
    long insert = data.fDestinationItem;
    // A move takes all views out before it inserts any, so the insertion index must be lowered by
    // the number taken from before it in this same container. Moving A and C in A B C D to index 3
    // removes two views below 3, so insertion starts at 1 and gives B A C D.
    if (move) {
        long below = 0;
        for (long i = list.getLength() - 1; i >= 0; --i) {
            KelDragDropList::Data& item = list.getItem(i);
            KelView* view = itemView(item);
            KelContainer* parent = view ? view->getParentContainer() : nullptr;
            const long index = takeOut(parent, view, item.fSourcePosition);
            if (index < 0)
                continue;
            if (parent == this && numChildrenChanges() && index < insert)
                ++below;
        }
        insert -= below;
    }
    // Brought into range after the correction, because the number of children has changed by then.
    insert = insertionIndex(this, insert);
    for (long i = 0; i < list.getLength(); ++i) {
        KelDragDropList::Data& item = list.getItem(i);
        KelRef<KelView> view(itemView(item));
        if (!view)
            continue;
        if (!move) {
            auto* duplicate = dynamic_cast<KelView*>(view->copy());
            if (!duplicate)
                continue;
            // A copy leaves the original in its place and inserts the duplicate, which the item
            // remembers so that rrUndoDrop can find it.
            view = duplicate;
            view->mapParent(this, nullptr, nullptr);
            item.fSecondDestination = static_cast<KelView*>(view);
        }
        long at = -1;
        // A paste has no drag distance to apply, so it is inserted at the origin.
        if (KelCommandStack::dragFlag(data, kelDragClipboardFlag)) {
            at = insertChild(view, KelPoint(0, 0), KelPoint(0, 0), false);
        } else if (childrenPlacedFreely()) {
            // The view keeps its position relative to the mouse: at (10,10), dragged from (15,12)
            // to (45,32), it goes to (40,30).
            const KelPoint offset = view->getBoundsOffset() + (data.fDestinationPoint - data.fSourcePoint);
            at = insertChild(view, data.fDestinationPoint, offset, false);
        } else {
            at = insertChild(view, insertionIndex(this, insert));
        }
        // Where the view really ended up, read back after the insertion, so that undoing does not
        // depend on the index that was asked for.
        item.fDestinationPosition = at;
        item.fFirstDestination = view->getParentView();
        if (!move)
            item.fSecondDestination = static_cast<KelView*>(view);
        // The next item goes behind this one, so the dropped views keep their order.
        ++insert;
    }
    kelDuringADrop = wasDuring;
    return true;
}

bool KelContainer::rrUndoDrop(KelDragDropData& data)
{
    if (!data.fItems)
        return false;
    KelDragDropList& list = *data.fItems;
    KelContainer* shell = getShellView(false);
    KelViewCompress compress(shell ? static_cast<KelView*>(shell) : this, true, false, false);
    const bool wasDuring = kelDuringADrop;
    kelDuringADrop = true;
    // A cut has inserted nothing, so undoing it means putting the views back, mapped with the tab
    // list of the shell's first child if that is a container.
    if (KelCommandStack::dragFlag(data, kelDragCutFlag)) {
        KelView* top = shell ? shell->childView(0) : nullptr;
        auto* topContainer = dynamic_cast<KelContainer*>(top);
        putBack(list, topContainer ? topContainer->getEditorViewList() : nullptr);
    } else {
        const bool move = KelCommandStack::dragFlag(data, kelDragMoveFlag);
        // Undoes the insertions last to first, so that the recorded positions still match as the
        // list shrinks.
        for (long i = list.getLength() - 1; i >= 0; --i) {
            KelDragDropList::Data& item = list.getItem(i);
            // A move inserted the item's own view, a copy its duplicate.
            KelView* dropped = move ? itemView(item)
                                    : dynamic_cast<KelView*>(static_cast<KelObject*>(item.fSecondDestination));
            // Keeps the view alive after its parent lets go of it, as unmapParent is still called
            // on it.
            KelRef<KelView> hold(dropped);
            if (takeOut(itemNewParent(item), dropped, item.fDestinationPosition) >= 0 && dropped)
                dropped->unmapParent();
            // The duplicate is finished with once it is taken out; the original never left its
            // parent and needs nothing more.
            if (!move)
                item.fSecondDestination = nullptr;
        }
        if (move) {
            putBack(list, nullptr);
        }
    }
    kelDuringADrop = wasDuring;
    return true;
}

void KelContainer::rrDrawDropHint(KelDragDropData& data, bool)
{
    if (data.fDropIndex < 0)
        return;
    HWND window = getHWND();
    if (!window)
        return;
    HDC dc = GetDC(window);
    if (!dc)
        return;
    // A container with its own window draws from (0,0); one without draws at its bounds in the
    // window it shares.
    KelRect area = isOwnWindow() ? KelRect(0, 0, drawableWidth(), drawableHeight()) : getDrawableBounds();
    const KelColor select = getStyle()->getSelectFilledColor();
    // The colour with its bits inverted: drawn exclusive-or, twice is none.
    const COLORREF outer = (RGB(select.red(), select.green(), select.blue()) ^ 0x0FFFFFFF) & 0x00FFFFFF;
    const int mode = SetROP2(dc, R2_XORPEN);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    // Black drawn exclusive-or changes nothing, so the hint is two outlines with an untouched
    // pixel between them.
    const COLORREF colours[3] = { outer, RGB(0, 0, 0), outer };
    for (int i = 0; i < 3; ++i) {
        HPEN pen = CreatePen(PS_SOLID, 1, colours[i]);
        HGDIOBJ oldPen = SelectObject(dc, pen);
        Rectangle(dc, area.left + i, area.top + i, area.right - i, area.bottom - i);
        // A pen must not be deleted while it is selected into the device context, so the old one
        // goes back first.
        SelectObject(dc, oldPen);
        DeleteObject(pen);
    }
    SelectObject(dc, oldBrush);
    SetROP2(dc, mode);
    ReleaseDC(window, dc);
}

void KelContainer::rrComputeSelectedView(KelDragDropData& data)
{
    KelPoint search = data.fSourcePoint;
    KelView* view = getViewFromPoint(search, false);
    if (!view)
        return;
    const bool shift = isDownKey(VK_SHIFT);
    // A hit on the root container itself is selected at once, without looking at the present
    // selection.
    if (view == this && !getParentContainer()) {
        rrChildViewSelectState(view, !shift, true);
        return;
    }
    const bool wasDuring = kelDuringADrop;
    kelDuringADrop = true;
    KelContainer* initiator = getRearrangeInitiator();
    // A view already selected is left alone when shift is up, so pressing on one of several
    // selected views does not reduce the set before it is dragged.
    if (!initiator || initiator->rrGetSelectedIndex(view) < 0 || shift)
        rrChildViewSelectState(view, !shift, true);
    kelDuringADrop = wasDuring;
}

// ==== the selection list ====

void kelSelectionDisplayName(KelString& name, KelView* view)
{
    if (!view)
        return;
    // Builds names such as "Button : onOk()" for a view whose bridge is bound to the function
    // field onOk, and leaves out the parentheses for other fields. A view without a bridge gets a
    // suffix only if it is the top-level shell.
    name = KelString(view->getInteractorName().str(), 0);
    if (KelBridge* bridge = view->getBridge()) {
        KelContainer* shell = view->getShellView(false);
        if (shell && shell->childView(0) == view)
            name += KelString(" -> Embedded View", 0);
        if (bridge->getFieldName() != KEL_NIL_ATOM) {
            name += KelString(" : ", 0);
            name += KelString(bridge->getFieldName().str(), 0);
            if (bridge->getDataType() == kFunctionClass)
                name += KelString("()", 0);
        }
    } else if (view->isTopLevelShell()) {
        name += KelString(" -> Main Shell", 0);
    }
}

// ============================================================================

long KelContainer::getNumSelect()
{
    // Zero outside rearrange mode, when there is no set.
    return fSelectedSet ? fSelectedSet->getLength() : 0;
}

KelView* KelContainer::getSelect(long index)
{
    KelViewTracker* tracker = kelTrackerAt(fSelectedSet, index);
    return tracker ? tracker->getView() : nullptr;
}

bool KelContainer::findSelect(KelRef<KelView> view)
{
    return view && rrGetSelectedIndex(view) >= 0;
}

void KelContainer::addSelect(KelRef<KelView> view)
{
    if (!fSelectedSet || !view)
        return;
    // A view and one of its ancestors are not selected together: whatever contains the new view or
    // lies inside it is removed first. A shift press in rrMouseDown removes just the inner ones.
    for (long i = getNumSelect() - 1; i >= 0; --i) {
        KelView* selected = getSelect(i);
        if (selected && selected != view && (selected->isChild(view) || view->isChild(selected)))
            removeSelect(KelRef<KelView>(selected));
    }
    rrAddSelectedView(view, false);
    damageSelect(static_cast<KelView*>(view));
    if (sheetShows()) {
        if (auto add = KelCoreData::getpropertySheetAddTable()) {
            KelString name;
            kelSelectionDisplayName(name, view);
            add(&view->getProperties(true), name, true);
        }
    }
    setCurrentSelectedView(this);
}

void KelContainer::removeSelect(KelRef<KelView> view)
{
    // The index is found before the removal and used again for the property sheet afterwards, so
    // the sheet's tables must stay in the same order as the selected set.
    const long index = view ? rrGetSelectedIndex(view) : -1;
    if (index < 0)
        return;
    // Done while the view is still selected, so its area is marked before the tracker goes.
    damageSelect(static_cast<KelView*>(view));
    rrRemoveSelectedView(index);
    if (sheetShows())
        if (auto remove = KelCoreData::getpropertySheetRemoveTable())
            remove(index, true);
}

void KelContainer::removeAllSelect()
{
    if (!fSelectedSet)
        return;
    const long count = getNumSelect();
    // The areas are marked while the trackers still name their views; after the removal one update
    // of the shell repaints them all.
    for (long i = 0; i < count; ++i)
        damageSelect(getSelect(i));
    if (count > 0) {
        rrRemoveAllSelectedViews(false);
        if (KelContainer* shell = getShellView(false))
            shell->update();
    }
    // The sheet is cleared even when nothing was selected, so no table is left over.
    if (sheetShows())
        if (auto removeAll = KelCoreData::getpropertySheetRemoveAllTables())
            removeAll(true, true);
}

void KelContainer::damageSelect(KelView* view)
{
    if (!view)
        return;
    if (view->isTopLevelShell()) {
        view->invalidateView(true);
        return;
    }
    KelRect area = view->isOwnWindow() ? KelRect(0, 0, view->getWidth(), view->getHeight()) : view->getBounds();
    // The margin of 8 pixels takes in the frame and handles drawn outside the view.
    area = KelRect(area.left - 8, area.top - 8, area.right + 8, area.bottom + 8);
    KelContainer* shell = view->getShellView(false);
    if (!shell)
        return;
    KelPoint origin(area.left, area.top);
    // A view with its own window has its area in its own coordinates, so the corner is translated
    // to the shell. A 100 by 20 view at (50,40) in the shell starts from (-8,-8) and ends as a 116
    // by 36 area at (42,32).
    if (view->isOwnWindow())
        KelView::translateToView(shell, view, origin);
    shell->invalidateViewAbsolute(KelRect(origin, area.width(), area.height()), true);
}
