// KelJavaStringType, the object of a Java text field or text area: the
// edited text. Its view is KelJavaStringTypeView (jstrtypv.hpp); both are
// made in jstrtype.cpp.
#pragma once

#include <javaobj.hpp>
#include <string.hpp>
#include <viewsglue.hpp>

class KelJavaStringType : public KelJavaObject {
public:
    KelJavaStringType() = default;
    KelJavaStringType(const KelJavaStringType& other);
    ~KelJavaStringType() override;
    // Under a compressor, so that probes fire once.
    KelJavaStringType& operator=(const KelJavaStringType& other);

    KEL_GET_SDO(KelJavaStringType)
    KEL_SET_EQUALTO(KelJavaStringType)

    KelString fText;
};
