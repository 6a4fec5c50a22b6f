// The object list: a row view per element, built by the view manager from
// the row dialog "List Row" (a text and a check box), kept in the row's
// record, measured and drawn through the owner-drawn native list, hidden
// when scrolled away, clicked through the native control, and released
// through the control's WM_DELETEITEM.
#include <objlist.hpp>
#include <style.hpp>

#include "tests/fixtures/golden.hpp"
#include "tests/fixtures/headless.hpp"
#include "tests/fixtures/listrow.hpp"
#include "tests/fixtures/managedsample.hpp"
#include "tests/fixtures/sampleitem.hpp"
#include "tests/fixtures/viewtree.hpp"
#include "tests/fixtures/windowend.hpp"

#include <array.hpp>
#include <dataobject.hpp>
#include <edit.hpp>
#include <enumvalue.hpp>
#include <string.hpp>
#include <table.hpp>

#include <platform/controls.hpp>
#include <platform/input.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

KelView* gParentView = nullptr;

LRESULT CALLBACK parentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    KelRef<KelView> view(gParentView);
    if (gParentView && KelView::kelWinProc(result, window, message, wParam, lParam, view))
        return result;
    return DefWindowProc(window, message, wParam, lParam);
}

void pump()
{
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
}

class ObjectList : public HeadlessTest {
public:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        WNDCLASS wc {};
        wc.lpfnWndProc = parentProc;
        wc.lpszClassName = "ViewsObjectListTest";
        RegisterClass(&wc);
        fWindow = CreateWindowEx(0, "ViewsObjectListTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 400, nullptr,
                                 nullptr, nullptr, nullptr);
        fWnd.Attach(fWindow);
        fTop = new KelContainer;
        fTop->incrementRefCount();
        fTop->isOwnWindow(true);
        fTop->setCWnd(&fWnd);
        fTop->setBoundsValue(KelRect(0, 0, 300, 400));
        fTop->showView();
        gParentView = fTop;
        fArray = new KelObjectDataArray;
        fArray->incrementRefCount();
        fEditor = new KelEditor;
        fEditor->incrementRefCount();
    }
    void TearDown() override
    {
        // The list's window ends while the parent still reflects its
        // deletions, which release the rows.
        if (fList) {
            fList->setEditor(nullptr);
            fList->unmapParent();
        }
        dismantleViewTree(fTop);
        endLentWindow(*fTop, fWnd);
        gParentView = nullptr;
        fTop->decrementRefCount();
        fArray->decrementRefCount();
        fEditor->decrementRefCount();
        HeadlessTest::TearDown();
    }

    KelObjectList& make(int selectionType, long height = 200)
    {
        KelTable instance;
        instance.set(KelAtom("Data Type"), KelData(KelAtom("KelObjectDataArray")));
        instance.set(KelAtom("Element Type"), KelData(KelAtom("ViewsSampleItem")));
        instance.set(KelAtom("Row Dialog Name"), KelData(KelAtom("List Row")));
        instance.set(KelAtom("Selection Type"), KelData(long(selectionType)));
        instance.set(KelAtom("Client Edge"), KelData(false));
        KelTable local;
        fList = new KelObjectList;
        fList->setProperties(instance, local, false);
        fTop->insertChild(fList);
        fList->showView();
        fList->mapParent(fTop, nullptr, nullptr);
        fList->setBounds(KelRect(10, 10, 190, 10 + height), true, true, false);
        fList->setEditor(fEditor);
        return *fList;
    }
    void add(const char* label, long count = 0)
    {
        auto* item = new ViewsSampleItem(label);
        item->fCount = count;
        fArray->addData(KelData(static_cast<const KelProbeObject*>(item)));
    }
    void bind() { fList->invalidate(fArray); }
    HWND list() { return fList->GetSafeHwnd(); }
    long itemHeight(long index) { return static_cast<long>(SendMessage(list(), LB_GETITEMHEIGHT, WPARAM(index), 0)); }
    KelRect itemRect(long index)
    {
        RECT rect {};
        SendMessage(list(), LB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&rect));
        return KelRect(rect.left, rect.top, rect.right, rect.bottom);
    }
    std::string rowLabel(long index)
    {
        auto* row = dynamic_cast<ViewsListRowView*>(fList->rowView(index));
        ViewsSampleItem* item = row ? row->element() : nullptr;
        return item ? std::string(static_cast<const char*>(item->fLabel)) : std::string("-");
    }
    std::vector<long> shownSelected()
    {
        std::vector<long> shown;
        for (long i = 0; i < fList->getItemCount(); ++i) {
            if (SendMessage(list(), LB_GETSEL, WPARAM(i), 0) > 0)
                shown.push_back(i);
        }
        return shown;
    }

    HWND fWindow { nullptr };
    CWnd fWnd;
    KelContainer* fTop { nullptr };
    KelObjectList* fList { nullptr };
    KelObjectDataArray* fArray { nullptr };
    KelEditor* fEditor { nullptr };
};

} // namespace

TEST_F(ObjectList, ThreeRowsOfARowDialogWithTheSecondSelected)
{
    add("first");
    add("second", 1);
    add("third");
    fArray->singleSelectAt(1, 0, nullptr);
    make(0, 80);
    bind();
    EXPECT_EQ(GetWindowLong(list(), GWL_STYLE) & LBS_OWNERDRAWVARIABLE, LBS_OWNERDRAWVARIABLE);
    UpdateWindow(list());
    expectViewsGolden(list(), "objectlist-three-rows");
}

TEST_F(ObjectList, TheWindowNeverHasColumns)
{
    KelObjectList box;
    KelTable instance;
    instance.set(KelAtom("Multi-Column"), KelData(true));
    KelTable local;
    box.setProperties(instance, local, false);
    EXPECT_TRUE(box.getMultiColumn());
    EXPECT_EQ(box.getHWNDStyle() & LBS_MULTICOLUMN, 0u);
}

// A row inserted at 1 gets its native item at 1, as high as its own view
// asks; the rows around it keep theirs.
TEST_F(ObjectList, ARowInsertedAtAnIndexIsMeasuredFromItsOwnView)
{
    add("a");
    add("b");
    make(0);
    bind();
    auto* tall = new ViewsSampleItem("tall one");
    fArray->insertDataAt(1, KelData(static_cast<const KelProbeObject*>(tall)), 1);
    KelDataObject data(fArray->elementAt(1));
    fList->insert(1, data);
    ASSERT_EQ(fList->itemCount(), 3L);
    EXPECT_EQ(rowLabel(1), "tall one");
    EXPECT_EQ(itemHeight(0), 20L);
    EXPECT_EQ(itemHeight(1), 40L);
    EXPECT_EQ(itemHeight(2), 20L);
    auto* first = new ViewsSampleItem("tall first");
    fArray->insertDataAt(0, KelData(static_cast<const KelProbeObject*>(first)), 1);
    KelDataObject atZero(fArray->elementAt(0));
    fList->insert(0, atZero);
    EXPECT_EQ(rowLabel(0), "tall first");
    EXPECT_EQ(itemHeight(0), 40L) << "index 0";
    EXPECT_EQ(itemHeight(1), 20L);
}

// An element of a class without the row dialog gets a blank row: it holds
// no view, and the rows after it keep their own views.
TEST_F(ObjectList, ARowWithoutAViewIsBlankAndLaterRowsKeepTheirViews)
{
    add("a");
    fArray->addData(KelData(static_cast<const KelProbeObject*>(new ViewsManagedOther)));
    add("c");
    make(0);
    bind();
    ASSERT_EQ(fList->itemCount(), 3L);
    EXPECT_EQ(fList->rowView(1), nullptr);
    EXPECT_EQ(rowLabel(0), "a");
    EXPECT_EQ(rowLabel(2), "c");
    EXPECT_EQ(fList->numChildren(), 2L);
    UpdateWindow(list());
    EXPECT_EQ(fList->rowView(2)->getBounds(), itemRect(2)) << "the third row's view drawn at the third row";
    fList->remove(1);
    EXPECT_EQ(fList->numChildren(), 2L) << "the blank row releases nothing";
    EXPECT_EQ(rowLabel(1), "c");
}

TEST_F(ObjectList, RemoveAllReleasesEveryRowThroughTheDeletedItems)
{
    add("a");
    add("b");
    add("c");
    make(0);
    bind();
    ASSERT_EQ(fList->numChildren(), 3L);
    fList->remove(0);
    EXPECT_EQ(fList->itemCount(), 2L);
    EXPECT_EQ(fList->numChildren(), 2L);
    EXPECT_EQ(rowLabel(0), "b");
    fList->removeAll();
    EXPECT_EQ(fList->itemCount(), 0L);
    EXPECT_EQ(fList->numChildren(), 0L);
    EXPECT_EQ(fList->getItemCount(), 0L);
}

// Twenty rows of 20 pixels in a window of 200: scrolled down by five, the
// first five are hidden at the next paint and the newly shown ones placed.
TEST_F(ObjectList, ScrollingHidesTheRowsThatLeaveTheWindow)
{
    for (int i = 0; i < 20; ++i)
        add(("row " + std::to_string(i)).c_str());
    make(0, 200);
    bind();
    UpdateWindow(list());
    EXPECT_TRUE(fList->rowView(0)->viewIsShowing());
    EXPECT_FALSE(fList->rowView(12)->viewIsShowing()) << "never drawn";
    SendMessage(list(), LB_SETTOPINDEX, 5, 0);
    ASSERT_EQ(fList->getTopIndex(), 5L);
    UpdateWindow(list());
    for (long i = 0; i < 5; ++i)
        EXPECT_FALSE(fList->rowView(i)->viewIsShowing()) << i;
    EXPECT_TRUE(fList->rowView(5)->viewIsShowing());
    EXPECT_TRUE(fList->rowView(14)->viewIsShowing());
    EXPECT_EQ(fList->rowView(14)->getBounds(), itemRect(14));
}

// The native control takes a Ctrl click at the row's corner and keeps the
// rows selected before; a plain click would select the row alone.
TEST_F(ObjectList, ACtrlClickInExtendedSelectionReachesTheControlAtTheRowsCorner)
{
    add("a");
    add("b");
    add("c");
    fArray->singleSelectAt(0, 0, nullptr);
    make(2);
    bind();
    UpdateWindow(list());
    ASSERT_EQ(shownSelected(), (std::vector<long> { 0 }));
    SetFocus(list());
    twInjectKey(VK_CONTROL, TRUE);
    pump();
    KelRef<KelView> row(fList->rowView(2));
    fList->childStateChanged(kelSelectState, true, row, row);
    twInjectKey(VK_CONTROL, FALSE);
    pump();
    EXPECT_EQ(shownSelected(), (std::vector<long> { 0, 2 }));
    EXPECT_TRUE(fArray->isSelected(0, 0, nullptr));
    EXPECT_TRUE(fArray->isSelected(2, 0, nullptr));

    // Without Ctrl the array single-selects the row.
    fList->childStateChanged(kelSelectState, true, row, row);
    EXPECT_FALSE(fArray->isSelected(0, 0, nullptr));
    EXPECT_TRUE(fArray->isSelected(2, 0, nullptr));
}

// Replacing the selected last row keeps it selected and selects no
// neighbour (a removal of the last row would select the one before).
TEST_F(ObjectList, ReplacingARowKeepsItSelectedAndSelectsNoNeighbour)
{
    add("a");
    add("b");
    add("c");
    fArray->singleSelectAt(2, 0, nullptr);
    make(0);
    bind();
    auto* replacement = new ViewsSampleItem("c2");
    fArray->setDataAt(2, KelData(static_cast<const KelProbeObject*>(replacement)));
    KelDataObject data(fArray->elementAt(2));
    fList->set(2, data);
    EXPECT_EQ(fList->itemCount(), 3L);
    EXPECT_EQ(rowLabel(2), "c2");
    EXPECT_EQ(fList->getCurrentSelect(), 2L);
    EXPECT_FALSE(fArray->isSelected(1, 0, nullptr));
    EXPECT_TRUE(fArray->isSelected(2, 0, nullptr));
}

// A row view that asks for another height when shown again changes its
// item's height; the same height changes nothing.
TEST_F(ObjectList, ARowWhoseDesiredHeightChangesChangesItsItemHeight)
{
    add("a");
    add("b");
    make(0);
    bind();
    KelRef<KelView> row(fList->rowView(1));
    fList->childStateChanged(kelShowState, true, row, row);
    EXPECT_EQ(itemHeight(1), 20L);
    dynamic_cast<ViewsSampleItem*>(static_cast<KelProbeObject*>(fArray->elementAt(1)))->fLabel = "tall b";
    fList->childStateChanged(kelShowState, true, row, row);
    EXPECT_EQ(itemHeight(1), 40L);
    EXPECT_EQ(itemHeight(0), 20L);
}
