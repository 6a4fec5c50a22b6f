// The window manager's test fixture, test class and golden logs.
#include "wintest.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace {

// Steers the windows of the test class and turns their message traffic into comparable text. The
// handler and name tables sit in one process-wide object behind a mutex; testProc looks its window
// up there on each message, and log() finds the names there. A handler given to makeWith waits in
// a thread-local until the create hook files it under the new handle, ahead of the window's first
// message. SetUp installs that hook, and TearDown removes it and empties both tables.
struct Steering {
    std::mutex mutex;
    std::map<HWND, TwTestHandler> handlers;
    std::map<HWND, std::string> names;
};

Steering& steering()
{
    // Allocated once and not deleted, so the tables still exist for a window procedure that runs
    // while static objects are destroyed at exit.
    static Steering* theSteering = new Steering;
    return *theSteering;
}

thread_local TwTestHandler tPending;

// CreateWindowEx calls this once the handle exists and before it sends anything, so even
// WM_NCCREATE reaches the handler. The first window takes the handler; windows which that handler
// creates in turn find nothing pending.
void adoptPending(HWND window, CREATESTRUCT*, void*)
{
    if (!tPending)
        return;
    Steering& s = steering();
    std::lock_guard lock(s.mutex);
    s.handlers[window] = std::move(tPending);
    // A moved-from std::function has an unspecified state, and the check at the top needs an empty
    // one.
    tPending = nullptr;
}

LRESULT CALLBACK testProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Copied under the lock and called after its release: a handler may create windows or call
    // handle(), which lock the same non-recursive mutex, and it may replace itself while it runs.
    TwTestHandler handler;
    {
        Steering& s = steering();
        std::lock_guard lock(s.mutex);
        auto it = s.handlers.find(window);
        if (it != s.handlers.end())
            handler = it->second;
    }
    if (handler) {
        // An answer of 0 still counts as an answer; an empty optional alone falls through to
        // DefWindowProc.
        if (std::optional<LRESULT> answer = handler(window, message, wParam, lParam))
            return *answer;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

} // namespace

void WindowTest::SetUp()
{
    char pattern[] = "/tmp/tw-window-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    fDirectory = pattern;
    setenv("TW_RUNTIME_DIR", fDirectory.c_str(), 1);
    // Headless whatever $DISPLAY says; a test that wants a display opens one.
    twUseDisplay(nullptr);
    twResetWindows();
    WNDCLASS windowClass {};
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = testProc;
    windowClass.cbWndExtra = 8;
    windowClass.hInstance = GetModuleHandle(nullptr);
    windowClass.lpszClassName = kTestClass;
    ASSERT_NE(RegisterClass(&windowClass), 0);
    twSetCreateHook(TwCreateHookSlot { adoptPending, nullptr });
}

void WindowTest::TearDown()
{
    twSetCreateHook(TwCreateHookSlot { nullptr, nullptr });
    twResetWindows();
    if (twTestClockIsOn())
        twUseTestClock(false, 0);
    {
        Steering& s = steering();
        std::lock_guard lock(s.mutex);
        // The tables outlive the fixture, so a later window with an equal handle value would
        // otherwise inherit this test's handler or name.
        s.handlers.clear();
        s.names.clear();
    }
    unsetenv("TW_RUNTIME_DIR");
    std::filesystem::remove_all(fDirectory);
}

HWND WindowTest::make(const std::string& title, DWORD style, int x, int y, int width, int height, HWND parent,
                      DWORD exStyle, HMENU menu)
{
    // The hook slot is per thread and SetUp filled it for its own thread only; setting it again
    // lets other threads of a test use make().
    twSetCreateHook(TwCreateHookSlot { adoptPending, nullptr });
    HWND window = CreateWindowEx(exStyle, kTestClass, title.c_str(), style, x, y, width, height, parent, menu,
                                 GetModuleHandle(nullptr), nullptr);
    if (window)
        name(window, title);
    return window;
}

HWND WindowTest::makeOf(const char* className, const std::string& title, DWORD style, int x, int y, int width,
                        int height, HWND parent, DWORD exStyle)
{
    HWND window = CreateWindowEx(exStyle, className, title.c_str(), style, x, y, width, height, parent, nullptr,
                                 GetModuleHandle(nullptr), nullptr);
    if (window)
        name(window, title);
    return window;
}

HWND WindowTest::makeWith(const TwTestHandler& handler, const std::string& title, DWORD style, int x, int y,
                          int width, int height, HWND parent, DWORD exStyle)
{
    tPending = handler;
    HWND window = make(title, style, x, y, width, height, parent, exStyle);
    // CreateWindowEx can fail before it reaches the hook, for instance on a bad parent. The
    // handler left over would then go to the next window.
    tPending = nullptr;
    return window;
}

void WindowTest::handle(HWND window, const TwTestHandler& handler)
{
    Steering& s = steering();
    std::lock_guard lock(s.mutex);
    s.handlers[window] = handler;
}

void WindowTest::name(HWND window, const std::string& title)
{
    Steering& s = steering();
    std::lock_guard lock(s.mutex);
    s.names[window] = title;
}

void WindowTest::pump()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
}

void WindowTest::startLog()
{
    // Throws away what was recorded before, so the next log() starts from here.
    twTakeRecordedMessages();
    twRecordMessages(true);
}

std::string WindowTest::log()
{
    std::string text;
    auto nameOf = [](HWND window) {
        Steering& s = steering();
        std::lock_guard lock(s.mutex);
        auto it = s.names.find(window);
        // Names are looked up when the log is written, so messages sent during creation carry the
        // name too, though make() stores it afterwards.
        return it == s.names.end() ? std::string() : it->second;
    };
    for (const TwRecordedMessage& message : twTakeRecordedMessages())
        text += twDescribeMessage(message, nameOf) + "\n";
    return text;
}

ATOM registerTestClass(const char* name, UINT style, HBRUSH background)
{
    WNDCLASS windowClass {};
    windowClass.style = style;
    windowClass.lpfnWndProc = testProc;
    windowClass.hInstance = GetModuleHandle(nullptr);
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    return RegisterClass(&windowClass);
}

void expectGolden(const std::string& file, const std::string& text)
{
    expectGoldenIn(TW_USER_TEST_DATA, file, text);
}

void expectGoldenIn(const std::string& directory, const std::string& file, const std::string& text)
{
    std::string path = directory + "/" + file;
    // The temporary stream closes at the end of the statement, so the read below already sees the
    // new contents.
    if (std::getenv("TW_REGENERATE_GOLDEN"))
        std::ofstream(path, std::ios::binary) << text;
    std::ostringstream stored;
    // A file that cannot be opened leaves the stored text empty, so a missing golden file fails
    // the comparison unless the log is empty too.
    stored << std::ifstream(path, std::ios::binary).rdbuf();
    EXPECT_EQ(text, stored.str()) << "the log differs from " << path
                                  << "; rewrite it with TW_REGENERATE_GOLDEN=1 and review the diff";
}

RECT rectOf(HWND window)
{
    RECT rect {};
    GetWindowRect(window, &rect);
    return rect;
}

std::string text(const RECT& rect)
{
    // Prints corners, not a size: a rect at 10,20 that is 100 wide and 50 high gives
    // "10,20-110,70".
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%ld,%ld-%ld,%ld", long(rect.left), long(rect.top), long(rect.right),
                  long(rect.bottom));
    return buffer;
}
