// KelCommandStack: the views library's one-level edit history and
// clipboard. It keeps the last undoable view command with the shell it was
// issued in, carries out cut, copy, paste, undo and redo on the current view
// through the views' drag-and-drop operations (or, while that view is
// rearranging, its rearrange initiator's), and publishes what is possible in
// four flags of the current framework. The library has one, reached through
// KelView::getCommandStack.
#pragma once

#include <ddrop.hpp>
#include <kelref.hpp>

class KelContainer;
class KelFramework;
class KelShell;
class KelView;
class KelViewCommand;

// The clipboard record's flags, bytes of KelDragDropData::fStateFlags: the
// data comes from a cut or copy, the items leave their source, the source's
// selected views are to be removed, it is a copy.
enum KelDragDropFlag : int {
    kelDragClipboardFlag = 0,
    kelDragMoveFlag = 1,
    kelDragCutFlag = 2,
    kelDragCopyFlag = 3,
};

class KelCommandStack {
public:
    // What the last edit action was; setFlags reads the numbers.
    enum Status : int {
        StatusCommand = 0,
        StatusCut = 1,
        StatusCutPasted = 2,
        StatusCutPasteUndone = 3,
        StatusCutUndone = 4,
        StatusCopy = 5,
        StatusCopyPasteUndone = 6,
        StatusCopyPasted = 7,
        StatusNone = 8,
    };

    KelCommandStack();
    ~KelCommandStack();
    KelCommandStack(const KelCommandStack&) = delete;
    KelCommandStack& operator=(const KelCommandStack&) = delete;

    // Ignored while the builder simulates.
    void setFramework(KelFramework* framework);
    KelFramework* getFramework() const { return fFramework; }
    KelViewCommand* getTopCommand() const { return fTopCommand; }
    KelShell* getTopCommandShell() const { return fTopShell; }
    Status getStatus() const { return fStatus; }
    KelDragDropData* getClipboardData() const { return fClipboardData; }

    // Runs a view command; an undoable one becomes the top command (the
    // previous one committed), any other is committed and freed.
    void addCommand(KelViewCommand* command, KelShell* shell);
    // Commit and free the top command when it is this one, or when it was
    // issued in this shell.
    void removeCommand(KelViewCommand* command);
    void removeCommands(KelShell* shell);

    // The edit actions on the current view; each beeps when the framework's
    // flag says it is not possible.
    void cut();
    void copy();
    void paste();
    void undo();
    void redo();

    // The focus view or the rearrangement selection changed: the
    // framework's copy and paste flags follow what the view allows.
    void currentFocusViewChanged(KelRef<KelView>& view, bool selecting);

    static bool dragFlag(const KelDragDropData& data, KelDragDropFlag flag) { return data.fStateFlags[flag] != 0; }
    static void dragFlag(KelDragDropData& data, KelDragDropFlag flag, bool on) { data.fStateFlags[flag] = on ? 1 : 0; }

protected:
    void commitLastCommand();
    void setFlags(KelViewCommand* command, Status status);

private:
    // The target of an edit action: the rearrangement selection, else the
    // focus view.
    static KelView* targetView();
    // The framework in force: this stack's, else the current one.
    KelFramework* framework() const;
    void destroyTopCommand();
    // Removes, gets, accepts or undoes the clipboard's items on the target
    // (or its rearrange initiator).
    void removeFromTarget(KelView* target);
    void getFromTarget(KelView* target);
    void acceptOnTarget(KelView* target, bool clearCut);
    void undoOnTarget(KelView* target, bool cut);
    void newClipboard(bool cut);

    KelFramework* fFramework { nullptr };
    KelShell* fTopShell { nullptr };
    KelViewCommand* fTopCommand { nullptr };
    KelDragDropData* fClipboardData { nullptr };
    KelDragDropList fItems;
    Status fStatus { StatusNone };
};
