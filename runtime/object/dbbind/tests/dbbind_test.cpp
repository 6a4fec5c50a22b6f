// Binds and the record navigator against a data source of the tests' own:
// the SELECT a bind builds from the class's table and column names, the
// where clause carried only as bound values, and the navigator's index and
// flags as it moves over the rows, posts, deletes and refreshes.
#include "database/tests/memorysource.hpp"
#include "tests/fixtures/stock.hpp"

#include <dbbind.hpp>
#include <framewk.hpp>
#include <metaobj.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace memorysource;

namespace {

std::string text(const KelString& value)
{
    const char* characters = static_cast<const char*>(value);
    return characters ? characters : "";
}

// Answers its rows for any statement and logs what it is asked to do.
class PartsRecord : public KelDBRecord {
public:
    // Log and rows are the source's own, held by pointer, so records made one after another for
    // the same source share them and a deletion through one shows in the next read.
    PartsRecord(KelDBDataMgr* manager, const KelAtom& className, std::vector<std::string>& log,
                std::vector<std::pair<long, std::string>>& rows)
        : KelDBRecord(manager, className, className, 0, true), fLog(&log), fRows(&rows)
    {
    }

    // Writes statement and values as one log line, each value in brackets after the text, such as
    // a statement ending in > ? followed by [1]. A value pasted into the statement would therefore
    // show in the comparison.
    bool executeSQL(const KelString& statement, const std::vector<KelString>& parameters) override
    {
        std::string line = text(statement);
        for (const KelString& parameter : parameters)
            line += " [" + text(parameter) + "]";
        fLog->push_back(line);
        return true;
    }
    // Makes new parts on each call and appends them without emptying the array, so the navigator
    // has to clear its rows before it reads again.
    bool getResults(KelBaseArray& into) override
    {
        for (const auto& [number, label] : *fRows) {
            auto* part = new SampleLegacyPart;
            part->fPartNo = number;
            part->fLabel = KelString(label.c_str());
            into.addData(KelData(static_cast<const KelProbeObject*>(part)));
        }
        return true;
    }
    // Logs the number alone and leaves the source's rows as they are, so a posted label would not
    // come back from a refresh. The cast requires every object handed in to be a SampleLegacyPart.
    bool setObject(KelObject* object) override
    {
        fLog->push_back("post " + std::to_string(static_cast<long>(static_cast<SampleLegacyPart*>(object)->fPartNo)));
        return true;
    }
    void removeObject(KelObject* object, long) override
    {
        const long number = static_cast<SampleLegacyPart*>(object)->fPartNo;
        fLog->push_back("delete " + std::to_string(number));
        // Takes the part out of the source's rows by its number, so that the next read no longer
        // returns it.
        std::erase_if(*fRows, [&](const auto& row) { return row.first == number; });
    }

private:
    std::vector<std::string>* fLog;
    std::vector<std::pair<long, std::string>>* fRows;
};

class BindSource : public MemorySource {
public:
    KelRef<KelDBRecord> newRecord(const KelAtom& className) override
    {
        // Logged before any statement of the record, which is why statements() has to filter the
        // log.
        fLog.push_back(std::string("record ") + className.str());
        return KelRef<KelDBRecord>(new PartsRecord(&fManager, className, fLog, fParts));
    }
    std::vector<std::pair<long, std::string>> fParts;
};

class Bind : public testing::Test {
protected:
    void SetUp() override
    {
        fSource = new BindSource;
        fFrame = new KelFramework;
        fFrame->setDataSource(fSource);
    }
    void TearDown() override
    {
        // The source is detached and the static frame pointer cleared before the frame's reference
        // is let go, so a later test cannot reach a released frame through fMainFrame.
        fFrame->setDataSource(nullptr);
        KelFramework::fMainFrame = nullptr;
        fFrame = KelRef<KelFramework>();
    }

    // Only the start of each line is compared, which leaves out the record, post and delete
    // entries of the same log.
    std::vector<std::string> statements() const
    {
        std::vector<std::string> lines;
        for (const std::string& line : fSource->fLog) {
            if (line.rfind("SELECT", 0) == 0)
                lines.push_back(line);
        }
        return lines;
    }

    BindSource* fSource { nullptr };
    KelRef<KelFramework> fFrame;
};

} // namespace

TEST_F(Bind, ASelectBindReadsTheNamedColumnsOfItsTable)
{
    KelDBBind bind(KelAtom("SampleLegacyPart"), KelString(""));
    EXPECT_EQ(text(bind.getStatement()), "SELECT \"part_no\",\"label\" FROM \"PARTS\"") << "no WHERE when empty";
    KelDBRecord* record = bind.getBindRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->getIsLegacy() && record->getIsBind());
    EXPECT_EQ(std::string(record->getTableName().str()), "PARTS");
    EXPECT_EQ(record->fFieldList.length(), 2) << "the members with a column, mapped by init";

    // This class has a table but no member with a column, so the bind must not lay a space over a
    // comma that was never written.
    KelDBBind empty(KelAtom("SampleLegacyEmpty"), KelString(""));
    EXPECT_EQ(text(empty.getStatement()), "SELECT FROM \"EMPTY\"") << "no comma to replace";

    KelDBBind insert(KelAtom("SampleLegacyPart"), KelString(""), KelDBBind::kelBindInsert);
    EXPECT_EQ(text(insert.getStatement()), "") << "an insert bind builds no statement";
    // Three binds were made but only the two selects ran a statement.
    EXPECT_EQ(statements().size(), 2u);
}

// The clause from outside reaches the database as quoted names and bound
// values; what is not a plain condition binds no record at all.
TEST_F(Bind, TheWhereClauseIsBoundNeverPasted)
{
    // Covers a number, a text with a doubled quote and a test that needs no value. The two
    // literals become the parameters 1 and a'b in the order they stand, and x IS NULL adds none.
    KelDBBind bind(KelAtom("SampleLegacyPart"), KelString("part_no > 1 AND label = 'a''b' OR NOT (x IS NULL)"));
    EXPECT_EQ(statements().back(), "SELECT \"part_no\",\"label\" FROM \"PARTS\" WHERE \"part_no\" > ? AND \"label\" "
                                   "= ? OR NOT ( \"x\" IS NULL ) [1] [a'b]");
    // The getter returns the clause as it was passed, not the quoted form that went into the
    // statement.
    EXPECT_EQ(text(bind.getWhereClause()), "part_no > 1 AND label = 'a''b' OR NOT (x IS NULL)");

    // Each entry breaks the plain form in its own way: a second statement, a trailing line
    // comment, a text never closed, a nested SELECT, a function call, a block comment, an OR with
    // nothing after it, and a name that starts with a digit.
    for (const char* hostile : { "1 = 1; DROP TABLE PARTS", "label = 'x' --", "label = 'open", "x = (SELECT 1)",
                                 "upper(label) = 'A'", "a = 1 /* c */", "\"a\"\"; drop\" = 1 OR", "1x = 2" }) {
        SCOPED_TRACE(hostile);
        // Counted anew in each round, as the log keeps the statement of the accepted bind above.
        const auto before = statements().size();
        KelDBBind refused(KelAtom("SampleLegacyPart"), KelString(hostile));
        EXPECT_TRUE(refused.getBindRecord().isNull());
        EXPECT_EQ(statements().size(), before) << "nothing runs";
        KelArray<SampleLegacyPart> rows;
        EXPECT_FALSE(refused.getResults(rows));
    }
    // A quoted name stays a name, its quotes escaped.
    ASSERT_TRUE(kelDBParseCondition("\"a\"\"b\" <> 'x'"));
    // The doubled quote inside the name is doubled again on output, so the name comes back as it
    // was written while the text value turns into a placeholder.
    EXPECT_EQ(kelDBParseCondition("\"a\"\"b\" <> 'x'")->text, "\"a\"\"b\" <> ?");
}

TEST_F(Bind, WithoutATableOrASourceNothingIsBound)
{
    KelDBBind bind(KelAtom("SampleStockItem"), KelString("x = 1"));
    EXPECT_TRUE(bind.getBindRecord().isNull());
    // Binding a class without a table empties the clause, so this passes only because
    // setWhereClause assigns it once more after the bind.
    bind.setWhereClause(KelString("y = 2"));
    EXPECT_EQ(text(bind.getWhereClause()), "y = 2") << "kept without a table";
    KelRef<KelObject> object(new SampleStockItem);
    // Without a record each of the three calls gives its empty answer, whatever the bind's type
    // is.
    EXPECT_TRUE(bind.getObject().isNull());
    EXPECT_FALSE(bind.insertObject(object));
    EXPECT_FALSE(bind.setObject(object));

    // From here on the class does have a table, so the missing record can only come from the
    // missing source, for a select and an update alike.
    fFrame->setDataSource(nullptr);
    KelDBBind unsourced(KelAtom("SampleLegacyPart"), KelString(""));
    EXPECT_TRUE(unsourced.getBindRecord().isNull());

    KelDBBind update(KelAtom("SampleLegacyPart"), KelString(""), KelDBBind::kelBindUpdate);
    EXPECT_TRUE(update.getBindRecord().isNull());
}

TEST_F(Bind, RebindingKeepsTheTypeAndClause)
{
    KelDBBind bind(KelAtom("SampleLegacyPart"), KelString("part_no = 4"));
    // The select's record and statement are dropped and a new record is made. The clause must
    // survive this although setBind clears the field on its way.
    bind.setBindType(KelDBBind::kelBindUpdate);
    EXPECT_EQ(bind.getBindType(), KelDBBind::kelBindUpdate);
    EXPECT_EQ(text(bind.getWhereClause()), "part_no = 4");
    EXPECT_EQ(text(bind.getStatement()), "");
    KelRef<KelObject> part(new SampleLegacyPart);
    static_cast<SampleLegacyPart*>(static_cast<KelObject*>(part))->fPartNo = 4;
    // Accepted because the bind is now an update; as the select it began as, it would have
    // answered false.
    EXPECT_TRUE(bind.setObject(part));
    EXPECT_EQ(fSource->fLog.back(), "post 4");
    EXPECT_EQ(text(bind.getBindRecord()->getUpdateClause()), "part_no = 4");
}

namespace {

// The order is first, prior, next, last, so false, false, true, true stands for the first of
// several rows.
struct Flags {
    bool first, prior, next, last;
};

Flags moves(KelDBNavigator& nav)
{
    return { static_cast<bool>(nav.fEnableFirst), static_cast<bool>(nav.fEnablePrior),
             static_cast<bool>(nav.fEnableNext), static_cast<bool>(nav.fEnableLast) };
}

bool operator==(const Flags& a, const Flags& b)
{
    return a.first == b.first && a.prior == b.prior && a.next == b.next && a.last == b.last;
}

} // namespace

TEST_F(Bind, TheNavigatorsIndexStaysOnItsRowsAndItsFlagsFollow)
{
    fSource->fParts = { { 1, "one" }, { 2, "two" }, { 3, "three" } };
    KelDBNavigator nav;
    SampleLegacyPart shown;
    // This one call binds the class, reads the three rows, copies the first into shown and sets
    // the flags.
    nav.setMember(&shown);
    ASSERT_EQ(nav.getRows().length(), 3);
    EXPECT_EQ(static_cast<long>(shown.fPartNo), 1);
    EXPECT_TRUE(moves(nav) == (Flags { false, false, true, true }));

    // Asks for index -1, which is refused, so shown keeps the first row.
    nav.navPrior();
    EXPECT_EQ(nav.getCurrentIndex(), 0) << "never before the first row";
    EXPECT_EQ(static_cast<long>(shown.fPartNo), 1);
    nav.navNext();
    EXPECT_EQ(static_cast<long>(shown.fPartNo), 2);
    EXPECT_TRUE(moves(nav) == (Flags { true, true, true, true }));
    nav.navLast();
    EXPECT_EQ(nav.getCurrentIndex(), 2);
    EXPECT_TRUE(moves(nav) == (Flags { true, true, false, false }));
    // Asks for index 3 of three rows; the refusal leaves index 2 and the third part in place.
    nav.navNext();
    EXPECT_EQ(nav.getCurrentIndex(), 2) << "never past the last row";
    EXPECT_EQ(text(shown.fLabel), "three");
    nav.navFirst();
    EXPECT_EQ(text(shown.fLabel), "one");

    SampleLegacyPart other;
    // The navigator is already bound, so only the target changes. A second read would have
    // appended to the rows and given six.
    nav.setMember(&other);
    EXPECT_EQ(nav.getMember(), &other);
    EXPECT_EQ(nav.getRows().length(), 3) << "the rows are read once";
}

TEST_F(Bind, PostDeleteAndRefreshDoWhatTheySay)
{
    fSource->fParts = { { 1, "one" }, { 2, "two" } };
    KelDBNavigator nav;
    SampleLegacyPart shown;
    nav.setMember(&shown);
    nav.navLast();
    // Changes the member only; the row still says two until the post succeeds and copies the
    // member back.
    shown.fLabel = KelString("TWO");
    nav.navPost();
    EXPECT_EQ(fSource->fLog.back(), "post 2");
    EXPECT_EQ(text(static_cast<SampleLegacyPart*>(nav.getRows()[1])->fLabel), "TWO") << "the row shows what was posted";

    // Index 1 falls off the end of the single row left, so it drops to 0 and the member shows part
    // 1.
    nav.navDelete();
    EXPECT_EQ(fSource->fLog.back(), "delete 2");
    ASSERT_EQ(nav.getRows().length(), 1);
    EXPECT_EQ(nav.getCurrentIndex(), 0) << "the index follows the rows that are left";
    EXPECT_EQ(static_cast<long>(shown.fPartNo), 1);
    EXPECT_TRUE(moves(nav) == (Flags { false, false, false, false })) << "one row: nowhere to move";

    // Added at the source alone, so the navigator sees it only after the refresh. Index 0 still
    // exists and stays, and with a second row behind it Next comes on.
    fSource->fParts.push_back({ 5, "five" });
    nav.navRefresh();
    EXPECT_EQ(nav.getRows().length(), 2) << "the rows are read again";
    EXPECT_TRUE(static_cast<bool>(nav.fEnableNext));

    fSource->fParts.clear();
    nav.navRefresh();
    EXPECT_EQ(nav.getRows().length(), 0);
    EXPECT_EQ(nav.getCurrentIndex(), 0);
    // With no rows the navigator finds no current row, so neither call reaches the record and the
    // refresh's SELECT remains the last log entry.
    nav.navDelete();
    nav.navPost();
    EXPECT_EQ(fSource->fLog.back().rfind("SELECT", 0), 0u) << "nothing to post or delete";
    EXPECT_TRUE(static_cast<bool>(nav.fEnableRefresh));
    for (KelNum<bool>* flag : { &nav.fEnablePost, &nav.fEnableCancel, &nav.fEnableFirst, &nav.fEnablePrior,
                                &nav.fEnableNext, &nav.fEnableLast, &nav.fEnableInsert, &nav.fEnableDelete,
                                &nav.fEnableEdit })
        EXPECT_FALSE(static_cast<bool>(*flag));
}

TEST_F(Bind, ANavigatorWithoutRowsKeepsItsState)
{
    KelDBNavigator nav;
    SampleLegacyPart shown;
    shown.fPartNo = 77;
    // The read succeeds but brings no rows, so setMember neither copies into shown nor calls
    // setFlags, and even Refresh stays off.
    nav.setMember(&shown);
    EXPECT_EQ(static_cast<long>(shown.fPartNo), 77);
    EXPECT_FALSE(static_cast<bool>(nav.fEnableRefresh)) << "no rows: the flags are as they were";
    // Index 1 lies outside an empty set of rows, so the call returns before it touches index or
    // flags.
    nav.navNext();
    EXPECT_EQ(nav.getCurrentIndex(), 0);

    // The functions and the field are looked up by name, which checks the entries of the
    // navigator's class tables.
    KelMetaObject* meta = KelMetaObject::getMetaObject(KelAtom("KelDBNavigator"), true);
    ASSERT_NE(meta, nullptr);
    EXPECT_TRUE(KelMetaObject::classFunctionExists(KelAtom("KelDBNavigator"), KelAtom("navRefresh")));
    EXPECT_TRUE(KelMetaObject::classFunctionExists(KelAtom("KelDBNavigator"), KelAtom("setMember")));
    EXPECT_TRUE(KelMetaObject::classFieldExists(KelAtom("KelDBNavigator"), KelAtom("fEnableEdit")));
}
