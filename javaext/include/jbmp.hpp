// KelJavaBMP, the object of a Java image viewer: the address of the image
// it shows. Its view is KelJavaBMPView (jbmpvw.hpp); both are made in
// jbmp.cpp.
#pragma once

#include <javaobj.hpp>
#include <string.hpp>
#include <viewsglue.hpp>

class KelJavaBMP : public KelJavaObject {
public:
    KelJavaBMP() = default;
    KelJavaBMP(const KelJavaBMP& other);
    ~KelJavaBMP() override;
    // Under a compressor, so that probes fire once.
    KelJavaBMP& operator=(const KelJavaBMP& other);

    KEL_GET_SDO(KelJavaBMP)
    KEL_SET_EQUALTO(KelJavaBMP)

    KelString fURL;
};
