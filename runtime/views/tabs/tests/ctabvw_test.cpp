// The tab controls in a shell's window: the chosen tab reported in
// fTabNumber, setTabNumber's bounds, tabs from an enumeration, the
// builder's empty strip, the stored properties, the strip as the box's
// title, the object tab control over an array, the control painted with a
// windowless child on its page, and its metafile picture.
#include <ctabvw.hpp>
#include <shell.hpp>
#include <style.hpp>
#include <textview.hpp>

#include "tests/fixtures/changecounter.hpp"
#include "tests/fixtures/golden.hpp"
#include "tests/fixtures/headless.hpp"
#include "tests/fixtures/sampleitem.hpp"
#include "tests/fixtures/viewtree.hpp"
#include "tests/fixtures/windowend.hpp"

#include <array.hpp>
#include <dataobject.hpp>
#include <enumvalue.hpp>
#include <kelenum.hpp>
#include <seq.hpp>
#include <string.hpp>
#include <table.hpp>

#include <platform/commctrl.hpp>
#include <platform/gdi.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs tab controls inside a real top-level window and compares what the native strip shows, read
// with tab control messages, with what the control's own getters report. The TabControl fixture
// sets up the window and a shell over it, and make puts a control into that shell. Messages to the
// window pass through shellProc to the shell in gTop, which is how a simulated press gets back to
// the control. ObjectTabControl adds an array of three items for the control that takes its tabs
// from data. Two further tests compare painted output with stored pictures.
const KelAtom kTabs("Tabs");
const KelAtom kCaption("Caption");
const KelAtom kToolTip("ToolTip");
const KelAtom kDataType("Data Type");
const KelAtom kCaptionFieldName("Caption Field Name");

// The shell that shellProc forwards to. It is a single global, so one fixture can be live at a
// time, and it is null outside the span between SetUp and TearDown.
KelView* gTop = nullptr;

// Messages sent while CreateWindowEx is still running arrive before gTop is set and get the
// default handling, as do those the shell does not take.
LRESULT CALLBACK shellProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    KelRef<KelView> view(gTop);
    if (gTop && KelView::kelWinProc(result, window, message, wParam, lParam, view))
        return result;
    return DefWindowProc(window, message, wParam, lParam);
}

// Builds the value of a "Tabs" property, one table for each caption in the given order. The fixed
// tooltip lets a test see that more than the caption is read back.
KelTypedSeq* tabTables(const std::vector<const char*>& captions)
{
    auto* tabs = new KelTypedSeq(kelTableType, 4, true);
    for (const char* caption : captions) {
        auto* tab = new KelTable;
        tab->set(kCaption, KelData(KelString(caption)));
        tab->set(kToolTip, KelData(KelString("tip")));
        tabs->pushValue(KelData(tab));
    }
    return tabs;
}

// An array that notes every index it is asked to select alone.
class NotingArray : public KelObjectDataArray {
public:
    void singleSelectAt(long index, long selectionID, KelClient* client) override
    {
        // Notes the request and then passes it on, so the selection really changes and a test can
        // check both fAsked and isSelected.
        fAsked.push_back(index);
        KelObjectDataArray::singleSelectAt(index, selectionID, client);
    }
    std::vector<long> fAsked;
};

// A shell over a visible top-level window, whose procedure is the views'
// own: the tab control's notifications come back to it through the shell.
class TabControl : public HeadlessTest {
public:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        WNDCLASS wc {};
        wc.lpfnWndProc = shellProc;
        wc.lpszClassName = "ViewsTabControlTest";
        // From the second test in a process on, the class name is already taken and this call
        // fails; the window is then created from the earlier registration, which has the same
        // procedure.
        RegisterClass(&wc);
        // A popup without frame or caption has a client area of the full 400 by 300, the same size
        // as the bounds given to the shell below.
        fWindow = CreateWindowEx(0, "ViewsTabControlTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                                 nullptr, nullptr);
        fWnd.Attach(fWindow);
        fTop = new KelShell;
        // The fixture's own reference, given back at the end of TearDown.
        fTop->incrementRefCount();
        fTop->isOwnWindow(true);
        fTop->setCWnd(&fWnd);
        fTop->setBoundsValue(KelRect(0, 0, 400, 300));
        fTop->showView();
        // Set last, when the shell has its window and bounds, because messages reach it from here
        // on.
        gTop = fTop;
    }
    // Works from the inside out: the control is unmapped while the shell and its window are still
    // there, then the views are taken apart and the window is detached. gTop is cleared before the
    // last reference goes, so that no late message reaches a shell that is gone.
    void TearDown() override
    {
        // Null when the test made no control or has already removed it.
        if (fTab)
            fTab->unmapParent();
        dismantleViewTree(fTop);
        endLentWindow(*fTop, fWnd);
        gTop = nullptr;
        fTop->decrementRefCount();
        HeadlessTest::TearDown();
    }

    // Sets the properties, inserts the control into the shell and maps it, in that order. fTab
    // keeps the control as its base type for the helpers and for TearDown, while the caller gets
    // the exact type back.
    template <class T = KelTabCtrl>
    T& make(KelTable& instance, bool rearranging = false)
    {
        KelTable local;
        auto* tab = new T;
        fTab = tab;
        fTab->setProperties(instance, local, false);
        fTop->insertChild(KelRef<KelView>(fTab));
        fTab->showView();
        // Gives a control 300 wide and 200 high, the size the title test passes to TCM_ADJUSTRECT.
        fTab->setBoundsValue(KelRect(10, 10, 310, 210));
        // Comes before mapParent, so that layout mode is already on when the control is mapped.
        if (rearranging)
            fTab->setRearrangeMode(true);
        fTab->mapParent(fTop, nullptr, nullptr);
        return *tab;
    }
    KelTabCtrl& makeWith(const std::vector<const char*>& captions)
    {
        KelTable instance;
        instance.set(kTabs, KelData(tabTables(captions)));
        return make(instance);
    }
    // The native control's handle. It needs a control in fTab, so make has to come first.
    HWND tabs() { return fTab->GetSafeHwnd(); }
    // Asks the native strip and not the KelTabCtrl, whose own count can differ: in layout mode an
    // empty list still shows two tabs.
    long shownCount() { return static_cast<long>(SendMessage(tabs(), TCM_GETITEMCOUNT, 0, 0)); }
    // The native control answers -1 when no tab is selected.
    long shownSelection() { return static_cast<long>(SendMessage(tabs(), TCM_GETCURSEL, 0, 0)); }
    std::vector<std::string> shownCaptions()
    {
        std::vector<std::string> all;
        for (long i = 0; i < shownCount(); ++i) {
            // Cleared for each tab, so no text is carried over from the one before. Captions of up
            // to 63 characters fit beside the terminating zero.
            char text[64] = {};
            TCITEM item {};
            item.mask = TCIF_TEXT;
            item.pszText = text;
            item.cchTextMax = sizeof text;
            SendMessage(tabs(), TCM_GETITEM, WPARAM(i), reinterpret_cast<LPARAM>(&item));
            all.emplace_back(text);
        }
        return all;
    }
    // The user's press on tab `index`, as the control reports it.
    void pressTab(long index)
    {
        RECT r {};
        // Fails for an index without a tab. The assertion leaves only this helper, so the calling
        // test goes on.
        ASSERT_TRUE(SendMessage(tabs(), TCM_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r)));
        // The middle of the tab in the control's client coordinates: a tab from 50 to 90 is
        // pressed at 70.
        const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        SendMessage(tabs(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessage(tabs(), WM_LBUTTONUP, 0, at);
    }

    HWND fWindow { nullptr };
    CWnd fWnd;
    // Holds a counted reference from SetUp to TearDown.
    KelShell* fTop { nullptr };
    // A plain pointer without a reference of its own. A test that deletes the control from the
    // shell must set this to null, or TearDown would unmap a control that is gone.
    KelTabCtrl* fTab { nullptr };
};

TEST_F(TabControl, ChoosingATabStoresItsNumberAndFiresItsProbes)
{
    KelTabCtrl& tab = makeWith({ "One", "Two", "Three" });
    EXPECT_EQ(shownCaptions(), (std::vector<std::string> { "One", "Two", "Three" }));
    ViewsChangeCounter counter;
    counter.listenTo(tab.fTabNumber);
    // The strip starts on the first tab, so pressing the third is a real change, and so is going
    // back to the first. Each press must be heard exactly once.
    pressTab(2);
    EXPECT_EQ(shownSelection(), 2);
    EXPECT_EQ(tab.getTabNumber(), 2);
    EXPECT_EQ(counter.fHeard, 1);
    pressTab(0);
    EXPECT_EQ(tab.getTabNumber(), 0);
    EXPECT_EQ(counter.fHeard, 2);
    // The counter is a local and ends before the control does, so it has to stop listening first.
    counter.forget(tab.fTabNumber);
}

// A binding stores the number without asking the control.
TEST_F(TabControl, ANumberStoredInItsFieldMovesTheStrip)
{
    KelTabCtrl& tab = makeWith({ "One", "Two", "Three" });
    // The order makes each step a move: from the initial 0 to 2, back to 0, then to 1.
    for (long stored : { 2L, 0L, 1L }) {
        SCOPED_TRACE(stored);
        tab.fTabNumber = stored;
        EXPECT_EQ(shownSelection(), stored);
    }
    // The loop ended on tab 1, so that is where the strip must still be. Only the strip is checked
    // here, not the number the field holds.
    tab.fTabNumber = 7L;
    EXPECT_EQ(shownSelection(), 1) << "a number it has no tab for leaves the strip";
}

TEST_F(TabControl, SetTabNumberSelectsOnlyATabItHas)
{
    KelTabCtrl& tab = makeWith({ "One", "Two", "Three" });
    struct Case {
        long asked;
        // Whether the number is accepted. The order matters, as a refused number must leave the
        // one before it: 3 comes after 2 and leaves 2, and 40 comes after 1 and leaves 1.
        bool taken;
    } cases[] = { { -1, false }, { 0, true }, { 2, true }, { 3, false }, { 1, true }, { 40, false } };
    long current = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        ViewsChangeCounter counter;
        counter.listenTo(tab.fTabNumber);
        tab.setTabNumber(c.asked);
        if (c.taken)
            current = c.asked;
        EXPECT_EQ(tab.getTabNumber(), current);
        EXPECT_EQ(shownSelection(), current);
        // An accepted number is heard even if it is already the current one: the second case asks
        // for 0 while 0 is selected and still counts one.
        EXPECT_EQ(counter.fHeard, c.taken ? 1 : 0);
        counter.forget(tab.fTabNumber);
    }
}

TEST_F(TabControl, AnEnumerationGivesItsPrettyTagsAndNoTabsAreWritten)
{
    KelTable instance;
    instance.set(kDataType, KelData(KelAtom("KelHTMLHelpTabPos")));
    // A stored list is not used for an enumeration's tabs.
    instance.set(kTabs, KelData(tabTables({ "Stale" })));
    KelTabCtrl& tab = make(instance);
    EXPECT_TRUE(tab.tabsFromEnumeration());
    // The expected captions come from the enumeration itself, so the test does not depend on how
    // many tags it has or what they say.
    std::vector<std::string> expected;
    KelTypedSeq* tags = KelEnumeration::getEnumerationPrettyTags(KelAtom("KelHTMLHelpTabPos"));
    ASSERT_NE(tags, nullptr);
    for (long i = 0; i < tags->getLength(); ++i)
        expected.emplace_back(static_cast<const char*>(KelString(tags->get(i))));
    // Without this, two empty lists would compare as equal and prove nothing.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(shownCaptions(), expected);
    // Covers both the stored form and the one for the property sheet; neither may contain a tab
    // list.
    for (bool sheet : { false, true }) {
        SCOPED_TRACE(sheet);
        KelTable& table = tab.getProperties(sheet);
        EXPECT_FALSE(table.entryExists(kTabs));
        // getProperties returns a reference to a table that the caller has to delete.
        delete &table;
    }
    // The sheet's property object reads the tags as its captions, and
    // frees nothing of the enumeration's own list.
    KelRef<KelTabPropObject> editor(new KelTabPropObject(&tab));
    ASSERT_EQ(editor->addList.length(), static_cast<long>(expected.size()));
    EXPECT_STREQ(static_cast<const char*>(KelString(editor->addList.elementAt(0))), expected[0].c_str());
    // Drops the only reference, so the editor's destructor runs and deletes its tables. The tags
    // are then fetched again to show that the enumeration's list was not among them.
    editor = nullptr;
    EXPECT_EQ(KelEnumeration::getEnumerationPrettyTags(KelAtom("KelHTMLHelpTabPos"))->getLength(),
              static_cast<long>(expected.size()));
}

TEST_F(TabControl, LayoutModeShowsTwoEmptyTabsForAnEmptyList)
{
    struct Case {
        // In layout mode the strip shows two tabs without text, and otherwise none, from the same
        // empty list.
        bool rearranging;
        std::vector<std::string> shown;
    } cases[] = { { true, { "", "" } }, { false, {} } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rearranging);
        KelTable instance;
        make(instance, c.rearranging);
        // The two tabs shown in layout mode are not items of the control, so its own count stays 0
        // in both cases.
        EXPECT_EQ(fTab->getItemCount(), 0);
        EXPECT_EQ(shownCaptions(), c.shown);
        if (c.rearranging) {
            EXPECT_EQ(shownSelection(), 0);
        }
        fTab->setRearrangeMode(false);
        fTab->unmapParent();
        fTop->deleteChild(KelRef<KelView>(fTab));
        // The control has been removed from the shell, so neither the next round nor TearDown may
        // use the old pointer.
        fTab = nullptr;
    }
}

TEST_F(TabControl, StoredPropertiesReadBackAndOldKeysAreRead)
{
    KelTable instance;
    instance.set(kTabs, KelData(tabTables({ "A", "B" })));
    instance.set(KelAtom("Show Client Bevel"), KelData(true));
    // The older spelling of the key. It must still be read, where 2 means ragged right, but the
    // stored table below must not contain it.
    instance.set(KelAtom("Allignment"), KelData(2L));
    instance.set(KelAtom("Focus"), KelData(1L));
    instance.set(KelAtom("Multi-Line"), KelData(true));
    KelTable local;
    KelRef<KelTabCtrl> first(new KelTabCtrl);
    first->setProperties(instance, local, false);
    EXPECT_TRUE(first->getClientEdge());
    EXPECT_EQ(first->getAlignment(), KelTabCtrl::kelRaggedRight);
    const DWORD style = first->getHWNDStyle();
    // TCS_FIXEDWIDTH is in the mask but not in the expected value, so the check also proves that
    // this style is off.
    EXPECT_EQ(style & (TCS_MULTILINE | TCS_RAGGEDRIGHT | TCS_FOCUSONBUTTONDOWN | TCS_FIXEDWIDTH),
              DWORD(TCS_MULTILINE | TCS_RAGGEDRIGHT | TCS_FOCUSONBUTTONDOWN));
    KelTable& stored = first->getProperties(false);
    EXPECT_FALSE(stored.entryExists(KelAtom("Allignment"))) << "only the new key is written";
    EXPECT_FALSE(stored.entryExists(kCaption));
    KelRef<KelTabCtrl> second(new KelTabCtrl);
    // The second control sees only what the first one wrote, so a property lost in writing shows
    // up in the checks that follow.
    second->setProperties(stored, local, false);
    EXPECT_TRUE(second->getClientEdge());
    EXPECT_TRUE(second->getMultiLine());
    EXPECT_EQ(second->getAlignment(), KelTabCtrl::kelRaggedRight);
    EXPECT_EQ(second->getFocus(), KelTabCtrl::kelFocusOnButtonDown);
    ASSERT_EQ(second->getItemCount(), 2);
    EXPECT_STREQ(static_cast<const char*>(second->getItems().GetAt(1).fCaption), "B");
    EXPECT_STREQ(static_cast<const char*>(second->getItems().GetAt(1).fToolTip), "tip");
    delete &stored;
    // The sheet edits the list through a property object over the control.
    KelTable& sheet = second->getProperties(true);
    // The cast gives null if the entry is some other kind of object, and the assertion then stops
    // the test before the pointer is used.
    auto* editor = dynamic_cast<KelTabPropObject*>(static_cast<KelProbeObject*>(sheet.get(kTabs)));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getTabControl(), second.operator->());
    EXPECT_STREQ(static_cast<const char*>(editor->getDataString()), "A,B");
    // The editor came out of this table, so the table is deleted only after the last use of the
    // editor.
    delete &sheet;
    // A number outside a choice reads as its first value.
    KelTable wild;
    // Neither 9 nor -3 names a choice, so both properties must fall back to the first one,
    // replacing the ragged right and button-down focus read before.
    wild.set(KelAtom("Alignment"), KelData(9L));
    wild.set(KelAtom("Focus"), KelData(-3L));
    second->setProperties(wild, local, false);
    EXPECT_EQ(second->getAlignment(), KelTabCtrl::kelRightJustify);
    EXPECT_EQ(second->getFocus(), KelTabCtrl::kelFocusDefault);
    EXPECT_EQ(second->getItemCount(), 2) << "no \"Tabs\" keeps the tabs";
    // These two controls were never inserted into the shell, so TearDown does not reach them and
    // they are taken apart here.
    dismantleViewTree(first);
    dismantleViewTree(second);
}

TEST_F(TabControl, TheStripIsTheTitleUnlessChildrenArePlacedAbsolutely)
{
    struct Case {
        long layoutStyle;
        // Of the three styles, 4 is the one that places children absolutely; there the strip is
        // not counted as a title and the height is 0.
        bool stripIsTitle;
    } cases[] = { { 4, false }, { 1, true }, { 0, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layoutStyle);
        KelTable instance;
        instance.set(KelAtom("Layout Style"), KelData(c.layoutStyle));
        instance.set(kTabs, KelData(tabTables({ "One" })));
        make(instance);
        RECT window { 0, 0, 300, 200 };
        // With FALSE the message turns a window rectangle into the page area below the tabs. As
        // the rectangle starts at 0, its new top is the height of the strip.
        SendMessage(tabs(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&window));
        // A strip of height 0 would make both kinds of case expect the same number, so the test
        // stops here if there is none.
        ASSERT_GT(window.top, 0);
        EXPECT_EQ(fTab->getTitleHeight(), c.stripIsTitle ? window.top : 0);
        fTab->unmapParent();
        fTop->deleteChild(KelRef<KelView>(fTab));
        fTab = nullptr;
    }
}

// Adds an array of three labelled items, "red", "green" and "blue", and a control whose tabs come
// from its elements.
class ObjectTabControl : public TabControl {
public:
    void SetUp() override
    {
        TabControl::SetUp();
        fArray = new NotingArray;
        fArray->incrementRefCount();
        for (const char* label : { "red", "green", "blue" })
            fArray->addData(KelData(static_cast<const KelProbeObject*>(new ViewsSampleItem(label))));
    }
    void TearDown() override
    {
        // The base class goes first, so the control that uses the array is gone before the array's
        // reference is given back.
        TabControl::TearDown();
        fArray->decrementRefCount();
    }
    // The property names the field of each element that supplies its caption. The array is handed
    // over only after the control is mapped, and the tests read the strip straight afterwards.
    KelObjectTabControl& makeBound(const char* captionField = "fLabel")
    {
        KelTable instance;
        instance.set(kCaptionFieldName, KelData(KelAtom(captionField)));
        auto& tab = make<KelObjectTabControl>(instance);
        tab.invalidate(*fArray);
        return tab;
    }

    NotingArray* fArray { nullptr };
};

TEST_F(ObjectTabControl, ChoosingATabSelectsItsElementAndTheArraysSelectionMovesTheTab)
{
    KelObjectTabControl& tab = makeBound();
    EXPECT_EQ(shownCaptions(), (std::vector<std::string> { "red", "green", "blue" }));
    pressTab(1);
    EXPECT_EQ(tab.getTabNumber(), 1);
    // Exactly one request, for the pressed tab: a second one would show as another entry.
    EXPECT_EQ(fArray->fAsked, std::vector<long> { 1 });
    EXPECT_TRUE(fArray->isSelected(1, 0, nullptr));
    // The array's own choice moves the tab and is not written back.
    tab.select(2, true);
    EXPECT_EQ(shownSelection(), 2);
    EXPECT_EQ(tab.getTabNumber(), 2);
    // Still the single entry from the press. Writing the array's choice back would have added a 2.
    EXPECT_EQ(fArray->fAsked, std::vector<long> { 1 });
    KelTable& stored = tab.getProperties(false);
    // The tabs come from the array, so only the name of the caption field is stored and not the
    // tabs.
    EXPECT_FALSE(stored.entryExists(kTabs));
    EXPECT_EQ(KelAtom(stored.get(kCaptionFieldName)), KelAtom("fLabel"));
    delete &stored;
}

TEST_F(ObjectTabControl, OnlyATabNumberInsideTheArraySelectsAnElement)
{
    KelObjectTabControl& tab = makeBound();
    struct Case {
        long tabNumber;
        // Whether the array is asked to select. With three elements, 3 is the first number past
        // the end.
        bool asked;
    } cases[] = { { -1, false }, { 0, true }, { 2, true }, { 3, false }, { 7, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tabNumber);
        // Emptied for each case, so the comparison sees only what this number caused.
        fArray->fAsked.clear();
        tab.fTabNumber = c.tabNumber;
        EXPECT_EQ(fArray->fAsked, c.asked ? std::vector<long> { c.tabNumber } : std::vector<long> {});
    }
}

TEST_F(ObjectTabControl, TheListProtocolKeepsTheTabsAndRefusesIndexesOutside)
{
    KelObjectTabControl& tab = makeBound();
    KelRef<ViewsSampleItem> added(new ViewsSampleItem("cyan"));
    KelDataObject data(KelData(static_cast<const KelProbeObject*>(static_cast<ViewsSampleItem*>(added))));
    // None of these six calls may change the strip: the indexes are negative, or 3, which is one
    // past the last of three tabs.
    tab.insert(-1, data);
    tab.set(-1, data);
    tab.remove(-1);
    tab.select(-1, true);
    tab.remove(3);
    tab.set(3, data);
    EXPECT_EQ(shownCaptions(), (std::vector<std::string> { "red", "green", "blue" }));
    tab.insert(0, data);
    // An insert past the end appends, unlike set and remove. The strip is then cyan, red, green,
    // blue, cyan, and removing index 2 takes out green.
    tab.insert(99, data);
    tab.remove(2);
    EXPECT_EQ(shownCaptions(), (std::vector<std::string> { "cyan", "red", "blue", "cyan" }));
    KelDataObject text(KelData(KelString("plain")));
    tab.set(3, text);
    EXPECT_EQ(shownCaptions().back(), "plain") << "a value shows its own text";
    // Both counts are checked, so the strip and the control's own items have to be emptied
    // together.
    tab.removeAll();
    EXPECT_EQ(shownCount(), 0);
    EXPECT_EQ(tab.getItemCount(), 0);
}

TEST_F(ObjectTabControl, AnUnknownCaptionFieldShowsIllegalCaptionName)
{
    makeBound("fNoSuchField");
    // The text stands in for the caption of each of the three elements; the tabs themselves are
    // still made.
    EXPECT_EQ(shownCaptions(), (std::vector<std::string>(3, "Illegal Caption Name")));
}

TEST_F(TabControl, PaintsItsTabsInTheShell)
{
    KelTabCtrl& tab = makeWith({ "One", "Two", "Three" });
    // A child without a window of its own paints over the native page.
    auto* label = new KelTextView;
    label->setTitle(KelString("On the page"));
    tab.insertChild(KelRef<KelView>(label));
    label->showView();
    label->setBoundsValue(KelRect(20, 40, 140, 60));
    label->mapParent(&tab, nullptr, nullptr);
    tab.setTabNumber(1);
    // Marks the whole window for repainting, and UpdateWindow then paints it at once instead of
    // waiting for a message loop, so the comparison sees the finished picture.
    InvalidateRect(fWindow, nullptr, TRUE);
    UpdateWindow(fWindow);
    expectViewsGolden(fWindow, "tabcontrol-window");
}

TEST_F(TabControl, DrawsItsPictureIntoAMetafile)
{
    // Never mapped, so it has no window and draws only into the device context it is given.
    KelTabCtrl tab;
    tab.setBoundsValue(KelRect(0, 0, 120, 70));
    const KelRect area(0, 0, 120, 70);
    KelDC memory(KelPoint(area.width(), area.height()));
    HDC dc = memory.getSystemContext();
    RECT all { 0, 0, area.width(), area.height() };
    // Gives the pixels the control leaves alone a known colour, as the comparison covers the whole
    // bitmap.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    tab.setHDC(dc);
    // The switch is static and so applies to all views; it is turned off again right after the
    // drawing, so that later tests paint normally.
    KelView::metaFileDraw(true);
    tab.draw(area);
    KelView::metaFileDraw(false);
    // The context belongs to memory, which is destroyed before tab, so the control must not keep
    // the handle.
    tab.setHDC(nullptr);
    // Narrower than three tabs: the scroll arrows show at the top right.
    expectViewsGolden(memory.getBitmap(), "tabcontrol-picture");
}

} // namespace
