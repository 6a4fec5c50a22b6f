// The ODBC data source on real databases: a SQLite file through the SQLite
// ODBC driver, and a PostgreSQL server of the test's own on loopback. A
// class hierarchy (with a reference and an array of objects) becomes tables, its objects are written, read back by a
// new source on the same database, changed, brought through a schema
// update and read back again, with nothing lost.
#include "odbc/odbcsource.hpp"
#include "odbc/tests/pgserver.hpp"
#include "tests/fixtures/shapes.hpp"

#include <metaobj.hpp>
#include <table.hpp>

#include <platform/kernel.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cfloat>
#include <memory>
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
        fTarget = std::make_unique<Target>(GetParam());
        if (const std::string reason = fTarget->unavailable(); !reason.empty())
            GTEST_SKIP() << reason;
    }
    void TearDown() override { KelDataSource::fProgress = nullptr; }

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
        { "cut", 1, 1, 1, 1, 1, 1, 1, 1, 0.1f, 0.1 + 0.2, true, "x", kelCenterColJustification,
          kelRightColJustification, 0, 1, "zyxwvutsrqponmlkjihgfedcb", "zyxwvutsrqponmlkjihg" },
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
        // SQLite's decimal text of a double may miss its last digit at the
        // ends of the range; elsewhere (0.1 + 0.2) it is exact.
        if (GetParam() == Database::SQLite)
            EXPECT_DOUBLE_EQ(static_cast<double>(ring->fArea), c.area);
        else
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

TEST(OdbcSourceConnection, OnlyPlainIdentifiersReachAStatementsText)
{
    struct Case {
        const char* name;
        bool plain;
    };
    const Case cases[] = {
        { "SampleShape", true }, { "_x1", true },       { "", false },         { "1abc", false },
        { "a b", false },        { "a;drop", false },   { "KelNum<int>", false }, { "a\"b", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(KelODBCDataSource::isIdentifier(c.name), c.plain) << c.name;
}

// The framework's statements quote their names; the source's tables are
// named unquoted, so the quotes of plain names go and nothing else changes.
TEST(OdbcSourceConnection, QuotedPlainNamesLoseTheirQuotesAndNothingElseChanges)
{
    struct Case {
        const char* statement;
        const char* plain;
    };
    const Case cases[] = {
        { "", "" },
        { "select \"ID\" from \"KELClass\"", "select ID from KELClass" },
        { "\"a\"", "a" },
        { "select 'a \"b\" c' from \"T\"", "select 'a \"b\" c' from T" },
        { "select 'it''s \"x\"', \"y\"", "select 'it''s \"x\"', y" },
        { "select \"a b\", \"1a\", \"\" from t", "select \"a b\", \"1a\", \"\" from t" },
        { "select \"open", "select \"open" },
        { "select 'open \"x\"", "select 'open \"x\"" },
        { "\"a\"\"b\" from \"t\"", "\"a\"\"b\" from t" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(kelodbc::plainNames(c.statement), c.plain) << c.statement;
}
