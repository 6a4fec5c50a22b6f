// The probe table: firing order, listeners that change the list they are
// called from, compression of a list, list fields carried to a new head,
// slot reuse, the one lock held through a firing, and trace lines.
#include "tests/probetesting.hpp"

#include "tests/hookscope.hpp"
#include "reportcapture.hpp"

#include <platform/kernel.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace probetesting;

namespace {

using Log = std::vector<std::string>;

// One observed value with listeners A, B and C added in that order.
class ThreeListeners : public ::testing::Test {
public:
    void SetUp() override
    {
        // Each add puts its entry at the head of the list, so after A, B and C it reads C, B, A
        // and getProbeID(0) names C's entry. The expected logs and list positions in the tests
        // below rest on this order.
        for (Listener* listener : { &a, &b, &c })
            value.addProbe(onChange(), listener, 1024);
    }

    Log log;
    Value value;
    // For listeners' own use.
    Value spare;
    Listener a { "A", log };
    Listener b { "B", log };
    Listener c { "C", log };
    Listener newcomer { "N", log };
};

TEST_F(ThreeListeners, FireNewestFirstWithTheChangedObject)
{
    value.set(1);
    EXPECT_EQ(log, (Log { "C", "B", "A" }));
    EXPECT_EQ(a.fLastChanged, &value);
}

TEST_F(ThreeListeners, SamePairTwiceFiresTwiceAndRemovalTakesTheNewer)
{
    // C's entry, the head before a second one for B goes in front of it. If the removal below took
    // the older B entry instead, the newer would still be the head and the id comparison would
    // fail.
    const long older = value.getProbeID(0);
    value.addProbe(onChange(), &b, 1024);
    value.set(1);
    EXPECT_EQ(log, (Log { "B", "C", "B", "A" }));

    ASSERT_TRUE(value.removeProbe(onChange(), &b));
    EXPECT_EQ(value.getProbeID(0), older);
    log.clear();
    value.set(2);
    EXPECT_EQ(log, (Log { "C", "B", "A" }));
}

// A pair has to match in both halves: first the listener is right and the callback wrong, then the
// callback is right and the listener unknown. Neither attempt may move the head. The controller's
// own call tells a pair that is not in the list (-2) from a list left empty by the removal (-1, as
// in ListFieldsMoveToTheNewHead).
TEST_F(ThreeListeners, RemovalMatchesCallbackAndListenerBoth)
{
    const long head = value.getProbeID(0);
    EXPECT_FALSE(value.removeProbe(onOther(), &b));
    Listener stranger { "X", log };
    EXPECT_FALSE(value.removeProbe(onChange(), &stranger));
    EXPECT_EQ(value.getProbeID(0), head);
    EXPECT_EQ(KelProbeListController::removeProbe(head, onOther(), &a), -2);
}

// What a listener does while it is called, and who is called by that firing
// and by the next one.
struct ReentryCase {
    const char* name;
    std::function<void(ThreeListeners&, Value&)> action; // run by B
    Log first;
    Log second;
};

void PrintTo(const ReentryCase& c, std::ostream* os)
{
    *os << c.name;
}

class Reentry : public ThreeListeners, public ::testing::WithParamInterface<ReentryCase> { };

TEST_P(Reentry, LeavesTheListIntact)
{
    const ReentryCase& param = GetParam();
    b.fAction = [&] {
        b.fAction = nullptr;
        param.action(*this, value);
    };
    value.set(1);
    EXPECT_EQ(log, param.first);
    log.clear();
    value.set(2);
    EXPECT_EQ(log, param.second);
}

// B runs the action as the second of three, so C has been called already and A is still to come.
// Removing A therefore silences it at once, while removing C or B itself shows only in the next
// firing. A new entry goes in front of the head, which the walk has passed, so N is first heard
// next time. In FiresTheSameObject the nested set(3) adds no names: an object that is already
// firing is not fired again, which keeps a listener that sets its own object from recursing.
INSTANTIATE_TEST_SUITE_P(
    Probes, Reentry,
    ::testing::Values(
        ReentryCase { "RemovesItself",
                      [](ThreeListeners& t, Value& v) { v.removeProbe(onChange(), &t.b); },
                      { "C", "B", "A" }, { "C", "A" } },
        ReentryCase { "RemovesTheNext",
                      [](ThreeListeners& t, Value& v) { v.removeProbe(onChange(), &t.a); },
                      { "C", "B" }, { "C", "B" } },
        ReentryCase { "RemovesTheHead",
                      [](ThreeListeners& t, Value& v) { v.removeProbe(onChange(), &t.c); },
                      { "C", "B", "A" }, { "B", "A" } },
        ReentryCase { "RemovesAll",
                      [](ThreeListeners&, Value& v) {
                          KelProbeListController::removeAllProbes(v.getProbeID(0));
                          // The controller is given only an id, not the object, so the object's
                          // own head has to be set to -1, the empty list, as a separate step. Left
                          // alone it would go on naming freed entries.
                          v.setProbeID(-1);
                      },
                      { "C", "B" }, {} },
        ReentryCase { "AddsAProbe",
                      [](ThreeListeners& t, Value& v) { v.addProbe(onChange(), &t.newcomer, 1024); },
                      { "C", "B", "A" }, { "N", "C", "B", "A" } },
        ReentryCase { "FiresTheSameObject", [](ThreeListeners&, Value& v) { v.set(3); },
                      { "C", "B", "A" }, { "C", "B", "A" } },
        ReentryCase { "RemovesItselfAndAddsMany",
                      // Enough to grow the table while the walk stands in it.
                      [](ThreeListeners& t, Value& v) {
                          v.removeProbe(onChange(), &t.b);
                          for (int i = 0; i < 20000; ++i)
                              t.spare.addProbe(onOther(), &t.b, 1024);
                      },
                      { "C", "B", "A" }, { "C", "A" } }),
    [](const ::testing::TestParamInfo<ReentryCase>& info) { return info.param.name; });

// The exception leaves through set(), and A, the one listener not yet reached, is not called. Had
// the unwinding left the object marked as firing, the second set() would count as a nested firing
// and log nothing, as in the FiresTheSameObject case; the full C, B, A shows that it did not.
TEST_F(ThreeListeners, ThrowingListenerStopsTheWalkAndTheNextFiringIsWhole)
{
    b.fAction = [&] {
        b.fAction = nullptr;
        throw std::runtime_error("listener failed");
    };
    EXPECT_THROW(value.set(1), std::runtime_error);
    EXPECT_EQ(log, (Log { "C", "B" }));
    log.clear();
    value.set(2);
    EXPECT_EQ(log, (Log { "C", "B", "A" }));
}

TEST_F(ThreeListeners, SlotsFreedInsideAFiringAreReusedOnlyAfterTheOutermost)
{
    // A fires Y, whose only listener removes itself; Y's slot waits until
    // X's firing has ended.
    Value y;
    Listener yListener { "Y", log };
    const long ySlot = y.addProbe(onChange(), &yListener, 1024);
    yListener.fAction = [&] { y.removeProbe(onChange(), &yListener); };
    long addedInside = -1;
    Value z;
    a.fAction = [&] {
        a.fAction = nullptr;
        y.set(1);
        // At this point y's firing has ended but value's has not, so Y's freed slot must still be
        // held back. An unfinished walk may stand on a freed entry and follow it on; handing the
        // slot to z here could lead such a walk into z's list.
        addedInside = z.addProbe(onChange(), &a, 1024);
    };
    value.set(1);
    EXPECT_EQ(log, (Log { "C", "B", "A", "Y" }));
    EXPECT_FALSE(y.hasProbes());
    EXPECT_NE(addedInside, ySlot);
    EXPECT_EQ(z.addProbe(onChange(), &b, 1024), ySlot);
}

TEST_F(ThreeListeners, FreedSlotIsReused)
{
    const long slot = entriesOf(value.getProbeID(0))[1];
    value.removeProbe(onChange(), &b);
    Value other;
    EXPECT_EQ(other.addProbe(onChange(), &a, 1024), slot);
}

TEST_F(ThreeListeners, CompressedListMarksTheChangeInsteadOfFiring)
{
    KelProbeListController::setCompressCount(value.getProbeID(0), 2);
    value.markClean(kelScopeDeep);
    // The controller is fired directly, since a set() might mark the value as changed by itself.
    // After markClean() the flag read below can then only come from the compressed firing.
    KelProbeListController::fireProbes(value.getProbeID(0), &value, -1);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(value.objectHasChanged(kelScopeDeep));
    KelProbeListController::setCompressCount(value.getProbeID(0), 0);
}

// The compress count is kept in the head entry, though it belongs to the whole list. When C, the
// head, is removed, the count of 3 has to be carried into B's entry, or the list would stop being
// compressed.
TEST_F(ThreeListeners, ListFieldsMoveToTheNewHead)
{
    KelProbeListController::setCompressCount(value.getProbeID(0), 3);
    ASSERT_TRUE(value.removeProbe(onChange(), &c));
    KelProbeEntry head = headEntry(value.getProbeID(0));
    EXPECT_EQ(head.fListener, &b);
    EXPECT_EQ(head.fCompressCount, 3);
    EXPECT_EQ(head.fValue, 1024);

    value.removeProbe(onChange(), &b);
    // A is the last entry now. Removing it by index through the controller returns -1, the empty
    // list, and since the controller is not given the object, the head kept in value has to be
    // cleared by hand on the next line.
    EXPECT_EQ(KelProbeListController::removeProbe(value.getProbeID(0), value.getProbeID(0)), -1);
    value.setProbeID(-1);
}

TEST_F(ThreeListeners, RemovalByIndexIgnoresEntriesOfOtherLists)
{
    Value other;
    const long foreign = other.addProbe(onChange(), &a, 1024);
    const long head = value.getProbeID(0);
    // The index names a valid entry, but one of other's list. Both lists are checked afterwards,
    // because unlinking it through value would damage the chain it really stands in.
    value.removeProbe(foreign);
    EXPECT_EQ(value.getProbeID(0), head);
    EXPECT_EQ(entriesOf(head).size(), 3u);
    EXPECT_EQ(entriesOf(other.getProbeID(0)), (std::vector<long> { foreign }));
}

// An object without listeners returns from its firing before the lock; the
// listener put next, on this thread or another, hears every later firing.
TEST(ProbeTable, AListPutAfterFiringsWithoutOneHearsEveryLaterFiring)
{
    Log log;
    Value value;
    Listener a { "A", log };
    value.set(1);
    EXPECT_TRUE(log.empty());
    value.addProbe(onChange(), &a, 1024);
    value.set(2);
    value.set(3);
    EXPECT_EQ(log, (Log { "A", "A" }));
    value.removeProbe(onChange(), &a);
    value.set(4);
    EXPECT_EQ(log.size(), 2u);

    // Put on another thread while this one fires: every firing after the
    // put was seen is heard.
    std::atomic<bool> put { false };
    std::thread other([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        value.addProbe(onChange(), &a, 1024);
        put.store(true, std::memory_order_release);
    });
    std::size_t owed = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (owed < 100 && std::chrono::steady_clock::now() < until) {
        // Read before the firing, not after it: a firing is owed only if the put was already
        // visible when it started. Read afterwards, a firing that began before the put could be
        // counted although nobody had to hear it.
        const bool seen = put.load(std::memory_order_acquire);
        value.set(5);
        owed += seen ? 1 : 0;
    }
    other.join();
    EXPECT_EQ(owed, 100u);
    EXPECT_GE(log.size(), 2 + owed);
    value.removeProbe(onChange(), &a);
}

TEST(ProbeTable, OneLockIsHeldThroughTheListenerCalls)
{
    Log log;
    Value value;
    Listener slow { "S", log };
    std::atomic<bool> inListener { false };
    std::atomic<bool> listenerDone { false };
    slow.fAction = [&] {
        inListener = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        listenerDone = true;
    };
    value.addProbe(onChange(), &slow, 1024);

    bool doneWhenAdded = false;
    std::thread other([&] {
        while (!inListener)
            std::this_thread::yield();
        Value elsewhere;
        // This list has nothing to do with the one being fired. With a lock for each list the add
        // would return during the sleep and find listenerDone still false; with one lock it
        // returns only after the firing has let go, when the flag is true.
        elsewhere.addProbe(onChange(), &slow, 1024);
        doneWhenAdded = listenerDone;
    });
    value.set(1);
    other.join();
    EXPECT_TRUE(doneWhenAdded);
}

// A listener that changes another object's list is common (a change leads to
// another). Firings on two threads whose listeners change each other's lists
// must never wait for each other, as they would if each firing held only its
// own list. Each listener gives the other a moment to be inside at once.
TEST(ProbeTable, ListenersOnTwoThreadsChangingEachOthersListsNeverWaitForEachOther)
{
    struct Side {
        Log log;
        Value value;
        Listener listener { "L", log };
        Listener spare { "S", log };
        std::atomic<bool> inside { false };
    };
    Side sides[2];
    std::atomic<int> ready { 0 };
    std::atomic<int> done { 0 };
    for (int s = 0; s < 2; ++s) {
        Side& mine = sides[s];
        Side& theirs = sides[1 - s];
        mine.listener.fAction = [&mine, &theirs] {
            mine.inside = true;
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
            // With the one lock the other listener cannot be inside at the same time, so the first
            // to enter waits out its 200 milliseconds. The second finds the other's flag already
            // set, as it is not cleared again, and goes straight on.
            while (!theirs.inside && std::chrono::steady_clock::now() < until)
                std::this_thread::yield();
            theirs.value.addProbe(onOther(), &mine.spare, 1024);
            theirs.value.removeProbe(onOther(), &mine.spare);
        };
        mine.value.addProbe(onChange(), &mine.listener, 1024);
    }
    std::vector<std::thread> threads;
    for (int s = 0; s < 2; ++s) {
        threads.emplace_back([&, s] {
            ++ready;
            while (ready != 2)
                std::this_thread::yield();
            sides[s].value.set(1);
            ++done;
        });
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (done != 2 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (done != 2) {
        // The threads wait for each other for good; nothing else can end them.
        std::fprintf(stderr, "two firings wait for each other: deadlock\n");
        // _Exit runs no destructors. Joining the threads would hang here, and destroying a
        // std::thread that is still joinable would call std::terminate.
        std::_Exit(1);
    }
    for (std::thread& thread : threads)
        thread.join();
    for (Side& side : sides) {
        EXPECT_EQ(side.log, (Log { "L" }));
        EXPECT_EQ(entriesOf(side.value.getProbeID(0)).size(), 1u);
        side.value.removeProbe(onChange(), &side.listener);
    }
}

// Each thread owns its value, listeners and log, so apart from the error counter the threads share
// only the table and its lock. An entry linked into the wrong list, or a slot handed out twice,
// shows as a log other than B, A or as a list that is not empty after both removals.
TEST(ProbeTable, ConcurrentUseFromManyThreadsKeepsEveryList)
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 2000;
    std::atomic<int> wrong { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            Log log;
            Value value;
            Listener a { "A", log };
            Listener b { "B", log };
            for (int i = 0; i < kRounds; ++i) {
                value.addProbe(onChange(), &a, 1024);
                value.addProbe(onChange(), &b, 1024);
                value.set(i);
                value.removeProbe(onChange(), &a);
                value.removeProbe(onChange(), &b);
                if (log != Log { "B", "A" } || value.hasProbes())
                    ++wrong;
                log.clear();
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, 0);
}

// The thread that fires most enters the lock without atomic operations; a
// thread that takes the lock now and then must still never be inside with
// it. The firing thread earns the lean back between the other's entries.
TEST(ProbeTable, ThreadTakingTheLockNowAndThenExcludesTheThreadThatFiresMost)
{
    std::atomic<int> inside { 0 };
    std::atomic<int> overlaps { 0 };
    std::atomic<bool> done { false };
    std::atomic<int> spin { 0 };
    // Held long enough for the other thread to arrive meanwhile.
    auto occupy = [&](int steps) {
        if (inside.fetch_add(1) != 0)
            ++overlaps;
        for (int i = 0; i < steps; ++i)
            spin.fetch_add(1, std::memory_order_relaxed);
        inside.fetch_sub(1);
    };
    long firings = 0;
    std::thread firing([&] {
        Log log;
        Value value;
        Listener listener { "L", log };
        listener.fAction = [&] {
            log.clear();
            occupy(20);
        };
        value.addProbe(onChange(), &listener, 1024);
        while (!done) {
            value.fireProbes();
            ++firings;
        }
        value.removeProbe(onChange(), &listener);
    });
    std::thread visiting([&] {
        for (int i = 0; i < 300; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            KelProbeListController::Lock lock;
            occupy(500);
        }
        done = true;
    });
    visiting.join();
    firing.join();
    EXPECT_EQ(overlaps, 0);
    // Without many firings between the 300 visits, a count of no overlaps would prove little.
    // firings is a plain variable and may be read here because the thread that writes it has been
    // joined.
    EXPECT_GT(firings, 1000);
}

std::vector<std::string>& traced()
{
    // Sinks that capture nothing reach their lines through this static list. It outlives each
    // test, so a test clears it before it starts tracing.
    static std::vector<std::string> lines;
    return lines;
}

TEST(ProbeTable, TraceLinesShowEachFiringIndented)
{
    Log log;
    Value value;
    Listener a { "A", log };
    const long entry = value.addProbe(onChange(), &a, 1024);

    traced().clear();
    {
        SwapHookScope<TwDebugOutputSink> sink(&twSetDebugOutputSink, [](const char* text) { traced().push_back(text); });
        KelProbeListController::setTrace(true);
        value.set(1);
        KelProbeListController::setTrace(false);
        value.set(2);
    }

    char address[16];
    std::snprintf(address, sizeof address, "0x%08x", static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(&value)));
    char prober[16];
    std::snprintf(prober, sizeof prober, "0x%08x", static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(&a)));
    char id[8];
    std::snprintf(id, sizeof id, "%5d", static_cast<int>(entry));

    // Classes without a registration of their own answer the root's name.
    ASSERT_EQ(traced().size(), 4u);
    EXPECT_EQ(traced()[0], std::string("BEGIN  : ") + address + " [KelProbeObject] id:" + id + "\n");
    EXPECT_EQ(traced()[1].rfind(std::string(" FIRING : ") + address + " [KelProbeObject] id:" + id + " prober:" + prober +
                                " [KelProbeObject] callback:0x", 0),
              0u);
    EXPECT_EQ(traced()[2].rfind(" RETURN : ", 0), 0u);
    EXPECT_EQ(traced()[3], std::string("END    : ") + address + " [KelProbeObject] id:" + id + "\n");
}

// Each firing indents its lines by two steps more than the firing it runs
// in; a listener's exception leaves the next firing at the outermost step.
TEST(ProbeTable, NestedTraceLinesStepInAndOut)
{
    Log log;
    Value outer;
    Value inner;
    Listener a { "A", log };
    Listener b { "B", log };
    outer.addProbe(onChange(), &a, 1024);
    inner.addProbe(onChange(), &b, 1024);
    a.fAction = [&] { inner.set(1); };

    auto indents = [] {
        std::vector<std::size_t> steps;
        for (const std::string& line : traced())
            steps.push_back(line.find_first_not_of(' '));
        return steps;
    };
    traced().clear();
    {
        SwapHookScope<TwDebugOutputSink> sink(&twSetDebugOutputSink, [](const char* text) { traced().push_back(text); });
        KelProbeListController::setTrace(true);
        outer.set(1);
        // Outer writes BEGIN at 0 and FIRING at 1; inner, fired from that call, writes BEGIN at 2,
        // FIRING and RETURN at 3 and END at 2; then outer closes with RETURN at 1 and END at 0.
        EXPECT_EQ(indents(), (std::vector<std::size_t> { 0, 1, 2, 3, 3, 2, 1, 0 }));

        b.fAction = [] { throw std::runtime_error("listener failed"); };
        traced().clear();
        EXPECT_THROW(outer.set(2), std::runtime_error);
        EXPECT_EQ(indents(), (std::vector<std::size_t> { 0, 1, 2, 3 }));
        b.fAction = nullptr;
        traced().clear();
        inner.set(3);
        KelProbeListController::setTrace(false);
    }
    EXPECT_EQ(indents(), (std::vector<std::size_t> { 0, 1, 1, 0 }));
}

// A listener that switches the trace changes the lines of the firing it is
// called from at once: on, its own call's closing line and everything after
// it are written; off, nothing more.
TEST(ProbeTable, ATraceSwitchedByAListenerTakesEffectInItsOwnFiring)
{
    Log log;
    Value value;
    Listener a { "A", log };
    Listener b { "B", log };
    Listener c { "C", log };
    for (Listener* listener : { &a, &b, &c })
        value.addProbe(onChange(), listener, 1024);

    auto tags = [] {
        std::vector<std::string> kinds;
        for (const std::string& line : traced())
            kinds.push_back(line.substr(line.find_first_not_of(' '), 6));
        return kinds;
    };
    struct Case {
        const char* name;
        bool tracedAtStart;
        Listener* switcher;
        std::vector<std::string> lines;
    };
    // Fired newest first: C, B, A.
    const Case cases[] = {
        { "the first called turns it on", false, &c,
          { "RETURN", "FIRING", "RETURN", "FIRING", "RETURN", "END   " } },
        { "the last called turns it on", false, &a, { "RETURN", "END   " } },
        { "the first called turns it off", true, &c, { "BEGIN ", "FIRING" } },
        { "the last called turns it off", true, &a,
          { "BEGIN ", "FIRING", "RETURN", "FIRING", "RETURN", "FIRING" } },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The switcher turns the trace to the opposite of how the firing began. In the first case
        // it is off when BEGIN and C's FIRING would be written, so the lines start with C's
        // RETURN; in the third, BEGIN and C's FIRING are out already and nothing follows.
        const bool on = !k.tracedAtStart;
        k.switcher->fAction = [on] { KelProbeListController::setTrace(on); };
        traced().clear();
        log.clear();
        {
            SwapHookScope<TwDebugOutputSink> sink(&twSetDebugOutputSink,
                                                  [](const char* text) { traced().push_back(text); });
            KelProbeListController::setTrace(k.tracedAtStart);
            value.set(1);
            KelProbeListController::setTrace(false);
        }
        // The same listener is the switcher in more than one case and must not act again in a case
        // where another has the role.
        k.switcher->fAction = nullptr;
        EXPECT_EQ(tags(), k.lines);
        EXPECT_EQ(log, (Log { "C", "B", "A" })) << "every listener is called once";
    }
}

TEST(ProbeTable, StaleProbeIDsAreRefused)
{
    ReportCapture reports;
    Log log;
    Value value;
    Listener a { "A", log };
    const long stale = value.addProbe(onChange(), &a, 1024);
    value.removeProbe(onChange(), &a);

    KelProbeListController::fireProbes(stale, &value, -1);
    // A refused add hands back the id it was given. The refused firing and this call account for
    // the 2 passed to debugReports() below.
    EXPECT_EQ(KelProbeListController::addProbe(stale, onChange(), &a, 1024), stale);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(reports.all().size(), debugReports(2));
}

} // namespace
