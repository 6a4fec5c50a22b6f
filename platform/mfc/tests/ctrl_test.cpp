// The wrappers of the standard controls: what each member sends and how it
// reads the answer, and owner-drawn items reaching the control's object from
// its parent, with the bitmap button's choice of bitmap.
#include "../../gdi/tests/canvas.hpp"
#include "../../user/tests/wintest.hpp"

#include <platform/afx_ctrl.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

using tw::gdi::test::Canvas;

namespace {

// Only messages listed here are recorded; a wrapper sending any other message leaves no trace in
// fSent.
const std::map<UINT, const char*> kNames = {
    { BM_GETSTATE, "BM_GETSTATE" },
    { BM_SETSTATE, "BM_SETSTATE" },
    { BM_SETCHECK, "BM_SETCHECK" },
    { BM_SETSTYLE, "BM_SETSTYLE" },
    { EM_GETSEL, "EM_GETSEL" },
    { EM_SETSEL, "EM_SETSEL" },
    { EM_SCROLLCARET, "EM_SCROLLCARET" },
    { EM_REPLACESEL, "EM_REPLACESEL" },
    { EM_LIMITTEXT, "EM_LIMITTEXT" },
    { EM_UNDO, "EM_UNDO" },
    { EM_SETREADONLY, "EM_SETREADONLY" },
    { WM_PASTE, "WM_PASTE" },
    { WM_CUT, "WM_CUT" },
    { LB_ADDSTRING, "LB_ADDSTRING" },
    { LB_SETSEL, "LB_SETSEL" },
    { LB_SETCURSEL, "LB_SETCURSEL" },
    { LB_GETCURSEL, "LB_GETCURSEL" },
    { LB_GETTOPINDEX, "LB_GETTOPINDEX" },
    { LB_SETITEMHEIGHT, "LB_SETITEMHEIGHT" },
    { LB_GETITEMDATA, "LB_GETITEMDATA" },
    { LB_ITEMFROMPOINT, "LB_ITEMFROMPOINT" },
    { LB_FINDSTRINGEXACT, "LB_FINDSTRINGEXACT" },
};

// Tells which messages carry a text pointer in lParam. A text message added to kNames must be
// added here as well, or its address would be recorded as a number.
bool takesText(UINT message)
{
    return message == EM_REPLACESEL || message == LB_ADDSTRING || message == LB_FINDSTRINGEXACT;
}

class ControlWrappers : public WindowTest {
protected:
    // A window that records the control messages it gets and answers them
    // from fAnswers; EM_GETSEL with pointers fills them with 3 and 7.
    HWND fake(const std::string& name)
    {
        return makeWith(
            [this](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
                // An empty result leaves messages outside the table, such as those of creation and
                // destruction, unanswered by this handler.
                auto known = kNames.find(message);
                if (known == kNames.end())
                    return std::nullopt;
                // The cast to a signed type makes an argument of -1 read as "-1" in the expected
                // lines.
                std::string line = std::string(known->second) + " " + std::to_string(long(wParam)) + " ";
                // Texts are copied at once, since the pointer need only be good during the call.
                // For EM_GETSEL with pointers a fixed phrase replaces the addresses, which would
                // differ from run to run.
                if (takesText(message))
                    line += "\"" + std::string(reinterpret_cast<LPCSTR>(lParam)) + "\"";
                else if (message == EM_GETSEL && wParam)
                    line = "EM_GETSEL pointers";
                else
                    line += std::to_string(long(lParam));
                fSent.push_back(line);
                // Both pointers must be given before anything is written. The packed form of
                // GetSel sends 0 0 and takes its result from fAnswers instead.
                if (message == EM_GETSEL && wParam && lParam) {
                    *reinterpret_cast<DWORD*>(wParam) = 3;
                    *reinterpret_cast<DWORD*>(lParam) = 7;
                }
                // A message without a prepared answer gets 0, so a case lists only the answers it
                // cares about.
                auto answer = fAnswers.find(message);
                return answer == fAnswers.end() ? 0 : answer->second;
            },
            name, WS_POPUP, 0, 0, 50, 50);
    }

    // The handler reaches both members through this at the time of each message, so a case can
    // change the answers without making new windows. The windows must not outlive the fixture.
    std::vector<std::string> fSent;
    std::map<UINT, LRESULT> fAnswers;
};

// Bundles the three controls so that every case can be a function of one argument, whichever
// control it uses.
struct Wrappers {
    CButton& button;
    CEdit& edit;
    CListBox& list;
};

} // namespace

TEST_F(ControlWrappers, EachMemberSendsItsMessageAndReadsTheAnswer)
{
    CButton button;
    CEdit edit;
    CListBox list;
    // The wrappers are attached to recording windows instead of real controls, so the test sees
    // exactly what is sent and decides what comes back.
    ASSERT_TRUE(button.Attach(fake("button")));
    ASSERT_TRUE(edit.Attach(fake("edit")));
    ASSERT_TRUE(list.Attach(fake("list")));
    Wrappers w { button, edit, list };

    struct Case {
        const char* call;
        // Answers of different types are all turned into text so that one table can hold them; a
        // member with no result gives an empty string.
        std::function<std::string(Wrappers&)> run;  // the answer, as text
        std::map<UINT, LRESULT> answers;
        // The order counts as well as the content. The lines also show defaults and conversions:
        // SetSel scrolls the caret unless told not to, a packed end of 0xFFFF is sent as -1, and
        // SetReadOnly without an argument sends 1. LB_SETSEL has the on/off flag in wParam and the
        // index in lParam, the reverse of what the member's argument order suggests.
        std::vector<std::string> sent;
        std::string answer;
    } cases[] = {
        { "SetSel(2, -1) scrolls the caret into view",
          [](Wrappers& w) { w.edit.SetSel(2, -1); return std::string(); },
          {}, { "EM_SETSEL 2 -1", "EM_SCROLLCARET 0 0" }, "" },
        { "SetSel of a packed selection without scrolling; 0xFFFF is the end",
          [](Wrappers& w) { w.edit.SetSel(DWORD(MAKELONG(1, 0xFFFF)), TRUE); return std::string(); },
          {}, { "EM_SETSEL 1 -1" }, "" },
        { "GetSel into two numbers",
          [](Wrappers& w) {
              // Both start at 0, so 3 and 7 can only have come through the pointers the wrapper
              // passed on.
              int start = 0, end = 0;
              w.edit.GetSel(start, end);
              return std::to_string(start) + "," + std::to_string(end);
          },
          {}, { "EM_GETSEL pointers" }, "3,7" },
        { "GetSel packed",
          [](Wrappers& w) { return std::to_string(w.edit.GetSel()); },
          { { EM_GETSEL, MAKELONG(4, 9) } }, { "EM_GETSEL 0 0" }, std::to_string(MAKELONG(4, 9)) },
        { "ReplaceSel",
          [](Wrappers& w) { w.edit.ReplaceSel("new", TRUE); return std::string(); },
          {}, { "EM_REPLACESEL 1 \"new\"" }, "" },
        { "Undo answers the control's answer",
          [](Wrappers& w) { return std::to_string(w.edit.Undo()); },
          { { EM_UNDO, 1 } }, { "EM_UNDO 0 0" }, "1" },
        { "the clipboard messages",
          [](Wrappers& w) { w.edit.Cut(); w.edit.Paste(); return std::string(); },
          {}, { "WM_CUT 0 0", "WM_PASTE 0 0" }, "" },
        { "SetReadOnly and LimitText",
          [](Wrappers& w) { w.edit.LimitText(12); return std::to_string(w.edit.SetReadOnly()); },
          { { EM_SETREADONLY, 1 } }, { "EM_LIMITTEXT 12 0", "EM_SETREADONLY 1 0" }, "1" },
        { "a button shown pushed, its state read back",
          [](Wrappers& w) { w.button.SetState(TRUE); return std::to_string(w.button.GetState()); },
          { { BM_GETSTATE, BST_PUSHED } }, { "BM_SETSTATE 1 0", "BM_GETSTATE 0 0" }, "4" },
        { "SetCheck and SetButtonStyle with redrawing",
          [](Wrappers& w) { w.button.SetCheck(BST_CHECKED); w.button.SetButtonStyle(BS_OWNERDRAW); return std::string(); },
          {}, { "BM_SETCHECK 1 0", "BM_SETSTYLE 11 1" }, "" },
        { "SetSel of a list box: the index goes in lParam",
          [](Wrappers& w) { return std::to_string(w.list.SetSel(2, FALSE)); },
          {}, { "LB_SETSEL 0 2" }, "0" },
        { "nothing selected",
          [](Wrappers& w) { return std::to_string(w.list.GetCurSel()); },
          { { LB_GETCURSEL, LB_ERR } }, { "LB_GETCURSEL 0 0" }, "-1" },
        { "SetCurSel, GetTopIndex",
          [](Wrappers& w) { w.list.SetCurSel(5); return std::to_string(w.list.GetTopIndex()); },
          { { LB_GETTOPINDEX, 8 } }, { "LB_SETCURSEL 5 0", "LB_GETTOPINDEX 0 0" }, "8" },
        { "SetItemHeight",
          [](Wrappers& w) { return std::to_string(w.list.SetItemHeight(0, 20)); },
          {}, { "LB_SETITEMHEIGHT 0 20" }, "0" },
        { "ItemFromPoint unpacks index and outside",
          [](Wrappers& w) {
              // Starts as FALSE, so "outside" must come from the high word of the answer:
              // MAKELONG(3, 1) is index 3 with the flag set. The point travels packed the same
              // way, x = 5 in the low word and y = 40 in the high one.
              BOOL outside = FALSE;
              UINT index = w.list.ItemFromPoint(CPoint(5, 40), outside);
              return std::to_string(index) + (outside ? " outside" : " inside");
          },
          { { LB_ITEMFROMPOINT, MAKELONG(3, 1) } }, { "LB_ITEMFROMPOINT 0 " + std::to_string(MAKELONG(5, 40)) },
          "3 outside" },
        { "AddString and FindStringExact",
          [](Wrappers& w) { w.list.AddString("a"); return std::to_string(w.list.FindStringExact(-1, "a")); },
          { { LB_FINDSTRINGEXACT, 0 } }, { "LB_ADDSTRING 0 \"a\"", "LB_FINDSTRINGEXACT -1 \"a\"" }, "0" },
        { "GetItemData",
          [](Wrappers& w) { return std::to_string(w.list.GetItemData(1)); },
          { { LB_GETITEMDATA, 0x1234 } }, { "LB_GETITEMDATA 1 0" }, std::to_string(0x1234) },
    };
    for (const Case& c : cases) {
        // The windows are shared by all cases, so the record is emptied and the answers replaced
        // before each run.
        fSent.clear();
        fAnswers = c.answers;
        EXPECT_EQ(c.run(w), c.answer) << c.call;
        EXPECT_EQ(fSent, c.sent) << c.call;
    }
    // WS_POPUP lies wholly in the high word, so 0 is expected. The BS_OWNERDRAW sent in a case
    // above changed nothing, since the window only records BM_SETSTYLE.
    EXPECT_EQ(button.GetButtonStyle(), WS_POPUP & 0xFFFF) << "the style's low word";
    button.DestroyWindow();
    edit.DestroyWindow();
    list.DestroyWindow();
}

namespace {

// Reports what its parent hands it.
class OwnerDrawnList : public CListBox {
public:
    std::vector<std::string> calls;
    void DrawItem(LPDRAWITEMSTRUCT item) override { calls.push_back("draw " + std::to_string(item->itemID)); }
    void MeasureItem(LPMEASUREITEMSTRUCT item) override
    {
        calls.push_back("measure " + std::to_string(item->itemID));
        // 17 here and -1 in CompareItem are marks: the test looks for them in the structure and in
        // the parent's result, to see that the object's answer travels back.
        item->itemHeight = 17;
    }
    int CompareItem(LPCOMPAREITEMSTRUCT item) override
    {
        calls.push_back("compare " + std::to_string(item->itemData1) + " " + std::to_string(item->itemData2));
        return -1;
    }
    void DeleteItem(LPDELETEITEMSTRUCT item) override { calls.push_back("delete " + std::to_string(item->itemID)); }
};

// Gives the bitmap object a new 4 by 4 bitmap of one colour. The object must hold no bitmap
// beforehand, which is why the test's loop deletes the old one before it calls this again.
void fill(CBitmap& bitmap, COLORREF colour)
{
    HDC screen = GetDC(nullptr);
    // Made for the screen's device context, because a fresh memory context has a monochrome bitmap
    // selected and would yield a monochrome one, losing the colours.
    bitmap.Attach(CreateCompatibleBitmap(screen, 4, 4));
    ReleaseDC(nullptr, screen);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap.m_hObject);
    RECT all { 0, 0, 4, 4 };
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &all, brush);
    // The brush was passed to FillRect and never selected, so it can be deleted straight away.
    DeleteObject(brush);
    // The bitmap has to leave this context before it can be selected into another one for drawing.
    SelectObject(dc, previous);
    DeleteDC(dc);
}

} // namespace

TEST_F(ControlWrappers, OwnerDrawnItemsReachTheControlsObject)
{
    CWnd parent;
    // The parent is not visible, so the list never paints by itself and the draw call recorded
    // below is the one sent by hand.
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr));
    OwnerDrawnList list;
    ASSERT_TRUE(list.Create(LBS_OWNERDRAWFIXED | WS_VISIBLE, CRect(0, 0, 100, 100), &parent, 7));
    HWND item = list.m_hWnd;

    // The structures are filled in by hand, each with its own item number, 2, 3 and 4, or with
    // data 11 and 22, so the recorded calls show which structure reached which member.
    DRAWITEMSTRUCT draw { ODT_LISTBOX, 7, 2, ODA_DRAWENTIRE, 0, item, nullptr, {}, 0 };
    MEASUREITEMSTRUCT measure { ODT_LISTBOX, 7, 3, 0, 0, 0 };
    COMPAREITEMSTRUCT compare { ODT_LISTBOX, 7, item, 0, 11, 1, 22, 0 };
    DELETEITEMSTRUCT remove { ODT_LISTBOX, 7, 4, item, 0 };
    EXPECT_EQ(parent.SendMessage(WM_DRAWITEM, 7, reinterpret_cast<LPARAM>(&draw)), TRUE);
    // This structure has no window handle, unlike the other three, so the parent has only the
    // identifier 7 to find the list by.
    parent.SendMessage(WM_MEASUREITEM, 7, reinterpret_cast<LPARAM>(&measure));
    EXPECT_EQ(measure.itemHeight, 17u) << "found by its identifier";
    EXPECT_EQ(parent.SendMessage(WM_COMPAREITEM, 7, reinterpret_cast<LPARAM>(&compare)), -1);
    parent.SendMessage(WM_DELETEITEM, 7, reinterpret_cast<LPARAM>(&remove));
    // The first measure is the list's own, asked while it was being made.
    EXPECT_EQ(list.calls, (std::vector<std::string> { "measure 0", "draw 2", "measure 3", "compare 11 22", "delete 4" }));
    parent.DestroyWindow();
}

TEST_F(ControlWrappers, ABitmapButtonDrawsTheBitmapOfItsState)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr));
    CBitmapButton button;
    ASSERT_TRUE(button.Create("", BS_OWNERDRAW | WS_VISIBLE, CRect(10, 10, 60, 40), &parent, 9));
    // Each state has its own colour: red for up, blue for selected, green for disabled, and yellow
    // for focus, which the loop adds. One pixel then tells which bitmap was drawn.
    fill(button.m_bitmap, RGB(255, 0, 0));
    fill(button.m_bitmapSel, RGB(0, 0, 255));
    fill(button.m_bitmapDisabled, RGB(0, 255, 0));
    // The button was made 50 by 30; its corner stays at 10,10 and only its size shrinks to 4 by 4.
    button.SizeToContent();
    EXPECT_EQ(text(rectOf(button.m_hWnd)), "10,10-14,14") << "the size of the up bitmap";

    // The cases fix an order of precedence: selected wins over focus, and focus wins over
    // disabled, so a button with both of the latter is yellow. Without a focus bitmap a focused
    // button falls back to red.
    struct Case {
        UINT state;
        bool focusBitmap;
        std::uint32_t pixel;
    } cases[] = {
        { 0, true, 0xFF0000 },
        { ODS_SELECTED, true, 0x0000FF },
        { ODS_SELECTED | ODS_FOCUS, true, 0x0000FF },
        { ODS_FOCUS | ODS_DISABLED, true, 0xFFFF00 },
        { ODS_DISABLED, true, 0x00FF00 },
        { ODS_FOCUS, false, 0xFF0000 },  // the up bitmap stands in
    };
    for (const Case& c : cases) {
        // Dropped in every round, so a case without a focus bitmap does not inherit the one from
        // the case before.
        button.m_bitmapFocus.DeleteObject();
        if (c.focusBitmap)
            fill(button.m_bitmapFocus, RGB(255, 255, 0));
        Canvas canvas(10, 10);
        // The rectangle starts at 3,2 and is 4 by 4. Pixels 3,2 and 6,5 are the bitmap's opposite
        // corners, and 7,6 is the first one diagonally outside, which must keep the canvas's
        // white.
        DRAWITEMSTRUCT draw { ODT_BUTTON, 9, 0, ODA_DRAWENTIRE, c.state, button.m_hWnd, canvas.dc(), { 3, 2, 7, 6 }, 0 };
        EXPECT_EQ(parent.SendMessage(WM_DRAWITEM, 9, reinterpret_cast<LPARAM>(&draw)), TRUE) << c.state;
        EXPECT_EQ(canvas.at(3, 2), c.pixel) << c.state;
        EXPECT_EQ(canvas.at(6, 5), c.pixel) << c.state;
        EXPECT_EQ(canvas.at(7, 6), 0xFFFFFFu) << c.state << ": the bitmap's own size";
    }
    // A failed load still empties the object: the earlier bitmaps are not kept as a fallback, so a
    // caller has to check the result before relying on the button's pictures.
    EXPECT_FALSE(button.LoadBitmaps("NO SUCH BITMAP"));
    EXPECT_EQ(button.m_bitmapSel.m_hObject, nullptr) << "the bitmaps from before are gone";
    parent.DestroyWindow();
}
