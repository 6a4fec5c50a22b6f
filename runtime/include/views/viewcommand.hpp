// KelViewCommand: a command bound to a view and the shell the view lay in
// when the command was made. Run, it hands itself to its view, whose
// handleViewCommand puts it on the library's command stack; from then on
// the stack owns it.
#pragma once

#include <event.hpp>

class KelShell;
class KelView;

class KelViewCommand : public KelCommand {
public:
    // Undoable as asked, announcing no change, freed on completion. A null
    // view is a caller's fault (the debug flavour says so).
    KelViewCommand(long identifier, KelView* view, bool canBeUndone);
    KelViewCommand(const KelViewCommand&) = default;
    KelViewCommand& operator=(const KelViewCommand&) = default;
    ~KelViewCommand() override;

    // The view's handleViewCommand with this command; nothing without a
    // view.
    void process() override;

    KelView* getView() const { return fView; }
    KelShell* getShell() const { return fShell; }

protected:
    // Neither is owned.
    KelShell* fShell { nullptr };
    KelView* fView { nullptr };
};

// The handler of thread message 2000 on the application's thread: a command
// posted here and not yet taken is processed once; afterwards it is freed
// when it asks to be, unless it went to its view (a view command with a
// view, which its view's command stack now owns). True for every thread
// message 2000, taken or ignored, so that none goes further.
bool kelHandleCommandMessage(const MSG& message);
