// OLE dates: the day part counts from 1899-12-30 and the fraction, whatever
// the sign, is the time of day, so -1.25 is 1899-12-29 06:00. Breakdown,
// text, and the automation calls that convert dates to and from system
// times, DOS times and text.
#include "oledate.hpp"

#include "../kernel/calendar.hpp"

#include <platform/kernel.hpp>

#include <cmath>
#include <cstdio>

namespace tw::ole {

namespace {

// Turns an OLE date into calendar parts and back, and puts a fixed text form and the exported
// automation calls on top. splitDate and joinDate do the arithmetic and the range checks, while
// formatDate and parseDate add the text. The exported functions check their pointers, fill or read
// a DateParts and pass failures on as FALSE or an HRESULT. The small readers share a cursor, `at`,
// which moves only past what was accepted. No state is kept between calls.
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads exactly `count` digits at `at`.
bool readDigits(std::string_view text, std::size_t& at, std::size_t count, unsigned& value)
{
    // The length is checked first, so the loop can index without a further test. On failure `at`
    // stays put, but `value` may already hold the digits read so far.
    if (at + count > text.size())
        return false;
    value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (!isDigit(text[at + i]))
            return false;
        value = value * 10 + unsigned(text[at + i] - '0');
    }
    at += count;
    return true;
}

bool expect(std::string_view text, std::size_t& at, char c)
{
    if (at >= text.size() || text[at] != c)
        return false;
    ++at;
    return true;
}

// "HH:MM" or "HH:MM:SS" from `at` to the end.
bool readTime(std::string_view text, std::size_t& at, DateParts& parts)
{
    // Both fields need two digits, so "09:30" is read and "9:30" refused. Seconds left out keep
    // the value `parts` came with.
    if (!readDigits(text, at, 2, parts.hour) || !expect(text, at, ':') || !readDigits(text, at, 2, parts.minute))
        return false;
    if (at < text.size() && (!expect(text, at, ':') || !readDigits(text, at, 2, parts.second)))
        return false;
    // Anything left over, such as the "x" in "09:30x", makes the whole text invalid.
    return at == text.size();
}

// Strips spaces and tabs at both ends. A blank text gives an empty view, which parseDate then
// refuses as a type mismatch.
std::string_view trimmed(std::string_view text)
{
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

bool splitDate(double date, DateParts& parts)
{
    if (!validDate(date))
        return false;
    // Truncation goes towards zero, so -1.25 gives day -1 and a distance of 0.25, which is 21600
    // seconds or 06:00. Rounding down would give day -2.
    double dayPart = std::trunc(date);
    long long days = static_cast<long long>(dayPart);
    long long seconds = std::llround(std::fabs(date - dayPart) * 86400.0);
    // Rounding can reach a full day: 0.999999 is 86399.91 seconds and becomes 86400, which would
    // otherwise show as hour 24.
    if (seconds == 86400) {
        // A carry past the last expressible day keeps the last second instead.
        if (double(days) + 1 >= kMaxDate) {
            seconds = 86399;
        } else {
            seconds = 0;
            ++days;
        }
    }
    // The calendar functions count from 1970-01-01, so day 25569 of DATE becomes their day 0.
    tw::calendar::CivilDate civil = tw::calendar::civilFromDays(days + kDateEpochDays);
    parts.year = civil.year;
    parts.month = civil.month;
    parts.day = civil.day;
    parts.hour = static_cast<unsigned>(seconds / 3600);
    parts.minute = static_cast<unsigned>(seconds / 60 % 60);
    parts.second = static_cast<unsigned>(seconds % 60);
    parts.dayOfWeek = tw::calendar::dayOfWeek(days + kDateEpochDays);
    return true;
}

// Checks every part but dayOfWeek, which it ignores, and leaves `date` untouched on failure.
bool joinDate(const DateParts& parts, double& date)
{
    if (parts.year < 100 || parts.year > 9999 || parts.month < 1 || parts.month > 12 || parts.day < 1
        || parts.day > tw::calendar::daysInMonth(parts.year, parts.month) || parts.hour > 23 || parts.minute > 59
        || parts.second > 59)
        return false;
    long long days = tw::calendar::daysFromCivil(parts.year, parts.month, parts.day) - kDateEpochDays;
    double time = (parts.hour * 3600.0 + parts.minute * 60.0 + parts.second) / 86400.0;
    // Before day 0 the time is subtracted, since the fraction counts away from zero: day -1 at
    // 06:00 is -1 - 0.25 = -1.25.
    date = days >= 0 ? double(days) + time : double(days) - time;
    return true;
}

HRESULT formatDate(double date, ULONG flags, std::string& out)
{
    DateParts parts;
    if (!splitDate(date, parts))
        return DISP_E_OVERFLOW;
    // When both flags are set, the time wins here and in parseDate.
    bool timeOnly = flags & VAR_TIMEVALUEONLY;
    bool dateOnly = !timeOnly && (flags & VAR_DATEVALUEONLY);
    bool midnight = parts.hour == 0 && parts.minute == 0 && parts.second == 0;
    char buffer[40];
    int length = 0;
    if (!timeOnly)
        length = std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02u", parts.year, parts.month, parts.day);
    // Midnight is left out unless only the time is wanted: 2.0 gives "1900-01-01" and 2.5 gives
    // "1900-01-01 12:00:00".
    if (timeOnly || (!dateOnly && !midnight)) {
        std::snprintf(buffer + length, sizeof buffer - length, "%s%02u:%02u:%02u", timeOnly ? "" : " ", parts.hour,
                      parts.minute, parts.second);
    }
    out = buffer;
    return S_OK;
}

HRESULT parseDate(std::string_view text, ULONG flags, double& out)
{
    text = trimmed(text);
    std::size_t at = 0;
    DateParts parts;
    // A dash in fifth place marks a date; any other text must be a time alone, which keeps the
    // default day 1899-12-30, day 0.
    bool hasDate = text.size() >= 5 && text[4] == '-';
    if (hasDate) {
        unsigned year = 0;
        if (!readDigits(text, at, 4, year) || !expect(text, at, '-') || !readDigits(text, at, 2, parts.month)
            || !expect(text, at, '-') || !readDigits(text, at, 2, parts.day))
            return DISP_E_TYPEMISMATCH;
        parts.year = year;
        if (at < text.size() && (!expect(text, at, ' ') || !readTime(text, at, parts)))
            return DISP_E_TYPEMISMATCH;
    } else if (!readTime(text, at, parts)) {
        return DISP_E_TYPEMISMATCH;
    }
    // Tested ahead of joinDate, which would refuse the year too but could only be reported as a
    // type mismatch.
    if (parts.year < 100)
        return DISP_E_OVERFLOW;
    if (flags & VAR_TIMEVALUEONLY) {
        parts.year = 1899;
        parts.month = 12;
        parts.day = 30;
    } else if (flags & VAR_DATEVALUEONLY) {
        parts.hour = parts.minute = parts.second = 0;
    }
    return joinDate(parts, out) ? S_OK : DISP_E_TYPEMISMATCH;
}

} // namespace tw::ole

using namespace tw::ole;

// The weekday and milliseconds of `time` are not used.
INT SystemTimeToVariantTime(const SYSTEMTIME* time, DATE* date)
{
    if (!time || !date)
        return FALSE;
    DateParts parts;
    parts.year = time->wYear;
    parts.month = time->wMonth;
    parts.day = time->wDay;
    parts.hour = time->wHour;
    parts.minute = time->wMinute;
    parts.second = time->wSecond;
    return joinDate(parts, *date) ? TRUE : FALSE;
}

INT VariantTimeToSystemTime(DATE date, SYSTEMTIME* time)
{
    DateParts parts;
    if (!time || !splitDate(date, parts))
        return FALSE;
    *time = SYSTEMTIME { static_cast<WORD>(parts.year), static_cast<WORD>(parts.month),
                         static_cast<WORD>(parts.dayOfWeek), static_cast<WORD>(parts.day),
                         static_cast<WORD>(parts.hour), static_cast<WORD>(parts.minute),
                         static_cast<WORD>(parts.second), 0 };
    return TRUE;
}

// Unpacks the packed fields: 0x2821 gives 20, 1 and 1, so 2000-01-01. Seconds are stored halved,
// and stored values of 30 or 31 become 60 or 62, which joinDate refuses.
INT DosDateTimeToVariantTime(USHORT dosDate, USHORT dosTime, DATE* date)
{
    if (!date)
        return FALSE;
    DateParts parts;
    parts.year = 1980 + (dosDate >> 9);
    parts.month = dosDate >> 5 & 0x0F;
    parts.day = dosDate & 0x1F;
    parts.hour = dosTime >> 11;
    parts.minute = dosTime >> 5 & 0x3F;
    parts.second = (dosTime & 0x1F) * 2u;
    return joinDate(parts, *date) ? TRUE : FALSE;
}

HRESULT VarDateFromStr(LPCOLESTR text, LCID, ULONG flags, DATE* date)
{
    if (!text || !date)
        return E_INVALIDARG;
    std::string ansi = twAnsiFromWide(std::u16string_view(text));
    double value = 0;
    HRESULT hr = parseDate(ansi, flags, value);
    if (SUCCEEDED(hr))
        *date = value;
    return hr;
}

// On success the caller owns the new string and frees it with SysFreeString. A date out of range
// leaves `*text` as it was.
HRESULT VarBstrFromDate(DATE date, LCID, ULONG flags, BSTR* text)
{
    if (!text)
        return E_INVALIDARG;
    std::string formatted;
    HRESULT hr = formatDate(date, flags, formatted);
    if (FAILED(hr))
        return hr;
    std::u16string wide = twWideFromAnsi(formatted);
    *text = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    return *text ? S_OK : E_OUTOFMEMORY;
}
