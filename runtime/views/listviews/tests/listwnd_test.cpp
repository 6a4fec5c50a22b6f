// The list window of the multi-column list: columns described before the
// window exists, columns hidden and shown again, the widths fitted to the
// cells, the cell stores the control's deletions keep, cells outside the
// records, the selected rows' order and what the keys report, the marquee,
// the deferred refresh that waits without spinning while nothing can be
// seen, and the pictures of the owner-drawn report and the custom-drawn
// icon view.
#include "listviews/tests/listfixture.hpp"

#include "tests/fixtures/golden.hpp"
#include "tests/fixtures/sampleitem.hpp"

#include <array.hpp>
#include <colinfo.hpp>
#include <dataobject.hpp>
#include <style.hpp>
#include <mapmclist.hpp>
#include <mousecommand.hpp>
#include <ddrop.hpp>
#include <typedarray.hpp>
#include <viewinfo.hpp>

#include <platform/afx_dc.hpp>
#include <platform/gdi.hpp>
#include <platform/input.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace listtest;

namespace {

using Texts = std::vector<std::string>;

// Starts a test with the list window open and no columns, so columns added through addColumns
// always meet an existing control. Tests that need columns before the window exists use ListDialog
// and call openList themselves. The fatal assertion in SetUp keeps the test body from running with
// a null fList.
class ListWindow : public ListDialog {
protected:
    void SetUp() override
    {
        ListDialog::SetUp();
        ASSERT_NE(openList(), nullptr);
    }
    // Measured by the control in its own font, so the expected widths hold whichever font is in
    // use.
    int stringWidth(const char* text) { return fList->GetStringWidth(text); }
};

TEST_F(ListDialog, ColumnsDescribedBeforeTheWindowAppearInOrderWithoutTheHiddenOnes)
{
    // The tables pass to openList, which deletes each one after inserting its column. That happens
    // before mapParent, so the control has to be given these columns later, when it is made.
    CKelListCtrl* list = openList(KelTable(), { columnTable({ "Name" }), columnTable({ "Secret", 40, false }),
                                                columnTable({ "Age", 50 }) });
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(headerTexts(*list), (Texts { "Name", "Age" }));
    EXPECT_GT(list->GetColumnWidth(0), 12) << "no width: the caption's and 12";
    EXPECT_EQ(list->GetColumnWidth(1), 50);
    // Display positions map to record indexes: the records are Name 0, Secret 1 and Age 2, and
    // with Secret hidden, display column 1 is record 2. A position without a shown column, on
    // either side, answers the record count, 3, which is no valid record index.
    EXPECT_EQ(list->logicalColumn(0), 0);
    EXPECT_EQ(list->logicalColumn(1), 2);
    EXPECT_EQ(list->logicalColumn(2), 3) << "no record shown there: the number of records";
    EXPECT_EQ(list->logicalColumn(-1), 3);

    // Now that the window exists a shown column goes into the control.
    std::unique_ptr<KelTable> shown(columnTable({ "First" }));
    // insertColumn and setColumn leave the table with the caller, so the tests hold these in
    // unique_ptr.
    std::unique_ptr<KelTable> hidden(columnTable({ "Hidden", 10, false }));
    EXPECT_FALSE(list->insertColumn(0, shown.get()));
    // The insertion above made four records, so index 9 becomes 4, the next free one. The
    // differing return values tell the two cases apart: false for the column that went into the
    // control, true for the one that stayed only a record.
    EXPECT_TRUE(list->insertColumn(9, hidden.get())) << "past the end: appended, and nothing for the control";
    EXPECT_EQ(headerTexts(*list), (Texts { "First", "Name", "Age" }));
    EXPECT_EQ(list->columnCount(), 5);
    EXPECT_EQ(list->columnAt(4)->fCaption, KelString("Hidden"));
}

TEST_F(ListWindow, HidingAColumnRemovesItAndShowingItAgainInsertsItWithEmptyCells)
{
    addColumns({ { "A" }, { "B" }, { "C" } });
    addRow(0, { "a", "b", "c" });
    std::unique_ptr<KelTable> hidden(columnTable({ "B", -1, false }));
    // Hiding keeps the record at index 1 and only takes the column out of the control, so C moves
    // from display column 2 to 1. That is why the next text read at column 1 is "c".
    fList->setColumn(1, hidden.get());
    EXPECT_EQ(headerTexts(*fList), (Texts { "A", "C" }));
    EXPECT_EQ(itemText(*fList, 0, 1), "c");
    EXPECT_EQ(fList->columnAt(1)->fDisplayIndex, -1);

    std::unique_ptr<KelTable> shown(columnTable({ "B2" }));
    // Describing the column again also empties its cell store, so the control gets it back between
    // A and C without any text.
    fList->setColumn(1, shown.get());
    EXPECT_EQ(headerTexts(*fList), (Texts { "A", "B2", "C" }));
    EXPECT_EQ(itemText(*fList, 0, 1), "") << "its cells come with the rows sent again";
    EXPECT_EQ(itemText(*fList, 0, 2), "c");
    EXPECT_EQ(fList->columnAt(1)->fCells.getLength(), 0);

    fList->setColumn(7, shown.get());
    fList->removeColumn(-1);
    EXPECT_EQ(fList->columnCount(), 3) << "indexes outside the records change nothing";
    // Unlike hiding, this drops the record as well: B2 becomes record 0 and the count falls by
    // one.
    fList->removeColumn(0);
    EXPECT_EQ(headerTexts(*fList), (Texts { "B2", "C" }));
    fList->removeAllColumns();
    EXPECT_EQ(headerTexts(*fList), Texts {});
    EXPECT_EQ(fList->columnCount(), 0);
}

TEST_F(ListWindow, AColumnFitsItsWidestCellWithinItsConfiguredAndMaximumWidths)
{
    const char* const kShort = "ab";
    const char* const kLong = "a rather long cell text";
    const int longFit = stringWidth(kLong) + 12;
    // The cases below use widths and limits of 40 and 60 and need the long text to exceed both;
    // with a narrower font they would no longer test any clipping.
    ASSERT_GT(longFit, 60);
    // fit is the width the record keeps in fFitWidth, shown is the width the control really has.
    // They part when the column is not sized to its text: the fit is still worked out, but the
    // control keeps the configured width.
    struct Case {
        Column column;
        const char* text;
        int fit;
        int shown;
    };
    // A maximum of -1 or 0 sets no limit. With width 10 and maximum 40 the long text is cut to 40,
    // but with width 60 and the same maximum the configured 60 wins. A width of -1 falls back to
    // the caption's width plus 12.
    const Case cases[] = {
        { { "Caption", 100 }, kShort, 100, 100 },
        { { "Caption", -1 }, kShort, stringWidth("Caption") + 12, stringWidth("Caption") + 12 },
        { { "Caption", 10 }, kLong, longFit, 10 },
        { { "Caption", 10, true, -1, true }, kLong, longFit, longFit },
        { { "Caption", 10, true, 0, true }, kLong, longFit, longFit },
        { { "Caption", 10, true, 40, true }, kLong, 40, 40 },
        { { "Caption", 60, true, 40, true }, kLong, 60, 60 },
        { { "Caption", 10, true, longFit + 1, true }, kLong, longFit, longFit },
        { { "Caption", 10, true, 40, false }, kLong, 40, 10 },
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.text) + " width " + std::to_string(c.column.width) + " max " +
                                  std::to_string(c.column.maxWidth) + (c.column.sizeToText ? " sized" : "");
        fList->removeAllColumns();
        addColumns({ c.column });
        fList->insertCell(0, 0, cellTable(c.text), false);
        EXPECT_EQ(fList->columnAt(0)->fFitWidth, c.fit) << label;
        EXPECT_EQ(fList->GetColumnWidth(0), c.shown) << label;
        // Takes the row away so that the next case again inserts row 0 into an empty list.
        fList->DeleteAllItems();
    }
}

TEST_F(ListWindow, DeletingAllItemsResetsTheFitWidthsSoARefilledListNarrowsAgain)
{
    addColumns({ { "A", 10, true, -1, true } });
    fList->insertCell(0, 0, cellTable("a rather long cell text"), false);
    fList->insertCell(1, 0, cellTable("x"), false);
    const int wide = fList->columnAt(0)->fFitWidth;
    EXPECT_EQ(wide, stringWidth("a rather long cell text") + 12) << "a narrower cell keeps the fit";

    fList->DeleteAllItems();
    // -1 stands for no fit yet. The fit only grows while cells arrive, so without this reset the
    // refilled list would keep the width of a text it no longer holds.
    EXPECT_EQ(fList->columnAt(0)->fFitWidth, -1);
    EXPECT_EQ(fList->columnAt(0)->fCells.getLength(), 0);
    fList->insertCell(0, 0, cellTable("x"), false);
    // The configured width of 10 is the lower bound, should the font make "x" plus 12 narrower
    // than that.
    EXPECT_EQ(fList->columnAt(0)->fFitWidth, std::max(stringWidth("x") + 12, 10));
}

TEST_F(ListWindow, ADeletedRowLeavesEveryColumnThatHoldsItAndTheSelectedRowsMoveUp)
{
    // The list opens as a single-selection list; two rows can be selected at once only after this
    // style is cleared.
    fList->ModifyStyle(LVS_SINGLESEL, 0);
    addColumns({ { "A" }, { "B" }, { "C" } });
    for (int row = 0; row < 3; ++row) {
        const std::string n = std::to_string(row);
        addRow(row, { ("a" + n).c_str(), ("b" + n).c_str(), ("c" + n).c_str() });
    }
    // B's cells are gone: the column was described again.
    std::unique_ptr<KelTable> again(columnTable({ "B" }));
    // Leaves B with no cells while A and C hold three each. Deleting a row must therefore pass
    // over the empty column and still go on to C.
    fList->setColumn(1, again.get());
    fList->setRowSelected(2, true);
    fList->setRowSelected(1, true);
    ASSERT_EQ(fList->selectedRows(), (std::vector<long> { 2, 1 }));

    fList->deleteRow(0);
    EXPECT_EQ(fList->GetItemCount(), 2);
    EXPECT_EQ(fList->columnAt(0)->fCells.getLength(), 2);
    EXPECT_EQ(fList->columnAt(2)->fCells.getLength(), 2) << "the column after the empty one lost the row too";
    EXPECT_EQ(KelString(fList->columnAt(2)->cellAt(0)->get(1L)), KelString("c1"));
    // Both indexes drop by one because the deleted row was above them, and their order of
    // selection stays: 2, 1 becomes 1, 0.
    EXPECT_EQ(fList->selectedRows(), (std::vector<long> { 1, 0 }));

    // Two rows are left, so 2 is the first index past the end.
    fList->deleteRow(2);
    fList->deleteRow(-1);
    EXPECT_EQ(fList->GetItemCount(), 2) << "rows outside the list are not deleted";
}

TEST_F(ListWindow, CellsOutsideTheRecordsAreRefusedAndFreed)
{
    addColumns({ { "A" }, { "B" } });
    // Each cell table is handed over with the call and the test keeps no pointer to it, so a
    // refused cell has to be freed by the list itself.
    fList->insertCell(0, 2, cellTable("no column"), false);
    fList->insertCell(0, -1, cellTable("no column"), false);
    fList->insertCell(-1, 0, cellTable("no row"), false);
    // The list is still empty, so only row 0 could be added; row 1 would leave a gap.
    fList->insertCell(1, 0, cellTable("past the rows"), false);
    EXPECT_EQ(fList->GetItemCount(), 0);
    EXPECT_EQ(fList->columnAt(0)->fCells.getLength(), 0);

    addRow(0, { "a", "b" });
    // With a real row present, the calls that change cells must refuse bad indexes too, and leave
    // the texts of the valid cells alone.
    fList->setCellText(0, 5, cellTable("no column"));
    fList->setRowCell(-2, 1, cellTable("no row"), false);
    fList->setIcon(0, 9, 1);
    EXPECT_EQ(itemText(*fList, 0, 0), "a");
    EXPECT_EQ(itemText(*fList, 0, 1), "b");
    fList->setCellText(0, 1, cellTable("b2"));
    EXPECT_EQ(itemText(*fList, 0, 1), "b2");
    // Asking for a cell beyond the stored ones answers null, so callers have to check before
    // reading its table.
    EXPECT_EQ(fList->columnAt(1)->cellAt(3), nullptr);
}

TEST_F(ListWindow, RowsAppearWhenTheFirstColumnIsHidden)
{
    // The first cell of every row now belongs to a column the control doesn't have. The row must
    // be made all the same, with B's text at display column 0.
    addColumns({ { "A", -1, false }, { "B" } });
    addRow(0, { "a0", "b0" });
    addRow(1, { "a1", "b1" });
    ASSERT_EQ(fList->GetItemCount(), 2);
    EXPECT_EQ(itemText(*fList, 0, 0), "b0");
    EXPECT_EQ(itemText(*fList, 1, 0), "b1");
    EXPECT_EQ(KelString(fList->columnAt(0)->cellAt(1)->get(1L)), KelString("a1")) << "the hidden record keeps its cells";

    // The control is addressed by display index: logical column 1 is shown
    // first.
    fList->setIcon(1, 1, 3);
    // Sent after the image for column 1 on purpose: if the hidden column were taken for display
    // column 0, the 5 would overwrite the 3 read below.
    fList->setIcon(1, 0, 5);
    LVITEM item {};
    item.mask = LVIF_IMAGE;
    item.iItem = 1;
    item.iSubItem = 0;
    ASSERT_TRUE(fList->GetItem(&item));
    EXPECT_EQ(item.iImage, 3) << "a hidden column's image goes nowhere";
}

TEST_F(ListWindow, SelectedRowsKeepTheOrderInWhichTheyBecameSelected)
{
    fList->ModifyStyle(LVS_SINGLESEL, 0);
    addColumns({ { "A" } });
    for (int row = 0; row < 3; ++row)
        addRow(row, { "x" });
    fList->setRowSelected(2, true);
    fList->setRowSelected(0, true);
    // The rows are listed by when they were selected, not by index, so 2 stands before 0.
    EXPECT_EQ(fList->selectedRows(), (std::vector<long> { 2, 0 }));
    fList->setRowSelected(2, false);
    EXPECT_EQ(fList->selectedRows(), (std::vector<long> { 0 }));
    // Row 0 is already selected at this point and must not be listed a second time.
    fList->setAllSelected(true);
    EXPECT_EQ(fList->selectedRows(), (std::vector<long> { 0, 1, 2 }));
    fList->setAllSelected(false);
    EXPECT_EQ(fList->selectedRows(), std::vector<long> {});
    EXPECT_EQ(fList->GetSelectedCount(), 0u);
}

TEST_F(ListWindow, OnlyTheVerticalMovesReportTheSelectionLeftAndRightReportNothing)
{
    fList->ModifyStyle(LVS_SINGLESEL, 0);
    KelRef<KelObjectDataArray> array(new KelObjectDataArray);
    addColumns({ { "A" } });
    for (int row = 0; row < 3; ++row) {
        array->addData(KelData(static_cast<const KelProbeObject*>(new ViewsSampleItem("x"))));
        addRow(row, { "x" });
    }
    // Ties the controller to the array, whose own selection then shows whether a key reported the
    // list's selection.
    fController->invalidate(array.operator->());
    struct Case {
        UINT key;
        bool reports;
    };
    const Case cases[] = {
        { VK_LEFT, false }, { VK_RIGHT, false }, { VK_UP, true },   { VK_DOWN, true },
        { VK_PRIOR, true }, { VK_NEXT, true },   { VK_HOME, true }, { VK_END, true },
    };
    fList->SetFocus();
    for (const Case& c : cases) {
        // Clears both the array's and the list's selection, so a report made for the previous key
        // can't pass for this one. Selecting row 1 from code doesn't reach the array, which the
        // left and right keys show by leaving it unselected.
        array->deselectAll();
        fList->setAllSelected(false);
        fList->setRowSelected(1, true);
        // Only the release of the key is sent, so the control doesn't move its selection and row 1
        // is the row to be reported.
        fList->SendMessage(WM_KEYUP, c.key, 0);
        EXPECT_EQ(array->isSelected(1), c.reports) << "key " << c.key;
        EXPECT_FALSE(array->isSelected(0)) << "key " << c.key;
    }
}

TEST_F(ListWindow, ADragToldAfterTheButtonDownStartsTheViewsDragWhenTheListMayBeDragged)
{
    addColumns({ { "A", 80 } });
    for (int row = 0; row < 3; ++row)
        addRow(row, { "x" });
    CRect first;
    fList->GetItemRect(0, &first, LVIR_LABEL);
    // A point just inside the label of row 0, so the press lands on an item and not on empty
    // background.
    const CPoint press(first.left + 4, first.top + 4);
    struct Case {
        short kind;
        bool drags;
    };
    for (const Case c : { Case { kelAllowNone, false }, Case { kelAllowDrop, false }, Case { kelAllowDrag, true } }) {
        fController->getDragDropSettings()->fDragDropType = c.kind;
        // The flag is shared by all views; it is cleared before and after each case so that no
        // drag state carries over into the next case or test.
        KelView::fInDrag = false;
        fList->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
        fList->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(press.x + 30, press.y + 30));
        EXPECT_EQ(fList->isDragging(), c.drags) << c.kind;
        EXPECT_EQ(KelView::fInDrag, c.drags) << c.kind;
        fList->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(press.x + 30, press.y + 30));
        // The drag ends where it began: nothing is dropped.
        if (KelMouseCommand* command = KelMouseCommand::getCurrentMouseCommand()) {
            // The mouse command is not ended by the button message sent to the list, so a release
            // is handed to it directly at the point of the press.
            KelMouseInfo up;
            up.fPoint = KelPoint(press.x, press.y);
            up.fView = fView;
            up.fKind = kelMouseUp;
            up.fButton = kelLeftButton;
            command->handleMouseEvent(up);
        }
        EXPECT_EQ(KelMouseCommand::getCurrentMouseCommand(), nullptr) << c.kind;
        KelView::fInDrag = false;
    }
}

TEST_F(ListWindow, AMarqueeIsRefusedOnlyInASingleSelectionList)
{
    NMLISTVIEW marquee {};
    // A nonzero answer to this notification tells the control not to start the marquee. It is sent
    // to the dialog window, as the control would do, and gets back to the list by reflection.
    EXPECT_NE(notify(marquee.hdr, LVN_MARQUEEBEGIN), 0);
    fList->ModifyStyle(LVS_SINGLESEL, 0);
    EXPECT_EQ(notify(marquee.hdr, LVN_MARQUEEBEGIN), 0);
}

TEST_F(ListWindow, AHeaderClickOutsideTheShownColumnsReportsNothing)
{
    addColumns({ { "A" }, { "B" } });
    NMLISTVIEW click {};
    click.iSubItem = 1;
    notify(click.hdr, LVN_COLUMNCLICK);
    EXPECT_EQ(static_cast<int>(fController->fColumnSelected), 1);
    // With two shown columns, 2 is the first index past the end. The value 1 from the valid click
    // has to survive both notifications.
    for (int outside : { 2, -1 }) {
        click.iSubItem = outside;
        notify(click.hdr, LVN_COLUMNCLICK);
        EXPECT_EQ(static_cast<int>(fController->fColumnSelected), 1) << outside;
    }
}

TEST_F(ListWindow, AReportRowIsOneHigherThanTheTallerOfTheStylesTextAndTheWindowsFont)
{
    KelStyle* style = fList->getViewStyle();
    ASSERT_NE(style, nullptr);
    CClientDC dc(fList);
    CFont* old = dc.SelectObject(fList->GetFont());
    TEXTMETRIC metrics {};
    dc.GetTextMetrics(&metrics);
    dc.SelectObject(old);
    MEASUREITEMSTRUCT measure {};
    measure.CtlType = ODT_LISTVIEW;
    // A marker value: the report view has to replace it, while the icon view further down must
    // leave it as it is. With text heights of 13 and 16, for example, the report row would be 17.
    measure.itemHeight = 3;
    fList->MeasureItem(&measure);
    EXPECT_EQ(static_cast<long>(measure.itemHeight), std::max<long>(style->textHeight(), metrics.tmHeight) + 1);

    fList->ModifyStyle(LVS_TYPEMASK, LVS_ICON);
    measure.itemHeight = 3;
    fList->MeasureItem(&measure);
    EXPECT_EQ(measure.itemHeight, 3u) << "the other views keep the control's height";
}

TEST(ListWindowClass, TheWindowIsMadeByItsClassNameWithoutAController)
{
    // As a controller view's "MFC CWnd" names it.
    KelRef<KelMFCController> controller(new KelMFCController);
    auto* list = dynamic_cast<CKelListCtrl*>(controller->createCwnd(KelAtom("CKelListCtrl")));
    ASSERT_NE(list, nullptr);
    // A list made by name alone has neither controller nor style, so code in the list window must
    // cope with both being null.
    EXPECT_EQ(list->getController(), nullptr);
    EXPECT_EQ(list->getViewStyle(), nullptr);
    EXPECT_TRUE(list->IsKindOf(RUNTIME_CLASS(CListCtrl)));
}

// --- the deferred refresh

TEST_F(ListWindow, ARefreshWhileNothingCanBeSeenWaitsWithoutPostingItselfAgain)
{
    fWindow.ShowWindow(SW_HIDE);
    ASSERT_FALSE(fController->listCanBeSeen());
    fList->PostMessage(kelUpdateNowMessage(), 0, 0);
    // A window that posted the message to itself again would keep this
    // loop busy; it ends once the queue is empty.
    MSG message;
    int handled = 0;
    // The limit of 100 lets a window that keeps posting fail the test instead of hanging it.
    while (handled < 100 && PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessage(&message);
        ++handled;
    }
    EXPECT_LT(handled, 100);
    EXPECT_EQ(queued(nullptr, kelUpdateNowMessage()), 0);
    // The wait is remembered by the list and not by a message in the queue, so an idle hidden
    // dialog costs nothing.
    EXPECT_TRUE(fList->isUpdateWaiting());

    fWindow.ShowWindow(SW_SHOW);
    fWindow.UpdateWindow();
    pumpMessages();
    EXPECT_FALSE(fList->isUpdateWaiting()) << "the refresh ran once the dialog was shown";
}

TEST_F(ListWindow, TheMappersArrayFillsTheListAndAHiddenDialogsRefreshesWaitAsOneFullRefill)
{
    KelRef<KelArray<ViewsSampleItem>> items(new KelArray<ViewsSampleItem>);
    for (const char* label : { "ann", "bo", "cy" })
        items->add(new ViewsSampleItem(label));
    KelRef<KelMultiColumnListMapper> mapper(new KelMultiColumnListMapper);
    mapper->fElementType = KelAtom("ViewsSampleItem");
    mapper->insertRightHandSide(fController);
    for (const char* path : { "fLabel", "fCount" }) {
        auto* column = new KelColumnInfo;
        column->fMemberPath = path;
        column->fCaption = path;
        // fLabel is shown and fCount hidden, so the mapper has to send a hidden column as well.
        column->fVisible = std::string(path) == "fLabel";
        mapper->fArrayViewInfo->fColumns.add(column);
    }
    KelData array(static_cast<const KelProbeObject*>(items.operator->()));
    mapper->valueChanged(array, nullptr, nullptr, nullptr);
    // As the editor of the array's field tells its view.
    fController->invalidate(items.operator->());
    EXPECT_EQ(headerTexts(*fList), (Texts { "fLabel" })) << "the hidden column is left out";
    ASSERT_EQ(fList->GetItemCount(), 3);
    EXPECT_EQ(itemText(*fList, 2, 0), "cy");

    fWindow.ShowWindow(SW_HIDE);
    // A plain refresh followed by a full one: the second must turn the waiting refresh into a full
    // one without queueing another message.
    fController->invalidate(nullptr, false);
    fController->invalidate(nullptr, true);
    EXPECT_EQ(queued(fList->m_hWnd, kelUpdateNowMessage()), 1) << "one refresh waits in the queue";
    EXPECT_TRUE(fController->isFullRefreshPending());
    EXPECT_EQ(fList->GetItemCount(), 0) << "a full refresh empties the list at once";
    MSG message;
    for (int i = 0; i < 100 && PeekMessage(&message, nullptr, 0, 0, PM_REMOVE); ++i)
        DispatchMessage(&message);
    EXPECT_EQ(queued(nullptr, kelUpdateNowMessage()), 0) << "nothing posted again while hidden";
    EXPECT_TRUE(fController->isUpdatePending());

    fWindow.ShowWindow(SW_SHOW);
    fWindow.UpdateWindow();
    pumpMessages();
    EXPECT_FALSE(fController->isUpdatePending());
    EXPECT_FALSE(fController->isFullRefreshPending());
    ASSERT_EQ(fList->GetItemCount(), 3);
    EXPECT_EQ(itemText(*fList, 0, 0), "ann");
    // The cell store is counted besides the control's items, since a second refill on top of the
    // first would leave more than three cells here.
    EXPECT_EQ(fList->columnAt(0)->fCells.getLength(), 3) << "refilled once";
    // Unhooks the controller while both still exist; the local references end with the test body,
    // before TearDown unmaps the view.
    mapper->removeRightHandSide(fController);
}

// --- pictures

// A 16 by 16 image list of two images: a blue square, and a red one with a
// white frame.
HIMAGELIST makeImages()
{
    std::vector<std::uint32_t> pixels(32 * 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            const bool frame = x >= 16 && (x == 16 || x == 31 || y == 0 || y == 15);
            // The two images lie side by side in one bitmap 32 pixels wide, so pixel (16, 2) is at
            // 2 * 32 + 16 = 80, on the left edge of the second image's frame.
            pixels[static_cast<std::size_t>(y * 32 + x)] = x < 16 ? 0x000000C0u : frame ? 0x00FFFFFFu : 0x00C00000u;
        }
    }
    HBITMAP bitmap = CreateBitmap(32, 16, 1, 32, pixels.data());
    HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32, 2, 2);
    // The list cuts the bitmap into two images by its 16-pixel width and copies them, so the
    // bitmap can be deleted right after.
    ImageList_Add(images, bitmap, nullptr);
    DeleteObject(bitmap);
    return images;
}

TEST_F(ListWindow, TheReportDrawsItsRowsSelectedFocusedWithAStateImageAndTheLastColumnToTheEdge)
{
    HIMAGELIST states = makeImages();
    fList->SendMessage(LVM_SETIMAGELIST, LVSIL_STATE, reinterpret_cast<LPARAM>(states));
    // The columns take 150 of the view's 300 pixels, which leaves room to see the last one drawn
    // on to the edge.
    addColumns({ { "Name", 90 }, { "Age", 60 } });
    addRow(0, { "ann", "30" });
    addRow(1, { "bo", "7" });
    addRow(2, { "cy", "19" });
    // State images count from one, with 0 for none, so 2 picks the red image with the white frame.
    fList->SetItemState(0, INDEXTOSTATEIMAGEMASK(2), LVIS_STATEIMAGEMASK);
    fList->SetFocus();
    fList->SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    fList->Invalidate();
    // Paints at once, so that the comparison sees the finished rows and not a pending repaint.
    fList->UpdateWindow();
    expectViewsGolden(fList->m_hWnd, "listview_report");
    // Detached before it is destroyed, so the control, which lives until TearDown, holds no dead
    // handle.
    fList->SendMessage(LVM_SETIMAGELIST, LVSIL_STATE, 0);
    ImageList_Destroy(states);
}

TEST_F(ListWindow, TheIconViewDrawsItsItemsInTheViewStylesColours)
{
    HIMAGELIST images = makeImages();
    // Owner drawing of items belongs to the report view, so its style goes together with the view
    // type.
    fList->ModifyStyle(LVS_TYPEMASK | LVS_OWNERDRAWFIXED, LVS_ICON);
    fList->SendMessage(LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
    addColumns({ { "Name", 90 } });
    fList->insertCell(0, 0, cellTable("ann", 0), false);
    // The cell's second value is its image index, so this item gets the framed red image; it is
    // also the one inserted as selected.
    fList->insertCell(1, 0, cellTable("bo", 1), true);
    fList->insertCell(2, 0, cellTable("a label that wraps", 0), false);
    fList->SetFocus();
    fList->Invalidate();
    fList->UpdateWindow();
    expectViewsGolden(fList->m_hWnd, "listview_icon");
    fList->SendMessage(LVM_SETIMAGELIST, LVSIL_NORMAL, 0);
    ImageList_Destroy(images);
}

} // namespace
