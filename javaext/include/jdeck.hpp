// KelJavaDeck, the object of a Java deck: the number of the card shown. Its
// view is KelJavaDeckView (jdeckvw.hpp); both are made in jdeck.cpp.
#pragma once

#include <javaobj.hpp>
#include <kelnum.hpp>
#include <viewsglue.hpp>

class KelJavaDeck : public KelJavaObject {
public:
    KelJavaDeck() = default;
    KelJavaDeck(const KelJavaDeck& other);
    ~KelJavaDeck() override;
    // Under a compressor, so that probes fire once.
    KelJavaDeck& operator=(const KelJavaDeck& other);

    KEL_GET_SDO(KelJavaDeck)
    KEL_SET_EQUALTO(KelJavaDeck)

    KelNum<int> fValue;
};
