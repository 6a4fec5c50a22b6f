// The application as the core sees it: the KEL part of the application
// object, quitting, waiting with the application's pump, and the web root
// with and without "KEL_WWW_ROOT".
#include "filepath.hpp"
#include "tests/hookscope.hpp"
#include "kelapp.hpp"
#include "kelcoredata.hpp"

#include <platform/afx_module.hpp>
#include <platform/kernel.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

// Only its address matters: the tests check that the module state comes from the application
// object.
AFX_MODULE_STATE gAppState;

// Joins both bases in one object, as KEL::KELp() finds the KEL part through the current
// application; a plain CWinApp has none.
class FrameworkApp : public KEL, public CWinApp {
public:
    AFX_MODULE_STATE* getModuleState() override { return &gAppState; }
};

bool simulating() { return true; }

// What the pump did, in order: "idle N" for OnIdle(N), the number of each
// message the window received (which moves the test clock on by 100 ms).
std::vector<std::string> gLog;
HANDLE gIdleDone = nullptr;  // set when idle processing ends

class PumpingApp : public KEL, public CWinApp {
public:
    AFX_MODULE_STATE* getModuleState() override { return &gAppState; }
    // Asks for more idle time at counts 0 and 1 and ends at 2, so one full idle run logs "idle 0",
    // "idle 1", "idle 2".
    BOOL OnIdle(LONG count) override
    {
        gLog.push_back("idle " + std::to_string(count));
        if (count < 2)
            return TRUE;
        // Null except in the test that has a second thread waiting for the end of idle processing.
        if (gIdleDone)
            SetEvent(gIdleDone);
        return FALSE;
    }
};

// Logs a posted message as "number wParam lParam", so post(2, 1, 3) becomes "2 1 3". The clock
// moves only when a message is dispatched, which lets a test count elapsed time in messages.
LRESULT CALLBACK logging(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message >= WM_USER) {
        gLog.push_back(std::to_string(message - WM_USER) + " " + std::to_string(wParam) + " " +
                       std::to_string(lParam));
        if (twTestClockIsOn())
            twAdvanceTestClock(100);
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

// A window of the thread under an application object, the test clock on.
class Pumping : public ::testing::Test {
protected:
    void SetUp() override
    {
        gLog.clear();
        twUseTestClock(true, 1000);
        WNDCLASS windowClass {};
        windowClass.lpfnWndProc = logging;
        windowClass.lpszClassName = "KelWaitLog";
        // The result is not checked: when an earlier test in the same process has registered the
        // class, this call fails and the existing class serves.
        RegisterClass(&windowClass);
        fWindow = CreateWindowEx(0, "KelWaitLog", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(fWindow, nullptr);
    }
    void TearDown() override
    {
        DestroyWindow(fWindow);
        MSG left;
        // Empties the thread's queue, a quit message included, so that nothing left over reaches
        // the next test.
        while (PeekMessage(&left, nullptr, 0, 0, PM_REMOVE)) { }
        twUseTestClock(false, 0);
    }

    void post(UINT number, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        PostMessage(fWindow, WM_USER + number, wParam, lParam);
    }
    // Removes what is still queued without dispatching it, so gLog stays as the wait left it. A
    // second call finds the queue empty.
    std::vector<std::string> queued()
    {
        std::vector<std::string> numbers;
        MSG left;
        while (PeekMessage(&left, nullptr, 0, 0, PM_REMOVE))
            numbers.push_back(left.message == WM_QUIT ? "quit " + std::to_string(left.wParam)
                                                      : std::to_string(left.message - WM_USER));
        return numbers;
    }

    // Constructed before SetUp and alive for the whole test, so the waits find an application
    // object whose pump and OnIdle they can run.
    PumpingApp fApp;
    HWND fWindow { nullptr };
};

using Log = std::vector<std::string>;

// The parameter carries the id of the receiving thread, not a pointer. The message is posted to
// the thread and therefore has no window, like the one awaitedMessage builds.
DWORD postAndEnd(LPVOID target)
{
    PostThreadMessage(static_cast<DWORD>(reinterpret_cast<UINT_PTR>(target)), WM_USER + 9, 0, 0);
    return 0;
}

DWORD endAfterAWhile(LPVOID)
{
    Sleep(20);
    return 0;
}

// The web root is read once per process: each case runs in a new one.
void expectWebRoot(const char* variable, const char* launchPath, const std::string& expected)
{
    ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
    // The child exits with 0 only if both reads give the expected root. The second read follows a
    // change of the variable, so it fails if the root is not kept from the first. Launch path and
    // environment change in the child alone.
    EXPECT_EXIT(
        {
            if (variable)
                setenv("KEL_WWW_ROOT", variable, 1);
            else
                unsetenv("KEL_WWW_ROOT");
            KEL::setLaunchPath(KelFilePath(launchPath));
            std::string first(static_cast<const char*>(kelWWWRootDir()));
            setenv("KEL_WWW_ROOT", "changed later", 1);
            std::string second(static_cast<const char*>(kelWWWRootDir()));
            std::exit(first == expected && second == expected ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "")
        << (variable ? std::string(variable).substr(0, 40) : "(unset)");
}

// The message a wait looks for: only its window, number and parameters count.
MSG awaitedMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    MSG awaited {};
    awaited.message = message;
    awaited.wParam = wParam;
    awaited.lParam = lParam;
    return awaited;
}

} // namespace

TEST(Application, TheKELPartOfTheApplicationObject)
{
    EXPECT_EQ(KEL::KELp(), nullptr);
    EXPECT_EQ(KEL_GET_MODULE_STATE(), AfxGetAppModuleState());
    EXPECT_EQ(KEL::getHInstance(), AfxGetAppModuleState()->m_hCurrentInstanceHandle);
    {
        CWinApp plain;
        // An application object without a KEL part is treated like no application at all.
        EXPECT_EQ(KEL::KELp(), nullptr);
    }
    FrameworkApp app;
    EXPECT_EQ(KEL::KELp(), static_cast<KEL*>(&app));
    EXPECT_EQ(KEL_GET_MODULE_STATE(), &gAppState);
    app.m_hInstance = reinterpret_cast<HINSTANCE>(0x7000);
    // With an application present, the instance handle is the application's own, no longer the one
    // in the module state.
    EXPECT_EQ(KEL::getHInstance(), app.m_hInstance);
    KEL::setCmdShow(3);
    EXPECT_EQ(app.m_nCmdShow, 3);
    EXPECT_EQ(KEL::getCmdShow(), 3);
}

TEST(Application, QuitIsIgnoredWhileSimulatingAndPostsOnce)
{
    MSG message {};
    {
        SetHookScope builder(&KelCoreData::getisSimulating, &KelCoreData::setisSimulating, simulating);
        KEL::quit(3);
        EXPECT_FALSE(KEL::isQuitting());
        EXPECT_FALSE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE));
    }

    // The simulating hook's scope has ended, so this call counts. The later quit(5) changes
    // nothing: the one queued message carries code 4.
    KEL::quit(4);
    EXPECT_TRUE(KEL::isQuitting());
    KEL::quit(5);
    ASSERT_TRUE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 4u);
    EXPECT_FALSE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE));
}

TEST(Application, TheWebRootEndsInABackslash)
{
    expectWebRoot("C:\\web", "", "C:\\web\\");
    // A root that already ends in a backslash does not get a second one.
    expectWebRoot("C:\\web\\", "", "C:\\web\\");
    // Far beyond a path buffer of the platform: kept whole.
    std::string longRoot(1000, 'w');
    expectWebRoot(longRoot.c_str(), "", longRoot + "\\");
}

TEST(Application, WithoutTheVariableTheWebRootIsBesideTheLaunchDirectory)
{
    // With the launch path given as a directory or as the program's full path, "www" takes the
    // place of "bin".
    expectWebRoot(nullptr, "C:\\Apps\\Demo\\bin\\", "C:\\Apps\\Demo\\www\\");
    expectWebRoot(nullptr, "C:\\Apps\\Demo\\bin\\demo.exe", "C:\\Apps\\Demo\\www\\");
}

TEST_F(Pumping, WaitDispatchesPostedMessagesUntilItsTimeHasPassed)
{
    // The start lies 128 ticks before the wrap. After two messages 200 of the 250 ms have passed,
    // so a third is dispatched; the count then stands at 172, which is 300 ticks after the start.
    twUseTestClock(true, 0xFFFFFF80);  // the tick count wraps during the wait
    for (UINT number = 1; number <= 5; ++number)
        post(number);
    DWORD start = GetTickCount();
    KEL::wait(250, true);
    EXPECT_EQ(gLog, (Log { "1 0 0", "2 0 0", "3 0 0" })) << "each message takes 100 ms";
    EXPECT_EQ(twTicksSince(start, GetTickCount()), 300u);
    EXPECT_EQ(queued(), (Log { "4", "5" }));
}

TEST_F(Pumping, WaitRunsIdleProcessingOnAnEmptyQueueThenSleepsToItsEnd)
{
    // Manual reset, so the signal stays set even if idle processing ends before the helper thread
    // begins to wait.
    gIdleDone = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    std::thread clock([] {
        // Bounded, so that a wait without idle processing fails instead of
        // hanging.
        WaitForSingleObject(gIdleDone, 5000);
        // 400 ms is past the end of the 300 ms wait, so this single step must wake and finish it.
        twAdvanceTestClock(400);
    });
    KEL::wait(300, true);
    clock.join();
    CloseHandle(gIdleDone);
    // Cleared so that OnIdle in a later test does not signal a closed handle.
    gIdleDone = nullptr;
    EXPECT_EQ(gLog, (Log { "idle 0", "idle 1", "idle 2" }));
    // A timer that outlived the wait would come due in this second and show up in queued().
    twAdvanceTestClock(1000);
    EXPECT_EQ(queued(), Log {}) << "the wait's own timer is gone";
}

TEST_F(Pumping, TheQuitMessageEndsAWaitAndIsPostedAgain)
{
    post(1);
    PostQuitMessage(7);
    // The time is far longer than one message can use up, so only the quit message can end this
    // wait.
    KEL::wait(100000, true);
    EXPECT_EQ(gLog, (Log { "1 0 0" }));
    EXPECT_EQ(queued(), (Log { "quit 7" }));

    MSG awaited = awaitedMessage(WM_USER + 2);
    PostQuitMessage(8);
    // The result 0 means that the awaited message did not come; the quit message goes back with
    // its code here too.
    EXPECT_EQ(KEL::waitForMessage(awaited, INVALID_HANDLE_VALUE), 0);
    EXPECT_EQ(queued(), (Log { "quit 8" }));
}

TEST_F(Pumping, WithoutPumpingAWaitLeavesTheQueueAlone)
{
    // Nothing is dispatched in this test, so nothing would move the test clock; the real one has
    // to run.
    twUseTestClock(false, 0);
    post(1);
    DWORD start = GetTickCount();
    KEL::wait(30, false);
    EXPECT_GE(twTicksSince(start, GetTickCount()), 30u);
    EXPECT_EQ(gLog, Log {});
    EXPECT_EQ(queued(), (Log { "1" }));
}

TEST_F(Pumping, WaitForMessageStopsAtTheAwaitedMessageAndLeavesItQueued)
{
    // A zero parameter in the awaited message matches anything: { 1, 0 } stops at the first
    // message 2, whose lParam is 2. With { 0, 3 } that one is dispatched and the wait stops at the
    // second.
    struct Case {
        WPARAM wParam;
        LPARAM lParam;
        Log dispatched;
        Log left;
    } cases[] = {
        { 0, 0, { "1 0 0" }, { "2", "2", "3", "2" } },           // any parameters
        { 1, 0, { "1 0 0" }, { "2", "2", "3", "2" } },           // wParam only
        { 0, 3, { "1 0 0", "2 1 2" }, { "2", "3", "2" } },       // lParam only
        { 1, 3, { "1 0 0", "2 1 2" }, { "2", "3", "2" } },       // both
        { 1, 4, { "1 0 0", "2 1 2", "2 1 3", "3 0 0" }, { "2" } }, // after all of them
    };
    for (const Case& c : cases) {
        gLog.clear();
        post(1);
        post(2, 1, 2);
        post(2, 1, 3);
        post(3);
        post(2, 1, 4);
        MSG awaited = awaitedMessage(WM_USER + 2, c.wParam, c.lParam);
        EXPECT_EQ(KEL::waitForMessage(awaited, INVALID_HANDLE_VALUE), 1);
        EXPECT_EQ(gLog, c.dispatched) << c.wParam << " " << c.lParam;
        // Reading the rest also empties the queue for the next case.
        EXPECT_EQ(queued(), c.left) << c.wParam << " " << c.lParam;
    }
}

TEST_F(Pumping, WaitForMessageStartsASuspendedThreadAndStopsWhenTheThreadHasEnded)
{
    // The thread posts the awaited message once it runs.
    DWORD id = 0;
    HANDLE poster = CreateThread(nullptr, 0, postAndEnd, reinterpret_cast<LPVOID>(UINT_PTR(GetCurrentThreadId())),
                                 CREATE_SUSPENDED, &id);
    MSG awaited = awaitedMessage(WM_USER + 9);
    // The thread was created suspended, so its message can arrive only if the wait itself resumes
    // it.
    EXPECT_EQ(KEL::waitForMessage(awaited, poster), 1);
    EXPECT_EQ(queued(), (Log { "9" }));
    // Makes sure the thread has ended, because the loop below uses this handle as its finished
    // thread.
    EXPECT_EQ(WaitForSingleObject(poster, INFINITE), WAIT_OBJECT_0);

    // Ended already, a handle that is no thread, one that ends while the
    // pump waits with idle processing done (the real clock's poll sees it).
    HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    // endAfterAWhile sleeps in real time, so the wait has to run on the real clock.
    twUseTestClock(false, 0);
    HANDLE ending = CreateThread(nullptr, 0, endAfterAWhile, nullptr, CREATE_SUSPENDED, &id);
    for (HANDLE thread : { poster, event, ending }) {
        gLog.clear();
        EXPECT_EQ(KEL::waitForMessage(awaited, thread), 0);
        EXPECT_EQ(gLog.front(), "idle 0") << "the thread is looked at after an idle step";
    }
    CloseHandle(poster);
    CloseHandle(event);
    CloseHandle(ending);
}
