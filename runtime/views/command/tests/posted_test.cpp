// Commands posted to the application's thread as thread message 2000 and
// taken by the application object: each runs once and is freed once, a
// message that names no command waiting here (never posted, already run,
// freed meanwhile, or sent by another process) is never followed, the
// commands still waiting at exit are dropped, and a view command goes to
// its view's command stack, which then owns it.
#include <commandstack.hpp>
#include <view.hpp>
#include <viewcommand.hpp>

#include <kelappbase.hpp>

#include <platform/kernel.hpp>
#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Counts {
    int processed { 0 };
    int freed { 0 };
};

class CountingCommand : public KelCommand {
public:
    CountingCommand(Counts& counts, bool freeOnCompletion)
        : KelCommand(5, false, false, freeOnCompletion), fCounts(counts)
    {
    }
    ~CountingCommand() override { ++fCounts.freed; }
    void process() override
    {
        ++fCounts.processed;
        KelCommand::process();
    }

private:
    Counts& fCounts;
};

class CountingViewCommand : public KelViewCommand {
public:
    CountingViewCommand(Counts& counts, KelView* view) : KelViewCommand(6, view, true), fCounts(counts) { }
    ~CountingViewCommand() override { ++fCounts.freed; }
    void doIt() override
    {
        ++fCounts.processed;
        KelViewCommand::doIt();
    }

private:
    Counts& fCounts;
};

class Posting : public ::testing::Test {
public:
    void SetUp() override { twResetWindows(); }
    void TearDown() override
    {
        kelDropPostedCommands();
        twResetWindows();
    }

    // Hands every waiting thread message to the application object; the
    // number of messages 2000 among them.
    int pump()
    {
        int commands = 0;
        MSG message;
        while (PeekMessage(&message, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE)) {
            if (message.message == kelCommandMessage)
                ++commands;
            fApp.PreTranslateMessage(&message);
        }
        return commands;
    }
    static void forge(const KelCommand* command)
    {
        PostThreadMessage(GetCurrentThreadId(), kelCommandMessage, 0, reinterpret_cast<LPARAM>(command));
    }

    KELAppBase fApp { "views-posting" };
};

TEST_F(Posting, APostedCommandRunsOnceAndIsFreedOnceWhenItAsksToBe)
{
    Counts freed;
    auto* command = new CountingCommand(freed, true);
    ASSERT_TRUE(command->postToEventQueue());
    EXPECT_FALSE(command->postToEventQueue()) << "a command waits in the queue once";
    EXPECT_TRUE(kelCommandIsPosted(command));
    EXPECT_EQ(pump(), 1);
    EXPECT_EQ(freed.processed, 1);
    EXPECT_EQ(freed.freed, 1);

    // The same address again, now freed: never followed.
    forge(command);
    EXPECT_EQ(pump(), 1);
    EXPECT_EQ(freed.processed, 1);
    EXPECT_EQ(freed.freed, 1);

    Counts kept;
    CountingCommand owned(kept, false);
    ASSERT_TRUE(owned.postToEventQueue());
    pump();
    forge(&owned);
    pump();
    EXPECT_EQ(kept.processed, 1) << "run once, the second message naming it ignored";
    EXPECT_EQ(kept.freed, 0) << "a command that does not ask to be freed stays its owner's";
}

TEST_F(Posting, AMessageNamingNoWaitingCommandIsIgnored)
{
    Counts counts;
    CountingCommand neverPosted(counts, false);
    forge(&neverPosted);
    EXPECT_EQ(pump(), 1);
    EXPECT_EQ(counts.processed, 0) << "never posted";

    Counts gone;
    auto* freedFirst = new CountingCommand(gone, true);
    ASSERT_TRUE(freedFirst->postToEventQueue());
    delete freedFirst;
    EXPECT_EQ(pump(), 1);
    EXPECT_EQ(gone.processed, 0) << "freed before it was taken";
    EXPECT_EQ(gone.freed, 1);
}

TEST_F(Posting, AnotherProcessNamingAWaitingCommandIsIgnored)
{
    Counts counts;
    CountingCommand command(counts, false);
    ASSERT_TRUE(command.postToEventQueue());
    // The command's own message is held back, so that the other process's
    // names a command that is still waiting.
    MSG own;
    ASSERT_TRUE(PeekMessage(&own, reinterpret_cast<HWND>(-1), kelCommandMessage, kelCommandMessage, PM_REMOVE));

    const DWORD thread = GetCurrentThreadId();
    const pid_t child = fork();
    if (child == 0) {
        const BOOL posted = PostThreadMessage(thread, kelCommandMessage, 0, reinterpret_cast<LPARAM>(&command));
        _exit(posted ? 0 : 1);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other process could not post";

    MSG foreign {};
    for (int i = 0; i < 200 && !PeekMessage(&foreign, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE); ++i)
        twWaitMessageFor(10);
    ASSERT_EQ(foreign.message, kelCommandMessage);
    EXPECT_NE(twMessageSenderProcess(), GetCurrentProcessId());
    EXPECT_TRUE(fApp.PreTranslateMessage(&foreign)) << "taken, so that it goes no further";
    EXPECT_EQ(counts.processed, 0);
    EXPECT_TRUE(kelCommandIsPosted(&command));

    // The message posted here still runs it.
    PostThreadMessage(thread, own.message, own.wParam, own.lParam);
    pump();
    EXPECT_EQ(counts.processed, 1);
}

TEST_F(Posting, TheCommandsStillWaitingAtExitAreDroppedOnce)
{
    Counts freed;
    Counts kept;
    auto* toFree = new CountingCommand(freed, true);
    auto* toKeep = new CountingCommand(kept, false);
    ASSERT_TRUE(toFree->postToEventQueue());
    ASSERT_TRUE(toKeep->postToEventQueue());
    kelDropPostedCommands();
    EXPECT_EQ(freed.freed, 1);
    EXPECT_EQ(kept.freed, 0);
    EXPECT_EQ(pump(), 2);
    EXPECT_EQ(freed.processed + kept.processed, 0) << "the messages queued for them find nothing";
    kelDropPostedCommands();
    EXPECT_EQ(freed.freed, 1);
    delete toKeep;
}

TEST_F(Posting, AFailedPostLeavesNothingWaiting)
{
    Counts counts;
    CountingCommand command(counts, false);
    // No thread 0 has a queue.
    const DWORD thread = fApp.m_nThreadID;
    fApp.m_nThreadID = 0;
    EXPECT_FALSE(command.postToEventQueue());
    EXPECT_FALSE(kelCommandIsPosted(&command)) << "a failed post leaves nothing waiting";
    fApp.m_nThreadID = thread;
}

TEST_F(Posting, AViewCommandGoesToItsViewsCommandStack)
{
    auto* view = new KelView;
    view->incrementRefCount();
    Counts counts;
    auto* command = new CountingViewCommand(counts, view);
    ASSERT_TRUE(command->postToEventQueue());
    pump();
    KelCommandStack& stack = KelView::getCommandStack();
    EXPECT_EQ(counts.processed, 1) << "the stack ran it";
    EXPECT_EQ(stack.getTopCommand(), command) << "and keeps it for undo";
    EXPECT_EQ(counts.freed, 0);
    stack.removeCommand(command);
    EXPECT_EQ(counts.freed, 1);
    view->decrementRefCount();
}

} // namespace
