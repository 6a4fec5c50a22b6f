/*
 * Checks thread ids and the life of a created thread: suspended, resumed, ended, handle closed.
 * The test shares a Started record with its thread, which waits for the event in it and then
 * leaves its id there; the test reads that id only after waiting for the thread's end.
 */
#include <platform/kernel.hpp>

#include <gtest/gtest.h>

#include <thread>

TEST(Thread, IdsAreDistinctPerThreadAndStableWithinOne)
{
    DWORD mine = GetCurrentThreadId();
    EXPECT_EQ(mine, GetCurrentThreadId());
    DWORD other = 0;
    std::thread([&] { other = GetCurrentThreadId(); }).join();
    EXPECT_NE(other, 0u);
    EXPECT_NE(other, mine);
    EXPECT_EQ(GetCurrentProcessId(), mine) << "the main thread's id is the process id";
}

namespace {

struct Started {
    HANDLE go;
    DWORD ranOn { 0 };
};

DWORD runAndAnswer(LPVOID parameter)
{
    auto* run = static_cast<Started*>(parameter);
    // The event holds the routine back on its own account, apart from the suspension.
    WaitForSingleObject(run->go, INFINITE);
    run->ranOn = GetCurrentThreadId();
    return 42;
}

} // namespace

TEST(Thread, AThreadRunsAfterItsResumeAndKeepsItsExitCode)
{
    // Lives on the test's stack, so the thread must have ended before the test returns.
    Started run { CreateEvent(nullptr, TRUE, FALSE, nullptr) };
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 0, runAndAnswer, &run, CREATE_SUSPENDED, &id);
    ASSERT_NE(thread, nullptr);
    EXPECT_NE(id, 0u) << "the id is known before the thread runs";
    // Set before the resume, so that suspension is all that holds the thread back in the wait
    // below.
    SetEvent(run.go);
    EXPECT_EQ(WaitForSingleObject(thread, 50), WAIT_TIMEOUT) << "a suspended thread waits";
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    // The answer is the suspend count before the call, 1, and not the 0 it drops to.
    EXPECT_EQ(ResumeThread(thread), 1u);
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    ASSERT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, 42u);
    EXPECT_EQ(run.ranOn, id);
    EXPECT_EQ(ResumeThread(thread), 0u) << "a thread that is not suspended";
    EXPECT_TRUE(CloseHandle(thread));
    EXPECT_EQ(ResumeThread(thread), 0xFFFFFFFFu) << "a closed handle";
    EXPECT_FALSE(GetExitCodeThread(run.go, &code)) << "an event is no thread";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    CloseHandle(run.go);
}
