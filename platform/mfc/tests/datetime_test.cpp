// The class library's dates: text read and made in the platform's form and
// by pattern, the calendar parts, the set operations that keep the other
// half, arithmetic and order on the time line across day 0, the conversions
// in from system, file, DOS and VARIANT times, and lengths of time.
#include <platform/afx_datetime.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

// Copies the characters, so the result outlives a temporary CString passed in.
std::string text(const CString& s)
{
    return std::string(static_cast<LPCSTR>(s));
}

struct ParseCase {
    const char* name;
    const char* input;
    DWORD flags;
    // Stands for both the expected return value and the expected status: valid when true, invalid
    // when false.
    bool read;
    const char* formatted;  // Format(0) of the value read
};

// Midnight is left out of the text, so a row whose time is 00:00:00 expects the date alone. A time
// without a date lands on 1899-12-30, day 0. Refused rows expect the invalid text because a failed
// parse does not keep the earlier value.
const ParseCase kParseCases[] = {
    { "date alone", "2026-12-31", 0, true, "2026-12-31" },
    { "date and time", "2026-12-31 17:45:15", 0, true, "2026-12-31 17:45:15" },
    { "minutes without seconds", "2000-02-29 06:30", 0, true, "2000-02-29 06:30:00" },
    { "time alone is on day 0", "06:30:15", 0, true, "1899-12-30 06:30:15" },
    { "blanks around", "  2026-01-02 03:04:05 ", 0, true, "2026-01-02 03:04:05" },
    { "before day 0", "1899-12-29 06:00:00", 0, true, "1899-12-29 06:00:00" },
    { "first day", "0100-01-01", 0, true, "0100-01-01" },
    { "last second", "9999-12-31 23:59:59", 0, true, "9999-12-31 23:59:59" },
    { "date only drops the time", "2026-12-31 17:45:15", VAR_DATEVALUEONLY, true, "2026-12-31" },
    { "time only drops the date", "2026-12-31 17:45:15", VAR_TIMEVALUEONLY, true, "1899-12-30 17:45:15" },
    { "not a leap year", "2001-02-29", 0, false, "Invalid DateTime" },
    { "month 13", "2026-13-01", 0, false, "Invalid DateTime" },
    { "hour 24", "2026-01-01 24:00", 0, false, "Invalid DateTime" },
    { "year before 100", "0099-12-31", 0, false, "Invalid DateTime" },
    { "one-digit month", "2026-1-01", 0, false, "Invalid DateTime" },
    { "trailing text", "2026-01-01 10:00:00 PM", 0, false, "Invalid DateTime" },
    { "empty", "", 0, false, "Invalid DateTime" },
    { "words", "tomorrow", 0, false, "Invalid DateTime" },
};

struct FormatCase {
    const char* name;
    COleDateTime value;
    const char* pattern;  // null: Format(flags)
    DWORD flags;
    const char* expected;
};

// 0.5 + 0.5 / 86400 is 12:00:00.5, which shows as 12:00:01. In patterns # drops the leading zero,
// hour 0 is 12 AM on the 12-hour clock, and %w counts from Sunday as 0, so Tuesday is 2 here but 3
// from GetDayOfWeek. An unknown code or a lone % stays as written.
const FormatCase kFormatCases[] = {
    { "midnight shows the date alone", COleDateTime(2026, 12, 31, 0, 0, 0), nullptr, 0, "2026-12-31" },
    { "time of day", COleDateTime(2026, 12, 31, 17, 5, 9), nullptr, 0, "2026-12-31 17:05:09" },
    { "time value only", COleDateTime(2026, 12, 31, 0, 0, 0), nullptr, VAR_TIMEVALUEONLY, "00:00:00" },
    { "date value only", COleDateTime(2026, 12, 31, 17, 5, 9), nullptr, VAR_DATEVALUEONLY, "2026-12-31" },
    { "day 0", COleDateTime(), nullptr, 0, "1899-12-30" },
    { "six hours before day 0", COleDateTime(-1.25), nullptr, 0, "1899-12-29 06:00:00" },
    { "half a second rounds up", COleDateTime(0.5 + 0.5 / 86400), nullptr, 0, "1899-12-30 12:00:01" },
    { "names and numbers", COleDateTime(2026, 12, 31, 17, 5, 9), "%A %d %B %Y, %H:%M:%S", 0,
      "Thursday 31 December 2026, 17:05:09" },
    { "short names, 12 hours", COleDateTime(2026, 3, 1, 0, 7, 0), "%a %b %#d %I:%M %p", 0, "Sun Mar 1 12:07 AM" },
    { "afternoon", COleDateTime(2026, 3, 1, 13, 0, 0), "%#I %p", 0, "1 PM" },
    { "day of year, weekday, short year", COleDateTime(2024, 12, 31, 0, 0, 0), "%j %w %y", 0, "366 2 24" },
    { "locale forms", COleDateTime(2026, 1, 2, 3, 4, 5), "%x|%X|%c", 0, "2026-01-02|03:04:05|2026-01-02 03:04:05" },
    { "percent and unknown codes", COleDateTime(2026, 1, 2, 3, 4, 5), "100%% %Q %", 0, "100% %Q %" },
    { "invalid by pattern", COleDateTime(2026, 2, 30, 0, 0, 0), "%Y", 0, "Invalid DateTime" },
};

} // namespace

TEST(OleDateTime, ParsesItsOwnFormAndRefusesTheRest)
{
    for (const ParseCase& c : kParseCases) {
        // Starts from a valid date that no row expects, so a parse that left the value untouched
        // would show in the text.
        COleDateTime value(2020, 5, 5, 5, 5, 5);
        EXPECT_EQ(value.ParseDateTime(c.input, c.flags), c.read) << c.name;
        EXPECT_EQ(value.GetStatus(), c.read ? COleDateTime::valid : COleDateTime::invalid) << c.name;
        EXPECT_EQ(text(value.Format()), c.formatted) << c.name;
    }
}

TEST(OleDateTime, FormatsByFlagsAndByPattern)
{
    for (const FormatCase& c : kFormatCases) {
        // A row with a pattern goes to the pattern overload, and its flags are not used.
        CString made = c.pattern ? c.value.Format(c.pattern) : c.value.Format(c.flags);
        EXPECT_EQ(text(made), c.expected) << c.name;
    }
    COleDateTime null;
    // The default value is a valid day 0; once marked null it prints as nothing, while an invalid
    // one prints a message.
    null.SetStatus(COleDateTime::null);
    EXPECT_EQ(text(null.Format()), "");
}

TEST(OleDateTime, PartsAndSetOperations)
{
    COleDateTime value(2000, 2, 29, 6, 30, 15);
    EXPECT_EQ(value.GetYear(), 2000);
    EXPECT_EQ(value.GetMonth(), 2);
    EXPECT_EQ(value.GetDay(), 29);
    EXPECT_EQ(value.GetHour(), 6);
    EXPECT_EQ(value.GetMinute(), 30);
    EXPECT_EQ(value.GetSecond(), 15);
    EXPECT_EQ(value.GetDayOfWeek(), 3) << "a Tuesday, counted from Sunday as 1";
    // 31 days of January plus 29.
    EXPECT_EQ(value.GetDayOfYear(), 60);
    // 1899 had 365 days, so 29 December is 365 - 2 = 363. Day numbers are negative here, which
    // must not upset the count.
    EXPECT_EQ(COleDateTime(1899, 12, 29, 0, 0, 0).GetDayOfYear(), 363) << "before day 0";

    // The set operations answer 0 for success and 1 for parts that make no date or time.
    EXPECT_EQ(value.SetDate(2024, 7, 4), 0);
    EXPECT_EQ(text(value.Format()), "2024-07-04 06:30:15") << "the time of day is kept";
    EXPECT_EQ(value.SetTime(23, 59, 58), 0);
    EXPECT_EQ(text(value.Format()), "2024-07-04 23:59:58") << "the date is kept";

    // 2023 has no 29 February. The failure makes the whole value invalid, and from then on the
    // parts answer the error constant.
    EXPECT_EQ(value.SetDate(2023, 2, 29), 1);
    EXPECT_EQ(value.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(value.GetYear(), AFX_OLE_DATETIME_ERROR);
    EXPECT_EQ(value.GetDayOfWeek(), AFX_OLE_DATETIME_ERROR);
    // A successful set makes the value valid again, but the date lost above does not return.
    EXPECT_EQ(value.SetTime(12, 0, 0), 0);
    EXPECT_EQ(text(value.Format()), "1899-12-30 12:00:00") << "an invalid value's date is day 0";
    EXPECT_EQ(value.SetDateTime(2026, 1, 1, -1, 0, 0), 1) << "a negative part is out of range";
    // 9999-12-31 is day 2958465, so this is the first whole day out of range.
    EXPECT_EQ(COleDateTime(2958466.0).GetStatus(), COleDateTime::invalid) << "past 9999-12-31";
}

TEST(OleDateTime, ArithmeticAndOrderFollowTheTimeLineAcrossDayZero)
{
    // In a DATE the whole part counts days from day 0 and the fraction is the time of day without
    // regard to the sign. -1.25 is therefore day -1 at 06:00, which is -1 + 0.25 = -0.75 on a
    // continuous time line.
    COleDateTime morning(-1.25);  // 1899-12-29 06:00
    COleDateTime evening = morning + COleDateTimeSpan(0, 12, 0, 0);
    EXPECT_EQ(text(evening.Format()), "1899-12-29 18:00:00");
    // -0.75 + 0.5 = -0.25 on the time line, which is day -1 at 18:00, written back as -1.75.
    // Adding to the raw DATE would give -0.75 instead.
    EXPECT_DOUBLE_EQ(evening.m_dt, -1.75);
    EXPECT_TRUE(morning < evening) << "raw DATEs before day 0 run backwards within a day";
    EXPECT_DOUBLE_EQ((evening - morning).GetTotalHours(), 12);
    // -0.75 + 1 = 0.25 crosses into day 0.
    EXPECT_EQ(text((morning + COleDateTimeSpan(1.0)).Format()), "1899-12-30 06:00:00");
    // The other way across: 0.25 - 0.5 = -0.25, again day -1 at 18:00.
    EXPECT_EQ(text((COleDateTime(0.25) - COleDateTimeSpan(0, 12, 0, 0)).Format()), "1899-12-29 18:00:00");

    COleDateTime leap(2000, 2, 28, 23, 0, 0);
    // 23:00 plus an hour is exactly midnight, so the text is the date alone; 2000 is a leap year,
    // hence the 29th.
    leap += COleDateTimeSpan(0, 1, 0, 0);
    EXPECT_EQ(text(leap.Format()), "2000-02-29");
    // The length is -365.5 days. Its parts are cut towards zero and share the sign: -365 days and
    // -12 hours, not -366 and +12.
    COleDateTimeSpan back = COleDateTime(2000, 3, 1, 0, 0, 0) - COleDateTime(2001, 3, 1, 12, 0, 0);
    EXPECT_EQ(back.GetDays(), -365);
    EXPECT_EQ(back.GetHours(), -12);

    COleDateTime broken(2026, 2, 30, 0, 0, 0);
    // An invalid operand makes the result invalid, for a sum as for a difference.
    EXPECT_EQ((broken + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ((broken - leap).GetStatus(), COleDateTimeSpan::invalid);
    EXPECT_EQ((COleDateTime(9999, 12, 31, 12, 0, 0) + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
}

TEST(OleDateTime, ConversionsFromTheOtherTimeForms)
{
    // The third field is the day of the week. 0 means Sunday although the date is a Thursday, and
    // the conversion still answers the date, so that field does not matter.
    SYSTEMTIME system { 2026, 12, 0, 31, 17, 45, 15, 999 };
    EXPECT_EQ(text(COleDateTime(system).Format()), "2026-12-31 17:45:15") << "milliseconds are dropped";
    system.wMonth = 0;
    EXPECT_EQ(COleDateTime(system).GetStatus(), COleDateTime::invalid);

    // 2026-12-31, 17:45:14 in DOS form (seconds / 2).
    WORD dosDate = static_cast<WORD>((2026 - 1980) << 9 | 12 << 5 | 31);
    // Hours take the top five bits, minutes six, and the low five hold half the seconds: 7 stands
    // for 14.
    WORD dosTime = static_cast<WORD>(17 << 11 | 45 << 5 | 7);
    EXPECT_EQ(text(COleDateTime(dosDate, dosTime).Format()), "2026-12-31 17:45:14");
    EXPECT_EQ(COleDateTime(WORD(0), WORD(0)).GetStatus(), COleDateTime::invalid) << "month 0";

    // A file time is UTC; the value is local time, as localtime makes it.
    const time_t instant = 1798734315;  // 2026-12-31 17:45:15 UTC
    // File times count 100-nanosecond ticks from 1601, so the Unix time is moved by the
    // 11644473600 seconds up to 1970 and multiplied by ten million ticks a second. The next line
    // splits the product into its low and high 32 bits.
    unsigned long long ticks = (static_cast<unsigned long long>(instant) + 11644473600ull) * 10000000ull;
    FILETIME file { static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32) };
    tm local {};
    // The expected value comes from the machine's own time zone, so the test holds wherever it
    // runs.
    ASSERT_TRUE(localtime_r(&instant, &local));
    // tm counts years from 1900 and months from 0.
    COleDateTime expected(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                          local.tm_sec);
    EXPECT_EQ(COleDateTime(file), expected);
    EXPECT_EQ(COleDateTime(instant), expected);
    // The high half alone makes 2^63 ticks, some 29,000 years after 1601 and far beyond the year
    // 9999.
    FILETIME broken { 0, 0x80000000u };
    EXPECT_EQ(COleDateTime(broken).GetStatus(), COleDateTime::invalid);

    VARIANT v;
    VariantInit(&v);
    v.vt = VT_R8;
    // Day 36526 is 2000-01-01, and the half is noon.
    v.dblVal = 36526.5;
    EXPECT_EQ(text(COleDateTime(v).Format()), "2000-01-01 12:00:00");
    // The same VARIANT is used again without clearing, since none of the types put in it here owns
    // memory.
    v.vt = VT_BOOL;
    v.boolVal = VARIANT_TRUE;
    // VARIANT_TRUE is -1, read as a day number: the day before day 0.
    EXPECT_EQ(text(COleDateTime(v).Format()), "1899-12-29") << "true is -1";
    // A null object has no value to convert.
    v.vt = VT_DISPATCH;
    v.pdispVal = nullptr;
    EXPECT_EQ(COleDateTime(v).GetStatus(), COleDateTime::invalid);
}

TEST(OleDateTimeSpan, PartsTotalsAndText)
{
    COleDateTimeSpan span(2, 3, 4, 5);
    EXPECT_EQ(span.GetDays(), 2);
    EXPECT_EQ(span.GetHours(), 3);
    EXPECT_EQ(span.GetMinutes(), 4);
    EXPECT_EQ(span.GetSeconds(), 5);
    EXPECT_DOUBLE_EQ(span.GetTotalSeconds(), 2 * 86400 + 3 * 3600 + 4 * 60 + 5);
    EXPECT_DOUBLE_EQ(span.GetTotalHours(), span.GetTotalDays() * 24);
    // %D is the whole days and %H the hours left over, not the total; %#H drops the leading zero.
    EXPECT_EQ(text(span.Format("%D days %H:%M:%S, %#H h %%")), "2 days 03:04:05, 3 h %");
    EXPECT_EQ(text(COleDateTimeSpan().Format("%H hours %M minutes %S seconds")), "00 hours 00 minutes 00 seconds");

    // Every part of a negative length is negative, so the parts still add up to the total.
    COleDateTimeSpan negative = -span;
    EXPECT_EQ(negative.GetDays(), -2);
    EXPECT_EQ(negative.GetHours(), -3);
    EXPECT_EQ(negative.GetSeconds(), -5);
    EXPECT_EQ((span + negative).GetTotalSeconds(), 0);
    // 0.6 of a second; cutting it off would give 0.
    EXPECT_EQ(COleDateTimeSpan(1.0 / 86400 * 0.6).GetSeconds(), 1) << "to the nearest second";

    COleDateTimeSpan invalid;
    invalid.SetStatus(COleDateTimeSpan::invalid);
    EXPECT_EQ(text(invalid.Format("%H")), "Invalid DateTimeSpan");
    EXPECT_EQ((span + invalid).GetStatus(), COleDateTimeSpan::invalid);
}
