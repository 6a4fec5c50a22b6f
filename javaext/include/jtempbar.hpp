// KelJavaTempbar, the object of a Java temperature bar: the position and
// range it shows, as whole numbers and as floating-point numbers. Its
// whole-number range starts empty. Its view is KelJavaTempbarView
// (jtempbrv.hpp); both are made in jtempbar.cpp.
#pragma once

#include <javaobj.hpp>
#include <kelnum.hpp>
#include <viewsglue.hpp>

class KelJavaTempbar : public KelJavaObject {
public:
    KelJavaTempbar() = default;
    KelJavaTempbar(const KelJavaTempbar& other);
    ~KelJavaTempbar() override;
    // Under a compressor, so that probes fire once.
    KelJavaTempbar& operator=(const KelJavaTempbar& other);

    KEL_GET_SDO(KelJavaTempbar)
    KEL_SET_EQUALTO(KelJavaTempbar)

    KelNum<int> fPosition { 0 };
    KelNum<int> fMinRange { 0 };
    KelNum<int> fMaxRange { 0 };
    KelNum<double> fFloatPosition { 0.0 };
    KelNum<double> fFloatMin { 0.0 };
    KelNum<double> fFloatMax { 100.0 };
};
