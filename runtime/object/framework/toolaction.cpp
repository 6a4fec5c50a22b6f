// The standard tools' actions: what the save, close, open, new and exit
// tools and the edit tools ask of the framework they serve, whose file and
// edit operations they run. The framework holds its tools, so the actions
// stand above it.
#include <framewk.hpp>
#include <tool.hpp>

#include <kelapp.hpp>
#include <setcursr.hpp>

#include <platform/kernel.hpp>
#include <platform/window.hpp>

#include <string>

// Runs the file tools against the framework they hold, through one chain: open, new and exit begin
// with closeAction, which may save through the save tool's action and leaves in fMessageResponse
// whether to go on. fSucceeded tells whether the last save or open came through. The current path
// below and KelFramework::fFileNeedsSaving are static, so the tools share one current file. The
// path is recorded after a save has worked or an open has been confirmed, and KelCloseTool::close
// empties it.
KelFilePath KelSaveAsTool::fCurrentFilePath;

namespace {

// The wait cursor of the file actions.
const KelAtom& waitCursor()
{
    static const KelAtom name("IDC_WAIT");
    return name;
}

// The working directory before a file action, put back when the action
// ends without a file; a confirmed dialog's directory stays current.
class WorkingDirectory {
public:
    WorkingDirectory()
    {
        char buffer[MAX_PATH + 1] = {};
        const DWORD length = GetCurrentDirectory(sizeof buffer, buffer);
        // GetCurrentDirectory answers 0 on failure and the size it needs when the buffer is too
        // small. In both cases fSaved stays empty and restore() changes nothing.
        if (length > 0 && length < sizeof buffer)
            fSaved = buffer;
    }
    void restore() const
    {
        if (!fSaved.empty())
            SetCurrentDirectory(fSaved.c_str());
    }

private:
    std::string fSaved;
};

void enterDirectoryOf(const KelFilePath& path)
{
    if (path.isEmpty())
        return;
    const KelString directory = path.getDrivePath();
    if (!directory.isEmpty())
        SetCurrentDirectory(directory);
}

} // namespace

void KelSaveAsTool::activateAction()
{
    KEL_ASSERT(fFramework);
    if (!fFramework)
        return;
    KelFileInfo info;
    fSucceeded = false;
    const WorkingDirectory before;
    // A plain save of a file that exists reuses its path without asking. A save under another
    // name, or a path with no file behind it, goes through the dialog, which starts in that path's
    // directory.
    if (fCurrentFilePath.fileExists() && !saveAs()) {
        info.setFilePath(fCurrentFilePath, 0);
    } else {
        enterDirectoryOf(fCurrentFilePath);
        fFramework->initSaveFile(info, saveAs());
        KelDialogArg arg(KelAtom("Standard Save As File"));
        arg.fUserData = fFramework;
        if (info.createDialogWait(arg) != kelOKCallback) {
            before.restore();
            return;
        }
    }
    // Both branches meet here, so a path taken without the dialog is validated too. A refusal
    // leaves fSucceeded false, which closeAction turns into a cancel.
    if (!fFramework->validateFileSave(info, saveAs())) {
        before.restore();
        return;
    }
    const KelSetCursor wait(waitCursor());
    // A save that failed leaves the file as unsaved as it was.
    if (!fFramework->saveFile(info, true, saveAs())) {
        before.restore();
        return;
    }
    fCurrentFilePath = info.getFilePath(0);
    fSucceeded = true;
    KelFramework::fFileNeedsSaving = false;
}

void KelCloseTool::closeAction()
{
    KEL_ASSERT(fFramework);
    if (!fFramework)
        return;
    const HWND focused = GetFocus();
    // The window losing the focus is told so at once, so a control that commits its text at that
    // moment does it before the framework is asked about unsaved changes.
    SetFocus(nullptr);
    fMessageResponse = kelResponseYes;
    // The response is read again after validateCloseFile, which is handed this tool: yes runs the
    // save, cancel stops the close, and another answer goes on without saving.
    if (fFramework->currentFileNeedsSaving() && fFramework->validateCloseFile(this)
        && fMessageResponse == kelResponseYes) {
        // The qualified name runs the save steps themselves, whatever activateAction a derived
        // tool has.
        KelSaveAsTool::activateAction();
        if (!fSucceeded)
            fMessageResponse = kelResponseCancel;
    }
    if (focused)
        SetFocus(focused);
    if (fMessageResponse == kelResponseCancel || !fCloseAfter)
        return;
    const KelSetCursor wait(waitCursor());
    close();
}

// Needs fFramework set, which the callers here have checked. Emptying the path keeps a later save
// from going to the file just closed.
void KelCloseTool::close()
{
    fFramework->closeFile();
    fFramework->fHistoryList.deselectAll();
    fCurrentFilePath = "";
    KelFramework::fFileNeedsSaving = false;
}

void KelOpenTool::activateAction()
{
    KEL_ASSERT(fFramework);
    if (!fFramework)
        return;
    KelFileInfo info;
    closeAction();
    if (fMessageResponse == kelResponseCancel)
        return;
    // Reset after closeAction, because a save made there may have left it true.
    fSucceeded = false;
    const WorkingDirectory before;
    enterDirectoryOf(fCurrentFilePath);
    fFramework->initOpenFile(info);
    KelDialogArg arg(KelAtom("Standard Open File"));
    arg.fUserData = fFramework;
    if (info.createDialogWait(arg) != kelOKCallback || !fFramework->validateFileOpen(info)) {
        before.restore();
        return;
    }
    const KelSetCursor wait(waitCursor());
    // Must come before the new path is recorded, since close() empties fCurrentFilePath.
    close();
    fCurrentFilePath = info.getFilePath(0);
    fFramework->openFile(info, true);
    fSucceeded = true;
}

void KelNewTool::activateAction()
{
    KEL_ASSERT(fFramework);
    if (!fFramework)
        return;
    closeAction();
    if (fMessageResponse != kelResponseCancel)
        fFramework->newFile();
}

void KelExitTool::activateAction()
{
    KEL_ASSERT(fFramework);
    if (fExiting || !fFramework)
        return;
    closeAction();
    if (fMessageResponse == kelResponseCancel)
        return;
    if (!fFramework->canExitApplication()) {
        fMessageResponse = kelResponseCancel;
        return;
    }
    // Set before the dialog closes, so an activation that arrives during the close returns at the
    // top.
    fExiting = true;
    if (KelDialog* dialog = fFramework->getFrameworkDialog())
        dialog->close(kelCloseAsShell);
    KEL::quit(0);
}

void KelExitTool::close()
{
    fFramework->closeFile();
}

// ==== the edit tools

#define KEL_DEFINE_EDIT_TOOL(C, operation)                                                                            \
    C::~C() = default;                                                                                                \
    C& C::operator=(const C& other)                                                                                   \
    {                                                                                                                 \
        KelTaskTool::operator=(other);                                                                                \
        return *this;                                                                                                 \
    }                                                                                                                 \
    void C::activateAction()                                                                                          \
    {                                                                                                                 \
        KEL_ASSERT(fFramework);                                                                                       \
        if (fFramework)                                                                                               \
            fFramework->operation();                                                                                  \
    }

// The second argument is pasted in as the framework's member, so KelCutTool calls
// fFramework->cut(). The assignment copies the KelTaskTool part alone; a member added to one of
// these tools would need copying there.
KEL_DEFINE_EDIT_TOOL(KelInspectTool, inspect)
KEL_DEFINE_EDIT_TOOL(KelCutTool, cut)
KEL_DEFINE_EDIT_TOOL(KelCopyTool, copy)
KEL_DEFINE_EDIT_TOOL(KelPasteTool, paste)
KEL_DEFINE_EDIT_TOOL(KelUndoTool, undo)
KEL_DEFINE_EDIT_TOOL(KelRedoTool, redo)

#undef KEL_DEFINE_EDIT_TOOL
