// Dates and lengths of time as objects: their values, formats, text and
// change notification, and their published functions.
#include <keltime.hpp>

#include <objectregister.hpp>

namespace {

// Read from the message table on first need, and again while it is empty.
KelString& defaultSpanFormat()
{
    // A local static is built at the first call, so a span constructed while another file's
    // globals are being set up still finds it. It is returned by reference: changing it through
    // that reference would change the default for every span made afterwards.
    static KelString format;
    if (format.length() == 0)
        format.loadKpjString(1028);
    return format;
}

} // namespace

// ---------------------------------------------------------------------------
// KelDateTime

KelDateTime::KelDateTime() = default;

// This constructor, like the other converting ones, sets only the value. The format flags, locale
// and pattern choice start at their class defaults.
KelDateTime::KelDateTime(const tagVARIANT& value) : fValue(value)
{
}

// A double is an OLE date: whole days since 30 December 1899 with the time of day as the fraction,
// so 36526.0 is midnight on 1 January 2000.
KelDateTime::KelDateTime(double value) : fValue(value)
{
}

// A long is seconds since 1970, not days. The cast picks the time_t overload, so 1L and 1.0 give
// dates some seventy years apart.
KelDateTime::KelDateTime(long value) : fValue(static_cast<time_t>(value))
{
}

KelDateTime::KelDateTime(const _SYSTEMTIME& value) : fValue(value)
{
}

KelDateTime::KelDateTime(const _FILETIME& value) : fValue(value)
{
}

// Parts that form no real date or time, such as 30 February, are not rejected here; they leave
// fValue with an invalid status.
KelDateTime::KelDateTime(int year, int month, int day, int hour, int minute, int second)
    : fValue(year, month, day, hour, minute, second)
{
}

// The packed DOS form stores seconds in steps of two, so odd seconds cannot arrive this way.
KelDateTime::KelDateTime(unsigned short dosDate, unsigned short dosTime) : fValue(dosDate, dosTime)
{
}

// Only the value and the pattern text are taken over. The flags, the locale and the switch that
// selects the pattern keep their class defaults, so a copy shows the default locale form until
// setFormat is called on it; operator= carries all of them.
KelDateTime::KelDateTime(const KelDateTime& other)
    : KelObject(other), fValue(other.fValue), fCustomFormat(other.fCustomFormat)
{
}

KelDateTime::~KelDateTime()
{
    // The destructor body runs before the fields and the KelObject base are torn down, so the
    // links are cut while the object is still whole.
    disconnect(true, true);
}

KelDateTime& KelDateTime::operator=(const KelDateTime& other)
{
    // Declared before the self test so that it spans the whole copy: listeners hear one
    // announcement, once every field is in place, rather than one for a half-copied object. It
    // ends with the function, after the last field is set. Assigning an object to itself announces
    // nothing.
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        fValue = other.fValue;
        KelObject::operator=(other);
        fFormatFlags = other.fFormatFlags;
        fLocale = other.fLocale;
        fCustomFormat = other.fCustomFormat;
        fUseCustomFormat = other.fUseCustomFormat;
    }
    return *this;
}

// The assignments from a plain value replace fValue and keep the format. They don't compare with
// the old value, so assigning an equal one is announced as well.
KelDateTime& KelDateTime::operator=(const tagVARIANT& value)
{
    fValue = value;
    changed();
    return *this;
}

KelDateTime& KelDateTime::operator=(double value)
{
    fValue = value;
    changed();
    return *this;
}

KelDateTime& KelDateTime::operator=(long value)
{
    // As in the constructor, the cast makes the number seconds since 1970 instead of an OLE day
    // count.
    fValue = static_cast<time_t>(value);
    changed();
    return *this;
}

KelDateTime& KelDateTime::operator=(const _SYSTEMTIME& value)
{
    fValue = value;
    changed();
    return *this;
}

KelDateTime& KelDateTime::operator=(const _FILETIME& value)
{
    fValue = value;
    changed();
    return *this;
}

// Selects the locale form. The stored pattern is kept but no longer used. The same flags and
// locale also steer parseDateTime, so this call changes how text is read as well as how it is
// shown.
void KelDateTime::setFormat(unsigned long flags, unsigned long locale)
{
    fFormatFlags = flags;
    fLocale = locale;
    fUseCustomFormat = false;
    changed();
}

// Selects the pattern for output only; parsing goes on using the flags and locale set before.
void KelDateTime::setFormat(const CString& pattern)
{
    fCustomFormat = pattern;
    fUseCustomFormat = true;
    // The value is the same, but its text is not, so anything displaying it has to be told.
    changed();
}

KelDateTime KelDateTime::getCurrentTime()
{
    // Passes the clock's date number through the double constructor, so the result has the default
    // format.
    return KelDateTime(COleDateTime::GetCurrentTime().m_dt);
}

// On an invalid value the getters for date and time parts return -1 instead of failing, so check
// for that before calculating with them.
int KelDateTime::getDay() const
{
    return fValue.GetDay();
}

// Counts from 1 for Sunday: 28 February 2023, a Tuesday, gives 3.
int KelDateTime::getDayOfWeek() const
{
    return fValue.GetDayOfWeek();
}

// Counts from 1 for 1 January: 28 February gives 31 + 28 = 59.
int KelDateTime::getDayOfYear() const
{
    return fValue.GetDayOfYear();
}

int KelDateTime::getHour() const
{
    return fValue.GetHour();
}

int KelDateTime::getMinute() const
{
    return fValue.GetMinute();
}

int KelDateTime::getMonth() const
{
    return fValue.GetMonth();
}

int KelDateTime::getSecond() const
{
    return fValue.GetSecond();
}

int KelDateTime::getYear() const
{
    return fValue.GetYear();
}

// Only the date half is handed on. The single-part setters count on the time of day staying as it
// was.
void KelDateTime::setDate(int year, int month, int day)
{
    fValue.SetDate(year, month, day);
    changed();
}

void KelDateTime::setDateTime(int year, int month, int day, int hour, int minute, int second)
{
    fValue.SetDateTime(year, month, day, hour, minute, second);
    changed();
}

// The counterpart of setDate: setHour, setMinute and setSecond count on the date staying as it
// was.
void KelDateTime::setTime(int hour, int minute, int second)
{
    fValue.SetTime(hour, minute, second);
    changed();
}

// The single-part setters read the other parts back and set them all together, so the combination
// must be a real date. 29 February 2024 with setYear(2023) becomes invalid, and since the getters
// then return -1, another single-part setter cannot repair it; setDateTime can.
void KelDateTime::setYear(int year)
{
    setDate(year, getMonth(), getDay());
}

// Order matters when several parts change: on 31 January, setMonth(2) asks for 31 February and
// invalidates the value before a following setDay(28) can help. Use setDate for such moves.
void KelDateTime::setMonth(int month)
{
    setDate(getYear(), month, getDay());
}

void KelDateTime::setDay(int day)
{
    setDate(getYear(), getMonth(), day);
}

void KelDateTime::setHour(int hour)
{
    setTime(hour, getMinute(), getSecond());
}

void KelDateTime::setMinute(int minute)
{
    setTime(getHour(), minute, getSecond());
}

void KelDateTime::setSecond(int second)
{
    setTime(getHour(), getMinute(), second);
}

// Text is parsed as a date; data of other types goes to the base class, where a plain number, for
// example, leaves the date as it is.
void KelDateTime::setKelData(const KelData& value)
{
    if (value.getType() != kelStringType) {
        KelObject::setKelData(value);
        return;
    }
    KelString text(value);
    parseDateTime(text);
}

// The result of the parse is not passed to the caller. Unreadable text such as "2026-02-30"
// replaces the old value with an invalid one, and the change is announced all the same.
void KelDateTime::parseDateTime(KelString& text)
{
    fValue.ParseDateTime(text, fFormatFlags, fLocale);
    // Synchronising reaches the listeners too, so one parse is heard twice: here and again from
    // changed().
    syncData();
    changed();
}

KelString KelDateTime::getDateTimeString() const
{
    // The switch decides, not whether a pattern is stored: after a return to the locale form
    // fCustomFormat may still hold text.
    CString text = fUseCustomFormat ? fValue.Format(fCustomFormat) : fValue.Format(fFormatFlags, fLocale);
    return KelString(text);
}

// Shared last step of the setters. It must come after the fields are written, because listeners
// may read the object as soon as the probes fire.
void KelDateTime::changed()
{
    fireProbes();
    markChange();
}

// ---------------------------------------------------------------------------
// KelDateTimeSpan

KelDateTimeSpan::KelDateTimeSpan() : fFormat(defaultSpanFormat())
{
}

// The number is in days, so 1.5 means one day and twelve hours.
KelDateTimeSpan::KelDateTimeSpan(double days) : fValue(days), fFormat(defaultSpanFormat())
{
}

KelDateTimeSpan::KelDateTimeSpan(long days, int hours, int minutes, int seconds)
    : fValue(days, hours, minutes, seconds), fFormat(defaultSpanFormat())
{
}

// Unlike a copied KelDateTime, a copied span shows its text in the source's format, since the
// pattern is its only format setting.
KelDateTimeSpan::KelDateTimeSpan(const KelDateTimeSpan& other)
    : KelObject(other), fValue(other.fValue), fFormat(other.fFormat)
{
}

KelDateTimeSpan::~KelDateTimeSpan()
{
    disconnect(true, true);
}

// Works as the date assignment does: one announcement after all fields are copied, none for a span
// assigned to itself.
KelDateTimeSpan& KelDateTimeSpan::operator=(const KelDateTimeSpan& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        KelObject::operator=(other);
        fValue = other.fValue;
        fFormat = other.fFormat;
    }
    return *this;
}

void KelDateTimeSpan::setFormat(const CString& pattern)
{
    fFormat = pattern;
    changed();
}

// getDays, getHours, getMinutes and getSeconds split the span into parts that add up; the getTotal
// functions express the whole span in one unit. For 25 hours getDays gives 1 and getHours 1, while
// getTotalHours gives 25.
long KelDateTimeSpan::getDays() const
{
    return fValue.GetDays();
}

long KelDateTimeSpan::getHours() const
{
    return fValue.GetHours();
}

long KelDateTimeSpan::getMinutes() const
{
    return fValue.GetMinutes();
}

long KelDateTimeSpan::getSeconds() const
{
    return fValue.GetSeconds();
}

double KelDateTimeSpan::getTotalDays() const
{
    return fValue.GetTotalDays();
}

double KelDateTimeSpan::getTotalHours() const
{
    return fValue.GetTotalHours();
}

double KelDateTimeSpan::getTotalMinutes() const
{
    return fValue.GetTotalMinutes();
}

double KelDateTimeSpan::getTotalSeconds() const
{
    return fValue.GetTotalSeconds();
}

// Parts may exceed their usual range and are carried over: 0 days and 25 hours become 1 day and 1
// hour.
void KelDateTimeSpan::setDateTimeSpan(long days, int hours, int minutes, int seconds)
{
    fValue.SetDateTimeSpan(days, hours, minutes, seconds);
    // This alone notifies the listeners once; adding changed() would make them hear each new value
    // twice.
    syncData();
}

KelString KelDateTimeSpan::getDateTimeSpanString() const
{
    return KelString(fValue.Format(fFormat));
}

// Fires the probes only; unlike the date's version it doesn't mark the object as changed.
void KelDateTimeSpan::changed()
{
    fireProbes();
}

// ==== class glue: no published fields; the parts, setters and text as
// functions

KEL_BND()

KEL_FNOFT_H(KelDateTime)
KEL_FNOFT_V(KelDateTime, int, () const, 0)
KEL_FNOFT_V(KelDateTime, int, () const, 1)
KEL_FNOFT_V(KelDateTime, int, () const, 2)
KEL_FNOFT_V(KelDateTime, int, () const, 3)
KEL_FNOFT_V(KelDateTime, int, () const, 4)
KEL_FNOFT_V(KelDateTime, int, () const, 5)
KEL_FNOFT_V(KelDateTime, int, () const, 6)
KEL_FNOFT_V(KelDateTime, int, () const, 7)
KEL_FNOFT_V(KelDateTime, void, (int, int, int), 8)
KEL_FNOFT_V(KelDateTime, void, (int, int, int, int, int, int), 9)
KEL_FNOFT_V(KelDateTime, void, (int, int, int), 10)
KEL_FNOFT_V(KelDateTime, void, (int), 11)
KEL_FNOFT_V(KelDateTime, void, (int), 12)
KEL_FNOFT_V(KelDateTime, void, (int), 13)
KEL_FNOFT_V(KelDateTime, void, (int), 14)
KEL_FNOFT_V(KelDateTime, void, (int), 15)
KEL_FNOFT_V(KelDateTime, void, (int), 16)
KEL_FNOFT_V(KelDateTime, void, (KelString&), 17)
KEL_FNOFT_V(KelDateTime, KelString, () const, 18)
KEL_FNOFT_T(KelDateTime)
KEL_FNOFT_E(KelDateTime, getDay, kelAdapter)
KEL_FNOFT_E(KelDateTime, getDayOfWeek, kelAdapter)
KEL_FNOFT_E(KelDateTime, getDayOfYear, kelAdapter)
KEL_FNOFT_E(KelDateTime, getHour, kelAdapter)
KEL_FNOFT_E(KelDateTime, getMinute, kelAdapter)
KEL_FNOFT_E(KelDateTime, getMonth, kelAdapter)
KEL_FNOFT_E(KelDateTime, getSecond, kelAdapter)
KEL_FNOFT_E(KelDateTime, getYear, kelAdapter)
KEL_FNOFT_E(KelDateTime, setDate, kelAdapter)
KEL_FNOFT_E(KelDateTime, setDateTime, kelAdapter)
KEL_FNOFT_E(KelDateTime, setTime, kelAdapter)
KEL_FNOFT_E(KelDateTime, setYear, kelAdapter)
KEL_FNOFT_E(KelDateTime, setMonth, kelAdapter)
KEL_FNOFT_E(KelDateTime, setDay, kelAdapter)
KEL_FNOFT_E(KelDateTime, setHour, kelAdapter)
KEL_FNOFT_E(KelDateTime, setMinute, kelAdapter)
KEL_FNOFT_E(KelDateTime, setSecond, kelAdapter)
KEL_FNOFT_E(KelDateTime, parseDateTime, kelAdapter)
KEL_FNOFT_E(KelDateTime, getDateTimeString, kelAdapter)
KEL_FNOFT_ET(KelDateTime)
KEL_FNOPT_H(KelDateTime, KelObject, 19)
KEL_FNOPT_E(KelDateTime, 0)
KEL_FNOPT_E(KelDateTime, 1)
KEL_FNOPT_E(KelDateTime, 2)
KEL_FNOPT_E(KelDateTime, 3)
KEL_FNOPT_E(KelDateTime, 4)
KEL_FNOPT_E(KelDateTime, 5)
KEL_FNOPT_E(KelDateTime, 6)
KEL_FNOPT_E(KelDateTime, 7)
KEL_FNOPT_E(KelDateTime, 8)
KEL_FNOPT_E(KelDateTime, 9)
KEL_FNOPT_E(KelDateTime, 10)
KEL_FNOPT_E(KelDateTime, 11)
KEL_FNOPT_E(KelDateTime, 12)
KEL_FNOPT_E(KelDateTime, 13)
KEL_FNOPT_E(KelDateTime, 14)
KEL_FNOPT_E(KelDateTime, 15)
KEL_FNOPT_E(KelDateTime, 16)
KEL_FNOPT_E(KelDateTime, 17)
KEL_FNOPT_E(KelDateTime, 18)
KEL_FNOPT_T(KelDateTime)
KEL_FIOFT_H(KelDateTime)
KEL_FIOFT_T(KelDateTime)
KEL_FIOFT_ET(KelDateTime)
KEL_FIOPT_H(KelDateTime, KelObject, 0)
KEL_FIOPT_T(KelDateTime)

KEL_CTC(KelDateTime, 0, KEL_OBJECT)
KEL_CREATE(KelDateTime)
KEL_GET_MO(KelDateTime)

KEL_FNOFT_H(KelDateTimeSpan)
KEL_FNOFT_V(KelDateTimeSpan, long, () const, 0)
KEL_FNOFT_V(KelDateTimeSpan, long, () const, 1)
KEL_FNOFT_V(KelDateTimeSpan, long, () const, 2)
KEL_FNOFT_V(KelDateTimeSpan, long, () const, 3)
KEL_FNOFT_V(KelDateTimeSpan, double, () const, 4)
KEL_FNOFT_V(KelDateTimeSpan, double, () const, 5)
KEL_FNOFT_V(KelDateTimeSpan, double, () const, 6)
KEL_FNOFT_V(KelDateTimeSpan, double, () const, 7)
KEL_FNOFT_V(KelDateTimeSpan, void, (long, int, int, int), 8)
KEL_FNOFT_V(KelDateTimeSpan, KelString, () const, 9)
KEL_FNOFT_T(KelDateTimeSpan)
KEL_FNOFT_E(KelDateTimeSpan, getDays, kelAdapter)
KEL_FNOFT_E(KelDateTimeSpan, getHours, kelAdapter)
KEL_FNOFT_E(KelDateTimeSpan, getMinutes, kelAdapter)
KEL_FNOFT_E(KelDateTimeSpan, getSeconds, kelAdapter)
KEL_FNOFT_E(KelDateTimeSpan, getTotalDays, kelAdapter)
KEL_FNOFT_E(KelDateTimeSpan, getTotalHours, kelAdapter)
KEL_FNOFT_E(KelDateTimeSpan, getTotalMinutes, kelAdapter)
KEL_FNOFT_E(KelDateTimeSpan, getTotalSeconds, kelAdapter)
KEL_FNOFT_E(KelDateTimeSpan, setDateTimeSpan, kelAdapter)
KEL_FNOFT_E(KelDateTimeSpan, getDateTimeSpanString, kelAdapter)
KEL_FNOFT_ET(KelDateTimeSpan)
KEL_FNOPT_H(KelDateTimeSpan, KelObject, 10)
KEL_FNOPT_E(KelDateTimeSpan, 0)
KEL_FNOPT_E(KelDateTimeSpan, 1)
KEL_FNOPT_E(KelDateTimeSpan, 2)
KEL_FNOPT_E(KelDateTimeSpan, 3)
KEL_FNOPT_E(KelDateTimeSpan, 4)
KEL_FNOPT_E(KelDateTimeSpan, 5)
KEL_FNOPT_E(KelDateTimeSpan, 6)
KEL_FNOPT_E(KelDateTimeSpan, 7)
KEL_FNOPT_E(KelDateTimeSpan, 8)
KEL_FNOPT_E(KelDateTimeSpan, 9)
KEL_FNOPT_T(KelDateTimeSpan)
KEL_FIOFT_H(KelDateTimeSpan)
KEL_FIOFT_T(KelDateTimeSpan)
KEL_FIOFT_ET(KelDateTimeSpan)
KEL_FIOPT_H(KelDateTimeSpan, KelObject, 0)
KEL_FIOPT_T(KelDateTimeSpan)

KEL_CTC(KelDateTimeSpan, 0, KEL_OBJECT)
KEL_CREATE(KelDateTimeSpan)
KEL_GET_MO(KelDateTimeSpan)
