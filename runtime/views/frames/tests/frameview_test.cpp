// The frame views: the native window made when a shell is mapped (its
// parent or owner, size, edges and design-time icon), the window procedure
// that gives the view layer every message first, the window object that
// outlives its window, the frame's docking and layout, the shell class a
// dialog's shell type names, and a frame with its status bar.
#include <frameview.hpp>
#include <minidock.hpp>
#include <statusbar.hpp>

#include "tests/fixtures/golden.hpp"
#include "tests/fixtures/headless.hpp"
#include "tests/fixtures/viewtree.hpp"

#include <framewk.hpp>
#include <regtab.hpp>
#include <status.hpp>

#include <platform/input.hpp>

#include <platform/afx_app.hpp>
#include <platform/afx_frame.hpp>
#include <platform/registry.hpp>
#include <platform/gdi.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include "tempfolder.hpp"

namespace {

// The shells' protected settings, as their properties would set them, and
// the size and styles the window is created with.
template <class Base>
class Settable : public Base {
public:
    using Base::fClientEdge;
    using Base::fClosing;
    using Base::fWindowEdge;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        fCreated = cs;
        fDesiredAtCreation = KelPoint(this->desiredWidth(), this->desiredHeight());
        fBordersAtCreation = KelPoint(this->getFrameWidth(), this->getFrameHeight());
        return Base::PreCreateWindow(cs);
    }
    // The window's extended style as the mapping left it, before the
    // shell brings its styles up to date.
    void recomputeWindowStyles() override
    {
        if (this->m_hWnd && fMappedExStyle < 0)
            fMappedExStyle = GetWindowLong(this->m_hWnd, GWL_EXSTYLE);
        Base::recomputeWindowStyles();
    }
    CREATESTRUCT fCreated {};
    long fMappedExStyle { -1 };
    KelPoint fDesiredAtCreation;
    KelPoint fBordersAtCreation;
};

// Content with a desired size of its own.
class Sized : public KelView {
public:
    Sized(long width = 180, long height = 90) : fWidth(width), fHeight(height) { }
    long desiredDrawableWidth() override { return fWidth; }
    long desiredDrawableHeight() override { return fHeight; }
    long fWidth;
    long fHeight;
};

void pumpMessages()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
}

void typeKey(int key)
{
    twInjectKey(key, TRUE);
    twInjectKey(key, FALSE);
}

using TestFrame = Settable<KelFrameView>;
using TestPlainShell = Settable<KelCWndShellView>;

class FrameViewTest : public HeadlessTest {
protected:
    void TearDown() override
    {
        for (KelShell* shell : fShells) {
            if (CWnd* window = shell->getCWnd(); window && window->m_hWnd)
                window->DestroyWindow();
            dismantleViewTree(shell);
            shell->decrementRefCount();
        }
        HeadlessTest::TearDown();
    }
    template <class Shell>
    Shell* make(const KelRect& bounds)
    {
        auto* shell = new Shell;
        shell->incrementRefCount();
        shell->setBoundsValue(bounds);
        fShells.push_back(shell);
        return shell;
    }
    static void map(KelShell& shell, KelShell* popupParent = nullptr)
    {
        shell.doMapping(KelRef<KelShell>(popupParent), KelRef<KelContainer>(), nullptr, nullptr);
    }

    std::vector<KelShell*> fShells;
};

// The window's size: the borders plus the shell's width and height, or,
// for a shell of width 0 with content, plus its desired size.
TEST_F(FrameViewTest, TheWindowIsSizedFromTheShellPlusItsBorders)
{
    struct Case {
        const char* name;
        KelRect bounds;
        bool content;
        bool fromDesired;
    };
    const Case cases[] = {
        { "width set, no content", KelRect(20, 30, 320, 230), false, false },
        { "width set, content", KelRect(20, 30, 320, 230), true, false },
        { "width 0, content", KelRect(20, 30, 20, 30), true, true },
        { "width 0, no content", KelRect(20, 30, 20, 30), false, false },
    };
    for (const Case& c : cases) {
        auto* frame = make<TestFrame>(c.bounds);
        if (c.content)
            frame->insertChild(KelRef<KelView>(new Sized));
        map(*frame);
        ASSERT_NE(frame->GetSafeHwnd(), nullptr) << c.name;
        const CREATESTRUCT& cs = frame->fCreated;
        EXPECT_EQ(cs.x, 20) << c.name;
        EXPECT_EQ(cs.y, 30) << c.name;
        const long width = c.fromDesired ? frame->fDesiredAtCreation.x : c.bounds.width();
        const long height = c.fromDesired ? frame->fDesiredAtCreation.y : c.bounds.height();
        EXPECT_EQ(cs.cx, width + frame->fBordersAtCreation.x) << c.name;
        EXPECT_EQ(cs.cy, height + frame->fBordersAtCreation.y) << c.name;
        if (c.fromDesired) {
            EXPECT_GT(width, 0) << c.name;
        }
        EXPECT_EQ(frame->getCWnd(), static_cast<CWnd*>(frame)) << c.name;
        EXPECT_FALSE(frame->fMapping) << c.name << ": the shell's window update ends the mapping";
        EXPECT_GE(KelShell::searchMainView(frame), 0) << c.name;
    }
}

// The shell's bounds are its view's, 300 by 200, whether set by setBounds
// or read back from the window as it is moved or sized; the window is that
// and the frame.
TEST_F(FrameViewTest, BoundsAreTheViewsWhetherSetOrReadFromTheWindow)
{
    // Content that may grow well past the sizes asked.
    struct Stretchy : Sized {
        long maxDrawableWidth() override { return 2000; }
        long maxDrawableHeight() override { return 2000; }
    };
    auto* frame = make<TestFrame>(KelRect(0, 0, 300, 200));
    frame->insertChild(KelRef<KelView>(new Stretchy));
    map(*frame);
    ASSERT_NE(frame->GetSafeHwnd(), nullptr);
    const long frameWidth = frame->getFrameWidth();
    const long frameHeight = frame->getFrameHeight();
    ASSERT_GT(frameHeight, 0);
    frame->setBounds(KelRect(10, 20, 310, 220), true, true, false);
    EXPECT_EQ(frame->getWidth(), 300);
    EXPECT_EQ(frame->getHeight(), 200);
    CRect window;
    frame->GetWindowRect(&window);
    EXPECT_EQ(window.Width(), 300 + frameWidth);
    EXPECT_EQ(window.Height(), 200 + frameHeight);
    frame->SetWindowPos(nullptr, 0, 0, 400 + int(frameWidth), 250 + int(frameHeight), SWP_NOZORDER | SWP_NOMOVE);
    EXPECT_EQ(frame->getWidth(), 400);
    EXPECT_EQ(frame->getHeight(), 250);
}

// The shell's bounds are its client area: its layout fits the main view
// into exactly that, once or again, whether the window is restored or
// maximised; a layout pass never takes the frame off a second time.
TEST_F(FrameViewTest, TheLayoutFitsTheMainViewIntoTheClientArea)
{
    struct Stretchy : Sized {
        long maxDrawableWidth() override { return 4000; }
        long maxDrawableHeight() override { return 4000; }
    };
    for (const bool maximised : { false, true }) {
        const char* name = maximised ? "maximised" : "restored";
        auto* frame = make<TestFrame>(KelRect(0, 0, 300, 200));
        KelRef<KelView> content(new Stretchy);
        frame->insertChild(content);
        map(*frame);
        ASSERT_NE(frame->GetSafeHwnd(), nullptr) << name;
        if (maximised)
            ShowWindow(frame->m_hWnd, SW_MAXIMIZE);
        CRect window;
        frame->GetWindowRect(&window);
        for (int pass = 1; pass <= 2; ++pass) {
            frame->computeLayout(false);
            CRect client;
            frame->GetClientRect(&client);
            CRect now;
            frame->GetWindowRect(&now);
            EXPECT_EQ(now, window) << name << ", pass " << pass << ": the window keeps its size";
            EXPECT_EQ(frame->getWidth(), client.Width()) << name << ", pass " << pass;
            EXPECT_EQ(frame->getHeight(), client.Height()) << name << ", pass " << pass;
            EXPECT_EQ(content->getWidth() + frame->getOutlineWidth(), client.Width()) << name << ", pass " << pass;
            EXPECT_EQ(content->getHeight() + frame->getOutlineHeight(), client.Height()) << name << ", pass " << pass;
        }
        if (!maximised) {
            EXPECT_EQ(frame->getWidth(), 300);
            EXPECT_EQ(frame->getHeight(), 200);
        }
    }
}

// A shell with a popup parent is owned by its window; one placed inside
// another view is a child of that view's window and loses its popup parent.
TEST_F(FrameViewTest, OwnerOrParentWindow)
{
    auto* owner = make<TestFrame>(KelRect(0, 0, 300, 200));
    map(*owner);
    auto* owned = make<TestFrame>(KelRect(10, 10, 110, 60));
    map(*owned, owner);
    EXPECT_EQ(GetWindow(owned->m_hWnd, GW_OWNER), owner->m_hWnd);
    EXPECT_EQ(owned->getOwnerShell(), owner);

    auto* inner = make<TestPlainShell>(KelRect(5, 5, 105, 55));
    owner->insertChild(KelRef<KelView>(inner));
    inner->doMapping(KelRef<KelShell>(owned), KelRef<KelContainer>(owner), nullptr, nullptr);
    ASSERT_NE(inner->m_hWnd, nullptr);
    EXPECT_EQ(GetParent(inner->m_hWnd), owner->m_hWnd);
    EXPECT_EQ(inner->getOwnerShell(), nullptr);
}

// The edges follow the shell's settings whatever the creation gave: the
// plain window's class library adds the client edge, a shell without it
// takes it away.
TEST_F(FrameViewTest, EdgesFollowTheShellsSettings)
{
    struct Case {
        bool clientEdge;
        bool windowEdge;
    };
    for (const Case& c : { Case { false, false }, Case { true, true }, Case { false, true } }) {
        auto* plain = make<TestPlainShell>(KelRect(0, 0, 100, 50));
        plain->fClientEdge = c.clientEdge;
        plain->fWindowEdge = c.windowEdge;
        map(*plain);
        ASSERT_NE(plain->m_hWnd, nullptr);
        ASSERT_GE(plain->fMappedExStyle, 0);
        for (const long exStyle : { plain->fMappedExStyle, long(GetWindowLong(plain->m_hWnd, GWL_EXSTYLE)) }) {
            EXPECT_EQ((exStyle & WS_EX_CLIENTEDGE) != 0, c.clientEdge) << c.clientEdge << c.windowEdge;
            EXPECT_EQ((exStyle & WS_EX_WINDOWEDGE) != 0, c.windowEdge) << c.clientEdge << c.windowEdge;
        }
    }
}

// Every message reaches the view layer first (it answers KEL_GET_VIEW with
// the view); the frames answer WM_NOTIFYFORMAT with ANSI.
TEST_F(FrameViewTest, TheViewLayerSeesMessagesFirst)
{
    auto* frame = make<TestFrame>(KelRect(0, 0, 100, 50));
    auto* plain = make<TestPlainShell>(KelRect(0, 0, 100, 50));
    map(*frame);
    map(*plain);
    for (KelShell* shell : { static_cast<KelShell*>(frame), static_cast<KelShell*>(plain) }) {
        HWND window = shell->getHWND();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(KelView::getViewFromWindow(window), static_cast<KelView*>(shell));
        EXPECT_EQ(SendMessage(window, WM_NOTIFYFORMAT, 0, NF_QUERY), 1);
    }
}

// The window object belongs to the view: destroying the window deletes
// nothing, and the shell can make a window again.
TEST_F(FrameViewTest, TheWindowObjectOutlivesItsWindow)
{
    auto* frame = make<TestFrame>(KelRect(0, 0, 100, 50));
    map(*frame);
    ASSERT_TRUE(frame->DestroyWindow());
    EXPECT_EQ(frame->m_hWnd, nullptr);
    EXPECT_EQ(frame->getRefCount(), 1);
    map(*frame);
    EXPECT_NE(frame->m_hWnd, nullptr);
}

// One dock bar per side however often docking is enabled, only on the
// sides asked for: the framework's dock bars, and torn-off bars float in
// the framework's floating frames.
TEST_F(FrameViewTest, DockingMakesOneDockBarPerSide)
{
    auto* frame = make<TestFrame>(KelRect(0, 0, 300, 200));
    map(*frame);
    frame->enableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_LEFT);
    frame->enableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_LEFT | CBRS_FLOAT_MULTI);
    struct Side {
        UINT id;
        DWORD style;
    };
    for (const Side& side : { Side { AFX_IDW_DOCKBAR_TOP, 0x2800 }, Side { AFX_IDW_DOCKBAR_LEFT, 0x1400 } }) {
        CControlBar* bar = frame->GetControlBar(side.id);
        ASSERT_NE(bar, nullptr) << side.id;
        EXPECT_EQ(bar->GetBarStyle() & 0xFF00, side.style) << side.id;
        EXPECT_EQ(GetWindowLong(bar->m_hWnd, GWL_STYLE) & 0x56000000, 0x56000000) << side.id;
        EXPECT_NE(dynamic_cast<KelDockBar*>(bar), nullptr) << side.id;
    }
    EXPECT_EQ(frame->GetControlBar(AFX_IDW_DOCKBAR_BOTTOM), nullptr);
    EXPECT_EQ(frame->GetControlBar(AFX_IDW_DOCKBAR_RIGHT), nullptr);
    int dockBars = 0;
    for (HWND child = GetWindow(frame->m_hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        dockBars += GetDlgCtrlID(child) >= int(AFX_IDW_DOCKBAR_TOP) && GetDlgCtrlID(child) <= int(AFX_IDW_DOCKBAR_BOTTOM);
    EXPECT_EQ(dockBars, 2);
    EXPECT_EQ(frame->m_pFloatingFrameClass, RUNTIME_CLASS(KelMiniDockFrameView));
}

// A closing frame lays nothing out: its status bar keeps its place.
TEST_F(FrameViewTest, AClosingFrameLaysNothingOut)
{
    auto* frame = make<TestFrame>(KelRect(0, 0, 300, 200));
    frame->insertChild(KelRef<KelView>(new Sized));
    map(*frame);
    CStatusBar bar;
    ASSERT_TRUE(bar.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR));
    bar.MoveWindow(0, 0, 10, 10);
    frame->fClosing = true;
    frame->RecalcLayout(TRUE);
    CRect placed;
    bar.GetWindowRect(&placed);
    EXPECT_EQ(placed.Width(), 10);
    frame->fClosing = false;
    frame->computeLayout(true);
    bar.GetWindowRect(&placed);
    EXPECT_GT(placed.Width(), 10) << "the frame's layout runs again";
    bar.DestroyWindow();
}

// While designed, a shell without an icon shows the company icon, and its
// icon object exists afterwards.
TEST_F(FrameViewTest, ADesignedShellWithoutAnIconShowsTheCompanyIcon)
{
    for (bool plain : { false, true }) {
        KelShell* shell = plain ? static_cast<KelShell*>(make<TestPlainShell>(KelRect(0, 0, 100, 50)))
                                : static_cast<KelShell*>(make<TestFrame>(KelRect(0, 0, 100, 50)));
        shell->setRearrangeMode(true);
        ASSERT_TRUE(shell->viewIsRearranging());
        ASSERT_FALSE(shell->getMinimizedIcon());
        map(*shell);
        KelRef<KelIcon> icon = shell->getMinimizedIcon();
        ASSERT_TRUE(icon) << plain;
        EXPECT_EQ(icon->getName(), KelAtom("companyIcon")) << plain;
        EXPECT_NE(GetClassLong(shell->getHWND(), GCL_HICON), 0u) << plain;
        shell->setRearrangeMode(false);
    }
}

TEST_F(FrameViewTest, TheShellTypeNamesTheShellClass)
{
    struct Case {
        const char* type;
        bool plain;
    };
    const Case cases[] = {
        { "KelCWndShellView", true }, { "Kel FrameView", false }, { "KelUnknownFrameView", false },
        { "", false },                { "kelcwndshellview", false },
    };
    for (const Case& c : cases) {
        KelShell* shell = kelNewShellOfType(KelAtom(c.type));
        ASSERT_NE(shell, nullptr) << c.type;
        shell->incrementRefCount();
        EXPECT_EQ(dynamic_cast<KelCWndShellView*>(shell) != nullptr, c.plain) << c.type;
        EXPECT_EQ(dynamic_cast<KelFrameView*>(shell) != nullptr, !c.plain) << c.type;
        EXPECT_EQ(shell->getClassName(), KelAtom(c.plain ? "KelCWndShellView" : "KelShell")) << c.type;
        shell->decrementRefCount();
    }
}

TEST_F(FrameViewTest, ARegisteredShellTypeIsMadeByItsMaker)
{
    static int made = 0;
    kelRegisterShellType(KelAtom("ViewsTestShellType"), [] () -> KelShell* { return nullptr; });
    // Registering again replaces the maker rather than adding a second one.
    kelRegisterShellType(KelAtom("ViewsTestShellType"), [] () -> KelShell* {
        ++made;
        return new KelCWndShellView;
    });
    KelShell* shell = kelNewShellOfType(KelAtom("ViewsTestShellType"));
    ASSERT_NE(shell, nullptr);
    shell->incrementRefCount();
    EXPECT_EQ(made, 1);
    EXPECT_NE(dynamic_cast<KelCWndShellView*>(shell), nullptr);
    shell->decrementRefCount();
    // Other types are not affected.
    shell = kelNewShellOfType(KelAtom("ViewsTestShellTypes"));
    shell->incrementRefCount();
    EXPECT_NE(dynamic_cast<KelFrameView*>(shell), nullptr);
    shell->decrementRefCount();
    EXPECT_EQ(made, 1);
}

// A framework whose registry table lies in a temporary store.
class StoreFrame : public KelFramework {
public:
    KelRef<KelRegistryTable> getRegistryTable() override
    {
        return KelRef<KelRegistryTable>(
            new KelRegistryTable(KelString("Software\\Tarnwick Frame Tests", 0), HKEY_CURRENT_USER));
    }
};

class DockedBar : public CControlBar {
public:
    BOOL Create(CWnd* parent, UINT id)
    {
        return CreateBar(nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0), parent, id);
    }
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override { return CSize(bStretch ? 32767 : 80, 20); }
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override { }
};

// Bar places are kept only for a shell whose window position is stored;
// loading places that name a bar the frame no longer has lays out the bars
// that remain.
TEST_F(FrameViewTest, BarPlacesComeBackWithoutABarThatIsGone)
{
    const std::string dir = testing_support::makeTempFolder("/tmp/frame-bars-XXXXXX");
    ::setenv("TW_CONFIG_DIR", dir.c_str(), 1);
    twResetRegistry();
    KelFramework::fMainFrame = new StoreFrame;
    auto app = std::make_unique<CWinApp>("Frame Tests");

    auto* frame = make<TestFrame>(KelRect(0, 0, 300, 200));
    frame->insertChild(KelRef<KelView>(new Sized(300, 200)));
    map(*frame);
    frame->ShowWindow(SW_SHOW);
    frame->enableDocking(CBRS_ALIGN_ANY);
    auto* kept = new DockedBar;
    auto* gone = new DockedBar;
    ASSERT_TRUE(kept->Create(frame, 301));
    ASSERT_TRUE(gone->Create(frame, 302));
    kept->EnableDocking(CBRS_ALIGN_ANY);
    gone->EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(kept, AFX_IDW_DOCKBAR_TOP);
    frame->DockControlBar(gone, AFX_IDW_DOCKBAR_LEFT);
    frame->RecalcLayout(TRUE);

    const std::string name = static_cast<const char*>(frame->getWindowName());
    frame->barState(false);
    {
        CDockState saved;
        saved.LoadState(name.c_str());
        EXPECT_EQ(saved.m_arrBarInfo.GetSize(), 0) << "no window position stored: nothing saved";
    }
    KelRef<KelRegistryTable> table = KelFramework::fMainFrame->getRegistryTable();

    table->pushKey(KelString("Window Position", 0));
    table->pushKey(KelString(name.c_str(), 0));
    table->setRegLong(KelString("Left", 0), 10);
    ASSERT_TRUE(frame->windowPositionValid());
    frame->barState(false);

    gone->DestroyWindow();
    delete gone;
    kept->ShowWindow(SW_HIDE);
    frame->ShowControlBar(kept, FALSE, FALSE);
    frame->barState(true);
    EXPECT_TRUE(kept->IsWindowVisible()) << "the kept bar is shown as it was saved";
    CRect placed;
    kept->GetWindowRect(&placed);
    EXPECT_GT(placed.Width(), 0);
    EXPECT_EQ(frame->GetControlBar(302), nullptr);

    kept->DestroyWindow();
    delete kept;
    app.reset();
    KelFramework::fMainFrame = nullptr;
    ::unsetenv("TW_CONFIG_DIR");
    twResetRegistry();
    std::filesystem::remove_all(dir);
}

// A frame with its status bar: the message pane stretching at the left,
// then CAP and NUM, both on.
TEST_F(FrameViewTest, AFrameWithItsStatusBar)
{
    twSetFontRendering(TW_FONTS_BUILTIN);
    auto* frame = make<TestFrame>(KelRect(0, 0, 0, 0));
    frame->setTitle(KelString("Frame"));
    frame->insertChild(KelRef<KelView>(new Sized(440, 60)));
    map(*frame);
    ASSERT_NE(frame->m_hWnd, nullptr);
    ShowWindow(frame->m_hWnd, SW_SHOW);
    SetForegroundWindow(frame->m_hWnd);
    pumpMessages();
    for (int key : { VK_CAPITAL, VK_NUMLOCK })
        if (!(GetKeyState(key) & 1))
            typeKey(key);
    pumpMessages();

    KelStatusObject status;
    status.add(0, KelString(), SBPS_STRETCH, 0, true, true);
    status.add(59137, KelString(), 0, 0, true, true);
    status.add(59138, KelString(), 0, 0, true, true);
    KelRef<KelStatusBar> bar(new KelStatusBar);
    bar->fShell = frame;
    ASSERT_TRUE(bar->Create(frame, 0x50008200, 59396));
    bar->invalidate(status.fStatusIndicatorList);
    KelShell::briefHelp = KelString("Ready");
    bar->OnUpdateCmdUI(frame, FALSE);
    frame->RecalcLayout(TRUE);
    UpdateWindow(frame->m_hWnd);
    EXPECT_EQ(std::string(static_cast<const char*>(bar->GetPaneText(1))), "CAP");
    EXPECT_EQ(bar->GetPaneStyle(2) & SBPS_DISABLED, 0u);
    expectViewsGolden(frame->m_hWnd, "frame-with-status-bar");

    typeKey(VK_CAPITAL);
    typeKey(VK_NUMLOCK);
    pumpMessages();
    KelShell::briefHelp = KelString();
    bar->DestroyWindow();
}

} // namespace
