// KelView's side of commands: handing a finished command to the command
// stack, the drag-and-drop data the stack's edits fill (their drops and
// undo are rearrangement's), the
// rearrange initiator, the mouse capture and its loss, the rearrangement
// selection, and the library's one command stack with the framework's edit
// hooks.
#include <commandstack.hpp>
#include <mousecommand.hpp>
#include <view.hpp>
#include <viewcommand.hpp>

#include <ddrop.hpp>
#include <framewk.hpp>
#include <keldebug.hpp>

#include <platform/input.hpp>

KelRef<KelView> KelView::fCurrentView;
HWND KelView::fCurrentWindow = nullptr;
KelRef<KelView> KelView::fCurrentFocusView;
bool KelView::fInputStatesAlive = true;

namespace {
// Goes before the handles above, so that a view they let go at exit does
// not ask them about itself.
struct InputStatesGuard {
    ~InputStatesGuard() { KelView::fInputStatesAlive = false; }
} gInputStatesGuard;
} // namespace

bool KelView::fMouseIsCaptured = false;
KelView* KelView::fCurrentSelectedView = nullptr;

bool KelView::handleViewCommand(KelViewCommand* command)
{
    KEL_ASSERT_MSG(command != nullptr, "NULL command passed to KELView::handleViewCommand");
    if (command)
        getCommandStack().addCommand(command, getShell(false));
    return true;
}

void KelView::canCopyOrPaste(bool& canCopy, bool& canPaste)
{
    canCopy = false;
    canPaste = false;
}

void KelView::rrCanCopyOrPaste(bool& canCopy, bool& canPaste)
{
    KelContainer* initiator = getRearrangeInitiator();
    if (!initiator) {
        canCopy = false;
        canPaste = false;
        return;
    }
    // The initiator answers for its selection with what it allows itself.
    if (initiator == this) {
        canCopyOrPaste(canCopy, canPaste);
        return;
    }
    initiator->rrCanCopyOrPaste(canCopy, canPaste);
}

void KelView::getDragDropData(KelDragDropData& data)
{
    if (!viewIsRearranging())
        return;
    data.fDragDropType = 1;
    data.fCanDropFuncName = KelAtomString("mightAcceptDrop");
    data.fIsDropDestFuncName = KelAtomString("acceptDrop");
}

void KelView::removeDragDropData(KelDragDropData&) { }

KelContainer* KelView::getRearrangeInitiator()
{
    if (!viewIsRearranging())
        return nullptr;
    auto* container = isContainerView() ? dynamic_cast<KelContainer*>(this) : getParentContainer();
    for (; container; container = container->getParentContainer()) {
        if (container->isRearrangeInitiator())
            return container;
    }
    return nullptr;
}

void KelView::captureMouse()
{
    if (fMouseIsCaptured)
        return;
    HWND window = getHWND();
    fMouseIsCaptured = true;
    fCurrentView = this;
    fCurrentWindow = window;
    if (window)
        SetCapture(window);
}

void KelView::releaseMouse()
{
    if (!fMouseIsCaptured)
        return;
    // Cleared first: the capture's loss, told while it goes, is no news.
    fMouseIsCaptured = false;
    ReleaseCapture();
}

void KelView::mouseCaptureChanged(HWND window, HWND newCapture)
{
    if (!fMouseIsCaptured || window != fCurrentWindow || newCapture == window)
        return;
    fMouseIsCaptured = false;
    KelMouseCommand::captureLost();
}

KelCommandStack& KelView::getCommandStack()
{
    static KelCommandStack stack;
    return stack;
}

namespace {

void cutHook()
{
    KelView::getCommandStack().cut();
}
void copyHook()
{
    KelView::getCommandStack().copy();
}
void pasteHook()
{
    KelView::getCommandStack().paste();
}
void undoHook()
{
    KelView::getCommandStack().undo();
}
void redoHook()
{
    KelView::getCommandStack().redo();
}
// A framework that ends is no longer the stack's.
void cleanUpHook(KelFramework* framework)
{
    KelCommandStack& stack = KelView::getCommandStack();
    if (!framework || stack.getFramework() == framework)
        stack.setFramework(nullptr);
}

// The framework's edit hooks reach the stack from the library's load to
// its unload.
struct EditHooks {
    EditHooks()
    {
        KelFramework::fCutFunc = cutHook;
        KelFramework::fCopyFunc = copyHook;
        KelFramework::fPasteFunc = pasteHook;
        KelFramework::fUndoFunc = undoHook;
        KelFramework::fRedoFunc = redoHook;
        KelFramework::fCleanUpFunc = cleanUpHook;
    }
    ~EditHooks()
    {
        KelFramework::fCutFunc = nullptr;
        KelFramework::fCopyFunc = nullptr;
        KelFramework::fPasteFunc = nullptr;
        KelFramework::fUndoFunc = nullptr;
        KelFramework::fRedoFunc = nullptr;
        KelFramework::fCleanUpFunc = nullptr;
    }
} editHooks;

} // namespace
