// Window messages in the queues: posting and sending between threads, the
// window filter with and without removal, the fixed order of retrieval
// (posted messages before painting before timers), timers on the test clock,
// and dispatch that never jumps to an address a posted message names.
#include "wintest.hpp"

#include <atomic>
#include <future>
#include <map>
#include <thread>
#include <vector>

namespace {

// Fills a thread's queue and reads it back, often through drain(), which removes and dispatches
// until PeekMessage finds nothing and returns the messages as readable strings in the order taken.
// Dispatch matters as much as removal: window handlers and timer procedures run from it, and a
// WM_PAINT keeps coming back until its window is painted. Several tests drive a test clock, so a
// timer falls due at an exact sum of the steps. Where a second thread takes part, it creates its
// own window or timer, because these belong to the thread that makes them, and promises put the
// two threads in step.
class Queues : public WindowTest {
protected:
    // Every message the queue gives, dispatched, as (window name, message).
    std::vector<std::string> drain(HWND filter = nullptr, UINT first = 0, UINT last = 0)
    {
        std::vector<std::string> taken;
        MSG msg;
        // A range of 0 to 0 means no limit on the message number. The loop ends on the test clock
        // because time stands still inside it, so a timer just taken is not due again.
        while (PeekMessage(&msg, filter, first, last, PM_REMOVE)) {
            // The name is read before dispatch, since a handler may destroy the window and its
            // title would then be lost.
            taken.push_back(nameOf(msg.hwnd) + " " + twMessageName(msg.message));
            DispatchMessage(&msg);
        }
        return taken;
    }
    std::string nameOf(HWND window)
    {
        // A message without a window was posted to the thread, or comes from a timer that has no
        // window.
        if (!window)
            return "thread";
        char title[32] = "";
        GetWindowText(window, title, sizeof title);
        return title;
    }
};

} // namespace

TEST_F(Queues, PostedMessagesKeepTheirOrderAndTheWindowFilterTakesDescendants)
{
    HWND main = make("main", WS_POPUP, 0, 0, 100, 100);
    HWND child = make("child", WS_CHILD, 0, 0, 10, 10, main);
    HWND other = make("other", WS_POPUP, 0, 0, 100, 100);
    ASSERT_TRUE(PostMessage(other, WM_USER, 0, 0));
    ASSERT_TRUE(PostMessage(child, WM_USER + 1, 0, 0));
    ASSERT_TRUE(PostThreadMessage(GetCurrentThreadId(), WM_USER + 2, 0, 0));
    ASSERT_TRUE(PostMessage(main, WM_USER + 3, 7, 8));
    ASSERT_TRUE(PostMessage(nullptr, WM_USER + 4, 0, 0)) << "a null window posts to the thread";

    // This message is posted last but taken first below: the range filter picks it out and leaves
    // the earlier ones in place.
    UINT kUpdateNow = RegisterWindowMessage("KEL_UPDATE_NOW");
    ASSERT_TRUE(PostMessage(child, kUpdateNow, 0, 0));
    MSG msg;
    EXPECT_TRUE(PeekMessage(&msg, child, kUpdateNow, kUpdateNow, PM_NOREMOVE)) << "one is waiting already";
    EXPECT_FALSE(PeekMessage(&msg, other, kUpdateNow, kUpdateNow, PM_NOREMOVE)) << "not for that window";
    EXPECT_EQ(drain(child, kUpdateNow, kUpdateNow), (std::vector<std::string> { "child " + twMessageName(kUpdateNow) }));

    EXPECT_EQ(drain(main), (std::vector<std::string> { "child 0x0401", "main 0x0403" }))
        << "the window's messages and its children's, in order";
    // What the filter on main passed over is still queued in posting order: the unrelated window's
    // message and the two thread messages. WM_USER is 0x0400, so WM_USER + 2 shows as 0x0402.
    EXPECT_EQ(drain(), (std::vector<std::string> { "other WM_USER", "thread 0x0402", "thread 0x0404" }));
    EXPECT_EQ(twMessageSenderProcess(), GetCurrentProcessId());

    std::promise<HWND> made;
    std::promise<void> done;
    // The thread stays blocked until done is set, because its window would be destroyed when it
    // ended. Only EXPECT checks are used until the join: an ASSERT would return early and destroy
    // a joinable std::thread, which terminates the program.
    std::thread elsewhere([&] {
        made.set_value(make("elsewhere", WS_POPUP, 0, 0, 1, 1));
        done.get_future().wait();
    });
    HWND foreignThreadWindow = made.get_future().get();
    SetLastError(0);
    EXPECT_FALSE(PeekMessage(&msg, foreignThreadWindow, 0, 0, PM_REMOVE)) << "a filter of another thread's window";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    // The message is built by hand, as this thread cannot retrieve one for a window of another
    // thread.
    msg = MSG { foreignThreadWindow, WM_USER, 0, 0, 0, { 0, 0 } };
    SetLastError(0);
    EXPECT_EQ(DispatchMessage(&msg), 0);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED) << "dispatch only on the owning thread";
    done.set_value();
    elsewhere.join();
}

TEST_F(Queues, QuitIsNotTakenThroughAWindowFilter)
{
    HWND main = make("main", WS_POPUP, 0, 0, 100, 100);
    PostQuitMessage(3);
    MSG msg;
    // WM_QUIT belongs to the thread and names no window, so a window filter passes over it and it
    // stays for the unfiltered call. Its wParam is the exit code given above.
    EXPECT_FALSE(PeekMessage(&msg, main, 0, 0, PM_REMOVE));
    EXPECT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(Queues, SendingToAnotherThreadRunsThereAndBothMayWaitOnEachOther)
{
    // This window answers with the thread its handler runs on, which lets the worker prove that
    // the call back ran on the first thread.
    HWND here = makeWith(
        [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_USER + 1)
                return LRESULT(GetCurrentThreadId());
            return std::nullopt;
        },
        "here", WS_POPUP, 0, 0, 10, 10);
    std::promise<HWND> made;
    std::atomic<bool> stop { false };
    const DWORD mainThread = GetCurrentThreadId();
    std::thread worker([&] {
        HWND there = makeWith(
            [here, mainThread](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
                if (message != WM_USER)
                    return std::nullopt;
                // Sent back while the first thread waits for this answer.
                LRESULT caller = SendMessage(here, WM_USER + 1, 0, 0);
                // Each fact adds its own amount: 41 + 1, then 1000 if the call back ran on the
                // first thread, then 10000 if this handler runs on another one, giving 11042. A
                // missing part shows in the digits.
                return LRESULT(wParam) + 1 + (caller == LRESULT(mainThread) ? 1000 : 0)
                    + (GetCurrentThreadId() != mainThread ? 10000 : 0);
            },
            "there", WS_POPUP, 0, 0, 10, 10);
        made.set_value(there);
        MSG msg;
        while (!stop) {
            // PeekMessage also delivers messages sent from other threads, so this loop is what
            // answers the SendMessage below. The pause keeps it from spinning between looks at
            // stop.
            if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessage(&msg);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    HWND there = made.get_future().get();
    // While this call waits, the first thread must still serve the message sent back to its own
    // window. Otherwise each thread would wait for the other without end.
    EXPECT_EQ(SendMessage(there, WM_USER, 41, 0), 11042) << "answered on the other thread, after a send back";
    DWORD workerThread = GetWindowThreadProcessId(there, nullptr);
    EXPECT_NE(workerThread, GetCurrentThreadId());
    stop = true;
    worker.join();
    // Were the window still alive, the answer would be 11002, so 0 can only mean that the handler
    // did not run.
    EXPECT_EQ(SendMessage(there, WM_USER, 1, 0), 0) << "its window went with the thread";
}

TEST_F(Queues, PaintAndTimersNeverOvertakePostedMessages)
{
    twUseTestClock(true, 5000);
    HWND main = make("main", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND child = make("child", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, main);
    ASSERT_EQ(SetTimer(main, 1, 100, nullptr), 1u);
    // The timer is due before either message is posted, yet it comes out last: the kind of message
    // decides, not the time it became ready.
    twAdvanceTestClock(100);
    PostMessage(child, WM_USER, 0, 0);
    PostMessage(main, WM_USER + 1, 0, 0);
    EXPECT_EQ(drain(), (std::vector<std::string> { "child WM_USER", "main 0x0401", "main WM_PAINT", "child WM_PAINT",
                                                   "main WM_TIMER" }));

    twSetNeedsPaint(main, true);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    // Taking WM_PAINT with PM_REMOVE does not use it up. The second call finds it again, and only
    // the dispatch that follows, which paints the window, ends it.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_PAINT) << "painting stays until the window is painted";
    DispatchMessage(&msg);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    ShowWindow(main, SW_HIDE);
    twSetNeedsPaint(main, true);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) << "a hidden window is not painted";
}

TEST_F(Queues, TimersFireInOrderOnTheTestClock)
{
    // The count starts 256 ms before it wraps to 0, so the loop below crosses the wrap in its 26th
    // step of 10 ms.
    twUseTestClock(true, 0xFFFFFF00);  // across the wrap of the tick count
    // A lambda converts to a plain timer procedure only without captures, so the times go to a
    // static, which is emptied here because it outlives one run of the test.
    static std::vector<DWORD> callbackTimes;
    callbackTimes.clear();
    auto callback = [](HWND window, UINT message, UINT_PTR, DWORD time) {
        EXPECT_EQ(window, nullptr);
        EXPECT_EQ(message, WM_TIMER);
        callbackTimes.push_back(time);
    };
    std::map<UINT_PTR, int> fired;
    HWND main = makeWith(
        [&fired](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_TIMER)
                ++fired[wParam];
            return std::nullopt;
        },
        "main", WS_POPUP, 0, 0, 10, 10);
    // Identifier and period are the same number, so the counts below can be looked up by period.
    ASSERT_EQ(SetTimer(main, 100, 100, nullptr), 100u);
    ASSERT_EQ(SetTimer(main, 250, 250, nullptr), 250u);
    UINT_PTR tick = SetTimer(nullptr, 0, 1, callback);
    ASSERT_NE(tick, 0u);
    for (int step = 0; step < 100; ++step) {
        twAdvanceTestClock(10);
        drain();
    }
    // The loop covers 1000 ms: ten periods of 100, four of 250, and a hundred of the third timer,
    // whose 1 ms is raised to 10.
    EXPECT_EQ(fired[100], 10);
    EXPECT_EQ(fired[250], 4);
    EXPECT_EQ(callbackTimes.size(), 100u) << "a period below 10 ms is 10 ms";
    // The sum wraps in 32 bits to 744, so the time passed to the procedure has to wrap in the same
    // way.
    EXPECT_EQ(callbackTimes.back(), 0xFFFFFF00 + 1000) << "the time of the message";

    callbackTimes.clear();
    fired.clear();
    // Counted from the start of the test, the clock goes from 1000 to 1350. The timers fell due at
    // 1010, 1100 and 1250, which gives the order below, and the periods missed since then are not
    // made up.
    twAdvanceTestClock(350);
    std::vector<std::string> taken = drain();
    EXPECT_EQ(taken, (std::vector<std::string> { "thread WM_TIMER", "main WM_TIMER", "main WM_TIMER" }))
        << "once each however late, the one due first first";
    EXPECT_EQ(fired[100], 1);
    EXPECT_EQ(fired[250], 1);
    twAdvanceTestClock(40);
    EXPECT_EQ(drain(), (std::vector<std::string> { "thread WM_TIMER" }));
    // This reaches 1400, a multiple of 100 from the start. Had the late timer been restarted when
    // it was taken at 1350, it would not be due until 1450.
    twAdvanceTestClock(10);
    EXPECT_EQ(drain(), (std::vector<std::string> { "main WM_TIMER", "thread WM_TIMER" }))
        << "the period keeps its phase: due again 100 ms after the last due time";

    // Replacing restarts the timer with its new period: set at 1400, it is silent at 2399 and
    // fires at 2400. The old 10 ms period is gone.
    EXPECT_EQ(SetTimer(nullptr, tick, 1000, callback), tick) << "the same thread timer, replaced";
    EXPECT_TRUE(KillTimer(main, 100));
    EXPECT_TRUE(KillTimer(main, 250));
    twAdvanceTestClock(999);
    EXPECT_TRUE(drain().empty());
    twAdvanceTestClock(1);
    EXPECT_EQ(drain(), (std::vector<std::string> { "thread WM_TIMER" }));
    EXPECT_TRUE(KillTimer(nullptr, tick));
    SetLastError(0);
    EXPECT_FALSE(KillTimer(nullptr, tick));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(SetTimer(reinterpret_cast<HWND>(0x1234), 1, 10, nullptr));
}

TEST_F(Queues, AWaitingThreadWakesWhenATimerFallsDue)
{
    twUseTestClock(true, 0);
    std::promise<void> waiting;
    std::promise<UINT> got;
    std::thread waiter([&] {
        // The timer is set inside the thread that will wait, since its message goes to the queue
        // of the thread that calls SetTimer.
        SetTimer(nullptr, 0, 50, nullptr);
        MSG msg;
        PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
        // The signal comes before WaitMessage, so the clock may move before or after the wait
        // begins. The wait has to end in both cases: by waking, or by finding the timer already
        // due.
        waiting.set_value();
        WaitMessage();
        GetMessage(&msg, nullptr, 0, 0);
        got.set_value(msg.message);
    });
    waiting.get_future().wait();
    twAdvanceTestClock(50);
    std::future<UINT> result = got.get_future();
    ASSERT_EQ(result.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(result.get(), WM_TIMER);
    waiter.join();
}

TEST_F(Queues, GetMessageWakesForATimerOnTheRealClock)
{
    SetTimer(nullptr, 0, 20, nullptr);
    auto start = std::chrono::steady_clock::now();
    MSG msg;
    // GetMessage returns 0 for WM_QUIT and -1 for an error, so the check asks for exactly 1.
    ASSERT_EQ(GetMessage(&msg, nullptr, 0, 0), 1);
    EXPECT_EQ(msg.message, WM_TIMER);
    // The start is read after the timer is set, so slightly less than 20 ms may be measured. There
    // is no upper bound, which keeps a slow machine from failing the test.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(15));
}

TEST_F(Queues, APostedTimerMessageNeverCallsTheAddressItCarries)
{
    static bool called = false;
    called = false;
    auto trap = [](HWND, UINT, UINT_PTR, DWORD) { called = true; };
    // The lambda is first turned into a function pointer, because only a pointer can be cast to
    // the LPARAM of a posted message.
    TIMERPROC forged = trap;
    int seenByWindow = 0;
    HWND main = makeWith(
        [&seenByWindow](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_TIMER)
                ++seenByWindow;
            return std::nullopt;
        },
        "main", WS_POPUP, 0, 0, 10, 10);
    // For WM_TIMER, lParam is where a timer's procedure address travels. No timer exists yet, so
    // dispatch must hand this message to the window as ordinary, and the thread message, having no
    // window, reaches no handler.
    PostMessage(main, WM_TIMER, 9, reinterpret_cast<LPARAM>(forged));
    PostThreadMessage(GetCurrentThreadId(), WM_TIMER, 9, reinterpret_cast<LPARAM>(forged));
    drain();
    EXPECT_FALSE(called);
    EXPECT_EQ(seenByWindow, 1) << "the window gets it as a message";

    twUseTestClock(true, 0);
    // The same identifier and procedure are used again, so the only difference from the posted
    // messages is that a timer now really exists.
    SetTimer(main, 9, 10, trap);
    twAdvanceTestClock(10);
    drain();
    EXPECT_TRUE(called) << "a live timer's own procedure is called";
}

TEST_F(Queues, ANewTimerPastTheThreadsLimitIsRefused)
{
    // The previous limit is kept so that it can be put back at the end, because the setting would
    // otherwise carry over into later tests.
    long saved = twSetTimerQuota(1);
    UINT_PTR first = SetTimer(nullptr, 0, 10, nullptr);
    ASSERT_NE(first, 0u);
    SetLastError(0);
    EXPECT_EQ(SetTimer(nullptr, 0, 10, nullptr), 0u);
    EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_QUOTA);
    // Replacing does not add to the number of timers, so it succeeds with the limit of 1 already
    // reached, while a new timer has to wait until the first is killed.
    EXPECT_EQ(SetTimer(nullptr, first, 20, nullptr), first) << "replacing a timer still works";
    EXPECT_TRUE(KillTimer(nullptr, first));
    EXPECT_NE(SetTimer(nullptr, 0, 10, nullptr), 0u) << "room again once one is gone";
    twSetTimerQuota(saved);
}
