// KelShadedDC, the context views draw their frames and backgrounds with:
// lines, shapes and text carry highlight and shadow bands whose widths come
// from three signed heights of the attribute record (line, fill, text). A
// positive height draws raised, a negative one sunken, zero flat.
#pragma once

#include <drawcontext.hpp>

class KelShadedDC : public KelDC {
public:
    KelShadedDC(KelView& view, bool drawable) : KelDC(view, drawable) { }
    KelShadedDC(KelView& view, const KelRect& clip, bool drawable) : KelDC(view, clip, drawable) { }
    KelShadedDC(KelView& view, const KelRect& clip, bool drawable, long flags, KelRegion* region)
        : KelDC(view, clip, drawable, flags, region)
    {
    }
    explicit KelShadedDC(const KelPoint& size) : KelDC(size) { }
    KelShadedDC(KelDC& other, const KelPoint& size) : KelDC(other, size) { }
    KelShadedDC(KelDC& other, KelRef<KelBitmap>& bitmap) : KelDC(other, bitmap) { }
    explicit KelShadedDC(KelRef<KelBitmap>& bitmap) : KelDC(bitmap) { }
    KelShadedDC(const KelShadedDC& other) = default;

    long getLineShadedHeight() const { return fStorage.fLineHeight; }
    long getFilledShadedHeight() const { return fStorage.fFilledHeight; }
    long getTextShadedHeight() const { return fStorage.fTextHeight; }
    long getLineSize() const { return fStorage.lineSize(); }
    KelColor getLineHilightColor() const;
    KelColor getLineShadowColor() const;
    KelColor getFilledHilightColor() const;
    KelColor getFilledShadowColor() const;
    KelColor getTextHilightColor() const { return KelColor(fStorage.fTextHilightColorRef); }
    KelColor getTextShadowColor() const { return KelColor(fStorage.fTextShadowColorRef); }

    // --- the operations it overrides, in the base's slots; the point and
    // the text colour are as the base has them
    void drawLineTo(const KelPoint& point) override;
    void drawLine(const KelPoint& from, const KelPoint& to) override;
    void drawPoint(const KelPoint& point, const KelColor& color) override { KelDC::drawPoint(point, color); }
    void drawRect(const KelRect& rect) override;
    void drawRoundRect(const KelRect& rect, const KelPoint& corner) override;
    void drawEllipse(const KelRect& rect) override;
    // The centre form is the base's, drawn through the shaded rectangle form.
    using KelDC::drawArc;
    void drawArc(const KelRect& rect, const KelPoint& start, const KelPoint& end) override;
    void drawChord(const KelRect& rect, const KelPoint& start, const KelPoint& end) override;
    void drawPie(const KelRect& rect, const KelPoint& start, const KelPoint& end) override;
    void drawPolygon(const KelPolygon& polygon) override;
    void drawText(const KelString& text, const KelPoint& point, long length = -1) override;
    void drawTextOnAngle(const KelString& text, const KelPoint& point, short angle, long length = -1) override;
    void drawBoundedText(const KelString& text, const KelRect& rect, unsigned long format, long length = -1) override;
    void drawBoundedTextOnAngle(const KelString& text, const KelRect& rect, unsigned long format, short angle,
                                long length = -1) override;
    void setLineColor(const KelColor& color) override;
    void setFilledColor(const KelColor& color) override;
    void setTextColor(const KelColor& color) override { KelDC::setTextColor(color); }

    // --- the operations it appends, in this order
    virtual void setLineShadedHeight(long height);
    virtual void setLineHilightColor(const KelColor& color);
    virtual void setLineShadowColor(const KelColor& color);
    virtual void setFilledShadedHeight(long height);
    virtual void setFilledShadowColor(const KelColor& color);
    virtual void setFilledHilightColor(const KelColor& color);
    virtual void setTextShadedHeight(long height);
    virtual void setTextShadowColor(const KelColor& color);
    virtual void setTextHilightColor(const KelColor& color);

    // One box of the outline: the first pen on the left and top edges, the
    // second on the right and bottom ones.
    void drawBox(const KelRect& rect, bool raised);
    // Fill shading, fill, line shading, line, inner line shading, from the
    // outside in; `rect` is left as the inner rectangle.
    void drawOutline(KelRect& rect);

private:
    // One shaded shape; `draw` draws it moved by the offset.
    template <class Draw>
    void drawShaded(Draw draw);
    template <class Draw>
    void drawShadedText(Draw draw);
    void drawBand(bool vertical, long at, const KelPoint& from, const KelPoint& to, HPEN pen);
    // `count` boxes of the outline, none once they lie outside `area`.
    void drawBoxes(KelRect& rect, long count, bool raised, const KelRect& area);

    HPEN fOutlineHilight { nullptr };
    HPEN fOutlineShadow { nullptr };
};
