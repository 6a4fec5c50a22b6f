// Shaded drawing: lines as bands, boxes drawn from the outside in, shapes
// and text drawn twice offset in the highlight and shadow before themselves.
#include <shadeddc.hpp>

#include <polygon.hpp>
#include <style.hpp>
#include <view.hpp>

#include "drawing/rotatedfont.hpp"

#include <font.hpp>
#include <string.hpp>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// Draws lines, outlines, shapes and text with a highlight and a shadow taken from the pens,
// brushes, colours and heights in fStorage. A positive height puts the highlight at the upper left
// and a negative one swaps the two. Rectangles are built from nested boxes, while other shapes and
// text pass a callable to a shared routine that runs it at shifted positions and then at the true
// one. The setters replace the stored tools, and changing a main colour can recompute its shades.
// Tools must be deselected before they are deleted, so the drawing routines restore the earlier
// selection first.
COLORREF ref(const KelColor& color)
{
    return static_cast<COLORREF>(static_cast<unsigned long>(color));
}

// The colour is read back from the pen itself. With no pen, or if GDI cannot describe it, a
// default KelColor is returned.
KelColor penColor(HPEN pen)
{
    LOGPEN description {};
    if (pen && GetObject(pen, sizeof description, &description))
        return KelColor(description.lopnColor);
    return KelColor();
}

// A pen of the same style and colour as `pen`, `width` wide.
HPEN widened(HPEN pen, long width)
{
    LOGPEN description {};
    if (!pen || !GetObject(pen, sizeof description, &description))
        return nullptr;
    // The new pen belongs to the caller, who must delete it once it is no longer selected.
    return CreatePen(static_cast<int>(description.lopnStyle), static_cast<int>(width), description.lopnColor);
}

int ix(long v)
{
    return static_cast<int>(v);
}

} // namespace

KelColor KelShadedDC::getLineHilightColor() const
{
    return penColor(fStorage.fLineHilightPen);
}

KelColor KelShadedDC::getLineShadowColor() const
{
    return penColor(fStorage.fLineShadowPen);
}

KelColor KelShadedDC::getFilledHilightColor() const
{
    return penColor(fStorage.fFilledHilightPen);
}

KelColor KelShadedDC::getFilledShadowColor() const
{
    return penColor(fStorage.fFilledShadowPen);
}

void KelShadedDC::drawLineTo(const KelPoint& point)
{
    drawLine(getCurrentPosition(), point);
}

void KelShadedDC::drawBand(bool vertical, long at, const KelPoint& from, const KelPoint& to, HPEN pen)
{
    // The pen stays selected on return; drawLine puts the earlier one back after the last band.
    SelectObject(fContext, pen);
    if (vertical) {
        MoveToEx(fContext, ix(at), ix(from.y), nullptr);
        LineTo(fContext, ix(at), ix(to.y));
    } else {
        MoveToEx(fContext, ix(from.x), ix(at), nullptr);
        LineTo(fContext, ix(to.x), ix(at));
    }
}

// A horizontal or vertical line is up to three parallel bands: shading, the
// line, shading the other way. Any other line is drawn plain.
void KelShadedDC::drawLine(const KelPoint& p1, const KelPoint& p2)
{
    if (!fContext)
        return;
    // Selecting the null pen serves to obtain the pen in use, which is restored at the end.
    HGDIOBJ previous = SelectObject(fContext, KelStyleStorage::getNullPen());
    const long hl = fStorage.fLineHeight;
    const long t = fStorage.fLineThickness;
    const long a = std::labs(hl);
    HPEN hilight = fStorage.fLineHilightPen;
    HPEN shadow = fStorage.fLineShadowPen;
    HPEN madeHilight = nullptr;
    HPEN madeShadow = nullptr;
    // The stored shading pens are used as they are for a height of 1. Wider shading needs
    // temporary pens, which are also kept in the made variables so that only they are deleted.
    if (a > 1) {
        hilight = madeHilight = widened(fStorage.fLineHilightPen, a);
        shadow = madeShadow = widened(fStorage.fLineShadowPen, a);
    }
    // Two equal points count as vertical, so such a line takes the band path.
    const bool vertical = p1.x == p2.x;
    if (vertical || p1.y == p2.y) {
        // pos is the leading edge of the next band, and each band is drawn at its own middle. With
        // y 10, height 2, thickness 3 and lineSize() 7, pos starts at 7: the first shade is drawn
        // at 8, the line at 10 and the second shade at 13.
        long pos = (vertical ? p1.x : p1.y) - (fStorage.lineSize() >> 1);
        if (a > 0) {
            drawBand(vertical, pos + (a >> 1), p1, p2, hl > 0 ? hilight : shadow);
            pos += a;
        }
        if (t > 0) {
            drawBand(vertical, pos + (t >> 1), p1, p2, fStorage.fLinePen);
            pos += t;
        }
        // The second shade takes the other pen, so a positive height gives highlight, line, shadow
        // from top to bottom or left to right.
        if (a > 0)
            drawBand(vertical, pos + (a >> 1), p1, p2, hl > 0 ? shadow : hilight);
    } else {
        SelectObject(fContext, fStorage.fLinePen);
        MoveToEx(fContext, ix(p1.x), ix(p1.y), nullptr);
        LineTo(fContext, ix(p2.x), ix(p2.y));
    }
    // This must come before the deletions, because a temporary pen may still be selected and GDI
    // does not delete a selected pen.
    SelectObject(fContext, previous);
    if (madeHilight)
        DeleteObject(madeHilight);
    if (madeShadow)
        DeleteObject(madeShadow);
}

void KelShadedDC::drawBox(const KelRect& r, bool raised)
{
    // The path runs from bottom left up and across to top right in one pen, then down and back in
    // the other. Changing pens keeps the current position, so the second half continues from the
    // corner. LineTo leaves out its end pixel, but the closing corner was already drawn by the
    // first stroke.
    SelectObject(fContext, raised ? fOutlineHilight : fOutlineShadow);
    MoveToEx(fContext, ix(r.left), ix(r.bottom), nullptr);
    LineTo(fContext, ix(r.left), ix(r.top));
    LineTo(fContext, ix(r.right), ix(r.top));
    SelectObject(fContext, raised ? fOutlineShadow : fOutlineHilight);
    LineTo(fContext, ix(r.right), ix(r.bottom));
    LineTo(fContext, ix(r.left), ix(r.bottom));
}

// `count` boxes from the outside in, each a pixel inside the last. Once the
// boxes have passed through `area` both ways their every edge lies outside
// it, so the rest are skipped and `r` is moved in by them at once.
void KelShadedDC::drawBoxes(KelRect& r, long count, bool raised, const KelRect& area)
{
    for (long i = count; i > 0; --i) {
        // i is the number of boxes left, so the total inset is the same as if all had been drawn.
        // With area 0 to 4 both ways and count 10, five boxes are drawn, left and top reach 5, and
        // the last step insets by the remaining 5. This bounds the work for very large heights.
        if (r.left > std::max(area.left, area.right) && r.top > std::max(area.top, area.bottom)) {
            r.deflate(KelPoint(i, i));
            return;
        }
        drawBox(r, raised);
        r.deflate(KelPoint(1, 1));
    }
}

// Works inward from the edge: fill shading, fill, line shading, line, then line shading reversed.
// r is changed on the way, so the caller gets back the rectangle inside the outline.
void KelShadedDC::drawOutline(KelRect& r)
{
    if (!fContext)
        return;
    const long hf = fStorage.fFilledHeight;
    const long hl = fStorage.fLineHeight;
    const long t = fStorage.fLineThickness;
    HGDIOBJ pen = GetCurrentObject(fContext, OBJ_PEN);
    HGDIOBJ brush = GetCurrentObject(fContext, OBJ_BRUSH);
    // drawBox takes its two pens from these members, so they must be set before each group of
    // boxes: the fill's pens here, the line's pens further down.
    fOutlineHilight = fStorage.fFilledHilightPen;
    fOutlineShadow = fStorage.fFilledShadowPen;
    // Kept before r shrinks, since all three groups of boxes are tested against the starting
    // rectangle.
    const KelRect area = r;
    drawBoxes(r, std::labs(hf), hf > 0, area);
    if (fStorage.fDisplayFilled || fStorage.fFilledIsPattern) {
        SelectObject(fContext, KelStyleStorage::getNullPen());
        SelectObject(fContext, fStorage.fFilledBrush ? fStorage.fFilledBrush : KelStyleStorage::getNullBrush());
        Rectangle(fContext, ix(r.left), ix(r.top), ix(r.right + 1), ix(r.bottom + 1));
        SelectObject(fContext, brush);
    }
    fOutlineHilight = fStorage.fLineHilightPen;
    fOutlineShadow = fStorage.fLineShadowPen;
    const long al = std::labs(hl);
    drawBoxes(r, al, hl > 0, area);
    if (t > 0) {
        // The null brush keeps the frame from painting over the fill just drawn.
        SelectObject(fContext, KelStyleStorage::getNullBrush());
        SelectObject(fContext, fStorage.fLinePen);
        // r holds the last pixel on each side, while Rectangle leaves out its right and bottom
        // edges, hence the added 1.
        Rectangle(fContext, ix(r.left), ix(r.top), ix(r.right + 1), ix(r.bottom + 1));
        r.deflate(KelPoint(t, t));
    }
    // The inner side shaded the other way: a ridge or a groove.
    drawBoxes(r, al, !(hl > 0), area);
    // The box and fill steps leave their own tools selected, so both saved ones go back here.
    SelectObject(fContext, brush);
    SelectObject(fContext, pen);
}

void KelShadedDC::drawRect(const KelRect& rect)
{
    if (!fContext)
        return;
    HGDIOBJ previous = SelectObject(fContext, KelStyleStorage::getNullPen());
    // drawOutline works with corners that are part of the shape, so a rectangle from 0 to 10 is
    // passed as 0 to 9.
    KelRect inner(rect.left, rect.top, rect.right - 1, rect.bottom - 1);
    drawOutline(inner);
    SelectObject(fContext, previous);
}

template <class Draw>
void KelShadedDC::drawShaded(Draw draw)
{
    if (!fContext)
        return;
    // The selected tools are only looked up here, and are put back before the temporary pens are
    // deleted.
    HGDIOBJ pen = GetCurrentObject(fContext, OBJ_PEN);
    HGDIOBJ brush = GetCurrentObject(fContext, OBJ_BRUSH);
    const long hl = fStorage.fLineHeight;
    long hf = fStorage.fFilledHeight;
    const long t = fStorage.fLineThickness;
    HPEN made[2] { nullptr, nullptr };
    if (fStorage.fDisplayFilled) {
        // Fill shading is drawn only when the shape has no line at all. With a line height or
        // thickness, a filled shape is drawn once, with the line pen and the fill brush.
        if (hl == 0 && t == 0) {
            SelectObject(fContext, KelStyleStorage::getNullPen());
            HBRUSH first = fStorage.fFilledHilightBrush;
            HBRUSH second = fStorage.fFilledShadowBrush;
            // A negative height swaps the brushes and is made positive, so the first copy still
            // goes up and left.
            if (hf < 0) {
                std::swap(first, second);
                hf = -hf;
            }
            if (hf != 0) {
                SelectObject(fContext, first);
                draw(KelPoint(-hf, -hf));
                SelectObject(fContext, second);
                draw(KelPoint(hf, hf));
            }
        } else {
            SelectObject(fContext, fStorage.fLinePen);
        }
        SelectObject(fContext, fStorage.fFilledBrush);
        // The unshifted shape comes last and covers the middle of both copies, leaving their edges
        // visible as shading.
        draw(KelPoint());
    } else {
        SelectObject(fContext, KelStyleStorage::getNullBrush());
        HPEN first = fStorage.fLineHilightPen;
        HPEN second = fStorage.fLineShadowPen;
        if (hl < 0)
            std::swap(first, second);
        long a = std::labs(hl);
        if (a != 0) {
            // The pens are made at the full height, then a is halved, because a wide pen spreads
            // to both sides of its path.
            if (a > 1) {
                first = made[0] = widened(first, a);
                second = made[1] = widened(second, a);
                a >>= 1;
            }
            const long w = a + t;
            // The distance w is split between the two copies, and each moves by at least 1. Height
            // 4 and thickness 2 give w 4 and shifts of 2 and 2; height 1 and thickness 2 give w 3
            // and shifts of 1 and 2.
            const long d1 = w < 2 ? 1 : w >> 1;
            SelectObject(fContext, first);
            draw(KelPoint(-d1, -d1));
            long d2 = w - d1;
            // This happens when w is 1, as with height 1 and thickness 0: d1 has used it all, and
            // the second copy would otherwise fall under the shape.
            if (d2 == 0)
                d2 = 1;
            SelectObject(fContext, second);
            draw(KelPoint(d2, d2));
        }
        SelectObject(fContext, fStorage.fLinePen);
        draw(KelPoint());
    }
    SelectObject(fContext, brush);
    SelectObject(fContext, pen);
    for (HPEN p : made) {
        if (p)
            DeleteObject(p);
    }
}

void KelShadedDC::drawRoundRect(const KelRect& rect, const KelPoint& corner)
{
    // The KelDC:: prefix matters here and in the shapes below: an unqualified call would come back
    // to this method and recurse. The corner gives the size of the rounding, so it is not shifted.
    drawShaded([&](const KelPoint& d) { KelDC::drawRoundRect(rect + d, corner); });
}

void KelShadedDC::drawEllipse(const KelRect& rect)
{
    drawShaded([&](const KelPoint& d) { KelDC::drawEllipse(rect + d); });
}

void KelShadedDC::drawArc(const KelRect& rect, const KelPoint& start, const KelPoint& end)
{
    // The start and end points move with the rectangle, so each copy keeps the same part of the
    // curve.
    drawShaded([&](const KelPoint& d) { KelDC::drawArc(rect + d, start + d, end + d); });
}

void KelShadedDC::drawChord(const KelRect& rect, const KelPoint& start, const KelPoint& end)
{
    drawShaded([&](const KelPoint& d) { KelDC::drawChord(rect + d, start + d, end + d); });
}

void KelShadedDC::drawPie(const KelRect& rect, const KelPoint& start, const KelPoint& end)
{
    drawShaded([&](const KelPoint& d) { KelDC::drawPie(rect + d, start + d, end + d); });
}

// The two shade copies offset up-left and down-right, then the text itself
// in its colour (grey for a disabled view).
template <class Draw>
void KelShadedDC::drawShadedText(Draw draw)
{
    if (!fContext)
        return;
    const long ht = fStorage.fTextHeight;
    const long a = std::labs(ht);
    int mode = 0;
    if (a) {
        // With an opaque background, each later pass would paint over the shade copies beneath it.
        // The old mode is kept for the end; at height 0 the mode is not touched.
        mode = SetBkMode(fContext, TRANSPARENT);
        SetTextColor(fContext, ht > 0 ? fStorage.fTextHilightColorRef : fStorage.fTextShadowColorRef);
        draw(KelPoint(-a, -a));
        SetTextColor(fContext, ht > 0 ? fStorage.fTextShadowColorRef : fStorage.fTextHilightColorRef);
        draw(KelPoint(a, a));
    }
    SetTextColor(fContext, textColorRef());
    draw(KelPoint());
    if (a)
        SetBkMode(fContext, mode);
}

void KelShadedDC::drawPolygon(const KelPolygon& polygon)
{
    drawShaded([&](const KelPoint& d) {
        // offset changes points in place, so each pass begins again from the given polygon instead
        // of adding to the last shift.
        KelPolygon moved(polygon);
        moved.offset(d);
        KelDC::drawPolygon(moved);
    });
}

void KelShadedDC::drawText(const KelString& text, const KelPoint& p, long length)
{
    drawShadedText([&](const KelPoint& d) { KelDC::drawText(text, p + d, length); });
}

void KelShadedDC::drawBoundedText(const KelString& text, const KelRect& r, unsigned long format, long length)
{
    drawShadedText([&](const KelPoint& d) { KelDC::drawBoundedText(text, r + d, format, length); });
}

void KelShadedDC::drawTextOnAngle(const KelString& text, const KelPoint& p, short angle, long length)
{
    // rotated must stay a named local so that its font remains selected through all passes of
    // drawText. It is removed when the method returns. Passing true makes a font of its own even
    // at angle 0.
    KelRotatedFont rotated(fContext, getFont(), angle, true);
    drawText(text, p, length);
}

void KelShadedDC::drawBoundedTextOnAngle(const KelString& text, const KelRect& r, unsigned long format, short angle,
                                         long length)
{
    KelRotatedFont rotated(fContext, getFont(), angle, true);
    drawBoundedText(text, r, format, length);
}

void KelShadedDC::setLineColor(const KelColor& color)
{
    KelDC::setLineColor(color);
    // At height 0 the line shades are not computed; setLineShadedHeight does that when the height
    // first becomes nonzero.
    if (fStorage.fComputeShading && fStorage.fLineHeight != 0) {
        KelColor hilight;
        KelColor shadow;
        KelStyle::computeShading(color, hilight, shadow);
        setLineHilightColor(hilight);
        setLineShadowColor(shadow);
    }
}

void KelShadedDC::setFilledColor(const KelColor& color)
{
    KelDC::setFilledColor(color);
    // Unlike the line's, the fill's shades are computed whatever the height, so
    // setFilledShadedHeight has no need to do it.
    if (fStorage.fComputeShading) {
        KelColor hilight;
        KelColor shadow;
        KelStyle::computeShading(color, hilight, shadow);
        setFilledShadowColor(shadow);
        setFilledHilightColor(hilight);
    }
}

void KelShadedDC::setLineShadedHeight(long height)
{
    // This looks at the old height, so it must run before the new one is stored. Going from 0 to 2
    // computes the shades from the current line colour; going from 2 to 3 keeps those already set.
    if (fStorage.fComputeShading && fStorage.fLineHeight == 0 && height != 0) {
        KelColor hilight;
        KelColor shadow;
        KelStyle::computeShading(getLineColor(), hilight, shadow);
        setLineHilightColor(hilight);
        setLineShadowColor(shadow);
    }
    fStorage.fLineHeight = height;
    // The border thickness is a stored sum, so it is renewed after each change of height, here and
    // in setFilledShadedHeight.
    fStorage.fBorderThickness = fStorage.lineSize() + fStorage.filledSize();
}

namespace {

// created records whether the storage owns the pen. A pen not created here is replaced but not
// deleted, and afterwards the flag is set because the new one is owned.
void replacePen(HPEN& pen, bool& created, HPEN made)
{
    if (created && pen)
        DeleteObject(pen);
    created = true;
    pen = made;
}

// The fill's highlight or shadow is a pen and a brush under one flag.
void replaceFill(HPEN& pen, HBRUSH& brush, bool& created, COLORREF colour, int lineType)
{
    // Because one flag covers both tools, they must be replaced together; a new pen beside a
    // borrowed brush would get that brush deleted next time.
    if (created) {
        if (pen)
            DeleteObject(pen);
        if (brush)
            DeleteObject(brush);
    }
    created = true;
    pen = CreatePen(lineType, 1, colour);
    brush = CreateSolidBrush(colour);
}

} // namespace

void KelShadedDC::setLineHilightColor(const KelColor& color)
{
    // The stored pen is 1 wide and takes the line type current at this moment; drawLine and
    // drawShaded make wider copies when the height calls for them.
    replacePen(fStorage.fLineHilightPen, fStorage.fLineHilightPenCreated,
               CreatePen(static_cast<int>(fStorage.fLineType), 1, ref(color)));
}

void KelShadedDC::setLineShadowColor(const KelColor& color)
{
    replacePen(fStorage.fLineShadowPen, fStorage.fLineShadowPenCreated,
               CreatePen(static_cast<int>(fStorage.fLineType), 1, ref(color)));
}

void KelShadedDC::setFilledShadedHeight(long height)
{
    fStorage.fFilledHeight = height;
    fStorage.fBorderThickness = fStorage.lineSize() + fStorage.filledSize();
}

void KelShadedDC::setFilledShadowColor(const KelColor& color)
{
    // The pen shades the nested boxes of drawOutline, and the brush fills the shifted copies in
    // drawShaded.
    replaceFill(fStorage.fFilledShadowPen, fStorage.fFilledShadowBrush, fStorage.fFilledShadowCreated, ref(color),
                static_cast<int>(fStorage.fLineType));
}

void KelShadedDC::setFilledHilightColor(const KelColor& color)
{
    replaceFill(fStorage.fFilledHilightPen, fStorage.fFilledHilightBrush, fStorage.fFilledHilightCreated, ref(color),
                static_cast<int>(fStorage.fLineType));
}

void KelShadedDC::setTextShadedHeight(long height)
{
    fStorage.fTextHeight = height;
}

void KelShadedDC::setTextShadowColor(const KelColor& color)
{
    // Text shades are plain colour values applied while drawing, so there is no tool to create or
    // free.
    fStorage.fTextShadowColorRef = ref(color);
}

void KelShadedDC::setTextHilightColor(const KelColor& color)
{
    fStorage.fTextHilightColorRef = ref(color);
}
