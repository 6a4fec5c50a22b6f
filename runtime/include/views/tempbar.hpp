// KelTempBar, a gauge over a numeric range: a bar the framework draws (no
// native control) that fills in proportion to fCurValue, by default from
// the bottom or right end like a thermometer, and can print the percentage
// in its middle. It keeps the scroll bar view's sizing, properties and
// range, and repaints only what changes when the value moves.
#pragma once

#include <scrollvw.hpp>
#include <shadeddc.hpp>

class KelTempBar : public KelScrollView {
public:
    KelTempBar();
    // The scroll view part and every member.
    KelTempBar(const KelTempBar& other);
    KelTempBar& operator=(const KelTempBar& other);
    ~KelTempBar() override;

    KEL_GET_SDO(KelTempBar)
    KEL_SET_EQUALTO(KelTempBar)

    void draw(KelRect area) override;
    using KelView::getProperties;
    KelTable& getProperties(bool sheet) override;
    using KelView::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool sheet) override;
    KelString getPrettyName() override;
    // No reversal mapping and no control: the value, and only the strip
    // between the old and the new value is repainted.
    void setPosition(unsigned short position) override;
    // Nothing to create: the bar is drawn.
    bool createScrollBar() override { return false; }

    // --- the temperature bar's virtual operation, after the scroll view's
    // A flat rectangle in the bar colour (fill flag) or the style's filled
    // colour.
    virtual void drawArea(const KelRect& rect, KelShadedDC& dc);

    bool drawBar() const { return fDrawBar; }
    const KelColor& barColor() const { return fBarColor; }
    bool showPercentage() const { return fShowPercentage; }
    unsigned short shownValue() const { return fShownValue; }
    // The filled part of the bar for fCurValue, in drawable coordinates.
    KelRect filledRect();
    // The percentage of the shown value, as drawn ("42%"); empty on an
    // empty range.
    KelString percentText();

private:
    void copySettings(const KelTempBar& other);
    KelPoint percentOrigin(long width, long height);

    KelColor fBarColor { 0, 0, 0 };
    bool fFillFlag { false };
    bool fShowPercentage { false };
    bool fDrawBar { true };
    KelRect fPercentRect;
    unsigned short fShownValue { 0 };
};
