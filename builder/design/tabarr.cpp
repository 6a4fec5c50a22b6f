// The gallery tab's item list and its class glue.
#include "design/tabarr.hpp"

#include "glue/builderregister.hpp"

// Copies the base array and three of the six scroll fields. fLastFullyVisible, fSetTopIndex and
// fItemSize are not in the initialiser list, so they take their default values whatever the source
// holds.
KelGalleryTabArray::KelGalleryTabArray(const KelGalleryTabArray& other)
    : KelObjectDataArray(other), fTopIndex(other.fTopIndex), fNumVisible(other.fNumVisible), fIndex(other.fIndex)
{
}

KelGalleryTabArray::~KelGalleryTabArray() = default;

// Unlike the copy constructor, this leaves the three unlisted fields as the target had them: with
// fItemSize 20 here and 16 in other, it stays 20.
KelGalleryTabArray& KelGalleryTabArray::operator=(const KelGalleryTabArray& other)
{
    // Declared first so that its scope spans the base assignment and all three field writes; it
    // ends at either return, self-assignment included.
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other == this)
        return *this;
    // The elements are replaced before the positions, so fTopIndex and fIndex are never set
    // against the old list.
    KelObjectDataArray::operator=(other);
    // The cast takes the plain number out of the source field, so a long is assigned rather than
    // the KelNum object.
    fTopIndex = static_cast<long>(other.fTopIndex);
    fNumVisible = static_cast<long>(other.fNumVisible);
    fIndex = static_cast<long>(other.fIndex);
    return *this;
}

// ==== class glue

KEL_FNOFT_H(KelGalleryTabArray)
KEL_FNOFT_T(KelGalleryTabArray)
KEL_FNOFT_ET(KelGalleryTabArray)
KEL_FNOPT_H(KelGalleryTabArray, KelObjectDataArray, 0)
KEL_FNOPT_T(KelGalleryTabArray)
KEL_FIOFT_H(KelGalleryTabArray)
KEL_FIOFT_V(KelGalleryTabArray, KelNum<long>, 0)
KEL_FIOFT_V(KelGalleryTabArray, KelNum<long>, 1)
KEL_FIOFT_V(KelGalleryTabArray, KelNum<bool>, 2)
KEL_FIOFT_V(KelGalleryTabArray, KelNum<long>, 3)
KEL_FIOFT_V(KelGalleryTabArray, KelNum<long>, 4)
KEL_FIOFT_V(KelGalleryTabArray, KelNum<long>, 5)
KEL_FIOFT_T(KelGalleryTabArray)
KEL_FIOFT_E(KelGalleryTabArray, fTopIndex)
KEL_FIOFT_E(KelGalleryTabArray, fNumVisible)
KEL_FIOFT_E(KelGalleryTabArray, fLastFullyVisible)
KEL_FIOFT_E(KelGalleryTabArray, fSetTopIndex)
KEL_FIOFT_E(KelGalleryTabArray, fItemSize)
KEL_FIOFT_E(KelGalleryTabArray, fIndex)
KEL_FIOFT_ET(KelGalleryTabArray)
KEL_FIOPT_H(KelGalleryTabArray, KelObjectDataArray, 6)
KEL_FIOPT_E(KelGalleryTabArray, 0, 0)
KEL_FIOPT_E(KelGalleryTabArray, 1, 0)
KEL_FIOPT_E(KelGalleryTabArray, 2, 0)
KEL_FIOPT_E(KelGalleryTabArray, 3, 0)
KEL_FIOPT_E(KelGalleryTabArray, 4, 0)
KEL_FIOPT_E(KelGalleryTabArray, 5, 0)
KEL_FIOPT_T(KelGalleryTabArray)

KEL_CTC(KelGalleryTabArray, 0, KEL_BUILDER)
KEL_CREATE(KelGalleryTabArray)
KEL_GET_MO(KelGalleryTabArray)
KEL_BUILDER_FORCE_INSTANTIATE(KelGalleryTabArray)
