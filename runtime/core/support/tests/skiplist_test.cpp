// The skip lists: ordered storage, replacement and removal, the level
// sequence seen through node sizes, and nodes handed back to the allocator
// they came from.
#include "skiplist.hpp"

#include "reportcapture.hpp"
#include "smalloc.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

namespace {

// Items are a key and a payload; the list orders them by key.
struct Entry {
    // Must stay the first field: readInt() takes the first bytes of an item as its key, both in
    // compareKeys() and in collectKey().
    int key;
    int value;
};

// Items are not aligned, so they are read bytewise.
int readInt(const void* p)
{
    int value;
    kel_memcpy(&value, p, sizeof value);
    return value;
}

// The same read serves a whole item and a bare key, as both begin with the key's bytes. Comparing
// instead of subtracting avoids overflow for keys far apart.
int compareKeys(const void* item, const void* key)
{
    int a = readInt(item);
    int b = readInt(key);
    return a < b ? -1 : a > b ? 1 : 0;
}

Entry readEntry(const void* p)
{
    Entry entry;
    kel_memcpy(&entry, p, sizeof entry);
    return entry;
}

// The false lets the traversal go on: keysOf() relies on it to receive all the keys. The context
// is the vector that keysOf() passes.
bool collectKey(void* item, void* context, long zero)
{
    static_cast<std::vector<int>*>(context)->push_back(readInt(item));
    EXPECT_EQ(zero, 0);
    return false;
}

std::vector<int> keysOf(KelSkipList& list)
{
    std::vector<int> keys;
    list.traverse(&collectKey, &keys);
    return keys;
}

// Exposes the allocator's count, through which node sizes can be seen.
class MeasuredList : public KelGomSkipList {
public:
    MeasuredList() : KelGomSkipList(sizeof(Entry), &compareKeys, 4096) { }
    using KelGomSkipList::memoryUsed;
};

// Nodes on the heap, so that every release can be matched to its allocation.
class HeapList : public KelSkipList {
public:
    HeapList() : KelSkipList(sizeof(Entry), &compareKeys) { }
    // Nodes still live are released here, because the base destructor can no longer reach the
    // overrides of this class.
    ~HeapList() override
    {
        for (auto& [block, size] : fLive)
            ::operator delete(block);
    }
    std::map<void*, unsigned int> fLive;
    // Counts releases of an address that alloc() did not hand out or that was already released.
    int fBadFrees { 0 };

protected:
    void* alloc(unsigned int nBytes) override
    {
        void* block = ::operator new(nBytes);
        fLive[block] = nBytes;
        return block;
    }
    void free(void* block) override
    {
        if (fLive.erase(block) == 0)
            ++fBadFrees;
        ::operator delete(block);
    }
};

void put(KelSkipList& list, int key, int value)
{
    Entry entry { key, value };
    list.set(&entry.key, &entry);
}

TEST(KelSkipListTest, KeepsItemsInKeyOrder)
{
    MeasuredList list;
    int probe = 3;
    EXPECT_EQ(list.get(&probe), nullptr) << "a list that never held an item";
    // The keys go in unsorted, so the ascending order seen below is the list's work.
    for (int key : { 5, 1, 3 })
        put(list, key, key * 10);
    EXPECT_EQ(keysOf(list), (std::vector<int> { 1, 3, 5 }));
    EXPECT_EQ(list.getLength(), 3);

    void* found = list.get(&probe);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(readEntry(found).value, 30);
    int missing = 4;
    EXPECT_EQ(list.get(&missing), nullptr);

    list.del(&probe);
    EXPECT_EQ(list.getLength(), 2);
    EXPECT_EQ(list.get(&probe), nullptr);
    EXPECT_EQ(keysOf(list), (std::vector<int> { 1, 5 }));
}

TEST(KelSkipListTest, SettingAPresentKeyOverwritesInPlace)
{
    MeasuredList list;
    put(list, 7, 1);
    // Measured after the first put, so the node of key 7 is already counted and another node would
    // raise the figure.
    long used = list.memoryUsed();
    // Capturing starts after the first put, so only the overwriting one can add a report.
    ReportCapture reports;
    put(list, 7, 2);
    EXPECT_EQ(list.getLength(), 1);
    EXPECT_EQ(list.memoryUsed(), used) << "no new node";
    int key = 7;
    EXPECT_EQ(readEntry(list.get(&key)).value, 2);
    EXPECT_EQ(reports.conditions(), debugConditions({ "get(key) == NULL" }));
}

TEST(KelSkipListTest, DeletingAMissingKeyChangesNothing)
{
    MeasuredList list;
    int key = 1;
    ReportCapture reports;
    // The first removal meets a list that never held an item, the second a list holding only key
    // 2; each miss accounts for one report.
    list.del(&key);
    put(list, 2, 0);
    list.del(&key);
    EXPECT_EQ(list.getLength(), 1);
    EXPECT_EQ(keysOf(list), (std::vector<int> { 2 }));
    EXPECT_EQ(reports.all().size(), debugReports(2));
}

TEST(KelSkipListTest, NodeLevelsFollowTheCounter)
{
    // A node of level L takes 4 L links, its level byte and the item.
    MeasuredList list;
    std::vector<long> levels;
    for (int key = 0; key < 16; ++key) {
        long before = list.memoryUsed();
        put(list, key, 0);
        // With an 8-byte Entry, a node that adds 17 bytes gives (17 - 1 - 8) / 4 = 2 levels.
        levels.push_back((list.memoryUsed() - before - 1 - static_cast<long>(sizeof(Entry))) / 4);
    }
    // The taller nodes come at every fourth insertion: the 2nd, 6th and 10th have level 2, the
    // 14th level 3.
    EXPECT_EQ(levels, (std::vector<long> { 1, 2, 1, 1, 1, 2, 1, 1, 1, 2, 1, 1, 1, 3, 1, 1 }));
}

TEST(KelSkipListTest, StaysOrderedThroughManyInsertionsAndRemovals)
{
    HeapList list;
    std::vector<int> keys(2000);
    for (int i = 0; i < 2000; ++i)
        keys[i] = i * 3;
    // The fixed seed gives the same order on each run, so a failure can be repeated.
    std::mt19937 random(12345);
    std::shuffle(keys.begin(), keys.end(), random);
    for (int key : keys)
        put(list, key, -key);

    std::vector<int> kept;
    for (int key : keys) {
        // The keys are multiples of 3, so the even ones are half of them, and 1000 of the 2000
        // stay.
        if (key % 2 == 0)
            list.del(&key);
        else
            kept.push_back(key);
    }
    // The kept keys were gathered in shuffled order, while the traversal gives them ascending.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(keysOf(list), kept);
    EXPECT_EQ(list.getLength(), static_cast<long>(kept.size()));
    // One live allocation for each item left: removed nodes were released and nothing else is
    // held.
    EXPECT_EQ(list.fLive.size(), kept.size());
    EXPECT_EQ(list.fBadFrees, 0) << "every release names the start of its allocation";

    // The probes cover all three cases: 3 is present, 6 was removed and 4 was never there. The
    // largest key put in was 5997.
    for (int key = 0; key < 6000; ++key) {
        void* found = list.get(&key);
        bool present = key % 3 == 0 && key % 2 != 0;
        ASSERT_EQ(found != nullptr, present) << "key " << key;
        if (present) {
            EXPECT_EQ(readEntry(found).value, -key);
        }
    }

    // Emptying the list one item at a time takes the links down to nothing, and the put below must
    // then work from that state.
    for (int key : kept)
        list.del(&key);
    EXPECT_EQ(list.getLength(), 0);
    EXPECT_TRUE(keysOf(list).empty());
    put(list, 42, 0);
    EXPECT_EQ(keysOf(list), (std::vector<int> { 42 })) << "an emptied list takes items again";
}

} // namespace
