// KelJavaButton, the object of a Java button: the signal that the button
// raises when it is pressed in the generated applet. Its view is
// KelJavaButtonView (jbuttonv.hpp); both are made in jbutton.cpp.
#pragma once

#include <javaobj.hpp>
#include <signal.hpp>
#include <viewsglue.hpp>

class KelJavaButton : public KelJavaObject {
public:
    KelJavaButton() = default;
    KelJavaButton(const KelJavaButton& other);
    ~KelJavaButton() override;
    // Under a compressor, so that probes fire once.
    KelJavaButton& operator=(const KelJavaButton& other);

    KEL_GET_SDO(KelJavaButton)
    KEL_SET_EQUALTO(KelJavaButton)

    // Unset until the button is pressed.
    KelSignal fPressed { -1 };
};
