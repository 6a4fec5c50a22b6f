// Column descriptions: their widths, their property tables and names, the
// walk to a row's member, writing an edited cell, display texts, comparison,
// and sorting an array by a column.
#include "tests/fixtures/people.hpp"
#include "tests/objecttesting.hpp"

#include <colinfo.hpp>
#include <fielddesc.hpp>
#include <seq.hpp>
#include <table.hpp>
#include <typedarray.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using objecttesting::Listener;

namespace {

// The caller owns the returned column; the test that writes cells hands it to a unique_ptr.
KelColumnInfo* columnOn(const char* path)
{
    auto* column = new KelColumnInfo;
    column->fMemberPath = path;
    return column;
}

// The conversion to a character pointer may give null, and building a std::string from null is
// undefined, so a null pointer is read as "". A null and an empty string therefore look the same
// to the checks below.
std::string text(const KelString& s)
{
    const char* p = s;
    return p ? p : "";
}

std::vector<std::string> namesOf(KelArray<SamplePerson>& rows)
{
    std::vector<std::string> names;
    for (long i = 0; i < rows.length(); ++i)
        names.push_back(text(rows[i]->fName));
    return names;
}

} // namespace

TEST(KelColumnInfo, ANewColumnIsVisibleEditableResizeableUnsortedAndLeftJustified)
{
    KelColumnInfo column;
    // In both widths -1 stands for "none", the value that the width cases below fall back to.
    EXPECT_EQ(static_cast<int>(column.fDefaultWidth), -1);
    EXPECT_EQ(static_cast<int>(column.fMaxWidth), -1);
    EXPECT_TRUE(column.fVisible);
    EXPECT_TRUE(column.fEditable);
    EXPECT_TRUE(column.fResizeable);
    EXPECT_FALSE(column.fSizeToColumnText);
    // The cast reads the plain enumeration value out of the field, so that the macro compares and
    // prints that value and not the field object.
    EXPECT_EQ(static_cast<KelColSortStates>(column.fSortState), kelUnsortedColState);
    EXPECT_EQ(static_cast<KelColJustification>(column.fJustification), kelLeftColJustification);
    EXPECT_TRUE(column.fUseStandardColors);
    EXPECT_EQ(column.fColumnIndex, -1);
}

TEST(KelColumnInfo, TheTwoWidthsStayConsistent)
{
    // Each case starts from a sizing flag and a width, applies one change, and states both widths
    // afterwards. The rule under test is that a maximum exists only while the column sizes to its
    // text, and that the width then never exceeds it. The change is a plain function pointer, so
    // its lambdas can capture nothing and work on the column passed in.
    struct Case {
        const char* name;
        bool sizeToText;
        int width;
        void (*change)(KelColumnInfo&);
        int expectedWidth;
        int expectedMax;
    };
    const Case cases[] = {
        { "not sizing: a maximum goes back to none", false, 150, [](KelColumnInfo& c) { c.fMaxWidth = 200; }, 150, -1 },
        { "a smaller maximum lowers the width", true, 150, [](KelColumnInfo& c) { c.fMaxWidth = 100; }, 100, 100 },
        { "a maximum of none leaves the width", true, 150, [](KelColumnInfo& c) { c.fMaxWidth = -1; }, 150, -1 },
        { "a maximum below none is none", true, 150, [](KelColumnInfo& c) { c.fMaxWidth = -7; }, 150, -1 },
        { "a width below none is none", true, 150, [](KelColumnInfo& c) { c.fDefaultWidth = -7; }, -1, -1 },
        { "a wider width raises the maximum",
          true,
          150,
          [](KelColumnInfo& c) {
              // The first write lowers the width from 150 to 100, as in the case of the smaller
              // maximum. The second then asks for 300, above the maximum of 100, and the maximum
              // follows to 300 instead of holding the width back.
              c.fMaxWidth = 100;
              c.fDefaultWidth = 300;
          },
          300,
          300 },
        { "no longer sizing drops the maximum",
          true,
          150,
          [](KelColumnInfo& c) {
              // 200 lies above the width of 150, so it is accepted and changes nothing else.
              // Clearing the flag then takes the maximum back to -1 and leaves the width at 150.
              c.fMaxWidth = 200;
              c.fSizeToColumnText = false;
          },
          150,
          -1 },
    };
    for (const Case& c : cases) {
        KelColumnInfo column;
        // The flag has to be set before the change runs: without it a written maximum goes
        // straight back to -1, and the cases about maxima would test nothing.
        column.fSizeToColumnText = c.sizeToText;
        column.fDefaultWidth = c.width;
        c.change(column);
        EXPECT_EQ(static_cast<int>(column.fDefaultWidth), c.expectedWidth) << c.name;
        EXPECT_EQ(static_cast<int>(column.fMaxWidth), c.expectedMax) << c.name;
    }
}

TEST(KelColumnInfo, AMaximumPutBackFiresItsProbesOnce)
{
    KelColumnInfo column;
    std::vector<std::string> log;
    Listener maxWidth("max", log);
    maxWidth.listenTo(column.fMaxWidth);
    // A new column does not size to its text, so 200 is refused and -1 is put back during the
    // write. Refusing must not show as a second change: the log holds one "max", not one for 200
    // and another for -1.
    column.fMaxWidth = 200;
    EXPECT_EQ(static_cast<int>(column.fMaxWidth), -1);
    EXPECT_EQ(log, std::vector<std::string> { "max" });
    maxWidth.forget();
}

TEST(KelColumnInfo, APathOfTwoNamesIsStoredAsItsLastNameAndTheWholePath)
{
    KelColumnInfo column;
    column.fCaption = "Home town";
    column.fMemberPath = "fHome.fCity";
    column.fIconMemberPath = "fIcon";
    // These values differ from those of a new column, where the width is -1, editing is on and the
    // justification is left. A property lost on the way through the table would therefore show in
    // the restored column.
    column.fDefaultWidth = 80;
    column.fEditable = false;
    column.fJustification = kelRightColJustification;
    KelTable table;
    column.getProperties(table);

    EXPECT_EQ(KelAtom(table.get(kelNameFieldName)), KelAtom("fCity"));
    // The sequence holds the whole path, one name per element from the row inwards, while the
    // field name entry repeats the last one. The two ASSERT lines end the test before a null
    // sequence is dereferenced or a missing element is read.
    const KelTypedSeq* path = table.get(kelNamePath);
    ASSERT_NE(path, nullptr);
    ASSERT_EQ(path->getLength(), 2);
    EXPECT_EQ(KelAtom(path->get(0)), KelAtom("fHome"));
    EXPECT_EQ(KelAtom(path->get(1)), KelAtom("fCity"));
    EXPECT_FALSE(table.entryExists(kelNameIconPath)) << "an icon path without a dot";
    EXPECT_FALSE(table.entryExists(kelNameBGColor)) << "standard colours are not written";

    // Reading back joins the names with dots again, so "fHome" and "fCity" become "fHome.fCity".
    // The icon path had no path entry and still returns as "fIcon".
    KelColumnInfo restored;
    restored.setProperties(table);
    EXPECT_EQ(text(restored.fMemberPath), "fHome.fCity");
    EXPECT_EQ(text(restored.fIconMemberPath), "fIcon");
    EXPECT_EQ(text(restored.fCaption), "Home town");
    EXPECT_EQ(static_cast<int>(restored.fDefaultWidth), 80);
    EXPECT_FALSE(restored.fEditable);
    EXPECT_EQ(static_cast<KelColJustification>(restored.fJustification), kelRightColJustification);

    // A path of one name is fully described by the field name entry, so no sequence is written. A
    // reader of the table must accept its absence.
    KelColumnInfo single;
    single.fMemberPath = "fName";
    KelTable plain;
    single.getProperties(plain);
    EXPECT_EQ(KelAtom(plain.get(kelNameFieldName)), KelAtom("fName"));
    EXPECT_FALSE(plain.entryExists(kelNamePath));
}

TEST(KelColumnInfo, ColoursTravelOnlyWithoutTheStandardColours)
{
    KelColumnInfo column;
    // With the standard colours on, which is how a new column starts, getProperties writes no
    // colour keys and there would be nothing to read back.
    column.fUseStandardColors = false;
    column.fBGColor = KelColor(10, 20, 30);
    column.fSelFGColor = KelColor(1, 2, 3);
    KelTable table;
    column.getProperties(table);
    KelColumnInfo restored;
    restored.setProperties(table);
    // The expected colour passes through a KelColorObject too, so both sides are compared after
    // the same conversion.
    EXPECT_EQ(restored.fBGColor.getRGB(), KelColorObject(KelColor(10, 20, 30)).getRGB());
    EXPECT_EQ(restored.fSelFGColor.getRGB(), KelColorObject(KelColor(1, 2, 3)).getRGB());

    // Standard colours read back: the colour keys present are ignored.
    table.set(kelNameUseStandardColors, KelData(true));
    KelColumnInfo standard;
    standard.setProperties(table);
    // The table still holds the background 10, 20, 30, yet the column keeps the colour of a
    // default KelColorObject, because the flag is now true.
    EXPECT_EQ(standard.fBGColor.getRGB(), KelColorObject().getRGB());

    // An older table without the sizing keys.
    table.del(kelNameSizeToColumnText);
    table.del(kelNameMaxWidth);
    // The column starts with sizing on and a maximum of 90, so the checks prove that missing keys
    // reset both fields and do not merely leave them alone. The flag is set first, since a maximum
    // written without it would already be -1.
    KelColumnInfo older;
    older.fSizeToColumnText = true;
    older.fMaxWidth = 90;
    older.setProperties(table);
    EXPECT_FALSE(older.fSizeToColumnText);
    EXPECT_EQ(static_cast<int>(older.fMaxWidth), -1);
}

TEST(KelColumnInfo, TheNameLeadsWithTheFieldTypeWithoutTheFrameworkPrefix)
{
    KelMetaObject* row = KelMetaObject::getMetaObject(KelAtom("SamplePerson"), false);
    // The descriptors below are built on this class description, so the test stops here if the
    // class is not found.
    ASSERT_NE(row, nullptr);
    struct Case {
        const char* field;
        const char* expected;
    };
    // The given name is "age" in all three cases, so the differences come from the field's type
    // alone. A number keeps its value type in angle brackets, and fHome, which is a reference, is
    // named by the class it refers to.
    const Case cases[] = {
        { "fAge", "num<int> age" },
        { "fName", "string age" },
        { "fHome", "SampleAddress age" },
    };
    for (const Case& c : cases) {
        KelFieldDescriptor field(row, KelAtom(c.field));
        KelColumnInfo column;
        column.setName(field, KelString("age"));
        EXPECT_EQ(text(column.fName), c.expected) << c.field;
    }
}

TEST(KelColumnInfo, ACopyHasTheSamePathsAndIsNotNumbered)
{
    KelColumnInfo column;
    column.fMemberPath = "fName";
    column.fIconMemberPath = "fIcon";
    column.fColumnIndex = 4;
    // The hook ignores its arguments, so it can be called with null members. It returns 7 because
    // the built-in comparison gives 0 for two nulls, which tells the two apart.
    column.fCompareFunc = [](KelColumnInfo*, KelProbeObject*, KelProbeObject*) { return 7; };
    KelColumnInfo copy(column);
    EXPECT_EQ(text(copy.fIconMemberPath), "fIcon");
    EXPECT_EQ(copy.fColumnIndex, -1);
    EXPECT_EQ(copy.compare(nullptr, nullptr), 7) << "the hooks are copied";

    // Copying and assigning treat the index differently. The copy above drops the source's 4 and
    // starts at -1, whereas the assigned column takes the paths but keeps its own 2, not the 4.
    KelColumnInfo numbered;
    numbered.fColumnIndex = 2;
    numbered = column;
    EXPECT_EQ(text(numbered.fMemberPath), "fName");
    EXPECT_EQ(numbered.fColumnIndex, 2) << "an assigned column keeps its place";
}

TEST(KelColumnInfo, AMemberPathFollowsReferencesOnTheWayOnly)
{
    KelRef<SamplePerson> row(samplePerson("ann", 30));
    KelRef<SampleAddress> home(new SampleAddress);
    home->fCity = "Oslo";
    KelColumnInfo column;

    // fHome refers to nothing yet, so the walk cannot step into it and returns null instead of
    // dereferencing it.
    EXPECT_EQ(column.getObjectField(row, KelString("fHome.fCity")), nullptr) << "a reference to nothing";
    row->fHome = home;
    // The result is the address of the member inside the live object, not a copy, so writing
    // through it changes the row's data.
    EXPECT_EQ(column.getObjectField(row, KelString("fHome.fCity")), &home->fCity);
    // A reference in the middle of a path is followed, but one at the end is returned itself.
    // fWork below is a member object rather than a reference, and the walk passes through it in
    // the same way.
    EXPECT_EQ(column.getObjectField(row, KelString("fHome")), &row->fHome) << "a reference at the end";
    EXPECT_EQ(column.getObjectField(row, KelString("fWork.fZip")), &row->fWork.fZip);
    // An unknown name gives null at the first step as well as at the last, and so do a null row
    // and an empty path. Callers have to test the result before using it.
    EXPECT_EQ(column.getObjectField(row, KelString("fGhost.fCity")), nullptr);
    EXPECT_EQ(column.getObjectField(row, KelString("fHome.fGhost")), nullptr);
    EXPECT_EQ(column.getObjectField(nullptr, KelString("fName")), nullptr);
    EXPECT_EQ(column.getObjectField(row, KelString("")), nullptr);
}

TEST(KelColumnInfo, AnEditedCellIsWrittenByTheMembersKind)
{
    struct Case {
        const char* path;
        KelData value;
        bool (*check)(SamplePerson&);
    };
    // The text "true" is accepted in any mix of case, and "yes" counts as false. CY holds an
    // amount scaled by 10,000, so "12.5" is stored as 12.5 * 10000 = 125000. The enumeration is
    // written from a number, the other members from text.
    const Case cases[] = {
        { "fActive", KelData(KelString("TRUE")), [](SamplePerson& r) { return static_cast<bool>(r.fActive); } },
        { "fActive", KelData(KelString("true")), [](SamplePerson& r) { return static_cast<bool>(r.fActive); } },
        { "fActive", KelData(KelString("True")), [](SamplePerson& r) { return static_cast<bool>(r.fActive); } },
        { "fActive", KelData(KelString("yes")), [](SamplePerson& r) { return !static_cast<bool>(r.fActive); } },
        { "fAge", KelData(KelString("42")), [](SamplePerson& r) { return static_cast<int>(r.fAge) == 42; } },
        { "fName", KelData(KelString("bo")), [](SamplePerson& r) { return text(r.fName) == "bo"; } },
        { "fAlign", KelData(2), [](SamplePerson& r) { return static_cast<KelColJustification>(r.fAlign) == kelRightColJustification; } },
        { "fPrice", KelData(KelString("12.5")),
          [](SamplePerson& r) { return static_cast<CY>(r.fPrice.getValue()).int64 == 125000; } },
        { "fBorn", KelData(KelString("2001-02-03")), [](SamplePerson& r) { return r.fBorn.getYear() == 2001; } },
    };
    for (const Case& c : cases) {
        KelRef<SamplePerson> row(samplePerson("ann", 30));
        // With iCompare giving zero for equal texts, the flag starts true for "yes" and false for
        // the other values. Each fActive case thus begins at the opposite of its expected result,
        // and a write that did nothing would fail.
        row->fActive = !KelString(c.value).iCompare("yes");
        std::unique_ptr<KelColumnInfo> column(columnOn(c.path));
        KelData value = c.value;
        column->setObjectField(row, value);
        EXPECT_TRUE(c.check(*row)) << c.path << " " << text(KelString(c.value));
    }

    KelRef<SamplePerson> row(samplePerson("ann", 30));
    KelColumnInfo nowhere;
    // The row has no home, so the path ends at a null reference. The write is dropped without
    // touching the row.
    nowhere.fMemberPath = "fHome.fCity";
    KelData value(KelString("Rome"));
    nowhere.setObjectField(row, value);
    EXPECT_EQ(text(row->fName), "ann") << "an unresolved path changes nothing";
}

TEST(KelColumnInfo, RowsCompareByTheMembersKind)
{
    KelRef<SamplePerson> apple(samplePerson("apple", 3));
    KelRef<SamplePerson> banana(samplePerson("Banana", 20));
    KelColumnInfo column;
    // A comparison by character codes would put "Banana" first, since 'B' (66) is below 'a' (97);
    // the negative result needs case to be ignored. For texts the sign alone is checked, for the
    // other kinds the exact -1, 0 or 1.
    EXPECT_LT(column.compare(&apple->fName, &banana->fName), 0) << "case is ignored";
    EXPECT_GT(column.compare(&banana->fName, &apple->fName), 0);
    // The ages are 3 and 20. Compared as text, "3" would come after "20", so -1 shows that numbers
    // are compared by value.
    EXPECT_EQ(column.compare(&apple->fAge, &banana->fAge), -1);
    EXPECT_EQ(column.compare(&banana->fAge, &apple->fAge), 1);
    EXPECT_EQ(column.compare(&apple->fAge, &apple->fAge), 0);
    banana->fAlign = kelCenterColJustification;
    EXPECT_EQ(column.compare(&banana->fAlign, &apple->fAlign), 1);
    apple->fBorn.setDate(2000, 1, 1);
    banana->fBorn.setDate(1999, 1, 1);
    EXPECT_EQ(column.compare(&apple->fBorn, &banana->fBorn), 1) << "later is greater";
    apple->fPrice.setCurrency(5, 0);
    banana->fPrice.setCurrency(7, 0);
    EXPECT_EQ(column.compare(&apple->fPrice, &banana->fPrice), -1) << "larger is greater";
    // Null is what the path walk gives for a row that does not reach the member. Ranking it below
    // any value, and two nulls as equal, keeps the order consistent for sorting.
    EXPECT_EQ(column.compare(nullptr, &apple->fName), -1) << "a missing member comes first";
    EXPECT_EQ(column.compare(&apple->fName, nullptr), 1);
    EXPECT_EQ(column.compare(nullptr, nullptr), 0);
}

TEST(KelColumnInfo, TheDisplayTextOfACell)
{
    KelRef<SamplePerson> row(samplePerson("ann", 30));
    // The amount must be set before the table of cases is built, because the last case takes both
    // its value and its expected text from the field at that moment.
    row->fPrice.setCurrency(3, 0);
    KelColumnInfo column;
    struct Case {
        const char* name;
        KelData value;
        KelProbeObject* field;
        std::string expected;
        bool valueEmptied;
    };
    // A cell with nothing to show gets a text of the single character '\3', and its value is
    // replaced by an empty string. That covers a nil value, a missing field and a reference to
    // nothing, even though the value 5 in the second case is not nil. The amount's expected text
    // comes from the field itself, so no currency format is fixed here.
    const Case cases[] = {
        { "nil", KelData(), &row->fName, std::string(1, '\3'), true },
        { "no field", KelData(5), nullptr, std::string(1, '\3'), true },
        { "a reference to nothing", KelData(kelProbeObjectType), &row->fHome, std::string(1, '\3'), true },
        { "true", KelData(true), &row->fActive, "True", false },
        { "false", KelData(false), &row->fActive, "False", false },
        { "a number", KelData(42), &row->fAge, "42", false },
        { "an amount", KelData(row->fPrice), &row->fPrice, text(row->fPrice.getCurrencyString()), false },
    };
    for (const Case& c : cases) {
        // format may replace the value it is given, so each case works on its own copy.
        KelData value = c.value;
        KelString shown;
        EXPECT_TRUE(column.format(c.field, shown, value)) << c.name;
        EXPECT_EQ(text(shown), c.expected) << c.name;
        if (c.valueEmptied) {
            EXPECT_EQ(value.getType(), kelStringType) << c.name;
            EXPECT_EQ(text(KelString(value)), "") << c.name;
        }
    }
}

TEST(KelColumnSorter, SortsTheElementsByTheColumnsMemberEitherWay)
{
    KelArray<SamplePerson> rows;
    for (const char* name : { "delta", "Alpha", "charlie", "bravo", "echo" })
        rows.add(samplePerson(name, 1));
    rows.add(new SamplePerson);
    rows[5]->fName = "Foxtrot";
    std::vector<std::string> log;
    Listener listener("rows", log);
    // Listening starts after the rows are in place, so adding them leaves no entries and the log
    // counts the sort alone.
    listener.listenTo(rows);

    KelColumnInfo column;
    column.fMemberPath = "fName";
    {
        // The last argument chooses the direction, true for ascending. The inner block ends the
        // sorter's life before the rows are checked.
        KelColumnSorter sorter(rows, &column, true);
        sorter.sort();
    }
    const std::vector<std::string> ascending { "Alpha", "bravo", "charlie", "delta", "echo", "Foxtrot" };
    EXPECT_EQ(namesOf(rows), ascending);
    EXPECT_EQ(log.size(), 1U) << "the array's probes fire once";
    {
        KelColumnSorter sorter(rows, &column, false);
        sorter.sort();
    }
    // No two names are equal, so the descending order is exactly the ascending one reversed.
    EXPECT_EQ(namesOf(rows), std::vector<std::string>(ascending.rbegin(), ascending.rend()));
    listener.forget();
}

// The cells follow the elements through the exchanges; an object held at two
// places has one cell for both. More rows than a short run, so the
// partitioning exchanges them too.
TEST(KelColumnSorter, AnObjectHeldTwiceSortsAtBothPlaces)
{
    KelArray<SamplePerson> rows;
    const char* names[] = { "kilo", "delta", "Alpha", "juliett", "charlie", "india", "bravo",
                            "hotel", "echo", "golf", "lima", "foxtrot" };
    for (const char* name : names)
        rows.add(samplePerson(name, 1));
    // The array now holds 13 entries for 12 objects, with "kilo" both first and last.
    rows.add(rows[0]);
    KelColumnInfo column;
    column.fMemberPath = "fName";
    {
        KelColumnSorter sorter(rows, &column, true);
        sorter.sort();
    }
    EXPECT_EQ(namesOf(rows), (std::vector<std::string> { "Alpha", "bravo", "charlie", "delta", "echo", "foxtrot",
                                                          "golf", "hotel", "india", "juliett", "kilo", "kilo",
                                                          "lima" }));
    // The pointers are compared as well as the names: positions 10 and 11 must hold the same
    // object, so neither entry was lost or replaced during the exchanges.
    EXPECT_EQ(rows[10], rows[11]);
}

namespace {

// Answers the column's order reversed.
class ReversedColumn : public KelColumnInfo {
public:
    // Swapping the arguments reverses the whole order, including the place of a missing member,
    // which now comes last. The qualified call reaches the base comparison; an unqualified one
    // would call this override again without end.
    int compare(KelProbeObject* first, KelProbeObject* second) override { return KelColumnInfo::compare(second, first); }
};

// Numbers, the greater first.
int reversed(KelColumnInfo*, KelProbeObject* first, KelProbeObject* second)
{
    KelData a;
    KelData b;
    // Both members must exist, as neither pointer is tested. That holds for fAge, which lies in
    // the row itself.
    first->getKelData(a);
    second->getKelData(b);
    // For 30 and 3, b is less than a and the result is -1, which puts 30 first. Comparing twice
    // instead of subtracting leaves no room for overflow.
    return static_cast<long>(b) < static_cast<long>(a) ? -1 : (static_cast<long>(a) < static_cast<long>(b) ? 1 : 0);
}

// The ages identify the rows whichever member the sort used, so one expected list serves all kinds
// of member.
std::vector<long> agesOf(KelArray<SamplePerson>& rows)
{
    std::vector<long> ages;
    for (long i = 0; i < rows.length(); ++i)
        ages.push_back(static_cast<long>(rows[i]->fAge));
    return ages;
}

} // namespace

// More rows than the sorter's short runs, so that elements move far and
// often while their members are compared.
TEST(KelColumnSorter, ManyRowsSortByEachKindOfMemberAndByAReplacedComparison)
{
    // There are 22 rows, and 3 occurs three times. Rows of equal age agree in every member derived
    // from it, so the order among them does not affect the result.
    const std::vector<long> shuffled { 17, 3, 25, 8, 3, 11, 30, 1, 22, 14, 9, 27, 5, 19, 12, 3, 28, 6, 21, 2, 16, 24 };
    std::vector<long> ascending = shuffled;
    std::sort(ascending.begin(), ascending.end());
    const std::vector<long> descending(ascending.rbegin(), ascending.rend());
    KelColumnInfo plain;
    ReversedColumn overriding;
    KelColumnInfo replaced;
    replaced.fCompareFunc = reversed;
    struct Case {
        const char* what;
        KelColumnInfo* column;
        const char* path;
        const std::vector<long>* expected;
    };
    // The last two cases pass only if the sorter honours an overridden compare and a replaced
    // hook, even for a number member. The plain column serves four cases, so its path is set anew
    // for each.
    const Case cases[] = {
        { "a number", &plain, "fAge", &ascending },
        { "a text of the number, case-blind", &plain, "fName", &ascending },
        { "a date", &plain, "fBorn", &ascending },
        { "an amount", &plain, "fPrice", &ascending },
        { "an overriding comparison", &overriding, "fAge", &descending },
        { "a replaced comparison", &replaced, "fAge", &descending },
    };
    for (const Case& c : cases) {
        // A fresh array for each case brings back the shuffled order; sorting an already sorted
        // one would prove little.
        KelArray<SamplePerson> rows;
        for (long age : shuffled) {
            // Names sort as the ages do, in mixed case: "a03", "B08", ...
            std::string name = (age % 2 ? "A" : "a") + std::string(age < 10 ? "0" : "") + std::to_string(age);
            // Odd ages get a capital: 3 gives "A03" and 8 gives "a08". The leading zero keeps 3
            // before 17 as text. With case respected, the capitals would all come first, so the
            // ascending ages need a case-blind comparison.
            SamplePerson* person = samplePerson(name.c_str(), age);
            // The years run from 1951 for age 1 to 1980 for age 30, so dates order as the ages do.
            person->fBorn.setDate(1950 + static_cast<int>(age), 1, 1);
            person->fPrice.setCurrency(age, 0);
            rows.add(person);
        }
        c.column->fMemberPath = c.path;
        {
            KelColumnSorter sorter(rows, c.column, true);
            sorter.sort();
        }
        EXPECT_EQ(agesOf(rows), *c.expected) << c.what;
    }
}

// Numbers are compared by sign, whether every row has the member or some
// rows' paths reach none (those sort before every number), among rows
// enough for the partitioning.
TEST(KelColumnSorter, NumbersSortBySignAndRowsWithoutTheMemberFirst)
{
    // Negative numbers, zero and a large value are mixed, so a comparison that lost the sign would
    // put -250 after 1000000.
    const long zips[] = { 40, -3, 0, 17, -250, 9, 3, -1, 1000000, -40, 12, 5 };
    const std::vector<long> numbers { -250, -40, -3, -1, 0, 3, 5, 9, 12, 17, 40, 1000000 };
    // This marks a row without a home in the lists compared below; it must not occur among the
    // zips.
    constexpr long kNoHome = 7777;
    for (const bool someHomeless : { false, true }) {
        SCOPED_TRACE(someHomeless);
        KelArray<SamplePerson> rows;
        std::vector<KelRef<SampleAddress>> homes;
        std::vector<long> expected;
        for (std::size_t i = 0; i < std::size(zips); ++i) {
            KelRef<SampleAddress> home(new SampleAddress);
            home->fZip = zips[i];
            homes.push_back(home);
            rows.add(samplePerson(("p" + std::to_string(i)).c_str(), 1));
            // The row just added is found through the length, because inserted homeless rows make
            // its position differ from i.
            rows[rows.length() - 1]->fHome = home;
            // Every fourth row is followed by one without a home.
            if (someHomeless && i % 4 == 2) {
                // This happens at i = 2, 6 and 10, which makes 15 rows with three homeless ones
                // scattered among the others.
                rows.add(samplePerson("homeless", 1));
                expected.push_back(kNoHome);
            }
        }
        // The markers were pushed first, so the numbers follow them: with homeless rows the list
        // reads 7777, 7777, 7777, -250, -40 and so on.
        expected.insert(expected.end(), numbers.begin(), numbers.end());
        KelColumnInfo column;
        column.fMemberPath = "fHome.fZip";
        {
            KelColumnSorter sorter(rows, &column, true);
            sorter.sort();
        }
        std::vector<long> sorted;
        for (long i = 0; i < rows.length(); ++i) {
            const KelRef<SampleAddress>& home = rows[i]->fHome;
            // A null home has no fZip to read, so it is tested before the reference is followed.
            sorted.push_back(home.isNull() ? kNoHome : static_cast<long>(home->fZip));
        }
        EXPECT_EQ(sorted, expected);
    }
}
