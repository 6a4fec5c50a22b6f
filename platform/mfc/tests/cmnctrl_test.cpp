// The wrappers of the common controls: the image list object's ownership of
// its list, and the list view's and header's members against the controls.
#include "../../user/tests/wintest.hpp"

#include <platform/afx_cmn.hpp>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Adds nothing to WindowTest but a suite name for the tests that need no tool-tip clean-up.
class CommonWrappers : public WindowTest { };

// A 48 by 16 strip: three images, teal (0x808000) but for a red pixel at (5, 5) of each.
void makeStrip(CBitmap& bitmap)
{
    HDC screen = GetDC(nullptr);
    // Made compatible with the screen, because a new memory device context holds a monochrome
    // bitmap and one compatible with that would lose the colours.
    bitmap.Attach(CreateCompatibleBitmap(screen, 48, 16));
    ReleaseDC(nullptr, screen);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    HBRUSH teal = CreateSolidBrush(0x808000);
    RECT all { 0, 0, 48, 16 };
    FillRect(dc, &all, teal);
    DeleteObject(teal);
    for (int i = 0; i < 3; ++i)
        SetPixelV(dc, 16 * i + 5, 5, RGB(255, 0, 0));
    // The bitmap has to leave the device context before the context is deleted and before an image
    // list can read it, as a bitmap can be selected into one context at a time.
    SelectObject(dc, previous);
    DeleteDC(dc);
}

} // namespace

TEST_F(CommonWrappers, AnImageListObjectOwnsItsList)
{
    CBitmap bitmap;
    makeStrip(bitmap);
    HIMAGELIST handle = nullptr;
    {
        CImageList images;
        ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 3, 1));
        EXPECT_FALSE(images.Create(16, 16, ILC_COLOR24, 1, 1)) << "it holds a list already";
        // Add cuts the strip by the image width, 48 / 16 = 3 images, and returns the index of the
        // first one. The next strip therefore starts at 3 and the count ends at 6.
        EXPECT_EQ(images.Add(&bitmap, COLORREF(0x808000)), 0);
        // The cast picks the overload that takes a mask bitmap; a bare null could also mean a
        // colour.
        EXPECT_EQ(images.Add(&bitmap, static_cast<CBitmap*>(nullptr)), 3);
        EXPECT_EQ(images.GetImageCount(), 6);
        IMAGEINFO info {};
        ASSERT_TRUE(images.GetImageInfo(4, &info));
        // The images lie side by side, so image 4 starts at 4 * 16 = 64.
        EXPECT_EQ(info.rcImage.left, 64);
        int cx = 0;
        int cy = 0;
        EXPECT_TRUE(images.GetIconSize(&cx, &cy));
        EXPECT_EQ(cx, 16);
        handle = images.GetSafeHandle();

        CImageList borrowed;
        EXPECT_TRUE(borrowed.Attach(handle));
        // Without the Detach both objects would hold the same list at the end of the scope, and
        // each would try to destroy it.
        EXPECT_EQ(borrowed.Detach(), handle) << "a detached list is not destroyed with the object";
    }
    // The handle is stale here on purpose: the count of 0 and the failed destroy show that the
    // list is gone.
    EXPECT_EQ(ImageList_GetImageCount(handle), 0) << "the list went with its object";
    EXPECT_FALSE(ImageList_Destroy(handle));
}

namespace {

// What the thread's tool-tip control is told, one line each, with its answers.
std::vector<std::string>* gTraffic = nullptr;
// The control's own window procedure, to which recordingToolTip forwards each message.
WNDPROC gToolTipProc = nullptr;

std::string windowName(HWND window)
{
    char name[64] = {};
    GetWindowText(window, name, sizeof name);
    return name;
}

// Stands in front of the tool-tip control's procedure. The message is forwarded first, so the line
// can include the answer, and a recorded message sent while it is handled appears before the outer
// one.
LRESULT CALLBACK recordingToolTip(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT answer = CallWindowProc(gToolTipProc, window, message, wParam, lParam);
    // lParam points to a TOOLINFO just for some messages, so info is read only in the cases that
    // carry one; the relay case reads the same value as a MSG.
    auto* info = reinterpret_cast<TOOLINFO*>(lParam);
    auto tool = [&] {
        char flags[16];
        std::snprintf(flags, sizeof flags, "0x%08X", info->uFlags);
        return windowName(reinterpret_cast<HWND>(info->uId)) + " of " + windowName(info->hwnd) + " flags " + flags;
    };
    switch (message) {
    case TTM_ADDTOOL:
        gTraffic->push_back("TTM_ADDTOOL " + tool() + " -> " + std::to_string(answer));
        break;
    case TTM_DELTOOL:
        gTraffic->push_back("TTM_DELTOOL " + tool());
        break;
    case TTM_GETTOOLINFO:
        gTraffic->push_back("TTM_GETTOOLINFO " + windowName(reinterpret_cast<HWND>(info->uId)) + " -> "
                            + std::to_string(answer));
        break;
    case TTM_ACTIVATE:
        gTraffic->push_back(std::string("TTM_ACTIVATE ") + (wParam ? "TRUE" : "FALSE"));
        break;
    case TTM_WINDOWFROMPOINT:
        gTraffic->push_back("TTM_WINDOWFROMPOINT -> " + windowName(reinterpret_cast<HWND>(answer)));
        break;
    case TTM_RELAYEVENT: {
        auto* msg = reinterpret_cast<MSG*>(lParam);
        // The coordinates go through SHORT so that a point left of or above the window prints as
        // negative.
        gTraffic->push_back("TTM_RELAYEVENT " + twMessageName(msg->message) + " to " + windowName(msg->hwnd) + " at "
                            + std::to_string(SHORT(LOWORD(msg->lParam))) + ","
                            + std::to_string(SHORT(HIWORD(msg->lParam))));
        break;
    }
    default:
        break;
    }
    return answer;
}

// Two child windows as tools; the first asks for its tip to show even when
// the window is inactive, with the class library's own flag.
class Tools : public CWnd {
public:
    HWND always { nullptr };

    int OnToolHitTest(CPoint point, TOOLINFO* pTI) const override
    {
        int hit = CWnd::OnToolHitTest(point, pTI);
        // The tool's id is its window handle, which is how the one window is picked out. A miss,
        // or a call without a structure to fill, passes through untouched.
        if (hit != -1 && pTI && reinterpret_cast<HWND>(pTI->uId) == always)
            pTI->uFlags |= TTF_ALWAYSTIP;
        return hit;
    }
};

// The tool-tip state belongs to the thread and would outlive a test, so the tear-down puts it back
// for the next one.
class ToolTipFilter : public WindowTest {
protected:
    void TearDown() override
    {
        AFX_THREAD_STATE* state = AfxGetThreadState();
        // Covers both the control a test installs itself and the one the library makes; when there
        // is none, deleting null does nothing.
        delete state->m_pToolTip;
        state->m_pToolTip = nullptr;
        state->m_pLastHit = nullptr;
        state->m_nLastHit = -1;
        state->m_lastInfo = {};
        AfxGetModuleState()->m_pfnFilterToolTipMessage = nullptr;
        gTraffic = nullptr;
        // Unlocking with TRUE discards the temporary wrapper objects made for window handles
        // during the test.
        AfxLockTempMaps();
        AfxUnlockTempMaps(TRUE);
        WindowTest::TearDown();
    }
};

} // namespace

TEST_F(ToolTipFilter, TheToolsTheFilterAddsAndDeletesOnTheThreadsControl)
{
    std::vector<std::string> traffic;
    gTraffic = &traffic;
    // The thread's control, recorded from its first message on.
    auto* tip = new CToolTipCtrl;
    ASSERT_TRUE(tip->Create(nullptr, TTS_ALWAYSTIP));
    // SetWindowLong returns the procedure it replaces, which the recorder needs for forwarding.
    gToolTipProc = reinterpret_cast<WNDPROC>(
        SetWindowLong(tip->m_hWnd, GWL_WNDPROC, LONG(reinterpret_cast<LONG_PTR>(recordingToolTip))));
    // Installed before any mouse message is filtered, so the library uses this recorded control
    // instead of making its own on first use.
    AfxGetThreadState()->m_pToolTip = tip;

    Tools wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "view", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    SetForegroundWindow(wnd.m_hWnd);
    CWnd first;
    CWnd second;
    ASSERT_TRUE(first.CreateEx(0, nullptr, "first", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, wnd.m_hWnd,
                               reinterpret_cast<HMENU>(11)));
    ASSERT_TRUE(second.CreateEx(0, nullptr, "second", WS_CHILD | WS_VISIBLE, 100, 10, 50, 50, wnd.m_hWnd,
                                reinterpret_cast<HMENU>(12)));
    wnd.always = first.m_hWnd;
    wnd.EnableToolTips(TRUE);
    // Writes a marker line, moves the mouse and empties the queue. WalkPreTranslateTree is given
    // each message first, as in the library's own loop, and what it does not consume is
    // dispatched.
    auto moveTo = [&](const char* what, int x, int y) {
        traffic.push_back(std::string("-- ") + what);
        twInjectMouseMove(x, y);
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!CWnd::WalkPreTranslateTree(nullptr, &msg))
                DispatchMessage(&msg);
        }
    };
    // The view sits at the screen's origin, so screen and client points agree. The tools cover 10
    // to 60 and 100 to 150 across: the moves enter the first, stay in it, cross to the second, and
    // end on bare view.
    moveTo("onto the first tool", 20, 20);
    moveTo("within it", 22, 22);
    moveTo("onto the second", 110, 20);
    moveTo("off every tool", 200, 150);
    std::string text;
    for (const std::string& line : traffic)
        text += line + "\n";
    // The whole transcript is compared with the stored one, so a change in the order of messages
    // fails as well as a change in their content.
    expectGoldenIn(TW_MFC_TEST_DATA, "tooltip_traffic.txt", text);

    // The control holds the view as a whole and nothing of the tools it was shown.
    EXPECT_EQ(tip->GetToolCount(), 1);
    TOOLINFO info {};
    EXPECT_TRUE(tip->GetToolInfo(&info, &wnd, reinterpret_cast<UINT_PTR>(wnd.m_hWnd)));
    EXPECT_FALSE(tip->GetToolInfo(&info, &wnd, reinterpret_cast<UINT_PTR>(second.m_hWnd)));
}

TEST_F(CommonWrappers, AHeaderThroughItsObject)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr));
    CHeaderCtrl header;
    ASSERT_TRUE(header.Create(WS_CHILD | WS_VISIBLE | HDS_BUTTONS, CRect(0, 0, 300, 20), &parent, 5));
    HDITEM item {};
    item.mask = HDI_TEXT | HDI_WIDTH;
    item.pszText = const_cast<LPSTR>("Caption");
    item.cxy = 70;
    // Position 5 is past the end of an empty header, so the item lands at 0.
    EXPECT_EQ(header.InsertItem(5, &item), 0);
    EXPECT_EQ(header.InsertItem(0, &item), 0);
    EXPECT_EQ(header.GetItemCount(), 2);
    char text[5];
    HDITEM read {};
    read.mask = HDI_TEXT | HDI_WIDTH;
    read.pszText = text;
    read.cchTextMax = sizeof text;
    ASSERT_TRUE(header.GetItem(1, &read));
    // The buffer holds five characters with the terminator, so four of "Caption" fit.
    EXPECT_STREQ(text, "Capt");
    // With the mask reduced to the width, SetItem leaves the text alone.
    item.mask = HDI_WIDTH;
    item.cxy = 20;
    EXPECT_TRUE(header.SetItem(1, &item));
    CRect rect;
    EXPECT_TRUE(header.GetItemRect(1, &rect));
    EXPECT_EQ(rect.Width(), 20);
    EXPECT_TRUE(header.DeleteItem(0));
    // One item is left after the deletion, at index 0, so index 1 no longer exists.
    EXPECT_FALSE(header.DeleteItem(1));
}

namespace {

// An owner-drawn report that draws nothing itself but writes down what it
// is asked, and hears its own state changes by reflection.
class RowList : public CListCtrl {
public:
    std::vector<std::string> heard;

    void MeasureItem(LPMEASUREITEMSTRUCT item) override
    {
        heard.push_back("MeasureItem " + std::to_string(item->CtlID));
        // The row height chosen here is what the test later finds in the sub-item's rectangle.
        item->itemHeight = 22;
    }
    void DrawItem(LPDRAWITEMSTRUCT item) override
    {
        heard.push_back("DrawItem " + std::to_string(item->itemID) + ((item->itemState & ODS_SELECTED) ? " selected" : ""));
    }

protected:
    // Writes the item with its old and new state bits, so selecting row 1 reads "changed 1 0 ->
    // 2".
    void OnItemChanged(NMHDR* header, LRESULT* result)
    {
        auto* note = reinterpret_cast<NMLISTVIEW*>(header);
        heard.push_back("changed " + std::to_string(note->iItem) + " " + std::to_string(note->uOldState) + " -> "
                        + std::to_string(note->uNewState));
        *result = 0;
    }
    DECLARE_MESSAGE_MAP()
};

// The control sends this notification to its parent; reflection brings it back to the list object,
// so the plain CWnd used as parent needs no handler.
BEGIN_MESSAGE_MAP(RowList, CListCtrl)
    ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, OnItemChanged)
END_MESSAGE_MAP()

} // namespace

TEST_F(CommonWrappers, AnOwnerDrawnReportThroughItsObject)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    RowList list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_EDITLABELS,
                            CRect(0, 0, 300, 200), &parent, 21));
    EXPECT_EQ(list.heard, std::vector<std::string> { "MeasureItem 21" }) << "asked the row height while made";
    EXPECT_EQ(list.InsertColumn(0, "Name", LVCFMT_LEFT, 120), 0);
    EXPECT_EQ(list.InsertColumn(1, "Size", LVCFMT_RIGHT, 60), 1);
    ASSERT_NE(list.GetHeaderCtrl(), nullptr);
    EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 2);
    EXPECT_EQ(list.InsertItem(0, "one"), 0);
    EXPECT_EQ(list.InsertItem(1, "two"), 1);
    EXPECT_TRUE(list.SetItemText(1, 1, "2 KB"));
    EXPECT_FALSE(list.SetItemText(1, 2, "no column")) << "sub-item 2 has no column";
    EXPECT_EQ(std::string(list.GetItemText(1, 1)), "2 KB");
    EXPECT_TRUE(list.SetItemData(1, 77));
    EXPECT_EQ(list.GetItemData(1), 77u);

    // Drops what the set-up caused, so the next check sees the selection's notification alone.
    list.heard.clear();
    EXPECT_TRUE(list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED));
    EXPECT_EQ(list.heard, std::vector<std::string> { "changed 1 0 -> 2" });
    POSITION pos = list.GetFirstSelectedItemPosition();
    EXPECT_EQ(list.GetNextSelectedItem(pos), 1);
    // The position moves on as the item is returned, and null marks the end of the selection.
    EXPECT_EQ(pos, nullptr);
    list.heard.clear();
    // UpdateWindow paints at once without a message loop, so the draw requests have been heard
    // when it returns.
    list.UpdateWindow();
    EXPECT_EQ(list.heard, (std::vector<std::string> { "DrawItem 0", "DrawItem 1 selected" }));

    CRect rect;
    ASSERT_TRUE(list.GetSubItemRect(1, 1, LVIR_LABEL, rect));
    EXPECT_EQ(rect.Height(), 22);
    // The second column begins where the first, 120 wide, ends.
    EXPECT_EQ(rect.left, 120);
    LVHITTESTINFO info { CPoint(rect.left + 5, rect.top + 5), 0, 0, 0 };
    // The return value is the row; the column comes back in iSubItem.
    EXPECT_EQ(list.SubItemHitTest(&info), 1);
    EXPECT_EQ(info.iSubItem, 1);

    CEdit* edit = list.EditLabel(0);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(list.GetEditControl(), edit);
    // Escape ends the edit and the control is gone, so edit must not be used after this line.
    edit->SendMessage(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_EQ(list.GetEditControl(), nullptr);
}

TEST_F(ToolTipFilter, TheThreadsControlIsMadeOnFirstUseAsAToolTipControl)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "view", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
    wnd.EnableToolTips(TRUE);
    // Enabling tips creates nothing yet; the control appears when a mouse message passes through
    // the filter below.
    EXPECT_EQ(AfxGetThreadState()->m_pToolTip, nullptr);
    twInjectMouseMove(20, 20);
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!CWnd::WalkPreTranslateTree(nullptr, &msg))
            DispatchMessage(&msg);
    }
    auto* tip = dynamic_cast<CToolTipCtrl*>(AfxGetThreadState()->m_pToolTip);
    ASSERT_NE(tip, nullptr);
    char className[32] = {};
    GetClassName(tip->m_hWnd, className, sizeof className);
    EXPECT_STREQ(className, TOOLTIPS_CLASS);
    // The control the library makes has the same style the other test gives its own.
    EXPECT_TRUE(GetWindowLong(tip->m_hWnd, GWL_STYLE) & TTS_ALWAYSTIP);
    tip->SetDelayTime(TTDT_INITIAL, 150);
    EXPECT_EQ(tip->GetDelayTime(TTDT_INITIAL), 150);
}

TEST_F(CommonWrappers, TheNumberControlsThroughTheirObjects)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr));
    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 16, 30), &parent, 4));
    // The bounds in their natural order, packed upper first for the control.
    spin.SetRange(-5, 40);
    // The low word holds the upper bound 40 and the high word the lower bound -5, together
    // 0xFFFB0028.
    EXPECT_EQ(spin.GetRange(), DWORD(MAKELONG(40, -5)));
    int lower = 0;
    int upper = 0;
    spin.GetRange(lower, upper);
    EXPECT_EQ(lower, -5);
    EXPECT_EQ(upper, 40);
    // These bounds do not fit the packed 16-bit form, hence the 32-bit pair of calls.
    spin.SetRange32(-100000, 100000);
    spin.GetRange32(lower, upper);
    EXPECT_EQ(lower, -100000);
    EXPECT_EQ(upper, 100000);
    // SetPos returns the position before the change.
    EXPECT_EQ(spin.SetPos(-3), 0);
    EXPECT_EQ(spin.GetPos(), -3);

    CSliderCtrl slider;
    ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE | TBS_AUTOTICKS, CRect(0, 40, 200, 70), &parent, 5));
    slider.SetRange(-50000, 50000, TRUE);
    int low = 0;
    int high = 0;
    slider.GetRange(low, high);
    EXPECT_EQ(low, -50000) << "the whole ints, beyond 16 bits";
    EXPECT_EQ(high, 50000);
    slider.SetPos(60000);
    // A position past the range is held at its upper bound.
    EXPECT_EQ(slider.GetPos(), 50000);

    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(WS_CHILD | WS_VISIBLE, CRect(0, 80, 200, 96), &parent, 6));
    progress.SetRange(5, 25);
    progress.GetRange(low, high);
    EXPECT_EQ(low, 5);
    EXPECT_EQ(high, 25);
    // Setting the range to 5..25 pulled the position up from 0 to 5, which SetPos returns as the
    // old one. OffsetPos likewise returns 10 and leaves 13.
    EXPECT_EQ(progress.SetPos(10), 5);
    EXPECT_EQ(progress.OffsetPos(3), 10);
    EXPECT_EQ(progress.GetPos(), 13);
}

TEST_F(CommonWrappers, ATabControlAndATreeThroughTheirObjects)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr));
    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 100), &parent, 7));
    EXPECT_EQ(tabs.InsertItem(0, "First"), 0);
    EXPECT_EQ(tabs.InsertItem(TCIF_TEXT | TCIF_PARAM, 1, "Second", 0, 42), 1);
    // The first tab inserted was selected by itself, so it is the previous selection returned
    // here.
    EXPECT_EQ(tabs.SetCurSel(1), 0);
    TCITEM item {};
    item.mask = TCIF_PARAM;
    ASSERT_TRUE(tabs.GetItem(1, &item));
    EXPECT_EQ(item.lParam, 42);
    CRect tab;
    ASSERT_TRUE(tabs.GetItemRect(0, &tab));
    CRect page(0, 0, 300, 100);
    tabs.AdjustRect(FALSE, &page);
    EXPECT_EQ(page.top, tab.bottom + 4);
    // TRUE goes the other way, from the page to the whole control, and must undo the call above
    // exactly.
    tabs.AdjustRect(TRUE, &page);
    EXPECT_EQ(page, CRect(0, 0, 300, 100));

    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_EDITLABELS,
                            CRect(0, 100, 300, 300), &parent, 8));
    HTREEITEM top = tree.InsertItem("top");
    HTREEITEM child = tree.InsertItem("child", top);
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(tree.SetItemData(child, 9));
    EXPECT_EQ(tree.GetItemData(child), 9u);
    EXPECT_TRUE(tree.ItemHasChildren(top));
    EXPECT_EQ(tree.GetParentItem(child), top);
    EXPECT_EQ(tree.GetRootItem(), top);
    // The child has no rectangle while its parent is collapsed, so the expansion comes before
    // GetItemRect and the hit test.
    EXPECT_TRUE(tree.Expand(top, TVE_EXPAND));
    CRect label;
    ASSERT_TRUE(tree.GetItemRect(child, &label, TRUE));
    UINT flags = 0;
    EXPECT_EQ(tree.HitTest(CPoint(label.left + 2, label.top + 2), &flags), child);
    EXPECT_EQ(flags, TVHT_ONITEMLABEL);
    EXPECT_TRUE(tree.SelectItem(child));
    EXPECT_EQ(tree.GetSelectedItem(), child);
    CEdit* edit = tree.EditLabel(child);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(tree.GetEditControl(), edit);
    // TRUE cancels the edit, so the label must still read "child" afterwards.
    EXPECT_TRUE(tree.EndEditLabelNow(TRUE));
    EXPECT_EQ(tree.GetEditControl(), nullptr);
    EXPECT_EQ(std::string(tree.GetItemText(child)), "child");

    ASSERT_TRUE(tree.DeleteItem(child));
    // The handle is used after the deletion on purpose: reads give an empty text, changes fail,
    // and the one item counted is the parent.
    EXPECT_EQ(std::string(tree.GetItemText(child)), "") << "a deleted item reads as nothing";
    EXPECT_FALSE(tree.SetItemText(child, "again"));
    EXPECT_FALSE(tree.GetItemRect(child, &label, TRUE));
    EXPECT_EQ(tree.GetCount(), 1u);
}
