// KelObject on the sample records (fixtures/objects.hpp): members numbered
// across the ancestry and reached by index and by name, counting and
// self-deletion, compression and dirty marks spread to the members by scope,
// copies that fire once, the object's value, persistence through a data
// source, and connections to views.
#include "tests/fixtures/objects.hpp"
#include "tests/elementtesting.hpp"
#include "tests/objecttesting.hpp"

#include <arglist.hpp>
#include <client.hpp>
#include <connlist.hpp>
#include <kelcoredata.hpp>
#include <metaobj.hpp>
#include <objviewmapper.hpp>
#include <perclient.hpp>
#include <table.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using elementtesting::text;
using objecttesting::Listener;
using objecttesting::ReportCapture;

namespace {

// Makes a heap record through the class registry, not with new, so it starts with a count of 0.
// Nothing owns it yet: the caller has to put it in a KelRef or a KelData, or count it up and down
// by hand, for it to be deleted.
SampleRecord* newRecord(const char* title = "")
{
    auto* record = static_cast<SampleRecord*>(KelProbeObject::createFromName(KelAtom("SampleRecord"), nullptr));
    record->fTitle = title;
    return record;
}

std::vector<std::string> logOf(std::initializer_list<const char*> names)
{
    return std::vector<std::string>(names.begin(), names.end());
}

// Follows a chain from its head to the closing id -1. An object without connections has -1 as its
// head and gives false at once.
bool chainHolds(short head, const KelObjectViewMapper* mapper)
{
    for (short id = head; id != -1; id = KelConnectionList::nextAt(id)) {
        if (KelConnectionList::mapperAt(id) == mapper)
            return true;
    }
    return false;
}

} // namespace

// SampleRecord has 4 fields, so with the object itself 5 members; the
// ledger's own start at 5.
TEST(KelObject, MembersAreNumberedAfterTheSuperclassesAndReachedByIndexAndName)
{
    SampleLedger ledger;
    KelMetaObject* meta = ledger.kelGetMetaObject();
    ASSERT_EQ(meta, KelMetaObject::getMetaObject(KelAtom("SampleLedger"), true));
    // The numbers 0 to 4 are the object and SampleRecord's 4 fields, so the ledger's 3 fields take
    // 5 to 7 and the count is 8.
    EXPECT_EQ(meta->getFieldBaseIndex(), 5);
    EXPECT_EQ(meta->getFieldCount(), 8);

    struct Case {
        long index;
        const char* name;
        KelProbeObject* member;
    };
    // The walk below uses currentIndex as a subscript into this table, so the rows must stay in
    // the order of their member numbers.
    const Case cases[] = {
        { 0, "this", &ledger },          { 1, "fTitle", &ledger.fTitle },   { 2, "fCount", &ledger.fCount },
        { 3, "fFlag", &ledger.fFlag },   { 4, "fNote", &ledger.fNote },     { 5, "fBalance", &ledger.fBalance },
        { 6, "fPart", &ledger.fPart },   { 7, "fLink", &ledger.fLink },
    };
    std::vector<long> visited;
    for (KelProbeMemberIterator member(ledger); !member.isDone(); member.next()) {
        visited.push_back(member.currentIndex());
        EXPECT_EQ(member.getCurrent(), cases[member.currentIndex()].member);
    }
    EXPECT_EQ(visited, (std::vector<long> { 1, 2, 3, 4, 5, 6, 7 })) << "the object itself is skipped";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ledger.getIndexFromFieldName(KelAtom(c.name)), c.index);
        EXPECT_EQ(ledger.getMemberFromIndex(c.index), c.member);
        EXPECT_EQ(ledger.getMemberFromName(KelAtom(c.name)), c.member);
    }
    // Functions are numbered in a series of their own, which also begins with the superclasses:
    // KelObject's function comes first, at 0.
    EXPECT_EQ(ledger.getIndexFromFunctionName(KelAtom("getFieldByName")), 0) << "KelObject publishes it";
    EXPECT_EQ(ledger.getIndexFromFunctionName(KelAtom("summary")), 4);
}

TEST(KelObject, AnIndexOrNameWithoutAMemberAnswersNothing)
{
    SampleRecord record;
    record.fCount = 3L;
    // Catches the assertion texts, which would otherwise surface as failures in a debug build.
    // Only the two index lookups report.
    ReportCapture reports;
    EXPECT_EQ(record.getMemberFromIndex(5), nullptr);
    EXPECT_EQ(record.getMemberFromIndex(-1), nullptr);
    if (objecttesting::kDebugFlavour) {
        ASSERT_EQ(reports.all().size(), 2u);
        // Index 5 is one past the last field, so it is outside the range for which a name can be
        // looked up.
        EXPECT_EQ(reports.all()[0], "KelObject::getMemberFromIndex() : class SampleRecord, field #5, name (unknown) not found.");
    }

    // A name is turned into an index first, and -1 stops each of these calls there. Nothing is
    // read, written or invoked, and no missing member is reported.
    const KelAtom ghost("fGhost");
    EXPECT_EQ(record.getIndexFromFieldName(ghost), -1);
    EXPECT_EQ(record.getMemberFromName(ghost), nullptr);
    EXPECT_EQ(record.getFieldByName(ghost).getType(), kelVoidType);
    record.setFieldByName(ghost, KelData(9L));
    EXPECT_EQ(static_cast<long>(record.fCount), 3L);

    KelParameterList list;
    EXPECT_FALSE(record.functionInvokeByName(ghost, list));
    KelData result(5L);
    EXPECT_FALSE(record.functionInvokeByNameWithParams(ghost, result, nullptr));
    EXPECT_EQ(static_cast<long>(result), 5L) << "the result is left alone";
}

TEST(KelObject, FieldsAndFunctionsByName)
{
    SampleRecord record;
    record.setFieldByName(KelAtom("fCount"), KelData(4L));
    EXPECT_EQ(static_cast<long>(record.fCount), 4L);
    EXPECT_EQ(static_cast<long>(record.getFieldByName(KelAtom("fCount"))), 4L);

    KelData by(3L);
    KelData result;
    // The null closes the argument list. The count goes from 4 to 7 by the 3 passed in.
    EXPECT_TRUE(record.functionInvokeByNameWithParams(KelAtom("bump"), result, &by, nullptr));
    EXPECT_EQ(static_cast<long>(record.fCount), 7L);
    // Here the first argument is already the null, so the function is called without any. The
    // result is 14 for a count of 7.
    EXPECT_TRUE(record.functionInvokeByNameWithParams(KelAtom("total"), result, nullptr));
    EXPECT_EQ(static_cast<long>(result), 14L);

    // Any object answers getFieldByName by name.
    KelParameterList list;
    list.push(nullptr, KelData(KelAtom("fCount")));
    EXPECT_TRUE(record.functionInvokeByName(KelAtom("getFieldByName"), list));
    list.getReturnValue(result);
    EXPECT_EQ(static_cast<long>(result), 7L);
}

TEST(KelObject, CountsItsReferencesAndDeletesItselfWhenTheLastGoes)
{
    // fDestroyed is static and goes on counting across tests, so each check compares with the
    // number found at the start.
    const int destroyed = SampleRecord::fDestroyed;

    SampleRecord* fresh = newRecord();
    EXPECT_FALSE(fresh->isInline());
    EXPECT_EQ(fresh->getRefCount(), 0u);
    // This is the state between creation and the first holder: counting down from 0 must not
    // delete.
    EXPECT_EQ(fresh->decrementRefCount(), 0u);
    EXPECT_EQ(SampleRecord::fDestroyed, destroyed) << "a count of 0 stays 0; the object lives";
    EXPECT_EQ(fresh->incrementRefCount(), 1u);
    EXPECT_EQ(fresh->incrementRefCount(), 2u);
    EXPECT_EQ(fresh->decrementRefCount(), 1u);
    EXPECT_EQ(SampleRecord::fDestroyed, destroyed);
    EXPECT_EQ(fresh->decrementRefCount(), 0u);
    EXPECT_EQ(SampleRecord::fDestroyed, destroyed + 1) << "from 1 to 0 deletes it";

    SampleRecord* held = newRecord();
    {
        // One value and one copy make 2 counts. Both end with the block, and the second release
        // takes the record from 1 to 0.
        KelData value(static_cast<const KelProbeObject*>(held));
        EXPECT_EQ(value.getType(), kelObjectType);
        EXPECT_EQ(value.getPtr(), held);
        KelData copy = value;
        EXPECT_EQ(held->getRefCount(), 2u) << "every object value counts";
    }
    EXPECT_EQ(SampleRecord::fDestroyed, destroyed + 2) << "the last value released it";

    SampleRecord* only = newRecord();
    {
        KelData value(static_cast<const KelProbeObject*>(only));
        // The one value holds the last count. If the old content were released before the new one
        // was counted, the record would be deleted in the middle of the assignment; the pointer
        // and reference forms are both tried.
        value = static_cast<const KelProbeObject*>(only);
        value = *static_cast<const KelProbeObject*>(only);
        EXPECT_EQ(SampleRecord::fDestroyed, destroyed + 2) << "assigning the object its one value holds keeps it";
        EXPECT_EQ(value.getPtr(), only);
        EXPECT_EQ(only->getRefCount(), 1u);
    }
    EXPECT_EQ(SampleRecord::fDestroyed, destroyed + 3);

    SampleRecord inlineRecord;
    EXPECT_TRUE(inlineRecord.isInline());
    EXPECT_EQ(inlineRecord.getRefCount(), 1u);
    // However often it is released, an inline record stays at 1 and is not destroyed; a count
    // above 1 still goes down again.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(inlineRecord.decrementRefCount(), 1u);
    EXPECT_EQ(inlineRecord.incrementRefCount(), 2u);
    EXPECT_EQ(inlineRecord.decrementRefCount(), 1u);
    EXPECT_EQ(SampleRecord::fDestroyed, destroyed + 3);
}

// The library's own hooks: a record is counted once for each value holding
// it through copies, assignments, moves and releases, and the last release
// deletes a heap record; an inline one stays at its floor of 1.
TEST(KelObject, ItsValuesCountItThroughCopiesMovesAndReleases)
{
    // Follows two heap records and one inline record through the same operations. The expected
    // total is two destroyed, as the inline record outlives the checks.
    const int destroyed = SampleRecord::fDestroyed;
    SampleRecord* record = newRecord();
    SampleRecord* other = newRecord();
    SampleRecord onStack;
    {
        KelData held(static_cast<const KelProbeObject*>(record));
        KelData second(static_cast<const KelProbeObject*>(other));
        KelData copy(held);
        EXPECT_EQ(record->getRefCount(), 2u);
        // Both assignments store what the target already holds. The second takes the address and
        // dereferences it, which assigns held to itself.
        copy = held;
        held = *&held;
        EXPECT_EQ(record->getRefCount(), 2u) << "assigning the same object, or a value itself, keeps the count";
        KelData moved(std::move(copy));
        EXPECT_EQ(copy.getType(), kelVoidType);
        EXPECT_EQ(record->getRefCount(), 2u) << "a move takes the count over";
        // The target gives up the other record, whose count drops from 1 to 0, so it is deleted at
        // this line. The first record stays at 2, held by held and second.
        second = std::move(moved);
        EXPECT_EQ(moved.getType(), kelVoidType);
        EXPECT_EQ(record->getRefCount(), 2u);
        EXPECT_EQ(SampleRecord::fDestroyed, destroyed + 1) << "the record the target held went with its last value";
        // Replacing the object by a number releases it just as the end of the value would, leaving
        // held as the one holder.
        second = 3;
        EXPECT_EQ(record->getRefCount(), 1u);

        KelData inlineValue(static_cast<const KelProbeObject*>(&onStack));
        KelData inlineCopy(inlineValue);
        // Three is the inline record's own 1 plus two values; after the block it is back at 1 and
        // not lower.
        EXPECT_EQ(onStack.getRefCount(), 3u);
    }
    EXPECT_EQ(SampleRecord::fDestroyed, destroyed + 2);
    EXPECT_EQ(onStack.getRefCount(), 1u);
}

TEST(KelObject, ItsValueIsACountedObjectValueAndSettingOneCopiesTheObject)
{
    SampleRecord source;
    source.fTitle = "ledger";
    source.fCount = 6L;
    SampleRecord target;
    // setKelData copies the contents field by field into the target; it does not make the target
    // refer to the source.
    target.setKelData(KelData(static_cast<const KelProbeObject&>(source)));
    EXPECT_STREQ(target.fTitle, "ledger");
    EXPECT_EQ(static_cast<long>(target.fCount), 6L);
    target.setKelData(KelData(KelString("not an object")));
    EXPECT_STREQ(target.fTitle, "ledger") << "a value that holds no object is ignored";

    struct Case {
        const char* name;
        KelObject* object;
        KelType to;
        // A value of -1 marks a result that is a pointer, which is compared with the record and
        // not with a number.
        long wordAfter;
        unsigned long countAfter;
    };
    SampleRecord* heap = newRecord();
    KelData holder(static_cast<const KelProbeObject*>(heap));
    KelData none;
    // An object value with a null pointer, unlike an empty value, still goes through the
    // conversion hook of the object type.
    none.setTypeValue(kelObjectType, KelUnion {});
    const Case cases[] = {
        { "null to boolean", nullptr, kelBooleanType, 0, 0 },
        { "object to boolean", heap, kelBooleanType, 1, 1 },
        { "object to probe object", heap, kelProbeObjectType, -1, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KelData& from = c.object ? holder : none;
        KelData into = from.transformToType(c.to);
        EXPECT_EQ(into.getType(), c.to);
        if (c.wordAfter >= 0) {
            EXPECT_EQ(static_cast<long>(into.words().fWord0), c.wordAfter);
        } else {
            EXPECT_EQ(into.getPtr(), heap);
        }
        if (c.object) {
            EXPECT_EQ(heap->getRefCount(), c.countAfter);
        }
    }
    // Gives back the count taken by the conversion to kelProbeObjectType. holder then has the last
    // one and deletes the record as the test ends.
    heap->decrementRefCount();
}

// Members are numbered 1 fTitle, 2 fCount, 3 fFlag, 4 fNote, 5 fBalance,
// 6 fPart (whose own fCount is a member of a member), 7 fLink.
class Compression : public ::testing::Test {
protected:
    // Five listeners write their names into one log, so a test can compare the order of firing as
    // well as the number. The part and its count are heard separately, because a change to the
    // count does not fire the part.
    Compression()
        : fLedgerEar("ledger", fLog), fCountEar("count", fLog), fBalanceEar("balance", fLog),
          fPartEar("part", fLog), fPartCountEar("part.count", fLog)
    {
        fLedgerEar.listenTo(fLedger);
        fCountEar.listenTo(fLedger.fCount);
        fBalanceEar.listenTo(fLedger.fBalance);
        fPartEar.listenTo(fLedger.fPart);
        fPartCountEar.listenTo(fLedger.fPart.fCount);
    }

    // Changes a direct member, another direct member, a member of a member and the ledger itself,
    // so each level has something to hold back. The ledger is only marked here; uncompressed, it
    // does not fire until fireProbes.
    void changeAll()
    {
        fLedger.fCount = 1L;
        fLedger.fBalance = 2L;
        fLedger.fPart.fCount = 3L;
        fLedger.markChange();
    }

    // Declared first because the listeners keep a reference to it. Members are destroyed in
    // reverse order, so the listeners go before the ledger they listen to, and the log goes last.
    std::vector<std::string> fLog;
    SampleLedger fLedger;
    Listener fLedgerEar;
    Listener fCountEar;
    Listener fBalanceEar;
    Listener fPartEar;
    Listener fPartCountEar;
};

TEST_F(Compression, OnlyTheOutermostCompressionReachesTheMembersAndMembersFireFirst)
{
    fLedger.turnProbesOff(kelScopeDeep);
    fLedger.turnProbesOff(kelScopeDeep);
    // The object counts both calls, 2, while its members count one. The first release takes the
    // object to 1 and fires nothing; the second releases the members and then the object.
    EXPECT_EQ(fLedger.compressCount(), 2);
    EXPECT_EQ(fLedger.fCount.compressCount(), 1) << "compressed by the first call only";
    EXPECT_EQ(fLedger.fPart.fCount.compressCount(), 1) << "scope 4 reaches every depth";
    changeAll();
    fLedger.turnProbesOn(true, kelScopeDeep);
    EXPECT_TRUE(fLog.empty());
    EXPECT_EQ(fLedger.fCount.compressCount(), 1) << "released by the last call only";
    fLedger.turnProbesOn(true, kelScopeDeep);
    // The members fire in the order of their numbers, 2, 5 and 6, with the part's count standing
    // for 6, and the ledger closes the list.
    EXPECT_EQ(fLog, logOf({ "count", "balance", "part.count", "ledger" }));
    EXPECT_EQ(fLedger.fCount.compressCount(), 0);
}

TEST_F(Compression, EachScopeReachesItsPartOfTheObject)
{
    // For each scope, the compression counts expected while it lasts and the complete log. Names
    // that are not held back appear as changeAll or fireProbes runs; those held back follow when
    // the compression ends.
    struct Case {
        KelProbeObjectScope scope;
        unsigned short ledger;
        unsigned short count;
        unsigned short partCount;
        std::vector<std::string> fired;
    };
    // With kelScopeMembers the part is compressed but not its count, so part.count fires during
    // the change and the ledger at fireProbes, with count and balance last. kelScopeMembersDeep
    // holds part.count as well, which moves it to the end. The two scopes that include the object
    // put the ledger last.
    const Case cases[] = {
        { kelScopeObject, 1, 0, 0, logOf({ "count", "balance", "part.count", "ledger" }) },
        { kelScopeMembers, 0, 1, 0, logOf({ "part.count", "ledger", "count", "balance" }) },
        { kelScopeMembersDeep, 0, 1, 1, logOf({ "ledger", "count", "balance", "part.count" }) },
        { kelScopeObjectAndMembers, 1, 1, 0, logOf({ "part.count", "count", "balance", "ledger" }) },
        { kelScopeDeep, 1, 1, 1, logOf({ "count", "balance", "part.count", "ledger" }) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.scope));
        fLog.clear();
        fLedger.turnProbesOff(c.scope);
        EXPECT_EQ(fLedger.compressCount(), c.ledger);
        EXPECT_EQ(fLedger.fCount.compressCount(), c.count);
        EXPECT_EQ(fLedger.fPart.fCount.compressCount(), c.partCount);
        changeAll();
        // Needed for the scopes that leave the ledger uncompressed, as its mark alone puts nothing
        // in the log. Where it is compressed, this call is held back and gives a single entry.
        fLedger.fireProbes();
        fLedger.turnProbesOn(true, c.scope);
        EXPECT_EQ(fLog, c.fired) << "what was held back fires as the compression ends";
        EXPECT_EQ(fLedger.compressCount(), 0);
        EXPECT_EQ(fLedger.fCount.compressCount(), 0);
        EXPECT_EQ(fLedger.fPart.fCount.compressCount(), 0);
    }
}

TEST_F(Compression, AnAssignmentFiresEachMemberOnceAfterTheWholeCopyAndThenTheObject)
{
    SampleLedger source;
    source.fTitle = "source";
    source.fCount = 10L;
    source.fBalance = 20L;
    source.fPart.fCount = 30L;
    // What each listener sees when it fires.
    std::vector<std::string> seen;
    // Reads the whole ledger from inside a probe. A member still uncopied at that moment would
    // show its old value in the text.
    auto snapshot = [&] {
        seen.push_back(std::string(fLedger.fTitle) + " " + std::to_string(static_cast<long>(fLedger.fCount)) + " "
                       + std::to_string(static_cast<long>(fLedger.fBalance)) + " "
                       + std::to_string(static_cast<long>(fLedger.fPart.fCount)));
    };
    fCountEar.fAction = snapshot;
    fLedgerEar.fAction = snapshot;

    fLedger = source;
    // The part fires here, unlike in the compression tests, since it is assigned as an object and
    // not merely changed in one member. Its count comes before it, by the same rule that puts the
    // ledger last.
    EXPECT_EQ(fLog, logOf({ "count", "balance", "part.count", "part", "ledger" }));
    EXPECT_EQ(seen, (std::vector<std::string> { "source 10 20 30", "source 10 20 30" }))
        << "no probe fires before the last member is copied";

    fLog.clear();
    fLedger = fLedger;
    EXPECT_TRUE(fLog.empty()) << "assigning an object to itself fires nothing";
}

TEST(KelObject, DirtyMarksAreTestedAndClearedAsFarAsTheScopeReaches)
{
    SampleLedger ledger;
    // Starts from a clean ledger, so the answers below come from the changes made here and not
    // from its construction.
    ledger.markClean(kelScopeDeep);
    ledger.fPart.fCount = 3L;
    // The position in the list is the scope's number, 0 to 4. A change two levels down is seen by
    // scopes 2 and 4, the deep ones, and by no other.
    const std::vector<bool> deepOnly { false, false, true, false, true };
    for (int scope = 0; scope <= 4; ++scope)
        EXPECT_EQ(ledger.objectHasChanged(static_cast<KelProbeObjectScope>(scope)), deepOnly[scope]) << scope;

    ledger.fBalance = 1L;
    // A direct member is seen by each scope that looks at members at all, which leaves out scope
    // 0.
    const std::vector<bool> direct { false, true, true, true, true };
    for (int scope = 0; scope <= 4; ++scope)
        EXPECT_EQ(ledger.objectHasChanged(static_cast<KelProbeObjectScope>(scope)), direct[scope]) << scope;

    // Clears the balance, a direct member, but reaches the part as an object only. The change to
    // the part's count therefore remains for the deep test that follows.
    ledger.markClean(kelScopeMembers);
    EXPECT_FALSE(ledger.objectHasChanged(kelScopeMembers));
    EXPECT_TRUE(ledger.objectHasChanged(kelScopeDeep)) << "the member of a member is still dirty";
    ledger.markClean(kelScopeDeep);
    EXPECT_FALSE(ledger.objectHasChanged(kelScopeDeep));
}

TEST(KelObject, ProbesOnOneMember)
{
    std::vector<std::string> log;
    Listener ear("count", log);
    SampleRecord record;
    const long index = record.getIndexFromFieldName(KelAtom("fCount"));
    const long probe = record.addFieldProbe(index, Listener::callback(), &ear, 0x7FFF);
    EXPECT_NE(probe, -1);
    // The id is the member's own, read from the list of fCount; the record's own list is a
    // different one and still empty.
    EXPECT_EQ(record.getProbeID(index), record.fCount.getProbeID(0));
    EXPECT_EQ(record.getProbeID(0), -1) << "the object's own list is empty";

    record.fireFieldProbe(index);
    record.fCount = 2L;
    // One entry comes from firing by hand, without a change of value, and one from the assignment.
    EXPECT_EQ(log, logOf({ "count", "count" }));
    EXPECT_TRUE(record.removeFieldProbe(index, Listener::callback(), &ear));
    EXPECT_FALSE(record.removeFieldProbe(index, Listener::callback(), &ear));
    record.fCount = 3L;
    EXPECT_EQ(log.size(), 2u);

    record.addFieldProbe(index, Listener::callback(), &ear, 0x7FFF);
    // Removal by id takes the id from the member's list, so the listener need not be named. The
    // unchanged log size shows that it worked.
    record.removeFieldProbe(index, record.getProbeID(index));
    record.fCount = 4L;
    EXPECT_EQ(log.size(), 2u);
    // Index 99 has no member and is reported in a debug build, so the report is caught here.
    ReportCapture reports;
    EXPECT_EQ(record.addFieldProbe(99, Listener::callback(), &ear, 0x7FFF), -1);
}

TEST(KelObject, AValidPathIsAChainOfFields)
{
    SampleLedger ledger;
    // The path through fLink is valid without an object behind the link, because field types are
    // checked and not instances. The empty path and the one ending in a dot fail on an empty
    // component.
    const std::pair<const char*, bool> cases[] = {
        { "fCount", true },       { "fPart.fCount", true }, { "fLink.fTitle", true }, { "fPart.fGhost", false },
        { "fGhost", false },      { "", false },            { "fPart.", false },
    };
    for (const auto& [path, valid] : cases)
        EXPECT_EQ(ledger.isValidPath(KelString(path)), valid) << path;
}

// A record that is persistent in `source`, which has a data manager.
class Persistence : public ::testing::Test {
protected:
    Persistence()
    {
        fSource.fManager = &fManager;
        fRecord.fTitle = "r";
        // Objects store the source's slot plus one, and getDataSource subtracts it again. A source
        // in slot 0 gives info 1.
        fRecord.setPersistentInfo(static_cast<unsigned short>(fSource.getIndex() + 1));
    }
    // The simulation hook is global. Resetting it here covers a test that stops early at a failed
    // assertion, which would leave it set for later tests.
    ~Persistence() override { KelCoreData::setisSimulating(nullptr); }

    SampleDataMgr fManager;
    // Declared before the record, so it is destroyed after it: a record that is still attached can
    // reach its source from its destructor.
    SampleDataSource fSource;
    SampleRecord fRecord;
};

TEST_F(Persistence, TheDataManagerWritesReadsAndRemovesTheObject)
{
    ASSERT_EQ(fRecord.getDataSource(), &fSource);
    EXPECT_EQ(fRecord.dbGetId(), 41);

    // The first read does two things: it loads the record through the manager, and it leaves the
    // record connected, which the mapper lookup below relies on.
    fRecord.refresh();
    EXPECT_TRUE(fRecord.isLoaded());
    KelObjectViewMapper* self = KelConnectionList::mapperAt(fRecord.getConnectionId());
    ASSERT_NE(self, nullptr) << "read for the first time, it connects to its class's view of itself";
    EXPECT_TRUE(self->getProbesInserted());
    fRecord.fCount = 1L;
    fRecord.update();
    EXPECT_FALSE(fRecord.objectHasChanged(kelScopeDeep)) << "a written object is clean";
    // The record is loaded by now, so this must not add a second read to the log.
    KelObject::loadIfNecessary(&fRecord);
    fRecord.remove();
    KelCoreData::setisSimulating([] { return true; });
    // The manager must not be reached this time; the log at the end holds one removal, from the
    // call before.
    fRecord.remove();
    KelCoreData::setisSimulating(nullptr);
    // Detaches the record from its row, which adds the last log entry. Afterwards it has no source
    // and no id.
    fRecord.disconnect(false, false);
    EXPECT_FALSE(fRecord.isPersistent());
    EXPECT_EQ(fRecord.dbGetId(), -1);
    EXPECT_EQ(fRecord.getDataSource(), nullptr);
    EXPECT_EQ(fManager.fLog, logOf({ "read r 41", "update r", "remove r", "detach r" }))
        << "a loaded object is not read again, and nothing is removed while simulating";
}

TEST_F(Persistence, WithoutADataManagerTheObjectsOwnUpdateRunsOnce)
{
    // Counts how often the object's own update runs. The using declaration is needed because
    // overriding one overload hides the others, and the test also calls the one that takes a
    // source.
    struct Counting : SampleRecord {
        using KelObject::update;
        void update() override
        {
            ++fUpdates;
            SampleRecord::update();
        }
        int fUpdates { 0 };
    };
    fSource.fManager = nullptr;
    Counting record;
    record.setPersistentInfo(static_cast<unsigned short>(fSource.getIndex() + 1));
    record.update(&fSource);
    // Without a manager the update with a source falls back on the object's own. Exactly 1 shows
    // that the two do not go on calling each other.
    EXPECT_EQ(record.fUpdates, 1);
    record.update();
    EXPECT_EQ(record.fUpdates, 2);
    record.update(nullptr);
    EXPECT_EQ(record.fUpdates, 2) << "without a source nothing happens";
}

TEST(KelObject, ConnectsThroughTheObjectViewConnectionsOfItsClass)
{
    SampleRecord record;
    // A failed connect must leave no trace, which the id of -1 confirms after both attempts: one
    // with an unknown name, one with a name of another kind.
    EXPECT_EQ(record.connect(KelAtom("No Such View")), nullptr);
    EXPECT_EQ(record.connect(KelAtom("Record Panel")), nullptr) << "not an object-view connection";
    EXPECT_EQ(record.getConnectionId(), -1) << "nothing was added";

    KelObjectViewMapper* mapper = record.connect(KelAtom("Record View"));
    ASSERT_NE(mapper, nullptr);
    // Keeps the mapper alive beyond the disconnect. Without this handle the record in the list
    // would hold the last count, and the checks after it would read a deleted mapper.
    KelRef<KelObjectViewMapper> watch(mapper);
    EXPECT_TRUE(mapper->getProbesInserted());
    ASSERT_EQ(mapper->fMapList.length(), 2) << "the children of the connection's description";
    KelMapElement* title = mapper->fMapList[0];
    EXPECT_EQ(text(title->getClassName()), "KelAtomToStr");
    EXPECT_EQ(title->fLeftSide->getParentObject(), &record);
    // connect was given no second object, so both sides of the mapping point into the same record.
    EXPECT_EQ(title->fRightSide->getParentObject(), &record) << "without another object, the object itself";
    EXPECT_EQ(KelConnectionList::mapperAt(record.getConnectionId()), mapper);
    EXPECT_EQ(mapper->getRefCount(), 2u) << "one record and this handle";

    record.disconnect(false, true);
    EXPECT_EQ(record.getConnectionId(), -1);
    EXPECT_FALSE(mapper->getProbesInserted());
    EXPECT_FALSE(record.fTitle.hasProbes());
    EXPECT_FALSE(record.fCount.hasProbes());
    // From 2 to 1: the list has given up its count and the handle remains.
    EXPECT_EQ(mapper->getRefCount(), 1u);
}

// A connection of two objects is in both lists until either end lets it
// go, by disconnecting or by going: then it leaves the other's list too,
// whether its record heads that chain or follows a newer one.
TEST(KelObject, AConnectionLetGoByEitherEndLeavesBothLists)
{
    // Varies which end lets go, whether it disconnects or is destroyed, and whether the other end
    // has a newer connection. The last puts the shared record second in that end's chain, so
    // removal from the head and from the middle are both covered.
    struct Case {
        const char* name;
        bool rightLetsGo;
        bool destroyed;
        bool otherHasANewerConnection;
    };
    const Case cases[] = {
        { "left disconnects, the right's head", false, false, false },
        { "left disconnects, after the right's newer one", false, false, true },
        { "right disconnects, the left's head", true, false, false },
        { "right goes, after the left's newer one", true, true, true },
        { "left goes, the right's head", false, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelRef<KelObject> first(newRecord("left"));
        KelRef<KelObject> second(newRecord("right"));
        KelRef<KelObjectViewMapper> mapper(KelObject::connect(KelAtom("Record View"), first, second));
        ASSERT_FALSE(mapper.isNull());
        ASSERT_EQ(mapper->fMapList.length(), 2);
        EXPECT_EQ(mapper->fMapList[1]->fRightSide->getParentObject(), static_cast<KelObject*>(second));
        EXPECT_EQ(KelConnectionList::mapperAt(first->getConnectionId()), mapper.getValue());
        EXPECT_EQ(KelConnectionList::mapperAt(second->getConnectionId()), mapper.getValue());
        // Each end keeps a list of its own, so one connection of two objects takes two records,
        // and each of them counts the mapper.
        EXPECT_EQ(mapper->getRefCount(), 3u) << "two records and this handle";

        // A reference to the handle, not a copy: setting it to null has to drop the only count on
        // that object. stays is a copy, as that object must live on.
        KelRef<KelObject>& goes = c.rightLetsGo ? second : first;
        KelRef<KelObject> stays = c.rightLetsGo ? first : second;
        KelRef<KelObjectViewMapper> newer;
        if (c.otherHasANewerConnection)
            newer = stays->connect(KelAtom("Record View"));
        // Both ids are read before the connection is let go. With a newer connection the shared
        // record follows the head; without one it is the head.
        const short othersRecord = KelConnectionList::nextAt(stays->getConnectionId());
        const short othersHead = stays->getConnectionId();

        if (c.destroyed) {
            goes = nullptr;
        } else {
            goes->disconnect(false, true);
            EXPECT_EQ(goes->getConnectionId(), -1);
        }
        EXPECT_EQ(mapper->getRefCount(), 1u) << "both records released";
        EXPECT_FALSE(mapper->getProbesInserted());
        // A newer connection has probes of its own on the same field, so the check makes sense
        // only when there is none.
        if (newer.isNull()) {
            EXPECT_FALSE(static_cast<SampleRecord*>(stays.getValue())->fCount.hasProbes()) << "its probes went with it";
        }
        EXPECT_FALSE(chainHolds(stays->getConnectionId(), mapper));
        EXPECT_NE(KelConnectionList::mapperAt(c.otherHasANewerConnection ? othersRecord : othersHead), mapper.getValue())
            << "the other end's record no longer answers it";
        if (c.otherHasANewerConnection) {
            EXPECT_EQ(KelConnectionList::mapperAt(stays->getConnectionId()), newer.getValue()) << "its own stays";
            EXPECT_EQ(KelConnectionList::nextAt(stays->getConnectionId()), -1);
            EXPECT_EQ(newer->getRefCount(), 2u);
        } else {
            EXPECT_EQ(stays->getConnectionId(), -1);
        }
        // Ends the newer connection where there is one, so that no row leaves its record behind
        // for the next.
        stays->disconnect(false, true);
    }
}

// A record taken out of one list by hand leaves the other end's record in
// place; the mapper then names neither end, so the end that lets it go
// later does not reach for the other, which is gone by then.
TEST(KelObject, AConnectionTakenOutOfOneListByHandNoLongerNamesThatEnd)
{
    KelRef<KelObject> first(newRecord("left"));
    KelRef<KelObject> second(newRecord("right"));
    KelRef<KelObjectViewMapper> mapper(KelObject::connect(KelAtom("Record View"), first, second));
    ASSERT_FALSE(mapper.isNull());
    // Puts a newer record at the head. The shared one has to be second, because removeConnection
    // does not take out a head.
    KelRef<KelObjectViewMapper> newer(first->connect(KelAtom("Record View")));
    const short record = KelConnectionList::nextAt(first->getConnectionId());
    ASSERT_EQ(KelConnectionList::mapperAt(record), mapper.getValue());
    // Works on the first object's chain alone. The second object keeps its record of the same
    // mapper, as the check after the first object's end shows.
    EXPECT_EQ(KelConnectionList::removeConnection(first->getConnectionId(), record), record);
    first = nullptr;
    EXPECT_EQ(KelConnectionList::mapperAt(second->getConnectionId()), mapper.getValue()) << "one list only";

    // The first object is already destroyed here. Letting go must deal with the second list only,
    // leaving the mapper with just the handle's count.
    second->disconnect(false, true);
    EXPECT_EQ(second->getConnectionId(), -1);
    EXPECT_EQ(mapper->getRefCount(), 1u);
    EXPECT_EQ(newer->getRefCount(), 1u) << "the first end's own connection went with it";
}

// The builder's case: a connection whose mapping holds the object at its
// other end. Once the first end lets go, nothing else holds that object,
// so it goes, whichever way the first end let go.
TEST(KelObject, AnObjectHeldOnlyThroughItsConnectionGoesWhenTheOtherEndLetsGo)
{
    // Stands for a mapping that owns what it connects to: the object at the far end stays alive
    // for as long as the mapper keeps this element.
    struct Holding : KelMapElement {
        KelRef<KelObject> fHeld;
    };
    for (const bool destroyed : { false, true }) {
        SCOPED_TRACE(destroyed ? "the first end goes" : "the first end disconnects");
        const int before = SampleRecord::fDestroyed;
        KelRef<KelObject> window(newRecord("window"));
        {
            // The block ends the local handle on the manager, after which the reference inside the
            // mapper is its only holder.
            KelRef<KelObject> manager(newRecord("manager"));
            KelObjectViewMapper* mapper = KelObject::connect(KelAtom("Record View"), window, manager);
            ASSERT_NE(mapper, nullptr);
            auto* holding = new Holding;
            holding->fHeld = manager;
            mapper->fMapList.add(holding);
        }
        EXPECT_EQ(SampleRecord::fDestroyed, before) << "held through the mapper its own list records";
        if (destroyed) {
            // Destroying the window releases the mapper, the mapper its element, and the element
            // the manager, so two records go. The manager's destructor runs inside the window's.
            window = nullptr;
            EXPECT_EQ(SampleRecord::fDestroyed, before + 2);
        } else {
            window->disconnect(false, true);
            // Disconnecting frees the manager in the same way, but the window is still held by its
            // handle, so one record goes.
            EXPECT_EQ(SampleRecord::fDestroyed, before + 1);
        }
    }
}

// Two records connected through the class's description: the children it
// names keep their members in step, each change written once.
TEST(KelObject, AConnectionBuiltFromItsDescriptionRoutesMemberChanges)
{
    SampleRecord* left = newRecord("left");
    SampleRecord* right = newRecord("right");
    KelRef<KelObject> first(left);
    KelRef<KelObject> second(right);
    // Set before connecting, so the two sides differ and it can be seen which value is taken over:
    // the left count becomes 7.
    right->fCount = 7L;
    KelRef<KelObjectViewMapper> mapper(KelObject::connect(KelAtom("Record View"), first, second));
    ASSERT_FALSE(mapper.isNull());
    EXPECT_EQ(static_cast<long>(left->fCount), 7L) << "both initialise: the right side's value wins";

    std::vector<std::string> log;
    Listener onRight("right", log);
    onRight.listenTo(right->fCount);
    Listener onLeft("left", log);
    onLeft.listenTo(left->fCount);
    left->fCount = 12L;
    EXPECT_EQ(static_cast<long>(right->fCount), 12L);
    // The change to the left is carried to the right and does not come back; an echo would show as
    // a second entry for left.
    EXPECT_EQ(log, (std::vector<std::string> { "left", "right" })) << "each side written once";

    log.clear();
    right->fCount = 3L;
    EXPECT_EQ(static_cast<long>(left->fCount), 3L);
    EXPECT_EQ(log, (std::vector<std::string> { "right", "left" }));

    left->fTitle = "Red";
    EXPECT_EQ(text(right->fNote.getAtom()), "Red") << "a string becomes an atom on the way";
    right->fNote = KelAtom("Blue");
    EXPECT_EQ(text(left->fTitle), "Blue");

    // The listeners' own probes go first. Left in place, they would make the final hasProbes check
    // true whatever the connection did.
    onRight.forget();
    onLeft.forget();
    // Called on the left record alone, yet the probes on the right one have to go as well.
    left->disconnect(false, true);
    log.clear();
    left->fCount = 1L;
    EXPECT_EQ(static_cast<long>(right->fCount), 3L) << "disconnected";
    EXPECT_FALSE(right->fCount.hasProbes());
}

TEST(KelConnectionList, ChainsRecordsNewestFirstAndReleasesThem)
{
    KelRef<KelObjectViewMapper> one(new KelObjectViewMapper);
    KelRef<KelObjectViewMapper> two(new KelObjectViewMapper);
    SampleRecord side;
    // Probes are put in by hand here, since the mappers are not made by connect. This gives
    // removeAllConnections something to take out.
    one->insertProbes(&side, &side);
    two->insertProbes(&side, &side);

    // A head of -1 starts a new chain. Each call returns the new record's id, which is the head to
    // pass on next time.
    const short a = KelConnectionList::addConnection(-1, one);
    const short b = KelConnectionList::addConnection(a, two);
    EXPECT_NE(a, b);
    EXPECT_EQ(KelConnectionList::nextAt(b), a);
    EXPECT_EQ(KelConnectionList::nextAt(a), -1);
    EXPECT_EQ(one->getRefCount(), 2u);

    // The caller holds the head id, so removing the head would leave that id dangling. Both forms,
    // by id and by mapper, refuse with -1 and leave the chain unchanged.
    EXPECT_EQ(KelConnectionList::removeConnection(b, b), -1) << "the head is not removed";
    EXPECT_EQ(KelConnectionList::removeConnection(b, static_cast<KelObjectViewMapper*>(two)), -1);
    EXPECT_EQ(KelConnectionList::mapperAt(b), two.getValue());

    KelConnectionList::removeAllConnections(b);
    EXPECT_FALSE(one->getProbesInserted());
    EXPECT_FALSE(two->getProbesInserted());
    EXPECT_EQ(one->getRefCount(), 1u);
    EXPECT_EQ(two->getRefCount(), 1u);
    EXPECT_EQ(KelConnectionList::mapperAt(a), nullptr);

    // Freed ids are handed out again, the last freed first.
    const short c = KelConnectionList::addConnection(-1, one);
    const short d = KelConnectionList::addConnection(c, two);
    // The chain was freed from its head, b and then a. The last one freed comes back first, so the
    // new ids are a and then b.
    EXPECT_EQ(c, a);
    EXPECT_EQ(d, b);
    EXPECT_EQ(KelConnectionList::removeConnection(d, c), c);
    EXPECT_EQ(KelConnectionList::nextAt(d), -1);
    EXPECT_EQ(one->getRefCount(), 1u);
    // Asks for a mapper whose record has just been taken out: the answer is -1, as for a head.
    EXPECT_EQ(KelConnectionList::removeConnection(d, static_cast<KelObjectViewMapper*>(one)), -1);
    KelConnectionList::removeAllConnections(d);
}

TEST(KelConnectionList, RefusesARecordPastTheLastSixteenBitId)
{
    KelRef<KelObjectViewMapper> mapper(new KelObjectViewMapper);
    short head = -1;
    long added = 0;
    bool refused = false;
    // Tries once more than the limit, so a refusal has to come even if no record was in use
    // before. Records held elsewhere merely bring it sooner, which is why added is compared with
    // an upper bound.
    for (long i = 0; i <= kelMaxConnections && !refused; ++i) {
        try {
            head = KelConnectionList::addConnection(head, mapper);
            ++added;
            ASSERT_GE(head, 0) << "an id never wraps";
        } catch (const KelString& refusal) {
            refused = true;
            EXPECT_NE(std::string(static_cast<const char*>(refusal)).find("full"), std::string::npos);
        }
    }
    EXPECT_TRUE(refused);
    EXPECT_LE(added, kelMaxConnections);
    // One count for each record added, and one for the handle.
    EXPECT_EQ(mapper->getRefCount(), static_cast<unsigned long>(added) + 1) << "a refused record counts nothing";

    // One slot left: a connection of two objects gets its first record and
    // not its second, and gives the first back.
    const short freed = KelConnectionList::nextAt(head);
    ASSERT_EQ(KelConnectionList::removeConnection(head, freed), freed);
    KelRef<KelObject> first(newRecord("first"));
    KelRef<KelObject> second(newRecord("second"));
    // The first end takes the single free slot and the second finds none. The exception must leave
    // both objects unconnected, with the first end's record given back.
    EXPECT_THROW(KelObject::connect(KelAtom("Record View"), first, second), KelString);
    EXPECT_EQ(first->getConnectionId(), -1);
    EXPECT_EQ(second->getConnectionId(), -1);
    // Getting the same id again proves that the failed connect returned its slot. No mapper is
    // needed to occupy a record.
    head = KelConnectionList::addConnection(head, nullptr);
    EXPECT_EQ(head, freed) << "the slot is free again";

    KelConnectionList::removeAllConnections(head);
    EXPECT_EQ(mapper->getRefCount(), 1u);
    // The table has to be usable again after it was full and then emptied.
    const short again = KelConnectionList::addConnection(-1, mapper);
    EXPECT_GE(again, 0);
    KelConnectionList::removeAllConnections(again);
}

TEST(KelClient, ItsPerClientValuesGoWithIt)
{
    KelNSPrim<KelNum<long>> number(KelNum<long>(5));
    auto* client = new KelClient(7);
    {
        // Makes the client current for this block only, so the 9 is stored for that client and not
        // as the common value.
        KelCurrentClientSwitch current(client);
        EXPECT_EQ(KelProbeObject::fGetCurrentClient(), client);
        number = 9L;
        EXPECT_TRUE(number.valueExists(client));
    }
    EXPECT_EQ(KelProbeObject::fGetCurrentClient(), nullptr);
    delete client;
    EXPECT_FALSE(number.valueExists(client));
    // With no client current, the number reads the 5 it was made with; the client's 9 did not
    // replace it.
    EXPECT_EQ(static_cast<long>(number), 5L);
}
