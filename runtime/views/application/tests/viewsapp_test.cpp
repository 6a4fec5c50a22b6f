// The application object's keys, messages and exit: the shells'
// accelerators as a table, Tab, the popup parent's keys, the menu loop's
// handlers, the idle kick, the four messages that carry an address (only
// what this process handed over is followed) and the order and end of the
// exit's closing.
#include <viewsapp.hpp>

#include <event.hpp>
#include <shell.hpp>
#include <view.hpp>

#include "tests/fixtures/bridged.hpp"
#include "tests/fixtures/headless.hpp"
#include "tests/fixtures/viewtree.hpp"

#include <kelmessages.hpp>
#include <propobj.hpp>

#include <platform/afx_wnd.hpp>
#include <platform/input.hpp>
#include <platform/messages.hpp>
#include <platform/user.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A control with an accelerator that counts its calls.
class AccelControl : public BridgedView {
public:
    explicit AccelControl(unsigned short symbol) { setAccelerator(KelAccSymbol(symbol)); }
    // Answering true claims the key. The call count, direction and symbol are kept for the test to
    // look at afterwards.
    bool handleAccelerator(KelAccSymbol& symbol, KelAccDirection direction) override
    {
        ++fCalls;
        fDirection = static_cast<int>(direction);
        fSymbol = symbol.getValue();
        return true;
    }
    int fCalls { 0 };
    // Starts at -1, so a direction that was never passed cannot be mistaken for one that was.
    int fDirection { -1 };
    unsigned short fSymbol { 0 };
};

// Takes messages until the queue is empty and does not wait for more. The thread's key state
// follows the messages it has retrieved, so injected keys count only after this has run.
void pump()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
}

// Holds the modifiers down (as the thread's retrieved messages show them)
// for one case.
class Modifiers {
public:
    // Notes each key it presses, so that the destructor releases exactly those, and pumps once
    // after all of them are down.
    Modifiers(bool alt, bool ctrl, bool shift)
    {
        if (alt)
            fDown.push_back(VK_MENU);
        if (ctrl)
            fDown.push_back(VK_CONTROL);
        if (shift)
            fDown.push_back(VK_SHIFT);
        for (int key : fDown)
            twInjectKey(key, TRUE);
        pump();
    }
    // Releasing must be pumped as well, or the next case would still see the old modifiers held.
    ~Modifiers()
    {
        for (int key : fDown)
            twInjectKey(key, FALSE);
        pump();
    }

private:
    std::vector<int> fDown;
};

// Fills in only the message number and the key. The window handle and lParam stay zero, and the
// modifiers come from the key state and not from this message.
MSG keyMessage(UINT message, int key)
{
    MSG msg {};
    msg.message = message;
    msg.wParam = static_cast<WPARAM>(key);
    return msg;
}

class AppKeys : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        // A window of this thread takes the injected keys.
        ASSERT_TRUE(fFocus.CreateEx(0, AfxRegisterWndClass(0), "keys", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr,
                                    nullptr));
        // Keyboard input goes to the window with the focus, so this must come before any Modifiers
        // object is made.
        SetFocus(fFocus.m_hWnd);
    }
    // Each shell's tree is taken apart before its count is given back, as the decrement may free
    // the shell. The two global pointers are cleared too, because they may still name a shell or
    // view of the test.
    void TearDown() override
    {
        for (KelShell* shell : fShells) {
            dismantleViewTree(shell);
            shell->decrementRefCount();
        }
        // The function gives a reference to the stored pointer, which is why it can be assigned
        // to.
        KelShell::currentMainShellView() = nullptr;
        KelView::fCurrentFocusView = nullptr;
        fFocus.DestroyWindow();
        HeadlessTest::TearDown();
    }
    // Makes a shell that counts as shown. The count added here belongs to fShells and is given
    // back in TearDown, so callers may use the plain pointer until then.
    KelShell* makeShell(KelModality modality = kelModelessModality)
    {
        auto* shell = new KelShell;
        shell->incrementRefCount();
        shell->setModality(modality);
        // Naming KelInteractor in the call sets the state through the base class directly and
        // passes by any override in the shell.
        shell->KelInteractor::state(kelShowState, true);
        fShells.push_back(shell);
        return shell;
    }
    // Puts a control both in the shell's tree and in its accelerator table. The local reference
    // ends on return, so the pointer handed back is good only while the shell keeps the child.
    AccelControl* addControl(KelShell& shell, unsigned short symbol, bool shown, bool enabled)
    {
        KelRef<AccelControl> control(new AccelControl(symbol));
        shell.insertChild(KelRef<KelView>(static_cast<KelView*>(control)));
        control->KelInteractor::state(kelShowState, shown);
        control->KelInteractor::state(kelEnableState, enabled);
        // The table holds KelInteractor pointers and push takes the address of one, so the control
        // is first converted into a variable of that type.
        KelInteractor* entry = static_cast<KelView*>(control);
        shell.getAccTable()->push(&entry);
        return control;
    }

    CWnd fFocus;
    std::vector<KelShell*> fShells;
};

// A symbol joins the modifier bits and the key in one number, so Alt+A and plain A are different
// symbols.
constexpr unsigned short kAltA = KelAccSymbol::kAlt | 'A';

TEST_F(AppKeys, AcceleratorsOfTheShell)
{
    struct Case {
        const char* name;
        bool shown, enabled;
        bool alt, ctrl, shift;
        UINT message;
        bool consumed;
        int calls;
    };
    // Disabled and hidden differ. A disabled control still matches and uses up the key without
    // being called, while a hidden one lets the key through. The modifiers must match exactly:
    // Ctrl or Shift on top of Alt is as wrong as no Alt.
    const Case cases[] = {
        { "shown and enabled runs it upwards", true, true, true, false, false, WM_SYSKEYDOWN, true, 1 },
        { "a plain key down matches as well", true, true, true, false, false, WM_KEYDOWN, true, 1 },
        { "disabled swallows the key", true, false, true, false, false, WM_SYSKEYDOWN, true, 0 },
        { "hidden does not match", false, true, true, false, false, WM_SYSKEYDOWN, false, 0 },
        { "an extra modifier does not match", true, true, true, true, false, WM_SYSKEYDOWN, false, 0 },
        { "a missing modifier does not match", true, true, false, false, false, WM_KEYDOWN, false, 0 },
        { "Shift too does not match", true, true, true, false, true, WM_SYSKEYDOWN, false, 0 },
        { "a key up is no accelerator", true, true, true, false, false, WM_SYSKEYUP, false, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelShell* shell = makeShell();
        AccelControl* control = addControl(*shell, kAltA, c.shown, c.enabled);
        // The shells of earlier cases stay until TearDown, so each case must make its own shell
        // the current one.
        KelShell::currentMainShellView() = shell;
        Modifiers held(c.alt, c.ctrl, c.shift);
        MSG msg = keyMessage(c.message, 'A');
        KELApp app("keys");
        EXPECT_EQ(app.matchAccelerator(msg), c.consumed);
        EXPECT_EQ(control->fCalls, c.calls);
        // The direction is compared only when a call is expected, since without one it still has
        // its starting value.
        if (c.calls) {
            EXPECT_EQ(control->fDirection, 2);
        }
    }
}

TEST_F(AppKeys, TheFirstMatchInTableOrderWinsAndAKeyOutsideTheKeyMessagesIsNotLookedAt)
{
    KelShell* shell = makeShell();
    // Both controls have the same symbol and are pushed in this order, so the disabled one is met
    // first. The search must stop there and not go on to a control that could run.
    AccelControl* disabled = addControl(*shell, kAltA, true, false);
    AccelControl* second = addControl(*shell, kAltA, true, true);
    KelShell::currentMainShellView() = shell;
    Modifiers held(true, false, false);
    KELApp app("keys");
    MSG msg = keyMessage(WM_SYSKEYDOWN, 'A');
    EXPECT_TRUE(app.matchAccelerator(msg));
    EXPECT_EQ(disabled->fCalls, 0);
    EXPECT_EQ(second->fCalls, 0) << "the disabled first match swallowed the key";
    // The key and the held Alt are the same as before; only the message number differs, so that
    // alone must rule it out.
    MSG mouse = keyMessage(WM_MOUSEMOVE, 'A');
    EXPECT_FALSE(app.matchAccelerator(mouse));
    KelShell::currentMainShellView() = nullptr;
    EXPECT_FALSE(app.matchAccelerator(msg)) << "no current shell";
}

TEST_F(AppKeys, KeysAModelessShellLeavesGoToItsPopupParentAndAModalOneStops)
{
    struct Case {
        KelModality modality;
        bool consumed;
    };
    const Case cases[] = {
        { kelModelessModality, true },
        { kelTopLevelModality, true },
        { kelModalModality, false },
        { kelApplicationModality, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.modality));
        KelShell* owner = makeShell();
        AccelControl* inOwner = addControl(*owner, kAltA, true, true);
        KelShell* popup = makeShell(c.modality);
        // The popup has an accelerator of its own, but for another key. Alt+A is therefore left
        // over after its table was searched, and only then does the modality decide whether the
        // owner is asked.
        addControl(*popup, KelAccSymbol::kAlt | 'B', true, true);
        popup->setOwnerShell(owner);
        KelShell::currentMainShellView() = popup;
        Modifiers held(true, false, false);
        MSG msg = keyMessage(WM_SYSKEYDOWN, 'A');
        KELApp app("keys");
        EXPECT_EQ(app.matchAccelerator(msg), c.consumed);
        EXPECT_EQ(inOwner->fCalls, c.consumed ? 1 : 0);
        // The owner was made first and is therefore released first in TearDown. Cutting the link
        // here keeps the popup from pointing to it after that.
        popup->setOwnerShell(nullptr);
    }
}

// The focus view's traversal, as the key asks for it.
class TabbedView : public KelView {
public:
    // Notes the direction and the stop it was given and finds no next view. The key still counts
    // as taken in the Tab cases, so that must not depend on a view being found.
    KelView* tabToNextView(KelAccDirection direction, KelView*& next) override
    {
        fDirections.push_back(static_cast<int>(direction));
        fStops.push_back(next);
        return nullptr;
    }
    std::vector<int> fDirections;
    std::vector<KelView*> fStops;
};

TEST_F(AppKeys, TabMovesFromTheFocusViewAndCtrlTabOrNoFocusIsNotTaken)
{
    KelShell* shell = makeShell();
    KelRef<TabbedView> focus(new TabbedView);
    shell->insertChild(KelRef<KelView>(static_cast<KelView*>(focus)));
    KelShell::currentMainShellView() = shell;
    KELApp app("keys");
    struct Case {
        const char* name;
        bool ctrl, shift, hasFocus;
        bool consumed;
        int direction;
    };
    // The direction is 0 for forward and 1 for backward, and -1 marks the rows in which the
    // traversal must not be asked for at all.
    const Case cases[] = {
        { "Tab forward", false, false, true, true, 0 },
        { "Shift+Tab backward", false, true, true, true, 1 },
        { "Ctrl+Tab is not handled here", true, false, true, false, -1 },
        { "no focus view", false, false, false, false, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One view serves all the cases, so its notes are emptied before each.
        focus->fDirections.clear();
        focus->fStops.clear();
        KelView::fCurrentFocusView = c.hasFocus ? static_cast<KelView*>(focus) : nullptr;
        Modifiers held(false, c.ctrl, c.shift);
        MSG msg = keyMessage(WM_KEYDOWN, VK_TAB);
        EXPECT_EQ(app.matchAccelerator(msg), c.consumed);
        if (c.direction < 0) {
            EXPECT_TRUE(focus->fDirections.empty());
            continue;
        }
        // The size is asserted first because the next two lines read element 0.
        ASSERT_EQ(focus->fDirections.size(), 1u);
        EXPECT_EQ(focus->fDirections[0], c.direction);
        EXPECT_EQ(focus->fStops[0], static_cast<KelView*>(focus)) << "the focus view stops the walk";
    }
}

// ==== the application messages ==================================================================

class CountedEvent : public KelEvent {
public:
    // The counters live outside the event and are reached by pointer, so they can still be read
    // after the event has been freed.
    explicit CountedEvent(int* runs, int* freed) : KelEvent(1, 0), fRuns(runs), fFreed(freed) { }
    ~CountedEvent() override { ++*fFreed; }
    void process() override { ++*fRuns; }
    int* fRuns;
    int* fFreed;
};

// The thread's next message of that number, taken off the queue.
bool takeMessage(UINT message, MSG& msg)
{
    // The same number as lower and upper limit leaves the other messages in the queue, and an
    // empty queue gives false without waiting.
    return PeekMessage(&msg, nullptr, message, message, PM_REMOVE) != FALSE;
}

// Base for the tests that take messages off the queue and hand them to the application object by
// themselves, without a running message loop.
class AppMessages : public HeadlessTest {
protected:
    // The application object makes posts to its thread possible.
    KELApp fApp { "messages" };
};

TEST_F(AppMessages, APostedEventRunsOnceAndIsFreedAndARawAddressIsDropped)
{
    int runs = 0, freed = 0;
    // Made with new because handling the message frees it. After that the test uses the pointer
    // only as a number.
    auto* event = new CountedEvent(&runs, &freed);
    ASSERT_TRUE(kelPostEventMessage(event));
    // The first post is still waiting at this point. A second message for the same event would
    // arrive after the event was freed.
    EXPECT_FALSE(kelPostEventMessage(event)) << "posted twice";
    MSG msg;
    ASSERT_TRUE(takeMessage(KEL_EVENT_MESSAGE, msg));
    EXPECT_TRUE(fApp.PreTranslateMessage(&msg));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(freed, 1);
    EXPECT_FALSE(takeMessage(KEL_EVENT_MESSAGE, msg)) << "the second post made no message";

    // The same number with an address nobody handed over: consumed, never
    // followed.
    CountedEvent raw(&runs, &freed);
    // This event lives on the stack and goes round kelPostEventMessage. Following its address
    // would run it and delete an object that was never allocated, so the run count must stay at 1.
    PostThreadMessage(GetCurrentThreadId(), KEL_EVENT_MESSAGE, 0, reinterpret_cast<LPARAM>(&raw));
    ASSERT_TRUE(takeMessage(KEL_EVENT_MESSAGE, msg));
    EXPECT_TRUE(fApp.PreTranslateMessage(&msg));
    EXPECT_EQ(runs, 1);
    // A stale message of a handled event is dropped too.
    msg.lParam = reinterpret_cast<LPARAM>(event);
    // The address was once handed over, but handling the event used that up. It is compared as a
    // number and must not be read, since the event is gone.
    EXPECT_TRUE(fApp.PreTranslateMessage(&msg));
    EXPECT_EQ(runs, 1);
}

TEST_F(AppMessages, AnEditDoneClearsTheProbeIdentifierOfAnObjectHandedOverOnly)
{
    KelRef<KelView> handed(new KelView);
    KelRef<KelView> other(new KelView);
    handed->setProbeID(7);
    other->setProbeID(7);
    ASSERT_TRUE(kelPostEditDone(handed));
    // One count is the test's reference and the other belongs to the waiting message. Handling the
    // message gives it back, and the count is 1 again below.
    EXPECT_EQ(handed->getRefCount(), 2u) << "counted while the message waits";
    // The other view is alive and of the same type, so the only thing that sets it apart is that
    // it did not go through kelPostEditDone.
    PostThreadMessage(GetCurrentThreadId(), KEL_EDIT_DONE, 0, reinterpret_cast<LPARAM>(static_cast<KelView*>(other)));
    MSG msg;
    int taken = 0;
    // Takes whatever messages of this number are waiting, in any order. Both must be consumed,
    // although only one of them has an effect.
    while (takeMessage(KEL_EDIT_DONE, msg)) {
        EXPECT_TRUE(fApp.PreTranslateMessage(&msg));
        ++taken;
    }
    EXPECT_EQ(taken, 2);
    EXPECT_EQ(handed->getProbeID(0), 0);
    EXPECT_EQ(handed->getRefCount(), 1u);
    EXPECT_EQ(other->getProbeID(0), 7) << "a raw post is not followed";
}

TEST_F(AppMessages, LParamZeroIsLeftToTheRestAndTheIdleKickIsConsumed)
{
    // Starts at a value other than 0, so that the 0 expected in the loop shows the function has
    // set it.
    LRESULT result = 5;
    for (UINT message : { KEL_EVENT_MESSAGE, KEL_EDIT_DONE, KEL_SHELL_OK, KEL_SHELL_CANCEL }) {
        EXPECT_FALSE(kelPreTranslateAppMessage(result, message, 0, 0));
        EXPECT_EQ(result, 0);
    }
    EXPECT_TRUE(kelPreTranslateAppMessage(result, WM_KICKIDLE, 0, 0));
}

TEST_F(AppMessages, AMenuLoopTakesTheMouseHandlersOutAndPutsThemBackUnchanged)
{
    const UINT mouse[] = { WM_MOUSEMOVE,   WM_LBUTTONDOWN, WM_LBUTTONUP,     WM_LBUTTONDBLCLK, WM_RBUTTONDOWN,
                           WM_RBUTTONUP,   WM_RBUTTONDBLCLK, WM_MBUTTONDOWN, WM_MBUTTONUP,     WM_MBUTTONDBLCLK };
    // Reads a handler by exchanging it: null goes in, the old handler comes out and is put
    // straight back. The table is unchanged after each call.
    const auto current = [](UINT message) {
        KelView::MessageHandler handler = KelView::setOwnMessageHandler(nullptr, message);
        KelView::setOwnMessageHandler(handler, message);
        return handler;
    };
    // The handlers are noted before the loop is entered, whatever they are, so the test does not
    // depend on which messages have one.
    std::vector<KelView::MessageHandler> before;
    for (UINT message : mouse)
        before.push_back(current(message));
    LRESULT result = 0;
    EXPECT_FALSE(kelPreTranslateAppMessage(result, WM_ENTERMENULOOP, 0, 0));
    // At this second entry the handlers are already null. Saving them again would overwrite the
    // kept ones with null, and the exit would have nothing to put back.
    EXPECT_FALSE(kelPreTranslateAppMessage(result, WM_ENTERMENULOOP, 0, 0)) << "a nested entry";
    for (UINT message : mouse)
        EXPECT_EQ(current(message), nullptr) << message;
    // A single exit restores the handlers even after two entries.
    EXPECT_FALSE(kelPreTranslateAppMessage(result, WM_EXITMENULOOP, 0, 0));
    for (std::size_t i = 0; i < std::size(mouse); ++i)
        EXPECT_EQ(current(mouse[i]), before[i]) << mouse[i];
}

// ==== the exit =====================================================================================

// A shell that says when it is closed, and may refuse to go.
class LoggedShell : public KelShell {
public:
    LoggedShell(std::vector<std::string>& log, const char* name) : fLog(log), fName(name) { }
    // The name is logged before the refusal is looked at, so a shell that stays open still shows
    // how often it was asked to close.
    void cancel() override
    {
        fLog.push_back(fName);
        if (!fStayOpen)
            KelShell::cancel();
    }
    // The prefix tells a confirm from a cancel in the same log.
    void confirm() override
    {
        fLog.push_back(std::string("ok ") + fName);
        KelShell::confirm();
    }
    // Refers to the test's vector, which must outlive the shell; the tests declare the log before
    // their shells.
    std::vector<std::string>& fLog;
    const char* fName;
    bool fStayOpen { false };
};

TEST_F(AppMessages, AtExitTheShellsWithoutAParentCloseFirstThenTheRestEachOnce)
{
    std::vector<std::string> log;
    KelRef<LoggedShell> outer(new LoggedShell(log, "outer"));
    KelRef<LoggedShell> stubborn(new LoggedShell(log, "stubborn"));
    // A shell that refuses must be asked once and passed over. An exit that waited for it to go
    // would not end.
    stubborn->fStayOpen = true;
    KelRef<LoggedShell> inner(new LoggedShell(log, "inner"));
    // A shell placed inside a view of another tree, which stays.
    KelRef<KelContainer> host(new KelContainer);
    // Having a parent is what moves this shell to the second round, not the order in which the
    // shells were made.
    host->insertChild(KelRef<KelView>(static_cast<KelView*>(inner)));
    KelRef<LoggedShell> last(new LoggedShell(log, "last"));
    fApp.exitApp();
    // The shells were made as outer, stubborn, inner, last. The inner one moves behind the three
    // without a parent, which keep their order.
    const std::vector<std::string> expected { "outer", "stubborn", "last", "inner" };
    EXPECT_EQ(log, expected);
    // The host is no shell and the exit leaves it standing, so its tree is taken apart here.
    dismantleViewTree(host);
}

TEST_F(AppMessages, TheCloseMessagesCloseOnlyALiveMainShellOfThisProcess)
{
    std::vector<std::string> log;
    struct Case {
        UINT message;
        bool registered;
        std::vector<std::string> log;
    };
    // The third shell is alive but not registered as a main view. Its message must be consumed
    // like the others and yet close nothing, which the empty log shows.
    const Case cases[] = {
        { KEL_SHELL_CANCEL, true, { "main" } },
        { KEL_SHELL_OK, true, { "ok main" } },
        { KEL_SHELL_CANCEL, false, {} },
    };
    for (const Case& c : cases) {
        log.clear();
        KelRef<LoggedShell> shell(new LoggedShell(log, "main"));
        if (c.registered)
            KelShell::addMainView(shell);
        LRESULT result = 0;
        // The address is made from a KelShell pointer, the type the shell is registered under, so
        // that the two can be compared as plain numbers.
        EXPECT_TRUE(kelPreTranslateAppMessage(result, c.message, 0, reinterpret_cast<LPARAM>(static_cast<KelShell*>(shell))));
        EXPECT_EQ(log, c.log);
        // Runs in each case, registered or not, so no main view is left behind when the shell's
        // reference ends.
        KelShell::removeMainView(static_cast<KelShell*>(shell));
    }
    // An address that names no view at all.
    LRESULT result = 0;
    // The address belongs to an int, so it can only be compared with the known shells. Calling a
    // method through it would be undefined.
    int notAShell = 0;
    EXPECT_TRUE(kelPreTranslateAppMessage(result, KEL_SHELL_OK, 0, reinterpret_cast<LPARAM>(&notAShell)));
}

} // namespace
