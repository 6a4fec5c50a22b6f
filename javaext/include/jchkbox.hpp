// KelJavaCheckBox, the object of a Java check box: the value the box shows
// and sets. Its view is KelJavaCheckBoxView (jchkboxv.hpp); both are made
// in jchkbox.cpp.
#pragma once

#include <javaobj.hpp>
#include <kelnum.hpp>
#include <viewsglue.hpp>

class KelJavaCheckBox : public KelJavaObject {
public:
    KelJavaCheckBox() = default;
    KelJavaCheckBox(const KelJavaCheckBox& other);
    ~KelJavaCheckBox() override;
    // Under a compressor, so that probes fire once.
    KelJavaCheckBox& operator=(const KelJavaCheckBox& other);

    KEL_GET_SDO(KelJavaCheckBox)
    KEL_SET_EQUALTO(KelJavaCheckBox)

    KelNum<bool> fValue { false };
};
