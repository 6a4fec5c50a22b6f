// Docking: a frame that docks toolbars over an array of toolbar objects,
// the bars the dock view manager builds (their places, showing and hiding,
// clicks, layouts, saved places), and what a bar made outside a build
// takes.
#include <ctrlbar.hpp>
#include <dockvwmg.hpp>
#include <viewhooks.hpp>
#include <embedvw.hpp>
#include <frameview.hpp>
#include <glue.hpp>
#include <statusbar.hpp>

#include "tests/fixtures/golden.hpp"
#include "tests/fixtures/headless.hpp"
#include "tests/fixtures/viewtree.hpp"

#include <arglist.hpp>
#include <client.hpp>
#include <dataobject.hpp>
#include <dialog.hpp>
#include <framewk.hpp>
#include <regtab.hpp>
#include <status.hpp>
#include <toolbar.hpp>
#include <typedarray.hpp>

#include <platform/afx_app.hpp>
#include <platform/afx_frame.hpp>
#include <platform/gdi.hpp>
#include <platform/messages.hpp>
#include <platform/registry.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "tempfolder.hpp"

namespace {

// A view of a fixed size: a toolbar's button.
class Button : public KelView {
public:
    Button(long width = 24, long height = 22) : fWidth(width), fHeight(height) { }
    long desiredDrawableWidth() override { return fWidth; }
    long desiredDrawableHeight() override { return fHeight; }
    long fWidth;
    long fHeight;
};

class TestFrame : public KelFrameView {
public:
    using KelFrameView::fCanDockToolbars;
};

class TestBar : public KelControlBarView {
public:
    using KelControlBarView::fHeightGeometry;
    using KelControlBarView::fToolbarType;
    using KelControlBarView::fWidthGeometry;
};

// Records the drags a bar starts, without running the drag's loop.
class RecordingDockContext : public CDockContext {
public:
    using CDockContext::CDockContext;
    void StartDrag(CPoint) override { ++fDrags; }
    void ToggleDocking() override { ++fToggles; }
    int fDrags { 0 };
    int fToggles { 0 };
};

// The toolbar's dialog: its shell is the bar.
class BarDialog : public KelDialog {
public:
    BarDialog(KelClient* client, const KelDialogArg& args, KelControlBarView* bar) : KelDialog(client, args), fBar(bar) { }
    void* getNativeDialog() override { return static_cast<KelShell*>(fBar); }
    KelControlBarView* fBar;
};

// Builds each toolbar's bar as the shell factory does: a control bar whose
// content is a toolbar embedded view of buttons, mapped as a child of the
// frame.
class BarClient : public KelClient {
public:
    explicit BarClient(long identifier) : KelClient(identifier) { }
    KelDialog* createDialog(KelObject*, KelDialogArg& arg) override
    {
        // A child of the container the request names, in the shell type of
        // a control bar.
        if (!arg.fFirstFlag || arg.fShellName != KelAtom("KelControlBarView"))
            return nullptr;
        auto* frame = static_cast<KelContainer*>(arg.fUserData);
        auto* bar = new TestBar;
        bar->incrementRefCount();
        bar->fToolbarType = fToolbarType;
        auto* content = new KelToolbarEmbeddedView(bar);
        for (long width : fButtons) {
            if (width == 0)
                content->insertChild(KelRef<KelView>(new KelGlueView));
            else
                content->insertChild(KelRef<KelView>(new Button(width)));
        }
        bar->insertChild(KelRef<KelView>(content));
        bar->mapParent(frame, nullptr, nullptr);
        // The dialog shows its shell.
        bar->state(kelShowState, true);
        fBars.push_back(bar);
        fDialogs.emplace_back(new BarDialog(this, arg, bar));
        return fDialogs.back();
    }
    std::vector<long> fButtons { 24, 24, 0, 24 };
    long fToolbarType { 0 };
    std::vector<TestBar*> fBars;
    std::vector<KelRef<BarDialog>> fDialogs;
};

// Shows a toolbar object's bar through its manager, as the application's
// hook does; counts the calls that reach a manager not busy with its own
// update of the show state.
int gShowCalls = 0;
void showThroughManager(KelToolbarObject* toolbar, bool show, bool delay)
{
    auto* manager = static_cast<KelDockViewManager*>(toolbar->fDockManager);
    if (manager && !manager->fBusy)
        ++gShowCalls;
    if (manager && toolbar->getControlBar())
        manager->showToolbar(toolbar->getControlBar(), show, delay);
}

void pumpMessages()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
}

// A press and release at a screen point, given to the deepest window there
// as the window manager gives the user's.
void pressAt(HWND topLevel, POINT screen, UINT message = WM_LBUTTONDOWN)
{
    HWND window = topLevel;
    for (;;) {
        POINT local = screen;
        ScreenToClient(window, &local);
        HWND child = ChildWindowFromPoint(window, local);
        if (!child || child == window)
            break;
        window = child;
    }
    POINT local = screen;
    ScreenToClient(window, &local);
    SendMessage(window, message, MK_LBUTTON, MAKELPARAM(local.x, local.y));
    SendMessage(window, WM_LBUTTONUP, 0, MAKELPARAM(local.x, local.y));
}

CRect windowRect(CWnd* window)
{
    CRect rect;
    window->GetWindowRect(&rect);
    return rect;
}

class Docking : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        fClient = new BarClient(91);
        fSwitch = std::make_unique<KelCurrentClientSwitch>(fClient);
        fSavedShow = KelToolbarObject::fShowToolbarFunc.get();
        KelToolbarObject::fShowToolbarFunc = &showThroughManager;
        gShowCalls = 0;
    }
    void TearDown() override
    {
        if (fManager)
            fManager->unmapParent();
        for (TestBar* bar : fClient->fBars) {
            if (bar->m_hWnd)
                bar->DestroyWindow();
            dismantleViewTree(bar);
            bar->decrementRefCount();
        }
        fClient->fBars.clear();
        fClient->fDialogs.clear();
        fToolbars.removeAll();
        fManager = nullptr;
        if (fFrame) {
            if (fFrame->m_hWnd)
                fFrame->DestroyWindow();
            dismantleViewTree(fFrame);
            fFrame->decrementRefCount();
        }
        KelToolbarObject::fShowToolbarFunc = fSavedShow;
        fSwitch.reset();
        fClient = nullptr;
        HeadlessTest::TearDown();
    }

    // A frame that can dock toolbars, shown, with its manager mapped.
    void makeFrame(long width = 400, long height = 240)
    {
        fFrame = new TestFrame;
        fFrame->incrementRefCount();
        fFrame->fCanDockToolbars = true;
        fFrame->setTitle(KelString("Docking"));
        fFrame->insertChild(KelRef<KelView>(new Button(width, height)));
        fFrame->doMapping(KelRef<KelShell>(), KelRef<KelContainer>(), nullptr, nullptr);
        ASSERT_NE(fFrame->m_hWnd, nullptr);
        fFrame->ShowWindow(SW_SHOW);
        fManager = new KelDockViewManager;
        fManager->mapParent(fFrame, nullptr, nullptr);
        pumpMessages();
    }
    KelToolbarObject* addToolbar(const char* name, long x, long y, bool floating, bool shown, int side = 0)
    {
        auto* toolbar = new KelToolbarObject(new KelObject, KelAtom());
        toolbar->fToolbarName = KelString(name);
        toolbar->fX = x;
        toolbar->fY = y;
        toolbar->fFloat = floating;
        toolbar->fShowToolbar = shown;
        toolbar->fDockSide = side;
        toolbar->fDockID = 0xE700 + static_cast<unsigned>(fToolbars.length()) + 1;
        fToolbars.add(toolbar);
        return toolbar;
    }
    void bind()
    {
        fManager->invalidate(fToolbars);
        fManager->init();
        fFrame->RecalcLayout(TRUE);
        pumpMessages();
    }
    CControlBar* dockBar(UINT id) { return fFrame->GetControlBar(id); }

    KelRef<BarClient> fClient;
    std::unique_ptr<KelCurrentClientSwitch> fSwitch;
    TestFrame* fFrame { nullptr };
    KelRef<KelDockViewManager> fManager;
    KelArray<KelToolbarObject> fToolbars;
    void (*fSavedShow)(KelToolbarObject*, bool, bool) { nullptr };
};

// Three toolbars: docked at (1, 1) on the top, floating, and hidden at
// insertion on the left. The docked bar lies at its dock bar's top-left
// corner and takes the top's height from the client; the hidden one is
// placed in its dock bar but takes no room; the floating one lies outside
// the frame and takes none either.
// A bar that goes before its manager (the application's exit closes every
// shell, the bars among them) is forgotten by its toolbar: the manager
// passes over it, and unmapping the manager takes down only the bars still
// there.
TEST_F(Docking, ABarThatWentIsForgottenByItsToolbar)
{
    makeFrame();
    KelToolbarObject* gone = addToolbar("Gone", 1, 1, false, true, 0);
    KelToolbarObject* kept = addToolbar("Kept", 30, 1, false, true, 0);
    bind();
    KelControlBarView* keptBar = kept->getControlBar();
    ASSERT_NE(gone->getControlBar(), nullptr);
    ASSERT_NE(keptBar, nullptr);
    TestBar* bar = fClient->fBars.front();
    fClient->fBars.erase(fClient->fBars.begin());
    bar->DestroyWindow();
    dismantleViewTree(bar);
    bar->decrementRefCount();

    EXPECT_EQ(KelDockViewManager::liveBarOf(gone), nullptr);
    EXPECT_EQ(gone->getControlBar(), nullptr) << "the stale bar is forgotten";
    EXPECT_EQ(KelDockViewManager::liveBarOf(kept), keptBar);
    EXPECT_EQ(fManager->find(keptBar), 1);
    fManager->unmapParent();
    EXPECT_EQ(keptBar->m_pDockBar, nullptr) << "the bar still there is taken down";
    fManager = nullptr;
}

// The manager's picture while rearranged is the library's "dockvw".
TEST_F(Docking, TheManagersPictureIsTheLibrarysBitmap)
{
    KelRef<KelDockViewManager> manager(new KelDockViewManager);
    ASSERT_TRUE(KelDockViewManager::fBitmap);
    EXPECT_NE(KelDockViewManager::fBitmap->getResourceHandle(), nullptr);
    EXPECT_EQ(KelDockViewManager::fBitmap->getWidth(), 32);
    EXPECT_EQ(KelDockViewManager::fBitmap->getHeight(), 32);
}

TEST_F(Docking, ThreeToolbarsTakeTheirPlaces)
{
    makeFrame();
    KelToolbarObject* docked = addToolbar("Docked", 1, 1, false, true, 0);
    KelToolbarObject* floating = addToolbar("Floating", 500, 60, true, true, 0);
    KelToolbarObject* hidden = addToolbar("Hidden", 1, 1, false, false, 2);
    bind();
    ASSERT_TRUE(fManager->isValid());

    CControlBar* top = dockBar(AFX_IDW_DOCKBAR_TOP);
    CControlBar* left = dockBar(AFX_IDW_DOCKBAR_LEFT);
    ASSERT_NE(top, nullptr);
    ASSERT_NE(left, nullptr);
    struct Row {
        const char* name;
        KelToolbarObject* toolbar;
        CControlBar* dock;  // null: floating
        bool visible;
    };
    const Row rows[] = {
        { "docked", docked, top, true },
        { "floating", floating, nullptr, true },
        { "hidden", hidden, left, false },
    };
    for (const Row& row : rows) {
        KelControlBarView* bar = row.toolbar->getControlBar();
        ASSERT_NE(bar, nullptr) << row.name;
        EXPECT_EQ(bar->fDockViewManager, fManager.operator->()) << row.name;
        EXPECT_EQ(bar->IsWindowVisible() != FALSE, row.visible) << row.name;
        EXPECT_EQ(bar->IsFloating() != FALSE, row.dock == nullptr) << row.name;
        if (row.dock) {
            EXPECT_EQ(bar->m_pDockBar, row.dock) << row.name << ": placed in its dock bar";
        }
        char title[64] = {};
        bar->GetWindowText(title, sizeof title);
        EXPECT_STREQ(title, static_cast<const char*>(row.toolbar->fToolbarName)) << row.name;
        EXPECT_EQ(UINT(bar->GetDlgCtrlID()), row.toolbar->fDockID) << row.name;
    }

    // A dock bar's rows overlap its edges by the class library's border.
    const CRect dockedRect = windowRect(docked->getControlBar());
    const CRect topRect = windowRect(top);
    EXPECT_EQ(dockedRect.left, topRect.left) << "the docked bar at its dock bar's left edge";
    EXPECT_EQ(dockedRect.top, topRect.top - afxData.cyBorder2) << "and at its top";
    EXPECT_EQ(topRect.Height(), dockedRect.Height() - afxData.cyBorder2) << "the top takes the docked bar's height";
    EXPECT_EQ(windowRect(left).Width(), 0) << "the hidden bar takes no room";

    CRect frameClient;
    fFrame->GetClientRect(&frameClient);
    CRect client = frameClient;
    fFrame->getDockClientRect(client);
    struct ClientRow {
        const char* side;
        long expected;
        long actual;
    };
    const long border = afxData.cxBorder2;
    const ClientRow clientRows[] = {
        { "top", frameClient.top + dockedRect.Height() - border, client.top },
        { "left", frameClient.left, client.left },
        { "right", frameClient.right, client.right },
        { "bottom", frameClient.bottom, client.bottom },
    };
    for (const ClientRow& row : clientRows)
        EXPECT_EQ(row.actual, row.expected) << row.side;

    const CRect frameWindow = windowRect(fFrame);
    const CRect floatingWindow = windowRect(floating->getControlBar());
    CRect overlap;
    EXPECT_FALSE(overlap.IntersectRect(&frameWindow, &floatingWindow))
        << "the floating bar lies outside the frame";
}

// The array's notifications reach the manager by name, as its mapper
// calls them: an element inserted gets its bar, an element removed loses it.
TEST_F(Docking, TheArrayNotificationsByName)
{
    makeFrame();
    bind();
    KelToolbarObject* toolbar = addToolbar("Named", 1, 1, false, true, 0);
    auto call = [&](const char* function, KelParameterList& list) {
        try {
            return fManager->functionInvokeByName(KelAtom(function), list);
        } catch (const KelString&) {
            return false;
        }
    };
    KelDataObject element { KelData(static_cast<const KelProbeObject*>(toolbar)) };
    KelParameterList insert;
    insert.push(nullptr, KelData(0L));
    insert.push(&element, element.getValue(nullptr));
    ASSERT_TRUE(call("insert", insert));
    KelControlBarView* bar = toolbar->getControlBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->m_pDockBar, dockBar(AFX_IDW_DOCKBAR_TOP));

    KelParameterList remove;
    remove.push(nullptr, KelData(0L));
    ASSERT_TRUE(call("remove", remove));
    EXPECT_EQ(toolbar->getControlBar(), nullptr);
    EXPECT_EQ(bar->m_pDockBar, nullptr) << "taken out of its dock bar";
    EXPECT_EQ(static_cast<CDockBar*>(dockBar(AFX_IDW_DOCKBAR_TOP))->FindBar(bar), -1);
}

// The frame with a docked bar and its status bar, and the floating bar's
// mini frame beside it.
TEST_F(Docking, AFrameWithADockedBarAFloatingBarAndAStatusBar)
{
    twSetFontRendering(TW_FONTS_BUILTIN);
    makeFrame(320, 120);
    addToolbar("Docked", 1, 1, false, true, 0);
    KelToolbarObject* floating = addToolbar("Floating", 420, 40, true, true, 0);
    bind();
    KelStatusObject status;
    status.add(0, KelString(), SBPS_STRETCH, 0, true, true);
    KelRef<KelStatusBar> statusBar(new KelStatusBar);
    statusBar->fShell = fFrame;
    ASSERT_TRUE(statusBar->Create(fFrame, 0x50008200, 59396));
    statusBar->invalidate(status.fStatusIndicatorList);
    KelShell::briefHelp = KelString("Ready");
    statusBar->OnUpdateCmdUI(fFrame, FALSE);
    fFrame->RecalcLayout(TRUE);
    UpdateWindow(fFrame->m_hWnd);
    pumpMessages();
    expectViewsGolden(fFrame->m_hWnd, "frame-with-docked-bar");
    CWnd* miniFrame = floating->getControlBar()->GetParent()->GetParent();
    ASSERT_NE(miniFrame, nullptr);
    UpdateWindow(miniFrame->m_hWnd);
    expectViewsGolden(miniFrame->m_hWnd, "floating-bar");
    KelShell::briefHelp = KelString();
    statusBar->DestroyWindow();
}

// The floating bar's close box clears the show state and deselects its
// element; shown again, its element is the only one selected.
TEST_F(Docking, TheCloseBoxHidesAndShowingSelectsAlone)
{
    makeFrame();
    addToolbar("Docked", 1, 1, false, true, 0);
    KelToolbarObject* floating = addToolbar("Floating", 500, 60, true, true, 0);
    bind();
    fToolbars.singleSelectAt(1);
    KelControlBarView* bar = floating->getControlBar();
    ASSERT_NE(bar, nullptr);
    CWnd* miniFrame = bar->GetParent()->GetParent();
    ASSERT_NE(miniFrame, nullptr);

    miniFrame->SendMessage(WM_CLOSE, 0, 0);
    pumpMessages();
    EXPECT_FALSE(bar->IsWindowVisible());
    EXPECT_FALSE(static_cast<bool>(floating->fShowToolbar));
    EXPECT_FALSE(fToolbars.isSelected(1));

    fToolbars.singleSelectAt(0);
    fFrame->ShowControlBar(bar, TRUE, FALSE);
    pumpMessages();
    EXPECT_TRUE(static_cast<bool>(floating->fShowToolbar));
    EXPECT_TRUE(fToolbars.isSelected(1));
    EXPECT_FALSE(fToolbars.isSelected(0)) << "the shown bar's element alone";
    EXPECT_EQ(gShowCalls, 0) << "the manager's own updates call no show";
}

// A new show state shows or hides the bar once; the manager's own update
// of the show state does not come back as another call.
TEST_F(Docking, SettingTheShowStateShowsOrHidesOnce)
{
    makeFrame();
    KelToolbarObject* docked = addToolbar("Docked", 1, 1, false, true, 0);
    bind();
    KelControlBarView* bar = docked->getControlBar();
    ASSERT_NE(bar, nullptr);
    struct Step {
        bool show;
    };
    int calls = 0;
    for (const Step& step : { Step { false }, Step { true }, Step { false } }) {
        docked->fShowToolbar = step.show;
        pumpMessages();
        ++calls;
        EXPECT_EQ(gShowCalls, calls) << step.show;
        EXPECT_EQ(bar->IsWindowVisible() != FALSE, step.show) << step.show;
        EXPECT_EQ(static_cast<bool>(docked->fShowToolbar), step.show);
    }
}

// The library's own hook, installed as it loads, shows and hides a bar
// through the manager that built it.
TEST_F(Docking, TheLibrarysHookShowsAndHidesTheBarThroughItsManager)
{
    ASSERT_EQ(fSavedShow, &kelShowToolbar) << "installed at load";
    KelToolbarObject::fShowToolbarFunc = fSavedShow;
    makeFrame();
    KelToolbarObject* docked = addToolbar("Docked", 1, 1, false, true, 0);
    bind();
    KelControlBarView* bar = docked->getControlBar();
    ASSERT_NE(bar, nullptr);
    for (bool show : { false, true }) {
        docked->fShowToolbar = show;
        pumpMessages();
        EXPECT_EQ(bar->IsWindowVisible() != FALSE, show) << show;
    }
    KelToolbarObject loose;
    loose.showToolbar(false, false); // no bar yet: nothing to do
}

// A press between a docked bar's buttons drags it and a double click there
// toggles it between docked and floating; on a button neither happens.
TEST_F(Docking, APressBetweenButtonsStartsADrag)
{
    makeFrame();
    fClient->fButtons = { 24, 0, 24 };
    KelToolbarObject* docked = addToolbar("Docked", 1, 1, false, true, 0);
    bind();
    KelControlBarView* bar = docked->getControlBar();
    ASSERT_NE(bar, nullptr);
    auto* context = new RecordingDockContext(bar);
    delete bar->m_pDockContext;
    bar->m_pDockContext = context;
    KelView* content = bar->childView(0);
    auto centre = [&](KelView* view) {
        POINT point { int((view->getBounds().left + view->getBounds().right) / 2),
                      int((view->getBounds().top + view->getBounds().bottom) / 2) };
        ClientToScreen(content->getHWND() ? content->getHWND() : bar->m_hWnd, &point);
        return point;
    };
    struct Press {
        const char* where;
        POINT point;
        int drags;
    };
    const Press presses[] = {
        { "on the first button", centre(content->childView(0)), 0 },
        { "between the buttons", centre(content->childView(1)), 1 },
        { "on the second button", centre(content->childView(2)), 0 },
    };
    for (const Press& press : presses) {
        context->fDrags = 0;
        context->fToggles = 0;
        pressAt(fFrame->m_hWnd, press.point);
        EXPECT_EQ(context->fDrags, press.drags) << press.where;
        pressAt(fFrame->m_hWnd, press.point, WM_LBUTTONDBLCLK);
        EXPECT_EQ(context->fToggles, press.drags) << press.where << ", double click";
    }
}

// Hiding a bar's window is reported to its manager, except while the bar is
// dragged, when it is hidden only for a moment.
TEST_F(Docking, AHideDuringADragIsNotReported)
{
    makeFrame();
    KelToolbarObject* docked = addToolbar("Docked", 1, 1, false, true, 0);
    bind();
    KelControlBarView* bar = docked->getControlBar();
    ASSERT_NE(bar, nullptr);
    struct Case {
        const char* name;
        BOOL dragging;
        bool shownAfter;
    };
    for (const Case& c : { Case { "dragged", TRUE, true }, Case { "not dragged", FALSE, false } }) {
        bar->ShowWindow(SW_SHOW);
        docked->fShowToolbar = true;
        bar->m_pDockContext->m_bDragging = c.dragging;
        bar->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_HIDEWINDOW);
        bar->m_pDockContext->m_bDragging = FALSE;
        EXPECT_EQ(static_cast<bool>(docked->fShowToolbar), c.shownAfter) << c.name;
    }
}

// The layouts: a dynamically sized bar laid out as "Fixed" wraps; a
// "Dynamic" bar sized by the user keeps within its geometry plus borders.
TEST_F(Docking, LayoutCases)
{
    makeFrame();
    struct Case {
        const char* name;
        long toolbarType;
        unsigned long sizeStyle;
        long expectedType;
    };
    const Case cases[] = {
        { "fixed size, Fixed", KelControlBarView::kelToolbarFixed, CBRS_SIZE_FIXED, KelControlBarView::kelToolbarFixed },
        { "dynamic size, Fixed", KelControlBarView::kelToolbarFixed, CBRS_SIZE_DYNAMIC,
          KelControlBarView::kelToolbarDynamicWrap },
        { "dynamic size, Dynamic", KelControlBarView::kelToolbarDynamic, CBRS_SIZE_DYNAMIC,
          KelControlBarView::kelToolbarDynamic },
    };
    for (const Case& c : cases) {
        fClient->fToolbarType = c.toolbarType;
        KelToolbarObject* toolbar = addToolbar(c.name, 1, 1, false, true, 0);
        toolbar->fSizeStyle = c.sizeStyle;
        KelDataObject element(KelData(static_cast<const KelProbeObject*>(toolbar)));
        fManager->fActive = true;
        fManager->fToolbars = &fToolbars;
        fManager->insert(fToolbars.length() - 1, element);
        ASSERT_NE(toolbar->getControlBar(), nullptr) << c.name;
        EXPECT_EQ(toolbar->getControlBar()->getToolbarType(), c.expectedType) << c.name;
    }

    // The user sizes the "Dynamic" bar far beyond and far below its geometry.
    auto* bar = static_cast<TestBar*>(fToolbars[2]->getControlBar());
    const long b = 2 * bar->getBorderThickness();
    const KelGeometry width = bar->fWidthGeometry;
    const KelGeometry height = bar->fHeightGeometry;
    struct Sizing {
        int width;
        int height;
    };
    for (const Sizing& sizing : { Sizing { 5000, 3000 }, Sizing { 1, 1 } }) {
        WINDOWPOS pos {};
        pos.hwnd = bar->m_hWnd;
        pos.cx = sizing.width;
        pos.cy = sizing.height;
        pos.flags = SWP_NOMOVE | SWP_NOZORDER;
        bar->SendMessage(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
        EXPECT_GE(pos.cx, width.fMinimum + b) << sizing.width;
        EXPECT_LE(pos.cx, width.fMaximum + b) << sizing.width;
        EXPECT_GE(pos.cy, height.fMinimum + b) << sizing.height;
        EXPECT_LE(pos.cy, height.fMaximum + b) << sizing.height;
        EXPECT_EQ(bar->m_nMRUWidth, pos.cx) << "the most recent width";
    }
}

// Three docked bars wider together than the frame stay in the one row they
// were docked in.
TEST_F(Docking, ThreeWideBarsStayInOneRow)
{
    makeFrame(200, 120);
    fClient->fButtons = { 40, 40, 40 };
    for (long x : { 1L, 70L, 140L })
        addToolbar("Wide", x, 1, false, true, 0);
    bind();
    CRect client;
    fFrame->GetClientRect(&client);
    long total = 0;
    const long top = windowRect(fToolbars[0]->getControlBar()).top;
    for (long i = 0; i < fToolbars.length(); ++i) {
        const CRect place = windowRect(fToolbars[i]->getControlBar());
        total += place.Width();
        EXPECT_EQ(place.top, top) << i;
    }
    EXPECT_GT(total, client.Width()) << "wider than the frame";
}

// A toolbar narrower than one of its views puts each view on a row of its
// own; the separator at a break is hidden and leaves its width as a gap.
TEST_F(Docking, ANarrowToolbarPutsEachViewOnItsOwnRow)
{
    makeFrame();
    fClient->fButtons = { 24, 24, 0, 24 };
    fClient->fToolbarType = KelControlBarView::kelToolbarDynamicWrap;
    KelToolbarObject* toolbar = addToolbar("Narrow", 500, 60, true, true, 0);
    toolbar->fSizeStyle = CBRS_SIZE_DYNAMIC;
    bind();
    KelControlBarView* bar = toolbar->getControlBar();
    ASSERT_NE(bar, nullptr);
    auto* content = static_cast<KelToolbarEmbeddedView*>(bar->childView(0));
    const CSize size = bar->CalcDynamicLayout(10, LM_HORZ | LM_COMMIT);
    const long gap = content->childView(2)->getWidth();
    const long viewWidth = content->childView(0)->getWidth();
    const long viewHeight = content->childView(0)->getHeight();
    EXPECT_TRUE(content->getWrap(0));
    EXPECT_TRUE(content->getWrap(2)) << "the row breaks at the separator";
    EXPECT_EQ(size.cx - bar->getOutlineWidth(), viewWidth) << "one view wide";
    EXPECT_EQ(size.cy - bar->getOutlineHeight(), 3 * viewHeight + gap) << "three rows and the separator's gap";
}

// A "Dynamic Wrap" bar sized by its floating frame's border is given the
// frame's length, outline included: the bar takes the outline off until the
// layout is committed, which ends the sizing.
TEST_F(Docking, SizingFromTheFrameTakesTheOutlineOffUntilCommitted)
{
    makeFrame();
    fClient->fButtons = { 24, 24, 24, 24 };
    KelToolbarObject* toolbar = addToolbar("Sized", 500, 60, true, true, 0);
    toolbar->fSizeStyle = CBRS_SIZE_DYNAMIC;
    bind();
    KelControlBarView* bar = toolbar->getControlBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->getToolbarType(), KelControlBarView::kelToolbarDynamicWrap);
    const long viewWidth = bar->childView(0)->childView(0)->getWidth();
    // Two views fit the length, not the length less the outline.
    const int length = int(2 * viewWidth + bar->getOutlineWidth() - 1);
    const CSize plain = bar->CalcDynamicLayout(length, LM_HORZ);
    bar->fSizingFromFrame = true;
    const CSize fromFrame = bar->CalcDynamicLayout(length, LM_HORZ);
    EXPECT_TRUE(bar->fSizingFromFrame) << "until committed";
    EXPECT_LT(fromFrame.cx, plain.cx) << "the frame's length less the outline wraps sooner";
    bar->CalcDynamicLayout(length, LM_HORZ | LM_COMMIT);
    EXPECT_FALSE(bar->fSizingFromFrame);
    EXPECT_EQ(bar->CalcDynamicLayout(length, LM_HORZ), plain);
}

// The bars' places saved and loaded through the registry store; a bar the
// frame no longer has is passed over.
class StoreFrame : public KelFramework {
public:
    KelRef<KelRegistryTable> getRegistryTable() override
    {
        return KelRef<KelRegistryTable>(
            new KelRegistryTable(KelString("Software\\Tarnwick Docking Tests", 0), HKEY_CURRENT_USER));
    }
};

TEST_F(Docking, BarPlacesComeBackWithoutABarThatIsGone)
{
    const std::string dir = testing_support::makeTempFolder("/tmp/docking-bars-XXXXXX");
    ::setenv("TW_CONFIG_DIR", dir.c_str(), 1);
    twResetRegistry();
    KelFramework::fMainFrame = new StoreFrame;
    auto app = std::make_unique<CWinApp>("Docking Tests");

    makeFrame();
    KelToolbarObject* kept = addToolbar("Kept", 1, 1, false, true, 0);
    KelToolbarObject* gone = addToolbar("Gone", 1, 1, false, true, 2);
    bind();
    const std::string name = static_cast<const char*>(fFrame->getWindowName());
    KelRef<KelRegistryTable> table = KelFramework::fMainFrame->getRegistryTable();
    table->pushKey(KelString("Window Position", 0));
    table->pushKey(KelString(name.c_str(), 0));
    table->setRegLong(KelString("Left", 0), 10);
    ASSERT_TRUE(fFrame->windowPositionValid());
    fFrame->barState(false);

    KelControlBarView* goneBar = gone->getControlBar();
    // The array frees the element it removes.
    const unsigned int goneID = gone->fDockID;
    fManager->remove(goneBar, gone, -1);
    EXPECT_EQ(fToolbars.length(), 1) << "the element goes with its bar";
    goneBar->DestroyWindow();
    fFrame->ShowControlBar(kept->getControlBar(), FALSE, FALSE);
    fFrame->barState(true);
    KelControlBarView* keptBar = kept->getControlBar();
    EXPECT_TRUE(keptBar->IsWindowVisible()) << "shown as it was saved";
    EXPECT_EQ(keptBar->m_pDockBar, dockBar(AFX_IDW_DOCKBAR_TOP));
    EXPECT_EQ(fFrame->GetControlBar(goneID), nullptr);

    fManager->unmapParent();
    fManager = nullptr;
    app.reset();
    KelFramework::fMainFrame = nullptr;
    ::unsetenv("TW_CONFIG_DIR");
    twResetRegistry();
    std::filesystem::remove_all(dir);
}

// The toolbar being built is known only while its bar is built: afterwards,
// and for a bar made at any other moment, the defaults stand, not the last
// toolbar's (which may be gone by then).
TEST_F(Docking, ABarMadeOutsideABuildTakesTheDefaults)
{
    makeFrame();
    KelToolbarObject* toolbar = addToolbar("Built", 1, 1, false, true, 0);
    toolbar->fSizeStyle = CBRS_SIZE_DYNAMIC;
    bind();
    ASSERT_NE(toolbar->getControlBar(), nullptr);

    const KelToolbarObject defaults;
    EXPECT_EQ(std::string(KelDockViewManager::getCurrentDockTitle()), "Toolbar");
    EXPECT_EQ(KelDockViewManager::getCurrentDockBarStyle(), defaults.getDockStyle());
    EXPECT_EQ(KelDockViewManager::getCurrentDockID(), defaults.fDockID);

    auto* bar = new TestBar;
    bar->incrementRefCount();
    bar->insertChild(KelRef<KelView>(new KelToolbarEmbeddedView(bar)));
    bar->mapParent(fFrame, nullptr, nullptr);
    fClient->fBars.push_back(bar);
    ASSERT_NE(bar->m_hWnd, nullptr);
    char title[64] = {};
    bar->GetWindowText(title, sizeof title);
    EXPECT_STREQ(title, "Toolbar");
    EXPECT_EQ(UINT(bar->GetDlgCtrlID()), defaults.fDockID);
    EXPECT_EQ(bar->GetBarStyle() & 0xFFFF & ~DWORD(CBRS_TOOLTIPS | CBRS_BORDER_3D), defaults.getDockStyle() & 0xFFFF);
}

// At run time the manager takes no room and is not a focus stop.
TEST_F(Docking, TheManagerTakesNoRoomAtRunTime)
{
    KelRef<KelDockViewManager> manager(new KelDockViewManager);
    EXPECT_EQ(manager->desiredWidth(), 0);
    EXPECT_EQ(manager->desiredHeight(), 0);
    EXPECT_EQ(manager->maxWidth(), 0);
    EXPECT_FALSE(manager->canReceiveFocus());
    EXPECT_EQ(std::string(manager->getPrettyName()), "Dockable Window Manager");
    EXPECT_FALSE(manager->isValid());
}

} // namespace
