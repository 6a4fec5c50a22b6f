// KelMapperDescriptor describes one mapper for display: the mapper, the
// name it is shown by and whether it is usable. Lists that show mappers
// make descriptors by name or from a mapper and its name.
#pragma once

#include "glue/builderglue.hpp"

#include <mapel.hpp>
#include <object.hpp>
#include <string.hpp>

class KelMapperDescriptor : public KelObject {
public:
    // No mapper, not valid, no name.
    KelMapperDescriptor() = default;
    // A valid descriptor of the mapper.
    KelMapperDescriptor(KelMapElement* mapper, const KelString& name);
    KelMapperDescriptor(const KelMapperDescriptor& other);
    ~KelMapperDescriptor() override;
    KelMapperDescriptor& operator=(const KelMapperDescriptor& other);

    KEL_GET_SDO(KelMapperDescriptor)
    KEL_SET_EQUALTO(KelMapperDescriptor)

    KelRef<KelMapElement> fMapper;
    KelNum<bool> fIsValid { false };
    KelString fName;
};
