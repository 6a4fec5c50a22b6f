// The rearrange and drag commands: the keyboard of rearrange mode, the
// drag of data between views, and the rubber frames of stretched and
// dragged rectangles.
#include <rrcommands.hpp>

#include <rrinfo.hpp>
#include <rrfind.hpp>

#include <commandstack.hpp>
#include <drawcontext.hpp>
#include <shadeddc.hpp>

#include <cursor.hpp>
#include <kelconst.hpp>
#include <arglist.hpp>
#include <interact.hpp>
#include <kelsystem.hpp>
#include <metaobj.hpp>

#include <platform/input.hpp>

#include <algorithm>

namespace {

constexpr unsigned short kBackspace = 8;
constexpr unsigned short kReturn = 13;
constexpr unsigned short kSpace = 32;
constexpr unsigned short kLeft = 37;
constexpr unsigned short kUp = 38;
constexpr unsigned short kRight = 39;
constexpr unsigned short kDown = 40;
constexpr unsigned short kDelete = 46;

bool acts(KelRRKeyCommand::Reason reason)
{
    return reason == KelRRKeyCommand::kelRRAct || reason == KelRRKeyCommand::kelRRDo;
}

void beep()
{
    kelBeep(kelSimpleBeep);
}

// The index of the view in its parent: the stored one while it still holds
// the view, else wherever the view is now (-1: not there).
long resolveIndex(KelContainer* parent, KelView* view, long stored)
{
    if (!parent || !view)
        return -1;
    if (stored >= 0 && stored < parent->numChildren() && parent->childView(stored) == view)
        return stored;
    return parent->childIndex(KelRef<KelView>(view));
}

// The next shown child of `parent` from `start` on, stepping by `step`
// with wrap-around; -1 when none (the child `except` does not count).
long nextShown(KelContainer* parent, long start, int step, KelView* except)
{
    const long count = parent ? parent->numChildren() : 0;
    if (count <= 0)
        return -1;
    long index = ((start % count) + count) % count;
    for (long tried = 0; tried < count; ++tried) {
        KelView* c = parent->childView(index);
        if (c && c != except && c->viewIsShowing())
            return index;
        index = ((index + step) % count + count) % count;
    }
    return -1;
}

// Moves one view of a dialog as a single reorder: drawing held back until
// it is done, the reorder announced around it, and the view held while it
// is out of every parent.
template <class Move>
void reorder(KelView* view, KelContainer* shell, Move&& move)
{
    KelRRInfo& info = KelContainer::fRRInfo;
    KelViewCompress compress(shell ? static_cast<KelView*>(shell) : view, true, false, false);
    const bool wasDuring = kelDuringADrop;
    kelDuringADrop = true;
    info.fReorderStartSignal.fireProbes();
    KelRef<KelView> hold(view);
    move(hold);
    info.fReorderEndSignal.fireProbes();
    kelDuringADrop = wasDuring;
}

} // namespace

// ==== the keyboard of rearrange mode ================================================================

KelRRKeyCommand::KelRRKeyCommand(KelKeyInfo& info, KelView* view)
    : KelViewCommand(kIdentifier, view, false), fKey(info), fShift(KelView::isDownKey(VK_SHIFT))
{
    const unsigned short key = info.fKey;
    const bool arrow = key >= kLeft && key <= kDown;
    fUndoable = key == kBackspace || key == kDelete || (arrow && fShift);
    fFreeOnCompletion = true;
}

KelRRKeyCommand::~KelRRKeyCommand() = default;

void KelRRKeyCommand::doIt()
{
    const Reason reason = kelRRDo;
    switch (fKey.fKey) {
    case kBackspace:
    case kDelete:
        handleDeleteAndBackspace(reason);
        fDone = true;
        return;
    case kReturn: handleReturn(reason); break;
    case kSpace: handleSpaceBar(reason); break;
    case kLeft: fShift ? handleShiftLeftArrow(reason) : handleLeftArrow(reason); break;
    case kUp: fShift ? handleShiftUpArrow(reason) : handleUpArrow(reason); break;
    case kRight: fShift ? handleShiftRightArrow(reason) : handleRightArrow(reason); break;
    case kDown: fShift ? handleShiftDownArrow(reason) : handleDownArrow(reason); break;
    default: break;
    }
    fDone = fUndoable;
}

void KelRRKeyCommand::redoIt()
{
    switch (fKey.fKey) {
    case kBackspace:
    case kDelete: handleDeleteAndBackspace(kelRRDo); break;
    case kLeft: handleShiftLeftArrow(kelRRDo); break;
    case kUp: handleShiftUpArrow(kelRRDo); break;
    case kRight: handleShiftRightArrow(kelRRDo); break;
    case kDown: handleShiftDownArrow(kelRRDo); break;
    default: break;
    }
    fDone = true;
    fRedoable = false;
}

void KelRRKeyCommand::undoIt()
{
    switch (fKey.fKey) {
    case kBackspace:
    case kDelete: handleDeleteAndBackspace(kelRRUndo); break;
    case kLeft: handleShiftRightArrow(kelRRDo); break;
    case kRight: handleShiftLeftArrow(kelRRDo); break;
    case kUp: handleShiftDownArrow(kelRRDo); break;
    case kDown: handleShiftUpArrow(kelRRDo); break;
    default: break;
    }
    fDone = false;
    fRedoable = true;
}

void KelRRKeyCommand::selectAlone(KelView* view)
{
    KelContainer* initiator = current() ? current()->getRearrangeInitiator() : nullptr;
    if (!initiator || !view)
        return;
    KelRRInfo& info = KelContainer::fRRInfo;
    info.notify(true);
    initiator->rrRemoveAllSelectedViews(false);
    info.notify(false);
    initiator->rrAddSelectedView(view, true);
}

void KelRRKeyCommand::selectSibling(int step)
{
    KelView* view = current();
    KelContainer* shell = view ? view->getShellView(false) : nullptr;
    if (!view || view == shell || (shell && shell->childView(0) == view)) {
        beep();
        return;
    }
    if (shell)
        shell->setLastIndex(0);
    KelContainer* parent = view->getParentContainer();
    const long at = parent ? parent->childIndex(KelRef<KelView>(view)) : -1;
    const long next = at < 0 ? -1 : nextShown(parent, at + step, step, view);
    if (next < 0) {
        beep();
        return;
    }
    KelView* sibling = parent->childView(next);
    selectAlone(sibling);
    fView = sibling;
}

void KelRRKeyCommand::handleLeftArrow(Reason reason)
{
    if (acts(reason))
        selectSibling(-1);
}

void KelRRKeyCommand::handleRightArrow(Reason reason)
{
    if (acts(reason))
        selectSibling(1);
}

void KelRRKeyCommand::handleUpArrow(Reason reason)
{
    if (!acts(reason))
        return;
    KelView* view = current();
    KelContainer* shell = view ? view->getShellView(false) : nullptr;
    KelContainer* parent = view ? view->getParentContainer() : nullptr;
    if (!parent || view == shell) {
        beep();
        return;
    }
    if (shell)
        shell->setLastIndex(parent->childIndex(KelRef<KelView>(view)));
    if (parent == shell) {
        shell->rrChildViewSelectState(shell, true, true);
        return;
    }
    selectAlone(parent);
    fView = parent;
}

void KelRRKeyCommand::handleDownArrow(Reason reason)
{
    if (!acts(reason))
        return;
    KelView* view = current();
    auto* container = dynamic_cast<KelContainer*>(view);
    KelContainer* shell = view ? view->getShellView(false) : nullptr;
    if (!container || !view->isContainerView() || view->isEmbeddedView(true) || container->numChildren() == 0) {
        beep();
        return;
    }
    const long start = shell ? shell->getLastIndex() : 0;
    const long next = nextShown(container, start, 1, nullptr);
    if (shell)
        shell->setLastIndex(0);
    if (next < 0) {
        beep();
        return;
    }
    KelView* child = container->childView(next);
    selectAlone(child);
    fView = child;
}

void KelRRKeyCommand::moveAmongSiblings(int step)
{
    KelView* view = current();
    KelContainer* shell = view ? view->getShellView(false) : nullptr;
    KelContainer* parent = view ? view->getParentContainer() : nullptr;
    if (!view || !parent || view == shell || (shell && shell->childView(0) == view) || !parent->numChildrenChanges()) {
        beep();
        return;
    }
    if (shell)
        shell->setLastIndex(0);
    const long at = parent->childIndex(KelRef<KelView>(view));
    const long target = at < 0 ? -1 : nextShown(parent, at + step, step, view);
    if (target < 0) {
        beep();
        return;
    }
    reorder(view, shell, [&](const KelRef<KelView>& hold) {
        parent->deleteChild(at);
        parent->insertChild(hold, std::min(target, parent->numChildren()));
    });
}

void KelRRKeyCommand::handleShiftLeftArrow(Reason reason)
{
    if (acts(reason))
        moveAmongSiblings(-1);
}

void KelRRKeyCommand::handleShiftRightArrow(Reason reason)
{
    if (acts(reason))
        moveAmongSiblings(1);
}

void KelRRKeyCommand::handleShiftUpArrow(Reason reason)
{
    if (!acts(reason))
        return;
    KelView* view = current();
    KelContainer* shell = view ? view->getShellView(false) : nullptr;
    KelContainer* parent = view ? view->getParentContainer() : nullptr;
    KelContainer* grand = parent ? parent->getParentContainer() : nullptr;
    if (!parent || !grand || parent == shell || (shell && shell->childView(0) == parent)
        || !grand->canAcceptChild(KelRef<KelView>(view), 0, 0, true, 1)) {
        beep();
        return;
    }
    reorder(view, shell, [&](const KelRef<KelView>& hold) {
        parent->deleteChild(hold);
        grand->insertChild(hold, grand->childIndex(KelRef<KelView>(parent)));
    });
}

void KelRRKeyCommand::handleShiftDownArrow(Reason reason)
{
    if (!acts(reason))
        return;
    KelView* view = current();
    KelContainer* shell = view ? view->getShellView(false) : nullptr;
    KelContainer* parent = view ? view->getParentContainer() : nullptr;
    const long at = parent ? parent->childIndex(KelRef<KelView>(view)) : -1;
    KelView* next = at >= 0 ? parent->childView(at + 1) : nullptr;
    auto* into = dynamic_cast<KelContainer*>(next);
    if (!into || !next->isContainerView() || next->isEmbeddedView(true)
        || !into->canAcceptChild(KelRef<KelView>(view), 0, 0, true, 1)) {
        beep();
        return;
    }
    reorder(view, shell, [&](const KelRef<KelView>& hold) {
        parent->deleteChild(hold);
        into->insertChild(hold, view->getBoundsOffset(), KelPoint(), false);
    });
}

void KelRRKeyCommand::handleReturn(Reason reason)
{
    if (acts(reason))
        KelContainer::fRRInfo.fActivateSignal.fireProbes();
}

void KelRRKeyCommand::handleSpaceBar(Reason reason)
{
    if (!acts(reason) || !current())
        return;
    if (KelContainer* shell = current()->getShellView(true))
        shell->rrChildViewSelectState(shell, true, true);
}

void KelRRKeyCommand::handleDeleteAndBackspace(Reason reason)
{
    KelView* view = current();
    if (!view)
        return;
    KelRRInfo& info = KelContainer::fRRInfo;
    if (reason == kelRRUndo) {
        info.setControlCandidate();
        info.clearControlMembers();
        for (long i = fDeleted.getLength() - 1; i >= 0; --i) {
            KelDragDropList::Data& item = fDeleted.getItem(i);
            auto* removed = dynamic_cast<KelView*>(static_cast<KelObject*>(item.fSecondSource));
            auto* parent = dynamic_cast<KelContainer*>(static_cast<KelObject*>(item.fFirstSource));
            if (!removed || !parent)
                continue;
            const long index = std::clamp(item.fSourcePosition, 0L, parent->numChildren());
            parent->insertChild(KelRef<KelView>(removed), index);
            removed->state(kelRearrangeState, true);
            KelContainer* shell = parent->getShellView(false);
            KelView* top = shell ? shell->childView(0) : nullptr;
            auto* topContainer = dynamic_cast<KelContainer*>(top);
            removed->mapParent(parent, topContainer ? topContainer->getEditorViewList() : nullptr, nullptr);
            info.setDialogFrame(parent->getShell(false));
            info.setEmbeddedDialog(top);
            info.setCreatedView(removed);
            if (shell)
                shell->reorderTabOrder(removed, -1);
            info.fCreatedSignal.fireProbes();
        }
        return;
    }
    if (!acts(reason) && reason != kelRRThisViewOnly)
        return;
    KelContainer* initiator = view->getRearrangeInitiator();
    if (fDeleted.getLength() == 0) {
        auto add = [this](KelView* v) {
            KelContainer* parent = v ? v->getParentContainer() : nullptr;
            if (!parent)
                return;
            long index = fDeleted.addItem(KelData(), parent->childIndex(KelRef<KelView>(v)), parent, v);
            (void)index;
        };
        if (reason == kelRRThisViewOnly) {
            add(view);
        } else if (initiator) {
            for (long i = 0; i < initiator->getNumSelect(); ++i)
                add(initiator->getSelect(i));
        }
    }
    KelViewCompress compress(view, true, false, false);
    for (long i = 0; i < fDeleted.getLength(); ++i) {
        KelDragDropList::Data& item = fDeleted.getItem(i);
        auto* removed = dynamic_cast<KelView*>(static_cast<KelObject*>(item.fSecondSource));
        auto* parent = dynamic_cast<KelContainer*>(static_cast<KelObject*>(item.fFirstSource));
        if (!removed || !parent)
            continue;
        if (initiator)
            initiator->rrRemoveSelectedView(removed);
        removed->state(kelRearrangeState, false);
        removed->unmapParent();
        // Views deleted before this one may have moved it: the index kept is
        // where it was taken out, so that the undo, last first, puts every
        // view back where it was.
        const long index = resolveIndex(parent, removed, item.fSourcePosition);
        if (index < 0)
            continue;
        item.fSourcePosition = index;
        parent->deleteChild(index);
        if (KelView::fCurrentView == removed)
            KelView::fCurrentView = nullptr;
        info.viewRemoved(removed);
        if (KelContainer* shell = parent->getShellView(false))
            shell->reorderTabOrder(removed, -1);
    }
}

// ==== the drag of data between views ================================================================

KelDragDropCommand::KelDragDropCommand(KelView* source, const KelPoint& point, ButtonSelector button, bool flag)
    : KelMouseCommand(kIdentifier, source, point, button, flag, false, false, false), fSource(source)
{
    fFreeOnCompletion = true;
    fData.fItems = &fList;
    fData.fSourceView = source;
    fData.fSourcePoint = point;
    if (!source)
        return;
    if (source->viewIsRearranging()) {
        if (KelContainer* initiator = source->getRearrangeInitiator()) {
            KelObject* parent = nullptr;
            fSourceParent = initiator->rrGetParentObjectAndIndexesFromPoint(point, fSourceRow, fSourceColumn, parent);
            fSourceObject = parent;
            initiator->rrComputeSelectedView(fData);
        }
    } else {
        fSourceParent = source->getParentObjectAndIndexesFromPoint(point, fSourceRow, fSourceColumn, fSourceObject);
    }
}

KelDragDropCommand::~KelDragDropCommand() = default;

bool KelDragDropCommand::invokeNamed(KelObject* object, const KelAtomString& name, bool& result)
{
    if (!object || name.getValue() == KEL_NIL_ATOM)
        return false;
    KelParameterList arguments;
    arguments.push(&fData, KelData(static_cast<KelProbeObject*>(&fData)));
    if (!object->functionInvokeByName(name.getValue(), arguments))
        return false;
    KelData answer;
    result = static_cast<bool>(arguments.getReturnValue(answer));
    return true;
}

void KelDragDropCommand::fillData(const KelPoint& point)
{
    fData.fItems = &fList;
    fData.fSourceView = fSource;
    fData.fDestinationView = fTarget;
    fData.fDestinationPoint = point;
    fData.fCurrentPoint = point;
    targetPosition(point);
    KelCommandStack::dragFlag(fData, kelDragMoveFlag, fMove);
}

void KelDragDropCommand::targetPosition(const KelPoint& point)
{
    if (!fTarget)
        return;
    KelObject* parent = nullptr;
    long row = kNone;
    long column = kNone;
    auto* container = dynamic_cast<KelContainer*>(fTarget);
    if (fTarget->viewIsRearranging() && container)
        fTargetParent = container->rrGetParentObjectAndIndexesFromPoint(point, row, column, parent);
    else
        fTargetParent = fTarget->getParentObjectAndIndexesFromPoint(point, row, column, parent);
    fTargetRow = row;
    fTargetColumn = column;
    fData.fDestinationIndex = row;
    fData.fDestinationItem = column;
}

bool KelDragDropCommand::askIsDragSource()
{
    bool answer = false;
    if (invokeNamed(fSourceParent, fData.fIsDragSourceFuncName, answer))
        return answer;
    auto* container = dynamic_cast<KelContainer*>(fSource);
    if (fSource && fSource->viewIsRearranging() && container)
        return container->rrIsDragSource(fData);
    return fSource && fSource->isDragSource(fData);
}

bool KelDragDropCommand::askMightAccept()
{
    if (!fTarget)
        return false;
    auto* container = dynamic_cast<KelContainer*>(fTarget);
    if (container && fSource && fSource->viewIsRearranging() && fTarget->viewIsRearranging())
        return container->rrMightAcceptDrop(fData);
    bool answer = false;
    if (invokeNamed(fTargetParent, fData.fCanDropFuncName, answer))
        return answer;
    return fTarget->mightAcceptDrop(fData);
}

bool KelDragDropCommand::askAccept()
{
    if (!fTarget)
        return false;
    auto* container = dynamic_cast<KelContainer*>(fTarget);
    if (container && fSource && fSource->viewIsRearranging() && fTarget->viewIsRearranging())
        return container->rrAcceptDrop(fData);
    bool answer = false;
    if (invokeNamed(fTargetParent, fData.fIsDropDestFuncName, answer))
        return answer;
    return fTarget->acceptDrop(fData);
}

bool KelDragDropCommand::askUndo()
{
    if (!fTarget)
        return false;
    auto* container = dynamic_cast<KelContainer*>(fTarget);
    if (container && fTarget->viewIsRearranging())
        return container->rrUndoDrop(fData);
    bool answer = false;
    if (invokeNamed(fTargetParent, fData.fUndoFunctionName, answer))
        return answer;
    return fTarget->undoDrop(fData);
}

void KelDragDropCommand::showHint()
{
    if (!fTarget || fTargetRow == fShownIndex)
        return;
    fShownIndex = fTargetRow;
    fData.fDropIndex = fTargetRow;
    auto* container = dynamic_cast<KelContainer*>(fTarget);
    if (fTarget->viewIsRearranging() && container)
        container->rrDrawDropHint(fData, true);
    else
        fTarget->drawDropHint(fData, true);
    fHintShowing = true;
}

void KelDragDropCommand::removeHint()
{
    if (!fHintShowing || !fTarget)
        return;
    fData.fDropIndex = fShownIndex;
    auto* container = dynamic_cast<KelContainer*>(fTarget);
    if (fTarget->viewIsRearranging() && container)
        container->rrDrawDropHint(fData, false);
    else
        fTarget->drawDropHint(fData, false);
    fShownIndex = kNone;
    fData.fDropIndex = -1;
    fHintShowing = false;
}

bool KelDragDropCommand::handleMouseEvent(const KelMouseInfo& info)
{
    KelPoint point = info.fPoint;
    KelRef<KelView> under;
    if (fSource)
        under = findViewAtScreenPoint(KelRef<KelView>(fSource), point, true);
    if (under)
        under->dragMouseEvent(info);
    if (info.fKind == kelMouseDown) {
        handleTrackEnd(info.fPoint, true);
        return true;
    }
    if (info.fKind == kelMouseUp) {
        handleTrackEnd(info.fPoint, false);
        return true;
    }
    if (fDragging) {
        KelView* view = under;
        if (view != fTarget) {
            removeHint();
            fTarget = view;
            fTargetRow = fTargetColumn = kNone;
            if (view) {
                auto* container = dynamic_cast<KelContainer*>(view);
                fTargetState = view->viewIsRearranging() && container ? container->rrGetDragDropState(info)
                                                                       : view->getDragDropState(info);
                if (fTargetState == kelAllowDrop || fTargetState == kelAllowBoth) {
                    KelDragDropData names;
                    view->getDragDropData(names);
                    fData.fIsDragSourceFuncName = names.fIsDragSourceFuncName;
                    fData.fCanDropFuncName = names.fCanDropFuncName;
                    fData.fIsDropDestFuncName = names.fIsDropDestFuncName;
                    fData.fUndoFunctionName = names.fUndoFunctionName;
                    targetPosition(point);
                } else {
                    fData.fCanDropFuncName = KelAtomString();
                    fData.fIsDropDestFuncName = KelAtomString();
                    fData.fUndoFunctionName = KelAtomString();
                }
            }
        } else if (fTarget) {
            targetPosition(point);
            if (fHintShowing && fShownIndex != fTargetRow)
                removeHint();
        }
        fData.fDestinationPoint = point;
    }
    handleTrackContinue(info.fPoint);
    return true;
}

bool KelDragDropCommand::handleKeyEvent(const KelKeyInfo& info)
{
    if (info.fMessage == WM_CHAR && info.fKey == VK_ESCAPE) {
        handleTrackEnd(fNext, true);
        return true;
    }
    handleTrackContinue(fNext);
    return true;
}

KelMouseCommand* KelDragDropCommand::handleTrackBegin(KelPoint point, KelPoint size)
{
    fPhase = kelTrackBegin;
    fStartRect = KelRect(point.x - size.x, point.y - size.y, point.x + size.x, point.y + size.y);
    return KelMouseCommand::handleTrackBegin(point, size);
}

KelMouseCommand* KelDragDropCommand::handleTrackContinue(KelPoint point)
{
    fPhase = kelTrackContinue;
    fNext = point;
    if (!fLeftStart) {
        if (fStartRect.pointInRect(point))
            return this;
        fLeftStart = true;
        fDragging = true;
        fList.removeAllItems();
        long count = 0;
        auto* container = dynamic_cast<KelContainer*>(fSource);
        if (fSource && fSource->viewIsRearranging() && container) {
            KelCommandStack::dragFlag(fData, kelDragCopyFlag, true);
            container->rrGetDragDropData(fData);
            count = fList.getLength();
            container->rrGetDragDropCursors(fIllegalCursor, fDragCursor, fDragMoveCursor, count > 1);
        } else if (fSource) {
            fSource->getDragDropData(fData);
            count = fList.getLength();
            fSource->getDragDropCursors(fIllegalCursor, fDragCursor, fDragMoveCursor, count > 1);
        }
        if (fSource)
            fSource->captureMouse();
    }
    fMove = !KelView::isDownKey(VK_CONTROL);
    fillData(point);
    const bool source = fTarget && fTarget->viewAllowsInput() ? askIsDragSource() : askIsDragSource();
    const bool accept = fTarget && askMightAccept();
    if (source && accept) {
        KelView::setCursor(fMove ? fDragMoveCursor : fDragCursor);
        fUndoable = true;
        showHint();
    } else {
        KelView::setCursor(fIllegalCursor);
        fUndoable = false;
    }
    return this;
}

KelMouseCommand* KelDragDropCommand::handleTrackEnd(KelPoint point, bool cancel)
{
    fPhase = kelTrackEnd;
    doFocus();
    if (KelMouseCommand::getCurrentMouseCommand() == this)
        KelMouseCommand::setCurrentMouseCommand(nullptr);
    if (fSource)
        fSource->releaseMouse();
    if (!fLeftStart) {
        if (fSource)
            fSource->terminateDragCommand(fData);
        delete this;
        return nullptr;
    }
    fillData(point);
    if (askIsDragSource() && askMightAccept()) {
        if (cancel) {
            removeHint();
        } else {
            removeHint();
            fAccepted = askAccept();
            // The data's flag, not the key: a target that moved the data
            // itself clears it, and the source must then keep what it has.
            if (fAccepted && KelCommandStack::dragFlag(fData, kelDragMoveFlag) && fSource) {
                auto* container = dynamic_cast<KelContainer*>(fSource);
                if (fTarget && fTarget->viewIsRearranging() && container) {
                    KelCommandStack::dragFlag(fData, kelDragCutFlag, false);
                    container->rrRemoveDragDropData(fData);
                } else {
                    fSource->removeDragDropData(fData);
                }
            }
        }
    } else {
        removeHint();
    }
    if (fSource)
        fSource->terminateDragCommand(fData);
    if (fTarget && fTarget->getStyle())
        KelView::setCursor(fTarget->getStyle()->getViewCursor());
    else
        KelView::setCursor(KelRef<KelCursor>(new KelCursor(KEL_ARROW)));
    if (fView && fAccepted && fUndoable) {
        fView->handleViewCommand(this);
        return this;
    }
    delete this;
    return nullptr;
}

void KelDragDropCommand::doIt()
{
    fDone = fList.getLength() > 0 && fAccepted;
}

void KelDragDropCommand::undoIt()
{
    bool undone = false;
    if (fAccepted && (fTargetState == kelAllowDrop || fTargetState == kelAllowBoth))
        undone = askUndo();
    if (undone)
        fAccepted = false;
    fRedoable = undone;
    fDone = false;
}

void KelDragDropCommand::redoIt()
{
    fAccepted = askAccept();
    fDone = true;
    fRedoable = false;
}

// ==== rubber frames =================================================================================

KelPoint KelStretchRectCommand::anchorOf(const KelRect& r, KelRectPos position)
{
    switch (position) {
    case kelRectTopLeft: return { r.right, r.bottom };
    case kelRectTopCenter:
    case kelRectTopRight: return { r.left, r.bottom };
    case kelRectMiddleLeft:
    case kelRectBottomLeft: return { r.right, r.top };
    case kelRectMiddleRight:
    case kelRectBottomCenter:
    case kelRectBottomRight: return { r.left, r.top };
    default: return { r.left, r.top };
    }
}

KelStretchRectCommand::KelStretchRectCommand(const KelRect& rect, KelRectPos position, KelView* view,
                                             const KelPoint& point, ButtonSelector button, bool canBeUndone,
                                             bool constrain, bool constrainToView)
    : KelMouseCommand(kIdentifier, view, point, button, canBeUndone, constrain, constrainToView, false),
      fRect(rect), fSecondRect(rect), fPosition(position), fAnchorPoint(anchorOf(rect, position))
{
}

KelStretchRectCommand::~KelStretchRectCommand() = default;

KelMouseCommand* KelStretchRectCommand::trackMouse(TrackPhase, KelPoint&, KelPoint& previous, KelPoint& next,
                                                   bool)
{
    if (previous == next)
        return this;
    switch (fPosition) {
    case kelRectTopLeft:
    case kelRectTopRight:
    case kelRectBottomLeft:
    case kelRectBottomRight: fRect = KelRect(fAnchorPoint, next); break;
    case kelRectTopCenter:
    case kelRectBottomCenter: fRect = KelRect(fAnchorPoint, KelPoint(fRect.right, next.y)); break;
    case kelRectMiddleLeft:
    case kelRectMiddleRight: fRect = KelRect(fAnchorPoint, KelPoint(next.x, fRect.bottom)); break;
    default: return this;
    }
    fRect.validate();
    return this;
}

void KelStretchRectCommand::drawFrame(KelDC& context)
{
    context.setLineColor(KelColor(0, 0, 0));
    context.setLineThickness(1);
    context.setDisplayFilled(false);
    context.setLineMode(static_cast<KelLineMode>(R2_NOTXORPEN));
    context.setLineType(static_cast<KelLineType>(2));
    context.drawRect(fRect);
}

void KelStretchRectCommand::trackFeedback(TrackPhase, KelPoint&, KelPoint&, KelPoint&, bool, bool)
{
    if (!fView)
        return;
    KelShadedDC context(*fView, false);
    drawFrame(context);
}

KelStretchViewCommand::KelStretchViewCommand(KelRectPos position, KelView* view, const KelPoint& point,
                                             ButtonSelector button, bool canBeUndone, bool constrain,
                                             bool constrainToView)
    : KelStretchRectCommand(kelRectInInitiator(view, view ? view->getRearrangeInitiator() : nullptr), position,
                            view && view->getRearrangeInitiator() ? view->getRearrangeInitiator() : view, point,
                            button, canBeUndone, constrain, constrainToView),
      fStretched(view)
{
}

KelStretchViewCommand::~KelStretchViewCommand() = default;

void KelStretchViewCommand::redoIt()
{
    fDone = true;
    fRedoable = false;
}

void KelStretchViewCommand::trackFeedback(TrackPhase, KelPoint&, KelPoint&, KelPoint&, bool, bool)
{
    if (!fView)
        return;
    KelRect clip = fView->getBounds();
    if (!fView->getParentContainer())
        clip = KelRect(-1000, -1000, 1000, 1000);
    KelDC context(*fView, clip, false);
    drawFrame(context);
}

KelDragRectCommand::KelDragRectCommand(const KelRect& rect, KelView* view, const KelPoint& point,
                                       ButtonSelector button, bool canBeUndone, bool constrain, bool constrainToView)
    : KelMouseCommand(kIdentifier, view, point, button, canBeUndone, constrain, constrainToView, false),
      fRect(rect), fSecondRect(rect)
{
}

KelDragRectCommand::~KelDragRectCommand() = default;

KelMouseCommand* KelDragRectCommand::trackMouse(TrackPhase, KelPoint&, KelPoint& previous, KelPoint& next, bool)
{
    if (previous != next)
        fRect += next - previous;
    return this;
}

void KelDragRectCommand::trackFeedback(TrackPhase, KelPoint&, KelPoint& previous, KelPoint& next, bool, bool)
{
    if (!fView || previous == next)
        return;
    KelShadedDC context(*fView, false);
    context.setLineColor(KelColor(0, 0, 0));
    context.setLineThickness(1);
    context.setDisplayFilled(false);
    context.setLineMode(static_cast<KelLineMode>(R2_NOTXORPEN));
    context.setLineType(static_cast<KelLineType>(2));
    context.drawRect(fRect);
}
