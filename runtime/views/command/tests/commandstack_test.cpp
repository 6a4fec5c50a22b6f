// The command stack: the edit sequences as tables of the status and the
// framework's undo and redo flags with the drag-and-drop calls a fixture
// view (or, rearranging, its initiator) records, the beeps where an action
// is not possible, and the top command's life.
#include <shell.hpp>
#include <commandstack.hpp>
#include <view.hpp>
#include <viewcommand.hpp>

#include <framewk.hpp>

#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// The clipboard flags as the call found them: c(ut), p(copy), m(ove).
std::string flagsOf(const KelDragDropData& data)
{
    std::string flags;
    if (KelCommandStack::dragFlag(data, kelDragCutFlag))
        flags += 'c';
    if (KelCommandStack::dragFlag(data, kelDragCopyFlag))
        flags += 'p';
    if (KelCommandStack::dragFlag(data, kelDragMoveFlag))
        flags += 'm';
    return KelCommandStack::dragFlag(data, kelDragClipboardFlag) ? flags : "not clipboard";
}

// A view that allows copy and paste and records its drag-and-drop calls.
class DropView : public KelView {
public:
    explicit DropView(Log& log) : fLog(log) { }
    void canCopyOrPaste(bool& canCopy, bool& canPaste) override { canCopy = canPaste = true; }
    void getDragDropData(KelDragDropData& data) override { fLog.push_back("get " + flagsOf(data)); }
    void removeDragDropData(KelDragDropData& data) override { fLog.push_back("remove " + flagsOf(data)); }
    bool acceptDrop(KelDragDropData& data) override
    {
        fLog.push_back("accept " + flagsOf(data));
        return true;
    }
    bool undoDrop(KelDragDropData& data) override
    {
        fLog.push_back("undo " + flagsOf(data));
        return true;
    }

private:
    Log& fLog;
};

// A rearrange initiator recording its selection's drag-and-drop calls.
class DropBoard : public KelContainer {
public:
    explicit DropBoard(Log& log) : fLog(log) { }
    void canCopyOrPaste(bool& canCopy, bool& canPaste) override { canCopy = canPaste = true; }
    void rrGetDragDropData(KelDragDropData& data) override { fLog.push_back("rrGet " + flagsOf(data)); }
    void rrRemoveDragDropData(KelDragDropData& data) override { fLog.push_back("rrRemove " + flagsOf(data)); }
    bool rrAcceptDrop(KelDragDropData& data) override
    {
        fLog.push_back("rrAccept " + flagsOf(data));
        return true;
    }
    bool rrUndoDrop(KelDragDropData& data) override
    {
        fLog.push_back("rrUndo " + flagsOf(data));
        return true;
    }

private:
    Log& fLog;
};

using Action = void (KelCommandStack::*)();

// The status and the framework's four flags after the action.
struct Row {
    const char* name;
    Action action;
    int status;
    bool selected;
    bool pasteable;
    bool undo;
    bool redo;
    // The call the action made, or "" for none; "beep" for a beep instead.
    const char* call;
};

class Stack : public ::testing::Test {
public:
    void SetUp() override
    {
        twResetMessageBoxes();
        fView = new DropView(fLog);
        fView->incrementRefCount();
        fStack.setFramework(&fFramework);
    }
    void TearDown() override
    {
        KelView::fCurrentFocusView = nullptr;
        KelView::setCurrentSelectedView(nullptr);
        fView->decrementRefCount();
    }

    // The view takes the focus: what it allows becomes the framework's.
    void focus(KelView* view)
    {
        KelView::fCurrentFocusView = view;
        KelRef<KelView> focused(view);
        fStack.currentFocusViewChanged(focused, true);
    }
    void run(const std::vector<Row>& rows)
    {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            fLog.clear();
            twResetMessageBoxes();
            (fStack.*row.action)();
            EXPECT_EQ(fStack.getStatus(), row.status);
            EXPECT_EQ(static_cast<bool>(fFramework.fObjectSelected), row.selected);
            EXPECT_EQ(static_cast<bool>(fFramework.fClipboardHasContents), row.pasteable);
            EXPECT_EQ(static_cast<bool>(fFramework.fUndoBufferHasContents), row.undo);
            EXPECT_EQ(static_cast<bool>(fFramework.fRedoBufferHasContents), row.redo);
            const std::string call = row.call;
            if (call == "beep") {
                EXPECT_EQ(twLastBeeps().size(), 1u);
                EXPECT_TRUE(fLog.empty());
                continue;
            }
            EXPECT_TRUE(twLastBeeps().empty());
            EXPECT_EQ(fLog, call.empty() ? Log {} : Log { call });
        }
    }

    Log fLog;
    KelFramework fFramework;
    KelCommandStack fStack;
    DropView* fView { nullptr };
};

constexpr Action kCut = &KelCommandStack::cut;
constexpr Action kCopy = &KelCommandStack::copy;
constexpr Action kPaste = &KelCommandStack::paste;
constexpr Action kUndo = &KelCommandStack::undo;
constexpr Action kRedo = &KelCommandStack::redo;

TEST_F(Stack, CutPasteUndoRedoUndo)
{
    focus(fView);
    run({
        { "cut", kCut, 1, false, true, true, false, "remove c" },
        { "paste", kPaste, 2, false, true, true, false, "accept c" },
        { "undo", kUndo, 3, false, true, false, true, "undo c" },
        { "redo", kRedo, 2, false, true, true, false, "accept c" },
        { "undo", kUndo, 3, false, true, false, true, "undo c" },
        { "undo again", kUndo, 3, false, true, false, true, "beep" },
    });
}

TEST_F(Stack, CopyPasteUndoRedoPastesTwice)
{
    focus(fView);
    run({
        { "copy", kCopy, 5, false, true, false, false, "get p" },
        { "undo after a copy", kUndo, 5, false, true, false, false, "beep" },
        { "paste", kPaste, 7, false, true, true, false, "accept p" },
        { "undo", kUndo, 6, false, true, false, true, "undo p" },
        { "redo", kRedo, 7, false, true, true, false, "accept p" },
    });
}

TEST_F(Stack, CutUndoRedoRemovesAgain)
{
    focus(fView);
    run({
        { "cut", kCut, 1, false, true, true, false, "remove c" },
        { "undo", kUndo, 4, false, true, false, true, "undo c" },
        { "redo", kRedo, 1, false, true, true, false, "remove c" },
        { "cut with nothing selected", kCut, 1, false, true, true, false, "beep" },
    });
}

TEST_F(Stack, NothingSelectedOrNothingToPasteBeeps)
{
    run({
        { "cut", kCut, 8, false, false, false, false, "beep" },
        { "copy", kCopy, 8, false, false, false, false, "beep" },
        { "paste", kPaste, 8, false, false, false, false, "beep" },
        { "redo", kRedo, 8, false, false, false, false, "beep" },
    });
    EXPECT_EQ(fStack.getClipboardData(), nullptr) << "the clipboard stays as it was";
}

TEST_F(Stack, ARearrangingViewsEditsGoToItsInitiatorWhichClearsTheCutFlagToPaste)
{
    Log boardLog;
    auto* board = new DropBoard(boardLog);
    board->incrementRefCount();
    board->insertChild(fView);
    board->setRearrangeMode(true);
    fView->rearrangeView();
    focus(fView);
    ASSERT_TRUE(fFramework.fObjectSelected) << "the initiator allows copying";

    struct Case {
        const char* name;
        Action action;
        int status;
        const char* call;
    };
    const Case cases[] = {
        { "cut", kCut, 1, "rrRemove c" },       { "undo", kUndo, 4, "rrUndo c" },
        { "redo", kRedo, 1, "rrRemove c" },     { "paste", kPaste, 2, "rrAccept " },
        { "undo", kUndo, 3, "rrUndo " },        { "redo", kRedo, 2, "rrAccept " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boardLog.clear();
        fLog.clear();
        (fStack.*c.action)();
        EXPECT_EQ(fStack.getStatus(), c.status);
        EXPECT_EQ(boardLog, Log { c.call });
        EXPECT_TRUE(fLog.empty()) << "the view's own operations are not used";
    }
    board->deleteChild(KelRef<KelView>(fView));
    board->decrementRefCount();
}

TEST_F(Stack, TheSelectionIsTheTargetAndAFocusChangeWhileSelectingChangesNothing)
{
    Log otherLog;
    auto* selected = new DropView(otherLog);
    selected->incrementRefCount();
    KelView::setCurrentSelectedView(selected);
    KelView::fCurrentFocusView = fView;
    fFramework.fObjectSelected = false;
    KelRef<KelView> focused(fView);
    fStack.currentFocusViewChanged(focused, true);
    EXPECT_FALSE(fFramework.fObjectSelected) << "while a selection exists a new focus changes nothing";
    fStack.currentFocusViewChanged(focused, false);
    EXPECT_TRUE(fFramework.fObjectSelected);
    fStack.copy();
    EXPECT_EQ(otherLog, Log { "get p" });
    EXPECT_TRUE(fLog.empty());
    KelView::setCurrentSelectedView(nullptr);
    selected->decrementRefCount();
}

// A command that records its steps; undoing makes it redoable.
class StepCommand : public KelViewCommand {
public:
    StepCommand(Log& log, const char* name, KelView* view, bool undoable, bool causesChange)
        : KelViewCommand(7, view, undoable), fLog(log), fName(name)
    {
        fCausesChange = causesChange;
    }
    ~StepCommand() override { fLog.push_back(fName + " freed"); }
    void doIt() override
    {
        KelViewCommand::doIt();
        fLog.push_back(fName + " done");
    }
    void undoIt() override
    {
        KelViewCommand::undoIt();
        fRedoable = true;
    }
    void commit() override { fLog.push_back(fName + " committed"); }
    void completed() override { fLog.push_back(fName + " completed"); }

private:
    Log& fLog;
    std::string fName;
};

TEST_F(Stack, OnlyTheNewestUndoableCommandStaysAndIsUndoneAndRedone)
{
    Log log;
    KelShell shell;
    auto* first = new StepCommand(log, "first", fView, true, false);
    fStack.addCommand(first, &shell);
    EXPECT_EQ(log, (Log { "first done" }));
    EXPECT_EQ(fStack.getTopCommand(), first);
    EXPECT_EQ(fStack.getTopCommandShell(), &shell);
    EXPECT_TRUE(fFramework.fUndoBufferHasContents);

    log.clear();
    auto* second = new StepCommand(log, "second", fView, true, false);
    fStack.addCommand(second, &shell);
    EXPECT_EQ(log, (Log { "first committed", "first completed", "first freed", "second done" }));
    EXPECT_EQ(fStack.getTopCommand(), second);

    log.clear();
    fStack.addCommand(new StepCommand(log, "plain", fView, false, false), &shell);
    EXPECT_EQ(log, (Log { "plain done", "plain committed", "plain freed" })) << "the top command is not committed";
    EXPECT_EQ(fStack.getTopCommand(), second);
    EXPECT_TRUE(fFramework.fUndoBufferHasContents) << "status 8 keeps the flags while a top command exists";

    fStack.undo();
    EXPECT_FALSE(second->isCommandDone());
    EXPECT_FALSE(fFramework.fUndoBufferHasContents);
    EXPECT_TRUE(fFramework.fRedoBufferHasContents);
    fStack.redo();
    EXPECT_TRUE(second->isCommandDone());
    EXPECT_TRUE(fFramework.fUndoBufferHasContents);
    EXPECT_FALSE(fFramework.fRedoBufferHasContents);

    log.clear();
    fStack.addCommand(new StepCommand(log, "changing", fView, false, true), &shell);
    EXPECT_EQ(log.front(), "second committed") << "a changing command commits the top one first";
    EXPECT_EQ(fStack.getTopCommand(), nullptr);
}

TEST_F(Stack, AShellThatGoesTakesItsTopCommandWithItAndTheFlagsStay)
{
    Log log;
    KelShell shell;
    KelShell other;
    fStack.addCommand(new StepCommand(log, "top", fView, true, false), &shell);
    log.clear();
    fStack.removeCommands(&other);
    EXPECT_TRUE(log.empty()) << "another shell's going leaves it";
    fStack.removeCommands(&shell);
    EXPECT_EQ(log, (Log { "top committed", "top freed" }));
    EXPECT_EQ(fStack.getTopCommand(), nullptr);
    EXPECT_TRUE(fFramework.fUndoBufferHasContents) << "the flags keep their last values";
}

TEST(CommandStack, TheFrameworksEditHooksReachTheLibrarysStackAndAFrameworkThatEndsLeavesIt)
{
    KelCommandStack& stack = KelView::getCommandStack();
    Log log;
    auto* view = new DropView(log);
    view->incrementRefCount();
    {
        KelFramework framework;
        stack.setFramework(&framework);
        KelView::fCurrentFocusView = view;
        KelRef<KelView> focused(view);
        stack.currentFocusViewChanged(focused, false);
        framework.copy();
        framework.paste();
        EXPECT_EQ(log, (Log { "get p", "accept p" }));
    }
    EXPECT_EQ(stack.getFramework(), nullptr) << "no pointer to the framework that ended";
    KelView::fCurrentFocusView = nullptr;
    view->decrementRefCount();
}

} // namespace
