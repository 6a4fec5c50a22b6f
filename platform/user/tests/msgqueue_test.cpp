// Thread message queues: order across threads, the quit message, filtering,
// waiting, and posts that must fail.
#include <platform/kernel.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <thread>
#include <vector>

namespace {

// Each case runs on a thread of its own, so that it starts with an empty queue.
void onFreshThread(const std::function<void()>& body)
{
    // Joining at once keeps whatever the body captured by reference alive for as long as the
    // thread runs, and makes the calling test wait for its checks.
    std::thread(body).join();
}

// A failed ASSERT returns from this helper alone; the calling test records the failure and carries
// on.
void post(DWORD thread, UINT message, WPARAM wParam = 0)
{
    ASSERT_TRUE(PostThreadMessage(thread, message, wParam, 0));
}

// Removes every message the filter admits, in the order they come.
std::vector<UINT> drain(HWND hwnd, UINT first, UINT last)
{
    std::vector<UINT> got;
    MSG msg;
    // PeekMessage does not wait, so the loop ends as soon as nothing in the queue matches.
    // Messages outside the filter stay where they are.
    while (PeekMessage(&msg, hwnd, first, last, PM_REMOVE))
        got.push_back(msg.message);
    return got;
}

} // namespace

TEST(ThreadMessages, PostedFromAnotherThreadArriveInOrder)
{
    onFreshThread([] {
        MSG msg;
        // Without a queue, a post from another thread fails with ERROR_INVALID_THREAD_ID, so it
        // has to exist before the poster starts. Where a thread posts to itself, as in the tests
        // below, this step is not needed.
        PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);  // makes this thread's queue
        DWORD me = GetCurrentThreadId();
        constexpr int kCount = 500;
        std::thread poster([me] {
            // The message repeats every seven posts while wParam and lParam follow the index, so
            // both a swap of neighbours and a mix-up of fields between messages would show.
            for (int i = 0; i < kCount; ++i)
                ASSERT_TRUE(PostThreadMessage(me, WM_USER + (i % 7), WPARAM(i), LPARAM(-i)));
        });
        for (int i = 0; i < kCount; ++i) {
            // Blocks while the poster is behind, so the two threads may overlap in any way. The
            // answer is 1 for an ordinary message, 0 for a quit and -1 for an error.
            ASSERT_EQ(GetMessage(&msg, nullptr, 0, 0), 1);
            // Messages posted to a thread belong to no window.
            EXPECT_EQ(msg.hwnd, nullptr);
            EXPECT_EQ(msg.message, WM_USER + UINT(i % 7));
            EXPECT_EQ(msg.wParam, WPARAM(i));
            EXPECT_EQ(msg.lParam, LPARAM(-i));
        }
        poster.join();
        // Checked after the join, when no further post can come: nothing was delivered twice.
        EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    });
}

TEST(ThreadMessages, QuitComesAfterEverythingQueuedAndEndsGetMessageWithItsCode)
{
    onFreshThread([] {
        DWORD me = GetCurrentThreadId();
        post(me, WM_USER + 1);
        PostQuitMessage(42);
        post(me, WM_USER + 2);  // posted after the quit, still delivered before it

        MSG msg;
        // WM_USER + 1 is still queued here, but the filter passes over it, and the quit can be
        // seen out of turn. PM_NOREMOVE leaves it pending for the loop below.
        ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
        EXPECT_EQ(msg.message, WM_QUIT) << "a range of WM_QUIT alone sees the pending quit";

        std::vector<UINT> before;
        // GetMessage answers 0 for WM_QUIT and so ends the loop, but it still fills in msg, which
        // is how the exit code is read afterwards.
        while (GetMessage(&msg, nullptr, 0, 0))
            before.push_back(msg.message);
        EXPECT_EQ(before, (std::vector<UINT> { WM_USER + 1, WM_USER + 2 }));
        EXPECT_EQ(msg.message, WM_QUIT);
        EXPECT_EQ(msg.wParam, 42u);
        EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) << "the quit is taken once";
    });
}

TEST(ThreadMessages, PeekFiltersByRange)
{
    struct Case {
        UINT first, last;
        std::vector<UINT> taken;
    };
    // Both bounds belong to the range, and 0 with 0 means no filter. With the first bound above
    // the last, a message passes if it is at least the first or at most the last: WM_APP to
    // WM_USER takes all but WM_USER + 5, which lies strictly between.
    const std::vector<Case> cases = {
        { 0, 0, { WM_USER, WM_USER + 5, WM_APP, 0xC001 } },
        { WM_USER + 1, WM_USER + 10, { WM_USER + 5 } },
        { WM_APP, 0xFFFF, { WM_APP, 0xC001 } },
        { WM_USER, WM_USER, { WM_USER } },
        { WM_APP, WM_USER, { WM_USER, WM_APP, 0xC001 } },  // inverted: outside (WM_USER, WM_APP)
        { 1, WM_USER - 1, {} },
    };
    for (const Case& c : cases) {
        onFreshThread([&] {
            DWORD me = GetCurrentThreadId();
            // The suffix on 0xC001u gives the list a single element type, which the loop needs to
            // deduce it.
            for (UINT message : { WM_USER, WM_USER + 5, WM_APP, 0xC001u })
                post(me, message);
            EXPECT_EQ(drain(nullptr, c.first, c.last), c.taken) << c.first << ".." << c.last;
            // Four messages were posted, so the second case, which takes one, must leave three.
            EXPECT_EQ(drain(nullptr, 0, 0).size(), 4 - c.taken.size()) << "the others stay queued";
        });
    }
}

TEST(ThreadMessages, PeekWithoutRemovingLeavesTheMessage)
{
    onFreshThread([] {
        post(GetCurrentThreadId(), WM_USER, 7);
        MSG msg;
        // Looking twice and then finding exactly one message shows that a look neither takes the
        // message nor adds another.
        ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
        ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
        EXPECT_EQ(drain(nullptr, 0, 0), std::vector<UINT> { WM_USER });
    });
}

TEST(ThreadMessages, WindowFilters)
{
    onFreshThread([] {
        post(GetCurrentThreadId(), WM_USER);
        MSG msg;
        HWND noSuchWindow = reinterpret_cast<HWND>(0x1234);
        SetLastError(0);
        EXPECT_FALSE(PeekMessage(&msg, noSuchWindow, 0, 0, PM_REMOVE));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
        // The error answer is -1, which counts as true: a loop on GetMessage that tests only for
        // zero would not stop here. A null message structure gets the same answer.
        EXPECT_EQ(GetMessage(&msg, noSuchWindow, 0, 0), -1);
        EXPECT_EQ(GetMessage(nullptr, nullptr, 0, 0), -1);
        // The handle -1 asks for messages that have no window. Finding the one posted at the start
        // also shows that the failed calls took nothing.
        HWND threadOnly = reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1));
        EXPECT_EQ(drain(threadOnly, 0, 0), std::vector<UINT> { WM_USER });
    });
}

TEST(ThreadMessages, WaitMessageWaitsForAMessageNotYetSeen)
{
    onFreshThread([] {
        DWORD me = GetCurrentThreadId();
        post(me, WM_USER + 1);
        MSG msg;
        // Looking at the first message marks it as seen although it stays queued. Without this
        // step WaitMessage would have something new already and return at once.
        ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
        std::thread late([me] {
            // The delay gives the other thread time to reach WaitMessage before the second post.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            PostThreadMessage(me, WM_USER + 2, 0, 0);
        });
        EXPECT_TRUE(WaitMessage());
        late.join();
        EXPECT_EQ(drain(nullptr, 0, 0), (std::vector<UINT> { WM_USER + 1, WM_USER + 2 }))
            << "WaitMessage returned only once the second message had come";
    });
}

TEST(ThreadMessages, PostFailsForAThreadWithoutQueue)
{
    DWORD ended = 0;
    // This thread did have a queue, but it has ended by the time join returns, and the queue went
    // with it.
    std::thread([&] {
        MSG msg;
        PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
        ended = GetCurrentThreadId();
    }).join();

    // One promise brings the thread's number out, the other keeps the thread alive and idle. It
    // must still be running when posted to, or it would only repeat the case of the ended thread.
    std::promise<DWORD> idle;
    std::promise<void> release;
    std::thread neverAsked([&] {
        idle.set_value(GetCurrentThreadId());
        release.get_future().wait();
    });
    DWORD withoutQueue = idle.get_future().get();

    for (DWORD thread : { DWORD(0), ended, withoutQueue }) {
        SetLastError(0);
        EXPECT_FALSE(PostThreadMessage(thread, WM_USER, 0, 0)) << thread;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_THREAD_ID) << thread;
    }
    // The thread waits for this, so joining it first would hang the test.
    release.set_value();
    neverAsked.join();
}

TEST(ThreadMessages, AFullQueueRefusesMore)
{
    onFreshThread([] {
        DWORD me = GetCurrentThreadId();
        // The queue holds 10000 messages: each of these posts must succeed, and the one after them
        // fails with ERROR_NOT_ENOUGH_QUOTA.
        for (int i = 0; i < 10000; ++i)
            ASSERT_TRUE(PostThreadMessage(me, WM_USER, 0, 0)) << i;
        SetLastError(0);
        EXPECT_FALSE(PostThreadMessage(me, WM_USER, 0, 0));
        EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_QUOTA);
        MSG msg;
        ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
        EXPECT_TRUE(PostThreadMessage(me, WM_USER, 0, 0)) << "room again once one is taken";
    });
}
