// The owner-drawn push button: the layout of its three parts, its painting,
// its mouse, key, focus and hover handling, its press, its drag source and
// its stored and sheet forms.
#include <pushbtn.hpp>

#include "glue/viewsatomlist.hpp"

#include <commandstack.hpp>
#include <shadeddc.hpp>
#include <shell.hpp>
#include <sizeprop.hpp>
#include <style.hpp>
#include <textmetric.hpp>
#include <viewsregister.hpp>

#include <cursor.hpp>
#include <edit.hpp>
#include <enumvalue.hpp>
#include <kelconst.hpp>
#include <kelsystem.hpp>
#include <metaobj.hpp>
#include <table.hpp>

#include <platform/gdi.hpp>

#include <algorithm>

namespace {

const KelAtom kInteractorName("Push Button");
const KelAtom kPrettyName("Push Button");
// Read by setProperties for the style but not written; getProperties stores the style under
// kelAtomCaptionPosition.
const KelAtom kOldStyleKey("Push Button Style");
const KelAtom kWaitCursorKey("Use Wait Cursor On Execution");
// Differs from the key above only in the small "on". setProperties looks for both, getProperties
// writes the one above.
const KelAtom kOldWaitCursorKey("Use Wait Cursor on Execution");
const KelAtom kCaptionIsVisibleCurrent("Caption Is Visible");
const KelAtom kJustificationName("Justification");
// The class name of an editor to which pushButtonPressed does not send the value.
const KelAtom kOVMapEditor("KelOVMapEditor");

constexpr long kDefaultMinChars = 8;
constexpr long kDefaultMaxChars = 16;
// The upper bound setProperties puts on a stored style. A style added after kelTextCenter falls
// back to the default until this moves with it.
constexpr long kLastStyle = kelTextCenter;
// receiveFromEditor takes data types from 1 to this one and ignores the others.
constexpr long kLastPrimitiveType = 11;
constexpr unsigned short kEnter = 13;
// On Windows the Space key has the same code as a virtual key and as a character, so key() can
// compare it in WM_KEYDOWN, WM_KEYUP and WM_CHAR alike.
constexpr unsigned short kSpace = 32;
const KelColor kLightGrey(192, 192, 192);
const KelColor kLightHighlight(220, 220, 220);

// Rounds down, so a centred part can sit a pixel off: a 16 wide picture in a width of 21 starts at
// 10 - 8 = 2 and leaves 3 on its right.
constexpr long half(long value)
{
    return value >> 1;
}

long longEntry(KelTable& table, const KelAtom& key, long fallback)
{
    return static_cast<long>(table.getOrDefault(key, KelData(fallback)));
}

bool boolEntry(KelTable& table, const KelAtom& key, bool fallback)
{
    return static_cast<bool>(table.getOrDefault(key, KelData(fallback)));
}

// The first key the table holds, else the second's value or the fallback.
bool boolEntryEither(KelTable& table, const KelAtom& first, const KelAtom& second, bool fallback)
{
    KelData value;
    if (table.get(first, value))
        return static_cast<bool>(value);
    return boolEntry(table, second, fallback);
}

KelData enumValue(const KelAtom& name, long value)
{
    return KelData(KelEnum(static_cast<_KelAtomRecord*>(name), value));
}

// "Desired Chars" defaults to the minimum count, or 8 without one.
long desiredCharsDefault(long minChars)
{
    return minChars ? minChars : kDefaultMinChars;
}

// The wait cursor while a press is handled, the old one back afterwards.
class WaitCursor {
public:
    explicit WaitCursor(bool on)
    {
        if (!on)
            return;
        fOld = KelRef<KelCursor>(KelView::getCursor());
        KelView::setCursor(KelRef<KelCursor>(KelCursor::getResource(KEL_WAIT)));
        // Remembers that a cursor was really replaced, so that the destructor of a switched-off
        // object leaves the current cursor alone.
        fShown = true;
    }
    // Being a destructor, this puts the old cursor back on every way out of the scope, including
    // an exception.
    ~WaitCursor()
    {
        if (fShown)
            KelView::setCursor(fOld);
    }
    // A copy would put the old cursor back a second time, perhaps over one set in the meantime.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    KelRef<KelCursor> fOld;
    bool fShown { false };
};

} // namespace

KEL_IMPLEMENT_ENUM_T(KelPushButtonStyle, "KelPushButtonStyle", KEL_VIEWS)

KelPushButton::KelPushButton() : fDragDropData(new KelDragDropData)
{
    setInteractorName(kInteractorName);
    isControlView(true);
    setEditorView(true);
}

// The drag data is duplicated, not shared, so a change to one button's drag settings does not
// reach the other. The source must have drag data; each constructor here creates it.
KelPushButton::KelPushButton(const KelPushButton& other)
    : KelDecoration(other), KelBridge(other), fDragDropData(new KelDragDropData(*other.fDragDropData))
{
    copySettings(other);
}

KelPushButton& KelPushButton::operator=(const KelPushButton& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelDecoration::operator=(other);
    KelBridge::operator=(other);
    fDragDropData = KelRef<KelDragDropData>(new KelDragDropData(*other.fDragDropData));
    copySettings(other);
    return *this;
}

KelPushButton::~KelPushButton()
{
    disconnect(true, true);
}

// Plain assignment without layout or repaint. The text measures are taken over as they stand until
// requestNewBounds works them out again from the font.
void KelPushButton::copySettings(const KelPushButton& other)
{
    fInside = other.fInside;
    fTracking = other.fTracking;
    fShowBorder = other.fShowBorder;
    fShowText = other.fShowText;
    fShowDrawPart = other.fShowDrawPart;
    fShowMargin = other.fShowMargin;
    fToggleMode = other.fToggleMode;
    fPushValue = other.fPushValue;
    fShiftOnPress = other.fShiftOnPress;
    fFocusDrawn = other.fFocusDrawn;
    fHasFocus = other.fHasFocus;
    fWideBorder = other.fWideBorder;
    fShowAlternateTitle = other.fShowAlternateTitle;
    fStayDown = other.fStayDown;
    fUseWaitCursor = other.fUseWaitCursor;
    fFocusHintVisible = other.fFocusHintVisible;
    fFlyby = other.fFlyby;
    fHover = other.fHover;
    fTextHeight = other.fTextHeight;
    fMinTextWidth = other.fMinTextWidth;
    fMaxTextWidth = other.fMaxTextWidth;
    fMinChars = other.fMinChars;
    fMaxChars = other.fMaxChars;
    fState = other.fState;
    fStyle = other.fStyle;
}

// ==== the value

void KelPushButton::setPushButtonState(KelNum<bool> state)
{
    // Set before the state, because in toggle mode comeUp leaves a button down instead of raising
    // it after a press.
    fToggleMode = true;
    setPushButtonState(static_cast<bool>(state) ? kelPushButtonDown : kelPushButtonUp);
}

void KelPushButton::setPushButtonState(KelPushButtonState state)
{
    if (state == fState)
        return;
    fState = state;
    requestNewBounds(this, false);
}

// The style decides whether text and picture add up in width or in height, so a change needs new
// bounds and not just a repaint.
void KelPushButton::setPushButtonStyle(KelPushButtonStyle style)
{
    if (style == fStyle)
        return;
    fStyle = style;
    requestNewBounds(this, false);
}

// Sets the value without sending it to the editor or firing sButtonPushed, so receiveFromEditor
// can use it without echoing the change back. The look follows the value only in toggle mode;
// otherwise fState shows just the press itself.
void KelPushButton::pushButtonValue(bool value)
{
    if (value == fPushValue)
        return;
    fPushValue = value;
    if (fToggleMode)
        fState = value ? kelPushButtonDown : kelPushButtonUp;
    damageButtonPart(false);
}

void KelPushButton::showText(bool show)
{
    if (show == fShowText)
        return;
    fShowText = show;
    requestNewBounds(this, false);
}

KelData KelPushButton::getData()
{
    return KelData(pushButtonValue());
}

// Data of a type outside 1 to 11 has no use as a truth value here and leaves the button as it was.
void KelPushButton::receiveFromEditor(const KelData& value)
{
    const long type = static_cast<long>(value.getType());
    if (type < 1 || type > kLastPrimitiveType)
        return;
    pushButtonValue(static_cast<bool>(value));
}

// Sends the current value, so a caller that means to change it must flip fPushValue first, as the
// mouse release does. The value goes to the editor before sButtonPushed fires, and the wait cursor
// covers both steps.
void KelPushButton::pushButtonPressed()
{
    WaitCursor wait(fUseWaitCursor);
    const KelData value(pushButtonValue());
    KelEditor* editor = getEditor();
    // Without an editor, or with a KelOVMapEditor, only the signal is fired.
    if (editor && editor->getClassName() != kOVMapEditor)
        sendToEditor(value, false);
    sButtonPushed.fireProbes();
}

KelString KelPushButton::getPrettyName()
{
    return KelString(kPrettyName);
}

KelString KelPushButton::getButtonTitle()
{
    return getTitle();
}

KelString KelPushButton::getAlternateTitle()
{
    // Nothing here sets an alternate title: the button keeps its title.
    return getButtonTitle();
}

// ==== sizes

long KelPushButton::pbBorderThickness()
{
    if (!fShowBorder)
        return 0;
    return fWideBorder ? 4 : 3;
}

// The character counts, turned into pixels by requestNewBounds, give both widths. The caption's
// real length plays no part.
long KelPushButton::textPartWidth(bool min)
{
    if (!fShowText)
        return 0;
    return min ? fMinTextWidth : fMaxTextWidth;
}

long KelPushButton::desiredDrawableWidth(bool min)
{
    // With border 3, margin 2, a picture of 16, a text width of 80 and a spacer of 4, the frame is
    // 10. Text beside the picture then needs 10 + 4 + 80 + 16 = 110, and text above, below or over
    // it needs 10 + 80 = 90.
    const long frame = 2 * pbBorderThickness() + 2 * pbmarginWidth();
    const long text = fShowText ? textPartWidth(min) : 0;
    const long picture = drawPartWidth();
    switch (fStyle) {
    case kelTextLeft:
    case kelTextRight:
        return frame + pbSpacerThickness() + text + picture;
    case kelTextTop:
    case kelTextBottom:
    case kelTextCenter:
        return frame + std::max(picture, text);
    }
    return frame;
}

// The mirror of the width: here the stacked styles add up and the others take the taller part. The
// parameter is not used, so the minimum and maximum heights are the same.
long KelPushButton::desiredDrawableHeight(bool)
{
    const long frame = 2 * pbBorderThickness() + 2 * pbMarginHeight();
    const long text = textPartHeight();
    const long picture = drawPartHeight();
    switch (fStyle) {
    case kelTextTop:
    case kelTextBottom:
        return frame + pbSpacerThickness() + text + picture;
    case kelTextLeft:
    case kelTextRight:
    case kelTextCenter:
        return frame + std::max(picture, text);
    }
    return frame;
}

// Turns the character counts into pixels for the current font: at an average width of 6, counts of
// 8 and 16 give 48 and 96. This is done before the base call, so that a size asked for during it
// uses the new measures.
void KelPushButton::requestNewBounds(KelView* requester, bool fromParent)
{
    const KelTextMetric metric(*this);
    const long charWidth = metric.getAverageCharWidth();
    fTextHeight = metric.getHeight();
    fMinTextWidth = charWidth * fMinChars;
    fDesiredTextWidth = charWidth * fDesiredChars;
    fMaxTextWidth = charWidth * fMaxChars;
    KelDecoration::requestNewBounds(requester, fromParent);
}

// Goes the other way from requestNewBounds: it takes the width the button now has and works out
// the character counts. With a drawable width of 100, a frame of 10, a picture of 16 and
// characters of 6, the room is 74 and the desired count 12.
void KelPushButton::computeDesired()
{
    KelStyle* style = getStyle();
    const long charWidth = style ? style->averageCharWidth() : 0;
    // Without a style or a usable width there is nothing to divide by, and the counts stay as they
    // were.
    if (charWidth <= 0)
        return;
    const long room = drawableWidth() - (2 * pbBorderThickness() + 2 * pbmarginWidth() + drawPartWidth());
    // A button narrower than its frame has room for no characters, not for
    // a negative number of them.
    fDesiredChars = std::max(0L, room) / charWidth;
    // Keeps the maximum from falling below the desired count: a count of 20 lifts a maximum of 16
    // to 20, while a count of 12 leaves it at 16.
    if (fMaxChars < fDesiredChars) {
        fMaxChars = fDesiredChars;
        fMaxTextWidth = charWidth * fMaxChars;
    }
    // The present width becomes the minimum too, so a later layout does not ask for less than the
    // button has now.
    fMinChars = fDesiredChars;
    fMinTextWidth = charWidth * fMinChars;
    fDesiredTextWidth = charWidth * fDesiredChars;
}

// ==== layout

void KelPushButton::calculatePosition(KelRect& draw, KelRect& text)
{
    // Fills in the rectangles of the visible parts, in drawable coordinates. A hidden part's
    // rectangle is left as the caller passed it, so callers start with fresh ones. The examples
    // below use border 3, margin 2 and spacer 4, which put x and y at 5.
    const long border = pbBorderThickness();
    const long spacer = pbSpacerThickness();
    const long width = drawableWidth();
    const long height = drawableHeight();
    const long x = border + pbmarginWidth();
    const long y = border + pbMarginHeight();
    const long pictureWidth = drawPartWidth();
    const long pictureHeight = drawPartHeight();
    const long textHeight = textPartHeight();
    const auto place = [](KelRect& rect, long left, long top, long right, long bottom) {
        rect = KelRect(left, top, right, bottom);
    };
    switch (fStyle) {
    // The text takes the full inner width and the picture is centred below it. With a text height
    // of 13 the text runs from 5 to 18 and the picture starts at 22.
    case kelTextTop: {
        long y0 = y;
        if (fShowText) {
            place(text, x, y, width - x, y + textHeight);
            y0 = text.bottom;
        }
        if (fShowDrawPart) {
            const long left = half(width) - half(pictureWidth);
            place(draw, left, y0 + spacer, left + pictureWidth, y0 + spacer + pictureHeight);
        }
        break;
    }
    // The same stack the other way up: a picture 16 high runs from 5 to 21 and the text starts at
    // 25.
    case kelTextBottom: {
        long y0 = y;
        if (fShowDrawPart) {
            const long left = half(width) - half(pictureWidth);
            place(draw, left, y, left + pictureWidth, y + pictureHeight);
            y0 = draw.bottom;
        }
        if (fShowText)
            place(text, x, y0 + spacer, width - x, y0 + spacer + textHeight);
        break;
    }
    // The picture is set against the right edge first and the text gets what remains. In a width
    // of 100, a picture of 16 runs from 79 to 95 and the text from 5 to 75.
    case kelTextLeft: {
        // Without a picture the text reaches the inner right edge.
        long textRight = width - x;
        if (fShowDrawPart) {
            const long top = half(height) - half(pictureHeight);
            place(draw, width - pictureWidth - x, top, width - x, top + pictureHeight);
            textRight = draw.left - spacer;
        }
        if (fShowText) {
            const long top = half(height) - half(textHeight);
            place(text, x, top, textRight, top + textHeight);
        }
        break;
    }
    // The mirror case: the picture runs from 5 to 21 and the text from 25 to 95. Both are centred
    // in height on their own, so they need not be equally tall.
    case kelTextRight: {
        // Without a picture the text starts at the inner left edge.
        long textLeft = x;
        if (fShowDrawPart) {
            const long top = half(height) - half(pictureHeight);
            place(draw, x, top, x + pictureWidth, top + pictureHeight);
            textLeft = draw.right + spacer;
        }
        if (fShowText) {
            const long top = half(height) - half(textHeight);
            place(text, textLeft, top, width - x, top + textHeight);
        }
        break;
    }
    // The two parts share the middle and may overlap, so no spacer is used. draw() paints the text
    // after the picture, which keeps the caption on top.
    case kelTextCenter: {
        if (fShowDrawPart) {
            const long left = half(width) - half(pictureWidth);
            const long top = half(height) - half(pictureHeight);
            place(draw, left, top, left + pictureWidth, top + pictureHeight);
        }
        if (fShowText) {
            const long top = half(height) - half(textHeight);
            place(text, x, top, width - x, top + textHeight);
        }
        break;
    }
    }
    // A pressed button moves its picture right and down by half the border: 1 pixel for a border
    // of 3, 2 for a border of 4, none without a border. The text stays where it is.
    if (fShiftOnPress && fState != kelPushButtonUp)
        draw.offset(KelPoint(half(border), half(border)));
}

// The right and bottom edges are outside: with a width of 100, x may be 0 to 99. While the mouse
// is captured, points beyond the view arrive here too, negative ones among them.
bool KelPushButton::inPushButton(long x, long y)
{
    return x >= 0 && x < drawableWidth() && y >= 0 && y < drawableHeight();
}

// ==== painting

void KelPushButton::draw(KelRect area)
{
    KelShadedDC dc(*this, area, true);
    KelRect drawRect;
    KelRect textRect;
    calculatePosition(drawRect, textRect);
    // fFocusDrawn tells whether a focus rectangle is still on the screen from the last painting.
    // Without a border nothing wipes it, so it must be drawn once more to vanish after the focus
    // is lost.
    bool focusShown = fFocusDrawn;
    if (fShowBorder) {
        // A flyby button shows its frame only while it is pressed or under the mouse.
        if (!fFlyby || fState == kelPushButtonDown || fHover)
            redrawBorderPart(dc);
        // The border's repaint erased any old focus rectangle.
        focusShown = fHasFocus;
    }
    if (fShowDrawPart)
        redrawDrawPart(drawRect, dc);
    if (fShowText) {
        // An XOR rectangle: drawn again, it takes itself away.
        if (focusShown && fFocusHintVisible)
            dc.drawFocusRect(textRect);
        redrawTextPart(textRect, dc);
    }
    // Kept for the next painting, which needs to know whether there is a rectangle to take away.
    fFocusDrawn = fHasFocus;
}

void KelPushButton::redrawBorderPart(KelShadedDC& dc)
{
    KelRect rect(0, 0, drawableWidth(), drawableHeight());
    dc.setLineThickness(1);
    dc.setLineShadedHeight(0);
    dc.setLineColor(KelColor());
    // The older look gets a rounded outline of its own and a deeper shade; the newer one relies on
    // the shaded frames alone.
    const bool newLook = kelIsWin95Interface();
    if (!newLook) {
        dc.drawRoundRect(rect, KelPoint(2, 2));
        rect.deflate(KelPoint(1, 1));
    }
    dc.setLineThickness(0);
    KelStyle* style = getStyle();
    const KelColor fill = style ? style->getFilledColor() : kLightGrey;
    const KelColor shadow = style ? style->getFilledShadowColor() : KelColor();
    dc.setFilledColor(fill);
    // Draws two frames, one inside the other. It holds rect by reference and shrinks it by one
    // pixel on each side, so rect is no longer the full button afterwards.
    const auto doubleFrame = [&] {
        dc.setFilledShadowColor(KelColor());
        dc.drawRect(rect);
        // The standard grey gets a lighter highlight; another fill colour serves as its own
        // highlight.
        dc.setFilledHilightColor(fill == kLightGrey ? kLightHighlight : fill);
        dc.setFilledShadowColor(shadow);
        rect.deflate(KelPoint(1, 1));
        dc.drawRect(rect);
    };
    if (fState == kelPushButtonUp) {
        dc.setFilledShadedHeight(newLook ? 1 : 2);
        if (newLook && !fFlyby)
            doubleFrame();
        else
            dc.drawRect(rect);
        return;
    }
    // A negative shaded height turns the relief inwards, so the pressed button looks sunken where
    // the raised one uses 1 or 2.
    dc.setFilledShadedHeight(-1);
    if (newLook && !fFlyby) {
        doubleFrame();
        return;
    }
    if (!newLook)
        dc.setFilledHilightColor(fill);
    dc.drawRect(rect);
}

void KelPushButton::redrawTextPart(KelRect& rect, KelShadedDC& dc)
{
    // The alternate title needs both its flag and a push value of true; the pressed look alone
    // does not bring it up.
    const KelString text = fShowAlternateTitle && fPushValue ? getAlternateTitle() : getButtonTitle();
    dc.setBackgroundMode(false);
    dc.setDisplayFilled(false);
    unsigned long format = DT_SINGLELINE;
    // A justification other than 1 or 2 adds no flag, which leaves the text at the left.
    if (fJustification == 1)
        format |= DT_CENTER;
    else if (fJustification == 2)
        format |= DT_RIGHT;
    dc.drawBoundedText(text, rect, format, -1);
}

void KelPushButton::damageButtonPart(bool all)
{
    // A button that shifts or has a border changes beyond its picture when its state changes, so
    // the whole drawable is marked. Otherwise only the picture's rectangle is.
    if (fShiftOnPress || fShowBorder || all) {
        // With a steady border, redrawBorderPart paints over the old look and the flag stays
        // false. Without a border, or with a flyby one that may not be painted this time, nothing
        // else would cover what was there.
        invalidateDrawable(all && (!fShowBorder || fFlyby));
    } else {
        KelRect drawRect;
        KelRect textRect;
        calculatePosition(drawRect, textRect);
        invalidateDrawable(KelRect(drawRect.left, drawRect.top, drawRect.left + drawPartWidth(),
                                   drawRect.top + drawPartHeight()),
                           true);
    }
    update();
}

// ==== input

bool KelPushButton::handleAccelerator(KelAccSymbol& symbol, KelAccDirection direction)
{
    // The base's answer is kept and returned as it is; the press does not change it.
    const bool handled = KelDecoration::handleAccelerator(symbol, direction);
    pushButtonPressed();
    return handled;
}

// A repeated report of the same focus state does nothing. A gain marks the rectangle as drawn; on
// a loss the mark stays true, so that the next painting of a borderless button takes the old
// rectangle away and then clears the mark.
void KelPushButton::focus(KelFocusType type)
{
    KelDecoration::focus(type);
    const bool hasFocus = type == kelFocusGained;
    if (hasFocus == fHasFocus)
        return;
    fHasFocus = hasFocus;
    if (hasFocus)
        fFocusDrawn = true;
    invalidateDrawable(hasFocus);
    update();
}

// Ends a press. Outside toggle mode a button that is down is raised and always repainted; in
// toggle mode the look stays and only the caller's flag counts.
void KelPushButton::comeUp(bool changed)
{
    if (!fToggleMode && fState == kelPushButtonDown) {
        fState = kelPushButtonUp;
        changed = true;
    }
    // The handlers run by pushButtonPressed can do anything, even take the window away, so its
    // presence is checked before painting.
    if (changed && getCWnd())
        damageButtonPart(false);
}

bool KelPushButton::mouse(KelMouseInfo& info)
{
    // The base sees the message first; what it handles takes no part in the press.
    if (KelDecoration::mouse(info))
        return true;
    switch (info.fKind) {
    case kelMouseMove: {
        // While hovering, the button holds the mouse capture and keeps getting moves from outside
        // itself. Such a move is turned into a mouse-left notice, and notify() then ends the
        // hover.
        if (KelShell::fAppActive && fHover && !viewIsRearranging()) {
            const KelRect own(0, 0, getWidth(), getHeight());
            if (!own.pointInRect(info.fPoint)) {
                KelNotifyInfo left;
                left.fKind = kelMouseLeft;
                left.fPoint = info.fPoint;
                notify(left);
            }
        }
        if (!fTracking)
            return false;
        // Dragging out of the button raises it and dragging back in presses it again, with a
        // repaint only when the edge is crossed. With fStayDown it remains down outside, but a
        // release there still does not press it.
        const bool inside = inPushButton(info.fPoint.x, info.fPoint.y);
        if (inside != fInside) {
            fInside = inside;
            if (inside)
                fState = kelPushButtonDown;
            else if (!fStayDown)
                fState = kelPushButtonUp;
            damageButtonPart(false);
        }
        return true;
    }
    case kelMouseDown:
        // A second button-down during a press is not taken, nor is one from another mouse button.
        if (fTracking || info.fButton != kelLeftButton)
            return false;
        // Tracking takes over from hovering: as long as fTracking is set, notify() leaves fHover
        // and the capture alone.
        fHover = false;
        fTracking = true;
        if ((!fToggleMode && fState != kelPushButtonDown) || (fToggleMode && fState == kelPushButtonUp)) {
            fState = kelPushButtonDown;
            fInside = true;
            damageButtonPart(false);
        }
        // Without the capture a release outside the button would go elsewhere and fTracking would
        // stay set.
        captureMouse();
        return true;
    case kelMouseUp: {
        if (!fTracking)
            return false;
        // Tracking and capture end before the press is handled, so a handler that opens a window
        // does not find the mouse still held by this button.
        fTracking = false;
        releaseMouse();
        bool changed = false;
        if (inPushButton(info.fPoint.x, info.fPoint.y)) {
            fPushValue = !fPushValue;
            pushButtonPressed();
            changed = true;
        } else if (fToggleMode) {
            // Released outside: the value did not change, so the look goes back to it. A toggle
            // with value true that was raised by dragging out is put down again here.
            const KelPushButtonState look = fPushValue ? kelPushButtonDown : kelPushButtonUp;
            changed = look != fState;
            fState = look;
        }
        comeUp(changed);
        return true;
    }
    case kelMouseDoubleClick: {
        // The second click of a quick pair counts as an ordinary press. The kind is put back
        // afterwards, because the caller owns info.
        info.fKind = kelMouseDown;
        const bool handled = mouse(info);
        info.fKind = kelMouseDoubleClick;
        return handled;
    }
    }
    return false;
}

bool KelPushButton::key(KelKeyInfo& info)
{
    // Enter presses at once on the character, without drawing the button down, and takes the focus
    // first if another view has it.
    if (info.fMessage == WM_CHAR && info.fKey == kEnter) {
        if (getCurrentFocusView() != this)
            setFocus();
        pushButtonPressed();
        return true;
    }
    if (info.fKey == kSpace && !fTracking) {
        if (fToggleMode) {
            // One keystroke sends several messages. Only the character flips the value; the others
            // go to the base, so a single stroke does not toggle twice.
            if (info.fMessage != WM_CHAR)
                return KelDecoration::key(info);
            fPushValue = !fPushValue;
            pushButtonPressed();
            damageButtonPart(false);
            return true;
        }
        if (info.fMessage == WM_KEYDOWN) {
            // Key repeat sends further WM_KEYDOWN messages while Space is held; the button is
            // already down then and is not painted again.
            if (fState != kelPushButtonDown) {
                fState = kelPushButtonDown;
                damageButtonPart(false);
            }
            return true;
        }
        if (info.fMessage == WM_KEYUP) {
            // The press happens on release, and only if the button is still down: another key
            // pressed in between has raised it and so called the press off. The state goes up
            // after pushButtonPressed, because the object button ignores a press made while it is
            // up.
            if (fState == kelPushButtonDown) {
                pushButtonPressed();
                fState = kelPushButtonUp;
                damageButtonPart(false);
            }
            return true;
        }
        return KelDecoration::key(info);
    }
    // A key other than Space calls off a press begun with Space, then goes to the base as usual.
    if (fState == kelPushButtonDown && !fToggleMode) {
        fState = kelPushButtonUp;
        damageButtonPart(false);
    }
    return KelDecoration::key(info);
}

bool KelPushButton::notify(KelNotifyInfo& info)
{
    // Hovering concerns flyby buttons only, and not while a press is being tracked or the views
    // are being rearranged.
    if (KelShell::fAppActive && !viewIsRearranging() && fFlyby && !fTracking) {
        if (info.fKind == kelMouseEntered && !fHover) {
            fHover = true;
            damageButtonPart(true);
            // Holding the mouse lets mouse() see the first move outside the button, which ends the
            // hover.
            captureMouse();
        } else if ((info.fKind == kelMouseLeft || info.fKind == kelCaptureLost) && fHover) {
            // Cleared before the mouse is released, so that a capture-lost notice caused by the
            // release finds no hover left to end.
            fHover = false;
            releaseMouse();
            damageButtonPart(true);
        }
    }
    return KelDecoration::notify(info);
}

// ==== drag source

KelDragState KelPushButton::getDragDropState(const KelMouseInfo&)
{
    return static_cast<KelDragState>(static_cast<short>(fDragDropData->fDragDropType));
}

// Only a button whose data type is a class can be dragged from; the copy flag is cleared for it.
bool KelPushButton::isDragSource(KelDragDropData& data)
{
    KelMetaObject* type = KelMetaObject::getMetaObject(getDataType(), false);
    if (!type || !type->isClass())
        return false;
    data.fStateFlags[kelDragCopyFlag] = 0;
    return true;
}

bool KelPushButton::initiateDragCommand(const KelMouseInfo& info)
{
    // The press that led to the drag had captured the mouse, so that capture is given up before
    // the base begins the drag.
    releaseMouse();
    return KelDecoration::initiateDragCommand(info);
}

void KelPushButton::getDragDropCursors(KelRef<KelCursor>& illegal, KelRef<KelCursor>& drag, KelRef<KelCursor>& move,
                                       bool multiple)
{
    KelDecoration::getDragDropCursors(illegal, drag, move, multiple);
}

// Answers two kinds of call. Without an item list it hands out the drag settings; with one it
// replaces the contents by a single item, the editor's value. Without an editor the list is left
// untouched.
void KelPushButton::getDragDropData(KelDragDropData& data)
{
    if (!data.fItems) {
        data.fIsDragSourceFuncName = fDragDropData->fIsDragSourceFuncName;
        data.fCanDropFuncName = fDragDropData->fCanDropFuncName;
        data.fIsDropDestFuncName = fDragDropData->fIsDropDestFuncName;
        data.fDragDropType = static_cast<short>(fDragDropData->fDragDropType);
        return;
    }
    KelEditor* editor = getEditor();
    if (!editor)
        return;
    data.fItems->removeAllItems();
    data.fItems->addItem(editor->getEditedValue(), -1, nullptr, nullptr);
}

void KelPushButton::terminateDragCommand(KelDragDropData& data)
{
    KelDecoration::terminateDragCommand(data);
    bool changed = false;
    // A drag that ended nowhere, or on the button itself, counts as a click: the value flips and
    // the press runs as on a mouse release. A drop on another view only raises the button.
    if (!data.fDestinationView || data.fDestinationView == this) {
        fPushValue = !fPushValue;
        pushButtonPressed();
        changed = true;
    }
    // initiateDragCommand let go of the mouse but left tracking on, so it is ended here.
    fTracking = false;
    comeUp(changed);
}

// ==== properties

KelTable& KelPushButton::getProperties(bool sheet)
{
    KelTable& table = KelDecoration::getProperties(sheet);
    // The bridge writes the stored kind: 2, a view bound to data, as every
    // bridged view says it is.
    getBridgeProperties(table, sheet);
    // The defaults given here and below must agree with the fallbacks in setProperties, or a
    // setting would not survive being stored and read back.
    table.setOrDefault(kelAtomCaptionPosition, enumValue(kelAtomKelPushButtonStyle, fStyle),
                       enumValue(kelAtomKelPushButtonStyle, kelTextBottom), sheet);
    table.setOrDefault(kelAtomBorder, KelData(fShowBorder), KelData(true), sheet);
    table.setOrDefault(kelAtomMargin, KelData(fShowMargin), KelData(true), sheet);
    setupSizeProperty(table, sheet);
    table.setOrDefault(kWaitCursorKey, KelData(fUseWaitCursor), KelData(true), sheet);
    table.setOrDefault(kelAtomJustification, enumValue(kJustificationName, fJustification),
                       enumValue(kJustificationName, 0), sheet);
    fDragDropData->getDragDropProperties(table, sheet);
    table.setOrDefault(kelAtomFocusHintIsVisible, KelData(fFocusHintVisible), KelData(true), sheet);
    table.setOrDefault(kelAtomFlybyStyle, KelData(fFlyby), KelData(false), sheet);
    // The button draws its own frame and caption.
    for (const KelAtom* key : { &kelAtomBorderHeight, &kelAtomBackground, &kelAtomBackgroundHeight,
                                &kelAtomCaptionIsVisible, &kCaptionIsVisibleCurrent })
        table.delIfExists(*key);
    return table;
}

void KelPushButton::setupSizeProperty(KelTable& table, bool asObject)
{
    if (asObject) {
        // The size object gets the addresses of the button's own counts, not copies of them.
        listSizeProperty(table, new KelSizePropertyObject(true, this, &fMinChars, &fDesiredChars, &fMaxChars,
                                                          nullptr, nullptr, nullptr));
        return;
    }
    table.setOrDefault(kelAtomMinChars, KelData(fMinChars), KelData(kDefaultMinChars), false);
    // The default for the desired count follows the minimum: a minimum of 12 gives 12, and a
    // minimum of 0 gives 8.
    table.setOrDefault(kelAtomDesiredChars, KelData(fDesiredChars), KelData(desiredCharsDefault(fMinChars)), false);
    table.setOrDefault(kelAtomMaxChars, KelData(fMaxChars), KelData(kDefaultMaxChars), false);
}

void KelPushButton::setProperties(KelTable& instance, KelTable& local, bool sheet)
{
    KelDecoration::setProperties(instance, local, sheet);
    setBridgeProperties(instance, local, sheet);
    KelData value;
    // Three keys can hold the style. The two style keys are tried first and the caption position,
    // the one getProperties writes, comes last.
    long style = kelTextBottom;
    if (instance.get(kelAtomKelPushButtonStyle, value) || instance.get(kOldStyleKey, value))
        style = static_cast<long>(value);
    else
        style = longEntry(instance, kelAtomCaptionPosition, kelTextBottom);
    // A style this button does not know lays out as the default.
    fStyle = static_cast<KelPushButtonStyle>(style >= 0 && style <= kLastStyle ? style : long(kelTextBottom));
    // Off unless the table says otherwise; the picture button turns it on again after this call.
    fShowDrawPart = boolEntry(instance, kelAtomShowDrawPart, false);
    fShowBorder = boolEntryEither(instance, kelAtomShowButtonBorder, kelAtomBorder, true);
    fShowMargin = boolEntryEither(instance, kelAtomShowButtonMargin, kelAtomMargin, true);
    fUseWaitCursor = static_cast<bool>(propertyNameChanged(kOldWaitCursorKey, kWaitCursorKey, instance, KelData(true)));
    fFlyby = boolEntry(instance, kelAtomFlybyStyle, false);
    if (sheet) {
        readSizeProperty(instance);
    } else {
        // The minimum has to be read first, since the desired count falls back on it. A table that
        // holds only a minimum of 12 gives 12, 12 and 16.
        fMinChars = longEntry(instance, kelAtomMinChars, kDefaultMinChars);
        fDesiredChars = longEntry(instance, kelAtomDesiredChars, desiredCharsDefault(fMinChars));
        fMaxChars = longEntry(instance, kelAtomMaxChars, kDefaultMaxChars);
    }
    fFocusHintVisible = boolEntry(instance, kelAtomFocusHintIsVisible, true);
    fJustification = longEntry(instance, kelAtomJustification, 0);
    fDragDropData->setDragDropProperties(instance, sheet);
    // The decoration's own border height, fill, margin and title are switched off, because this
    // button paints its frame and caption itself and they would appear twice.
    borderHeightIsShowing(false);
    filledIsShowing(false);
    filledHeightIsShowing(false);
    marginIsShowing(false);
    titleIsShowing(false);
    // Comes last because the style, border, margin and character counts read above all enter into
    // the size.
    requestNewBounds(this, false);
}

// ==== class glue

KEL_FNOFT_H(KelPushButton)
KEL_FNOFT_V(KelPushButton, void, (KelNum<bool>), 0)
KEL_FNOFT_T(KelPushButton)
KEL_FNOFT_E(KelPushButton, setPushButtonState, kelAdapter)
KEL_FNOFT_ET(KelPushButton)
KEL_FNOPT_H(KelPushButton, KelDecoration, 1)
KEL_FNOPT_E(KelPushButton, 0)
KEL_FNOPT_T(KelPushButton)
KEL_FIOFT_H(KelPushButton)
KEL_FIOFT_V(KelPushButton, KelSignal, 0)
KEL_FIOFT_T(KelPushButton)
KEL_FIOFT_E(KelPushButton, sButtonPushed)
KEL_FIOFT_ET(KelPushButton)
KEL_FIOPT_H(KelPushButton, KelDecoration, 1)
KEL_FIOPT_E(KelPushButton, 0, 0)
KEL_FIOPT_T(KelPushButton)

KEL_CTC(KelPushButton, 0, KEL_VIEWS)
KEL_CREATE(KelPushButton)
KEL_GET_MO(KelPushButton)
