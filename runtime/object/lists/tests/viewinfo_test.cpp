// The array view description: the cells, rows and row ranges it makes of its
// array's elements, its column numbering and its copies.
#include "tests/fixtures/people.hpp"

#include <seq.hpp>
#include <table.hpp>
#include <typedarray.hpp>
#include <viewinfo.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The text expected in a cell whose column finds no value: a single character with the code 3.
const std::string kMissing(1, '\3');

// The new column is not freed here. The tests pass it straight to fColumns.
KelColumnInfo* column(const char* path, const char* iconPath = "")
{
    auto* info = new KelColumnInfo;
    info->fMemberPath = path;
    info->fIconMemberPath = iconPath;
    return info;
}

std::string textAt(const KelTable& cell, long i)
{
    // The named copy keeps the characters alive while p is read. A null pointer is turned into an
    // empty text, since a std::string must not be built from null.
    const KelString s(cell.get(i));
    const char* p = s;
    return p ? p : "";
}

// Three rows, ann 42, bo 7, cy 19, shown by a description with the columns
// given.
struct Rows {
    // The info member already exists when this body runs, because members are initialized first.
    // Handing it to the array is also what makes the array its parent.
    Rows()
    {
        rows.add(samplePerson("ann", 42));
        rows.add(samplePerson("bo", 7));
        rows.add(samplePerson("cy", 19));
        rows.setArrayViewInfo(info);
    }
    KelArray<SamplePerson> rows;
    KelRef<KelArrayViewInfo> info { new KelArrayViewInfo };
};

} // namespace

TEST(KelArrayViewInfo, ACellHoldsTheTextsOfItsRepresentationAndTheIcon)
{
    Rows fixture;
    fixture.rows[0]->fIcon = 3;
    fixture.info->fColumns.add(column("fAge", "fIcon"));
    // The length counts the icon's slot as well as the texts, and iconAt is the slot behind the
    // last text.
    struct Case {
        KelArrayViewDataRep rep;
        long length;
        std::vector<std::string> texts;
        long iconAt;
    };
    // With both representations the cell holds raw text, formatted text and icon, so the icon is
    // at 2. The ignoring representation still makes a cell of length 2 but writes no text, which
    // puts the icon at 0.
    const Case cases[] = {
        { kelRawDataRepresentation, 2, { "42" }, 1 },
        { kelFormatedDataRepresentation, 2, { "42" }, 1 },
        { kelBothDataRepresentation, 3, { "42", "42" }, 2 },
        { kelIgnoreArrayViewInfo, 2, {}, 0 },
    };
    for (const Case& c : cases) {
        // getColumnAt returns a new table that the caller has to free, hence the unique_ptr.
        std::unique_ptr<KelTable> cell(fixture.info->getColumnAt(0, 0, c.rep));
        // A wrong length ends the test at once, because the reads below rely on these slots.
        ASSERT_EQ(cell->getLength(), c.length) << c.rep;
        for (std::size_t i = 0; i < c.texts.size(); ++i)
            EXPECT_EQ(textAt(*cell, static_cast<long>(i)), c.texts[i]) << c.rep;
        EXPECT_EQ(static_cast<int>(cell->get(c.iconAt)), 3) << c.rep;
    }
}

TEST(KelArrayViewInfo, AMissingMemberShowsTheMissingMarkAndNoIcon)
{
    Rows fixture;
    fixture.rows[0]->fIcon = -5;
    fixture.info->fColumns.add(column("fGhost", "fIcon"));
    fixture.info->fColumns.add(column("fHome", "fGhost"));
    // No member fGhost is found, so neither the raw nor the formatted text has a field to read.
    // The icon member is found, but its -5 is brought to -1.
    std::unique_ptr<KelTable> unresolved(fixture.info->getColumnAt(0, 0, kelBothDataRepresentation));
    EXPECT_EQ(textAt(*unresolved, 0), kMissing);
    EXPECT_EQ(textAt(*unresolved, 1), kMissing) << "the formatter has no field either";
    EXPECT_EQ(static_cast<int>(unresolved->get(2)), -1) << "a negative icon";

    // A reference to nothing resolves but holds nothing.
    std::unique_ptr<KelTable> empty(fixture.info->getColumnAt(0, 1, kelBothDataRepresentation));
    EXPECT_EQ(textAt(*empty, 0), kMissing);
    // Unlike the case above, the formatter is given a field here and makes an empty text of it,
    // while the raw text is still the mark.
    EXPECT_EQ(textAt(*empty, 1), "");
    EXPECT_EQ(static_cast<int>(empty->get(2)), -1) << "no icon member";
    // Column 1 names an icon member that does not resolve, so the starting value -1 comes back.
    EXPECT_EQ(fixture.info->getIconIdAt(0, 1), -1);
    fixture.rows[1]->fIcon = 6;
    EXPECT_EQ(fixture.info->getIconIdAt(1, 0), 6);
}

TEST(KelArrayViewInfo, RowsHoldACellPerColumnAndRangesARowPerElement)
{
    Rows fixture;
    fixture.info->fColumns.add(column("fName"));
    fixture.info->fColumns.add(column("fAge"));
    // Row 1 is bo. The cells stand in the order of the columns, name first and age second.
    std::unique_ptr<KelTypedSeq> row(fixture.info->getElementAt(1, kelRawDataRepresentation));
    ASSERT_EQ(row->getLength(), 2);
    EXPECT_EQ(row->getType(), kelTableType);
    EXPECT_EQ(textAt(*static_cast<KelTable*>(row->get(0)), 0), "bo");
    EXPECT_EQ(textAt(*static_cast<KelTable*>(row->get(1)), 0), "7");

    struct Case {
        long first;
        long end;
        std::vector<std::string> names;
    };
    // The end is not part of the range, so 1 to 3 gives rows 1 and 2. For 5 to 5 the end is cut to
    // the length 3, which leaves a negative count that is taken as 0. For -2 to 10 both ends are
    // cut, to 0 and 3.
    const Case cases[] = {
        { 1, 3, { "bo", "cy" } },
        { 5, 5, {} },
        { 5, 3, {} },
        { -2, 10, { "ann", "bo", "cy" } },
    };
    for (const Case& c : cases) {
        KelData range = fixture.info->getSubArray(c.first, c.end, kelRawDataRepresentation);
        // The range arrives as a KelData holding a pointer to a new sequence, and the unique_ptr
        // frees it after each case.
        std::unique_ptr<KelTypedSeq> rows(static_cast<KelTypedSeq*>(range));
        ASSERT_NE(rows, nullptr);
        EXPECT_EQ(rows->getType(), kelSeqType);
        std::vector<std::string> names;
        for (long i = 0; i < rows->getLength(); ++i) {
            // Each row of the range is itself a sequence of cells, and its first cell belongs to
            // the fName column.
            const KelTypedSeq* cells = rows->get(i);
            names.push_back(textAt(*static_cast<KelTable*>(cells->get(0)), 0));
        }
        EXPECT_EQ(names, c.names) << c.first << ".." << c.end;
    }

    KelArrayViewInfo bare;
    std::unique_ptr<KelTypedSeq> none(bare.getElementAt(0, kelBothDataRepresentation));
    EXPECT_EQ(none->getLength(), 0) << "no columns, no parent array";
}

TEST(KelArrayViewInfo, ColumnsAreNumberedByTheirPlace)
{
    KelArrayViewInfo info;
    info.fColumns.add(column("fName"));
    info.fColumns.add(column("fAge"));
    info.adjustColumnIndexes();
    // The insertion moves fName and fAge to places 1 and 2, but their stored numbers are still 0
    // and 1 until adjustColumnIndexes runs again.
    info.fColumns.insertDataAt(0, KelData(static_cast<const KelProbeObject*>(column("fIcon"))));
    info.adjustColumnIndexes();
    for (long i = 0; i < info.fColumns.length(); ++i)
        EXPECT_EQ(info.fColumns[i]->fColumnIndex, i);
    EXPECT_EQ(std::string(static_cast<const char*>(info.fColumns[0]->fMemberPath)), "fIcon");
}

TEST(KelArrayViewInfo, ACopyTakesTheColumnsAndNeitherTheSettingsNorTheArray)
{
    Rows fixture;
    fixture.info->fColumns.add(column("fName"));
    fixture.info->fLVStyle = kelLVSList;
    fixture.info->fLargeIconListName = KelAtom("Big");
    KelArrayViewInfo copy(*fixture.info);
    EXPECT_EQ(copy.fColumns.length(), 1);
    // The same column object is in both lists, so a change to a column made through one
    // description is seen through the other.
    EXPECT_EQ(copy.fColumns[0], fixture.info->fColumns[0]);
    // The style was set to the list style in the original, so the large icon style shows that the
    // copy starts from the default.
    EXPECT_EQ(static_cast<KelListViewStyle>(copy.fLVStyle), kelLVSLargeIcon);
    EXPECT_EQ(KelAtom(copy.fLargeIconListName), KEL_NIL_ATOM);
    EXPECT_EQ(copy.getParentArray(), nullptr);
    EXPECT_EQ(fixture.info->getParentArray(), &fixture.rows);

    KelArrayViewInfo assigned;
    // Assignment follows the same rule as the copy constructor: it brings the columns but no
    // parent array.
    assigned = *fixture.info;
    EXPECT_EQ(assigned.fColumns.length(), 1);
    EXPECT_EQ(assigned.getParentArray(), nullptr);
}
