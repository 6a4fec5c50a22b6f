// The spacer: its sizes along its parent's axis, in pixels or characters,
// its stored form and its separator line.
#include <glue.hpp>

#include <shadeddc.hpp>
#include <sizeprop.hpp>
#include <style.hpp>
#include <viewsregister.hpp>

#include "boxes/rrhints.hpp"
#include "glue/viewsatomlist.hpp"

#include <string.hpp>
#include <table.hpp>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

// The product is formed in 64 bits and held within 32, so 2000000000 units of 8 pixels give
// 2147483647 and do not wrap to a negative size.
long scaled(long units, long unit)
{
    return static_cast<long>(std::clamp<std::int64_t>(std::int64_t(units) * unit, INT32_MIN, INT32_MAX));
}

} // namespace

KelGlueView::KelGlueView()
{
    setInteractorName(kelAtomSpacing);
    fIsGlue = true;
    fFilledIsShowing = false;
    fFilledHeightIsShowing = false;
    fBorderIsShowing = false;
    fBorderHeightIsShowing = false;
    fViewClassCode = 40;
}

// Copying and assignment share copySettings, so a new member has to be added in that one place to
// be carried by both.
KelGlueView::KelGlueView(const KelGlueView& other) : KelDecoration(other)
{
    copySettings(other);
}

KelGlueView& KelGlueView::operator=(const KelGlueView& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelDecoration::operator=(other);
    // The sizes are taken over as they stand; updateSize is not run on them here.
    copySettings(other);
    return *this;
}

KelGlueView::~KelGlueView() = default;

void KelGlueView::copySettings(const KelGlueView& other)
{
    minSize = other.minSize;
    currentSize = other.currentSize;
    maxSize = other.maxSize;
    stretchable = other.stretchable;
    showSeparator = other.showSeparator;
    sizeInPixels = other.sizeInPixels;
}

// ==== sizes ========================================================================================

bool KelGlueView::parentIsVertical() const
{
    KelContainer* parent = getParentContainer();
    return parent && parent->isVertical();
}

// Not the opposite of parentIsVertical: without a parent both are false, and the spacer then
// reports its sizes on both axes.
bool KelGlueView::parentIsHorizontal() const
{
    KelContainer* parent = getParentContainer();
    return parent && !parent->isVertical();
}

// Pixels pass through; otherwise the units count average characters, so 4 units at 7 pixels a
// character make 28. Without a style the units are taken as pixels.
long KelGlueView::widthOf(long units)
{
    if (sizeInPixels)
        return units;
    KelStyle* style = getStyle();
    return style ? scaled(units, style->averageCharWidth()) : units;
}

// As widthOf, but a unit is one line of text: 2 units at a text height of 16 make 32.
long KelGlueView::heightOf(long units)
{
    if (sizeInPixels)
        return units;
    KelStyle* style = getStyle();
    return style ? scaled(units, style->textHeight()) : units;
}

// In a vertical parent the spacer asks for no width of its own, here and in the two methods below.
// The proportional box gives glue the whole cross extent without regard to its maximum, so the
// zero does not make it vanish.
long KelGlueView::minDrawableWidth()
{
    return parentIsVertical() ? 0 : widthOf(minSize);
}

long KelGlueView::desiredDrawableWidth()
{
    return parentIsVertical() ? 0 : widthOf(currentSize);
}

long KelGlueView::maxDrawableWidth()
{
    return parentIsVertical() ? 0 : widthOf(maxSize);
}

// The heights mirror the widths: they are zero in a horizontal parent and follow the three sizes
// otherwise.
long KelGlueView::minDrawableHeight()
{
    return parentIsHorizontal() ? 0 : heightOf(minSize);
}

long KelGlueView::desiredDrawableHeight()
{
    return parentIsHorizontal() ? 0 : heightOf(currentSize);
}

long KelGlueView::maxDrawableHeight()
{
    return parentIsHorizontal() ? 0 : heightOf(maxSize);
}

// The current size wins over both limits, so that minimum, current and maximum end in ascending
// order. Current 2 with limits 4 and 1 gives 2, 2, 2; current 10 with limits 4 and 6 gives 4, 10,
// 10.
void KelGlueView::setGlueAttributes(bool isStretchable, bool separator, long current, long min, long max,
                                    bool pixels)
{
    if (current < min)
        min = current;
    if (max < min)
        max = min;
    stretchable = isStretchable;
    showSeparator = separator;
    currentSize = current;
    minSize = min;
    maxSize = std::max(max, current);
    sizeInPixels = pixels;
    // Has to come last, since it reads the separator flag and adjusts the three sizes just stored.
    updateSize();
}

// With a separator, the current size is raised to at least the style's line size, or 1 without a
// style, and the limits are moved to enclose it. Sizes 0, 0, 0 and a line of 2 become minimum 0,
// current 2, maximum 2. Without a separator nothing changes.
void KelGlueView::updateSize()
{
    if (!showSeparator)
        return;
    KelStyle* style = getStyle();
    const long line = style ? style->lineSize() : 1;
    currentSize = std::max(currentSize, line);
    minSize = std::min(minSize, currentSize);
    maxSize = std::max(maxSize, minSize);
    maxSize = std::max(maxSize, currentSize);
}

// Takes the extent the spacer has now along the parent's axis as its new current and minimum size;
// the maximum is raised if needed but not lowered. Without a parent there is no axis to measure
// and the sizes stay.
void KelGlueView::computeDesired()
{
    KelContainer* parent = getParentContainer();
    if (!parent)
        return;
    const bool vertical = parent->isVertical();
    long measure = vertical ? drawableHeight() : drawableWidth();
    if (!sizeInPixels) {
        KelStyle* style = getStyle();
        const long unit = style ? (vertical ? style->textHeight() : style->averageCharWidth()) : 1;
        // A font without extent counts in pixels.
        if (unit > 0)
            measure /= unit;
    }
    currentSize = measure;
    if (maxSize < measure)
        maxSize = measure;
    minSize = measure;
}

KelString KelGlueView::getPrettyName()
{
    // Equal limits leave nothing to shrink or stretch, so the label follows them and not the
    // stretchable member.
    return KelString(minSize == maxSize ? "Spacing" : "Spacing (stretchable)", 0);
}

// ==== orientation and drawing ======================================================================

void KelGlueView::parentChanged()
{
    // The spacer runs across its parent: in a vertical parent it is horizontal, which is what
    // turns the separator in draw the right way.
    if (calcOrientation(kelOppositeToParent))
        requestNewBounds(this, false);
    // A changed style can bring another line size, which the separator's minimum extent depends
    // on.
    if (calcStyle(false))
        updateSize();
    KelDecoration::parentChanged();
}

void KelGlueView::draw(KelRect area)
{
    // This is the parent's direction, used for the hint; the separator below goes by the spacer's
    // own, which is set opposite to it.
    const bool vertical = parentIsVertical();
    const bool hint = viewIsRearranging() && getDrawRearrangeHints() && getParentContainer()
                      && kelEmbeddedInShell(*this);
    if (!showSeparator && !hint)
        return;
    KelShadedDC dc(*this, area, true);
    const long w = drawableWidth();
    const long h = drawableHeight();
    if (showSeparator) {
        if (isVertical())
            dc.drawLine(KelPoint(w / 2, 0), KelPoint(w / 2, h));
        else
            dc.drawLine(KelPoint(0, h / 2), KelPoint(w, h / 2));
    }
    if (!hint)
        return;
    // An I-beam across the extent the spacer takes in its parent's axis.
    dc.setLineThickness(1);
    dc.setLineShadedHeight(0);
    dc.setLineType(kelHintLineType(*this));
    dc.setLineColor(vertical ? KelColor(255, 0, 0) : KelColor(0, 0, 255));
    if (vertical)
        dc.drawLine(KelPoint(w / 2, 0), KelPoint(w / 2, h));
    else
        dc.drawLine(KelPoint(0, h / 2), KelPoint(w, h / 2));
    // The stem keeps the hint's line type, while the two end bars are solid. They sit on the first
    // and the last row or column, so the beam shows the exact extent.
    dc.setLineType(kelSolidLine);
    if (vertical) {
        dc.drawLine(KelPoint(w / 2 - 6, 0), KelPoint(w / 2 + 7, 0));
        dc.drawLine(KelPoint(w / 2 - 6, h - 1), KelPoint(w / 2 + 7, h - 1));
    } else {
        dc.drawLine(KelPoint(0, h / 2 - 6), KelPoint(0, h / 2 + 7));
        dc.drawLine(KelPoint(w - 1, h / 2 - 6), KelPoint(w - 1, h / 2 + 7));
    }
}

// ==== properties ===================================================================================

KelTable& KelGlueView::getProperties(bool forSheet)
{
    KelTable& table = KelDecoration::getProperties(forSheet);
    table.setOrDefault(kelAtomShowSeparator, KelData(showSeparator), KelData(false), forSheet);
    table.setOrDefault(kelAtomSizeIsInPixels, KelData(sizeInPixels), KelData(true), forSheet);
    // The sheet gets one size object in place of the three stored entries. It receives pointers to
    // this spacer's members, so it must not be used after the spacer is gone.
    if (forSheet) {
        // One triple serves both axes; only the parent's main axis is
        // edited, so the other never writes the same members again.
        auto* object = new KelSizePropertyObject(!sizeInPixels, this, &minSize, &currentSize, &maxSize, &minSize,
                                                 &currentSize, &maxSize);
        if (object->fGeometryManaged) {
            KelView* parent = getParentView();
            object->fHasHeight = parent && parent->isVertical();
            object->fHasWidth = parent && !parent->isVertical();
        }
        listSizeProperty(table, object);
        return table;
    }
    // The default of 4 must match the one setProperties uses for an absent entry.
    table.setOrDefault(kelAtomMinSpacerSize, KelData(minSize), KelData(4L), false);
    table.setOrDefault(kelAtomCurrentSize, KelData(currentSize), KelData(4L), false);
    table.setOrDefault(kelAtomMaxSpacerSize, KelData(maxSize), KelData(4L), false);
    return table;
}

void KelGlueView::setProperties(KelTable& descriptor, KelTable& local, bool forSheet)
{
    KelDecoration::setProperties(descriptor, local, forSheet);
    stretchable = static_cast<bool>(descriptor.getOrDefault(kelAtomStretchable, KelData(false)));
    showSeparator = static_cast<bool>(descriptor.getOrDefault(kelAtomShowSeparator, KelData(false)));
    sizeInPixels = static_cast<bool>(descriptor.getOrDefault(kelAtomSizeIsInPixels, KelData(true)));
    if (forSheet) {
        readSizeProperty(descriptor);
    } else {
        minSize = static_cast<long>(descriptor.getOrDefault(kelAtomMinSpacerSize, KelData(4L)));
        currentSize = static_cast<long>(descriptor.getOrDefault(kelAtomCurrentSize, KelData(4L)));
        maxSize = static_cast<long>(descriptor.getOrDefault(kelAtomMaxSpacerSize, KelData(4L)));
    }
    // Runs after the separator flag and the sizes are both read, on the sheet's path as on the
    // stored one, because it fits the sizes to the separator.
    updateSize();
    calcOrientation(kelOppositeToParent);
    requestNewBounds(this, false);
}

KEL_GLUE_WITHOUT_MEMBERS(KelGlueView, KelDecoration, KEL_VIEWS)
