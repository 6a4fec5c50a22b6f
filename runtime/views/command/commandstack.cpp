// The command stack: the top command's life, the status table behind the
// framework's undo and redo flags, and the edit actions through the views'
// drag-and-drop operations.
#include <commandstack.hpp>

#include <kelcoredata.hpp>
#include <kelsystem.hpp>
#include <framewk.hpp>
#include <view.hpp>
#include <viewcommand.hpp>

namespace {

struct StatusFlags {
    bool undo;
    bool redo;
};

// The undo and redo flags of the statuses 1 to 7; 0 and 8 depend on the
// top command.
constexpr StatusFlags kStatusFlags[] = {
    { false, false }, // 0: from the command
    { true, false },  // cut
    { true, false },  // cut pasted
    { false, true },  // paste of cut data undone
    { false, true },  // cut undone
    { false, false }, // copy
    { false, true },  // paste of copied data undone
    { true, false },  // copied data pasted
};

} // namespace

KelCommandStack::KelCommandStack() = default;

KelCommandStack::~KelCommandStack()
{
    delete fClipboardData;
    fClipboardData = nullptr;
    delete fTopCommand;
    fTopCommand = nullptr;
    fTopShell = nullptr;
    fFramework = nullptr;
}

void KelCommandStack::setFramework(KelFramework* framework)
{
    if (KelCoreData::getisSimulating()())
        return;
    fFramework = framework;
}

KelFramework* KelCommandStack::framework() const
{
    return fFramework ? fFramework : static_cast<KelFramework*>(KelFramework::fMainFrame);
}

KelView* KelCommandStack::targetView()
{
    if (KelView* selected = KelView::getCurrentSelectedView())
        return selected;
    return KelView::fCurrentFocusView;
}

void KelCommandStack::setFlags(KelViewCommand* command, Status status)
{
    fStatus = status;
    if (!fFramework)
        fFramework = KelFramework::fMainFrame;
    KelFramework* frame = fFramework;
    if (status == StatusCommand) {
        if (!frame)
            return;
        const bool undoable = command && command->canBeUndone();
        frame->fUndoBufferHasContents = undoable && command->isCommandDone();
        frame->fRedoBufferHasContents = undoable && !command->isCommandDone() && command->canRedo();
        return;
    }
    if (status == StatusNone) {
        if (!fTopCommand && frame) {
            frame->fUndoBufferHasContents = false;
            frame->fRedoBufferHasContents = false;
        }
        return;
    }
    if (status < StatusCommand || status > StatusNone || !frame)
        return;
    frame->fUndoBufferHasContents = kStatusFlags[status].undo;
    frame->fRedoBufferHasContents = kStatusFlags[status].redo;
}

void KelCommandStack::destroyTopCommand()
{
    delete fTopCommand;
    fTopCommand = nullptr;
    fTopShell = nullptr;
}

void KelCommandStack::commitLastCommand()
{
    KelViewCommand* top = fTopCommand;
    if (!top)
        return;
    fTopCommand = nullptr;
    fTopShell = nullptr;
    if (top->isCommandDone())
        top->commit();
    top->completed();
    if (top->freeOnCompletion())
        delete top;
}

void KelCommandStack::addCommand(KelViewCommand* command, KelShell* shell)
{
    if (!command)
        return;
    if (command->canBeUndone() || command->willCauseChange())
        commitLastCommand();
    command->doIt();
    if (command->canBeUndone()) {
        fTopCommand = command;
        fTopShell = shell;
        setFlags(command, StatusCommand);
        return;
    }
    command->commit();
    delete command;
    setFlags(nullptr, StatusNone);
}

void KelCommandStack::removeCommand(KelViewCommand* command)
{
    if (!command || command != fTopCommand)
        return;
    setFlags(fTopCommand, StatusCommand);
    fTopCommand->commit();
    destroyTopCommand();
}

void KelCommandStack::removeCommands(KelShell* shell)
{
    if (!fTopCommand || shell != fTopShell)
        return;
    fTopCommand->commit();
    destroyTopCommand();
}

void KelCommandStack::newClipboard(bool cut)
{
    delete fClipboardData;
    fClipboardData = nullptr;
    fItems.removeAllItems();
    fClipboardData = new KelDragDropData;
    fClipboardData->fItems = &fItems;
    dragFlag(*fClipboardData, kelDragClipboardFlag, true);
    if (cut) {
        dragFlag(*fClipboardData, kelDragCutFlag, true);
        return;
    }
    dragFlag(*fClipboardData, kelDragCopyFlag, true);
    dragFlag(*fClipboardData, kelDragMoveFlag, false);
}

void KelCommandStack::removeFromTarget(KelView* target)
{
    if (!target || !fClipboardData)
        return;
    if (!target->viewIsRearranging()) {
        target->removeDragDropData(*fClipboardData);
        return;
    }
    if (KelContainer* initiator = target->getRearrangeInitiator())
        initiator->rrRemoveDragDropData(*fClipboardData);
}

void KelCommandStack::getFromTarget(KelView* target)
{
    if (!target || !fClipboardData)
        return;
    if (!target->viewIsRearranging()) {
        target->getDragDropData(*fClipboardData);
        return;
    }
    if (KelContainer* initiator = target->getRearrangeInitiator())
        initiator->rrGetDragDropData(*fClipboardData);
}

void KelCommandStack::acceptOnTarget(KelView* target, bool clearCut)
{
    if (!target || !fClipboardData)
        return;
    if (!target->viewIsRearranging()) {
        target->acceptDrop(*fClipboardData);
        return;
    }
    if (clearCut)
        dragFlag(*fClipboardData, kelDragCutFlag, false);
    if (KelContainer* initiator = target->getRearrangeInitiator())
        initiator->rrAcceptDrop(*fClipboardData);
}

void KelCommandStack::undoOnTarget(KelView* target, bool cut)
{
    if (!target || !fClipboardData)
        return;
    if (!target->viewIsRearranging()) {
        target->undoDrop(*fClipboardData);
        return;
    }
    dragFlag(*fClipboardData, kelDragCutFlag, cut);
    if (KelContainer* initiator = target->getRearrangeInitiator())
        initiator->rrUndoDrop(*fClipboardData);
}

void KelCommandStack::cut()
{
    KelFramework* frame = framework();
    if (!frame || !frame->fObjectSelected) {
        kelBeep(kelSimpleBeep);
        return;
    }
    setFlags(nullptr, StatusCut);
    newClipboard(true);
    removeFromTarget(targetView());
    frame->fObjectSelected = false;
}

void KelCommandStack::copy()
{
    KelFramework* frame = framework();
    if (!frame || !frame->fObjectSelected) {
        kelBeep(kelSimpleBeep);
        return;
    }
    setFlags(nullptr, StatusCopy);
    newClipboard(false);
    getFromTarget(targetView());
    frame->fObjectSelected = false;
}

void KelCommandStack::paste()
{
    KelFramework* frame = framework();
    if (!frame || !frame->fClipboardHasContents) {
        kelBeep(kelSimpleBeep);
        return;
    }
    switch (fStatus) {
    case StatusCut:
    case StatusCutPasted:
        setFlags(nullptr, StatusCutPasted);
        acceptOnTarget(targetView(), true);
        break;
    case StatusCopy:
    case StatusCopyPasteUndone:
    case StatusCopyPasted:
        setFlags(nullptr, StatusCopyPasted);
        acceptOnTarget(targetView(), false);
        break;
    default:
        break;
    }
    frame->fObjectSelected = false;
}

void KelCommandStack::undo()
{
    KelFramework* frame = framework();
    if (!frame)
        return;
    if (!frame->fUndoBufferHasContents) {
        kelBeep(kelSimpleBeep);
        return;
    }
    switch (fStatus) {
    case StatusNone:
    case StatusCommand:
        // Status 8 with a top command kept its flags: the command governs.
        if (fTopCommand && fTopCommand->isCommandDone()) {
            fTopCommand->undoIt();
            setFlags(fTopCommand, StatusCommand);
        }
        break;
    case StatusCut:
        undoOnTarget(targetView(), true);
        setFlags(nullptr, StatusCutUndone);
        break;
    case StatusCutPasted:
        undoOnTarget(targetView(), false);
        setFlags(nullptr, StatusCutPasteUndone);
        break;
    case StatusCopyPasted:
        undoOnTarget(targetView(), false);
        setFlags(nullptr, StatusCopyPasteUndone);
        break;
    default:
        break;
    }
}

void KelCommandStack::redo()
{
    KelFramework* frame = framework();
    if (!frame)
        return;
    if (!frame->fRedoBufferHasContents) {
        kelBeep(kelSimpleBeep);
        return;
    }
    switch (fStatus) {
    case StatusNone:
    case StatusCommand:
        if (fTopCommand && !fTopCommand->isCommandDone()) {
            fTopCommand->redoIt();
            setFlags(fTopCommand, StatusCommand);
        }
        break;
    case StatusCutPasteUndone:
        acceptOnTarget(targetView(), true);
        setFlags(nullptr, StatusCutPasted);
        break;
    case StatusCopyPasteUndone:
        acceptOnTarget(targetView(), false);
        setFlags(nullptr, StatusCopyPasted);
        break;
    case StatusCutUndone:
        removeFromTarget(targetView());
        setFlags(nullptr, StatusCut);
        break;
    default:
        break;
    }
}

void KelCommandStack::currentFocusViewChanged(KelRef<KelView>& view, bool selecting)
{
    if (selecting && KelView::getCurrentSelectedView())
        return;
    if (!fFramework)
        setFlags(nullptr, StatusNone);
    bool canCopy = false;
    bool canPaste = false;
    if (KelView* target = view) {
        if (target->viewIsRearranging())
            target->rrCanCopyOrPaste(canCopy, canPaste);
        else
            target->canCopyOrPaste(canCopy, canPaste);
    }
    if (fFramework) {
        fFramework->fClipboardHasContents = canPaste;
        fFramework->fObjectSelected = canCopy;
    }
}
