// The edit control view: its settings and sizes, the native "EDIT" window,
// the moments the typed text becomes the value, and the numeric key filter.
#include <strtype.hpp>

#include "editors/textcounts.hpp"
#include "glue/viewsatomlist.hpp"

#include <sizeprop.hpp>
#include <style.hpp>
#include <viewhelpers.hpp>
#include <viewsregister.hpp>

#include <typeel.hpp>

#include <enumvalue.hpp>
#include <keldebug.hpp>
#include <kelsystem.hpp>
#include <table.hpp>

#include <platform/controls.hpp>
#include <platform/gdi.hpp>
#include <platform/input.hpp>
#include <platform/messages.hpp>
#include <platform/window.hpp>

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

const KelAtom kScrollbars("Scrollbars");
const KelAtom kCharacterStyle("Character Style");
const KelAtom kSelectOnFocus("Select On Focus");
const KelAtom kMultiLine("Multi-Line");
const KelAtom kSizeToTextKey("Size To Text");
const KelAtom kCaptionIsVisibleCurrent("Caption Is Visible");
const KelAtom kScrollBarStyleName("KelScrollBarStyle");
const KelAtom kCharacterStyleName("KelCharacterStyle");
const KelAtom kPrettyName("Edit Control");
const KelAtom kInteractorName("Type In String");
const KelAtom kFloatType("KelNum<float>");
const KelAtom kDoubleType("KelNum<double>");

// What a control holds at most when its text is read back.
constexpr long kMaxReadLength = 65534;

// Types whose text may start with a sign. For a type not listed here the numeric filter refuses
// both '-' and '+'.
const KelAtom kSignedTypes[] = { KelAtom("KelNum<short>"), KelAtom("KelNum<int>"),   KelAtom("KelNum<char>"),
                                 KelAtom("KelNum<long>"),  KelAtom("KelNum<float>"), KelAtom("KelNum<double>"),
                                 KelAtom("KelNum<long double>") };

// The keys a numeric control always takes: Ctrl+A, Ctrl+C, Backspace,
// Enter, Ctrl+V, Ctrl+X, Ctrl+Z.
constexpr short kControlKeys[] = { 1, 3, 8, 13, 22, 24, 26 };

// Pairs the number with the name of its enumeration, so the property table holds an enumeration
// value and not a bare long.
KelData enumValue(const KelAtom& enumeration, long value)
{
    return KelData(KelEnum(static_cast<_KelAtomRecord*>(enumeration), value));
}

// Clears a flag for one scope and puts its value back after.
class FlagOff {
public:
    // Puts back the value found on entry, not simply true, so a nested use leaves the flag off
    // until the outermost scope ends. The flag must outlive this object, which holds only a
    // reference to it.
    explicit FlagOff(bool& flag) : fFlag(flag), fWas(flag) { fFlag = false; }
    ~FlagOff() { fFlag = fWas; }
    FlagOff(const FlagOff&) = delete;
    FlagOff& operator=(const FlagOff&) = delete;

private:
    bool& fFlag;
    bool fWas;
};

} // namespace

IMPLEMENT_DYNAMIC(KelStringType, CEdit)

WNDPROC KelStringType::fFunc = nullptr;

KelStringType::KelStringType()
{
    setInteractorName(kInteractorName);
    isControlView(true);
    // Of the frame parts only the border and the filling are shown. getProperties and
    // setProperties set the same fixed parts again after the base class has run.
    borderIsShowing(true);
    borderHeightIsShowing(false);
    marginIsShowing(false);
    titleIsShowing(false);
    filledIsShowing(true);
    filledHeightIsShowing(false);
    setEditorView(true);
    isSystemControl(true);
    isOwnWindow(true);
}

// CEdit is built fresh and not copied, so the new view starts without a native window;
// createStringType makes one when the view is mapped.
KelStringType::KelStringType(const KelStringType& other) : KelView(other), KelBridge(other), CEdit()
{
    copySettings(other);
}

KelStringType& KelStringType::operator=(const KelStringType& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelView::operator=(other);
    KelBridge::operator=(other);
    copySettings(other);
    return *this;
}

// Shared by the copy constructor and the assignment. It copies members only and sends nothing to a
// native control; the text limit, for one, reaches the control in mapParent.
void KelStringType::copySettings(const KelStringType& other)
{
    fString = other.fString;
    // A filter's data is its own view's (or its editor's): a copy has no
    // filter until mapParent or its editor registers one.
    fKeyFilter = nullptr;
    fKeyFilterData = nullptr;
    fMinWidth = other.fMinWidth;
    fDesiredWidth = other.fDesiredWidth;
    fMaxWidth = other.fMaxWidth;
    fMinHeight = other.fMinHeight;
    fDesiredHeight = other.fDesiredHeight;
    fMaxHeight = other.fMaxHeight;
    fExtraHeight = other.fExtraHeight;
    fMinChars = other.fMinChars;
    fDesiredChars = other.fDesiredChars;
    fMaxChars = other.fMaxChars;
    fMinLines = other.fMinLines;
    fDesiredLines = other.fDesiredLines;
    fMaxLines = other.fMaxLines;
    fScrollBars = other.fScrollBars;
    fKeyAccepted = other.fKeyAccepted;
    fForceText = other.fForceText;
    fSizeToText = other.fSizeToText;
    fSetOnEveryKey = other.fSetOnEveryKey;
    fUsesDefaultKey = other.fUsesDefaultKey;
    fPassword = other.fPassword;
    fReadOnly = other.fReadOnly;
    fWordWrap = other.fWordWrap;
    fClientEdge = other.fClientEdge;
    fWindowEdge = other.fWindowEdge;
    fSelectOnFocus = other.fSelectOnFocus;
    fHadSelection = other.fHadSelection;
    fMultiLine = other.fMultiLine;
    fTextLimit = other.fTextLimit;
}

KelStringType::~KelStringType()
{
    // Comes before DestroyWindow, which delivers messages to this window before it returns, while
    // the view is already being torn down.
    markGoing();
    if (GetSafeHwnd())
        DestroyWindow();
}

// The one way most methods here reach the control. Without a window it returns 0, so the queries
// built on it answer 0 or false and the commands do nothing.
LRESULT KelStringType::send(UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND window = GetSafeHwnd();
    return window ? ::SendMessage(window, message, wParam, lParam) : 0;
}

// False without a window or a parent container, and also when the parent container's window object
// is this very view. destroyStringType relies on that to leave such a window alone.
bool KelStringType::ownsWindow() const
{
    KelContainer* parent = getParentContainer();
    return GetSafeHwnd() && parent && parent->getCWnd() != static_cast<const CWnd*>(this);
}

// ==== the value and the text

void KelStringType::setString(KelString& text)
{
    // Setting the text can raise EN_CHANGE. With the flag still on, handleEvent would answer by
    // calling commitText, which calls setString again, in the middle of this change.
    FlagOff everyKey(fSetOnEveryKey);
    fString = text;
    if (fForceText || fString.compare(getText()) != 0) {
        setText(fString);
        // The control and the value agree again: nothing is left to commit.
        fModified = 0;
    }
}

// The result refers to fText, which the next call overwrites. A caller that needs the text across
// another call has to copy it, as commitText does.
KelString& KelStringType::getText()
{
    HWND window = GetSafeHwnd();
    if (!window) {
        // Before the control exists the value itself is the text.
        fText = fString;
        return fText;
    }
    const long length = std::min(static_cast<long>(::SendMessage(window, WM_GETTEXTLENGTH, 0, 0)), kMaxReadLength);
    // One more than the length for the terminator: a text of 5 characters gets 6 bytes, and
    // WM_GETTEXT is told 6. A negative length counts as 0, so the buffer is never empty.
    std::vector<char> buffer(static_cast<std::size_t>(std::max(length, 0L)) + 1, '\0');
    const long copied = static_cast<long>(
        ::SendMessage(window, WM_GETTEXT, WPARAM(buffer.size()), reinterpret_cast<LPARAM>(buffer.data())));
    fText = KelString(buffer.data(), 0);
    if (copied <= 0)
        fText = "";
    return fText;
}

void KelStringType::setText(KelString& text)
{
    // A null string is sent as empty text, since the control needs a valid pointer to characters.
    const char* characters = text.isNull() ? "" : static_cast<const char*>(text);
    send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(characters));
}

KelData KelStringType::getData()
{
    return KelData(getText());
}

void KelStringType::receiveFromEditor(const KelData& value)
{
    // A value without text (an object, a table) leaves the view as it is.
    const KelType type = value.getType();
    if (type != kelStringType && type != kelAtomType && !value.isPrimitiveType())
        return;
    // Numbers and other primitive values are turned into their text here.
    KelString text(value);
    setString(text);
}

// What the user typed goes to the view's value and on to its editor, which
// gives it to the edited object.
void KelStringType::commitText()
{
    // With forcing off, setString finds the typed text equal to the control's and sends no
    // WM_SETTEXT, which would move the caret to the start while the user types. Only fString
    // changes. Forcing is on again before sendToEditor, so a value that comes back through
    // receiveFromEditor is always written to the control.
    fForceText = false;
    KelString typed(getText());
    setString(typed);
    fForceText = true;
    sendToEditor(KelData(fString), false);
}

// ==== the native control, one message each

bool KelStringType::undo()
{
    return send(EM_UNDO) != 0;
}

void KelStringType::emptyUndoBuffer()
{
    send(EM_EMPTYUNDOBUFFER);
}

bool KelStringType::formatLines(bool addEol)
{
    // With addEol set, the soft breaks of word wrapping become part of what getText reads, and so
    // of the value that is committed.
    return send(EM_FMTLINES, WPARAM(addEol)) != 0;
}

long KelStringType::getFirstVisibleLine()
{
    return static_cast<long>(send(EM_GETFIRSTVISIBLELINE));
}

long KelStringType::getMemoryHandle()
{
    return static_cast<long>(send(EM_GETHANDLE));
}

long KelStringType::setMemoryHandle(long handle)
{
    return static_cast<long>(send(EM_SETHANDLE, WPARAM(handle)));
}

// Returns the number of characters copied, at most max. With no window, or a line the control does
// not have, out is empty and the result is 0.
long KelStringType::getLine(long line, KelString& out, KelNum<short> max)
{
    const long count = static_cast<short>(max);
    // A maximum of 0 or less reads nothing: the buffer's first word would
    // tell the control to copy into room there is not.
    if (count <= 0 || !GetSafeHwnd()) {
        out = "";
        return 0;
    }
    // EM_GETLINE reads its limit from the first word of the buffer and then writes the characters
    // over it. For a max of 10 the buffer has 22 bytes and starts with the number 10; even a max
    // of 1 leaves room for the word.
    std::vector<char> buffer(static_cast<std::size_t>(2 * count + 2), '\0');
    const auto word = static_cast<unsigned short>(count);
    // Copied byte by byte, as a char buffer may not be written through a pointer to short.
    std::copy_n(reinterpret_cast<const char*>(&word), sizeof word, buffer.data());
    long copied = static_cast<long>(send(EM_GETLINE, WPARAM(line), reinterpret_cast<LPARAM>(buffer.data())));
    copied = std::clamp(copied, 0L, count);
    // EM_GETLINE adds no terminator, so the text is cut to the copied length before it is made a
    // string.
    out = KelString(std::string(buffer.data(), static_cast<std::size_t>(copied)).c_str(), 0);
    if (copied == 0)
        out = "";
    return copied;
}

long KelStringType::getLineCount()
{
    return static_cast<long>(send(EM_GETLINECOUNT));
}

bool KelStringType::getModify()
{
    return send(EM_GETMODIFY) != 0;
}

void KelStringType::setModify(bool modify)
{
    send(EM_SETMODIFY, WPARAM(modify));
}

char KelStringType::getPassWordChar()
{
    return static_cast<char>(send(EM_GETPASSWORDCHAR));
}

void KelStringType::setPassWordChar(char c)
{
    // The cast keeps a character above 127 from being sign-extended: with a signed char, 0xE9
    // would otherwise be sent as a huge number and not as 233.
    send(EM_SETPASSWORDCHAR, WPARAM(static_cast<unsigned char>(c)));
}

long KelStringType::setReadOnly(bool readOnly)
{
    // Changes the live control only. fReadOnly, which decides the style when the control is
    // created again, keeps its value.
    return static_cast<long>(send(EM_SETREADONLY, WPARAM(readOnly)));
}

void KelStringType::getRect(KelRect& rect)
{
    // Zeroed first, so without a window the caller gets an empty rectangle at 0,0.
    RECT r {};
    send(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
    rect = KelRect(r.left, r.top, r.right, r.bottom);
}

void KelStringType::setRect(KelRect& rect)
{
    RECT r { static_cast<LONG>(rect.left), static_cast<LONG>(rect.top), static_cast<LONG>(rect.right),
             static_cast<LONG>(rect.bottom) };
    send(EM_SETRECT, 0, reinterpret_cast<LPARAM>(&r));
}

// Like setRect, except that the control does not redraw itself.
void KelStringType::setRectNP(KelRect& rect)
{
    RECT r { static_cast<LONG>(rect.left), static_cast<LONG>(rect.top), static_cast<LONG>(rect.right),
             static_cast<LONG>(rect.bottom) };
    send(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&r));
}

// The positions come back through start and end, both 0 without a window. The returned number
// packs them into 16 bits each, so for positions above 65535 only start and end can be used.
long KelStringType::getControlSelect(long& start, long& end)
{
    DWORD first = 0;
    DWORD last = 0;
    const LRESULT result = send(EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
    start = static_cast<long>(first);
    end = static_cast<long>(last);
    return static_cast<long>(result);
}

void KelStringType::setControlSelect(long start, long end)
{
    // A start of 0 with an end of -1 selects the whole text; handleTabIn, handleAccelerator and
    // the focus handling use that pair.
    send(EM_SETSEL, WPARAM(start), LPARAM(end));
}

int KelStringType::getCursorPosition()
{
    long start = 0;
    long end = 0;
    getControlSelect(start, end);
    // A caret has a position only when nothing is selected: 4 to 4 gives 4, while 4 to 7 gives -1.
    return start == end ? static_cast<int>(start) : -1;
}

long KelStringType::getWordBreakProc()
{
    return static_cast<long>(send(EM_GETWORDBREAKPROC));
}

long KelStringType::setWordBreakProc(long wordBreakProc)
{
    return static_cast<long>(send(EM_SETWORDBREAKPROC, 0, LPARAM(wordBreakProc)));
}

long KelStringType::getLineFromChar(long index)
{
    return static_cast<long>(send(EM_LINEFROMCHAR, WPARAM(index)));
}

long KelStringType::getCharFromLine(long line)
{
    return static_cast<long>(send(EM_LINEINDEX, WPARAM(line)));
}

long KelStringType::getLineLength(long line)
{
    return static_cast<long>(send(EM_LINELENGTH, WPARAM(line)));
}

bool KelStringType::scrollText(long vertical, long horizontal)
{
    // The message takes the horizontal amount first, the reverse of this method's parameters.
    return send(EM_LINESCROLL, WPARAM(horizontal), LPARAM(vertical)) != 0;
}

void KelStringType::replaceSelect(KelString& text)
{
    const char* characters = text.isNull() ? "" : static_cast<const char*>(text);
    // FALSE means the control's undo does not bring the replaced text back.
    send(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(characters));
}

long KelStringType::scroll(int scrollType)
{
    return static_cast<long>(send(EM_SCROLL, WPARAM(scrollType)));
}

long KelStringType::scrollCaret()
{
    return static_cast<long>(send(EM_SCROLLCARET));
}

long KelStringType::limitText(long count)
{
    return static_cast<long>(send(EM_LIMITTEXT, WPARAM(count)));
}

void KelStringType::setStringLength(long count)
{
    // A negative count means no limit of its own: neither this method nor mapParent then sends
    // one. Zero is sent, and the control takes it as its largest possible limit.
    fTextLimit = count;
    // Before the control exists the limit waits for mapParent.
    if (count >= 0 && GetSafeHwnd())
        limitText(count);
}

// There is one filter at a time and the last registration wins, whether it comes from mapParent or
// from an editor. The data pointer is not owned, so whatever it points to must live as long as the
// filter is in use.
void KelStringType::registerFilterFunc(KelKeyFilterFunc filter, void* data)
{
    fKeyFilter = filter;
    fKeyFilterData = data;
}

void KelStringType::selectChars(short start, short end)
{
    if (ownsWindow())
        setControlSelect(start, end);
}

bool KelStringType::selectionIsEmpty()
{
    long start = 0;
    long end = 0;
    getControlSelect(start, end);
    // Also true without a window, where both positions stay 0.
    return start == end;
}

// ==== sizes

void KelStringType::requestNewBounds(KelView* requester, bool fromParent)
{
    // Turns the counts of characters and lines into pixel sizes; computeDesired goes the other
    // way. Without a style the character width and text height are 0, which leaves every width at
    // 2.
    KelStyle* style = getStyle();
    const long charWidth = style ? style->averageCharWidth() : 0;
    const long textHeight = style ? style->textHeight() : 0;
    TEXTMETRICA metric {};
    const bool hasMetric = style && style->getTextMetric(metric);
    fExtraHeight = kelIsWin95Interface() ? 2 : (hasMetric ? 2 * metric.tmDescent : 0);
    // Two pixels are added to each width: 10 characters of 7 pixels make 72. computeDesired has to
    // use the same sum.
    fMinWidth = fMinChars * charWidth + 2;
    fDesiredWidth = fDesiredChars * charWidth + 2;
    fMaxWidth = fMaxChars * charWidth + 2;
    long textWidth = 0;
    if (fMultiLine) {
        fMinHeight = fMinLines * textHeight + fExtraHeight;
        fDesiredHeight = fDesiredLines * textHeight + fExtraHeight;
        fMaxHeight = fMaxLines * textHeight + fExtraHeight;
        if (fSizeToText && style) {
            KelRect bounds;
            style->getTextBounds(static_cast<const char*>(getText()), bounds, false);
            // The text's height is kept between the minimum and the maximum, and all three heights
            // then become that one number, so the layout has no choice left. With a minimum of 20,
            // a maximum of 40 and a text 55 high, all are 40.
            fMinHeight = std::min(std::max(fMinHeight, bounds.height()), fMaxHeight);
            fDesiredHeight = fMaxHeight = fMinHeight;
            textWidth = bounds.width() + 2;
        }
    } else {
        // A single line has one fixed height, whatever the line counts say.
        fMinHeight = fDesiredHeight = fMaxHeight = textHeight + fExtraHeight;
        if (fSizeToText)
            textWidth = getTextWidth(getText(), -1, false) + 2;
    }
    if (fSizeToText) {
        // The same rule for the width: the text may widen the view up to fMaxWidth and never
        // beyond it.
        fMinWidth = std::min(std::max(fMinWidth, textWidth), fMaxWidth);
        fDesiredWidth = fMaxWidth = fMinWidth;
    }
    // The base class takes over only after the sizes are set.
    KelView::requestNewBounds(requester, fromParent);
}

// Reads the counts back from the size the view has now. The division drops what does not fill a
// character: a width of 75 at 7 pixels gives 10 characters, which makes a width of 72.
void KelStringType::computeDesired()
{
    KelStyle* style = getStyle();
    const long charWidth = style ? style->averageCharWidth() : 0;
    const long textHeight = style ? style->textHeight() : 0;
    // Without a character width the counts stay as they are; this also keeps the division from
    // dividing by 0.
    if (charWidth > 0) {
        fDesiredChars = drawableWidth() / charWidth;
        // The maximum is raised when the view is already wider, so that minimum, desired and
        // maximum stay in order.
        if (fDesiredChars > fMaxChars) {
            fMaxChars = fDesiredChars;
            fMaxWidth = fMaxChars * charWidth + 2;
        }
        fMinChars = fDesiredChars;
        fMinWidth = fMinChars * charWidth + 2;
    }
    // The line counts are touched only where more than one line is possible.
    if (fMaxLines > 1 && textHeight > 0) {
        fDesiredLines = getBounds().height() / textHeight;
        if (fDesiredLines > fMaxLines) {
            fMaxLines = fDesiredLines;
            fMaxHeight = fMaxLines * textHeight + fExtraHeight;
        }
        fMinLines = fDesiredLines;
        fMinHeight = fMinLines * textHeight + fExtraHeight;
    }
    fDesiredWidth = fDesiredChars * charWidth + 2;
    if (fMultiLine)
        fDesiredHeight = fDesiredLines * textHeight + fExtraHeight;
}

void KelStringType::adjustSize(long width, long height)
{
    KelStyle* style = getStyle();
    const long charWidth = style ? style->averageCharWidth() : 0;
    const long textHeight = style ? style->textHeight() : 0;
    if (charWidth > 0)
        fDesiredChars = width / charWidth;
    // As with the width, a missing text height leaves the old count in place and avoids a division
    // by 0.
    if (textHeight > 0)
        fDesiredLines = height / textHeight;
    KelView::adjustSize(width, height);
}

long KelStringType::getBorderThickness()
{
    long thickness = KelView::getBorderThickness();
    // Each edge adds 2 only under this interface, so a control with both is 4 thicker than the
    // base class says.
    if (kelIsWin95Interface()) {
        if (fClientEdge)
            thickness += 2;
        if (fWindowEdge)
            thickness += 2;
    }
    return thickness;
}

void KelStringType::draw(KelRect area)
{
    // On the screen the native control paints itself. Only a metafile, which has no live control
    // in it, needs the view's own drawing.
    if (metaFileDraw())
        KelView::draw(area);
}

// ==== properties

KelString KelStringType::getPrettyName()
{
    return KelString(kPrettyName);
}

KelTable& KelStringType::getProperties(bool sheet)
{
    KelTable& table = KelView::getProperties(sheet);
    table.setOrDefault(kelAtomBorder, KelData(borderIsShowing()), KelData(true), sheet);
    table.setOrDefault(kScrollbars, enumValue(kScrollBarStyleName, fScrollBars),
                       enumValue(kScrollBarStyleName, kelNoScrollBars), sheet);
    borderHeightIsShowing(false);
    filledHeightIsShowing(false);
    marginIsShowing(false);
    titleIsShowing(false);
    filledIsShowing(true);
    // Entries the table may hold after the base class's part, for frame parts this view keeps
    // fixed. They are removed so that the listed properties match what can be changed.
    for (const KelAtom* key : { &kelAtomBorderHeight, &kelAtomBackground, &kelAtomBackgroundHeight, &kelAtomMargin,
                                &kelAtomCaptionIsVisible, &kCaptionIsVisibleCurrent })
        table.delIfExists(*key);
    table.setOrDefault(kelAtomClientEdge, KelData(fClientEdge), KelData(true), sheet);
    table.setOrDefault(kelAtomWindowEdge, KelData(fWindowEdge), KelData(false), sheet);
    getBridgeProperties(table, sheet);
    setupSizeProperty(table, sheet);
    table.setOrDefault(kSizeToTextKey, KelData(fSizeToText), KelData(false), sheet);
    table.setOrDefault(kelAtomSetOnEveryKey, KelData(fSetOnEveryKey), KelData(false), sheet);
    table.setOrDefault(kelAtomUsesPasswordStyle, KelData(fPassword), KelData(false), sheet);
    table.setOrDefault(kelAtomReadOnly, KelData(fReadOnly), KelData(false), sheet);
    table.setOrDefault(kCharacterStyle, enumValue(kCharacterStyleName, fCharacterStyle),
                       enumValue(kCharacterStyleName, kelAllCharacters), sheet);
    table.setOrDefault(kSelectOnFocus, KelData(fSelectOnFocus), KelData(false), sheet);
    table.setOrDefault(kMultiLine, KelData(fMultiLine), KelData(false), sheet);
    // Both settings mean something only with several lines; setProperties likewise forces them off
    // for a single line.
    if (fMultiLine) {
        table.setOrDefault(kelAtomUsesDefaultKey, KelData(fUsesDefaultKey), KelData(true), sheet);
        table.setOrDefault(kelAtomDoWordWrap, KelData(fWordWrap), KelData(false), sheet);
    }
    return table;
}

void KelStringType::setupSizeProperty(KelTable& table, bool sheet)
{
    kelListTextCounts(*this, table, sheet, fMultiLine,
                      KelTextCounts { fMinLines, fDesiredLines, fMaxLines, fMinChars, fDesiredChars, fMaxChars });
}

void KelStringType::setProperties(KelTable& instance, KelTable& local, bool sheet)
{
    KelView::setProperties(instance, local, sheet);
    borderIsShowing(static_cast<bool>(propertyNameChanged(kelAtomShowBorder, kelAtomBorder, instance, KelData(true))));
    borderHeightIsShowing(false);
    filledHeightIsShowing(false);
    marginIsShowing(false);
    titleIsShowing(false);
    filledIsShowing(true);
    fClientEdge = static_cast<bool>(propertyNameChanged(kelAtomShowClientBevel, kelAtomClientEdge, instance, KelData(true)));
    fWindowEdge =
        static_cast<bool>(propertyNameChanged(kelAtomShowWindowBevel, kelAtomWindowEdge, instance, KelData(false)));
    setBridgeProperties(instance, local, sheet);
    // Read before the next line overwrites it, to tell switching the setting on from its having
    // been on already.
    const bool wasSizeToText = fSizeToText;
    fSizeToText = static_cast<bool>(propertyNameChanged(kelAtomSizeToText, kSizeToTextKey, instance, KelData(false)));
    if (sheet) {
        // When the setting has just been switched on, the minimum count drops to 0 characters. The
        // minimum width then starts at 2 pixels, so the text decides the width up to the maximum.
        readSizeProperty(instance);
        if (fSizeToText && !wasSizeToText)
            fMinChars = 0;
    } else {
        kelReadTextCounts(instance,
                          KelTextCounts { fMinLines, fDesiredLines, fMaxLines, fMinChars, fDesiredChars, fMaxChars });
    }
    const long bars = kelLongEntry(instance, kScrollbars, kelNoScrollBars);
    // A number outside the enumeration falls back to no scroll bars and is not cast to a style
    // that does not exist.
    fScrollBars = bars >= kelNoScrollBars && bars <= kelBothScrollBars ? static_cast<KelScrollBarStyle>(bars)
                                                                       : kelNoScrollBars;
    fSetOnEveryKey = kelBoolEntry(instance, kelAtomSetOnEveryKey, false);
    fPassword = kelBoolEntry(instance, kelAtomUsesPasswordStyle, false);
    fReadOnly = kelBoolEntry(instance, kelAtomReadOnly, false);
    const long characters = static_cast<short>(kelLongEntry(instance, kCharacterStyle, kelAllCharacters));
    // The range check matters beyond the property itself: createStringType uses fCharacterStyle as
    // an index into a table of four styles.
    fCharacterStyle = characters >= kelAllCharacters && characters <= kelNumbersOnly
        ? static_cast<KelCharacterStyle>(characters)
        : kelAllCharacters;
    fSelectOnFocus = kelBoolEntry(instance, kSelectOnFocus, false);
    fMultiLine = kelBoolEntry(instance, kMultiLine, false);
    // Must follow the reading of fMultiLine. A single-line control gets neither setting, whatever
    // the table says.
    fUsesDefaultKey = fMultiLine && kelBoolEntry(instance, kelAtomUsesDefaultKey, true);
    fWordWrap = fMultiLine && kelBoolEntry(instance, kelAtomDoWordWrap, false);
    // Most of these settings are window styles fixed at creation, so a live control is destroyed
    // and made again with the new ones.
    if (GetSafeHwnd())
        createStringType();
    requestNewBounds(this, false);
}

// ==== the native window

void KelStringType::mapParent(KelContainer* parent, KelTypedSeq* tabList, KelTypedSeq* environment)
{
    KelView::mapParent(parent, tabList, environment);
    // The limit has to follow, because createStringType ends by resetting it to the control's
    // largest.
    createStringType();
    if (fTextLimit >= 0)
        limitText(fTextLimit);
    // Replaces any filter registered before this point. An editor that wants its own filter has to
    // register it after the view is mapped.
    if (kelIsNumeric(getDataType()))
        registerFilterFunc(kelNumericKeyFilter, this);
}

void KelStringType::destroyStringType()
{
    if (ownsWindow())
        DestroyWindow();
}

// Can be called again on a live view: the old window goes first, and the new one starts with the
// text in fString and the current settings.
void KelStringType::createStringType()
{
    destroyStringType();
    KelView::CreateScope creating(this);
    DWORD style = WS_CHILD | ES_AUTOVSCROLL;
    if (borderIsShowing())
        style |= WS_BORDER;
    if (fPassword)
        style |= ES_PASSWORD;
    if (fReadOnly)
        style |= ES_READONLY;
    // Lets Enter insert a line break where a dialog would otherwise press its default button.
    // setProperties leaves the flag on only with several lines.
    if (fUsesDefaultKey)
        style |= ES_WANTRETURN;
    // Indexed by fCharacterStyle, so the order must match KelCharacterStyle: as typed, upper case,
    // lower case, digits only.
    constexpr DWORD kCharacterStyles[] = { 0, ES_UPPERCASE, ES_LOWERCASE, ES_NUMBER };
    style |= kCharacterStyles[fCharacterStyle];
    if (!fMultiLine) {
        style |= ES_AUTOHSCROLL;
    } else {
        style |= ES_MULTILINE;
        // A multi-line control without this style wraps at its right edge, so leaving it out is
        // what turns wrapping on.
        if (!fWordWrap)
            style |= ES_AUTOHSCROLL;
        if (fScrollBars == kelHorizontalScrollBar || fScrollBars == kelBothScrollBars)
            style |= WS_HSCROLL;
        if (fScrollBars == kelVerticalScrollBar || fScrollBars == kelBothScrollBars)
            style |= WS_VSCROLL;
    }
    KelContainer* parent = getParentContainer();
    // Created visible only when both the view and its container are showing.
    if (viewIsShowing() && parent && parent->viewIsShowing())
        style |= WS_VISIBLE;
    DWORD exStyle = 0;
    if (kelIsWin95Interface()) {
        if (fClientEdge)
            exStyle |= WS_EX_CLIENTEDGE;
        if (fWindowEdge)
            exStyle |= WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME;
    }
    // Done before CreateEx, which already delivers messages to the new window before it returns.
    setCWnd(this);
    const KelRect& bounds = getBounds();
    HWND parentWindow = parent ? parent->getHWND() : nullptr;
    // The view's own address is the control's identifier; notifications
    // find the view by the window.
    auto* id = reinterpret_cast<HMENU>(static_cast<KelView*>(this));
    const char* text = fString.isNull() ? "" : static_cast<const char*>(fString);
    // On failure no font or limit is set, and as there is no handle, later calls to send do
    // nothing.
    if (!CreateEx(exStyle, "EDIT", text, style, static_cast<int>(bounds.left), static_cast<int>(bounds.top),
                  static_cast<int>(bounds.width()), static_cast<int>(bounds.height()), parentWindow, id, nullptr))
        return;
    kelSetWindowExStyle(GetSafeHwnd(), fClientEdge, WS_EX_CLIENTEDGE);
    kelSetWindowExStyle(GetSafeHwnd(), fWindowEdge, WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME);
    applyFont();
    // Zero asks for the largest limit the control allows; mapParent then puts the view's own limit
    // over it.
    limitText(0);
}

LRESULT KelStringType::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Enter, arriving as a character. A single-line control commits its text first and then goes
    // on, so that the default button finds the value already stored.
    if (message == WM_CHAR && wParam == 13) {
        if (isSingleLine()) {
            // The key still goes on to the shell's default button.
            commitText();
        } else if (fUsesDefaultKey) {
            // A line break, and no default button.
            return CEdit::WindowProc(message, wParam, lParam);
        }
    }
    // A control being destroyed is held by nobody and takes no message as a
    // view.
    if (getRefCount() == 0)
        return CEdit::WindowProc(message, wParam, lParam);
    LRESULT result = 0;
    // Holds a reference while the message is handled, since a handler may let go of the last other
    // one.
    KelRef<KelView> view(this);
    // True means the message has been dealt with and result is its answer; otherwise the control's
    // default handling follows.
    if (kelSystemWinProc(result, GetSafeHwnd(), message, wParam, lParam, view))
        return result;
    return CEdit::WindowProc(message, wParam, lParam);
}

BOOL KelStringType::PreTranslateMessage(MSG* message)
{
    if (CEdit::PreTranslateMessage(message))
        return TRUE;
    constexpr WPARAM kDeleteKey = 46;
    // In WM_KEYDOWN and WM_KEYUP 46 is the Delete key, but in WM_CHAR it is the full stop, so a
    // typed '.' takes this path too.
    if ((message->message == WM_KEYDOWN || message->message == WM_KEYUP || message->message == WM_CHAR) &&
        message->wParam == kDeleteKey) {
        // Straight to the control, so that no accelerator table takes it.
        send(message->message, message->wParam, message->lParam);
        // Tells the message loop to stop here; otherwise the control would get the same key a
        // second time.
        return TRUE;
    }
    return FALSE;
}

// ==== keys, focus and notifications

bool KelStringType::filterKey(short character, short repeat)
{
    // Without a filter, or with several lines, every character is accepted. Otherwise a negative
    // answer from the filter refuses it, and any other number lets it through.
    if (!fKeyFilter || !isSingleLine())
        return true;
    return fKeyFilter(character, repeat, fKeyFilterData) >= 0;
}

bool KelStringType::key(KelKeyInfo& info)
{
    if (info.fMessage == WM_CHAR) {
        // fKeyAccepted outlives this call: after a refusal handleEvent finds it false, swallows
        // the message and sets it back to true.
        fKeyAccepted = filterKey(static_cast<short>(info.fKey), static_cast<short>(info.fRepeat));
        if (!fKeyAccepted)
            return true;
    }
    // A message that is not a character gets here without being filtered, and goes to the base
    // class only if no refusal is still pending.
    return fKeyAccepted ? KelView::key(info) : false;
}

bool KelStringType::handleTabIn()
{
    KelView::handleTabIn();
    // Everything is selected on tabbing in, so the first key typed replaces the old text.
    setControlSelect(0, -1);
    setCurrentSelectedView(this);
    return true;
}

bool KelStringType::handleAccelerator(KelAccSymbol& symbol, KelAccDirection direction)
{
    if (ownsWindow())
        setControlSelect(0, -1);
    return KelView::handleAccelerator(symbol, direction);
}

void KelStringType::canCopyOrPaste(bool& canCopy, bool& canPaste)
{
    canPaste = true;
    // Remembered so that handleEvent can tell, after the next key or mouse button goes up, whether
    // a selection has appeared or gone. Paste is always offered, without a look at the clipboard.
    fHadSelection = !selectionIsEmpty();
    canCopy = fHadSelection;
}

// While rearranged the control is a view being moved about, and its hooks
// are the view's: a drag of views passing over it asks it for the drop's
// names, which must not copy its selection onto the clipboard, and a drop
// on it places a palette item instead of pasting into it.
void KelStringType::getDragDropData(KelDragDropData& data)
{
    if (viewIsRearranging()) {
        KelView::getDragDropData(data);
        return;
    }
    // The control copies its selection to the clipboard; data itself is not filled here.
    send(WM_COPY);
}

void KelStringType::removeDragDropData(KelDragDropData& data)
{
    if (viewIsRearranging()) {
        KelView::removeDragDropData(data);
        return;
    }
    send(WM_CUT);
}

bool KelStringType::acceptDrop(KelDragDropData& data)
{
    if (viewIsRearranging())
        return KelView::acceptDrop(data);
    // Pastes what the clipboard holds, the counterpart of the WM_COPY in getDragDropData, and
    // reports the drop as taken without checking that text arrived.
    send(WM_PASTE);
    return true;
}

bool KelStringType::undoDrop(KelDragDropData& data)
{
    if (viewIsRearranging())
        return KelView::undoDrop(data);
    // Undoes the control's latest change, which is the pasted text as long as nothing was typed
    // after the drop.
    send(EM_UNDO);
    return true;
}

bool KelStringType::handleEvent(LRESULT& result, HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool flag)
{
    KEL_ASSERT_MSG(!window || IsWindow(window), "bad window handle");
    // With flag set, the call is a notification from the control, with its code in the high word
    // of wParam. Without it, message is an ordinary window message.
    if (flag) {
        result = 0;
        switch (HIWORD(wParam)) {
        case EN_CHANGE:
            // Marks text that has not been committed. setString, and the commits in this switch,
            // clear it.
            fModified = 1;
            if (fSetOnEveryKey) {
                commitText();
                fModified = 0;
            }
            break;
        case EN_KILLFOCUS:
            // Leaving a control whose text was not touched commits nothing, so merely tabbing
            // through does not write to the edited object.
            if (fModified) {
                commitText();
                fModified = 0;
            }
            break;
        case EN_UPDATE:
            // EN_UPDATE comes before the control draws the new text, so the view can ask for its
            // new size first.
            if (fSizeToText)
                requestNewBounds(this, false);
            break;
        case EN_MAXTEXT:
            // With size to text, a full control is a reason to ask for more room; otherwise the
            // user only hears a beep.
            if (fSizeToText)
                requestNewBounds(this, false);
            else
                kelBeep(kelDefaultBeep);
            break;
        case EN_ERRSPACE:
            KEL_ASSERT_MSG(false, "Edit control out of space");
            break;
        default:
            break;
        }
        return true;
    }
    switch (message) {
    case WM_SETFOCUS:
        if (fSelectOnFocus)
            setControlSelect(0, -1);
        break;
    case WM_KEYUP:
    case WM_LBUTTONUP:
        // Edit commands follow whether there is a selection.
        if (selectionIsEmpty() == fHadSelection)
            setCurrentSelectedView(this);
        break;
    case WM_RBUTTONDOWN:
        // While the view is being rearranged the click is not for the text: nothing is committed,
        // and the control does not see the message.
        if (viewIsRearranging()) {
            result = 0;
            return true;
        }
        // Committed before the click goes on, so that whatever it opens works on the current text.
        commitText();
        break;
    case WM_SYSCOMMAND:
        // System commands such as closing the window may end the editing without a loss of focus
        // first, so the text is committed now.
        commitText();
        break;
    default:
        break;
    }
    // False lets the control handle the message. After a key refused in key(), this one message is
    // reported as handled, so the character never reaches the text, and the flag is set back for
    // the next key.
    if (fKeyAccepted)
        return false;
    fKeyAccepted = true;
    result = 0;
    return true;
}

// ==== the numeric key filter

bool kelIsSignedNumericType(const KelAtom& type)
{
    return std::find(std::begin(kSignedTypes), std::end(kSignedTypes), type) != std::end(kSignedTypes);
}

// Decides whether character may replace the selection from start to end, for a sign or for the
// decimal point. Either may occur once, and a sign only at the very start.
bool kelNumericCharAllowed(const KelString& text, long start, long end, char character, bool isSign)
{
    const long length = text.length();
    long found = text.findChar(character);
    // The two signs count as one: in "-12" a '+' typed at 0 with nothing selected is refused
    // because of the '-', but with 0 to 1 selected it replaces the '-' and is allowed.
    if (isSign && found < 0)
        found = text.findChar(character == '-' ? '+' : '-');
    if (isSign && start != 0)
        return false;
    // Already there, unless the typed character replaces it.
    if (found >= 0 && !(found >= start && found < end))
        return false;
    if (isSign)
        return true;
    const bool signFirst = length > 0 && (text.get(0) == '-' || text.get(0) == '+');
    // A point may not go in front of a leading sign: ".-5" is no number. If the selection starts
    // at 0 and covers the sign, the sign is replaced and the point is fine.
    return !(signFirst && start == 0 && end == 0);
}

bool kelNumericCharAllowed(KelStringType& control, char character, bool isSign)
{
    // Copied, because getText hands out a buffer that its next call overwrites.
    const KelString text(control.getText());
    long start = 0;
    long end = 0;
    control.getControlSelect(start, end);
    return kelNumericCharAllowed(text, start, end, character, isSign);
}

// Returns the character to accept it or -1 to refuse it, as filterKey expects. data must be the
// KelStringType that the filter is registered on.
short kelNumericKeyFilter(short character, short, void* data)
{
    auto* control = static_cast<KelStringType*>(data);
    if (!control)
        return -1;
    // Tested before anything else, so editing keys work whatever the type and wherever the caret
    // is.
    if (std::find(std::begin(kControlKeys), std::end(kControlKeys), character) != std::end(kControlKeys))
        return character;
    const KelAtom& type = control->getDataType();
    if (character == '.') {
        const bool decimal = type == kFloatType || type == kDoubleType;
        // Only the two types named here take a point, and only one: "1.5" refuses another unless
        // the selection covers the first.
        return decimal && kelNumericCharAllowed(*control, '.', false) ? character : -1;
    }
    if (character >= '0' && character <= '9') {
        long start = 0;
        long end = 0;
        control->getControlSelect(start, end);
        // A digit is refused in one case only, with the caret before a leading sign. In "-5" a 3
        // typed at 0 would give "3-5", but with the sign selected it replaces it.
        if (start != 0 || end != 0)
            return character;
        const KelString& text = control->getText();
        const bool signFirst = text.length() > 0 && (text.get(0) == '-' || text.get(0) == '+');
        return signFirst ? -1 : character;
    }
    if (character == '-' || character == '+') {
        // The type is asked first, so for an unsigned type the text is not even read.
        const bool allowed = kelIsSignedNumericType(type) &&
                             kelNumericCharAllowed(*control, static_cast<char>(character), true);
        return allowed ? character : -1;
    }
    // Everything else is refused, letters and spaces included, so an exponent such as 1e5 cannot
    // be typed.
    return -1;
}

// ==== class glue: fString and the fifteen functions called by name

KEL_FNOFT_H(KelStringType)
KEL_FNOFT_V(KelStringType, bool, (), 0)
KEL_FNOFT_V(KelStringType, void, (), 1)
KEL_FNOFT_V(KelStringType, void, (bool), 2)
KEL_FNOFT_V(KelStringType, long, (long), 3)
KEL_FNOFT_V(KelStringType, void, (char), 4)
KEL_FNOFT_V(KelStringType, long, (bool), 5)
KEL_FNOFT_V(KelStringType, void, (long, long), 6)
KEL_FNOFT_V(KelStringType, long, (long), 7)
KEL_FNOFT_V(KelStringType, bool, (long, long), 8)
KEL_FNOFT_V(KelStringType, void, (KelString&), 9)
KEL_FNOFT_V(KelStringType, long, (int), 10)
KEL_FNOFT_V(KelStringType, long, (), 11)
KEL_FNOFT_V(KelStringType, KelString&, (), 12)
KEL_FNOFT_V(KelStringType, void, (KelString&), 13)
KEL_FNOFT_V(KelStringType, void, (long), 14)
KEL_FNOFT_T(KelStringType)
KEL_FNOFT_E(KelStringType, undo, kelAdapter)
KEL_FNOFT_E(KelStringType, emptyUndoBuffer, kelAdapter)
KEL_FNOFT_E(KelStringType, setModify, kelAdapter)
KEL_FNOFT_E(KelStringType, setMemoryHandle, kelAdapter)
KEL_FNOFT_E(KelStringType, setPassWordChar, kelAdapter)
KEL_FNOFT_E(KelStringType, setReadOnly, kelAdapter)
KEL_FNOFT_E(KelStringType, setControlSelect, kelAdapter)
KEL_FNOFT_E(KelStringType, setWordBreakProc, kelAdapter)
KEL_FNOFT_E(KelStringType, scrollText, kelAdapter)
KEL_FNOFT_E(KelStringType, replaceSelect, kelAdapter)
KEL_FNOFT_E(KelStringType, scroll, kelAdapter)
KEL_FNOFT_E(KelStringType, scrollCaret, kelAdapter)
KEL_FNOFT_E(KelStringType, getString, kelAdapter)
KEL_FNOFT_E(KelStringType, setString, kelAdapter)
KEL_FNOFT_E(KelStringType, setStringLength, kelAdapter)
KEL_FNOFT_ET(KelStringType)
KEL_FNOPT_H(KelStringType, KelView, 15)
KEL_FNOPT_E(KelStringType, 0)
KEL_FNOPT_E(KelStringType, 1)
KEL_FNOPT_E(KelStringType, 2)
KEL_FNOPT_E(KelStringType, 3)
KEL_FNOPT_E(KelStringType, 4)
KEL_FNOPT_E(KelStringType, 5)
KEL_FNOPT_E(KelStringType, 6)
KEL_FNOPT_E(KelStringType, 7)
KEL_FNOPT_E(KelStringType, 8)
KEL_FNOPT_E(KelStringType, 9)
KEL_FNOPT_E(KelStringType, 10)
KEL_FNOPT_E(KelStringType, 11)
KEL_FNOPT_E(KelStringType, 12)
KEL_FNOPT_E(KelStringType, 13)
KEL_FNOPT_E(KelStringType, 14)
KEL_FNOPT_T(KelStringType)
KEL_FIOFT_H(KelStringType)
KEL_FIOFT_V(KelStringType, KelString, 0)
KEL_FIOFT_T(KelStringType)
KEL_FIOFT_E(KelStringType, fString)
KEL_FIOFT_ET(KelStringType)
KEL_FIOPT_H(KelStringType, KelView, 1)
KEL_FIOPT_E(KelStringType, 0, 0)
KEL_FIOPT_T(KelStringType)

KEL_CTC(KelStringType, 0, KEL_VIEWS)
KEL_CREATE(KelStringType)
KEL_GET_MO(KelStringType)
