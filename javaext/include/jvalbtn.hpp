// KelJavaRadio, the object of a Java radio button: the value it is
// connected to; the button is on while that value equals its own. Its view
// is KelJavaRadioView (jvalbtnv.hpp); both are made in jvalbtn.cpp.
#pragma once

#include <javaobj.hpp>
#include <kelnum.hpp>
#include <viewsglue.hpp>

class KelJavaRadio : public KelJavaObject {
public:
    KelJavaRadio() = default;
    KelJavaRadio(const KelJavaRadio& other);
    ~KelJavaRadio() override;
    // Under a compressor, so that probes fire once.
    KelJavaRadio& operator=(const KelJavaRadio& other);

    KEL_GET_SDO(KelJavaRadio)
    KEL_SET_EQUALTO(KelJavaRadio)

    KelNum<int> fValue { 0 };
};
