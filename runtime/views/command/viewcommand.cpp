// View commands, and the application thread's handling of posted commands.
#include <viewcommand.hpp>

#include <keldebug.hpp>
#include <kelappbase.hpp>
#include <view.hpp>

#include <platform/user.hpp>

KelViewCommand::KelViewCommand(long identifier, KelView* view, bool canBeUndone)
    : KelCommand(identifier, canBeUndone, false, true), fView(view)
{
    KEL_ASSERT_MSG(fView != nullptr, "NULL view used to construct KelViewCommand");
    if (fView)
        fShell = fView->getShell(false);
}

KelViewCommand::~KelViewCommand() = default;

void KelViewCommand::process()
{
    if (fView)
        fView->handleViewCommand(this);
}

bool kelHandleCommandMessage(const MSG& message)
{
    if (message.hwnd || message.message != kelCommandMessage)
        return false;
    KelCommand* command = kelTakePostedCommand(message);
    if (!command)
        return true;
    auto* viewCommand = dynamic_cast<KelViewCommand*>(command);
    const bool toItsView = viewCommand && viewCommand->getView();
    command->process();
    if (!toItsView && command->freeOnCompletion())
        delete command;
    return true;
}

namespace {

// The application object offers this thread's messages to the library from
// its load to its unload.
struct CommandMessageHook {
    CommandMessageHook() { KELAppBase::fHandleCommandMessage = kelHandleCommandMessage; }
    ~CommandMessageHook() { KELAppBase::fHandleCommandMessage = nullptr; }
} commandMessageHook;

} // namespace
