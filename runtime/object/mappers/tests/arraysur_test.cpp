// The array surrogate over object data arrays of sample records: forwarding,
// its own announcements and selections, the "Redirect" connection that
// mirrors the real array's changes, exchanging and assigning real arrays.
#include "tests/fixtures/objects.hpp"
#include "tests/objecttesting.hpp"

#include <arraysur.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using objecttesting::Listener;

namespace {

// Checks that an array surrogate passes its operations to a real array while keeping an index and
// selections of its own. The helpers build real arrays and keep each record in a vector as well,
// so that addresses can still be compared after an array drops it. Listeners write their names
// into a shared log, which shows which signals fired and in what order. Other checks change the
// real array directly and read the surrogate's fields to see whether the connection carried the
// change over.
KelData recordValue(SampleRecord* record)
{
    return KelData(static_cast<const KelProbeObject*>(record));
}

// A real array of n records, held by a reference as a surrogate's is.
KelRef<KelBaseArray> realOf(int n, std::vector<KelRef<SampleRecord>>& records)
{
    KelRef<KelBaseArray> real(new KelObjectDataArray());
    for (int i = 0; i < n; ++i) {
        // The vector goes on growing over several calls: after arrays of 3 and 2 records, the
        // first owns places 0 to 2 and the second 3 and 4.
        records.emplace_back(new SampleRecord());
        real->addData(recordValue(records.back()));
    }
    return real;
}

// A new record that outlives the arrays holding it.
SampleRecord& kept(std::vector<KelRef<SampleRecord>>& records)
{
    records.emplace_back(new SampleRecord());
    // Refers to the record, not to its place in the vector, so it stays valid when the vector
    // grows.
    return *records.back();
}

} // namespace

TEST(KelArraySurrogate, WithoutARealArrayItIsEmptyAndRefusesInserts)
{
    KelArraySurrogate surrogate;
    // Can live on the stack because every insertion here is refused and no array comes to hold it.
    SampleRecord record;
    EXPECT_EQ(surrogate.realArray(), nullptr);
    EXPECT_EQ(surrogate.length(), 0);
    EXPECT_EQ(surrogate.insertDataAt(0, recordValue(&record), 1), -1);
    EXPECT_EQ(surrogate.addData(recordValue(&record)), -1);
    KelObjectDataArray other;
    EXPECT_EQ(surrogate.addBaseArray(other), -1);
    EXPECT_EQ(surrogate.insertSorted(recordValue(&record)), -1);
    EXPECT_EQ(surrogate.elementAt(0).getType(), kelVoidType);
    EXPECT_EQ(surrogate[3].getType(), kelVoidType);
    // The same read through a base reference, where the base's declaration of the operator is the
    // one that gets called.
    KelBaseArray& asBase = surrogate;
    EXPECT_EQ(asBase[3].getType(), kelVoidType) << "read through the base, nothing behind it";
    EXPECT_EQ(surrogate.getElementPtr(0), nullptr);
    EXPECT_EQ(surrogate.elementSize(), 0);
    // These return nothing to compare; the check is that they come back with no array behind them.
    surrogate.removeAt(0, 1, false);
    surrogate.removeAll(false);
    surrogate.swap(0, 1);
    surrogate.setDataAt(0, recordValue(&record));
    // Unlike the element reads, this still answers with an object and not with void data.
    EXPECT_EQ(surrogate.getSubObjectArray(KelString("fCount"), 0, -1, kelIgnoreArrayViewInfo).getType(),
              kelProbeObjectType);
}

TEST(KelArraySurrogate, OperationsGoToTheRealArrayAndTheSurrogateAnnouncesThem)
{
    std::vector<KelRef<SampleRecord>> records;
    KelRef<KelBaseArray> real = realOf(2, records);
    KelArraySurrogate surrogate(real);
    EXPECT_EQ(surrogate.realArray(), real);
    EXPECT_EQ(surrogate.length(), 2);
    std::vector<std::string> log;
    Listener inserted("inserted", log);
    Listener lengthChanged("length", log);
    inserted.listenTo(surrogate.sInserted);
    lengthChanged.listenTo(surrogate.sLengthChanged);

    SampleRecord& added = kept(records);
    // The result is the index of the new element: two records stood at 0 and 1, so it is 2 and the
    // length becomes 3.
    EXPECT_EQ(surrogate.addData(recordValue(&added)), 2);
    EXPECT_EQ(real->length(), 3);
    EXPECT_EQ(static_cast<KelProbeObject*>(surrogate.elementAt(2)), &added);
    EXPECT_EQ(static_cast<KelProbeObject*>(surrogate[2]), &added);
    EXPECT_EQ(log, (std::vector<std::string> { "inserted", "length" }));
    EXPECT_EQ(static_cast<long>(surrogate.fInsertedAt), 2L) << "the real array's change, through Redirect";

    // Emptied so that the next comparison sees just the signals of the insertion at the front.
    log.clear();
    SampleRecord& first = kept(records);
    EXPECT_EQ(surrogate.insertDataAt(0, recordValue(&first), 1), 0);
    EXPECT_EQ(static_cast<KelProbeObject*>(real->elementAt(0)), &first);
    EXPECT_EQ(log, (std::vector<std::string> { "inserted", "length" }));
    // Takes the front record out again, from four back to three, which leaves 2 as the last valid
    // index for setIndex below.
    surrogate.removeAt(0, 1, false);
    EXPECT_EQ(real->length(), 3);
    EXPECT_EQ(surrogate.getIndex(), 0);
    surrogate.setIndex(2);
    EXPECT_EQ(surrogate.getIndex(), 2);
    EXPECT_EQ(real->getIndex(), 0) << "the index is the surrogate's own";
    inserted.forget();
    lengthChanged.forget();
}

TEST(KelArraySurrogate, RedirectMirrorsTheRealArraysChangesMadeDirectly)
{
    std::vector<KelRef<SampleRecord>> records;
    KelRef<KelBaseArray> real = realOf(3, records);
    KelArraySurrogate surrogate(real);
    std::vector<std::string> log;
    Listener emptied("emptied", log);
    emptied.listenTo(surrogate.sRemoveAll);

    SampleRecord& added = kept(records);
    // Called on the real array, not on the surrogate, so the field below can change through the
    // connection alone.
    real->addData(recordValue(&added));
    EXPECT_EQ(static_cast<long>(surrogate.fInsertedAt), 3L);
    real->setDataAt(1, recordValue(&added));
    // Compared with the real array's field first, then with the number, so both being equally
    // wrong would still show.
    EXPECT_EQ(static_cast<long>(surrogate.fSetAt), static_cast<long>(real->fSetAt));
    EXPECT_EQ(static_cast<long>(surrogate.fSetAt), 1L);
    real->removeAt(2, 1, false);
    EXPECT_EQ(static_cast<long>(surrogate.fRemovedAt), 2L);
    real->superSelectAt(1);
    EXPECT_EQ(static_cast<long>(surrogate.fSuperSelectedAt), 1L);
    // Adding, setting, removing one element and selecting must not count as emptying; just
    // removeAll below may write to the log.
    EXPECT_TRUE(log.empty());
    real->removeAll(false);
    EXPECT_EQ(log, (std::vector<std::string> { "emptied" }));
    EXPECT_EQ(surrogate.length(), 0);
    emptied.forget();
}

TEST(KelArraySurrogate, ExchangingTheRealArrayClearsItsSelectionsAndFiresOnce)
{
    std::vector<KelRef<SampleRecord>> records;
    KelRef<KelBaseArray> first = realOf(3, records);
    KelRef<KelBaseArray> second = realOf(2, records);
    KelArraySurrogate surrogate(first);
    surrogate.selectAt(1);
    EXPECT_TRUE(surrogate.isSelected(1));
    EXPECT_FALSE(first->isSelected(1)) << "the surrogate selects on its own";
    // The real array was filled in the order of the vector, so its index 1 is records[1].
    EXPECT_EQ(static_cast<KelObject*>(surrogate.fCurrentSelectedObject.getValue(nullptr)), records[1]);
    surrogate.deselectAt(1);
    EXPECT_EQ(static_cast<KelObject*>(surrogate.fCurrentSelectedObject.getValue(nullptr)), nullptr);
    // Left selected on purpose, so that the exchange has a selection to clear.
    surrogate.singleSelectAt(2);

    std::vector<std::string> log;
    Listener changed("changed", log);
    changed.listenTo(surrogate);
    surrogate.realArray(second);
    // One entry, although the exchange both drops a selection and replaces the array.
    EXPECT_EQ(log, (std::vector<std::string> { "changed" }));
    EXPECT_FALSE(surrogate.isSelected(2)) << "every selection goes";
    EXPECT_EQ(surrogate.length(), 2);
    surrogate.realArray(second);
    EXPECT_EQ(log.size(), 1u) << "the same array again does nothing";

    // The second array was filled at 0 and then at 1, so its field already stood at 1 before it
    // was connected.
    EXPECT_EQ(static_cast<long>(surrogate.fInsertedAt), 1L) << "the new array's fields, copied in as it connects";
    SampleRecord& added = kept(records);
    // The first array holds three records and takes this one at index 3; a surrogate still
    // connected to it would show 3, not 1.
    first->addData(recordValue(&added));
    EXPECT_EQ(static_cast<long>(surrogate.fInsertedAt), 1L) << "the old array is no longer mirrored";
    second->addData(recordValue(&added));
    EXPECT_EQ(static_cast<long>(surrogate.fInsertedAt), 2L);
    changed.forget();
}

TEST(KelArraySurrogate, AssigningOneWithoutARealArrayLeavesNoneAndNoConnection)
{
    std::vector<KelRef<SampleRecord>> records;
    KelRef<KelBaseArray> real = realOf(1, records);
    KelArraySurrogate target(real);
    KelArraySurrogate copy(target);
    EXPECT_EQ(copy.realArray(), real) << "a copy is connected too";
    KelArraySurrogate empty;
    // The target was connected until now, so this has to undo a connection and not merely copy an
    // empty pointer.
    target = empty;
    EXPECT_EQ(target.realArray(), nullptr);
    SampleRecord& added = kept(records);
    real->addData(recordValue(&added));
    // The real array put the record at index 1. The copy shows that 1, while the target has lost
    // its connection and holds no index.
    EXPECT_EQ(static_cast<long>(target.fInsertedAt), kelNoIndex);
    EXPECT_EQ(static_cast<long>(copy.fInsertedAt), 1L);
    // The target has no real array any more, so the copy, connected until here, must lose its own
    // too.
    copy = target;
    EXPECT_EQ(copy.realArray(), nullptr);

    KelRef<KelProbeObject> made(KelProbeObject::createFromName(KelAtom("KelArraySurrogate"), nullptr));
    // The cast gives null both for a failed creation and for an object of another class, so one
    // check covers the two.
    EXPECT_NE(dynamic_cast<KelArraySurrogate*>(static_cast<KelProbeObject*>(made)), nullptr);
}
