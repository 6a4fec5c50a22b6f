/*
 * Checks the synchronisation objects and the scoped lock that takes and releases them. Each test
 * changes an object's state on its own thread and then looks at it from outside, through
 * freeForOthers, which tries the object from a second thread without waiting. The tests cover
 * release at the end of a scope, repeated locking, counts and events, and objects whose creation
 * failed and which therefore have a null handle.
 */
#include <platform/afx_sync.hpp>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// Whether another thread could take the object right now (and gave it back).
bool freeForOthers(CSyncObject& object)
{
    bool taken = false;
    // A second thread is needed because a mutex or critical section lets the thread that owns it
    // in again, so a try from the caller would prove nothing. The lock ends with the lambda, and
    // join makes the result ready to read.
    std::thread([&] {
        CSingleLock lock(&object);
        taken = lock.Lock(0);
    }).join();
    return taken;
}

} // namespace

TEST(CSingleLock, HoldsForItsScopeAndLetsGoOnce)
{
    CSemaphore semaphore; // one unit: a binary semaphore
    ASSERT_NE(static_cast<HANDLE>(semaphore), nullptr);
    {
        CSingleLock lock(&semaphore, TRUE);
        EXPECT_TRUE(lock.IsLocked());
        EXPECT_FALSE(freeForOthers(semaphore));
        EXPECT_TRUE(lock.Lock(0)) << "locking again while locked takes nothing more";
        EXPECT_TRUE(lock.Unlock());
        EXPECT_FALSE(lock.IsLocked());
        EXPECT_TRUE(freeForOthers(semaphore)) << "one Unlock let it go";
        EXPECT_TRUE(lock.Lock());
    }
    EXPECT_TRUE(freeForOthers(semaphore)) << "the end of the scope let it go";
    {
        CSingleLock unlocked(&semaphore);
        EXPECT_FALSE(unlocked.IsLocked());
    }
    CSingleLock first(&semaphore, TRUE);
    EXPECT_FALSE(CSingleLock(&semaphore).Lock(30)) << "times out while held";
}

TEST(CSingleLock, CriticalSectionGuardsAcrossThreadsAndReenters)
{
    CCriticalSection section;
    long long total = 0;
    auto work = [&] {
        for (int i = 0; i < 1000; ++i) {
            CSingleLock outer(&section, TRUE);
            // A section that did not let its owner in again would hang here. total is a plain
            // integer, so 4 * 1000 increments add up to 4000 only if the section keeps the threads
            // apart.
            CSingleLock inner(&section, TRUE); // a nested call taking it again
            ++total;
        }
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back(work);
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(total, 4000);
    EXPECT_TRUE(freeForOthers(section));
}

TEST(CSyncObjects, MutexEventAndCountedSemaphore)
{
    CMutex mutex(TRUE);
    EXPECT_FALSE(freeForOthers(mutex));
    EXPECT_TRUE(mutex.Unlock());
    EXPECT_TRUE(freeForOthers(mutex));
    // A mutex can be released only by the thread that owns it, so the second release fails.
    EXPECT_FALSE(mutex.Unlock()) << "not held any more";
    {
        CSingleLock lock(&mutex, TRUE);
        EXPECT_TRUE(lock.Unlock(1));
        EXPECT_TRUE(freeForOthers(mutex)) << "a counted unlock lets a mutex go too";
    }

    CEvent event; // auto-reset, not signalled
    EXPECT_FALSE(event.Lock(10));
    EXPECT_TRUE(event.SetEvent());
    EXPECT_TRUE(event.Lock(0));
    EXPECT_FALSE(event.Lock(0)) << "an auto-reset event lets one wait through";
    CEvent manual(TRUE, TRUE);
    EXPECT_TRUE(manual.Lock(0));
    EXPECT_TRUE(manual.Lock(0));
    EXPECT_TRUE(manual.ResetEvent());
    EXPECT_FALSE(manual.Lock(0));

    // The count starts at 0 of 3. Releasing 2 reports 0 and makes it 2, the lock takes it to 1,
    // releasing 1 reports 1 and makes it 2 again. Releasing 2 more would give 4, so it fails.
    CSemaphore counted(0, 3);
    LONG previous = -1;
    EXPECT_TRUE(counted.Unlock(2, &previous));
    EXPECT_EQ(previous, 0);
    CSingleLock lock(&counted);
    EXPECT_TRUE(lock.Lock(0));
    EXPECT_TRUE(lock.Unlock(1, &previous));
    EXPECT_EQ(previous, 1);
    EXPECT_FALSE(counted.Unlock(2)) << "past the maximum";
}

TEST(CSyncObjects, NamedOrFailedObjectsCannotBeLocked)
{
    CSemaphore named(1, 1, "Global\\shared");
    EXPECT_EQ(static_cast<HANDLE>(named), nullptr);
    CSingleLock lock(&named);
    EXPECT_FALSE(lock.Lock(0));
    EXPECT_FALSE(lock.IsLocked());

    // An initial count of 2 above the maximum of 1 makes the creation fail.
    CSemaphore badCounts(2, 1);
    EXPECT_EQ(static_cast<HANDLE>(badCounts), nullptr);
    EXPECT_FALSE(badCounts.Lock(0));
}
