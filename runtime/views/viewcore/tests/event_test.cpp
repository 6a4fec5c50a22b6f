// Events and commands: what a command's constructor sets, what its steps
// do to its flags, and that copies carry every flag.
#include <event.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The flags of a command, in their order.
std::vector<bool> flagsOf(const KelCommand& command)
{
    // The expected list in the constructor test is positional: a flag added or moved here must be
    // added or moved there too.
    return { command.isCommandDone(),       command.canBeUndone(),    command.canRedo(),
             command.willCauseChange(),     command.willChangeClipboard(), command.isReadyToExecute(),
             command.isRecurring(),         command.freeOnCompletion(), command.canCopy(),
             command.canPaste(),            command.canCut() };
}

// A command whose flags a test sets, as derived commands do.
class SetCommand : public KelCommand {
public:
    SetCommand() : KelCommand(7, false, false, false) { }
    // Sets the flags that the constructor does not take, so a test can start from states its
    // arguments cannot reach.
    void set(bool redoable, bool readyToExecute, bool recurring)
    {
        fRedoable = redoable;
        fReadyToExecute = readyToExecute;
        fRecurring = recurring;
    }
    void doIt() override
    {
        // completed() below only records its name, so the done flag that the process() test
        // expects has to come from this base call.
        KelCommand::doIt();
        fSteps += "doIt ";
    }
    void completed() override { fSteps += "completed"; }

    std::string fSteps;
};

} // namespace

TEST(ViewsEvents, AnEventKeepsItsIdentifierAndPriority)
{
    KelEvent event(42, 200);
    EXPECT_EQ(event.getIdentifier(), 42);
    EXPECT_EQ(event.getPriority(), 200);
    EXPECT_FALSE(event.isRecurring());
    // Changed before the copy, so the copy must carry the current identifier and not the 42 given
    // at construction.
    event.setIdentifier(-1);
    KelEvent copy(event);
    EXPECT_EQ(copy.getIdentifier(), -1);
    EXPECT_EQ(copy.getPriority(), 200);
}

TEST(ViewsCommands, TheConstructorSetsOnlyTheThreeFlagsItIsGiven)
{
    struct Case {
        bool undoable;
        bool causesChange;
        bool freeOnCompletion;
    };
    // One true flag per row: an argument stored in the wrong flag shows up as a mismatch.
    const Case cases[] = { { true, false, false }, { false, true, false }, { false, false, true } };
    for (const Case& c : cases) {
        KelCommand command(11, c.undoable, c.causesChange, c.freeOnCompletion);
        EXPECT_EQ(command.getIdentifier(), 11);
        EXPECT_EQ(command.getPriority(), 128);
        // Counting from 0, the arguments land at positions 1, 3 and 7; the other eight flags must
        // start false.
        EXPECT_EQ(flagsOf(command), (std::vector<bool> { false, c.undoable, false, c.causesChange, false, false, false,
                                                         c.freeOnCompletion, false, false, false }));
    }
}

TEST(ViewsCommands, StepsSetAndClearDone)
{
    KelCommand command(1, true, true, false);
    struct Step {
        const char* name;
        void (KelCommand::*step)();
        bool done;
    };
    // undoIt between the doing steps clears the flag, so doIt, copyIt, pasteIt and cutIt each have
    // to set it again. commit and completed run with it already true and show only that they leave
    // it so.
    const Step steps[] = {
        { "doIt", &KelCommand::doIt, true },       { "undoIt", &KelCommand::undoIt, false },
        { "copyIt", &KelCommand::copyIt, true },   { "undoIt", &KelCommand::undoIt, false },
        { "pasteIt", &KelCommand::pasteIt, true }, { "undoIt", &KelCommand::undoIt, false },
        { "cutIt", &KelCommand::cutIt, true },     { "commit", &KelCommand::commit, true },
        { "completed", &KelCommand::completed, true },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        (command.*step.step)();
        EXPECT_EQ(command.isCommandDone(), step.done);
    }

    SetCommand redoable;
    redoable.set(true, false, false);
    // One call changes two flags: done goes from false to true and redoable from true to false.
    redoable.redoIt();
    EXPECT_TRUE(redoable.isCommandDone());
    EXPECT_FALSE(redoable.canRedo()) << "redone once, it is no longer redoable";
    redoable.setDone(false);
    EXPECT_FALSE(redoable.isCommandDone());
}

TEST(ViewsCommands, ProcessDoesTheCommandThenCompletesIt)
{
    SetCommand command;
    command.process();
    // The order matters as well as the calls: process() runs doIt() first, then completed(), and
    // fSteps joins the names as they come.
    EXPECT_EQ(command.fSteps, "doIt completed");
    EXPECT_TRUE(command.isCommandDone());
}

TEST(ViewsCommands, CopiesCarryEveryFlag)
{
    SetCommand source;
    source.set(true, true, true);
    source.doIt();
    // Through the base type, the copy and the assignment below take the KelCommand part alone,
    // without fSteps.
    const KelCommand& asCommand = source;
    KelCommand copy(asCommand);
    EXPECT_EQ(flagsOf(copy), flagsOf(source));
    EXPECT_TRUE(copy.canRedo());
    EXPECT_TRUE(copy.isReadyToExecute());
    // Starts out different from the source, with identifier 99 and freeOnCompletion true, so the
    // assignment has to overwrite both, to 7 and false.
    KelCommand assigned(99, false, false, true);
    assigned = asCommand;
    EXPECT_EQ(flagsOf(assigned), flagsOf(source));
    EXPECT_EQ(assigned.getIdentifier(), 7);
}
