// "Edit": single- and multi-line text with a selection (an anchor and the
// caret), a limit, the modified flag, one level of undo (undoing again puts
// the change back), margins and a formatting rectangle, and cut, copy and
// paste through the process's text clipboard. Lines end at "\r\n" (a lone
// "\n" ends one too); there is no word wrap. Every change the user or a
// message makes is announced with EN_UPDATE, then EN_CHANGE.
#include "control.hpp"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>
#include <vector>

namespace {

// Allocated once and never deleted, so the mutex survives the destruction of statics at exit and a
// late clipboard call can still lock it. clipboard() keeps its string the same way.
std::mutex& clipboardMutex()
{
    static auto* mutex = new std::mutex;
    return *mutex;
}

std::string& clipboard()
{
    static auto* text = new std::string;
    return *text;
}

} // namespace

// Stores the text for the whole process; a null pointer empties the clipboard.
void twSetClipboardText(const char* text)
{
    std::lock_guard lock(clipboardMutex());
    clipboard() = text ? text : "";
}

std::string twClipboardText()
{
    // The returned copy is made before the lock is released, so a caller never shares the string
    // with a thread that is setting it.
    std::lock_guard lock(clipboardMutex());
    return clipboard();
}

namespace tw::controls {

namespace {

// The state of one control. Positions are byte offsets into `text`, from 0 to its length, and the
// selection runs from the smaller of anchor and caret up to, but not including, the larger.
// Whatever sets them must keep them in that range, since the drawing and editing code indexes with
// them unchecked.
struct Edit {
    std::string text;
    int anchor { 0 };
    int caret { 0 };
    // The most characters replaceSelection lets the text reach. setText does not look at it, so
    // the text can be longer than this.
    UINT limit { kEditMaximumLimit };
    bool modified { false };
    // One level of undo: the text and selection the last change replaced.
    bool canUndo { false };
    std::string undoText;
    // The selection that belongs to undoText; undo swaps all three together.
    int undoAnchor { 0 };
    int undoCaret { 0 };
    bool typing { false };  // characters typed in a row share one undo
    char password { 0 };
    int leftMargin { 0 };
    int rightMargin { 0 };
    // Where text is drawn, in client coordinates. placeFormat derives it from the client area and
    // margins unless formatSet says the caller chose it.
    RECT format {};
    bool formatSet { false };
    // The line drawn at the top. A single-line control scrolls sideways only.
    int firstLine { 0 };
    int scrollX { 0 };  // pixels
    HFONT font { nullptr };
    bool focused { false };
    // Set from the button press until the release or the loss of the capture; mouse moves extend
    // the selection only meanwhile.
    bool selecting { false };
    bool softBreaks { false };
    LPARAM wordBreak { 0 };
};

StateTable<Edit>& edits()
{
    static auto* table = new StateTable<Edit>;
    return *table;
}

DWORD styleOf(HWND window)
{
    return DWORD(GetWindowLong(window, GWL_STYLE));
}

bool multiLine(HWND window)
{
    return (styleOf(window) & ES_MULTILINE) != 0;
}

int selStart(const Edit& e)
{
    return std::min(e.anchor, e.caret);
}

int selEnd(const Edit& e)
{
    return std::max(e.anchor, e.caret);
}

int length(const Edit& e)
{
    return int(e.text.size());
}

// --- Lines --------------------------------------------------------------------------------

std::vector<int> lineStarts(const Edit& e, bool multi)
{
    // There is at least one line, even for an empty text; the clamps to the line count minus one
    // depend on that.
    std::vector<int> starts { 0 };
    if (!multi)
        return starts;
    // "ab\r\ncd" gives 0 and 4. A text ending in a line break gets one more, empty line: "a\n"
    // gives 0 and 2.
    for (int i = 0; i < length(e); ++i) {
        if (e.text[std::size_t(i)] == '\n')
            starts.push_back(i + 1);
    }
    return starts;
}

int lineOf(const std::vector<int>& starts, int index)
{
    auto it = std::upper_bound(starts.begin(), starts.end(), index);
    return int(it - starts.begin()) - 1;
}

// Where the line's text ends, before its "\r\n" or "\n".
int lineEnd(const Edit& e, const std::vector<int>& starts, int line)
{
    if (std::size_t(line + 1) >= starts.size())
        return length(e);
    // The next line's start less one is the "\n". For "ab\r\ncd" that is 3, and the "\r" before it
    // moves the end to 2. Comparing with the line's start keeps an empty line from looking at the
    // character before it.
    int end = starts[std::size_t(line + 1)] - 1;
    if (end > starts[std::size_t(line)] && e.text[std::size_t(end - 1)] == '\r')
        --end;
    return end;
}

// The text as it appears on screen. A password gives one mask character per byte, so offsets still
// match; measuring and drawing both go through here, which keeps the caret and hit tests in line
// with the mask.
std::string shown(const Edit& e, int from, int to)
{
    if (e.password)
        return std::string(std::size_t(std::max(0, to - from)), e.password);
    return e.text.substr(std::size_t(from), std::size_t(std::max(0, to - from)));
}

// --- Measuring -----------------------------------------------------------------------------

class Measure {
public:
    // Measures in a memory context of its own, so widths are available outside painting. Creating
    // one costs a context, so loops make it once and reuse it.
    explicit Measure(HFONT font) : fDC(CreateCompatibleDC(nullptr)), fPrevious(SelectObject(fDC, fontOr(font))) { }
    ~Measure()
    {
        // The earlier font goes back first, so that the control's font is no longer selected when
        // the context is deleted.
        SelectObject(fDC, fPrevious);
        DeleteDC(fDC);
    }
    Measure(const Measure&) = delete;
    Measure& operator=(const Measure&) = delete;
    int width(const std::string& text) const
    {
        SIZE size {};
        GetTextExtentPoint32(fDC, text.c_str(), int(text.size()), &size);
        return size.cx;
    }

private:
    // Must stay declared before fPrevious: members are initialised in this order, and selecting
    // the font needs the context.
    HDC fDC;
    HGDIOBJ fPrevious;
};

int lineHeight(const Edit& e)
{
    // At least 1, because callers divide by it.
    return std::max<int>(1, fontCell(e.font).cy);
}

void placeFormat(HWND window, Edit& e)
{
    // A rectangle given with EM_SETRECT stays as it is through resizing and font changes.
    if (e.formatSet)
        return;
    RECT client {};
    GetClientRect(window, &client);
    // The right edge never falls left of the left one. In a client 100 wide with margins 60 and
    // 50, both edges are 60 and the width is 0.
    e.format = RECT { client.left + e.leftMargin, client.top, std::max(client.left + e.leftMargin, client.right - e.rightMargin),
                      client.bottom };
}

// The top of the first line: a single line stands in the middle.
int textTop(HWND window, const Edit& e)
{
    if (multiLine(window))
        return e.format.top;
    // A 20-pixel rectangle with a 14-pixel line starts the text 3 pixels down; a line taller than
    // the rectangle starts at its top.
    return e.format.top + std::max<int>(0, (e.format.bottom - e.format.top - lineHeight(e)) / 2);
}

int visibleLines(const Edit& e)
{
    // Counts whole lines only: 50 pixels at 16 a line are 3. The minimum of 1 keeps paging moving
    // in a very low control.
    return std::max(1, int(e.format.bottom - e.format.top) / lineHeight(e));
}

// Pixels from the start of the index's line, before the left edge of the rectangle and scrollX are
// applied; callers add those.
int caretX(const Edit& e, const std::vector<int>& starts, int index)
{
    int line = lineOf(starts, index);
    return Measure(e.font).width(shown(e, starts[std::size_t(line)], index));
}

// A multi-line edit's own bars: the vertical one ranges over the lines with a
// page of the lines shown and stands at the first visible line; the
// horizontal one ranges over the widest line's pixels with a page of the
// formatting rectangle's width.
void updateScrollBars(HWND window, const Edit& e)
{
    DWORD style = styleOf(window);
    if (!multiLine(window) || !(style & (WS_VSCROLL | WS_HSCROLL)))
        return;
    std::vector<int> starts = lineStarts(e, true);
    int count = int(starts.size());
    if (style & WS_VSCROLL) {
        SCROLLINFO info { sizeof info, SIF_ALL, 0, count - 1, UINT(visibleLines(e)), e.firstLine, 0 };
        SetScrollInfo(window, SB_VERT, &info, TRUE);
    }
    if (style & WS_HSCROLL) {
        Measure measure(e.font);
        int widest = 0;
        for (int line = 0; line < count; ++line)
            widest = std::max(widest, measure.width(shown(e, starts[std::size_t(line)], lineEnd(e, starts, line))));
        UINT page = UINT(std::max<LONG>(1, e.format.right - e.format.left));
        // The range includes its last value, so a widest line of 300 pixels gives 0 to 299. With a
        // page of 100 the bar then stops at 200, where the end of that line is in view.
        SCROLLINFO info { sizeof info, SIF_ALL, 0, std::max(0, widest - 1), page, e.scrollX, 0 };
        SetScrollInfo(window, SB_HORZ, &info, TRUE);
    }
}

// Scrolls just enough to bring the caret into the formatting rectangle, then sets the bars to
// match. The rectangle must be placed first, as both steps measure against it.
void showCaret(HWND window, Edit& e)
{
    bool multi = multiLine(window);
    std::vector<int> starts = lineStarts(e, multi);
    int line = lineOf(starts, e.caret);
    if (multi) {
        int lines = visibleLines(e);
        if (line < e.firstLine)
            e.firstLine = line;
        else if (line >= e.firstLine + lines)
            e.firstLine = line - lines + 1;
    }
    int x = caretX(e, starts, e.caret);
    int width = std::max<int>(1, e.format.right - e.format.left);
    // Sideways scrolling overshoots by a quarter of the width, so typing at the edge does not
    // scroll at every character. At width 100 and scrollX 0, a caret at 100 gives scrollX 25 and
    // stands 75 pixels in.
    if (x < e.scrollX)
        e.scrollX = std::max(0, x - width / 4);
    else if (x >= e.scrollX + width)
        e.scrollX = x - width + width / 4;
    updateScrollBars(window, e);
}

// The text position nearest a client point. Points outside the text are clamped to the nearest
// line and to that line's ends.
int charFromPoint(HWND window, const Edit& e, POINT p)
{
    std::vector<int> starts = lineStarts(e, multiLine(window));
    int row = (p.y - textTop(window, e));
    // Division rounds toward zero, so a point slightly above the text would count as the first
    // visible line. Using -1 gives the line above, which lets a drag past the top scroll upwards.
    int line = e.firstLine + (row < 0 ? -1 : row / lineHeight(e));
    line = std::clamp(line, 0, int(starts.size()) - 1);
    int from = starts[std::size_t(line)];
    int to = lineEnd(e, starts, line);
    int x = p.x - e.format.left + e.scrollX;
    Measure measure(e.font);
    for (int i = from; i < to; ++i) {
        int left = measure.width(shown(e, from, i));
        int right = measure.width(shown(e, from, i + 1));
        // The middle of a character decides the side: for one spanning 10 to 18, x of 13 lands
        // before it and x of 14 after it.
        if (x < (left + right) / 2)
            return i;
    }
    return to;
}

// --- Changes -----------------------------------------------------------------------------

void changed(HWND window)
{
    notifyParent(window, EN_UPDATE);
    notifyParent(window, EN_CHANGE);
}

void redraw(HWND window, Edit& e)
{
    // Scrolling comes first, so the repaint uses the new position.
    showCaret(window, e);
    InvalidateRect(window, nullptr, TRUE);
}

// The way carets and selections are set without changing the text. Out-of-range values are
// clamped, and ending the typing run makes the next typed character start a new undo step.
void select(HWND window, Edit& e, int anchor, int caret)
{
    e.anchor = std::clamp(anchor, 0, length(e));
    e.caret = std::clamp(caret, 0, length(e));
    e.typing = false;
    redraw(window, e);
}

// Applies the case style byte by byte, so the length stays the same. Upper case wins when both
// styles are set.
std::string converted(HWND window, std::string text)
{
    DWORD style = styleOf(window);
    // The cast matters: toupper and tolower are undefined for the negative values a plain char can
    // hold.
    if (style & ES_UPPERCASE)
        std::transform(text.begin(), text.end(), text.begin(), [](char c) { return char(std::toupper(static_cast<unsigned char>(c))); });
    else if (style & ES_LOWERCASE)
        std::transform(text.begin(), text.end(), text.begin(), [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); });
    return text;
}

// Replaces the selection, as far as the limit lets the text grow (the rest is
// cut with EN_MAXTEXT). Answers whether the text changed.
bool replaceSelection(HWND window, Edit& e, std::string insert, bool undoable, bool typed)
{
    // Goes before the snapshot and the limit check, so what is counted is what is stored.
    insert = converted(window, std::move(insert));
    int start = selStart(e);
    int end = selEnd(e);
    std::size_t kept = e.text.size() - std::size_t(end - start);
    // A text already over the limit gets room 0 instead of an unsigned wrap. With limit 10, 8
    // characters kept and 5 inserted, room is 2: two go in and EN_MAXTEXT is sent.
    std::size_t room = kept < e.limit ? e.limit - kept : 0;
    bool cut = insert.size() > room;
    if (cut)
        insert.resize(room);
    if (cut)
        notifyParent(window, EN_MAXTEXT);
    // Nothing to insert and nothing selected leaves the text, undo and modified flag alone and
    // sends no change notification.
    if (insert.empty() && start == end)
        return false;
    // A run of typed characters keeps the snapshot from its first one: typing "abc" into an empty
    // control leaves undoText empty, so one undo removes all three. Typing over a selection starts
    // a new step.
    bool continuing = typed && e.typing && e.canUndo && start == end;
    try {
        // A refusal by roomFor is thrown so that it ends in the same EN_ERRSPACE path as a real
        // allocation failure.
        if (!roomFor(kept + insert.size()))
            throw std::bad_alloc();
        // The copy is taken before the text is touched. If either step throws, the old text and
        // undo state remain.
        std::string before = e.text;
        e.text.replace(std::size_t(start), std::size_t(end - start), insert);
        // The older snapshot goes too: undoing to it would also take back this change, which was
        // asked not to be undoable.
        if (!undoable) {
            e.canUndo = false;
            e.undoText.clear();
        } else if (!continuing) {
            e.undoText = std::move(before);
            e.undoAnchor = e.anchor;
            e.undoCaret = e.caret;
            e.canUndo = true;
        }
    } catch (const std::bad_alloc&) {
        notifyParent(window, EN_ERRSPACE);
        return false;
    }
    // The caret lands after the inserted text with nothing selected.
    e.anchor = e.caret = start + int(insert.size());
    e.modified = true;
    e.typing = typed;
    redraw(window, e);
    // Comes last, when text, selection and flags agree, because the parent may query the control
    // while handling the notification.
    changed(window);
    return true;
}

// Swaps the current state with the saved one, so canUndo stays set and a second undo restores the
// change. After "abc" typed into an empty control, the first undo gives "" with caret 0, the
// second "abc" with caret 3.
bool undo(HWND window, Edit& e)
{
    if (!e.canUndo)
        return false;
    std::swap(e.text, e.undoText);
    std::swap(e.anchor, e.undoAnchor);
    std::swap(e.caret, e.undoCaret);
    e.anchor = std::clamp(e.anchor, 0, length(e));
    e.caret = std::clamp(e.caret, 0, length(e));
    e.modified = true;
    // The next typed character must take its own snapshot rather than join the run before the
    // undo.
    e.typing = false;
    redraw(window, e);
    changed(window);
    return true;
}

bool readOnly(HWND window)
{
    return (styleOf(window) & ES_READONLY) != 0;
}

// A password never reaches the clipboard, and an empty selection leaves the clipboard's contents
// as they were.
void copy(const Edit& e)
{
    if (e.password || selStart(e) == selEnd(e))
        return;
    twSetClipboardText(e.text.substr(std::size_t(selStart(e)), std::size_t(selEnd(e) - selStart(e))).c_str());
}

void paste(HWND window, Edit& e)
{
    if (readOnly(window))
        return;
    std::string text = twClipboardText();
    if (!multiLine(window)) {
        // One line takes the clipboard's first line.
        std::size_t stop = text.find_first_of("\r\n");
        if (stop != std::string::npos)
            text.resize(stop);
    }
    // Undoable but not typed, so a paste is an undo step of its own.
    replaceSelection(window, e, text, true, false);
}

void clearSelection(HWND window, Edit& e)
{
    if (!readOnly(window) && selStart(e) != selEnd(e))
        replaceSelection(window, e, std::string(), true, false);
}

// One character before or after the index; a line break counts as one.
int stepBack(const Edit& e, int index)
{
    if (index <= 0)
        return 0;
    // In "a\r\nb" a step back from 3 goes to 1, never between the two characters.
    if (index >= 2 && e.text.compare(std::size_t(index - 2), 2, "\r\n") == 0)
        return index - 2;
    return index - 1;
}

int stepForward(const Edit& e, int index)
{
    if (index >= length(e))
        return length(e);
    // compare stops at the end of the text, so this holds when only one character is left.
    if (e.text.compare(std::size_t(index), 2, "\r\n") == 0)
        return index + 2;
    return index + 1;
}

bool wordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Skips separators, then the word before them: from the end of "one two " (8) it goes to 4.
int wordBack(const Edit& e, int index)
{
    while (index > 0 && !wordChar(e.text[std::size_t(index - 1)]))
        --index;
    while (index > 0 && wordChar(e.text[std::size_t(index - 1)]))
        --index;
    return index;
}

// Skips the rest of the word, then the separators, and so stops at the start of the next word: in
// "one two" from 0 to 4.
int wordForward(const Edit& e, int index)
{
    while (index < length(e) && wordChar(e.text[std::size_t(index)]))
        ++index;
    while (index < length(e) && !wordChar(e.text[std::size_t(index)]))
        ++index;
    return index;
}

bool held(int vk)
{
    // A pressed key sets the top bit of the 16-bit state, which makes it negative.
    return GetKeyState(vk) < 0;
}

// The caret moved by a key: with Shift the anchor stays, without it the
// selection goes (a left or right step from a selection lands on its edge).
void moveCaret(HWND window, Edit& e, int to, bool collapseToEdge = false, bool forward = false)
{
    if (held(VK_SHIFT)) {
        select(window, e, e.anchor, to);
        return;
    }
    // With 2 to 5 selected and the caret at 5, Left lands on 2 rather than 4, and Right on 5.
    if (collapseToEdge && selStart(e) != selEnd(e))
        to = forward ? selEnd(e) : selStart(e);
    select(window, e, to, to);
}

// The position `lines` lines away that lies nearest below the caret's x. The x is measured afresh
// at each call, so passing through a short line moves the column for the steps after it.
int verticalTarget(HWND window, const Edit& e, int lines)
{
    std::vector<int> starts = lineStarts(e, multiLine(window));
    int line = lineOf(starts, e.caret);
    int target = std::clamp(line + lines, 0, int(starts.size()) - 1);
    // With no line to go to, up goes to the start of the line and down to its end.
    if (target == line)
        return lines < 0 ? starts[std::size_t(line)] : lineEnd(e, starts, line);
    int x = caretX(e, starts, e.caret);
    int from = starts[std::size_t(target)];
    int to = lineEnd(e, starts, target);
    Measure measure(e.font);
    for (int i = from; i < to; ++i) {
        // Takes the first character whose right edge lies beyond x; a shorter line yields its end.
        if (measure.width(shown(e, from, i + 1)) > x)
            return i;
    }
    return to;
}

void keyDown(HWND window, Edit& e, int vk)
{
    bool control = held(VK_CONTROL);
    bool multi = multiLine(window);
    std::vector<int> starts = lineStarts(e, multi);
    int line = lineOf(starts, e.caret);
    switch (vk) {
    case VK_LEFT:
        // Only a plain step collapses to the selection's edge; with Control the word jump starts
        // from the caret.
        moveCaret(window, e, control ? wordBack(e, e.caret) : stepBack(e, e.caret), !control, false);
        break;
    case VK_RIGHT:
        moveCaret(window, e, control ? wordForward(e, e.caret) : stepForward(e, e.caret), !control, true);
        break;
    case VK_UP:
        // A single-line control treats up and down as left and right steps, without the collapse
        // to an edge.
        moveCaret(window, e, multi ? verticalTarget(window, e, -1) : stepBack(e, e.caret));
        break;
    case VK_DOWN:
        moveCaret(window, e, multi ? verticalTarget(window, e, 1) : stepForward(e, e.caret));
        break;
    case VK_PRIOR:
        if (multi)
            moveCaret(window, e, verticalTarget(window, e, -visibleLines(e)));
        break;
    case VK_NEXT:
        if (multi)
            moveCaret(window, e, verticalTarget(window, e, visibleLines(e)));
        break;
    case VK_HOME:
        moveCaret(window, e, control ? 0 : starts[std::size_t(line)]);
        break;
    case VK_END:
        moveCaret(window, e, control ? length(e) : lineEnd(e, starts, line));
        break;
    case VK_DELETE:
        if (readOnly(window))
            break;
        if (held(VK_SHIFT)) {
            copy(e);
            clearSelection(window, e);
            break;
        }
        // With nothing selected, the anchor moves over the next character so that replaceSelection
        // removes it; a "\r\n" goes as a whole. Undo brings the character back selected, since the
        // snapshot holds this anchor.
        if (selStart(e) == selEnd(e)) {
            if (e.caret >= length(e))
                break;
            e.anchor = stepForward(e, e.caret);
        }
        replaceSelection(window, e, std::string(), true, false);
        break;
    case VK_INSERT:
        if (control)
            copy(e);
        else if (held(VK_SHIFT))
            paste(window, e);
        break;
    default:
        break;
    }
}

// Handles WM_CHAR, where Control with a letter arrives as a code below 32. Keys without a
// character are keyDown's work.
void character(HWND window, Edit& e, unsigned char c)
{
    switch (c) {
    case 3:  // Control+C
        copy(e);
        return;
    case 22:  // Control+V
        paste(window, e);
        return;
    case 24:  // Control+X
        // Without the password check, cutting would delete text that copy refuses to store.
        if (!readOnly(window) && !e.password) {
            copy(e);
            clearSelection(window, e);
        }
        return;
    case 26:  // Control+Z
        if (!readOnly(window))
            undo(window, e);
        return;
    case 8:  // Backspace
        if (readOnly(window))
            return;
        if (selStart(e) == selEnd(e)) {
            if (e.caret == 0)
                return;
            // Selects the character before the caret for replaceSelection to remove, as Delete
            // does with the one after it.
            e.anchor = stepBack(e, e.caret);
        }
        replaceSelection(window, e, std::string(), true, false);
        return;
    case 13:
        // Marked as typed, so a line break joins the run of characters around it and is undone
        // with them.
        if (multiLine(window) && !readOnly(window))
            replaceSelection(window, e, "\r\n", true, true);
        return;
    default:
        break;
    }
    // Drops the control codes not handled above, Tab among them.
    if (c < 32 || c == 127 || readOnly(window))
        return;
    // The digit check covers typed characters; pasted text does not pass through here.
    if ((styleOf(window) & ES_NUMBER) && !std::isdigit(c)) {
        MessageBeep(0);
        return;
    }
    replaceSelection(window, e, std::string(1, char(c)), true, true);
}

// --- Painting -------------------------------------------------------------------------------

void paint(HWND window, Edit& e, HDC dc)
{
    bool enabled = IsWindowEnabled(window);
    // Asked before the ink is read, because the parent may set the text colour in this context
    // while answering.
    HBRUSH background = askColour(window, dc, readOnly(window) || !enabled ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
    RECT client {};
    GetClientRect(window, &client);
    // Covers the whole client area, margins included, since WM_ERASEBKGND reports it erased
    // without drawing anything.
    FillRect(dc, &client, background);
    COLORREF ink = enabled ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT);
    // The context may be one a caller handed in, so the clipping, font, colours and mode set below
    // are undone at the end.
    int saved = SaveDC(dc);
    IntersectClipRect(dc, e.format.left, e.format.top, e.format.right, e.format.bottom);
    SelectObject(dc, fontOr(e.font));
    SetBkMode(dc, TRANSPARENT);
    bool showSelection = e.focused || (styleOf(window) & ES_NOHIDESEL);
    std::vector<int> starts = lineStarts(e, multiLine(window));
    int height = lineHeight(e);
    int top = textTop(window, e);
    Measure measure(e.font);
    for (int line = e.firstLine; line < int(starts.size()); ++line) {
        int y = top + (line - e.firstLine) * height;
        if (y >= e.format.bottom)
            break;
        int from = starts[std::size_t(line)];
        int to = lineEnd(e, starts, line);
        int x0 = e.format.left - e.scrollX;
        // Clamping the selection to the line cuts it into three pieces. For a line from 4 to 10
        // and a selection from 6 to 20, a is 6 and b is 10: 4 to 6 is plain, 6 to 10 highlighted.
        // A hidden selection makes both the line's end, so the first piece is the whole line.
        int a = showSelection ? std::clamp(selStart(e), from, to) : to;
        int b = showSelection ? std::clamp(selEnd(e), from, to) : to;
        auto draw = [&](int i, int j, COLORREF colour) {
            if (j <= i)
                return;
            std::string piece = shown(e, i, j);
            SetTextColor(dc, colour);
            // Each piece starts at the measured width of all the text before it on the line, so it
            // meets the previous piece.
            TextOut(dc, x0 + measure.width(shown(e, from, i)), y, piece.c_str(), int(piece.size()));
        };
        draw(from, a, ink);
        if (b > a) {
            RECT marked { x0 + measure.width(shown(e, from, a)), y, x0 + measure.width(shown(e, from, b)), y + height };
            fillSys(dc, marked, COLOR_HIGHLIGHT);
            draw(a, b, GetSysColor(COLOR_HIGHLIGHTTEXT));
        }
        draw(b, to, ink);
    }
    // The caret is drawn here as a one-pixel bar, so whatever moves it must invalidate the window.
    if (e.focused && selStart(e) == selEnd(e)) {
        int line = lineOf(starts, e.caret);
        int x = e.format.left - e.scrollX + caretX(e, starts, e.caret);
        int y = top + (line - e.firstLine) * height;
        RECT caret { x, y, x + 1, y + height };
        HBRUSH brush = CreateSolidBrush(ink);
        FillRect(dc, &caret, brush);
        DeleteObject(brush);
    }
    RestoreDC(dc, saved);
}

// --- Messages -------------------------------------------------------------------------------

LRESULT lineMessage(HWND window, Edit& e, UINT message, WPARAM wParam, LPARAM lParam)
{
    bool multi = multiLine(window);
    std::vector<int> starts = lineStarts(e, multi);
    int count = int(starts.size());
    switch (message) {
    case EM_GETLINECOUNT:
        return count;
    case EM_LINEINDEX: {
        // -1 asks for the line with the caret; a line that does not exist answers -1.
        int line = int(wParam) == -1 ? lineOf(starts, e.caret) : int(wParam);
        return line >= 0 && line < count ? starts[std::size_t(line)] : -1;
    }
    case EM_LINEFROMCHAR: {
        int index = int(wParam) == -1 ? e.caret : std::clamp(int(wParam), 0, length(e));
        return lineOf(starts, index);
    }
    case EM_LINELENGTH: {
        // The parameter is a character position, not a line number; the answer is the length of
        // the line holding it, without its break.
        int index = int(wParam) == -1 ? e.caret : int(wParam);
        if (index < 0 || index > length(e))
            return 0;
        int line = lineOf(starts, index);
        return lineEnd(e, starts, line) - starts[std::size_t(line)];
    }
    case EM_GETLINE: {
        // The buffer's first word is its length; nothing is written past it,
        // and no terminating zero is added.
        auto* buffer = reinterpret_cast<char*>(lParam);
        if (!buffer)
            return 0;
        // Read before the text is copied, since the copy overwrites this word.
        WORD room = 0;
        std::memcpy(&room, buffer, sizeof room);
        int line = multi ? int(wParam) : 0;
        if (line < 0 || line >= count)
            return 0;
        int from = starts[std::size_t(line)];
        std::size_t copied = std::min<std::size_t>(room, std::size_t(lineEnd(e, starts, line) - from));
        std::memcpy(buffer, e.text.data() + from, copied);
        return LRESULT(copied);
    }
    case EM_GETFIRSTVISIBLELINE: {
        if (multi)
            return e.firstLine;
        // One line has no line number to give, so the answer is the character at the left edge,
        // which depends on scrollX.
        return charFromPoint(window, e, POINT { e.format.left, textTop(window, e) });
    }
    case EM_LINESCROLL: {
        if (!multi)
            return FALSE;
        // lParam counts lines and wParam average character widths; both may be negative. The caret
        // stays where it is, even out of view.
        e.firstLine = std::clamp(e.firstLine + int(lParam), 0, count - 1);
        e.scrollX = std::max(0, e.scrollX + int(wParam) * int(fontCell(e.font).cx));
        updateScrollBars(window, e);
        InvalidateRect(window, nullptr, TRUE);
        return TRUE;
    }
    case EM_SCROLL: {
        if (!multi)
            return FALSE;
        int step = 0;
        switch (wParam) {
        case SB_LINEUP:
            step = -1;
            break;
        case SB_LINEDOWN:
            step = 1;
            break;
        case SB_PAGEUP:
            step = -visibleLines(e);
            break;
        case SB_PAGEDOWN:
            step = visibleLines(e);
            break;
        default:
            return FALSE;
        }
        int before = e.firstLine;
        e.firstLine = std::clamp(e.firstLine + step, 0, count - 1);
        updateScrollBars(window, e);
        InvalidateRect(window, nullptr, TRUE);
        return MAKELRESULT(e.firstLine - before, TRUE);
    }
    default:
        return 0;
    }
}

// Replaces the whole text and forgets selection, scrolling and undo; a null pointer means an empty
// text. It neither redraws nor notifies, so that it can run at WM_NCCREATE; WM_SETTEXT does both
// afterwards.
void setText(HWND window, Edit& e, LPCSTR text)
{
    e.text = converted(window, text ? text : "");
    e.anchor = e.caret = 0;
    e.firstLine = 0;
    e.scrollX = 0;
    e.modified = false;
    e.canUndo = false;
    e.undoText.clear();
    e.typing = false;
}

} // namespace

LRESULT CALLBACK editProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        Edit* made = edits().make(window);
        auto* create = reinterpret_cast<CREATESTRUCT*>(lParam);
        // The name field may hold a resource number instead of a pointer, which must not be read
        // as text.
        if (create && create->lpszName && !IS_INTRESOURCE(create->lpszName))
            setText(window, *made, create->lpszName);
        if (create && (DWORD(create->style) & ES_PASSWORD))
            made->password = '*';
    }
    // Messages that arrive before the state is made or after it is dropped get default handling.
    Edit* state = edits().find(window);
    if (!state)
        return DefWindowProc(window, message, wParam, lParam);
    Edit& e = *state;
    switch (message) {
    case WM_NCDESTROY:
        // `e` refers to freed memory from here on, so nothing below may touch it.
        edits().drop(window);
        return DefWindowProc(window, message, wParam, lParam);
    case WM_CREATE:
    case WM_SIZE:
        placeFormat(window, e);
        showCaret(window, e);
        return 0;
    case WM_SETTEXT:
        setText(window, e, reinterpret_cast<LPCSTR>(lParam));
        // Hands on the converted text, so the window's own copy has the same case as the
        // control's.
        DefWindowProc(window, message, wParam, reinterpret_cast<LPARAM>(e.text.c_str()));
        redraw(window, e);
        changed(window);
        return TRUE;
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<LPSTR>(lParam);
        if (!buffer || wParam == 0)
            return 0;
        // wParam counts the terminating zero: with 5, "hello" gives "hell" and answers 4.
        std::size_t copied = std::min<std::size_t>(e.text.size(), wParam - 1);
        std::memcpy(buffer, e.text.data(), copied);
        buffer[copied] = '\0';
        return LRESULT(copied);
    }
    case WM_GETTEXTLENGTH:
        return length(e);
    case EM_GETSEL: {
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = DWORD(selStart(e));
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = DWORD(selEnd(e));
        return MAKELRESULT(selStart(e), selEnd(e));
    }
    case EM_SETSEL: {
        int start = int(wParam);
        int end = int(lParam);
        // A start of -1 drops the selection and keeps the caret in place.
        if (start == -1) {
            select(window, e, e.caret, e.caret);
            return 0;
        }
        // A negative end means the end of the text, so 0 and -1 select everything, with the caret
        // at the end.
        if (end < 0 || end > length(e))
            end = length(e);
        select(window, e, std::min(start < 0 ? 0 : start, length(e)), end);
        return 0;
    }
    case EM_REPLACESEL:
        replaceSelection(window, e, lParam ? reinterpret_cast<LPCSTR>(lParam) : "", wParam != 0, false);
        return 0;
    case EM_GETMODIFY:
        return e.modified;
    case EM_SETMODIFY:
        e.modified = wParam != 0;
        return 0;
    case EM_CANUNDO:
        return e.canUndo;
    case EM_UNDO:
    case WM_UNDO:
        return undo(window, e);
    case EM_EMPTYUNDOBUFFER:
        e.canUndo = false;
        e.undoText.clear();
        return 0;
    case EM_LIMITTEXT:
        // Zero asks for the largest limit. A longer text already present is not shortened.
        e.limit = wParam ? UINT(wParam) : kEditMaximumLimit;
        return 0;
    case EM_GETLIMITTEXT:
        return LRESULT(e.limit);
    case EM_SETREADONLY: {
        DWORD style = styleOf(window);
        // The style bit is the only record of read-only; readOnly asks it each time.
        SetWindowLong(window, GWL_STYLE, LONG(wParam ? style | ES_READONLY : style & ~ES_READONLY));
        InvalidateRect(window, nullptr, TRUE);
        return TRUE;
    }
    case EM_SETPASSWORDCHAR: {
        // Zero turns masking off. The style bit follows so that the window's style agrees with the
        // state.
        e.password = char(wParam);
        DWORD style = styleOf(window);
        SetWindowLong(window, GWL_STYLE, LONG(e.password ? style | ES_PASSWORD : style & ~ES_PASSWORD));
        redraw(window, e);
        return 0;
    }
    case EM_GETPASSWORDCHAR:
        return static_cast<unsigned char>(e.password);
    case EM_SETMARGINS: {
        int fromFont = int(fontCell(e.font).cx) / 2;
        if (wParam == EC_USEFONTINFO) {
            e.leftMargin = e.rightMargin = fromFont;
        } else {
            // Only the flagged margins change; 0xFFFF stands for the font-based width, half an
            // average character.
            if (wParam & EC_LEFTMARGIN)
                e.leftMargin = LOWORD(lParam) == 0xFFFF ? fromFont : LOWORD(lParam);
            if (wParam & EC_RIGHTMARGIN)
                e.rightMargin = HIWORD(lParam) == 0xFFFF ? fromFont : HIWORD(lParam);
        }
        // New margins override a rectangle set earlier with EM_SETRECT.
        e.formatSet = false;
        placeFormat(window, e);
        redraw(window, e);
        return 0;
    }
    case EM_GETMARGINS:
        return MAKELRESULT(e.leftMargin, e.rightMargin);
    case EM_GETRECT:
        if (lParam)
            *reinterpret_cast<RECT*>(lParam) = e.format;
        return 0;
    case EM_SETRECT:
    case EM_SETRECTNP:
        if (lParam) {
            e.format = *reinterpret_cast<const RECT*>(lParam);
            e.formatSet = true;
        } else {
            e.formatSet = false;
            placeFormat(window, e);
        }
        // EM_SETRECTNP differs only in leaving the repaint to the caller.
        if (message == EM_SETRECT)
            redraw(window, e);
        return 0;
    case EM_SCROLLCARET:
        redraw(window, e);
        return TRUE;
    case EM_GETHANDLE:
        // The text lives in the control, not in a local heap block a
        // caller could hold.
        return 0;
    case EM_SETHANDLE:
        return 0;
    case EM_FMTLINES:
        e.softBreaks = wParam != 0;
        return e.softBreaks;
    case EM_SETWORDBREAKPROC:
        e.wordBreak = lParam;
        return 0;
    case EM_GETWORDBREAKPROC:
        return e.wordBreak;
    case EM_GETLINECOUNT:
    case EM_LINEINDEX:
    case EM_LINEFROMCHAR:
    case EM_LINELENGTH:
    case EM_GETLINE:
    case EM_GETFIRSTVISIBLELINE:
    case EM_LINESCROLL:
    case EM_SCROLL:
        return lineMessage(window, e, message, wParam, lParam);
    case WM_CUT:
        if (!readOnly(window) && !e.password) {
            copy(e);
            clearSelection(window, e);
        }
        return 0;
    case WM_COPY:
        copy(e);
        return 0;
    case WM_PASTE:
        paste(window, e);
        return 0;
    case WM_CLEAR:
        clearSelection(window, e);
        return 0;
    case WM_CHAR:
        character(window, e, static_cast<unsigned char>(wParam));
        return 0;
    case WM_KEYDOWN:
        keyDown(window, e, int(wParam));
        return 0;
    case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        // Asks the dialog for every key, so that Return reaches the control as a line break.
        if (multiLine(window) && (styleOf(window) & ES_WANTRETURN))
            code |= DLGC_WANTALLKEYS;
        return code;
    }
    case WM_LBUTTONDOWN: {
        if (GetFocus() != window)
            SetFocus(window);
        // Keeps mouse moves coming when the drag leaves the window, which is what lets it scroll.
        SetCapture(window);
        e.selecting = true;
        // The casts to short keep negative coordinates, which occur left of or above the window
        // during a drag.
        int index = charFromPoint(window, e, POINT { short(LOWORD(lParam)), short(HIWORD(lParam)) });
        // Shift keeps the old anchor and so extends the selection to the click.
        select(window, e, (wParam & MK_SHIFT) ? e.anchor : index, index);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (e.selecting)
            select(window, e, e.anchor, charFromPoint(window, e, POINT { short(LOWORD(lParam)), short(HIWORD(lParam)) }));
        return 0;
    case WM_LBUTTONUP:
        if (e.selecting) {
            // Cleared first, as releasing the capture sends WM_CAPTURECHANGED back here.
            e.selecting = false;
            ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        e.selecting = false;
        return 0;
    case WM_LBUTTONDBLCLK: {
        int index = charFromPoint(window, e, POINT { short(LOWORD(lParam)), short(HIWORD(lParam)) });
        int from = index;
        int to = index;
        // Widens both ways over word characters; a click with none on either side leaves just a
        // caret.
        while (from > 0 && wordChar(e.text[std::size_t(from - 1)]))
            --from;
        while (to < length(e) && wordChar(e.text[std::size_t(to)]))
            ++to;
        select(window, e, from, to);
        return 0;
    }
    case WM_SETFOCUS:
        e.focused = true;
        InvalidateRect(window, nullptr, TRUE);
        notifyParent(window, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        e.focused = false;
        // Typing after the focus returns starts a new undo step.
        e.typing = false;
        InvalidateRect(window, nullptr, TRUE);
        notifyParent(window, EN_KILLFOCUS);
        return 0;
    case WM_ENABLE:
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_SETFONT:
        e.font = reinterpret_cast<HFONT>(wParam);
        // The new font changes line height and widths, so the caret's scroll position and the bars
        // are worked out again even when no redraw is asked for.
        placeFormat(window, e);
        showCaret(window, e);
        if (LOWORD(lParam))
            InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(e.font);
    case WM_ERASEBKGND:
        // Claims the background is erased; paint fills it in the same pass as the text, which
        // avoids flicker.
        return 1;
    case WM_PAINT: {
        PaintContext context(window, wParam);
        if (context.dc())
            paint(window, e, context.dc());
        return 0;
    }
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

} // namespace tw::controls
