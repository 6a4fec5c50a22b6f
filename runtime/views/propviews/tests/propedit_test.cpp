// The property list view's in-place editing over the fixture table: typed
// numbers taken or refused per type with the message and the old value
// back, a choice the table object refuses put back, colour and font edited
// through the scripted standard dialogs, typing on a row starting an edit,
// the drop-down's height and place, the disabled view, the help context,
// and a picture of the current row's editors.
#include "propsheet.hpp"

#include "tests/fixtures/dialogclient.hpp"
#include "tests/fixtures/golden.hpp"

#include <client.hpp>
#include <collview.hpp>
#include <colorobj.hpp>

#include <keldata.hpp>
#include <kelsystem.hpp>
#include <seq.hpp>

#include <platform/commdlg.hpp>
#include <platform/input.hpp>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each test follows the same path: a row is made current, which places its edit, button or
// drop-down, then window messages go to those controls or the list, and the checks read the row's
// data, the shown text, the table object's recorded changes and the recorded message boxes. The
// dialogs and message boxes are scripted or recorded, so nothing waits for a user.
class PropertyEdit : public PropertySheetTest {
protected:
    void SetUp() override
    {
        PropertySheetTest::SetUp();
        // Remembered so that TearDown ends a client made here but leaves alone one that was
        // already running.
        fOwnClient = !KelClient::localClient();
        if (fOwnClient)
            KelClient::initLocalClient();
        // Clears scripts and records of an earlier test; the dialog tests compare the number of
        // dialogs with exact counts.
        twResetCommonDialogs();
        make(260, 300);
        show();
        // The tests count on this place: x = 110 hits the separator, x = 20 a row's name, x = 150
        // its value, and the edit is expected to begin at 114.
        fList->setSeparatorPosition(110);
    }
    void TearDown() override
    {
        // A test that stopped half way through a press may still hold the mouse capture, so it is
        // let go before the windows are destroyed.
        if (GetCapture())
            ReleaseCapture();
        PropertySheetTest::TearDown();
        // Its view went with the shell, and took its table along.
        if (fOtherObject)
            fOtherObject->decrementRefCount();
        if (fOwnClient)
            KelClient::exitLocalClient();
    }

    // The row becomes current, its editors placed by its painting.
    KelPropertyNode* current(const std::string& name)
    {
        const long row = rowOf(name);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one. A wrong name is therefore reported here, but the test runs
        // on.
        EXPECT_GE(row, 0) << name;
        select(row);
        return fList->fCurrentNode;
    }
    // The handles are asked for at each call and not kept, because the list may destroy its edit
    // control and make another, for instance when its width changes.
    HWND edit() { return fList->fEdit.GetSafeHwnd(); }
    HWND button() { return fList->fButton.GetSafeHwnd(); }
    HWND dropDown() { return fList->fDropDown.GetSafeHwnd(); }
    std::string editText()
    {
        // Text past 255 characters is cut, and the buffer stays null-terminated.
        char text[256] = {};
        GetWindowText(edit(), text, sizeof text);
        return text;
    }
    // The user focuses the edit, types `text` over all of it and presses
    // Enter, which hands the focus to the list and commits.
    void typeAndEnter(const std::string& text)
    {
        // The focus has to be in the edit first, so that Enter is a real leaving of the field.
        // SendMessage returns after the key is handled, so the commit, with its message box if
        // there is one, is over when this helper returns.
        SetFocus(edit());
        SetWindowText(edit(), text.c_str());
        SendMessage(edit(), WM_KEYDOWN, VK_RETURN, 0);
    }
    // Joins the caption and the text of each recorded box, so one string comparison checks both,
    // and an empty vector means that no box was shown.
    std::vector<std::string> boxes()
    {
        std::vector<std::string> shown;
        for (const TwMessageBoxRecord& box : twLastMessageBoxes())
            shown.push_back(box.caption + ": " + box.text);
        return shown;
    }
    // Space on the list presses the current row's button, its release
    // clicks it.
    void pressButtonByKey()
    {
        // Sent straight to the list, so it works wherever the focus is. A dialog opened by the
        // click has already taken its scripted answer when the second SendMessage returns.
        SendMessage(list(), WM_KEYDOWN, VK_SPACE, 0);
        SendMessage(list(), WM_KEYUP, VK_SPACE, 0);
    }
    RECT screenRect(HWND window)
    {
        RECT r {};
        GetWindowRect(window, &r);
        return r;
    }

    bool fOwnClient { false };
    // Set by the one test that makes a second view. That test takes a reference of its own, which
    // TearDown gives back after the view is gone.
    ViewsPropertyTable* fOtherObject { nullptr };
};

// In the form boxes() builds: the caption, a colon and a space, then the text.
const std::string kOutOfRange = "Data Entry Error: Data out of range!";

} // namespace

// ==== typed text

TEST_F(PropertyEdit, NumbersTypedPerTypeAreTakenOrRefusedWithTheMessageAndTheOldValueBack)
{
    // The type held by `start` picks the range that `typed` is checked against; `taken` says
    // whether the commit should accept it.
    struct Case {
        const char* what;
        KelData start;
        const char* typed;
        bool taken;
    };
    // The cases sit on both sides of each limit: 255 and 300, 0 and -1 for an unsigned char,
    // 2147483647 (2^31 - 1) and one more for an int. 1e300 fits a double but is far past the
    // largest float, about 3.4028e38, while 3.4e38 is just below it.
    const Case cases[] = {
        { "300 in an unsigned char", KelData(static_cast<unsigned char>(7)), "300", false },
        { "255 in an unsigned char", KelData(static_cast<unsigned char>(7)), "255", true },
        { "0 in an unsigned char", KelData(static_cast<unsigned char>(7)), "0", true },
        { "-1 in an unsigned char", KelData(static_cast<unsigned char>(7)), "-1", false },
        { "an empty int", KelData(-5), "", false },
        { "the largest int", KelData(-5), "2147483647", true },
        { "past the largest int", KelData(-5), "2147483648", false },
        { "no number in an int", KelData(-5), "12abc", false },
        { "1e300 in a double", KelData(2.5), "1e300", true },
        { "1e300 in a float", KelData(2.5f), "1e300", false },
        { "3.4e38 in a float", KelData(2.5f), "3.4e38", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        twResetMessageBoxes();
        // Changes add up in the table object, so they are emptied before each case to let the
        // count of one or none hold.
        fObject->fChanges.clear();
        KelPropertyNode* offset = fList->nodeAt(rowOf("Offset"));
        // A copy goes into the row, so c.start keeps the old value for the checks after the
        // commit.
        KelData start(c.start);
        offset->setData(start);
        // From the second case on, Offset is already the current row. Hiding the editors makes the
        // selection place them again with the new value and not leave the previous case's text.
        fList->hideWindows();
        ASSERT_EQ(current("Offset"), offset);
        const std::string before = editText();
        ASSERT_EQ(before, std::string(static_cast<const char*>(KelString(start.transformToType(kelStringType)))));
        typeAndEnter(c.typed);
        // Typed text is turned into the row's own type: "255" is held as an unsigned char, not as
        // an int or a string.
        EXPECT_EQ(offset->getType(), c.start.getType()) << "the row keeps its type";
        if (c.taken) {
            const double typed = std::strtod(c.typed, nullptr);
            // 3.4e38 has no exact float, so the expected value is rounded to float the same way
            // before the comparison as doubles; without that the two would differ by far more than
            // EXPECT_DOUBLE_EQ allows.
            const double held = c.start.getType() == kelFloatType ? static_cast<float>(typed) : typed;
            EXPECT_DOUBLE_EQ(static_cast<double>(offset->getData()), held);
            EXPECT_EQ(fObject->fChanges.size(), 1u);
            EXPECT_TRUE(boxes().empty());
            EXPECT_FALSE(fList->fEditInvalid);
        } else {
            // No rounding is needed here, as 7, -5 and 2.5 are exact in each of the types used.
            EXPECT_DOUBLE_EQ(static_cast<double>(offset->getData()), static_cast<double>(c.start));
            EXPECT_EQ(editText(), before) << "the old value shows again";
            EXPECT_TRUE(fObject->fChanges.empty()) << "nothing reported";
            EXPECT_EQ(boxes(), (std::vector<std::string> { kOutOfRange }));
            // Showing the message disarms the separator, so that the press which follows it does
            // not start a drag.
            EXPECT_FALSE(fList->fSeparatorArmed);
            EXPECT_EQ(GetFocus(), list());
        }
        // The next case has to begin armed, or its check after a refusal would pass on the flag
        // left by this one.
        fList->fSeparatorArmed = true;
    }
}

TEST_F(PropertyEdit, AValueTheTableObjectRefusesIsPutBackWithoutTheRangeMessage)
{
    KelPropertyNode* caption = current("Caption");
    ASSERT_EQ(editText(), "Hello");
    // The object still records the change it is asked about but turns it down. The text itself is
    // valid, so this refusal comes after the range check and must show no box.
    fObject->fRefuse = true;
    typeAndEnter("Goodbye");
    EXPECT_STREQ(static_cast<const char*>(KelString(caption->getData())), "Hello");
    EXPECT_EQ(editText(), "Hello");
    // The commit moves the focus from the edit to the list. If leaving the field committed a
    // second time, a second entry would appear here.
    EXPECT_EQ(fObject->fChanges, (std::vector<std::string> { "Caption=Goodbye" })) << "asked once";
    EXPECT_TRUE(boxes().empty());
    fObject->fRefuse = false;
    // The same text is taken once the object allows it, which shows that the earlier refusal left
    // no state behind that blocks the row.
    typeAndEnter("Goodbye");
    EXPECT_STREQ(static_cast<const char*>(KelString(caption->getData())), "Goodbye");
    // The same text again is no change.
    fObject->fChanges.clear();
    typeAndEnter("Goodbye");
    EXPECT_TRUE(fObject->fChanges.empty());
}

TEST_F(PropertyEdit, ATableObjectShowingANewTableFromItsChangeIsShownOnceTheCommitEnds)
{
    current("Caption");
    KelTable* before = fObject->getTable();
    KelPropertyNode* during = nullptr;
    // Runs in the middle of the commit: the object puts in a new table and tells the list at once.
    // The list must put off its rebuilding, since the commit is still using the nodes of the old
    // table.
    fObject->fOnChange = [&] {
        fObject->replaceTable();
        fList->invalidatePropertyTable(fObject);
        // The rows the commit works on stay while it runs.
        during = fList->fCurrentNode;
    };
    typeAndEnter("Changed");
    // The callback holds references to locals of this test and would replace the table again at a
    // later change, so it is removed as soon as the commit is over.
    fObject->fOnChange = nullptr;
    EXPECT_EQ(fObject->fChanges, (std::vector<std::string> { "Caption=Changed" }));
    EXPECT_NE(during, nullptr);
    EXPECT_NE(fObject->getTable(), before);
    // A node points at its element inside the table and does not copy it, so comparing addresses
    // tells whether the rows belong to the new table.
    EXPECT_EQ(fList->nodeAt(0)->fElement, fObject->getTable()->getElementAddress(0)) << "rebuilt at the end";
    EXPECT_EQ(nameOf(fList->fCurrentNode), "Caption") << "the same row current again";
    // "Changed" went into the old table. The replacement comes with the fixture's own values, so
    // "Hello" proves that the edit was filled again after the rebuild.
    EXPECT_EQ(editText(), "Hello") << "the new table's value";
    EXPECT_EQ(fList->fDeadTables.getLength(), 0) << "the old table went once the commit left it";
    // Each message posted meanwhile arrives once, and none goes round.
    EXPECT_LE(pump(), 2);
    // A rebuild that posted itself a further message would keep this count above zero.
    EXPECT_EQ(pump(), 0);
}

TEST_F(PropertyEdit, AfterTheMessageAboutARefusedValueTheNextPressOnTheSeparatorOnlyRearmsIt)
{
    current("Offset");
    // Empty text is no int, which is the shortest way to the message and the disarmed separator.
    typeAndEnter("");
    ASSERT_EQ(boxes(), (std::vector<std::string> { kOutOfRange }));
    ASSERT_FALSE(fList->fSeparatorArmed);
    const auto at = [](long x, long y) { return MAKELPARAM(x, y); };
    // A whole drag from 110 to 150. It has no effect on the position, but the press sets the flag
    // again.
    SendMessage(list(), WM_LBUTTONDOWN, MK_LBUTTON, at(110, 10));
    SendMessage(list(), WM_MOUSEMOVE, MK_LBUTTON, at(150, 10));
    SendMessage(list(), WM_LBUTTONUP, 0, at(150, 10));
    EXPECT_EQ(fList->fSeparatorPosition, 110) << "no drag";
    EXPECT_TRUE(fList->fSeparatorArmed);
    SendMessage(list(), WM_LBUTTONDOWN, MK_LBUTTON, at(110, 10));
    SendMessage(list(), WM_MOUSEMOVE, MK_LBUTTON, at(150, 10));
    SendMessage(list(), WM_LBUTTONUP, 0, at(150, 10));
    // The separator lands one pixel past the pointer: 150 gives 151.
    EXPECT_EQ(fList->fSeparatorPosition, 151) << "the second press drags";
}

TEST_F(PropertyEdit, ThePopDownAnswerCommitsTheFieldAndIsFalseForARefusedValue)
{
    KelPropertyNode* offset = current("Offset");
    EXPECT_EQ(KelCombobox::getCurrentPopdownWindow(), list()) << "registered while its editors show";
    SetFocus(edit());
    SetWindowText(edit(), "x1");
    // CB_SHOWDROPDOWN with FALSE asks the registered popup window to close. The list commits its
    // field first and answers whether the value was accepted, so FALSE tells the sender that the
    // old value was put back.
    EXPECT_EQ(SendMessage(list(), CB_SHOWDROPDOWN, FALSE, 0), FALSE);
    EXPECT_EQ(boxes(), (std::vector<std::string> { kOutOfRange }));
    EXPECT_EQ(static_cast<int>(offset->getData()), -5);
    // The mark of a refused value must be gone by now, or it would stand in the way of the valid
    // "12" below.
    EXPECT_FALSE(fList->fEditInvalid);
    SetFocus(edit());
    SetWindowText(edit(), "12");
    EXPECT_EQ(SendMessage(list(), CB_SHOWDROPDOWN, FALSE, 0), TRUE);
    EXPECT_EQ(static_cast<int>(offset->getData()), 12);
    // Nothing focused and nothing open: nothing to do.
    fObject->fChanges.clear();
    EXPECT_EQ(SendMessage(list(), CB_SHOWDROPDOWN, FALSE, 0), TRUE);
    EXPECT_TRUE(fObject->fChanges.empty());
}

TEST_F(PropertyEdit, APressOnTheListCommitsTheFieldAndAfterARefusalStillReachesTheList)
{
    KelPropertyNode* offset = current("Offset");
    SetFocus(edit());
    SetWindowText(edit(), "");
    KelRect caption;
    fList->getItemRect(rowOf("Caption"), caption);
    // Item rectangles are in the list's client coordinates, as mouse messages are, so no
    // conversion is needed. The 3 pixels keep the point inside the row.
    const LPARAM at = MAKELPARAM(20, caption.top + 3);
    SendMessage(list(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessage(list(), WM_LBUTTONUP, 0, at);
    EXPECT_EQ(boxes(), (std::vector<std::string> { kOutOfRange }));
    EXPECT_EQ(static_cast<int>(offset->getData()), -5);
    // The refusal puts the old value back but does not hold the user on the row: the same press
    // goes on to select Caption.
    EXPECT_EQ(SendMessage(list(), LB_GETCURSEL, 0, 0), rowOf("Caption")) << "the press went on to the list";
    EXPECT_FALSE(fList->fMouseDown);
    EXPECT_FALSE(fList->fEditInvalid);
    // Accepted, the press commits and selects as usual.
    twResetMessageBoxes();
    // The press above moved the selection to Caption, so Offset has to be made current again for
    // the accepted case.
    current("Offset");
    SetFocus(edit());
    SetWindowText(edit(), "9");
    SendMessage(list(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessage(list(), WM_LBUTTONUP, 0, at);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(static_cast<int>(offset->getData()), 9);
    EXPECT_EQ(SendMessage(list(), LB_GETCURSEL, 0, 0), rowOf("Caption"));
    // A release over the current row's value focuses its field; one over
    // its name does not.
    current("Caption");
    KelRect row = fList->fSelectedRect;
    // The focus starts on the list, so finding it in the edit later can only come from the
    // release.
    SetFocus(list());
    const LPARAM name = MAKELPARAM(20, row.top + 3);
    SendMessage(list(), WM_LBUTTONDOWN, MK_LBUTTON, name);
    SendMessage(list(), WM_LBUTTONUP, 0, name);
    EXPECT_EQ(GetFocus(), list());
    const LPARAM value = MAKELPARAM(150, row.top + 3);
    SendMessage(list(), WM_LBUTTONDOWN, MK_LBUTTON, value);
    SendMessage(list(), WM_LBUTTONUP, 0, value);
    EXPECT_EQ(GetFocus(), edit());
    // A press outside the client area (the scroll bar) commits the field.
    SetWindowText(edit(), "from the bar");
    // The scroll bar is outside the client area, so its press does not arrive as WM_LBUTTONDOWN
    // and has to be handled by itself. Sending the message directly needs no scroll bar to be
    // showing.
    SendMessage(list(), WM_NCLBUTTONDOWN, HTVSCROLL, 0);
    EXPECT_STREQ(static_cast<const char*>(KelString(fList->fCurrentNode->getData())), "from the bar");
    EXPECT_EQ(GetFocus(), list());
    EXPECT_FALSE(fList->fLeaveEditForView);
}

TEST_F(PropertyEdit, APrintableKeyOnATextRowStartsEditingWithIt)
{
    struct Case {
        const char* row;
        // Sent as the wParam of WM_CHAR, so it is a character code and not a virtual key.
        UINT typed;
        const char* text;
    };
    const Case cases[] = {
        { "Caption", 'x', "x" },
        { "Offset", '7', "7" },
        // Started, but the number row's filter keeps the letter out.
        { "Offset", 'a', "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " " + static_cast<char>(c.typed));
        current(c.row);
        SetFocus(list());
        SendMessage(list(), WM_CHAR, c.typed, 0);
        // The key replaces the text and does not add to it: "Hello" becomes "x", and -5 becomes
        // "7".
        EXPECT_EQ(editText(), c.text);
        EXPECT_EQ(GetFocus(), edit());
        SetFocus(list());
    }
    // Typing goes on in the edit control; Enter commits it.
    current("Caption");
    SetFocus(list());
    SendMessage(list(), WM_CHAR, 'x', 0);
    // This one goes to the edit, because the first character moved the focus there. The result
    // "xy" shows that the caret stands behind the first character and that it is not selected.
    SendMessage(edit(), WM_CHAR, 'y', 0);
    EXPECT_EQ(editText(), "xy");
    SendMessage(edit(), WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_STREQ(static_cast<const char*>(KelString(fList->fCurrentNode->getData())), "xy");
    // A table row has no field to type in.
    current("Layout");
    SetFocus(list());
    SendMessage(list(), WM_CHAR, 'x', 0);
    EXPECT_EQ(GetFocus(), list());
    current("Caption");
    // A space is no printable key here, nor is anything on a read-only row.
    SetFocus(list());
    SendMessage(list(), WM_CHAR, ' ', 0);
    EXPECT_EQ(GetFocus(), list());
    // Read-only is a mark on the row's data, not on the view, so it is taken off again below.
    fList->fCurrentNode->getData().readOnly(true);
    SendMessage(list(), WM_CHAR, 'q', 0);
    EXPECT_EQ(GetFocus(), list());
    fList->fCurrentNode->getData().readOnly(false);
}

// ==== choices

TEST_F(PropertyEdit, ABooleanChoiceTheTableObjectRefusesShowsTrueAgain)
{
    KelPropertyNode* visible = current("Visible");
    // A choice row reports 1 here; the colour row, which opens a dialog, reports 2.
    ASSERT_EQ(fList->fInterfaceType, 1);
    ASSERT_EQ(SendMessage(dropDown(), LB_GETCOUNT, 0, 0), 2);
    char text[32] = {};
    SendMessage(dropDown(), LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "True");
    SendMessage(dropDown(), LB_GETTEXT, 1, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "False");
    EXPECT_EQ(SendMessage(dropDown(), LB_GETCURSEL, 0, 0), 0);
    fObject->fRefuse = true;
    SendMessage(dropDown(), LB_SETCURSEL, 1, 0);
    // LB_SETCURSEL sends no notification to the parent, so the list is told of the choice by hand.
    fList->selectionChanged(false);
    EXPECT_TRUE(static_cast<bool>(visible->getData()));
    // Index 0 is "True" and index 1 is "False", the reverse of the bool's number. The selection
    // has to go back to 0 along with the data, or the drop-down and the row would disagree.
    EXPECT_EQ(SendMessage(dropDown(), LB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(editText(), "True");
    EXPECT_EQ(fObject->fChanges.size(), 1u) << "asked once";
    // Accepted, "False" makes it false; a double click goes on to the next
    // choice, the first after the last.
    fObject->fRefuse = false;
    SendMessage(dropDown(), LB_SETCURSEL, 1, 0);
    fList->selectionChanged(false);
    EXPECT_FALSE(static_cast<bool>(visible->getData()));
    EXPECT_EQ(editText(), "False");
    // False is the last choice, so the next one wraps round to True; the second double click then
    // moves on to False.
    fList->doubleClick(rowOf("Visible"));
    EXPECT_TRUE(static_cast<bool>(visible->getData()));
    fList->doubleClick(rowOf("Visible"));
    EXPECT_FALSE(static_cast<bool>(visible->getData()));
}

TEST_F(PropertyEdit, ADropDownIsTwoToTenItemsHighAndOpensAboveItsRowNearTheBottomOfTheScreen)
{
    struct Case {
        int choices;
        int itemsHigh;
    };
    // The height follows the number of choices but stays within 2 and 10: 15 becomes 10, 3 stays 3
    // and 1 becomes 2.
    const Case cases[] = { { 15, 10 }, { 10, 10 }, { 3, 3 }, { 1, 2 } };
    // With this interface the window is 4 pixels taller than its items.
    const long extra = kelIsWin95Interface() ? 4 : 0;
    // The row holds the choices by address: they live until the row has its
    // own value back at the end.
    std::vector<std::unique_ptr<KelTypedSeq>> choices;
    const KelData original = fList->nodeAt(rowOf("Position"))->getData();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choices);
        KelPropertyNode* position = fList->nodeAt(rowOf("Position"));
        auto* seq = choices.emplace_back(std::make_unique<KelTypedSeq>(kelStringType, 16, true)).get();
        for (int i = 0; i < c.choices; ++i)
            seq->pushValue(KelData(KelString(("Choice " + std::to_string(i)).c_str())));
        seq->select(0);
        KelData value(seq);
        position->setData(value);
        // Position stays current from one case to the next, so its editors are hidden to have the
        // drop-down filled again from the new choices.
        fList->hideWindows();
        current("Position");
        ASSERT_EQ(SendMessage(dropDown(), LB_GETCOUNT, 0, 0), c.choices);
        fList->buttonDown();
        ASSERT_TRUE(fList->fDropDownShown);
        const RECT r = screenRect(dropDown());
        const long itemHeight = static_cast<long>(SendMessage(dropDown(), LB_GETITEMHEIGHT, 0, 0));
        // For 15 choices this is ten item heights plus `extra`. The item height is asked from the
        // control, as it depends on the font.
        EXPECT_EQ(r.bottom - r.top, itemHeight * c.itemsHigh + extra);
        fList->hideListControl();
        EXPECT_FALSE(IsWindowVisible(dropDown()));
    }
    // Below its row in the middle of the screen; above it near the bottom.
    KelRect row = fList->fSelectedRect;
    fList->buttonDown();
    POINT rowBottom { 0, static_cast<LONG>(row.bottom) };
    ClientToScreen(list(), &rowBottom);
    // It covers the lowest two pixels of the row, so no gap shows between them.
    EXPECT_EQ(screenRect(dropDown()).top, rowBottom.y - 2);
    fList->hideListControl();
    const int screen = GetSystemMetrics(SM_CYSCREEN);
    // Puts the row's lower edge about ten pixels above the bottom of the screen, too little room
    // for the drop-down below it.
    SetWindowPos(fWindow.m_hWnd, nullptr, 0, screen - static_cast<int>(row.bottom) - 10, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    fList->buttonDown();
    POINT rowTop { 0, static_cast<LONG>(row.top) };
    // Converted after the move, since the same client point now has another place on the screen.
    ClientToScreen(list(), &rowTop);
    const RECT above = screenRect(dropDown());
    EXPECT_LT(above.bottom, rowTop.y + 2) << "above the row";
    EXPECT_LE(above.bottom, screen);
    fList->hideListControl();
    // Must come before the end of the test: `choices` is destroyed there, before TearDown takes
    // the table apart, and the row would be left with the address of a deleted sequence.
    KelData back(original);
    fList->nodeAt(rowOf("Position"))->setData(back);
}

TEST_F(PropertyEdit, KeysOnTheListReachTheButtonAndTheField)
{
    struct Case {
        const char* what;
        const char* row;
        // Pressed in this order and released in reverse, as a user does it: Alt stays down until
        // Down has been let go.
        std::vector<int> keys;
        bool pushed;
        bool opens;
        bool editFocused;
    };
    const Case cases[] = {
        { "Space on a choice row", "Visible", { VK_SPACE }, true, true, true },
        { "Enter on a choice row", "Visible", { VK_RETURN }, true, true, true },
        { "Alt+Down on a choice row", "Visible", { VK_MENU, VK_DOWN }, true, true, true },
        { "Tab on a text row", "Caption", { VK_TAB }, false, false, true },
        { "Space on a text row", "Caption", { VK_SPACE }, false, false, false },
        { "Alt+Down on a text row", "Caption", { VK_MENU, VK_DOWN }, false, false, false },
        { "Space on a table row, which shows no button", "Layout", { VK_SPACE }, false, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        current(c.row);
        fList->hideListControl();
        SetFocus(list());
        // Takes away what was recorded before, so that just the messages of this case are looked
        // at.
        twTakeRecordedMessages();
        twRecordMessages(true);
        for (int key : c.keys)
            twInjectKey(key, TRUE);
        for (auto key = c.keys.rbegin(); key != c.keys.rend(); ++key)
            twInjectKey(*key, FALSE);
        MSG message;
        while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
            // Makes the WM_CHAR messages that a key press brings with it, so the list sees the
            // same messages as in a running program.
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
        twRecordMessages(false);
        bool pushed = false;
        // BM_SETSTATE with a nonzero wParam pushes the button in; the release sends it with zero,
        // which must not count.
        for (const TwRecordedMessage& m : twTakeRecordedMessages())
            pushed = pushed || (m.hwnd == button() && m.message == BM_SETSTATE && m.wParam);
        EXPECT_EQ(pushed, c.pushed);
        EXPECT_EQ(fList->fDropDownShown, c.opens);
        EXPECT_FALSE(fList->fButton.fPressed) << "the key's release lets the button up";
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(GetFocus() == edit(), c.editFocused);
    }
}

// ==== the popup editors

TEST_F(PropertyEdit, AColourIsEditedThroughTheStandardColourDialog)
{
    struct Case {
        const char* what;
        bool ok;
        KelColor after;
        size_t changes;
    };
    const Case cases[] = {
        { "chosen", true, KelColor(0x11, 0x22, 0x33), 1 },
        { "cancelled", false, KelColor(255, 0, 128), 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KelPropertyNode* background = fList->nodeAt(rowOf("Background"));
        KelData start(KelColor(255, 0, 128));
        background->setData(start);
        fObject->fChanges.clear();
        current("Background");
        ASSERT_EQ(fList->fInterfaceType, 2);
        TwColorDialogAnswer answer;
        answer.ok = c.ok;
        // Windows keeps a colour as blue, green, red from the high byte down, so 0x332211 is red
        // 0x11, green 0x22, blue 0x33.
        answer.color = 0x332211;
        twScriptColorDialogs({ answer });
        pressButtonByKey();
        ASSERT_EQ(twLastColorDialogs().size(), 1u);
        // The same order for the row's colour (255, 0, 128): blue 0x80, green 0x00, red 0xFF.
        EXPECT_EQ(twLastColorDialogs()[0].initial, 0x8000FFu) << "it starts on the row's colour";
        EXPECT_EQ(KelColor(static_cast<unsigned long>(background->getData())), c.after);
        EXPECT_EQ(fObject->fChanges.size(), c.changes);
        EXPECT_EQ(editText(), std::string(static_cast<const char*>(kelColorStr(background->getData()))));
        EXPECT_FALSE(fList->fButton.fPressed);
        // Empties the record of dialogs, so the next case again finds exactly one.
        twResetCommonDialogs();
    }
    // A double click on the row opens the dialog too.
    twScriptColorDialogs({ TwColorDialogAnswer {} });
    fList->doubleClick(rowOf("Background"));
    EXPECT_EQ(twLastColorDialogs().size(), 1u);
    twResetCommonDialogs();
    // Without a client no dialog is made: nothing was chosen, nothing told.
    fObject->fChanges.clear();
    KelClient* client = KelClient::fCurrentClient;
    // Taken away for the key press alone and put back before the checks. An answer is scripted all
    // the same, so an empty record means that no dialog was opened and not that the script had run
    // out.
    KelClient::fCurrentClient = nullptr;
    twScriptColorDialogs({ TwColorDialogAnswer {} });
    pressButtonByKey();
    KelClient::fCurrentClient = client;
    EXPECT_TRUE(twLastColorDialogs().empty());
    EXPECT_TRUE(fObject->fChanges.empty());
}

TEST_F(PropertyEdit, AFontIsEditedThroughTheStandardFontDialogAndTheTableObjectsFontEditor)
{
    auto* editor = dynamic_cast<ViewsFontPropertyObject*>(static_cast<KelPropertyObject*>(fObject->fFontProperty));
    ASSERT_NE(editor, nullptr);
    KelPropertyNode* font = current("Font");
    ASSERT_EQ(editText(), "System Font");
    TwFontDialogAnswer answer;
    answer.face = "Times New Roman";
    answer.pointSize = 120;
    twScriptFontDialogs({ answer });
    pressButtonByKey();
    ASSERT_EQ(twLastFontDialogs().size(), 1u);
    EXPECT_EQ(editor->fGivenFace, "Times New Roman");
    // The dialog gives tenths of a point, as the Windows font dialog does: 120 reaches the editor
    // as 12.
    EXPECT_EQ(editor->fGivenPointSize, 12);
    // The row takes what the table object's editor answers, not the font chosen in the dialog:
    // Times New Roman went in and Arial came out.
    EXPECT_STREQ(static_cast<const char*>(font->getStringFromData()), "Arial 10Pt.") << "the editor's answer";
    EXPECT_EQ(editText(), "Arial 10Pt.");
    EXPECT_EQ(fObject->fChanges.size(), 1u);
    // Cancelled, nothing changes; without the table object's font editor
    // no dialog opens.
    twResetCommonDialogs();
    TwFontDialogAnswer cancel;
    cancel.ok = false;
    // Differs from the row's present font, so the text would change if the editor were asked in
    // spite of the cancelling.
    editor->fAnswer = "System Font";
    twScriptFontDialogs({ cancel });
    pressButtonByKey();
    EXPECT_EQ(twLastFontDialogs().size(), 1u);
    EXPECT_STREQ(static_cast<const char*>(font->getStringFromData()), "Arial 10Pt.");
    EXPECT_EQ(fObject->fChanges.size(), 1u);
    twResetCommonDialogs();
    fObject->fFontProperty = KelRef<KelPropertyObject>();
    pressButtonByKey();
    EXPECT_TRUE(twLastFontDialogs().empty());
    EXPECT_EQ(fObject->fChanges.size(), 1u);
}

TEST_F(PropertyEdit, ResourcesAreEditedThroughTheTableObjectsEditorsAndAnObjectByItsOwn)
{
    // A client whose modal waits end with OK at once.
    KelRef<RecordedDialogClient> client(new RecordedDialogClient(77));
    KelClient* saved = KelClient::fCurrentClient;
    // `client` holds the reference while the static pointer is borrowed; the old pointer is put
    // back on the last line, before that reference ends.
    KelClient::fCurrentClient = client;
    struct Case {
        const char* what;
        KelType type;
        // The index in the table object's fResources under which the editor for this type is
        // looked up.
        int editor;
        bool copiedBack;
    };
    const Case cases[] = {
        { "a bitmap", kelBitmapType, 0, true },
        { "an icon", kelIconType, 1, true },
        { "a cursor", kelCursorType, 2, true },
        { "a resource sequence, not copied back", kelResourceSeqType, 3, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KelPropertyNode* picture = fList->nodeAt(rowOf("Picture"));
        KelData start(c.type);
        picture->setData(start);
        fObject->fChanges.clear();
        fList->hideWindows();
        current("Picture");
        // Without the table object's editor nothing happens.
        pressButtonByKey();
        EXPECT_TRUE(fObject->fChanges.empty());
        KelRef<ViewsResourcePropertyObject> editor(new ViewsResourcePropertyObject);
        // An answer of another type, so that its copy shows.
        editor->fAnswer = KelData(kelSoundType);
        fObject->fResources[c.editor] = KelRef<KelPropertyObject>(static_cast<ViewsResourcePropertyObject*>(editor));
        pressButtonByKey();
        // A resource sequence is edited without its value being handed over or an answer copied
        // back, yet the change is still reported once.
        EXPECT_EQ(editor->fGiven, c.copiedBack ? std::vector<int> { c.type } : std::vector<int> {});
        EXPECT_EQ(picture->getType(), c.copiedBack ? kelSoundType : c.type);
        EXPECT_EQ(fObject->fChanges.size(), 1u);
        fObject->fResources[c.editor] = KelRef<KelPropertyObject>();
    }
    // An object row's editor is its property object's activate, whose
    // answer tells whether it changed.
    fObject->fChanges.clear();
    current("Object");
    pressButtonByKey();
    EXPECT_EQ(fObject->fChanges.size(), 1u);
    KelClient::fCurrentClient = saved;
}

// ==== placement

TEST_F(PropertyEdit, AColourRowReadsTextSwatchButtonAndADisabledViewShowsOnlyAReadOnlyEdit)
{
    current("Background");
    KelRect item;
    fList->getItemRect(rowOf("Background"), item);
    const long width = fList->fButtonWidth;
    ASSERT_GT(width, 0);
    // Window rectangles come in screen coordinates and the item's in the list's client
    // coordinates, so both corners are converted before they are compared.
    auto placed = [&](HWND window) {
        RECT r = screenRect(window);
        POINT corners[2] = { { r.left, r.top }, { r.right, r.bottom } };
        ScreenToClient(list(), &corners[0]);
        ScreenToClient(list(), &corners[1]);
        return RECT { corners[0].x, corners[0].y, corners[1].x, corners[1].y };
    };
    const RECT text = placed(edit());
    const RECT pushed = placed(button());
    EXPECT_EQ(text.left, 110 + 4);
    // With an item ending at 240 and a button 16 wide, the text ends at 208, the swatch fills 208
    // to 224 and the button 224 to 240.
    EXPECT_EQ(text.right, item.right - 2 * width) << "room for the swatch and the button";
    EXPECT_EQ(pushed.left, item.right - width);
    EXPECT_EQ(pushed.right, item.right);
    EXPECT_TRUE(IsWindowVisible(button()));
    EXPECT_EQ(GetWindowLong(edit(), GWL_STYLE) & ES_READONLY, 0);
    // The swatch between them, in the row's colour.
    HDC dc = GetDC(list());
    // One and a half button widths from the right is the middle of the swatch, clear of any
    // border.
    EXPECT_EQ(GetPixel(dc, item.right - width - width / 2, item.top + item.height() / 2), RGB(255, 0, 128));
    ReleaseDC(list(), dc);
    // Setting the member is enough: the editors are placed again at once, with no call between it
    // and the checks.
    fList->fDisabled = true;
    EXPECT_FALSE(IsWindowVisible(button()));
    const RECT readOnly = placed(edit());
    EXPECT_TRUE(IsWindowVisible(edit()));
    EXPECT_EQ(readOnly.right, item.right) << "the whole column";
    EXPECT_NE(GetWindowLong(edit(), GWL_STYLE) & ES_READONLY, 0);
    fList->fDisabled = false;
    EXPECT_TRUE(IsWindowVisible(button()));
    EXPECT_EQ(GetWindowLong(edit(), GWL_STYLE) & ES_READONLY, 0);
}

TEST_F(PropertyEdit, AnotherViewsPlacementLeavesTheEditBeingTypedInAlone)
{
    current("Caption");
    SetFocus(edit());
    SetWindowText(edit(), "half typed");
    const HWND typing = edit();
    // A second sheet beside it, its separator elsewhere, places its own edit.
    auto* other = new KelPropertyListView;
    KelTable instance;
    instance.set(KelAtom("Client Edge"), KelData(false));
    KelTable local;
    other->setProperties(instance, local, false);
    fShell->insertChild(other);
    other->showView();
    other->mapParent(fShell, nullptr, nullptr);
    other->setBounds(KelRect(0, 0, 260, 300), true, true, false);
    // Away from the first view's 110, so an edit placed by the wrong view would show.
    other->fSeparatorPosition = 150;
    fOtherObject = new ViewsPropertyTable;
    fOtherObject->incrementRefCount();
    other->invalidatePropertyTable(fOtherObject);
    // The rest proves something just when the second view really has an edit of its own on show.
    ASSERT_TRUE(IsWindowVisible(other->fEdit.GetSafeHwnd()));
    // Has the first view place its editors again while the user is typing, which must neither
    // remake the edit nor commit its text.
    fList->invalidatePropertyView(nullptr, false);
    EXPECT_EQ(edit(), typing) << "the same edit control";
    EXPECT_EQ(editText(), "half typed");
    EXPECT_EQ(GetFocus(), typing);
    EXPECT_TRUE(fObject->fChanges.empty()) << "nothing committed early";
    other->unmapParent();
}

TEST_F(PropertyEdit, TextBeingTypedOutlivesTheFieldMadeAnewAndAPressOnTheSeparatorCommitsIt)
{
    current("Caption");
    SetFocus(edit());
    SetWindowText(edit(), "half typed");
    const HWND before = edit();
    // 20 pixels narrower than the view was made, so the edit no longer fits its column and is
    // replaced at the next placement.
    fList->setBounds(KelRect(0, 0, 240, 300), true, true, false);
    fList->invalidatePropertyView(nullptr, false);
    ASSERT_NE(edit(), before) << "made anew for its new width";
    EXPECT_EQ(editText(), "half typed");
    EXPECT_EQ(GetFocus(), edit());
    // Destroying a focused control takes its focus away, which would normally commit the field;
    // that must not happen here, as the user has not finished.
    EXPECT_TRUE(fObject->fChanges.empty()) << "nothing committed while it was made anew";
    // A press on the separator commits it, as any press on the list does.
    SendMessage(list(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(110, 10));
    SendMessage(list(), WM_LBUTTONUP, 0, MAKELPARAM(110, 10));
    EXPECT_EQ(fObject->fChanges, (std::vector<std::string> { "Caption=half typed" }));
    EXPECT_FALSE(fList->fEditHasFocus);
}

TEST_F(PropertyEdit, TheCurrentRowsEditorsPaint)
{
    // Few enough rows for no scroll bar; a level-1 row among them.
    toggle("Spacing");
    fList->nodeAt(rowOf("Caption"))->getData().readOnly(true);
    // With the read-only row above, this brings the special ways of drawing a row into the one
    // picture.
    fList->nodeAt(rowOf("Offset"))->undetermined(true);
    current("Background");
    // What the editors left when they moved is painted too.
    UpdateWindow(list());
    expectViewsGolden(list(), "propedit_colour_row");
}

// ==== help

TEST_F(PropertyEdit, TheHelpContextIsTheRowsNamesBelowTheHelpPath)
{
    toggle("Layout");
    toggle("Inner");
    current("Depth");
    // The names run from the outermost table to the current row, joined by " - ".
    EXPECT_STREQ(fList->getHelpContextString().str(), "Layout - Inner - Depth");
    KelTable instance;
    instance.set(KelAtom("Client Edge"), KelData(false));
    instance.set(KelAtom("HTML Help Path"), KelData(KelString("sheet.chm")));
    KelTable local;
    fList->setProperties(instance, local, false);
    // The help path is put in front with a slash; without the property, as above, there is neither
    // path nor slash.
    EXPECT_STREQ(fList->getHelpContextString().str(), "sheet.chm/Layout - Inner - Depth");
}
