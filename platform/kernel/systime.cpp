// File times broken down into calendar dates, and moved to local time.
#include "calendar.hpp"

#include <platform/kernel.hpp>

#include <ctime>
#include <limits>

namespace {

constexpr unsigned long long kTicksPerSecond = 10000000ull;
// 1601-01-01 to 1970-01-01.
constexpr long long kFileTimeEpochDays = -134774;
constexpr long long kFileTimeEpochSeconds = -kFileTimeEpochDays * 86400;
// The top bit of a file time is never set in a valid one.
constexpr unsigned long long kMaxFileTime = 0x7FFFFFFFFFFFFFFFull;

unsigned long long ticksOf(const FILETIME& time)
{
    return static_cast<unsigned long long>(time.dwHighDateTime) << 32 | time.dwLowDateTime;
}

// The local zone's offset from UTC, in seconds, at the given instant. The
// system's time_t may be 32 bits wide: an instant past its range takes the
// offset at the range's end.
long long localOffsetAt(long long secondsSince1970)
{
    constexpr long long kLow = std::numeric_limits<time_t>::min();
    constexpr long long kHigh = std::numeric_limits<time_t>::max();
    time_t instant = static_cast<time_t>(secondsSince1970 < kLow ? kLow : secondsSince1970 > kHigh ? kHigh
                                                                                                   : secondsSince1970);
    tm local {};
    if (!localtime_r(&instant, &local))
        return 0;
    return local.tm_gmtoff;
}

} // namespace

BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime)
{
    if (!fileTime || !systemTime || ticksOf(*fileTime) > kMaxFileTime) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    unsigned long long ticks = ticksOf(*fileTime);
    unsigned long long seconds = ticks / kTicksPerSecond;
    long long days = static_cast<long long>(seconds / 86400) + kFileTimeEpochDays;
    unsigned secondOfDay = static_cast<unsigned>(seconds % 86400);
    tw::calendar::CivilDate date = tw::calendar::civilFromDays(days);
    systemTime->wYear = static_cast<WORD>(date.year);
    systemTime->wMonth = static_cast<WORD>(date.month);
    systemTime->wDay = static_cast<WORD>(date.day);
    systemTime->wDayOfWeek = static_cast<WORD>(tw::calendar::dayOfWeek(days));
    systemTime->wHour = static_cast<WORD>(secondOfDay / 3600);
    systemTime->wMinute = static_cast<WORD>(secondOfDay / 60 % 60);
    systemTime->wSecond = static_cast<WORD>(secondOfDay % 60);
    systemTime->wMilliseconds = static_cast<WORD>(ticks / 10000 % 1000);
    return TRUE;
}

BOOL FileTimeToLocalFileTime(const FILETIME* fileTime, LPFILETIME localFileTime)
{
    if (!fileTime || !localFileTime || ticksOf(*fileTime) > kMaxFileTime) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    unsigned long long ticks = ticksOf(*fileTime);
    long long seconds = static_cast<long long>(ticks / kTicksPerSecond) - kFileTimeEpochSeconds;
    long long shifted = static_cast<long long>(ticks) + localOffsetAt(seconds) * static_cast<long long>(kTicksPerSecond);
    if (shifted < 0 || static_cast<unsigned long long>(shifted) > kMaxFileTime) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    localFileTime->dwLowDateTime = static_cast<DWORD>(shifted & 0xFFFFFFFF);
    localFileTime->dwHighDateTime = static_cast<DWORD>(static_cast<unsigned long long>(shifted) >> 32);
    return TRUE;
}
