// The shell in a mini frame: its window sized around the main view and the
// mini caption, the close box that confirms, the caption following a new
// title at once, docking on its sides, the layout guard and its shell type.
#include <frameview.hpp>
#include <minidock.hpp>
#include <minifrm.hpp>

#include "tests/fixtures/headless.hpp"
#include "tests/fixtures/viewtree.hpp"

#include <kelmessages.hpp>
#include <table.hpp>

#include <platform/afx_frame.hpp>
#include <platform/gdi.hpp>
#include <platform/input.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// How the shells closed, in order.
std::vector<std::string>& closings()
{
    static std::vector<std::string> heard;
    return heard;
}

class TestMiniFrame : public KelMiniFrameView {
public:
    using KelMiniFrameView::fClientEdge;
    using KelMiniFrameView::fClosing;
    using KelMiniFrameView::fFrameHeight;
    using KelMiniFrameView::fFrameWidth;
    using KelMiniFrameView::fSystemMenu;
    using KelMiniFrameView::fTitleBar;
    // The size and frame the window is made with.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        fDesiredAtCreation = CSize(int(desiredWidth()), int(desiredHeight()));
        fFrameAtCreation = CSize(int(fFrameWidth), int(fFrameHeight));
        return KelMiniFrameView::PreCreateWindow(cs);
    }
    void confirm() override
    {
        closings().push_back("confirmed");
        KelMiniFrameView::confirm();
    }
    void cancel() override
    {
        closings().push_back("cancelled");
        KelMiniFrameView::cancel();
    }
    CSize fDesiredAtCreation;
    CSize fFrameAtCreation;
};

class Sized : public KelView {
public:
    Sized(long width, long height) : fWidth(width), fHeight(height) { }
    long desiredDrawableWidth() override { return fWidth; }
    long desiredDrawableHeight() override { return fHeight; }
    long fWidth;
    long fHeight;
};

// A bar that counts the frame's layouts reaching it, and can ask for a
// layout of its frame from inside one.
class CountingBar : public CControlBar {
public:
    BOOL Create(CWnd* parent)
    {
        return CreateBar(nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0), parent, 0xE900 - 7);
    }
    CSize CalcFixedLayout(BOOL bStretch, BOOL) override
    {
        ++fLayouts;
        if (fReenter)
            fReenter->RecalcLayout(TRUE);
        return CSize(bStretch ? 32767 : 80, 20);
    }
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override { }
    int fLayouts { 0 };
    CFrameWnd* fReenter { nullptr };
};

void pumpMessages()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // The application's loop closes a shell by its posted close message.
        if (msg.message == KEL_SHELL_OK || msg.message == KEL_SHELL_CANCEL) {
            auto* shell = reinterpret_cast<KelShell*>(msg.lParam);
            if (KelView::isLiveView(shell) && !shell->isClosing())
                KelShell::closeShell(shell, msg.message == KEL_SHELL_OK ? kelCloseOK : kelCloseCancel);
            continue;
        }
        DispatchMessage(&msg);
    }
}

class MiniFrameViewTest : public HeadlessTest {
protected:
    void TearDown() override
    {
        for (KelShell* shell : fShells) {
            if (CWnd* window = shell->getCWnd(); window && window->m_hWnd)
                window->DestroyWindow();
            dismantleViewTree(shell);
            shell->decrementRefCount();
        }
        closings().clear();
        HeadlessTest::TearDown();
    }
    TestMiniFrame* make(const KelRect& bounds)
    {
        auto* shell = new TestMiniFrame;
        shell->incrementRefCount();
        shell->setBoundsValue(bounds);
        shell->fTitleBar = true;
        shell->fSystemMenu = true;
        fShells.push_back(shell);
        return shell;
    }
    static void map(KelShell& shell)
    {
        shell.doMapping(KelRef<KelShell>(), KelRef<KelContainer>(), nullptr, nullptr);
    }
    std::vector<KelShell*> fShells;
};

// A main view without a size yet: the window opens at its desired size plus
// the frame, whose height holds the mini caption; the client area is the
// main view's size.
TEST_F(MiniFrameViewTest, OpensAtTheMainViewsDesiredSizePlusTheFrame)
{
    auto* shell = make(KelRect(20, 30, 20, 30));
    shell->fClientEdge = false;
    shell->insertChild(KelRef<KelView>(new Sized(180, 90)));
    map(*shell);
    ASSERT_NE(shell->m_hWnd, nullptr);
    EXPECT_GT(KelMiniFrameView::miniCaptionHeight(), 0);
    const CSize frame = shell->fFrameAtCreation;
    EXPECT_EQ(frame.cy, frame.cx + KelMiniFrameView::miniCaptionHeight()) << "the frame's height holds the mini caption";
    CRect window;
    shell->GetWindowRect(&window);
    EXPECT_EQ(window.TopLeft(), CPoint(20, 30));
    EXPECT_EQ(window.Size(), shell->fDesiredAtCreation + frame);
    CRect client;
    shell->GetClientRect(&client);
    EXPECT_EQ(client.Size(), shell->fDesiredAtCreation) << "the client area is the content's desired size";
    EXPECT_GE(shell->fDesiredAtCreation.cx, 180);
    EXPECT_GE(shell->fDesiredAtCreation.cy, 90);
    EXPECT_EQ(CWnd::FromHandlePermanent(shell->m_hWnd), static_cast<CWnd*>(shell));
}

// Pressing the close box and letting go over it confirms the shell (its OK,
// not the Cancel a plain close would mean); letting go elsewhere keeps it.
TEST_F(MiniFrameViewTest, TheCloseBoxConfirms)
{
    struct Case {
        const char* name;
        bool releaseOverBox;
        std::vector<std::string> closings;
    };
    const Case cases[] = {
        { "released over the box", true, { "confirmed" } },
        { "released beside it", false, {} },
    };
    for (const Case& c : cases) {
        closings().clear();
        auto* shell = make(KelRect(40, 40, 240, 140));
        shell->insertChild(KelRef<KelView>(new Sized(200, 100)));
        map(*shell);
        shell->ShowWindow(SW_SHOW);
        pumpMessages();
        CRect window;
        shell->GetWindowRect(&window);
        const CRect box = shell->CloseBoxRect();
        ASSERT_FALSE(box.IsRectEmpty()) << c.name;
        const CPoint onBox(window.left + box.CenterPoint().x, window.top + box.CenterPoint().y);
        twInjectMouseMove(onBox.x, onBox.y);
        twInjectMouseButton(VK_LBUTTON, TRUE);
        pumpMessages();
        ASSERT_TRUE(shell->m_bSysTracking) << c.name;
        if (!c.releaseOverBox)
            twInjectMouseMove(window.left + 60, window.bottom - 10);
        twInjectMouseButton(VK_LBUTTON, FALSE);
        pumpMessages();
        EXPECT_FALSE(shell->m_bSysTracking) << c.name;

        EXPECT_EQ(closings(), c.closings) << c.name;
    }
}

// A new title given through the properties shows in the caption at once,
// without waiting for a paint.
TEST_F(MiniFrameViewTest, ANewTitleRedrawsTheCaptionAtOnce)
{
    auto* shell = make(KelRect(10, 10, 210, 110));
    shell->insertChild(KelRef<KelView>(new Sized(200, 100)));
    map(*shell);
    shell->ShowWindow(SW_SHOW);
    pumpMessages();
    auto captionPixels = [&] {
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels;
        EXPECT_TRUE(twWindowPixels(shell->m_hWnd, &width, &height, &pixels));
        const int rows = int(KelMiniFrameView::miniCaptionHeight());
        return std::vector<std::uint32_t>(pixels.begin(), pixels.begin() + rows * width);
    };
    const auto before = captionPixels();

    KelTable local;
    local.set(KelAtom("Title"), KelData(KelString("Palette of Tools", 0)));
    KelTable parent;
    shell->setProperties(local, parent, true);
    EXPECT_STREQ(static_cast<const char*>(shell->m_strCaption), "Palette of Tools");

    EXPECT_NE(captionPixels(), before) << "the caption shows the new title before any paint";
}

// Docking: the framework's dock bars on the sides asked for, once each,
// and bars float in the framework's floating frames.
TEST_F(MiniFrameViewTest, DockingMakesTheFrameworksDockBarsOnce)
{
    auto* shell = make(KelRect(0, 0, 300, 200));
    map(*shell);
    shell->enableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_LEFT);
    shell->enableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_LEFT);
    EXPECT_NE(dynamic_cast<KelDockBar*>(shell->GetControlBar(AFX_IDW_DOCKBAR_TOP)), nullptr);
    EXPECT_NE(dynamic_cast<KelDockBar*>(shell->GetControlBar(AFX_IDW_DOCKBAR_LEFT)), nullptr);
    EXPECT_EQ(shell->GetControlBar(AFX_IDW_DOCKBAR_BOTTOM), nullptr);
    EXPECT_EQ(shell->GetControlBar(AFX_IDW_DOCKBAR_RIGHT), nullptr);
    int dockBars = 0;
    for (HWND child = GetWindow(shell->m_hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        dockBars += GetDlgCtrlID(child) >= int(AFX_IDW_DOCKBAR_TOP) && GetDlgCtrlID(child) <= int(AFX_IDW_DOCKBAR_BOTTOM);
    EXPECT_EQ(dockBars, 2);
    EXPECT_EQ(shell->m_pFloatingFrameClass, RUNTIME_CLASS(KelMiniDockFrameView));
}

// A layout asked for while the window is made, while the shell closes or
// from inside a running layout is left out; otherwise the bars are laid out.
TEST_F(MiniFrameViewTest, LayoutRequestsAreIgnoredWhileMappingClosingOrLayingOut)
{
    enum class When { idle, mapping, closing, inLayout };
    struct Case {
        const char* name;
        When when;
        int layouts;
    };
    const Case cases[] = {
        { "idle", When::idle, 1 },
        { "mapping", When::mapping, 0 },
        { "closing", When::closing, 0 },
        { "from inside a layout", When::inLayout, 1 },
    };
    for (const Case& c : cases) {
        auto* shell = make(KelRect(0, 0, 300, 200));
        map(*shell);
        auto* bar = new CountingBar;
        bar->m_bAutoDelete = TRUE;
        ASSERT_TRUE(bar->Create(shell)) << c.name;
        bar->fLayouts = 0;
        shell->fMapping = c.when == When::mapping;
        shell->fClosing = c.when == When::closing;
        if (c.when == When::inLayout)
            bar->fReenter = shell;
        shell->RecalcLayout(TRUE);
        EXPECT_EQ(bar->fLayouts, c.layouts) << c.name;
        shell->fMapping = false;
        shell->fClosing = false;
    }
}

// A description's shell type "KelMiniFrameView" makes a mini frame.
TEST(MiniFrameShellType, IsRegisteredAtLoad)
{
    KelShell* shell = kelNewShellOfType(KelAtom("KelMiniFrameView"));
    ASSERT_NE(shell, nullptr);
    shell->incrementRefCount();
    EXPECT_NE(dynamic_cast<KelMiniFrameView*>(shell), nullptr);
    shell->decrementRefCount();
}

} // namespace
