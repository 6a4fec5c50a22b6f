// KelJavaSpinCtrl, the object of a Java spin button: its position and range,
// as whole numbers and as floating-point numbers, for the generated applet.
// Its whole-number range starts empty. Its view is KelJavaSpinCtrlView
// (jspnctrv.hpp); both are made in jspnctrl.cpp.
#pragma once

#include <javaobj.hpp>
#include <kelnum.hpp>
#include <viewsglue.hpp>

class KelJavaSpinCtrl : public KelJavaObject {
public:
    KelJavaSpinCtrl() = default;
    KelJavaSpinCtrl(const KelJavaSpinCtrl& other);
    ~KelJavaSpinCtrl() override;
    // Under a compressor, so that probes fire once.
    KelJavaSpinCtrl& operator=(const KelJavaSpinCtrl& other);

    KEL_GET_SDO(KelJavaSpinCtrl)
    KEL_SET_EQUALTO(KelJavaSpinCtrl)

    KelNum<int> fPosition { 0 };
    KelNum<int> fMinRange { 0 };
    KelNum<int> fMaxRange { 0 };
    KelNum<double> fFloatPosition { 0.0 };
    KelNum<double> fFloatMin { 0.0 };
    KelNum<double> fFloatMax { 100.0 };
};
