// The two range classes and their class glue.
#include <range.hpp>

#include <objectregister.hpp>

// All three numbers are taken as they stand: a current value outside the limits, or a minimum
// above the maximum, is copied unchanged.
KelRange::KelRange(const KelRange& other) : KelObject(other), fCurrent(other.fCurrent), fMin(other.fMin), fMax(other.fMax)
{
}

KelRange::~KelRange()
{
    // Runs before the three numbers are destroyed, so links are cut while they still exist.
    disconnect(true, true);
}

KelRange& KelRange::operator=(const KelRange& other)
{
    // Each number has listeners of its own. Holding notifications back until the function ends
    // lets a listener on fMax, say, read the new fCurrent and fMin too. Without it, the first
    // listener would see a mix of old and new values.
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    // Assigning a range to itself copies nothing and so fires nothing.
    if (&other != this) {
        KelObject::operator=(other);
        fCurrent = other.fCurrent;
        fMin = other.fMin;
        fMax = other.fMax;
    }
    return *this;
}

// Matches KelRange with doubles in place of longs, so fractions such as 0.25 are kept.
KelRealRange::KelRealRange(const KelRealRange& other)
    : KelObject(other), fCurrent(other.fCurrent), fMin(other.fMin), fMax(other.fMax)
{
}

KelRealRange::~KelRealRange()
{
    disconnect(true, true);
}

KelRealRange& KelRealRange::operator=(const KelRealRange& other)
{
    // Same rule as for KelRange: listeners fire after all three numbers are in place, so keep this
    // ahead of the first copy.
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        KelObject::operator=(other);
        fCurrent = other.fCurrent;
        fMin = other.fMin;
        fMax = other.fMax;
    }
    return *this;
}

// ==== class glue: the value and its limits

KEL_BND()

KEL_FNOFT_H(KelRange)
KEL_FNOFT_T(KelRange)
KEL_FNOFT_ET(KelRange)
KEL_FNOPT_H(KelRange, KelObject, 0)
KEL_FNOPT_T(KelRange)
KEL_FIOFT_H(KelRange)
KEL_FIOFT_V(KelRange, KelNum<long>, 0)
KEL_FIOFT_V(KelRange, KelNum<long>, 1)
KEL_FIOFT_V(KelRange, KelNum<long>, 2)
KEL_FIOFT_T(KelRange)
KEL_FIOFT_E(KelRange, fCurrent)
KEL_FIOFT_E(KelRange, fMin)
KEL_FIOFT_E(KelRange, fMax)
KEL_FIOFT_ET(KelRange)
KEL_FIOPT_H(KelRange, KelObject, 3)
KEL_FIOPT_E(KelRange, 0, 0)
KEL_FIOPT_E(KelRange, 1, 0)
KEL_FIOPT_E(KelRange, 2, 0)
KEL_FIOPT_T(KelRange)

KEL_CTC(KelRange, 0, KEL_OBJECT)
KEL_CREATE(KelRange)
KEL_GET_MO(KelRange)

KEL_FNOFT_H(KelRealRange)
KEL_FNOFT_T(KelRealRange)
KEL_FNOFT_ET(KelRealRange)
KEL_FNOPT_H(KelRealRange, KelObject, 0)
KEL_FNOPT_T(KelRealRange)
KEL_FIOFT_H(KelRealRange)
KEL_FIOFT_V(KelRealRange, KelNum<double>, 0)
KEL_FIOFT_V(KelRealRange, KelNum<double>, 1)
KEL_FIOFT_V(KelRealRange, KelNum<double>, 2)
KEL_FIOFT_T(KelRealRange)
KEL_FIOFT_E(KelRealRange, fCurrent)
KEL_FIOFT_E(KelRealRange, fMin)
KEL_FIOFT_E(KelRealRange, fMax)
KEL_FIOFT_ET(KelRealRange)
KEL_FIOPT_H(KelRealRange, KelObject, 3)
KEL_FIOPT_E(KelRealRange, 0, 0)
KEL_FIOPT_E(KelRealRange, 1, 0)
KEL_FIOPT_E(KelRealRange, 2, 0)
KEL_FIOPT_T(KelRealRange)

KEL_CTC(KelRealRange, 0, KEL_OBJECT)
KEL_CREATE(KelRealRange)
KEL_GET_MO(KelRealRange)
