// The multi-column list mapper against a recording list control: the calls
// a data change makes, the labels of the cell queries after columns move,
// edits coming back from the control, sorting, and the view description an
// array arrives with.
#include "tests/fixtures/people.hpp"
#include "tests/viewtesting.hpp"

#include <fieldel.hpp>
#include <funcel.hpp>
#include <mapmclist.hpp>
#include <table.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using viewtesting::TestListControl;
using Calls = std::vector<std::string>;

namespace {

// The new column is held by no handle yet, so callers give it straight to an array or wrap it in a
// KelRef. The caption starts as a copy of the path, and an empty icon path gives a column without
// icons.
KelColumnInfo* column(const char* path, const char* iconPath = "")
{
    auto* info = new KelColumnInfo;
    info->fMemberPath = path;
    info->fCaption = path;
    info->fIconMemberPath = iconPath;
    return info;
}

// Taking a base class pointer lets one helper wrap people, arrays and columns alike, and a null
// pointer too, which stands for "no array" further down.
KelData objectData(const KelProbeObject* object)
{
    return KelData(object);
}

// The string's conversion may yield a null pointer, and building a std::string from null is
// undefined, so null becomes the empty string.
std::string text(const KelString& s)
{
    const char* p = s;
    return p ? p : "";
}

// Three people (ann 30, bo 7, cy 19) in a list with the columns fName (its
// icon fIcon), fAge and fCode, shown on a recording control.
struct ListFixture {
    // The order matters: rows, element type, control and columns are all in place before the array
    // arrives, so the control hears the complete arrival. The calls made up to then are moved to
    // arrival and the record is emptied, so each test starts from an empty list and can compare it
    // exactly.
    ListFixture()
    {
        for (auto [name, age] : { std::pair { "ann", 30 }, { "bo", 7 }, { "cy", 19 } })
            people->add(samplePerson(name, age));
        mapper->fElementType = KelAtom("SamplePerson");
        mapper->insertRightHandSide(control);
        KelArray<KelColumnInfo>& columns = mapper->fArrayViewInfo->fColumns;
        columns.add(column("fName", "fIcon"));
        columns.add(column("fAge"));
        columns.add(column("fCode"));
        KelData array = objectData(people);
        mapper->valueChanged(array, nullptr, nullptr, nullptr);
        arrival = control->fCalls;
        control->fCalls.clear();
    }
    // This body runs before the members are released, and they go in reverse order of declaration:
    // mapper, control, people. The mapper therefore lets go of the control while both handles
    // still hold their objects.
    ~ListFixture()
    {
        // The control goes before the mapper that calls it.
        mapper->removeRightHandSide(control);
    }
    // Looked up through the mapper at each call, because the arrival of another array can replace
    // the view description; a reference kept across that could point into the old one.
    KelArray<KelColumnInfo>& columns() { return mapper->fArrayViewInfo->fColumns; }
    // There is no range check: i must be an existing row, 0 to 2 unless the test has added more.
    SamplePerson& person(long i) { return *(*people)[i]; }
    // Lists the names in the array's present order, which is how the sorting test sees that the
    // elements themselves have moved.
    std::vector<std::string> names()
    {
        std::vector<std::string> out;
        for (long i = 0; i < people->length(); ++i)
            out.push_back(text(person(i).fName));
        return out;
    }

    KelRef<KelArray<SamplePerson>> people { new KelArray<SamplePerson> };
    KelRef<TestListControl> control { new TestListControl };
    KelRef<KelMultiColumnListMapper> mapper { new KelMultiColumnListMapper };
    // What the control heard as the array arrived.
    Calls arrival;
};

} // namespace

// A recorded cell ends in its icon: 0 for the name column, whose icon member is still 0, and -1
// for a column without an icon path. The numbers before the bracket are row and column, so a new
// age for person 0 is "setCell 0 1".
TEST(KelMultiColumnListMapper, MemberChangesSendTheirCellAndIcon)
{
    ListFixture list;
    list.person(1).fName = "bea";
    list.person(2).fIcon = 7;
    list.person(0).fAge = 31;
    EXPECT_EQ(list.control->fCalls, (Calls { "setCell 1 0 [bea|bea|0]", "setIconId 2 0 7", "setCell 0 1 [31|31|-1]" }));
}

TEST(KelMultiColumnListMapper, InsertingAColumnRenumbersTheCellsBehindIt)
{
    ListFixture list;
    // Inserting at the front moves fName from 0 to 1 and fAge from 1 to 2. The control hears one
    // insertColumn and no cells; the changes below then have to arrive under the new numbers.
    list.columns().insertDataAt(0, objectData(column("fActive")));
    EXPECT_EQ(list.control->fCalls, (Calls { "insertColumn 0 fActive" }));
    for (long i = 0; i < list.columns().length(); ++i)
        EXPECT_EQ(list.columns()[i]->fColumnIndex, i);

    list.control->fCalls.clear();
    list.person(1).fName = "bea";
    list.person(1).fIcon = 4;
    list.person(2).fAge = 20;
    list.person(0).fActive = true;
    EXPECT_EQ(list.control->fCalls, (Calls { "setCell 1 1 [bea|bea|0]", "setIconId 1 1 4", "setCell 2 2 [20|20|-1]",
                                             "setCell 0 0 [True|True|-1]" }));
}

TEST(KelMultiColumnListMapper, RemovingAColumnRenumbersTheCellsBehindIt)
{
    ListFixture list;
    // With column 0 gone, fAge moves from 1 to 0 and fCode from 2 to 1. The writes to fName and
    // fIcon below still change the person but must leave no call.
    list.columns().removeAt(0, 1, false);
    EXPECT_EQ(list.control->fCalls, (Calls { "removeColumn 0" }));

    list.control->fCalls.clear();
    list.person(0).fName = "ada";
    list.person(0).fIcon = 2;
    list.person(1).fAge = 8;
    list.person(2).fCode = "c-3";
    EXPECT_EQ(list.control->fCalls, (Calls { "setCell 1 0 [8|8|-1]", "setCell 2 1 [c-3|c-3|-1]" }))
        << "the removed column's members are no longer watched";

    list.control->fCalls.clear();
    list.columns().removeAll(false);
    // Just the last call is compared, so calls made on the way to the empty column set do not
    // matter here.
    EXPECT_EQ(list.control->fCalls.back(), "removeAllColumns");
    list.control->fCalls.clear();
    list.person(1).fAge = 9;
    EXPECT_EQ(list.control->fCalls, Calls {});
}

TEST(KelMultiColumnListMapper, AColumnsAttributesAndPathsAreFollowed)
{
    ListFixture list;
    KelColumnInfo& name = *list.columns()[0];
    name.fCaption = "Name";
    // Calling back() on an empty vector is undefined, so the test stops here if nothing was
    // recorded.
    ASSERT_FALSE(list.control->fCalls.empty());
    // The record names a column by its member path, which has not changed; the new caption has to
    // be read from entry 0 of the fields last sent.
    EXPECT_EQ(list.control->fCalls.back(), "setColumn 0 fName");
    EXPECT_EQ(text(KelString(list.control->fLastFields.get(0L))), "Name");

    // Columns 1 and 2 now both show fCode, so one write to it must give two cells, while a write
    // to fAge gives none. The record is cleared after the path change to leave out the calls the
    // change itself makes.
    list.columns()[1]->fMemberPath = "fCode";
    list.control->fCalls.clear();
    list.person(0).fAge = 44;
    list.person(0).fCode = "a-1";
    EXPECT_EQ(list.control->fCalls, (Calls { "setCell 0 1 [a-1|a-1|-1]", "setCell 0 2 [a-1|a-1|-1]" }))
        << "the column's new member is watched, its old one no longer";
}

TEST(KelMultiColumnListMapper, RowChangesSendTheWholeRow)
{
    ListFixture list;
    list.people->add(samplePerson("dee", 50));
    list.people->setDataAt(0, objectData(samplePerson("eve", 5)));
    EXPECT_EQ(list.control->fCalls, (Calls { "insert 3 ([dee|dee|0] [50|50|-1] [||-1])",
                                             "set 0 ([eve|eve|0] [5|5|-1] [||-1])" }));
    list.control->fCalls.clear();
    // With four rows, 3 is the last valid index and 4 is one past the end; neither 4 nor -1 may
    // reach the control.
    list.mapper->set(3);
    list.mapper->set(4);
    list.mapper->insert(-1);
    EXPECT_EQ(list.control->fCalls, (Calls { "set 3 ([dee|dee|0] [50|50|-1] [||-1])" })) << "rows outside are ignored";
}

TEST(KelMultiColumnListMapper, SortingOrdersTheElementsByTheColumnsMember)
{
    ListFixture list;
    // Selecting a column on the control is what starts the sort: the ages 30, 7, 19 become 7, 19,
    // 30.
    list.control->fColumnSelected = 1;
    EXPECT_EQ(list.names(), (std::vector<std::string> { "bo", "cy", "ann" })) << "by age, ascending";
    EXPECT_EQ(static_cast<KelColSortStates>(list.columns()[1]->fSortState), kelAscendingColState);
    // Going by way of column 0 makes the next assignment of 1 a change of value. It also shows
    // that column 1 remembers its direction across a sort on another column: the next one is
    // descending.
    list.control->fColumnSelected = 0;
    list.control->fColumnSelected = 1;
    EXPECT_EQ(list.names(), (std::vector<std::string> { "ann", "cy", "bo" })) << "descending the second time";
    EXPECT_EQ(static_cast<KelColSortStates>(list.columns()[1]->fSortState), kelDescendingColState);
    // Calling the mapper directly continues the same alternation as selecting on the control.
    list.mapper->sortOnColumn(1);
    EXPECT_EQ(list.names(), (std::vector<std::string> { "bo", "cy", "ann" })) << "ascending the third time";
    for (const std::string& call : list.control->fCalls) {
        // rfind with position 0 returns 0 exactly when the call starts with the given word, so
        // these lines reject a prefix wherever it occurs in the record.
        EXPECT_NE(call.rfind("setAllColumns", 0), 0U) << "no whole column set while sorting";
        EXPECT_NE(call.rfind("setCell", 0), 0U) << "no cell while the rows move";
    }
    EXPECT_EQ(list.mapper->fValueQueries.length(), 0);
    // The columns are 0 to 2, so both indexes are out of range and the order must stay as it was.
    list.mapper->sortOnColumn(3);
    list.mapper->sortOnColumn(-1);
    EXPECT_EQ(list.names(), (std::vector<std::string> { "bo", "cy", "ann" }));
}

TEST(KelMultiColumnListMapper, AnEditReachesTheMemberOnlyThroughAnEditableColumn)
{
    ListFixture list;
    list.control->edit(1, 0, "bob");
    EXPECT_EQ(text(list.person(1).fName), "bob");

    list.columns()[1]->fEditable = false;
    list.control->edit(1, 1, "99");
    EXPECT_EQ(static_cast<int>(list.person(1).fAge), 7) << "the column may not be edited";
    // This goes round the control, so the refusal has to come from the mapper itself.
    list.mapper->setCellAt(1, 1, KelData(KelString("98")));
    EXPECT_EQ(static_cast<int>(list.person(1).fAge), 7) << "refused whoever asks";

    // Row 3 and column 3 are each one past the end of a three by three list.
    list.mapper->setCellAt(3, 0, KelData(KelString("x")));
    list.mapper->setCellAt(0, 3, KelData(KelString("x")));
    EXPECT_EQ(list.names(), (std::vector<std::string> { "ann", "bob", "cy" })) << "outside the rows or the columns";
}

TEST(KelMultiColumnListMapper, TheFieldArrayTellsHowAColumnIsEdited)
{
    ListFixture list;
    struct Case {
        const char* path;
        bool editable;
        std::vector<std::string> type;
    };
    // Each type is the expected content of entry 2 in text form: several strings for a table, a
    // single one for a plain number, and none where the column may not be edited. The dotted path
    // takes its type from the last member, and fGhost is a member the class lacks.
    const Case cases[] = {
        { "fAge", false, {} },
        { "fAlign", true, { "14", "Left", "Center", "Right" } },
        { "fCode", true, { "23", "KelString", "8" } },
        { "fBorn", true, { "23", "KelDateTime" } },
        { "fHome.fCity", true, { "23", "KelString" } },
        { "fGhost", true, { "0" } },
    };
    for (const Case& c : cases) {
        KelColumnInfo* info = column(c.path);
        info->fEditable = c.editable;
        // The handle owns the column for this pass of the loop, also when the assertion below
        // leaves the test early.
        KelRef<KelColumnInfo> held(info);
        KelTable fields;
        list.mapper->putColumnInfoIntoFieldArray(*info, &fields);
        ASSERT_EQ(fields.getLength(), 14) << c.path;
        const KelData& entry = fields.get(2L);
        // A column that may not be edited has the boolean false in place of a type, so c.type is
        // not consulted.
        if (!c.editable) {
            EXPECT_EQ(entry.getType(), kelBooleanType) << c.path;
            EXPECT_FALSE(static_cast<bool>(entry)) << c.path;
            continue;
        }
        if (entry.getType() != kelTableType) {
            EXPECT_EQ(c.type, std::vector<std::string> { std::to_string(static_cast<int>(entry)) }) << c.path;
            continue;
        }
        // Every entry is converted to a string before comparing, so the leading number of a table
        // is matched as text, such as "14".
        const KelTable* type = entry;
        std::vector<std::string> shown;
        for (long i = 0; i < type->getLength(); ++i)
            shown.push_back(text(KelString(type->get(i))));
        EXPECT_EQ(shown, c.type) << c.path;
    }
}

TEST(KelMultiColumnListMapper, AnArrayKeepsItsOwnViewDescriptionOrTakesTheMappers)
{
    ListFixture list;
    ASSERT_FALSE(list.arrival.empty());
    EXPECT_EQ(list.arrival.back(), "setAllColumns object [fName|fAge|fCode]") << "the control learns the columns";
    EXPECT_EQ(list.people->getArrayViewInfo(), list.mapper->fArrayViewInfo);
    EXPECT_EQ(list.mapper->fArrayViewInfo->getParentArray(), list.people);

    KelRef<KelArray<SamplePerson>> described(new KelArray<SamplePerson>);
    KelRef<KelArrayViewInfo> own(new KelArrayViewInfo);
    own->fColumns.add(column("fAge"));
    described->setArrayViewInfo(own);
    KelRef<KelColumnPropObj> stored(new KelColumnPropObj);
    stored->fColumnInfoArray->add(column("fName"));
    // Set before the array arrives, so that the mapper has stored columns it could wrongly add:
    // the array's own description would then have two columns instead of one.
    list.mapper->fColumnPropObj = stored;
    KelData array = objectData(described);
    list.mapper->valueChanged(array, nullptr, nullptr, nullptr);
    EXPECT_EQ(list.mapper->fArrayViewInfo, own);
    EXPECT_EQ(own->fColumns.length(), 1) << "the stored columns are not added to the array's own";

    // A null array takes the mapper off the described array. It must not go on using that array's
    // description, so it gets another, filled with the one stored column.
    KelData none = objectData(nullptr);
    list.mapper->valueChanged(none, nullptr, nullptr, nullptr);
    EXPECT_NE(list.mapper->fArrayViewInfo, own);
    EXPECT_EQ(list.mapper->fArrayViewInfo->fColumns.length(), 1) << "a fresh description takes the stored columns";
    EXPECT_EQ(list.mapper->fArray, nullptr);
}

TEST(KelMultiColumnListMapper, EveryControlInsertedHearsTheMappersAddress)
{
    ListFixture list;
    // The fixture has already inserted this control, so a repeated insertion also sends the
    // address, and nothing else.
    list.mapper->insertRightHandSide(list.control);
    EXPECT_EQ(list.control->fCalls, (Calls { "mapperAddress" }));
    EXPECT_EQ(list.mapper->getPrintName().compare("List Control"), 0);
    EXPECT_TRUE(list.mapper->hasInstanceProperties());
}


TEST(KelMultiColumnListMapper, StoredColumnsReplaceTheViewDescriptionsAsAWhole)
{
    ListFixture list;
    KelTable stored;
    {
        // The property object ends with this block; what is used afterwards is what getProperties
        // has put into the table.
        KelColumnPropObj columns;
        columns.fColumnInfoArray->add(column("fAge"));
        columns.fColumnInfoArray->add(column("fGhost"));
        columns.fColumnInfoArray->add(column("fName", "fIcon"));
        columns.getProperties(stored, KelAtom("SamplePerson"));
    }
    KelTable table;
    table.set(kelNameColumnAttributes, KelData(new KelTable(stored)));
    KelTable local;
    local.set(kelNameElementType, KelData(KelAtom("SamplePerson")));
    // The array's description has columns of its own: they stay.
    list.mapper->setInstanceProperties(table, local, false);
    EXPECT_EQ(list.columns().length(), 3);
    EXPECT_EQ(list.control->fCalls, Calls {});

    // Stored columns are taken when the description is empty, so it is emptied first, and the
    // calls this makes are cleared.
    list.columns().removeAll(false);
    list.control->fCalls.clear();
    list.mapper->setInstanceProperties(table, local, false);
    EXPECT_EQ(list.control->fCalls, (Calls { "setAllColumns object [fAge|fName]" }));
    // An assertion, because the next line indexes column 1. Dropping fGhost puts fName at 1 rather
    // than 2, and its cells below must carry that number.
    ASSERT_EQ(list.columns().length(), 2) << "the column of a field the class lacks is dropped";
    EXPECT_EQ(text(list.columns()[1]->fMemberPath), "fName");

    list.control->fCalls.clear();
    list.person(2).fName = "cat";
    list.person(0).fAge = 1;
    EXPECT_EQ(list.control->fCalls, (Calls { "setCell 2 1 [cat|cat|0]", "setCell 0 0 [1|1|-1]" }))
        << "the new columns' cells are watched";
}

TEST(KelMultiColumnListMapper, TheSheetTakesOnlyAColumnPropertyClass)
{
    ListFixture list;
    KelTable local;
    KelTable table;
    table.set(kelNameElementType, KelData(KelAtom("SamplePerson")));
    // The first call makes the property object and also puts it into the table passed in, so the
    // second call meets a table that already holds it.
    list.mapper->setInstanceProperties(table, local, true);
    KelColumnPropObj* made = list.mapper->fColumnPropObj;
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(list.mapper->fElementType, KelAtom("SamplePerson"));
    EXPECT_EQ(static_cast<KelProbeObject*>(table.get(kelNameColumnAttributes)), made);

    list.mapper->setInstanceProperties(table, local, true);
    EXPECT_EQ(list.mapper->fColumnPropObj, made) << "the same name again changes nothing";

    // A class that is no column property class is refused as a whole: the object stays the same
    // one and the class name is set back.
    table.set(kelNameColumnAttributesName, KelData(KelAtom("KelColorObject")));
    list.mapper->setInstanceProperties(table, local, true);
    EXPECT_EQ(list.mapper->fColumnPropObj, made);
    EXPECT_EQ(list.mapper->fPropObjClassName, kelNameKelColumnPropObj) << "the previous name is back";
}

TEST(KelMultiColumnListMapper, ValidatesAnArrayFieldAgainstAnObjectField)
{
    KelMultiColumnListMapper mapper;
    struct Case {
        const char* left;
        const char* right;
        bool leftIsField;
        bool expected;
    };
    // The first case is the valid one, and each of the others changes one thing: a function in
    // place of the field, a single object in place of the array, a number in place of the control.
    const Case cases[] = {
        { "KelObjectDataArray", "TestListControl", true, true },
        { "KelObjectDataArray", "TestListControl", false, false },
        { "SamplePerson", "TestListControl", true, false },
        { "KelObjectDataArray", "KelNum<int>", true, false },
    };
    for (const Case& c : cases) {
        // The two branches make pointers to different classes, so one is cast to the common base
        // to give the conditional a single type.
        KelRef<KelTypeElement> left(c.leftIsField ? static_cast<KelTypeElement*>(new KelFieldElement)
                                                  : new KelFunctionElement);
        KelRef<KelTypeElement> right(new KelFieldElement);
        left->fTypeName = KelAtom(c.left);
        right->fTypeName = KelAtom(c.right);
        EXPECT_EQ(mapper.validate(left, right), c.expected) << c.left << " " << c.right << " " << c.leftIsField;
    }
}
