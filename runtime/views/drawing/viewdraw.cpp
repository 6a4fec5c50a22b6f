// A view's painting: its frame (background box, border, edge, selection
// hint, caption) from its flags and style, then its content. The members
// are the view's; they lie here because they draw through contexts, which
// sit above the view.
#include <view.hpp>

#include <drawcontext.hpp>
#include <shadeddc.hpp>
#include <style.hpp>

#include <string.hpp>

void KelView::drawView(KelRect area)
{
    if (fMetaFileDraw && fIsOwnWindow) {
        draw(area);
        return;
    }
    drawNonClient(area);
    KelRect content;
    if (area.intersects(getDrawableBounds(), content))
        draw(content);
}

namespace {

// A child does not paint again what its parent has just painted in the same
// style, unless the parent has a window of its own.
bool fillsBackground(KelView& view, KelView* parent)
{
    if (!view.filledIsShowing())
        return false;
    return !parent || parent->getStyle() != view.getStyle() || !parent->filledIsShowing() || parent->isOwnWindow();
}

} // namespace

void KelView::drawNonClient(KelRect area)
{
    KelShadedDC dc(*this, area, false);
    if (fIsOwnWindow)
        return;
    KelStyle* style = getStyle();
    KelView* parent = getParentView();
    KelRect frame(fBounds.width(), fBounds.height());
    if (viewIsRearranging() && fDrawRearrangeHints) {
        // A derived view's extra outline stays outside the frame drawn.
        const long dx = (getOutlineWidth() - KelView::getOutlineWidth()) / 2;
        const long dy = (getOutlineHeight() - KelView::getOutlineHeight()) / 2;
        frame.deflate(KelPoint(dx, dy));
    }
    bool filled = fillsBackground(*this, parent);
    if (viewIsRearranging()) {
        KelContainer* container = getParentContainer();
        if (container && container->gridIsShowing())
            filled = true;
        else if (fFilledIsShowing && fSelectHintIsShowing)
            filled = true;
    }
    KelRect box = frame;
    if ((fBorderIsShowing || fBorderHeightIsShowing) && fTitleIsShowing)
        box.top = frame.top + getTitleHeight() / 2;
    const long thickness = dc.getLineThickness();
    const long lineHeight = dc.getLineShadedHeight();
    const long filledHeight = dc.getFilledShadedHeight();
    if (!fBorderIsShowing)
        dc.setLineThickness(0);
    if (!fBorderHeightIsShowing)
        dc.setLineShadedHeight(0);
    if (!fFilledHeightIsShowing)
        dc.setFilledShadedHeight(0);
    if (fSelectHintIsShowing && viewIsSelected() && style) {
        dc.setFilledColor(style->getSelectFilledColor());
        dc.setTextColor(style->getSelectTextColor());
        const bool parentHighlighted =
            parent && parent->viewIsSelected() && parent->filledIsShowing() && parent->selectHintIsShowing();
        filled = fFilledIsShowing && parent && (!parentHighlighted || parent->isOwnWindow());
    }
    dc.setDisplayFilled(filled);
    dc.drawRect(box);
    if (fTitleIsShowing) {
        if (dc.getLineThickness() != thickness)
            dc.setLineThickness(thickness);
        dc.setLineShadedHeight(lineHeight);
        dc.setFilledShadedHeight(filledHeight);
        drawTitle(dc, frame);
    }
}

void KelView::drawTitle(KelDC& dc, KelRect frame)
{
    KelStyle* style = getStyle();
    if (!style)
        return;
    dc.setBackgroundMode(true);
    const KelString& title = getTitle();
    const long width = dc.getTextWidth(title);
    long x = 0;
    switch (style->getTitleJustification()) {
    case kelLeftJustification:
        x = style->getMarginWidth();
        break;
    case kelCenterJustification:
        x = frame.width() / 2 - width / 2;
        break;
    case kelRightJustification:
        x = frame.width() - width - style->getMarginWidth();
        break;
    default:
        return;
    }
    dc.drawText(title, KelPoint(x, frame.top));
}

// The base draws only the picture of a native control for a metafile: a
// sunken two-pixel edge on the control's background.
void KelView::draw(KelRect area)
{
    if (!fMetaFileDraw || !fIsSystemControl)
        return;
    KelDC dc(*this, area, false);
    KelStyle* style = getStyle();
    if (style)
        dc.setFilledColor(style->getCtrlFilledColor());
    dc.fillRect(area);
    KelRect r(area.left, area.top, area.right - 1, area.bottom - 1);
    const KelColor edges[2][2] = { { KelColor(128, 128, 128), KelColor(255, 255, 255) },
                                   { KelColor(0, 0, 0), KelColor(192, 192, 192) } };
    dc.setLineThickness(1);
    for (const auto& pair : edges) {
        dc.setLineColor(pair[0]);
        dc.drawLine(KelPoint(r.left, r.top), KelPoint(r.right, r.top));
        dc.drawLine(KelPoint(r.left, r.top), KelPoint(r.left, r.bottom));
        dc.setLineColor(pair[1]);
        dc.drawLine(KelPoint(r.left, r.bottom), KelPoint(r.right, r.bottom));
        dc.drawLine(KelPoint(r.right, r.top), KelPoint(r.right, r.bottom + 1));
        r.deflate(KelPoint(1, 1));
    }
}
