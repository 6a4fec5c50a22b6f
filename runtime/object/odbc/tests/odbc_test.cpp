// The ODBC data source on real databases: a SQLite file through the SQLite
// ODBC driver, and a PostgreSQL server of the test's own on loopback. A
// class hierarchy (with a reference, an array of objects and arrays of
// numbers and texts) becomes tables, its objects are written, read back by a
// new source on the same database, changed, brought through a schema
// update and read back again, with nothing lost.
#include "odbc/odbcsource.hpp"
#include "odbc/tests/pgserver.hpp"
#include "tests/fixtures/shapes.hpp"
#include "tests/fixtures/stock.hpp"

#include <dbbind.hpp>
#include <framewk.hpp>
#include <kelcoredata.hpp>
#include <metaobj.hpp>
#include <schemamr.hpp>
#include <table.hpp>

#include <platform/kernel.hpp>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cfloat>
#include <cstring>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

using kelodbc::Value;

namespace {

std::string text(const KelString& value)
{
    const char* characters = static_cast<const char*>(value);
    return characters ? characters : "";
}

std::vector<std::string> gProgress;

void recordProgress(const KelString& line)
{
    gProgress.push_back(text(line));
}

enum class Database { SQLite, PostgreSQL };

// The database of one test, made afresh: a SQLite file in a temporary
// folder, or a new PostgreSQL cluster.
class Target {
public:
    explicit Target(Database kind) : fKind(kind)
    {
        if (kind == Database::PostgreSQL) {
            fServer = std::make_unique<pgtesting::Server>();
            if (!fServer->running())
                return;
            fConnection = "DRIVER=" + kelodbc::quoteConnectionValue(KelODBCDataSource::postgresDriver())
                + ";SERVER=127.0.0.1;PORT=" + std::to_string(fServer->port()) + ";DATABASE=postgres;UID=tw";
            return;
        }
        std::string pattern = "/tmp/tw-odbc-XXXXXX";
        if (mkdtemp(pattern.data()))
            fFolder = pattern;
        fConnection = "DRIVER=" + kelodbc::quoteConnectionValue(KelODBCDataSource::sqliteDriver())
            + ";DATABASE=" + kelodbc::quoteConnectionValue(fFolder + "/shapes.db");
    }
    ~Target()
    {
        if (!fFolder.empty()) {
            const std::string command = "rm -rf '" + fFolder + "'";
            if (std::system(command.c_str()) != 0) { }
        }
    }

    // Why the database cannot be had; empty when it can.
    std::string unavailable() const
    {
        if (fServer && !fServer->running())
            return "PostgreSQL: " + fServer->reason();
        return std::string();
    }

    // A new source on the database, initialised; null when it did not.
    std::unique_ptr<KelODBCDataSource> open()
    {
        auto source = std::make_unique<KelODBCDataSource>();
        source->fName = KelString(fConnection.c_str());
        KelDataSource::fProgress = recordProgress;
        // A server that has just started may still refuse logins a moment.
        for (int attempt = 0; attempt < 50; ++attempt) {
            if (source->initDataSrc(2))
                return source;
            if (fKind == Database::SQLite)
                break;
            usleep(100000);
        }
        ADD_FAILURE() << "the source did not initialise: " << source->lastError();
        return nullptr;
    }

    // One number a statement of the test's own answers.
    long count(KelODBCDataSource& source, const std::string& statement)
    {
        kelodbc::Statement query(source.connection());
        std::vector<Value> none;
        Value value;
        if (!query.run(statement, none) || !query.fetch() || !query.get(1, Value::Kind::Integer, value)) {
            ADD_FAILURE() << statement << ": " << query.error();
            return -1;
        }
        return static_cast<long>(value.fInteger);
    }

    const std::string& connection() const { return fConnection; }

private:
    Database fKind;
    std::unique_ptr<pgtesting::Server> fServer;
    std::string fFolder;
    std::string fConnection;
};

class OdbcSource : public testing::TestWithParam<Database> {
protected:
    void SetUp() override
    {
        gProgress.clear();
        KelCoreData::kelAssertionFailed(false);
        fTarget = std::make_unique<Target>(GetParam());
        if (const std::string reason = fTarget->unavailable(); !reason.empty())
            GTEST_SKIP() << reason;
    }
    // The debug flavour's assertions fail the test that fires them.
    void TearDown() override
    {
        KelDataSource::fProgress = nullptr;
        EXPECT_FALSE(KelCoreData::kelAssertionFailed()) << "a debug assertion fired (see standard error)";
    }

    std::unique_ptr<Target> fTarget;
};

std::string nameOf(const testing::TestParamInfo<Database>& info)
{
    return info.param == Database::SQLite ? "SQLite" : "PostgreSQL";
}

template <class T>
T* loaded(KelODBCDataSource& source, const char* className, long id)
{
    return dynamic_cast<T*>(source.getObject(KelAtom(className), id));
}

// A folder of SQLite files of one test, removed with it.
class SQLiteFolder {
public:
    SQLiteFolder()
    {
        std::string pattern = "/tmp/tw-odbc-files-XXXXXX";
        if (mkdtemp(pattern.data()))
            fFolder = pattern;
    }
    ~SQLiteFolder()
    {
        const std::string command = "rm -rf '" + fFolder + "'";
        if (!fFolder.empty() && std::system(command.c_str()) != 0) { }
    }
    SQLiteFolder(const SQLiteFolder&) = delete;
    SQLiteFolder& operator=(const SQLiteFolder&) = delete;

    // The connection string of a file of the folder.
    std::string connection(const std::string& file) const
    {
        return "DRIVER=" + kelodbc::quoteConnectionValue(KelODBCDataSource::sqliteDriver())
            + ";DATABASE=" + kelodbc::quoteConnectionValue(fFolder + "/" + file);
    }

private:
    std::string fFolder;
};

} // namespace

TEST_P(OdbcSource, AHierarchyBecomesTablesAndItsObjectsComeBackWhole)
{
    long ringId = 0, circleId = 0;
    {
        std::unique_ptr<KelODBCDataSource> source = fTarget->open();
        ASSERT_TRUE(source);
        for (const char* table : { "KELClass", "KELField", "KELRoot", "KELArray", "SampleShape", "SampleCircle",
                                   "SampleRing" })
            EXPECT_TRUE(source->getSchemaMgr()->tableExists(KelString(table))) << table;
        EXPECT_EQ(fTarget->count(*source, "select count(*) from KELClass where ID in (31, 32, 33)"), 3);
        EXPECT_EQ(fTarget->count(*source, "select count(*) from KELField where class_id = 31"), 5);
        EXPECT_EQ(fTarget->count(*source, "select count(*) from KELField where class_id = 32 and is_array = 1"), 1);

        // Held as the arrays and references hold their objects.
        KelRef<SampleCircle> held(new SampleCircle);
        SampleCircle& circle = *static_cast<SampleCircle*>(held);
        circle.fLabel = KelString("disc");
        circle.fRadius = 4294967295ul;
        SampleRing ring;
        ring.fLabel = KelString("it's a \"ring\"; --");
        ring.fArea = 0.1;
        ring.fMade.setDateTime(2024, 2, 29, 23, 59, 58);
        ring.fCost.setCurrency(-12, -3456);
        ring.fRadius = 7ul;
        ring.fInner = static_cast<short>(-32768);
        ring.fLink = &circle;
        auto* first = new SampleShape;
        first->fLabel = KelString("part one");
        auto* second = new SampleCircle;
        second->fLabel = KelString("part two");
        second->fRadius = 3ul;
        ring.fParts.add(first);
        ring.fParts.add(second);
        ring.fParts.add(&circle);
        ring.update();
        ringId = ring.dbGetId();
        circleId = circle.dbGetId();
        ASSERT_GT(ringId, 0);
        ASSERT_GT(circleId, 0) << "the referenced circle was written first";
        EXPECT_NE(ringId, circleId) << "ids are those of the base-most table";
        EXPECT_EQ(fTarget->count(*source, "select count(*) from SampleShape"), 4) << "the parts were written too";
        EXPECT_EQ(fTarget->count(*source, "select count(*) from SampleCircle"), 3);
        EXPECT_EQ(fTarget->count(*source, "select count(*) from SampleRing"), 1);
        EXPECT_EQ(fTarget->count(*source, "select count(*) from KELArray"), 3);
        source->shutdownDataSrc();
    }

    std::unique_ptr<KelODBCDataSource> source = fTarget->open();
    ASSERT_TRUE(source);
    auto* ring = loaded<SampleRing>(*source, "SampleRing", ringId);
    ASSERT_NE(ring, nullptr);
    KelRef<KelObject> hold(ring);
    EXPECT_EQ(text(ring->fLabel), "it's a \"ring\"; --");
    EXPECT_EQ(static_cast<double>(ring->fArea), 0.1);
    EXPECT_EQ(ring->fMade.getYear(), 2024);
    EXPECT_EQ(ring->fMade.getMonth(), 2);
    EXPECT_EQ(ring->fMade.getDay(), 29);
    EXPECT_EQ(ring->fMade.getHour(), 23);
    EXPECT_EQ(ring->fMade.getMinute(), 59);
    EXPECT_EQ(ring->fMade.getSecond(), 58);
    SampleRing expected;
    expected.fCost.setCurrency(-12, -3456);
    EXPECT_TRUE(ring->fCost.getValue() == expected.fCost.getValue());
    EXPECT_EQ(static_cast<unsigned long>(ring->fRadius), 7ul);
    EXPECT_EQ(static_cast<short>(ring->fInner), -32768);
    auto* link = dynamic_cast<SampleCircle*>(static_cast<SampleShape*>(ring->fLink));
    ASSERT_NE(link, nullptr) << "the reference comes back as the subclass it was written as";
    EXPECT_EQ(text(link->fLabel), "disc");
    EXPECT_EQ(static_cast<unsigned long>(link->fRadius), 4294967295ul);
    EXPECT_EQ(link->dbGetId(), circleId);
    ASSERT_EQ(ring->fParts.length(), 3) << "the array keeps its elements, in order";
    EXPECT_EQ(text(ring->fParts[0]->fLabel), "part one");
    auto* part = dynamic_cast<SampleCircle*>(static_cast<SampleShape*>(ring->fParts[1]));
    ASSERT_NE(part, nullptr) << "an element comes back as its own class";
    EXPECT_EQ(static_cast<unsigned long>(part->fRadius), 3ul);
    EXPECT_EQ(static_cast<SampleShape*>(ring->fParts[2]), link) << "an element the reference names is one object";

    // A change is written in place and read back by the next source.
    ring->fInner = static_cast<short>(32767);
    ring->fLabel = KelString("renamed");
    ring->fParts.removeAt(0);
    ring->update();
    EXPECT_EQ(fTarget->count(*source, "select count(*) from SampleShape"), 4);
    EXPECT_EQ(fTarget->count(*source, "select count(*) from KELArray"), 2) << "the array's rows are replaced";
    source->shutdownDataSrc();
    hold = static_cast<KelObject*>(nullptr);
    source.reset();

    source = fTarget->open();
    ASSERT_TRUE(source);
    ring = loaded<SampleRing>(*source, "SampleRing", ringId);
    ASSERT_NE(ring, nullptr);
    hold = ring;
    EXPECT_EQ(static_cast<short>(ring->fInner), 32767);
    EXPECT_EQ(text(ring->fLabel), "renamed");
    ASSERT_EQ(ring->fParts.length(), 2);
    EXPECT_EQ(text(ring->fParts[0]->fLabel), "part two");

    // Removal takes the object's row from every table of its hierarchy.
    ring->remove();
    EXPECT_FALSE(ring->isPersistent());
    EXPECT_EQ(fTarget->count(*source, "select count(*) from SampleRing"), 0);
    EXPECT_EQ(fTarget->count(*source, "select count(*) from SampleCircle"), 2);
    EXPECT_EQ(fTarget->count(*source, "select count(*) from SampleShape"), 3);
    EXPECT_EQ(fTarget->count(*source, "select count(*) from KELArray"), 0) << "its array's rows go with it";
    SampleRing gone;
    KelDBRecord* rings = source->getDataMgr()->getRecord(KelAtom("SampleRing"));
    ASSERT_NE(rings, nullptr);
    EXPECT_FALSE(rings->loadObject(&gone, ringId));
}

// Each column type code at both ends of its range, and a text cut to its
// column's length, read back by a new source.
TEST_P(OdbcSource, EveryKindOfMemberKeepsBothEndsOfItsRange)
{
    struct Case {
        const char* name;
        char grade;
        unsigned char bin;
        short inner;
        unsigned short aisle;
        int quantity;
        unsigned int serial;
        long lot;
        unsigned long radius;
        float weight;
        double area;
        bool active;
        const char* code;
        KelColJustification align;
        KelColJustification alignNumber;
        long units;
        long fraction;
        const char* label;
        const char* labelBack;
    };
    const Case cases[] = {
        { "lowest", CHAR_MIN, 0, SHRT_MIN, 0, INT_MIN, 0, LONG_MIN, 0, -FLT_MAX, -DBL_MAX, false, "",
          kelLeftColJustification, kelLeftColJustification, -2147483647L, -9999, "", "" },
        { "highest", CHAR_MAX, UCHAR_MAX, SHRT_MAX, USHRT_MAX, INT_MAX, UINT_MAX, LONG_MAX, ULONG_MAX, FLT_MAX,
          DBL_MAX, true, "sku-9", kelRightColJustification, kelCenterColJustification, 2147483647L, 9999,
          "abcdefghijklmnopqrst", "abcdefghijklmnopqrst" },
        { "small", 1, 1, 1, 1, 1, 1, 1, 1, 0.1f, 0.1 + 0.2, true, "x", kelCenterColJustification,
          kelRightColJustification, 0, 1, "zyxwvutsrqponmlkjihg", "zyxwvutsrqponmlkjihg" },
        // A double whose shortest text SQLite's driver reads back a digit off.
        { "ordinary", 2, 2, 2, 2, 2, 2, 2, 2, 0.5f, -20.449653954118862, false, "y", kelLeftColJustification,
          kelLeftColJustification, 12, 3400, "ordinary", "ordinary" },
    };
    std::vector<long> ids;
    {
        std::unique_ptr<KelODBCDataSource> source = fTarget->open();
        ASSERT_TRUE(source);
        std::vector<std::unique_ptr<SampleRing>> rings;
        for (const Case& c : cases) {
            auto& ring = rings.emplace_back(std::make_unique<SampleRing>());
            ring->fGrade = c.grade;
            ring->fBin = c.bin;
            ring->fInner = c.inner;
            ring->fAisle = c.aisle;
            ring->fQuantity = c.quantity;
            ring->fSerial = c.serial;
            ring->fLot = c.lot;
            ring->fRadius = c.radius;
            ring->fWeight = c.weight;
            ring->fArea = c.area;
            ring->fActive = c.active;
            ring->fCode = KelAtom(c.code);
            ring->fAlign = c.align;
            ring->fAlignNumber = c.alignNumber;
            ring->fCost.setCurrency(c.units, c.fraction);
            ring->fLabel = KelString(c.label);
            ring->update();
            ids.push_back(ring->dbGetId());
            ASSERT_GT(ids.back(), 0) << c.name;
        }
        source->shutdownDataSrc();
    }
    std::unique_ptr<KelODBCDataSource> source = fTarget->open();
    ASSERT_TRUE(source);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        auto* ring = loaded<SampleRing>(*source, "SampleRing", ids[i]);
        ASSERT_NE(ring, nullptr);
        KelRef<KelObject> hold(ring);
        EXPECT_EQ(static_cast<char>(ring->fGrade), c.grade);
        EXPECT_EQ(static_cast<unsigned char>(ring->fBin), c.bin);
        EXPECT_EQ(static_cast<short>(ring->fInner), c.inner);
        EXPECT_EQ(static_cast<unsigned short>(ring->fAisle), c.aisle);
        EXPECT_EQ(static_cast<int>(ring->fQuantity), c.quantity);
        EXPECT_EQ(static_cast<unsigned int>(ring->fSerial), c.serial);
        EXPECT_EQ(static_cast<long>(ring->fLot), c.lot);
        EXPECT_EQ(static_cast<unsigned long>(ring->fRadius), c.radius);
        EXPECT_EQ(static_cast<float>(ring->fWeight), c.weight);
        EXPECT_EQ(static_cast<double>(ring->fArea), c.area);
        EXPECT_EQ(static_cast<bool>(ring->fActive), c.active);
        EXPECT_EQ(std::string(KelAtom(ring->fCode.getValue()).str()), std::string(KelAtom(c.code).str()));
        EXPECT_EQ(static_cast<int>(ring->fAlign), static_cast<int>(c.align));
        EXPECT_EQ(static_cast<int>(ring->fAlignNumber), static_cast<int>(c.alignNumber));
        SampleRing expected;
        expected.fCost.setCurrency(c.units, c.fraction);
        EXPECT_TRUE(ring->fCost.getValue() == expected.fCost.getValue());
        EXPECT_EQ(text(ring->fLabel), c.labelBack);
        // What other clients of the database read: the numbers, not their
        // bytes taken another way.
        const std::string row = " from SampleRing where ID = " + std::to_string(ids[i]);
        EXPECT_EQ(fTarget->count(*source, "select fGrade" + row), c.grade);
        EXPECT_EQ(fTarget->count(*source, "select fBin" + row), c.bin);
        EXPECT_EQ(fTarget->count(*source, "select fAisle" + row), c.aisle);
        EXPECT_EQ(fTarget->count(*source, "select fQuantity" + row), c.quantity);
    }
}

// A member whose column a table lacks (an older database) gets its column
// in place from the schema update; the rows already there keep their
// values.
TEST_P(OdbcSource, TheSchemaUpdateAddsAMissingColumnAndKeepsTheRows)
{
    long id = 0;
    {
        std::unique_ptr<KelODBCDataSource> source = fTarget->open();
        ASSERT_TRUE(source);
        SampleRing ring;
        ring.fLabel = KelString("old");
        ring.fRadius = 11ul;
        ring.fInner = static_cast<short>(5);
        ring.update();
        id = ring.dbGetId();
        std::vector<Value> none;
        ASSERT_TRUE(source->run("alter table SampleRing drop column fInner", none));
        ASSERT_TRUE(source->run("delete from KELField where ID = 121", none));
        source->shutdownDataSrc();
    }
    gProgress.clear();
    std::unique_ptr<KelODBCDataSource> source = fTarget->open();
    ASSERT_TRUE(source);
    EXPECT_NE(std::find(gProgress.begin(), gProgress.end(), "Table: SampleRing Column: fInner added"), gProgress.end());
    EXPECT_EQ(fTarget->count(*source, "select count(*) from KELField where ID = 121"), 1);
    auto* ring = loaded<SampleRing>(*source, "SampleRing", id);
    ASSERT_NE(ring, nullptr);
    KelRef<KelObject> hold(ring);
    EXPECT_EQ(text(ring->fLabel), "old");
    EXPECT_EQ(static_cast<unsigned long>(ring->fRadius), 11ul);
    EXPECT_EQ(static_cast<short>(ring->fInner), 0) << "the new column holds nothing yet";
    ring->fInner = static_cast<short>(9);
    ring->update();
    EXPECT_EQ(fTarget->count(*source, "select fInner from SampleRing where ID = " + std::to_string(id)), 9);
}

// A database of an older shape of the hierarchy: SampleCircle was called
// OldCircle and its fRadius fSize, SampleRing had a member fObsolete and
// not yet fInner, and a class OldThing is gone. The schema update renames the class's table, migrates
// the changed tables and keeps every row, reference and array element.
TEST_P(OdbcSource, TheSchemaUpdateBringsAnOlderShapeUpToDateAndLosesNothing)
{
    long ringId = 0, circleId = 0;
    {
        std::unique_ptr<KelODBCDataSource> source = fTarget->open();
        ASSERT_TRUE(source);
        KelRef<SampleCircle> held(new SampleCircle);
        SampleCircle& circle = *static_cast<SampleCircle*>(held);
        circle.fLabel = KelString("disc");
        circle.fRadius = 4294967295ul;
        SampleRing ring;
        ring.fLabel = KelString("ring");
        ring.fRadius = 11ul;
        ring.fInner = static_cast<short>(5);
        ring.fQuantity = -7;
        ring.fLink = &circle;
        auto* part = new SampleShape;
        part->fLabel = KelString("part");
        ring.fParts.add(part);
        ring.fParts.add(&circle);
        ring.fCounts.add(5L);
        ring.fCounts.add(-6L);
        ring.update();
        ringId = ring.dbGetId();
        circleId = circle.dbGetId();
        ASSERT_GT(ringId, 0);
        ASSERT_GT(circleId, 0);
        // The older shape, made by hand.
        std::vector<Value> none;
        for (const char* statement :
             { "alter table SampleCircle rename to OldCircle", "update KELClass set name = 'OldCircle' where ID = 32",
               "alter table OldCircle rename column fRadius to fSize",
               "update KELField set name = 'fSize' where class_id = 32 and name = 'fRadius'",
               "alter table SampleRing add fObsolete INTEGER", "update SampleRing set fObsolete = 3",
               "insert into KELField (ID, name, type, is_array, class_id, is_unique, is_ref) "
               "values (199, 'fObsolete', 'KelNum<int>', 0, 33, 0, 0)",
               "alter table SampleRing drop column fInner",
               // A class the project no longer has, with an array of its own.
               "create table OldThing (ID INTEGER PRIMARY KEY, fThings INTEGER)",
               "insert into OldThing (ID, fThings) values (1, 900)",
               "insert into KELArray (ID, ObjectId, ClassId, ArrayFieldId) values (900, 1, 31, 900)",
               "insert into KELClass (ID, name) values (77, 'OldThing')",
               "insert into KELField (ID, name, type, is_array, class_id, is_unique, is_ref) "
               "values (770, 'fThings', 'SampleShape', 1, 77, 0, 0)",
               "insert into KELField (ID, name, type, is_array, class_id, is_unique, is_ref) "
               "values (771, 'fCounts', 'KelNum<long>', 1, 77, 0, 0)",
               "insert into KELArrayValue (ID, FieldId, ObjectId, Position, IntValue) values (900, 771, 1, 0, 4)",
               "delete from KELField where class_id = 33 and name = 'fInner'" })
            ASSERT_TRUE(source->run(statement, none)) << statement;
        source->shutdownDataSrc();
    }

    gProgress.clear();
    std::unique_ptr<KelODBCDataSource> source = fTarget->open();
    ASSERT_TRUE(source);
    auto said = [](const std::string& line) {
        return std::find(gProgress.begin(), gProgress.end(), line) != gProgress.end();
    };
    EXPECT_TRUE(said("Rename Table: OldCircle to Table: SampleCircle"));
    EXPECT_TRUE(said("Table: SampleRing Column: fObsolete removed"));
    KelDBSchemaMgr* schema = source->getSchemaMgr();
    EXPECT_FALSE(schema->tableExists(KelString("OldCircle")));
    EXPECT_FALSE(schema->tableExists(KelString("SampleCircle_KELMigrate")));
    EXPECT_FALSE(schema->columnExists(KelString("SampleRing"), KelString("fObsolete")));
    EXPECT_FALSE(schema->columnExists(KelString("SampleCircle"), KelString("fSize")));
    EXPECT_TRUE(schema->columnExists(KelString("SampleRing"), KelString("fInner")));
    // Foreign keys are made where the database can add them: not on SQLite.
    const bool keyed = GetParam() == Database::PostgreSQL;
    for (const char* table : { "SampleCircle", "SampleRing" })
        EXPECT_EQ(schema->foreignKeyExists(KelString(table), KelString("Super_FK_") + KelString(table)), keyed) << table;
    EXPECT_EQ(fTarget->count(*source, "select count(*) from KELClass where ID = 32 and name = 'SampleCircle'"), 1);
    EXPECT_EQ(fTarget->count(*source, "select count(*) from KELField where ID = 199"), 0);
    EXPECT_FALSE(schema->tableExists(KelString("OldThing"))) << "a class the project lost loses its table";
    EXPECT_EQ(fTarget->count(*source, "select count(*) from KELClass where ID = 77"), 0);
    EXPECT_EQ(fTarget->count(*source, "select count(*) from KELField where class_id = 77"), 0);
    EXPECT_EQ(fTarget->count(*source, "select count(*) from KELArray where ArrayFieldId = 900"), 0)
        << "and the rows of its arrays";
    EXPECT_EQ(fTarget->count(*source, "select count(*) from KELArrayValue where FieldId = 771"), 0)
        << "of objects and of numbers";
    EXPECT_EQ(fTarget->count(*source, "select count(*) from KELField where class_id = 32 and name = 'fRadius'"), 1);
    EXPECT_EQ(fTarget->count(*source, "select count(*) from SampleCircle"), 2) << "the circle's rows were kept";
    EXPECT_EQ(fTarget->count(*source, "select count(*) from SampleRing"), 1);

    auto check = [&](SampleRing* ring, short inner) {
        ASSERT_NE(ring, nullptr);
        EXPECT_EQ(text(ring->fLabel), "ring");
        EXPECT_EQ(static_cast<unsigned long>(ring->fRadius), 11ul) << "the renamed member kept its value";
        EXPECT_EQ(static_cast<int>(ring->fQuantity), -7);
        EXPECT_EQ(static_cast<short>(ring->fInner), inner);
        auto* link = dynamic_cast<SampleCircle*>(static_cast<SampleShape*>(ring->fLink));
        ASSERT_NE(link, nullptr) << "the reference survived the migration";
        EXPECT_EQ(link->dbGetId(), circleId);
        EXPECT_EQ(static_cast<unsigned long>(link->fRadius), 4294967295ul);
        ASSERT_EQ(ring->fParts.length(), 2) << "the array survived the migration";
        EXPECT_EQ(text(ring->fParts[0]->fLabel), "part");
        EXPECT_EQ(static_cast<SampleShape*>(ring->fParts[1]), link);
        ASSERT_EQ(ring->fCounts.length(), 2) << "so did the array of numbers";
        EXPECT_EQ(static_cast<long>(ring->fCounts[0]), 5);
        EXPECT_EQ(static_cast<long>(ring->fCounts[1]), -6);
    };
    auto* ring = loaded<SampleRing>(*source, "SampleRing", ringId);
    KelRef<KelObject> hold(ring);
    check(ring, 0);
    ASSERT_NE(ring, nullptr);
    // The new shape is written and read as any other.
    ring->fInner = static_cast<short>(9);
    ring->update();
    {
        SampleRing another;
        another.fLabel = KelString("another");
        another.update();
        EXPECT_GT(another.dbGetId(), ringId);
    }
    source->shutdownDataSrc();
    hold = static_cast<KelObject*>(nullptr);
    source.reset();

    gProgress.clear();
    source = fTarget->open();
    ASSERT_TRUE(source);
    EXPECT_FALSE(said("Rename Table: OldCircle to Table: SampleCircle")) << "an update once done is not done again";
    ring = loaded<SampleRing>(*source, "SampleRing", ringId);
    hold = ring;
    check(ring, 9);
}

// An object of a derived class freed while its source stays open leaves
// its record (its base class's destructor names the base class), so that
// its row is read anew and not into freed memory.
TEST_P(OdbcSource, AFreedObjectOfADerivedClassLeavesItsRecord)
{
    std::unique_ptr<KelODBCDataSource> source = fTarget->open();
    ASSERT_TRUE(source);
    long id = 0;
    {
        SampleRing ring;
        ring.fLabel = KelString("freed");
        ring.update();
        id = ring.dbGetId();
        ASSERT_GT(id, 0);
    }
    KelDBRecord* rings = source->getDataMgr()->getRecord(KelAtom("SampleRing"));
    ASSERT_NE(rings, nullptr);
    EXPECT_EQ(rings->getObjectFromId(id), nullptr);
    auto* ring = loaded<SampleRing>(*source, "SampleRing", id);
    ASSERT_NE(ring, nullptr);
    KelRef<KelObject> hold(ring);
    EXPECT_EQ(text(ring->fLabel), "freed");
}

// A record's own statement takes its values as bound parameters only; its
// rows come back as objects, one at a time (attached to their rows) or all
// at once.
TEST_P(OdbcSource, ARecordsStatementBindsEveryValue)
{
    std::unique_ptr<KelODBCDataSource> source = fTarget->open();
    ASSERT_TRUE(source);
    SampleShape first, second;
    first.fLabel = KelString("one");
    second.fLabel = KelString("two");
    first.update();
    second.update();
    KelDBRecord* record = source->getDataMgr()->getRecord(KelAtom("SampleShape"));
    ASSERT_NE(record, nullptr);
    struct Case {
        const char* label;
        long rows;
    };
    const Case cases[] = { { "one", 1 }, { "x' or '1' = '1", 0 }, { "two' --", 0 }, { "", 0 } };
    for (const Case& c : cases) {
        ASSERT_TRUE(record->executeSQL(KelString("select \"fLabel\", \"ID\" from \"SampleShape\" where \"fLabel\" = ?"),
                                       { KelString(c.label) }))
            << c.label;
        KelArray<SampleShape> rows;
        EXPECT_TRUE(record->getResults(rows));
        ASSERT_EQ(rows.length(), c.rows) << c.label;
        if (c.rows) {
            EXPECT_EQ(text(rows[0]->fLabel), c.label);
            EXPECT_EQ(static_cast<double>(rows[0]->fArea), 0.0) << "the row id is read into no member";
        }
    }
    ASSERT_TRUE(record->executeSQL(KelString("select ID, fLabel from SampleShape where fLabel <> ? order by ID"),
                                   { KelString("nothing") }));
    KelRef<KelObject> row = record->getObject();
    EXPECT_EQ(static_cast<KelObject*>(row), static_cast<KelObject*>(&first)) << "the object attached to the row";
    row = record->getObject();
    EXPECT_EQ(static_cast<KelObject*>(row), static_cast<KelObject*>(&second));
    EXPECT_EQ(static_cast<KelObject*>(record->getObject()), nullptr) << "nothing after the last row";
    // A statement the database refuses answers false. (PostgreSQL's ODBC
    // driver keeps a few bytes of every refused statement with parameters,
    // which the leak check of the sanitizer build would report as ours.)
    if (GetParam() == Database::SQLite) {
        EXPECT_FALSE(
            record->executeSQL(KelString("select nothing from SampleShape where fLabel = ?"), { KelString("a") }));
    }

    // setObject writes an attached object's row and refuses a transient one.
    first.fLabel = KelString("changed");
    EXPECT_TRUE(record->setObject(&first));
    EXPECT_EQ(fTarget->count(*source, "select count(*) from SampleShape where fLabel = 'changed'"), 1);
    SampleShape transient;
    EXPECT_FALSE(record->setObject(&transient));
}

TEST_P(OdbcSource, RootsAreNamedByBoundTextAndFoundAgain)
{
    const KelString name("main'; drop table KELRoot; --");
    {
        std::unique_ptr<KelODBCDataSource> source = fTarget->open();
        ASSERT_TRUE(source);
        SampleCircle circle;
        circle.fLabel = KelString("root");
        source->addRoot(name, &circle);
        EXPECT_TRUE(circle.isPersistent());
        source->shutdownDataSrc();
    }
    std::unique_ptr<KelODBCDataSource> source = fTarget->open();
    ASSERT_TRUE(source);
    SampleCircle into;
    ASSERT_TRUE(source->getRoot(&into, name));
    EXPECT_EQ(text(into.fLabel), "root");
    EXPECT_TRUE(into.isPersistent());
    KelObject* made = source->getRoot(name);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made, &into) << "the object already attached to the row";
    SampleCircle none;
    EXPECT_FALSE(source->getRoot(&none, KelString("main")));
    EXPECT_EQ(source->getRoot(KelString("main")), nullptr);

    source->removeRoot(name);
    EXPECT_FALSE(source->getRoot(&none, name));
    EXPECT_EQ(fTarget->count(*source, "select count(*) from KELRoot"), 0);
}

// A row the database refuses (a second shape of a unique label) leaves the
// object transient and says why; the first keeps its row.
TEST_P(OdbcSource, ARefusedRowLeavesTheObjectTransient)
{
    std::unique_ptr<KelODBCDataSource> source = fTarget->open();
    ASSERT_TRUE(source);
    SampleShape first, second;
    first.fLabel = KelString("same");
    second.fLabel = KelString("same");
    first.update();
    ASSERT_TRUE(first.isPersistent());
    second.update();
    EXPECT_FALSE(second.isPersistent());
    EXPECT_EQ(second.dbGetId(), -1);
    KelDBRecord* record = source->getDataMgr()->getRecord(KelAtom("SampleShape"));
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(static_cast<KelODBCRecord*>(record)->lastError().empty());
    EXPECT_EQ(fTarget->count(*source, "select count(*) from SampleShape"), 1);
}

// Arrays of numbers and texts keep their elements, in order, at both ends
// of their ranges; a write replaces them and a removal takes them along.
TEST_P(OdbcSource, ArraysOfNumbersAndTextsComeBackInOrder)
{
    const std::string longText(300, 'w');
    const std::vector<long> counts { LONG_MIN, 0, -1, LONG_MAX };
    const std::vector<double> weights { -DBL_MAX, 0.1, 0.1 + 0.2, DBL_MAX };
    const std::vector<std::string> names { "", "it's \"quoted\"; --", longText };
    long fullId = 0, emptyId = 0;
    {
        std::unique_ptr<KelODBCDataSource> source = fTarget->open();
        ASSERT_TRUE(source);
        EXPECT_TRUE(source->primArraysCanPersist());
        EXPECT_EQ(fTarget->count(*source, "select count(*) from KELField where class_id = 33 and is_array = 1"), 3);
        SampleRing full, empty;
        full.fLabel = KelString("full");
        empty.fLabel = KelString("empty");
        for (long count : counts)
            full.fCounts.add(count);
        for (double weight : weights)
            full.fWeights.add(weight);
        for (const std::string& name : names)
            full.fNames.add(KelString(name.c_str()));
        full.update();
        empty.update();
        fullId = full.dbGetId();
        emptyId = empty.dbGetId();
        ASSERT_GT(fullId, 0);
        ASSERT_GT(emptyId, 0);
        EXPECT_EQ(fTarget->count(*source, "select count(*) from KELArrayValue"), 11);
        source->shutdownDataSrc();
    }
    std::unique_ptr<KelODBCDataSource> source = fTarget->open();
    ASSERT_TRUE(source);
    auto* full = loaded<SampleRing>(*source, "SampleRing", fullId);
    ASSERT_NE(full, nullptr);
    KelRef<KelObject> holdFull(full);
    ASSERT_EQ(full->fCounts.length(), static_cast<long>(counts.size()));
    for (std::size_t i = 0; i < counts.size(); ++i)
        EXPECT_EQ(static_cast<long>(full->fCounts[static_cast<long>(i)]), counts[i]) << i;
    ASSERT_EQ(full->fWeights.length(), static_cast<long>(weights.size()));
    for (std::size_t i = 0; i < weights.size(); ++i)
        EXPECT_EQ(static_cast<double>(full->fWeights[static_cast<long>(i)]), weights[i]) << i;
    EXPECT_EQ(static_cast<double>(full->fWeights[2]), 0.1 + 0.2) << "a double keeps all its digits";
    ASSERT_EQ(full->fNames.length(), static_cast<long>(names.size()));
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(text(KelString(full->fNames[static_cast<long>(i)])), names[i]) << i;
    auto* empty = loaded<SampleRing>(*source, "SampleRing", emptyId);
    ASSERT_NE(empty, nullptr);
    KelRef<KelObject> holdEmpty(empty);
    EXPECT_EQ(empty->fCounts.length(), 0);
    EXPECT_EQ(empty->fNames.length(), 0);

    // A write replaces the elements of the row it writes, and of no other.
    full->fCounts.removeAt(0);
    full->fNames.removeAll();
    empty->fNames.add(KelString("first"));
    full->update();
    empty->update();
    EXPECT_EQ(fTarget->count(*source, "select count(*) from KELArrayValue where ObjectId = " + std::to_string(fullId)),
              7);
    SampleRing again;
    KelDBRecord* rings = source->getDataMgr()->getRecord(KelAtom("SampleRing"));
    ASSERT_NE(rings, nullptr);
    ASSERT_TRUE(rings->loadObject(&again, fullId));
    ASSERT_EQ(again.fCounts.length(), 3);
    EXPECT_EQ(static_cast<long>(again.fCounts[0]), 0);
    EXPECT_EQ(static_cast<long>(again.fCounts[2]), LONG_MAX);
    EXPECT_EQ(again.fNames.length(), 0);
    SampleRing other;
    ASSERT_TRUE(rings->loadObject(&other, emptyId));
    ASSERT_EQ(other.fNames.length(), 1);
    EXPECT_EQ(text(KelString(other.fNames[0])), "first");

    full->remove();
    EXPECT_EQ(fTarget->count(*source, "select count(*) from KELArrayValue where ObjectId = " + std::to_string(fullId)),
              0);
    EXPECT_EQ(fTarget->count(*source, "select count(*) from KELArrayValue"), 1);
}

// A change made in a transaction that is rolled back is not in the
// database; one that is committed is, and an object whose row was rolled
// back gets its row again when it is next written.
TEST_P(OdbcSource, ARolledBackChangeIsNotInTheDatabase)
{
    std::unique_ptr<KelODBCDataSource> source = fTarget->open();
    ASSERT_TRUE(source);
    SampleShape kept;
    kept.fLabel = KelString("kept");
    kept.update();
    ASSERT_TRUE(kept.isPersistent());

    ASSERT_TRUE(source->executeSQL(KelString("begin"), true));
    SampleCircle dropped;
    dropped.fLabel = KelString("dropped");
    dropped.fParts.add(new SampleShape);
    dropped.update();
    kept.fLabel = KelString("changed");
    kept.update();
    EXPECT_EQ(fTarget->count(*source, "select count(*) from SampleCircle"), 1) << "seen inside the transaction";
    ASSERT_TRUE(source->executeSQL(KelString("rollback"), true));
    EXPECT_EQ(fTarget->count(*source, "select count(*) from SampleCircle"), 0);
    EXPECT_EQ(fTarget->count(*source, "select count(*) from SampleShape"), 1);
    EXPECT_EQ(fTarget->count(*source, "select count(*) from SampleShape where fLabel = 'kept'"), 1);
    EXPECT_EQ(fTarget->count(*source, "select count(*) from KELArray"), 0);

    ASSERT_TRUE(source->executeSQL(KelString("begin"), true));
    dropped.update();
    ASSERT_TRUE(source->executeSQL(KelString("commit"), true));
    EXPECT_EQ(fTarget->count(*source, "select count(*) from SampleCircle"), 1) << "the row is written again";
    EXPECT_EQ(fTarget->count(*source,
                              "select count(*) from SampleShape where fLabel = 'dropped' and ID = "
                                  + std::to_string(dropped.dbGetId())),
              1);
    source->shutdownDataSrc();
    source = fTarget->open();
    ASSERT_TRUE(source);
    EXPECT_EQ(fTarget->count(*source, "select count(*) from SampleCircle"), 1) << "a commit lasts";
}

// The catalogue as the database keeps it: the columns with the codes their
// types hold, a text column's length, the primary key, and the database's
// type names read back as member types.
TEST_P(OdbcSource, TheCatalogueGivesColumnTypesKeysAndTypeNames)
{
    std::unique_ptr<KelODBCDataSource> source = fTarget->open();
    ASSERT_TRUE(source);
    KelDBSchemaMgr* schema = source->getSchemaMgr();
    CArray<KelDBColumnInfo, KelDBColumnInfo&> columns;
    ASSERT_TRUE(schema->getColumnList(KelString("SampleShape"), columns));
    struct Expected {
        const char* name;
        KelDBType code;
        int size;
    };
    const Expected expected[] = {
        { "ID", kelDBLong, 0 },          { "fLabel", kelDBString, 20 }, { "fArea", kelDBDouble, 0 },
        { "fMade", kelDBDateTime, 0 },   { "fLink", kelDBLong, 0 },     { "fLink_ClassID", kelDBLong, 0 },
        { "fCost", kelDBULong, 0 },
    };
    ASSERT_EQ(columns.GetSize(), static_cast<int>(std::size(expected)));
    for (int i = 0; i < columns.GetSize(); ++i) {
        const Expected& e = expected[i];
        EXPECT_TRUE(kelodbc::sameName(text(columns[i].fName), e.name)) << text(columns[i].fName);
        EXPECT_EQ(columns[i].fType, e.code) << e.name;
        EXPECT_EQ(columns[i].fSize, e.size) << e.name;
    }
    ASSERT_TRUE(schema->getColumnList(KelString("SampleRing"), columns));
    // (PostgreSQL's ODBC driver keeps a few bytes of a refused statement,
    // which the leak check of the sanitizer build would report as ours.)
    if (GetParam() == Database::SQLite) {
        EXPECT_FALSE(schema->getColumnList(KelString("NoSuchTable"), columns));
    }
    EXPECT_FALSE(schema->getColumnList(KelString("SampleShape; drop table SampleShape"), columns));

    struct TypeCase {
        const char* table;
        const char* column;
        const char* type;
        bool holds;
    };
    const TypeCase typeCases[] = {
        { "SampleShape", "fLabel", "KelString", true },       { "SampleShape", "fLabel", "KelNum<long>", false },
        { "SampleShape", "fArea", "KelNum<double>", true },   { "SampleShape", "fMade", "KelDateTime", true },
        { "SampleRing", "fInner", "KelNum<short>", true },    { "SampleRing", "fQuantity", "KelNum<int>", true },
        { "SampleRing", "fSerial", "KelNum<unsigned int>", true }, { "SampleShape", "fNone", "KelString", false },
    };
    for (const TypeCase& c : typeCases)
        EXPECT_EQ(schema->getColumnType(KelString(c.table), KelString(c.column), KelAtom(c.type)), c.holds)
            << c.table << "." << c.column << " " << c.type;

    KelPrimitiveArray<KelString> key;
    ASSERT_TRUE(schema->getPrimaryKey(KelString("SampleShape"), KelString(""), key));
    ASSERT_EQ(key.length(), 1);
    EXPECT_TRUE(kelodbc::sameName(text(KelString(key[0])), "ID"));
    EXPECT_TRUE(schema->setPrimaryKey(KelString("SampleShape"), KelString("SampleShape_pkey"), key))
        << "the key it has already";
    std::vector<Value> none;
    ASSERT_TRUE(source->run("create table KeyedPair (a INTEGER NOT NULL, b INTEGER NOT NULL, c INTEGER)", none));
    KelPrimitiveArray<KelString> pair;
    EXPECT_FALSE(schema->getPrimaryKey(KelString("KeyedPair"), KelString(""), pair)) << "no key yet";
    pair.add(KelString("a"));
    pair.add(KelString("b"));
    const bool canChange = GetParam() == Database::PostgreSQL;
    EXPECT_EQ(schema->setPrimaryKey(KelString("KeyedPair"), KelString("KeyedPair_AB"), pair), canChange);
    KelPrimitiveArray<KelString> back;
    EXPECT_EQ(schema->getPrimaryKey(KelString("KeyedPair"), KelString(""), back), canChange);
    if (canChange) {
        ASSERT_EQ(back.length(), 2);
        EXPECT_EQ(text(KelString(back[0])), "a");
        EXPECT_EQ(text(KelString(back[1])), "b");
        EXPECT_FALSE(source->run("insert into KeyedPair (a, b) values (1, 1), (1, 1)", none)) << "the key holds";
        // A key of another name is replaced too.
        KelPrimitiveArray<KelString> single;
        single.add(KelString("b"));
        EXPECT_TRUE(schema->setPrimaryKey(KelString("KeyedPair"), KelString("KeyedPair_B"), single));
        ASSERT_TRUE(schema->getPrimaryKey(KelString("KeyedPair"), KelString(""), back));
        ASSERT_EQ(back.length(), 1);
        EXPECT_EQ(text(KelString(back[0])), "b");
    }

    KelPrimitiveArray<KelString> types;
    source->getAllDBTypes(types);
    ASSERT_GT(types.length(), 3);
    std::vector<std::string> listed;
    for (long i = 0; i < types.length(); ++i)
        listed.push_back(text(KelString(types[i])));
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()).size(), listed.size()) << "each name once";
    struct SystemCase {
        const char* sqlite;
        const char* postgres;
        const char* system;
    };
    const SystemCase systemCases[] = {
        { "varchar", "varchar", "KelString" },         { "integer", "int4", "KelNum<long>" },
        { "double", "float8", "KelNum<double>" },      { "timestamp", "timestamptz", "KelDateTime" },
        { "smallint", "int2", "KelNum<short>" },        { "no such type", "no such type", nullptr },
    };
    for (const SystemCase& c : systemCases) {
        const char* name = GetParam() == Database::SQLite ? c.sqlite : c.postgres;
        const KelAtom system = schema->getSystemTypeFromDBType(KelAtom(name));
        EXPECT_EQ(std::string(system.str() ? system.str() : ""), std::string(c.system ? c.system : "")) << name;
        if (c.system) {
            auto same = [&](const std::string& listedName) { return kelodbc::sameName(listedName, name); };
            EXPECT_NE(std::find_if(listed.begin(), listed.end(), same), listed.end())
                << name << " is one of the database's types: " << testing::PrintToString(listed);
        }
    }
}

// The objects a where clause of the application selects: the clause may
// name the columns of the class and of its bases, selects only objects of
// the class, and its literals are bound; a clause outside the condition
// language selects nothing and runs nothing.
TEST_P(OdbcSource, AWhereClauseSelectsObjectsOfTheClassAndBindsItsLiterals)
{
    std::unique_ptr<KelODBCDataSource> source = fTarget->open();
    ASSERT_TRUE(source);
    SampleShape plain;
    plain.fLabel = KelString("a");
    plain.update();
    // Held as the arrays that read them hold them.
    std::vector<KelRef<SampleCircle>> circles;
    for (const auto& [label, radius] : std::vector<std::pair<const char*, unsigned long>> {
             { "b", 1 }, { "c", 6 }, { "it's", 9 } }) {
        KelRef<SampleCircle>& circle = circles.emplace_back(new SampleCircle);
        circle->fLabel = KelString(label);
        circle->fRadius = radius;
        circle->update();
        ASSERT_TRUE(circle->isPersistent());
    }
    struct Case {
        const char* where;
        bool reads;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        { "", true, { "b", "c", "it's" } },
        { "fRadius > 5", true, { "c", "it's" } },
        { "fLabel = 'a'", true, {} },
        { "fLabel = 'it''s' or fRadius = 1", true, { "b", "it's" } },
        { "fLabel = 'b'' or ''1'' = ''1'", true, {} },
        { "fLabel like 'c%' and not fRadius < 2", true, { "c" } },
        { "fLabel = 'b'; delete from SampleShape", false, {} },
        { "fLabel = 'b' --", false, {} },
        { "fRadius > (select max(ID) from KELClass)", false, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        KelPrimitiveArray<long> ids;
        EXPECT_EQ(source->getResults(ids, KelAtom("SampleCircle"), KelString(c.where)), c.reads);
        KelArray<SampleCircle> objects;
        EXPECT_EQ(source->getResults(KelAtom("SampleCircle"), objects, KelString(c.where)), c.reads);
        ASSERT_EQ(objects.length(), static_cast<long>(c.labels.size()));
        ASSERT_EQ(ids.length(), static_cast<long>(c.labels.size()));
        for (std::size_t i = 0; i < c.labels.size(); ++i) {
            EXPECT_EQ(text(objects[static_cast<long>(i)]->fLabel), c.labels[i]);
            EXPECT_EQ(objects[static_cast<long>(i)]->dbGetId(), static_cast<long>(ids[static_cast<long>(i)]));
        }
        long first = -7;
        EXPECT_EQ(source->getObject(first, KelAtom("SampleCircle"), KelString(c.where)), !c.labels.empty());
        if (!c.labels.empty()) {
            EXPECT_EQ(first, static_cast<long>(ids[0]));
        }
    }
    EXPECT_EQ(fTarget->count(*source, "select count(*) from SampleShape"), 4) << "no statement of a clause ran";
    KelObject* found = source->getObject(KelAtom("SampleCircle"), KelString("fLabel = 'c'"));
    EXPECT_EQ(found, static_cast<SampleCircle*>(circles[1])) << "the object attached to the row";
    EXPECT_EQ(source->getObject(KelAtom("SampleCircle"), KelString("fLabel = 'none'")), nullptr);
    SampleCircle into;
    ASSERT_TRUE(source->getObject(&into, KelString("fRadius = 9")));
    EXPECT_EQ(text(into.fLabel), "it's");
    EXPECT_FALSE(source->getObject(&into, KelString("fRadius = 10")));
    KelArray<SampleCircle> none;
    EXPECT_FALSE(source->getResults(KelAtom("NoSuchClass"), none, KelString("")));
}

// A class bound to a table of a legacy database (no row-id column): an
// insert bind adds rows, a select bind reads them, an update bind writes
// the rows its where clause names, and the navigator writes and removes
// the row its current object's key names, never any other.
TEST_P(OdbcSource, BindsWriteTheRowsOfALegacyTable)
{
    std::unique_ptr<KelODBCDataSource> opened = fTarget->open();
    ASSERT_TRUE(opened);
    KelODBCDataSource* source = opened.get();
    KelRef<KelDataSource> held(opened.release());
    KelRef<KelFramework> frame(new KelFramework);
    frame->setDataSource(source);
    std::vector<Value> none;
    ASSERT_TRUE(source->run("create table PARTS (part_no INTEGER, label VARCHAR(20))", none));
    auto labels = [&]() {
        kelodbc::Statement query(source->connection());
        std::vector<Value> noValues;
        std::string all;
        if (query.run("select part_no, label from PARTS order by part_no", noValues)) {
            Value number, label;
            while (query.fetch() && query.get(1, Value::Kind::Integer, number) && query.get(2, Value::Kind::Text, label))
                all += std::to_string(number.fInteger) + "=" + label.fText + " ";
        }
        return all;
    };

    {
        KelDBBind insert(KelAtom("SampleLegacyPart"), KelString(""), KelDBBind::kelBindInsert);
        for (long number : { 1L, 2L, 3L }) {
            KelRef<KelObject> part(new SampleLegacyPart);
            auto* typed = static_cast<SampleLegacyPart*>(static_cast<KelObject*>(part));
            typed->fPartNo = number;
            typed->fLabel = KelString(("part " + std::to_string(number)).c_str());
            typed->fNote = KelString("not stored");
            EXPECT_TRUE(insert.insertObject(part)) << number;
        }
    }
    EXPECT_EQ(labels(), "1=part 1 2=part 2 3=part 3 ");

    {
        KelDBBind select(KelAtom("SampleLegacyPart"), KelString("part_no >= 2"), KelDBBind::kelBindSelect);
        KelArray<SampleLegacyPart> rows;
        ASSERT_TRUE(select.getResults(rows));
        ASSERT_EQ(rows.length(), 2);
        EXPECT_EQ(static_cast<long>(rows[0]->fPartNo), 2);
        EXPECT_EQ(text(rows[1]->fLabel), "part 3");
    }

    {
        KelDBBind update(KelAtom("SampleLegacyPart"), KelString("part_no = 2"), KelDBBind::kelBindUpdate);
        KelRef<KelObject> part(new SampleLegacyPart);
        auto* typed = static_cast<SampleLegacyPart*>(static_cast<KelObject*>(part));
        typed->fPartNo = 2L;
        typed->fLabel = KelString("second");
        EXPECT_TRUE(update.setObject(part));
        EXPECT_EQ(labels(), "1=part 1 2=second 3=part 3 ");
        KelDBBind missing(KelAtom("SampleLegacyPart"), KelString("part_no = 9"), KelDBBind::kelBindUpdate);
        EXPECT_FALSE(missing.setObject(part)) << "no row is the one named";
        EXPECT_EQ(labels(), "1=part 1 2=second 3=part 3 ");
    }

    {
        KelDBNavigator navigator;
        SampleLegacyPart member;
        navigator.setMember(&member);
        // The rows come in the database's order.
        for (int moves = 0; moves < 3 && static_cast<long>(member.fPartNo) != 2; ++moves)
            navigator.navNext();
        ASSERT_EQ(static_cast<long>(member.fPartNo), 2);
        member.fLabel = KelString("posted");
        navigator.navPost();
        EXPECT_EQ(labels(), "1=part 1 2=posted 3=part 3 ") << "the current row only, by its key";
        navigator.navDelete();
        EXPECT_EQ(labels(), "1=part 1 3=part 3 ");
        EXPECT_NE(static_cast<long>(member.fPartNo), 2) << "another row is shown";
    }
    frame->setDataSource(nullptr);
    KelFramework::fMainFrame = nullptr;
}

// Classes and members named like the database's keywords get their tables
// and columns, and their objects come back, found by a where clause that
// names those columns.
TEST_P(OdbcSource, ClassesAndMembersNamedLikeKeywordsKeepTheirObjects)
{
    long orderId = 0;
    {
        std::unique_ptr<KelODBCDataSource> source = fTarget->open();
        ASSERT_TRUE(source);
        for (const char* table : { "Order", "Select" })
            EXPECT_TRUE(source->getSchemaMgr()->tableExists(KelString(table))) << table;
        EXPECT_NE(std::find(gProgress.begin(), gProgress.end(), "Table: Order added"), gProgress.end());
        KelRef<Select> chosen(new Select);
        chosen->table = KelString("t1");
        chosen->order = 2.5;
        Order order;
        order.select = KelString("it");
        order.group = 7L;
        order.from = static_cast<Select*>(chosen);
        order.update();
        orderId = order.dbGetId();
        ASSERT_GT(orderId, 0) << text(source->getDataMgr()->lastUpdateError());
        source->shutdownDataSrc();
    }
    std::unique_ptr<KelODBCDataSource> source = fTarget->open();
    ASSERT_TRUE(source);
    auto* back = loaded<Order>(*source, "Order", orderId);
    ASSERT_NE(back, nullptr);
    KelRef<KelObject> hold(back);
    EXPECT_EQ(text(back->select), "it");
    EXPECT_EQ(static_cast<long>(back->group), 7);
    Select* chosen = back->from;
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(text(chosen->table), "t1");
    EXPECT_EQ(static_cast<double>(chosen->order), 2.5);
    long found = 0;
    EXPECT_TRUE(source->getObject(found, KelAtom("Order"), KelString("\"group\" = 7 and \"select\" = 'it'")));
    EXPECT_EQ(found, orderId);
}

// An object the data manager wrote or read holds what its row holds: an
// access through a reference does not read the row again over changes made
// since, which the next write stores.
TEST_P(OdbcSource, AnObjectWrittenOrReadIsNotReadAgainOverItsChanges)
{
    std::unique_ptr<KelODBCDataSource> source = fTarget->open();
    ASSERT_TRUE(source);
    KelRef<SampleShape> held(new SampleShape);
    SampleShape* written = held;
    written->fLabel = KelString("stored");
    written->update();
    const long id = written->dbGetId();
    ASSERT_GT(id, 0);
    written->fLabel = KelString("unsaved");
    EXPECT_EQ(text(held->fLabel), "unsaved") << "the access read the row again";

    // Read by another source on the same database.
    std::unique_ptr<KelODBCDataSource> other = fTarget->open();
    ASSERT_TRUE(other);
    auto* read = loaded<SampleShape>(*other, "SampleShape", id);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(text(read->fLabel), "stored");
    read->fLabel = KelString("changed");
    KelRef<SampleShape> reference(read);
    EXPECT_EQ(text(reference->fLabel), "changed");
    reference->update();
    EXPECT_EQ(fTarget->count(*other, "select count(*) from SampleShape where fLabel = 'changed'"), 1);
}

// A write the database refuses answers false with its reason, and the
// object keeps its changes and its place: a transient one stays transient.
TEST_P(OdbcSource, AWriteThatFailsKeepsTheObjectChangedAndSaysWhy)
{
    std::unique_ptr<KelODBCDataSource> source = fTarget->open();
    ASSERT_TRUE(source);
    KelDBDataMgr* manager = source->getDataMgr();
    auto expectFailed = [&](KelObject& object, bool stored, const char* what) {
        EXPECT_TRUE(manager->lastUpdateFailed()) << what;
        EXPECT_FALSE(text(manager->lastUpdateError()).empty()) << what;
        EXPECT_EQ(object.isPersistent(), stored) << what;
        EXPECT_TRUE(object.objectHasChanged(kelScopeDeep)) << what;
    };
    SampleShape first, second;
    first.fLabel = KelString("same");
    first.update();
    ASSERT_FALSE(manager->lastUpdateFailed());
    ASSERT_TRUE(first.isPersistent());
    EXPECT_FALSE(first.objectHasChanged(kelScopeDeep));

    second.fLabel = KelString("same");
    second.update();
    expectFailed(second, false, "a new row refused by the unique index");
    second.fLabel = KelString("other");
    second.update();
    ASSERT_TRUE(second.isPersistent());
    second.fLabel = KelString("same");
    second.update();
    expectFailed(second, true, "a row changed into one the unique index refuses");
    EXPECT_EQ(fTarget->count(*source, "select count(*) from SampleShape where fLabel = 'other'"), 1);

    // A ring's own row refused: the rows of its bases go too.
    SampleRing ring;
    ring.fLabel = KelString("ring");
    auto run = [&](const char* statement) {
        kelodbc::Statement alter(source->connection());
        std::vector<Value> none;
        ASSERT_TRUE(alter.run(statement, none)) << alter.error();
    };
    run("drop table SampleRing");
    ring.update();
    expectFailed(ring, false, "a missing table");
    EXPECT_EQ(fTarget->count(*source, "select count(*) from SampleShape where fLabel = 'ring'"), 0);

    Order order;
    order.group = 3L;
    order.update();
    ASSERT_TRUE(order.isPersistent());
    run("alter table \"order\" drop column \"group\"");
    order.group = 4L;
    order.update();
    expectFailed(order, true, "a missing column");

    source->shutdownDataSrc();
    first.fLabel = KelString("closed");
    first.update();
    expectFailed(first, true, "a closed source");
}

// A column missing from its table (dropped behind the source's back) is an
// error when read, never a text literal of its name read into the member.
TEST_P(OdbcSource, AMissingColumnIsAnErrorWhenRead)
{
    std::unique_ptr<KelODBCDataSource> source = fTarget->open();
    ASSERT_TRUE(source);
    Order order;
    order.select = KelString("kept");
    order.group = 3L;
    order.update();
    const long id = order.dbGetId();
    ASSERT_GT(id, 0);
    {
        kelodbc::Statement drop(source->connection());
        std::vector<Value> none;
        ASSERT_TRUE(drop.run("alter table \"order\" drop column \"select\"", none)) << drop.error();
    }
    Order into;
    EXPECT_FALSE(source->getDataMgr()->getObject(&into, id));
    EXPECT_EQ(text(into.select), "") << "the column's name was read as its value";
}

// A table the database refuses to make stops the schema update: the source
// does not open and says which table and why, and no progress line claims
// the table. The progress names only the foreign keys that were made
// (SQLite makes none).
TEST_P(OdbcSource, TheSchemaUpdateSaysOnlyWhatItMadeAndStopsAtATableRefused)
{
    {
        std::unique_ptr<KelODBCDataSource> source = fTarget->open();
        ASSERT_TRUE(source);
        const bool postgres = GetParam() == Database::PostgreSQL;
        const bool keySaid = std::find(gProgress.begin(), gProgress.end(),
                                       "Table: SampleCircle Foreign Table: SampleShape Foreign Key: "
                                       "Super_FK_SampleCircle added")
            != gProgress.end();
        EXPECT_EQ(keySaid, postgres);
        EXPECT_EQ(source->getSchemaMgr()->foreignKeyExists(KelString("SampleCircle"), KelString("Super_FK_SampleCircle")),
                  postgres);
        // The database's own object takes the name the table of Select
        // would have: an index on SQLite, a sequence on PostgreSQL.
        for (const char* statement : { "drop table \"select\"", "delete from KELClass where ID = 52",
                                       postgres ? "create sequence \"select\"" : "create index `Select` on KELRoot (ID)" }) {
            kelodbc::Statement squat(source->connection());
            std::vector<Value> none;
            ASSERT_TRUE(squat.run(statement, none)) << statement << ": " << squat.error();
        }
        source->shutdownDataSrc();
    }
    gProgress.clear();
    KelODBCDataSource source;
    source.fName = KelString(fTarget->connection().c_str());
    EXPECT_FALSE(source.initDataSrc(2));
    const std::string reason = source.lastError();
    EXPECT_EQ(reason.rfind("Table: Select was not added: ", 0), 0u) << reason;
    EXPECT_GT(reason.size(), std::strlen("Table: Select was not added: ")) << "the database's message";
    EXPECT_EQ(std::find(gProgress.begin(), gProgress.end(), "Table: Select added"), gProgress.end());
    EXPECT_NE(std::find(gProgress.begin(), gProgress.end(), "Table: Select was not added"), gProgress.end());
}

// Every double comes back with its bits, as a member and as an element of
// an array: the ends of the range, the smallest normal and subnormal
// numbers, -0.0 and the infinities among them.
TEST_P(OdbcSource, DoublesComeBackWithEveryBit)
{
    const double values[] = { DBL_MAX,
                              -DBL_MAX,
                              DBL_MIN,
                              -DBL_MIN,
                              std::numeric_limits<double>::denorm_min(),
                              -std::numeric_limits<double>::denorm_min(),
                              std::nextafter(DBL_MIN, 0.0),
                              -0.0,
                              0.0,
                              0.1,
                              -20.449653954118862,
                              1.0 / 3.0,
                              std::ldexp(1.0, -1022),
                              std::ldexp(1.0, 1023),
                              std::nextafter(1.0, 2.0),
                              1e300,
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity() };
    auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    std::vector<long> ids;
    long arrayId = 0;
    {
        std::unique_ptr<KelODBCDataSource> source = fTarget->open();
        ASSERT_TRUE(source);
        std::vector<std::unique_ptr<SampleShape>> shapes;
        SampleRing ring;
        for (double value : values) {
            auto& shape = shapes.emplace_back(std::make_unique<SampleShape>());
            shape->fArea = value;
            shape->fLabel = KelString(std::to_string(shapes.size()).c_str());
            shape->update();
            ids.push_back(shape->dbGetId());
            ASSERT_GT(ids.back(), 0) << text(source->getDataMgr()->lastUpdateError());
            ring.fWeights.add(value);
        }
        ring.fLabel = KelString("weights");
        ring.update();
        arrayId = ring.dbGetId();
        ASSERT_GT(arrayId, 0);
        source->shutdownDataSrc();
    }
    std::unique_ptr<KelODBCDataSource> source = fTarget->open();
    ASSERT_TRUE(source);
    for (std::size_t i = 0; i < std::size(values); ++i) {
        auto* shape = loaded<SampleShape>(*source, "SampleShape", ids[i]);
        ASSERT_NE(shape, nullptr);
        KelRef<KelObject> hold(shape);
        const double back = shape->fArea;
        EXPECT_TRUE(same(back, values[i])) << std::hexfloat << values[i] << " came back as " << back;
    }
    auto* ring = loaded<SampleRing>(*source, "SampleRing", arrayId);
    ASSERT_NE(ring, nullptr);
    KelRef<KelObject> holdRing(ring);
    ASSERT_EQ(ring->fWeights.length(), static_cast<long>(std::size(values)));
    for (std::size_t i = 0; i < std::size(values); ++i) {
        const double back = ring->fWeights[static_cast<long>(i)];
        EXPECT_TRUE(same(back, values[i])) << std::hexfloat << values[i] << " came back as " << back;
    }
}

// A text longer than its column is refused, naming its member, before any
// row is written: it is never cut.
TEST_P(OdbcSource, ATextLongerThanItsColumnIsRefusedNamingItsMember)
{
    std::unique_ptr<KelODBCDataSource> source = fTarget->open();
    ASSERT_TRUE(source);
    KelDBDataMgr* manager = source->getDataMgr();
    SampleRing ring;
    ring.fLabel = KelString(std::string(21, 'x').c_str());
    ring.update();
    EXPECT_TRUE(manager->lastUpdateFailed());
    EXPECT_NE(text(manager->lastUpdateError()).find("fLabel"), std::string::npos) << text(manager->lastUpdateError());
    EXPECT_FALSE(ring.isPersistent());
    EXPECT_EQ(fTarget->count(*source, "select count(*) from SampleShape"), 0) << "no row of a base was written";

    ring.fLabel = KelString(std::string(20, 'x').c_str());
    ring.update();
    ASSERT_TRUE(ring.isPersistent()) << text(manager->lastUpdateError());
    ring.fLabel = KelString(std::string(30, 'y').c_str());
    ring.update();
    EXPECT_TRUE(manager->lastUpdateFailed());
    EXPECT_TRUE(ring.objectHasChanged(kelScopeDeep));
    EXPECT_EQ(fTarget->count(*source, "select count(*) from SampleShape where fLabel like 'y%'"), 0);
}

// A reference reads what its row holds: a row that is not there reads as
// none (no object stands for it), a stored null clears the member, and a
// refresh, asked for, drops an unsaved change of it.
TEST_P(OdbcSource, AReferenceReadsAsItsRowHoldsIt)
{
    long ownerId = 0, goneId = 0;
    {
        std::unique_ptr<KelODBCDataSource> source = fTarget->open();
        ASSERT_TRUE(source);
        KelRef<SampleShape> target(new SampleShape);
        target->fLabel = KelString("gone");
        SampleShape owner;
        owner.fLabel = KelString("owner");
        owner.fLink = static_cast<SampleShape*>(target);
        owner.update();
        ownerId = owner.dbGetId();
        goneId = target->dbGetId();
        ASSERT_GT(goneId, 0);
        {
            kelodbc::Statement remove(source->connection());
            std::vector<Value> key { Value::integer(goneId) };
            ASSERT_TRUE(remove.run("delete from SampleShape where ID = ?", key)) << remove.error();
        }
        source->shutdownDataSrc();
    }
    std::unique_ptr<KelODBCDataSource> source = fTarget->open();
    ASSERT_TRUE(source);
    auto* owner = loaded<SampleShape>(*source, "SampleShape", ownerId);
    ASSERT_NE(owner, nullptr);
    KelRef<KelObject> hold(owner);
    EXPECT_EQ(static_cast<SampleShape*>(owner->fLink), nullptr) << "a phantom object stands for the missing row";
    KelDBRecord* record = source->getDataMgr()->getRecord(KelAtom("SampleShape"));
    EXPECT_EQ(record->getObjectFromId(goneId), nullptr);

    // An unsaved reference survives an access, and goes at a refresh.
    KelRef<SampleShape> other(new SampleShape);
    owner->fLink = static_cast<SampleShape*>(other);
    KelRef<SampleShape> reference(owner);
    EXPECT_EQ(static_cast<SampleShape*>(reference->fLink), static_cast<SampleShape*>(other));
    owner->refresh();
    EXPECT_EQ(static_cast<SampleShape*>(owner->fLink), nullptr) << "the refresh kept the unsaved reference";
}

// A stored value outside its member's range (written by another client) is
// reported when read, naming the member, and not wrapped or cut: the member
// keeps its value.
TEST_P(OdbcSource, AStoredValueOutsideItsMembersRangeIsReportedWhenRead)
{
    struct Case {
        const char* assignment;
        const char* member;
        bool sqliteOnly;
    };
    // PostgreSQL's columns hold none of those out of their own ranges.
    const Case cases[] = {
        { "fBin = 300", "fBin", false },
        { "fGrade = -129", "fGrade", false },
        { "fSerial = -1", "fSerial", false },
        { "fAisle = 65536", "fAisle", false },
        { "fQuantity = 2147483648", "fQuantity", true },
        { "fWeight = 1e300", "fWeight", true },
        { "fAlign = 'NoSuchTag'", "fAlign", false },
    };
    std::unique_ptr<KelODBCDataSource> source = fTarget->open();
    ASSERT_TRUE(source);
    KelDBRecord* record = source->getDataMgr()->getRecord(KelAtom("SampleRing"));
    ASSERT_NE(record, nullptr);
    for (const Case& c : cases) {
        if (c.sqliteOnly && GetParam() != Database::SQLite)
            continue;
        SCOPED_TRACE(c.assignment);
        SampleRing ring;
        ring.fLabel = KelString(c.member);
        ring.fBin = static_cast<unsigned char>(7);
        ring.update();
        const long id = ring.dbGetId();
        ASSERT_GT(id, 0);
        {
            kelodbc::Statement change(source->connection());
            std::vector<Value> key { Value::integer(id) };
            ASSERT_TRUE(change.run(std::string("update SampleRing set ") + c.assignment + " where ID = ?", key))
                << change.error();
        }
        SampleRing into;
        into.fBin = static_cast<unsigned char>(9);
        EXPECT_FALSE(record->loadObject(&into, id));
        const std::string reason = static_cast<KelODBCRecord*>(record)->lastError();
        EXPECT_EQ(reason.rfind(std::string(c.member) + ": ", 0), 0u) << reason;
        EXPECT_EQ(text(into.fLabel), c.member) << "the other members are read";
        if (std::string(c.member) == "fBin") {
            EXPECT_EQ(static_cast<unsigned char>(into.fBin), 9) << "the member keeps its value";
        }
    }
}

// An object freed while attached leaves its record, also when its class's
// destructor does not disconnect it; a later read of its row makes a new
// object from the row.
TEST_P(OdbcSource, AnObjectFreedWhileAttachedLeavesItsRecord)
{
    std::unique_ptr<KelODBCDataSource> source = fTarget->open();
    ASSERT_TRUE(source);
    KelDBRecord* record = source->getDataMgr()->getRecord(KelAtom("Select"));
    ASSERT_NE(record, nullptr);
    auto* chosen = new Select;
    chosen->table = KelString("kept");
    chosen->update();
    const long id = chosen->dbGetId();
    ASSERT_GT(id, 0);
    ASSERT_EQ(record->getObjectFromId(id), chosen);
    delete chosen;
    EXPECT_EQ(record->getObjectFromId(id), nullptr) << "the record names freed memory";
    auto* again = loaded<Select>(*source, "Select", id);
    ASSERT_NE(again, nullptr);
    KelRef<KelObject> hold(again);
    EXPECT_EQ(text(again->table), "kept");
}

// A schema update whose process is killed at any of its statements loses no
// row: the next start finds the old shape or the new, every row whole. The
// older shape is a removed member of SampleShape, so that the table is
// migrated (made anew, its rows copied, the old one dropped, the new one
// renamed). Each kill point costs a start of a child process: about 3 s
// for the lot (some 80 statements) on SQLite, 13 s (some 100) on
// PostgreSQL.
TEST_P(OdbcSource, AProcessKilledAtAnyStatementOfASchemaUpdateLosesNoRow)
{
    const char* labels[] = { "one", "two", "three" };
    {
        std::unique_ptr<KelODBCDataSource> source = fTarget->open();
        ASSERT_TRUE(source);
        std::vector<std::unique_ptr<SampleShape>> shapes;
        for (const char* label : labels) {
            auto& shape = shapes.emplace_back(std::make_unique<SampleShape>());
            shape->fLabel = KelString(label);
            shape->fArea = 0.25;
            shape->update();
            ASSERT_TRUE(shape->isPersistent());
        }
        std::vector<Value> none;
        for (const char* statement :
             { "alter table SampleShape add fGone INTEGER",
               "insert into KELField (ID, name, type, is_array, class_id, is_unique, is_ref) "
               "values (198, 'fGone', 'KelNum<int>', 0, 31, 0, 0)" })
            ASSERT_TRUE(source->run(statement, none)) << statement;
        source->shutdownDataSrc();
        shapes.clear();
    }
    // The rows as any client reads them, and whether the old shape is there.
    auto rowsWhole = [&](bool& old) {
        kelodbc::Connection connection;
        if (!connection.open(fTarget->connection()))
            return testing::AssertionFailure() << connection.error();
        kelodbc::Statement rows(connection);
        std::vector<Value> none;
        if (!rows.run("select fLabel, fArea from SampleShape order by ID", none))
            return testing::AssertionFailure() << rows.error();
        std::vector<std::string> found;
        char label[32];
        Value area;
        while (rows.fetch() && rows.getText(1, label, sizeof label) && rows.get(2, Value::Kind::Real, area)) {
            if (area.fReal != 0.25)
                return testing::AssertionFailure() << label << " lost its area";
            found.emplace_back(label);
        }
        if (found != std::vector<std::string>(std::begin(labels), std::end(labels)))
            return testing::AssertionFailure() << found.size() << " rows of 3";
        rows.close();
        kelodbc::Statement field(connection);
        old = field.run("select count(*) from KELField where ID = 198", none) && field.fetch()
            && field.get(1, Value::Kind::Integer, area) && area.fInteger == 1;
        return testing::AssertionSuccess();
    };
    static int gKillAt = 0;
    static int gStatements = 0;
    int point = 1;
    bool wasOld = true;
    for (;; ++point) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            gKillAt = point;
            gStatements = 0;
            kelodbc::gBeforeStatement = [](const std::string&) {
                if (++gStatements == gKillAt)
                    raise(SIGKILL);
            };
            KelODBCDataSource source;
            source.fName = KelString(fTarget->connection().c_str());
            _exit(source.initDataSrc(2) ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        bool old = false;
        ASSERT_TRUE(rowsWhole(old)) << "after a kill at statement " << point;
        if (WIFEXITED(status)) {
            ASSERT_EQ(WEXITSTATUS(status), 0) << "the start after " << point - 1 << " kill points failed";
            EXPECT_FALSE(old) << "the update ran to its end";
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(status));
        // Killed before the commit, the old shape; after it, the new.
        EXPECT_FALSE(old && !wasOld) << "the old shape came back after a kill at statement " << point;
        wasOld = old;
    }
    EXPECT_GT(point, 10) << "the update ran in fewer statements than expected";
}

// A class table or member columns that the system tables list and the
// database lacks are made again at the next start, and store objects.
TEST_P(OdbcSource, AListedTableOrColumnThatIsMissingIsMadeAgain)
{
    {
        std::unique_ptr<KelODBCDataSource> source = fTarget->open();
        ASSERT_TRUE(source);
        std::vector<Value> none;
        for (const char* statement : { "drop table \"select\"", "alter table \"order\" drop column \"group\"" })
            ASSERT_TRUE(source->run(statement, none)) << statement;
        source->shutdownDataSrc();
    }
    gProgress.clear();
    std::unique_ptr<KelODBCDataSource> source = fTarget->open();
    ASSERT_TRUE(source);
    auto said = [](const std::string& line) {
        return std::find(gProgress.begin(), gProgress.end(), line) != gProgress.end();
    };
    EXPECT_TRUE(said("Table: Select added"));
    EXPECT_TRUE(said("Table: Order Column: group added"));
    KelRef<Select> chosen(new Select);
    chosen->table = KelString("again");
    Order order;
    order.group = 5L;
    order.from = static_cast<Select*>(chosen);
    order.update();
    ASSERT_TRUE(order.isPersistent()) << text(source->getDataMgr()->lastUpdateError());
    ASSERT_TRUE(chosen->isPersistent());
    EXPECT_EQ(fTarget->count(*source, "select \"group\" from \"order\""), 5);
    EXPECT_EQ(fTarget->count(*source, "select count(*) from \"select\""), 1);
}

// A name longer than the database keeps (PostgreSQL: 63 bytes, of which
// it would keep the first) is refused with the reason; one it keeps whole
// makes a table that is found under it.
TEST_P(OdbcSource, ANameLongerThanTheDatabaseKeepsIsRefused)
{
    std::unique_ptr<KelODBCDataSource> source = fTarget->open();
    ASSERT_TRUE(source);
    KelDBSchemaMgr* schema = source->getSchemaMgr();
    const std::string kept(63, 't'), longer = std::string(73, 't');
    EXPECT_TRUE(schema->addTable(KelString(kept.c_str()))) << source->lastError();
    EXPECT_TRUE(schema->tableExists(KelString(kept.c_str())));
    const bool postgres = GetParam() == Database::PostgreSQL;
    EXPECT_EQ(schema->addTable(KelString(longer.c_str())), !postgres);
    EXPECT_EQ(schema->tableExists(KelString(longer.c_str())), !postgres);
    if (postgres) {
        EXPECT_NE(source->lastError().find("longer than the 63 bytes"), std::string::npos) << source->lastError();
    }
}

INSTANTIATE_TEST_SUITE_P(Databases, OdbcSource, testing::Values(Database::SQLite, Database::PostgreSQL), nameOf);

// Two sources on one PostgreSQL database, as two application processes
// would have: their writes, interleaved, take row ids of their own from the
// database, and each reads what the other wrote.
TEST(OdbcSourceSharing, TwoSourcesWriteOnePostgreSQLDatabaseWithoutSharingAnId)
{
    Target target(Database::PostgreSQL);
    if (const std::string reason = target.unavailable(); !reason.empty())
        GTEST_SKIP() << reason;
    std::unique_ptr<KelODBCDataSource> one = target.open();
    ASSERT_TRUE(one);
    {
        // Rows written before the sequence was first asked for stay below it.
        std::vector<Value> none;
        ASSERT_TRUE(one->run("insert into SampleShape (ID, fLabel) values (5, 'earlier')", none));
    }
    std::unique_ptr<KelODBCDataSource> two = target.open();
    ASSERT_TRUE(two);
    std::vector<std::unique_ptr<SampleCircle>> written;
    for (int i = 0; i < 6; ++i) {
        auto& circle = written.emplace_back(std::make_unique<SampleCircle>());
        circle->fLabel = KelString(("circle " + std::to_string(i)).c_str());
        circle->fRadius = static_cast<unsigned long>(i);
        auto* part = new SampleShape;
        part->fLabel = KelString(("part " + std::to_string(i)).c_str());
        circle->fParts.add(part);
        circle->update(i % 2 ? two.get() : one.get());
        ASSERT_GT(circle->dbGetId(), 5) << i;
    }
    EXPECT_EQ(target.count(*one, "select count(*) from SampleShape"), 13) << "every row was written";
    EXPECT_EQ(target.count(*one, "select count(distinct ID) from SampleShape"), 13);
    EXPECT_EQ(target.count(*one, "select count(distinct ArrayFieldId) from KELArray"), 6);
    for (int i = 0; i < 6; ++i) {
        KelODBCDataSource& reader = i % 2 ? *one : *two;
        auto* circle = loaded<SampleCircle>(reader, "SampleCircle", written[i]->dbGetId());
        ASSERT_NE(circle, nullptr) << i;
        KelRef<KelObject> hold(circle);
        EXPECT_EQ(text(circle->fLabel), "circle " + std::to_string(i));
        ASSERT_EQ(circle->fParts.length(), 1);
        EXPECT_EQ(text(circle->fParts[0]->fLabel), "part " + std::to_string(i));
    }
    written.clear();
    two->shutdownDataSrc();
    one->shutdownDataSrc();
}

// Every source the registry holds keeps its objects in its own database,
// the tenth too; one more is refused at its start.
TEST(OdbcSourceSlots, EachOfTenSourcesKeepsItsObjectsInItsOwnDatabaseAndAnEleventhIsRefused)
{
    const SQLiteFolder folder;
    std::vector<std::unique_ptr<KelODBCDataSource>> sources;
    std::vector<std::unique_ptr<SampleShape>> shapes;
    for (int i = 0; i < KelDataSource::kRegistrySize; ++i) {
        auto source = std::make_unique<KelODBCDataSource>();
        source->fName = KelString(folder.connection(std::to_string(i) + ".db").c_str());
        if (source->getIndex() < 0)
            break;
        ASSERT_TRUE(source->initDataSrc(2)) << source->lastError();
        auto shape = std::make_unique<SampleShape>();
        shape->fLabel = KelString(("in source " + std::to_string(source->getIndex())).c_str());
        shape->update(source.get());
        ASSERT_TRUE(shape->isPersistent()) << "source " << source->getIndex();
        EXPECT_EQ(shape->getDataSource(), source.get());
        sources.push_back(std::move(source));
        shapes.push_back(std::move(shape));
    }
    ASSERT_FALSE(sources.empty());
    EXPECT_EQ(sources.back()->getIndex(), KelDataSource::kRegistrySize - 1) << "the tests' process holds other sources";
    // A change of each goes to its own source's database.
    for (auto& shape : shapes) {
        shape->fArea = 1.5;
        shape->update();
    }
    for (auto& source : sources) {
        kelodbc::Statement rows(source->connection());
        std::vector<Value> none;
        ASSERT_TRUE(rows.run("select ID, fLabel, fArea from SampleShape", none)) << rows.error();
        ASSERT_TRUE(rows.fetch());
        char label[64];
        Value id, area;
        ASSERT_TRUE(rows.getText(2, label, sizeof label));
        ASSERT_TRUE(rows.get(1, Value::Kind::Integer, id));
        ASSERT_TRUE(rows.get(3, Value::Kind::Real, area));
        EXPECT_EQ(label, "in source " + std::to_string(source->getIndex()));
        EXPECT_GT(id.fInteger, 0) << "no row has the id 0";
        EXPECT_EQ(area.fReal, 1.5);
        EXPECT_FALSE(rows.fetch()) << "another source's object was written here";
    }
    KelODBCDataSource eleventh;
    eleventh.fName = sources.front()->fName;
    EXPECT_EQ(eleventh.getIndex(), -1);
    EXPECT_FALSE(eleventh.initDataSrc(2));
    EXPECT_NE(eleventh.lastError().find("no more than 10 data sources"), std::string::npos) << eleventh.lastError();
    shapes.clear();
    sources.clear();
}

// A SQLite database that another process holds locked is waited for as
// long as the "Lock Timeout" says, and then the start fails with the
// driver's message.
TEST(OdbcSourceLocking, ALockedSQLiteDatabaseFailsInBoundedTimeWithTheDriversMessage)
{
    const SQLiteFolder folder;
    const std::string connection = folder.connection("locked.db");
    {
        KelODBCDataSource first;
        first.fName = KelString(connection.c_str());
        ASSERT_TRUE(first.initDataSrc(2)) << first.lastError();
        first.shutdownDataSrc();
    }
    // Another client keeps the database locked until it closes.
    kelodbc::Connection holder;
    ASSERT_TRUE(holder.open(connection)) << holder.error();
    std::vector<Value> none;
    ASSERT_TRUE(holder.run("PRAGMA locking_mode = EXCLUSIVE", none)) << holder.error();
    ASSERT_TRUE(holder.begin());
    ASSERT_TRUE(holder.run("delete from KELRoot", none)) << holder.error();
    ASSERT_TRUE(holder.commit());

    KelTable table;
    table.set(KelAtom("Name"), KelData(KelString(connection.c_str())));
    table.set(KelAtom("Lock Timeout"), KelData(200L));
    KelODBCDataSource source;
    source.setProperties(table);
    EXPECT_NE(source.connectionString().find(";Timeout=200"), std::string::npos) << source.connectionString();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(source.initDataSrc(2));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_LT(waited, std::chrono::milliseconds(1500)) << "the lock was waited for past its timeout";
    EXPECT_NE(source.lastError().find("locked"), std::string::npos) << source.lastError();
    holder.close();
}

// Two writers of one SQLite file (each counts its row ids on its own): a
// write that clashes with the other's row fails and says so, and every
// object is either stored or reported; none is left transient silently.
TEST(OdbcSourceSharing, TwoWritersOfOneSQLiteFileStoreOrReportEveryObject)
{
    const SQLiteFolder folder;
    const std::string connection = folder.connection("shared.db");
    KelODBCDataSource first, second;
    first.fName = second.fName = KelString(connection.c_str());
    ASSERT_TRUE(first.initDataSrc(2)) << first.lastError();
    ASSERT_TRUE(second.initDataSrc(2)) << second.lastError();
    std::vector<std::unique_ptr<SampleShape>> shapes;
    long stored = 0, reported = 0;
    for (int i = 0; i < 40; ++i) {
        KelODBCDataSource& source = i % 2 ? second : first;
        auto& shape = shapes.emplace_back(std::make_unique<SampleShape>());
        shape->fLabel = KelString(("shape " + std::to_string(i)).c_str());
        shape->update(&source);
        if (shape->isPersistent()) {
            ++stored;
            EXPECT_FALSE(source.getDataMgr()->lastUpdateFailed());
        } else {
            ++reported;
            EXPECT_TRUE(source.getDataMgr()->lastUpdateFailed()) << "an object was left transient without a word";
            EXPECT_FALSE(text(source.getDataMgr()->lastUpdateError()).empty());
            EXPECT_TRUE(shape->objectHasChanged(kelScopeDeep));
        }
    }
    EXPECT_EQ(stored + reported, 40);
    kelodbc::Statement count(first.connection());
    std::vector<Value> none;
    Value rows;
    ASSERT_TRUE(count.run("select count(*) from SampleShape", none) && count.fetch()
                && count.get(1, Value::Kind::Integer, rows));
    EXPECT_EQ(rows.fInteger, stored);
    count.close();
    shapes.clear();
    first.shutdownDataSrc();
    second.shutdownDataSrc();
}

TEST(OdbcSourceConnection, AValueOfTheConnectionStringCannotAddAKeyword)
{
    struct Case {
        const char* value;
        const char* quoted;
    };
    // Lone braces are written \173 ('{') and \175 ('}'), so that the texts
    // of the table read the same to anything that matches braces.
    const Case cases[] = {
        { "", "" },
        { "plain", "plain" },
        { "/tmp/a b.db", "/tmp/a b.db" },
        { "x;DATABASE=/etc/passwd", "{x;DATABASE=/etc/passwd}" },
        { "a=b", "{a=b}" },
        { "a\175b", "{a\175\175b}" },
        { "\175", "{\175\175}" },
        { "\173", "{\173}" },
        { " padded", "{ padded}" },
        { "padded ", "{padded }" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kelodbc::quoteConnectionValue(c.value), c.quoted) << c.value;
    }
}

TEST(OdbcSourceConnection, AMissingDriverFailsTheInitialisationAndSaysWhy)
{
    KelODBCDataSource source;
    source.fName = KelString("DRIVER={/nonexistent/driver.so};DATABASE={/tmp/none.db}");
    EXPECT_FALSE(source.initDataSrc(2));
    EXPECT_FALSE(source.validateDataSource());
    EXPECT_FALSE(source.lastError().empty());
    EXPECT_FALSE(source.executeSQL(KelString("select 1"), true));
}

TEST(OdbcSourceConnection, WithoutANameTheSourceIsASQLiteFileBesideTheProgram)
{
    KelODBCDataSource source;
    const std::string target = source.connectionString();
    EXPECT_NE(target.find("libsqlite3odbc.so"), std::string::npos) << target;
    EXPECT_NE(target.find(KelODBCDataSource::defaultDatabasePath()), std::string::npos) << target;
    EXPECT_EQ(KelODBCDataSource::defaultDatabasePath().substr(KelODBCDataSource::defaultDatabasePath().size() - 3),
              ".db");
    source.fName = KelString("Shapes");
    EXPECT_EQ(source.connectionString(), "DSN=Shapes");
}

// Every name is quoted for the dialect: SQLite's back quotes, which never
// stand for a text; PostgreSQL's double quotes with a plain name folded as
// PostgreSQL folds an unquoted one. The framework's double-quoted names are
// rewritten so, and single-quoted texts are left alone.
TEST(OdbcSourceConnection, NamesAreQuotedForTheDialectAndTextsAreLeftAlone)
{
    using kelodbc::Dialect;
    struct Case {
        const char* statement;
        const char* sqlite;
        const char* postgres;
    };
    const Case cases[] = {
        { "", "", "" },
        { "select \"ID\" from \"KELClass\"", "select `ID` from `KELClass`", "select \"id\" from \"kelclass\"" },
        { "\"Order\"", "`Order`", "\"order\"" },
        { "select 'a \"b\" c' from \"T\"", "select 'a \"b\" c' from `T`", "select 'a \"b\" c' from \"t\"" },
        { "select 'it''s \"x\"', \"y\"", "select 'it''s \"x\"', `y`", "select 'it''s \"x\"', \"y\"" },
        { "select \"a b\", \"1a\" from t", "select `a b`, `1a` from t", "select \"a b\", \"1a\" from t" },
        { "\"Legacy \"\"People\"\"\"", "`Legacy \"People\"`", "\"Legacy \"\"People\"\"\"" },
        { "\"a`b\"", "`a``b`", "\"a`b\"" },
        { "select \"open", "select \"open", "select \"open" },
        { "select 'open \"x\"", "select 'open \"x\"", "select 'open \"x\"" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kelodbc::dialectNames(Dialect::SQLite, c.statement), c.sqlite) << c.statement;
        EXPECT_EQ(kelodbc::dialectNames(Dialect::PostgreSQL, c.statement), c.postgres) << c.statement;
    }
}
