// The input tests' fixture: a shell with a window of its own whose
// procedure is the views' own-window procedure, and two windowless views in
// it ("A" and "B"), found by the shell's getViewFromPoint. Every view
// writes what it is told into one log, and the links to the command stack,
// the help viewer and the default button write there too, so a test reads
// the order of calls that the platform's injected input caused.
#pragma once

#include <shell.hpp>
#include <view.hpp>

#include "input/inputlinks.hpp"
#include "tests/fixtures/viewtree.hpp"

#include <style.hpp>

#include <platform/afx_wnd.hpp>
#include <platform/input.hpp>
#include <platform/messages.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// One log is shared by the board and its children, so lines from different views keep the order of
// the calls. Views are known by address only: nameOf compares the pointer and never reads through
// it, and null or an unregistered view gives "none".
struct InputLog {
    std::vector<std::string> lines;
    std::map<const KelView*, std::string> names;

    void add(const std::string& line) { lines.push_back(line); }
    std::string nameOf(const KelView* view) const
    {
        // find and not the index operator: a question about an unknown view must not add it to the
        // map.
        auto found = names.find(view);
        return found == names.end() ? "none" : found->second;
    }
    std::vector<std::string> take()
    {
        std::vector<std::string> taken;
        // The swap leaves the log empty, so each take returns only what was written since the one
        // before. Tests take once to discard the set-up's lines and again to read the result.
        taken.swap(lines);
        return taken;
    }
};

inline std::string messageText(UINT message)
{
    return twMessageName(message);
}

// A view of the fixture: logs, then does what the base view does.
template <class Base>
class Logging : public Base {
public:
    // The view enters itself in the log under its name and keeps a reference to the log, which
    // must therefore outlive it.
    Logging(const char* name, InputLog& log) : fName(name), fLog(log) { log.names[this] = name; }
    // Without this a later view made at the same address could be logged under the old name.
    ~Logging() override { fLog.names.erase(this); }

    bool notify(KelNotifyInfo& info) override
    {
        // Indexed straight by fKind, so the order of the words must follow the values of the
        // notify kinds, 0 to 2.
        static const char* const kinds[] = { "entered", "left", "capture lost" };
        fLog.add(fName + " " + kinds[info.fKind]);
        return Base::notify(info);
    }
    bool mouse(KelMouseInfo& info) override
    {
        static const char* const kinds[] = { "move", "down", "up", "double click" };
        fLog.add(fName + " mouse " + kinds[info.fKind] + " " + std::to_string(info.fPoint.x) + "," +
                 std::to_string(info.fPoint.y));
        // With fTakesMouse set the view answers true and the base view does not see the event; the
        // log line is written either way.
        return fTakesMouse || Base::mouse(info);
    }
    bool key(KelKeyInfo& info) override
    {
        fLog.add(fName + " key " + messageText(info.fMessage) + " " + std::to_string(info.fKey));
        return Base::key(info);
    }
    void focus(KelFocusType type) override
    {
        // Whatever is not kelFocusGained is logged as a loss.
        fLog.add(fName + (type == kelFocusGained ? " gained focus" : " lost focus"));
        Base::focus(type);
    }
    // The flag shows in the line as a suffix, as in "A handleEvent WM_COMMAND reflected". The two
    // messages kept out of the log still go on to the base view.
    bool handleEvent(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool reflect) override
    {
        // The window system asks these at every move; the log leaves them out.
        if (message != WM_NCHITTEST && message != WM_SETCURSOR)
            fLog.add(fName + " handleEvent " + messageText(message) + (reflect ? " reflected" : ""));
        return Base::handleEvent(result, window, message, wParam, lParam, reflect);
    }
    // Unlike the other overrides this one does not call the base: it logs the key and claims the
    // command as started.
    bool initiateKeyCommand(KelKeyInfo& info) override
    {
        fLog.add(fName + " key command " + std::to_string(info.fKey));
        return true;
    }
    short getTabbingOrder() override { return fTabOrder; }
    void draw(KelRect area) override
    {
        fLog.add(fName + " draw");
        Base::draw(area);
    }

    std::string fName;
    InputLog& fLog;
    short fTabOrder { 0 };
    bool fTakesMouse { false };
};

using LogView = Logging<KelView>;

// The fixture's shell: the windowless child under a point, else itself.
class Board : public Logging<KelShell> {
public:
    using Logging<KelShell>::Logging;
    // Children are asked from the highest index down, so where two overlap the later one wins. A
    // child may rewrite the point it is given; each gets a fresh copy, and only the copy of the
    // child that was hit goes back to the caller.
    KelView* getViewFromPoint(KelPoint& point, bool deep) override
    {
        for (long i = numChildren() - 1; i >= 0; --i) {
            KelPoint inChild = point;
            if (KelView* found = childView(i)->getViewFromPoint(inChild, deep)) {
                point = inChild;
                return found;
            }
        }
        return KelShell::getViewFromPoint(point, deep);
    }
    // Only a request to super-select is logged. The answer is the shell's own for every state.
    bool childStateChanged(KelInteractorState which, bool value, KelRef<KelView> child, KelRef<KelView> reporter) override
    {
        if (which == kelSuperSelectState)
            fLog.add("board asked to super-select " + fLog.nameOf(child));
        return KelShell::childStateChanged(which, value, child, reporter);
    }
};

// The window class of the board: the views' own-window procedure first,
// the class library's after it; a tool is the windowless child under the
// point, named by its address.
class ViewWindow : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT result = 0;
        // The view being created stands in while fView is not set, since a window gets messages
        // before its creation call returns.
        KelRef<KelView> view(fView ? fView : KelView::getCreateView());
        // True means the message is dealt with and result holds the answer; on false result is
        // dropped and the class library answers.
        if (KelView::kelWinProc(result, m_hWnd, message, wParam, lParam, view))
            return result;
        return CWnd::WindowProc(message, wParam, lParam);
    }
    int OnToolHitTest(CPoint point, TOOLINFO* info) const override
    {
        // -1 tells the tool-tip code that there is no tool here. The bare board counts as none, so
        // only a child shows a tip.
        if (!fView)
            return -1;
        KelPoint at(point.x, point.y);
        KelView* under = fView->getViewFromPoint(at, true);
        if (!under || under == fView)
            return -1;
        if (info) {
            info->hwnd = m_hWnd;
            info->uId = reinterpret_cast<UINT_PTR>(under);
            info->rect = RECT { under->getBounds().left, under->getBounds().top, under->getBounds().right,
                                under->getBounds().bottom };
            // The tip's text is not given here: the tool-tip control asks for it by a notification
            // when it needs it.
            info->lpszText = LPSTR_TEXTCALLBACK;
        }
        return static_cast<int>(reinterpret_cast<UINT_PTR>(under));
    }

    // A plain pointer that holds no reference. Set it before the window is created, so that the
    // creation messages find the view, and clear it once the window is gone.
    KelView* fView { nullptr };
};

class InputBoard : public ::testing::Test {
public:
    void SetUp() override
    {
        twResetWindows();
        KelStyle::deleteStyleList();
        KelStyle::initializeStyleList();
        KelStyle::updateSystemStyle();
        resetInputState();
        // The whole set is copied before any link is replaced, so TearDown can put everything back
        // and a derived fixture can take single links from the copy.
        fSavedLinks = kelInputLinks();
        fCurrent = this;
        KelInputLinks& links = kelInputLinks();
        // The links capture nothing and reach the fixture through fCurrent, which must be set for
        // as long as they are installed.
        links.currentFocusViewChanged = [](KelView* view, bool selecting) {
            fCurrent->fLog.add(std::string("stack told ") + fCurrent->fLog.nameOf(view) + (selecting ? "" : " (selection)"));
        };
        links.displayHelp = [](KelView* view) {
            fCurrent->fLog.add("help for " + fCurrent->fLog.nameOf(view));
            return true;
        };
        // This and the similar links read the fixture's fields at the time of the call, so a test
        // may change the fields after SetUp.
        links.getCurrentDefaultBtn = [](KelShell*) { return fCurrent->fDefaultButton; };
        links.getCancelKeyCancels = [](KelShell*) { return fCurrent->fCancelKeyCancels; };
        links.cancelView = [](KelShell* shell) { fCurrent->fLog.add("cancel " + fCurrent->fLog.nameOf(shell)); };
        links.mouseIsBeingTracked = [] { return fCurrent->fTracking; };
        links.trackMouseEvent = [](const KelMouseInfo& info) {
            static const char* const kinds[] = { "move", "down", "up", "double click" };
            fCurrent->fLog.add(std::string("command mouse ") + kinds[info.fKind]);
            return true;
        };
        links.trackKeyEvent = [](const KelKeyInfo& info) {
            fCurrent->fLog.add("command key " + messageText(info.fMessage) + " " + std::to_string(info.fKey));
            return false;
        };
        links.rrMouseDown = [](KelContainer* initiator, KelView* view, const KelPoint& point) {
            fCurrent->fLog.add(fCurrent->fLog.nameOf(initiator) + " rearranges " + fCurrent->fLog.nameOf(view) +
                               " from " + std::to_string(point.x) + "," + std::to_string(point.y));
        };
        links.setShellIsManuallyClosed = [](KelShell* shell, bool closed) {
            fCurrent->fLog.add(fCurrent->fLog.nameOf(shell) + (closed ? " closed by hand" : " not closed by hand"));
        };
        links.getCloseType = [](KelShell*) { return fCurrent->fCloseType; };
        links.okView = [](KelShell* shell) { fCurrent->fLog.add("ok " + fCurrent->fLog.nameOf(shell)); };
        // Clearing fTracking makes mouseIsBeingTracked answer false from here on.
        links.endTrackingOnCaptureLoss = [] {
            fCurrent->fLog.add("command ended");
            fCurrent->fTracking = false;
        };

        fBoard = new Board("board", fLog);
        // The fixture's own reference; it keeps the board alive until TearDown drops it.
        fBoard->incrementRefCount();
        fBoard->isOwnWindow(true);
        fBoard->setBoundsValue(KelRect(0, 0, 200, 100));
        fWindow.fView = fBoard;
        // Without CS_DBLCLKS the window would get no double-click messages. A borderless popup at
        // 0,0 makes screen and client coordinates the same, so an injected point is also a point
        // of the board.
        ASSERT_TRUE(fWindow.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "board", WS_POPUP | WS_VISIBLE, 0, 0, 200,
                                     100, nullptr, nullptr));
        fBoard->setCWnd(&fWindow);
        fBoard->showView();
        // A and B leave a gap: 20,20 lies in A and 110,20 in B, while 80,20 hits the board itself.
        fA = addChild("A", KelRect(10, 10, 60, 60));
        fB = addChild("B", KelRect(100, 10, 150, 60));
        SetActiveWindow(fWindow.m_hWnd);
        SetFocus(fWindow.m_hWnd);
        // Messages left from creation and activation are handled now and their lines thrown away,
        // so a test starts with an empty log.
        pump();
        fLog.take();
    }
    void TearDown() override
    {
        // The order matters. The static pointers are cleared before the views go, the window ends
        // while its view and the log still exist, and the links are put back before fCurrent is
        // cleared, because they read through it.
        fDefaultButton = nullptr;
        resetInputState();
        // A test may have destroyed the window itself; the handle is then null.
        if (fWindow.m_hWnd)
            fWindow.DestroyWindow();
        fWindow.fView = nullptr;
        dismantleViewTree(fBoard);
        fBoard->decrementRefCount();
        kelInputLinks() = fSavedLinks;
        fCurrent = nullptr;
        KelStyle::deleteStyleList();
        twResetWindows();
    }

    // The bounds are in the board's coordinates. The board holds the child, so the returned
    // pointer is good only while the child stays in the tree.
    LogView* addChild(const char* name, const KelRect& bounds)
    {
        auto* view = new LogView(name, fLog);
        view->setBoundsValue(bounds);
        fBoard->insertChild(view);
        view->showView();
        return view;
    }
    // The state is static and would carry over from test to test. It is assigned directly, so no
    // view is told of a change of focus or capture.
    static void resetInputState()
    {
        KelView::fCurrentView = nullptr;
        KelView::fCurrentFocusView = nullptr;
        KelView::fCurrentWindow = nullptr;
        KelView::fMouse = KelPoint();
        KelView::fIsDownState = 0;
        KelView::fMouseIsCaptured = false;
        KelView::fInMenuLoop = false;
    }
    // Every message waiting, each offered to the tool-tip filter as the
    // class library's pump does; paint requests are only taken.
    void pump()
    {
        MSG msg {};
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_PAINT) {
                // Taking WM_PAINT from the queue does not empty the update region. Without this
                // the system would produce the message again and the loop would not end.
                ValidateRect(msg.hwnd, nullptr);
                continue;
            }
            // Null for a window that has no class library object of its own, such as one a test
            // makes with CreateWindowEx.
            if (CWnd* wnd = CWnd::FromHandlePermanent(msg.hwnd))
                wnd->PreTranslateMessage(&msg);
            // Posts the WM_CHAR of a key press, which a later turn of this same loop picks up.
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    void moveTo(int x, int y)
    {
        twInjectMouseMove(x, y);
        pump();
    }
    // All three inputs are queued before the pump runs. A second click at once on the same place
    // can arrive as a double click.
    void click(int x, int y)
    {
        twInjectMouseMove(x, y);
        twInjectMouseButton(VK_LBUTTON, TRUE);
        twInjectMouseButton(VK_LBUTTON, FALSE);
        pump();
    }
    void type(int key)
    {
        twInjectKey(key, TRUE);
        twInjectKey(key, FALSE);
        pump();
    }
    HWND window() const { return fWindow.m_hWnd; }

    static inline InputBoard* fCurrent = nullptr;
    InputLog fLog;
    KelInputLinks fSavedLinks {};
    ViewWindow fWindow;
    Board* fBoard { nullptr };
    LogView* fA { nullptr };
    LogView* fB { nullptr };
    KelView* fDefaultButton { nullptr };
    bool fCancelKeyCancels { false };
    long fCloseType { 0 };
    bool fTracking { false };
};
