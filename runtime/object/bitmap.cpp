// The bitmap stand-in: a name and the class glue.
#include <bitmap.hpp>

#include <objectregister.hpp>

KelBitmap::~KelBitmap()
{
    disconnect(true, true);
}

KelBitmap& KelBitmap::operator=(const KelBitmap& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        KelObject::operator=(other);
        fName = other.fName;
    }
    return *this;
}

// ==== class glue: no published members yet

KEL_BND()

KEL_FNOFT_H(KelBitmap)
KEL_FNOFT_T(KelBitmap)
KEL_FNOFT_ET(KelBitmap)
KEL_FNOPT_H(KelBitmap, KelObject, 0)
KEL_FNOPT_T(KelBitmap)
KEL_FIOFT_H(KelBitmap)
KEL_FIOFT_T(KelBitmap)
KEL_FIOFT_ET(KelBitmap)
KEL_FIOPT_H(KelBitmap, KelObject, 0)
KEL_FIOPT_T(KelBitmap)

KEL_CTC(KelBitmap, 0, KEL_OBJECT)
KEL_CREATE(KelBitmap)
KEL_GET_MO(KelBitmap)
