// KelColorView, a control view that shows a colour as a filled swatch
// ("Color Area"). It is bound through its bridge to a field that holds a
// colour object, whose editor (KelColorEditor) repaints the swatch when a
// component changes. It has no native window and writes nothing back.
#pragma once

#include <color.hpp>
#include <interact.hpp>
#include <view.hpp>
#include <viewsglue.hpp>

class KelColorView : public KelView, public KelBridge {
public:
    KelColorView();
    // The sizes, the colour and the bridge part.
    KelColorView(const KelColorView& other);
    // The same, under a compressor, so that probes fire once.
    KelColorView& operator=(const KelColorView& other);
    ~KelColorView() override;

    KEL_GET_SDO(KelColorView)
    KEL_SET_EQUALTO(KelColorView)

    // Shows the colour at once.
    void setColor(unsigned char red, unsigned char green, unsigned char blue);
    const KelColor& getColor() const { return fColor; }

    // --- the view's operations
    using KelView::getProperties;
    KelTable& getProperties(bool sheet) override;
    KelBridge* getBridge() override { return this; }
    using KelView::setProperties;
    void setProperties(KelTable& instance, KelTable& local, bool sheet) override;
    KelString getPrettyName() override;
    long maxDrawableWidth() override { return fMaxColorWidth; }
    long maxDrawableHeight() override { return fMaxColorHeight; }
    long desiredDrawableWidth() override { return fColorWidth; }
    long desiredDrawableHeight() override { return fColorHeight; }
    void draw(KelRect area) override;

    // --- the bridge's operations
    KelInteractor* getInteractor() override { return this; }
    // The long 0: the swatch sends nothing.
    KelData getData() override;
    void receiveFromEditor(const KelData&) override { }

    long fColorWidth { 40 };
    long fMaxColorWidth { 1600 };
    long fColorHeight { 40 };
    long fMaxColorHeight { 1600 };
    KelColor fColor { 0, 0, 0 };

private:
    void copySettings(const KelColorView& other);
};
