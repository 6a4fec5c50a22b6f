// KelJavaBitmapButton, the object of a Java bitmap button: the object the
// button is bound to. Its view is KelJavaBitmapButtonView (jpicbutv.hpp);
// both are made in jpicbut.cpp.
#pragma once

#include <javaobj.hpp>
#include <kelref.hpp>
#include <object.hpp>
#include <viewsglue.hpp>

class KelJavaBitmapButton : public KelJavaObject {
public:
    KelJavaBitmapButton() = default;
    // Bound to the same object as the source.
    KelJavaBitmapButton(const KelJavaBitmapButton& other);
    ~KelJavaBitmapButton() override;
    // Under a compressor, so that probes fire once.
    KelJavaBitmapButton& operator=(const KelJavaBitmapButton& other);

    KEL_GET_SDO(KelJavaBitmapButton)
    KEL_SET_EQUALTO(KelJavaBitmapButton)

    KelRef<KelObject> fObjectAddress;
};
