/*
 * A small value object that pairs a mapper reference with its shown name and a validity flag;
 * copies refer to the same mapper, and the macro rows at the end describe the three fields to the
 * object system.
 */
#include "connections/mapdesc.hpp"

#include "glue/builderregister.hpp"

KelMapperDescriptor::KelMapperDescriptor(KelMapElement* mapper, const KelString& name)
    : fMapper(mapper), fIsValid(true), fName(name)
{
}

KelMapperDescriptor::KelMapperDescriptor(const KelMapperDescriptor& other)
    : KelObject(other), fMapper(other.fMapper), fIsValid(static_cast<bool>(other.fIsValid)), fName(other.fName)
{
}

KelMapperDescriptor::~KelMapperDescriptor() = default;

KelMapperDescriptor& KelMapperDescriptor::operator=(const KelMapperDescriptor& other)
{
    // Self-assignment leaves before the compressor exists, so it touches nothing.
    if (this == &other)
        return *this;
    // Lives until the return, so its scope spans all three field changes.
    KelProbeCompressor compressor(*this, kelScopeDeep, true);
    fMapper = other.fMapper;
    fIsValid = static_cast<bool>(other.fIsValid);
    fName = other.fName;
    return *this;
}

// The value rows number the fields 0 to 2 in the order the entry rows name them; a new field needs
// matching rows in each group.
KEL_FNOFT_H(KelMapperDescriptor)
KEL_FNOFT_T(KelMapperDescriptor)
KEL_FNOFT_ET(KelMapperDescriptor)
KEL_FNOPT_H(KelMapperDescriptor, KelObject, 0)
KEL_FNOPT_T(KelMapperDescriptor)
KEL_FIOFT_H(KelMapperDescriptor)
KEL_FIOFT_V(KelMapperDescriptor, KelRef<KelMapElement>, 0)
KEL_FIOFT_V(KelMapperDescriptor, KelNum<bool>, 1)
KEL_FIOFT_V(KelMapperDescriptor, KelString, 2)
KEL_FIOFT_T(KelMapperDescriptor)
KEL_FIOFT_E(KelMapperDescriptor, fMapper)
KEL_FIOFT_E(KelMapperDescriptor, fIsValid)
KEL_FIOFT_E(KelMapperDescriptor, fName)
KEL_FIOFT_ET(KelMapperDescriptor)
KEL_FIOPT_H(KelMapperDescriptor, KelObject, 3)
KEL_FIOPT_E(KelMapperDescriptor, 0, 0)
KEL_FIOPT_E(KelMapperDescriptor, 1, 0)
KEL_FIOPT_E(KelMapperDescriptor, 2, 0)
KEL_FIOPT_T(KelMapperDescriptor)
KEL_CTC(KelMapperDescriptor, 0, KEL_BUILDER)
KEL_CREATE(KelMapperDescriptor)
KEL_GET_MO(KelMapperDescriptor)
KEL_BUILDER_FORCE_INSTANTIATE(KelMapperDescriptor)
