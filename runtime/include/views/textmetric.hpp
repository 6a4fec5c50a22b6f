// KelTextMetric, six measures of a font: height, ascent, descent, leading,
// average and maximum character width; read from a device context, a
// window, a style (with its text shading added) or a view.
#pragma once

#include <platform/gdi.hpp>
#include <platform/window.hpp>

class KelStyle;
class KelView;

class KelTextMetric {
public:
    // The screen's.
    KelTextMetric();
    KelTextMetric(long height, long ascent, long descent, long leading, long averageCharWidth, long maxCharWidth);
    explicit KelTextMetric(HDC dc);
    explicit KelTextMetric(HWND window);
    explicit KelTextMetric(const TEXTMETRICA& metric);
    explicit KelTextMetric(const KelStyle& style);
    // The paint context's for a checked view (menu items, buttons), else
    // the view's style's.
    explicit KelTextMetric(const KelView& view);
    KelTextMetric(const KelTextMetric&) = default;
    KelTextMetric& operator=(const KelTextMetric&) = default;
    KelTextMetric& operator=(const TEXTMETRICA& metric);

    void init(HDC dc);
    // The style's metrics, its text shading height added (signed) to the
    // height and both widths.
    void init(const KelStyle& style);

    long getHeight() const { return fHeight; }
    void setHeight(long v) { fHeight = v; }
    long getAscent() const { return fAscent; }
    void setAscent(long v) { fAscent = v; }
    long getDescent() const { return fDescent; }
    void setDescent(long v) { fDescent = v; }
    long getLeading() const { return fLeading; }
    void setLeading(long v) { fLeading = v; }
    long getAverageCharWidth() const { return fAverageCharWidth; }
    void setAverageCharWidth(long v) { fAverageCharWidth = v; }
    long getMaxCharWidth() const { return fMaxCharWidth; }
    void setMaxCharWidth(long v) { fMaxCharWidth = v; }

private:
    long fHeight { 0 };
    long fAscent { 0 };
    long fDescent { 0 };
    long fLeading { 0 };
    long fAverageCharWidth { 0 };
    long fMaxCharWidth { 0 };
};
