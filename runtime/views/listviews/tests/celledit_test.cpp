// The list's cell editors: which cells can be edited, the cell an edit
// started from the keyboard edits, the drop-down lists of booleans and
// enumerations with what they preselect, the text editor's Delete key, its
// place on the cell and its length, and the commit that reaches the
// controller for the logical column.
#include "listviews/tests/listfixture.hpp"

#include "tests/fixtures/sampleitem.hpp"

#include <array.hpp>
#include <kelmessages.hpp>

#include <platform/controls.hpp>
#include <platform/input.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace listtest;

namespace {

using Texts = std::vector<std::string>;

// Two editable text columns, a hidden one between them, and a third
// column that the case chooses; three rows.
class CellEditing : public ListDialog {
protected:
    // The table entry switches on deleting elements from the list, so the Delete key case has a
    // real deletion to fail on if the key escapes the text editor. A fatal failure here keeps the
    // test body from running on a null list.
    void SetUp() override
    {
        ListDialog::SetUp();
        KelTable instance;
        instance.set(KelAtom("Can Delete Elements"), KelData(true));
        ASSERT_NE(openList(instance), nullptr);
    }
    void addColumn(const Column& column, KelTable* editor)
    {
        // The table lives only until this helper returns, so insertColumn has to finish with it
        // during the call.
        std::unique_ptr<KelTable> table(columnTable(column, editor));
        // The new column is appended, so the order of the calls fixes the logical indexes: the
        // first gets 0, the next 1, hidden ones included.
        fList->insertColumn(static_cast<int>(fList->columnCount()), table.get());
    }
    // Columns must be added first, because the inner loop runs over the columns present. A cell's
    // text names its logical column and row: column 2 in row 1 holds "c1", so a test can tell from
    // the text which cell was opened.
    void fill()
    {
        for (int row = 0; row < 3; ++row) {
            const std::string n = std::to_string(row);
            for (long col = 0; col < fList->columnCount(); ++col) {
                const std::string text = std::string(1, static_cast<char>('a' + col)) + n;
                fList->insertCell(row, static_cast<int>(col), cellTable(text.c_str()), false);
            }
        }
    }
    // A press and release on the cell, as the user's click.
    void click(int row, int display)
    {
        // Here display counts the visible columns, not the logical ones. The point lies four
        // pixels inside the label and halfway down it, in the list's client coordinates.
        CRect cell;
        fList->GetSubItemRect(row, display, LVIR_LABEL, cell);
        const LPARAM at = MAKELPARAM(cell.left + 4, cell.top + cell.Height() / 2);
        fList->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        fList->SendMessage(WM_LBUTTONUP, 0, at);
    }
    // Sends the notification alone, with just the item index filled in. EditLabel goes through the
    // list view, which sends it itself and returns the edit window. An answer of TRUE stops the
    // list view from opening its own editor, which is also the answer when a combo opens instead.
    LRESULT beginEdit(int item)
    {
        NMLVDISPINFO info {};
        info.item.iItem = item;
        return notify(info.hdr, LVN_BEGINLABELEDIT);
    }
    std::string editorText()
    {
        char text[400] {};
        fList->getLabelEditor().GetWindowText(text, sizeof text);
        return text;
    }
    std::vector<std::string> comboEntries()
    {
        std::vector<std::string> entries;
        KelListCtrlCombo& combo = fList->getCellCombo();
        for (int i = 0; i < combo.GetCount(); ++i) {
            // GetLBText is given no buffer size, so an entry must stay below 64 characters. Those
            // used in these cases have five at most.
            char text[64] {};
            combo.GetLBText(i, text);
            entries.emplace_back(text);
        }
        return entries;
    }
};

TEST_F(CellEditing, OnlyAColumnWithAnEditorDescriptionIsEdited)
{
    struct Case {
        const char* label;
        KelData editable;
        bool edited;
    };
    const Case cases[] = {
        { "not editable", KelData(false), false },
        { "editable without a description", KelData(true), false },
        { "a value that is no description", KelData(0), false },
        { "a text description", KelData(editorTable(kelStringType)), true },
    };
    for (const Case& c : cases) {
        fList->removeAllColumns();
        std::unique_ptr<KelTable> table(columnTable({ "A" }));
        // The value is written over the table's own entry because addColumn takes only a
        // description table, not a bare boolean or number.
        table->set(long(KEL_EDITABLE_INDEX), c.editable);
        fList->insertColumn(0, table.get());
        fill();
        // EditLabel gives null when the notification refuses the edit. The second check makes sure
        // that no other editor was opened in its place.
        EXPECT_EQ(fList->EditLabel(0) != nullptr, c.edited) << c.label;
        EXPECT_EQ(fList->getEditorWindow() != nullptr, c.edited) << c.label;
        // The editor has to close before its row and column are removed for the next case.
        if (c.edited)
            fList->getLabelEditor().SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
        fList->DeleteAllItems();
    }
}

TEST_F(CellEditing, AnEditStartedFromTheKeyboardEditsTheNotifiedItemsLabelOrNothing)
{
    addColumn({ "A" }, editorTable(kelStringType));
    addColumn({ "B" }, editorTable(kelStringType));
    fill();
    // The last button-down was on row 2, column B; that row then goes.
    click(2, 1);
    // These checks prove that the click left row 2, column 1 behind. Without them the edit below
    // could pass simply because no other cell had been remembered.
    ASSERT_EQ(fList->getHitRow(), 2);
    ASSERT_EQ(fList->getHitColumn(), 1);
    fList->deleteRow(2);

    ASSERT_NE(fList->EditLabel(0), nullptr);
    EXPECT_EQ(fList->getLabelEditor().getRow(), 0);
    EXPECT_EQ(fList->getLabelEditor().getColumn(), 0);
    EXPECT_EQ(editorText(), "a0");
    fList->getLabelEditor().SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);

    // Replaces the record of column 0 with one that has no cells. The temporary pointer keeps the
    // table alive until the end of this statement.
    fList->setColumn(0, std::unique_ptr<KelTable>(columnTable({ "A" }, editorTable(kelStringType))).get());
    ASSERT_NE(fList->EditLabel(1), nullptr) << "a record without the row's cell edits the item's text";
    EXPECT_EQ(editorText(), "a1");
    fList->getLabelEditor().SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    // Two rows are left, so 2 is the first index past the end, 7 lies well beyond it and -1 names
    // no row.
    for (int outside : { 2, 7, -1 })
        EXPECT_EQ(beginEdit(outside), TRUE) << "no item " << outside;
}

TEST_F(CellEditing, AClickedCellIsEditedAndTheCommitNamesItsLogicalColumn)
{
    addColumn({ "A" }, editorTable(kelStringType));
    // The hidden column takes logical index 1 but no place on screen, so display column 1 is
    // logical column 2. That is why the click below opens "c1" and the commit names column 2.
    addColumn({ "Hidden", -1, false }, editorTable(kelStringType));
    addColumn({ "C" }, editorTable(kelStringType));
    fill();
    click(1, 1);
    ASSERT_NE(fList->EditLabel(1), nullptr);
    EXPECT_EQ(editorText(), "c1");
    CEdit& editor = fList->getLabelEditor();
    editor.SetWindowText("changed");
    editor.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(fController->fValue, KelString("changed"));
    EXPECT_EQ(static_cast<int>(fController->fValueRow), 1);
    EXPECT_EQ(static_cast<int>(fController->fValueColumn), 2);
    EXPECT_EQ(itemText(*fList, 1, 1), "c1") << "the list keeps its text until the mapper sends the cell";

    // A marker value: had Escape committed anything, "cancelled" would have replaced it.
    fController->fValue = KelString("before");
    ASSERT_NE(fList->EditLabel(0), nullptr);
    fList->getLabelEditor().SetWindowText("cancelled");
    fList->getLabelEditor().SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(fController->fValue, KelString("before")) << "a cancelled edit commits nothing";
}

TEST_F(CellEditing, TheTextEditorTakesItsMaximumLengthOrTextOfAnyLength)
{
    const std::string longText(300, 'x');
    struct Case {
        int maxLength;
        UINT limit;
    };
    // A positive maximum becomes the limit as it stands. Zero and negative values both lift it,
    // and the edit control then reports 0x7FFFFFFE, its own value for no limit on a single line.
    for (const Case& c : { Case { 5, 5u }, Case { 0, 0x7FFFFFFEu }, Case { -3, 0x7FFFFFFEu } }) {
        fList->removeAllColumns();
        addColumn({ "A" }, editorTable(kelStringType, {}, c.maxLength));
        fill();
        ASSERT_NE(fList->EditLabel(0), nullptr) << c.maxLength;
        EXPECT_EQ(fList->getLabelEditor().GetLimitText(), c.limit) << c.maxLength;
        // Only the unlimited cases commit, to show that 300 characters reach the controller uncut.
        // Either branch closes the editor before the rows are deleted.
        if (c.maxLength <= 0) {
            fList->getLabelEditor().SetWindowText(longText.c_str());
            fList->getLabelEditor().SendMessage(WM_KEYDOWN, VK_RETURN, 0);
            EXPECT_EQ(std::string(static_cast<const char*>(fController->fValue)), longText) << c.maxLength;
        } else {
            fList->getLabelEditor().SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
        }
        fList->DeleteAllItems();
    }
}

TEST_F(CellEditing, DeleteInTheTextEditorDeletesTextNotTheSelectedElements)
{
    KelRef<KelObjectDataArray> array(new KelObjectDataArray);
    addColumn({ "A" }, editorTable(kelStringType));
    fill();
    // One object for each row, so that selected row 0 stands for an element that could be deleted.
    for (int row = 0; row < 3; ++row)
        array->addData(KelData(static_cast<const KelProbeObject*>(new ViewsSampleItem("x"))));
    fController->invalidate(array.operator->());
    fList->setRowSelected(0, true);
    ASSERT_NE(fList->EditLabel(0), nullptr);
    KelListCtrlLabelEdit& editor = fList->getLabelEditor();
    editor.SetWindowText("abc");
    // The caret goes before the "a" with nothing selected, so Delete takes exactly one character
    // and "abc" becomes "bc".
    editor.SetSel(0, 0);
    MSG key {};
    key.hwnd = editor.m_hWnd;
    key.message = WM_KEYDOWN;
    key.wParam = VK_DELETE;
    // The call is made directly because SendMessage bypasses PreTranslateMessage, which the
    // message loop runs before accelerators. TRUE means the key is not dispatched afterwards, so
    // the editor must already have deleted the character within this call.
    EXPECT_TRUE(editor.PreTranslateMessage(&key)) << "no accelerator sees the key";
    EXPECT_EQ(editorText(), "bc");
    // The release is sent too, since the elements must survive both halves of the key stroke.
    editor.SendMessage(WM_KEYUP, VK_DELETE, 0);
    EXPECT_EQ(array->length(), 3);
    EXPECT_EQ(fList->GetItemCount(), 3);
    key.message = WM_KEYDOWN;
    key.wParam = 'A';
    EXPECT_FALSE(editor.PreTranslateMessage(&key)) << "other keys are translated as usual";
}

TEST_F(CellEditing, TheTextEditorKeepsToTheCellWhereverTheListPutsIt)
{
    addColumn({ "A", 80 }, editorTable(kelStringType));
    addColumn({ "B", 80 }, editorTable(kelStringType));
    fill();
    click(1, 1);
    ASSERT_NE(fList->EditLabel(1), nullptr);
    KelListCtrlLabelEdit& editor = fList->getLabelEditor();
    const KelRect cell = editor.getCellRect();
    CRect label;
    fList->GetSubItemRect(1, 1, LVIR_LABEL, label);
    // The editor's cell is the label grown by one pixel at the left and top, 12 at the right and 3
    // at the bottom. A label of (80, 20, 160, 36) gives (79, 19, 172, 39).
    EXPECT_EQ(cell.left, label.left - 1);
    EXPECT_EQ(cell.top, label.top - 1);
    EXPECT_EQ(cell.right, label.right + 12);
    EXPECT_EQ(cell.bottom, label.bottom + 3);
    // Asks for another position and height, as the list view may do while editing. The editor puts
    // back its cell's left, top and height and lets only the width of 200 through.
    editor.SetWindowPos(nullptr, 3, 4, 200, 50, SWP_NOZORDER);
    CRect placed;
    editor.GetWindowRect(&placed);
    fList->ScreenToClient(&placed);
    EXPECT_EQ(placed.left, cell.left);
    EXPECT_EQ(placed.top, cell.top);
    EXPECT_EQ(placed.Height(), cell.height());
    EXPECT_EQ(placed.Width(), 200) << "the width is the list's to give";
    EXPECT_EQ(editor.GetDlgCtrlID(), -2);
}

TEST_F(CellEditing, ABooleanCellOffersFalseThenTrueAndPreselectsTrueOnlyForTrue)
{
    addColumn({ "A" }, editorTable(kelBooleanType));
    struct Case {
        const char* text;
        int selected;
    };
    // Only the exact text "True" selects entry 1. "True " and "Tru" would expose a comparison that
    // stops at the shorter text, and "true" one that ignores case.
    const Case cases[] = { { "True", 1 }, { "False", 0 }, { "true", 0 }, { "", 0 }, { "True ", 0 }, { "Tru", 0 } };
    int row = 0;
    for (const Case& c : cases) {
        fList->insertCell(row, 0, cellTable(c.text), false);
        EXPECT_EQ(beginEdit(row), TRUE) << "the list view's own editor stays closed";
        KelListCtrlCombo& combo = fList->getCellCombo();
        EXPECT_EQ(comboEntries(), (Texts { "False", "True" })) << c.text;
        EXPECT_EQ(combo.GetCurSel(), c.selected) << c.text;
        // The control's selection and the combo's own record of it must agree.
        EXPECT_EQ(combo.getSelectedIndex(), c.selected) << c.text;
        EXPECT_TRUE(combo.IsWindowVisible()) << c.text;
        EXPECT_EQ(fList->getEditorWindow(), combo.m_hWnd) << c.text;
        EXPECT_EQ(combo.getRow(), row) << c.text;
        // Moving the focus to the list closes the combo, so the next round starts with none open.
        fList->SetFocus();
        EXPECT_FALSE(combo.IsWindowVisible()) << c.text;
        ++row;
    }
}

TEST_F(CellEditing, AnEnumerationCellMatchingNoTagOpensWithNothingSelected)
{
    addColumn({ "A" }, editorTable(kelEnumType, { "Red", "Green", "Blue" }));
    struct Case {
        const char* text;
        int selected;
    };
    // Unlike a boolean, which falls back to its first entry, an unmatched text selects nothing,
    // and -1 says so. Tags match by case, so "red" does not find "Red".
    const Case cases[] = { { "Red", 0 }, { "Blue", 2 }, { "Purple", -1 }, { "", -1 }, { "red", -1 } };
    int row = 0;
    for (const Case& c : cases) {
        fList->insertCell(row, 0, cellTable(c.text), false);
        // Reset in each round, so that a commit from the round before cannot pass for one from
        // this round.
        fController->fValue = KelString("unchanged");
        EXPECT_EQ(beginEdit(row), TRUE);
        EXPECT_EQ(comboEntries(), (Texts { "Red", "Green", "Blue" })) << c.text;
        EXPECT_EQ(fList->getCellCombo().GetCurSel(), c.selected) << c.text;
        fList->getCellCombo().SendMessage(WM_CANCELMODE, 0, 0);
        fList->SetFocus();
        // Leaving the list commits the entry it shows, and nothing when
        // it shows none.
        const char* committed = c.selected >= 0 ? c.text : "unchanged";
        EXPECT_EQ(fController->fValue, KelString(committed)) << c.text;
        ++row;
    }
}

TEST_F(CellEditing, TheEntryPickedInTheListIsCommittedForItsCell)
{
    addColumn({ "A" }, editorTable(kelStringType));
    addColumn({ "B" }, editorTable(kelEnumType, { "Red", "Green", "Blue" }));
    fill();
    click(2, 1);
    // The cell holds "b2", which is none of the tags, so the list opens without a selection.
    EXPECT_EQ(beginEdit(2), TRUE);
    KelListCtrlCombo& combo = fList->getCellCombo();
    EXPECT_EQ(combo.GetCurSel(), -1);
    ASSERT_TRUE(combo.GetDroppedState());
    // From no selection the first Down reaches "Red" and the second "Green", which Return then
    // commits. The list must be dropped for this, hence the assertion above.
    combo.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    combo.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    combo.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_FALSE(combo.isDropped());
    EXPECT_EQ(fController->fValue, KelString("Green"));
    EXPECT_EQ(static_cast<int>(fController->fValueRow), 2);
    EXPECT_EQ(static_cast<int>(fController->fValueColumn), 1);
}

TEST_F(CellEditing, BothEditorsAnswerTheControllersView)
{
    addColumn({ "A" }, editorTable(kelStringType));
    fill();
    ASSERT_NE(fList->EditLabel(0), nullptr);
    // The cast to KelView comes first because a base class pointer can differ from the object's
    // own address, and the editors' answer is compared as a plain number.
    const auto view = reinterpret_cast<LRESULT>(static_cast<KelView*>(fView));
    EXPECT_EQ(fList->getLabelEditor().SendMessage(KEL_GET_VIEW, 0, 0), view);
    // The combo has to answer as well, although this case opened only the text editor.
    EXPECT_EQ(fList->getCellCombo().SendMessage(KEL_GET_VIEW, 0, 0), view);
}

} // namespace
