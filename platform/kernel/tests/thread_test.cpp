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
