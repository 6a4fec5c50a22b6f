// Focus and activation per thread, the foreground moving between threads
// with WM_ACTIVATEAPP, and what hiding or destroying the active window does.
#include "wintest.hpp"

#include <atomic>
#include <future>
#include <thread>

namespace {

// A thread that keeps a window and answers what is sent to it until stopped.
class OtherThread {
public:
    // A std::thread destroyed while still joinable ends the program, so the destructor stops and
    // joins even when a test returns early.
    ~OtherThread() { stop(); }

    // Runs `make` on the new thread, because a window belongs to the thread that creates it, and
    // waits for the handle. The loop that follows also answers messages sent from other threads,
    // which PeekMessage delivers even when it finds nothing posted.
    template <typename Make>
    HWND start(Make make)
    {
        std::promise<HWND> made;
        fThread = std::thread([this, make, &made] {
            made.set_value(make());
            MSG msg;
            while (!fStop) {
                if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
                    DispatchMessage(&msg);
                else
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        return made.get_future().get();
    }
    // May be called more than once: after the first join the thread is no longer joinable. The
    // flag is never cleared again, so one object serves for one thread.
    void stop()
    {
        fStop = true;
        if (fThread.joinable())
            fThread.join();
    }

private:
    // Atomic because one thread sets it while the other reads it.
    std::atomic<bool> fStop { false };
    std::thread fThread;
};

} // namespace

class Focus : public WindowTest {
protected:
    HWND makeHere(const std::string& title, DWORD style, HWND parent = nullptr)
    {
        return make(title, style, 0, 0, 100, 100, parent);
    }
};

TEST_F(Focus, TheForegroundMovesBetweenThreadsWithActivateApp)
{
    HWND mine = makeHere("mine", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    OtherThread other;
    // Made without WS_VISIBLE, so its creation does not take the foreground from `mine`.
    HWND theirs = other.start([this] { return makeHere("theirs", WS_OVERLAPPEDWINDOW); });
    SetLastError(0);
    EXPECT_EQ(SetFocus(theirs), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED) << "the focus is given on the window's own thread";
    EXPECT_EQ(SetActiveWindow(theirs), nullptr);

    startLog();
    EXPECT_TRUE(SetForegroundWindow(theirs));
    // The side that loses the foreground is finished first, down to its WM_ACTIVATEAPP, and then
    // the other side begins with its own. WM_SETFOCUS is indented because it is sent from within
    // the default answer to WM_ACTIVATE.
    EXPECT_EQ(log(),
              "mine WM_NCACTIVATE FALSE\n"
              "mine WM_ACTIVATE inactive other=theirs\n"
              "mine WM_KILLFOCUS theirs\n"
              "mine WM_ACTIVATEAPP FALSE thread\n"
              "theirs WM_ACTIVATEAPP TRUE thread\n"
              "theirs WM_NCACTIVATE TRUE\n"
              "theirs WM_ACTIVATE active other=none\n"
              "  theirs WM_SETFOCUS none\n");
    EXPECT_EQ(GetForegroundWindow(), theirs);
    EXPECT_EQ(GetActiveWindow(), nullptr) << "this thread has no active window any more";
    EXPECT_EQ(GetFocus(), nullptr);

    SetForegroundWindow(mine);
    EXPECT_EQ(GetForegroundWindow(), mine);
    EXPECT_EQ(GetFocus(), mine);
    // The end of a thread destroys its windows, here one in the background, so the foreground must
    // stay as it is.
    other.stop();
    EXPECT_FALSE(IsWindow(theirs));
    EXPECT_EQ(GetForegroundWindow(), mine);
}

TEST_F(Focus, HidingOrDestroyingTheActiveWindowActivatesTheNextOne)
{
    HWND owner = makeHere("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND first = makeHere("first", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND owned = make("owned", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, owner);
    EXPECT_EQ(GetActiveWindow(), owned);
    DestroyWindow(owned);
    EXPECT_EQ(GetActiveWindow(), owner) << "the owner comes first";
    SetActiveWindow(first);
    ShowWindow(first, SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), owner);
    HWND minimised = makeHere("minimised", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    makeHere("disabled", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_DISABLED);
    SetActiveWindow(minimised);
    // When `minimised` goes, `disabled` cannot be activated and `first` is still hidden, which
    // leaves `owner`. Once that is hidden too, no candidate remains, and both the active window
    // and the focus become null.
    ShowWindow(minimised, SW_MINIMIZE);
    EXPECT_EQ(GetActiveWindow(), owner) << "a disabled or minimised window is passed over";
    ShowWindow(owner, SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(Focus, TheFocusStaysWithinTheActiveWindow)
{
    HWND a = makeHere("a", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND aChild = makeHere("a.child", WS_CHILD | WS_VISIBLE, a);
    HWND b = makeHere("b", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND steering = makeWith(
        [](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            // It takes activation itself and gives the focus to nobody.
            if (message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE)
                return 0;
            return std::nullopt;
        },
        "steering", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
    // Focus on a child activates its top-level window, here `a` although `b` was made later.
    SetFocus(aChild);
    EXPECT_EQ(GetActiveWindow(), a);
    SetActiveWindow(steering);
    EXPECT_EQ(GetFocus(), nullptr) << "a focus left in a window that is no longer active goes";
    SetFocus(b);
    EXPECT_EQ(GetFocus(), b);
    // This child no longer has the focus, so destroying it must not move the focus away from `b`.
    DestroyWindow(aChild);
    EXPECT_EQ(GetFocus(), b);
    HWND bChild = makeHere("b.child", WS_CHILD | WS_VISIBLE, b);
    SetFocus(bChild);
    DestroyWindow(bChild);
    EXPECT_EQ(GetFocus(), b) << "a destroyed child's focus goes to its parent";
    // The result tells whether the window was disabled before, not whether the call succeeded,
    // hence FALSE here. Disabling the window that has the focus takes the focus away.
    EXPECT_FALSE(EnableWindow(b, FALSE));
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_TRUE(EnableWindow(b, TRUE)) << "answers that it was disabled";
    EXPECT_TRUE(IsWindowEnabled(b));
}
