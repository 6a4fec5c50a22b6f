// The class library's dates and lengths of time: conversions in from the
// platform's time forms, the calendar parts, the time-line arithmetic, and
// text in both directions (afx_datetime.hpp gives the rules).
#include <platform/afx_datetime.hpp>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

constexpr double kMinDate = -657434.0;
// Exclusive bound: the last day is 2958465, and a time on it such as 2958465.75 still passes.
constexpr double kMaxDate = 2958466.0;
constexpr double kSecondsPerDay = 86400.0;

constexpr std::array<const char*, 7> kDayNames = { "Sunday",   "Monday", "Tuesday", "Wednesday",
                                                   "Thursday", "Friday", "Saturday" };
constexpr std::array<const char*, 12> kMonthNames = { "January", "February", "March",     "April",
                                                      "May",     "June",     "July",      "August",
                                                      "September", "October", "November", "December" };

bool inRange(double date)
{
    return date >= kMinDate && date < kMaxDate;
}

// A DATE as a point on the time line (days from day 0, fraction and all),
// and back; the two differ only before day 0.
double toLine(DATE date)
{
    // Before day 0 a DATE keeps its day in the negative whole part while its fraction still counts
    // forward from midnight. So -2.75 is 18:00 on day -2, which lies at -2 + 0.75 = -1.25 on the
    // line. Sums, differences and comparisons need this form, since raw DATE values do not run in
    // time order there.
    double day = std::trunc(date);
    return day + std::fabs(date - day);
}

DATE fromLine(double line)
{
    // To the second first, so that a sum like 0.999999999 becomes the next
    // day's midnight instead of the day's last instant.
    line = std::round(line * kSecondsPerDay) / kSecondsPerDay;
    // floor, not trunc, finds the midnight at or before the instant, so the fraction is never
    // negative. For -1.25 the day is -2 and the fraction 0.75; subtracting it gives the DATE
    // -2.75, the reverse of toLine.
    double day = std::floor(line);
    double fraction = line - day;
    return day >= 0 ? day + fraction : day - fraction;
}

bool dateOf(const SYSTEMTIME& time, DATE& out)
{
    return SystemTimeToVariantTime(&time, &out) != FALSE;
}

// The calendar fields of one date. dayOfYear stays 0 unless partsOf was asked to work it out.
struct Parts {
    SYSTEMTIME time {};
    int dayOfYear { 0 };
};

// The day of the year costs two more conversions: only the callers that
// show it ask for it.
bool partsOf(const COleDateTime& value, Parts& parts, bool withDayOfYear)
{
    // The status is tested first, so m_dt is not converted for a null or invalid date.
    if (value.GetStatus() != COleDateTime::valid || !VariantTimeToSystemTime(value.m_dt, &parts.time))
        return false;
    if (!withDayOfYear)
        return true;
    // Midnights are whole days on both sides of day 0.
    SYSTEMTIME midnight { parts.time.wYear, parts.time.wMonth, 0, parts.time.wDay, 0, 0, 0, 0 };
    SYSTEMTIME january { parts.time.wYear, 1, 0, 1, 0, 0, 0, 0 };
    DATE day = 0;
    DATE first = 0;
    if (!dateOf(midnight, day) || !dateOf(january, first))
        return false;
    // The difference counts from 0, hence the 1: for 1 March 1900, day is 61 and first is 2, so
    // the result is 60.
    parts.dayOfYear = static_cast<int>(day - first) + 1;
    return true;
}

// Shared by the Get functions: each passes a small function that picks its field, and a date that
// cannot be split into parts gives AFX_OLE_DATETIME_ERROR instead.
int partOf(const COleDateTime& value, int (*pick)(const Parts&), bool withDayOfYear = false)
{
    Parts parts;
    return partsOf(value, parts, withDayOfYear) ? pick(parts) : AFX_OLE_DATETIME_ERROR;
}

// digits is a minimum width, so longer numbers are not cut, and a minus sign counts toward it.
// With dropZeros the width is ignored: day 5 is "05" normally and "5" with the flag.
void appendNumber(std::string& out, long value, int digits, bool dropZeros)
{
    char buffer[24];
    if (dropZeros)
        std::snprintf(buffer, sizeof buffer, "%ld", value);
    else
        std::snprintf(buffer, sizeof buffer, "%0*ld", digits, value);
    out += buffer;
}

// Declared ahead because appendCode and appendPattern call each other: the codes c, x and X expand
// to fixed patterns of simpler codes, which do not lead back to those three, so the recursion
// ends.
void appendPattern(std::string& out, std::string_view pattern, const Parts& parts);

// One code of a date pattern; false for a code it does not know.
bool appendCode(std::string& out, char code, bool dropZeros, const Parts& parts)
{
    const SYSTEMTIME& t = parts.time;
    switch (code) {
    case 'a': out.append(kDayNames[t.wDayOfWeek], 3); return true;
    case 'A': out += kDayNames[t.wDayOfWeek]; return true;
    // wMonth counts from 1 and the table from 0; wDayOfWeek already counts from 0 at Sunday and
    // needs no shift.
    case 'b': out.append(kMonthNames[t.wMonth - 1], 3); return true;
    case 'B': out += kMonthNames[t.wMonth - 1]; return true;
    case 'c': appendPattern(out, "%Y-%m-%d %H:%M:%S", parts); return true;
    case 'x': appendPattern(out, "%Y-%m-%d", parts); return true;
    case 'X': appendPattern(out, "%H:%M:%S", parts); return true;
    case 'd': appendNumber(out, t.wDay, 2, dropZeros); return true;
    case 'H': appendNumber(out, t.wHour, 2, dropZeros); return true;
    // Maps the 24-hour clock to 1 to 12: hour 0 gives 11 % 12 + 1 = 12, hour 12 gives 23 % 12 + 1
    // = 12, and hour 13 gives 24 % 12 + 1 = 1.
    case 'I': appendNumber(out, (t.wHour + 11) % 12 + 1, 2, dropZeros); return true;
    case 'j': appendNumber(out, parts.dayOfYear, 3, dropZeros); return true;
    case 'm': appendNumber(out, t.wMonth, 2, dropZeros); return true;
    case 'M': appendNumber(out, t.wMinute, 2, dropZeros); return true;
    case 'p': out += t.wHour < 12 ? "AM" : "PM"; return true;
    case 'S': appendNumber(out, t.wSecond, 2, dropZeros); return true;
    case 'w': appendNumber(out, t.wDayOfWeek, 1, dropZeros); return true;
    case 'y': appendNumber(out, t.wYear % 100, 2, dropZeros); return true;
    case 'Y': appendNumber(out, t.wYear, 4, dropZeros); return true;
    case '%': out += '%'; return true;
    default: return false;
    }
}

// Walks a pattern's "%" codes, handing each (with its '#' flag) to `code`,
// which answers false for a code it does not know; such a code, and a lone
// '%' at the end, stand as written.
template <typename Code>
std::string expandPattern(std::string_view pattern, Code code)
{
    std::string out;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        if (pattern[at] != '%' || at + 1 == pattern.size()) {
            out += pattern[at];
            continue;
        }
        // start remembers the '%' so that an unknown code can be copied whole, flag included.
        std::size_t start = at;
        // '#' is a flag only when a code follows it. In a pattern ending in "%#" it is handed over
        // as the code itself, and comes out as written if the callback does not know it.
        bool dropZeros = pattern[at + 1] == '#' && at + 2 < pattern.size();
        at += dropZeros ? 2 : 1;
        if (!code(out, pattern[at], dropZeros))
            out.append(pattern.substr(start, at - start + 1));
    }
    return out;
}

void appendPattern(std::string& out, std::string_view pattern, const Parts& parts)
{
    out += expandPattern(pattern, [&](std::string& text, char c, bool dropZeros) {
        return appendCode(text, c, dropZeros, parts);
    });
}

} // namespace

// ---------------------------------------------------------------------------
// COleDateTime

COleDateTime::COleDateTime(const VARIANT& value)
{
    *this = value;
}

COleDateTime::COleDateTime(DATE value)
{
    *this = value;
}

COleDateTime::COleDateTime(time_t value)
{
    *this = value;
}

COleDateTime::COleDateTime(const SYSTEMTIME& value)
{
    *this = value;
}

COleDateTime::COleDateTime(const FILETIME& value)
{
    *this = value;
}

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second)
{
    SetDateTime(year, month, day, hour, minute, second);
}

// Unlike the other constructors this one does not go through an assignment; the packed DOS words
// are converted straight into m_dt.
COleDateTime::COleDateTime(WORD dosDate, WORD dosTime)
{
    m_status = DosDateTimeToVariantTime(dosDate, dosTime, &m_dt) ? valid : invalid;
}

COleDateTime& COleDateTime::operator=(const VARIANT& value)
{
    // A variant of type VT_DATE owns no memory, so the converted value needs no VariantClear.
    VARIANT date;
    VariantInit(&date);
    if (FAILED(VariantChangeType(&date, &value, 0, VT_DATE))) {
        m_status = invalid;
        return *this;
    }
    m_dt = date.date;
    m_status = valid;
    return *this;
}

// The range check here also serves the arithmetic: operator+ assigns its result as a DATE, so a
// sum that leaves the range comes out invalid.
COleDateTime& COleDateTime::operator=(DATE value)
{
    m_dt = value;
    m_status = inRange(value) ? valid : invalid;
    return *this;
}

COleDateTime& COleDateTime::operator=(time_t value)
{
    // The time_t is read as local time. tm counts years from 1900 and months from 0, hence the two
    // offsets below; the day of the week is left 0 because the conversion to a DATE does not use
    // it.
    tm local {};
    if (!localtime_r(&value, &local)) {
        m_status = invalid;
        return *this;
    }
    return *this = SYSTEMTIME { static_cast<WORD>(local.tm_year + 1900), static_cast<WORD>(local.tm_mon + 1), 0,
                                static_cast<WORD>(local.tm_mday), static_cast<WORD>(local.tm_hour),
                                static_cast<WORD>(local.tm_min), static_cast<WORD>(local.tm_sec), 0 };
}

COleDateTime& COleDateTime::operator=(const SYSTEMTIME& value)
{
    m_status = dateOf(value, m_dt) ? valid : invalid;
    return *this;
}

COleDateTime& COleDateTime::operator=(const FILETIME& value)
{
    // A FILETIME is in UTC, so it is moved to local time before it is split into fields, which
    // matches the time_t assignment.
    FILETIME local;
    SYSTEMTIME time;
    if (!FileTimeToLocalFileTime(&value, &local) || !FileTimeToSystemTime(&local, &time)) {
        m_status = invalid;
        return *this;
    }
    return *this = time;
}

COleDateTime COleDateTime::GetCurrentTime()
{
    return COleDateTime(::time(nullptr));
}

int COleDateTime::GetYear() const
{
    return partOf(*this, [](const Parts& p) { return int(p.time.wYear); });
}

int COleDateTime::GetMonth() const
{
    return partOf(*this, [](const Parts& p) { return int(p.time.wMonth); });
}

int COleDateTime::GetDay() const
{
    return partOf(*this, [](const Parts& p) { return int(p.time.wDay); });
}

int COleDateTime::GetHour() const
{
    return partOf(*this, [](const Parts& p) { return int(p.time.wHour); });
}

int COleDateTime::GetMinute() const
{
    return partOf(*this, [](const Parts& p) { return int(p.time.wMinute); });
}

int COleDateTime::GetSecond() const
{
    return partOf(*this, [](const Parts& p) { return int(p.time.wSecond); });
}

int COleDateTime::GetDayOfWeek() const
{
    // SYSTEMTIME counts Sunday as 0, while this function returns 1 for Sunday to 7 for Saturday.
    // The 'w' code of Format keeps the count from 0.
    return partOf(*this, [](const Parts& p) { return p.time.wDayOfWeek + 1; });
}

int COleDateTime::GetDayOfYear() const
{
    // The one getter that asks for the day of the year; without the true argument it would return
    // 0.
    return partOf(*this, [](const Parts& p) { return p.dayOfYear; }, true);
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second)
{
    // A plain cast would wrap a wrong part into a plausible one, 65537 becoming 1. Parts outside
    // the WORD range become 0xFFFF instead, which is no possible date or time part, so the
    // conversion rejects them.
    auto word = [](int part) { return part < 0 || part > 0xFFFF ? WORD(0xFFFF) : static_cast<WORD>(part); };
    SYSTEMTIME time { word(year), word(month), 0, word(day), word(hour), word(minute), word(second), 0 };
    // Converting into a local keeps the old m_dt when the parts are refused; only the status
    // changes then. The return value is 0 for success and 1 for failure.
    DATE date = 0;
    if (!dateOf(time, date)) {
        m_status = invalid;
        return 1;
    }
    m_dt = date;
    m_status = valid;
    return 0;
}

// Keeps the time of day already held, or uses midnight when the current value is null, invalid or
// cannot be split.
int COleDateTime::SetDate(int year, int month, int day)
{
    Parts parts;
    bool known = partsOf(*this, parts, false);
    return SetDateTime(year, month, day, known ? parts.time.wHour : 0, known ? parts.time.wMinute : 0,
                       known ? parts.time.wSecond : 0);
}

int COleDateTime::SetTime(int hour, int minute, int second)
{
    Parts parts;
    // Without a usable date the time is set on 30 December 1899, which is day 0, so the DATE is
    // the bare fraction: 6:00 gives 0.25.
    if (!partsOf(*this, parts, false))
        return SetDateTime(1899, 12, 30, hour, minute, second);
    return SetDateTime(parts.time.wYear, parts.time.wMonth, parts.time.wDay, hour, minute, second);
}

// Null text is parsed as empty text. A failure marks the object invalid but leaves m_dt as it was.
bool COleDateTime::ParseDateTime(LPCSTR text, DWORD flags, LCID locale)
{
    std::u16string wide = twWideFromAnsi(text ? text : "");
    DATE date = 0;
    if (FAILED(VarDateFromStr(wide.c_str(), locale, flags, &date))) {
        m_status = invalid;
        return false;
    }
    m_dt = date;
    m_status = valid;
    return true;
}

CString COleDateTime::Format(DWORD flags, LCID locale) const
{
    if (m_status == null)
        return CString();
    BSTR text = nullptr;
    // The status is tested before the conversion, so no BSTR has been allocated when an invalid
    // date returns early.
    if (m_status != valid || FAILED(VarBstrFromDate(m_dt, locale, flags, &text)))
        return CString("Invalid DateTime");
    std::string ansi = twAnsiFromWide(std::u16string_view(text, SysStringLen(text)));
    SysFreeString(text);
    return CString(ansi.c_str());
}

CString COleDateTime::Format(LPCSTR pattern) const
{
    if (m_status == null)
        return CString();
    Parts parts;
    // The day of the year is worked out for each pattern, since a 'j' code may turn up anywhere in
    // it.
    if (!partsOf(*this, parts, true))
        return CString("Invalid DateTime");
    std::string out;
    appendPattern(out, pattern ? pattern : "", parts);
    return CString(out.c_str());
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const
{
    COleDateTime sum;
    // A null operand gives an invalid result here, not a null one.
    if (m_status != valid || span.GetStatus() != COleDateTimeSpan::valid) {
        sum.m_status = invalid;
        return sum;
    }
    // The addition is done on the time line because a DATE before day 0 cannot be added to
    // directly. DATE -1.25 (6:00 on day -1) plus half a day is -0.75 + 0.5 = -0.25 on the line,
    // which returns as DATE -1.75, 18:00 on the same day.
    sum = fromLine(toLine(m_dt) + span.m_span);
    return sum;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const
{
    // Negation keeps the span's status, so the checks and the range test in operator+ cover
    // subtraction too.
    return *this + -span;
}

COleDateTime& COleDateTime::operator+=(const COleDateTimeSpan& span)
{
    return *this = *this + span;
}

COleDateTime& COleDateTime::operator-=(const COleDateTimeSpan& span)
{
    return *this = *this - span;
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const
{
    COleDateTimeSpan difference;
    if (m_status != valid || other.m_status != valid) {
        difference.SetStatus(COleDateTimeSpan::invalid);
        return difference;
    }
    // The difference keeps its full fraction; rounding to seconds waits until a part of the span
    // is read.
    difference.m_span = toLine(m_dt) - toLine(other.m_dt);
    return difference;
}

bool COleDateTime::operator==(const COleDateTime& other) const
{
    // Compared on the line, since two DATE values can name one instant: -0.25 and 0.25 are both
    // 6:00 on day 0.
    return m_status == other.m_status && toLine(m_dt) == toLine(other.m_dt);
}

bool COleDateTime::operator<(const COleDateTime& other) const
{
    return toLine(m_dt) < toLine(other.m_dt);
}

// ---------------------------------------------------------------------------
// COleDateTimeSpan

namespace {

// The span in whole seconds, to the nearest.
long long secondsOf(double days)
{
    // Rounding comes before the span is split into parts; otherwise a fraction stored slightly low
    // could show 59 seconds in place of a full minute.
    return std::llround(days * kSecondsPerDay);
}

} // namespace

COleDateTimeSpan::COleDateTimeSpan(long days, int hours, int minutes, int seconds)
{
    SetDateTimeSpan(days, hours, minutes, seconds);
}

long COleDateTimeSpan::GetDays() const
{
    // Division cuts toward zero and the remainders in the other getters keep the sign, so the
    // parts of a negative span agree: -1.5 days is -129600 seconds, giving -1 day and -12 hours.
    return static_cast<long>(secondsOf(m_span) / 86400);
}

long COleDateTimeSpan::GetHours() const
{
    return static_cast<long>(secondsOf(m_span) / 3600 % 24);
}

long COleDateTimeSpan::GetMinutes() const
{
    return static_cast<long>(secondsOf(m_span) / 60 % 60);
}

long COleDateTimeSpan::GetSeconds() const
{
    return static_cast<long>(secondsOf(m_span) % 60);
}

void COleDateTimeSpan::SetDateTimeSpan(long days, int hours, int minutes, int seconds)
{
    // The parts need not stay within their usual ranges: 1 day and 36 hours make 2.5 days, which
    // read back as 2 days and 12 hours. The floating-point factors keep large hour or minute
    // counts from overflowing int.
    m_span = days + (hours * 3600.0 + minutes * 60.0 + seconds) / kSecondsPerDay;
    m_status = valid;
}

CString COleDateTimeSpan::Format(LPCSTR pattern) const
{
    if (m_status == null)
        return CString();
    if (m_status != valid)
        return CString("Invalid DateTimeSpan");
    // The span has its own small set of codes but shares the walk with the date patterns, so the
    // '#' flag and unknown codes behave alike in both.
    std::string out = expandPattern(pattern ? pattern : "", [this](std::string& text, char code, bool dropZeros) {
        switch (code) {
        case 'D': appendNumber(text, GetDays(), 1, dropZeros); return true;
        case 'H': appendNumber(text, GetHours(), 2, dropZeros); return true;
        case 'M': appendNumber(text, GetMinutes(), 2, dropZeros); return true;
        case 'S': appendNumber(text, GetSeconds(), 2, dropZeros); return true;
        case '%': text += '%'; return true;
        default: return false;
        }
    });
    return CString(out.c_str());
}

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& other) const
{
    COleDateTimeSpan sum(m_span + other.m_span);
    // Two valid spans are needed; a null one makes the sum invalid, as in the date arithmetic.
    if (m_status != valid || other.m_status != valid)
        sum.m_status = invalid;
    return sum;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& other) const
{
    return *this + -other;
}

COleDateTimeSpan COleDateTimeSpan::operator-() const
{
    COleDateTimeSpan negated(-m_span);
    // The status is copied, so a null or invalid span stays so when negated.
    negated.m_status = m_status;
    return negated;
}
