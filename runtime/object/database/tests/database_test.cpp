// Database access against the tests' in-memory data source: the data
// manager routes each object operation to the record of the object's class
// found by name and by id, and every typed field carries its member's value
// through the database and back whole.
#include "database/tests/memorysource.hpp"
#include "tests/fixtures/objects.hpp"
#include "tests/fixtures/stock.hpp"

#include <kelenum.hpp>
#include <metaobj.hpp>

#include <platform/kernel.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

using namespace memorysource;

namespace {

// Null characters become an empty text, because building a std::string from a null pointer is
// undefined. The result is a copy and does not depend on value afterwards.
std::string text(const KelString& value)
{
    const char* characters = static_cast<const char*>(value);
    return characters ? characters : "";
}

// The sink is a plain function with no context argument, so it finds the capturing object's lines
// through this pointer. Null means nothing is being captured.
std::vector<std::string>* gDebugLines = nullptr;

void captureDebug(const char* text)
{
    if (gDebugLines)
        gDebugLines->push_back(text);
}

// The debug output while it lives.
class DebugCapture {
public:
    // The sink goes in before the pointer is set; a line arriving in between is dropped by the
    // null test in captureDebug. There is one global pointer, so two captures must not overlap:
    // the end of either would stop both.
    DebugCapture() : fSaved(twSetDebugOutputSink(captureDebug)) { gDebugLines = &fLines; }
    // The former sink is put back first and the pointer cleared next, both before fLines is
    // destroyed, so no late line can reach a dead vector.
    ~DebugCapture()
    {
        twSetDebugOutputSink(fSaved);
        gDebugLines = nullptr;
    }
    // A copy would put the saved sink back a second time, while the global pointer went on naming
    // the first object's lines.
    DebugCapture(const DebugCapture&) = delete;
    DebugCapture& operator=(const DebugCapture&) = delete;
    // Matches a part of a single line; text spread over two lines is not found.
    bool saw(const std::string& part) const
    {
        for (const std::string& line : fLines) {
            if (line.find(part) != std::string::npos)
                return true;
        }
        return false;
    }
    std::vector<std::string> fLines;

private:
    TwDebugOutputSink fSaved;
};

class Database : public testing::Test {
protected:
    // Builds the two records that the tests share, under the class ids 7 and 8 that they later
    // look up. A fatal failure here keeps the test body from running.
    void SetUp() override
    {
        // The expected persistent infos rest on this slot: an attached object carries the source's
        // index plus one, so slot 0 gives 1.
        ASSERT_EQ(fSource.getIndex(), 0) << "the tests' source takes the first slot";
        fItems = fSource.addClass("SampleStockItem", 7);
        fBatches = fSource.addClass("SampleStockBatch", 8);
        fItems->init();
        fBatches->init();
        // Whatever the setup logged is dropped, so a test can compare the whole log with just its
        // own operations.
        fSource.fLog.clear();
    }

    MemorySource fSource;
    // Set by SetUp from addClass(); the fixture does not delete them.
    MemoryRecord* fItems { nullptr };
    MemoryRecord* fBatches { nullptr };
};

} // namespace

TEST_F(Database, UpdateRefreshAndRemoveReachTheRecordOfTheObjectsClass)
{
    SampleStockItem item;
    SampleStockBatch batch;
    // The first update of an object without a row inserts it and gives it an id; a later update of
    // the same object writes that row again. Both records count their ids separately, so the first
    // object of either class gets 100.
    item.update();
    batch.update();
    EXPECT_EQ(item.dbGetId(), 100);
    EXPECT_EQ(batch.dbGetId(), 100);
    EXPECT_EQ(fSource.fManager.getClassId(&item), 7);
    EXPECT_EQ(fSource.fManager.getClassId(&batch), 8);
    item.update();
    item.refresh();
    batch.remove();
    // Neither of the next two cases may leave a trace in the log: removing an object that was
    // never stored, and updating one whose class has no record. The latter is also why its id is
    // -1.
    SampleStockItem transient;
    transient.remove();
    SampleRecord unmapped;
    EXPECT_EQ(fSource.fManager.getId(&unmapped), -1);
    fSource.fManager.update(&unmapped);
    // Comparing the complete log also proves that nothing else reached the records, and in which
    // order the operations came.
    EXPECT_EQ(fSource.fLog, (std::vector<std::string> { "new SampleStockItem 100", "new SampleStockBatch 100",
                                                        "update SampleStockItem 100", "load SampleStockItem 100",
                                                        "remove SampleStockBatch 100" }));
    EXPECT_FALSE(batch.isPersistent()) << "a removed object leaves its record";
    // A mapped class answers 0 for an object that is not attached, unlike the -1 that the manager
    // gives for a class without a record.
    EXPECT_EQ(fBatches->getIdFromObject(&batch), 0);
    EXPECT_TRUE(item.isPersistent());
    EXPECT_EQ(KelDataSource::getDataSource(item), &fSource);
}

TEST_F(Database, ObjectsOfARowAreMadeAndReadOnceAndFoundByClassIdOrName)
{
    SampleStockItem stored;
    stored.fLot = 55;
    stored.update();
    const long id = stored.dbGetId();
    // Only the attachment goes; the row stays stored. The lookups below can therefore no longer
    // answer with the object above and have to make one from the row.
    fItems->detach(&stored, id);
    fSource.fLog.clear();

    KelObject* made = fSource.fManager.getObject(7L, id);
    ASSERT_NE(made, nullptr);
    // Holds the new object while the later lookups are compared with its address.
    KelRef<KelObject> hold(made);
    EXPECT_EQ(static_cast<long>(static_cast<SampleStockItem*>(made)->fLot), 55);
    EXPECT_EQ(fSource.fManager.getObject(KelAtom("SampleStockItem"), id), made);
    EXPECT_EQ(fSource.getObject(KelAtom("SampleStockItem"), id), made);
    EXPECT_EQ(fSource.fManager.getObject(99L, id), nullptr);
    // Three lookups succeeded but one load was logged: the first made and read the object, the
    // others found it attached. The unknown class id 99 gave null without a load.
    EXPECT_EQ(fSource.fLog, (std::vector<std::string> { "load SampleStockItem 100" }));
}

TEST_F(Database, TheClassTableMakesTheRecordsAndLinksEachToItsPersistentBase)
{
    // These rows play the stored class table. SampleStockBatch derives from SampleStockItem, so
    // its record must get the item record as parent, while the item record has none.
    fSource.fClassRows = { { 7, "SampleStockItem" }, { 8, "SampleStockBatch" }, { 9, "SampleRecord" } };
    EXPECT_TRUE(fSource.fManager.init());
    EXPECT_EQ(fSource.fLog.front(), "select: select ID,name from KELClass");
    KelDBRecord* batches = fSource.fManager.getRecord(8L);
    KelDBRecord* items = fSource.fManager.getRecord(KelAtom("SampleStockItem"));
    ASSERT_NE(batches, nullptr);
    ASSERT_NE(items, nullptr);
    // The old pointer is compared and not followed, since init() has replaced the records that
    // SetUp added.
    EXPECT_NE(batches, fBatches) << "init starts from empty maps";
    EXPECT_EQ(static_cast<KelDBRecord*>(batches->getParent()), items);
    EXPECT_TRUE(items->getParent().isNull());
    EXPECT_EQ(items->getQueryName(), "GetSampleStockItem");

    // The second init() has to drop the records made by the first, so the lookup of id 8 now comes
    // back null.
    fSource.fSchema.fHasClassTable = false;
    fSource.fManager.init();
    EXPECT_TRUE(fSource.fManager.getRecord(8L).isNull()) << "a new database has no classes yet";
}

TEST_F(Database, ARecordMapsThePersistentMembersOwnAndInherited)
{
    // Collects the column names in list order, so that comparing the result checks names, order
    // and count at once.
    auto columns = [](KelArray<KelDBField>& fields) {
        std::vector<std::string> names;
        for (long i = 0; i < fields.length(); ++i)
            names.push_back(text(fields[i]->fColumn));
        return names;
    };
    EXPECT_EQ(fItems->fFieldList.length(), 19) << "every persistent member, the transient one left out";
    EXPECT_EQ(fItems->fLocalFieldList.length(), 19);
    // The 19 members inherited from the item plus fBatch make 20; the local list holds fBatch
    // alone.
    EXPECT_EQ(fBatches->fFieldList.length(), 20);
    EXPECT_EQ(columns(fBatches->fLocalFieldList), std::vector<std::string> { "fBatch" });

    // The positions follow the order of the persistent members in the fixture class: fGrade is at
    // 0, fName at 11, the two enums at 16 and 17, fPartner last at 18. A member put in ahead of
    // these shifts the numbers here and in the object member test below.
    KelDBField* name = fItems->fFieldList[11];
    EXPECT_EQ(text(name->fColumn), "fName");
    EXPECT_EQ(name->fMaxLength, 8);
    EXPECT_TRUE(name->fMakeUnique);
    EXPECT_EQ(text(name->fClassIdColumn), "fName_ClassID");
    auto* tag = dynamic_cast<KelDBEnumField*>(fItems->fFieldList[16]);
    auto* number = dynamic_cast<KelDBEnumField*>(fItems->fFieldList[17]);
    // The casts give null for a field of another kind, so this must stop the test before the
    // pointers are followed.
    ASSERT_TRUE(tag && number);
    EXPECT_TRUE(tag->fStoreAsTag);
    EXPECT_FALSE(number->fStoreAsTag);
    auto* partner = dynamic_cast<KelDBObjectField*>(fItems->fFieldList[18]);
    ASSERT_NE(partner, nullptr);
    EXPECT_TRUE(partner->fByReference && partner->fIsClassMember);
    EXPECT_FALSE(partner->fAllowSubClass);
    EXPECT_EQ(text(partner->fClassIdColumn), "") << "no class-id column without sub-classes";

    // A member added by name counts as inherited and keeps its own name as
    // its column, unless the record maps a legacy table.
    fItems->add(KelAtom("fScratch"), KelString("scratch_col"));
    // The added field joins the full list, 19 to 20, but not the local one, which stays at 19.
    EXPECT_EQ(fItems->fFieldList.length(), 20);
    EXPECT_EQ(fItems->fLocalFieldList.length(), 19);
    EXPECT_EQ(text(fItems->fFieldList[19]->fColumn), "fScratch");
    // A second record for the same class, built by hand and marked as inited without running
    // init(). Its lists start empty, so the one member added below is the whole local list.
    MemoryRecord legacy(&fSource.fManager, KelAtom("SampleStockItem"), 7, fSource.fLog);
    legacy.setIsLegacy(true);
    legacy.setInited(true);
    legacy.add(KelAtom("fScratch"), KelString("scratch_col"));
    ASSERT_EQ(legacy.fLocalFieldList.length(), 1);
    EXPECT_EQ(text(legacy.fLocalFieldList[0]->fColumn), "scratch_col");
    EXPECT_FALSE(legacy.fLocalFieldList[0]->fBoundValue.vt & VT_BYREF) << "a legacy record binds no columns";
}

TEST_F(Database, AnObjectIsAttachedOnlyWhereItsPersistentInfoCanNameItsSource)
{
    SampleStockItem item;
    fItems->attach(&item, 5);
    // The info is the source's index plus one, so 0 is left to mean attached to none.
    EXPECT_EQ(item.getPersistentInfo(), 1);
    EXPECT_EQ(fItems->getObjectFromId(5), &item);
    fItems->detach(&item, 5);
    EXPECT_EQ(item.getPersistentInfo(), 0);
    EXPECT_EQ(fItems->getIdFromObject(&item), 0);

    // The persistent info names every one of the ten slots; a source that
    // got none (the eleventh) cannot attach, or its objects would name
    // another source's rows.
    std::vector<std::unique_ptr<MemorySource>> others;
    // Nine more sources and the fixture's own fill the ten slots, so the last one made here has
    // index 9 and its objects carry the info 10.
    while (others.size() < 9)
        others.push_back(std::make_unique<MemorySource>());
    ASSERT_EQ(others.back()->getIndex(), 9);
    MemoryRecord* last = others.back()->addClass("SampleStockItem", 7);
    last->attach(&item, 5);
    EXPECT_EQ(item.getPersistentInfo(), 10);
    EXPECT_EQ(KelDataSource::getDataSource(item), others.back().get());
    // The object must be free again before the next part, which expects the info to stay 0 after a
    // refused attach.
    last->detach(&item, 5);
    MemorySource eleventh;
    ASSERT_EQ(eleventh.getIndex(), -1);
    MemoryRecord* beyond = eleventh.addClass("SampleStockItem", 7);
    // Started just before the attach under test, so the message looked for can only come from
    // there or later.
    DebugCapture debug;
    beyond->attach(&item, 5);
    EXPECT_EQ(item.getPersistentInfo(), 0);
    // The refusal must leave both sides untouched: no info on the object and no entry in the
    // record.
    EXPECT_EQ(beyond->getObjectFromId(5), nullptr);
    EXPECT_TRUE(debug.saw("is not attached"));
}

// A record's attached objects, both ways, against a model of two plain
// maps: many objects under ids that collide and wrap around the record's
// table, attached again under other ids, detached in any order, so that an
// entry moved back into an erased place is still found and none erased
// comes back.
TEST_F(Database, AttachedObjectsAreFoundBothWaysThroughAnyOrderOfAttachAndDetach)
{
    std::vector<std::unique_ptr<SampleStockItem>> items;
    // 300 objects share 120 possible ids, so ids are often taken over by another object.
    for (int i = 0; i < 300; ++i)
        items.push_back(std::make_unique<SampleStockItem>());
    // The two maps are kept independently, as the record is expected to do. After attach(A, 64)
    // and attach(A, 128) both ids find A, and A answers 128. A following detach(A, 64) erases id
    // 64 and the entry of A, while id 128 still finds A.
    std::unordered_map<long, KelObject*> byId;
    std::unordered_map<KelObject*, long> byObject;
    // The fixed seed gives the same sequence on each run, so a failing step can be reached again.
    std::mt19937 random(7);
    for (int step = 0; step < 20000; ++step) {
        KelObject* item = items[random() % items.size()].get();
        // Ids in blocks a table's size apart land on the same home slots.
        const long id = static_cast<long>(random() % 40) * 64 + static_cast<long>(random() % 3);
        // Two steps in three attach and one detaches. The detach takes a random pair, so it often
        // names an object and an id that were never joined, or that are not there at all.
        if (random() % 3 != 0) {
            fItems->attach(item, id);
            byId[id] = item;
            byObject[item] = id;
        } else {
            fItems->detach(item, id);
            byId.erase(id);
            byObject.erase(item);
        }
        // The full comparison is costly, so it runs on each 97th step and on the last one.
        if (step % 97 != 0 && step != 19999)
            continue;
        // The highest id drawn is 39 * 64 + 2 = 2498; the scan runs up to 2562 and so also asks
        // for ids that were never attached, which must give null.
        for (long k = 0; k < 40 * 64 + 3; ++k) {
            auto found = byId.find(k);
            ASSERT_EQ(fItems->getObjectFromId(k), found == byId.end() ? nullptr : found->second)
                << "id " << k << " at step " << step;
        }
        for (const auto& each : items) {
            auto found = byObject.find(each.get());
            // An object attached under id 0 and one not attached both answer 0, so this direction
            // cannot tell them apart; the scan by id above does.
            ASSERT_EQ(fItems->getIdFromObject(each.get()), found == byObject.end() ? 0 : found->second)
                << "at step " << step;
        }
    }
    // The objects die at the end of this body, before the fixture's record, so their entries are
    // withdrawn first.
    for (const auto& each : items)
        fItems->detach(each.get(), fItems->getIdFromObject(each.get()));
}

// Every typed field: the member written to a row and read back into a
// fresh object gives the value that was written.
TEST_F(Database, EveryTypedFieldCarriesItsValueThroughTheDatabaseWhole)
{
    SampleStockItem partner;
    // Stored first, so that the partner has a row and is attached when the item is written and
    // read back.
    partner.update();
    SampleStockItem item;
    // Many values lie where a wrong width or sign would show: 250 does not fit a signed char,
    // 65000 a signed short, nor 3000000000 a signed 32-bit integer.
    item.fGrade = static_cast<char>(-5);
    item.fBin = static_cast<unsigned char>(250);
    item.fShelf = static_cast<short>(-30000);
    item.fAisle = static_cast<unsigned short>(65000);
    item.fQuantity = -2000000000;
    item.fSerial = 3000000000u;
    item.fLot = -7L;
    item.fBarcode = 4000000000ul;
    item.fWeight = 2.5f;
    item.fPrice = 0.1;
    item.fActive = true;
    // Eight characters fill the column to its fMaxLength of 8, so a terminator counted as part of
    // the length would cost the last letter.
    item.fName = KelString("ABCDEFGH");
    item.fNote = KelString(std::string(255, 'n').c_str());
    item.fCode = KelAtom("sku-9");
    // A leap day, which a date rebuilt with the wrong year or month would not keep.
    item.fReceived.setDateTime(2024, 2, 29, 13, 14, 15);
    item.fCost.setCurrency(12, 3456);
    item.fAlign = kelRightColJustification;
    item.fAlignNumber = kelCenterColJustification;
    item.fPartner = &partner;
    item.update();

    SampleStockItem back;
    // Reads into an object that still has its initial values, so a member that the load skipped
    // differs from the one written.
    ASSERT_TRUE(fItems->loadObject(&back, item.dbGetId()));
    struct Case {
        const char* member;
        std::string text;
    };
    const Case cases[] = {
        { "fGrade", std::to_string(-5) }, { "fBin", "250" },          { "fShelf", "-30000" },
        { "fAisle", "65000" },           { "fQuantity", "-2000000000" }, { "fSerial", "3000000000" },
        { "fLot", "-7" },                { "fBarcode", "4000000000" }, { "fWeight", "2.5" },
        { "fPrice", "0.1" },             { "fActive", "1" },           { "fName", "ABCDEFGH" },
        { "fNote", std::string(255, 'n') }, { "fCode", "sku-9" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        // The index comes from the member's name and serves both objects, so the same member is
        // compared on either side.
        const long index = back.kelGetMetaObject()->getFieldIndex(KelAtom(c.member));
        KelData value;
        back.getMemberFromIndex(index)->getKelData(value);
        KelData written;
        item.getMemberFromIndex(index)->getKelData(written);
        EXPECT_TRUE(value == written);
        // These two are left out of the text comparison and checked as typed values after the
        // loop.
        if (std::string(c.member) != "fGrade" && std::string(c.member) != "fActive") {
            EXPECT_EQ(text(KelString(value)), c.text);
        }
    }
    // 0.1 passed through a float comes back as about 0.1000000015, which is not equal to the
    // double 0.1.
    EXPECT_EQ(static_cast<double>(back.fPrice), 0.1) << "a double is not narrowed to a float";
    EXPECT_EQ(static_cast<char>(back.fGrade), -5);
    EXPECT_TRUE(static_cast<bool>(back.fActive));
    EXPECT_EQ(back.fReceived.getYear(), 2024);
    EXPECT_EQ(back.fReceived.getMonth(), 2);
    EXPECT_EQ(back.fReceived.getDay(), 29);
    EXPECT_EQ(back.fReceived.getHour(), 13);
    EXPECT_EQ(back.fReceived.getMinute(), 14);
    EXPECT_EQ(back.fReceived.getSecond(), 15);
    EXPECT_TRUE(back.fCost.getValue() == item.fCost.getValue());
    EXPECT_EQ(static_cast<int>(back.fAlign), kelRightColJustification) << "read back by its pretty tag";
    EXPECT_EQ(static_cast<int>(back.fAlignNumber), kelCenterColJustification);
    // Looks at the stored bytes themselves: the enum travels as its tag text and not as its
    // number, which the round trip alone would not show.
    EXPECT_EQ(text(KelString(fItems->fRows[item.dbGetId()]["fAlign"].bytes.data())), "Right");
    EXPECT_EQ(static_cast<SampleStockItem*>(back.fPartner), &partner) << "the attached partner, not a new one";
    // The partner was found attached, so nothing had to be queued for a later load.
    EXPECT_TRUE(KelDBField::fLoadList.empty());
}

TEST_F(Database, UnsignedValuesReachTheDatabaseUnsigned)
{
    SampleStockItem item;
    item.fSerial = 3000000000u;
    // The largest unsigned 32-bit value; read as signed it would be -1, just as 3000000000 would
    // become -1294967296.
    item.fBarcode = 4294967295ul;
    item.update();
    auto& row = fItems->fRows[item.dbGetId()];
    for (const char* column : { "fSerial", "fBarcode" }) {
        SCOPED_TRACE(column);
        VARIANT wide;
        // VariantChangeType clears its destination first, so the destination must hold a valid
        // empty variant.
        VariantInit(&wide);
        // The conversion follows the type the variant is marked with. A value with the right bits
        // but a signed type would turn negative here and fail the comparison below.
        ASSERT_EQ(VariantChangeType(&wide, &row[column].value, 0, VT_R8), S_OK);
        EXPECT_GE(wide.dblVal, 3000000000.0) << "what a database column receives";
    }
    // A source that hands the value back in a wider type keeps it too.
    row["fSerial"].value = 3000000001.0;
    SampleStockItem back;
    fItems->loadObject(&back, item.dbGetId());
    // A double holds 3000000001 exactly, so the value must come back to the last digit.
    EXPECT_EQ(static_cast<unsigned int>(back.fSerial), 3000000001u);
}

namespace {

// Logs what an object field hands to it.
class LoggingArrayRecord : public KelArrayRecord {
public:
    // Keeps the address of the caller's log, which must outlive this object.
    explicit LoggingArrayRecord(std::vector<std::string>& log) : fLog(&log) { }
    void init() override { fLog->push_back("array init"); }
    void transformToData(KelProbeObject&, COleVariant&, COleVariant&) override { fLog->push_back("array write"); }
    void transformToField(COleVariant&, COleVariant&, KelProbeObject&, KelDataSource&) override
    {
        fLog->push_back("array read");
    }
    void clearArray(KelObject*) override { fLog->push_back("array clear"); }

private:
    std::vector<std::string>* fLog;
};

// Makes updateTransientObjects() callable from the tests and lets them choose the array record.
// While fArray is null the source counts as having none; the pointer is not owned.
class ArrayedRecord : public MemoryRecord {
public:
    using MemoryRecord::MemoryRecord;
    using KelDBRecord::updateTransientObjects;
    KelArrayRecord* getArrayRecord() override { return fArray; }
    KelArrayRecord* fArray { nullptr };
};

} // namespace

// An object member held by value is queued to be read after its owner; a
// reference to a row not yet attached makes its object and queues it; a
// reference to no object travels as the id -1 and reads back as none.
TEST_F(Database, ObjectMembersAreQueuedForLoadingAndNoObjectIsMinusOne)
{
    // The load list is static and shared by the fields of all records, so it is emptied before its
    // length is checked.
    KelDBField::fLoadList.clear();
    KelDBObjectField embedded;
    embedded.fByReference = false;
    SampleStockItem member;
    COleVariant value;
    value = 42L;
    COleVariant classId;
    classId = 0L;
    embedded.transformToField(value, classId, member, fSource);
    // The row is not read at this point: the list gets the member's own address and the id 42, so
    // the load can run after the owner's.
    ASSERT_EQ(KelDBField::fLoadList.size(), 1u);
    EXPECT_EQ(KelDBField::fLoadList[0].fLoadObject, &member);
    EXPECT_EQ(KelDBField::fLoadList[0].fLoadId, 42);
    // The member already answers as loaded while its load is still waiting in the list.
    EXPECT_TRUE(member.isLoaded());
    KelDBField::fLoadList.clear();

    KelDBField& partner = *fItems->fFieldList[18];
    SampleStockItem holder;
    COleVariant row;
    row = 555L;
    // Nothing is attached under 555, so the field makes an object, stores it in the reference and
    // queues that same object.
    partner.transformToField(row, classId, holder.fPartner, fSource);
    ASSERT_EQ(KelDBField::fLoadList.size(), 1u);
    EXPECT_EQ(KelDBField::fLoadList[0].fLoadId, 555);
    EXPECT_EQ(KelDBField::fLoadList[0].fLoadObject, static_cast<SampleStockItem*>(holder.fPartner));
    EXPECT_NE(static_cast<SampleStockItem*>(holder.fPartner), nullptr);
    // Emptied before the reference is dropped, as the entry still points at the object made above;
    // the last check also needs an empty list to start from.
    KelDBField::fLoadList.clear();

    holder.fPartner = nullptr;
    COleVariant written;
    COleVariant writtenClass;
    partner.transformToData(holder.fPartner, written, writtenClass);
    EXPECT_EQ(written.lVal, -1);
    SampleStockItem back;
    // Feeds back exactly what was written for the null reference, so both directions must agree on
    // -1.
    partner.transformToField(written, writtenClass, back.fPartner, fSource);
    EXPECT_EQ(static_cast<SampleStockItem*>(back.fPartner), nullptr);
    EXPECT_TRUE(KelDBField::fLoadList.empty()) << "no object is made for the id -1";
}

TEST_F(Database, AnArrayMemberIsHandedToTheSourcesArrayRecord)
{
    ArrayedRecord record(&fSource.fManager, KelAtom("SampleStockItem"), 7, fSource.fLog);
    LoggingArrayRecord arrays(fSource.fLog);
    record.fArray = &arrays;
    KelDBObjectField field;
    field.fIsArrayMember = true;
    // The field reaches the array record through its parent, as the orphan below, which has none,
    // shows.
    field.setParent(&record);
    SampleStockItem member;
    COleVariant value;
    COleVariant classId;
    field.transformToData(member, value, classId);
    field.transformToField(value, classId, member, fSource);
    field.clearArray(&member);
    // The write runs init() on the array record first, and the log shows that the read and the
    // clear do not repeat it.
    EXPECT_EQ(fSource.fLog,
              (std::vector<std::string> { "array init", "array write", "array read", "array clear" }));

    KelDBObjectField orphan;
    orphan.fIsArrayMember = true;
    orphan.transformToData(member, value, classId);
    orphan.transformToField(value, classId, member, fSource);
    orphan.clearArray(&member);
    // The four lines from before are still the whole log.
    EXPECT_EQ(fSource.fLog.size(), 4u) << "without an array record nothing is read or written";
    EXPECT_TRUE(KelDBField::fLoadList.empty());
}

TEST_F(Database, TheObjectsAMemberRefersToAreWrittenBeforeTheirOwner)
{
    ArrayedRecord record(&fSource.fManager, KelAtom("SampleStockItem"), 7, fSource.fLog);
    SampleStockItem partner;
    SampleStockItem owner;
    owner.fPartner = &partner;
    // Called with the owner, yet the log shows the partner's insert alone: the owner's own row is
    // not written by this step.
    record.updateTransientObjects(&owner);
    EXPECT_EQ(fSource.fLog, (std::vector<std::string> { "new SampleStockItem 100" }));
    EXPECT_TRUE(partner.isPersistent());
    record.updateTransientObjects(&owner);
    // Starts at 1 to pass over the first insert. With a start position of 0, rfind can match only
    // at the beginning of the line, which makes it a prefix test.
    for (std::size_t i = 1; i < fSource.fLog.size(); ++i) {
        EXPECT_EQ(fSource.fLog[i].rfind("new", 0), std::string::npos) << "a stored partner is not written again";
        EXPECT_EQ(fSource.fLog[i].rfind("update", 0), std::string::npos);
    }
    // A null owner has to be accepted; the test asks for no more than a normal return.
    record.updateTransientObjects(nullptr);
}

// An object of a persistent class held by value is written before its owner
// as a referred one is; a date held by value has no table, its values are
// the owner's columns, and it is not handled as an object to write.
TEST_F(Database, AStoredObjectHeldByValueIsWrittenFirstAndADateIsNot)
{
    ArrayedRecord record(&fSource.fManager, KelAtom("SampleStockCrate"), 40, fSource.fLog);
    SampleStockCrate crate;
    // Cleaned beforehand, so that the last check can tell whether the call touched the date.
    crate.fPacked.markClean(kelScopeDeep);
    record.updateTransientObjects(&crate);
    EXPECT_EQ(fSource.fLog, (std::vector<std::string> { "new SampleStockItem 100" }));
    EXPECT_TRUE(crate.fContents.isPersistent());
    // The log alone would not show this, since a date marked as changed writes no line of its own.
    EXPECT_FALSE(crate.fPacked.objectHasChanged(kelScopeObject));
}
