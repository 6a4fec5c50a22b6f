// KelJavaBitmapValue, the object of a Java bitmap value button: the value
// the button shows and sets. Its view is KelJavaBitmapValueView
// (jbitvalv.hpp); both are made in jbitval.cpp.
#pragma once

#include <javaobj.hpp>
#include <kelnum.hpp>
#include <viewsglue.hpp>

class KelJavaBitmapValue : public KelJavaObject {
public:
    KelJavaBitmapValue() = default;
    KelJavaBitmapValue(const KelJavaBitmapValue& other);
    ~KelJavaBitmapValue() override;
    // Under a compressor, so that probes fire once.
    KelJavaBitmapValue& operator=(const KelJavaBitmapValue& other);

    KEL_GET_SDO(KelJavaBitmapValue)
    KEL_SET_EQUALTO(KelJavaBitmapValue)

    KelNum<int> fValue { 0 };
};
