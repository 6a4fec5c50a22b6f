// The two message maps, row by row; what reaches handleEvent and with which
// reflection flag; "KEL_GET_VIEW" and the answers that are taken as views
// only when they name a live view of this process; replacing and restoring
// a handler; and the view named while its window is being made.
#include "input/tests/inputboard.hpp"

#include <shell.hpp>
#include <cursor.hpp>
#include <kelmessages.hpp>

#include <platform/controls.hpp>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using Handler = KelView::MessageHandler;

// Whether each map has a handler of its own for the message (else the
// message goes to handleEvent).
TEST(MessageMaps, EachMessageHasItsHandlerInEachMap)
{
    // The number of a registered message is known only at run time, so it is looked up here and
    // not written as a constant in the table.
    const UINT dragList = RegisterWindowMessage("commctrl_DragListMsg");
    struct Row {
        UINT message;
        bool system;
        bool own;
    };
    // Three groups: 38 messages handled in both maps, 6 only in the own-window map, and 3 in
    // neither.
    const Row rows[] = {
        { WM_CHAR, true, true },
        { WM_KEYDOWN, true, true },
        { WM_KEYUP, true, true },
        { WM_COMMAND, true, true },
        { WM_CREATE, true, true },
        { WM_ERASEBKGND, true, true },
        { WM_HSCROLL, true, true },
        { WM_VSCROLL, true, true },
        { WM_KILLFOCUS, true, true },
        { WM_SETFOCUS, true, true },
        { WM_LBUTTONDOWN, true, true },
        { WM_MBUTTONDOWN, true, true },
        { WM_RBUTTONDOWN, true, true },
        { WM_LBUTTONUP, true, true },
        { WM_MBUTTONUP, true, true },
        { WM_RBUTTONUP, true, true },
        { WM_LBUTTONDBLCLK, true, true },
        { WM_MBUTTONDBLCLK, true, true },
        { WM_RBUTTONDBLCLK, true, true },
        { WM_MOUSEMOVE, true, true },
        { WM_NCDESTROY, true, true },
        { WM_PAINT, true, true },
        { WM_SETCURSOR, true, true },
        { WM_SYSCHAR, true, true },
        { WM_SYSCOMMAND, true, true },
        { WM_CTLCOLORMSGBOX, true, true },
        { WM_CTLCOLOREDIT, true, true },
        { WM_CTLCOLORLISTBOX, true, true },
        { WM_CTLCOLORBTN, true, true },
        { WM_CTLCOLORDLG, true, true },
        { WM_CTLCOLORSCROLLBAR, true, true },
        { WM_CTLCOLORSTATIC, true, true },
        { WM_ENTERSIZEMOVE, true, true },
        { WM_EXITSIZEMOVE, true, true },
        { WM_CAPTURECHANGED, true, true },
        { WM_ENTERMENULOOP, true, true },
        { WM_EXITMENULOOP, true, true },
        { dragList, true, true },
        { WM_ACTIVATE, false, true },
        { WM_DELETEITEM, false, true },
        { WM_DRAWITEM, false, true },
        { WM_VKEYTOITEM, false, true },
        { WM_MEASUREITEM, false, true },
        { WM_CONTEXTMENU, false, true },
        { WM_TIMER, false, false },
        { WM_SIZE, false, false },
        { WM_NOTIFY, false, false },
    };
    int system = 0;
    int own = 0;
    for (const Row& row : rows) {
        // The setter returns the handler it replaces, so putting in null reads the entry. The maps
        // are shared by the whole process, so the handler goes back at once, and the check between
        // is an EXPECT, which does not leave the loop.
        Handler previous = KelView::setSystemMessageHandler(nullptr, row.message);
        EXPECT_EQ(previous != nullptr, row.system) << twMessageName(row.message);
        KelView::setSystemMessageHandler(previous, row.message);
        system += previous != nullptr;
        previous = KelView::setOwnMessageHandler(nullptr, row.message);
        EXPECT_EQ(previous != nullptr, row.own) << twMessageName(row.message);
        KelView::setOwnMessageHandler(previous, row.message);
        own += previous != nullptr;
    }
    // The totals guard the table itself: a row lost or a flag changed shows here even when each
    // remaining row agrees. 38 in both and 6 more give 44.
    EXPECT_EQ(system, 38);
    EXPECT_EQ(own, 44);
}

TEST(StretchCursors, EachHandleHasItsDoubleArrowsAndTheCentreLeavesTheCursor)
{
    // Indexed by the position, 0 to 8, with the centre at 4. Opposite handles share a cursor, so
    // the list reads the same from both ends: 0 and 8 are both IDC_SIZENWSE.
    const LPCSTR expected[] = { IDC_SIZENWSE, IDC_SIZENS, IDC_SIZENESW, IDC_SIZEWE, nullptr,
                                IDC_SIZEWE,   IDC_SIZENESW, IDC_SIZENS, IDC_SIZENWSE };
    for (int position = 0; position < 9; ++position) {
        // The arrow is set anew at each turn, so at the centre, where nothing may change, the
        // arrow is expected and not the cursor of position 3.
        KelView::setCursor(KelRef<KelCursor>(new KelCursor(KelAtom("Arrow"))));
        KelView::setStretchCursor(static_cast<KelRectPos>(position));
        const HCURSOR wanted = expected[position] ? LoadCursor(nullptr, expected[position]) : LoadCursor(nullptr, IDC_ARROW);
        // The library's record and the system's cursor are checked apart, since one could change
        // without the other.
        EXPECT_EQ(KelView::getCurrentCursorHandle(), wanted) << position;
        EXPECT_EQ(GetCursor(), wanted) << position;
    }
    // The current cursor is static; an empty reference keeps this one from staying on into later
    // tests.
    KelView::setCursor(KelRef<KelCursor>());
}

class OwnWindow : public InputBoard {
public:
    // Goes straight to the window procedure and returns its answer, so no pump is needed before
    // the log is read.
    LRESULT send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return SendMessage(window(), message, wParam, lParam);
    }
};

// The messages that reach the board's handleEvent, and with which flag.
TEST_F(OwnWindow, MessagesWithoutHandlerAndUnclaimedNoticesReachHandleEvent)
{
    struct Case {
        UINT message;
        const char* expected;
    };
    // WM_TIMER and WM_SIZE have no handler in the map. The other four have one, and it passes the
    // message on to handleEvent.
    const Case cases[] = {
        { WM_TIMER, "board handleEvent WM_TIMER" },
        { WM_SIZE, "board handleEvent WM_SIZE" },
        { WM_ACTIVATE, "board handleEvent WM_ACTIVATE" },
        { WM_CREATE, "board handleEvent WM_CREATE" },
        // No control window: the command is the window's own, reflected.
        { WM_COMMAND, "board handleEvent WM_COMMAND reflected" },
        { WM_HSCROLL, "board handleEvent WM_HSCROLL" },
    };
    for (const Case& c : cases) {
        fLog.take();
        send(c.message);
        // The whole list is compared, so a second line, from the board or from a child, fails the
        // case too.
        EXPECT_EQ(fLog.take(), Lines { c.expected }) << twMessageName(c.message);
    }
}

TEST_F(OwnWindow, ControlColoursComeFromTheViewsStyle)
{
    KelStyle* style = fBoard->getStyle();
    ASSERT_NE(style, nullptr);
    auto ref = [](const KelColor& c) { return static_cast<COLORREF>(static_cast<unsigned long>(c)); };
    struct Case {
        UINT message;
        // True where the style's control colour and brush are expected, which is for edit and list
        // boxes only; the others get the plain filled ones.
        bool control;
    };
    const Case cases[] = {
        { WM_CTLCOLORMSGBOX, false }, { WM_CTLCOLOREDIT, true },      { WM_CTLCOLORLISTBOX, true },
        { WM_CTLCOLORBTN, false },    { WM_CTLCOLORDLG, false },      { WM_CTLCOLORSCROLLBAR, false },
        { WM_CTLCOLORSTATIC, false },
    };
    HDC dc = GetDC(window());
    for (const Case& c : cases) {
        // Marker colours, set before each message, so that colours left by the case before cannot
        // pass for an answer to this one.
        SetTextColor(dc, RGB(1, 2, 3));
        SetBkColor(dc, RGB(4, 5, 6));
        // The answer to a control colour message is the brush for the background, returned as a
        // number.
        const LRESULT brush = send(c.message, reinterpret_cast<WPARAM>(dc), 0);
        const KelStyleStorage& storage = style->getStorage();
        EXPECT_EQ(brush, reinterpret_cast<LRESULT>(c.control ? storage.fCtrlFilledBrush : storage.fFilledBrush))
            << twMessageName(c.message);
        EXPECT_EQ(GetTextColor(dc), ref(style->getTextColor())) << twMessageName(c.message);
        EXPECT_EQ(GetBkColor(dc), ref(c.control ? style->getCtrlFilledColor() : style->getFilledColor()))
            << twMessageName(c.message);
    }
    ReleaseDC(window(), dc);
    // Seven messages leave seven lines: answering with a colour does not keep the message from the
    // log.
    EXPECT_EQ(fLog.take().size(), std::size(cases));
}

TEST_F(OwnWindow, ACommandOfAControlGoesToTheControlsViewReflectedUnlessItTakesNoInput)
{
    // A control window whose procedure is the views' procedure for A.
    struct ControlWindow : CWnd {
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            LRESULT result = 0;
            KelRef<KelView> view(fView);
            if (KelView::kelSystemWinProc(result, m_hWnd, message, wParam, lParam, view))
                return result;
            return CWnd::WindowProc(message, wParam, lParam);
        }
        KelView* fView { nullptr };
    } control;
    // Set before creation, so that the control's first messages already find A.
    control.fView = fA;
    ASSERT_TRUE(control.CreateEx(0, AfxRegisterWndClass(0), "control", WS_CHILD, 0, 0, 5, 5, window(), nullptr));
    fLog.take();
    // The handle in lParam is what makes this a control's command. The same message with 0 there
    // is the board's own.
    send(WM_COMMAND, 0, reinterpret_cast<LPARAM>(control.m_hWnd));
    EXPECT_EQ(fLog.take(), Lines { "A handleEvent WM_COMMAND reflected" });
    fA->disableView();
    // Taken after the disabling, so that a line caused by disableView itself does not count
    // against the empty list expected below.
    fLog.take();
    send(WM_COMMAND, 0, reinterpret_cast<LPARAM>(control.m_hWnd));
    EXPECT_EQ(fLog.take(), Lines {});
    // Cleared first, so that the messages of the control's destruction are not handed to A.
    control.fView = nullptr;
    control.DestroyWindow();
}

TEST_F(OwnWindow, TheWindowAnswersItsViewAndOnlyLiveViewsOfThisProcessAreTakenAsViews)
{
    // The cast to KelView comes before the one to a number: the answer must be the address of the
    // KelView part, which in a derived class need not be that of the whole object.
    EXPECT_EQ(send(KEL_GET_VIEW), reinterpret_cast<LRESULT>(static_cast<KelView*>(fBoard)));
    EXPECT_EQ(KelView::getViewFromWindow(window()), fBoard);

    // A window of no view; one that answers an address that is no view; one
    // that answers a view that has gone.
    static LRESULT answer = 0;
    WNDCLASS wc {};
    wc.lpfnWndProc = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        return m == KEL_GET_VIEW ? answer : DefWindowProc(w, m, wp, lp);
    };
    wc.lpszClassName = "AnswersAnything";
    RegisterClass(&wc);
    HWND plain = CreateWindowEx(0, "AnswersAnything", "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
    int notAView = 0;
    auto* gone = new KelView;
    // The address is noted while the view lives; afterwards it is only a number to compare and
    // must not be read through.
    const LRESULT goneAddress = reinterpret_cast<LRESULT>(gone);
    delete gone;
    const LRESULT answers[] = { 0, reinterpret_cast<LRESULT>(&notAView), goneAddress, 0x7FFFFFF0 };
    // The address of an int can be read but is no view, and the deleted view's address was one
    // once. So the lookup has to know the live views and cannot judge by what lies in memory.
    for (LRESULT a : answers) {
        answer = a;
        EXPECT_EQ(KelView::getViewFromWindow(plain), nullptr) << a;
    }
    // The same window now names a live view and is believed, which shows that the nulls above came
    // from the answers and not from the kind of window.
    answer = reinterpret_cast<LRESULT>(static_cast<KelView*>(fA));
    EXPECT_EQ(KelView::getViewFromWindow(plain), fA);
    DestroyWindow(plain);
    EXPECT_EQ(KelView::getViewFromWindow(plain), nullptr);
    EXPECT_EQ(KelView::getViewFromWindow(nullptr), nullptr);
}

// Another process's window is not asked: its answer would be an address in
// that process.
TEST_F(OwnWindow, AnotherProcesssWindowHasNoView)
{
    // Two pipes: handles carries the window's handle from child to parent, and release keeps the
    // child, and with it the window, alive until the parent has finished.
    int handles[2];
    int release[2];
    ASSERT_EQ(pipe(handles), 0);
    ASSERT_EQ(pipe(release), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(handles[0]);
        // The child must close its own copy of the writing end, or its read below would never see
        // the end of the pipe.
        close(release[1]);
        WNDCLASS wc {};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "ForeignView";
        RegisterClass(&wc);
        // Made after the fork, so the window belongs to the child process.
        HWND foreign = CreateWindowEx(0, "ForeignView", "foreign", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr,
                                      nullptr, nullptr);
        const bool sent = write(handles[1], &foreign, sizeof foreign) == sizeof foreign;
        char done;
        // Nothing is ever written to this pipe: the read returns when the parent closes its end.
        [[maybe_unused]] ssize_t r = read(release[0], &done, 1);
        // _exit and not exit or return: the child is a copy of the test program and must not run
        // its exit handlers or go on with the tests.
        _exit(sent ? 0 : 1);
    }
    // With this end closed here, a child that dies before writing makes the read below return
    // short instead of waiting for ever.
    close(handles[1]);
    close(release[0]);
    HWND foreign = nullptr;
    ASSERT_EQ(read(handles[0], &foreign, sizeof foreign), static_cast<ssize_t>(sizeof foreign));
    DWORD process = 0;
    GetWindowThreadProcessId(foreign, &process);
    // Makes sure the window really is the child's; otherwise the null below would prove nothing.
    EXPECT_EQ(process, static_cast<DWORD>(child));
    // The child sits in its read and handles no messages, so a lookup that sent the window a
    // message would wait for an answer that does not come.
    EXPECT_EQ(KelView::getViewFromWindow(foreign), nullptr);
    close(release[1]);
    close(handles[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(OwnWindow, AMeasureItemIdentifierIsTakenAsAViewOnlyWhenItNamesALiveOne)
{
    // Sends one WM_MEASUREITEM with the identifier in both wParam and the structure, and returns
    // the answer with the lines that this message alone caused.
    auto measure = [&](UINT identifier) {
        MEASUREITEMSTRUCT item {};
        item.CtlType = ODT_LISTBOX;
        item.CtlID = identifier;
        fLog.take();
        const LRESULT result = send(WM_MEASUREITEM, identifier, reinterpret_cast<LPARAM>(&item));
        return std::make_pair(result, fLog.take());
    };
    EXPECT_EQ(measure(static_cast<UINT>(reinterpret_cast<UINT_PTR>(static_cast<KelView*>(fB)))).second,
              Lines { "B handleEvent WM_MEASUREITEM reflected" });
    auto* gone = new KelView;
    const auto goneId = static_cast<UINT>(reinterpret_cast<UINT_PTR>(gone));
    delete gone;
    int notAView = 0;
    // Small numbers as ordinary controls use them, the address of a deleted view and the address
    // of an int. None may be read through, and the board does not hear of the message either.
    const UINT identifiers[] = { 0, 1, 1001, goneId, static_cast<UINT>(reinterpret_cast<UINT_PTR>(&notAView)),
                                 0xFFFFFFF0u };
    for (UINT identifier : identifiers) {
        auto [result, lines] = measure(identifier);
        EXPECT_EQ(result, 0) << identifier;
        EXPECT_EQ(lines, Lines {}) << identifier;
    }
    // No structure at all.
    EXPECT_EQ(send(WM_MEASUREITEM, 0, 0), 0);
}

TEST_F(OwnWindow, AHandlerTakenOutSendsItsMessageToHandleEventUntilItIsPutBack)
{
    Handler previous = KelView::setOwnMessageHandler(nullptr, WM_LBUTTONDOWN);
    ASSERT_NE(previous, nullptr);
    // The pointer is put over A first, and the lines of the move are dropped, so that only the
    // press is left to read.
    moveTo(20, 20);
    fLog.take();
    // Presses far apart in time, so that the second is no double click.
    const DWORD now = GetTickCount();
    twInjectMouseButton(VK_LBUTTON, TRUE, now);
    pump();
    // The pointer is over A, yet the board gets the line: without the handler nobody looks for the
    // view under the point.
    EXPECT_EQ(fLog.take(), Lines { "board handleEvent WM_LBUTTONDOWN" });
    EXPECT_FALSE(fA->viewIsSelected());
    twInjectMouseButton(VK_LBUTTON, FALSE, now + 10);
    pump();

    // Returns null because the entry was still empty, which shows that the press did not put a
    // handler back.
    EXPECT_EQ(KelView::setOwnMessageHandler(previous, WM_LBUTTONDOWN), nullptr);
    fLog.take();
    // Two seconds after the first press, well beyond the usual double-click time of half a second.
    // A double click would arrive as another message, with another handler.
    twInjectMouseButton(VK_LBUTTON, TRUE, now + 2000);
    pump();
    EXPECT_TRUE(fA->viewIsSelected());
    twInjectMouseButton(VK_LBUTTON, FALSE, now + 2010);
    pump();
}

TEST_F(OwnWindow, ALeftPressOnARearrangingViewGoesToTheInitiatorNotToTheView)
{
    fBoard->setRearrangeMode(true);
    fA->rearrangeView();
    moveTo(20, 30);
    fLog.take();
    twInjectMouseButton(VK_LBUTTON, TRUE);
    pump();
    Lines lines = fLog.take();
    // The initiator gets the point in the board's coordinates, 20,30. As a mouse event A would
    // have had it less its own corner at 10,10, which is the 10,20 looked for next.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "board rearranges A from 20,30"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "A mouse down 10,20"), 0);
    twInjectMouseButton(VK_LBUTTON, FALSE);
    pump();
}

TEST_F(OwnWindow, PaintingDrawsTheViewAndIsTakenAsDoneAlsoWithRedrawingOff)
{
    InvalidateRect(window(), nullptr, TRUE);
    // UpdateWindow sends WM_PAINT straight to the procedure, past the queue and so past the pump,
    // which would only validate it.
    UpdateWindow(window());
    Lines lines = fLog.take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "board draw"), 1);
    RECT waiting {};
    EXPECT_FALSE(GetUpdateRect(window(), &waiting, FALSE));

    // The switch is static and affects every view, so it is turned back before anything is
    // checked.
    KelView::fNoRedraw = true;
    InvalidateRect(window(), nullptr, TRUE);
    UpdateWindow(window());
    KelView::fNoRedraw = false;
    lines = fLog.take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "board draw"), 0);
    // Though nothing was drawn the region must be empty, or the system would go on asking for the
    // same paint.
    EXPECT_FALSE(GetUpdateRect(window(), &waiting, FALSE));
}

TEST_F(OwnWindow, ClosingTheShellByHandConfirmsOrCancelsByItsCloseType)
{
    struct Case {
        long closeType;
        const char* answer;
    };
    // Only 1 confirms; 2 stands for the remaining values and cancels just as 0 does.
    const Case cases[] = { { 1, "ok board" }, { 0, "cancel board" }, { 2, "cancel board" } };
    for (const Case& c : cases) {
        fCloseType = c.closeType;
        fLog.take();
        EXPECT_EQ(send(WM_SYSCOMMAND, SC_CLOSE, 0), 0);
        // The order counts: the shell is marked as closed by hand before it is confirmed or
        // cancelled. The extra parentheses keep the macro from splitting the list at its comma.
        EXPECT_EQ(fLog.take(), (Lines { "board closed by hand", c.answer })) << c.closeType;
        // The window stays, because the links here only log, and the command did not go on to the
        // default procedure, whose answer to SC_CLOSE would lead to closing it.
        EXPECT_TRUE(IsWindow(window()));
    }
}

TEST_F(OwnWindow, TheEndOfItsWindowLeavesTheViewWithoutOne)
{
    ASSERT_EQ(fBoard->getCWnd(), &fWindow);
    fWindow.DestroyWindow();
    EXPECT_EQ(fBoard->getCWnd(), nullptr);
    // A has no window of its own and reaches one only through the board, so it loses its handle
    // along with it.
    EXPECT_EQ(fA->getHWND(), nullptr);
}

TEST_F(OwnWindow, AShellClosedByHandLeavesItsParentWhenItsWindowEnds)
{
    // Replaced for this test alone; TearDown puts the whole set of links back.
    kelInputLinks().getShellIsManuallyClosed = [](KelShell*) { return true; };
    auto* inner = new Board("inner", fLog);
    inner->isOwnWindow(true);
    // The test takes no reference of its own, so the board's is the only one and leaving the board
    // ends the view.
    fBoard->insertChild(inner);
    ViewWindow innerWindow;
    innerWindow.fView = inner;
    ASSERT_TRUE(innerWindow.CreateEx(0, AfxRegisterWndClass(0), "inner", WS_CHILD, 0, 0, 20, 20, window(), nullptr));
    inner->setCWnd(&innerWindow);
    // A, B and the inner shell.
    ASSERT_EQ(fBoard->numChildren(), 3);
    innerWindow.DestroyWindow();
    // The view is gone by now; the pointer is cleared so that the window object does not keep a
    // dead address.
    innerWindow.fView = nullptr;
    EXPECT_EQ(fBoard->numChildren(), 2);
    for (long i = 0; i < fBoard->numChildren(); ++i)
        EXPECT_NE(fBoard->childView(i), inner);
    // Nobody holds it any more: it went.
    EXPECT_FALSE(KelView::isLiveView(inner));
}

// A window class that finds its view while the window is made.
LRESULT CALLBACK creatingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Whether WM_CREATE is to be refused. It must outlast the call, so it is static, and the test
    // switches it by calling the procedure directly with WM_USER + 1.
    static bool refuse = false;
    if (message == WM_USER + 1) {
        refuse = wParam != 0;
        return 0;
    }
    LRESULT result = 0;
    // The view comes from the creation scope alone and is not stored, so once the scope ends this
    // window has no view.
    KelRef<KelView> view(KelView::getCreateView());
    // -1 in answer to WM_CREATE makes the system destroy the window, and CreateWindowEx returns
    // null.
    if (message == WM_CREATE && refuse)
        return -1;
    if (KelView::kelWinProc(result, window, message, wParam, lParam, view))
        return result;
    return DefWindowProc(window, message, wParam, lParam);
}

TEST_F(OwnWindow, TheViewBeingMadeIsNamedOnlyWhileItsWindowIsMade)
{
    WNDCLASS wc {};
    wc.lpfnWndProc = creatingProcedure;
    wc.lpszClassName = "CreatingView";
    RegisterClass(&wc);
    static KelView* seen = nullptr;
    static KelView* expected = nullptr;
    expected = fA;
    // The log view hears WM_CREATE through handleEvent; asking its window
    // then answers the view.
    struct Asker : LogView {
        using LogView::LogView;
        bool handleEvent(LRESULT& r, HWND w, UINT m, WPARAM wp, LPARAM lp, bool f) override
        {
            // The lookup enters creatingProcedure a second time, from within WM_CREATE, and there
            // the creation scope still names the asker.
            if (m == WM_CREATE)
                seen = KelView::getViewFromWindow(w);
            return LogView::handleEvent(r, w, m, wp, lp, f);
        }
    };
    auto* asker = new Asker("asker", fLog);
    // The asker is not put into the board's tree, so the test holds it with a reference of its own
    // and drops that at the end.
    asker->incrementRefCount();
    expected = asker;
    HWND made = nullptr;
    {
        // The name lasts as long as this object, so the braces end it before the checks below.
        KelView::CreateScope scope(asker);
        made = CreateWindowEx(0, "CreatingView", "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
    }
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(KelView::getCreateView(), nullptr);
    // Made, the window no longer names the view: its class never kept it.
    EXPECT_EQ(KelView::getViewFromWindow(made), nullptr);
    DestroyWindow(made);

    SendMessage(fWindow.m_hWnd, WM_NULL, 0, 0);
    // The second round refuses the creation: the name must go after a failure just as after a
    // success.
    creatingProcedure(nullptr, WM_USER + 1, 1, 0);
    {
        KelView::CreateScope scope(asker);
        made = CreateWindowEx(0, "CreatingView", "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
    }
    // Turned off again, since the static would refuse later windows of this class too.
    creatingProcedure(nullptr, WM_USER + 1, 0, 0);
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(KelView::getCreateView(), nullptr);

    // A view that goes while it is being made leaves no name behind.
    {
        // Scopes nest. While the inner one lasts, deleting its view gives null and not the outer
        // view; when it ends, the outer name, B, is back.
        KelView::CreateScope outer(fB);
        auto* brief = new KelView;
        {
            KelView::CreateScope inner(brief);
            delete brief;
            EXPECT_EQ(KelView::getCreateView(), nullptr);
        }
        EXPECT_EQ(KelView::getCreateView(), fB);
    }
    EXPECT_EQ(KelView::getCreateView(), nullptr);
    asker->decrementRefCount();
}

} // namespace
