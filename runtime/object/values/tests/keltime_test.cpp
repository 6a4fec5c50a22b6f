// Date-time objects: the text an editor shows follows the pattern or the
// locale form as the last setFormat chose, copies and assignments carry the
// format as they should, single-part setters keep the other parts, every
// change is announced, unreadable text leaves the value invalid, and the
// parts are reached by name; a new span shows the library's default text.
#include "tests/objecttesting.hpp"

#include <arglist.hpp>
#include <calladapter.hpp>
#include <keltime.hpp>
#include <metaobj.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using objecttesting::Listener;

namespace {

// Reads the text through getDateTimeString, so each comparison tests the value and the chosen
// format together.
std::string shown(const KelDateTime& value)
{
    return std::string(static_cast<const char*>(value.getDateTimeString()));
}

} // namespace

TEST(DateTime, TextFollowsTheFormatChosenLast)
{
    KelDateTime value(2026, 12, 31, 17, 45, 15);
    EXPECT_EQ(shown(value), "2026-12-31 17:45:15") << "the user's default locale form";
    value.setFormat(CString("%d.%m.%Y"));
    EXPECT_EQ(shown(value), "31.12.2026");
    // Asks for the time part only, which also shows that the flags are used and not just the
    // switch away from the pattern.
    value.setFormat(VAR_TIMEVALUEONLY, LOCALE_USER_DEFAULT);
    EXPECT_EQ(shown(value), "17:45:15") << "the locale again, though the pattern is still stored";

    value.setFormat(CString("%H:%M"));
    // The copy constructor leaves the pattern switch at its default, whereas the assignment below
    // takes it over.
    KelDateTime copy(value);
    EXPECT_EQ(shown(copy), "2026-12-31 17:45:15") << "a copy formats with the initial locale form";
    KelDateTime assigned;
    assigned = value;
    EXPECT_EQ(shown(assigned), "17:45") << "an assigned one formats like its source";
    // The target already shows a pattern, so this proves that assignment can also switch it back
    // to the locale form.
    value.setFormat(VAR_DATEVALUEONLY, LOCALE_USER_DEFAULT);
    assigned = value;
    EXPECT_EQ(shown(assigned), "2026-12-31");
}

TEST(DateTime, SingleParts)
{
    // Holds a pointer to the setter, so one loop can run all six through the same steps.
    struct Case {
        const char* name;
        void (KelDateTime::*set)(int);
        int part;
        const char* expected;
    };
    // The start value is the last day of February in a common year, which makes day 29 invalid by
    // one while the same day number would pass in other months.
    const Case cases[] = {
        { "year keeps month, day and time", &KelDateTime::setYear, 2024, "2024-02-28 06:30:15" },
        { "month", &KelDateTime::setMonth, 3, "2023-03-28 06:30:15" },
        { "day", &KelDateTime::setDay, 1, "2023-02-01 06:30:15" },
        { "hour keeps minute, second and date", &KelDateTime::setHour, 23, "2023-02-28 23:30:15" },
        { "minute keeps hour and second", &KelDateTime::setMinute, 59, "2023-02-28 06:59:15" },
        { "second", &KelDateTime::setSecond, 0, "2023-02-28 06:30:00" },
        { "day out of range", &KelDateTime::setDay, 29, "Invalid DateTime" },
        { "hour out of range", &KelDateTime::setHour, 24, "Invalid DateTime" },
    };
    for (const Case& c : cases) {
        // A fresh object for each case, because an invalid result would spoil the cases after it.
        KelDateTime value(2023, 2, 28, 6, 30, 15);
        (value.*c.set)(c.part);
        EXPECT_EQ(shown(value), c.expected) << c.name;
    }
    KelDateTime value(2023, 2, 28, 6, 30, 15);
    // Sunday is 1, so Tuesday is 3.
    EXPECT_EQ(value.getDayOfWeek(), 3);
    EXPECT_EQ(value.getDayOfYear(), 59);
    // A leap day, valid only because year, month and day are set together. The time is then set
    // separately and must not disturb the date.
    value.setDate(2024, 2, 29);
    value.setTime(1, 2, 3);
    EXPECT_EQ(shown(value), "2024-02-29 01:02:03");
}

TEST(DateTime, ChangesAreAnnouncedAndBadTextLeavesTheValueInvalid)
{
    KelDateTime value;
    std::vector<std::string> log;
    Listener listener("changed", log);
    listener.listenTo(value);

    KelString text("2026-12-31 17:45");
    value.parseDateTime(text);
    value.setMinute(50);
    value.setFormat(CString("%Y"));
    // 36526 days after 30 December 1899 is 1 January 2000, which the year check below confirms.
    value = 36526.0;
    // Two from parseDateTime and one each from setMinute, setFormat and the assigned number make
    // five.
    EXPECT_EQ(log.size(), 5u) << "parsing synchronises the data, then announces the change";
    EXPECT_EQ(value.getYear(), 2000);

    KelDateTime source(2026, 1, 1, 0, 0, 0);
    // Gives the source a format of its own, so the assignment has several fields to copy and still
    // must announce only once.
    source.setFormat(CString("%j"));
    log.clear();
    value = source;
    EXPECT_EQ(log.size(), 1u) << "an assignment announces itself once";
    value = value;
    EXPECT_EQ(log.size(), 1u) << "assigning to itself announces nothing";

    // Well formed, but no real day: the parser has to check the calendar as well as the layout.
    KelString bad("2026-02-30");
    value.parseDateTime(bad);
    EXPECT_EQ(value.getYear(), -1);
    EXPECT_EQ(value.getDay(), -1);
    // The assignment brought the source's pattern along, so the locale form is chosen again before
    // the text of the invalid value is checked.
    value.setFormat(0, LOCALE_USER_DEFAULT);
    EXPECT_EQ(shown(value), "Invalid DateTime");
    listener.forget();
}

TEST(DateTime, PartsAreReachedByName)
{
    KelDateTime value(2026, 12, 31, 17, 45, 15);
    KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom("KelDateTime"), true);
    ASSERT_NE(meta, nullptr);
    KelParameterList set;
    // One argument for setYear's one parameter. Month, day and time must survive the call by name
    // just as they do a direct one.
    set.push(nullptr, KelData(1999));
    ASSERT_TRUE(kelInvokeFunctionByIndex(&value, meta, meta->getFunctionIndex(KelAtom("setYear")), set));
    KelParameterList get;
    // Called with an empty list, which then carries the returned text.
    ASSERT_TRUE(kelInvokeFunctionByIndex(&value, meta, meta->getFunctionIndex(KelAtom("getDateTimeString")), get));
    KelData result;
    get.getReturnValue(result);
    EXPECT_EQ(std::string(static_cast<const char*>(KelString(result))), "1999-12-31 17:45:15");
}

TEST(DateTimeSpan, PartsAndTheDefaultText)
{
    KelDateTimeSpan empty;
    // Compares with the text loaded from the message table, so the test needs that table to be
    // available.
    EXPECT_EQ(std::string(static_cast<const char*>(empty.getDateTimeSpanString())), "00 hours 00 minutes 00 seconds");

    KelDateTimeSpan span(1, 2, 3, 4);
    EXPECT_EQ(span.getDays(), 1);
    EXPECT_EQ(span.getHours(), 2);
    EXPECT_EQ(span.getMinutes(), 3);
    EXPECT_EQ(span.getSeconds(), 4);
    // One day is 1440 minutes and two hours are 120, so with 3 minutes and 4 seconds the total is
    // about 1563.07.
    EXPECT_DOUBLE_EQ(span.getTotalMinutes(), 1 * 1440 + 2 * 60 + 3 + 4 / 60.0);

    std::vector<std::string> log;
    Listener listener("changed", log);
    listener.listenTo(span);
    // 25 hours is given on purpose: the text below must show the carry into one day and one hour.
    span.setDateTimeSpan(0, 25, 0, 0);
    EXPECT_EQ(log.size(), 1u) << "setting the value only synchronises the data";
    span.setFormat(CString("%D/%H"));
    // The log was not cleared: one entry from the new value and one from the new format.
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(std::string(static_cast<const char*>(span.getDateTimeSpanString())), "1/01");

    // Both ways of copying must carry the pattern, or the default text would appear instead of
    // "1/01".
    KelDateTimeSpan copy(span);
    KelDateTimeSpan assigned;
    assigned = span;
    EXPECT_EQ(std::string(static_cast<const char*>(copy.getDateTimeSpanString())), "1/01");
    EXPECT_EQ(std::string(static_cast<const char*>(assigned.getDateTimeSpanString())), "1/01");
    listener.forget();
}

// An automation date reaches a new date object as text; the date must be read
// from it, not dropped.
TEST(DateTime, AnAutomationDateBecomesADateObjectWithItsValue)
{
    // The time has no zero parts, so a conversion that kept only the date would fail the checks
    // below.
    DATE when = COleDateTime(2026, 12, 31, 13, 45, 10).m_dt;
    VARIANT byValue;
    VariantInit(&byValue);
    byValue.vt = VT_DATE;
    byValue.date = when;
    VARIANT byReference;
    VariantInit(&byReference);
    byReference.vt = VT_BYREF | VT_DATE;
    byReference.pdate = &when;
    // A date held in the variant and one it only points at must come out alike.
    for (const VARIANT* v : { &byValue, &byReference }) {
        SCOPED_TRACE(v->vt);
        KelData value(*v);
        auto* date = dynamic_cast<KelDateTime*>(static_cast<KelProbeObject*>(value));
        ASSERT_NE(date, nullptr);
        // Holds the object before value is emptied, so that the reads that follow don't depend on
        // the variant data.
        KelRef<KelDateTime> held(date);
        value = KelData();
        EXPECT_EQ(date->getYear(), 2026);
        EXPECT_EQ(date->getMonth(), 12);
        EXPECT_EQ(date->getDay(), 31);
        EXPECT_EQ(date->getHour(), 13);
        EXPECT_EQ(date->getMinute(), 45);
        EXPECT_EQ(date->getSecond(), 10);
    }

    // Values that are no text are taken as any object takes them.
    KelDateTime target(2000, 1, 1, 0, 0, 0);
    // 9 could be read as a day count, but setKelData parses nothing except text, so the year
    // remains 2000.
    target.setKelData(KelData(9L));
    EXPECT_EQ(target.getYear(), 2000);
}
