// Frames and control bars: the layout of bars docked on every side and a
// floating one, the dock bars' rows, the mini frame's caption and close box,
// the status bar's panes, and the multiple-document frame's children,
// menus and arrangements.
#include "../../gdi/tests/canvas.hpp"
#include "../../user/tests/wintest.hpp"

#include <platform/afx_frame.hpp>
#include <platform/input.hpp>
#include <platform/menu.hpp>
#include <platform/registry.hpp>
#include <platform/resource.hpp>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A bar of a fixed thickness: `across` thick, `along` long unless it
// stretches; it records the modes it was laid out with.
class TestBar : public CControlBar {
public:
    TestBar(int along, int across) : fAlong(along), fAcross(across) { }

    BOOL Create(CWnd* parent, LPCSTR name, DWORD style, UINT id)
    {
        return CreateBar(nullptr, WS_CHILD | WS_VISIBLE | style, CRect(0, 0, 0, 0), parent, id)
            && (SetWindowText(name), TRUE);
    }
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override
    {
        return bHorz ? CSize(bStretch ? 32767 : fAlong, fAcross) : CSize(fAcross, bStretch ? 32767 : fAlong);
    }
    CSize CalcDynamicLayout(int nLength, DWORD nMode) override
    {
        fModes.push_back(nMode);
        return CControlBar::CalcDynamicLayout(nLength, nMode);
    }
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override { ++fUpdates; }

    int fAlong;
    int fAcross;
    std::vector<DWORD> fModes;
    int fUpdates { 0 };
};

std::string rectText(const RECT& r)
{
    std::ostringstream out;
    out << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
    return out.str();
}

// A child's rectangle in its parent's client coordinates.
CRect placeIn(CWnd* wnd)
{
    CRect rect;
    wnd->GetWindowRect(&rect);
    ::MapWindowPoints(nullptr, ::GetParent(wnd->m_hWnd), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

class Frames : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        fFrame = new CFrameWnd;
        ASSERT_TRUE(fFrame->Create(nullptr, "Frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300)));
    }
    void TearDown() override
    {
        for (HWND window : fToDestroy)
            if (::IsWindow(window))
                ::DestroyWindow(window);
        if (::IsWindow(fFrameWindow()))
            ::DestroyWindow(fFrameWindow());
        WindowTest::TearDown();
    }
    HWND fFrameWindow() const { return fFrameHandle ? fFrameHandle : (fFrameHandle = fFrame->m_hWnd); }

    // The dock bar's rows: "A B | C", with '#id' for a place holder.
    static std::string rows(CDockBar* dock)
    {
        std::string out;
        for (int i = 1; i < dock->m_arrBars.GetSize(); ++i) {
            void* slot = dock->m_arrBars[i];
            std::string item;
            if (!slot) {
                if (i + 1 < dock->m_arrBars.GetSize())
                    out += " |";
                continue;
            }
            if (CControlBar* bar = dock->GetDockedControlBar(i)) {
                char name[32] = "";
                bar->GetWindowText(name, sizeof name);
                item = name;
            } else {
                item = "#" + std::to_string(reinterpret_cast<UINT_PTR>(slot));
            }
            out += (out.empty() ? "" : " ") + item;
        }
        return out;
    }
    CDockBar* dock(UINT id) { return dynamic_cast<CDockBar*>(fFrame->GetControlBar(id)); }

    CFrameWnd* fFrame { nullptr };
    mutable HWND fFrameHandle { nullptr };
    std::vector<HWND> fToDestroy;
};

} // namespace

// The frame's layout: the status bar made first is outermost, the top and
// bottom dock bars run the whole width, the left and right ones fit between
// them, the pane gets the rest; a floating bar takes nothing of it.
TEST_F(Frames, BarsDockedOnEachSideAndOneFloatingLayTheFrameOut)
{
    CStatusBar status;
    ASSERT_TRUE(status.Create(fFrame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 0xE804));
    const UINT ids[] = { ID_SEPARATOR };
    status.SetIndicators(ids, 1);
    CWnd pane;
    ASSERT_TRUE(pane.Create(nullptr, "pane", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), fFrame, AFX_IDW_PANE_FIRST));
    fFrame->EnableDocking(CBRS_ALIGN_ANY);
    TestBar top(120, 26), bottom(100, 20), left(60, 30), right(50, 24), floating(80, 22);
    struct Placed {
        TestBar* bar;
        const char* name;
        DWORD style;
        UINT id;
    };
    const Placed bars[] = {
        { &top, "top", CBRS_TOP, 101 },
        { &bottom, "bottom", CBRS_BOTTOM, 102 },
        { &left, "left", CBRS_LEFT, 103 },
        { &right, "right", CBRS_RIGHT, 104 },
        { &floating, "floating", CBRS_TOP, 105 },
    };
    for (const Placed& p : bars) {
        ASSERT_TRUE(p.bar->Create(fFrame, p.name, p.style, p.id));
        p.bar->EnableDocking(CBRS_ALIGN_ANY);
    }
    fFrame->DockControlBar(&top, AFX_IDW_DOCKBAR_TOP);
    fFrame->DockControlBar(&bottom, AFX_IDW_DOCKBAR_BOTTOM);
    fFrame->DockControlBar(&left, AFX_IDW_DOCKBAR_LEFT);
    fFrame->DockControlBar(&right, AFX_IDW_DOCKBAR_RIGHT);
    fFrame->FloatControlBar(&floating, CPoint(500, 100));
    fFrame->RecalcLayout();

    // The status bar is as high as the text (13) with its borders and margins.
    int statusHeight = status.CalcFixedLayout(TRUE, TRUE).cy;
    EXPECT_EQ(statusHeight, 2 + 2 + 1 + 13 + 4);
    // A dock bar holds its bars less the 2-pixel overlap of their borders at
    // the row's start and end, plus its own border line on the inner side.
    struct Row {
        CWnd* wnd;
        CRect expected;
    };
    const int bottomOfBars = 300 - statusHeight;
    const Row table[] = {
        { &status, CRect(0, 300 - statusHeight, 400, 300) },
        { dock(AFX_IDW_DOCKBAR_TOP), CRect(0, 0, 400, 26 - 4 + 2) },
        { dock(AFX_IDW_DOCKBAR_BOTTOM), CRect(0, bottomOfBars - 18, 400, bottomOfBars) },
        { dock(AFX_IDW_DOCKBAR_LEFT), CRect(0, 24, 28, bottomOfBars - 18) },
        { dock(AFX_IDW_DOCKBAR_RIGHT), CRect(400 - 22, 24, 400, bottomOfBars - 18) },
        { &pane, CRect(28, 24, 400 - 22, bottomOfBars - 18) },
        // The bars inside their dock bars' client areas.
        { &top, CRect(-2, -2, 118, 24) },
        { &left, CRect(-2, -2, 28, 58) },
    };
    for (const Row& row : table)
        EXPECT_EQ(rectText(placeIn(row.wnd)), rectText(row.expected)) << row.wnd->m_hWnd;

    // The floating bar sits in a floating frame of its size at the point.
    ASSERT_TRUE(floating.IsFloating());
    CWnd* floatingFrame = floating.m_pDockBar->GetParent();
    ASSERT_NE(floatingFrame, nullptr);
    EXPECT_TRUE(floatingFrame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)));
    CRect outer;
    floatingFrame->GetWindowRect(&outer);
    CRect inner;
    floatingFrame->GetClientRect(&inner);
    EXPECT_EQ(outer.TopLeft(), CPoint(500, 100));
    EXPECT_EQ(inner.Size(), CSize(80 - 4, 22 - 4));
    EXPECT_EQ(outer.Height() - inner.Height(), 2 * 4 + CMiniFrameWnd::CaptionHeight());
    // The modes: docked bars along their side, the floating one horizontal.
    EXPECT_EQ(top.fModes.back(), LM_HORZ | LM_HORZDOCK);
    EXPECT_EQ(left.fModes.back(), LM_VERTDOCK);
    EXPECT_EQ(floating.fModes.back(), LM_HORZ | LM_HORZDOCK);
    // Every bar is in the frame's list, the floating frame's dock bar too.
    for (const Placed& p : bars)
        EXPECT_TRUE(fFrame->m_listControlBars.Find(p.bar)) << p.name;
    EXPECT_TRUE(fFrame->m_listControlBars.Find(floating.m_pDockBar));
    EXPECT_EQ(fFrame->GetControlBar(0xE804), &status);
    EXPECT_EQ(fFrame->SendMessage(WM_NOTIFYFORMAT, 0, 3), NFR_ANSI);

    // Hidden, a bar gives its room back; a delayed hide waits for the idle time.
    fFrame->ShowControlBar(&left, FALSE, FALSE);
    EXPECT_EQ(placeIn(&pane).left, 0);
    fFrame->ShowControlBar(&right, FALSE, TRUE);
    EXPECT_EQ(placeIn(&pane).right, 400 - 22);
    fFrame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_EQ(placeIn(&pane).right, 400);
    EXPECT_FALSE(right.IsWindowVisible());
}

// A frame without its window cannot make dock bars: that is the resource
// exception, not a frame that silently cannot dock.
TEST_F(Frames, DockBarsThatCannotBeMadeThrowTheResourceException)
{
    CFrameWnd unmade;
    bool thrown = false;
    try {
        unmade.EnableDocking(CBRS_ALIGN_ANY);
    } catch (CException* caught) {
        thrown = dynamic_cast<CResourceException*>(caught) != nullptr;
        char text[128] = "";
        EXPECT_TRUE(caught->GetErrorMessage(text, sizeof text));
        EXPECT_STREQ(text, "A resource the program needs could not be obtained.");
        caught->Delete();
    }
    EXPECT_TRUE(thrown);
    EXPECT_EQ(unmade.m_listControlBars.GetCount(), 0);
}

// Docking with a rectangle puts the bar in the row it meets, at its place
// along it; without one, in a new last row. A row that is left empty goes.
TEST_F(Frames, DockBarRowsFollowDockingAndRemoving)
{
    fFrame->EnableDocking(CBRS_ALIGN_TOP);
    CDockBar* top = dock(AFX_IDW_DOCKBAR_TOP);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(dock(AFX_IDW_DOCKBAR_LEFT), nullptr);
    fFrame->EnableDocking(CBRS_ALIGN_TOP);
    int dockBars = 0;
    for (POSITION pos = fFrame->m_listControlBars.GetHeadPosition(); pos;)
        dockBars += static_cast<CControlBar*>(fFrame->m_listControlBars.GetNext(pos))->IsDockBar() ? 1 : 0;
    EXPECT_EQ(dockBars, 1) << "a second EnableDocking made another dock bar";

    TestBar a(100, 24), b(100, 24), c(80, 24), d(60, 24);
    TestBar* all[] = { &a, &b, &c, &d };
    const char* names[] = { "A", "B", "C", "D" };
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(all[i]->Create(fFrame, names[i], CBRS_TOP, 200 + UINT(i)));
        all[i]->EnableDocking(CBRS_ALIGN_TOP);
    }
    fFrame->DockControlBar(&a);
    fFrame->DockControlBar(&b);
    EXPECT_EQ(rows(top), "A | B");
    // Dropped at the right of A, in A's row.
    CRect screen;
    top->GetWindowRect(&screen);
    CRect drop(screen.left + 150, screen.top + 4, screen.left + 230, screen.top + 28);
    fFrame->DockControlBar(&c, top, &drop);
    EXPECT_EQ(rows(top), "A C | B");
    EXPECT_EQ(placeIn(&c).left, 150) << "the bar keeps its place along the row";
    // Dropped below the last row: a row of its own.
    CRect below(screen.left + 10, screen.bottom + 30, screen.left + 70, screen.bottom + 54);
    fFrame->DockControlBar(&d, top, &below);
    EXPECT_EQ(rows(top), "A C | B | D");
    EXPECT_EQ(top->GetDockedCount(), 4);

    struct Step {
        TestBar* bar;
        BOOL removed;
        const char* after;
    };
    const Step steps[] = {
        { &a, TRUE, "C | B | D" },
        { &b, TRUE, "C | D" },
        { &b, FALSE, "C | D" },  // not there any more
        { &d, TRUE, "C" },
    };
    for (const Step& step : steps) {
        EXPECT_EQ(top->RemoveControlBar(step.bar), step.removed);
        EXPECT_EQ(rows(top), step.after);
    }
    // A place holder keeps a bar's slot by its identifier.
    EXPECT_TRUE(top->RemoveControlBar(&c, -1, 1));
    EXPECT_EQ(rows(top), "#202");
    EXPECT_EQ(top->GetDockedCount(), 0);
    c.m_pDockBar = nullptr; // as a caller that takes a bar out does
    fFrame->DockControlBar(&c, top, nullptr);
    EXPECT_EQ(rows(top), "C") << "docking again takes the place holder away";
}

namespace {

// A side whose bars never wrap, as a derived dock bar may have it.
class OneRowDockBar : public CDockBar {
protected:
    BOOL WrapsBeyondRow() const override { return FALSE; }
};

} // namespace

// Bars wider than the frame: one that would pass the far edge is pulled
// back to end there, but never over the bar before it; one that would start
// beyond the edge starts a new row, unless the dock bar keeps one row, in
// which the last bars end at the far edge, over the ones before.
TEST_F(Frames, ARowTooLongForTheFrameRightJustifiesAndWraps)
{
    struct Case {
        bool oneRow;
        int length;
        const char* rows;
        int lastLeft;
    };
    const Case cases[] = {
        { false, 100, "A B C", 400 - 98 },
        { false, 250, "A B | C", -2 },
        { true, 250, "A B C", 400 - 248 },
    };
    for (const Case& c : cases) {
        auto* frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, "Frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300)));
        OneRowDockBar oneRow;
        if (c.oneRow) {
            oneRow.m_bAutoDelete = FALSE;
            ASSERT_TRUE(oneRow.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_DOCKBAR_TOP));
        }
        frame->EnableDocking(CBRS_ALIGN_TOP);
        auto* top = dynamic_cast<CDockBar*>(frame->GetControlBar(AFX_IDW_DOCKBAR_TOP));
        ASSERT_EQ(top == &oneRow, c.oneRow);
        TestBar a(c.length, 24), b(c.length, 24), last(c.length, 24);
        TestBar* bars[] = { &a, &b, &last };
        const char* names[] = { "A", "B", "C" };
        CRect screen;
        top->GetWindowRect(&screen);
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(bars[i]->Create(frame, names[i], CBRS_TOP, 301 + UINT(i)));
            bars[i]->EnableDocking(CBRS_ALIGN_TOP);
            CRect drop(screen.left + i * 160, screen.top, screen.left + i * 160 + c.length, screen.top + 24);
            frame->DockControlBar(bars[i], top, &drop);
        }
        frame->RecalcLayout();
        EXPECT_EQ(rows(top), c.rows) << c.length << (c.oneRow ? " one row" : "");
        EXPECT_EQ(placeIn(&last).left, c.lastLeft) << c.length << (c.oneRow ? " one row" : "");
        frame->DestroyWindow();
    }
}

// Floating and docking again: the floating frame holds the bar, a double
// click on its caption docks the bar where it was, and the empty frame goes.
TEST_F(Frames, AFloatingBarDocksBackWhereItWasAndItsFrameGoes)
{
    fFrame->EnableDocking(CBRS_ALIGN_ANY);
    TestBar bar(90, 24);
    ASSERT_TRUE(bar.Create(fFrame, "Tools", CBRS_TOP, 401));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    fFrame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
    bar.m_pDockContext->ToggleDocking();
    ASSERT_TRUE(bar.IsFloating());
    EXPECT_EQ(rows(dock(AFX_IDW_DOCKBAR_TOP)), "#401") << "its place is kept for it";
    auto* floating = dynamic_cast<CMiniDockFrameWnd*>(bar.m_pDockBar->GetParent());
    ASSERT_NE(floating, nullptr);
    HWND floatingWindow = floating->m_hWnd;
    EXPECT_EQ(floating->m_strCaption, "Tools") << "the caption is the bar's title";
    EXPECT_TRUE(bar.m_dwStyle & CBRS_FLOATING);

    // Closing the floating frame hides the bar, the frame stays.
    floating->SendMessage(WM_CLOSE);
    EXPECT_TRUE(::IsWindow(floatingWindow));
    EXPECT_FALSE(bar.IsWindowVisible());
    fFrame->ShowControlBar(&bar, TRUE, FALSE);
    EXPECT_TRUE(::IsWindowVisible(floatingWindow));

    CRect caption;
    ::GetWindowRect(floatingWindow, &caption);
    CPoint onCaption(caption.left + 10, caption.top + 4 + 5);
    EXPECT_EQ(::SendMessage(floatingWindow, WM_NCHITTEST, 0, MAKELPARAM(onCaption.x, onCaption.y)), HTCAPTION);
    ::SendMessage(floatingWindow, WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(onCaption.x, onCaption.y));
    EXPECT_FALSE(bar.IsFloating());
    EXPECT_EQ(rows(dock(AFX_IDW_DOCKBAR_TOP)), "Tools");
    EXPECT_FALSE(bar.m_dwStyle & CBRS_FLOATING);
    pump();
    EXPECT_FALSE(::IsWindow(floatingWindow)) << "the empty floating frame goes";
    EXPECT_EQ(fFrame->GetControlBar(AFX_IDW_DOCKBAR_FLOAT), nullptr);
}

// Dragging a bar with the mouse: let go over the frame's middle it floats
// there, moved as far as the mouse; let go on an empty side it docks there.
// Escape leaves it where it was.
TEST_F(Frames, DraggingABarFloatsItOrDocksItWhereItIsLetGo)
{
    fFrame->EnableDocking(CBRS_ALIGN_ANY);
    TestBar bar(90, 24);
    ASSERT_TRUE(bar.Create(fFrame, "Tools", CBRS_TOP, 601));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    fFrame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
    ::SetForegroundWindow(fFrame->m_hWnd);
    auto drag = [&](CPoint from, CPoint to, bool escape) {
        twInjectMouseMove(from.x, from.y);
        twInjectMouseButton(VK_LBUTTON, TRUE);
        twInjectMouseMove((from.x + to.x) / 2, (from.y + to.y) / 2);
        twInjectMouseMove(to.x, to.y);
        if (escape)
            twInjectKey(VK_ESCAPE, TRUE);
        twInjectMouseButton(VK_LBUTTON, FALSE);
        pump();
    };
    CRect start;
    bar.GetWindowRect(&start);
    drag(CPoint(start.left + 20, start.top + 10), CPoint(start.left + 220, start.top + 160), true);
    EXPECT_FALSE(bar.IsFloating()) << "Escape leaves the bar docked";

    // Pressed elsewhere than before, so that the press is no double click.
    drag(CPoint(start.left + 50, start.top + 10), CPoint(start.left + 250, start.top + 160), false);
    ASSERT_TRUE(bar.IsFloating());
    CRect floating;
    bar.m_pDockBar->GetParent()->GetWindowRect(&floating);
    EXPECT_EQ(floating.TopLeft(), CPoint(start.left + 200, start.top + 150));

    CRect now;
    bar.GetWindowRect(&now);
    CRect frame;
    fFrame->GetWindowRect(&frame);
    drag(CPoint(now.left + 10, now.top + 5), CPoint(frame.left + 2, frame.top + 150), false);
    EXPECT_FALSE(bar.IsFloating());
    EXPECT_EQ(bar.m_pDockBar, dock(AFX_IDW_DOCKBAR_LEFT));
    EXPECT_TRUE(bar.m_dwStyle & CBRS_ALIGN_LEFT) << "the bar takes the side's orientation";
}

// The mini frame's caption is as high as the caption bitmap; its close box
// answers HTSYSMENU, and a press and release on it close the frame, a
// release elsewhere does not.
TEST_F(Frames, TheMiniFramesCloseBoxClosesItOnlyWhenReleasedOverIt)
{
    EXPECT_EQ(CMiniFrameWnd::CaptionHeight(), 15);
    // The bitmap is found as the class library's own resource.
    HINSTANCE holder = AfxFindResourceHandle(MAKEINTRESOURCE(AFX_IDB_MINIFRAME_MENU), RT_BITMAP);
    HBITMAP bitmap = LoadBitmap(holder, MAKEINTRESOURCE(AFX_IDB_MINIFRAME_MENU));
    ASSERT_NE(bitmap, nullptr);
    BITMAP info {};
    ASSERT_TRUE(GetObject(bitmap, sizeof info, &info));
    EXPECT_EQ(info.bmHeight, CMiniFrameWnd::CaptionHeight());
    DeleteObject(bitmap);
    struct Case {
        int releaseDx;
        bool closes;
    };
    for (const Case& c : { Case { 0, true }, Case { -60, false } }) {
        auto* mini = new CMiniFrameWnd;
        ASSERT_TRUE(mini->CreateEx(0, nullptr, "Palette", WS_POPUP | WS_VISIBLE | WS_SYSMENU | MFS_THICKFRAME,
                                   CRect(100, 100, 260, 200), fFrame));
        HWND window = mini->m_hWnd;
        CRect client;
        mini->GetClientRect(&client);
        EXPECT_EQ(client.Size(), CSize(160 - 8, 100 - 8 - 15));
        CRect box = mini->CloseBoxRect();
        EXPECT_EQ(rectText(box), rectText(CRect(160 - 4 - 15, 4, 160 - 4, 4 + 15)));
        CPoint inBox(100 + box.CenterPoint().x, 100 + box.CenterPoint().y);
        struct Hit {
            CPoint at;
            LRESULT code;
        };
        const Hit hits[] = {
            { inBox, HTSYSMENU },
            { CPoint(120, 110), HTCAPTION },
            { CPoint(150, 150), HTCLIENT },
            { CPoint(101, 150), HTLEFT },
            { CPoint(150, 198), HTBOTTOM },
        };
        for (const Hit& hit : hits)
            EXPECT_EQ(::SendMessage(window, WM_NCHITTEST, 0, MAKELPARAM(hit.at.x, hit.at.y)), hit.code)
                << hit.at.x << "," << hit.at.y;

        ::SetForegroundWindow(window);
        twInjectMouseMove(inBox.x, inBox.y);
        twInjectMouseButton(VK_LBUTTON, TRUE);
        twInjectMouseMove(inBox.x + c.releaseDx, inBox.y);
        twInjectMouseButton(VK_LBUTTON, FALSE);
        pump();
        EXPECT_EQ(::IsWindow(window) == FALSE, c.closes) << c.releaseDx;
        if (::IsWindow(window)) {
            EXPECT_FALSE(mini->m_bSysTracking);
            ::DestroyWindow(window);
        }
    }
}

TEST_F(Frames, TheMiniFramesCaptionFollowsItsText)
{
    auto* mini = new CMiniFrameWnd;
    ASSERT_TRUE(mini->CreateEx(0, nullptr, "One", WS_POPUP | WS_SYSMENU, CRect(0, 0, 100, 60), fFrame));
    EXPECT_EQ(mini->m_strCaption, "One");
    mini->SetWindowText("Two");
    EXPECT_EQ(mini->m_strCaption, "Two");
    // Without a system menu there is no close box.
    mini->ModifyStyle(WS_SYSMENU, 0);
    EXPECT_TRUE(mini->CloseBoxRect().IsRectEmpty());
    mini->DestroyWindow();
}

// Status panes: the standard indicators' texts, their widths from the text,
// the first pane stretching over the rest, the key indicators following
// their keys at the idle time.
TEST_F(Frames, StatusPanesAfterAnUpdate)
{
    CStatusBar status;
    ASSERT_TRUE(status.Create(fFrame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 0xE804));
    EXPECT_EQ(status.GetDlgCtrlID(), 59396);
    EXPECT_EQ(status.GetBarStyle(), CBRS_BOTTOM);
    EXPECT_EQ(status.GetStyle() & 0xFFFF, 0u) << "the bar's style bits are not the window's";
    const UINT ids[] = { ID_SEPARATOR, 59137, 59138, 59139, 59142 };
    ASSERT_TRUE(status.SetIndicators(ids, 5));
    fFrame->RecalcLayout();
    const char* texts[] = { "", "CAP", "NUM", "SCRL", "KANA" };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(status.GetPaneText(i), texts[i]) << i;
        EXPECT_EQ(status.CommandToIndex(ids[i]), i);
    }
    EXPECT_EQ(status.CommandToIndex(12345), -1);
    UINT id = 0, style = 0;
    int width = 0;
    status.GetPaneInfo(0, id, style, width);
    EXPECT_EQ(style, SBPS_NOBORDERS | SBPS_STRETCH);
    EXPECT_EQ(width, GetSystemMetrics(SM_CXMAXIMIZED) / 4);

    // The panes from the left, 2 pixels apart, the last one ending at the
    // bar's right edge because the first stretched.
    CRect client;
    status.GetClientRect(&client);
    CRect last;
    status.GetItemRect(4, &last);
    EXPECT_EQ(last.right, client.right);
    for (int i = 1; i < 5; ++i) {
        CRect before, pane;
        status.GetItemRect(i - 1, &before);
        status.GetItemRect(i, &pane);
        EXPECT_EQ(pane.left, before.right + 2) << i;
        status.GetPaneInfo(i, id, style, width);
        EXPECT_EQ(pane.Width(), width + 6) << i;
    }
    EXPECT_FALSE(status.SetPaneText(5, "out of range"));
    EXPECT_TRUE(status.SetPaneText(0, "Ready"));
    char text[16] = "";
    status.GetWindowText(text, sizeof text);
    EXPECT_STREQ(text, "Ready") << "the window's text is the message pane's";

    // Caps Lock on, the others off: only CAP is enabled at the idle time.
    ::SetForegroundWindow(fFrame->m_hWnd);
    ::SetFocus(fFrame->m_hWnd);
    twInjectKey(VK_CAPITAL, TRUE);
    twInjectKey(VK_CAPITAL, FALSE);
    pump();
    ASSERT_TRUE(GetKeyState(VK_CAPITAL) & 1);
    fFrame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    EXPECT_FALSE(status.GetPaneStyle(1) & SBPS_DISABLED);
    for (int i = 2; i < 5; ++i)
        EXPECT_TRUE(status.GetPaneStyle(i) & SBPS_DISABLED) << i;
    EXPECT_FALSE(status.GetPaneStyle(0) & SBPS_DISABLED) << "the message pane is left alone";
    twInjectKey(VK_CAPITAL, TRUE);
    twInjectKey(VK_CAPITAL, FALSE);
    pump();
}

namespace {

// A frame that speaks for some of its status panes: 700 shows a line
// number and is pressed out, 701 is disabled, 704 would say "frame" but the
// bar speaks for it first; 702 has no handler at all, 703 only a command
// handler.
class UpdatingFrame : public CFrameWnd {
public:
    void OnUpdateLine(CCmdUI* pCmdUI)
    {
        pCmdUI->SetText(("Ln " + std::to_string(++fLine)).c_str());
        pCmdUI->SetCheck(1);
    }
    void OnUpdateOff(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    void OnUpdateOwn(CCmdUI* pCmdUI) { pCmdUI->SetText("frame"); }
    void OnCommand703() { }
    int fLine { 0 };
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(UpdatingFrame, CFrameWnd)
    ON_UPDATE_COMMAND_UI(700, OnUpdateLine)
    ON_UPDATE_COMMAND_UI(701, OnUpdateOff)
    ON_UPDATE_COMMAND_UI(704, OnUpdateOwn)
    ON_COMMAND(703, OnCommand703)
END_MESSAGE_MAP()

class OwnPaneBar : public CStatusBar {
public:
    void OnUpdateOwn(CCmdUI* pCmdUI) { pCmdUI->SetText("bar"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(OwnPaneBar, CStatusBar)
    ON_UPDATE_COMMAND_UI(704, OnUpdateOwn)
END_MESSAGE_MAP()

} // namespace

// Panes other than the key indicators take what their command's update
// handlers say at every idle update: the bar's own handlers before the
// frame's; a pane without a handler is never disabled for it.
TEST_F(Frames, StatusPanesFollowTheirUpdateHandlers)
{
    auto* frame = new UpdatingFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Updating", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300)));
    fToDestroy.push_back(frame->m_hWnd);
    OwnPaneBar status;
    ASSERT_TRUE(status.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 0xE804));
    const UINT ids[] = { ID_SEPARATOR, 700, 701, 702, 704 };
    ASSERT_TRUE(status.SetIndicators(ids, 5));
    status.SetPaneText(0, "Ready");
    status.SetPaneText(3, "mine");
    for (int round = 1; round <= 2; ++round)
        frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    EXPECT_EQ(status.GetPaneText(1), "Ln 2") << "asked at every update";
    EXPECT_TRUE(status.GetPaneStyle(1) & SBPS_POPOUT);
    EXPECT_FALSE(status.GetPaneStyle(1) & SBPS_DISABLED);
    EXPECT_TRUE(status.GetPaneStyle(2) & SBPS_DISABLED);
    EXPECT_FALSE(status.GetPaneStyle(3) & SBPS_DISABLED) << "no handler: left as it is";
    EXPECT_EQ(status.GetPaneText(3), "mine");
    EXPECT_EQ(status.GetPaneText(4), "bar");
    EXPECT_EQ(status.GetPaneText(0), "Ready") << "the message pane is no command's";
    EXPECT_EQ(frame->fLine, 2) << "one update per pane and round";
}

// The item of an update handler reaches a menu entry or a control too; with
// bDisableIfNoHndler an item that no one handles is disabled unless its
// command has a handler of its own.
TEST_F(Frames, CommandItemsOfMenusAndControlsAndTheDisableRule)
{
    auto* frame = new UpdatingFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Updating", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300)));
    fToDestroy.push_back(frame->m_hWnd);
    HMENU popup = CreatePopupMenu();
    AppendMenu(popup, MF_STRING, 700, "Line");
    AppendMenu(popup, MF_STRING, 702, "Nobody's");
    CMenu menu;
    menu.Attach(popup);
    CCmdUI item;
    item.m_pMenu = &menu;
    item.m_nID = 700;
    item.m_nIndex = 0;
    EXPECT_TRUE(item.DoUpdate(frame, TRUE));
    char entry[16] = "";
    GetMenuString(popup, 0, entry, sizeof entry, MF_BYPOSITION);
    EXPECT_STREQ(entry, "Ln 1");
    EXPECT_TRUE(GetMenuState(popup, 0, MF_BYPOSITION) & MF_CHECKED);
    item.m_nID = 702;
    item.m_nIndex = 1;
    EXPECT_FALSE(item.DoUpdate(frame, FALSE));
    EXPECT_FALSE(GetMenuState(popup, 1, MF_BYPOSITION) & MF_GRAYED);
    EXPECT_FALSE(item.DoUpdate(frame, TRUE));
    EXPECT_TRUE(GetMenuState(popup, 1, MF_BYPOSITION) & MF_GRAYED) << "nobody handles 702";
    AppendMenu(popup, MF_STRING, 703, "Command");
    item.m_nID = 703;
    item.m_nIndex = 2;
    item.DoUpdate(frame, TRUE);
    EXPECT_FALSE(GetMenuState(popup, 2, MF_BYPOSITION) & MF_GRAYED) << "703 has a command handler";

    CWnd control;
    ASSERT_TRUE(control.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), frame, 1));
    CCmdUI other;
    other.m_pOther = &control;
    other.m_nID = 701;
    other.DoUpdate(frame, FALSE);
    EXPECT_FALSE(control.IsWindowEnabled());
    other.m_nID = 700;
    other.DoUpdate(frame, FALSE);
    char text[16] = "";
    control.GetWindowText(text, sizeof text);
    EXPECT_STREQ(text, "Ln 2");
    menu.Detach();
    DestroyMenu(popup);
}

// --- Bar state ------------------------------------------------------------------------------------

// The bars' state goes to the registry store and comes back: docked rows,
// places along them, floating frames where they were, hidden bars hidden; a
// record of a bar the frame no longer has is passed over.
TEST_F(Frames, TheBarStateMakesARoundTripThroughTheRegistryStore)
{
    std::string store = fDirectory + "/config";
    ASSERT_EQ(::setenv("TW_CONFIG_DIR", store.c_str(), 1), 0);
    fFrame->EnableDocking(CBRS_ALIGN_ANY);
    TestBar a(100, 24), b(60, 30), c(80, 22), d(70, 24), gone(50, 24);
    struct Named {
        TestBar* bar;
        const char* name;
        UINT id;
    };
    const Named bars[] = { { &a, "A", 701 }, { &b, "B", 702 }, { &c, "C", 703 }, { &d, "D", 704 }, { &gone, "E", 705 } };
    for (const Named& n : bars) {
        ASSERT_TRUE(n.bar->Create(fFrame, n.name, CBRS_TOP, n.id));
        n.bar->EnableDocking(CBRS_ALIGN_ANY);
    }
    fFrame->DockControlBar(&a, AFX_IDW_DOCKBAR_TOP);
    fFrame->DockControlBar(&d, AFX_IDW_DOCKBAR_TOP);
    fFrame->DockControlBar(&gone, AFX_IDW_DOCKBAR_TOP);
    fFrame->DockControlBar(&b, AFX_IDW_DOCKBAR_LEFT);
    fFrame->FloatControlBar(&c, CPoint(500, 100));
    CRect screen;
    dock(AFX_IDW_DOCKBAR_TOP)->GetWindowRect(&screen);
    CRect along(screen.left + 130, screen.top, screen.left + 200, screen.top + 24);
    fFrame->DockControlBar(&d, dock(AFX_IDW_DOCKBAR_TOP), &along);
    fFrame->ShowControlBar(&gone, FALSE, FALSE);
    fFrame->ShowControlBar(&b, FALSE, FALSE);
    ASSERT_EQ(rows(dock(AFX_IDW_DOCKBAR_TOP)), "A D | E");
    const int dLeft = placeIn(&d).left;
    fFrame->SaveBarState("Layout");

    // Everything moves about, and one bar goes.
    fFrame->DockControlBar(&c, AFX_IDW_DOCKBAR_RIGHT);
    fFrame->FloatControlBar(&a, CPoint(300, 300));
    fFrame->DockControlBar(&b, AFX_IDW_DOCKBAR_BOTTOM);
    fFrame->DockControlBar(&d, AFX_IDW_DOCKBAR_BOTTOM);
    fFrame->ShowControlBar(&b, TRUE, FALSE);
    fFrame->ShowControlBar(&gone, TRUE, FALSE);
    gone.DestroyWindow();
    pump();

    fFrame->LoadBarState("Layout");
    pump();
    EXPECT_EQ(rows(dock(AFX_IDW_DOCKBAR_TOP)), "A D");
    EXPECT_EQ(placeIn(&d).left, dLeft);
    EXPECT_EQ(rows(dock(AFX_IDW_DOCKBAR_LEFT)), "B");
    EXPECT_FALSE(b.IsWindowVisible()) << "hidden when the state was saved";
    EXPECT_EQ(rows(dock(AFX_IDW_DOCKBAR_RIGHT)), "");
    EXPECT_EQ(rows(dock(AFX_IDW_DOCKBAR_BOTTOM)), "");
    ASSERT_TRUE(c.IsFloating());
    CRect floating;
    c.m_pDockBar->GetParent()->GetWindowRect(&floating);
    EXPECT_EQ(floating.TopLeft(), CPoint(500, 100));
    EXPECT_TRUE(c.m_pDockBar->GetParent()->IsWindowVisible());
    EXPECT_FALSE(a.IsFloating());
    // The stored state is plain values under the application's key.
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Application\\Application\\Layout-Summary", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    DWORD count = 0, type = 0, size = sizeof count;
    EXPECT_EQ(RegQueryValueEx(key, "Bars", nullptr, &type, reinterpret_cast<BYTE*>(&count), &size), ERROR_SUCCESS);
    EXPECT_EQ(count, 5u + 5u) << "four dock bars, one floating dock bar and five bars";
    RegCloseKey(key);
    ::unsetenv("TW_CONFIG_DIR");
}

// The records a frame gives of its bars, and records written by hand put
// back: a dock bar takes the rows its record names (an identifier the frame
// has no bar for is passed over), a floating dock bar's record makes a
// floating frame at its place.
TEST_F(Frames, DockStateRecordsAndPuttingThemBack)
{
    fFrame->EnableDocking(CBRS_ALIGN_ANY);
    TestBar a(100, 24), b(60, 24), c(80, 24);
    TestBar* bars[] = { &a, &b, &c };
    const char* names[] = { "A", "B", "C" };
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(bars[i]->Create(fFrame, names[i], CBRS_TOP, UINT(701 + i)));
        bars[i]->EnableDocking(CBRS_ALIGN_ANY);
    }
    fFrame->DockControlBar(&a, AFX_IDW_DOCKBAR_TOP);
    CRect screen;
    dock(AFX_IDW_DOCKBAR_TOP)->GetWindowRect(&screen);
    CRect along(screen.left + 150, screen.top, screen.left + 210, screen.top + 24);
    fFrame->DockControlBar(&b, dock(AFX_IDW_DOCKBAR_TOP), &along);
    fFrame->DockControlBar(&c, AFX_IDW_DOCKBAR_TOP);
    ASSERT_EQ(rows(dock(AFX_IDW_DOCKBAR_TOP)), "A B | C");

    CDockState state;
    fFrame->GetDockState(state);
    ASSERT_EQ(state.m_arrBarInfo.GetSize(), 4 + 3);
    auto find = [&state](UINT id) -> CControlBarInfo* {
        for (int i = 0; i < state.m_arrBarInfo.GetSize(); ++i)
            if (auto* info = static_cast<CControlBarInfo*>(state.m_arrBarInfo[i]); info->m_nBarID == id)
                return info;
        return nullptr;
    };
    CControlBarInfo* top = find(AFX_IDW_DOCKBAR_TOP);
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->m_bDockBar);
    EXPECT_FALSE(top->m_bFloating);
    std::vector<UINT> slots(top->m_arrBarID.GetData(), top->m_arrBarID.GetData() + top->m_arrBarID.GetSize());
    EXPECT_EQ(slots, (std::vector<UINT> { 701, 702, 0, 703 }));
    ASSERT_NE(find(702), nullptr);
    EXPECT_FALSE(find(702)->m_bDockBar);
    EXPECT_EQ(find(702)->m_pointPos, placeIn(&b).TopLeft());
    EXPECT_EQ(find(702)->m_pointPos.x, 150);

    // By hand, with B floating meanwhile: A alone in the first row, B after
    // a bar that is not there, and C floating.
    fFrame->FloatControlBar(&b, CPoint(300, 300));
    top->m_arrBarID.RemoveAll();
    for (UINT id : { 701u, 0u, 999u, 702u })
        top->m_arrBarID.Add(id);
    auto* floating = new CControlBarInfo;
    floating->m_nBarID = AFX_IDW_DOCKBAR_FLOAT;
    floating->m_bDockBar = TRUE;
    floating->m_bFloating = TRUE;
    floating->m_pointPos = CPoint(450, 120);
    floating->m_arrBarID.Add(703);
    state.m_arrBarInfo.Add(floating);
    fFrame->SetDockState(state);
    pump();
    EXPECT_EQ(rows(dock(AFX_IDW_DOCKBAR_TOP)), "A | B");
    EXPECT_FALSE(b.IsFloating());
    EXPECT_EQ(placeIn(&b).left, 150) << "B is back at its place along its row";
    ASSERT_TRUE(c.IsFloating());
    EXPECT_EQ(floating->m_pBar, c.m_pDockBar) << "the record is bound to the new frame's dock bar";
    CRect frame;
    c.m_pDockBar->GetParent()->GetWindowRect(&frame);
    EXPECT_EQ(frame.TopLeft(), CPoint(450, 120));
    EXPECT_TRUE(c.m_pDockBar->GetParent()->IsWindowVisible());
    fToDestroy.push_back(c.m_pDockBar->GetParent()->m_hWnd);
}

// --- Multiple documents ---------------------------------------------------------------------------

namespace {

// A child that records what it hears of activation and what menu it puts on
// the frame.
class RecordingChild : public CMDIChildWnd {
public:
    explicit RecordingChild(std::vector<std::string>* log) : fLog(log) { }
    void OnUpdateFrameMenu(BOOL bActive, CWnd* pActivateWnd, HMENU hMenuAlt) override
    {
        char title[32] = "";
        GetWindowText(title, sizeof title);
        fLog->push_back(std::string(title) + (bActive ? " on" : " off") + (pActivateWnd ? "" : " (none next)"));
        CMDIChildWnd::OnUpdateFrameMenu(bActive, pActivateWnd, hMenuAlt);
    }
    std::vector<std::string>* fLog;
};

HMENU menuBar(const char* first, bool withWindowMenu)
{
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, 100, first);
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    if (withWindowMenu) {
        HMENU window = CreatePopupMenu();
        AppendMenu(window, MF_STRING, ID_WINDOW_CASCADE, "&Cascade");
        AppendMenu(window, MF_STRING, ID_WINDOW_TILE_HORZ, "&Tile");
        AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(window), "&Window");
    }
    return bar;
}

std::string menuText(HMENU menu, int position)
{
    char text[64] = "";
    GetMenuString(menu, UINT(position), text, sizeof text, MF_BYPOSITION);
    return text;
}

class Mdi : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        fFrameMenu = menuBar("&New", true);
        fFrame = new CMDIFrameWnd;
        ASSERT_TRUE(fFrame->CreateEx(0, nullptr, "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500, 400, nullptr,
                                     fFrameMenu));
        fFrameWindow = fFrame->m_hWnd;
        ::SetForegroundWindow(fFrameWindow);
        fChildMenu = menuBar("&Save", true);
    }
    void TearDown() override
    {
        if (::IsWindow(fFrameWindow))
            ::DestroyWindow(fFrameWindow);
        if (::IsMenu(fChildMenu))
            DestroyMenu(fChildMenu);
        WindowTest::TearDown();
    }
    RecordingChild* child(const char* title)
    {
        auto* made = new RecordingChild(&fLog);
        made->m_hMenuShared = fChildMenu;
        EXPECT_TRUE(made->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                                 fFrame));
        return made;
    }
    std::string title(CWnd* wnd)
    {
        char text[32] = "";
        if (wnd)
            wnd->GetWindowText(text, sizeof text);
        return text;
    }
    CRect placed(CWnd* wnd)
    {
        return placeIn(wnd);
    }

    CMDIFrameWnd* fFrame { nullptr };
    HWND fFrameWindow { nullptr };
    HMENU fFrameMenu { nullptr };
    HMENU fChildMenu { nullptr };
    std::vector<std::string> fLog;
};

} // namespace

TEST_F(Mdi, TheClientIsMadeAsTheFramesPaneWithTheWindowMenu)
{
    HWND client = fFrame->m_hWndMDIClient;
    ASSERT_TRUE(::IsWindow(client));
    char className[32] = "";
    GetClassName(client, className, sizeof className);
    EXPECT_STREQ(className, "mdiclient");
    EXPECT_EQ(::GetDlgCtrlID(client), int(AFX_IDW_PANE_FIRST));
    EXPECT_EQ(DWORD(GetWindowLong(client, GWL_STYLE)) & 0x56000001u, 0x56000001u);
    EXPECT_TRUE(GetWindowLong(client, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    CRect area;
    fFrame->GetClientRect(&area);
    EXPECT_EQ(placeIn(CWnd::FromHandle(client)), area) << "the client fills the frame";
    EXPECT_EQ(fFrame->GetWindowMenuPopup(fFrameMenu), GetSubMenu(fFrameMenu, 1));
    EXPECT_EQ(fFrame->GetWindowMenuPopup(menuBar("x", false)), nullptr);
}

// Each new child is active; activation notifies both children; the active
// child's menu is on the frame with the children listed in its window menu;
// when the last goes the frame's own menu comes back.
TEST_F(Mdi, ActivationOrderAndTheMenuSwap)
{
    RecordingChild* one = child("one");
    EXPECT_EQ(fFrame->MDIGetActive(), one);
    EXPECT_EQ(::GetMenu(fFrameWindow), fChildMenu) << "the active child's menu is the frame's";
    RecordingChild* two = child("two");
    RecordingChild* three = child("three");
    EXPECT_EQ(fFrame->MDIGetActive(), three);
    EXPECT_EQ(::GetDlgCtrlID(one->m_hWnd), 0xFF00);
    EXPECT_EQ(::GetDlgCtrlID(three->m_hWnd), 0xFF02);
    EXPECT_EQ((std::vector<std::string> { "one on", "one off", "two on", "two off", "three on" }), fLog);

    fLog.clear();
    fFrame->MDIActivate(one);
    EXPECT_EQ(fFrame->MDIGetActive(), one);
    EXPECT_EQ((std::vector<std::string> { "three off", "one on" }), fLog);
    BOOL maximised = TRUE;
    fFrame->MDIGetActive(&maximised);
    EXPECT_FALSE(maximised);

    // The child menu's window pop-up lists the children, the active checked.
    HMENU windowMenu = GetSubMenu(fChildMenu, 1);
    ASSERT_EQ(GetMenuItemCount(windowMenu), 2 + 1 + 3);
    EXPECT_EQ(menuText(windowMenu, 3), "&1 one");
    EXPECT_EQ(menuText(windowMenu, 5), "&3 three");
    EXPECT_TRUE(GetMenuState(windowMenu, 0xFF00, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(GetMenuState(windowMenu, 0xFF02, MF_BYCOMMAND) & MF_CHECKED);
    // A child's new title shows in the list at once.
    three->SetWindowText("three *");
    EXPECT_EQ(menuText(windowMenu, 5), "&3 three *");
    // A window-menu command activates that child.
    fFrame->SendMessage(WM_COMMAND, 0xFF01, 0);
    EXPECT_EQ(fFrame->MDIGetActive(), two);

    // Closing the active child activates the one active before it;
    // the identifiers close up.
    fLog.clear();
    two->MDIDestroy();
    EXPECT_EQ(fFrame->MDIGetActive(), one);
    EXPECT_EQ(::GetDlgCtrlID(three->m_hWnd), 0xFF01);
    EXPECT_EQ(GetMenuItemCount(windowMenu), 2 + 1 + 2);
    three->MDIDestroy();
    one->MDIDestroy();
    EXPECT_EQ(fFrame->MDIGetActive(), nullptr);
    EXPECT_EQ(fLog.back(), "one off (none next)");
    EXPECT_EQ(::GetMenu(fFrameWindow), fFrameMenu) << "the frame's own menu is back";
    EXPECT_EQ(GetMenuItemCount(windowMenu), 2) << "the list leaves the child's window menu";
}

// Cascade and tile geometry for three children in a 492 x 400-less-frame
// client area.
TEST_F(Mdi, CascadeAndTileGeometryForThreeChildren)
{
    RecordingChild* one = child("one");
    RecordingChild* two = child("two");
    RecordingChild* three = child("three");
    CRect area;
    ::GetClientRect(fFrame->m_hWndMDIClient, &area);
    const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    // Made with the default place: the cascade's places in turn.
    EXPECT_EQ(placed(two).TopLeft(), CPoint(step, step));

    fFrame->MDICascade(int(MDITILE_SKIPDISABLED));
    // The active child (three) ends in front at the last place.
    const int w = area.Width() - 2 * step;
    const int h = area.Height() - 2 * step;
    EXPECT_EQ(placed(one), CRect(0, 0, w, h));
    EXPECT_EQ(placed(two), CRect(step, step, step + w, step + h));
    EXPECT_EQ(placed(three), CRect(2 * step, 2 * step, 2 * step + w, 2 * step + h));
    EXPECT_EQ(::GetWindow(fFrame->m_hWndMDIClient, GW_CHILD), three->m_hWnd) << "the active child is on top";

    struct Tiling {
        int type;
        CRect first, second, third;
    };
    const int W = area.Width(), H = area.Height();
    const Tiling tilings[] = {
        { int(MDITILE_VERTICAL), CRect(0, 0, W / 3, H), CRect(W / 3, 0, 2 * W / 3, H), CRect(2 * W / 3, 0, W, H) },
        { int(MDITILE_HORIZONTAL), CRect(0, 0, W, H / 3), CRect(0, H / 3, W, 2 * H / 3), CRect(0, 2 * H / 3, W, H) },
    };
    for (const Tiling& t : tilings) {
        fFrame->MDITile(t.type);
        // The active child first.
        EXPECT_EQ(placed(three), t.first) << t.type;
        EXPECT_EQ(placed(two), t.second) << t.type;
        EXPECT_EQ(placed(one), t.third) << t.type;
    }
    // Minimised children are lined up along the bottom, and left out of a tile.
    one->ShowWindow(SW_MINIMIZE);
    fFrame->MDIIconArrange();
    EXPECT_EQ(placed(one).TopLeft(), CPoint(0, H - GetSystemMetrics(SM_CYMINIMIZED)));
    one->SetWindowPos(nullptr, 50, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(CWnd::FromHandle(fFrame->m_hWndMDIClient)->ArrangeIconicWindows(), UINT(GetSystemMetrics(SM_CYMINIMIZED)));
    EXPECT_EQ(placed(one).TopLeft(), CPoint(0, H - GetSystemMetrics(SM_CYMINIMIZED)));
    fFrame->MDITile(int(MDITILE_HORIZONTAL));
    EXPECT_EQ(placed(two), CRect(0, H / 2, W, H));
}

// Maximising fits the child's client area to the MDI client's (its caption
// beyond the edge) and follows the client's size; activating another child
// hands the state on and restores the first at its own place; a child made
// meanwhile opens maximised; restoring gives the child its place back.
TEST_F(Mdi, MaximisingAChildFillsTheClientAndPassesToTheNextActive)
{
    RecordingChild* one = child("one");
    RecordingChild* two = child("two");
    const CRect oneNormal = placed(one);
    const CRect twoNormal = placed(two);
    HWND client = fFrame->m_hWndMDIClient;
    auto clientOnScreen = [](HWND window) {
        CRect rect;
        ::GetClientRect(window, &rect);
        ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    };
    auto fills = [&](CWnd* wnd) { return ::IsZoomed(wnd->m_hWnd) && clientOnScreen(wnd->m_hWnd) == clientOnScreen(client); };

    fFrame->MDIMaximize(one);
    EXPECT_TRUE(fills(one));
    BOOL maximised = FALSE;
    EXPECT_EQ(fFrame->MDIGetActive(&maximised), one) << "the maximised child is the active one";
    EXPECT_TRUE(maximised);
    EXPECT_LT(placed(one).top, 0) << "the caption is beyond the client's edge";

    fFrame->MoveWindow(0, 0, 420, 330);
    EXPECT_TRUE(fills(one)) << "the maximised child follows the client's size";

    fFrame->MDIActivate(two);
    EXPECT_TRUE(fills(two));
    EXPECT_FALSE(::IsZoomed(one->m_hWnd));
    EXPECT_EQ(placed(one), oneNormal);

    RecordingChild* three = child("three");
    EXPECT_TRUE(fills(three)) << "a child made while one is maximised opens maximised";
    EXPECT_FALSE(::IsZoomed(two->m_hWnd));

    three->MDIRestore();
    EXPECT_FALSE(::IsZoomed(three->m_hWnd));
    fFrame->MDIGetActive(&maximised);
    EXPECT_FALSE(maximised);
    EXPECT_EQ(placed(two), twoNormal);
}

// A child behind the active or maximised one paints only where it shows:
// repainted whole, it leaves the one above it as it was.
TEST_F(Mdi, AChildBehindDoesNotPaintOverTheOneAbove)
{
    HBRUSH red = CreateSolidBrush(RGB(200, 0, 0));
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 200));
    auto coloured = [&](const char* title, HBRUSH brush) {
        auto* made = new CMDIChildWnd;
        EXPECT_TRUE(made->Create(AfxRegisterWndClass(0, nullptr, brush), title,
                                 WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 150), fFrame));
        return made;
    };
    CMDIChildWnd* behind = coloured("behind", red);
    CMDIChildWnd* above = coloured("above", blue);
    above->MoveWindow(60, 50, 200, 150);
    EXPECT_TRUE(GetWindowLong(behind->m_hWnd, GWL_STYLE) & WS_CLIPSIBLINGS);
    for (bool maximise : { false, true }) {
        SCOPED_TRACE(maximise ? "maximised" : "active");
        if (maximise)
            fFrame->MDIMaximize(above);
        ASSERT_EQ(fFrame->MDIGetActive(), above);
        ::UpdateWindow(fFrameWindow);
        ::RedrawWindow(behind->m_hWnd, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        // A point of the upper child's client area that the child behind covers too.
        POINT point { 20, 20 };
        ::ClientToScreen(above->m_hWnd, &point);
        RECT frame {};
        ::GetWindowRect(fFrameWindow, &frame);
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels;
        ASSERT_TRUE(twWindowPixels(fFrameWindow, &width, &height, &pixels));
        EXPECT_EQ(pixels[std::size_t((point.y - frame.top) * width + point.x - frame.left)], 0x0000C8u);
    }
    above->MDIDestroy();
    behind->MDIDestroy();
    DeleteObject(red);
    DeleteObject(blue);
}

namespace {

std::vector<std::string> gHeard;

class CommandView : public CWnd {
public:
    void OnViewCommand() { gHeard.push_back("view"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CommandView, CWnd)
    ON_COMMAND(300, OnViewCommand)
END_MESSAGE_MAP()

class CommandChild : public CMDIChildWnd {
public:
    void OnChildCommand() { gHeard.push_back("child"); }
    CommandView fView;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CommandChild, CMDIChildWnd)
    ON_COMMAND(300, OnChildCommand)
    ON_COMMAND(301, OnChildCommand)
END_MESSAGE_MAP()

class CommandFrame : public CMDIFrameWnd {
public:
    void OnFrameCommand() { gHeard.push_back("frame"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CommandFrame, CMDIFrameWnd)
    ON_COMMAND(300, OnFrameCommand)
    ON_COMMAND(301, OnFrameCommand)
    ON_COMMAND(302, OnFrameCommand)
END_MESSAGE_MAP()

} // namespace

// A command from the frame's menu goes to the active child's view, then to
// the child, then to the frame; with no child, to the frame.
TEST_F(Mdi, AMenuCommandReachesTheActiveChildFirst)
{
    auto* frame = new CommandFrame;
    ASSERT_TRUE(frame->CreateEx(0, nullptr, "Commands", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500, 400, nullptr,
                                menuBar("&New", true)));
    auto* first = new CommandChild;
    ASSERT_TRUE(first->Create(nullptr, "first", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                              frame));
    auto* second = new CommandChild;
    ASSERT_TRUE(second->Create(nullptr, "second", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                               frame));
    ASSERT_TRUE(second->fView.Create(nullptr, "view", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), second,
                                     AFX_IDW_PANE_FIRST));
    struct Case {
        CMDIChildWnd* active;
        UINT command;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        { second, 300, { "view" } },
        { second, 301, { "child" } },
        { second, 302, { "frame" } },
        { first, 300, { "child" } },
        { nullptr, 300, { "frame" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        if (c.active) {
            frame->MDIActivate(c.active);
        } else {
            first->MDIDestroy();
            second->MDIDestroy();
        }
        gHeard.clear();
        frame->SendMessage(WM_COMMAND, c.command, 0);
        EXPECT_EQ(gHeard, c.heard);
    }
    // Asked for the handler only, the frame names the active child's.
    auto* third = new CommandChild;
    ASSERT_TRUE(third->Create(nullptr, "third", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                              frame));
    AFX_CMDHANDLERINFO info {};
    EXPECT_TRUE(frame->OnCmdMsg(301, MAKELONG(CN_COMMAND, WM_COMMAND), nullptr, &info));
    EXPECT_EQ(info.pTarget, third);
    frame->DestroyWindow();
}

// --- The look ------------------------------------------------------------------------------------

namespace {

class PaintedBar : public TestBar {
public:
    using TestBar::TestBar;
    void DoPaint(CDC* pDC) override
    {
        CRect client;
        GetClientRect(&client);
        pDC->FillSolidRect(&client, RGB(0x40, 0x80, 0xC0));
    }
};

void expectLooks(HWND window, const std::string& name)
{
    ::UpdateWindow(window);
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessage(&msg);
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    ASSERT_TRUE(twWindowPixels(window, &width, &height, &pixels));
    tw::gdi::test::expectMatchesGoldenIn(TW_MFC_TEST_DATA, width, height, pixels, name);
}

// The windows as the screen shows them, each at its place, later ones above
// earlier ones, on the desktop's grey: one picture of a frame and the
// top-level windows floating beside it.
void expectScreenLooks(std::initializer_list<HWND> bottomToTop, const std::string& name)
{
    MSG msg;
    for (HWND window : bottomToTop)
        ::UpdateWindow(window);
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessage(&msg);
    CRect area(0, 0, 0, 0);
    for (HWND window : bottomToTop) {
        CRect placed;
        ::GetWindowRect(window, &placed);
        area.UnionRect(&area, &placed);
    }
    std::vector<std::uint32_t> screen(static_cast<size_t>(area.Width() * area.Height()), 0x808080);
    for (HWND window : bottomToTop) {
        CRect placed;
        ::GetWindowRect(window, &placed);
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels;
        ASSERT_TRUE(twWindowPixels(window, &width, &height, &pixels));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                screen[static_cast<size_t>((placed.top - area.top + y) * area.Width() + placed.left - area.left + x)]
                    = pixels[static_cast<size_t>(y * width + x)];
    }
    tw::gdi::test::expectMatchesGoldenIn(TW_MFC_TEST_DATA, area.Width(), area.Height(), screen, name);
}

} // namespace

TEST_F(Frames, TheLookOfAFrameWithADockedBarAFloatingOneAndAStatusBar)
{
    CStatusBar status;
    ASSERT_TRUE(status.Create(fFrame));
    const UINT ids[] = { ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM };
    status.SetIndicators(ids, 3);
    status.SetPaneText(0, "Ready");
    status.SetPaneStyle(2, status.GetPaneStyle(2) | SBPS_DISABLED);
    fFrame->EnableDocking(CBRS_ALIGN_ANY);
    PaintedBar docked(150, 28), floating(120, 28);
    ASSERT_TRUE(docked.Create(fFrame, "Docked", CBRS_TOP | CBRS_BORDER_ANY | CBRS_BORDER_3D, 501));
    ASSERT_TRUE(floating.Create(fFrame, "Floating", CBRS_TOP | CBRS_BORDER_ANY | CBRS_BORDER_3D, 502));
    docked.EnableDocking(CBRS_ALIGN_ANY);
    floating.EnableDocking(CBRS_ALIGN_ANY);
    fFrame->DockControlBar(&docked, AFX_IDW_DOCKBAR_TOP);
    fFrame->FloatControlBar(&floating, CPoint(450, 50));
    fFrame->RecalcLayout();
    expectLooks(fFrame->m_hWnd, "frame-bars");
    auto* mini = dynamic_cast<CMiniFrameWnd*>(floating.m_pDockBar->GetParent());
    ASSERT_NE(mini, nullptr);
    mini->SendMessage(WM_FLOATSTATUS, FS_ACTIVATE);
    expectLooks(mini->m_hWnd, "floating-bar");
    expectScreenLooks({ fFrame->m_hWnd, mini->m_hWnd }, "frame-and-floating-bar");
}
