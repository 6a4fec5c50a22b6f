// KelJavaTextDisplay, the object of a Java text display: the text that the
// application gives it to show. Its view is KelJavaTextDisplayView
// (jtdispvw.hpp), made in jtdispvw.cpp; the object is made in jtxtdisp.cpp.
#pragma once

#include <javaobj.hpp>
#include <string.hpp>
#include <viewsglue.hpp>

class KelJavaTextDisplay : public KelJavaObject {
public:
    KelJavaTextDisplay() = default;
    KelJavaTextDisplay(const KelJavaTextDisplay& other);
    ~KelJavaTextDisplay() override;
    // Under a compressor, so that probes fire once.
    KelJavaTextDisplay& operator=(const KelJavaTextDisplay& other);

    KEL_GET_SDO(KelJavaTextDisplay)
    KEL_SET_EQUALTO(KelJavaTextDisplay)

    KelString fText;
};
