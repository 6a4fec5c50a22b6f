// Dates and lengths of time as objects: KelDateTime (a point in time) and
// KelDateTimeSpan (a length of time) keep their value in the class library's
// OLE date types and add a stored format, the text an editor shows and reads
// back, and change notification, so that they can be fields of application
// objects and reached by name from views, mappers and expressions.
#pragma once

#include <object.hpp>
#include <string.hpp>

#include <platform/afx_datetime.hpp>

class KelDateTime : public KelObject {
public:
    // The class library's default value: day 0 (1899-12-30 00:00).
    KelDateTime();
    KelDateTime(const tagVARIANT& value);
    // An OLE Automation date.
    KelDateTime(double value);
    // Seconds since 1970-01-01 UTC, in local time.
    KelDateTime(long value);
    KelDateTime(const _SYSTEMTIME& value);
    KelDateTime(const _FILETIME& value);
    KelDateTime(int year, int month, int day, int hour, int minute, int second);
    KelDateTime(unsigned short dosDate, unsigned short dosTime);
    // The value and the custom pattern; the copy formats with the locale
    // until it is given a pattern of its own.
    KelDateTime(const KelDateTime& other);
    ~KelDateTime() override;
    // Everything, the format included; the probes fire once, after it all.
    KelDateTime& operator=(const KelDateTime& other);
    KelDateTime& operator=(const tagVARIANT& value);
    KelDateTime& operator=(double value);
    KelDateTime& operator=(long value);
    KelDateTime& operator=(const _SYSTEMTIME& value);
    KelDateTime& operator=(const _FILETIME& value);

    KEL_GET_SDO(KelDateTime)
    KEL_SET_EQUALTO(KelDateTime)

    // A text value is read as a date, which is how an automation date
    // reaches a new date object; any other value is taken as any object
    // takes it.
    void setKelData(const KelData& value) override;

    // Text made with the class library's locale form (the flags pick the
    // date or the time alone)...
    void setFormat(unsigned long flags, unsigned long locale);
    // ...or with a pattern (afx_datetime.hpp lists its codes).
    void setFormat(const CString& pattern);

    static KelDateTime getCurrentTime();

    // Each answers -1 for an invalid value.
    int getDay() const;
    int getDayOfWeek() const;
    int getDayOfYear() const;
    int getHour() const;
    int getMinute() const;
    int getMonth() const;
    int getSecond() const;
    int getYear() const;

    // A part out of range makes the value invalid.
    void setDate(int year, int month, int day);
    void setDateTime(int year, int month, int day, int hour, int minute, int second);
    void setTime(int hour, int minute, int second);
    void setYear(int year);
    void setMonth(int month);
    void setDay(int day);
    void setHour(int hour);
    void setMinute(int minute);
    void setSecond(int second);

    // Text the class library cannot read leaves the value invalid.
    void parseDateTime(KelString& text);
    KelString getDateTimeString() const;

    const COleDateTime& getValue() const { return fValue; }

    void changed();

private:
    COleDateTime fValue;
    unsigned long fFormatFlags { 0 };
    unsigned long fLocale { LOCALE_USER_DEFAULT };
    CString fCustomFormat;
    bool fUseCustomFormat { false };
};

class KelDateTimeSpan : public KelObject {
public:
    KelDateTimeSpan();
    KelDateTimeSpan(double days);
    KelDateTimeSpan(long days, int hours, int minutes, int seconds);
    KelDateTimeSpan(const KelDateTimeSpan& other);
    ~KelDateTimeSpan() override;
    KelDateTimeSpan& operator=(const KelDateTimeSpan& other);

    KEL_GET_SDO(KelDateTimeSpan)
    KEL_SET_EQUALTO(KelDateTimeSpan)

    void setFormat(const CString& pattern);

    // The whole days; the hours, minutes and seconds of the last day.
    long getDays() const;
    long getHours() const;
    long getMinutes() const;
    long getSeconds() const;
    double getTotalDays() const;
    double getTotalHours() const;
    double getTotalMinutes() const;
    double getTotalSeconds() const;

    // Synchronises the data; announces nothing of its own.
    void setDateTimeSpan(long days, int hours, int minutes, int seconds);
    KelString getDateTimeSpanString() const;

    void changed();

private:
    COleDateTimeSpan fValue;
    CString fFormat;
};
