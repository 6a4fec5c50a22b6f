// The schema information records: copies take every field (the arrays share
// their elements), look-ups answer the first entry of an id.
#include <schemainfo.hpp>

#include <objectregister.hpp>

namespace {

template <class Info, class Array>
Info* firstWithId(Array& array, long id)
{
    for (long i = 0; i < array.length(); ++i) {
        Info* info = array[i];
        if (info && static_cast<long>(info->fId) == id)
            return info;
    }
    return nullptr;
}

} // namespace

// --- KelDBFieldInfo

KelDBFieldInfo::KelDBFieldInfo() = default;

KelDBFieldInfo::KelDBFieldInfo(const KelDBFieldInfo& other)
    : KelObject(other), fName(other.fName), fId(other.fId), fType(other.fType), fIsArray(other.fIsArray),
      fIsRef(other.fIsRef), fClassId(other.fClassId), fIsUnique(other.fIsUnique)
{
}

KelDBFieldInfo::~KelDBFieldInfo()
{
    disconnect(true, true);
}

KelDBFieldInfo& KelDBFieldInfo::operator=(const KelDBFieldInfo& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        KelObject::operator=(other);
        fName = other.fName;
        fId = other.fId;
        fType = other.fType;
        fIsArray = other.fIsArray;
        fIsRef = other.fIsRef;
        fClassId = other.fClassId;
        fIsUnique = other.fIsUnique;
    }
    return *this;
}

// --- KelDBClassInfo

KelDBClassInfo::KelDBClassInfo() = default;

KelDBClassInfo::KelDBClassInfo(const KelDBClassInfo& other)
    : KelObject(other), fName(other.fName), fId(other.fId), fParentClass(other.fParentClass), fFields(other.fFields)
{
}

KelDBClassInfo::~KelDBClassInfo()
{
    disconnect(true, true);
}

KelDBClassInfo& KelDBClassInfo::operator=(const KelDBClassInfo& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        KelObject::operator=(other);
        fName = other.fName;
        fId = other.fId;
        fParentClass = other.fParentClass;
        fFields = other.fFields;
    }
    return *this;
}

KelDBFieldInfo* KelDBClassInfo::getFieldInfo(long fieldId)
{
    return firstWithId<KelDBFieldInfo>(fFields, fieldId);
}

// --- KelDBSchemaInfo

KelDBSchemaInfo::KelDBSchemaInfo() = default;

KelDBSchemaInfo::KelDBSchemaInfo(const KelDBSchemaInfo& other) : KelObject(other), fClasses(other.fClasses) { }

KelDBSchemaInfo::~KelDBSchemaInfo()
{
    disconnect(true, true);
}

KelDBSchemaInfo& KelDBSchemaInfo::operator=(const KelDBSchemaInfo& other)
{
    KelProbeCompressor compress(*this, kelScopeDeep, true);
    if (&other != this) {
        KelObject::operator=(other);
        fClasses = other.fClasses;
    }
    return *this;
}

KelDBClassInfo* KelDBSchemaInfo::getClassInfo(long classId)
{
    return firstWithId<KelDBClassInfo>(fClasses, classId);
}

// ==== class glue

KEL_BND()

KEL_FNOFT_H(KelDBSchemaInfo)
KEL_FNOFT_T(KelDBSchemaInfo)
KEL_FNOFT_ET(KelDBSchemaInfo)
KEL_FNOPT_H(KelDBSchemaInfo, KelObject, 0)
KEL_FNOPT_T(KelDBSchemaInfo)
KEL_FIOFT_H(KelDBSchemaInfo)
KEL_FIOFT_V(KelDBSchemaInfo, KelArray<KelDBClassInfo>, 0)
KEL_FIOFT_T(KelDBSchemaInfo)
KEL_FIOFT_E(KelDBSchemaInfo, fClasses)
KEL_FIOFT_ET(KelDBSchemaInfo)
KEL_FIOPT_H(KelDBSchemaInfo, KelObject, 1)
KEL_FIOPT_E(KelDBSchemaInfo, 0, 0)
KEL_FIOPT_T(KelDBSchemaInfo)

KEL_CTC(KelDBSchemaInfo, 0, KEL_OBJECT)
KEL_CREATE(KelDBSchemaInfo)
KEL_GET_MO(KelDBSchemaInfo)

KEL_FNOFT_H(KelDBClassInfo)
KEL_FNOFT_T(KelDBClassInfo)
KEL_FNOFT_ET(KelDBClassInfo)
KEL_FNOPT_H(KelDBClassInfo, KelObject, 0)
KEL_FNOPT_T(KelDBClassInfo)
KEL_FIOFT_H(KelDBClassInfo)
KEL_FIOFT_V(KelDBClassInfo, KelAtomString, 0)
KEL_FIOFT_V(KelDBClassInfo, KelNum<long>, 1)
KEL_FIOFT_V(KelDBClassInfo, KelNum<long>, 2)
KEL_FIOFT_V(KelDBClassInfo, KelArray<KelDBFieldInfo>, 3)
KEL_FIOFT_T(KelDBClassInfo)
KEL_FIOFT_E(KelDBClassInfo, fName)
KEL_FIOFT_E(KelDBClassInfo, fId)
KEL_FIOFT_E(KelDBClassInfo, fParentClass)
KEL_FIOFT_E(KelDBClassInfo, fFields)
KEL_FIOFT_ET(KelDBClassInfo)
KEL_FIOPT_H(KelDBClassInfo, KelObject, 4)
KEL_FIOPT_E(KelDBClassInfo, 0, 0)
KEL_FIOPT_E(KelDBClassInfo, 1, 0)
KEL_FIOPT_E(KelDBClassInfo, 2, 0)
KEL_FIOPT_E(KelDBClassInfo, 3, 0)
KEL_FIOPT_T(KelDBClassInfo)

KEL_CTC(KelDBClassInfo, 0, KEL_OBJECT)
KEL_CREATE(KelDBClassInfo)
KEL_GET_MO(KelDBClassInfo)

KEL_FNOFT_H(KelDBFieldInfo)
KEL_FNOFT_T(KelDBFieldInfo)
KEL_FNOFT_ET(KelDBFieldInfo)
KEL_FNOPT_H(KelDBFieldInfo, KelObject, 0)
KEL_FNOPT_T(KelDBFieldInfo)
KEL_FIOFT_H(KelDBFieldInfo)
KEL_FIOFT_V(KelDBFieldInfo, KelAtomString, 0)
KEL_FIOFT_V(KelDBFieldInfo, KelNum<long>, 1)
KEL_FIOFT_V(KelDBFieldInfo, KelAtomString, 2)
KEL_FIOFT_V(KelDBFieldInfo, KelNum<bool>, 3)
KEL_FIOFT_V(KelDBFieldInfo, KelNum<bool>, 4)
KEL_FIOFT_V(KelDBFieldInfo, KelNum<long>, 5)
KEL_FIOFT_V(KelDBFieldInfo, KelNum<bool>, 6)
KEL_FIOFT_T(KelDBFieldInfo)
KEL_FIOFT_E(KelDBFieldInfo, fName)
KEL_FIOFT_E(KelDBFieldInfo, fId)
KEL_FIOFT_E(KelDBFieldInfo, fType)
KEL_FIOFT_E(KelDBFieldInfo, fIsArray)
KEL_FIOFT_E(KelDBFieldInfo, fIsRef)
KEL_FIOFT_E(KelDBFieldInfo, fClassId)
KEL_FIOFT_E(KelDBFieldInfo, fIsUnique)
KEL_FIOFT_ET(KelDBFieldInfo)
KEL_FIOPT_H(KelDBFieldInfo, KelObject, 7)
KEL_FIOPT_E(KelDBFieldInfo, 0, 0)
KEL_FIOPT_E(KelDBFieldInfo, 1, 0)
KEL_FIOPT_E(KelDBFieldInfo, 2, 0)
KEL_FIOPT_E(KelDBFieldInfo, 3, 0)
KEL_FIOPT_E(KelDBFieldInfo, 4, 0)
KEL_FIOPT_E(KelDBFieldInfo, 5, 0)
KEL_FIOPT_E(KelDBFieldInfo, 6, 0)
KEL_FIOPT_T(KelDBFieldInfo)

KEL_CTC(KelDBFieldInfo, 0, KEL_OBJECT)
KEL_CREATE(KelDBFieldInfo)
KEL_GET_MO(KelDBFieldInfo)
