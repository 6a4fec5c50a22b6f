// The root object: heap and inline objects told apart on every thread,
// compression folding a run of changes into one firing, the COM identity,
// per-member probe lists, and changes handed to the application's thread
// through KEL_SYNC_PROBE_DATA, also when the object dies first or the post
// fails.
#include "tests/probetesting.hpp"

#include "tests/hookscope.hpp"
#include "keldata.hpp"
#include "kelmessages.hpp"
#include "reportcapture.hpp"

#include <platform/afx_module.hpp>
#include <platform/kernel.hpp>
#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace probetesting;

namespace {

using Log = std::vector<std::string>;

// One Holder block contains two KelProbeObjects, the base at its start and the member further in.
// The member is expected to count as inline even when the whole Holder comes from new, so lying
// inside a heap block is not enough to count as a heap object.
struct Holder : KelProbeObject {
    KelProbeObject member;
};

// Static storage is the case that is neither a stack frame nor a block from new.
KelProbeObject gStatic;

TEST(ProbeObjectAllocation, HeapAndInlineObjectsAreToldApart)
{
    std::unique_ptr<KelProbeObject> heap(new KelProbeObject);
    std::unique_ptr<Holder> holder(new Holder);
    KelProbeObject local;
    Holder localHolder;
    // The source is a stack object, but the object created from it is a heap object: the mark
    // follows where the new object lives and is not taken over from the source.
    std::unique_ptr<KelProbeObject> created(KelProbeObject::_kelCreateObject(&local));

    EXPECT_FALSE(heap->isInline());
    EXPECT_FALSE(holder->isInline());
    EXPECT_TRUE(holder->member.isInline());
    EXPECT_TRUE(local.isInline());
    EXPECT_TRUE(localHolder.isInline());
    EXPECT_TRUE(localHolder.member.isInline());
    EXPECT_TRUE(gStatic.isInline());
    EXPECT_FALSE(created->isInline());
}

TEST(ProbeObjectAllocation, EachThreadPairsItsOwnAllocations)
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 20000;
    std::atomic<int> misMarked { 0 };
    std::atomic<bool> go { false };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            // The threads spin until all eight have been started, so that their allocations
            // overlap instead of running one after another.
            while (!go)
                std::this_thread::yield();
            for (int i = 0; i < kRounds; ++i) {
                // Each round puts a heap allocation directly before a stack object. If the note of
                // a pending allocation were shared between threads, one thread's stack object
                // could be taken for another thread's heap object, or a Holder lose its mark.
                std::unique_ptr<Holder> heap(new Holder);
                KelProbeObject local;
                if (heap->isInline() || !heap->member.isInline() || !local.isInline())
                    ++misMarked;
            }
        });
    }
    go = true;
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(misMarked, 0);
}

int throwingArgument()
{
    throw std::runtime_error("");
}

// Remembers the block of its latest allocation.
struct TakesAnInt : KelProbeObject {
    explicit TakesAnInt(int) { }
    // Hides the base's operator new for this class but forwards to it, so the base still sees the
    // allocation. The address has to be kept here because the failed new expression never yields a
    // pointer.
    static void* operator new(std::size_t size)
    {
        fLastBlock = KelProbeObject::operator new(size);
        return fLastBlock;
    }
    static inline void* fLastBlock { nullptr };
};

TEST(ProbeObjectAllocation, BlockFreedBeforeConstructionIsForgotten)
{
    std::vector<void*> others;
    // Reserving before the failing allocation keeps the later push_back calls from allocating,
    // since such an allocation could itself take the freed block.
    others.reserve(64);
    // The block is allocated before the argument throws, and freed.
    bool thrown = false;
    try {
        (void)new TakesAnInt(throwingArgument());
    } catch (const std::runtime_error&) {
        thrown = true;
    }
    ASSERT_TRUE(thrown);
    // Take blocks of that size from the heap until it hands out the freed
    // one; an inline object built in it must not pass for the failed
    // allocation.
    void* block = nullptr;
    for (int i = 0; i < 64 && !block; ++i) {
        // Blocks that do not match are held until the search ends. Freeing them at once could make
        // malloc return the same wrong block on every turn.
        void* candidate = std::malloc(sizeof(TakesAnInt));
        if (candidate == TakesAnInt::fLastBlock)
            block = candidate;
        else
            others.push_back(candidate);
    }
    for (void* other : others)
        std::free(other);
    // Whether a freed block comes back is up to the heap, so not finding it proves nothing either
    // way and the test is skipped, not failed.
    if (!block)
        GTEST_SKIP() << "the heap did not hand the block out again";
    // The global placement form bypasses KelProbeObject::operator new, so no allocation is
    // announced for this object. A note left over from the failed allocation at the same address
    // would make isInline answer false.
    auto* inlineObject = ::new (block) KelProbeObject;
    EXPECT_TRUE(inlineObject->isInline());
    // The memory came from malloc, so the destructor is called by hand and the block goes back
    // through free; delete would not match.
    inlineObject->~KelProbeObject();
    std::free(block);
}

// Counts AddRef and Release as a counting subclass would.
struct Counted : KelProbeObject {
    // The count starts at zero and reaching zero deletes nothing, so the object can live on the
    // stack while the test follows the count: 1 after the successful query, 0 after Release.
    unsigned long incrementRefCount() override { return ++fCount; }
    unsigned long decrementRefCount() override { return --fCount; }
    unsigned long fCount { 0 };
};

TEST(ProbeObjectIdentity, AnswersIUnknownOnly)
{
    Counted object;
    void* out = nullptr;
    EXPECT_EQ(object.QueryInterface(IID_IUnknown, &out), S_OK);
    EXPECT_EQ(out, static_cast<IUnknown*>(&object));
    EXPECT_EQ(object.fCount, 1u);

    // Starting from a non-null address shows that a refused query leaves the out pointer as it
    // was; a null start could not tell that from clearing it.
    void* untouched = &object.fCount;
    EXPECT_EQ(object.QueryInterface(IID_IDispatch, &untouched), static_cast<HRESULT>(0x80004002));
    EXPECT_EQ(untouched, &object.fCount);
    EXPECT_EQ(object.fCount, 1u);
    EXPECT_EQ(object.Release(), 0u);
}

TEST(ProbeObjectIdentity, CopiesTakeNoProbes)
{
    Log log;
    Value source;
    Listener a { "A", log };
    source.addProbe(onChange(), &a, 1024);
    std::unique_ptr<KelProbeObject> copy(KelProbeObject::_kelCreateObject(&source));
    // An ID of -1 means that the object has no list. The copy starts without one while the source
    // keeps its own.
    EXPECT_EQ(copy->getProbeID(0), -1);
    EXPECT_TRUE(source.hasProbes());
}

TEST(ProbeObjectIdentity, DestructorRemovesTheWholeList)
{
    Log log;
    Listener a { "A", log };
    std::vector<long> slots;
    {
        Value dying;
        dying.addProbe(onChange(), &a, 1024);
        dying.addProbe(onOther(), &a, 1024);
        // The entry numbers are noted while the object still lives, because its list is gone after
        // the brace.
        slots = entriesOf(dying.getProbeID(0));
    }
    Value next;
    const long first = next.addProbe(onChange(), &a, 1024);
    const long second = next.addProbe(onChange(), &a, 1024);
    // Two new entries must land in exactly the two slots the dead object used. Had the destructor
    // released just the head, one of them would get a different slot. Sets are compared because
    // the order of reuse does not matter.
    EXPECT_EQ(std::set<long>({ first, second }), std::set<long>(slots.begin(), slots.end()));
}

// One object with listener A; each case makes three changes under some
// compression and expects a number of firings at the end.
struct CompressionCase {
    // Also becomes the suffix of the generated test name, so it may hold only letters, digits and
    // underscores and must be unique within the suite.
    const char* name;
    std::function<void(Value&)> run;
    std::size_t firings;
    bool changed;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failures instead of
// the raw bytes of the struct.
void PrintTo(const CompressionCase& c, std::ostream* os)
{
    *os << c.name;
}

class Compression : public ::testing::TestWithParam<CompressionCase> { };

TEST_P(Compression, FoldsARunOfChanges)
{
    Log log;
    Value value;
    Listener a { "A", log };
    value.addProbe(onChange(), &a, 1024);
    // Compressors created inside the case are destroyed before run returns, so their closing
    // firing is already in the log when it is checked.
    GetParam().run(value);
    EXPECT_EQ(log.size(), GetParam().firings);
    EXPECT_EQ(value.objectHasChanged(kelScopeDeep), GetParam().changed);
    EXPECT_EQ(value.compressCount(), 0);
}

void threeChanges(Value& value)
{
    value.set(1);
    value.set(2);
    value.set(3);
}

INSTANTIATE_TEST_SUITE_P(
    Probes, Compression,
    ::testing::Values(
        CompressionCase { "Uncompressed", [](Value& v) { threeChanges(v); }, 3, true },
        CompressionCase { "CompressorFiresOnce",
                          [](Value& v) {
                              KelProbeCompressor compressor(v, kelScopeDeep, true);
                              threeChanges(v);
                          },
                          1, true },
        CompressionCase { "CompressorWithoutFire",
                          [](Value& v) {
                              KelProbeCompressor compressor(v, kelScopeDeep, false);
                              threeChanges(v);
                          },
                          0, true },
        CompressionCase { "OnlyTheOutermostFires",
                          [](Value& v) {
                              // Both scopes count on the same object: 2 during the changes, 1 once
                              // the inner one ends, 0 after the outer one. The inner one asks for
                              // a firing too, but the count is still above zero then, so the three
                              // changes give a single firing.
                              KelProbeCompressor outer(v, kelScopeObject, true);
                              {
                                  KelProbeCompressor inner(v, kelScopeDeep, true);
                                  threeChanges(v);
                              }
                              EXPECT_EQ(v.compressCount(), 1);
                          },
                          1, true },
        CompressionCase { "NoChangeNoFiring",
                          [](Value& v) {
                              v.markClean(kelScopeDeep);
                              KelProbeCompressor compressor(v, kelScopeDeep, true);
                          },
                          0, false },
        CompressionCase { "MemberScopesLeaveTheObjectAlone",
                          [](Value& v) {
                              // The members scope leaves the object's own count at 0, so set fires
                              // immediately. That is the one expected firing; turning the members
                              // back on adds none.
                              v.turnProbesOff(kelScopeMembers);
                              EXPECT_EQ(v.compressCount(), 0);
                              v.set(1);
                              v.turnProbesOn(true, kelScopeMembers);
                          },
                          1, true }),
    [](const ::testing::TestParamInfo<CompressionCase>& info) { return info.param.name; });

TEST(ProbeCompression, MisuseIsReportedAndNeverFiresMidRun)
{
    ReportCapture reports;
    Log log;
    Value value;
    Listener a { "A", log };
    value.addProbe(onChange(), &a, 1024);

    // Turning probes on without a matching turn off is reported and leaves the count at 0 instead
    // of taking it below.
    value.turnProbesOn(true, kelScopeDeep);
    EXPECT_EQ(value.compressCount(), 0);
    ASSERT_EQ(reports.conditions(), debugConditions({ "fCompressCount>0" }));
    if (kDebugFlavour) {
        EXPECT_EQ(reports.all()[0].detail, "Mismatched compression of probes.");
    }

    // The first 15 calls raise the count to its limit; the 16th is reported and not counted, so 15
    // calls to turnProbesOn, not 16, bring it back to zero.
    for (int i = 0; i < 16; ++i)
        value.turnProbesOff(kelScopeDeep);
    EXPECT_EQ(value.compressCount(), 15);
    ASSERT_EQ(reports.all().size(), debugReports(2));
    if (kDebugFlavour) {
        EXPECT_EQ(reports.all()[1].condition, "fCompressCount < 15");
        EXPECT_EQ(reports.all()[1].detail, "Probe compression capacity exceeded.");
    }

    value.set(1);
    // After 14 calls the count is 1, so the pending change is still held back; the next call
    // reaches 0 and fires once.
    for (int i = 0; i < 14; ++i)
        value.turnProbesOn(true, kelScopeDeep);
    EXPECT_TRUE(log.empty());
    value.turnProbesOn(true, kelScopeDeep);
    EXPECT_EQ(log.size(), 1u);
}

TEST(ProbeCompression, AListenerThrowingAtTheEndOfTheScopeNeverEndsTheProgram)
{
    Log log;
    Value value;
    Listener a { "A", log };
    a.fAction = [] { throw std::runtime_error("listener"); };
    value.addProbe(onChange(), &a, 1024);

    // Left normally: the listener's exception reaches the caller.
    EXPECT_THROW(
        {
            KelProbeCompressor compressor(value, kelScopeObject, true);
            value.set(1);
        },
        std::runtime_error);
    // The count is back at zero although the firing threw, so later changes of this object are not
    // silenced.
    EXPECT_EQ(value.compressCount(), 0);

    // Left by another exception: that one goes on, the listener's is dropped.
    try {
        // A destructor that lets an exception out during unwinding ends the program through
        // std::terminate, so here the compressor has to swallow the listener's exception. The log
        // size of 2 below shows that the listener was still called both times.
        KelProbeCompressor compressor(value, kelScopeObject, true);
        value.set(2);
        throw std::logic_error("scope");
    } catch (const std::logic_error&) {
    }
    EXPECT_EQ(value.compressCount(), 0);
    EXPECT_EQ(log.size(), 2u);
}

TEST(ProbeIDTable, MembersHaveListsOfTheirOwn)
{
    Log log;
    Value owner;
    Listener a { "A", log };
    Listener b { "B", log };
    KelProbeIDTable table;
    table.initialize(2);
    table.addProbe(0, onChange(), &a, 1024);
    table.addProbe(1, onChange(), &b, 1024);
    const long first = table.getProbeID(1);
    // Growing the table from 2 to 5 members must carry the existing lists over, so member 1 keeps
    // the same ID.
    table.initialize(5);
    EXPECT_EQ(table.getProbeID(1), first);

    // The table fires the list of member 1 and passes owner as the changed object. A listens to
    // member 0 and stays silent.
    table.fireProbes(1, &owner);
    EXPECT_EQ(log, (Log { "B" }));
    // Listener A is registered under member 0, so removing it from member 1 finds nothing and
    // answers false.
    EXPECT_FALSE(table.removeProbe(1, onChange(), &a));
    EXPECT_TRUE(table.removeProbe(1, onChange(), &b));
    EXPECT_EQ(table.getProbeID(1), -1);
    table.removeAllProbes(0);
    EXPECT_EQ(table.getProbeID(0), -1);
    table.fireProbes(0, &owner);
    EXPECT_EQ(log.size(), 1u);
}

TEST(RegisteredMessages, AreDistinctAndSharedByName)
{
    const unsigned int numbers[] = {
        KEL_EDIT_DONE, KEL_SHELL_OK, KEL_SHELL_CANCEL, KEL_REBOUND_NOTIFY,
        KEL_REMOTE_CLIENT_FINISHED, KEL_GET_VIEW, KEL_CALL_FUNCTION, KEL_DELETE_THIS,
        KEL_DELETE_THIS_POBJ, KEL_SYNC_PROBE_DATA, KEL_CT_DRAWHANDLES, KEL_CT_DRAWWIRES,
        KEL_CT_CLEAREDWIRES, KEL_PROPERTYSHEET_INVALIDATE, KEL_REMOTE_NEW_CONNECTION,
        KEL_PROPERTYSHEET_DELETE, KEL_EVENT_MESSAGE, KEL_GET_REMOTE_THREAD,
        KEL_POST_REMOTE_THREAD, KEL_EDIT_ITEM,
    };
    // The set folds equal numbers together, so a size of 20 proves that no two of the 20 messages
    // share one. Zero is what RegisterWindowMessage returns on failure.
    std::set<unsigned int> distinct(std::begin(numbers), std::end(numbers));
    EXPECT_EQ(distinct.size(), 20u);
    EXPECT_EQ(distinct.count(0), 0u);
    EXPECT_EQ(KEL_SYNC_PROBE_DATA, RegisterWindowMessage("KEL_SYNC_PROBE_DATA"));
    EXPECT_EQ(KEL_GET_REMOTE_THREAD, RegisterWindowMessage("KEL_GET_REMOTE_THREAD"));
}

// An application whose message filter answers KEL_SYNC_PROBE_DATA, as the
// object library's does.
class SyncApp : public CWinApp {
public:
    // A true result marks the message as consumed, which is what pump counts.
    BOOL PreTranslateMessage(MSG* message) override
    {
        return KelProbeObject::dispatchSyncData(*message);
    }
};

// Listeners remember the thread they ran on.
class ThreadListener : public Listener {
public:
    using Listener::Listener;
    void onChangeHere(KelProbeObject* changed)
    {
        fThread = GetCurrentThreadId();
        onChange(changed);
    }
    DWORD fThread { 0 };
};

KelProbeCallback onChangeHere()
{
    // The cast turns a member pointer of the derived class into one of the base type. Calling
    // through it is valid only on an object that really is a ThreadListener, so this callback must
    // not be registered with a plain Listener.
    return static_cast<KelProbeCallback>(&ThreadListener::onChangeHere);
}

class SyncData : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(KEL_SYNC_PROBE_DATA, 0u);
        app = std::make_unique<SyncApp>();
        ASSERT_EQ(AfxGetApp(), app.get());
        MSG message;
        // Peeking without removing makes the system create this thread's message queue.
        // PostThreadMessage from another thread fails while the queue does not exist.
        PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE);
    }

    // Delivers every queued message through the application's filter; answers
    // how many the filter consumed.
    int pump()
    {
        int consumed = 0;
        MSG message;
        // Runs until the queue is empty, so messages that the filter does not consume are dropped
        // as well.
        while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (app->PreTranslateMessage(&message))
                ++consumed;
        }
        return consumed;
    }

    void changeOnAnotherThread(Value& value, bool* posted = nullptr)
    {
        std::thread worker([&] {
            // Writes the field directly and marks the change by hand, so that handing the change
            // on is left to syncData. The join below means the post has been made, or refused,
            // before the caller goes on, and it keeps the captured references valid.
            value.fValue = 7;
            value.markChange();
            bool handedOn = value.syncData();
            if (posted)
                *posted = handedOn;
        });
        worker.join();
    }

    std::unique_ptr<SyncApp> app;
    Log log;
};

TEST_F(SyncData, ChangeOnAnotherThreadFiresOnTheApplicationThread)
{
    Value value;
    ThreadListener a { "A", log };
    value.addProbe(onChangeHere(), &a, 1024);
    bool posted = false;
    changeOnAnotherThread(value, &posted);
    EXPECT_TRUE(posted);
    EXPECT_TRUE(log.empty());

    MSG message;
    // GetMessage answers 0 for WM_QUIT and -1 for an error, hence the test for more than zero. The
    // message carries the object's address in lParam.
    ASSERT_GT(GetMessage(&message, nullptr, 0, 0), 0);
    EXPECT_EQ(message.message, KEL_SYNC_PROBE_DATA);
    EXPECT_EQ(message.wParam, 0u);
    EXPECT_EQ(message.lParam, reinterpret_cast<LPARAM>(&value));
    EXPECT_TRUE(app->PreTranslateMessage(&message));
    EXPECT_EQ(log, (Log { "A" }));
    EXPECT_EQ(a.fThread, app->m_nThreadID);
}

// Counts its own firings; built where a dead object lay.
struct FireCounter : KelProbeObject {
    void fireProbes() override { ++fFired; }
    int fFired { 0 };
};

TEST_F(SyncData, ObjectThatDiedBeforeTheMessageIsNotTouched)
{
    // Room for either type, so that both objects can be built at the same address. The queued
    // message then names an address where a different, living object sits.
    alignas(FireCounter) unsigned char storage[sizeof(FireCounter) + sizeof(Value)];
    auto* value = ::new (storage) Value;
    changeOnAnotherThread(*value);
    value->~Value();
    auto* successor = ::new (storage) FireCounter;

    // The message is still consumed, but the post was withdrawn when the first object died.
    // Matching by address alone at delivery would have fired the successor.
    EXPECT_EQ(pump(), 1);
    EXPECT_EQ(successor->fFired, 0);
    successor->~FireCounter();
}

TEST_F(SyncData, OnlyPostsOfThisProcessAreActedOn)
{
    FireCounter counter;
    // The first two carry the right message number but were not made by syncData: they are
    // consumed without a firing, and 0x1234 must never be dereferenced. WM_USER is not consumed,
    // so the count is 2.
    PostThreadMessage(GetCurrentThreadId(), KEL_SYNC_PROBE_DATA, 0, reinterpret_cast<LPARAM>(&counter));
    PostThreadMessage(GetCurrentThreadId(), KEL_SYNC_PROBE_DATA, 0, 0x1234);
    PostThreadMessage(GetCurrentThreadId(), WM_USER, 0, reinterpret_cast<LPARAM>(&counter));
    EXPECT_EQ(pump(), 2);
    EXPECT_EQ(counter.fFired, 0);

    // Two calls make two posts and two firings; pending posts of one object are not merged.
    counter.syncData();
    counter.syncData();
    EXPECT_EQ(pump(), 2);
    EXPECT_EQ(counter.fFired, 2);
}

TEST_F(SyncData, FailedPostOnTheApplicationThreadFiresAtOnce)
{
    // A full queue refuses the post.
    while (PostThreadMessage(GetCurrentThreadId(), WM_USER, 0, 0)) {
    }
    FireCounter counter;
    // The refused post still counts as success, because the caller is on the application's thread
    // and the firing happens before syncData returns.
    EXPECT_TRUE(counter.syncData());
    EXPECT_EQ(counter.fFired, 1);
    // Empties the full queue again and shows that no second firing was left behind for this
    // object.
    EXPECT_EQ(pump(), 0);
    EXPECT_EQ(counter.fFired, 1);
}

// The sink lambda captures nothing, so it collects its lines through this function.
std::vector<std::string>& debugOutput()
{
    static std::vector<std::string> lines;
    return lines;
}

TEST_F(SyncData, FailedPostFromAnotherThreadIsReported)
{
    // An application whose thread has ended takes no posts.
    app.reset();
    std::unique_ptr<SyncApp> gone;
    // The application is built on a thread that ends at once, while the object itself stays alive
    // here. Its recorded thread can then no longer receive a post.
    std::thread([&] { gone = std::make_unique<SyncApp>(); }).join();
    ASSERT_EQ(AfxGetApp(), gone.get());

    ReportCapture reports;
    debugOutput().clear();
    {
        SwapHookScope<TwDebugOutputSink> sink(&twSetDebugOutputSink,
                                              [](const char* text) { debugOutput().push_back(text); });
        FireCounter counter;
        // This thread is not the application's, so firing here in place of the failed post would
        // run listeners on the wrong thread. The call answers false and fires nothing.
        EXPECT_FALSE(counter.syncData());
        EXPECT_EQ(counter.fFired, 0);
    }
    EXPECT_EQ(reports.all().size(), debugReports(1));
    // The line of debug output is expected in every flavour, unlike the report above, whose number
    // depends on the flavour.
    ASSERT_EQ(debugOutput().size(), 1u);
    EXPECT_NE(debugOutput()[0].find("could not be posted"), std::string::npos);
}

TEST(SyncDataWithoutApplication, FiresAtOnce)
{
    // The case needs a process without a current application, so an application left over from an
    // earlier test stops it here.
    ASSERT_EQ(AfxGetApp(), nullptr);
    FireCounter counter;
    EXPECT_TRUE(counter.syncData());
    EXPECT_EQ(counter.fFired, 1);
}

} // namespace

TEST(KelProbeObjectValue, AnObjectIsStoredAsAReferenceToItself)
{
    KelProbeObject object;
    // The value holds the object's address and makes no copy, and getKelData fills another value
    // with that same address.
    KelData value(&object);
    EXPECT_EQ(value.getType(), kelProbeObjectType);
    EXPECT_EQ(value.getPtr(), &object);
    KelData other;
    object.getKelData(other);
    EXPECT_EQ(other.getPtr(), &object);
}
