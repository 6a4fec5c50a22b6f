// KelJavaURLBitmapButton, the object of a Java URL bitmap button: the address the button
// opens and an object of the applet. Its view is KelJavaURLBitmapButtonView
// (javaURLBitmapButtonView.hpp); both are made in javaURLBitmapButton.cpp.
#pragma once

#include <jpicbut.hpp>

#include <kelref.hpp>
#include <object.hpp>
#include <string.hpp>
#include <viewsglue.hpp>

class KelJavaURLBitmapButton : public KelJavaBitmapButton {
public:
    KelJavaURLBitmapButton() = default;
    // The address; the copy holds no object.
    KelJavaURLBitmapButton(const KelJavaURLBitmapButton& other);
    ~KelJavaURLBitmapButton() override;
    // The address, under a compressor; the object stays as it was.
    KelJavaURLBitmapButton& operator=(const KelJavaURLBitmapButton& other);

    KEL_GET_SDO(KelJavaURLBitmapButton)
    KEL_SET_EQUALTO(KelJavaURLBitmapButton)

    KelString fURL;
    KelRef<KelObject> fObject;
};
