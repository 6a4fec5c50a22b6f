// Edit controls: tables of keyboard, selection and undo cases, the order of
// the notifications, the line messages with EM_GETLINE's bound, the limit,
// the margins, the styles that refuse or change what is typed, and the
// clipboard.
#include "controltest.hpp"

#include <cstring>

namespace {

// Cases build a window with edit(), drive it by messages or by play(), and read the result back
// with textOf(), selection() and notifications().
class Edits : public ControlTest {
protected:
    // A style passed in replaces the default ES_AUTOHSCROLL instead of adding to it, so a caller
    // that wants both has to name both, as KeyboardCases does. WS_BORDER is added in either case,
    // and the control gets the id 9.
    HWND edit(const char* text, DWORD style = ES_AUTOHSCROLL, int width = 200, int height = 24)
    {
        return control("Edit", text, WS_BORDER | style, 10, 10, width, height, 9);
    }

    static std::string textOf(HWND window)
    {
        // The buffer starts as zeros, so an empty text reads as an empty string. GetWindowText
        // cuts a text at 255 characters here; a case with a longer text needs a larger buffer.
        char buffer[256] {};
        GetWindowText(window, buffer, sizeof buffer);
        return buffer;
    }

    // EM_GETSEL packs the lower end into the low word and the upper end into the high word. The
    // pair therefore does not tell at which end the caret is, and it holds positions only up to
    // 65535.
    static std::pair<int, int> selection(HWND window)
    {
        DWORD answer = DWORD(SendMessage(window, EM_GETSEL, 0, 0));
        return { LOWORD(answer), HIWORD(answer) };
    }

    std::vector<std::string> notifications()
    {
        // The codes become words so that a failed comparison prints a readable list. A test that
        // expects another notification needs its code added here.
        return codes({ { EN_UPDATE, "update" },
                       { EN_CHANGE, "change" },
                       { EN_MAXTEXT, "maxtext" },
                       { EN_SETFOCUS, "setfocus" },
                       { EN_KILLFOCUS, "killfocus" },
                       { EN_ERRSPACE, "errspace" } });
    }
};

} // namespace

// Positions are offsets into the whole text and count both characters of a line break. In
// "abc\r\nxyz" the second line starts at 5, so a caret at 7 is in column 2: Up lands on 2, Home on
// 5. Down from 1 lands on 5 + 1 = 6.
TEST_F(Edits, KeyboardCases)
{
    struct Case {
        const char* name;
        const char* text;
        DWORD style;
        // The anchor, which stays put while Shift moves the caret. With both at 2, one step right
        // and two left take the caret over 3 and 2 to 1, which leaves { 1, 2 }.
        int start;
        int end;  // the caret
        const char* script;
        const char* result;
        // Lower end first, whichever end holds the caret, because it is compared with what
        // EM_GETSEL answers.
        std::pair<int, int> selection;
    };
    const Case cases[] = {
        { "typing inserts at the caret", "ac", 0, 1, 1, "b", "abc", { 2, 2 } },
        { "typing replaces the selection", "abcd", 0, 1, 3, "X", "aXd", { 2, 2 } },
        { "backspace takes the character before", "abc", 0, 3, 3, "<BS>", "ab", { 2, 2 } },
        { "backspace at the start does nothing", "abc", 0, 0, 0, "<BS>", "abc", { 0, 0 } },
        { "backspace takes a selection", "abcd", 0, 0, 2, "<BS>", "cd", { 0, 0 } },
        { "delete takes the character after", "abc", 0, 0, 0, "<Del>", "bc", { 0, 0 } },
        { "delete at the end does nothing", "abc", 0, 3, 3, "<Del>", "abc", { 3, 3 } },
        { "left from a selection lands on its start", "abcd", 0, 1, 3, "<Left>", "abcd", { 1, 1 } },
        { "right from a selection lands on its end", "abcd", 0, 1, 3, "<Right>", "abcd", { 3, 3 } },
        { "shift extends from the anchor", "abcd", 0, 1, 1, "<S-Right><S-Right>", "abcd", { 1, 3 } },
        { "shift back over the anchor", "abcd", 0, 2, 2, "<S-Right><S-Left><S-Left>", "abcd", { 1, 2 } },
        { "home and end of a line", "abcd", 0, 2, 2, "<Home>x<End>y", "xabcdy", { 6, 6 } },
        { "shift-end selects to the end", "abcd", 0, 1, 1, "<S-End>", "abcd", { 1, 4 } },
        { "control-left goes by words", "one two", 0, 7, 7, "<C-Left>", "one two", { 4, 4 } },
        { "control-right goes by words", "one two", 0, 0, 0, "<C-Right>", "one two", { 4, 4 } },
        { "a single line ignores Enter", "ab", 0, 1, 1, "<Ret>", "ab", { 1, 1 } },
        { "Enter breaks a line", "ab", ES_MULTILINE, 1, 1, "\r", "a\r\nb", { 3, 3 } },
        { "a line break goes back as one", "a\r\nb", ES_MULTILINE, 3, 3, "<BS>", "ab", { 1, 1 } },
        { "a line break goes forward as one", "a\r\nb", ES_MULTILINE, 1, 1, "<Del>", "ab", { 1, 1 } },
        { "up keeps the column", "abc\r\nxyz", ES_MULTILINE, 7, 7, "<Up>", "abc\r\nxyz", { 2, 2 } },
        { "down keeps the column", "abc\r\nxyz", ES_MULTILINE, 1, 1, "<Down>", "abc\r\nxyz", { 6, 6 } },
        { "down on the last line goes to its end", "abc\r\nxyz", ES_MULTILINE, 6, 6, "<Down>", "abc\r\nxyz", { 8, 8 } },
        { "home is the line's start", "abc\r\nxyz", ES_MULTILINE, 7, 7, "<Home>", "abc\r\nxyz", { 5, 5 } },
        { "control-home is the text's start", "abc\r\nxyz", ES_MULTILINE, 7, 7, "<C-Home>", "abc\r\nxyz", { 0, 0 } },
        { "upper case", "", ES_UPPERCASE, 0, 0, "aB", "AB", { 2, 2 } },
        { "lower case", "", ES_LOWERCASE, 0, 0, "aB", "ab", { 2, 2 } },
        { "numbers only", "", ES_NUMBER, 0, 0, "1a2", "12", { 2, 2 } },
        { "read only takes no typing", "ab", ES_READONLY, 1, 1, "x<BS><Del>", "ab", { 1, 1 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ES_AUTOHSCROLL is added back because the row's style replaces edit()'s default. The
        // height of 60 gives the rows with two lines some room, and a new window for each row
        // keeps text, caret and undo from leaking into the next.
        HWND window = edit(c.text, c.style | ES_AUTOHSCROLL, 200, 60);
        SendMessage(window, EM_SETSEL, WPARAM(c.start), c.end);
        play(window, c.script);
        EXPECT_EQ(textOf(window), c.result);
        EXPECT_EQ(selection(window), c.selection);
        DestroyWindow(window);
    }
}

TEST_F(Edits, SelectionCases)
{
    struct Case {
        int start;
        int end;
        std::pair<int, int> selection;
        // Typing replaces the selection, so this equals its lower end: 1 to 4 of "abcdef" becomes
        // "aXef" with the X at 1, and the reversed 4 to 1 gives the same.
        int typedAt;  // where a typed character lands: the caret
    };
    // "abcdef", the caret at 2 before each case.
    const Case cases[] = {
        { 0, -1, { 0, 6 }, 0 },    // all (the typed character replaces it)
        { 1, 4, { 1, 4 }, 1 },
        { 4, 1, { 1, 4 }, 1 },     // the caret at the end given first is still a selection
        { 3, 3, { 3, 3 }, 3 },
        { 2, 99, { 2, 6 }, 2 },    // an end past the text is its end
        { 99, 99, { 6, 6 }, 6 },
        { -1, 4, { 2, 2 }, 2 },    // -1 drops the selection and keeps the caret
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + "," + std::to_string(c.end));
        HWND window = edit("abcdef");
        // Gives the -1 row a known caret to collapse to; its expected { 2, 2 } comes from here.
        SendMessage(window, EM_SETSEL, 2, 2);
        SendMessage(window, EM_SETSEL, WPARAM(c.start), c.end);
        EXPECT_EQ(selection(window), c.selection);
        // No row expects 77, so an end that the message fails to write shows up as a mismatch.
        // This covers the form of EM_GETSEL that answers through pointers, next to the packed form
        // that selection() reads.
        DWORD start = 77;
        DWORD end = 77;
        SendMessage(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(std::make_pair(int(start), int(end)), c.selection);
        SendMessage(window, WM_CHAR, 'X', 1);
        // A character that never arrived makes find() answer npos, which differs from every
        // typedAt in the table, so a lost character fails here too.
        EXPECT_EQ(textOf(window).find('X'), std::size_t(c.typedAt));
        DestroyWindow(window);
    }
}

TEST_F(Edits, TheMouseSelects)
{
    HWND window = edit("one two three");
    // In a fixed-pitch font character n starts at n times the cell's width, which lets the test
    // compute where to click.
    SendMessage(window, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FIXED_FONT)), FALSE);
    SIZE cell {};
    HDC dc = GetDC(window);
    // Text is measured in the font selected into the device context, not in the one the window was
    // given by WM_SETFONT, so the font has to be selected here as well.
    SelectObject(dc, GetStockObject(SYSTEM_FIXED_FONT));
    GetTextExtentPoint32(dc, "o", 1, &cell);
    ReleaseDC(window, dc);
    // One pixel inside character 4, the "t" of "two". The drag ends one pixel inside character 7,
    // the space after the word, so the selection is 4 to 7.
    int x = [&](int index) { return index * cell.cx; }(4) + 1;
    press(window, x, 10);
    EXPECT_EQ(GetFocus(), window);
    EXPECT_EQ(GetCapture(), window);
    move(window, 7 * cell.cx + 1, 10);
    release(window, 7 * cell.cx + 1, 10);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(selection(window), std::make_pair(4, 7));
    // The anchor is still 4 from the drag before, so a Shift press at 2 gives 2 to 4. This step
    // depends on the one above it.
    press(window, 2 * cell.cx + 1, 10, MK_LBUTTON | MK_SHIFT);
    release(window, 2 * cell.cx + 1, 10);
    EXPECT_EQ(selection(window), std::make_pair(2, 4)) << "Shift keeps the anchor";
    // Column 9 is the "h" of "three", which runs from 8 to the text's end at 13.
    SendMessage(window, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(9 * cell.cx + 1, 10));
    EXPECT_EQ(selection(window), std::make_pair(8, 13)) << "a double click takes the word";
}

TEST_F(Edits, UndoCases)
{
    struct Case {
        const char* name;
        std::function<void(HWND)> edit;
        const char* afterUndo;
        // True also means that the undo can itself be undone, since undoing swaps the change with
        // what it replaced. False marks the rows whose edit leaves nothing to undo, where EM_UNDO
        // must not alter the text.
        bool canUndoAfter;
    };
    // The inner lambda runs long after this call has returned, so it copies the pointer and the
    // flag. The pointer stays good because the callers pass string literals.
    auto replace = [](const char* text, BOOL undoable) {
        return [=](HWND w) { SendMessage(w, EM_REPLACESEL, undoable, reinterpret_cast<LPARAM>(text)); };
    };
    const Case cases[] = {
        { "typed characters undo together", [](HWND w) { for (char c : std::string("xyz")) SendMessage(w, WM_CHAR, WPARAM(c), 1); },
          "ab", true },
        { "typing after a move starts a new undo",
          [](HWND w) {
              // The x goes to the end and makes "abx"; the caret moves to 0 and the y makes
              // "yabx". One undo takes back the y alone, so "abx" is left.
              SendMessage(w, WM_CHAR, 'x', 1);
              SendMessage(w, EM_SETSEL, 0, 0);
              SendMessage(w, WM_CHAR, 'y', 1);
          },
          "abx", true },
        { "an undoable replacement", replace("Q", TRUE), "ab", true },
        { "a replacement that cannot be undone empties the undo", replace("Q", FALSE), "abQ", false },
        { "a new text empties the undo", [](HWND w) { SetWindowText(w, "new"); }, "new", false },
        { "a deletion", [](HWND w) { SendMessage(w, WM_CHAR, 8, 1); }, "ab", true },
        { "a cut", [](HWND w) { SendMessage(w, EM_SETSEL, 0, -1); SendMessage(w, WM_CUT, 0, 0); }, "ab", true },
        { "an emptied undo", [](HWND w) { SendMessage(w, WM_CHAR, 'x', 1); SendMessage(w, EM_EMPTYUNDOBUFFER, 0, 0); },
          "abx", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND window = edit("ab");
        // The caret goes to the end, so that typed text is appended and the backspace row has a
        // character before it to take.
        SendMessage(window, EM_SETSEL, 2, 2);
        EXPECT_FALSE(SendMessage(window, EM_CANUNDO, 0, 0));
        c.edit(window);
        // Kept before the undo, because the second undo below must bring back exactly this text.
        std::string edited = textOf(window);
        SendMessage(window, EM_UNDO, 0, 0);
        EXPECT_EQ(textOf(window), c.afterUndo);
        EXPECT_EQ(SendMessage(window, EM_CANUNDO, 0, 0) != 0, c.canUndoAfter);
        if (c.canUndoAfter) {
            // WM_UNDO is sent where EM_UNDO was sent before, so both messages are shown to work on
            // the same undo.
            SendMessage(window, WM_UNDO, 0, 0);
            EXPECT_EQ(textOf(window), edited) << "undoing the undo puts the change back";
        }
        DestroyWindow(window);
    }
}

TEST_F(Edits, ControlZUndoesAndControlXCVGoThroughTheClipboard)
{
    HWND window = edit("hello world");
    SendMessage(window, EM_SETSEL, 0, 5);
    play(window, "<C-c>");
    EXPECT_EQ(twClipboardText(), "hello");
    SendMessage(window, EM_SETSEL, 6, 11);
    play(window, "<C-x>");
    EXPECT_EQ(textOf(window), "hello ");
    EXPECT_EQ(twClipboardText(), "world");
    // The cut left the caret after "hello ", and pasting does not empty the clipboard, so "world"
    // goes in twice. The two pastes are separate undo steps: Control-Z below takes back the second
    // and leaves the first.
    play(window, "<C-v><C-v>");
    EXPECT_EQ(textOf(window), "hello worldworld");
    play(window, "<C-z>");
    EXPECT_EQ(textOf(window), "hello world");
    play(window, "<S-Ins>");
    EXPECT_EQ(textOf(window), "hello worldworld");
}

// The same clipboard text goes into both kinds of control. The single line stops at the line break
// and drops the rest, while the multi-line control keeps both lines and the break.
TEST_F(Edits, PasteTakesOneLineIntoASingleLine)
{
    twSetClipboardText("first\r\nsecond");
    HWND single = edit("");
    HWND multi = edit("", ES_MULTILINE, 200, 60);
    SendMessage(single, WM_PASTE, 0, 0);
    SendMessage(multi, WM_PASTE, 0, 0);
    EXPECT_EQ(textOf(single), "first");
    EXPECT_EQ(textOf(multi), "first\r\nsecond");
}

TEST_F(Edits, APasswordOrReadOnlyControlKeepsItsText)
{
    // A known text on the clipboard shows whether a refused copy or cut wrote anything: it must
    // still be there afterwards.
    twSetClipboardText("kept");
    HWND password = edit("secret", ES_PASSWORD);
    EXPECT_EQ(SendMessage(password, EM_GETPASSWORDCHAR, 0, 0), '*');
    SendMessage(password, EM_SETSEL, 0, -1);
    SendMessage(password, WM_COPY, 0, 0);
    SendMessage(password, WM_CUT, 0, 0);
    EXPECT_EQ(twClipboardText(), "kept") << "a password is not copied";
    EXPECT_EQ(textOf(password), "secret");

    HWND readOnly = edit("fixed", ES_READONLY);
    // The whole text stays selected through the refused messages. That is why the x typed at the
    // end, once the control can be written to, replaces "fixed" instead of joining it.
    SendMessage(readOnly, EM_SETSEL, 0, -1);
    SendMessage(readOnly, WM_CUT, 0, 0);
    SendMessage(readOnly, WM_PASTE, 0, 0);
    SendMessage(readOnly, WM_CLEAR, 0, 0);
    EXPECT_EQ(textOf(readOnly), "fixed");
    SendMessage(readOnly, WM_COPY, 0, 0);
    EXPECT_EQ(twClipboardText(), "fixed") << "a read-only text is copied";
    // EM_SETREADONLY changes the window's style bit as well as the behaviour, so code that reads
    // GWL_STYLE sees the current state.
    SendMessage(readOnly, EM_SETREADONLY, FALSE, 0);
    EXPECT_FALSE(GetWindowLong(readOnly, GWL_STYLE) & ES_READONLY);
    SendMessage(readOnly, WM_CHAR, 'x', 1);
    EXPECT_EQ(textOf(readOnly), "x");
}

TEST_F(Edits, UpdateComesBeforeChange)
{
    HWND window = edit("");
    taken();
    SetFocus(window);
    SendMessage(window, WM_CHAR, 'a', 1);
    SetWindowText(window, "new text");
    // The new text put the caret at the start, so this gives "!new text", nine characters.
    SendMessage(window, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("!"));
    SendMessage(window, EM_SETSEL, 0, -1);  // a move alone says nothing
    // The limit equals the text's present length, so from here on a character fits only where
    // another one goes.
    SendMessage(window, EM_LIMITTEXT, 9, 0);
    SendMessage(window, EM_SETSEL, 9, 9);
    SendMessage(window, WM_CHAR, 'b', 1);   // full: only the limit is told
    twSetClipboardText("xyz");
    SendMessage(window, EM_SETSEL, 0, 0);
    SendMessage(window, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("__"));  // nothing fits
    // Selecting "!n" frees two of the nine places. The paste of "xyz" would make ten, so the z is
    // dropped and "xyew text" remains. EN_MAXTEXT is told first, then the pair for the change that
    // did happen.
    SendMessage(window, EM_SETSEL, 0, 2);
    SendMessage(window, WM_PASTE, 0, 0);    // three replace two: cut to two
    SetFocus(fParent);
    EXPECT_EQ(notifications(), (std::vector<std::string> {
                                   "setfocus",
                                   "update", "change",            // typing
                                   "update", "change",            // a new text
                                   "update", "change",            // a replacement
                                   "maxtext",                     // typing into a full control
                                   "maxtext",                     // the replacement did not fit
                                   "maxtext", "update", "change", // the paste was cut to fit
                                   "killfocus",
                               }));
    EXPECT_EQ(textOf(window), "xyew text");
}

TEST_F(Edits, TheLimit)
{
    HWND window = edit("");
    EXPECT_EQ(SendMessage(window, EM_GETLIMITTEXT, 0, 0), LRESULT(kEditMaximumLimit));
    SendMessage(window, EM_LIMITTEXT, 3, 0);
    EXPECT_EQ(SendMessage(window, EM_GETLIMITTEXT, 0, 0), 3);
    // Sent one at a time, so the limit is met at the fourth character: "abc" stays and the d is
    // refused.
    for (char c : std::string("abcd"))
        SendMessage(window, WM_CHAR, WPARAM(c), 1);
    EXPECT_EQ(textOf(window), "abc");
    // A new text may be longer; the limit holds what is typed.
    SetWindowText(window, "longer");
    EXPECT_EQ(textOf(window), "longer");
    SendMessage(window, EM_LIMITTEXT, 0, 0);
    EXPECT_EQ(SendMessage(window, EM_GETLIMITTEXT, 0, 0), LRESULT(kEditMaximumLimit)) << "0 is the largest limit";
}

TEST_F(Edits, TheLinesOfAMultiLineText)
{
    // The lines start at 0, 7 and 9: five characters and a break, then an empty line that is a
    // break alone, then ten characters without one.
    HWND window = edit("first\r\n\r\nthird line", ES_MULTILINE, 200, 60);
    EXPECT_EQ(SendMessage(window, EM_GETLINECOUNT, 0, 0), 3);
    struct Case {
        int line;
        LRESULT index;
    };
    for (const Case& c : { Case { 0, 0 }, Case { 1, 7 }, Case { 2, 9 }, Case { 3, -1 } })
        EXPECT_EQ(SendMessage(window, EM_LINEINDEX, WPARAM(c.line), 0), c.index) << c.line;
    struct Char {
        int index;
        LRESULT line;
        LRESULT length;
    };
    for (const Char& c : { Char { 0, 0, 5 }, Char { 5, 0, 5 }, Char { 7, 1, 0 }, Char { 12, 2, 10 } }) {
        EXPECT_EQ(SendMessage(window, EM_LINEFROMCHAR, WPARAM(c.index), 0), c.line) << c.index;
        EXPECT_EQ(SendMessage(window, EM_LINELENGTH, WPARAM(c.index), 0), c.length) << c.index;
    }
    SendMessage(window, EM_SETSEL, 10, 10);
    EXPECT_EQ(SendMessage(window, EM_LINEINDEX, WPARAM(-1), 0), 9) << "-1 is the caret's line";
    EXPECT_EQ(SendMessage(window, EM_LINEFROMCHAR, WPARAM(-1), 0), 2);
    HWND single = edit("one line");
    EXPECT_EQ(SendMessage(single, EM_GETLINECOUNT, 0, 0), 1);
    EXPECT_EQ(SendMessage(single, EM_LINELENGTH, 0, 0), 8);
}

TEST_F(Edits, GetLineWritesNoMoreThanTheLengthItWasGiven)
{
    HWND window = edit("abcdef\r\nxy", ES_MULTILINE, 200, 60);
    struct Case {
        int line;
        // The caller puts the buffer's room into its first word before sending EM_GETLINE. The
        // control adds no terminator, so the returned count is the one way to know where the text
        // ends.
        WORD room;
        LRESULT copied;
        const char* text;
    };
    // With a room of 3 "abcdef" is cut to "abc", and with 40 the line's own length of 6 decides.
    // Line -1 copies nothing here, unlike EM_LINEINDEX, where -1 means the caret's line.
    const Case cases[] = {
        { 0, 3, 3, "abc" },
        { 0, 6, 6, "abcdef" },
        { 0, 40, 6, "abcdef" },
        { 1, 40, 2, "xy" },
        { 0, 0, 0, "" },
        { 2, 40, 0, "" },   // no such line
        { -1, 40, 0, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.line) + "/" + std::to_string(c.room));
        char buffer[64];
        // The filler shows any byte that was written beyond the copied text. It goes in before the
        // room, which then overwrites the first two bytes.
        std::memset(buffer, '#', sizeof buffer);
        std::memcpy(buffer, &c.room, sizeof c.room);
        LRESULT copied = SendMessage(window, EM_GETLINE, WPARAM(c.line), reinterpret_cast<LPARAM>(buffer));
        EXPECT_EQ(copied, c.copied);
        // When nothing is copied the buffer still begins with the room word, so there is no text
        // to compare.
        if (copied > 0) {
            EXPECT_EQ(std::string(buffer, std::size_t(copied)), c.text);
        }
        // Bytes below sizeof c.room may still hold the room word, so the check starts at the
        // larger of the two: at 2 when nothing was copied, at 3 after "abc".
        for (std::size_t i = std::max<std::size_t>(std::size_t(copied), sizeof c.room); i < sizeof buffer; ++i)
            ASSERT_EQ(buffer[i], '#') << "written past what was copied at " << i;
    }
    char tiny[4] = { 1, 0, '#', '#' };  // room for one character
    EXPECT_EQ(SendMessage(window, EM_GETLINE, 0, reinterpret_cast<LPARAM>(tiny)), 1);
    EXPECT_EQ(tiny[0], 'a');
    EXPECT_EQ(tiny[1], 0) << "the length word's second byte stays";
    EXPECT_EQ(tiny[2], '#');
}

TEST_F(Edits, MarginsNarrowTheFormattingRectangle)
{
    HWND window = edit("text", ES_AUTOHSCROLL, 200, 24);
    RECT client {};
    GetClientRect(window, &client);
    RECT format {};
    SendMessage(window, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    // Without margins the formatting rectangle spans the client area's full width, which is the
    // base for the offsets of 5 and 7 below.
    EXPECT_EQ(format.left, client.left);
    EXPECT_EQ(format.right, client.right);
    SendMessage(window, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(5, 7));
    EXPECT_EQ(SendMessage(window, EM_GETMARGINS, 0, 0), MAKELRESULT(5, 7));
    SendMessage(window, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    EXPECT_EQ(format.left, client.left + 5);
    EXPECT_EQ(format.right, client.right - 7);
    // The 99 stands in the word for the right margin, but EC_RIGHTMARGIN is not given, so the 7
    // set before must survive.
    SendMessage(window, EM_SETMARGINS, EC_LEFTMARGIN, MAKELPARAM(2, 99));
    EXPECT_EQ(SendMessage(window, EM_GETMARGINS, 0, 0), MAKELRESULT(2, 7)) << "only the margin named changes";
}

TEST_F(Edits, ModifiedFollowsChangesAndANewText)
{
    HWND window = edit("start");
    EXPECT_FALSE(SendMessage(window, EM_GETMODIFY, 0, 0));
    SendMessage(window, WM_CHAR, 'x', 1);
    EXPECT_TRUE(SendMessage(window, EM_GETMODIFY, 0, 0));
    // The application's own new text counts as unmodified, so the flag that typing set is cleared.
    // EM_SETMODIFY then sets it without any change to the text.
    SetWindowText(window, "again");
    EXPECT_FALSE(SendMessage(window, EM_GETMODIFY, 0, 0));
    SendMessage(window, EM_SETMODIFY, TRUE, 0);
    EXPECT_TRUE(SendMessage(window, EM_GETMODIFY, 0, 0));
}

TEST_F(Edits, TheDialogCodeAsksForCharactersAndReturnOnlyWhenWanted)
{
    HWND single = edit("");
    HWND wantsReturn = edit("", ES_MULTILINE | ES_WANTRETURN, 200, 60);
    LRESULT base = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    EXPECT_EQ(SendMessage(single, WM_GETDLGCODE, 0, 0), base);
    // DLGC_WANTALLKEYS keeps the dialog from taking Enter for its default button, so it must
    // appear only for the control with ES_WANTRETURN.
    EXPECT_EQ(SendMessage(wantsReturn, WM_GETDLGCODE, 0, 0), base | DLGC_WANTALLKEYS);
}

// A multi-line edit's own bars follow its lines: the vertical one ranges over
// the lines with a page of the lines shown and stands at the first visible
// line, the horizontal one over the widest line's pixels.
TEST_F(Edits, TheBarsOfAMultiLineEditFollowItsLines)
{
    std::string text;
    for (int i = 0; i < 10; ++i)
        text += "line " + std::to_string(i) + (i == 3 ? " which is far wider than the control" : "") + "\r\n";
    text += "last";
    HWND window = edit(text.c_str(), ES_MULTILINE | WS_VSCROLL | WS_HSCROLL, 120, 80);
    auto info = [&](int bar) {
        // The range and position start at -1, so a call that fills in nothing cannot pass for a
        // bar at 0.
        SCROLLINFO answer { sizeof answer, SIF_ALL, -1, -1, 0, -1, 0 };
        GetScrollInfo(window, bar, &answer);
        return answer;
    };
    // The bar's picture: the column through the middle of the vertical bar.
    auto barColumn = [&] {
        // Pending painting has to finish first, or the pixels would show the bar as it was before
        // the last scroll.
        UpdateWindow(window);
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels;
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda returns a
        // column.
        EXPECT_TRUE(twWindowPixels(window, &width, &height, &pixels));
        std::vector<std::uint32_t> column;
        for (int y = 0; y < height; ++y)
            column.push_back(pixels[std::size_t(y * width + width - 1 - GetSystemMetrics(SM_CXVSCROLL) / 2)]);
        return column;
    };
    SCROLLINFO vertical = info(SB_VERT);
    EXPECT_EQ(vertical.nMin, 0);
    EXPECT_EQ(vertical.nMax, 10);
    EXPECT_EQ(vertical.nPos, 0);
    ASSERT_GE(vertical.nPage, 1u);
    ASSERT_LT(vertical.nPage, 6u);
    std::vector<std::uint32_t> atTop = barColumn();

    // EM_LINESCROLL takes characters across in wParam and lines down in lParam.
    SendMessage(window, EM_LINESCROLL, 0, 4);
    EXPECT_EQ(info(SB_VERT).nPos, 4);
    EXPECT_NE(barColumn(), atTop) << "the thumb moved";
    EXPECT_EQ(LOWORD(SendMessage(window, EM_SCROLL, SB_LINEUP, 0)), WORD(-1));
    EXPECT_EQ(info(SB_VERT).nPos, 3);
    // The low word of the answer is the number of lines scrolled, negative for upwards, so it is
    // read as a short.
    LRESULT paged = SendMessage(window, EM_SCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(short(LOWORD(paged)), short(vertical.nPage)) << "a page is the lines shown";
    // The caret brought into view moves the bar too.
    SendMessage(window, EM_SETSEL, 0, 0);
    EXPECT_EQ(info(SB_VERT).nPos, 0);
    EXPECT_EQ(barColumn(), atTop);

    SCROLLINFO horizontal = info(SB_HORZ);
    EXPECT_EQ(horizontal.nMin, 0);
    EXPECT_GT(horizontal.nMax, int(horizontal.nPage)) << "the widest line is wider than the page";
    SendMessage(window, EM_LINESCROLL, 2, 0);
    EXPECT_GT(info(SB_HORZ).nPos, 0);

    // The control is scrolled sideways at this point. A shorter text must bring both positions
    // back to 0 along with the smaller range.
    SetWindowText(window, "one");
    EXPECT_EQ(info(SB_VERT).nMax, 0);
    EXPECT_EQ(info(SB_VERT).nPos, 0);
    EXPECT_EQ(info(SB_HORZ).nPos, 0);
}
