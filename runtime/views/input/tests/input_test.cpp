// What views are told, in order, when the platform's injected input reaches
// the board's window: the mouse moving between windowless views, a click,
// the focus moving, F1, Enter and the default button, keys in rearrange
// mode; and the mouse capture, the focus rules and the tool-tip control's
// traffic.
#include "input/tests/inputboard.hpp"

#include <cursor.hpp>
#include <kelconst.hpp>

#include <platform/afx_module.hpp>
#include <platform/afx_cmn.hpp>
#include <platform/commctrl.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// A's corner lies at 10,10 and B's at 100,10, so the window point 110,20 is told to B as 10,10.
// The move that enters a view brings no handleEvent line; the next move to another point of the
// same view does.
TEST_F(InputBoard, MovingFromOneWindowlessViewToAnotherLeavesTheFirstAndEntersTheSecond)
{
    moveTo(20, 20);
    EXPECT_EQ(fLog.take(), (Lines { "A entered", "A mouse move 10,10" }));
    moveTo(30, 25);
    EXPECT_EQ(fLog.take(), (Lines { "A mouse move 20,15", "A handleEvent WM_MOUSEMOVE" }));
    moveTo(110, 20);
    EXPECT_EQ(fLog.take(), (Lines { "A left", "B entered", "B mouse move 10,10" }));
    EXPECT_EQ(KelView::currentView(), fB);
    // Off every child the board itself is under the mouse.
    moveTo(180, 90);
    EXPECT_EQ(fLog.take(), (Lines { "B left", "board entered", "board mouse move 180,90" }));
}

TEST_F(InputBoard, EnteringAnEnabledViewThatIsNotRearrangingShowsItsStylesCursor)
{
    // A style of A's own; the board keeps the shared one.
    auto* style = new KelStyleInstance(nullptr);
    fA->setStyle(style);
    style->setViewCursor(KelRef<KelCursor>(new KelCursor(KEL_WAIT)));
    style->updateStyle();
    struct Case {
        const char* what;
        bool enabled;
        bool rearranging;
        bool expected;
    };
    const Case cases[] = {
        { "enabled", true, false, true },
        { "disabled", false, false, false },
        { "rearranging", true, true, false },
    };
    const HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
    for (const Case& c : cases) {
        fA->state(kelEnableState, c.enabled);
        fA->state(kelRearrangeState, c.rearranging);
        KelView::setCursor(KelRef<KelCursor>(new KelCursor(KelAtom("Arrow"))));
        moveTo(20, 20);
        EXPECT_EQ(KelView::getCurrentCursorHandle() == wait, c.expected) << c.what;
        // The cursor is set on entering, so the mouse has to leave A before the next case can
        // enter it again.
        moveTo(190, 90);
    }
    KelView::setCursor(KelRef<KelCursor>());
}

TEST_F(InputBoard, AClickSelectsAnUnselectedViewAndGoesOnToDefaultHandling)
{
    ASSERT_FALSE(fA->viewIsSelected());
    // Moving there enters A. The press and the release are then each preceded by a move at the
    // same point, which has no handleEvent line of its own.
    click(20, 20);
    EXPECT_EQ(fLog.take(), (Lines {
                                               "A entered",
                                               "A mouse move 10,10",
                                               "A mouse move 10,10",
                                               "A mouse down 10,10",
                                               "A handleEvent WM_LBUTTONDOWN",
                                               "A mouse move 10,10",
                                               "A mouse up 10,10",
                                               "A handleEvent WM_LBUTTONUP",
                                           }));
    EXPECT_TRUE(fA->viewIsSelected());
    // A view that takes the press itself keeps it from the default handling.
    fB->fTakesMouse = true;
    click(110, 20);
    Lines lines = fLog.take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "B mouse down 10,10"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "B handleEvent WM_LBUTTONDOWN"), 0);
}

TEST_F(InputBoard, ADisabledViewSwallowsThePress)
{
    fA->disableView();
    moveTo(20, 20);
    fLog.take();
    twInjectMouseButton(VK_LBUTTON, TRUE);
    pump();
    // The base notices and moves only; neither the view's own mouse nor
    // the default handling hears the press.
    EXPECT_EQ(fLog.take(), (Lines { "A mouse move 10,10" }));
    EXPECT_FALSE(fA->viewIsSelected());
    twInjectMouseButton(VK_LBUTTON, FALSE);
    pump();
}

TEST_F(InputBoard, FocusMovedBetweenTwoWindowlessViewsIsLostThenGainedAndTheCommandStackTold)
{
    // The board holds the focus when the test starts, which is why it is the first to lose it. The
    // loss is told before the gain, and the command stack hears last.
    fA->setFocus();
    EXPECT_EQ(fLog.take(), (Lines { "board lost focus", "A gained focus", "stack told A" }));
    fB->setFocus();
    EXPECT_EQ(fLog.take(), (Lines { "A lost focus", "B gained focus", "stack told B" }));
    EXPECT_EQ(KelView::getCurrentFocusView(), fB);
    EXPECT_TRUE(fB->viewIsSelected());
    // Asked again, the focus view is told again and nobody loses it.
    fB->setFocus();
    EXPECT_EQ(fLog.take(), (Lines { "B gained focus", "stack told B" }));
}

TEST_F(InputBoard, F1ShowsHelpWithoutACaptureAndGoesUpTheParentsWithOne)
{
    fA->setFocus();
    fLog.take();
    // 112 is VK_F1. The key is offered to the focus view before its help is shown, and the board
    // is not asked at all.
    twInjectKey(VK_F1, TRUE);
    pump();
    EXPECT_EQ(fLog.take(), (Lines { "A key WM_KEYDOWN 112", "help for A" }));
    twInjectKey(VK_F1, FALSE);
    pump();
    fLog.take();

    HWND other = CreateWindowEx(0, AfxRegisterWndClass(0), "other", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr,
                                nullptr, nullptr);
    // The window is never shown, but a hidden window can hold the capture. That is enough to send
    // F1 the ordinary way: up to the parent and on to default handling, with no help.
    SetCapture(other);
    twInjectKey(VK_F1, TRUE);
    pump();
    EXPECT_EQ(fLog.take(), (Lines { "A key WM_KEYDOWN 112", "board key WM_KEYDOWN 112", "board handleEvent WM_KEYDOWN" }));
    ReleaseCapture();
    twInjectKey(VK_F1, FALSE);
    pump();
    DestroyWindow(other);
}

TEST_F(InputBoard, EnterGoesToAnEnabledShownDefaultButtonOnlyAndOtherwiseUpTheChain)
{
    LogView* button = addChild("OK", KelRect(160, 10, 190, 30));
    fDefaultButton = button;
    struct Case {
        const char* what;
        bool enabled;
        bool shown;
        Lines expected;
    };
    // A gets Enter first in each case and passes it on. A button that is both enabled and shown
    // comes next, ahead of the board. If it fails either condition it is passed over, and the
    // board's default handling hears the character as well.
    const Case cases[] = {
        { "enabled and shown", true, true, { "A key WM_CHAR 13", "OK key WM_CHAR 13", "board key WM_CHAR 13" } },
        { "disabled", false, true, { "A key WM_CHAR 13", "board key WM_CHAR 13", "board handleEvent WM_CHAR" } },
        { "hidden", true, false, { "A key WM_CHAR 13", "board key WM_CHAR 13", "board handleEvent WM_CHAR" } },
    };
    fA->setFocus();
    for (const Case& c : cases) {
        button->state(kelEnableState, c.enabled);
        button->state(kelShowState, c.shown);
        fLog.take();
        twInjectKey(VK_RETURN, TRUE);
        pump();
        Lines chars;
        for (const std::string& line : fLog.take()) {
            if (line.find("WM_CHAR") != std::string::npos)
                chars.push_back(line);
        }
        EXPECT_EQ(chars, c.expected) << c.what;
        twInjectKey(VK_RETURN, FALSE);
        pump();
    }
}

TEST_F(InputBoard, EscapeCancelsTheShellOnlyWhenItsCancelKeyCancels)
{
    fA->setFocus();
    fLog.take();
    twInjectKey(VK_ESCAPE, TRUE);
    pump();
    Lines lines = fLog.take();
    // The lines are counted and not compared whole, since the key-down of Escape can be logged
    // too. With the cancel key off, the character ends in default handling.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "board handleEvent WM_CHAR"), 1);
    twInjectKey(VK_ESCAPE, FALSE);
    pump();
    fCancelKeyCancels = true;
    fLog.take();
    twInjectKey(VK_ESCAPE, TRUE);
    pump();
    lines = fLog.take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "cancel board"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "board handleEvent WM_CHAR"), 0);
    twInjectKey(VK_ESCAPE, FALSE);
    pump();
}

TEST_F(InputBoard, ADoubleClickAsksTheParentToSuperSelectTheView)
{
    moveTo(20, 20);
    const DWORD now = GetTickCount();
    // The four events carry their own times, 10 ms apart, so whether they make a double click does
    // not depend on how fast the test runs.
    twInjectMouseButton(VK_LBUTTON, TRUE, now);
    twInjectMouseButton(VK_LBUTTON, FALSE, now + 10);
    twInjectMouseButton(VK_LBUTTON, TRUE, now + 20);
    twInjectMouseButton(VK_LBUTTON, FALSE, now + 30);
    // Injected input waits until pump(), so this drops the lines of moveTo and none of the clicks.
    fLog.take();
    pump();
    Lines lines = fLog.take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "A mouse double click 10,10"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "board asked to super-select A"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "A handleEvent WM_LBUTTONDBLCLK"), 1);
}

TEST_F(InputBoard, WhileAMouseCommandTracksItTakesTheMouseAndTheKeysInsteadOfTheViews)
{
    moveTo(20, 20);
    // The capture belongs to A, so releasing it later tells A of the loss. With fTracking set
    // below, the command claims the input from then on.
    fA->captureMouse();
    fTracking = true;
    fLog.take();
    moveTo(120, 30);
    twInjectMouseButton(VK_LBUTTON, TRUE);
    pump();
    twInjectKey('X', TRUE);
    pump();
    // The second move precedes the press. Although the mouse is now over B, no view is told
    // anything. 88 is the X key and 120 the letter x, small because Shift is up.
    EXPECT_EQ(fLog.take(), (Lines { "command mouse move", "command mouse move", "command mouse down",
                                    "command key WM_KEYDOWN 88", "command key WM_CHAR 120" }));
    // The release the command takes still reaches the window's default
    // handling; losing the capture ends the command.
    twInjectMouseButton(VK_LBUTTON, FALSE);
    pump();
    EXPECT_EQ(fLog.take(), (Lines { "command mouse move", "command mouse up" }));
    fA->releaseMouse();
    pump();
    EXPECT_EQ(fLog.take(), (Lines { "command ended", "A capture lost" }));
    twInjectKey('X', FALSE);
    pump();
}

TEST_F(InputBoard, EveryKeyIsSwallowedWhileTheFocusViewIsRearranging)
{
    fA->setFocus();
    fBoard->setRearrangeMode(true);
    fA->rearrangeView();
    fLog.take();
    // Typing X would otherwise bring a key-down and a character to the focus view; here the board
    // hears one key command, 88, and A hears nothing.
    type('X');
    EXPECT_EQ(fLog.take(), (Lines { "board key command 88" }));
    twInjectKey(VK_SHIFT, TRUE);
    twInjectKey(VK_SHIFT, FALSE);
    pump();
    EXPECT_EQ(fLog.take(), (Lines { "board key command 16" }));
}

TEST_F(InputBoard, LosingTheCaptureIsToldAndTheNextCaptureWorks)
{
    fA->captureMouse();
    EXPECT_EQ(GetCapture(), window());
    EXPECT_TRUE(KelView::fMouseIsCaptured);
    // Released through the platform and not through releaseMouse(), so the view code has to notice
    // the loss and clear its own flag.
    ReleaseCapture();
    pump();
    EXPECT_EQ(fLog.take(), (Lines { "A capture lost" }));
    EXPECT_FALSE(KelView::fMouseIsCaptured);
    fB->captureMouse();
    EXPECT_EQ(KelView::currentView(), fB);
    EXPECT_EQ(GetCapture(), window());
    // While held, the capture keeps the mouse with its view, wherever it is.
    moveTo(20, 20);
    // The point lies over A, yet B hears it in its own coordinates: 20 - 100 is -80. A is not
    // entered.
    EXPECT_EQ(fLog.take(), (Lines { "B mouse move -80,10", "B handleEvent WM_MOUSEMOVE" }));
    fB->releaseMouse();
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(InputBoard, AViewTakesTheFocusOnlyWhenShownEnabledAndInTheTabOrder)
{
    struct Case {
        bool shown;
        bool enabled;
        short tabOrder;
        bool expected;
    };
    // Each refused case fails one condition alone, so none of the three can cover for another. A
    // tab order of 0 counts as in the order; -1 takes the view out of it.
    const Case cases[] = {
        { true, true, 0, true },   { true, true, 7, true },    { true, true, -1, false },
        { false, true, 0, false }, { true, false, 0, false },
    };
    for (const Case& c : cases) {
        fA->state(kelShowState, c.shown);
        fA->state(kelEnableState, c.enabled);
        fA->fTabOrder = c.tabOrder;
        EXPECT_EQ(fA->canReceiveFocus(), c.expected) << c.shown << c.enabled << c.tabOrder;
    }
}

TEST_F(InputBoard, TabbingMovesTheFocusToTheViewTheTraversalFinds)
{
    fA->setFocus();
    fLog.take();
    KelView* next = nullptr;
    // The base traversal answers the view asked; from the focus view the
    // top starts again at the shell's first view.
    EXPECT_EQ(fB->tabToNextView(kelAccDown, next), fB);
    EXPECT_EQ(fLog.take(), (Lines { "A lost focus", "B gained focus", "stack told B" }));
    // The same call as before, but B holds the focus now, so the search starts again and finds A.
    EXPECT_EQ(fB->tabToNextView(kelAccDown, next), fA);
    EXPECT_EQ(KelView::getCurrentFocusView(), fA);
}

// The tool-tip control's messages, by name, with the tool they name. The
// thread's control is made here, as the filter would make it, so that its
// messages can be heard with the tool records they point to.
class ToolTips : public InputBoard {
public:
    void SetUp() override
    {
        InputBoard::SetUp();
        fBoard->enableToolTips(true);
        HWND control = CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                      nullptr, nullptr);
        ASSERT_NE(control, nullptr);
        auto* tip = new CToolTipCtrl;
        tip->Attach(control);
        // MFC keeps the thread's tool-tip control in this state. With ours already there, the
        // messages go to a control whose procedure the test can replace.
        AfxGetThreadState()->m_pToolTip = tip;
        fControlProcedure = reinterpret_cast<WNDPROC>(SetWindowLong(control, GWL_WNDPROC,
                                                                    reinterpret_cast<LONG>(&listen)));
        fHeard.clear();
    }
    // A window procedure gets no object, so this one is static and reaches the fixture through
    // fCurrent. The cast holds because only ToolTips installs this procedure.
    static LRESULT CALLBACK listen(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        static const std::pair<UINT, const char*> names[] = {
            { TTM_ACTIVATE, "TTM_ACTIVATE" },       { TTM_ADDTOOL, "TTM_ADDTOOL" },
            { TTM_DELTOOL, "TTM_DELTOOL" },         { TTM_RELAYEVENT, "TTM_RELAYEVENT" },
            { TTM_GETTOOLINFO, "TTM_GETTOOLINFO" }, { TTM_WINDOWFROMPOINT, "TTM_WINDOWFROMPOINT" },
        };
        for (const auto& [number, name] : names) {
            if (number != message)
                continue;
            std::string line = name;
            // For these two messages lParam points to a tool record. The name is taken now,
            // because the sender need not keep the record after the call returns.
            if (message == TTM_ADDTOOL || message == TTM_DELTOOL)
                line += " " + static_cast<ToolTips*>(fCurrent)->toolName(reinterpret_cast<const TOOLINFO*>(lParam));
            if (message == TTM_ACTIVATE)
                line += wParam ? " on" : " off";
            fHeard.push_back(line);
        }
        // Messages that are not in the table come here too, so the control still gets them all and
        // gives its own answers.
        return CallWindowProc(fControlProcedure, window, message, wParam, lParam);
    }
    void TearDown() override
    {
        AfxGetModuleState()->m_pfnFilterToolTipMessage = nullptr;
        AFX_THREAD_STATE* state = AfxGetThreadState();
        if (state->m_pToolTip) {
            // Destroyed while the fixture is whole, since the control's last messages still run
            // through listen.
            state->m_pToolTip->DestroyWindow();
            delete state->m_pToolTip;
            state->m_pToolTip = nullptr;
        }
        // MFC remembers the tool last hit by the mouse in this thread's state. The next test must
        // not find a view of this board there.
        state->m_pLastHit = nullptr;
        state->m_nLastHit = -1;
        state->m_lastInfo = {};
        InputBoard::TearDown();
    }
    Lines toolTipTraffic()
    {
        Lines heard;
        heard.swap(fHeard);
        return heard;
    }
    std::string toolName(const TOOLINFO* info) const
    {
        if (!info)
            return "?";
        // The tool id is the window handle for the tool of the window itself, and otherwise the
        // address of a view.
        if (info->uId == reinterpret_cast<UINT_PTR>(window()))
            return "window";
        return fLog.nameOf(reinterpret_cast<const KelView*>(info->uId));
    }

    static inline WNDPROC fControlProcedure = nullptr;
    static inline Lines fHeard;
};

TEST_F(ToolTips, MovingFromOneToolToAnotherAddsTheNewToolAndDeletesTheOld)
{
    ASSERT_EQ(AfxGetModuleState()->m_pfnFilterToolTipMessage, &KelView::_kelHandleToolTipMessage);
    moveTo(20, 20);
    // The first move registers the window as a tool before A. The move within A below adds nothing
    // and does not activate the control again.
    EXPECT_EQ(toolTipTraffic(),
              (Lines { "TTM_GETTOOLINFO", "TTM_ADDTOOL window", "TTM_ADDTOOL A", "TTM_ACTIVATE on",
                       "TTM_WINDOWFROMPOINT", "TTM_RELAYEVENT" }));
    moveTo(25, 20);
    EXPECT_EQ(toolTipTraffic(), (Lines { "TTM_GETTOOLINFO", "TTM_WINDOWFROMPOINT", "TTM_RELAYEVENT" }));
    moveTo(110, 20);
    // B is added and the control activated before A is deleted, and A goes only after the event
    // has been relayed.
    EXPECT_EQ(toolTipTraffic(), (Lines { "TTM_GETTOOLINFO", "TTM_ADDTOOL B", "TTM_ACTIVATE on",
                                         "TTM_WINDOWFROMPOINT", "TTM_RELAYEVENT", "TTM_DELTOOL A" }));
}

TEST_F(ToolTips, AWindowWhoseToolTipsAreOffHasNoToolTipTraffic)
{
    // Undoes what SetUp turned on. The control still exists and is listened to, so an empty log
    // means that none of the listed messages was sent.
    fBoard->enableToolTips(false);
    moveTo(20, 20);
    moveTo(110, 20);
    EXPECT_EQ(toolTipTraffic(), Lines {});
}

TEST_F(ToolTips, AViewWithoutBridgeKeepsNoToolTipText)
{
    KelString text("tip");
    // Without a bridge the call is accepted but keeps nothing, and both getters below agree on
    // that.
    fA->setToolTipText(text);
    EXPECT_FALSE(fA->hasToolTipText());
    EXPECT_EQ(fA->getToolTipText(), KelString());
}

} // namespace
