// KelJavaURLButton, the object of a Java URL button with a text caption: the address the button
// opens and an object of the applet. Its view is KelJavaURLButtonView
// (javaURLButtonView.hpp); both are made in javaURLButton.cpp.
#pragma once

#include <jbutton.hpp>

#include <kelref.hpp>
#include <object.hpp>
#include <string.hpp>
#include <viewsglue.hpp>

class KelJavaURLButton : public KelJavaButton {
public:
    KelJavaURLButton() = default;
    // The address; the copy holds no object.
    KelJavaURLButton(const KelJavaURLButton& other);
    ~KelJavaURLButton() override;
    // The address, under a compressor; the object stays as it was.
    KelJavaURLButton& operator=(const KelJavaURLButton& other);

    KEL_GET_SDO(KelJavaURLButton)
    KEL_SET_EQUALTO(KelJavaURLButton)

    KelString fURL;
    KelRef<KelObject> fObject;
};
