// The cursor stand-in: a name and the class glue.
#include <cursor.hpp>

#include <objectregister.hpp>

KelCursor::~KelCursor()
{
    disconnect(true, true);
}

KelCursor& KelCursor::operator=(const KelCursor& other)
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

KEL_FNOFT_H(KelCursor)
KEL_FNOFT_T(KelCursor)
KEL_FNOFT_ET(KelCursor)
KEL_FNOPT_H(KelCursor, KelObject, 0)
KEL_FNOPT_T(KelCursor)
KEL_FIOFT_H(KelCursor)
KEL_FIOFT_T(KelCursor)
KEL_FIOFT_ET(KelCursor)
KEL_FIOPT_H(KelCursor, KelObject, 0)
KEL_FIOPT_T(KelCursor)

KEL_CTC(KelCursor, 0, KEL_OBJECT)
KEL_CREATE(KelCursor)
KEL_GET_MO(KelCursor)
