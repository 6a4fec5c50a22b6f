// The icon stand-in: a name and the class glue.
#include <icon.hpp>

#include <objectregister.hpp>

KelIcon::~KelIcon()
{
    disconnect(true, true);
}

KelIcon& KelIcon::operator=(const KelIcon& other)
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

KEL_FNOFT_H(KelIcon)
KEL_FNOFT_T(KelIcon)
KEL_FNOFT_ET(KelIcon)
KEL_FNOPT_H(KelIcon, KelObject, 0)
KEL_FNOPT_T(KelIcon)
KEL_FIOFT_H(KelIcon)
KEL_FIOFT_T(KelIcon)
KEL_FIOFT_ET(KelIcon)
KEL_FIOPT_H(KelIcon, KelObject, 0)
KEL_FIOPT_T(KelIcon)

KEL_CTC(KelIcon, 0, KEL_OBJECT)
KEL_CREATE(KelIcon)
KEL_GET_MO(KelIcon)
