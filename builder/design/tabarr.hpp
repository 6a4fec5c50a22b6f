// The item list of a gallery tab: an array of references to shared template
// items, with the scroll state of the owner-drawn list box that shows it.
// The list box writes the first three fields and scrolls to fSetTopIndex
// when the tab asks it to.
#pragma once

#include "glue/builderglue.hpp"

#include <array.hpp>
#include <kelnum.hpp>

class KelGalleryTabArray : public KelObjectDataArray {
public:
    KelGalleryTabArray() = default;
    // The elements (never the items themselves), the top row, the visible
    // count and the index; the rest starts afresh.
    KelGalleryTabArray(const KelGalleryTabArray& other);
    ~KelGalleryTabArray() override;
    // The same set, under a compressor.
    KelGalleryTabArray& operator=(const KelGalleryTabArray& other);

    KEL_GET_SDO(KelGalleryTabArray)
    KEL_SET_EQUALTO(KelGalleryTabArray)

    KelNum<long> fTopIndex;
    KelNum<long> fNumVisible;
    KelNum<bool> fLastFullyVisible;
    KelNum<long> fSetTopIndex;
    KelNum<long> fItemSize;
    KelNum<long> fIndex { 0L };
};
