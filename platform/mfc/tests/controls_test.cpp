// The class library's control wrappers on the real controls: an owner-drawn
// list measured while it is made, found by the control id its object gives
// (its own address), and drawn and hit through its object; the combo box,
// scroll bar, static and edit wrappers reading the controls' answers; a
// window's scroll bars through CWnd.
#include "../../user/tests/wintest.hpp"

#include <platform/afx_ctrl.hpp>

#include <cstring>
#include <string>
#include <vector>

namespace {

class ControlObjects : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The parent is visible so that its child controls really paint, which the draw records
        // depend on.
        ASSERT_TRUE(fParent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 240, nullptr, nullptr));
    }
    void TearDown() override
    {
        fParent.DestroyWindow();
        // In MFC, releasing the last lock with TRUE discards the temporary wrapper objects, so
        // this pair clears them before the base fixture is torn down.
        AfxLockTempMaps();
        AfxUnlockTempMaps(TRUE);
        WindowTest::TearDown();
    }
    CWnd fParent;
};

class OwnerDrawn : public CListBox {
public:
    std::vector<std::string> calls;
    // The address is cut to the width of a UINT, so on a 64-bit build only its low half remains.
    // MeasureItem compares with the same cut value.
    UINT id() const { return UINT(reinterpret_cast<UINT_PTR>(this)); }
    void MeasureItem(LPMEASUREITEMSTRUCT item) override
    {
        calls.push_back("measure " + std::to_string(item->itemID) + (item->CtlID == id() ? " by my id" : " by another id"));
        item->itemHeight = 19;
    }
    void DrawItem(LPDRAWITEMSTRUCT item) override
    {
        // The numbers are item, action and state: "draw 1 2 1" is item 1, ODA_SELECT,
        // ODS_SELECTED, and action 1 is ODA_DRAWENTIRE.
        calls.push_back("draw " + std::to_string(item->itemID) + " " + std::to_string(item->itemAction) + " "
                        + std::to_string(item->itemState));
    }
    void DeleteItem(LPDELETEITEMSTRUCT item) override { calls.push_back("delete " + std::to_string(item->itemData)); }
};

class ComboObject : public CComboBox {
public:
    std::vector<ULONG_PTR> deleted;
    void DeleteItem(LPDELETEITEMSTRUCT item) override { deleted.push_back(item->itemData); }
};

} // namespace

TEST_F(ControlObjects, AnOwnerDrawnListIsMeasuredWhileItIsMadeByTheIdItsObjectGives)
{
    OwnerDrawn list;
    // WM_MEASUREITEM carries a control id but no window handle, so the id passed here is the only
    // link from the message to the object. LBS_NOINTEGRALHEIGHT keeps the height at 100 instead of
    // rounding it to whole items of 19.
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                            CRect(10, 10, 110, 110), &fParent, list.id()));
    EXPECT_EQ(list.calls, std::vector<std::string> { "measure 0 by my id" });
    EXPECT_EQ(list.GetItemHeight(0), 19);
    list.calls.clear();
    // Without LBS_HASSTRINGS an owner-drawn list stores the value itself as the item's data and
    // reads no text through it. 0x51 comes back as "delete 81" below.
    list.AddString(reinterpret_cast<LPCSTR>(0x51));
    list.AddString(reinterpret_cast<LPCSTR>(0x52));
    // Forces the pending paint now, so both items are drawn before the calls are compared.
    list.UpdateWindow();
    EXPECT_EQ(list.calls, (std::vector<std::string> { "draw 0 1 0", "draw 1 1 0" }));
    list.calls.clear();
    list.SetCurSel(1);
    EXPECT_EQ(list.calls, std::vector<std::string> { "draw 1 2 1" }) << "the selection drawn as it changed";

    BOOL outside = TRUE;
    // With items 19 high, y = 22 falls in item 1, which covers 19 to 37. y = 90 is still inside
    // the window but below both items.
    EXPECT_EQ(list.ItemFromPoint(CPoint(5, 19 + 3), outside), 1u);
    EXPECT_FALSE(outside);
    list.ItemFromPoint(CPoint(5, 90), outside);
    EXPECT_TRUE(outside) << "below the last item";
    list.calls.clear();
    list.DeleteString(0);
    EXPECT_EQ(list.calls, std::vector<std::string> { "delete 81" });
    list.DestroyWindow();
}

TEST_F(ControlObjects, TheComboBoxWrapperReadsTheControl)
{
    ComboObject combo;
    // For a combo box the height given at creation, 130 - 10 = 120, is that of the dropped
    // control, as checked further down.
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(10, 10, 160, 130), &fParent, 5));
    EXPECT_EQ(combo.AddString("one"), 0);
    EXPECT_EQ(combo.AddString("two"), 1);
    EXPECT_EQ(combo.InsertString(0, "zero"), 0);
    EXPECT_EQ(combo.GetCount(), 3);
    EXPECT_EQ(combo.SetCurSel(2), 2);
    char text[16] {};
    EXPECT_EQ(combo.GetLBText(combo.GetCurSel(), text), 3);
    EXPECT_STREQ(text, "two");
    EXPECT_EQ(combo.GetLBTextLen(0), 4);
    // The search ignores case, and starting after -1 means from the first item. The order is zero,
    // one, two, so "ONE" is at 1.
    EXPECT_EQ(combo.FindStringExact(-1, "ONE"), 1);
    EXPECT_TRUE(combo.SetEditSel(1, 2));
    EXPECT_EQ(combo.GetEditSel(), DWORD(MAKELONG(1, 2)));
    CRect dropped;
    combo.GetDroppedControlRect(&dropped);
    CRect window;
    combo.GetWindowRect(&window);
    EXPECT_EQ(dropped.top, window.top);
    EXPECT_EQ(dropped.Height(), 120);
    combo.ShowDropDown();
    EXPECT_TRUE(combo.GetDroppedState());
    combo.ShowDropDown(FALSE);
    EXPECT_FALSE(combo.GetDroppedState());
    // 250 is wider than the control's own 150, so the dropped list does not merely follow the
    // control's width.
    EXPECT_EQ(combo.SetDroppedWidth(250), 250);
    EXPECT_EQ(combo.GetDroppedWidth(), 250);
    combo.SetItemData(1, 0x77);
    EXPECT_EQ(combo.GetItemData(1), 0x77u);
    combo.DeleteString(1);
    EXPECT_EQ(combo.deleted, std::vector<ULONG_PTR> { 0x77 }) << "the parent's WM_DELETEITEM reaches the object";
    combo.DestroyWindow();
}

TEST_F(ControlObjects, TheScrollBarAndAWindowsBars)
{
    CScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(10, 150, 210, 166), &fParent, 6));
    bar.SetScrollRange(0, 50);
    // The position is limited to the range, so 60 becomes 50; the answer is the previous position,
    // 0.
    EXPECT_EQ(bar.SetScrollPos(60), 0);
    EXPECT_EQ(bar.GetScrollPos(), 50);
    SCROLLINFO info {};
    info.fMask = SIF_PAGE;
    // A page of 11 lowers the highest position to 50 - (11 - 1) = 40 and pulls the current
    // position down from 50 with it. The range itself keeps its upper end of 50.
    info.nPage = 11;
    bar.SetScrollInfo(&info);
    EXPECT_EQ(bar.GetScrollLimit(), 40);
    EXPECT_EQ(bar.GetScrollPos(), 40);
    int low = -1;
    int high = -1;
    bar.GetScrollRange(&low, &high);
    EXPECT_EQ(high, 50);
    SCROLLINFO read {};
    ASSERT_TRUE(bar.GetScrollInfo(&read, SIF_PAGE | SIF_POS));
    EXPECT_EQ(read.nPage, 11u);
    EXPECT_EQ(read.nPos, 40);

    CRect before;
    fParent.GetClientRect(&before);
    // The bar takes its width out of the client area, so the client width before and after differs
    // by exactly one bar.
    fParent.ShowScrollBar(SB_VERT);
    CRect after;
    fParent.GetClientRect(&after);
    EXPECT_EQ(after.Width(), before.Width() - GetSystemMetrics(SM_CXVSCROLL));
    fParent.SetScrollRange(SB_VERT, 0, 9);
    fParent.SetScrollPos(SB_VERT, 4);
    EXPECT_EQ(fParent.GetScrollPos(SB_VERT), 4);
    bar.DestroyWindow();
}

TEST_F(ControlObjects, TheStaticAndTheEditWrappers)
{
    CStatic label;
    ASSERT_TRUE(label.Create("Label", WS_CHILD | WS_VISIBLE | SS_CENTER, CRect(10, 10, 90, 30), &fParent));
    char text[16] {};
    label.GetWindowText(text, sizeof text);
    EXPECT_STREQ(text, "Label");

    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(10, 40, 200, 100), &fParent, 8));
    edit.SetWindowText("first line\r\nsecond");
    char buffer[8];
    // EM_GETLINE adds no terminating null and reads the buffer's length from its first word. The
    // filler shows where writing stops, and a length of 1 leaves no room for that word.
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(edit.GetLine(0, buffer, 4), 4);
    EXPECT_EQ(std::string(buffer, 4), "firs");
    EXPECT_EQ(buffer[4], '#') << "nothing past the length given";
    EXPECT_EQ(edit.GetLine(0, buffer, 1), 0) << "too short for its length word";
    // "first line" is 10 characters and the line break 2, so the second line starts at 12 and
    // character 13 belongs to it.
    EXPECT_EQ(edit.LineIndex(1), 12);
    EXPECT_EQ(edit.LineLength(12), 6);
    EXPECT_EQ(edit.LineFromChar(13), 1);
    edit.SetMargins(3, 4);
    EXPECT_EQ(edit.GetMargins(), DWORD(MAKELONG(3, 4)));
    edit.SetPasswordChar('#');
    EXPECT_EQ(edit.GetPasswordChar(), '#');
    // The parent goes only in TearDown, after these local objects have ended, so the controls are
    // destroyed here while their objects still exist.
    label.DestroyWindow();
    edit.DestroyWindow();
}
