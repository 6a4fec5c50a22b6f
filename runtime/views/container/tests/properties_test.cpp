// A container's properties: its own keys in both forms, the children it
// builds from "View Children" (an empty view where one cannot be built) and
// writes back, and the bounds it keeps in the registry, on a temporary
// registry store.
#include <shell.hpp>
#include <containe.hpp>
#include <empty.hpp>

#include "tests/fixtures/viewtree.hpp"

#include <btab.hpp>
#include <enumvalue.hpp>
#include <framewk.hpp>
#include <kelapp.hpp>
#include <regtab.hpp>
#include <seq.hpp>
#include <string.hpp>
#include <table.hpp>

#include <platform/registry.hpp>
#include <platform/window.hpp>
#include <platform/afx_wnd.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <pthread.h>
#include <time.h>
#include <string>
#include "tempfolder.hpp"

namespace {

// Keys are matched by spelling: an atom made elsewhere from the same text compares equal, so a
// changed letter here would read as an absent key and not as an error.
const KelAtom kViewChildren("View Children");
const KelAtom kViewType("KelViewType");
const KelAtom kInteractorName("Interactor Name");
const KelAtom kConstructor("Constructor");
const KelAtom kContainerList("Container List");
const KelAtom kDecorationList("Decoration List");
const KelAtom kViewList("View List");
const KelAtom kTestBox("Container Test Box");
const KelAtom kX("X"), kY("Y"), kWidth("Width"), kHeight("Height");

// A null character pointer becomes "" because constructing std::string from null is undefined. As
// a result a missing string and an empty one compare equal in these tests.
std::string text(const KelString& s)
{
    const char* c = static_cast<const char*>(s);
    return c ? c : "";
}

// Deep equality of two tables: the same keys in the same order, values
// equal by type and value.
bool sameTable(KelTable& a, KelTable& b)
{
    // Equal lengths are settled first, so the one index below is in range for both tables.
    if (a.getLength() != b.getLength())
        return false;
    for (long i = 0; i < a.getLength(); ++i) {
        // Keys are compared position by position, so two tables holding the same entries in a
        // different order count as different.
        if (!(a.getAtomFromIndex(i) == b.getAtomFromIndex(i)))
            return false;
        KelData& x = a.get(i);
        KelData& y = b.get(i);
        // Nested tables are compared by content, through recursion. Left to the last branch, the
        // result would rest on what == on KelData means for a table.
        if (x.getType() == kelTableType && y.getType() == kelTableType) {
            if (!sameTable(*static_cast<KelTable*>(x), *static_cast<KelTable*>(y)))
                return false;
        } else if (x.getType() == kelSeqType && y.getType() == kelSeqType) {
            // Elements are cast to tables without a type check, so both sequences must hold a
            // table at each index. Sequences of numbers do not belong in this comparison.
            auto* s = static_cast<KelTypedSeq*>(x);
            auto* t = static_cast<KelTypedSeq*>(y);
            if (s->getLength() != t->getLength())
                return false;
            for (long j = 0; j < s->getLength(); ++j) {
                KelData e = s->get(j), f = t->get(j);
                if (!sameTable(*static_cast<KelTable*>(e), *static_cast<KelTable*>(f)))
                    return false;
            }
        } else if (!(x == y)) {
            return false;
        }
    }
    return true;
}

// Gives null both when the key is absent and when its value is not a sequence. The pointer leads
// into the given table, so callers finish with it before they delete that table.
KelTypedSeq* childrenOf(KelTable& table)
{
    if (!table.entryExists(kViewChildren) || table.get(kViewChildren).getType() != kelSeqType)
        return nullptr;
    return static_cast<KelTypedSeq*>(table.get(kViewChildren));
}

// Runs the call on a thread of the given stack, as an application's
// threads may have; false when the thread could not be made.
bool onThreadOf(std::size_t stack, void (*call)(void*), void* data)
{
    // The job lives in this function's frame and the new thread reads it through a pointer. That
    // holds only because the join below comes before the return.
    struct Job {
        void (*call)(void*);
        void* data;
    } job { call, data };
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, stack);
    pthread_t thread;
    // The lambda captures nothing, which lets it convert to the plain function pointer
    // pthread_create takes; the job travels through the void pointer instead.
    const bool made = pthread_create(&thread, &attributes, [](void* j) -> void* {
        auto* job = static_cast<Job*>(j);
        job->call(job->data);
        return nullptr;
    }, &job) == 0;
    // The attributes matter only while the thread is created, so they can go while it is still
    // running.
    pthread_attr_destroy(&attributes);
    // Without a successful create the thread handle has no usable value, so it must not be joined.
    if (made)
        pthread_join(thread, nullptr);
    return made;
}

// The application's view lists name "Container Test Box", built as a plain
// container; the lists go again at the end.
class Described : public ::testing::Test {
protected:
    void SetUp() override
    {
        KelTable* base = kelGetAppResourceTable(KEL::fResourceTable, kelBaseTableName);
        ASSERT_NE(base, nullptr);
        // The lists sit either in a "View List" table inside the base table or directly in the
        // base table; the fixture adds its entry to whichever applies.
        fLists = base->entryExists(kViewList) && base->getType(kViewList) == kelTableType
            ? static_cast<KelTable*>(base->get(kViewList))
            : base;
        // Must be read before the next statement, since getOrCreate makes the list exist. TearDown
        // uses it to choose between removing the whole list and removing only the test entry.
        fAddedContainers = !fLists->entryExists(kContainerList);
        KelTable* entry = fLists->getOrCreate(kContainerList)->getOrCreate(kTestBox);
        entry->set(kConstructor, KelData(KelAtom("KelContainer")));
        fBox = new KelContainer;
        // The fixture's own reference keeps the box alive until TearDown gives it up, whatever
        // references the calls under test take and drop.
        fBox->incrementRefCount();
    }
    void TearDown() override
    {
        // The tree is taken apart while the fixture still holds its reference, because the call
        // needs a live box.
        dismantleViewTree(fBox);
        fBox->decrementRefCount();
        if (fAddedContainers)
            fLists->delIfExists(kContainerList);
        else
            static_cast<KelTable*>(fLists->get(kContainerList))->delIfExists(kTestBox);
    }
    // The stored form of a container named "Container Test Box" with the
    // given title.
    static KelTable* describedBox(const char* title)
    {
        // The container is only a means to obtain a table in the form getProperties writes. It is
        // released on return, while the table stays and passes to the caller, who hands it to a
        // sequence or deletes it.
        KelRef<KelContainer> made(new KelContainer);
        made->setInteractorName(kTestBox);
        made->setTitle(KelString(title, 0));
        return &made->getProperties(false);
    }
    // "View Children" of the given tables (taken over).
    static KelTable descriptorOf(std::initializer_list<KelTable*> children)
    {
        KelTable table;
        auto* seq = new KelTypedSeq(kelTableType, 3, true);
        // The order of the list becomes the order of the entries, and so the index of each child
        // that is built.
        for (KelTable* c : children)
            seq->pushValue(KelData(c));
        table.set(kViewChildren, KelData(seq));
        return table;
    }

    // The zeros are also what buildDeep returns if its thread could not be made.
    struct Deep {
        long built { 0 };
        long long microseconds { 0 };
    };
    static long long threadMicroseconds()
    {
        // The clock belongs to the calling thread, so both readings of an interval must be taken
        // on the thread being measured. Example: 2 s and 500000999 ns give 2 * 1000000 + 500000 =
        // 2500000; the rest below a microsecond is dropped. The cast comes before the
        // multiplication so that it is done in long long.
        timespec now {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
    }
    // A chain of described containers `depth` deep, built into the box on a
    // thread of the given stack: the levels built and the time it took.
    Deep buildDeep(int depth, std::size_t stack)
    {
        // Carries the input to the thread and the result back. The result is read only after
        // onThreadOf has joined the thread, so it needs no lock.
        struct Job {
            KelContainer* box;
            int depth;
            Deep result;
        } job { fBox, depth, {} };
        const bool ran = onThreadOf(stack, [](void* data) {
            auto* j = static_cast<Job*>(data);
            KelTable* inner = describedBox("0");
            // The description is nested from the inside out in a loop, so making it does not
            // recurse. For depth 3 the titles are "0" for the innermost, then "1", then "2" for
            // the outermost.
            for (int level = 1; level < j->depth; ++level) {
                KelTable* outer = describedBox(std::to_string(level).c_str());
                auto* seq = new KelTypedSeq(kelTableType, 1, true);
                seq->pushValue(KelData(inner));
                // The stored form of a childless container already has an empty sequence under
                // this key; setting it again puts the one holding the inner table in its place.
                outer->set(kViewChildren, KelData(seq));
                inner = outer;
            }
            KelTable descriptor = descriptorOf({ inner });
            KelTable local;
            // The thread's own time: a loaded machine that takes the thread
            // off its processor does not count.
            const long long started = threadMicroseconds();
            // Only this call lies between the two clock readings; making the nested description is
            // left out of the time.
            j->box->setProperties(descriptor, local, false);
            j->result.microseconds = threadMicroseconds() - started;
            // Each level is counted through its parent, starting at the box itself. With 500
            // nested containers the box and the first 499 of them have one child each and the last
            // has none, which gives 500.
            for (KelView* v = j->box; v && v->numChildren() == 1; v = v->childView(0))
                ++j->result.built;
        }, &job);
        EXPECT_TRUE(ran) << "no thread of " << stack << " bytes";
        return job.result;
    }

    // Points into the application's resource table and is not owned here; TearDown removes entries
    // from it but does not delete it.
    KelTable* fLists { nullptr };
    bool fAddedContainers { false };
    KelContainer* fBox { nullptr };
};

TEST_F(Described, AChildThatCannotBeBuiltIsAnEmptyViewAtItsIndexAndTheTableIsWrittenBack)
{
    KelTable* unknown = new KelTable;
    // The type is given as 1 here, while a plain KelContainer writes 0 for this key. Together with
    // a name the view lists do not hold, this makes an entry that cannot be built.
    unknown->set(kViewType, KelData(KelEnum(static_cast<_KelAtomRecord*>(kViewType), 1)));
    unknown->set(kInteractorName, KelData(KelAtom("No View Of This Name")));
    KelTable* first = describedBox("first");
    KelTable* third = describedBox("third");
    // Copied before the descriptor takes the originals over, so the written tables are later
    // compared with independent ones.
    KelTable firstCopy(*first), thirdCopy(*third);
    KelTable descriptor = descriptorOf({ first, unknown, third });
    KelTable local;
    fBox->setProperties(descriptor, local, false);

    // An assertion that stops the test, since the lines below index children 0 to 2.
    ASSERT_EQ(fBox->numChildren(), 3);
    auto* empty = dynamic_cast<KelEmptyView*>(fBox->childView(1));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isEmptyView());
    // Nothing in the descriptor gives a size, so 15 by 15 is the empty view's own.
    EXPECT_EQ(empty->getWidth(), 15);
    EXPECT_EQ(empty->getHeight(), 15);
    EXPECT_EQ(text(fBox->childView(0)->getTitle()), "first");
    EXPECT_EQ(text(fBox->childView(2)->getTitle()), "third") << "the third child stays at index 2";
    for (long i = 0; i < 3; ++i)
        EXPECT_EQ(fBox->childView(i)->getParentView(), fBox);

    // getProperties returns a reference to a table the caller has to delete, which happens at the
    // end of the test once the entries have been compared.
    KelTable& written = fBox->getProperties(false);
    KelTypedSeq* children = childrenOf(written);
    ASSERT_NE(children, nullptr);
    ASSERT_EQ(children->getLength(), 3);
    KelData a = children->get(0), c = children->get(2);
    EXPECT_TRUE(sameTable(*static_cast<KelTable*>(a), firstCopy));
    EXPECT_TRUE(sameTable(*static_cast<KelTable*>(c), thirdCopy));
    KelData b = children->get(1);
    EXPECT_FALSE(static_cast<KelTable*>(b)->entryExists(kX)) << "no positions without absolute positions";
    delete &written;
}

TEST_F(Described, AnEntryThatIsNoTableAndAMissingListGiveEmptyViewsOrNoChildren)
{
    {
        KelTable descriptor;
        auto* seq = new KelTypedSeq(kelTableType, 2, true);
        seq->pushValue(KelData(describedBox("kept")));
        // Raising the length adds an entry without a value. It must still take index 1 as an empty
        // view and not be skipped.
        seq->setLength(2); // the second entry holds no table
        descriptor.set(kViewChildren, KelData(seq));
        KelTable local;
        fBox->setProperties(descriptor, local, false);
        ASSERT_EQ(fBox->numChildren(), 2);
        EXPECT_EQ(text(fBox->childView(0)->getTitle()), "kept");
        EXPECT_NE(dynamic_cast<KelEmptyView*>(fBox->childView(1)), nullptr);
    }
    {
        KelTable descriptor;
        auto* seq = new KelTypedSeq(kelLongType, 2, true);
        seq->pushValue(KelData(7L));
        descriptor.set(kViewChildren, KelData(seq));
        KelTable local;
        // The box still has the two children of the block before. Expecting one child and not
        // three shows that setProperties replaces children and does not append them.
        fBox->setProperties(descriptor, local, false);
        ASSERT_EQ(fBox->numChildren(), 1) << "a sequence of numbers holds no tables";
        EXPECT_NE(dynamic_cast<KelEmptyView*>(fBox->childView(0)), nullptr);
    }
    {
        KelTable descriptor, local;
        // Here the whole value has the wrong type. Unlike a sequence with a bad element, it offers
        // no entries to stand empty views in for, so the result is no children at all.
        descriptor.set(kViewChildren, KelData(7L));
        fBox->setProperties(descriptor, local, false);
        EXPECT_EQ(fBox->numChildren(), 0);
        KelTable none;
        fBox->setProperties(none, local, false);
        EXPECT_EQ(fBox->numChildren(), 0);
    }
}

TEST_F(Described, AbsolutePositionsTravelThroughXYWidthHeightOnlyWhenKept)
{
    // Both passes use the same box, so the second also shows that switching the setting off takes
    // effect on a box that had it on.
    for (bool absolute : { true, false }) {
        SCOPED_TRACE(absolute ? "absolute" : "laid out");
        KelTable* child = describedBox("placed");
        child->set(kX, KelData(3L));
        child->set(kY, KelData(4L));
        child->set(kWidth, KelData(30L));
        child->set(kHeight, KelData(20L));
        KelTable descriptor = descriptorOf({ child });
        KelTable local;
        // Set before setProperties, which consults it while placing the children.
        fBox->childrenPlacedFreely(absolute);
        fBox->setProperties(descriptor, local, false);
        ASSERT_EQ(fBox->numChildren(), 1);
        // KelRect takes left, top, right, bottom, so X 3, Y 4, Width 30 and Height 20 give right 3
        // + 30 = 33 and bottom 4 + 20 = 24. Comparing the outcome with the flag also demands that
        // the laid out child does not end up there.
        EXPECT_EQ(fBox->childView(0)->getBounds() == KelRect(3, 4, 33, 24), absolute);
        KelTable& written = fBox->getProperties(false);
        KelData entry = childrenOf(written)->get(0);
        auto* table = static_cast<KelTable*>(entry);
        EXPECT_EQ(table->entryExists(kX), absolute);
        if (absolute) {
            EXPECT_EQ(table->get(kX), KelData(3L));
            EXPECT_EQ(table->get(kY), KelData(4L));
            EXPECT_EQ(table->get(kWidth), KelData(30L));
            EXPECT_EQ(table->get(kHeight), KelData(20L));
        }
        delete &written;
    }
}

TEST(ContainerProperties, TheStoredFormLeavesDefaultsOutAndTheSheetFormHasEveryKeyAndNoChildren)
{
    // The last block picks these by index, so their order has to match the values set there.
    const KelAtom keys[] = { KelAtom("Min Container Width"), KelAtom("Min Container Height"),
                             KelAtom("Registry Name"), KelAtom("Handle Own Geometry") };
    // Kept apart from the other keys because its presence depends on whether the view has its own
    // window.
    const KelAtom clip("Clip Real Window Children");
    KelRef<KelContainer> box(new KelContainer);
    {
        KelTable& stored = box->getProperties(false);
        for (const KelAtom& key : keys)
            EXPECT_FALSE(stored.entryExists(key)) << key.str();
        KelTypedSeq* children = childrenOf(stored);
        ASSERT_NE(children, nullptr) << "no children still writes the sequence";
        EXPECT_EQ(children->getLength(), 0);
        KelEnum type;
        stored.get(kViewType, type);
        EXPECT_EQ(type.value(), 0);
        delete &stored;
    }
    {
        KelTable& sheet = box->getProperties(true);
        for (const KelAtom& key : keys)
            EXPECT_TRUE(sheet.entryExists(key)) << key.str();
        EXPECT_FALSE(sheet.entryExists(clip)) << "only for a view with a window";
        EXPECT_FALSE(sheet.entryExists(kViewChildren));
        delete &sheet;
        // The same sheet request is repeated with only this flag changed, so the extra key can
        // come from nothing else. The flag is put back before the box is used again.
        box->isOwnWindow(true);
        KelTable& own = box->getProperties(true);
        EXPECT_TRUE(own.entryExists(clip));
        delete &own;
        box->isOwnWindow(false);
    }
    {
        KelTable descriptor, local;
        // Set as a short and expected back as a long: the reader accepts the narrower type, while
        // the writer uses one type whatever it was given.
        descriptor.set(keys[0], KelData(short(50)));
        descriptor.set(keys[1], KelData(short(-2)));
        descriptor.set(keys[2], KelData(KelAtom("Panel")));
        descriptor.set(keys[3], KelData(true));
        box->setProperties(descriptor, local, false);
        EXPECT_EQ(box->getMinContainerWidth(), 50);
        EXPECT_EQ(box->getMinContainerHeight(), -2);
        KelTable& stored = box->getProperties(false);
        EXPECT_EQ(stored.get(keys[0]), KelData(50L)) << "written as a long";
        EXPECT_EQ(stored.get(keys[2]), KelData(KelAtom("Panel")));
        EXPECT_EQ(stored.get(keys[3]), KelData(true));
        delete &stored;
    }
}

// ==== registry bounds ==============================================================================

TEST(RegistryBounds, TheTextIsLeftRightTopBottom)
{
    struct Case {
        KelRect rect;
        const char* text;
    };
    // The text and KelRect order the middle two numbers differently: KelRect(0, 5, 40, 25) is left
    // 0, top 5, right 40, bottom 25 and is written left, right, top, bottom as "0#40#5#25". The
    // last row covers both ends of the 32-bit range; its minimum is written as a subtraction
    // because 2147483648 does not fit an int literal.
    const Case cases[] = {
        { KelRect(0, 5, 40, 25), "0#40#5#25" },
        { KelRect(10, 20, 110, 220), "10#110#20#220" },
        { KelRect(0, 0, 0, 0), "0#0#0#0" },
        { KelRect(-5, -3, -1, 0), "-5#-1#-3#0" },
        { KelRect(-2147483647 - 1, 0, 2147483647, 1), "-2147483648#2147483647#0#1" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(text(KelContainer::getBoundsString(c.rect)), c.text);
        KelString stored(c.text, 0);
        EXPECT_TRUE(KelContainer::getBoundsFromString(stored) == c.rect) << "and back";
    }
}

// Each number is read up to its first non-digit; the fields are found by
// their "#"s.
TEST(RegistryBounds, EachNumberIsReadUpToItsFirstNonDigitAfterItsHash)
{
    struct Case {
        const char* text;
        KelRect rect;
    };
    // Leading blanks and a plus sign are accepted, a field without digits reads as 0, and a fifth
    // field is ignored. In "1#2## -4" the left is 1, the right 2, the empty top 0 and the bottom
    // -4. "5#1#0#9" shows that the parser does not object to a right edge left of the left one.
    const Case read[] = {
        { "  12abc#5#6#7", KelRect(12, 6, 5, 7) },
        { " +1#2#3#4", KelRect(1, 3, 2, 4) },
        { "1#2#3#4x", KelRect(1, 3, 2, 4) },
        { "1#2#3#4#5", KelRect(1, 3, 2, 4) },
        { "5#1#0#9", KelRect(5, 0, 1, 9) },
        { "1#2## -4", KelRect(1, 0, 2, -4) },
        { "a#2#3#4", KelRect(0, 3, 2, 4) },
    };
    for (const Case& c : read) {
        SCOPED_TRACE(c.text);
        // No row expects 7 on the left, 8 on top, 9 on the right or 10 at the bottom, so a side
        // the parser failed to set would show.
        KelRect rect(7, 8, 9, 10);
        EXPECT_TRUE(KelContainer::parseBoundsString(c.text, rect));
        EXPECT_TRUE(rect == c.rect) << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom;
    }
    // Fewer than four fields, or a number beyond 32 bits: the text is not
    // read past its end, and nothing is set.
    const char* refused[] = { "", "1#2#3", "1 2 3 4", "99999999999#1#2#3", "1#2#3#-99999999999" };
    for (const char* t : refused) {
        SCOPED_TRACE(t);
        KelRect rect(7, 8, 9, 10);
        EXPECT_FALSE(KelContainer::parseBoundsString(t, rect));
        EXPECT_TRUE(rect == KelRect(7, 8, 9, 10)) << "left unchanged";
    }
    KelRect rect(7, 8, 9, 10);
    EXPECT_FALSE(KelContainer::parseBoundsString(nullptr, rect));
}

// A registry store of its own under a temporary directory, and a framework
// whose registry table is "Software\Tarnwick Container Tests".
class RegistryFrame : public KelFramework {
public:
    // Makes a new table object on each call, so a caller that moves its table to a deeper key does
    // not move anyone else's.
    KelRef<KelRegistryTable> getRegistryTable() override
    {
        return KelRef<KelRegistryTable>(
            new KelRegistryTable(KelString("Software\\Tarnwick Container Tests", 0), HKEY_CURRENT_USER));
    }
};

class Registry : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A folder of its own for each test keeps saved values from reaching the next test or the
        // user's own settings.
        fDir = testing_support::makeTempFolder("/tmp/twcontainerXXXXXX");
        ::setenv("TW_CONFIG_DIR", fDir.c_str(), 1);
        // Follows the change of the variable, here and in TearDown, so that the registry starts
        // afresh under the setting then in force.
        twResetRegistry();
        fFrame = new RegistryFrame;
        // A static shared by the whole program, so TearDown has to clear it again.
        KelFramework::fMainFrame = fFrame;
        fShell = new KelShell;
        fShell->incrementRefCount();
        fShell->setTitle(KelString("Editor", 0));
        // The window name: the edited class, "::" and the interactor name.
        fShell->setClassNameEdited(KelAtom("Editor"));
        // Unlike the shell, the box gets no reference from the fixture. The pointer is good as
        // long as the box stays in the shell's tree or a test holds a reference of its own.
        fBox = new KelContainer;
        fShell->insertChild(fBox);
        fBox->setRegistryName(KelAtom("Panel"));
        fBox->setBoundsValue(KelRect(1, 2, 101, 52));
        for (long i = 0; i < 2; ++i) {
            auto* c = new KelView;
            fBox->insertChild(c);
            // The children get (0, 0, 5, 5) and (10, 0, 15, 5); the second is therefore saved as
            // "10#15#0#5".
            c->setBoundsValue(KelRect(10 * i, 0, 10 * i + 5, 5));
        }
    }
    void TearDown() override
    {
        // Also a static: left set, it would make setBounds in later tests look for bounds in the
        // registry.
        KelContainer::fRegistrySize = false;
        dismantleViewTree(fShell);
        fShell->decrementRefCount();
        // Cleared before the fixture gives up its reference, so that the static does not go on
        // naming a released framework.
        KelFramework::fMainFrame = nullptr;
        fFrame = KelRef<KelFramework>();
        ::unsetenv("TW_CONFIG_DIR");
        twResetRegistry();
        std::filesystem::remove_all(fDir);
    }
    KelRef<KelRegistryTable> panel()
    {
        // pushKey moves this table down to the key named after the box's registry name. Repeated
        // calls work only because getRegistryEntry starts from the shell's entry each time.
        KelRef<KelRegistryTable> table = fShell->getRegistryEntry();
        table->pushKey(KelString("Panel", 0));
        return table;
    }
    std::string fDir;
    KelRef<KelFramework> fFrame;
    KelShell* fShell { nullptr };
    KelContainer* fBox { nullptr };
};

TEST_F(Registry, TheContainersAndChildrensBoundsAreSavedAndLoaded)
{
    EXPECT_FALSE(fBox->registryValid()) << "no key yet";
    fBox->saveBoundsInRegistry();
    EXPECT_TRUE(fBox->registryValid());
    KelRef<KelRegistryTable> table = panel();
    EXPECT_EQ(text(table->getRegString(KelString("ContainerBounds", 0))), "1#101#2#52");
    EXPECT_EQ(text(table->getRegString(KelString("Child1", 0))), "10#15#0#5");

    // The bounds are changed after the save, so the values checked below can only have come from
    // the registry.
    fBox->setBoundsValue(KelRect(0, 0, 1, 1));
    fBox->childView(0)->setBoundsValue(KelRect(0, 0, 1, 1));
    fBox->loadBoundsFromRegistry();
    EXPECT_TRUE(fBox->getBounds() == KelRect(1, 2, 101, 52));
    EXPECT_TRUE(fBox->childView(0)->getBounds() == KelRect(0, 0, 5, 5));

    // One child through the single-value operations.
    KelRef<KelView> second(fBox->childView(1));
    second->setBoundsValue(KelRect(3, 4, 13, 24));
    fBox->saveRegisteredChild(second, 1, table);
    // Emptied first, so that equality after the load proves the value was read back.
    second->setBoundsValue(KelRect());
    fBox->loadRegisteredChild(second, 1, table);
    EXPECT_TRUE(second->getBounds() == KelRect(3, 4, 13, 24));
    KelRect rect;
    // Reads the container's own value, which saving a single child has not touched.
    fBox->getRegistryRect(rect, table);
    EXPECT_TRUE(rect == KelRect(1, 2, 101, 52));
}

TEST_F(Registry, AValueThatFailsToReadOrParseLeavesTheBoundsAsTheyAre)
{
    fBox->saveBoundsInRegistry();
    KelRef<KelRegistryTable> table = panel();
    // Two kinds of damage. "1#2#3", "" and "abc" have too few fields to parse. "9#1#0#5" and
    // "1#2#3#-4" do parse, but give right 1 below left 9 and bottom -4 above top 3, and are turned
    // down when loaded.
    const char* damaged[] = { "1#2#3", "", "9#1#0#5", "1#2#3#-4", "abc" };
    for (const char* value : damaged) {
        SCOPED_TRACE(value);
        table->setRegString(KelString("ContainerBounds", 0), KelString(value, 0));
        table->setRegString(KelString("Child0", 0), KelString(value, 0));
        KelRect rect(5, 6, 7, 8);
        fBox->getRegistryRect(rect, table);
        EXPECT_TRUE(rect == KelRect(5, 6, 7, 8));
        KelRef<KelView> first(fBox->childView(0));
        fBox->loadRegisteredChild(first, 0, table);
        EXPECT_TRUE(first->getBounds() == KelRect(0, 0, 5, 5));
        // The same damaged values again, this time through the call that loads the container and
        // its children together.
        fBox->loadBoundsFromRegistry();
        EXPECT_TRUE(fBox->getBounds() == KelRect(1, 2, 101, 52));
    }
    // A value that is not there.
    KelRef<KelView> third(new KelView);
    third->setBoundsValue(KelRect(1, 1, 2, 2));
    // Only Child0 and Child1 were saved, so index 7 names a value that does not exist. The failure
    // shows in the table's last error, and the view keeps its bounds.
    fBox->loadRegisteredChild(third, 7, table);
    EXPECT_NE(table->getLastErrorValue(), 0);
    EXPECT_TRUE(third->getBounds() == KelRect(1, 1, 2, 2));
}

TEST_F(Registry, SetBoundsTakesTheRegistrysBoundsOnlyWhileTheShellSizesFromIt)
{
    fBox->saveBoundsInRegistry();
    // The registry already holds (1, 2, 101, 52) at this point, so getting the requested rectangle
    // shows that saved bounds alone do not override the caller.
    fBox->setBounds(KelRect(0, 0, 30, 30), true, true, false);
    EXPECT_TRUE(fBox->getBounds() == KelRect(0, 0, 30, 30)) << "fRegistrySize clear";
    KelContainer::fRegistrySize = true;
    fBox->setBounds(KelRect(0, 0, 40, 40), true, true, false);
    EXPECT_TRUE(fBox->getBounds() == KelRect(1, 2, 101, 52));
    // The resizing state must not outlast a call that took its bounds from the registry.
    EXPECT_FALSE(fBox->isResizing());
    // With the flag still set but no key under the new name, the requested bounds have to apply.
    fBox->setRegistryName(KelAtom("Elsewhere"));
    fBox->setBounds(KelRect(0, 0, 40, 40), true, true, false);
    EXPECT_TRUE(fBox->getBounds() == KelRect(0, 0, 40, 40)) << "no such key";
}

TEST_F(Registry, AWindowPositionKeyHoldsTheEntryUnderTheWindowNameAndTheFrameworksTableStays)
{
    KelRef<KelRegistryTable> root = fFrame->getRegistryTable();
    root->getRegKey(KelString("Window Position", 0));
    // The framework table's key is noted before the shell's entry is asked for, and serves as the
    // prefix of the expected path.
    const std::string before = text(root->getKey());
    KelRef<KelRegistryTable> first = fShell->getRegistryEntry();
    // A second request would end one level deeper if the first had moved a table that both share.
    KelRef<KelRegistryTable> second = fShell->getRegistryEntry();
    EXPECT_EQ(text(first->getKey()), before + "\\Window Position\\Editor::Main View");
    EXPECT_EQ(text(second->getKey()), text(first->getKey())) << "not one level deeper each time";
    fBox->saveBoundsInRegistry();
    // Opens the full path directly, without going through the shell, so it checks where the value
    // really lies and not merely that saving and loading agree with each other.
    KelRef<KelRegistryTable> moved(new KelRegistryTable(
        KelString("Software\\Tarnwick Container Tests\\Window Position\\Editor::Main View\\Panel", 0), HKEY_CURRENT_USER));
    EXPECT_EQ(text(moved->getRegString(KelString("ContainerBounds", 0))), "1#101#2#52");
}

TEST_F(Registry, BoundsAreSavedWhenTheWindowGoesUnlessRearranging)
{
    WNDCLASS wc {};
    // The default procedure is enough: the test needs a real window handle but no behaviour from
    // the window.
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "ContainerRegistryTest";
    RegisterClass(&wc);
    HWND window = CreateWindowEx(0, "ContainerRegistryTest", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr,
                                 nullptr);
    CWnd wnd;
    wnd.Attach(window);
    fShell->isOwnWindow(true);
    fShell->setCWnd(&wnd);
    // Marks the box as being rearranged, which must hold back the save that unmapParent otherwise
    // makes.
    fBox->rearrangeView();
    fBox->unmapParent();
    EXPECT_FALSE(panel()->valueExists(KelString("ContainerBounds", 0), true)) << "nothing saved while rearranging";
    // The temporary reference to the box lasts to the end of the statement and keeps it alive
    // between leaving the shell and going back in.
    fShell->insertChild(KelRef<KelView>(fShell->deleteChild(KelRef<KelView>(fBox))));
    fBox->noRearrangeView();
    fBox->unmapParent();
    fShell->insertChild(KelRef<KelView>(fShell->deleteChild(KelRef<KelView>(fBox))));
    EXPECT_EQ(text(panel()->getRegString(KelString("ContainerBounds", 0))), "1#101#2#52");
    // The shell lets go of the wrapper before it leaves scope, and the wrapper gives up the handle
    // before the window is destroyed, so neither is left referring to something gone.
    fShell->setCWnd(nullptr);
    fShell->isOwnWindow(false);
    wnd.Detach();
    DestroyWindow(window);
}

TEST(RegistryBoundsWithoutFramework, NothingIsValidAndNothingIsWritten)
{
    // Without a framework there is no registry table to start from, so the shell has no entry and
    // the box no valid key.
    KelFramework::fMainFrame = nullptr;
    KelRef<KelShell> shell(new KelShell);
    auto* box = new KelContainer;
    shell->insertChild(box);
    box->setRegistryName(KelAtom("Panel"));
    EXPECT_FALSE(shell->getRegistryEntry());
    EXPECT_FALSE(box->registryValid());
    // Both calls have to return quietly when there is no table to write to or read from.
    box->saveBoundsInRegistry();
    box->loadBoundsFromRegistry();
    KelRef<KelContainer> alone(new KelContainer);
    alone->setRegistryName(KelAtom("Panel"));
    EXPECT_FALSE(alone->registryValid()) << "no shell";
    dismantleViewTree(shell);
}

} // namespace


// A chain of containers 500 deep (deeper than the table readers let a
// stored description be) builds whole on a thread of 256 KiB.
TEST_F(Described, ADescriptionNested500DeepBuildsOnASmallThreadsStack)
{
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's red zones make every frame several times larger.
    constexpr std::size_t kStack = 1024 * 1024;
#else
    // 262144 bytes over 500 levels leaves about 524 bytes for each, so a build that recursed with
    // larger frames per level would run out of stack.
    constexpr std::size_t kStack = 256 * 1024;
#endif
    EXPECT_EQ(buildDeep(500, kStack).built, 500) << "every level is built";
}

// Sixteen times the depth takes about sixteen times as long (a little
// more, as the tree outgrows the caches), not 256 or 4096 times.
TEST_F(Described, ADescriptionBuildsInTimeLinearInItsDepth)
{
    // The quickest of a few builds of each depth, against a loaded machine.
    const auto fastest = [&](int depth, int runs) {
        // -1 stands for no run yet, so the first time is taken whatever it is.
        long long best = -1;
        for (int run = 0; run < runs; ++run) {
            // 8 MiB leaves over 5000 bytes a level even at depth 1600, so stack size plays no part
            // here. The runs share one box, so each build after the first also replaces the chain
            // of the one before within the timed call.
            const Deep b = buildDeep(depth, 8 * 1024 * 1024);
            // A build that stopped early would look fast, so each timed run must also be complete.
            EXPECT_EQ(b.built, depth);
            if (best < 0 || b.microseconds < best)
                best = b.microseconds;
        }
        return best;
    };
    const long long shallow = fastest(100, 3);
    const long long deep = fastest(1600, 3);
    RecordProperty("deep_us", static_cast<int>(deep));
    // Linear growth from 100 to 1600 levels is a factor of 16; the limit allows twice that, plus
    // 500 us for very short times. With 200 us for 100 levels the limit is 6900 us: linear growth
    // gives about 3200 and passes, quadratic growth gives 256 * 200 = 51200 and fails.
    EXPECT_LT(deep, 32 * shallow + 500) << shallow << " us for 100 levels, " << deep << " us for 1600";
}
