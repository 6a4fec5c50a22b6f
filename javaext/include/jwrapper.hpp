// KelJavaWrapper, the object of a Java wrapper: the condition value that
// decides whether the wrapped child is enabled, shown or focused. Its view
// is KelJavaWrapperView (jwrapprv.hpp); both are made in jwrapper.cpp.
#pragma once

#include <javaobj.hpp>
#include <kelnum.hpp>
#include <viewsglue.hpp>

class KelJavaWrapper : public KelJavaObject {
public:
    KelJavaWrapper() = default;
    KelJavaWrapper(const KelJavaWrapper& other);
    ~KelJavaWrapper() override;
    // Under a compressor, so that probes fire once.
    KelJavaWrapper& operator=(const KelJavaWrapper& other);

    KEL_GET_SDO(KelJavaWrapper)
    KEL_SET_EQUALTO(KelJavaWrapper)

    KelNum<bool> fValue { false };
};
