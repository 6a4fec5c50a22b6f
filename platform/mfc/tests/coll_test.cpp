// The collection templates: the array's grow rule, how insertion and removal
// shift elements, when elements are built and destroyed, refused calls that
// must leave the array as it was, and the map's look-ups, collisions and
// iteration, and the pointer list's links.
#include <platform/afx_coll.hpp>

#include <platform/kernel.hpp>

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// recordReport is a plain function with no state of its own, so the texts it receives are gathered
// in this shared variable.
std::vector<std::string> gReports;

void recordReport(const char* text)
{
    gReports.emplace_back(text);
}

// Collects what the collections report while it lives.
struct ReportSink {
    // Old texts are dropped before the new sink goes in, so a test counts only what is reported
    // after this object is built. The sink found in place is put back by the destructor. A nested
    // sink would empty the list that the outer one was filling.
    ReportSink()
    {
        gReports.clear();
        fPrevious = twSetDebugOutputSink(&recordReport);
    }
    ~ReportSink() { twSetDebugOutputSink(fPrevious); }
    TwDebugOutputSink fPrevious;
};

// An emptied array has a null GetData and size 0; the range from null to null then gives an empty
// vector.
std::vector<int> contents(const CArray<int, int>& a)
{
    return std::vector<int>(a.GetData(), a.GetData() + a.GetSize());
}

void fill(CArray<int, int>& a, std::initializer_list<int> values)
{
    a.RemoveAll();
    for (int v : values)
        a.Add(v);
}

// Elements whose destruction through the helper is recorded: the helper is
// what a caller specialises to release what its elements hold.
struct Tracked {
    int value { 0 };
    // Both constructors raise this and the destructor lowers it, while assignment leaves it alone
    // because no object is born or ended. It therefore counts the objects alive, including those
    // that are not in an array.
    static inline int live = 0;
    static inline std::vector<int> released;
    Tracked() { ++live; }
    Tracked(const Tracked& other) : value(other.value) { ++live; }
    Tracked& operator=(const Tracked&) = default;
    ~Tracked() { --live; }
};

} // namespace

// The specialisation has to stand before the first use of CArray<Tracked>, and outside the unnamed
// namespace, because it belongs to the global template. It takes over the whole job of the helper:
// the value is noted while the object still exists, and then the destructor is called explicitly,
// without which live would never return to 0.
template <>
inline void DestructElements<Tracked>(Tracked* elements, int count)
{
    for (int i = 0; i < count; ++i) {
        Tracked::released.push_back(elements[i].value);
        elements[i].~Tracked();
    }
}

namespace {

// A key type with its own hash, found by argument-dependent look-up as the
// framework's atom keys are.
struct Name {
    std::string text;
    // Equality and the hash below both depend on text alone, so equal names also hash equally,
    // which a look-up by a second, equal key relies on.
    bool operator==(const Name& other) const { return text == other.text; }
};
int gNameHashes = 0;

UINT HashKey(const Name& name)
{
    ++gNameHashes;
    // The leading :: is needed: inside this namespace the plain name finds the overload for Name
    // first, which hides the global one for texts.
    return ::HashKey(name.text.c_str());
}

} // namespace

TEST(CArray, GrowsByItsRuleAndOnlyThenMovesItsElements)
{
    struct Case {
        const char* what;
        int presize;
        int growBy;
        int adds;
        // Each entry is one more than the capacity just used up. The step is the larger of the
        // fixed step (4 if none is given) and half the capacity: with step 10 the capacity runs
        // 10, 20, 30, then 30 + 15 = 45, so the moves come at 1, 11, 21, 31 and 46. With step 1 it
        // runs 1, 2, 3, 4, then 4 + 2 = 6, so the last move comes at 7.
        std::vector<int> movedAtSize; // sizes reached by the Add that moved the elements
    };
    const Case cases[] = {
        { "an empty array grows by 4", 0, -1, 13, { 1, 5, 9, 13 } },
        { "half the capacity, more than 4", 20, -1, 11, { 21, 31 } },
        { "half the capacity, more than an eighth", 8000, -1, 4001, { 8001, 12001 } },
        { "half the capacity, more than 1024", 16384, -1, 8193, { 16385, 24577 } },
        { "a fixed step", 0, 10, 21, { 1, 11, 21 } },
        { "a fixed step, then half the capacity", 0, 10, 46, { 1, 11, 21, 31, 46 } },
        { "a fixed step of 1, then half the capacity", 0, 1, 7, { 1, 2, 3, 4, 5, 7 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CArray<int, int> a;
        a.SetSize(c.presize, c.growBy);
        std::vector<int> moved;
        for (int i = 0; i < c.adds; ++i) {
            // A move is recognised by a changed address. The first Add to an empty array counts
            // too, as it goes from null to real storage, hence the leading 1 in those cases.
            const int* before = a.GetData();
            a.Add(i);
            if (a.GetData() != before)
                moved.push_back(a.GetSize());
        }
        EXPECT_EQ(moved, c.movedAtSize);
        // The last value added must sit behind the presized elements: with 20 presized and 11
        // added, index 30 holds 10.
        EXPECT_EQ(a.GetAt(c.presize + c.adds - 1), c.adds - 1);
    }

    CArray<int, int> jump;
    jump.Add(1);
    jump.SetSize(100);
    const int* data = jump.GetData();
    jump.SetSize(100);
    // Shrinking to 3 and growing back to 100 has to fit in the block already held. FreeExtra is
    // what gives up the unused 97 places, by moving to a smaller block.
    jump.SetSize(3);
    jump.SetSize(100);
    EXPECT_EQ(jump.GetData(), data) << "growing to the size asked, shrinking keeps the storage";
    jump.SetSize(3);
    jump.FreeExtra();
    EXPECT_NE(jump.GetData(), data);
    jump.SetSize(0);
    EXPECT_EQ(jump.GetData(), nullptr) << "size 0 frees the storage";
}

TEST(CArray, FillingALargeArrayMovesItsElementsAFewTimes)
{
    // Growing by half reaches 100000 in around 25 moves. A step of 10 that never widened would
    // need 10000, so the limit of 40 fails if either setting grows by a constant amount.
    for (int growBy : { -1, 10 }) {
        CArray<int, int> a;
        a.SetSize(0, growBy);
        int moves = 0;
        for (int i = 0; i < 100000; ++i) {
            const int* before = a.GetData();
            a.Add(i);
            moves += a.GetData() != before;
        }
        EXPECT_LE(moves, 40) << "grow step " << growBy;
        EXPECT_EQ(a.GetAt(99999), 99999);
    }
}

TEST(CArray, NewElementsStartAtZero)
{
    CArray<int, int> a;
    a.SetSize(3);
    // Size 3 grows to 7 with zeros at 3 to 5, and the insertion at 9 then adds zeros at 7 and 8
    // before its own element.
    a.SetAtGrow(6, 7);
    a.InsertAt(9, 5);
    EXPECT_EQ(contents(a), (std::vector<int> { 0, 0, 0, 0, 0, 0, 7, 0, 0, 5 }));
    // The 4 is a marker at index 3. Shrinking keeps the storage, so the old 4 would show up again
    // after SetSize(4) if elements were not built afresh.
    a.SetAt(3, 4);
    a.SetSize(2);
    a.SetSize(4);
    EXPECT_EQ(contents(a), (std::vector<int> { 0, 0, 0, 0 })) << "elements given back are built again";
}

TEST(CArray, InsertionAndRemovalShiftTheElements)
{
    CArray<int, int> a;
    CArray<int, int> other;
    fill(other, { 7, 8 });
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; both arrays
        // reach them as arguments. No case changes other, so it is filled only once.
        void (*change)(CArray<int, int>& a, CArray<int, int>& other);
        std::vector<int> expected;
    };
    // Inserting the array into itself must use the contents from before the call: { 0, 1, 2 } goes
    // in whole at index 1, giving 0, then 0 1 2, then 1 2. Reading the source while its elements
    // are being shifted would mix old and new values. Append answers the old size, 3, which is the
    // index of the first element appended.
    const Case cases[] = {
        { "insert two in the middle", [](auto& a, auto&) { a.InsertAt(1, 9, 2); }, { 0, 9, 9, 1, 2 } },
        { "insert at the front", [](auto& a, auto&) { a.InsertAt(0, 9); }, { 9, 0, 1, 2 } },
        { "insert at the end", [](auto& a, auto&) { a.InsertAt(3, 9); }, { 0, 1, 2, 9 } },
        { "insert past the end", [](auto& a, auto&) { a.InsertAt(5, 9); }, { 0, 1, 2, 0, 0, 9 } },
        { "insert an array", [](auto& a, auto& o) { a.InsertAt(1, &o); }, { 0, 7, 8, 1, 2 } },
        { "insert the array itself", [](auto& a, auto&) { a.InsertAt(1, &a); }, { 0, 0, 1, 2, 1, 2 } },
        { "remove from the middle", [](auto& a, auto&) { a.RemoveAt(1); }, { 0, 2 } },
        { "remove two from the front", [](auto& a, auto&) { a.RemoveAt(0, 2); }, { 2 } },
        { "remove nothing at the end", [](auto& a, auto&) { a.RemoveAt(3, 0); }, { 0, 1, 2 } },
        { "append", [](auto& a, auto& o) { EXPECT_EQ(a.Append(o), 3); }, { 0, 1, 2, 7, 8 } },
        { "append itself", [](auto& a, auto&) { a.Append(a); }, { 0, 1, 2, 0, 1, 2 } },
        { "copy", [](auto& a, auto& o) { a.Copy(o); }, { 7, 8 } },
        { "copy itself", [](auto& a, auto&) { a.Copy(a); }, { 0, 1, 2 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fill(a, { 0, 1, 2 });
        c.change(a, other);
        EXPECT_EQ(contents(a), c.expected);
        EXPECT_EQ(a.GetUpperBound(), static_cast<int>(c.expected.size()) - 1);
    }
}

TEST(CArray, CallsOutsideTheElementsAreRefusedAndChangeNothing)
{
    struct Case {
        const char* what;
        void (*call)(CArray<int, int>& a);
    };
    // The count 0x7FFFFFFF is there for the range check: 1 + 0x7FFFFFFF does not fit in an int, so
    // the sum cannot simply be compared with the size. GetAt can answer a zero value for a bad
    // index, while ElementAt and operator[] have no element to refer to and throw.
    const Case cases[] = {
        { "SetAt", [](auto& a) { a.SetAt(3, 9); } },
        { "SetAt", [](auto& a) { a.SetAt(-1, 9); } },
        { "SetAtGrow", [](auto& a) { a.SetAtGrow(-1, 9); } },
        { "SetSize", [](auto& a) { a.SetSize(-1); } },
        { "InsertAt", [](auto& a) { a.InsertAt(-1, 9); } },
        { "InsertAt", [](auto& a) { a.InsertAt(1, 9, 0); } },
        { "InsertAt", [](auto& a) { a.InsertAt(1, 9, -2); } },
        { "InsertAt", [](auto& a) { a.InsertAt(1, nullptr); } },
        { "RemoveAt", [](auto& a) { a.RemoveAt(-1); } },
        { "RemoveAt", [](auto& a) { a.RemoveAt(2, 2); } },
        { "RemoveAt", [](auto& a) { a.RemoveAt(4); } },
        { "RemoveAt", [](auto& a) { a.RemoveAt(1, -1); } },
        { "RemoveAt", [](auto& a) { a.RemoveAt(1, 0x7FFFFFFF); } },
        { "GetAt", [](auto& a) { EXPECT_EQ(a.GetAt(3), 0); } },
        { "ElementAt", [](auto& a) { EXPECT_THROW(a.ElementAt(-1), std::out_of_range); } },
        { "operator[]", [](auto& a) { EXPECT_THROW(a[3] = 9, std::out_of_range); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CArray<int, int> a;
        fill(a, { 0, 1, 2 });
        // Built after fill, so that the single report counted below can come only from the refused
        // call.
        ReportSink sink;
        c.call(a);
        EXPECT_EQ(contents(a), (std::vector<int> { 0, 1, 2 }));
        // This one must stop the test on failure, because the next line reads gReports[0].
        ASSERT_EQ(gReports.size(), 1u);
        EXPECT_NE(gReports[0].find(c.what), std::string::npos) << gReports[0];
    }
}

TEST(CArray, AnElementOfTheArrayItselfSurvivesTheGrowthItCauses)
{
    CArray<std::string> a;
    // Four elements fill the first block exactly, so the next Add has to move the array while its
    // argument still refers into the old block.
    for (const char* text : { "first, long enough to live on the heap", "b", "c", "d" })
        a.Add(text);
    const std::string* before = a.GetData();
    a.Add(a.ElementAt(0));
    ASSERT_NE(a.GetData(), before) << "the fifth element moves the array";
    // The array is now first, b, c, d, first. Five copies of element 4 go to indexes 1 to 5,
    // making ten elements, and element 2 is then one of those copies. SetAtGrow writes it at index
    // 30, which again outgrows the storage that the argument lives in.
    a.InsertAt(1, a.ElementAt(4), 5);
    a.SetAtGrow(a.GetSize() + 20, a.ElementAt(2));
    EXPECT_EQ(a.GetAt(4), "first, long enough to live on the heap");
    EXPECT_EQ(a.GetAt(5), "first, long enough to live on the heap");
    EXPECT_EQ(a.GetAt(a.GetUpperBound()), "first, long enough to live on the heap");
}

TEST(CArray, EveryElementIsDestroyedOnceAndMovesAreNotDestruction)
{
    // Both counters are static and outlive a test, so they start from a known state here.
    Tracked::live = 0;
    Tracked::released.clear();
    {
        CArray<Tracked> a;
        Tracked t;
        for (int v = 0; v < 10; ++v) {
            t.value = v;
            a.Add(t);
        }
        EXPECT_TRUE(Tracked::released.empty()) << "growing moved the elements without releasing them";
        a.RemoveAt(2, 3);
        EXPECT_EQ(Tracked::released, (std::vector<int> { 2, 3, 4 }));
        t.value = 42;
        // Left after the removal are 0 1 5 6 7 8 9. Two 42s in front make nine elements, and
        // cutting to six drops the last three, 7 8 9.
        a.InsertAt(0, t, 2);
        a.SetSize(6);
        EXPECT_EQ(Tracked::released, (std::vector<int> { 2, 3, 4, 7, 8, 9 }));
        // Six elements in the array and t itself.
        EXPECT_EQ(Tracked::live, 6 + 1);
        // Cleared so that the list checked after the block holds only what the array's destructor
        // releases. t ends there too, but by its ordinary destructor and not through the helper,
        // so it adds nothing.
        Tracked::released.clear();
    }
    EXPECT_EQ(Tracked::released, (std::vector<int> { 42, 42, 0, 1, 5, 6 })) << "the array's end, in order";
    EXPECT_EQ(Tracked::live, 0);
}

TEST(CMap, LooksUpSetsAndRemovesKeysThatShareABucket)
{
    CMap<int, int, std::string, const std::string&> map;
    // 0, 272 and 544 hash to 0, 17 and 34: one bucket of the 17.
    for (int key : { 0, 272, 544, 5 })
        map.SetAt(key, "v" + std::to_string(key));
    // Keys 5 and 6 also hash to 0, so all five entries share the one bucket, whereas 17 hashes to
    // 1 and is sought in another.
    map[5] = "five";
    // Merely naming a missing key through operator[] creates its entry with an empty value, which
    // makes the count 5.
    map[6];
    EXPECT_EQ(map.GetCount(), 5);

    struct Case {
        int key;
        bool found;
        const char* value;
    };
    auto check = [&](std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            // The marker shows that a failed Lookup leaves the caller's variable alone.
            std::string value = "untouched";
            EXPECT_EQ(map.Lookup(c.key, value), c.found) << c.key;
            EXPECT_EQ(value, c.value) << c.key;
        }
    };
    check({ { 0, true, "v0" }, { 272, true, "v272" }, { 544, true, "v544" }, { 5, true, "five" }, { 6, true, "" },
            { 17, false, "untouched" } });
    // 272 was added between 0 and 544, and both must still be reachable once it is gone. A second
    // removal finds nothing and answers false.
    EXPECT_TRUE(map.RemoveKey(272));
    EXPECT_FALSE(map.RemoveKey(272));
    check({ { 0, true, "v0" }, { 272, false, "untouched" }, { 544, true, "v544" } });
    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());
    check({ { 0, false, "untouched" } });
}

TEST(CMap, IterationVisitsEachEntryOnceAndMayRemoveIt)
{
    CMap<int, int, int, int> map;
    EXPECT_EQ(map.GetStartPosition(), nullptr);
    // The keys 0, 3, ... 99 make 34 entries, 17 of them even. Sixteen neighbouring numbers share a
    // hash, so buckets hold several entries and removals happen within a chain.
    for (int key = 0; key < 100; key += 3)
        map[key] = key * 2;

    std::set<int> seen;
    POSITION position = map.GetStartPosition();
    while (position) {
        int key = -1;
        int value = -1;
        // The call moves position on to the next entry before it returns, so the entry just handed
        // out can be removed without breaking the walk.
        map.GetNextAssoc(position, key, value);
        EXPECT_EQ(value, key * 2);
        EXPECT_TRUE(seen.insert(key).second) << key;
        if (key % 2 == 0)
            map.RemoveKey(key);
    }
    EXPECT_EQ(seen.size(), 34u);
    EXPECT_EQ(map.GetCount(), 17);

    ReportSink sink;
    int key = -1;
    int value = -1;
    // The finished loop has left position null, and that is the value passed here.
    map.GetNextAssoc(position, key, value);
    EXPECT_EQ(key, -1) << "a null position is refused";
    EXPECT_EQ(gReports.size(), 1u);
}

TEST(CMap, TheTableSizeIsChosenBeforeTheFirstEntry)
{
    CMap<int, int, int, int> map;
    EXPECT_EQ(map.GetHashTableSize(), 17u);
    map.InitHashTable(101);
    EXPECT_EQ(map.GetHashTableSize(), 101u);
    map[1] = 1;
    ReportSink sink;
    // With an entry in the table a new size is refused and reported. The old size of 101 stays,
    // and key 1 is still found.
    map.InitHashTable(7);
    EXPECT_EQ(map.GetHashTableSize(), 101u);
    EXPECT_EQ(gReports.size(), 1u);
    int value = 0;
    EXPECT_TRUE(map.Lookup(1, value));
}

TEST(CMap, KeysHashThroughTheirOwnOverloadAndTextsByTheirCharacters)
{
    CMap<Name, const Name&, int, int> map;
    gNameHashes = 0;
    map[Name { "width" }] = 3;
    int value = 0;
    EXPECT_TRUE(map.Lookup(Name { "width" }, value));
    EXPECT_EQ(value, 3);
    // Only a count above zero is required, as how often the map hashes a key for one operation is
    // left open.
    EXPECT_GT(gNameHashes, 0);

    const std::string copy = "width";
    // The literal and the copy lie at different addresses, so equal results mean that the
    // characters are hashed and not the pointer.
    EXPECT_EQ(HashKey("width"), HashKey(copy.c_str()));
    EXPECT_NE(HashKey("width"), HashKey("Width"));
    // The cast selects the overload for texts; a null text hashes to 0.
    EXPECT_EQ(HashKey(static_cast<LPCSTR>(nullptr)), 0u);
    // Numbers lose their low four bits: 0x1234 becomes 0x123.
    EXPECT_EQ(HashKey(0x1234), 0x123u);
}

namespace {

std::vector<int> walk(CPtrList& list, bool backwards = false)
{
    std::vector<int> out;
    // GetNext and GetPrev return the element at pos and advance pos themselves, so the loop has no
    // step of its own and ends when pos becomes null. Each stored pointer must point to an int.
    for (POSITION pos = backwards ? list.GetTailPosition() : list.GetHeadPosition(); pos;)
        out.push_back(*static_cast<int*>(backwards ? list.GetPrev(pos) : list.GetNext(pos)));
    return out;
}

} // namespace

// Removing from the head, the middle and the tail keeps both directions
// linked; Find continues after a position, FindIndex counts from the head.
TEST(CPtrList, RemovalKeepsBothDirectionsLinkedAndFindGoesOnAfterAPosition)
{
    // The list holds addresses into this array, so Find compares pointers, not numbers. &v[2] is
    // added twice to give the search a second match.
    int v[5] = { 0, 1, 2, 3, 4 };
    CPtrList list;
    for (int i = 1; i < 5; ++i)
        list.AddTail(&v[i]);
    list.AddHead(&v[0]);
    POSITION again = list.AddTail(&v[2]);
    EXPECT_EQ(walk(list), (std::vector<int> { 0, 1, 2, 3, 4, 2 }));
    POSITION first = list.Find(&v[2]);
    ASSERT_NE(first, nullptr);
    // The search begins behind the position given, not at it; otherwise it would return first
    // again.
    EXPECT_EQ(list.Find(&v[2], first), again);
    EXPECT_EQ(list.Find(&v[2], again), nullptr);
    EXPECT_EQ(list.FindIndex(3), list.Find(&v[3]));
    EXPECT_EQ(list.FindIndex(6), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);

    // From 0 1 2 3 4 2 this takes the first 2, then the head 0, then the tail 2, leaving 1 3 4.
    // Afterwards first no longer names an entry.
    list.RemoveAt(first);
    list.RemoveAt(list.GetHeadPosition());
    list.RemoveAt(list.GetTailPosition());
    EXPECT_EQ(walk(list), (std::vector<int> { 1, 3, 4 }));
    EXPECT_EQ(walk(list, true), (std::vector<int> { 4, 3, 1 }));
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetHead(), &v[1]);
    EXPECT_EQ(list.GetTail(), &v[4]);
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHead(), nullptr);
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
}
