// The started shell: the tab order it keeps dense over its main view's
// editor views, its default buttons, asking to close, the current main
// shell, a nested shell keeping its window, and the paints left out while
// a move or size loop resizes its window.
#include <shell.hpp>
#include <view.hpp>

#include "tests/fixtures/bridged.hpp"
#include "tests/fixtures/viewtree.hpp"

#include <kelmessages.hpp>
#include <seq.hpp>

#include <platform/messages.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The top view of a dialog, with its list of editor views.
class MainView : public KelContainer {
public:
    KelTypedSeq* getEditorViewList() override { return &fEditors; }
    KelTypedSeq fEditors { kelObjectType, 8, false };
};

// Joins the tab numbers with single blanks. A place in the string stands for a view and not for a
// tab position: "2 0 1 3 -1" says that A holds 2 and B holds 0, and E with -1 is outside the tab
// order.
std::string numbers(BridgedView* views, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += (i ? " " : "") + std::to_string(views[i].getTabbingOrder());
    return out;
}

// Views A to E in the main view's editor list, in that order.
class TabOrder : public ::testing::Test {
protected:
    void SetUp() override
    {
        fShell = new KelShell;
        // The fixture holds a reference of its own, so the shell lives until TearDown gives that
        // reference up.
        fShell->incrementRefCount();
        fMain = new MainView;
        fShell->insertChild(fMain);
        // The list gets the addresses of the fixture's own views. Their order in it matters,
        // because it decides between views with equal numbers.
        for (BridgedView& view : fViews)
            fMain->fEditors.pushValue(KelData(static_cast<KelProbeObject*>(&view)));
    }
    void TearDown() override
    {
        // The tree is taken apart while the fixture's reference still keeps the shell alive;
        // dropping the reference first could leave a dangling pointer here.
        dismantleViewTree(fShell);
        fShell->decrementRefCount();
    }
    // Writes the starting numbers as given, gaps and duplicates included. Views past the end of a
    // shorter list keep their old numbers, so every call here names five.
    void number(const std::vector<short>& start)
    {
        for (std::size_t i = 0; i < start.size(); ++i)
            fViews[i].setTabbingOrder(start[i]);
    }

    KelShell* fShell { nullptr };
    MainView* fMain { nullptr };
    BridgedView fViews[5];
};

} // namespace

TEST_F(TabOrder, AViewTakesThePlaceOfTheOneThatHeldItsNumberAndTheOthersCloseUp)
{
    // Stands for "no view": reorderTabOrder then gets a null pointer and just closes up the
    // numbers already there.
    constexpr int kNone = -1;
    struct Case {
        const char* what;
        std::vector<short> start;
        int view;
        short order;
        const char* numbers;
        short next;
    };
    // In "D to 1" D takes B's number, so B and C move up to 2 and 3. In "A to 2" A leaves the
    // front, B and C close up to 0 and 1, and A lands behind C. With 1 1 0 the dense order is C,
    // A, B; when C asks for 1 it takes A's place, which leaves A 0, C 1 and B 2.
    const Case cases[] = {
        { "D to 1", { 0, 1, 2, 3, -1 }, 3, 1, "0 2 3 1 -1", 4 },
        { "A to 2", { 0, 1, 2, 3, -1 }, 0, 2, "2 0 1 3 -1", 4 },
        { "A to 0, its own number", { 0, 1, 2, 3, -1 }, 0, 0, "0 1 2 3 -1", 4 },
        { "D to 0, the first place", { 0, 1, 2, 3, -1 }, 3, 0, "1 2 3 0 -1", 4 },
        { "a number nobody holds puts the view last", { 0, 1, 2, 3, -1 }, 1, 9, "0 3 1 2 -1", 4 },
        { "gaps close", { 0, 5, 9, -1, -1 }, kNone, -1, "0 1 2 -1 -1", 3 },
        { "equal numbers keep the list's order", { 1, 1, 0, -1, -1 }, kNone, -1, "1 2 0 -1 -1", 3 },
        { "of equal numbers the first place is taken", { 1, 1, 0, -1, -1 }, 2, 1, "0 2 1 -1 -1", 3 },
        { "a negative number takes the view out", { 0, 1, 2, 3, -1 }, 1, -1, "0 -1 1 2 -1", 3 },
        { "none numbered: the view gets 0", { -1, -1, -1, -1, -1 }, 0, 4, "0 -1 -1 -1 -1", 1 },
        { "none numbered, asked for 0", { -1, -1, -1, -1, -1 }, 0, 0, "0 -1 -1 -1 -1", 1 },
        { "a view joining takes a held number", { 0, 1, 2, 3, -1 }, 4, 1, "0 2 3 4 1", 5 },
        { "a view joining at a free number comes last", { 0, 1, 2, 3, -1 }, 4, 9, "0 1 2 3 4", 5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        number(c.start);
        fShell->reorderTabOrder(c.view == kNone ? nullptr : &fViews[c.view], c.order);
        EXPECT_EQ(numbers(fViews, 5), c.numbers);
        // The next free number equals the count of numbered views, since the numbers are dense
        // from 0.
        EXPECT_EQ(fShell->getNextTabNumber(), c.next);
    }
}

TEST_F(TabOrder, ANewViewGetsTheNumberAfterTheHighest)
{
    number({ 0, 1, 2, 3, -1 });
    // The highest number held is 3, so E gets 4 and the next free number becomes 5.
    fShell->setNextTabOrderOn(KelRef<KelView>(&fViews[4]));
    EXPECT_EQ(numbers(fViews, 5), "0 1 2 3 4");
    EXPECT_EQ(fShell->getNextTabNumber(), 5);

    number({ 0, 5, 9, -1, -1 });
    // The gaps close before the new number is given: 0 5 9 becomes 0 1 2, so D gets 3 and not 10.
    fShell->setNextTabOrderOn(KelRef<KelView>(&fViews[3]));
    EXPECT_EQ(numbers(fViews, 5), "0 1 2 3 -1") << "after closing the gaps";

    KelShell empty;
    empty.setNextTabOrderOn(KelRef<KelView>(&fViews[4]));
    EXPECT_EQ(fViews[4].getTabbingOrder(), 0) << "a shell without a main view numbers from 0";
}

TEST(Shells, TheCurrentDefaultButtonFallsBackToTheNamedOne)
{
    KelShell shell;
    KelView ok;
    KelView other;
    EXPECT_TRUE(shell.getCurrentDefaultBtn().isNull());
    shell.setDefaultBtn(KelRef<KelView>(&ok));
    EXPECT_EQ(static_cast<KelView*>(shell.getCurrentDefaultBtn()), &ok);
    // Overrides the default for the moment and leaves the named button as it was, which is why an
    // empty reference can later bring that one back.
    shell.setCurrentDefaultBtn(KelRef<KelView>(&other));
    EXPECT_EQ(static_cast<KelView*>(shell.getCurrentDefaultBtn()), &other);
    EXPECT_EQ(static_cast<KelView*>(shell.getDefaultBtn()), &ok);
    shell.setCurrentDefaultBtn(KelRef<KelView>());
    EXPECT_EQ(static_cast<KelView*>(shell.getCurrentDefaultBtn()), &ok) << "empty gives the part back";
    shell.setDefaultBtn(KelRef<KelView>());
    EXPECT_TRUE(shell.getDefaultBtn().isNull());
    EXPECT_TRUE(shell.getCurrentDefaultBtn().isNull());

    // A button that goes is no default button any more.
    {
        // Lives just to the end of this block. The shell must then answer with an empty reference
        // and not with the address of a destroyed view.
        KelView going;
        shell.setDefaultBtn(KelRef<KelView>(&going));
    }
    EXPECT_TRUE(shell.getDefaultBtn().isNull());
    EXPECT_TRUE(shell.getCurrentDefaultBtn().isNull());
}

namespace {

// The paints of the shell's own window.
int gPaints = 0;
// The three windows of the fixture share one window procedure, so paints are counted for this
// handle alone.
HWND gCounted = nullptr;

LRESULT CALLBACK countPaints(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT && window == gCounted)
        ++gPaints;
    // The paint also goes on to DefWindowProc, which validates the window; otherwise the same
    // paint would stay pending and be counted again.
    return DefWindowProc(window, message, wParam, lParam);
}

// A shell with a window of its own, and a child window inside it.
class ShellWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        twResetWindows();
        WNDCLASS wc {};
        wc.lpfnWndProc = countPaints;
        wc.lpszClassName = "ViewsShellTest";
        RegisterClass(&wc);
        fWindow = CreateWindowEx(0, "ViewsShellTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 80, 60, nullptr, nullptr,
                                 nullptr, nullptr);
        fChild = CreateWindowEx(0, "ViewsShellTest", "", WS_CHILD | WS_VISIBLE, 5, 5, 20, 20, fWindow, nullptr,
                                nullptr, nullptr);
        // A top-level window unrelated to the shell's, to show that leaving out paints does not
        // spread beyond the shell's window and its children.
        fOther = CreateWindowEx(0, "ViewsShellTest", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        fWnd.Attach(fWindow);
        // Marks the window as the shell's own, so that unmapping the shell at the top destroys it.
        fShell.isOwnWindow(true);
        fShell.setCWnd(&fWnd);
        fShell.setBoundsValue(KelRect(0, 0, 80, 60));
        fShell.showView();
        // Paints are left out in a size loop just when full-window dragging is on, so the setting
        // is made here and taken back in TearDown.
        SystemParametersInfo(SPI_SETDRAGFULLWINDOWS, TRUE, nullptr, 0);
        // Clears what creating and showing the window left to paint, before counting starts from
        // zero.
        ValidateRect(fWindow, nullptr);
        gCounted = fWindow;
        gPaints = 0;
    }
    void TearDown() override
    {
        SystemParametersInfo(SPI_SETDRAGFULLWINDOWS, FALSE, nullptr, 0);
        // The shell lets go of the CWnd first, then the CWnd of its handle, so neither still
        // refers to the window when the windows are reset.
        fShell.setCWnd(nullptr);
        fWnd.Detach();
        twResetWindows();
    }
    // Hands a message straight to the shell's handler, past the window procedure and the queue, so
    // its effect can be checked on return.
    void send(UINT message)
    {
        LRESULT result = 0;
        fShell.handleEvent(result, fWindow, message, 0, 0, false);
    }

    HWND fWindow { nullptr };
    HWND fChild { nullptr };
    HWND fOther { nullptr };
    CWnd fWnd;
    KelShell fShell;
};

} // namespace

TEST_F(ShellWindow, AskingToCloseSendsTheCloseMessageToTheShellsWindow)
{
    EXPECT_TRUE(fShell.getCancelKeyCancels());
    EXPECT_EQ(fShell.getCloseType(), kelCloseCancel);
    // Nobody has asked to close yet, which reads as -1; OK later gives 0 and Cancel 2.
    EXPECT_EQ(fShell.getCallbackReason(), -1);
    struct Case {
        void (KelShell::*ask)();
        unsigned int message;
        long reason;
    };
    const Case cases[] = { { &KelShell::okView, KEL_SHELL_OK, 0 }, { &KelShell::cancelView, KEL_SHELL_CANCEL, 2 } };
    for (const Case& c : cases) {
        (fShell.*c.ask)();
        EXPECT_EQ(fShell.getCallbackReason(), c.reason);
        MSG message {};
        // The range starts at WM_USER, so system messages such as a pending WM_PAINT cannot be
        // taken for the close message.
        ASSERT_TRUE(PeekMessage(&message, fWindow, WM_USER, 0xFFFF, PM_REMOVE));
        EXPECT_EQ(message.message, c.message);
        EXPECT_EQ(message.lParam, reinterpret_cast<LPARAM>(&fShell)) << "the shell in lParam";
        EXPECT_FALSE(PeekMessage(&message, fWindow, WM_USER, 0xFFFF, PM_REMOVE)) << "once";
        // Shown again, the shell is open again and may ask anew.
        fShell.showView();
        // Showing may post messages of its own; they are drained so that the next case finds
        // nothing but its own.
        while (PeekMessage(&message, fWindow, WM_USER, 0xFFFF, PM_REMOVE)) {
        }
    }
    KelShell windowless;
    // Without a window there is nowhere to send the message, but the reason is still recorded.
    windowless.okView();
    EXPECT_EQ(windowless.getCallbackReason(), 0);
}

TEST_F(ShellWindow, AResizingLoopLeavesOutPaintsOfItsWindowsAndRepaintsOnceAtItsEnd)
{
    send(WM_ENTERSIZEMOVE);
    EXPECT_FALSE(KelShell::paintIsSuppressed(fWindow)) << "not before the window is resized";
    send(WM_SIZING);
    EXPECT_TRUE(KelShell::paintIsSuppressed(fWindow));
    EXPECT_TRUE(KelShell::paintIsSuppressed(fChild)) << "and the windows inside it";
    EXPECT_FALSE(KelShell::paintIsSuppressed(fOther));
    // The paint handlers count what they leave out.
    KelShell::fSkippedPaints = 2;
    // The end of the loop lifts the suppression and clears the count. No message loop runs before
    // gPaints is read, so the repaint has to happen inside this call.
    send(WM_EXITSIZEMOVE);
    EXPECT_FALSE(KelShell::paintIsSuppressed(fWindow));
    EXPECT_EQ(KelShell::fSkippedPaints, 0);
    EXPECT_EQ(gPaints, 1) << "painted once, at once";

    // Nothing left out: nothing to paint again.
    send(WM_ENTERSIZEMOVE);
    // The count of left-out paints is still 0 when this loop ends, so gPaints stays at 1.
    send(WM_SIZING);
    send(WM_EXITSIZEMOVE);
    EXPECT_EQ(gPaints, 1);

    // Without full-window dragging the window is not redrawn in between.
    SystemParametersInfo(SPI_SETDRAGFULLWINDOWS, FALSE, nullptr, 0);
    send(WM_ENTERSIZEMOVE);
    send(WM_SIZING);
    EXPECT_FALSE(KelShell::paintIsSuppressed(fWindow));
    send(WM_EXITSIZEMOVE);
}

TEST_F(ShellWindow, ANestedShellKeepsItsWindowWhenItLeavesItsParent)
{
    auto* outer = new KelShell;
    outer->incrementRefCount();
    outer->insertChild(&fShell);
    // With a parent, unmapping clears the parent pointer but leaves the window alone.
    fShell.unmapParent();
    EXPECT_TRUE(IsWindow(fWindow)) << "only a shell at the top takes its window away";
    EXPECT_EQ(fShell.getParent(), nullptr);
    // fShell is a member of the fixture, so it is taken out of the outer shell before that one is
    // released.
    outer->deleteChild(&fShell);
    outer->decrementRefCount();
    // Ownership and window are set again, so the second unmap finds a shell at the top that has a
    // window to destroy.
    fShell.isOwnWindow(true);
    fShell.setCWnd(&fWnd);
    fShell.unmapParent();
    EXPECT_FALSE(IsWindow(fWindow));
}

// The current main shell is held while it is current, and let go as the
// shell leaves the screen.
TEST(Shells, TheCurrentMainShellIsHeldUntilTheShellUnmaps)
{
    auto* shell = new KelShell;
    shell->incrementRefCount();
    KelShell::currentMainShellView() = shell;
    // The test gives up its own reference; the count of 1 checked below is the one held by the
    // current main shell.
    shell->decrementRefCount();
    ASSERT_EQ(KelShell::currentMainShellView(), shell);
    EXPECT_EQ(shell->getRefCount(), 1UL);
    // This can drop the last reference and destroy the shell, so afterwards just the static is
    // read and not the pointer.
    shell->unmapParent();
    EXPECT_EQ(KelShell::currentMainShellView(), nullptr);
}
