// Text metrics from contexts, windows, styles and views.
#include <textmetric.hpp>

#include <style.hpp>
#include <view.hpp>

#include <keldebug.hpp>

// Measures the font of the screen's context, borrowed for the call and given back.
KelTextMetric::KelTextMetric()
{
    HDC dc = GetDC(nullptr);
    KEL_ASSERT(dc && "Context is Illegal");
    init(dc);
    [[maybe_unused]] const int released = ReleaseDC(nullptr, dc);
    KEL_ASSERT(released && "releaseDC");
}

KelTextMetric::KelTextMetric(long height, long ascent, long descent, long leading, long averageCharWidth,
                             long maxCharWidth)
    : fHeight(height), fAscent(ascent), fDescent(descent), fLeading(leading), fAverageCharWidth(averageCharWidth),
      fMaxCharWidth(maxCharWidth)
{
}

KelTextMetric::KelTextMetric(HDC dc)
{
    init(dc);
}

// A null window asserts in a checking build; otherwise the constructor returns without measuring
// or releasing anything.
KelTextMetric::KelTextMetric(HWND window)
{
    HDC dc = window ? GetWindowDC(window) : nullptr;
    KEL_ASSERT(dc && "Context is Illegal");
    if (!dc)
        return;
    init(dc);
    [[maybe_unused]] const int released = ReleaseDC(window, dc);
    KEL_ASSERT(released && "releaseDC");
}

KelTextMetric::KelTextMetric(const TEXTMETRICA& metric)
{
    *this = metric;
}

KelTextMetric::KelTextMetric(const KelStyle& style)
{
    init(style);
}

// A live context wins, since it has the font actually selected. Without one the style is measured,
// and with neither no metric is read.
KelTextMetric::KelTextMetric(const KelView& view)
{
    if (view.isChecked() && view.getHDC()) {
        init(view.getHDC());
    } else if (const KelStyle* style = view.getStyle()) {
        init(*style);
    }
}

KelTextMetric& KelTextMetric::operator=(const TEXTMETRICA& metric)
{
    fHeight = metric.tmHeight;
    fAscent = metric.tmAscent;
    fDescent = metric.tmDescent;
    fLeading = metric.tmExternalLeading;
    fAverageCharWidth = metric.tmAveCharWidth;
    fMaxCharWidth = metric.tmMaxCharWidth;
    return *this;
}

// On a null context or a failed query the fields keep their values.
void KelTextMetric::init(HDC dc)
{
    TEXTMETRICA metric {};
    if (dc && GetTextMetrics(dc, &metric))
        *this = metric;
}

void KelTextMetric::init(const KelStyle& style)
{
    TEXTMETRICA metric {};
    if (!style.getTextMetric(metric))
        return;
    *this = metric;
    // Shading widens and heightens each character but leaves ascent, descent and leading alone.
    // With a shading of 2, a height of 16 becomes 18, so height is then no longer ascent plus
    // descent.
    const long shading = style.getTextHeight();
    fHeight += shading;
    fAverageCharWidth += shading;
    fMaxCharWidth += shading;
}
