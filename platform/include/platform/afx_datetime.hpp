// COleDateTime and COleDateTimeSpan, the class library's dates and lengths
// of time on OLE dates: a point in time is a DATE (days from 1899-12-30, the
// fraction the time of day whatever the sign, so -1.25 is 1899-12-29 06:00),
// a length of time a number of days; each carries a status.
//
// The rules chosen here:
// - Dates run from 0100-01-01 to 9999-12-31 23:59:59, to the second. A
//   value outside that range, an impossible part (month 13, 30 February,
//   hour 24) or text that cannot be read makes the status `invalid`; the
//   getters then answer AFX_OLE_DATETIME_ERROR and Format answers
//   "Invalid DateTime" ("Invalid DateTimeSpan"). A `null` value formats as
//   the empty text.
// - SetDate keeps the time of day and SetTime keeps the date (of an invalid
//   value: midnight, and day 0); SetDateTime sets both.
// - Arithmetic and comparison work on the time line, not on the raw DATE,
//   so they hold on both sides of day 0.
// - Format(flags, locale) and ParseDateTime use the platform's one text form
//   ("YYYY-MM-DD HH:MM:SS", VarBstrFromDate and VarDateFromStr).
// - Format(pattern) takes these codes, a '#' after '%' dropping leading
//   zeros: %a %A weekday (short, full English names), %b %B month, %d day,
//   %H hour 00-23, %I hour 01-12, %j day of year, %m month, %M minute, %p
//   AM/PM, %S second, %w weekday 0-6 from Sunday, %y %Y year in two and
//   four digits, %x date, %X time, %c both (the platform's form), %% a
//   percent sign. Any other code stands as written.
// - A span's Format takes %D (whole days), %H %M %S (hours, minutes and
//   seconds of the span's last day, two digits) and %%; the parts of a
//   negative span are negative.
#pragma once

#include <platform/afx_string.hpp>
#include <platform/kernel.hpp>
#include <platform/ole.hpp>

#include <ctime>

inline constexpr int AFX_OLE_DATETIME_ERROR = -1;

class COleDateTimeSpan;

class COleDateTime {
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

    // Day 0, valid.
    COleDateTime() = default;
    COleDateTime(const VARIANT& value);
    COleDateTime(DATE value);
    // Seconds since 1970-01-01 UTC, as local time.
    COleDateTime(time_t value);
    COleDateTime(const SYSTEMTIME& value);
    // A file time (UTC), as local time.
    COleDateTime(const FILETIME& value);
    COleDateTime(int year, int month, int day, int hour, int minute, int second);
    COleDateTime(WORD dosDate, WORD dosTime);

    COleDateTime& operator=(const VARIANT& value);
    COleDateTime& operator=(DATE value);
    COleDateTime& operator=(time_t value);
    COleDateTime& operator=(const SYSTEMTIME& value);
    COleDateTime& operator=(const FILETIME& value);

    // The local date and time now.
    static COleDateTime GetCurrentTime();

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }

    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    // 1 for Sunday to 7 for Saturday.
    int GetDayOfWeek() const;
    // 1 for 1 January.
    int GetDayOfYear() const;

    // Each answers 0, or 1 with the status invalid when a part is out of
    // range (the value is then left as it was).
    int SetDate(int year, int month, int day);
    int SetTime(int hour, int minute, int second);
    int SetDateTime(int year, int month, int day, int hour, int minute, int second);

    // False, with the status invalid, for text that cannot be read.
    bool ParseDateTime(LPCSTR text, DWORD flags = 0, LCID locale = LOCALE_USER_DEFAULT);
    CString Format(DWORD flags = 0, LCID locale = LOCALE_USER_DEFAULT) const;
    CString Format(LPCSTR pattern) const;

    COleDateTime operator+(const COleDateTimeSpan& span) const;
    COleDateTime operator-(const COleDateTimeSpan& span) const;
    COleDateTime& operator+=(const COleDateTimeSpan& span);
    COleDateTime& operator-=(const COleDateTimeSpan& span);
    COleDateTimeSpan operator-(const COleDateTime& other) const;

    bool operator==(const COleDateTime& other) const;
    bool operator!=(const COleDateTime& other) const { return !(*this == other); }
    bool operator<(const COleDateTime& other) const;
    bool operator>(const COleDateTime& other) const { return other < *this; }
    bool operator<=(const COleDateTime& other) const { return !(other < *this); }
    bool operator>=(const COleDateTime& other) const { return !(*this < other); }

    DATE m_dt { 0 };
    DateTimeStatus m_status { valid };
};

class COleDateTimeSpan {
public:
    enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTimeSpan() = default;
    COleDateTimeSpan(double days) : m_span(days) { }
    COleDateTimeSpan(long days, int hours, int minutes, int seconds);

    DateTimeSpanStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeSpanStatus status) { m_status = status; }

    // The whole days, toward zero; the hours, minutes and seconds of the
    // last day, with the span's sign.
    long GetDays() const;
    long GetHours() const;
    long GetMinutes() const;
    long GetSeconds() const;
    double GetTotalDays() const { return m_span; }
    double GetTotalHours() const { return m_span * 24; }
    double GetTotalMinutes() const { return m_span * 24 * 60; }
    double GetTotalSeconds() const { return m_span * 24 * 60 * 60; }

    void SetDateTimeSpan(long days, int hours, int minutes, int seconds);
    CString Format(LPCSTR pattern) const;

    COleDateTimeSpan operator+(const COleDateTimeSpan& other) const;
    COleDateTimeSpan operator-(const COleDateTimeSpan& other) const;
    COleDateTimeSpan operator-() const;
    bool operator==(const COleDateTimeSpan& other) const
    {
        return m_status == other.m_status && m_span == other.m_span;
    }
    bool operator!=(const COleDateTimeSpan& other) const { return !(*this == other); }
    bool operator<(const COleDateTimeSpan& other) const { return m_span < other.m_span; }

    double m_span { 0 };
    DateTimeSpanStatus m_status { valid };
};
