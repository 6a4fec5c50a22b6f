// Golden message logs: what windows receive, in order, when they are created,
// shown, moved and sized, destroyed, focused and activated, placed in a batch,
// given a new frame, maximised, minimised and restored. Each log is compared
// with its file under tests/data.
#include "wintest.hpp"

namespace {

// Runs window calls one step at a time and gathers the messages each step causes into one text.
// Except in the batch test, a test appends a "#" heading, makes the call, appends log(), and at
// the end hands the whole text to expectGolden. startLog() comes after the set-up windows where
// their creation is not under test, so the order of calls is part of the expected text.
// Rectangles, focus and handles are checked beside the log, because messages alone do not show the
// resulting state. The fixture class adds nothing to WindowTest except the suite name.
class MessageLogs : public WindowTest { };

} // namespace

TEST_F(MessageLogs, CreationAndShowing)
{
    startLog();
    std::string text = "# an overlapped window, hidden\n";
    HWND main = make("main", WS_OVERLAPPEDWINDOW, 100, 100, 300, 200);
    ASSERT_NE(main, nullptr);
    text += log();
    text += "# a visible child with identifier 7\n";
    // For a child window the menu argument carries the control identifier, which is why 7 is cast
    // to HMENU and GetDlgCtrlID gives 7 back below.
    HWND child = make("child", WS_CHILD | WS_VISIBLE, 10, 10, 50, 40, main, 0, reinterpret_cast<HMENU>(7));
    ASSERT_NE(child, nullptr);
    text += log();
    text += "# the window shown, then the queue emptied (painting, parents first)\n";
    ShowWindow(main, SW_SHOW);
    text += log();
    // WM_PAINT is produced when the queue is read, not sent by ShowWindow, so the paint messages
    // would be absent from the log without this call.
    pump();
    text += log();
    text += "# a pop-up owned by the window, created visible\n";
    // With WS_POPUP the window passed as parent becomes the owner instead, so GW_OWNER finds it.
    // Being created visible also makes the pop-up the active window.
    HWND popup = make("popup", WS_POPUP | WS_BORDER | WS_VISIBLE, 50, 60, 70, 80, main);
    ASSERT_NE(popup, nullptr);
    text += log();
    expectGolden("creation.log", text);

    EXPECT_EQ(GetActiveWindow(), popup);
    EXPECT_EQ(GetWindow(popup, GW_OWNER), main);
    EXPECT_EQ(GetParent(child), main);
    EXPECT_EQ(GetDlgCtrlID(child), 7);
}

TEST_F(MessageLogs, CreationThatTheWindowRefuses)
{
    struct Case {
        const char* name;
        UINT refusedAt;
        LRESULT answer;
    };
    // Each message has its own refusing answer. WM_NCCREATE stops creation with FALSE, while 0
    // from WM_CREATE would let it go on, so that one needs -1.
    const Case cases[] = {
        { "nccreate", WM_NCCREATE, FALSE },
        { "create", WM_CREATE, -1 },
    };
    std::string text;
    for (const Case& c : cases) {
        startLog();
        text += std::string("# refused in ") + c.name + "\n";
        // Both cases share one golden file, so the parent's name carries the case and keeps the
        // two apart there.
        HWND parent = make(std::string("parent-") + c.name, WS_POPUP, 0, 0, 100, 100);
        // The handler has to be in place before the window exists, since both messages arrive
        // during creation. Setting it with handle() afterwards would be too late.
        HWND refused = makeWith(
            [c](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
                if (message == c.refusedAt)
                    return c.answer;
                return std::nullopt;
            },
            "refused", WS_CHILD, 0, 0, 10, 10, parent);
        EXPECT_EQ(refused, nullptr) << c.name;
        HWND none = nullptr;
        EXPECT_EQ(GetWindow(parent, GW_CHILD), none) << "the refused window is gone";
        text += log();
    }
    expectGolden("refused.log", text);
}

TEST_F(MessageLogs, MovingAndSizing)
{
    HWND main = make("main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200);
    startLog();
    std::string text = "# moved and sized\n";
    SetWindowPos(main, nullptr, 120, 110, 320, 220, SWP_NOZORDER | SWP_NOACTIVATE);
    text += log();
    text += "# moved only\n";
    // SWP_NOSIZE makes the two zeros for the size meaningless: the window stays 320 by 220 and
    // only its corner moves.
    SetWindowPos(main, nullptr, 130, 115, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    text += log();
    text += "# sized only, below the smallest tracking size\n";
    SetWindowPos(main, nullptr, 0, 0, 50, 10, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    text += log();
    // The requested 50 by 10 becomes 112 by 27 (130 + 112 = 242, 115 + 27 = 142). The leading ::
    // reaches the helper function, which the local string of the same name hides.
    EXPECT_EQ(::text(rectOf(main)), "130,115-242,142") << "kept within the tracking size";

    text += "# the window edits the placement: its values are the ones applied\n";
    // WM_WINDOWPOSCHANGING arrives before the placement is applied and points at a structure the
    // window may change. Answering 0 here, instead of nullopt, makes this the handler's own reply
    // to the message.
    handle(main, [](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message != WM_WINDOWPOSCHANGING)
            return std::nullopt;
        auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
        pos->x = 50;
        pos->y = 60;
        pos->cx = 250;
        // The caller passes SWP_NOMOVE, and while that flag is set x and y are ignored. Without
        // clearing it, the new position would have no effect.
        pos->flags &= ~SWP_NOMOVE;
        return 0;
    });
    SetWindowPos(main, nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    text += log();
    expectGolden("placement.log", text);
    // Position and width come from the handler and the height from the caller, as cy was left
    // alone: 50 + 250 = 300 and 60 + 300 = 360.
    EXPECT_EQ(::text(rectOf(main)), "50,60-300,360");
    // The frame takes 8 from the width and 27 from the height, so 250 by 300 leaves 242 by 273.
    RECT client {};
    GetClientRect(main, &client);
    EXPECT_EQ(::text(client), "0,0-242,273");
}

TEST_F(MessageLogs, DestructionReachesChildrenFirstWithNcDestroy)
{
    HWND main = make("main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
    HWND first = make("first", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, main, 0, reinterpret_cast<HMENU>(1));
    make("grandchild", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, first, 0, reinterpret_cast<HMENU>(3));
    HWND second = make("second", WS_CHILD, 60, 0, 50, 50, main, 0, reinterpret_cast<HMENU>(2));
    HWND owned = make("owned", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, main);
    ASSERT_NE(owned, nullptr);
    // The visible pop-up was created last and took the activation. Moving the focus into main's
    // child before the log starts means that the destruction below also has to take the focus
    // away.
    SetFocus(first);
    startLog();
    std::string text = "# a child alone\n";
    DestroyWindow(second);
    text += log();
    text += "# the window with its children and the pop-up it owns\n";
    // One call ends four windows: main, its child, its grandchild and the owned pop-up. In Win32 a
    // window gets WM_DESTROY before its children do, but WM_NCDESTROY after them.
    DestroyWindow(main);
    text += log();
    expectGolden("destruction.log", text);
    for (HWND window : { main, first, second, owned })
        EXPECT_FALSE(IsWindow(window));
    // With the whole tree gone, neither the focus nor the activation may still name a destroyed
    // window.
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(GetActiveWindow(), nullptr);
}

TEST_F(MessageLogs, FocusAndActivation)
{
    HWND a = make("a", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200);
    HWND aChild = make("a.child", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, a);
    HWND b = make("b", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 0, 200, 200);
    HWND bChild = make("b.child", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, b);
    startLog();
    std::string text = "# the focus into a's child (b was active)\n";
    // SetFocus returns the previous holder. That is b itself and not b's child, because creating a
    // child does not give it the focus. Focusing a child also activates its top-level window, so a
    // becomes active here.
    EXPECT_EQ(SetFocus(aChild), b);
    text += log();
    text += "# the focus into b's child\n";
    EXPECT_EQ(SetFocus(bChild), aChild);
    text += log();
    text += "# b's child disabled while it has the focus\n";
    EnableWindow(bChild, FALSE);
    text += log();
    // Disabling the focused window leaves the focus with no window at all; it does not pass to the
    // parent b.
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(SetFocus(bChild), nullptr) << "a disabled window does not take the focus";
    text += log();
    text += "# another application activated, then a again\n";
    twActivateOtherApplication();
    text += log();
    EXPECT_EQ(GetForegroundWindow(), nullptr);
    // The null result is the previous active window: there was none while the other application
    // was in front.
    EXPECT_EQ(SetActiveWindow(a), nullptr);
    text += log();
    expectGolden("focus.log", text);
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(GetForegroundWindow(), a);
    // Activation puts the focus on a itself, not back on a.child, which held it earlier in the
    // test.
    EXPECT_EQ(GetFocus(), a);
}

TEST_F(MessageLogs, ABatchOfPlacements)
{
    HWND parent = make("parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300);
    HWND one = make("one", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent);
    HWND two = make("two", WS_CHILD | WS_VISIBLE, 20, 0, 10, 10, parent);
    HWND three = make("three", WS_CHILD | WS_VISIBLE, 40, 0, 10, 10, parent);
    startLog();
    // The 3 is the number of windows, though four entries follow: the last one names a window
    // already in the batch. The handle is reassigned after each call because DeferWindowPos may
    // return a different one.
    HDWP batch = BeginDeferWindowPos(3);
    batch = DeferWindowPos(batch, one, nullptr, 0, 50, 100, 20, SWP_NOZORDER | SWP_NOACTIVATE);
    batch = DeferWindowPos(batch, two, nullptr, 0, 0, 100, 30, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    batch = DeferWindowPos(batch, three, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    batch = DeferWindowPos(batch, one, nullptr, 0, 60, 100, 20, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(log(), "") << "nothing happens before the batch ends";
    ASSERT_TRUE(EndDeferWindowPos(batch));
    expectGolden("defer.log", log());
    // Had the first entry stood, the result would be 0,50-100,70. The parent is at 0,0 without a
    // border, so its coordinates and the screen's agree.
    EXPECT_EQ(::text(rectOf(one)), "0,60-100,80") << "the second entry replaced the first";
    // GW_CHILD gives the topmost child, so this shows that the HWND_TOP entry changed the stacking
    // order even though it neither moved nor sized the window.
    EXPECT_EQ(GetWindow(parent, GW_CHILD), three);
    EXPECT_FALSE(EndDeferWindowPos(batch)) << "a batch is applied once";

    HWND elsewhere = make("elsewhere", WS_POPUP, 0, 0, 10, 10);
    batch = BeginDeferWindowPos(2);
    batch = DeferWindowPos(batch, one, nullptr, 0, 0, 5, 5, SWP_NOZORDER);
    // The null result is not stored, so batch still holds the old handle for the next check. The
    // entry already accepted for the first child is dropped with the batch, and its rectangle
    // stays as it was.
    EXPECT_EQ(DeferWindowPos(batch, elsewhere, nullptr, 0, 0, 5, 5, SWP_NOZORDER), nullptr)
        << "windows of one batch share their parent";
    EXPECT_FALSE(EndDeferWindowPos(batch)) << "the failed batch is gone";
    EXPECT_EQ(::text(rectOf(one)), "0,60-100,80");
}

TEST_F(MessageLogs, ANewFrameRecomputesTheClientArea)
{
    HWND main = make("main", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 200, 100);
    startLog();
    std::string text = "# a vertical scroll bar in the style, then SWP_FRAMECHANGED\n";
    SetWindowLong(main, GWL_STYLE, GetWindowLong(main, GWL_STYLE) | WS_VSCROLL);
    // Changing the style bits alone leaves the client area as it was. SWP_FRAMECHANGED forces
    // WM_NCCALCSIZE, although the other flags rule out any move, resize or restacking.
    SetWindowPos(main, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    text += log();
    text += "# a client edge\n";
    SetWindowLong(main, GWL_EXSTYLE, GetWindowLong(main, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
    SetWindowPos(main, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    text += log();
    expectGolden("framechanged.log", text);
    RECT client {};
    GetClientRect(main, &client);
    // The window is still 200 by 100. Caption, borders, scroll bar and client edge together take
    // 26 from the width and 29 from the height.
    EXPECT_EQ(::text(client), "0,0-174,71");
}

TEST_F(MessageLogs, MaximisingMinimisingAndRestoring)
{
    HWND main = make("main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200);
    startLog();
    std::string text = "# maximised\n";
    ShowWindow(main, SW_MAXIMIZE);
    text += log();
    // A maximised window hangs its frame over the edges: 1032 by 776 is a 1024 by 768 area with 4
    // more on each side.
    EXPECT_EQ(::text(rectOf(main)), "-4,-4-1028,772");
    EXPECT_TRUE(IsZoomed(main));
    text += "# minimised from there\n";
    ShowWindow(main, SW_MINIMIZE);
    text += log();
    EXPECT_TRUE(IsIconic(main));
    // Minimised, the window is 160 by 24 and sits at the bottom left of the same area (768 - 24 =
    // 744).
    EXPECT_EQ(::text(rectOf(main)), "0,744-160,768");
    text += "# restored: maximised again\n";
    // Restoring from minimised returns to the state before it, here maximised. A second restore is
    // needed to reach the normal rectangle, which has been kept all along.
    ShowWindow(main, SW_RESTORE);
    text += log();
    EXPECT_TRUE(IsZoomed(main));
    text += "# restored: the normal rectangle\n";
    SendMessage(main, WM_SYSCOMMAND, SC_RESTORE, 0);
    text += log();
    expectGolden("minmax.log", text);
    EXPECT_FALSE(IsZoomed(main));
    EXPECT_EQ(::text(rectOf(main)), "100,100-400,300");
}
