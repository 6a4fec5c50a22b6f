// KelStretchDecoration, a decoration with two ways of sizing itself: when
// stretchable it offers the minimum, desired and maximum sizes kept in its
// properties, so that a box can stretch it between them; otherwise it has
// exactly one size per axis, which subclasses answer from their content.
#pragma once

#include <decorati.hpp>
#include <geometry.hpp>
#include <viewsglue.hpp>

class KelStretchDecoration : public KelDecoration {
public:
    KelStretchDecoration();
    KelStretchDecoration(const KelStretchDecoration& other);
    // Under a compressor.
    KelStretchDecoration& operator=(const KelStretchDecoration& other);
    ~KelStretchDecoration() override;

    KEL_GET_SDO(KelStretchDecoration)
    KEL_SET_EQUALTO(KelStretchDecoration)

    KelTable& getProperties(bool forSheet) override;
    using KelDecoration::setProperties;
    void setProperties(KelTable& table, KelTable& parent, bool forSheet) override;
    long minDrawableWidth() override;
    long maxDrawableWidth() override;
    long minDrawableHeight() override;
    long maxDrawableHeight() override;
    long desiredDrawableWidth() override;
    long desiredDrawableHeight() override;

    // --- the decoration's own virtual operations
    // The one size along an axis when not stretchable: here the stored
    // desired size.
    virtual long fixedSize(bool horizontal);
    // The six sizes: the sheet's size property object, else the six keys.
    virtual void setupSizeProperty(KelTable& table, bool forSheet);

    KelGeometry widthGeometry { 10, 800, 50 };
    KelGeometry heightGeometry { 10, 800, 50 };
    bool stretchable { false };

private:
    void copySettings(const KelStretchDecoration& other);
};
