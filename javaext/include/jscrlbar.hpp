// KelJavaScrollBar, the object of a Java scroll bar: its position and range,
// as whole numbers and as floating-point numbers, for the generated applet.
#pragma once

#include <javaobj.hpp>
#include <kelnum.hpp>
#include <viewsglue.hpp>

class KelJavaScrollBar : public KelJavaObject {
public:
    KelJavaScrollBar() = default;
    KelJavaScrollBar(const KelJavaScrollBar& other);
    ~KelJavaScrollBar() override;
    // Under a compressor, so that probes fire once.
    KelJavaScrollBar& operator=(const KelJavaScrollBar& other);

    KEL_GET_SDO(KelJavaScrollBar)
    KEL_SET_EQUALTO(KelJavaScrollBar)

    KelNum<int> fPosition { 0 };
    KelNum<int> fMinRange { 0 };
    KelNum<int> fMaxRange { 100 };
    KelNum<double> fFloatPosition { 0.0 };
    KelNum<double> fFloatMin { 0.0 };
    KelNum<double> fFloatMax { 100.0 };
};
