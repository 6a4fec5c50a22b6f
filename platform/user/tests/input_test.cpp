// Mouse and keyboard input: scripts of injected events and the messages they
// become (golden logs), the key state of the message being processed,
// character translation, capture, hit codes and the loops that follow the
// mouse (move and size, caption buttons, drag detection).
#include "wintest.hpp"

#include <platform/input.hpp>

#include <atomic>
#include <future>
#include <thread>

namespace {

// Injects mouse and key events into the input queue, drains it with a message loop, and checks
// what arrived as log text, recorded values or window state. Injecting alone delivers nothing:
// messages are made and key states change as the queue is read, so a test injects first and pumps
// after. Tests that log pump before startLog, which keeps the messages of window creation out of
// the script. Handlers set with handle see a message first and pass it on by returning nullopt.
// Explicit event times are offsets from the start value declared here, which the fixture gives to
// the test clock.
constexpr DWORD kStart = 100000;

class Input : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The test clock starts at the value the explicit times build on, so the gaps between
        // clicks are decided by the numbers in a test and not by how fast the machine runs.
        twUseTestClock(true, kStart);
    }

    // Dispatches what the queue holds, translating keys as a message loop does.
    void pump()
    {
        // Returns as soon as the queue is empty; it does not wait. The move, size and caption
        // button loops run inside DispatchMessage, so the events that end such a loop must be in
        // the queue before the pump starts.
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // Posts the character message for a key press. A posted message is retrieved ahead of
            // waiting input, so even with press and release both queued the order is WM_KEYDOWN,
            // WM_CHAR, WM_KEYUP.
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    static POINT onScreen(HWND window, int x, int y)
    {
        // Injected positions are screen coordinates, while tests think in client coordinates;
        // converting through the window keeps frame and caption sizes out of the tests.
        POINT point { x, y };
        ClientToScreen(window, &point);
        return point;
    }
    static void click(POINT at, DWORD time, int button = VK_LBUTTON)
    {
        // The move comes first because a button event has no position of its own: it happens where
        // the mouse is. The release follows 10 ms after the press, and double clicks are measured
        // from press to press.
        twInjectMouseMove(at.x, at.y, time);
        twInjectMouseButton(button, TRUE, time);
        twInjectMouseButton(button, FALSE, time + 10);
    }
    // Key events are given no time here. As with the mouse, they wait in the queue until the test
    // pumps.
    static void press(int key) { twInjectKey(key, TRUE); }
    static void release(int key) { twInjectKey(key, FALSE); }
    static void type(int key)
    {
        press(key);
        release(key);
    }
    // A top-level window, shown and active, known by its name in logs.
    HWND topLevel(const std::string& title, int x, int y, int width, int height, DWORD style = WS_OVERLAPPEDWINDOW)
    {
        // The window is brought to the foreground at once, so of several windows made in a row the
        // last one is active. The title is also the name the log prints.
        HWND window = make(title, style | WS_VISIBLE, x, y, width, height);
        SetForegroundWindow(window);
        return window;
    }
};

// Answers one message with a value; everything else goes to DefWindowProc.
TwTestHandler answering(UINT message, LRESULT answer)
{
    // Both values are captured by copy, since the handler is called long after this function has
    // returned. An engaged result ends the processing of the message, so the default action for it
    // does not happen.
    return [message, answer](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == message)
            return answer;
        return std::nullopt;
    };
}

} // namespace

TEST_F(Input, DoubleClicksFollowTheClassStyleAtTheMomentOfTheClick)
{
    HWND main = topLevel("main", 100, 100, 300, 200);
    POINT at = onScreen(main, 20, 30);
    pump();
    startLog();
    std::string script = "# two clicks within the double-click time: the second is a double click\n";
    // The presses are 200 ms apart at the same point, and the release 10 ms after each press does
    // not count towards that gap.
    click(at, kStart + 100);
    click(at, kStart + 300);
    pump();
    script += log();
    script += "# the class loses CS_DBLCLKS: two plain presses\n";
    // Changed after the pump, when the earlier clicks have already become messages, so only the
    // clicks below meet the class without the style.
    SetClassLong(main, GCL_STYLE, LONG(GetClassLong(main, GCL_STYLE) & ~CS_DBLCLKS));
    click(at, kStart + 1000);
    click(at, kStart + 1200);
    pump();
    script += log();
    script += "# the style back; a click too late, then one too far from the last\n";
    SetClassLong(main, GCL_STYLE, LONG(GetClassLong(main, GCL_STYLE) | CS_DBLCLKS));
    click(at, kStart + 2000);
    // One millisecond past the limit makes this a first click again. With a double-click time of
    // 500 ms the presses fall at 2000, 2501 and 2600: the third is soon enough after the second,
    // and only its distance of 3 pixels keeps it a plain press.
    click(at, kStart + 2000 + GetDoubleClickTime() + 1);
    click(POINT { at.x + 3, at.y }, kStart + 2600);
    pump();
    script += log();
    script += "# the caption: double clicks need no class style\n";
    SetClassLong(main, GCL_STYLE, LONG(GetClassLong(main, GCL_STYLE) & ~CS_DBLCLKS));
    // Swallows the command a caption press or double click leads to. Without this the default
    // processing would start a move loop or maximise the window, and the second click would land
    // on something else.
    handle(main, answering(WM_SYSCOMMAND, 0));
    POINT caption { 200, 110 };
    click(caption, kStart + 4000);
    click(caption, kStart + 4100);
    pump();
    script += log();
    expectGolden("dblclick.log", script);
}

TEST_F(Input, CaptureLostToAnotherWindow)
{
    HWND main = topLevel("main", 0, 0, 400, 300);
    HWND a = make("a", WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, main);
    HWND b = make("b", WS_CHILD | WS_VISIBLE, 200, 10, 100, 100, main);
    // Takes the capture and still returns nullopt, so the press gets its default processing too.
    handle(a, [](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_LBUTTONDOWN)
            SetCapture(window);
        return std::nullopt;
    });
    pump();
    startLog();
    std::string script = "# a takes the capture on its press; the mouse leaves it\n";
    POINT inA = onScreen(a, 50, 50);
    twInjectMouseMove(inA.x, inA.y);
    twInjectMouseButton(VK_LBUTTON, TRUE);
    pump();
    // The mouse is now over b, but a holds the capture and so gets the move.
    twInjectMouseMove(onScreen(b, 50, 50).x, onScreen(b, 50, 50).y);
    pump();
    script += log();
    EXPECT_EQ(GetCapture(), a);
    script += "# b takes it: a is told, and the mouse is b's\n";
    // SetCapture returns the previous owner, which shows that a still held the capture up to this
    // call.
    EXPECT_EQ(SetCapture(b), a);
    // Back over a while b holds the capture. The point is 60,60 in the client area of main and b
    // starts at 200,10 there, so in the client coordinates of b it is -140,50: positions under
    // capture can be negative.
    twInjectMouseMove(inA.x, inA.y);
    pump();
    script += log();
    script += "# b lets it go: the mouse goes where it is again\n";
    // Released before the button comes up, so the release is placed by the position of the mouse,
    // which is over a.
    ReleaseCapture();
    twInjectMouseButton(VK_LBUTTON, FALSE);
    pump();
    script += log();
    expectGolden("capture.log", script);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Input, AClickActivatesItsWindowAndAControlTakesTheFocus)
{
    HWND first = topLevel("first", 0, 0, 300, 200);
    HWND edit = make("edit", WS_CHILD | WS_VISIBLE, 10, 10, 100, 30, first);
    handle(edit, [](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_LBUTTONDOWN)
            SetFocus(window);  // as the controls do
        return std::nullopt;
    });
    HWND second = topLevel("second", 400, 0, 300, 200);
    pump();
    // Second was made last and is active. The click below tests activation only if first is
    // inactive, so the test stops here otherwise.
    ASSERT_EQ(GetActiveWindow(), second);
    startLog();
    std::string script = "# a click into the inactive window's control\n";
    click(onScreen(edit, 5, 5), kStart + 100);
    pump();
    script += log();
    script += "# a click into a window that eats the activating press\n";
    // MA_ACTIVATEANDEAT lets the click activate the window but drops the press itself. The focus
    // then comes from the activation, which is why second and not the edit control has it at the
    // end.
    handle(second, answering(WM_MOUSEACTIVATE, MA_ACTIVATEANDEAT));
    click(onScreen(second, 5, 5), kStart + 1000);
    pump();
    script += log();
    expectGolden("clickfocus.log", script);
    EXPECT_EQ(GetActiveWindow(), second);
    EXPECT_EQ(GetFocus(), second);
}

TEST_F(Input, TheContextMenuComesFromTheRightButtonAndTheKeyboard)
{
    HWND main = topLevel("main", 0, 0, 300, 200);
    HWND child = make("child", WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, main);
    pump();
    startLog();
    std::string script = "# the right button comes up in the child: the menu goes to its parent\n";
    // The default handling of the right button's release makes WM_CONTEXTMENU, and a child that
    // does not handle that message passes it to its parent.
    click(onScreen(child, 20, 30), kStart + 100, VK_RBUTTON);
    pump();
    script += log();
    script += "# the menu key, then Shift+F10, in the focused child\n";
    SetFocus(child);
    // Reading the log also empties it; the result is dropped here to leave the messages of the
    // focus change out of the script.
    log();
    type(VK_APPS);
    // Shift stays down around the whole of F10, because the key state at the F10 message is what
    // turns it into a context menu request.
    press(VK_SHIFT);
    type(VK_F10);
    release(VK_SHIFT);
    pump();
    script += log();
    expectGolden("contextmenu.log", script);
}

TEST_F(Input, TheSizeAndMoveLoopsFollowTheMouse)
{
    HWND main = topLevel("main", 100, 100, 300, 200);
    SystemParametersInfo(SPI_SETDRAGFULLWINDOWS, TRUE, nullptr, 0);
    pump();
    startLog();
    std::string script = "# the bottom right corner dragged, whole windows shown while dragging\n";
    // The corner is grabbed 2 pixels inside the window's end at 400,300. The mouse goes from
    // 398,298 to 438,318, so the corner moves by 40,20 to 440,320.
    twInjectMouseMove(398, 298);
    twInjectMouseButton(VK_LBUTTON, TRUE);
    twInjectMouseMove(418, 308);
    twInjectMouseMove(438, 318);
    // Queued before the pump: the size loop runs inside it and needs the release to end.
    twInjectMouseButton(VK_LBUTTON, FALSE);
    pump();
    script += log();
    EXPECT_EQ(text(rectOf(main)), "100,100-440,320");
    script += "# the caption dragged with outlines only, then Escape\n";
    SystemParametersInfo(SPI_SETDRAGFULLWINDOWS, FALSE, nullptr, 0);
    twInjectMouseMove(200, 110);
    twInjectMouseButton(VK_LBUTTON, TRUE);
    twInjectMouseMove(250, 150);
    // Escape cancels a move that had reached 50,40 from its start, so the rectangle must be the
    // one the first drag left.
    press(VK_ESCAPE);
    twInjectMouseButton(VK_LBUTTON, FALSE);
    pump();
    script += log();
    EXPECT_EQ(text(rectOf(main)), "100,100-440,320");
    expectGolden("sizeloop.log", script);
}

TEST_F(Input, TheSizeLoopKeepsTheTrackingSizesAndMovesOnlyOnRelease)
{
    HWND main = topLevel("main", 100, 100, 300, 200);
    handle(main, [](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_GETMINMAXINFO) {
            // The message carries a pointer to limits that the receiver changes in place.
            // Returning 0 keeps the default processing from handling it again.
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMinTrackSize = POINT { 150, 100 };
            info->ptMaxTrackSize = POINT { 350, 250 };
            return 0;
        }
        return std::nullopt;
    });
    pump();
    struct Case {
        const char* name;
        POINT press;
        POINT release;
        const char* expected;
    };
    // Each case starts from the rectangle the one before left. The first asks for a width of 300 +
    // 202 = 502 and gets 350. The second asks for 350 - 289 = 61 and gets 150, measured from the
    // fixed right edge: 450 - 150 = 300. The third moves the top by 40 to 60, a height of 240
    // within the limit of 250. The last moves the window by -40,20 without changing its size.
    const Case cases[] = {
        { "right edge out beyond the largest width", { 398, 200 }, { 600, 200 }, "100,100-450,300" },
        { "left edge in beyond the smallest width", { 101, 200 }, { 390, 200 }, "300,100-450,300" },
        { "top edge up", { 350, 101 }, { 350, 61 }, "300,60-450,300" },
        { "caption moved", { 360, 70 }, { 320, 90 }, "260,80-410,320" },
    };
    for (const Case& c : cases) {
        twInjectMouseMove(c.press.x, c.press.y);
        twInjectMouseButton(VK_LBUTTON, TRUE);
        twInjectMouseMove(c.release.x, c.release.y);
        twInjectMouseButton(VK_LBUTTON, FALSE);
        pump();
        EXPECT_EQ(text(rectOf(main)), c.expected) << c.name;
        // A drag that has ended must have given back the capture it followed the mouse with.
        EXPECT_EQ(GetCapture(), nullptr) << c.name;
    }
}

TEST_F(Input, NonClientPressesBecomeSystemCommands)
{
    HWND main = topLevel("main", 100, 100, 300, 200, WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL);
    std::vector<WPARAM> commands;
    // Records the command and answers it, so no move, size or scroll loop starts. That is what
    // allows the test to pump between press and release.
    handle(main, [&commands](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_SYSCOMMAND)
            return std::nullopt;
        commands.push_back(wParam);
        return 0;
    });
    pump();
    RECT client {};
    GetClientRect(main, &client);
    // The right and bottom of a client rectangle lie just outside it, so this point is where the
    // scroll bars begin. Eight pixels further on one axis is inside a bar; on both axes it is the
    // box between the two bars.
    POINT corner = onScreen(main, client.right, client.bottom);
    struct Case {
        const char* name;
        POINT at;
        WPARAM command;
    };
    // The low four bits of a command say where it came from: an edge number for sizing, the hit
    // code for the others. The grow box gives the same command as the bottom right corner.
    const Case cases[] = {
        { "caption", { 200, 110 }, SC_MOVE | 2 },
        { "left edge", { 101, 200 }, SC_SIZE | WMSZ_LEFT },
        { "right edge", { 398, 200 }, SC_SIZE | WMSZ_RIGHT },
        { "top edge", { 250, 101 }, SC_SIZE | WMSZ_TOP },
        { "top left corner", { 101, 101 }, SC_SIZE | WMSZ_TOPLEFT },
        { "top right corner", { 398, 101 }, SC_SIZE | WMSZ_TOPRIGHT },
        { "bottom edge", { 250, 298 }, SC_SIZE | WMSZ_BOTTOM },
        { "bottom left corner", { 101, 298 }, SC_SIZE | WMSZ_BOTTOMLEFT },
        { "bottom right corner", { 398, 298 }, SC_SIZE | WMSZ_BOTTOMRIGHT },
        { "vertical scroll bar", { corner.x + 8, corner.y - 40 }, SC_VSCROLL | 7 },
        { "horizontal scroll bar", { corner.x - 40, corner.y + 8 }, SC_HSCROLL | 6 },
        { "grow box", { corner.x + 8, corner.y + 8 }, SC_SIZE | WMSZ_BOTTOMRIGHT },
        { "system menu", { 105, 110 }, SC_MOUSEMENU | 3 },
    };
    DWORD time = kStart;
    for (const Case& c : cases) {
        commands.clear();
        time += 1000;  // never a double click
        twInjectMouseMove(c.at.x, c.at.y, time);
        twInjectMouseButton(VK_LBUTTON, TRUE, time);
        pump();
        twInjectMouseButton(VK_LBUTTON, FALSE, time + 1);
        pump();
        // Stops the test unless there is exactly one command, since the next line reads the first
        // element.
        ASSERT_EQ(commands.size(), 1u) << c.name;
        EXPECT_EQ(commands[0], c.command) << c.name;
    }
}

TEST_F(Input, ACaptionButtonActsOnlyWhenReleasedOverIt)
{
    HWND main = topLevel("main", 100, 100, 300, 200);
    std::vector<WPARAM> commands;
    handle(main, [&commands](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_SYSCOMMAND)
            return std::nullopt;
        // The low four bits are cut off because only the command itself is compared here.
        // Answering 0 also keeps the window open and at its size for the following cases, even
        // after SC_CLOSE.
        commands.push_back(wParam & 0xFFF0);
        return 0;
    });
    pump();
    const int button = GetSystemMetrics(SM_CXSIZE);
    // From the right edge at 400 go back over 4 pixels of frame and half a button to the middle of
    // the close button. With a button width of 18 that is 387, and maximise is pressed at 387 - 18
    // - 2 = 367.
    POINT close { 400 - 4 - button / 2, 110 };
    POINT maximise { close.x - button - 2, 110 };
    struct Case {
        const char* name;
        POINT press;
        POINT release;
        std::vector<WPARAM> commands;
    };
    // An empty list means that no command may be sent. The last case shows that releasing over a
    // different button triggers neither of the two.
    const std::vector<Case> cases = {
        { "close", close, close, { SC_CLOSE } },
        { "close, released elsewhere", close, { 200, 200 }, {} },
        { "maximise", maximise, maximise, { SC_MAXIMIZE } },
        { "maximise, released over close", maximise, close, {} },
    };
    DWORD time = kStart;
    for (const Case& c : cases) {
        commands.clear();
        time += 1000;
        twInjectMouseMove(c.press.x, c.press.y, time);
        twInjectMouseButton(VK_LBUTTON, TRUE, time);
        // The whole gesture is queued before the pump, as the press starts a loop that lasts until
        // the button is up.
        twInjectMouseMove(c.release.x, c.release.y, time + 1);
        twInjectMouseButton(VK_LBUTTON, FALSE, time + 2);
        pump();
        EXPECT_EQ(commands, c.commands) << c.name;
        EXPECT_EQ(GetCapture(), nullptr) << c.name;
    }
}

// A message the loop dispatches destroys the window the loop follows: the
// loop ends there, and what the mouse does next is for the window below.
TEST_F(Input, TheLoopsUnderTheMouseEndWhenTheirWindowIsDestroyedInside)
{
    const int button = GetSystemMetrics(SM_CXSIZE);
    struct Case {
        const char* name;
        POINT press;
    };
    const Case cases[] = {
        { "size loop", { 398, 200 } },
        { "move loop", { 200, 110 } },
        { "caption button", { 400 - 4 - button / 2, 110 } },
    };
    DWORD time = kStart;
    for (const Case& c : cases) {
        // Made first and with the same rectangle, so main covers it until main is destroyed; then
        // the same screen point belongs to this window.
        HWND below = topLevel("below", 100, 100, 300, 200);
        HWND main = topLevel("main", 100, 100, 300, 200);
        handle(main, [](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            // Posting and then returning nullopt lets the default processing start its loop with
            // the message already waiting. Destroying the window right here would end it before
            // there was a loop to test.
            if (message == WM_NCLBUTTONDOWN)
                PostMessage(window, WM_USER, 0, 0);  // the loop the press starts dispatches it
            if (message == WM_USER)
                DestroyWindow(window);
            return std::nullopt;
        });
        // The handler of below refers to this vector, so below is destroyed at the end of the same
        // pass, while the vector still exists.
        std::vector<UINT> belowHeard;
        handle(below, [&belowHeard](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            // Both kinds of release count, because the points lie on the frame or caption of below
            // for some presses, and the test asks who gets the release and not in which form.
            if (message == WM_LBUTTONUP || message == WM_NCLBUTTONUP)
                belowHeard.push_back(message);
            return std::nullopt;
        });
        pump();
        time += 1000;
        twInjectMouseMove(c.press.x, c.press.y, time);
        twInjectMouseButton(VK_LBUTTON, TRUE, time);
        // Queued behind the press, and still waiting when the posted message destroys main, since
        // posted messages are retrieved before input.
        twInjectMouseButton(VK_LBUTTON, FALSE, time + 2);
        pump();
        EXPECT_FALSE(IsWindow(main)) << c.name;
        EXPECT_EQ(GetCapture(), nullptr) << c.name;
        EXPECT_EQ(belowHeard.size(), 1u) << c.name << ": the release is the window's below";
        DestroyWindow(below);
    }
}

TEST_F(Input, TheKeyStateIsThatOfTheMessageBeingProcessed)
{
    HWND main = topLevel("main", 0, 0, 300, 200);
    std::vector<SHORT> shiftAtKeys;
    handle(main, [&shiftAtKeys](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        // The state is read while the key message is being handled. After the pump it would show
        // the released Shift for both presses.
        if (message == WM_KEYDOWN && wParam == 'A')
            shiftAtKeys.push_back(GetKeyState(VK_SHIFT));
        return std::nullopt;
    });
    pump();
    press(VK_LSHIFT);
    type('A');
    release(VK_LSHIFT);
    type('A');
    // A negative value means down. Four key events are queued but unread, so the state tied to
    // messages is still the old one, while the asynchronous state has already followed every
    // injected event to the final release.
    EXPECT_GE(GetKeyState(VK_SHIFT), 0) << "nothing retrieved yet";
    EXPECT_GE(GetAsyncKeyState(VK_SHIFT), 0) << "the key is up again";
    pump();
    ASSERT_EQ(shiftAtKeys.size(), 2u);
    EXPECT_LT(shiftAtKeys[0], 0) << "the left Shift holds VK_SHIFT down";
    EXPECT_GE(shiftAtKeys[1], 0);

    // Toggles: each press flips the low bit.
    struct Case {
        int presses;
        SHORT toggled;
    };
    // The toggle carries over from case to case. Starting off, one press turns it on, another off,
    // two more leave it off, and three turn it on.
    for (const Case& c : { Case { 1, 1 }, Case { 1, 0 }, Case { 2, 0 }, Case { 3, 1 } }) {
        for (int i = 0; i < c.presses; ++i)
            type(VK_CAPITAL);
        pump();
        EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, c.toggled) << c.presses << " presses";
        EXPECT_GE(GetKeyState(VK_CAPITAL), 0);
    }
    press('X');
    pump();
    EXPECT_LT(GetKeyState('X'), 0);
    EXPECT_LT(GetAsyncKeyState('X'), 0);
    // The low bit reports a press since the last call, and the check above made that call, so the
    // order of these two lines matters.
    EXPECT_EQ(GetAsyncKeyState('X') & 1, 0) << "the press was read once";
    release('X');
    pump();
    EXPECT_GE(GetKeyState('X'), 0);
}

TEST_F(Input, KeysBecomeCharactersOfTheUsKeyboard)
{
    HWND main = topLevel("main", 0, 0, 300, 200);
    std::string typed;
    handle(main, [&typed](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_CHAR)
            typed += char(wParam);
        // Characters typed with Alt are marked, so a test can tell them from plain ones in the
        // same string.
        if (message == WM_SYSCHAR)
            typed += "<alt " + std::string(1, char(wParam)) + ">";
        return std::nullopt;
    });
    pump();
    struct Case {
        std::vector<int> held;
        int key;
        const char* expected;
    };
    // An empty string means that the key makes no character. Control and a letter give the
    // letter's low five bits: C is 0x43, which becomes 0x03. Control and Alt together give neither
    // a plain nor a system character for F.
    const Case cases[] = {
        { {}, 'A', "a" },
        { { VK_SHIFT }, 'A', "A" },
        { {}, '7', "7" },
        { { VK_RSHIFT }, '7', "&" },
        { { VK_CONTROL }, 'C', "\x03" },
        { { VK_CONTROL }, '7', "" },
        { {}, VK_OEM_4, "[" },
        { { VK_SHIFT }, VK_OEM_7, "\"" },
        { {}, VK_RETURN, "\r" },
        { { VK_CONTROL }, VK_RETURN, "\n" },
        { {}, VK_BACK, "\b" },
        { {}, VK_ESCAPE, "\x1b" },
        { {}, VK_LEFT, "" },
        { {}, VK_F1, "" },
        { {}, VK_NUMPAD4, "" },
        { { VK_MENU }, 'F', "<alt f>" },
        { { VK_CONTROL, VK_MENU }, 'F', "" },
    };
    for (const Case& c : cases) {
        typed.clear();
        for (int key : c.held)
            press(key);
        type(c.key);
        for (int key : c.held)
            release(key);
        // The held keys are already released when the first message is read. The characters still
        // come out right because translation uses the key state as of the message and not the
        // present one.
        pump();
        EXPECT_EQ(typed, c.expected) << "key 0x" << std::hex << c.key;
    }
    // Caps Lock turns letters, and Num Lock the numeric pad, on.
    type(VK_CAPITAL);
    type(VK_NUMLOCK);
    typed.clear();
    // The two lock keys are still queued at this point and take effect in order during the pump.
    // Caps Lock makes the plain key a capital and Shift reverses it to a small letter; the numeric
    // key, which gave nothing in the table, now types its digit.
    type('Q');
    press(VK_SHIFT);
    type('Q');
    release(VK_SHIFT);
    type(VK_NUMPAD4);
    pump();
    EXPECT_EQ(typed, "Qq4");
}

TEST_F(Input, KeysGoToTheFocusElseToTheActiveWindowAsSystemKeys)
{
    HWND main = topLevel("main", 0, 0, 300, 200);
    HWND child = make("child", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, main);
    pump();
    SetFocus(child);
    startLog();
    type('K');
    press(VK_MENU);
    type('K');
    release(VK_MENU);
    type(VK_F10);
    pump();
    std::string keys = log();
    // Leaves main active but no window with the focus, which makes even a plain key arrive as a
    // system key without the alt flag.
    SetFocus(nullptr);
    log();
    type('K');
    pump();
    keys += log();
    // The indent shows messages sent while another is being handled. Alt's own release has no alt
    // flag because Alt is up by then, and it opens no menu as K was typed in between. The 107 is
    // the code of a small k.
    EXPECT_EQ(keys,
              "child WM_KEYDOWN 0x4B repeat=1\n"
              "child WM_CHAR 'k'\n"
              "child WM_KEYUP 0x4B repeat=1 was-down up\n"
              "child WM_SYSKEYDOWN 0x12 repeat=1 alt\n"
              "child WM_SYSKEYDOWN 0x4B repeat=1 alt\n"
              "child WM_SYSCHAR 'k'\n"
              // Alt and a letter asks the top-level window for its menu; it has no K to open.
              "  main WM_SYSCOMMAND SC_KEYMENU 107,0\n"
              "child WM_SYSKEYUP 0x4B repeat=1 alt was-down up\n"
              "child WM_SYSKEYUP 0x12 repeat=1 was-down up\n"
              "child WM_SYSKEYDOWN 0x79 repeat=1\n"
              "child WM_SYSKEYUP 0x79 repeat=1 was-down up\n"
              // F10 opens the system menu, as the window has no menu bar; nothing is scripted.
              "  main WM_SYSCOMMAND SC_KEYMENU\n"
              "    main WM_ENTERMENULOOP window\n"
              "    main WM_INITMENU menu=1\n"
              "    main WM_INITMENUPOPUP menu=1 pos=0 system\n"
              "    main WM_MENUSELECT closed\n"
              "    main WM_EXITMENULOOP window\n"
              "main WM_SYSKEYDOWN 0x4B repeat=1\n"
              "main WM_SYSCHAR 'k'\n"
              "main WM_SYSKEYUP 0x4B repeat=1 was-down up\n");
}

TEST_F(Input, TheMouseFindsItsWindow)
{
    HWND main = topLevel("main", 0, 0, 400, 300);
    HWND below = make("below", WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, main);
    HWND above = make("above", WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, main);
    // Both children cover the same rectangle, so only their order decides which one is hit.
    SetWindowPos(above, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    HWND disabled = make("disabled", WS_CHILD | WS_VISIBLE | WS_DISABLED, 200, 10, 100, 100, main);
    HWND other = topLevel("other", 500, 0, 200, 200, WS_POPUP);
    std::vector<HWND> pressed;
    auto recordPresses = [&pressed](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_LBUTTONDOWN || message == WM_NCLBUTTONDOWN || message == WM_LBUTTONDBLCLK)
            pressed.push_back(window);
        return std::nullopt;
    };
    // The disabled windows record as well, so a press that reached one of them by mistake would
    // show up in the comparison.
    for (HWND window : { main, below, above, disabled, other })
        handle(window, recordPresses);
    EnableWindow(other, FALSE);
    pump();
    struct Case {
        const char* name;
        std::function<void()> prepare;
        POINT at;
        HWND expected;
    };
    // The order matters: once above answers HTTRANSPARENT it goes on doing so in the later cases.
    const std::vector<Case> cases = {
        { "the top sibling", [] {}, onScreen(above, 5, 5), above },
        { "through a transparent sibling", [&] { handle(above, answering(WM_NCHITTEST, HTTRANSPARENT)); },
          onScreen(above, 5, 5), below },
        { "a disabled child leaves it to its parent", [] {}, onScreen(disabled, 5, 5), main },
        { "a disabled window takes nothing", [] {}, POINT { 550, 50 }, nullptr },
        { "nothing beside the windows", [] {}, POINT { 900, 700 }, nullptr },
    };
    DWORD time = kStart;
    for (const Case& c : cases) {
        c.prepare();
        pressed.clear();
        time += 1000;
        click(c.at, time);
        pump();
        // Comparing whole lists also catches a press delivered twice or to an additional window.
        // It stays empty where no window may get the press.
        std::vector<HWND> expected;
        if (c.expected)
            expected.push_back(c.expected);
        EXPECT_EQ(pressed, expected) << c.name;
    }
}

TEST_F(Input, TheCursorFollowsTheHitCode)
{
    HWND main = topLevel("main", 100, 100, 300, 200);
    pump();
    HCURSOR pointer = LoadCursor(nullptr, IDC_CROSS);
    struct Case {
        const char* name;
        POINT at;
        HCURSOR classCursor;
        LPCSTR expected;
    };
    // Except in the first case the class has no cursor, so the expected shape can only come from
    // the hit code.
    const Case cases[] = {
        { "client, the class cursor", { 200, 200 }, pointer, IDC_CROSS },
        { "right edge", { 398, 200 }, nullptr, IDC_SIZEWE },
        { "bottom edge", { 250, 298 }, nullptr, IDC_SIZENS },
        { "top left corner", { 101, 101 }, nullptr, IDC_SIZENWSE },
        { "bottom left corner", { 101, 298 }, nullptr, IDC_SIZENESW },
        { "caption", { 200, 110 }, nullptr, IDC_ARROW },
    };
    for (const Case& c : cases) {
        SetClassLong(main, GCL_HCURSOR, LONG(reinterpret_cast<LONG_PTR>(c.classCursor)));
        // Cleared first, so that a cursor left by the previous case cannot pass for the right one.
        SetCursor(nullptr);
        twInjectMouseMove(c.at.x, c.at.y);
        pump();
        EXPECT_EQ(GetCursor(), LoadCursor(nullptr, c.expected)) << c.name;
    }
    // Without a class cursor the client area leaves the cursor alone.
    SetClassLong(main, GCL_HCURSOR, 0);
    SetCursor(pointer);
    twInjectMouseMove(210, 210);
    pump();
    EXPECT_EQ(GetCursor(), pointer);
}

TEST_F(Input, CaptureGoesWithItsWindowAndWithCancelMode)
{
    HWND main = topLevel("main", 0, 0, 400, 300);
    HWND child = make("child", WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, main);
    pump();
    startLog();
    SetCapture(child);
    EnableWindow(main, FALSE);
    // Disabling the parent takes the capture from its child: the cancel goes to main, and the
    // child is told from inside it, as the indent shows.
    EXPECT_EQ(log(),
              "main WM_CANCELMODE\n"
              "  child WM_CAPTURECHANGED new=none\n"
              "main WM_KILLFOCUS none\n"
              "main WM_ENABLE FALSE\n");
    EXPECT_EQ(GetCapture(), nullptr);
    EnableWindow(main, TRUE);
    SetCapture(child);
    // Left in the queue while the child has the capture. Its target is chosen when it is read, and
    // by then the child is gone.
    twInjectMouseMove(300, 200);
    DestroyWindow(child);
    EXPECT_EQ(GetCapture(), nullptr) << "a destroyed window loses the capture";
    log();
    pump();
    // The screen point 300,200 becomes 296,177 in the client area, 4 pixels of frame and 23 of
    // frame and caption less. The paint covers just the rectangle the child occupied.
    EXPECT_EQ(log(),
              "main WM_NCHITTEST 300,200\n"
              "main WM_SETCURSOR main hit=1 WM_MOUSEMOVE\n"
              "main WM_MOUSEMOVE 296,177\n"
              "main WM_PAINT update 10,10-110,110\n"
              "  main WM_ERASEBKGND clip 10,10-110,110\n")
        << "the move that waited under the capture goes where the mouse is, before the paint the child left";
}

TEST_F(Input, MessagesCarryTheEventsTimeAndPoint)
{
    HWND main = topLevel("main", 0, 0, 400, 300);
    pump();
    twInjectMouseMove(30, 40, kStart + 5);
    twInjectMouseButton(VK_LBUTTON, TRUE, kStart + 7);
    MSG msg {};
    // The filter looks past the mouse move that is first in the queue. Without removal the press
    // stays queued, so it must be read again before it counts in the key state.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_NOREMOVE));
    EXPECT_EQ(msg.time, kStart + 7);
    EXPECT_EQ(GetKeyState(VK_LBUTTON) < 0, false) << "a peek without removal changes no key state";
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, UINT(WM_MOUSEMOVE));
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, UINT(WM_LBUTTONDOWN));
    EXPECT_EQ(GetMessageTime(), LONG(kStart + 7));
    // The position is packed with x in the low half and y in the high half, in screen coordinates.
    EXPECT_EQ(GetMessagePos(), DWORD(MAKELONG(30, 40)));
    EXPECT_LT(GetKeyState(VK_LBUTTON), 0);
    EXPECT_EQ(msg.wParam, MK_LBUTTON);
    PostMessage(main, WM_USER, 0, 0);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.pt.x, 30) << "a posted message carries where the mouse was";
    EXPECT_EQ(msg.pt.y, 40);
}

TEST_F(Input, DragDetectionEndsWhereTheMouseLeavesTheDragRectangle)
{
    HWND main = topLevel("main", 0, 0, 400, 300);
    pump();
    POINT start { 100, 100 };
    struct Case {
        const char* name;
        UINT dragWidth;
        std::function<void()> script;
        BOOL dragged;
        UINT left;  // the message left in the queue, 0 for none
    };
    // The rectangle is centred on the start, so a width of 4 reaches 2 pixels to each side and 10
    // reaches 5. A move by 3 is therefore a drag in the second case and not in the third. The
    // message that decides a drag or an Escape is taken from the queue, while a button release is
    // left in it.
    const std::vector<Case> cases = {
        { "a move within, then the button up", 4,
          [] {
              twInjectMouseMove(101, 101);
              twInjectMouseButton(VK_LBUTTON, FALSE);
          },
          FALSE, WM_LBUTTONUP },
        { "a move out", 4, [] { twInjectMouseMove(103, 100); }, TRUE, 0 },
        { "the same move within a wider rectangle", 10,
          [] {
              twInjectMouseMove(103, 100);
              twInjectMouseButton(VK_LBUTTON, FALSE);
          },
          FALSE, WM_LBUTTONUP },
        { "Escape", 4,
          [] {
              twInjectKey(VK_ESCAPE, TRUE);
              twInjectMouseMove(150, 150);
          },
          FALSE, WM_MOUSEMOVE },
    };
    for (const Case& c : cases) {
        SystemParametersInfo(SPI_SETDRAGWIDTH, c.dragWidth, nullptr, 0);
        twInjectMouseMove(start.x, start.y);
        twInjectMouseButton(VK_LBUTTON, TRUE);
        // The press must have been read before the detection starts, so that the button counts as
        // down.
        pump();
        // Queued in advance, as DragDetect reads the queue itself and returns only when it has an
        // answer.
        c.script();
        EXPECT_EQ(DragDetect(main, start), c.dragged) << c.name;
        EXPECT_EQ(GetCapture(), nullptr) << c.name;
        MSG msg {};
        BOOL waiting = PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
        EXPECT_EQ(waiting ? msg.message : 0u, c.left) << c.name;
        // Lets go of whatever the case left down and drains the rest, so the next one starts with
        // an empty queue.
        twInjectMouseButton(VK_LBUTTON, FALSE);
        twInjectKey(VK_ESCAPE, FALSE);
        pump();
    }
}

TEST_F(Input, EventsReachTheThreadOfTheirWindow)
{
    topLevel("main", 0, 0, 200, 200);
    std::promise<HWND> made;
    std::atomic<bool> stop { false };
    // Zero stands for no press yet; the loop below waits for it to change.
    std::atomic<DWORD> pressedOn { 0 };
    std::thread other([&] {
        HWND window = make("theirs", WS_POPUP, 500, 0, 100, 100);
        handle(window, [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_LBUTTONDOWN)
                pressedOn = GetCurrentThreadId();
            return std::nullopt;
        });
        // Handed over only after the handler is set, so the click cannot come before there is
        // something to record it.
        made.set_value(window);
        MSG msg;
        while (!stop) {
            // Polls and sleeps where GetMessage would block, because the stop flag sends no
            // message that could wake it.
            if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessage(&msg);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    HWND theirs = made.get_future().get();
    ShowWindow(theirs, SW_SHOWNOACTIVATE);
    DWORD theirThread = GetWindowThreadProcessId(theirs, nullptr);
    click(POINT { 550, 50 }, kStart + 10);
    // This thread answers what the activation of their window sends it.
    for (int i = 0; i < 2000 && pressedOn == 0; ++i) {
        pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Must come before the join, since the other thread leaves its loop only when it sees the
    // flag. The check follows the join, so a failure leaves no thread running.
    stop = true;
    other.join();
    EXPECT_EQ(pressedOn, theirThread);
}
