// The framework's docking windows: a floating frame kept on the screen, a
// frame's side that keeps its bars in one row, the dock bar answering for
// its frame's view, and a floating toolbar's frame: its close box, its
// sizing by the bar's toolbar layout and its help key.
#include <ctrlbar.hpp>
#include <dockvwmg.hpp>
#include <embedvw.hpp>
#include <frameview.hpp>
#include <minidock.hpp>

#include "input/inputlinks.hpp"

#include "tests/fixtures/headless.hpp"
#include "tests/fixtures/viewtree.hpp"

#include <kelmessages.hpp>
#include <toolbar.hpp>
#include <typedarray.hpp>

#include <platform/input.hpp>
#include <platform/user.hpp>

#include <platform/afx_frame.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A bar of a fixed size, docked or floating.
class PlainBar : public CControlBar {
public:
    explicit PlainBar(int length = 80) : fLength(length) { }
    BOOL Create(CWnd* parent, UINT id)
    {
        return CreateBar(nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0), parent, id);
    }
    CSize CalcFixedLayout(BOOL, BOOL) override { return CSize(fLength, 24); }
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override { }
    int fLength;
};

class Sized : public KelView {
public:
    Sized(long width, long height) : fWidth(width), fHeight(height) { }
    long desiredDrawableWidth() override { return fWidth; }
    long desiredDrawableHeight() override { return fHeight; }
    long fWidth;
    long fHeight;
};

class DockingTest : public HeadlessTest {
protected:
    void TearDown() override
    {
        for (PlainBar* bar : fBars) {
            if (bar->m_hWnd)
                bar->DestroyWindow();
            delete bar;
        }
        if (fFrame) {
            if (fFrame->m_hWnd)
                fFrame->DestroyWindow();
            dismantleViewTree(fFrame);
            fFrame->decrementRefCount();
        }
        HeadlessTest::TearDown();
    }
    // A mapped, shown frame docking on every side.
    KelFrameView& frame(int width = 400, int height = 300)
    {
        fFrame = new KelFrameView;
        fFrame->incrementRefCount();
        fFrame->setBoundsValue(KelRect(0, 0, width, height));
        fFrame->insertChild(KelRef<KelView>(new Sized(width, height)));
        fFrame->doMapping(KelRef<KelShell>(), KelRef<KelContainer>(), nullptr, nullptr);
        fFrame->ShowWindow(SW_SHOW);
        fFrame->enableDocking(CBRS_ALIGN_ANY);
        return *fFrame;
    }
    PlainBar& bar(int length = 80)
    {
        auto* made = new PlainBar(length);
        EXPECT_TRUE(made->Create(fFrame, 301 + UINT(fBars.size())));
        made->EnableDocking(CBRS_ALIGN_ANY);
        fBars.push_back(made);
        return *made;
    }
    KelFrameView* fFrame { nullptr };
    std::vector<PlainBar*> fBars;
};

CRect windowRect(CWnd& window)
{
    CRect rect;
    window.GetWindowRect(&rect);
    return rect;
}

// A floating frame put past the screen's edges comes back: below 0 to 0,
// beyond the limit (the maximised window's size) to 10 pixels inside it;
// up to the limit it stays where it was put.
TEST_F(DockingTest, AFloatingBarMovedOffTheScreenStaysTenPixelsInside)
{
    frame();
    PlainBar& floated = bar();
    fFrame->FloatControlBar(&floated, CPoint(50, 60));
    auto* floating = dynamic_cast<KelMiniDockFrameView*>(floated.m_pDockBar->GetParent());
    ASSERT_NE(floating, nullptr) << "the bar floats in the framework's floating frame";
    const int cx = GetSystemMetrics(SM_CXMAXIMIZED);
    const int cy = GetSystemMetrics(SM_CYMAXIMIZED);
    struct Case {
        CPoint to;
        CPoint kept;
    };
    const Case cases[] = {
        { CPoint(-1, -40), CPoint(0, 0) },
        { CPoint(0, 0), CPoint(0, 0) },
        { CPoint(cx, cy), CPoint(cx, cy) },
        { CPoint(cx + 1, 30), CPoint(cx - 10, 30) },
        { CPoint(20, cy + 1), CPoint(20, cy - 10) },
        { CPoint(cx + 3000, cy + 3000), CPoint(cx - 10, cy - 10) },
    };
    for (const Case& c : cases) {
        floating->SetWindowPos(nullptr, c.to.x, c.to.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_EQ(windowRect(*floating).TopLeft(), c.kept) << c.to.x << ", " << c.to.y;
    }
    // Floated far off by the docking code itself, the same.
    fFrame->FloatControlBar(&floated, CPoint(cx + 500, 40));
    EXPECT_EQ(windowRect(*floated.m_pDockBar->GetParent()).TopLeft(), CPoint(cx - 10, 40));
}

// Three bars wider than the frame stay in one row on the framework's dock
// bar: the last one ends at the far edge, over the one before it.
TEST_F(DockingTest, DockedBarsWiderThanTheFrameStayInOneRow)
{
    frame(400, 300);
    CDockBar* top = dynamic_cast<CDockBar*>(fFrame->GetControlBar(AFX_IDW_DOCKBAR_TOP));
    ASSERT_NE(dynamic_cast<KelDockBar*>(top), nullptr);
    const CRect side = windowRect(*top);
    std::vector<PlainBar*> docked;
    for (int i = 0; i < 3; ++i) {
        PlainBar& made = bar(250);
        CRect drop(side.left + i * 160, side.top, side.left + i * 160 + 250, side.top + 24);
        fFrame->DockControlBar(&made, top, &drop);
        docked.push_back(&made);
    }
    fFrame->RecalcLayout(TRUE);
    CRect client;
    fFrame->GetClientRect(&client);
    const CRect first = windowRect(*docked[0]);
    const CRect last = windowRect(*docked[2]);
    for (PlainBar* made : docked)
        EXPECT_EQ(windowRect(*made).top, first.top) << "one row";
    CPoint lastInFrame = last.BottomRight();
    fFrame->ScreenToClient(&lastInFrame);
    EXPECT_EQ(lastInFrame.x, client.right + 2) << "the last bar ends at the far edge (its border overlapping)";
    EXPECT_LT(last.left, windowRect(*docked[1]).right) << "over the bar before it";
}

// A side's dock bar answers for its frame's view, so that the view layer
// finds the frame under the mouse there.
TEST_F(DockingTest, TheDockBarAnswersTheFramesView)
{
    frame();
    CControlBar* top = fFrame->GetControlBar(AFX_IDW_DOCKBAR_TOP);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(KelView::getViewFromWindow(top->m_hWnd), static_cast<KelView*>(fFrame));
}

// A frame that can dock toolbars with one floating toolbar of a manager:
// the bar built by hand as the manager's dialog would build it.
class FloatingToolbar : public HeadlessTest {
protected:
    class Frame : public KelFrameView {
    public:
        using KelFrameView::fCanDockToolbars;
    };
    class Bar : public KelControlBarView {
    public:
        using KelControlBarView::fHeightGeometry;
        using KelControlBarView::fToolbarType;
        using KelControlBarView::fWidthGeometry;
    };

    void SetUp() override
    {
        HeadlessTest::SetUp();
        fFrame = new Frame;
        fFrame->incrementRefCount();
        fFrame->fCanDockToolbars = true;
        fFrame->insertChild(KelRef<KelView>(new Sized(400, 240)));
        fFrame->doMapping(KelRef<KelShell>(), KelRef<KelContainer>(), nullptr, nullptr);
        fFrame->ShowWindow(SW_SHOW);
        fManager = new KelDockViewManager;
        fManager->mapParent(fFrame, nullptr, nullptr);
        fManager->fToolbars = &fToolbars;
        fManager->fActive = true;
    }
    void TearDown() override
    {
        if (fBar) {
            if (fBar->m_hWnd)
                fBar->DestroyWindow();
            dismantleViewTree(fBar);
            fBar->decrementRefCount();
            fBar = nullptr;
        }
        fToolbar = nullptr;
        fToolbars.removeAll();
        fManager->fToolbars = nullptr;
        fManager->unmapParent();
        fManager = nullptr;
        if (fFrame->m_hWnd)
            fFrame->DestroyWindow();
        dismantleViewTree(fFrame);
        fFrame->decrementRefCount();
        fFrame = nullptr;
        HeadlessTest::TearDown();
    }
    // The toolbar, shown and selected, floating with its top left corner
    // at `at`.
    KelMiniDockFrameView& floatToolbar(long toolbarType, CPoint at = CPoint(300, 60))
    {
        fToolbar = new KelToolbarObject(new KelObject, KelAtom());
        fToolbars.add(fToolbar);
        fBar = new Bar;
        fBar->incrementRefCount();
        fBar->fToolbarType = toolbarType;
        auto* content = new KelToolbarEmbeddedView(fBar);
        content->insertChild(KelRef<KelView>(new Sized(24, 22)));
        content->insertChild(KelRef<KelView>(new Sized(24, 22)));
        fBar->insertChild(KelRef<KelView>(content));
        fBar->mapParent(fFrame, nullptr, nullptr);
        fBar->state(kelShowState, true);
        fBar->EnableDocking(CBRS_ALIGN_ANY);
        fBar->fDockViewManager = fManager;
        fToolbar->fControlBarView = fBar;
        fToolbar->fDockManager = fManager;
        fToolbars.singleSelectAt(0);
        fFrame->FloatControlBar(fBar, at);
        auto* floating = dynamic_cast<KelMiniDockFrameView*>(fBar->m_pDockBar->GetParent());
        EXPECT_NE(floating, nullptr);
        EXPECT_EQ(floating->getControlBar(), fBar);
        return *floating;
    }

    Frame* fFrame { nullptr };
    KelRef<KelDockViewManager> fManager;
    KelArray<KelToolbarObject> fToolbars;
    KelToolbarObject* fToolbar { nullptr };
    Bar* fBar { nullptr };
};

void pumpMessages()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
}

// The close box of a floating toolbar hides the bar and clears the
// toolbar's show state and selection; the frame stays for the bar to come
// back. Let go beside the box, nothing changes.
TEST_F(FloatingToolbar, TheCloseBoxHidesTheBarAndClearsItsShowState)
{
    struct Case {
        const char* name;
        bool releaseOverBox;
        bool shown;
    };
    for (const Case& c : { Case { "released over the box", true, false }, Case { "released beside it", false, true } }) {
        KelMiniDockFrameView& floating = floatToolbar(KelControlBarView::kelToolbarFixed);
        pumpMessages();
        ASSERT_TRUE(fBar->IsWindowVisible()) << c.name;
        const CRect window = windowRect(floating);
        const CRect box = floating.CloseBoxRect();
        ASSERT_FALSE(box.IsRectEmpty()) << c.name;
        twInjectMouseMove(window.left + box.CenterPoint().x, window.top + box.CenterPoint().y);
        twInjectMouseButton(VK_LBUTTON, TRUE);
        pumpMessages();
        ASSERT_TRUE(floating.m_bSysTracking) << c.name;
        if (!c.releaseOverBox)
            twInjectMouseMove(window.left + 4, window.bottom - 3);
        twInjectMouseButton(VK_LBUTTON, FALSE);
        pumpMessages();
        EXPECT_EQ(static_cast<bool>(fBar->IsWindowVisible()), c.shown) << c.name;
        EXPECT_EQ(static_cast<bool>(fToolbar->fShowToolbar), c.shown) << c.name;
        EXPECT_EQ(fToolbars.isSelected(0), c.shown) << c.name;
        EXPECT_TRUE(::IsWindow(floating.m_hWnd)) << c.name << ": the frame is kept";
        TearDown();
        SetUp();
    }
}

// Sizing a "Dynamic Wrap" toolbar's frame from its left edge: the press
// marks the bar as sized by its frame; the frame takes the new size at once
// but its new place only at the next position change. A press on the
// bottom edge marks the bar but moves nothing later.
TEST_F(FloatingToolbar, SizingADynamicWrapBarFromTheLeftMovesTheFrameOneChangeLater)
{
    KelMiniDockFrameView& floating = floatToolbar(KelControlBarView::kelToolbarDynamicWrap);
    const CRect start = windowRect(floating);
    floating.SendMessage(WM_NCLBUTTONDOWN, HTNOWHERE, MAKELPARAM(start.left + 10, start.bottom - 1));
    EXPECT_FALSE(fBar->fSizingFromFrame) << "a press off the border sizes nothing";
    floating.SendMessage(WM_NCLBUTTONDOWN, HTBOTTOM, MAKELPARAM(start.left + 10, start.bottom - 1));
    EXPECT_TRUE(fBar->fSizingFromFrame) << "sized by the frame";
    EXPECT_FALSE(floating.fSizingFromTopLeft);
    fBar->fSizingFromFrame = false;

    floating.SendMessage(WM_NCLBUTTONDOWN, HTLEFT, MAKELPARAM(start.left, start.top + 10));
    EXPECT_TRUE(fBar->fSizingFromFrame);
    EXPECT_TRUE(floating.fSizingFromTopLeft);
    // The sizing loop's changes, as the window manager sends them.
    WINDOWPOS first { floating.m_hWnd, nullptr, int(start.left - 30), int(start.top), start.Width() + 30, start.Height(),
                      SWP_NOZORDER | SWP_NOACTIVATE };
    floating.SendMessage(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&first));
    EXPECT_TRUE(first.flags & SWP_NOMOVE) << "the first change sizes without moving";
    EXPECT_TRUE(floating.fMovePending);
    EXPECT_FALSE(floating.fSizingFromTopLeft);
    WINDOWPOS second { floating.m_hWnd, nullptr, 0, 0, start.Width() + 30, start.Height(),
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE };
    floating.SendMessage(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&second));
    EXPECT_FALSE(second.flags & SWP_NOMOVE) << "the next change moves";
    EXPECT_EQ(CPoint(second.x, second.y), CPoint(start.left - 30, start.top));
    EXPECT_FALSE(floating.fMovePending);
    WINDOWPOS third { floating.m_hWnd, nullptr, 0, 0, 10, 10, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE };
    floating.SendMessage(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&third));
    EXPECT_TRUE(third.flags & SWP_NOMOVE) << "and only that one";
}

// A change of the z-order or activation between the press and the sizing
// keeps no place of its own: the sizing's first move is the one held back.
TEST_F(FloatingToolbar, AChangeThatDoesNotMoveHoldsNothingBack)
{
    KelMiniDockFrameView& floating = floatToolbar(KelControlBarView::kelToolbarDynamicWrap);
    const CRect start = windowRect(floating);
    floating.fSizingFromTopLeft = true;
    WINDOWPOS reorder { floating.m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE };
    floating.SendMessage(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&reorder));
    EXPECT_FALSE(floating.fMovePending);
    EXPECT_TRUE(floating.fSizingFromTopLeft);
    WINDOWPOS sizing { floating.m_hWnd, nullptr, int(start.left - 20), int(start.top), start.Width() + 20,
                       start.Height(), SWP_NOZORDER | SWP_NOACTIVATE };
    floating.SendMessage(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&sizing));
    EXPECT_TRUE(floating.fMovePending);
    EXPECT_EQ(floating.fPendingPosition, KelPoint(start.left - 20, start.top));
}

// A "Dynamic" toolbar's frame gets a real sizing border when shown, and
// its tracking limits are the bar's plus what the frame adds; a fixed
// toolbar's frame keeps its thin border and the class library's limits.
TEST_F(FloatingToolbar, ADynamicBarsFrameSizesWithinTheBarsLimits)
{
    struct Case {
        long toolbarType;
        bool thickFrame;
    };
    for (const Case& c : { Case { KelControlBarView::kelToolbarDynamic, true },
                           Case { KelControlBarView::kelToolbarFixed, false } }) {
        KelMiniDockFrameView& floating = floatToolbar(c.toolbarType);
        floating.ShowWindow(SW_HIDE);
        floating.ShowWindow(SW_SHOW);
        const DWORD style = floating.GetStyle();
        EXPECT_EQ((style & WS_THICKFRAME) != 0, c.thickFrame) << c.toolbarType;
        EXPECT_EQ((style & MFS_4THICKFRAME) == 0, c.thickFrame) << c.toolbarType;
        MINMAXINFO info {};
        floating.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        const CSize diff = floating.getRectDiff();
        if (c.thickFrame) {
            EXPECT_EQ(info.ptMinTrackSize.x, fBar->fWidthGeometry.fMinimum + diff.cx);
            EXPECT_EQ(info.ptMinTrackSize.y, fBar->fHeightGeometry.fMinimum + diff.cy);
            EXPECT_EQ(info.ptMaxTrackSize.x, fBar->fWidthGeometry.fMaximum + diff.cx);
            EXPECT_EQ(info.ptMaxTrackSize.y, fBar->fHeightGeometry.fMaximum + diff.cy);
        } else {
            EXPECT_EQ(info.ptMinTrackSize.x, 0) << "the record is left to the class library";
        }
        TearDown();
        SetUp();
    }
}

// A press on a sizing edge of a "Dynamic" toolbar's frame starts the
// window manager's sizing from that edge; a press elsewhere on the border
// or in the frame starts no system command.
TEST_F(FloatingToolbar, ADynamicBarsFrameSizesFromItsEdgesOnly)
{
    KelMiniDockFrameView& floating = floatToolbar(KelControlBarView::kelToolbarDynamic);
    floating.ShowWindow(SW_HIDE);
    floating.ShowWindow(SW_SHOW);
    struct Case {
        UINT hit;
        long command;
    };
    const Case cases[] = {
        { HTLEFT, long(SC_SIZE | WMSZ_LEFT) },
        { HTBOTTOMRIGHT, long(SC_SIZE | WMSZ_BOTTOMRIGHT) },
        { HTBORDER, -1 },
        { HTCLIENT, -1 },
        { HTNOWHERE, -1 },
    };
    const CRect start = windowRect(floating);
    for (const Case& c : cases) {
        // The sizing loop ends at the release already waiting for it.
        twInjectMouseMove(start.left + 2, start.top + 2);
        twInjectMouseButton(VK_LBUTTON, FALSE);
        twRecordMessages(true);
        floating.SendMessage(WM_NCLBUTTONDOWN, c.hit, MAKELPARAM(start.left + 2, start.top + 2));
        twRecordMessages(false);
        long command = -1;
        for (const TwRecordedMessage& m : twTakeRecordedMessages())
            if (m.hwnd == floating.m_hWnd && m.message == WM_SYSCOMMAND)
                command = long(m.wParam);
        EXPECT_EQ(command, c.command) << c.hit;
        pumpMessages();
        floating.fSizingFromTopLeft = false;
    }
}

// The application's activation shows in the floating frame's caption.
TEST_F(FloatingToolbar, TheApplicationsActivationShowsInTheCaption)
{
    KelMiniDockFrameView& floating = floatToolbar(KelControlBarView::kelToolbarFixed);
    for (bool active : { true, false, true }) {
        floating.SendMessage(WM_ACTIVATEAPP, active, 0);
        EXPECT_EQ(static_cast<bool>(floating.m_bActive), active);
    }
}

// F1 in a floating toolbar asks for the help of the focused view, else of
// the bar; the key goes on as usual.
TEST_F(FloatingToolbar, F1ShowsTheHelpOfTheFocusedViewElseOfTheBar)
{
    KelMiniDockFrameView& floating = floatToolbar(KelControlBarView::kelToolbarFixed);
    static std::vector<KelView*> asked;
    asked.clear();
    KelInputLinks& links = kelInputLinks();
    const auto saved = links.displayHelp;
    links.displayHelp = [](KelView* view) {
        asked.push_back(view);
        return true;
    };
    floating.SendMessage(WM_KEYDOWN, VK_F1, 0);
    floating.SendMessage(WM_KEYDOWN, VK_F2, 0);
    links.displayHelp = saved;
    KelView* focus = KelView::getCurrentFocusView();
    EXPECT_EQ(asked, std::vector<KelView*> { focus ? focus : static_cast<KelView*>(fBar) });
    EXPECT_EQ(KelView::getViewFromWindow(floating.m_hWnd), static_cast<KelView*>(fBar))
        << "the frame answers for its bar";
}

} // namespace
