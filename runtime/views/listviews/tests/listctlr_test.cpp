// The list controller in its controller view on a shell's window: columns
// and rows a multi-column list mapper sends over an array, the selection
// kept in step with the array's, the deferred refresh while the dialog is
// hidden, committed edits, the deletion check, and the rows, columns and
// cells it refuses because the window holds no such record.
#include <listctlr.hpp>
#include <listwnd.hpp>

#include "listviews/tests/listfixture.hpp"
#include "tests/fixtures/changecounter.hpp"
#include "tests/fixtures/headless.hpp"
#include "tests/fixtures/sampleitem.hpp"

#include <array.hpp>
#include <ddrop.hpp>
#include <colinfo.hpp>
#include <dialog.hpp>
#include <edit.hpp>
#include <mapmclist.hpp>
#include <selection.hpp>
#include <typedarray.hpp>
#include <viewinfo.hpp>

#include <enumvalue.hpp>
#include <kelmessages.hpp>
#include <metaobj.hpp>
#include <seq.hpp>
#include <signal.hpp>
#include <table.hpp>

#include <platform/commctrl.hpp>
#include <platform/messages.hpp>
#include <platform/user.hpp>
#include <platform/window.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<long>;
using Texts = std::vector<std::string>;

// Wraps a name as a KelData atom, the form in which class names, dialog names and function names
// are stored in the property tables below.
KelData atom(const char* text)
{
    return KelData(KelAtom(text));
}

// Takes the base class pointer so that the array, its items and its columns can all go through the
// one helper.
KelData objectValue(const KelProbeObject* object)
{
    return KelData(object);
}

// A view description that counts the rows it is asked for.
class CountingViewInfo : public KelArrayViewInfo {
public:
    // Counts the request first and then forwards it, so the list still gets real cells while a
    // test sees how often rows were fetched.
    KelTypedSeq* getElementAt(long row, KelArrayViewDataRep dataRep) override
    {
        ++fRowsAsked;
        return KelArrayViewInfo::getElementAt(row, dataRep);
    }
    // One count per row request. A test that swaps this description in has to zero the count
    // afterwards, because installing it may already ask for rows.
    int fRowsAsked { 0 };
};

// An element that records the dialogs asked of it.
class DialogItem : public ViewsSampleItem {
public:
    explicit DialogItem(const char* label) : ViewsSampleItem(label) { }
    // Opens no dialog: it notes the request and answers with a cancel reason. The note reads name,
    // modality source, modality number, so "Detail own 2" means the dialog "Detail" with the
    // caller's own modality 2 instead of the default one.
    KelDialogReason createDialogWait(KelDialogArg& arg) override
    {
        fAsked.push_back(std::string(arg.fDialogName.str()) + (arg.fUseDefaultModality ? " default " : " own ") +
                         std::to_string(arg.fModality));
        return kelCancelCallback;
    }
    std::vector<std::string> fAsked;
};

// Uses the member path as the caption too, so a test can tell from the header captions which
// member each shown column displays.
KelColumnInfo* column(const char* path, bool visible = true)
{
    auto* info = new KelColumnInfo;
    info->fMemberPath = path;
    info->fCaption = path;
    info->fVisible = visible;
    return info;
}

// A stored column description, as "Mapper Children" holds it.
KelTable* describedColumn(const char* caption, bool visible)
{
    auto* description = new KelTable;
    description->set(KelAtom("Caption"), KelData(KelString(caption)));
    description->set(KelAtom("Width"), KelData(60));
    description->set(KelAtom("Visible"), KelData(visible));
    description->set(KelAtom("Editable"), KelData(false));
    description->set(KelAtom("Resizeable"), KelData(true));
    description->set(KelAtom("Justification"), KelData(0));
    description->set(KelAtom("Use Standard Colors"), KelData(true));
    return description;
}

// One cell table: its text at entry 1, no image.
KelTable* cell(const char* text)
{
    auto* table = new KelTable(3);
    // The length is set before the entries so that all three indexes, 0 to 2, exist when they are
    // written.
    table->setLength(3);
    table->set(0L, KelData(KelString(text)));
    table->set(1L, KelData(KelString(text)));
    table->set(2L, KelData(-1));
    return table;
}

// The dialog's window runs the views' procedure and then the class
// library's, which reflects the list view's notifications, as a frame's does.
class ListControllers : public ShellWindowTest<KelShell, listtest::ListDialogWindow> {
public:
    // Builds a complete fresh state. Table-driven tests call TearDown and SetUp again for each
    // case, so the members are reset here and not left to their initialisers, which run once per
    // fixture object.
    void SetUp() override
    {
        twSetFontRendering(TW_FONTS_BUILTIN);
        openShell(300, 200);
        fList = nullptr;
        fMapped = false;
        fMapper = nullptr;
        // Frees the cell sequences rowOf made. A KelData returned by rowOf must not be used past
        // this point.
        fRowData.clear();
        // Three items give valid rows 0 to 2, and the out-of-range indexes in the tests (3, 4, 7,
        // -1) are chosen against that count. A test that needs a fourth row adds it before calling
        // driven.
        fItems = new KelArray<ViewsSampleItem>;
        for (const char* label : { "ann", "bo", "cy" })
            fItems->add(new ViewsSampleItem(label));
    }
    // Undoes the setup from the outside in: mapper off the controller, editor off the view, view
    // off the shell, then the shell. The mapper and the array are released last, when no mapped
    // view is left to show them.
    void TearDown() override
    {
        // Both are checked because a test may have made a view without a mapper, or may have
        // released the view and set fList to null.
        if (fMapper && fList)
            fMapper->removeRightHandSide(controller());
        // The deletion test gives the view an editor that its loop body holds in a local KelRef.
        // That reference has ended by the time the next case gets here, so the view is left
        // without an editor before it is unmapped.
        if (fList)
            fList->setEditor(nullptr);
        // Goes through fList unchecked, so a test that sets fList to null must not have called
        // map. The tests that drop their view themselves keep to this: they call make alone.
        if (fMapped)
            fList->unmapParent();
        closeShell();
        fMapper = nullptr;
        fItems = nullptr;
    }

    // The view, made by name and configured as from a stored description;
    // not mapped yet.
    KelControllerView* make(std::vector<std::pair<const char*, KelData>> entries = {})
    {
        // The caller's entries go into the instance table and the two class names into the local
        // one. An empty entry list therefore gives a view with the controller's default settings.
        KelTable instance;
        for (auto& [key, value] : entries)
            instance.set(KelAtom(key), value);
        KelTable local;
        local.set(KelAtom("Controller Class"), atom("KelListController"));
        local.set(KelAtom("Window Class"), atom("SysListView32"));
        // The result is a raw pointer. Either map hands it to the shell in a KelRef, or the test
        // wraps it in a KelRef of its own and sets fList to null.
        fList = dynamic_cast<KelControllerView*>(KelMetaObject::createFromName(KelAtom("KelControllerView"), nullptr));
        // The last argument false selects the stored form of the properties; the property sheet
        // test passes true for the other form.
        fList->setProperties(instance, local, false);
        return fList;
    }
    // Creates the native window. Until mapParent has run, hwnd() is null, although the controller
    // and its list control object already exist and accept columns.
    void map()
    {
        fMapped = true;
        // The view goes in as a counted reference and becomes the shell's child before it is
        // mapped into that same shell.
        fShell->insertChild(KelRef<KelView>(fList));
        fList->showView();
        fList->setBoundsValue(KelRect(10, 10, 290, 190));
        fList->mapParent(fShell, nullptr, nullptr);
    }
    // A mapped list over the three items with the columns fLabel and fCount,
    // driven by a mapper.
    void driven(std::vector<std::pair<const char*, KelData>> entries = {})
    {
        // The window is made before the mapper is attached, so columns and rows go straight into a
        // live list. The test for columns sent before the window uses make and attachMapper in the
        // other order.
        make(std::move(entries));
        map();
        attachMapper({ column("fLabel"), column("fCount") });
    }
    void attachMapper(std::vector<KelColumnInfo*> columns)
    {
        fMapper = new KelMultiColumnListMapper;
        // The element type names the class whose members the column paths are looked up in, so it
        // has to match what fItems holds.
        fMapper->fElementType = KelAtom("ViewsSampleItem");
        // The controller is connected before the columns are added and before the array is
        // announced, so that it is there to receive what the mapper sends.
        fMapper->insertRightHandSide(controller());
        for (KelColumnInfo* info : columns)
            fMapper->fArrayViewInfo->fColumns.add(info);
        // The array's binding tells the list of the array, the mapper of
        // its columns and rows.
        fItems->setArrayViewInfo(fMapper->fArrayViewInfo);
        // Tells the list which array it shows. The same call with a null array empties the list.
        controller()->invalidate(fItems);
        KelData array = objectValue(fItems);
        fMapper->valueChanged(array, nullptr, nullptr, nullptr);
    }

    // Asks the view each time and keeps no pointer, so it follows the view when a case makes a new
    // one. It needs a view from make.
    KelListController* controller() { return dynamic_cast<KelListController*>(fList->getController()); }
    CKelListCtrl* window() { return controller()->getListCtrl(); }
    // GetSafeHwnd gives null before the window exists, which lets a test assert that a step runs
    // ahead of map.
    HWND hwnd() { return window()->GetSafeHwnd(); }
    // Reads the header control, so it lists the columns the user sees, in display order. Hidden
    // columns are missing here but still counted by columnCount(): three records with one hidden
    // give two captions.
    Texts captions()
    {
        Texts all;
        // A list without a header control gives null, and the loop condition then ends at once
        // with an empty result.
        CHeaderCtrl* header = window()->GetHeaderCtrl();
        for (int i = 0; header && i < header->GetItemCount(); ++i) {
            char text[64] = "";
            LVCOLUMN info {};
            // The mask limits the query to the text, and GetColumn writes it into the local
            // buffer, cut to 63 characters and the terminator.
            info.mask = LVCF_TEXT;
            info.pszText = text;
            info.cchTextMax = sizeof text;
            window()->GetColumn(i, &info);
            all.emplace_back(text);
        }
        return all;
    }
    // The texts of display column `sub`, row by row.
    Texts texts(int sub)
    {
        // The index counts shown columns, not records. With fLabel hidden, texts(0) reads fCount.
        Texts all;
        for (int row = 0; row < window()->GetItemCount(); ++row)
            all.emplace_back(static_cast<const char*>(window()->GetItemText(row, sub)));
        return all;
    }
    Rows shownSelected()
    {
        Rows rows;
        // Starting at -1 makes the search include row 0, and GetNextItem answers -1 after the last
        // match. The rows come out in ascending order, so they compare directly with a sorted
        // expectation.
        for (int row = window()->GetNextItem(-1, LVNI_SELECTED); row >= 0;
             row = window()->GetNextItem(row, LVNI_SELECTED))
            rows.push_back(row);
        return rows;
    }
    Rows arraySelected()
    {
        // Asks the array itself, for selection ID 0, whereas shownSelected asks the window.
        // Keeping the two apart shows on which side a selection change arrived.
        Rows rows;
        for (long i = 0; i < fItems->length(); ++i) {
            if (fItems->isSelected(i, 0, nullptr))
                rows.push_back(i);
        }
        return rows;
    }
    // Counts the queued refresh messages by taking them out without dispatching them. The refresh
    // they stand for does not run, and a second call counts only messages posted since the first.
    int waitingUpdates()
    {
        // Registering the same string again yields the same message number, so this matches the
        // message the list posts to itself.
        const UINT update = RegisterWindowMessage("KEL_UPDATE_NOW");
        int count = 0;
        MSG msg;
        while (PeekMessage(&msg, hwnd(), update, update, PM_REMOVE))
            ++count;
        return count;
    }
    static void pump()
    {
        MSG msg;
        // The bound of 100 messages ends the loop even if a handler keeps posting or a window
        // keeps asking to be painted, so such a fault shows as a failed check and not as a hanging
        // test.
        for (int i = 0; i < 100 && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    // Builds a row in the form insert and set take: one cell table per column, in order. Passing
    // fewer texts than there are columns makes a short row on purpose.
    KelData rowOf(std::vector<const char*> texts)
    {
        auto* cells = new KelTypedSeq(kelTableType, 4, true);
        for (const char* text : texts)
            cells->pushValue(KelData(cell(text)));
        // The fixture keeps the sequence alive, because the KelData returned below is built from
        // the bare pointer.
        fRowData.emplace_back(cells);
        return KelData(cells);
    }

    // Not counted. After map the shell holds a reference to the view; before it, the test that
    // made the view has to release it.
    KelControllerView* fList { nullptr };
    // Set in map and cleared in SetUp; it tells TearDown whether there is a mapping to undo.
    bool fMapped { false };
    KelRef<KelArray<ViewsSampleItem>> fItems { new KelArray<ViewsSampleItem> };
    // Null until attachMapper has run, which is how TearDown knows whether the controller must be
    // disconnected.
    KelRef<KelMultiColumnListMapper> fMapper;
    std::vector<std::unique_ptr<KelTypedSeq>> fRowData;
};

} // namespace

// Columns a stored description gives exist before the native window does;
// the window shows them in their order, without the hidden one.
TEST_F(ListControllers, StoredColumnsAppearInTheirOrderWhenTheWindowIsMadeHiddenOnesLeftOut)
{
    auto* attributes = new KelTable;
    auto* columns = new KelTypedSeq(kelTableType, 3, true);
    columns->pushValue(KelData(describedColumn("Name", true)));
    columns->pushValue(KelData(describedColumn("Secret", false)));
    columns->pushValue(KelData(describedColumn("Count", true)));
    attributes->set(KelAtom("Columns"), KelData(columns));
    auto* child = new KelTable;
    child->set(KelAtom("Column Attributes"), KelData(attributes));
    auto* children = new KelTypedSeq(kelTableType, 2, true);
    // The column descriptions sit in the second child; the first is an empty table that keeps them
    // at index 1.
    children->pushValue(KelData(new KelTable));
    children->pushValue(KelData(child));
    // The description's table owns the children.
    make({ { "Mapper Children", KelData(children) } });
    // The columns must already be recorded while there is no native window, so this check comes
    // before the count.
    ASSERT_EQ(hwnd(), nullptr);
    // The count covers records, so the hidden "Secret" is included: three here, two captions after
    // map.
    EXPECT_EQ(window()->columnCount(), 3L);
    map();
    EXPECT_EQ(captions(), (Texts { "Name", "Count" }));
}

// The mapper's columns reach a window made later, in their order; the
// rows that could not be filled follow once the window is there.
TEST_F(ListControllers, MapperColumnsSentBeforeTheWindowAppearInOrderHiddenOnesLeftOut)
{
    make();
    // The first and third columns show the same member and the hidden one lies between them, so
    // the captions prove that the order is kept and that just the middle one is left out.
    attachMapper({ column("fLabel"), column("fCount", false), column("fLabel") });
    ASSERT_EQ(hwnd(), nullptr);
    EXPECT_TRUE(controller()->isUpdatePending()) << "the rows wait for the window";
    map();
    EXPECT_EQ(captions(), (Texts { "fLabel", "fLabel" }));
    // Mapping brings the columns at once, but the waiting refill depends on the message loop, so
    // the cells are read after pumping.
    pump();
    EXPECT_EQ(texts(0), (Texts { "ann", "bo", "cy" }));
}

TEST_F(ListControllers, HidingAColumnRemovesItAndShowingItAgainInsertsItWithEmptyCells)
{
    driven();
    ASSERT_EQ(captions(), (Texts { "fLabel", "fCount" }));
    ASSERT_EQ(texts(1), (Texts { "0", "0", "0" }));
    // The flag is changed on the mapper's own column description, with no call to the list. The
    // assignment itself has to carry the change through the mapper to the window.
    KelColumnInfo* first = fMapper->fArrayViewInfo->fColumns[0];
    first->fVisible = false;
    EXPECT_EQ(captions(), (Texts { "fCount" }));
    EXPECT_EQ(texts(0), (Texts { "0", "0", "0" })) << "the other column keeps its cells";
    first->fVisible = true;
    EXPECT_EQ(captions(), (Texts { "fLabel", "fCount" }));
    EXPECT_EQ(texts(0), (Texts { "", "", "" })) << "empty until the rows are sent again";
    // Showing a column again restores its place but not its contents; sending the array again
    // fills the cells.
    controller()->invalidate(fItems);
    EXPECT_EQ(texts(0), (Texts { "ann", "bo", "cy" }));
}

TEST_F(ListControllers, TheMappersRowAndCellChangesReachTheList)
{
    driven();
    // The added element and the changed label are not announced to the list by hand; both must
    // arrive through the bindings driven set up.
    fItems->add(new ViewsSampleItem("dee"));
    (*fItems)[1]->fLabel = "bea";
    EXPECT_EQ(texts(0), (Texts { "ann", "bea", "cy", "dee" }));
    // This call reaches the list and not the array, which still holds "ann". It stands for the
    // notice that normally follows a removal.
    controller()->remove(0);
    EXPECT_EQ(texts(0), (Texts { "bea", "cy", "dee" }));
    controller()->invalidate(nullptr);
    EXPECT_EQ(window()->GetItemCount(), 0) << "no array empties the list";
}

// The array's selection shown in the list: rows, all rows (-2), the
// selection set (-3), and calls that change nothing.
TEST_F(ListControllers, SelectShowsTheArraysSelection)
{
    struct Case {
        const char* name;
        bool single;
        Rows before;
        int row;
        bool state;
        int selectionID;
        Rows after;
    };
    // The list has rows 0 to 2, so 3 is the first row it lacks. The negative numbers fall into two
    // kinds: -2 and -3 are commands, while -1 and -4 must be ignored. Turning all rows on makes no
    // sense for a single selection and leaves row 1 as it was, but turning all off clears it.
    const Case cases[] = {
        { "single: all rows on changes nothing", true, { 1 }, -2, true, 0, { 1 } },
        { "single: all rows off", true, { 1 }, -2, false, 0, {} },
        { "single: one row", true, {}, 2, true, 0, { 2 } },
        { "single: row 0", true, {}, 0, true, 0, { 0 } },
        { "multiple: one row leaves only it", false, { 0, 1 }, 2, true, 0, { 2 } },
        { "multiple: all rows on", false, { 1 }, -2, true, 0, { 0, 1, 2 } },
        { "another selection ID", false, { 1 }, 2, true, 1, { 1 } },
        { "-1 is no row", false, { 1 }, -1, true, 0, { 1 } },
        { "-4 is no row", false, { 1 }, -4, true, 0, { 1 } },
        { "a row the list lacks", false, { 1 }, 3, true, 0, { 1 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ends the state of the previous case, or on the first pass the one the test framework set
        // up, so that no selection carries over.
        TearDown();
        SetUp();
        driven({ { "Single Selection", KelData(c.single) } });
        // The starting selection is made in the window, the side that select is expected to
        // change.
        for (long row : c.before)
            window()->setRowSelected(static_cast<int>(row), true);
        controller()->select(c.row, c.state, c.selectionID);
        EXPECT_EQ(shownSelected(), c.after);
    }
}

TEST_F(ListControllers, TheSelectionSetIsShownWholeUnlessASingleListHasMoreThanOne)
{
    for (bool single : { false, true }) {
        SCOPED_TRACE(single);
        TearDown();
        SetUp();
        driven({ { "Single Selection", KelData(single) } });
        window()->setRowSelected(0, true);
        // Selecting row 0 in the window may have reached the array as well. Emptying the array's
        // set leaves exactly rows 1 and 2 in it after the next call, while the window still shows
        // row 0.
        fItems->getSelectionSet(0, nullptr).allItemsDeselected();
        long rows[] = { 1, 2 };
        fItems->multipleSelect(true, rows, 2, 0, nullptr);
        controller()->select(-3, true, 0);
        // Two rows cannot be shown in a single-selection list, so it keeps row 0 and does not pick
        // one of them; the multiple one takes both and loses row 0.
        EXPECT_EQ(shownSelected(), single ? (Rows { 0 }) : (Rows { 1, 2 }));
    }
}

// The user's selection goes into the array; rows it lacks are dropped.
TEST_F(ListControllers, TheUsersSelectionReachesTheArray)
{
    driven({ { "Single Selection", KelData(false) } });
    // With three elements, 7 and -1 are outside the array and 2 and 0 are inside. The valid ones
    // must go in although they are mixed with the others and out of order.
    long rows[] = { 2, 7, 0, -1 };
    controller()->multipleSelect(true, rows, 4);
    EXPECT_EQ(arraySelected(), (Rows { 0, 2 }));
    // An empty list of rows with a null pointer clears the whole selection.
    controller()->multipleSelect(false, nullptr, 0);
    EXPECT_EQ(arraySelected(), Rows {});
    controller()->selectArray(1, true);
    // Row 3 is one past the last element. The call must leave row 1 selected, not clear it first
    // and then find nothing to select.
    controller()->selectArray(3, true);
    EXPECT_EQ(arraySelected(), (Rows { 1 }));
}

TEST_F(ListControllers, RemovingTheFirstSelectedRowSelectsTheRowThatMovedIntoItsPlace)
{
    struct Case {
        const char* name;
        bool single;
        bool selectOnRemove;
        int selected;
        int removed;
        Rows after;
    };
    // Each case starts with three rows and ends with two. Removing selected row 2 leaves rows 0
    // and 1, so the new last row 1 is selected; removing row 1 while row 0 is selected triggers
    // nothing.
    const Case cases[] = {
        { "the row that moved up", true, true, 1, 1, { 1 } },
        { "row 0", true, true, 0, 0, { 0 } },
        { "the last: the new last", true, true, 2, 2, { 1 } },
        { "another row removed", true, true, 0, 1, {} },
        { "select on remove off", true, false, 1, 1, {} },
        { "multiple selection", false, true, 1, 1, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        driven({ { "Single Selection", KelData(c.single) }, { "Select On Remove", KelData(c.selectOnRemove) } });
        window()->setRowSelected(c.selected, true);
        // The array removes the element, then tells the list.
        fItems->removeAt(c.removed, 1);
        // Clears the array's own selection, so whatever arraySelected finds afterwards was put
        // there by the controller's remove.
        fItems->getSelectionSet(0, nullptr).allItemsDeselected();
        controller()->remove(c.removed);
        EXPECT_EQ(window()->GetItemCount(), 2);
        EXPECT_EQ(arraySelected(), c.after);
    }
}

// Each assignment fires its probes: the mapper, watching fValueColumn,
// finds the row and the text already set, also for a second edit of the
// same column.
TEST_F(ListControllers, ACommitSetsTheValueThenTheRowThenTheColumn)
{
    driven();
    KelListController& list = *controller();
    std::vector<std::string> heard;
    ViewsChangeCounter ears[3];
    // Value, row and column are separate observable objects, each with its own listener, so the
    // order of the three assignments can be heard.
    KelProbeObject* fields[] = { &list.fValue, &list.fValueRow, &list.fValueColumn };
    const char* names[] = { "value", "row", "column" };
    for (int i = 0; i < 3; ++i) {
        // The name is captured by value because it belongs to this pass of the loop; the log and
        // the list outlive the listeners' use and are captured by reference.
        ears[i].fAction = [&heard, &list, name = names[i]] {
            heard.push_back(std::string(name) + " " + static_cast<const char*>(list.fValue) + " " +
                            std::to_string(static_cast<int>(list.fValueRow)) + " " +
                            std::to_string(static_cast<int>(list.fValueColumn)));
        };
        ears[i].listenTo(*fields[i]);
    }
    // Row 2, column 1. When the value fires, row and column still read 0 0; then the row reads 2,
    // then the column 1. The second commit changes the column from 1 to 1 and must fire all the
    // same, since the mapper acts on the column.
    window()->commitCell(2, 1, "x");
    window()->commitCell(1, 1, "y");
    EXPECT_EQ(heard, (std::vector<std::string> { "value x 0 0", "row x 2 0", "column x 2 1", "value y 2 1",
                                                 "row y 1 1", "column y 1 1" }));
    // The listeners are locals and go before the controller does, so the links are cut while both
    // ends exist.
    for (int i = 0; i < 3; ++i)
        ears[i].forget(*fields[i]);
}

// While the dialog is hidden the refreshes wait for one message; handled
// while still hidden, it is not posted again, and the refresh runs when the
// dialog shows, once and fully.
TEST_F(ListControllers, RefreshesWhileTheDialogIsHiddenWaitAndRunOnceWhenItShows)
{
    driven();
    auto* counting = new CountingViewInfo;
    // The replacement description takes over the mapper's columns, so the refill produces the same
    // cells and differs just in being counted.
    counting->fColumns = fMapper->fArrayViewInfo->fColumns;
    fItems->setArrayViewInfo(counting);
    ShowWindow(fWindow.m_hWnd, SW_HIDE);
    ASSERT_FALSE(controller()->listCanBeSeen());
    // Installing the description may have fetched rows already; from here the count covers the
    // refreshes under test.
    counting->fRowsAsked = 0;
    // A light refresh followed by a full one. The pending state has to end up as full, so the
    // weaker request must not hide the stronger.
    controller()->invalidate(nullptr, false);
    controller()->invalidate(nullptr, true);
    EXPECT_TRUE(controller()->isUpdatePending());
    EXPECT_TRUE(controller()->isFullRefreshPending());
    EXPECT_EQ(counting->fRowsAsked, 0);
    EXPECT_EQ(window()->GetItemCount(), 0) << "the full refresh took the rows";

    const UINT update = RegisterWindowMessage("KEL_UPDATE_NOW");
    MSG msg;
    int handled = 0;
    // Handles the queued message while the dialog is still hidden. If the handler posted a new one
    // each time, the loop would not end, so the assertion stops it after a few rounds.
    while (PeekMessage(&msg, hwnd(), update, update, PM_REMOVE)) {
        DispatchMessage(&msg);
        ASSERT_LT(++handled, 5) << "posted again while hidden";
    }
    EXPECT_EQ(handled, 1);
    EXPECT_TRUE(controller()->isUpdatePending()) << "still waiting";

    // Showing and painting the window, then pumping, gives the list its chance to notice that it
    // can be seen.
    ShowWindow(fWindow.m_hWnd, SW_SHOW);
    UpdateWindow(fWindow.m_hWnd);
    pump();
    EXPECT_FALSE(controller()->isUpdatePending());
    // Three rows asked for three elements is one refill; running both requests separately would
    // give six.
    EXPECT_EQ(counting->fRowsAsked, 3) << "one refill";
    EXPECT_EQ(texts(0), (Texts { "ann", "bo", "cy" }));
}

TEST_F(ListControllers, OneUpdateWaitsInTheQueueWhateverTheRefreshes)
{
    driven();
    ShowWindow(fWindow.m_hWnd, SW_HIDE);
    // The second of the three requests is full and the others are light, so a change of kind must
    // not add another message either.
    for (int i = 0; i < 3; ++i)
        controller()->invalidate(nullptr, i == 1);
    // The count also removes the message, so the zero below speaks for the visible refresh alone.
    EXPECT_EQ(waitingUpdates(), 1);
    ShowWindow(fWindow.m_hWnd, SW_SHOW);
    controller()->invalidate(nullptr, false);
    EXPECT_EQ(waitingUpdates(), 0) << "a list that can be seen refreshes at once";
}

// A named check the bound object cannot run, or one that answers no
// boolean, refuses the deletion, as in the list box.
TEST_F(ListControllers, ADeleteValidateFunctionMustExistAndAnswerTrue)
{
    struct Case {
        const char* function;
        bool canDelete;
        long left;
    };
    // The array starts with three elements, so 2 left means the deletion ran and 3 means it was
    // refused. "noSuchFunction" cannot be found, "caption" can be called but gives no boolean, and
    // the last case has no check but is not allowed to delete.
    const Case cases[] = {
        { nullptr, true, 2 }, { "noSuchFunction", true, 3 }, { "caption", true, 3 }, { nullptr, false, 3 }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function ? c.function : "none");
        TearDown();
        SetUp();
        std::vector<std::pair<const char*, KelData>> entries { { "Can Delete Elements", KelData(c.canDelete) } };
        if (c.function)
            entries.emplace_back("Delete Validate Function", atom(c.function));
        driven(entries);
        KelRef<ViewsSampleItem> owner(new ViewsSampleItem("owner"));
        KelRef<KelEditor> editor(new KelEditor);
        // The edited value is the object the named check is run on, so it has to be set before the
        // deletion is asked for.
        editor->setEditedValue(objectValue(owner));
        fList->setEditor(editor);
        // The same row is selected in the array and in the window, so the deletion finds one
        // consistent selection from whichever side it reads.
        fItems->singleSelectAt(1, 0, nullptr);
        window()->setRowSelected(1, true);
        controller()->deleteSelectedElements();
        EXPECT_EQ(fItems->length(), c.left);
    }
}

// Rows, columns and cells are taken only where the window holds a record;
// the window keeps copies of the cells, not the caller's tables.
TEST_F(ListControllers, CallsOutsideTheRecordsChangeNothing)
{
    driven();
    KelListController& list = *controller();
    // The test keeps ownership of this table, while cellData is built from the bare pointer. That
    // makes it possible to change the table after the list has been given it.
    std::unique_ptr<KelTable> text(cell("zz"));
    KelData cellData(text.get());
    KelData row = rowOf({ "x", "y" });
    KelTable columnTable;
    KelData columnData(&columnTable);
    KelColumnInfo info;
    struct Case {
        const char* name;
        std::function<void()> call;
    };
    // Rows 0 to 2 and columns 0 and 1 exist, so 3 and 2 are the first indexes refused for an
    // existing record. Inserting at the count itself is an append, which is why the insertions use
    // one more: row 4 and column 3.
    const Case cases[] = {
        { "setCell past the rows", [&] { list.setCell(3, 0, cellData); } },
        { "setCell before the rows", [&] { list.setCell(-1, 0, cellData); } },
        { "setCell past the columns", [&] { list.setCell(0, 2, cellData); } },
        { "setIconId past the columns", [&] { list.setIconId(0, 2, 1); } },
        { "set past the rows", [&] { list.set(3, row); } },
        { "insert past the end", [&] { list.insert(4, row); } },
        { "remove past the rows", [&] { list.remove(3); } },
        { "setColumn past the columns", [&] { list.setColumn(2, &info, columnData); } },
        { "removeColumn past the columns", [&] { list.removeColumn(2); } },
        { "insertColumn past the end", [&] { list.insertColumn(3, &info, columnData); } },
        { "insertColumn without its column", [&] { list.insertColumn(0, nullptr, columnData); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.call();
        // Records, captions and cells are all compared after each call, because a refused call
        // must not leave the window and its records out of step.
        EXPECT_EQ(window()->columnCount(), 2L);
        EXPECT_EQ(captions(), (Texts { "fLabel", "fCount" }));
        EXPECT_EQ(texts(0), (Texts { "ann", "bo", "cy" }));
    }
    list.setCell(2, 0, cellData);
    // The caller's table is changed after the call. Both the displayed text and the stored record
    // must still read "zz", which holds when the cell was copied.
    text->set(1L, KelData(KelString("changed by its owner")));
    EXPECT_EQ(texts(0), (Texts { "ann", "bo", "zz" }));
    // Checked first, because the next line reads through this pointer.
    ASSERT_NE(window()->columnAt(0)->cellAt(2), nullptr);
    EXPECT_EQ(std::string(static_cast<const char*>(KelString(window()->columnAt(0)->cellAt(2)->get(1L)))), "zz");
}

// A row short of cells gets empty ones, so that every record keeps one cell
// per row.
TEST_F(ListControllers, ARowShortOfCellsGetsEmptyOnes)
{
    driven();
    // One cell for a list of two columns: the second column gets an empty cell at row 0, and its
    // old cells move down by one.
    KelData row = rowOf({ "new" });
    controller()->insert(0, row);
    EXPECT_EQ(texts(0), (Texts { "new", "ann", "bo", "cy" }));
    EXPECT_EQ(texts(1), (Texts { "", "0", "0", "0" }));
    // Four rows mean that the last cell has index 3. Without the added empty cell the second
    // column's record would end at 2, and later rows would be paired with the wrong cells.
    EXPECT_NE(window()->columnAt(1)->cellAt(3), nullptr);
}

// Two rows dragged and dropped into the same array: the removal that
// follows a move takes the originals, also those the insertions pushed on.
TEST_F(ListControllers, ADropIntoTheSameArrayShiftsTheSourcesSoTheRemovalTakesTheOriginals)
{
    struct Case {
        long first;
        long drop;
        Texts after;
    };
    // First case: "bo" and "cy" (rows 1 and 2) dropped at 0 give bo cy ann bo cy dee. The
    // originals now sit at 3 and 4, and removing those leaves bo cy ann dee. Dropping at 3 leaves
    // sources 0 and 1 where they were. An index of -1 or 9 is no position in the array and
    // appends.
    const Case cases[] = {
        { 1, 0, { "bo", "cy", "ann", "dee" } },
        { 2, 1, { "ann", "cy", "dee", "bo" } },
        { 0, 3, { "cy", "ann", "bo", "dee" } },
        { 0, -1, { "cy", "dee", "ann", "bo" } },
        { 0, 9, { "cy", "dee", "ann", "bo" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drop);
        TearDown();
        SetUp();
        // Added before the list is driven, so the first fill already has four rows.
        fItems->add(new ViewsSampleItem("dee"));
        driven({ { "Single Selection", KelData(false) } });
        window()->setRowSelected(static_cast<int>(c.first), true);
        window()->setRowSelected(static_cast<int>(c.first + 1), true);
        KelDragDropData data;
        KelDragDropList dragged;
        data.fItems = &dragged;
        data.fSourceView = fList;
        // Collects the selected rows before the drop index is set, as a drag knows its sources
        // before its target.
        controller()->getDragDropData(data);
        ASSERT_EQ(dragged.getLength(), 2L);
        data.fDropIndex = c.drop;
        // The insertion has to correct the source positions kept in the dragged items, because the
        // next call removes by those positions.
        EXPECT_TRUE(controller()->acceptDrop(data));
        controller()->removeDragDropData(data);
        Texts labels;
        for (long i = 0; i < fItems->length(); ++i)
            labels.emplace_back(static_cast<const char*>((*fItems)[i]->fLabel));
        EXPECT_EQ(labels, c.after);
        // The list is destroyed before the data that points to it, since it was declared later.
        // Clearing the pointer keeps the data from ending with a dead list.
        data.fItems = nullptr;
    }
}

// The stored form: the older "Select on Remove" is read, only "Select On
// Remove" is written, and neither for a multiple-selection list; "Allow
// Scrolling" only for the icon views; image lists named "(None)" are left
// out.
TEST_F(ListControllers, TheStoredPropertiesReadOlderNamesAndWriteOnlyWhatDiffers)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, KelData>> stored;
        bool selectOnRemove;
        std::vector<const char*> written;
        std::vector<const char*> absent;
    };
    const KelData report(KelEnum(static_cast<_KelAtomRecord*>(KelAtom("KelListViewStyle")), 1));
    const KelData icon(KelEnum(static_cast<_KelAtomRecord*>(KelAtom("KelListViewStyle")), 0));
    const KelData list(KelEnum(static_cast<_KelAtomRecord*>(KelAtom("KelListViewStyle")), 3));
    // The two spellings differ in the case of one letter, so the property names must be compared
    // exactly. When both are stored with opposite values, the current spelling wins: true under
    // the old name and false under the new one reads as false.
    const Case cases[] = {
        { "older spelling", { { "Select on Remove", KelData(false) } }, false, { "Select On Remove" },
          { "Select on Remove" } },
        { "current spelling first",
          { { "Select on Remove", KelData(true) }, { "Select On Remove", KelData(false) } }, false,
          { "Select On Remove" }, { "Select on Remove" } },
        { "multiple selection", { { "Single Selection", KelData(false) }, { "Select On Remove", KelData(true) } },
          false, { "Single Selection" }, { "Select on Remove", "Select On Remove" } },
        { "no scrolling in an icon view",
          { { "Presentation Method", icon }, { "Allow Scrolling", KelData(false) } }, true,
          { "Presentation Method", "Allow Scrolling" }, {} },
        { "no scrolling in a list view",
          { { "Presentation Method", list }, { "Allow Scrolling", KelData(false) } }, true,
          { "Presentation Method" }, { "Allow Scrolling" } },
        { "defaults", { { "Presentation Method", report } }, true, {},
          { "Presentation Method", "Image List (Large Icon)", "Image List (Small Icon)", "Image List (State)",
            "Select On Remove", "Selection ID", "Grid Lines" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The view is made but not mapped; reading and writing properties needs no native window.
        make(c.stored);
        EXPECT_EQ(controller()->getSelectOnRemove(), c.selectOnRemove);
        KelTable written;
        controller()->getProperties(written, false);
        for (const char* key : c.written)
            EXPECT_TRUE(written.entryExists(KelAtom(key))) << key;
        for (const char* key : c.absent)
            EXPECT_FALSE(written.entryExists(KelAtom(key))) << key;
        // Takes the view into a counted reference that ends with this pass, and the null below
        // tells TearDown that there is no view left.
        KelRef<KelControllerView> drop(fList);
        fList = nullptr;
    }
}

TEST_F(ListControllers, TheWindowStyleFollowsThePresentation)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, KelData>> stored;
        // Bits that must all be set, while those in the next field must all be clear. A zero in
        // either field checks nothing on that side.
        DWORD present;
        DWORD absent;
    };
    const auto style = [](int presentation) {
        return KelData(KelEnum(static_cast<_KelAtomRecord*>(KelAtom("KelListViewStyle")), presentation));
    };
    // LVS_ICON is zero and cannot be tested for as a set bit, so the icon case shows itself by the
    // missing LVS_REPORT. Some settings count in certain presentations alone: "Auto Arrange" is
    // stored as true for the list case, yet its bit must stay out.
    const Case cases[] = {
        { "report", {}, LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_EDITLABELS,
          LVS_NOSORTHEADER | LVS_NOCOLUMNHEADER | LVS_AUTOARRANGE },
        { "report without sorting or headers",
          { { "Allow Sorting", KelData(false) }, { "Headers", KelData(false) } },
          LVS_NOSORTHEADER | LVS_NOCOLUMNHEADER, 0 },
        { "icon", { { "Presentation Method", style(0) }, { "Do Label Wrap", KelData(false) } },
          LVS_AUTOARRANGE | LVS_NOLABELWRAP, LVS_OWNERDRAWFIXED | LVS_REPORT },
        { "small icon aligned left", { { "Presentation Method", style(2) }, { "Alignment", KelData(1) } },
          LVS_SMALLICON | LVS_ALIGNLEFT, LVS_OWNERDRAWFIXED },
        { "list", { { "Presentation Method", style(3) }, { "Auto Arrange", KelData(true) } }, LVS_LIST,
          LVS_AUTOARRANGE | LVS_OWNERDRAWFIXED },
        { "both scroll bars, no scrolling",
          { { "Scrollbars", KelData(3) }, { "Allow Scrolling", KelData(false) } },
          WS_HSCROLL | WS_VSCROLL | LVS_NOSCROLL, 0 },
        { "multiple selection", { { "Single Selection", KelData(false) } }, 0, LVS_SINGLESEL },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make(c.stored);
        const DWORD bits = static_cast<DWORD>(controller()->getWindowStyle());
        EXPECT_EQ(bits & c.present, c.present);
        EXPECT_EQ(bits & c.absent, 0u);
        // These three bits are required whatever the presentation, so they are checked apart from
        // the table.
        EXPECT_EQ(bits & (WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS), DWORD(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS));
        KelRef<KelControllerView> drop(fList);
        fList = nullptr;
    }
}

// A presentation no list view has would set other style bits.
TEST_F(ListControllers, TheListViewStyleChangesTheWindowOnlyForAPresentationOfTheList)
{
    driven();
    // Reads the style of the live window each time, not the controller's setting, so a stored but
    // unapplied change would be noticed.
    const auto type = [this] { return GetWindowLong(hwnd(), GWL_STYLE) & LVS_TYPEMASK; };
    controller()->setListViewStyle(kelLVSSmallIcon);
    EXPECT_EQ(type(), LONG(LVS_SMALLICON));
    EXPECT_EQ(GetWindowLong(hwnd(), GWL_STYLE) & LVS_OWNERDRAWFIXED, 0L);
    // The type mask covers the two lowest bits. A 7 would put 3 there, the list presentation, and
    // spill a 4 into LVS_SINGLESEL, so the call must be refused and both window and setting stay
    // at small icon.
    controller()->setListViewStyle(static_cast<KelListViewStyle>(7));
    EXPECT_EQ(type(), LONG(LVS_SMALLICON));
    EXPECT_EQ(controller()->getPresentation(), kelLVSSmallIcon);
    // Going back to report has to restore the owner-draw bit that the small icon presentation took
    // away.
    controller()->setListViewStyle(kelLVSReport);
    EXPECT_EQ(GetWindowLong(hwnd(), GWL_STYLE) & (LVS_TYPEMASK | LVS_OWNERDRAWFIXED),
              LONG(LVS_REPORT | LVS_OWNERDRAWFIXED));
}

// The property sheet's form: the double-click action as a choice, the
// right-click popup "(None)" as no name, the image lists as choosers.
TEST_F(ListControllers, TheSheetFormChoosesTheDoubleClickActionAndThePopups)
{
    make({ { "Close Window on Double-Click", KelData(true) }, { "Right-Click Popup Name", atom("Menu") } });
    KelListController& list = *controller();
    KelTable sheet;
    // With true the table is filled for the property sheet: choices come as sequences with a
    // selected entry instead of plain values.
    list.getProperties(sheet, true);
    KelData& action = sheet.get(KelAtom("Double-Click Action"));
    ASSERT_EQ(action.getType(), kelSeqType);
    auto* actions = static_cast<KelTypedSeq*>(action);
    // Index 1 matches the stored "Close Window on Double-Click"; index 2, chosen below, is the
    // popup action.
    EXPECT_EQ(actions->selected(), 1L) << "Close Dialog";
    EXPECT_EQ(sheet.get(KelAtom("Image List (Large Icon)")).getType(), kelObjectType);
    // A choice sequence as well; entry 0 is the text "(None)", which must turn back into an empty
    // name and not be stored as a dialog of that name.
    auto* right = static_cast<KelTypedSeq*>(sheet.get(KelAtom("Right-Click Popup Name")));
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(KelAtom(right->get(0)), KelAtom("(None)"));

    actions->select(2);
    right->select(0);
    KelTable local;
    // Reads the edited table back in the same form it was written in. Choosing the popup has to
    // switch closing off, since the one choice drives both settings.
    list.setProperties(sheet, local, true);
    EXPECT_FALSE(list.getCloseOnDoubleClick());
    EXPECT_TRUE(list.getPopupOnDoubleClick());
    EXPECT_EQ(list.getRightClickPopupName(), KelAtom()) << "entry 0 is no popup";
    EXPECT_EQ(list.getLargeImageList().getName(), KelAtom());
    KelRef<KelControllerView> drop(fList);
    fList = nullptr;
}

// A double-click super-selects the row and shows the popup dialog on its
// object, modal, when one is named, and then does not close the dialog;
// without a popup it closes it. Rows the array lacks do nothing.
TEST_F(ListControllers, ADoubleClickSuperSelectsTheRowAndShowsItsPopupDialog)
{
    struct Case {
        const char* name;
        const char* popup;
        int row;
        long superSelected;
        std::vector<std::string> asked;
        bool closed;
    };
    // The inserted item makes four rows, so row 1 is the recording item and row 4 is one past the
    // end. Closing is enabled in each case, yet it happens just where a valid row has no popup to
    // show.
    const Case cases[] = {
        { "popup named", "Detail", 1, 1, { "Detail own 2" }, false },
        { "no popup named", nullptr, 1, 1, {}, true },
        { "row past the array", "Detail", 4, kelNoIndex, {}, false },
        { "no row", "Detail", -1, kelNoIndex, {}, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        auto* item = new DialogItem("dee");
        // Inserted before the list is driven, at the row the cases double-click.
        fItems->insertDataAt(1, objectValue(item));
        std::vector<std::pair<const char*, KelData>> entries { { "Super Select Shows Popup", KelData(true) },
                                                                { "Close Window on Double-Click", KelData(true) } };
        if (c.popup)
            entries.emplace_back("Super Select Popup Name", atom(c.popup));
        driven(entries);
        controller()->superSelectArray(c.row);
        EXPECT_EQ(static_cast<long>(fItems->fSuperSelectedAt), c.superSelected);
        EXPECT_EQ(item->fAsked, c.asked);
        MSG close;
        // Closing is seen as a posted message, which is taken out here and not dispatched, so the
        // shell stays open for the teardown.
        EXPECT_EQ(PeekMessage(&close, fWindow.m_hWnd, KEL_SHELL_OK, KEL_SHELL_OK, PM_REMOVE) != FALSE, c.closed);
    }
}

// A refill leaves one row per element: rows the array no longer has go,
// whether the refill replaces the rows or makes them again.
TEST_F(ListControllers, ARefillLeavesOneRowPerElement)
{
    for (bool all : { false, true }) {
        SCOPED_TRACE(all);
        TearDown();
        SetUp();
        driven();
        // Removed without the list being told, as while its refresh waited.
        fItems->removeAt(0, 1);
        // With false the rows are replaced in place and the surplus one has to be cut off; with
        // true they are made again from nothing. Both must end with two rows.
        controller()->invalidateAllItems(all);
        EXPECT_EQ(texts(0), (Texts { "bo", "cy" }));
        // The column's own cell record must shrink with the window, or its indexes would no longer
        // match the rows.
        EXPECT_EQ(window()->columnAt(0)->fCells.getLength(), 2L);
    }
}

// A copy takes the settings and a drag-and-drop record of its own; the
// image lists, the element type and the delete validate function start
// fresh.
TEST_F(ListControllers, ACopyTakesTheSettingsButNotTheImageListsOrTheDeleteCheck)
{
    make({ { "Grid Lines", KelData(true) },
           { "Single Selection", KelData(false) },
           { "Selection ID", KelData(2L) },
           { "Right-Click Popup Name", atom("Menu") },
           { "Element Type", atom("ViewsSampleItem") },
           { "Delete Validate Function", atom("mayDelete") },
           { "Image List (Small Icon)", atom("Small") } });
    KelListController& original = *controller();
    // A plain data member with a value that is not the default, to show that the copy takes the
    // current state and not just the stored settings.
    original.fValueRow = 4;
    KelRef<KelListController> copy(new KelListController(original));
    EXPECT_TRUE(copy->getGridLines());
    EXPECT_FALSE(copy->getSingleSelection());
    EXPECT_EQ(copy->getSelectionID(), 2);
    EXPECT_EQ(copy->getRightClickPopupName(), KelAtom("Menu"));
    EXPECT_EQ(static_cast<int>(copy->fValueRow), 4);
    // Compares the pointers: equal ones would mean that a change to the copy's drag-and-drop
    // settings also changed the original.
    EXPECT_NE(copy->getDragDropSettings(), original.getDragDropSettings());
    EXPECT_EQ(copy->getElementType(), KelAtom());
    EXPECT_EQ(copy->getDeleteValidateFunction(), KelAtom());
    // Makes sure that the original does hold the name, since otherwise the empty name in the copy
    // would prove nothing.
    ASSERT_EQ(original.getSmallImageList().getName(), KelAtom("Small"));
    EXPECT_EQ(copy->getSmallImageList().getName(), KelAtom());
    KelRef<KelControllerView> drop(fList);
    fList = nullptr;
}

// A column the mapper inserts gets its cells from the array's view
// description; a new first column, which holds the items, makes the rows
// again.
TEST_F(ListControllers, AnInsertedColumnGetsItsCellsFromTheViewDescription)
{
    // Between the two columns, before them and after them. Position 0 is the special one, because
    // the first column carries the rows themselves.
    for (long at : { 1L, 0L, 2L }) {
        SCOPED_TRACE(at);
        TearDown();
        SetUp();
        driven();
        (*fItems)[2]->fCount = 5;
        // Inserts into the mapper's column description, not into the list, so the list's call and
        // its cells must follow from that change.
        fMapper->fArrayViewInfo->fColumns.insertDataAt(at, objectValue(column("fCount")));
        ASSERT_EQ(captions().size(), 3u);
        EXPECT_EQ(captions()[static_cast<std::size_t>(at)], "fCount");
        EXPECT_EQ(texts(static_cast<int>(at)), (Texts { "0", "0", "5" }));
        // The label column moves to index 1 when the new one goes in at 0 and otherwise stays at
        // 0; either way it keeps its texts.
        EXPECT_EQ(texts(at == 0 ? 1 : 0), (Texts { "ann", "bo", "cy" }));
        EXPECT_EQ(window()->GetItemCount(), 3);
    }
}

TEST_F(ListControllers, TheDropHintMarksTheRowUnderTheDrop)
{
    driven();
    KelDragDropData data;
    // Rows 0 and 2 are the ends of the list; 3 is past the last row and -1 is no row, so for those
    // two no row may be marked.
    for (long target : { 0L, 2L, 3L, -1L }) {
        SCOPED_TRACE(target);
        data.fDropIndex = target;
        controller()->drawDropHint(data, true);
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(window()->GetItemState(row, LVIS_DROPHILITED) != 0, row == target) << row;
        controller()->drawDropHint(data, false);
        // For the target -1 this looks at row 0, so that the query has a row to ask about.
        EXPECT_EQ(window()->GetItemState(static_cast<int>(std::max(target, 0L)), LVIS_DROPHILITED), 0u);
    }
}
