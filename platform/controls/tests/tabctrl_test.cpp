// The tab control: its tabs and their bounded texts, the selection the user
// changes (the parent may refuse) and the program sets, the page's display
// area, multi-line rows, and the scroll arrows of a strip too narrow.
#include "controltest.hpp"

#include <platform/commctrl.hpp>
#include <platform/ole.hpp>

#include <map>

namespace {

// A code that is not listed is written down as "other", so an unexpected notification still shows
// up and breaks an exact comparison of fNotes.
const std::map<UINT, const char*> kCodes = {
    { TCN_SELCHANGING, "TCN_SELCHANGING" }, { TCN_SELCHANGE, "TCN_SELCHANGE" }, { TCN_KEYDOWN, "TCN_KEYDOWN" },
};

// The parent's handler and the tests work on the same fNotes and fRefuse: the handler appends to
// the one and reads the other at each notification, so a test can change its answer between two
// clicks.
class Tabs : public ControlTest {
protected:
    // Makes a tab control 120 high at the parent's corner and appends the captions in order. The
    // handler is set before the control exists, so whatever is notified while the tabs go in is
    // recorded too. A second call in one test adds its notifications to the same fNotes.
    HWND tabs(DWORD style, int width, std::vector<const char*> captions)
    {
        fParentAnswer = [this](UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            if (message != WM_NOTIFY)
                return std::nullopt;
            auto* note = reinterpret_cast<NMHDR*>(lParam);
            auto name = kCodes.find(note->code);
            // The selection is asked for while the notification is still being handled, so each
            // line tells the tab selected at that moment. Going from tab 0 to tab 2 reads
            // "TCN_SELCHANGING 0" and then "TCN_SELCHANGE 2".
            fNotes.push_back(std::string(name == kCodes.end() ? "other" : name->second) + " "
                             + std::to_string(SendMessage(note->hwndFrom, TCM_GETCURSEL, 0, 0)));
            // A nonzero answer to TCN_SELCHANGING keeps the old tab. The other codes get 0
            // whatever fRefuse says.
            return note->code == TCN_SELCHANGING && fRefuse ? 1 : 0;
        };
        HWND made = control(WC_TABCONTROL, nullptr, style, 0, 0, width, 120);
        for (const char* caption : captions) {
            TCITEMA item {};
            item.mask = TCIF_TEXT | TCIF_PARAM;
            item.pszText = const_cast<LPSTR>(caption);
            item.lParam = LPARAM(caption[0]);
            // Index 99 lies past the end of these short strips, so each tab is appended and the
            // captions keep their order.
            SendMessage(made, TCM_INSERTITEMA, 99, reinterpret_cast<LPARAM>(&item));
        }
        return made;
    }

    // The rectangle is in the control's client coordinates and moves with a scrolled strip, so it
    // has to be read again after each scroll.
    RECT rectOf(HWND made, int index)
    {
        RECT r {};
        SendMessage(made, TCM_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r));
        return r;
    }

    // Gives the index of the tab at a client point, or -1 where there is none. The flags the
    // control writes into the structure are dropped.
    int hit(HWND made, int x, int y)
    {
        TCHITTESTINFO info { { x, y }, 0 };
        return int(SendMessage(made, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
    }

    // Press and release use the one rectangle read beforehand, so both fall on the same point even
    // if choosing the tab changes the layout.
    void click(HWND made, int index)
    {
        RECT r = rectOf(made, index);
        press(made, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        release(made, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }

    // The helpers only append here. A test clears it itself before a step whose notifications it
    // compares.
    std::vector<std::string> fNotes;
    bool fRefuse { false };
};

} // namespace

TEST_F(Tabs, TabsKeepTheirTextsAndTheSelectionFollowsInsertsAndDeletes)
{
    HWND made = tabs(0, 300, {});
    EXPECT_EQ(SendMessage(made, TCM_GETCURSEL, 0, 0), -1);
    TCITEMW wide {};
    std::u16string caption = u"Général";
    wide.mask = TCIF_TEXT;
    wide.pszText = caption.data();
    EXPECT_EQ(SendMessage(made, TCM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&wide)), 0);
    EXPECT_EQ(SendMessage(made, TCM_GETCURSEL, 0, 0), 0) << "the first tab is the selected one";
    // Both go in at index 0, which gives Gamma, Beta, Général. The selection stays with Général
    // and so moves from 0 to 1 to 2.
    for (const char* name : { "Beta", "Gamma" }) {
        TCITEMA item {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<LPSTR>(name);
        SendMessage(made, TCM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
    EXPECT_EQ(SendMessage(made, TCM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessage(made, TCM_GETCURSEL, 0, 0), 2) << "inserting before the selection moves it";

    // Four bytes hold three characters and the terminator, so of the seven in the caption "Gén"
    // comes back. The caption was set as wide text and is read as narrow, which turns the é into
    // the single byte E9.
    char small[4] = "xxx";
    TCITEMA read {};
    read.mask = TCIF_TEXT;
    read.pszText = small;
    read.cchTextMax = sizeof small;
    ASSERT_TRUE(SendMessage(made, TCM_GETITEMA, 2, reinterpret_cast<LPARAM>(&read)));
    EXPECT_STREQ(small, "G\xE9n") << "a text read back fills the buffer less its terminator";
    // With three tabs the last index is 2, so 3 is the first one refused.
    EXPECT_FALSE(SendMessage(made, TCM_GETITEMA, 3, reinterpret_cast<LPARAM>(&read)));

    EXPECT_EQ(SendMessage(made, TCM_SETCURSEL, 0, 0), 2) << "the answer is the old selection";
    // An index out of range answers -1 and leaves the selection alone, as the 0 read next shows.
    EXPECT_EQ(SendMessage(made, TCM_SETCURSEL, 7, 0), -1);
    EXPECT_EQ(SendMessage(made, TCM_GETCURSEL, 0, 0), 0);
    EXPECT_TRUE(fNotes.empty()) << "a program's selection is not told";
    ASSERT_TRUE(SendMessage(made, TCM_DELETEITEM, 0, 0));
    EXPECT_EQ(SendMessage(made, TCM_GETCURSEL, 0, 0), -1) << "deleting the selected tab leaves none";
    // Beta and Général are left at 0 and 1. With Général selected, deleting Beta moves the
    // selected index down to 0.
    SendMessage(made, TCM_SETCURSEL, 1, 0);
    SendMessage(made, TCM_DELETEITEM, 0, 0);
    EXPECT_EQ(SendMessage(made, TCM_GETCURSEL, 0, 0), 0);
    EXPECT_FALSE(SendMessage(made, TCM_DELETEITEM, 5, 0));
}

TEST_F(Tabs, ClicksAndKeysAskBeforeTheyChooseATab)
{
    HWND made = tabs(0, 300, { "One", "Two", "Three" });
    click(made, 2);
    // The question is sent while tab 0 is still selected and the report once tab 2 is. The order
    // and the two indices together show that the parent is asked before anything changes.
    EXPECT_EQ(fNotes, (std::vector<std::string> { "TCN_SELCHANGING 0", "TCN_SELCHANGE 2" }));
    fNotes.clear();
    click(made, 2);
    EXPECT_TRUE(fNotes.empty()) << "the selected tab is not chosen again";
    fRefuse = true;
    click(made, 0);
    // After a refusal the question stands alone, with no TCN_SELCHANGE behind it.
    EXPECT_EQ(fNotes, (std::vector<std::string> { "TCN_SELCHANGING 2" }));
    EXPECT_EQ(SendMessage(made, TCM_GETCURSEL, 0, 0), 2) << "a refused change keeps the tab";
    fRefuse = false;
    fNotes.clear();
    // An arrow key goes through the same question as a click, with TCN_KEYDOWN ahead of it. The
    // refusal has to be off again by now, or the selection would stay on tab 2.
    key(made, VK_LEFT);
    EXPECT_EQ(fNotes, (std::vector<std::string> { "TCN_KEYDOWN 2", "TCN_SELCHANGING 2", "TCN_SELCHANGE 1" }));

    RECT first = rectOf(made, 0);
    EXPECT_EQ(hit(made, first.left + 2, first.top + 2), 0);
    // Column 299 is the last of the 300 wide control, at the height of the tabs but to the right
    // of the third one.
    EXPECT_EQ(hit(made, 299, first.top + 2), -1);
    EXPECT_EQ(hit(made, 20, 100), -1) << "the page is no tab";
}

TEST_F(Tabs, AdjustRectTurnsTheWindowIntoItsPageAndBack)
{
    HWND made = tabs(0, 300, { "One", "Two" });
    RECT tab = rectOf(made, 0);
    RECT area { 0, 0, 300, 120 };
    // FALSE goes from the window's rectangle to the page's: 4 comes off the left, right and
    // bottom, and the strip plus 4 off the top.
    SendMessage(made, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    EXPECT_EQ(area.left, 4);
    EXPECT_EQ(area.top, tab.bottom + 4) << "the page starts below the tab strip";
    EXPECT_EQ(area.right, 296);
    EXPECT_EQ(area.bottom, 116);
    // TRUE goes the other way. The page rectangle just computed is fed back in, so the two
    // directions must undo each other exactly.
    SendMessage(made, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&area));
    EXPECT_EQ(area.left, 0);
    EXPECT_EQ(area.top, 0);
    EXPECT_EQ(area.right, 300);
    EXPECT_EQ(area.bottom, 120);

    // Rows of a multi-line strip push the page down by a row each.
    HWND rows = tabs(TCS_MULTILINE, 120, { "Alpha", "Bravo", "Charlie", "Delta" });
    int count = int(SendMessage(rows, TCM_GETROWCOUNT, 0, 0));
    EXPECT_GE(count, 2);
    RECT paged { 0, 0, 120, 120 };
    SendMessage(rows, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&paged));
    // The strip begins 2 below the top, each row is as tall as a tab of the single-row control
    // above, and 4 lie between strip and page. Two rows of height h would give 2 + 2h + 4.
    EXPECT_EQ(paged.top, 2 + count * (tab.bottom - tab.top) + 4);
    EXPECT_GT(rectOf(rows, 3).top, rectOf(rows, 0).top) << "the last tab is on a later row";
}

TEST_F(Tabs, ANarrowStripScrollsItsTabsWithAnUpDown)
{
    HWND wide = tabs(0, 390, { "One", "Two" });
    HWND none = GetWindow(wide, GW_CHILD);
    // Either no child window at all or a hidden one will do here.
    EXPECT_TRUE(!none || !IsWindowVisible(none)) << "tabs that fit need no arrows";

    // These are the captions and the width that wrapped into rows under TCS_MULTILINE. Without
    // that style they stay in one row and need the arrows.
    HWND made = tabs(0, 120, { "Alpha", "Bravo", "Charlie", "Delta" });
    HWND arrows = GetWindow(made, GW_CHILD);
    ASSERT_NE(arrows, nullptr);
    char name[32] {};
    GetClassName(arrows, name, sizeof name);
    EXPECT_STREQ(name, UPDOWN_CLASS);
    EXPECT_TRUE(IsWindowVisible(arrows));
    RECT box {};
    GetClientRect(arrows, &box);
    EXPECT_EQ(rectOf(made, 0).left, 2);
    // The right arrow shows the strip from the next tab.
    press(arrows, box.right - 2, box.bottom / 2);
    // The points lie 2 inside the right edge here and at x = 2 further down, so they fall on the
    // two opposite arrows of the up-down.
    release(arrows, box.right - 2, box.bottom / 2);
    EXPECT_LT(rectOf(made, 0).left, 0) << "the first tab scrolled off";
    // Scrolling goes by whole tabs: the second one now stands exactly where the first one began.
    EXPECT_EQ(rectOf(made, 1).left, 2);
    // The hit test has to count the scrolled positions. In the unscrolled strip x = 5 would belong
    // to tab 0.
    EXPECT_EQ(hit(made, 5, rectOf(made, 1).top + 2), 1);
    press(arrows, 2, box.bottom / 2);
    release(arrows, 2, box.bottom / 2);
    EXPECT_EQ(rectOf(made, 0).left, 2);
}

// A control made after the tab control, on its page, lies above it: the tab
// control repainted alone leaves it showing, and a click on it reaches it.
TEST_F(Tabs, AControlMadeAfterTheTabControlLiesAboveIt)
{
    HWND strip = tabs(0, 300, { "One", "Two" });
    // The field covers 40 to 140 across and 50 to 74 down, inside the 300 by 120 of the tab
    // control and below its strip.
    HWND field = control("Edit", "", WS_BORDER, 40, 50, 100, 24, 21);
    UpdateWindow(fParent);
    // Selects the second tab, so that the last click of the test, on the first one, has a change
    // to show.
    click(strip, 1);
    // RDW_UPDATENOW paints before the call returns. Without it the pixels read next could date
    // from before the repaint.
    RedrawWindow(strip, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    ASSERT_TRUE(twWindowPixels(field, &width, &height, &pixels));
    COLORREF white = GetSysColor(COLOR_WINDOW);
    // Row 12, column 50 is the middle of the empty 100 by 24 field, where no text or border is
    // drawn. The pixels hold red in the high byte and blue in the low one, the reverse of a
    // COLORREF, so the colour is put together again.
    EXPECT_EQ(pixels[std::size_t(12 * width + 50)],
              (DWORD(GetRValue(white)) << 16) | (DWORD(GetGValue(white)) << 8) | GetBValue(white))
        << "the field's ground, not the page's";
    RECT screen {};
    GetWindowRect(field, &screen);
    // This click names a screen point and no window, so the field gets it only if it lies on top
    // there. press and release name their window and could not show that.
    clickAt(POINT { screen.left + 20, screen.top + 10 });
    EXPECT_EQ(GetFocus(), field);
    // The tabs themselves still take their clicks.
    RECT first = rectOf(strip, 0);
    RECT tabScreen {};
    GetWindowRect(strip, &tabScreen);
    clickAt(POINT { tabScreen.left + (first.left + first.right) / 2, tabScreen.top + (first.top + first.bottom) / 2 });
    EXPECT_EQ(SendMessage(strip, TCM_GETCURSEL, 0, 0), 0);
}
