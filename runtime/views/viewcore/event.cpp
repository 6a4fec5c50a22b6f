// The out-of-line members of events and commands, and the queue of the
// commands posted to the application's main thread.
#include <event.hpp>

#include <platform/afx_app.hpp>
#include <platform/kernel.hpp>
#include <platform/user.hpp>

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

// The commands posted and not yet taken. Any thread may post; the main
// thread takes.
class PostedCommands {
public:
    bool add(KelCommand* command)
    {
        std::lock_guard<std::mutex> lock(fMutex);
        if (std::find(fCommands.begin(), fCommands.end(), command) != fCommands.end())
            return false;
        fCommands.push_back(command);
        return true;
    }
    bool take(const KelCommand* command)
    {
        std::lock_guard<std::mutex> lock(fMutex);
        auto at = std::find(fCommands.begin(), fCommands.end(), command);
        if (at == fCommands.end())
            return false;
        fCommands.erase(at);
        return true;
    }
    bool contains(const KelCommand* command)
    {
        std::lock_guard<std::mutex> lock(fMutex);
        return std::find(fCommands.begin(), fCommands.end(), command) != fCommands.end();
    }
    void drop()
    {
        std::vector<KelCommand*> commands;
        {
            std::lock_guard<std::mutex> lock(fMutex);
            commands.swap(fCommands);
        }
        for (KelCommand* command : commands) {
            if (command->freeOnCompletion())
                delete command;
        }
    }

private:
    std::mutex fMutex;
    std::vector<KelCommand*> fCommands;
};

// Never destroyed: commands may go after the library's statics, and each
// leaves the queue as it goes.
PostedCommands& posted()
{
    static PostedCommands* queue = new PostedCommands;
    return *queue;
}

// At unload the commands still waiting are dropped.
struct DropAtExit {
    ~DropAtExit() { kelDropPostedCommands(); }
} dropAtExit;

} // namespace

KelEvent::~KelEvent() = default;

// A command freed before the thread took it is forgotten, so its message
// is ignored.
KelCommand::~KelCommand()
{
    posted().take(this);
}

void KelCommand::process()
{
    doIt();
    completed();
}

bool KelCommand::postToEventQueue()
{
    CWinApp* app = AfxGetApp();
    if (!app || !posted().add(this))
        return false;
    if (PostThreadMessage(app->m_nThreadID, kelCommandMessage, 0, reinterpret_cast<LPARAM>(this)))
        return true;
    posted().take(this);
    return false;
}

KelCommand* kelTakePostedCommand(const MSG& message)
{
    if (message.hwnd || message.message != kelCommandMessage || message.wParam != 0 || message.lParam == 0)
        return nullptr;
    if (twMessageSenderProcess() != GetCurrentProcessId())
        return nullptr;
    auto* command = reinterpret_cast<KelCommand*>(message.lParam);
    return posted().take(command) ? command : nullptr;
}

bool kelCommandIsPosted(const KelCommand* command)
{
    return posted().contains(command);
}

void kelDropPostedCommands()
{
    posted().drop();
}
