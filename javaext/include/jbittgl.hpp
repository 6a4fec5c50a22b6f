// KelJavaBitmapToggle, the object of a Java bitmap toggle button: the value
// the button shows and sets. Its view is KelJavaBitmapToggleView
// (jbittglv.hpp); both are made in jbittgl.cpp.
#pragma once

#include <javaobj.hpp>
#include <kelnum.hpp>
#include <viewsglue.hpp>

class KelJavaBitmapToggle : public KelJavaObject {
public:
    KelJavaBitmapToggle() = default;
    KelJavaBitmapToggle(const KelJavaBitmapToggle& other);
    ~KelJavaBitmapToggle() override;
    // Under a compressor, so that probes fire once.
    KelJavaBitmapToggle& operator=(const KelJavaBitmapToggle& other);

    KEL_GET_SDO(KelJavaBitmapToggle)
    KEL_SET_EQUALTO(KelJavaBitmapToggle)

    KelNum<bool> fValue { false };
};
