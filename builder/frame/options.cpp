/*
 * Registers KelOptions with the builder's glue as a class without members.
 */
#include "frame/options.hpp"

#include "glue/builderregister.hpp"

KelOptions::~KelOptions() = default;

KelOptions& KelOptions::operator=(const KelOptions& other)
{
    // Only the base has state; any field added later must be copied here too.
    KelObject::operator=(other);
    return *this;
}

KEL_GLUE_WITHOUT_MEMBERS(KelOptions, KelObject, KEL_BUILDER)
KEL_BUILDER_FORCE_INSTANTIATE(KelOptions)
