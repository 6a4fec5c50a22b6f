// The application timer on the platform's test clock: entries of several
// periods fire in order from one 10 ms system timer driven by message
// dispatch; the system timer lives only while an entry does; identifiers are
// reused; removing one that is not live changes nothing; and a timer that
// cannot be had is asked for again or given up as the user answers.
#include "tests/hookslots.hpp"

#include <kelapp.hpp>
#include <message.hpp>
#include <timer.hpp>

#include <platform/kernel.hpp>
#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<std::string> gFired;

bool record(void* data)
{
    gFired.push_back(static_cast<const char*>(data));
    return true;
}

class Timers : public ::testing::Test {
protected:
    void SetUp() override
    {
        gFired.clear();
        twUseTestClock(true, 0xFFFFFF00);  // across the wrap of the tick count
        fSaved = KEL::timer();
        KEL::timer() = &fTimer;
    }
    void TearDown() override
    {
        KEL::timer() = fSaved;
        twSetTimerQuota(10000);
        twUseTestClock(false, 0);
    }

    // Moves the clock on in steps of the system period and dispatches what
    // the thread's queue holds after each step.
    static void run(DWORD milliseconds)
    {
        for (DWORD passed = 0; passed < milliseconds; passed += 10) {
            twAdvanceTestClock(10);
            MSG msg;
            while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessage(&msg);
        }
    }
    // Whether the thread's one timer is taken: a limit of one refuses a new
    // timer only while the system timer runs.
    static bool systemTimerRuns()
    {
        twSetTimerQuota(1);
        UINT_PTR probe = SetTimer(nullptr, 0, 1000, nullptr);
        twSetTimerQuota(10000);
        if (probe == 0)
            return true;
        KillTimer(nullptr, probe);
        return false;
    }

    KelTimer fTimer;
    KelTimer* fSaved { nullptr };
};

char kFast[] = "100";
char kSlow[] = "250";

} // namespace

TEST_F(Timers, EntriesFireInOrderFromOneSystemTimer)
{
    long fast = fTimer.get(&record, kFast, 100);
    long slow = fTimer.get(&record, kSlow, 250);
    ASSERT_EQ(fast, 0);
    ASSERT_EQ(slow, 1);
    run(1000);
    EXPECT_EQ(std::count(gFired.begin(), gFired.end(), "100"), 10);
    EXPECT_EQ(std::count(gFired.begin(), gFired.end(), "250"), 4);
    std::vector<std::string> firstHalf(gFired.begin(), gFired.begin() + 7);
    EXPECT_EQ(firstHalf, (std::vector<std::string> { "100", "100", "250", "100", "100", "100", "250" }))
        << "in time order, and at 500 ms the lower identifier first";

    // A second late: the platform gives one WM_TIMER for it.
    gFired.clear();
    twAdvanceTestClock(1000);
    run(10);
    EXPECT_EQ(gFired, (std::vector<std::string> { "100", "250" })) << "late by many periods: once each a firing";
    gFired.clear();
    run(20);
    EXPECT_EQ(gFired, (std::vector<std::string> { "100", "250", "100", "250" })) << "and then catching up";
}

TEST_F(Timers, TheSystemTimerLivesWhileAnEntryDoes)
{
    EXPECT_FALSE(systemTimerRuns());
    long first = fTimer.get(&record, kFast, 100);
    long second = fTimer.get(&record, kSlow, 250);
    EXPECT_TRUE(systemTimerRuns());
    fTimer.remove(first);
    EXPECT_TRUE(systemTimerRuns());
    fTimer.remove(second);
    EXPECT_FALSE(systemTimerRuns()) << "the last entry stops it";
    run(500);
    EXPECT_TRUE(gFired.empty());

    EXPECT_EQ(fTimer.get(&record, kSlow, 20), second) << "the freed slot comes back first";
    EXPECT_TRUE(systemTimerRuns()) << "the next entry starts a new one";
    run(20);
    EXPECT_EQ(gFired, (std::vector<std::string> { "250" }));
}

TEST_F(Timers, RemovingAnIdentifierThatIsNotLiveChangesNothing)
{
    long keep = fTimer.get(&record, kFast, 100);
    long gone = fTimer.get(&record, kSlow, 100);
    fTimer.remove(gone);
    for (long stale : { gone, -1L, 2L, 1000L })
        fTimer.remove(stale);
    EXPECT_TRUE(systemTimerRuns()) << "the live entry keeps its system timer";
    long a = fTimer.get(&record, kSlow, 100);
    long b = fTimer.get(&record, kSlow, 100);
    EXPECT_NE(a, b) << "a slot freed twice would be handed out twice";
    EXPECT_NE(a, keep);
    EXPECT_NE(b, keep);
    run(100);
    EXPECT_EQ(gFired, (std::vector<std::string> { "100", "250", "250" }));
}

TEST_F(Timers, ACallbackMayRemoveItsOwnEntry)
{
    static KelTimer* timer;
    static long self;
    timer = &fTimer;
    auto once = [](void*) {
        gFired.push_back("once");
        timer->remove(self);
        return true;
    };
    self = fTimer.get(once, nullptr, 10);
    fTimer.get(&record, kFast, 10);
    run(30);
    EXPECT_EQ(gFired, (std::vector<std::string> { "once", "100", "100", "100" }));
}

TEST_F(Timers, AskingTheUserWhileNoSystemTimerCanBeHad)
{
    static std::vector<std::string> shown;
    static std::vector<int> answers;
    shown.clear();
    auto box = [](KelObject* object, KelDialogArg&) -> KelDialog* {
        auto* message = static_cast<KelMessage*>(object);
        shown.push_back(std::string(message->message) + " / " + std::string(message->titleName));
        EXPECT_EQ(int(message->buttons), kelOkCancelButtons);
        int answer = answers.front();
        answers.erase(answers.begin());
        if (answer == kelResponseOk && answers.empty())
            twSetTimerQuota(10000);
        message->response = answer;
        return nullptr;
    };
    objecttesting::SlotScope slot(KelMessage::fNativeEditFunc, box);
    twSetTimerQuota(0);
    EXPECT_EQ(fTimer.get(&record, kFast, 100), -1);

    answers = { kelResponseOk, kelResponseCancel };
    EXPECT_EQ(fTimer.getWithMessage(&record, kFast, 100, nullptr, nullptr), -1);
    EXPECT_EQ(shown, (std::vector<std::string> { "Too many clocks or timers! / Timer",
                                                 "Too many clocks or timers! / Timer" }))
        << "OK tries again, Cancel gives up";

    shown.clear();
    answers = { kelResponseOk };
    char title[] = "Clock";
    char text[] = "No timer";
    EXPECT_EQ(fTimer.getWithMessage(&record, kFast, 100, title, text), 0) << "the try after OK succeeds";
    EXPECT_EQ(shown, (std::vector<std::string> { "No timer / Clock" }));
}
