// The proleptic Gregorian calendar as day counts from 1970-01-01, shared by
// the kernel's file times and the OLE dates. Pure arithmetic, valid for
// every year a 64-bit day count holds.
#pragma once

#include <array>

namespace tw::calendar {

constexpr bool isLeapYear(long long year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

constexpr unsigned daysInMonth(long long year, unsigned month)
{
    constexpr std::array<unsigned, 12> kDays = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 of year-month-day (month 1 to 12).
constexpr long long daysFromCivil(long long year, unsigned month, unsigned day)
{
    year -= month <= 2;
    long long era = (year >= 0 ? year : year - 399) / 400;
    unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
    unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<long long>(dayOfEra) - 719468;
}

struct CivilDate {
    long long year;
    unsigned month;
    unsigned day;
};

constexpr CivilDate civilFromDays(long long days)
{
    days += 719468;
    long long era = (days >= 0 ? days : days - 146096) / 146097;
    unsigned dayOfEra = static_cast<unsigned>(days - era * 146097);
    unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    unsigned mp = (5 * dayOfYear + 2) / 153;
    unsigned day = dayOfYear - (153 * mp + 2) / 5 + 1;
    unsigned month = mp < 10 ? mp + 3 : mp - 9;
    return { static_cast<long long>(yearOfEra) + era * 400 + (month <= 2), month, day };
}

// 0 for Sunday; 1970-01-01 was a Thursday.
constexpr unsigned dayOfWeek(long long days)
{
    long long weekday = (days + 4) % 7;
    return static_cast<unsigned>(weekday < 0 ? weekday + 7 : weekday);
}

static_assert(daysFromCivil(2000, 2, 29) == 11016);
static_assert(civilFromDays(-25569).year == 1899 && civilFromDays(-25569).day == 30);
static_assert(dayOfWeek(0) == 4 && dayOfWeek(-1) == 3);

} // namespace tw::calendar
