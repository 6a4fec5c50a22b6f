// The property list view's editor controls: the decisions on typed input
// (the characters a text row takes over its selection, the numbers each
// numeric type refuses, the double click across the list and the edit
// control, timed by message times), then the three controls in a sheet:
// keys and characters reaching the field or the view, the button's press,
// capture, release and drawing, and the drop-down's mouse.
#include <propctrls.hpp>

#include "propsheet.hpp"
#include "tests/fixtures/golden.hpp"

#include <cursor.hpp>
#include <helpview.hpp>

#include <keldata.hpp>
#include <kelmessages.hpp>

#include <platform/afx_dc.hpp>
#include <platform/controls.hpp>
#include <platform/gdi.hpp>
#include <platform/input.hpp>

#include <gtest/gtest.h>

#include <initializer_list>
#include <iterator>

namespace {

// One character typed into a row of type fType whose field holds fText. fStart and fEnd are
// offsets of the selection the character would replace; when they are equal there is only a caret.
// fCh is a character code, so the Ctrl keys appear as codes below 32, such as 3 for Ctrl+C.
struct KeyCase {
    const char* fWhat;
    int fType;
    const char* fText;
    long fStart;
    long fEnd;
    UINT fCh;
    bool fAccepted;
};

// The cases are decided by what would stand in the field afterwards. A '-' over all of "12" leaves
// a lone sign, the start of a number, and is taken; a '7' in front of "-5" would give "7-5" and is
// refused. A lone "-" or "." is therefore accepted while typing although kelPropertyDataOverflows
// refuses it as a finished text.
const KeyCase kKeyCases[] = {
    { "a sign after the start of an int", kelIntType, "12", 2, 2, '-', false },
    { "a sign over all of an int", kelIntType, "12", 0, 2, '-', true },
    { "a sign at the start of an empty int", kelIntType, "", 0, 0, '-', true },
    { "a second sign in front of the first", kelIntType, "-5", 0, 0, '-', false },
    { "a sign over the sign", kelIntType, "-5", 0, 1, '-', true },
    { "a '+' on a numeric row", kelIntType, "", 0, 0, '+', false },
    { "a second point at the end of a float", kelFloatType, "1.5", 3, 3, '.', false },
    { "a point over all of a float", kelFloatType, "1.5", 0, 3, '.', true },
    { "a point in a double", kelDoubleType, "15", 1, 1, '.', true },
    { "a point in front of a sign", kelDoubleType, "-5", 0, 0, '.', false },
    { "a point in an int", kelIntType, "15", 1, 1, '.', false },
    { "a point in a long", kelLongType, "15", 2, 2, '.', false },
    { "a sign on an unsigned char", kelUCharType, "", 0, 0, '-', false },
    { "a sign over all of an unsigned short", kelUShortType, "12", 0, 2, '-', false },
    { "a sign on an unsigned int", kelUIntType, "1", 0, 1, '-', false },
    { "a sign on an unsigned long", kelULongType, "", 0, 0, '-', false },
    { "a sign on a char", kelCharType, "", 0, 0, '-', true },
    { "a digit in front of a sign", kelIntType, "-5", 0, 0, '7', false },
    { "a digit after a sign", kelIntType, "-5", 1, 1, '7', true },
    { "a digit over a selected sign", kelIntType, "-5", 0, 1, '7', true },
    { "a digit in an empty int", kelIntType, "", 0, 0, '0', true },
    { "a nine", kelShortType, "1", 1, 1, '9', true },
    { "backspace", kelIntType, "12", 2, 2, 8, true },
    { "a letter on a numeric row", kelIntType, "12", 2, 2, 'a', false },
    { "a space on a numeric row", kelDoubleType, "12", 2, 2, ' ', false },
    { "Ctrl+A on a numeric row", kelIntType, "12", 0, 0, 1, true },
    { "Ctrl+C on a numeric row", kelIntType, "12", 0, 0, 3, true },
    { "Ctrl+V on a numeric row", kelIntType, "12", 0, 0, 22, true },
    { "Ctrl+X on a numeric row", kelIntType, "12", 0, 0, 24, true },
    { "Ctrl+Z on a numeric row", kelIntType, "12", 0, 0, 26, true },
    { "Ctrl+B on a numeric row", kelIntType, "12", 0, 0, 2, false },
    { "a point on a string row", kelStringType, "1.5", 3, 3, '.', true },
    { "a letter on a string row", kelStringType, "", 0, 0, 'x', true },
    { "a sign on a string row", kelStringType, "-", 0, 0, '-', true },
    { "a point on an atom row", kelAtomType, "a.b", 1, 1, '.', true },
    { "a space on an atom row", kelAtomType, "", 0, 0, ' ', true },
};

TEST(PropertyEditFilter, TakesOnlyTheCharactersTheRowsTypeCanHoldAtTheSelection)
{
    for (const KeyCase& each : kKeyCases)
        EXPECT_EQ(kelPropertyKeyAccepted(each.fType, KelString(each.fText), each.fStart, each.fEnd, each.fCh),
                  each.fAccepted)
            << each.fWhat;
}

// A finished text and whether a row of the type must refuse it; fRefused is true both for a number
// out of range and for a text that is no number.
struct RangeCase {
    int fType;
    const char* fText;
    bool fRefused;
};

// Most integer types are tried at the last value they hold and at the next one beyond it, such as
// 127 and 128 for a char. kelLongType and kelULongType have the 32-bit limits of the int types,
// whatever the size of long on the platform. For the floating types only size is refused: 1e400 is
// too large for a double, but 1e-400, too small to be told from zero, is let through.
const RangeCase kRangeCases[] = {
    { kelCharType, "-128", false },
    { kelCharType, "127", false },
    { kelCharType, "-129", true },
    { kelCharType, "128", true },
    { kelUCharType, "0", false },
    { kelUCharType, "255", false },
    { kelUCharType, "256", true },
    { kelUCharType, "300", true },
    { kelUCharType, "-1", true },
    { kelShortType, "-32768", false },
    { kelShortType, "32767", false },
    { kelShortType, "-32769", true },
    { kelShortType, "32768", true },
    { kelUShortType, "0", false },
    { kelUShortType, "65535", false },
    { kelUShortType, "65536", true },
    { kelUShortType, "-1", true },
    { kelIntType, "-2147483648", false },
    { kelIntType, "2147483647", false },
    { kelIntType, "-2147483649", true },
    { kelIntType, "2147483648", true },
    { kelLongType, "-2147483648", false },
    { kelLongType, "2147483648", true },
    { kelUIntType, "0", false },
    { kelUIntType, "4294967295", false },
    { kelUIntType, "4294967296", true },
    { kelUIntType, "-1", true },
    { kelULongType, "4294967295", false },
    { kelULongType, "-1", true },
    { kelFloatType, "3.4028234663852886e38", false },
    { kelFloatType, "-3.4028234663852886e38", false },
    { kelFloatType, "3.41e38", true },
    { kelFloatType, "-3.41e38", true },
    { kelFloatType, "1e300", true },
    { kelDoubleType, "1e300", false },
    { kelDoubleType, "-1e300", false },
    { kelDoubleType, "1e400", true },
    { kelDoubleType, "-1e400", true },
    { kelDoubleType, "1e-400", false },
};

TEST(PropertyEditRange, RefusesNumbersOutsideTheirTypeAtBothEnds)
{
    for (const RangeCase& each : kRangeCases)
        EXPECT_EQ(kelPropertyDataOverflows(KelString(each.fText), each.fType), each.fRefused)
            << "type " << each.fType << " text " << each.fText;
}

TEST(PropertyEditRange, RefusesTextThatIsNoNumberOnEveryNumericRow)
{
    // Every numeric type is run through the same texts, integer and floating alike. "12abc" shows
    // that a valid start is not enough, and "nan" and "inf" that the words the C library reads as
    // floating values are refused too. Blanks around a number are allowed, as in " 12 ", but not
    // inside it, as in "1 2".
    const int numeric[] = { kelCharType, kelUCharType, kelShortType, kelUShortType, kelIntType,
                            kelUIntType, kelLongType, kelULongType, kelFloatType, kelDoubleType };
    for (int type : numeric) {
        for (const char* text : { "", "abc", "12abc", "-", ".", "nan", "inf", "1 2" })
            EXPECT_TRUE(kelPropertyDataOverflows(KelString(text), type)) << "type " << type << " '" << text << "'";
        EXPECT_FALSE(kelPropertyDataOverflows(KelString(" 12 "), type)) << "type " << type;
    }
}

TEST(PropertyEditRange, NeverRefusesRowsThatAreNotNumbers)
{
    // "1e400" would overflow any numeric type, so its passing here shows that the type is looked
    // at before the text.
    for (int type : { kelBooleanType, kelAtomType, kelStringType, kelEnumType, kelColorType })
        for (const char* text : { "", "abc", "1e400" })
            EXPECT_FALSE(kelPropertyDataOverflows(KelString(text), type)) << "type " << type << " '" << text << "'";
}

TEST(PropertyEditDoubleClick, IsTimedByMessageTimesInMilliseconds)
{
    // The interval itself still counts as a double click: a gap of 500 is accepted and 501 is not.
    EXPECT_TRUE(kelPropertySecondClick(1000, 1000, 500));
    EXPECT_TRUE(kelPropertySecondClick(1000, 1500, 500));
    EXPECT_FALSE(kelPropertySecondClick(1000, 1501, 500));
    // Half a second apart within one calendar second is no double click at
    // a 400 ms setting.
    EXPECT_FALSE(kelPropertySecondClick(10000, 10500, 400));
    // Across the wrap of the message clock.
    EXPECT_TRUE(kelPropertySecondClick(0xFFFFFF00u, 0x50u, 500));
    // The difference is taken in unsigned arithmetic. From 0xFFFFFF00 to 0x50 it is 0x150, or 336
    // ms, and to 0x200 it is 0x300, or 768 ms, which is over the 500.
    EXPECT_FALSE(kelPropertySecondClick(0xFFFFFF00u, 0x200u, 500));
}

} // namespace

// ==== the controls in a sheet

namespace {

// Opens no help and only notes which view was asked about, in the order of the calls. The plain
// pointers are there to be compared with the sheet's view, not to keep it alive.
class CountingHelpViewer : public KelHelpViewer {
public:
    void displayHelp(KelRef<KelView> view) override { fAsked.push_back(static_cast<KelView*>(view)); }
    std::vector<KelView*> fAsked;
};

// The fixture for the three editor controls. A test makes a row current with editRow, then either
// injects input and lets pump deliver it, or sends a message straight to a control when the
// control's own handler is what it examines.
class PropertyControls : public PropertySheetTest {
protected:
    void SetUp() override
    {
        PropertySheetTest::SetUp();
        make(260, 300);
        show();
        // Puts the names left of x 110 and the editors to its right. The call also stores the
        // position, like any other move of the separator.
        fList->setSeparatorPosition(110);
    }
    void TearDown() override
    {
        // A test that stopped halfway may have left the button holding the mouse. It is let go
        // before the base class tears the sheet down, so that the next test starts with a free
        // mouse.
        if (GetCapture())
            ReleaseCapture();
        PropertySheetTest::TearDown();
    }

    // The row becomes current with its editors over its value column, the
    // edit control focused with the row's text.
    void editRow(const std::string& name)
    {
        // A failed ASSERT returns from this helper only, not from the test that called it, so the
        // checks after a call still run and may fail as a result.
        const long row = rowOf(name);
        ASSERT_GE(row, 0) << name;
        select(row);
        ASSERT_EQ(static_cast<KelPropertyNode*>(fList->fCurrentNode), fList->nodeAt(row));
        KelEditControl& edit = fList->fEdit;
        ASSERT_TRUE(::IsWindowVisible(edit.GetSafeHwnd()));
        edit.SetFocus();
        ASSERT_EQ(GetFocus(), edit.GetSafeHwnd());
    }
    // The current row holds `value` from now on.
    void retype(const KelData& value)
    {
        // setData takes a reference that is not const, hence the copy. fInterfaceType has to be
        // worked out again, since it still describes the type the row had when it was selected,
        // and the controls act on it.
        KelData copy(value);
        fList->fCurrentNode->setData(copy);
        fList->fInterfaceType = fList->getInterfaceType(copy);
    }
    HWND edit() { return fList->fEdit.GetSafeHwnd(); }
    HWND button() { return fList->fButton.GetSafeHwnd(); }
    HWND dropDown() { return fList->fDropDown.GetSafeHwnd(); }
    std::string editText()
    {
        // Holds at most 255 characters, far more than any text these tests type.
        char text[256] = {};
        GetWindowText(edit(), text, sizeof text);
        return text;
    }
    // Posted and injected messages, through the controls' own translation
    // first, as the application's loop hands them on.
    void pump()
    {
        // Runs until the queue is empty, so messages posted by a handler along the way are
        // delivered too. The controls see a message in their translation step first, and one that
        // is consumed there must not be dispatched again.
        MSG message;
        while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (CWnd::WalkPreTranslateTree(fWindow.m_hWnd, &message))
                continue;
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
    }
    // The keys go down in order and come up in the reverse order.
    void chord(std::initializer_list<int> keys)
    {
        // For Ctrl+V this gives Ctrl down, V down, V up, Ctrl up, so the modifier covers the whole
        // stroke. All of it is queued before pump runs; a test that has to look at the state while
        // a key is down injects the two halves itself.
        for (int key : keys)
            twInjectKey(key, TRUE);
        for (auto key = std::rbegin(keys); key != std::rend(keys); ++key)
            twInjectKey(*key, FALSE);
        pump();
    }
    // A left click at the middle of a window, at message time `time`.
    void clickAt(HWND window, DWORD time)
    {
        // The release follows one millisecond after the press. The time is passed in rather than
        // read from a clock, so the tests decide exactly how far apart two clicks are.
        RECT r {};
        GetWindowRect(window, &r);
        twInjectMouseMove((r.left + r.right) / 2, (r.top + r.bottom) / 2, time);
        twInjectMouseButton(VK_LBUTTON, TRUE, time);
        twInjectMouseButton(VK_LBUTTON, FALSE, time + 1);
        pump();
    }
    // A press outside the list and its editors, so that the next press
    // in the field is no double click of the window system's own.
    void forgetLastPress(DWORD time)
    {
        // Five pixels in from the shell's lower right corner lies clear of the list.
        RECT shell {};
        GetWindowRect(fWindow.m_hWnd, &shell);
        twInjectMouseMove(shell.right - 5, shell.bottom - 5, time);
        twInjectMouseButton(VK_LBUTTON, TRUE, time);
        twInjectMouseButton(VK_LBUTTON, FALSE, time);
        pump();
    }
    bool hidden() { return static_cast<bool>(fList->nodeAt(rowOf("Hidden"))->getData()); }
    // The state the button shows, asked from the window itself. It is kept apart from the
    // control's fPressed, and the tests check both because one could change without the other.
    bool buttonShownPushed() { return (SendMessage(button(), BM_GETSTATE, 0, 0) & BST_PUSHED) != 0; }
};

} // namespace

// ==== the edit control's characters

TEST_F(PropertyControls, TypedCharactersReachTheTextOnlyWhereTheRowsTypeTakesThem)
{
    // The field starts with text and the selection from start to end, where 0 and -1 select
    // everything. The keys are virtual key codes, so 'X' without Shift types a small x. A KelData
    // without a type means that the row keeps its own value.
    struct Case {
        const char* what;
        const char* row;
        KelData value;
        const char* text;
        int start;
        int end;
        std::initializer_list<int> keys;
        const char* after;
    };
    // Many types are tried on the one "Offset" row by giving it a value of another type, since the
    // filter goes by the type of the row's value and not by its name.
    const Case cases[] = {
        { "a sign inside an int", "Offset", KelData(12), "12", 2, 2, { VK_OEM_MINUS }, "12" },
        { "a sign over all of an int", "Offset", KelData(12), "12", 0, -1, { VK_OEM_MINUS }, "-" },
        { "a digit in front of the sign", "Offset", KelData(-5), "-5", 0, 0, { '7' }, "-5" },
        { "a digit after the sign", "Offset", KelData(-5), "-5", 1, 1, { '7' }, "-75" },
        { "a letter on an int", "Offset", KelData(12), "12", 2, 2, { 'A' }, "12" },
        { "a second point in a float", "Offset", KelData(1.5f), "1.5", 3, 3, { VK_OEM_PERIOD }, "1.5" },
        { "a point over all of a float", "Offset", KelData(1.5f), "1.5", 0, -1, { VK_OEM_PERIOD }, "." },
        { "a point in a double", "Offset", KelData(15.0), "15", 1, 1, { VK_OEM_PERIOD }, "1.5" },
        { "a sign on an unsigned char", "Offset", KelData(static_cast<unsigned char>(5)), "", 0, 0,
          { VK_OEM_MINUS }, "" },
        { "backspace", "Offset", KelData(12), "12", 2, 2, { VK_BACK }, "1" },
        { "a point on a string", "Caption", KelData(KelString("1.5")), "1.5", 3, 3, { VK_OEM_PERIOD }, "1.5." },
        { "a letter on a string", "Caption", KelData(KelString("ab")), "ab", 2, 2, { 'X' }, "abx" },
        { "Enter on a string", "Caption", KelData(KelString("ab")), "ab", 2, 2, { VK_RETURN }, "ab" },
        { "a letter on a choice row", "Visible", KelData(true), "True", 4, 4, { 'X' }, "True" },
        // A popup row's text is typed where the row takes text; only an
        // object row refuses it (its commit decides for the others).
        { "a digit on a colour row", "Background", KelData(KelColor(1, 2, 3)), "x", 1, 1, { '1' }, "x1" },
        { "a digit on an object row without text", "Object", KelData(), "x", 1, 1, { '1' }, "x" },
        { "Delete on a string", "Caption", KelData(KelString("ab")), "ab", 0, 1, { VK_DELETE }, "b" },
        // Delete clears an object row through its property object and
        // shows the row's text again.
        { "Delete on an object row without text", "Object", KelData(), "x", 1, 1, { VK_DELETE }, "tree object" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        editRow(c.row);
        // An empty KelData has type 0. Handing it to retype would take away the object row's own
        // type.
        if (c.value.getType() != 0)
            retype(c.value);
        // The text has to come before the selection, because setting a text resets the selection
        // of an edit control.
        SetWindowText(edit(), c.text);
        SendMessage(edit(), EM_SETSEL, WPARAM(c.start), LPARAM(c.end));
        chord(c.keys);
        EXPECT_EQ(editText(), c.after);
    }
}

TEST_F(PropertyControls, TheClipboardKeysReachTheTextAndNoOtherKeyPastes)
{
    editRow("Caption");
    // The same clipboard text serves all the cases, so "pasted" in the field can only have come
    // from a paste.
    twSetClipboardText("pasted");
    struct Case {
        const char* what;
        const char* row;
        std::initializer_list<int> keys;
        const char* after;
    };
    // The refusing cases expect "Hello" to be untouched. With all of it selected, any character
    // that got through would have replaced it.
    const Case cases[] = {
        { "Ctrl+V", "Caption", { VK_CONTROL, 'V' }, "pasted" },
        { "Ctrl+F7, whose code is a 'v'", "Caption", { VK_CONTROL, VK_F7 }, "Hello" },
        { "Shift+Insert on a text row", "Caption", { VK_SHIFT, VK_INSERT }, "pasted" },
        { "Shift+Insert on a choice row", "Visible", { VK_SHIFT, VK_INSERT }, "Hello" },
        { "Shift+Insert on an object row without text", "Object", { VK_SHIFT, VK_INSERT }, "Hello" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        editRow(c.row);
        SetWindowText(edit(), "Hello");
        SendMessage(edit(), EM_SETSEL, 0, -1);
        chord(c.keys);
        EXPECT_EQ(editText(), c.after);
    }
    // Ctrl+X takes the text to the clipboard, Ctrl+Z puts it back.
    editRow("Caption");
    // Put in afresh, so that what Ctrl+Z brings back is known to be the text that Ctrl+X took and
    // not the "Hello" or "pasted" of the cases above.
    SetWindowText(edit(), "cut me");
    SendMessage(edit(), EM_SETSEL, 0, -1);
    chord({ VK_CONTROL, 'X' });
    EXPECT_EQ(editText(), "");
    EXPECT_EQ(twClipboardText(), "cut me");
    chord({ VK_CONTROL, 'Z' });
    EXPECT_EQ(editText(), "cut me");
}

// ==== what the edit control hands to the view

TEST_F(PropertyControls, TheEditControlHandsItsLeavingKeysAndTheButtonKeysToTheView)
{
    // seen lists, in order, what the recorded messages show of the list, the button and the
    // drop-down; an empty string means that none of them was affected. leaving is the state of
    // fLeaveEditForView while the keys are still down.
    struct Case {
        const char* what;
        const char* row;
        std::initializer_list<int> keys;
        const char* seen;
        bool leaving;
    };
    const Case cases[] = {
        { "Tab on a text row", "Caption", { VK_TAB }, "list focused", true },
        { "Enter on a text row", "Caption", { VK_RETURN }, "list focused", true },
        { "Escape on a text row", "Caption", { VK_ESCAPE }, "", false },
        { "an arrow on a text row", "Caption", { VK_LEFT }, "", false },
        { "F4 on a text row", "Caption", { VK_F4 }, "", false },
        { "Alt+Down on a text row", "Caption", { VK_MENU, VK_DOWN }, "", false },
        { "Tab on a choice row", "Visible", { VK_TAB }, "list focused", true },
        { "Enter on a choice row", "Visible", { VK_RETURN }, "list focused", true },
        { "F4 on a choice row", "Visible", { VK_F4 }, "", false },
        { "Escape on a choice row", "Visible", { VK_ESCAPE }, "", false },
        { "Alt+Down on a choice row", "Visible", { VK_MENU, VK_DOWN }, "button pushed, choices shown, button up", false },
        { "Alt+Up on a choice row", "Visible", { VK_MENU, VK_UP }, "button pushed, choices shown, button up", false },
        { "Space on a choice row", "Visible", { VK_SPACE },
          "button pushed, button focused, choices shown, button up", false },
        { "Enter on a colour row", "Background", { VK_RETURN }, "list focused", true },
        { "Escape on a colour row", "Background", { VK_ESCAPE }, "", false },
        { "Space on a colour row", "Background", { VK_SPACE }, "", false },
        { "Tab on an object row", "Object", { VK_TAB }, "list focused", true },
        // The click runs the object's editor, which hands the focus to the
        // list when it is done.
        { "Space on an object row", "Object", { VK_SPACE }, "button pushed, button focused, button up, list focused",
          false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        editRow(c.row);
        fList->fLeaveEditForView = false;
        // Taking the record throws away what came before, so the focus changes made by editRow do
        // not show up in seen.
        twTakeRecordedMessages();
        twRecordMessages(true);
        for (int key : c.keys)
            twInjectKey(key, TRUE);
        pump();
        // Read between the press and the release: the press of a leaving key sets the flag and its
        // release clears it again, so afterwards there would be nothing to see.
        const bool leavingWhileDown = fList->fLeaveEditForView;
        for (auto key = std::rbegin(c.keys); key != std::rend(c.keys); ++key)
            twInjectKey(*key, FALSE);
        pump();
        twRecordMessages(false);
        std::string seen;
        for (const TwRecordedMessage& m : twTakeRecordedMessages()) {
            // Only the messages named below become words, and all others are skipped. For the
            // drop-down the sixth recorded field holds the flags of the window position, from
            // which showing and hiding are told apart; a plain move or resize has neither flag and
            // adds nothing.
            const char* what = nullptr;
            if (m.message == WM_SETFOCUS && m.hwnd == list())
                what = "list focused";
            else if (m.message == WM_SETFOCUS && m.hwnd == button())
                what = "button focused";
            else if (m.message == BM_SETSTATE && m.hwnd == button())
                what = m.wParam ? "button pushed" : "button up";
            else if (m.message == WM_WINDOWPOSCHANGED && m.hwnd == dropDown() && m.fields.size() == 6)
                what = (m.fields[5] & SWP_SHOWWINDOW) ? "choices shown"
                    : (m.fields[5] & SWP_HIDEWINDOW)  ? "choices hidden"
                                                      : nullptr;
            if (what)
                seen += (seen.empty() ? "" : ", ") + std::string(what);
        }
        EXPECT_EQ(seen, c.seen);
        EXPECT_EQ(leavingWhileDown, c.leaving);
        // The focus has moved by now, so the release arrives at the list and not at the field that
        // got the press. If the flag stayed set, the next loss of focus would be taken for a
        // leaving key.
        EXPECT_FALSE(fList->fLeaveEditForView) << "the key's release on the list ends the leaving";
        EXPECT_FALSE(fList->fButton.fPressed);
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_FALSE(fList->fEditHasFocus && GetFocus() != edit()) << "leaving the field ends its edit";
    }
}

TEST_F(PropertyControls, TheFieldIsCommittedWhenTheFocusLeavesItButNotForThePressOnTheList)
{
    // The values index the targets array in the loop, so the two must keep the same order.
    enum Target { kList, kButton, kDropDown, kShell };
    // commits tells whether the loss of focus ends the edit, closes whether it also puts the
    // choices away. The button and the drop-down belong to the same edit: moving there commits but
    // leaves the choices open.
    struct Case {
        const char* what;
        Target to;
        bool leaving;
        bool commits;
        bool closes;
    };
    const Case cases[] = {
        // The list's own press commits the field itself.
        { "to the list by a press", kList, false, false, false },
        { "to the list by a leaving key", kList, true, true, true },
        { "to the button", kButton, false, true, false },
        { "to the drop-down", kDropDown, false, true, false },
        { "elsewhere", kShell, false, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        editRow("Caption");
        SetWindowText(edit(), "typed");
        EXPECT_TRUE(fList->fEditHasFocus);
        // These states are set by hand, so that each case shows what the focus change alone does
        // to them, without the choices having been opened or a commit refused.
        fList->fDropDownShown = true;
        fList->fLeaveEditForView = c.leaving;
        fList->fEditInvalid = true;
        const HWND targets[] = { list(), button(), dropDown(), fWindow.m_hWnd };
        ::SetFocus(targets[c.to]);
        EXPECT_EQ(fList->fEditHasFocus, !c.commits);
        EXPECT_EQ(fList->fEditInvalid, !c.commits) << "a commit's refusal is forgotten once the focus went";
        EXPECT_EQ(fList->fDropDownShown, !c.closes);
        // Some cases leave the flags as they were. They are cleared here so that the next editRow
        // starts from a row at rest.
        fList->fDropDownShown = false;
        fList->fLeaveEditForView = false;
    }
    // The text it had when it got the focus is what a commit compares with.
    editRow("Caption");
    SetWindowText(edit(), "before");
    ::SetFocus(list());
    ::SetFocus(edit());
    // The text was changed while the field already had the focus, so the focus goes to the list
    // and back before fFocusText can hold it. The way to the list is the one that does not commit.
    EXPECT_STREQ(static_cast<const char*>(fList->fEdit.fFocusText), "before");
}

TEST_F(PropertyControls, AltWithAnArrowPressesTheButtonOfAChoiceRowAndItsReleaseLetsItUp)
{
    // presses is expected only for rows with a list of choices. A colour row has a button too, but
    // Alt with an arrow does not press it.
    struct Case {
        const char* what;
        const char* row;
        int arrow;
        bool presses;
    };
    const Case cases[] = {
        { "Alt+Down on a choice row", "Visible", VK_DOWN, true },
        { "Alt+Up on a choice row", "Position", VK_UP, true },
        { "Alt+Down on a text row", "Caption", VK_DOWN, false },
        { "Alt+Down on a colour row", "Background", VK_DOWN, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        editRow(c.row);
        twInjectKey(VK_MENU, TRUE);
        twInjectKey(c.arrow, TRUE);
        pump();
        // Checked with both keys still down: the control's flag, the button's look and the mouse
        // capture must agree, and all three are checked again after the release.
        EXPECT_EQ(fList->fButton.fPressed, c.presses);
        EXPECT_EQ(buttonShownPushed(), c.presses);
        EXPECT_EQ(GetCapture(), c.presses ? button() : nullptr);
        EXPECT_EQ(GetFocus(), edit()) << "the button is pressed without the focus";
        twInjectKey(c.arrow, FALSE);
        twInjectKey(VK_MENU, FALSE);
        pump();
        EXPECT_FALSE(fList->fButton.fPressed);
        EXPECT_FALSE(buttonShownPushed());
        EXPECT_EQ(GetCapture(), nullptr);
    }
    // Alt let go first: the arrow's plain release still lets the button up.
    editRow("Visible");
    // With Alt already up, the arrow's release arrives as an ordinary key message and no longer as
    // a system key message. The control has to let the button up on either, or the capture would
    // stay with it.
    twInjectKey(VK_MENU, TRUE);
    twInjectKey(VK_DOWN, TRUE);
    twInjectKey(VK_MENU, FALSE);
    twInjectKey(VK_DOWN, FALSE);
    pump();
    EXPECT_FALSE(fList->fButton.fPressed);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(PropertyControls, SpaceInTheEditControlPressesTheButtonWhereTheButtonIsTheEditor)
{
    // Where the button is the editor, the space goes to the button and is not typed; elsewhere it
    // is a character like any other.
    struct Case {
        const char* what;
        const char* row;
        bool presses;
        // The field afterwards: the click on an object row's button runs
        // its editor, and the row's text shows again.
        const char* after;
    };
    const Case cases[] = {
        { "a choice row", "Visible", true, "" },
        { "an object row without text", "Object", true, "tree object" },
        { "a text row", "Caption", false, " " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        editRow(c.row);
        // Emptied first, so that a typed space is the only thing that can show up in the field.
        SetWindowText(edit(), "");
        twInjectKey(VK_SPACE, TRUE);
        pump();
        EXPECT_EQ(fList->fButton.fPressed, c.presses);
        // Unlike Alt with an arrow, the space bar moves the focus to the button, so its release
        // arrives there.
        EXPECT_EQ(GetFocus(), c.presses ? button() : edit());
        EXPECT_EQ(GetCapture(), c.presses ? button() : nullptr);
        twInjectKey(VK_SPACE, FALSE);
        pump();
        EXPECT_FALSE(fList->fButton.fPressed);
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(editText(), c.after);
    }
}

// ==== a double click across the list and the edit control

TEST_F(PropertyControls, APressInTheEditControlEndsADoubleClickBegunOnTheListByMessageTimes)
{
    // first is the message time of the press on the list and gap the milliseconds until the press
    // in the field. toggles tells whether the two make a double click, which opens or closes the
    // tree row.
    struct Case {
        DWORD first;
        DWORD gap;
        bool toggles;
    };
    const UINT interval = GetDoubleClickTime();
    // The interval itself still counts and one millisecond more does not. In the wrap case
    // 0xFFFFFF00 plus 0x180 comes out as 0x80 on the clock, yet the gap is 384 ms; it counts as
    // long as the system's interval is no shorter than that.
    const Case cases[] = {
        // Far apart, so that the presses in the field make no double
        // click of their own.
        { 100000, 0, true },
        { 200000, interval, true },
        { 300000, interval + 1, false },
        // Across the wrap of the message clock.
        { 0xFFFFFF00u, 0x180, true },
        { 0xFFFFFF00u, interval + 1, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        editRow("Object");
        KelPropertyNode* object = fList->nodeAt(rowOf("Object"));
        const bool expanded = object->fExpanded;
        // Stands in for a press on the list by setting the two fields the field's press looks at,
        // so that no real press can change the row or the focus first.
        fList->fMouseDownTicks = static_cast<long>(c.first);
        fList->fMouseDownTimed = true;
        forgetLastPress(c.first + c.gap - 1);
        clickAt(edit(), c.first + c.gap);
        // The comparison flips the expected state: with toggles true the row must differ from
        // before, with false it must be the same. The node is looked up again because toggling
        // rebuilds the rows below it.
        EXPECT_EQ(fList->nodeAt(rowOf("Object"))->fExpanded, expanded != c.toggles);
        EXPECT_FALSE(fList->fMouseDownTimed) << "a press in the field ends the wait";
    }
    // Without a press on the list the first press in the field is a click.
    editRow("Object");
    const bool expanded = fList->nodeAt(rowOf("Object"))->fExpanded;
    fList->fMouseDownTicks = 5000;
    // The times are equal, so only the missing flag keeps this from being a double click.
    fList->fMouseDownTimed = false;
    clickAt(edit(), 5000);
    EXPECT_EQ(fList->nodeAt(rowOf("Object"))->fExpanded, expanded);
}

TEST_F(PropertyControls, PressesInTheFieldOfAChoiceRowPlaceNoCaretAndItsDoubleClickTakesTheNextChoice)
{
    // keepsSelection tells whether the whole text is still selected after the message, which is so
    // when the press placed no caret. hiddenAfter is the value of the "Hidden" row, also for the
    // cases that act on "Caption".
    struct Case {
        const char* row;
        UINT message;
        bool keepsSelection;
        bool hiddenAfter;
    };
    // "Hidden" is false; its next choice is true.
    const Case cases[] = {
        { "Hidden", WM_LBUTTONDOWN, true, false },
        { "Hidden", WM_LBUTTONUP, true, false },
        // The choice taken shows its text afresh.
        { "Hidden", WM_LBUTTONDBLCLK, false, true },
        { "Caption", WM_LBUTTONDOWN, false, false },
        { "Caption", WM_LBUTTONDBLCLK, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " " + std::to_string(c.message));
        editRow(c.row);
        // Back to false for every case, since the double click on "Hidden" sets it to true.
        KelData no(false);
        fList->nodeAt(rowOf("Hidden"))->setData(no);
        // With no press on the list pending, the message sent is the only thing that can count as
        // a double click.
        fList->fMouseDownTimed = false;
        SetWindowText(edit(), "some words");
        SendMessage(edit(), EM_SETSEL, 0, -1);
        SendMessage(edit(), c.message, c.message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(2, 2));
        // Ends whatever the press began, such as the edit control's own tracking of a selection.
        // After the release case it is simply a second release.
        SendMessage(edit(), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
        DWORD start = 0;
        DWORD end = 0;
        SendMessage(edit(), EM_GETSEL, WPARAM(&start), LPARAM(&end));
        // The text of "Hidden" may have been replaced by that of the choice taken, so only a
        // selection from the start is asked for. "Caption" still holds "some words", whose 10
        // characters give the exact end.
        if (c.row == std::string("Hidden"))
            EXPECT_EQ(start == 0 && end > 0, c.keepsSelection) << start << "-" << end;
        else
            EXPECT_EQ(start == 0 && end == 10, c.keepsSelection) << start << "-" << end;
        EXPECT_EQ(hidden(), c.hiddenAfter);
    }
}

// ==== the drop-down list

TEST_F(PropertyControls, TheChoicesOpenByTheButtonFollowTheMouseAndAReleaseChoosesAndClosesThem)
{
    editRow("Hidden");
    CListBox& drop = fList->fDropDown;
    // A click on the button opens them, the field keeps the focus.
    clickAt(button(), 100000);
    ASSERT_TRUE(fList->fDropDownShown);
    ASSERT_TRUE(::IsWindowVisible(dropDown()));
    EXPECT_EQ(GetFocus(), edit());
    ASSERT_EQ(drop.GetCount(), 2);
    // The choices are "True" at 0 and "False" at 1, and "Hidden" starts as false.
    EXPECT_EQ(drop.GetCurSel(), 1) << "False";
    const int height = drop.GetItemHeight(0);
    ASSERT_GT(height, 0);
    // y is in the drop-down's client coordinates and keys are the buttons held during the move.
    // selected is the entry expected afterwards.
    struct Move {
        int y;
        WPARAM keys;
        int selected;
    };
    // Each move starts from the selection the one before it left, so the order matters. The first
    // entry reaches from 0 to height - 1. Points below the last entry and above the first change
    // nothing, and neither does a move with the left button down, which is not mere following.
    const Move moves[] = {
        { 0, 0, 0 },
        { height - 1, 0, 0 },
        { height, 0, 1 },
        { 2 * height, 0, 1 },
        { -1, 0, 1 },
        { 0, MK_LBUTTON, 1 },
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.y);
        SendMessage(dropDown(), WM_MOUSEMOVE, m.keys, MAKELPARAM(5, m.y));
        EXPECT_EQ(drop.GetCurSel(), m.selected);
    }
    EXPECT_FALSE(hidden()) << "following the mouse chooses nothing";
    // A click on "True" chooses it and closes the list; the list view
    // takes the focus.
    RECT r {};
    GetWindowRect(dropDown(), &r);
    // The point is inside the first entry: one pixel is allowed for the border, then half an entry
    // down. The time is a full second after the click on the button, so that the two stay separate
    // clicks.
    twInjectMouseMove(r.left + 10, r.top + 1 + height / 2, 101000);
    twInjectMouseButton(VK_LBUTTON, TRUE, 101000);
    twInjectMouseButton(VK_LBUTTON, FALSE, 101010);
    pump();
    EXPECT_TRUE(hidden());
    // Exactly one change reached the object, so neither the moves before nor the closing of the
    // list set the value a second time.
    EXPECT_EQ(fObject->fChanges, (std::vector<std::string> { "Hidden=1" }));
    EXPECT_FALSE(fList->fDropDownShown);
    EXPECT_FALSE(::IsWindowVisible(dropDown()));
    EXPECT_EQ(GetFocus(), list());
    // A second click on the button closes what the first opened.
    editRow("Hidden");
    // The clicks are a second apart, so that the second is a new press on the button and not the
    // end of a double click.
    clickAt(button(), 103000);
    ASSERT_TRUE(fList->fDropDownShown);
    clickAt(button(), 104000);
    EXPECT_FALSE(fList->fDropDownShown);
    EXPECT_FALSE(::IsWindowVisible(dropDown()));
    // Its losing the focus to another window closes it too.
    clickAt(button(), 106000);
    ASSERT_TRUE(fList->fDropDownShown);
    // Sent directly with the field as the window that gets the focus, so the drop-down's own
    // handler is what closes it. The release of an ordinary key afterwards is answered with 0.
    SendMessage(dropDown(), WM_KILLFOCUS, WPARAM(edit()), 0);
    EXPECT_FALSE(fList->fDropDownShown);
    EXPECT_EQ(SendMessage(dropDown(), WM_KEYUP, 'A', 0), 0);
}

TEST_F(PropertyControls, AltDownOpensTheChoicesAndTheFieldsKeysChooseThemUntilEnter)
{
    editRow("Hidden");
    twInjectKey(VK_MENU, TRUE);
    twInjectKey(VK_DOWN, TRUE);
    pump();
    // Looked at while both keys are down: the choices open on the press and not on the release.
    EXPECT_TRUE(fList->fDropDownShown);
    EXPECT_TRUE(::IsWindowVisible(dropDown()));
    twInjectKey(VK_DOWN, FALSE);
    twInjectKey(VK_MENU, FALSE);
    pump();
    EXPECT_TRUE(fList->fDropDownShown) << "the release leaves them open";
    EXPECT_EQ(GetFocus(), edit());
    // Up picks the previous choice at once.
    chord({ VK_UP });
    // From "False" at 1 to "True" at 0. The value is changed at once and not only when Enter
    // comes, which is why Enter below finds it already true.
    EXPECT_EQ(fList->fDropDown.GetCurSel(), 0);
    EXPECT_TRUE(hidden());
    EXPECT_EQ(editText(), "True");
    // Enter applies the choice, closes them and leaves for the list.
    chord({ VK_RETURN });
    EXPECT_FALSE(fList->fDropDownShown);
    EXPECT_FALSE(::IsWindowVisible(dropDown()));
    EXPECT_EQ(GetFocus(), list());
    EXPECT_TRUE(hidden());
}

TEST_F(PropertyControls, KeysInTheFieldOfAChoiceRowPickOnlyByTheirOwnCharacter)
{
    // after is the value of "Hidden" once the key has been handled; since it starts as false, true
    // means that the key picked the other choice.
    struct Case {
        const char* what;
        int key;
        bool after;
    };
    // "Hidden" is false, the second of "True" and "False".
    const Case cases[] = {
        { "Down, round to the first", VK_DOWN, true },
        { "Right, round to the first", VK_RIGHT, true },
        { "Up", VK_UP, true },
        { "Left", VK_LEFT, true },
        { "T", 'T', true },
        { "F, the current one", 'F', false },
        // F5's code is the character 't'.
        { "F5", VK_F5, false },
        // The numeric pad's 4 is a 'd', its 0 a '`'.
        { "the numeric pad's 4", VK_NUMPAD4, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        editRow("Hidden");
        // Setting the node's data does not go through the editors. The list of choices is fetched
        // and filled again so that its selection matches the value, and the ASSERT makes sure of
        // that before the key is sent.
        KelData no(false);
        fList->fCurrentNode->setData(no);
        fList->getListData();
        fList->fillListControl();
        ASSERT_EQ(fList->fDropDown.GetCurSel(), 1);
        chord({ c.key });
        EXPECT_EQ(hidden(), c.after);
    }
}

TEST_F(PropertyControls, ADoubleClickBegunOnTheListEndsInTheFieldByMessageTimes)
{
    // Here the first press really goes to the list, while the test above only set the fields such
    // a press leaves behind. Both have to agree about the interval.
    const UINT interval = GetDoubleClickTime();
    struct Case {
        DWORD gap;
        bool toggles;
    };
    const Case cases[] = { { 1, true }, { interval, true }, { interval + 1, false } };
    DWORD time = 100000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        editRow("Object");
        const bool expanded = fList->nodeAt(rowOf("Object"))->fExpanded;
        // The first press on the row's name, left of the separator.
        KelRect item;
        fList->getItemRect(rowOf("Object"), item);
        // Ten pixels left of the separator is on the name and outside the three pixels that would
        // start a drag. The item's rectangle is in the list's client coordinates, but injected
        // mouse moves need screen coordinates.
        POINT first { static_cast<LONG>(fList->fSeparatorPosition) - 10, item.top + item.height() / 2 };
        ClientToScreen(list(), &first);
        twInjectMouseMove(first.x, first.y, time);
        twInjectMouseButton(VK_LBUTTON, TRUE, time);
        twInjectMouseButton(VK_LBUTTON, FALSE, time);
        pump();
        // The row has to be unchanged after the first press, or the check below could not tell a
        // double click from two single ones.
        ASSERT_EQ(fList->nodeAt(rowOf("Object"))->fExpanded, expanded) << "a press on the name only selects";
        // The second press lands in the field.
        clickAt(edit(), time + c.gap);
        EXPECT_EQ(fList->nodeAt(rowOf("Object"))->fExpanded, expanded != c.toggles);
        // A large step, so that no press of one case can pair with the last press of the case
        // before.
        time += 100000;
    }
}

// ==== the editor button

TEST_F(PropertyControls, TheButtonIsPressedAndCapturesUntilItsKeyOrTheMouseComesUp)
{
    editRow("Visible");
    KelBitmapButtonControl& b = fList->fButton;
    // The keyboard: pressed with the focus; the key's repeat changes
    // nothing; its release lets it up.
    ::SetFocus(button());
    // Sent straight to the button, past the translation step that pump would run, so only the
    // button's own handling of the key is seen.
    SendMessage(button(), WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_TRUE(b.fPressed);
    EXPECT_TRUE(buttonShownPushed());
    EXPECT_EQ(GetCapture(), button());
    // Bit 30 of the parameter says that the key was already down, which is how Windows marks a
    // repeat.
    SendMessage(button(), WM_KEYDOWN, VK_SPACE, LPARAM(1) << 30);
    EXPECT_TRUE(b.fPressed);
    SendMessage(button(), WM_KEYUP, VK_SPACE, 0);
    EXPECT_FALSE(b.fPressed);
    EXPECT_FALSE(buttonShownPushed());
    EXPECT_EQ(GetCapture(), nullptr);
    // The mouse: tracked from the press to the release; meanwhile the
    // keyboard cannot press it. (The click above opened the choices.)
    fList->hideListControl();
    SendMessage(button(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    EXPECT_TRUE(b.fMouseTracking);
    // While the mouse is being tracked, this call must not set fPressed, or the button would wait
    // for a key release that never comes.
    b.capture(true);
    EXPECT_FALSE(b.fPressed);
    SendMessage(button(), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_FALSE(b.fMouseTracking);
    EXPECT_EQ(GetCapture(), nullptr);
    // Cancelled, or left by the focus, while pressed: up and the mouse free.
    b.capture(false);
    ASSERT_EQ(GetCapture(), button());
    // Windows sends this when something such as a dialog box interrupts the input. A button that
    // stayed pressed would keep the capture, and the mouse would be lost to the rest of the sheet.
    SendMessage(button(), WM_CANCELMODE, 0, 0);
    EXPECT_FALSE(b.fPressed);
    EXPECT_EQ(GetCapture(), nullptr);
    ::SetFocus(button());
    SendMessage(button(), WM_KEYDOWN, VK_DOWN, 0);
    ASSERT_TRUE(b.fPressed) << "an arrow presses the button of a choice row";
    ::SetFocus(list());
    EXPECT_FALSE(b.fPressed);
    EXPECT_FALSE(buttonShownPushed());
    EXPECT_EQ(GetCapture(), nullptr);
    // A press that closes the open choices, or one whose capture another
    // window took, leaves the button for the keyboard to press again.
    for (const bool closes : { true, false }) {
        // Both ways end the press without the usual release. If fMouseTracking were left on, the
        // space bar below could not press the button, so that key press is the real check.
        SCOPED_TRACE(closes ? "closing press" : "capture taken");
        ::SetFocus(button());
        fList->hideListControl();
        if (closes) {
            // Opened directly and not by a click, so that the press which follows is the one that
            // closes the choices.
            fList->drawListControl(fList->fSelectedRect);
            ASSERT_TRUE(fList->fDropDownShown);
        }
        SendMessage(button(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        if (closes)
            EXPECT_FALSE(fList->fDropDownShown);
        else
            SetCapture(list());
        // In the first case this drops any capture the press left behind, in the second the one
        // the list has just taken.
        ReleaseCapture();
        fList->hideListControl();
        SendMessage(button(), WM_KEYDOWN, VK_SPACE, 0);
        EXPECT_TRUE(b.fPressed);
        SendMessage(button(), WM_KEYUP, VK_SPACE, 0);
        EXPECT_FALSE(b.fPressed);
    }
    // Tab goes on to the list.
    ::SetFocus(button());
    // Goes through pump because it is the translation step that turns Tab into a move of the
    // focus.
    chord({ VK_TAB });
    EXPECT_EQ(GetFocus(), list());
}

TEST_F(PropertyControls, APressOnTheButtonDraggedIntoTheOpenListGoesOnThere)
{
    // The press and the drag are one gesture over two windows: it begins on the button, which
    // holds the capture, and has to be handed over once the pointer is above the choices.
    editRow("Visible");
    CListBox& drop = fList->fDropDown;
    // The press opens the list under the row.
    SendMessage(button(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    ASSERT_EQ(GetCapture(), button());
    ASSERT_TRUE(::IsWindowVisible(dropDown()));
    RECT open {};
    // Only the upper left corner is converted, as the call reads a single point; right and bottom
    // stay in client coordinates and are not used.
    GetClientRect(dropDown(), &open);
    ClientToScreen(dropDown(), reinterpret_cast<POINT*>(&open));
    // Over the list's second entry, in the button's coordinates.
    const int height = drop.GetItemHeight(0);
    // One and a half entries down is the middle of the second: with entries 16 pixels high, 24
    // below the top. The point is then turned into the button's coordinates, because the window
    // with the capture gets its mouse messages in its own.
    POINT over { open.left + 10, open.top + height + height / 2 };
    ScreenToClient(button(), &over);
    SendMessage(button(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(over.x, over.y));
    // The button has to give up both its tracking and the capture, or later moves would still go
    // to it and the selection would stop following.
    EXPECT_FALSE(fList->fButton.fMouseTracking);
    EXPECT_NE(GetCapture(), button());
    EXPECT_EQ(drop.GetCurSel(), 1) << "the press went on in the list";
}

TEST_F(PropertyControls, TheButtonIsUpAndTheMouseFreeWhileTheEditorItsClickOpensRuns)
{
    editRow("Object");
    // The row's property object belongs to the test sheet and lets a callback run while its editor
    // is open. The ASSERT stops the test here if the row holds another kind of object.
    auto* object = dynamic_cast<ViewsTreePropertyObject*>(fList->fCurrentNode->getPropertyObject());
    ASSERT_NE(object, nullptr);
    int runs = 0;
    // The checks run inside the click itself, at the moment when the object's editor would take
    // over the input. A capture still held at that point would keep the mouse away from the
    // editor.
    object->fWhileEditing = [&] {
        ++runs;
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_FALSE(buttonShownPushed());
        EXPECT_FALSE(fList->fButton.fPressed);
    };
    // By the mouse, and by the keyboard.
    clickAt(button(), 100000);
    editRow("Object");
    ::SetFocus(button());
    chord({ VK_SPACE });
    // The callback refers to local variables of this test, so it is taken away before they are
    // gone.
    object->fWhileEditing = nullptr;
    // Also proves that the checks in the callback ran at all, once for the mouse and once for the
    // keyboard.
    EXPECT_EQ(runs, 2);
}

TEST_F(PropertyControls, TheFieldShowsTheArrowWhereNothingIsTypedAndTheButtonAlways)
{
    struct Case {
        const char* row;
        bool disabled;
        const char* field;
    };
    // The arrow appears only for a choice row that is enabled. Disabled, the same row shows the
    // text cursor again, and so does a colour row, whose text can be typed.
    const Case cases[] = {
        { "Visible", false, "Arrow" },
        { "Visible", true, "Text Beam" },
        { "Caption", false, "Text Beam" },
        { "Background", false, "Text Beam" },
    };
    // Another cursor is set first, so that the name read afterwards must come from the window's
    // answer to the message and is not left over from the window before.
    const auto cursorAfter = [](HWND window) {
        KelView::setCursor(KelRef<KelCursor>(KelCursor::getResource(KelAtom("paneDrag"))));
        SendMessage(window, WM_SETCURSOR, WPARAM(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        KelCursor* cursor = KelView::getCursor();
        return std::string(cursor ? cursor->getName().str() : "none");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + (c.disabled ? " disabled" : ""));
        editRow(c.row);
        fList->fDisabled = c.disabled;
        EXPECT_EQ(cursorAfter(edit()), c.field);
        EXPECT_EQ(cursorAfter(button()), "Arrow");
        // Put back before the next case, whose editRow needs an enabled list.
        fList->fDisabled = false;
    }
}

TEST_F(PropertyControls, AllThreeAnswerTheirViewAndF1AsksTheHelpViewerForIt)
{
    editRow("Visible");
    auto* viewer = new CountingHelpViewer;
    fFrame->setHelpViewer(viewer);
    for (HWND window : { edit(), button(), dropDown() }) {
        // The pointer is turned into a KelView pointer before it becomes a number. With several
        // base classes the address may differ from that of the list object, and whoever asks turns
        // the number back into a KelView.
        EXPECT_EQ(SendMessage(window, KEL_GET_VIEW, 0, 0), reinterpret_cast<LRESULT>(static_cast<KelView*>(fList)));
        EXPECT_EQ(SendMessage(window, WM_QUERY3DCONTROLS, 0, 0), 0);
        SendMessage(window, WM_KEYUP, VK_F1, 0);
    }
    // One entry for each window, all naming the same view. The record is read before the viewer is
    // taken from the frame, and the pointer is not used after that.
    EXPECT_EQ(viewer->fAsked, (std::vector<KelView*> { fList, fList, fList }));
    fFrame->setHelpViewer(nullptr);
    // Without a viewer nothing happens.
    SendMessage(edit(), WM_KEYUP, VK_F1, 0);
}

TEST_F(PropertyControls, TheButtonDrawsItsBitmapUpOrDownStretchedOverItsRectangle)
{
    KelBitmapButtonControl& b = fList->fButton;
    // Four pictures lie side by side, each 16 by 20 with a gap of 4, which makes the bitmap 80 by
    // 20 and puts the pictures at x 0, 20, 40 and 60.
    constexpr int kWidth = 16;
    constexpr int kHeight = 20;
    constexpr int kGap = 4;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made for the screen and not for the memory context, which starts with a bitmap of a single
    // monochrome pixel and would give one without colour.
    HBITMAP picture = CreateCompatibleBitmap(screen, 4 * (kWidth + kGap), kHeight);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, picture);
    RECT all { 0, 0, 4 * (kWidth + kGap), kHeight };
    // A new bitmap has no defined content. The white ground makes the gaps the same in every run,
    // and drawing outside a rectangle would show there.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const struct {
        const char* up;
        const char* down;
    } bitmaps[] = { { "POPDWUP", "POPDWDW" }, { "POPUPUP", "POPUPDW" } };
    int x = 0;
    for (const auto& pair : bitmaps) {
        ASSERT_TRUE(b.LoadBitmaps(pair.up, pair.down)) << pair.up;
        for (UINT state : { 0u, UINT(ODS_SELECTED) }) {
            // Filled in as Windows would do it for an owner-drawn button, but with the test's own
            // context and rectangle, so the result does not depend on the size or place of the
            // button in the sheet.
            DRAWITEMSTRUCT item {};
            item.CtlType = ODT_BUTTON;
            item.itemAction = ODA_DRAWENTIRE;
            item.itemState = state;
            item.hwndItem = button();
            item.hDC = dc;
            item.rcItem = RECT { x, 0, x + kWidth, kHeight };
            b.DrawItem(&item);
            x += kWidth + kGap;
        }
    }
    // The bitmap has to leave the context before it is read and deleted, since GDI does not delete
    // an object that is still selected.
    SelectObject(dc, old);
    DeleteDC(dc);
    expectViewsGolden(picture, "propbutton_up_down");
    DeleteObject(picture);
}
