// KelGlueView, the spacer between the children of a box: an empty view that
// asks for a minimum, desired and maximum amount of room along its parent's
// stacking axis, in pixels or in characters of its style's font, and for
// nothing across, where the box stretches it; it may draw a separator line
// across its middle.
#pragma once

#include <decorati.hpp>
#include <viewsglue.hpp>

class KelGlueView : public KelDecoration {
public:
    KelGlueView();
    KelGlueView(const KelGlueView& other);
    // Under a compressor.
    KelGlueView& operator=(const KelGlueView& other);
    ~KelGlueView() override;

    KEL_GET_SDO(KelGlueView)
    KEL_SET_EQUALTO(KelGlueView)

    // The separator and the pixel flag; the stored form also the three
    // sizes. "Stretchable" is read, never written.
    KelTable& getProperties(bool forSheet) override;
    using KelDecoration::setProperties;
    void setProperties(KelTable& descriptor, KelTable& local, bool forSheet) override;
    // "Spacing", or "Spacing (stretchable)" when minimum and maximum differ.
    KelString getPrettyName() override;
    // 0 along the axis its container parent does not stack; without a
    // container parent, both axes from the sizes.
    long minDrawableWidth() override;
    long maxDrawableWidth() override;
    long minDrawableHeight() override;
    long maxDrawableHeight() override;
    long desiredDrawableWidth() override;
    long desiredDrawableHeight() override;
    bool canBeBiggerThanMax(KelAxis) override { return true; }
    // The size the user stretched the spacer to becomes all three sizes
    // (the maximum only grows).
    void computeDesired() override;
    // The separator line across the middle.
    void draw(KelRect area) override;
    // Its own orientation opposes the parent's.
    void parentChanged() override;

    // --- the spacer's own virtual operation
    // Minimum at most current, maximum at least both.
    virtual void setGlueAttributes(bool stretchable, bool showSeparator, long current, long min, long max,
                                   bool pixels);

    // A separator spacer is at least one line thick.
    void updateSize();

    long minSize { 4 };
    long currentSize { 4 };
    long maxSize { 4 };
    bool stretchable { true };
    bool showSeparator { false };
    bool sizeInPixels { true };

private:
    void copySettings(const KelGlueView& other);
    bool parentIsVertical() const;
    bool parentIsHorizontal() const;
    long widthOf(long units);
    long heightOf(long units);
};
