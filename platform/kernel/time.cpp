// Time: sleeping, the tick count and the version word the framework reads.
#include <platform/kernel.hpp>

#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <ctime>

namespace {

// While this is set, GetTickCount answers from gTestClock instead of the system clock. Sleep does
// not look at it and still waits in real time.
constinit std::atomic<bool> gTestClockOn { false };
constinit std::atomic<DWORD> gTestClock { 0 };
constinit std::atomic<TwTestClockListener> gTestClockListener { nullptr };

} // namespace

void Sleep(DWORD milliseconds)
{
    if (milliseconds == 0) {
        sched_yield();
        return;
    }
    if (milliseconds == INFINITE) {
        // pause() returns after a handled signal, so the loop goes back into it and the call never
        // ends.
        for (;;)
            pause();
    }
    // 2500 ms becomes 2 s and 500000000 ns, which keeps the nanoseconds below the full second that
    // nanosleep rejects.
    timespec rest { static_cast<time_t>(milliseconds / 1000),
                    static_cast<long>(milliseconds % 1000) * 1000000L };
    // When a signal interrupts it, nanosleep writes the time left into rest, so the next turn
    // waits only for the remainder.
    while (nanosleep(&rest, &rest) != 0 && errno == EINTR) {
    }
}

DWORD GetTickCount()
{
    if (gTestClockOn.load(std::memory_order_acquire))
        return gTestClock.load(std::memory_order_acquire);
    // The boot-time clock keeps counting while the machine is suspended, as
    // the tick count does.
    timespec now {};
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        clock_gettime(CLOCK_MONOTONIC, &now);
    unsigned long long milliseconds =
        static_cast<unsigned long long>(now.tv_sec) * 1000ull +
        static_cast<unsigned long long>(now.tv_nsec) / 1000000ull;
    // Keeping the low 32 bits makes the count wrap to 0 after about 49.7 days.
    return static_cast<DWORD>(milliseconds);
}

DWORD GetVersion()
{
    constexpr DWORD kMajor = 4;
    constexpr DWORD kMinor = 0;
    constexpr DWORD kBuild = 1381;
    // The build is in the high word and the major version in the lowest byte: 0x05650004.
    return (kBuild << 16) | (kMinor << 8) | kMajor;
}

void twUseTestClock(bool on, DWORD start)
{
    // The start value goes in before the switch, so a reader that sees the clock turned on also
    // sees its start.
    gTestClock.store(start, std::memory_order_release);
    gTestClockOn.store(on, std::memory_order_release);
    if (TwTestClockListener listener = gTestClockListener.load())
        listener();
}

void twAdvanceTestClock(DWORD milliseconds)
{
    gTestClock.fetch_add(milliseconds, std::memory_order_acq_rel);
    if (TwTestClockListener listener = gTestClockListener.load())
        listener();
}

bool twTestClockIsOn()
{
    return gTestClockOn.load(std::memory_order_acquire);
}

void twSetTestClockListener(TwTestClockListener listener)
{
    gTestClockListener.store(listener);
}
