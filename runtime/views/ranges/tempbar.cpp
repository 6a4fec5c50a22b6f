// The temperature bar: the filled run for the value, the percentage drawn
// in the colours of what lies beneath it, and the repaint of only the strip
// a new value changes.
#include <tempbar.hpp>

#include "glue/viewsatomlist.hpp"

#include <style.hpp>
#include <viewsregister.hpp>

#include <table.hpp>

#include <platform/gdi.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const KelAtom kBarColor("Bar Color");
const KelAtom kBarWidth("Bar Width");
const KelAtom kShowPercentage("Show Percentage");
const KelAtom kStepIncrements("Number of Step Increments");
const KelAtom kPageIncrements("Number of Page Increments");
const KelAtom kPrettyName("TemperatureBar");
const KelAtom kInteractorName("KelTempBar");

// Sizes the percentage area.
const char* const kFullPercent = "100%";

// The text clipped to `clip`, transparent, in `color`.
void clippedText(KelDC& dc, const KelPoint& origin, const KelRect& clip, const KelString& text, const KelColor& color)
{
    HDC context = dc.getSystemContext();
    // The mode and the text colour stay set on the context after the return; each call sets both
    // again, so none depends on an earlier one.
    SetBkMode(context, TRANSPARENT);
    SetTextColor(context, static_cast<unsigned long>(color));
    const RECT r { static_cast<int>(clip.left), static_cast<int>(clip.top), static_cast<int>(clip.right),
                   static_cast<int>(clip.bottom) };
    const char* characters = static_cast<const char*>(text);
    // ETO_CLIPPED without ETO_OPAQUE cuts the glyphs at the rectangle and fills no background, so
    // draw can call this twice with one origin and get a single text in two colours.
    ExtTextOut(context, static_cast<int>(origin.x), static_cast<int>(origin.y), ETO_CLIPPED, &r, characters,
               static_cast<UINT>(std::strlen(characters)), nullptr);
}

} // namespace

KelTempBar::KelTempBar()
{
    setInteractorName(kInteractorName);
    isSystemControl(false);
    isOwnWindow(false);
    borderIsShowing(true);
    fReverseScroll = true;
}

KelTempBar::KelTempBar(const KelTempBar& other) : KelScrollView(other)
{
    copySettings(other);
}

KelTempBar& KelTempBar::operator=(const KelTempBar& other)
{
    if (&other == this)
        return *this;
    // The compressor lives until the return, so the base class copy and the bar's own fields both
    // change within its scope.
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelScrollView::operator=(other);
    copySettings(other);
    return *this;
}

KelTempBar::~KelTempBar() = default;

// Both the copy constructor and assignment rely on this, so a field added to the class needs a
// line here or copies lose it.
void KelTempBar::copySettings(const KelTempBar& other)
{
    fBarColor = other.fBarColor;
    fFillFlag = other.fFillFlag;
    fShowPercentage = other.fShowPercentage;
    fDrawBar = other.fDrawBar;
    fPercentRect = other.fPercentRect;
    fShownValue = other.fShownValue;
}

KelString KelTempBar::getPrettyName()
{
    return KelString(kPrettyName);
}

// ==== drawing

void KelTempBar::drawArea(const KelRect& rect, KelShadedDC& dc)
{
    dc.setLineThickness(0);
    dc.setLineShadedHeight(0);
    dc.setFilledShadedHeight(0);
    KelStyle* style = getStyle();
    dc.setFilledColor(fFillFlag || !style ? fBarColor : style->getFilledColor());
    dc.drawRect(rect);
}

KelRect KelTempBar::filledRect()
{
    KelRect filled;
    computeRect(filled, computePos(fCurValue, 0, 0), -1, 0, 0);
    return filled;
}

// Formats fShownValue, not fCurValue: while setPosition erases the old number, this must still
// return the old digits.
KelString KelTempBar::percentText()
{
    if (!(fMaxRange > fMinRange))
        return KelString("");
    // The 100.0 makes the arithmetic floating point and the cast drops the fraction: value 2 in a
    // range of 0 to 3 gives 66.67 and shows "66%".
    const long percent = static_cast<long>((fShownValue - fMinRange) * 100.0 / (fMaxRange - fMinRange));
    char text[32];
    std::snprintf(text, sizeof text, "%ld%%", percent);
    return KelString(text);
}

KelPoint KelTempBar::percentOrigin(long width, long height)
{
    return KelPoint((drawableWidth() - width) / 2, (drawableHeight() - height) / 2);
}

// Works in two modes. With fDrawBar on it paints the filled run and then the text; with it off, as
// in the last two repaints of setPosition, it touches only the text. Without a percentage or with
// an empty range it stops after the bar.
void KelTempBar::draw(KelRect area)
{
    KelShadedDC dc(*this, area, true);
    const KelRect filled = filledRect();
    if (fDrawBar) {
        fFillFlag = true;
        drawArea(filled, dc);
    }
    if (!fShowPercentage || !(fMaxRange > fMinRange))
        return;
    KelStyle* style = getStyle();
    const KelColor styleFilled = style ? style->getFilledColor() : KelColor(255, 255, 255);
    const KelString text = percentText();
    const long width = dc.getTextWidth(text);
    const long height = style ? style->textHeight() : 0;
    const KelPoint origin = percentOrigin(width, height);
    // With fDrawBar off the rectangle is left alone, because setPosition has sized it for "100%"
    // so that it covers both the old and the new number.
    if (fDrawBar)
        fPercentRect = KelRect(origin, width, height);
    // The text in the colour of what lies beneath it erases a shown value
    // that is out of date.
    const bool current = fShownValue == fCurValue;
    KelRect overlap;
    if (fPercentRect.intersects(filled, overlap)) {
        dc.setFilledColor(fBarColor);
        dc.fillRect(overlap);
        clippedText(dc, origin, overlap, text, current ? styleFilled : fBarColor);
    }
    // Some of the text lies outside the filled run, so that part is drawn again, clipped to the
    // rest of the bar and with the two colours swapped.
    if ((fPercentRect & filled) != fPercentRect) {
        KelRect unfilled;
        if (isVertical()) {
            // With a drawable height of 100 and a filled run 30 high, the rest is 0 to 70 when
            // reversed, and otherwise runs from the filled bottom edge, 30 to 100.
            const long top = fReverseScroll ? 0 : filled.bottom;
            unfilled = KelRect(0, top, drawableWidth(), top + drawableHeight() - filled.height());
        } else {
            const long left = fReverseScroll ? 0 : filled.right;
            unfilled = KelRect(left, 0, left + drawableWidth() - filled.width(), drawableHeight());
        }
        clippedText(dc, origin, unfilled, text, current ? fBarColor : styleFilled);
    }
}

// Repaints the strip between the old and the new position, then the percentage in two passes, one
// that erases the old number and one that draws the new. An unchanged value repaints nothing.
void KelTempBar::setPosition(unsigned short position)
{
    const unsigned short old = fCurValue;
    if (position == old)
        return;
    const bool growing = old < position;
    fFillFlag = growing;
    // The larger value always comes first, so going from 20 to 50 and from 50 to 20 gives the same
    // strip.
    const int first = growing ? position : old;
    const int second = growing ? old : position;
    const int a = computePos(first, 0, 0);
    const int b = computePos(second, 0, 0);
    KelRect strip;
    computeRect(strip, a, std::abs(a - b), 0, 0);
    // Must precede the repaint, since draw takes the filled run from fCurValue.
    fCurValue = position;
    const long start = getOutlineWidth() / 2;
    const long title = getTitleHeight();
    // Title height plus half of what remains of the outline: an outline height of 26 with a title
    // of 20 gives 20 + 3 = 23.
    const long end = title + (getOutlineHeight() - title) / 2;
    if (isVertical()) {
        strip.top -= start;
        strip.bottom += end;
    } else {
        strip.left -= start;
        strip.right += end;
    }
    invalidateDrawable(strip, true);
    update();
    if (!fShowPercentage)
        return;
    fDrawBar = false;
    KelStyle* style = getStyle();
    const long width = getTextWidth(KelString(kFullPercent), -1, false);
    const long height = style ? style->textHeight() : 0;
    fPercentRect = KelRect(percentOrigin(width, height), width, height);
    // First pass: fShownValue still holds the old value and differs from fCurValue, so draw paints
    // the old digits in the colours beneath them.
    invalidateDrawable(fPercentRect, false);
    update();
    // Only now may the shown value change; set before the first pass, it would make draw paint the
    // new digits over the old ones.
    fShownValue = fCurValue;
    invalidateDrawable(fPercentRect, false);
    update();
    // Switched on again so that later paints include the bar.
    fDrawBar = true;
}

// ==== properties

KelTable& KelTempBar::getProperties(bool sheet)
{
    KelTable& table = KelScrollView::getProperties(sheet);
    table.delIfExists(kelAtomStepSize);
    table.delIfExists(kelAtomPageSize);
    table.delIfExists(kelAtomTrackThumb);
    table.delIfExists(kStepIncrements);
    table.delIfExists(kPageIncrements);
    // The defaults here have to match those in setProperties, because a key missing from a table
    // is read back as its default there.
    table.setOrDefault(kelAtomBorder, KelData(borderIsShowing()), KelData(true), sheet);
    table.setOrDefault(kelAtomBorderHeight, KelData(borderHeightIsShowing()), KelData(true), sheet);
    table.setOrDefault(kBarColor, KelData(static_cast<unsigned long>(fBarColor)), KelData(0UL), sheet);
    table.setOrDefault(kelAtomReverseScroll, KelData(static_cast<bool>(fReverseScroll)), KelData(true), sheet);
    table.setOrDefault(kBarWidth, KelData(fBarThickness), KelData(25L), sheet);
    table.setOrDefault(kShowPercentage, KelData(fShowPercentage), KelData(false), sheet);
    return table;
}

void KelTempBar::setProperties(KelTable& instance, KelTable& local, bool sheet)
{
    KelScrollView::setProperties(instance, local, sheet);
    borderIsShowing(static_cast<bool>(instance.getOrDefault(kelAtomBorder, KelData(true))));
    borderHeightIsShowing(static_cast<bool>(instance.getOrDefault(kelAtomBorderHeight, KelData(true))));
    fBarColor = KelColor(static_cast<unsigned long>(instance.getOrDefault(kBarColor, KelData(0UL))));
    fReverseScroll = static_cast<bool>(instance.getOrDefault(kelAtomReverseScroll, KelData(true)));
    fBarThickness = static_cast<long>(instance.getOrDefault(kBarWidth, KelData(25L)));
    fShowPercentage = static_cast<bool>(instance.getOrDefault(kShowPercentage, KelData(false)));
    // Across a vertical bar the thickness must hold "100%": with the default of 25 and a text 31
    // wide, the bar becomes 31 thick.
    if (fShowPercentage && isVertical()) {
        const long width = getTextWidth(KelString(kFullPercent), -1, false);
        if (fBarThickness < width) {
            fBarThickness = width;
            // The sheet's table gets the widened value too, so that it agrees with the field.
            if (sheet)
                instance.set(kBarWidth, KelData(fBarThickness));
        }
    }
}

// ==== class glue

KEL_GLUE_WITHOUT_MEMBERS(KelTempBar, KelScrollView, KEL_VIEWS)
