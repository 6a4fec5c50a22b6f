// Time: sleeping, the tick count and the version word the framework reads.
#include <platform/kernel.hpp>

#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

void Sleep(DWORD milliseconds)
{
    if (milliseconds == 0) {
        sched_yield();
        return;
    }
    if (milliseconds == INFINITE) {
        for (;;)
            pause();
    }
    timespec rest { static_cast<time_t>(milliseconds / 1000),
                    static_cast<long>(milliseconds % 1000) * 1000000L };
    while (nanosleep(&rest, &rest) != 0 && errno == EINTR) {
    }
}

DWORD GetTickCount()
{
    // The boot-time clock keeps counting while the machine is suspended, as
    // the tick count does.
    timespec now {};
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        clock_gettime(CLOCK_MONOTONIC, &now);
    unsigned long long milliseconds =
        static_cast<unsigned long long>(now.tv_sec) * 1000ull +
        static_cast<unsigned long long>(now.tv_nsec) / 1000000ull;
    return static_cast<DWORD>(milliseconds);
}

DWORD GetVersion()
{
    constexpr DWORD kMajor = 4;
    constexpr DWORD kMinor = 0;
    constexpr DWORD kBuild = 1381;
    return (kBuild << 16) | (kMinor << 8) | kMajor;
}
