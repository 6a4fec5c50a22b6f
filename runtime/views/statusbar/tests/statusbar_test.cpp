// The status bar over a frame: panes built from a status object's
// indicators, the array's announcements and the single-pane operations by
// identifier (called by name, as the status object's connection does), the
// key indicators and the message pane at idle time.
#include <shell.hpp>
#include <statusbar.hpp>

#include "tests/fixtures/changecounter.hpp"
#include "tests/fixtures/headless.hpp"

#include <arglist.hpp>
#include <dataobject.hpp>
#include <status.hpp>
#include <string.hpp>

#include <platform/afx_frame.hpp>
#include <platform/input.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kCaps = 59137;
constexpr int kNum = 59138;
constexpr int kScroll = 59139;
constexpr int kKana = 59142;

class StatusBarTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        KelShell::briefHelp = KelString("Ready");
        fFrame = new CFrameWnd;
        ASSERT_TRUE(fFrame->Create(nullptr, "Frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 200)));
        fFrameWindow = fFrame->m_hWnd;
        SetForegroundWindow(fFrameWindow);
        fBar = new KelStatusBar;
        fBar->incrementRefCount();
        ASSERT_TRUE(fBar->Create(fFrame, 0x50008200, 59396));
    }
    void TearDown() override
    {
        fBar->DestroyWindow();
        fBar->decrementRefCount();
        if (IsWindow(fFrameWindow))
            DestroyWindow(fFrameWindow);
        KelShell::briefHelp = KelString();
        HeadlessTest::TearDown();
    }

    void add(int id, const char* text, int style, int width, bool enabled, bool useDefault)
    {
        fStatus.add(id, KelString(text), style, width, enabled, useDefault);
    }
    // The usual frame's panes: the message pane, CAP, NUM, and a pane of
    // the application's own.
    void addStandardPanes()
    {
        add(0, "", 0, 0, true, true);
        add(kCaps, "", 0, 0, true, true);
        add(kNum, "", 0, 0, true, true);
        add(700, "Line 1", SBPS_POPOUT, 0, true, false);
    }
    std::vector<std::string> texts()
    {
        std::vector<std::string> all;
        for (int i = 0; i < fBar->GetCount(); ++i)
            all.push_back(static_cast<const char*>(fBar->GetPaneText(i)));
        return all;
    }
    // Calls a reflective function by name, as the status object's
    // connection does; false when the call was refused.
    bool call(const char* function, KelParameterList& list)
    {
        try {
            return fBar->functionInvokeByName(KelAtom(function), list);
        } catch (const KelString&) {
            return false;
        }
    }
    void idle() { fBar->OnUpdateCmdUI(fFrame, FALSE); }

    CFrameWnd* fFrame { nullptr };
    HWND fFrameWindow { nullptr };
    KelStatusBar* fBar { nullptr };
    KelStatusObject fStatus;
};

// Each pane from its indicator: standard texts only where the indicator
// asks for them, the indicator's style with the disabled bit from its
// enabled flag, the width of its text, the message pane a quarter of a
// maximised window and the first pane stretching without borders.
TEST_F(StatusBarTest, PanesAreBuiltFromTheIndicators)
{
    add(0, "", 0, 0, true, true);
    add(kCaps, "caps", 0, 0, true, true);
    add(kNum, "own", 0, 0, true, false);
    add(700, "Line 1", SBPS_POPOUT, 0, false, false);
    add(kScroll, "", 0, 0, true, true);
    add(kKana, "", 0, 0, true, true);
    add(0, "", 0, 0, true, true);
    fBar->invalidate(fStatus.fStatusIndicatorList);

    ASSERT_EQ(fBar->GetCount(), 7);
    EXPECT_EQ(texts(), (std::vector<std::string> { "", "CAP", "own", "Line 1", "SCRL", "KANA", "" }));
    EXPECT_EQ(std::string(static_cast<const char*>(fStatus.fStatusIndicatorList[1]->fText)), "CAP")
        << "the default text is the indicator's own from now on";
    struct Case {
        int index;
        UINT id;
        UINT style;
        int width;
    };
    const int quarter = GetSystemMetrics(SM_CXMAXIMIZED) / 4;
    const Case cases[] = {
        { 0, 0, SBPS_NOBORDERS | SBPS_STRETCH, quarter },
        { 2, UINT(kNum), 0, -1 },
        { 3, 700, SBPS_POPOUT | SBPS_DISABLED, -1 },
        { 6, 0, 0, quarter },
    };
    for (const Case& c : cases) {
        UINT id = 99, style = 99;
        int width = -99;
        fBar->GetPaneInfo(c.index, id, style, width);
        EXPECT_EQ(id, c.id) << c.index;
        EXPECT_EQ(style, c.style) << c.index;
        if (c.width >= 0)
            EXPECT_EQ(width, c.width) << c.index;
        else
            EXPECT_GT(width, 0) << c.index << ": as wide as its text";
    }
    int capsWidth = 0, lineWidth = 0;
    UINT id = 0, style = 0;
    fBar->GetPaneInfo(1, id, style, capsWidth);
    fBar->GetPaneInfo(3, id, style, lineWidth);
    EXPECT_LT(capsWidth, lineWidth) << "\"CAP\" is narrower than \"Line 1\"";
}

// Announcements of the array: a change of length rebuilds every pane, a
// negative index changes nothing, an empty array leaves no pane, and
// setIndicator keeps the pane's identifier while taking the rest.
TEST_F(StatusBarTest, TheArraysAnnouncementsRebuildOrSetPanes)
{
    addStandardPanes();
    ASSERT_TRUE(fBar->setIndicatorList(fStatus.fStatusIndicatorList)) << "builds without being remembered";
    EXPECT_EQ(fBar->GetCount(), 4);
    EXPECT_EQ(fBar->fIndicators, nullptr);
    fBar->invalidate(fStatus.fStatusIndicatorList);

    fStatus.fStatusIndicatorList.removeAt(3, 1, false);
    fBar->removeIndicator(-1);
    EXPECT_EQ(fBar->GetCount(), 4) << "a negative index does nothing";
    fBar->removeIndicator(3);
    EXPECT_EQ(fBar->GetCount(), 3);

    KelDataObject added;
    add(701, "Col 4", 0, 0, true, false);
    fBar->insertIndicator(-1, added);
    EXPECT_EQ(fBar->GetCount(), 3);
    fBar->insertIndicator(3, added);
    EXPECT_EQ(fBar->GetCount(), 4);
    EXPECT_EQ(fBar->GetItemID(3), 701u);

    // Pane 1 (CAP) takes another indicator's style, width and text but
    // keeps its identifier.
    KelStatusIndicator replacement(555, KelString("new"), SBPS_POPOUT, 40, false, false);
    KelDataObject wrapped { KelData(static_cast<const KelProbeObject*>(&replacement)) };
    KelParameterList list;
    list.push(nullptr, KelData(1L));
    list.push(&wrapped, wrapped.getValue(nullptr));
    ASSERT_TRUE(call("setIndicator", list));
    UINT id = 0, style = 0;
    int width = 0;
    fBar->GetPaneInfo(1, id, style, width);
    EXPECT_EQ(id, UINT(kCaps));
    EXPECT_EQ(style, SBPS_POPOUT | SBPS_DISABLED);
    EXPECT_EQ(width, 40);
    EXPECT_EQ(texts()[1], "new");

    KelDataObject notAnIndicator { KelData(7L) };
    fBar->setIndicator(2, notAnIndicator);
    fBar->setIndicator(-1, wrapped);
    fBar->setIndicator(4, wrapped);
    EXPECT_EQ(texts(), (std::vector<std::string> { "", "new", "NUM", "Col 4" }));

    fStatus.fStatusIndicatorList.removeAll(false);
    KelParameterList none;
    ASSERT_TRUE(call("removeAll", none));
    EXPECT_EQ(fBar->GetCount(), 0);
}

// The operations by identifier change the pane and its indicator; an
// identifier no pane has, and any identifier before the bar has an array,
// change nothing at all.
TEST_F(StatusBarTest, OperationsByIdentifierReachOnlyAPaneWithAnIndicator)
{
    addStandardPanes();
    const UINT ids[] = { 0, UINT(kCaps), UINT(kNum), 700 };
    ASSERT_TRUE(fBar->SetIndicators(ids, 4));
    const std::vector<std::string> before = texts();
    struct Op {
        const char* name;
        void (*apply)(KelStatusBar& bar, int id);
    };
    const Op ops[] = {
        { "setText", [](KelStatusBar& bar, int id) { bar.setText(id, KelString("changed")); } },
        { "setStyle", [](KelStatusBar& bar, int id) { bar.setStyle(id, SBPS_POPOUT); } },
        { "setWidth", [](KelStatusBar& bar, int id) { bar.setWidth(id, 77); } },
        { "setEnabled", [](KelStatusBar& bar, int id) { bar.setEnabled(id, false); } },
    };
    for (const Op& op : ops)
        for (int id : { 0, 700 })
            op.apply(*fBar, id);
    EXPECT_EQ(texts(), before) << "no array yet";
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(fBar->GetPaneStyle(i) & (SBPS_POPOUT | SBPS_DISABLED), 0u) << i;

    fBar->invalidate(fStatus.fStatusIndicatorList);
    const std::vector<std::string> built = texts();
    for (const Op& op : ops)
        op.apply(*fBar, 12345);
    EXPECT_EQ(texts(), built) << "no pane has 12345";
    KelStatusIndicator* line = fStatus.fStatusIndicatorList[3];
    EXPECT_EQ(std::string(static_cast<const char*>(line->fText)), "Line 1");

    // The message pane (index 0) and the last pane: both ends of the bar.
    KelParameterList list;
    list.push(nullptr, KelData(0L));
    KelString message("Saving");
    list.push(&message, KelData(static_cast<const KelProbeObject*>(&message)));
    ASSERT_TRUE(call("setText", list));
    EXPECT_EQ(texts()[0], "Saving");
    EXPECT_EQ(std::string(static_cast<const char*>(fStatus.fStatusIndicatorList[0]->fText)), "Saving");

    const UINT lineStyle = fBar->GetPaneStyle(3);
    fBar->setWidth(700, 90);
    UINT id = 0, style = 0;
    int width = 0;
    fBar->GetPaneInfo(3, id, style, width);
    EXPECT_EQ(id, 700u);
    EXPECT_EQ(style, lineStyle) << "the width leaves the style";
    EXPECT_EQ(width, 90);
    EXPECT_EQ(static_cast<int>(line->fWidth), 90);

    fBar->setEnabled(700, false);
    EXPECT_TRUE(fBar->GetPaneStyle(3) & SBPS_DISABLED);
    EXPECT_FALSE(static_cast<bool>(line->fEnabled));
    fBar->setEnabled(700, true);
    EXPECT_EQ(fBar->GetPaneStyle(3), lineStyle);

    fBar->setStyle(700, SBPS_NOBORDERS);
    EXPECT_EQ(fBar->GetPaneStyle(3), SBPS_NOBORDERS);
    EXPECT_EQ(static_cast<int>(line->fStyle), int(SBPS_NOBORDERS));
}

TEST_F(StatusBarTest, StandardIdentifiersAndTheirTexts)
{
    struct Case {
        int id;
        bool standard;
        const char* text;
    };
    const Case cases[] = {
        { 0, true, "Ready" },       { kCaps, true, "CAP" },    { kNum, true, "NUM" },
        { kScroll, true, "SCRL" },  { kKana, true, "KANA" },   { 59136, false, "kept" },
        { 59140, false, "kept" },   { 59141, false, "kept" },  { 59143, false, "kept" },
        { 1, false, "kept" },
    };
    for (const Case& c : cases) {
        KelString text("kept");
        fBar->getDefaultText(c.id, text);
        EXPECT_EQ(fBar->isDefaultId(c.id), c.standard) << c.id;
        EXPECT_EQ(std::string(static_cast<const char*>(text)), c.text) << c.id;
    }
}

// A key indicator is enabled exactly while its key is toggled on: a key
// held down with its toggle off is not on (the state is tested against the
// key's bit, not as a whole).
TEST_F(StatusBarTest, KeyIndicatorsFollowTheToggleState)
{
    addStandardPanes();
    add(kScroll, "", 0, 0, true, true);
    fBar->invalidate(fStatus.fStatusIndicatorList);
    auto pump = [] {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    };
    auto enabled = [this](int id) {
        fBar->setDefaultValue(id);
        return (fBar->GetPaneStyle(fBar->CommandToIndex(UINT(id))) & SBPS_DISABLED) == 0;
    };
    pump();
    for (int key : { VK_CAPITAL, VK_NUMLOCK, VK_SCROLL })
        if (GetKeyState(key) & 1) {
            twInjectKey(key, TRUE);
            twInjectKey(key, FALSE);
        }
    pump();
    EXPECT_FALSE(enabled(kCaps));
    EXPECT_FALSE(enabled(kNum));
    EXPECT_FALSE(enabled(kScroll));

    twInjectKey(VK_CAPITAL, TRUE);
    twInjectKey(VK_CAPITAL, FALSE);
    twInjectKey(VK_SCROLL, TRUE);
    twInjectKey(VK_SCROLL, FALSE);
    pump();
    EXPECT_TRUE(enabled(kCaps));
    EXPECT_FALSE(enabled(kNum));
    EXPECT_TRUE(enabled(kScroll));

    // Caps Lock pressed again and held: down, toggled off.
    twInjectKey(VK_CAPITAL, TRUE);
    pump();
    ASSERT_LT(GetKeyState(VK_CAPITAL), 0);
    EXPECT_FALSE(enabled(kCaps)) << "held down, toggled off";
    twInjectKey(VK_CAPITAL, FALSE);
    twInjectKey(VK_SCROLL, TRUE);
    twInjectKey(VK_SCROLL, FALSE);
    pump();
    EXPECT_FALSE(enabled(kScroll));
}

// At idle time the standard panes that use their defaults refresh
// themselves (the message pane from the owning shell's own brief help when
// it uses one), every other pane is named in fCurrentCommandID; while the
// shell is rearranged nothing happens.
TEST_F(StatusBarTest, IdleUpdateRefreshesDefaultsAndNamesTheOtherPanes)
{
    KelShell shell;
    fBar->fShell = &shell;
    add(0, "", 0, 0, true, true);
    add(kCaps, "", 0, 0, true, false);
    add(700, "Line 1", 0, 0, true, false);
    add(kNum, "", 0, 0, true, true);
    add(701, "Col 1", 0, 0, true, false);
    std::vector<long> named;
    ViewsChangeCounter counter;
    counter.fAction = [&] { named.push_back(static_cast<long>(fBar->fCurrentCommandID)); };
    counter.listenTo(fBar->fCurrentCommandID);

    idle();
    EXPECT_TRUE(named.empty()) << "no array yet";
    fBar->invalidate(fStatus.fStatusIndicatorList);
    idle();
    EXPECT_EQ(named, (std::vector<long> { kCaps, 700, 701 })) << "CAP does not use its default";
    EXPECT_EQ(texts()[0], "Ready");
    EXPECT_EQ(texts()[1], "") << "its own text";

    shell.fLocalBriefHelp = KelString("Shell's own");
    shell.useLocalBriefHelp(true);
    idle();
    EXPECT_EQ(texts()[0], "Shell's own");
    shell.useLocalBriefHelp(false);
    KelShell::briefHelp = KelString("Shared");
    idle();
    EXPECT_EQ(texts()[0], "Shared");

    named.clear();
    shell.setRearrangeMode(true);
    ASSERT_TRUE(shell.viewIsRearranging());
    KelShell::briefHelp = KelString("Design");
    idle();
    EXPECT_TRUE(named.empty());
    EXPECT_EQ(texts()[0], "Shared");
    shell.setRearrangeMode(false);
    counter.forget(fBar->fCurrentCommandID);
    fBar->fShell = nullptr;
}

} // namespace
