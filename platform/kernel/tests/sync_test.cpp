/*
 * Checks the waitable objects, critical sections and address waits by their return values and last
 * errors, mostly with threads started inside the test. A wait of 0 ms serves as a probe: it tells
 * the state without blocking, but it also takes a semaphore's unit, an auto-reset event's signal
 * or a mutex's ownership, so the order of the probes matters. One semaphore is used long before
 * main, and its answers wait in a static for a later test. Results written by a helper thread are
 * read after its join, which makes them visible without further locking.
 */
#include <platform/kernel.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

// What a semaphore did when used before any static initialiser of any
// library had run: the program's pre-initialisers run before the shared
// objects' constructors, so the platform's own statics are not built yet.
struct EarlyUse {
    bool made;
    DWORD firstWait;
    DWORD secondWait;
    bool released;
    bool closed;
};
// Zeroed at load time, with no initialiser to run. A dynamic initialiser would run after the
// pre-initialiser and wipe the recorded answers.
EarlyUse gEarly {};

// Records and does not check, because the test framework is not running yet. The count goes from 1
// to 0 at the first wait, the second wait finds nothing, and the release brings it back to 1.
void useSemaphoreBeforeStatics(int, char**, char**)
{
    HANDLE semaphore = CreateSemaphore(nullptr, 1, 1, nullptr);
    gEarly.made = semaphore != nullptr;
    gEarly.firstWait = WaitForSingleObject(semaphore, 0);
    gEarly.secondWait = WaitForSingleObject(semaphore, 0);
    gEarly.released = ReleaseSemaphore(semaphore, 1, nullptr) != FALSE;
    gEarly.closed = CloseHandle(semaphore) != FALSE;
}

// Nothing refers to this pointer, so gnu::used keeps it from being dropped. The section must be
// linked into the program itself, as shared objects cannot have pre-initialisers; the parameters
// are those the loader passes: argument count, arguments and environment.
[[gnu::section(".preinit_array"), gnu::used]] void (*const kEarlyUse)(int, char**, char**) =
    useSemaphoreBeforeStatics;

using Clock = std::chrono::steady_clock;

// Uses the steady clock, which clock adjustments do not move, and cuts the result down to whole
// milliseconds.
long long millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Closes the handle at the end of the test.
struct Owned {
    HANDLE handle;
    ~Owned()
    {
        if (handle)
            CloseHandle(handle);
    }
    // Lets the object stand where a HANDLE is expected without giving up ownership. The handle
    // must not be closed by hand as well, nor the object copied, or it would be closed twice.
    operator HANDLE() const { return handle; }
};

} // namespace

TEST(Semaphore, WorksBeforeAnyStaticInitialiser)
{
    EXPECT_TRUE(gEarly.made);
    EXPECT_EQ(gEarly.firstWait, WAIT_OBJECT_0);
    EXPECT_EQ(gEarly.secondWait, WAIT_TIMEOUT) << "a binary semaphore lets one wait through";
    EXPECT_TRUE(gEarly.released);
    EXPECT_TRUE(gEarly.closed);
}

TEST(CriticalSection, HolderReentersWhileOtherThreadsWait)
{
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    int inside = 0;
    int most = 0;
    long long total = 0;
    // The counters are plain integers that the section alone protects. If two threads were inside
    // together, inside could reach 2 and most would keep it.
    auto work = [&] {
        for (int i = 0; i < 2000; ++i) {
            EnterCriticalSection(&section);
            EnterCriticalSection(&section); // again, as a nested call does
            most = std::max(most, ++inside);
            ++total;
            --inside;
            LeaveCriticalSection(&section);
            // Each enter needs its own leave; after the first one the section is still held.
            LeaveCriticalSection(&section);
        }
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back(work);
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(most, 1);
    // Four threads with 2000 rounds each give 8000; lost updates would leave less.
    EXPECT_EQ(total, 8000);

    // Held twice, left once: still held, so another thread cannot enter.
    EnterCriticalSection(&section);
    EnterCriticalSection(&section);
    LeaveCriticalSection(&section);
    BOOL otherEntered = TRUE;
    // The attempt has to come from another thread, since the holder would simply enter again.
    std::thread([&] { otherEntered = TryEnterCriticalSection(&section); }).join();
    EXPECT_FALSE(otherEntered);
    LeaveCriticalSection(&section);
    std::thread([&] {
        otherEntered = TryEnterCriticalSection(&section);
        // A thread that got in must leave before it ends, or the section would still be held when
        // it is deleted.
        if (otherEntered)
            LeaveCriticalSection(&section);
    }).join();
    EXPECT_TRUE(otherEntered);
    DeleteCriticalSection(&section);
}

// A waiter sleeps while the word holds the value compared, and wakes for a
// wake or when its time is up.
TEST(WaitOnAddress, SleepsUntilWokenOrTimedOut)
{
    std::atomic<int> word { 1 };
    int other = 2;
    int same = 1;
    // The word is 1 and the compared value 2, so even an endless wait returns.
    EXPECT_TRUE(WaitOnAddress(&word, &other, 4, INFINITE)) << "a word that differs returns at once";
    EXPECT_FALSE(WaitOnAddress(&word, &same, 4, 20));
    EXPECT_EQ(GetLastError(), ERROR_TIMEOUT);
    // The size is checked before any sleep: 2 bytes are refused at once although the values match
    // and the wait is endless.
    EXPECT_FALSE(WaitOnAddress(&word, &same, 2, INFINITE));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

    std::atomic<bool> woke { false };
    std::thread waiter([&] {
        // A wait may return without the word having changed, so the loop reads the word again
        // before it believes the wake.
        while (word.load() == 1)
            WaitOnAddress(&word, &same, 4, INFINITE);
        woke = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(woke);
    // The word changes before the wake. The other way round, the waiter could wake, still read 1,
    // go back to sleep and miss the only wake.
    word = 0;
    WakeByAddressSingle(&word);
    waiter.join();
    EXPECT_TRUE(woke);
}

TEST(Semaphore, CountsAndTimesOut)
{
    Owned semaphore { CreateSemaphore(nullptr, 0, 2, nullptr) };
    ASSERT_NE(semaphore.handle, nullptr);

    Clock::time_point start = Clock::now();
    EXPECT_EQ(WaitForSingleObject(semaphore, 60), WAIT_TIMEOUT);
    // Five milliseconds less than the wait, to allow for rounding between clocks.
    EXPECT_GE(millisecondsSince(start), 55);

    LONG previous = -1;
    // Adds 2 to a count of 0, which reaches the maximum; previous receives the count before the
    // release.
    EXPECT_TRUE(ReleaseSemaphore(semaphore, 2, &previous));
    EXPECT_EQ(previous, 0);
    SetLastError(0);
    // A third unit would pass the maximum of 2, so the release is refused whole. The two waits
    // that succeed and the one that times out show the count stayed 2.
    EXPECT_FALSE(ReleaseSemaphore(semaphore, 1, &previous));
    EXPECT_EQ(GetLastError(), ERROR_TOO_MANY_POSTS);
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_TIMEOUT);
}

TEST(Semaphore, ReleaseFromAnotherThreadEndsAWait)
{
    Owned semaphore { CreateSemaphore(nullptr, 0, 1, nullptr) };
    std::thread releaser([&] {
        Sleep(30);
        ReleaseSemaphore(semaphore, 1, nullptr);
    });
    Clock::time_point start = Clock::now();
    EXPECT_EQ(WaitForSingleObject(semaphore, 5000), WAIT_OBJECT_0);
    // Tells a wait ended by the release, after about 30 ms, from one that used up its 5000 ms.
    EXPECT_LT(millisecondsSince(start), 4000);
    releaser.join();
}

TEST(Semaphore, BadCountsAndNamesAreRefused)
{
    struct Case {
        LONG initial;
        LONG maximum;
        const char* name;
        DWORD error;
    };
    // In turn: a maximum below 1, a negative start, a start above the maximum, and good counts
    // with a name, which has an error of its own.
    const Case cases[] = {
        { 0, 0, nullptr, ERROR_INVALID_PARAMETER },
        { -1, 1, nullptr, ERROR_INVALID_PARAMETER },
        { 2, 1, nullptr, ERROR_INVALID_PARAMETER },
        { 1, 1, "shared", ERROR_NOT_SUPPORTED },
    };
    for (const Case& c : cases) {
        SetLastError(0);
        EXPECT_EQ(CreateSemaphore(nullptr, c.initial, c.maximum, c.name), nullptr) << c.initial;
        EXPECT_EQ(GetLastError(), c.error) << c.initial << "/" << c.maximum;
    }
}

TEST(Event, ManualStaysSetAutoLetsOneThrough)
{
    Owned manual { CreateEvent(nullptr, TRUE, FALSE, nullptr) };
    Owned automatic { CreateEvent(nullptr, FALSE, FALSE, nullptr) };

    Clock::time_point start = Clock::now();
    EXPECT_EQ(WaitForSingleObject(manual, 40), WAIT_TIMEOUT);
    EXPECT_GE(millisecondsSince(start), 35);

    EXPECT_TRUE(SetEvent(manual));
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
    // The second wait succeeds because waiting does not reset a manual event; only ResetEvent
    // does.
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(ResetEvent(manual));
    EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);

    // Two threads wait for the auto-reset event; one SetEvent frees one.
    std::atomic<int> through { 0 };
    auto waiter = [&] {
        // The limit of 300 ms lets the thread that is not freed end by itself, so that both joins
        // return.
        if (WaitForSingleObject(automatic, 300) == WAIT_OBJECT_0)
            ++through;
    };
    std::thread first(waiter);
    std::thread second(waiter);
    // Gives both threads time to start waiting. If one is late the result is the same, since the
    // event stays set until one wait takes it.
    Sleep(30);
    SetEvent(automatic);
    first.join();
    second.join();
    EXPECT_EQ(through.load(), 1);
    EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_TIMEOUT) << "the event reset itself";
}

TEST(Mutex, OwnerReentersAndOnlyOwnerReleases)
{
    // Created owned, so the wait below makes two holds and two releases are needed.
    Owned mutex { CreateMutex(nullptr, TRUE, nullptr) };
    EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0) << "the owner takes it again";

    DWORD otherWait = 0;
    BOOL otherRelease = TRUE;
    DWORD otherError = 0;
    std::thread([&] {
        otherWait = WaitForSingleObject(mutex, 20);
        otherRelease = ReleaseMutex(mutex);
        // Read in the same thread, because the last error is kept per thread.
        otherError = GetLastError();
    }).join();
    EXPECT_EQ(otherWait, WAIT_TIMEOUT);
    EXPECT_FALSE(otherRelease);
    EXPECT_EQ(otherError, ERROR_NOT_OWNER);

    EXPECT_TRUE(ReleaseMutex(mutex));
    std::thread([&] { otherWait = WaitForSingleObject(mutex, 0); }).join();
    EXPECT_EQ(otherWait, WAIT_TIMEOUT) << "taken twice, released once";
    EXPECT_TRUE(ReleaseMutex(mutex));
    std::thread([&] {
        otherWait = WaitForSingleObject(mutex, 0);
        ReleaseMutex(mutex);
    }).join();
    EXPECT_EQ(otherWait, WAIT_OBJECT_0);
    // Nobody owns the mutex now, so its former owner cannot release it either.
    EXPECT_FALSE(ReleaseMutex(mutex));
}

TEST(WaitForMultipleObjects, AnyAnswersLowestSignalledAllTakesAllAtOnce)
{
    Owned events[3] = { { CreateEvent(nullptr, TRUE, FALSE, nullptr) },
                        { CreateEvent(nullptr, TRUE, FALSE, nullptr) },
                        { CreateEvent(nullptr, TRUE, FALSE, nullptr) } };
    Owned semaphore { CreateSemaphore(nullptr, 1, 1, nullptr) };
    // Plain copies of the handles; the Owned objects still close them.
    HANDLE handles[3] = { events[0], events[1], events[2] };

    EXPECT_EQ(WaitForMultipleObjects(3, handles, FALSE, 10), WAIT_TIMEOUT);
    SetEvent(events[2]);
    SetEvent(events[1]);
    // Events 1 and 2 are both set, 2 first. The answer is the lowest index, 1, and not the one set
    // earliest.
    EXPECT_EQ(WaitForMultipleObjects(3, handles, FALSE, 0), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(WaitForMultipleObjects(3, handles, TRUE, 10), WAIT_TIMEOUT);

    // Waiting for all must not take the semaphore while the event is unset.
    HANDLE pair[2] = { semaphore, events[0] };
    EXPECT_EQ(WaitForMultipleObjects(2, pair, TRUE, 10), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_OBJECT_0) << "the semaphore was left alone";
    // Puts back the unit the probe took, or the wait for both below could never be met.
    ReleaseSemaphore(semaphore, 1, nullptr);

    std::thread setter([&] {
        Sleep(20);
        SetEvent(events[0]);
    });
    EXPECT_EQ(WaitForMultipleObjects(2, pair, TRUE, 5000), WAIT_OBJECT_0);
    setter.join();
    EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_TIMEOUT) << "the wait took the semaphore";
}

TEST(Handles, ClosedOrWrongKindFailsAsInvalid)
{
    // The closed handle's value is kept on purpose, to be used again below; the semaphore stays
    // open to serve as the wrong kind.
    HANDLE event = CreateEvent(nullptr, TRUE, TRUE, nullptr);
    HANDLE semaphore = CreateSemaphore(nullptr, 1, 1, nullptr);
    ASSERT_TRUE(CloseHandle(event));

    SetLastError(0);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    SetLastError(0);
    EXPECT_FALSE(CloseHandle(event));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    SetLastError(0);
    EXPECT_FALSE(SetEvent(semaphore)) << "a semaphore is not an event";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    SetLastError(0);
    EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);

    // A new object does not come back under the closed handle's number.
    HANDLE later = CreateEvent(nullptr, TRUE, TRUE, nullptr);
    EXPECT_NE(later, event);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_FAILED);
    CloseHandle(later);
    CloseHandle(semaphore);
}
