// The stretch decoration: its sizes, stretchable or fixed, and their
// stored form.
#include <stretch.hpp>

#include <sizeprop.hpp>
#include <viewsregister.hpp>

#include "glue/viewsatomlist.hpp"

#include <table.hpp>

namespace {

constexpr long kDefaultMinimum = 10;
constexpr long kDefaultDesired = 50;
constexpr long kDefaultMaximum = 800;

struct SizeKey {
    const KelAtom& key;
    long KelGeometry::*member;
    bool width;
    long defaultValue;
};

// The six keys in the order they are written.
const SizeKey kSizeKeys[] = {
    { kelAtomMinWidth, &KelGeometry::fMinimum, true, kDefaultMinimum },
    { kelAtomDesiredWidth, &KelGeometry::fDesired, true, kDefaultDesired },
    { kelAtomMaxWidth, &KelGeometry::fMaximum, true, kDefaultMaximum },
    { kelAtomMinHeight, &KelGeometry::fMinimum, false, kDefaultMinimum },
    { kelAtomDesiredHeight, &KelGeometry::fDesired, false, kDefaultDesired },
    { kelAtomMaxHeight, &KelGeometry::fMaximum, false, kDefaultMaximum },
};

} // namespace

KelStretchDecoration::KelStretchDecoration() = default;

KelStretchDecoration::KelStretchDecoration(const KelStretchDecoration& other) : KelDecoration(other)
{
    copySettings(other);
}

KelStretchDecoration& KelStretchDecoration::operator=(const KelStretchDecoration& other)
{
    if (&other == this)
        return *this;
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    KelDecoration::operator=(other);
    copySettings(other);
    return *this;
}

KelStretchDecoration::~KelStretchDecoration() = default;

void KelStretchDecoration::copySettings(const KelStretchDecoration& other)
{
    widthGeometry = other.widthGeometry;
    heightGeometry = other.heightGeometry;
    stretchable = other.stretchable;
}

long KelStretchDecoration::fixedSize(bool horizontal)
{
    return horizontal ? widthGeometry.fDesired : heightGeometry.fDesired;
}

long KelStretchDecoration::minDrawableWidth()
{
    return stretchable ? widthGeometry.fMinimum : fixedSize(true);
}

long KelStretchDecoration::desiredDrawableWidth()
{
    return stretchable ? widthGeometry.fDesired : fixedSize(true);
}

long KelStretchDecoration::maxDrawableWidth()
{
    return stretchable ? widthGeometry.fMaximum : fixedSize(true);
}

long KelStretchDecoration::minDrawableHeight()
{
    return stretchable ? heightGeometry.fMinimum : fixedSize(false);
}

long KelStretchDecoration::desiredDrawableHeight()
{
    return stretchable ? heightGeometry.fDesired : fixedSize(false);
}

long KelStretchDecoration::maxDrawableHeight()
{
    return stretchable ? heightGeometry.fMaximum : fixedSize(false);
}

void KelStretchDecoration::setupSizeProperty(KelTable& table, bool forSheet)
{
    if (forSheet) {
        listSizeProperty(table, new KelSizePropertyObject(false, this, &widthGeometry.fMinimum,
                                                          &widthGeometry.fDesired, &widthGeometry.fMaximum,
                                                          &heightGeometry.fMinimum, &heightGeometry.fDesired,
                                                          &heightGeometry.fMaximum));
        return;
    }
    for (const SizeKey& size : kSizeKeys) {
        const KelGeometry& geometry = size.width ? widthGeometry : heightGeometry;
        table.setOrDefault(size.key, KelData(geometry.*size.member), KelData(size.defaultValue), false);
    }
}

KelTable& KelStretchDecoration::getProperties(bool forSheet)
{
    KelTable& table = KelDecoration::getProperties(forSheet);
    table.setOrDefault(kelAtomStretchable, KelData(stretchable), KelData(false), forSheet);
    setupSizeProperty(table, forSheet);
    return table;
}

void KelStretchDecoration::setProperties(KelTable& table, KelTable& parent, bool forSheet)
{
    KelDecoration::setProperties(table, parent, forSheet);
    stretchable = static_cast<bool>(table.getOrDefault(kelAtomStretchable, KelData(false)));
    if (forSheet) {
        readSizeProperty(table);
    } else {
        for (const SizeKey& size : kSizeKeys) {
            KelGeometry& geometry = size.width ? widthGeometry : heightGeometry;
            geometry.*size.member = static_cast<long>(table.getOrDefault(size.key, KelData(size.defaultValue)));
        }
    }
    requestNewBounds(this, false);
}

KEL_GLUE_WITHOUT_MEMBERS(KelStretchDecoration, KelDecoration, KEL_VIEWS)
