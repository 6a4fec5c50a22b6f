// KelOptions: an empty object that the customize tool refers to; the
// frame's editOptions receives one and does nothing with it.
#pragma once

#include "glue/builderglue.hpp"

#include <object.hpp>

class KelOptions : public KelObject {
public:
    KelOptions() = default;
    KelOptions(const KelOptions& other) : KelObject(other) { }
    ~KelOptions() override;
    KelOptions& operator=(const KelOptions& other);

    KEL_GET_SDO(KelOptions)
    KEL_SET_EQUALTO(KelOptions)
};
