// The label and the bound label: their settings, sizes in characters and
// lines (or to the label), and the picture of the label.
#include <textview.hpp>
#include <viewhelpers.hpp>

#include "editors/textcounts.hpp"
#include "glue/viewsatomlist.hpp"

#include <shadeddc.hpp>
#include <sizeprop.hpp>
#include <style.hpp>
#include <textmetric.hpp>
#include <viewsregister.hpp>

#include <enumvalue.hpp>
#include <table.hpp>

#include <platform/gdi.hpp>

#include <algorithm>

namespace {

// These keys are the text under which settings are stored. A changed spelling makes a table stored
// under the old one read back as the default, since the readers fall back when an entry is absent.
const KelAtom kSizeToTextKey("Size To Text");
const KelAtom kMultiLine("Multi-Line");
const KelAtom kCaptionIsVisibleCurrent("Caption Is Visible");
const KelAtom kJustificationName("Justification");
const KelAtom kLabelPrettyName("Label (unconnected)");
const KelAtom kBoundLabelPrettyName("Label");
const KelAtom kInteractorName("Text");

} // namespace

// ==== the label

KelTextView::KelTextView()
{
    setInteractorName(kInteractorName);
    borderHeightIsShowing(false);
}

KelTextView::KelTextView(const KelTextView& other) : KelDecoration(other)
{
    copySettings(other);
}

KelTextView& KelTextView::operator=(const KelTextView& other)
{
    if (&other == this)
        return *this;
    // The compressor is a named local, so it spans both the base assignment and copySettings and
    // ends when the function returns.
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelDecoration::operator=(other);
    copySettings(other);
    return *this;
}

KelTextView::~KelTextView() = default;

// Shared by the copy constructor and the assignment, so both take over the same fields. The pixel
// sizes are copied as they stand; the next requestNewBounds works them out again from the counts.
void KelTextView::copySettings(const KelTextView& other)
{
    fMinWidth = other.fMinWidth;
    fDesiredWidth = other.fDesiredWidth;
    fMaxWidth = other.fMaxWidth;
    fMinHeight = other.fMinHeight;
    fDesiredHeight = other.fDesiredHeight;
    fMaxHeight = other.fMaxHeight;
    fMinLines = other.fMinLines;
    fDesiredLines = other.fDesiredLines;
    fMaxLines = other.fMaxLines;
    fMinChars = other.fMinChars;
    fDesiredChars = other.fDesiredChars;
    fMaxChars = other.fMaxChars;
    fJustification = other.fJustification;
    fSizeToText = other.fSizeToText;
    fProcessPrefix = other.fProcessPrefix;
}

const char* KelTextView::getLabel()
{
    // A null title comes back as an empty C string, so drawing and measuring need no null test of
    // their own.
    const KelString& title = getTitle();
    return title.isNull() ? "" : static_cast<const char*>(title);
}

void KelTextView::setLabel(const KelString& label)
{
    setTitle(label);
    // Only a label sized to its text changes size with new text; otherwise the counts alone decide
    // and no new bounds are asked for.
    if (fSizeToText)
        requestNewBounds(this, false);
}

KelString KelTextView::getPrettyName()
{
    return KelString(kLabelPrettyName);
}

void KelTextView::draw(KelRect area)
{
    KelShadedDC dc(*this, area, true);
    KelStyle* style = getStyle();
    if (selectHintIsShowing() && viewIsSelected() && style)
        dc.setTextColor(style->getSelectTextColor());
    dc.setDisplayFilled(false);
    dc.setBackgroundMode(false);
    unsigned long format = isSingleLine() ? DT_SINGLELINE : DT_WORDBREAK;
    // Without DT_NOPREFIX GDI takes an ampersand as a mark: "&File" is drawn as "File" with the F
    // underlined. With the flag the ampersand itself is drawn.
    if (!fProcessPrefix)
        format |= DT_NOPREFIX;
    // 0 needs no branch, because DT_LEFT is zero and so is the default.
    if (fJustification == 1)
        format |= DT_CENTER;
    else if (fJustification == 2)
        format |= DT_RIGHT;
    const KelRect text(0, 0, drawableWidth(), drawableHeight());
    dc.drawBoundedText(KelString(getLabel()), text, format, -1);
}

// Turns the counts into pixels, narrows them to the label if asked, then hands over to KelView.
// With 15, 15 and 300 characters of 7 pixels each, the widths become 105, 105 and 2100.
void KelTextView::requestNewBounds(KelView* requester, bool fromParent)
{
    const KelTextMetric metric(*this);
    const long charWidth = metric.getAverageCharWidth();
    const long height = metric.getHeight();
    fMinWidth = charWidth * fMinChars;
    fDesiredWidth = charWidth * fDesiredChars;
    fMaxWidth = charWidth * fMaxChars;
    long textWidth = 0;
    if (fMultiLine) {
        fMinHeight = height * fMinLines;
        fDesiredHeight = height * fDesiredLines;
        fMaxHeight = height * fMaxLines;
        KelStyle* style = getStyle();
        if (fSizeToText && style) {
            KelRect bounds;
            style->getTextBounds(getLabel(), bounds, fProcessPrefix);
            // The text raises the minimum height but the maximum caps it, so fMaxHeight must be
            // read here before the next line overwrites it. At 16 pixels a line and 1 to 100
            // lines, a text 48 high gives 48, and one 2000 high gives 1600.
            fMinHeight = std::min(std::max(fMinHeight, bounds.height()), fMaxHeight);
            fDesiredHeight = fMaxHeight = fMinHeight;
            textWidth = bounds.width();
        }
    } else {
        // A view of one line ignores the line counts and is exactly one text height tall.
        fMinHeight = fDesiredHeight = fMaxHeight = height;
        if (fSizeToText)
            textWidth = getTextWidth(KelString(getLabel()), -1, fProcessPrefix);
    }
    if (fSizeToText) {
        // Minimum, desired and maximum end up equal, which fixes the width. With limits of 105 and
        // 2100, a text of 140 pixels gives 140 and one of 3000 gives 2100. Many lines without a
        // style leave textWidth at 0, so the minimum stands.
        fMinWidth = std::min(std::max(fMinWidth, textWidth), fMaxWidth);
        fDesiredWidth = fMaxWidth = fMinWidth;
    }
    KelView::requestNewBounds(requester, fromParent);
}

// The reverse of requestNewBounds: reads the counts off the present size. The minimum follows the
// desired count, while the maximum only grows when the desired count passes it.
void KelTextView::computeDesired()
{
    KelStyle* style = getStyle();
    const long charWidth = style ? style->averageCharWidth() : 0;
    const long textHeight = style ? style->textHeight() : 0;
    if (charWidth > 0) {
        // Whole characters only: 200 pixels at 7 each give 28, so the minimum width becomes 196. A
        // maximum of 300 stays, but one of 20 would rise to 28.
        fDesiredChars = drawableWidth() / charWidth;
        if (fDesiredChars > fMaxChars) {
            fMaxChars = fDesiredChars;
            fMaxWidth = fMaxChars * charWidth;
        }
        fMinChars = fDesiredChars;
        fMinWidth = fMinChars * charWidth;
    }
    // The line counts follow the height only where more than one line is allowed; the test of
    // textHeight also keeps the division from a zero.
    if (fMaxLines > 1 && textHeight > 0) {
        fDesiredLines = getBounds().height() / textHeight;
        if (fDesiredLines > fMaxLines) {
            fMaxLines = fDesiredLines;
            fMaxHeight = fMaxLines * textHeight;
        }
        fMinLines = fDesiredLines;
        fMinHeight = fMinLines * textHeight;
    }
    fDesiredWidth = fDesiredChars * charWidth;
    fDesiredHeight = fDesiredLines * textHeight;
}

// Unlike computeDesired this moves the desired counts alone and leaves the minimum and maximum as
// they were. A metric of zero, as without a style, leaves its count unchanged.
void KelTextView::adjustSize(long width, long height)
{
    KelStyle* style = getStyle();
    const long charWidth = style ? style->averageCharWidth() : 0;
    const long textHeight = style ? style->textHeight() : 0;
    if (charWidth > 0)
        fDesiredChars = width / charWidth;
    if (textHeight > 0)
        fDesiredLines = height / textHeight;
    KelView::adjustSize(width, height);
}

KelTable& KelTextView::getProperties(bool sheet)
{
    KelTable& table = KelDecoration::getProperties(sheet);
    if (!sheet)
        table.set(kelAtomDataType, KelData(kelAtomKelString));
    // A label does not offer the caption setting, so it is taken out of the base class's table
    // under both of its names.
    table.delIfExists(kelAtomCaptionIsVisible);
    table.delIfExists(kCaptionIsVisibleCurrent);
    table.setOrDefault(kelAtomJustification,
                       KelData(KelEnum(static_cast<_KelAtomRecord*>(kJustificationName), fJustification)),
                       KelData(KelEnum(static_cast<_KelAtomRecord*>(kJustificationName), 0)), sheet);
    setupSizeProperty(table, sheet);
    table.setOrDefault(kSizeToTextKey, KelData(fSizeToText), KelData(false), sheet);
    table.setOrDefault(kelAtomProcessPrefixChars, KelData(fProcessPrefix), KelData(true), sheet);
    table.setOrDefault(kelAtomBorderHeight, KelData(borderHeightIsShowing()), KelData(false), sheet);
    table.setOrDefault(kMultiLine, KelData(fMultiLine), KelData(false), sheet);
    return table;
}

void KelTextView::setupSizeProperty(KelTable& table, bool sheet)
{
    // KelTextCounts holds references, so the size property object made for a sheet gets the
    // addresses of this view's own fields, not of the temporary, which is gone after the call.
    kelListTextCounts(*this, table, sheet, fMultiLine,
                      KelTextCounts { fMinLines, fDesiredLines, fMaxLines, fMinChars, fDesiredChars, fMaxChars });
}

void KelTextView::setProperties(KelTable& instance, KelTable& local, bool sheet)
{
    KelView::setProperties(instance, local, sheet);
    const long justification = kelLongEntry(instance, kelAtomJustification, 0);
    // Values outside 0 to 2 fall back to 0, so a stored 5 reads as 0 and draw meets no unknown
    // value.
    fJustification = justification >= 0 && justification <= 2 ? static_cast<int>(justification) : 0;
    // Kept from before the read, to tell a setting just switched on in the sheet from one that was
    // on already.
    const bool wasSizeToText = fSizeToText;
    fSizeToText = static_cast<bool>(propertyNameChanged(kelAtomSizeToText, kSizeToTextKey, instance, KelData(false)));
    if (sheet) {
        readSizeProperty(instance);
        // Switching the setting on drops the minimum, so the text alone sets the width: a text of
        // 40 pixels gives 40, where 15 characters of 7 would have held it at 105. Later sheet
        // edits may set a minimum again.
        if (fSizeToText && !wasSizeToText)
            fMinChars = 0;
    } else {
        kelReadTextCounts(instance,
                          KelTextCounts { fMinLines, fDesiredLines, fMaxLines, fMinChars, fDesiredChars, fMaxChars });
    }
    fMultiLine = kelBoolEntry(instance, kMultiLine, false);
    fProcessPrefix = kelBoolEntry(instance, kelAtomProcessPrefixChars, true);
    borderHeightIsShowing(
        static_cast<bool>(propertyNameChanged(kelAtomShowBorderHeight, kelAtomBorderHeight, instance, KelData(false))));
    // Must come last, as it works from the counts, fMultiLine, fSizeToText and fProcessPrefix read
    // above.
    requestNewBounds(this, false);
}

// ==== the bound label

KelTextEditorView::KelTextEditorView()
{
    fSizeToText = false;
    // Bound text is data, so an ampersand in it is drawn as a character instead of underlining the
    // next one.
    fProcessPrefix = false;
    setEditorView(true);
    state(kelSubEnableState, false);
}

KelTextEditorView::KelTextEditorView(const KelTextEditorView& other)
    : KelTextView(other), KelBridge(other), fValueLabel(other.fValueLabel)
{
}

KelTextEditorView& KelTextEditorView::operator=(const KelTextEditorView& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelTextView::operator=(other);
    KelBridge::operator=(other);
    fValueLabel = other.fValueLabel;
    return *this;
}

KelTextEditorView::~KelTextEditorView() = default;

// Stores the value's text only: the title stays as it was and nothing is measured or redrawn.
// setText does that work.
void KelTextEditorView::setLabel(const KelString& label)
{
    fValueLabel = label;
}

const char* KelTextEditorView::getLabel()
{
    // The title shows while there is no editor or the view is being rearranged; otherwise the text
    // set through setLabel shows.
    if (!getEditor() || viewIsRearranging())
        return KelTextView::getLabel();
    return fValueLabel.isNull() ? "" : static_cast<const char*>(fValueLabel);
}

void KelTextEditorView::setText(const KelString& text)
{
    setLabel(text);
    // Taken through getLabel, so fText holds the text the view shows at this moment.
    fText = KelString(getLabel());
    // A view sized to its text needs new bounds; one of fixed size is only marked for drawing and
    // updated.
    if (fSizeToText) {
        requestNewBounds(this, false);
        return;
    }
    invalidateDrawable(true);
    update();
}

KelString KelTextEditorView::getPrettyName()
{
    return KelString(kBoundLabelPrettyName);
}

KelTable& KelTextEditorView::getProperties(bool sheet)
{
    KelTable& table = KelTextView::getProperties(sheet);
    table.setOrDefault(kSizeToTextKey, KelData(fSizeToText), KelData(false), sheet);
    getBridgeProperties(table, sheet);
    return table;
}

void KelTextEditorView::setProperties(KelTable& instance, KelTable& local, bool sheet)
{
    KelTextView::setProperties(instance, local, sheet);
    fSizeToText = static_cast<bool>(propertyNameChanged(kelAtomSizeToText, kSizeToTextKey, instance, KelData(false)));
    setBridgeProperties(instance, local, sheet);
    // The base call has already asked for bounds once; this asks again now that the bridge
    // settings are in as well.
    requestNewBounds(this, false);
}

// ==== class glue

KEL_GLUE_WITHOUT_MEMBERS(KelTextView, KelDecoration, KEL_VIEWS)

KEL_FNOFT_H(KelTextEditorView)
KEL_FNOFT_V(KelTextEditorView, void, (const KelString&), 0)
KEL_FNOFT_V(KelTextEditorView, KelString, () const, 1)
KEL_FNOFT_T(KelTextEditorView)
KEL_FNOFT_E(KelTextEditorView, setText, kelAdapter)
KEL_FNOFT_E(KelTextEditorView, getText, kelAdapter)
KEL_FNOFT_ET(KelTextEditorView)
KEL_FNOPT_H(KelTextEditorView, KelTextView, 2)
KEL_FNOPT_E(KelTextEditorView, 0)
KEL_FNOPT_E(KelTextEditorView, 1)
KEL_FNOPT_T(KelTextEditorView)
KEL_FIOFT_H(KelTextEditorView)
KEL_FIOFT_V(KelTextEditorView, KelString, 0)
KEL_FIOFT_T(KelTextEditorView)
KEL_FIOFT_E(KelTextEditorView, fText)
KEL_FIOFT_ET(KelTextEditorView)
KEL_FIOPT_H(KelTextEditorView, KelTextView, 1)
KEL_FIOPT_E(KelTextEditorView, 0, 0)
KEL_FIOPT_T(KelTextEditorView)

KEL_CTC(KelTextEditorView, 0, KEL_VIEWS)
KEL_CREATE(KelTextEditorView)
KEL_GET_MO(KelTextEditorView)
