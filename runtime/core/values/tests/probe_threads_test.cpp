// Probe lists changed and fired on many threads at once, and changes handed
// to the application's thread by objects that their own thread deletes at
// once. Each stress test fails under the sanitizer flavour (make test-asan)
// when the lists are changed outside the table's lock; ThreadSanitizer does
// not build for this 32-bit target, so the address sanitizer and the counts
// below are the checks.
#include "probeobj.hpp"

#include <platform/afx_module.hpp>
#include <platform/kernel.hpp>
#include <platform/user.hpp>

#include "kelmessages.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kThreads = 8;

// A listener that knows the one object it listens to and whether it is on
// that object's list, and counts its calls.
class Watcher : public KelProbeObject {
public:
    void heard(KelProbeObject* changed)
    {
        ++fCalls;
        if (changed != fSubject || !fListed.load())
            ++fFaults;
    }
    static KelProbeCallback callback() { return static_cast<KelProbeCallback>(&Watcher::heard); }

    KelProbeObject* fSubject { nullptr };
    std::atomic<bool> fListed { false };
    std::atomic<long> fCalls { 0 };
    std::atomic<long> fFaults { 0 };
};

long listLength(KelProbeObject& object)
{
    long length = 0;
    if (object.hasProbes())
        for (KelProbeListIterator it(&object); it; ++it)
            ++length;
    return length;
}

} // namespace

// Eight threads add, fire and remove listeners of two objects at once: every
// listener that stays keeps its place and hears each firing once, a removed
// one is never called, and no firing calls another object's listener.
TEST(ProbeListThreads, AddingRemovingAndFiringOnManyThreadsKeepsEveryList)
{
    constexpr int kRounds = 2000;
    constexpr int kStaying = 3;
    KelProbeObject subjects[2];
    std::vector<std::unique_ptr<Watcher>> staying;
    for (KelProbeObject& subject : subjects) {
        for (int i = 0; i < kStaying; ++i) {
            auto watcher = std::make_unique<Watcher>();
            watcher->fSubject = &subject;
            watcher->fListed = true;
            subject.addProbe(Watcher::callback(), watcher.get(), 1024);
            staying.push_back(std::move(watcher));
        }
    }
    std::atomic<long> firings[2] { 0, 0 };
    std::vector<std::unique_ptr<Watcher>> passing;
    for (int t = 0; t < kThreads; ++t) {
        passing.push_back(std::make_unique<Watcher>());
        passing.back()->fSubject = &subjects[t % 2];
    }
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &subjects, &firings, &passing] {
            Watcher& mine = *passing[static_cast<std::size_t>(t)];
            KelProbeObject& subject = subjects[t % 2];
            KelProbeObject& other = subjects[1 - t % 2];
            for (int round = 0; round < kRounds; ++round) {
                mine.fListed = true;
                subject.addProbe(Watcher::callback(), &mine, 1024);
                subject.fireProbes();
                ++firings[t % 2];
                other.fireProbes();
                ++firings[1 - t % 2];
                subject.removeProbe(Watcher::callback(), &mine);
                mine.fListed = false;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int s = 0; s < 2; ++s)
        EXPECT_EQ(listLength(subjects[s]), kStaying) << "object " << s;
    for (const auto& watcher : staying) {
        EXPECT_EQ(watcher->fFaults, 0);
        EXPECT_EQ(watcher->fCalls, firings[watcher->fSubject == &subjects[0] ? 0 : 1].load());
    }
    for (const auto& watcher : passing) {
        EXPECT_EQ(watcher->fFaults, 0);
        EXPECT_GE(watcher->fCalls, kRounds);
    }
    for (KelProbeObject& subject : subjects)
        KelProbeListController::removeAllProbes(subject.getProbeID(0)), subject.setProbeID(-1);
}

namespace {

class SyncApp : public CWinApp {
public:
    BOOL PreTranslateMessage(MSG* message) override { return KelProbeObject::dispatchSyncData(*message); }
};

// Holds heap memory that its listeners' firing reads, so that a firing
// after its deletion reads freed memory.
class Changing : public KelProbeObject {
public:
    Changing() : fValue(std::make_unique<long>(7)) { }
    long value() const { return *fValue; }

private:
    std::unique_ptr<long> fValue;
};

class ValueReader : public KelProbeObject {
public:
    void heard(KelProbeObject* changed) { fSum += static_cast<Changing*>(changed)->value(); }
    void counted(KelProbeObject*) { ++fPlain; }
    std::atomic<long> fSum { 0 };
    std::atomic<long> fPlain { 0 };
};

} // namespace

// Eight threads each change objects, hand the change to the application's
// thread and delete the object at once, while that thread fires what
// arrives: a firing either ends before the deletion or never begins.
TEST(SyncDataThreads, AnObjectItsOwnThreadDeletesIsNeverFired)
{
    constexpr int kRounds = 400;
    ASSERT_NE(KEL_SYNC_PROBE_DATA, 0u);
    auto app = std::make_unique<SyncApp>();
    MSG message;
    PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE);
    ValueReader reader;
    std::atomic<int> running { kThreads };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&reader, &running] {
            for (int round = 0; round < kRounds; ++round) {
                // Half as counted objects end, which keeps a firing from the
                // derived destructors too; half plainly, where the root's
                // own withdrawal keeps the block until a firing ends.
                const bool counted = round % 2 == 0;
                KelProbeObject* object = counted ? new Changing : new KelProbeObject;
                object->addProbe(counted ? static_cast<KelProbeCallback>(&ValueReader::heard)
                                         : static_cast<KelProbeCallback>(&ValueReader::counted),
                                 &reader, 1024);
                object->markChange();
                object->syncData();
                std::this_thread::yield();
                if (counted)
                    object->deleteSynchronised();
                else
                    delete object;
            }
            --running;
        });
    }
    auto pump = [&app, &message] {
        while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
            app->PreTranslateMessage(&message);
    };
    while (running > 0)
        pump();
    for (std::thread& thread : threads)
        thread.join();
    pump();
    EXPECT_EQ(reader.fSum % 7, 0);
    EXPECT_LE(reader.fSum, 7L * kThreads * kRounds / 2);
    EXPECT_LE(reader.fPlain, kThreads * kRounds / 2);
}

namespace {

// How long a firing holds on, waiting to see whether the death it races
// finishes meanwhile: far longer than a death that does not wait takes.
constexpr auto kHoldOn = std::chrono::milliseconds(300);

// Set by the thread that deletes the object once the deletion has returned.
struct DeathWatch {
    std::atomic<bool> fFiring { false };
    std::atomic<bool> fDead { false };
    std::atomic<bool> fDiedDuringFiring { false };

    // Called from inside a firing: holds the firing until the death has
    // had ample time to finish, and records whether it did.
    void holdFiring()
    {
        fFiring = true;
        const auto until = std::chrono::steady_clock::now() + kHoldOn;
        while (!fDead.load() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        fDiedDuringFiring = fDead.load();
    }

    std::thread deleteOnceFiring(KelProbeObject* object)
    {
        return std::thread([this, object] {
            while (!fFiring.load())
                std::this_thread::yield();
            delete object;
            fDead = true;
        });
    }
};

DeathWatch* gWatch = nullptr;

// Its list's only listener holds the firing and then gives the list a new
// head: the dying object must remove the list it has once the firing ends,
// not the one it had when its death began.
class HeadChanger : public KelProbeObject {
public:
    void heard(KelProbeObject* changed)
    {
        gWatch->holdFiring();
        changed->removeProbe(callback(), this);
        changed->addProbe(static_cast<KelProbeCallback>(&HeadChanger::late), &fLateListener, 1024);
        fNewHead = changed->getProbeID(0);
    }
    void late(KelProbeObject*) { }
    static KelProbeCallback callback() { return static_cast<KelProbeCallback>(&HeadChanger::heard); }

    KelProbeObject fLateListener;
    long fNewHead { -1 };
};

// No list of its own: its synchronised firing is all its class's. The
// firing touches nothing of the object once it holds on.
class HeldFiring : public KelProbeObject {
public:
    void fireProbes() override { gWatch->holdFiring(); }
};

} // namespace

// An object with a list, fired on one thread and deleted on another: the
// death waits for the firing and removes the list as the firing left it.
TEST(ProbeObjectDeath, WithAListWaitsForAFiringUnderWay)
{
    DeathWatch watch;
    gWatch = &watch;
    HeadChanger listener;
    auto* object = new KelProbeObject;
    object->addProbe(HeadChanger::callback(), &listener, 1024);
    std::thread firing([object] { object->fireProbes(); });
    std::thread death = watch.deleteOnceFiring(object);
    firing.join();
    death.join();
    gWatch = nullptr;
    EXPECT_FALSE(watch.fDiedDuringFiring);
    ASSERT_NE(listener.fNewHead, -1);
    KelProbeListController::Lock lock;
    KelProbeListIterator it(listener.fNewHead);
    const KelProbeEntry* entry = it.getCurrent();
    EXPECT_TRUE(!entry || entry->fDeleted || entry->fListener != &listener.fLateListener)
        << "the list given during the firing outlived its object";
}

// An object without a list whose change another thread posted: its death,
// on that thread, waits for the application thread's firing of the post.
TEST(ProbeObjectDeath, WithAPostTakenWaitsForItsFiring)
{
    ASSERT_NE(KEL_SYNC_PROBE_DATA, 0u);
    auto app = std::make_unique<SyncApp>();
    MSG message;
    PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE);
    DeathWatch watch;
    gWatch = &watch;
    auto* object = new HeldFiring;
    std::thread worker([object] { object->syncData(); });
    worker.join();
    std::thread death = watch.deleteOnceFiring(object);
    ASSERT_TRUE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_TRUE(app->PreTranslateMessage(&message));
    death.join();
    gWatch = nullptr;
    EXPECT_TRUE(watch.fDead);
    EXPECT_FALSE(watch.fDiedDuringFiring);
}
