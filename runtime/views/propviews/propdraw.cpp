// The property list view's painting: each row's grid lines, its name
// column with indentation and expand box, its value column with the
// value's text and a colour's swatch, and the frame of the current row.
#include <proplist.hpp>

#include <drawcontext.hpp>
#include <style.hpp>

#include <platform/gdi.hpp>
#include <platform/messages.hpp>

#include <algorithm>

namespace {

// Indentation per tree level. A name on level 2 starts 4 + 15 * 2 = 34 in from the row's left
// edge, before any room for an expand box.
constexpr long kIndent = 15;
// Also reserved on rows without a box once the view has tree rows, so that names of one level line
// up.
constexpr long kTreeBoxWidth = 13;
const KelColor kWhite(255, 255, 255);
const KelColor kBlack(0, 0, 0);
const KelColor kSwatchOutline(128, 128, 128);
constexpr unsigned long kTextFormat = DT_SINGLELINE | DT_NOPREFIX;

// Puts back the context's fill flag, text colour and background mode.
class DrawScope {
public:
    // Construct this before changing the settings, since it saves what it finds. Line and fill
    // colours are not covered; code that changes the line colour puts it back itself.
    explicit DrawScope(KelDC& dc)
        : fDC(dc), fFilled(dc.getDisplayFilled()), fText(dc.getTextColor()), fOpaque(dc.getBackgroundMode())
    {
    }
    ~DrawScope()
    {
        fDC.setDisplayFilled(fFilled);
        fDC.setBackgroundMode(fOpaque);
        fDC.setTextColor(fText);
    }
    DrawScope(const DrawScope&) = delete;
    DrawScope& operator=(const DrawScope&) = delete;

private:
    KelDC& fDC;
    bool fFilled;
    KelColor fText;
    bool fOpaque;
};

} // namespace

void KelPropertyListView::MeasureItem(LPMEASUREITEMSTRUCT item)
{
    if (!item)
        return;
    // Text of height 16 gives a row of 23; without a style the row is 7 high. Names and values
    // start 3 below the top, and the last line holds the grid line.
    const long textHeight = getStyle() ? getStyle()->textHeight() : 0;
    item->itemHeight = static_cast<UINT>(textHeight + 7);
}

void KelPropertyListView::DrawItem(LPDRAWITEMSTRUCT item)
{
    drawItem(item);
}

// Paints one row on the list box's request. A focus request paints nothing, a deselection first
// hides the editors, and the current row gets its frame and editors after the plain painting.
void KelPropertyListView::drawItem(DRAWITEMSTRUCT* item)
{
    if (!item)
        return;
    // An empty list box sends an itemID of all one bits; going through int turns it into -1,
    // whatever the width of long, so the range test rejects it.
    const long index = static_cast<long>(static_cast<int>(item->itemID));
    fDrawnIndex = index;
    const bool valid = index >= 0 && index < getItemCount();
    // A focus request just records where the row is. While the current row is being painted even
    // that is skipped, because drawSelectedItem is reading fSelectedRect.
    if (item->itemAction == ODA_FOCUS) {
        if (valid && !fPaintingCurrent)
            fSelectedRect = KelRect(item->rcItem);
        return;
    }
    if (!valid)
        return;
    fDrawnNode = reinterpret_cast<KelPropertyNode*>(item->itemData);
    if (!fDrawnNode)
        return;
    fItemRect = KelRect(item->rcItem);
    std::unique_ptr<KelDC> own;
    if (!fDrawingOffscreen) {
        setHDC(item->hDC);
        own = std::make_unique<KelDC>(*this, true);
        own->setLineThickness(1);
        fDC = own.get();
    }
    if (!fDC)
        return;
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    // Clearing fCurrentSelected before drawRowItem makes the row lose its current look:
    // drawRowItem then paints its plain name and value.
    if (item->itemAction == ODA_SELECT && !selected) {
        hideWindows();
        fCurrentSelected = -1L;
    }
    drawRowItem();
    if ((item->itemAction == ODA_SELECT && selected) || fCurrentSelected == index) {
        // Must run before fCurrentNode changes, since a commit in editControlKillFocus writes to
        // the node held there.
        if (fCurrentNode && fCurrentNode != fDrawnNode)
            hideWindows();
        fCurrentSelected = index;
        // Set before drawSelectedItem, as drawControls picks the editors by it; 1 is the kind that
        // chooses from a list.
        fInterfaceType = getInterfaceType(fDrawnNode->getData());
        fCurrentNode = fDrawnNode;
        fSelectedRect = fItemRect;
        if (fInterfaceType == 1)
            getListData();
        fPaintingCurrent = true;
        drawSelectedItem(true);
        fPaintingCurrent = false;
    }
    if (own) {
        // The context goes before its handle is withdrawn, and fDC must not keep pointing at it.
        own.reset();
        fDC = nullptr;
        setHDC(nullptr);
    }
}

void KelPropertyListView::drawRowItem()
{
    if (!fDC)
        return;
    // The current row is left to drawSelectedItem(true), which drawItem calls next; here it gets
    // its grid lines.
    if (fCurrentSelected != fDrawnIndex)
        drawSelectedItem(false);
    const KelColor line = fDC->getLineColor();
    const KelRect& r = fItemRect;
    fDC->setLineColor(fSeparatorLineColor);
    fDC->drawLine(KelPoint(r.left, r.bottom - 1), KelPoint(r.right, r.bottom - 1));
    if (fSeparatorPosition < r.right) {
        fDC->drawLine(KelPoint(fSeparatorPosition, r.top), KelPoint(fSeparatorPosition, r.bottom));
        fDC->setLineColor(kWhite);
        fDC->drawLine(KelPoint(fSeparatorPosition + 1, r.top - 1), KelPoint(fSeparatorPosition + 1, r.bottom));
    }
    fDC->setLineColor(line);
}

void KelPropertyListView::drawSelectedItem(bool selected)
{
    if (!fDC)
        return;
    KelRect rect = selected ? fSelectedRect : fItemRect;
    if (fSeparatorPosition < rect.right)
        rect.right = fSeparatorPosition;
    rect.bottom -= 1;
    {
        DrawScope scope(*fDC);
        fDC->setBackgroundMode(false);
        fDC->setDisplayFilled(true);
        fDC->setTextColor(getTextColor(selected, fDC->getTextColor()));
        drawNameArea(rect, selected);
        if (!fNameOnly)
            drawDataArea(rect, selected);
        if (selected) {
            const KelRect& s = fSelectedRect;
            const KelColor line = fDC->getLineColor();
            if (s.top > 0) {
                fDC->setLineColor(kBlack);
                fDC->drawLine(KelPoint(s.left, s.top), KelPoint(s.right, s.top));
            }
            fDC->setLineColor(kWhite);
            fDC->drawLine(KelPoint(s.left, s.bottom - 2), KelPoint(s.right, s.bottom - 2));
            // The white line beside the separator also crosses the grid lines under this row and
            // under the row above; these two points put the grid colour back.
            fDC->drawPoint(KelPoint(fSeparatorPosition + 1, s.bottom - 1), fSeparatorLineColor);
            fDC->drawPoint(KelPoint(fSeparatorPosition + 1, s.top - 1), fSeparatorLineColor);
            fDC->setLineColor(line);
        }
    }
}

void KelPropertyListView::drawNameArea(KelRect rect, bool selected)
{
    KelRef<KelPropertyNode> node(selected ? fCurrentNode : fDrawnNode);
    if (!fDC || !node)
        return;
    const KelColor fill = fDC->getFilledColor();
    const KelColor line = fDC->getLineColor();
    const KelColor controlFill = getStyle() ? getStyle()->getCtrlFilledColor() : kWhite;
    fDC->setFilledColor(controlFill);
    fDC->setLineColor(controlFill);
    fDC->drawRect(rect);
    fDC->setLineColor(line);
    fDC->setDisplayFilled(false);
    rect.left += 4 + kIndent * node->fLevel;
    if (node->isTree())
        drawTreeBox(rect, node->fExpanded, node);
    else if (fHasTreeRows)
        rect.left += kTreeBoxWidth;
    rect.top += 3;
    const KelColor text = fDC->getTextColor();
    // Read-only wins over undetermined when a row is both.
    if (node->readOnly())
        fDC->setTextColor(fReadOnlyTextColor);
    else if (node->undetermined())
        fDC->setTextColor(fUndeterminedTextColor);
    const char* name = node->getName().str();
    fDC->drawBoundedText(KelString(name ? name : ""), rect, kTextFormat);
    fDC->setTextColor(text);
    fDC->setFilledColor(fill);
}

void KelPropertyListView::drawTreeBox(KelRect& rect, bool expanded, KelRef<KelPropertyNode>& node)
{
    if (!fDC || !node)
        return;
    KelRect box = rect;
    node->getBoxRect(box);
    const KelColor line = fDC->getLineColor();
    const bool filled = fDC->getDisplayFilled();
    fDC->setLineColor(fExpandTreeBoxColor);
    fDC->setDisplayFilled(false);
    fDC->drawRect(box);
    // The horizontal stroke alone is a minus; a collapsed row adds the vertical one through (4, 4)
    // and shows a plus.
    fDC->drawLine(KelPoint(box.left + 2, box.top + 4), KelPoint(box.right - 2, box.top + 4));
    if (!expanded)
        fDC->drawLine(KelPoint(box.left + 4, box.top + 2), KelPoint(box.left + 4, box.bottom - 2));
    fDC->setLineColor(line);
    fDC->setDisplayFilled(filled);
    rect.left += kTreeBoxWidth;
}

void KelPropertyListView::drawDataArea(KelRect rect, bool selected)
{
    KelRef<KelPropertyNode> node(selected ? fCurrentNode : fDrawnNode);
    if (!fDC || !node)
        return;
    // Taken from fItemRect even for the current row, so the callers make it equal to fSelectedRect
    // first. The minimum keeps left from passing right in a narrow list.
    rect.left = std::min(fSeparatorPosition + 4, fItemRect.right);
    rect.right = fItemRect.right;
    if (selected && (!node->isTree() || node->isObjectTree())) {
        drawControls(rect);
        return;
    }
    const KelColor controlFill = getStyle() ? getStyle()->getCtrlFilledColor() : kWhite;
    const KelColor line = fDC->getLineColor();
    const bool filled = fDC->getDisplayFilled();
    // Clearing starts 2 to the right, past the separator and the white line at +1, so both
    // survive.
    if (fSeparatorPosition + 2 < rect.right) {
        fDC->setFilledColor(controlFill);
        fDC->setLineColor(controlFill);
        fDC->setDisplayFilled(true);
        fDC->drawRect(KelRect(fSeparatorPosition + 2, rect.top, rect.right, rect.bottom));
        fDC->setLineColor(line);
        fDC->setDisplayFilled(filled);
    }
    if (node->undetermined() || rect.left >= rect.right)
        return;
    KelRect text(rect.left, fItemRect.top + 3, rect.right, rect.bottom);
    const KelColor color = fDC->getTextColor();
    fDC->setTextColor(getTextColor(selected, fValueTextColor));
    fDC->drawBoundedText(node->getStringFromData(), text, kTextFormat);
    fDC->setTextColor(color);
    // Painted after the text and over it. With a button width of 16 and a right edge of 300 the
    // swatch spans 284 to 300, cut at the separator in a narrow column.
    if (node->getType() == kelColorType) {
        KelRect swatch(rect.right - fButtonWidth, fItemRect.top, rect.right, rect.bottom);
        swatch.left = std::max(swatch.left, fSeparatorPosition);
        swatch.right = std::max(swatch.right, fSeparatorPosition);
        fDC->setFilledColor(KelColor(static_cast<unsigned long>(node->getData())));
        fDC->setLineColor(kSwatchOutline);
        fDC->setDisplayFilled(true);
        fDC->drawRect(swatch);
        fDC->setFilledColor(controlFill);
        fDC->setLineColor(line);
        fDC->setDisplayFilled(filled);
    }
}

KelColor KelPropertyListView::getTextColor(bool selected, KelColor fallback)
{
    KelRef<KelPropertyNode> node(selected ? fCurrentNode : fDrawnNode);
    if (!node)
        return fallback;
    if (node->readOnly())
        return fReadOnlyTextColor;
    if (!node->getTextIsValid())
        return fInvalidTextColor;
    return fallback;
}

// Repaints the current row outside a draw request, with a context that lives for this call, so fDC
// is cleared before it ends.
void KelPropertyListView::updateSelect()
{
    if (!GetSafeHwnd() || fCurrentSelected < 0 || !fCurrentNode)
        return;
    KelDC dc(*this, getDrawableBounds(), true);
    dc.setLineThickness(1);
    fDC = &dc;
    fItemRect = fSelectedRect;
    fDrawnIndex = fCurrentSelected;
    fPaintingCurrent = true;
    drawSelectedItem(true);
    fPaintingCurrent = false;
    fDC = nullptr;
}

KelPoint KelPropertyListView::getTextRectSize(KelString& text)
{
    KelDC dc(*this, true);
    return KelPoint(dc.getTextWidth(text) + 10, dc.getTextHeight());
}
