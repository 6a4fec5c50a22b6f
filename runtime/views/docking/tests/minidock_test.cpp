// The framework's docking windows: a floating frame kept on the screen, a
// frame's side that keeps its bars in one row, and the dock bar answering
// for its frame's view.
#include <frameview.hpp>
#include <minidock.hpp>

#include "tests/fixtures/headless.hpp"
#include "tests/fixtures/viewtree.hpp"

#include <kelmessages.hpp>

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

} // namespace
