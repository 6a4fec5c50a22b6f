// The class library's loops: the application's pump with its idle steps and
// pre-translation chain, the wait cursor, and modal loops that must survive
// the end of their window or object.
#include "../../user/tests/wintest.hpp"

#include <platform/afx_wnd.hpp>

#include <functional>
#include <string>
#include <vector>

namespace {

// A window whose handlers the test supplies.
class Steered : public CWnd {
public:
    // One callback serves WM_USER and WM_KICKIDLE; the message number passed first tells the
    // callback which of them arrived.
    std::function<LRESULT(UINT, WPARAM, LPARAM)> onUser;
    std::function<BOOL(MSG*)> preTranslate;
    std::vector<std::string>* log { nullptr };
    // When this is set the object must come from new, because it deletes itself once its window is
    // gone.
    bool deleteItselfAtEnd { false };
    bool* deleted { nullptr };

    BOOL PreTranslateMessage(MSG* msg) override
    {
        return preTranslate ? preTranslate(msg) : CWnd::PreTranslateMessage(msg);
    }

protected:
    LRESULT OnUser(WPARAM wParam, LPARAM lParam) { return onUser ? onUser(WM_USER, wParam, lParam) : 0; }
    LRESULT OnKickIdle(WPARAM, LPARAM count)
    {
        // The entry is written before the callback runs, so the log keeps the order in which
        // messages reached the window.
        if (log)
            log->push_back("kick " + std::to_string(count));
        // FALSE, which is also the answer without a callback, tells a modal loop that no further
        // idle step is wanted before the next message.
        return onUser ? onUser(WM_KICKIDLE, 0, count) : FALSE;
    }
    LRESULT OnIdleUpdate(WPARAM, LPARAM)
    {
        if (log)
            log->push_back("update");
        return 0;
    }
    void PostNcDestroy() override
    {
        if (!deleteItselfAtEnd)
            return;
        // The flag lies outside the object and is written first, since no member may be read after
        // the deletion below.
        if (deleted)
            *deleted = true;
        delete this;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Steered, CWnd)
    ON_MESSAGE(WM_USER, OnUser)
    ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
END_MESSAGE_MAP()

// An application whose idle steps the test sees and steers.
class TestApp : public CWinApp {
public:
    std::vector<std::string> log;
    std::function<void(LONG)> atIdle;

    BOOL OnIdle(LONG count) override
    {
        // Logged ahead of the base class, whose step 0 sends WM_IDLEUPDATECMDUI to the main
        // window; that is why "update" follows "idle 0" in the expected log.
        log.push_back("idle " + std::to_string(count));
        BOOL more = CWinApp::OnIdle(count);
        if (atIdle)
            atIdle(count);
        return more;
    }
};

class ClassLibraryLoops : public WindowTest {
protected:
    static BOOL create(CWnd& wnd, LPCSTR title, HWND parent = nullptr, UINT id = 0)
    {
        DWORD style = parent ? WS_CHILD | WS_VISIBLE : WS_POPUP | WS_VISIBLE;
        // For a child window the menu parameter carries the window's identifier, hence the cast of
        // id to a menu handle.
        return wnd.CreateEx(0, nullptr, title, style, 0, 0, 100, 100, parent,
                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)));
    }
};

} // namespace

TEST_F(ClassLibraryLoops, ThePumpRunsIdleStepsUntilTheyAreDoneAndAgainAfterInput)
{
    TestApp app;
    Steered main;
    main.log = &app.log;
    main.onUser = [&](UINT, WPARAM wParam, LPARAM) {
        app.log.push_back("message " + std::to_string(wParam));
        return 0;
    };
    ASSERT_TRUE(create(main, "main"));
    app.m_pMainWnd = &main;
    int passes = 0;
    app.atIdle = [&](LONG count) {
        // Step 0 is left alone, so the pump has to come back for step 1 on its own. The first pass
        // posts a message, which makes the idle count start again at 0; the second pass ends the
        // loop with code 5.
        if (count != 1)
            return;
        // The queue is empty: give the pump its next message.
        if (++passes == 1)
            main.PostMessage(WM_USER, 1);
        else
            PostQuitMessage(5);
    };
    EXPECT_EQ(app.Run(), 5) << "the exit code of the quit message";
    EXPECT_EQ(app.log, (std::vector<std::string> { "idle 0", "update", "idle 1", "message 1", "idle 0", "update",
                                                   "idle 1" }));
    // main is destroyed before app, being declared after it, so the application must not keep
    // pointing to it.
    app.m_pMainWnd = nullptr;
}

TEST_F(ClassLibraryLoops, WhatCountsAsInputForIdleProcessing)
{
    TestApp app;
    struct Case {
        const char* name;
        UINT message;
        POINT point;
        BOOL idle;
    };
    // The order of the rows matters: the application remembers the last mouse message and its
    // point. The second move to 5,5 is compared with the first and is not input, while the
    // non-client move to 5,5 differs in its message and the move to 6,5 in its point.
    const Case cases[] = {
        { "a key", WM_KEYDOWN, { 0, 0 }, TRUE },
        { "a move", WM_MOUSEMOVE, { 5, 5 }, TRUE },
        { "a move to the same point", WM_MOUSEMOVE, { 5, 5 }, FALSE },
        { "a non-client move to that point", WM_NCMOUSEMOVE, { 5, 5 }, TRUE },
        { "a move elsewhere", WM_MOUSEMOVE, { 6, 5 }, TRUE },
        { "painting", WM_PAINT, { 0, 0 }, FALSE },
        { "the caret's timer", 0x0118, { 0, 0 }, FALSE },
        { "a timer", WM_TIMER, { 0, 0 }, TRUE },
    };
    for (const Case& c : cases) {
        MSG msg { nullptr, c.message, 0, 0, 0, c.point };
        EXPECT_EQ(app.IsIdleMessage(&msg), c.idle) << c.name;
    }
}

TEST_F(ClassLibraryLoops, MessagesPassThePreTranslationChainFromTheirWindowUp)
{
    TestApp app;
    Steered main;
    Steered child;
    Steered popup;
    std::vector<std::string> seen;
    // Each window sees the messages; only the main window consumes 7.
    auto watch = [&](const char* name, bool consumesSeven) {
        // name and the flag are captured by value because they end with the call of watch; seen
        // lives as long as the test.
        return [&seen, name, consumesSeven](MSG* msg) {
            if (msg->message == WM_USER)
                seen.push_back(std::string(name) + " " + std::to_string(msg->wParam));
            // TRUE ends the chain and keeps the message from being dispatched, so the expected
            // list has "main 7" but no "child got 7".
            return consumesSeven && msg->message == WM_USER && msg->wParam == 7;
        };
    };
    main.preTranslate = watch("main", true);
    child.preTranslate = watch("child", false);
    popup.preTranslate = watch("popup", false);
    child.onUser = [&](UINT, WPARAM wParam, LPARAM) {
        seen.push_back("child got " + std::to_string(wParam));
        return 0;
    };
    ASSERT_TRUE(create(main, "main"));
    ASSERT_TRUE(create(child, "child", main.m_hWnd, 3));
    ASSERT_TRUE(create(popup, "popup"));
    app.m_pMainWnd = &main;
    child.PostMessage(WM_USER, 6);
    child.PostMessage(WM_USER, 7);
    popup.PostMessage(WM_USER, 8);
    // The quit message is delivered only after the posted messages have been retrieved, so 6, 7
    // and 8 are all handled before Run returns.
    PostQuitMessage(0);
    app.Run();
    EXPECT_EQ(seen, (std::vector<std::string> { "child 6", "main 6", "child got 6", "child 7", "main 7", "popup 8",
                                                "main 8" }))
        << "a window outside the main window's tree reaches the main window last";
    app.m_pMainWnd = nullptr;
}

TEST_F(ClassLibraryLoops, DestroyingTheMainWindowEndsThePump)
{
    TestApp app;
    Steered main;
    ASSERT_TRUE(create(main, "main"));
    app.m_pMainWnd = &main;
    // Nothing in the test posts a quit message. Run can return only because the end of the main
    // window posts one, and the application's pointer to that window is cleared on the way.
    main.onUser = [&](UINT, WPARAM, LPARAM) {
        main.DestroyWindow();
        return 0;
    };
    main.PostMessage(WM_USER);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
}

TEST_F(ClassLibraryLoops, WithoutAMainWindowTheApplicationQuitsUnlessStartedForAutomation)
{
    {
        TestApp app;
        EXPECT_EQ(app.Run(), 0);
        EXPECT_EQ(app.log, std::vector<std::string> {}) << "the quit message comes before any idle step";
    }
    // This flag holds for the whole process. With user control off, a missing main window is no
    // reason to quit, so the loop reaches its idle step.
    AfxOleSetUserCtrl(FALSE);
    TestApp automated;
    automated.atIdle = [](LONG) { PostQuitMessage(5); };
    // The code is kept and the flag set back before anything is checked, so that later tests find
    // user control on again.
    const int code = automated.Run();
    AfxOleSetUserCtrl(TRUE);
    EXPECT_EQ(code, 5) << "it runs until its own quit message";
    EXPECT_EQ(automated.log, std::vector<std::string> { "idle 0" });
}

TEST_F(ClassLibraryLoops, TheWaitCursorIsCounted)
{
    TestApp app;
    HCURSOR before = LoadCursor(nullptr, IDC_CROSS);
    HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
    SetCursor(before);
    struct Step {
        int code;
        HCURSOR shown;
        int count;
    };
    // 1 raises the count, -1 lowers it and 0 leaves it as it is. The first -1 goes from 2 to 1 and
    // still shows the wait cursor; only the step from 1 to 0 brings back the cursor shown before
    // the first begin. With the count at 0, a code of 0 changes nothing.
    const Step steps[] = { { 1, wait, 1 }, { 1, wait, 2 }, { -1, wait, 1 }, { -1, before, 0 }, { 0, before, 0 } };
    for (const Step& step : steps) {
        app.DoWaitCursor(step.code);
        EXPECT_EQ(GetCursor(), step.shown) << "after " << step.code;
        EXPECT_EQ(app.m_nWaitCursorCount, step.count);
    }
    CCmdTarget target;
    target.BeginWaitCursor();
    // This changes the cursor behind the counter's back: the count stays at 1, so the restore has
    // a wait cursor to show again.
    SetCursor(before);
    target.RestoreWaitCursor();
    EXPECT_EQ(GetCursor(), wait) << "shown again after something else set the cursor";
    target.EndWaitCursor();
    EXPECT_EQ(GetCursor(), before);
}

TEST_F(ClassLibraryLoops, AModalLoopEndsAndSurvivesItsWindowAndItsObject)
{
    TestApp app;
    struct Case {
        const char* name;
        // What a message handled in the loop does to the loop's window.
        std::function<void(Steered&)> act;
        bool deleteItselfAtEnd;
        int result;
        bool windowAlive;
    };
    // -1 is the result of a loop that ends without EndModalLoop. A result given before the window
    // is destroyed must still come back, as the 8 does. After Detach the object no longer belongs
    // to the window, so the loop has to notice the window's end by its handle.
    const std::vector<Case> cases = {
        { "ended", [](Steered& wnd) { wnd.EndModalLoop(7); }, false, 7, true },
        { "ended, then its window destroyed", [](Steered& wnd) {
              wnd.EndModalLoop(8);
              wnd.DestroyWindow();
          },
          false, 8, false },
        { "its window destroyed", [](Steered& wnd) { wnd.DestroyWindow(); }, false, -1, false },
        { "its object deleted with its window", [](Steered& wnd) { wnd.DestroyWindow(); }, true, -1, false },
        { "its window destroyed after its object let it go", [](Steered& wnd) { ::DestroyWindow(wnd.Detach()); },
          false, -1, false },
        { "a quit message", [](Steered&) { PostQuitMessage(3); }, false, -1, true },
    };
    for (const Case& c : cases) {
        // Allocated singly because one case deletes its object from inside the loop; the other
        // cases delete it below.
        auto* wnd = new Steered;
        bool deleted = false;
        wnd->deleteItselfAtEnd = c.deleteItselfAtEnd;
        wnd->deleted = &deleted;
        ASSERT_TRUE(create(*wnd, "modal"));
        // The handle is kept apart, as neither the object nor its m_hWnd can be relied on after
        // the loop.
        HWND window = wnd->m_hWnd;
        std::vector<std::string> log;
        wnd->log = &log;
        wnd->onUser = [wnd, &c](UINT message, WPARAM, LPARAM) -> LRESULT {
            // The message is posted from idle step 0, so it is certain to be handled inside the
            // loop. FALSE stops further idle steps, which leaves "kick 0" as the whole log.
            if (message == WM_KICKIDLE) {
                // The first idle step hands the loop its message.
                wnd->PostMessage(WM_USER);
                return FALSE;
            }
            // This call may delete the window object and with it this very callback, so nothing
            // captured is used afterwards.
            c.act(*wnd);
            return 0;
        };
        EXPECT_EQ(wnd->RunModalLoop(), c.result) << c.name;
        EXPECT_EQ(log, std::vector<std::string> { "kick 0" }) << c.name;
        EXPECT_EQ(bool(IsWindow(window)), c.windowAlive) << c.name;
        EXPECT_EQ(deleted, c.deleteItselfAtEnd) << c.name;
        // The flags are members, so they are read only if the object still exists. Both must be
        // clear, or the window would still count as running a modal loop.
        if (!deleted) {
            EXPECT_EQ(wnd->m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL), 0u) << c.name;
            delete wnd;
        }
        MSG msg;
        // A modal loop that meets WM_QUIT ends and posts it again, so that the loop around it ends
        // too. Taking it out here with its code 3 also keeps it from ending the loop of a later
        // case.
        bool quit = PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) && msg.wParam == 3;
        EXPECT_EQ(quit, std::string(c.name) == "a quit message") << c.name << ": the quit message is posted again";
        // Whatever is still queued is worked off so that the next case starts with an empty queue.
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    }
}

TEST_F(ClassLibraryLoops, ANestedLoopOutlivesTheWindowOfTheLoopAroundIt)
{
    TestApp app;
    auto* outer = new Steered;
    outer->deleteItselfAtEnd = true;
    Steered inner;
    ASSERT_TRUE(create(*outer, "outer"));
    ASSERT_TRUE(create(inner, "inner"));
    int innerResult = 0;
    outer->onUser = [&](UINT message, WPARAM, LPARAM) -> LRESULT {
        if (message == WM_KICKIDLE) {
            outer->PostMessage(WM_USER);
            return FALSE;
        }
        inner.PostMessage(WM_USER, 1);
        // Without this flag the inner loop would send WM_KICKIDLE, which reaches inner.onUser with
        // a wParam of 0; that falls into the branch for step 2 and would end the loop too early.
        innerResult = inner.RunModalLoop(MLF_NOKICKIDLE);
        return 0;
    };
    inner.onUser = [&](UINT, WPARAM step, LPARAM) -> LRESULT {
        if (step == 1) {
            // The loop around this one loses its window and its object here.
            outer->DestroyWindow();
            inner.PostMessage(WM_USER, 2);
        } else {
            inner.EndModalLoop(4);
        }
        return 0;
    };
    // The outer loop posts its WM_USER from idle; that handler starts the inner loop, step 1
    // destroys the outer window and step 2 ends the inner loop with 4. Only then does control
    // return to the outer loop, which finds its window gone and gives -1.
    EXPECT_EQ(outer->RunModalLoop(), -1);
    EXPECT_EQ(innerResult, 4);
}
